#include "ExcelDimensionHandler.h"
#include "ExcelCellWriter.h"
#include "ExcelHandlerSupport.h"
#include "ExMapHolder.h"
#include "grid/core/Data.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/FormulaSheet.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CGXExcelDimensionHandler, CGXExcelHandler)

namespace
{
// Room the grid gets beyond the used range, and its largest size.
const DWORD SPARE_ROWS = 100;
const DWORD SPARE_COLS = 10;
const DWORD MAX_GRID_ROWS = 65535;
const DWORD MAX_GRID_COLS = 257;

// A grid of n rows or columns and its spare room, at most nMax; 0 for none.
ROWCOL Sized(ULONGLONG n, DWORD nSpare, DWORD nMax)
{
    return n == 0 ? 0 : (ROWCOL)std::min<ULONGLONG>(n + nSpare, nMax);
}

DWORD AtMost(ULONGLONG n, DWORD nMax)
{
    return n < nMax ? (DWORD)n : nMax;
}

// The fewest bytes a cell with a value takes in a stream: one number of a MULRK record.
const DWORD kSmallestCellBytes = 6;

// The bytes of the stream after its current position; 0 when the stream does not tell.
ULONGLONG BytesLeft(IStream* pStream)
{
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER pos;
    STATSTG stat;
    if (FAILED(pStream->Seek(zero, STREAM_SEEK_CUR, &pos)) || FAILED(pStream->Stat(&stat, STATFLAG_NONAME)))
        return 0;
    return stat.cbSize.QuadPart > pos.QuadPart ? stat.cbSize.QuadPart - pos.QuadPart : 0;
}
} // namespace

BOOL CGXExcelDimensionHandler::ReadRecord(IStream* pStream, gxexpointer target, DWORD nLength)
{
    CGXExcelFieldDesc fields[5];
    fields[0].SetDWord(&m_nFirstRow);
    fields[1].SetDWord(&m_nRowEnd);
    fields[2].SetWord(&m_nFirstCol);
    fields[3].SetWord(&m_nColEnd);
    fields[4].SetWord(&m_nReserved);
    ReadFieldList(pStream, fields, 5);
    m_bAnnounced = TRUE;
    // A range is no count of cells to trust: the cells that can follow it are bounded by the
    // bytes left, and the cells of all sheets of a read by the bytes after the read's first range,
    // so that each sheet's room is taken from what the others have not taken.
    const ULONGLONG nCellsAfter = BytesLeft(pStream) / kSmallestCellBytes;
    if (m_nCellsLeft == kCellsUnmeasured)
        m_nCellsLeft = nCellsAfter;
    ULONGLONG nRows = m_nRowEnd > m_nFirstRow ? m_nRowEnd - m_nFirstRow : 0;
    ULONGLONG nCols = m_nColEnd > m_nFirstCol ? m_nColEnd - m_nFirstCol : 0;
    m_nCellsAnnounced = (DWORD)std::min({nRows * nCols, nCellsAfter, m_nCellsLeft});
    m_nCellsLeft -= m_nCellsAnnounced;
    return CGXExcelHandler::ReadRecord(pStream, target, nLength);
}

BOOL CGXExcelDimensionHandler::WriteRecord(IStream* pStream, gxexpointer target, DWORD* pTotal, DWORD)
{
    CGXGridCore* pGrid = GXExTargetGrid(target);
    // The sheet's true used range, as the cells written span it (an empty sheet announces none);
    // a clipboard copy sets the block it copies, empty edges included, before it writes.
    if (GXExGetClipboardMode() != 1)
    {
        CGXCellRange used;
        if (CGXExcelCellWriter::GetStoredRange(pGrid, used))
            SetUsedRange(used);
        else
            m_nFirstRow = m_nRowEnd = m_nFirstCol = m_nColEnd = 0;
    }
    CGXExRecord record(GX_EXCEL_DIMENSIONS);
    record.AddDWord(m_nFirstRow).AddDWord(m_nRowEnd);
    record.AddWord(m_nFirstCol).AddWord(m_nColEnd).AddWord(0);
    record.Write(pStream, pTotal);
    return TRUE;
}

