// Copying and moving blocks of cells inside a grid through its data object. With a command
// factory and undo enabled each copy or move becomes one undo step: a copy records the styles the
// destination had, a move the cells it overwrote, so that moving back puts them in place again.
#include "grid/core/GridDirectCopyMoveCellsImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Data.h"
#include "grid/core/DataCopyMoveCellsImp.h"
#include "grid/core/GridCore.h"
#include "grid/core/LongOperation.h"
#include "grid/core/OwnedStyles.h"
#include "grid/core/Style.h"
#include "GridIds.h"
#include <memory>
#include <new>

void CGXGridCore::InstallDirectCopyMoveCellsImp()
{
    if (m_pDirectCopyMoveCellsImp == NULL)
    {
        m_pDirectCopyMoveCellsImp = new CGXGridDirectCopyMoveCellsImp;
        AddOwnedImp(m_pDirectCopyMoveCellsImp);
    }
    // Also when installed already: the data object's copy and move may have been cleared since.
    GXInstallDataCopyMoveCellsImp();
}

namespace
{
// Whether the whole block lands inside the grid: a block that does not is refused, never cut to
// what fits, which would leave the rest of a move behind.
BOOL FitsBlock(CGXGridCore* pGrid, const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol)
{
    ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    if (nToRow > nRows || nToCol > nCols || !range.IsCells() || range.bottom < range.top ||
        range.right < range.left)
        return FALSE;
    return range.bottom - range.top <= nRows - nToRow && range.right - range.left <= nCols - nToCol;
}

CGXCellRange Destination(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol)
{
    return CGXCellRange(nToRow, nToCol, nToRow + (range.bottom - range.top),
                        nToCol + (range.right - range.left));
}

BOOL CanUndo(CGXGridCore* pGrid, int ctCmd)
{
    return pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled();
}

// Blocks this large are not saved for undo.
BOOL TooLargeForUndo(const CGXCellRange& range)
{
    unsigned long long nRows = range.bottom - range.top + 1ull, nCols = range.right - range.left + 1ull;
    return nRows > 0x7FFF || nCols > 0x7FFF || nRows * nCols >= 0x7FFFFFFF;
}

// The data change runs inside the command factory's bracket, so that a data object keeping its
// own undo information records it for this change.
// The bracket is closed however fn ends, a failure that throws included.
template <class Fn> BOOL InUndoBracket(CGXGridCore* pGrid, BOOL bUndo, Fn fn)
{
    struct Bracket
    {
        CGXGridCore* pGrid;
        BOOL bUndo, bOld;
        ~Bracket()
        {
            if (bUndo)
                pGrid->UndoRecorder()->SetAdvancedUndoRecording(pGrid, bOld);
        }
    } bracket{pGrid, bUndo, bUndo ? pGrid->UndoRecorder()->SetAdvancedUndoRecording(pGrid, TRUE) : FALSE};
    return fn();
}

// The whole window painted again once there is memory for it.
void RepaintLater(CGXGridCore* pGrid)
{
    CWnd* pWnd = pGrid->GridWnd();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->Invalidate();
}
} // namespace

BOOL CGXGridDirectCopyMoveCellsImp::CopyCells(CGXGridCore* pGrid, const CGXCellRange& rangeIn, ROWCOL nToRow,
                                              ROWCOL nToCol, UINT flags)
{
    // A read-only grid refuses it as it refuses every write of cells: locked, or through the
    // protection of read-only cells the gate asks about.
    CGXCellRange range = rangeIn;
    if (pGrid->IsStructureLocked() || !FitsBlock(pGrid, range, nToRow, nToCol) ||
        CGXCellWriteGate::Refuses(pGrid, Destination(range, nToRow, nToCol)))
        return FALSE;
    CString strText;
    strText.LoadString(GX_IDS_COPY);
    CGXLongOperation op;
    op.SetStatusText(strText);
    pGrid->BeginTrans(strText);
    CGXCellRange dest = Destination(range, nToRow, nToCol);
    const int nType = pGrid->m_nDefaultStyleType;
    BOOL bUndo = CanUndo(pGrid, gxDo);
    CObArray* pSaved = NULL;
    if (bUndo)
    {
        if (!TooLargeForUndo(dest))
            pSaved = pGrid->CopyStyleRange(dest, nType, &op);
        else
        {
            if (!pGrid->GoOnWithoutUndo())
            {
                pGrid->Rollback();
                return FALSE;
            }
            bUndo = FALSE;
        }
    }
    // The saved styles go to the undo command, or are deleted however the copy ends.
    CGXOwnedStyles saved(pSaved);
    CGXCellWriteGate gate(pGrid);
    BOOL bOk = InUndoBracket(pGrid, bUndo, [&] { return pGrid->StoreCopyCells(range, nToRow, nToCol); });
    gate.Release();
    if (!bOk)
    {
        pGrid->Rollback();
        return FALSE;
    }
    pGrid->CommitTrans();
    CGXCellWriteGate::Written(pGrid);
    pGrid->EndCopyModeOver(dest);
    pGrid->InvalidateFloatedCells(dest);
    pGrid->InvalidateMergedCells(dest);
    pGrid->SetModifiedFlag(TRUE);
    pGrid->m_bCurrentCellStyleValid = FALSE;
    if (pSaved != NULL)
    {
        // The data object's own record of what the copy overwrote goes after the last cell, where
        // the undo puts it back before storing the saved styles, as for any stored range.
        if (CObject* pInfo = pGrid->DetachUndoInfo())
            pSaved->Add(pInfo);
        pGrid->AddCommand(pGrid->UndoRecorder()->CreateSetStyleRangeCmd(dest, nType, saved.Release()), gxDo);
    }
    pGrid->RedrawRange(dest.top, dest.left, dest.bottom, dest.right, flags, FALSE);
    return TRUE;
}

