// The cell store: sheets, records, pools, counts and the used extent, and range iteration.
#include "grid/formula/CellStore.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/RangeNames.h"
#include "grid/core/Style.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/WorksheetFunctions.h"
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Keeps the cells of each sheet as records in pools of 32-slot blocks, one pool each for
// constants, formulas and placeholders, and finds them by position through a hash table chained
// through the records. Storing a cell allocates a slot, takes over the old cell's style, unlinks
// the old record and links the new one, which also updates the row and column counts and the used
// extent. While a pool is locked, freed slots are not reused and blocks are not freed or moved;
// unlocking catches up. With bKeepUndo set, removed records go to the sheet's saved list instead
// of being freed.
const DWORD kFullMask = 0xFFFFFFFFu;

// The table starts with 1,024 buckets and doubles when it holds more records than buckets, so
// that a look-up costs the same in a sheet of a hundred cells and in one of a million.
const DWORD kFirstBucketBits = 10, kLastBucketBits = 26;

// The rows of a column take consecutive buckets, so that a walk down a column reads the table in
// order; each column starts at its own far place, so that the cells of a row or a block spread
// over all buckets. The places are the top bits of the column's number times 2^32 / golden ratio:
// each next column falls into the largest gap the ones before left, so that neighbouring columns
// of thousands of rows rarely share buckets (the low bits, used before, laid column B of a
// 100,000-row sheet over two thirds of A's buckets, and those look-ups of A passed over B's cells).
DWORD Bucket(const GX_SHEET_CONTEXT* c, DWORD nRow, DWORD nCol)
{
    // With 10 bits, column 1 starts at bucket 632, so its row 1 is in bucket 633 and its row 400
    // wraps round to bucket 8. The product is meant to overflow 32 bits. nBucketBits must not be
    // 0, as a shift by 32 is undefined, so callers make sure the table exists first.
    return (nRow + ((nCol * 0x9E3779B9u) >> (32 - c->nBucketBits))) & ((1u << c->nBucketBits) - 1);
}

// Puts the table's records into a new table of 1 << nBits buckets. FALSE without the memory for
// it: the table stays as it was.
BOOL Rebucket(GX_SHEET_CONTEXT* c, DWORD nBits)
{
    // Allocated before anything is changed, so that a failure can simply return.
    GX_CELL** apNew = (GX_CELL**)calloc((size_t)1 << nBits, sizeof(GX_CELL*));
    if (apNew == NULL)
        return FALSE;
    GX_CELL** apOld = c->apBuckets;
    // The old size has to be taken before nBucketBits changes, and nBucketBits must change before
    // the loop, because Bucket works with the context's current bits.
    DWORD nOld = apOld != NULL ? 1u << c->nBucketBits : 0;
    c->apBuckets = apNew;
    c->nBucketBits = nBits;
    for (DWORD i = 0; i < nOld; i++)
        for (GX_CELL* p = apOld[i]; p != NULL;)
        {
            // Relinking overwrites pNext, so the rest of the old chain is remembered first. The
            // records themselves stay where they are.
            GX_CELL* pNext = p->pNext;
            GX_CELL*& head = apNew[Bucket(c, p->nRow, p->nCol)];
            p->pNext = head;
            head = p;
            p = pNext;
        }
    free(apOld);
    return TRUE;
}

// Gives the table buckets for one record more: the first ones, or twice as many once the records
// outnumber them. Without the memory for more the chains grow longer, and nothing fails.
void MakeRoomForRecord(GX_SHEET_CONTEXT* c)
{
    // nCells does not yet count the new record: with 1,024 buckets, the 1,025th record finds
    // nCells at 1,024 and doubles the table.
    if (c->apBuckets != NULL &&
        ((DWORD)c->nCells < (1u << c->nBucketBits) || c->nBucketBits >= kLastBucketBits))
        return;
    DWORD nBits = c->apBuckets == NULL ? kFirstBucketBits : c->nBucketBits + 1;
    // Failure matters only when there is no table at all, since a record cannot be linked without
    // one.
    if (!Rebucket(c, nBits) && c->apBuckets == NULL)
        AfxThrowMemoryException();
}

// The record the last look-up found: a formula's reference is looked up by the recalculation's
// walk over precedents and again by the evaluation that reads it. Any change to the table or to
// a pool's records forgets it.
struct FoundCell
{
    // NULL means that nothing is remembered. One entry serves all sheets, so the context is part
    // of the key.
    const GX_SHEET_CONTEXT* pContext;
    DWORD nRow, nCol;
    GX_CELL* pCell;
} s_found;

// Clearing the context is enough, because a look-up compares it before using the other fields.
void ForgetFoundCell()
{
    s_found.pContext = NULL;
}

// Clears the block's own links as well, so a caller walking the chain must read pNext beforehand.
void Unchain(GX_CELL_POOL* pPool, GX_CELL_BLOCK* p)
{
    if (p->pPrev)
        p->pPrev->pNext = p->pNext;
    else
        pPool->pFirst = p->pNext;
    if (p->pNext)
        p->pNext->pPrev = p->pPrev;
    else
        pPool->pLast = p->pPrev;
    p->pNext = p->pPrev = NULL;
}

// Overwrites both links of p, so a block already in the chain must be unchained first. Blocks with
// free slots belong in front, where the allocation looks.
void ChainFront(GX_CELL_POOL* pPool, GX_CELL_BLOCK* p)
{
    p->pPrev = NULL;
    p->pNext = pPool->pFirst;
    if (pPool->pFirst)
        pPool->pFirst->pPrev = p;
    pPool->pFirst = p;
    if (!pPool->pLast)
        pPool->pLast = p;
}

void ChainBack(GX_CELL_POOL* pPool, GX_CELL_BLOCK* p)
{
    p->pNext = NULL;
    p->pPrev = pPool->pLast;
    if (pPool->pLast)
        pPool->pLast->pNext = p;
    pPool->pLast = p;
    if (!pPool->pFirst)
        pPool->pFirst = p;
}

// A block whose slots changed while the pool was locked, to be put in place at the unlock.
void Touch(GX_CELL_POOL* pPool, GX_CELL_BLOCK* p)
{
    pPool->bCompactPending = 1;
    // The flag keeps a block off the list when it is there already; a second entry would cut the
    // list or lead back to a freed block.
    if (p->bTouched)
        return;
    p->bTouched = 1;
    p->pNextTouched = pPool->pTouched;
    pPool->pTouched = p;
}

