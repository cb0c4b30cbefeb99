// Window combo cells in a shown grid, driven through the system's input queue: the system list
// dropped by Alt+Down, typing into a list-only cell, index values, read-only cells, the arrow
// keys at the ends of the text, replacing text in a cell, the colours of the edit and the list,
// the window cut to the grid, keys taken before dispatch, and owner-drawn inactive cells.
#include "ControlsTestApp.h"
#include "tests/grid/GridPixels.h"
#include "TestSupport.h"
#include "grid/controls/ComboBoxWnd.h"
#include "grid/core/FindReplaceSettings.h"
#include "GridIds.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Fixture for the combo tests: a 6 by 3 grid of cells 110 wide and 24 high in a 400 by 240 window.
// The grid holds one control per id, so cells given the same id share one CGXComboBoxWnd. It moves
// to the cell being edited, and a member set on it counts for all of those cells.
struct ComboWndGrid : GridWindow
{
    ComboWndGrid() : GridWindow(400, 240)
    {
        // The sizes are set without painting; the RedrawAll at the end shows them in one go.
        grid->SetRowCount(6, GX_NOREDRAW);
        grid->SetColCount(3, GX_NOREDRAW);
        grid->SetColWidth(1, 3, 110, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 6, 24, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXComboBoxWnd* Combo(UINT nID)
    {
        // The cast is unchecked, so nID must be the id of a control derived from CGXComboBoxWnd,
        // such as 52528, which takes free text, or 52529, which takes just its own lines.
        return (CGXComboBoxWnd*)grid->GetRegisteredControl((WORD)nID);
    }
    void SetCombo(ROWCOL nRow, ROWCOL nCol, UINT nID, LPCTSTR pszChoices, LPCTSTR pszValue)
    {
        CGXStyle style;
        style.SetControl((WORD)nID).SetChoiceList(pszChoices).SetValue(pszValue);
        grid->SetStyleRange(CGXCellRange(nRow, nCol), style, gxCopy);
    }
    void Enter(ROWCOL nRow, ROWCOL nCol)
    {
        // ASSERT_TRUE returns from Enter alone. When the grid refuses the cell, the failure is
        // recorded but the calling test runs on, with the cell that was current before.
        ASSERT_TRUE(grid->ChangeCurrentCell(nRow, nCol));
        // Keys sent by SendInput go to the window with the focus, so the grid needs it before a
        // test types.
        grid->SetFocus();
        PumpMessages(40);
    }
    ROWCOL CurrentCol()
    {
        // The result of GetCurrentCell is not looked at. If it writes nothing, the 0 stays and
        // matches no expected column, as the tests expect 1 to 3.
        ROWCOL nRow = 0, nCol = 0;
        grid->GetCurrentCell(nRow, nCol);
        return nCol;
    }
};

// Holds Alt around both events of the Down key, so that the combo sees Alt+Down and opens its
// list. Alt must be released at the end: a modifier left down in the system's key state would
// change the keys of every later test.
void AltDownInWnd()
{
    SendKey(VK_MENU, false);
    SendKey(VK_DOWN, false);
    SendKey(VK_DOWN, true);
    SendKey(VK_MENU, true);
    PumpMessages(150);
}

TEST(GridComboBoxWnd, AltDownDropsTheSystemListShowingAtMostEightLines)
{
    ComboWndGrid w;
    CString strMany;
    // Twenty lines are well above the limit of eight, so a list that grew with its content would
    // fail the check below.
    for (int i = 0; i < 20; i++)
    {
        CString strLine;
        strLine.Format(_T("Zeile %d\n"), i);
        strMany += strLine;
    }
    w.SetCombo(1, 1, 52528, strMany, _T("Zeile 3"));
    w.Enter(1, 1);
    AltDownInWnd();
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->GetDroppedState());
    EXPECT_TRUE(pCombo->IsActive());
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless cbSize holds the size of the structure before the call.
    info.cbSize = sizeof(COMBOBOXINFO);
    ASSERT_TRUE(::GetComboBoxInfo(pCombo->GetSafeHwnd(), &info));
    CRect rectList;
    ::GetClientRect(info.hwndList, &rectList);
    int nItem = (int)::SendMessage(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
    // Guards the divisions below against a height of 0.
    ASSERT_GT(nItem, 0);
    // Integer division drops a line shown in part: with items 16 high, a client height of 135
    // counts as 8 lines. The lower bound of 4 catches a list that opened almost closed.
    EXPECT_LE(rectList.Height() / nItem, 8);
    EXPECT_GE(rectList.Height() / nItem, 4);
    TypeKey(VK_ESCAPE);
    EXPECT_FALSE(pCombo->GetDroppedState());
}

TEST(GridComboBoxWnd, TypingALetterInAListCellCyclesThroughItsLines)
{
    ComboWndGrid w;
    w.SetCombo(1, 1, 52529, _T("Anton\nBerta\nCaesar\nBruno"), _T("Anton"));
    w.Enter(1, 1);
    CGXComboBoxWnd* pCombo = w.Combo(52529);
    // From Anton, the letter goes to Berta (1), then past Caesar to Bruno (3), and at the end of
    // the list wraps round to Berta (1). An edit field would have taken the letters as text
    // instead.
    const int anExpected[] = {1, 3, 1};
    for (int nSel : anExpected)
    {
        TypeKey('B');
        EXPECT_EQ(nSel, pCombo->GetCurSel());
    }
    TypeKey(VK_DOWN); // leaves the cell
    EXPECT_STREQ("Berta", CellValue(*w.grid, 1, 1));
}

TEST(GridComboBoxWnd, AnIndexBiasSelectsByNumberAndGivesTheNumberBack)
{
    struct
    {
        int nBias, nSel;
        LPCTSTR pszShown;
    } cases[] = {{0, 2, _T("zwei")}, {1, 1, _T("eins")}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nBias);
        ComboWndGrid w;
        CGXComboBoxWnd* pCombo = w.Combo(52529);
        // Set before the cell is entered, because entering is what turns the stored number into a
        // selected line.
        pCombo->m_nIndexValue = c.nBias;
        w.SetCombo(1, 1, 52529, _T("null\neins\nzwei\ndrei"), _T("2"));
        w.Enter(1, 1);
        EXPECT_EQ(c.nSel, pCombo->GetCurSel());
        CString strShown, strValue;
        pCombo->GetCurrentText(strShown);
        EXPECT_STREQ(c.pszShown, strShown);
        EXPECT_TRUE(pCombo->GetValue(strValue));
        EXPECT_STREQ("2", strValue);
        pCombo->m_nIndexValue = -1;
    }
}

// A cell that shows its choice for a stored number shows the same choice while it is not
// edited as the list selects in it once it is.
TEST(GridComboBoxWnd, ACellNotEditedShowsTheChoiceItsNumberSelects)
{
    for (int nBias : {0, 1})
    {
        SCOPED_TRACE(nBias);
        ComboWndGrid w;
        CGXComboBoxWnd* pCombo = w.Combo(52529);
        pCombo->m_nIndexValue = nBias;
        pCombo->m_bDispChoice = TRUE;
        // Two cells of the same content: (2, 1) is entered and read through the control's window,
        // while (1, 1) is not current and is formatted from its style. With a bias of 1 both have
        // to give "eins".
        w.SetCombo(1, 1, 52529, _T("null\neins\nzwei\ndrei"), _T("2"));
        w.SetCombo(2, 1, 52529, _T("null\neins\nzwei\ndrei"), _T("2"));
        w.Enter(2, 1);
        CString strEdited;
        pCombo->GetCurrentText(strEdited);
        EXPECT_STREQ(nBias == 0 ? _T("zwei") : _T("eins"), strEdited);
        CString strShown;
        CGXStyle style;
        w.grid->ComposeStyleRowCol(1, 1, &style);
        ASSERT_TRUE(pCombo->FormatValueText(strShown, 1, 1, NULL, style));
        EXPECT_EQ(strEdited, strShown);
        pCombo->m_bDispChoice = FALSE;
        pCombo->m_nIndexValue = -1;
    }
}

// A value is selected by its whole text before a line that only starts with it.
TEST(GridComboBoxWnd, AValueSelectsTheLineOfItsWholeText)
{
    struct
    {
        LPCTSTR pszValue;
        int nSel;
    } cases[] = {{_T("App"), 1}, {_T("Apple"), 0}, {_T("Ap"), 0}, {_T("Banane"), 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszValue);
        ComboWndGrid w;
        w.SetCombo(1, 1, 52529, _T("Apple\nApp\nBanane"), c.pszValue);
        w.Enter(1, 1);
        EXPECT_EQ(c.nSel, w.Combo(52529)->GetCurSel());
    }
}

TEST(GridComboBoxWnd, AListCellNeverStoresNothing)
{
    ComboWndGrid w;
    w.SetCombo(1, 1, 52529, _T("eins\nzwei"), _T("zwei"));
    w.SetCombo(2, 1, 52528, _T("eins\nzwei"), _T("zwei"));
    // Both calls return TRUE, so the result does not tell whether the empty text was written; the
    // cell's value does. The list-only control keeps "zwei", the one with an edit field stores the
    // empty text.
    EXPECT_TRUE(w.Combo(52529)->StoreTextInCell(1, 1, _T(""), 0));
    EXPECT_STREQ("zwei", CellValue(*w.grid, 1, 1));
    EXPECT_TRUE(w.Combo(52528)->StoreTextInCell(2, 1, _T(""), 0));
    EXPECT_STREQ("", CellValue(*w.grid, 2, 1));
}

TEST(GridComboBoxWnd, AChoiceInAReadOnlyCellIsUndone)
{
    ComboWndGrid w;
    w.SetCombo(1, 1, 52529, _T("eins\nzwei\ndrei"), _T("zwei"));
    // Applied without gxCopy, so that read-only is laid over the style from SetCombo and the
    // control, choices and value stay. It has to come after SetCombo, which writes with gxCopy.
    w.grid->SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetReadOnly(TRUE));
    w.Enter(1, 1);
    AltDownInWnd();
    CGXComboBoxWnd* pCombo = w.Combo(52529);
    ASSERT_TRUE(pCombo->GetDroppedState());
    TypeKey(VK_DOWN);
    TypeKey(VK_RETURN);
    // Down moved towards "drei" (2) and Return accepted it, yet the selection is back at 1, the
    // line of the stored "zwei".
    EXPECT_EQ(1, pCombo->GetCurSel());
    w.grid->SetFocus();
    w.grid->ChangeCurrentCell(3, 1);
    EXPECT_STREQ("zwei", CellValue(*w.grid, 1, 1));
}

