// Spin edit cells.
#include "grid/controls/SpinEdit.h"
#include "grid/controls/ArrowButton.h"
#include "grid/core/GridCore.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

// Steps the integer in an edit cell when one of its two arrow buttons is clicked. Bounds, start
// value and wrapping come from user attributes of the cell's style. A mouse press reads them into
// members, and the click that follows computes the new value from those members and the text in
// the edit window. The text rectangle, the measured size and the button layout all have to agree
// on the strip kept for the arrows.
IMPLEMENT_DYNAMIC(CGXSpinEdit, CGXEditControl)
GX_IMPLEMENT_CONTROL(CGXSpinEdit, CGXEditControl)

namespace
{
// Width the arrows take from the text.
const int arrowsWidth = 14;

// A whole number as text reads it: leading digits, anything else 0, held at the 32-bit bounds.
long long LeadingNumber(LPCTSTR psz)
{
    return strtol(psz, NULL, 10);
}
} // namespace

CGXSpinEdit::CGXSpinEdit(CGXGridCore* pGrid, UINT nID)
    : CGXEditControl(pGrid, nID), m_pUpButton(new CGXUpArrowButton(this)),
      m_pDownButton(new CGXDownArrowButton(this))
{
    AddChild(m_pUpButton);
    AddChild(m_pDownButton);
}

// The three number attributes are themselves edited in spin cells, the wrap attribute in a centred
// check box. ReadSettings reads the same four back as text.
void CGXSpinEdit::RegisterUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle number;
    number.SetControl(GX_IDS_CTRL_SPINEDIT).SetWrapText(FALSE);
    for (WORD nID : {GX_IDS_UA_SPINBOUND_MIN, GX_IDS_UA_SPINBOUND_MAX, GX_IDS_UA_SPINSTART})
        pStylesMap->AddUserAttribute(nID, &number);
    CGXStyle check;
    check.SetControl(GX_IDS_CTRL_CHECKBOX3D)
        .SetHorizontalAlignment(DT_CENTER)
        .SetVerticalAlignment(DT_VCENTER);
    pStylesMap->AddUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, &check);
}

void CGXSpinEdit::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXEditControl::Init(nRow, nCol);
    m_pUpButton->Refresh();
    m_pDownButton->Refresh();
    LoadStyle();
}

CRect CGXSpinEdit::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXStatic::GetCellRect(nRow, nCol, rectItem, pStyle);
    rect.right -= arrowsWidth;
    return rect;
}

// Adds back the width that GetCellRect takes away. Without it a cell sized to its text would be
// too narrow by the arrows' strip.
CSize CGXSpinEdit::AddBorders(CSize size, const CGXStyle& style)
{
    return CGXEditControl::AddBorders(CSize(size.cx + arrowsWidth, size.cy), style);
}

void CGXSpinEdit::LayoutChildren(ROWCOL, ROWCOL, const CRect& rect)
{
    CRect column;
    // For a cell from 0 to 100 across and 0 to 20 down the column is 85 to 99 by 1 to 19, split at
    // 10. The intersection keeps the buttons inside a cell narrower than 15 pixels.
    column.IntersectRect(rect, CRect(rect.right - 15, rect.top + 1, rect.right - 1, rect.bottom - 1));
    int mid = column.top + column.Height() / 2;
    m_pUpButton->SetRect(CRect(column.left, column.top, column.right, mid));
    m_pDownButton->SetRect(CRect(column.left, mid, column.right, column.bottom));
}

// An empty attribute means "not set", which the flags record separately because 0 is a valid
// bound. Text that is not a number counts as 0 and still sets the flag.
void CGXSpinEdit::ReadSettings(const CGXStyle& style)
{
    struct
    {
        WORD nID;
        BOOL* pbHas;
        long* pnValue;
    } bounds[] = {{GX_IDS_UA_SPINBOUND_MIN, &m_bHasMin, &m_nMinValue},
                  {GX_IDS_UA_SPINBOUND_MAX, &m_bHasMax, &m_nMaxValue},
                  {GX_IDS_UA_SPINSTART, &m_bHasStart, &m_nStartValue}};
    for (const auto& b : bounds)
    {
        CString strText = style.GetUserAttribute(b.nID).GetValueText();
        *b.pbHas = !strText.IsEmpty();
        *b.pnValue = atol(strText);
    }
    m_bWrap = atoi(style.GetUserAttribute(GX_IDS_UA_SPINBOUND_WRAP).GetValueText()) != 0;
}

BOOL CGXSpinEdit::LButtonDown(UINT nFlags, CPoint pt, UINT nHitState)
{
    // StepValue looks at the members only, so they must be those of the pressed cell before a
    // button reports its click.
    ReadSettings(LoadStyle());
    return CGXControl::LButtonDown(nFlags, pt, nHitState);
}

// With bounds 1 to 10 and wrapping, up from "10" gives 1 and down from "1" gives 10. Without
// wrapping both stay where they are. Wrapping needs both bounds, as the opposite one is the
// target.
long CGXSpinEdit::StepValue(const CString& strText, BOOL bUp) const
{
    long long v;
    // The first click in an empty cell yields the start value itself, in either direction and
    // without a step.
    if (m_bHasStart && strText.IsEmpty())
        v = m_nStartValue;
    else
    {
        v = LeadingNumber(strText);
        if (bUp)
        {
            if (!m_bHasMax || v < m_nMaxValue)
                v = std::min<long long>(v + 1, LONG_MAX); // no overflow to the other end
            else if (m_bWrap && m_bHasMin)
                v = m_nMinValue;
        }
        else
        {
            if (!m_bHasMin || v > m_nMinValue)
                v = std::max<long long>(v - 1, LONG_MIN);
            else if (m_bWrap && m_bHasMax)
                v = m_nMaxValue;
        }
    }
    // Typed text may lie outside the bounds: with 1 to 10, down from "50" steps to 49 and is then
    // held at 10. The maximum is applied last, so it wins if the minimum is larger.
    if (m_bHasMin)
        v = std::max<long long>(v, m_nMinValue);
    if (m_bHasMax)
        v = std::min<long long>(v, m_nMaxValue);
    return (long)v;
}

BOOL CGXSpinEdit::OnClickedButton(CGXChild* pChild)
{
    BOOL bWasActive = IsActive();
    if (!bWasActive)
    {
        if (!BeginEditing())
            return FALSE;
        SetActive(TRUE);
    }
    CString strText;
    // The text is read after activation, so the step starts from what the edit window shows,
    // including typing not yet stored.
    GetWindowText(strText);
    LoadStyle();
    // A read-only cell still becomes active and passes the click on, but its text stays as it is.
    if (!IsReadOnly())
    {
        CString strValue;
        strValue.Format(_T("%ld"), StepValue(strText, pChild == m_pUpButton));
        SetWindowText(strValue);
        SetModify(TRUE);
        NotifyModified();
        // Selecting everything lets the next typed digit replace the stepped value.
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
    }
    if (!bWasActive)
        Refresh();
    else
        UpdateEditWindow();
    return CGXControl::OnClickedButton(pChild);
}

BOOL CGXSpinEdit::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL)
{
    return FALSE;
}
