// Optimised update on a shown grid: rows and columns inserted, removed and resized above, inside
// and below the visible part, with frozen rows, a covered block across the change and floating
// on. The screen ends as a full redraw paints it; where the window is scrolled, only the changed
// rows (columns), the uncovered strip and the renumbered headers are painted again.
#include "FeatureTestApp.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"
#include "TestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
struct UpdateGrid : GridWindow
{
    CGXGridWnd& g;
    UpdateGrid() : GridWindow(420, 300), g(*grid)
    {
        g.SetRowCount(200, GX_NOREDRAW);
        g.SetColCount(40, GX_NOREDRAW);
        for (ROWCOL r = 1; r <= 200; r++)
            for (ROWCOL c = 1; c <= 6; c++)
                g.SetValueRange(CGXCellRange(r, c), (std::to_string(r) + ":" + std::to_string(c)).c_str(),
                                gxOverride, 0, GX_NOREDRAW);
        g.SetTopRow(50, GX_NOREDRAW);
        g.GetParam()->ClearUndoList();
        g.RedrawAll(GX_UPDATENOW, FALSE);
    }
    // What of the update region lies outside the allowed rectangles.
    bool UpdateOnlyIn(const std::vector<CRect>& allowed)
    {
        CRgn update, rest;
        update.CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(g.m_hWnd, (HRGN)update.GetSafeHandle(), FALSE);
        rest.CreateRectRgn(0, 0, 0, 0);
        rest.CopyRgn(&update);
        for (const CRect& r : allowed)
        {
            CRgn rgn;
            rgn.CreateRectRgnIndirect(&r);
            rest.CombineRgn(&rest, &rgn, RGN_DIFF);
        }
        CRect box;
        return rest.GetRgnBox(&box) == NULLREGION;
    }
    // The band of rows (columns) first..last over the whole window, and the header column (row)
    // from the first on.
    std::vector<CRect> Band(BOOL bRows, ROWCOL nFirst, ROWCOL nLast)
    {
        CRect client;
        g.GetClientRect(&client);
        CRect band = bRows ? g.CalcRangeClientRect(CGXCellRange(nFirst, 0, nLast, 0))
                           : g.CalcRangeClientRect(CGXCellRange(0, nFirst, 0, nLast));
        CRect header = band;
        if (bRows)
        {
            band.left = client.left, band.right = client.right, band.bottom++;
            header.bottom = client.bottom;
        }
        else
        {
            band.top = client.top, band.bottom = client.bottom, band.right++;
            header.right = client.right;
        }
        return {band, header};
    }
};

// A removal as a grid that overrides it makes it: the store step, then the update step with the
// removed sizes.
BOOL RemoveInSteps(CGXGridWnd& g, BOOL bRows, ROWCOL nFirst, ROWCOL nLast)
{
    std::vector<int> anSizes;
    for (ROWCOL n = nFirst; n <= nLast; n++)
        anSizes.push_back(bRows ? g.GetRowHeight(n) : g.GetColWidth(n));
    if (!(bRows ? g.StoreRemoveRows(nFirst, nLast) : g.StoreRemoveCols(nFirst, nLast)))
        return FALSE;
    if (bRows)
        g.UpdateRemoveRows(nFirst, nLast, anSizes.data(), GX_UPDATENOW, FALSE);
    else
        g.UpdateRemoveCols(nFirst, nLast, anSizes.data(), GX_UPDATENOW, FALSE);
    return TRUE;
}
} // namespace

