// Multi-column combo cells in a shown grid: the shown and the stored field, completion while
// typing, the title strip over the list, sorting once, and lookup tables shared by id.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/GridCombo.h"
#include "grid/controls/TabbedComboBox.h"
#include "grid/controls/TabbedText.h"
#include "grid/core/DIBPool.h"
#include "grid/core/GridParam.h"
#include "tests/grid/GridPixels.h"
#include "mfc/ListBox.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace testing_support;

namespace
{
// The first line holds the column titles and the others are entries. Field 0 is the text and field
// 1 the key, matching the TEXTCOL and KEYCOL attributes that SetCell writes, so a stored B2 is
// shown as Beta.
const char s_szTabbedChoices[] = "Name\tCode\nAlpha\tA1\nBeta\tB2\nGamma\tG3";

// A 4 by 2 grid whose column 1 holds the combo cells under test. Tests describe a cell with
// SetCell, make it current with Enter and open its list with AltDown, in that order, because the
// keys go to the focused grid's current cell. Combo and List then read the state of the one
// control that serves the rows.
struct TabbedGrid : GridWindow
{
    TabbedGrid() : GridWindow(360, 240)
    {
        grid->SetRowCount(4, GX_NOREDRAW);
        grid->SetColCount(2, GX_NOREDRAW);
        grid->SetColWidth(1, 2, 100, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 4, 22, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXTabbedComboBox* Combo()
    {
        // The control is registered under its id and shared by the cells using it, so its window
        // text, pop-up and widths belong to whichever cell was entered last.
        return (CGXTabbedComboBox*)grid->GetRegisteredControl(GX_IDS_CTRL_TABBED_COMBOBOX);
    }
    void SetCell(ROWCOL nRow, LPCTSTR pszChoices, LPCTSTR pszValue, int nChoiceId = 0, int nSortCol = -1)
    {
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX).SetChoiceList(pszChoices);
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_KEYCOL, _T("1"));
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_TEXTCOL, _T("0"));
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_COLWIDTHS, _T("50,80"));
        // An id of 0 and a sort column of -1 leave their attributes unset, so a cell shares no
        // tables and asks for no sorting unless a test requests it.
        if (nChoiceId != 0)
            style.SetUserAttributeText(GX_IDS_UA_TABLIST_CHOICEID,
                                       CString(std::to_string(nChoiceId).c_str()));
        if (nSortCol >= 0)
            style.SetUserAttributeText(GX_IDS_UA_TABLIST_SORTCOL, CString(std::to_string(nSortCol).c_str()));
        // NULL leaves the value out of the style, which differs from storing an empty string.
        if (pszValue != NULL)
            style.SetValue(pszValue);
        grid->SetStyleRange(CGXCellRange(nRow, 1), style, gxCopy);
    }
    void Enter(ROWCOL nRow)
    {
        // ASSERT_TRUE needs a function returning void, and a failure here leaves Enter alone; the
        // calling test runs on.
        ASSERT_TRUE(grid->ChangeCurrentCell(nRow, 1));
        grid->SetFocus();
        PumpMessages(40);
    }
    CString Shown(ROWCOL nRow)
    {
        CGXStyle style;
        grid->ComposeStyleRowCol(nRow, 1, &style);
        CString str;
        // With NULL for the value, the text comes from the value in the composed style. A caller
        // can pass a key instead, as the shared table test does with D4.
        Combo()->FormatValueText(str, nRow, 1, NULL, style);
        return str;
    }
    CListBox* List()
    {
        // The pop-up pointer is null once an entry has been taken, even though the window lives
        // on, so List returns NULL for a closed list and tests assert on it before use.
        CGXGridCombo* pPopup = Combo()->m_pDropDownWnd;
        return pPopup != NULL ? (CListBox*)pPopup->GetListBox() : NULL;
    }
    void AltDown()
    {
        // Alt is pressed before Down and released after it; left down, it would change the meaning
        // of every later key.
        SendKey(VK_MENU, false);
        TypeKey(VK_DOWN);
        SendKey(VK_MENU, true);
        PumpMessages(60);
    }
};

