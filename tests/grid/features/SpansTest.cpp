// Floating, merged and covered cells on a shown grid: which cells a span takes, and what the
// screen shows of it (no grid line inside, the text across the inner boundaries, the
// background over every cell).
#include "FeatureTestApp.h"
#include "grid/core/GridParam.h"
#include "grid/features/GridCoveredCellsImp.h"
#include "grid/features/PrintDevice.h"
#include "res/GridIds.h"
#include <algorithm>
#include "MemoryUse.h"
#include "TestSupport.h"
#include "tests/grid/StyleWork.h"
#include <functional>
#include <new>
#include <gtest/gtest.h>
#include <string>

using namespace testing_support;

namespace
{
const COLORREF crSpanned = RGB(255, 255, 0);
const char* const pszLong = "Eine Zeile, die weit in die Nachbarzellen hinein laeuft";

struct SpanGrid : GridWindow
{
    CGXGridCore& g;
    SpanGrid() : GridWindow(520, 220), g(*grid)
    {
        g.SetRowCount(4, GX_NOREDRAW);
        g.SetColCount(6, GX_NOREDRAW);
        g.SetStyleRange(CGXCellRange(1, 1, 4, 6), CGXStyle().SetFloatCell(TRUE).SetFloodCell(TRUE));
        // Columns a tenth of the long text wide: it would need ten of them.
        CGXStyle style;
        g.ComposeStyleRowCol(1, 1, &style);
        style.SetValue(pszLong);
        CClientDC dc(grid.get());
        CFont* pOld = g.SelectCellFont(&dc, style, NULL);
        nWidth = std::max(8, (int)dc.GetTextExtent(pszLong).cx / 10);
        dc.SelectObject(pOld);
        g.SetColWidth(1, 6, nWidth, NULL, GX_NOREDRAW);
        grid->SetFocus();
    }
    void Value(ROWCOL nRow, ROWCOL nCol, const char* psz)
    {
        g.SetValueRange(CGXCellRange(nRow, nCol), psz);
    }
    // The floated range at a cell after the grid has painted, as "top,left-bottom,right".
    std::string FloatAt(ROWCOL nRow, ROWCOL nCol)
    {
        g.RedrawAll(GX_UPDATENOW, FALSE);
        PumpMessages(30);
        CGXCellRange range;
        if (g.GetFloatedRangeAt(nRow, nCol, range) == NULL)
            return "none";
        return std::to_string(range.top) + "," + std::to_string(range.left) + "-" +
               std::to_string(range.bottom) + "," + std::to_string(range.right);
    }
    int nWidth = 0;
};
} // namespace

// The float runs over empty cells that allow it and stops at the first non-empty cell, at the
// first cell without "FloodCell", at the first column after the frozen ones and at the last
// column; a short text does not float.
TEST(GridFloatCells, StopsAtTheFirstCellThatEndsTheRun)
{
    struct Case
    {
        const char* name;
        void (*setup)(SpanGrid&);
        const char* expected;
    } cases[] = {
        {"non-empty cell", [](SpanGrid& w) { w.Value(1, 5, "x"); }, "1,1-1,4"},
        {"cell without FloodCell",
         [](SpanGrid& w) { w.g.SetStyleRange(CGXCellRange(1, 4), CGXStyle().SetFloodCell(FALSE)); },
         "1,1-1,3"},
        {"frozen columns", [](SpanGrid& w) { w.g.SetFrozenCols(2, 0, GX_NOREDRAW); }, "1,1-1,2"},
        {"last column", [](SpanGrid&) {}, "1,1-1,6"},
    };
    for (WORD nMode : {1, 2})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(nMode));
            SpanGrid w;
            w.g.SetFloatingMode(nMode, FALSE);
            w.Value(1, 1, pszLong);
            c.setup(w);
            EXPECT_EQ(c.expected, w.FloatAt(1, 1));
            EXPECT_EQ(c.expected, w.FloatAt(1, 2)); // every cell of the span answers it
            EXPECT_TRUE(w.ShowsFreshPaint());
        }
}

// A short text and mode 0 float nothing; a mode above 2 changes nothing.
TEST(GridFloatCells, ShortTextsAndModeOffDoNotFloatUnknownModesChangeNothing)
{
    SpanGrid w;
    w.g.SetFloatingMode(2, FALSE);
    w.Value(1, 1, "a");
    EXPECT_EQ("none", w.FloatAt(1, 1));
    w.Value(2, 1, pszLong);
    EXPECT_EQ("2,1-2,6", w.FloatAt(2, 1));
    w.g.SetFloatingMode(3, FALSE);
    EXPECT_EQ(2, w.g.GetFloatingMode());
    EXPECT_EQ("2,1-2,6", w.FloatAt(2, 1));
    w.g.SetFloatingMode(0, FALSE);
    EXPECT_EQ("none", w.FloatAt(2, 1));
    EXPECT_EQ(nullptr, w.g.GetParam()->m_pFloatCellsPool);
    w.g.SetFloatingMode(3, FALSE);
    EXPECT_EQ(0, w.g.GetFloatingMode());
    EXPECT_EQ(nullptr, w.g.GetParam()->m_pFloatCellsPool);
}

// Rotated text never floats; a check box neither floats nor is floated over.
TEST(GridFloatCells, RotatedTextAndCheckBoxes)
{
    SpanGrid w;
    w.g.SetFloatingMode(2, FALSE);
    w.g.SetStyleRange(
        CGXCellRange(1, 1),
        CGXStyle().SetValue(pszLong).SetControl(GX_IDS_CTRL_STATIC).MergeFont(CGXFont().SetOrientation(900)));
    EXPECT_EQ("none", w.FloatAt(1, 1));
    w.Value(2, 1, pszLong);
    w.g.SetStyleRange(CGXCellRange(2, 3), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX));
    EXPECT_EQ("2,1-2,2", w.FloatAt(2, 1));
    w.g.SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue(pszLong));
    EXPECT_EQ("none", w.FloatAt(3, 1));
}

