// Row and column structure of the grid engine: counts, insertion and removal (public, store and
// update steps), frozen rows and columns, the top row and left column, and the mapping between
// absolute and client rows. Each step is written once over the row or column
// description; the row and column members forward to that body.
#include <algorithm>
#include "grid/core/GridAxis.h"
#include "grid/core/FrameHideGuard.h"
#include "grid/core/LineCellStyles.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PluginComponent.h"
#include "GridIds.h"
#include <vector>

// Counts leave out the header at index 0, so the valid rows run from 0 to this number. Without
// parameters or data the grid counts as empty.
ROWCOL CGXGridCore::GetRowCount()
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    return pData != NULL ? pData->QueryRowCount() : 0;
}

ROWCOL CGXGridCore::GetColCount()
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    return pData != NULL ? pData->QueryColumnCount() : 0;
}

// Read-only alone does not lock the structure; m_bLockReadOnly must be set too. The store steps
// ask this before they touch the data.
BOOL CGXGridCore::IsStructureLocked()
{
    return m_pParam != NULL && m_pParam->m_bLockReadOnly && IsReadOnly();
}

// Resizes the data object and nothing else: sizes, selections, covered blocks and span pools are
// not adjusted here, unlike in StoreInsert and StoreRemove. The screen and the current cell are
// the business of UpdateChangedRowCount, which needs the old count, so read that before calling
// this.
BOOL CGXGridCore::StoreRowCount(ROWCOL nRows)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    if (IsStructureLocked() || pData == NULL || !pData->ResizeRowCount(nRows))
        return FALSE;
    SetModifiedFlag();
    return TRUE;
}

// The column twin of StoreRowCount; UpdateChangedColCount is the step that follows it.
BOOL CGXGridCore::StoreColCount(ROWCOL nCols)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    if (IsStructureLocked() || pData == NULL || !pData->ResizeColumnCount(nCols))
        return FALSE;
    SetModifiedFlag();
    return TRUE;
}

namespace
{
// The plug-ins hear of lines that came (nCount > 0) or went (nCount < 0) from nFirst on.
void NotifyPlugins(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, LONG nCount)
{
    // DispatchToPlugins needs a place for a result, but the answer is not used: a plug-in cannot
    // stop the change from here.
    LRESULT lResult = 0;
    pGrid->DispatchToPlugins(a.bRows ? WM_GX_ROWSCHANGED : WM_GX_COLSCHANGED, (WPARAM)nFirst, (LPARAM)nCount,
                             lResult);
}

// Follows a count that is already stored, so GetCount gives the new number and the old one has to
// be passed in.
void UpdateChangedCount(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nOldCount, UINT flags,
                        BOOL bCreateHint)
{
    ROWCOL nCount = (pGrid->*a.GetCount)();
    // A current cell beyond the new end no longer exists and is given up. When 10 rows become 6, a
    // current row 8 is dropped while row 6 stays.
    if (pGrid->m_bCurrentCellValid && pGrid->*a.pnCurrent > nCount)
        pGrid->StoreCurrentCell(FALSE);
    // Must come before GetLastVisible below, which could otherwise answer from the old count.
    pGrid->ResetLastVisibleCache();
    CWnd* pWnd = pGrid->m_pGridWnd;
    // With none of the three lowest flag bits set nothing is drawn, but plug-ins and hints are
    // still served further down.
    if (!pGrid->IsLockUpdate() && (flags & 7) != 0 && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        pGrid->UpdateScrollbars(FALSE, FALSE);
        // The last line that both counts share. The repaint starts with it, so its border with the
        // new or vanished lines is drawn again too.
        ROWCOL nFirst = std::min(nOldCount, nCount);
        if (nFirst <= (pGrid->*a.GetLastVisible)(NULL))
        {
            CRect rect = pGrid->GetDrawingRect();
            // A line scrolled out of view would map to client index 0, the header. Taking at least
            // the first shown line keeps the rectangle from starting there.
            ROWCOL nClient = (pGrid->*a.ToClient)(std::max(nFirst, (pGrid->*a.GetFirstShown)()));
            // Moves just the starting edge of the drawing rectangle, so everything from that line
            // to the far edge is invalidated.
            rect.*a.pnStart = (pGrid->*a.CalcClientStart)(nClient);
            pWnd->InvalidateRect(&rect);
            if (flags & GX_UPDATENOW)
                pWnd->UpdateWindow();
        }
    }
    // The change begins one past the shared lines. From 10 to 14 the plug-ins get first 11 and
    // count 4; from 10 to 6 they get first 7 and count -4. Converting to LONG before subtracting
    // lets a shrink come out negative.
    NotifyPlugins(pGrid, a, std::min(nOldCount, nCount) + 1, (LONG)nCount - (LONG)nOldCount);
    // The hint carries the old count, since a receiver can ask the grid for the new one, and just
    // the three lowest flag bits.
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintChangedCount)(pGrid, nOldCount, flags & 7);
}
} // namespace

void CGXGridCore::UpdateChangedRowCount(ROWCOL nOldRows, UINT flags, BOOL bCreateHint)
{
    UpdateChangedCount(this, CGXGridAxis::rows, nOldRows, flags, bCreateHint);
}

void CGXGridCore::UpdateChangedColCount(ROWCOL nOldCols, UINT flags, BOOL bCreateHint)
{
    UpdateChangedCount(this, CGXGridAxis::cols, nOldCols, flags, bCreateHint);
}

// -- One body per step over the row or the column description ------------------------------------