TEST(GridTabbedComboBox, ShowsTheTextFieldStoresTheKeyAndCompletesTypedPrefixes)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("B2"));
    w.SetCell(2, s_szTabbedChoices, _T("X9"));
    EXPECT_STREQ("Beta", w.Shown(1));
    EXPECT_STREQ("", w.Shown(2)); // a key no line holds

    w.Enter(1);
    // One letter is enough, and its case does not matter: "g" is completed to the only text field
    // that begins with it.
    TypeText("g");
    CGXTabbedComboBox* pCombo = w.Combo();
    ASSERT_TRUE(pCombo->IsActive());
    CString strText;
    pCombo->GetWindowText(strText);
    EXPECT_STREQ("Gamma", strText);
    int nStart = 0, nEnd = 0;
    // The typed letter stays unselected and the completed rest, "amma", is selected from 1 to 5,
    // so the next typed letter would replace it.
    pCombo->CEdit::GetSel(nStart, nEnd);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(5, nEnd);
    TypeKey(VK_RETURN);
    // The cell receives the key of the completed line, not the text in the edit window; formatting
    // that key gives the text back.
    EXPECT_STREQ("G3", CellValue(*w.grid, 1, 1));
    EXPECT_STREQ("Gamma", w.Shown(1));
}

TEST(GridTabbedComboBox, AnUnknownTextFailsValidationAndStoresNothing)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("A1"));
    w.Enter(1);
    // Home activates the cell's control without typing a letter, so no completion takes place.
    TypeKey(VK_HOME);
    CGXTabbedComboBox* pCombo = w.Combo();
    ASSERT_TRUE(pCombo->IsActive());
    // The text is put straight into the window, because SetCurrentText would keep the former text
    // for one that matches no line.
    pCombo->SetWindowText(_T("Zulu"));
    // Replacing an edit control's text by code clears its modified flag, so the flag is set by
    // hand to make the text count as the user's input.
    pCombo->SetModify(TRUE);
    CString strValue;
    EXPECT_FALSE(pCombo->GetValue(strValue));
    EXPECT_FALSE(pCombo->Validate());
    // Enter tries to store the text; the old key must survive the refused validation.
    TypeKey(VK_RETURN);
    EXPECT_STREQ("A1", CellValue(*w.grid, 1, 1));
    // The same text is refused as a stored text too.
    CString strStore = _T("Zulu");
    CGXStyle style;
    w.grid->ComposeStyleRowCol(1, 1, &style);
    EXPECT_FALSE(pCombo->PrepareStoreText(strStore, 1, 1, style));
}