// On the screen: the source's background over the floated cells, no grid line between them,
// the text reaching into them; the next cell keeps its own background and line.
TEST(GridFloatCells, PaintsAsOneCell)
{
    SpanGrid w;
    w.g.SetFloatingMode(2, FALSE);
    w.g.SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetValue(pszLong).SetInterior(crSpanned));
    w.Value(1, 5, "x");
    ASSERT_EQ("1,1-1,4", w.FloatAt(1, 1));
    ASSERT_TRUE(w.ShowsFreshPaint());
    Pixels shown = CaptureClient(w.grid.get());
    // Column edges from row 2 (CalcCellRect of a floated cell gives the whole span).
    CRect r12 = w.g.CalcCellRect(2, 2), r22 = r12, r14 = w.g.CalcCellRect(2, 4), r15 = w.g.CalcCellRect(2, 5);
    int y2 = r22.bottom - 2, y = w.g.CalcCellRect(1, 5).bottom - 2;
    r12.OffsetRect(0, y - y2);
    DWORD line = shown.At(r22.left, y2);
    EXPECT_NE(ToRGB(RGB(255, 255, 255)), line); // row 2 shows the line between columns 1 and 2
    EXPECT_EQ(ToRGB(crSpanned), shown.At(r12.left, y));
    EXPECT_EQ(ToRGB(crSpanned), shown.At(r14.left, y));
    EXPECT_EQ(ToRGB(crSpanned), shown.At(r14.right - 2, y));
    EXPECT_NE(ToRGB(crSpanned), shown.At(r15.right - 2, y));
    EXPECT_EQ(line, shown.At(r15.left, y)); // the span ends with the line before column 5
    int nText = 0;
    for (int x = r12.left + 1; x < r12.right - 1; x++)
        for (int yy = r12.top + 1; yy < r12.bottom - 1; yy++)
            nText += shown.At(x, yy) != ToRGB(crSpanned);
    EXPECT_GT(nText, 0) << "the text reaches into column 2";
}

// Typing into a floated-over cell cuts the float back at that cell while the text is typed;
// Escape gives the float back.
TEST(GridFloatCells, TypingCutsTheFloatEscapeRestoresIt)
{
    for (WORD nMode : {1, 2})
    {
        SCOPED_TRACE(nMode);
        SpanGrid w;
        w.g.SetFloatingMode(nMode, FALSE);
        w.Value(1, 1, pszLong);
        ASSERT_EQ("1,1-1,6", w.FloatAt(1, 1));
        w.g.SetCurrentCell(1, 3);
        PumpMessages(30);
        PressKey('A');
        EXPECT_TRUE(w.g.GetControl(1, 3)->IsActive());
        CGXCellRange range;
        ASSERT_NE(nullptr, w.g.GetFloatedRangeAt(1, 1, range));
        EXPECT_EQ(2u, range.right);
        PressKey(VK_ESCAPE);
        ASSERT_NE(nullptr, w.g.GetFloatedRangeAt(1, 1, range));
        EXPECT_EQ(6u, range.right);
        PressKey('B');
        PressKey(VK_RETURN);
        EXPECT_EQ("1,1-1,2", w.FloatAt(1, 1));
        EXPECT_STRCASEEQ("b", (LPCTSTR)w.g.GetStoredValueText(1, 3));
        EXPECT_TRUE(w.ShowsFreshPaint());
    }
}

namespace
{
std::string RangeText(const CGXCellRange* p)
{
    if (p == NULL)
        return "none";
    return std::to_string(p->top) + "," + std::to_string(p->left) + "-" + std::to_string(p->bottom) + "," +
           std::to_string(p->right);
}

// Where the screen differs from a fresh paint of the grid ("" when it does not).
std::string PaintDifference(SpanGrid& w)
{
    w.grid->UpdateWindow();
    Pixels shown = CaptureClient(w.grid.get()), fresh = RenderGrid(w.grid.get(), w.grid.get());
    for (int y = 0; y < shown.cy; y++)
        for (int x = 0; x < shown.cx; x++)
            if (shown.At(x, y) != fresh.At(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": shown " +
                       std::to_string(shown.At(x, y)) + ", fresh " + std::to_string(fresh.At(x, y));
    return "";
}

std::string CoveredAt(CGXGridCore& g, ROWCOL nRow, ROWCOL nCol)
{
    CGXCellRange range;
    return RangeText(g.GetCoveredCellsRowCol(nRow, nCol, range));
}

// The colour at the middle of the bottom edge's inside of a cell column's part of a row: below
// any text, inside any line. Columns from row nRefRow, rows from column nRefCol (unspanned).
DWORD ColourAt(SpanGrid& w, const Pixels& px, ROWCOL nRow, ROWCOL nCol, int dx, ROWCOL nRefRow,
               ROWCOL nRefCol)
{
    CRect col = w.g.CalcCellRect(nRefRow, nCol), row = w.g.CalcCellRect(nRow, nRefCol);
    return px.At(dx < 0 ? col.right + dx : col.left + dx, row.bottom - 2);
}
} // namespace

TEST(GridCoveredCells, CoverReplaceUncoverAndRemoveRows)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetRowCount(8, GX_NOREDRAW);
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 4, 4));
    EXPECT_EQ("2,2-4,4", CoveredAt(g, 3, 3));
    EXPECT_EQ("2,2-4,4", CoveredAt(g, 4, 4));
    EXPECT_EQ("none", CoveredAt(g, 5, 4));
    // Covering the same top-left cell again replaces the range.
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 3, 3));
    EXPECT_EQ("none", CoveredAt(g, 4, 4));
    EXPECT_EQ("2,2-3,3", CoveredAt(g, 3, 3));
    EXPECT_EQ(1, g.GetParam()->m_CoveredCellsList.GetCount());
    // Overlapping another range's cells, and a single cell, are refused.
    EXPECT_FALSE(g.SetCoveredCellsRowCol(3, 3, 5, 5));
    EXPECT_FALSE(g.SetCoveredCellsRowCol(6, 6, 6, 6));
    // The single top-left cell uncovers.
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 2, 2));
    EXPECT_EQ("none", CoveredAt(g, 3, 3));
    EXPECT_EQ(0, g.GetParam()->m_CoveredCellsList.GetCount());
    // Removing rows 3 to 5 cuts (2,2)-(4,4) to its first row; a range starting there goes.
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 4, 4));
    ASSERT_TRUE(g.SetCoveredCellsRowCol(4, 5, 6, 6));
    ASSERT_TRUE(g.RemoveRows(3, 5));
    EXPECT_EQ("2,2-2,4", CoveredAt(g, 2, 3));
    EXPECT_EQ("none", CoveredAt(g, 3, 5));
    EXPECT_EQ(1, g.GetParam()->m_CoveredCellsList.GetCount());
    EXPECT_TRUE(w.ShowsFreshPaint());
}

