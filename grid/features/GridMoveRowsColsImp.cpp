// Moving rows and columns.
#include "grid/features/GridMoveRowsColsImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Control.h"
#include "grid/core/Data.h"
#include "grid/core/FrameHideGuard.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "GridIds.h"
#include <algorithm>

// Moves a block of rows or columns so that it starts at a given index, with one body for both
// directions and bRows choosing between them. Move is the full command: it checks the request,
// opens a transaction, has the grid store the move, then updates the view and records the opposite
// move. Store changes the data first and then what is kept per line, such as sizes, hidden state,
// selection, covered ranges and spans. Update, which runs after a successful store, shifts the
// current cell, passes the hint on and redraws. MovedIndex holds the renumbering rule for a single
// line.
void CGXGridCore::InstallMoveRowsColsImp()
{
    // A repeated call keeps the object already installed, so it is registered with AddOwnedImp
    // only once.
    if (m_pMoveRowsColsImp != NULL)
        return;
    m_pMoveRowsColsImp = new CGXGridMoveRowsColsImp;
    AddOwnedImp(m_pMoveRowsColsImp);
}

BOOL CGXGridMoveRowsColsImp::IsValidMove(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast,
                                         ROWCOL nDest)
{
    // A block past the end or a destination beyond it would grow the data without bound.
    ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    // With 10 rows and block 3 to 5, the last allowed nDest is 10 - 2 = 8, which lands the block
    // on 8 to 10. The earlier tests guarantee nFirst <= nLast <= nCount, so the subtractions
    // cannot wrap.
    return nFirst >= 1 && nFirst <= nLast && nLast <= nCount && nDest >= 1 && nDest != nFirst &&
           nDest <= nCount - (nLast - nFirst);
}

// Expects a move that IsValidMove accepts. Lines outside the block close the gap it leaves and
// make room where it lands; the rest keep their index.
ROWCOL CGXGridMoveRowsColsImp::MovedIndex(ROWCOL n, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    ROWCOL nSize = nLast - nFirst + 1;
    // Block 3 to 5 moved to 8: row 4 becomes 4 - 3 + 8 = 9.
    if (n >= nFirst && n <= nLast)
        return n - nFirst + nDest;
    // Moving up, the lines between the destination and the block slide down by its size. Block 6
    // to 7 moved to 3 takes row 3 to 5 and row 5 to 7.
    if (nDest < nFirst && n >= nDest && n < nFirst)
        return n + nSize;
    // Moving down, the lines the block passes slide up. Block 3 to 5 moved to 8 takes row 6 to 3
    // and row 10 to 7, while row 11 fails 11 < 8 + 3 and stays.
    if (nDest > nFirst && n > nLast && n < nDest + nSize)
        return n - nSize;
    return n;
}