void CGXExcelDimensionHandler::SetUsedRange(const CGXCellRange& range)
{
    // A workbook's sheet holds no more: the cell writer refuses cells beyond it. A range with
    // no cell on the sheet is announced as an empty sheet's.
    if (range.top > GX_EXCEL_MAX_ROWS || range.left > GX_EXCEL_MAX_COLS)
    {
        m_nFirstRow = m_nRowEnd = m_nFirstCol = m_nColEnd = 0;
        return;
    }
    m_nFirstRow = AtMost(range.top > 0 ? range.top - 1 : 0, GX_EXCEL_MAX_ROWS);
    m_nRowEnd = AtMost(range.bottom, GX_EXCEL_MAX_ROWS);
    m_nFirstCol = (WORD)AtMost(range.left > 0 ? range.left - 1 : 0, GX_EXCEL_MAX_COLS);
    m_nColEnd = (WORD)AtMost(range.right, GX_EXCEL_MAX_COLS);
}

void CGXExcelDimensionHandler::ResetRecord()
{
    // The cells announced stay for the sheet's formulas to come, which may make it a formula sheet.
    m_nReachRow = m_nReachCol = 0;
    if (GXExGetClipboardMode() == 1)
        return;
    m_nFirstRow = m_nRowEnd = 0;
    m_nFirstCol = m_nColEnd = m_nReserved = 0;
}

BOOL CGXExcelDimensionHandler::ApplyToGrid(CGXGridCore* pGrid, DWORD)
{
    // Columns shaped before the used range came keep their places; rows and ranges shaped after
    // it grow the grid themselves.
    pGrid->SetRowCount(std::max(AtMost((ULONGLONG)m_nRowEnd + SPARE_ROWS, MAX_GRID_ROWS),
                                Sized(m_nReachRow, SPARE_ROWS, GX_EXCEL_MAX_ROWS)),
                       GX_INVALIDATE);
    pGrid->SetColCount(std::max(AtMost((ULONGLONG)m_nColEnd + SPARE_COLS, MAX_GRID_COLS),
                                Sized(m_nReachCol, SPARE_COLS, MAX_GRID_COLS)),
                       GX_INVALIDATE);
    ReserveFormulaCells(pGrid);
    return TRUE;
}

void CGXExcelDimensionHandler::ReserveFormulaCells(CGXGridCore* pGrid) const
{
    CGXFormulaSheet* pSheet = pGrid != NULL ? pGrid->GetFormulaSheet() : NULL;
    if (pSheet != NULL && m_nCellsAnnounced > 0)
        GXReserveCellRecords(pSheet->GetEngineSheet(), m_nCellsAnnounced);
}

void CGXExcelDimensionHandler::StartSheet()
{
    // A sheet without a used range of its own reserves nothing on the one before it.
    m_nReachRow = m_nReachCol = 0;
    m_nCellsAnnounced = 0;
}

void CGXExcelDimensionHandler::StartRead()
{
    StartSheet();
    m_nFirstRow = m_nRowEnd = 0;
    m_nFirstCol = m_nColEnd = m_nReserved = 0;
    m_bAnnounced = FALSE;
    m_nCellsAnnounced = 0;
    m_nCellsLeft = kCellsUnmeasured;
}

void CGXExcelDimensionHandler::Reach(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    m_nReachRow = std::max(m_nReachRow, std::min<ROWCOL>(nRow, GX_EXCEL_MAX_ROWS));
    m_nReachCol = std::max(m_nReachCol, std::min<ROWCOL>(nCol, MAX_GRID_COLS));
    if (pGrid->GetRowCount() < m_nReachRow)
        pGrid->SetRowCount(Sized(m_nReachRow, SPARE_ROWS, GX_EXCEL_MAX_ROWS), GX_INVALIDATE);
    if (pGrid->GetColCount() < m_nReachCol)
        pGrid->SetColCount(Sized(m_nReachCol, SPARE_COLS, MAX_GRID_COLS), GX_INVALIDATE);
}

BOOL CGXExcelDimensionHandler::CanReach(ROWCOL nRow, ROWCOL nCol)
{
    return nRow <= GX_EXCEL_MAX_ROWS && nCol <= MAX_GRID_COLS;
}

CGXExcelDimensionHandler* GXExGetDimensionHandler()
{
    CGXExcelHandlerMap* pHandlers = GXExGetHandlerMap();
    return pHandlers != NULL ? dynamic_cast<CGXExcelDimensionHandler*>(pHandlers->Lookup(GX_EXCEL_DIMENSIONS))
                             : NULL;
}

void GXExReachRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    if (CGXExcelDimensionHandler* pDimensions = GXExGetDimensionHandler())
        pDimensions->Reach(pGrid, nRow, nCol);
}