TEST(GridTabbedComboBox, TheTitleStripSitsOnTheListWithItsBoxesAtTheColumnEdges)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("A1"));
    w.Enter(1);
    w.AltDown();
    CListBox* pList = w.List();
    ASSERT_NE(nullptr, pList);
    // The title line is not an entry of the list: four lines of choices give three items.
    EXPECT_EQ(3, pList->GetCount());
    CGXTabbedComboBox* pCombo = w.Combo();
    ASSERT_NE((HWND)NULL, pCombo->m_pHeader->GetSafeHwnd());
    EXPECT_TRUE(pCombo->m_pHeader->IsWindowVisible());
    // Only the boundary between the two columns is recorded, not the right end of the last one.
    EXPECT_EQ(std::vector<int>{50}, pCombo->m_header.m_anEdges);
    // The two given widths, 50 + 80, plus room for a vertical scroll bar.
    EXPECT_EQ(130 + ::GetSystemMetrics(SM_CXVSCROLL), pCombo->m_nTotalWidth);

    CRect rectHeader, rectPopup;
    pCombo->m_pHeader->GetWindowRect(&rectHeader);
    pCombo->m_pDropDownWnd->GetWindowRect(&rectPopup);
    CPoint ptLines(0, 0);
    // The strip lines up with the list's client area rather than the pop-up's outer edge, so the
    // pop-up's border cannot shift the titles against the columns.
    pList->ClientToScreen(&ptLines);
    EXPECT_EQ(rectPopup.top, rectHeader.bottom);
    EXPECT_EQ(ptLines.x, rectHeader.left);
    CRect rectCell = w.grid->CalcCellRect(1, 1);
    // Window rectangles are in screen coordinates, so the cell's client rectangle is converted
    // before comparing. The strip may overlap the cell's bottom edge by one pixel.
    w.grid->ClientToScreen(&rectCell);
    EXPECT_GE(rectHeader.top, rectCell.bottom - 1);

    // The box edge and the list's column separator share one screen column.
    CClientDC dcHeader(pCombo->m_pHeader), dcList(pList);
    COLORREF rgbShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // For a column edge at 50 the shadow line is drawn at x = 48, in the strip and in the list
    // alike.
    EXPECT_EQ(rgbShadow, dcHeader.GetPixel(48, rectHeader.Height() / 2));
    CRect rectItem;
    pList->GetItemRect(1, &rectItem);
    EXPECT_EQ(rgbShadow, dcList.GetPixel(48, rectItem.CenterPoint().y));
    // Two pixels further left must differ, or an item filled with the shadow colour would pass as
    // a separator.
    EXPECT_NE(rgbShadow, dcList.GetPixel(46, rectItem.CenterPoint().y));

    TypeKey(VK_ESCAPE);
    EXPECT_FALSE(pCombo->m_pHeader->IsWindowVisible());
}

// The list's column widths: given ones as they are, a column without one its widest field in the
// cell font plus 4, a column hidden by the one-column view 0.
TEST(GridTabbedComboBox, ColumnWidthsAreGivenMeasuredOrNone)
{
    // A negative number cannot be mistaken for a real width, while 0 is needed for the hidden
    // column.
    const int kMeasured = -1; // the widest field plus 4
    struct Case
    {
        const char* name;
        LPCTSTR pszWidths;
        LPCTSTR pszShowAll;
        int anWidths[2];
    } cases[] = {
        {"both given", _T("50,80"), _T("1"), {50, 80}},
        {"the first given", _T("50"), _T("1"), {50, kMeasured}},
        {"none given", _T(""), _T("1"), {kMeasured, kMeasured}},
        {"the key column hidden", _T(""), _T("0"), {kMeasured, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new grid for each case keeps widths measured for one case from reaching the next.
        TabbedGrid w;
        w.SetCell(1, s_szTabbedChoices, _T("A1"));
        CGXStyle style;
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_COLWIDTHS, c.pszWidths);
        style.SetUserAttributeText(GX_IDS_UA_TABLIST_SHOWALLCOLS, c.pszShowAll);
        // gxOverride changes just these two attributes and keeps the control, choices and key that
        // SetCell stored.
        w.grid->SetStyleRange(CGXCellRange(1, 1), style, gxOverride);
        w.Enter(1);
        w.AltDown();
        ASSERT_NE(nullptr, w.List());
        CGXTabbedComboBox* pCombo = w.Combo();
        // The widest field of each column in the cell's font.
        CClientDC dc(w.grid.get());
        // Text extents depend on the selected font, so the cell's own font is selected before
        // measuring and the former one is put back afterwards.
        CFont* pOld = pCombo->SelectStyleFont(&dc, w.grid->LookupStyleRowCol(1, 1), NULL);
        int anWidest[2] = {};
        // The titles take part in the measuring, so a title wider than its column's entries sets
        // the width.
        for (LPCTSTR psz : {_T("Name"), _T("Alpha"), _T("Beta"), _T("Gamma")})
            anWidest[0] = std::max(anWidest[0], (int)dc.GetTextExtent(psz).cx);
        for (LPCTSTR psz : {_T("Code"), _T("A1"), _T("B2"), _T("G3")})
            anWidest[1] = std::max(anWidest[1], (int)dc.GetTextExtent(psz).cx);
        if (pOld != NULL)
            dc.SelectObject(pOld);
        int anExpected[2];
        for (int i = 0; i < 2; i++)
            anExpected[i] = c.anWidths[i] == kMeasured ? anWidest[i] + 4 : c.anWidths[i];
        // The hidden key column still leaves one edge, at the end of the text column; it adds 0 to
        // the total below.
        EXPECT_EQ(std::vector<int>{anExpected[0]}, pCombo->m_header.m_anEdges);
        EXPECT_EQ(anExpected[0] + anExpected[1] + ::GetSystemMetrics(SM_CXVSCROLL), pCombo->m_nTotalWidth);
        TypeKey(VK_ESCAPE);
    }
}

TEST(GridTabbedComboBox, TheListIsSortedOnceAndTheStyleSaysSo)
{
    TabbedGrid w;
    // The lines are stored as Gamma, Alpha, Beta and sorted by field 0. The title line must stay
    // out of the sorting.
    w.SetCell(1, _T("Name\tCode\nGamma\tG3\nAlpha\tA1\nBeta\tB2"), _T("B2"), 0, 0);
    w.Enter(1);
    w.AltDown();
    CListBox* pList = w.List();
    ASSERT_NE(nullptr, pList);
    CString strFirst;
    pList->GetText(0, strFirst);
    EXPECT_STREQ("Alpha\tA1", strFirst);
    CString strSel;
    // The selection follows the key and not the stored position: B2 moves from index 2 to index 1.
    pList->GetText(pList->GetCurSel(), strSel);
    EXPECT_STREQ("Beta\tB2", strSel);
    // After sorting, the control's style names -1 as its sort column, which marks the list as
    // needing no further sorting.
    EXPECT_STREQ("-1", w.Combo()->LoadStyle().GetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL).GetValueText());
    TypeKey(VK_ESCAPE);
}

