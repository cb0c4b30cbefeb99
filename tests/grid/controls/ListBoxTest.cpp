// List-box cells in a shown grid, driven through the system's input queue: the window a click
// shows, what leaving stores, and the static list of cells that are not current.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/ListBox.h"
#include "GridIds.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Builds the 4 by 2 grid that the list-box tests click into. Rows 1 to 3 of column 1 share the
// choices Abc, Def and Ghi: row 1 has no value, row 2 holds "Xyz", which is no choice, and row 3
// holds "Ab", which is only the start of one. The current cell begins at (4, 2), outside the list
// cells, so no list cell is current until a test makes it so. Click points are worked out from the
// cell's rectangle and LineHeight; what was stored is read back with CellValue.
struct ListGrid : GridWindow
{
    ListGrid() : GridWindow(360, 300)
    {
        grid->SetRowCount(4, GX_NOREDRAW);
        grid->SetColCount(2, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 120, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 4, 60, NULL, GX_NOREDRAW);
        grid->SetStyleRange(CGXCellRange(1, 1, 3, 1),
                            CGXStyle().SetControl(GX_IDS_CTRL_LISTBOX).SetChoiceList(_T("Abc\nDef\nGhi")));
        grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetValue(_T("Xyz")));
        grid->SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetValue(_T("Ab")));
        grid->ChangeCurrentCell(4, 2);
        grid->RedrawAll();
        grid->UpdateWindow();
    }
    CGXListBox* List()
    {
        return (CGXListBox*)grid->GetRegisteredControl(GX_IDS_CTRL_LISTBOX);
    }
    // The height of one line in a cell's font.
    int LineHeight(ROWCOL nRow, ROWCOL nCol)
    {
        CGXStyle style;
        grid->ComposeStyleRowCol(nRow, nCol, &style);
        CClientDC dc(grid.get());
        // Text metrics belong to the font selected in the DC, so the style's font goes in first,
        // and the previous one goes back before the DC is destroyed.
        CFont* pOld = List()->SelectStyleFont(&dc, style, NULL);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        if (pOld != NULL)
            dc.SelectObject(pOld);
        return tm.tmHeight + tm.tmExternalLeading;
    }
};

TEST(GridListBox, AClickShowsTheWindowWithTheClickedLineAndLeavingStoresTheChoice)
{
    ListGrid w;
    CClickCountingGrid& grid = *w.grid;
    CRect cell = w.List()->GetCellRect(1, 1);
    int L = w.LineHeight(1, 1);
    // One and a half line heights below the top is the middle of the second line, index 1: with L
    // = 16 it is 24, inside that line's 16 to 31.
    ClickAt(&grid, CPoint(cell.left + 10, cell.top + L + L / 2)); // on "Def"
    PumpMessages(60);
    CGXListBox* pList = w.List();
    ASSERT_TRUE(pList->IsActive());
    ASSERT_TRUE(pList->IsWindowVisible());
    TCHAR szClass[32] = {};
    ::GetClassName(pList->GetSafeHwnd(), szClass, 32);
    EXPECT_STREQ("GXLISTBOX", szClass);
    EXPECT_EQ(1, pList->GetCurSel());
    EXPECT_EQ(pList->GetSafeHwnd(), ::GetFocus());
    TypeKey(VK_DOWN);
    EXPECT_EQ(2, pList->GetCurSel());
    EXPECT_STREQ("", CellValue(grid, 1, 1));
    TypeKey(VK_TAB);
    EXPECT_STREQ("Ghi", CellValue(grid, 1, 1));
    EXPECT_FALSE(pList->IsWindowVisible());
}

