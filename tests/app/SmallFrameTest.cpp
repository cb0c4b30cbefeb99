// The main window made small (801 x 601, or as narrow as its status panes need): the recording
// view shows its page whole, the status bar's frame is painted, and the key panes stay on the bar.
#include "AppIds.h"
#include "FirstStart.h"
#include "ScreenInput.h"
#include "app/IRControlView.h"
#include "app/MainFrame.h"
#include "app/MeasureTableWnd.h"
#include "mfc/Dialog.h"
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
    // The floating frame given the size as a sizing drag of its border leaves it: the bar keeps
    // its new floating size and the frame wraps it.
    void SizeFloating(CControlBar& bar, CSize size)
    {
        CFrameWnd* pFloat = bar.GetParentFrame();
        const CSize edges = ScreenRectOf(pFloat->m_hWnd).Size() - ScreenClientOf(pFloat).Size();
        bar.CalcDynamicLayout(size.cx - edges.cx, LM_COMMIT);
        bar.CalcDynamicLayout(size.cy - edges.cy, LM_LENGTHY | LM_COMMIT);
        pFloat->RecalcLayout();
        PumpAsTheApplication(300);
    }
    // The "Parameterfenster" floating in a frame of the size given, or docked in a main window
    // size.cx wide with the bar size.cy high.
    void PlaceBar(CControlBar& bar, BOOL bFloat, CSize size)
    {
        if (bFloat)
        {
            if (!bar.IsFloating())
                m_pFrame->FloatControlBar(&bar, CPoint(20, 20));
            PumpAsTheApplication(200);
            ASSERT_TRUE(bar.IsFloating());
            CFrameWnd* pFloat = bar.GetParentFrame();
            ASSERT_TRUE(pFloat != NULL);
            SizeFloating(bar, size);
            EXPECT_EQ(size, ScreenRectOf(pFloat->m_hWnd).Size());
        }
        else
        {
            // As a drag of the bar's edge leaves it.
            ResizeFrame(size.cx, 601);
            bar.CalcDynamicLayout(size.cy, LM_HORZ | LM_HORZDOCK | LM_LENGTHY | LM_COMMIT);
            m_pFrame->RecalcLayout();
            PumpAsTheApplication(300);
            EXPECT_EQ(size.cy, ScreenRectOf(bar.m_hWnd).Height());
        }
        PumpAsTheApplication(300);
    }
    // The part of the tab window's room for its child the user sees, on the screen.
    CRect VisibleRoom(CMeasureTableWnd& bar)
    {
        CRect room;
        bar.GetTabWnd().GetInsideRect(room);
        room.right--;
        bar.GetTabWnd().ClientToScreen(&room);
        const CRect frame =
            ScreenClientOf(bar.IsFloating() ? bar.GetParentFrame() : static_cast<CWnd*>(m_pFrame));
        const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        room.IntersectRect(&room, &frame);
        room.IntersectRect(&room, &screen);
        return room;
    }
    // A recording with the user mask shown in its bar: the mask and the size its template asks for.
    void ShowTheUserMask(CDialog*& pMask, CSize& mask)
    {
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
        PumpAsTheApplication(300);
        CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
        ASSERT_TRUE(bar.ShowUserMask());
        PumpAsTheApplication(200);
        pMask = DYNAMIC_DOWNCAST(CDialog, bar.GetTabWnd().GetActiveWnd());
        ASSERT_TRUE(pMask != NULL);
        mask = pMask->GetTemplateSize();
        ASSERT_GT(mask.cx, 0);
    }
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