// Frees the blocks emptied while the pool was locked and puts those with free slots in front,
// full ones at the back: only the blocks touched are visited, so that many short locks (one per
// cell an Undo puts back) cost what they changed, not the whole pool each.
void Compact(GX_CELL_POOL* pPool)
{
    // The walk follows pNextTouched and not the pool's chain, so blocks can be moved or freed on
    // the way.
    GX_CELL_BLOCK* p = pPool->pTouched;
    pPool->pTouched = NULL;
    while (p)
    {
        GX_CELL_BLOCK* pNext = p->pNextTouched;
        p->pNextTouched = NULL;
        p->bTouched = 0;
        // Slots freed during the lock may be reused from now on.
        p->dwMark = 0;
        if (p->dwMask == 0)
        {
            Unchain(pPool, p);
            GXFreeCellBlock(p);
        }
        else if (p->dwMask != kFullMask && p != pPool->pFirst)
        {
            // A block with room moves to the front, so that the next allocation finds it without a
            // search.
            Unchain(pPool, p);
            ChainFront(pPool, p);
        }
        else if (p->dwMask == kFullMask && p != pPool->pLast)
        {
            Unchain(pPool, p);
            ChainBack(pPool, p);
        }
        p = pNext;
    }
    pPool->bCompactPending = 0;
}

// New size of a count array: grown by an eighth of its size, so that a sheet filled row by row
// down to any depth copies its counts a bounded number of times per row.
DWORD GrownSize(DWORD nOld, DWORD nNeeded)
{
    if (nOld == 0)
        return nNeeded;
    // From 100 the step is 12 and the new size 112; from 10 it is 4 and the new size 14. A need
    // beyond that is met exactly.
    DWORD nRounded = nOld & ~7u;
    DWORD nStep = nRounded < 32 ? 4 : nOld / 8;
    DWORD n = nOld + nStep;
    return n > nNeeded ? n : nNeeded;
}

void Grow(DWORD*& p, DWORD& nSize, DWORD nNeeded)
{
    if (nNeeded <= nSize)
        return;
    DWORD nNew = GrownSize(nSize, nNeeded);
    // The result goes to pNew first, because a failed realloc leaves the old array valid and still
    // owned by p.
    DWORD* pNew = (DWORD*)realloc(p, nNew * sizeof(DWORD));
    if (pNew == NULL)
        AfxThrowMemoryException();
    // The counts are only ever incremented or decremented, so new entries must start at zero.
    memset(pNew + nSize, 0, (nNew - nSize) * sizeof(DWORD));
    p = pNew;
    nSize = nNew;
}

void CountCell(GX_SHEET_CONTEXT* c, DWORD nRow, DWORD nCol)
{
    // Rows count from 1 and use entry nRow - 1, while columns count from 0; hence the different
    // sizes asked for.
    Grow(c->pRowCounts, c->nRowCountSize, nRow);
    Grow(c->pColCounts, c->nColCountSize, nCol + 1);
    c->pRowCounts[nRow - 1]++;
    c->pColCounts[nCol]++;
    // The first cell makes a box of one cell, and later cells push its edges outwards.
    if (!c->bExtentValid)
    {
        c->extent = GXBoxRef(nRow, nCol, nRow, nCol);
        c->bExtentValid = 1;
        return;
    }
    GX_RANGE& e = c->extent;
    if (nRow < e.Row1())
        e.SetRow1(nRow);
    if (nRow > e.Row2())
        e.SetRow2(nRow);
    if (nCol < e.Col1())
        e.SetCol1(nCol);
    if (nCol > e.Col2())
        e.SetCol2(nCol);
}

void UncountCell(GX_SHEET_CONTEXT* c, DWORD nRow, DWORD nCol)
{
    // Covers row 0 as well: nRow - 1 wraps to the largest DWORD and fails the test.
    if (nRow - 1 >= c->nRowCountSize || nCol >= c->nColCountSize)
        return;
    BOOL bRowEmpty = --c->pRowCounts[nRow - 1] == 0;
    BOOL bColEmpty = --c->pColCounts[nCol] == 0;
    if (!c->bExtentValid)
        return;
    GX_RANGE& e = c->extent;
    // Only an emptied row on the edge can shrink the extent. With cells in rows 2, 5 and 9,
    // emptying row 5 leaves 2 to 9, and emptying row 9 as well moves the bottom up to row 2, past
    // the empty row 5.
    if (bRowEmpty && (nRow == e.Row1() || nRow == e.Row2()))
    {
        DWORD nTop = e.Row1(), nBottom = e.Row2();
        while (nTop <= nBottom && c->pRowCounts[nTop - 1] == 0)
            nTop++;
        while (nBottom >= nTop && nBottom > 0 && c->pRowCounts[nBottom - 1] == 0)
            nBottom--;
        if (nTop > nBottom)
        {
            // No row holds a cell any more, so there is no extent until CountCell starts a new
            // one.
            c->bExtentValid = 0;
            return;
        }
        e.SetRow1(nTop);
        e.SetRow2(nBottom);
    }
    if (bColEmpty && (nCol == e.Col1() || nCol == e.Col2()))
    {
        // Signed, because columns start at 0 and nRight must be able to step below it to end the
        // loop.
        long nLeft = (long)e.Col1(), nRight = (long)e.Col2();
        while (nLeft <= nRight && c->pColCounts[nLeft] == 0)
            nLeft++;
        while (nRight >= nLeft && c->pColCounts[nRight] == 0)
            nRight--;
        if (nLeft > nRight)
        {
            c->bExtentValid = 0;
            return;
        }
        e.SetCol1((DWORD)nLeft);
        e.SetCol2((DWORD)nRight);
    }
}

// Rows run from 1 and columns from 0, so column 0 is a valid position and row 0 is not.
BOOL ValidPosition(DWORD nRow, DWORD nCol)
{
    return nRow >= 1 && nRow <= GX_MAX_ROW && nCol <= GX_MAX_COL;
}

// The bit in a pool mask that stands for the pool at index i; a mask of 7 covers the three pools.
int PoolBit(int i)
{
    return 1 << i;
}
} // namespace