TEST(GridComboBoxWnd, LeftAndRightLeaveTheCellOnlyAtTheEndsOfTheText)
{
    ComboWndGrid w;
    // Column 2 of 3, so there is a neighbour on either side to move to.
    w.SetCombo(1, 2, 52528, _T("eins\nzwei"), _T(""));
    w.Enter(1, 2);
    TypeKey('X');
    TypeKey('Y');
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->IsActive());
    CString strText;
    pCombo->GetWindowText(strText);
    // TypeKey sends virtual keys without Shift, so 'X' and 'Y' arrive as small letters.
    EXPECT_STREQ("xy", strText);
    // The caret stands behind "xy", so Right leaves for column 3 at once and Left comes back to a
    // cell that is not being edited. End starts editing with the caret at 2. Two Left keys then
    // take it to 1 and 0 inside the text, and the third, at the start, leaves for column 1. Each
    // step builds on the one before.
    struct
    {
        WORD vk;
        ROWCOL nCol;
    } steps[] = {{VK_RIGHT, 3}, {VK_LEFT, 2}, {VK_END, 2}, {VK_LEFT, 2}, {VK_LEFT, 2}, {VK_LEFT, 1}};
    for (const auto& s : steps)
    {
        TypeKey(s.vk);
        EXPECT_EQ(s.nCol, w.CurrentCol());
    }
}

