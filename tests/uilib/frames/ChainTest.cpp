// Listener chains on real windows and dialogs: who sees a message and what it returns, how the
// chain subclasses and restores, what destroying the host does, and listeners that leave or die
// while their chain dispatches.
#include "FramesTestIds.h"
#include "TestSupport.h"
#include "AfxState.h"
#include "uilib/frames/plugins/WndListener.h"
#include <functional>
#include <string>
#include <vector>

using namespace tessaron::foundation;
using namespace testing_support;

namespace
{
// A message from the application's private range, which DefWindowProc answers with 0. The host's
// result is not 0, so a return value shows whether the host's procedure ran.
const UINT WM_TESTMSG = WM_APP + 1;
const LRESULT HOST_RESULT = 7;

// The shared log of who saw the test message, in call order: listeners add their name, the host
// adds W and a foreign subclasser F. Tests clear it before a message whose route they compare.
std::vector<std::string> g_seen;
std::function<void(HWND, UINT)> g_onHost; // runs inside the host's own procedure

// Joins the log with single spaces, so that a whole route compares as one string such as "A B W".
std::string Seen()
{
    std::string s;
    for (const std::string& name : g_seen)
        s += (s.empty() ? "" : " ") + name;
    return s;
}

// Logs the test message and answers it with HOST_RESULT. The hook runs for the test message and
// for WM_NCDESTROY, and the latter still goes on to DefWindowProc.
LRESULT CALLBACK HostWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TESTMSG || message == WM_NCDESTROY)
    {
        if (message == WM_TESTMSG)
            g_seen.push_back("W");
        if (g_onHost)
        {
            // Calls a copy, so that the hook may replace or clear g_onHost while it is running.
            auto onHost = g_onHost;
            onHost(hWnd, message);
        }
        if (message == WM_TESTMSG)
            return HOST_RESULT;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

// A dialog procedure returns whether it handled the message; the value SendMessage gets back has
// to be stored in DWLP_MSGRESULT first. Unlike HostWndProc, it does not run g_onHost.
INT_PTR CALLBACK PlainDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_TESTMSG)
        return FALSE;
    g_seen.push_back("W");
    ::SetWindowLongPtr(hWnd, DWLP_MSGRESULT, HOST_RESULT);
    return TRUE;
}

LRESULT CALLBACK ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Has to hold the replaced procedure before the next message arrives, because ForeignProc forwards
// everything to it.
WNDPROC g_pfnBeforeForeign = NULL;

// A subclasser that takes no notice of the chain's leaving: it goes on calling the procedure it
// found, so that procedure has to keep working after the last listener is gone.
LRESULT CALLBACK ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TESTMSG)
        g_seen.push_back("F");
    return ::CallWindowProc(g_pfnBeforeForeign, hWnd, message, wParam, lParam);
}

// A later subclasser that follows the chain's protocol: told that the chain leaves, it calls the
// procedure the chain replaced instead.
WNDPROC g_pfnBeforeCooperative = NULL;

LRESULT CALLBACK CooperativeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam carries the procedure that leaves and lParam the one to call instead. The comparison
    // ignores notices about other procedures, and the switch comes before the forwarding below, so
    // the notice itself already takes the new route.
    if (message == SECWndListener::RemoveFromChainMessage() && (WNDPROC)wParam == g_pfnBeforeCooperative)
        g_pfnBeforeCooperative = (WNDPROC)lParam;
    if (message == WM_TESTMSG)
        g_seen.push_back("F");
    return ::CallWindowProc(g_pfnBeforeCooperative, hWnd, message, wParam, lParam);
}

void RegisterHostClass(LPCTSTR lpszName, int cbExtra)
{
    WNDCLASS wc = {};
    // The class stays registered for the whole process and a second registration under the same
    // name would fail. The extra bytes are therefore fixed by the first call, and a different size
    // needs a different class name.
    if (::GetClassInfo(::GetModuleHandle(NULL), lpszName, &wc))
        return;
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.lpszClassName = lpszName;
    wc.cbWndExtra = cbExtra;
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    ::RegisterClass(&wc);
}

enum HostKind
{
    HOST_WINDOW,
    HOST_DIALOG
};

