// The 3-D tab strip on real windows: clicks and their messages, keys, the tab list, shortened
// and hidden labels, the four sides as painted, embossed disabled tabs and drag reordering.
#include "BarsTestApp.h"
#include "TabTestSupport.h"
#include "uilib/bars/3DTabControl.h"
#include <string>

using namespace testing_support;

namespace
{

// CObject has a protected constructor, so a derived class is needed to make instances. The tests
// compare nothing but their addresses.
class CClient : public CObject
{
};

const UINT kStripID = 123;

// Fixture for one strip inside a recording parent window. A test calls Make first; the other
// helpers need the strip's window and its tabs to exist.
class TabControlTest : public ::testing::Test
{
  protected:
    // Gives each label the client of the same index, so tab n starts with &m_clients[n]. At most
    // eight labels fit the array. The ASSERT leaves only this helper, not the calling test.
    void Make(DWORD dwStyle, const CRect& rc, std::initializer_list<const char*> labels)
    {
        ASSERT_TRUE(m_strip.Create(WS_VISIBLE | dwStyle, rc, &m_recorder, kStripID));
        int i = 0;
        for (const char* label : labels)
            m_strip.AddTab(label, &m_clients[i++]);
    }
    // GetTabRect answers in the strip's client coordinates, while simulated mouse input needs
    // screen coordinates, hence the conversion.
    POINT TabCentre(int nTab)
    {
        RECT rc;
        m_strip.GetTabRect(nTab, rc);
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        m_strip.ClientToScreen(&pt);
        return pt;
    }
    // Pumps through the recorder, the strip's parent, so that the resulting notifications have
    // arrived in m_messages when it returns.
    void Click(int nTab)
    {
        ClickAt(TabCentre(nTab));
        PumpTranslated(m_recorder.m_hWnd, 100);
    }
    // Turns the strip's "no active tab" answer into -1, which cannot be mistaken for a tab index.
    int Active()
    {
        int nActive = -1;
        return m_strip.GetActiveTab(nActive) ? nActive : -1;
    }
    // The label as currently displayed, so it can end in dots. The unshortened text is in
    // m_csFullLabel.
    std::string Label(int nTab)
    {
        return std::string(m_strip.GetTab3D(nTab)->m_csLabel);
    }

    // Declared before the strip, so it is built first and destroyed after it. The strip's parent
    // is thus there for the strip's whole life.
    CTabRecorder m_recorder;
    SEC3DTabControl m_strip;
    CClient m_clients[8];
};

COLORREF Face()
{
    return ::GetSysColor(COLOR_BTNFACE);
}

} // namespace