TEST(GridComboBoxWnd, ReplacingFoldsCaseOnBothSidesAndKeepsLongResults)
{
    ComboWndGrid w;
    CString strLong('a', 1500);
    // "abc" finds "AbC" and "A" finds each "a", so case is folded in the search text as well as in
    // the cell. In the second case 1500 letters each become two, which gives 3000 and shows that
    // no fixed buffer cuts the result. The last case has no hit and must leave the value alone.
    struct
    {
        CString strValue, strFind, strReplace, strResult;
    } cases[] = {{_T("xAbCx"), _T("abc"), _T("q"), _T("xqx")},
                 {strLong, _T("A"), _T("bb"), CString('b', 3000)},
                 {_T("xyz"), _T("abc"), _T("q"), _T("xyz")}};
    for (const auto& c : cases)
    {
        w.SetCombo(2, 1, 52528, _T("eins"), c.strValue);
        CGXFindReplaceSettings find;
        find.m_strFind = c.strFind;
        find.m_strReplace = c.strReplace;
        find.m_bMatchCase = FALSE;
        BOOL bReplaced = w.Combo(52528)->ReplaceText(find, 2, 1);
        // A replacement is expected exactly where the result differs from the value. The double
        // negation makes a bool of any nonzero BOOL, so that it compares with the bool on the
        // left.
        EXPECT_EQ(c.strResult != c.strValue, !!bReplaced);
        // Compared inside EXPECT_TRUE, so a failure prints the search text and not thousands of
        // letters.
        EXPECT_TRUE(CellValue(*w.grid, 2, 1) == c.strResult) << (LPCTSTR)c.strFind;
    }
}
TEST(GridComboBoxWnd, FindingTextInAnotherCellStoresWhatWasTypedBeforeMoving)
{
    ComboWndGrid w;
    w.SetCombo(1, 2, 52528, _T("eins\nzwei"), _T(""));
    w.SetCombo(4, 2, 52528, _T("eins\nzwei"), _T("Erdbeere Banane"));
    w.SetCombo(5, 2, 52528, _T("eins\nzwei"), _T("Kirsche"));
    w.Enter(1, 2);
    // Left in the field and not yet stored: the search below starts while this text is pending.
    TypeKey('X');
    TypeKey('Y');
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->IsActive());
    // The order matters. The two misses come first and must leave row 1 current with its field in
    // use; the hit comes last and moves to row 4, the state that the checks after the loop rely
    // on.
    struct
    {
        const char* name;
        LPCTSTR pszFind;
        BOOL bMatchCase;
        ROWCOL nRow;
        BOOL bFound;
    } cases[] = {
        {"not in the cell", _T("Apfel"), FALSE, 5, FALSE},
        {"another case when case matters", _T("BANANE"), TRUE, 4, FALSE},
        {"found with the case folded", _T("BANANE"), FALSE, 4, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGXFindReplaceSettings find;
        find.m_strFind = c.pszFind;
        find.m_bMatchCase = c.bMatchCase;
        EXPECT_EQ(c.bFound, pCombo->FindText(find, c.nRow, 2, FALSE, TRUE));
        ROWCOL nRow = 0, nCol = 0;
        ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.bFound ? c.nRow : 1u, nRow);
    }
    // The typed text reached its cell, the combo is active in the found cell with the hit selected.
    EXPECT_STREQ("xy", CellValue(*w.grid, 1, 2));
    EXPECT_TRUE(pCombo->IsActive());
    // One control serves all three cells, so IsActive alone would not tell which of them it is
    // editing.
    EXPECT_TRUE(pCombo->IsInitAt(4, 2));
    // The low word is the start and the high word the end of the selection. "Erdbeere" fills 0 to
    // 7 and the blank is 8, so "Banane" runs from 9 to 15.
    DWORD dwSel = pCombo->GetEditSel();
    EXPECT_EQ(9, LOWORD(dwSel));
    EXPECT_EQ(15, HIWORD(dwSel));
    // Leaving the found cell keeps its value.
    w.grid->ChangeCurrentCell(5, 2);
    EXPECT_STREQ("Erdbeere Banane", CellValue(*w.grid, 4, 2));
}