TEST(GridOptimizedUpdate, ChangesEndAsAFullRedrawAndScrollsPaintOnlyWhatChanged)
{
    using Grid = CGXGridWnd;
    struct Case
    {
        const char* what;
        std::function<void(Grid&)> setup;
        std::function<BOOL(Grid&)> change;
        // What may be painted again after the change (none: not checked).
        std::function<std::vector<CRect>(UpdateGrid&)> allowed;
        ROWCOL nTopAfter; // 0: not checked
    } cases[] = {
        {"rows inserted above", nullptr,
         [](Grid& g) { return g.InsertRows(10, 5, NULL, NULL, NULL, 0, GX_SMART); },
         [](UpdateGrid& w) { return std::vector<CRect>{w.Band(TRUE, 55, 55)[1]}; }, 55},
        {"rows inserted inside", nullptr,
         [](Grid& g) { return g.InsertRows(55, 2, NULL, NULL, NULL, 0, GX_SMART); },
         [](UpdateGrid& w) { return w.Band(TRUE, 55, 56); }, 50},
        {"rows inserted below", nullptr,
         [](Grid& g) { return g.InsertRows(150, 2, NULL, NULL, NULL, 0, GX_SMART); },
         [](UpdateGrid&) { return std::vector<CRect>(); }, 50},
        {"rows removed above", nullptr, [](Grid& g) { return g.RemoveRows(10, 12, GX_SMART); }, nullptr, 47},
        {"rows removed inside", nullptr, [](Grid& g) { return g.RemoveRows(55, 56, GX_SMART); }, nullptr, 50},
        {"rows removed across the top", nullptr, [](Grid& g) { return g.RemoveRows(48, 52, GX_SMART); },
         nullptr, 48},
        {"rows removed below", nullptr, [](Grid& g) { return g.RemoveRows(150, 151, GX_SMART); }, nullptr,
         50},
        {"row higher", nullptr,
         [](Grid& g) { return g.SetRowHeight(53, 53, g.GetRowHeight(53) + 10, NULL, GX_SMART); },
         [](UpdateGrid& w) { return w.Band(TRUE, 53, 53); }, 50},
        {"row lower", nullptr,
         [](Grid& g) { return g.SetRowHeight(53, 53, g.GetRowHeight(53) - 8, NULL, GX_SMART); }, nullptr, 50},
        {"row above resized", nullptr, [](Grid& g) { return g.SetRowHeight(10, 10, 40, NULL, GX_SMART); },
         [](UpdateGrid&) { return std::vector<CRect>(); }, 50},
        {"row below resized", nullptr, [](Grid& g) { return g.SetRowHeight(180, 180, 40, NULL, GX_SMART); },
         [](UpdateGrid&) { return std::vector<CRect>(); }, 50},
        {"columns inserted inside", nullptr,
         [](Grid& g) { return g.InsertCols(2, 1, NULL, NULL, NULL, 0, GX_SMART); },
         [](UpdateGrid& w) { return w.Band(FALSE, 2, 3); }, 50},
        {"columns removed inside", nullptr, [](Grid& g) { return g.RemoveCols(2, 3, GX_SMART); }, nullptr,
         50},
        {"column wider", nullptr,
         [](Grid& g) { return g.SetColWidth(3, 3, g.GetColWidth(3) + 20, NULL, GX_SMART); },
         [](UpdateGrid& w) { return w.Band(FALSE, 3, 3); }, 50},
        {"column narrower", nullptr,
         [](Grid& g) { return g.SetColWidth(3, 3, g.GetColWidth(3) - 20, NULL, GX_SMART); }, nullptr, 50},
        {"frozen rows, a row inserted among them", [](Grid& g) { g.SetFrozenRows(2, 0, GX_UPDATENOW); },
         [](Grid& g) { return g.InsertRows(1, 1, NULL, NULL, NULL, 0, GX_SMART); }, nullptr, 0},
        {"frozen rows, a row inserted below them", [](Grid& g) { g.SetFrozenRows(2, 0, GX_UPDATENOW); },
         [](Grid& g) { return g.InsertRows(55, 1, NULL, NULL, NULL, 0, GX_SMART); },
         [](UpdateGrid& w) { return w.Band(TRUE, 55, 56); }, 0},
        {"a covered block across the removal",
         [](Grid& g) { g.SetCoveredCellsRowCol(53, 2, 57, 3, GX_UPDATENOW); },
         [](Grid& g) { return g.RemoveRows(55, 55, GX_SMART); }, nullptr, 50},
        // Without the removal's closing recalculation, which repaints everything.
        {"a covered block cut by rows removed in steps",
         [](Grid& g) { g.SetCoveredCellsRowCol(53, 2, 56, 3, GX_UPDATENOW); },
         [](Grid& g) { return RemoveInSteps(g, TRUE, 55, 57); }, nullptr, 50},
        {"a covered block starting among rows removed in steps",
         [](Grid& g) { g.SetCoveredCellsRowCol(55, 2, 58, 3, GX_UPDATENOW); },
         [](Grid& g) { return RemoveInSteps(g, TRUE, 54, 56); }, nullptr, 50},
        {"a covered block cut by columns removed in steps",
         [](Grid& g) { g.SetCoveredCellsRowCol(53, 2, 54, 4, GX_UPDATENOW); },
         [](Grid& g) { return RemoveInSteps(g, FALSE, 3, 5); }, nullptr, 50},
        {"a covered block across the resized row",
         [](Grid& g) { g.SetCoveredCellsRowCol(53, 2, 57, 3, GX_UPDATENOW); },
         [](Grid& g) { return g.SetRowHeight(55, 55, 35, NULL, GX_SMART); }, nullptr, 50},
        {"floating on", [](Grid& g) { g.GetParam()->m_wFloatCellsMode = 1; },
         [](Grid& g) { return g.InsertRows(55, 1, NULL, NULL, NULL, 0, GX_SMART); }, nullptr, 50},
    };
    for (const Case& c : cases)
    {
        UpdateGrid w;
        if (c.setup)
        {
            c.setup(w.g);
            w.g.RedrawAll(GX_UPDATENOW, FALSE);
        }
        w.g.UpdateWindow();
        ASSERT_TRUE(c.change(w.g)) << c.what;
        if (c.allowed)
        {
            EXPECT_TRUE(w.UpdateOnlyIn(c.allowed(w))) << c.what;
        }
        if (c.nTopAfter != 0)
        {
            EXPECT_EQ(c.nTopAfter, w.g.GetTopRow()) << c.what;
        }
        EXPECT_TRUE(w.ShowsFreshPaint()) << c.what;
    }
}

