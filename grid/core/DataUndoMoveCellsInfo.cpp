// The cells a move overwrote, kept for its undo.
#include "grid/core/DataUndoMoveCellsInfo.h"
#include "grid/core/Style.h"
#include <new>

// Holds an owned, singly linked list of cells with their styles; cells are added at the head, and
// the list is handed over whole by detaching and attaching, or copied with its styles.
IMPLEMENT_DYNAMIC(CGXDataUndoMoveCellsInfo, CObject)

CGXDataUndoMoveCellsInfo::~CGXDataUndoMoveCellsInfo()
{
    DeleteCells();
}

void CGXDataUndoMoveCellsInfo::AddCell(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle)
{
    m_pCells = new Cell{m_pCells, nRow, nCol, pStyle};
}

CGXDataUndoMoveCellsInfo::Cell* CGXDataUndoMoveCellsInfo::DetachCells()
{
    Cell* p = m_pCells;
    m_pCells = NULL;
    return p;
}

void CGXDataUndoMoveCellsInfo::AttachCells(Cell* pCells)
{
    // The old list is deleted first, so pCells must not be the list still held here.
    DeleteCells();
    m_pCells = pCells;
}

void CGXDataUndoMoveCellsInfo::DeleteCells()
{
    while (Cell* p = m_pCells)
    {
        m_pCells = p->pNext;
        delete p->pStyle;
        delete p;
    }
}

std::unique_ptr<CGXDataUndoMoveCellsInfo> CGXDataUndoMoveCellsInfo::Copy() const
{
    try
    {
        std::unique_ptr<CGXDataUndoMoveCellsInfo> pCopy(new CGXDataUndoMoveCellsInfo);
        // Appending at the end keeps the order, which AddCell would reverse.
        Cell** ppEnd = &pCopy->m_pCells;
        for (const Cell* p = m_pCells; p != NULL; p = p->pNext)
        {
            std::unique_ptr<CGXStyle> pStyle(p->pStyle != NULL ? p->pStyle->Clone() : NULL);
            *ppEnd = new Cell{NULL, p->nRow, p->nCol, pStyle.get()};
            // The linked cell owns the style from here.
            pStyle.release();
            ppEnd = &(*ppEnd)->pNext;
        }
        return pCopy;
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
}
