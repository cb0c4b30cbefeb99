// Paged pointer arrays: the block and its gap, the pages in order of their place, and the moves
// of entries that insertions and removals make.
#include "grid/core/PagedPtrArray.h"
#include "grid/core/CollectionAllocator.h"
#include <algorithm>
#include <map>
#include <new>
#include <string.h>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CGXPagedPtrArray, CObject)

namespace
{
const INT_PTR kSlots = (INT_PTR)1 << CGXPagedPtrArray::kPageBits;
const INT_PTR kSlotMask = kSlots - 1;
// A block this small grows whatever it holds.
const INT_PTR kLeastBlock = 4;
// A block holding fewer entries than one in so many of its slots is made anew after a removal.
const INT_PTR kSparseBlock = 16;

inline INT_PTR PageOf(INT_PTR nIndex)
{
    return nIndex >> CGXPagedPtrArray::kPageBits;
}

} // namespace

// A page holds kSlots entries and counts them, so that it goes with its last one.
struct CGXPagedPtrArray::Page
{
    void* slots[kSlots];
    INT_PTR nUsed;
};

// The pages by page number (index / kSlots).
struct CGXPagedPtrArray::Pages
{
    std::map<INT_PTR, Page*, std::less<INT_PTR>, CGXCollectionAllocator<std::pair<const INT_PTR, Page*>>> map;
};

