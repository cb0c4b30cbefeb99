// The command factory: the commands of every undoable change, the undo and redo lists,
// transactions and the Undo and Redo menu items.
#include "grid/features/CommandFactory.h"
#include "grid/features/BlockCmd.h"
#include "grid/features/ChangeBaseStyleCmd.h"
#include "grid/features/ChangePropertiesCmd.h"
#include "grid/features/ChangeStylesMapCmd.h"
#include "grid/features/DeleteRangeNameCmd.h"
#include "grid/features/HideColsCmd.h"
#include "grid/features/HideRowsCmd.h"
#include "grid/features/InsertColsCmd.h"
#include "grid/features/InsertRowsCmd.h"
#include "grid/features/MoveCellsCmd.h"
#include "grid/features/MoveColsCmd.h"
#include "grid/features/MoveDataColsCmd.h"
#include "grid/features/MoveDataRowsCmd.h"
#include "grid/features/MoveRowsCmd.h"
#include "grid/features/RemoveColsCmd.h"
#include "grid/features/RemoveRowsCmd.h"
#include "grid/features/SetColWidthCmd.h"
#include "grid/features/SetCoveredCellsCmd.h"
#include "grid/features/SetDefaultColWidthCmd.h"
#include "grid/features/SetDefaultRowHeightCmd.h"
#include "grid/features/SetFrozenColsCmd.h"
#include "grid/features/SetFrozenRowsCmd.h"
#include "grid/features/SetRangeNameCmd.h"
#include "grid/features/SetRowHeightCmd.h"
#include "grid/features/SetStyleBlockCmd.h"
#include "grid/features/SetStyleRangeCmd.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Control.h"
#include "grid/core/Data.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/LineCellStyles.h"
#include "grid/core/LongOperation.h"
#include "grid/core/Properties.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Records undoable changes of a grid as commands and runs them back. AddCommand puts a command at
// the head of the undo or redo list, or into a block that is open there. Undo and Redo take the
// head command off and run it through ExecuteCommand, and its inverse is recorded in the other
// list meanwhile. A transaction gathers its commands in one block, so each BeginTransaction needs
// one CommitTransaction or Rollback. The methods work on lists, levels and flags kept in the grid
// and its parameter object.
void CGXGridCore::InstallCommandFactory()
{
    if (m_pUndoImp != NULL)
        return;
    m_pUndoImp = new CGXCommandFactory;
    AddOwnedImp(m_pUndoImp);
}

// -- Creating commands ---------------------------------------------------------------------------

CObject* CGXCommandFactory::CreateBlockCmd(LPCTSTR pszName)
{
    return new CGXBlockCmd(pszName);
}

CObject* CGXCommandFactory::CreateSetRowHeightCmd(ROWCOL nFirst, ROWCOL nLast, int* anOldHeights)
{
    return new CGXSetRowHeightCmd(nFirst, nLast, anOldHeights);
}

CObject* CGXCommandFactory::CreateHideRowsCmd(ROWCOL nFirst, ROWCOL nLast, BOOL* abOldHidden)
{
    return new CGXHideRowsCmd(nFirst, nLast, abOldHidden);
}

CObject* CGXCommandFactory::CreateSetDefaultRowHeightCmd(int nOldHeight)
{
    return new CGXSetDefaultRowHeightCmd(nOldHeight);
}

CObject* CGXCommandFactory::CreateSetColWidthCmd(ROWCOL nFirst, ROWCOL nLast, int* anOldWidths)
{
    return new CGXSetColWidthCmd(nFirst, nLast, anOldWidths);
}

CObject* CGXCommandFactory::CreateHideColsCmd(ROWCOL nFirst, ROWCOL nLast, BOOL* abOldHidden)
{
    return new CGXHideColsCmd(nFirst, nLast, abOldHidden);
}

CObject* CGXCommandFactory::CreateSetDefaultColWidthCmd(int nOldWidth)
{
    return new CGXSetDefaultColWidthCmd(nOldWidth);
}

CObject* CGXCommandFactory::CreateMoveRowsCmd(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    return new CGXMoveRowsCmd(nFirst, nLast, nDest);
}

