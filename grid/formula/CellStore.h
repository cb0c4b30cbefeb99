// The cell store of one engine sheet: a hash table of cell records keyed by row and column, its
// buckets doubled as the records outgrow them, records carved from blocks of 32 in three pools
// (constants, dependent formulas, placeholders), per-row and per-column counts that keep the used
// extent, and a range iterator that either probes positions or scans the pools. Sheets are numbered from 1.
#pragma once
#include "grid/formula/EngineState.h"
#include "FixedAlloc.h"
#include <stddef.h>

#define GX_BLOCK_CELLS 32

// Pool selection bits.
enum
{
    GX_POOL_CONST = 1,
    GX_POOL_FORMULA = 2,
    GX_POOL_PLACEHOLDER = 4,
    GX_POOL_ALL = 7
};

// Content kinds.
enum
{
    GX_CONTENT_NONE = 0,
    GX_CONTENT_NUMBER = 1,
    GX_CONTENT_TEXT = 2,
    GX_CONTENT_FORMULA = 3,     // refers to cells or calls functions: recalculated
    GX_CONTENT_CONSTFORMULA = 4 // evaluated once when stored
};

// Flag bits of a cell record.
enum : DWORD
{
    GX_CF_CONTENT = 0x0F,
    GX_CF_LINKED = 1u << 8,
    GX_CF_STALE = 1u << 15,
    GX_CF_CURRENT = 1u << 16,
    GX_CF_EVALUATING = 1u << 17,
    GX_CF_CHANGED = 1u << 18,
    GX_CF_CYCLE = 1u << 19,
    GX_CF_VIOLATED = 1u << 20,
    GX_CF_OVERWRITTEN = 1u << 23 // a move's mark, cleared before the move ends; never stored
};

struct GX_CELL
{
    GX_CELL* pNext;
    DWORD nRow;
    DWORD nCol;
    union {
        double dValue;
        char* pszValue;
        char szValue[8];
        struct
        {
            DWORD nCode;
            DWORD nDetail; // GXFunctionNumberOfName: eight bytes for the value, not sixteen
        } error;
    };
    GX_FORMULA* pFormula;
    DWORD nStamp;
    DWORD dwFlags;
    CObject* pAttached;

    int Content() const
    {
        return dwFlags & GX_CF_CONTENT;
    }
    int ValueKind() const
    {
        return (dwFlags >> 4) & 0x0F;
    }
    void SetValueKind(int n)
    {
        dwFlags = (dwFlags & ~0xF0u) | ((DWORD)n << 4);
    }
    int BlockIndex() const
    {
        return (dwFlags >> 9) & 0x3F;
    }
};
static_assert(sizeof(GX_CELL) == 48, "a sheet holds a record per cell: no padding");

struct GX_CELL_POOL;

struct GX_CELL_BLOCK
{
    DWORD dwMask;
    DWORD dwMark;
    GX_CELL_BLOCK* pNext;
    GX_CELL_BLOCK* pPrev;
    GX_CELL_POOL* pPool;
    GX_CELL_BLOCK* pNextTouched; // in the pool's blocks to put in place once it is unlocked
    DWORD bTouched;
    DWORD nKind; // the pool's, whose blocks come from memory of their own
    GX_CELL cells[GX_BLOCK_CELLS];
};

struct GX_CELL_POOL
{
    GX_CELL_BLOCK* pFirst;
    GX_CELL_BLOCK* pLast;
    int nCount;
    int bLocked;
    int bCompactPending;
    GX_CELL_BLOCK* pTouched; // the blocks whose slots changed while the pool was locked
    // While the pool is locked, a block that is full or has a slot freed stays so until the
    // unlock: where the search for a free slot goes on (bLockScanEnd: none is left).
    GX_CELL_BLOCK* pLockScan;
    int bLockScanEnd;
    int nKind; // 0 constants, 1 formulas, 2 placeholders
};

// The block a pooled record sits in, found from the record's index in it. Inline: a walk over
// a formula's references asks it for every cell it finds.
inline GX_CELL_BLOCK* GXBlockOfCell(const GX_CELL* pCell)
{
    const GX_CELL* pFirst = pCell - pCell->BlockIndex();
    return (GX_CELL_BLOCK*)((const char*)pFirst - offsetof(GX_CELL_BLOCK, cells));
}

inline GX_CELL_POOL* GXPoolOfCell(const GX_CELL* pCell)
{
    return GXBlockOfCell(pCell)->pPool;
}

// Cell blocks, cleared; every block a pool holds comes from here and goes back here. The blocks
// of each kind of pool are cut from chunks of their own: a recalculation walks the formula
// records alone, and blocks of constants between them made it read twice the memory.
GX_CELL_BLOCK* GXNewCellBlock(int nKind);
void GXFreeCellBlock(GX_CELL_BLOCK* pBlock);

struct GX_RANGE_NAME
{
    GX_RANGE_NAME* pNext;
    char* pszName;
    GX_RANGE range;
};

struct GX_CHANGED_RANGE
{
    GX_CHANGED_RANGE* pNext;
    GX_RANGE range;
};

