// CMeasureTableWnd: the table bar's tabs and the dialogs they show.
#include "app/MeasureTableWnd.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterSetDlg.h"
#include "AppIds.h"

// Fills a docking bar with a tab window and keeps the tabs in step with the dialogs they show.
// OnCreate makes the profile dialog and its tab once. AttachDialogs and DetachDialogs then add and
// remove the other two tabs as a pair, borrowing dialogs that are never deleted here. The tab
// constants are plain positions, so they hold only while tabs are added in the constants' order
// and removed from the end. The show and focus methods check that their tab or dialog exists
// before they touch the keyboard.
IMPLEMENT_DYNAMIC(CMeasureTableWnd, SECControlBar)

BEGIN_MESSAGE_MAP(CMeasureTableWnd, SECControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{
CString LoadLabel(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}
} // namespace

CMeasureTableWnd::CMeasureTableWnd()
    : m_pParameterSetDlg(NULL), m_pMeasureValueDlg(NULL), m_pUserMaskDlg(NULL)
{
}

CMeasureTableWnd::~CMeasureTableWnd()
{
    // The window goes while the dialog object is still whole, so its own overrides see the
    // destruction.
    if (m_pParameterSetDlg != NULL && m_pParameterSetDlg->GetSafeHwnd() != NULL)
        m_pParameterSetDlg->DestroyWindow();
    delete m_pParameterSetDlg;
}

int CMeasureTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (SECControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A tab stop: the tabs change by keys.
    if (!m_wndTabs.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SEC_TABS_BOTTOM, IDC_MEASURE_TABS))
        return -1;
    if (m_pParameterSetDlg == NULL)
    {
        m_pParameterSetDlg = new CParameterSetDlg;
        m_pParameterSetDlg->Create(&m_wndTabs);
    }
    // Added first, this tab gets index 0, which is TabProfiles.
    m_wndTabs.AddTabWnd(m_pParameterSetDlg, LoadLabel(IDS_TAB_PROFILES));
    m_wndTabs.SetTabIconByID(TabProfiles, IDI_TAB_PROFILES);
    m_wndTabs.ActivateTab(TabProfiles);
    return 0;
}

void CMeasureTableWnd::OnSize(UINT nType, int cx, int cy)
{
    SECControlBar::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the tab window.
    if (m_wndTabs.m_hWnd != NULL)
    {
        CRect rect;
        GetClientRect(&rect);
        CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
        m_wndTabs.SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CMeasureTableWnd::OnEraseBkgnd(CDC* pDC)
{
    // The base's answer is dropped: TRUE tells Windows that the background is done.
    SECControlBar::OnEraseBkgnd(pDC);
    return TRUE;
}

CSize CMeasureTableWnd::CTabs::GetScrollExtent(CWnd* pWnd) const
{
    // The cast holds because OnCreate creates the tabs with the bar itself as parent.
    const CMeasureTableWnd* pBar = static_cast<const CMeasureTableWnd*>(GetParent());
    return pBar != NULL && pWnd == pBar->m_pUserMaskDlg ? SEC3DTabWnd::GetScrollExtent(pWnd) : CSize(0, 0);
}

LRESULT CMeasureTableWnd::CTabs::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SEC_TABWND_CTRLKEY)
        return SEC3DTabWnd::WindowProc(message, wParam, lParam);
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    const int nCount = GetTabCount();
    int nActive = 0;
    if (pMsg == NULL || nCount < 1 || m_pActiveWnd == NULL || !FindTab(m_pActiveWnd, nActive))
        return 0;
    const BOOL bBack = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
    // Stepping back adds nCount - 1 so the sum never goes negative: of three tabs, back from 0
    // gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
    ActivateTab((nActive + (bBack ? nCount - 1 : 1)) % nCount);
    return 1;
}

BOOL CMeasureTableWnd::AttachDialogs(CWnd* pMeasureValueDlg, CWnd* pUserMaskDlg, BOOL bActivate)
{
    // An unchanged pair returns before bActivate is looked at, so the active tab stays too.
    if (pMeasureValueDlg == m_pMeasureValueDlg && pUserMaskDlg == m_pUserMaskDlg)
        return TRUE;
    // The ones known before stay for a kind given as null.
    CWnd* pMeasure = pMeasureValueDlg != NULL ? pMeasureValueDlg : m_pMeasureValueDlg;
    CWnd* pMask = pUserMaskDlg != NULL ? pUserMaskDlg : m_pUserMaskDlg;
    // This clears both members, so the merged pair has to be in the locals by now.
    DetachDialogs();
    m_pMeasureValueDlg = pMeasure;
    m_pUserMaskDlg = pMask;
    // One dialog alone gets no tab; it is remembered until a later call brings the other.
    if (m_pMeasureValueDlg != NULL && m_pUserMaskDlg != NULL)
    {
        m_wndTabs.AddTabWnd(m_pUserMaskDlg, LoadLabel(IDS_TAB_USER_MASK));
        m_wndTabs.SetTabIconByID(TabUserMask, IDI_TAB_USER_MASK);
        m_wndTabs.AddTabWnd(m_pMeasureValueDlg, LoadLabel(IDS_TAB_MEASURE_VALUES));
        m_wndTabs.SetTabIconByID(TabMeasureValues, IDI_TAB_MEASURE_VALUES);
        if (bActivate)
            m_wndTabs.ActivateTab(TabUserMask);
    }
    if (!bActivate)
        m_wndTabs.ActivateTab(TabProfiles);
    return TRUE;
}

