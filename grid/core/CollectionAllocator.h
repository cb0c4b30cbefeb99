// An allocator for the standard containers that asks memory as the collections do: running out
// of it throws CMemoryException, which the grid's callers catch, and not std::bad_alloc.
#pragma once
#include "afx.h"

template <class T> struct CGXCollectionAllocator
{
    using value_type = T;
    CGXCollectionAllocator() = default;
    template <class U> CGXCollectionAllocator(const CGXCollectionAllocator<U>&)
    {
    }
    T* allocate(size_t n)
    {
        return static_cast<T*>(afx_collections::AllocateElements(n, sizeof(T)));
    }
    void deallocate(T* p, size_t)
    {
        afx_collections::FreeElements(p);
    }
    template <class U> bool operator==(const CGXCollectionAllocator<U>&) const
    {
        return true;
    }
    template <class U> bool operator!=(const CGXCollectionAllocator<U>&) const
    {
        return false;
    }
};
