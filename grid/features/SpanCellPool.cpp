// Span maps of floated and merged cells.
#include "grid/features/SpanCellPool.h"
#include "grid/core/StylePtrArray.h"
#include <limits.h>
#include <memory>
#include <utility>

// Records spans in two maps that mirror each other: the row map holds each cell's first column,
// the column map its first row. A span is a run of equal values, so its end is found by walking
// forward and is stored nowhere. Rows are the outer index of one map and the inner index of the
// other, so each insert, removal or move of rows or columns must change both maps. The row and
// column methods share the same helpers with the two maps swapped.
IMPLEMENT_SERIAL(CGXSpanCellPool, CObject, 1)

namespace
{
// Both limits are exclusive: index 0x7FFFFFFF can still be looked up or set, but inserts, removals
// and moves refuse to start there.
const ROWCOL lookupLimit = 0x80000000, structureLimit = 0x7FFFFFFF;

// A missing array and an index past its end both read as "no span", so the arrays need to reach
// only as far as their last span.
DWORD ValueAt(const CDWordArray* p, ROWCOL n)
{
    return p != NULL && (INT_PTR)n < p->GetSize() ? p->GetAt((INT_PTR)n) : CGXSpanCellPool::noSpan;
}

// The last index of the run of value v that starts at n.
ROWCOL RunEnd(const CDWordArray& a, ROWCOL n, DWORD v)
{
    // Neighbouring spans start at different indexes, so their values differ and the run stops at
    // the border.
    while ((INT_PTR)n + 1 < a.GetSize() && a[(INT_PTR)n + 1] == v)
        n++;
    return n;
}

// Writes v into first..last of a (padding with "no span"), then clears what is left of the
// run the overwritten cells belonged to.
void WriteRun(CDWordArray& a, ROWCOL nFirst, ROWCOL nLast, DWORD v)
{
    // Read before the overwrite, as it identifies the run that may stick out past nLast. With a
    // span over 2..6, writing 4..5 leaves 2..3 as a shorter span and clears 6.
    DWORD old = ValueAt(&a, nLast);
    while (a.GetSize() <= (INT_PTR)nLast)
        a.Add(CGXSpanCellPool::noSpan);
    for (ROWCOL n = nFirst; n <= nLast; n++)
        a[(INT_PTR)n] = v;
    if (old != CGXSpanCellPool::noSpan)
        for (INT_PTR n = (INT_PTR)nLast + 1; n < a.GetSize() && a[n] == old; n++)
            a[n] = CGXSpanCellPool::noSpan;
}

// Clears from nFirst to the end of its run and tells whether there was one. A null p reads as "no
// span" and returns before it is used.
BOOL ClearRun(CDWordArray* p, ROWCOL nFirst)
{
    DWORD v = ValueAt(p, nFirst);
    if (v == CGXSpanCellPool::noSpan)
        return FALSE;
    for (INT_PTR n = (INT_PTR)nFirst; n < p->GetSize() && (*p)[n] == v; n++)
        (*p)[n] = CGXSpanCellPool::noSpan;
    return TRUE;
}

// The outer structure of a map: rows (columns) removed or moved.
void RemoveOuter(CGXDWordArrayPtrArray& map, ROWCOL nFirst, ROWCOL nLast)
{
    if ((INT_PTR)nFirst >= map.GetSize())
        return;
    // One past the last entry to remove, cut to the map's size: with 10 entries, removing 8..20
    // gives 10, so two go.
    INT_PTR nEnd = (INT_PTR)nLast < map.GetSize() ? (INT_PTR)nLast + 1 : map.GetSize();
    // The new layout comes first: a removal that runs out of memory leaves the map as it was,
    // pointing at nothing freed.
    auto layout = map.PrepareRemoveAt((INT_PTR)nFirst, nEnd - (INT_PTR)nFirst);
    for (INT_PTR i = map.NextFilled((INT_PTR)nFirst); i < nEnd; i = map.NextFilled(i + 1))
        delete map.GetArray(i);
    map.CommitRemoveAt((INT_PTR)nFirst, nEnd - (INT_PTR)nFirst, std::move(layout));
}

// The same inside every inner array.
void RemoveInner(CGXDWordArrayPtrArray& map, ROWCOL nFirst, ROWCOL nLast)
{
    for (INT_PTR i = map.NextFilled(0); i < map.GetSize(); i = map.NextFilled(i + 1))
        if (CDWordArray* p = map.GetArray(i))
            if ((INT_PTR)nFirst < p->GetSize())
            {
                // Cut to the array's size, as the inner arrays differ in length.
                INT_PTR nEnd = (INT_PTR)nLast < p->GetSize() ? (INT_PTR)nLast + 1 : p->GetSize();
                p->RemoveAt((INT_PTR)nFirst, nEnd - (INT_PTR)nFirst);
            }
}

// Rows (columns) inserted into the outer structure of one map and inside every inner array of the
// other. All the memory is asked first, the outer layout made and each inner array grown to hold
// its new entries (shrinking back keeps its memory), so that running out of it changes no span.
void InsertBoth(CGXDWordArrayPtrArray& outer, CGXDWordArrayPtrArray& inner, ROWCOL nFirst, ROWCOL nCount)
{
    const bool bOuter = (INT_PTR)nFirst < outer.GetSize();
    std::unique_ptr<CGXPagedPtrArray> layout;
    if (bOuter)
        layout = outer.PrepareInsertAt((INT_PTR)nFirst, (INT_PTR)nCount);
    // Arrays that end at or before nFirst need no new entries, since what lies past the end
    // already reads as "no span". The new size must fit an int.
    auto grows = [&](const CDWordArray* p) {
        return p != NULL && (INT_PTR)nFirst < p->GetSize() &&
               (INT_PTR)p->GetSize() + (INT_PTR)nCount <= INT_MAX;
    };
    for (INT_PTR i = inner.NextFilled(0); i < inner.GetSize(); i = inner.NextFilled(i + 1))
    {
        CDWordArray* p = inner.GetArray(i);
        if (grows(p))
        {
            const int nOld = p->GetSize();
            p->SetSize(nOld + (int)nCount);
            // Back to the old size, so grows gives the same answer in the second pass below.
            p->SetSize(nOld);
        }
    }
    if (bOuter)
        outer.CommitInsertAt((INT_PTR)nFirst, (INT_PTR)nCount, std::move(layout));
    for (INT_PTR i = inner.NextFilled(0); i < inner.GetSize(); i = inner.NextFilled(i + 1))
    {
        CDWordArray* p = inner.GetArray(i);
        if (grows(p))
            p->InsertAt((int)nFirst, CGXSpanCellPool::noSpan, (int)nCount);
    }
}

// nDest is the index the block starts at after the move, counted with the block already taken out.
void MoveInner(CDWordArray& a, INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    if (nDest == nFrom || (nFrom >= a.GetSize() && nDest >= a.GetSize()))
        return;
    // Moving 1..2 to 4 in an array of 5 needs 6 entries: removing two leaves 4, and the block then
    // goes in exactly at the end. The padding must be noSpan, as 0 would mean a span starting at
    // index 0.
    INT_PTR nNeed = (nFrom > nDest ? nFrom : nDest) + nCount;
    while (a.GetSize() < nNeed)
        a.Add(CGXSpanCellPool::noSpan);
    CDWordArray block;
    for (INT_PTR i = 0; i < nCount; i++)
        block.Add(a[nFrom + i]);
    a.RemoveAt(nFrom, nCount);
    a.InsertAt(nDest, &block);
}

// Applies one move to both maps with the same count and destination, so that they keep describing
// the same cells. A reversed range or an index at the limit changes nothing.
void MoveBoth(CGXDWordArrayPtrArray& outer, CGXDWordArrayPtrArray& inner, ROWCOL nFirst, ROWCOL nLast,
              ROWCOL nDest)
{
    if (nFirst > nLast || nLast >= structureLimit || nDest >= structureLimit)
        return;
    INT_PTR nCount = (INT_PTR)(nLast - nFirst) + 1;
    GXMovePtrArrayBlock(outer, (INT_PTR)nFirst, nCount, (INT_PTR)nDest);
    for (INT_PTR i = inner.NextFilled(0); i < inner.GetSize(); i = inner.NextFilled(i + 1))
        if (CDWordArray* p = inner.GetArray(i))
            MoveInner(*p, (INT_PTR)nFirst, nCount, (INT_PTR)nDest);
}
} // namespace