TEST(GridComboBoxWnd, TheDroppedListIsGivenTheCellsBackground)
{
    ComboWndGrid w;
    const COLORREF rgbYellow = RGB(255, 255, 0);
    w.SetCombo(1, 1, 52528, _T("eins\nzwei\ndrei"), _T("eins"));
    w.grid->SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetInterior(rgbYellow));
    w.Enter(1, 1);
    AltDownInWnd();
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->GetDroppedState());
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    ASSERT_TRUE(::GetComboBoxInfo(pCombo->GetSafeHwnd(), &info));
    // The list asks the grid through the combo; the answer carries the cell's interior.
    CClientDC dcList(CWnd::FromHandle(info.hwndList));
    // A colour that is not the cell's, so that yellow found afterwards must have been set while
    // the message was handled.
    dcList.SetBkColor(RGB(1, 2, 3));
    HBRUSH hbr =
        (HBRUSH)w.grid->SendMessage(WM_CTLCOLORLISTBOX, (WPARAM)dcList.GetSafeHdc(), (LPARAM)info.hwndList);
    LOGBRUSH lb = {};
    // For a brush, GetObject returns the size of a LOGBRUSH. A null answer from the grid gives 0
    // and fails here, before the colour is read.
    ASSERT_EQ((int)sizeof(lb), ::GetObject(hbr, sizeof(lb), &lb));
    EXPECT_EQ(rgbYellow, lb.lbColor);
    EXPECT_EQ(rgbYellow, dcList.GetBkColor());
    TypeKey(VK_ESCAPE);
}

