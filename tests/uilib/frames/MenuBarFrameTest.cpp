// The MDI frame with a menu bar: keys and the mouse reach the bar through the frame, popups come
// from the frame's menus, the bar follows the active child (menus, a maximised child's icon and
// caption buttons, the child list) and bitmap menus show toolbar images.
#include "FramesIds.h"
#include "SecMdiFixture.h"
#include "uilib/bars/ControlBar.h"
#include "uilib/frames/mdi/ControlBarMDIChildWnd.h"
#include "uilib/bars/MDIMenuBar.h"
#include "uilib/bars/MenuBarFeature.h"
#include "uilib/bars/TBMenuBtn.h"
#include "uilib/bars/ToolBarManager.h"
#include "afxdlgs.h"
#include "uilib/frames/docking/FrameWnd.h"
#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Used for the menu bar of both frame classes below; the two are never children of the same frame.
const UINT kFrameMenuBarID = 0xE8FF;
const UINT kGetHMenu = 0x01E1; // MN_GETHMENU: the menu a popup window shows

// The frame under test with its bar as a member. Help requests and the close command are recorded
// instead of carried out, so a test can trigger them and still have its frame, and layouts are
// counted on their way to the base class.
class CMenuBarTestFrame : public SECMDIFrameWnd
{
  public:
    CMenuBarTestFrame(BOOL bMenuBar, BOOL bBmpMenus)
    {
        // Decides the whole setup before any window exists: `OnCreate` reads this pointer, and
        // with NULL it creates no bar, which leaves the frame with its ordinary window menu.
        m_pMenuBar = bMenuBar ? &m_wndMenuBar : NULL;
        EnableBmpMenus(bBmpMenus);
    }

    // Exists as an object even in a frame without a menu bar, where its window handle stays NULL.
    // Code that uses it after such a setup has to check the handle first, as the fixture's
    // `Destroy` does.
    SECMDIMenuBar m_wndMenuBar;
    std::vector<DWORD_PTR> m_helpAsked; // help requests, taken instead of run
    int m_nOpened = 0;
    int m_nLayouts = 0;
    std::vector<UINT> m_sysCommands; // taken instead of run

    void WinHelp(DWORD_PTR dwData, UINT) override
    {
        // The base class is not called, so no help viewer opens and takes the focus from the test.
        m_helpAsked.push_back(dwData);
    }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        m_nLayouts++;
        SECMDIFrameWnd::RecalcLayout(bNotify);
    }

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class comes first, since docking needs the frame it sets up. Docking is then
        // enabled on the frame and on the bar before the bar is docked.
        if (SECMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (m_pMenuBar == NULL)
            return 0;
        if (!m_wndMenuBar.CreateEx(0, this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kFrameMenuBarID,
                                   _T("Menü")))
            return -1;
        // The first argument is the number of menu IDs that follow. The frame's own menu and the
        // document type's are both loaded here, so a later switch only selects between them.
        m_wndMenuBar.LoadMenus(2, IDR_MB_FRAME, IDR_SECDOC_TYPE);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
        return 0;
    }
    afx_msg void OnOpen()
    {
        m_nOpened++;
    }
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam)
    {
        // The low four bits of a system command are used by the system itself, so they are masked
        // off: 0xF063 counts as `SC_CLOSE`, 0xF060, just like the plain value.
        if ((nID & 0xFFF0) == SC_CLOSE)
        {
            m_sysCommands.push_back(nID & 0xFFF0);
            // Returning here keeps the frame open after a close command; any other system command
            // goes on to the base class.
            return;
        }
        SECMDIFrameWnd::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuBarTestFrame, SECMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_MB_OPEN, OnOpen)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Keys that reached the thread's queue (none does while a keyboard hook eats them).
std::vector<WPARAM> s_keysQueued;

// The application's pump: every message through the PreTranslateMessage walk first; the keys it
// takes are recorded.
void RecordKey(const MSG& msg)
{
    // Only plain key presses are recorded. Alt and keys pressed with it arrive as WM_SYSKEYDOWN
    // and do not appear in the list.
    if (msg.message == WM_KEYDOWN)
        s_keysQueued.push_back(msg.wParam);
}

void Pump(DWORD ms)
{
    PumpAsTheApplication(ms, RecordKey);
}

// Pumps until the condition holds or the time is up and tells which it was. Prefer it to a fixed
// `Pump` wherever there is an event to wait for.
bool PumpFor(const std::function<bool()>& done, DWORD ms)
{
    return PumpAsTheApplicationUntil(done, ms, RecordKey);
}

void Key(WORD vk, bool bDown)
{
    // `SendKey` wants to know whether the key goes up, so the flag is turned round.
    drag_input::SendKey(vk, !bDown);
}

// Watches the open popup from a thread timer (menus run their own loops) and lets the test act
// on every tick while a popup is open.
struct PopupWatch
{
    std::vector<HMENU> seen; // each popup menu once, in the order they opened
    std::function<void(HWND, HMENU)> onTick;
    UINT_PTR nTimer = 0;
    // Counted from construction, not from the popup's opening. A test that uses this limit as a
    // measure sets it again right after creating the watch.
    ULONGLONG ullGiveUp = NowMs() + 5000;

    // A thread timer's callback gets no pointer of ours, so the watch is found through this one
    // slot. Only one watch may exist at a time, which is why the tests that need two put each in a
    // block or function of its own.
    static PopupWatch*& Current()
    {
        static PopupWatch* s_p = nullptr;
        return s_p;
    }
    // A menu's own message loop also dispatches the thread's timers, so this runs while the test
    // itself is stuck inside that loop. It is the only place from which a test can act on an open
    // popup.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        PopupWatch* pWatch = Current();
        // The class name is the system's own for popup menu windows. Such a window may also exist
        // hidden, hence the visibility test.
        HWND hPopup = ::FindWindow(_T("#32768"), NULL);
        if (pWatch == nullptr || hPopup == NULL || !::IsWindowVisible(hPopup))
            return;
        if (NowMs() > pWatch->ullGiveUp)
        {
            // A test whose input went missing fails instead of hanging in the menu's loop.
            ::EndMenu();
            return;
        }
        HMENU hMenu = (HMENU)::SendMessage(hPopup, kGetHMenu, 0, 0);
        // Compares with the last entry only, so a popup that stays open is listed once and one
        // that comes back after another is listed again. A test that appends NULL to mark its work
        // as done changes the last entry: if a popup is still open at the next tick, its menu is
        // added once more.
        if (pWatch->seen.empty() || pWatch->seen.back() != hMenu)
            pWatch->seen.push_back(hMenu);
        if (pWatch->onTick)
            pWatch->onTick(hPopup, hMenu);
    }
    PopupWatch()
    {
        Current() = this;
        // With no window given, the system chooses the timer's ID, and that ID is needed to stop
        // it. The slot is filled first, so the first tick already finds the watch.
        nTimer = ::SetTimer(NULL, 0, 30, Tick);
    }
    ~PopupWatch()
    {
        ::KillTimer(NULL, nTimer);
        // Done after the timer is stopped. A tick that was still queued finds an empty slot and
        // returns.
        Current() = nullptr;
        // A popup left open by a failing test closes here.
        if (::FindWindow(_T("#32768"), NULL) != NULL)
            ::EndMenu();
    }
};

