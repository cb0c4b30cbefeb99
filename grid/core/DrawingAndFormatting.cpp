// Text drawing like a multi-line edit control, static cell content and frames.
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/AppData.h"
#include "grid/core/Control.h"
#include "grid/core/DIBPool.h"
#include "grid/core/GridCore.h"
#include "grid/core/PatternTable.h"
#include "grid/core/SysColorTable.h"
#include "grid/core/TextMeasure.h"
#include "Edit.h"
#include "MetaFileDC.h"
#include "GridIds.h"
#include <mbstring.h>
#include <algorithm>
#include <stdlib.h>
#include <vector>

// Lays out and draws cell text, frames and bitmaps through one shared object, and splits, searches
// and sorts lists of text lines. One line breaker serves drawing, counting and hit-testing: it
// gives line starts and lengths as byte offsets into the string, so the three break lines alike.
// It measures with the font selected in the DC, which the caller must select first. DrawStaticCell
// brings the parts together: it gets the display text, draws the bitmap it names or the text
// itself in one of three ways, and then lets the base control draw. Colours and modes changed on a
// DC are put back afterwards.
CGXDrawingAndFormatting* AFXAPI GXGetDrawingAndFormatting()
{
    static CGXDrawingAndFormatting s_drawing;
    return &s_drawing;
}

CGXDrawingAndFormatting::~CGXDrawingAndFormatting()
{
}

// FromHandle gives a temporary wrapper that MFC owns and deletes in idle time, so callers must
// neither delete it nor keep it.
CBitmap* CGXDrawingAndFormatting::GetPatternBitmap(int n)
{
    HBITMAP hbm = GXGetPatternBitmap(n);
    return hbm != NULL ? CBitmap::FromHandle(hbm) : NULL;
}

static int LineHeightOf(const TEXTMETRIC& tm)
{
    // Heights of 20 and more lose one pixel: 18 + 3 gives 20, while 16 + 2 stays 18. Layout,
    // drawing and hit-testing all take the height from here; a different value in one of them
    // would put its lines elsewhere.
    int n = tm.tmHeight + tm.tmExternalLeading;
    return n >= 20 ? n - 1 : n;
}

int CGXDrawingAndFormatting::GetLineHeight(CDC* pDC)
{
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    return LineHeightOf(tm);
}

// -- Line breaking ------------------------------------------------------------------------------

