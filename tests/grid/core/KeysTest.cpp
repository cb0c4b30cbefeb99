// The current cell under the keyboard: the key table against real key input, skipping of
// disabled and hidden cells, the navigation message and a refused leave with its warning.
#include "GridTestApp.h"
#include "TestSupport.h"
#include "grid/core/Control.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "Dialog.h"
#include "GridIds.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// 20 rows x 6 columns; row 4 hidden, cell (2,3) and column 6 disabled.
struct KeyGrid : GridWindow
{
    // The same object as *grid, seen through its core base class. The GridWindow base is
    // constructed first, so the grid exists when this reference is bound.
    CGXGridCore& g;
    KeyGrid() : GridWindow(300, 200), g(*grid)
    {
        // Initialization and row and column counts come before the styles, because the ranges
        // below address cells up to row 20 and column 6. The setup calls pass GX_NOREDRAW, and the
        // window is painted once at the end.
        g.OnGridInitialUpdate();
        g.SetRowCount(20, GX_NOREDRAW);
        g.SetColCount(6, GX_NOREDRAW);
        // A height of 0 is what hides row 4: Down from row 3 must land on row 5.
        g.SetRowHeight(4, 4, 0, NULL, GX_NOREDRAW);
        CGXStyle disabled;
        disabled.SetEnabled(FALSE);
        g.SetStyleRange(CGXCellRange(2, 3, 2, 3), &disabled, gxOverride, 0, NULL, GX_NOREDRAW);
        // Covers rows 1 to 20 only. Rows that a test adds later lie outside this range, so column
        // 6 is not disabled there.
        g.SetStyleRange(CGXCellRange(1, 6, 20, 6), &disabled, gxOverride, 0, NULL, GX_NOREDRAW);
        grid->SetFocus();
        grid->UpdateWindow();
    }
};

// Presses a key with the modifiers held, through the system's input queue.
void Press(WORD vk, bool bCtrl, bool bShift)
{
    // The events are collected and sent in one call. Modifiers go down before the key and come up
    // after it in reverse order: Ctrl+End gives Ctrl down, End down, End up, Ctrl up.
    std::vector<INPUT> in;
    auto add = [&](WORD k, bool bUp) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (bCtrl)
        add(VK_CONTROL, false);
    if (bShift)
        add(VK_SHIFT, false);
    add(vk, false);
    add(vk, true);
    if (bShift)
        add(VK_SHIFT, true);
    if (bCtrl)
        add(VK_CONTROL, true);
    ::SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
    // Lets the grid handle the input before the caller checks the result. The keys go to whichever
    // window has the focus, so callers set it on the grid first.
    PumpMessages(150);
}

// One key press: the cell it starts from, the key with its modifiers, and the cell that must be
// current afterwards. A key that must not move the cell has the same start and end.
struct KeyCase
{
    const char* name;
    WORD vk;
    bool bCtrl, bShift;
    ROWCOL startRow, startCol, row, col;
    // Set before the press. The table expects 4 to move Enter to the right, 3 to move it down and
    // 0 to leave the cell alone.
    WORD wEnterAction;
    int topRow; // -1: not checked
};

