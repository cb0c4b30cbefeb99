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

// The slots that loading one sparse array may add. The outermost load sets the budget; the
// loads of the arrays inside its entries, from the same archive, draw on the same one.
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
    // An entry was read: the slots left grow by what one entry may need.
    void EntryRead();

    // Slots allowed whatever the file's size (64 MB of pointers: a style on every row a grid
    // with formulas can have, so that a few styled rows far down load as they were saved), per
    // byte left in it (a row holding one style in its last column, for every row of a sheet,
    // needs about 9), and per entry read (a row of styles reaching column 1,024).
    static const ULONGLONG kFreeSlots = 1 << 23;
    static const ULONGLONG kSlotsPerByte = 16;
    static const ULONGLONG kSlotsPerEntry = 1024;

  private:
    CArchive* m_pArchive;
    CGXSparseLoadBudget* m_pPrevious; // the load running before this one on the thread
    CGXSparseLoadBudget* m_pShared;   // the budget drawn on: this one's, or its outer load's
    ULONGLONG m_nLeft;                // by the bytes left
    ULONGLONG m_nEarned;              // by the entries read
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
