// Message maps: each handler signature receives the decoded arguments of a real message sent to a
// real window; notifications reach the parent, reflected ones the control itself.
#include "AfxState.h"
#include "TestApp.h"
#include "TestSupport.h"
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{
// The text of the last handler call, shared by all the tests. A test clears it, sends a message,
// and compares it with the expected text, which shows both which handler ran and what arguments it
// got. An empty string after a send means that no recording handler ran. A new recording replaces
// the old one, so only the last handler of a chain is seen.
std::string g_last;

// Formats into a fixed buffer; vsnprintf cuts longer text at 255 characters and still ends it with
// a zero. The arguments pass through an ellipsis without type checks, so handlers cast
// pointer-sized values such as WPARAM or a timer id to the width their format names.
void Record(const char* fmt, ...)
{
    char buf[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    g_last = buf;
}

// The number is handed out by Windows at run time, so this is set during static initialization. It
// must stay above kDispatchCases, which copies it: within one source file such initializers run
// from top to bottom.
const UINT kRegistered = ::RegisterWindowMessage(_T("HelvonTestRegistered"));
const UINT kNotifyChild = 4711;
const UINT kButton = 4712;

// A child that handles its own notifications (reflected by the parent).
class CReflectingChild : public CWnd
{
  public:
    void OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The code is unsigned in NMHDR, but the standard ones count down from zero; the cast
        // makes NM_DBLCLK print as -3.
        Record("reflect code=%d id=%u", (int)pNMHDR->code, (UINT)pNMHDR->idFrom);
        *pResult = 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnReflectedNotify)
END_MESSAGE_MAP()

class CDispatchWnd : public CWnd
{
  public:
    void OnSize(UINT nType, int cx, int cy)
    {
        Record("size %u %d %d", nType, cx, cy);
    }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Record("lbuttondown %u %d %d", nFlags, point.x, point.y);
    }
    void OnMouseMove(UINT nFlags, CPoint point)
    {
        Record("mousemove %u %d %d", nFlags, point.x, point.y);
    }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Record("wheel %u %d %d %d", nFlags, zDelta, pt.x, pt.y);
        // TRUE reports the wheel message as handled.
        return TRUE;
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("keydown %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("char %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("deadchar %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnSysDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Record("sysdeadchar %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // The pointer is NULL when the message carries no control handle in lParam, as with a
        // window's own scroll bar; both scroll cases in the table send 0 there.
        Record("hscroll %u %u %s", nSBCode, nPos, pScrollBar == NULL ? "null" : "bar");
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        Record("vscroll %u %u %s", nSBCode, nPos, pScrollBar == NULL ? "null" : "bar");
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        Record("timer %u", (UINT)nIDEvent);
    }
    void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        // Comparing with this checks that the handle in wParam was turned back into the very C++
        // object that owns the window, not into a temporary wrapper.
        Record("contextmenu %s %d %d", pWnd == this ? "self" : "other", pos.x, pos.y);
    }
    void OnNcRButtonUp(UINT nHitTest, CPoint point)
    {
        Record("ncrbuttonup %u %d %d", nHitTest, point.x, point.y);
    }
    void OnNcRButtonDblClk(UINT nHitTest, CPoint point)
    {
        Record("ncrbuttondblclk %u %d %d", nHitTest, point.x, point.y);
    }
    void OnNcMButtonDown(UINT nHitTest, CPoint point)
    {
        Record("ncmbuttondown %u %d %d", nHitTest, point.x, point.y);
    }
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
    {
        // The section may be NULL, which must not reach %s. Both this format and the table's
        // narrow literal need a build where TCHAR is char.
        Record("settingchange %u %s", uFlags, lpszSection == NULL ? "null" : lpszSection);
    }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam)
    {
        Record("user %u %ld", (UINT)wParam, (long)lParam);
        return 42;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM lParam)
    {
        Record("registered %u %ld", (UINT)wParam, (long)lParam);
        return 43;
    }
    void OnRange(UINT nID)
    {
        Record("range %u", nID);
    }
    BOOL OnCommandEx(UINT nID)
    {
        Record("commandex %u", nID);
        // An ON_COMMAND_EX handler decides by its result whether the command is done: TRUE ends
        // the routing, FALSE would let the search go on to further handlers.
        return TRUE;
    }
    void OnButtonClicked()
    {
        Record("clicked");
    }
    void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Record("notify code=%d id=%u", (int)pNMHDR->code, (UINT)pNMHDR->idFrom);
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDispatchWnd, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_DEADCHAR()
ON_WM_SYSDEADCHAR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_TIMER()
ON_WM_CONTEXTMENU()
ON_WM_NCRBUTTONUP()
ON_WM_NCRBUTTONDBLCLK()
ON_WM_NCMBUTTONDOWN()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_APP + 1, OnUserMessage)
ON_REGISTERED_MESSAGE(kRegistered, OnRegistered)
ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, OnRange)
ON_COMMAND_EX(ID_TEST_APPCMD, OnCommandEx)
ON_BN_CLICKED(kButton, OnButtonClicked)
ON_NOTIFY(NM_CLICK, kNotifyChild, OnChildNotify)
END_MESSAGE_MAP()