namespace
{
template <class T> T* NewZeroed()
{
    void* p = afx_collections::AllocateElements(1, sizeof(T));
    memset(p, 0, sizeof(T));
    return static_cast<T*>(p);
}

void** NewBlock(INT_PTR nSlots)
{
    return static_cast<void**>(afx_collections::AllocateElements((size_t)nSlots, sizeof(void*)));
}

// The size a block grows to for nIndex: by half again at least, so that a block grown slot by
// slot is copied a few times per slot in all.
INT_PTR GrownBlockSize(INT_PTR nBlock, INT_PTR nIndex)
{
    INT_PTR nNew = nBlock + std::max(nBlock / 2, kLeastBlock);
    if (nNew <= nIndex)
        nNew = nIndex + 1;
    return std::min(nNew, CGXPagedPtrArray::kMaxSize);
}

// Sizes and indices no array may take are refused as the collections refuse them.
void CheckSize(INT_PTR nSize)
{
    if (nSize < 0 || nSize > CGXPagedPtrArray::kMaxSize)
        AfxThrowMemoryException();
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
    m_nGapAt = 0;
    m_nGap = 0;
    if (m_pPages != NULL)
    {
        for (auto& page : m_pPages->map)
            afx_collections::FreeElements(page.second);
        m_pPages->~Pages();
        afx_collections::FreeElements(m_pPages);
        m_pPages = NULL;
    }
    m_nFilled = 0;
}

void CGXPagedPtrArray::Swap(CGXPagedPtrArray& other)
{
    std::swap(m_pBlock, other.m_pBlock);
    std::swap(m_nBlock, other.m_nBlock);
    std::swap(m_nGapAt, other.m_nGapAt);
    std::swap(m_nGap, other.m_nGap);
    std::swap(m_nFilled, other.m_nFilled);
    std::swap(m_pPages, other.m_pPages);
}

void CGXPagedPtrArray::Exchange(CGXPagedPtrArray& other)
{
    Swap(other);
    std::swap(m_nSize, other.m_nSize);
    std::swap(m_nSlotsCopied, other.m_nSlotsCopied);
}

INT_PTR CGXPagedPtrArray::GetSlotsHeld() const
{
    return m_nBlock + (m_pPages != NULL ? (INT_PTR)m_pPages->map.size() * kSlots : 0);
}

void** CGXPagedPtrArray::PageSlot(INT_PTR nIndex) const
{
    if (m_pPages == NULL)
        return NULL;
    auto it = m_pPages->map.find(PageOf(nIndex));
    return it != m_pPages->map.end() ? &it->second->slots[nIndex & kSlotMask] : NULL;
}

void CGXPagedPtrArray::EmptyPageSlot(INT_PTR nIndex)
{
    auto it = m_pPages->map.find(PageOf(nIndex));
    Page* pPage = it->second;
    pPage->slots[nIndex & kSlotMask] = NULL;
    if (--pPage->nUsed > 0)
        return;
    afx_collections::FreeElements(pPage);
    m_pPages->map.erase(it);
    if (m_pPages->map.empty())
    {
        m_pPages->~Pages();
        afx_collections::FreeElements(m_pPages);
        m_pPages = NULL;
    }
}

INT_PTR CGXPagedPtrArray::NextInPages(INT_PTR nIndex) const
{
    if (m_pPages == NULL)
        return -1;
    for (auto it = m_pPages->map.lower_bound(PageOf(nIndex)); it != m_pPages->map.end(); ++it)
    {
        const INT_PTR nBase = it->first << kPageBits;
        for (INT_PTR k = nIndex > nBase ? nIndex - nBase : 0; k < kSlots; k++)
            if (it->second->slots[k] != NULL)
                return nBase + k;
    }
    return -1;
}

INT_PTR CGXPagedPtrArray::NextFilled(INT_PTR nIndex) const
{
    if (nIndex < 0)
        nIndex = 0;
    const INT_PTR nStored = StoredBlockEnd();
    for (; nIndex < nStored && nIndex < m_nGapAt; nIndex++)
        if (m_pBlock[nIndex] != NULL)
            return nIndex;
    for (; nIndex < nStored; nIndex++)
        if (m_pBlock[nIndex + m_nGap] != NULL)
            return nIndex;
    if (nIndex >= m_nSize)
        return m_nSize;
    // The slots the gap stands for are empty; the pages hold the rest.
    INT_PTR n = NextInPages(std::max(nIndex, m_nBlock));
    return n >= 0 && n < m_nSize ? n : m_nSize;
}

void* CGXPagedPtrArray::GetAt(INT_PTR nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    if (nIndex < 0)
        return NULL;
    if (nIndex < StoredEnd())
        return *Slot(nIndex);
    // The slots the gap stands for are empty too: pages hold no entry below the block's end.
    void** pSlot = PageSlot(nIndex);
    return pSlot != NULL ? *pSlot : NULL;
}

bool CGXPagedPtrArray::BlockMayHold(INT_PTR nSlots, INT_PTR nMore) const
{
    return nSlots <= kLeastBlock || nSlots <= 4 * (m_nFilled + nMore);
}

void CGXPagedPtrArray::GrowBlock(INT_PTR nIndex)
{
    const INT_PTR nNew = GrownBlockSize(m_nBlock, nIndex);
    void** pBlock = NewBlock(nNew);
    // The slots kept in memory close up over the gap: the grown block has none, and the slots the
    // gap stood for are empty with the new ones.
    const INT_PTR nStored = StoredEnd();
    if (nStored > 0)
    {
        memcpy(pBlock, m_pBlock, (size_t)m_nGapAt * sizeof(void*));
        memcpy(pBlock + m_nGapAt, m_pBlock + m_nGapAt + m_nGap, (size_t)(nStored - m_nGapAt) * sizeof(void*));
    }
    memset(pBlock + nStored, 0, (size_t)(nNew - nStored) * sizeof(void*));
    m_nSlotsCopied += (ULONGLONG)nStored;
    // The pages' entries below the new end move into the block; the pages they leave empty go.
    // Nothing below is asked of memory: the array is whole whatever happens.
    if (m_pPages != NULL)
    {
        auto& map = m_pPages->map;
        for (auto it = map.lower_bound(PageOf(m_nBlock)); it != map.end() && (it->first << kPageBits) < nNew;)
        {
            Page* pPage = it->second;
            const INT_PTR nBase = it->first << kPageBits;
            for (INT_PTR k = 0; k < kSlots && nBase + k < nNew; k++)
                if (pPage->slots[k] != NULL)
                {
                    pBlock[nBase + k] = pPage->slots[k];
                    pPage->slots[k] = NULL;
                    pPage->nUsed--;
                    m_nSlotsCopied++;
                }
            if (pPage->nUsed > 0)
                ++it;
            else
            {
                afx_collections::FreeElements(pPage);
                it = map.erase(it);
            }
        }
        if (map.empty())
        {
            m_pPages->~Pages();
            afx_collections::FreeElements(m_pPages);
            m_pPages = NULL;
        }
    }
    afx_collections::FreeElements(m_pBlock);
    m_pBlock = pBlock;
    m_nBlock = nNew;
    m_nGapAt = 0;
    m_nGap = 0;
}

void** CGXPagedPtrArray::StoredSlot(INT_PTR nIndex)
{
    const INT_PTR nStored = StoredEnd();
    if (nIndex >= nStored)
    {
        // The gap gives up the slots up to nIndex and keeps half the room past it: entries set one
        // after another past the others narrow it a few times, not each time.
        const INT_PTR nUsed = std::min(nStored, m_nSize);
        Regap(std::min(m_nGapAt, nUsed), (m_nBlock - 1 - nIndex) / 2, nUsed);
    }
    return Slot(nIndex);
}

void CGXPagedPtrArray::Regap(INT_PTR nAt, INT_PTR nGap, INT_PTR nUsed)
{
    ASSERT(nAt >= 0 && nAt <= nUsed && nUsed <= StoredEnd() && nUsed + nGap <= m_nBlock);
    // Slots before both places stay; the slots between the two places shift by one amount, those
    // after both (up to nUsed) by another. The run after both goes first when the gap widens, the
    // other first when it does not, so that no run lands on slots not yet moved.
    struct Run
    {
        INT_PTR nFrom, nTo; // indices
        INT_PTR nOld, nNew; // how far past its index each slot lies, before and after
    };
    const INT_PTR nMid = std::min(std::max(m_nGapAt, nAt), nUsed);
    Run runs[2] = {{std::min(m_nGapAt, nAt), nMid, m_nGapAt < nAt ? m_nGap : 0, m_nGapAt < nAt ? 0 : nGap},
                   {nMid, nUsed, m_nGap, nGap}};
    if (nGap > m_nGap)
        std::swap(runs[0], runs[1]);
    for (const Run& r : runs)
        if (r.nTo > r.nFrom && r.nOld != r.nNew)
        {
            memmove(m_pBlock + r.nFrom + r.nNew, m_pBlock + r.nFrom + r.nOld,
                    (size_t)(r.nTo - r.nFrom) * sizeof(void*));
            m_nSlotsCopied += (ULONGLONG)(r.nTo - r.nFrom);
        }
    // The slots the runs left that fall in the new gap or past nUsed's new place are emptied; the
    // others hold moved slots now.
    auto empty = [this](INT_PTR nFrom, INT_PTR nTo, INT_PTR nLow, INT_PTR nHigh) {
        nFrom = std::max(nFrom, nLow);
        nTo = std::min(nTo, nHigh);
        if (nTo > nFrom)
            memset(m_pBlock + nFrom, 0, (size_t)(nTo - nFrom) * sizeof(void*));
    };
    for (const Run& r : runs)
        if (r.nTo > r.nFrom && r.nOld != r.nNew)
        {
            const INT_PTR nShift = r.nNew - r.nOld, nFrom = r.nFrom + r.nOld, nTo = r.nTo + r.nOld;
            const INT_PTR nLeftFrom = nShift > 0 ? nFrom : std::max(nFrom, nTo + nShift);
            const INT_PTR nLeftTo = nShift > 0 ? std::min(nTo, nFrom + nShift) : nTo;
            empty(nLeftFrom, nLeftTo, nAt, nAt + nGap);
            empty(nLeftFrom, nLeftTo, nUsed + nGap, m_nBlock);
        }
    m_nGapAt = nAt;
    m_nGap = nGap;
}

void CGXPagedPtrArray::Place(INT_PTR nIndex, void* pEntry)
{
    // The block grows to an entry only while it stays filled by a quarter: an entry beyond that
    // goes to a page, and a block filled one slot in two still grows by half again each time.
    if (nIndex >= m_nBlock && BlockMayHold(GrownBlockSize(m_nBlock, nIndex), 1))
        GrowBlock(nIndex);
    if (nIndex < m_nBlock)
    {
        *StoredSlot(nIndex) = pEntry;
        m_nFilled++;
        return;
    }
    if (m_pPages == NULL)
    {
        void* p = afx_collections::AllocateElements(1, sizeof(Pages));
        m_pPages = new (p) Pages;
    }
    auto& map = m_pPages->map;
    auto it = map.find(PageOf(nIndex));
    if (it == map.end())
    {
        Page* pPage = NewZeroed<Page>();
        try
        {
            it = map.emplace(PageOf(nIndex), pPage).first;
        }
        catch (...)
        {
            afx_collections::FreeElements(pPage);
            if (map.empty())
            {
                m_pPages->~Pages();
                afx_collections::FreeElements(m_pPages);
                m_pPages = NULL;
            }
            throw;
        }
    }
    it->second->slots[nIndex & kSlotMask] = pEntry;
    it->second->nUsed++;
    m_nFilled++;
}

void CGXPagedPtrArray::SetAt(INT_PTR nIndex, void* pEntry)
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    if (nIndex < m_nBlock)
    {
        if (pEntry == NULL && nIndex >= StoredEnd())
            return; // a slot of the gap's, empty
        void*& slot = *StoredSlot(nIndex);
        m_nFilled += (pEntry != NULL) - (slot != NULL);
        slot = pEntry;
        return;
    }
    void** pSlot = PageSlot(nIndex);
    if (pSlot != NULL && *pSlot != NULL)
    {
        if (pEntry != NULL)
            *pSlot = pEntry;
        else
        {
            EmptyPageSlot(nIndex);
            m_nFilled--;
        }
    }
    else if (pEntry != NULL)
        Place(nIndex, pEntry);
}

