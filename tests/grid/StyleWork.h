// A grid window that counts the style work it does, so that a test of a long operation over many
// cells measures what it costs in styles rather than by the clock.
#pragma once
#include "grid/core/GridWnd.h"

class CStyleCountingGrid : public CGXGridWnd
{
  public:
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode = gxCopy, int nType = 0) override
    {
        m_nRead++;
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
    }
    void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard = TRUE) override
    {
        m_nComposed++;
        CGXGridWnd::ComposeStyleRowCol(nRow, nCol, pStyle, bApplyStandard);
    }
    void ResetCounts()
    {
        m_nRead = m_nComposed = 0;
    }
    ULONGLONG m_nRead = 0;     // stored styles read (a composed one reads several)
    ULONGLONG m_nComposed = 0; // styles composed for a cell
};
