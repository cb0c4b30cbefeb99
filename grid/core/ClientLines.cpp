// The client lines of a paint, asked of the grid once.
#include "grid/core/ClientLines.h"
#include "grid/core/GridAxis.h"

CGXClientLines::PaintScope::PaintScope(CGXGridCore* pGrid) : m_pGrid(pGrid)
{
    pGrid->m_nClientLinePaints++;
}

CGXClientLines::PaintScope::~PaintScope()
{
    if (--m_pGrid->m_nClientLinePaints == 0)
        Forget(m_pGrid);
}

CGXClientLines::CGXClientLines(CGXGridCore* pGrid, const CGXGridAxis& a) : m_pGrid(pGrid), m_a(a)
{
    if (pGrid->m_nClientLinePaints == 0)
        return;
    Memo& memo = pGrid->m_aClientLineMemo[a.bRows ? 0 : 1];
    ROWCOL nFirst = (pGrid->*a.GetFirstShown)(), nFrozen = (pGrid->*a.GetFrozen)();
    int nMetric = (pGrid->*a.GetCharMetric)(), nExtent = (int)a.Extent(pGrid->GetDrawingRect());
    BOOL bPrinting = pGrid->IsPrinting();
    if (memo.nFirst != nFirst || memo.nFrozen != nFrozen || memo.nMetric != nMetric ||
        memo.nExtent != nExtent || memo.bPrinting != bPrinting)
    {
        memo.lines.clear();
        memo.nFirst = nFirst;
        memo.nFrozen = nFrozen;
        memo.nMetric = nMetric;
        memo.nExtent = nExtent;
        memo.bPrinting = bPrinting;
    }
    m_pMemo = &memo;
}

ROWCOL CGXClientLines::AskIndex(ROWCOL n)
{
    if (m_pMemo == NULL)
        return (m_pGrid->*m_a.ClientToIndex)(n);
    std::vector<std::pair<ROWCOL, int>>& lines = m_pMemo->lines;
    while (lines.size() <= n)
        lines.emplace_back((m_pGrid->*m_a.ClientToIndex)((ROWCOL)lines.size()), -1);
    return lines[n].first;
}

int CGXClientLines::AskSize(ROWCOL n, ROWCOL nIndex)
{
    int nSize = (m_pGrid->*m_a.GetSize)(nIndex);
    // Kept for the line Index gave, unless the grid forgot its sizes while answering.
    if (m_pMemo != NULL && n < m_pMemo->lines.size() && m_pMemo->lines[n].first == nIndex)
        m_pMemo->lines[n].second = nSize;
    return nSize;
}

void CGXClientLines::Forget(CGXGridCore* pGrid)
{
    pGrid->m_bClientRectKept = FALSE;
    // A walk past many hidden lines (a filter) leaves a long memo: its memory goes with it.
    const size_t nKeptLines = 4096;
    for (Memo& memo : pGrid->m_aClientLineMemo)
    {
        memo.lines.clear();
        if (memo.lines.capacity() > nKeptLines)
            memo.lines.shrink_to_fit();
    }
}