// A covered range given a new extent from its top-left cell runs out of memory at each allocation
// in turn: the cells a lookup finds covered stay those the grid's list holds, other ranges around.
TEST(GridCoveredCells, ARangeGivenANewExtentOutOfMemoryStaysWhereTheListHasIt)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetRowCount(12, GX_NOREDRAW);
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 3, 3, GX_NOREDRAW));
    for (ROWCOL r = 5; r <= 11; r++)
        ASSERT_TRUE(g.SetCoveredCellsRowCol(r, 1, r, 2, GX_NOREDRAW));
    const CGXRangeList& list = g.GetParam()->m_CoveredCellsList;
    auto listed = [&](ROWCOL nRow, ROWCOL nCol) {
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        {
            const CGXCellRange* p = list.GetNext(pos);
            if (p->ContainsCell(nRow, nCol))
                return RangeText(p);
        }
        return std::string("none");
    };
    for (long long k = 0;; k++)
    {
        ASSERT_LT(k, 1000);
        bool bFailed = false;
        BOOL bDone = FALSE;
        FailAllocationsAfter(k);
        try
        {
            bDone = g.SetCoveredCellsRowCol(2, 2, 4, 4, GX_NOREDRAW);
        }
        catch (CMemoryException* e)
        {
            e->Delete();
            bFailed = true;
        }
        catch (const std::bad_alloc&) // operator new's way
        {
            bFailed = true;
        }
        FailAllocationsAfter(-1);
        for (ROWCOL r = 1; r <= 12; r++)
            for (ROWCOL c = 1; c <= 5; c++)
                ASSERT_EQ(listed(r, c), CoveredAt(g, r, c))
                    << "allocation " << k << ", row " << r << ", column " << c;
        if (bDone && !bFailed)
            break;
    }
    EXPECT_EQ("2,2-4,4", CoveredAt(g, 4, 4));
}

TEST(GridCoveredCells, UndoRestoresThePreviousExtent)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    ASSERT_TRUE(g.SetCoveredCellsRowCol(1, 1, 2, 2));
    ASSERT_TRUE(g.SetCoveredCellsRowCol(1, 1, 3, 4));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ("1,1-2,2", CoveredAt(g, 2, 2));
    EXPECT_EQ("none", CoveredAt(g, 3, 4));
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ("none", CoveredAt(g, 2, 2));
    ASSERT_TRUE(g.Redo());
    EXPECT_EQ("1,1-2,2", CoveredAt(g, 2, 2));
}

// In the protected state a range is not laid over read-only cells. A cell is read-only by the
// first of its own style, its row's, its column's, the table's and a base style that says; the
// grid itself being read-only makes every cell so.
TEST(GridCoveredCells, ProtectedReadOnlyCellsAreNotCovered)
{
    const CGXStyle readOnly = CGXStyle().SetReadOnly(TRUE);
    auto baseStyle = [&](CGXGridCore& g) {
        return g.GetParam()->GetStylesMap()->RegisterStyle("Geschuetzt", readOnly);
    };
    struct Case
    {
        const char* pszName;
        std::function<void(CGXGridCore&)> setUp;
        bool bRefused;
    };
    const Case cases[] = {
        {"a cell", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange(3, 3), readOnly); }, true},
        {"a cell beside", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange(4, 5), readOnly); }, false},
        {"a row", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange().SetRows(3, 3), readOnly); }, true},
        {"a row whose cells say otherwise",
         [&](CGXGridCore& g) {
             g.SetStyleRange(CGXCellRange().SetRows(3, 3), readOnly);
             g.SetStyleRange(CGXCellRange(3, 2, 3, 4), CGXStyle().SetReadOnly(FALSE));
         },
         false},
        {"a column", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange().SetCols(4, 4), readOnly); }, true},
        {"a column beside", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange().SetCols(5, 5), readOnly); },
         false},
        {"the table", [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange().SetTable(), readOnly); }, true},
        {"a cell's base style",
         [&](CGXGridCore& g) { g.SetStyleRange(CGXCellRange(2, 3), CGXStyle().SetBaseStyle(baseStyle(g))); },
         true},
        {"a base style no cell has", [&](CGXGridCore& g) { baseStyle(g); }, false},
        {"the grid", [&](CGXGridCore& g) { g.SetReadOnly(TRUE); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        SpanGrid w;
        CGXGridCore& g = w.g;
        g.GetParam()->m_bProtectReadOnly = FALSE; // the set-up stores into read-only cells
        c.setUp(g);
        g.GetParam()->m_bProtectReadOnly = TRUE;
        EXPECT_EQ(!c.bRefused, g.SetCoveredCellsRowCol(2, 2, 3, 4) != FALSE);
        EXPECT_EQ(c.bRefused ? "none" : "2,2-3,4", CoveredAt(g, 3, 3));
        g.GetParam()->m_bProtectReadOnly = FALSE;
        if (c.bRefused && !g.IsReadOnly())
        {
            EXPECT_TRUE(g.SetCoveredCellsRowCol(2, 2, 3, 4));
        }
    }
}

// Nor is a range over protected read-only cells taken off or cut back; without the protected
// state it is. (Undo and redo act with the protection off, as for every command.)
TEST(GridCoveredCells, ARangeOverProtectedReadOnlyCellsStays)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 3, 4));
    g.GetParam()->m_bProtectReadOnly = FALSE;
    g.SetStyleRange(CGXCellRange(3, 4), CGXStyle().SetReadOnly(TRUE));
    g.GetParam()->m_bProtectReadOnly = TRUE;
    EXPECT_FALSE(g.SetCoveredCellsRowCol(2, 2, 2, 2));
    EXPECT_FALSE(g.SetCoveredCellsRowCol(2, 2, 2, 3));
    EXPECT_EQ("2,2-3,4", CoveredAt(g, 3, 4));
    g.GetParam()->m_bProtectReadOnly = FALSE;
    EXPECT_TRUE(g.SetCoveredCellsRowCol(2, 2, 2, 2));
    EXPECT_EQ("none", CoveredAt(g, 3, 4));
}