void CGXSpanCellPool::Serialize(CArchive& ar)
{
    m_rowMap.Serialize(ar);
    m_colMap.Serialize(ar);
}

// For a span over rows 2..3 and columns 4..6, cell (3, 5) finds 4 in the row map, giving columns
// 4..6, and 2 in the column map, giving rows 2..3. A direction without a span leaves its part of
// range alone, which is why range must come in as the cell.
BOOL CGXSpanCellPool::LookupSpan(ROWCOL nRow, ROWCOL nCol, CGXCellRange& range) const
{
    if (nRow >= lookupLimit || nCol >= lookupLimit)
        return FALSE;
    BOOL bFound = FALSE;
    const CDWordArray* pRow = m_rowMap.GetArray((INT_PTR)nRow);
    DWORD v = ValueAt(pRow, nCol);
    if (v != noSpan)
    {
        range.left = v;
        range.right = RunEnd(*pRow, nCol, v);
        bFound = TRUE;
    }
    const CDWordArray* pCol = m_colMap.GetArray((INT_PTR)nCol);
    v = ValueAt(pCol, nRow);
    if (v != noSpan)
    {
        range.top = v;
        range.bottom = RunEnd(*pCol, nRow, v);
        bFound = TRUE;
    }
    return bFound;
}

BOOL CGXSpanCellPool::SetSpan(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, BOOL bSet)
{
    if (nTop > nBottom || nLeft > nRight || nBottom >= lookupLimit || nRight >= lookupLimit)
        return FALSE;
    BOOL bChanged = FALSE;
    if (bSet)
    {
        // A span one column wide needs no row map entries, and one a single row high needs no
        // column map entries; a single cell therefore writes nothing and returns FALSE.
        if (nRight > nLeft)
            for (ROWCOL r = nTop; r <= nBottom; r++, bChanged = TRUE)
                WriteRun(m_rowMap.Ensure((INT_PTR)r), nLeft, nRight, nLeft);
        if (nBottom > nTop)
            for (ROWCOL c = nLeft; c <= nRight; c++, bChanged = TRUE)
                WriteRun(m_colMap.Ensure((INT_PTR)c), nTop, nBottom, nTop);
        return bChanged;
    }
    // Each run is cleared from the span's first column or row to its own end, so nLeft and nTop
    // must be where the span starts.
    for (ROWCOL r = nTop; r <= nBottom; r++)
        bChanged |= ClearRun(m_rowMap.GetArray((INT_PTR)r), nLeft);
    for (ROWCOL c = nLeft; c <= nRight; c++)
        bChanged |= ClearRun(m_colMap.GetArray((INT_PTR)c), nTop);
    return bChanged;
}