CObject* CGXCommandFactory::CreateMoveColsCmd(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    return new CGXMoveColsCmd(nFirst, nLast, nDest);
}

CObject* CGXCommandFactory::CreateRemoveRowsCmd(ROWCOL nFirst, ROWCOL nLast)
{
    return new CGXRemoveRowsCmd(nFirst, nLast);
}

CObject* CGXCommandFactory::CreateRemoveColsCmd(ROWCOL nFirst, ROWCOL nLast)
{
    return new CGXRemoveColsCmd(nFirst, nLast);
}

CObject* CGXCommandFactory::CreateInsertRowsCmd(ROWCOL nRow, ROWCOL nCount, int* anHeights,
                                                CObArray* pCellsArray, CObArray* pRowsArray, ROWCOL nColCount)
{
    return new CGXInsertRowsCmd(nRow, nCount, anHeights, pCellsArray, pRowsArray, nColCount);
}

CObject* CGXCommandFactory::CreateInsertColsCmd(ROWCOL nCol, ROWCOL nCount, int* anWidths,
                                                CObArray* pCellsArray, CObArray* pColsArray, ROWCOL nRowCount)
{
    return new CGXInsertColsCmd(nCol, nCount, anWidths, pCellsArray, pColsArray, nRowCount);
}

CObject* CGXCommandFactory::CreateSetCoveredCellsCmd(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    return new CGXSetCoveredCellsCmd(nTop, nLeft, nBottom, nRight);
}

CObject* CGXCommandFactory::CreateSetStyleRangeCmd(const CGXCellRange& range, int nType,
                                                   CObArray* pCellsArray)
{
    return new CGXSetStyleRangeCmd(range, nType, pCellsArray);
}

CObject* CGXCommandFactory::CreateSetStyleBlockCmd(ROWCOL nTop, ROWCOL nLeft, int nType,
                                                   CGXStyleBlock* pBlock)
{
    return new CGXSetStyleBlockCmd(nTop, nLeft, nType, pBlock);
}

CObject* CGXCommandFactory::CreateSetFrozenRowsCmd(ROWCOL nFrozen, ROWCOL nHeader)
{
    return new CGXSetFrozenRowsCmd(nFrozen, nHeader);
}

CObject* CGXCommandFactory::CreateSetFrozenColsCmd(ROWCOL nFrozen, ROWCOL nHeader)
{
    return new CGXSetFrozenColsCmd(nFrozen, nHeader);
}

CObject* CGXCommandFactory::CreateMoveDataRowsCmd(const CGXCellRange& range, CObject* pOrder)
{
    return new CGXMoveDataRowsCmd(pOrder, range);
}

CObject* CGXCommandFactory::CreateMoveDataColsCmd(const CGXCellRange& range, CObject* pOrder)
{
    return new CGXMoveDataColsCmd(pOrder, range);
}

// The command gets a heap copy of its own, because its destructor deletes it; the caller's map is
// left alone.
CObject* CGXCommandFactory::CreateChangeStylesMapCmd(const CGXStylesMap& stylesMap)
{
    return new CGXChangeStylesMapCmd(new CGXStylesMap(stylesMap));
}

CObject* CGXCommandFactory::CreateChangePropertiesCmd(const CGXProperties& properties)
{
    return new CGXChangePropertiesCmd(new CGXProperties(properties));
}

CObject* CGXCommandFactory::CreateChangeBaseStyleCmd(WORD nID, const CGXStyle& style, LPCTSTR pszName)
{
    return new CGXChangeBaseStyleCmd(style.Clone(), pszName, nID);
}

CObject* CGXCommandFactory::CreateMoveCellsCmd(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol,
                                               CObject* pUndoInfo)
{
    return new CGXMoveCellsCmd(range, nToRow, nToCol, pUndoInfo);
}

// pCmd must come from CreateMoveCellsCmd, since the cast is not checked. The command's earlier
// information is freed and pUndoInfo takes its place.
void CGXCommandFactory::AttachMoveCellsInfo(CObject* pCmd, CObject* pUndoInfo)
{
    CGXMoveCellsCmd* pMove = static_cast<CGXMoveCellsCmd*>(pCmd);
    delete pMove->m_pUndoInfo;
    pMove->m_pUndoInfo = pUndoInfo;
}

