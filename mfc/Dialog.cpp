// CDialog: dialogs from templates, modal through RunModalLoop, modeless through Create.
#include "Dialog.h"
#include "WinApp.h"
#include "WinThread.h"
#include "AfxState.h"
#include "Font.h"
#include "MessageSink.h"
#include "FrameWnd.h"
#include "ModalLock.h"
#include "DialogMessage.h"

// Carries a dialog from its template to its result. The modeless calls and DoModal all end in
// CreateRunDlgIndirect, which creates the window and works out the pixel size the template asks
// for. DoModal also disables the owner, runs the loop and undoes both afterwards. OnOK and
// OnCancel only go through EndDialog, which ends the loop; the window itself is destroyed later by
// DoModal, or by the destructor if it still exists then.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOKCommand)
ON_COMMAND(IDCANCEL, OnCancelCommand)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(NULL), m_nIDHelp(0), m_lpDialogTemplate(NULL), m_hDialogTemplate(NULL),
      m_pParentWnd(NULL), m_hWndTop(NULL), m_lpDialogInit(NULL), m_sizeTemplate(0, 0)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    // Only the pointer is kept, so a string name must stay valid until the dialog has been created
    // and initialised.
    m_lpszTemplateName = lpszTemplateName;
    // A numeric id serves as the help id too; a string name leaves m_nIDHelp at 0.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

// ---- creation

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help id that is already set is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    HINSTANCE hInst = NULL;
    LPCDLGTEMPLATE lpTemplate = AfxLoadDialogTemplate(lpszTemplateName, &hInst);
    if (lpTemplate == NULL)
        return FALSE;
    if (pParentWnd == NULL)
        pParentWnd = m_pParentWnd;
    return CreateRunDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    // Must be stored before creation, because OnInitDialog reads it.
    m_lpDialogInit = lpDialogInit;
    return CreateRunDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetInstanceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(hDialogTemplate);
    BOOL bResult = CreateIndirect(lpTemplate, pParentWnd);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Creates nothing yet: DoModal uses this pointer later, so the template must live until then.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::CreateRunDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // The template's size in dialog units, read before the dialog may resize itself.
    const WORD* pWords = reinterpret_cast<const WORD*>(lpDialogTemplate);
    // An extended template starts with the words 1 and 0xFFFF, where a plain one holds its style;
    // its width and height are words 11 and 12.
    const BOOL bExtended = pWords[0] == 1 && pWords[1] == 0xFFFF;
    CRect rect(0, 0, bExtended ? static_cast<short>(pWords[11]) : lpDialogTemplate->cx,
               bExtended ? static_cast<short>(pWords[12]) : lpDialogTemplate->cy);
    // Cleared first, so a failed creation does not leave the size of an earlier window.
    m_sizeTemplate = CSize(0, 0);
    if (!CreateDlgIndirect(lpDialogTemplate, pParentWnd, hInst))
        return FALSE;
    // Dialog units depend on the dialog's font, so the window must exist. With base units of 8 by
    // 16, 200 by 100 units become 400 by 200 pixels, and the frame and caption are added to that.
    // If the window is already gone, the size stays zero and creation still counts as successful.
    if (m_hWnd != NULL && ::MapDialogRect(m_hWnd, &rect))
    {
        ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
        m_sizeTemplate = rect.Size();
    }
    return TRUE;
}

// ---- modal run

HWND CDialog::PreModal()
{
    // The owner is the given parent or the main window, always a top-level window.
    HWND hWnd = m_pParentWnd->GetSafeHwnd();
    if (hWnd == NULL)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain->GetSafeHwnd();
    }
    // DoModal disables the window found here; disabling just a child would leave the rest of its
    // frame usable.
    while (hWnd != NULL && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

void CDialog::PostModal()
{
}

INT_PTR CDialog::DoModal()
{
    // A template given by pointer wins over one given by handle, and that over a name. With none
    // of them DoModal returns -1 before any window is disabled.
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (lpTemplate == NULL && m_hDialogTemplate != NULL)
        lpTemplate = (LPCDLGTEMPLATE)::GlobalLock(m_hDialogTemplate);
    if (lpTemplate == NULL && m_lpszTemplateName != NULL)
        lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName, &hInst);
    if (lpTemplate == NULL)
        return -1;

    HWND hWndParent = PreModal();
    CModalLock lock;
    BOOL bEnableParent = FALSE;
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        // Remembers that the owner was enabled, so that one found disabled is not enabled below.
        bEnableParent = TRUE;
    }
    m_hWndTop = hWndParent;
    m_nModalResult = -1;
    // Set before creation, so that EndDialog called from OnInitDialog already reaches
    // EndModalLoop; the test after creation then skips the loop.
    m_nFlags |= WF_CONTINUEMODAL;
    CWnd* pParent = CWnd::FromHandle(hWndParent);
    if (CreateRunDlgIndirect(lpTemplate, pParent, hInst))
    {
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        if (m_hWnd != NULL)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled before the dialog is destroyed. Otherwise the system would find it
    // disabled and could activate another program's window.
    lock.Release();
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_hDialogTemplate != NULL)
        ::GlobalUnlock(m_hDialogTemplate);
    m_hWndTop = NULL;
    PostModal();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // With neither flag set, as in a modeless dialog, only the system call below is made.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

// ---- focus, initialisation

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // Unlike a bare SetFocus, this message also updates the default button.
    if (pWndCtrl != NULL && pWndCtrl->m_hWnd != NULL)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, 1L);
}

BOOL CDialog::OnInitDialog()
{
    // Lists and combos are filled before UpdateData, which may have to select one of their
    // strings.
    if (!ExecuteDlgInit(m_lpszTemplateName) || !ExecuteDlgInit(m_lpDialogInit))
        return FALSE;
    if (!UpdateData(FALSE))
        return FALSE; // the data exchange reported its own error
    return TRUE;
}

void CDialog::OnSetFont(CFont*)
{
}

void CDialog::OnOK()
{
    // Refused input leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so the members keep their values.
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Tab, arrows, Enter and Escape move focus and press buttons as the dialog manager does.
    return AfxIsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::CheckAutoCenter()
{
    // Each of these styles already decides the position, so one is enough to prevent centring.
    return (GetStyle() & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0;
}

// Help for the dialog: the help id handed over, else the dialog's own resource context; the
// application (and through it the main frame) turns it into a topic.
LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    CWinApp* pApp = AfxGetApp();
    if (lParam == 0 || pApp == NULL)
        return FALSE;
    pApp->WinHelp((DWORD_PTR)lParam);
    return TRUE;
}
