// One write into cells: whether its target takes it, and the held recalculation.
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridCore.h"
#include "grid/core/Data.h"
#include "grid/core/StylesMap.h"
#include <algorithm>

namespace
{
BOOL MarksReadOnly(const CGXStyle& style)
{
    return style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
}

// A style the cells of the range may take their read-only setting from, other than their own:
// a base style, the table's, or the style of one of the range's rows or columns.
BOOL SharedStyleMarksReadOnly(CGXGridCore* pGrid, const CGXCellRange& range)
{
    if (const CGXStylesMap* pMap = pGrid->GetParam()->GetStylesMap())
    {
        POSITION pos = pMap->GetStartPosition();
        while (pos != NULL)
        {
            WORD nID;
            CString strName;
            UINT nResourceID;
            const CGXStyle* pStyle;
            pMap->GetNextStyle(pos, nID, strName, nResourceID, pStyle);
            if (pStyle != NULL && MarksReadOnly(*pStyle))
                return TRUE;
        }
    }
    CGXStyle style;
    auto marks = [&](ROWCOL nRow, ROWCOL nCol) {
        style.SetInclude(CGXStyle::ibReadOnly, FALSE);
        return pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, -1) && MarksReadOnly(style);
    };
    if (marks(0, 0))
        return TRUE;
    for (ROWCOL r = std::max<ROWCOL>(range.top, 1); r <= range.bottom; r++)
        if (marks(r, 0))
            return TRUE;
    for (ROWCOL c = std::max<ROWCOL>(range.left, 1); c <= range.right; c++)
        if (marks(0, c))
            return TRUE;
    return FALSE;
}

// Whether the style the grid composes for a cell of the range marks it read-only. A cell takes
// that setting from the first of its own style, its row's, its column's, the table's and the
// base styles that has one: while none but the cells' own styles mark cells read-only, only the
// cells' own styles are read, one at a time; otherwise each cell is composed. No composed style
// is kept: a range over a whole sheet would keep millions.
BOOL RangeHasReadOnlyCell(CGXGridCore* pGrid, const CGXCellRange& range)
{
    if (!SharedStyleMarksReadOnly(pGrid, range))
    {
        CGXStyle style;
        for (ROWCOL r = range.top; r <= range.bottom; r++)
            for (ROWCOL c = range.left; c <= range.right; c++)
            {
                style.SetInclude(CGXStyle::ibReadOnly, FALSE);
                if (pGrid->GetStyleRowCol(r, c, style, gxCopy, 0) && MarksReadOnly(style))
                    return TRUE;
            }
        return FALSE;
    }
    CGXStyle* pComposed = pGrid->CreateStyle();
    BOOL bFound = FALSE;
    for (ROWCOL r = range.top; r <= range.bottom && !bFound; r++)
        for (ROWCOL c = range.left; c <= range.right && !bFound; c++)
        {
            pComposed->Free();
            pGrid->ComposeStyleRowCol(r, c, pComposed, TRUE);
            bFound = MarksReadOnly(*pComposed);
        }
    pGrid->RecycleStyle(pComposed);
    return bFound;
}

CGXData* DataOfGrid(CGXGridCore* pGrid)
{
    return pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
}
} // namespace

CGXCellWriteGate::CGXCellWriteGate(CGXGridCore* pGrid) : m_pData(DataOfGrid(pGrid))
{
    if (m_pData != NULL)
        m_pData->HoldRecalc(TRUE);
}

CGXCellWriteGate::~CGXCellWriteGate()
{
    // A write that throws still ends its hold; what the recalculation then throws is dropped,
    // since the write's own exception is on its way out.
    try
    {
        Release();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

void CGXCellWriteGate::Release()
{
    CGXData* pData = m_pData;
    m_pData = NULL;
    if (pData != NULL)
        pData->HoldRecalc(FALSE);
}

void CGXCellWriteGate::Written(CGXGridCore* pGrid)
{
    pGrid->m_nCellWrites++;
}

BOOL CGXCellWriteGate::Refuses(CGXGridCore* pGrid, const CGXCellRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bProtectReadOnly)
        return FALSE;
    if (pGrid->IsReadOnly())
        return TRUE;
    // Only cells the grid has can be read-only: the rest of a write that grows the grid is new.
    CGXCellRange cells = range;
    cells.ExpandToCells(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
    cells.bottom = std::min(cells.bottom, pGrid->GetRowCount());
    cells.right = std::min(cells.right, pGrid->GetColCount());
    return cells.top <= cells.bottom && cells.left <= cells.right && RangeHasReadOnlyCell(pGrid, cells);
}

BOOL CGXCellWriteGate::RefusesCells(CGXGridCore* pGrid, const CGXCellRange& range, const CellList& cells)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bProtectReadOnly)
        return FALSE;
    if (pGrid->IsReadOnly())
        return TRUE;
    CGXCellRange inGrid = range;
    inGrid.bottom = std::min(inGrid.bottom, pGrid->GetRowCount());
    inGrid.right = std::min(inGrid.right, pGrid->GetColCount());
    if (inGrid.top > inGrid.bottom || inGrid.left > inGrid.right)
        return FALSE;
    if (SharedStyleMarksReadOnly(pGrid, inGrid))
        return RangeHasReadOnlyCell(pGrid, inGrid);
    CGXStyle style;
    for (const auto& cell : cells)
    {
        if (!inGrid.ContainsCell(cell.first, cell.second))
            continue;
        style.SetInclude(CGXStyle::ibReadOnly, FALSE);
        if (pGrid->GetStyleRowCol(cell.first, cell.second, style, gxCopy, 0) && MarksReadOnly(style))
            return TRUE;
    }
    return FALSE;
}

BOOL CGXCellWriteGate::RefusesLines(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast)
{
    CGXCellRange cells = bRows
                             ? CGXCellRange(nFirst, pGrid->GetHeaderCols() + 1, nLast, pGrid->GetColCount())
                             : CGXCellRange(pGrid->GetHeaderRows() + 1, nFirst, pGrid->GetRowCount(), nLast);
    return Refuses(pGrid, cells);
}

BOOL CGXCellWriteGate::RefusesCell(CGXGridCore* pGrid, const CGXStyle* pOldStyle)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != NULL && pParam->m_bProtectReadOnly &&
           (pGrid->IsReadOnly() || (pOldStyle != NULL && MarksReadOnly(*pOldStyle)));
}
