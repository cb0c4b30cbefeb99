#include "ExcelCellWriter.h"
#include "ExcelTokenWriter.h"
#include "ExcelText.h"
#include "ExcelXFTable.h"
#include "grid/core/Data.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaSheet.h"
#include "GridIds.h"
#include <algorithm>
#include <cstdlib>

namespace
{
const WORD RECORD_BLANK = 0x201;
const WORD RECORD_LABEL = 0x204;
const WORD RECORD_NUMBER = 0x203;
const BYTE LABEL_WIDE = 1;

// UTF-16 characters of an ANSI text (bytes are an upper bound for them).
DWORD WideLength(const CString& strText)
{
    if ((DWORD)strText.GetLength() <= GX_EXCEL_MAX_TEXT)
        return (DWORD)strText.GetLength();
    return (DWORD)GXExAnsiToWide(strText).size();
}

BOOL TextTooLong(const CGXStyle* pStyle)
{
    return pStyle != NULL && pStyle->GetInclude(CGXStyle::ibValue) && pStyle->GetValueType() == GX_VT_TEXT &&
           WideLength(pStyle->GetValue()) > GX_EXCEL_MAX_TEXT;
}

// A grid's cell refused by the workbook's limits while the cells are walked: the message's text
// and the cell, named for the message, so that the user knows what to undo, move or shorten.
struct LimitRefusal
{
    UINT nWhy;
    ROWCOL nRow, nCol;
};

// A text longer than a workbook's cell holds.
[[noreturn]] void RefuseLongText(ROWCOL nRow, ROWCOL nCol)
{
    throw LimitRefusal{GX_IDS_EXCEL_TEXTPASTLIMITS, nRow, nCol};
}

// A cell past the workbook's last row or column.
[[noreturn]] void RefuseFarCell(ROWCOL nRow, ROWCOL nCol)
{
    throw LimitRefusal{GX_IDS_EXCEL_CELLPASTLIMITS, nRow, nCol};
}

// The places of the sheet's cells and of the formulas kept as read (one whose saved value is
// empty text leaves the engine no cell), by row, then column, in engine numbering: a save costs
// what the cells hold, not the rectangle around them.
std::vector<std::pair<DWORD, DWORD>> PlacesInOrder(int nSheet,
                                                   const std::vector<std::pair<ROWCOL, ROWCOL>>& kept)
{
    std::vector<std::pair<DWORD, DWORD>> places;
    GX_RANGE extent;
    if (GXGetUsedExtent(nSheet, &extent))
    {
        GX_RANGE_ITER it;
        GXRangeIterInit(&it, nSheet, extent, GX_POOL_ALL);
        while (GX_CELL* pCell = GXRangeIterNext(&it))
            places.emplace_back(pCell->nRow, pCell->nCol);
    }
    for (const auto& place : kept)
        places.emplace_back((DWORD)place.first, (DWORD)place.second - 1);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    CGXExcelCellWriter::s_nPlacesVisited += places.size();
    return places;
}

// Raises a LimitRefusal when a stored cell of the grid lies past the workbook's limits.
void CheckLimits(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid != NULL ? pGrid->GetParam() : NULL;
    CGXData* pData = pParam != NULL ? pParam->GetData() : NULL;
    if (pData == NULL)
        return;
    if (CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet())
    {
        // A formula kept as read lies where the file can hold it as much as any other cell.
        int nSheet = pSheet->GetEngineSheet();
        for (const auto& place : PlacesInOrder(nSheet, pSheet->GetForeignFormulaPlaces()))
        {
            if (place.first > GX_EXCEL_MAX_ROWS || place.second + 1 > GX_EXCEL_MAX_COLS)
                RefuseFarCell(place.first, place.second + 1);
            GX_CELL* pCell = GXFindCellRecord(nSheet, place.first, place.second);
            if (pCell != NULL && pCell->Content() == GX_CONTENT_TEXT &&
                WideLength(GXCellText(pCell)) > GX_EXCEL_MAX_TEXT)
                RefuseLongText(place.first, place.second + 1);
        }
        return;
    }
    pData->ForEachCellStyle([](ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) {
        if (nRow > GX_EXCEL_MAX_ROWS || nCol > GX_EXCEL_MAX_COLS)
            RefuseFarCell(nRow, nCol);
        if (TextTooLong(&style))
            RefuseLongText(nRow, nCol);
    });
}
} // namespace

