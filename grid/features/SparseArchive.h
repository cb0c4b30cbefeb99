// The archive form of sparse pointer arrays shared by the grid's style arrays and span maps:
// the count up to the last entry, then index and entry for each filled slot, then an end mark.
// Loading trusts no stored count: the array grows as entries arrive, and an index at or beyond
// the stored count, or one given twice, is refused with a generic archive exception. An entry is
// read before the array grows to its index, and one that holds nothing (an empty row) takes no
// slot: the slots up to an index are memory given only to what the bytes describe. Storing runs
// the same budget over the entries it writes, so that a document the load would refuse is
// refused when it is saved, before the file it goes to is replaced.
#pragma once
#include "afx.h"
#include <limits.h>
#include <memory>

const DWORD GX_ARCHIVE_END_MARK = 0xFFFFFFFF;

// The slots that loading sparse arrays may add, counted alike when they are stored. Three bounds
// hold at once. The load as a whole, all the arrays of one grid document, shares one allowance:
// what a grid shaped on its last row really holds, and a few slots for each entry placed, which
// its bytes describe; so the memory a load asks beyond a grid's shape stays within a small
// multiple of its bytes. Each array reaches no further than a grid's rows. And the arrays inside
// one entry of an outermost array (a row's cells, a covered range's cells) take what a row can
// need: a row of a grid with formulas, more as the row's own cells are placed, and beyond that
// what the outermost array shares among all its entries, one row as long as a grid's rows. Only
// an entry placed, one that holds something, earns: a row read empty earns nothing, and no row
// draws on what another earned.
class CGXSparseLoadBudget
{
  public:
    // An array's budget: the first on an archive is also the whole load's; the first array's
    // inside the whole load's is an outermost array's.
    explicit CGXSparseLoadBudget(CArchive& ar);
    // The whole load's alone, opened by a document before its arrays: each array it holds is
    // an outermost one.
    enum WholeLoad
    {
        wholeLoad
    };
    CGXSparseLoadBudget(CArchive& ar, WholeLoad);
    ~CGXSparseLoadBudget();
    CGXSparseLoadBudget(const CGXSparseLoadBudget&) = delete;
    CGXSparseLoadBudget& operator=(const CGXSparseLoadBudget&) = delete;

    // Takes the slots that an array of nSize slots adds to hold index nIndex; throws the
    // generic archive exception, taking nothing, when they pass what is left.
    void TakeSlotsUpTo(INT_PTR nSize, DWORD nIndex);
    // Throws as TakeSlotsUpTo would, taking nothing: an index beyond what is left is refused
    // before its entry is read.
    void CheckSlotsUpTo(INT_PTR nSize, DWORD nIndex) const;
    // An entry was placed: an outermost array's next entry may take a row of its own; an entry
    // inside a row lets its row take a few slots more; the whole load, a few slots more.
    void EntryPlaced();

    // An array may take a slot for every row a grid with formulas has, and one entry's more
    // (8 MB of slots, 64 MB of pointers); the arrays inside an outermost array's entries as many
    // again together, for one row reaching as far. Each entry placed may take for itself a row of
    // styles reaching the last column of a grid with formulas, as a row holding one value there
    // needs, and per cell placed in it a few slots more, as a row filled one cell in so many
    // needs. The whole load may take what every array a grid fills up to its last row holds: the
    // cells, the row styles, the covered-cell pool and the row maps of the floating and of the
    // merged cells' spans; and per entry placed, at every depth, a few slots, an entry's bytes
    // (ten at least) standing for about a hundred bytes of pointers.
    static const ULONGLONG kSlotsPerEntry = 4096 + 1;
    static const ULONGLONG kSlotsPerCell = 16;
    static const ULONGLONG kFreeSlots = (1 << 23) + kSlotsPerEntry;
    static const ULONGLONG kRowArrays = 5;
    static const ULONGLONG kLoadFreeSlots = kRowArrays * kFreeSlots;
    static const ULONGLONG kSlotsPerPlacedEntry = 16;

  private:
    void Open(CArchive& ar, bool bArray);
    // The outermost array whose earned slots the slots draw on as well (or NULL).
    CGXSparseLoadBudget* CheckSlotsUpTo(INT_PTR nSize, DWORD nIndex, ULONGLONG& nSlots) const;

    CArchive* m_pArchive;
    CGXSparseLoadBudget* m_pPrevious; // the load running before this one on the thread
    CGXSparseLoadBudget* m_pLoad;     // the outermost budget on the archive: the whole load's
    CGXSparseLoadBudget* m_pOuter;    // the outermost array's: this one, the array it is in, or none
    ULONGLONG m_nLeft;                // the whole load's
    ULONGLONG m_nTaken;               // this array's own
    ULONGLONG m_nShared;              // the outermost array's, shared by the arrays inside its entries
    ULONGLONG m_nEntryLeft;           // the outermost array's, for the entry being read alone
};

// Reads the entries of a sparse array. readEntry(place) reads the entry at the index and, when
// it holds something, calls place(pEntry): the array grows to the index within the budget and
// keeps the entry. place throws, leaving the entry the caller's, when the slots pass the budget.
template <class Fn> void GXLoadSparseEntries(CArchive& ar, CPtrArray& array, Fn readEntry)
{
    CGXSparseLoadBudget budget(ar);
    DWORD dwCount = 0;
    ar >> dwCount;
    for (;;)
    {
        DWORD dwIndex = 0;
        ar >> dwIndex;
        if (dwIndex == GX_ARCHIVE_END_MARK)
            break;
        if (dwIndex >= dwCount || dwIndex >= (DWORD)INT_MAX ||
            ((INT_PTR)dwIndex < array.GetSize() && array.GetAt((INT_PTR)dwIndex) != NULL))
            AfxThrowArchiveException(CArchiveException::generic);
        budget.CheckSlotsUpTo(array.GetSize(), dwIndex);
        readEntry([&](void* pEntry) {
            budget.TakeSlotsUpTo(array.GetSize(), dwIndex);
            array.SetAtGrow((INT_PTR)dwIndex, pEntry);
            budget.EntryPlaced();
        });
    }
}

// Hands an entry read to place when it holds something; frees it otherwise, or when place throws.
template <class T, class Place>
void GXPlaceSparseEntry(std::unique_ptr<T> pEntry, bool bHoldsSomething, Place place)
{
    if (pEntry == nullptr || !bHoldsSomething)
        return;
    place(pEntry.get());
    pEntry.release();
}

// Writes the entries of a sparse array. writeEntry(i) writes the entry at i and tells whether it
// holds something, so that the load will place it. The slots the load will take are counted as
// it counts them: where it would refuse, the store throws the generic archive exception.
template <class Fn> void GXStoreSparseEntries(CArchive& ar, const CPtrArray& array, Fn writeEntry)
{
    CGXSparseLoadBudget budget(ar);
    INT_PTR nCount = array.GetSize();
    while (nCount > 0 && array.GetAt(nCount - 1) == NULL)
        nCount--;
    ar << (DWORD)nCount;
    INT_PTR nLoaded = 0; // the size the loading array has when the entry arrives
    for (INT_PTR i = 0; i < nCount; i++)
        if (array.GetAt(i) != NULL)
        {
            budget.CheckSlotsUpTo(nLoaded, (DWORD)i);
            ar << (DWORD)i;
            if (writeEntry(i))
            {
                budget.TakeSlotsUpTo(nLoaded, (DWORD)i);
                nLoaded = i + 1;
                budget.EntryPlaced();
            }
        }
    ar << GX_ARCHIVE_END_MARK;
}