// Makes one of the two host types, neither with a parent window: a modeless dialog, whose messages
// reach a dialog procedure, or a plain window with HostWndProc.
HWND MakeHost(HostKind kind)
{
    if (kind == HOST_DIALOG)
        return ::CreateDialogParam(::GetModuleHandle(NULL), MAKEINTRESOURCE(IDD_PLAIN), NULL, PlainDlgProc,
                                   0);
    RegisterHostClass(_T("HelvonChainHost"), 0);
    return ::CreateWindow(_T("HelvonChainHost"), _T("Host"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                          ::GetModuleHandle(NULL), NULL);
}

// A scripted listener: it logs its name, records what it was given, and then applies the flags,
// the result and the callback a test has set on it.
class CTestListener : public SECWndListener
{
  public:
    explicit CTestListener(const char* pszName) : m_name(pszName)
    {
    }

    std::string m_name;
    UINT m_nFlags = 0;
    // Needed beside the value, so that setting a result of 0 differs from setting none.
    bool m_bSetResult = false;
    LRESULT m_lResultToSet = 0;
    std::function<void(CTestListener*)> m_onMessage; // may delete the listener
    MSG m_current = {};
    // Starts at -1, so that the 0 expected from Default() proves that the handler ran and stored
    // it.
    LRESULT m_lDefault = -1;

  protected:
    LRESULT OnTestMessage(WPARAM, LPARAM)
    {
        g_seen.push_back(m_name);
        // Copied, because GetCurrentMessage points into MFC's thread state, which holds other
        // contents once the chain has returned.
        m_current = *GetCurrentMessage();
        m_lDefault = Default();
        // Flags and result have to be set before the callback, which may delete this object.
        if (m_nFlags != 0)
            SetChainFlags(m_nFlags);
        if (m_bSetResult)
            SetResult(m_lResultToSet);
        if (m_onMessage)
        {
            // The local copy keeps the running function and its captures alive when the callback
            // resets m_onMessage or deletes the listener. After the call no member may be touched.
            auto onMessage = m_onMessage;
            onMessage(this);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestListener, SECWndListener)
ON_MESSAGE(WM_TESTMSG, OnTestMessage)
END_MESSAGE_MAP()

class ChainTest : public ::testing::Test
{
  protected:
    // The log and the hook are globals and would otherwise carry over from the previous test.
    void SetUp() override
    {
        g_seen.clear();
        g_onHost = nullptr;
    }
    void TearDown() override
    {
        // Cleared before the windows go: destroying a host sends WM_NCDESTROY, and a hook left
        // over could refer to locals of a test body that has already ended.
        g_onHost = nullptr;
        // Some tests destroy their host themselves, hence the check for a live window.
        for (HWND hWnd : m_hosts)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
    }
    // Registers the host for destruction in TearDown. Listeners local to a test body are gone by
    // then, so these hosts outlive them.
    HWND Host(HostKind kind)
    {
        HWND hWnd = MakeHost(kind);
        m_hosts.push_back(hWnd);
        return hWnd;
    }
    std::vector<HWND> m_hosts;
};

// ---- who sees a message, what it returns

struct FlagCase
{
    // Bit 1 keeps the message from later listeners and bit 2 from the window; 255 includes both.
    UINT nFlags;
    bool bSetResult;
    const char* pszSeen;
    // What SendMessage should return: the window's result if the window was reached, otherwise
    // what the listeners left, which is 0 unless one set a result.
    LRESULT lExpected;
};

const FlagCase kFlagCases[] = {
    {0, false, "A B W", HOST_RESULT}, // everybody, the window's result
    {1, false, "A W", HOST_RESULT},   // later listeners skipped
    {2, false, "A B", 0},             // the window skipped: the listeners' result
    {255, false, "A", 0},
    {255, true, "A", 42},
    {0, true, "A B W", HOST_RESULT}, // a result set without flag 2 is not what returns
};

// Runs each flag combination on a window and on a dialog. Taking flags 2 as an example: A and B
// are called, W is not, and 0 comes back because no listener set a result.
TEST_F(ChainTest, FlagsDecideWhoSeesTheMessageAndWhatReturns)
{
    for (HostKind kind : {HOST_WINDOW, HOST_DIALOG})
    {
        for (const FlagCase& c : kFlagCases)
        {
            SCOPED_TRACE(::testing::Message() << (kind == HOST_DIALOG ? "dialog" : "window") << " flags "
                                              << c.nFlags << " result " << c.bSetResult);
            // A new host for each case, so that no case starts on a window that was subclassed
            // before.
            HWND hWnd = Host(kind);
            WNDPROC pfnWnd = (WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC);
            // Plugged in as A, then B, which is also the order in which the chain calls them.
            CTestListener a("A"), b("B");
            a.m_nFlags = c.nFlags;
            a.m_bSetResult = c.bSetResult;
            a.m_lResultToSet = 42;
            ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
            ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
            if (kind == HOST_DIALOG)
            {
                // A dialog is subclassed at its dialog procedure; its window procedure stays.
                EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), pfnWnd);
                EXPECT_EQ((DLGPROC)::GetWindowLongPtr(hWnd, DWLP_DLGPROC), &SECWndListener::ChainDlgProc);
            }
            else
                EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), &SECWndListener::ChainWndProc);

            g_seen.clear();
            EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), c.lExpected);
            EXPECT_EQ(Seen(), c.pszSeen);
            // The flags are per message: the next one goes everywhere.
            a.m_nFlags = 0;
            g_seen.clear();
            EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
            EXPECT_EQ(Seen(), "A B W");
        }
    }
}

