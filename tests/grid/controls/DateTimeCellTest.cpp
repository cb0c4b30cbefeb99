// Date-time cells in a shown grid, driven through the system's input queue: the shown text of
// good and bad values, typing and stepping fields, the spin and calendar buttons, the pop-up
// calendar, storing the serial number, and pasting texts that do not fit.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/DateTimeCell.h"
#include "grid/controls/PopupCalendar.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridParam.h"
#include "grid/core/StylesMap.h"
#include "grid/factory/ControlFactory.h"
#include "GridIds.h"
#include "tests/grid/GridPixels.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include <string>

using namespace testing_support;

namespace
{
// The date as the system writes it in the user's short format, so the expectation holds under
// other regional settings. It is empty if the system refuses the date.
CString ShortDate(int y, int m, int d)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)y;
    st.wMonth = (WORD)m;
    st.wDay = (WORD)d;
    char sz[64] = {};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, NULL, sz, sizeof(sz));
    return sz;
}

struct DateGrid : GridWindow
{
    // Each setter is told not to redraw; the one RedrawAll at the end shows them together. The
    // grid has spare rows so that a test can park the current cell away from the cell it examines.
    DateGrid() : GridWindow(420, 240)
    {
        grid->SetRowCount(6, GX_NOREDRAW);
        grid->SetColCount(3, GX_NOREDRAW);
        grid->SetColWidth(1, 3, 130, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 6, 24, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    // Looked up by control ID and not by cell, so cells with the same ID share the returned
    // object. The cast is unchecked and suits the two date-time IDs.
    CGXDateTimeCtrl* Control(UINT nID = GX_IDS_CTRL_DATETIME)
    {
        return (CGXDateTimeCtrl*)grid->GetRegisteredControl((WORD)nID);
    }
    // A cell with the picture dd.MM.yyyy unless bLocale.
    void SetCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue, BOOL bLocale = FALSE,
                 UINT nID = GX_IDS_CTRL_DATETIME)
    {
        CGXStyle style;
        style.SetControl((WORD)nID).SetValue(pszValue);
        // Format type 3 makes the cell use the custom picture. Without these attributes it falls
        // back to the locale's short date.
        if (!bLocale)
            style.SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
                .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("dd.MM.yyyy"));
        // gxCopy puts the new style in place of the old one, so attributes from an earlier case do
        // not linger in the cell.
        grid->SetStyleRange(CGXCellRange(nRow, nCol), style, gxCopy);
    }
    void Enter(ROWCOL nRow, ROWCOL nCol)
    {
        // A fatal assertion in a helper leaves just the helper. The test goes on, so a failed
        // entry can be followed by further failures.
        ASSERT_TRUE(EnterCell(*grid, nRow, nCol));
    }
    CString Shown(ROWCOL nRow, ROWCOL nCol)
    {
        return ShownText(*grid, Control(), nRow, nCol);
    }
    int CurrentId()
    {
        CGXBDTGadget* p = Control()->GetCurrent();
        // Zero stands for no current field, so a comparison with an expected ID fails instead of
        // reading through a null pointer.
        return p != NULL ? p->GetId() : 0;
    }
};

// Notes, for each change a cell reports, whether the watched key or mouse button was down or up.
class CModifyNotingGrid : public CGXGridWnd
{
  public:
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override
    {
        // GetKeyState gives the state as of the message being handled, not of the hardware at this
        // instant. "up" therefore means that the release had already been taken from the queue
        // when the grid was told.
        m_heard.push_back(::GetKeyState(m_nWatched) < 0 ? "down" : "up");
        CGXGridWnd::OnModifyCell(nRow, nCol);
    }
    // Set by the test before the step it watches; the left mouse button unless changed.
    int m_nWatched = VK_LBUTTON;
    std::vector<std::string> m_heard;
};

void AltDownOnDate()
{
    KeyWith(VK_MENU, VK_DOWN);
}

CGXStyle Composed(CGXGridCore& grid, ROWCOL nRow, ROWCOL nCol)
{
    // Collects what applies to the cell, inherited parts included, since drawing and measuring
    // need the complete style and not just what the cell itself stores.
    CGXStyle style;
    grid.ComposeStyleRowCol(nRow, nCol, &style);
    return style;
}