CObject* CGXCommandFactory::CreateSetRangeNameCmd(const CString& strName, BOOL bExisted,
                                                  const CGXCellRange& range)
{
    return new CGXSetRangeNameCmd(strName, bExisted, range);
}

CObject* CGXCommandFactory::CreateDeleteRangeNameCmd(const CString& strName, const CGXCellRange& range,
                                                     CObject* pObject)
{
    return new CGXDeleteRangeNameCmd(strName, range, pObject);
}

// -- The data object's undo information ----------------------------------------------------------

BOOL CGXCommandFactory::SetAdvancedUndoRecording(CGXGridCore* pGrid, BOOL bRecord)
{
    return pGrid->SetRecordUndoInfo(bRecord);
}

// The caller owns what comes back: AddCommand stores it in its command, DiscardAdvancedUndoInfo
// deletes it.
CObject* CGXCommandFactory::TakeAdvancedUndoInfo(CGXGridCore* pGrid)
{
    return pGrid->DetachUndoInfo();
}

BOOL CGXCommandFactory::ApplyAdvancedUndoInfo(CGXGridCore* pGrid, CObject* pInfo, BOOL bRecord, BOOL bBefore)
{
    return pInfo != NULL && pGrid->ApplyUndoInfo(pInfo, bRecord, bBefore);
}

void CGXCommandFactory::DiscardAdvancedUndoInfo(CGXGridCore* pGrid)
{
    delete TakeAdvancedUndoInfo(pGrid);
}

// -- The lists -----------------------------------------------------------------------------------

CObList& CGXCommandFactory::TargetList(CGXGridCore* pGrid, int ctCmd, BOOL& bInBlock)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // What is done or redone has to be undone later, so it goes to the undo list; the other modes
    // use the redo list.
    CObList& list = (ctCmd == gxDo || ctCmd == gxRedo) ? pParam->GetUndoList() : pParam->GetRedoList();
    bInBlock = FALSE;
    // A block is open in a transaction that made one, or while CGXBlockCmd::Execute runs. For an
    // Undo or a Redo that method has already put its new block at the head of this list, so the
    // inverses land in it instead of becoming separate entries.
    BOOL bOpenBlock = (pParam->m_nTransactionLevel > 0 && pParam->m_bTransactionBlock) || pGrid->m_bBlockCmd;
    if (bOpenBlock && !list.IsEmpty() && list.GetHead()->IsKindOf(RUNTIME_CLASS(CGXBlockCmd)))
    {
        bInBlock = TRUE;
        // New commands go in at the head and CGXBlockCmd runs from the head, so changes A, B, C
        // are undone as C, B, A. Their inverses then lie with A's on top, and a redo runs A, B, C
        // again.
        return ((CGXBlockCmd*)list.GetHead())->m_CmdList;
    }
    return list;
}

BOOL CGXCommandFactory::ExecuteCommand(CObject* pCmd, CGXGridCore* pGrid, int ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXCommand* pCommand = (CGXCommand*)pCmd;
    BOOL bOldProtect = pParam->m_bProtectReadOnly;
    // Read-only protection is off while the command runs, because it may have to put back cells
    // that are protected now. The old value returns on the normal way out and when Execute throws.
    pParam->m_bProtectReadOnly = FALSE;
    BOOL bOk = FALSE;
    // The command's cells are one write: formulas are recalculated once it has put them all back,
    // and nothing in it asks the user.
    CGXCellWriteGate gate(pGrid, TRUE);
    try
    {
        bOk = pCommand->Execute(pGrid, ctCmd);
        // The data object's own information holds the cells the change overwrote, where they
        // stood before it: they go back once the command has undone the move or the structure
        // change, which would otherwise carry them off.
        if (bOk && pParam->GetData() != NULL && pCommand->m_pAdvancedUndoInfo != NULL)
        {
            BOOL bOld = SetAdvancedUndoRecording(pGrid, ctCmd != gxRollback);
            ApplyAdvancedUndoInfo(pGrid, pCommand->m_pAdvancedUndoInfo, TRUE, FALSE);
            // The command's way back is recorded already: what the cells put back pushed out
            // is not the next change's to give back.
            DiscardAdvancedUndoInfo(pGrid);
            SetAdvancedUndoRecording(pGrid, bOld);
        }
    }
    catch (...)
    {
        pParam->m_bProtectReadOnly = bOldProtect;
        throw;
    }
    pParam->m_bProtectReadOnly = bOldProtect;
    return bOk;
}