BOOL CGXGridMoveRowsColsImp::Move(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                  UINT flags, int ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !IsValidMove(pGrid, bRows, nFirst, nLast, nDest))
        return FALSE;
    // The move rewrites every cell from the block to where it lands: protected cells there refuse
    // it as they refuse any write. Giving back a failed step is never refused.
    ROWCOL nTop = std::min(nFirst, nDest), nBottom = std::max(nLast, nDest + (nLast - nFirst));
    // For block 3 to 5 moved to 8 the lines asked about are 3 to 10, the displaced ones included.
    if (ctCmd != gxRollback && CGXCellWriteGate::RefusesLines(pGrid, bRows, nTop, nBottom))
        return FALSE;
    // All refusals up to here come before BeginTrans, so returning leaves no transaction open and
    // no line moved.
    if (!pGrid->TransferCurrentCell())
        return FALSE;
    CGXFrameHideGuard frame(pGrid);
    if (ctCmd == gxDo)
        pGrid->BeginTrans(pGrid->m_pAppData->GetLibraryText(bRows ? GX_IDS_MOVEROWS : GX_IDS_MOVECOLS));
    // Undo and redo record commands too, so each can be reversed in turn; a rollback records none.
    BOOL bUndo = pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pParam->IsUndoEnabled();

    // Covered ranges whose top row (left column) the move renumbers: kept for undo, drawn anew.
    if (ctCmd == gxDo)
    {
        POSITION pos = pParam->m_CoveredCellsList.GetHeadPosition();
        while (pos != NULL)
        {
            const CGXCellRange* r = (const CGXCellRange*)pParam->m_CoveredCellsList.GetNext(pos);
            ROWCOL t = bRows ? r->top : r->left;
            if ((t < nFirst && nDest <= t) ||
                (t >= nFirst && t <= nLast && (nDest < nFirst || nDest > nLast)) || (t > nLast && t < nDest))
            {
                if (bUndo)
                {
                    pGrid->AddCommand(
                        pGrid->UndoRecorder()->CreateSetCoveredCellsCmd(r->top, r->left, r->bottom, r->right),
                        ctCmd);
                    pGrid->AddCommand(
                        pGrid->UndoRecorder()->CreateSetCoveredCellsCmd(r->top, r->left, r->top, r->left),
                        ctCmd);
                }
                // One affected range is enough to make Update redraw the whole grid, without the
                // immediate update.
                flags = (flags | GX_INVALIDATE) & ~(UINT)(GX_UPDATENOW | 4);
            }
        }
    }

    // Recording is switched on only around the store and then put back to the caller's setting, on
    // failure as well.
    BOOL bOldRecord = bUndo ? pGrid->SetRecordUndoInfo(TRUE) : FALSE;
    BOOL bStored =
        bRows ? pGrid->StoreMoveRows(nFirst, nLast, nDest) : pGrid->StoreMoveCols(nFirst, nLast, nDest);
    if (bUndo)
        pGrid->SetRecordUndoInfo(bOldRecord);
    if (!bStored)
    {
        // The covered-range commands may already be in the transaction, so a failed gxDo has to
        // roll back rather than just return.
        pGrid->DiscardUndoInfo();
        if (ctCmd == gxDo)
            pGrid->Rollback();
        return FALSE;
    }
    CGXCellWriteGate::Written(pGrid);
    if (bRows)
        pGrid->UpdateMoveRows(nFirst, nLast, nDest, flags, TRUE);
    else
        pGrid->UpdateMoveCols(nFirst, nLast, nDest, flags, TRUE);
    if (bUndo)
    {
        // The opposite move takes the block from where it now stands back to nFirst: 3 to 5 moved
        // to 8 is recorded as 8 to 10 moved to 3.
        ROWCOL nBackLast = nDest + (nLast - nFirst);
        pGrid->AddCommand(bRows ? pGrid->UndoRecorder()->CreateMoveRowsCmd(nDest, nBackLast, nFirst)
                                : pGrid->UndoRecorder()->CreateMoveColsCmd(nDest, nBackLast, nFirst),
                          ctCmd);
        // After undo or redo the cell to go to is on the block's first line at its new place,
        // keeping the current cell's other index.
        if (ctCmd == gxUndo || ctCmd == gxRedo)
        {
            ROWCOL nRow = 0, nCol = 0;
            pGrid->GetCurrentCell(nRow, nCol);
            pGrid->MoveToUndoCell(bRows ? nDest : nRow, bRows ? nCol : nDest);
        }
    }
    if (ctCmd == gxDo)
        pGrid->CommitTrans();
    return TRUE;
}

