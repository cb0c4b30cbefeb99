// Storing a block of cells that names only the cells it holds (a paste, and the undo and redo of
// one): the work follows the cells named and the cells the target holds, never the rectangle.
// Each cell is stored as SetStyleRange stores a cell of an array of styles.
#include <algorithm>
#include <memory>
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

// TRUE when the cell already holds the style the visit stores (read into now, a scratch style).
// A cell the visit empties is always emptied: that is cheap, and it also drops what the data
// object may keep there beside the style.
BOOL HoldsAlready(CGXGridCore* pGrid, const Visit& v, int nType, CGXStyle& now)
{
    if (v.pStyle == NULL)
        return FALSE;
    now.Free();
    return pGrid->GetStyleRowCol(v.nRow, v.nCol, now, gxCopy, nType) && now.IsEqual(*v.pStyle);
}
} // namespace

BOOL CGXGridCore::SetStyleBlock(ROWCOL nTop, ROWCOL nLeft, CGXStyleBlock& block, int nType, UINT flags,
                                int ctCmd)
{
    if (block.GetRowCount() == 0 || block.GetColCount() == 0)
        return FALSE;
    if (nType == 0)
        nType = m_nDefaultStyleType;
    const CGXCellRange range(nTop, nLeft, nTop + block.GetRowCount() - 1, nLeft + block.GetColCount() - 1);
    if (m_pParam == NULL)
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    const std::vector<Visit> visits = CellsToVisit(this, range, block);
    std::optional<CGXValueScope<BOOL>> unprotected;
    if (RefusesCellStore(
            range, nType, ctCmd, visits.size(),
            [&](size_t i) { return std::make_pair(visits[i].nRow, visits[i].nCol); }, unprotected))
        return FALSE;

    // The undo record: what the visited cells hold now, and nothing for the rest, which stay
    // empty (or, for a block of named cells only, as they are).
    CGXLongOperation op;
    op.SetStatusText(m_pAppData->GetLibraryText(GX_IDS_UNDOINFO), FALSE);
    op.SetCanAbort(ctCmd == gxDo && !m_pParam->m_bUndoForFailureOnly);
    const DWORD nAll = (DWORD)std::min<size_t>(visits.size(), 0xFFFFFFFF);
    BOOL bUndo = UndoRecorder() != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled();
    std::unique_ptr<CGXStyleBlock> pOld;
    auto readCells = [&]() {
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
    };
    // The Undo or Redo of a write of single cells with the data object's own information: when
    // that information puts every cell back, it is the step's whole way back, and the cells are
    // neither read for it nor stored. Whether it does is known once it is put back.
    const BOOL bInfoFirst =
        bUndo && (ctCmd == gxUndo || ctCmd == gxRedo) && block.IsNamedOnly() && block.GetUndoInfo() != NULL;
    if (bUndo && !bInfoFirst)
        readCells();

    BeginCellStore(op, pOld != NULL, range, ctCmd);
    // Formulas are recalculated once, after the last cell, not after each.
    CGXCellWriteGate gate(this);
    BOOL bOldStoring = m_bStoringStyles;
    m_bStoringStyles = TRUE;
    BOOL bOldRecord = SetRecordUndoInfo(m_pParam->IsUndoEnabled() && ctCmd != gxRollback);

    // The data object's undo information kept with the block goes back first; what it puts back
    // is a change of its own, so that the command leaves the undo list and its way back is kept.
    // Applying it again gives back what it displaced: a failure after it puts that back, so that
    // the command keeps its information the way it was.
    BOOL bApplied = FALSE, bInfoOut = FALSE;
    auto applyInfo = [&]() {
        BOOL b = ApplyStoredUndoInfo(block.GetUndoInfo(), ctCmd);
        bInfoOut = !bInfoOut;
        return b;
    };
    // A write that does not land puts the information back first, then the cells as they were.
    auto putInfoBack = [&] {
        if (bInfoOut)
            applyInfo();
    };
    auto giveBack = [&] {
        if (pOld != NULL)
            SetStyleBlock(nTop, nLeft, *pOld, nType, flags, gxRollback);
    };
    // Most cells that information put back already hold what the block names: stored again, each
    // would be parsed and recorded once more, which cost an Undo of many formulas most of its time.
    auto recycle = [this](CGXStyle* p) { RecycleStyle(p); };
    std::unique_ptr<CGXStyle, decltype(recycle)> pNow(NULL, recycle);
    BOOL bInfoOnly = FALSE;
    BOOL bChanged = FALSE, bLanded = TRUE;

    try
    {
        bApplied = block.GetUndoInfo() != NULL && applyInfo();
        if (bApplied)
            pNow.reset(CreateStyle());
        if (bInfoFirst)
        {
            bInfoOnly = bApplied;
            DWORD i = 0;
            for (auto it = visits.begin(); bInfoOnly && it != visits.end(); ++it)
            {
                bInfoOnly = HoldsAlready(this, *it, nType, *pNow);
                // Progress only: an Undo or a Redo cannot be aborted.
                CheckLongOperation(op, ++i, nAll);
            }
            if (!bInfoOnly)
            {
                // Put back once more, the information gives back what it displaced: the cells are
                // read as they were, and it goes back again.
                if (bApplied)
                    applyInfo();
                readCells();
                bApplied = bApplied && applyInfo();
            }
        }
        bChanged = bApplied;
        bLanded = StoreCellsOfWrite(ctCmd, bChanged, [&] {
            DWORD i = 0;
            for (const Visit& v : visits)
            {
                if (!bInfoOnly && (pNow == NULL || !HoldsAlready(this, v, nType, *pNow)))
                    bChanged |= StoreCellOfWrite(v.nRow, v.nCol, v.pStyle,
                                                 v.pStyle != NULL ? gxCopy : gxExclude + 1, nType);
                if (CheckLongOperation(op, ++i, nAll) && op.GetCanAbort())
                    AfxThrowUserException();
            }
        });
    }
    catch (...)
    {
        AbandonCellStore(bOldRecord, bOldStoring, bUndo, TRUE, putInfoBack, giveBack);
        throw;
    }
    if (!bLanded)
        AbandonCellStore(bOldRecord, bOldStoring, bUndo, FALSE, putInfoBack, giveBack);
    // An Undo or a Redo that landed is done, also where its cells already held what it put back.
    const BOOL bDone = bLanded && (bChanged || ctCmd == gxUndo || ctCmd == gxRedo);
    SetRecordUndoInfo(bOldRecord);
    gate.Release();

    EndCellStore(bDone, bLanded && bChanged, bUndo, range, NULL, gxCopy, nType, flags, TRUE, ctCmd,
                 [&]() -> CObject* {
                     if (bInfoOnly)
                     {
                         pOld.reset(new CGXStyleBlock(block.GetRowCount(), block.GetColCount()));
                         pOld->SetNamedOnly(TRUE);
                     }
                     if (pOld == NULL)
                         return NULL;
                     // The information put back now holds what it displaced: when no cell had to be stored
                     // after it, that is the whole way back, and the next step needs no store either.
                     // Otherwise the stores' records go first and it after them: the next step's cells are
                     // put back by it again, and no cell is stored twice.
                     CObject* pInfo = DetachUndoInfo();
                     if (bApplied)
                         pInfo = m_pParam->GetData()->JoinUndoInfo(block.DetachUndoInfo(), pInfo);
                     pOld->SetUndoInfo(pInfo);
                     return UndoRecorder()->CreateSetStyleBlockCmd(nTop, nLeft, nType, pOld.release());
                 });
    m_bStoringStyles = bOldStoring;
    return bDone;
}
