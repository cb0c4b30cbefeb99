// SECControlBar: remembered sizes, row shares, extended styles, the context menu and its commands,
// and the proportional layout of the bar's children. The gripper is in ControlBarGripper.cpp.
#include "uilib/bars/ControlBar.h"
#include "BarsIds.h"
#include "FramesIds.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockContext.h"
#include "uilib/common/SystemData.h"
#include <algorithm>

// Implements a docking bar that stores its own sizes and answers the frame's layout queries from
// them. Creation ends in FinishCreation, which seeds those sizes; CalcDynamicLayout then updates
// them when a drag or row layout is committed. Resizing goes through OnSize, which asks
// CalcChildArea for the usable area and either scales the children from a recorded layout or lets
// one child fill it. The extended style bits choose among these behaviours, and SetExBarStyle
// keeps the recorded layout in step with them. OnDestroy takes the bar out of its dock bar before
// the base class cleans up.
IMPLEMENT_DYNAMIC(SECControlBar, CControlBar)

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_SETTEXT, OnSetTitle)
ON_COMMAND(ID_SEC_ALLOW_DOCKING, OnAllowDocking)
ON_COMMAND(ID_SEC_HIDE_BAR, OnHideBar)
ON_COMMAND(ID_SEC_FLOAT_AS_MDICHILD, OnFloatAsMDIChild)
END_MESSAGE_MAP()

namespace
{
const int kDefaultCx = 300;
const int kDefaultCy = 180;
const UINT kIdProbes = 1000;
// Where a menu asked for by the keyboard opens, below the window's top edge.
const int kKeyboardMenuDrop = 10;
} // namespace

SECGripperInfo::SECGripperInfo()
{
    // These add up to a strip of 4 + 3 + 1 + 3 + 6 = 17 pixels, with the lines kept 3 pixels from
    // its ends.
    SetMeasures(4, 3, 1, 3, 6, 3);
    m_strCloseTip.LoadString(IDS_SEC_GRIPPER_CLOSE_TIP);
    m_strExpandTip.LoadString(IDS_SEC_GRIPPER_EXPAND_TIP);
    m_strContractTip.LoadString(IDS_SEC_GRIPPER_CONTRACT_TIP);
}

void SECGripperInfo::SetMeasures(int nLead, int nLine1, int nGap, int nLine2, int nTail, int nInset)
{
    m_cxLead = m_cyLead = nLead;
    m_cxLine1 = m_cyLine1 = nLine1;
    m_cxGap = m_cyGap = nGap;
    m_cxLine2 = m_cyLine2 = nLine2;
    m_cxTail = m_cyTail = nTail;
    m_nInset = nInset;
}

SECControlBar::SECControlBar()
    : m_bPctWidthSet(TRUE), m_szDockHorz(0, 0), m_szReserved(0, 0), m_szDockVert(0, 0), m_szFloat(0, 0),
      m_dwSavedDockStyle(0), m_fPctWidth(1.0f), m_fPctWidthSaved(1.0f), m_dwExStyle(0),
      m_rectMargins(10, 10, 10, 10), m_pManager(NULL), m_szDefault(kDefaultCx, kDefaultCy),
      m_rectCloseBtn(0, 0, 0, 0), m_bClosePressed(FALSE), m_rectExpandBtn(0, 0, 0, 0),
      m_bExpandPressed(FALSE), m_bExpandEnabled(TRUE), m_bNotExpanded(TRUE), m_bLastExpandGripperLeft(TRUE),
      m_pChildLayout(NULL), m_hWndRepaintAfterPaint(NULL)
{
}

