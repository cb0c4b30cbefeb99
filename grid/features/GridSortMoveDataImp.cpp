// Moving data when sorting.
#include "grid/features/GridSortMoveDataImp.h"
#include "grid/core/AppData.h"
#include "grid/core/Data.h"

// Puts a data object's styles into a sorted order by permuting its pointer arrays in place. A row
// sort moves the row styles and whole rows of cells, while a column sort moves the column styles
// and then the cells inside each row that exists.
void AFXAPI GXInstallSortMoveDataImp()
{
    CGXAppData* pAppData = GXGetAppData();
    if (pAppData->m_pSortMoveDataImp != NULL)
        return;
    pAppData->m_pSortMoveDataImp = new CGXGridSortMoveDataImp;
    pAppData->AddComponent(pAppData->m_pSortMoveDataImp);
}

void CGXGridSortMoveDataImp::Permute(CGXPagedPtrArray& array, const CDWordArray& awOrder, ROWCOL nFirst)
{
    // A start beyond the largest array size has no entries to move, and the test bounds the cast.
    if (nFirst < (ROWCOL)CGXPagedPtrArray::kMaxSize)
        array.Permute(awOrder, (INT_PTR)nFirst);
}

BOOL CGXGridSortMoveDataImp::MoveDataRows(CGXData& data, const CDWordArray& awOrder, ROWCOL nFirst)
{
    Permute(data.m_apaRowStyles, awOrder, nFirst);
    Permute(data.m_apapCellStyle, awOrder, nFirst);
    return TRUE;
}

BOOL CGXGridSortMoveDataImp::MoveDataCols(CGXData& data, const CDWordArray& awOrder, ROWCOL nFirst)
{
    Permute(data.m_apaColStyles, awOrder, nFirst);
    const CGXStylePtrArrayPtrArray& rows = data.m_apapCellStyle;
    for (INT_PTR i = rows.NextFilled(0); i < rows.GetSize(); i = rows.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = rows.GetRow(i))
            Permute(*pRow, awOrder, nFirst);
    return TRUE;
}
