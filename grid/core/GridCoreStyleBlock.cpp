// Storing a block of cells that names only the cells it holds (a paste, and the undo and redo of
// one): the work follows the cells named and the cells the target holds, never the rectangle.
// Each cell is stored as SetStyleRange stores a cell of an array of styles.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include "grid/core/GridCore.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/FlagScope.h"
#include "grid/core/LongOperation.h"
#include "grid/core/StyleBlock.h"
#include "GridIds.h"

namespace
{
// A cell the store visits: a cell the block names (with its style or none), or one the target
// holds that the block leaves empty.
struct Visit
{
    ROWCOL nRow, nCol;
    const CGXStyle* pStyle;
};

// The cells of the block's place, row by row: those the block names (put in that order), and
// those the data object holds there that the block does not name, which it empties, unless the
// block changes its named cells only. The data object's places are taken as the grid's:
// SetStyleBlock is overridden where they differ.
std::vector<Visit> CellsToVisit(CGXGridCore* pGrid, const CGXCellRange& range, CGXStyleBlock& block)
{
    auto before = [](ROWCOL nRowA, ROWCOL nColA, ROWCOL nRowB, ROWCOL nColB) {
        return nRowA != nRowB ? nRowA < nRowB : nColA < nColB;
    };
    std::vector<CGXStyleBlock::Cell>& named = block.GetCells();
    auto cellBefore = [&](const CGXStyleBlock::Cell& a, const CGXStyleBlock::Cell& b) {
        return before(a.nRow, a.nCol, b.nRow, b.nCol);
    };
    if (!std::is_sorted(named.begin(), named.end(), cellBefore))
        std::stable_sort(named.begin(), named.end(), cellBefore);
    std::vector<std::pair<ROWCOL, ROWCOL>> held;
    CGXData* pData = block.IsNamedOnly() ? NULL : pGrid->GetParam()->GetData();
    if (pData != NULL)
        pData->ForEachStoredCell(range, [&](ROWCOL nRow, ROWCOL nCol) { held.emplace_back(nRow, nCol); });
    std::sort(held.begin(), held.end());
    std::vector<Visit> visits;
    visits.reserve(named.size() + held.size());
    // A cell both named and held is visited once, with the block's style.
    auto it = held.begin();
    for (const CGXStyleBlock::Cell& cell : named)
    {
        const ROWCOL nRow = range.top + cell.nRow, nCol = range.left + cell.nCol;
        for (; it != held.end() && before(it->first, it->second, nRow, nCol); ++it)
            visits.push_back(Visit{it->first, it->second, NULL});
        if (it != held.end() && it->first == nRow && it->second == nCol)
            ++it;
        if (!visits.empty() && visits.back().nRow == nRow && visits.back().nCol == nCol)
            visits.back().pStyle = cell.pStyle.get(); // named twice: the later one is stored
        else
            visits.push_back(Visit{nRow, nCol, cell.pStyle.get()});
    }
    for (; it != held.end(); ++it)
        visits.push_back(Visit{it->first, it->second, NULL});
    return visits;
}
} // namespace

BOOL CGXGridCore::SetStyleBlock(ROWCOL nTop, ROWCOL nLeft, CGXStyleBlock& block, int nType, UINT flags,
                                int ctCmd)
{
    if (block.GetRowCount() == 0 || block.GetColCount() == 0)
        return FALSE;
    if (m_pParam == NULL)
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    if (nType == 0)
        nType = m_nDefaultStyleType;
    const CGXCellRange range(nTop, nLeft, nTop + block.GetRowCount() - 1, nLeft + block.GetColCount() - 1);
    const std::vector<Visit> visits = CellsToVisit(this, range, block);

    // The rollback of a failed store gives back exactly what was there; any other write is
    // refused whole, before anything changes, when one of its cells is protected.
    std::optional<CGXValueScope<BOOL>> unprotected;
    if (ctCmd == gxRollback)
        unprotected.emplace(m_pParam->m_bProtectReadOnly, FALSE);
    else if (CGXCellWriteGate::RefusesCells(this, range, visits.size(), [&](size_t i) {
                 return std::make_pair(visits[i].nRow, visits[i].nCol);
             }))
        return FALSE;

    // The undo record: what the visited cells hold now, and nothing for the rest, which stay
    // empty (or, for a block of named cells only, as they are).
    CGXLongOperation op;
    op.SetStatusText(m_pAppData->GetLibraryText(GX_IDS_UNDOINFO), FALSE);
    op.SetCanAbort(ctCmd == gxDo && !m_pParam->m_bUndoForFailureOnly);
    const DWORD nAll = (DWORD)std::min<size_t>(visits.size(), 0xFFFFFFFF);
    BOOL bUndo = m_pUndoImp != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled();
    std::unique_ptr<CGXStyleBlock> pOld;
    if (bUndo)
    {
        pOld.reset(new CGXStyleBlock(block.GetRowCount(), block.GetColCount()));
        pOld->SetNamedOnly(block.IsNamedOnly());
        pOld->Reserve(visits.size());
        DWORD i = 0;
        for (const Visit& v : visits)
        {
            CGXStyle* pStyle = CreateStyle();
            if (!GetStyleRowCol(v.nRow, v.nCol, *pStyle, gxCopy, nType))
            {
                RecycleStyle(pStyle);
                pStyle = NULL;
            }
            pOld->Add(v.nRow - range.top, v.nCol - range.left, pStyle);
            if (CheckLongOperation(op, ++i, nAll) && op.GetCanAbort())
                AfxThrowUserException();
        }
    }

    BeginCellStore(op, pOld != NULL, range, ctCmd);
    // Formulas are recalculated once, after the last cell, not after each.
    CGXCellWriteGate gate(this);
    BOOL bOldStoring = m_bStoringStyles;
    m_bStoringStyles = TRUE;
    BOOL bOldRecord = SetRecordUndoInfo(m_pParam->IsUndoEnabled() && ctCmd != gxRollback);

    // The data object's undo information kept with the block goes back first; what it puts back
    // is a change of its own, so that the command leaves the undo list and its way back is kept.
    BOOL bChanged = block.GetUndoInfo() != NULL && ApplyStoredUndoInfo(block.GetUndoInfo(), ctCmd);

    try
    {
        DWORD i = 0;
        for (const Visit& v : visits)
        {
            bChanged |=
                StoreCellOfWrite(v.nRow, v.nCol, v.pStyle, v.pStyle != NULL ? gxCopy : gxExclude + 1, nType);
            if (CheckLongOperation(op, ++i, nAll) && op.GetCanAbort())
                AfxThrowUserException();
        }
    }
    catch (CUserException* e)
    {
        // Cells stored before the abort keep their new styles.
        e->Delete();
    }
    catch (...)
    {
        // A store that failed gives back the cells stored before it, and the failure goes on.
        AbandonCellStore(bOldRecord, bOldStoring, bUndo);
        if (pOld != NULL)
            SetStyleBlock(nTop, nLeft, *pOld, nType, flags, gxRollback);
        throw;
    }

    SetRecordUndoInfo(bOldRecord);
    gate.Release();
    EndCellStore(bChanged, bUndo, range, NULL, gxCopy, nType, flags, TRUE, ctCmd, [&]() -> CObject* {
        if (pOld == NULL)
            return NULL;
        pOld->SetUndoInfo(DetachUndoInfo());
        return m_pUndoImp->CreateSetStyleBlockCmd(nTop, nLeft, nType, pOld.release());
    });
    m_bStoringStyles = bOldStoring;
    return bChanged;
}
