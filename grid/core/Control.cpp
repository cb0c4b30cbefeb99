// The cell-control base: binding to a cell, its style copy, cell rectangles, the current-cell
// marker, frames and value texts. Editing, keys and the clipboard come with the edit control.
#include "grid/core/Control.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/GridCore.h"
#include "GridIds.h"

// Ties one reusable control object to a grid cell at a time and gives derived controls their
// default behaviour. Init records the cell and drops the former style copy, LoadStyle composes a
// new one when it is first needed, and Reset ends the binding. Reading and changing the bound
// cell's value goes through that copy, while StoreStyle writes to the grid itself and then
// discards a copy gone stale. Drawing, measuring and formatting take the cell and style as
// arguments, so they also serve cells the control is not bound to.
const GX_CONTROL_CLASSINFO CGXControl::controlClassCGXControl = {"CGXControl", NULL};

CGXControl::CGXControl(CGXGridCore* pGrid) : m_pGrid(pGrid)
{
}

CGXControl::~CGXControl()
{
    // The style is deleted directly and not passed to RecycleStyle, so destruction makes no call
    // on the grid.
    delete m_pStyle;
    if (m_pChildList != NULL)
    {
        // CPtrList holds bare pointers and frees none of them, so the children must be deleted one
        // by one before the list goes.
        POSITION pos = m_pChildList->GetHeadPosition();
        while (pos != NULL)
            delete (CGXChild*)m_pChildList->GetNext(pos);
        delete m_pChildList;
    }
    delete m_pCellTip;
}

const GX_CONTROL_CLASSINFO* CGXControl::GetControlClass() const
{
    return &controlClassCGXControl;
}

CRuntimeClass* CGXControl::GetWndRuntimeClass()
{
    return NULL;
}

// The NULL of a windowless control makes IsWndKindOf answer FALSE and lets DrawBackground go on
// when m_wActivateFlags is 4.
CWnd* CGXControl::GetWndPtr() const
{
    return NULL;
}

// The base keeps no active or modified state: the setters ignore their argument and the getters
// answer FALSE. Init and Reset call the setters for the sake of overriding controls.
void CGXControl::SetActive(BOOL)
{
}

BOOL CGXControl::IsActive()
{
    return FALSE;
}

void CGXControl::SetModify(BOOL)
{
}

BOOL CGXControl::GetModify()
{
    return FALSE;
}

BOOL CGXControl::Store()
{
    return FALSE;
}

// Walks from the object's own class record up through the base records. A record also matches by
// name, so two records at different addresses count as one class if their names are equal. pClass
// must not be null, since its name is read whenever the addresses differ.
BOOL CGXControl::IsKindOf(const GX_CONTROL_CLASSINFO* pClass) const
{
    for (const GX_CONTROL_CLASSINFO* p = GetControlClass(); p != NULL; p = p->m_pBaseClass)
        if (p == pClass || lstrcmpA(p->m_lpszClassName, pClass->m_lpszClassName) == 0)
            return TRUE;
    return FALSE;
}

BOOL CGXControl::IsWndKindOf(CRuntimeClass* pClass)
{
    CWnd* pWnd = GetWndPtr();
    return pWnd != NULL && pWnd->IsKindOf(pClass);
}

void CGXControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    m_nRow = nRow;
    m_nCol = nCol;
    m_bInit = TRUE;
    SetActive(FALSE);
    SetModify(FALSE);
    // The copy still belongs to the former cell, and LoadStyle would hand it out for the new one
    // if it stayed. Unlike Reset, this leaves the grid's cached current-cell style valid.
    FreeStyle(FALSE);
    m_pActiveChild = NULL;
    LayoutChildren(nRow, nCol, CGXControl::GetCellRect(nRow, nCol));
}