TEST(GridComboBoxWnd, ACellPartlyOutsideTheGridCutsTheComboWindow)
{
    ComboWndGrid w;
    // Column 2 now starts inside the 400 wide client area and ends beyond it, while column 1 still
    // fits.
    w.grid->SetColWidth(2, 2, 500);
    w.SetCombo(1, 1, 52528, _T("eins\nzwei"), _T("eins"));
    w.SetCombo(1, 2, 52528, _T("eins\nzwei"), _T("eins"));
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    // The third case returns to column 1 with the same combo window and shows that the cut made
    // for column 2 is taken away again.
    struct
    {
        ROWCOL nCol;
        bool bCut;
    } cases[] = {{1, false}, {2, true}, {1, false}};
    for (const auto& c : cases)
    {
        w.Enter(1, c.nCol);
        TypeKey(VK_HOME); // activates: the combo lies over the cell
        ASSERT_TRUE(pCombo->IsWindowVisible());
        CRgn rgn;
        // GetWindowRgn copies into a region that must already exist. It returns ERROR for a window
        // that has no region, which here means that the combo is not cut.
        rgn.CreateRectRgn(0, 0, 0, 0);
        int nKind = pCombo->GetWindowRgn((HRGN)rgn.GetSafeHandle());
        EXPECT_EQ(c.bCut, nKind != ERROR) << c.nCol;
        if (!c.bCut)
            continue;
        CRect rectWnd, rectBox, rectClient;
        pCombo->GetWindowRect(&rectWnd);
        w.grid->ScreenToClient(&rectWnd);
        w.grid->GetClientRect(&rectClient);
        // Makes sure that the window itself does reach past the grid, as the cut would otherwise
        // prove nothing.
        ASSERT_GT(rectWnd.right, rectClient.right);
        rgn.GetRgnBox(&rectBox);
        // A window region counts from the window's own top left corner. With the combo's left edge
        // at 150 in a client area 400 wide, the visible part is 250 wide, at full height.
        EXPECT_EQ(CRect(0, 0, rectClient.right - rectWnd.left, rectWnd.Height()), rectBox);
    }
}

