// CNewWizDialog: moving between the pages, the buttons' states and the closing checks.
#include "station/record/NewWizDialog.h"
#include "station/record/MyDialog.h"
#include "WndTree.h"

// Runs a list of page dialogs inside one frame window, one shown at a time. ActivatePage creates a
// page on its first visit, asks the old page through OnKillActive whether it may be left, and puts
// the new one at the placeholder control. Next and Back pick the target page and set the button
// states after the change. The current page is recorded only in the pages' m_bActive flags. Pages
// must be in the list before OnInitDialog runs if it is to show the first of them.
IMPLEMENT_DYNAMIC(CNewWizDialog, CDialog)

BEGIN_MESSAGE_MAP(CNewWizDialog, CDialog)
ON_WM_DESTROY()
ON_WM_ACTIVATE()
ON_COMMAND(ID_WIZ_FINISH, OnWizardFinish)
ON_COMMAND(ID_WIZ_BACK, OnWizardBack)
ON_COMMAND(ID_WIZ_NEXT, OnWizardNext)
END_MESSAGE_MAP()

CNewWizDialog::CNewWizDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_PageList(10), m_nPlaceholderID(0), m_bStandardColors(FALSE)
{
}

// The pages belong to the derived wizard.
CNewWizDialog::~CNewWizDialog()
{
}

// Only the pointer is stored, and OnDestroy still calls into the page, so a page must outlive the
// wizard's window. nID is both the template the page is created from and the key of
// GetPageByResourceID, where the first match wins.
void CNewWizDialog::AddPage(CNewWizPage* pPage, UINT nID)
{
    m_PageList.AddTail(pPage);
    pPage->m_nDialogID = nID;
}

CNewWizPage* CNewWizDialog::GetFirstPage() const
{
    return m_PageList.IsEmpty() ? NULL : (CNewWizPage*)m_PageList.GetHead();
}

CNewWizPage* CNewWizDialog::GetLastPage() const
{
    return m_PageList.IsEmpty() ? NULL : (CNewWizPage*)m_PageList.GetTail();
}

CNewWizPage* CNewWizDialog::GetActivePage() const
{
    for (POSITION pos = m_PageList.GetHeadPosition(); pos != NULL;)
    {
        CNewWizPage* pPage = (CNewWizPage*)m_PageList.GetNext(pos);
        if (pPage->m_bActive)
            return pPage;
    }
    return NULL;
}

CNewWizPage* CNewWizDialog::GetPageByResourceID(UINT nResourceID) const
{
    for (POSITION pos = m_PageList.GetHeadPosition(); pos != NULL;)
    {
        CNewWizPage* pPage = (CNewWizPage*)m_PageList.GetNext(pos);
        if (pPage->m_nDialogID == nResourceID)
            return pPage;
    }
    return NULL;
}