// BreakLines in the selected font, measured by the caller's measure. Each line's width goes to
// anWidths (when given) where the text was measured up to the line's end, else -1.
static int LayOutLines(const CGXTextMeasure& measure, LPCTSTR lpszString, int nCount, LPRECT rect,
                       UINT nFormat, int* anStarts, int* anLengths, int* anWidths, int nMaxLines)
{
    const TEXTMETRIC& tm = measure.GetTextMetrics();
    // At least 1, because the height is divided by it below.
    int nLineHeight = std::max(1, LineHeightOf(tm));
    int nHeight = rect->bottom - rect->top;
    // One line is allowed however low the rectangle is. With lines of 16, a height of 20 gives 1
    // (20 - 5 is not above 16), and a height of 40 gives 1 + 40 / 16 = 3, the third only partly
    // visible.
    int nAllowed = 1 + (nHeight - nLineHeight / 3 > nLineHeight ? nHeight / nLineHeight : 0);
    nMaxLines = std::min(nMaxLines, (int)CGXDrawingAndFormatting::maxLines);
    // A line may be one pixel wider than the rectangle before it counts as too wide.
    int nLimit = rect->right - rect->left + 1;
    // DT_SINGLELINE wins when both flags are set.
    BOOL bWrap = (nFormat & DT_WORDBREAK) != 0 && !(nFormat & DT_SINGLELINE);
    const unsigned char* s = (const unsigned char*)lpszString;
    // A lead byte takes its trail byte along, so a double-byte character is not split. A lead byte
    // at the very end counts as one byte, which keeps the index within nCount.
    auto charLen = [&](int i) { return (i + 1 < nCount && _ismbblead(s[i])) ? 2 : 1; };
    auto width = [&](int from, int len) { return measure.GetTextWidth(lpszString + from, len); };

    int nLines = 0, i = 0;
    BOOL bWhole = FALSE;
    // A text of printable ASCII that fits whole is one line however it wraps: the usual cell's
    // text, measured once and not walked word by word.
    if (nMaxLines >= 1 &&
        std::all_of(s, s + nCount, [](unsigned char ch) { return ch >= 0x20 && ch < 0x7F; }))
    {
        // No line break can be in the text here, since control characters fail the test above. If
        // the text is too wide, the loop below starts with nothing written.
        int nWidth = width(0, nCount);
        if (nWidth <= nLimit)
        {
            anStarts[0] = 0;
            anLengths[0] = nCount;
            if (anWidths != NULL)
                anWidths[0] = nWidth;
            nLines = 1;
            bWhole = TRUE;
        }
    }
    while (!bWhole && nLines < nAllowed && nLines < nMaxLines)
    {
        // Lines after the first drop their leading spaces, so a wrapped word starts at the edge.
        if (nLines > 0)
            while (i < nCount && s[i] == ' ')
                i++;
        // nEnd is the end of the line's own text and i the place where the next line goes on. They
        // part at a line break, whose bytes belong to no line.
        int nStart = i, nEnd = i, nWords = 0, nLineWidth = 0;
        BOOL bBreak = FALSE, bOverflow = FALSE;
        while (i < nCount)
        {
            if (s[i] == '\r' || s[i] == '\n')
            {
                bBreak = TRUE;
                break;
            }
            // A word: up to the next space or line break, with its trailing spaces.
            int j = i;
            while (j < nCount && s[j] != ' ' && s[j] != '\r' && s[j] != '\n')
                j += charLen(j);
            while (j < nCount && s[j] == ' ')
                j++;
            // Measured from the start of the line instead of adding up words, so it is the width
            // of the string as it will be drawn, trailing spaces included.
            int nWidth = width(nStart, j - nStart);
            if (nWidth > nLimit)
            {
                bOverflow = TRUE;
                // nEnd and nLineWidth still describe the words that fitted, and i stands at the
                // word that will open the next line.
                if (bWrap && nWords >= 1)
                    break; // the line ends before the overflowing word
                // A word too long (or no wrap): cut at the last character that fits.
                int k = i;
                // Adds one character at a time. In a rectangle 50 wide the limit is 51: at 8
                // pixels a character, six fit (48) and the seventh (56) ends the loop.
                while (k < j)
                {
                    nWidth = width(nStart, k + charLen(k) - nStart);
                    if (nWidth > nLimit)
                        break;
                    k += charLen(k);
                    nLineWidth = nWidth;
                }
                if (k == nStart)
                {
                    // Without this step i would stay put in a rectangle narrower than one
                    // character, and the layout would produce empty lines without getting further
                    // in the text.
                    k += charLen(k); // at least one character
                    // The forced character has no width that fits, so -1 tells DrawLine to measure
                    // it.
                    nLineWidth = -1;
                }
                i = k;
                nEnd = k;
                break;
            }
            i = j;
            nEnd = j;
            nLineWidth = nWidth;
            nWords++;
        }
        anStarts[nLines] = nStart;
        anLengths[nLines] = nEnd - nStart;
        if (anWidths != NULL)
            anWidths[nLines] = nLineWidth;
        nLines++;
        if (bBreak)
        {
            // "\r\n" is one break of two bytes; a single '\r' or '\n' is one break of one byte.
            i += (s[i] == '\r' && i + 1 < nCount && s[i + 1] == '\n') ? 2 : 1;
            // For "a\r\n" this gives two lines, start 0 with length 1 and start 3 with length 0.
            if (i >= nCount && nLines < nAllowed && nLines < nMaxLines)
            {
                // A text that ends right after a break has one more, empty line.
                anStarts[nLines] = i;
                anLengths[nLines] = 0;
                if (anWidths != NULL)
                    anWidths[nLines] = 0;
                nLines++;
                break;
            }
        }
        // Without wrapping only a line break leads to a further line; a line cut for its width
        // ends the layout and leaves the rest of the text out.
        if (i >= nCount || (!bWrap && !bBreak) || (!bWrap && bOverflow))
            break;
        // Single-line text ends at its first line break.
        if (!bWrap && bBreak && (nFormat & DT_SINGLELINE))
            break;
    }

    // Vertical alignment of what was laid out.
    int nUsed = nLines * nLineHeight;
    // The caller's rect->top becomes the y of the first line. One line of 16 in a height of 40
    // leaves 24 free: centred it moves down 12 plus half the external leading, at the bottom it
    // moves down 24. Text that fills the height or more stays at the top.
    int nFree = nHeight - nUsed;
    if (nFree > 0)
    {
        if (nFormat & DT_VCENTER)
            rect->top += nFree / 2 + tm.tmExternalLeading / 2;
        else if (nFormat & DT_BOTTOM)
            rect->top += nFree;
    }
    return nLines;
}

// Returns the number of lines, at most nMaxLines, and moves rect->top for vertical alignment. NULL
// or empty text returns 0 and leaves the arrays and the rectangle as they were; a negative nCount
// means the text ends at its zero.
int CGXDrawingAndFormatting::BreakLines(CDC* pDC, LPCTSTR lpszString, int nCount, LPRECT rect, UINT nFormat,
                                        int* anStarts, int* anLengths, int nMaxLines)
{
    if (lpszString == NULL)
        return 0;
    if (nCount < 0)
        nCount = lstrlenA(lpszString);
    if (nCount == 0)
        return 0;
    CGXTextMeasure measure(pDC);
    return LayOutLines(measure, lpszString, nCount, rect, nFormat, anStarts, anLengths, NULL, nMaxLines);
}

// Counts only the lines that the rectangle's height admits: ten lines of text in a rectangle that
// admits three give 3. To count a whole text, pass a bottom far enough down; maxLines still caps
// the result.
int CGXDrawingAndFormatting::CountLines(CDC* pDC, LPCTSTR lpszString, int nCount, int left, int top,
                                        int right, int bottom, UINT nFormat)
{
    int anStarts[maxLines], anLengths[maxLines];
    CRect rect(left, top, right, bottom);
    return BreakLines(pDC, lpszString, nCount, &rect, nFormat, anStarts, anLengths, maxLines);
}

// Draws one laid-out line aligned in the rectangle; a line wider than the rectangle is clipped.
// nWidth is the line's measured width, or -1.
static void DrawLine(CDC* pDC, LPCTSTR psz, int nLen, int y, const CRect& rect, UINT nFormat, int nWidth = -1)
{
    // Passing the width from the layout saves measuring the text a second time.
    if (nWidth < 0)
        nWidth = nLen > 0 ? pDC->GetTextExtent(psz, nLen).cx : 0;
    int x = rect.left;
    if (nFormat & DT_RIGHT)
        x = rect.right - nWidth;
    else if (nFormat & DT_CENTER)
        x = rect.left + (rect.Width() - nWidth) / 2;
    // A line wider than the rectangle starts at the left edge whatever its alignment, so its
    // beginning stays visible and its end is clipped.
    if (x < rect.left)
        x = rect.left;
    // Clipped also when the extent fits: glyphs may reach past their advance, and what spills into
    // a neighbour would stay there or not depending on which cell is painted last.
    pDC->ExtTextOut(x, y, ETO_CLIPPED, &rect, psz, (UINT)nLen, NULL);
}