// Takes pCmd over: afterwards it is in a list or, when memory ran out, deleted, so the caller must
// not rely on the pointer.
void CGXCommandFactory::AddCommand(CGXGridCore* pGrid, CObject* pCmd, int ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXCommand* pCommand = (CGXCommand*)pCmd;
    // A new change makes the undone ones unfit for redo, as they were recorded against the state
    // before it. Undo and redo steps keep the list.
    if (ctCmd == gxDo)
        pParam->ClearRedoList();
    if (pCommand->m_pAdvancedUndoInfo == NULL)
        pCommand->m_pAdvancedUndoInfo = TakeAdvancedUndoInfo(pGrid);
    BOOL bInBlock;
    CObList& list = TargetList(pGrid, ctCmd, bInBlock);
    // Commands inside a block are not counted against the limit, as the whole block is one entry.
    // The tail is the oldest entry.
    if (!bInBlock && list.GetCount() > (INT_PTR)(DWORD)pParam->m_nUndoLimit)
        delete list.RemoveTail();
    ROWCOL nRow = 0, nCol = 0;
    // Redo reads this position to move the current cell once the command has succeeded; without a
    // valid one it leaves the cell where it is.
    pCommand->m_bCurrentCellValid = pGrid->GetCurrentCell(nRow, nCol);
    pCommand->m_nRow = nRow;
    pCommand->m_nCol = nCol;
    try
    {
        list.AddHead(pCommand);
    }
    catch (CException* e)
    {
        // Out of memory: the change stays done, without a way back.
        delete pCommand;
        e->Delete();
    }
}

// Drops the newest command of this mode, found by the same TargetList rule as in AddCommand.
// Within an open block only the block's newest part goes; the block itself stays, even when that
// empties it.
void CGXCommandFactory::RemoveCommand(CGXGridCore* pGrid, int ctCmd)
{
    BOOL bInBlock;
    CObList& list = TargetList(pGrid, ctCmd, bInBlock);
    if (!list.IsEmpty())
        delete list.RemoveHead();
}

namespace
{
// Puts a command taken off the head of its list back there. The spare holds a node made before
// the command was taken: a list emptied by the taking has given its nodes back, and takes the
// spare's instead of asking memory again.
void PutBack(CObList& list, CObList& spare, CObject* pCmd)
{
    if (list.IsEmpty())
    {
        spare.SetAt(spare.GetHeadPosition(), pCmd);
        list.Swap(spare);
    }
    else
        list.AddHead(pCmd);
}
} // namespace

BOOL CGXCommandFactory::Undo(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return FALSE;
    ROWCOL nRow, nCol;
    if (pGrid->GetCurrentCell(nRow, nCol))
    {
        // A pending cell edit is undone first: the typed text goes, the lists stay.
        CGXControl* pControl = pGrid->GetControl(nRow, nCol);
        if (pControl != NULL && pControl->IsActive())
        {
            if (!pControl->EndEditing())
                return FALSE;
            // The flag is read before Init sets the control up afresh, and it decides the outcome:
            // dropping typed text is a complete undo step, whereas an edit without changes merely
            // closes and the newest command is undone as well.
            BOOL bModified = pControl->GetModify();
            pControl->Init(nRow, nCol);
            pControl->Refresh();
            pGrid->RedrawRowCol(CGXCellRange(nRow, nCol), GX_UPDATENOW, FALSE);
            if (bModified)
                return TRUE;
        }
    }
    CObList& list = pParam->GetUndoList();
    if (list.IsEmpty())
        return FALSE;
    // Made while the command is still in the list: if memory runs out here, nothing has been taken
    // off yet.
    CObList spare;
    spare.AddHead((CObject*)NULL);
    CObject* pCmd = list.RemoveHead();
    BOOL bOk = FALSE;
    try
    {
        bOk = ExecuteCommand(pCmd, pGrid, gxUndo);
    }
    catch (...)
    {
        PutBack(list, spare, pCmd);
        throw;
    }
    // On success the command is spent, because the way forward was recorded in the redo list while
    // it ran. On failure it returns to the head, so that the same step can be tried again.
    if (bOk)
        delete pCmd;
    else
        PutBack(list, spare, pCmd);
    pGrid->Recalc(TRUE, NULL, TRUE);
    pGrid->UpdateScrollbars(FALSE, FALSE);
    return bOk;
}

