// The grid's paged pointer array against a plain vector of the same pointers: random edits, near
// and far, must leave both holding the same entries at the same indices, whether the entries lie
// in the block (where insertions and removals move them through the block's gap) or in pages; how
// much they hold and copy as they fill; and what sizes beyond reach and running out of memory
// leave.
#include "MemoryUse.h"
#include "grid/core/PagedPtrArray.h"
#include <algorithm>
#include <functional>
#include <memory>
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

// A block moved in a plain array, as inserting empty slots where it lands and removing its old
// slots moves it.
void MoveInPlain(std::vector<void*>& v, INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    const INT_PTR nInsert = nDest > nFrom ? nDest + nCount : nDest;
    const INT_PTR nOld = nDest > nFrom ? nFrom : nFrom + nCount;
    if ((INT_PTR)v.size() < nInsert)
        v.resize((size_t)nInsert);
    v.insert(v.begin() + nInsert, (size_t)nCount, nullptr);
    for (INT_PTR i = 0; i < nCount; i++)
        if (nOld + i < (INT_PTR)v.size())
            v[(size_t)(nInsert + i)] = v[(size_t)(nOld + i)];
    if (nOld < (INT_PTR)v.size())
        v.erase(v.begin() + nOld, v.begin() + std::min<INT_PTR>(nOld + nCount, (INT_PTR)v.size()));
}

// An edit made alike to the array and to a plain vector.
struct Edit
{
    enum Kind
    {
        kInsert, // nCount empty slots at nAt
        kRemove, // nCount slots from nAt, up to the end
        kSize,   // the size nAt
        kSet,    // new entries in nCount slots from nAt
        kEmpty,  // slot nAt emptied
        kRotate, // slot nAt + i takes the entry of nAt + (i + 1) % nCount
        kMove,   // nCount slots from nAt moved to nDest
    } kind;
    int nAt;
    int nCount = 1;
    int nDest = 0;
};

// Makes the edit on both and names it, or gives NULL for an edit the vector's size rules out.
const char* Apply(CGXPagedPtrArray& a, std::vector<void*>& ref, const Edit& e, int& nNext)
{
    const int nSize = (int)ref.size();
    switch (e.kind)
    {
    case Edit::kInsert:
        a.InsertAt(e.nAt, NULL, e.nCount);
        if (e.nAt > nSize)
            ref.resize(e.nAt);
        ref.insert(ref.begin() + e.nAt, e.nCount, (void*)NULL);
        return "inserted";
    case Edit::kRemove: {
        if (e.nAt >= nSize)
            return NULL;
        const int n = std::min(e.nCount, nSize - e.nAt);
        a.RemoveAt(e.nAt, n);
        ref.erase(ref.begin() + e.nAt, ref.begin() + e.nAt + n);
        return "removed";
    }
    case Edit::kSize:
        a.SetSize(e.nAt);
        ref.resize(e.nAt);
        return "sized";
    case Edit::kSet:
        if ((int)ref.size() < e.nAt + e.nCount)
            ref.resize(e.nAt + e.nCount);
        for (int i = e.nAt; i < e.nAt + e.nCount; i++)
        {
            ref[i] = Entry(++nNext);
            a.SetAtGrow(i, ref[i]);
        }
        return "set";
    case Edit::kEmpty:
        if (e.nAt >= nSize)
            return NULL;
        a.SetAt(e.nAt, NULL);
        ref[e.nAt] = NULL;
        return "emptied";
    case Edit::kRotate: {
        if (e.nAt >= nSize)
            return NULL;
        CDWordArray order;
        for (int i = 0; i < e.nCount; i++)
            order.Add((DWORD)((i + 1) % e.nCount));
        a.Permute(order, e.nAt);
        if ((int)ref.size() < e.nAt + e.nCount)
            ref.resize(e.nAt + e.nCount);
        std::rotate(ref.begin() + e.nAt, ref.begin() + e.nAt + 1, ref.begin() + e.nAt + e.nCount);
        return "reordered";
    }
    case Edit::kMove:
        if (e.nAt >= nSize || e.nDest == e.nAt)
            return NULL;
        a.MoveBlock(e.nAt, e.nCount, e.nDest);
        MoveInPlain(ref, e.nAt, e.nCount, e.nDest);
        return "moved";
    }
    return NULL;
}

