// Window multi-column combo cells in a shown grid, driven through the system's input queue: the
// shown text field against the stored key, the dropped list, completion while typing, unknown
// texts, sorting once, the list in columns under its title strip, opening by click, line heights
// and read-only edits, bitmap texts, and the width a column needs.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/TabbedComboBoxWnd.h"
#include "grid/core/DIBPool.h"
#include "grid/core/DrawingAndFormatting.h"
#include "tests/grid/GridPixels.h"
#include "GridIds.h"
#include "ClientDC.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Each test builds its own grid, fills cells of column 1 with a choice list whose first line holds
// the titles, and makes one cell current so that the registered combo control serves it. SetCell
// names field 1 of a line as key and field 0 as text, so a stored "B2" appears as "Beta". From
// there the tests send keys and clicks or call the control directly, then read back the control,
// its windows, the cell's value or captured pixels. Messages are pumped between input and checks
// because the keys and clicks go through the system's queue.
const char s_szTabbedWndChoices[] = "Name\tCode\nAlpha\tA1\nBeta\tB2\nGamma\tG3";

struct TabbedWndGrid : GridWindow
{
    // The sizes are set without redrawing and painted once at the end. The 110 pixel columns are
    // narrower than the 130 pixels the list columns need, which the tests of the list's width and
    // position rely on.
    TabbedWndGrid() : GridWindow(400, 240)
    {
        grid->SetRowCount(4, GX_NOREDRAW);
        grid->SetColCount(2, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 110, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 4, 24, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXTabbedComboBoxWnd* Combo(UINT nID)
    {
        // The cast is unchecked, so nID has to be one of the two tabbed combo ids. The control
        // belongs to the grid and is shared by every cell using that id, which is why a pointer
        // fetched for row 1 still serves row 2.
        return (CGXTabbedComboBoxWnd*)grid->GetRegisteredControl((WORD)nID);
    }
    // Because of gxCopy the style written here replaces what the cell held. Attributes that differ
    // from these, such as other key or text columns or read-only, must therefore be set after this
    // call.
    void SetCell(ROWCOL nRow, UINT nID, LPCTSTR pszChoices, LPCTSTR pszValue, LPCTSTR pszSortCol = NULL)
    {
        CGXStyle style;
        style.SetControl((WORD)nID).SetChoiceList(pszChoices).SetValue(pszValue);
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_KEYCOL, _T("1"));
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_TEXTCOL, _T("0"));
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_COLWIDTHS, _T("50,80"));
        if (pszSortCol != NULL)
            style.SetUserAttributeText(GX_IDS_UA_TABLIST_SORTCOL, pszSortCol);
        grid->SetStyleRange(CGXCellRange(nRow, 1), style, gxCopy);
    }
    // A failed ASSERT_TRUE leaves just this method, not the calling test, so a test goes on even
    // when the cell could not be entered.
    void Enter(ROWCOL nRow)
    {
        ASSERT_TRUE(EnterCell(*grid, nRow, 1));
        PumpMessages(40);
    }
    // Asks the control to translate the cell's composed style and does not read a window, so it
    // also works for cells that are not current. The result of FormatValueText tells a key without
    // an entry from one that was found.
    CString Shown(UINT nID, ROWCOL nRow, BOOL* pbFound = NULL)
    {
        CGXStyle style;
        grid->ComposeStyleRowCol(nRow, 1, &style);
        CString str;
        BOOL bFound = Combo(nID)->FormatValueText(str, nRow, 1, NULL, style);
        if (pbFound != NULL)
            *pbFound = bFound;
        return str;
    }
};

void AltDownInTabbedWnd()
{
    // Alt+Down is the system's own key for dropping a combo's list; the pumping after it lets the
    // list open before a test looks at it.
    KeyWith(VK_MENU, VK_DOWN);
    PumpMessages(150);
}

// Both variants: the editable combo and the list-only one.
const UINT s_anIds[] = {GX_IDS_CTRL_CBS_TABBED_DROPDOWN, GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST};