BOOL CGXCommandFactory::Redo(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return FALSE;
    ROWCOL nRow, nCol;
    if (pGrid->GetCurrentCell(nRow, nCol))
    {
        CGXControl* pControl = pGrid->GetControl(nRow, nCol);
        // Unlike Undo, which drops a pending edit, Redo transfers it first and gives up if that
        // fails. The list is tested only afterwards, so that any change the transfer makes to it
        // is seen.
        if (pControl != NULL && pControl->IsActive() &&
            !pGrid->TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE))
            return FALSE;
    }
    CObList& list = pParam->GetRedoList();
    if (list.IsEmpty())
        return FALSE;
    CObList spare;
    spare.AddHead((CObject*)NULL);
    CGXCommand* pCmd = (CGXCommand*)list.RemoveHead();
    BOOL bOk = FALSE;
    try
    {
        bOk = ExecuteCommand(pCmd, pGrid, gxRedo);
    }
    catch (...)
    {
        PutBack(list, spare, pCmd);
        throw;
    }
    if (bOk)
    {
        // Has to come before the delete, as the position is kept in the command.
        if (pCmd->m_bCurrentCellValid)
            pGrid->ChangeCurrentCell(pCmd->m_nRow, pCmd->m_nCol, 10);
        delete pCmd;
    }
    else
        PutBack(list, spare, pCmd);
    pGrid->Recalc(TRUE, NULL, TRUE);
    pGrid->UpdateScrollbars(FALSE, FALSE);
    return bOk;
}

// -- Transactions --------------------------------------------------------------------------------

// The level counts also while undo is off, so that a transaction opened with undo on and closed
// with it off does not leave later commands in a stale block.
void CGXCommandFactory::BeginTransaction(CGXGridCore* pGrid, LPCTSTR pszName)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return;
    // Only the outermost call opens a block. Begin, Begin, Commit, Commit takes the level through
    // 1, 2, 1, 0, and the last call closes the block.
    if (pParam->m_nTransactionLevel++ > 0)
        return;
    // Cleared before the undo test, so that a transaction begun with undo off has no block, and
    // CommitTransaction and Rollback then only lower the level.
    pParam->m_bTransactionBlock = FALSE;
    if (!pParam->IsUndoEnabled())
        return;
    pGrid->m_strTransactionName = pszName != NULL ? pszName : "";
    CGXBlockCmd* pBlock = new CGXBlockCmd(pszName);
    ROWCOL nRow = 0, nCol = 0;
    pBlock->m_bCurrentCellValid = pGrid->GetCurrentCell(nRow, nCol);
    pBlock->m_nRow = nRow;
    pBlock->m_nCol = nCol;
    // The block goes on the list while still empty, because TargetList looks for the open block at
    // the head and AddCommand fills it there.
    pParam->GetUndoList().AddHead(pBlock);
    pParam->m_bTransactionBlock = TRUE;
}

