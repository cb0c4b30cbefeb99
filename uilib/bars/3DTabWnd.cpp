/*
 * Shows the active client window beside a tab strip, inside a 3-D frame, and scrolls it when it is
 * a dialog bigger than the room. RecalcLayout is the centre: it decides on the scroll bars, then
 * places strip and child from GetInsideRect and StripRect, which the painting code uses too.
 * Scroll, wheel and focus handling change m_ptScroll and call RecalcLayout to move the child. A
 * tab chosen in the strip arrives as TCM_TABSEL, activates its client and is passed on to the
 * notify window. PreTranslateMessage leads the Tab key from the strip through the child to the
 * next sibling window and back.
 */
#include "uilib/bars/3DTabWnd.h"
#include "mfc/Dialog.h"
#include "mfc/DialogMessage.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(SEC3DTabWnd, SECTabWndBase)

BEGIN_MESSAGE_MAP(SEC3DTabWnd, SECTabWndBase)
ON_MESSAGE(TCM_TABSEL, OnTabSel)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_CHILDFOCUSMOVED, OnChildFocusMoved)
END_MESSAGE_MAP()

namespace
{

// The next (or previous) window after hWnd among its siblings that has WS_TABSTOP.
HWND SiblingWithTabStop(HWND hWnd, UINT nDirection)
{
    // The search starts beyond hWnd and stops at the end of the sibling list, so it never returns
    // hWnd itself and does not wrap round. PreTranslateMessage does its own wrapping.
    for (HWND h = ::GetWindow(hWnd, nDirection); h != NULL; h = ::GetWindow(h, nDirection))
        if (::GetWindowLong(h, GWL_STYLE) & WS_TABSTOP)
            return h;
    return NULL;
}

} // namespace

SEC3DTabWnd::SEC3DTabWnd()
    : m_nTabHeight(kStripThickness), m_nTabWidth(kStripThickness), m_dwTabStyle(0),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)), m_ptScroll(0, 0), m_pScrolledWnd(NULL),
      m_bInLayout(FALSE)
{
}

BOOL SEC3DTabWnd::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    // Keeps the strip's bits 0x010 to 0x800 and at most one of the two lowest bits, 0x2 winning: a
    // low digit of 3 becomes 2. This is settled before the window exists because CreateTabCtrl and
    // the layout read m_dwTabStyle.
    m_dwTabStyle = (dwStyle & 0xFF0) | ((dwStyle & 0x2) ? 0x2 : (dwStyle & 0x1));
    if (!(m_dwTabStyle & SEC_TABS_SIDES))
        m_dwTabStyle |= SEC_TABS_RIGHT; // no side given: the strip goes right
    // The strip's bits are taken out, so the tab window does not get them as window styles of its
    // own.
    return SECTabWndBase::Create(pParent, dwStyle & ~0xFF3, nID);
}

BOOL SEC3DTabWnd::CreateTabCtrl(DWORD, UINT nID)
{
    SEC3DTabControl* pStrip = new SEC3DTabControl;
    m_pTabCtrl = pStrip;
    // The empty rectangle is enough here, since RecalcLayout gives the strip its place.
    if (!pStrip->Create(m_dwTabStyle | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID))
    {
        delete pStrip;
        // RecalcLayout and the focus code test this pointer, so it must not keep pointing at the
        // deleted strip.
        m_pTabCtrl = NULL;
        return FALSE;
    }
    return TRUE;
}

// Reduces the style to one side. If several side bits are set, the order bottom, top, left
// decides, and right is what remains.
DWORD SEC3DTabWnd::StripSide() const
{
    if (m_dwTabStyle & SEC_TABS_BOTTOM)
        return SEC_TABS_BOTTOM;
    if (m_dwTabStyle & SEC_TABS_TOP)
        return SEC_TABS_TOP;
    if (m_dwTabStyle & SEC_TABS_LEFT)
        return SEC_TABS_LEFT;
    return SEC_TABS_RIGHT;
}

