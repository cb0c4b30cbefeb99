// Edit cells with a scroll bar.
#include "grid/controls/VScrollEdit.h"

// An edit cell that reserves room for a vertical scroll bar: calculating the edit style sets
// m_bForceVScroll, and from then on cell rectangles requested with a style are narrower by the
// bar's width.
IMPLEMENT_DYNAMIC(CGXVScrollEdit, CGXEditControl)
GX_IMPLEMENT_CONTROL(CGXVScrollEdit, CGXEditControl)

CGXVScrollEdit::CGXVScrollEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID)
{
}

CRect CGXVScrollEdit::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
    // Without a style the caller gets the base class's full rectangle.
    if (pStyle != NULL && m_bForceVScroll)
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    return rect;
}

DWORD CGXVScrollEdit::CalcEditStyle(CRect& rect, const CGXStyle& style)
{
    m_bForceVScroll = TRUE;
    return CGXEditControl::CalcEditStyle(rect, style);
}

BOOL CGXVScrollEdit::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL)
{
    return FALSE;
}