namespace
{
// Turns a new count into lines added or taken at the end. From 10 to 7 it removes 8 to 10; from 10
// to 12 it inserts 2 lines at 11. An equal count succeeds without a transaction or redraw. Both
// ways run as gxDo, so Insert or Remove opens its own transaction and records undo.
BOOL SetCount(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nNew, UINT flags)
{
    ROWCOL nOld = (pGrid->*a.GetCount)();
    if (nNew < nOld)
        return (pGrid->*a.Remove)(nNew + 1, nOld, flags, gxDo);
    if (nNew > nOld)
        return (pGrid->*a.Insert)(nOld + 1, nNew - nOld, NULL, NULL, NULL, 0, flags, gxDo);
    return TRUE;
}

// The floated and merged spans move with their cells (tell gets the pool component and a pool);
// merged cells from nFirst to the end are evaluated again. Floats run along rows and keep their
// start columns, which no pool renumbers: when columns come or go, the floats from nFirst on are
// dropped and evaluated again.
template <class F> void MoveSpans(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, F tell)
{
    // Has to run after the data object has changed, because the ranges below end at the count read
    // here.
    CGXAbstractSpanCellPoolImp* pImp = pGrid->m_pAppData->m_pSpanCellPoolImp;
    CGXGridParam* pParam = pGrid->GetParam();
    // Without a pool component the floats are not touched at all, while the merged cells further
    // down are still evaluated again.
    if (pGrid->GetFloatingMode() != 0 && pImp != NULL)
    {
        // Screen and printer keep separate float pools, and both must follow the cells.
        for (CObject* pPool : {pParam->m_pFloatCellsPool, pParam->m_pPrintFloatCellsPool})
            if (a.bRows)
                tell(pImp, pPool);
            else
                pImp->RemoveCols(pPool, nFirst, GX_LAST_POOL_LINE);
        // Rows need no new evaluation of floats: a row that moves takes its floats along, and the
        // pool has renumbered them.
        if (!a.bRows)
            pGrid->InvalidateFloatedCells(a.Lines(nFirst, (pGrid->*a.GetCount)()));
    }
    // Lines that used to be apart can become neighbours, and a run can be split, so renumbering
    // the pools is not enough for merged cells.
    if (pGrid->GetMergingMode() != 0)
    {
        if (pImp != NULL)
            for (CObject* pPool : {pParam->m_pHorzMergeCellsPool, pParam->m_pVertMergeCellsPool})
                tell(pImp, pPool);
        pGrid->InvalidateMergedCells(a.Lines(nFirst, (pGrid->*a.GetCount)()));
    }
}

// Shifts everything that is keyed by line number, starting with the data object, which may refuse.
// It neither draws nor moves the current cell; UpdateInsert does that afterwards.
BOOL StoreInsert(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nCount, BOOL bForce)
{
    if (pGrid->IsStructureLocked())
        return FALSE;
    CGXGridParam* pParam = pGrid->GetParam();
    CGXData* pData = pParam->GetData();
    // A refusal ends the step before anything else has moved, so data and settings still agree.
    // bForce carries on in spite of it, and a grid without a data object skips the question.
    if (pData != NULL && !(pData->*a.DataInsert)(nFirst, nCount) && !bForce)
        return FALSE;
    pGrid->SetModifiedFlag();
    // Hidden lines are kept by a separate component and have to shift by the same amount, or the
    // wrong lines would be hidden.
    if (pGrid->m_pHideCellsImp != NULL)
        (pGrid->m_pHideCellsImp->*a.HideInsert)(pGrid, nFirst, nCount);
    (pParam->*a.pSizes).InsertKeys(nFirst, nCount);
    // Selection, copied area and covered blocks hold line numbers of their own and are adjusted
    // alike.
    for (CGXRangeList* pList :
         {&pParam->m_SelectedRanges, &pParam->m_CopiedRanges, &pParam->m_CoveredCellsList})
        (pList->*a.AdjustInserted)(nFirst, nCount);
    // The pool is built from the covered list, so it can be rebuilt only once that list has been
    // adjusted.
    pParam->RebuildCoveredCellPool();
    // Capturing by reference is fine since MoveSpans calls the lambda before it returns and does
    // not keep it.
    MoveSpans(pGrid, a, nFirst, [&](CGXAbstractSpanCellPoolImp* pImp, CObject* pPool) {
        (pImp->*a.PoolInsert)(pPool, nFirst, nCount);
    });
    return TRUE;
}

// Covered blocks that the removal cuts or takes away look different outside the removed lines
// too. Their place is invalidated before anything moves: the optimised update scrolls the invalid
// area along with the pixels, which lands it where those lines are drawn afterwards.
void InvalidateCutCoveredCells(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast)
{
    CWnd* pWnd = pGrid->GridWnd();
    // Without a window, while updates are locked or while printing there is nothing on screen to
    // correct.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || pGrid->IsLockUpdate() || pGrid->IsPrinting())
        return;
    const CGXRangeList& list = pGrid->GetParam()->m_CoveredCellsList;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CGXCellRange* pRange = list.GetNext(pos);
        ROWCOL nStart = a.First(*pRange), nEnd = a.Last(*pRange);
        // Picks blocks that overlap the removed lines and also reach beyond them. Removing 5 to 7
        // invalidates a block over 3 to 6 or 3 to 9. One over 5 to 6 goes away whole with its
        // lines, and one from 8 on just moves.
        if (nStart <= nLast && nEnd >= nFirst && (nStart < nFirst || nEnd > nLast))
            pWnd->InvalidateRect(pGrid->CalcRangeClientRect(*pRange), TRUE);
    }
}

// The counterpart of StoreInsert, with two steps that depend on the state before the removal: the
// place of cut blocks is worked out and the old count is read while the data still has the lines.
BOOL StoreRemove(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast, BOOL bForce)
{
    if (pGrid->IsStructureLocked())
        return FALSE;
    // The range lists need the count from before the removal, which the data object no longer
    // knows after DataRemove.
    ROWCOL nOldCount = (pGrid->*a.GetCount)();
    CGXGridParam* pParam = pGrid->GetParam();
    CGXData* pData = pParam->GetData();
    InvalidateCutCoveredCells(pGrid, a, nFirst, nLast);
    // When the data refuses, the areas invalidated just before merely get painted again; nothing
    // stored has changed.
    if (pData != NULL && !(pData->*a.DataRemove)(nFirst, nLast) && !bForce)
        return FALSE;
    pGrid->SetModifiedFlag();
    if (pGrid->m_pHideCellsImp != NULL)
        (pGrid->m_pHideCellsImp->*a.HideRemove)(pGrid, nFirst, nLast);
    (pParam->*a.pSizes).RemoveKeys(nFirst, nLast);
    for (CGXRangeList* pList : {&pParam->m_SelectedRanges, &pParam->m_CopiedRanges})
        (pList->*a.AdjustRemoved)(nFirst, nLast, nOldCount);
    BOOL bCoveredChanged = FALSE;
    // The component sees the covered list with its old line numbers, as the list itself is
    // adjusted right after. bCoveredChanged has to be passed but is not read here.
    if (pGrid->m_pCoveredCellsImp != NULL)
        (pGrid->m_pCoveredCellsImp->*a.CoveredRemoved)(pGrid, nFirst, nLast, bCoveredChanged, FALSE);
    (pParam->m_CoveredCellsList.*a.AdjustRemoved)(nFirst, nLast, nOldCount);
    // Rebuilt from the list after both steps above, so that lookups match the new numbering.
    pParam->RebuildCoveredCellPool();
    MoveSpans(pGrid, a, nFirst, [&](CGXAbstractSpanCellPoolImp* pImp, CObject* pPool) {
        (pImp->*a.PoolRemove)(pPool, nFirst, nLast);
    });
    return TRUE;
}