// The expected cells depend on the layout of KeyGrid. Right from (2,2) ends in column 4 because
// (2,3) is disabled, and Ctrl+Right and Ctrl+End stop in column 5 because column 6 is disabled. A
// change to the layout needs a change here.
const KeyCase s_cases[] = {
    {"Down", VK_DOWN, false, false, 1, 1, 2, 1, 4, 1},
    {"Down over a hidden row", VK_DOWN, false, false, 3, 1, 5, 1, 4, -1},
    {"Up over a hidden row", VK_UP, false, false, 5, 2, 3, 2, 4, -1},
    {"Right over a disabled cell", VK_RIGHT, false, false, 2, 2, 2, 4, 4, -1},
    {"Right before a disabled column", VK_RIGHT, false, false, 1, 5, 1, 5, 4, -1},
    {"Down in the last row", VK_DOWN, false, false, 20, 1, 20, 1, 4, -1},
    {"Up in the first row", VK_UP, false, false, 1, 1, 1, 1, 4, 1},
    {"Left in the first column", VK_LEFT, false, false, 1, 1, 1, 1, 4, -1},
    {"Ctrl+Down", VK_DOWN, true, false, 1, 1, 20, 1, 4, -1},
    {"Ctrl+Up", VK_UP, true, false, 12, 2, 1, 2, 4, 1},
    {"Ctrl+Right", VK_RIGHT, true, false, 1, 1, 1, 5, 4, -1},
    {"Ctrl+Left", VK_LEFT, true, false, 3, 5, 3, 1, 4, -1},
    {"Ctrl+Home", VK_HOME, true, false, 10, 3, 1, 1, 4, 1},
    {"Ctrl+End", VK_END, true, false, 1, 1, 20, 5, 4, -1},
    {"Home is left to the control", VK_HOME, false, false, 3, 3, 3, 3, 4, -1},
    {"Tab", VK_TAB, false, false, 1, 1, 1, 2, 4, -1},
    {"Shift+Tab", VK_TAB, false, true, 1, 2, 1, 1, 4, -1},
    {"Enter with action 4", VK_RETURN, false, false, 1, 1, 1, 2, 4, -1},
    {"Enter with action 3", VK_RETURN, false, false, 1, 1, 2, 1, 3, -1},
    {"Enter with action 0", VK_RETURN, false, false, 1, 1, 1, 1, 0, -1},
};

TEST(GridKeys, KeyTableMovesTheCurrentCell)
{
    KeyGrid w;
    for (const KeyCase& c : s_cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one window, so each one first puts back the top row, the Enter action
        // and the start cell. Otherwise Ctrl+Down would leave the grid at row 20 for the next
        // case.
        w.g.SetTopRow(1, GX_UPDATENOW);
        w.g.GetParam()->m_wEnterKeyAction = c.wEnterAction;
        ASSERT_TRUE(w.g.ChangeCurrentCell(c.startRow, c.startCol, 0x0A));
        w.grid->SetFocus();
        PumpMessages(50);
        Press(c.vk, c.bCtrl, c.bShift);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(w.g.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.row, nRow);
        EXPECT_EQ(c.col, nCol);
        // The sign is tested before the cast, since -1 would become a huge unsigned row number.
        if (c.topRow >= 0)
        {
            EXPECT_EQ((ROWCOL)c.topRow, w.g.GetTopRow());
        }
    }
}

