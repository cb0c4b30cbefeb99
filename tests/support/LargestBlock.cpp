// The largest block a test program's code asks of operator new, and the bytes it asks in all, for
// the tests that link it: a block reserved but never written shows in no memory figure of the
// process, yet a damaged size that reserves gigabytes fails where memory is short; and memory
// copied over and over shows in no peak. A test may also have every allocation after a number of
// them fail, to see what running out of memory leaves.
#include "MemoryUse.h"
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
std::atomic<size_t> s_nLargest{0};
std::atomic<unsigned long long> s_nAsked{0};
std::atomic<long long> s_nAllowed{-1}; // allocations left before each fails; -1: no limit
std::atomic<long long> s_nLive{0};
std::atomic<long long> s_nLiveBytes{0}; // as the heap gives each block's size, on both sides

void* Allocate(size_t n)
{
    long long nAllowed = s_nAllowed.load();
    while (nAllowed > 0 && !s_nAllowed.compare_exchange_weak(nAllowed, nAllowed - 1))
    {
    }
    if (nAllowed == 0)
        return nullptr;
    s_nAsked += n;
    size_t nLargest = s_nLargest.load();
    while (n > nLargest && !s_nLargest.compare_exchange_weak(nLargest, n))
    {
    }
    void* p = std::malloc(n != 0 ? n : 1);
    if (p != nullptr)
    {
        s_nLive++;
        s_nLiveBytes += (long long)_msize(p);
    }
    return p;
}

void Free(void* p)
{
    if (p != nullptr)
    {
        s_nLive--;
        s_nLiveBytes -= (long long)_msize(p);
    }
    std::free(p);
}

void* AllocateOrThrow(size_t n)
{
    void* p = Allocate(n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

size_t testing_support::TakeLargestBlockBytes()
{
    return s_nLargest.exchange(0);
}

unsigned long long testing_support::TakeAskedBytes()
{
    return s_nAsked.exchange(0);
}

long long testing_support::LiveBlocks()
{
    return s_nLive.load();
}

long long testing_support::LiveBytes()
{
    return s_nLiveBytes.load();
}

void testing_support::FailAllocationsAfter(long long nAllowed)
{
    s_nAllowed = nAllowed;
}

void* operator new(size_t n)
{
    return AllocateOrThrow(n);
}
void* operator new[](size_t n)
{
    return AllocateOrThrow(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    return Allocate(n);
}
void operator delete(void* p) noexcept
{
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
void operator delete(void* p, size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Free(p);
}