// Gives each test a visible, active frame with a menu bar and without bitmap menus. Tests that
// need another combination call `Make` again, which takes the first frame down before building the
// next.
class MenuBarFrameTest : public ::testing::Test
{
  protected:
    void Make(BOOL bMenuBar, BOOL bBmpMenus)
    {
        if (m_pFrame != nullptr)
            Destroy();
        SecTestTemplate();
        m_pFrame = new CMenuBarTestFrame(bMenuBar, bBmpMenus);
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MB_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_pFrame->SetWindowPos(NULL, 60, 60, 700, 520, SWP_NOZORDER);
        // Makes the frame the application's main window, as it would be in a running program.
        // `Destroy` has to undo this before the window goes.
        AfxGetApp()->m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOW);
        // Simulated keys go to whichever window has the focus, so the frame must be in front
        // before any test sends input.
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
        m_pFrame->RecalcLayout();
        Pump(100);
    }
    void SetUp() override
    {
        Make(TRUE, FALSE);
    }
    void TearDown() override
    {
        Destroy();
    }
    // May be called more than once: without a frame it does nothing, so `TearDown` also works
    // after a test that destroyed its frame itself. Menu mode is left first and the documents are
    // closed while their frame still exists.
    void Destroy()
    {
        if (m_pFrame == nullptr)
            return;
        if (m_pFrame->m_wndMenuBar.m_hWnd != NULL && m_pFrame->m_wndMenuBar.IsMenuMode())
            m_pFrame->m_wndMenuBar.ExitMenuMode();
        SecTestTemplate()->CloseAllDocuments(FALSE);
        Pump(20);
        // MFC ends the message loop when the application's main window is destroyed. Clearing the
        // pointer first lets the following tests go on pumping messages.
        AfxGetApp()->m_pMainWnd = NULL;
        m_pFrame->DestroyWindow();
        // The frame object deletes itself with its window, so the pointer must not be used again.
        m_pFrame = nullptr;
        Pump(20);
    }
    SECMDIMenuBar& Bar()
    {
        return m_pFrame->m_wndMenuBar;
    }
    // The texts of the visible menu buttons, in order.
    std::vector<CString> Visible()
    {
        std::vector<CString> texts;
        for (int i = 0; i < Bar().GetBtnCount(); i++)
        {
            SECStdBtn* pBtn = Bar().GetButton(i);
            // The type is checked before the cast, as the bar also holds buttons that are no menu
            // buttons. The buttons of menus not shown at the moment stay in the bar and are only
            // hidden, so the style tells what the user sees.
            if (pBtn->m_nType == SECStdBtn::BtnMenu && !pBtn->HasStyle(TBBS_HIDDEN))
                texts.push_back(static_cast<SECTBMenuBtn*>(pBtn)->m_strText);
        }
        return texts;
    }
    // The centre of the visible menu button with this text, on the screen.
    CPoint ButtonCentre(LPCTSTR lpszText)
    {
        for (int i = 0; i < Bar().GetBtnCount(); i++)
        {
            SECStdBtn* pBtn = Bar().GetButton(i);
            if (pBtn->m_nType == SECStdBtn::BtnMenu && !pBtn->HasStyle(TBBS_HIDDEN) &&
                static_cast<SECTBMenuBtn*>(pBtn)->m_strText == lpszText)
            {
                CRect rect;
                Bar().GetItemRect(i, rect);
                // The item's rectangle is relative to the bar, while simulated mouse input needs
                // screen coordinates.
                Bar().ClientToScreen(rect);
                return rect.CenterPoint();
            }
        }
        // Records the failure without leaving the test; the returned point only lets the caller
        // carry on to its end.
        ADD_FAILURE() << "no visible button " << (LPCSTR)lpszText;
        return CPoint(0, 0);
    }
    // Opens a new document in an MDI child and pumps for a moment, so that activation and the
    // switch of the bar's menu are over when it returns.
    CDocument* OpenDocument()
    {
        CDocument* pDoc = SecTestTemplate()->OpenDocumentFileEx(NULL, TRUE, FALSE, 0);
        Pump(50);
        return pDoc;
    }
    HMENU Shared()
    {
        return SecTestTemplate()->m_hMenuShared;
    }

    CMenuBarTestFrame* m_pFrame = nullptr;
};

// The two lists differ only in their second entry, so comparing a list with `Visible` tells which
// of the two menus the bar shows.
const std::vector<CString> kFrameMenu = {_T("&Datei"), _T("&Ansicht"), _T("&Fenster")};
const std::vector<CString> kDocumentMenu = {_T("&Datei"), _T("&Dokument"), _T("&Fenster")};
} // namespace

// Follows one command all the way: Alt+D goes through the pump to the bar, the bar drops the
// popup, Enter picks its first item, and the command arrives in the frame's `OnOpen`, which counts
// it.
TEST_F(MenuBarFrameTest, AltAndAMnemonicOpenThePopupFromTheBarAndItsCommandReachesTheFrame)
{
    ASSERT_NE(nullptr, m_pFrame->GetMenuBarFeature());
    EXPECT_EQ(nullptr, ::GetMenu(m_pFrame->m_hWnd)) << "no window menu beside the bar";
    PopupWatch watch;
    // The watch ticks about every 30 milliseconds, so without this flag Enter could be sent again
    // while the popup is closing.
    bool bEntered = false;
    watch.onTick = [&](HWND, HMENU hMenu) {
        // The first item is selected for the keyboard; Enter runs it.
        if (!bEntered && (::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_HILITE) != 0)
        {
            bEntered = true;
            Key(VK_RETURN, true);
            Key(VK_RETURN, false);
        }
    };
    Key(VK_MENU, true);
    Key('D', true);
    Key('D', false);
    Key(VK_MENU, false);
    EXPECT_TRUE(PumpFor([&] { return m_pFrame->m_nOpened == 1; }, 3000));
    ASSERT_EQ(1u, watch.seen.size());
    EXPECT_EQ(::GetSubMenu(m_pFrame->GetDefaultMenu(), 0), watch.seen[0]) << "the frame's own \"&Datei\"";
    EXPECT_FALSE(Bar().IsMenuMode());
}

TEST_F(MenuBarFrameTest, TheFrameAnswersForItsOwnTheDocumentsAndTheCurrentMenu)
{
    const UINT nMsg = ::RegisterWindowMessage(_T("WM_SECGETMENU"));
    HMENU hDefault = m_pFrame->GetDefaultMenu();
    ASSERT_NE(nullptr, hDefault);
    // wParam 0 stands for the menu currently shown, which is the frame's own as long as no
    // document is open. Popup 3 is one past the last of three, and 4711 is no menu at all; both
    // give NULL.
    struct
    {
        WPARAM nMenu;
        LPARAM nPopup;
        HMENU hExpected;
    } const cases[] = {
        {IDR_MB_FRAME, 1, ::GetSubMenu(hDefault, 1)},
        {IDR_SECDOC_TYPE, 1, ::GetSubMenu(Shared(), 1)},
        {0, 2, ::GetSubMenu(hDefault, 2)},
        {IDR_MB_FRAME, 3, NULL},
        {4711, 0, NULL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nMenu);
        EXPECT_EQ((LRESULT)c.hExpected, m_pFrame->SendMessage(nMsg, c.nMenu, c.nPopup));
    }
    OpenDocument();
    // The same request with 0 now gives a popup of the template's shared menu, because an open
    // document has changed the current menu.
    EXPECT_EQ((LRESULT)::GetSubMenu(Shared(), 1), m_pFrame->SendMessage(nMsg, 0, 1)) << "now the document's";
}

