// The month calendar alone, in a shown window that records what the calendar posts to it:
// pages starting on Sunday, keys moving the selection across months and years, a click on a
// day of the next month turning the page, acceptance and cancellation, and the pop-up variant.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/PopupCalendar.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace testing_support;

namespace
{
struct Posted
{
    UINT nMsg;
    WPARAM wParam;
    COleDateTime date; // of the day box in lParam, when there is one
};

// A shown window that owns calendars and records their messages.
class CCalendarOwner : public CShownTestWindow
{
  public:
    CCalendarOwner() : CShownTestWindow(_T("Kalender"))
    {
        SetWindowPos(NULL, 20, 20, 420, 360, SWP_NOZORDER);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Relies on the calendar's message ids being consecutive: acceptance and mark messages are
        // recorded only because their ids lie between these two.
        if (message >= GX_WM_CALENDAR_SELECT && message <= GX_WM_CALENDAR_CANCEL)
        {
            CGXBDayBox* pBox = (CGXBDayBox*)lParam;
            // The date is copied as the message arrives, because a day box shows another date once
            // the page turns. Without a box the record holds a default date.
            m_posted.push_back({message, wParam, pBox != NULL ? pBox->GetDate() : COleDateTime()});
            return 0;
        }
        return CShownTestWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<Posted> m_posted;
};

COleDateTime Day(int y, int m, int d)
{
    // Tests compare dates with ==, which includes the time of day, so expected dates must carry
    // the same noon time as the calendar's own.
    return COleDateTime(y, m, d, 12, 0, 0);
}

struct CalendarFixture : ::testing::Test
{
    void Open(const COleDateTime& displayed)
    {
        calendar.SetDisplayedDate(displayed, FALSE);
        ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(10, 10, 290, 250), &owner, 100));
        calendar.SetFocus();
        PumpMessages(60);
        // Drops whatever was posted while the calendar was created and focused, so a test sees
        // only the messages it causes itself.
        owner.m_posted.clear();
    }
    // The last selection posted, which must be the calendar's answer too.
    void ExpectSelected(const COleDateTime& date)
    {
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(owner.m_posted.empty());
        const Posted& last = owner.m_posted.back();
        EXPECT_EQ((UINT)GX_WM_CALENDAR_SELECT, last.nMsg);
        EXPECT_EQ(TRUE, (BOOL)last.wParam);
        EXPECT_EQ(date, last.date);
        EXPECT_EQ(date, calendar.GetSelectedDate());
    }
    CCalendarOwner owner;
    CGXBCalendar calendar;
};

TEST_F(CalendarFixture, APageStartsOnTheSundayAtOrBeforeTheFirst)
{
    Open(Day(2004, 3, 15));
    struct
    {
        // For January 2000 the first was a Saturday, so the page begins six days earlier, on 26
        // December 1999.
        COleDateTime displayed, first;
    } cases[] = {{Day(2004, 3, 15), Day(2004, 2, 29)}, // 1 March 2004 was a Monday
                 {Day(2004, 2, 10), Day(2004, 2, 1)},  // 1 February 2004 was a Sunday
                 {Day(2000, 1, 1), Day(1999, 12, 26)}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(calendar.SetDisplayedDate(c.displayed, TRUE));
        EXPECT_EQ(c.first, calendar.GetDayBox(0).GetDate());
        EXPECT_EQ(1, calendar.GetDayBox(0).GetDate().GetDayOfWeek());
        // A page has 42 day boxes, six full weeks. For March 2004 it runs from 29 February to 10
        // April.
        EXPECT_EQ(c.first + COleDateTimeSpan(41, 0, 0, 0), calendar.GetDayBox(41).GetDate());
    }
    // Changing the displayed month is not a selection and posts nothing.
    EXPECT_TRUE(owner.m_posted.empty());
}

TEST_F(CalendarFixture, EndInALeapFebruarySelectsThe29th)
{
    Open(Day(2004, 2, 10));
    // No day is selected yet, so End and Home work from the displayed month alone.
    TypeKey(VK_END);
    ExpectSelected(Day(2004, 2, 29));
    TypeKey(VK_HOME);
    ExpectSelected(Day(2004, 2, 1));
}

TEST_F(CalendarFixture, PageDownFromTheLastOfJanuarySelectsTheFirstOfFebruary)
{
    Open(Day(2004, 1, 5));
    calendar.SelectDate(Day(2004, 1, 31), TRUE);
    owner.m_posted.clear();
    TypeKey(VK_NEXT);
    // February has no 31st, and the calendar goes to the 1st of February here instead of its last
    // day. NextYear handles a missing day differently and takes the 28th.
    ExpectSelected(Day(2004, 2, 1));
    EXPECT_EQ(2, calendar.GetDisplayedDate().GetMonth());
    TypeKey(VK_RIGHT);
    ExpectSelected(Day(2004, 2, 2));
    TypeKey(VK_UP);
    // Up goes back seven days, from 2 February to 26 January, and the page has to follow into the
    // earlier month.
    ExpectSelected(Day(2004, 1, 26));
    EXPECT_EQ(1, calendar.GetDisplayedDate().GetMonth());
}

