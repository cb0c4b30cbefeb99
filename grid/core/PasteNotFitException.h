// CGXPasteNotFitException: a paste refused because its block does not fit the grid. Thrown from
// within the paste, where the clipboard is still open; the grid's paste says why once the
// clipboard is closed again and what was begun is given back. Whoever catches it calls Delete().
#pragma once
#include "afx.h"

class CGXPasteNotFitException : public CException
{
    DECLARE_DYNAMIC(CGXPasteNotFitException)

  public:
    // Overridables
    // "Der eingefügte Bereich passt nicht in die Tabelle."
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;
};

[[noreturn]] void AFXAPI GXThrowPasteNotFitException();