// Runs the bar through no child, one child and no child again, comparing both the current menu ID
// and the buttons really visible.
TEST_F(MenuBarFrameTest, TheBarShowsTheActiveChildsMenuAndTheChildListGoesIntoItsWindowPopup)
{
    EXPECT_EQ((UINT)IDR_MB_FRAME, Bar().GetCurrentMenuID());
    EXPECT_EQ(kFrameMenu, Visible());
    CDocument* pDoc = OpenDocument();
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ((UINT)IDR_SECDOC_TYPE, Bar().GetCurrentMenuID());
    EXPECT_EQ(kDocumentMenu, Visible());
    HMENU hWindow = ::GetSubMenu(Shared(), 2);
    // `GetMenuState` returns 0xFFFFFFFF for an item that does not exist, so any other value proves
    // that the first entry of the child list is in this popup.
    EXPECT_NE(0xFFFFFFFFu, ::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND))
        << "the child list in the document menu's \"&Fenster\"";
    // Closing deletes the document together with its child frame, so `pDoc` must not be touched
    // after this.
    pDoc->OnCloseDocument();
    Pump(50);
    EXPECT_EQ((UINT)IDR_MB_FRAME, Bar().GetCurrentMenuID());
    EXPECT_EQ(kFrameMenu, Visible());
}

// Checks that the icon and the caption buttons on the bar depend on the active child being
// maximised: hidden at first, shown on maximising, changed on every switch of child, and hidden
// again on restoring or closing.
TEST_F(MenuBarFrameTest, AMaximisedChildsIconAndCaptionButtonsFollowTheActiveChild)
{
    CDocument* pFirst = OpenDocument();
    CMDIChildWnd* pFirstFrame = (CMDIChildWnd*)CSecMdiFixture::FrameOf(pFirst);
    ASSERT_NE(nullptr, pFirstFrame);
    EXPECT_TRUE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));
    EXPECT_TRUE(Bar().GetSysMenuButton().HasStyle(TBBS_HIDDEN));
    // Two stock icons that are easy to tell apart. They are shared by the system, so the test does
    // not destroy them.
    HICON hFirstIcon = ::LoadIcon(NULL, IDI_WARNING), hSecondIcon = ::LoadIcon(NULL, IDI_QUESTION);
    // Set before the child is maximised, so the bar finds this icon when it first shows the
    // button.
    pFirstFrame->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hFirstIcon);
    m_pFrame->MDIMaximize(pFirstFrame);
    Pump(50);
    EXPECT_FALSE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));
    EXPECT_FALSE(Bar().GetSysMenuButton().HasStyle(TBBS_HIDDEN));
    EXPECT_EQ(hFirstIcon, Bar().GetSysMenuButton().m_hIcon);
    EXPECT_EQ(kDocumentMenu, Visible());

    // A second child opens maximised; switching between the two brings each one's icon.
    CDocument* pSecond = OpenDocument();
    CMDIChildWnd* pSecondFrame = (CMDIChildWnd*)CSecMdiFixture::FrameOf(pSecond);
    ASSERT_NE(nullptr, pSecondFrame);
    pSecondFrame->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hSecondIcon);
    // The second child was already active when it got its icon. Going to the first and back makes
    // the bar fetch the icon again through an ordinary switch.
    m_pFrame->MDIActivate(pFirstFrame);
    Pump(30);
    m_pFrame->MDIActivate(pSecondFrame);
    Pump(30);
    ASSERT_TRUE(pSecondFrame->IsZoomed());
    EXPECT_EQ(hSecondIcon, Bar().GetSysMenuButton().m_hIcon);
    m_pFrame->MDIActivate(pFirstFrame);
    Pump(30);
    EXPECT_EQ(hFirstIcon, Bar().GetSysMenuButton().m_hIcon);
    EXPECT_FALSE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));

    // Restored: both buttons go; a child closed while maximised takes them along too.
    m_pFrame->MDIRestore(pFirstFrame);
    Pump(30);
    EXPECT_TRUE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));
    EXPECT_TRUE(Bar().GetSysMenuButton().HasStyle(TBBS_HIDDEN));
    // Maximised once more, so that closing is tested from the state in which both buttons are
    // visible.
    m_pFrame->MDIMaximize(pFirstFrame);
    Pump(30);
    ASSERT_FALSE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));
    pFirst->OnCloseDocument();
    pSecond->OnCloseDocument();
    Pump(50);
    EXPECT_TRUE(Bar().GetCaptionButtons().HasStyle(TBBS_HIDDEN));
    EXPECT_TRUE(Bar().GetSysMenuButton().HasStyle(TBBS_HIDDEN));
    EXPECT_EQ(kFrameMenu, Visible());
}

namespace
{
// Moves the real cursor near a point (step 0) and onto it (step 1): the popup's first move only
// sets where the mouse was.
void MoveStep(CPoint pt, int nStep)
{
    // Step 0 stops three pixels to the left and step 1 lands on the point itself. For x = 200 the
    // cursor goes to 197 and then to 200, which gives the popup a real movement to react to.
    CPoint ptTo(pt.x - (nStep == 0 ? 3 : 0), pt.y);
    drag_input::SendMouse(0, &ptTo);
}

void ClickFrame(CPoint pt)
{
    drag_input::SendMouse(0, &pt);
    drag_input::SendMouse(MOUSEEVENTF_LEFTDOWN);
    drag_input::SendMouse(MOUSEEVENTF_LEFTUP);
}

// The second press follows at once and without a move between, so the system sees it within the
// double-click time and distance.
void DoubleClickFrame(CPoint pt)
{
    ClickFrame(pt);
    drag_input::SendMouse(MOUSEEVENTF_LEFTDOWN);
    drag_input::SendMouse(MOUSEEVENTF_LEFTUP);
}

// A point in the middle of the MDI client, away from the bar and its popups.
CPoint ClientPoint(SECMDIFrameWnd* pFrame)
{
    CRect rect;
    ::GetWindowRect(pFrame->m_hWndMDIClient, &rect);
    // Sixty pixels in from the right edge and forty up from the bottom: a client ending at 740,
    // 560 gives the point 680, 520.
    return CPoint(rect.right - 60, rect.bottom - 40);
}

// Red and other pixels of the open popup's window.
struct PopupPixels
{
    int nRed = 0;
    int nGreen = 0;
    // The smallest x at which red was found, or -1 as long as there is none.
    int xFirstRed = -1;
    bool bRead = false;

    void Read(HWND hPopup)
    {
        ::UpdateWindow(hPopup);
        RECT rc;
        ::GetClientRect(hPopup, &rc);
        HDC hDC = ::GetDC(hPopup);
        // Goes through the whole client area pixel by pixel, since the counts are compared with
        // the size of an image and a sample would not do.
        for (int y = 0; y < rc.bottom; y++)
            for (int x = 0; x < rc.right; x++)
            {
                const COLORREF c = ::GetPixel(hDC, x, y);
                if (c == RGB(0xFF, 0, 0))
                {
                    nRed++;
                    // Rows are read from top to bottom, so a later row can have red further to the
                    // left than an earlier one. The minimum is therefore kept, not the first hit.
                    if (xFirstRed < 0 || x < xFirstRed)
                        xFirstRed = x;
                }
                nGreen += c == RGB(0, 0xC0, 0);
            }
        ::ReleaseDC(hPopup, hDC);
        bRead = true;
    }
};
} // namespace