TEST(GridComboBoxWnd, KeysForTheGridAreTakenBeforeTheEditSeesThem)
{
    ComboWndGrid w;
    w.SetCombo(1, 2, 52528, _T("eins\nzwei"), _T("eins"));
    w.Enter(1, 2);
    TypeKey(VK_END);
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->IsActive());
    // The first child window of a combo with an edit field is that edit, where the keys would
    // arrive.
    HWND hEdit = ::GetWindow(pCombo->GetSafeHwnd(), GW_CHILD);
    // TRUE means that the key was used up before dispatch. Home and Left have text in front of the
    // caret to move in, and Down belongs to the open list, so these three are left to the combo.
    // Escape and Tab are taken, and Tab goes on to column 3.
    struct
    {
        WORD vk;
        BOOL bTaken;
        ROWCOL nCol;
        bool bDropped; // the cell's list open first
    } cases[] = {{VK_HOME, FALSE, 2, false},
                 {VK_LEFT, FALSE, 2, false},
                 {VK_DOWN, FALSE, 2, true},
                 {VK_ESCAPE, TRUE, 2, true},
                 {VK_TAB, TRUE, 3, false}};
    for (const auto& c : cases)
    {
        if (!pCombo->IsActive()) // the grid took the row before
            TypeKey(VK_END);
        ASSERT_TRUE(pCombo->IsActive()) << c.vk;
        // The list may still be open from the row before, and another Alt+Down would close it.
        if (c.bDropped && !pCombo->GetDroppedState())
        {
            AltDownInWnd();
            ASSERT_TRUE(pCombo->GetDroppedState()) << c.vk;
        }
        // The message is handed straight to PreTranslateMessage and is not dispatched afterwards.
        // A key that is not taken therefore has no effect on the edit, and the caret stays behind
        // "eins" for the next row.
        MSG msg = {};
        msg.hwnd = hEdit;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.vk;
        msg.lParam = 1;
        EXPECT_EQ(c.bTaken, pCombo->PreTranslateMessage(&msg)) << c.vk;
        PumpMessages(40);
        EXPECT_EQ(c.nCol, w.CurrentCol()) << c.vk;
    }
}

// An owner-drawn list-only combo that paints its entries red and keeps what it was given.
class COwnerDrawnCombo : public CGXComboBoxWnd
{
  public:
    // CBS_HASSTRINGS lets the owner-drawn combo keep the text of its lines itself. The id must be
    // the one under which the tests register the control, 52600.
    explicit COwnerDrawnCombo(CGXGridCore* pGrid)
        : CGXComboBoxWnd(pGrid, WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 52600)
    {
    }
    // Filling the item's rectangle with an opaque empty text leaves a plain red area whose edges
    // the tests can look up pixel by pixel. The device context in the kept copy is of use during
    // this call alone; the tests read the other members.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_last = *lpDIS;
        m_nDraws++;
        ::SetBkColor(lpDIS->hDC, RGB(255, 0, 0));
        ::ExtTextOut(lpDIS->hDC, 0, 0, ETO_OPAQUE, &lpDIS->rcItem, NULL, 0, NULL);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        lpMIS->itemHeight = 16;
    }
    DRAWITEMSTRUCT m_last = {};
    int m_nDraws = 0;
};

