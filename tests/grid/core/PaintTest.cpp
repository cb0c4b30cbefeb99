// Painting of a grid window: buffered and direct paints against the screen, headers, lines,
// borders, the frozen boundary, the outer area, the selection and the current-cell marker.
#include "GridTestApp.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/Static.h"
#include "grid/core/SysColorTable.h"
#include "GridIds.h"
#include "ImportSlot.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <set>

namespace
{
// The 10 x 5 grid the painting tests look at.
template <class TGrid = CGXGridWnd> struct PaintedGridOf : GridWindowOf<TGrid>
{
    CGXGridCore& g;
    // pData, when given, takes the place of the plain data object.
    explicit PaintedGridOf(CGXData* pData = NULL) : GridWindowOf<TGrid>(420, 260), g(*this->grid)
    {
        g.OnGridInitialUpdate();
        if (pData != NULL)
            g.GetParam()->SetDataObject(pData, TRUE);
        g.SetRowCount(10, GX_NOREDRAW);
        g.SetColCount(5, GX_NOREDRAW);
        // Sizes of our own, whatever the font: all five columns and ten rows fit the window.
        g.SetColWidth(0, 0, 40, NULL, GX_NOREDRAW);
        g.SetColWidth(1, 5, 64, NULL, GX_NOREDRAW);
        g.SetRowHeight(0, 10, 20, NULL, GX_NOREDRAW);
        for (ROWCOL r = 1; r <= 10; r++)
            for (ROWCOL c = 1; c <= 5; c++)
            {
                CString s;
                s.Format("%lu", r * 10 + c);
                g.SetValueRange(CGXCellRange(r, c), s, gxOverride, 0, GX_NOREDRAW);
            }
        // A row style and a column style.
        g.SetStyleRange(CGXCellRange().SetRows(9, 9), &CGXStyle().SetInterior(RGB(255, 255, 0)), gxOverride,
                        0, NULL, GX_NOREDRAW);
        g.SetStyleRange(CGXCellRange().SetCols(4, 4), &CGXStyle().SetTextColor(RGB(0, 0, 255)), gxOverride, 0,
                        NULL, GX_NOREDRAW);
        // A solid border of width 3 on the right of (7, 2), a PS_NULL border on the left of (8, 3).
        g.SetStyleRange(CGXCellRange(7, 2),
                        &CGXStyle().SetBorder(CGXStyle::sideRight, CGXCellPen(PS_SOLID, 3, RGB(255, 0, 0))),
                        gxOverride, 0, NULL, GX_NOREDRAW);
        g.SetStyleRange(CGXCellRange(8, 3), &CGXStyle().SetBorder(CGXStyle::sideLeft, CGXCellPen(PS_NULL)),
                        gxOverride, 0, NULL, GX_NOREDRAW);
        g.SetFrozenCols(1, 0, GX_NOREDRAW);
        g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 2, 3, 3));
        g.SetCurrentCell(5, 3, GX_NOREDRAW);
        this->grid->Invalidate();
        this->grid->UpdateWindow();
    }
    CRect Cell(ROWCOL r, ROWCOL c)
    {
        return g.CalcCellRect(r, c);
    }
};
using PaintedGrid = PaintedGridOf<>;

DWORD SysRGB(int nIndex)
{
    return ToRGB(::GetSysColor(nIndex));
}

template <class TGrid> void Repaint(PaintedGridOf<TGrid>& w)
{
    w.grid->Invalidate();
    w.grid->UpdateWindow();
}

// The grid painted whole in the paint mode, as it then shows.
template <class TGrid> Pixels PaintWhole(PaintedGridOf<TGrid>& w, int nMode)
{
    w.g.SetPaintMode(nMode);
    Repaint(w);
    return CaptureClient(w.grid.get());
}

// Each cell of the columns nFirst..nLast of every row painted alone in turn, as the grid then shows.
Pixels PaintEachAlone(PaintedGrid& w, ROWCOL nFirst, ROWCOL nLast)
{
    for (ROWCOL r = 0; r <= w.g.GetRowCount(); r++)
        for (ROWCOL c = nFirst; c <= nLast; c++)
        {
            w.grid->InvalidateRect(w.Cell(r, c));
            w.grid->UpdateWindow();
        }
    return CaptureClient(w.grid.get());
}

// Where the ink of a text drawn alone with the font lies in the pixels (exact match), or -1.
bool FindText(const Pixels& px, const CRect& area, const char* pszText, const LOGFONT& lf, DWORD rgbBack,
              DWORD rgbText)
{
    CClientDC screen(NULL);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bm;
    bm.CreateCompatibleBitmap(&screen, 100, 40);
    CBitmap* pOld = mem.SelectObject(&bm);
    COLORREF crBack = RGB((rgbBack >> 16) & 255, (rgbBack >> 8) & 255, rgbBack & 255);
    COLORREF crText = RGB((rgbText >> 16) & 255, (rgbText >> 8) & 255, rgbText & 255);
    mem.FillSolidRect(0, 0, 100, 40, crBack);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = mem.SelectObject(&font);
    mem.SetTextColor(crText);
    mem.SetBkMode(TRANSPARENT);
    mem.TextOut(2, 2, pszText, lstrlenA(pszText));
    mem.SelectObject(pOldFont);
    Pixels ink = CaptureDC(&mem, CRect(0, 0, 100, 40));
    mem.SelectObject(pOld);
    // The ink's bounding box.
    int x0 = 100, y0 = 40, x1 = -1, y1 = -1;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
            if (ink.At(x, y) != rgbBack)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return false;
    for (int oy = area.top; oy + (y1 - y0) < area.bottom; oy++)
        for (int ox = area.left; ox + (x1 - x0) < area.right; ox++)
        {
            bool bMatch = true;
            for (int y = y0; y <= y1 && bMatch; y++)
                for (int x = x0; x <= x1 && bMatch; x++)
                    bMatch = px.At(ox + x - x0, oy + y - y0) == ink.At(x, y);
            if (bMatch)
                return true;
        }
    return false;
}
} // namespace

TEST(GridPaint, ScreenEqualsMemoryRenderInBothModes)
{
    PaintedGrid w;
    std::vector<Pixels> renders;
    for (int nMode : {1, 0})
    {
        Pixels screen = PaintWhole(w, nMode);
        Pixels render = RenderGrid(&w.g, w.grid.get());
        ASSERT_EQ(screen.px.size(), render.px.size());
        size_t nDiff = 0;
        for (size_t i = 0; i < screen.px.size(); i++)
            nDiff += screen.px[i] != render.px[i];
        EXPECT_EQ(0u, nDiff) << "paint mode " << nMode;
        renders.push_back(render);
    }
    // Both modes draw the same pixels.
    EXPECT_EQ(renders[0].px, renders[1].px);
}