TEST_F(ChainTest, TwoListenersSubclassOnceAndTheLastRestores)
{
    for (HostKind kind : {HOST_WINDOW, HOST_DIALOG})
    {
        // The order of leaving matters because the first listener is the one that caused the
        // subclassing; its departure must not end the chain for the other.
        for (bool bFirstLeavesFirst : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << (kind == HOST_DIALOG ? "dialog" : "window")
                                              << " first leaves first " << bFirstLeavesFirst);
            HWND hWnd = Host(kind);
            // Both original procedures are noted before the first plug-in, to compare with what
            // the chain saves and later puts back.
            LONG_PTR pfnWnd = ::GetWindowLongPtr(hWnd, GWLP_WNDPROC);
            LONG_PTR pfnDlg = kind == HOST_DIALOG ? ::GetWindowLongPtr(hWnd, DWLP_DLGPROC) : 0;
            CTestListener a("A"), b("B");
            ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
            SECWndListener_MsgProcInfo_tag* pInfo = SECWndListener::LookupChain(hWnd);
            ASSERT_NE(pInfo, nullptr);
            EXPECT_EQ(pInfo->cbSize, sizeof(SECWndListener_MsgProcInfo_tag));
            // Exactly one of the two saved procedures is set, which tells whether the host was
            // subclassed as a window or as a dialog.
            EXPECT_TRUE((pInfo->pfnOldWndProc != NULL) != (pInfo->pfnOldDlgProc != NULL));
            ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
            // The second listener joins the existing record. A second record would subclass the
            // window twice and call the host through two layers.
            EXPECT_EQ(SECWndListener::LookupChain(hWnd), pInfo);
            EXPECT_EQ(pInfo->pListeners->GetCount(), 2);
            if (kind == HOST_DIALOG)
                EXPECT_EQ((WNDPROC)pInfo->pfnOldDlgProc, (WNDPROC)pfnDlg);
            else
                EXPECT_EQ(pInfo->pfnOldWndProc, (WNDPROC)pfnWnd);

            CTestListener& first = bFirstLeavesFirst ? a : b;
            CTestListener& second = bFirstLeavesFirst ? b : a;
            first.UnPlug();
            EXPECT_FALSE(first.IsPlugged());
            EXPECT_EQ(first.GetHostWnd(), (HWND)NULL);
            // The record has to survive while a listener remains; it goes with the last one, and
            // the original procedure comes back.
            ASSERT_EQ(SECWndListener::LookupChain(hWnd), pInfo);
            g_seen.clear();
            ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
            EXPECT_EQ(Seen(), second.m_name + " W");

            second.UnPlug();
            EXPECT_EQ(SECWndListener::LookupChain(hWnd), nullptr);
            EXPECT_EQ(::GetWindowLongPtr(hWnd, GWLP_WNDPROC), pfnWnd);
            if (kind == HOST_DIALOG)
            {
                EXPECT_EQ(::GetWindowLongPtr(hWnd, DWLP_DLGPROC), pfnDlg);
            }
            g_seen.clear();
            EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
            EXPECT_EQ(Seen(), "W");
        }
    }
}

