// Spin, hot-spot and scroll-bar edit cells in a shown grid, driven through the system's input
// queue: the spin arrows' steps at the bounds, the value reaching the cell only when the cell
// is left, the repeat while an arrow is held, and the scroll-bar edit's window.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/ArrowButton.h"
#include "grid/controls/HotSpotButton.h"
#include "grid/controls/HotSpotEdit.h"
#include "grid/controls/SpinEdit.h"
#include "grid/controls/VScrollEdit.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <vector>

using namespace testing_support;

namespace
{
class CStepTimingGrid : public CClickCountingGrid
{
  public:
    // Each step of the up arrow at the moment the arrow took it, before the step's own work: on
    // a loaded machine changing and drawing the value takes long enough to shift a later reading.
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override
    {
        CClickCountingGrid::OnClickedButtonRowCol(nRow, nCol);
        CGXSpinEdit* pSpin = (CGXSpinEdit*)GetRegisteredControl(GX_IDS_CTRL_SPINEDIT);
        if (pSpin != NULL && pSpin->m_pUpButton != NULL)
            m_ticks.push_back(pSpin->m_pUpButton->m_dwLastRepeatTick);
        if (m_dwStepWorkMs != 0)
            ::Sleep(m_dwStepWorkMs);
    }
    std::vector<DWORD> m_ticks;
    DWORD m_dwStepWorkMs = 0; // how long each step's own work takes
};

struct SpinGrid : GridWindowOf<CStepTimingGrid>
{
    SpinGrid() : GridWindowOf(360, 200)
    {
        grid->OnGridInitialUpdate();
        grid->SetFocus();
        grid->SetRowCount(4, GX_NOREDRAW);
        grid->SetColCount(2, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 120, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 4, 26, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXSpinEdit* Spin()
    {
        return (CGXSpinEdit*)grid->GetRegisteredControl(GX_IDS_CTRL_SPINEDIT);
    }
    // An arrow's centre in screen coordinates.
    CPoint ArrowCentre(ROWCOL nRow, ROWCOL nCol, bool bUp)
    {
        CGXSpinEdit* pSpin = Spin();
        pSpin->LayoutChildren(nRow, nCol, pSpin->CGXControl::GetCellRect(nRow, nCol));
        CPoint pt =
            (bUp ? (CGXChild*)pSpin->m_pUpButton : (CGXChild*)pSpin->m_pDownButton)->GetRect().CenterPoint();
        grid->ClientToScreen(&pt);
        return pt;
    }
    CString EditText()
    {
        CString str;
        Spin()->GetWindowText(str);
        return str;
    }
    // A click on an arrow: press and release reach the queue together, as a quick click of the
    // user's does, so however long the grid takes to read them the press is never held.
    void ClickArrow(ROWCOL nRow, ROWCOL nCol, bool bUp)
    {
        MoveMouseTo(ArrowCentre(nRow, nCol, bUp));
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, in, sizeof(INPUT));
        PumpUntil([] { return HIWORD(::GetQueueStatus(QS_MOUSEBUTTON)) == 0; }, 2000);
        PumpMessages(60);
    }
};

struct StepCase
{
    const char *pszMin, *pszMax, *pszWrap, *pszStart;
    const char* pszText;
    bool bUp;
    const char* pszAfter;
};

const StepCase s_stepCases[] = {
    {"1", "10", "1", "", "10", true, "1"},
    {"1", "10", "1", "", "1", false, "10"},
    {"1", "10", "0", "", "10", true, "10"},
    {"1", "10", "0", "", "1", false, "1"},
    {"", "10", "1", "", "10", true, "10"}, // wrapping up needs a minimum
    {"", "", "", "5", "", true, "5"},
    {"", "", "", "", "", true, "1"},
    {"3", "", "", "", "abc", true, "3"},
    {"", "", "", "", "7.9", true, "8"},
    {"1", "10", "", "20", "", true, "10"}, // a start value beyond the bounds is held in them
    {"", "", "", "", "2147483647", true, "2147483647"},
    {"", "", "", "", "-2147483648", false, "-2147483648"},
    {"", "", "", "", "-5", false, "-6"},
};

TEST(GridSpinEdit, ArrowsStepWithinTheBoundsAndTheCellGetsTheNumberWhenLeft)
{
    SpinGrid w;
    CGXGridWnd& grid = *w.grid;
    for (const StepCase& c : s_stepCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "min " << c.pszMin << " max " << c.pszMax << " wrap " << c.pszWrap << " start "
                     << c.pszStart << " text " << c.pszText << (c.bUp ? " up" : " down"));
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_SPINEDIT)
            .SetValue(c.pszText)
            .SetUserAttributeText(GX_IDS_UA_SPINBOUND_MIN, c.pszMin)
            .SetUserAttributeText(GX_IDS_UA_SPINBOUND_MAX, c.pszMax)
            .SetUserAttributeText(GX_IDS_UA_SPINBOUND_WRAP, c.pszWrap)
            .SetUserAttributeText(GX_IDS_UA_SPINSTART, c.pszStart);
        grid.SetStyleRange(CGXCellRange(1, 1), style, gxCopy);
        ASSERT_TRUE(grid.ChangeCurrentCell(1, 1));
        grid.SetFocus();
        PumpMessages(::GetDoubleClickTime() + 30);
        w.ClickArrow(1, 1, c.bUp);
        EXPECT_STREQ(c.pszAfter, w.EditText());
        EXPECT_STREQ(c.pszText, CellValue(grid, 1, 1)); // not yet stored
        TypeKey(VK_DOWN);                               // leaves the cell
        CGXStyle stored;
        grid.GetStyleRowCol(1, 1, stored);
        EXPECT_STREQ(c.pszAfter, stored.GetValue());
    }
}

