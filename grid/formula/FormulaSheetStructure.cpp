// The formula sheet: rows and columns inserted, removed, moved and sorted, and cells moved.
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/ReferenceAdjust.h"
#include "grid/formula/UndoEngineCellsInfo.h"
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

BOOL CGXFormulaSheet::InsertInEngine(BOOL bRows, DWORD nFirst, DWORD nCount)
{
    ForgetStaleForeignFormulas();
    BeginChange();
    if (!GXInsertRowsCols(m_nSheet, bRows, nFirst, nCount))
    {
        GetContext()->bKeepUndo = 0;
        return FALSE;
    }
    // Kept formulas move with their cells, their references as the engine's.
    ShiftForeignFormulas(bRows, nFirst, (long)nCount);
    RenewForeignPrints();
    EndChange(NULL, FALSE);
    return TRUE;
}

void CGXFormulaSheet::RemoveInEngine(BOOL bRows, DWORD nFirst, DWORD nCount, BOOL bLast)
{
    ForgetStaleForeignFormulas();
    // Lines removed at the end take back what growing gave: a reference past them keeps its
    // place in the engine, and so in the bytes; only what stands in them goes.
    if (bLast)
        ForgetForeignFormulasFrom(bRows, nFirst, TRUE);
    else
        ShiftForeignFormulas(bRows, nFirst, -(long)nCount);
    BeginChange();
    GXRemoveRowsCols(m_nSheet, bRows, nFirst, nCount, bLast);
    RenewForeignPrints();
    EndChange(NULL, FALSE);
}

void CGXFormulaSheet::MoveInEngine(BOOL bRows, DWORD nFirst, DWORD nLast, DWORD nDest)
{
    ForgetStaleForeignFormulas();
    BeginChange();
    if (GXMoveRowsCols(m_nSheet, bRows, nFirst, nLast, nDest))
    {
        // Kept formulas move with their lines, their references as the engine's.
        const DWORD nSpanFirst = std::min(nFirst, nDest), nSpanLast = std::max(nLast, nDest + nLast - nFirst);
        std::vector<DWORD> newIndex(nSpanLast - nSpanFirst + 1);
        for (DWORD i = 0; i < (DWORD)newIndex.size(); i++)
            newIndex[i] = GXMoveIndex(nSpanFirst + i, nFirst, nLast, nDest);
        ReorderForeignFormulas(bRows, nSpanFirst, newIndex, TRUE);
        RenewForeignPrints();
    }
    EndChange(NULL, FALSE);
}

// The sheet grows no further than its engine holds cells: a grid larger than that would keep
// cells the engine drops, and every way of growing the grid asks here. Lines added after the last
// one only grow the sheet: no cell lies there to move, and a formula that names a place beyond the
// old end still names that place (a workbook being read grows its grid as its rows are reached,
// after formulas that refer to them were stored).
BOOL CGXFormulaSheet::InsertRows(ROWCOL nRow, ROWCOL nCount)
{
    return (ULONGLONG)m_nRows + nCount <= GX_MAX_ROW &&
           (nRow > m_nRows || InsertInEngine(TRUE, EngineRow(nRow), nCount)) &&
           CGXData::InsertRows(nRow, nCount);
}

BOOL CGXFormulaSheet::InsertCols(ROWCOL nCol, ROWCOL nCount)
{
    return (ULONGLONG)m_nCols + nCount <= (ULONGLONG)GX_MAX_COL + 1 &&
           (nCol > m_nCols || InsertInEngine(FALSE, EngineCol(nCol), nCount)) &&
           CGXData::InsertCols(nCol, nCount);
}

// Only rows and columns that exist go; the last ones going take back what growing gave.
BOOL CGXFormulaSheet::RemoveRows(ROWCOL nFirst, ROWCOL nLast)
{
    if (nLast > m_nRows)
        nLast = m_nRows;
    if (nFirst >= 1 && nFirst <= nLast)
        RemoveInEngine(TRUE, EngineRow(nFirst), nLast - nFirst + 1, nLast == m_nRows);
    return CGXData::RemoveRows(nFirst, nLast);
}

BOOL CGXFormulaSheet::RemoveCols(ROWCOL nFirst, ROWCOL nLast)
{
    if (nLast > m_nCols)
        nLast = m_nCols;
    if (nFirst >= 1 && nFirst <= nLast)
        RemoveInEngine(FALSE, EngineCol(nFirst), nLast - nFirst + 1, nLast == m_nCols);
    return CGXData::RemoveCols(nFirst, nLast);
}

BOOL CGXFormulaSheet::MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    MoveInEngine(TRUE, EngineRow(nFirst), EngineRow(nLast), EngineRow(nDest));
    return CGXData::MoveRows(nFirst, nLast, nDest);
}

BOOL CGXFormulaSheet::MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    MoveInEngine(FALSE, EngineCol(nFirst), EngineCol(nLast), EngineCol(nDest));
    return CGXData::MoveCols(nFirst, nLast, nDest);
}