// A bar floating alone names its floating frame: a name given later (restored with the bar's
// record, or renamed) reaches the frame's caption, which is taken from the dock bar.
LRESULT SECControlBar::OnSetTitle(WPARAM, LPARAM lParam)
{
    // The window takes its new text first; the caption work below is extra and does not change the
    // result returned.
    const LRESULT lResult = Default();
    CDockBar* pDockBar = m_pDockBar;
    if (pDockBar == NULL || !pDockBar->m_bFloating || (pDockBar->m_dwStyle & CBRS_FLOAT_MULTI) ||
        pDockBar->GetSafeHwnd() == NULL)
        return lResult;
    const CString strTitle = lParam != 0 ? CString((LPCTSTR)lParam) : CString();
    pDockBar->SetWindowText(strTitle);
    if (CFrameWnd* pFrame = pDockBar->GetParentFrame())
        pFrame->SetCaptionIfChanged(strTitle);
    return lResult;
}

SECControlBar::~SECControlBar()
{
    // A bar deleted while its window lives first leaves its dock bar and frame.
    if (m_hWnd != NULL)
        DestroyWindow();
    // Usually there is nothing left to free, as OnDestroy has already dropped the layout; a second
    // call is harmless.
    DropChildLayout();
}

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExBarStyle,
                           UINT nID, CCreateContext* pContext)
{
    return CreateEx(NULL, lpszWindowName, dwExBarStyle, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID,
                    pContext);
}

BOOL SECControlBar::CreateEx(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwExBarStyle, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The CBRS_ bits are kept here and masked out of the style given to the window below, since
    // they belong to the bar and not to Windows. Both members are set before the window exists, so
    // messages sent during creation already see them.
    m_dwStyle = dwStyle & CBRS_ALL;
    m_dwExStyle = dwExBarStyle;
    if (lpszClassName == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG))
            return FALSE;
        lpszClassName = _afxWndControlBar;
    }
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~CBRS_ALL, rect, pParentWnd, nID, pContext))
        return FALSE;
    FinishCreation();
    return TRUE;
}

void SECControlBar::FinishCreation()
{
    // This records just the children present now. Children added later need another
    // RecordChildLayout call, or resizing will not move them.
    if (m_dwExStyle & BAR_EX_SCALE_CHILDREN)
        RecordChildLayout();
    m_szDockHorz = m_szDockVert = m_szFloat = m_szDefault;
    EnableToolTips(TRUE);
}

void SECControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    // The context is made once, so later calls change the permitted sides and keep the existing
    // context. OnAllowDocking relies on this when it switches docking off and on.
    if (m_pDockContext == NULL)
        m_pDockContext = CreateDockContext();
    if (m_hWndOwner == NULL)
        m_hWndOwner = ::GetParent(m_hWnd);
}

CDockContext* SECControlBar::CreateDockContext()
{
    return new SECDockContext(this);
}

void SECControlBar::SetExBarStyle(DWORD dwExBarStyle, BOOL bRedraw)
{
    const DWORD dwOld = m_dwExStyle;
    m_dwExStyle = dwExBarStyle;
    // The exclusive-or leaves the bits that differ: going from 0x0012 to 0x0010 gives 0x0002, so
    // the child layout is dropped and nothing else is done for the margins bit.
    const DWORD dwChanged = dwOld ^ dwExBarStyle;
    // Before creation the style is just stored; FinishCreation acts on the scaling bit later.
    if (m_hWnd == NULL)
        return;
    CFrameWnd* pFloatFrame = (m_dwStyle & CBRS_FLOATING) ? GetParentFrame() : NULL;
    if (pFloatFrame != NULL && (dwChanged & BAR_EX_FIXED_FLOAT_SIZE))
    {
        // Our mini frames size through WS_THICKFRAME either way; the MFS_ bit picks the edges.
        if (dwExBarStyle & BAR_EX_FIXED_FLOAT_SIZE)
            pFloatFrame->ModifyStyle(MFS_THICKFRAME, MFS_4THICKFRAME | WS_THICKFRAME, SWP_FRAMECHANGED);
        else
            pFloatFrame->ModifyStyle(MFS_4THICKFRAME, MFS_THICKFRAME | WS_THICKFRAME, SWP_FRAMECHANGED);
    }
    if (dwChanged & BAR_EX_SCALE_CHILDREN)
    {
        if (dwExBarStyle & BAR_EX_SCALE_CHILDREN)
            RecordChildLayout();
        else
            DropChildLayout();
    }
    if (dwChanged != 0 && bRedraw)
        SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE);
}