// Redraws after rows or columns came or went: the optimised-update component, when installed,
// moves what stayed and invalidates the rest while the scroll bars stay locked; without it
// everything is redrawn.
template <class F> void RedrawStructure(CGXGridCore* pGrid, UINT flags, F callComponent)
{
    if (pGrid->m_pOptimizedUpdateImp == NULL)
    {
        pGrid->RedrawAll(flags, FALSE);
        return;
    }
    // The previous state is kept and put back, so a caller that had locked the scroll bars already
    // finds them still locked.
    BOOL bOldLock = pGrid->SetLockScrollbars(TRUE);
    // The component gets a pointer to a copy and may change the mode; the caller's own tests of
    // flags afterwards see the original value.
    UINT mode = flags;
    callComponent(pGrid->m_pOptimizedUpdateImp, &mode);
    pGrid->SetLockScrollbars(bOldLock);
}

// Moves the current cell to index n along the direction, keeping its other index.
void MoveCurrentTo(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n)
{
    // Row and Col pick the line index or the other index depending on the direction. Moving cell
    // 4, 6 to column 8 gives Row(8, 4) = 4 and Col(8, 6) = 8, so the row is kept.
    pGrid->StoreCurrentCell(TRUE, a.Row(n, pGrid->m_nCurrentRow), a.Col(n, pGrid->m_nCurrentCol));
}

// Brings current cell, scroll position, screen, plug-ins and other views in line with an insertion
// that StoreInsert has already made. Calling it without that step would shift the current cell
// away from its data.
void UpdateInsert(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nCount, UINT flags,
                  BOOL bCreateHint)
{
    pGrid->ResetLastVisibleCache();
    ROWCOL nCurrent = pGrid->*a.pnCurrent;
    if (pGrid->m_bCurrentCellValid && nCurrent >= nFirst)
        MoveCurrentTo(pGrid, a, nCurrent + nCount);
    // The first scrolling line has to lie past the frozen ones. If it equals the frozen count, for
    // example both are 0, it steps on to 1.
    if (pGrid->*a.pnFirst == (pGrid->*a.GetFrozen)())
        (pGrid->*a.pnFirst)++;
    // Done before the redraw, so that nothing cached under the old line numbers is used for
    // drawing.
    pGrid->FreeObjectCache();
    if (!pGrid->IsLockUpdate())
    {
        RedrawStructure(pGrid, flags, [&](CGXAbstractGridOptimizedUpdateImp* pImp, UINT* pMode) {
            a.OptimizedInsert(pImp, pGrid, nFirst, nCount, pMode);
        });
        // The scroll bars were locked while the component worked, so they are brought up to date
        // here, after the lock has been put back.
        if (flags & (GX_UPDATENOW | GX_SMART))
            pGrid->UpdateScrollbars(FALSE, FALSE);
    }
    // Plug-ins are told even while updates are locked, since their own line numbers have to follow
    // in any case.
    NotifyPlugins(pGrid, a, nFirst, (LONG)nCount);
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintInsert)(pGrid, nFirst, nCount, flags);
}

// anOldSizes may be NULL: Remove collects the sizes just for undo or for an immediate redraw. The
// array is read here and stays with the caller.
void UpdateRemove(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast, int* anOldSizes,
                  UINT flags, BOOL bCreateHint)
{
    pGrid->ResetLastVisibleCache();
    ROWCOL nCurrent = pGrid->*a.pnCurrent;
    if (pGrid->m_bCurrentCellValid && nCurrent >= nFirst && nCurrent <= nLast)
        pGrid->StoreCurrentCell(FALSE);
    else if (pGrid->m_bCurrentCellValid && nCurrent > nLast)
        MoveCurrentTo(pGrid, a, nCurrent - (nLast - nFirst + 1));
    pGrid->FreeObjectCache();
    if (!pGrid->IsLockUpdate())
    {
        RedrawStructure(pGrid, flags, [&](CGXAbstractGridOptimizedUpdateImp* pImp, UINT* pMode) {
            a.OptimizedRemove(pImp, pGrid, nFirst, nLast, anOldSizes, pMode);
        });
        // The bars as for an insertion, repainted at once only when the flags ask for it: a removal
        // without redraw leaves the screen to the caller's own redraw.
        if (flags & (GX_UPDATENOW | GX_SMART))
            pGrid->UpdateScrollbars(!(flags & GX_UPDATENOW), FALSE);
    }
    // The sign tells removal from insertion: taking out 5 to 7 is reported as first 5 and count
    // -3.
    NotifyPlugins(pGrid, a, nFirst, -(LONG)(nLast - nFirst + 1));
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintRemove)(pGrid, nFirst, nLast, anOldSizes, flags);
}

