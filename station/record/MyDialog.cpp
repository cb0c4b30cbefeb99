// CMyDialog: the dialog base with the program's Enter rule and help.
#include "station/record/MyDialog.h"
#include "Button.h"
#include "PreviewView.h"
#include "WndTree.h"
#include "StationIds.h"
#include <vector>

IMPLEMENT_DYNAMIC(CMyDialog, SECBitmapDialog)

BEGIN_MESSAGE_MAP(CMyDialog, SECBitmapDialog)
ON_COMMAND(IDHELP, OnHelpButton)
AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnHelpContextMenu)
AFX_WM_ENTRY(WM_HELP, AfxSig_bHELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
END_MESSAGE_MAP()

CMyDialog::CMyDialog(UINT nIDTemplate, CWnd* pParent) : THtmlHelp<SECBitmapDialog>(nIDTemplate, pParent)
{
}

CMyDialog::~CMyDialog()
{
}

namespace
{
BOOL IsButton(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CButton)))
        return TRUE;
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return lstrcmpiA(szClass, "Button") == 0;
}
} // namespace

BOOL CMyDialog::PressFocusedButton(CWnd* pDialog, const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return FALSE;
    HWND hFocus = ::GetFocus();
    // A button out of sight (on a page no longer shown) is pressed by no key: the dialog manager
    // takes the keyboard from it.
    if (hFocus == NULL || !IsButton(hFocus) ||
        !AfxIsShownAndEnabledUpTo(hFocus, ::GetAncestor(hFocus, GA_ROOT)))
        return FALSE;
    HWND hParent = ::GetParent(hFocus);
    HWND hTarget = hParent != NULL ? hParent : pDialog->GetSafeHwnd();
    ::SendMessage(hTarget, WM_COMMAND, (WPARAM)::GetDlgCtrlID(hFocus), 0);
    return TRUE;
}

namespace
{
// The letter after the first single '&' of a text, upper case; 0 when there is none.
TCHAR MnemonicOf(LPCTSTR lpszText)
{
    for (LPCTSTR p = lpszText; *p != 0 && p[1] != 0; p++)
    {
        if (*p != _T('&'))
            continue;
        if (p[1] != _T('&'))
            return (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(BYTE)p[1]);
        p++;
    }
    return 0;
}

BOOL HasMnemonic(HWND hDialog, TCHAR chKey)
{
    struct Search
    {
        TCHAR chKey;
        BOOL bFound;
    } search = {chKey, FALSE};
    ::EnumChildWindows(
        hDialog,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search* p = (Search*)lParam;
            TCHAR szText[256] = _T("");
            // What the user typed (an edit, a combo box's field) or a label shown as written
            // claims no letter.
            const LRESULT nCode = ::SendMessage(hWnd, WM_GETDLGCODE, 0, 0);
            if ((nCode & (DLGC_HASSETSEL | DLGC_WANTCHARS)) ||
                ((nCode & DLGC_STATIC) && (::GetWindowLong(hWnd, GWL_STYLE) & SS_NOPREFIX)))
                return TRUE;
            if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) &&
                ::GetWindowText(hWnd, szText, 256) > 0 && MnemonicOf(szText) == p->chKey)
                p->bFound = TRUE;
            return !p->bFound;
        },
        (LPARAM)&search);
    return search.bFound;
}
} // namespace