// Where the buttons sit in cells of given rectangles: the up arrow over the down arrow in a column
// along the right edge, the hot-spot button in the top right corner, off the top edge when the
// cell is taller than the button.
TEST(GridSpinEdit, ArrowsAndTheHotSpotButtonSitWhereTheirCellPutsThem)
{
    SpinGrid w;
    CGXHotSpotEdit* pHotSpot = (CGXHotSpotEdit*)w.grid->GetRegisteredControl(GX_IDS_CTRL_HOTSPOT);
    ASSERT_TRUE(pHotSpot != NULL && pHotSpot->IsKindOf(GX_CONTROL_CLASS(CGXHotSpotEdit)));
    const struct
    {
        CRect cell, up, down, hotSpot;
    } cases[] = {
        {CRect(0, 0, 120, 26), CRect(105, 1, 119, 13), CRect(105, 13, 119, 25), CRect(106, 1, 119, 14)},
        {CRect(10, 5, 60, 17), CRect(45, 6, 59, 11), CRect(45, 11, 59, 16), CRect(46, 5, 59, 17)},
        {CRect(0, 0, 40, 14), CRect(25, 1, 39, 7), CRect(25, 7, 39, 13), CRect(26, 0, 39, 13)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.cell.left << "," << c.cell.top << "," << c.cell.right << "," << c.cell.bottom);
        w.Spin()->LayoutChildren(1, 1, c.cell);
        EXPECT_EQ(c.up, w.Spin()->m_pUpButton->GetRect());
        EXPECT_EQ(c.down, w.Spin()->m_pDownButton->GetRect());
        pHotSpot->LayoutChildren(1, 1, c.cell);
        EXPECT_EQ(c.hotSpot, pHotSpot->m_pButton->GetRect());
    }
}

// The grid's timer keeps moving the pointer over a pressed arrow; one of those moves read after
// the first step's half second, but before the release the user already made, is no repeat.
TEST(GridSpinEdit, AClickWhoseStepTakesLongerThanTheRepeatDelayStepsOnce)
{
    SpinGrid w;
    CStepTimingGrid& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(_T("0")));
    ASSERT_TRUE(grid.ChangeCurrentCell(1, 1));
    PumpMessages(30);
    grid.m_dwStepWorkMs = CGXArrowButton::firstDelay + 100;
    w.ClickArrow(1, 1, true);
    grid.m_dwStepWorkMs = 0;
    PumpMessages(100);
    EXPECT_EQ(1u, grid.m_ticks.size());
    EXPECT_STREQ("1", w.EditText());
}

