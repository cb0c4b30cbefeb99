// CPointerIndexMap: open addressing with linear probing; erasing moves the rest of a run back
// instead of leaving markers behind.
#include "PointerIndexMap.h"
#include <cstdint>
#include <new>

struct CPointerIndexMap::Slot
{
    const void* p;
    size_t nIndex;
};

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
    delete[] m_pSlots;
    m_pSlots = NULL;
    m_nSize = 0;
    m_nCount = 0;
}

void CPointerIndexMap::Grow()
{
    Slot* pOld = m_pSlots;
    const size_t nOldSize = m_nSize;
    const size_t nSize = nOldSize == 0 ? 64 : nOldSize * 2;
    m_pSlots = new Slot[nSize]();
    m_nSize = nSize;
    m_nCount = 0;
    for (size_t i = 0; i < nOldSize; i++)
        if (pOld[i].p != NULL)
            Insert(pOld[i].p, pOld[i].nIndex);
    delete[] pOld;
}
