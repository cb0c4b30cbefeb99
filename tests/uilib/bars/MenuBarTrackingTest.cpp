// Keyboard access to the menu bar through the feature plugged into a frame: Alt alone, Alt again,
// an F10 accelerator, Alt+letter dropping a popup with its first item selected.
#include "BarsTestApp.h"
#include "ScreenInput.h"
#include "TestSupport.h"
#include "uilib/bars/MenuBar.h"
#include "uilib/bars/MenuBarFeature.h"
#include "uilib/bars/TBMenuBtn.h"
#include <gtest/gtest.h>
#include <map>

using namespace testing_support;

namespace
{
// A frame that hands its messages to the feature first and answers the popup requests from
// its own copies of the menus.
class CMenuBarHost : public CFrameWnd
{
  public:
    // Not owned. It stays null until SetUp has plugged the feature in, and TearDown clears it
    // before deleting the feature.
    SECMenuBarFeature* m_pFeature = nullptr;
    // Top-level menus by resource id, loaded on the first request or put in by a test that has to
    // know the handles.
    std::map<UINT, HMENU> m_menus;
    ~CMenuBarHost() override
    {
        // DestroyMenu frees the submenus too, so handles got from GetSubMenu must not be destroyed
        // separately.
        for (auto& m : m_menus)
            ::DestroyMenu(m.second);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // TRUE tells the pump that the message is used up, so it is neither translated nor
        // dispatched.
        if (m_pFeature != nullptr && m_pFeature->PreTranslateMessage(pMsg))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The request for a popup: wParam is the menu's resource id, lParam the position of the
        // top-level item, and the result is the handle of its submenu.
        if (message == SECMenuBarMessages::GetMenuMessage())
        {
            // A reference into the map: an unknown id gets a null entry, and the load below stores
            // the handle in it, so later requests return the same menu.
            HMENU& hMenu = m_menus[(UINT)wParam];
            if (hMenu == NULL)
                hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(wParam));
            *pResult = (LRESULT)::GetSubMenu(hMenu, (int)lParam);
            return TRUE;
        }
        if (m_pFeature != nullptr)
        {
            LRESULT lResult = 0;
            m_pFeature->OnWndMsg(message, wParam, lParam, &lResult);
            // The feature reports through this flag whether it took the message; the return value
            // of OnWndMsg isn't used. Otherwise the message goes on to the frame.
            if (m_pFeature->m_bMsgConsumed)
            {
                *pResult = lResult;
                return TRUE;
            }
        }
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Lets the free function PumpFrame reach the current test's frame; set in SetUp and cleared in
// TearDown.
CMenuBarHost* s_pHost = nullptr;

// The application's pump: the frame sees each message first.
void PumpFrame(DWORD ms)
{
    // The unsigned difference from this start stays right even if the tick count wraps round.
    DWORD start = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            if (s_pHost == nullptr || !s_pHost->PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        // Taken after the queue is drained. With ms = 150 and 40 elapsed the wait is at most 110;
        // without the check below, ms - elapsed would wrap to a huge wait once the time is over.
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}

class MenuBarTrackingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_pHost = new CMenuBarHost;
        s_pHost = m_pHost;
        ASSERT_TRUE(m_pHost->Create(NULL, _T("Menüleiste"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(60, 60, 560, 400)));
        // MFC would otherwise grey the popup items that have no command handler in the frame.
        m_pHost->m_bAutoMenuEnable = FALSE;
        m_pHost->EnableDocking(CBRS_ALIGN_ANY);
        m_pBar = new SECMenuBar;
        ASSERT_TRUE(m_pBar->CreateEx(0, m_pHost, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F, _T("Menü")));
        m_pBar->m_bAutoDelete = TRUE;
        // Docking makes a dock bar the parent, but the owner stays the host, which answers the
        // popup requests.
        m_pBar->SetOwner(m_pHost);
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pHost->DockControlBar(m_pBar);
        ASSERT_TRUE(m_pBar->LoadMenus(2, IDM_TB_MENU, IDM_BMP_MENU));
        // Leaves "&Farben" at index 3 as the only visible button; the Alt tests count on that
        // index.
        m_pBar->SwitchMenu(IDM_BMP_MENU);
        m_pFeature = new SECMenuBarFeature;
        ASSERT_TRUE(m_pFeature->PlugInTo(m_pHost));
        m_pFeature->AttachMenuBar(m_pBar);
        // Set last, so that the host starts forwarding messages when the feature is already
        // plugged in and has its bar.
        m_pHost->m_pFeature = m_pFeature;
        m_pHost->RecalcLayout();
        ::SetForegroundWindow(m_pHost->m_hWnd);
        // Key input goes to the focus window of the foreground thread, so the host needs both
        // before a test queues keys.
        m_pHost->SetFocus();
        PumpFrame(100);
    }
    void TearDown() override
    {
        // A failed test may leave the bar in menu mode, which has to end while the feature and the
        // bar still exist.
        if (m_pBar->IsMenuMode())
            m_pBar->ExitMenuMode();
        // Destroying the window sends further messages through OnWndMsg, so the pointer is cleared
        // before the feature is deleted and the window destroyed.
        m_pHost->m_pFeature = nullptr;
        delete m_pFeature;
        m_pHost->DestroyWindow();
        s_pHost = nullptr;
        PumpMessages(10);
    }

    CMenuBarHost* m_pHost = nullptr;
    SECMenuBar* m_pBar = nullptr;
    SECMenuBarFeature* m_pFeature = nullptr;
};

struct PopupSeen
{
    BOOL bSeen = FALSE;
    BOOL bFirstSelected = FALSE;
    // Filled in by the test before the timer starts; the popup whose first item is watched.
    HMENU hMenu = NULL;
};
PopupSeen* s_pSeen = nullptr;

// An open popup runs its own message loop, so the test's code doesn't go on meanwhile. That loop
// still dispatches timers, which makes a timer procedure the place to watch the popup and to close
// it.
void CALLBACK WatchPopup(HWND, UINT, UINT_PTR, DWORD)
{
    // #32768 is the window class Windows uses for popup menus. The search isn't limited to this
    // program, so the selection is checked on the test's own menu.
    HWND hPopup = ::FindWindow(_T("#32768"), NULL);
    if (hPopup == NULL || !::IsWindowVisible(hPopup) || s_pSeen == nullptr)
        return;
    s_pSeen->bSeen = TRUE;
    if (s_pSeen->hMenu != NULL && (::GetMenuState(s_pSeen->hMenu, 0, MF_BYPOSITION) & MF_HILITE))
    {
        s_pSeen->bFirstSelected = TRUE;
        ::EndMenu();
    }
}
} // namespace

TEST_F(MenuBarTrackingTest, AltAloneFocusesTheFirstButtonAndAltAgainLeaves)
{
    // Alt counts as pressed alone because its release follows with no other key between.
    QueueKeys({{VK_MENU, true}, {VK_MENU, false}});
    PumpFrame(150);
    ASSERT_TRUE(m_pBar->IsMenuMode());
    EXPECT_TRUE(m_pBar->GetButton(3)->HasStyle(SEC_TBBS_HOT)) << "the first visible menu button";
    QueueKeys({{VK_MENU, true}, {VK_MENU, false}});
    PumpFrame(150);
    EXPECT_FALSE(m_pBar->IsMenuMode());
    EXPECT_FALSE(m_pBar->GetButton(3)->HasStyle(SEC_TBBS_HOT));
}

TEST_F(MenuBarTrackingTest, AnF10AcceleratorKeepsAltFromActivatingTheBar)
{
    // Plain F10, without modifiers. Windows treats F10 as a menu key like Alt, and an accelerator
    // on it turns off the bar's activation by Alt as well.
    ACCEL accel = {FVIRTKEY, VK_F10, ID_BMP_PLAIN};
    m_pHost->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
    QueueKeys({{VK_MENU, true}, {VK_MENU, false}});
    PumpFrame(150);
    EXPECT_FALSE(m_pBar->IsMenuMode());
    ::DestroyAcceleratorTable(m_pHost->m_hAccelTable);
    // The table is destroyed, so the frame must not keep its handle for the messages still to
    // come.
    m_pHost->m_hAccelTable = NULL;
}

TEST_F(MenuBarTrackingTest, AltAndTheMnemonicDropThePopupWithItsFirstItemSelected)
{
    PopupSeen seen;
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDM_BMP_MENU));
    // Puts the test's copy where the host looks first, so the popup shown is the very menu whose
    // state is watched. The host destroys it later.
    m_pHost->m_menus[IDM_BMP_MENU] = hMenu;
    seen.hMenu = ::GetSubMenu(hMenu, 0);
    s_pSeen = &seen;
    // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, WatchPopup);
    QueueKeys({{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}});
    PumpFrame(300);
    ULONGLONG until = NowMs() + 2000;
    while (!seen.bFirstSelected && NowMs() < until)
        PumpFrame(30);
    ::KillTimer(NULL, nTimer);
    // The record lives on this function's stack, so the timer procedure must not find it after the
    // test ends.
    s_pSeen = nullptr;
    if (!seen.bFirstSelected)
        ::EndMenu();
    PumpFrame(50);
    EXPECT_TRUE(seen.bSeen);
    EXPECT_TRUE(seen.bFirstSelected);
    // Closing the popup must end menu mode too, not fall back to a focused button.
    EXPECT_FALSE(m_pBar->IsMenuMode());
}