BOOL CGXGridDirectCopyMoveCellsImp::StoreCopyCells(CGXGridCore* pGrid, const CGXCellRange& range,
                                                   ROWCOL nToRow, ROWCOL nToCol)
{
    CGXData* pData = pGrid->GetParam()->GetData();
    return pData == NULL || pData->CopyCells(range, nToRow, nToCol);
}

BOOL CGXGridDirectCopyMoveCellsImp::MoveCells(CGXGridCore* pGrid, const CGXCellRange& rangeIn, ROWCOL nToRow,
                                              ROWCOL nToCol, CObject* pUndoInfo, UINT flags, int ctCmd)
{
    // A move refused at once leaves the undo information with the caller, who may try again.
    // Protected cells refuse it where it takes cells from as well as where it puts them.
    CGXCellRange range = rangeIn;
    if (pGrid->IsStructureLocked() || pGrid->GetParam()->GetData() == NULL ||
        !FitsBlock(pGrid, range, nToRow, nToCol) || CGXCellWriteGate::Refuses(pGrid, range) ||
        CGXCellWriteGate::Refuses(pGrid, Destination(range, nToRow, nToCol)))
        return FALSE;
    // Running out of memory on the way leaves the undo information with the caller as well: the
    // Undo that gave it stays in its list and tries again with it.
    CString strText;
    strText.LoadString(GX_IDS_MOVE);
    CGXLongOperation op;
    op.SetStatusText(strText);
    CGXCellRange dest = Destination(range, nToRow, nToCol);
    if (!pGrid->GetParam()->m_bRedrawLocked)
    {
        pGrid->RedrawRange(range.top, range.left, range.bottom, range.right, GX_INVALIDATE, FALSE);
        pGrid->RedrawRange(dest.top, dest.left, dest.bottom, dest.right, GX_INVALIDATE, FALSE);
    }
    BOOL bUndo = CanUndo(pGrid, ctCmd) && !TooLargeForUndo(dest);
    // The command is made before anything moves: once the cells have moved, the information the
    // move gave back is this call's, and it reaches the command without asking memory. What
    // follows then must not throw either, or the Undo that ran this move would keep, for another
    // try, information that has gone to the Redo list.
    std::unique_ptr<CObject> cmd;
    if (bUndo)
        cmd.reset(pGrid->UndoRecorder()->CreateMoveCellsCmd(range, nToRow, nToCol, NULL));
    // The floating and merged cells over both blocks are noted for a new look before the cells
    // move, for the same reason (noting them asks memory).
    pGrid->InvalidateFloatedCells(range);
    pGrid->InvalidateFloatedCells(dest);
    pGrid->InvalidateMergedCells(range);
    pGrid->InvalidateMergedCells(dest);
    CObject* pNewInfo = NULL;
    CGXCellWriteGate gate(pGrid);
    BOOL bOk = InUndoBracket(pGrid, bUndo, [&] {
        return pGrid->StoreMoveCells(range, nToRow, nToCol, pUndoInfo, bUndo ? &pNewInfo : NULL);
    });
    gate.Release();
    if (bOk && cmd != NULL)
    {
        pGrid->UndoRecorder()->AttachMoveCellsInfo(cmd.get(), pNewInfo);
        pGrid->AddCommand(cmd.release(), ctCmd);
    }
    else
        delete pNewInfo;
    if (bOk)
    {
        CGXCellWriteGate::Written(pGrid);
        pGrid->SetModifiedFlag(TRUE);
        pGrid->m_bCurrentCellStyleValid = FALSE;
    }
    try
    {
        if (bOk)
        {
            pGrid->EndCopyModeOver(range);
            pGrid->EndCopyModeOver(dest);
        }
        pGrid->RedrawRange(range.top, range.left, range.bottom, range.right, flags, FALSE);
        pGrid->RedrawRange(dest.top, dest.left, dest.bottom, dest.right, flags, FALSE);
    }
    catch (CMemoryException* e)
    {
        // The move stands; the window is painted again when there is memory for it.
        if (!bOk)
            throw;
        e->Delete();
        RepaintLater(pGrid);
    }
    catch (std::bad_alloc&)
    {
        if (!bOk)
            throw;
        RepaintLater(pGrid);
    }
    return bOk;
}

BOOL CGXGridDirectCopyMoveCellsImp::StoreMoveCells(CGXGridCore* pGrid, const CGXCellRange& range,
                                                   ROWCOL nToRow, ROWCOL nToCol, CObject* pApplyInfo,
                                                   CObject** ppNewInfo)
{
    std::unique_ptr<CObject> applyInfo(pApplyInfo);
    if (ppNewInfo != NULL)
        *ppNewInfo = NULL;
    CGXData* pData = pGrid->GetParam()->GetData();
    if (pData == NULL)
        return TRUE;
    // The data object puts back what the information holds and, asked to, fills it (or a new
    // one) with what this move overwrites.
    CObject* pInfo = applyInfo.release();
    BOOL bOk;
    try
    {
        bOk = pData->MoveCells(range, nToRow, nToCol, pInfo, ppNewInfo != NULL, 0);
    }
    catch (...)
    {
        // A move that throws leaves what it was given with the caller, who tries again with it;
        // information the move made for this call goes.
        if (pInfo != pApplyInfo)
            delete pInfo;
        throw;
    }
    if (bOk && ppNewInfo != NULL)
        *ppNewInfo = pInfo;
    else
        delete pInfo;
    return bOk;
}