// Entries in the first slots, as rows loaded one after another leave them.
void FillFirst(CGXPagedPtrArray& a, std::vector<void*>& ref, int nEntries, int& nNext)
{
    for (int i = 0; i < nEntries; i++)
    {
        ref.push_back(Entry(++nNext));
        a.SetAtGrow(i, ref.back());
    }
}

// Insertions and removals leave a gap in the block where they were; these edits, each after the
// entries of the first slots, take the gap down and up, set entries in the last slots of the
// block it stands for, grow the block around it, reorder across it and add pages past it.
TEST(PagedPtrArray, EditsAboutTheBlocksGapMatchAPlainArray)
{
    struct Script
    {
        const char* name;
        int nEntries;
        std::vector<Edit> edits;
    };
    const Script scripts[] = {
        {"the gap taken down and up, entries set and emptied about it",
         200,
         {{Edit::kInsert, 50, 3},
          {Edit::kInsert, 150, 2},
          {Edit::kRemove, 20, 4},
          {Edit::kSet, 100, 1},
          {Edit::kEmpty, 30},
          {Edit::kInsert, 180, 1},
          {Edit::kRemove, 170, 10},
          {Edit::kEmpty, 120},
          {Edit::kSet, 121, 2},
          {Edit::kInsert, 0, 2},
          {Edit::kRemove, 0, 1}}},
        {"entries set in the block's last slots, which the gap stands for",
         200,
         {{Edit::kInsert, 50, 5},
          {Edit::kSet, 290, 1},
          {Edit::kSet, 260, 1},
          {Edit::kSet, 302, 1},
          {Edit::kInsert, 10, 2},
          {Edit::kSet, 250, 1}}},
        {"the block grown past the gap by an entry set past it and by insertions",
         200,
         {{Edit::kInsert, 50, 5},
          {Edit::kSet, 303, 1},
          {Edit::kInsert, 60, 3},
          {Edit::kInsert, 100, 40},
          {Edit::kInsert, 120, 120},
          {Edit::kRemove, 110, 30}}},
        {"slots reordered across the gap and into the slots it stands for",
         200,
         {{Edit::kInsert, 50, 5},
          {Edit::kSize, 280},
          {Edit::kRotate, 40, 40},
          {Edit::kRotate, 200, 80},
          {Edit::kRotate, 250, 30},
          {Edit::kInsert, 45, 2}}},
        {"pages past the block with its gap, which the grown block takes over",
         100,
         {{Edit::kRemove, 30, 60},
          {Edit::kSet, 170, 1},
          {Edit::kSet, 40, 20},
          {Edit::kSet, 140, 1},
          {Edit::kInsert, 10, 5},
          {Edit::kRemove, 0, 3}}},
        {"a block with its gap cut short and sized again",
         200,
         {{Edit::kInsert, 50, 5},
          {Edit::kSet, 250, 1},
          {Edit::kSize, 120},
          {Edit::kInsert, 60, 2},
          {Edit::kSize, 300},
          {Edit::kSet, 299, 1},
          {Edit::kRemove, 10, 5},
          {Edit::kMove, 5, 10, 100}}},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        CGXPagedPtrArray a;
        std::vector<void*> ref;
        int nNext = 0;
        FillFirst(a, ref, script.nEntries, nNext);
        for (const Edit& e : script.edits)
        {
            const char* step = Apply(a, ref, e, nNext);
            ASSERT_TRUE(step != NULL) << e.kind << " at " << e.nAt;
            ExpectSame(a, ref, step);
            if (HasFatalFailure())
                return;
        }
    }
}

struct Shape
{
    const char* name;
    int nSpan;  // indices the edits reach
    int nFill;  // one index in nFill gets an entry
    int nNear;  // edits stray so far from the last one's place at most; 0 for anywhere
    int nMost;  // the most slots an edit inserts, removes or moves, one edit in ten
    int nPast;  // entries set past the end land so far past it at most, one time in eight
    int nSteps; // edits
};

