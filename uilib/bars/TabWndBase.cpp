/*
 * Shows one child window at a time and lets a tab strip choose which. The tab records live in the
 * strip, with the child window as each record's client, so lookups by window or index are passed
 * on to it. Activation runs both ways: ActivateTab tells the strip, and the strip's TCM_TABSEL
 * comes back through OnTabSel into ActivateTab. m_pActiveWnd is the state both paths share. Create
 * has to succeed before tabs are inserted, and a derived class has to supply the strip by
 * overriding CreateTabCtrl.
 */
#include "uilib/bars/TabWndBase.h"
#include "Exception.h"

IMPLEMENT_DYNAMIC(SECTabWndBase, CWnd)

BEGIN_MESSAGE_MAP(SECTabWndBase, CWnd)
ON_MESSAGE(TCM_TABSEL, OnTabSel)
ON_MESSAGE(TCM_TABREACTIVATE, OnTabReactivate)
ON_WM_CHILDACTIVATE()
ON_WM_NCCREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SECTabWndBase::SECTabWndBase()
    : m_pTabCtrl(NULL), m_pActiveWnd(NULL), m_pCreatingWnd(NULL), m_pNotifyWnd(NULL)
{
}

SECTabWndBase::~SECTabWndBase()
{
    // OnDestroy deletes the strip and clears the pointer, so this finds one only when the window
    // never went through WM_DESTROY.
    delete m_pTabCtrl;
}

BOOL SECTabWndBase::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    m_pNotifyWnd = pParent;
    // A container that already has its window keeps it, and only the strip is created.
    if (m_hWnd == NULL)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, 0, 0, 0);
        // The scroll bar styles are taken off this window, but CreateTabCtrl still gets dwStyle
        // whole, so an override can read them there.
        if (!CWnd::CreateEx(0, lpszClass, NULL, dwStyle & ~(WS_HSCROLL | WS_VSCROLL), CRect(0, 0, 0, 0),
                            pParent, nID))
            return FALSE;
    }
    try
    {
        if (!CreateTabCtrl(dwStyle, kTabCtrlID))
            AfxThrowResourceException();
    }
    catch (CResourceException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// The CWnd form of creation; the class name, window name, rectangle and context are ignored.
// InsertTab creates children through this signature, so a tab container can itself be a tab's
// child.
BOOL SECTabWndBase::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID,
                           CCreateContext*)
{
    return Create(pParentWnd, dwStyle, nID);
}

CWnd* SECTabWndBase::CreateScrollBar(DWORD dwStyle, UINT nID)
{
    CWnd* pBar = new CWnd;
    if (!pBar->CreateEx(0, _T("SCROLLBAR"), NULL, dwStyle | WS_CHILD, CRect(0, 0, 1, 1), this, nID))
    {
        delete pBar;
        return NULL;
    }
    return pBar;
}

BOOL SECTabWndBase::CreateTabCtrl(DWORD, UINT)
{
    // The base has no strip to offer, so Create fails unless an override makes one and stores it
    // in m_pTabCtrl.
    return FALSE;
}

SECTab* SECTabWndBase::InsertTab(CRuntimeClass* pClass, int nIndex, LPCTSTR lpszLabel,
                                 CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
    // A NULL class or a failed CreateObject throws, while a failed window creation further down
    // returns NULL. Callers have to expect both.
    if (pObject == NULL)
        AfxThrowMemoryException();
    // The cast is unchecked: pClass must describe a class derived from CWnd.
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    if (nID == static_cast<UINT>(-1))
        nID = kFirstTabWndID + static_cast<UINT>(GetTabCount());
    // Non-NULL just for the length of the Create call, in which the child's creation messages run.
    m_pCreatingWnd = pWnd;
    BOOL bCreated = pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext);
    m_pCreatingWnd = NULL;
    if (!bCreated)
    {
        delete pWnd;
        return NULL;
    }
    return InsertTabWnd(pWnd, nIndex, lpszLabel);
}

SECTab* SECTabWndBase::InsertTabWnd(CWnd* pWnd, int nIndex, LPCTSTR lpszLabel)
{
    if (m_pTabCtrl == NULL || pWnd == NULL)
        return NULL;
    int nCount = GetTabCount();
    // An index outside 0 to nCount appends. With 3 tabs, -1 and 7 both become 3.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    // If the strip activates the new tab within this call, OnTabSel has already set m_pActiveWnd
    // when the test below runs, and the child stays visible.
    SECTab* pTab = m_pTabCtrl->InsertTab(nIndex, lpszLabel, pWnd, 0, 0);
    // Only the active tab's child shows.
    if (pWnd != m_pActiveWnd && pWnd->m_hWnd != NULL)
        pWnd->ShowWindow(SW_HIDE);
    TabInserted(nIndex, 0);
    return pTab;
}

