// CWnd's geometry and layout helpers (RepositionBars, CenterWindow), scrolling, tool tips and the
// modal message loop.
#include "Wnd.h"
#include "Rgn.h"
#include "ScrollBar.h"
#include "AfxState.h"
#include "FrameWnd.h"
#include "WinApp.h"
#include <commctrl.h>
#include <cstdlib>

// ---- geometry and layout

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

// A RECT has the layout of two consecutive POINTs, so the upper left and the lower right corner
// are each converted in place by a call of their own.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND hWndAfter = pWndInsertAfter->GetSafeHwnd(); // &CWnd::wndTop etc. carry the HWND_ markers
    return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

// Grows a wanted client rectangle, in place, to the window rectangle that this window's own styles
// need around it. The menu argument is FALSE, so no room is added for a menu bar.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    // With type 0 the sunken client edge does not count, so the result is smaller than the full
    // window by the width of that edge.
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// Moves hWnd to lpRect, given in client coordinates of its parent. With a layout the move joins
// the deferred batch, and happens only when RepositionBars ends that batch; a layout without a
// batch, as in a query, moves nothing.
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // The old position is brought into the parent's coordinates first, since only then can it be
    // compared with lpRect. An unchanged window is left out, which saves a needless move and
    // repaint.
    CRect rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (LPPOINT)&rectOld, 2);
    if (::EqualRect(&rectOld, lpRect))
        return;
    if (lpLayout == NULL)
    {
        // No layout pass to join: the window moves at once.
        ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
        return;
    }
    // DeferWindowPos may return a different handle, so the new one must replace the old. If it
    // fails it returns NULL, and the later windows of the pass are then skipped here.
    if (lpLayout->hDWP != NULL)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
}