// Covering a whole sheet of 65,535 rows and 256 columns, and taking the range off again, looks
// at every cell's own style once for the protected state without composing a style for each
// cell (composing and keeping one took hours): what remains is filling the covered-cell pool, a
// pointer for each cell. A read-only cell in the far corner is found the same way.
TEST(GridCoveredCells, AWholeSheetIsCoveredAtOnce)
{
    GridWindowOf<CStyleCountingGrid> w(400, 250);
    CStyleCountingGrid& g = *w.grid;
    g.OnGridInitialUpdate();
    const ROWCOL nRows = 65535, nCols = 256;
    g.SetRowCount(nRows, GX_NOREDRAW);
    g.SetColCount(nCols, GX_NOREDRAW);
    g.SetValueRange(CGXCellRange(1, 1), "Blatt");
    g.SetValueRange(CGXCellRange(40000, 200), "innen");
    const size_t nPeak = PeakMemoryBytes();
    // Each cell's style, each row's and column's and the table's read once; the redraw of what
    // the window shows composes and reads some dozens more.
    const ULONGLONG nCells = (ULONGLONG)nRows * nCols, nDrawn = 1000;
    auto counted = [&](ROWCOL nBottom, ROWCOL nRight) {
        g.ResetCounts();
        BOOL b = g.SetCoveredCellsRowCol(1, 1, nBottom, nRight);
        EXPECT_LE(g.m_nComposed, nDrawn) << nBottom << "," << nRight;
        EXPECT_LE(g.m_nRead, nCells + nRows + nCols + 1 + 4 * nDrawn) << nBottom << "," << nRight;
        return b;
    };
    ASSERT_TRUE(counted(nRows, nCols));
    EXPECT_EQ("1,1-65535,256", CoveredAt(g, nRows, nCols));
    ASSERT_TRUE(counted(1, 1));
    EXPECT_EQ("none", CoveredAt(g, 40000, 200));
    g.SetStyleRange(CGXCellRange(nRows, nCols), CGXStyle().SetReadOnly(TRUE));
    EXPECT_FALSE(counted(nRows, nCols));
    EXPECT_EQ("none", CoveredAt(g, 2, 2));
    // The cells' pool holds a pointer for each covered cell, 134 MB: no style besides.
    EXPECT_LT(PeakMemoryBytes(), nPeak + 300 * 1024 * 1024);
}

// Widening a small range over covered cells looks up the cells of its edge: many small widenings
// in a grid of many ranges take work in proportion to their edges, not to every range held.
TEST(GridCoveredCells, ManySmallWideningsLookUpTheirEdges)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    const ROWCOL nRanges = 2000;
    g.SetRowCount(nRanges, GX_NOREDRAW);
    for (ROWCOL r = 1; r <= nRanges; r++)
        ASSERT_TRUE(g.SetCoveredCellsRowCol(r, 1, r, 2, GX_NOREDRAW));
    const unsigned long long nBefore = CGXGridCoveredCellsImp::s_nWideningSteps;
    for (ROWCOL r = 1; r <= nRanges; r++)
    {
        CGXCellRange range(r, 2);
        g.WidenByCoveredCells(range);
        ASSERT_EQ(CGXCellRange(r, 1, r, 2), range) << "row " << r;
    }
    EXPECT_LT(CGXGridCoveredCellsImp::s_nWideningSteps - nBefore, 20ull * nRanges);
}

// On the screen: the top-left cell's background over the whole range and no grid line inside;
// scrolled so that the top-left cell is out of view, the rest still shows its style. A current
// cell inside the range moves to its top-left cell.
TEST(GridCoveredCells, PaintsAsOneCellAlsoWhenItsTopLeftIsScrolledAway)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetRowCount(30, GX_NOREDRAW);
    // The vertical scroll bar comes with the rows: the layout settles first.
    g.RedrawAll(GX_UPDATENOW, FALSE);
    PumpMessages(50);
    ASSERT_TRUE(w.ShowsFreshPaint());
    g.SetStyleRange(CGXCellRange(2, 2), CGXStyle().SetValue("Abdeckung").SetInterior(crSpanned));
    g.SetCurrentCell(3, 3);
    ASSERT_TRUE(g.SetCoveredCellsRowCol(2, 2, 4, 4));
    ROWCOL nRow, nCol;
    ASSERT_TRUE(g.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(2u, nRow);
    EXPECT_EQ(2u, nCol);
    g.ChangeCurrentCell(6, 5, GX_UPDATENOW); // repaints the headers it marks
    ASSERT_EQ("", PaintDifference(w)) << g.CalcCellRect(2, 2).left << "," << g.CalcCellRect(2, 2).top << " "
                                      << g.CalcCellRect(4, 4).right << "," << g.CalcCellRect(4, 4).bottom;
    Pixels px = CaptureClient(w.grid.get());
    DWORD line = ColourAt(w, px, 6, 3, 0, 6, 6); // the line left of column 3 in row 6
    EXPECT_NE(ToRGB(crSpanned), line);
    for (ROWCOL r : {2, 3, 4})
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, r, 3, 0, 6, 6));  // no line before column 3
        EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, r, 4, 0, 6, 6));  // nor before column 4
        EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, r, 4, -2, 6, 6)); // the background reaches column 4
        EXPECT_NE(ToRGB(crSpanned), ColourAt(w, px, r, 5, 3, 6, 6));  // and stops there
    }
    EXPECT_EQ(line, ColourAt(w, px, 3, 5, 0, 6, 6));
    g.SetTopRow(3);
    ASSERT_TRUE(w.ShowsFreshPaint());
    px = CaptureClient(w.grid.get());
    EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, 3, 3, 0, 6, 6));
    EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, 4, 4, -2, 6, 6));
}

namespace
{
// A grid whose row 3 counts as hidden (the grid has no hiding component of its own here).
struct HiddenRowGrid : CGXGridWnd
{
    BOOL IsRowHidden(ROWCOL nRow) override
    {
        return nRow == 3;
    }
};

std::string MergedAt(CGXGridCore& g, ROWCOL nRow, ROWCOL nCol, int nDirection)
{
    g.RedrawAll(GX_UPDATENOW, FALSE);
    PumpMessages(30);
    CGXCellRange range;
    return RangeText(g.GetMergedRangeAt(nRow, nCol, range, nDirection));
}
} // namespace

