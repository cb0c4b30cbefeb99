// Keyboard messages of dialogs, forms and property sheets through the dialog manager.
#include "DialogMessage.h"
#include "WndTree.h"

namespace
{
BOOL IsDialogWindow(HWND hWnd)
{
    char szClass[16] = "";
    return hWnd != NULL && ::GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 &&
           lstrcmpA(szClass, "#32770") == 0;
}

// The dialog manager takes a message for the dialog it sits in, and up from there into the
// dialogs that hold child dialogs (DS_CONTROL): its search walks round the outermost.
HWND DialogManagerTop(HWND hDlg)
{
    HWND hTop = hDlg;
    for (HWND hParent; (::GetWindowLongA(hTop, GWL_STYLE) & DS_CONTROL) != 0 &&
                       IsDialogWindow(hParent = ::GetParent(hTop));)
        hTop = hParent;
    return hTop;
}

// The search comes back to hWnd (a window inside hTop).
BOOL DialogManagerReaches(HWND hTop, HWND hWnd)
{
    return hWnd == hTop || AfxIsShownAndEnabledUpTo(::GetParent(hWnd), hTop);
}

BOOL SystemDialogManager(HWND hDlg, MSG* pMsg)
{
    return ::IsDialogMessage(hDlg, pMsg);
}

// A key for a window the search cannot walk back from goes where the keyboard is, which leaves
// such a window first for the dialog's first control in sight. FALSE: the key is for no window in
// sight (dropped).
BOOL KeyToTheKeyboard(HWND hTop, MSG* pMsg)
{
    HWND hFocus = ::GetFocus();
    if (hFocus == NULL || (hFocus != hTop && !::IsChild(hTop, hFocus)))
        return FALSE; // the keyboard went elsewhere since
    if (!DialogManagerReaches(hTop, hFocus))
    {
        const HWND hFirst = ::GetNextDlgTabItem(hTop, NULL, FALSE);
        if (hFirst == NULL || !::IsChild(hTop, hFirst) || !AfxIsShownAndEnabledUpTo(hFirst, hTop))
            return FALSE;
        if (IsDialogWindow(hTop))
            ::SendMessage(hTop, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
        else
            ::SetFocus(hFirst);
        hFocus = ::GetFocus();
        if (hFocus == NULL || !::IsChild(hTop, hFocus) || !DialogManagerReaches(hTop, hFocus))
            return FALSE;
    }
    pMsg->hwnd = hFocus;
    return TRUE;
}
} // namespace

BOOL AfxIsDialogMessage(HWND hDlg, MSG* pMsg, AFX_DIALOG_MANAGER pfnManager)
{
    if (pfnManager == NULL)
        pfnManager = &SystemDialogManager;
    const HWND hTop = DialogManagerTop(hDlg);
    if (pMsg->hwnd != NULL && (pMsg->hwnd == hDlg || ::IsChild(hDlg, pMsg->hwnd)) &&
        !DialogManagerReaches(hTop, pMsg->hwnd))
    {
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        {
            if (!KeyToTheKeyboard(hTop, pMsg))
                return TRUE;
        }
        else
        {
            // Taken as the dialog manager takes what it does not handle itself: no accelerator of
            // the windows around the dialog sees it.
            ::TranslateMessage(pMsg);
            ::DispatchMessage(pMsg);
            return TRUE;
        }
    }
    const HWND hBefore = ::GetFocus();
    const BOOL bTaken = pfnManager(hDlg, pMsg);
    // Tab, a mnemonic or an arrow moved the keyboard: a window the dialog sits in (one that
    // scrolls it) learns which control has it now.
    const HWND hFocus = ::GetFocus();
    if (bTaken && hFocus != hBefore && hFocus != NULL && ::IsChild(hDlg, hFocus) &&
        (::GetWindowLongA(hDlg, GWL_STYLE) & WS_CHILD) != 0)
        ::SendMessage(::GetParent(hDlg), WM_CHILDFOCUSMOVED, reinterpret_cast<WPARAM>(hFocus), 0);
    return bTaken;
}
