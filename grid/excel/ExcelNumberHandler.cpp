#include "ExcelNumberHandler.h"
#include "ExcelHandlerSupport.h"
#include "grid/core/GridCore.h"

IMPLEMENT_DYNCREATE(CGXExcelNumberHandler, CGXExcelHandler)

BOOL CGXExcelNumberHandler::ReadRecord(IStream* pStream, gxexpointer target, DWORD nLength)
{
    ResetRecord();
    CGXExcelFieldDesc fields[4];
    fields[0].SetWord(&m_nRow);
    fields[1].SetWord(&m_nCol);
    fields[2].SetXF(&m_nXF);
    fields[3].SetDouble(&m_dValue);
    ReadFieldList(pStream, fields, 4);
    return CGXExcelHandler::ReadRecord(pStream, target, nLength);
}

BOOL CGXExcelNumberHandler::WriteRecord(IStream*, gxexpointer, DWORD*, DWORD)
{
    return TRUE;
}

void CGXExcelNumberHandler::ResetRecord()
{
    m_nRow = m_nCol = m_nXF = 0;
    m_dValue = 0;
}

BOOL CGXExcelNumberHandler::ApplyToGrid(CGXGridCore* pGrid, DWORD)
{
    // A time of day stays the number it is: its format shows it as the time, and a text of it
    // would lose the day and what its format leaves out.
    CGXStyle* pStyle = pGrid->CreateStyle();
    GXExApplyXF(m_nXF, pStyle);
    GXExStoreNumberCell(pGrid, m_nRow, m_nCol, pStyle, m_dValue);
    return TRUE;
}
