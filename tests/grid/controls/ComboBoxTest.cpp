// Combo box cells in a shown grid, driven through the system's input queue: what each mode
// stores and shows for a typed text, and the drop-down list: where it opens, how high it is,
// and the keys and clicks that take a choice or close it.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/ComboBox.h"
#include "grid/controls/ComboBoxButton.h"
#include "grid/controls/GridCombo.h"
#include "grid/core/GridParam.h"
#include "grid/core/Properties.h"
#include "tests/grid/GridPixels.h"
#include "mfc/ListBox.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace testing_support;

namespace
{
// "Betamax" stands before "BETA" on purpose: a typed "beta" is a prefix of the first but equals
// the second apart from case, so the equal entry must win over the earlier one.
const char s_szChoices[] = "Alpha\nBetamax\nBETA\nGamma";

struct ComboGrid : GridWindow
{
    ComboGrid() : GridWindow(360, 240)
    {
        grid->SetRowCount(6, GX_NOREDRAW);
        grid->SetColCount(2, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 120, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 6, 22, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXComboBox* Combo(UINT nID)
    {
        return (CGXComboBox*)grid->GetRegisteredControl((WORD)nID);
    }
    // gxCopy replaces the whole style, so a cell used again in a loop keeps nothing from the case
    // before. With a NULL pszValue the cell has no value at all.
    void SetCombo(ROWCOL nRow, UINT nID, LPCTSTR pszChoices, LPCTSTR pszValue)
    {
        CGXStyle style;
        style.SetControl((WORD)nID).SetChoiceList(pszChoices);
        if (pszValue != NULL)
            style.SetValue(pszValue);
        grid->SetStyleRange(CGXCellRange(nRow, 1), style, gxCopy);
    }
    // Makes (nRow, 1) current and gives the grid the keyboard.
    void Enter(ROWCOL nRow)
    {
        // ASSERT_TRUE leaves only this method when it fails, and the calling test goes on.
        ASSERT_TRUE(grid->ChangeCurrentCell(nRow, 1));
        grid->SetFocus();
        PumpMessages(40);
    }
    CListBox* List(UINT nID)
    {
        // The popup pointer is NULL while the list is closed. Tests use that to see whether it is
        // open, so the result must not be kept across a key or click that may close it.
        CGXComboBox* pCombo = Combo(nID);
        return pCombo->m_pDropDownWnd != NULL ? (CListBox*)pCombo->m_pDropDownWnd->GetListBox() : NULL;
    }
    CString EditText(UINT nID)
    {
        CString str;
        // This is the text in the edit control, which can differ from the cell's value until the
        // cell is left.
        Combo(nID)->GetWindowText(str);
        return str;
    }
    // Presses the cell's drop button.
    void ClickButton(ROWCOL nRow, UINT nID)
    {
        CGXComboBox* pCombo = Combo(nID);
        // One control object serves all cells with its ID, so the button is laid out for this cell
        // before its position is read. Otherwise the click could land where the button was for
        // another cell.
        pCombo->LayoutChildren(nRow, 1, pCombo->CGXControl::GetCellRect(nRow, 1));
        ClickAt(grid.get(), pCombo->m_pButton->GetRect().CenterPoint());
    }
};

void TypeIntoCombo(const char* psz)
{
    // The virtual-key codes of letters are those of the capitals, and without Shift the key types
    // a small letter. This works for letters and digits only. The cast keeps negative char values
    // away from toupper.
    for (; *psz != 0; psz++)
        TypeKey((WORD)toupper((unsigned char)*psz));
}

void AltDown()
{
    // Alt encloses the whole Down stroke. Released earlier, the grid would see a plain Down, which
    // leaves the cell.
    SendKey(VK_MENU, false);
    SendKey(VK_DOWN, false);
    SendKey(VK_DOWN, true);
    SendKey(VK_MENU, true);
    PumpMessages(100);
}

struct ModeCase
{
    UINT nID;
    const char* pszTyped;
    const char* pszStored;
    const char* pszShown;
    bool bValid;
};

// The first three IDs store whatever was typed. 52527 stores the matching choice, so "al" becomes
// "Alpha". 52531 and 52532 store its position, counted from 1 and from 0: "beta" matches the third
// entry and gives "3" and "2". For these last three IDs a text without a match is invalid and
// leaves the cell empty.
const ModeCase s_modeCases[] = {
    {52517, "beta", "beta", "beta", true}, {52517, "al", "al", "al", true},
    {52517, "zz", "zz", "zz", true},       {52525, "beta", "beta", "beta", true},
    {52525, "zz", "zz", "zz", true},       {52526, "beta", "beta", "beta", true},
    {52526, "zz", "zz", "zz", true},       {52527, "beta", "BETA", "BETA", true},
    {52527, "al", "Alpha", "Alpha", true}, {52527, "zz", "", "", false},
    {52531, "beta", "3", "BETA", true},    {52531, "al", "1", "Alpha", true},
    {52531, "zz", "", "", false},          {52532, "beta", "2", "BETA", true},
    {52532, "al", "0", "Alpha", true},     {52532, "zz", "", "", false},
};

TEST(GridComboBox, EachModeStoresAndShowsATypedTextItsWay)
{
    ComboGrid w;
    for (const ModeCase& c : s_modeCases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.nID << " typed " << c.pszTyped);
        w.SetCombo(1, c.nID, s_szChoices, NULL);
        w.Enter(1);
        TypeIntoCombo(c.pszTyped);
        // The text is validated while the cell is still being edited. The double negation turns
        // the BOOL into a bool, so that it compares with the table.
        EXPECT_EQ(c.bValid, !!w.Combo(c.nID)->ValidateText(c.pszTyped));
        TypeKey(VK_DOWN); // leaves the cell, which stores it
        ROWCOL nRow = 0, nCol = 0;
        ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
        // The current cell moves on even after an invalid text such as "zz"; only the stored value
        // shows the refusal.
        EXPECT_EQ(2u, nRow);
        EXPECT_STREQ(c.pszStored, CellValue(*w.grid, 1, 1));
        CString strShown;
        // What is shown is worked out from the stored style, not from the edit. For 52531 a stored
        // "3" has to turn back into "BETA".
        w.Combo(c.nID)->FormatValueText(strShown, 1, 1, NULL, w.grid->LookupStyleRowCol(1, 1));
        EXPECT_STREQ(c.pszShown, strShown);
    }
}

// Opened while the cell is edited, a list whose cell shows the choice and stores its index selects
// the typed text's choice, not the entry that text read as a number would give.
TEST(GridComboBox, AShowChoiceListOpensOnTheTypedChoice)
{
    const struct
    {
        UINT nID;
        const char* pszTyped;
        int nSel;
    } cases[] = {{52531, "beta", 2}, {52531, "gamma", 3}, {52532, "beta", 2}, {52532, "gamma", 3}};
    // The expected selections are list indexes from 0 and so are the same for both IDs, although
    // "beta" would be stored as "3" by one and as "2" by the other.
    ComboGrid w;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.nID << " typed " << c.pszTyped);
        w.SetCombo(1, c.nID, s_szChoices, NULL);
        w.Enter(1);
        TypeIntoCombo(c.pszTyped);
        AltDown();
        CListBox* pList = w.List(c.nID);
        ASSERT_NE(nullptr, pList);
        EXPECT_EQ(c.nSel, pList->GetCurSel());
        // The first Escape closes the list. The second reaches the cell, so the typed text does
        // not carry over into the next case.
        TypeKey(VK_ESCAPE);
        EXPECT_EQ(nullptr, w.List(c.nID));
        TypeKey(VK_ESCAPE);
    }
}

