// The state of one DrawCells pass: the client rows and columns drawn, their sizes and
// positions, the composed style and the flags of every cell. Built on the stack for one call and
// pushed on the engine's context stack.
#pragma once
#include "grid/core/GridParam.h"
#include "grid/core/LineFills.h"
#include "grid/core/Style.h"
#include "afxwin.h"
#include <vector>

class CGXControl;

// Cell flags of a drawing pass.
enum
{
    gxBorderLeft = 1,
    gxBorderRight = 2,
    gxBorderTop = 4,
    gxBorderBottom = 8,
    gxSelected = 16,
    gxBackground = 32,
    gxCovered = 64,
    gxHorzLine = 0x200,
    gxVertLine = 0x400,
    gxFrozenColLine = 0x800,
    gxFrozenRowLine = 0x1000,
    gxDrawnAhead = 0x2000 // drawn before the rows (a run of plain headers): DrawCell leaves it out
};

// Whether a cell's grid lines lie on its right and bottom edge rather than its left and top:
// so by the line position, and always in the mirrored layout, whose spans take their lines
// from their last row and column.
inline BOOL GXLinesRightBottom(const CGXGridParam* pParam)
{
    return pParam != NULL && (pParam->m_nLinePosition != 0 || pParam->m_bMirroredLayout);
}

class CGXDrawingContext
{
  public:
    // Construction
    CGXDrawingContext(ROWCOL nClientRows, ROWCOL nClientCols);
    CGXDrawingContext(const CGXDrawingContext&) = delete;
    CGXDrawingContext& operator=(const CGXDrawingContext&) = delete;

    // Operations
    const CGXStyle*& Style(ROWCOL r, ROWCOL c)
    {
        return m_apStyles[r * m_nCols + c];
    }
    WORD& Flags(ROWCOL r, ROWCOL c)
    {
        return m_awFlags[r * m_nCols + c];
    }
    CRect CellRect(ROWCOL r, ROWCOL c) const
    {
        return CRect(m_anColLeft[c], m_anRowTop[r], m_anColLeft[c] + m_anColWidth[c],
                     m_anRowTop[r] + m_anRowHeight[r]);
    }

    // Implementation
    ROWCOL m_nRows;
    ROWCOL m_nCols;
    ROWCOL m_nTopRow = 0, m_nLeftCol = 0;
    ROWCOL m_nFrozenCols = 0, m_nFrozenRows = 0, m_nHeaderCols = 0, m_nHeaderRows = 0;
    CRect m_rectCurrentCell;
    CRect m_rectCell;
    // The cell DrawCell is called for was drawn ahead: an override still hears of it, the
    // grid's own drawing leaves it as it stands.
    BOOL m_bCellDrawnAhead = FALSE;
    int m_nOriginX = 0, m_nOriginY = 0;
    std::vector<int> m_anRowHeight, m_anColWidth;
    std::vector<int> m_anRowTop, m_anColLeft;
    std::vector<ROWCOL> m_anRowId, m_anColId; // one extra entry after the last
    std::vector<const CGXStyle*> m_apStyles;
    std::vector<WORD> m_awFlags;
    CGXControl* m_pCurrentControl = NULL;
    BOOL m_bMarkerDrawn = FALSE;
    BOOL m_bInvertSelection = FALSE;
    ROWCOL m_nClientTop = 0, m_nClientLeft = 0, m_nClientBottom = 0, m_nClientRight = 0;
    CDC* m_pDC = NULL;
    CRect m_rectClip;
    CGXCellPen m_penHorz, m_penVert;
    int m_nTextMargin = -1; // of static cells, once asked of the system
    // The style whose font the row being drawn has selected in place of the standard one, or
    // NULL: a cell that draws in the standard font selects it there.
    const CGXStyle* m_pRowFontStyle = NULL;
    // The grid lines waiting to be drawn together.
    CGXLineFills m_lineFills;

    CGXDrawingContext* m_pPrevious = NULL;
};