// With gxNoEllipse neither dots nor pound signs are put in, and the loop does not stop early: a
// partly visible last line is drawn and clipped.
int CGXDrawingAndFormatting::DrawTextLikeMultiLineEdit(CDC* pDC, LPCTSTR lpszString, int nCount, int left,
                                                       int top, int right, int bottom, UINT nFormat, LPRECT)
{
    return DrawTextWithEllipsis(pDC, lpszString, nCount, left, top, right, bottom, nFormat, NULL,
                                gxNoEllipse);
}

int CGXDrawingAndFormatting::DrawTextWithEllipsis(CDC* pDC, LPCTSTR lpszString, int nCount, int left, int top,
                                                  int right, int bottom, UINT nFormat, LPRECT,
                                                  int nEllipseMode)
{
    if (lpszString == NULL)
        return 0;
    if (nCount < 0)
        nCount = lstrlenA(lpszString);
    int anStarts[maxLines], anLengths[maxLines], anWidths[maxLines];
    // The layout moves the top of rectText down for the alignment, while rect keeps the cell's
    // full area for clipping and for the test against the bottom.
    CRect rectText(left, top, right, bottom);
    CRect rect(left, top, right, bottom);
    // The font's metrics once, and each line's width as the layout measured it.
    CGXTextMeasure measure(pDC);
    const TEXTMETRIC& tm = measure.GetTextMetrics();
    int nLines = nCount > 0 ? LayOutLines(measure, lpszString, nCount, &rectText, nFormat, anStarts,
                                          anLengths, anWidths, maxLines)
                            : 0;
    int nLineHeight = LineHeightOf(tm);
    int y = rectText.top;
    for (int n = 0; n < nLines; n++, y += nLineHeight)
    {
        LPCTSTR psz = lpszString + anStarts[n];
        int nLen = anLengths[n];
        // True unless a whole further line and three quarters of an ascent fit below this one.
        // With lines of 16 and an ascent of 12, a line at y = 0 is the last when the bottom is
        // under 16 + 9 + 16 = 41.
        BOOL bLastFitting = y + nLineHeight + tm.tmAscent * 3 / 4 + nLineHeight > rect.bottom;
        BOOL bLastLine = n == nLines - 1;
        // True when bytes of the text follow this line, be it cut, wrapped or ended by a break.
        BOOL bMore = anStarts[n] + nLen < nCount;
        if (nEllipseMode == gxDotEllipse && (bLastFitting || bLastLine) && bMore && nLen >= 2)
        {
            // The line's characters and dots, one character less while too wide.
            CString strLine(psz, nLen);
            CString strDots = "...";
            while (strLine.GetLength() > 1 && pDC->GetTextExtent(strLine + strDots).cx > rect.Width())
                strLine = strLine.Left(strLine.GetLength() - 1);
            // With one character left the dots give way in turn: "A...", "A..", "A." and at last
            // "A" alone, which DrawLine clips if it is still too wide.
            while (strLine.GetLength() == 1 && !strDots.IsEmpty() &&
                   pDC->GetTextExtent(strLine + strDots).cx > rect.Width())
                strDots = strDots.Left(strDots.GetLength() - 1);
            CString strOut = strLine + strDots;
            DrawLine(pDC, strOut, strOut.GetLength(), y, rect, nFormat);
            break;
        }
        // Pound signs replace single-line text that was cut or is too wide, so a shortened number
        // cannot be taken for a smaller one.
        if (nEllipseMode == gxPoundEllipse && (nFormat & DT_SINGLELINE) &&
            (bMore || pDC->GetTextExtent(psz, std::max(nLen, 1)).cx > rect.Width()))
        {
            int nPound = pDC->GetTextExtent("#", 1).cx;
            // As many signs as fit whole: 50 pixels and a sign of 7 give 7. At least one is drawn,
            // clipped in a narrower cell.
            int nFit = nPound > 0 ? rect.Width() / nPound : 0;
            CString strPounds('#', nFit > 0 ? nFit : 1);
            DrawLine(pDC, strPounds, strPounds.GetLength(), y, rect, nFormat);
            break;
        }
        DrawLine(pDC, psz, nLen, y, rect, nFormat, anWidths[n]);
        // In an ellipsis mode the partly visible line below is left out; without one it is drawn.
        if (bLastFitting && nEllipseMode != gxNoEllipse)
            break;
    }
    // The number of lines laid out, which may be more than were drawn.
    return nLines;
}

// Returns 0 and draws nothing when no component for rotated text is installed.
int CGXDrawingAndFormatting::DrawRotatedText(CDC* pDC, LPCTSTR lpszString, int nCount, int left, int top,
                                             int right, int bottom, UINT nFormat, LONG lfOrientation,
                                             LPRECT lpRect)
{
    CGXAbstractDrawRotatedTextImp* pImp = GXGetAppData()->m_pDrawRotatedTextImp;
    return pImp != NULL ? pImp->DrawRotatedText(pDC, lpszString, nCount, left, top, right, bottom, nFormat,
                                                lfOrientation, lpRect)
                        : 0;
}

