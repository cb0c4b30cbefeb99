// Paged pointer arrays: the block, the tree of pages, and the moves of entries that insertions and
// removals make.
#include "grid/core/PagedPtrArray.h"
#include <string.h>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CGXPagedPtrArray, CObject)

namespace
{
const INT_PTR kSlots = (INT_PTR)1 << CGXPagedPtrArray::kPageBits;
const INT_PTR kSlotMask = kSlots - 1;
const int kMostLevels = 6; // 64^6 slots pass every int index

// The slots below one slot of a page nLevels above the entries.
inline INT_PTR SlotSpan(int nLevels)
{
    return (INT_PTR)1 << (CGXPagedPtrArray::kPageBits * (nLevels - 1));
}

inline INT_PTR SlotOf(INT_PTR nIndex, int nLevel)
{
    return (nIndex >> (CGXPagedPtrArray::kPageBits * (nLevel - 1))) & kSlotMask;
}
} // namespace

// A page holds entries on the lowest level and pages on the levels above it.
struct CGXPagedPtrArray::Page
{
    void* slots[kSlots];
};

namespace
{
// Memory the collections' way: running out of it throws CMemoryException.
template <class Page> Page* NewPage()
{
    Page* pPage = static_cast<Page*>(afx_collections::AllocateElements(1, sizeof(Page)));
    memset(pPage, 0, sizeof(Page));
    return pPage;
}

template <class Page> void FreePages(Page* pPage, int nLevels)
{
    if (pPage == NULL)
        return;
    if (nLevels > 1)
        for (void* pChild : pPage->slots)
            FreePages(static_cast<Page*>(pChild), nLevels - 1);
    afx_collections::FreeElements(pPage);
}

// The first index from nFrom on below the page (its first slot at nBase), or -1.
template <class Page> INT_PTR FindFilled(const Page* pPage, int nLevels, INT_PTR nBase, INT_PTR nFrom)
{
    const INT_PTR nSpan = SlotSpan(nLevels);
    for (INT_PTR k = nFrom > nBase ? (nFrom - nBase) / nSpan : 0; k < kSlots; k++)
    {
        if (pPage->slots[k] == NULL)
            continue;
        const INT_PTR nFirst = nBase + k * nSpan;
        if (nLevels == 1)
            return nFirst;
        INT_PTR n = FindFilled(static_cast<const Page*>(pPage->slots[k]), nLevels - 1, nFirst, nFrom);
        if (n >= 0)
            return n;
    }
    return -1;
}
} // namespace

CGXPagedPtrArray::~CGXPagedPtrArray()
{
    FreeAll();
}

void CGXPagedPtrArray::FreeAll()
{
    afx_collections::FreeElements(m_pBlock);
    m_pBlock = NULL;
    m_nBlock = 0;
    FreePages(m_pRoot, m_nLevels);
    m_pRoot = NULL;
    m_nLevels = 0;
    m_nPages = 0;
    m_nFilled = 0;
}

INT_PTR CGXPagedPtrArray::GetSlotsHeld() const
{
    return m_nBlock + m_nPages * kSlots;
}

void** CGXPagedPtrArray::PageSlot(INT_PTR nIndex, bool bMake) const
{
    auto* pThis = const_cast<CGXPagedPtrArray*>(this);
    // The tree grows upwards until its root reaches the index.
    while (m_nLevels == 0 || (m_nLevels < kMostLevels && nIndex >= SlotSpan(m_nLevels + 1)))
    {
        if (!bMake)
            return NULL;
        if (m_pRoot != NULL)
        {
            Page* pRoot = NewPage<Page>();
            pRoot->slots[0] = m_pRoot;
            pThis->m_pRoot = pRoot;
            pThis->m_nPages++;
        }
        pThis->m_nLevels++;
    }
    Page** ppPage = &pThis->m_pRoot;
    for (int nLevel = m_nLevels;; nLevel--)
    {
        if (*ppPage == NULL)
        {
            if (!bMake)
                return NULL;
            *ppPage = NewPage<Page>();
            pThis->m_nPages++;
        }
        void** pSlot = &(*ppPage)->slots[SlotOf(nIndex, nLevel)];
        if (nLevel == 1)
            return pSlot;
        ppPage = reinterpret_cast<Page**>(pSlot);
    }
}

