// Moving data when sorting.
#include "grid/features/GridSortMoveDataImp.h"
#include "grid/core/AppData.h"
#include "grid/core/Data.h"
#include <vector>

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
    INT_PTR n = awOrder.GetSize();
    if ((INT_PTR)nFirst >= array.GetSize() || n == 0)
        return; // nothing stored in the block
    if (array.GetSize() < (INT_PTR)nFirst + n)
        array.SetSize((INT_PTR)nFirst + n);
    std::vector<void*> old((size_t)n);
    for (INT_PTR i = 0; i < n; i++)
        old[(size_t)i] = array.GetAt((INT_PTR)nFirst + i);
    for (INT_PTR i = 0; i < n; i++)
        array.SetAt((INT_PTR)nFirst + i, old[awOrder.GetAt(i)]);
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
