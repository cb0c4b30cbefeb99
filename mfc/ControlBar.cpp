// Control bars: their place in the frame's layout, delayed showing and hiding, borders, the
// status flyby, and the mouse actions that start docking.
#include "ControlBar.h"
#include "ControlBarInfo.h"
#include "DC.h"
#include "DockBar.h"
#include "DockContext.h"
#include "FrameWnd.h"
#include "PaintDC.h"
#include <algorithm>

// Gives a frame's bars their shared behaviour: they take a slice of the parent's client area, draw
// borders and a gripper, start docking and pass control messages to their owner. In a layout pass
// OnSizeParent applies a pending show or hide, asks CalcDynamicLayout for a size, cuts it from the
// shared rectangle and places the bar. DelayShow just records a request in m_nStateFlags, which
// the next positioning layout or idle update carries out and clears. OnCreate registers the bar
// with a parent frame, and OnDestroy or the destructor takes it out again. Dragging needs
// EnableDocking first, as that creates the dock context.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace
{
// Timer that takes the flyby prompt away once the cursor has left the bar.
const UINT_PTR kFlybyCheckTimer = 0xE000;
const UINT kFlybyCheckMs = 200;
} // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_WINDOWPOSCHANGING()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_CANCELMODE()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(1), m_cyBottomBorder(1), m_cxDefaultGap(2),
      m_nMRUWidth(32767), m_bAutoDelete(FALSE), m_nStateFlags(0), m_dwStyle(0), m_dwDockStyle(0),
      m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL), m_nCount(0), m_pData(NULL)
{
}

// A count or size of zero or less just frees the storage and succeeds with m_pData NULL.
BOOL CControlBar::AllocElements(int nElements, int cbElement)
{
    ::free(m_pData);
    // Reset before the allocation, so a failure leaves neither a dangling pointer nor a stale
    // count.
    m_pData = NULL;
    m_nCount = 0;
    if (nElements <= 0 || cbElement <= 0)
        return TRUE;
    m_pData = ::calloc((size_t)nElements, (size_t)cbElement);
    if (m_pData == NULL)
        return FALSE;
    m_nCount = nElements;
    return TRUE;
}

CControlBar::~CControlBar()
{
    // Out of its dock bar's rows first; without a dock context the dock bar lays nothing out.
    CDockContext* pDockContext = m_pDockContext;
    m_pDockContext = NULL;
    if (m_pDockBar != NULL)
    {
        m_pDockBar->RemoveControlBar(this);
        m_pDockBar = NULL;
    }
    delete pDockContext;
    // A bar deleted without its window closing first still leaves its frame's list.
    if (m_pDockSite != NULL)
        m_pDockSite->RemoveControlBar(this);
    ::free(m_pData);
}

// The last call the window makes on its object. A bar with m_bAutoDelete set must live on the heap
// and may not be touched afterwards.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// ---- attributes

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    DWORD dwOldStyle = m_dwStyle;
    m_dwStyle = dwStyle;
    // The new style is already stored at this point, so an override sees it in m_dwStyle and gets
    // the old one as an argument.
    OnBarStyleChange(dwOldStyle, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD)
{
}

// Stores the values without a layout or repaint; the caller has to start those for a bar already
// on screen.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    CFrameWnd* pFrameWnd = GetParentFrame();
    return pFrameWnd != NULL ? pFrameWnd : m_pDockSite;
}

// A dock bar answers for itself; another bar floats when the dock bar holding it does. The cast
// relies on IsDockBar returning TRUE for CDockBar objects alone.
BOOL CControlBar::IsFloating() const
{
    if (IsDockBar())
        return ((const CDockBar*)this)->m_bFloating;
    return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

// Answers with the state the bar is about to have: a pending hide counts as hidden and a pending
// show as visible, before the window style changes.
BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) != 0 || (GetStyle() & WS_VISIBLE) != 0;
}

