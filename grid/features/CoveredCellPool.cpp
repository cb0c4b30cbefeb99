// The cells of covered ranges.
#include "grid/features/CoveredCellPool.h"
#include "grid/core/AppData.h"
#include "grid/core/RangeList.h"
#include <iterator>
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

CGXCoveredCellPool::Ranges::const_iterator CGXCoveredCellPool::Find(ROWCOL nRow, ROWCOL nCol) const
{
    for (int nLevel = 0; nLevel < 32; nLevel++)
    {
        if ((m_nLevels & (1ull << nLevel)) == 0)
            continue;
        const ULONGLONG nBlock = Block(nLevel, nRow);
        // The block's ranges share no column: only the last one starting at or left of the cell
        // may hold it.
        auto it = m_ranges.upper_bound(Key(nBlock, nCol));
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
    // hold ranges, those whose columns reach into its own.
    std::vector<Ranges::const_iterator> own;
    for (int nLevel = 0; nLevel < 32; nLevel++)
    {
        if ((m_nLevels & (1ull << nLevel)) == 0)
            continue;
        const ULONGLONG nLast = Block(nLevel, nBottom);
        for (auto it = m_ranges.lower_bound(Key(Block(nLevel, nTop), 0));
             it != m_ranges.end() && it->first.first <= nLast;)
        {
            const ULONGLONG nBlock = it->first.first;
            auto at = m_ranges.upper_bound(Key(nBlock, nLeft));
            if (at != m_ranges.begin() && std::prev(at)->first.first == nBlock)
                --at;
            for (; at != m_ranges.end() && at->first.first == nBlock && at->first.second <= nRight; ++at)
            {
                const Range& r = at->second;
                if (r.right < nLeft || r.bottom < nTop || r.top > nBottom)
                    continue;
                if (r.pos != pos)
                    return FALSE;
                own.push_back(at);
            }
            it = m_ranges.lower_bound(Key(nBlock + 1, 0));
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
    m_ranges.insert(std::move(node));
    m_nLevels |= 1ull << LevelOf(nBlock);
    return TRUE;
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

void CGXCoveredCellPoolImp::InitFromRangeList(CObject* pObject, const CGXRangeList& list)
{
    auto* pPool = static_cast<CGXCoveredCellPool*>(pObject);
    pPool->RemoveAll();
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
    {
        POSITION posRange = pos;
        const CGXCellRange* pRange = list.GetNext(pos);
        pPool->SetCells(pRange->top, pRange->left, pRange->bottom, pRange->right, posRange);
    }
}