// Opens the same popup once from the menu bar and once from the window menu and looks at its
// pixels, as both ways must end in the same drawing of the toolbar images.
TEST_F(MenuBarFrameTest, BitmapMenusShowTheToolbarImagesInPopupsOfTheBarAndOfTheWindowMenu)
{
    for (BOOL bMenuBar : {TRUE, FALSE})
    {
        SCOPED_TRACE(bMenuBar ? "menu bar" : "window menu");
        // Replaces the frame from `SetUp`, because bitmap menus are switched on in the frame's
        // constructor.
        Make(bMenuBar, TRUE);
        ASSERT_TRUE(m_pFrame->AddMenuImages(IDR_MB_TOOLBAR));
        EXPECT_EQ(bMenuBar != FALSE, m_pFrame->GetMenuBarFeature() != nullptr);
        EXPECT_EQ(bMenuBar == FALSE, ::GetMenu(m_pFrame->m_hWnd) != NULL);
        PopupPixels pixels;
        // Declared after `pixels` and so destroyed before it: the callback, which refers to
        // `pixels`, has stopped by the time they go.
        PopupWatch watch;
        watch.onTick = [&](HWND hPopup, HMENU) {
            // The pixels are read once only, as reading again would add to the counts. The menu is
            // then ended on each tick until it is gone.
            if (!pixels.bRead)
                pixels.Read(hPopup);
            ::EndMenu();
        };
        Key(VK_MENU, true);
        Key('D', true);
        Key('D', false);
        Key(VK_MENU, false);
        EXPECT_TRUE(PumpFor([&] { return pixels.bRead; }, 3000));
        Pump(50);
        // All 90 red pixels must be there and no more: a clipped, stretched or doubly drawn image
        // changes the number.
        EXPECT_EQ(10 * 9, pixels.nRed) << "the image of \"&Öffnen\"";
        EXPECT_EQ(0, pixels.nGreen) << "\"&Speichern\" has no handler: disabled, its image embossed";
        EXPECT_GE(pixels.xFirstRed, 3);
        EXPECT_LE(pixels.xFirstRed, 8) << "in the image column";
    }
}

// The frame's filter draws the buttons only when no bar does it. Exactly one of the two may be
// responsible, so the filter must be off with the bar and on without it.
TEST_F(MenuBarFrameTest, TheBarTakesTheMaximisedChildsButtonsOverFromTheCaptionButtonFilter)
{
    for (BOOL bMenuBar : {TRUE, FALSE})
    {
        SCOPED_TRACE(bMenuBar);
        Make(bMenuBar, FALSE);
        SECMsgFilter* pList =
            m_pFrame->GetMsgFilter()->FindOrCreateFilter(SECMDIFrameWnd::filterButtonList, NULL, -1);
        ASSERT_NE(nullptr, pList);
        EXPECT_EQ(bMenuBar == FALSE, pList->IsEnabled() != FALSE);
    }
}

// With both options off the frame must behave like an ordinary one: no plug-in is created, adding
// images is refused, and requests for the current menu are answered from the window's menu.
TEST_F(MenuBarFrameTest, WithoutBitmapMenusTheWindowMenuStaysTheSystemsAndTheFrameHasNoPlugIn)
{
    Make(FALSE, FALSE);
    EXPECT_EQ(nullptr, m_pFrame->m_pMenuPlugIn);
    EXPECT_FALSE(m_pFrame->AddMenuImages(IDR_MB_TOOLBAR));
    const UINT nMsg = ::RegisterWindowMessage(_T("WM_SECGETMENU"));
    EXPECT_EQ((LRESULT)::GetSubMenu(::GetMenu(m_pFrame->m_hWnd), 1), m_pFrame->SendMessage(nMsg, 0, 1))
        << "the window's menu is the current one";
}

// Switches the menu once with the layout put off and once without. The buttons change at once in
// both cases; what differs is whether the layout runs inside the call or is only noted in the idle
// flags.
TEST_F(MenuBarFrameTest, AFrameLayingTheBarOutLaterOnlyMarksItsIdleFlagsOnASwitch)
{
    OpenDocument();
    m_pFrame->m_bDelayMenuBarLayout = TRUE;
    // Both records are reset right before the switch, so what is found afterwards comes from the
    // switch alone.
    m_pFrame->m_nIdleFlags = 0;
    m_pFrame->m_nLayouts = 0;
    // -1 stands for no child menu and brings back the frame's own, as the next check shows.
    m_pFrame->SwitchMenuBarMenu((UINT)-1);
    EXPECT_EQ(kFrameMenu, Visible());
    EXPECT_EQ((UINT)(idleNotify | idleLayout), m_pFrame->m_nIdleFlags & (idleNotify | idleLayout));
    EXPECT_EQ(0, m_pFrame->m_nLayouts) << "not laid out yet";

    // Switching back without the delay must do the opposite: at least one layout has run on return
    // and no flag is left for idle time.
    m_pFrame->m_bDelayMenuBarLayout = FALSE;
    m_pFrame->m_nIdleFlags = 0;
    m_pFrame->SwitchMenuBarMenu(IDR_SECDOC_TYPE);
    EXPECT_EQ(kDocumentMenu, Visible());
    EXPECT_EQ(0u, m_pFrame->m_nIdleFlags & (idleNotify | idleLayout));
    EXPECT_GE(m_pFrame->m_nLayouts, 1) << "laid out at once";
}

// The MDI child around a floating bar has a menu ID of its own, but the user should go on seeing
// the document's menu while it is active.
TEST_F(MenuBarFrameTest, ABarFloatingAsAnMDIChildShowsTheDocumentsMenu)
{
    SECControlBar* pBar = new SECControlBar;
    pBar->m_szDefault = CSize(120, 60);
    ASSERT_TRUE(pBar->Create(m_pFrame, _T("Leiste"), WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, 0x600));
    pBar->m_bAutoDelete = TRUE;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pBar->GetParentFrame());
    ASSERT_NE(nullptr, pChild);
    m_pFrame->MDIActivate(pChild);
    Pump(30);
    EXPECT_EQ((UINT)IDR_SEC_BAR_MDICHILD, Bar().GetCurrentMenuID());
    EXPECT_EQ(kDocumentMenu, Visible()) << "the menu of the application's document type";
    // The current ID differs from the document type's while the menu bit is the same, which means
    // the bar shows the same set of buttons for both IDs.
    EXPECT_EQ(Bar().GetMenuBit(IDR_SECDOC_TYPE), Bar().GetCurrentMenuBit());
}

// Opens the first popup with the keyboard, moves the mouse over the two other buttons and clicks
// beside them. The list of popups seen, ended by a NULL, records the whole course in its order.
TEST_F(MenuBarFrameTest, TheMouseSwitchesPopupsAlongTheBarAndAClickElsewhereEndsTheMenu)
{
    HMENU hDefault = m_pFrame->GetDefaultMenu();
    const CPoint ptView = ButtonCentre(_T("&Ansicht")), ptWindow = ButtonCentre(_T("&Fenster"));
    const CPoint ptElsewhere = ClientPoint(m_pFrame);
    // Puts the cursor away from the bar first, so that a position left over from an earlier test
    // does not select a button.
    drag_input::SendMouse(0, &ptElsewhere);
    Pump(50);
    PopupWatch watch;
    // Counts the moves over both targets. 0 and 1 are the two steps to the second button; 2 and 3,
    // less 2, are the two steps to the third. Each pair waits for the popup before it to have
    // opened.
    int nMoves = 0;
    watch.onTick = [&](HWND, HMENU hMenu) {
        // Slide along the bar a tick at a time (moves queued together merge), then click beside
        // the popups.
        if (hMenu == ::GetSubMenu(hDefault, 0) && watch.seen.size() == 1 && nMoves < 2)
            MoveStep(ptView, nMoves++);
        else if (hMenu == ::GetSubMenu(hDefault, 1) && watch.seen.size() == 2 && nMoves < 4)
            MoveStep(ptWindow, nMoves++ - 2);
        else if (hMenu == ::GetSubMenu(hDefault, 2) && watch.seen.size() == 3)
        {
            watch.seen.push_back(NULL); // done once
            ClickFrame(ptElsewhere);
        }
    };
    Key(VK_MENU, true);
    Key('D', true);
    Key('D', false);
    Key(VK_MENU, false);
    PumpFor([&] { return watch.seen.size() == 4 && ::FindWindow(_T("#32768"), NULL) == NULL; }, 4000);
    const std::vector<HMENU> expected = {::GetSubMenu(hDefault, 0), ::GetSubMenu(hDefault, 1),
                                         ::GetSubMenu(hDefault, 2), NULL};
    // Compares the order as well as the content, so a popup that was skipped or dropped twice
    // fails here.
    EXPECT_EQ(expected, watch.seen);
    Pump(100);
    HWND hPopup = ::FindWindow(_T("#32768"), NULL);
    // The system can keep a popup window around without showing it, so a hidden one counts as
    // closed.
    EXPECT_TRUE(hPopup == NULL || !::IsWindowVisible(hPopup)) << "the click closed the popup";
    EXPECT_FALSE(Bar().IsMenuMode());
}

