// The dialog manager's keyboard handling (IsDialogMessage) for the framework's dialogs, forms and
// property sheets, kept out of windows it cannot walk back from.
#pragma once
#include "AfxCore.h"

// What hands a dialog's message to the dialog manager: the system's IsDialogMessage by default, a
// property sheet's own (which turns its pages first) for a sheet.
typedef BOOL (*AFX_DIALOG_MANAGER)(HWND hDlg, MSG* pMsg);

// IsDialogMessage for a message of hDlg's. The dialog manager's mnemonic search walks round the
// dialog from the message's window, going down only into shown, enabled windows: from a window
// below a hidden or disabled one (a field of a page no longer shown) it never comes back and
// searches for ever. A key for such a window goes to the control in sight that has the keyboard,
// which takes it from the hidden one first, and is dropped when the dialog has no such control:
// it never changes a field the user cannot see. Any other message for such a window is dispatched
// as the dialog manager would, without the search.
BOOL AfxIsDialogMessage(HWND hDlg, MSG* pMsg, AFX_DIALOG_MANAGER pfnManager = NULL);