// A command target whose map chains to nothing.
class CNoBaseTarget : public CCmdTarget
{
  public:
    void OnCmd()
    {
        Record("nobase");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP_NOBASE(CNoBaseTarget)
ON_COMMAND(ID_TEST_APPCMD, OnCmd)
END_MESSAGE_MAP_NOBASE()

class MessageMap : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The child is created second because it needs the parent's handle, and it takes
        // kNotifyChild as its control id, the id the parent's ON_NOTIFY entry is bound to.
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), _T("dispatch"), WS_POPUP | WS_VISIBLE,
                                   CRect(10, 10, 410, 310), NULL, 0));
        ASSERT_TRUE(m_child.Create(NULL, _T("child"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_wnd,
                                   kNotifyChild));
        // Creating and showing a window already sends it messages such as WM_SIZE, whose handler
        // records; without this a test would start with that text.
        g_last.clear();
    }
    void TearDown() override
    {
        m_child.DestroyWindow();
        m_wnd.DestroyWindow();
    }
    CDispatchWnd m_wnd;
    CReflectingChild m_child;
};

struct DispatchCase
{
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
    // Only the two ON_MESSAGE style cases carry a result to compare; a handler that really
    // returned -1 could not be checked this way.
    LRESULT result; // -1: not checked
};

// Expected texts are the packed words taken apart. Mouse coordinates are signed: x = -5 travels as
// 0xFFFB and must come back as -5, not 65531. Key messages hold the repeat count in the low word
// of lParam and the flags in the high word: 0x20290002 gives count 2 and flags 0x2029, printed as
// 8233. The wheel packs keys low and distance high in wParam, here 8 and -120.
const DispatchCase kDispatchCases[] = {
    {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), "size 0 300 200", -1},
    {"lbuttondown with negative x", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 17),
     "lbuttondown 5 -5 17", -1},
    {"mousemove", WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(33, 44), "mousemove 8 33 44", -1},
    {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)(short)-120), MAKELPARAM(100, 200),
     "wheel 8 -120 100 200", -1},
    {"keydown", WM_KEYDOWN, VK_F5, 0x003F0003, "keydown 116 3 63", -1},
    {"char", WM_CHAR, 'a', 0x001E0001, "char 97 1 30", -1},
    {"dead char", WM_DEADCHAR, '^', 0x00290001, "deadchar 94 1 41", -1},
    {"system dead char", WM_SYSDEADCHAR, '`', 0x20290002, "sysdeadchar 96 2 8233", -1},
    {"hscroll thumb", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1234), 0, "hscroll 5 1234 null", -1},
    {"vscroll line", WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "vscroll 1 0 null", -1},
    {"timer", WM_TIMER, 17, 0, "timer 17", -1},
    {"nc right button up", WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(-20, 30), "ncrbuttonup 2 -20 30", -1},
    {"nc right double click", WM_NCRBUTTONDBLCLK, HTSYSMENU, MAKELPARAM(40, 5), "ncrbuttondblclk 3 40 5", -1},
    {"nc middle button down", WM_NCMBUTTONDOWN, HTBORDER, MAKELPARAM(7, 8), "ncmbuttondown 18 7 8", -1},
    {"setting change", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, (LPARAM) "WindowMetrics",
     "settingchange 42 WindowMetrics", -1},
    {"setting change without section", WM_SETTINGCHANGE, 0, 0, "settingchange 0 null", -1},
    {"user message", WM_APP + 1, 7, -9, "user 7 -9", 42},
    {"registered message", kRegistered, 8, 10, "registered 8 10", 43},
    {"command range", WM_COMMAND, MAKEWPARAM(ID_TEST_RANGE_FIRST + 3, 0), 0, "range 32013", -1},
    {"command ex", WM_COMMAND, MAKEWPARAM(ID_TEST_APPCMD, 0), 0, "commandex 32003", -1},
};