// ---- docking

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (m_pDockContext == NULL)
        m_pDockContext = new CDockContext(this);
    // The owner stays the parent frame even after the bar moves into a floating frame.
    if (m_hWndOwner == NULL)
        m_hWndOwner = ::GetParent(m_hWnd);
}

// The last request wins: old flags go first, and a new one is set only if the window's real state
// differs. Hiding a visible bar and showing it again before the next layout therefore leaves no
// flag.
void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~(delayHide | delayShow);
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

// Takes the alignment from m_dwStyle but the visible bit from the window itself, then corrects
// that bit for a pending request.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwStyle = (m_dwStyle & CBRS_ALIGN_ANY) | (GetStyle() & WS_VISIBLE);
    if (!(m_nStateFlags & (delayHide | delayShow)))
        return dwStyle;
    if (m_nStateFlags & delayHide)
        dwStyle &= ~WS_VISIBLE;
    else
        dwStyle |= WS_VISIBLE;
    // Without a deferred-position handle the pass only measures, so the flags stay set for the
    // pass that moves windows.
    if (lpLayout != NULL && lpLayout->hDWP != NULL)
    {
        UINT nFlags = (m_nStateFlags & delayHide) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
        m_nStateFlags &= ~(delayHide | delayShow);
        // DeferWindowPos may return a different handle, or NULL on failure, so its result must
        // replace the old one for the bars that follow.
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, NULL, 0, 0, 0, 0,
                                          nFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return dwStyle;
}

// ---- layout

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A stretched bar takes the whole length of its side; the thickness is the derived bar's.
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

// The length is ignored here and the mode reduced to two booleans; a bar that can change shape
// overrides this.
CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