// The cell and line styles arrays hold the cells row by row: nCount rows of nOther columns, or
// nOther rows of nCount columns. An entry after the cells is the data object's undo information.
BOOL Insert(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nCount, int* anSizes,
            CObArray* pCellsArray, CObArray* pLinesArray, ROWCOL nOther, UINT flags, int ctCmd)
{
    // May refuse, and then the insertion ends before a transaction is opened or anything is
    // changed. The arrays passed in are not deleted by this function on any path.
    if (!pGrid->TransferCurrentCell())
        return FALSE;
    CGXFrameHideGuard frame(pGrid);
    CGXLongOperation op;
    CString strText = pGrid->m_pAppData->GetLibraryText(a.nInsertText);
    op.SetStatusText(strText, FALSE);
    // Only a direct command opens a transaction. Undo, redo and rollback run without one of their
    // own, so every later exit closes it under the same condition.
    if (ctCmd == gxDo)
        pGrid->BeginTrans(strText);
    CGXAbstractCommandFactory* pUndoImp = pGrid->UndoRecorder();
    // A rollback takes back steps and must not record new ones.
    BOOL bUndo = pUndoImp != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled();
    CObject* pUndoInfo = NULL;
    // Two forms of cell array are accepted. CGXLineCellStyles lists the styles with their
    // positions; a plain CObArray has one slot for each cell. A NULL array yields NULL here as
    // well.
    CGXLineCellStyles* pHeld = dynamic_cast<CGXLineCellStyles*>(pCellsArray);
    // Just the plain form has a trailing entry. Two rows of 5 columns fill slots 0 to 9, so an
    // entry at index 10 is the undo information.
    if (pHeld == NULL && pCellsArray != NULL && pCellsArray->GetSize() > (INT_PTR)(nCount * nOther))
        pUndoInfo = pCellsArray->GetAt(nCount * nOther);
    // The undo information is applied twice, with TRUE before the lines are stored and with FALSE
    // after. Either call can ask for a recalculation.
    BOOL bRecalc = pUndoInfo != NULL && pGrid->ApplyUndoInfo(pUndoInfo, ctCmd != gxRollback, TRUE);
    // Recording is switched on around the store step alone and then put back, whether or not the
    // step succeeded.
    BOOL bOldRecord = pGrid->SetRecordUndoInfo(bUndo);
    BOOL bStored = (pGrid->*a.StoreInsert)(nFirst, nCount, FALSE);
    pGrid->SetRecordUndoInfo(bOldRecord);
    // Nothing was inserted, so what was recorded is dropped, and the transaction is closed rather
    // than left open for the next command.
    if (!bStored)
    {
        pGrid->DiscardUndoInfo();
        if (ctCmd == gxDo)
            pGrid->CommitTrans();
        return FALSE;
    }
    if (pUndoInfo != NULL)
        bRecalc |= pGrid->ApplyUndoInfo(pUndoInfo, ctCmd != gxRollback, FALSE);
    // A line removed while hidden (size 0) comes back hidden, at its default size.
    for (ROWCOL i = 0; anSizes != NULL && i < nCount; i++)
        if (anSizes[i] == 0 && pGrid->m_pHideCellsImp != NULL)
            a.bRows ? pGrid->StoreHideRow(nFirst + i, TRUE) : pGrid->StoreHideCol(nFirst + i, TRUE);
        else
            (pGrid->*a.StoreSize)(nFirst + i, anSizes[i]);
    ROWCOL nWidth = a.Col(nCount, nOther);
    for (INT_PTR i = 0; pHeld != NULL && i < pHeld->GetSize(); i++)
        if (CGXStyle* pStyle = (CGXStyle*)pHeld->GetAt(i))
        {
            // Lines in this form count from the start of the inserted block, so nFirst is added;
            // the other index is already absolute.
            const ROWCOL nLine = nFirst + pHeld->GetLine(i), nAt = pHeld->GetOther(i);
            pGrid->StoreStyleRowCol(a.Row(nLine, nAt), a.Col(nLine, nAt), pStyle, gxCopy, 0);
        }
    for (ROWCOL i = 0; pHeld == NULL && pCellsArray != NULL && i < nCount; i++)
        for (ROWCOL o = 0; o < nOther; o++)
        {
            CGXStyle* pStyle = (CGXStyle*)pCellsArray->GetAt(a.Row(i, o) * nWidth + a.Col(i, o));
            // Empty slots are passed over, leaving those cells without a stored style. The other
            // index starts at 0, so header cells are restored too.
            if (pStyle != NULL)
                pGrid->StoreStyleRowCol(a.Row(nFirst + i, o), a.Col(nFirst + i, o), pStyle, gxCopy, 0);
        }
    // The array may hold fewer entries than there are new lines; the lines past its end get no
    // line style.
    for (ROWCOL i = 0; pLinesArray != NULL && i < nCount && (INT_PTR)i < pLinesArray->GetSize(); i++)
    {
        CGXStyle* pStyle = (CGXStyle*)pLinesArray->GetAt(i);
        // A line style is stored at index 0 of the other direction, with -1 as the last argument
        // where the cells above pass 0.
        if (pStyle != NULL)
            pGrid->StoreStyleRowCol(a.Row(nFirst + i, 0), a.Col(nFirst + i, 0), pStyle, gxCopy, -1);
    }
    (pGrid->*a.UpdateInsert)(nFirst, nCount, flags, TRUE);
    if (bUndo)
    {
        // The opposite command covers exactly the new lines: 2 lines inserted at 5 are undone by
        // removing 5 to 6.
        pGrid->AddCommand((pUndoImp->*a.CreateRemoveCmd)(nFirst, nFirst + nCount - 1), ctCmd);
        // Undo and redo bring the user to the place of the change. The index in the other
        // direction stays as it was.
        if (ctCmd == gxUndo || ctCmd == gxRedo)
            pGrid->MoveToUndoCell(a.Row(nFirst, pGrid->m_nCurrentRow), a.Col(nFirst, pGrid->m_nCurrentCol));
    }
    // An insertion that carries no undo information does not recalculate here.
    if (bRecalc)
        pGrid->Recalc(TRUE);
    if (ctCmd == gxDo)
        pGrid->CommitTrans();
    return TRUE;
}