// The buffered paint keeps its bitmap from one paint to the next and no longer starts from the
// screen's pixels: every pixel of its clip box must still be drawn afresh, a later paint must show
// what changed since, and what the paint leaves alone keeps the target's pixels as in direct mode.
TEST(GridPaint, BufferedPaintDrawsItsWholeClipBoxAfresh)
{
    PaintedGrid w;
    CRect rectClient;
    w.grid->GetClientRect(&rectClient);
    w.g.SetPaintMode(1);
    Pixels first = RenderGrid(&w.g, w.grid.get());
    for (int y = 0; y < first.cy; y++)
        for (int x = 0; x < first.cx; x++)
            ASSERT_NE(0x010203u, first.At(x, y)) << x << ", " << y;
    w.g.SetPaintMode(0);
    EXPECT_EQ(first.px, RenderGrid(&w.g, w.grid.get()).px);

    // A cell painted green after the bitmap held it white: the screen shows the change, first
    // through a paint of the cell alone, then of the whole window.
    w.g.SetPaintMode(1);
    w.grid->Invalidate();
    w.grid->UpdateWindow();
    w.g.SetStyleRange(CGXCellRange(4, 2), &CGXStyle().SetInterior(RGB(0, 160, 0)), gxOverride, 0, NULL,
                      GX_INVALIDATE);
    w.grid->UpdateWindow();
    CRect rectCell = w.Cell(4, 2);
    Pixels screen = CaptureClient(w.grid.get());
    EXPECT_EQ(0x00A000u, screen.At(rectCell.left + 3, rectCell.bottom - 3));
    EXPECT_EQ(RenderGrid(&w.g, w.grid.get()).px, screen.px);
    w.g.SetStyleRange(CGXCellRange(4, 2), &CGXStyle().SetInterior(RGB(255, 255, 255)), gxOverride, 0, NULL,
                      GX_INVALIDATE);
    w.grid->Invalidate();
    w.grid->UpdateWindow();
    screen = CaptureClient(w.grid.get());
    EXPECT_EQ(0xFFFFFFu, screen.At(rectCell.left + 3, rectCell.bottom - 3));
    EXPECT_EQ(RenderGrid(&w.g, w.grid.get()).px, screen.px);

    // Under a transparent background the target's pixels show through the cells in both modes.
    w.g.GetParam()->m_bTransparentBackground = TRUE;
    std::vector<Pixels> transparent;
    for (int nMode : {1, 0})
    {
        w.g.SetPaintMode(nMode);
        transparent.push_back(RenderGrid(&w.g, w.grid.get()));
    }
    w.g.GetParam()->m_bTransparentBackground = FALSE;
    CRect rectPlain = w.Cell(6, 4);
    EXPECT_EQ(0x010203u, transparent[0].At(rectPlain.left + 3, rectPlain.bottom - 3));
    EXPECT_EQ(transparent[0].px, transparent[1].px);
}

TEST(GridPaint, ClipBoxOutsideTheDrawingRectDrawsNothing)
{
    PaintedGrid w;
    // The grid draws into the left 200 pixels only.
    w.g.m_rectPreset.SetRect(0, 0, 200, 260);
    auto render = [&](const CRect& rectClip) {
        CClientDC dcWnd(w.grid.get());
        CDC mem;
        mem.CreateCompatibleDC(&dcWnd);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcWnd, 420, 260);
        CBitmap* pOld = mem.SelectObject(&bitmap);
        mem.FillSolidRect(0, 0, 420, 260, RGB(1, 2, 3));
        mem.IntersectClipRect(&rectClip);
        w.g.OnGridDraw(&mem);
        mem.SelectClipRgn(NULL);
        Pixels p = CaptureDC(&mem, CRect(0, 0, 420, 260));
        mem.SelectObject(pOld);
        return p;
    };
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode);
        w.g.SetPaintMode(nMode);
        Pixels outside = render(CRect(250, 0, 420, 260));
        for (DWORD d : outside.px)
            ASSERT_EQ(0x010203u, d);
        // Overlapping it, only the common part is drawn.
        Pixels overlap = render(CRect(150, 0, 420, 260));
        EXPECT_NE(0x010203u, overlap.At(160, 5));
        EXPECT_EQ(0x010203u, overlap.At(140, 5));
        EXPECT_EQ(0x010203u, overlap.At(200, 5));
    }
    w.g.m_rectPreset.SetRectEmpty();
}

TEST(GridPaint, HeadersLinesBordersAndAreas)
{
    PaintedGrid w;
    Pixels px = RenderGrid(&w.g, w.grid.get());
    DWORD rgbFace = SysRGB(COLOR_BTNFACE), rgbLine = SysRGB(COLOR_GRAYTEXT);

    // Headers in button face with their letters and numbers in the header font.
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (ROWCOL c = 1; c <= 5; c++)
    {
        CRect rect = w.Cell(0, c);
        EXPECT_EQ(rgbFace, px.At(rect.left + 2, rect.top + 2)) << c;
        const CGXStyle& style = w.g.LookupStyleRowCol(0, c);
        LOGFONT lf;
        style.GetFontPtr()->GetZoomedLogFont(lf, 100);
        EXPECT_TRUE(FindText(px, rect, letters[c - 1], lf, rgbFace, ToRGB(style.GetTextColor())))
            << letters[c - 1];
    }
    for (ROWCOL r : {1u, 7u, 10u})
    {
        CRect rect = w.Cell(r, 0);
        CString s;
        s.Format("%lu", r);
        LOGFONT lf;
        w.g.LookupStyleRowCol(r, 0).GetFontPtr()->GetZoomedLogFont(lf, 100);
        EXPECT_TRUE(FindText(px, rect, s, lf, rgbFace, ToRGB(w.g.LookupStyleRowCol(r, 0).GetTextColor())))
            << r;
    }

    // Grid lines on the left and top edges in colour 0.
    CRect c44 = w.Cell(4, 4);
    EXPECT_EQ(rgbLine, px.At(c44.left, c44.top + 5));
    EXPECT_EQ(rgbLine, px.At(c44.left + 5, c44.top));
    // The frozen boundary: the last pixel column of column 1 in colour 1.
    CRect c41 = w.Cell(4, 1);
    EXPECT_EQ(SysRGB(COLOR_ACTIVECAPTION), px.At(c41.right - 1, c41.top + 5));
    // Right of the last column: colour 4, and the closing line after column 5.
    CRect c45 = w.Cell(4, 5);
    EXPECT_EQ(rgbLine, px.At(c45.right, c45.top + 5));
    EXPECT_EQ(SysRGB(COLOR_BTNFACE), px.At(c45.right + 5, c45.top + 5));
    // Below the last row likewise.
    CRect c10 = w.Cell(10, 2);
    EXPECT_EQ(rgbLine, px.At(c10.left + 5, c10.bottom));
    EXPECT_EQ(SysRGB(COLOR_BTNFACE), px.At(c10.left + 5, c10.bottom + 5));

    // Borders: 3 red pixels on the right of (7, 2); no line where (8, 3) has a PS_NULL border.
    CRect c72 = w.Cell(7, 2);
    for (int dx = 1; dx <= 3; dx++)
        EXPECT_EQ(0xFF0000u, px.At(c72.right - dx, c72.top + 5)) << dx;
    EXPECT_NE(0xFF0000u, px.At(c72.right - 4, c72.top + 5));
    CRect c83 = w.Cell(8, 3);
    EXPECT_EQ(0xFFFFFFu, px.At(c83.left, c83.top + 5));
    EXPECT_EQ(rgbLine, px.At(w.Cell(8, 4).left, c83.top + 5)); // its neighbour keeps its line

    // The row style's interior.
    CRect c95 = w.Cell(9, 5);
    EXPECT_EQ(0xFFFF00u, px.At(c95.right - 3, c95.bottom - 3));
}

// A paint of many rows draws the row headers together; each header painted alone must come out
// the same, the marked header of the current row and a header of another colour among them. So
// must the header column painted alone, whose rows draw nothing but their lines after the
// headers: those lines are drawn together, the frozen row's of another colour among them.
TEST(GridPaint, RowHeadersDrawnTogetherLookAsEachDrawnAlone)
{
    PaintedGrid w;
    w.g.SetStyleRange(CGXCellRange(3, 0, 4, 0), &CGXStyle().SetInterior(RGB(0, 160, 0)), gxOverride, 0, NULL,
                      GX_NOREDRAW);
    w.g.SetFrozenRows(2, 0, GX_NOREDRAW);
    ASSERT_NE(w.g.GetPropertiesColor(0), w.g.GetPropertiesColor(1));
    for (int nMode : {1, 0})
    {
        Pixels together = PaintWhole(w, nMode);
        EXPECT_EQ(together.px, PaintEachAlone(w, 0, 0).px) << "paint mode " << nMode;
        CRect strip(w.Cell(1, 0).TopLeft(), w.Cell(10, 0).BottomRight());
        {
            CClientDC dc(w.grid.get());
            dc.FillSolidRect(&strip, RGB(255, 0, 255));
        }
        w.grid->InvalidateRect(strip);
        w.grid->UpdateWindow();
        Pixels column = CaptureClient(w.grid.get());
        EXPECT_EQ(together.px, column.px) << "header column, paint mode " << nMode;
        // The frozen boundary below row 2 in its own colour, the grid line above it in the lines'.
        CRect frozen = w.Cell(2, 0);
        EXPECT_EQ(ToRGB(w.g.GetPropertiesColor(1)), column.At(frozen.CenterPoint().x, frozen.bottom - 1));
        EXPECT_EQ(ToRGB(w.g.GetPropertiesColor(0)), column.At(frozen.CenterPoint().x, frozen.top));
    }
}