// Random edits, anywhere or near one place that wanders, to entries in the block and in pages.
TEST(PagedPtrArray, EditsMatchAPlainArray)
{
    const Shape shapes[] = {
        {"dense, all in the block", 300, 1, 0, 900, 3, 120},
        {"half filled", 400, 2, 0, 900, 3, 120},
        {"sparse, in pages", 5000, 40, 0, 900, 3, 120},
        {"dense then far", 2000, 3, 0, 900, 3, 120},
        {"dense, edits near one place", 3000, 1, 12, 900, 3, 400},
        {"small, edits near one place and past the end", 200, 1, 6, 12, 60, 1500},
        {"half filled, edits near one place, some far past the end", 600, 2, 20, 30, 30000, 600},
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
        int nPlace = shape.nSpan / 3;
        for (int nStep = 0; nStep < shape.nSteps; nStep++)
        {
            const int nSize = (int)ref.size();
            int nAt = pick(nSize + 2);
            if (shape.nNear > 0)
            {
                nPlace = std::min(std::max(nPlace + pick(2 * shape.nNear + 1) - shape.nNear, 0), nSize);
                nAt = nPlace;
            }
            const int nCount = 1 + pick(nStep % 10 == 0 ? shape.nMost : 6);
            Edit e = {Edit::kInsert, nAt, nCount, 0};
            switch (pick(8))
            {
            case 0: // an insertion
                break;
            case 1:
                e.kind = Edit::kRemove;
                break;
            case 2:
                // Anywhere, or a little off the end where the edits stay near one place.
                e = {Edit::kSize, shape.nNear > 0 ? std::max(nSize + pick(41) - 20, 0) : nAt, 0, 0};
                break;
            case 3:
                e = {Edit::kSet, nAt, 1, 0};
                break;
            case 4:
                e.kind = Edit::kEmpty;
                break;
            case 5: {
                // Past the end; or the block's last slots, which the gap stands for (the slots held
                // are the block's while no page is); or just past the block, which grows.
                const int nHeld = (int)a.GetSlotsHeld(), nWhere = pick(3);
                e = {Edit::kSet,
                     nWhere == 0   ? nSize + pick(nStep % 8 == 7 ? shape.nPast : 3)
                     : nWhere == 1 ? std::max(nHeld - 1 - pick(8), 0)
                                   : nHeld + pick(3),
                     1, 0};
                break;
            }
            case 6: {
                // From the edits' place, or up to about the end.
                const int n = 1 + pick(40);
                e = {Edit::kRotate, pick(2) ? nAt : std::max(nSize - n + pick(3), 0), n, 0};
                break;
            }
            default:
                e = {Edit::kMove, nAt, nCount, std::min(std::max(nAt + pick(61) - 30, 0), nSize)};
                break;
            }
            if (const char* step = Apply(a, ref, e, nNext))
                ExpectSame(a, ref, step);
            if (HasFatalFailure())
                return;
        }
    }
}