// The area within the frame, in client coordinates. The margins leave space for the four frame
// lines OnPaint draws outside it: with a bottom strip and a client 200 wide, the area runs from x
// = 6 to 193 and the frame's left lines take columns 2 to 5. Without active tab growth the strip
// side is 4 pixels narrower (-3 instead of 1).
void SEC3DTabWnd::GetInsideRect(RECT& rect) const
{
    CRect rc;
    GetClientRect(&rc);
    int d = (m_dwTabStyle & SEC_TABS_NO_ACTIVE_GROW) ? -3 : 1;
    int nStrip = kStripThickness + d;
    switch (StripSide())
    {
    case SEC_TABS_BOTTOM:
        ::SetRect(&rect, rc.left + 6, rc.top + 4, rc.right - 7, rc.bottom - nStrip);
        break;
    case SEC_TABS_TOP:
        ::SetRect(&rect, rc.left + 6, rc.top + nStrip, rc.right - 7, rc.bottom - 4);
        break;
    case SEC_TABS_LEFT:
        ::SetRect(&rect, rc.left + nStrip, rc.top + 4, rc.right - 7, rc.bottom - 6);
        break;
    default:
        ::SetRect(&rect, rc.left + 6, rc.top + 4, rc.right - nStrip, rc.bottom - 6);
        break;
    }
}

// The strip's rectangle follows from the inside rectangle, so both must come from the same client
// size. A right strip starts at the client's top edge, above the content, but has the content's
// height.
CRect SEC3DTabWnd::StripRect(const CRect& rcClient, const CRect& rcInside) const
{
    switch (StripSide())
    {
    case SEC_TABS_BOTTOM:
        return CRect(rcInside.left, rcInside.bottom + 1, rcInside.right, rcClient.bottom + 1);
    case SEC_TABS_TOP:
        return CRect(rcInside.left, rcClient.top, rcInside.right, rcInside.top);
    case SEC_TABS_LEFT:
        return CRect(rcClient.left, rcInside.top, rcInside.left, rcInside.bottom);
    default:
        return CRect(rcInside.right, rcClient.top, rcClient.right, rcClient.top + rcInside.Height());
    }
}

// Only a dialog has a size of its own to scroll over. An extent of 0 x 0 brings up no bars, and
// the child is then fitted to the room.
CSize SEC3DTabWnd::GetScrollExtent(CWnd* pWnd) const
{
    CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, pWnd);
    return pDlg != NULL ? pDlg->GetTemplateSize() : CSize(0, 0);
}

void SEC3DTabWnd::ShowScrollBars(CSize sizeExtent)
{
    // The room for the child with and without each bar decides which bars show; a bar taken
    // away gives room back across, so the choice is made twice.
    CRect rcClient, rcInside;
    GetClientRect(&rcClient);
    GetInsideRect(rcInside);
    const DWORD dwStyle = GetStyle();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // Bars showing now have already shrunk the client area, so their size is added back to get the
    // room without bars. The 1 taken off the width matches rcRoom in RecalcLayout.
    const int cxRoom = rcInside.Width() - 1 + ((dwStyle & WS_VSCROLL) ? cxBar : 0);
    const int cyRoom = rcInside.Height() + ((dwStyle & WS_HSCROLL) ? cyBar : 0);
    BOOL bVert = FALSE, bHorz = FALSE;
    for (int nPass = 0; nPass < 2; nPass++)
    {
        // With bars 17 thick, a room of 300 x 200 and a child of 310 x 190, the first pass finds
        // only the horizontal bar necessary. That leaves 183 in height, so the second pass turns
        // on the vertical bar too.
        bVert = sizeExtent.cy > cyRoom - (bHorz ? cyBar : 0);
        bHorz = sizeExtent.cx > cxRoom - (bVert ? cxBar : 0);
    }
    if (bVert != ((dwStyle & WS_VSCROLL) != 0))
        ShowScrollBar(SB_VERT, bVert);
    if (bHorz != ((dwStyle & WS_HSCROLL) != 0))
        ShowScrollBar(SB_HORZ, bHorz);
    // Without a bar the user could not scroll back, so the offset along that direction returns to
    // zero.
    if (!bVert)
        m_ptScroll.y = 0;
    if (!bHorz)
        m_ptScroll.x = 0;
}