void CGXCommandFactory::CommitTransaction(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // A call without an open transaction is ignored; testing for 0 before the decrement keeps the
    // level from passing below it. An inner call merely lowers the level.
    if (pParam == NULL || pParam->m_nTransactionLevel == 0 || --pParam->m_nTransactionLevel > 0)
        return;
    if (!pParam->m_bTransactionBlock)
        return;
    pParam->m_bTransactionBlock = FALSE;
    CObList& list = pParam->GetUndoList();
    if (list.IsEmpty() || !list.GetHead()->IsKindOf(RUNTIME_CLASS(CGXBlockCmd)))
        return;
    CGXBlockCmd* pBlock = (CGXBlockCmd*)list.GetHead();
    // A transaction that changed nothing would leave an Undo entry without effect, so its empty
    // block is removed. Otherwise the block counts as one entry, and the oldest entry is dropped
    // if the limit is exceeded.
    if (pBlock->m_CmdList.IsEmpty())
        delete list.RemoveHead();
    else if (list.GetCount() > (INT_PTR)(DWORD)pParam->m_nUndoLimit)
        delete list.RemoveTail();
}

// Takes the transaction's changes back by running its block in rollback mode, in which CGXBlockCmd
// makes no block for a redo. Only the call that brings the level to 0 acts; an inner one leaves
// its changes in the block.
void CGXCommandFactory::Rollback(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || pParam->m_nTransactionLevel == 0 || --pParam->m_nTransactionLevel > 0)
        return;
    if (!pParam->m_bTransactionBlock)
        return;
    pParam->m_bTransactionBlock = FALSE;
    CObList& list = pParam->GetUndoList();
    if (list.IsEmpty() || !list.GetHead()->IsKindOf(RUNTIME_CLASS(CGXBlockCmd)))
        return;
    // The block leaves the list before it runs, and the smart pointer frees it whether the
    // rollback succeeds, fails or throws.
    std::unique_ptr<CObject> block(list.RemoveHead());
    ExecuteCommand(block.get(), pGrid, gxRollback);
    pGrid->Recalc(TRUE, NULL, TRUE);
}

void CGXCommandFactory::ShowCommandCell(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL bMakeCurrent)
{
    // Inside a block each command would move the view in turn, so the cell is only noted and a
    // later one replaces it. CGXBlockCmd::Execute goes to the last one noted when the outermost
    // block has finished.
    if (pGrid->m_bBlockCmd)
    {
        pGrid->m_bDeferredCellPending = TRUE;
        pGrid->m_nDeferredRow = nRow;
        pGrid->m_nDeferredCol = nCol;
        pGrid->m_bDeferredMakeCurrent = bMakeCurrent;
        return;
    }
    if (bMakeCurrent && !pGrid->IsCurrentCell(nRow, nCol))
        pGrid->ChangeCurrentCell(nRow, nCol, 10);
    else
        pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
    if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->GetSafeHwnd() != NULL)
        pGrid->GridWnd()->UpdateWindow();
}

// -- Menu items ----------------------------------------------------------------------------------

BOOL CGXCommandFactory::UpdateMenuItem(CGXGridCore* pGrid, CCmdUI* pCmdUI, BOOL bUndo)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
    {
        pCmdUI->Enable(FALSE);
        return FALSE;
    }
    BOOL bEditPending = FALSE;
    ROWCOL nRow, nCol;
    // Undo drops a pending edit before it touches the list, so changed text in the active cell
    // enables the item even when the list is empty.
    if (bUndo && pGrid->GetCurrentCell(nRow, nCol))
    {
        CGXControl* pControl = pGrid->GetControl(nRow, nCol);
        bEditPending = pControl != NULL && pControl->IsActive() && pControl->GetModify();
    }
    CObList& list = bUndo ? pParam->GetUndoList() : pParam->GetRedoList();
    BOOL bEnable = !list.IsEmpty() || bEditPending;
    // m_pMenu is NULL for a toolbar button, which is enabled or disabled but keeps its text.
    if (pCmdUI->m_pMenu != NULL)
    {
        // The format is kept in the grid after its first use, because SetText below overwrites the
        // item's text and the %1 in it would be gone the next time.
        CString& strFormat = bUndo ? pGrid->m_strUndoMenuFormat : pGrid->m_strRedoMenuFormat;
        if (strFormat.IsEmpty())
        {
            // The command's string "prompt\ntip\nformat" gives the format, else the item's text.
            CString strResource;
            int nFirst = -1, nSecond = -1;
            // In "Undo last\nUndo\nUndo %1" the breaks are at 9 and 14, so the text from 15 on,
            // "Undo %1", is the format.
            if (strResource.LoadString(pCmdUI->m_nID) && (nFirst = strResource.Find('\n')) >= 0 &&
                (nSecond = strResource.Find('\n', nFirst + 1)) >= 0)
                strFormat = strResource.Mid(nSecond + 1);
            else
            {
                char szText[256] = "";
                pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nIndex, szText, 255, MF_BYPOSITION);
                strFormat = szText[0] != 0 ? szText : (bUndo ? "Undo %1" : "Redo %1");
            }
        }
        CString strName;
        if (bEditPending)
            strName = pGrid->m_pAppData->GetLibraryText(GX_IDS_CELLINPUT);
        else if (!list.IsEmpty())
            strName = ((CGXCommand*)list.GetHead())->GetName();
        CString strText = strFormat;
        strText.Replace("%1", strName);
        pCmdUI->SetText(strText);
    }
    pCmdUI->Enable(bEnable);
    return bEnable;
}