TEST_F(MenuBarTrackingTest, EscapeEndsMenuModeAndTheKeysGoBackToTheFrame)
{
    QueueKeys({{VK_MENU, true}, {VK_MENU, false}});
    PumpFrame(150);
    ASSERT_TRUE(m_pBar->IsMenuMode());
    QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    PumpFrame(150);
    EXPECT_FALSE(m_pBar->IsMenuMode());
    // With the keyboard hook gone a plain key reaches the frame's queue again.
    MSG msg;
    // Clears leftover key messages, so that the WM_KEYDOWN awaited below can only come from the
    // keys queued next.
    while (::PeekMessage(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
    {
    }
    QueueKeys({{'Q', true}, {'Q', false}});
    BOOL bSeen = PumpUntil(
        [&] { return ::PeekMessage(&msg, NULL, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != FALSE; }, 500);
    EXPECT_TRUE(bSeen);
}

namespace
{
struct MoveSeen
{
    HMENU hFirst = NULL, hSecond = NULL;
    BOOL bRightSent = FALSE;
    BOOL bSecondSelected = FALSE;
};
MoveSeen* s_pMove = nullptr;

void CALLBACK WatchMove(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_pMove == nullptr)
        return;
    // The highlight lasts over several timer ticks, so bRightSent makes sure Right is sent once. A
    // second one could move on past the popup the test waits for.
    if (!s_pMove->bRightSent && (::GetMenuState(s_pMove->hFirst, 0, MF_BYPOSITION) & MF_HILITE))
    {
        s_pMove->bRightSent = TRUE;
        QueueKeys({{VK_RIGHT, true}, {VK_RIGHT, false}});
    }
    else if (s_pMove->bRightSent && (::GetMenuState(s_pMove->hSecond, 0, MF_BYPOSITION) & MF_HILITE))
    {
        s_pMove->bSecondSelected = TRUE;
        ::EndMenu();
    }
}
} // namespace

TEST_F(MenuBarTrackingTest, RightOnAPlainItemOpensTheNextPopup)
{
    // Replaces the colour menu chosen in SetUp, because moving to a next popup takes at least two
    // visible buttons.
    m_pBar->SwitchMenu(IDM_TB_MENU);
    m_pHost->RecalcLayout();
    PumpFrame(50);
    MoveSeen seen;
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDM_TB_MENU));
    m_pHost->m_menus[IDM_TB_MENU] = hMenu;
    // The popups of "&Datei" and "&Ansicht", neighbours on the bar.
    seen.hFirst = ::GetSubMenu(hMenu, 0);
    seen.hSecond = ::GetSubMenu(hMenu, 1);
    s_pMove = &seen;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, WatchMove);
    QueueKeys({{VK_MENU, true}, {'D', true}, {'D', false}, {VK_MENU, false}});
    // The loop ends as soon as the second popup is seen; the three seconds only limit a failing
    // run.
    ULONGLONG until = NowMs() + 3000;
    while (!seen.bSecondSelected && NowMs() < until)
        PumpFrame(30);
    ::KillTimer(NULL, nTimer);
    s_pMove = nullptr;
    if (!seen.bSecondSelected)
        ::EndMenu();
    PumpFrame(50);
    EXPECT_TRUE(seen.bRightSent) << "the first popup opened with its first item selected";
    EXPECT_TRUE(seen.bSecondSelected) << "the next popup opened";
}