// A record saved for undo, kept in a list by the sheet until the formula sheet takes it. A write
// of 100,000 cells saves 100,000 of them: they come in chunks, not one heap block each.
struct GX_SAVED_CELL
{
    GX_SAVED_CELL* pNext;
    GX_CELL* pCell;
    DECLARE_FIXED_ALLOC(GX_SAVED_CELL)
};

class CGXFormulaSheet;

struct GX_SHEET_CONTEXT
{
    GX_CELL** apBuckets; // 1 << nBucketBits chains, none before the first record
    DWORD nBucketBits;
    GX_CELL_POOL pools[3]; // constants, formulas, placeholders
    GX_RANGE_NAME* pNames;
    int nRecalcMode; // 1 = automatic recalculation off
    int bForeground; // 1 = every stale formula in each pass, 0 = as needed
    int bConstraintCheck;
    int nIterationLimit; // 0..100
    int bBlankIsZero;
    DWORD nFileLastRow; // a file's last row (column) an area's corner stays on; 0: none
    DWORD nFileLastCol;
    int bCycleFound;
    int nRunning;
    int bNamesChanged;
    int bCreatePlaceholders;
    int bKeepUndo;
    int bUndoBlock; // an array result recorded undoBlock while saving for undo
    GX_RANGE undoBlock;
    int nCells;
    int bModified;
    DWORD nGeneration;
    DWORD* pRowCounts;
    DWORD nRowCountSize;
    DWORD* pColCounts;
    DWORD nColCountSize;
    GX_RANGE extent;
    int bExtentValid;
    int bReportNextError;
    char szMessage[512];
    GX_CHANGED_RANGE* pChanged;
    GX_SAVED_CELL* pSaved;
    GX_RANGE_NAME* pSavedNames; // names deleted while keeping undo information
    CGXFormulaSheet* pOwner;
};

// Range iteration.
struct GX_RANGE_ITER
{
    int nSheet;
    GX_RANGE range;
    int nPoolMask;
    BOOL bScan;
    int nPool; // scanning: 0..2
    GX_CELL_BLOCK* pBlock;
    int nSlot;
    DWORD nRow, nCol; // probing: the next position
    BOOL bDone;
};

struct GX_POOL_ITER
{
    GX_CELL_BLOCK* pBlock;
    int nSlot;
};

int GXCreateSheet();
void GXDeleteSheet(int nSheet);
// Sheet id n is the engine's entry n - 1; NULL for an id that names no sheet. Inline: every
// store, look-up and evaluation step asks for it.
inline GX_SHEET_CONTEXT* GXGetSheetContext(int nSheet)
{
    const CPtrArray& aSheets = GXGetEngineState()->m_aSheets;
    if (nSheet < 1 || nSheet > aSheets.GetSize())
        return NULL;
    return (GX_SHEET_CONTEXT*)aSheets.GetData()[nSheet - 1];
}
GX_CELL_POOL* GXGetPool(GX_SHEET_CONTEXT* pContext, int nPoolBit);

GX_CELL* GXFindCellRecord(int nSheet, DWORD nRow, DWORD nCol);
int GXInsertCellRecord(int nSheet, GX_CELL* pCell);
// Forgets every record of the table (the pools hold them) and gives its buckets back.
void GXClearCellTable(int nSheet);
// Gives the table buckets for nCells records at once (as many as it takes at most), so that a
// read that knows how many cells can come spares the table its doublings.
void GXReserveCellRecords(int nSheet, DWORD nCells);
void GXUnlinkCellRecord(int nSheet, GX_CELL* pCell);
void GXDeleteCellRecord(int nSheet, GX_CELL* pCell);
GX_CELL* GXAllocCellRecord(GX_CELL_POOL* pPool);
void GXFreeCellRecord(GX_CELL* pCell);
GX_CELL* GXCopyCellRecord(GX_CELL_POOL* pPool, const GX_CELL* pCell);
CObject* GXTakeAttachedObject(GX_CELL* pCell);
void GXSetAttachedObject(GX_CELL* pCell, CObject* pObject);
// Moves a record out of its pool into a heap block of its own (undo information outlives
// the sheet's blocks); the slot is released.
GX_CELL* GXDetachCellRecord(GX_CELL* pCell);
// Takes a detached record back into a pool (the pool its content belongs to) and returns it.
GX_CELL* GXReattachCellRecord(int nSheet, GX_CELL* pDetached);
void GXFreeDetachedCell(GX_CELL* pDetached);
// Deletes every record of a pool and its blocks.
void GXDeletePoolCells(GX_CELL_POOL* pPool);