GX_RANGE GXCellRef(DWORD nRow, DWORD nCol)
{
    GX_RANGE r = {0, 0, 0};
    r.SetRow1(nRow);
    r.SetRow2(nRow);
    r.SetCol1(nCol);
    r.SetCol2(nCol);
    // Marks the range as one cell, which GXBoxRef does not do even when its corners coincide.
    r.w3 |= GX_RANGE::single;
    return r;
}

GX_RANGE GXBoxRef(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight)
{
    // The corners are taken as given and not sorted, so the caller passes top and left first.
    GX_RANGE r = {0, 0, 0};
    r.SetRow1(nTop);
    r.SetRow2(nBottom);
    r.SetCol1(nLeft);
    r.SetCol2(nRight);
    return r;
}

int GXCreateSheet()
{
    GX_ENGINE_STATE* pState = GXGetEngineState();
    // Takes the lowest free place, so numbers are reused: after deleting sheet 2 of three, the
    // next sheet created is 2 again.
    INT_PTR i = 0;
    while (i < pState->m_aSheets.GetSize() && pState->m_aSheets[i] != NULL)
        i++;
    // The zeroed memory is the starting state: no buckets, no counts, empty pools, no extent and
    // options at 0.
    GX_SHEET_CONTEXT* c = (GX_SHEET_CONTEXT*)calloc(1, sizeof(GX_SHEET_CONTEXT));
    if (c == NULL)
        AfxThrowMemoryException();
    for (int k = 0; k < 3; k++)
        c->pools[k].nKind = k;
    pState->m_aSheets.SetAtGrow(i, c);
    // Sheet numbers are the array index plus one, which leaves 0 free to mean no sheet.
    return (int)i + 1;
}

void GXDeleteSheet(int nSheet)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL)
        return;
    GXClearChangedRanges(nSheet);
    // Saved records still occupy slots of the pools, so they must be freed before the pools are.
    GXFreeSavedCells(nSheet);
    free(c->pRowCounts);
    free(c->pColCounts);
    for (int i = 0; i < 3; i++)
        GXDeletePoolCells(&c->pools[i]);
    GXDeleteAllRangeNames(nSheet);
    free(c->apBuckets);
    free(c);
    // Cleared last, because the calls above find the context through the sheet number.
    GXGetEngineState()->m_aSheets[nSheet - 1] = NULL;
}

GX_CELL_POOL* GXGetPool(GX_SHEET_CONTEXT* c, int nPoolBit)
{
    // Anything that is neither the constant nor the formula bit selects the placeholder pool.
    return &c->pools[nPoolBit == GX_POOL_CONST ? 0 : nPoolBit == GX_POOL_FORMULA ? 1 : 2];
}

namespace
{
// The record at a position of a table that has buckets, or NULL.
inline GX_CELL* FindInChain(GX_CELL* p, DWORD nRow, DWORD nCol)
{
    for (; p; p = p->pNext)
        if (p->nRow == nRow && p->nCol == nCol)
            return p;
    return NULL;
}

GX_CELL* FindInContext(GX_SHEET_CONTEXT* c, DWORD nRow, DWORD nCol)
{
    // Hits alone are remembered; a miss goes through the chain again next time.
    if (s_found.pContext == c && s_found.nRow == nRow && s_found.nCol == nCol)
        return s_found.pCell;
    if (c->apBuckets == NULL)
        return NULL;
    GX_CELL* p = FindInChain(c->apBuckets[Bucket(c, nRow, nCol)], nRow, nCol);
    if (p != NULL)
        s_found = {c, nRow, nCol, p};
    return p;
}
} // namespace

void GXClearCellTable(int nSheet)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL)
        return;
    ForgetFoundCell();
    // Only the bucket array goes. The records stay in their pools, and the counts and the extent
    // are not touched here.
    free(c->apBuckets);
    c->apBuckets = NULL;
    c->nBucketBits = 0;
}

void GXReserveCellRecords(int nSheet, DWORD nCells)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL)
        return;
    // Rounds up to a power of two: 5,000 cells need 13 bits, 8,192 buckets. A table that is
    // already as large is kept, so this does not shrink one.
    DWORD nBits = kFirstBucketBits;
    while (nBits < kLastBucketBits && (1u << nBits) < nCells)
        nBits++;
    if (c->apBuckets != NULL && nBits <= c->nBucketBits)
        return;
    ForgetFoundCell();
    Rebucket(c, nBits); // without the memory the table grows as records come
}

GX_CELL* GXFindCellRecord(int nSheet, DWORD nRow, DWORD nCol)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    return c != NULL ? FindInContext(c, nRow, nCol) : NULL;
}

int GXInsertCellRecord(int nSheet, GX_CELL* pCell)
{
    // Does not look for a record already at the position. The caller removes that first, as
    // PutCell and GXReplaceCellRecord do; otherwise both would be linked and counted.
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    ForgetFoundCell();
    MakeRoomForRecord(c);
    GX_CELL*& head = c->apBuckets[Bucket(c, pCell->nRow, pCell->nCol)];
    pCell->pNext = head;
    head = pCell;
    pCell->dwFlags |= GX_CF_LINKED;
    c->nCells++;
    CountCell(c, pCell->nRow, pCell->nCol);
    c->bModified = 1;
    return 1;
}

void GXUnlinkCellRecord(int nSheet, GX_CELL* pCell)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // The linked flag makes a second call harmless: the counts are reduced only for a record that
    // is in the table.
    if (c == NULL || !(pCell->dwFlags & GX_CF_LINKED) || c->apBuckets == NULL)
        return;
    ForgetFoundCell();
    // The bucket and the counts follow from nRow and nCol, so a record's position must not be
    // changed while it is linked.
    GX_CELL** pp = &c->apBuckets[Bucket(c, pCell->nRow, pCell->nCol)];
    while (*pp && *pp != pCell)
        pp = &(*pp)->pNext;
    if (*pp)
        *pp = pCell->pNext;
    // The record leaves the table but keeps its pool slot; the caller then frees, saves or
    // detaches it.
    pCell->pNext = NULL;
    pCell->dwFlags &= ~GX_CF_LINKED;
    c->nCells--;
    UncountCell(c, pCell->nRow, pCell->nCol);
    c->bModified = 1;
}

void GXDeleteCellRecord(int nSheet, GX_CELL* pCell)
{
    if (pCell == NULL)
        return;
    GXUnlinkCellRecord(nSheet, pCell);
    GXFreeCellRecord(pCell);
}