// A line chosen in the window of a cell, then a key in that window: Tab leaves the cell with the
// choice stored, Escape ends the edit and the cell keeps what it held, also once it is left.
TEST(GridListBox, AKeyInTheWindowStoresOrCancelsTheChoice)
{
    const struct
    {
        const char* name;
        ROWCOL nRow;
        WORD vk;
        const char* value; // the cell's value once it is left
    } cases[] = {
        {"Tab", 1, VK_TAB, "Ghi"},
        {"Escape", 1, VK_ESCAPE, ""},
        {"Escape on a cell holding a value", 2, VK_ESCAPE, "Xyz"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a grid of its own, since a stored value or an open window would carry
        // over into the next one.
        ListGrid w;
        CClickCountingGrid& grid = *w.grid;
        CRect cell = w.List()->GetCellRect(c.nRow, 1);
        int L = w.LineHeight(c.nRow, 1);
        ClickAt(&grid, CPoint(cell.left + 10, cell.top + L + L / 2)); // on "Def"
        PumpMessages(60);
        CGXListBox* pList = w.List();
        ASSERT_TRUE(pList->IsActive());
        ASSERT_EQ(pList->GetSafeHwnd(), ::GetFocus());
        TypeKey(VK_DOWN);
        ASSERT_EQ(2, pList->GetCurSel());
        TypeKey(c.vk);
        if (c.vk == VK_ESCAPE)
        {
            EXPECT_FALSE(pList->IsActive());
            EXPECT_FALSE(pList->GetModify());
            EXPECT_TRUE(grid.IsCurrentCell(c.nRow, 1));
            // Left by a click on another cell (a key would open the window again).
            ClickAt(&grid, grid.CalcCellRect(4, 2).CenterPoint());
            PumpMessages(60);
            EXPECT_TRUE(grid.IsCurrentCell(4, 2));
        }
        else
            EXPECT_TRUE(grid.IsCurrentCell(c.nRow, 2));
        EXPECT_STREQ(c.value, CellValue(grid, c.nRow, 1));
    }
}

TEST(GridListBox, AReleaseTheGridMarksWithBitTwoActivatesNothing)
{
    ListGrid w;
    // Making the cell current does not open the window, so an activation further down can only
    // come from LButtonUp.
    ASSERT_TRUE(w.grid->ChangeCurrentCell(1, 1));
    PumpMessages(30);
    CGXListBox* pList = w.List();
    ASSERT_FALSE(pList->IsActive());
    CPoint pt = w.List()->GetCellRect(1, 1).CenterPoint();
    const UINT release = 0x10 | 0x40 | 0x01;
    // The two calls differ in bit 0x02 alone: 0x53 must leave the control inactive, 0x51 must
    // activate it. The refused one has to come first, because an active control could no longer
    // show that nothing happened.
    pList->LButtonUp(MK_LBUTTON, pt, release | 0x02);
    PumpMessages(30);
    EXPECT_FALSE(pList->IsActive());
    pList->LButtonUp(MK_LBUTTON, pt, release);
    PumpMessages(30);
    EXPECT_TRUE(pList->IsActive());
}

TEST(GridListBox, ShowingTheWindowChangesNoValueTheUserDidNotChoose)
{
    ListGrid w;
    CClickCountingGrid& grid = *w.grid;
    int L = w.LineHeight(2, 1);
    for (ROWCOL nRow : {2u, 3u})
    {
        SCOPED_TRACE(nRow);
        CString strBefore = CellValue(grid, nRow, 1);
        CRect cell = w.List()->GetCellRect(nRow, 1);
        PumpMessages(::GetDoubleClickTime() + 30);
        // The three lines end 3 * L below the top, so a point 4 * L down is a whole line height
        // past them.
        ClickAt(&grid, CPoint(cell.left + 10, cell.top + 3 * L + L)); // below the last line
        PumpMessages(60);
        ASSERT_TRUE(w.List()->IsActive());
        TypeKey(VK_TAB);
        // Row 3 is the telling one: a window that matched "Ab" by its beginning and stored the
        // match would turn it into "Abc".
        EXPECT_STREQ(strBefore, CellValue(grid, nRow, 1));
    }
}

TEST(GridListBox, AStaticCellInvertsTheValuesLineScrolledToBeTheLastShown)
{
    ListGrid w;
    CClickCountingGrid& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(4, 1), CGXStyle()
                                               .SetControl(GX_IDS_CTRL_LISTBOX)
                                               .SetChoiceList(_T("L0\nL1\nL2\nL3\nL4\nL5\nL6\nL7"))
                                               .SetValue(_T("L6")));
    grid.UpdateWindow();
    CRect text = w.List()->GetCellRect(4, 1);
    text.left += 2;
    int L = w.LineHeight(4, 1);
    int nShown = text.Height() / L;
    // At least two whole lines must fit, so that a plain line can be told from the inverted one,
    // and fewer than seven, or "L6" would show without scrolling.
    ASSERT_GE(nShown, 2);
    ASSERT_LT(nShown, 7);
    int nSkip = (text.top + 7 * L - text.bottom + L - 1) / L;
    CClientDC dc(&grid);
    for (int i = 0; i * L < text.Height() && i + nSkip < 8; i++)
    {
        int y = text.top + i * L + L / 2;
        if (y >= text.bottom)
            break;
        // Two pixels from the right edge lies beyond the short texts, so the colour found is the
        // line's background and not a letter.
        bool bInverted = dc.GetPixel(text.right - 2, y) != ::GetSysColor(COLOR_WINDOW);
        EXPECT_EQ(i + nSkip == 6, bInverted) << "line " << i + nSkip;
        if (i + nSkip == 6)
        {
            EXPECT_GT(y + L / 2 + L, text.bottom); // the last line shown
        }
    }
}
} // namespace