TEST(GridComboBox, OneBasedZeroOpensOnTheFirstEntryWhichStoresOne)
{
    ComboGrid w;
    w.SetCombo(1, 52526, s_szChoices, _T("0"));
    w.Enter(1);
    AltDown();
    CListBox* pList = w.List(52526);
    ASSERT_NE(nullptr, pList);
    // Positions count from 1 here, so "0" names no entry, yet the list still opens with its first
    // line selected.
    EXPECT_EQ(0, pList->GetCurSel());
    // Enter takes the selected entry into the edit and closes the list, but the cell is not left.
    // The Down key below does that and stores the "1".
    TypeKey(VK_RETURN);
    EXPECT_EQ(nullptr, w.List(52526));
    EXPECT_STREQ("1", w.EditText(52526));
    TypeKey(VK_DOWN);
    EXPECT_STREQ("1", CellValue(*w.grid, 1, 1));
}

TEST(GridComboBox, TheListIsADesktopToolWindowAtMostTheSetHeight)
{
    ComboGrid w;
    CString strMany;
    for (int i = 0; i < 20; i++)
    {
        CString strLine;
        strLine.Format(_T("Zeile %d\n"), i);
        strMany += strLine;
    }
    w.SetCombo(1, 52517, strMany, NULL);
    w.SetCombo(2, 52517, _T("eins\nzwei\ndrei"), NULL);
    // The height expected for the long list is this setting, so a different default has to stop
    // the test here.
    ASSERT_EQ(100, w.grid->GetParam()->m_nDropDownHeight);
    struct
    {
        ROWCOL nRow;
        bool bByButton;
    } cases[] = {{1, true}, {2, false}};
    // Row 1 has twenty entries and reaches the height limit, row 2 has three and stays below it.
    // One list is opened with the button, the other with the keyboard.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.nRow);
        w.Enter(c.nRow);
        if (c.bByButton)
            w.ClickButton(c.nRow, 52517);
        else
            AltDown();
        CGXComboBox* pCombo = w.Combo(52517);
        ASSERT_TRUE(pCombo->IsDroppedDown());
        HWND hPopup = pCombo->m_pDropDownWnd->GetSafeHwnd();
        EXPECT_TRUE(::IsWindowVisible(hPopup));
        // As a child of the desktop the popup is not clipped by the grid's window and can reach
        // beyond it.
        EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(hPopup, GA_PARENT));
        EXPECT_TRUE(::GetWindowLong(hPopup, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // The keyboard focus is in the list, while the combo still counts as active further down.
        EXPECT_EQ(w.List(52517)->GetSafeHwnd(), ::GetFocus());
        CRect rectPopup, rectCell = w.grid->CalcCellRect(c.nRow, 1);
        ::GetWindowRect(hPopup, &rectPopup);
        // CalcCellRect gives client coordinates and GetWindowRect screen coordinates, so the cell
        // is converted before the two are compared.
        w.grid->ClientToScreen(&rectCell);
        EXPECT_GE(rectPopup.top, rectCell.top); // below the cell
        // The short list is three text lines high plus half an item. With a text height and an
        // item height of 16, for example, that is 48 + 8 = 56.
        if (c.nRow == 1)
            EXPECT_EQ(100, rectPopup.Height());
        else
            EXPECT_EQ(pCombo->m_nTextHeight * 3 + w.List(52517)->GetItemHeight(0) / 2, rectPopup.Height());
        EXPECT_TRUE(pCombo->IsActive());
        TypeKey(VK_ESCAPE);
        EXPECT_FALSE(pCombo->IsDroppedDown());
    }
}