// Lays out the child windows along the edges of the client area. Each bar in the ID range receives
// the same layout record through WM_SIZEPARENT and may take its share of layout.rect; what remains
// goes to the child nIDLeftOver. With reposQuery no window is moved and the outcome is written to
// lpRectParam instead.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    HWND hWndLeftOver = NULL;
    layout.bStretch = bStretch;
    layout.sizeTotal.cx = layout.sizeTotal.cy = 0;
    if (lpRectClient != NULL)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // The 8 is only a starting size, as the batch grows when needed. A query has no batch, and the
    // NULL handle keeps AfxRepositionWindow from moving anything.
    layout.hDWP = nFlags != reposQuery ? ::BeginDeferWindowPos(8) : NULL;

    // The children are asked in Z order from the top, so that order decides which bar gets its
    // space first. The leftover window is only noted here, because its rectangle is known only
    // after the last bar has answered.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && pWnd != NULL)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nFlags == reposQuery)
    {
        // A stretched query reports the rectangle still free after the bars; otherwise the answer
        // is the total size the bars added up, placed at the origin.
        if (bStretch)
            ::CopyRect(lpRectParam, &layout.rect);
        else
        {
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver != NULL)
    {
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        // Here lpRectParam holds four margins, not a rectangle: with a free width from 0 to 400
        // and margins of 5 left and right, the leftover window gets 5 to 395.
        if (nFlags == reposExtra)
        {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        // The free rectangle is taken as the client area of the leftover window, so its borders
        // are added before it is placed.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    if (layout.hDWP != NULL)
        ::EndDeferWindowPos(layout.hDWP);
}

// Centres the window over pAlternateOwner, or else over its parent (child window) or owner (other
// windows), and then shifts it to fit the parent's client area or the monitor's work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (pAlternateOwner == NULL)
    {
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter != NULL)
        {
            // The parent or owner may name another window to centre on, by answering
            // WM_QUERYCENTERWND with its handle; zero keeps the first choice.
            HWND hWndTemp = (HWND)::SendMessage(hWndCenter, WM_QUERYCENTERWND, 0, 0);
            if (hWndTemp != NULL)
                hWndCenter = hWndTemp;
        }
    }
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea, rcCenter;
    HWND hWndParent;
    if (!(dwStyle & WS_CHILD))
    {
        // A hidden or minimised owner has no useful place on the screen, so the window is then
        // centred in the work area of the monitor nearest to itself.
        if (hWndCenter != NULL)
        {
            DWORD dwCenter = (DWORD)::GetWindowLongPtr(hWndCenter, GWL_STYLE);
            if (!(dwCenter & WS_VISIBLE) || (dwCenter & WS_MINIMIZE))
                hWndCenter = NULL;
        }
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        HMONITOR hMon =
            ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        ::GetMonitorInfo(hMon, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter == NULL)
            rcCenter = rcArea;
        else
            ::GetWindowRect(hWndCenter, &rcCenter);
    }
    else
    {
        // A child is positioned in its parent's client coordinates, so both the limits and the
        // rectangle to centre on are expressed in them.
        hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, (POINT*)&rcCenter, 2);
    }
    // For a centre rectangle from 100 to 500 and a width of 300 this gives 300 - 150 = 150, so the
    // window spans 150 to 450.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // The right and bottom limits come first and the left and top ones last, so a window too large
    // for the area keeps its upper left corner in view. With an area from 0 to 800 and a width of
    // 1000, xLeft becomes -200 and then 0.
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    SetWindowPos(NULL, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- scrolling

HWND CWnd::ScrollBarTarget(int& nBar) const
{
    // Finds the window that really holds the bar. When a scroll bar control stands in for the
    // window's own bar, nBar is changed to SB_CTL, so callers must use the returned handle and the
    // changed nBar together.
    CScrollBar* pBar = nBar == SB_HORZ || nBar == SB_VERT ? GetScrollBarCtrl(nBar) : NULL;
    if (pBar == NULL)
        return m_hWnd;
    nBar = SB_CTL;
    return pBar->m_hWnd;
}

int CWnd::GetScrollPos(int nBar) const
{
    HWND hWnd = ScrollBarTarget(nBar);
    return ::GetScrollPos(hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    HWND hWnd = ScrollBarTarget(nBar);
    return ::SetScrollPos(hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    HWND hWnd = ScrollBarTarget(nBar);
    ::GetScrollRange(hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    HWND hWnd = ScrollBarTarget(nBar);
    ::SetScrollRange(hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    HWND hWnd = ScrollBarTarget(nBar);
    ::SetScrollInfo(hWnd, nBar, lpScrollInfo, bRedraw);
    // The API returns the scroll box position, where 0 is a valid value, so its result is not
    // passed on as success or failure.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The caller's fMask is overwritten by nMask, unlike in SetScrollInfo, where the mask must
    // already be filled in.
    lpScrollInfo->fMask = nMask;
    HWND hWnd = ScrollBarTarget(nBar);
    return ::GetScrollInfo(hWnd, nBar, lpScrollInfo);
}

// Returns the highest position the scroll box can reach, which lies below the range's maximum when
// a page size is set. With a maximum of 99 and a page of 10 this is 99 - 9 = 90; a page of 0 or 1
// takes nothing off.
int CWnd::GetScrollLimit(int nBar)
{
    int nMin, nMax;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info;
    if (GetScrollInfo(nBar, &info, SIF_PAGE))
        nMax -= (int)info.nPage > 1 ? (int)info.nPage - 1 : 0;
    return nMax;
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // The two directions are handled separately, since one may have a scroll bar control while the
    // other uses the window's own bar.
    if (nBar == SB_BOTH)
    {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    // A shared bar stays in place for the other panes: it is only enabled or disabled.
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != NULL)
    {
        ::EnableScrollBar(pBar->m_hWnd, SB_CTL, bEnable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        pBar->EnableWindow(bEnable);
        return;
    }
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

// By default there is no scroll bar control, so the scroll functions above work on the window's
// own bars.
CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return NULL;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ::DragAcceptFiles(m_hWnd, bAccept);
}

// ---- tool tips

namespace
{
WNDPROC g_pfnToolTipProc = NULL; // the tool-tip class's own procedure

// How many pixels the tip's text draws beyond the width it measures, in the tip's font: the tip is
// sized to the measured width and clips its text there, and a last glyph may reach past it (the
// "n" of "öffnen" by two pixels). One line only; a tip that wraps its text is left as it is.
int InkBeyondMeasure(HWND hTip)
{
    char szText[512] = "";
    const int nLength = (int)::SendMessageA(hTip, WM_GETTEXT, sizeof szText, (LPARAM)szText);
    // A maximum width of -1 means that the tip does not wrap. An empty text needs no extra room
    // either.
    if (nLength <= 0 || ::SendMessage(hTip, TTM_GETMAXTIPWIDTH, 0, 0) != -1)
        return 0;
    // The text must be drawn as the tip draws it: unless TTS_NOPREFIX is set, an ampersand is a
    // prefix mark and takes no width.
    const UINT nPrefix = (::GetWindowLong(hTip, GWL_STYLE) & TTS_NOPREFIX) ? DT_NOPREFIX : 0;
    HDC hScreen = ::GetDC(hTip);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOldFont = ::SelectObject(hDC, (HFONT)::SendMessage(hTip, WM_GETFONT, 0, 0));
    RECT measured = {0, 0, 0, 0};
    ::DrawTextA(hDC, szText, nLength, &measured, DT_CALCRECT | DT_SINGLELINE | nPrefix);
    // Room beyond the measured width for whatever reaches past it.
    RECT all = {0, 0, measured.right + measured.bottom, measured.bottom};
    // The bitmap is made from the screen DC, because a fresh memory DC holds a monochrome bitmap
    // and would give a monochrome one.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, all.right, all.bottom);
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    ::FillRect(hDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextA(hDC, szText, nLength, &all, DT_SINGLELINE | DT_NOCLIP | nPrefix);
    int nBeyond = 0;
    // The columns are searched from the right, so the first pixel that is not white marks the
    // farthest ink. With a measured width of 40 and ink in column 41 the result is 41 + 1 - 40 =
    // 2; without ink beyond the width it stays 0.
    for (int x = all.right - 1; x >= measured.right && nBeyond == 0; x--)
        for (int y = 0; y < all.bottom && nBeyond == 0; y++)
            if (::GetPixel(hDC, x, y) != RGB(255, 255, 255))
                nBeyond = x + 1 - measured.right;
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::SelectObject(hDC, hOldFont);
    ::DeleteDC(hDC);
    ::ReleaseDC(hTip, hScreen);
    return nBeyond;
}

// Each time the tip takes the size it measured, it is made as much wider as its text draws beyond
// that, so that the text shows whole within its margins.
LRESULT CALLBACK WideEnoughToolTipProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING)
    {
        // The width is changed before the message goes on to the control's own procedure, and
        // Windows applies what the structure holds afterwards. Moves without a new size are left
        // alone.
        WINDOWPOS* pPos = (WINDOWPOS*)lParam;
        if (!(pPos->flags & SWP_NOSIZE))
            pPos->cx += InkBeyondMeasure(hWnd);
    }
    return ::CallWindowProc(g_pfnToolTipProc, hWnd, message, wParam, lParam);
}
} // namespace

// Switching off only clears the flag that FilterToolTipMessage tests; the tip window is kept and
// used again at the next switching on.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!bEnable)
    {
        m_nFlags &= ~WF_TOOLTIPS;
        return TRUE;
    }
    if (m_hWndToolTip == NULL)
    {
        m_hWndToolTip =
            ::CreateWindowEx(0, TOOLTIPS_CLASS, NULL, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, NULL, AfxGetInstanceHandle(), NULL);
        if (m_hWndToolTip == NULL)
            return FALSE;
        // All tips are of the same window class, so one global is enough for the procedure that
        // WideEnoughToolTipProc calls.
        g_pfnToolTipProc =
            (WNDPROC)::SetWindowLongPtr(m_hWndToolTip, GWLP_WNDPROC, (LONG_PTR)WideEnoughToolTipProc);
    }
    m_nFlags |= WF_TOOLTIPS;
    return TRUE;
}

// Returns the control ID of the visible child under point (client coordinates), or -1 when there
// is none. If pTI is given, it is filled so that the child's handle identifies the tool and the
// text is asked for when the tip is about to show.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == NULL || hWndChild == m_hWnd)
        return -1;
    int nHit = ::GetDlgCtrlID(hWndChild);
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)hWndChild;
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        pTI->uFlags |= TTF_CENTERTIP;
    }
    return nHit;
}

// Keeps the tip control's tool in step with the mouse and passes the mouse message on to it. It
// returns FALSE in every case, so the message still takes its normal way.
BOOL CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (!(m_nFlags & WF_TOOLTIPS) || m_hWndToolTip == NULL)
        return FALSE;
    UINT message = pMsg->message;
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP &&
        message != WM_RBUTTONDOWN && message != WM_RBUTTONUP)
        return FALSE;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    CPoint point = pMsg->pt;
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    INT_PTR nHit = OnToolHitTest(point, &ti);
    // The last hit is kept per thread together with its window, as two windows may have children
    // with the same ID. The tool is only replaced when either changes, so that moving within one
    // child does not restart its tip.
    if (nHit != pState->m_nLastHit || pState->m_hWndLastTool != m_hWnd)
    {
        TOOLINFO old = {};
        old.cbSize = sizeof(TOOLINFO);
        // Deleting the tool at index 0 until none is left leaves at most the one tool added below.
        while (::SendMessage(m_hWndToolTip, TTM_ENUMTOOLS, 0, (LPARAM)&old))
            ::SendMessage(m_hWndToolTip, TTM_DELTOOL, 0, (LPARAM)&old);
        if (nHit != -1)
            ::SendMessage(m_hWndToolTip, TTM_ADDTOOL, 0, (LPARAM)&ti);
        pState->m_nLastHit = nHit;
        pState->m_hWndLastTool = m_hWnd;
    }
    // A text handed out by the hit test is the caller's to free (the tip control copied it).
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        free(ti.lpszText);
    // A copy is relayed, so that the window handle in the caller's message stays as it was for
    // dispatching.
    MSG msg = *pMsg;
    msg.hwnd = m_hWnd;
    ::SendMessage(m_hWndToolTip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
    return FALSE;
}

