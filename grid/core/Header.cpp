// Header cells.
#include "grid/core/Header.h"
#include "grid/core/DIBPool.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/KeptPens.h"
#include "grid/core/Properties.h"
#include "grid/core/RangeList.h"
#include "GridIds.h"
#include <algorithm>
#include <typeinfo>
#include <vector>

// Draws header cells, either one at a time through Draw or many of a column through
// DrawColumnAhead. Draw decides whether the cell is marked, then paints background, edges and text
// in that order, with plain lines in place of the 3-D look while printing. DrawColumnAhead picks
// only unmarked headers with the plain look, groups their fills and edges, and flags their cells
// once they are complete. Both use DrawHeaderText for the text, and the edges in DrawColumnAhead
// must match those of DrawHeaderLook, so a change to one belongs in the other.
GX_IMPLEMENT_CONTROL(CGXHeader, CGXStatic)

namespace
{
const COLORREF rgbBlack = RGB(0, 0, 0), rgbWhite = RGB(255, 255, 255), rgbGrey = RGB(128, 128, 128);

// Callers pass sizes such as Width() - 1 of a cell less its borders, which can reach zero or less;
// nothing is drawn then.
void Line(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr)
{
    if (cx > 0 && cy > 0)
        GXFillSolidRect(pDC, x, y, cx, cy, cr);
}

// Whether the selection touches a row (bRows) or a column; whole rows, columns and the table
// touch every one.
BOOL SelectionTouches(CGXRangeList& list, BOOL bRows, ROWCOL n)
{
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CGXCellRange* p = list.GetNext(pos);
        // The table counts even when IsValid says no; other invalid ranges are passed over.
        if (!p->IsValid() || p->IsTable())
        {
            if (p->IsTable())
                return TRUE;
            continue;
        }
        if (bRows ? p->IsCols() : p->IsRows())
            return TRUE;
        // Both ends belong to the range: one from row 3 to row 5 touches rows 3, 4 and 5.
        if (bRows ? (n >= p->top && n <= p->bottom) : (n >= p->left && n <= p->right))
            return TRUE;
    }
    return FALSE;
}
} // namespace

CGXHeader::CGXHeader(CGXGridCore* pGrid) : CGXStatic(pGrid)
{
}

// DrawFocusRect works by XOR, so a second call with the same rectangle takes the first one away.
void CGXHeader::DrawBackground(CDC* pDC, const CRect& rect)
{
    pDC->DrawFocusRect(rect);
}

BOOL CGXHeader::IsMarkedHeaderCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    if (CGXControl::IsMarkedHeaderCell(nRow, nCol, style))
        return TRUE;
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam == NULL || !pParam->m_bSpreadsheetHeaders)
        return FALSE;
    // Used as the last header indexes, not as counts: with 0, row 0 or column 0 alone is a header.
    // A corner cell, within both, gets neither selection test below.
    ROWCOL nHeaderRows = m_pGrid->GetHeaderRows(), nHeaderCols = m_pGrid->GetHeaderCols();
    if (nCol <= nHeaderCols && nRow > nHeaderRows)
        return SelectionTouches(pParam->m_SelectedRanges, TRUE, nRow);
    if (nRow <= nHeaderRows && nCol > nHeaderCols)
        return SelectionTouches(pParam->m_SelectedRanges, FALSE, nCol);
    return FALSE;
}