void CGXControl::Reset()
{
    // The binding flag is cleared last, so overrides of the calls before it still find the control
    // bound to its cell. The row and column keep their old values afterwards, which is why
    // IsInitAt tests the flag too.
    Hide();
    SetModify(FALSE);
    SetActive(FALSE);
    FreeStyle(TRUE);
    m_bInit = FALSE;
}

// The reference holds only until the next FreeStyle, which Init, Reset and StoreStyle may call.
// The binding is not tested here, and before the first Init the row and column are (ROWCOL)-1.
CGXStyle& CGXControl::LoadStyle()
{
    if (m_pStyle == NULL)
    {
        m_pStyle = m_pGrid->CreateStyle();
        m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, m_pStyle);
    }
    return *m_pStyle;
}

void CGXControl::FreeStyle(BOOL bReleaseCache)
{
    if (m_pStyle != NULL)
    {
        m_pGrid->RecycleStyle(m_pStyle);
        m_pStyle = NULL;
    }
    // The grid's cached style is invalidated even when this control held no copy of its own.
    if (bReleaseCache)
        m_pGrid->m_bCurrentCellStyleValid = FALSE;
}

CWnd* CGXControl::GetGridWnd() const
{
    return m_pGrid->GridWnd();
}

CFont* CGXControl::SelectStyleFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pReferenceStyle)
{
    return m_pGrid->SelectCellFont(pDC, style, pReferenceStyle);
}

CRect CGXControl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    // A null rectItem or pStyle is replaced by the grid's own answer for the cell; a caller that
    // draws passes both so that the result follows what it is drawing.
    CRect rect = rectItem != NULL ? CRect(rectItem) : m_pGrid->CalcCellRect(nRow, nCol);
    const CGXStyle& style = pStyle != NULL ? *pStyle : m_pGrid->LookupStyleRowCol(nRow, nCol);
    CRect inner;
    m_pGrid->SubtractBorders(inner, rect, style, TRUE);
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam != NULL && !pParam->m_bNoFrozenLineAdjust)
    {
        // The last frozen column (row) carries the frozen boundary line on its right (bottom).
        ROWCOL nFrozenCols = m_pGrid->GetFrozenCols(), nFrozenRows = m_pGrid->GetFrozenRows();
        // With 1 header column and 3 frozen ones, column 3 gives up a pixel on its right unless it
        // has a right border of its own. With a frozen count of 1, column 1 equals it but is not
        // beyond the headers, so nothing is taken off.
        if (m_pGrid->GetLinesOption(TRUE) && nCol > m_pGrid->GetHeaderCols() && nCol == nFrozenCols &&
            !style.HasBorder(CGXStyle::sideRight))
            inner.right--;
        if (m_pGrid->GetLinesOption(FALSE) && nRow > m_pGrid->GetHeaderRows() && nRow == nFrozenRows &&
            !style.HasBorder(CGXStyle::sideBottom))
            inner.bottom--;
    }
    return inner;
}

CSize CGXControl::AddBorders(CSize size, const CGXStyle& style)
{
    return m_pGrid->CalcBorderExtent(size.cx, size.cy, style);
}

CSize CGXControl::CalcSize(CDC*, ROWCOL, ROWCOL, const CGXStyle&, const CGXStyle*, BOOL)
{
    return CSize(0, 0);
}

BOOL CGXControl::HasValueText(ROWCOL, ROWCOL, const CGXStyle& style)
{
    return !style.GetValue().IsEmpty();
}

BOOL CGXControl::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL)
{
    return FALSE;
}