// Lays the text out again with the rectangle and format it was drawn with and returns the byte
// index of the character under the point, or -1 when the point misses the text. The DC needs the
// same font and reading order as for the drawing.
int CGXDrawingAndFormatting::GetTextPosFromPoint(CDC* pDC, LPCTSTR lpszString, int nCount, int left, int top,
                                                 int right, int bottom, UINT nFormat, int x, int y)
{
    if (lpszString == NULL)
        return -1;
    if (nCount < 0)
        nCount = lstrlenA(lpszString);
    int anStarts[maxLines], anLengths[maxLines];
    CRect rect(left, top, right, bottom);
    int nLines = BreakLines(pDC, lpszString, nCount, &rect, nFormat, anStarts, anLengths, maxLines);
    int nLineHeight = std::max(1, GetLineHeight(pDC));
    // The top was moved by the layout, so the space above centred or bottom-aligned text is a miss
    // as well.
    if (y < rect.top)
        return -1;
    int n = (y - rect.top) / nLineHeight;
    if (n >= nLines)
        return -1;
    LPCTSTR psz = lpszString + anStarts[n];
    int nLen = anLengths[n];
    int nWidth = nLen > 0 ? pDC->GetTextExtent(psz, nLen).cx : 0;
    BOOL bRtl = (pDC->GetTextAlign() & TA_RTLREADING) != 0;
    int xStart = left;
    if (nFormat & DT_RIGHT)
        xStart = right - nWidth;
    else if (nFormat & DT_CENTER)
        xStart = left + (right - left - nWidth) / 2;
    // The distance from where reading starts: the left end of the line, or its right end for
    // right-to-left text.
    int nPos = bRtl ? xStart + nWidth - x : x - xStart;
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // A third of the widest character is tolerated at both ends. With a widest character of 12, a
    // point 4 pixels before the line still hits its first character, and one 5 pixels before it
    // misses.
    if (nPos < -tm.tmMaxCharWidth / 3 || nPos > nWidth + tm.tmMaxCharWidth / 3)
        return -1;
    const unsigned char* s = (const unsigned char*)psz;
    int i = 0;
    while (i < nLen)
    {
        int k = i + ((i + 1 < nLen && _ismbblead(s[i])) ? 2 : 1);
        // Stops at the first character whose far edge reaches the point. With characters of 8 and
        // a distance of 10, the first ends at 8 and the second at 16, so the index is 1.
        if (pDC->GetTextExtent(psz, k).cx >= nPos)
            break;
        i = k;
    }
    // A point within the tolerance after the end gives the line's last byte; an empty line gives
    // its start.
    return anStarts[n] + std::min(i, std::max(nLen - 1, 0));
}

// -- Values ------------------------------------------------------------------------------------

BOOL CGXDrawingAndFormatting::FormatValueText(CString& strResult, const CGXStyle& style, LPCTSTR pszValue)
{
    CGXAbstractNumberFormattingImp* pImp = GXGetAppData()->m_pNumberFormattingImp;
    // The component gets pszValue even when it is NULL. Without the component, NULL stands for the
    // style's own value, or for empty text when the style has none included.
    if (pImp != NULL)
        strResult = pImp->FormatValue(style, pszValue, style.GetValueType());
    // Without the number-formatting component the value is shown as it is.
    else if (pszValue != NULL)
        strResult = pszValue;
    else if (style.GetInclude(CGXStyle::ibValue))
        strResult = style.GetValue();
    else
        strResult.Empty();
    // The result does not depend on the formatting, so callers cannot read a failure from it.
    return TRUE;
}

// Returns FALSE without a number-formatting component, and the outputs then keep their values.
BOOL CGXDrawingAndFormatting::ParseValueText(LPCTSTR pszText, double& dValue, unsigned* pnFormat,
                                             unsigned* pnPlaces)
{
    CGXAbstractNumberFormattingImp* pImp = GXGetAppData()->m_pNumberFormattingImp;
    return pImp != NULL ? pImp->ParseValue(pszText, dValue, pnFormat, pnPlaces) : FALSE;
}

// -- Frames ------------------------------------------------------------------------------------

static COLORREF ResolveValue(COLORREF cr);

// Every header cell draws a frame: each colour is set once for its two sides.
void CGXDrawingAndFormatting::Draw3dFrame(CDC* pDC, int left, int top, int right, int bottom, int nThickness,
                                          COLORREF rgbTopLeft, COLORREF rgbBottomRight)
{
    COLORREF crOld = pDC->GetBkColor();
    // An opaque ExtTextOut without text fills the rectangle in the background colour, so no brush
    // has to be created.
    auto fill = [pDC](int x, int y, int cx, int cy) {
        CRect rect(x, y, x + cx, y + cy);
        pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    };
    for (int i = 0; i < nThickness; i++)
    {
        // Each pass draws a ring one pixel further in, so a thickness of 2 uses the two outermost
        // pixels of each side.
        int l = left + i, t = top + i, r = right - i, b = bottom - i;
        pDC->SetBkColor(ResolveValue(rgbTopLeft));
        // The top and left lines stop one pixel short. In a 10 by 10 frame they cover 0 to 8, and
        // the top-right and bottom-left corners go to the second colour.
        fill(l, t, r - l - 1, 1);
        fill(l, t, 1, b - t - 1);
        pDC->SetBkColor(ResolveValue(rgbBottomRight));
        fill(r - 1, t, 1, b - t);
        fill(l, b - 1, r - l, 1);
    }
    pDC->SetBkColor(crOld);
}