// The dialog-procedure offset of other windows is the class's own data: the chain must not
// write there.
TEST_F(ChainTest, WindowsWithExtraBytesKeepThem)
{
    // 32 extra bytes are four 8-byte slots. In a 64-bit process DWLP_DLGPROC is offset 8, the
    // second slot, so a chain that took this window for a dialog would overwrite it.
    RegisterHostClass(_T("HelvonExtra32"), 32);
    HWND hWnd = ::CreateWindow(_T("HelvonExtra32"), _T("Extra"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL,
                               NULL, ::GetModuleHandle(NULL), NULL);
    m_hosts.push_back(hWnd);
    // Each slot gets a different pattern, so a value that was overwritten or moved shows up
    // together with its offset.
    for (int i = 0; i < 4; ++i)
        ::SetWindowLongPtr(hWnd, i * 8, (LONG_PTR)0x1111111111111111LL * (i + 1));

    HWND hFrame = Host(HOST_WINDOW);
    // An MDI client needs this structure at creation: here no window menu, and child IDs starting
    // at 0xFF00.
    CLIENTCREATESTRUCT ccs = {NULL, 0xFF00};
    HWND hClient = ::CreateWindow(_T("MDICLIENT"), NULL, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, hFrame, NULL,
                                  ::GetModuleHandle(NULL), &ccs);
    ASSERT_NE(hClient, (HWND)NULL);
    // The class's own data at that offset is not known here, so it is noted and compared after
    // plugging in and again after leaving.
    LONG_PTR clientData = ::GetWindowLongPtr(hClient, DWLP_DLGPROC);

    CTestListener a("A"), c("C");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    ASSERT_TRUE(c.PlugInTo(CWnd::FromHandle(hClient)));
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), &SECWndListener::ChainWndProc);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hClient, GWLP_WNDPROC), &SECWndListener::ChainWndProc);
    g_seen.clear();
    EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
    ::SendMessage(hClient, WM_TESTMSG, 0, 0);
    // The MDI client's own procedure writes nothing to the log, so C stands without a W.
    EXPECT_EQ(Seen(), "A W C");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(::GetWindowLongPtr(hWnd, i * 8), (LONG_PTR)0x1111111111111111LL * (i + 1))
            << "offset " << i * 8;
    EXPECT_EQ(::GetWindowLongPtr(hClient, DWLP_DLGPROC), clientData);
    a.UnPlug();
    c.UnPlug();
    EXPECT_EQ(::GetWindowLongPtr(hClient, DWLP_DLGPROC), clientData);
}

// By the time the host's procedure gets WM_NCDESTROY, the chain has to be dissolved, so that no
// listener still holds a handle that is about to become invalid.
TEST_F(ChainTest, DestroyingTheHostUnplugsAllBeforeItsProcedureSeesNcDestroy)
{
    for (HostKind kind : {HOST_WINDOW, HOST_DIALOG})
    {
        HWND hWnd = Host(kind);
        CTestListener a("A"), b("B");
        ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
        ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
        // -1 means that the hook did not run, which differs from the 0 expected when both
        // listeners are unplugged.
        int nPluggedAtNcDestroy = -1;
        g_onHost = [&](HWND, UINT message) {
            if (message == WM_NCDESTROY)
                nPluggedAtNcDestroy = a.IsPlugged() + b.IsPlugged();
        };
        ::DestroyWindow(hWnd);
        // The dialog host does not run the hook, so the value stays at -1 there; for dialogs just
        // the state afterwards is checked.
        if (kind == HOST_WINDOW)
        {
            EXPECT_EQ(nPluggedAtNcDestroy, 0);
        }
        EXPECT_FALSE(a.IsPlugged());
        EXPECT_FALSE(b.IsPlugged());
        EXPECT_EQ(a.GetHostWnd(), (HWND)NULL);
        EXPECT_EQ(b.GetHostWnd(), (HWND)NULL);
        EXPECT_EQ(SECWndListener::LookupChain(hWnd), nullptr);
        // The hook refers to a, b and the counter of this pass, which end with it.
        g_onHost = nullptr;
    }
}

