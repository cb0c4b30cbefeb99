// One write into cells: whether its target takes it, and the held recalculation.
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridCore.h"
#include "grid/core/Data.h"
#include "grid/core/GridParam.h"
#include "grid/core/StylesMap.h"
#include "grid/core/RefusedWriteNotice.h"
#include "GridIds.h"
#include <algorithm>

namespace
{
BOOL MarksReadOnly(const CGXStyle& style)
{
    return style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
}

// Whether a base style of the grid's marks cells read-only: asked for each range a write meets,
// such as each of a workbook's merged ranges as it is read.
BOOL BaseStyleMarksReadOnly(CGXGridCore* pGrid)
{
    const CGXStylesMap* pMap = pGrid->GetParam()->GetStylesMap();
    return pMap != NULL && pMap->AnyStyle(MarksReadOnly);
}

// A style the cells of the range may take their read-only setting from, other than their own:
// a base style, the table's, or the style of one of the range's rows or columns.
BOOL SharedStyleMarksReadOnly(CGXGridCore* pGrid, const CGXCellRange& range)
{
    if (BaseStyleMarksReadOnly(pGrid))
        return TRUE;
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

// Whether the style the grid composes for the cell marks it read-only (pScratch: a style to
// compose into, which is emptied first).
BOOL ComposedMarksReadOnly(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CGXStyle* pScratch)
{
    CGXCellWriteGate::s_nCellsComposed++;
    pScratch->Free();
    pGrid->ComposeStyleRowCol(nRow, nCol, pScratch, TRUE);
    return MarksReadOnly(*pScratch);
}

// Whether the cell's own stored style marks it read-only (scratch: a style to read into, kept from
// cell to cell). The scratch style holds a value, so that the plain data object does not copy a
// stored cell's text into it for each cell of a large block; the read-only setting is cleared
// before each cell, so that each cell's own is read.
BOOL OwnStyleMarksReadOnly(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CGXStyle& scratch)
{
    if (!scratch.GetInclude(CGXStyle::ibValue))
        scratch.SetValue("");
    scratch.SetInclude(CGXStyle::ibReadOnly, FALSE);
    return pGrid->GetStyleRowCol(nRow, nCol, scratch, gxApplyNew, 0) && MarksReadOnly(scratch);
}

// Whether a cell of the range holds a style of its own that marks it read-only, as
// OwnStyleMarksReadOnly reads it, read in place from a plain data object (GXPlainDataOf), the
// rows ahead fetched meanwhile: a sort asks it of every cell of its rows.
BOOL StoredStyleMarksReadOnly(const CGXData& data, const CGXCellRange& range)
{
    for (ROWCOL r = range.top; r <= range.bottom && r <= data.m_nRows; r++)
    {
        data.PrefetchRowsAhead(r, range.bottom, range.left, range.right, FALSE);
        for (ROWCOL c = range.left; c <= range.right && c <= data.m_nCols; c++)
        {
            const CGXStyle* pStyle = data.GetStoredStyle(r, c, 0);
            if (pStyle != NULL && MarksReadOnly(*pStyle))
                return TRUE;
        }
    }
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
        if (const CGXData* pData = GXPlainDataOf(pGrid))
            return StoredStyleMarksReadOnly(*pData, range);
        CGXStyle style;
        for (ROWCOL r = range.top; r <= range.bottom; r++)
            for (ROWCOL c = range.left; c <= range.right; c++)
                if (OwnStyleMarksReadOnly(pGrid, r, c, style))
                    return TRUE;
        return FALSE;
    }
    CGXStyle* pComposed = pGrid->CreateStyle();
    BOOL bFound = FALSE;
    for (ROWCOL r = range.top; r <= range.bottom && !bFound; r++)
        for (ROWCOL c = range.left; c <= range.right && !bFound; c++)
            bFound = ComposedMarksReadOnly(pGrid, r, c, pComposed);
    pGrid->RecycleStyle(pComposed);
    return bFound;
}

// Whether a row's, column's or the table's style may mark the cells that take it read-only:
// itself, or through a base style while one of those marks cells read-only.
BOOL LineMayMarkReadOnly(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL bBaseReadOnly)
{
    CGXStyle style;
    if (!pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, -1))
        return FALSE;
    if (style.GetInclude(CGXStyle::ibReadOnly))
        return style.GetReadOnly();
    return bBaseReadOnly && style.GetInclude(CGXStyle::ibBaseStyle);
}
// A refusal is noted for the action the user asked for, which tells it once when it ends.
BOOL Noted(CGXGridCore* pGrid, BOOL bRefused)
{
    if (bRefused)
    {
        CGXRefusedWriteNotice::Note(pGrid, GX_IDS_PROTECTEDCELLS);
        CGXCellWriteGate::NoteRefused(pGrid);
    }
    return bRefused;
}
// The grid's landing state while a write lands on it, else NULL.
CGXGridCore::GateState* LandingOf(CGXGridCore* pGrid)
{
    return pGrid->m_gate.nLandings > 0 ? &pGrid->m_gate : NULL;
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

CGXCellWriteGate::CGXCellWriteGate(CGXGridCore* pGrid, BOOL bCommand) : CGXCellWriteGate(pGrid)
{
    if (!bCommand)
        return;
    // Counted first: the destructor takes off only what it counted.
    pGrid->m_gate.nCommands++;
    m_pCommandGrid = pGrid;
}

CGXCellWriteGate::~CGXCellWriteGate()
{
    if (m_pCommandGrid != NULL)
        m_pCommandGrid->m_gate.nCommands--;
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

unsigned long long CGXCellWriteGate::s_nCellsComposed = 0;
void CGXCellWriteGate::NoteUnchanged(CGXGridCore* pGrid)
{
    if (CGXGridCore::GateState* pLanding = LandingOf(pGrid))
        pLanding->nUnchanged++;
}

void CGXCellWriteGate::NoteRefused(CGXGridCore* pGrid)
{
    if (CGXGridCore::GateState* pLanding = LandingOf(pGrid))
        pLanding->nRefused++;
}

BOOL CGXCellWriteGate::RefusesReorder(CGXGridCore* pGrid)
{
    if (!pGrid->IsStructureLocked())
        return FALSE;
    NoteRefused(pGrid);
    return TRUE;
}

BOOL CGXCellWriteGate::Lands(CGXGridCore* pGrid, const std::function<BOOL()>& write)
{
    CGXGridCore::GateState& landing = pGrid->m_gate;
    landing.nLandings++;
    const CGXGridCore::GateState before = landing;
    // The last landing to close leaves nothing counted for the next.
    struct Close
    {
        CGXGridCore::GateState& landing;
        ~Close()
        {
            if (--landing.nLandings == 0)
                landing.nUnchanged = landing.nRefused = 0;
        }
    } close{landing};
    // A cell refused or failed beside cells that changed still fails the write: its caller takes
    // back what did change rather than taking a part for the whole.
    const BOOL bChanged = write();
    if (landing.nRefused != before.nRefused)
        return FALSE;
    return bChanged || landing.nUnchanged != before.nUnchanged;
}

BOOL CGXCellWriteGate::StoresCell(CGXGridCore* pGrid, const std::function<BOOL()>& store)
{
    CGXGridCore::GateState* pLanding = LandingOf(pGrid);
    const unsigned long long nUnchanged = pLanding != NULL ? pLanding->nUnchanged : 0;
    auto data = [pGrid]() { return pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL; };
    // Only what this store says of its own failure is told: an earlier store's is dropped, and
    // an error a recalculation left is not this store's.
    if (CGXData* pData = data())
        pData->TakeStoreFailureText();
    const BOOL bDone = store();
    if (!bDone && pLanding != NULL && pLanding->nUnchanged == nUnchanged)
    {
        pLanding->nRefused++;
        // A formula text the data object could not read names the cell and what is wrong there:
        // the user is told it, and the recalculation does not tell it again.
        CGXData* pData = data();
        const CString strWhy = pData != NULL ? pData->TakeStoreFailureText() : CString();
        if (!strWhy.IsEmpty())
        {
            pGrid->UpdateRecalcState(TRUE);
            CGXRefusedWriteNotice::Note(pGrid, GX_IDS_FORMULANOTSTORED, strWhy);
        }
    }
    return bDone;
}

void CGXCellWriteGate::Written(CGXGridCore* pGrid)
{
    pGrid->m_nCellWrites++;
}

BOOL CGXCellWriteGate::RunsCommand(const CGXGridCore* pGrid)
{
    return pGrid->m_gate.nCommands > 0;
}

BOOL CGXCellWriteGate::Refuses(CGXGridCore* pGrid, const CGXCellRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bProtectReadOnly)
        return FALSE;
    if (pGrid->IsReadOnly())
        return Noted(pGrid, TRUE);
    // Only cells the grid has can be read-only: the rest of a write that grows the grid is new.
    CGXCellRange cells = range;
    cells.ExpandToCells(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
    cells.bottom = std::min(cells.bottom, pGrid->GetRowCount());
    cells.right = std::min(cells.right, pGrid->GetColCount());
    return Noted(pGrid, cells.top <= cells.bottom && cells.left <= cells.right &&
                            RangeHasReadOnlyCell(pGrid, cells));
}

BOOL CGXCellWriteGate::RefusesCells(CGXGridCore* pGrid, const CGXCellRange& range, const CellList& cells)
{
    return RefusesCells(pGrid, range, cells.size(), [&](size_t i) { return cells[i]; });
}

BOOL CGXCellWriteGate::RefusesCells(CGXGridCore* pGrid, const CGXCellRange& range, size_t nCells,
                                    const std::function<std::pair<ROWCOL, ROWCOL>(size_t)>& cellAt)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bProtectReadOnly)
        return FALSE;
    if (pGrid->IsReadOnly())
        return Noted(pGrid, TRUE);
    CGXCellRange inGrid = range;
    inGrid.bottom = std::min(inGrid.bottom, pGrid->GetRowCount());
    inGrid.right = std::min(inGrid.right, pGrid->GetColCount());
    if (inGrid.top > inGrid.bottom || inGrid.left > inGrid.right)
        return FALSE;
    // What every cell the write leaves unlisted takes (the table's style, the standard style, a
    // heading's base style): the whole range is asked, which stops at its first read-only cell.
    const BOOL bBaseReadOnly = BaseStyleMarksReadOnly(pGrid);
    const BOOL bHeadings = inGrid.top <= pGrid->GetHeaderRows() || inGrid.left <= pGrid->GetHeaderCols();
    const BOOL bDefaults =
        pParam->GetStylesMap() != NULL && (MarksReadOnly(pGrid->GetDefaultBaseStyle()) ||
                                           (bHeadings && (MarksReadOnly(pGrid->GetRowHeaderBaseStyle()) ||
                                                          MarksReadOnly(pGrid->GetColHeaderBaseStyle()))));
    if (bDefaults || LineMayMarkReadOnly(pGrid, 0, 0, bBaseReadOnly))
        return Noted(pGrid, RangeHasReadOnlyCell(pGrid, inGrid));

    // Otherwise a cell not listed holds nothing of its own: only the rows and columns whose style
    // may mark it read-only make it so, and their cells in the range are composed. A listed cell
    // is composed while a base style marks cells read-only (its own style may take it), else its
    // own style is read.
    std::vector<ROWCOL> rows, cols;
    for (ROWCOL r = std::max<ROWCOL>(inGrid.top, 1); r <= inGrid.bottom; r++)
        if (LineMayMarkReadOnly(pGrid, r, 0, bBaseReadOnly))
            rows.push_back(r);
    for (ROWCOL c = std::max<ROWCOL>(inGrid.left, 1); c <= inGrid.right; c++)
        if (LineMayMarkReadOnly(pGrid, 0, c, bBaseReadOnly))
            cols.push_back(c);
    CGXStyle* pComposed = pGrid->CreateStyle();
    CGXStyle own;
    BOOL bFound = FALSE;
    for (size_t i = 0; i < rows.size() && !bFound; i++)
        for (ROWCOL c = inGrid.left; c <= inGrid.right && !bFound; c++)
            bFound = ComposedMarksReadOnly(pGrid, rows[i], c, pComposed);
    for (size_t i = 0; i < cols.size() && !bFound; i++)
        for (ROWCOL r = inGrid.top; r <= inGrid.bottom && !bFound; r++)
            if (!std::binary_search(rows.begin(), rows.end(), r))
                bFound = ComposedMarksReadOnly(pGrid, r, cols[i], pComposed);
    for (size_t i = 0; i < nCells && !bFound; i++)
    {
        const std::pair<ROWCOL, ROWCOL> cell = cellAt(i);
        if (!inGrid.ContainsCell(cell.first, cell.second) ||
            std::binary_search(rows.begin(), rows.end(), cell.first) ||
            std::binary_search(cols.begin(), cols.end(), cell.second))
            continue;
        bFound = bBaseReadOnly ? ComposedMarksReadOnly(pGrid, cell.first, cell.second, pComposed)
                               : OwnStyleMarksReadOnly(pGrid, cell.first, cell.second, own);
    }
    pGrid->RecycleStyle(pComposed);
    return Noted(pGrid, bFound);
}

BOOL CGXCellWriteGate::RefusesLines(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast)
{
    CGXCellRange cells = bRows
                             ? CGXCellRange(nFirst, pGrid->GetHeaderCols() + 1, nLast, pGrid->GetColCount())
                             : CGXCellRange(pGrid->GetHeaderRows() + 1, nFirst, pGrid->GetRowCount(), nLast);
    return Refuses(pGrid, cells);
}