GX_CELL* GXAllocCellRecord(GX_CELL_POOL* pPool)
{
    GX_CELL_BLOCK* p = pPool->pFirst;
    // A marked block had a slot freed under the lock, and that slot must not be overwritten yet
    // although its mask bit is clear.
    auto usable = [](const GX_CELL_BLOCK* b) { return b->dwMask != kFullMask && !b->dwMark; };
    if (pPool->bLocked && p != NULL && !usable(p))
    {
        // The front block is the newest one; the others are searched once per lock, each block
        // passed over staying unusable until the unlock: the allocations of a lock cost what
        // they take, not the pool's length each.
        p = pPool->bLockScanEnd ? NULL : pPool->pLockScan != NULL ? pPool->pLockScan : pPool->pFirst;
        while (p && !usable(p))
            p = p->pNext;
        pPool->pLockScan = p;
        pPool->bLockScanEnd = p == NULL;
    }
    else if (!pPool->bLocked && p && p->dwMask == kFullMask)
        p = NULL;
    // In an unlocked pool full blocks are kept at the back, so a full front block means that no
    // block has room.
    if (p == NULL)
    {
        p = GXNewCellBlock(pPool->nKind);
        p->pPool = pPool;
        ChainFront(pPool, p);
    }
    // A mask of binary 0111 gives slot 3.
    int i = __builtin_ctz(~(unsigned)p->dwMask); // the lowest free slot; the block has one
    p->dwMask |= 1u << i;
    pPool->nCount++;
    GX_CELL* pCell = &p->cells[i];
    memset(pCell, 0, sizeof(GX_CELL));
    // The slot number is kept in the flags from bit 9 on, so that the record can be traced back to
    // its mask bit. Code that copies a whole record must therefore restore these bits.
    pCell->dwFlags = (DWORD)i << 9;
    if (p->dwMask == kFullMask)
    {
        // The chain is not reordered under a lock, as someone may be walking it; the block is
        // noted for the unlock.
        if (pPool->bLocked)
            Touch(pPool, p);
        else if (p != pPool->pLast)
        {
            Unchain(pPool, p);
            ChainBack(pPool, p);
        }
    }
    return pCell;
}

namespace
{
void FreeCellContents(GX_CELL* pCell)
{
    // The record owns its attached object, its formula and its long text. The pointers and the
    // value kind are reset, so a second call finds nothing to free.
    delete pCell->pAttached;
    pCell->pAttached = NULL;
    if (pCell->Content() == GX_CONTENT_FORMULA || pCell->Content() == GX_CONTENT_CONSTFORMULA)
        GXFreeFormula(pCell->pFormula);
    pCell->pFormula = NULL;
    if (pCell->ValueKind() == GX_CELLVALUE_HEAPSTR)
        free(pCell->pszValue);
    pCell->SetValueKind(0);
}

void ReleaseSlot(GX_CELL* pCell);
} // namespace

IMPLEMENT_FIXED_ALLOC(GX_SAVED_CELL, 256)

namespace
{
// The records kept for undo, out of their pools: a write of many cells keeps one per cell.
CFixedAlloc s_detachedCells(sizeof(GX_CELL), alignof(GX_CELL), 256);
} // namespace

GX_CELL* GXDetachCellRecord(GX_CELL* pCell)
{
    // The struct copy takes over attached object, formula and text, and the old record's pointers
    // are cleared so that each has one owner. The record must already be out of the hash table,
    // because only the copy's linked flag is cleared here.
    GX_CELL* p = static_cast<GX_CELL*>(s_detachedCells.Alloc());
    *p = *pCell;
    p->pNext = NULL;
    p->dwFlags &= ~(GX_CF_LINKED | (0x3Fu << 9));
    pCell->pAttached = NULL;
    pCell->pFormula = NULL;
    pCell->SetValueKind(0);
    ForgetFoundCell();
    // This may free the whole block, so pCell must not be used afterwards.
    ReleaseSlot(pCell);
    return p;
}

GX_CELL* GXReattachCellRecord(int nSheet, GX_CELL* pDetached)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    int nContent = pDetached->Content();
    // The pool follows from the content: formulas that depend on something, empty placeholders,
    // and everything else among the constants.
    int nPool = nContent == GX_CONTENT_FORMULA ? GX_POOL_FORMULA
                : nContent == GX_CONTENT_NONE  ? GX_POOL_PLACEHOLDER
                                               : GX_POOL_CONST;
    GX_CELL* p = GXAllocCellRecord(GXGetPool(c, nPool));
    // The new slot's number has to survive the struct copy, or a later release would clear another
    // slot's bit.
    DWORD dwIndexBits = p->dwFlags & (0x3Fu << 9);
    *p = *pDetached;
    p->dwFlags = (pDetached->dwFlags & ~(GX_CF_LINKED | (0x3Fu << 9))) | dwIndexBits;
    // Only the memory is given back, as the contents now belong to p. The result is not linked
    // yet.
    s_detachedCells.Free(pDetached);
    return p;
}

void GXFreeDetachedCell(GX_CELL* pDetached)
{
    if (pDetached == NULL)
        return;
    FreeCellContents(pDetached);
    s_detachedCells.Free(pDetached);
}

void GXFreeCellRecord(GX_CELL* pCell)
{
    if (pCell == NULL)
        return;
    // The record must be unlinked before it comes here, since the table is not touched and would
    // keep a pointer to the freed slot.
    ForgetFoundCell();
    FreeCellContents(pCell);
    ReleaseSlot(pCell);
}

namespace
{
void ReleaseSlot(GX_CELL* pCell)
{
    // Leads from the record to its block and pool, so callers need not know where it was
    // allocated.
    GX_CELL_BLOCK* p = GXBlockOfCell(pCell);
    GX_CELL_POOL* pPool = p->pPool;
    p->dwMask &= ~(1u << pCell->BlockIndex());
    pPool->nCount--;
    if (pPool->bLocked)
    {
        // The slot stays untouched until the pool is unlocked: iterators and the recalculation
        // may still look at it.
        p->dwMark = 1;
        Touch(pPool, p);
        return;
    }
    // Without a lock the block is settled at once: an empty one is freed, and one that now has
    // room goes to the front.
    if (p->dwMask == 0)
    {
        Unchain(pPool, p);
        GXFreeCellBlock(p);
    }
    else if (p != pPool->pFirst)
    {
        Unchain(pPool, p);
        ChainFront(pPool, p);
    }
}
} // namespace

