// Span-cell, covered-cell and delayed-range pools: their cases, their archive bytes and damaged
// archives.
#include "ArchiveBytes.h"
#include "MemoryUse.h"
#include "FeatureTestApp.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"
#include "grid/features/CoveredCellPool.h"
#include "grid/features/DelayedRangePool.h"
#include "grid/features/SpanCellPool.h"
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
CGXCellRange Lookup(const CGXSpanCellPool& pool, ROWCOL nRow, ROWCOL nCol, BOOL* pFound = NULL)
{
    CGXCellRange r(nRow, nCol);
    BOOL b = pool.LookupSpan(nRow, nCol, r);
    if (pFound != NULL)
        *pFound = b;
    return r;
}

bool Spanned(const CGXSpanCellPool& pool, ROWCOL nRow, ROWCOL nCol)
{
    BOOL b = FALSE;
    Lookup(pool, nRow, nCol, &b);
    return b != FALSE;
}
} // namespace

TEST(SpanCellPool, SetLookUpShrinkAndClear)
{
    CGXSpanCellPool pool;
    EXPECT_TRUE(pool.SetSpan(3, 2, 3, 5, TRUE));
    CGXCellRange r = Lookup(pool, 3, 4);
    EXPECT_EQ(CGXCellRange(3, 2, 3, 5), r);
    EXPECT_FALSE(Spanned(pool, 3, 6));
    EXPECT_FALSE(Spanned(pool, 2, 4));
    EXPECT_FALSE(Spanned(pool, 0x80000000, 4));

    // Shrinking leaves the cells it gave up unspanned.
    pool.SetSpan(3, 2, 3, 3, TRUE);
    EXPECT_EQ(CGXCellRange(3, 2, 3, 3), Lookup(pool, 3, 2));
    EXPECT_FALSE(Spanned(pool, 3, 4));
    EXPECT_FALSE(Spanned(pool, 3, 5));

    // Cleared at its first cell.
    pool.SetSpan(3, 2, 3, 5, TRUE);
    EXPECT_TRUE(pool.SetSpan(3, 2, 3, 2, FALSE));
    EXPECT_FALSE(Spanned(pool, 3, 4));
    EXPECT_FALSE(pool.SetSpan(3, 2, 3, 2, FALSE));

    // A block spans in both maps.
    pool.SetSpan(5, 1, 7, 2, TRUE);
    EXPECT_EQ(CGXCellRange(5, 1, 7, 2), Lookup(pool, 6, 2));
    EXPECT_EQ(CGXCellRange(5, 1, 7, 2), Lookup(pool, 7, 1));
}

TEST(SpanCellPool, RowsAndColumnsInsertedRemovedAndMoved)
{
    CGXSpanCellPool pool;
    pool.SetSpan(3, 2, 3, 5, TRUE);
    pool.InsertRows(1, 2);
    EXPECT_FALSE(Spanned(pool, 3, 4));
    EXPECT_TRUE(Spanned(pool, 5, 4));
    pool.RemoveRows(1, 2);
    EXPECT_TRUE(Spanned(pool, 3, 4));
    pool.InsertCols(4, 1);
    EXPECT_FALSE(Spanned(pool, 3, 4)) << "an inserted column holds no span";
    EXPECT_TRUE(Spanned(pool, 3, 5));
    pool.RemoveCols(4, 4);
    EXPECT_EQ(CGXCellRange(3, 2, 3, 5), Lookup(pool, 3, 4));
    pool.MoveRows(3, 3, 8);
    EXPECT_FALSE(Spanned(pool, 3, 4));
    EXPECT_TRUE(Spanned(pool, 8, 4));
    pool.InsertRows(0x7FFFFFFF, 1); // ignored
    CGXSpanCellPool copy;
    copy.CopyFrom(pool);
    EXPECT_EQ(CGXCellRange(8, 2, 8, 5), Lookup(copy, 8, 3));
}