TEST_F(MenuBarFrameTest, AClickElsewhereEndsMenuModeAndKeysReachTheWindowsAgain)
{
    // Alt pressed and released alone puts the bar into menu mode without opening a popup.
    Key(VK_MENU, true);
    Key(VK_MENU, false);
    Pump(100);
    ASSERT_TRUE(Bar().IsMenuMode());
    s_keysQueued.clear();
    // F5 serves as a probe: as long as menu mode holds the keyboard, the key never reaches the
    // thread's queue and so is not recorded.
    Key(VK_F5, true);
    Key(VK_F5, false);
    Pump(50);
    EXPECT_TRUE(s_keysQueued.empty()) << "menu mode takes the keys";
    ClickFrame(ClientPoint(m_pFrame));
    Pump(100);
    EXPECT_FALSE(Bar().IsMenuMode());
    s_keysQueued.clear();
    Key(VK_F5, true);
    Key(VK_F5, false);
    Pump(50);
    // Exactly one entry is expected: the key gets through again after the click, and it does so
    // once.
    EXPECT_EQ(std::vector<WPARAM>{VK_F5}, s_keysQueued) << "no keyboard hook left behind";
}

// The click that closes the menu falls on the very icon that opens it. It must be used up by
// closing, or the menu would drop again at once.
TEST_F(MenuBarFrameTest, AClickOnTheFramesIconClosesItsOpenSystemMenuWithoutOpeningItAgain)
{
    CRect rectWindow;
    m_pFrame->GetWindowRect(&rectWindow);
    // The middle of the first button-sized cell in the caption. With the window's left edge at 60,
    // a frame of 4 and a cell of 18 the x is 60 + 4 + 9 = 73.
    const CPoint ptIcon(rectWindow.left + ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXSIZE) / 2,
                        rectWindow.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYSIZE) / 2);
    PopupWatch watch;
    watch.ullGiveUp = NowMs() + 3000;
    watch.onTick = [&](HWND, HMENU) {
        if (watch.seen.size() == 1)
        {
            watch.seen.push_back(NULL); // done once
            ClickFrame(ptIcon);
        }
    };
    Key(VK_MENU, true);
    Key(VK_SPACE, true);
    Key(VK_SPACE, false);
    Key(VK_MENU, false);
    PumpFor([&] { return watch.seen.size() == 2 && ::FindWindow(_T("#32768"), NULL) == NULL; }, 2000);
    Pump(200);
    // Two entries are the menu and the NULL mark. Had the menu opened again, a later tick would
    // have added a third.
    ASSERT_EQ(2u, watch.seen.size()) << "not opened again";
    EXPECT_EQ(::GetSystemMenu(m_pFrame->m_hWnd, FALSE), watch.seen[0]);
    // Past this time the watch itself ends the menu, so being earlier shows that the click closed
    // it.
    EXPECT_LT(NowMs(), watch.ullGiveUp);
    EXPECT_TRUE(m_pFrame->m_sysCommands.empty());
    HWND hPopup = ::FindWindow(_T("#32768"), NULL);
    EXPECT_TRUE(hPopup == NULL || !::IsWindowVisible(hPopup));
}

// Here a double click falls on the icon while the system menu is open. The first press closes the
// menu and the pair together must run its default item, which the frame records as a close command
// instead of closing.
TEST_F(MenuBarFrameTest, AltSpaceOpensTheFramesSystemMenuAndADoubleClickOnTheIconRunsItsDefault)
{
    HMENU hSystem = ::GetSystemMenu(m_pFrame->m_hWnd, FALSE);
    CRect rectWindow;
    m_pFrame->GetWindowRect(&rectWindow);
    // The icon at the caption's left.
    const CPoint ptIcon(rectWindow.left + ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXSIZE) / 2,
                        rectWindow.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYSIZE) / 2);
    PopupWatch watch;
    watch.onTick = [&](HWND, HMENU) {
        if (watch.seen.size() == 1)
        {
            watch.seen.push_back(NULL); // done once
            DoubleClickFrame(ptIcon);
        }
    };
    Key(VK_MENU, true);
    Key(VK_SPACE, true);
    Key(VK_SPACE, false);
    Key(VK_MENU, false);
    PumpFor([&] { return !m_pFrame->m_sysCommands.empty(); }, 3000);
    Pump(100);
    ASSERT_EQ(2u, watch.seen.size());
    EXPECT_EQ(hSystem, watch.seen[0]);
    // The whole list is compared, so a command that arrived twice fails too.
    EXPECT_EQ(std::vector<UINT>{SC_CLOSE}, m_pFrame->m_sysCommands) << "once, the default item";
    HWND hPopup = ::FindWindow(_T("#32768"), NULL);
    EXPECT_TRUE(hPopup == NULL || !::IsWindowVisible(hPopup)) << "the menu is closed";
}

// Opens the child's system menu from the bar with the mouse and picks the close item with the
// keyboard. The command has to go to the child: the frame's record stays empty while the child's
// window disappears.
TEST_F(MenuBarFrameTest, TheMaximisedChildsIconOnTheBarDropsTheChildsMenuWhoseCommandsAreTheChilds)
{
    CMDIChildWnd* pChild = (CMDIChildWnd*)CSecMdiFixture::FrameOf(OpenDocument());
    ASSERT_NE(nullptr, pChild);
    m_pFrame->MDIMaximize(pChild);
    Pump(50);
    SECCapMenuBtn& btn = Bar().GetSysMenuButton();
    ASSERT_FALSE(btn.HasStyle(TBBS_HIDDEN));
    CPoint ptIcon(btn.m_x + btn.m_cx / 2, btn.m_y + btn.m_cy / 2);
    Bar().ClientToScreen(&ptIcon);
    // Kept as a plain handle, since the child's object is gone once the child closes, while
    // `IsWindow` can still be asked about the handle.
    const HWND hChild = pChild->m_hWnd;
    HMENU hChildMenu = ::GetSystemMenu(hChild, FALSE);
    // The close item, chosen with the keyboard.
    int nClose = -1;
    // The item is looked up by its command, so the test does not depend on how many entries the
    // system puts in front of it.
    for (int i = 0; i < ::GetMenuItemCount(hChildMenu); i++)
        if (::GetMenuItemID(hChildMenu, i) == SC_CLOSE)
            nClose = i;
    ASSERT_GE(nClose, 0);
    PopupWatch watch;
    bool bChosen = false;
    watch.onTick = [&](HWND, HMENU hMenu) {
        // Each tick makes one step: Enter if the close item is highlighted, otherwise one Down.
        // This gets past separators and disabled entries without counting them.
        if ((::GetMenuState(hMenu, (UINT)nClose, MF_BYPOSITION) & MF_HILITE) != 0 && !bChosen)
        {
            bChosen = true;
            Key(VK_RETURN, true);
            Key(VK_RETURN, false);
        }
        else if (!bChosen)
        {
            Key(VK_DOWN, true);
            Key(VK_DOWN, false);
        }
    };
    ClickFrame(ptIcon);
    PumpFor([&] { return !::IsWindow(hChild); }, 4000);
    Pump(50);
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(hChildMenu, watch.seen[0]) << "the child's own system menu";
    EXPECT_FALSE(::IsWindow(hChild)) << "its close item closed the child";
    EXPECT_TRUE(m_pFrame->m_sysCommands.empty()) << "and nothing of it reached the frame";
    EXPECT_EQ(kFrameMenu, Visible());
}