TEST(GridTabbedComboBox, CellsOfOneChoiceIdShareTablesUntilANewListDropsThem)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("A1"), 5);
    w.SetCell(2, s_szTabbedChoices, _T("B2"), 5);
    CGXGridParam* pParam = w.grid->GetParam();
    // Showing row 2 builds the tables for id 5; row 1 then has to find its text through the same
    // ones.
    EXPECT_STREQ("Beta", w.Shown(2));
    // The count is asserted first because operator[] would insert an entry for a missing id and
    // hide the failure.
    ASSERT_EQ(1u, pParam->m_mapChoiceKeyTables.count(5));
    CMapStringToString* pShared = pParam->m_mapChoiceKeyTables[5];
    EXPECT_STREQ("Alpha", w.Shown(1));
    // An equal pointer shows that showing the second cell did not replace the table. Its three
    // keys leave out the title line.
    EXPECT_EQ(pShared, pParam->m_mapChoiceKeyTables[5]);
    EXPECT_EQ(3, (int)pShared->GetCount());

    w.Enter(1);
    int nGeneration = pParam->m_nChoiceTableGeneration;
    CGXStyle style;
    style.SetChoiceList(_T("Name\tCode\nDelta\tD4"));
    w.grid->SetStyleRange(CGXCellRange(1, 1), style);
    EXPECT_GT(pParam->m_nChoiceTableGeneration, nGeneration);
    // Redrawing the cell built them again, from its new list.
    ASSERT_EQ(1u, pParam->m_mapChoiceKeyTables.count(5));
    CString strLine;
    // The table is fetched from the map again, since pShared belongs to the dropped set. Finding
    // D4 but not A1 proves that the old lines were not merged into the new table.
    EXPECT_TRUE(pParam->m_mapChoiceKeyTables[5]->Lookup(_T("D4"), strLine));
    EXPECT_FALSE(pParam->m_mapChoiceKeyTables[5]->Lookup(_T("A1"), strLine));
    CGXStyle changed;
    w.grid->ComposeStyleRowCol(1, 1, &changed);
    CString strShown;
    // The key is passed explicitly because the cell still stores A1, which its new list does not
    // contain.
    w.Combo()->FormatValueText(strShown, 1, 1, _T("D4"), changed);
    EXPECT_STREQ("Delta", strShown);
}
TEST(GridTabbedComboBox, ThePopupAndItsListAreKeptHiddenBetweenOpenings)
{
    // Held by pointer so that the grid can be destroyed inside the test and its pop-up's handle
    // checked afterwards.
    auto w = std::make_unique<TabbedGrid>();
    w->SetCell(1, s_szTabbedChoices, _T("B2"));
    w->SetCell(2, _T("Name\tCode\nDelta\tD4\nEcho\tE5"), _T("E5"));
    w->Enter(1);
    w->AltDown();
    CGXTabbedComboBox* pCombo = w->Combo();
    ASSERT_NE(nullptr, w->List());
    // The handles are saved while the list is open, because taking an entry clears m_pDropDownWnd.
    HWND hPopup = pCombo->m_pDropDownWnd->GetSafeHwnd(), hList = w->List()->GetSafeHwnd();
    EXPECT_EQ(1, w->List()->GetCurSel());
    // Down and Enter take Gamma; the pop-up and its title strip are hidden, not destroyed.
    TypeKey(VK_DOWN);
    TypeKey(VK_RETURN);
    EXPECT_EQ(nullptr, pCombo->m_pDropDownWnd);
    ASSERT_TRUE(::IsWindow(hPopup));
    EXPECT_FALSE(::IsWindowVisible(hPopup));
    EXPECT_FALSE(pCombo->m_pHeader->IsWindowVisible());
    CString strText;
    pCombo->GetWindowText(strText);
    EXPECT_STREQ("Gamma", strText);

    struct
    {
        ROWCOL nRow;
        int nCount, nSel; // the lines and the chosen one at the next opening
    } openings[] = {{0, 3, 2}, {2, 2, 1}};
    for (const auto& o : openings)
    {
        SCOPED_TRACE(o.nRow);
        if (o.nRow != 0)
            w->Enter(o.nRow);
        w->AltDown();
        ASSERT_NE(nullptr, w->List());
        // Equal handles show that the windows were reused, so the list has to be refilled and its
        // selection set again for another cell.
        EXPECT_EQ(hPopup, pCombo->m_pDropDownWnd->GetSafeHwnd());
        EXPECT_EQ(hList, w->List()->GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(hPopup));
        EXPECT_TRUE(pCombo->m_pHeader->IsWindowVisible());
        EXPECT_EQ(o.nCount, w->List()->GetCount());
        EXPECT_EQ(o.nSel, w->List()->GetCurSel());
        TypeKey(VK_ESCAPE);
        EXPECT_FALSE(::IsWindowVisible(hPopup));
    }
    // It goes with the grid's controls.
    w.reset();
    EXPECT_FALSE(::IsWindow(hPopup));
}

