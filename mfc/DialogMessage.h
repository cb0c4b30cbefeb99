// The dialog manager's keyboard handling (IsDialogMessage) for the framework's dialogs and forms,
// kept out of windows it cannot walk back from.
#pragma once
#include "AfxCore.h"

// IsDialogMessage for a message of hDlg's. The dialog manager's mnemonic search walks round the
// dialog from the message's window, going down only into shown, enabled windows: from a window
// below a hidden or disabled one (a field of a page no longer shown) it never comes back and
// searches for ever. Such a message is dispatched as the dialog manager would, without the search.
BOOL AfxIsDialogMessage(HWND hDlg, MSG* pMsg);