// In the key table Right from column 5 meets a disabled column 6. Here there is no further column,
// so the edge of the grid itself must hold the cell.
TEST(GridKeys, RightInTheLastColumnStays)
{
    KeyGrid w;
    w.g.SetColCount(5, GX_UPDATENOW); // without the disabled column, column 5 is the last
    ASSERT_TRUE(w.g.ChangeCurrentCell(3, 5, 0x0A));
    w.grid->SetFocus();
    PumpMessages(50);
    Press(VK_RIGHT, false, false);
    ROWCOL nRow = 0, nCol = 0;
    EXPECT_TRUE(w.g.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(3u, nRow);
    EXPECT_EQ(5u, nCol);
}

// A cell that is not enabled never becomes current when it is asked for directly; the enabled row
// shows that the move does happen.
TEST(GridKeys, DisabledCellsRefuseADirectMove)
{
    KeyGrid w;
    struct
    {
        const char* name;
        ROWCOL row, col;   // asked for
        ROWCOL nRow, nCol; // current afterwards
    } const cases[] = {
        {"onto a disabled cell", 2, 3, 1, 1},
        {"into a disabled column", 5, 6, 1, 1},
        {"onto an enabled cell", 2, 4, 2, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from (1,1), the cell that must still be current after a refused move.
        ASSERT_TRUE(w.g.ChangeCurrentCell(1, 1, 0x0A));
        // The expected return value is derived from the rows: for (2,3) the current row stays 1,
        // not 2, so the call must return FALSE; for (2,4) both are 2, so it must succeed. A new
        // refused case must therefore ask for a row other than 1.
        EXPECT_EQ(c.nRow == c.row, w.g.ChangeCurrentCell(c.row, c.col, 0x0A) != FALSE);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(w.g.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.nRow, nRow);
        EXPECT_EQ(c.nCol, nCol);
    }
}

// With SelectCurrentCell the selection follows the current cell: a cell outside it becomes the
// selection, a cell inside keeps it, and flag 0x80 and Esc leave it alone (without the option Esc
// clears it).
TEST(GridKeys, TheSelectionFollowsTheCurrentCellWhenAskedTo)
{
    KeyGrid w;
    // How a case moves: direct calls ChangeCurrentCell with 0x0A, directKeepingSelection adds flag
    // 0x80 to that (0x8A), and key sends real input.
    enum Way
    {
        direct,
        directKeepingSelection,
        key
    };
    // The block is the selection each case starts with. The range of zeros is only a marker in the
    // table for "no selection left".
    const CGXCellRange block(1, 1, 3, 3), none(0, 0, 0, 0);
    struct
    {
        const char* name;
        BOOL bSelectCurrentCell;
        Way way;
        ROWCOL row, col; // the cell asked for, or the start of the key's move
        WORD vk;
        CGXCellRange expected; // none: empty
    } const cases[] = {
        {"direct move inside the selection", TRUE, direct, 2, 2, 0, block},
        {"direct move outside the selection", TRUE, direct, 5, 5, 0, CGXCellRange(5, 5, 5, 5)},
        {"direct move outside with flag 0x80", TRUE, directKeepingSelection, 5, 5, 0, block},
        {"direct move outside without the option", FALSE, direct, 5, 5, 0, block},
        {"arrow key out of the selection", TRUE, key, 3, 2, VK_DOWN, CGXCellRange(5, 2, 5, 2)},
        {"arrow key inside the selection", TRUE, key, 2, 2, VK_DOWN, block},
        {"Esc keeps the selection", TRUE, key, 2, 2, VK_ESCAPE, block},
        {"Esc without the option clears it", FALSE, key, 2, 2, VK_ESCAPE, none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGXGridParam* pParam = w.g.GetParam();
        // The option is off while the start cell is set and the block is put in place, so that
        // this preparation cannot alter the selection. It gets the case's value just before the
        // move under test.
        pParam->m_bSelectCurrentCell = FALSE;
        // Key cases start from their own cell, direct ones from (1,1) inside the block. Down from
        // (3,2) skips hidden row 4 and reaches (5,2), outside the block; Down from (2,2) reaches
        // (3,2), still inside.
        ASSERT_TRUE(w.g.ChangeCurrentCell(c.way == key ? c.row : 1, c.way == key ? c.col : 1, 0x8A));
        pParam->m_SelectedRanges.DeleteAll();
        pParam->m_SelectedRanges.AddTail(new CGXCellRange(block));
        pParam->m_bSelectCurrentCell = c.bSelectCurrentCell;
        if (c.way == key)
        {
            w.grid->SetFocus();
            PumpMessages(50);
            Press(c.vk, false, false);
        }
        else
            ASSERT_TRUE(w.g.ChangeCurrentCell(c.row, c.col, c.way == direct ? 0x0A : 0x8A));
        if (c.expected == none)
        {
            EXPECT_TRUE(pParam->m_SelectedRanges.IsEmpty());
        }
        else
        {
            // Checked before GetHead, so that a range is there to read and no second one goes
            // unnoticed.
            ASSERT_EQ(1, pParam->m_SelectedRanges.GetCount());
            const CGXCellRange* pRange = pParam->m_SelectedRanges.GetHead();
            EXPECT_EQ(c.expected.top, pRange->top);
            EXPECT_EQ(c.expected.left, pRange->left);
            EXPECT_EQ(c.expected.bottom, pRange->bottom);
            EXPECT_EQ(c.expected.right, pRange->right);
        }
    }
    w.g.GetParam()->m_bSelectCurrentCell = FALSE;
}

TEST(GridKeys, PagesScrollAndCarryTheCurrentCell)
{
    KeyGrid w;
    w.g.SetRowCount(200, GX_UPDATENOW);
    // Row 4 gets the height of its neighbour, so that it is visible again and the page does not
    // cross a hidden row.
    w.g.SetRowHeight(4, 4, w.g.GetRowHeight(3), NULL, GX_UPDATENOW);
    w.g.SetTopRow(1, GX_UPDATENOW);
    ASSERT_TRUE(w.g.ChangeCurrentCell(2, 1, 0x0A));
    w.grid->SetFocus();
    // Read before the key: the last visible row must become the top row of the next page.
    ROWCOL nBottom = w.g.GetBottomVisibleRow();
    Press(VK_NEXT, false, false);
    ROWCOL nTop = w.g.GetTopRow();
    EXPECT_EQ(nBottom, nTop);
    ROWCOL nRow, nCol;
    w.g.GetCurrentCell(nRow, nCol);
    // The current cell moves by as many rows as the top row. If the top goes from 1 to 9, the cell
    // goes from row 2 to 2 + 8 = 10.
    EXPECT_EQ(2 + (nTop - 1), nRow);
    Press(VK_PRIOR, false, false);
    EXPECT_EQ(1u, w.g.GetTopRow());
    w.g.GetCurrentCell(nRow, nCol);
    EXPECT_EQ(2u, nRow);
    // Ctrl+End scrolls the last row into view.
    Press(VK_END, true, false);
    // A loose bound that does not depend on the exact row height: it holds as long as no more than
    // 50 rows (151 to 200) fit in the window.
    EXPECT_GT(w.g.GetTopRow(), 150u);
}

TEST(GridKeys, NavigationMessage)
{
    KeyGrid w;
    ASSERT_TRUE(w.g.ChangeCurrentCell(7, 2, 0x0A));
    // The cases build on each other, without a reset, so their order matters. From (7,2) code 1
    // goes up to row 6, 2 back down to 7, 3 to the last row and 0 to the first. Code 4 takes the
    // index as the row, in column 1, and 500 is limited to row 20. Code 9 changes nothing.
    struct
    {
        WPARAM code;
        LPARAM index;
        ROWCOL row, col;
    } cases[] = {{1, 0, 6, 2}, {2, 0, 7, 2},    {3, 0, 20, 2}, {0, 0, 1, 2},
                 {4, 9, 9, 1}, {4, 500, 20, 1}, {9, 0, 20, 1}};
    for (auto& c : cases)
    {
        // SendMessage returns only after the grid has handled the message, so no pumping is needed
        // before the check.
        w.grid->SendMessage(0x7A3, c.code, c.index);
        ROWCOL nRow, nCol;
        ASSERT_TRUE(w.g.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.row, nRow) << c.code;
        EXPECT_EQ(c.col, nCol) << c.code;
    }
}

// A control that pretends to hold typed text, for the leave rules.
class TypedControl : public CGXControl
{
  public:
    using CGXControl::CGXControl;
    CString m_strText;
    // Set directly by the test, to make the grid believe that a cell is being edited.
    BOOL m_bActive = FALSE, m_bModified = FALSE;
    // Counts over the whole life of the control, so the test compares it with the value before
    // each press.
    int m_nStored = 0;
    BOOL IsActive() override
    {
        return m_bActive;
    }
    void SetActive(BOOL b) override
    {
        m_bActive = b;
    }
    BOOL GetModify() override
    {
        return m_bModified;
    }
    void SetModify(BOOL b) override
    {
        m_bModified = b;
    }
    BOOL GetCurrentText(CString& str) override
    {
        str = m_strText;
        return TRUE;
    }
    // Writes the text into the control's own cell and clears the modified mark, as after a
    // completed edit.
    BOOL Store() override
    {
        m_nStored++;
        m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol, m_nRow, m_nCol), m_strText);
        m_bModified = FALSE;
        return TRUE;
    }
};

TEST(GridKeys, RefusedLeaveShowsTheWarningOnce)
{
    KeyGrid w;
    auto* pControl = new TypedControl(&w.g);
    w.g.RegisterControl(900, pControl, FALSE, FALSE);
    CGXStyle style;
    // Must be the number the control was registered under, or the cells would not use it.
    style.SetControl(900);
    style.SetUserAttributeText(GX_IDS_UA_VALID_MIN, _T("10"));
    style.SetUserAttributeText(GX_IDS_UA_VALID_MAX, _T("20"));
    style.SetUserAttributeText(GX_IDS_UA_VALID_MSG, _T("Zwischen 10 und 20"));
    w.g.SetStyleRange(CGXCellRange(1, 1, 20, 5), &style, gxOverride, 0, NULL, GX_NOREDRAW);
    ASSERT_TRUE(w.g.ChangeCurrentCell(3, 3, 0x0A));

    // Both limits belong to the valid range, and empty text passes too. The fractions show that
    // the text is not rounded first: 9.99 would become 10, and 20.5 cut to 20 would also pass.
    struct
    {
        const TCHAR* text;
        bool bAccepted;
    } cases[] = {
        {_T("9.99"), false}, {_T("20.5"), false}, {_T("10"), true}, {_T("20"), true}, {_T(""), true}};
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // An accepted case leaves the cell in row 5, so each one goes back. The control is neither
        // active nor modified at this point, so this move has no typed text to validate.
        ASSERT_TRUE(w.g.ChangeCurrentCell(3, 3, 0x0A));
        pControl->m_bActive = pControl->m_bModified = TRUE;
        pControl->m_strText = c.text;
        int nStored = pControl->m_nStored;
        // The expected warning is announced before the press, because the box comes up while Press
        // is still pumping messages.
        MessageBoxes boxes;
        if (!c.bAccepted)
            boxes.Expect(IDOK, "Zwischen 10 und 20");
        w.grid->SetFocus();
        Press(VK_DOWN, false, false);
        EXPECT_EQ(0u, boxes.Pending());
        ROWCOL nRow, nCol;
        w.g.GetCurrentCell(nRow, nCol);
        EXPECT_EQ(c.bAccepted ? 5u : 3u, nRow); // row 4 is hidden
        // An accepted leave stores exactly once, a refused one not at all.
        EXPECT_EQ(c.bAccepted ? 1 : 0, pControl->m_nStored - nStored);
        if (c.bAccepted)
        {
            EXPECT_EQ(CString(c.text), w.g.GetStoredValueText(3, 3));
        }
        // Ends the pretended edit, which after a refusal is still open and would otherwise get in
        // the way of the next case.
        pControl->m_bActive = pControl->m_bModified = FALSE;
    }
}
} // namespace

