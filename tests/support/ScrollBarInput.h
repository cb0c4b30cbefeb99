// A window's own vertical scroll bar as the user sees it, and its thumb dragged with the real
// mouse.
#pragma once
#include "TestSupport.h"
#include "afxwin.h"
#include <vector>

namespace scroll_bar_input
{
// The bar's and the thumb's extent in screen coordinates; an empty bar when it is not shown.
struct VerticalBar
{
    CRect bar;
    int nThumbTop = 0, nThumbBottom = 0;
};

inline VerticalBar VerticalBarOf(HWND hWnd)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    VerticalBar v;
    if (::GetScrollBarInfo(hWnd, OBJID_VSCROLL, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE))
    {
        v.bar = info.rcScrollBar;
        v.nThumbTop = v.bar.top + info.xyThumbTop;
        v.nThumbBottom = v.bar.top + info.xyThumbBottom;
    }
    return v;
}

// Queues a drag of the thumb's middle to the height y (screen coordinates); the caller pumps.
inline void DragThumbTo(const VerticalBar& v, int y)
{
    const int x = v.bar.CenterPoint().x;
    const CPoint from(x, (v.nThumbTop + v.nThumbBottom) / 2), to(x, y);
    std::vector<INPUT> drag = {testing_support::AbsoluteMouseInput(from, 0),
                               testing_support::AbsoluteMouseInput(from, MOUSEEVENTF_LEFTDOWN)};
    for (int i = 1; i <= 8; i++)
        drag.push_back(testing_support::AbsoluteMouseInput(CPoint(x, from.y + (to.y - from.y) * i / 8), 0));
    drag.push_back(testing_support::AbsoluteMouseInput(to, MOUSEEVENTF_LEFTUP));
    ::SendInput((UINT)drag.size(), drag.data(), sizeof(INPUT));
}
} // namespace scroll_bar_input