void GXDeletePoolCells(GX_CELL_POOL* pPool)
{
    ForgetFoundCell();
    int bLocked = pPool->bLocked;
    // Blocks are torn down whole, without ReleaseSlot, so the lock is set aside and put back at
    // the end. The hash table is not updated, and buckets that still point at these records have
    // to be discarded, as GXDeleteSheet does.
    pPool->bLocked = 0;
    while (GX_CELL_BLOCK* p = pPool->pFirst)
    {
        for (int i = 0; i < GX_BLOCK_CELLS; i++)
            if (p->dwMask & (1u << i))
            {
                GX_CELL* pCell = &p->cells[i];
                delete pCell->pAttached;
                if (pCell->Content() == GX_CONTENT_FORMULA || pCell->Content() == GX_CONTENT_CONSTFORMULA)
                    GXFreeFormula(pCell->pFormula);
                if (pCell->ValueKind() == GX_CELLVALUE_HEAPSTR)
                    free(pCell->pszValue);
            }
        Unchain(pPool, p);
        GXFreeCellBlock(p);
    }
    pPool->nCount = 0;
    pPool->bCompactPending = 0;
    // These lists would point at freed blocks.
    pPool->pTouched = NULL;
    pPool->pLockScan = NULL;
    pPool->bLockScanEnd = 0;
    pPool->bLocked = bLocked;
}

GX_CELL* GXCopyCellRecord(GX_CELL_POOL* pPool, const GX_CELL* pSrc)
{
    GX_CELL* p = GXAllocCellRecord(pPool);
    // As in GXReattachCellRecord, the slot's own number is put back after the struct copy.
    DWORD dwIndexBits = p->dwFlags & (0x3Fu << 9);
    *p = *pSrc;
    p->pNext = NULL;
    p->dwFlags = (pSrc->dwFlags & ~(GX_CF_LINKED | (0x3Fu << 9))) | dwIndexBits;
    // After the struct copy both records share their pointers, so text, formula and style are
    // duplicated one by one.
    if (pSrc->ValueKind() == GX_CELLVALUE_HEAPSTR && pSrc->pszValue)
        p->pszValue = strdup(pSrc->pszValue);
    p->pFormula = NULL;
    if (pSrc->Content() == GX_CONTENT_FORMULA || pSrc->Content() == GX_CONTENT_CONSTFORMULA)
        p->pFormula = GXCopyFormula(pSrc->pFormula);
    p->pAttached = NULL;
    // Only a style is cloned; a copy of a record with another kind of attached object has none.
    if (CGXStyle* pStyle = dynamic_cast<CGXStyle*>(pSrc->pAttached))
        p->pAttached = pStyle->Clone();
    return p;
}

CObject* GXTakeAttachedObject(GX_CELL* pCell)
{
    if (pCell == NULL)
        return NULL;
    // Ownership passes to the caller, and freeing the record no longer deletes the object.
    CObject* p = pCell->pAttached;
    pCell->pAttached = NULL;
    return p;
}

void GXSetAttachedObject(GX_CELL* pCell, CObject* pObject)
{
    // Setting the same object again must not delete it.
    if (pCell->pAttached != pObject)
        delete pCell->pAttached;
    pCell->pAttached = pObject;
}

void GXSaveForUndo(int nSheet, GX_CELL* pCell)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    GX_SAVED_CELL* p = new GX_SAVED_CELL;
    // The list takes the record over, still in its pool slot and already unlinked; the latest one
    // is in front.
    p->pCell = pCell;
    p->pNext = c->pSaved;
    c->pSaved = p;
}

void GXFreeSavedCells(int nSheet)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    while (GX_SAVED_CELL* p = c->pSaved)
    {
        c->pSaved = p->pNext;
        GXFreeCellRecord(p->pCell);
        delete p;
    }
}

namespace
{
// Takes a linked record out of the table, saving it for undo with the keep-undo flag.
void RemoveCell(int nSheet, GX_CELL* pOld)
{
    if (pOld == NULL)
        return;
    // Unlinked in either case, so that look-ups no longer find it; what differs is whether its
    // slot is kept.
    GXUnlinkCellRecord(nSheet, pOld);
    if (GXGetSheetContext(nSheet)->bKeepUndo)
        GXSaveForUndo(nSheet, pOld);
    else
        GXFreeCellRecord(pOld);
}
} // namespace

void GXRemoveCellAt(int nSheet, DWORD nRow, DWORD nCol)
{
    RemoveCell(nSheet, GXFindCellRecord(nSheet, nRow, nCol));
}

void GXReplaceCellRecord(int nSheet, GX_CELL* pCell)
{
    // Unlike PutCell, this does not carry the old cell's style over to the new record.
    GXRemoveCellAt(nSheet, pCell->nRow, pCell->nCol);
    GXInsertCellRecord(nSheet, pCell);
}

namespace
{
// The old cell's style goes to its successor; with undo information kept the saved record
// keeps its own copy.
CObject* TakeOldStyle(int nSheet, GX_CELL* pOld)
{
    if (pOld == NULL)
        return NULL;
    if (GXGetSheetContext(nSheet)->bKeepUndo)
    {
        // With undo only a style is cloned; without it, the attached object moves over whatever
        // its class.
        CGXStyle* pStyle = dynamic_cast<CGXStyle*>(pOld->pAttached);
        return pStyle ? pStyle->Clone() : NULL;
    }
    return GXTakeAttachedObject(pOld);
}

void PutCell(int nSheet, GX_CELL* pCell, DWORD nRow, DWORD nCol)
{
    pCell->nRow = nRow;
    pCell->nCol = nCol;
    // Looked up once: a new cell, the common case, would miss twice.
    GX_CELL* pOld = GXFindCellRecord(nSheet, nRow, nCol);
    // Must come before RemoveCell, which may free the old record together with its style.
    pCell->pAttached = TakeOldStyle(nSheet, pOld);
    RemoveCell(nSheet, pOld);
    GXInsertCellRecord(nSheet, pCell);
}
} // namespace