// Works in a fixed order: limit the range, keep what undo needs, store, update, hand the kept data
// to a command, recalculate. Whatever undo and the screen need from the old lines has to be
// collected before StoreRemove destroys it.
BOOL Remove(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast, UINT flags, int ctCmd)
{
    // Removing lines is not a write into their cells: the program's own tables empty and shrink
    // themselves over cells they keep read-only for the user.
    if (nLast < nFirst || !pGrid->TransferCurrentCell())
        return FALSE;
    // Only lines that exist go: what is kept for the removal is sized by them, not by the range
    // asked for. A removal of no line that exists removes nothing and records nothing.
    const ROWCOL nEnd = (pGrid->*a.GetCount)();
    if (nFirst > nEnd)
        return FALSE;
    // With 10 lines, a request for 8 to 20 becomes 8 to 10.
    if (nLast > nEnd)
        nLast = nEnd;
    // A locked read-only grid keeps its lines: refused before the user is asked whether the
    // removal may go on without a way back.
    if (pGrid->IsStructureLocked())
        return FALSE;
    CGXFrameHideGuard frame(pGrid);
    CGXLongOperation op;
    CString strText = pGrid->m_pAppData->GetLibraryText(a.nRemoveText);
    op.SetStatusText(strText, FALSE);
    if (ctCmd == gxDo)
        pGrid->BeginTrans(strText);
    CGXAbstractCommandFactory* pUndoImp = pGrid->UndoRecorder();
    BOOL bUndo = pUndoImp != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled();
    // The styles the removal destroys; the user may cancel when they are too many to keep.
    CObArray *pCellsArray = NULL, *pLinesArray = NULL;
    // At least 1 at this point, since empty ranges were turned away above. CollectUndoInfo can
    // change it, which is why later steps use nLast - nFirst + 1 instead.
    ROWCOL nCount = nLast - nFirst + 1;
    // One more than the count because the header at index 0 has styles to keep too.
    ROWCOL nOther = a.bRows ? pGrid->GetColCount() + 1 : pGrid->GetRowCount() + 1;
    if (bUndo)
    {
        ROWCOL nFrom = nFirst;
        BOOL bGoOn;
        // An exception while collecting would leave the transaction open, so it is closed before
        // the exception travels on.
        try
        {
            bGoOn =
                (pUndoImp->*a.CollectUndoInfo)(pGrid, nFrom, nCount, nOther, pCellsArray, pLinesArray, op);
        }
        catch (...)
        {
            if (ctCmd == gxDo)
                pGrid->CommitTrans();
            throw;
        }
        // The user cancelled. No line has been removed yet, so closing the transaction is enough.
        if (!bGoOn)
        {
            if (ctCmd == gxDo)
                pGrid->CommitTrans();
            return FALSE;
        }
        // A count of 0 after collecting means going on without undo: the lines are removed, but no
        // command is recorded.
        bUndo = nCount != 0;
    }
    // The removed sizes let the optimised update move the rows below up instead of painting them
    // again, wherever the removal lies and whether undo is recorded or not.
    int* anSizes = NULL;
    // The sizes have to be read now, as StoreRemove drops them from the size table. With no undo
    // and no immediate redraw nobody needs them, and anSizes stays NULL.
    if (bUndo || ((flags & GX_UPDATENOW) && !pGrid->IsLockUpdate()))
    {
        anSizes = new int[nLast - nFirst + 1];
        // Stored relative to the first line: for 5 to 7 the sizes go to indexes 0 to 2.
        for (ROWCOL n = nFirst; n <= nLast; n++)
            anSizes[n - nFirst] = (pGrid->*a.GetSize)(n);
    }
    // Asked before the removal, which may take the last block out of the list.
    BOOL bCovered = !pGrid->GetParam()->m_CoveredCellsList.IsEmpty();
    BOOL bOldRecord = pGrid->SetRecordUndoInfo(bUndo);
    BOOL bStored = (pGrid->*a.StoreRemove)(nFirst, nLast, FALSE);
    pGrid->SetRecordUndoInfo(bOldRecord);
    // No command will take over the collected data, so it is freed here.
    if (!bStored)
    {
        delete[] anSizes;
        CGXGridCore::DeleteObjectArrays(pCellsArray, pLinesArray);
        pGrid->DiscardUndoInfo();
        if (ctCmd == gxDo)
            pGrid->CommitTrans();
        return FALSE;
    }
    (pGrid->*a.UpdateRemove)(nFirst, nLast, anSizes, flags, TRUE);
    // Decides who owns the kept data. A command that was created takes over the sizes and both
    // arrays; otherwise they are freed below. Either way this comes after UpdateRemove, which
    // still reads the sizes.
    CObject* pCmd = NULL;
    if (bUndo)
        pCmd = (pUndoImp->*a.CreateInsertCmd)(nFirst, nLast - nFirst + 1, anSizes, pCellsArray, pLinesArray,
                                              nOther);
    if (pCmd != NULL)
        pGrid->AddCommand(pCmd, ctCmd);
    else
    {
        delete[] anSizes;
        CGXGridCore::DeleteObjectArrays(pCellsArray, pLinesArray);
    }
    // Clears the selection once the removal is complete.
    pGrid->SetSelection(NULL);
    // Blocks cut by the removal are left to the re-evaluation's full redraw.
    // Formulas that referred to what went show "Error!" in their cells: no message box.
    BOOL bOldKeep = pGrid->m_bRecalcKeepsScreen;
    // With no covered blocks before the removal, the recalculation may leave the screen as the
    // update step drew it. The old setting is put back afterwards.
    pGrid->m_bRecalcKeepsScreen = !bCovered;
    CString strFormulaError;
    // Passing a string collects the error text, which is then dropped. The recalculation still
    // belongs to the transaction, which is closed after it.
    pGrid->Recalc(TRUE, &strFormulaError);
    pGrid->m_bRecalcKeepsScreen = bOldKeep;
    if (ctCmd == gxDo)
        pGrid->CommitTrans();
    return TRUE;
}
} // namespace

// Goes through the members named in the axis description, so the change takes the same path as a
// direct InsertRows or RemoveRows, undo included.
BOOL CGXGridCore::SetRowCount(ROWCOL nRows, UINT flags)
{
    return SetCount(this, CGXGridAxis::rows, nRows, flags);
}

BOOL CGXGridCore::SetColCount(ROWCOL nCols, UINT flags)
{
    return SetCount(this, CGXGridAxis::cols, nCols, flags);
}

// Changes the stored state alone. Code that calls it directly has to follow with UpdateInsertRows
// for the screen, the current cell and the plug-ins.
BOOL CGXGridCore::StoreInsertRows(ROWCOL nRow, ROWCOL nCount, BOOL bForce)
{
    return StoreInsert(this, CGXGridAxis::rows, nRow, nCount, bForce);
}

BOOL CGXGridCore::StoreInsertCols(ROWCOL nCol, ROWCOL nCount, BOOL bForce)
{
    return StoreInsert(this, CGXGridAxis::cols, nCol, nCount, bForce);
}

// Both ends are included. UpdateRemoveRows follows it with the same two numbers.
BOOL CGXGridCore::StoreRemoveRows(ROWCOL nFirst, ROWCOL nLast, BOOL bForce)
{
    return StoreRemove(this, CGXGridAxis::rows, nFirst, nLast, bForce);
}

BOOL CGXGridCore::StoreRemoveCols(ROWCOL nFirst, ROWCOL nLast, BOOL bForce)
{
    return StoreRemove(this, CGXGridAxis::cols, nFirst, nLast, bForce);
}

void CGXGridCore::UpdateInsertRows(ROWCOL nRow, ROWCOL nCount, UINT flags, BOOL bCreateHint)
{
    UpdateInsert(this, CGXGridAxis::rows, nRow, nCount, flags, bCreateHint);
}

void CGXGridCore::UpdateInsertCols(ROWCOL nCol, ROWCOL nCount, UINT flags, BOOL bCreateHint)
{
    UpdateInsert(this, CGXGridAxis::cols, nCol, nCount, flags, bCreateHint);
}