// The user mask in a "Parameterfenster" smaller than the mask: the tab window shows scroll bars
// and scrolling to the end brings the last row (Blende X/Y) into the room the mask is shown in,
// back to the start its first row; a bar with room enough has no scroll bar.
TEST_F(SmallFrame, TheUserMaskScrollsInABarSmallerThanIt)
{
    CDialog* pMask = NULL;
    CSize mask;
    ASSERT_NO_FATAL_FAILURE(ShowTheUserMask(pMask, mask));
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    SEC3DTabWnd& tabs = bar.GetTabWnd();
    struct
    {
        const char* name;
        BOOL bFloat;
        CSize size; // the floating frame's; while docked the frame's width and the bar's height
        BOOL bCut;
        CSize sizeWider; // scrolled fully across, then only widened to this; none if empty
    } rows[] = {
        {"docked, lower than the mask", FALSE, CSize(801, mask.cy * 2 / 3), TRUE, CSize()},
        {"floating, 300 x 190", TRUE, CSize(300, 190), TRUE, CSize(mask.cx + 100, 190)},
        {"floating, room enough", TRUE, CSize(mask.cx + 100, mask.cy + 150), FALSE, CSize()},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(PlaceBar(bar, row.bFloat, row.size));
        ASSERT_EQ(static_cast<CWnd*>(pMask), tabs.GetActiveWnd());
        const CRect room = VisibleRoom(bar);
        const CRect window = ScreenRectOf(tabs.m_hWnd), client = ScreenClientOf(&tabs);
        CWnd* pFirst = pMask->GetDlgItem(IDC_MASK_OPERATOR);
        ASSERT_TRUE(pFirst != NULL);
        if (!row.bCut)
        {
            EXPECT_EQ(window.Width(), client.Width()) << "no vertical scroll bar";
            EXPECT_EQ(window.Height(), client.Height()) << "no horizontal scroll bar";
        }
        for (UINT nLast : {IDC_MASK_APERTURE_X, IDC_MASK_APERTURE_Y})
        {
            CWnd* pLast = pMask->GetDlgItem(nLast);
            ASSERT_TRUE(pLast != NULL);
            const CRect before = ScreenRectOf(pLast->m_hWnd);
            EXPECT_EQ(!row.bCut, Contains(room, before))
                << "before scrolling " << Text(before) << " in " << Text(room);
            // Down to the end, then right a line at a time as far as the field needs.
            tabs.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            PumpAsTheApplication(100);
            for (int nLine = 0; nLine < mask.cx && !Contains(room, ScreenRectOf(pLast->m_hWnd)) &&
                                ScreenRectOf(pLast->m_hWnd).left > room.left;
                 nLine++)
                tabs.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
            PumpAsTheApplication(100);
            const CRect after = ScreenRectOf(pLast->m_hWnd);
            EXPECT_TRUE(Contains(room, after)) << "scrolled to " << Text(after) << " in " << Text(room);
            tabs.SendMessage(WM_VSCROLL, SB_TOP, 0);
            tabs.SendMessage(WM_HSCROLL, SB_TOP, 0);
            PumpAsTheApplication(100);
            const CRect first = ScreenRectOf(pFirst->m_hWnd);
            EXPECT_TRUE(Contains(room, first)) << "back at the start " << Text(first) << " in " << Text(room);
        }
        if (row.sizeWider.cx == 0)
            continue;
        // Widened until the horizontal bar goes: the mask's left edge is back at the room's.
        tabs.SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
        PumpAsTheApplication(100);
        ASSERT_LT(ScreenRectOf(pMask->m_hWnd).left, VisibleRoom(bar).left) << "scrolled across";
        ASSERT_NO_FATAL_FAILURE(PlaceBar(bar, row.bFloat, row.sizeWider));
        const CRect wider = VisibleRoom(bar), maskNow = ScreenRectOf(pMask->m_hWnd);
        EXPECT_EQ(ScreenRectOf(tabs.m_hWnd).Height(), ScreenClientOf(&tabs).Height())
            << "no horizontal scroll bar";
        EXPECT_EQ(wider.left, maskNow.left) << "mask at " << Text(maskNow) << " in " << Text(wider);
    }
}

