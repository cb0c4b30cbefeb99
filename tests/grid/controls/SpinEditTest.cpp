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
#include "grid/core/EditControl.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>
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

// The arrows show in the current cell only: a first click or double click where one would be in
// another cell makes that cell current and steps nothing; the next click on the arrow, now shown,
// steps. A double click with its presses queued at once, or as the user's, apart: the cell drawn
// current with its arrows before the second press, in a grid whose control leaves the double click
// to the grid, which takes the second press as a press.
TEST(GridSpinEdit, AFirstClickOnAHiddenArrowOnlyMakesTheCellCurrent)
{
    struct CSpinLeavingDoubleClicks : CGXSpinEdit
    {
        using CGXSpinEdit::CGXSpinEdit;
        BOOL LButtonDblClk(UINT, CPoint) override
        {
            return FALSE;
        }
    };
    const struct
    {
        ROWCOL nRow;
        bool bUp;
        const char* pszValue;
        const char* pszStepped;
        bool bDouble;
        bool bApart; // the double click's second press comes after the grid drew the first's
    } cases[] = {{1, true, "30", "31", false, false}, {2, false, "200", "199", false, false},
                 {1, true, "30", "31", true, false},  {2, false, "200", "199", true, false},
                 {1, true, "30", "31", true, true},   {2, false, "200", "199", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.nRow << (c.bUp ? " up" : " down")
                                        << (c.bDouble ? " double click" : "") << (c.bApart ? " apart" : ""));
        SpinGrid w;
        CGXGridWnd& grid = *w.grid;
        if (c.bApart)
            grid.RegisterControl(GX_IDS_CTRL_SPINEDIT,
                                 new CSpinLeavingDoubleClicks(&grid, GX_IDS_CTRL_SPINEDIT));
        grid.SetStyleRange(CGXCellRange(c.nRow, 1),
                           CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(c.pszValue));
        ASSERT_TRUE(grid.ChangeCurrentCell(4, 2));
        grid.SetFocus();
        PumpMessages(::GetDoubleClickTime() + 30);
        if (c.bDouble && c.bApart)
        {
            // However long the grid takes to draw, the two clicks make one double click.
            const UINT nDoubleClickTime = ::GetDoubleClickTime();
            ::SetDoubleClickTime(10000);
            w.ClickArrow(c.nRow, 1, c.bUp);
            grid.UpdateWindow();
            w.ClickArrow(c.nRow, 1, c.bUp);
            ::SetDoubleClickTime(nDoubleClickTime);
        }
        else if (c.bDouble)
        {
            MoveMouseTo(w.ArrowCentre(c.nRow, 1, c.bUp));
            QueueDoubleClick();
            PumpUntil([] { return HIWORD(::GetQueueStatus(QS_MOUSEBUTTON)) == 0; }, 2000);
            PumpMessages(60);
        }
        else
            w.ClickArrow(c.nRow, 1, c.bUp);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(grid.GetCurrentCell(nRow, nCol) && nRow == c.nRow && nCol == 1);
        EXPECT_STREQ(c.pszValue, w.EditText());
        EXPECT_STREQ(c.pszValue, CellValue(grid, c.nRow, 1));
        PumpMessages(::GetDoubleClickTime() + 30);
        w.ClickArrow(c.nRow, 1, c.bUp);
        EXPECT_STREQ(c.pszStepped, w.EditText());
        TypeKey(VK_ESCAPE);
    }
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

namespace
{
// The ways into a spin cell the user has; each leaves the caret somewhere in the value.
enum class Way
{
    clickStart,
    clickMiddle,
    clickEnd,
    doubleClick,
    f2,
    ctrlA,
    home,
    end,
    endWhileEditing
};

struct NarrowSpinGrid : SpinGrid
{
    NarrowSpinGrid()
    {
        grid->SetColWidth(1, 1, 60, NULL, GX_NOREDRAW);
        grid->SetColWidth(2, 2, 200, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    // The rectangle the cell draws its text in, in the grid's client coordinates.
    CRect TextRect()
    {
        return Spin()->GetCellRect(1, 1);
    }
    // How wide a text is in the font the cell draws it with.
    int DrawnWidth(const CString& text)
    {
        CClientDC dc(grid.get());
        CGXStyle style;
        grid->ComposeStyleRowCol(1, 1, &style);
        CFont* pOld = grid->SelectCellFont(&dc, style, NULL);
        int cx = dc.GetTextExtent(text).cx;
        if (pOld != NULL)
            dc.SelectObject(pOld);
        return cx;
    }
    // The most leading characters the cell's text rectangle shows whole.
    int DrawnChars(const CString& text)
    {
        int n = 0;
        while (n < text.GetLength() && DrawnWidth(text.Left(n + 1)) <= TextRect().Width())
            n++;
        return n;
    }
    void Click(int x)
    {
        ClickAt(grid.get(), CPoint(x, TextRect().CenterPoint().y));
    }
    void DoubleClick(int x)
    {
        CPoint pt(x, TextRect().CenterPoint().y);
        grid->ClientToScreen(&pt);
        MoveMouseTo(pt);
        QueueDoubleClick();
        PumpMessages(150);
    }
};

// Where the edit shows its text: the x of a character in the grid's client coordinates.
int ShownX(CEdit* pEdit, int nChar)
{
    CPoint pt((short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, nChar)), 0);
    pEdit->MapWindowPoints(pEdit->GetParent(), &pt, 1);
    return pt.x;
}

// The edit's text must show where the cell drew it, digit for digit, as long as the caret stands
// within the width the cell shows; a caret beyond it brings the text just far enough to the left
// for the caret to stand at the right edge. The caret is always in view.
void ExpectShownAsDrawn(NarrowSpinGrid& w, CEdit* pEdit)
{
    CString text;
    pEdit->GetWindowText(text);
    int nStart = 0, nCaret = 0;
    pEdit->GetSel(nStart, nCaret);
    CRect format;
    pEdit->SendMessage(EM_GETRECT, 0, (LPARAM)&format);
    pEdit->MapWindowPoints(pEdit->GetParent(), &format);
    const CRect drawn = w.TextRect();
    EXPECT_EQ(drawn.left, format.left);
    EXPECT_GE(drawn.right, format.right);
    if (text.IsEmpty())
        return;
    const int nCaretX = nCaret < text.GetLength()
                            ? ShownX(pEdit, nCaret)
                            : ShownX(pEdit, nCaret - 1) + w.DrawnWidth(text.Mid(nCaret - 1, 1));
    EXPECT_GE(nCaretX, format.left);
    EXPECT_LE(nCaretX, format.right);
    if (w.DrawnWidth(text.Left(nCaret)) < format.Width())
        EXPECT_EQ(drawn.left, ShownX(pEdit, 0)) << "text " << text << " caret " << nCaret;
    else
        EXPECT_GE(nCaretX, format.right - w.DrawnWidth(_T("0"))) << "text " << text << " caret " << nCaret;
}

// However the user goes into a spin cell, its edit shows the value's digits where the cell drew
// them, the caret where the user put it, also when the edit last showed the end of a longer value
// in a wider cell; a digit typed then goes there and shows; Esc gives the value back. A test per
// way, so that the test program's parts share them out.
class GridSpinEditEntered : public ::testing::TestWithParam<Way>
{
};

TEST_P(GridSpinEditEntered, TheEditShowsTheDigitsWhereTheCellDrewThem)
{
    const Way way = GetParam();
    NarrowSpinGrid w;
    CGXGridWnd& grid = *w.grid;
    const CString narrow[] = {_T("20"), _T("200")};
    const CString wide = _T("502345678901234");
    for (const CString& v : narrow)
        ASSERT_LT(w.DrawnWidth(v) + w.DrawnWidth(_T("0")), w.TextRect().Width()) << v;
    ASSERT_GT(w.DrawnWidth(wide), w.TextRect().Width());
    // A value whose last digit alone no longer fits: End must bring that digit inside the edit.
    CString oneWider = _T("5");
    while (w.DrawnWidth(oneWider) <= w.TextRect().Width())
        oneWider += (TCHAR)('0' + oneWider.GetLength() % 10);
    for (const CString& value : {narrow[0], narrow[1], oneWider, wide})
    {
        SCOPED_TRACE(testing::Message() << "value " << value);
        grid.SetStyleRange(CGXCellRange(1, 1),
                           CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(value).SetWrapText(FALSE),
                           gxCopy);
        // The edit comes from a wider cell where it showed the end of a longer value.
        grid.SetStyleRange(CGXCellRange(1, 2),
                           CGXStyle()
                               .SetControl(GX_IDS_CTRL_SPINEDIT)
                               .SetValue(_T("50234567890123456789"))
                               .SetWrapText(FALSE),
                           gxCopy);
        ASSERT_TRUE(EnterCell(grid, 1, 2));
        TypeKey(VK_END);
        ASSERT_TRUE(EnterCell(grid, 1, 1));
        PumpMessages(::GetDoubleClickTime() + 30);
        const CRect drawn = w.TextRect();
        const int nMiddle = std::max(1, w.DrawnChars(value) / 2);
        const int nDrawn = w.DrawnChars(value);
        const int nEndChars = nDrawn == value.GetLength() ? nDrawn : nDrawn - 1;
        const int xEnd = nEndChars == value.GetLength() ? drawn.left + w.DrawnWidth(value) + 4
                                                        : drawn.left + w.DrawnWidth(value.Left(nEndChars));
        CString expected;
        switch (way)
        {
        case Way::clickStart:
            w.Click(drawn.left + 1);
            expected = _T("5") + value;
            break;
        case Way::clickMiddle:
            w.Click(drawn.left + w.DrawnWidth(value.Left(nMiddle)));
            expected = value.Left(nMiddle) + _T("5") + value.Mid(nMiddle);
            break;
        case Way::clickEnd:
            w.Click(xEnd);
            expected = value.Left(nEndChars) + _T("5") + value.Mid(nEndChars);
            break;
        case Way::doubleClick:
            w.DoubleClick(xEnd);
            expected = value.Left(nEndChars) + _T("5") + value.Mid(nEndChars);
            break;
        case Way::f2:
            TypeKey(VK_F2);
            expected = _T("5");
            break;
        case Way::ctrlA:
            w.Click(drawn.left + w.DrawnWidth(value.Left(nMiddle)));
            KeyWith(VK_CONTROL, 'A');
            expected = _T("5");
            break;
        case Way::home:
            TypeKey(VK_HOME);
            expected = _T("5") + value;
            break;
        case Way::end:
            TypeKey(VK_END);
            expected = value + _T("5");
            break;
        case Way::endWhileEditing:
            w.Click(drawn.left + 1);
            TypeKey(VK_END);
            expected = value + _T("5");
            break;
        }
        CGXSpinEdit* pSpin = w.Spin();
        ASSERT_TRUE(pSpin->IsActive());
        ASSERT_TRUE(pSpin->IsWindowVisible());
        EXPECT_STREQ(value, w.EditText());
        ExpectShownAsDrawn(w, pSpin);
        TypeKey('5');
        EXPECT_STREQ(expected, w.EditText());
        ExpectShownAsDrawn(w, pSpin);
        EXPECT_STREQ(value, CellValue(grid, 1, 1));
        TypeKey(VK_ESCAPE);
        EXPECT_STREQ(value, w.EditText());
        EXPECT_FALSE(pSpin->GetModify());
        TypeKey(VK_DOWN);
        EXPECT_STREQ(value, CellValue(grid, 1, 1));
    }
}

std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    static const char* const names[] = {"ClickStart", "ClickMiddle", "ClickEnd", "DoubleClick",    "F2",
                                        "CtrlA",      "Home",        "End",      "EndWhileEditing"};
    return names[(int)info.param];
}

INSTANTIATE_TEST_SUITE_P(Ways, GridSpinEditEntered,
                         ::testing::Values(Way::clickStart, Way::clickMiddle, Way::clickEnd, Way::doubleClick,
                                           Way::f2, Way::ctrlA, Way::home, Way::end, Way::endWhileEditing),
                         WayName);

// Digits typed into a spin cell past its width: the caret stays at the right edge, the digits
// before it show up to there; Esc gives the old value back.
TEST(GridSpinEdit, DigitsTypedPastTheWidthKeepTheCaretAtTheEdgeAndEscRestores)
{
    NarrowSpinGrid w;
    CGXGridWnd& grid = *w.grid;
    grid.SetStyleRange(CGXCellRange(1, 1),
                       CGXStyle().SetControl(GX_IDS_CTRL_SPINEDIT).SetValue(_T("7")).SetWrapText(FALSE),
                       gxCopy);
    ASSERT_TRUE(EnterCell(grid, 1, 1));
    CString typed;
    while (w.DrawnWidth(typed) <= 2 * w.TextRect().Width())
    {
        char c = (char)('0' + (typed.GetLength() * 3 + 1) % 10);
        typed += c;
        TypeKey((WORD)c);
        SCOPED_TRACE(testing::Message() << "typed " << typed);
        EXPECT_STREQ(typed, w.EditText());
        ExpectShownAsDrawn(w, w.Spin());
    }
    TypeKey(VK_ESCAPE);
    EXPECT_STREQ("7", w.EditText());
    TypeKey(VK_DOWN);
    EXPECT_STREQ("7", CellValue(grid, 1, 1));
}
} // namespace

namespace
{
// A click into a one-line cell holding a very long text answers at once, whether the cell takes
// the click for editing (the caret then stands at the gap nearest the click) or is read-only.
TEST(GridEditClick, AClickIntoAVeryLongOneLineCellAnswersAtOnce)
{
    // The edit window itself takes long to take up a very long text; a read-only cell never does.
    const struct
    {
        BOOL bReadOnly;
        int nLength;
    } cases[] = {{TRUE, 30000}, {FALSE, 20000}};
    for (const auto& c : cases)
    {
        const BOOL bReadOnly = c.bReadOnly;
        CString text;
        while (text.GetLength() < c.nLength)
            text += _T("0123456789");
        SCOPED_TRACE(testing::Message() << "read-only " << bReadOnly);
        SpinGrid w;
        CGXGridWnd& grid = *w.grid;
        grid.SetStyleRange(CGXCellRange(1, 1),
                           CGXStyle().SetValue(text).SetWrapText(FALSE).SetReadOnly(bReadOnly), gxCopy);
        ASSERT_TRUE(EnterCell(grid, 1, 1));
        PumpMessages(::GetDoubleClickTime() + 30);
        CGXEditControl* pEdit = (CGXEditControl*)grid.GetControl(1, 1);
        ASSERT_TRUE(pEdit->IsKindOf(GX_CONTROL_CLASS(CGXEditControl)));
        ASSERT_FALSE(pEdit->IsActive());
        // What taking up the text for editing costs by itself, without finding a place in it.
        DWORD dwActivation = 0;
        if (!bReadOnly)
        {
            const DWORD dwStart = ::GetTickCount();
            TypeKey(VK_F2);
            PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0; }, 60000);
            dwActivation = ::GetTickCount() - dwStart;
            ASSERT_TRUE(pEdit->IsActive());
            TypeKey(VK_ESCAPE);
            ASSERT_TRUE(grid.ChangeCurrentCell(2, 1));
            ASSERT_TRUE(EnterCell(grid, 1, 1));
            PumpMessages(::GetDoubleClickTime() + 30);
            ASSERT_FALSE(pEdit->IsActive());
        }
        const CRect rect = pEdit->GetCellRect(1, 1);
        const CPoint pt(rect.left + rect.Width() / 2, rect.CenterPoint().y);
        const DWORD dwStart = ::GetTickCount();
        ClickAt(&grid, pt);
        PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0; }, 60000);
        const DWORD dwTaken = ::GetTickCount() - dwStart;
        EXPECT_LT(dwTaken, dwActivation + 2000u) << "activation alone " << dwActivation;
        EXPECT_EQ(!bReadOnly, pEdit->IsActive());
        if (!bReadOnly)
        {
            int nStart = 0, nEnd = 0;
            pEdit->GetSel(nStart, nEnd);
            EXPECT_EQ(nStart, nEnd);
            ASSERT_GT(nStart, 0);
            CPoint ptCaret((short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, nStart)), 0);
            pEdit->MapWindowPoints(&grid, &ptCaret, 1);
            CClientDC dc(&grid);
            CGXStyle style;
            grid.ComposeStyleRowCol(1, 1, &style);
            CFont* pOld = grid.SelectCellFont(&dc, style, NULL);
            const int cxChar = dc.GetTextExtent(_T("0"), 1).cx;
            if (pOld != NULL)
                dc.SelectObject(pOld);
            EXPECT_LE(abs(ptCaret.x - pt.x), cxChar);
        }
        EXPECT_STREQ(text, CellValue(grid, 1, 1));
    }
}
} // namespace