TEST_F(CalendarFixture, NextYearKeepsTheDayOrTakesThe28thAndStopsIn9999)
{
    Open(Day(2004, 2, 1));
    calendar.SelectDate(Day(2004, 2, 29), TRUE);
    owner.m_posted.clear();
    // The return value tells whether the calendar moved: 1 here, 0 below where year 9999 stops it.
    EXPECT_EQ(1, calendar.NextYear(TRUE));
    PumpMessages(40);
    ExpectSelected(Day(2005, 2, 28));
    EXPECT_EQ(2005, calendar.GetDisplayedDate().GetYear());

    ASSERT_TRUE(calendar.SetDisplayedDate(Day(9999, 10, 1), TRUE));
    calendar.SelectDate(Day(9999, 10, 15), TRUE);
    PumpMessages(40);
    owner.m_posted.clear();
    // COleDateTime ends with the year 9999, so there is no next year. The refused call must leave
    // the selection as it was and post nothing, whichever argument it gets.
    EXPECT_EQ(0, calendar.NextYear(TRUE));
    EXPECT_EQ(0, calendar.NextYear(FALSE));
    PumpMessages(40);
    EXPECT_TRUE(owner.m_posted.empty());
    EXPECT_EQ(Day(9999, 10, 15), calendar.GetSelectedDate());
    // Not a month that a page may show.
    EXPECT_FALSE(calendar.SetDisplayedDate(Day(9999, 12, 1), TRUE));
    // A page of 42 days for December 9999 would run into the year 10000. The refused call leaves
    // October on display.
    EXPECT_EQ(10, calendar.GetDisplayedDate().GetMonth());
}

TEST_F(CalendarFixture, AClickOnAGreyDayTurnsThePageAndSelectsIt)
{
    Open(Day(2004, 2, 10));
    // This page starts on 1 February, so box 28 is the 29th and box 29 is 1 March, the first grey
    // day after the month.
    CGXBDayBox& box = calendar.GetDayBox(29);
    ASSERT_EQ(Day(2004, 3, 1), box.GetDate());
    ASSERT_TRUE(box.IsOtherMonth());
    ClickAt(&calendar, box.GetWindowRect().CenterPoint());
    EXPECT_EQ(3, calendar.GetDisplayedDate().GetMonth());
    ExpectSelected(Day(2004, 3, 1));
    EXPECT_FALSE(calendar.GetDayBox(1).IsOtherMonth()); // 1 March now stands in the first row
}

TEST_F(CalendarFixture, EnterAcceptsASelectionAndCancelsWithoutOne)
{
    Open(Day(2004, 2, 10));
    TypeKey(VK_RETURN);
    ASSERT_EQ(1u, owner.m_posted.size());
    EXPECT_EQ((UINT)GX_WM_CALENDAR_CANCEL, owner.m_posted[0].nMsg);
    // Enter hides the calendar but does not destroy it, which is why ShowWindow can bring it back
    // for the second half.
    EXPECT_FALSE(calendar.IsWindowVisible());

    calendar.ShowWindow(SW_SHOW);
    calendar.SelectDate(Day(2004, 2, 12), TRUE);
    PumpMessages(40);
    // Removes the message of the selection just made, so that the acceptance must be the only one
    // recorded.
    owner.m_posted.clear();
    TypeKey(VK_RETURN);
    ASSERT_EQ(1u, owner.m_posted.size());
    EXPECT_EQ((UINT)GX_WM_CALENDAR_ACCEPT, owner.m_posted[0].nMsg);
    EXPECT_EQ(Day(2004, 2, 12), calendar.GetSelectedDate());
    EXPECT_FALSE(calendar.IsWindowVisible());
}

// With acceptance on click but no drag selection, a click only selects a day and a double
// click accepts the day it hit.
TEST_F(CalendarFixture, ADoubleClickAcceptsTheDayWhereAClickOnlySelects)
{
    // Changes just these two style bits and keeps the rest of the calendar's style.
    calendar.SetCalendarStyle((calendar.GetCalendarStyle() | GXCAL_ACCEPTONCLICK) & ~GXCAL_DRAGSELECT);
    Open(Day(2004, 2, 10));
    // Box 17 is 18 February here. The date is noted before the double click, so the later
    // comparison does not depend on what the box shows by then.
    const COleDateTime doubled = calendar.GetDayBox(17).GetDate();
    CPoint pt = calendar.GetDayBox(17).GetWindowRect().CenterPoint();
    // The mouse is moved in screen coordinates, while the day box gives its rectangle relative to
    // the calendar.
    calendar.ClientToScreen(&pt);
    MoveMouseTo(pt);
    QueueDoubleClick();
    ASSERT_TRUE(PumpUntil([&] { return !calendar.IsWindowVisible(); }, 3000));
    PumpMessages(40);
    ASSERT_FALSE(owner.m_posted.empty());
    // Only the last message has to be the acceptance, since the first click of the pair may post a
    // selection before it.
    EXPECT_EQ((UINT)GX_WM_CALENDAR_ACCEPT, owner.m_posted.back().nMsg);
    EXPECT_EQ(doubled, calendar.GetSelectedDate());

    calendar.ShowWindow(SW_SHOW);
    // Waits longer than the system's double-click time, so the next click cannot be joined with
    // the previous ones into another double click.
    PumpMessages(::GetDoubleClickTime() + 50);
    owner.m_posted.clear();
    ClickAt(&calendar, calendar.GetDayBox(20).GetWindowRect().CenterPoint());
    PumpMessages(40);
    ExpectSelected(calendar.GetDayBox(20).GetDate());
    for (const Posted& p : owner.m_posted)
        EXPECT_NE((UINT)GX_WM_CALENDAR_ACCEPT, p.nMsg);
    EXPECT_TRUE(calendar.IsWindowVisible());
}