TEST(GridDateTimeCell, TheFactoryMakesBothAndTheAttributesAreRegistered)
{
    DateGrid w;
    // The IDs are written as numbers on purpose of the check: 52543 has the calendar, 52544 does
    // not, and both must lead to the same class. Styles refer to controls by these numbers.
    EXPECT_TRUE(w.Control(52543)->IsKindOf(GX_CONTROL_CLASS(CGXDateTimeCtrl)));
    EXPECT_TRUE(w.Control(52544)->IsKindOf(GX_CONTROL_CLASS(CGXDateTimeCtrl)));
    // A separate map, so the attributes found in it come from this one call to the factory and not
    // from the grid's own setup.
    CGXStylesMap map;
    CGXControlFactory().RegisterAllUserAttributes(&map);
    const auto& attrs = map.GetUserAttributeMap();
    for (WORD nID : {51034, 51035, 51036, 51037, 51038, 51039, 51044, 52571, 52572})
        EXPECT_EQ(1u, attrs.count(nID)) << nID;
    EXPECT_EQ(CString("Kraft DateTime eingegeben als Zahl"), attrs.at(52571)->sName);
    EXPECT_EQ(CString("Fixierte Felder\nJahr\nMonat\nTag\nStunde\nMinute\nSekunde"),
              attrs.at(51034)->pStyle->GetChoiceList());
    EXPECT_EQ(GX_IDS_CTRL_TABBED_COMBOBOX, attrs.at(51038)->pStyle->GetControl());
    EXPECT_EQ(CString("1"), attrs.at(51044)->pStyle->GetValue());
}

TEST(GridDateTimeCell, GoodValuesShowAsDatesAndBadOnesAsTheyStand)
{
    DateGrid w;
    // 36526 is the serial number of 1 January 2000, the base date of most cases here.
    w.SetCell(2, 2, _T("36526"), TRUE);
    EXPECT_EQ(ShortDate(2000, 1, 1), w.Shown(2, 2));
    struct
    {
        LPCTSTR pszValue, pszShown;
    } cases[] = {
        {_T("36526"), _T("01.01.2000")}, {_T("36526.75"), _T("01.01.2000")},   {_T(""), _T("")},
        {_T("abc"), _T("abc")},          {_T("31.02.2023"), _T("31.02.2023")}, {_T("-1e9"), _T("-1e9")}};
    // The fraction .75 is 18:00 and is not part of the picture, so it stays unseen. A day that
    // does not exist and a number outside the date range are shown as the text they are.
    for (const auto& c : cases)
    {
        w.SetCell(2, 2, c.pszValue);
        EXPECT_EQ(CString(c.pszShown), w.Shown(2, 2)) << c.pszValue;
        // Entering and leaving stores nothing.
        w.Enter(2, 2);
        // Moving on to another cell is what would store a change. The original text must survive
        // it, including the .75 that the cell does not show.
        w.Enter(3, 3);
        EXPECT_EQ(CString(c.pszValue), CellValue(*w.grid, 2, 2)) << c.pszValue;
    }
}

TEST(GridDateTimeCell, ADigitOnAnInactiveCellGoesToTheFirstFieldAndFastInputMovesOn)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36526"));
    w.Enter(1, 1);
    // A 3 can still become 30 or 31, so the day field waits for another digit. The 1 completes 31,
    // nothing more could fit, and the month becomes current.
    TypeKey('3');
    CGXDateTimeCtrl* pCtrl = w.Control();
    ASSERT_TRUE(pCtrl->IsActive());
    EXPECT_EQ(GXDT_DAY, w.CurrentId());
    TypeKey('1');
    EXPECT_EQ(GXDT_MONTH, w.CurrentId());
    EXPECT_EQ(COleDateTime(2000, 1, 31, 0, 0, 0), pCtrl->GetDateTime());
    TypeKey(VK_UP); // February has no 31st
    // Stepping January to February cuts the day to 29, the last one in the leap year 2000. It then
    // stays 29 and does not return to 31 in longer months.
    EXPECT_EQ(COleDateTime(2000, 2, 29, 0, 0, 0), pCtrl->GetDateTime());
    TypeKey(VK_DOWN);
    TypeKey(VK_DOWN);
    EXPECT_EQ(COleDateTime(2000, 12, 29, 0, 0, 0), pCtrl->GetDateTime()); // the month wraps in its field
    // The spin button's upper half steps the current field.
    CRect rectSpin = pCtrl->GetGadgets().GetGadget(1)->GetRect();
    ASSERT_EQ(GXDT_SPINBUTTON, pCtrl->GetGadgets().GetGadget(1)->GetId());
    // The point lies two pixels below the top edge, well inside the upper half. One click steps
    // December to January with the year still 2000.
    ClickAt(pCtrl, CPoint(rectSpin.CenterPoint().x, rectSpin.top + 2));
    EXPECT_EQ(COleDateTime(2000, 1, 29, 0, 0, 0), pCtrl->GetDateTime());
    TypeKey(VK_TAB);
    // Leaving the cell stores the serial number: 36526 is 1 January, so 29 January is 36526 + 28 =
    // 36554.
    EXPECT_STREQ("36554", CellValue(*w.grid, 1, 1));
}