// The vertical lines of a paint go out together; without horizontal lines the last pixel of each
// shows. Each cell painted alone, its own lines filled one by one, must come out the same.
TEST(GridPaint, VerticalLinesDrawnTogetherLookAsEachCellDrawnAlone)
{
    PaintedGrid w;
    w.g.GetParam()->GetProperties()->m_abFlags[CGXProperties::flagHorzLines] = FALSE;
    for (int nMode : {1, 0})
    {
        Pixels together = PaintWhole(w, nMode);
        EXPECT_EQ(together.px, PaintEachAlone(w, 0, 5).px) << "paint mode " << nMode;
    }
}

namespace
{
// Draws the header of column 5 in a style of its own in the standard font, as a grid of its own
// may: the header row's font selected for the row must not stand in for it.
struct StandardHeaderGrid : CGXGridWnd
{
    void DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect, const CGXStyle& style) override
    {
        if (nRow != 0 || nCol != 5)
            return CGXGridWnd::DrawCell(pDC, nRow, nCol, rect, style);
        CGXStyle own(style);
        own.MergeFont(*GetDefaultBaseStyle().GetFontPtr(), gxOverride);
        CGXGridWnd::DrawCell(pDC, nRow, nCol, rect, own);
    }
};

struct Ink
{
    ROWCOL nRow, nCol;
    BOOL bBold;
};

// A paint of the grid comes out as each cell of the rows painted alone, and each of the inks is
// found in its style's font at its weight, and not at the other (away from the selection, which
// is inverted).
template <class TGrid>
void ExpectFontsOfRows(PaintedGridOf<TGrid>& w, ROWCOL nRow, const std::vector<Ink>& inks)
{
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode == 1 ? "buffered" : "direct");
        Pixels together = PaintWhole(w, nMode);
        for (ROWCOL r : {nRow, nRow + 1})
            for (ROWCOL col = 1; col <= 5; col++)
            {
                w.grid->InvalidateRect(w.Cell(r, col));
                w.grid->UpdateWindow();
            }
        EXPECT_EQ(together.px, CaptureClient(w.grid.get()).px);
        auto inkIn = [&](const Ink& ink, BOOL bBold) {
            const CGXStyle& style = w.g.LookupStyleRowCol(ink.nRow, ink.nCol);
            CString strText;
            w.g.GetRegisteredControl(style.GetControl())
                ->FormatValueText(strText, ink.nRow, ink.nCol, NULL, style);
            LOGFONT lf;
            style.GetFontPtr()->GetZoomedLogFont(lf, 100);
            lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
            CRect rect = w.Cell(ink.nRow, ink.nCol);
            return FindText(together, rect, strText, lf, together.At(rect.left + 2, rect.top + 2),
                            ToRGB(style.GetTextColor()));
        };
        for (const Ink& ink : inks)
        {
            EXPECT_TRUE(inkIn(ink, ink.bBold)) << ink.nRow << "," << ink.nCol;
            EXPECT_FALSE(inkIn(ink, !ink.bBold)) << ink.nRow << "," << ink.nCol;
        }
    }
}
} // namespace

// The column headers, all in one font other than the standard one, have it selected once for their
// row: each must come out as when painted alone and in its own font, the row after them in the
// standard font again; so must a header a grid of its own draws in the standard font, the
// spreadsheet look's headers, and a row of cells in one font.
TEST(GridPaint, ARowOfCellsInOneFontLooksAsEachCellDrawnAlone)
{
    const CGXFont bold = CGXFont().SetBold(TRUE).SetSize(14);
    auto boldRow = [&](CGXGridCore& g, ROWCOL nRow) {
        g.SetStyleRange(CGXCellRange(nRow, 1, nRow, 5), &CGXStyle().MergeFont(bold), gxOverride, 0, NULL,
                        GX_NOREDRAW);
    };
    {
        SCOPED_TRACE("column headers in their own font");
        PaintedGrid w;
        ExpectFontsOfRows(w, 0, {{0, 5, TRUE}, {1, 5, FALSE}});
    }
    {
        SCOPED_TRACE("column headers in a bold font of 14 points");
        PaintedGrid w;
        boldRow(w.g, 0);
        ExpectFontsOfRows(w, 0, {{0, 4, TRUE}, {0, 5, TRUE}, {1, 5, FALSE}});
    }
    {
        SCOPED_TRACE("the last header drawn in the standard font by a grid of its own");
        PaintedGridOf<StandardHeaderGrid> w;
        ExpectFontsOfRows(w, 0, {{0, 4, TRUE}, {0, 5, FALSE}, {1, 5, FALSE}});
    }
    {
        SCOPED_TRACE("spreadsheet headers, columns 2 and 3 marked");
        PaintedGrid w;
        w.g.GetParam()->m_bSpreadsheetHeaders = TRUE;
        ExpectFontsOfRows(w, 0, {{0, 2, TRUE}, {0, 5, FALSE}, {1, 5, FALSE}});
    }
    {
        SCOPED_TRACE("a row of cells in a bold font");
        PaintedGrid w;
        boldRow(w.g, 3);
        ExpectFontsOfRows(w, 3, {{3, 5, TRUE}, {4, 5, FALSE}});
    }
}

namespace
{
// Hears of every cell the grid draws.
struct HearingGrid : CGXGridWnd
{
    std::set<ROWCOL> headerRows;
    void DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect, const CGXStyle& style) override
    {
        if (nCol == 0)
            headerRows.insert(nRow);
        CGXGridWnd::DrawCell(pDC, nRow, nCol, rect, style);
    }
};

// The styles a paint composes for the header columns' cells, each as the paint had it.
struct ComposedHeadersGrid : CGXGridWnd
{
    std::vector<std::pair<CGXCellRange, std::unique_ptr<CGXStyle>>> composed;
    const CGXStyle& LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol) override
    {
        const CGXStyle& style = CGXGridWnd::LookupStyleRowCol(nRow, nCol);
        if (nCol <= GetHeaderCols())
            composed.emplace_back(CGXCellRange(nRow, nCol), std::unique_ptr<CGXStyle>(style.Clone()));
        return style;
    }
};
} // namespace

