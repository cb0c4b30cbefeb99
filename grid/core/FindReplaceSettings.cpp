// The shared find and replace settings.
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"

CGXFindReplaceSettings* AFXAPI GXGetFindReplaceSettings()
{
    static CGXFindReplaceSettings s_settings;
    return &s_settings;
}

BOOL AFXAPI GXGetFormulaSearchText(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CString& strText)
{
    // The cell as typed: the formula, not its value.
    CString strTyped;
    if (!pGrid->GetTypedValueRowCol(nRow, nCol, strTyped) || strTyped.Left(1) != "=")
        return FALSE;
    strText = strTyped;
    return TRUE;
}
