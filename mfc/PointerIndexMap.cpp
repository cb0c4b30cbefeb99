// CPointerIndexMap: open addressing with linear probing; erasing moves the rest of a run back
// instead of leaving markers behind. A large table lives in reserved address space and doubles
// where it stands: fresh pages cost far more than the probes, and a table copied on every
// doubling touches twice the memory it ends with.
#include "PointerIndexMap.h"
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>
#include <windows.h>

struct CPointerIndexMap::Slot
{
    const void* p;
    size_t nIndex;
};

namespace
{
// Tables of this many slots and more are reserved address space; smaller ones come from the heap.
const size_t kReservedFromSlots = 16384;
// The address space a large table reserves: it doubles in place up to this many slots.
const size_t kReservedSlots = (size_t)1 << 24;

template <class TSlot> TSlot* ReserveSlots(size_t nReserve, size_t nCommit)
{
    void* p = ::VirtualAlloc(NULL, nReserve * sizeof(TSlot), MEM_RESERVE, PAGE_NOACCESS);
    if (p == NULL || ::VirtualAlloc(p, nCommit * sizeof(TSlot), MEM_COMMIT, PAGE_READWRITE) == NULL)
    {
        if (p != NULL)
            ::VirtualFree(p, 0, MEM_RELEASE);
        throw std::bad_alloc();
    }
    return static_cast<TSlot*>(p); // committed pages read as zero: every slot empty
}

// The table doubles from nOldSize to nSize slots where it stands; its upper half is committed and
// empty, and home gives the slots under the new size. Each run of the lower half is taken out and
// entered again. An entry whose probe crosses entries not yet moved lands right behind them, in
// their run, and is taken out again with them: every entry ends where a probe from its home finds
// it.
template <class TSlot, class THome>
void RehashInPlace(TSlot* pSlots, size_t nOldSize, size_t nSize, THome home)
{
    const size_t nOldMask = nOldSize - 1, nMask = nSize - 1;
    size_t nStart = 0; // an empty slot: no old run crosses it
    while (pSlots[nStart].p != NULL)
        nStart++;
    std::vector<TSlot> run;
    for (size_t n = 1; n <= nOldSize;)
    {
        const size_t i = (nStart + n) & nOldMask;
        run.clear();
        for (size_t j = i; pSlots[j].p != NULL; j = (j + 1) & nMask)
        {
            run.push_back(pSlots[j]);
            pSlots[j] = TSlot{NULL, 0};
        }
        for (const TSlot& slot : run)
        {
            size_t j = home(slot.p);
            while (pSlots[j].p != NULL)
                j = (j + 1) & nMask;
            pSlots[j] = slot;
        }
        // The old slots of the run hold only entries placed under the new size now.
        n += std::max<size_t>(1, std::min(run.size(), nOldSize - i));
    }
}
// Gives back a table of nSize slots, from wherever its size had it come.
template <class TSlot> void FreeSlots(TSlot* pSlots, size_t nSize)
{
    if (nSize >= kReservedFromSlots)
        ::VirtualFree(pSlots, 0, MEM_RELEASE);
    else
        delete[] pSlots;
}
} // namespace

CPointerIndexMap::~CPointerIndexMap()
{
    Clear();
}

size_t CPointerIndexMap::Home(const void* p) const
{
    // Objects are aligned: the low bits say nothing; the multiplication spreads the rest.
    const uint64_t key = (uint64_t)(uintptr_t)p >> 4;
    return (size_t)((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_nSize - 1);
}

const size_t* CPointerIndexMap::Find(const void* p) const
{
    if (m_nCount == 0 || p == NULL)
        return NULL;
    const size_t nMask = m_nSize - 1;
    for (size_t i = Home(p);; i = (i + 1) & nMask)
    {
        if (m_pSlots[i].p == p)
            return &m_pSlots[i].nIndex;
        if (m_pSlots[i].p == NULL)
            return NULL;
    }
}

bool CPointerIndexMap::Insert(const void* p, size_t nIndex)
{
    // Up to three quarters full: a day's recording fills a million slots, and each fresh page of
    // the table costs more than a few more probes.
    if ((m_nCount + 1) * 4 > m_nSize * 3)
        Grow();
    const size_t nMask = m_nSize - 1;
    size_t i = Home(p);
    for (; m_pSlots[i].p != NULL; i = (i + 1) & nMask)
        if (m_pSlots[i].p == p)
            return false;
    m_pSlots[i] = Slot{p, nIndex};
    ++m_nCount;
    return true;
}

bool CPointerIndexMap::Erase(const void* p)
{
    if (m_nCount == 0 || p == NULL)
        return false;
    const size_t nMask = m_nSize - 1;
    size_t i = Home(p);
    for (; m_pSlots[i].p != p; i = (i + 1) & nMask)
        if (m_pSlots[i].p == NULL)
            return false;
    // Move later entries of the run back, so that no lookup stops early at the gap.
    for (size_t j = (i + 1) & nMask; m_pSlots[j].p != NULL; j = (j + 1) & nMask)
    {
        const size_t home = Home(m_pSlots[j].p);
        if (((j - home) & nMask) >= ((j - i) & nMask))
        {
            m_pSlots[i] = m_pSlots[j];
            i = j;
        }
    }
    m_pSlots[i] = Slot{NULL, 0};
    --m_nCount;
    return true;
}

void CPointerIndexMap::Clear()
{
    FreeSlots(m_pSlots, m_nSize);
    m_pSlots = NULL;
    m_nSize = 0;
    m_nCount = 0;
}

void CPointerIndexMap::Grow()
{
    Slot* pOld = m_pSlots;
    const size_t nOldSize = m_nSize;
    const size_t nSize = nOldSize == 0 ? 64 : nOldSize * 2;
    if (nOldSize >= kReservedFromSlots && nSize <= kReservedSlots)
    {
        if (::VirtualAlloc(m_pSlots + nOldSize, nOldSize * sizeof(Slot), MEM_COMMIT, PAGE_READWRITE) == NULL)
            throw std::bad_alloc();
        m_nSize = nSize; // the homes below are under the new size
        RehashInPlace(m_pSlots, nOldSize, nSize, [this](const void* p) { return Home(p); });
        return;
    }
    m_pSlots = nSize < kReservedFromSlots ? new Slot[nSize]()
                                          : ReserveSlots<Slot>(std::max(nSize, kReservedSlots), nSize);
    m_nSize = nSize;
    m_nCount = 0;
    for (size_t i = 0; i < nOldSize; i++)
        if (pOld[i].p != NULL)
            Insert(pOld[i].p, pOld[i].nIndex);
    FreeSlots(pOld, nOldSize);
}