TEST_F(MenuBarFrameTest, ADoubleClickOnTheMaximisedChildsIconClosesTheChild)
{
    // A second document stays open to show that only the active child is closed.
    CDocument* pOther = OpenDocument();
    CMDIChildWnd* pChild = (CMDIChildWnd*)CSecMdiFixture::FrameOf(OpenDocument());
    ASSERT_NE(nullptr, pChild);
    m_pFrame->MDIMaximize(pChild);
    Pump(50);
    SECCapMenuBtn& btn = Bar().GetSysMenuButton();
    ASSERT_FALSE(btn.HasStyle(TBBS_HIDDEN));
    CPoint ptIcon(btn.m_x + btn.m_cx / 2, btn.m_y + btn.m_cy / 2);
    Bar().ClientToScreen(&ptIcon);
    const HWND hChild = pChild->m_hWnd, hOther = CSecMdiFixture::FrameOf(pOther)->m_hWnd;
    // Has no action of its own. It is there to end the menu if the second press fails to, and its
    // time limit shows afterwards whether it had to.
    PopupWatch watch;
    watch.ullGiveUp = NowMs() + 3000;
    DoubleClickFrame(ptIcon);
    PumpFor([&] { return !::IsWindow(hChild); }, 3000);
    Pump(100);
    EXPECT_LT(NowMs(), watch.ullGiveUp) << "the second press closed the menu the first one dropped";
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_TRUE(::IsWindow(hOther)) << "only the child whose icon it was";
    EXPECT_TRUE(m_pFrame->m_sysCommands.empty());
    HWND hPopup = ::FindWindow(_T("#32768"), NULL);
    EXPECT_TRUE(hPopup == NULL || !::IsWindowVisible(hPopup));
}

// Uses the real context menu twice, first to float the docked bar and then to dock it again, and
// notes the state of the items on the way.
TEST_F(MenuBarFrameTest, TheBarsContextMenuFloatsItAsAnMDIChildAndDocksItBack)
{
    SECControlBar* pBar = new SECControlBar;
    pBar->m_szDefault = CSize(120, 80);
    ASSERT_TRUE(pBar->Create(m_pFrame, _T("Leiste"), WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, 0x610));
    pBar->m_bAutoDelete = TRUE;
    // The flags are set before the first right click, as the menu is built from them at that
    // moment.
    pBar->m_dwExStyle |= BAR_EX_CONTEXT_MENU | 0x20;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();
    Pump(50);
    CDockBar* pLeft = pBar->m_pDockBar;
    ASSERT_NE(nullptr, pLeft);

    // Right click on the bar, the last item of its menu (the one the frame added).
    struct MenuSeen
    {
        bool bFloatItem = false;
        bool bChecked = false;
        bool bHideGreyed = false;
    };
    // Runs one complete right click and choice. The bar's place is read anew on each call, because
    // the bar lies in a dock bar the first time and in an MDI child the second.
    auto chooseFloatItem = [&](MenuSeen& seen) {
        CRect rect;
        pBar->GetWindowRect(&rect);
        const CPoint pt = rect.CenterPoint();
        PopupWatch watch;
        watch.onTick = [&](HWND, HMENU hMenu) {
            // Acts on the first tick only. The mark added next also tells the waiting loop below
            // that the keys have been sent.
            if (watch.seen.size() != 1)
                return;
            watch.seen.push_back(NULL);
            const int nCount = ::GetMenuItemCount(hMenu);
            seen.bFloatItem = ::GetMenuItemID(hMenu, nCount - 1) == ID_SEC_FLOAT_AS_MDICHILD;
            seen.bChecked = (::GetMenuState(hMenu, ID_SEC_FLOAT_AS_MDICHILD, MF_BYCOMMAND) & MF_CHECKED) != 0;
            seen.bHideGreyed = (::GetMenuState(hMenu, 43040, MF_BYCOMMAND) & MF_GRAYED) != 0;
            // With nothing selected, Up goes to the last item, which is the one the frame
            // appended; Enter then runs it.
            Key(VK_UP, true);
            Key(VK_UP, false);
            Key(VK_RETURN, true);
            Key(VK_RETURN, false);
        };
        drag_input::SendMouse(0, &pt);
        drag_input::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        drag_input::SendMouse(MOUSEEVENTF_RIGHTUP);
        PumpFor([&] { return watch.seen.size() == 2; }, 3000);
        // The command runs after the menu has closed, so the bar needs this time before the test
        // looks at its new state.
        Pump(150);
    };
    MenuSeen first;
    chooseFloatItem(first);
    EXPECT_TRUE(first.bFloatItem);
    EXPECT_FALSE(first.bChecked);
    // Fatal, because the second round expects a floating bar and would otherwise test something
    // else.
    ASSERT_TRUE(pBar->IsFloatingAsMDIChild());
    EXPECT_TRUE(pBar->GetParentFrame()->IsKindOf(RUNTIME_CLASS(SECControlBarMDIChildWnd)));

    MenuSeen second;
    chooseFloatItem(second);
    EXPECT_TRUE(second.bFloatItem);
    EXPECT_TRUE(second.bChecked);
    EXPECT_TRUE(second.bHideGreyed);
    EXPECT_FALSE(pBar->IsFloatingAsMDIChild());
    EXPECT_EQ(pLeft, pBar->m_pDockBar) << "back at its old place";
}

namespace
{
// The single-document frame with a menu bar.
class CSdiMenuBarFrame : public SECFrameWnd
{
  public:
    CSdiMenuBarFrame()
    {
        // Set in the constructor for the same reason as in the MDI frame: the pointer has to be
        // there before the window is created.
        m_pMenuBar = &m_wndMenuBar;
    }
    SECMenuBar m_wndMenuBar;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (SECFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_wndMenuBar.CreateEx(0, this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kFrameMenuBarID,
                                   _T("Menü")))
            return -1;
        // A single menu is loaded, as this frame has no children that could bring another.
        m_wndMenuBar.LoadMenus(1, IDR_MB_FRAME);
        m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar, AFX_IDW_DOCKBAR_TOP);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSdiMenuBarFrame, SECFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()
} // namespace