void CGXControl::DrawBackground(CDC* pDC, const CRect& rect)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam == NULL || pParam->m_bHideMarker)
        return;
    if (pParam->m_wActivateFlags == 4 && GetWndPtr() != NULL)
        return;
    // Visibility 0 goes on regardless of focus, 2 goes on only while the grid has the focus, and
    // any other value draws no marker.
    if (pParam->m_wMarkerVisibility == 2 ? !m_pGrid->HasFocus() : pParam->m_wMarkerVisibility != 0)
        return;
    CGXProperties* pProps = pParam->GetProperties();
    CString strKind;
    if (pProps != NULL)
        strKind = pProps->GetUserProperty(GX_IDS_UA_MARKER).GetValue();
    if (pProps != NULL && (strKind == pProps->m_sMarkerFrame || strKind == pProps->m_sMarkerFrameBold))
    {
        CGXCellPen pen(PS_SOLID, strKind == pProps->m_sMarkerFrameBold ? 2 : 1, RGB(0, 0, 0));
        static const int sides[] = {CGXStyle::sideTop, CGXStyle::sideBottom, CGXStyle::sideLeft,
                                    CGXStyle::sideRight};
        for (int nSide : sides)
            m_pGrid->DrawBorderLine(pen, rect, nSide, pDC, NULL);
        return;
    }
    if (pProps != NULL && strKind == pProps->m_sMarkerNone)
        return;
    // Missing properties and unknown kinds end up here as well and get the one-pixel inverted
    // marker.
    int w = pProps != NULL && strKind == pProps->m_sMarkerInvertBold ? 2 : 1;
    // Side strips first; top and bottom only between them, so no pixel is inverted twice.
    CRect strips[4] = {CRect(rect.left, rect.top, rect.left + w, rect.bottom),
                       CRect(rect.right - w, rect.top, rect.right, rect.bottom),
                       CRect(rect.left + w, rect.top, rect.right - w, rect.top + w),
                       CRect(rect.left + w, rect.bottom - w, rect.right - w, rect.bottom)};
    // For a cell of 10 by 6 pixels and w = 2, the sides cover x 0-2 and 8-10 at full height, and
    // top and bottom cover x 2-8 at y 0-2 and 4-6. In a very small cell a strip can come out empty
    // and is skipped. InvertRect undoes itself, so drawing the same marker again over it removes
    // it.
    for (const CRect& r : strips)
        if (!r.IsRectEmpty())
            pDC->InvertRect(&r);
}

void CGXControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                      const CGXStyle* /*pStandardStyle*/)
{
    // Children are laid out in the cell less its borders, not in a control's text rectangle. A
    // control without children has nothing to lay out or draw.
    if (GetChildCount() == 0)
        return;
    // One set of children serves every cell of this control, so their rectangles must be set for
    // this cell before they draw.
    LayoutChildren(nRow, nCol, CGXControl::GetCellRect(nRow, nCol, &rect, &style));
    // Children of the current cell draw active; which of them holds the focus they ask HasFocus.
    BOOL bActive = m_pGrid->IsCurrentCell(nRow, nCol) && !m_pGrid->IsPrinting();
    for (INT_PTR i = 0; i < GetChildCount(); i++)
        GetChild(i)->Draw(pDC, bActive, style);
}

void CGXControl::GetTextFromStyle(ROWCOL, ROWCOL, const CGXSortInfoEntry&, const CGXStyle& style,
                                  CString& strResult)
{
    strResult = style.GetValue();
}

BOOL CGXControl::GetCurrentText(CString& strResult)
{
    // A loaded copy that includes a value answers with that value unformatted. Otherwise a bound
    // control formats the value of its loaded style, and an unbound one gives an empty text.
    if (m_pStyle != NULL && m_pStyle->GetInclude(CGXStyle::ibValue))
        strResult = m_pStyle->GetValue();
    else if (m_bInit)
        FormatValueText(strResult, m_nRow, m_nCol, NULL, LoadStyle());
    else
        strResult.Empty();
    return TRUE;
}

// FALSE means that the control is unbound or the style includes no value, and strResult is then
// left untouched; an empty value that is included still answers TRUE.
BOOL CGXControl::GetValue(CString& strResult)
{
    if (!m_bInit)
        return FALSE;
    CGXStyle& style = LoadStyle();
    if (!style.GetInclude(CGXStyle::ibValue))
        return FALSE;
    strResult = style.GetValue();
    return TRUE;
}