unsigned long long CGXExcelCellWriter::s_nPlacesVisited = 0;

CGXExcelCellWriter::CGXExcelCellWriter(IStream* pStream, DWORD* pTotal, DWORD nSheet)
    : m_pStream(pStream), m_pTotal(pTotal), m_nSheet(nSheet), m_record(RECORD_BLANK)
{
}

BOOL CGXExcelCellWriter::FitsLimits(CGXGridCore* pGrid, CString& strWhy, const CString& strSheet)
{
    strWhy.Empty();
    try
    {
        CheckLimits(pGrid);
    }
    catch (const LimitRefusal& refusal)
    {
        const char* pszColumn = refusal.nCol >= 1 ? ColumnLetters((DWORD)(refusal.nCol - 1)) : NULL;
        CString strCell;
        strCell.Format("%s%lu", pszColumn != NULL ? pszColumn : "", (unsigned long)refusal.nRow);
        AfxFormatString2(strWhy, refusal.nWhy, strCell, strSheet);
        return FALSE;
    }
    return TRUE;
}

BOOL CGXExcelCellWriter::GetStoredRange(CGXGridCore* pGrid, CGXCellRange& range)
{
    CGXGridParam* pParam = pGrid != NULL ? pGrid->GetParam() : NULL;
    CGXData* pData = pParam != NULL ? pParam->GetData() : NULL;
    if (pData == NULL)
        return FALSE;
    if (CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet())
    {
        GX_RANGE extent;
        if (!GXGetUsedExtent(pSheet->GetEngineSheet(), &extent))
            return FALSE;
        // Engine columns count from 0, grid columns from 1.
        range.SetCells(extent.Row1(), extent.Col1() + 1, extent.Bottom(), extent.Right() + 1);
        return TRUE;
    }
    BOOL bAny = FALSE;
    pData->ForEachCellStyle([&](ROWCOL nRow, ROWCOL nCol, const CGXStyle&) {
        if (!bAny)
            range.SetCells(nRow, nCol, nRow, nCol);
        range.top = std::min(range.top, nRow);
        range.left = std::min(range.left, nCol);
        range.bottom = std::max(range.bottom, nRow);
        range.right = std::max(range.right, nCol);
        bAny = TRUE;
    });
    return bAny;
}

WORD CGXExcelCellWriter::LookupXF(ROWCOL nRow, ROWCOL nCol) const
{
    return m_pXFs != NULL ? (WORD)m_pXFs->LookupXF(nRow, nCol) : 0;
}