TEST(SdiMenuBarFrame, TheSingleDocumentFrameServesItsMenuBarToo)
{
    CSdiMenuBarFrame* pFrame = new CSdiMenuBarFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MB_FRAME, WS_OVERLAPPEDWINDOW));
    pFrame->SetWindowPos(NULL, 80, 80, 500, 300, SWP_NOZORDER);
    // This test has no fixture, so it saves the main window itself and puts it back at the end.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->SetForegroundWindow();
    pFrame->SetFocus();
    pFrame->RecalcLayout();
    Pump(100);
    EXPECT_EQ(nullptr, ::GetMenu(pFrame->m_hWnd));
    ASSERT_NE(nullptr, pFrame->m_pMenuFeature);
    HMENU hMenu = pFrame->GetDefaultMenu();
    const UINT nMsg = ::RegisterWindowMessage(_T("WM_SECGETMENU"));
    // The same requests as for the MDI frame: by ID, by 0 for the current menu, and with an
    // unknown ID, which gives 0.
    EXPECT_EQ((LRESULT)::GetSubMenu(hMenu, 1), pFrame->SendMessage(nMsg, IDR_MB_FRAME, 1));
    EXPECT_EQ((LRESULT)::GetSubMenu(hMenu, 2), pFrame->SendMessage(nMsg, 0, 2));
    EXPECT_EQ(0, pFrame->SendMessage(nMsg, 4711, 0));
    {
        // The block ends the watch, and with it the timer, before the frame is destroyed.
        PopupWatch watch;
        watch.onTick = [&](HWND, HMENU) { ::EndMenu(); };
        Key(VK_MENU, true);
        Key('A', true);
        Key('A', false);
        Key(VK_MENU, false);
        PumpFor([&] { return !watch.seen.empty(); }, 3000);
        Pump(50);
        ASSERT_EQ(1u, watch.seen.size());
        EXPECT_EQ(::GetSubMenu(hMenu, 1), watch.seen[0]) << "\"&Ansicht\" from the bar";
    }
    // Put back before the frame is destroyed, so the application's main window is not the one
    // going away.
    AfxGetApp()->m_pMainWnd = pOldMain;
    pFrame->DestroyWindow();
    Pump(20);
}

// Without a menu bar, the frame's menu resource is its window menu.
TEST(SdiMenuBarFrame, AFrameWithoutAMenuBarShowsItsMenuResourceAsTheWindowMenu)
{
    SECFrameWnd* pFrame = new SECFrameWnd; // deletes itself when destroyed
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MB_FRAME, WS_OVERLAPPEDWINDOW));
    HMENU hMenu = ::GetMenu(pFrame->m_hWnd);
    ASSERT_NE(nullptr, hMenu);
    // A second copy loaded straight from the resource serves as the reference. It belongs to no
    // window, so the test has to destroy it, whereas the frame's menu goes with the frame.
    HMENU hResource = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MB_FRAME), RT_MENU),
                                 MAKEINTRESOURCE(IDR_MB_FRAME));
    ASSERT_NE(nullptr, hResource);
    // Equal counts are required first, since the loop uses the same positions in both menus.
    ASSERT_EQ(::GetMenuItemCount(hResource), ::GetMenuItemCount(hMenu));
    for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
    {
        TCHAR szShown[64] = {}, szResource[64] = {};
        ::GetMenuString(hMenu, i, szShown, 64, MF_BYPOSITION);
        ::GetMenuString(hResource, i, szResource, 64, MF_BYPOSITION);
        EXPECT_STREQ(szResource, szShown) << i;
    }
    ::DestroyMenu(hResource);
    pFrame->DestroyWindow();
    Pump(20);
}

// The plug-in exists in both rounds because the frame has a menu bar. Only with bitmap menus does
// it use the manager's images; otherwise its bitmap manager is a different one or none.
TEST_F(MenuBarFrameTest, WithBitmapMenusTheMenuPlugInSharesTheToolbarManagersImages)
{
    for (BOOL bBmpMenus : {TRUE, FALSE})
    {
        SCOPED_TRACE(bBmpMenus);
        // The frame is built by hand here, as the manager has to be set between construction and
        // `LoadFrame` and `Make` leaves no room for that.
        Destroy();
        SECToolBarManager manager;
        ASSERT_NE(nullptr, manager.GetBmpMgr());
        m_pFrame = new CMenuBarTestFrame(TRUE, bBmpMenus);
        m_pFrame->SetControlBarManager(&manager);
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MB_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        SECBmpMenuPlugIn* pPlugIn = DYNAMIC_DOWNCAST(SECBmpMenuPlugIn, m_pFrame->m_pMenuPlugIn);
        ASSERT_NE(nullptr, pPlugIn);
        EXPECT_EQ(bBmpMenus != FALSE, pPlugIn->GetBitmapManager() == manager.GetBmpMgr());
        // The manager is a local object. It is detached before the frame goes, and the frame goes
        // before the manager's scope ends.
        m_pFrame->SetControlBarManager(NULL);
        Destroy();
    }
}

// With one docked document frame and one MDI child open, closing the child must make the docked
// frame active and bring its menu to the bar.
TEST_F(MenuBarFrameTest, WhenTheLastChildClosesADockedDocumentFrameTakesOverWithItsMenu)
{
    CDocument* pDocked = SecTestTemplate()->OpenDocumentFileEx(NULL, TRUE, TRUE, 0);
    ASSERT_NE(nullptr, pDocked);
    Pump(50);
    CFrameWnd* pDockedFrame = CSecMdiFixture::FrameOf(pDocked);
    ASSERT_TRUE(pDockedFrame->IsKindOf(RUNTIME_CLASS(SECDockableFrame)));
    CDocument* pDoc = OpenDocument();
    ASSERT_NE(nullptr, pDoc);
    // Takes the activation away from the docked frame, so that its being active at the end can
    // only come from closing the child.
    m_pFrame->ActivateDockableFrame(NULL, TRUE);
    m_pFrame->MDIActivate(CSecMdiFixture::FrameOf(pDoc));
    Pump(30);
    ASSERT_EQ(nullptr, m_pFrame->m_pActiveDockableFrame);
    // The frame's own menu shows for a moment so that the switch back is seen.
    m_pFrame->SwitchMenuBarMenu((UINT)-1);
    ASSERT_EQ(kFrameMenu, Visible());
    pDoc->OnCloseDocument();
    Pump(50);
    EXPECT_EQ(pDockedFrame, m_pFrame->m_pActiveDockableFrame);
    EXPECT_EQ((UINT)IDR_SECDOC_TYPE, Bar().GetCurrentMenuID());
    EXPECT_EQ(kDocumentMenu, Visible());
}

namespace
{
// The press a timer sends once help mode runs.
struct HelpModeInput
{
    CFrameWnd* pFrame;
    CPoint pt;
    bool bSent;
};
// Global because a timer callback receives no pointer of ours. Each case fills it in before
// starting its timers.
HelpModeInput s_helpInput;

void CALLBACK SendWhenHelpModeRuns(HWND, UINT, UINT_PTR nID, DWORD)
{
    // Waits until the help loop is really running: a click sent earlier would be an ordinary press
    // on the button.
    if (s_helpInput.bSent || s_helpInput.pFrame->m_bHelpMode != CFrameWnd::HELP_ACTIVE)
        return;
    ::KillTimer(NULL, nID);
    // Noted before the click, so that a tick arriving meanwhile sends no second one.
    s_helpInput.bSent = true;
    ClickFrame(s_helpInput.pt);
}

// Ends a help loop that missed its input, so a failure does not hang the test program.
void CALLBACK EndHelpModeWatchdog(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    if (s_helpInput.pFrame->m_bHelpMode != CFrameWnd::HELP_INACTIVE)
        s_helpInput.pFrame->ExitHelpMode();
}
} // namespace

