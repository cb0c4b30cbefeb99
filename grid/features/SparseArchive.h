// The archive form of sparse pointer arrays shared by the grid's style arrays and span maps:
// the count up to the last entry, then index and entry for each filled slot, then an end mark.
// Loading trusts no stored count: the arrays are paged, so an entry costs the few pages on its
// way however far out it lies, and the memory a load asks follows the entries its bytes hold. An
// index at or beyond the stored count, or one given twice, is refused with a generic archive
// exception; an entry that holds nothing (an empty row) is not placed.
#pragma once
#include "grid/core/PagedPtrArray.h"
#include <limits.h>
#include <memory>

const DWORD GX_ARCHIVE_END_MARK = 0xFFFFFFFF;

// Reads the entries of a sparse array. readEntry(place) reads the entry at the index and, when
// it holds something, calls place(pEntry): the array keeps the entry.
template <class Fn> void GXLoadSparseEntries(CArchive& ar, CGXPagedPtrArray& array, Fn readEntry)
{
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
        readEntry([&](void* pEntry) { array.SetAtGrow((INT_PTR)dwIndex, pEntry); });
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

// Writes the entries of a sparse array; writeEntry(i) writes the entry at i.
template <class Fn> void GXStoreSparseEntries(CArchive& ar, const CGXPagedPtrArray& array, Fn writeEntry)
{
    INT_PTR nCount = 0; // up to the last entry
    for (INT_PTR i = array.NextFilled(0); i < array.GetSize(); i = array.NextFilled(i + 1))
        nCount = i + 1;
    ar << (DWORD)nCount;
    for (INT_PTR i = array.NextFilled(0); i < nCount; i = array.NextFilled(i + 1))
    {
        ar << (DWORD)i;
        writeEntry(i);
    }
    ar << GX_ARCHIVE_END_MARK;
}
