// Keyboard messages of dialogs and forms through the dialog manager.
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
// dialogs that hold child dialogs (DS_CONTROL).
BOOL DialogManagerReaches(HWND hDlg, HWND hWnd)
{
    if (hWnd == NULL || (hWnd != hDlg && !::IsChild(hDlg, hWnd)))
        return TRUE; // not this dialog's: the dialog manager passes it by itself
    HWND hDest = hDlg;
    for (HWND hParent; (::GetWindowLongA(hDest, GWL_STYLE) & DS_CONTROL) != 0 &&
                       IsDialogWindow(hParent = ::GetParent(hDest));)
        hDest = hParent;
    return hWnd == hDest || AfxIsShownAndEnabledUpTo(::GetParent(hWnd), hDest);
}
} // namespace

BOOL AfxIsDialogMessage(HWND hDlg, MSG* pMsg)
{
    if (DialogManagerReaches(hDlg, pMsg->hwnd))
    {
        const HWND hBefore = ::GetFocus();
        const BOOL bTaken = ::IsDialogMessage(hDlg, pMsg);
        // Tab, a mnemonic or an arrow moved the keyboard: a window the dialog sits in (one that
        // scrolls it) learns which control has it now.
        const HWND hFocus = ::GetFocus();
        if (bTaken && hFocus != hBefore && hFocus != NULL && ::IsChild(hDlg, hFocus) &&
            (::GetWindowLongA(hDlg, GWL_STYLE) & WS_CHILD) != 0)
            ::SendMessage(::GetParent(hDlg), WM_CHILDFOCUSMOVED, reinterpret_cast<WPARAM>(hFocus), 0);
        return bTaken;
    }
    // Taken as the dialog manager takes what it does not handle itself: no accelerator of the
    // windows around the dialog sees it.
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
    return TRUE;
}