TEST(GridTabbedComboBox, AZoomedGridMeasuresTheKeptListAnew)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("B2"));
    // The fixed widths are cleared so that the columns are measured from the font; given widths
    // would not show whether measuring happened again.
    w.grid->SetStyleRange(CGXCellRange(1, 1),
                          CGXStyle().SetUserAttributeText(GX_IDS_UA_TABLIST_COLWIDTHS, _T("")));
    w.Enter(1);
    CGXTabbedComboBox* pCombo = w.Combo();
    int anHeight[2] = {}, anWidth[2] = {};
    for (int i = 0; i < 2; i++)
    {
        if (i == 1)
        {
            // Escape has already closed the list from the first pass, so the zoom changes while
            // the kept window is hidden.
            w.grid->SetZoom(200);
            PumpMessages(60);
        }
        w.AltDown();
        ASSERT_NE(nullptr, w.List());
        anHeight[i] = w.List()->GetItemHeight(0);
        anWidth[i] = pCombo->m_nTotalWidth;
        TypeKey(VK_ESCAPE);
    }
    // Doubling the zoom need only give one and a half times the size, which leaves room for font
    // rounding: a height of 16 must grow to at least 24.
    EXPECT_GE(anHeight[1], anHeight[0] * 3 / 2) << anHeight[0] << " " << anHeight[1];
    // The scroll bar's width is a system metric and does not grow with the zoom, so it is taken
    // off both sides.
    EXPECT_GE(anWidth[1] - ::GetSystemMetrics(SM_CXVSCROLL),
              (anWidth[0] - ::GetSystemMetrics(SM_CXVSCROLL)) * 3 / 2);
}

