// The grid's paged pointer array against a plain vector of the same pointers: random edits, near
// and far, must leave both holding the same entries at the same indices, whether the entries lie
// in the block (where insertions and removals move them in one move) or in pages.
#include "grid/core/PagedPtrArray.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
void* Entry(int n)
{
    return reinterpret_cast<void*>((INT_PTR)n * 16 + 16);
}

// The array and its reference hold the same size, the same entry at every index, and the same
// next filled index from every index.
void ExpectSame(const CGXPagedPtrArray& a, const std::vector<void*>& ref, const char* step)
{
    ASSERT_EQ((INT_PTR)ref.size(), a.GetSize()) << step;
    INT_PTR nNext = (INT_PTR)ref.size();
    for (INT_PTR i = (INT_PTR)ref.size() - 1; i >= 0; i--)
    {
        ASSERT_EQ(ref[i], a.GetAt(i)) << step << ", index " << i;
        if (ref[i] != NULL)
            nNext = i;
        ASSERT_EQ(nNext, a.NextFilled(i)) << step << ", next from " << i;
    }
}

struct Shape
{
    const char* name;
    int nSpan; // indices the edits reach
    int nFill; // one index in nFill gets an entry
};

TEST(PagedPtrArray, EditsMatchAPlainArray)
{
    const Shape shapes[] = {
        {"dense, all in the block", 300, 1},
        {"half filled", 400, 2},
        {"sparse, in pages", 5000, 40},
        {"dense then far", 2000, 3},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        std::mt19937 random(7);
        CGXPagedPtrArray a;
        std::vector<void*> ref;
        int nNext = 0;
        auto pick = [&](int n) { return n > 0 ? (int)(random() % (unsigned)n) : 0; };
        for (int i = 0; i < shape.nSpan; i += 1 + pick(2 * shape.nFill))
        {
            if ((int)ref.size() <= i)
                ref.resize(i + 1);
            ref[i] = Entry(++nNext);
            a.SetAtGrow(i, ref[i]);
        }
        if (shape.nFill == 3) // the dense part, then entries far beyond it
            for (int i = 40000; i < 40200; i += 7)
            {
                ref.resize(i + 1);
                ref[i] = Entry(++nNext);
                a.SetAtGrow(i, ref[i]);
            }
        ExpectSame(a, ref, "filled");
        for (int nStep = 0; nStep < 120; nStep++)
        {
            const int nSize = (int)ref.size();
            const int nAt = pick(nSize + 2), nCount = 1 + pick(nStep % 10 == 0 ? 900 : 6);
            switch (pick(5))
            {
            case 0:
                a.InsertAt(nAt, NULL, nCount);
                if (nAt > nSize)
                    ref.resize(nAt);
                ref.insert(ref.begin() + nAt, nCount, (void*)NULL);
                ExpectSame(a, ref, "inserted");
                break;
            case 1:
                if (nAt < nSize)
                {
                    const int n = nCount < nSize - nAt ? nCount : nSize - nAt;
                    a.RemoveAt(nAt, n);
                    ref.erase(ref.begin() + nAt, ref.begin() + nAt + n);
                    ExpectSame(a, ref, "removed");
                }
                break;
            case 2:
                a.SetSize(nAt);
                ref.resize(nAt);
                ExpectSame(a, ref, "sized");
                break;
            case 3:
                a.SetAtGrow(nAt, Entry(++nNext));
                if ((int)ref.size() <= nAt)
                    ref.resize(nAt + 1);
                ref[nAt] = Entry(nNext);
                ExpectSame(a, ref, "set");
                break;
            default:
                if (nAt < nSize)
                {
                    a.SetAt(nAt, NULL);
                    ref[nAt] = NULL;
                    ExpectSame(a, ref, "emptied");
                }
                break;
            }
            if (HasFatalFailure())
                return;
        }
    }
}

// Rows inserted and removed before the entries of a filled block move them in place: the
// array holds no more slots than its entries by half again, as a CPtrArray of them would.
TEST(PagedPtrArray, AFilledBlockMovesInPlaceAndStaysItsSize)
{
    CGXPagedPtrArray a;
    const int kRows = 65535;
    for (int i = 0; i < kRows; i++)
        a.SetAtGrow(i, Entry(i + 1));
    for (int n = 0; n < 50; n++)
    {
        a.InsertAt(100, NULL, 5);
        ASSERT_EQ(Entry(101), a.GetAt(105));
        ASSERT_EQ(NULL, a.GetAt(100));
        a.RemoveAt(100, 5);
        ASSERT_EQ(Entry(101), a.GetAt(100));
    }
    EXPECT_EQ(kRows, a.GetSize());
    EXPECT_EQ(Entry(kRows), a.GetAt(kRows - 1));
    EXPECT_LE(a.GetSlotsHeld(), kRows + kRows / 2 + 8);
}
} // namespace