BOOL CGXCommandFactory::OnUpdateEditUndo(CGXGridCore* pGrid, CCmdUI* pCmdUI)
{
    return UpdateMenuItem(pGrid, pCmdUI, TRUE);
}

BOOL CGXCommandFactory::OnUpdateEditRedo(CGXGridCore* pGrid, CCmdUI* pCmdUI)
{
    return UpdateMenuItem(pGrid, pCmdUI, FALSE);
}

// -- What removing rows or columns destroys ------------------------------------------------------

BOOL CGXCommandFactory::CollectUndoInfo(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL& nCount,
                                        ROWCOL nOther, CObArray*& pCellsArray, CObArray*& pLineArray,
                                        CGXLongOperation& op)
{
    pCellsArray = pLineArray = NULL;
    WORD wFlags = pGrid->GetParam()->m_wUndoInfoFlags;
    auto askGoOn = [pGrid] { return pGrid->GoOnWithoutUndo(); };
    unsigned long long nCells = (unsigned long long)nCount * nOther;
    BOOL bCells = (wFlags & 2) != 0, bLines = (wFlags & 1) != 0;
    // An Undo or a Redo that removes lines (those a paste added) asks nothing and keeps, besides
    // the lines' own styles, only the cells the lines hold: what it keeps follows what is there,
    // not the lines' whole width.
    const BOOL bHeldOnly = CGXCellWriteGate::RunsCommand(pGrid);
    std::vector<std::pair<ROWCOL, ROWCOL>> held;
    if (bHeldOnly && bCells && nCount > 0 && nOther > 0)
    {
        const CGXCellRange lines = bRows ? CGXCellRange(nFirst, 0, nFirst + nCount - 1, nOther - 1)
                                         : CGXCellRange(0, nFirst, nOther - 1, nFirst + nCount - 1);
        if (CGXData* pData = pGrid->GetParam()->GetData())
            pData->ForEachStoredCell(lines, [&](ROWCOL nRow, ROWCOL nCol) { held.emplace_back(nRow, nCol); });
        // Puts the cells in row order, then column order, whatever order the data object reported
        // them in. The list is complete before any style is read, so its size can serve as the
        // progress total.
        std::sort(held.begin(), held.end());
    }
    else if (bCells && (nCells > 2147483646ull || nCount > 32767 || nOther > 32767))
    {
        // A refusal returns FALSE. Consent returns TRUE with nCount set to 0, so a caller that
        // still needs the number of lines must keep its own copy.
        if (!askGoOn())
            return FALSE;
        nCount = 0; // nothing is kept for undo
        return TRUE;
    }
    if (!bHeldOnly && bLines && nCount >= 32768)
    {
        if (!askGoOn())
            return FALSE;
        bLines = FALSE;
    }
    // Total for the progress display: 3 rows with nOther 10 make 30 cells and 3 line styles, 33 in
    // all. While a command runs, only the held cells count instead of the 30.
    DWORD nAll = (DWORD)((bCells ? (bHeldOnly ? held.size() : nCells) : 0) + (bLines ? nCount : 0)),
          nDone = 0;
    // A style read for one cell, or NULL; an abort from the long operation ends the removal.
    auto readStyle = [&](ROWCOL nRow, ROWCOL nCol, int nType) -> CObject* {
        CGXStyle* pStyle = pGrid->CreateStyle();
        CObject* pResult = pStyle;
        if (!pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, nType))
        {
            pGrid->RecycleStyle(pStyle);
            pResult = NULL;
        }
        // This style is in no array yet, so it has to be deleted here; the catch block below frees
        // those already stored.
        if (pGrid->CheckLongOperation(op, ++nDone, nAll))
        {
            delete pResult;
            AfxThrowUserException();
        }
        return pResult;
    };
    try
    {
        if (bCells && bHeldOnly && !held.empty())
        {
            CGXLineCellStyles* pHeld = new CGXLineCellStyles;
            pCellsArray = pHeld;
            for (const std::pair<ROWCOL, ROWCOL>& cell : held)
            {
                CObject* pStyle = readStyle(cell.first, cell.second, pGrid->m_nDefaultStyleType);
                // Positions are kept relative to the first line: with nFirst 5, cell (7, 3) is
                // stored as (2, 3) for rows, and cell (3, 7) as (2, 3) for columns.
                if (pStyle != NULL)
                    pHeld->AddCell(bRows ? cell.first - nFirst : cell.second - nFirst,
                                   bRows ? cell.second : cell.first, pStyle);
            }
        }
        else if (bCells && !bHeldOnly)
        {
            pCellsArray = new CObArray;
            pCellsArray->SetSize((INT_PTR)nCells);
            // Row by row: entry (row offset) * width + column offset.
            ROWCOL nRowsOut = bRows ? nCount : nOther, nColsOut = bRows ? nOther : nCount;
            // With nFirst 5, nCount 2 and nOther 10, cell (6, 3) lands at 1 * 10 + 3 = 13 for
            // rows; for columns, cell (3, 6) lands at 3 * 2 + 1 = 7.
            for (ROWCOL r = 0; r < nRowsOut; r++)
                for (ROWCOL c = 0; c < nColsOut; c++)
                    pCellsArray->SetAt((INT_PTR)r * nColsOut + c,
                                       readStyle(bRows ? nFirst + r : r, bRows ? c : nFirst + c,
                                                 pGrid->m_nDefaultStyleType));
        }
        if (bLines)
        {
            pLineArray = new CObArray;
            pLineArray->SetSize(nCount);
            // A row's own style is read at column 0 and a column's at row 0, both with type -1
            // instead of the grid's default type.
            for (ROWCOL i = 0; i < nCount; i++)
                pLineArray->SetAt(i, readStyle(bRows ? nFirst + i : 0, bRows ? 0 : nFirst + i, -1));
        }
    }
    catch (...)
    {
        CGXCommand::DeleteObjectArray(pCellsArray);
        CGXCommand::DeleteObjectArray(pLineArray);
        pCellsArray = pLineArray = NULL;
        throw;
    }
    return TRUE;
}

BOOL CGXCommandFactory::CollectRowsUndoInfo(CGXGridCore* pGrid, ROWCOL& nFirst, ROWCOL& nCount,
                                            ROWCOL& nColCount, CObArray*& pCellsArray, CObArray*& pRowsArray,
                                            CGXLongOperation& op)
{
    // Only nCount can come back changed; nFirst and nColCount are passed on by value.
    return CollectUndoInfo(pGrid, TRUE, nFirst, nCount, nColCount, pCellsArray, pRowsArray, op);
}

BOOL CGXCommandFactory::CollectColsUndoInfo(CGXGridCore* pGrid, ROWCOL& nFirst, ROWCOL& nCount,
                                            ROWCOL& nRowCount, CObArray*& pCellsArray, CObArray*& pColsArray,
                                            CGXLongOperation& op)
{
    return CollectUndoInfo(pGrid, FALSE, nFirst, nCount, nRowCount, pCellsArray, pColsArray, op);
}