int GXStoreFormula(int nSheet, DWORD nRow, DWORD nCol, const char* pszFormula, const GX_VALUE* pValue)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL || !ValidPosition(nRow, nCol))
        return 0;
    GX_FORMULA formula;
    // Parsed before anything is removed, so a formula that does not parse leaves the old cell in
    // place.
    if (!GXParseFormula(nSheet, pszFormula, &formula))
        return 0;
    return GXStoreParsedFormula(nSheet, nRow, nCol, &formula, pValue);
}

int GXStoreParsedFormula(int nSheet, DWORD nRow, DWORD nCol, GX_FORMULA* pFormula, const GX_VALUE* pValue)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL || !ValidPosition(nRow, nCol))
    {
        // The formula's parts belong to this function from the call on, so they are freed on
        // refusal too.
        GXFreeFormulaParts(pFormula);
        return 0;
    }
    GX_FORMULA formula = *pFormula;
    c->bModified = 1;
    GX_EXPR_NODE* pRoot = formula.nValueRoot != GX_NO_NODE ? &formula.pNodes[formula.nValueRoot] : NULL;
    // A formula that is just a number is stored as a number cell without a formula. One written in
    // hexadecimal, or with a constraint, target or comment, stays a formula, as a plain number
    // could not hold that.
    if (pRoot && pRoot->nKind == GX_NODE_NUMBER && !(pRoot->nFlags & GX_NF_HEX) &&
        formula.nConstraintRoot == GX_NO_NODE && formula.nTargetRoot == GX_NO_NODE &&
        formula.pszComment == NULL)
    {
        // The node lies in the parts that are freed next, so its value is read first.
        double d = pRoot->dValue;
        GXFreeFormulaParts(&formula);
        GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, GX_POOL_CONST));
        pCell->dwFlags |= GX_CONTENT_NUMBER;
        pCell->SetValueKind(GX_CELLVALUE_NUMBER);
        pCell->dValue = d;
        PutCell(nSheet, pCell, nRow, nCol);
        return 1;
    }
    // A formula with neither references nor function calls, such as 2+3, cannot change later and
    // goes to the constants; A1+1 goes to the formulas.
    BOOL bDependent = GXExprHasReferences(formula.pNodes, formula.nNodes) ||
                      GXExprHasFunctionCall(formula.pNodes, formula.nNodes);
    GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, bDependent ? GX_POOL_FORMULA : GX_POOL_CONST));
    pCell->dwFlags |= bDependent ? GX_CONTENT_FORMULA : GX_CONTENT_CONSTFORMULA;
    pCell->pFormula = GXNewFormula();
    *pCell->pFormula = formula;
    pCell->nStamp = c->nGeneration;
    // A supplied value spares the evaluation here: the cell is marked current. It is ignored for a
    // constant formula, which is evaluated below.
    if (bDependent && pValue != NULL)
    {
        GXSetCellValue(pCell, *pValue);
        pCell->dwFlags |= GX_CF_CURRENT | GX_CF_CHANGED;
    }
    PutCell(nSheet, pCell, nRow, nCol);
    // Done after PutCell, when the cell has its position and is in the table.
    if (!bDependent)
        GXEvaluateCell(nSheet, pCell);
    return 1;
}

int GXStoreNumber(int nSheet, DWORD nRow, DWORD nCol, double d)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL || !ValidPosition(nRow, nCol))
        return 0;
    GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, GX_POOL_CONST));
    pCell->dwFlags |= GX_CONTENT_NUMBER;
    pCell->SetValueKind(GX_CELLVALUE_NUMBER);
    pCell->dValue = d;
    PutCell(nSheet, pCell, nRow, nCol);
    return 1;
}

int GXStoreText(int nSheet, DWORD nRow, DWORD nCol, const char* pszText)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL || !ValidPosition(nRow, nCol))
        return 0;
    char sz[GX_MAX_TEXT + 1];
    GXUnescapeText(sz, pszText);
    GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, GX_POOL_CONST));
    pCell->dwFlags |= GX_CONTENT_TEXT;
    GX_VALUE v;
    v.nKind = GX_VALUE_STRING;
    v.pszValue = sz;
    // Copies the text into the record, so the local buffer may go out of scope.
    GXSetCellValue(pCell, v);
    PutCell(nSheet, pCell, nRow, nCol);
    return 1;
}

void GXSetCellValue(GX_CELL* pCell, const GX_VALUE& value)
{
    // The old text is freed before the new one is copied, so value must not point into this cell's
    // own text.
    if (pCell->ValueKind() == GX_CELLVALUE_HEAPSTR)
        free(pCell->pszValue);
    pCell->pszValue = NULL;
    switch (value.nKind)
    {
    case GX_VALUE_NUMBER:
        pCell->dValue = value.dValue;
        pCell->SetValueKind(GX_CELLVALUE_NUMBER);
        break;
    case GX_VALUE_STRING: {
        size_t n = value.pszValue ? strlen(value.pszValue) : 0;
        // Up to eight characters fit in the record: "January" is stored inline, while "September",
        // with nine, goes to the heap. Longer text is cut at GX_MAX_TEXT.
        if (n > 8)
        {
            if (n > GX_MAX_TEXT)
                n = GX_MAX_TEXT;
            pCell->pszValue = (char*)malloc(n + 1);
            memcpy(pCell->pszValue, value.pszValue, n);
            pCell->pszValue[n] = 0;
            pCell->SetValueKind(GX_CELLVALUE_HEAPSTR);
        }
        else
        {
            // Padded with zeros, but a text of exactly eight characters has no terminator, so
            // readers must not treat szValue as a C string.
            memset(pCell->szValue, 0, 8);
            if (n)
                memcpy(pCell->szValue, value.pszValue, n);
            pCell->SetValueKind(GX_CELLVALUE_INLINESTR);
        }
        break;
    }
    case GX_VALUE_ERROR:
        pCell->error.nCode = value.error.nCode;
        // The name of the function at fault is kept as a number, which GXGetCellValue turns back
        // into a name.
        pCell->error.nDetail = GXFunctionNumberOfName(value.error.pszDetail);
        pCell->SetValueKind(GX_CELLVALUE_ERROR);
        break;
    default:
        pCell->SetValueKind((int)value.nKind);
        break;
    }
}

