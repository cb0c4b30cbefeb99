// Push-button and hot-spot cells in a shown grid, driven through the system's input queue: which
// press, move, release, cancel and key sequences reach the grid's clicked-button hook, and how
// the button looks pressed.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/Button.h"
#include "grid/controls/HotSpotButton.h"
#include "grid/controls/HotSpotEdit.h"
#include "grid/controls/Pushbutton.h"
#include "GridIds.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Each step is one input event or message. The test loop carries it out and then pumps messages
// before taking the next.
enum Action
{
    pressIn,
    moveOut,
    moveIn,
    release,
    cancelMode,
    spaceDown,
    spaceUp,
    endOfSteps
};

// A case lists its steps as data. The loop stops only at endOfSteps, so every list must name it
// within the six entries. Entries left out become zero, which is pressIn and not the end marker.
struct ClickCase
{
    const char* name;
    Action steps[6];
    int nClicks;
    bool bKeys; // only the push button takes keys: the hot-spot cell's keys go to its edit
};

// A click counts only if the button goes down on the target and comes up there without a cancel
// between. Press, out, release gives 0, while press, out, in, release gives 1 again.
const ClickCase s_clickCases[] = {
    {"press and release inside", {pressIn, release, endOfSteps}, 1, false},
    {"drag out and release", {pressIn, moveOut, release, endOfSteps}, 0, false},
    {"out and back in", {pressIn, moveOut, moveIn, release, endOfSteps}, 1, false},
    {"cancel mode while pressed", {pressIn, cancelMode, release, endOfSteps}, 0, false},
    {"space down and up", {spaceDown, spaceUp, endOfSteps}, 1, true},
};

// Two equal push buttons share row 1 and the hot spot sits at row 2, column 1. Column 3 and row 4
// stay without a button, so the tests can park the mouse or the current cell there.
struct PushbuttonGrid : GridWindow
{
    PushbuttonGrid() : GridWindow(320, 200)
    {
        grid->SetRowCount(4, GX_NOREDRAW);
        grid->SetColCount(3, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 90, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 3, 28, NULL, GX_NOREDRAW);
        // The caption comes from the choice list and not from the value, so the cells have no
        // value of their own. The click test relies on that at its end.
        for (ROWCOL nCol = 1; nCol <= 2; nCol++)
            grid->SetStyleRange(CGXCellRange(1, nCol),
                                CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList(_T("Los")));
        grid->SetStyleRange(CGXCellRange(2, 1),
                            CGXStyle().SetControl(GX_IDS_CTRL_HOTSPOT).SetValue(_T("abc")));
        grid->RedrawAll();
        grid->UpdateWindow();
    }
};

TEST(GridPushbutton, ClicksReachTheHookOnlyForACompletedPress)
{
    PushbuttonGrid w;
    CGXGridWnd& grid = *w.grid;
    CPoint outside = w.CellCentre(3, 3);
    // The push button fills its cell; the hot-spot button sits in the top right corner.
    ASSERT_TRUE(grid.SetCurrentCell(2, 1));
    PumpMessages(50);
    CGXHotSpotEdit* pHotSpot = (CGXHotSpotEdit*)grid.GetControl(2, 1);
    ASSERT_TRUE(pHotSpot->IsKindOf(GX_CONTROL_CLASS(CGXHotSpotEdit)));
    // The qualified call takes the base class's cell rectangle even if a derived class overrides
    // the method. The layout call and the edge check below both use it.
    CRect rectCell = pHotSpot->CGXControl::GetCellRect(2, 1);
    // The child button is laid out for this cell before its rectangle is read for the press point.
    pHotSpot->LayoutChildren(2, 1, rectCell);
    CPoint ptHotSpot = pHotSpot->m_pButton->GetRect().CenterPoint();
    EXPECT_EQ(rectCell.right - 1, pHotSpot->m_pButton->GetRect().right);
    // The button's rectangle is in client coordinates, while the press point handed to MoveMouseTo
    // must be in screen coordinates.
    grid.ClientToScreen(&ptHotSpot);
    struct
    {
        ROWCOL nRow, nCol;
        CPoint ptPress;
        bool bKeys;
    } cells[] = {{1, 1, w.CellCentre(1, 1), true}, {2, 1, ptHotSpot, false}};
    for (const auto& cell : cells)
        for (const ClickCase& c : s_clickCases)
        {
            if (c.bKeys && !cell.bKeys)
                continue;
            SCOPED_TRACE(testing::Message() << c.name << " in row " << cell.nRow);
            // Starting away from the button makes the first move of the case a real entry into it.
            MoveMouseTo(outside);
            ASSERT_TRUE(grid.SetCurrentCell(cell.nRow, cell.nCol));
            grid.SetFocus();
            // Successive cases press at the same point. Waiting longer than the double-click time
            // keeps this press from pairing with the previous one as a double click.
            PumpMessages(::GetDoubleClickTime() + 50);
            // Reset after the cell change and the focus, so only the steps themselves are counted.
            w.grid->m_nClicks = 0;
            for (int i = 0; c.steps[i] != endOfSteps; i++)
            {
                switch (c.steps[i])
                {
                case pressIn:
                case moveIn:
                    MoveMouseTo(cell.ptPress);
                    // Both steps move the mouse onto the target, but moveIn leaves the button
                    // state as it is.
                    if (c.steps[i] == pressIn)
                        SendLeftButton(true);
                    break;
                case moveOut:
                    MoveMouseTo(outside);
                    break;
                case release:
                    SendLeftButton(false);
                    break;
                case cancelMode:
                    // This is sent straight to the window and handled before the call returns. The
                    // release that follows must then find no press to complete.
                    grid.SendMessage(WM_CANCELMODE);
                    break;
                case spaceDown:
                    SendKey(VK_SPACE, false);
                    break;
                case spaceUp:
                    SendKey(VK_SPACE, true);
                    break;
                case endOfSteps:
                    break;
                }
                // Queued input has to be dispatched before the next step, or the grid would not
                // see the steps one by one.
                PumpMessages(60);
            }
            EXPECT_EQ(c.nClicks, w.grid->m_nClicks);
            // With no click expected, the last row and column may still hold an earlier case's
            // cell, so they are not compared.
            if (c.nClicks > 0)
            {
                EXPECT_EQ(cell.nRow, w.grid->m_nLastRow);
                EXPECT_EQ(cell.nCol, w.grid->m_nLastCol);
            }
        }
    // The push button's value is never touched; the hot spot's text stays.
    CGXStyle style;
    grid.GetStyleRowCol(1, 1, style);
    // Testing the include flag is stricter than comparing text: even a stored empty string would
    // fail here.
    EXPECT_FALSE(style.GetInclude(CGXStyle::ibValue));
    EXPECT_STREQ("abc", CellValue(grid, 2, 1));
}