// A paint composes the row headers of a column holding no style of their own once and gives the
// others the same but for their numbers: each must come out as composed alone, whatever the header
// and standard styles hold, and a header with a style of its own must keep it.
TEST(GridPaint, RowHeadersComposedInAPaintAsEachComposedAlone)
{
    struct Case
    {
        const char* what;
        std::function<void(CGXGridCore&)> setUp;
    } cases[] = {
        {"as made", [](CGXGridCore&) {}},
        {"a row header style with a text",
         [](CGXGridCore& g) {
             g.ChangeRowHeaderBaseStyle(CGXStyle().SetValue("Zeile"), gxOverride, GX_NOREDRAW);
         }},
        {"a row header style with a colour and no text",
         [](CGXGridCore& g) {
             g.ChangeRowHeaderBaseStyle(CGXStyle().SetTextColor(RGB(200, 0, 0)), gxOverride, GX_NOREDRAW);
         }},
        {"a standard style with a text",
         [](CGXGridCore& g) {
             g.ChangeDefaultBaseStyle(CGXStyle().SetValue("leer"), gxOverride, GX_NOREDRAW);
         }},
        {"numbers off", [](CGXGridCore& g) { g.GetParam()->m_bNumberedRowHeaders = FALSE; }},
        {"headers of their own",
         [](CGXGridCore& g) {
             g.SetStyleRange(CGXCellRange(3, 0), &CGXStyle().SetInterior(RGB(0, 160, 0)), gxOverride, 0, NULL,
                             GX_NOREDRAW);
             g.SetStyleRange(CGXCellRange(5, 0), &CGXStyle().SetValue("fuenf"), gxOverride, 0, NULL,
                             GX_NOREDRAW);
         }},
        {"two header columns, the first with a column style",
         [](CGXGridCore& g) {
             g.SetFrozenCols(1, 1, GX_NOREDRAW);
             g.SetStyleRange(CGXCellRange().SetCols(0, 0), &CGXStyle().SetTextColor(RGB(0, 0, 200)),
                             gxOverride, 0, NULL, GX_NOREDRAW);
             g.SetStyleRange(CGXCellRange(4, 1), &CGXStyle().SetValue("vier"), gxOverride, 0, NULL,
                             GX_NOREDRAW);
         }},
    };
    for (const Case& c : cases)
    {
        GridWindowOf<ComposedHeadersGrid> w(420, 260);
        ComposedHeadersGrid& g = *w.grid;
        g.OnGridInitialUpdate();
        g.SetRowCount(8, GX_NOREDRAW);
        g.SetColCount(3, GX_NOREDRAW);
        g.SetRowHeight(0, 8, 20, NULL, GX_NOREDRAW);
        c.setUp(g);
        // The second paint follows a change of the row headers' own style: nothing kept from the
        // first may show.
        for (int nMode : {1, 0})
        {
            if (nMode == 0)
                g.ChangeRowHeaderBaseStyle(CGXStyle().SetTextColor(RGB(0, 120, 0)), gxOverride, GX_NOREDRAW);
            g.SetPaintMode(nMode);
            g.composed.clear();
            g.Invalidate();
            g.UpdateWindow();
            std::set<std::pair<ROWCOL, ROWCOL>> seen;
            for (const auto& [cell, pStyle] : g.composed)
            {
                seen.insert({cell.top, cell.left});
                CGXStyle alone;
                g.ComposeStyleRowCol(cell.top, cell.left, &alone);
                EXPECT_TRUE(alone.IsEqual(*pStyle))
                    << c.what << ", paint mode " << nMode << ": row " << cell.top << ", column " << cell.left
                    << " shows \"" << (LPCTSTR)pStyle->GetValue() << "\", alone \""
                    << (LPCTSTR)alone.GetValue() << "\"";
            }
            for (ROWCOL r = 1; r <= 8; r++)
                for (ROWCOL col = 0; col <= g.GetHeaderCols(); col++)
                    EXPECT_TRUE(seen.count({r, col})) << c.what << ": row " << r << ", column " << col;
        }
    }
}

// Headers drawn together still pass DrawCell, which a grid of its own may draw more in.
TEST(GridPaint, RowHeadersDrawnTogetherStillPassDrawCell)
{
    GridWindowOf<HearingGrid> w(420, 260);
    w.grid->OnGridInitialUpdate();
    w.grid->SetRowCount(5, GX_NOREDRAW);
    w.grid->SetColCount(3, GX_NOREDRAW);
    w.grid->SetRowHeight(0, 5, 20, NULL, GX_NOREDRAW);
    w.grid->SetPaintMode(1);
    w.grid->Invalidate();
    w.grid->UpdateWindow();
    EXPECT_EQ((std::set<ROWCOL>{0, 1, 2, 3, 4, 5}), w.grid->headerRows);
}

TEST(GridPaint, SelectionAndMarker)
{
    PaintedGrid w;
    Pixels px = RenderGrid(&w.g, w.grid.get());
    // Selected cells inverted (white becomes black), others not.
    CRect c22 = w.Cell(2, 2), c33 = w.Cell(3, 3), c24 = w.Cell(2, 4);
    EXPECT_EQ(0x000000u, px.At(c22.right - 3, c22.bottom - 3));
    EXPECT_EQ(0x000000u, px.At(c33.right - 3, c33.bottom - 3));
    EXPECT_EQ(0xFFFFFFu, px.At(c24.right - 3, c24.bottom - 3));
    // The marker: the inner rectangle's edge inverted once (one pixel wide).
    CRect c53 = w.Cell(5, 3);
    CRect inner(c53.left + 1, c53.top + 1, c53.right, c53.bottom); // inside the left and top lines
    EXPECT_EQ(0x000000u, px.At(inner.right - 1, inner.top + inner.Height() / 2));
    EXPECT_EQ(0x000000u, px.At(inner.left + inner.Width() / 2, inner.bottom - 1));
    EXPECT_EQ(0xFFFFFFu, px.At(inner.right - 2, inner.bottom - 2));
    EXPECT_EQ(0x000000u, px.At(inner.left, inner.bottom - 1)); // a corner: inverted once, not twice
}

TEST(GridPaint, NoMarkerWhileTheCurrentCellIsBeingEdited)
{
    PaintedGrid w;
    class ActiveStatic : public CGXStatic
    {
      public:
        using CGXStatic::CGXStatic;
        BOOL IsActive() override
        {
            return m_bActive;
        }
        BOOL m_bActive = TRUE;
    };
    ActiveStatic* pControl = new ActiveStatic(&w.g);
    const WORD nId = 30100;
    w.g.RegisterControl(nId, pControl, FALSE, FALSE);
    w.g.SetStyleRange(CGXCellRange(5, 3), &CGXStyle().SetControl(nId), gxOverride, 0, NULL, GX_NOREDRAW);
    CRect c53 = w.Cell(5, 3);
    CPoint ptMarker(c53.right - 1, c53.top + c53.Height() / 2);
    Pixels px = RenderGrid(&w.g, w.grid.get());
    EXPECT_EQ(0xFFFFFFu, px.At(ptMarker.x, ptMarker.y));
    // The same control, no longer editing: the marker is back.
    pControl->m_bActive = FALSE;
    px = RenderGrid(&w.g, w.grid.get());
    EXPECT_EQ(0x000000u, px.At(ptMarker.x, ptMarker.y));
}

TEST(GridPaint, LockedAndChangingLayoutDrawNothing)
{
    PaintedGrid w;
    // The redraw lock: nothing drawn into the target.
    w.g.GetParam()->m_bRedrawLocked = TRUE;
    Pixels locked = RenderGrid(&w.g, w.grid.get());
    for (DWORD d : locked.px)
        ASSERT_EQ(0x010203u, d);
    w.g.GetParam()->m_bRedrawLocked = FALSE;

    // A paint that changes the scroll-bar layout invalidates everything and draws nothing. (The
    // optimised update would show the bar as the rows come.)
    w.g.m_pOptimizedUpdateImp = NULL;
    w.g.SetScrollBarMode(SB_BOTH, gxnAutomatic, FALSE);
    w.grid->UpdateWindow();
    ASSERT_FALSE(w.grid->GetStyle() & WS_VSCROLL);
    w.g.SetRowCount(100, GX_NOREDRAW);
    w.grid->ValidateRect(NULL);
    Pixels changed = RenderGrid(&w.g, w.grid.get());
    EXPECT_TRUE(w.grid->GetStyle() & WS_VSCROLL);
    for (DWORD d : changed.px)
        ASSERT_EQ(0x010203u, d);
    CRect rectUpdate, rectClient;
    EXPECT_TRUE(w.grid->GetUpdateRect(&rectUpdate));
    w.grid->GetClientRect(&rectClient);
    EXPECT_EQ(rectClient, rectUpdate);
    // The next paint draws.
    Pixels next = RenderGrid(&w.g, w.grid.get());
    EXPECT_NE(0x010203u, next.At(5, 5));
}

namespace
{
// While it lives, the system refuses every bold font the program asks for: the program's import of
// CreateFontIndirectA is bent to a refusal for them.
struct BoldFontsRefused
{
    static HFONT WINAPI Create(const LOGFONTA* pLogFont)
    {
        return pLogFont->lfWeight >= FW_BOLD ? NULL : s_pfnCreate(pLogFont);
    }
    static inline HFONT(WINAPI* s_pfnCreate)(const LOGFONTA*) = NULL;
    testing_support::ImportSlot slot{"gdi32.dll", "CreateFontIndirectA", (UINT_PTR)&Create};
    BoldFontsRefused()
    {
        s_pfnCreate = (HFONT(WINAPI*)(const LOGFONTA*))slot.Original();
    }
};
} // namespace