void CGXPagedPtrArray::SetAtGrow(INT_PTR nIndex, void* pEntry)
{
    CheckSize(nIndex < 0 ? nIndex : nIndex + 1);
    const INT_PTR nOld = m_nSize;
    if (nIndex >= m_nSize)
        m_nSize = nIndex + 1;
    try
    {
        SetAt(nIndex, pEntry);
    }
    catch (...)
    {
        m_nSize = nOld;
        throw;
    }
}

template <class Fn> std::unique_ptr<CGXPagedPtrArray> CGXPagedPtrArray::Remapped(Fn mapIndex) const
{
    std::unique_ptr<CGXPagedPtrArray> pFresh;
    try
    {
        pFresh.reset(new CGXPagedPtrArray);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
    for (INT_PTR i = NextFilled(0); i < m_nSize; i = NextFilled(i + 1))
    {
        INT_PTR nNew = mapIndex(i);
        if (nNew >= 0)
            pFresh->Place(nNew, GetAt(i));
    }
    return pFresh;
}

void CGXPagedPtrArray::TakeLayout(std::unique_ptr<CGXPagedPtrArray> layout, INT_PTR nSize)
{
    m_nSlotsCopied += layout->m_nSlotsCopied + (ULONGLONG)layout->m_nFilled;
    Swap(*layout);
    m_nSize = nSize;
}

template <class Fn> void CGXPagedPtrArray::Remap(Fn mapIndex)
{
    TakeLayout(Remapped(mapIndex), m_nSize);
}

void CGXPagedPtrArray::ShrinkIfSparse()
{
    if (m_nBlock <= kSparseBlock * kLeastBlock || m_nBlock <= kSparseBlock * m_nFilled)
        return;
    try
    {
        Remap([](INT_PTR i) { return i; });
    }
    catch (CMemoryException* e)
    {
        // Only memory given back is missed: the array stays as it is.
        e->Delete();
    }
}

void CGXPagedPtrArray::MoveBlock(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    if (nDest == nFrom || nCount <= 0 || nFrom < 0 || nDest < 0 || (nFrom >= m_nSize && nDest >= m_nSize))
        return;
    // The size left by inserting the empty slots where the block lands and removing its old ones.
    const bool bDown = nDest > nFrom;
    if (nCount > kMaxSize - nDest || nCount > kMaxSize - nFrom)
        AfxThrowMemoryException();
    const INT_PTR nInsert = bDown ? nDest + nCount : nDest;
    const INT_PTR nOld = bDown ? nFrom : nFrom + nCount;
    const INT_PTR nEnd = nInsert > m_nSize ? nInsert : m_nSize;
    if (nCount > kMaxSize - nEnd)
        AfxThrowMemoryException();
    const INT_PTR nGrown = nEnd + nCount;
    const INT_PTR nRemoved = nOld < nGrown ? std::min(nGrown - nOld, nCount) : 0;
    Remap([=](INT_PTR i) -> INT_PTR {
        if (i >= nFrom && i - nFrom < nCount)
            return i - nFrom + nDest;
        if (bDown)
            return i >= nFrom + nCount && i < nDest + nCount ? i - nCount : i;
        return i >= nDest && i < nFrom ? i + nCount : i;
    });
    m_nSize = nGrown - nRemoved;
}

void CGXPagedPtrArray::Permute(const CDWordArray& anOrder, INT_PTR nFirst)
{
    const INT_PTR n = anOrder.GetSize();
    if (nFirst < 0 || nFirst >= m_nSize || n == 0)
        return; // nothing stored in the block
    if (n > kMaxSize - nFirst)
        AfxThrowMemoryException();
    if (nFirst + n <= BlockEnd() && PermuteInBlock(anOrder, nFirst))
        return;
    // Where the entry of each slot of the block goes.
    std::vector<INT_PTR> to;
    try
    {
        to.assign((size_t)n, -1);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
    for (INT_PTR i = 0; i < n; i++)
    {
        const INT_PTR k = (INT_PTR)anOrder.GetAt(i);
        ASSERT(k < n && to[(size_t)k] < 0);
        if (k < n)
            to[(size_t)k] = nFirst + i;
    }
    Remap([&](INT_PTR i) { return i >= nFirst && i - nFirst < n ? to[(size_t)(i - nFirst)] : i; });
    if (m_nSize < nFirst + n)
        m_nSize = nFirst + n;
}

bool CGXPagedPtrArray::PermuteInBlock(const CDWordArray& anOrder, INT_PTR nFirst)
{
    const INT_PTR n = anOrder.GetSize();
    std::vector<void*> slots;
    std::vector<char> abTaken;
    try
    {
        slots.resize((size_t)n);
        abTaken.assign((size_t)n, 0);
    }
    catch (const std::bad_alloc&)
    {
        AfxThrowMemoryException();
    }
    for (INT_PTR i = 0; i < n; i++)
    {
        const INT_PTR k = (INT_PTR)anOrder.GetAt(i);
        if (k >= n || abTaken[(size_t)k])
            return false; // not an order of the range
        abTaken[(size_t)k] = 1;
        slots[(size_t)i] = GetAt(nFirst + k);
    }
    // The slot of the last entry is kept in memory first: the slots past it that the gap stands
    // for stay empty.
    INT_PTR nFilledEnd = n;
    while (nFilledEnd > 0 && slots[(size_t)(nFilledEnd - 1)] == NULL)
        nFilledEnd--;
    if (nFilledEnd > 0)
        StoredSlot(nFirst + nFilledEnd - 1);
    // The slots before the gap, then those past it.
    const INT_PTR nEnd = std::max(nFirst, std::min(nFirst + n, StoredEnd())),
                  nSplit = std::min(std::max(nFirst, m_nGapAt), nEnd);
    memcpy(m_pBlock + nFirst, slots.data(), (size_t)(nSplit - nFirst) * sizeof(void*));
    memcpy(m_pBlock + nSplit + m_nGap, slots.data() + (nSplit - nFirst),
           (size_t)(nEnd - nSplit) * sizeof(void*));
    m_nSlotsCopied += (ULONGLONG)(nEnd - nFirst);
    return true;
}

void CGXPagedPtrArray::SetSize(INT_PTR nNewSize)
{
    CheckSize(nNewSize);
    if (nNewSize == 0)
        FreeAll();
    else if (nNewSize < m_nSize)
        DropEntries(nNewSize, m_nSize);
    m_nSize = nNewSize;
    ShrinkIfSparse();
}

void CGXPagedPtrArray::RemoveAll()
{
    FreeAll();
    m_nSize = 0;
}

bool CGXPagedPtrArray::InsertsInBlock(INT_PTR nCount, INT_PTR& nLast) const
{
    if (m_pPages != NULL)
        return false;
    nLast = StoredBlockEnd() - 1;
    while (*Slot(nLast) == NULL)
        nLast--;
    return nLast + nCount < m_nBlock || BlockMayHold(GrownBlockSize(m_nBlock, nLast + nCount), 0);
}

void CGXPagedPtrArray::InsertAt(INT_PTR nIndex, void* pNull, INT_PTR nCount)
{
    ASSERT(pNull == NULL);
    if (pNull != NULL)
        AfxThrowNotSupportedException();
    CommitInsertAt(nIndex, nCount, PrepareInsertAt(nIndex, nCount));
}

std::unique_ptr<CGXPagedPtrArray> CGXPagedPtrArray::PrepareInsertAt(INT_PTR nIndex, INT_PTR nCount)
{
    const INT_PTR nEnd = nIndex > m_nSize ? nIndex : m_nSize;
    if (nIndex < 0 || nCount < 0 || nCount > kMaxSize - nEnd)
        AfxThrowMemoryException();
    if (nCount == 0 || NextFilled(nIndex) >= m_nSize)
        return nullptr;
    // Entries all in the block, which may hold them moved: it grows now, keeping every entry
    // where it is, so that they move later in one move, as CPtrArray makes it.
    INT_PTR nLast;
    if (!InsertsInBlock(nCount, nLast))
        return Remapped([nIndex, nCount](INT_PTR i) { return i < nIndex ? i : i + nCount; });
    if (nLast + nCount >= m_nBlock)
        GrowBlock(nLast + nCount);
    return nullptr;
}

void CGXPagedPtrArray::CommitInsertAt(INT_PTR nIndex, INT_PTR nCount,
                                      std::unique_ptr<CGXPagedPtrArray> layout)
{
    if (nCount <= 0)
        return;
    const INT_PTR nEnd = (nIndex > m_nSize ? nIndex : m_nSize) + nCount;
    if (layout)
    {
        TakeLayout(std::move(layout), nEnd);
        return;
    }
    INT_PTR nLast;
    if (NextFilled(nIndex) < m_nSize && InsertsInBlock(nCount, nLast))
    {
        ASSERT(nLast + nCount < m_nBlock);
        // The empty slots are the gap's first ones, the gap moved to nIndex. A gap too small for
        // them takes half the room past the last entry, leaving the rest to entries set past it.
        INT_PTR nGap = m_nGap;
        if (nGap < nCount)
            nGap = std::max(nCount, (m_nBlock - 1 - nLast) / 2);
        Regap(nIndex, nGap, nLast + 1);
        m_nGapAt = nIndex + nCount;
        m_nGap = nGap - nCount;
    }
    m_nSize = nEnd;
}

void CGXPagedPtrArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize || nCount > m_nSize - nIndex)
        return;
    CommitRemoveAt(nIndex, nCount, PrepareRemoveAt(nIndex, nCount));
}