TEST_F(CalendarFixture, MarksAreKeptAndPostedForDaysOnThePage)
{
    Open(Day(2004, 2, 10));
    EXPECT_TRUE(calendar.ToggleMarkDate(Day(2004, 2, 3)));
    PumpMessages(40);
    ASSERT_EQ(1u, owner.m_posted.size());
    EXPECT_EQ((UINT)GX_WM_CALENDAR_MARK, owner.m_posted[0].nMsg);
    // With the page starting on 1 February, box 2 is the 3rd.
    EXPECT_TRUE(calendar.GetDayBox(2).IsMarked());
    calendar.MarkDate(Day(2004, 7, 1), TRUE); // off the page: kept, nothing posted
    PumpMessages(40);
    EXPECT_EQ(1u, owner.m_posted.size());
    // This page ends on 13 March, so no day box can hold the mark for July; the calendar keeps it
    // by date.
    EXPECT_TRUE(calendar.IsMarkedDate(Day(2004, 7, 1)));
    // Toggling returns TRUE when it removes a mark as well, so the result does not tell the new
    // state.
    EXPECT_TRUE(calendar.ToggleMarkDate(Day(2004, 2, 3)));
    EXPECT_FALSE(calendar.IsMarkedDate(Day(2004, 2, 3)));
    EXPECT_FALSE(calendar.GetDayBox(2).IsMarked());
}

TEST(PopupCalendar, OpensBelowTheOwnerRectangleAndClosesOnEscapeOrDeactivation)
{
    CCalendarOwner owner;
    CRect rectAnchor(30, 40, 130, 60);
    owner.ClientToScreen(&rectAnchor);
    // Each round opens a new popup with one close action, so both outcomes of losing the
    // activation are checked from the same starting point.
    for (int nAction : {CGXBPopupCalendar::closeCancel, CGXBPopupCalendar::closeAccept})
    {
        auto popup = std::make_unique<CGXBPopupCalendar>();
        popup->SetDisplayedDate(Day(2004, 2, 10), FALSE);
        popup->SelectDate(Day(2004, 2, 12), TRUE);
        popup->SetCloseAction(nAction);
        ASSERT_TRUE(popup->CreatePopup(WS_POPUP | WS_VISIBLE | WS_BORDER | 1, rectAnchor, &owner));
        PumpMessages(60);
        CRect rectWnd;
        popup->GetWindowRect(&rectWnd);
        EXPECT_EQ(rectAnchor.bottom, rectWnd.top);
        EXPECT_EQ(rectAnchor.left, rectWnd.left);
        EXPECT_EQ(popup->GetSafeHwnd(), ::GetFocus());
        owner.m_posted.clear();
        // Losing activation: cancels with action 2, accepts the selected day with action 1.
        owner.SetForegroundWindow();
        owner.SetActiveWindow();
        PumpMessages(100);
        // Exactly one message: closing must not report twice, nor post a selection as well.
        ASSERT_EQ(1u, owner.m_posted.size());
        EXPECT_EQ(
            (UINT)(nAction == CGXBPopupCalendar::closeCancel ? GX_WM_CALENDAR_CANCEL : GX_WM_CALENDAR_ACCEPT),
            owner.m_posted[0].nMsg);
        // The popup is only hidden and its object still belongs to the test, so unlike the
        // self-deleting calculator popup it may still be asked here.
        EXPECT_FALSE(popup->IsWindowVisible());
    }
    auto popup = std::make_unique<CGXBPopupCalendar>();
    ASSERT_TRUE(popup->CreatePopup(WS_POPUP | WS_VISIBLE | WS_BORDER | 1, rectAnchor, &owner));
    PumpMessages(60);
    owner.m_posted.clear();
    TypeKey(VK_ESCAPE);
    ASSERT_EQ(1u, owner.m_posted.size());
    // No close action is set for this popup, and Escape reports a cancellation.
    EXPECT_EQ((UINT)GX_WM_CALENDAR_CANCEL, owner.m_posted[0].nMsg);
}
} // namespace
