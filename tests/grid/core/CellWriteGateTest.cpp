// The write gate's question whether a write of a few cells of a large range meets a read-only
// cell: the same answer as the question for the whole range, composing only the cells that may
// be read-only.
#include "GridTestApp.h"
#include "TestSupport.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/CompactData.h"
#include "grid/core/Data.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "grid/core/StylesMap.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace
{
struct GateGrid : GridWindow
{
    CGXGridCore& g;
    GateGrid() : GridWindow(300, 200), g(*grid)
    {
        g.OnGridInitialUpdate();
        g.SetRowCount(300, GX_NOREDRAW);
        g.SetColCount(40, GX_NOREDRAW);
    }
    void Style(const CGXCellRange& range, const CGXStyle& style)
    {
        ASSERT_TRUE(g.SetStyleRange(range, &style, gxOverride, 0, NULL, GX_NOREDRAW));
    }
    WORD Locked()
    {
        return g.GetParam()->GetStylesMap()->RegisterStyle("Gesperrt", CGXStyle().SetReadOnly(TRUE));
    }
    CGXCellWriteGate::CellList Stored(const CGXCellRange& range)
    {
        CGXCellWriteGate::CellList cells;
        g.GetParam()->GetData()->ForEachStoredCell(
            range, [&](ROWCOL nRow, ROWCOL nCol) { cells.emplace_back(nRow, nCol); });
        return cells;
    }
};
} // namespace

// A write of the cells a range holds is refused exactly when a write of the whole range is, over
// every place a cell takes its read-only setting from; where only a base style no cell takes
// marks cells read-only, only the listed cells are composed.
TEST(CellWriteGate, AWriteOfTheCellsARangeHoldsIsAskedAsTheWholeRange)
{
    const CGXCellRange range(10, 5, 250, 30);
    const unsigned long long nAll = 241 * 26; // the range's cells
    const auto notLocked = [](GateGrid& w, ROWCOL nTop, ROWCOL nBottom) {
        w.Style(CGXCellRange(nTop, 25, nBottom, 25), CGXStyle().SetReadOnly(FALSE));
    };
    const struct
    {
        const char* name;
        std::function<void(GateGrid&)> setUp;
        bool bRefused;
        unsigned long long nMostComposed; // cells composed to answer, at most
    } cases[] = {
        {"nothing read-only", [](GateGrid&) {}, false, 0},
        {"a read-only base style no cell takes", [](GateGrid& w) { w.Locked(); }, false, 3},
        {"a listed cell read-only",
         [](GateGrid& w) { w.Style(CGXCellRange(100, 20), CGXStyle().SetReadOnly(TRUE)); }, true, 0},
        {"a listed cell taking the read-only base style",
         [](GateGrid& w) { w.Style(CGXCellRange(100, 20), CGXStyle().SetBaseStyle(w.Locked())); }, true, 3},
        {"a cell beside the range taking it",
         [](GateGrid& w) { w.Style(CGXCellRange(5, 5), CGXStyle().SetBaseStyle(w.Locked())); }, false, 3},
        {"a read-only row in the range",
         [](GateGrid& w) { w.Style(CGXCellRange().SetRows(120, 120), CGXStyle().SetReadOnly(TRUE)); }, true,
         26},
        {"a read-only row beside the range",
         [](GateGrid& w) { w.Style(CGXCellRange().SetRows(260, 260), CGXStyle().SetReadOnly(TRUE)); }, false,
         0},
        {"a row taking the read-only base style",
         [](GateGrid& w) { w.Style(CGXCellRange().SetRows(120, 120), CGXStyle().SetBaseStyle(w.Locked())); },
         true, 26 + 3},
        {"a read-only column in the range",
         [](GateGrid& w) { w.Style(CGXCellRange().SetCols(25, 25), CGXStyle().SetReadOnly(TRUE)); }, true,
         241},
        {"a read-only column beside the range",
         [](GateGrid& w) { w.Style(CGXCellRange().SetCols(35, 35), CGXStyle().SetReadOnly(TRUE)); }, false,
         0},
        {"a read-only column whose cells in the range say otherwise, but for one",
         [&](GateGrid& w) {
             notLocked(w, 10, 199);
             notLocked(w, 201, 250);
             w.Style(CGXCellRange().SetCols(25, 25), CGXStyle().SetReadOnly(TRUE));
         },
         true, 241},
        {"a read-only column whose cells in the range all say otherwise",
         [&](GateGrid& w) {
             notLocked(w, 10, 250);
             w.Style(CGXCellRange().SetCols(25, 25), CGXStyle().SetReadOnly(TRUE));
         },
         false, 241},
        {"a read-only table",
         [](GateGrid& w) { w.Style(CGXCellRange().SetTable(), CGXStyle().SetReadOnly(TRUE)); }, true, nAll},
        {"a table taking the read-only base style",
         [](GateGrid& w) { w.Style(CGXCellRange().SetTable(), CGXStyle().SetBaseStyle(w.Locked())); }, true,
         nAll},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GateGrid w;
        w.g.SetValueRange(CGXCellRange(10, 5), "oben");
        w.g.SetValueRange(CGXCellRange(100, 20), "mitten");
        w.g.SetValueRange(CGXCellRange(250, 30), "unten");
        c.setUp(w);
        const CGXCellWriteGate::CellList cells = w.Stored(range);
        const unsigned long long nComposed = CGXCellWriteGate::s_nCellsComposed;
        EXPECT_EQ(c.bRefused, CGXCellWriteGate::RefusesCells(&w.g, range, cells) != FALSE);
        const unsigned long long nAsked = CGXCellWriteGate::s_nCellsComposed - nComposed;
        EXPECT_EQ(c.bRefused, CGXCellWriteGate::Refuses(&w.g, range) != FALSE);
        EXPECT_LE(nAsked, c.nMostComposed);
    }
}

