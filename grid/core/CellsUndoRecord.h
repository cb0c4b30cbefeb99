// CGXCellsUndoRecord: the way back of a write of many single cells (a text paste, a fill, a
// Replace All) as one block of the cells it changed, each read just before its store; the cells
// the write leaves alone are not part of it. One record instead of one command per cell: 100,000
// written cells undo as one store, not as 100,000. The command and room for the next cell are
// made before a cell is written, so that a failure part way still leaves a record that gives
// back every cell written.
#pragma once
#include "grid/core/CellRange.h"
#include <memory>

class CGXGridCore;
class CGXStyleBlock;
class CGXAbstractCommandFactory;

class CGXCellsUndoRecord
{
  public:
    // range: every cell the write may change. Without undo (or in a browser, which writes each
    // record through its own buffer) the cells keep their own records, as before.
    CGXCellsUndoRecord(CGXGridCore* pGrid, const CGXCellRange& range);
    ~CGXCellsUndoRecord();
    CGXCellsUndoRecord(const CGXCellsUndoRecord&) = delete;
    CGXCellsUndoRecord& operator=(const CGXCellsUndoRecord&) = delete;

    // Before the cell is written: its old style joins the record.
    void Before(ROWCOL nRow, ROWCOL nCol);
    // After the cell's store returned: a cell it left as it was leaves the record.
    void After();
    // Adds the record to the undo list (or the open transaction) when the write changed a cell;
    // also when a store failed, so that its rollback gives back the cells written before.
    void Record();

  private:
    void Restore();

    CGXGridCore* m_pGrid;
    ROWCOL m_nTop = 0, m_nLeft = 0;
    // What the record holds: the cells the write changes (it gathers the write's undo, the grid's
    // stores recording none of their own), or nothing (the cells keep their own records).
    enum class Records
    {
        nothing,
        cells
    };
    Records m_records = Records::nothing;
    BOOL m_bOldRecord = FALSE, m_bOldGathered = FALSE;
    std::unique_ptr<CObject> m_pCmd;
    CGXStyleBlock* m_pBlock = NULL; // owned by m_pCmd
    unsigned long long m_nWrites = 0;
};