// Changes only the control's copy of the style, so FreeStyle discards the new value unless it has
// been stored in the grid before.
void CGXControl::SetValue(LPCTSTR pszRawValue)
{
    if (m_bInit)
        LoadStyle().SetValue(pszRawValue);
}

// A given raw value takes precedence over the style's own. Format number 0 counts as no format,
// and the text then passes unchanged. FALSE comes back only when there is neither a raw value nor
// one in the style.
BOOL CGXControl::FormatValueText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue,
                                 const CGXStyle& style)
{
    BOOL bFormat = style.GetInclude(CGXStyle::ibFormat) && style.GetFormat() != 0;
    if (pszRawValue != NULL)
    {
        if (bFormat)
            GXGetDrawingAndFormatting()->FormatValueText(strResult, style, pszRawValue);
        else
            strResult = pszRawValue;
        return TRUE;
    }
    if (!style.GetInclude(CGXStyle::ibValue))
        return FALSE;
    if (bFormat)
        GXGetDrawingAndFormatting()->FormatValueText(strResult, style);
    else
        strResult = style.GetValue();
    return TRUE;
}

BOOL CGXControl::StoreStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType,
                            const CGXStyle* pOldStyle)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // The cell's own read-only attribute is looked for in pOldStyle alone; with a null pOldStyle
    // only the grid's read-only state can refuse the store.
    if (pParam != NULL && pParam->m_bProtectReadOnly &&
        (m_pGrid->IsReadOnly() ||
         (pOldStyle != NULL && pOldStyle->GetInclude(CGXStyle::ibReadOnly) && pOldStyle->GetReadOnly())))
        return FALSE;
    if (!m_pGrid->StoreStyleRowCol(nRow, nCol, pStyle, mode, nType))
        return FALSE;
    if (IsInitAt(nRow, nCol))
    {
        // Both the control's copy and the grid's cached style predate the store, so they go before
        // Refresh, whose overrides may load the style again.
        FreeStyle(TRUE);
        // A stored control attribute may give the cell another kind of control, so the grid's
        // remembered pointer to the current cell's control no longer holds.
        if (mode != gxExclude && pStyle != NULL && pStyle->GetInclude(CGXStyle::ibControl))
            m_pGrid->m_pCurrentCellControl = NULL;
        Refresh();
    }
    return TRUE;
}

// The index counts from 0: index 1 takes two lines off the list and answers the second. A list
// used up before that gives an empty text and FALSE. A negative index takes no line and answers
// TRUE with an empty text.
BOOL CGXControl::GetChoiceListItem(CString& strResult, LPCTSTR pszChoiceList, int nIndex)
{
    CString strList = pszChoiceList, strLine;
    for (int i = 0; i <= nIndex; i++)
    {
        if (strList.IsEmpty())
        {
            strResult.Empty();
            return FALSE;
        }
        GXTakeFirstLine(strList, strLine);
    }
    strResult = strLine;
    return TRUE;
}

void CGXControl::Hide()
{
}

void CGXControl::Refresh()
{
    if (!m_bInit)
        return;
    Hide();
    CWnd* pWnd = m_pGrid->GridWnd();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        // The rectangle is the whole cell, borders included, and is invalidated without erasing
        // the background.
        CRect rect = m_pGrid->CalcCellRect(m_nRow, m_nCol);
        pWnd->InvalidateRect(&rect, FALSE);
    }
}

void CGXControl::LayoutChildren(ROWCOL, ROWCOL, const CRect&)
{
}

void CGXControl::DrawFrame(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bForce)
{
    if (!bForce)
        return;
    m_pGrid->DrawBrushRect(pDC, rect, style.GetInterior());
    Draw3dFrame(pDC, rect, style);
}

