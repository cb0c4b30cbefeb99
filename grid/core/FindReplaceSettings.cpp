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
    CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
    if (pData == NULL || !pData->EvaluatesFormulas())
        return FALSE;
    // Type 1 asks for the cell as typed: the formula, not its value.
    CGXStyle* pStyle = pGrid->CreateStyle();
    BOOL bFormula =
        pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 1) && pStyle->GetValue().Left(1) == "=";
    if (bFormula)
        strText = pStyle->GetValue();
    pGrid->RecycleStyle(pStyle);
    return bFormula;
}
