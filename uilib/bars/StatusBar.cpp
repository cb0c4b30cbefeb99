/*
 * Runs the Windows status bar control as an MFC control bar and keeps its own record of each
 * pane's ID, style, text and width. Setters change that record first; SetPaneText and
 * UpdateAllPanes then carry it to the control with SB_SETTEXT and SB_SETPARTS. A pane flagged
 * kTextPending holds text the control has not received yet, and painting delivers it. The pane
 * with ID 0 doubles as the window's text, so plain window text messages read and write it. Panes
 * come from SetIndicators, which needs the window to exist when it is given IDs, because it
 * measures them in the control's font.
 */
#include "uilib/bars/StatusBar.h"
#include "uilib/common/SystemData.h"
#include <algorithm>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(SECStatusBar, SECControlBar)

namespace
{
// Space around each pane's text.
const int kPaneBorder = 6;

// Routes a pane's update handler to the pane's style and text.
class SECStatusCmdUI : public CCmdUI
{
  public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        SECStatusBar* pBar = (SECStatusBar*)m_pOther;
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
        // SetPaneStyle ignores an unchanged style, so a handler that gives the same answer on
        // every idle pass sends nothing to the control.
        pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        SECStatusBar* pBar = (SECStatusBar*)m_pOther;
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
        // A checked pane is drawn raised. Only this bit changes; the rest of the style is carried
        // over.
        pBar->SetPaneStyle((int)m_nIndex, nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle);
    }
    void SetText(LPCTSTR lpszText) override
    {
        ((SECStatusBar*)m_pOther)->SetPaneText((int)m_nIndex, lpszText, TRUE);
    }
};
} // namespace

SECStatusBar::SECStatusBar() : m_nMinHeight(0)
{
    // OnNcCalcSize takes 2 off the top inset again, so this border adds to the height in
    // CalcFixedLayout without shrinking the control's client area.
    m_cyTopBorder = 2;
    if (SECGetSystemData().m_bNewShell)
        m_cxLeftBorder = m_cxRightBorder = m_cyBottomBorder = 0;
    else
    {
        m_cxLeftBorder = m_cxRightBorder = 2;
        m_cyBottomBorder = 1;
    }
}

SECStatusBar::~SECStatusBar()
{
    FreePanes();
}

BEGIN_MESSAGE_MAP(SECStatusBar, SECControlBar)
ON_WM_NCHITTEST()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_SETTEXT, SECStatusBar::OnSetText)
ON_MESSAGE(WM_GETTEXT, SECStatusBar::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, SECStatusBar::OnGetTextLength)
ON_MESSAGE(SB_SETMINHEIGHT, SECStatusBar::OnSetMinHeight)
END_MESSAGE_MAP()

BOOL SECStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL SECStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The frame's layout places and sizes the bar, so the control must not align or resize itself.
    // The CBRS bits are taken out here because they are not control styles.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // A size grip makes sense only on a parent that can be resized by its border.
    if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME) != 0)
        dwWndStyle |= SBARS_SIZEGRIP;
    dwWndStyle |= dwCtrlStyle;
    if (!AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG))
        return FALSE;
    // Set before the window is created, because PreCreateWindow tests m_dwStyle during creation.
    m_dwStyle = dwStyle & CBRS_ALL;
    // SECControlBar takes the bar style from the bits of dwStyle it is given.
    return SECControlBar::CreateEx(STATUSCLASSNAME, NULL, 0, dwWndStyle | (dwStyle & CBRS_ALL),
                                   CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL SECStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // CBRS_BOTTOM is bottom alignment plus a top border line. Only a bar with exactly that
    // combination loses its line under the new shell; one given further border bits keeps them
    // all.
    if (SECGetSystemData().m_bNewShell && (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) == CBRS_BOTTOM)
        m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    return SECControlBar::PreCreateWindow(cs);
}

void SECStatusBar::FreePanes()
{
    // The panes were built by placement new in raw memory from AllocElements, which runs no
    // destructors, so their strings must be released here before the block goes. Afterwards the
    // count is 0 and a second call does nothing.
    for (int i = 0; i < m_nCount; i++)
        GetPanePtr(i)->~SECStatusPane();
    AllocElements(0, 0);
}