namespace
{
// Enter in a cell without wrapping that takes Enter: the caret at the start of the new line stays
// in view, also when the first line is wider than the cell and was shown up to its end.
TEST(GridEditUnwrapped, TheCaretOnANewLineOfAnUnwrappedCellStaysInView)
{
    SpinGrid w;
    CGXGridWnd& grid = *w.grid;
    grid.SetRowHeight(1, 1, 80, NULL, GX_NOREDRAW);
    const CString text = _T("abcdefghijabcdefghijabcdefghijabcdefghij");
    grid.SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetValue(text).SetWrapText(FALSE).SetAllowEnter(TRUE),
                       gxCopy);
    ASSERT_TRUE(EnterCell(grid, 1, 1));
    CGXEditControl* pEdit = (CGXEditControl*)grid.GetControl(1, 1);
    TypeKey(VK_END);
    ASSERT_TRUE(pEdit->IsActive());
    TypeKey(VK_RETURN);
    CString now;
    pEdit->GetWindowText(now);
    ASSERT_STREQ(text + _T("\r\n"), now);
    ASSERT_EQ(2, pEdit->GetLineCount());
    int nStart = 0, nCaret = 0;
    pEdit->GetSel(nStart, nCaret);
    ASSERT_EQ(now.GetLength(), nCaret);
    CRect format;
    pEdit->SendMessage(EM_GETRECT, 0, (LPARAM)&format);
    ASSERT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    CPoint ptCaret;
    ASSERT_TRUE(::GetCaretPos(&ptCaret));
    EXPECT_GE(ptCaret.x, format.left);
    EXPECT_LT(ptCaret.x, format.right);
    EXPECT_GT(ptCaret.y, format.top);
    EXPECT_LT(ptCaret.y, format.bottom);
}
} // namespace