void CGXSpanCellPool::InsertRows(ROWCOL nRow, ROWCOL nCount)
{
    if (nRow >= structureLimit || nCount == 0 || nCount >= structureLimit)
        return;
    // Rows are the outer index of the row map and the inner index of the column map; InsertCols
    // passes the maps the other way round.
    InsertBoth(m_rowMap, m_colMap, nRow, nCount);
}

void CGXSpanCellPool::RemoveRows(ROWCOL nFirst, ROWCOL nLast)
{
    if (nFirst > nLast || nFirst >= structureLimit)
        return;
    // The outer removal goes first because it may run out of memory, and at that point the column
    // map is still untouched.
    RemoveOuter(m_rowMap, nFirst, nLast);
    RemoveInner(m_colMap, nFirst, nLast);
}

void CGXSpanCellPool::MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    MoveBoth(m_rowMap, m_colMap, nFirst, nLast, nDest);
}

void CGXSpanCellPool::InsertCols(ROWCOL nCol, ROWCOL nCount)
{
    if (nCol >= structureLimit || nCount == 0 || nCount >= structureLimit)
        return;
    InsertBoth(m_colMap, m_rowMap, nCol, nCount);
}

void CGXSpanCellPool::RemoveCols(ROWCOL nFirst, ROWCOL nLast)
{
    if (nFirst > nLast || nFirst >= structureLimit)
        return;
    RemoveOuter(m_colMap, nFirst, nLast);
    RemoveInner(m_rowMap, nFirst, nLast);
}

void CGXSpanCellPool::MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    MoveBoth(m_colMap, m_rowMap, nFirst, nLast, nDest);
}

void CGXSpanCellPool::CopyFrom(const CGXSpanCellPool& src)
{
    m_rowMap.CopyFrom(src.m_rowMap);
    m_colMap.CopyFrom(src.m_colMap);
}