// Brings bars, strip and child in line with the client size, the active child and m_ptScroll. It
// can be called at any time: it does nothing before the window and strip object exist.
void SEC3DTabWnd::RecalcLayout()
{
    if (m_hWnd == NULL || m_pTabCtrl == NULL || m_bInLayout)
        return;
    // Showing or hiding a bar resizes the client area and sends WM_SIZE, whose handler calls back
    // into here. The flag stops that inner call from laying out with half-updated values.
    m_bInLayout = TRUE;
    // A child bigger than the room scrolls in it: the tab window's own scroll bars move it.
    const BOOL bNewChild = m_pActiveWnd != m_pScrolledWnd;
    // The offset belongs to the child it was made for. A newly active child starts at its top left
    // corner, while the same child keeps its offset through a resize.
    if (bNewChild)
        m_ptScroll = CPoint(0, 0);
    m_pScrolledWnd = m_pActiveWnd;
    const CSize sizeExtent =
        m_pActiveWnd != NULL && m_pActiveWnd->m_hWnd != NULL ? GetScrollExtent(m_pActiveWnd) : CSize(0, 0);
    // This has to come before the client rectangle and the style are read below, because both
    // change with the bars.
    ShowScrollBars(sizeExtent);
    DWORD dwSide = StripSide();
    BOOL bAcross = dwSide == SEC_TABS_BOTTOM || dwSide == SEC_TABS_TOP;
    m_nTabHeight = bAcross ? kStripThickness : 0;
    m_nTabWidth = bAcross ? 0 : kStripThickness;
    CRect rcClient, rcInside;
    GetClientRect(&rcClient);
    GetInsideRect(rcInside);
    // The strip's height below the content is the client bottom minus the content bottom.
    CRect rcStrip = StripRect(rcClient, rcInside);
    if (dwSide == SEC_TABS_BOTTOM)
        rcStrip.bottom = rcStrip.top + (rcClient.bottom - rcInside.bottom);

    const CRect rcRoom(rcInside.left, rcInside.top, rcInside.right - 1, rcInside.bottom);
    const DWORD dwStyle = GetStyle();
    auto setBar = [&](int nBar, DWORD dwBar, int nExtent, int nPage, LONG& nPos) {
        if (!(dwStyle & dwBar))
            return;
        // Keeps the offset valid after the room has grown: with an extent of 400 and a page of 150
        // the last position is 250, so 300 becomes 250. If the page exceeds the extent, the outer
        // max makes it 0. The lambda writes through nPos, so m_ptScroll itself is corrected before
        // the child is placed.
        nPos = std::max<LONG>(0, std::min<LONG>(nPos, nExtent - nPage));
        SCROLLINFO info = {sizeof(SCROLLINFO),
                           SIF_RANGE | SIF_PAGE | SIF_POS,
                           0,
                           nExtent - 1,
                           static_cast<UINT>(std::max(0, nPage)),
                           static_cast<int>(nPos),
                           0};
        SetScrollInfo(nBar, &info, TRUE);
    };
    setBar(SB_VERT, WS_VSCROLL, sizeExtent.cy, rcRoom.Height(), m_ptScroll.y);
    setBar(SB_HORZ, WS_HSCROLL, sizeExtent.cx, rcRoom.Width(), m_ptScroll.x);
    CRect rcChild = rcRoom;
    BOOL bClip = (dwStyle & (WS_VSCROLL | WS_HSCROLL)) != 0;
    // A scrolled child keeps at least its full extent and is shifted up and left by the offset. In
    // a direction without a bar it fills the room.
    if (bClip)
        rcChild = CRect(CPoint(rcRoom.left - m_ptScroll.x, rcRoom.top - m_ptScroll.y),
                        CSize(std::max<LONG>(rcRoom.Width(), sizeExtent.cx),
                              std::max<LONG>(rcRoom.Height(), sizeExtent.cy)));

    HDWP hDwp = ::BeginDeferWindowPos(4);
    // SWP_NOCOPYBITS drops the old picture, so the child is drawn afresh rather than from copied
    // pixels.
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    auto place = [&](CWnd* pWnd, const CRect& rc, UINT nExtra) {
        // DeferWindowPos returns NULL when it fails and the batch is then lost, so later calls are
        // skipped and EndDeferWindowPos is not called.
        if (pWnd == NULL || pWnd->m_hWnd == NULL || hDwp == NULL)
            return;
        CRect rcNow;
        pWnd->GetWindowRect(&rcNow);
        ScreenToClient(&rcNow);
        // A window already in place is left out, which saves it a needless redraw.
        if (rcNow != rc)
            hDwp = ::DeferWindowPos(hDwp, pWnd->m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                    nFlags | nExtra);
    };
    // The strip moves without being redrawn; OnSize invalidates it after the layout.
    place(m_pTabCtrl, rcStrip, SWP_NOREDRAW);
    place(m_pActiveWnd, rcChild, 0);
    if (hDwp != NULL)
        ::EndDeferWindowPos(hDwp);
    // The part of a scrolled child outside the room is cut away, so it leaves the frame and the
    // strip alone.
    if (m_pActiveWnd != NULL && m_pActiveWnd->m_hWnd != NULL)
    {
        // The region is in the child's own coordinates, so it moves opposite to the child: with y
        // scrolled by 40 and a room of 300 x 200 it spans y = 40 to 240. After SetWindowRgn the
        // system owns the region, so it must not be deleted here.
        HRGN hRgn = bClip ? ::CreateRectRgn(m_ptScroll.x, m_ptScroll.y, m_ptScroll.x + rcRoom.Width(),
                                            m_ptScroll.y + rcRoom.Height())
                          : NULL;
        RECT rcRgn;
        // Without clipping, the region is reset only if the child still has one from earlier
        // scrolling.
        if (hRgn != NULL || ::GetWindowRgnBox(m_pActiveWnd->m_hWnd, &rcRgn) != ERROR)
            ::SetWindowRgn(m_pActiveWnd->m_hWnd, hRgn, TRUE);
    }
    // Cleared before ScrollIntoView, which may call RecalcLayout again. That second call sees
    // m_pScrolledWnd already updated, so it neither resets the offset nor recurses further.
    m_bInLayout = FALSE;
    // A child shown again gives the keyboard back to the control that had it, wherever the
    // scroll put it.
    if (bNewChild)
        ScrollIntoView(::GetFocus());
}