BOOL CNewWizDialog::ActivatePage(CNewWizPage* pPage)
{
    // A page left is only hidden, so its window and the contents of its fields survive until the
    // wizard is destroyed.
    if (!pPage->m_bCreated)
    {
        if (!pPage->Create(pPage->m_nDialogID, this))
            return FALSE;
        pPage->m_bCreated = TRUE;
        pPage->m_pParent = this;
        if (!pPage->OnCreatePage())
            return FALSE;
    }
    // The keyboard in the wizard goes with the page: the page hidden would keep it otherwise.
    const BOOL bHadFocus = HoldsFocus();
    // The old page may refuse; it then stays active and the new one is not shown.
    if (!DeactivatePage())
        return FALSE;
    // The placeholder's screen position is converted because a child window is placed in client
    // coordinates. Without a placeholder the page goes to (0, 0).
    CRect rc(0, 0, 0, 0);
    CWnd* pPlaceholder = GetDlgItem(m_nPlaceholderID);
    if (pPlaceholder != NULL)
    {
        pPlaceholder->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    pPage->SetWindowPos(NULL, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPage->EnableWindow(TRUE);
    pPage->ShowWindow(SW_SHOW);
    pPage->InvalidateRect(NULL, TRUE);
    pPage->UpdateWindow();
    // During OnSetActive GetActivePage still returns NULL, since the old page's flag is cleared
    // and this one's is not yet set.
    pPage->OnSetActive();
    pPage->m_bActive = TRUE;
    if (bHadFocus)
        FocusPage(pPage);
    return TRUE;
}

BOOL CNewWizDialog::HoldsFocus() const
{
    const HWND hFocus = ::GetFocus();
    return hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

// Tries in turn the page's first usable tab stop, the wizard button that has the focus (if
// bKeepButton), the default button and at last the wizard window itself.
void CNewWizDialog::FocusPage(CNewWizPage* pPage, BOOL bKeepButton)
{
    // A group of option buttons is entered at its chosen one, the only one with a tab stop.
    const HWND hFirst = ::GetNextDlgTabItem(pPage->m_hWnd, NULL, FALSE);
    if (hFirst != NULL && ::IsChild(pPage->m_hWnd, hFirst) && AfxIsShownAndEnabledUpTo(hFirst, m_hWnd))
    {
        pPage->GotoDlgCtrl(CWnd::FromHandle(hFirst));
        return;
    }
    // A page without a field: a wizard button the user went to keeps the keyboard.
    const HWND hFocus = ::GetFocus();
    if (bKeepButton && hFocus != NULL && ::GetParent(hFocus) == m_hWnd &&
        AfxIsShownAndEnabledUpTo(hFocus, m_hWnd))
        return;
    if (CWnd* pDefault = DefaultButton())
        GotoDlgCtrl(pDefault);
    else
        SetFocus();
}

// Activation gives the keyboard back where it was when the wizard was left. A control hidden or
// disabled meanwhile (a page changed, a field switched off) cannot take it: the system then puts
// it anywhere, or on that control itself; it goes into the page as a page change puts it.
void CNewWizDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (nState == WA_INACTIVE)
    {
        // Kept as a handle, because the control may be destroyed before the wizard is active
        // again; IsWindow checks that on return.
        const HWND hFocus = ::GetFocus();
        m_hWndFocusLeft = hFocus != NULL && ::IsChild(m_hWnd, hFocus) ? hFocus : NULL;
    }
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        return;
    const HWND hLeft = m_hWndFocusLeft;
    m_hWndFocusLeft = NULL;
    const BOOL bLeftGone = hLeft != NULL && !(::IsWindow(hLeft) && AfxIsShownAndEnabledUpTo(hLeft, m_hWnd));
    // The focus stays where the base put it unless the remembered control is gone or the focus
    // sits on a control that is hidden or disabled.
    if (!bLeftGone && (!HoldsFocus() || AfxIsShownAndEnabledUpTo(::GetFocus(), m_hWnd)))
        return;
    // FALSE, because a button focused now may be the system's choice and not the user's.
    if (CNewWizPage* pActive = GetActivePage())
        FocusPage(pActive, FALSE);
    else if (CWnd* pDefault = DefaultButton())
        GotoDlgCtrl(pDefault);
}

BOOL CNewWizDialog::DeactivatePage()
{
    CNewWizPage* pPage = GetActivePage();
    if (pPage == NULL)
        return TRUE;
    if (!pPage->OnKillActive())
        return FALSE;
    pPage->ShowWindow(SW_HIDE);
    pPage->m_bActive = FALSE;
    return TRUE;
}

void CNewWizDialog::DestroyPage(CNewWizPage* pPage)
{
    if (!pPage->m_bCreated)
        return;
    // Asked of every created page, hidden ones too, and again after FinishAllowed has asked the
    // active one. An OnKillActive override must cope with such repeated calls.
    if (!pPage->OnKillActive())
        return;
    pPage->OnDestroyPage();
    pPage->DestroyWindow();
    pPage->m_bCreated = FALSE;
}

void CNewWizDialog::EnableButton(UINT nID, BOOL bEnable)
{
    CWnd* pButton = GetDlgItem(nID);
    if (pButton == NULL)
        return;
    // The focus moves first, as a disabled control would keep it and receive no keys. The button
    // itself is excluded because it still counts as enabled here.
    if (!bEnable && ::GetFocus() == pButton->m_hWnd)
        if (CWnd* pDefault = DefaultButton(nID))
            GotoDlgCtrl(pDefault);
    pButton->EnableWindow(bEnable);
}

void CNewWizDialog::EnableFinish(BOOL bEnable)
{
    EnableButton(ID_WIZ_FINISH, bEnable);
}

void CNewWizDialog::EnableBack(BOOL bEnable)
{
    EnableButton(ID_WIZ_BACK, bEnable);
}

void CNewWizDialog::EnableNext(BOOL bEnable)
{
    EnableButton(ID_WIZ_NEXT, bEnable);
}

void CNewWizDialog::SetTitle(LPCTSTR lpszText)
{
    SetWindowText(lpszText);
}

void CNewWizDialog::SetTitle(UINT nIDText)
{
    CString strText;
    strText.LoadString(nIDText);
    SetWindowText(strText);
}

BOOL CNewWizDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    ShowFirstPage();
    return TRUE;
}

// Without this the dialog manager takes Enter for IDOK, which would end the modeless wizard
// (hide it) with nothing done.
BOOL CNewWizDialog::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateEnter(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

namespace
{
BOOL IsPushButton(HWND hWnd)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpiA(szClass, "Button") != 0)
        return FALSE;
    // Check boxes and option buttons are of class "Button" too, but Enter on them should press the
    // default button. Owner-drawn buttons count as push buttons, which covers the bitmap buttons.
    const LONG nType = ::GetWindowLongA(hWnd, GWL_STYLE) & BS_TYPEMASK;
    return nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON || nType == BS_OWNERDRAW;
}
} // namespace