void CGXGridCore::UpdateRemoveRows(ROWCOL nFirst, ROWCOL nLast, int* anOldHeights, UINT flags,
                                   BOOL bCreateHint)
{
    UpdateRemove(this, CGXGridAxis::rows, nFirst, nLast, anOldHeights, flags, bCreateHint);
}

void CGXGridCore::UpdateRemoveCols(ROWCOL nFirst, ROWCOL nLast, int* anOldWidths, UINT flags,
                                   BOOL bCreateHint)
{
    UpdateRemove(this, CGXGridAxis::cols, nFirst, nLast, anOldWidths, flags, bCreateHint);
}

// nColCount is the number of style slots for each row in pCellsArray and includes column 0, which
// is how Remove counts them. The arrays may be NULL, as SetRowCount passes them.
BOOL CGXGridCore::InsertRows(ROWCOL nRow, ROWCOL nCount, int* anHeights, CObArray* pCellsArray,
                             CObArray* pRowsArray, ROWCOL nColCount, UINT flags, int ctCmd)
{
    return Insert(this, CGXGridAxis::rows, nRow, nCount, anHeights, pCellsArray, pRowsArray, nColCount, flags,
                  ctCmd);
}

// As InsertRows with the roles swapped: nRowCount is the number of rows held for each new column,
// including row 0.
BOOL CGXGridCore::InsertCols(ROWCOL nCol, ROWCOL nCount, int* anWidths, CObArray* pCellsArray,
                             CObArray* pColsArray, ROWCOL nRowCount, UINT flags, int ctCmd)
{
    return Insert(this, CGXGridAxis::cols, nCol, nCount, anWidths, pCellsArray, pColsArray, nRowCount, flags,
                  ctCmd);
}

// Rows past the end are ignored, and a range that starts past the end answers FALSE without
// changing anything.
BOOL CGXGridCore::RemoveRows(ROWCOL nFirst, ROWCOL nLast, UINT flags, int ctCmd)
{
    return Remove(this, CGXGridAxis::rows, nFirst, nLast, flags, ctCmd);
}

BOOL CGXGridCore::RemoveCols(ROWCOL nFirst, ROWCOL nLast, UINT flags, int ctCmd)
{
    return Remove(this, CGXGridAxis::cols, nFirst, nLast, flags, ctCmd);
}

// -- Frozen rows and columns, the top row and the left column -------------------------------------

namespace
{
ROWCOL GetFrozen(CGXGridCore* pGrid, const CGXGridAxis& a)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return 0;
    // The off switch hides the frozen lines on screen. While printing it counts just when
    // m_bFrozenOffWhilePrinting is set too; otherwise the printout keeps them. The stored number
    // is not changed.
    if (pGrid->*a.pbFrozenOff && (!pGrid->m_bPrinting || pGrid->m_bFrozenOffWhilePrinting))
        return 0;
    return pParam->*a.pnFrozen;
}

ROWCOL GetHeader(CGXGridCore* pGrid, const CGXGridAxis& a)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != NULL ? pParam->*a.pnHeader : 0;
}

// Frozen and header counts are stored together. Scroll position, spans and screen still reflect
// the old numbers until UpdateFrozen has run.
BOOL StoreFrozen(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFrozen, ROWCOL nHeader)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || pGrid->IsStructureLocked())
        return FALSE;
    pParam->*a.pnFrozen = nFrozen;
    pParam->*a.pnHeader = nHeader;
    pGrid->SetModifiedFlag();
    return TRUE;
}

BOOL SetFrozen(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFrozen, ROWCOL nHeader, UINT flags,
               int ctCmd)
{
    // Read before storing: the update needs the old numbers to find the lines affected, and the
    // undo command to restore them.
    ROWCOL nOldFrozen = (pGrid->*a.GetFrozen)(), nOldHeader = (pGrid->*a.GetHeader)();
    if (!(pGrid->*a.StoreFrozen)(nFrozen, nHeader))
        return FALSE;
    (pGrid->*a.UpdateFrozen)(nOldFrozen, nOldHeader, flags, TRUE);
    // The command carries the old pair, so carrying it out sets the previous frozen and header
    // counts again.
    if (pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled())
        pGrid->AddCommand((pGrid->UndoRecorder()->*a.CreateFrozenCmd)(nOldFrozen, nOldHeader), ctCmd);
    return TRUE;
}

void UpdateFrozen(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags,
                  BOOL bCreateHint)
{
    ROWCOL nFrozen = (pGrid->*a.GetFrozen)();
    pGrid->*a.pnFirst = std::max(pGrid->*a.pnFirst, nFrozen + 1);
    pGrid->ResetLastVisibleCache();
    CGXCellRange range = a.Lines(std::min(nOldFrozen, nFrozen) + 1, std::max(nOldFrozen, nFrozen) + 1);
    pGrid->InvalidateMergedCells(range);
    // Text floats along rows only, so only frozen columns cut floated cells.
    if (!a.bRows)
        pGrid->InvalidateFloatedCells(range);
    // RedrawAll gets FALSE for its hint argument because the specific hint is sent just below.
    if (!pGrid->IsLockUpdate())
        pGrid->RedrawAll(flags, FALSE);
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintChangedFrozen)(pGrid, nOldFrozen, nOldHeader, flags);
}