// Moves the offset by nDelta within the bar's range and lays out again, which also updates the
// bar. At either end nothing changes and no layout is done. A window without that bar is left
// alone.
void SEC3DTabWnd::ScrollBy(int nBar, int nDelta)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (!(GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) || !GetScrollInfo(nBar, &info))
        return;
    LONG& nPos = nBar == SB_VERT ? m_ptScroll.y : m_ptScroll.x;
    nPos = std::max(0, std::min(info.nPos + nDelta, info.nMax + 1 - static_cast<int>(info.nPage)));
    if (nPos != info.nPos)
        RecalcLayout();
}

void SEC3DTabWnd::OnScroll(int nBar, UINT nSBCode)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(nBar, &info))
        return;
    const int nLine = kScrollLine;
    const int nPage = std::max(1, static_cast<int>(info.nPage));
    int nDelta = 0;
    switch (nSBCode)
    {
    case SB_LINEUP:
        nDelta = -nLine;
        break;
    case SB_LINEDOWN:
        nDelta = nLine;
        break;
    case SB_PAGEUP:
        nDelta = -nPage;
        break;
    case SB_PAGEDOWN:
        nDelta = nPage;
        break;
    case SB_TOP:
        nDelta = info.nMin - info.nPos;
        break;
    case SB_BOTTOM:
        // This overshoots the last position by up to a page; ScrollBy cuts it back.
        nDelta = info.nMax - info.nPos;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // nTrackPos holds the full 32-bit thumb position, while the scroll message itself carries
        // just 16 bits.
        nDelta = info.nTrackPos - info.nPos;
        break;
    default:
        return;
    }
    ScrollBy(nBar, nDelta);
}