TEST_F(ChainTest, HandlersSeeTheChainsMessageAndTheStateIsRestored)
{
    HWND hWnd = Host(HOST_WINDOW);
    CTestListener a("A");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Recognisable values are planted in MFC's record of the current message. The chain has to
    // replace them while its handlers run and put them back afterwards, or a handler further out
    // would read the wrong message.
    pState->m_lastSentMsg.hwnd = (HWND)(INT_PTR)0x1234;
    pState->m_lastSentMsg.message = 0x5678;
    ::SendMessage(hWnd, WM_TESTMSG, 11, 22);
    // The handler's copy shows the message the chain is dispatching, not the planted one.
    EXPECT_EQ(a.m_current.hwnd, hWnd);
    EXPECT_EQ(a.m_current.message, WM_TESTMSG);
    EXPECT_EQ(a.m_current.wParam, (WPARAM)11);
    EXPECT_EQ(a.m_current.lParam, (LPARAM)22);
    // Default inside a listener runs nothing: the window gets the message after the chain.
    EXPECT_EQ(a.m_lDefault, 0);
    EXPECT_EQ(pState->m_lastSentMsg.hwnd, (HWND)(INT_PTR)0x1234);
    EXPECT_EQ(pState->m_lastSentMsg.message, 0x5678u);
}

// A plug-in with a command handler and a message handler, each with its own counter, to show when
// the message map is consulted at all.
class CCommandPlugIn : public SECWndPlugIn
{
  public:
    int m_nCommands = 0;
    int m_nMessages = 0;

  protected:
    void OnCommandX()
    {
        ++m_nCommands;
    }
    LRESULT OnTestMessage(WPARAM, LPARAM)
    {
        ++m_nMessages;
        m_bMsgConsumed = TRUE;
        // The value given here becomes the return value of OnWndMsg, instead of the plain TRUE or
        // FALSE of routing.
        SetMsgHandled(5);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandPlugIn, SECWndPlugIn)
ON_COMMAND(4711, OnCommandX)
ON_MESSAGE(WM_TESTMSG, OnTestMessage)
END_MESSAGE_MAP()

TEST_F(ChainTest, PlugInRoutesOnlyWhilePluggedAndLeavesItsHost)
{
    HWND hWnd = Host(HOST_WINDOW);
    // On the heap, so that it can be deleted below while it is still plugged in and its host is
    // alive.
    CCommandPlugIn* pPlugIn = new CCommandPlugIn;
    LRESULT lResult = 0;
    // Before it is plugged in, the plug-in declines messages and commands although its map has
    // entries for both; the counters below stay at 0.
    EXPECT_FALSE(pPlugIn->OnWndMsg(WM_TESTMSG, 0, 0, &lResult));
    EXPECT_FALSE(pPlugIn->OnCmdMsg(4711, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(pPlugIn->DefWindowProc(WM_TESTMSG, 0, 0), 0);
    EXPECT_EQ(pPlugIn->m_nMessages + pPlugIn->m_nCommands, 0);
    // A null host is refused and leaves the plug-in unplugged, so the valid attempt after it still
    // works.
    EXPECT_FALSE(pPlugIn->PlugInTo(NULL));
    EXPECT_FALSE(pPlugIn->IsPlugged());

    ASSERT_TRUE(pPlugIn->PlugInTo(CWnd::FromHandle(hWnd)));
    // The plug-in carries the host's handle as its own without owning the window, so deleting it
    // must not destroy the host.
    EXPECT_EQ(pPlugIn->m_hWnd, hWnd);
    // What a host does: the handled result replaces the routing result.
    EXPECT_EQ(pPlugIn->OnWndMsg(WM_TESTMSG, 0, 0, &lResult), 5);
    EXPECT_TRUE(pPlugIn->m_bMsgConsumed);
    // The handled mark is cleared again by the time OnWndMsg returns, whereas m_bMsgConsumed stays
    // set for the caller to read.
    EXPECT_FALSE(pPlugIn->m_bMsgHandled);
    EXPECT_TRUE(pPlugIn->OnCmdMsg(4711, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(pPlugIn->m_nCommands, 1);
    // CWnd's own handlers never run on the borrowed window.
    EXPECT_FALSE(pPlugIn->OnWndMsg(WM_SIZE, 0, MAKELPARAM(10, 10), &lResult));
    // The answer is 0 and not HOST_RESULT: default processing by a plug-in does not reach the
    // host's procedure.
    EXPECT_EQ(pPlugIn->DefWindowProc(WM_TESTMSG, 0, 0), 0);

    delete pPlugIn;
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
}

TEST_F(ChainTest, ForeignSubclassMadeAfterTheChainWorksAfterItLeaves)
{
    HWND hWnd = Host(HOST_WINDOW);
    // On the heap, so that the test can choose the moment of destruction; deleting a plugged
    // listener also takes it out of the chain.
    CTestListener* pA = new CTestListener("A");
    ASSERT_TRUE(pA->PlugInTo(CWnd::FromHandle(hWnd)));
    // The foreign procedure now sits above the chain and holds the address of ChainWndProc. That
    // address has to stay callable for as long as the window uses ForeignProc.
    g_pfnBeforeForeign = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)ForeignProc);
    EXPECT_EQ(g_pfnBeforeForeign, &SECWndListener::ChainWndProc);
    g_seen.clear();
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "F A W");

    delete pA;
    // Ours is no longer on top: the foreign procedure stays and the chain forwards.
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), ForeignProc);
    g_seen.clear();
    EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
    EXPECT_EQ(Seen(), "F W");