// Enters context help once for each target, clicks it from a timer, and compares the help numbers
// the frame was asked for. The buttons must only be explained, not carried out.
TEST_F(MenuBarFrameTest, InHelpModeAPressOnTheBarsButtonsAsksForTheirHelp)
{
    CMDIChildWnd* pChild = (CMDIChildWnd*)CSecMdiFixture::FrameOf(OpenDocument());
    ASSERT_NE(nullptr, pChild);
    m_pFrame->MDIMaximize(pChild);
    Pump(50);
    SECBtnCaption& caption = Bar().GetCaptionButtons();
    ASSERT_FALSE(caption.HasStyle(TBBS_HIDDEN));
    const int cxPart = ::GetSystemMetrics(SM_CXSIZE) - 2, cyPart = ::GetSystemMetrics(SM_CYSIZE) - 4;
    auto onBar = [&](int x, int y) {
        CPoint pt(x, y);
        Bar().ClientToScreen(&pt);
        return pt;
    };
    const CPoint ptFile = ButtonCentre(_T("&Datei"));
    // With `SM_CXSIZE` 36 a part is 34 wide, and the three points lie 17, 51 and 87 to the right
    // of the caption item. The third includes the two extra pixels in front of the last part.
    struct
    {
        CPoint pt;
        std::vector<DWORD_PTR> expected;
    } const cases[] = {
        {onBar(caption.m_x + cxPart / 2, caption.m_y + cyPart / 2), {0x1EF02}},
        {onBar(caption.m_x + cxPart + cxPart / 2, caption.m_y + cyPart / 2), {0x1EF12}},
        {onBar(caption.m_x + 2 * cxPart + 2 + cxPart / 2, caption.m_y + cyPart / 2), {0x1EF06}},
        {ptFile, {HID_BASE_NCAREAS}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.pt.x << "," << c.pt.y);
        m_pFrame->m_helpAsked.clear();
        s_helpInput = {m_pFrame, c.pt, false};
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, SendWhenHelpModeRuns);
        const UINT_PTR nWatchdog = ::SetTimer(NULL, 0, 2500, EndHelpModeWatchdog);
        // Posted, not sent: the help loop then runs inside the pumping below, and the timers
        // started above provide its input.
        m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        EXPECT_TRUE(PumpFor([] { return s_helpInput.bSent; }, 3000));
        Pump(150);
        EXPECT_TRUE(PumpFor([&] { return m_pFrame->m_bHelpMode == CFrameWnd::HELP_INACTIVE; }, 3000));
        ::KillTimer(NULL, nTimer);
        ::KillTimer(NULL, nWatchdog);
        // Leaves help mode even after a failed case, so the next one starts from the normal state.
        if (m_pFrame->m_bHelpMode != CFrameWnd::HELP_INACTIVE)
            m_pFrame->ExitHelpMode();
        Pump(50);
        EXPECT_EQ(c.expected, m_pFrame->m_helpAsked);
        // One of the points lies on each part of the caption item, so a press that was carried out
        // could have closed or changed the child.
        EXPECT_TRUE(::IsWindow(pChild->m_hWnd)) << "no caption button ran";
    }
}

// When all border space is taken away, the bar lets one hide request pass without effect. The test
// checks that this happens once only and not after a request that leaves some space.
TEST_F(MenuBarFrameTest, TakingAllBorderSpaceAwayLeavesTheMenuBarShown)
{
    CRect rectNone(0, 0, 0, 0);
    EXPECT_TRUE(m_pFrame->NegotiateBorderSpace(2, &rectNone));
    Bar().DelayShow(FALSE);
    EXPECT_TRUE(Bar().IsVisible()) << "the first hide request after it is ignored";
    Bar().DelayShow(FALSE);
    EXPECT_FALSE(Bar().IsVisible()) << "only the first";
    // Shows the bar again, so that the second half starts with a visible bar.
    Bar().DelayShow(TRUE);
    // Other border space leaves the bar's hide requests alone.
    CRect rectSome(0, 20, 0, 0);
    m_pFrame->NegotiateBorderSpace(2, &rectSome);
    Bar().DelayShow(FALSE);
    EXPECT_FALSE(Bar().IsVisible());
    Bar().DelayShow(TRUE);
}

// A form view of the document type whose button "&Dokument prüfen" shares the mnemonic D with
// the bar's "&Datei" and "&Dokument".
class CMbFormView : public CFormView
{
    DECLARE_DYNCREATE(CMbFormView)

  public:
    CMbFormView() : CFormView(IDD_MB_FORM)
    {
    }
    // Counts the clicks, so that a test can tell one press of the button from two.
    int m_nClicked = 0;

  protected:
    afx_msg void OnButton()
    {
        m_nClicked++;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CMbFormView, CFormView)
BEGIN_MESSAGE_MAP(CMbFormView, CFormView)
ON_BN_CLICKED(IDC_MB_FORM_BUTTON, OnButton)
END_MESSAGE_MAP()

namespace
{
// Created on the first call and kept for the rest of the run. It is not added to the application's
// document manager, so it loads its resources itself here.
SECMultiDocTemplate* FormTemplate()
{
    static SECMultiDocTemplate* pTemplate = [] {
        SECMultiDocTemplate* p = new SECMultiDocTemplate(IDR_SECDOC_TYPE, RUNTIME_CLASS(CSecTestDoc), NULL,
                                                         RUNTIME_CLASS(CMbFormView));
        p->LoadTemplate();
        return p;
    }();
    return pTemplate;
}
} // namespace

// The letter D is claimed by the form's button and by the bar. With the focus in the form the
// button must win, while a letter the form does not use still goes to the bar.
TEST_F(MenuBarFrameTest, AltAndTheMnemonicOfAFormViewsButtonReachTheButtonAndOthersStillTheBar)
{
    CDocument* pDoc = FormTemplate()->OpenDocumentFileEx(NULL, TRUE, FALSE, 0);
    ASSERT_NE(nullptr, pDoc);
    Pump(100);
    POSITION pos = pDoc->GetFirstViewPosition();
    CMbFormView* pView = static_cast<CMbFormView*>(pDoc->GetNextView(pos));
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(kDocumentMenu, Visible()) << "the bar's own D buttons compete";
    // The focus has to be inside the form, because its mnemonics are looked up from the control
    // that has the focus.
    pView->GetDlgItem(IDC_MB_FORM_EDIT)->SetFocus();
    Pump(50);
    {
        PopupWatch watch;
        // Ends a popup that should not have opened, so a failure is reported without the test
        // waiting in the menu's loop.
        watch.onTick = [](HWND, HMENU) { ::EndMenu(); };
        Key(VK_MENU, true);
        Key('D', true);
        Key('D', false);
        Key(VK_MENU, false);
        EXPECT_TRUE(PumpFor([&] { return pView->m_nClicked > 0; }, 1500));
        // Goes on pumping after the first click, to give a second click or a late popup time to
        // show.
        Pump(200);
        EXPECT_EQ(1, pView->m_nClicked) << "the form's button took its mnemonic";
        EXPECT_TRUE(watch.seen.empty()) << "no popup of the bar dropped";
        EXPECT_FALSE(Bar().IsMenuMode()) << "releasing Alt after the mnemonic left the bar alone";
    }
    {
        // A letter no control of the form carries still drops the bar's popup.
        PopupWatch watch;
        watch.onTick = [](HWND, HMENU) { ::EndMenu(); };
        Key(VK_MENU, true);
        Key('F', true);
        Key('F', false);
        Key(VK_MENU, false);
        EXPECT_TRUE(PumpFor([&] { return !watch.seen.empty(); }, 1500));
        ASSERT_FALSE(watch.seen.empty());
        EXPECT_EQ(::GetSubMenu(Shared(), 2), watch.seen[0]) << "the document menu's \"&Fenster\"";
        EXPECT_EQ(1, pView->m_nClicked);
    }
    if (Bar().IsMenuMode())
        Bar().ExitMenuMode();
    // The fixture closes only the documents of `SecTestTemplate`, so those of this template must
    // be closed here, before the frame is destroyed.
    FormTemplate()->CloseAllDocuments(FALSE);
    Pump(50);
}