SECTab* SECTabWndBase::AddTab(CRuntimeClass* pClass, LPCTSTR lpszLabel, CCreateContext* pContext, UINT nID)
{
    return InsertTab(pClass, GetTabCount(), lpszLabel, pContext, nID);
}

SECTab* SECTabWndBase::AddTabWnd(CWnd* pWnd, LPCTSTR lpszLabel)
{
    return InsertTabWnd(pWnd, GetTabCount(), lpszLabel);
}

void SECTabWndBase::SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy)
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->SetTabIcon(nIndex, lpszResource, cx, cy);
}

void SECTabWndBase::SetTabIconByID(int nIndex, UINT nID, int cx, int cy)
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->SetTabIconByID(nIndex, nID, cx, cy);
}

void SECTabWndBase::SetTabIconHandle(int nIndex, HICON hIcon)
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->SetTabIconHandle(nIndex, hIcon);
}

void SECTabWndBase::TabInserted(int, int)
{
}

void SECTabWndBase::RemoveTab(int nIndex)
{
    if (!IsTabIndexValid(nIndex))
        return;
    // Forget the child before its record goes: if the strip activates another tab while deleting,
    // ActivateTab must not take the removed child for the previous one. The child window itself is
    // left to the caller.
    if (m_pTabCtrl->GetTab(nIndex)->m_pClient == m_pActiveWnd)
        m_pActiveWnd = NULL;
    m_pTabCtrl->DeleteTab(nIndex);
}

void SECTabWndBase::RemoveTabWnd(CWnd* pWnd)
{
    int nIndex;
    if (FindTab(pWnd, nIndex))
        RemoveTab(nIndex);
}

void SECTabWndBase::RenameTab(int nIndex, LPCTSTR lpszLabel)
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->RenameTab(nIndex, lpszLabel);
}

void SECTabWndBase::RenameTabWnd(CWnd* pWnd, LPCTSTR lpszLabel)
{
    int nIndex;
    if (FindTab(pWnd, nIndex))
        RenameTab(nIndex, lpszLabel);
}

BOOL SECTabWndBase::ActivateTab(int nIndex)
{
    if (!IsTabIndexValid(nIndex))
        return FALSE;
    return ActivateTab(static_cast<CWnd*>(m_pTabCtrl->GetTab(nIndex)->m_pClient), nIndex);
}

BOOL SECTabWndBase::ActivateTabWnd(CWnd* pWnd)
{
    int nIndex;
    if (!FindTab(pWnd, nIndex))
        return FALSE;
    return ActivateTab(pWnd, nIndex);
}

BOOL SECTabWndBase::ActivateTab(CWnd* pWnd, int nIndex)
{
    // TabExists is also FALSE without a strip, so m_pTabCtrl can be used unchecked below.
    if (pWnd == NULL || !TabExists(pWnd))
        return FALSE;
    CWnd* pPrevious = m_pActiveWnd;
    // Before the strip's notification shows the new child and gives it the keyboard.
    if (pPrevious != NULL && pPrevious != pWnd && ::IsWindow(pPrevious->m_hWnd))
    {
        // IsChild accepts a control at any depth but not the child window itself. When the focus
        // is elsewhere, the old entry is dropped so that a stale control is not restored later.
        const HWND hFocus = ::GetFocus();
        if (hFocus != NULL && ::IsChild(pPrevious->m_hWnd, hFocus))
            m_mapFocus[pPrevious->m_hWnd] = hFocus;
        else
            m_mapFocus.erase(pPrevious->m_hWnd);
    }
    // Set before the strip is told. Going from tab 0 to tab 2, the nested call finds child 2 as
    // both previous and new, so it saves and hides nothing; this outer call then hides child 0.
    m_pActiveWnd = pWnd;
    int nActive;
    // When the strip started the change, its active tab already equals nIndex and it is not told
    // again, which ends the recursion.
    if (!m_pTabCtrl->GetActiveTab(nActive) || nActive != nIndex)
        m_pTabCtrl->ActivateTab(nIndex); // its notification comes back here and finds this done
    if (pPrevious != NULL && pPrevious != pWnd && ::IsWindow(pPrevious->m_hWnd))
        pPrevious->ShowWindow(SW_HIDE);
    ShowActiveChild(pWnd);
    RecalcLayout();
    Invalidate(TRUE);
    return TRUE;
}

void SECTabWndBase::ShowActiveChild(CWnd* pWnd)
{
    pWnd->ShowWindow(SW_SHOW);
    // A view is activated through its frame, so that the frame's active view, and the command
    // routing that depends on it, follows the tab.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->SetActiveView(static_cast<CView*>(pWnd));
        CFrameWnd* pTop = GetTopLevelFrame();
        if (pTop != NULL)
            pTop->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    else
    {
        SetFocus();
        pWnd->SetFocus();
        pWnd->SetActiveWindow();
        // A child shown again gives the keyboard back to the control that had it.
        const auto it = m_mapFocus.find(pWnd->m_hWnd);
        // The remembered handle is tested again because the control may have been destroyed,
        // moved, hidden or disabled meanwhile; the child itself then keeps the focus.
        if (it != m_mapFocus.end() && ::IsChild(pWnd->m_hWnd, it->second) && ::IsWindowVisible(it->second) &&
            ::IsWindowEnabled(it->second))
            ::SetFocus(it->second);
    }
}