void CGXHeader::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& styleIn,
                     const CGXStyle* pStandardStyle)
{
    // 1. Nothing at all for a header narrower or lower than 2 pixels.
    if (rect.Width() < 2 || rect.Height() < 2)
        return;
    CGXGridParam* pParam = m_pGrid->GetParam();
    BOOL bSheet = pParam != NULL && pParam->m_bSpreadsheetHeaders;

    // 2. Marked; the spreadsheet look inverts it and sets the weight.
    BOOL bMarked = IsMarkedHeaderCell(nRow, nCol, styleIn);
    CGXStyle styleSheet;
    const CGXStyle* pStyle = &styleIn;
    if (bSheet)
    {
        // Works on a copy, so the caller's style keeps its own weight. The weight is set from
        // bMarked before it is inverted below.
        styleSheet = styleIn;
        styleSheet.MergeFont(CGXFont().SetWeight(bMarked ? FW_BOLD : FW_NORMAL), gxOverride);
        pStyle = &styleSheet;
        // From here on bMarked means "draw pushed": with the spreadsheet look the unmarked headers
        // are drawn pushed, with their text shifted, and the marked ones raised.
        bMarked = !bMarked;
    }
    const CGXStyle& style = *pStyle;
    CRect rectText = GetCellRect(nRow, nCol, &rect, &style);

    // 3. - 4. Font, background and the style's own frame.
    CFont* pOldFont = m_pGrid->SelectCellFont(pDC, style, pStandardStyle);
    if (m_pGrid->IsBackgroundPending())
        m_pGrid->DrawBrushRect(pDC, rect, style.GetInterior());
    Draw3dFrame(pDC, rect, style);
    CRect rectInner;
    m_pGrid->SubtractBorders(rectInner, rect, style, TRUE);

    // 5. The header look, unless the style asks for a 3-D frame of its own (the standard style
    // holds frame 0, which is none).
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    // Printing takes precedence over everything else here, so neither flag3dHeader nor a frame in
    // the style matters on paper.
    if (m_pGrid->IsPrinting())
        DrawPrintedLines(pDC, rect, nRow, nCol, style);
    else if ((!style.GetInclude(CGXStyle::ib3dFrame) || style.GetDraw3dFrame() == 0) && pProps != NULL &&
             pProps->m_abFlags[CGXProperties::flag3dHeader])
        DrawHeaderLook(pDC, rectInner, bMarked, bSheet);

    // 6. - 8. The text, moved by one pixel when pushed.
    if (bMarked)
        rectText.OffsetRect(1, 1);
    // rect is passed unshifted because it is the clip: pushed text moves by a pixel but still ends
    // at the cell's edge.
    DrawHeaderText(pDC, rect, rectText, nRow, nCol, style);

    // 9.
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    // Put back only after the base class has drawn, so that its part runs with the cell's font
    // too.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CGXHeader::DrawColumnAhead(CGXGridCore* pGrid, CGXDrawingContext& ctx, ROWCOL c)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    // Cases where the whole column is left to the normal drawing. Nothing has been drawn or
    // flagged yet, so returning here costs only the grouping.
    if (pGrid->IsPrinting() || pParam == NULL || pParam->m_bSpreadsheetHeaders ||
        pParam->m_bTransparentBackground || pProps == NULL ||
        !pProps->m_abFlags[CGXProperties::flag3dHeader] || ctx.m_anColWidth[c] < 2)
        return;
    // 1. The headers that draw as Draw would: a header control itself (not a kind drawing
    // otherwise), not marked, without a frame or children of its own, not the current cell.
    struct Item
    {
        ROWCOL r;
        CGXHeader* pHeader;
        CRect rect, rectInner;
    };
    std::vector<Item> items;
    items.reserve(ctx.m_nRows);
    ROWCOL nRowCount = pGrid->GetRowCount(), nCol = ctx.m_anColId[c];
    for (ROWCOL r = 0; r < ctx.m_nRows; r++)
    {
        const CGXStyle* pStyle = ctx.Style(r, c);
        ROWCOL nRow = ctx.m_anRowId[r];
        // The height test repeats the 2-pixel limit of Draw, as the width test above does for the
        // column.
        if (pStyle == NULL || nRow > nRowCount || ctx.m_anRowHeight[r] < 2 || (ctx.Flags(r, c) & gxCovered))
            continue;
        CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
        // The frame test is the one Draw makes, with frame 0 counting as none. A header refused
        // here keeps its flags and so is not taken as drawn.
        if (!IsPlainHeader(pControl) ||
            (pStyle->GetInclude(CGXStyle::ib3dFrame) && pStyle->GetDraw3dFrame() != 0) ||
            pGrid->IsCurrentCell(nRow, nCol) || pControl->IsMarkedHeaderCell(nRow, nCol, *pStyle))
            continue;
        // The cast relies on IsPlainHeader, which accepts only objects whose exact type is
        // CGXHeader.
        Item item{r, (CGXHeader*)pControl, ctx.CellRect(r, c), CRect()};
        pGrid->SubtractBorders(item.rectInner, item.rect, *pStyle, TRUE);
        // With an inner width of 1, left and right - 1 are the same column and the top light line
        // would have no length.
        if (item.rectInner.Width() >= 2 && item.rectInner.Height() >= 2)
            items.push_back(item);
    }
    // A single header leaves nothing to group.
    if (items.size() < 2)
        return;

    // 2. Backgrounds: neighbours of one brush in one fill.
    CDC* pDC = ctx.m_pDC;
    // Only directly adjoining client rows are joined, as a fill across a gap would paint over a
    // cell that was not picked. Items in rows 0, 1 and 3 with one brush give two fills, rows 0 to
    // 1 and row 3.
    for (size_t i = 0; i < items.size();)
    {
        const CGXCellBrush& brush = ctx.Style(items[i].r, c)->GetInterior();
        CRect rect = items[i].rect;
        size_t j = i + 1;
        for (; j < items.size() && items[j].r == items[j - 1].r + 1 &&
               ctx.Style(items[j].r, c)->GetInterior() == brush;
             j++)
            rect.bottom = items[j].rect.bottom;
        pGrid->DrawBrushRect(pDC, rect, brush);
        i = j;
    }

    // 3. The edges DrawHeaderLook gives an unmarked header, as one-pixel lines of two points each:
    // a line leaves out its end point, as the fills end before theirs.
    std::vector<POINT> aptLight, aptDark;
    // Two lines of two points for each header, in each colour.
    aptLight.reserve(4 * items.size());
    aptDark.reserve(4 * items.size());
    for (const Item& item : items)
    {
        const CRect& r = item.rectInner;
        // For an inner rectangle from (0, 0) to (20, 10) the light lines cover x 0 to 18 at y 0
        // and y 0 to 8 at x 0. The dark ones cover all of x 19 and all of y 9, so the corners at
        // top right and bottom left are dark.
        aptLight.insert(aptLight.end(),
                        {{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.top}, {r.left, r.bottom - 1}});
        aptDark.insert(
            aptDark.end(),
            {{r.right - 1, r.top}, {r.right - 1, r.bottom}, {r.left, r.bottom - 1}, {r.right, r.bottom - 1}});
    }
    // One array serves both colours because both lists have the same length: 10 headers give 40
    // points and 20 counts in each.
    std::vector<DWORD> anCounts(aptLight.size() / 2, 2);
    auto lines = [&](const std::vector<POINT>& apt, COLORREF cr) {
        HPEN hPen = CGXKeptPens::Solid(cr);
        if (hPen == NULL)
            return;
        // The pen belongs to CGXKeptPens, which may delete it at a later call, so it must not stay
        // selected after the lines are drawn.
        HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
        ::PolyPolyline(pDC->m_hDC, apt.data(), anCounts.data(), (DWORD)anCounts.size());
        ::SelectObject(pDC->m_hDC, hOldPen);
    };
    lines(aptLight, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The shadow colour DrawHeaderLook uses without the spreadsheet look, which was ruled out at
    // the top.
    lines(aptDark, rgbBlack);

    // 4. The texts, each in its font, on a transparent background set once (each text would set
    // it and put it back); the rows leave the headers out.
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (const Item& item : items)
    {
        const CGXStyle& style = *ctx.Style(item.r, c);
        ROWCOL nRow = ctx.m_anRowId[item.r];
        CFont* pOldFont = pGrid->SelectCellFont(pDC, style, &pGrid->GetDefaultBaseStyle());
        CRect rect = item.rect;
        // The text rectangle needs no one-pixel shift, since marked headers were not picked.
        item.pHeader->DrawHeaderText(pDC, rect, item.pHeader->GetCellRect(nRow, nCol, &rect, &style), nRow,
                                     nCol, style);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
        // Set last, when background, edges and text are all there, because the rows then skip the
        // cell altogether.
        ctx.Flags(item.r, c) |= gxDrawnAhead;
    }
    pDC->SetBkMode(nOldMode);
}

BOOL CGXHeader::IsPlainHeader(const CGXControl* pControl)
{
    // The exact type is compared, so a derived class fails even if it overrides nothing. The NULL
    // test must come first: typeid on a dereferenced null pointer throws.
    return pControl != NULL && typeid(*pControl) == typeid(CGXHeader) && pControl->GetChildCount() == 0;
}

void CGXHeader::DrawHeaderLook(CDC* pDC, const CRect& r, BOOL bMarked, BOOL bSheet)
{
    COLORREF crShadow = bSheet ? rgbGrey : rgbBlack;
    if (bMarked)
    {
        // Stops one pixel short of the right edge; the vertical line below has the full height and
        // fills that corner.
        Line(pDC, r.left, r.bottom - 1, r.Width() - 1, 1, crShadow);
        Line(pDC, r.right - 1, r.top, 1, r.Height(), crShadow);
        if (bSheet)
            Line(pDC, r.left, r.top, 1, r.Height() - 1, rgbWhite);
        return;
    }
    GXGetDrawingAndFormatting()->Draw3dFrame(pDC, r.left, r.top, r.right, r.bottom, 1,
                                             ::GetSysColor(COLOR_BTNHIGHLIGHT), crShadow);
    if (!bSheet)
        return;
    // The spreadsheet look draws over the frame just made, and the order counts. For a rectangle
    // from (0, 0) to (20, 10) black lies at y 9 and x 19, grey just inside at y 8 and x 18, and
    // the grey bottom line replaces the last pixel of this white one.
    Line(pDC, r.left, r.top, 1, r.Height() - 1, rgbWhite);
    Line(pDC, r.left, r.bottom - 1, r.Width() - 1, 1, rgbBlack);
    Line(pDC, r.right - 1, r.top, 1, r.Height(), rgbBlack);
    Line(pDC, r.left, r.bottom - 2, r.Width() - 1, 1, crShadow);
    Line(pDC, r.right - 2, r.top + 1, 1, r.Height() - 2, crShadow);
}

void CGXHeader::DrawPrintedLines(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // A header control may also sit in a body cell, which gets no such lines.
    if (nRow > m_pGrid->GetHeaderRows() && nCol > m_pGrid->GetHeaderCols())
        return;
    // A border the style does not hold at all is not a null pen, so it adds no line.
    auto isNull = [&](int side) {
        return style.HasBorder(side) && style.GetBorder(side).GetStyle() == PS_NULL;
    };
    if (m_pGrid->GetLinesOption(FALSE) && isNull(CGXStyle::sideBottom))
        Line(pDC, rect.left, rect.bottom - 1, rect.Width(), 1, rgbBlack);
    if (m_pGrid->GetLinesOption(TRUE) && isNull(CGXStyle::sideRight))
        Line(pDC, rect.right - 1, rect.top, 1, rect.Height(), rgbBlack);
}

void CGXHeader::DrawHeaderText(CDC* pDC, const CRect& rect, CRect rectText, ROWCOL nRow, ROWCOL nCol,
                               const CGXStyle& style)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    BOOL bBlackWhite = m_pGrid->IsPrinting() && pProps != NULL && pProps->GetBlackWhite();
    CString strText;
    FormatValueText(strText, nRow, nCol, NULL, style);
    // The text is first tried as the name of a picture. A picture is placed in the whole cell, not
    // in rectText, so it does not move when the header is pushed.
    HANDLE hDIB = strText.IsEmpty() ? NULL : GXGetDIBPool()->GetDIB(strText);
    if (hDIB != NULL)
    {
        GXDrawDIB(pDC, hDIB, rect, 0, GXGetDIBAlignment(style), NULL);
        return;
    }
    if (strText.IsEmpty())
        return;
    // DT_NOPREFIX keeps an ampersand as a character: "R&D" shows as written, with no underlined D.
    UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment() | DT_NOPREFIX |
                   (style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE);
    // Lives to the end of the function, so its colours hold for whichever of the three calls below
    // draws the text.
    CGXDrawingAndFormatting::TextColors colors(pDC, bBlackWhite ? rgbBlack : style.GetTextColor(),
                                               CLR_INVALID, TRANSPARENT);
    CRect rectClip = rect;
    CGXDrawingAndFormatting* pDraw = GXGetDrawingAndFormatting();
    const CGXFont* pFont = style.GetInclude(CGXStyle::ibFont) ? style.GetFontPtr() : NULL;
    // Rotation is tested first: a style with both an orientation and an ellipsis type is drawn
    // rotated, and the ellipsis type is not looked at. An orientation of 0 counts as none.
    if (pFont != NULL && pFont->GetIncludeOrientation() && pFont->GetOrientation() != 0)
        pDraw->DrawRotatedText(pDC, strText, strText.GetLength(), rectText.left, rectText.top, rectText.right,
                               rectText.bottom, nFormat, pFont->GetOrientation(), &rectClip);
    else if (style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE))
        pDraw->DrawTextWithEllipsis(pDC, strText, strText.GetLength(), rectText.left, rectText.top,
                                    rectText.right, rectText.bottom, nFormat, &rectClip,
                                    (int)style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetLongValue());
    else
        pDraw->DrawTextLikeMultiLineEdit(pDC, strText, strText.GetLength(), rectText.left, rectText.top,
                                         rectText.right, rectText.bottom, nFormat, &rectClip);
}
