// Covered cells: the ranges, their pool, redrawing and undo.
#include "grid/features/GridCoveredCellsImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridCore.h"
#include "grid/features/CoveredCellPool.h"
#include <algorithm>

// Keeps rectangles of cells that show as their top-left cell in two stores that must change
// together: the range list of the parameter object, and a pool that leads from a cell to its
// range's list position. CoverCells is the undoable way in: it clips the extent, lets
// PutCoveredRange change list and pool, then redraws the touched area and records the former
// extent. Lookups go through FindRange, which has the pool made on first need. Removed rows or
// columns cut the list directly, and the pool is rebuilt afterwards.
unsigned long long CGXGridCoveredCellsImp::s_nWideningSteps = 0;

void CGXGridCore::InstallCoveredCellsImp()
{
    // A second call makes no second object, but it still goes on to rebuild the pool from the
    // list.
    if (m_pCoveredCellsImp == NULL)
    {
        m_pCoveredCellsImp = new CGXGridCoveredCellsImp;
        AddOwnedImp(m_pCoveredCellsImp);
    }
    GXInstallCoveredCellPoolImp();
    if (m_pParam != NULL)
    {
        m_pParam->CreateCoveredCellPool();
        m_pParam->RebuildCoveredCellPool();
    }
    InstallDrawSpannedCellsImp();
}

namespace
{
const ROWCOL coverLimit = 2147483647; // cells at or beyond it are never covered

// Cells beyond the grid are never drawn: a range reaching past it (a damaged workbook's merge
// over 65,000 columns) covers only what the grid has. FALSE when nothing is left to cover.
BOOL ClipToGrid(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL& nToRow, ROWCOL& nToCol)
{
    // In a grid of 100 rows and 20 columns, (5, 3) to (65000, 4) becomes (5, 3) to (100, 4). A
    // range starting in row 101 ends up with nToRow 100 below nRow, hence FALSE.
    nToRow = std::min(nToRow, pGrid->GetRowCount());
    nToCol = std::min(nToCol, pGrid->GetColCount());
    return nRow <= nToRow && nCol <= nToCol;
}
} // namespace

CGXCoveredCellPool* CGXGridCoveredCellsImp::Pool(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return NULL;
    if (pParam->m_pCoveredCellPool == NULL)
    {
        pParam->CreateCoveredCellPool();
        pParam->RebuildCoveredCellPool();
    }
    return (CGXCoveredCellPool*)pParam->m_pCoveredCellPool;
}

// Without a pool the list is searched instead, so callers get a list position either way.
POSITION CGXGridCoveredCellsImp::FindRange(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    CGXCoveredCellPool* pPool = Pool(pGrid);
    if (pPool != NULL)
        return pPool->LookupCell(nRow, nCol);
    return pGrid->GetParam() != NULL ? pGrid->GetParam()->m_CoveredCellsList.FindRangeWithCell(nRow, nCol)
                                     : NULL;
}

// Hands out a copy: the returned pointer is the caller's own range, so changing it leaves the list
// alone. When NULL is returned, the range passed in is untouched.
CGXCellRange* CGXGridCoveredCellsImp::GetCoveredRangeAt(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                        CGXCellRange& range)
{
    if (nRow >= coverLimit || nCol >= coverLimit)
        return NULL;
    POSITION pos = FindRange(pGrid, nRow, nCol);
    if (pos == NULL)
        return NULL;
    range = *pGrid->GetParam()->m_CoveredCellsList.GetAt(pos);
    return &range;
}

// Changes list and pool only: no redraw, no undo command. FALSE means that the cells are covered
// as before.
BOOL CGXGridCoveredCellsImp::PutCoveredRange(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                                             ROWCOL nToCol, BOOL bSet)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || nToRow >= coverLimit || nToCol >= coverLimit || nRow > nToRow || nCol > nToCol)
        return FALSE;
    // Only a range being set is clipped. A removal takes its extent from the stored range, not
    // from the arguments.
    if (bSet && !ClipToGrid(pGrid, nRow, nCol, nToRow, nToCol))
        return FALSE;
    CGXRangeList& list = pParam->m_CoveredCellsList;
    CGXCoveredCellPool* pPool = Pool(pGrid);
    POSITION pos = FindRange(pGrid, nRow, nCol);
    CGXCellRange* pRange = pos != NULL ? list.GetAt(pos) : NULL;
    BOOL bStartsHere = pRange != NULL && pRange->top == nRow && pRange->left == nCol;
    // Protected read-only cells keep how they are covered: neither the cells a range is to cover
    // nor those a range covers now take a change.
    if ((bSet && CGXCellWriteGate::Refuses(pGrid, CGXCellRange(nRow, nCol, nToRow, nToCol))) ||
        (bStartsHere && CGXCellWriteGate::Refuses(pGrid, *pRange)))
        return FALSE;
    if (!bSet)
    {
        // Only the top-left cell removes its range.
        if (!bStartsHere)
            return FALSE;
        // The corners are read from the list entry, so the pool lets go of the cells before the
        // entry is deleted.
        if (pPool != NULL)
            pPool->SetCells(pRange->top, pRange->left, pRange->bottom, pRange->right, NULL);
        list.DeleteAt(pos);
        return TRUE;
    }
    if (bStartsHere)
    {
        // The range takes the new extent. The pool gives up the old one, which shares the
        // top-left cell, only once the new one is in: refused or out of memory, it keeps the old.
        if (pPool != NULL && !pPool->SetCells(nRow, nCol, nToRow, nToCol, pos))
            return FALSE;
        // The entry is changed in place: its list position stays the same, and that is what the
        // pool was just given.
        pRange->SetCells(nRow, nCol, nToRow, nToCol);
        return TRUE;
    }
    // A new range of one cell would cover nothing.
    if (nRow == nToRow && nCol == nToCol)
        return FALSE;
    // The entry is added first because the pool stores its list position. If the pool refuses, the
    // entry is taken out again, so that the two stay in step.
    pos = list.AddTail(new CGXCellRange(nRow, nCol, nToRow, nToCol));
    if (pPool != NULL && !pPool->SetCells(nRow, nCol, nToRow, nToCol, pos))
    {
        list.DeleteAt(pos);
        return FALSE;
    }
    return TRUE;
}