// The outer edge's top-left colour: shadow for a sunken button, light for a raised one.
COLORREF EdgePixel(CGXGridWnd& grid, ROWCOL nRow, ROWCOL nCol)
{
    CGXControl* pControl = grid.GetControl(nRow, nCol);
    CRect rect = pControl->GetCellRect(nRow, nCol);
    CClientDC dc(&grid);
    // Halfway down the left edge keeps the sample clear of the corners. The pixel is read from the
    // window, so callers must have it painted first.
    return dc.GetPixel(rect.left, rect.top + rect.Height() / 2);
}

// The pixels of the cell's text colour inside a cell, its frame left out.
int TextInk(CGXGridWnd& grid, ROWCOL nRow, ROWCOL nCol)
{
    CRect rect = grid.GetControl(nRow, nCol)->GetCellRect(nRow, nCol);
    rect.DeflateRect(4, 4);
    // Only exact matches of this colour count, so blended pixels on smoothed glyph edges add
    // nothing.
    COLORREF crText = grid.LookupStyleRowCol(nRow, nCol).GetTextColor();
    CClientDC dc(&grid);
    int nInk = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            nInk += dc.GetPixel(x, y) == crText;
    return nInk;
}

TEST(GridPushbutton, AButtonCellShowsItsCaption)
{
    PushbuttonGrid w;
    CGXGridWnd& grid = *w.grid;
    // This button has no choice list and serves as the counterpart that must show no text pixels.
    grid.SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN));
    ASSERT_TRUE(grid.SetCurrentCell(4, 3)); // no focus frame in the buttons
    grid.RedrawAll();
    grid.UpdateWindow();
    EXPECT_GT(TextInk(grid, 1, 1), 10) << "the caption \"Los\"";
    EXPECT_GT(TextInk(grid, 1, 2), 10) << "the caption \"Los\"";
    EXPECT_EQ(0, TextInk(grid, 3, 1)) << "a button without a caption";
}

// Both row 1 buttons have the same style, so the neighbour shows that the sunken look belongs to
// the pressed current cell alone.
TEST(GridPushbutton, OnlyTheCurrentCellsButtonSinksWhilePressed)
{
    PushbuttonGrid w;
    CGXGridWnd& grid = *w.grid;
    ASSERT_TRUE(grid.SetCurrentCell(1, 1));
    grid.SetFocus();
    PumpMessages(50);
    COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_NE(crShadow, EdgePixel(grid, 1, 1));
    EXPECT_NE(crShadow, EdgePixel(grid, 1, 2));

    MoveMouseTo(w.CellCentre(1, 1));
    SendLeftButton(true);
    // Pumping lets the grid handle the press, and UpdateWindow then paints what is still invalid
    // before the pixels are read.
    PumpMessages(80);
    grid.UpdateWindow();
    EXPECT_EQ(crShadow, EdgePixel(grid, 1, 1));
    EXPECT_NE(crShadow, EdgePixel(grid, 1, 2));
    SendLeftButton(false);
    PumpMessages(80);
    grid.UpdateWindow();
    EXPECT_NE(crShadow, EdgePixel(grid, 1, 1));
}
} // namespace