// Takes one of three ways: scrolling the window, setting the position and perhaps invalidating, or
// setting it silently while updates are locked. All three end with the changed notification and
// the hint, unless the change was refused.
void SetFirstShown(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n, UINT flags, BOOL bCreateHint)
{
    n = std::min(n, std::max((pGrid->*a.GetCount)(), (ROWCOL)1));
    pGrid->ResetLastVisibleCache();
    // Printing has a position of its own, so the screen's scroll position is not disturbed. No
    // notification or hint is sent.
    if (pGrid->m_bPrinting)
    {
        pGrid->*a.pnPrintFirst = n;
        return;
    }
    // The scrolling part begins right after the frozen lines: with 3 frozen, a request for 2 ends
    // up at 4.
    n = std::max(n, (pGrid->*a.GetFrozen)() + 1);
    // A reference to the grid's own member, so the hint at the end sends the position actually
    // reached.
    ROWCOL& nFirst = pGrid->*a.pnFirst;
    CWnd* pWnd = pGrid->m_pGridWnd;
    BOOL bWindow = pWnd != NULL && pWnd->GetSafeHwnd() != NULL;
    if (!pGrid->IsLockUpdate() && (flags & (GX_UPDATENOW | GX_SMART)) && bWindow)
    {
        // OnScrollBy gets a direction and a distance: from 10 to 4 it scrolls back by 6. The
        // position is not assigned in this branch; that is left to OnScrollBy.
        if (n < nFirst)
            pGrid->OnScrollBy(a.nScrollBack, nFirst - n);
        else if (n > nFirst)
            pGrid->OnScrollBy(a.nScrollOn, n - nFirst);
        if (flags & GX_UPDATENOW)
            pWnd->UpdateWindow();
    }
    else if (!pGrid->IsLockUpdate())
    {
        // Reached when no immediate scrolling was asked for or there is no window. A FALSE answer
        // leaves position, screen and other views untouched.
        if (!(pGrid->*a.OnFirstChanging)(n))
            return;
        nFirst = n;
        if ((flags & GX_INVALIDATE) && bWindow)
        {
            pGrid->UpdateScrollbars(FALSE, FALSE);
            CRect rect = pGrid->GetDrawingRect();
            pWnd->InvalidateRect(&rect);
        }
    }
    else
    {
        if (!(pGrid->*a.OnFirstChanging)(n))
            return;
        // The frozen count is read again after the changing call, so the position stays past it
        // even if that call altered it.
        nFirst = std::max(n, (pGrid->*a.GetFrozen)() + 1);
    }
    (pGrid->*a.OnFirstChanged)();
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintSetFirst)(pGrid, nFirst, flags);
}
} // namespace

ROWCOL CGXGridCore::GetFrozenRows()
{
    return GetFrozen(this, CGXGridAxis::rows);
}

ROWCOL CGXGridCore::GetFrozenCols()
{
    return GetFrozen(this, CGXGridAxis::cols);
}

// The header count is not affected by the switch that turns frozen rows off; GetFrozenRows is.
ROWCOL CGXGridCore::GetHeaderRows()
{
    return GetHeader(this, CGXGridAxis::rows);
}

ROWCOL CGXGridCore::GetHeaderCols()
{
    return GetHeader(this, CGXGridAxis::cols);
}

BOOL CGXGridCore::StoreFrozenRows(ROWCOL nFrozen, ROWCOL nHeader)
{
    return StoreFrozen(this, CGXGridAxis::rows, nFrozen, nHeader);
}

BOOL CGXGridCore::StoreFrozenCols(ROWCOL nFrozen, ROWCOL nHeader)
{
    return StoreFrozen(this, CGXGridAxis::cols, nFrozen, nHeader);
}

BOOL CGXGridCore::SetFrozenRows(ROWCOL nFrozen, ROWCOL nHeader, UINT flags, int ctCmd)
{
    return SetFrozen(this, CGXGridAxis::rows, nFrozen, nHeader, flags, ctCmd);
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL nFrozen, ROWCOL nHeader, UINT flags, int ctCmd)
{
    return SetFrozen(this, CGXGridAxis::cols, nFrozen, nHeader, flags, ctCmd);
}

void CGXGridCore::UpdateFrozenRows(ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags, BOOL bCreateHint)
{
    UpdateFrozen(this, CGXGridAxis::rows, nOldFrozen, nOldHeader, flags, bCreateHint);
}

void CGXGridCore::UpdateFrozenCols(ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags, BOOL bCreateHint)
{
    UpdateFrozen(this, CGXGridAxis::cols, nOldFrozen, nOldHeader, flags, bCreateHint);
}

// A replacement can answer FALSE to refuse the new top row. SetFirstShown asks this when it sets
// the position itself, not in its scrolling branch.
BOOL CGXGridCore::OnTopRowChanging(ROWCOL)
{
    return TRUE;
}

BOOL CGXGridCore::OnLeftColChanging(ROWCOL)
{
    return TRUE;
}

// Does nothing by default. SetTopRow calls it after its work even when the row stayed the same,
// but not while printing.
void CGXGridCore::OnTopRowChanged()
{
}

void CGXGridCore::OnLeftColChanged()
{
}

void CGXGridCore::SetTopRow(ROWCOL nRow, UINT flags, BOOL bCreateHint)
{
    SetFirstShown(this, CGXGridAxis::rows, nRow, flags, bCreateHint);
}

void CGXGridCore::SetLeftCol(ROWCOL nCol, UINT flags, BOOL bCreateHint)
{
    SetFirstShown(this, CGXGridAxis::cols, nCol, flags, bCreateHint);
}

// -- Client rows and columns ------------------------------------------------------------------------

namespace
{
BOOL IsInFrozen(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n)
{
    return n > 0 && n <= (pGrid->*a.GetFrozen)();
}

// The frozen rows (columns) come first, then those from the top row (left column) on; one scrolled
// away maps to 0.
ROWCOL ToClient(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n)
{
    // With 2 frozen rows and top row 10, row 1 stays 1, row 10 becomes 3 and row 12 becomes 5. Row
    // 7 is scrolled away and gives 0, the same answer as the header, so callers have to tell the
    // two apart.
    ROWCOL nFrozen = (pGrid->*a.GetFrozen)();
    if (n <= nFrozen)
        return n;
    ROWCOL nFirst = (pGrid->*a.GetFirstShown)();
    return n < nFirst ? 0 : n - nFirst + nFrozen + 1;
}

ROWCOL FromClient(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nClient)
{
    ROWCOL nFrozen = (pGrid->*a.GetFrozen)();
    return nClient <= nFrozen ? nClient : (pGrid->*a.GetFirstShown)() + nClient - nFrozen - 1;
}
} // namespace

BOOL CGXGridCore::IsInFrozenRows(ROWCOL nRow)
{
    return IsInFrozen(this, CGXGridAxis::rows, nRow);
}

BOOL CGXGridCore::IsInFrozenCols(ROWCOL nCol)
{
    return IsInFrozen(this, CGXGridAxis::cols, nCol);
}

ROWCOL CGXGridCore::RowToClientRow(ROWCOL nRow)
{
    return ToClient(this, CGXGridAxis::rows, nRow);
}

ROWCOL CGXGridCore::ColToClientCol(ROWCOL nCol)
{
    return ToClient(this, CGXGridAxis::cols, nCol);
}

ROWCOL CGXGridCore::ClientRowToRow(ROWCOL nClientRow)
{
    return FromClient(this, CGXGridAxis::rows, nClientRow);
}

ROWCOL CGXGridCore::ClientColToCol(ROWCOL nClientCol)
{
    return FromClient(this, CGXGridAxis::cols, nClientCol);
}