BOOL CMyDialog::IsKeyForTheFrame(CWnd* pDialog, const MSG* pMsg)
{
    if ((pMsg->message != WM_SYSKEYDOWN && pMsg->message != WM_SYSCHAR) ||
        !(HIWORD(pMsg->lParam) & KF_ALTDOWN) || !(pDialog->GetStyle() & WS_CHILD))
        return FALSE;
    // Ctrl with Alt is AltGr: a character typed into the dialog's field, not a menu's letter.
    if (::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    // WM_SYSKEYDOWN carries the key's code, which for letters and digits is the upper-case
    // character; other keys (Alt+F4) stay the dialog's.
    const UINT nKey = (UINT)pMsg->wParam;
    if (pMsg->message == WM_SYSKEYDOWN && !((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9')))
        return FALSE;
    const TCHAR chKey = (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(BYTE)nKey);
    if (!::IsCharAlphaNumeric(chKey))
        return FALSE;
    return !HasMnemonic(pDialog->m_hWnd, chKey);
}

namespace
{
const UINT kFrameKeys[] = {VK_F2, VK_F3, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10};

// Whether the accelerator table holds the key with the modifiers held now.
BOOL HoldsKey(HACCEL hAccel, UINT nKey)
{
    const int nCount = hAccel != NULL ? ::CopyAcceleratorTable(hAccel, NULL, 0) : 0;
    if (nCount <= 0)
        return FALSE;
    std::vector<ACCEL> entries((size_t)nCount);
    ::CopyAcceleratorTable(hAccel, entries.data(), nCount);
    BYTE fHeld = FVIRTKEY;
    if (::GetKeyState(VK_CONTROL) < 0)
        fHeld |= FCONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        fHeld |= FSHIFT;
    if (::GetKeyState(VK_MENU) < 0)
        fHeld |= FALT;
    for (const ACCEL& entry : entries)
        if (entry.key == nKey && (entry.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT)) == fHeld)
            return TRUE;
    return FALSE;
}
} // namespace

BOOL CMyDialog::OfferFrameKey(CWnd* pWnd, MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    // A box or dialog that holds the frame keeps the frame's keys from it, and so does the print
    // preview: it leaves the frame enabled, but the commands behind it must not run unseen.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (pFrame == NULL || pFrame->m_hWnd == NULL || !pFrame->IsWindowEnabled() || pWnd == NULL ||
        CPreviewView::GetActivePreview() != NULL)
        return FALSE;
    const UINT nKey = (UINT)pMsg->wParam;
    BOOL bFrameKey = ::GetKeyState(VK_CONTROL) < 0 && HoldsKey(pFrame->GetDefaultAccelerator(), nKey);
    for (UINT vk : kFrameKeys)
        bFrameKey |= nKey == vk;
    // The frame's window keys: Ctrl+F4 closes the recording, Ctrl+F6 goes to the next.
    bFrameKey |= ::GetKeyState(VK_CONTROL) < 0 && (nKey == VK_F4 || nKey == VK_F6);
    return bFrameKey && pFrame->PreTranslateMessage(pMsg);
}

BOOL CMyDialog::OfferTabWindowKey(CWnd* pWnd, MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || ::GetKeyState(VK_CONTROL) >= 0 || pWnd == NULL ||
        (pMsg->wParam != VK_TAB && pMsg->wParam != VK_PRIOR && pMsg->wParam != VK_NEXT))
        return FALSE;
    // The windows around it inside its frame, the tab window among them, see the key first.
    for (HWND hParent = ::GetParent(pWnd->m_hWnd);
         hParent != NULL && (::GetWindowLong(hParent, GWL_STYLE) & WS_CHILD); hParent = ::GetParent(hParent))
    {
        CWnd* pParent = CWnd::FromHandlePermanent(hParent);
        if (pParent == NULL)
            continue;
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            break;
        if (pParent->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CMyDialog::PreTranslateMessage(MSG* pMsg)
{
    if (IsKeyForTheFrame(this, pMsg))
        return FALSE;
    // A dialog docked or floating beside the frame leaves the frame its shortcuts, and the tab
    // window it is shown in the keys that change the tabs.
    if ((GetStyle() & WS_CHILD) && (OfferFrameKey(this, pMsg) || OfferTabWindowKey(this, pMsg)))
        return TRUE;
    if (PressFocusedButton(this, pMsg))
        return TRUE;
    return SECBitmapDialog::PreTranslateMessage(pMsg);
}

void CMyDialog::OnOK()
{
    if (!(GetStyle() & WS_CHILD))
        SECBitmapDialog::OnOK();
}

void CMyDialog::OnCancel()
{
    if (!(GetStyle() & WS_CHILD))
        SECBitmapDialog::OnCancel();
}

BOOL CMyDialog::AttachImageButton(tessaron::foundation::SECBitmapButton& button, UINT nID, UINT nBitmapID)
{
    if (!button.Attach(nID, tessaron::foundation::SECBitmapButton::imageLeft, nBitmapID, this))
        return FALSE;
    button.SetDrawOption(TRUE);
    return TRUE;
}

void CMyDialog::AttachOkCancelHelp(tessaron::foundation::SECBitmapButton& ok, UINT nOkBitmapID,
                                   tessaron::foundation::SECBitmapButton& cancel,
                                   tessaron::foundation::SECBitmapButton& help)
{
    AttachImageButton(ok, IDOK, nOkBitmapID);
    AttachImageButton(cancel, IDCANCEL, IDB_CANCEL);
    AttachImageButton(help, IDHELP, IDB_HELP);
}

void CMyDialog::OnHelpButton()
{
    OnCommandHelp(0, 0);
}