// The grid keeps its fonts from one paint to the next: a font or zoom changed after a paint shows at
// the next one as a grid whose fonts are all made for that paint draws it. A font the system
// refused at a paint is asked for again at the next.
TEST(GridPaint, AFontOrZoomChangedAfterAPaintShowsAsAFreshGridPaintsIt)
{
    auto bold = [](CGXGridCore& g) {
        g.SetStyleRange(CGXCellRange(3, 2, 6, 4), &CGXStyle().MergeFont(CGXFont().SetBold(TRUE).SetSize(14)),
                        gxOverride, 0, NULL, GX_NOREDRAW);
    };
    struct Case
    {
        const char* what;
        std::function<void(CGXGridCore&)> before; // on the painted grid only, painted after
        std::function<void(CGXGridCore&)> change; // on both grids
        bool bRefusedBefore = false;              // bold fonts refused at the paint after before
    } cases[] = {
        {"a bold font after the plain one", nullptr, bold},
        {"zoom 150 after 100", nullptr, [](CGXGridCore& g) { g.SetZoom(150, GX_NOREDRAW); }},
        {"zoom 100 after 150", [](CGXGridCore& g) { g.SetZoom(150, GX_NOREDRAW); },
         [](CGXGridCore& g) { g.SetZoom(100, GX_NOREDRAW); }},
        {"zoom 80 after bold at 100", bold, [](CGXGridCore& g) { g.SetZoom(80, GX_NOREDRAW); }},
        {"a bold font the system refused at the paint before", bold, [](CGXGridCore&) {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PaintedGrid painted;
        if (c.before)
        {
            c.before(painted.g);
            std::unique_ptr<BoldFontsRefused> refused(c.bRefusedBefore ? new BoldFontsRefused : NULL);
            ASSERT_TRUE(!c.bRefusedBefore || refused->slot.IsBent());
            painted.grid->Invalidate();
            painted.grid->UpdateWindow();
        }
        c.change(painted.g);
        painted.grid->Invalidate();
        painted.grid->UpdateWindow();
        Pixels shown = CaptureClient(painted.grid.get());
        PaintedGrid fresh;
        if (c.before)
            c.before(fresh.g);
        c.change(fresh.g);
        fresh.g.FreeFontCache(); // its first paint's fonts go: every font is made for this paint
        EXPECT_EQ(RenderGrid(&fresh.g, fresh.grid.get()).px, shown.px);
    }
}

namespace
{
// A grid whose row 3 and column 2 take the sizes its members say, as a program overriding the size
// members may, without telling the grid: the first values come from the statics.
struct OwnSizesGrid : CGXGridWnd
{
    static inline int s_nRow3 = 20, s_nCol2 = 64;
    int nRow3 = s_nRow3, nCol2 = s_nCol2;
    int GetRowHeight(ROWCOL nRow) override
    {
        return nRow == 3 ? nRow3 : CGXGridWnd::GetRowHeight(nRow);
    }
    int GetColWidth(ROWCOL nCol) override
    {
        return nCol == 2 ? nCol2 : CGXGridWnd::GetColWidth(nCol);
    }
};
} // namespace

// A paint lays the rows and columns out as the grid gives their sizes at that paint, however often
// it walks them: sizes a grid gives anew show at its next paint as a grid made with them draws them,
// and so do the sizes it gives back after that.
TEST(GridPaint, SizesAGridGivesAnewShowAtItsNextPaint)
{
    struct Case
    {
        const char* what;
        int nRow3, nCol2;
    } cases[] = {
        {"row 3 taller", 40, 64},
        {"row 3 lower", 8, 64},
        {"column 2 wider", 20, 100},
        {"column 2 narrower", 20, 30},
    };
    // The painted grid given the sizes and painted, against a grid made with them.
    auto expectShownAsMade = [](PaintedGridOf<OwnSizesGrid>& painted, int nRow3, int nCol2) {
        painted.grid->nRow3 = nRow3;
        painted.grid->nCol2 = nCol2;
        Repaint(painted);
        Pixels shown = CaptureClient(painted.grid.get());
        OwnSizesGrid::s_nRow3 = nRow3;
        OwnSizesGrid::s_nCol2 = nCol2;
        PaintedGridOf<OwnSizesGrid> made;
        Pixels reference = RenderGrid(&made.g, made.grid.get());
        EXPECT_EQ(reference.px.size(), shown.px.size());
        EXPECT_EQ(0, DifferingPixels(reference, shown));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OwnSizesGrid::s_nRow3 = 20;
        OwnSizesGrid::s_nCol2 = 64;
        PaintedGridOf<OwnSizesGrid> painted;
        expectShownAsMade(painted, c.nRow3, c.nCol2);
        expectShownAsMade(painted, 20, 64);
    }
    OwnSizesGrid::s_nRow3 = 20;
    OwnSizesGrid::s_nCol2 = 64;
}

namespace
{
// A grid whose window changes while it paints, at the paint's first cell, and that notes the
// drawing rectangle the rest of the paint then gets.
struct ResizedWhilePaintingGrid : CGXGridWnd
{
    std::function<void(CWnd*)> change; // done once
    BOOL bOwnSize = FALSE;             // answers WM_SIZE without the engine
    CRect rectBefore, rectSeen, rectClient;
    void DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect, const CGXStyle& style) override
    {
        if (change)
        {
            std::function<void(CWnd*)> f = std::move(change);
            change = nullptr;
            rectBefore = GetDrawingRect();
            f(this);
            rectSeen = GetDrawingRect();
            GetClientRect(&rectClient);
        }
        CGXGridWnd::DrawCell(pDC, nRow, nCol, rect, style);
    }
    BOOL OnGridSize(UINT nType, int cx, int cy) override
    {
        return bOwnSize ? FALSE : CGXGridWnd::OnGridSize(nType, cx, cy);
    }
};
} // namespace

// The drawing rectangle a paint gets is the window's client area even when the window changed
// during the paint, and after it.
TEST(GridPaint, DrawingRectFollowsTheWindowChangedWhilePainting)
{
    auto resize = [](int dx, int dy) {
        return [dx, dy](CWnd* pWnd) {
            CRect rect;
            pWnd->GetWindowRect(&rect);
            pWnd->SetWindowPos(NULL, 0, 0, rect.Width() + dx, rect.Height() + dy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
    };
    struct Case
    {
        const char* what;
        std::function<void(CWnd*)> change;
        BOOL bOwnSize;
    } cases[] = {
        {"window made smaller", resize(-60, -40), FALSE},
        {"window made larger", resize(50, 30), FALSE},
        {"window made narrower only", resize(-25, 0), FALSE},
        {"scroll bar shown", [](CWnd* pWnd) { pWnd->ShowScrollBar(SB_VERT, TRUE); }, FALSE},
        {"made smaller, the grid answering its size itself", resize(-60, -40), TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PaintedGridOf<ResizedWhilePaintingGrid> painted;
        ResizedWhilePaintingGrid& grid = *painted.grid;
        grid.bOwnSize = c.bOwnSize;
        grid.change = c.change;
        Repaint(painted);
        ASSERT_FALSE(grid.change) << "no cell was drawn";
        EXPECT_NE(grid.rectBefore, grid.rectClient) << "the window did not change";
        EXPECT_EQ(grid.rectClient, grid.rectSeen);
        // After the paint, outside one: a paint that never ended would keep the rectangle.
        resize(-10, -10)(&grid);
        CRect rectClient;
        grid.GetClientRect(&rectClient);
        EXPECT_EQ(rectClient, grid.GetDrawingRect());
    }
}

TEST(GridPaint, StyleCacheKeepsAtMost501)
{
    CGXGridCore grid;
    std::vector<CGXStyle*> styles;
    for (int i = 0; i < 502; i++)
        styles.push_back(new CGXStyle);
    for (CGXStyle* p : styles)
        grid.RecycleStyle(p);
    EXPECT_EQ(501u, grid.m_freeStyles.size());
    CGXStyle* p = grid.CreateStyle();
    EXPECT_EQ(styles[500], p); // the last one kept comes back first
    EXPECT_TRUE(p->IsEmpty());
    delete p;
}

namespace
{
// Each style given back is kept once. One kept twice is reported, then kept once: the grid taken
// down would delete it twice.
void ExpectEachKeptOnce(CGXGridCore& g)
{
    std::set<CGXStyle*> seen;
    std::vector<CGXStyle*> once;
    for (CGXStyle* p : g.m_freeStyles)
        if (seen.insert(p).second)
            once.push_back(p);
    EXPECT_EQ(g.m_freeStyles.size(), once.size());
    g.m_freeStyles = once;
}

// Cells (1, 1) to (10, 5) but the current one (which keeps a style of its own) looked up, each
// found in a style of its own holding its value, and none of them kept as given back.
void ExpectEachCellLentItsOwn(CGXGridCore& g)
{
    std::set<const CGXStyle*> lent;
    for (int pass = 0; pass < 2; pass++)
        for (ROWCOL r = 1; r <= 10; r++)
            for (ROWCOL c = 1; c <= 5; c++)
            {
                if (g.IsCurrentCell(r, c))
                    continue;
                SCOPED_TRACE(testing::Message() << "pass " << pass << ", cell " << r << "," << c);
                // The second pass finds the first one's styles.
                const CGXStyle& style = g.LookupStyleRowCol(r, c);
                EXPECT_EQ(pass == 0, lent.insert(&style).second);
                CString strValue;
                strValue.Format("%lu", r * 10 + c);
                EXPECT_EQ(strValue, style.GetValue());
            }
    for (const CGXStyle* p : g.m_freeStyles)
        EXPECT_EQ(0u, lent.count(p));
}

// A grid whose own composing flushes the cache at one cell and fails at another.
struct FlushingComposeGrid : CGXGridWnd
{
    CGXCellRange rangeFlush, rangeFail; // none at first
    void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard) override
    {
        if (rangeFlush.ContainsCell(nRow, nCol))
            FreeObjectCache();
        CGXGridWnd::ComposeStyleRowCol(nRow, nCol, pStyle, bApplyStandard);
        if (rangeFail.ContainsCell(nRow, nCol))
            AfxThrowMemoryException();
    }
};
} // namespace

TEST(GridPaint, StylesOfAPaintAreLentAgainOnceEach)
{
    PaintedGrid w;
    // The second paint composes its cells in the styles the first gave back; then those go back.
    Repaint(w);
    Repaint(w);
    w.g.FreeObjectCache();
    ExpectEachKeptOnce(w.g);
    ExpectEachCellLentItsOwn(w.g);
    w.g.FreeObjectCache();
    ExpectEachKeptOnce(w.g);
}

TEST(GridPaint, AStyleComposedWhileTheCacheIsFlushedOrThatFailsIsLentOnce)
{
    PaintedGridOf<FlushingComposeGrid> w;
    w.grid->rangeFlush = CGXCellRange(3, 2);
    w.grid->rangeFail = CGXCellRange(4, 2);
    w.g.FreeObjectCache();
    int nFailed = 0;
    for (ROWCOL r = 1; r <= 10; r++)
        for (ROWCOL c = 1; c <= 5; c++)
            try
            {
                w.g.LookupStyleRowCol(r, c);
            }
            catch (CException* e)
            {
                e->Delete();
                EXPECT_TRUE(r == 4 && c == 2) << r << "," << c;
                nFailed++;
            }
    EXPECT_EQ(1, nFailed);
    // The styles lent meanwhile are each their cell's, and each is given back once.
    w.grid->rangeFlush = w.grid->rangeFail = CGXCellRange();
    ExpectEachCellLentItsOwn(w.g);
    w.g.FreeObjectCache();
    ExpectEachKeptOnce(w.g);
    ExpectEachCellLentItsOwn(w.g);
    w.g.FreeObjectCache();
    ExpectEachKeptOnce(w.g);
}

namespace
{
// Takes over cell (4, 2) as a span reaching over (4, 3) and paints it green itself; records the
// prepared range and whether preparing came before flagging.
class FakeSpans : public CGXAbstractDrawSpannedCellsImp
{
  public:
    BOOL MarkSpannedCell(CGXGridCore*, CGXDrawingContext& ctx, ROWCOL r, ROWCOL c) override
    {
        m_nMarked++;
        if (ctx.m_anRowId[r] != 4 || (ctx.m_anColId[c] != 2 && ctx.m_anColId[c] != 3))
            return FALSE;
        if (ctx.m_anColId[c] == 3)
            ctx.Flags(r, c) |= gxCovered;
        return TRUE;
    }
    BOOL DrawSpannedCell(CGXGridCore*, CGXDrawingContext& ctx, ROWCOL r, ROWCOL c) override
    {
        if (ctx.m_anRowId[r] != 4 || ctx.m_anColId[c] != 2)
            return FALSE;
        CRect rect = ctx.CellRect(r, c);
        rect.right = ctx.CellRect(r, c + 1).right;
        ctx.m_pDC->FillSolidRect(rect, RGB(0, 128, 0));
        return TRUE;
    }
    BOOL PrepareSpans(CGXGridCore*, const CGXCellRange& range, ROWCOL, ROWCOL, ROWCOL, ROWCOL,
                      ROWCOL nLastRow, ROWCOL nLastCol, BOOL, CGXCellRange*, BOOL) override
    {
        m_nPrepared++;
        m_nMarkedWhenPrepared = m_nMarked;
        m_range = range;
        m_nLastRow = nLastRow;
        m_nLastCol = nLastCol;
        return FALSE;
    }
    int m_nMarked = 0, m_nPrepared = 0, m_nMarkedWhenPrepared = -1;
    CGXCellRange m_range;
    ROWCOL m_nLastRow = 0, m_nLastCol = 0;
};

// Draws the whole pass magenta, after noting how the engine had flagged it.
class FakeOldDrawing : public CGXAbstractGridOldDrawingImp
{
  public:
    BOOL DrawBlock(CGXGridCore*, CDC* pDC, CGXDrawingContext& ctx) override
    {
        for (ROWCOL r = 0; r < ctx.m_nRows; r++)
            for (ROWCOL c = 0; c < ctx.m_nCols; c++)
                if (ctx.m_anRowId[r] == 2 && ctx.m_anColId[c] == 2)
                    m_wFlagsOfSelected = ctx.Flags(r, c);
        if (m_bDraws)
            pDC->FillSolidRect(ctx.m_rectClip, RGB(255, 0, 255));
        return m_bDraws;
    }
    BOOL m_bDraws = TRUE;
    WORD m_wFlagsOfSelected = 0;
};

class FakePrepareRedraw : public CGXAbstractGridPrepareRedrawImp
{
  public:
    void OnPrepareRedraw(CGXGridCore*, ROWCOL n1, ROWCOL n2, ROWCOL n3, ROWCOL n4) override
    {
        m_calls.push_back({n1, n2, n3, n4});
    }
    std::vector<std::vector<ROWCOL>> m_calls;
};

} // namespace

TEST(GridPaint, SpannedCellComponentFlagsAndDrawsItsCells)
{
    PaintedGrid w;
    const DWORD green = 0x008000;
    CRect left = w.Cell(4, 2), right = w.Cell(4, 3);
    CPoint ptLeft = left.CenterPoint(), ptRight = right.CenterPoint();
    // Grid lines sit on the left and top edges of cells here.
    CPoint ptSeam(right.left, ptLeft.y), ptEdge(left.left, ptLeft.y), ptTop(ptLeft.x, left.top);
    Pixels before = CaptureClient(w.grid.get());
    EXPECT_NE(green, before.At(ptLeft.x, ptLeft.y));

    FakeSpans spans;
    w.g.m_pDrawSpannedCellsImp = &spans;
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode);
        w.g.SetPaintMode(nMode);
        spans.m_nMarked = spans.m_nPrepared = 0;
        spans.m_nMarkedWhenPrepared = -1;
        Repaint(w);
        Pixels px = CaptureClient(w.grid.get());
        // Both cells and their edges are the component's: the engine draws no line of its own
        // across the span or on the cells' left and top edges.
        for (CPoint pt : {ptLeft, ptRight, ptSeam, ptEdge, ptTop})
            EXPECT_EQ(green, px.At(pt.x, pt.y)) << pt.x << "," << pt.y;
        // The rest is drawn as before.
        CPoint ptOther = w.Cell(6, 2).CenterPoint();
        EXPECT_EQ(before.At(ptOther.x, ptOther.y), px.At(ptOther.x, ptOther.y));
        // Prepared once per pass, before any cell was flagged, with the visible range.
        EXPECT_EQ(1, spans.m_nPrepared);
        EXPECT_EQ(0, spans.m_nMarkedWhenPrepared);
        EXPECT_GT(spans.m_nMarked, 50);
        EXPECT_EQ(0u, spans.m_range.top);
        EXPECT_EQ(0u, spans.m_range.left);
        EXPECT_EQ(10u, spans.m_range.bottom);
        EXPECT_EQ(5u, spans.m_range.right);
        EXPECT_EQ(w.g.GetBottomVisibleRow(), spans.m_nLastRow);
        EXPECT_EQ(w.g.GetRightVisibleCol(), spans.m_nLastCol);
    }
    w.g.m_pDrawSpannedCellsImp = NULL;
    Repaint(w);
    Pixels after = CaptureClient(w.grid.get());
    EXPECT_EQ(before.px, after.px);
}

TEST(GridPaint, OldDrawingComponentTakesTheWholePass)
{
    PaintedGrid w;
    Pixels normal = CaptureClient(w.grid.get());
    FakeOldDrawing old;
    w.g.m_pOldDrawingImp = &old;
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode);
        w.g.SetPaintMode(nMode);
        old.m_bDraws = TRUE;
        Repaint(w);
        Pixels px = CaptureClient(w.grid.get());
        // Cells, headers and lines alike are the component's.
        for (CPoint pt : {w.Cell(1, 1).CenterPoint(), w.Cell(0, 0).CenterPoint(), w.Cell(3, 3).TopLeft(),
                          CPoint(w.Cell(5, 2).right - 1, w.Cell(5, 2).bottom - 1)})
            EXPECT_EQ(0xFF00FFu, px.At(pt.x, pt.y)) << pt.x << "," << pt.y;
        // The cells were flagged before it was asked.
        EXPECT_TRUE(old.m_wFlagsOfSelected & gxSelected);

        // A component that declines leaves the pass to the engine.
        old.m_bDraws = FALSE;
        Repaint(w);
        EXPECT_EQ(normal.px, CaptureClient(w.grid.get()).px);
    }
    w.g.m_pOldDrawingImp = NULL;
}