// A bitmap of the resources named the way a text field names it.
CString BitmapText()
{
    CString strBitmap;
    strBitmap.Format(_T("#BMP(%u)"), (unsigned)GX_IDB_BROWSE_EDIT);
    return strBitmap;
}

TEST(GridTabbedComboBox, ATextFieldNamingABitmapIsDrawnAsThatBitmap)
{
    CString strBitmap = BitmapText();
    HANDLE hDIB = GXGetDIBPool()->GetDIB(strBitmap);
    ASSERT_NE((HANDLE)NULL, hDIB);
    TabbedGrid w;
    w.SetCell(2, _T("Name\tCode\n") + strBitmap + _T("\tK1\nBeta\tB2"), _T("K1"));
    // Row 3: a static cell showing the same bitmap.
    w.grid->SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue(strBitmap));
    // Both cells get the same white interior, so differing backgrounds cannot disturb the
    // comparison and any other colour counts as ink.
    w.grid->SetStyleRange(CGXCellRange(2, 1, 3, 1), CGXStyle().SetInterior(RGB(255, 255, 255)));
    // The current cell moves to row 4, so neither compared cell is drawn as the current one.
    w.Enter(4);
    w.grid->RedrawAll();
    w.grid->UpdateWindow();
    // Each control works out its own inner rectangle from the cell's, which allows for a different
    // layout in the combo and the static cell.
    auto inner = [&](ROWCOL nRow) {
        CRect rectCell = w.grid->CalcCellRect(nRow, 1);
        CGXStyle style;
        w.grid->ComposeStyleRowCol(nRow, 1, &style);
        return w.grid->GetControl(nRow, 1)->GetCellRect(nRow, 1, &rectCell, &style);
    };
    CRect rectCombo = inner(2), rectStatic = inner(3);
    ASSERT_EQ(rectStatic.left, rectCombo.left);
    CSize size = GXGetDIBSize(hDIB);
    // The bitmap must fit inside the cell, or the loop would read pixels that belong to its
    // surroundings.
    ASSERT_LE(size.cx, rectCombo.Width());
    ASSERT_LE(size.cy, rectCombo.Height());
    // At its own size from the top left, as the static cell draws it.
    Pixels shown = CaptureClient(w.grid.get());
    int nDiffer = 0, nInk = 0;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
        {
            DWORD px = shown.At(rectCombo.left + x, rectCombo.top + y);
            nDiffer += px != shown.At(rectStatic.left + x, rectStatic.top + y);
            // Counting the ink keeps two blank cells from passing as equal.
            nInk += px != 0xFFFFFF;
        }
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(0, nDiffer);
}
TEST(GridTabbedComboBox, ABitmapCellKeepsItsInteriorColourAroundTheBitmap)
{
    HANDLE hDIB = GXGetDIBPool()->GetDIB(BitmapText());
    ASSERT_NE((HANDLE)NULL, hDIB);
    TabbedGrid w;
    w.SetCell(2, _T("Name\tCode\n") + BitmapText() + _T("\tK1\nBeta\tB2"), _T("K1"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetInterior(RGB(0, 128, 0)));
    w.Enter(4);
    w.grid->RedrawAll();
    w.grid->UpdateWindow();
    CRect rectCell = w.grid->CalcCellRect(2, 1);
    CSize size = GXGetDIBSize(hDIB);
    Pixels shown = CaptureClient(w.grid.get());
    // A strip right of the bitmap, inside the cell's borders and left of any button.
    ASSERT_LT(size.cx + 16, rectCell.Width() / 2);
    int nGreen = 0, nAll = 0;
    for (int y = rectCell.top + 2; y < rectCell.bottom - 2; y++)
        for (int x = rectCell.left + size.cx + 6; x < rectCell.left + size.cx + 16; x++, nAll++)
            nGreen += shown.At(x, y) == 0x008000;
    EXPECT_EQ(nAll, nGreen);
}

TEST(GridTabbedComboBox, ABeginningStandsForItsTextFieldAndANewValueSelectsItsLine)
{
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("A1"));
    w.Enter(1);
    CGXTabbedComboBox* pCombo = w.Combo();
    struct
    {
        // The order matters: "ga" finds Gamma whatever its case, and "Zulu" matches nothing, so
        // the Beta of the case before it stays.
        LPCTSTR pszTyped, pszShown;
    } cases[] = {{_T("ga"), _T("Gamma")}, {_T("Beta"), _T("Beta")}, {_T("Zulu"), _T("Beta")}};
    for (const auto& c : cases)
    {
        pCombo->SetCurrentText(c.pszTyped);
        CString strText;
        pCombo->GetWindowText(strText);
        EXPECT_EQ(CString(c.pszShown), strText) << c.pszTyped;
    }
    // With the list open a value set from outside selects its line.
    w.AltDown();
    ASSERT_NE(nullptr, w.List());
    pCombo->SetValue(_T("G3"));
    EXPECT_EQ(2, w.List()->GetCurSel());
    pCombo->SetValue(_T("A1"));
    EXPECT_EQ(0, w.List()->GetCurSel());
    pCombo->SetValue(_T("X9"));
    EXPECT_EQ(LB_ERR, w.List()->GetCurSel());
    TypeKey(VK_ESCAPE);
}