// ---- message loop helpers

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    FilterToolTipMessage(pMsg);
    return FALSE;
}

// Offers the message to its target window and then to each parent until one takes it. Windows
// without a permanent CWnd are passed over. hWndStop is still asked, because it is compared only
// after its turn; a message without a window gives FALSE.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Brings each child control's state up to date. The control itself is asked first, then this
// window's own handlers, and only if neither handles the update does it go to pTarget through
// DoUpdate.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        // These IDs mark controls without a command of their own, such as static texts.
        if (state.m_nID == 0 || state.m_nID == (UINT)-1 || state.m_nID == 0xFFFF)
            continue;
        CWnd* pWnd = FromHandle(hWndChild);
        state.m_pOther = pWnd;
        CWnd* pPerm = FromHandlePermanent(hWndChild);
        if (pPerm != NULL && pPerm->OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, NULL))
            continue;
        // The qualified call bypasses an override of OnCmdMsg, so only this window's own handlers
        // are tried here.
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp)
        {
            // Only buttons may be disabled for want of a handler. Automatic check boxes, automatic
            // radio buttons and group boxes are exempt, since they work or serve as a frame
            // without a command handler.
            if ((pWnd->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) == 0)
                bDisableTemp = FALSE;
            else
            {
                UINT nStyle = (UINT)(pWnd->GetStyle() & 0x0F);
                if (nStyle == (UINT)BS_AUTOCHECKBOX || nStyle == (UINT)BS_AUTO3STATE ||
                    nStyle == (UINT)BS_GROUPBOX || nStyle == (UINT)BS_AUTORADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisableTemp);
    }
}