// Neighbours with "MergeCell" and equal values merge along rows and columns; a changed value
// splits them again; mode bits switch a direction off; low bits 3 change nothing.
TEST(GridMergeCells, EqualNeighboursMergeAndSplit)
{
    for (WORD nMode : {1, 2})
    {
        SCOPED_TRACE(nMode);
        SpanGrid w;
        CGXGridCore& g = w.g;
        g.SetStyleRange(CGXCellRange(1, 1, 4, 6), CGXStyle().SetMergeCell(3));
        g.SetMergingMode(nMode, FALSE);
        for (ROWCOL c : {2, 3, 4})
            w.Value(1, c, "gleich");
        w.Value(2, 5, "senkrecht");
        w.Value(3, 5, "senkrecht");
        EXPECT_EQ("1,2-1,4", MergedAt(g, 1, 3, 0));
        EXPECT_EQ("2,5-3,5", MergedAt(g, 3, 5, 1));
        EXPECT_EQ("none", MergedAt(g, 1, 1, -1));
        EXPECT_TRUE(w.ShowsFreshPaint());
        w.Value(1, 3, "anders");
        EXPECT_EQ("none", MergedAt(g, 1, 3, 0));
        EXPECT_EQ("none", MergedAt(g, 1, 2, 0));
        EXPECT_EQ("none", MergedAt(g, 1, 4, 0));
        w.Value(1, 3, "gleich");
        EXPECT_EQ("1,2-1,4", MergedAt(g, 1, 2, 0));
        // Bit 8 switches horizontal merging off, bit 4 vertical.
        g.SetMergingMode(nMode | 8, FALSE);
        EXPECT_EQ("none", MergedAt(g, 1, 3, 0));
        EXPECT_EQ("2,5-3,5", MergedAt(g, 2, 5, 1));
        g.SetMergingMode(nMode | 4, FALSE);
        EXPECT_EQ("none", MergedAt(g, 2, 5, 1));
        EXPECT_EQ("1,2-1,4", MergedAt(g, 1, 4, 0));
        // Low bits 3 are no mode: the grid keeps merging as before.
        for (WORD nUnknown : {3, 3 | 8})
        {
            g.SetMergingMode(nUnknown, FALSE);
            EXPECT_EQ(nMode | 4, g.GetMergingMode()) << nUnknown;
            EXPECT_EQ("1,2-1,4", MergedAt(g, 1, 4, 0)) << nUnknown;
        }
        g.SetMergingMode(0, FALSE);
        EXPECT_EQ("none", MergedAt(g, 1, 4, 0));
        EXPECT_EQ(nullptr, g.GetParam()->m_pHorzMergeCellsPool);
    }
}

// A move of cells that runs out of memory at any step either leaves the cells where they were or
// moves them with the merged cells over both blocks looked at anew, as a move that never ran out
// merges them.
TEST(GridMergeCells, AMoveOutOfMemoryLeavesTheCellsOrMergesThemAnew)
{
    for (long long nAllowed = 0;; nAllowed++)
    {
        ASSERT_LT(nAllowed, 100000);
        SpanGrid w;
        CGXGridCore& g = w.g;
        g.SetStyleRange(CGXCellRange(1, 1, 4, 6), CGXStyle().SetMergeCell(3));
        g.SetMergingMode(1, FALSE);
        for (ROWCOL c : {2, 3, 4})
            w.Value(1, c, "gleich");
        ASSERT_EQ("1,2-1,4", MergedAt(g, 1, 3, 0));
        ASSERT_EQ("none", MergedAt(g, 3, 3, 0));
        // Painting stays out while memory runs out: what is tried is the move.
        g.GetParam()->m_bRedrawLocked = TRUE;
        const bool bThrown =
            testing_support::RunsOutOfMemory(nAllowed, [&] { g.MoveCells(CGXCellRange(1, 2, 1, 4), 3, 2); });
        g.GetParam()->m_bRedrawLocked = FALSE;
        CGXStyle moved;
        g.ComposeStyleRowCol(3, 3, &moved);
        if (CString(moved.GetValue()) == "gleich")
        {
            EXPECT_EQ("3,2-3,4", MergedAt(g, 3, 3, 0)) << nAllowed << " allocations";
            EXPECT_EQ("none", MergedAt(g, 1, 3, 0)) << nAllowed << " allocations";
        }
        else
        {
            EXPECT_TRUE(bThrown) << nAllowed << " allocations";
            EXPECT_EQ("1,2-1,4", MergedAt(g, 1, 3, 0)) << nAllowed << " allocations";
        }
        if (!bThrown || HasFailure())
            break;
    }
}

namespace
{
// A grid whose read of a cell runs out of memory once, after a number of reads, when it is asked
// to.
struct ShortOfMemoryGrid : CGXGridWnd
{
    BOOL bOutOfMemory = FALSE;
    int nReadsBefore = 0; // cells read before the one that fails
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode, int nType) override
    {
        if (bOutOfMemory && nRow > 0 && nCol > 0 && nReadsBefore-- == 0)
        {
            bOutOfMemory = FALSE;
            AfxThrowMemoryException();
        }
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
    }
};
} // namespace

// Merged and floated cells whose evaluation fails part way, at the first cell read or later: the
// failure goes on to the caller, and the grid draws again, its redraw lock given back, the styles
// of the row the pass walked and its device context released.
TEST(GridMergeCells, AFailedEvaluationLeavesTheGridDrawing)
{
    for (int nReadsBefore : {0, 2, 5})
        for (bool bMerged : {true, false})
        {
            SCOPED_TRACE(bMerged ? "merged" : "floated");
            SCOPED_TRACE(nReadsBefore);
            GridWindowOf<ShortOfMemoryGrid> w(400, 200);
            ShortOfMemoryGrid& g = *w.grid;
            g.OnGridInitialUpdate();
            g.SetRowCount(3, GX_NOREDRAW);
            g.SetColCount(3, GX_NOREDRAW);
            g.SetStyleRange(CGXCellRange(1, 1, 3, 3),
                            CGXStyle().SetMergeCell(3).SetFloatCell(TRUE).SetFloodCell(TRUE));
            g.SetValueRange(CGXCellRange(1, 1, 1, 2), "gleich");
            if (bMerged)
                g.SetMergingMode(2, FALSE);
            else
                g.SetFloatingMode(2, FALSE);
            g.bOutOfMemory = TRUE;
            g.nReadsBefore = nReadsBefore;
            bool bThrown = false;
            try
            {
                if (bMerged)
                    g.RecalcMergedCells(CGXCellRange(1, 1, 3, 3));
                else
                    g.RecalcFloatedCells(CGXCellRange(1, 1, 3, 3));
            }
            catch (CMemoryException* e)
            {
                e->Delete();
                bThrown = true;
            }
            EXPECT_TRUE(bThrown);
            EXPECT_FALSE(g.GetParam()->m_bRedrawLocked);
            EXPECT_EQ(0, (int)g.m_mergeRowCache.m_apStyles.GetSize());
            EXPECT_EQ(0, (int)g.m_mergeRowCache.m_nCount);
            EXPECT_EQ(0, (int)g.m_floatRowCache.m_apStyles.GetSize());
            EXPECT_EQ(0, (int)g.m_floatRowCache.m_nCount);
            EXPECT_EQ(nullptr, g.m_pGridDC);
        }
}