void SEC3DTabWnd::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // A NULL pointer means the window's own bar; a scroll bar control passes itself.
    if (pScrollBar == NULL)
        OnScroll(SB_VERT, nSBCode);
}

void SEC3DTabWnd::OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL)
        OnScroll(SB_HORZ, nSBCode);
}

void SEC3DTabWnd::ScrollIntoView(HWND hWnd)
{
    // IsInActiveChild comes first because it also proves m_pActiveWnd and its window exist. It
    // makes sure that the climb below ends, as the active child is then an ancestor of hWnd.
    if (!IsInActiveChild(hWnd) || hWnd == m_pActiveWnd->m_hWnd || !(GetStyle() & (WS_VSCROLL | WS_HSCROLL)))
        return;
    // The control the keyboard is in is the dialog's child holding it (a combo box's edit).
    while (::GetParent(hWnd) != m_pActiveWnd->m_hWnd)
        hWnd = ::GetParent(hWnd);
    CRect rcRoom, rcWnd;
    GetInsideRect(rcRoom);
    rcRoom.right--;
    ::GetWindowRect(hWnd, &rcWnd);
    // These coordinates already include the present offset, so the result of delta is a change to
    // be added to m_ptScroll.
    ScreenToClient(&rcWnd);
    // The least scroll showing it whole; a control bigger than the room shows its start.
    auto delta = [](LONG nLow, LONG nHigh, LONG nRoomLow, LONG nRoomHigh) {
        // With a room from 0 to 200, a control at 190 to 230 gives 30, and one at -20 to 10 gives
        // -20. One at 50 to 300 would need 100, which would push its start out of view, so it
        // gives 50.
        const LONG nDelta = nHigh > nRoomHigh ? nHigh - nRoomHigh : 0;
        return nLow - nDelta < nRoomLow ? nLow - nRoomLow : nDelta;
    };
    const CPoint ptBefore = m_ptScroll;
    if (GetStyle() & WS_VSCROLL)
        m_ptScroll.y += delta(rcWnd.top, rcWnd.bottom, rcRoom.top, rcRoom.bottom);
    if (GetStyle() & WS_HSCROLL)
        m_ptScroll.x += delta(rcWnd.left, rcWnd.right, rcRoom.left, rcRoom.right);
    if (m_ptScroll.x != ptBefore.x || m_ptScroll.y != ptBefore.y)
        RecalcLayout();
}

LRESULT SEC3DTabWnd::OnChildFocusMoved(WPARAM wParam, LPARAM)
{
    ScrollIntoView(reinterpret_cast<HWND>(wParam));
    return 0;
}

BOOL SEC3DTabWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const int nBar = (GetStyle() & WS_VSCROLL) ? SB_VERT : SB_HORZ;
    // A positive zDelta scrolls up, hence the minus sign. One notch of 120 moves three lines;
    // multiplying before dividing lets finer wheels count, so 40 moves one line.
    ScrollBy(nBar, -zDelta * kScrollLine * 3 / WHEEL_DELTA);
    return TRUE;
}

void SEC3DTabWnd::OnSize(UINT nType, int cx, int cy)
{
    SECTabWndBase::OnSize(nType, cx, cy);
    // A minimized or empty window has no useful room, so the last layout and offset are kept.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    RecalcLayout();
    if (m_pTabCtrl != NULL && m_pTabCtrl->m_hWnd != NULL)
        m_pTabCtrl->Invalidate(TRUE);
    Invalidate(FALSE);
}

LRESULT SEC3DTabWnd::OnTabSel(WPARAM wParam, LPARAM lParam)
{
    SECTabNotify* pNotify = reinterpret_cast<SECTabNotify*>(lParam);
    if (pNotify != NULL)
    {
        // The notify window gets the same structure afterwards, so it sees the tab window's ID
        // there instead of the strip's. Activation comes before that forwarding, so the receiver
        // finds the new tab already active.
        pNotify->nCtrlID = static_cast<UINT>(GetDlgCtrlID());
        ActivateTab(static_cast<CWnd*>(pNotify->pClient), static_cast<int>(wParam));
    }
    Invalidate(FALSE);
    if (m_pNotifyWnd != NULL && m_pNotifyWnd->m_hWnd != NULL)
        m_pNotifyWnd->SendMessage(TCM_TABSEL, wParam, lParam);
    return 0;
}