TEST(GridComboBox, NearTheScreensBottomTheListOpensAboveTheCell)
{
    ComboGrid w;
    int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CRect rectParent;
    w.parent.GetWindowRect(&rectParent);
    // Only the position changes: SWP_NOSIZE makes the two zeros meaningless. With the window's top
    // 60 pixels above the screen's bottom, six entries do not fit below the cell.
    w.parent.SetWindowPos(NULL, rectParent.left, cyScreen - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages(50);
    w.SetCombo(1, 52517, _T("eins\nzwei\ndrei\nvier\nfuenf\nsechs"), NULL);
    w.Enter(1);
    AltDown();
    CGXComboBox* pCombo = w.Combo(52517);
    ASSERT_TRUE(pCombo->IsDroppedDown());
    CRect rectPopup, rectCell = w.grid->CalcCellRect(1, 1);
    pCombo->m_pDropDownWnd->GetWindowRect(&rectPopup);
    w.grid->ClientToScreen(&rectCell);
    // The popup may overlap the cell's top edge by one pixel.
    EXPECT_LE(rectPopup.bottom, rectCell.top + 1);
    // An empty rectangle could pass the check above, so the height is tested as well.
    EXPECT_GT(rectPopup.Height(), 0);
    TypeKey(VK_ESCAPE);
}

// How a list opened on "zwei" (second of four) is left, and what the edit and the cell hold.
struct CloseCase
{
    const char* pszName;
    // This is a plain function pointer, so the lambdas in the table cannot capture anything and
    // get the grid as an argument.
    void (*pfnClose)(ComboGrid& w);
    const char* pszEdit; // after closing
    const char* pszCell; // after the cell is left
    // Zero marks the case in which the test leaves the cell with ChangeCurrentCell instead of the
    // Down key.
    ROWCOL nRowAfter;    // current row after closing
};

const CloseCase s_closeCases[] = {
    {"Down then Enter",
     [](ComboGrid&) {
         TypeKey(VK_DOWN);
         TypeKey(VK_RETURN);
     },
     "drei", "drei", 1},
    {"Up then Escape",
     [](ComboGrid&) {
         // Up changes the edit at once, and Escape only closes the list. "eins" therefore stays,
         // and the "zwei" from before is not brought back.
         TypeKey(VK_UP);
         TypeKey(VK_ESCAPE);
     },
     "eins", "eins", 1},
    {"Down then Alt+Down",
     [](ComboGrid&) {
         TypeKey(VK_DOWN);
         AltDown();
     },
     "drei", "drei", 1},
    {"Down then Tab",
     [](ComboGrid&) {
         TypeKey(VK_DOWN);
         // Tab does two things: it closes the list and moves to column 2, which stores the choice.
         TypeKey(VK_TAB);
     },
     "drei", "drei", 1},
    {"click on the last entry",
     [](ComboGrid& w) {
         CListBox* pList = w.List(52517);
         CRect rect;
         // Item indexes start at 0, so 3 is the fourth entry, "vier".
         pList->GetItemRect(3, &rect);
         CPoint pt = rect.CenterPoint();
         pList->ClientToScreen(&pt);
         MoveMouseTo(pt);
         SendLeftButton(true);
         PumpMessages(40);
         SendLeftButton(false);
         PumpMessages(80);
     },
     "vier", "vier", 1},
    {"the grid scrolls",
     [](ComboGrid& w) {
         w.grid->SendMessage(WM_VSCROLL, SB_LINEDOWN);
         PumpMessages(60);
     },
     "zwei", "zwei", 0},
};

TEST(GridComboBox, KeysClicksAndScrollingCloseTheList)
{
    ComboGrid w;
    for (const CloseCase& c : s_closeCases)
    {
        SCOPED_TRACE(c.pszName);
        // The cell is written anew for each case, so each list opens on "zwei", index 1, whatever
        // the case before stored.
        w.SetCombo(1, 52517, _T("eins\nzwei\ndrei\nvier"), _T("zwei"));
        w.Enter(1);
        AltDown();
        ASSERT_NE(nullptr, w.List(52517));
        EXPECT_EQ(1, w.List(52517)->GetCurSel());
        c.pfnClose(w);
        EXPECT_EQ(nullptr, w.List(52517));
        EXPECT_STREQ(c.pszEdit, w.EditText(52517));
        ROWCOL nRow = 0, nCol = 0;
        w.grid->GetCurrentCell(nRow, nCol);
        // Tab is the one case that changes the column. The table has no field for that, so the
        // case is known by its name, and the two texts must stay the same.
        bool bTab = strcmp(c.pszName, "Down then Tab") == 0;
        EXPECT_EQ(bTab ? 2u : 1u, nCol);
        if (bTab)
            EXPECT_FALSE(w.Combo(52517)->IsActive()); // stored when the current cell moved
        else if (c.nRowAfter != 0)
        {
            EXPECT_TRUE(w.Combo(52517)->IsActive());
            // With the list closed, Down belongs to the grid again: it leaves the cell and so
            // stores the edit's text.
            TypeKey(VK_DOWN);
        }
        else
            w.grid->ChangeCurrentCell(3, 1);
        EXPECT_STREQ(c.pszCell, CellValue(*w.grid, 1, 1));
        // The scrolling case has moved the top row. It is put back so that row 1 is in view for
        // whatever follows.
        w.grid->SetTopRow(1);
    }
}

TEST(GridComboBox, TheDownArrowMovesTheEditAndAltF4LeavesTheListOpen)
{
    ComboGrid w;
    w.SetCombo(1, 52517, _T("eins\nzwei\ndrei"), _T("eins"));
    w.Enter(1);
    w.ClickButton(1, 52517);
    ASSERT_NE(nullptr, w.List(52517));
    TypeKey(VK_DOWN);
    // Down changes the edit while the list is still open, so the text is there before the choice
    // is confirmed.
    EXPECT_STREQ("zwei", w.EditText(52517));
    EXPECT_NE(nullptr, w.List(52517));
    // Alt+F4 normally closes the active window. Here the popup has to outlive it, so both the
    // pointer and the window's visibility are checked.
    SendKey(VK_MENU, false);
    SendKey(VK_F4, false);
    SendKey(VK_F4, true);
    SendKey(VK_MENU, true);
    PumpMessages(100);
    ASSERT_NE(nullptr, w.List(52517));
    EXPECT_TRUE(::IsWindowVisible(w.Combo(52517)->m_pDropDownWnd->GetSafeHwnd()));
    w.ClickButton(1, 52517); // the button closes it again
    EXPECT_EQ(nullptr, w.List(52517));
    EXPECT_STREQ("zwei", w.EditText(52517));
}
// The list shows the cell's text and interior colours; black on white while the grid is printed
// in black and white.
TEST(GridComboBox, TheListTakesTheCellsColoursOrBlackOnWhite)
{
    const COLORREF rgbYellow = RGB(255, 255, 0), rgbBlue = RGB(0, 0, 255);
    struct
    {
        bool bBlackWhite;
        COLORREF rgbText, rgbBack;
    } cases[] = {{false, rgbBlue, rgbYellow}, {true, RGB(0, 0, 0), RGB(255, 255, 255)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bBlackWhite);
        ComboGrid w;
        w.SetCombo(2, 52517, _T("eins\nzwei\ndrei"), _T("eins"));
        w.grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetInterior(rgbYellow).SetTextColor(rgbBlue));
        CGXProperties* pProp = w.grid->GetParam()->GetProperties();
        ASSERT_NE(nullptr, pProp);
        // Both flags are set before the list is opened, so it is created and coloured under them.
        pProp->m_abFlags[CGXProperties::flagPrinting] = c.bBlackWhite;
        pProp->m_abPrintFlags[CGXProperties::printBlackWhite] = c.bBlackWhite;
        w.Enter(2);
        AltDown();
        CGXComboBox* pCombo = w.Combo(52517);
        ASSERT_TRUE(pCombo->IsDroppedDown());
        CGXGridCombo* pPopup = pCombo->m_pDropDownWnd;
        CListBox* pList = w.List(52517);
        // The list's colour request is answered with them.
        CClientDC dcList(pList);
        // A list box asks its parent for its colours with this message. The brush that comes back
        // fills the background, while the text and background colours are left in the DC that was
        // passed.
        HBRUSH hbr = (HBRUSH)pPopup->SendMessage(WM_CTLCOLORLISTBOX, (WPARAM)dcList.GetSafeHdc(),
                                                 (LPARAM)pList->GetSafeHwnd());
        LOGBRUSH lb = {};
        // GetObject returns the number of bytes it filled in, and 0 for a bad handle, so this also
        // proves that a real brush came back.
        ASSERT_EQ((int)sizeof(lb), ::GetObject(hbr, sizeof(lb), &lb));
        EXPECT_EQ(c.rgbBack, lb.lbColor);
        EXPECT_EQ(c.rgbBack, dcList.GetBkColor());
        EXPECT_EQ(c.rgbText, dcList.GetTextColor());
        // Where no line is the list is filled with the background.
        pList->ResetContent();
        pList->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pixels px = CaptureClient(pList);
        EXPECT_EQ(ToRGB(c.rgbBack), px.At(px.cx / 2, px.cy / 2));
        TypeKey(VK_ESCAPE);
        pProp->m_abFlags[CGXProperties::flagPrinting] = FALSE;
    }
}
// With the list open a press on the grid or a wheel turn only closes the list: the current cell
// stays, the grid does not scroll, and the cell stays in editing.
TEST(GridComboBox, APressOrAWheelTurnOnTheGridOnlyClosesAnOpenList)
{
    const char* const apszCases[] = {"press on another cell", "wheel turn"};
    for (const char* pszCase : apszCases)
    {
        SCOPED_TRACE(pszCase);
        ComboGrid w;
        // More rows give the wheel turn something to scroll, so that a top row still at 1 means
        // the turn was swallowed.
        w.grid->SetRowCount(40);
        w.SetCombo(1, 52517, _T("eins\nzwei\ndrei"), _T("zwei"));
        w.Enter(1);
        AltDown();
        ASSERT_NE(nullptr, w.List(52517));
        // Comparing pointers is enough, because pszCase was taken from this same array.
        if (pszCase == apszCases[0])
            ClickAt(w.grid.get(), w.grid->CalcCellRect(4, 2).CenterPoint());
        else
        {
            CPoint pt = w.CellCentre(4, 2);
            // The high word carries the turn as a signed 16-bit number, here -3 * 120 = -360,
            // three notches down. The casts keep the sign from spilling into other bits. The
            // position is in screen coordinates, as the message demands.
            w.grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-3 * WHEEL_DELTA)),
                                MAKELPARAM(pt.x, pt.y));
        }
        PumpMessages(80);
        EXPECT_EQ(nullptr, w.List(52517));
        ROWCOL nRow = 0, nCol = 0;
        w.grid->GetCurrentCell(nRow, nCol);
        EXPECT_EQ(1u, nRow);
        EXPECT_EQ(1u, nCol);
        EXPECT_EQ(1u, w.grid->GetTopRow());
        // The combo is still active, so the press or turn has ended neither the editing nor the
        // stay in the cell.
        EXPECT_TRUE(w.Combo(52517)->IsActive());
    }
}

