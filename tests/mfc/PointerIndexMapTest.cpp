// The archive's flat pointer table against a standard map: objects packed next to each other
// (as the heap hands them out) collide in runs, and erasing from the middle of a run must leave
// every other entry findable.
#include "PointerIndexMap.h"
#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

TEST(PointerIndexMap, FindsWhatIsLeftAfterEraseInAnyOrder)
{
    // 48-byte objects side by side, and a second block far away whose homes mix with the first.
    std::vector<char> memory(48 * 20000 + 1);
    std::vector<const void*> pointers;
    for (int i = 0; i < 20000; i++)
        pointers.push_back(memory.data() + 48 * i);
    for (int i = 0; i < 5000; i++)
        pointers.push_back(reinterpret_cast<const char*>(0x40000000) + 16 * i);

    struct Order
    {
        const char* name;
        size_t stride; // erase every stride-th entry, walking with this step
    };
    const Order orders[] = {{"every other", 2}, {"every seventh", 7}, {"all", 1}};
    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.name);
        CPointerIndexMap map;
        std::unordered_map<const void*, size_t> expected;
        for (size_t i = 0; i < pointers.size(); i++)
        {
            EXPECT_TRUE(map.Insert(pointers[i], i));
            expected[pointers[i]] = i;
        }
        EXPECT_FALSE(map.Insert(pointers[5], 99)) << "a pointer is entered once";
        ASSERT_EQ(pointers.size(), map.GetCount());

        // Erase in a shuffled order, so that runs lose entries at their start, middle and end.
        for (size_t k = 0; k < pointers.size(); k += order.stride)
        {
            const void* p = pointers[(k * 7919) % pointers.size()];
            EXPECT_EQ(expected.erase(p) == 1, map.Erase(p));
        }
        EXPECT_FALSE(map.Erase(memory.data() + 1)) << "never entered";
        EXPECT_EQ(expected.size(), map.GetCount());
        for (const void* p : pointers)
        {
            auto it = expected.find(p);
            const size_t* pIndex = map.Find(p);
            if (it == expected.end())
                EXPECT_EQ(nullptr, pIndex);
            else if (pIndex == nullptr)
                ADD_FAILURE() << "entry " << it->second << " lost";
            else
                EXPECT_EQ(it->second, *pIndex);
        }
        EXPECT_EQ(nullptr, map.Find(nullptr));

        // Whether Clear keeps the table or gives it back, nothing of before is found again.
        map.Clear();
        EXPECT_EQ(0u, map.GetCount());
        EXPECT_TRUE(map.Insert(pointers[1], 1));
        size_t nFound = 0;
        for (const void* p : pointers)
            nFound += map.Find(p) != nullptr;
        EXPECT_EQ(1u, nFound);
        ASSERT_NE(nullptr, map.Find(pointers[1]));
        EXPECT_EQ(1u, *map.Find(pointers[1]));
    }
}

TEST(PointerIndexMap, KeepsEveryEntryAsItGrows)
{
    // Packed objects in three blocks entered by turns, so that the runs of each size mix all
    // three; after every doubling every entry so far is found with its index.
    const char* blocks[] = {reinterpret_cast<const char*>(0x10000000),
                            reinterpret_cast<const char*>(0x7fff0000),
                            reinterpret_cast<const char*>(0x123450000)};
    const size_t kEntries = 400000;
    CPointerIndexMap map;
    std::vector<const void*> pointers;
    for (size_t i = 0; i < kEntries; i++)
    {
        pointers.push_back(blocks[i % 3] + 40 * (i / 3));
        ASSERT_TRUE(map.Insert(pointers.back(), i));
        if ((i & (i + 1)) != 0 && i + 1 != kEntries)
            continue; // checked at 1, 3, 7, ... entries and at the end
        for (size_t k = 0; k <= i; k++)
        {
            const size_t* pIndex = map.Find(pointers[k]);
            ASSERT_NE(nullptr, pIndex) << "entry " << k << " lost at " << i + 1 << " entries";
            ASSERT_EQ(k, *pIndex);
        }
    }
    EXPECT_EQ(kEntries, map.GetCount());
    EXPECT_EQ(nullptr, map.Find(blocks[0] + 40 * kEntries));
    for (size_t k = 0; k < kEntries; k += 2)
        ASSERT_TRUE(map.Erase(pointers[k]));
    for (size_t k = 0; k < kEntries; k++)
        ASSERT_EQ(k % 2 == 1, map.Find(pointers[k]) != nullptr) << "entry " << k;
}
