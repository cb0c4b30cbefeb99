// The cells of covered ranges.
#include "grid/features/CoveredCellPool.h"
#include <new>
#include "grid/core/AppData.h"
#include "grid/core/RangeList.h"
#include <algorithm>
#include <functional>
#include <iterator>
#include <queue>
#include <vector>

void AFXAPI GXInstallCoveredCellPoolImp()
{
    CGXAppData* pAppData = GXGetAppData();
    if (pAppData->m_pCoveredCellPoolImp != NULL)
        return;
    pAppData->m_pCoveredCellPoolImp = new CGXCoveredCellPoolImp;
    pAppData->AddComponent(pAppData->m_pCoveredCellPoolImp);
}

namespace
{
const ROWCOL limit = 0x80000000;

// The level of a block of rows: 2^level rows.
int LevelOf(ULONGLONG nBlock)
{
    return (int)(nBlock >> 32);
}

ULONGLONG Block(int nLevel, ROWCOL nRow)
{
    return ((ULONGLONG)nLevel << 32) | (nRow >> nLevel);
}
} // namespace

ULONGLONG CGXCoveredCellPool::BlockOf(ROWCOL nTop, ROWCOL nBottom)
{
    int nLevel = 0;
    for (ROWCOL n = nTop ^ nBottom; n != 0; n >>= 1)
        nLevel++;
    return Block(nLevel, nTop);
}

// A workbook's or a document's ranges mostly come down the rows: a key past the last one is
// answered without a search.
CGXCoveredCellPool::Ranges::const_iterator CGXCoveredCellPool::UpperBound(const Key& key) const
{
    if (m_ranges.empty() || !(key < m_ranges.rbegin()->first))
        return m_ranges.end();
    return m_ranges.upper_bound(key);
}

CGXCoveredCellPool::Ranges::const_iterator CGXCoveredCellPool::LowerBound(const Key& key) const
{
    if (m_ranges.empty() || m_ranges.rbegin()->first < key)
        return m_ranges.end();
    return m_ranges.lower_bound(key);
}

CGXCoveredCellPool::Ranges::const_iterator CGXCoveredCellPool::Find(ROWCOL nRow, ROWCOL nCol) const
{
    // Every drawn cell asks, nearly always of a pool with few levels or none: only the levels
    // holding ranges are visited.
    for (ULONGLONG nLevels = m_nLevels & 0xFFFFFFFFull; nLevels != 0; nLevels &= nLevels - 1)
    {
        const int nLevel = __builtin_ctzll(nLevels);
        const ULONGLONG nBlock = Block(nLevel, nRow);
        // The block's ranges share no column: only the last one starting at or left of the cell
        // may hold it.
        auto it = UpperBound(Key(nBlock, nCol));
        if (it == m_ranges.begin())
            continue;
        --it;
        const Range& r = it->second;
        if (it->first.first == nBlock && nCol <= r.right && r.top <= nRow && nRow <= r.bottom)
            return it;
    }
    return m_ranges.end();
}

POSITION CGXCoveredCellPool::LookupCell(ROWCOL nRow, ROWCOL nCol) const
{
    if (nRow >= limit || nCol >= limit)
        return NULL;
    auto it = Find(nRow, nCol);
    return it != m_ranges.end() ? it->second.pos : NULL;
}

BOOL CGXCoveredCellPool::SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, POSITION pos)
{
    if (nTop > nBottom || nLeft > nRight || nBottom >= limit || nRight >= limit)
        return FALSE;
    if (pos == NULL)
    {
        auto it = Find(nTop, nLeft);
        if (it != m_ranges.end())
            m_ranges.erase(it);
        return TRUE;
    }
    if (nTop == nBottom && nLeft == nRight)
        return FALSE;
    // The ranges sharing a cell with the new one, on each level: in the blocks of its rows that
    // hold ranges, those whose columns reach into its own. The range's own earlier place among
    // them goes once the new one is made; out of memory while they are gathered, nothing changed.
    std::vector<Ranges::const_iterator, CGXCollectionAllocator<Ranges::const_iterator>> own;
    for (int nLevel = 0; nLevel < 32; nLevel++)
    {
        if ((m_nLevels & (1ull << nLevel)) == 0)
            continue;
        const ULONGLONG nLast = Block(nLevel, nBottom);
        for (auto it = LowerBound(Key(Block(nLevel, nTop), 0));
             it != m_ranges.end() && it->first.first <= nLast;)
        {
            const ULONGLONG nBlock = it->first.first;
            m_nVisits++;
            auto at = UpperBound(Key(nBlock, nLeft));
            if (at != m_ranges.begin() && std::prev(at)->first.first == nBlock)
                --at;
            for (; at != m_ranges.end() && at->first.first == nBlock && at->first.second <= nRight; ++at)
            {
                const Range& r = at->second;
                m_nVisits++;
                if (r.right < nLeft || r.bottom < nTop || r.top > nBottom)
                    continue;
                if (r.pos != pos)
                    return FALSE;
                own.push_back(at);
            }
            it = LowerBound(Key(nBlock + 1, 0));
        }
    }
    const ULONGLONG nBlock = BlockOf(nTop, nBottom);
    Range range = {nTop, nBottom, nRight, pos};
    // Made before the old place goes: running out of memory changes nothing.
    Ranges::node_type node;
    {
        Ranges one;
        one.emplace(Key(nBlock, nLeft), range);
        node = one.extract(one.begin());
    }
    for (auto it : own)
        m_ranges.erase(it);
    m_ranges.insert(m_ranges.end(), std::move(node));
    m_nLevels |= 1ull << LevelOf(nBlock);
    return TRUE;
}