namespace
{
// Shift+Home in a one-line cell whose text is wider than it: the caret at the start stays in view.
TEST(GridEditUnwrapped, ASelectionMadeLeftwardsKeepsTheCaretInView)
{
    SpinGrid w;
    CGXGridWnd& grid = *w.grid;
    const CString text = _T("abcdefghijabcdefghijabcdefghijabcdefghij");
    grid.SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetValue(text).SetWrapText(FALSE), gxCopy);
    ASSERT_TRUE(EnterCell(grid, 1, 1));
    CGXEditControl* pEdit = (CGXEditControl*)grid.GetControl(1, 1);
    TypeKey(VK_END);
    ASSERT_TRUE(pEdit->IsActive());
    KeyWith(VK_SHIFT, VK_HOME);
    int nStart = 0, nEnd = 0;
    pEdit->GetSel(nStart, nEnd);
    ASSERT_EQ(0, nStart);
    ASSERT_EQ(text.GetLength(), nEnd);
    ASSERT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    CRect format;
    pEdit->SendMessage(EM_GETRECT, 0, (LPARAM)&format);
    CPoint ptCaret;
    ASSERT_TRUE(::GetCaretPos(&ptCaret));
    EXPECT_GE(ptCaret.x, format.left);
    EXPECT_LT(ptCaret.x, format.right);
    // The first character shows where the cell draws it.
    EXPECT_EQ(ptCaret.x, (short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, 0)));
}
} // namespace