// Tells the four messages apart: 0x7E8 for a new active tab, 0x7E9 for a double click, 0x7EA for a
// cleared selection and 0x7EB for a click on the tab that is already active.
TEST_F(TabControlTest, ClicksSendTheRecordAndAClickOnTheActiveTabSends0x7EB)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 410, 40), {"Alpha", "Beta", "Gamma"});
    Click(1);
    Click(2);
    ASSERT_EQ(2u, m_recorder.m_messages.size());
    // No tab is active before the first click, so its record names -1 and NULL as the previous tab
    // and client. The second click must name tab 1 and its client.
    struct
    {
        WPARAM wParam;
        int nTab, nPrev;
        CObject *pClient, *pPrev;
    } expected[] = {{1, 1, -1, &m_clients[1], NULL}, {2, 2, 1, &m_clients[2], &m_clients[1]}};
    for (int i = 0; i < 2; ++i)
    {
        const TabMessage& m = m_recorder.m_messages[i];
        EXPECT_EQ(static_cast<UINT>(TCM_TABSEL), m.message);
        EXPECT_EQ(0x7E8u, m.message);
        EXPECT_EQ(expected[i].wParam, m.wParam);
        EXPECT_EQ(kStripID, m.notify.nCtrlID);
        EXPECT_EQ(expected[i].nTab, m.notify.nTab);
        EXPECT_EQ(expected[i].nPrev, m.notify.nPrevTab);
        EXPECT_EQ(expected[i].pClient, m.notify.pClient);
        EXPECT_EQ(expected[i].pPrev, m.notify.pPrevClient);
    }
    m_recorder.m_messages.clear();
    ::Sleep(::GetDoubleClickTime() + 50); // a single click, not a double one
    Click(2);
    ASSERT_EQ(1u, m_recorder.m_messages.size());
    EXPECT_EQ(0x7EBu, m_recorder.m_messages[0].message);
    EXPECT_EQ(2u, m_recorder.m_messages[0].wParam);

    m_recorder.m_messages.clear();
    // Activating the active tab from code is silent, unlike the click on it just above, which sent
    // 0x7EB.
    m_strip.ActivateTab(2);
    EXPECT_TRUE(m_recorder.m_messages.empty());

    // A double click on a tab: activation by the first press, then 0x7E9.
    ClickAt(TabCentre(0));
    // No wait between the two clicks, so the system joins them into a double click. Tab 0 was not
    // active, so the first press sends 0x7E8 and the second 0x7E9, and no 0x7EB appears.
    ClickAt(TabCentre(0));
    PumpTranslated(m_recorder.m_hWnd, 100);
    ASSERT_EQ(2u, m_recorder.m_messages.size());
    EXPECT_EQ(0x7E8u, m_recorder.m_messages[0].message);
    EXPECT_EQ(0x7E9u, m_recorder.m_messages[1].message);
    EXPECT_EQ(0u, m_recorder.m_messages[1].wParam);

    m_recorder.m_messages.clear();
    // The message is checked without pumping, so it has to be sent during the call and not posted.
    m_strip.ClearSelection();
    ASSERT_EQ(1u, m_recorder.m_messages.size());
    EXPECT_EQ(0x7EAu, m_recorder.m_messages[0].message);
    EXPECT_EQ(-1, Active());
}

// With tabs 1 and 3 disabled, only 0, 2 and 4 can be reached, by mouse or by key.
TEST_F(TabControlTest, ArrowsSkipDisabledTabsAndStopAtTheEnds)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 510, 40), {"Null", "Eins", "Zwei", "Drei", "Vier"});
    m_strip.EnableTab(1, FALSE);
    m_strip.EnableTab(3, FALSE);
    EXPECT_FALSE(m_strip.IsTabEnabled(3));
    Click(0);
    Click(1); // disabled: nothing
    EXPECT_EQ(0, Active());
    m_strip.SetFocus();
    // Each step starts where the one before it ended. Right goes from 0 over the disabled 1 to 2,
    // Down goes on to 4, the next Right stays there, and Left and Up walk back through 2 to 0,
    // where the last Left changes nothing.
    struct
    {
        WORD vk;
        int nActive;
    } steps[] = {{VK_RIGHT, 2}, {VK_DOWN, 4}, {VK_RIGHT, 4}, {VK_LEFT, 2}, {VK_UP, 0}, {VK_LEFT, 0}};
    for (const auto& s : steps)
    {
        size_t nBefore = m_recorder.m_messages.size();
        PressKeys(m_recorder.m_hWnd, {s.vk});
        EXPECT_EQ(s.nActive, Active()) << s.vk;
        EXPECT_EQ(::GetFocus(), m_strip.m_hWnd);
        // Matches only the third step: the first Right ends on 2, and 4 is first reached with
        // Down.
        if (s.nActive == 4 && s.vk == VK_RIGHT)
        {
            EXPECT_EQ(nBefore, m_recorder.m_messages.size()); // at the end nothing is sent
        }
    }
}