// A removal that runs out of memory at any step leaves every span where it was, or is done whole;
// the pool then goes on and is deleted without touching what it freed.
TEST(SpanCellPool, ARemovalOutOfMemoryLeavesTheSpansOrIsDone)
{
    for (long long k = 0;; k++)
    {
        SCOPED_TRACE(k);
        // Far rows: the pool's row map keeps them in pages.
        CGXSpanCellPool pool;
        for (ROWCOL r : {5u, 50000u, 100000u})
            pool.SetSpan(r, 2, r, 4, TRUE);
        bool bFailed = false;
        FailAllocationsAfter(k);
        try
        {
            pool.RemoveRows(5, 5);
        }
        catch (CMemoryException* e)
        {
            e->Delete();
            bFailed = true;
        }
        FailAllocationsAfter(-1);
        if (bFailed)
        {
            EXPECT_EQ(CGXCellRange(5, 2, 5, 4), Lookup(pool, 5, 3));
            pool.RemoveRows(5, 5); // and then it can
        }
        EXPECT_FALSE(Spanned(pool, 5, 3));
        EXPECT_EQ(CGXCellRange(49999, 2, 49999, 4), Lookup(pool, 49999, 3));
        EXPECT_EQ(CGXCellRange(99999, 2, 99999, 4), Lookup(pool, 99999, 3));
        if (!bFailed)
            break;
    }
}