    // A new listener takes the forwarding chain up again instead of stacking a second one.
    CTestListener b("B");
    ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
    // ForeignProc stays on top: subclassing again would put a second chain above it, and one
    // message would then pass through two chains.
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), ForeignProc);
    g_seen.clear();
    EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
    EXPECT_EQ(Seen(), "F B W");
    b.UnPlug();
    g_seen.clear();
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "F W");
    ::DestroyWindow(hWnd);
}

// The subclasser on top hears of the chain's leaving when the last listener goes, not before:
// while a listener remains, it must still call the chain.
TEST_F(ChainTest, ASubclasserOnTopHearsWhenTheLastListenerLeaves)
{
    HWND hWnd = Host(HOST_WINDOW);
    // The procedure the chain replaces, and therefore the one the subclasser should be told to
    // call once the chain is gone.
    const WNDPROC pfnHost = (WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC);
    CTestListener a("A"), b("B");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
    g_pfnBeforeCooperative = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)CooperativeProc);
    ASSERT_EQ(g_pfnBeforeCooperative, &SECWndListener::ChainWndProc);

    a.UnPlug();
    // No notice yet: calling the host directly at this point would cut off B.
    EXPECT_EQ(g_pfnBeforeCooperative, &SECWndListener::ChainWndProc);
    g_seen.clear();
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "F B W");

    b.UnPlug();
    // The last departure sends the notice, and the subclasser now calls the host directly. It
    // stays the window's procedure itself, as the next check shows.
    EXPECT_EQ(g_pfnBeforeCooperative, pfnHost);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), CooperativeProc);
    g_seen.clear();
    EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
    EXPECT_EQ(Seen(), "F W");
    ::DestroyWindow(hWnd);
}

// ---- leaving while the chain dispatches

struct LeaveCase
{
    const char* pszName;
    // Plugs in just A. B and C exist but remain outside the chain, so they count as alive and not
    // plugged.
    bool bOnlyA;
    // Receives the test's own array, not a copy, so a callback that deletes a listener can set its
    // slot to null through a captured pointer.
    std::function<void(CTestListener* [3], HWND)> setup;
    const char* pszSeen;
    bool bPlugged[3]; // after the message, for listeners still alive
    bool bAlive[3];
    // Shows that the chain is still intact after the departure. "W" alone means that the chain is
    // gone, and an empty string belongs to a host that no longer exists.
    const char* pszSeenNext; // a second message
};