BOOL SEC3DTabWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient, rcInside;
    GetClientRect(&rcClient);
    GetInsideRect(rcInside);
    int nSaved = pDC->SaveDC();
    // Leaving out the content and the strip avoids flicker, as both are covered by windows of
    // their own. RestoreDC then undoes the clipping for the caller.
    pDC->ExcludeClipRect(rcInside);
    pDC->ExcludeClipRect(StripRect(rcClient, rcInside));
    pDC->FillSolidRect(rcClient, ::GetSysColor(COLOR_BTNFACE));
    pDC->RestoreDC(nSaved);
    return TRUE;
}

void SEC3DTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetInsideRect(rc);
    BOOL bFlat = (m_dwTabStyle & SEC_TABS_FLAT_EDGE) != 0;
    // The frame: four lines per edge, left and top from the outside in, right and bottom from
    // the inside out, in the order highlight, face, shadow, black; the flat style leaves out the
    // two lines nearest the content.
    const COLORREF colours[4] = {m_crHighlight, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW),
                                 RGB(0, 0, 0)};
    int nLeft = rc.left - 4;
    int nTop = rc.top - 4;
    int nRight = rc.right + (bFlat ? 2 : 0); // first column of the right edge
    int nBottom = rc.bottom + ((m_dwTabStyle & (SEC_TABS_BOTTOM | SEC_TABS_RIGHT)) ? 1 : 0);
    int nWidth = nRight + 4 - nLeft;
    // Start offsets and width reductions that make the lines meet at the corners. For nWidth 100
    // the top highlight covers columns 0 to 98 and leaves column 99 to the black right line, while
    // the black bottom line covers 0 to 99.
    const int topStart[4] = {0, 1, 2, 3}, topShorter[4] = {1, 3, 6, 8};
    const int bottomStart[4] = {2, 1, 1, 0}, bottomShorter[4] = {5, 3, 2, 0};
    for (int k = 0; k < 4; ++k)
    {
        BOOL bOuterEdge = !bFlat || k < 2;  // left and top: the inner two are nearest the content
        BOOL bInnerEdge = !bFlat || k >= 2; // right and bottom: the first two are
        if (bOuterEdge)
        {
            dc.FillSolidRect(nLeft + k, nTop + k, 1, nBottom - (nTop + k), colours[k]);
            dc.FillSolidRect(nLeft + topStart[k], nTop + k, nWidth - topShorter[k], 1, colours[k]);
        }
        if (bInnerEdge)
        {
            dc.FillSolidRect(nRight + k, nTop + 3 - k, 1, nBottom - (nTop + 3 - k), colours[k]);
            dc.FillSolidRect(nLeft + bottomStart[k], nBottom + k, nWidth - bottomShorter[k], 1, colours[k]);
        }
    }
}

// The tab window does not keep the focus itself: it goes to the active child when coming back from
// the next sibling, otherwise to the strip.
void SEC3DTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    SECTabWndBase::OnSetFocus(pOldWnd);
    HWND hNext = ::GetWindow(m_hWnd, GW_HWNDNEXT);
    BOOL bFromNext = pOldWnd != NULL && pOldWnd->m_hWnd == hNext && hNext != NULL &&
                     ::GetWindow(hNext, GW_HWNDNEXT) != NULL;
    if (bFromNext && m_pActiveWnd != NULL && m_pActiveWnd->m_hWnd != NULL)
    {
        // Shift+Tab back into the tab window: the active child's last control.
        m_pActiveWnd->SetFocus();
        // A wParam of 1 with lParam 0 asks a dialog for the previous control, which wraps from the
        // first to the last.
        m_pActiveWnd->SendMessage(WM_NEXTDLGCTL, 1, 0);
        ScrollIntoView(::GetFocus());
    }
    else if (m_pTabCtrl != NULL && m_pTabCtrl->m_hWnd != NULL)
        m_pTabCtrl->SetFocus();
}

