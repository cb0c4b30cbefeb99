// The archive's block table: values by index across many blocks, entries kept where they were
// written while the table grows, shrinking or clearing keeping the blocks for what follows, and
// blocks that grow with the table, so that a short one asks for little.
#include "BlockTable.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <new>

namespace
{
// An entry whose blocks are counted.
struct SCountedEntry
{
    size_t n;
    static size_t s_nAsked;
    static size_t s_nLargest;
    static void* operator new[](size_t nSize)
    {
        s_nAsked += nSize;
        s_nLargest = std::max(s_nLargest, nSize);
        return ::operator new[](nSize);
    }
    static void operator delete[](void* p)
    {
        ::operator delete[](p);
    }
};
size_t SCountedEntry::s_nAsked = 0;
size_t SCountedEntry::s_nLargest = 0;
} // namespace

TEST(BlockTable, ValuesStayWhereTheyWereWrittenAcrossBlocks)
{
    CBlockTable<size_t> table;
    EXPECT_TRUE(table.empty());
    const size_t* pFirst = nullptr;
    for (size_t i = 0; i < 20000; i++)
    {
        table.push_back(i * 3);
        if (i == 0)
            pFirst = &table[0];
    }
    ASSERT_EQ(20000u, table.size());
    EXPECT_EQ(pFirst, &table[0]) << "growing moved the first entry";
    for (size_t i = 0; i < table.size(); i++)
        ASSERT_EQ(i * 3, table[i]) << i;
    table[4096] = 7;
    const CBlockTable<size_t>& constTable = table;
    EXPECT_EQ(7u, constTable[4096]);
    EXPECT_EQ(4095u * 3, constTable[4095]);
}

TEST(BlockTable, ShrinkingAndClearingKeepTheBlocksForWhatFollows)
{
    struct SPair
    {
        void* p;
        size_t n;
    };
    CBlockTable<SPair> table;
    for (size_t i = 0; i < 10000; i++)
        table.push_back(SPair{nullptr, i});
    const SPair* pAt5000 = &table[5000];
    table.shrink_to(5000);
    EXPECT_EQ(5000u, table.size());
    table.shrink_to(6000);
    EXPECT_EQ(5000u, table.size()) << "shrink_to never grows";
    table.push_back(SPair{nullptr, 99});
    EXPECT_EQ(pAt5000, &table[5000]);
    EXPECT_EQ(99u, table[5000].n);
    EXPECT_EQ(4999u, table[4999].n);
    // Back to the start of a block, and to the start of the first.
    const SPair* pAt64 = &table[64];
    table.shrink_to(64);
    table.push_back(SPair{nullptr, 64});
    EXPECT_EQ(pAt64, &table[64]);
    table.clear();
    EXPECT_TRUE(table.empty());
    for (size_t i = 0; i < 10000; i++)
        table.push_back(SPair{&table, i + 1});
    EXPECT_EQ(pAt5000, &table[5000]);
    EXPECT_EQ(pAt64, &table[64]);
    for (size_t i = 0; i < table.size(); i++)
        ASSERT_EQ(i + 1, table[i].n) << i;
}

TEST(BlockTable, BlocksGrowWithTheTableUpTo32KB)
{
    SCountedEntry::s_nAsked = SCountedEntry::s_nLargest = 0;
    {
        CBlockTable<SCountedEntry> table;
        for (size_t i = 0; i < 10; i++)
            table.push_back(SCountedEntry{i});
        EXPECT_LE(SCountedEntry::s_nAsked, 64 * sizeof(SCountedEntry));
        for (size_t i = 10; i < 100000; i++)
        {
            table.push_back(SCountedEntry{i});
            // Never much more than a vector of the entries so far would hold.
            ASSERT_LE(SCountedEntry::s_nAsked, 2 * (i + 1) * sizeof(SCountedEntry) + 1024) << i;
        }
        for (size_t i = 0; i < table.size(); i++)
            ASSERT_EQ(i, table[i].n) << i;
    }
    EXPECT_EQ(32u * 1024, SCountedEntry::s_nLargest);
}
