// Dragging the thumb of a large grid's scroll bar with the real mouse: the grid lands on the row
// the released thumb position times the scroll factor gives.
#include "GridTestApp.h"
#include "ScrollBarInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Records the thumb position the bar reports on release.
class ThumbGrid : public CGXGridWnd
{
  public:
    int nReleased = -1;
    BOOL OnGridVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override
    {
        if (nSBCode == SB_THUMBPOSITION)
            nReleased = (int)nPos;
        return CGXGridWnd::OnGridVScroll(nSBCode, nPos, pBar);
    }
};
} // namespace

TEST(GridThumbDrag, ThumbDraggedToTheMiddleLandsOnTheFactorsRow)
{
    EnsureGridLibrary();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), _T("Gitter"),
                    WS_POPUP | WS_VISIBLE, CRect(20, 20, 340, 340), NULL, 0);
    ThumbGrid grid;
    grid.Create(WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 100);
    ::SetForegroundWindow(parent.GetSafeHwnd());
    grid.SetScrollBarMode(SB_VERT, gxnEnabled, FALSE);
    grid.OnGridInitialUpdate();
    grid.SetColCount(3, GX_NOREDRAW);
    grid.SetRowCount(65535, GX_NOREDRAW);
    grid.UpdateScrollbars(FALSE, FALSE);
    grid.UpdateWindow();
    grid.SetFocus();
    PumpMessages(100);
    DWORD nFactor = grid.GetScrollFactor(SB_VERT);
    ASSERT_GT(nFactor, 1u);
    ASSERT_EQ(1u, grid.GetTopRow());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(grid.GetSafeHwnd(), SB_VERT, &si));
    ASSERT_EQ(si.nMin, si.nPos);

    // The thumb, where the bar shows it, is dragged to the middle of the bar.
    using namespace scroll_bar_input;
    const VerticalBar bar = VerticalBarOf(grid.GetSafeHwnd());
    ASSERT_GT(bar.nThumbBottom, bar.nThumbTop);
    DragThumbTo(bar, bar.bar.CenterPoint().y);
    PumpMessages(400);

    // Released near the middle of the range: the thumb went half way down.
    ASSERT_GT(grid.nReleased, si.nMax * 3 / 10);
    EXPECT_LT(grid.nReleased, si.nMax * 7 / 10);
    EXPECT_EQ(1u + (ROWCOL)(grid.nReleased - 1) * nFactor, grid.GetTopRow());
    grid.DestroyWindow();
    parent.DestroyWindow();
}