TEST(GridPaint, EveryPaintStartsWithPrepareRedraw)
{
    PaintedGrid w;
    FakePrepareRedraw prepare;
    w.g.m_pPrepareRedrawImp = &prepare;
    Repaint(w);
    ASSERT_EQ(1u, prepare.m_calls.size());
    EXPECT_EQ((std::vector<ROWCOL>{0, 0, 1, 0}), prepare.m_calls[0]);
    // Even a paint the redraw lock keeps empty.
    w.g.GetParam()->m_bRedrawLocked = TRUE;
    Repaint(w);
    w.g.GetParam()->m_bRedrawLocked = FALSE;
    EXPECT_EQ(2u, prepare.m_calls.size());
    w.g.m_pPrepareRedrawImp = NULL;
}

namespace
{
using Cell = std::pair<ROWCOL, ROWCOL>;

// A data object whose formula hooks answer "changed" for the cells in m_changed until a paint
// marks them drawn.
class FakeFormulaData : public CGXData
{
  public:
    BOOL IsCellChanged(ROWCOL nRow, ROWCOL nCol) override
    {
        return m_changed.count({nRow, nCol}) != 0;
    }
    void SetCellChanged(ROWCOL nRow, ROWCOL nCol, BOOL bChanged) override
    {
        m_nMarked++;
        if (bChanged)
            m_changed.insert({nRow, nCol});
        else
            m_changed.erase({nRow, nCol});
    }
    std::set<Cell> m_changed;
    int m_nMarked = 0;
};

// Records the ranges whose floats are invalidated; covers (6, 3)-(6, 4).
class FakeSpanComponents
{
  public:
    class Floats : public CGXAbstractGridFloatCellsImp
    {
      public:
        void InvalidateFloatedCells(CGXGridCore*, const CGXCellRange& range, ROWCOL nColLimit) override
        {
            m_ranges.push_back(range);
            m_nColLimit = nColLimit;
        }
        std::vector<CGXCellRange> m_ranges;
        ROWCOL m_nColLimit = 0;
    };
    class Covered : public CGXAbstractGridCoveredCellsImp
    {
      public:
        CGXCellRange* GetCoveredRangeAt(CGXGridCore*, ROWCOL nRow, ROWCOL nCol, CGXCellRange& range) override
        {
            if (nRow != 6 || (nCol != 3 && nCol != 4))
                return NULL;
            range.SetCells(6, 3, 6, 4);
            return &range;
        }
        void WidenByCoveredCells(CGXGridCore*, CGXCellRange& range) override
        {
            CGXCellRange span(6, 3, 6, 4), common;
            if (common.Intersect(range, span))
                range.Union(range, span);
        }
    };
};

std::vector<CGXCellRange> Ranges(const CGXRangeList& list)
{
    std::vector<CGXCellRange> v;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        v.push_back(*list.GetNext(pos));
    return v;
}

bool SameRect(const Pixels& a, const Pixels& b, const CRect& rect)
{
    return DifferingPixels(a, b, rect) == 0;
}
} // namespace