TEST(GridComboBoxWnd, AnInactiveOwnerDrawnCellIsPaintedByDrawItemInAFrame)
{
    ComboWndGrid w;
    COwnerDrawnCombo* pCombo = new COwnerDrawnCombo(w.grid.get());
    w.grid->RegisterControl(52600, pCombo, FALSE, FALSE);
    w.SetCombo(2, 1, 52600, _T("a\nb\nc"), _T("1"));
    w.Enter(2, 1); // binds the control: its window exists from now on
    w.Enter(4, 3);
    ASSERT_NE((HWND)NULL, pCombo->GetSafeHwnd());
    EXPECT_FALSE(pCombo->m_bNotOwnerDrawn);
    pCombo->SetItemData(1, 77);
    struct
    {
        BOOL bFrame;
        int nInset;
    } cases[] = {{TRUE, 2}, {FALSE, 0}};
    for (const auto& c : cases)
    {
        pCombo->m_bFrame = c.bFrame;
        // Set back so that the count after UpdateWindow, which paints at once, comes from this
        // turn's drawing.
        pCombo->m_nDraws = 0;
        w.grid->RedrawAll();
        w.grid->UpdateWindow();
        ASSERT_GT(pCombo->m_nDraws, 0);
        const DRAWITEMSTRUCT& dis = pCombo->m_last;
        EXPECT_EQ((UINT)ODT_COMBOBOX, dis.CtlType);
        EXPECT_EQ(52600u, dis.CtlID);
        EXPECT_EQ(1u, dis.itemID);
        EXPECT_EQ((UINT)ODA_DRAWENTIRE, dis.itemAction);
        EXPECT_EQ((UINT)ODS_SELECTED, dis.itemState);
        EXPECT_EQ(pCombo->GetSafeHwnd(), dis.hwndItem);
        EXPECT_EQ(77u, dis.itemData);
        CRect rectCell = w.grid->CalcCellRect(2, 1);
        CRect rectText = pCombo->GetCellRect(2, 1, &rectCell);
        CRect rectItem = rectText;
        // The frame takes 2 pixels on each side, and without it the item fills the whole text
        // rectangle.
        rectItem.DeflateRect(c.nInset, c.nInset);
        EXPECT_EQ(rectItem, CRect(dis.rcItem));
        Pixels px = CaptureClient(w.grid.get());
        // The captured pixels read as 0xRRGGBB, while in a COLORREF the same red is 0x0000FF.
        EXPECT_EQ(0xFF0000u, px.At(rectItem.left, rectItem.top));
        // The right and bottom edges of a rectangle lie just outside it, so the last painted pixel
        // is one less.
        EXPECT_EQ(0xFF0000u, px.At(rectItem.right - 1, rectItem.bottom - 1));
        if (c.bFrame)
        {
            EXPECT_EQ(0u, px.At(rectText.left, rectText.top));
            EXPECT_EQ(0xFFFFFFu, px.At(rectText.right - 2, rectText.bottom - 2));
        }
    }
}
// With the line-height flag the owner-drawn entry is as high as a text line and the margins,
// placed in the cell by the cell's vertical alignment.
TEST(GridComboBoxWnd, AnOwnerDrawnCellWithTheLineHeightFlagPaintsALineHighEntry)
{
    ComboWndGrid w;
    // High enough that an entry of one line leaves room, so the three alignments give three
    // different places.
    w.grid->SetRowHeight(2, 2, 50);
    COwnerDrawnCombo* pCombo = new COwnerDrawnCombo(w.grid.get());
    w.grid->RegisterControl(52600, pCombo, FALSE, FALSE);
    w.SetCombo(2, 1, 52600, _T("a\nb\nc"), _T("1"));
    w.Enter(2, 1);
    w.Enter(4, 3);
    pCombo->m_bFrame = FALSE;
    pCombo->m_bButtonHeightFromText = TRUE;
    const DWORD aAlign[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    for (DWORD dwAlign : aAlign)
    {
        SCOPED_TRACE(dwAlign);
        w.grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetVerticalAlignment(dwAlign));
        pCombo->m_nDraws = 0;
        w.grid->RedrawAll();
        w.grid->UpdateWindow();
        ASSERT_GT(pCombo->m_nDraws, 0);
        ASSERT_GT(pCombo->m_nTextHeight, 0);
        CGXStyle style;
        w.grid->ComposeStyleRowCol(2, 1, &style);
        CRect rectCell = w.grid->CalcCellRect(2, 1);
        CRect rectText = pCombo->GetCellRect(2, 1, &rectCell, &style);
        // Names the base class to get its rectangle, not the override's. The centred and bottom
        // positions below are worked out from this one.
        CRect rectInner = pCombo->CGXControl::GetCellRect(2, 1, &rectCell, &style);
        int m = pCombo->m_nButtonMargin;
        // The height expected is h + 2m - 1: with a text height of 13 and a margin of 2, h is 15
        // and the entry 18 high.
        int h = pCombo->m_nTextHeight + 2;
        ASSERT_LT(h + 2 * m, rectInner.Height());
        CRect rectItem(pCombo->m_last.rcItem);
        EXPECT_EQ(h + 2 * m - 1, rectItem.Height());
        EXPECT_EQ(rectText.left, rectItem.left);
        EXPECT_EQ(rectText.right, rectItem.right);
        if (dwAlign == DT_TOP)
            EXPECT_EQ(rectText.top, rectItem.top);
        else if (dwAlign == DT_VCENTER)
            EXPECT_EQ(rectText.top + (rectInner.Height() - h) / 2 - m, rectItem.top);
        else
            EXPECT_EQ(rectInner.bottom - 1, rectItem.bottom);
        // Painted there, and nowhere else in the cell.
        Pixels px = CaptureClient(w.grid.get());
        EXPECT_EQ(0xFF0000u, px.At(rectItem.left + 1, rectItem.CenterPoint().y));
        // Looks at the end of the cell away from the entry: near the top for bottom alignment,
        // otherwise near the bottom.
        int yOutside = dwAlign == DT_BOTTOM ? rectText.top + 1 : rectText.bottom - 2;
        EXPECT_NE(0xFF0000u, px.At(rectItem.left + 1, yOutside));
    }
}

