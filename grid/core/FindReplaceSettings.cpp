// The shared find and replace settings.
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/Data.h"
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
    CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
    CString strTyped;
    if (pData == NULL || !pData->GetTypedValueRowCol(nRow, nCol, strTyped) || strTyped.Left(1) != "=")
        return FALSE;
    strText = strTyped;
    return TRUE;
}