void SECTabWndBase::ClearSelection()
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->ClearSelection();
}

void SECTabWndBase::ScrollToTab(int nIndex)
{
    if (m_pTabCtrl != NULL)
        m_pTabCtrl->ScrollToTab(nIndex);
}

void SECTabWndBase::ScrollToTabWnd(CWnd* pWnd)
{
    int nIndex;
    if (FindTab(pWnd, nIndex))
        ScrollToTab(nIndex);
}

void SECTabWndBase::ActivateActiveView()
{
    int nActive;
    if (m_pTabCtrl == NULL || !m_pTabCtrl->GetActiveTab(nActive) || m_pActiveWnd == NULL)
        return;
    if (m_pActiveWnd->IsKindOf(RUNTIME_CLASS(CView)))
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->SetActiveView(static_cast<CView*>(m_pActiveWnd));
    }
    else
    {
        m_pActiveWnd->SetFocus();
        m_pActiveWnd->SetActiveWindow();
    }
}

void SECTabWndBase::SetNotifyWnd(CWnd* pWnd)
{
    // NULL goes back to the parent, as Create sets it.
    m_pNotifyWnd = pWnd != NULL ? pWnd : GetParent();
}

CWnd* SECTabWndBase::GetNotifyWnd() const
{
    return m_pNotifyWnd;
}

void SECTabWndBase::GetInsideRect(RECT& rect) const
{
    GetClientRect(&rect);
}

void SECTabWndBase::RecalcLayout()
{
}

BOOL SECTabWndBase::IsTabIndexValid(int nIndex) const
{
    return m_pTabCtrl != NULL && m_pTabCtrl->IsTabIndexValid(nIndex);
}

int SECTabWndBase::GetTabCount() const
{
    return m_pTabCtrl != NULL ? m_pTabCtrl->GetTabCount() : 0;
}

BOOL SECTabWndBase::TabExists(CWnd* pWnd) const
{
    return m_pTabCtrl != NULL && m_pTabCtrl->TabExists(pWnd);
}

BOOL SECTabWndBase::FindTab(CWnd* pWnd, int& nIndex) const
{
    return m_pTabCtrl != NULL && m_pTabCtrl->FindTab(pWnd, nIndex);
}

BOOL SECTabWndBase::GetTabInfo(int nIndex, LPCTSTR& lpszLabel, BOOL& bSelected, CWnd*& pWnd, DWORD& dwExtra1,
                               DWORD& dwExtra2) const
{
    // A CObject*& cannot bind to the caller's CWnd*, hence the local. pWnd is written only on
    // success.
    CObject* pClient = NULL;
    if (m_pTabCtrl == NULL ||
        !m_pTabCtrl->GetTabInfo(nIndex, lpszLabel, bSelected, pClient, dwExtra1, dwExtra2))
        return FALSE;
    pWnd = static_cast<CWnd*>(pClient);
    return TRUE;
}

LRESULT SECTabWndBase::OnTabSel(WPARAM wParam, LPARAM lParam)
{
    SECTabNotify* pNotify = reinterpret_cast<SECTabNotify*>(lParam);
    if (pNotify != NULL)
        ActivateTab(static_cast<CWnd*>(pNotify->pClient), static_cast<int>(wParam));
    return 0;
}

LRESULT SECTabWndBase::OnTabReactivate(WPARAM, LPARAM)
{
    ActivateActiveView();
    return 0;
}

void SECTabWndBase::OnChildActivate()
{
    ActivateActiveView();
}

BOOL SECTabWndBase::OnNcCreate(LPCREATESTRUCT lpcs)
{
    if (!CWnd::OnNcCreate(lpcs))
        return FALSE;
    CWnd* pParent = GetParent();
    // The parent's sunken edge is removed while this window is being created. SWP_FRAMECHANGED
    // makes the parent recompute its frame, which a style change alone does not do.
    if (pParent != NULL && (pParent->GetExStyle() & WS_EX_CLIENTEDGE))
        pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return TRUE;
}

void SECTabWndBase::OnDestroy()
{
    if (m_pTabCtrl != NULL)
    {
        // The strip's window is destroyed while its object is still whole, then the object is
        // deleted. With the pointer NULL, late calls see zero tabs and the destructor has nothing
        // to free.
        m_pTabCtrl->DestroyWindow();
        delete m_pTabCtrl;
        m_pTabCtrl = NULL;
    }
    m_pActiveWnd = NULL;
    CWnd::OnDestroy();
}