// Replaces all panes. A null array gives nIDCount default panes to be filled in later. FALSE means
// the panes could not be allocated, which leaves none, or that a string ran out of memory, in
// which case the panes exist and are laid out all the same.
BOOL SECStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    FreePanes();
    if (!AllocElements(nIDCount, sizeof(SECStatusPane)))
        return FALSE;
    for (int i = 0; i < m_nCount; i++)
        new (GetPanePtr(i)) SECStatusPane();
    BOOL bResult = TRUE;
    if (lpIDArray != NULL)
    {
        CClientDC dcScreen(NULL);
        HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
        HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dcScreen.m_hDC, hFont) : NULL;
        for (int i = 0; i < m_nCount; i++)
        {
            SECStatusPane* pPane = GetPanePtr(i);
            // Without the flag, the final UpdateAllPanes would skip the pane and its text would
            // not reach the control.
            pPane->nFlags |= SECStatusPane::kTextPending;
            pPane->nID = lpIDArray[i];
            if (pPane->nID != 0)
            {
                try
                {
                    // An indicator without a string still gets its pane.
                    if (!pPane->strText.LoadString(pPane->nID))
                        pPane->strText = _T("  ");
                }
                catch (CMemoryException* e)
                {
                    e->Delete();
                    bResult = FALSE;
                }
                pPane->cxText = dcScreen.GetTextExtent(pPane->strText).cx;
            }
            else
            {
                // ID 0 has no string to measure, so the pane starts at a quarter of the screen,
                // 480 on a 1920 wide one. If it comes first, it also takes up the free width.
                pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pPane->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            }
        }
        if (hOldFont != NULL)
            ::SelectObject(dcScreen.m_hDC, hOldFont);
    }
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

// With duplicate IDs the first pane wins. Searching for ID 0 finds the pane that holds the window
// text.
int SECStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++)
        if (GetPanePtr(i)->nID == nIDFind)
            return i;
    return -1;
}

// Returns 0 for a missing pane, which is also a valid pane ID, so the result alone cannot tell the
// two apart.
UINT SECStatusBar::GetItemID(int nIndex) const
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    return pPane != NULL ? pPane->nID : 0;
}

// Leaves the caller's variables untouched when there is no such pane, so they should be set
// beforehand.
void SECStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    if (pPane == NULL)
        return;
    nID = pPane->nID;
    nStyle = pPane->nStyle;
    cxWidth = pPane->cxText;
}

void SECStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    if (pPane == NULL)
        return;
    pPane->nID = nID;
    // Must be worked out before the new values overwrite the old ones. Only the stretch bit and
    // the width affect where pane edges fall.
    BOOL bRelayout = ((pPane->nStyle ^ nStyle) & SBPS_STRETCH) != 0 || pPane->cxText != cxWidth;
    pPane->nStyle = nStyle;
    pPane->cxText = cxWidth;
    if (bRelayout)
        UpdateAllPanes(TRUE, FALSE);
    else
    {
        // The drawing style travels with the text in SB_SETTEXT. The flag gets the unchanged text
        // past SetPaneText's equality test, so the new style is sent.
        pPane->nFlags |= SECStatusPane::kTextPending;
        CString strText = pPane->strText;
        SetPaneText(nIndex, strText, TRUE);
    }
}

UINT SECStatusBar::GetPaneStyle(int nIndex) const
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    return pPane != NULL ? pPane->nStyle : 0;
}

void SECStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    if (pPane == NULL || pPane->nStyle == nStyle)
        return;
    if (((pPane->nStyle ^ nStyle) & SBPS_STRETCH) != 0)
    {
        // Stored before the layout, which reads the stretch bit from the pane. Control then falls
        // through to resend the text with the rest of the style.
        pPane->nStyle = nStyle;
        UpdateAllPanes(TRUE, FALSE);
    }
    pPane->nStyle = nStyle;
    pPane->nFlags |= SECStatusPane::kTextPending;
    CString strText = pPane->strText;
    SetPaneText(nIndex, strText, TRUE);
}

void SECStatusBar::GetPaneText(int nIndex, CString& s) const
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    s = pPane != NULL ? pPane->strText : CString();
}

CString SECStatusBar::GetPaneText(int nIndex) const
{
    CString s;
    GetPaneText(nIndex, s);
    return s;
}

// Returns FALSE for a missing pane or when memory runs out, and treats a null text as empty. With
// bUpdate FALSE the text is only stored; nothing is invalidated, so it appears at the next paint
// or update.
BOOL SECStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    SECStatusPane* pPane = GetPanePtr(nIndex);
    if (pPane == NULL)
        return FALSE;
    LPCTSTR lpszText = lpszNewText != NULL ? lpszNewText : _T("");
    // Equal text is dropped to avoid needless repainting, unless the pane is pending: then the
    // control may hold an older text or style.
    if ((pPane->nFlags & SECStatusPane::kTextPending) == 0 && pPane->strText == lpszText)
        return TRUE;
    try
    {
        pPane->strText = lpszText;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return FALSE;
    }
    if (!bUpdate)
    {
        pPane->nFlags |= SECStatusPane::kTextPending;
        return TRUE;
    }
    pPane->nFlags &= ~SECStatusPane::kTextPending;
    if (m_hWnd != NULL)
    {
        BOOL bOwnerDraw = (pPane->nStyle & SBT_OWNERDRAW) != 0;
        // The low byte carries the pane index and the bits above it the drawing type: pane 2 with
        // SBPS_POPOUT (0x0200) gives 0x0202. LOWORD keeps the stretch bit, which lies in the high
        // word, out of the message.
        DefWindowProc(SB_SETTEXT, (WPARAM)(LOWORD(pPane->nStyle) | nIndex),
                      bOwnerDraw ? 0 : (LPARAM)(LPCTSTR)pPane->strText);
    }
    return TRUE;
}