namespace
{
// Steps through the open "&Datei" popup: down to its submenu item, Right, then watches which
// popup opens.
struct SubmenuSeen
{
    HMENU hFirst = NULL, hSub = NULL, hSecond = NULL;
    // 0 waits for the first item, 1 has sent Down and waits for the second, 2 has sent Right and
    // watches what opens.
    int nStep = 0;
    ULONGLONG ullRight = 0;
    BOOL bSubOpened = FALSE;
    BOOL bNextOpened = FALSE;
    BOOL bDone = FALSE;
};
SubmenuSeen* s_pSub = nullptr;

BOOL IsHilited(HMENU hMenu, int nPos)
{
    return (::GetMenuState(hMenu, nPos, MF_BYPOSITION) & MF_HILITE) != 0;
}

void CALLBACK WatchSubmenu(HWND, UINT, UINT_PTR, DWORD)
{
    SubmenuSeen* p = s_pSub;
    if (p == nullptr || p->bDone)
        return;
    // Moves on only when the highlight shows that the previous key has arrived, so the keys can't
    // overtake the menu.
    if (p->nStep == 0 && IsHilited(p->hFirst, 0))
    {
        p->nStep = 1;
        QueueKeys({{VK_DOWN, true}, {VK_DOWN, false}});
    }
    else if (p->nStep == 1 && IsHilited(p->hFirst, 1))
    {
        p->nStep = 2;
        p->ullRight = NowMs();
        QueueKeys({{VK_RIGHT, true}, {VK_RIGHT, false}});
    }
    else if (p->nStep == 2)
    {
        // Both flags are recorded and neither ends the watch, because the submenu might open and
        // the bar still move on afterwards.
        if (IsHilited(p->hSub, 0))
            p->bSubOpened = TRUE;
        if (IsHilited(p->hSecond, 0))
            p->bNextOpened = TRUE;
        // Give a wrongly posted move to the next popup time to arrive before ending.
        if (NowMs() - p->ullRight > 400)
        {
            p->bDone = TRUE;
            ::EndMenu();
        }
    }
}
} // namespace