TEST(GridKeys, DialogGridFromWindowStyleTakesTabAndArrows)
{
    // No GridWindow is used here. The grid window is made from the dialog template during Create,
    // so the library has to be started before that.
    EnsureGridLibrary();
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_GRIDDLG2, NULL));
    // The cast is unchecked: FromHandle may return a plain temporary CWnd if no grid object is
    // attached to the handle. The class is therefore asserted before any grid method is called.
    CGXGridWnd* pGrid = (CGXGridWnd*)CWnd::FromHandle(dlg.GetDlgItem(IDC_TEST_GRID)->GetSafeHwnd());
    ASSERT_TRUE(pGrid->IsKindOf(RUNTIME_CLASS(CGXGridWnd)));
    pGrid->InitFromWindowStyle();
    EXPECT_EQ(10u, pGrid->GetScrollBarMode(SB_VERT));
    EXPECT_EQ(0u, pGrid->GetScrollBarMode(SB_HORZ));
    pGrid->SetRowCount(10);
    pGrid->SetColCount(4);
    pGrid->ChangeCurrentCell(1, 1, 0x0A);
    pGrid->SetFocus();
    // A modeless dialog's loop: the dialog manager sees every message first.
    auto pump = [&](WORD vk) {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, in, sizeof(INPUT));
        // Runs for about 200 ms. The unsigned difference stays right even if the tick count wraps
        // around in between.
        DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < 200)
        {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
                if (!::IsDialogMessageA(dlg.GetSafeHwnd(), &msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageA(&msg);
                }
            ::Sleep(10);
        }
    };
    pump(VK_TAB);
    pump(VK_DOWN);
    // Tab goes from (1,1) to (1,2) and Down from there to (2,2), so both keys must have reached
    // the grid.
    ROWCOL nRow = 0, nCol = 0;
    pGrid->GetCurrentCell(nRow, nCol);
    EXPECT_EQ(2u, nRow);
    EXPECT_EQ(2u, nCol);
    // Had the dialog manager used Tab for itself, the focus would have gone to another control.
    EXPECT_EQ(pGrid->GetSafeHwnd(), ::GetFocus());
    dlg.DestroyWindow();
}