// BF_ADJUST shrinks r to the area inside the edge just drawn, so the outer edge has to come first
// for the inner one to lie within it.
void CGXDrawingAndFormatting::DrawEdgeFrame(CDC* pDC, const CRect& rect, BOOL bOuter, BOOL bInner)
{
    CRect r = rect;
    if (bOuter)
    {
        if (bInner)
            ::DrawEdge(pDC->GetSafeHdc(), &r, BDR_SUNKENINNER | BDR_RAISEDINNER,
                       BF_RECT | BF_ADJUST | BF_FLAT);
        else
            ::DrawEdge(pDC->GetSafeHdc(), &r, BDR_RAISEDOUTER | BDR_SUNKENOUTER,
                       BF_RECT | BF_ADJUST | BF_MONO);
    }
    if (bInner)
        ::DrawEdge(pDC->GetSafeHdc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

// Centres a box around the text in the rectangle, draws the text in it and, with the focus,
// outlines it.
void CGXDrawingAndFormatting::DrawFocusText(CDC* pDC, int left, int top, int right, int bottom, BOOL bFocus,
                                            LPCTSTR pszText, UINT nFormat)
{
    // Two dashes stand in for missing text when measuring, so that an empty field still gets a box
    // of visible size; they are not drawn.
    CString strMeasure = (pszText == NULL || *pszText == 0) ? CString("--") : CString(pszText);
    CRect rectText(0, 0, right - left, bottom - top);
    // DT_CALCRECT only sets the rectangle to the text's size and draws nothing.
    pDC->DrawText(strMeasure, &rectText, nFormat | DT_CALCRECT);
    rectText.InflateRect(3, 0);
    CRect rect(left, top, right, bottom);
    CRect box(0, 0, rectText.Width(), rectText.Height());
    box.OffsetRect(left + (rect.Width() - box.Width()) / 2, top + (rect.Height() - box.Height()) / 2);
    // Text larger than the rectangle would give a box that sticks out; it is cut to the cell here.
    box.IntersectRect(box, rect);
    if (pszText != NULL)
        DrawTextLikeMultiLineEdit(pDC, pszText, -1, box.left, box.top, box.right, box.bottom,
                                  nFormat | DT_CENTER);
    if (bFocus)
    {
        COLORREF cr = GXGetSysColorTable()->GetColor(16);
        // The sides start two pixels in and end one pixel before the far edge, which leaves the
        // corners open: in a box 20 wide the top line covers 2 to 18.
        GXFillSolidRect(pDC, box.left + 2, box.top, box.Width() - 3, 1, cr);
        GXFillSolidRect(pDC, box.left + 2, box.bottom - 1, box.Width() - 3, 1, cr);
        GXFillSolidRect(pDC, box.left, box.top + 2, 1, box.Height() - 3, cr);
        GXFillSolidRect(pDC, box.right - 1, box.top + 2, 1, box.Height() - 3, cr);
    }
}

// -- Static cells ------------------------------------------------------------------------------

void CGXDrawingAndFormatting::DrawStaticCell(CGXControl* pControl, CDC* pDC, int left, int top, int right,
                                             int bottom, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                             const CGXStyle* pStandardStyle)
{
    CGXGridCore* pGrid = pControl->m_pGrid;
    CRect rect(left, top, right, bottom);
    // 1. The display text.
    CString strText;
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam != NULL && pParam->m_wDisplayFlags == 2)
        strText = pGrid->GetStoredValueText(nRow, nCol);
    else
        pControl->FormatValueText(strText, nRow, nCol, NULL, style);
    // 2. - 3.
    if (strText.IsEmpty())
    {
        // The qualified call goes straight to the base class. An override of Draw that leads to
        // this method is therefore not entered again.
        pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    // Too small for any content: the method returns without drawing, and the base Draw is not
    // called either.
    if (rect.Width() < 2 || rect.Height() < 2)
        return;

    // 4. A value naming a bitmap.
    CWnd* pWnd = pControl->GetWndPtr();
    // While the control's window is an edit, the lookup is skipped and a value that names a bitmap
    // is drawn as text.
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CEdit)))
    {
        HANDLE hDIB = GXGetDIBPool()->GetDIB(strText);
        if (hDIB != NULL)
        {
            // No font or colour has been selected yet, so this path can return without restoring
            // the DC.
            CRect inner = pControl->GetCellRect(nRow, nCol, &rect, &style);
            GXDrawDIB(pDC, hDIB, inner, 0, GXGetDIBAlignment(style), NULL);
            pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
            return;
        }
    }

    // 5. Font, rectangle, colours and format.
    CFont* pOldFont = pGrid->SelectCellFont(pDC, style, pStandardStyle);
    CRect rectText = pControl->GetCellRect(nRow, nCol, &rect, &style);
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    // Applies only while printing; on the screen the style's own colours are used even when the
    // property is set.
    BOOL bBlackWhite = pGrid->IsPrinting() && pProps != NULL && pProps->GetBlackWhite();
    COLORREF crText = bBlackWhite ? RGB(0, 0, 0) : style.GetTextColor();
    COLORREF crBack = bBlackWhite ? RGB(255, 255, 255) : style.GetInterior().GetBackColor();
    {
        // The inner block limits how long the colours last: they are back as they were before the
        // base Draw below runs. Moving that call into the block would let it draw with the cell's
        // colours.
        TextColors colors(pDC, crText, crBack, TRANSPARENT);
        // The alignments are DT_ flags and can be ORed in directly. Exactly one of the wrapping
        // and single-line flags is added, which decides how the line breaker treats long text.
        UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment() | DT_NOPREFIX |
                       (style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE);
        UINT nOldAlign = pDC->GetTextAlign();
        // The attribute must be present and read as a number other than zero; "0" or text without
        // a leading number leaves the reading order alone.
        BOOL bRtl = style.HasUserAttribute(GX_IDS_UA_RTLREADING) &&
                    atof(style.GetUserAttribute(GX_IDS_UA_RTLREADING).GetValueText()) != 0.0;
        if (bRtl)
            pDC->SetTextAlign(nOldAlign | TA_RTLREADING);

        // 6. Rotated, with ellipsis, or like a multi-line edit.
        const CGXFont* pFont = style.GetInclude(CGXStyle::ibFont) ? style.GetFontPtr() : NULL;
        // Rotation comes before the ellipsis: a cell that has both is drawn rotated, without dots
        // or pound signs.
        if (pFont != NULL && pFont->GetIncludeOrientation() && pFont->GetOrientation() != 0)
            DrawRotatedText(pDC, strText, strText.GetLength(), rectText.left, rectText.top, rectText.right,
                            rectText.bottom, nFormat, pFont->GetOrientation(), &rectText);
        else if (style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE))
            DrawTextWithEllipsis(pDC, strText, strText.GetLength(), rectText.left, rectText.top,
                                 rectText.right, rectText.bottom, nFormat, NULL,
                                 (int)style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetLongValue());
        else
            DrawTextLikeMultiLineEdit(pDC, strText, strText.GetLength(), rectText.left, rectText.top,
                                      rectText.right, rectText.bottom, nFormat);

        // 7. The DC as it was, then the children.
        if (bRtl)
            pDC->SetTextAlign(nOldAlign);
    }
    pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    // The font is put back only after the base Draw, which therefore still runs with the cell's
    // font selected.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// Sets text colour, background colour and mode for the object's lifetime. The three flags record