// Can be reached through StoreMoveRows and StoreMoveCols without Move, so it repeats the range
// check and asks the write gate itself.
BOOL CGXGridMoveRowsColsImp::Store(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                   BOOL bForce)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !IsValidMove(pGrid, bRows, nFirst, nLast, nDest))
        return FALSE;
    if (CGXCellWriteGate::RefusesReorder(pGrid))
        return FALSE;
    CGXData* pData = pParam->GetData();
    if (pData != NULL)
    {
        BOOL bMoved = bRows ? pData->MoveRows(nFirst, nLast, nDest) : pData->MoveCols(nFirst, nLast, nDest);
        // The data moves before anything else, so a refusal leaves sizes, selection and spans
        // matching the unmoved cells. bForce carries on regardless, and without a data object only
        // the per-line settings move.
        if (!(bMoved || bForce))
            return FALSE;
    }
    pGrid->SetModifiedFlag();
    if (pGrid->m_pHideCellsImp != NULL)
    {
        if (bRows)
            pGrid->m_pHideCellsImp->MoveRows(pGrid, nFirst, nLast, nDest);
        else
            pGrid->m_pHideCellsImp->MoveCols(pGrid, nFirst, nLast, nDest);
    }
    if (bRows)
    {
        pParam->m_RowHeights.MoveRange(nFirst, nLast, nDest);
        pParam->m_SelectedRanges.AdjustForMovedRows(nFirst, nLast, nDest, pGrid->GetRowCount());
        pParam->m_CoveredCellsList.AdjustForMovedRows(nFirst, nLast, nDest, pGrid->GetRowCount());
    }
    else
    {
        pParam->m_ColWidths.MoveRange(nFirst, nLast, nDest);
        pParam->m_SelectedRanges.AdjustForMovedCols(nFirst, nLast, nDest, pGrid->GetColCount());
        pParam->m_CoveredCellsList.AdjustForMovedCols(nFirst, nLast, nDest, pGrid->GetColCount());
    }
    // Has to follow the adjustment of the covered ranges, so that the pool is rebuilt from their
    // new positions.
    pParam->RebuildCoveredCellPool();
    MoveSpans(pGrid, bRows, nFirst, nLast, nDest);
    // Every line from the moved ones to their destination now holds another line's cells.
    ROWCOL nFrom = std::min(nFirst, nDest), nTo = std::max(nLast, nDest + (nLast - nFirst));
    pGrid->EndCopyModeOver(bRows ? CGXCellRange(nFrom, 0, nTo, pGrid->GetColCount())
                                 : CGXCellRange(0, nFrom, pGrid->GetRowCount(), nTo));
    return TRUE;
}

// The floated and merged spans of the moved lines. A pool keyed along the move takes the move;
// the others drop their spans from the first changed line on, and those lines are evaluated
// again.
void CGXGridMoveRowsColsImp::MoveSpans(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast,
                                       ROWCOL nDest)
{
    CGXAbstractSpanCellPoolImp* pImp = pGrid->m_pAppData->m_pSpanCellPoolImp;
    CGXGridParam* pParam = pGrid->GetParam();
    if (pImp == NULL)
        return;
    ROWCOL nFrom = std::min(nFirst, nDest), nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    auto move = [&](CObject* pPool) {
        if (bRows)
            pImp->MoveRows(pPool, nFirst, nLast, nDest);
        else
            pImp->MoveCols(pPool, nFirst, nLast, nDest);
    };
    // Drops to the last pool line, not just to the end of the move; entries before nFrom stay.
    auto drop = [&](CObject* pPool) {
        if (bRows)
            pImp->RemoveRows(pPool, nFrom, GX_LAST_POOL_LINE);
        else
            pImp->RemoveCols(pPool, nFrom, GX_LAST_POOL_LINE);
    };
    CGXCellRange changed =
        bRows ? CGXCellRange(nFrom, 0, nRows, nCols) : CGXCellRange(0, nFrom, nRows, nCols);
    if (pParam->m_wFloatCellsMode != 0)
    {
        // Screen and print pools are treated alike. A row move carries the floated spans along, so
        // only a column move needs them evaluated again.
        for (CObject* pPool : {pParam->m_pFloatCellsPool, pParam->m_pPrintFloatCellsPool})
            if (bRows)
                move(pPool);
            else
                drop(pPool);
        if (!bRows)
            pGrid->InvalidateFloatedCells(changed);
    }
    if (pParam->m_wMergeCellsMode != 0)
    {
        if (bRows)
        {
            drop(pParam->m_pHorzMergeCellsPool);
            move(pParam->m_pVertMergeCellsPool);
        }
        else
        {
            move(pParam->m_pHorzMergeCellsPool);
            drop(pParam->m_pVertMergeCellsPool);
        }
        // Needed for rows and columns alike, since one of the two merge pools has been dropped
        // either way.
        pGrid->InvalidateMergedCells(changed);
    }
}