// The active index has to follow the tab and not the position. "B" starts at 1, moves to 2 when
// "X" goes in front, to 3 when "Y" takes its own index, and back to 2 when "Y" is deleted.
TEST_F(TabControlTest, InsertingAndDeletingKeepTheRightTabActive)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 510, 40), {"A", "B", "C"});
    m_strip.ActivateTab(1);
    m_strip.InsertTab(0, "X");
    EXPECT_EQ(2, Active());
    EXPECT_EQ("B", Label(2));
    m_strip.InsertTab(2, "Y"); // at the active tab's index
    EXPECT_EQ(3, Active());
    EXPECT_EQ("B", Label(3));
    m_strip.DeleteTab(2);
    EXPECT_EQ(2, Active());

    struct
    {
        int nActivate, nDelete;
        int nActive;
        const char* label;
    } cases[] = {
        {3, 3, 2, "B"}, // the last while active: the new last
        {1, 1, 1, "B"}, // the active one in the middle: the one now there
        {2, 0, 1, "B"}, // before the active one: the same tab, one lower
    };
    for (const auto& c : cases)
    {
        // Each case deletes one tab, so the row is filled up to four again. The new tabs go in at
        // the front, before the case sets its active tab.
        while (m_strip.GetTabCount() < 4)
            m_strip.InsertTab(0, "new");
        m_strip.ActivateTab(c.nActivate);
        // In all three cases tab 2 is the one expected to be active after the deletion. Naming it
        // "B" lets the label check prove that it is that tab and not just the right index.
        m_strip.RenameTab(2, "B");
        m_strip.DeleteTab(c.nDelete);
        EXPECT_EQ(c.nActive, Active()) << c.nDelete;
        EXPECT_EQ(c.label, Label(c.nActive)) << c.nDelete;
    }
    // Deleting the last remaining tab while it is active has no neighbour to pass the activation
    // to, so the strip must report none.
    while (m_strip.GetTabCount() > 1)
        m_strip.DeleteTab(0);
    m_strip.ActivateTab(0);
    m_strip.DeleteTab(0);
    EXPECT_EQ(-1, Active());
    EXPECT_EQ(0, m_strip.GetTabCount());
}

// Narrows a strip step by step through its three states: labels cut with dots at the end, labels
// reduced to "..." alone, and no labels. Making it wide again must bring back the full text.
TEST_F(TabControlTest, LabelsAreShortenedThenCutToDotsThenHidden)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 610, 40), {"Messwerte", "Einstellungen", "Protokoll", "abc"});
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(m_strip.GetTab3D(i)->m_bShortened);
    int nFull = 0;
    RECT rc;
    for (int i = 0; i < 4; ++i)
    {
        m_strip.GetTabRect(i, rc);
        nFull += rc.right - rc.left;
    }
    // The strip needs 12 pixels beyond its tabs, so the first width is a single pixel too small
    // for the full labels. The last two lie on either side of the limit at which labels are
    // hidden, 19 * 4 = 76.
    for (int nWidth : {nFull + 12 - 1, nFull - 20, nFull - 60, 170, 120, 77, 76})
    {
        SCOPED_TRACE(nWidth);
        m_strip.MoveWindow(10, 10, nWidth, 30);
        int nTotal = 0;
        // Becomes true if some label still has five or more characters. One letter and three dots
        // make four, so a label of four or fewer cannot get shorter that way.
        bool bCanShrink = false;
        for (int i = 0; i < 4; ++i)
        {
            SEC3DTab* pTab = m_strip.GetTab3D(i);
            m_strip.GetTabRect(i, rc);
            nTotal += rc.right - rc.left;
            std::string label = Label(i);
            if (!m_strip.AreLabelsShown())
            {
                EXPECT_EQ(SEC3DTabControl::kTabMargin, rc.right - rc.left);
                continue;
            }
            // A cut label keeps at least one letter, and what stands before the dots must be the
            // start of the full label, as "Mess..." would be for "Messwerte".
            if (pTab->m_bShortened && label != "...")
            {
                ASSERT_GE(label.size(), 4u);
                EXPECT_EQ("...", label.substr(label.size() - 3));
                EXPECT_EQ(std::string(pTab->m_csFullLabel).substr(0, label.size() - 3),
                          label.substr(0, label.size() - 3));
            }
            else if (!pTab->m_bShortened)
            {
                EXPECT_EQ(std::string(pTab->m_csFullLabel), label);
            }
            bCanShrink = bCanShrink || label.size() >= 5;
        }
        if (nWidth <= 19 * 4)
        {
            EXPECT_FALSE(m_strip.AreLabelsShown());
        }
        else if (m_strip.AreLabelsShown() && Label(0) != "...")
        {
            // Either the tabs and their 12 extra pixels fit, or no label has anything left to give
            // up. Labels that are already bare dots are left out, since that state may be wider
            // than the strip.
            EXPECT_TRUE(nTotal + 12 <= nWidth || !bCanShrink) << nTotal;
        }
    }
    // Too short even for "...": the dots stay; the three-letter label cannot shrink below itself.
    m_strip.MoveWindow(10, 10, 77, 30);
    EXPECT_TRUE(m_strip.AreLabelsShown());
    EXPECT_EQ("...", Label(0));
    EXPECT_EQ("...", Label(3));
    m_strip.MoveWindow(10, 10, 76, 30);
    EXPECT_FALSE(m_strip.AreLabelsShown());
    m_strip.MoveWindow(10, 10, 600, 30);
    EXPECT_TRUE(m_strip.AreLabelsShown());
    EXPECT_EQ("Einstellungen", Label(1));
}