// which settings were really changed, and the destructor goes by them; CLR_INVALID as crBack
// leaves the background colour alone. The DC must outlive the object.
CGXDrawingAndFormatting::TextColors::TextColors(CDC* pDC, COLORREF crText, COLORREF crBack, int nBkMode)
    : m_pDC(pDC), m_crOldText(0), m_crOldBack(0), m_nOldMode(0), m_bText(TRUE),
      m_bBack(crBack != CLR_INVALID), m_bMode(TRUE)
{
    // Only a screen or memory DC that draws where it reads is compared: a preview, a metafile
    // (whose settings cannot be read back) or a printer is set every time.
    DWORD dwType = pDC->m_hDC != NULL ? ::GetObjectType(pDC->m_hDC) : 0;
    if ((dwType == OBJ_DC || dwType == OBJ_MEMDC) && pDC->m_hDC == pDC->m_hAttribDC)
    {
        // A setting that already has the wanted value clears its flag, so it is neither set now
        // nor restored later.
        m_bText = pDC->GetTextColor() != crText;
        m_bBack = m_bBack && pDC->GetBkColor() != crBack;
        m_bMode = pDC->GetBkMode() != nBkMode;
    }
    if (m_bText)
        m_crOldText = pDC->SetTextColor(crText);
    if (m_bBack)
        m_crOldBack = pDC->SetBkColor(crBack);
    if (m_bMode)
        m_nOldMode = pDC->SetBkMode(nBkMode);
}

// Restores only what the constructor changed, from the old values it stored then.
CGXDrawingAndFormatting::TextColors::~TextColors()
{
    if (m_bMode)
        m_pDC->SetBkMode(m_nOldMode);
    if (m_bBack)
        m_pDC->SetBkColor(m_crOldBack);
    if (m_bText)
        m_pDC->SetTextColor(m_crOldText);
}

// -- Free drawing functions --------------------------------------------------------------------------

UINT AFXAPI GXGetDIBAlignment(const CGXStyle& style)
{
    DWORD dwHorz = style.GetHorizontalAlignment(), dwVert = style.GetVerticalAlignment();
    // The horizontal part is 0, 1 or 2 and the vertical part 0, 4 or 8, so they combine without
    // overlapping: right and bottom give 2 | 8 = 10.
    UINT nAlign = dwHorz == DT_CENTER ? 1 : dwHorz == DT_RIGHT ? 2 : 0;
    return nAlign | (dwVert == DT_VCENTER ? 4 : dwVert == DT_BOTTOM ? 8 : 0);
}

// While printing the application-wide setting decides; otherwise clipping is ruled out only for a
// metafile DC.
BOOL AFXAPI GXCanClip(CDC* pDC)
{
    if (pDC->IsPrinting())
        return !GXGetAppData()->m_bNoPrintClipping;
    return !pDC->IsKindOf(RUNTIME_CLASS(CMetaFileDC));
}

// A high byte from 65 to 254 marks an index into the colour table, counted down from 254: 254 is
// index 0 and 238 is index 16. Other values, plain RGB with a high byte of 0 and CLR_INVALID with
// 255 among them, come back unchanged.
static COLORREF ResolveValue(COLORREF cr)
{
    BYTE h = (BYTE)(cr >> 24);
    if (h >= 65 && h <= 254)
        return GXGetSysColorTable()->GetColor(254 - h);
    return cr;
}

void AFXAPI GXFillSolidRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr)
{
    CRect rect(x, y, x + cx, y + cy);
    GXFillSolidRect(pDC, rect, cr);
}

void AFXAPI GXFillSolidRect(CDC* pDC, const CRect& rect, COLORREF cr)
{
    // The colour may also be a table index, which has to be resolved before GDI sees it.
    COLORREF crOld = pDC->SetBkColor(ResolveValue(cr));
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    pDC->SetBkColor(crOld);
}

void AFXAPI GXInvertClippedRect(CDC* pDC, const CRect& rect, const CRect& rectClip)
{
    CRect r = rect;
    // An empty clip rectangle means no clipping. One that does not meet rect leaves r empty, and
    // nothing is inverted.
    if (!rectClip.IsRectEmpty())
        r.IntersectRect(rect, rectClip);
    pDC->InvertRect(&r);
}

void AFXAPI GXDrawEdge(CDC* pDC, int left, int top, int right, int bottom, UINT nEdge, int nAdjust)
{
    CRect rect(left, top, right, bottom);
    ::DrawEdge(pDC->GetSafeHdc(), &rect, nEdge, nAdjust == 0 ? BF_RECT : BF_ADJUST);
}