TEST(GridDateTimeCell, TheCalendarOpensBelowTheCellAndItsDayKeepsTheTime)
{
    DateGrid w;
    // The half is noon. It has to outlast each choice of a day in the calendar, which supplies a
    // date without a time.
    w.SetCell(1, 1, _T("36526.5"));
    w.Enter(1, 1);
    AltDownOnDate();
    CGXDateTimeCtrl* pCtrl = w.Control();
    CGXBPopupCalendar* pCalendar = pCtrl->GetCalendar();
    ASSERT_NE(nullptr, pCalendar);
    CRect rectCtrl, rectCalendar;
    pCtrl->GetWindowRect(&rectCtrl);
    pCalendar->GetWindowRect(&rectCalendar);
    EXPECT_EQ(rectCtrl.bottom, rectCalendar.top);
    // Days of the week count from 1 for Sunday, so the first box of the calendar is a Sunday.
    EXPECT_EQ(1, pCalendar->GetDayBox(0).GetDate().GetDayOfWeek());
    // Right and Down move within January. The result is 1 February and not the 9th, so Page Down
    // goes to the start of the next month. Return accepts the day.
    for (WORD vk : {VK_RIGHT, VK_DOWN, VK_NEXT, VK_RETURN})
        TypeKey(vk);
    // The calendar does not have to be gone when the key has been handled, so messages are pumped
    // until the control has let go of it, for two seconds at most.
    PumpUntil([&] { return pCtrl->GetCalendar() == NULL; }, 2000);
    EXPECT_EQ(COleDateTime(2000, 2, 1, 12, 0, 0), pCtrl->GetDateTime());

    // The keyboard is back with the cell. Escape changes nothing.
    EXPECT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus());
    AltDownOnDate();
    ASSERT_NE(nullptr, pCtrl->GetCalendar());
    // Moves the selection first, so that Escape has a changed day to discard.
    TypeKey(VK_RIGHT);
    TypeKey(VK_ESCAPE);
    PumpUntil([&] { return pCtrl->GetCalendar() == NULL; }, 2000);
    EXPECT_EQ(COleDateTime(2000, 2, 1, 12, 0, 0), pCtrl->GetDateTime());

    // A click on the calendar button, then on a day.
    EXPECT_EQ(pCtrl->GetSafeHwnd(), ::GetFocus());
    PumpMessages(60);
    ASSERT_TRUE(pCtrl->IsActive());
    ASSERT_TRUE(pCtrl->IsWindowVisible());
    CRect rectButton = pCtrl->GetGadgets().GetGadget(0)->GetRect();
    ASSERT_EQ(GXDT_CALENDARBUTTON, pCtrl->GetGadgets().GetGadget(0)->GetId());
    ClickAt(pCtrl, rectButton.CenterPoint());
    pCalendar = pCtrl->GetCalendar();
    ASSERT_NE(nullptr, pCalendar);
    CGXBDayBox& box = pCalendar->GetDayBox(10);
    // Read before the click, because the box belongs to the calendar and goes away with it. The
    // reference must not be used after the calendar has closed.
    COleDateTime day = box.GetDate();
    ClickAt(pCalendar, box.GetWindowRect().CenterPoint());
    PumpUntil([&] { return pCtrl->GetCalendar() == NULL; }, 2000);
    EXPECT_EQ(COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 12, 0, 0), pCtrl->GetDateTime());
    w.grid->SetFocus();
    TypeKey(VK_TAB);
    CString strExpected;
    // Thirteen significant digits are enough for a day number and its fraction; at noon the text
    // ends in .5. The value is read from the control, as the day depends on the box that was
    // clicked.
    strExpected.Format(_T("%.13g"), pCtrl->GetDateTime().m_dt);
    EXPECT_EQ(strExpected, CellValue(*w.grid, 1, 1));
}

TEST(GridDateTimeCell, WithoutTheCalendarOnlyTheSpinButtonStands)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36526"), FALSE, GX_IDS_CTRL_DATETIMENOCAL);
    w.Enter(1, 1);
    TypeKey(VK_HOME);
    CGXDateTimeCtrl* pCtrl = w.Control(GX_IDS_CTRL_DATETIMENOCAL);
    ASSERT_TRUE(pCtrl->IsActive());
    // The buttons come first in the gadget list and GetFixedCount tells how many there are, so the
    // index of the first field is that count: 1 here, 2 with the calendar.
    ASSERT_EQ(1, pCtrl->GetFixedCount());
    EXPECT_EQ(GXDT_SPINBUTTON, pCtrl->GetGadgets().GetGadget(0)->GetId());
    // The same key that opens the calendar in the other control must have no effect here.
    AltDownOnDate();
    EXPECT_EQ(nullptr, pCtrl->GetCalendar());
}