// Each case removes a listener, or the host, at a different point of a running dispatch. The order
// seen shows who was still called, and the second message shows what remains of the chain.
TEST_F(ChainTest, ListenersLeavingDuringDispatchAreNotTouchedAgain)
{
    const LeaveCase cases[] = {
        {"A unplugs itself",
         false,
         [](CTestListener* l[3], HWND) { l[0]->m_onMessage = [](CTestListener* p) { p->UnPlug(); }; },
         "A B C W",
         {false, true, true},
         {true, true, true},
         "B C W"},
        {"A unplugs a later one",
         false,
         [](CTestListener* l[3], HWND) {
             CTestListener* pC = l[2];
             // C leaves before its turn, so the dispatch under way must skip it instead of
             // following the list as it was at the start.
             l[0]->m_onMessage = [pC](CTestListener*) { pC->UnPlug(); };
         },
         "A B W",
         {true, true, false},
         {true, true, true},
         "A B W"},
        {"the last leaves",
         true,
         [](CTestListener* l[3], HWND) { l[0]->m_onMessage = [](CTestListener* p) { p->UnPlug(); }; },
         "A W",
         {false, false, false},
         {true, true, true},
         "W"},
        {"A is deleted in its handler",
         false,
         [](CTestListener* l[3], HWND) {
             CTestListener** ppA = &l[0];
             l[0]->m_onMessage = [ppA](CTestListener* p) {
                 // Deletes the listener whose handler is running. That works because OnTestMessage
                 // runs a local copy of this callback and uses no member after it.
                 delete p;
                 *ppA = nullptr;
             };
         },
         "A B C W",
         {false, true, true},
         {false, true, true},
         "B C W"},
        {"A eats the message and is deleted",
         false,
         [](CTestListener* l[3], HWND) {
             CTestListener** ppA = &l[0];
             // The flags are set before A dies, so the dispatch has to remember them without
             // reading A again: B, C and the window are still skipped.
             l[0]->m_nFlags = 255;
             l[0]->m_onMessage = [ppA](CTestListener* p) {
                 delete p;
                 *ppA = nullptr;
             };
         },
         "A",
         {false, true, true},
         {false, true, true},
         "B C W"},
        {"A deletes a later one",
         false,
         [](CTestListener* l[3], HWND) {
             CTestListener** ppC = &l[2];
             l[0]->m_onMessage = [ppC](CTestListener*) {
                 // C is freed before its turn, so the dispatch may not even read it to find out
                 // whether it is still plugged in.
                 delete *ppC;
                 *ppC = nullptr;
             };
         },
         "A B W",
         {true, true, false},
         {true, true, false},
         "A B W"},
        {"the last is deleted",
         true,
         [](CTestListener* l[3], HWND) {
             CTestListener** ppA = &l[0];
             l[0]->m_onMessage = [ppA](CTestListener* p) {
                 delete p;
                 *ppA = nullptr;
             };
         },
         "A W",
         {false, false, false},
         {false, true, true},
         "W"},
        {"the window deletes B",
         false,
         [](CTestListener* l[3], HWND) {
             CTestListener** ppB = &l[1];
             g_onHost = [ppB](HWND, UINT message) {
                 // The hook runs at the window's turn, after the listeners; B is therefore still
                 // seen in this message and missing from the next.
                 if (message == WM_TESTMSG && *ppB != nullptr)
                 {
                     delete *ppB;
                     *ppB = nullptr;
                 }
             };
         },
         "A B C W",
         {true, false, true},
         {true, false, true},
         "A C W"},
        {"A destroys the host",
         false,
         [](CTestListener* l[3], HWND hWnd) {
             // Destroying the host unplugs all three, so B and C are skipped. The original
             // procedure still receives the message that was under way, hence "A W".
             l[0]->m_onMessage = [hWnd](CTestListener*) { ::DestroyWindow(hWnd); };
         },
         "A W",
         {false, false, false},
         {true, true, true},
         ""},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        HWND hWnd = Host(HOST_WINDOW);
        WNDPROC pfnOriginal = (WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC);
        CTestListener* l[3] = {new CTestListener("A"), new CTestListener("B"), new CTestListener("C")};
        for (int i = 0; i < (c.bOnlyA ? 1 : 3); ++i)
            ASSERT_TRUE(l[i]->PlugInTo(CWnd::FromHandle(hWnd)));
        c.setup(l, hWnd);
        g_seen.clear();
        ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
        EXPECT_EQ(Seen(), c.pszSeen);
        // Cleared before the second message, which should show plain routing without a further
        // deletion.
        g_onHost = nullptr;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(l[i] != nullptr, c.bAlive[i]) << "listener " << i;
            if (l[i] != nullptr)
            {
                EXPECT_EQ(l[i]->IsPlugged() != FALSE, c.bPlugged[i]) << "listener " << i;
                // Survivors lose their script, so the second message shows who is in the chain and
                // not another departure.
                l[i]->m_onMessage = nullptr;
                l[i]->m_nFlags = 0;
            }
        }
        if (::IsWindow(hWnd))
        {
            g_seen.clear();
            ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
            EXPECT_EQ(Seen(), c.pszSeenNext);
            if (std::string(c.pszSeenNext) == "W")
            {
                // Once the last listener has left, the window must have its original procedure
                // back, even though the chain was still dispatching when that happened.
                EXPECT_EQ((WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC), pfnOriginal);
            }
        }
        else
        {
            EXPECT_EQ(SECWndListener::LookupChain(hWnd), nullptr);
        }
        // Slots of listeners deleted during the case are null, which delete accepts; the others
        // are freed here, plugged in or not.
        for (CTestListener* p : l)
            delete p;
    }
}