void CGXGridMoveRowsColsImp::Update(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                    UINT flags, BOOL bCreateHint)
{
    pGrid->ResetLastVisibleCache();
    // The current cell stays on its data.
    ROWCOL nRow, nCol;
    if (pGrid->GetCurrentCell(nRow, nCol))
    {
        ROWCOL nNewRow = bRows ? MovedIndex(nRow, nFirst, nLast, nDest) : nRow;
        ROWCOL nNewCol = bRows ? nCol : MovedIndex(nCol, nFirst, nLast, nDest);
        CGXControl* pControl = pGrid->GetControl(nRow, nCol);
        pGrid->StoreCurrentCell(TRUE, nNewRow, nNewCol);
        if (pControl != NULL && pControl->IsActive())
            pControl->Init(nNewRow, nNewCol);
    }
    CGXGridParam* pParam = pGrid->GetParam();
    // The other views of the data repeat the move's update.
    if (bCreateHint && pGrid->IsHintsEnabled())
    {
        if (bRows)
            pGrid->m_pUpdateHintImp->HintMoveRows(pGrid, nFirst, nLast, nDest, flags);
        else
            pGrid->m_pUpdateHintImp->HintMoveCols(pGrid, nFirst, nLast, nDest, flags);
    }
    if (pParam->m_bRedrawLocked || (flags & 7) == 0)
        return;
    // Everything from the first changed row (column) on is drawn anew.
    ROWCOL nFrom = std::min(nFirst, nDest);
    // A change that begins within the frozen lines takes the full redraw instead of the partial
    // range.
    BOOL bFrozen = bRows ? nFrom <= pGrid->GetFrozenRows() : nFrom <= pGrid->GetFrozenCols();
    if ((flags & GX_INVALIDATE) != 0 || bFrozen || pParam->m_wFloatCellsMode != 0 ||
        pParam->m_wMergeCellsMode != 0)
        pGrid->RedrawAll(flags, FALSE);
    else if (bRows)
        pGrid->RedrawRange(nFrom, 0, pGrid->GetRowCount(), pGrid->GetColCount(), flags, FALSE);
    else
        pGrid->RedrawRange(0, nFrom, pGrid->GetRowCount(), pGrid->GetColCount(), flags, FALSE);
    pGrid->UpdateScrollbars((flags & GX_UPDATENOW) == 0, FALSE);
}

// Stores only: no transaction, undo command or drawing. A caller that bypasses Move must follow
// success with UpdateMoveRows.
BOOL CGXGridMoveRowsColsImp::StoreMoveRows(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                           BOOL bForce)
{
    return Store(pGrid, TRUE, nFirst, nLast, nDest, bForce);
}

BOOL CGXGridMoveRowsColsImp::StoreMoveCols(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                           BOOL bForce)
{
    return Store(pGrid, FALSE, nFirst, nLast, nDest, bForce);
}

// Call once per stored move with the same indexes, because a second call would shift the current
// cell again.
void CGXGridMoveRowsColsImp::UpdateMoveRows(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                            UINT flags, BOOL bCreateHint)
{
    Update(pGrid, TRUE, nFirst, nLast, nDest, flags, bCreateHint);
}

void CGXGridMoveRowsColsImp::UpdateMoveCols(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                            UINT flags, BOOL bCreateHint)
{
    Update(pGrid, FALSE, nFirst, nLast, nDest, flags, bCreateHint);
}

// ctCmd tells a new command from undo, redo and rollback; only gxDo opens and commits a
// transaction here.
BOOL CGXGridMoveRowsColsImp::MoveRows(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                      UINT flags, int ctCmd)
{
    return Move(pGrid, TRUE, nFirst, nLast, nDest, flags, ctCmd);
}

BOOL CGXGridMoveRowsColsImp::MoveCols(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest,
                                      UINT flags, int ctCmd)
{
    return Move(pGrid, FALSE, nFirst, nLast, nDest, flags, ctCmd);
}