BOOL CGXCoveredCellPool::Rebuild(const CGXRangeList& list, std::vector<POSITION>* pLeftOut)
{
    // The positions alone, sorted through the list: a load asks for less than the ranges' bytes.
    std::vector<POSITION> entries;
    entries.reserve((size_t)list.GetCount());
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
    {
        POSITION posRange = pos;
        const CGXCellRange* p = list.GetNext(pos);
        // What SetCells refuses is left out as it would be.
        if (p->top > p->bottom || p->left > p->right || p->bottom >= limit || p->right >= limit ||
            (p->top == p->bottom && p->left == p->right))
            continue;
        entries.push_back(posRange);
    }
    // Down the rows, list order among ranges starting on the same row.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](POSITION a, POSITION b) { return list.GetAt(a)->top < list.GetAt(b)->top; });

    // The ranges reaching the row of the sweep, by left column (they share no column), and their
    // bottom rows, to let go of them once the sweep passes below.
    std::map<ROWCOL, ROWCOL> active;
    using Ending = std::pair<ROWCOL, ROWCOL>; // bottom, left
    std::priority_queue<Ending, std::vector<Ending>, std::greater<Ending>> endings;
    Ranges ranges;
    ULONGLONG nLevels = 0;
    BOOL bAll = TRUE;
    for (POSITION posRange : entries)
    {
        const CGXCellRange& e = *list.GetAt(posRange);
        while (!endings.empty() && endings.top().first < e.top)
        {
            m_nVisits++;
            active.erase(endings.top().second);
            endings.pop();
        }
        // Only the active range starting last at or left of the new one's right column may reach
        // into it: those left of it end left of its start.
        m_nVisits++;
        auto it = active.upper_bound(e.right);
        if (it != active.begin() && std::prev(it)->second >= e.left)
        {
            bAll = FALSE;
            if (pLeftOut != NULL)
                pLeftOut->push_back(posRange);
            continue;
        }
        active.emplace_hint(it, e.left, e.right);
        endings.push(Ending(e.bottom, e.left));
        const ULONGLONG nBlock = BlockOf(e.top, e.bottom);
        ranges.emplace(Key(nBlock, e.left), Range{e.top, e.bottom, e.right, posRange});
        nLevels |= 1ull << LevelOf(nBlock);
    }
    m_ranges.swap(ranges);
    m_nLevels = nLevels;
    return bAll;
}

void CGXCoveredCellPool::RemoveAll()
{
    m_ranges.clear();
    m_nLevels = 0;
}

CObject* CGXCoveredCellPoolImp::CreatePool()
{
    return new CGXCoveredCellPool;
}

BOOL CGXCoveredCellPoolImp::InitFromRangeList(CObject* pObject, CGXRangeList& list)
{
    // A range left out would still be saved and drawn from the list: it goes from there too, so
    // that what the grid keeps, shows and saves is what it pools.
    std::vector<POSITION> leftOut;
    BOOL bAll;
    try
    {
        bAll = static_cast<CGXCoveredCellPool*>(pObject)->Rebuild(list, &leftOut);
    }
    catch (const std::bad_alloc&)
    {
        // The sweep's own containers ran out: as every collection of the grid, say it the
        // framework's way, which the callers catch.
        AfxThrowMemoryException();
    }
    if (bAll)
        return TRUE;
    for (POSITION pos : leftOut)
    {
        delete list.GetAt(pos);
        list.RemoveAt(pos);
    }
    return FALSE;
}