TEST(GridDateTimeCell, PastedTextsThatDoNotFitChangeNothing)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36526"));
    w.Enter(1, 1);
    TypeKey(VK_HOME);
    CGXDateTimeCtrl* pCtrl = w.Control();
    ASSERT_TRUE(pCtrl->IsActive());
    // The first text looks like a date but has neither a valid day nor a valid month; the second
    // has no number at all. Paste returns TRUE in both cases, so its result does not tell whether
    // the date changed.
    for (const char* psz : {"32.13.2020", "x"})
    {
        PutClipboardText(psz);
        EXPECT_TRUE(pCtrl->Paste());
        EXPECT_EQ(COleDateTime(2000, 1, 1, 0, 0, 0), pCtrl->GetDateTime()) << psz;
        EXPECT_FALSE(pCtrl->GetModify()) << psz;
    }
    // Pieces the locale cannot read as a date go into the fields in order.
    PutClipboardText("5 2 2001 x");
    COleDateTime localeRead;
    // Makes sure the locale really cannot read this text. Otherwise the date below could come from
    // the locale's own parsing and the field-by-field path would go untested.
    ASSERT_FALSE(localeRead.ParseDateTime(_T("5 2 2001 x")));
    EXPECT_TRUE(pCtrl->Paste());
    // Following the picture, 5 goes to the day, 2 to the month and 2001 to the year; the "x" is
    // left over. 5 February 2001 is 36526 + 366 + 31 + 4 = 36927.
    EXPECT_EQ(COleDateTime(2001, 2, 5, 0, 0, 0), pCtrl->GetDateTime());
    TypeKey(VK_TAB);
    EXPECT_STREQ("36927", CellValue(*w.grid, 1, 1));
}

TEST(GridDateTimeCell, AnInactiveCellIsDrawnFieldByFieldFromItsInnerRectangle)
{
    DateGrid w;
    w.SetCell(2, 2, _T("36526"));
    // With the current cell elsewhere, cell 2,2 is drawn from its style and not through the
    // control's window.
    w.Enter(4, 3);
    CGXDateTimeCtrl* pCtrl = w.Control();
    CGXStyle style = Composed(*w.grid, 2, 2);
    CRect rect(0, 0, 130, 24);
    Pixels drawn =
        DrawnOnWhite(w.grid.get(), rect, [&](CDC* pDC) { pCtrl->Draw(pDC, rect, 2, 2, style, NULL); });
    // Each field centred in the width of its widest text, from one pixel inside the inner
    // rectangle, in plain GDI.
    Pixels expected = DrawnOnWhite(w.grid.get(), rect, [&](CDC* pDC) {
        CFont* pOld = pCtrl->SelectStyleFont(pDC, style, NULL);
        // The qualified call bypasses the control's own override and yields the plain inner
        // rectangle, from which the fields are laid out.
        CRect inner = pCtrl->CGXStatic::GetCellRect(2, 2, &rect, &style);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        int x = inner.left + 1;
        // What is drawn, then the text that sets the width. Measuring zeros keeps the width of a
        // field the same whatever digits it holds, so the fields after it do not move.
        const char* pieces[][2] = {{"01", "00"}, {".", "."}, {"01", "00"}, {".", "."}, {"2000", "0000"}};
        for (const auto& piece : pieces)
        {
            CSize size = pDC->GetTextExtent(piece[1]);
            CRect r(x, inner.top + 1, x + size.cx, inner.top + 1 + size.cy);
            pDC->DrawText(piece[0], -1, r, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
            x += size.cx;
        }
        // The old font goes back into the device context before the helper is done with it.
        pDC->SelectObject(pOld);
    });
    EXPECT_EQ(0, DifferingPixels(expected, drawn));
    // Two blank pictures would match as well. More than 20 pixels must differ from an empty cell,
    // which proves that something was drawn.
    EXPECT_GT(DifferingPixels(expected, DrawnOnWhite(w.grid.get(), rect, [](CDC*) {})), 20);
}

TEST(GridDateTimeCell, TheFittingSizeHoldsEveryFieldAndTheButtons)
{
    DateGrid w;
    struct
    {
        UINT nID;
        LPCTSTR pszValue;
        // The number of buttons enters the expected width. The text "abc" and the value 0 give an
        // empty size, which the loop checks before it measures anything.
        int nButtons; // -1: no size at all
    } cases[] = {{GX_IDS_CTRL_DATETIME, _T("36526"), 2},
                 {GX_IDS_CTRL_DATETIMENOCAL, _T("36526"), 1},
                 {GX_IDS_CTRL_DATETIME, _T("0"), -1},
                 {GX_IDS_CTRL_DATETIME, _T("abc"), -1}};
    for (const auto& c : cases)
    {
        w.SetCell(2, 2, c.pszValue, FALSE, c.nID);
        CGXDateTimeCtrl* pCtrl = w.Control(c.nID);
        CGXStyle style = Composed(*w.grid, 2, 2);
        CClientDC dc(w.grid.get());
        CSize size = pCtrl->CalcSize(&dc, 2, 2, style, NULL, FALSE);
        if (c.nButtons < 0)
        {
            EXPECT_EQ(CSize(0, 0), size) << c.pszValue;
            continue;
        }
        CFont* pOld = pCtrl->SelectStyleFont(&dc, style, NULL);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        // Two digits each for day and month, two points and four digits for the year, measured in
        // the cell's font. Each button adds 16 pixels and the margins add 5, so the variant with
        // the calendar is 16 wider.
        int cx = 2 * dc.GetTextExtent("00").cx + 2 * dc.GetTextExtent(".").cx + dc.GetTextExtent("0000").cx;
        dc.SelectObject(pOld);
        CSize inner(cx + 16 * c.nButtons + 5, tm.tmHeight + tm.tmExternalLeading + 1);
        EXPECT_EQ(pCtrl->CGXStatic::AddBorders(inner, style), size) << c.nID;
    }
}

TEST(GridDateTimeCell, FindingMatchesNumbersByValueAndNamesByTheirBeginning)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36566")); // 10.02.2000
    // The same date in row 2 with the month spelled out, so that numbers and names can be searched
    // side by side.
    CGXStyle named;
    named.SetControl(GX_IDS_CTRL_DATETIME)
        .SetValue(_T("36566"))
        .SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
        .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("dd MMMM yyyy"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), named, gxCopy);
    w.Enter(4, 3);
    struct
    {
        LPCTSTR pszFind;
        ROWCOL nRow;
        BOOL bMatchCase, bFound;
    } cases[] = {
        {_T("10"), 1, FALSE, TRUE},          {_T("2"), 1, FALSE, TRUE},      {_T("02"), 1, FALSE, TRUE},
        {_T("2000"), 1, FALSE, TRUE},        {_T("1"), 1, FALSE, FALSE},     {_T("00"), 1, FALSE, FALSE},
        {_T("."), 1, FALSE, FALSE},          {_T("Feb"), 2, FALSE, TRUE},    {_T("fEB"), 2, FALSE, TRUE},
        {_T("fEB"), 2, TRUE, FALSE},         {_T("ruary"), 2, FALSE, FALSE}, {_T(" "), 2, FALSE, FALSE},
        {_T("February 2"), 2, FALSE, FALSE},
    };
    // The last argument FALSE asks whether the cell matches without selecting it, which is why the
    // current cell must still be in row 4 afterwards.
    for (const auto& c : cases)
        EXPECT_EQ(c.bFound,
                  w.Control()->FindText(Find(c.pszFind, _T(""), c.bMatchCase), c.nRow, 1, FALSE, FALSE))
            << c.pszFind << " in row " << c.nRow;
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
    EXPECT_EQ(4u, nRow);

    // With selection the found cell becomes current and active with the hit field focused; a
    // further find goes on after it, then reports the end.
    w.SetCell(1, 1, _T("40461")); // 10.10.2010
    CGXDateTimeCtrl* pCtrl = w.Control();
    // Day and month are both 10 in this date, so repeated searches have two fields to visit.
    ASSERT_TRUE(pCtrl->FindText(Find(_T("10")), 1, 1, FALSE, TRUE));
    ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
    EXPECT_EQ(1u, nRow);
    EXPECT_TRUE(pCtrl->IsActive());
    EXPECT_EQ(GXDT_DAY, w.CurrentId());
    EXPECT_TRUE(pCtrl->GetCurrent()->HasFocus());
    EXPECT_TRUE(pCtrl->FindText(Find(_T("10")), 1, 1, FALSE, TRUE));
    EXPECT_EQ(GXDT_MONTH, w.CurrentId());
    EXPECT_TRUE(pCtrl->GetCurrent()->HasFocus());
    // The gadget at the fixed count is the first field, the day. It must have given up the focus
    // when the search moved on to the month.
    EXPECT_FALSE(pCtrl->GetGadgets().GetGadget(pCtrl->GetFixedCount())->HasFocus());
    // The year 2010 is no match for 10, since a number has to equal the whole field.
    EXPECT_FALSE(pCtrl->FindText(Find(_T("10")), 1, 1, FALSE, TRUE));
    // From the caret it starts again at the first field.
    EXPECT_TRUE(pCtrl->FindText(Find(_T("10")), 1, 1, TRUE, TRUE));
    EXPECT_EQ(GXDT_DAY, w.CurrentId());
}