void SECControlBar::ModifyExBarStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    // Removal comes first, so a bit named in both arguments ends up set.
    SetExBarStyle((m_dwExStyle & ~dwRemove) | dwAdd, bRedraw);
}

BOOL SECControlBar::IsFloatingAsMDIChild() const
{
    const CControlBar* pDock =
        IsKindOf(RUNTIME_CLASS(SECDockBar)) ? static_cast<const CControlBar*>(this) : m_pDockBar;
    // The type is checked before the downcast because a plain CDockBar has no m_bFloatsAsMDIChild;
    // such a bar, or one with no dock bar, gives FALSE.
    if (pDock == NULL || !pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)))
        return FALSE;
    return static_cast<const SECDockBar*>(static_cast<const CDockBar*>(pDock))->m_bFloatsAsMDIChild;
}

UINT PASCAL SECControlBar::FindUnusedBarID(CFrameWnd* pFrame, UINT nFirstID)
{
    if (pFrame == NULL)
        return 0;
    // Starting at 100, the ids tried are 100 to 1099. Starting at 0, the search moves on to 1,
    // because IsBarIDUnused rejects 0, which is kept as the failure result.
    for (UINT i = 0; i < kIdProbes; ++i)
    {
        if (IsBarIDUnused(pFrame, nFirstID + i))
            return nFirstID + i;
    }
    return 0;
}

BOOL PASCAL SECControlBar::IsBarIDUnused(CFrameWnd* pFrame, UINT nID)
{
    if (pFrame == NULL || nID == 0)
        return FALSE;
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != NULL)
    {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        // Dock bars are skipped, so an id held by one of them still counts as unused. Other child
        // windows of the frame are not looked at.
        if (!pBar->IsDockBar() && (UINT)pBar->GetDlgCtrlID() == nID)
            return FALSE;
    }
    return TRUE;
}

CSize SECControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    return bHorz ? m_szDockHorz : m_szDockVert;
}

CSize SECControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & LM_COMMIT)
    {
        // In a stretched row the bar stores its share of the length, cut to whole pixels: a share
        // of 0.25 of 601 stores 150. Otherwise the length is stored as it is.
        const LONG nStored = (dwMode & LM_STRETCH) ? (LONG)(m_fPctWidth * (float)nLength) : (LONG)nLength;
        // The docking flags select which remembered size is written; with neither of them it is
        // the floating one. A commit changes one extent, cy for LM_LENGTHY and cx otherwise, and
        // the other keeps its earlier value.
        CSize* pSize = (dwMode & LM_HORZDOCK)   ? &m_szDockHorz
                       : (dwMode & LM_VERTDOCK) ? &m_szDockVert
                                                : &m_szFloat;
        if (dwMode & LM_LENGTHY)
            pSize->cy = nStored;
        else
            pSize->cx = nStored;
        if (!(dwMode & (LM_HORZDOCK | LM_VERTDOCK)) && !(dwMode & LM_LENGTHY))
            m_nMRUWidth = (UINT)nStored;
    }
    // The docked result is picked by LM_HORZ, not by the docking flag used for storing above.
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
    return m_szFloat;
}

void SECControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

void SECControlBar::OnBeforeDock()
{
}

void SECControlBar::OnAfterDock()
{
}

void SECControlBar::OnBeforeFloat()
{
}

void SECControlBar::OnAfterFloat()
{
}

// ---- child layout