void CGXExcelCellWriter::WriteCells(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        throw gxExcelErrNoParam;
    CGXData* pData = pParam->GetData();
    if (pData == NULL)
        throw gxExcelErrNoData;
    CGXExcelXFTable* pXFTable = GXExGetXFTable();
    if (pXFTable == NULL)
        throw gxExcelErrNoTable;
    CString strWhy;
    if (!FitsLimits(pGrid, strWhy))
        throw gxExcelErrBadTarget;
    m_pXFs = pXFTable->GetXFArray(m_nSheet);

    CGXFormulaSheet* pSheet = pGrid->GetFormulaSheet();
    if (pSheet == NULL)
    {
        pData->ForEachCellStyle(
            [this](ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) { WriteStyleCell(nRow, nCol, style); });
        return;
    }
    int nSheet = pSheet->GetEngineSheet();
    const std::vector<std::pair<ROWCOL, ROWCOL>> kept = pSheet->GetForeignFormulaPlaces();
    size_t nNextKept = 0;
    CGXStyle style;
    for (const auto& at : PlacesInOrder(nSheet, kept))
    {
        const DWORD r = at.first, c = at.second;
        GX_CELL* pCell = GXFindCellRecord(nSheet, r, c);
        const std::pair<ROWCOL, ROWCOL> place(r, c + 1);
        while (nNextKept < kept.size() && kept[nNextKept] < place)
            nNextKept++;
        const bool bKept = nNextKept < kept.size() && kept[nNextKept] == place;
        if (pCell == NULL && !bKept)
            continue;
        // A formula shown as the value another program saved goes back as read.
        if (const std::vector<BYTE>* pTokens = bKept ? pSheet->GetForeignFormula(r, c + 1) : NULL)
        {
            std::vector<BYTE> records;
            GXBuildFormulaRecords(nSheet, pCell, *pTokens, (WORD)(r - 1), (WORD)c, LookupXF(r, c + 1),
                                  records);
            GXExWriteBytes(m_pStream, records.data(), (ULONG)records.size(), m_pTotal);
            continue;
        }
        if (pCell == NULL)
            continue;
        // An error value is written as the file's error formula: it stays an error.
        if (pCell->pFormula != NULL || pCell->ValueKind() == GX_CELLVALUE_EMPTY ||
            pCell->ValueKind() == GX_CELLVALUE_ERROR)
        {
            WriteFormulaCell(pGrid, nSheet, pCell, r, c + 1);
            continue;
        }
        // A number needs no style: the sheet would only format its text.
        if (pCell->ValueKind() == GX_CELLVALUE_NUMBER)
        {
            WriteNumber(r, c + 1, pCell->dValue);
            continue;
        }
        style.Free();
        pGrid->GetStyleRowCol(r, c + 1, style, gxCopy, 0);
        WriteStyleCell(r, c + 1, style, pCell->ValueKind() == GX_CELLVALUE_NUMBER ? &pCell->dValue : NULL);
    }
}

void CGXExcelCellWriter::WriteFormulaCell(CGXGridCore* pGrid, int nEngineSheet, GX_CELL* pCell, ROWCOL nRow,
                                          ROWCOL nCol)
{
    std::vector<BYTE> records;
    if (GXBuildFormulaRecords(nEngineSheet, pCell, (WORD)(nRow - 1), (WORD)(nCol - 1), LookupXF(nRow, nCol),
                              records))
    {
        GXExWriteBytes(m_pStream, records.data(), (ULONG)records.size(), m_pTotal);
        return;
    }
    // What the tokens cannot say is written as the cell's value (computed by the fetch).
    CGXStyle style;
    pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, 0);
    WriteStyleCell(nRow, nCol, style, pCell->ValueKind() == GX_CELLVALUE_NUMBER ? &pCell->dValue : NULL);
}

void CGXExcelCellWriter::WriteNumber(ROWCOL nRow, ROWCOL nCol, double dValue)
{
    m_record.Reset(RECORD_NUMBER);
    m_record.AddWord((WORD)(nRow - 1)).AddWord((WORD)(nCol - 1)).AddWord(LookupXF(nRow, nCol));
    m_record.AddDouble(dValue);
    m_record.Write(m_pStream, m_pTotal);
}

void CGXExcelCellWriter::WriteStyleCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                        const double* pNumber)
{
    BOOL bValue = style.GetInclude(CGXStyle::ibValue);
    UINT nType = style.GetValueType();
    if (bValue && nType == GX_VT_NUMBER)
    {
        WriteNumber(nRow, nCol, pNumber != NULL ? *pNumber : atof(style.GetValue()));
        return;
    }
    WORD nXF = LookupXF(nRow, nCol);
    if (bValue && nType == GX_VT_TEXT && !style.GetValue().IsEmpty())
    {
        std::vector<WORD> text = GXExAnsiToWide(style.GetValue());
        m_record.Reset(RECORD_LABEL);
        m_record.AddWord((WORD)(nRow - 1)).AddWord((WORD)(nCol - 1)).AddWord(nXF);
        m_record.AddWord((WORD)text.size()).AddByte(LABEL_WIDE);
        for (WORD ch : text)
            m_record.AddWord(ch);
        m_record.Write(m_pStream, m_pTotal);
        return;
    }
    if (bValue && nType != GX_VT_TEXT)
        return;
    m_record.Reset(RECORD_BLANK);
    m_record.AddWord((WORD)(nRow - 1)).AddWord((WORD)(nCol - 1)).AddWord(nXF);
    m_record.Write(m_pStream, m_pTotal);
}