CString GXCellText(const GX_CELL* pCell)
{
    if (pCell->ValueKind() == GX_CELLVALUE_HEAPSTR)
        return CString(pCell->pszValue);
    if (pCell->ValueKind() == GX_CELLVALUE_INLINESTR)
    {
        // The ninth byte supplies the terminator that a full inline text lacks.
        char sz[9];
        memcpy(sz, pCell->szValue, 8);
        sz[8] = 0;
        return CString(sz);
    }
    return CString();
}

CString GXCellDisplayText(int nSheet, GX_CELL* pCell)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // With an owner the text is formatted by it; the code below serves sheets without one.
    // Fourteen digits hide binary rounding there: 0.1 + 0.2 shows as 0.3.
    if (c != NULL && c->pOwner != NULL)
        return c->pOwner->GetValueText(pCell);
    if (pCell->ValueKind() == GX_CELLVALUE_NUMBER)
    {
        CString s;
        s.Format("%.14g", pCell->dValue);
        return s;
    }
    return GXCellText(pCell);
}

GX_CELL* GXGetCellValue(int nSheet, DWORD nRow, DWORD nCol, GX_VALUE* pValue)
{
    // Set first, so that the kind is valid even when there is no cell and NULL is returned.
    pValue->nKind = GX_CELLVALUE_NONE;
    GX_CELL* pCell = GXFindCellRecord(nSheet, nRow, nCol);
    if (pCell == NULL)
        return NULL;
    // Must run before the kind is read, since the evaluation may change it.
    GXBringCellUpToDate(nSheet, pCell);
    pValue->nKind = (DWORD)pCell->ValueKind();
    switch (pCell->ValueKind())
    {
    case GX_CELLVALUE_NUMBER:
        pValue->dValue = pCell->dValue;
        break;
    case GX_CELLVALUE_HEAPSTR:
        pValue->pszValue = GXStrDup(pCell->pszValue);
        break;
    case GX_CELLVALUE_INLINESTR:
        pValue->pszValue = GXShortStrDup(pCell->szValue);
        // Inline text is reported as heap text, so callers have one string kind to deal with.
        pValue->nKind = GX_CELLVALUE_HEAPSTR;
        break;
    case GX_CELLVALUE_ERROR:
        pValue->error.nCode = pCell->error.nCode;
        pValue->error.pszDetail = GXFunctionNameOfNumber(pCell->error.nDetail);
        break;
    }
    return pCell;
}

void GXRecalcStaleCell(int nSheet, GX_CELL* pCell)
{
    // Only the pools that were unlocked before are unlocked again, so a lock held by an outer
    // caller stays in force.
    int nLocked = GXLockPools(nSheet, GX_POOL_ALL);
    GXRecalcCell(nSheet, pCell);
    GXUnlockPools(nSheet, nLocked);
}

void GXSetCellFormula(GX_CELL* pCell, const GX_FORMULA* pFormula)
{
    // The old formula goes before the copy is made, so pFormula must not be the cell's own. Value
    // and flags stay as they are.
    GXFreeFormula(pCell->pFormula);
    pCell->pFormula = GXCopyFormula(pFormula);
}

GX_CELL* GXAddPlaceholderCell(int nSheet, DWORD nRow, DWORD nCol)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c == NULL || !ValidPosition(nRow, nCol))
        return NULL;
    // Nothing is replaced here: the caller must know that the position is free.
    GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, GX_POOL_PLACEHOLDER));
    pCell->nRow = nRow;
    pCell->nCol = nCol;
    GXInsertCellRecord(nSheet, pCell);
    return pCell;
}

int GXLockPools(int nSheet, int nMask)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // The result belongs in the matching GXUnlockPools call. Locking with mask 7 while pool 1 is
    // already locked returns 5, so the inner unlock leaves pool 1 alone.
    int nWasUnlocked = 0;
    for (int i = 0; i < 3; i++)
        if (nMask & PoolBit(i))
        {
            if (!c->pools[i].bLocked)
                nWasUnlocked |= PoolBit(i);
            c->pools[i].bLocked = 1;
        }
    return nWasUnlocked;
}

void GXUnlockPools(int nSheet, int nMask)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    for (int i = 0; i < 3; i++)
        if (nMask & PoolBit(i))
        {
            // Unlocked first, then the search state of the lock is reset and the touched blocks
            // are put in order.
            c->pools[i].bLocked = 0;
            c->pools[i].pLockScan = NULL;
            c->pools[i].bLockScanEnd = 0;
            if (c->pools[i].bCompactPending)
                Compact(&c->pools[i]);
        }
}

int GXCountPoolCells(int nSheet, int nMask)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // Counts occupied slots, which includes removed records still saved for undo.
    int n = 0;
    for (int i = 0; i < 3; i++)
        if (nMask & PoolBit(i))
            n += c->pools[i].nCount;
    return n;
}

void GXRangeIterInit(GX_RANGE_ITER* it, int nSheet, const GX_RANGE& range, int nPoolMask)
{
    memset(it, 0, sizeof(*it));
    it->nSheet = nSheet;
    it->range = range;
    it->nPoolMask = nPoolMask;
    // Picks the cheaper walk: 30 positions against 500 records are probed one by one, while a
    // range of 100,000 positions scans the 500 records. The order of the results depends on it:
    // block order when scanning, column by column when probing.
    it->bScan = range.CellCount() >= (unsigned long long)GXCountPoolCells(nSheet, nPoolMask);
    // Advanced before its first use, so the scan begins with pool 0.
    it->nPool = -1;
    it->nRow = range.Row1();
    it->nCol = range.Col1();
}

