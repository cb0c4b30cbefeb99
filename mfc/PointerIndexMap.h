// CPointerIndexMap: pointers to indexes in one flat table, for the archive's object maps. A
// recording has close to a million objects; a node-based map allocates and frees a node for each,
// and the heap then costs more than the reading and writing itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CPointerIndexMap
{
  public:
    // The entry of the pointer, or NULL.
    const size_t* Find(const void* p) const
    {
        if (m_nCount == 0 || p == NULL)
            return NULL;
        for (size_t i = Home(p);; i = (i + 1) & m_nMask)
        {
            if (m_slots[i].p == p)
                return &m_slots[i].nIndex;
            if (m_slots[i].p == NULL)
                return NULL;
        }
    }
    // Enters the pointer (not NULL) with its index; false when it is there already.
    bool Insert(const void* p, size_t nIndex)
    {
        if ((m_nCount + 1) * 2 > m_slots.size())
            Grow();
        size_t i = Home(p);
        for (; m_slots[i].p != NULL; i = (i + 1) & m_nMask)
            if (m_slots[i].p == p)
                return false;
        m_slots[i] = Slot{p, nIndex};
        ++m_nCount;
        return true;
    }
    // Removes the pointer; false when it was not there.
    bool Erase(const void* p)
    {
        if (m_nCount == 0 || p == NULL)
            return false;
        size_t i = Home(p);
        for (; m_slots[i].p != p; i = (i + 1) & m_nMask)
            if (m_slots[i].p == NULL)
                return false;
        // Move later entries of the run back, so that no lookup stops early at the gap.
        for (size_t j = (i + 1) & m_nMask; m_slots[j].p != NULL; j = (j + 1) & m_nMask)
        {
            const size_t home = Home(m_slots[j].p);
            if (((j - home) & m_nMask) >= ((j - i) & m_nMask))
            {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot{NULL, 0};
        --m_nCount;
        return true;
    }
    size_t GetCount() const
    {
        return m_nCount;
    }
    void Clear()
    {
        std::vector<Slot>().swap(m_slots);
        m_nCount = 0;
        m_nMask = 0;
    }

  private:
    struct Slot
    {
        const void* p;
        size_t nIndex;
    };
    size_t Home(const void* p) const
    {
        // Objects are aligned: the low bits say nothing; the multiplication spreads the rest.
        const uint64_t key = (uint64_t)(uintptr_t)p >> 4;
        return (size_t)((key * 0x9E3779B97F4A7C15ull) >> 32) & m_nMask;
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{NULL, 0});
        m_nMask = m_slots.size() - 1;
        m_nCount = 0;
        for (const Slot& slot : old)
            if (slot.p != NULL)
                Insert(slot.p, slot.nIndex);
    }

    std::vector<Slot> m_slots;
    size_t m_nCount = 0;
    size_t m_nMask = 0;
};