TEST(GridDateTimeCell, ReplacingAllTakesWholeFieldsAndKeepsValuesThatCannotBe)
{
    DateGrid w;
    w.Enter(4, 3);
    struct
    {
        LPCTSTR pszValue, pszPicture, pszFind, pszReplace;
        BOOL bReadOnly, bReplaced;
        // In an inactive cell each matching field is replaced at once: 01.01 becomes 03.03, which
        // is 36526 + 31 + 29 + 2 = 36588. Unlike a search, a replacement needs the whole field, so
        // "january" matches and "Jan" does not, though the new name may be shortened to "Mar". If
        // the outcome is no valid date the value stays.
        LPCTSTR pszResult;
    } cases[] = {
        {_T("36530"), _T("dd.MM.yyyy"), _T("5"), _T("7"), FALSE, TRUE, _T("36532")},       // 05.01 -> 07.01
        {_T("36530"), _T("dd.MM.yyyy"), _T("05"), _T("7"), FALSE, FALSE, _T("36530")},     // "%d" is "5"
        {_T("36526"), _T("dd.MM.yyyy"), _T("1"), _T("3"), FALSE, TRUE, _T("36588")},       // 01.01 -> 03.03
        {_T("36530"), _T("dd.MM.yyyy"), _T("5"), _T("32"), FALSE, FALSE, _T("36530")},     // no 32nd
        {_T("36530"), _T("dd.MM.yyyy"), _T("2000"), _T("2001"), FALSE, TRUE, _T("36896")}, // 05.01.2001
        {_T("36530"), _T("dd MMMM yyyy"), _T("january"), _T("Mar"), FALSE, TRUE, _T("36590")},
        {_T("36530"), _T("dd MMMM yyyy"), _T("Jan"), _T("Mar"), FALSE, FALSE, _T("36530")},
        {_T(""), _T("dd.MM.yyyy"), _T("5"), _T("7"), FALSE, FALSE, _T("")},
        {_T("36530"), _T("dd.MM.yyyy"), _T("5"), _T("7"), TRUE, FALSE, _T("36530")}, // read-only: last
    };
    for (const auto& c : cases)
    {
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_DATETIME)
            .SetValue(c.pszValue)
            .SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
            .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, c.pszPicture);
        // The read-only case stands at the end of the table, so no later case has to store into a
        // cell that is locked.
        if (c.bReadOnly)
            style.SetReadOnly(TRUE);
        w.grid->SetStyleRange(CGXCellRange(2, 2), style, gxCopy);
        EXPECT_EQ(c.bReplaced, w.Control()->ReplaceText(Find(c.pszFind, c.pszReplace), 2, 2))
            << c.pszValue << " " << c.pszFind;
        EXPECT_EQ(CString(c.pszResult), CellValue(*w.grid, 2, 2)) << c.pszValue << " " << c.pszFind;
    }

    // In the active cell the next matching field is replaced.
    w.SetCell(1, 1, _T("40461")); // 10.10.2010
    w.Enter(1, 1);
    // Home activates the cell at its first field, so the replacements start with the day.
    TypeKey(VK_HOME);
    CGXDateTimeCtrl* pCtrl = w.Control();
    ASSERT_TRUE(pCtrl->IsActive());
    // One field for each call: the day becomes 12, the next call changes the month to 11, and the
    // third finds no 10 left and returns FALSE.
    EXPECT_TRUE(pCtrl->ReplaceText(Find(_T("10"), _T("12")), 1, 1));
    EXPECT_EQ(COleDateTime(2010, 10, 12, 0, 0, 0), pCtrl->GetDateTime());
    EXPECT_TRUE(pCtrl->ReplaceText(Find(_T("10"), _T("11")), 1, 1));
    EXPECT_EQ(COleDateTime(2010, 11, 12, 0, 0, 0), pCtrl->GetDateTime());
    EXPECT_FALSE(pCtrl->ReplaceText(Find(_T("10"), _T("11")), 1, 1));
}