TEST(GridSpinEdit, AReadOnlyCellActivatesButKeepsItsValue)
{
    SpinGrid w;
    CGXGridWnd& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(_T("4")));
    grid.SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetReadOnly(TRUE));
    ASSERT_TRUE(grid.ChangeCurrentCell(2, 1));
    PumpMessages(30);
    w.ClickArrow(2, 1, true);
    EXPECT_TRUE(w.Spin()->IsActive());
    EXPECT_STREQ("4", w.EditText());
    TypeKey(VK_DOWN);
    ROWCOL nRow = 0, nCol = 0;
    EXPECT_TRUE(grid.GetCurrentCell(nRow, nCol) && nRow == 3);
    EXPECT_STREQ("4", CellValue(grid, 2, 1));
}

TEST(GridSpinEdit, AnArrowHeldStillRepeatsOnItsSchedule)
{
    SpinGrid w;
    CStepTimingGrid& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(_T("0")));
    ASSERT_TRUE(grid.ChangeCurrentCell(1, 1));
    PumpMessages(30);
    MoveMouseTo(w.ArrowCentre(1, 1, true));
    PumpMessages(30);
    grid.m_ticks.clear();
    SendLeftButton(true);
    // Six steps take 1.07 s; hold until they are in, as a loaded machine delays each a little.
    PumpUntil([&] { return grid.m_ticks.size() >= 6; }, 4000);
    PumpMessages(20);
    SendLeftButton(false);
    PumpMessages(30);
    size_t nHeld = grid.m_ticks.size();
    PumpMessages(400);
    EXPECT_EQ(nHeld, grid.m_ticks.size()); // none after the release
    const DWORD expected[] = {500, 150, 145, 140, 135};
    ASSERT_GE(nHeld, 6u);
    for (size_t i = 0; i < 5; i++)
    {
        DWORD dwGap = grid.m_ticks[i + 1] - grid.m_ticks[i];
        // Never early (but for the tick counter's resolution); late by what a loaded machine
        // delays a timer message, still far from the first step's half second.
        EXPECT_GE(dwGap + 16, expected[i]) << i;
        EXPECT_LE(dwGap, expected[i] + 250) << i;
    }
    EXPECT_STREQ(CString(std::to_string(nHeld).c_str()), w.EditText());
}

TEST(GridVScrollEdit, TheEditWindowAlwaysHasAVerticalScrollBar)
{
    SpinGrid w;
    CGXGridWnd& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(1, 2),
                       CGXStyle().SetControl(GX_IDS_CTRL_SCROLLEDIT).SetValue(_T("Zeile")).SetWrapText(TRUE));
    ASSERT_TRUE(grid.ChangeCurrentCell(1, 2));
    PumpMessages(30);
    TypeKey('X');
    CGXVScrollEdit* pEdit = (CGXVScrollEdit*)grid.GetControl(1, 2);
    ASSERT_TRUE(pEdit->IsKindOf(GX_CONTROL_CLASS(CGXVScrollEdit)));
    ASSERT_TRUE(pEdit->IsActive());
    EXPECT_TRUE(pEdit->GetStyle() & WS_VSCROLL);
    // A plain edit cell with the same text has none.
    grid.SetStyleRange(CGXCellRange(2, 2), CGXStyle().SetValue(_T("Zeile")).SetWrapText(TRUE));
    ASSERT_TRUE(grid.ChangeCurrentCell(2, 2));
    PumpMessages(30);
    TypeKey('X');
    CWnd* pPlain = grid.GetControl(2, 2)->GetWndPtr();
    ASSERT_TRUE(pPlain != NULL);
    EXPECT_FALSE(pPlain->GetStyle() & WS_VSCROLL);
}
} // namespace
