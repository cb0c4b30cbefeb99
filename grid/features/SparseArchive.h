// The archive form of sparse pointer arrays shared by the grid's style arrays and span maps:
// the count up to the last entry, then index and entry for each filled slot, then an end mark.
// Loading trusts no stored count: the array grows as entries arrive, and an index at or beyond
// the stored count, or one given twice, is refused with a generic archive exception. Every slot
// up to an index is memory taken before the entry is read: the slots a load adds, those of the
// arrays inside its entries included, are bounded by the bytes left in the archive's file and by
// the entries read so far, so that a damaged index can take neither gigabytes from a few bytes
// nor, in a large file, hundreds of megabytes before the entries that would need them.
#pragma once
#include "afx.h"
#include <limits.h>

const DWORD GX_ARCHIVE_END_MARK = 0xFFFFFFFF;

// The slots that loading sparse arrays may add. Two bounds hold at once. The load as a whole, all
// the arrays of one grid document, shares one allowance: what the bytes present in the archive's
// file when the load began can stand for, beside what a grid shaped on its last row really holds.
// Each outermost array with the arrays inside its entries may take no more than a grid's rows and
// what its entries read so far can need. The outermost budget on an archive sets the allowance
// (the document's load opens one for its whole length); every budget inside it on the same
// archive draws on it.
class CGXSparseLoadBudget
{
  public:
    explicit CGXSparseLoadBudget(CArchive& ar);
    ~CGXSparseLoadBudget();
    CGXSparseLoadBudget(const CGXSparseLoadBudget&) = delete;
    CGXSparseLoadBudget& operator=(const CGXSparseLoadBudget&) = delete;

    // Takes the slots that an array of nSize slots adds to hold index nIndex; throws the
    // generic archive exception, taking nothing, when they pass what is left.
    void TakeSlotsUpTo(INT_PTR nSize, DWORD nIndex);
    // An entry was read: the slots its array may take grow by what one entry may need.
    void EntryRead();

    // One array may take a slot for every row a grid with formulas has, and one entry's more
    // (8 MB of slots, 64 MB of pointers), and per entry read a row of styles reaching column
    // 1,024. The whole load may take what every array a grid fills up to its last row holds:
    // the cells, the row styles, the covered-cell pool and the row maps of the floating and of
    // the merged cells' spans; and per byte present in the file what a row holding one style in
    // its last column needs (about 9) and some.
    static const ULONGLONG kSlotsPerEntry = 1024;
    static const ULONGLONG kFreeSlots = (1 << 23) + kSlotsPerEntry;
    static const ULONGLONG kRowArrays = 5;
    static const ULONGLONG kLoadFreeSlots = kRowArrays * kFreeSlots;
    static const ULONGLONG kSlotsPerByte = 16;

  private:
    CArchive* m_pArchive;
    CGXSparseLoadBudget* m_pPrevious; // the load running before this one on the thread
    CGXSparseLoadBudget* m_pLoad;     // the outermost budget on the archive: the whole load's
    CGXSparseLoadBudget* m_pArray;    // the outermost array's: this one, or the array it is in
    ULONGLONG m_nLeft;                // the whole load's, by the bytes present
    ULONGLONG m_nEarned;              // the array's, by the entries read
};

template <class Fn> void GXLoadSparseEntries(CArchive& ar, const CPtrArray& array, Fn readEntry)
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
        budget.TakeSlotsUpTo(array.GetSize(), dwIndex);
        readEntry((INT_PTR)dwIndex);
        budget.EntryRead();
    }
}

template <class Fn> void GXStoreSparseEntries(CArchive& ar, const CPtrArray& array, Fn writeEntry)
{
    INT_PTR nCount = array.GetSize();
    while (nCount > 0 && array.GetAt(nCount - 1) == NULL)
        nCount--;
    ar << (DWORD)nCount;
    for (INT_PTR i = 0; i < nCount; i++)
        if (array.GetAt(i) != NULL)
        {
            ar << (DWORD)i;
            writeEntry(i);
        }
    ar << GX_ARCHIVE_END_MARK;
}