TEST(GridDateTimeCell, ANumberStillBeingTypedIsStoredWhenTheCellIsLeft)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36526"));
    w.Enter(1, 1);
    // A single 3 leaves the day field waiting for a second digit. Leaving the cell has to finish
    // the entry as the 3rd, which is 36526 + 2 = 36528.
    TypeKey('3');
    ASSERT_TRUE(w.Control()->IsActive());
    EXPECT_EQ(GXDT_DAY, w.CurrentId());
    TypeKey(VK_TAB);
    EXPECT_STREQ("36528", CellValue(*w.grid, 1, 1));
}

TEST(GridDateTimeCell, ActivationOnEnteringLandsOnTheFirstEditableField)
{
    DateGrid w;
    // With this bit set the cell becomes active on being entered; no key is sent before that is
    // checked. The bit is added so that the other activation flags stay as they are.
    w.grid->GetParam()->m_wActivateFlags |= 4;
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_DATETIME)
        .SetValue(_T("36526"))
        .SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
        .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("dd.MM.yyyy"))
        .SetUserAttributeText(GX_IDS_UA_DATENOEDIT, _T("4")); // the day is fixed
    w.grid->SetStyleRange(CGXCellRange(1, 1), style, gxCopy);
    w.Enter(1, 1);
    CGXDateTimeCtrl* pCtrl = w.Control();
    ASSERT_TRUE(pCtrl->IsActive());
    // The day comes first in the picture but cannot be edited, so the month has to be the current
    // field.
    EXPECT_EQ(GXDT_MONTH, w.CurrentId());
    pCtrl->SetFocus();
    PumpMessages(30);
    // Counts over buttons and fields alike. Two focused fields, or none, would mean that the
    // current field and the focus have drifted apart.
    int nFocused = 0;
    for (INT_PTR i = 0; i < pCtrl->GetGadgets().GetSize(); i++)
        nFocused += pCtrl->GetGadgets().GetGadget(i)->HasFocus() ? 1 : 0;
    EXPECT_EQ(1, nFocused);

    // A new format stored into the active cell applies at once and keeps an editable field.
    w.grid->SetStyleRange(CGXCellRange(1, 1),
                          CGXStyle().SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("yyyy-MM")), gxOverride);
    EXPECT_TRUE(pCtrl->IsActive());
    EXPECT_EQ(CString("yyyy-MM"), pCtrl->GetFormatString());
    EXPECT_EQ(GXDT_YEAR4, w.CurrentId());
    EXPECT_TRUE(pCtrl->GetCurrent()->HasFocus());
}