// Shrinks rect in place to the space left for the contents. With the constructor's borders, a
// gripper and no border lines, a horizontal bar of 200 x 30 keeps left 13, top 1, right 194 and
// bottom 29.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += AFX_CX_BORDER2;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += AFX_CY_BORDER2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= AFX_CX_BORDER2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= AFX_CY_BORDER2;
    BOOL bGripper = (m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
    // The strip is 2 + 3 + 2 = 7 pixels for a bar that is not floating. The test must match the
    // one in DrawGripper, or contents and gripper overlap.
    int nGripper = bGripper ? AFX_CX_BORDER_GRIPPER + AFX_CX_GRIPPER + AFX_CX_BORDER_GRIPPER : 0;
    if (bHorz)
    {
        rect.left += m_cxLeftBorder + nGripper;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    }
    else
    {
        // A vertical bar turns its borders with it.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder + nGripper;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// The bar takes its thickness off one side of lpLayout->rect and leaves the rest to the next bar.
// From 800 x 600, a top bar 30 high covers rows 0 to 30 and the rest starts at 30; a bottom bar
// covers 570 to 600 and the rest ends at 570.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    DWORD dwStyle = RecalcDelayShow(lpLayout);
    // A hidden bar, or one with no alignment, takes no space.
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    // A floating bar of dynamic size is laid out horizontally at its remembered width, whichever
    // side its alignment names.
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    // A stretched bar reports 32767 along its length; this cuts it to the room there is.
    size.cx = std::min<LONG>(size.cx, sizeAvail.cx);
    size.cy = std::min<LONG>(size.cy, sizeAvail.cy);
    if (dwStyle & CBRS_ORIENT_HORZ)
    {
        // Thicknesses add up while lengths take the maximum: two top bars of 400 x 30 and 600 x 30
        // make a total of 600 x 60.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max<LONG>(lpLayout->sizeTotal.cx, size.cx);
        if (dwStyle & CBRS_ALIGN_TOP)
            lpLayout->rect.top += size.cy;
        else
        {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    }
    else
    {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max<LONG>(lpLayout->sizeTotal.cy, size.cy);
        if (dwStyle & CBRS_ALIGN_LEFT)
            lpLayout->rect.left += size.cx;
        else
        {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // With no handle the caller gets the totals and the remaining rectangle, and the bar is not
    // moved.
    if (lpLayout->hDWP != NULL)
        RepositionInLayout(lpLayout, rect);
    return 0;
}

void CControlBar::RepositionInLayout(AFX_SIZEPARENTPARAMS* lpLayout, const CRect& rect)
{
    AfxRepositionWindow(lpLayout, m_hWnd, &rect);
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // The base handler goes first, as it may still change the size or flags read below.
    CWnd::OnWindowPosChanging(lpWndPos);
    if (lpWndPos->flags & SWP_NOSIZE)
        return;
    // The right and bottom borders move with the size: repaint the strips they leave and reach.
    CRect rect;
    GetWindowRect(&rect);
    CSize sizeOld = rect.Size();
    if (lpWndPos->cx != sizeOld.cx && (m_dwStyle & CBRS_BORDER_RIGHT))
    {
        // Growing from 100 to 150 wide repaints columns 148 to 150, where the border will be, and
        // 98 to 100, where it was.
        CRect strip(lpWndPos->cx - AFX_CX_BORDER2, 0, lpWndPos->cx, lpWndPos->cy);
        InvalidateRect(&strip);
        strip.SetRect(sizeOld.cx - AFX_CX_BORDER2, 0, sizeOld.cx, lpWndPos->cy);
        InvalidateRect(&strip);
    }
    if (lpWndPos->cy != sizeOld.cy && (m_dwStyle & CBRS_BORDER_BOTTOM))
    {
        CRect strip(0, lpWndPos->cy - AFX_CY_BORDER2, lpWndPos->cx, lpWndPos->cy);
        InvalidateRect(&strip);
        strip.SetRect(0, sizeOld.cy - AFX_CY_BORDER2, lpWndPos->cx, sizeOld.cy);
        InvalidateRect(&strip);
    }
}

// ---- painting

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // DrawBorders shrinks rect, so it must run before the gripper is placed inside what is left.
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

void CControlBar::PaintNonClient(CDC* pDC, CRect& rectWindow)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    GetWindowRect(&rectWindow);
    // Both rectangles move to window coordinates, with the origin at the window's corner. The
    // client one goes first, because the next line sets the left and top it depends on to zero.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the fill below from painting over the client area.
    pDC->ExcludeClipRect(&rectClient);
    pDC->FillSolidRect(&rectWindow, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(pDC, rectWindow);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    DrawBorderLines(pDC, rect, ::GetSysColor(COLOR_BTNFACE));
}

// Draws two one-pixel lines along each bordered side and shrinks rect by two pixels there. Without
// border styles rect comes back unchanged.
void CControlBar::DrawBorderLines(CDC* pDC, CRect& rect, COLORREF clrFace)
{
    DWORD dwStyle = m_dwStyle;
    if (!(dwStyle & CBRS_BORDER_ANY))
        return;
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Outer line: shadow on every bordered side; inner line: highlight for a 3-D bar, else face.
    COLORREF clrInner = (dwStyle & CBRS_BORDER_3D) ? clrHilite : clrFace;
    int cx = rect.Width(), cy = rect.Height();
    if (dwStyle & CBRS_BORDER_LEFT)
    {
        pDC->FillSolidRect(rect.left, rect.top, 1, cy, clrShadow);
        pDC->FillSolidRect(rect.left + 1, rect.top, 1, cy, clrInner);
    }
    if (dwStyle & CBRS_BORDER_TOP)
    {
        pDC->FillSolidRect(rect.left, rect.top, cx, 1, clrShadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, cx, 1, clrInner);
    }
    if (dwStyle & CBRS_BORDER_RIGHT)
    {
        // The right edge is exclusive: with right at 100, the shadow fills column 98 and the
        // second line column 99.
        pDC->FillSolidRect(rect.right - 2, rect.top, 1, cy, clrShadow);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, cy, clrInner);
    }
    if (dwStyle & CBRS_BORDER_BOTTOM)
    {
        pDC->FillSolidRect(rect.left, rect.bottom - 2, cx, 1, clrShadow);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, cx, 1, clrInner);
    }
    // Shrinking waits until the lines are drawn, since they are placed from the outer edges.
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += AFX_CX_BORDER2;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += AFX_CY_BORDER2;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= AFX_CX_BORDER2;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= AFX_CY_BORDER2;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    // A floating bar is moved by its frame's caption: no gripper there.
    if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER)
        return;
    COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The borders turn with the bar as in CalcInsideRect: on a vertical bar the top and bottom
    // borders inset the gripper's left and right ends.
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(rect.left + AFX_CX_BORDER_GRIPPER, rect.top + m_cyTopBorder, AFX_CX_GRIPPER,
                        rect.Height() - m_cyTopBorder - m_cyBottomBorder, clrHilite, clrShadow);
    else
        pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + AFX_CX_BORDER_GRIPPER,
                        rect.Width() - m_cyTopBorder - m_cyBottomBorder, AFX_CX_GRIPPER, clrHilite,
                        clrShadow);
}

