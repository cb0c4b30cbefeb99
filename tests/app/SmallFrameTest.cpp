// The main window made small (801 x 601, or as narrow as its status panes need): the recording
// view shows its page whole, the status bar's frame is painted, and the key panes stay on the bar.
#include "AppIds.h"
#include "FirstStart.h"
#include "ScreenInput.h"
#include "app/IRControlView.h"
#include "app/MainFrame.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/ProcessStateCurve.h"
#include "uilib/bars/CustomStatusBar.h"
#include <set>

using namespace testing_support;

namespace
{
CRect ScreenRectOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

CRect ScreenClientOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(&rect);
    pWnd->ClientToScreen(&rect);
    return rect;
}

BOOL Contains(const CRect& outer, const CRect& inner)
{
    CRect both;
    both.IntersectRect(&outer, &inner);
    return both == inner;
}

std::string Text(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + ".." + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

class SmallFrame : public FirstStart
{
  protected:
    // From maximised to a normal window of the size given, as the user drags it there.
    void ResizeFrame(int cx, int cy)
    {
        m_pFrame->ShowWindow(SW_RESTORE);
        m_pFrame->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpAsTheApplication(500);
    }
};
} // namespace

// Every process row of the page is in sight, or the view scrolls to it; the view's client area
// stays inside its frame, where its scroll bars can be seen.
TEST_F(SmallFrame, TheRecordingViewShowsItsProcessRows)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    PumpAsTheApplication(300);
    ResizeFrame(801, 601);
    CFrameWnd* pChild = m_pView->GetParentFrame();
    ASSERT_TRUE(pChild != NULL);
    const CRect shown = ScreenClientOf(pChild);
    const CRect viewClient = ScreenClientOf(m_pView);
    EXPECT_TRUE(Contains(shown, viewClient))
        << "view " << Text(viewClient) << " in its frame's " << Text(shown);
    // Bars hanging past the frame cannot be seen.
    for (LONG idObject : {OBJID_VSCROLL, OBJID_HSCROLL})
    {
        SCROLLBARINFO info = {};
        info.cbSize = sizeof(info);
        if (::GetScrollBarInfo(m_pView->m_hWnd, idObject, &info) &&
            !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)))
        {
            EXPECT_TRUE(Contains(shown, info.rcScrollBar))
                << "scroll bar " << Text(info.rcScrollBar) << " in the frame's " << Text(shown);
        }
    }
    const BOOL bScrolls = (m_pView->GetStyle() & WS_VSCROLL) != 0;
    CRect visible;
    visible.IntersectRect(&shown, &viewClient);
    int nRows = 0;
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
    {
        CProcessStateCurve* pBar = m_pDoc->GetBar(n);
        if (pBar == NULL || !pBar->IsVisible() || pBar->GetLegend() == NULL)
            continue;
        nRows++;
        CRect legend = pBar->GetLegend()->GetRect();
        m_pView->DocToClient(legend);
        legend.NormalizeRect();
        m_pView->ClientToScreen(&legend);
        EXPECT_TRUE(bScrolls || Contains(visible, legend))
            << "bar " << n << " at " << Text(legend) << ", shown " << Text(visible);
    }
    EXPECT_EQ(CIRControlDoc::BarCount, nRows);
}

// What lies around the status control's client area is the bar's own colours after the window
// shrank, not what the screen showed there before.
TEST_F(SmallFrame, TheStatusBarsEdgeIsRepainted)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    PumpAsTheApplication(300);
    ResizeFrame(801, 601);
    SECCustomStatusBar& status = m_pFrame->GetStatusBar();
    const CRect window = ScreenRectOf(status.m_hWnd), client = ScreenClientOf(&status);
    ASSERT_NE(window, client) << "the bar has an edge";
    const std::set<COLORREF> barColours = {
        ::GetSysColor(COLOR_BTNFACE),    ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT),
        ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT),   ::GetSysColor(COLOR_WINDOWFRAME)};
    const ClientPicture screen(::GetDesktopWindow());
    int nEdge = 0, nOther = 0;
    for (int y = window.top; y < window.bottom; y++)
        for (int x = window.left; x < window.right; x++)
            if (!client.PtInRect(CPoint(x, y)))
            {
                nEdge++;
                nOther += barColours.count(screen.At(x, y)) == 0 ? 1 : 0;
            }
    EXPECT_GT(nEdge, 0);
    EXPECT_EQ(0, nOther) << "of " << nEdge << " edge pixels";
}

// A frame too narrow for a message pane of a quarter of the screen besides the others: the message
// pane gives way, and every other pane keeps its whole width on the bar.
TEST_F(SmallFrame, TheKeyPanesStayWholeWhenTheBarIsNarrow)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    PumpAsTheApplication(300);
    SECCustomStatusBar& status = m_pFrame->GetStatusBar();
    CStatusBarCtrl& control = status.GetStatusBarCtrl();
    const int nPanes = status.GetCount();
    ASSERT_GE(nPanes, 3);
    std::vector<int> widths((size_t)nPanes);
    CRect message, first, last;
    for (int i = 0; i < nPanes; i++)
    {
        CRect rect;
        control.GetRect(i, &rect);
        widths[(size_t)i] = rect.Width();
        if (i == 0)
            message = rect;
        if (i == 1)
            first = rect;
        last = rect;
    }
    UINT nID, nStyle;
    int cxWidth;
    status.GetPaneInfo(0, nID, nStyle, cxWidth);
    ASSERT_NE(0u, nStyle & SBPS_STRETCH);
    // Room for the other panes and half of what a message pane is given by default, a quarter of
    // the screen: a window that much narrower than the screen.
    const int cxMessage = ::GetSystemMetrics(SM_CXSCREEN) / 4;
    CRect statusClient;
    status.GetClientRect(&statusClient);
    CRect frame = ScreenRectOf(m_pFrame->m_hWnd);
    const int cxOthers = last.right - first.left;
    const int cxFrame = frame.Width() - statusClient.Width() + message.left + cxMessage / 2 + cxOthers;
    ResizeFrame(cxFrame, 601);
    status.GetClientRect(&statusClient);
    ASSERT_LT(statusClient.Width(), message.left + cxMessage + cxOthers)
        << "too narrow for the message pane's width";
    for (int i = 1; i < nPanes; i++)
    {
        CRect rect;
        control.GetRect(i, &rect);
        EXPECT_TRUE(Contains(statusClient, rect))
            << "pane " << i << " at " << Text(rect) << " on " << Text(statusClient);
        EXPECT_EQ(widths[(size_t)i], rect.Width()) << "pane " << i;
    }
}