// With mode bit 0 a merge runs across a hidden row; without it the hidden row breaks it.
TEST(GridMergeCells, HiddenRows)
{
    for (WORD nMode : {1, 2})
    {
        GridWindowOf<HiddenRowGrid> w(400, 200);
        CGXGridCore& g = *w.grid;
        g.OnGridInitialUpdate();
        g.SetRowCount(5, GX_NOREDRAW);
        g.SetColCount(3, GX_NOREDRAW);
        g.SetStyleRange(CGXCellRange(1, 1, 5, 3), CGXStyle().SetMergeCell(3));
        g.SetMergingMode(nMode, FALSE);
        g.SetValueRange(CGXCellRange(2, 2), "x");
        g.SetValueRange(CGXCellRange(4, 2), "x");
        EXPECT_EQ(nMode == 1 ? "2,2-4,2" : "none", MergedAt(g, 2, 2, 1)) << nMode;
    }
}

// Inserted, removed and moved rows and columns move the merged and floated spans with their
// cells: a span does not stay behind at the old place, and one that the change cut into begins
// anew.
TEST(GridMergeCells, SpansMoveWithInsertedAndRemovedRowsAndColumns)
{
    struct Case
    {
        const char* what;
        BOOL (*change)(CGXGridCore&);
        ROWCOL nRowH, nColH; // a cell of the horizontal merge afterwards (0: not looked at)
        const char* horz;
        ROWCOL nRowV, nColV; // a cell of the vertical merge afterwards
        const char* vert;
        ROWCOL nRowOld, nColOld; // where the horizontal merge stood; now none
        ROWCOL nRowF, nColF;     // the floating text afterwards
        const char* floated;
    };
    const Case cases[] = {
        {"insert row 1", [](CGXGridCore& g) { return g.InsertRows(1, 1); }, 2, 3, "2,2-2,4", 4, 5, "3,5-4,5",
         1, 3, 5, 1, "5,1-5,6"},
        {"insert column 1", [](CGXGridCore& g) { return g.InsertCols(1, 1); }, 1, 4, "1,3-1,5", 3, 6,
         "2,6-3,6", 1, 2, 4, 2, "4,2-4,7"},
        {"remove row 1", [](CGXGridCore& g) { return g.RemoveRows(1, 1); }, 0, 0, "", 2, 5, "1,5-2,5", 1, 3,
         3, 1, "3,1-3,6"},
        {"remove column 1", [](CGXGridCore& g) { return g.RemoveCols(1, 1); }, 1, 2, "1,1-1,3", 3, 4,
         "2,4-3,4", 0, 0, 4, 1, "none"},
        {"move row 1 to 3", [](CGXGridCore& g) { return g.MoveRows(1, 1, 3); }, 3, 3, "3,2-3,4", 2, 5,
         "1,5-2,5", 1, 3, 4, 1, "4,1-4,6"},
        {"move row 4 to 1", [](CGXGridCore& g) { return g.MoveRows(4, 4, 1); }, 2, 3, "2,2-2,4", 4, 5,
         "3,5-4,5", 1, 3, 1, 1, "1,1-1,6"},
        {"move column 1 to 6", [](CGXGridCore& g) { return g.MoveCols(1, 1, 6); }, 1, 2, "1,1-1,3", 3, 4,
         "2,4-3,4", 1, 4, 0, 0, ""},
    };
    for (WORD nMode : {1, 2})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(nMode));
            SpanGrid w;
            CGXGridCore& g = w.g;
            g.SetStyleRange(CGXCellRange(1, 1, 4, 6), CGXStyle().SetMergeCell(3));
            g.SetMergingMode(nMode, FALSE);
            g.SetFloatingMode(nMode, FALSE);
            for (ROWCOL col : {2, 3, 4})
                w.Value(1, col, "gleich");
            w.Value(2, 5, "senkrecht");
            w.Value(3, 5, "senkrecht");
            w.Value(4, 1, pszLong);
            ASSERT_EQ("1,2-1,4", MergedAt(g, 1, 3, 0));
            ASSERT_EQ("2,5-3,5", MergedAt(g, 3, 5, 1));
            ASSERT_EQ("4,1-4,6", w.FloatAt(4, 1));
            ASSERT_TRUE(c.change(g));
            if (c.nRowH != 0)
            {
                EXPECT_EQ(c.horz, MergedAt(g, c.nRowH, c.nColH, 0));
            }
            if (c.nRowV != 0)
            {
                EXPECT_EQ(c.vert, MergedAt(g, c.nRowV, c.nColV, 1));
            }
            if (c.nRowOld != 0)
            {
                EXPECT_EQ("none", MergedAt(g, c.nRowOld, c.nColOld, 0));
            }
            if (c.nRowF != 0)
            {
                EXPECT_EQ(c.floated, w.FloatAt(c.nRowF, c.nColF));
            }
            EXPECT_TRUE(w.ShowsFreshPaint());
        }
}

// On the screen a merged range shows once: one background, no line inside. Across the frozen
// columns it is drawn in each pane and still shows as one cell.
TEST(GridMergeCells, PaintsAsOneCellAlsoAcrossTheFrozenColumns)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetStyleRange(CGXCellRange(1, 1, 4, 6),
                    CGXStyle().SetMergeCell(3).SetInterior(crSpanned).SetHorizontalAlignment(DT_CENTER));
    g.SetMergingMode(2, FALSE);
    for (ROWCOL c : {2, 3, 4})
        w.Value(2, c, "gleich");
    g.SetFrozenCols(2, 0, GX_NOREDRAW);
    ASSERT_EQ("2,2-2,4", MergedAt(g, 2, 3, 0));
    ASSERT_TRUE(w.ShowsFreshPaint());
    Pixels px = CaptureClient(w.grid.get());
    DWORD line = ColourAt(w, px, 4, 4, 0, 4, 6);
    EXPECT_NE(ToRGB(crSpanned), line);
    EXPECT_EQ(ToRGB(crSpanned), ColourAt(w, px, 2, 4, 0, 4, 6)); // no line before column 4
    EXPECT_EQ(line, ColourAt(w, px, 2, 5, 0, 4, 6));             // the line after the span
    int nText = 0;
    CRect c3 = g.CalcCellRect(4, 3), r2 = g.CalcCellRect(2, 6);
    for (int x = c3.left + 1; x < c3.right - 1; x++)
        for (int y = r2.top + 1; y < r2.bottom - 1; y++)
            nText += px.At(x, y) != ToRGB(crSpanned);
    EXPECT_GT(nText, 0) << "the text stands in the middle of the span, over column 3";
}