// GetKeyState sets the high bit of a SHORT while a key is down, which makes it negative. Just Ctrl
// and Shift are looked at; Alt is not.
BOOL CGXGridCore::IsNoModifierKeyDown()
{
    return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

// Starts at 0, 0 so that headers and frozen lines are included, then lets HandleVisibleRange
// adjust the range before it is returned.
CGXCellRange CGXGridCore::GetVisibleCellRange()
{
    CGXCellRange range(0, 0, GetBottomVisibleRow(), GetRightVisibleCol());
    HandleVisibleRange(range, 0);
    return range;
}

// -- Moving and reordering ----------------------------------------------------------------------

BOOL CGXGridCore::MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, UINT flags, int ctCmd)
{
    // Moving depends on an installed component; without one the answer is FALSE and the rows stay
    // where they are.
    return m_pMoveRowsColsImp != NULL &&
           m_pMoveRowsColsImp->MoveRows(this, nFirst, nLast, nDest, flags, ctCmd);
}

BOOL CGXGridCore::MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, UINT flags, int ctCmd)
{
    return m_pMoveRowsColsImp != NULL &&
           m_pMoveRowsColsImp->MoveCols(this, nFirst, nLast, nDest, flags, ctCmd);
}

BOOL CGXGridCore::StoreMoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, BOOL bForce)
{
    return m_pMoveRowsColsImp != NULL &&
           m_pMoveRowsColsImp->StoreMoveRows(this, nFirst, nLast, nDest, bForce);
}

BOOL CGXGridCore::StoreMoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, BOOL bForce)
{
    return m_pMoveRowsColsImp != NULL &&
           m_pMoveRowsColsImp->StoreMoveCols(this, nFirst, nLast, nDest, bForce);
}

void CGXGridCore::UpdateMoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, UINT flags, BOOL bCreateHint)
{
    // Freed even without a component, because the rows may have been renumbered whoever moved
    // them, and the redraw must not use old entries.
    FreeObjectCache();
    if (m_pMoveRowsColsImp != NULL)
        m_pMoveRowsColsImp->UpdateMoveRows(this, nFirst, nLast, nDest, flags, bCreateHint);
    else
        RedrawAll(flags, bCreateHint);
}

void CGXGridCore::UpdateMoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest, UINT flags, BOOL bCreateHint)
{
    FreeObjectCache();
    if (m_pMoveRowsColsImp != NULL)
        m_pMoveRowsColsImp->UpdateMoveCols(this, nFirst, nLast, nDest, flags, bCreateHint);
    else
        RedrawAll(flags, bCreateHint);
}

// Reordering needs the sort component; FALSE also covers the case that none is installed.
BOOL CGXGridCore::ReorderDataRows(const CGXCellRange& range, const CDWordArray& awOrder)
{
    return m_pSortImp != NULL && m_pSortImp->ReorderDataRows(this, range, awOrder);
}

BOOL CGXGridCore::ReorderDataCols(const CGXCellRange& range, const CDWordArray& awOrder)
{
    return m_pSortImp != NULL && m_pSortImp->ReorderDataCols(this, range, awOrder);
}

BOOL CGXGridCore::SetCoveredCellsRowCol(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, UINT flags,
                                        int ctCmd)
{
    return m_pCoveredCellsImp != NULL &&
           m_pCoveredCellsImp->CoverCells(this, nTop, nLeft, nBottom, nRight, flags, ctCmd);
}

BOOL CGXGridCore::ApplyRowOrder(const CGXCellRange& range, CObject* pOrder, UINT flags, int ctCmd)
{
    return m_pSortImp != NULL && m_pSortImp->ApplyRowOrder(this, range, pOrder, flags, ctCmd);
}

BOOL CGXGridCore::ApplyColOrder(const CGXCellRange& range, CObject* pOrder, UINT flags, int ctCmd)
{
    return m_pSortImp != NULL && m_pSortImp->ApplyColOrder(this, range, pOrder, flags, ctCmd);
}

// The range is taken by value, so changes made to it while sorting do not reach the caller.
// sortInfo is a reference and can be changed.
void CGXGridCore::SortRows(CGXCellRange range, CGXSortInfoArray& sortInfo, UINT flags)
{
    if (m_pSortImp != NULL)
        m_pSortImp->SortRows(this, range, sortInfo, flags);
}

void CGXGridCore::SortCols(CGXCellRange range, CGXSortInfoArray& sortInfo, UINT flags)
{
    if (m_pSortImp != NULL)
        m_pSortImp->SortCols(this, range, sortInfo, flags);
}

void CGXGridCore::UpdateAfterRowSort(const CGXCellRange& range, UINT flags, BOOL bCreateHint)
{
    if (m_pSortImp != NULL)
        m_pSortImp->UpdateAfterRowSort(this, range, flags, bCreateHint);
}

void CGXGridCore::UpdateAfterColSort(const CGXCellRange& range, UINT flags, BOOL bCreateHint)
{
    if (m_pSortImp != NULL)
        m_pSortImp->UpdateAfterColSort(this, range, flags, bCreateHint);
}

// Lets the cell's control turn a style into the text that is compared. pControl is used without a
// test, so the caller must pass a control.
void CGXGridCore::GetSortKeyText(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol,
                                 const CGXSortInfoEntry& entry, const CGXStyle& style, CString& strKey)
{
    pControl->GetTextFromStyle(nRow, nCol, entry, style, strKey);
}

// Frees both arrays and the objects in them. Either pointer may be NULL, but they must not be the
// same array, which would be deleted twice. The pointers are copies, so the caller's variables
// still hold the old addresses and must not be used again.
void CGXGridCore::DeleteObjectArrays(CObArray* pArray1, CObArray* pArray2)
{
    for (CObArray* pArray : {pArray1, pArray2})
        if (pArray != NULL)
        {
            for (INT_PTR i = 0; i < pArray->GetSize(); i++)
            {
                // A trailing list holds the formula engine's objects.
                CObject* p = pArray->GetAt(i);
                // A CObList does not delete its elements when it is destroyed, so they are taken
                // out and deleted one at a time before the list itself goes.
                if (p != NULL && p->IsKindOf(RUNTIME_CLASS(CObList)))
                    while (!((CObList*)p)->IsEmpty())
                        delete ((CObList*)p)->RemoveHead();
                // Deleting through CObject is correct for styles and lists alike because its
                // destructor is virtual; an empty slot is NULL, and deleting that does nothing.
                delete p;
            }
            delete pArray;
        }
}
