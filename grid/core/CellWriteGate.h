// CGXCellWriteGate: one write into cells, from its start to its end. Every operation of the grid
// that changes cells (a stored range, a paste, a direct copy or move, a clear, a fill, a replace,
// an undo or redo) passes here. The target is asked once, before anything changes, whether it
// takes the write; while the gate is open the data object holds the recalculation of its
// formulas, and the outermost gate recalculates once when it closes, instead of once per cell.
#pragma once
#include "grid/core/CellRange.h"
#include <functional>
#include <utility>
#include <vector>

class CGXGridCore;
class CGXData;

class CGXCellWriteGate
{
  public:
    explicit CGXCellWriteGate(CGXGridCore* pGrid);
    // The gate of a command run again (an Undo, a Redo, the way back of a failed step): its
    // writes were agreed to when the step was made, so nothing inside it asks the user.
    CGXCellWriteGate(CGXGridCore* pGrid, BOOL bCommand);
    ~CGXCellWriteGate();
    CGXCellWriteGate(const CGXCellWriteGate&) = delete;
    CGXCellWriteGate& operator=(const CGXCellWriteGate&) = delete;

    // Recalculates now what the write changed (before the cells are drawn); the gate then holds
    // nothing more.
    void Release();
    // Counts a write that changed cells: a table filled by a writer of its own learns so that
    // someone else wrote into it.
    static void Written(CGXGridCore* pGrid);
    // TRUE while a command's gate is open on the grid.
    static BOOL RunsCommand(const CGXGridCore* pGrid);

    // While a write lands on the grid (Lands): notes a store that found its cell as it was and
    // left it so, and a write of cells refused or failed (protected cells, a read-only grid, a
    // text its cell's control does not take, a store the data object did not make).
    static void NoteUnchanged(CGXGridCore* pGrid);
    static void NoteRefused(CGXGridCore* pGrid);
    // Runs a write into the grid's cells that answers whether it changed cells, and answers
    // whether it landed: TRUE when nothing in it was refused and it changed cells, or every store
    // in it that changed nothing said so itself. A write that fails without saying why, or with
    // one cell refused beside cells it changed, has not landed. A paste lands whether or not it
    // changes anything.
    static BOOL Lands(CGXGridCore* pGrid, const std::function<BOOL()>& write);
    // Runs the store of one cell of a write: one that answers FALSE without having found the
    // cell as it was counts as refused.
    static BOOL StoresCell(CGXGridCore* pGrid, const std::function<BOOL()>& store);

    // TRUE when the range refuses a write: while read-only cells are protected, the grid is
    // read-only or a cell of the range is, by its own style or one it takes its setting from.
    // Asking changes no cell; a refusal is noted for the action the user asked for, if one is
    // open, which tells the user why once it ends (CGXRefusedWriteNotice).
    static BOOL Refuses(CGXGridCore* pGrid, const CGXCellRange& range);
    // The same for a write of the range that changes only the cells listed (every cell the range
    // holds; the others stay empty, as they are): only those cells are read, and the cells of the
    // range's rows and columns whose own style may mark them read-only; the whole range only when
    // the table's style or what every cell takes marks cells read-only.
    typedef std::vector<std::pair<ROWCOL, ROWCOL>> CellList;
    static BOOL RefusesCells(CGXGridCore* pGrid, const CGXCellRange& range, const CellList& cells);
    // The same for nCells cells, the i-th given by cellAt(i): a write's own list is asked as it is.
    static BOOL RefusesCells(CGXGridCore* pGrid, const CGXCellRange& range, size_t nCells,
                             const std::function<std::pair<ROWCOL, ROWCOL>(size_t)>& cellAt);
    // The same for the cells of rows (or columns) nFirst to nLast that a move or reordering of
    // those lines rewrites. The headings travel with their lines and are left out: headings
    // read-only by design do not keep their lines in place.
    static BOOL RefusesLines(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast);
    // TRUE, the refusal noted, when the grid is locked read-only: it keeps its lines where they are
    // and in their order, an Undo or a Redo included (which run with read-only cells unprotected),
    // as it keeps its line counts.
    static BOOL RefusesReorder(CGXGridCore* pGrid);

    // The cells whose style was composed to ask whether they are read-only, in every grid of the
    // process: a write asks in proportion to the cells it changes.
    static unsigned long long s_nCellsComposed;

  private:
    CGXData* m_pData;
    CGXGridCore* m_pCommandGrid = NULL;
};