// Fills in the control's horizontal border, its vertical border and the gap between panes, in that
// order.
void SECStatusBar::GetControlBorders(int borders[3]) const
{
    borders[0] = borders[1] = borders[2] = 0;
    ::SendMessage(m_hWnd, SB_GETBORDERS, 0, (LPARAM)borders);
}

// Sends the pane edges, the pending texts or both. Before the window exists it does nothing, and
// pending flags stay set for a later call.
void SECStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL)
        return;
    if (bUpdateRects)
    {
        CRect rect;
        GetWindowRect(&rect);
        rect.OffsetRect(-rect.left, -rect.top);
        CalcInsideRect(rect, TRUE);
        int borders[3];
        GetControlBorders(borders);
        // The loop below charges every pane one gap, but n panes have only n - 1 between them, so
        // one gap is added back. For width 600, gap 2 and text widths 200, 40 and 40: 602 - 208 -
        // 48 - 48 leaves 298 free.
        int cxFree = rect.Width() + borders[2];
        int nStretchy = 0;
        for (int i = 0; i < m_nCount; i++)
        {
            SECStatusPane* pPane = GetPanePtr(i);
            cxFree -= pPane->cxText + kPaneBorder + borders[2];
            if ((pPane->nStyle & SBPS_STRETCH) != 0)
                ++nStretchy;
        }
        // Holds at least one element, so the pointer passed on is valid even without panes.
        std::vector<int> edges((size_t)(m_nCount > 0 ? m_nCount : 1));
        int x = borders[0];
        for (int i = 0; i < m_nCount; i++)
        {
            SECStatusPane* pPane = GetPanePtr(i);
            x += pPane->cxText + kPaneBorder;
            if ((pPane->nStyle & SBPS_STRETCH) != 0 && cxFree > 0)
            {
                // Each stretchy pane takes its share of what is left.
                int cxAdd = cxFree / nStretchy;
                // Dividing by the stretchy panes still to come hands out every pixel: 5 among two
                // gives 2, then 3. In the example above, a stretchy first pane ends at 504 and the
                // others at 552 and 600. When nothing is free, panes keep their widths and may run
                // past the right end.
                x += cxAdd;
                cxFree -= cxAdd;
                --nStretchy;
            }
            edges[(size_t)i] = x;
            x += borders[2];
        }
        DefWindowProc(SB_SETPARTS, (WPARAM)m_nCount, (LPARAM)edges.data());
    }
    if (bUpdateText)
        for (int i = 0; i < m_nCount; i++)
        {
            SECStatusPane* pPane = GetPanePtr(i);
            if ((pPane->nFlags & SECStatusPane::kTextPending) != 0)
            {
                CString strText = pPane->strText;
                SetPaneText(i, strText, TRUE);
            }
        }
}

void SECStatusBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    CControlBar::CalcInsideRect(rect, bHorz);
    if (!bHorz || m_hWnd == NULL)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // A maximized frame shows no grip, so its panes may use the full width. Otherwise the right
    // end is kept clear for it.
    if ((GetStyle() & SBARS_SIZEGRIP) != 0 && (pFrame == NULL || !pFrame->IsZoomed()))
    {
        int borders[3];
        GetControlBorders(borders);
        rect.right -= borders[0] + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER);
    }
}

// The bar only lies horizontally; for a vertical layout it asks for no space. The large width
// means "as wide as the frame allows".
CSize SECStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    if (!bHorz)
        return CSize(0, 0);
    CClientDC dcScreen(NULL);
    HFONT hFont = m_hWnd != NULL ? (HFONT)SendMessage(WM_GETFONT) : NULL;
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dcScreen.m_hDC, hFont) : NULL;
    TEXTMETRIC tm;
    dcScreen.GetTextMetrics(&tm);
    if (hOldFont != NULL)
        ::SelectObject(dcScreen.m_hDC, hOldFont);
    int borders[3] = {0, 0, 0};
    if (m_hWnd != NULL)
        GetControlBorders(borders);
    CRect rectEmpty(0, 0, 0, 0);
    CalcInsideRect(rectEmpty, TRUE);
    // The rectangle started empty, so its height is now negative by the vertical insets, and
    // subtracting it adds them. With font height 16, leading 3, vertical border 2, system border 1
    // and an inset of 2: 16 - 3 - 1 + 4 + 2 + 2 = 20.
    int cy = tm.tmHeight - tm.tmInternalLeading - 1 + 2 * borders[1] + 2 * ::GetSystemMetrics(SM_CYBORDER) -
             rectEmpty.Height();
    return CSize(32767, std::max(cy, m_nMinHeight));
}

void SECStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    SECStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    for (int i = 0; i < m_nCount; i++)
    {
        state.m_nIndex = (UINT)i;
        state.m_nID = GetPanePtr(i)->nID;
        // The bar's own routing first (for its own panes), then the frame's.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, NULL))
            continue;
        // FALSE leaves a pane without a handler as it is instead of disabling it.
        state.DoUpdate(pTarget, FALSE);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void SECStatusBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    SECControlBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
    // The border lines are part of the non-client area, so the frame must be recalculated through
    // OnNcCalcSize before a change shows.
    if (m_hWnd != NULL && ((dwOldStyle ^ dwNewStyle) & CBRS_BORDER_ANY) != 0)
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOZORDER);
}

// Reached through OnChildNotify for owner-draw panes. It draws nothing here, and SetPaneText
// passes the control no text for such panes.
void SECStatusBar::DrawPane(LPDRAWITEMSTRUCT)
{
}

BOOL SECStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return SECControlBar::OnChildNotify(message, wParam, lParam, pResult);
    DrawPane((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}

LRESULT SECStatusBar::OnNcHitTest(CPoint)
{
    // Everything but the size grip counts as client area, including the border strip.
    return Default() == HTBOTTOMRIGHT ? HTBOTTOMRIGHT : HTCLIENT;
}

void SECStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rect(0, 0, 0, 0);
    // Starting from an empty rectangle yields the insets themselves, positive at left and top and
    // negative at right and bottom, so all four are added. The base version is called directly,
    // since this class's own would also cut off the room for the size grip.
    CControlBar::CalcInsideRect(rect, TRUE);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top - 2;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void SECStatusBar::OnNcPaint()
{
    // The strip around the control's client area is the bar's: unpainted, it kept what the
    // screen showed there before the bar moved (the bottom of the window above it).
    CWindowDC dc(this);
    CRect rectWindow;
    PaintNonClient(&dc, rectWindow);
}

void SECStatusBar::OnPaint()
{
    // Pending texts must reach the control before Default lets it paint, or this paint would still
    // show the old ones.
    UpdateAllPanes(FALSE, TRUE);
    Default();
}

void SECStatusBar::OnSize(UINT, int, int)
{
    Default();
    // Pane edges depend on the window's width, so they are recomputed after every resize; the
    // texts stay valid.
    UpdateAllPanes(TRUE, FALSE);
}

void SECStatusBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // The control bar's handling without the border bits, which the non-client area covers.
    DWORD dwStyle = m_dwStyle;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    CControlBar::OnWindowPosChanging(lpWndPos);
    // The bits must come back, because the inset calculations and OnBarStyleChange work with the
    // real border style.
    m_dwStyle = dwStyle;
}

// Lets SetWindowText on the bar, as an MFC frame uses for its message line, change the pane with
// ID 0. Returns -1 when there is no such pane or the text could not be stored.
LRESULT SECStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, (LPCTSTR)lParam) ? 0 : -1;
}

// Returns the characters copied (not counting the terminator).
LRESULT SECStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nMax = (int)wParam;
    if (nMax <= 0 || lParam == 0)
        return 0;
    int nIndex = CommandToIndex(0);
    CString strText = nIndex >= 0 ? GetPanePtr(nIndex)->strText : CString();
    // The buffer size includes the terminator: "Ready" into 5 characters copies 4 and yields
    // "Read".
    int nCopy = std::min(strText.GetLength(), nMax - 1);
    LPTSTR lpszDest = (LPTSTR)lParam;
    memcpy(lpszDest, (LPCTSTR)strText, (size_t)nCopy * sizeof(TCHAR));
    lpszDest[nCopy] = 0;
    return nCopy;
}

LRESULT SECStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(0);
    return nIndex >= 0 ? GetPanePtr(nIndex)->strText.GetLength() : 0;
}

LRESULT SECStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    LRESULT lResult = Default();
    // Kept as well as passed to the control, because CalcFixedLayout decides the bar's height. The
    // new minimum takes effect at the next layout; none is started here.
    m_nMinHeight = (int)wParam;
    return lResult;
}