TEST(GridTabbedComboBoxWnd, ShowsTheTextFieldAndStoresTheKeyOfTheChosenEntry)
{
    for (UINT nID : s_anIds)
    {
        SCOPED_TRACE(nID);
        TabbedWndGrid w;
        w.SetCell(1, nID, s_szTabbedWndChoices, _T("B2"));
        w.SetCell(2, nID, s_szTabbedWndChoices, _T("X9"));
        BOOL bFound = FALSE;
        EXPECT_STREQ("Beta", w.Shown(nID, 1, &bFound));
        EXPECT_TRUE(bFound);
        EXPECT_STREQ("", w.Shown(nID, 2, &bFound)); // a key no line holds
        EXPECT_FALSE(bFound);

        w.Enter(1);
        CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
        ASSERT_TRUE(pCombo->CComboBox::IsKindOf(RUNTIME_CLASS(CGXTabbedComboBoxWnd)));
        EXPECT_EQ(nID == GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST, pCombo->IsDropDownList());
        EXPECT_EQ(3, pCombo->GetCount()); // the header line is not an entry
        // "B2" belongs to the second entry, and the title line is not counted, so the index is 1.
        EXPECT_EQ(1, pCombo->GetCurSel());
        CString strText;
        EXPECT_TRUE(pCombo->GetCurrentText(strText));
        EXPECT_STREQ("Beta", strText);
        if (nID == GX_IDS_CTRL_CBS_TABBED_DROPDOWN)
        {
            pCombo->m_tabbedEdit.GetWindowText(strText);
            EXPECT_STREQ("Beta", strText); // the edit shows only the first field
        }

        AltDownInTabbedWnd();
        ASSERT_TRUE(pCombo->GetDroppedState());
        EXPECT_TRUE(pCombo->IsActive());
        // Moves from entry 1 to entry 2, Gamma, while the list stays open.
        TypeKey(VK_DOWN);
        EXPECT_TRUE(pCombo->GetDroppedState());
        EXPECT_EQ(2, pCombo->GetCurSel());
        TypeKey(VK_RETURN);
        EXPECT_FALSE(pCombo->GetDroppedState());
        CString strValue;
        // The control's value is the key field of the selected entry, whereas GetCurrentText gave
        // the text field.
        EXPECT_TRUE(pCombo->GetValue(strValue));
        EXPECT_STREQ("G3", strValue);
        // The first Return closed the list and left the choice in the control. The cell is checked
        // after this second one.
        TypeKey(VK_RETURN);
        PumpMessages(40);
        EXPECT_STREQ("G3", CellValue(*w.grid, 1, 1));
        EXPECT_STREQ("Gamma", w.Shown(nID, 1));
    }
}