// Entries all in the block, moved by an insertion so that the last lands short of the block's
// end, on its last slot, or just past it: the block holds them or grows while the insertion asks
// its memory, before anything moves, and every entry stands where the insertion puts it.
TEST(PagedPtrArray, AnInsertionBringingTheLastEntryToTheBlocksEndKeepsEveryEntry)
{
    // Nineteen entries filled one by one leave a block with room past them, whatever its size.
    const INT_PTR nEntries = 19;
    for (INT_PTR nShort : {2, 1, 0, -1})
    {
        SCOPED_TRACE(nShort);
        CGXPagedPtrArray a;
        std::vector<void*> ref;
        for (INT_PTR i = 0; i < nEntries; i++)
        {
            a.SetAtGrow(i, Entry((int)i + 1));
            ref.push_back(Entry((int)i + 1));
        }
        const INT_PTR nBlock = a.GetSlotsHeld();
        // The last entry lands nShort slots before the block's last one.
        const INT_PTR nCount = nBlock - 1 - nShort - (nEntries - 1);
        ASSERT_GT(nCount, 0) << nBlock << " slots";
        // The block holds the last entry's new place before any entry moves.
        auto layout = a.PrepareInsertAt(3, nCount);
        ASSERT_GT(a.GetSlotsHeld(), nEntries - 1 + nCount);
        a.CommitInsertAt(3, nCount, std::move(layout));
        ref.insert(ref.begin() + 3, (size_t)nCount, (void*)NULL);
        ExpectSame(a, ref, "inserted");
        EXPECT_GE(a.GetSlotsHeld(), nEntries + nCount);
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

// Rows inserted and removed again and again at one place take their slots from the block's gap
// and give them back: after the first time, which moves the entries after them once, each time
// moves a few slots, not every entry after them.
TEST(PagedPtrArray, InsertingAndRemovingAtOnePlaceAgainMovesAFewSlots)
{
    const int kRows = 65535;
    CGXPagedPtrArray a;
    std::vector<void*> ref;
    for (int i = 0; i < kRows; i++)
    {
        a.SetAtGrow(i, Entry(i + 1));
        ref.push_back(Entry(i + 1));
    }
    // The first pair moves the slots after row 100 once, as CPtrArray does at every pair; the
    // later ones find the gap where they need it.
    for (int n = 0; n < 100; n++)
    {
        const ULONGLONG nBefore = a.GetSlotsCopied();
        a.InsertAt(100, NULL, 5);
        ref.insert(ref.begin() + 100, 5, (void*)NULL);
        ASSERT_EQ(NULL, a.GetAt(104)) << n;
        ASSERT_EQ(Entry(101), a.GetAt(105)) << n;
        a.RemoveAt(100, 5);
        ref.erase(ref.begin() + 100, ref.begin() + 105);
        const ULONGLONG nCopied = a.GetSlotsCopied() - nBefore;
        if (n == 0)
        {
            ASSERT_GE(nCopied, (ULONGLONG)(kRows - 100)) << "the first pair moves the rest once";
        }
        else
        {
            ASSERT_EQ(0u, nCopied) << n;
        }
    }
    ExpectSame(a, ref, "inserted and removed");
    // Insertions alone at one place take their slots from a gap left larger than each of them.
    for (int n = 0; n < 10; n++)
    {
        const ULONGLONG nBefore = a.GetSlotsCopied();
        a.InsertAt(100, NULL, 5);
        ref.insert(ref.begin() + 100, 5, (void*)NULL);
        if (n > 0)
        {
            ASSERT_LT(a.GetSlotsCopied() - nBefore, 100u) << n;
        }
    }
    ExpectSame(a, ref, "inserted ten times");
}

// Filled from the first index up, one index in so many, the block grows by half again each time
// it grows: each entry costs a few slots copied and a few held, as in a CPtrArray filled densely;
// entries too sparse for the block go to pages, which hold them in as few slots again. A block
// capped near its entries grew a few slots per entry at half density, copying itself each time.
TEST(PagedPtrArray, FillingOneIndexInSoManyCopiesAFewSlotsPerEntry)
{
    const INT_PTR kEntries = 100000;
    // At most a page for a lone entry and four slots of a block filled by a quarter.
    const INT_PTR kSlotsPerEntry = ((INT_PTR)1 << CGXPagedPtrArray::kPageBits) + 4;
    for (INT_PTR nStride : {1, 2, 3, 4, 7, 16, 40, 1000})
    {
        SCOPED_TRACE(nStride);
        CGXPagedPtrArray a;
        for (INT_PTR i = 0; i < kEntries; i++)
            a.SetAtGrow(i * nStride, Entry((int)i + 1));
        EXPECT_LT(a.GetSlotsCopied(), 8ull * kEntries);
        EXPECT_LE(a.GetSlotsHeld(), kSlotsPerEntry * kEntries + 64);
        EXPECT_EQ(Entry(kEntries), a.GetAt((kEntries - 1) * nStride));
        EXPECT_EQ(Entry(2), a.GetAt(nStride));
        // And filled from the last index down, as a load of rows given in reverse would.
        CGXPagedPtrArray down;
        for (INT_PTR i = kEntries; i-- > 0;)
            down.SetAtGrow(i * nStride, Entry((int)i + 1));
        EXPECT_LT(down.GetSlotsCopied(), 8ull * kEntries);
        EXPECT_LE(down.GetSlotsHeld(), kSlotsPerEntry * kEntries + 64);
        EXPECT_EQ(Entry(kEntries), down.GetAt((kEntries - 1) * nStride));
    }
}

// Sizes and indices no array may have throw CMemoryException, as the collections' arrays do, and
// leave the array as it was: a failure is not taken for success.
TEST(PagedPtrArray, SizesBeyondReachThrowAndChangeNothing)
{
    const INT_PTR kMax = CGXPagedPtrArray::kMaxSize;
    struct Case
    {
        const char* what;
        void (*step)(CGXPagedPtrArray& a);
    };
    const Case cases[] = {
        {"SetSize beyond the most", [](CGXPagedPtrArray& a) { a.SetSize(kMax + 1); }},
        {"SetSize negative", [](CGXPagedPtrArray& a) { a.SetSize(-1); }},
        {"SetAtGrow at the most", [](CGXPagedPtrArray& a) { a.SetAtGrow(kMax, Entry(9)); }},
        {"SetAtGrow negative", [](CGXPagedPtrArray& a) { a.SetAtGrow(-2, Entry(9)); }},
        {"InsertAt past the most", [](CGXPagedPtrArray& a) { a.InsertAt(5, NULL, kMax - 10); }},
        {"InsertAt far beyond the end past the most",
         [](CGXPagedPtrArray& a) { a.InsertAt(kMax - 3, NULL, 4); }},
        {"InsertAt negative", [](CGXPagedPtrArray& a) { a.InsertAt(-1, NULL, 2); }},
    };
    for (const Case& c : cases)
    {
        CGXPagedPtrArray a;
        a.SetAtGrow(3, Entry(3));
        a.SetAtGrow(100000, Entry(4));
        bool bThrown = false;
        try
        {
            c.step(a);
        }
        catch (CMemoryException* e)
        {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << c.what;
        EXPECT_EQ(100001, a.GetSize()) << c.what;
        EXPECT_EQ(Entry(3), a.GetAt(3)) << c.what;
        EXPECT_EQ(Entry(4), a.GetAt(100000)) << c.what;
    }
    // At the most, it takes them.
    CGXPagedPtrArray a;
    a.SetAtGrow(kMax - 1, Entry(1));
    EXPECT_EQ(kMax, a.GetSize());
    a.SetSize(kMax - 5);
    a.InsertAt(2, NULL, 5);
    EXPECT_EQ(kMax, a.GetSize());
}

// An insertion or a removal that runs out of memory while it moves entries lying in pages throws
// CMemoryException and leaves every entry where it was (a removal's own entries, which the
// caller frees, gone); the same steps with memory move them. Every allocation from the first to
// the last one the step makes is refused in turn.
TEST(PagedPtrArray, RunningOutOfMemoryWhileMovingLosesNoEntry)
{
    struct Case
    {
        const char* what;
        void (*step)(CGXPagedPtrArray& a);
        INT_PTR nFrom, nShift; // the entries from nFrom on move by nShift
    };
    const Case cases[] = {
        {"insert", [](CGXPagedPtrArray& a) { a.InsertAt(10, NULL, 3); }, 10, 3},
        {"remove", [](CGXPagedPtrArray& a) { a.RemoveAt(10, 1); }, 11, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<INT_PTR> at;
        for (INT_PTR i = 0; i < 40; i++)
            at.push_back(i);
        for (INT_PTR i = 1; i <= 50; i++)
            at.push_back(i * 5000);
        for (long long nAllowed = 0;; nAllowed++)
        {
            CGXPagedPtrArray a;
            for (INT_PTR i : at)
                a.SetAtGrow(i, Entry((int)i + 1));
            const INT_PTR nSize = a.GetSize();
            bool bThrown = false;
            testing_support::FailAllocationsAfter(nAllowed);
            try
            {
                c.step(a);
            }
            catch (CMemoryException* e)
            {
                bThrown = true;
                e->Delete();
            }
            testing_support::FailAllocationsAfter(-1);
            for (INT_PTR i : at)
            {
                if (c.nShift < 0 && i == 10)
                    continue; // removed
                const INT_PTR n = bThrown || i < c.nFrom ? i : i + c.nShift;
                ASSERT_EQ(Entry((int)i + 1), a.GetAt(n)) << nAllowed << " allocations, index " << i;
            }
            if (!bThrown)
            {
                EXPECT_EQ(nSize + c.nShift, a.GetSize());
                EXPECT_GT(nAllowed, 0) << "the step asks no memory";
                break;
            }
            EXPECT_EQ(nSize, a.GetSize());
        }
    }
}
} // namespace

// Moving a block and reordering one are made beside the array, or in a copy of the slots they
// reorder: at every point where memory runs out the array is as it was, and once enough is there
// it is as a plain array ends up.
TEST(PagedPtrArray, MovingAndReorderingChangeNothingWhenMemoryRunsOut)
{
    CDWordArray reversed;
    for (DWORD i = 0; i < 3000; i++)
        reversed.Add(2999 - i);
    // Slots 2 to 37, all filled and in the block: slot 2 + i takes the entry of slot
    // 2 + (7 * i) mod 36.
    CDWordArray shuffled;
    for (DWORD i = 0; i < 36; i++)
        shuffled.Add((i * 7) % 36);
    struct Case
    {
        const char* what;
        std::function<void(CGXPagedPtrArray&)> step;
        std::function<void(std::vector<void*>&)> plain;
        long long nCopied; // slots copied when done; -1 unchecked
    };
    const Case cases[] = {
        {"a block moved down", [](CGXPagedPtrArray& a) { a.MoveBlock(10, 2000, 6000); },
         [](std::vector<void*>& v) { MoveInPlain(v, 10, 2000, 6000); }, -1},
        {"a block moved up", [](CGXPagedPtrArray& a) { a.MoveBlock(4000, 3000, 20); },
         [](std::vector<void*>& v) { MoveInPlain(v, 4000, 3000, 20); }, -1},
        {"the last entries moved past the end", [](CGXPagedPtrArray& a) { a.MoveBlock(24000, 1001, 30000); },
         [](std::vector<void*>& v) { MoveInPlain(v, 24000, 1001, 30000); }, -1},
        {"a block reversed", [&](CGXPagedPtrArray& a) { a.Permute(reversed, 30); },
         [&](std::vector<void*>& v) { std::reverse(v.begin() + 30, v.begin() + 3030); }, -1},
        {"the block's first slots reordered", [&](CGXPagedPtrArray& a) { a.Permute(shuffled, 2); },
         [&](std::vector<void*>& v) {
             std::vector<void*> w(v.begin() + 2, v.begin() + 2 + shuffled.GetSize());
             for (INT_PTR i = 0; i < shuffled.GetSize(); i++)
                 v[(size_t)(2 + i)] = w[shuffled[i]];
         },
         // Reordered where they are: the range's slots once, not a layout made anew.
         36},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<void*> before(25001), after;
        for (int i = 0; i < 40; i++)
            before[(size_t)i] = Entry(i);
        for (int i = 1; i <= 50; i++)
            before[(size_t)i * 500] = Entry(i * 500);
        after = before;
        c.plain(after);
        for (long long nAllowed = 0;; nAllowed++)
        {
            CGXPagedPtrArray a;
            for (INT_PTR i = 0; i < (INT_PTR)before.size(); i++)
                if (before[(size_t)i] != NULL)
                    a.SetAtGrow(i, before[(size_t)i]);
            a.SetSize((INT_PTR)before.size());
            bool bThrown = false;
            const ULONGLONG nCopiedBefore = a.GetSlotsCopied();
            testing_support::FailAllocationsAfter(nAllowed);
            try
            {
                c.step(a);
            }
            catch (CMemoryException* e)
            {
                bThrown = true;
                e->Delete();
            }
            testing_support::FailAllocationsAfter(-1);
            ExpectSame(a, bThrown ? before : after, bThrown ? "cut short" : "done");
            if (!bThrown && c.nCopied >= 0)
            {
                EXPECT_EQ((ULONGLONG)c.nCopied, a.GetSlotsCopied() - nCopiedBefore);
            }
            if (!bThrown || HasFatalFailure())
                break;
        }
    }
}