TEST(GridComboBox, ParenthesisPicksAChoiceInStaticDisplayAndReplaceSelEditsTheSelection)
{
    ComboGrid w;
    CGXComboBox* pCombo = w.Combo(52517);
    w.SetCombo(1, 52517, _T("Alpha\n(leer)\nBeta"), _T(""));
    struct
    {
        BOOL bStatic;
        const char* pszText;
    } cases[] = {{TRUE, "(leer)"}, {FALSE, "("}};
    for (const auto& c : cases)
    {
        pCombo->m_bStaticDisplay = c.bStatic;
        // The cell is left and entered again so that the control starts afresh with the changed
        // flag.
        w.Enter(2);
        w.Enter(1);
        SendKey(VK_SHIFT, false);
        // This relies on a keyboard layout where Shift+9 gives the opening parenthesis.
        TypeKey('9'); // '('
        SendKey(VK_SHIFT, true);
        PumpMessages(60);
        EXPECT_EQ(CString(c.pszText), w.EditText(52517)) << c.bStatic;
        TypeKey(VK_ESCAPE);
    }
    pCombo->m_bStaticDisplay = FALSE;

    // Active: the selection is replaced and the cell counts as modified.
    w.SetCombo(1, 52517, s_szChoices, _T("Alpha"));
    w.Enter(2);
    w.Enter(1);
    // End starts editing without changing the text.
    TypeKey(VK_END);
    ASSERT_TRUE(pCombo->IsActive());
    // The flag is cleared so that only ReplaceSel can have set it afterwards.
    pCombo->SetModify(FALSE);
    // Positions 1 to 4 cover "lph" in "Alpha". Replacing them with "x" leaves "A", "x" and "a".
    pCombo->CEdit::SetSel(1, 4);
    pCombo->ReplaceSel(_T("x"));
    EXPECT_EQ(CString("Axa"), w.EditText(52517));
    EXPECT_TRUE(pCombo->GetModify());
    TypeKey(VK_DOWN);
    EXPECT_STREQ("Axa", CellValue(*w.grid, 1, 1));
}