BOOL SEC3DTabWnd::IsInActiveChild(HWND hWnd) const
{
    return m_pActiveWnd != NULL && m_pActiveWnd->m_hWnd != NULL && hWnd != NULL &&
           (hWnd == m_pActiveWnd->m_hWnd || ::IsChild(m_pActiveWnd->m_hWnd, hWnd));
}

BOOL SEC3DTabWnd::PreTranslateMessage(MSG* pMsg)
{
    // The key handling below applies only if the tab window is itself a tab stop.
    if (!(GetStyle() & WS_TABSTOP))
        return SECTabWndBase::PreTranslateMessage(pMsg);
    if (SECTabWndBase::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    UINT nKey = static_cast<UINT>(pMsg->wParam);
    BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    // Ctrl with Tab, Page Up or Page Down is first offered through this message; a nonzero answer
    // uses up the key.
    if (bCtrl && (nKey == VK_TAB || nKey == VK_PRIOR || nKey == VK_NEXT) &&
        SendMessage(WM_SEC_TABWND_CTRLKEY, 0, reinterpret_cast<LPARAM>(pMsg)) != 0)
        return TRUE;

    HWND hFocus = ::GetFocus();
    CWnd* pStrip = m_pTabCtrl;
    if (pStrip != NULL && hFocus == pStrip->m_hWnd)
    {
        // On the strip, all four arrows and Ctrl+Tab become a plain left or right key, which the
        // strip receives directly. The original key is then swallowed.
        UINT nSend = 0;
        if (nKey == VK_TAB && bCtrl)
            nSend = bShift ? VK_LEFT : VK_RIGHT;
        else if (nKey == VK_LEFT || nKey == VK_UP)
            nSend = VK_LEFT;
        else if (nKey == VK_RIGHT || nKey == VK_DOWN)
            nSend = VK_RIGHT;
        if (nSend != 0)
        {
            pStrip->SendMessage(WM_KEYDOWN, nSend, 0);
            return TRUE;
        }
    }
    if (nKey != VK_TAB || bCtrl)
        return FALSE;

    HWND hChild = m_pActiveWnd != NULL ? m_pActiveWnd->m_hWnd : NULL;
    if (!bShift)
    {
        // Tab from outside the child, such as from the strip, enters the child. The key is used up
        // even when there is no child.
        if (!IsInActiveChild(hFocus))
        {
            if (hChild != NULL)
                ::SetFocus(hChild);
            return TRUE;
        }
        // While a later tab stop remains beside the focused control, the child's own dialog
        // handling moves the focus.
        if (hFocus != hChild && SiblingWithTabStop(hFocus, GW_HWNDNEXT) != NULL)
            return AfxIsDialogMessage(hChild, pMsg);
        // Past the last control, Tab leaves for the next tab stop after the tab window, starting
        // again from the first sibling if none follows. If the tab window is the only one, the
        // focus stays within the child.
        HWND hTarget = SiblingWithTabStop(m_hWnd, GW_HWNDNEXT);
        if (hTarget == NULL)
            for (HWND h = ::GetWindow(m_hWnd, GW_HWNDFIRST); h != NULL && hTarget == NULL;
                 h = ::GetWindow(h, GW_HWNDNEXT))
                if (h != m_hWnd && (::GetWindowLong(h, GWL_STYLE) & WS_TABSTOP))
                    hTarget = h;
        if (hTarget == NULL)
            return AfxIsDialogMessage(hChild, pMsg);
        ::SetFocus(hTarget);
        return TRUE;
    }
    // Shift+Tab on the strip is left to the caller, so that the focus can move out backwards.
    if (!IsInActiveChild(hFocus))
        return FALSE;
    if (hFocus != hChild && SiblingWithTabStop(hFocus, GW_HWNDPREV) != NULL)
        return AfxIsDialogMessage(hChild, pMsg);
    // From the child's first tab stop, Shift+Tab goes back to the strip, the reverse of the way
    // in.
    if (pStrip != NULL)
        pStrip->SetFocus();
    return TRUE;
}