TEST(GridComboBoxWnd, StoringWritesOnceAndAReadOnlyCellGoesBackToItsValue)
{
    ComboWndGrid w;
    w.SetCombo(1, 1, 52528, _T("eins\nzwei"), _T("eins"));
    w.Enter(1, 1);
    TypeKey(VK_END);
    CGXComboBoxWnd* pCombo = w.Combo(52528);
    ASSERT_TRUE(pCombo->IsActive());
    // "drei" is not among the choices; this control has an edit field and accepts it.
    pCombo->SetCurrentText(_T("drei"));
    ASSERT_TRUE(pCombo->GetModify());
    // StoreStyleRowCol of the test grid counts each write, and the differences from here show how
    // many each Store makes.
    int nStores = w.grid->m_nStores;
    EXPECT_TRUE(pCombo->Store());
    EXPECT_STREQ("drei", CellValue(*w.grid, 1, 1));
    EXPECT_EQ(nStores + 1, w.grid->m_nStores);
    EXPECT_FALSE(pCombo->GetModify());
    // The first Store cleared the modify flag, so the second one succeeds without writing.
    EXPECT_TRUE(pCombo->Store());
    EXPECT_EQ(nStores + 1, w.grid->m_nStores);

    // A read-only cell takes the cell's value back and stores nothing.
    w.SetCombo(2, 1, 52528, _T("eins\nzwei"), _T("zwei"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetReadOnly(TRUE));
    w.Enter(2, 1);
    // Changes the window directly and marks it modified, so Store meets a pending change in a
    // read-only cell.
    pCombo->SetWindowText(_T("anders"));
    pCombo->SetModify(TRUE);
    nStores = w.grid->m_nStores;
    EXPECT_TRUE(pCombo->Store());
    EXPECT_EQ(nStores, w.grid->m_nStores);
    EXPECT_FALSE(pCombo->GetModify());
    CString strText;
    pCombo->GetCurrentText(strText);
    EXPECT_EQ(CString("zwei"), strText);
}

TEST(GridComboBoxWnd, EnteringWithTheActivationOptionActivatesAndAClickDropsTheList)
{
    ComboWndGrid w;
    w.SetCombo(1, 1, 52529, _T("eins\nzwei\ndrei"), _T("zwei"));
    w.SetCombo(2, 1, 52529, _T("eins\nzwei\ndrei"), _T("drei"));
    CGXComboBoxWnd* pCombo = w.Combo(52529);
    // Merely entering leaves the cell inactive; with option 4 it is active at once.
    w.Enter(1, 1);
    EXPECT_FALSE(pCombo->IsActive());
    w.grid->GetParam()->m_wActivateFlags |= 4;
    w.Enter(2, 1);
    EXPECT_TRUE(pCombo->IsActive());
    // Cleared again, since the next part needs a cell that is entered but not active.
    w.grid->GetParam()->m_wActivateFlags &= ~4;

    // A click on an inactive list cell activates it and opens its list.
    w.Enter(1, 1);
    ASSERT_FALSE(pCombo->IsActive());
    // Waits out the double-click time, so that the click below cannot be joined with an earlier
    // one into a double click.
    PumpMessages(::GetDoubleClickTime() + 30);
    CRect rect = w.grid->CalcCellRect(1, 1);
    ClickAt(w.grid.get(), CPoint(rect.left + 10, rect.CenterPoint().y));
    PumpUntil([&] { return pCombo->GetDroppedState() != FALSE; }, 1000);
    EXPECT_TRUE(pCombo->IsActive());
    EXPECT_TRUE(pCombo->GetDroppedState());
    TypeKey(VK_ESCAPE);
    PumpMessages(60);
    EXPECT_FALSE(pCombo->GetDroppedState());

    // The selected text: the formatted value while inactive, the chosen line while active.
    w.Enter(2, 1);
    CString strSel;
    EXPECT_TRUE(pCombo->GetSelectedText(strSel));
    EXPECT_EQ(CString("drei"), strSel);
}
} // namespace