// Builds the result off-screen from the image, a mask and a copy of the destination, and shows it
// with a single blit, so the half-finished steps are not seen.
void AFXAPI GXDrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int x, int y, COLORREF crTransparent)
{
    BITMAP bm;
    pBitmap->GetObject(sizeof(bm), &bm);
    CDC dcImage, dcMask, dcDest;
    dcImage.CreateCompatibleDC(pDC);
    dcMask.CreateCompatibleDC(pDC);
    dcDest.CreateCompatibleDC(pDC);
    CBitmap* pOldImage = dcImage.SelectObject(pBitmap);
    dcImage.SetMapMode(pDC->GetMapMode());
    CPoint size(bm.bmWidth, bm.bmHeight);
    dcImage.DPtoLP(&size);
    // Mask: pixels of the transparent colour become 1.
    CBitmap mask;
    mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, NULL);
    CBitmap* pOldMask = dcMask.SelectObject(&mask);
    // A blit from a colour to a monochrome bitmap turns pixels of the source's background colour
    // into 1 and the others into 0, so the transparent colour has to be the background colour
    // here.
    COLORREF crOldBack = dcImage.SetBkColor(crTransparent);
    dcMask.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
    dcImage.SetBkColor(crOldBack);
    // Image without the transparent pixels, destination without the opaque ones, ORed.
    CBitmap image, dest;
    image.CreateCompatibleBitmap(pDC, bm.bmWidth, bm.bmHeight);
    dest.CreateCompatibleBitmap(pDC, bm.bmWidth, bm.bmHeight);
    CDC dcCopy;
    dcCopy.CreateCompatibleDC(pDC);
    CBitmap* pOldCopy = dcCopy.SelectObject(&image);
    dcCopy.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
    // When the mask is blitted to a colour bitmap, its 1 bits take the target DC's background
    // colour and its 0 bits the text colour. This and the next mask blit count on the white and
    // black of a new DC; other colours set on dcCopy or dcDest would spoil the result.
    dcCopy.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcMask, 0, 0, 0x00220326); // DSna: image AND NOT mask
    CBitmap* pOldDest = dcDest.SelectObject(&dest);
    dcDest.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, pDC, x, y, SRCCOPY);
    // A transparent pixel is now 0 in the image and unchanged in the destination, an opaque one
    // the reverse, so the OR below takes each pixel from exactly one side.
    dcDest.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcMask, 0, 0, SRCAND);
    dcDest.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcCopy, 0, 0, SRCPAINT);
    pDC->BitBlt(x, y, size.x, size.y, &dcDest, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap while it is selected in a DC, so the old ones go back in before
    // the local bitmaps are destroyed.
    dcDest.SelectObject(pOldDest);
    dcCopy.SelectObject(pOldCopy);
    dcMask.SelectObject(pOldMask);
    dcImage.SelectObject(pOldImage);
}