BOOL CGXFormulaSheet::CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol)
{
    GX_RANGE src = EngineRange(range);
    GX_RANGE dest;
    GXOffsetRange(&dest, src, EngineRow(nDestRow), EngineCol(nDestCol));
    // A kept formula goes with its copy, its relative references moved as the engine's are; what
    // the copy lands on is the user's now.
    ForeignFormulaMap carried = CopiedForeignFormulas(src, (long)dest.Row1() - (long)src.Row1(),
                                                      (long)dest.Col1() - (long)src.Col1());
    BeginChange();
    GXCopyCells(m_nSheet, src, EngineRow(nDestRow), EngineCol(nDestCol));
    CellsChanged(dest);
    EndChange(&dest, TRUE);
    LandForeignFormulas(carried, TRUE);
    Grow(dest.Row2(), dest.Col2() + 1);
    return TRUE;
}

BOOL CGXFormulaSheet::MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol,
                                CObject*& pUndoInfo, BOOL, int)
{
    // What the move overwrites is kept by the sheet's own undo recording, so no information
    // of the data object's kind is made.
    return MoveCells(range, nDestRow, nDestCol, pUndoInfo, FALSE);
}

BOOL CGXFormulaSheet::MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol,
                                CObject* pUndoInfo, BOOL bKeep)
{
    GX_RANGE src = EngineRange(range), dest;
    GXOffsetRange(&dest, src, EngineRow(nDestRow), EngineCol(nDestCol));
    // A kept formula moves with its cell: its references name the same cells as before, as the
    // engine's formula moved with it does, but for those naming cells of the block, which move
    // with it; bytes that cannot follow (an area partly in the block) go. What the block lands
    // on is the user's now.
    std::vector<std::pair<std::pair<ROWCOL, ROWCOL>, ForeignFormula>> moved;
    // Kept formulas as they were before a move this one takes back (or does again) are given
    // back as they were, not worked out again by moving back, which an area over the block
    // would not survive; those this move changes are kept so for the way back.
    CGXUndoEngineCellsInfo* pInfo = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndoInfo);
    ForeignFormulaMap before, originals;
    if (pInfo != NULL)
        before.swap(pInfo->m_foreignFormulas);
    const BOOL bKeepOriginals = bKeep || m_bKeepUndoInfo;
    if (src.CellCount() != 1 && m_pForeignRewriter == NULL)
        ForgetForeignFormulas(src);
    const long nDown = (long)dest.Row1() - (long)src.Row1(), nAcross = (long)dest.Col1() - (long)src.Col1();
    std::vector<GX_RANGE> lost;
    std::vector<std::pair<ROWCOL, ROWCOL>> named; // kept formulas left in place, computed
    // Whether bytes name a cell of a block: moving it changes them, or cannot be done.
    auto names = [this](const std::vector<BYTE>& bytes, const GX_RANGE& r) {
        std::vector<BYTE> copy = bytes;
        return !m_pForeignRewriter->Move(copy, r.Row1() - 1, r.Col1(), r.Bottom() - 1, r.Right(), 1, 0) ||
               copy != bytes;
    };
    for (auto it = m_foreignFormulas.begin(); it != m_foreignFormulas.end();)
    {
        const DWORD nRow = EngineRow(it->first.first), nCol = EngineCol(it->first.second);
        const BOOL bInBlock =
            nRow >= src.Row1() && nRow <= src.Bottom() && nCol >= src.Col1() && nCol <= src.Right();
        if (!bInBlock && m_pForeignRewriter == NULL)
        {
            ++it;
            continue;
        }
        // The file counts rows from 0, the engine from 1; columns from 0 both.
        if (m_pForeignRewriter != NULL)
        {
            // As the engine's formulas: references into the block follow it; one that names
            // cells the block lands on, and none it came from, names what is overwritten.
            std::vector<BYTE> bytes = it->second.bytes;
            if (bKeepOriginals && bInBlock)
                originals[it->first] = it->second;
            if ((!bInBlock && names(bytes, dest) && !names(bytes, src)) ||
                !m_pForeignRewriter->Move(bytes, src.Row1() - 1, src.Col1(), src.Bottom() - 1, src.Right(),
                                          nDown, nAcross))
            {
                lost.push_back(EngineRange(CGXCellRange(it->first.first, it->first.second)));
                ++it;
                continue;
            }
            // The furthest place named, as far as the block's cells may have gone.
            if (bytes != it->second.bytes)
            {
                if (bKeepOriginals && !bInBlock)
                    originals[it->first] = it->second;
                if (nDown > 0)
                    it->second.nLastRow = std::max<DWORD>(it->second.nLastRow, src.Bottom() + (DWORD)nDown);
                if (nAcross > 0)
                    it->second.nLastCol = std::max<DWORD>(it->second.nLastCol, src.Right() + (DWORD)nAcross);
            }
            it->second.bytes.swap(bytes);
        }
        if (!bInBlock)
        {
            if (it->second.nFormulaPrint != 0)
                named.push_back(it->first);
            ++it;
            continue;
        }
        if (IsStaleForeignFormula(it->first.first, it->first.second, it->second))
        {
            it = m_foreignFormulas.erase(it);
            continue;
        }
        moved.emplace_back(std::make_pair(it->first.first + dest.Row1() - src.Row1(),
                                          it->first.second + dest.Col1() - src.Col1()),
                           std::move(it->second));
        it = m_foreignFormulas.erase(it);
    }
    for (const GX_RANGE& one : lost)
        ForgetForeignFormulas(one);
    ForgetForeignFormulas(dest);
    GX_SHEET_CONTEXT* c = GetContext();
    c->bKeepUndo = bKeep || m_bKeepUndoInfo;
    GXMoveCells(m_nSheet, src, EngineRow(nDestRow), EngineCol(nDestCol), 0);
    if (pInfo != NULL)
    {
        CGXPoolsLocked lock(m_nSheet);
        for (GX_SAVED_CELL** pp : {&pInfo->m_pRedoCells, &pInfo->m_pUndoCells})
            while (GX_SAVED_CELL* p = *pp)
            {
                *pp = p->pNext;
                GX_CELL* pCell = GXReattachCellRecord(m_nSheet, p->pCell);
                pCell->dwFlags |= GX_CF_CHANGED;
                GXReplaceCellRecord(m_nSheet, pCell);
                CellsChanged(GXCellRef(pCell->nRow, pCell->nCol));
                delete p;
            }
    }
    for (auto& kept : moved)
    {
        if (kept.second.nFormulaPrint != 0)
            kept.second.nFormulaPrint = FormulaPrint(
                GXFindCellRecord(m_nSheet, EngineRow(kept.first.first), EngineCol(kept.first.second)));
        m_foreignFormulas[kept.first] = std::move(kept.second);
    }
    for (auto& kept : before)
        m_foreignToRestore[kept.first] = std::move(kept.second);
    if (m_nRecalcHolds == 0)
        RestoreForeignFormulas();
    if (!originals.empty())
    {
        CGXUndoEngineCellsInfo* pBack = pInfo;
        if (pBack == NULL && m_pUndoInfo == NULL)
            m_pUndoInfo = new CGXUndoEngineCellsInfo;
        if (pBack == NULL)
            pBack = m_pUndoInfo;
        for (auto& kept : originals)
            pBack->m_foreignFormulas[kept.first] = std::move(kept.second);
    }
    // The engine moved their references too.
    for (const auto& place : named)
    {
        auto it = m_foreignFormulas.find(place);
        if (it != m_foreignFormulas.end())
            it->second.nFormulaPrint =
                FormulaPrint(GXFindCellRecord(m_nSheet, EngineRow(place.first), EngineCol(place.second)));
    }
    Grow(dest.Row2(), dest.Col2() + 1);
    int bForeground = c->bForeground;
    c->bForeground = 1;
    GXRecalc(m_nSheet);
    c->bForeground = bForeground;
    c->bKeepUndo = 0;
    if (bKeep || m_bKeepUndoInfo)
    {
        CGXUndoEngineCellsInfo* pSaved = m_pUndoInfo;
        if (pInfo != NULL)
            m_pUndoInfo = pInfo;
        CollectSaved(FALSE);
        if (pInfo != NULL)
            m_pUndoInfo = pSaved;
    }
    else
        GXFreeSavedCells(m_nSheet);
    return TRUE;
}