TEST_F(MenuBarTrackingTest, RightOnAnItemWithASubmenuOpensTheSubmenuNotTheNextPopup)
{
    m_pBar->SwitchMenu(IDM_TB_MENU);
    m_pHost->RecalcLayout();
    PumpFrame(50);
    SubmenuSeen seen;
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDM_TB_MENU));
    m_pHost->m_menus[IDM_TB_MENU] = hMenu;
    seen.hFirst = ::GetSubMenu(hMenu, 0);
    // Null if the item at position 1 has no submenu. The ASSERT below then ends the test, as Right
    // would rightly move to the next popup.
    seen.hSub = ::GetSubMenu(seen.hFirst, 1);
    seen.hSecond = ::GetSubMenu(hMenu, 1);
    ASSERT_NE(nullptr, seen.hSub);
    s_pSub = &seen;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, WatchSubmenu);
    QueueKeys({{VK_MENU, true}, {'D', true}, {'D', false}, {VK_MENU, false}});
    ULONGLONG until = NowMs() + 4000;
    while (!seen.bDone && NowMs() < until)
        PumpFrame(30);
    ::KillTimer(NULL, nTimer);
    s_pSub = nullptr;
    if (!seen.bDone)
        ::EndMenu();
    PumpFrame(100);
    // Without step 2 Right was never sent, and the check that the next popup stayed closed would
    // pass without meaning anything.
    EXPECT_EQ(2, seen.nStep) << "the popup opened and the submenu item was reached";
    EXPECT_TRUE(seen.bSubOpened) << "the submenu opened with its first item selected";
    EXPECT_FALSE(seen.bNextOpened) << "the bar did not move on to the next popup";
}
