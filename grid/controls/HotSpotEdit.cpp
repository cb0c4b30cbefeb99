// Hot-spot edit cells.
#include "grid/controls/HotSpotEdit.h"
#include "grid/controls/HotSpotButton.h"

IMPLEMENT_DYNAMIC(CGXHotSpotEdit, CGXEditControl)
GX_IMPLEMENT_CONTROL(CGXHotSpotEdit, CGXEditControl)

CGXHotSpotEdit::CGXHotSpotEdit(CGXGridCore* pGrid, UINT nID)
    : CGXEditControl(pGrid, nID), m_pButton(new CGXHotSpotButton(this))
{
    AddChild(m_pButton);
}

// The base binds the cell first, so the button is refreshed for the new cell.
void CGXHotSpotEdit::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXEditControl::Init(nRow, nCol);
    m_pButton->Refresh();
}

CRect CGXHotSpotEdit::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    // Starts from the rectangle of CGXStatic, not that of CGXEditControl, and keeps the button's
    // strip free of text.
    CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
    rect.right -= CGXHotSpotButton::s_nCellWidth;
    return rect;
}

CSize CGXHotSpotEdit::AddBorders(CSize size, const CGXStyle& style)
{
    // Counterpart of GetCellRect: text 40 wide is passed on as 53, so an auto-sized cell has room
    // for the button.
    return CGXEditControl::AddBorders(CSize(size.cx + CGXHotSpotButton::s_nCellWidth, size.cy), style);
}

void CGXHotSpotEdit::LayoutChildren(ROWCOL, ROWCOL, const CRect& rect)
{
    m_pButton->LayoutInCell(rect);
}

BOOL CGXHotSpotEdit::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL)
{
    return FALSE;
}
