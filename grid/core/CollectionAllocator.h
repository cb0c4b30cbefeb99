// An allocator for the standard containers that asks memory as the collections do: running out
// of it throws CMemoryException, which the grid's callers catch, and not std::bad_alloc.
#pragma once
#include "afx.h"
#include "FixedAlloc.h"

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

// The same for node containers (maps, sets, lists) whose nodes come by the ten thousand: each node
// from blocks of its size, without a heap call or the heap's header. Chunks of eight nodes: a
// load of a few nodes asks little more than its bytes describe. The blocks of one node type are
// shared by every container of it and go back to the heap when the last node of them all goes.
template <class T> struct CGXNodeAllocator
{
    using value_type = T;
    CGXNodeAllocator() = default;
    template <class U> CGXNodeAllocator(const CGXNodeAllocator<U>&)
    {
    }
    T* allocate(size_t n)
    {
        return n == 1 ? static_cast<T*>(Blocks().Alloc()) : CGXCollectionAllocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n)
    {
        if (n == 1)
            Blocks().Free(p);
        else
            CGXCollectionAllocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const CGXNodeAllocator<U>&) const
    {
        return true;
    }
    template <class U> bool operator!=(const CGXNodeAllocator<U>&) const
    {
        return false;
    }

  private:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "a chunk's blocks are aligned as the heap's");
    static CFixedAlloc& Blocks()
    {
        static CFixedAlloc s_blocks(sizeof(T), alignof(T), 8);
        return s_blocks;
    }
};