// A listener leaving inside a nested message of its own dispatch: the outer dispatch still
// finishes on a live record.
TEST_F(ChainTest, NestedDispatchKeepsTheRecordUntilTheOuterReturns)
{
    HWND hWnd = Host(HOST_WINDOW);
    CTestListener a("A"), b("B");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
    bool bNested = false;
    a.m_onMessage = [&](CTestListener*) {
        if (bNested)
            return;
        bNested = true;
        // A leaves before the nested message is sent, so that message starts at B.
        a.UnPlug();
        // B is the last listener and leaves two dispatches deep. Freeing the record at that point
        // would pull it from under the outer dispatch, which still has to look for further
        // listeners and call the window.
        b.m_onMessage = [&](CTestListener*) { b.UnPlug(); };
        ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    };
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    // Outer: A; nested: B (leaves, the last); outer goes on without B, window last both times.
    EXPECT_EQ(Seen(), "A B W W");
    // With both dispatches finished, the record must no longer be found.
    EXPECT_EQ(SECWndListener::LookupChain(hWnd), nullptr);
}
} // namespace

namespace
{
// An exception out of a handler stops at the chain: reported as the framework reports one from a
// window procedure, the later listeners skipped, the window still served.
TEST_F(ChainTest, ExceptionsStopAtTheChain)
{
    HWND hWnd = Host(HOST_WINDOW);
    CTestListener a("A"), b("B");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    ASSERT_TRUE(b.PlugInTo(CWnd::FromHandle(hWnd)));
    a.m_onMessage = [](CTestListener*) { AfxThrowNotSupportedException(); };
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A planted value again, this time to show that the restoring also happens when a handler is
    // left by an exception.
    pState->m_lastSentMsg.message = 0x5678;
    {
        MessageBoxes boxes;
        // The report is a message box, which is answered with OK here; the count below requires
        // exactly one.
        boxes.Expect(IDOK);
        EXPECT_EQ(::SendMessage(hWnd, WM_TESTMSG, 0, 0), HOST_RESULT);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(Seen(), "A W");
    EXPECT_EQ(pState->m_lastSentMsg.message, 0x5678u);
    // A must stop throwing before the second message, which shows that the exception removed
    // neither listener from the chain.
    a.m_onMessage = nullptr;
    g_seen.clear();
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "A B W");
}
} // namespace

namespace
{
// A listener plugging another one in from its handler: the newcomer hears the next message.
TEST_F(ChainTest, ListenerPluggedFromAHandlerHearsTheNextMessage)
{
    HWND hWnd = Host(HOST_WINDOW);
    CTestListener a("A"), d("D");
    ASSERT_TRUE(a.PlugInTo(CWnd::FromHandle(hWnd)));
    // D is added while the list is being walked. The dispatch under way must not reach it, so the
    // first route is "A W" and the second "A D W".
    a.m_onMessage = [&d, hWnd](CTestListener* p) {
        d.PlugInTo(CWnd::FromHandle(hWnd));
        // Clears its own callback so that D is plugged in just once. The function being run is the
        // local copy in OnTestMessage, so this does not destroy it midway.
        p->m_onMessage = nullptr;
    };
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "A W");
    EXPECT_TRUE(d.IsPlugged());
    g_seen.clear();
    ::SendMessage(hWnd, WM_TESTMSG, 0, 0);
    EXPECT_EQ(Seen(), "A D W");
}
} // namespace