// A grid with values, styles, row heights, covered ranges, frozen rows, hidden rows set in the
// parameter object's stores, both span modes and a print device, saved and read back into a new
// grid, paints the same.
TEST(GridSpansArchive, ASavedAndReopenedGridPaintsTheSame)
{
    SpanGrid a;
    CGXGridCore& g = a.g;
    g.SetRowCount(9, GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange(1, 1, 9, 6), CGXStyle().SetMergeCell(3));
    g.SetStyleRange(CGXCellRange(5, 1), CGXStyle().SetValue(pszLong).SetInterior(crSpanned));
    for (ROWCOL c : {2, 3})
        a.Value(2, c, "gleich");
    g.SetStyleRange(CGXCellRange(7, 2), CGXStyle().SetValue("Abdeckung").SetInterior(RGB(0, 128, 255)));
    g.SetRowHeight(3, 3, 30);
    ASSERT_TRUE(g.SetCoveredCellsRowCol(7, 2, 8, 4));
    g.SetFrozenRows(1, 0, GX_NOREDRAW);
    g.SetFloatingMode(1, FALSE);
    g.SetMergingMode(2, FALSE);
    CGXGridParam* pParam = g.GetParam();
    pParam->m_abHiddenRows.SetSize(2);
    pParam->m_abHiddenRows[1] = 0x02; // row 9
    pParam->m_pPrintDevice = new CGXPrintDevice;
    pParam->m_bOwnPrintDevice = TRUE;
    g.SetCurrentCell(6, 6); // the same view state in both grids
    g.RedrawAll(GX_UPDATENOW, FALSE);
    PumpMessages(30);
    CGXCellRange range;
    ASSERT_NE(nullptr, g.GetFloatedRangeAt(5, 2, range));
    ASSERT_NE(nullptr, g.GetMergedRangeAt(2, 3, range, 0));
    Pixels before = RenderGrid(a.grid.get(), a.grid.get());

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pParam->Serialize(ar);
    }
    file.SeekToBegin();
    CGXGridParam* pLoaded = new CGXGridParam;
    {
        CArchive ar(&file, CArchive::load);
        pLoaded->Serialize(ar);
    }
    a.grid->ShowWindow(SW_HIDE);
    GridWindowOf<CGXGridWnd> b(520, 220);
    b.grid->AttachParamObject(pLoaded, TRUE);
    b.grid->OnGridInitialUpdate();
    EXPECT_EQ("7,2-8,4", CoveredAt(*b.grid, 8, 3));
    EXPECT_EQ(1u, b.grid->GetFloatingMode());
    EXPECT_EQ(2u, b.grid->GetMergingMode());
    EXPECT_NE(nullptr, pLoaded->m_pPrintDevice);
    b.grid->SetCurrentCell(6, 6);
    b.grid->RedrawAll(GX_UPDATENOW, FALSE);
    PumpMessages(30);
    Pixels after = RenderGrid(b.grid.get(), b.grid.get());
    int nDiff = 0;
    std::string strFirst;
    for (int y = 0; y < before.cy; y++)
        for (int x = 0; x < before.cx; x++)
            if (before.At(x, y) != after.At(x, y) && nDiff++ == 0)
                strFirst = std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(0, nDiff) << "first at " << strFirst;
    EXPECT_NE(nullptr, b.grid->GetFloatedRangeAt(5, 2, range));
    EXPECT_NE(nullptr, b.grid->GetMergedRangeAt(2, 3, range, 0));
}

// With the transparent background a cell whose interior differs from the standard one paints
// it itself: a merged, floated or covered range paints it over the whole range, as a plain cell
// over itself. A fresh paint into a bitmap filled with another colour shows every pixel inside
// each of them painted, none of the colour below.
TEST(GridSpansDrawing, SpansPaintTheirInteriorOverTheWholeRange)
{
    GridWindowOf<CGXGridWnd> w(520, 220);
    CGXGridCore& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(4, GX_NOREDRAW);
    g.SetColCount(6, GX_NOREDRAW);
    g.SetColWidth(1, 6, 60, NULL, GX_NOREDRAW); // all within the window
    g.SetStyleRange(CGXCellRange(1, 1, 4, 6),
                    CGXStyle().SetMergeCell(3).SetFloatCell(TRUE).SetFloodCell(TRUE).SetInterior(crSpanned));
    g.SetMergingMode(2, FALSE);
    g.SetFloatingMode(2, FALSE);
    g.SetValueRange(CGXCellRange(1, 2, 1, 3), "gleich");
    g.SetValueRange(CGXCellRange(3, 1), pszLong);
    ASSERT_TRUE(g.SetCoveredCellsRowCol(4, 4, 4, 6));
    g.SetValueRange(CGXCellRange(2, 2), "x");
    g.GetParam()->m_bTransparentBackground = TRUE;
    g.RedrawAll(GX_UPDATENOW, FALSE);
    PumpMessages(30);
    const COLORREF crBelow = RGB(1, 2, 3); // what the fresh paint starts from
    const Pixels fresh = RenderGrid(w.grid.get(), w.grid.get());
    const struct
    {
        const char* what;
        ROWCOL nRow, nCol; // the range's first cell
        bool bSpan;
    } ranges[] = {
        {"plain", 2, 2, false},
        {"merged", 1, 2, true},
        {"floated", 3, 1, true},
        {"covered", 4, 4, true},
    };
    for (const auto& r : ranges)
    {
        SCOPED_TRACE(r.what);
        CGXCellRange range(r.nRow, r.nCol);
        g.GetCellSpanRange(r.nRow, r.nCol, range);
        ASSERT_EQ(r.bSpan, range.right > r.nCol);
        // inside the lines around it
        CRect rect = g.CalcRangeClientRect(range);
        rect.DeflateRect(1, 1);
        int nBelow = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                nBelow += fresh.At(x, y) == ToRGB(crBelow);
        EXPECT_EQ(0, nBelow) << "of " << rect.Width() * rect.Height() << " pixels";
        EXPECT_EQ(ToRGB(crSpanned), fresh.At(rect.right - 2, rect.bottom - 2));
    }
}