TEST(GridComboBox, TheFittingSizeHoldsTheWidestChoiceAndTheButton)
{
    ComboGrid w;
    w.SetCombo(1, 52517, s_szChoices, NULL);
    // Another cell is made current, so cell (1, 1) is measured from its style and not while it is
    // being edited.
    w.Enter(3);
    CGXComboBox* pCombo = w.Combo(52517);
    CGXStyle style;
    w.grid->ComposeStyleRowCol(1, 1, &style);
    CClientDC dc(w.grid.get());
    CFont* pOld = pCombo->SelectStyleFont(&dc, style, NULL);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    int cxWidest = 0;
    // The widest choice is found in pixels with the cell's own font, since the longest word need
    // not be the widest.
    for (const char* psz : {"Alpha", "Betamax", "BETA", "Gamma"})
        cxWidest = std::max<int>(cxWidest, dc.GetTextExtent(psz).cx);
    // The old font is put back before CalcSize gets the same DC, so that it has to select the
    // cell's font itself.
    dc.SelectObject(pOld);
    CSize wide = pCombo->CalcSize(&dc, 1, 1, style, NULL, FALSE);
    CSize high = pCombo->CalcSize(&dc, 1, 1, style, NULL, TRUE);
    // The last argument picks the direction: FALSE fits the width, TRUE the height. Only that side
    // is compared, so the other is passed to AddBorders as 0.
    EXPECT_EQ(pCombo->AddBorders(CSize(cxWidest, 0), style).cx, wide.cx);
    // One line needs the font's height, its external leading and one more pixel, to which the
    // borders are added.
    EXPECT_EQ(pCombo->AddBorders(CSize(0, tm.tmHeight + tm.tmExternalLeading + 1), style).cy, high.cy);
}
} // namespace