TEST(GridTabbedComboBoxWnd, TypingCompletesToTheFirstEntryAndRefusesWhatBeginsNone)
{
    TabbedWndGrid w;
    w.SetCell(1, GX_IDS_CTRL_CBS_TABBED_DROPDOWN, s_szTabbedWndChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(GX_IDS_CTRL_CBS_TABBED_DROPDOWN);
    // The first letter reaches the grid and starts editing; the next ones go to the edit. Each
    // completes the text.
    TypeText("G");
    ASSERT_TRUE(pCombo->IsActive());
    ASSERT_NE((HWND)NULL, pCombo->m_tabbedEdit.GetSafeHwnd());
    CString strText;
    pCombo->m_tabbedEdit.GetWindowText(strText);
    EXPECT_STREQ("Gamma", strText);
    int nStart = 0, nEnd = 0;
    pCombo->m_tabbedEdit.GetSel(nStart, nEnd);
    // One letter was typed and four were completed, so "amma" is selected from 1 to 5 and the next
    // letter replaces it.
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(5, nEnd);
    // The "a" replaces the selected tail, giving "Ga", which completes to Gamma again with the
    // selection now starting at 2.
    TypeText("a");
    pCombo->m_tabbedEdit.GetWindowText(strText);
    EXPECT_STREQ("Gamma", strText);
    pCombo->m_tabbedEdit.GetSel(nStart, nEnd);
    EXPECT_EQ(2, nStart);
    EXPECT_EQ(5, nEnd);

    TypeText("z"); // "Gz" begins no entry
    // With 2 to 5 selected the "z" would have made "Gaz". No text field starts that way, so both
    // the text and the selection stay as they were.
    pCombo->m_tabbedEdit.GetWindowText(strText);
    EXPECT_STREQ("Gamma", strText);
    pCombo->m_tabbedEdit.GetSel(nStart, nEnd);
    EXPECT_EQ(2, nStart);
    EXPECT_EQ(5, nEnd);

    // The list is closed here, so a single Return is enough to store the key of the completed
    // entry.
    TypeKey(VK_RETURN);
    PumpMessages(40);
    EXPECT_STREQ("G3", CellValue(*w.grid, 1, 1));
}

TEST(GridTabbedComboBoxWnd, AnUnknownTextFailsValidationAndStoresNothing)
{
    TabbedWndGrid w;
    w.SetCell(1, GX_IDS_CTRL_CBS_TABBED_DROPDOWN, s_szTabbedWndChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(GX_IDS_CTRL_CBS_TABBED_DROPDOWN);
    pCombo->SetActive(TRUE);
    ASSERT_TRUE(pCombo->IsActive());
    // Setting the text directly goes around the keystroke handling, which would have refused the
    // "Z" because no entry begins with it. The modified flag is then set by hand.
    pCombo->SetWindowText(_T("Zulu"));
    pCombo->SetModify(TRUE);
    CString strValue;
    EXPECT_FALSE(pCombo->GetValue(strValue));
    EXPECT_FALSE(pCombo->Validate());
    EXPECT_FALSE(pCombo->ValidateText(_T("Zulu")));
    // ValidateText accepts a text that could still become an entry, so a beginning such as "Be"
    // passes although it is no complete text field.
    EXPECT_TRUE(pCombo->ValidateText(_T("Be"))); // begins a text field
    EXPECT_TRUE(pCombo->ValidateText(_T("")));

    CGXStyle style;
    w.grid->ComposeStyleRowCol(1, 1, &style);
    // PrepareStoreText changes its string in place from text to key: "Beta" becomes "B2". On
    // failure it returns FALSE and leaves "Zulu" as it was, and an empty text is stored as empty.
    const struct
    {
        LPCTSTR pszText;
        BOOL bStored;
        LPCTSTR pszValue;
    } cases[] = {{_T("Zulu"), FALSE, _T("Zulu")}, {_T("Beta"), TRUE, _T("B2")}, {_T(""), TRUE, _T("")}};
    for (const auto& c : cases)
    {
        CString strStore = c.pszText;
        EXPECT_EQ(c.bStored, pCombo->PrepareStoreText(strStore, 1, 1, style)) << c.pszText;
        EXPECT_STREQ(c.pszValue, strStore);
    }
    // Leaves a known text and a clear modified flag behind, so that no invalid edit is pending
    // when the grid is destroyed.
    pCombo->SetWindowText(_T("Alpha"));
    pCombo->SetModify(FALSE);
}

TEST(GridTabbedComboBoxWnd, TheListIsSortedOnceAndLinesOfALaterTextColumnBeginWithIt)
{
    TabbedWndGrid w;
    // The entries are given out of order and the last argument asks for sorting by field 0, the
    // name.
    w.SetCell(1, GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST, _T("Name\tCode\nGamma\tG3\nAlpha\tA1\nBeta\tB2"),
              _T("B2"), _T("0"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST);
    CString strFirst;
    pCombo->GetLBText(0, strFirst);
    EXPECT_STREQ("Alpha\tA1", strFirst);
    // Beta was the third entry as given and is the second after sorting, so the selection is
    // looked up in the sorted list.
    EXPECT_EQ(1, pCombo->GetCurSel());
    // After sorting, the control's loaded style holds -1 as sort column, which marks the list as
    // done so that it is not sorted again.
    EXPECT_STREQ("-1", pCombo->LoadStyle().GetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL).GetValueText());

    // Text column 1, key column 0: each entry begins with the code and a tab.
    CGXStyle style;
    style.SetUserAttributeText(GX_IDS_UA_TABLIST_KEYCOL, _T("0"));
    style.SetUserAttributeText(GX_IDS_UA_TABLIST_TEXTCOL, _T("1"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), style);
    w.SetCell(2, GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST, s_szTabbedWndChoices, _T("Beta"));
    // Applied again because SetCell has just put back key column 1 and text column 0.
    w.grid->SetStyleRange(CGXCellRange(2, 1), style);
    w.Enter(2);
    pCombo->GetLBText(0, strFirst);
    // The text field is copied to the front of the line, so the original fields move up by one:
    // "Alpha\tA1" becomes "A1\tAlpha\tA1".
    EXPECT_STREQ("A1\tAlpha\tA1", strFirst);
    CString strText, strValue;
    EXPECT_TRUE(pCombo->GetCurrentText(strText));
    EXPECT_STREQ("B2", strText);
    // Key column 0 still means the first field of the line as given, not the copy in front of it,
    // so the value is "Beta" and not "B2".
    EXPECT_TRUE(pCombo->GetValue(strValue));
    EXPECT_STREQ("Beta", strValue);
}

TEST(GridTabbedComboBoxWnd, EscapeGoesBackToTheCellAndANewListRefillsTheCombo)
{
    TabbedWndGrid w;
    w.SetCell(1, GX_IDS_CTRL_CBS_TABBED_DROPDOWN, s_szTabbedWndChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(GX_IDS_CTRL_CBS_TABBED_DROPDOWN);
    AltDownInTabbedWnd();
    ASSERT_TRUE(pCombo->GetDroppedState());
    TypeKey(VK_DOWN);
    EXPECT_EQ(1, pCombo->GetCurSel());
    // One Escape both closes the list and gives up the choice of Beta: the text returns to Alpha,
    // the modified flag is clear and the focus is back on the grid.
    TypeKey(VK_ESCAPE);
    PumpMessages(40);
    EXPECT_FALSE(pCombo->GetDroppedState());
    EXPECT_FALSE(pCombo->GetModify());
    CString strText;
    EXPECT_TRUE(pCombo->GetCurrentText(strText));
    EXPECT_STREQ("Alpha", strText);
    EXPECT_EQ(w.grid->GetSafeHwnd(), ::GetFocus());
    EXPECT_STREQ("A1", CellValue(*w.grid, 1, 1));

    // A new list stored into the current cell fills the combo again.
    CGXStyle style;
    // The style carries nothing but the choice list, so the cell keeps its control and its key and
    // text columns.
    style.SetChoiceList(_T("Name\tCode\nAlpha\tA1\nDelta\tD4"));
    w.grid->SetStyleRange(CGXCellRange(1, 1), style);
    PumpMessages(40);
    AltDownInTabbedWnd();
    // Two entries, not five, show that the old list was emptied before the new one was filled in.
    EXPECT_EQ(2, pCombo->GetCount());
    CString strLast;
    pCombo->GetLBText(1, strLast);
    EXPECT_STREQ("Delta\tD4", strLast);
    TypeKey(VK_ESCAPE);
}

// The dropped list is a window of its own, and its handle is obtained through this structure. The
// size member has to be set before the call or the call fails. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
COMBOBOXINFO InfoOf(CGXTabbedComboBoxWnd* pCombo)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    EXPECT_TRUE(::GetComboBoxInfo(pCombo->GetSafeHwnd(), &info));
    return info;
}

TEST(GridTabbedComboBoxWnd, TheDroppedListShowsColumnsUnderTheTitleStrip)
{
    TabbedWndGrid w;
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST;
    w.SetCell(1, nID, s_szTabbedWndChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
    EXPECT_TRUE(pCombo->GetStyle() & CBS_OWNERDRAWFIXED);
    AltDownInTabbedWnd();
    ASSERT_TRUE(pCombo->GetDroppedState());
    PumpMessages(100);
    COMBOBOXINFO info = InfoOf(pCombo);
    // FromHandle may return a temporary wrapper that MFC deletes in idle time, so it is used at
    // once and not kept.
    CWnd* pList = CWnd::FromHandle(info.hwndList);

    // Widened to the columns: 50 + 80 and the scroll bar, wider than the cell.
    EXPECT_EQ(130 + ::GetSystemMetrics(SM_CXVSCROLL), pCombo->m_nTotalWidth);
    CRect rectList, rectCombo, rectHeader;
    pList->GetWindowRect(&rectList);
    pCombo->GetWindowRect(&rectCombo);
    // The list is never narrower than the combo. Here the columns win, since 130 plus the scroll
    // bar exceeds the 110 pixel cell.
    EXPECT_EQ(std::max<int>(rectCombo.Width(), pCombo->m_nTotalWidth), rectList.Width());

    // The strip sits on the list, its boxes starting where the lines do.
    ASSERT_NE((HWND)NULL, pCombo->m_pHeader->GetSafeHwnd());
    EXPECT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    pCombo->m_pHeader->GetWindowRect(&rectHeader);
    EXPECT_EQ(rectList.top, rectHeader.bottom);
    EXPECT_EQ(rectCombo.bottom, rectHeader.top);
    CPoint ptLines(0, 0);
    pList->ClientToScreen(&ptLines);
    // Compared with the list's client origin and not its window edge, because the list's border
    // would otherwise shift the titles against the columns.
    EXPECT_EQ(ptLines.x, rectHeader.left);
    EXPECT_EQ(pCombo->m_pHeader->CalcHeight(), rectHeader.Height());

    // Column edge 50: the box edge and the list's separator share one screen column.
    COLORREF rgbShadow = ::GetSysColor(COLOR_BTNSHADOW);
    Pixels pxHeader = CaptureClient(pCombo->m_pHeader);
    // The dark line lies two pixels before the column edge: 50 - 2 = 48.
    EXPECT_EQ(ToRGB(rgbShadow), pxHeader.At(48, rectHeader.Height() / 2));
    Pixels pxList = CaptureClient(pList);
    CRect rectItem;
    ASSERT_NE(LB_ERR, ::SendMessage(info.hwndList, LB_GETITEMRECT, 1, (LPARAM)&rectItem));
    EXPECT_EQ(ToRGB(rgbShadow), pxList.At(48, rectItem.CenterPoint().y));
    // A pixel just left of the separator must differ, otherwise a line filled with the shadow
    // colour would pass as well.
    EXPECT_NE(ToRGB(rgbShadow), pxList.At(46, rectItem.CenterPoint().y));

    // Closing the list hides the strip, and so does hiding the combo.
    KeyWith(VK_MENU, VK_UP);
    PumpMessages(100);
    EXPECT_FALSE(pCombo->GetDroppedState());
    EXPECT_FALSE(pCombo->m_pHeader->IsWindowVisible());
    AltDownInTabbedWnd();
    ASSERT_TRUE(pCombo->GetDroppedState());
    PumpMessages(100);
    ASSERT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    // Hides the combo while its list is still dropped, so the strip has to go without the list
    // being closed by a key first.
    pCombo->Hide();
    EXPECT_FALSE(pCombo->IsWindowVisible());
    EXPECT_FALSE(pCombo->m_pHeader->IsWindowVisible());
}

TEST(GridTabbedComboBoxWnd, NearTheDesktopsEdgesTheListMovesInAndTheStripGoesAbove)
{
    CRect rectDesktop;
    CWnd::GetDesktopWindow()->GetWindowRect(&rectDesktop);
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST;
    TabbedWndGrid w;
    w.SetCell(1, nID, s_szTabbedWndChoices, _T("A1"));
    // The cell's right edge 30 pixels inside the desktop's right edge, its bottom 20 pixels above
    // the desktop's bottom.
    CRect rectCell = w.grid->CalcCellRect(1, 1);
    w.grid->ClientToScreen(&rectCell);
    CRect rectParent;
    w.parent.GetWindowRect(&rectParent);
    // The distance is the wanted edge minus the present one. With a desktop 1920 wide and the cell
    // ending at 500, dx is 1920 - 30 - 500 = 1390.
    int dx = rectDesktop.right - 30 - rectCell.right;
    int dy = rectDesktop.bottom - 20 - rectCell.bottom;
    w.parent.SetWindowPos(NULL, rectParent.left + dx, rectParent.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages(60);
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
    AltDownInTabbedWnd();
    ASSERT_TRUE(pCombo->GetDroppedState());
    PumpMessages(100);
    CRect rectList, rectCombo, rectHeader;
    ::GetWindowRect(InfoOf(pCombo).hwndList, &rectList);
    pCombo->GetWindowRect(&rectCombo);
    pCombo->m_pHeader->GetWindowRect(&rectHeader);
    // From the cell's left edge about 110 + 30 = 140 pixels remain. With a scroll bar of 17 the
    // list needs 147, so it is moved left until it ends at the desktop's edge.
    EXPECT_EQ(rectDesktop.right, rectList.right);
    EXPECT_EQ(pCombo->m_nTotalWidth, rectList.Width());
    // The 20 pixels below the cell cannot hold the list, so it opens above the combo, and the
    // strip still sits on the list's top.
    EXPECT_LE(rectList.bottom, rectCombo.top);
    EXPECT_EQ(rectList.top, rectHeader.bottom);
    TypeKey(VK_ESCAPE);
}

TEST(GridTabbedComboBoxWnd, TheButtonOpensTheListAndAClickOnTheCellOnlyWithTheFlag)
{
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST;
    const struct
    {
        BOOL bDropOnClick;
        bool bOnButton;
        bool bDropped;
    } cases[] = {{FALSE, false, false}, {FALSE, true, true}, {TRUE, false, true}};
    for (const auto& c : cases)
    {
        // The trace number joins both settings: 0 for neither, 1 for the button, 10 for the flag.
        SCOPED_TRACE(c.bDropOnClick * 10 + c.bOnButton);
        TabbedWndGrid w;
        w.SetCell(1, nID, s_szTabbedWndChoices, _T("A1"));
        w.Enter(1);
        CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
        EXPECT_FALSE(pCombo->m_bDropDownOnClick && !c.bDropOnClick); // the flag starts clear
        pCombo->m_bDropDownOnClick = c.bDropOnClick;
        // Making the cell current does not activate the control, so the activation checked below
        // comes from the click.
        ASSERT_FALSE(pCombo->IsActive());
        CRect rectCell = w.grid->CalcCellRect(1, 1);
        // Eight pixels from the right edge hits the drop button; twenty from the left hits the
        // text.
        CPoint pt = c.bOnButton ? CPoint(rectCell.right - 8, rectCell.CenterPoint().y)
                                : CPoint(rectCell.left + 20, rectCell.CenterPoint().y);
        ClickAt(w.grid.get(), pt);
        PumpMessages(150);
        EXPECT_TRUE(pCombo->IsActive());
        EXPECT_EQ(c.bDropped, !!pCombo->GetDroppedState());
        if (pCombo->GetDroppedState())
            TypeKey(VK_ESCAPE);
    }
}

TEST(GridTabbedComboBoxWnd, TheActiveCellSetsTheLineHeightAndTheEditFollowsReadOnly)
{
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWN;
    for (BOOL bReadOnly : {FALSE, TRUE})
    {
        SCOPED_TRACE(bReadOnly);
        TabbedWndGrid w;
        w.SetCell(1, nID, s_szTabbedWndChoices, _T("A1"));
        w.grid->SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetReadOnly(bReadOnly));
        w.Enter(1);
        // Home starts editing without altering the text, so it serves the read-only cell as well.
        TypeKey(VK_HOME);
        CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
        ASSERT_TRUE(pCombo->IsActive());
        // The line height is the text height of the cell's font.
        CGXStyle style;
        w.grid->ComposeStyleRowCol(1, 1, &style);
        CClientDC dc(w.grid.get());
        // SelectStyleFont returns the font that was selected before. It has to go back into the
        // device context after measuring, unless it is NULL.
        CFont* pOld = pCombo->SelectStyleFont(&dc, style, NULL);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        if (pOld != NULL)
            dc.SelectObject(pOld);
        EXPECT_EQ(tm.tmHeight, pCombo->m_nItemHeight);
        // Index 0 asks for the height of the list's lines; -1 would ask for the selection field.
        EXPECT_EQ(tm.tmHeight, (int)pCombo->SendMessage(CB_GETITEMHEIGHT, 0));
        EXPECT_EQ(bReadOnly, !!(pCombo->m_tabbedEdit.GetStyle() & ES_READONLY));
    }
}

TEST(GridTabbedComboBoxWnd, ATextFieldNamingABitmapIsDrawnAsThatBitmap)
{
    CString strBitmap;
    strBitmap.Format(_T("#BMP(%u)"), (unsigned)GX_IDB_BROWSE_EDIT);
    HANDLE hDIB = GXGetDIBPool()->GetDIB(strBitmap);
    ASSERT_NE((HANDLE)NULL, hDIB);
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST;
    TabbedWndGrid w;
    w.SetCell(2, nID, _T("Name\tCode\n") + strBitmap + _T("\tK1\nBeta\tB2"), _T("K1"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetInterior(RGB(255, 255, 255)));
    // The current cell is moved away to row 4, so that row 2 is painted as an ordinary cell.
    w.Enter(4);
    w.grid->RedrawAll();
    w.grid->UpdateWindow();
    CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
    CRect rectCell = w.grid->CalcCellRect(2, 1);
    CGXStyle style;
    w.grid->ComposeStyleRowCol(2, 1, &style);
    CRect rectInner = pCombo->GetCellRect(2, 1, &rectCell, &style);

    // What the bitmap alone looks like at the inner rectangle's corner.
    CClientDC dcGrid(w.grid.get());
    CDC mem;
    mem.CreateCompatibleDC(&dcGrid);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcGrid, rectInner.Width(), rectInner.Height());
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // The reference starts from the same white that was set as the cell's interior, so the pixels
    // the bitmap leaves out match too.
    mem.FillSolidRect(0, 0, rectInner.Width(), rectInner.Height(), RGB(255, 255, 255));
    GXDrawDIB(&mem, hDIB, CRect(0, 0, rectInner.Width(), rectInner.Height()), 0, GXGetDIBAlignment(style),
              NULL);
    Pixels expected = CaptureDC(&mem, CRect(0, 0, rectInner.Width(), rectInner.Height()));
    // The bitmap must be out of the device context before it is destroyed.
    mem.SelectObject(pOld);

    Pixels shown = CaptureClient(w.grid.get());
    int nDiffer = 0, nInk = 0;
    for (int y = 0; y < expected.cy; y++)
        for (int x = 0; x < expected.cx; x++)
        {
            nDiffer += shown.At(rectInner.left + x, rectInner.top + y) != expected.At(x, y);
            nInk += expected.At(x, y) != 0xFFFFFF;
        }
    // Guards the comparison: two blank areas would also be equal, so the reference must contain
    // more than 20 pixels that are not white.
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(0, nDiffer);
}

TEST(GridTabbedComboBoxWnd, TheWidthIsThatOfTheWidestTextField)
{
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWNLIST;
    TabbedWndGrid w;
    // Both the title and the first key are longer than any text field, so the result would be too
    // wide if either were counted.
    w.SetCell(1, nID, _T("Eine lange Ueberschrift\tCode\nAb\tSCHLUESSEL-SEHR-LANG-1\nCdefgh\tK"),
              _T("SCHLUESSEL-SEHR-LANG-1"));
    CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
    CGXStyle style;
    w.grid->ComposeStyleRowCol(1, 1, &style);
    CClientDC dc(w.grid.get());
    CSize size = pCombo->CalcSize(&dc, 1, 1, style, NULL, FALSE);
    CFont* pOld = pCombo->SelectStyleFont(&dc, style, NULL);
    int cx = dc.GetTextExtent(_T("Cdefgh")).cx;
    if (pOld != NULL)
        dc.SelectObject(pOld);
    // The expected width is that of "Cdefgh" plus the cell's borders. The height is passed as 0
    // because only the widths are compared.
    EXPECT_EQ(pCombo->AddBorders(CSize(cx, 0), style).cx, size.cx);
}
// The edit's colour request hides a strip left standing while the list is closed, never while
// the list is dropped.
TEST(GridTabbedComboBoxWnd, TheEditsColourRequestHidesTheStripOnlyWhileTheListIsClosed)
{
    TabbedWndGrid w;
    const UINT nID = GX_IDS_CTRL_CBS_TABBED_DROPDOWN;
    w.SetCell(1, nID, s_szTabbedWndChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBoxWnd* pCombo = w.Combo(nID);
    AltDownInTabbedWnd();
    ASSERT_TRUE(pCombo->GetDroppedState());
    PumpMessages(100);
    ASSERT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    CWnd* pEdit = &pCombo->m_tabbedEdit;
    ASSERT_NE((HWND)NULL, pEdit->GetSafeHwnd());
    auto repaintEdit = [&] {
        // Painting at once makes the edit send its colour request to the combo before the call
        // returns.
        pEdit->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(30);
    };
    repaintEdit();
    EXPECT_TRUE(pCombo->GetDroppedState());
    EXPECT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    pCombo->ShowDropDown(FALSE);
    PumpMessages(50);
    ASSERT_FALSE(pCombo->GetDroppedState());
    // A strip shown again by hand stays only until the edit repaints.
    pCombo->m_pHeader->ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    repaintEdit();
    EXPECT_FALSE(pCombo->m_pHeader->IsWindowVisible());
}
} // namespace