void SECControlBar::CalcChildArea(CRect& rect)
{
    // The gripper takes precedence over the margins. With the default measures, a horizontal bar
    // with a 200 by 50 client area leaves its children (17, 3) to (197, 47). In a very small bar
    // the result can have right below left, which OnSize corrects.
    GetClientRect(&rect);
    if (HasGripper())
    {
        const int nInset = m_GripperInfo.m_nInset;
        if (m_dwStyle & CBRS_ORIENT_HORZ)
            rect.DeflateRect(m_GripperInfo.GetWidth(), nInset, nInset, nInset);
        else
            rect.DeflateRect(nInset, m_GripperInfo.GetHeight(), nInset, nInset);
    }
    else if (m_dwExStyle & BAR_EX_MARGINS)
        rect.DeflateRect(m_rectMargins.left, m_rectMargins.top, m_rectMargins.right, m_rectMargins.bottom);
}

void SECControlBar::RecordChildLayout()
{
    // Dropping the old layout first lets a new recording replace it without leaking its entries.
    DropChildLayout();
    if (m_hWnd == NULL)
        return;
    m_pChildLayout = new CPtrArray;
    // Children are kept relative to the area they were laid out in, so margins and the gripper
    // strip move them once, not twice.
    SECChildLayoutEntry* pArea = new SECChildLayoutEntry;
    // Readers count on this entry being at index 0, with the children from index 1 on.
    pArea->hWnd = NULL;
    CalcChildArea(pArea->rect);
    m_pChildLayout->Add(pArea);
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        SECChildLayoutEntry* pEntry = new SECChildLayoutEntry;
        pEntry->hWnd = hChild;
        ::GetWindowRect(hChild, &pEntry->rect);
        // Child rectangles arrive in screen coordinates; converting them makes them comparable
        // with the area in entry 0.
        ScreenToClient(&pEntry->rect);
        m_pChildLayout->Add(pEntry);
    }
}

void SECControlBar::DropChildLayout()
{
    if (m_pChildLayout == NULL)
        return;
    // CPtrArray stores bare pointers and does not free what they point to, so the entries go
    // before the array. Resetting the member to NULL makes repeated calls harmless.
    for (INT_PTR i = 0; i < m_pChildLayout->GetSize(); ++i)
        delete (SECChildLayoutEntry*)m_pChildLayout->GetAt(i);
    delete m_pChildLayout;
    m_pChildLayout = NULL;
}