// An extent of one cell means uncover. With (2, 2) to (4, 5) covered, a call for (2, 2) to (2, 2)
// removes that range, and the undo command gets 4 and 5 to cover it again.
BOOL CGXGridCoveredCellsImp::CoverCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                                        ROWCOL nToCol, UINT flags, int ctCmd)
{
    // A larger extent that clipping leaves as one cell is refused here, as it would otherwise pass
    // for a request to uncover: with 10 columns, (3, 10) to (3, 12) shrinks to (3, 10) alone.
    if ((nToRow != nRow || nToCol != nCol) &&
        (!ClipToGrid(pGrid, nRow, nCol, nToRow, nToCol) || (nToRow == nRow && nToCol == nCol)))
        return FALSE;
    CGXCellRange old;
    // The old extent starts as the single cell, which tells the undo command that no range began
    // here.
    ROWCOL nOldBottom = nRow, nOldRight = nCol;
    if (GetCoveredRangeAt(pGrid, nRow, nCol, old) != NULL && old.top == nRow && old.left == nCol)
    {
        nOldBottom = old.bottom;
        nOldRight = old.right;
    }
    if (!PutCoveredRange(pGrid, nRow, nCol, nToRow, nToCol, nToRow != nRow || nToCol != nCol))
        return FALSE;
    // The area takes in both extents, so that cells given up by a shrinking range are painted too:
    // old end (4, 5) and new end (6, 3) give an area ending at (6, 5).
    CGXCellRange area(nRow, nCol, std::max(nOldBottom, nToRow), std::max(nOldRight, nToCol));
    pGrid->InvalidateFloatedCells(area);
    pGrid->InvalidateMergedCells(area);
    pGrid->WidenByMergedCells(area);
    pGrid->WidenByFloatedCells(area);
    pGrid->SetModifiedFlag();
    pGrid->FreeObjectCache();
    RedrawCoveredRange(pGrid, area.top, area.left, area.bottom, area.right, flags, TRUE);
    CGXGridParam* pParam = pGrid->GetParam();
    // A rollback records nothing. An undo or redo does record the extent it replaced, so that it
    // can be reversed in turn.
    if (pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pParam->IsUndoEnabled())
    {
        pGrid->AddCommand(pGrid->UndoRecorder()->CreateSetCoveredCellsCmd(nRow, nCol, nOldBottom, nOldRight),
                          ctCmd);
        if (ctCmd == gxUndo || ctCmd == gxRedo)
            pGrid->MoveToUndoCell(nRow, nCol);
    }
    return TRUE;
}

void CGXGridCoveredCellsImp::RedrawCoveredRange(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                ROWCOL nOldBottom, ROWCOL nOldRight, UINT flags,
                                                BOOL bCreateHint)
{
    // A current cell inside a covered range moves to its top-left cell.
    ROWCOL nCurRow, nCurCol;
    CGXCellRange span;
    if (pGrid->GetCurrentCell(nCurRow, nCurCol) && GetCoveredRangeAt(pGrid, nCurRow, nCurCol, span) != NULL &&
        (span.top != nCurRow || span.left != nCurCol))
        pGrid->SetCurrentCell(span.top, span.left, GX_NOREDRAW);
    // The lock holds back only the painting here; the hint below is sent regardless.
    if (!pGrid->GetParam()->m_bRedrawLocked)
        pGrid->RedrawRange(nRow, nCol, nOldBottom, nOldRight, flags, FALSE);
    if (bCreateHint && pGrid->IsHintsEnabled())
        pGrid->m_pUpdateHintImp->HintCoveredRange(pGrid, nRow, nCol, nOldBottom, nOldRight, flags);
}