BOOL CMeasureTableWnd::DetachDialogs()
{
    // Highest index first: with tab 1 removed before it, tab 2 would slide down to 1 and the check
    // for 2 would miss it.
    for (int nTab : {TabMeasureValues, TabUserMask})
        if (m_wndTabs.IsTabIndexValid(nTab))
            m_wndTabs.RemoveTab(nTab);
    for (CWnd* pDlg : {m_pMeasureValueDlg, m_pUserMaskDlg})
        if (pDlg != NULL && pDlg->GetSafeHwnd() != NULL)
            pDlg->ShowWindow(SW_HIDE);
    m_pMeasureValueDlg = m_pUserMaskDlg = NULL;
    if (m_wndTabs.IsTabIndexValid(TabProfiles))
        m_wndTabs.ActivateTab(TabProfiles);
    return TRUE;
}

BOOL CMeasureTableWnd::FocusProfileTable()
{
    CMyBrowseGridWnd* pGrid = m_pParameterSetDlg != NULL ? m_pParameterSetDlg->GetGrid() : NULL;
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL || !m_wndTabs.IsTabIndexValid(TabProfiles))
        return FALSE;
    m_wndTabs.ActivateTab(TabProfiles);
    // The root is the main frame while the bar is docked, and the floating frame otherwise.
    const HWND hRoot = ::GetAncestor(m_hWnd, GA_ROOT);
    if (::GetActiveWindow() != hRoot)
        ::SetActiveWindow(hRoot);
    ROWCOL nRow = 0, nCol = 0;
    if (!pGrid->GetCurrentCell(nRow, nCol) && pGrid->GetRowCount() > pGrid->GetHeaderRows())
        pGrid->SetCurrentCell(pGrid->GetHeaderRows() + 1, pGrid->GetHeaderCols() + 1);
    pGrid->SetFocus();
    return TRUE;
}

HWND CMeasureTableWnd::OtherActiveWindow() const
{
    // This is NULL when another program is in front, so callers then see no other window.
    const HWND hActive = ::GetActiveWindow();
    CWnd* pMain = AfxGetMainWnd();
    return hActive != NULL && hActive != pMain->GetSafeHwnd() && hActive != ::GetAncestor(m_hWnd, GA_ROOT)
               ? hActive
               : NULL;
}

BOOL CMeasureTableWnd::ShowUserMask()
{
    if (!m_wndTabs.IsTabIndexValid(TabUserMask))
        return FALSE;
    // The tab brought forward takes the keyboard; another window the operator works in gets it
    // back.
    const HWND hOther = OtherActiveWindow();
    // Read before the tab changes, since activating it can move the focus.
    const HWND hFocus = ::GetFocus();
    m_wndTabs.ActivateTab(TabUserMask);
    if (hOther != NULL && ::IsWindow(hOther) && ::GetActiveWindow() != hOther)
    {
        ::SetActiveWindow(hOther);
        // Activating a window does not by itself return the focus to the control that had it.
        if (::IsWindow(hFocus) && (hFocus == hOther || ::IsChild(hOther, hFocus)))
            ::SetFocus(hFocus);
    }
    return TRUE;
}

BOOL CMeasureTableWnd::FocusUserMask()
{
    if (m_pUserMaskDlg == NULL || m_pUserMaskDlg->GetSafeHwnd() == NULL)
        return FALSE;
    // The keyboard stays with another window the operator works in, a wizard or a box: taken
    // from it, the operator's next key would land in the mask.
    if (OtherActiveWindow() == NULL)
    {
        m_pUserMaskDlg->SetFocus();
        // The dialog may hand the focus on to one of its controls, so the one that really has it
        // is scrolled to.
        m_wndTabs.ScrollIntoView(::GetFocus());
    }
    // TRUE says that a mask exists, not that it got the keyboard.
    return TRUE;
}