TEST(GridDateTimeCell, CtrlCCopiesAndCtrlXCutsTheCell)
{
    DateGrid w;
    w.SetCell(1, 1, _T("36526"));
    w.Enter(1, 1);
    TypeKey(VK_HOME);
    ASSERT_TRUE(w.Control()->IsActive());
    // A known text is put on the clipboard first, so that a copy that does nothing is told apart
    // from one that works.
    PutClipboardText("old");
    KeyWith(VK_CONTROL, 'C');
    PumpMessages(50);
    std::string strCopied = ClipboardText();
    EXPECT_NE(std::string("old"), strCopied);
    EXPECT_FALSE(strCopied.empty());
    EXPECT_STREQ("36526", CellValue(*w.grid, 1, 1));
    PutClipboardText("old");
    KeyWith(VK_CONTROL, 'X');
    PumpMessages(50);
    // Cutting must put the same text on the clipboard as copying did, and must empty the cell as
    // well. The marker was set again so that the earlier copy cannot satisfy this check.
    EXPECT_EQ(strCopied, ClipboardText());
    EXPECT_STREQ("", CellValue(*w.grid, 1, 1));
}

// A grid whose hook may refuse to empty cells.
class CClearHookGrid : public CClickCountingGrid
{
  public:
    BOOL OnClearCellText(ROWCOL nRow, ROWCOL nCol) override
    {
        // While clearing is refused the base class is not called at all, because the flag is
        // tested first.
        return m_bAllow && CClickCountingGrid::OnClearCellText(nRow, nCol);
    }
    BOOL m_bAllow = FALSE;
};

TEST(GridDateTimeCell, DeleteOnTheCellAsksTheGridsHookFirst)
{
    GridWindowOf<CClearHookGrid> w(420, 200);
    w.grid->OnGridInitialUpdate();
    w.grid->SetRowCount(3, GX_NOREDRAW);
    w.grid->SetColCount(2, GX_NOREDRAW);
    w.grid->SetColWidth(1, 2, 130, NULL, GX_NOREDRAW);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_DATETIME).SetValue(_T("36526"));
    w.grid->SetStyleRange(CGXCellRange(2, 1), style, gxCopy);
    w.grid->RedrawAll();
    ASSERT_TRUE(EnterCell(*w.grid, 2, 1));
    // The cell has been entered but not activated, so the key concerns the whole cell and not a
    // field. The hook says no and the value stays; with m_bAllow set the same key empties the
    // cell.
    TypeKey(VK_DELETE);
    EXPECT_STREQ("36526", CellValue(*w.grid, 2, 1));
    w.grid->m_bAllow = TRUE;
    TypeKey(VK_DELETE);
    EXPECT_STREQ("", CellValue(*w.grid, 2, 1));
}
} // namespace