std::unique_ptr<CGXPagedPtrArray> CGXPagedPtrArray::PrepareRemoveAt(INT_PTR nIndex, INT_PTR nCount) const
{
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return nullptr;
    nCount = std::min(nCount, m_nSize - nIndex);
    // Entries in the pages after the removed slots are laid anew beside the array; those in the
    // block alone move down in place.
    if (m_pPages == NULL || NextFilled(nIndex + nCount) >= m_nSize)
        return nullptr;
    return Remapped([nIndex, nCount](INT_PTR i) {
        return i < nIndex ? i : i < nIndex + nCount ? -1 : i - nCount;
    });
}

void CGXPagedPtrArray::CommitRemoveAt(INT_PTR nIndex, INT_PTR nCount,
                                      std::unique_ptr<CGXPagedPtrArray> layout)
{
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    nCount = std::min(nCount, m_nSize - nIndex);
    if (layout)
        TakeLayout(std::move(layout), m_nSize - nCount);
    else
    {
        DropEntries(nIndex, nIndex + nCount);
        if (NextFilled(nIndex + nCount) < m_nSize)
        {
            // Entries all in the block: the gap moves next to the removed slots, empty now, and
            // takes them.
            ASSERT(m_pPages == NULL);
            const INT_PTR nTo = nIndex + nCount;
            Regap(std::min(std::max(m_nGapAt, nIndex), nTo), m_nGap, StoredBlockEnd());
            m_nGapAt = nIndex;
            m_nGap += nCount;
        }
        m_nSize -= nCount;
    }
    ShrinkIfSparse();
}

INT_PTR CGXPagedPtrArray::BlockEnd() const
{
    return m_nBlock < m_nSize ? m_nBlock : m_nSize;
}

void CGXPagedPtrArray::DropEntries(INT_PTR nFrom, INT_PTR nTo)
{
    for (INT_PTR i = nFrom; i < nTo && i < StoredEnd(); i++)
    {
        void*& slot = *Slot(i);
        if (slot != NULL)
        {
            slot = NULL;
            m_nFilled--;
        }
    }
    // And from the pages, which go as they empty.
    for (INT_PTR i = NextInPages(std::max(nFrom, m_nBlock)); i >= 0 && i < nTo;
         i = m_pPages != NULL ? NextInPages(i + 1) : -1)
    {
        EmptyPageSlot(i);
        m_nFilled--;
    }
}