void CGXControl::Draw3dFrame(CDC* pDC, const CRect& rect, const CGXStyle& style)
{
    UINT nKind = style.GetInclude(CGXStyle::ib3dFrame) ? style.GetDraw3dFrame() : 0;
    if (nKind != 1 && nKind != 2)
        return;
    CRect inner;
    m_pGrid->SubtractBorders(inner, rect, style, FALSE);
    // Only the left and top edges move out by a pixel: 10, 10, 50, 30 becomes 9, 9, 50, 30. Kinds
    // 1 and 2 then differ just in which of the two colours comes first.
    inner.left--;
    inner.top--;
    COLORREF crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT), crDark = ::GetSysColor(COLOR_BTNSHADOW);
    GXGetDrawingAndFormatting()->Draw3dFrame(pDC, inner.left, inner.top, inner.right, inner.bottom, 1,
                                             nKind == 1 ? crLight : crDark, nKind == 1 ? crDark : crLight);
}

BOOL CGXControl::IsReadOnly()
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bProtectReadOnly)
        return FALSE;
    if (m_pGrid->IsReadOnly())
        return TRUE;
    // The style is composed last, only when neither the protection setting nor the grid's own
    // state has settled the answer.
    CGXStyle& style = LoadStyle();
    return style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
}

// The control takes ownership, and its destructor deletes whatever is still in the list. The list
// is made with the first child, so a control without children carries none.
void CGXControl::AddChild(CGXChild* pChild)
{
    if (m_pChildList == NULL)
        m_pChildList = new CPtrList(10);
    m_pChildList->AddTail(pChild);
}

// Only unlinks the child; deleting it is then up to the caller. A child that is not in the list is
// ignored.
void CGXControl::RemoveChild(CGXChild* pChild)
{
    POSITION pos = m_pChildList != NULL ? m_pChildList->Find(pChild) : NULL;
    if (pos != NULL)
        m_pChildList->RemoveAt(pos);
}

CGXChild* CGXControl::GetChild(INT_PTR i) const
{
    // FindIndex walks from the head and gives NULL for an index out of range, which becomes a null
    // child.
    POSITION pos = m_pChildList != NULL ? m_pChildList->FindIndex(i) : NULL;
    return pos != NULL ? (CGXChild*)m_pChildList->GetAt(pos) : NULL;
}

void CGXControl::SetCellTip(CGXCellTipBase* pTip)
{
    // The control owns its tip, so a replaced one is deleted here and the last one in the
    // destructor. The comparison keeps setting the same tip again from deleting the object about
    // to be kept; NULL just removes the tip.
    if (m_pCellTip != pTip)
        delete m_pCellTip;
    m_pCellTip = pTip;
}

BOOL CGXControl::NeedCellTip(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    return m_pCellTip != NULL && m_pCellTip->NeedShowTip(nRow, nCol, style);
}

int CGXControl::GetCellTipKind(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    return m_pCellTip != NULL ? m_pCellTip->GetTipKind(nRow, nCol, style) : 0x7FFFFFFF;
}

void CGXControl::ShowCellTip(ROWCOL nRow, ROWCOL nCol, const CRect& rect, const CGXStyle& style)
{
    if (m_pCellTip != NULL)
        m_pCellTip->ShowTip(nRow, nCol, rect, style);
}

// Gives the validation message a wrapping, self-sizing style, both validation limits one and the
// same spin-edit style, and the right-to-left attribute a centred check box.
void CGXControl::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle msg;
    msg.SetWrapText(TRUE).SetAutoSize(TRUE);
    pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MSG, &msg);
    CGXStyle spin;
    spin.SetControl(GX_IDS_CTRL_SPINEDIT).SetWrapText(FALSE);
    pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MAX, &spin);
    pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MIN, &spin);
    CGXStyle check;
    check.SetControl(GX_IDS_CTRL_CHECKBOX3D)
        .SetHorizontalAlignment(DT_CENTER)
        .SetVerticalAlignment(DT_VCENTER);
    pStylesMap->AddUserAttribute(GX_IDS_UA_RTLREADING, &check);
}