// An insertion of rows or columns that runs out of memory at any step leaves every span where it
// was, in both maps, or is done whole.
TEST(SpanCellPool, AnInsertionOutOfMemoryLeavesTheSpansOrIsDone)
{
    auto fill = [](CGXSpanCellPool& pool) {
        // Blocks span in both maps; the far ones lie in the maps' pages.
        pool.SetSpan(2, 2, 4, 5, TRUE);
        pool.SetSpan(6, 1, 9, 3, TRUE);
        pool.SetSpan(50000, 2, 50002, 4, TRUE);
        pool.SetSpan(3, 40000, 5, 40002, TRUE);
    };
    // Every span found from the cells around those the cases move, as text.
    auto spans = [](const CGXSpanCellPool& pool) {
        std::string str;
        for (ROWCOL r : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 50000u, 50002u, 50004u, 50005u})
            for (ROWCOL c : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 40000u, 40002u, 40004u, 40005u})
            {
                BOOL bFound = FALSE;
                CGXCellRange range = Lookup(pool, r, c, &bFound);
                if (bFound)
                    str += std::to_string(r) + "," + std::to_string(c) + ":" + std::to_string(range.top) +
                           "," + std::to_string(range.left) + "-" + std::to_string(range.bottom) + "," +
                           std::to_string(range.right) + " ";
            }
        return str;
    };
    const struct
    {
        const char* what;
        std::function<void(CGXSpanCellPool&)> op;
    } cases[] = {
        {"rows among the spans", [](CGXSpanCellPool& p) { p.InsertRows(3, 2); }},
        {"columns among the spans", [](CGXSpanCellPool& p) { p.InsertCols(3, 2); }},
        {"rows before the far ones", [](CGXSpanCellPool& p) { p.InsertRows(7, 3); }},
        {"columns before the far ones", [](CGXSpanCellPool& p) { p.InsertCols(2, 3); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGXSpanCellPool before, after;
        fill(before);
        fill(after);
        c.op(after);
        ASSERT_NE(spans(before), spans(after));
        for (long long k = 0;; k++)
        {
            ASSERT_LT(k, 10000);
            CGXSpanCellPool pool;
            fill(pool);
            bool bFailed = false;
            FailAllocationsAfter(k);
            try
            {
                c.op(pool);
            }
            catch (CMemoryException* e)
            {
                e->Delete();
                bFailed = true;
            }
            FailAllocationsAfter(-1);
            ASSERT_EQ(spans(bFailed ? before : after), spans(pool)) << k << " allocations";
            if (!bFailed)
                break;
        }
    }
}

TEST(SpanCellPool, ArchiveBytesAndDamagedMaps)
{
    CGXSpanCellPool pool;
    pool.SetSpan(1, 0, 1, 1, TRUE);
    Bytes expected = Cat({Word(1), DWord(2), DWord(1), Word(2), DWord(0), DWord(0), DWord(0xFFFFFFFF), // rows
                          Word(1), DWord(0), DWord(0xFFFFFFFF)}); // columns
    EXPECT_EQ(expected, Store([&](CArchive& ar) { pool.Serialize(ar); }));
    CGXSpanCellPool loaded;
    EXPECT_EQ(kNoError, LoadCause(expected, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(CGXCellRange(1, 0, 1, 1), Lookup(loaded, 1, 1));

    Bytes version2 = expected;
    version2[0] = 2;
    EXPECT_EQ(CArchiveException::badSchema, LoadCause(version2, [&](CArchive& ar) { loaded.Serialize(ar); }));
    // A huge count costs nothing; an index at or beyond it is refused.
    Bytes huge = Cat({Word(1), DWord(0x7FFFFFFF), DWord(0xFFFFFFFF), Word(1), DWord(0), DWord(0xFFFFFFFF)});
    EXPECT_EQ(kNoError, LoadCause(huge, [&](CArchive& ar) { loaded.Serialize(ar); }));
    Bytes beyond = Cat({Word(1), DWord(1), DWord(1), Word(0), DWord(0xFFFFFFFF)});
    EXPECT_EQ(CArchiveException::generic, LoadCause(beyond, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(CoveredCellPool, RangesAndRefusals)
{
    EnsureGridLibrary();
    CGXRangeList list;
    POSITION a = list.AddTail(new CGXCellRange(2, 2, 3, 4));
    POSITION b = list.AddTail(new CGXCellRange(5, 1, 5, 2));
    CGXCoveredCellPool pool;
    GXGetAppData()->m_pCoveredCellPoolImp->InitFromRangeList(&pool, list);
    EXPECT_EQ(a, pool.LookupCell(3, 3));
    EXPECT_EQ(b, pool.LookupCell(5, 2));
    EXPECT_EQ(nullptr, pool.LookupCell(4, 3));
    EXPECT_EQ(nullptr, pool.LookupCell(0x80000000, 3));
    EXPECT_FALSE(pool.SetCells(7, 7, 7, 7, b)) << "one cell";
    EXPECT_FALSE(pool.SetCells(3, 2, 4, 5, b)) << "a cell of another range";
    EXPECT_EQ(nullptr, pool.LookupCell(4, 5));
    // Shrinking clears what is left to the right; NULL clears the run.
    EXPECT_TRUE(pool.SetCells(2, 2, 3, 3, a));
    EXPECT_EQ(nullptr, pool.LookupCell(2, 4));
    EXPECT_TRUE(pool.SetCells(5, 1, 5, 1, NULL));
    EXPECT_EQ(nullptr, pool.LookupCell(5, 2));
}

// Edits in every order against a plain walk over the ranges: each cell of the area finds the
// range a walk finds, and a range sharing a cell with another is refused as the walk says.
TEST(CoveredCellPool, EditsInAnyOrderFindWhatAPlainWalkFinds)
{
    EnsureGridLibrary();
    struct Step
    {
        const char* what;
        ROWCOL top, left, bottom, right;
        int id; // 0: give up the range holding the top-left cell
    } steps[] = {
        {"first", 2, 2, 2, 3, 1},
        {"down the rows", 3, 1, 3, 2, 2},
        {"right of the last", 3, 5, 3, 6, 3},
        {"left of the last on its row", 3, 3, 3, 4, 4},
        {"over the last", 3, 6, 4, 7, 5},
        {"past the last", 5, 8, 5, 9, 6},
        {"rows above", 1, 1, 1, 4, 7},
        {"over one in the middle", 2, 3, 2, 4, 8},
        {"many rows after single ones", 6, 2, 9, 3, 9},
        {"beside them, from a row above", 5, 4, 8, 5, 10},
        {"the last grown", 6, 2, 10, 3, 9},
        {"the last grown over another", 5, 2, 10, 5, 9},
        {"the last shrunk", 6, 2, 7, 2, 9},
        {"one cell", 11, 11, 11, 11, 11},
        {"the last given up", 5, 8, 0, 0, 0},
        {"one in the middle given up", 3, 5, 0, 0, 0},
        {"into the place given up", 3, 5, 3, 7, 12},
        {"the last column", 10, 11, 12, 12, 13},
        {"the top row given up", 1, 1, 0, 0, 0},
        {"far down from the header column, the last of all", 64, 0, 127, 1, 14},
        {"over it from its first column", 100, 0, 101, 2, 15},
        {"beside it", 100, 2, 101, 3, 16},
        {"moved away from itself", 1, 8, 2, 9, 16},
    };
    struct Held
    {
        CGXCellRange range;
        int id;
    };
    std::vector<Held> held;
    auto walk = [&](ROWCOL nRow, ROWCOL nCol) {
        for (const Held& h : held)
            if (h.range.ContainsCell(nRow, nCol))
                return (POSITION)(UINT_PTR)h.id;
        return (POSITION)NULL;
    };
    CGXCoveredCellPool pool;
    for (const Step& s : steps)
    {
        if (s.id == 0)
        {
            EXPECT_TRUE(pool.SetCells(s.top, s.left, s.top, s.left, NULL)) << s.what;
            for (size_t i = 0; i < held.size(); i++)
                if (held[i].range.ContainsCell(s.top, s.left))
                    held.erase(held.begin() + i--);
        }
        else
        {
            // A range takes its cells if no other range holds one; its own earlier place goes
            // where it shares a cell with the new one.
            CGXCellRange range(s.top, s.left, s.bottom, s.right);
            bool bTaken = s.top != s.bottom || s.left != s.right;
            for (const Held& h : held)
                bTaken = bTaken && (h.id == s.id || !CGXCellRange().Intersect(h.range, range));
            EXPECT_EQ(bTaken, !!pool.SetCells(s.top, s.left, s.bottom, s.right, (POSITION)(UINT_PTR)s.id))
                << s.what;
            if (bTaken)
            {
                for (size_t i = 0; i < held.size(); i++)
                    if (held[i].id == s.id && CGXCellRange().Intersect(held[i].range, range))
                        held.erase(held.begin() + i--);
                held.push_back({range, s.id});
            }
        }
        EXPECT_EQ((INT_PTR)held.size(), pool.GetRangeCount()) << s.what;
        for (ROWCOL nRow = 1; nRow <= 130; nRow += nRow == 13 ? 50 : 1)
            for (ROWCOL nCol = 0; nCol <= 13; nCol++)
                ASSERT_EQ(walk(nRow, nCol), pool.LookupCell(nRow, nCol))
                    << s.what << ": row " << nRow << ", column " << nCol;
    }
}

// Out of memory at any allocation, each new range, a range grown over its own cells and a rebuild
// leave the pool as it was. The ranges fill three chunks of the pool's nodes when no other covered
// pool holds any, so that the new ranges ask for another.
TEST(CoveredCellPool, RunningOutOfMemoryChangesNothing)
{
    EnsureGridLibrary();
    const ROWCOL nRanges = 24, nNew = 10;
    CGXRangeList list, other;
    for (ROWCOL r = 1; r <= nRanges; r++)
        list.AddTail(new CGXCellRange(r, 1, r, 2));
    const POSITION posOther = other.AddTail(new CGXCellRange(1, 5, 2, 6));
    const POSITION posNew = (POSITION)&list; // a position the pool does not hold
    struct Edit
    {
        const char* what;
        std::function<BOOL(CGXCoveredCellPool&, ROWCOL&)> edit; // counts the new ranges it made
        ROWCOL nRow, nCol;                                      // a cell the edit gives a range
        POSITION posAt;                                         // and that range
    } edits[] = {
        {"new ranges",
         [&](CGXCoveredCellPool& p, ROWCOL& nMade) {
             for (ROWCOL r = nRanges + 1; r <= nRanges + nNew; r++, nMade++)
                 if (!p.SetCells(r, 1, r, 2, posNew))
                     return FALSE;
             return TRUE;
         },
         nRanges + nNew, 2, posNew},
        {"a range grown over its own cells",
         [&](CGXCoveredCellPool& p, ROWCOL&) { return p.SetCells(1, 1, 1, 3, list.GetHeadPosition()); }, 1, 3,
         list.GetHeadPosition()},
        {"a rebuild",
         [&](CGXCoveredCellPool& p, ROWCOL&) {
             return GXGetAppData()->m_pCoveredCellPoolImp->InitFromRangeList(&p, other);
         },
         2, 6, posOther},
    };
    for (const Edit& e : edits)
        for (long long k = 0;; k++)
        {
            SCOPED_TRACE(testing::Message() << e.what << ", allocation " << k);
            CGXCoveredCellPool pool;
            ASSERT_TRUE(pool.Rebuild(list));
            auto cells = [&] {
                std::vector<POSITION> found;
                for (ROWCOL r = 1; r <= nRanges + nNew; r++)
                    for (ROWCOL c = 1; c <= 6; c++)
                        found.push_back(pool.LookupCell(r, c));
                return found;
            };
            const std::vector<POSITION> before = cells();
            bool bFailed = false, bOtherWay = false;
            BOOL bDone = FALSE;
            ROWCOL nMade = 0;
            FailAllocationsAfter(k);
            try
            {
                bDone = e.edit(pool, nMade);
            }
            catch (CMemoryException* pEx)
            {
                pEx->Delete();
                bFailed = true;
            }
            catch (const std::bad_alloc&)
            {
                bFailed = bOtherWay = true; // reported once allocations work again
            }
            FailAllocationsAfter(-1);
            EXPECT_FALSE(bOtherWay) << "said as std::bad_alloc, which the grid's callers do not catch";
            if (!bFailed)
            {
                EXPECT_TRUE(bDone);
                EXPECT_EQ(e.posAt, pool.LookupCell(e.nRow, e.nCol));
                break;
            }
            // The new ranges made before the one that failed are held; nothing else changed.
            EXPECT_EQ((INT_PTR)(nRanges + nMade), pool.GetRangeCount());
            std::vector<POSITION> expected = before;
            for (ROWCOL i = 0; i < nMade; i++)
                expected[(nRanges + i) * 6] = expected[(nRanges + i) * 6 + 1] = posNew;
            EXPECT_EQ(expected, cells());
        }
}

// Ranges sharing cells: the one met later down the rows (later in the list on the same top row)
// is left out, and the rebuild says so.
TEST(CoveredCellPool, ARebuildLeavesOutRangesSharingCells)
{
    EnsureGridLibrary();
    struct Case
    {
        const char* what;
        CGXCellRange first, second;
        int nKept; // 0: both, 1: the first, 2: the second
    } cases[] = {
        {"side by side", CGXCellRange(1, 1, 4, 2), CGXCellRange(1, 3, 4, 4), 0},
        {"one below the other", CGXCellRange(1, 1, 2, 2), CGXCellRange(3, 1, 4, 2), 0},
        {"the same top row", CGXCellRange(1, 1, 4, 2), CGXCellRange(1, 2, 2, 3), 1},
        {"the first lower down", CGXCellRange(4, 2, 5, 3), CGXCellRange(1, 3, 4, 3), 2},
        {"the last row of the first", CGXCellRange(1, 1, 4, 1), CGXCellRange(4, 1, 6, 1), 1},
    };
    for (const Case& c : cases)
    {
        CGXRangeList list;
        POSITION a = list.AddTail(new CGXCellRange(c.first));
        POSITION b = list.AddTail(new CGXCellRange(c.second));
        CGXCoveredCellPool pool;
        EXPECT_EQ(c.nKept == 0, !!pool.Rebuild(list)) << c.what;
        EXPECT_EQ(c.nKept == 2 ? nullptr : a, pool.LookupCell(c.first.bottom, c.first.left)) << c.what;
        EXPECT_EQ(c.nKept == 1 ? nullptr : b, pool.LookupCell(c.second.bottom, c.second.right)) << c.what;
    }
}

TEST(DelayedRangePool, RangesJoinAndCellsAreHandedOutOnce)
{
    CGXDelayedRangePool pool;
    pool.AddRange(CGXCellRange(1, 1, 1, 5));
    pool.AddRange(CGXCellRange(2, 1, 2, 5));
    ASSERT_EQ(1, pool.GetCount());
    EXPECT_EQ(CGXCellRange(1, 1, 2, 5), pool.GetAt(0)->m_range);

    pool.AddRange(CGXCellRange(1, 1, 10, 3)); // takes the old one in
    CDWordArray first, last;
    ASSERT_TRUE(pool.GetPendingCells(CGXCellRange(4, 1, 6, 9), first, last));
    ASSERT_EQ(3, first.GetSize());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(1u, first[i]);
        EXPECT_EQ(3u, last[i]);
    }
    // The same rows are not handed out again; the others are, once.
    ASSERT_TRUE(pool.GetPendingCells(CGXCellRange(1, 1, 10, 9), first, last));
    ASSERT_EQ(10, first.GetSize());
    for (int row = 1; row <= 10; row++)
        EXPECT_EQ(row >= 4 && row <= 6 ? 0xFFFFFFFFu : 1u, first[row - 1]) << row;
    EXPECT_FALSE(pool.GetPendingCells(CGXCellRange(1, 1, 10, 9), first, last));
    EXPECT_EQ(0, pool.GetCount());
    EXPECT_FALSE(pool.GetPendingCells(CGXCellRange(), first, last));
}

TEST(DelayedRangePool, ArchiveBytesAndClamping)
{
    CGXDelayedRangePool pool;
    pool.AddRange(CGXCellRange(1, 2, 3, 4));
    Bytes range = Cat({DWord(1), DWord(2), DWord(3), DWord(4), {0, 1}});
    Bytes expected = Cat({Word(1), NewClass("CGXDelayedRange"), range, Word(0), Word(0)});
    EXPECT_EQ(expected, Store([&](CArchive& ar) { pool.Serialize(ar); }));
    CGXDelayedRangePool loaded;
    EXPECT_EQ(kNoError, LoadCause(expected, [&](CArchive& ar) { loaded.Serialize(ar); }));
    ASSERT_EQ(1, loaded.GetCount());
    EXPECT_EQ(CGXCellRange(1, 2, 3, 4), loaded.GetAt(0)->m_range);
    loaded.ClampRows(2);
    loaded.ClampCols(3);
    EXPECT_EQ(CGXCellRange(1, 2, 2, 3), loaded.GetAt(0)->m_range);
    // A huge count ends at the end of the file; lists of different lengths are refused.
    EXPECT_EQ(CArchiveException::endOfFile,
              LoadCause(Cat({Word(0xFFFF), DWord(0x7FFFFFFF)}), [&](CArchive& ar) { loaded.Serialize(ar); }));
    Bytes uneven = Cat({Word(1), NewClass("CGXDelayedRange"), range, Word(1), DWord(1), Word(0)});
    EXPECT_EQ(CArchiveException::generic, LoadCause(uneven, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(SpanCellPool, ParameterObjectsStoreAndCopyTheirPools)
{
    EnsureGridLibrary();
    CGXGridParam param;
    auto* pSpans = new CGXSpanCellPool;
    pSpans->SetSpan(2, 1, 2, 3, TRUE);
    param.m_pFloatCellsPool = pSpans;
    auto* pDelayed = new CGXDelayedRangePool;
    pDelayed->AddRange(CGXCellRange(1, 1, 4, 4));
    param.m_pDelayedMergeCellsPool = pDelayed;
    param.m_wFloatCellsMode = 1;
    Bytes bytes = Store([&](CArchive& ar) { param.Serialize(ar); });
    CGXGridParam loaded;
    EXPECT_EQ(kNoError, LoadCause(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    auto* pLoadedSpans = dynamic_cast<CGXSpanCellPool*>(loaded.m_pFloatCellsPool);
    ASSERT_TRUE(pLoadedSpans != NULL);
    EXPECT_EQ(CGXCellRange(2, 1, 2, 3), Lookup(*pLoadedSpans, 2, 2));
    auto* pLoadedDelayed = dynamic_cast<CGXDelayedRangePool*>(loaded.m_pDelayedMergeCellsPool);
    ASSERT_TRUE(pLoadedDelayed != NULL && pLoadedDelayed->GetCount() == 1);
    EXPECT_EQ(nullptr, loaded.m_pHorzMergeCellsPool);

    CGXGridParam copy;
    copy.CopyFrom(param);
    ASSERT_TRUE(copy.m_pFloatCellsPool != NULL);
    EXPECT_NE(param.m_pFloatCellsPool, copy.m_pFloatCellsPool);
    EXPECT_EQ(CGXCellRange(2, 1, 2, 3), Lookup(*static_cast<CGXSpanCellPool*>(copy.m_pFloatCellsPool), 2, 3));
    EXPECT_EQ(1, static_cast<CGXDelayedRangePool*>(copy.m_pDelayedMergeCellsPool)->GetCount());

    // Spans stored by schema 6 are computed again: the delayed pools cover everything.
    bytes[0] = 6;
    size_t nTails = 3 + 2 + 1 + 9; // schemas 8 to 11
    bytes.resize(bytes.size() - nTails);
    CGXGridParam old;
    EXPECT_EQ(kNoError, LoadCause(bytes, [&](CArchive& ar) { old.Serialize(ar); }));
    ASSERT_TRUE(old.m_pFloatCellsPool != NULL);
    EXPECT_FALSE(Spanned(*static_cast<CGXSpanCellPool*>(old.m_pFloatCellsPool), 2, 2));
    auto* pOldDelayed = static_cast<CGXDelayedRangePool*>(old.m_pDelayedMergeCellsPool);
    ASSERT_EQ(1, pOldDelayed->GetCount());
    EXPECT_TRUE(pOldDelayed->GetAt(0)->m_range.ContainsCell(1000, 1000));
}
