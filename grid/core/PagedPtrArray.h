// A pointer array whose memory follows the entries it holds, not the indices they stand at. The
// first slots lie in one block, as in CPtrArray, as long as at least a quarter of the block is
// filled when it grows; entries beyond it lie in small pages kept in order of their place, made
// as they arrive and freed when emptied, so that an entry far out costs one page and not every
// slot before it. It offers the members of CPtrArray that the grid's row and column arrays use;
// like CPtrArray it does not own what its pointers point to.
//
// Unlike CPtrArray's, the block keeps a gap: a run of empty slots in its memory where the last
// insertion or removal was, standing for the block's last slots (empty: the entries end before
// them). Slots before the gap's place lie at their index, later ones past the gap, which costs a
// read one compare. An insertion takes its empty slots from the gap and a removal gives its slots
// to it, so that each moves only the slots between the gap's old place and its new one, where
// CPtrArray moves every slot after the change: rows inserted and removed again and again about one
// place move a few slots each time. Edits taking turns far apart move the slots between their
// places each time, which may be more than CPtrArray's move.
#pragma once
#include "afx.h"
#include <algorithm>
#include <memory>

class CGXPagedPtrArray : public CObject
{
    DECLARE_DYNAMIC(CGXPagedPtrArray)

  public:
    // Construction
    CGXPagedPtrArray() = default;
    ~CGXPagedPtrArray() override;

    // Attributes
    INT_PTR GetSize() const
    {
        return m_nSize;
    }
    INT_PTR GetUpperBound() const
    {
        return m_nSize - 1;
    }
    // The first index from nIndex on that holds an entry, or GetSize(): a walk over the entries
    // skips empty pages at once.
    INT_PTR NextFilled(INT_PTR nIndex) const;
    // The slots the array's memory holds, filled or not: the block's and the pages'.
    INT_PTR GetSlotsHeld() const;
    // The slots copied from old memory to new as the block grew or was made anew, in all: a
    // block that grows by half again copies a few slots per entry however it is filled.
    ULONGLONG GetSlotsCopied() const
    {
        return m_nSlotsCopied;
    }