void SECControlBar::ScaleChildren(const CRect& rectInside)
{
    const SECChildLayoutEntry* pArea = (const SECChildLayoutEntry*)m_pChildLayout->GetAt(0);
    const int cxRecorded = pArea->rect.Width(), cyRecorded = pArea->rect.Height();
    // The recorded extents are divisors below, so an area recorded while the bar was empty cannot
    // be scaled. Fewer than two entries means there are no children to move.
    if (cxRecorded <= 0 || cyRecorded <= 0 || m_pChildLayout->GetSize() < 2)
        return;
    const int cx = rectInside.Width(), cy = rectInside.Height();
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (SECSystemData::s_nDeferredPainting > 0)
        nFlags |= SWP_NOREDRAW;
    // The count leaves out entry 0. Collecting the moves applies them together; if a step fails
    // the handle becomes NULL, the loop ends and EndDeferWindowPos is not called.
    HDWP hDWP = ::BeginDeferWindowPos((int)m_pChildLayout->GetSize() - 1);
    for (INT_PTR i = 1; i < m_pChildLayout->GetSize() && hDWP != NULL; ++i)
    {
        const SECChildLayoutEntry* pEntry = (const SECChildLayoutEntry*)m_pChildLayout->GetAt(i);
        // A child may have been destroyed since the recording; its entry stays and is passed over.
        if (!::IsWindow(pEntry->hWnd))
            continue;
        const CRect& r = pEntry->rect;
        // Edges are scaled from the recording and not from the current positions, so rounding does
        // not build up over many resizes, and children that shared an edge still meet. With a
        // recorded area starting at 10 and 200 wide, a child from 60 to 110 in a new area starting
        // at 10 and 300 wide runs from 50 * 300 / 200 + 10 = 85 to 100 * 300 / 200 + 10 = 160.
        // Multiplying before dividing keeps the fraction.
        const int left = (r.left - pArea->rect.left) * cx / cxRecorded + rectInside.left;
        const int top = (r.top - pArea->rect.top) * cy / cyRecorded + rectInside.top;
        const int right = (r.right - pArea->rect.left) * cx / cxRecorded + rectInside.left;
        const int bottom = (r.bottom - pArea->rect.top) * cy / cyRecorded + rectInside.top;
        hDWP = ::DeferWindowPos(hDWP, pEntry->hWnd, NULL, left, top, right - left, bottom - top, nFlags);
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    if (m_dwStyle & CBRS_FLOATING)
        Invalidate();
}

void SECControlBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // A minimised or empty bar leaves its children where they are until a usable size arrives.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect rectInside;
    CalcChildArea(rectInside);
    // A bar 15 pixels wide with the default left gripper gives left 17 and right 12; right is
    // raised to 17, so children get zero width and not a negative one.
    rectInside.right = std::max(rectInside.right, rectInside.left);
    rectInside.bottom = std::max(rectInside.bottom, rectInside.top);
    // Scaling wins over filling when both bits are set and a layout is recorded. Filling affects
    // just the first child in Z-order.
    if ((m_dwExStyle & BAR_EX_SCALE_CHILDREN) && m_pChildLayout != NULL)
        ScaleChildren(rectInside);
    else if (m_dwExStyle & BAR_EX_FILL_CHILD)
    {
        CWnd* pChild = GetWindow(GW_CHILD);
        if (pChild != NULL)
            pChild->MoveWindow(&rectInside);
    }
}

BOOL SECControlBar::OnEraseBkgnd(CDC* pDC)
{
    if (m_dwExStyle & BAR_EX_MARGINS)
    {
        CRect rectClient, rectInside;
        GetClientRect(&rectClient);
        CalcChildArea(rectInside);
        const COLORREF clrFace = SECGetSystemData().m_clrBtnFace;
        // Four bands frame the child area: top and bottom take the full width, and left and right
        // cover just the height between them, so no corner is painted twice.
        pDC->FillSolidRect(rectClient.left, rectClient.top, rectClient.Width(),
                           rectInside.top - rectClient.top, clrFace);
        pDC->FillSolidRect(rectClient.left, rectInside.bottom, rectClient.Width(),
                           rectClient.bottom - rectInside.bottom, clrFace);
        pDC->FillSolidRect(rectClient.left, rectInside.top, rectInside.left - rectClient.left,
                           rectInside.Height(), clrFace);
        pDC->FillSolidRect(rectInside.right, rectInside.top, rectClient.right - rectInside.right,
                           rectInside.Height(), clrFace);
    }
    return CControlBar::OnEraseBkgnd(pDC);
}

// ---- life cycle