TEST_F(MessageMap, EachSignatureGetsDecodedArguments)
{
    for (const DispatchCase& c : kDispatchCases)
    {
        SCOPED_TRACE(c.name);
        // Otherwise a message that reached no handler would be judged by the text of the case
        // before it.
        g_last.clear();
        LRESULT lResult = m_wnd.SendMessage(c.msg, c.wParam, c.lParam);
        EXPECT_EQ(c.expected, g_last);
        if (c.result != -1)
        {
            EXPECT_EQ(c.result, lResult);
        }
    }
}

// Beside the dispatch window: a window of a class without a timer handler, and one of a class
// deriving from the dispatch window's with a timer handler of its own.
class CQuietWnd : public CWnd
{
  public:
    void OnSize(UINT, int, int)
    {
        Record("quiet size");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQuietWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CDerivedDispatchWnd : public CDispatchWnd
{
  public:
    void OnTimer(UINT_PTR nIDEvent)
    {
        Record("derived timer %u", (UINT)nIDEvent);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedDispatchWnd, CDispatchWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(MessageMap, EachClassAnswersAMessageWithItsOwnHandlerEveryTime)
{
    CQuietWnd quiet;
    CDerivedDispatchWnd derived;
    ASSERT_TRUE(
        quiet.CreateEx(0, AfxRegisterWndClass(0), _T("quiet"), WS_POPUP, CRect(0, 0, 40, 40), NULL, 0));
    ASSERT_TRUE(
        derived.CreateEx(0, AfxRegisterWndClass(0), _T("derived"), WS_POPUP, CRect(0, 0, 40, 40), NULL, 0));
    // Each window twice, in both orders: a handler found for one class, or none found, is never
    // the answer for another class.
    struct
    {
        CWnd* pWnd;
        UINT msg;
        const char* expected;
    } steps[] = {{&m_wnd, WM_TIMER, "timer 17"},
                 {&quiet, WM_TIMER, ""},
                 {&derived, WM_TIMER, "derived timer 17"},
                 {&quiet, WM_SIZE, "quiet size"},
                 {&derived, WM_SIZE, "size 0 20 10"},
                 {&derived, WM_TIMER, "derived timer 17"},
                 {&quiet, WM_TIMER, ""},
                 {&m_wnd, WM_TIMER, "timer 17"},
                 {&m_wnd, WM_SIZE, "size 0 20 10"},
                 {&quiet, WM_SIZE, "quiet size"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.expected);
        g_last.clear();
        // The one lParam serves both messages: a size handler reads 20 by 10 from it, and the
        // timer handler is given only the id 17 from wParam.
        step.pWnd->SendMessage(step.msg, step.msg == WM_TIMER ? 17 : SIZE_RESTORED, MAKELPARAM(20, 10));
        EXPECT_EQ(step.expected, g_last);
    }
    quiet.DestroyWindow();
    derived.DestroyWindow();
}

// Windows of more classes than the places a handler found is kept in, each class answering a timer
// with its own number: at least two share a place.
template <typename TNumber> class CNumberedWnd : public CWnd
{
  public:
    void OnTimer(UINT_PTR)
    {
        Record("numbered %d", TNumber::value);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_TEMPLATE_MESSAGE_MAP(CNumberedWnd, TNumber, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

template <int... n> std::vector<std::unique_ptr<CWnd>> NumberedWindows(std::integer_sequence<int, n...>)
{
    std::vector<std::unique_ptr<CWnd>> windows;
    (windows.push_back(std::make_unique<CNumberedWnd<std::integral_constant<int, n>>>()), ...);
    return windows;
}

const int kNumberedClasses = 300;
// Stops the build if the cache grows to 300 places or more, since then the test could pass without
// two classes ever sharing one.
static_assert(kNumberedClasses > (int)AFX_THREAD_STATE::kMsgCacheSlots, "two classes must share a place");

TEST(MessageMapClasses, EachOfManyClassesAnswersWithItsOwnHandler)
{
    std::vector<std::unique_ptr<CWnd>> windows =
        NumberedWindows(std::make_integer_sequence<int, kNumberedClasses>());
    for (const std::unique_ptr<CWnd>& p : windows)
        ASSERT_TRUE(
            p->CreateEx(0, AfxRegisterWndClass(0), _T("numbered"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    // The second round asks each class again after all the others have looked up the same message,
    // so a place filled by another class in between would show as a wrong number.
    for (int round = 0; round < 2; round++)
        for (size_t i = 0; i < windows.size(); i++)
        {
            g_last.clear();
            windows[i]->SendMessage(WM_TIMER, 1);
            EXPECT_EQ("numbered " + std::to_string(i), g_last);
        }
    for (const std::unique_ptr<CWnd>& p : windows)
        p->DestroyWindow();
}

// Stands apart from the table because wParam must be the handle of a window that exists only once
// the fixture has been set up.
TEST_F(MessageMap, ContextMenuNamesTheWindowAndScreenPoint)
{
    m_wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)m_wnd.m_hWnd, MAKELPARAM(120, 130));
    EXPECT_EQ("contextmenu self 120 130", g_last);
}

TEST_F(MessageMap, ButtonClickReachesParentMap)
{
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, _T("BUTTON"), _T("OK"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                CRect(60, 0, 120, 30), &m_wnd, kButton));
    // BM_CLICK makes the button act as if pressed, and it then sends its parent WM_COMMAND with
    // BN_CLICKED and its id, so the notification comes from a real control.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ("clicked", g_last);
    button.DestroyWindow();
}

// Each of the two codes has an entry in just one of the two maps, so the test settles who handles
// it, not which window is asked first.
TEST_F(MessageMap, NotificationGoesToParentAndReflectedOneToChild)
{
    // The header is filled by hand, with the child as sender, and sent to the parent as a control
    // would send it.
    NMHDR nm = {m_child.m_hWnd, kNotifyChild, (UINT)NM_CLICK};
    EXPECT_EQ(5, m_wnd.SendMessage(WM_NOTIFY, kNotifyChild, (LPARAM)&nm));
    EXPECT_EQ("notify code=-2 id=4711", g_last);

    // The parent has no handler for a double click: the child handles it as its own.
    nm.code = (UINT)NM_DBLCLK;
    EXPECT_EQ(77, m_wnd.SendMessage(WM_NOTIFY, kNotifyChild, (LPARAM)&nm));
    EXPECT_EQ("reflect code=-3 id=4711", g_last);
}

TEST(MessageMapNoBase, MapWithoutBaseDispatchesItsOwnEntries)
{
    CNoBaseTarget target;
    g_last.clear();
    EXPECT_TRUE(target.OnCmdMsg(ID_TEST_APPCMD, CN_COMMAND, NULL, NULL));
    EXPECT_EQ("nobase", g_last);
    // With no base map to go on to, the search ends after the target's own entries, and a command
    // not among them is reported as unhandled.
    EXPECT_FALSE(target.OnCmdMsg(ID_TEST_VIEWCMD, CN_COMMAND, NULL, NULL));
}

// Checks that the object is tied to its window before CreateEx returns, early enough for its own
// map to receive the creation messages. Both handlers pass on the base result, because FALSE from
// the first or -1 from the second would make the creation fail.
class CCreateSpy : public CWnd
{
  public:
    BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        // The handle must already be stored in the object when this first handler runs, not only
        // after CreateEx is done.
        sawNcCreate = m_hWnd != NULL;
        return CWnd::OnNcCreate(lpcs);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        sawCreate = lstrcmp(lpcs->lpszName, _T("spy")) == 0;
        return CWnd::OnCreate(lpcs);
    }
    bool sawNcCreate = false;
    bool sawCreate = false;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateSpy, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowHooks, WindowSeesItsOwnCreateMessages)
{
    CCreateSpy spy;
    ASSERT_TRUE(spy.CreateEx(0, AfxRegisterWndClass(0), _T("spy"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    EXPECT_TRUE(spy.sawNcCreate);
    EXPECT_TRUE(spy.sawCreate);
    // The permanent lookup yields only objects attached to a handle, never a temporary one made
    // for the call.
    EXPECT_EQ(&spy, CWnd::FromHandlePermanent(spy.m_hWnd));
    spy.DestroyWindow();
    // Destroying the window also detaches the object, which is left without a handle.
    EXPECT_EQ(NULL, spy.m_hWnd);
}
} // namespace