    // Operations (an index must lie within the array, as CPtrArray wants it)
    void* GetAt(INT_PTR nIndex) const;
    // Has the processor fetch the memory of slot nIndex (in the block; pages are left out) while
    // it goes on: a walk over many arrays asks for the next ones' slots while it reads one.
    void Prefetch(INT_PTR nIndex) const
    {
        if (nIndex >= 0 && nIndex < StoredEnd())
            __builtin_prefetch(Slot(nIndex));
    }
    void SetAt(INT_PTR nIndex, void* pEntry);
    // Sizes and indices beyond kMaxSize, or negative, throw CMemoryException, changing nothing.
    void SetAtGrow(INT_PTR nIndex, void* pEntry);
    // Growing costs nothing; shrinking drops the entries beyond the new size.
    void SetSize(INT_PTR nNewSize);
    void RemoveAll();
    // nCount empty slots at nIndex; past the end the array grows up to nIndex first. Only empty
    // slots are inserted (pNull must be NULL).
    void InsertAt(INT_PTR nIndex, void* pNull, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    // InsertAt and RemoveAt in two steps, for callers whose own work between them may fail: the
    // first asks all the memory the change needs, throwing CMemoryException and changing no entry;
    // the second makes the change and cannot throw (a block it would shrink afterwards stays as it is
    // when there is no memory for the smaller one). Where the entries cannot shift in place, the first
    // makes their new layout beside the old and gives it to the second.
    std::unique_ptr<CGXPagedPtrArray> PrepareInsertAt(INT_PTR nIndex, INT_PTR nCount);
    void CommitInsertAt(INT_PTR nIndex, INT_PTR nCount, std::unique_ptr<CGXPagedPtrArray> layout);
    // Counts reaching past the end remove up to it.
    std::unique_ptr<CGXPagedPtrArray> PrepareRemoveAt(INT_PTR nIndex, INT_PTR nCount) const;
    void CommitRemoveAt(INT_PTR nIndex, INT_PTR nCount, std::unique_ptr<CGXPagedPtrArray> layout);
    // Moves nCount slots from nFrom so that the first lands at nDest of the result, as inserting
    // them there and removing them from their old place would. Only stored entries are visited,
    // in a layout made anew beside the old one: running out of memory leaves the array as it was.
    void MoveBlock(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest);
    // Slot nFirst + i takes the entry of slot nFirst + anOrder[i] (anOrder holds 0..n-1 once each);
    // the array grows to hold them. Running out of memory leaves the array as it was.
    void Permute(const CDWordArray& anOrder, INT_PTR nFirst);
    // Exchanges the entries and sizes of two arrays; asks no memory.
    void Exchange(CGXPagedPtrArray& other);

    // The most slots an array holds, as CPtrArray indexes with int.
    static const INT_PTR kMaxSize = 0x7FFFFFFF;
    // Slots per page, as a power of two.
    static const int kPageBits = 4;

  private:
    CGXPagedPtrArray(const CGXPagedPtrArray&) = delete;
    CGXPagedPtrArray& operator=(const CGXPagedPtrArray&) = delete;

    struct Page;
    struct Pages;
    // Places an entry (not NULL) at an empty index, in the block when it may grow to hold it.
    void Place(INT_PTR nIndex, void* pEntry);
    // TRUE when a block of nSlots slots would be filled by a quarter with the entries there are
    // and nMore more: the block may grow to it.
    bool BlockMayHold(INT_PTR nSlots, INT_PTR nMore) const;
    // The block grown to hold nIndex, by half again at least, taking over the pages' entries
    // below its new end.
    void GrowBlock(INT_PTR nIndex);
    // The page slot of nIndex, or NULL when its page is not there.
    void** PageSlot(INT_PTR nIndex) const;
    INT_PTR NextInPages(INT_PTR nIndex) const;
    // Empties a page's slot, freeing the page with its last entry.
    void EmptyPageSlot(INT_PTR nIndex);
    void FreeAll();
    void Swap(CGXPagedPtrArray& other);
    // Where the block's slots kept in memory end: the gap stands for the slots from there on.
    INT_PTR StoredEnd() const
    {
        return m_nBlock - m_nGap;
    }
    // The memory of a block slot below StoredEnd(): past the gap from the gap's place on.
    void** Slot(INT_PTR nIndex) const
    {
        return m_pBlock + (nIndex < m_nGapAt ? nIndex : nIndex + m_nGap);
    }
    // The memory of any block slot, kept in memory by narrowing the gap when the gap stands for it.
    void** StoredSlot(INT_PTR nIndex);
    // Where the block's slots that may hold entries end: at the block's end or the array's size.
    INT_PTR BlockEnd() const;
    // The same for the slots kept in memory.
    INT_PTR StoredBlockEnd() const
    {
        return std::min(StoredEnd(), m_nSize);
    }
    // Lays the block out again with a gap of nGap slots at nAt, moving only the slots between the
    // gap's old place and its new one and, when the gap widens or narrows, those after it up to
    // nUsed; the slots from nUsed on must be empty, and are not moved. Asks no memory.
    void Regap(INT_PTR nAt, INT_PTR nGap, INT_PTR nUsed);
    // The entries from nFrom up to nTo emptied, in the block and the pages; asks no memory.
    void DropEntries(INT_PTR nFrom, INT_PTR nTo);
    // Permute for a block that holds every slot of the range: the slots are reordered where they
    // are, through a copy. FALSE, changing nothing, when anOrder is no order of the range, which
    // Permute then reorders its general way.
    bool PermuteInBlock(const CDWordArray& anOrder, INT_PTR nFirst);
    // Every entry moved to mapIndex(index), or dropped where it gives -1, in a layout made anew
    // beside the old one: running out of memory leaves the array as it was.
    template <class Fn> void Remap(Fn mapIndex);
    // The layout Remap would make, made beside the array into a new one.
    template <class Fn> std::unique_ptr<CGXPagedPtrArray> Remapped(Fn mapIndex) const;
    // Takes over a layout made by Remapped, with the size nSize; asks no memory.
    void TakeLayout(std::unique_ptr<CGXPagedPtrArray> layout, INT_PTR nSize);
    // Whether inserting nCount slots before entries moves the entries within the block, and the last
    // entry that moves.
    bool InsertsInBlock(INT_PTR nCount, INT_PTR& nLast) const;
    // A block left mostly empty by removals is made anew for the entries it holds.
    void ShrinkIfSparse();

    void** m_pBlock = NULL;
    INT_PTR m_nBlock = 0;  // slots of the block, the gap's with them
    INT_PTR m_nGapAt = 0;  // the index the gap lies before, and where it starts in the block
    INT_PTR m_nGap = 0;    // slots of the gap, all NULL
    INT_PTR m_nFilled = 0; // entries, in the block and in the pages
    Pages* m_pPages = NULL;
    INT_PTR m_nSize = 0;
    ULONGLONG m_nSlotsCopied = 0;
};