// Labels near the minimum length must not keep the shortening going for ever. "abcd" and "xy" have
// nothing to gain from a cut, while the two longer ones do.
TEST_F(TabControlTest, ShortLabelsEndTheShorteningLoop)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 610, 40), {"abcd", "abcde", "xy", "abcdefgh"});
    // The strip's length with dots for every label of three letters or more.
    m_strip.MoveWindow(10, 10, 77, 30);
    // The widths summed below are only those of the dotted state, so that state is made certain
    // first.
    ASSERT_EQ("...", Label(0));
    int nDots = 0;
    RECT rc;
    for (int i = 0; i < 4; ++i)
    {
        m_strip.GetTabRect(i, rc);
        nDots += rc.right - rc.left;
    }
    // Just wide enough for the dots: every label that can lose a character does, none goes
    // below one character and "...", and the loop ends.
    m_strip.MoveWindow(10, 10, nDots + 13, 30);
    // "a..." would be four characters, just as many as "abcd", so this label stays whole.
    EXPECT_EQ("abcd", Label(0));
    EXPECT_EQ("xy", Label(2));
    for (int i : {1, 3})
    {
        std::string label = Label(i);
        // "abcde" and "abcdefgh" both end as "a...": one letter and three dots.
        EXPECT_EQ(4u, label.size()) << label;
        EXPECT_EQ("...", label.substr(1));
    }
}

// Paints one strip for each side and reads its pixels. The edge is four lines, highlight, face,
// shadow and black, and the active tab interrupts the line nearest to the tabs by covering it with
// the face colour.
TEST_F(TabControlTest, StripsOnAllFourSidesPaintTheirEdgeAndJoinTheActiveTab)
{
    const COLORREF kBlack = RGB(0, 0, 0);
    const COLORREF lines[4] = {::GetSysColor(COLOR_BTNHIGHLIGHT), Face(), ::GetSysColor(COLOR_BTNSHADOW),
                               kBlack};
    struct Side
    {
        DWORD dwStyle;
        bool bVertical;
        int nFirstLine; // across position of the highlight line (w or h minus 4 from the far side)
        int nJoinLine;  // the line the active tab covers
    } sides[] = {{SEC_TABS_BOTTOM, false, 0, 3},
                 {SEC_TABS_TOP, false, 26, 0},
                 {SEC_TABS_LEFT, true, 26, 0},
                 {SEC_TABS_RIGHT, true, 0, 3}};
    for (const Side& side : sides)
    {
        SCOPED_TRACE(side.dwStyle);
        SEC3DTabControl strip;
        // Each strip is 320 long and 30 thick. Where the edge is on the far side, its four lines
        // therefore start at 30 - 4 = 26.
        CRect rc = side.bVertical ? CRect(20, 20, 50, 340) : CRect(20, 20, 340, 50);
        ASSERT_TRUE(strip.Create(WS_VISIBLE | side.dwStyle, rc, &m_recorder, kStripID));
        for (const char* label : {"Eins", "Zwei", "Drei"})
            strip.AddTab(label);
        strip.ActivateTab(1);
        strip.UpdateWindow();
        PumpMessages(50);
        // (along, across) to client coordinates.
        auto at = [&](int along, int across) {
            return side.bVertical ? CPoint(across, along) : CPoint(along, across);
        };
        for (int k = 0; k < 4; ++k)
        {
            CPoint pt = at(315, side.nFirstLine + k); // beyond the last tab
            EXPECT_EQ(lines[k], ScreenPixel(strip.m_hWnd, pt.x, pt.y)) << k;
        }
        RECT rcActive, rcOther;
        strip.GetTabRect(1, rcActive);
        strip.GetTabRect(2, rcOther);
        int nActiveMid =
            side.bVertical ? (rcActive.top + rcActive.bottom) / 2 : (rcActive.left + rcActive.right) / 2;
        int nOtherMid =
            side.bVertical ? (rcOther.top + rcOther.bottom) / 2 : (rcOther.left + rcOther.right) / 2;
        CPoint joined = at(nActiveMid, side.nFirstLine + side.nJoinLine);
        CPoint crossed = at(nOtherMid, side.nFirstLine + side.nJoinLine);
        EXPECT_EQ(Face(), ScreenPixel(strip.m_hWnd, joined.x, joined.y));
        EXPECT_EQ(lines[side.nJoinLine], ScreenPixel(strip.m_hWnd, crossed.x, crossed.y));
        // The label is drawn inside the active tab.
        int nInk = 0;
        // Starts 4 pixels inside the tab to keep its outline out of the count, so the black pixels
        // found belong to the label.
        for (int x = rcActive.left + 4; x < rcActive.right - 4; ++x)
            for (int y = rcActive.top + 4; y < rcActive.bottom - 4; ++y)
                if (ScreenPixel(strip.m_hWnd, x, y) == kBlack)
                    ++nInk;
        EXPECT_GT(nInk, 5);
        // The strips' rectangles overlap on the same parent, so each one must be gone before the
        // next is painted and read.
        strip.DestroyWindow();
    }
}