BOOL CGXFormulaSheet::ReorderInEngine(BOOL bRows, const CDWordArray& awOrder, ROWCOL nFirst)
{
    ForgetStaleForeignFormulas();
    // The order gives, for each row (column) of the block, the block's row (column) that comes
    // there, counted from the block's first.
    std::vector<DWORD> order(awOrder.GetSize());
    for (INT_PTR i = 0; i < awOrder.GetSize(); i++)
        order[i] = bRows ? EngineRow(nFirst + awOrder[i]) : EngineCol(nFirst + awOrder[i]);
    BeginChange();
    const DWORD nStart = bRows ? EngineRow(nFirst) : EngineCol(nFirst);
    BOOL b = GXReorderRowsCols(m_nSheet, bRows, nStart, order.data(), (DWORD)order.size());
    // Kept formulas go with their lines, their references as the engine's.
    if (b && !order.empty())
    {
        std::vector<DWORD> newIndex(order.size());
        for (DWORD i = 0; i < (DWORD)order.size(); i++)
            newIndex[order[i] - nStart] = nStart + i;
        ReorderForeignFormulas(bRows, nStart, newIndex, FALSE);
        RenewForeignPrints();
    }
    else if (!b)
        m_foreignFormulas.clear();
    EndChange(NULL, FALSE);
    return b;
}

BOOL CGXFormulaSheet::ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst)
{
    BOOL b = ReorderInEngine(TRUE, awOrder, nFirst);
    CGXData::ReorderRows(awOrder, nFirst);
    return b;
}

BOOL CGXFormulaSheet::ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst)
{
    BOOL b = ReorderInEngine(FALSE, awOrder, nFirst);
    CGXData::ReorderCols(awOrder, nFirst);
    return b;
}
