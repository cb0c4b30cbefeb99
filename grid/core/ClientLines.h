// The client rows (columns) of a grid from its edge on: each line's index and size as the grid
// gives them. While a paint lasts, its walks from the edge share what they asked: each starts
// again at the edge, and a one-row scroll walked the window's rows seven times. Outside a paint
// every question goes to the grid.
#pragma once
#include "grid/core/GridTypes.h"
#include <utility>
#include <vector>

class CGXGridCore;
struct CGXGridAxis;

class CGXClientLines
{
  public:
    // What a paint keeps of one direction. Scrolling, freezing and size changes forget it; it
    // also holds only for the first shown line, frozen lines, character metric, drawing area and
    // printing state it was made for, which a paint may change without that (a print page's first
    // row, the character metric the paint measures anew).
    struct Memo
    {
        ROWCOL nFirst = 0, nFrozen = 0;
        int nMetric = 0, nExtent = 0; // the character metric and the drawing area's extent
        BOOL bPrinting = FALSE;
        std::vector<std::pair<ROWCOL, int>> lines; // index and size (-1: not asked yet)
    };

    // A paint of the grid: its walks share their answers until the outermost paint ends.
    class PaintScope
    {
      public:
        explicit PaintScope(CGXGridCore* pGrid);
        ~PaintScope();
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;

      private:
        CGXGridCore* m_pGrid;
    };

    // Construction: one walk along a direction.
    CGXClientLines(CGXGridCore* pGrid, const CGXGridAxis& a);

    // Operations
    // The index of client line n, as ClientRowToRow (ClientColToCol) gives it.
    ROWCOL Index(ROWCOL n)
    {
        return m_pMemo != NULL && n < m_pMemo->lines.size() ? m_pMemo->lines[n].first : AskIndex(n);
    }
    // The size of client line n, whose index Index gave as nIndex.
    int Size(ROWCOL n, ROWCOL nIndex)
    {
        if (m_pMemo != NULL && n < m_pMemo->lines.size() && m_pMemo->lines[n].first == nIndex &&
            m_pMemo->lines[n].second >= 0)
            return m_pMemo->lines[n].second;
        return AskSize(n, nIndex);
    }
    // Both directions' memos forgotten (sizes changed).
    static void Forget(CGXGridCore* pGrid);

  private:
    ROWCOL AskIndex(ROWCOL n);
    int AskSize(ROWCOL n, ROWCOL nIndex);

    CGXGridCore* m_pGrid;
    const CGXGridAxis& m_a;
    Memo* m_pMemo = NULL; // NULL outside a paint
};