// A merged and a covered range look like one cell, unmirrored and mirrored: no line inside
// them, their outline on the side of each boundary where the other cells' lines lie, that is
// the cells' left and top edges, in the mirrored layout their right and bottom edges.
TEST(GridSpansDrawing, MirroredSpansLookLikeOneCell)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetStyleRange(CGXCellRange(1, 1, 4, 6), CGXStyle().SetMergeCell(3).SetInterior(crSpanned));
    g.SetMergingMode(2, FALSE);
    g.SetFloatingMode(0, FALSE);
    g.SetValueRange(CGXCellRange(1, 2, 1, 4), "gleich");
    ASSERT_TRUE(g.SetCoveredCellsRowCol(3, 2, 4, 4));
    g.SetValueRange(CGXCellRange(3, 2), "Abdeckung");
    g.SetCurrentCell(2, 6);
    // Which of the two pixels at the boundary before a column (above a row) show a line: 1 the
    // one before the boundary, 2 the one after it, 3 both, 0 neither. Columns are placed by
    // row 2 and rows by column 6, which no span touches.
    enum
    {
        none = 0,
        before = 1,
        after = 2
    };
    auto lineAt = [&](const Pixels& p, ROWCOL nRow, ROWCOL nCol, BOOL bAboveRow) {
        CRect col = g.CalcCellRect(2, nCol), row = g.CalcCellRect(nRow, 6);
        CPoint pt = bAboveRow ? CPoint(col.CenterPoint().x, row.top) : CPoint(col.left, row.bottom - 2);
        CPoint ptBefore = bAboveRow ? CPoint(pt.x, pt.y - 1) : CPoint(pt.x - 1, pt.y);
        return (p.At(ptBefore.x, ptBefore.y) != ToRGB(crSpanned) ? before : none) |
               (p.At(pt.x, pt.y) != ToRGB(crSpanned) ? after : none);
    };
    for (BOOL bMirrored : {FALSE, TRUE})
    {
        SCOPED_TRACE(bMirrored ? "mirrored" : "unmirrored");
        g.GetParam()->m_bMirroredLayout = bMirrored;
        g.RedrawAll(GX_UPDATENOW, FALSE);
        PumpMessages(30);
        const Pixels p = RenderGrid(w.grid.get(), w.grid.get());
        const int nSide = bMirrored ? before : after;
        // Plain cells: between columns 2 and 3 in row 2, between rows 1 and 2 in column 1.
        EXPECT_EQ(nSide, lineAt(p, 2, 3, FALSE));
        EXPECT_EQ(nSide, lineAt(p, 2, 1, TRUE));
        for (ROWCOL r : {1, 3, 4})
        {
            for (ROWCOL c : {3, 4})
                EXPECT_EQ(none, lineAt(p, r, c, FALSE)) << "line inside, row " << r << " before column " << c;
            for (ROWCOL c : {2, 5})
                EXPECT_EQ(nSide, lineAt(p, r, c, FALSE)) << "outline, row " << r << " before column " << c;
        }
        for (ROWCOL c : {2, 3, 4})
        {
            EXPECT_EQ(none, lineAt(p, 4, c, TRUE)) << "line inside the covered range, column " << c;
            EXPECT_EQ(nSide, lineAt(p, 2, c, TRUE)) << "outline below the merge, column " << c;
            EXPECT_EQ(nSide, lineAt(p, 3, c, TRUE)) << "outline above the covered range, column " << c;
        }
    }
}

// Bringing a cell into view starts from its covered range's top-left cell always, from its
// floated range's start only when asked for floats.
TEST(GridFloatCells, ScrollingIntoViewStartsAtTheFloatOnlyWhenAsked)
{
    SpanGrid w;
    CGXGridCore& g = w.g;
    g.SetColCount(30, GX_NOREDRAW);
    g.SetColWidth(1, 30, w.nWidth, NULL, GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange(1, 1, 4, 30), CGXStyle().SetFloatCell(TRUE).SetFloodCell(TRUE));
    g.SetFloatingMode(2, FALSE);
    w.Value(1, 2, pszLong);
    g.SetLeftCol(3);
    w.FloatAt(1, 3);
    CGXCellRange range;
    ASSERT_NE(nullptr, g.GetFloatedRangeAt(1, 5, range));
    ASSERT_EQ(2u, range.left);
    ASSERT_GE(range.right, 6u);
    g.SetLeftCol(4);
    EXPECT_FALSE(g.ScrollCellInView(1, 5, 0, FALSE));
    EXPECT_EQ(4u, g.GetLeftCol());
    EXPECT_TRUE(g.ScrollCellInView(1, 5, 0, TRUE));
    EXPECT_EQ(2u, g.GetLeftCol());

    ASSERT_TRUE(g.SetCoveredCellsRowCol(3, 2, 4, 5));
    g.SetLeftCol(4);
    EXPECT_TRUE(g.ScrollCellInView(4, 5, 0, FALSE));
    EXPECT_EQ(2u, g.GetLeftCol());
}

// Scrolling by rows and columns past merged and floated spans that the scrolling area's edge
// cuts, with and without frozen rows and columns, leaves the screen as a fresh paint shows it.
TEST(GridMergeCells, ScrollingPastCutSpansShowsAFreshPaint)
{
    for (ROWCOL nFrozen : {0, 2})
    {
        SCOPED_TRACE(nFrozen);
        SpanGrid w;
        CGXGridCore& g = w.g;
        g.SetRowCount(40, GX_NOREDRAW);
        g.SetColCount(30, GX_NOREDRAW);
        g.RedrawAll(GX_UPDATENOW, FALSE);
        PumpMessages(50);
        g.SetStyleRange(CGXCellRange(1, 1, 40, 30), CGXStyle()
                                                        .SetMergeCell(3)
                                                        .SetFloatCell(TRUE)
                                                        .SetFloodCell(TRUE)
                                                        .SetVerticalAlignment(DT_VCENTER)
                                                        .SetHorizontalAlignment(DT_CENTER));
        g.SetMergingMode(2, FALSE);
        g.SetFloatingMode(2, FALSE);
        for (ROWCOL r = 2; r <= 9; r++)
            w.Value(r, 2, "senkrecht");
        for (ROWCOL c = 2; c <= 6; c++)
            w.Value(10, c, "waagerecht");
        w.Value(12, 3, pszLong);
        g.SetFrozenRows(nFrozen, 0, GX_NOREDRAW);
        g.SetFrozenCols(nFrozen, 0, GX_NOREDRAW);
        g.RedrawAll(GX_UPDATENOW, FALSE);
        PumpMessages(30);
        ASSERT_EQ("", PaintDifference(w));
        for (int nDirection : {GX_DOWN, GX_DOWN, GX_RIGHT, GX_RIGHT, GX_UP, GX_LEFT})
        {
            SCOPED_TRACE(nDirection);
            ASSERT_TRUE(g.DoScroll(nDirection, 1));
            EXPECT_EQ("", PaintDifference(w));
        }
    }
}
