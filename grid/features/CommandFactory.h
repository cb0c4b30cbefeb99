// Undo and redo for one grid: creates the commands, keeps the parameter object's undo and redo
// lists, runs undo, redo and transactions and names the Undo and Redo menu items.
#pragma once
#include "grid/core/GridComponents.h"

// Turns grid changes into command objects and routes them through undo, redo and transactions. The
// Create methods take no grid, only the ranges, old values or saved contents a command needs,
// while the methods that record, run or collect take the grid as pGrid. The class declares no data
// members, so the state these calls share has to live outside it, reached through that grid. A
// recorded command's destination depends on ctCmd and on whether a transaction is open or a block
// is executing, so the order of calls matters.
class CGXCommandFactory : public CGXAbstractCommandFactory
{
  public:
    CObject* CreateBlockCmd(LPCTSTR pszName) override;
    // No grid is passed, so the old heights cannot be read here: the caller has to save them
    // before it changes the rows.
    CObject* CreateSetRowHeightCmd(ROWCOL nFirst, ROWCOL nLast, int* anOldHeights) override;
    CObject* CreateHideRowsCmd(ROWCOL nFirst, ROWCOL nLast, BOOL* abOldHidden) override;
    CObject* CreateSetDefaultRowHeightCmd(int nOldHeight) override;
    CObject* CreateSetColWidthCmd(ROWCOL nFirst, ROWCOL nLast, int* anOldWidths) override;
    CObject* CreateHideColsCmd(ROWCOL nFirst, ROWCOL nLast, BOOL* abOldHidden) override;
    CObject* CreateSetDefaultColWidthCmd(int nOldWidth) override;
    CObject* CreateMoveRowsCmd(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    CObject* CreateMoveColsCmd(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    CObject* CreateRemoveRowsCmd(ROWCOL nFirst, ROWCOL nLast) override;
    CObject* CreateRemoveColsCmd(ROWCOL nFirst, ROWCOL nLast) override;
    // Inserting needs far more than removing, which takes just a range: rows put back must get
    // their contents again. CollectRowsUndoInfo yields the cells, the rows and the column count in
    // matching types, but no heights, so anHeights has to be gathered separately.
    CObject* CreateInsertRowsCmd(ROWCOL nRow, ROWCOL nCount, int* anHeights, CObArray* pCellsArray,
                                 CObArray* pRowsArray, ROWCOL nColCount) override;
    CObject* CreateInsertColsCmd(ROWCOL nCol, ROWCOL nCount, int* anWidths, CObArray* pCellsArray,
                                 CObArray* pColsArray, ROWCOL nRowCount) override;
    CObject* CreateSetCoveredCellsCmd(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight) override;
    CObject* CreateSetStyleRangeCmd(const CGXCellRange& range, int nType, CObArray* pCellsArray) override;
    CObject* CreateSetStyleBlockCmd(ROWCOL nTop, ROWCOL nLeft, int nType, CGXStyleBlock* pBlock) override;
    CObject* CreateSetFrozenRowsCmd(ROWCOL nFrozen, ROWCOL nHeader) override;
    CObject* CreateSetFrozenColsCmd(ROWCOL nFrozen, ROWCOL nHeader) override;
    CObject* CreateMoveDataRowsCmd(const CGXCellRange& range, CObject* pOrder) override;
    CObject* CreateMoveDataColsCmd(const CGXCellRange& range, CObject* pOrder) override;
    CObject* CreateChangeStylesMapCmd(const CGXStylesMap& stylesMap) override;
    CObject* CreateChangePropertiesCmd(const CGXProperties& properties) override;
    CObject* CreateChangeBaseStyleCmd(WORD nID, const CGXStyle& style, LPCTSTR pszName) override;
    CObject* CreateMoveCellsCmd(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol,
                                CObject* pUndoInfo) override;
    // Supplies the undo information to a move command that already exists, for when it was not at
    // hand at creation.
    void AttachMoveCellsInfo(CObject* pCmd, CObject* pUndoInfo) override;
    CObject* CreateSetRangeNameCmd(const CString& strName, BOOL bExisted, const CGXCellRange& range) override;
    CObject* CreateDeleteRangeNameCmd(const CString& strName, const CGXCellRange& range,
                                      CObject* pObject) override;
    BOOL SetAdvancedUndoRecording(CGXGridCore* pGrid, BOOL bRecord) override;
    CObject* TakeAdvancedUndoInfo(CGXGridCore* pGrid) override;
    BOOL ApplyAdvancedUndoInfo(CGXGridCore* pGrid, CObject* pInfo, BOOL bRecord, BOOL bBefore) override;
    void DiscardAdvancedUndoInfo(CGXGridCore* pGrid) override;
    BOOL ExecuteCommand(CObject* pCmd, CGXGridCore* pGrid, int ctCmd) override;
    // The same ctCmd can lead to different lists: with a transaction open the command joins the
    // head block instead of standing alone.
    void AddCommand(CGXGridCore* pGrid, CObject* pCmd, int ctCmd) override;
    void RemoveCommand(CGXGridCore* pGrid, int ctCmd) override;
    BOOL Undo(CGXGridCore* pGrid) override;
    BOOL Redo(CGXGridCore* pGrid) override;
    // Commands recorded from here on gather in one block until CommitTransaction or Rollback ends
    // it.
    void BeginTransaction(CGXGridCore* pGrid, LPCTSTR pszName) override;
    void CommitTransaction(CGXGridCore* pGrid) override;
    void Rollback(CGXGridCore* pGrid) override;
    void ShowCommandCell(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL bMakeCurrent) override;
    BOOL OnUpdateEditUndo(CGXGridCore* pGrid, CCmdUI* pCmdUI) override;
    BOOL OnUpdateEditRedo(CGXGridCore* pGrid, CCmdUI* pCmdUI) override;
    // The first row and both counts are passed by reference, so callers must use the values as
    // they stand after the call. The shared body takes nFirst and the column count by value and
    // can alter just nCount, so a change to the other two has to be made in this method itself.
    BOOL CollectRowsUndoInfo(CGXGridCore* pGrid, ROWCOL& nFirst, ROWCOL& nCount, ROWCOL& nColCount,
                             CObArray*& pCellsArray, CObArray*& pRowsArray, CGXLongOperation& op) override;
    // The column twin: the row count takes the place of the column count as the shared body's
    // nOther.
    BOOL CollectColsUndoInfo(CGXGridCore* pGrid, ROWCOL& nFirst, ROWCOL& nCount, ROWCOL& nRowCount,
                             CObArray*& pCellsArray, CObArray*& pColsArray, CGXLongOperation& op) override;

    // Implementation
    // The list a command recorded with ctCmd goes into: the head block's list while a
    // transaction is open or a block executes.
    static CObList& TargetList(CGXGridCore* pGrid, int ctCmd, BOOL& bInBlock);
    // One body for both update handlers.
    static BOOL UpdateMenuItem(CGXGridCore* pGrid, CCmdUI* pCmdUI, BOOL bUndo);
    // One body for both collectors: bRows selects the twin.
    static BOOL CollectUndoInfo(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL& nCount, ROWCOL nOther,
                                CObArray*& pCellsArray, CObArray*& pLineArray, CGXLongOperation& op);
};