// A window scrolled to show a field near the end of a long date shows the date from its start
// again, as far as its current field lets it, when it gets the keyboard back or is shown again:
// as when the field is reached from the start.
TEST(GridDateTimeCell, AWindowBackInFocusOrShownAgainShowsTheDateFromItsStart)
{
    struct Way
    {
        const char* what;
        // Takes both windows, as bringing the control back may need the keyboard to go to the grid
        // first.
        std::function<void(CGXDateTimeCtrl*, CGXGridCore*)> bringBack;
        BOOL bGridFocus; // compared with the keyboard at the grid
    } ways[] = {
        {"focus",
         [](CGXDateTimeCtrl* pCtrl, CGXGridCore* pGrid) {
             // The focus has to leave the control first; setting it on a window that already has
             // it would not count as getting it back.
             pGrid->GridWnd()->SetFocus();
             pCtrl->SetFocus();
         },
         FALSE},
        {"shown",
         [](CGXDateTimeCtrl* pCtrl, CGXGridCore*) {
             pCtrl->ShowWindow(SW_HIDE);
             pCtrl->ShowWindow(SW_SHOW);
         },
         TRUE},
    };
    for (const Way& way : ways)
    {
        DateGrid w;
        // 100 pixels are too narrow for a date with hours, minutes and seconds, so the window must
        // scroll to show its last fields.
        w.grid->SetColWidth(1, 1, 100, NULL, GX_UPDATENOW);
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_DATETIME)
            .SetValue(_T("36526.5"))
            .SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
            .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("dd.MM.yyyy HH:mm:ss"));
        w.grid->SetStyleRange(CGXCellRange(1, 1), style, gxCopy);
        w.Enter(1, 1);
        CGXDateTimeCtrl* pCtrl = w.Control();
        // bBack: right after the window was brought back. Shown again, it is captured before the
        // grid hands the keyboard on to it, which would show the date from its start by itself.
        auto settle = [&](bool bBack) {
            // In the "shown" case this is skipped after the window is brought back: no focus
            // change and no pumping. In the other calls messages are pumped, with the keyboard at
            // the grid first if the case asks for it.
            if (!(bBack && way.bGridFocus))
            {
                if (way.bGridFocus)
                    w.grid->SetFocus();
                PumpMessages(30);
            }
            // Painted afresh: what is compared is where the date stands, not which field was
            // last drawn as the current one.
            pCtrl->Invalidate();
            pCtrl->UpdateWindow();
        };
        // The minutes reached from the start of the date.
        TypeKey(VK_HOME);
        ASSERT_TRUE(pCtrl->IsActive()) << way.what;
        // Four steps lead from the day to the minutes. The limit of eight keeps a control that
        // never gets there from looping forever; the assertion below then reports it.
        for (int i = 0; i < 8 && w.CurrentId() != GXDT_MINUTE; i++)
            TypeKey(VK_RIGHT);
        ASSERT_EQ(GXDT_MINUTE, w.CurrentId()) << way.what;
        settle(false);
        Pixels fromStart = CaptureClient(pCtrl);
        // The minutes reached back from the seconds: the seconds stay in view.
        pCtrl->SetFocus();
        TypeKey(VK_RIGHT);
        ASSERT_EQ(GXDT_SECOND, w.CurrentId()) << way.what;
        TypeKey(VK_LEFT);
        ASSERT_EQ(GXDT_MINUTE, w.CurrentId()) << way.what;
        settle(false);
        // Shows that the two ways of reaching the minutes really leave the date at different
        // places. If they looked alike, the comparison at the end would prove nothing.
        ASSERT_NE(fromStart.px, CaptureClient(pCtrl).px) << way.what;
        way.bringBack(pCtrl, w.grid.get());
        settle(true);
        EXPECT_EQ(fromStart.px, CaptureClient(pCtrl).px) << way.what;
    }
}

// Releasing the spin button, or the arrow key, tells the grid of the steps the press made.
TEST(GridDateTimeCell, TheGridHearsOfAChangeWhenTheSpinButtonOrTheKeyIsReleased)
{
    struct Way
    {
        const char* what;
        int nWatched;
        // Makes a single step upwards and lets go. An assertion failing in here ends just this
        // function, not the test.
        std::function<void(CGXDateTimeCtrl*)> step;
    } const ways[] = {
        {"spin button", VK_LBUTTON,
         [](CGXDateTimeCtrl* pCtrl) {
             ASSERT_EQ(GXDT_SPINBUTTON, pCtrl->GetGadgets().GetGadget(1)->GetId());
             CRect rectSpin = pCtrl->GetGadgets().GetGadget(1)->GetRect();
             ClickAt(pCtrl, CPoint(rectSpin.CenterPoint().x, rectSpin.top + 2));
         }},
        // released at once, before the stepped cell is drawn again
        {"arrow key", VK_UP,
         [](CGXDateTimeCtrl*) {
             // Press and release are both queued before any message is handled, so the release is
             // already waiting when the press is processed.
             SendKey(VK_UP, false);
             SendKey(VK_UP, true);
             PumpMessages(60);
         }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        GridWindowOf<CModifyNotingGrid> w(420, 200);
        w.grid->OnGridInitialUpdate();
        w.grid->SetRowCount(3, GX_NOREDRAW);
        w.grid->SetColCount(2, GX_NOREDRAW);
        w.grid->SetColWidth(1, 1, 130, NULL, GX_NOREDRAW);
        w.grid->SetRowHeight(1, 3, 24, NULL, GX_NOREDRAW);
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_DATETIME)
            .SetValue(_T("36526"))
            .SetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE, _T("3"))
            .SetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT, _T("dd.MM.yyyy"));
        w.grid->SetStyleRange(CGXCellRange(1, 1), style, gxCopy);
        w.grid->RedrawAll();
        ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
        TypeKey(VK_HOME);
        CGXDateTimeCtrl* pCtrl = (CGXDateTimeCtrl*)w.grid->GetRegisteredControl(GX_IDS_CTRL_DATETIME);
        ASSERT_TRUE(pCtrl->IsActive());
        w.grid->m_nWatched = way.nWatched;
        // Cleared after entering and activating the cell, so that the notes belong to the step
        // alone.
        w.grid->m_heard.clear();
        way.step(pCtrl);
        // The day went from 1 to 2, so the press made exactly one step.
        EXPECT_EQ(COleDateTime(2000, 1, 2, 0, 0, 0), pCtrl->GetDateTime());
        ASSERT_FALSE(w.grid->m_heard.empty());
        // Reports made during the press may say "down"; what matters is that the last one came
        // after the release. The assertion before it keeps back() from being called on an empty
        // list.
        EXPECT_EQ("up", w.grid->m_heard.back());
    }
}