int GXStoreFormula(int nSheet, DWORD nRow, DWORD nCol, const char* pszFormula, const GX_VALUE* pValue);
// Stores a formula already in nodes (read from a file): the cell takes its parts over; a bad
// position frees them.
int GXStoreParsedFormula(int nSheet, DWORD nRow, DWORD nCol, GX_FORMULA* pFormula, const GX_VALUE* pValue);
int GXStoreNumber(int nSheet, DWORD nRow, DWORD nCol, double d);
int GXStoreText(int nSheet, DWORD nRow, DWORD nCol, const char* pszText);
void GXSetCellValue(GX_CELL* pCell, const GX_VALUE& value);
GX_CELL* GXGetCellValue(int nSheet, DWORD nRow, DWORD nCol, GX_VALUE* pValue);
// Recalculates a formula record whose value is not current; other records are left alone.
// The check is inline: every operand and every cell of a range read asks it.
void GXRecalcStaleCell(int nSheet, GX_CELL* pCell);
// A formula whose value is not current: reading it recalculates it first.
inline bool GXIsStaleFormula(const GX_CELL* pCell)
{
    return pCell->Content() == GX_CONTENT_FORMULA && !(pCell->dwFlags & GX_CF_CURRENT);
}
inline void GXBringCellUpToDate(int nSheet, GX_CELL* pCell)
{
    if (GXIsStaleFormula(pCell))
        GXRecalcStaleCell(nSheet, pCell);
}
void GXSetCellFormula(GX_CELL* pCell, const GX_FORMULA* pFormula);
GX_CELL* GXAddPlaceholderCell(int nSheet, DWORD nRow, DWORD nCol);
// Replaces whatever stands at the record's position by the record (the old one is saved for
// undo or freed).
void GXReplaceCellRecord(int nSheet, GX_CELL* pCell);
// Removes the cell at a position, saving it for undo with the keep-undo flag.
void GXRemoveCellAt(int nSheet, DWORD nRow, DWORD nCol);
// The text the grid shows for a cell (its owner's formatting when it has an owner).
CString GXCellDisplayText(int nSheet, GX_CELL* pCell);
// Text of an inline or heap string cell (a nine-byte copy for inline ones is not needed here).
CString GXCellText(const GX_CELL* pCell);

int GXLockPools(int nSheet, int nMask);
void GXUnlockPools(int nSheet, int nMask);

// Locks every pool of a sheet for a scope.
class CGXPoolsLocked
{
  public:
    explicit CGXPoolsLocked(int nSheet) : m_nSheet(nSheet), m_nMask(GXLockPools(nSheet, GX_POOL_ALL))
    {
    }
    ~CGXPoolsLocked()
    {
        GXUnlockPools(m_nSheet, m_nMask);
    }
    CGXPoolsLocked(const CGXPoolsLocked&) = delete;
    CGXPoolsLocked& operator=(const CGXPoolsLocked&) = delete;

  private:
    int m_nSheet, m_nMask;
};

int GXCountPoolCells(int nSheet, int nMask);

void GXRangeIterInit(GX_RANGE_ITER* pIter, int nSheet, const GX_RANGE& range, int nPoolMask);
GX_CELL* GXRangeIterNext(GX_RANGE_ITER* pIter);
void GXPoolIterInit(GX_POOL_ITER* pIter, GX_CELL_POOL* pPool);
// Inline, and a block's free slots passed over in one step: a recalculation walks every formula
// record of its sheet twice.
inline GX_CELL* GXPoolIterNext(GX_POOL_ITER* it)
{
    for (; it->pBlock != NULL; it->pBlock = it->pBlock->pNext, it->nSlot = 0)
        if (it->nSlot < GX_BLOCK_CELLS)
            if (DWORD dwLeft = it->pBlock->dwMask >> it->nSlot)
            {
                int i = it->nSlot + __builtin_ctz(dwLeft);
                it->nSlot = i + 1;
                return &it->pBlock->cells[i];
            }
    return NULL;
}

int GXGetUsedExtent(int nSheet, GX_RANGE* pRange);
int GXClipToUsedExtent(int nSheet, GX_RANGE* pRange);

// Options; flags take 0 or 1, the iteration limit 0..100 (else 0 and nothing changes).
int GXSetRecalcMode(int nSheet, int n);
int GXGetRecalcMode(int nSheet);
int GXSetForeground(int nSheet, int n);
int GXGetForeground(int nSheet);
int GXSetConstraintCheck(int nSheet, int n);
int GXGetConstraintCheck(int nSheet);
int GXSetIterationLimit(int nSheet, int n);
int GXGetIterationLimit(int nSheet);
int GXSetBlankIsZero(int nSheet, int n);
int GXGetBlankIsZero(int nSheet);
// The last row and column of the file the sheet was read from (0: none, as a new sheet): an
// area's corner on one of them stays there while lines are inserted or removed, as a whole
// column or row of that file stays whole.
void GXSetFileLastLines(int nSheet, DWORD nLastRow, DWORD nLastCol);
BOOL GXGetFileLastLine(int nSheet, BOOL bRows, DWORD* pnLast);

// Pushes a record on the sheet's list of records saved for undo.
void GXSaveForUndo(int nSheet, GX_CELL* pCell);
// Frees the list of records saved for undo.
void GXFreeSavedCells(int nSheet);

// Builds a cell or range reference from positions.
GX_RANGE GXCellRef(DWORD nRow, DWORD nCol);
GX_RANGE GXBoxRef(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight);