BOOL CNewWizDialog::TranslateEnter(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return FALSE;
    HWND hFocus = ::GetFocus();
    if (hFocus == NULL || (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
        return FALSE;
    if (IsPushButton(hFocus))
        return CMyDialog::PressFocusedButton(this, pMsg);
    // A control that wants the key for itself, such as a multi-line edit field, keeps Enter.
    if (::SendMessage(hFocus, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg) & DLGC_WANTMESSAGE)
        return FALSE;
    // The key is used up even when no button can be pressed.
    PressDefaultButton();
    return TRUE;
}

// Next comes before Finish, so Enter moves on while there is a further page and finishes where
// Next is disabled. NULL when neither is visible and enabled.
CWnd* CNewWizDialog::DefaultButton(UINT nExcept)
{
    for (UINT nID : {ID_WIZ_NEXT, ID_WIZ_FINISH})
    {
        CWnd* pButton = nID != nExcept ? GetDlgItem(nID) : NULL;
        if (pButton != NULL && pButton->IsWindowEnabled() && pButton->IsWindowVisible())
            return pButton;
    }
    return NULL;
}

void CNewWizDialog::PressDefaultButton()
{
    if (CWnd* pButton = DefaultButton())
        SendMessage(WM_COMMAND, MAKEWPARAM(pButton->GetDlgCtrlID(), BN_CLICKED), (LPARAM)pButton->m_hWnd);
}

// An IDOK that arrives by another way than TranslateEnter is treated like Enter and does not reach
// CDialog::OnOK, which would end the dialog.
void CNewWizDialog::OnOK()
{
    PressDefaultButton();
}

void CNewWizDialog::ShowFirstPage()
{
    if (!DeactivatePage())
        return;
    EnableBack(FALSE);
    // An empty list counts as a single page: Finish on, Next off. These states are set before
    // ActivatePage, so the first page's OnSetActive can still change them.
    const BOOL bSinglePage = m_PageList.GetCount() < 2;
    EnableFinish(bSinglePage);
    EnableNext(!bSinglePage);
    CNewWizPage* pFirst = GetFirstPage();
    if (pFirst != NULL)
        ActivatePage(pFirst);
}

void CNewWizDialog::OnDestroy()
{
    // Done before the base call, while the pages' windows and controls still exist for
    // OnKillActive and OnDestroyPage.
    for (POSITION pos = m_PageList.GetHeadPosition(); pos != NULL;)
        DestroyPage((CNewWizPage*)m_PageList.GetNext(pos));
    CDialog::OnDestroy();
}

BOOL CNewWizDialog::FinishAllowed()
{
    CNewWizPage* pActive = GetActivePage();
    if (pActive != NULL && !pActive->OnKillActive())
        return FALSE;
    // Pages never visited have no window and are not asked. The first refusal stops the loop after
    // earlier pages have run OnWizardFinish, so that method may run again at the next attempt.
    for (POSITION pos = m_PageList.GetHeadPosition(); pos != NULL;)
    {
        CNewWizPage* pPage = (CNewWizPage*)m_PageList.GetNext(pos);
        if (pPage->m_bCreated && !pPage->OnWizardFinish())
            return FALSE;
    }
    return UpdateData(TRUE);
}

BOOL CNewWizDialog::CancelAllowed()
{
    for (POSITION pos = m_PageList.GetHeadPosition(); pos != NULL;)
    {
        CNewWizPage* pPage = (CNewWizPage*)m_PageList.GetNext(pos);
        if (pPage->m_bCreated && !pPage->OnQueryCancel())
            return FALSE;
    }
    return TRUE;
}

void CNewWizDialog::OnWizardFinish()
{
    if (FinishAllowed())
        EndDialog(ID_WIZ_FINISH);
}

void CNewWizDialog::OnCancel()
{
    if (CancelAllowed())
        CDialog::OnCancel();
}

void CNewWizDialog::OnWizardNext()
{
    CNewWizPage* pActive = GetActivePage();
    if (pActive == NULL)
        return;
    // The page answers -1 to stay, 0 for its neighbour in the list, or the resource ID of a
    // target. With pages 101, 102 and 103, the first goes to 102 on 0 and skips it on 103.
    LRESULT lTarget = pActive->OnWizardNext();
    if (lTarget == -1)
        return;
    CNewWizPage* pTarget = NULL;
    if (lTarget == 0)
    {
        POSITION pos = m_PageList.Find(pActive);
        // GetNext steps pos past the active page and leaves it NULL at the tail, so Next on the
        // last page does nothing.
        m_PageList.GetNext(pos);
        pTarget = pos != NULL ? (CNewWizPage*)m_PageList.GetAt(pos) : NULL;
    }
    else
        pTarget = GetPageByResourceID((UINT)lTarget);
    if (pTarget == NULL || !ActivatePage(pTarget))
        return;
    // The button that goes is disabled last, when the focus has somewhere to go.
    EnableBack(TRUE);
    // This runs after the target's OnSetActive and overrides what that set for the same buttons.
    if (pTarget == GetLastPage())
    {
        EnableFinish(TRUE);
        EnableNext(FALSE);
    }
}

void CNewWizDialog::OnWizardBack()
{
    CNewWizPage* pActive = GetActivePage();
    if (pActive == NULL)
        return;
    LRESULT lTarget = pActive->OnWizardBack();
    if (lTarget == -1)
        return;
    CNewWizPage* pTarget = NULL;
    // Back follows the list, not the path taken: after a jump from 101 to 103, a 0 here leads to
    // 102.
    if (lTarget == 0)
    {
        POSITION pos = m_PageList.Find(pActive);
        m_PageList.GetPrev(pos);
        pTarget = pos != NULL ? (CNewWizPage*)m_PageList.GetAt(pos) : NULL;
    }
    else
        pTarget = GetPageByResourceID((UINT)lTarget);
    if (pTarget == NULL || !ActivatePage(pTarget))
        return;
    EnableNext(TRUE);
    // Finish, once enabled by the last page, stays enabled on the way back until the first page is
    // reached.
    if (pTarget == GetFirstPage())
    {
        EnableBack(FALSE);
        EnableFinish(FALSE);
    }
}
