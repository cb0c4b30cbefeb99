// A paste refused because its block does not fit the grid.
#include "grid/core/PasteNotFitException.h"
#include "GridIds.h"

IMPLEMENT_DYNAMIC(CGXPasteNotFitException, CException)

BOOL CGXPasteNotFitException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return LoadMessage(GX_IDS_PASTENOTFIT, lpszError, nMaxError, pnHelpContext);
}

void AFXAPI GXThrowPasteNotFitException()
{
    throw new CGXPasteNotFitException;
}