void SECControlBar::OnDestroy()
{
    if (m_pDockBar != NULL && m_pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
    {
        CPtrArray& arrBars = m_pDockBar->m_arrBars;
        // Index 0 is not examined because a dock bar's array starts with a NULL, and NULLs also
        // separate its rows. Removing A from [NULL, A, NULL, B, NULL] leaves two NULLs side by
        // side, and dropping one gives [NULL, B, NULL].
        for (INT_PTR i = arrBars.GetSize() - 1; i > 0; --i)
        {
            if (arrBars[i] != this)
                continue;
            arrBars.RemoveAt(i);
            // A row emptied by the removal goes with it.
            if (i < arrBars.GetSize() && arrBars[i] == NULL && arrBars[i - 1] == NULL)
                arrBars.RemoveAt(i);
        }
        // The dock bar no longer lists this bar, so the link back is cut as well.
        m_pDockBar = NULL;
    }
    DropChildLayout();
    // The frame is fetched before the base handler runs, while the bar's links to it still stand.
    // The layout request follows that handler and is a delayed one, so the frame lays out again
    // after the destruction and not during it.
    CFrameWnd* pFrame = GetDockingFrame();
    CControlBar::OnDestroy();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

// ---- context menu and its commands

void SECControlBar::AddContextMenuItems(CMenu*)
{
}

void SECControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (!(m_dwExStyle & BAR_EX_CONTEXT_MENU))
    {
        Default();
        return;
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    CString strItem;
    // The command ids also serve as the string ids of the menu texts.
    strItem.LoadString(ID_SEC_ALLOW_DOCKING);
    menu.AppendMenu(MF_STRING | ((m_dwDockStyle & CBRS_ALIGN_ANY) ? MF_CHECKED : MF_UNCHECKED),
                    ID_SEC_ALLOW_DOCKING, strItem);
    strItem.LoadString(ID_SEC_HIDE_BAR);
    menu.AppendMenu(MF_STRING, ID_SEC_HIDE_BAR, strItem);
    AddContextMenuItems(&menu);
    // SendMessage returns after the frame has handled it, so passing the address of the local menu
    // is valid, and items added there are in place before the menu opens.
    if (m_pDockContext != NULL && m_pDockContext->m_pDockSite != NULL)
        m_pDockContext->m_pDockSite->SendMessage(WM_SEC_BARCONTEXTMENU, (WPARAM)this, (LPARAM)&menu);
    // Windows passes (-1, -1) when the menu is asked for from the keyboard. On a window 200 pixels
    // wide the menu then opens at client point (50, 10), converted to screen coordinates.
    if (point.x == -1 && point.y == -1)
    {
        CWnd* pClicked = pWnd != NULL ? pWnd : this;
        CRect rect;
        pClicked->GetClientRect(&rect);
        point = CPoint(rect.Width() / 4, kKeyboardMenuDrop);
        pClicked->ClientToScreen(&point);
    }
    // The bar is the menu's owner, so the chosen command comes to its own message map.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void SECControlBar::OnAllowDocking()
{
    if (m_dwDockStyle & CBRS_ALIGN_ANY)
    {
        // The sides are saved before they are cleared; the other branch puts them back from here.
        // A docked bar is floated before its sides are taken away.
        m_dwSavedDockStyle = m_dwDockStyle & CBRS_ALIGN_ANY;
        if (!IsFloating() && m_pDockContext != NULL)
            m_pDockContext->ToggleDocking();
        EnableDocking(m_dwDockStyle & ~CBRS_ALIGN_ANY);
    }
    else
        EnableDocking(m_dwDockStyle | m_dwSavedDockStyle);
}

void SECControlBar::OnHideBar()
{
    // A bar floating as an MDI child has that child as its parent frame; when maximised, the child
    // is restored before the bar is hidden.
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) &&
        pParentFrame->IsZoomed())
        static_cast<CMDIChildWnd*>(pParentFrame)->MDIRestore();
    // The dock site is preferred because the parent frame of a floating bar is its small floating
    // frame, not the frame that manages the bar.
    CFrameWnd* pFrame = m_pDockSite != NULL ? m_pDockSite : pParentFrame;
    if (pFrame == NULL)
        return;
    pFrame->ShowControlBar(this, FALSE, FALSE);
}

void SECControlBar::OnFloatAsMDIChild()
{
    // A bar whose factory made the layer's plain context cannot float as an MDI child.
    SECDockContext* pContext = dynamic_cast<SECDockContext*>(m_pDockContext);
    // The cast also gives NULL when docking was never enabled and no context exists, so the
    // command then does nothing.
    if (pContext != NULL)
        pContext->ToggleMDIChildFloating();
}