HBRUSH CControlBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT lResult;
    // The control itself is asked first; a brush from its own reflected handler wins over the
    // bar's colours.
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return (HBRUSH)lResult;
    // Controls on a bar sit on the bar's face colour.
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG)
    {
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        // This brush belongs to the system, so nobody has to delete it.
        return ::GetSysColorBrush(COLOR_BTNFACE);
    }
    return (HBRUSH)Default();
}

// ---- life cycle

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    CWnd* pParent = GetParent();
    // Only a bar created directly under a frame gets its dock site here; with another parent
    // m_pDockSite is left as it was.
    if (pParent != NULL && pParent->IsFrameWnd())
    {
        m_pDockSite = (CFrameWnd*)pParent;
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    // The prompt goes while m_hWnd is still valid, since SetStatusText compares it with the
    // recorded bar.
    SetStatusText(-1);
    if (m_pDockSite != NULL)
    {
        m_pDockSite->RemoveControlBar(this);
        // Cleared so that the destructor does not remove the bar a second time.
        m_pDockSite = NULL;
    }
    CWnd::OnDestroy();
}

// ---- mouse

LRESULT CControlBar::OnNcHitTest(CPoint)
{
    // The whole window counts as client area, so presses on its edges also arrive as
    // WM_LBUTTONDOWN and can start a drag.
    return HTCLIENT;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on empty bar space (no button, no control) picks the bar up.
    if (m_pDockBar != NULL && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1)
    {
        // The message brings client coordinates, while the drag starts from a screen position.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar != NULL && m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1)
    {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnCancelMode()
{
    SetStatusText(-1);
    CWnd::OnCancelMode();
}

// ---- command routing and status flyby

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // What the bar's buttons and controls send, and the bar does not handle itself, belongs to
        // the frame's command routing.
        LRESULT lResult = 0;
        // The bar's own message map goes first, and its result ends the routing.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // A bar that is its own owner would otherwise send the message to itself without end.
        if (pOwner != NULL && pOwner != this)
            return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// TRUE means a message went to the owner. A bar without an owner window changes nothing.
BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || pOwner->m_hWnd == NULL)
        return FALSE;
    // The mouse may pass from one bar to the next before the first notices: it takes back only
    // its own prompt, not the one the next bar has set since. Bars live on the user-interface
    // thread, so one record of the bar whose prompt is shown serves them all.
    static HWND s_hBarShowingPrompt = NULL;
    if (nHit == -1)
    {
        if (!(m_nStateFlags & statusSet))
            return FALSE;
        // The bar's own flag goes even when another bar has taken over the prompt; just the
        // message to the owner is held back then.
        m_nStateFlags &= ~statusSet;
        if (s_hBarShowingPrompt != m_hWnd)
            return FALSE;
        s_hBarShowingPrompt = NULL;
        pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return TRUE;
    }
    pOwner->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
    m_nStateFlags |= statusSet;
    s_hBarShowingPrompt = m_hWnd;
    return TRUE;
}

void CControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFlybyCheckTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    HWND hWndUnder = ::WindowFromPoint(point);
    // Child windows count as part of the bar, so a control on it keeps the prompt. The timer stops
    // at the first tick outside, and the next hit in PreTranslateMessage starts it again.
    if (hWndUnder != m_hWnd && !::IsChild(m_hWnd, hWndUnder))
    {
        SetStatusText(-1);
        KillTimer(kFlybyCheckTimer);
    }
}

