// One undo record for a write of many single cells.
#include "grid/core/CellsUndoRecord.h"
#include "grid/core/BrowserGrid.h"
#include "grid/core/GridCore.h"
#include "grid/core/StyleBlock.h"
#include <algorithm>

// Collects the old styles of the cells a write changes and hands them over as one undo command.
// The writer calls Before and After around each store, then Record once at the end. With no
// recorder, undo off or a browser grid, m_records stays nothing and these calls do nothing. The
// destructor restores the grid's two undo flags if Record was not reached.
CGXCellsUndoRecord::CGXCellsUndoRecord(CGXGridCore* pGrid, const CGXCellRange& range) : m_pGrid(pGrid)
{
    if (pGrid->UndoRecorder() == NULL || !pGrid->GetParam()->IsUndoEnabled() ||
        dynamic_cast<CGXBrowserGrid*>(pGrid) != NULL)
        return;
    std::unique_ptr<CGXStyleBlock> pBlock(
        new CGXStyleBlock(range.bottom - range.top + 1, range.right - range.left + 1));
    pBlock->SetNamedOnly(TRUE);
    m_pCmd.reset(pGrid->UndoRecorder()->CreateSetStyleBlockCmd(range.top, range.left,
                                                               pGrid->m_nDefaultStyleType, pBlock.get()));
    // Released only once the command exists: had its creation thrown, pBlock would still have
    // freed the block.
    m_pBlock = pBlock.release();
    m_nTop = range.top;
    m_nLeft = range.left;
    m_bOldRecord = pGrid->SetRecordUndoInfo(TRUE);
    // Each cell's store then records nothing of its own; the data object gathers its undo
    // information for the whole write.
    m_records = Records::cells;
    m_bOldGathered = pGrid->m_bUndoGathered;
    pGrid->m_bUndoGathered = TRUE;
}

CGXCellsUndoRecord::~CGXCellsUndoRecord()
{
    Restore();
}

void CGXCellsUndoRecord::Before(ROWCOL nRow, ROWCOL nCol)
{
    if (m_records != Records::cells)
        return;
    std::vector<CGXStyleBlock::Cell>& cells = m_pBlock->GetCells();
    if (cells.size() == cells.capacity())
        cells.reserve(std::max<size_t>(64, cells.size() * 2));
    std::unique_ptr<CGXStyle> pStyle(m_pGrid->CreateStyle());
    // A cell without a style of its own is noted with a null style.
    if (!m_pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, m_pGrid->m_nDefaultStyleType))
        pStyle.reset();
    cells.push_back(CGXStyleBlock::Cell{nRow - m_nTop, nCol - m_nLeft, std::move(pStyle)});
    m_nWrites = m_pGrid->m_nCellWrites;
}

void CGXCellsUndoRecord::After()
{
    // An unchanged write counter means the store touched nothing, so the entry Before pushed last
    // goes again.
    if (m_records == Records::cells && m_pGrid->m_nCellWrites == m_nWrites)
        m_pBlock->GetCells().pop_back();
}

void CGXCellsUndoRecord::Record()
{
    // Copied first, because Restore resets m_records to nothing.
    const Records records = m_records;
    Restore();
    if (records != Records::cells)
        return;
    if (m_pBlock->GetCells().empty())
    {
        m_pGrid->DiscardUndoInfo();
        return;
    }
    m_pBlock->SetUndoInfo(m_pGrid->DetachUndoInfo());
    m_pGrid->AddCommand(m_pCmd.release(), gxDo);
}

void CGXCellsUndoRecord::Restore()
{
    if (m_records != Records::cells)
        return;
    m_pGrid->m_bUndoGathered = m_bOldGathered;
    // Makes a second call, from the destructor after Record, return at once.
    m_records = Records::nothing;
    m_pGrid->SetRecordUndoInfo(m_bOldRecord);
}