TEST(GridPaint, FormulaCellsInvalidateTheirFloatsAndAreMarkedDrawn)
{
    FakeFormulaData* pData = new FakeFormulaData;
    PaintedGrid w(pData);
    FakeSpanComponents::Floats floats;
    FakeSpanComponents::Covered covered;
    w.g.m_pFloatCellsImp = &floats;
    w.g.m_pCoveredCellsImp = &covered;

    // (6, 4) lies in a covered range whose top-left cell (6, 3) holds a formula.
    pData->m_changed = {{3, 3}, {7, 2}, {6, 3}};
    EXPECT_TRUE(w.g.IsFormulaCell(6, 4));
    EXPECT_FALSE(w.g.IsFormulaCell(6, 2));
    CGXCellRange span;
    ASSERT_TRUE(w.g.GetCellSpanRange(6, 4, span));
    EXPECT_EQ(CGXCellRange(6, 3, 6, 4), span);

    pData->m_nMarked = 0;
    Repaint(w);
    // Each formula cell once, in drawing order, without a column limit.
    std::vector<CGXCellRange> expected = {CGXCellRange(3, 3), CGXCellRange(6, 3), CGXCellRange(6, 4),
                                          CGXCellRange(7, 2)};
    EXPECT_EQ(expected, floats.m_ranges);
    EXPECT_EQ((ROWCOL)-1, floats.m_nColLimit);
    // Every drawn cell is marked drawn: the formula marks are gone, headers included.
    EXPECT_TRUE(pData->m_changed.empty());
    EXPECT_EQ(11 * 6, pData->m_nMarked);

    // A paint without formula cells invalidates nothing.
    floats.m_ranges.clear();
    Repaint(w);
    EXPECT_TRUE(floats.m_ranges.empty());
    w.g.m_pFloatCellsImp = NULL;
    w.g.m_pCoveredCellsImp = NULL;
}