// A count in the header goes first. Zero there means a full table for depths of 1, 4 and 8 bits,
// so a 4-bit bitmap has 16 entries; deeper ones give 0.
int AFXAPI GXGetDibColorCount(const BITMAPINFOHEADER* pHeader)
{
    if (pHeader->biClrUsed != 0)
        return (int)pHeader->biClrUsed;
    switch (pHeader->biBitCount)
    {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Returns a writable copy of the resource, whose own memory is read-only, or NULL when it is
// missing or empty. The caller owns the handle and frees it with GlobalFree.
HGLOBAL AFXAPI GXCopyBitmapResource(HINSTANCE hInst, LPCTSTR lpszResourceName)
{
    HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, (LPCSTR)RT_BITMAP);
    if (hRes == NULL)
        return NULL;
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    DWORD nSize = ::SizeofResource(hInst, hRes);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    if (pData == NULL || nSize == 0)
        return NULL;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    if (hCopy == NULL)
        return NULL;
    memcpy(::GlobalLock(hCopy), pData, nSize);
    ::GlobalUnlock(hCopy);
    return hCopy;
}

// Loads a bitmap with its four standard greys replaced by the current button colours. The colours
// are fixed at loading, so after a change of the system colours the bitmap has to be loaded again.
// A missing resource returns FALSE and leaves the bitmap as it was.
BOOL AFXAPI GXLoadSysColorBitmap(CBitmap& bitmap, LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HGLOBAL hCopy = GXCopyBitmapResource(hInst, lpszResourceName);
    if (hCopy == NULL)
        return FALSE;
    BITMAPINFOHEADER* pHeader = (BITMAPINFOHEADER*)::GlobalLock(hCopy);
    // Only bitmaps with a colour table (8 bits or fewer) are remapped; the table has
    // biClrUsed entries when set. Deeper bitmaps have no table and load unchanged.
    int nColors = pHeader->biBitCount <= 8 ? GXGetDibColorCount(pHeader) : 0;
    // The table follows the header, whose own size field is used because longer header types
    // exist.
    RGBQUAD* pColors = (RGBQUAD*)((BYTE*)pHeader + pHeader->biSize);
    static const struct
    {
        DWORD rgb;
        int nSysColor;
    } map[] = {{0x000000, COLOR_BTNTEXT},
               {0x808080, COLOR_BTNSHADOW},
               {0xC0C0C0, COLOR_BTNFACE},
               {0xFFFFFF, COLOR_BTNHIGHLIGHT}};
    for (int i = 0; i < nColors; i++)
    {
        // Taken before the entry is changed, so a system colour that happens to equal another grey
        // in the map is not replaced a second time.
        DWORD rgb = RGB(pColors[i].rgbRed, pColors[i].rgbGreen, pColors[i].rgbBlue);
        for (const auto& m : map)
            if (rgb == m.rgb)
            {
                COLORREF cr = ::GetSysColor(m.nSysColor);
                pColors[i].rgbRed = GetRValue(cr);
                pColors[i].rgbGreen = GetGValue(cr);
                pColors[i].rgbBlue = GetBValue(cr);
            }
    }
    // The height is negative when the rows are stored from the top down; the new bitmap needs its
    // absolute value, while StretchDIBits reads the sign from the header.
    int nWidth = pHeader->biWidth, nHeight = abs(pHeader->biHeight);
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    // The pixels come after the colour table, or after three DWORD colour masks when the
    // compression is BI_BITFIELDS.
    const BYTE* pBits = (const BYTE*)pColors + nColors * sizeof(RGBQUAD) +
                        (pHeader->biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0);
    ::StretchDIBits(hMem, 0, 0, nWidth, nHeight, 0, 0, nWidth, nHeight, pBits, (BITMAPINFO*)pHeader,
                    DIB_RGB_COLORS, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    ::GlobalUnlock(hCopy);
    ::GlobalFree(hCopy);
    // The old GDI object has to go first, because Attach expects an empty CBitmap. From then on
    // bitmap owns the new handle.
    bitmap.DeleteObject();
    return bitmap.Attach(hbm);
}

// -- Choice lists ------------------------------------------------------------------------------------

int AFXAPI GXTakeFirstLine(CString& strText, CString& strFirstLine)
{
    // Splits at the first '\r' or '\n': "a\r\nb" gives the line "a", leaves "b" and returns 1, the
    // line's length. The two strings must be different objects.
    int i = strText.FindOneOf("\r\n");
    if (i < 0)
    {
        // The last line has no break: it takes the rest of the text, and -1 tells it apart from an
        // empty line, which returns 0.
        strFirstLine = strText;
        strText.Empty();
        return -1;
    }
    strFirstLine = strText.Left(i);
    int nSkip = (strText[i] == '\r' && i + 1 < strText.GetLength() && strText[i + 1] == '\n') ? 2 : 1;
    strText = strText.Mid(i + nSkip);
    return i;
}

// Fields count from 0: field 1 of "a\tb\tc" is "b". A field that the line does not have gives an
// empty string, and one too long is cut to nSize - 1 characters so that the closing zero fits.
void AFXAPI GXGetTabbedField(LPCTSTR pszLine, int nField, LPTSTR pszBuffer, int nSize)
{
    if (nSize <= 0)
        return;
    pszBuffer[0] = 0;
    const char* p = pszLine;
    for (int n = 0; n < nField && p != NULL; n++)
    {
        p = strchr(p, '\t');
        if (p != NULL)
            p++;
    }
    if (p == NULL)
        return;
    int i = 0;
    while (p[i] != 0 && p[i] != '\t' && i < nSize - 1)
    {
        pszBuffer[i] = p[i];
        i++;
    }
    pszBuffer[i] = 0;
}

// Returns the number of the first line whose field matches, or -1; pstrLine is set only on a
// match. An exact search minds the case. The other one ignores it and compares just the beginning,
// so "par" finds "Paris" and an empty value finds the first line.
int AFXAPI GXFindChoiceLine(LPCTSTR pszValue, int nField, CString* pstrLine, BOOL bSkipFirstLine,
                            LPCTSTR pszChoiceList, BOOL bExact)
{
    CString strList = pszChoiceList, strLine;
    int nValueLen = lstrlenA(pszValue);
    // The skipped line is not counted, so 0 then means the second line of the list.
    if (bSkipFirstLine)
        GXTakeFirstLine(strList, strLine);
    // A break at the end of the list adds no line, but an empty line in the middle is counted.
    for (int n = 0; !strList.IsEmpty(); n++)
    {
        GXTakeFirstLine(strList, strLine);
        // Fields are compared up to 127 characters; an exact search for a longer value finds
        // nothing.
        char szField[128];
        GXGetTabbedField(strLine, nField, szField, sizeof(szField));
        BOOL bMatch =
            bExact ? _mbscmp((const unsigned char*)szField, (const unsigned char*)pszValue) == 0
                   : _mbsnicmp((const unsigned char*)szField, (const unsigned char*)pszValue, nValueLen) == 0;
        if (bMatch)
        {
            if (pstrLine != NULL)
                *pstrLine = strLine;
            return n;
        }
    }
    return -1;
}

// For field 0, "b\nA\na" becomes "A\r\na\r\nb\r\n": each line ends in "\r\n" whatever break it
// had, the last one too.
CString AFXAPI GXSortChoiceList(LPCTSTR pszChoiceList, int nField, BOOL bKeepFirstLine)
{
    CString strList = pszChoiceList, strLine, strResult;
    std::vector<CString> lines;
    if (bKeepFirstLine && !strList.IsEmpty())
    {
        GXTakeFirstLine(strList, strLine);
        // The first line goes straight to the result and takes no part in the sort.
        strResult = strLine + "\r\n";
    }
    while (!strList.IsEmpty())
    {
        GXTakeFirstLine(strList, strLine);
        lines.push_back(strLine);
    }
    // By field n case-insensitively (the whole line for n <= 0), up to 127 characters.
    auto key = [nField](const CString& line) {
        char sz[128];
        if (nField <= 0)
            lstrcpynA(sz, line, sizeof(sz));
        else
            GXGetTabbedField(line, nField, sz, sizeof(sz));
        return CString(sz);
    };
    // Stable, so lines with equal keys, such as "A" and "a", keep the order they had in the list.
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const CString& a, const CString& b) { return _stricmp(key(a), key(b)) < 0; });
    for (const CString& line : lines)
        strResult += line + "\r\n";
    return strResult;
}