namespace
{
// A grid keeping its cells in the compact data object.
struct CompactGrid : CGXGridWnd
{
    CompactGrid()
    {
        m_pDataClass = RUNTIME_CLASS(CGXCompactData);
    }
};

// A grid whose cell (100, 20) reads as read-only, whatever its data object holds.
struct LockingGrid : CGXGridWnd
{
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode = gxCopy, int nType = 0) override
    {
        BOOL bFound = CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
        if (nRow != 100 || nCol != 20 || nType != 0)
            return bFound;
        style.SetReadOnly(TRUE);
        return TRUE;
    }
};

// Whether a write of the range is refused in a grid of the class given, set up as asked; whether
// the check reads the cells' styles in place is expected as bInPlace says.
template <class TGrid>
bool Refused(const CGXCellRange& range, bool bInPlace, const std::function<void(CGXGridCore&)>& setUp)
{
    GridWindowOf<TGrid> w(300, 200);
    CGXGridCore& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(300, GX_NOREDRAW);
    g.SetColCount(40, GX_NOREDRAW);
    for (ROWCOL r = 1; r <= 300; r += 7)
        for (ROWCOL c = 1; c <= 40; c += 3)
            g.SetValueRange(CGXCellRange(r, c), "x", gxOverride, 0, GX_NOREDRAW);
    setUp(g);
    EXPECT_EQ(bInPlace, GXPlainDataOf(&g) != NULL);
    return CGXCellWriteGate::Refuses(&g, range) != FALSE;
}
} // namespace

// A cell's own read-only style refuses a write of a range it lies in, at its edges too, and of no
// range beside it, in the plain and the compact data object alike; a grid's own reading of its
// styles decides where it has one.
TEST(CellWriteGate, ACellsOwnReadOnlyStyleRefusesTheRangesItLiesIn)
{
    const CGXCellRange range(10, 5, 250, 30);
    const struct
    {
        ROWCOL nRow, nCol;
        BOOL bReadOnly;
        bool bRefused;
    } cells[] = {{10, 5, TRUE, true},    {10, 30, TRUE, true},   {250, 5, TRUE, true},
                 {250, 30, TRUE, true},  {100, 20, TRUE, true},  {101, 21, TRUE, true},
                 {9, 5, TRUE, false},    {251, 30, TRUE, false}, {100, 4, TRUE, false},
                 {100, 31, TRUE, false}, {100, 20, FALSE, false}};
    for (const auto& c : cells)
    {
        SCOPED_TRACE(testing::Message()
                     << c.nRow << "," << c.nCol << (c.bReadOnly ? " read-only" : " writable"));
        auto setUp = [&](CGXGridCore& g) {
            ASSERT_TRUE(g.SetStyleRange(CGXCellRange(c.nRow, c.nCol), CGXStyle().SetReadOnly(c.bReadOnly)));
        };
        EXPECT_EQ(c.bRefused, Refused<CGXGridWnd>(range, true, setUp));
        EXPECT_EQ(c.bRefused, Refused<CompactGrid>(range, false, setUp));
    }
    EXPECT_TRUE(Refused<LockingGrid>(range, false, [](CGXGridCore&) {}));
    EXPECT_FALSE(Refused<LockingGrid>(CGXCellRange(101, 5, 250, 30), false, [](CGXGridCore&) {}));
}