TEST(GridPaint, PartialRefreshRepaintsRowsFromTheirFirstFormulaCell)
{
    FakeFormulaData* pData = new FakeFormulaData;
    PaintedGrid w(pData);
    const Cell changedCells[] = {{3, 2}, {3, 4}, {5, 2}, {7, 4}, {3, 3}};
    int nRound = 0;
    for (int nMode : {1, 0})
    {
        SCOPED_TRACE(nMode);
        w.g.SetPaintMode(nMode);
        w.g.m_bRefreshOnlyUpdatedCells = FALSE;
        Repaint(w);
        Pixels before = CaptureClient(w.grid.get());

        // New values everywhere, but only (3, 3) and (7, 2) count as formula cells.
        nRound++;
        for (const Cell& cell : changedCells)
        {
            CString s;
            s.Format("n%d", nRound * 100 + (int)cell.second);
            w.g.SetValueRange(CGXCellRange(cell.first, cell.second), s, gxOverride, 0, GX_NOREDRAW);
        }
        pData->m_changed = {{3, 3}, {7, 2}};
        w.g.GetParam()->m_PendingRanges.DeleteAll();
        w.g.m_bRefreshOnlyUpdatedCells = TRUE;
        Repaint(w);
        Pixels partial = CaptureClient(w.grid.get());
        EXPECT_TRUE(w.g.m_excludedRects.IsEmpty());
        EXPECT_TRUE(pData->m_changed.empty());
        // One pending range per painted row, from its first formula cell to the last column.
        std::vector<CGXCellRange> pending = {CGXCellRange(3, 3, 3, 5), CGXCellRange(7, 2, 7, 5)};
        EXPECT_EQ(pending, Ranges(w.g.GetParam()->m_PendingRanges));

        w.g.m_bRefreshOnlyUpdatedCells = FALSE;
        Repaint(w);
        Pixels full = CaptureClient(w.grid.get());
        // Repainted: the formula cells and what follows them in their rows (the selected
        // (3, 3) inverted again).
        for (Cell cell : {Cell{3, 3}, Cell{3, 4}, Cell{7, 4}, Cell{7, 2}})
        {
            CRect rect = w.Cell(cell.first, cell.second);
            EXPECT_TRUE(SameRect(partial, full, rect)) << cell.first << "," << cell.second;
        }
        EXPECT_FALSE(SameRect(partial, before, w.Cell(3, 4)));
        // Left alone: cells before a row's first formula cell, and rows without one.
        for (Cell cell : {Cell{3, 2}, Cell{5, 2}, Cell{3, 0}})
        {
            CRect rect = w.Cell(cell.first, cell.second);
            EXPECT_TRUE(SameRect(partial, before, rect)) << cell.first << "," << cell.second;
        }
        EXPECT_FALSE(SameRect(partial, full, w.Cell(3, 2)));
        EXPECT_FALSE(SameRect(partial, full, w.Cell(5, 2)));
    }
    w.g.GetParam()->m_PendingRanges.DeleteAll();
}

TEST(GridPaint, OldDrawingComponentReachesItsBackgroundsThroughTheEngine)
{
    PaintedGrid w;
    // Without the component (the factory installs one) the forwarder does nothing.
    CGXAbstractGridOldDrawingImp* pInstalled = w.g.m_pOldDrawingImp;
    w.g.m_pOldDrawingImp = NULL;
    CGXDrawingContext ctx(1, 1);
    w.g.DrawWithOldDrawingImp(ctx);

    class Backgrounds : public CGXAbstractGridOldDrawingImp
    {
      public:
        BOOL DrawBlock(CGXGridCore* pGrid, CDC*, CGXDrawingContext& ctx) override
        {
            pGrid->DrawWithOldDrawingImp(ctx);
            return FALSE;
        }
        void DrawBackgrounds(CGXGridCore* pGrid, CGXDrawingContext& ctx) override
        {
            m_pGrid = pGrid;
            m_nRows = ctx.m_nRows;
        }
        CGXGridCore* m_pGrid = NULL;
        ROWCOL m_nRows = 0;
    } old;
    w.g.m_pOldDrawingImp = &old;
    Repaint(w);
    w.g.m_pOldDrawingImp = pInstalled;
    EXPECT_EQ(&w.g, old.m_pGrid);
    EXPECT_EQ(11u, old.m_nRows);
}

TEST(GridPaint, RedrawRangeWidensOverSpans)
{
    PaintedGrid w;
    FakeSpanComponents::Covered covered;
    auto invalidated = [&](const CGXCellRange& range) {
        w.grid->ValidateRect(NULL);
        w.g.RedrawRange(range.top, range.left, range.bottom, range.right, GX_INVALIDATE, FALSE);
        CRect rect;
        w.grid->GetUpdateRect(&rect);
        return rect;
    };
    EXPECT_EQ(w.g.CalcRangeClientRect(CGXCellRange(6, 4)), invalidated(CGXCellRange(6, 4)));
    w.g.m_pCoveredCellsImp = &covered;
    EXPECT_EQ(w.g.CalcRangeClientRect(CGXCellRange(6, 3, 6, 4)), invalidated(CGXCellRange(6, 4)));
    EXPECT_EQ(w.g.CalcRangeClientRect(CGXCellRange(5, 2, 6, 4)), invalidated(CGXCellRange(5, 2, 6, 3)));
    EXPECT_EQ(w.g.CalcRangeClientRect(CGXCellRange(7, 3)), invalidated(CGXCellRange(7, 3)));
    w.g.m_pCoveredCellsImp = NULL;
    w.grid->ValidateRect(NULL);
}

// An update made of two rectangles with cells between them left out (the upper half of a cell
// and a thin column from its middle down) paints each part as a paint of the whole window does:
// a selected cell cut by both is inverted once, a covered block and, under a refresh of changed
// cells only, a changed formula cell are drawn in both parts, and the outer frame is drawn where
// a part lies outside the cells. The window is filled magenta first, so a part left undrawn
// shows. Not under the refresh of changed cells: it keeps the screen's pixels where it skips cells,
// so only the changed cell is compared there.
TEST(GridPaint, AnUpdateOfTwoPartsDrawsThemAsAWholePaint)
{
    const struct
    {
        const char* what;
        Cell cell;
        std::function<void(PaintedGrid&, FakeFormulaData*)> setup;
    } cases[] = {
        {"plain cells", {4, 3}, nullptr},
        {"a selected cell", {3, 2}, nullptr},
        {"a covered block",
         {4, 2},
         [](PaintedGrid& w, FakeFormulaData*) { w.g.SetCoveredCellsRowCol(4, 2, 6, 3, GX_NOREDRAW); }},
        {"a changed formula cell, changed cells only",
         {4, 3},
         [](PaintedGrid& w, FakeFormulaData* pData) {
             w.g.SetValueRange(CGXCellRange(4, 3), "neu", gxOverride, 0, GX_NOREDRAW);
             pData->m_changed = {{4, 3}};
             w.g.m_bRefreshOnlyUpdatedCells = TRUE;
         }},
        {"the outer frame", {1, 0}, [](PaintedGrid& w, FakeFormulaData*) {
             w.g.m_rectPreset.SetRect(10, 10, 410, 250);
             w.g.m_bDrawOuterFrame = TRUE;
             Repaint(w);
         }}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeFormulaData* pData = new FakeFormulaData;
        PaintedGrid w(pData);
        w.g.SetPaintMode(1);
        if (c.setup)
            c.setup(w, pData);
        // Upper half of the cell, and a column four pixels wide from its middle down; for the
        // frame both start left of the cells, the column wholly.
        CRect cell = w.Cell(c.cell.first, c.cell.second);
        const int x = w.g.m_bDrawOuterFrame ? cell.left - 4 : cell.left, mid = cell.top + cell.Height() / 2;
        const CRect parts[] = {CRect(x, cell.top, cell.right, mid), CRect(x, mid, x + 4, cell.bottom + 100)};
        const BOOL bChangedOnly = w.g.m_bRefreshOnlyUpdatedCells;
        if (!bChangedOnly)
        {
            CClientDC dc(w.grid.get());
            CRect client;
            w.grid->GetClientRect(&client);
            dc.FillSolidRect(&client, RGB(255, 0, 255));
        }
        for (const CRect& part : parts)
            w.grid->InvalidateRect(&part, FALSE);
        w.grid->UpdateWindow();
        Pixels shown = CaptureClient(w.grid.get());
        w.g.m_bRefreshOnlyUpdatedCells = FALSE;
        Repaint(w);
        Pixels whole = CaptureClient(w.grid.get());
        for (CRect part : parts)
        {
            if (bChangedOnly)
                part.IntersectRect(&part, &cell);
            EXPECT_TRUE(SameRect(shown, whole, part)) << part.left << "," << part.top;
        }
        w.g.GetParam()->m_PendingRanges.DeleteAll();
    }
}