INT_PTR CGXPagedPtrArray::NextInPages(INT_PTR nIndex) const
{
    return m_pRoot != NULL ? FindFilled(m_pRoot, m_nLevels, 0, nIndex) : -1;
}

INT_PTR CGXPagedPtrArray::NextFilled(INT_PTR nIndex) const
{
    if (nIndex < 0)
        nIndex = 0;
    for (; nIndex < m_nBlock && nIndex < m_nSize; nIndex++)
        if (m_pBlock[nIndex] != NULL)
            return nIndex;
    if (nIndex >= m_nSize)
        return m_nSize;
    INT_PTR n = NextInPages(nIndex);
    return n >= 0 && n < m_nSize ? n : m_nSize;
}

void* CGXPagedPtrArray::GetAt(INT_PTR nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    if (nIndex < 0)
        return NULL;
    if (nIndex < m_nBlock)
        return m_pBlock[nIndex];
    void** pSlot = PageSlot(nIndex, false);
    return pSlot != NULL ? *pSlot : NULL;
}

void CGXPagedPtrArray::GrowBlock(INT_PTR nIndex)
{
    // By half again, so that a block filled slot by slot is copied a few times in all, but never
    // beyond what its entries fill by half.
    INT_PTR nNew = m_nBlock + (m_nBlock / 2 > 4 ? m_nBlock / 2 : 4);
    const INT_PTR nMost = 2 * (m_nFilled + 1) + 4;
    if (nNew > nMost)
        nNew = nMost;
    if (nNew <= nIndex)
        nNew = nIndex + 1;
    void** pBlock = static_cast<void**>(afx_collections::AllocateElements((size_t)nNew, sizeof(void*)));
    if (m_nBlock > 0)
        memcpy(pBlock, m_pBlock, (size_t)m_nBlock * sizeof(void*));
    memset(pBlock + m_nBlock, 0, (size_t)(nNew - m_nBlock) * sizeof(void*));
    // The pages' entries below the new end move into the block; the pages that held them go.
    std::vector<std::pair<INT_PTR, void*>> beyond;
    bool bMoved = false;
    for (INT_PTR i = NextInPages(m_nBlock); i >= 0; i = NextInPages(i + 1))
    {
        void* p = *PageSlot(i, false);
        if (i < nNew)
            pBlock[i] = p, bMoved = true;
        else
            beyond.emplace_back(i, p);
    }
    afx_collections::FreeElements(m_pBlock);
    m_pBlock = pBlock;
    m_nBlock = nNew;
    if (bMoved)
    {
        FreePages(m_pRoot, m_nLevels);
        m_pRoot = NULL;
        m_nLevels = 0;
        m_nPages = 0;
        for (const auto& e : beyond)
            *PageSlot(e.first, true) = e.second;
    }
}

void CGXPagedPtrArray::Place(INT_PTR nIndex, void* pEntry)
{
    if (nIndex >= m_nBlock && nIndex < 2 * (m_nFilled + 1) + 4)
        GrowBlock(nIndex);
    if (nIndex < m_nBlock)
        m_pBlock[nIndex] = pEntry;
    else
        *PageSlot(nIndex, true) = pEntry;
    m_nFilled++;
}

void CGXPagedPtrArray::SetAt(INT_PTR nIndex, void* pEntry)
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    void** pSlot = nIndex < m_nBlock ? &m_pBlock[nIndex] : PageSlot(nIndex, false);
    if (pSlot != NULL && *pSlot != NULL)
    {
        // Emptying a slot makes nothing.
        *pSlot = pEntry;
        if (pEntry == NULL)
            m_nFilled--;
    }
    else if (pEntry != NULL)
        Place(nIndex, pEntry);
}

void CGXPagedPtrArray::SetAtGrow(INT_PTR nIndex, void* pEntry)
{
    ASSERT(nIndex >= 0 && nIndex < kMaxSize);
    if (nIndex < 0 || nIndex >= kMaxSize)
        return;
    if (nIndex >= m_nSize)
        m_nSize = nIndex + 1;
    SetAt(nIndex, pEntry);
}

