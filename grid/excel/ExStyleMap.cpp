/*
 * Maps cells to XF numbers in a hash table with linear probing, and XF bodies to the number that
 * can be shared. Add feeds both, growing the table before it is too full, and RemoveAll returns
 * everything to the empty state.
 */
#include "ExStyleMap.h"
#include <cstring>

CGXExStyleMap::~CGXExStyleMap()
{
    RemoveAll();
}

size_t CGXExStyleMap::Find(DWORD nKey) const
{
    // The mask needs a power-of-two slot count, and the loop needs a free slot to end on a missing
    // key, so an empty table must not be searched. With 16 slots, row 0 and column 1 give key
    // 0x10000, whose product 0x79B10000 shifted by 28 starts the search at slot 7.
    const size_t nMask = m_slots.size() - 1;
    for (size_t i = (size_t)((nKey * 2654435761u) >> m_nShift);; i = (i + 1) & nMask)
        if (!m_slots[i].IsUsed() || m_slots[i].nKey == nKey)
            return i;
}

void CGXExStyleMap::Grow(size_t nSlots)
{
    size_t nSize = 16;
    int nShift = 28;
    while (nSize < nSlots)
    {
        nSize *= 2;
        nShift--;
    }
    if (nSize <= m_slots.size())
        return;
    // A key's slot depends on the table size, so the used slots are placed anew instead of copied
    // across.
    std::vector<Slot> old(nSize, Slot{0, kFree});
    old.swap(m_slots);
    m_nShift = nShift;
    for (const Slot& slot : old)
        if (slot.IsUsed())
            m_slots[Find(slot.nKey)] = slot;
}

DWORD CGXExStyleMap::LookupXF(DWORD nRow, DWORD nCol) const
{
    if (m_nUsed == 0)
        return 0;
    const Slot& slot = m_slots[Find(MakeKey(nRow, nCol))];
    return slot.IsUsed() ? slot.nXF : 0;
}

DWORD CGXExStyleMap::FindXFByBody(const BYTE* pBody) const
{
    auto it = m_bodies.find(std::string(reinterpret_cast<const char*>(pBody), GX_EXCEL_XF_BODY));
    return it == m_bodies.end() ? 0xFFFF : it->second;
}

void CGXExStyleMap::Add(DWORD nRow, DWORD nCol, DWORD nXF, const BYTE* pBody)
{
    if (pBody != NULL)
    {
        BYTE* pCopy = new BYTE[GX_EXCEL_XF_BODY];
        memcpy(pCopy, pBody, GX_EXCEL_XF_BODY);
        m_bodyCopies.push_back(pCopy);
        // XF 0-16 are the fixed ones, never shared; the first XF of a body stays its XF.
        if (nXF > 16)
            m_bodies.emplace(std::string(reinterpret_cast<const char*>(pBody), GX_EXCEL_XF_BODY), nXF);
    }
    // At most half the slots in use.
    if (2 * (m_nUsed + 1) > m_slots.size())
        Grow(2 * (m_nUsed + 1));
    const DWORD nKey = MakeKey(nRow, nCol);
    Slot& slot = m_slots[Find(nKey)];
    // Adding a cell again replaces its number without raising the count.
    if (!slot.IsUsed())
        m_nUsed++;
    slot = Slot{nKey, nXF};
}

void CGXExStyleMap::InitSize(UINT nCells)
{
    // Room for 1000 cells means 2048 slots, so the next growth comes with cell 1025.
    Grow(2 * (size_t)nCells);
}

void CGXExStyleMap::RemoveAll()
{
    for (BYTE* pCopy : m_bodyCopies)
        delete[] pCopy;
    m_bodyCopies.clear();
    m_slots.clear();
    m_nUsed = 0;
    m_nShift = 32;
    m_bodies.clear();
}