// Tab and Shift+Tab through a user mask cut by its bar: the tab window scrolls each field the
// keyboard lands on into view, down and across to "Blende X" and "Blende Y", back up to "Bediener".
TEST_F(SmallFrame, TheFieldWithTheKeyboardComesIntoViewInACutUserMask)
{
    CDialog* pMask = NULL;
    CSize mask;
    ASSERT_NO_FATAL_FAILURE(ShowTheUserMask(pMask, mask));
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    SEC3DTabWnd& tabs = bar.GetTabWnd();
    struct
    {
        const char* name;
        BOOL bFloat;
        CSize size; // as in the table above
    } rows[] = {
        {"docked, lower than the mask", FALSE, CSize(801, mask.cy * 2 / 3)},
        {"floating, 300 x 190", TRUE, CSize(300, 190)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(PlaceBar(bar, row.bFloat, row.size));
        ASSERT_EQ(static_cast<CWnd*>(pMask), tabs.GetActiveWnd());
        tabs.SendMessage(WM_VSCROLL, SB_TOP, 0);
        tabs.SendMessage(WM_HSCROLL, SB_TOP, 0);
        PumpAsTheApplication(100);
        const CRect room = VisibleRoom(bar);
        CWnd* pFirst = pMask->GetDlgItem(IDC_MASK_OPERATOR);
        ASSERT_TRUE(pFirst != NULL);
        pFirst->GetTopLevelParent()->SetForegroundWindow();
        pFirst->SetFocus();
        PumpAsTheApplication(100);
        ASSERT_EQ(pFirst->m_hWnd, ::GetFocus());
        // The keys until the field has the keyboard, a field's width of presses at most.
        auto tabTo = [&](UINT nID, BOOL bBack) {
            HWND hField = pMask->GetDlgItem(nID)->GetSafeHwnd();
            for (int nKey = 0; nKey < 20 && ::GetFocus() != hField; nKey++)
            {
                if (bBack)
                    QueueKeys({{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}});
                else
                    QueueKeys({{VK_TAB, true}, {VK_TAB, false}});
                PumpAsTheApplication(100);
            }
            return hField;
        };
        const HWND hX = tabTo(IDC_MASK_APERTURE_X, FALSE);
        ASSERT_EQ(hX, ::GetFocus()) << "Tab reaches Blende X";
        EXPECT_FALSE(Contains(room, ScreenRectOf(pFirst->m_hWnd))) << "scrolled away from the start";
        for (UINT nID : {IDC_MASK_APERTURE_X, IDC_MASK_APERTURE_Y})
        {
            const HWND hField = tabTo(nID, FALSE);
            ASSERT_EQ(hField, ::GetFocus()) << "field " << nID;
            const CRect rect = ScreenRectOf(hField);
            EXPECT_TRUE(Contains(room, rect))
                << "field " << nID << " at " << Text(rect) << " in " << Text(room);
        }
        ASSERT_EQ(pFirst->m_hWnd, tabTo(IDC_MASK_OPERATOR, TRUE));
        ASSERT_EQ(pFirst->m_hWnd, ::GetFocus()) << "Shift+Tab back to Bediener";
        const CRect first = ScreenRectOf(pFirst->m_hWnd);
        EXPECT_TRUE(Contains(room, first)) << "Bediener at " << Text(first) << " in " << Text(room);
        // Ctrl+Tab away from the mask and on until it is back: the keyboard returns to Blende Y,
        // and Blende Y comes into view with it.
        const HWND hY = tabTo(IDC_MASK_APERTURE_Y, FALSE);
        ASSERT_EQ(hY, ::GetFocus()) << "Tab reaches Blende Y";
        QueueKeys({{VK_CONTROL, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_CONTROL, false}});
        PumpAsTheApplication(100);
        ASSERT_NE(static_cast<CWnd*>(pMask), tabs.GetActiveWnd()) << "Ctrl+Tab leaves the mask";
        for (int nKey = 0; nKey < tabs.GetTabCount() && tabs.GetActiveWnd() != pMask; nKey++)
        {
            QueueKeys({{VK_CONTROL, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_CONTROL, false}});
            PumpAsTheApplication(100);
        }
        ASSERT_EQ(static_cast<CWnd*>(pMask), tabs.GetActiveWnd()) << "Ctrl+Tab comes back to the mask";
        ASSERT_EQ(hY, ::GetFocus()) << "the keyboard is back in Blende Y";
        const CRect back = ScreenRectOf(hY);
        EXPECT_TRUE(Contains(room, back)) << "Blende Y at " << Text(back) << " in " << Text(room);
    }
}