template <class Fn> void CGXPagedPtrArray::Remap(Fn mapIndex)
{
    std::vector<std::pair<INT_PTR, void*>> entries;
    entries.reserve((size_t)m_nFilled);
    for (INT_PTR i = NextFilled(0); i < m_nSize; i = NextFilled(i + 1))
        entries.emplace_back(i, GetAt(i));
    FreeAll();
    for (const auto& e : entries)
    {
        INT_PTR nNew = mapIndex(e.first);
        if (nNew >= 0)
            Place(nNew, e.second);
    }
}

void CGXPagedPtrArray::SetSize(INT_PTR nNewSize)
{
    ASSERT(nNewSize >= 0 && nNewSize <= kMaxSize);
    if (nNewSize < 0 || nNewSize > kMaxSize)
        return;
    if (nNewSize < m_nSize && NextFilled(nNewSize) < m_nSize)
    {
        if (m_pRoot == NULL)
            DropFromBlock(nNewSize, BlockEnd());
        else
            Remap([nNewSize](INT_PTR i) { return i < nNewSize ? i : -1; });
    }
    m_nSize = nNewSize;
}

void CGXPagedPtrArray::RemoveAll()
{
    FreeAll();
    m_nSize = 0;
}

void CGXPagedPtrArray::InsertAt(INT_PTR nIndex, void* pNull, INT_PTR nCount)
{
    ASSERT(pNull == NULL && nIndex >= 0 && nCount >= 0);
    INT_PTR nEnd = nIndex > m_nSize ? nIndex : m_nSize;
    if (pNull != NULL || nIndex < 0 || nCount <= 0 || nCount > kMaxSize - nEnd)
        return;
    m_nSize = nEnd + nCount;
    if (NextFilled(nIndex) >= m_nSize)
        return;
    // Entries all in the block, which may hold them moved: one move, as CPtrArray makes it.
    if (m_pRoot == NULL)
    {
        INT_PTR nLast = BlockEnd() - 1;
        while (m_pBlock[nLast] == NULL)
            nLast--;
        if (nLast + nCount < 2 * (m_nFilled + 1) + 4)
        {
            if (nLast + nCount >= m_nBlock)
                GrowBlock(nLast + nCount);
            memmove(m_pBlock + nIndex + nCount, m_pBlock + nIndex,
                    (size_t)(nLast + 1 - nIndex) * sizeof(void*));
            memset(m_pBlock + nIndex, 0, (size_t)nCount * sizeof(void*));
            return;
        }
    }
    Remap([nIndex, nCount](INT_PTR i) { return i < nIndex ? i : i + nCount; });
}

void CGXPagedPtrArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize || nCount > m_nSize - nIndex)
        return;
    if (NextFilled(nIndex) < m_nSize)
    {
        if (m_pRoot == NULL)
        {
            // Entries all in the block: the removed ones dropped, the rest moved down in one move.
            const INT_PTR nEnd = BlockEnd(), nRest = nIndex + nCount < nEnd ? nEnd - nIndex - nCount : 0;
            DropFromBlock(nIndex, nIndex + nCount < nEnd ? nIndex + nCount : nEnd);
            if (nRest > 0)
                memmove(m_pBlock + nIndex, m_pBlock + nIndex + nCount, (size_t)nRest * sizeof(void*));
            memset(m_pBlock + nIndex + nRest, 0, (size_t)(nEnd - nIndex - nRest) * sizeof(void*));
        }
        else
            Remap([nIndex, nCount](INT_PTR i) {
                return i < nIndex ? i : (i < nIndex + nCount ? -1 : i - nCount);
            });
    }
    m_nSize -= nCount;
}

INT_PTR CGXPagedPtrArray::BlockEnd() const
{
    return m_nBlock < m_nSize ? m_nBlock : m_nSize;
}

void CGXPagedPtrArray::DropFromBlock(INT_PTR nFrom, INT_PTR nTo)
{
    for (INT_PTR i = nFrom; i < nTo; i++)
        if (m_pBlock[i] != NULL)
        {
            m_pBlock[i] = NULL;
            m_nFilled--;
        }
}