// Watches mouse messages for the flyby without consuming them: the final FALSE lets them go on to
// their window.
BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    UINT message = pMsg->message;
    if ((m_dwStyle & CBRS_FLYBY) && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    {
        CPoint point = pMsg->pt;
        ScreenToClient(&point);
        INT_PTR nHit = OnToolHitTest(point, NULL);
        // Both -1, nothing hit, and 0 take the prompt away; a positive hit is sent on as the
        // command to describe.
        if (nHit <= 0)
            SetStatusText(-1);
        else
        {
            SetStatusText(nHit);
            // Setting the same timer again restarts its interval, so a moving mouse keeps one
            // timer and the check comes about 200 ms after the last hit.
            SetTimer(kFlybyCheckTimer, kFlybyCheckMs);
        }
    }
    return FALSE;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A show or hide asked for with DelayShow happens now at the latest.
    BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    UINT nFlags = 0;
    // The real state is compared again, because it may have changed since DelayShow set the flag.
    if ((m_nStateFlags & delayHide) && bVisible)
        nFlags = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !bVisible)
        nFlags = SWP_SHOWWINDOW;
    m_nStateFlags &= ~(delayShow | delayHide);
    if (nFlags != 0)
        SetWindowPos(NULL, 0, 0, 0, 0, nFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a bar the user can see is updated (a docked one also needs its dock bar visible).
    if ((GetStyle() & WS_VISIBLE) && (m_pDockBar == NULL || (m_pDockBar->GetStyle() & WS_VISIBLE)))
    {
        CWnd* pOwner = GetOwner();
        // An owner that is a frame comes before the parent frame, so a bar moved into a floating
        // frame still gets its updates from its owner.
        CFrameWnd* pTarget = (pOwner != NULL && pOwner->IsFrameWnd()) ? (CFrameWnd*)pOwner : GetParentFrame();
        if (pTarget != NULL)
            OnUpdateCmdUI(pTarget, (BOOL)wParam);
    }
    return 0;
}

// ---- saved state

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_pBar = this;
    CRect rect;
    GetWindowRect(&rect);
    // The position is saved relative to the dock bar, so it holds wherever the frame stands;
    // without a dock bar it stays in screen coordinates.
    if (m_pDockBar != NULL)
        m_pDockBar->ScreenToClient(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    pInfo->m_nBarID = (UINT)LOWORD(GetDlgCtrlID());
    // A pending show or hide is saved as if already done.
    pInfo->m_bVisible = IsVisible();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    if (m_pDockContext != NULL)
    {
        pInfo->m_bDocking = TRUE;
        pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
        pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        pInfo->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
}

// Puts back what GetBarInfo saved. Docking values are restored only if they were saved with a dock
// context and the bar has one now, so EnableDocking must come first.
void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    UINT nFlags =
        (pInfo->m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_pDockBar == NULL)
        nFlags |= SWP_NOMOVE; // not docked anywhere: the position means nothing
    m_nMRUWidth = pInfo->m_nMRUWidth;
    // The width must be stored before this call, which asks for a layout at that width and for the
    // result to be kept.
    CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    if (pInfo->m_bDocking && m_pDockContext != NULL)
    {
        m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
    // A request still pending would otherwise undo the restored visibility at the next layout or
    // idle update.
    m_nStateFlags &= ~(delayHide | delayShow);
    SetWindowPos(NULL, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
}