// A change asked to paint at once leaves nothing waiting, whether the headers are renumbered after
// it or not: the rows (columns) it moved, the strip it uncovered, the renumbered headers and a
// cell's place invalidated before it are painted by the time it returns, as a fresh paint draws
// them. Without the renumbering the headers keep their old numbers, so only the cell is compared.
TEST(GridOptimizedUpdate, AChangePaintedAtOnceLeavesNothingWaiting)
{
    using Grid = CGXGridWnd;
    const struct
    {
        const char* what;
        std::function<BOOL(Grid&)> change;
    } cases[] = {
        {"rows inserted above",
         [](Grid& g) { return g.InsertRows(10, 5, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
        {"rows removed above", [](Grid& g) { return g.RemoveRows(10, 12, GX_UPDATENOW); }},
        {"rows inserted inside",
         [](Grid& g) { return g.InsertRows(55, 2, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
        {"rows removed inside", [](Grid& g) { return g.RemoveRows(55, 56, GX_UPDATENOW); }},
        {"rows removed across the top", [](Grid& g) { return g.RemoveRows(48, 51, GX_UPDATENOW); }},
        {"rows inserted below",
         [](Grid& g) { return g.InsertRows(150, 2, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
        {"rows removed below", [](Grid& g) { return g.RemoveRows(150, 151, GX_UPDATENOW); }},
        {"columns inserted inside",
         [](Grid& g) { return g.InsertCols(4, 1, NULL, NULL, NULL, 0, GX_UPDATENOW); }},
        {"columns removed inside", [](Grid& g) { return g.RemoveCols(4, 4, GX_UPDATENOW); }},
    };
    for (BOOL bRefresh : {TRUE, FALSE})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (bRefresh ? ", headers renumbered" : ", headers left"));
            UpdateGrid w;
            w.g.GetParam()->m_bRefreshRowHeaders = w.g.GetParam()->m_bRefreshColHeaders = bRefresh;
            w.g.UpdateWindow();
            const CRect cell = w.g.CalcCellRect(52, 2);
            ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(52, 2), "neu", gxOverride, 0, GX_NOREDRAW));
            w.g.InvalidateRect(&cell, TRUE);
            ASSERT_TRUE(c.change(w.g));
            EXPECT_FALSE(::GetUpdateRect(w.g.m_hWnd, NULL, FALSE));
            Pixels shown = CaptureClient(&w.g), fresh = RenderGrid(&w.g, &w.g);
            CRect compared = cell;
            if (bRefresh)
                w.g.GetClientRect(&compared);
            EXPECT_EQ(0, DifferingPixels(shown, fresh, compared));
        }
}

TEST(GridOptimizedUpdate, RemovingRowsWithModeOneAndRemovingAllRowsRepaintEverything)
{
    UpdateGrid w;
    // Painted over without invalidating: only what is painted again loses the colour.
    auto smear = [&] {
        w.g.UpdateWindow();
        CClientDC dc(&w.g);
        CRect rect;
        w.g.GetClientRect(&rect);
        dc.FillSolidRect(&rect, RGB(255, 0, 255));
    };
    smear();
    ASSERT_TRUE(w.g.RemoveRows(40, 60, GX_INVALIDATE));
    EXPECT_TRUE(w.ShowsFreshPaint());
    smear();
    ASSERT_TRUE(w.g.RemoveRows(1, w.g.GetRowCount(), GX_SMART));
    EXPECT_EQ(1u, w.g.GetTopRow());
    EXPECT_TRUE(w.ShowsFreshPaint());
}

// A removal that takes the vertical scroll bar away leaves the window as a fresh paint shows it,
// whether it asked for painting at once or only for invalidation: what waited to be painted is
// not lost when the bar goes.
TEST(GridOptimizedUpdate, ARemovalThatHidesTheScrollBarLeavesNothingStale)
{
    for (UINT flags : {(UINT)GX_INVALIDATE, (UINT)GX_UPDATENOW})
    {
        UpdateGrid w;
        w.g.SetScrollBarMode(SB_BOTH, gxnAutomatic, FALSE);
        w.g.SetTopRow(1, GX_UPDATENOW);
        w.g.UpdateScrollbars(FALSE, FALSE);
        w.g.UpdateWindow();
        ASSERT_TRUE(w.g.GetStyle() & WS_VSCROLL);
        std::vector<int> anSizes;
        for (ROWCOL n = 5; n <= 200; n++)
            anSizes.push_back(w.g.GetRowHeight(n));
        ASSERT_TRUE(w.g.StoreRemoveRows(5, 200));
        w.g.UpdateRemoveRows(5, 200, anSizes.data(), flags, FALSE);
        EXPECT_FALSE(w.g.GetStyle() & WS_VSCROLL) << flags;
        EXPECT_TRUE(w.ShowsFreshPaint()) << flags;
    }
}

// A child window of the grid goes with the rows when a change among the visible rows moves them,
// down for an insertion and up for the removal; one above the change stays.
TEST(GridOptimizedUpdate, ChildWindowsBelowAChangeMoveWithTheirRows)
{
    UpdateGrid w;
    w.g.UpdateWindow();
    const int h = w.g.GetRowHeight(55);
    auto child = [&](ROWCOL nRow) {
        CRect r = w.g.CalcCellRect(nRow, 3);
        return ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                                 w.g.m_hWnd, NULL, ::GetModuleHandle(NULL), NULL);
    };
    HWND hBelow = child(60), hAbove = child(52);
    auto place = [&](HWND hWnd) {
        CRect r;
        ::GetWindowRect(hWnd, &r);
        w.g.ScreenToClient(&r);
        return r.TopLeft();
    };
    const struct
    {
        const char* what;
        std::function<BOOL()> change;
        int dy;
    } cases[] = {
        {"a row inserted above it", [&] { return w.g.InsertRows(55, 1, NULL, NULL, NULL, 0, GX_SMART); }, h},
        {"that row removed", [&] { return w.g.RemoveRows(55, 55, GX_UPDATENOW); }, -h}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CPoint below = place(hBelow), above = place(hAbove);
        ASSERT_TRUE(c.change());
        EXPECT_EQ(below + CSize(0, c.dy), place(hBelow));
        EXPECT_EQ(above, place(hAbove));
    }
    ::DestroyWindow(hBelow);
    ::DestroyWindow(hAbove);
}

// A row removed among the visible ones moves the rows below it up on the screen, whether undo is
// recorded or not: a mark put on the screen in a row below the removed one shows a row higher.
TEST(GridOptimizedUpdate, ARowRemovedAmongTheVisibleMovesTheRowsBelowUp)
{
    for (BOOL bUndo : {TRUE, FALSE})
    {
        UpdateGrid w;
        w.g.GetParam()->SetUndoEnabled(bUndo);
        w.g.UpdateWindow();
        const int h = w.g.GetRowHeight(55);
        const CPoint mark = w.g.CalcCellRect(60, 3).CenterPoint();
        {
            CClientDC dc(&w.g);
            dc.SetPixel(mark, RGB(255, 0, 255));
        }
        ASSERT_TRUE(w.g.RemoveRows(55, 55, GX_UPDATENOW)) << bUndo;
        EXPECT_EQ(0xFF00FFu, CaptureClient(&w.g).At(mark.x, mark.y - h)) << bUndo;
        w.g.Invalidate();
        EXPECT_TRUE(w.ShowsFreshPaint()) << bUndo;
        // A range reaching past the last row removes the rows there are: what is kept for the
        // removal is sized by them.
        const ROWCOL nRows = w.g.GetRowCount();
        ASSERT_TRUE(w.g.RemoveRows(nRows - 5, 0xFFFFFFFF, GX_UPDATENOW)) << bUndo;
        EXPECT_EQ(nRows - 6, w.g.GetRowCount()) << bUndo;
        EXPECT_TRUE(w.ShowsFreshPaint()) << bUndo;
    }
}