// The kept list shows the cell's text and interior colours, also after they changed.
TEST(GridTabbedComboBox, TheListShowsTheCellsColours)
{
    const COLORREF rgbYellow = RGB(255, 255, 0), rgbBlue = RGB(0, 0, 255), rgbCyan = RGB(0, 255, 255);
    TabbedGrid w;
    w.SetCell(1, s_szTabbedChoices, _T("B2"));
    w.grid->SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetInterior(rgbYellow).SetTextColor(rgbBlue));
    w.Enter(1);
    w.AltDown();
    CListBox* pList = w.List();
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(1, pList->GetCurSel());
    // RDW_UPDATENOW paints before the call returns, so the capture below cannot catch an older
    // picture.
    pList->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Line 0 is not chosen: the cell's background behind the cell's text colour.
    CRect rectItem;
    pList->GetItemRect(0, &rectItem);
    Pixels px = CaptureClient(pList);
    // The sample is taken near the item's top right corner, away from the text. ToRGB brings the
    // COLORREF into the byte order of the captured pixels.
    EXPECT_EQ(ToRGB(rgbYellow), px.At(rectItem.right - 2, rectItem.top + 1));
    int nBlue = 0;
    for (int y = rectItem.top; y < rectItem.bottom; y++)
        for (int x = rectItem.left; x < rectItem.right; x++)
            nBlue += px.At(x, y) == ToRGB(rgbBlue);
    EXPECT_GT(nBlue, 5);
    TypeKey(VK_ESCAPE);
    // The cell drawn in other colours gives them to the hidden list before it opens again.
    CGXGridCombo* pKept = (CGXGridCombo*)pList->GetParent();
    ASSERT_EQ(ToRGB(rgbYellow), ToRGB(pKept->m_rgbBack));
    w.grid->SetStyleRange(CGXCellRange(1, 1), CGXStyle().SetInterior(rgbCyan));
    w.grid->UpdateWindow();
    // Only the interior was changed, so painting the cell must hand over the new background and
    // leave the text colour blue, without the list being opened.
    EXPECT_EQ(rgbCyan, pKept->m_rgbBack);
    EXPECT_EQ(rgbBlue, pKept->m_rgbText);
}
} // namespace