// Runs messages for this window until EndModalLoop clears WF_CONTINUEMODAL, and returns the result
// stored there, or -1 on WM_QUIT. The flag is set at the start, so an EndModalLoop called earlier
// does not stop the loop.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    CWinThread* pThread = AfxGetThread();
    for (;;)
    {
        // Idle work runs only while the queue is empty, and ends when WM_KICKIDLE is answered with
        // 0 or a message arrives. A window to be shown on idle appears here, after the messages
        // already waiting. The parent hears WM_ENTERIDLE once per idle period, as lIdleCount is
        // then 0.
        while (bIdle && !::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            BOOL bPumped = pThread != NULL ? pThread->PumpMessage() : AfxInternalPumpMessage();
            // The pump has taken WM_QUIT out of the queue, so it is posted again for the outer
            // message loop to end as well.
            if (!bPumped)
            {
                ::PostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // Tested after each message, so that a handler calling EndModalLoop ends the loop
            // before another message is pumped.
            if (!ContinueModal())
            {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (CWinThread::IsIdleMessageStatic(pMsg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for a message, and this empty one wakes it so that it sees the
        // cleared flag.
        PostMessage(WM_NULL);
    }
}

// Ends help mode, menus, captures and similar states in this window and its top-level parent, so
// that none is left hanging when help takes over.
void CWnd::PrepareForHelp()
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame != NULL)
        pFrame->ExitHelpMode();
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    CWnd* pTop = GetTopLevelParent();
    if (pTop != NULL && pTop != this)
    {
        pTop->SendMessage(WM_CANCELMODE);
        pTop->SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    }
    // The capture may lie with a window outside both trees, so its holder is told separately.
    HWND hWndCapture = ::GetCapture();
    if (hWndCapture != NULL)
        ::SendMessage(hWndCapture, WM_CANCELMODE, 0, 0);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    CWaitCursor wait;
    PrepareForHelp();
    CWnd* pTop = GetTopLevelParent();
    HWND hWnd = pTop != NULL ? pTop->m_hWnd : m_hWnd;
    if (!::WinHelp(hWnd, pApp != NULL ? pApp->m_pszHelpFilePath : NULL, nCmd, dwData))
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

namespace
{
// Asks hWnd and then its parents (or owners) for help on their context; TRUE when one answered.
BOOL AskForCommandHelp(HWND hWnd)
{
    // For a pop-up GetParent gives the owner, so the question passes from a dialog to its frame. A
    // NULL handle simply gives FALSE, which lets OnHelp pass on GetCapture's result untested.
    for (; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        if (::SendMessage(hWnd, WM_COMMANDHELP, 0, 0))
            return TRUE;
    }
    return FALSE;
}
} // namespace

// Looks for context help from the most specific place outwards: the capture window, the focus
// window, then the last active pop-up. If nobody answers, the default help command is sent.
void CWnd::OnHelp()
{
    if (AskForCommandHelp(::GetCapture()) || AskForCommandHelp(::GetFocus()))
        return;
    CWnd* pTop = GetTopLevelParent();
    if (pTop != NULL && AskForCommandHelp(::GetLastActivePopup(pTop->m_hWnd)))
        return;
    SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
}

void CWnd::OnHelpFinder()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->WinHelp(0, HELP_FINDER);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != NULL ? (HRGN)prgnUpdate->GetSafeHandle() : NULL, lpRectUpdate,
                            flags);
}
