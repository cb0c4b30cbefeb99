// CGXStyleBlock: a block of cells to store at once (a paste, or the cells a paste changed kept
// for its undo): its size, and the cells it names, each with its style or none. A cell of the
// block it does not name is empty too, so a block holding a few far cells costs those cells, not
// the rectangle around them; a block of named cells only leaves the others as they are. The block
// owns its styles.
#pragma once
#include "grid/core/Style.h"
#include <memory>
#include <vector>

class CGXStyleBlock
{
  public:
    // One named cell: its row and column counted from the block's top-left (0, 0), and its
    // style (NULL: the cell is emptied).
    struct Cell
    {
        ROWCOL nRow;
        ROWCOL nCol;
        std::unique_ptr<CGXStyle> pStyle;
    };

    // Construction
    CGXStyleBlock(ROWCOL nRows, ROWCOL nCols);
    ~CGXStyleBlock();
    CGXStyleBlock(const CGXStyleBlock&) = delete;
    CGXStyleBlock& operator=(const CGXStyleBlock&) = delete;

    // Attributes
    ROWCOL GetRowCount() const
    {
        return m_nRows;
    }
    ROWCOL GetColCount() const
    {
        return m_nCols;
    }
    std::vector<Cell>& GetCells()
    {
        return m_cells;
    }
    const std::vector<Cell>& GetCells() const
    {
        return m_cells;
    }

    // TRUE: storing the block changes only the cells it names (the way back of a write that wrote
    // those cells alone), instead of emptying the rest of its rectangle.
    BOOL IsNamedOnly() const
    {
        return m_bNamedOnly;
    }
    void SetNamedOnly(BOOL bNamedOnly)
    {
        m_bNamedOnly = bNamedOnly;
    }

    // Operations
    // Names a cell of the block with its style (taken over; NULL: emptied). Cells are added row
    // by row, each row from left to right.
    void Add(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle);
    // Room for nCells named cells, so that a block of known size is held once while it fills.
    void Reserve(size_t nCells);
    // The data object's own undo information kept with the block (taken over), or NULL.
    void SetUndoInfo(CObject* pInfo);
    CObject* GetUndoInfo() const
    {
        return m_pUndoInfo;
    }
    // Gives the information over to the caller.
    CObject* DetachUndoInfo()
    {
        CObject* pInfo = m_pUndoInfo;
        m_pUndoInfo = NULL;
        return pInfo;
    }

  private:
    ROWCOL m_nRows;
    ROWCOL m_nCols;
    std::vector<Cell> m_cells;
    CObject* m_pUndoInfo = NULL;
    BOOL m_bNamedOnly = FALSE;
};
