// A block of cells to store at once, naming only the cells it holds.
#include "grid/core/StyleBlock.h"
#include "grid/core/Style.h"

CGXStyleBlock::CGXStyleBlock(ROWCOL nRows, ROWCOL nCols) : m_nRows(nRows), m_nCols(nCols)
{
}

CGXStyleBlock::~CGXStyleBlock()
{
    delete m_pUndoInfo;
}

void CGXStyleBlock::Add(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle)
{
    std::unique_ptr<CGXStyle> owned(pStyle);
    m_cells.push_back(Cell{nRow, nCol, std::move(owned)});
}

void CGXStyleBlock::Reserve(size_t nCells)
{
    m_cells.reserve(nCells);
}

void CGXStyleBlock::SetUndoInfo(CObject* pInfo)
{
    if (pInfo != m_pUndoInfo)
        delete m_pUndoInfo;
    m_pUndoInfo = pInfo;
}