GX_CELL* GXRangeIterNext(GX_RANGE_ITER* it)
{
    if (it->bDone)
        return NULL;
    GX_SHEET_CONTEXT* c = GXGetSheetContext(it->nSheet);
    if (it->bScan)
    {
        for (;;)
        {
            if (it->pBlock == NULL || it->nSlot >= GX_BLOCK_CELLS)
            {
                if (it->pBlock != NULL)
                    it->pBlock = it->pBlock->pNext;
                // Passes over pools that are empty or not in the mask; running out of pools ends
                // the iteration for good.
                while (it->pBlock == NULL)
                {
                    if (++it->nPool >= 3)
                    {
                        it->bDone = TRUE;
                        return NULL;
                    }
                    if (it->nPoolMask & PoolBit(it->nPool))
                        it->pBlock = c->pools[it->nPool].pFirst;
                }
                it->nSlot = 0;
            }
            int i = it->nSlot++;
            if (!(it->pBlock->dwMask & (1u << i)))
                continue;
            GX_CELL* p = &it->pBlock->cells[i];
            // Records that are saved for undo or not yet inserted occupy slots too, but they are
            // not cells of the sheet.
            if ((p->dwFlags & GX_CF_LINKED) && it->range.Contains(p->nRow, p->nCol))
                return p;
        }
    }
    // Probing: the rows of a column take consecutive buckets, so that the column's place in the
    // table is worked out once and each row costs its chain alone.
    if (c == NULL || c->apBuckets == NULL)
    {
        it->bDone = TRUE;
        return NULL;
    }
    const DWORD nMask = (1u << c->nBucketBits) - 1, nBottom = it->range.Bottom();
    const int nPoolMask = it->nPoolMask & 7;
    while (it->nCol <= it->range.Right())
    {
        // Bucket for row 0 gives the column's place; adding the row and masking then yields the
        // same bucket as Bucket with that row.
        const DWORD nCol = it->nCol, nPlace = Bucket(c, 0, nCol);
        GX_CELL* p;
        DWORD nRow = it->nRow;
        do
        {
            p = FindInChain(c->apBuckets[(nRow + nPlace) & nMask], nRow, nCol);
            // A record of the table sits in a block of its sheet's pool of the block's kind.
            if (p && nPoolMask != 7 && !(nPoolMask & PoolBit((int)GXBlockOfCell(p)->nKind)))
                p = NULL;
            nRow++;
        } while (p == NULL && nRow <= nBottom);
        // The row is already one past the cell found, so the next call goes on from there; past
        // the bottom it moves to the top of the next column.
        it->nRow = nRow;
        if (nRow > nBottom)
        {
            it->nRow = it->range.Row1();
            it->nCol++;
        }
        if (p)
            return p;
    }
    it->bDone = TRUE;
    return NULL;
}

void GXPoolIterInit(GX_POOL_ITER* it, GX_CELL_POOL* pPool)
{
    // An empty pool gives a NULL block.
    it->pBlock = pPool->pFirst;
    it->nSlot = 0;
}

int GXGetUsedExtent(int nSheet, GX_RANGE* pRange)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // With no cells the function returns 0 and pRange stays as it was.
    if (!c->bExtentValid)
        return 0;
    *pRange = c->extent;
    return 1;
}

int GXClipToUsedExtent(int nSheet, GX_RANGE* pRange)
{
    GX_RANGE e;
    if (!GXGetUsedExtent(nSheet, &e))
        return 0;
    GX_RANGE r = *pRange;
    // Each edge is the inner one of the two: rows 1 to 10 against an extent of 3 to 7 give 3 to 7.
    // Without any overlap the result is 0 and pRange is unchanged.
    DWORD nTop = r.Row1() > e.Row1() ? r.Row1() : e.Row1();
    DWORD nBottom = r.Bottom() < e.Row2() ? r.Bottom() : e.Row2();
    DWORD nLeft = r.Col1() > e.Col1() ? r.Col1() : e.Col1();
    DWORD nRight = r.Right() < e.Col2() ? r.Right() : e.Col2();
    if (nTop > nBottom || nLeft > nRight)
        return 0;
    *pRange = GXBoxRef(nTop, nLeft, nBottom, nRight);
    return 1;
}

namespace
{
int SetFlagOption(int nSheet, int GX_SHEET_CONTEXT::*pField, int n, int nMax)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // A value outside 0 to nMax is refused and the option keeps its setting; a missing sheet gives
    // 0 as well.
    if (c == NULL || n < 0 || n > nMax)
        return 0;
    c->*pField = n;
    return 1;
}
int GetOption(int nSheet, int GX_SHEET_CONTEXT::*pField)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // A missing sheet reads as 0, the same as an option that is off.
    return c ? c->*pField : 0;
}
} // namespace

int GXSetRecalcMode(int nSheet, int n)
{
    return SetFlagOption(nSheet, &GX_SHEET_CONTEXT::nRecalcMode, n, 1);
}
int GXGetRecalcMode(int nSheet)
{
    return GetOption(nSheet, &GX_SHEET_CONTEXT::nRecalcMode);
}
int GXSetForeground(int nSheet, int n)
{
    return SetFlagOption(nSheet, &GX_SHEET_CONTEXT::bForeground, n, 1);
}
int GXGetForeground(int nSheet)
{
    return GetOption(nSheet, &GX_SHEET_CONTEXT::bForeground);
}
int GXSetConstraintCheck(int nSheet, int n)
{
    return SetFlagOption(nSheet, &GX_SHEET_CONTEXT::bConstraintCheck, n, 1);
}
int GXGetConstraintCheck(int nSheet)
{
    return GetOption(nSheet, &GX_SHEET_CONTEXT::bConstraintCheck);
}
int GXSetIterationLimit(int nSheet, int n)
{
    // The limit may be 0 to 100, where the other options take just 0 or 1.
    return SetFlagOption(nSheet, &GX_SHEET_CONTEXT::nIterationLimit, n, 100);
}
int GXGetIterationLimit(int nSheet)
{
    return GetOption(nSheet, &GX_SHEET_CONTEXT::nIterationLimit);
}
int GXSetBlankIsZero(int nSheet, int n)
{
    return SetFlagOption(nSheet, &GX_SHEET_CONTEXT::bBlankIsZero, n, 1);
}
int GXGetBlankIsZero(int nSheet)
{
    return GetOption(nSheet, &GX_SHEET_CONTEXT::bBlankIsZero);
}
void GXSetFileLastLines(int nSheet, DWORD nLastRow, DWORD nLastCol)
{
    if (GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet))
    {
        c->nFileLastRow = nLastRow;
        c->nFileLastCol = nLastCol;
    }
}
BOOL GXGetFileLastLine(int nSheet, BOOL bRows, DWORD* pnLast)
{
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    // Zero stands for not recorded, so FALSE comes back and pnLast is left alone. Rows and columns
    // are judged separately.
    if (c == NULL || (bRows ? c->nFileLastRow : c->nFileLastCol) == 0)
        return FALSE;
    *pnLast = bRows ? c->nFileLastRow : c->nFileLastCol;
    return TRUE;
}
