// CBlockTable: values by index, as in a vector, kept in blocks that never move. Loading a
// recording enters close to a million objects in the archive's tables: a vector growing to that
// size copies them at each doubling onto fresh memory that arrives a page fault at a time, where
// blocks of at most 32 KB come back from the heap, load after load, with their pages in. The
// blocks double up to that size, so that a short archive holds, as a vector, never much more than
// twice what it uses (and a first block of 64 entries).
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class T> class CBlockTable
{
    static_assert(std::is_trivially_default_constructible<T>::value &&
                      std::is_trivially_destructible<T>::value,
                  "the blocks are left uninitialised");
    static_assert((sizeof(T) & (sizeof(T) - 1)) == 0, "entries fill the blocks exactly");

  public:
    CBlockTable() = default;
    CBlockTable(const CBlockTable&) = delete;
    CBlockTable& operator=(const CBlockTable&) = delete;

    size_t size() const
    {
        return m_nSize;
    }
    bool empty() const
    {
        return m_nSize == 0;
    }
    T& operator[](size_t nIndex)
    {
        size_t nBlock, nOffset;
        Locate(nIndex, nBlock, nOffset);
        return m_blocks[nBlock][nOffset];
    }
    const T& operator[](size_t nIndex) const
    {
        size_t nBlock, nOffset;
        Locate(nIndex, nBlock, nOffset);
        return m_blocks[nBlock][nOffset];
    }
    // Throws std::bad_alloc (the table unchanged) when a new block cannot be had.
    void push_back(const T& value)
    {
        if (m_pNext == m_pEnd)
            EnterBlock();
        *m_pNext++ = value;
        ++m_nSize;
    }
    // Drops the entries from nSize on; the blocks stay for what comes next.
    void shrink_to(size_t nSize)
    {
        if (nSize >= m_nSize)
            return;
        m_nSize = nSize;
        size_t nBlock, nOffset;
        Locate(m_nSize, nBlock, nOffset);
        if (nBlock < m_blocks.size())
        {
            m_pNext = m_blocks[nBlock].get() + nOffset;
            m_pEnd = m_blocks[nBlock].get() + BlockSize(nBlock);
        }
        else
            m_pNext = m_pEnd = nullptr;
    }
    void clear()
    {
        shrink_to(0);
    }

  private:
    static constexpr unsigned Log2(size_t n)
    {
        return n <= 1 ? 0 : 1 + Log2(n / 2);
    }
    // Blocks 0 and 1 hold 2^kFirstBits entries, each one after them twice as many as the one
    // before, up to 2^kLastBits entries (32 KB); all blocks from there on hold that many.
    static const unsigned kFirstBits = 6;
    static const unsigned kLastBits = Log2(32 * 1024 / sizeof(T));
    static_assert(kLastBits > kFirstBits, "the blocks grow");

    static size_t BlockSize(size_t nBlock)
    {
        if (nBlock == 0)
            return (size_t)1 << kFirstBits;
        if (nBlock <= kLastBits - kFirstBits)
            return (size_t)1 << (kFirstBits + nBlock - 1);
        return (size_t)1 << kLastBits;
    }
    static void Locate(size_t nIndex, size_t& nBlock, size_t& nOffset)
    {
        if (nIndex < ((size_t)1 << kFirstBits))
        {
            nBlock = 0;
            nOffset = nIndex;
            return;
        }
        if (nIndex >= ((size_t)1 << kLastBits))
        {
            nBlock = (kLastBits - kFirstBits) + (nIndex >> kLastBits);
            nOffset = nIndex & (((size_t)1 << kLastBits) - 1);
            return;
        }
        unsigned nBit = kFirstBits; // the highest bit set in nIndex
        while ((nIndex >> (nBit + 1)) != 0)
            ++nBit;
        nBlock = nBit - kFirstBits + 1;
        nOffset = nIndex - ((size_t)1 << nBit);
    }
    // The current block is full (or there is none): the next one, made when it is not there yet.
    void EnterBlock()
    {
        size_t nBlock, nOffset;
        Locate(m_nSize, nBlock, nOffset);
        if (nBlock == m_blocks.size())
        {
            std::unique_ptr<T[]> pBlock(new T[BlockSize(nBlock)]);
            m_blocks.push_back(std::move(pBlock));
        }
        m_pNext = m_blocks[nBlock].get() + nOffset;
        m_pEnd = m_blocks[nBlock].get() + BlockSize(nBlock);
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_nSize = 0;
    T* m_pNext = nullptr; // where entry m_nSize goes
    T* m_pEnd = nullptr;  // the end of its block
};