// With (3, 3) to (5, 4) and (5, 2) to (7, 2) covered, the range (2, 2) to (3, 3) first grows to
// (2, 2) to (5, 4). Only then does it touch the second range, and it ends as (2, 2) to (7, 4).
void CGXGridCoveredCellsImp::WidenByCoveredCells(CGXGridCore* pGrid, CGXCellRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || !range.IsCells())
        return;
    const CGXRangeList& list = pParam->m_CoveredCellsList;
    CGXCoveredCellPool* pPool = Pool(pGrid);
    // A range taken in may reach further ones: until nothing grows.
    for (BOOL bGrown = TRUE; bGrown;)
    {
        bGrown = FALSE;
        // A covered range that widens this one holds a cell of its edge. While the edge has fewer
        // cells than there are ranges, its cells are looked up in the pool instead of walking
        // every range, so that widening stays cheap however many ranges the grid holds.
        unsigned long long nEdge =
            2ull * ((range.bottom - range.top + 1ull) + (range.right - range.left + 1ull));
        // A range of 3 rows and 4 columns has nEdge 14, its corners counted twice, so the pool is
        // used once the list holds 15 ranges or more.
        if (pPool != NULL && range.bottom < coverLimit && range.right < coverLimit &&
            nEdge < (unsigned long long)list.GetCount())
        {
            // Unites the range with whatever covers one cell. Both loops stop at the first growth,
            // since the edge they walk has then moved, and the outer loop starts again on the new
            // edge.
            auto takeIn = [&](ROWCOL nRow, ROWCOL nCol) {
                s_nWideningSteps++;
                POSITION pos = pPool->LookupCell(nRow, nCol);
                if (pos == NULL)
                    return;
                CGXCellRange wider;
                wider.Union(range, *list.GetAt(pos));
                bGrown = wider != range;
                range = wider;
            };
            for (ROWCOL nCol = range.left; nCol <= range.right && !bGrown; nCol++)
            {
                takeIn(range.top, nCol);
                if (!bGrown)
                    takeIn(range.bottom, nCol);
            }
            for (ROWCOL nRow = range.top; nRow <= range.bottom && !bGrown; nRow++)
            {
                takeIn(nRow, range.left);
                if (!bGrown)
                    takeIn(nRow, range.right);
            }
            continue;
        }
        // The range grows during the walk, so later entries are compared with the wider range;
        // earlier ones get their turn in the next pass.
        POSITION pos = pParam->m_CoveredCellsList.GetHeadPosition();
        while (pos != NULL)
        {
            const CGXCellRange* pCovered = pParam->m_CoveredCellsList.GetNext(pos);
            s_nWideningSteps++;
            CGXCellRange common;
            if (!common.Intersect(range, *pCovered))
                continue;
            CGXCellRange wider;
            wider.Union(range, *pCovered);
            if (wider != range)
            {
                range = wider;
                bGrown = TRUE;
            }
        }
    }
}

// Removing rows 5 to 7 turns a range over rows 3 to 6 into 3 to 4 and deletes one over 5 to 9. One
// over 3 to 9 is left as it is.
BOOL CGXGridCoveredCellsImp::CutRanges(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast, BOOL bRows)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return FALSE;
    BOOL bOldLock = pParam->m_bRedrawLocked;
    pParam->m_bRedrawLocked = TRUE;
    BOOL bChanged = FALSE;
    CGXRangeList& list = pParam->m_CoveredCellsList;
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
    {
        // GetNext moves pos on, so the entry can be deleted without losing the walk.
        POSITION posThis = pos;
        CGXCellRange* pRange = list.GetNext(pos);
        ROWCOL& nStart = bRows ? pRange->top : pRange->left;
        ROWCOL& nEnd = bRows ? pRange->bottom : pRange->right;
        if (nStart >= nFirst && nStart <= nLast)
        {
            list.DeleteAt(posThis);
            bChanged = TRUE;
        }
        else if (nStart < nFirst && nEnd >= nFirst && nEnd <= nLast)
        {
            // Cannot wrap below zero: nStart is less than nFirst, so nFirst is at least 1. Writing
            // through the reference changes the list entry itself.
            nEnd = nFirst - 1;
            bChanged = TRUE;
        }
    }
    // Until this rebuild the pool may still lead to deleted entries, so no cell may be looked up
    // during the loop above.
    if (bChanged)
        pParam->RebuildCoveredCellPool();
    pParam->m_bRedrawLocked = bOldLock;
    return bChanged;
}

BOOL CGXGridCoveredCellsImp::AdjustCoveredForRemovedRows(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast,
                                                         BOOL& bChanged, BOOL bSkip)
{
    if (bSkip)
        return FALSE;
    // Or-ed in, so that a change reported earlier by the caller is kept. The return value tells
    // only whether the step was carried out, not whether a range changed.
    bChanged |= CutRanges(pGrid, nFirst, nLast, TRUE);
    return TRUE;
}

BOOL CGXGridCoveredCellsImp::AdjustCoveredForRemovedCols(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast,
                                                         BOOL& bChanged, BOOL bSkip)
{
    if (bSkip)
        return FALSE;
    bChanged |= CutRanges(pGrid, nFirst, nLast, FALSE);
    return TRUE;
}