// An embossed label consists of highlight and shadow pixels with no black, so counting the three
// colours inside the tab tells it from a normal one.
TEST_F(TabControlTest, ADisabledTabIsDrawnEmbossed)
{
    Make(SEC_TABS_BOTTOM, CRect(10, 10, 410, 40), {"Aktiv", "Gesperrt"});
    m_strip.EnableTab(1, FALSE);
    m_strip.UpdateWindow();
    PumpMessages(50);
    RECT rc;
    m_strip.GetTabRect(1, rc);
    int nBlack = 0, nShadow = 0, nHighlight = 0;
    for (int x = rc.left + 4; x < rc.right - 4; ++x)
        for (int y = rc.top + 4; y < rc.bottom - 4; ++y)
        {
            COLORREF cr = ScreenPixel(m_strip.m_hWnd, x, y);
            nBlack += cr == RGB(0, 0, 0);
            nShadow += cr == ::GetSysColor(COLOR_BTNSHADOW);
            nHighlight += cr == ::GetSysColor(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_EQ(0, nBlack);
    EXPECT_GT(nShadow, 5);
    EXPECT_GT(nHighlight, 5);
}

TEST_F(TabControlTest, DraggingTheActiveTabOverAnotherMovesIt)
{
    Make(SEC_TABS_BOTTOM | SEC_TABS_DRAGGABLE, CRect(10, 10, 510, 40), {"A", "Bravo", "C", "D"});
    Click(0);
    m_recorder.m_messages.clear();
    ::Sleep(::GetDoubleClickTime() + 50);
    RECT rcB;
    m_strip.GetTabRect(1, rcB);
    // Near the right end of "Bravo", well past its middle. The two tabs fill the same stretch
    // after changing places, so this point then lies on "A" and gives no cause to move it back.
    POINT target = {rcB.right - 2, (rcB.top + rcB.bottom) / 2};
    m_strip.ClientToScreen(&target);
    MoveMouseTo(TabCentre(0));
    SendLeftButton(true);
    // Press, move and release are each pumped on their own, so the strip handles the press before
    // the pointer leaves the tab.
    PumpTranslated(m_recorder.m_hWnd, 50);
    MoveMouseTo(target);
    PumpTranslated(m_recorder.m_hWnd, 50);
    SendLeftButton(false);
    PumpTranslated(m_recorder.m_hWnd, 50);
    EXPECT_EQ("Bravo", Label(0));
    EXPECT_EQ("A", Label(1));
    EXPECT_EQ(1, Active());
    ASSERT_FALSE(m_recorder.m_messages.empty());
    EXPECT_EQ(0x7E8u, m_recorder.m_messages.back().message);
    EXPECT_EQ(1u, m_recorder.m_messages.back().wParam);
    // The client travels with its tab: the last record names index 1 but still the client that "A"
    // was given at index 0.
    EXPECT_EQ(&m_clients[0], m_recorder.m_messages.back().notify.pClient);
    EXPECT_EQ(NULL, ::GetCapture());

    // Without the style the same drag moves nothing.
    SEC3DTabControl fixed;
    // Placed below the fixture's strip, which ends at 40, so the mouse hits this one. It has its
    // own id as both share the recorder.
    ASSERT_TRUE(fixed.Create(WS_VISIBLE | SEC_TABS_BOTTOM, CRect(10, 60, 510, 90), &m_recorder, 124));
    fixed.AddTab("A");
    fixed.AddTab("Bravo");
    fixed.ActivateTab(0);
    RECT rcA;
    fixed.GetTabRect(0, rcA);
    fixed.GetTabRect(1, rcB);
    // 70 in the parent less the strip's top at 60 gives 10, a client coordinate, as ClientToScreen
    // below expects.
    POINT from = {(rcA.left + rcA.right) / 2, 70 - 60};
    POINT to = {rcB.right - 2, 10};
    fixed.ClientToScreen(&from);
    fixed.ClientToScreen(&to);
    MoveMouseTo(from);
    SendLeftButton(true);
    PumpTranslated(m_recorder.m_hWnd, 50);
    MoveMouseTo(to);
    SendLeftButton(false);
    PumpTranslated(m_recorder.m_hWnd, 50);
    EXPECT_STREQ("A", fixed.GetTab3D(0)->m_csLabel);
    fixed.DestroyWindow();
}

namespace
{
// Shows the strip's tool hit test.
class CTipStrip : public SEC3DTabControl
{
  public:
    // Makes the protected OnToolHitTest callable. A result of -1 means there is no tool at the
    // point; otherwise pTI is filled in.
    INT_PTR HitTest(CPoint point, TOOLINFO* pTI) const
    {
        return OnToolHitTest(point, pTI);
    }
};
} // namespace

TEST_F(TabControlTest, ShortenedTabsShowTheFullLabelAsTipAndIconsWidenTheirTab)
{
    CTipStrip strip;
    ASSERT_TRUE(strip.Create(WS_VISIBLE | SEC_TABS_BOTTOM, CRect(10, 10, 610, 40), &m_recorder, kStripID));
    strip.AddTab("Kurz");
    strip.AddTab("Einstellungen der Schnittstellen");
    RECT rc;
    strip.GetTabRect(1, rc);
    int nWide = rc.right - rc.left;
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    CPoint ptSecond((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(-1, strip.HitTest(ptSecond, &ti)); // nothing cut: no tip

    // Now only as wide as the second tab alone, so the two tabs cannot both keep their full
    // labels.
    strip.MoveWindow(10, 10, nWide, 30);
    ASSERT_TRUE(strip.GetTab3D(1)->m_bShortened);
    // The tab has shrunk and moved, so its old rectangle and centre no longer hold.
    strip.GetTabRect(1, rc);
    ptSecond = CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The tool's id is 2 for the tab at index 1, in the result as well as in uId.
    EXPECT_EQ(2, strip.HitTest(ptSecond, &ti));
    EXPECT_EQ(2u, ti.uId);
    EXPECT_STREQ("Einstellungen der Schnittstellen", ti.lpszText);
    EXPECT_EQ(CRect(rc), CRect(ti.rect));

    // Wide enough for full labels again, so the two measurements of tab 0 differ by the icon's
    // room alone and not by any shortening.
    strip.MoveWindow(10, 10, 600, 30);
    strip.GetTabRect(0, rc);
    int nPlain = rc.right - rc.left;
    strip.SetTabIconHandle(0, ::LoadIcon(NULL, IDI_INFORMATION));
    strip.GetTabRect(0, rc);
    EXPECT_EQ(nPlain + SEC3DTabControl::kIconRoom, rc.right - rc.left);
    strip.DestroyWindow();
}
