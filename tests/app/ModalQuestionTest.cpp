// A question of the started program while a bar floats beside the main window and was the last
// window the user activated: the question belongs to the main window, and until it is answered
// neither the main window nor the floating bar takes input. A floating bar stays in front of the
// main window while the keys go into it and a box comes and goes, two boxes come in a row or the
// quick save's dialog stands, and after a drag that ends over the main window; floating bars stay
// in front of it while the real boxes of a pulled cable stand.
#include "AppIds.h"
#include "FirstStart.h"
#include "Input.h"
#include "ScreenInput.h"
#include "app/MeasureTableWnd.h"
#include "station/record/IRControlDoc.h"
#include "uilib/bars/MenuBar.h"

using namespace testing_support;

namespace
{
// Answers the save question "Nein" after it stood open for a while, as a real box's own loop
// dispatching messages; meanwhile the user clicks the main window's close box.
class CloseQuestion : public CMessageSink
{
  public:
    CloseQuestion(HWND hFrame, HWND hFloating, POINT ptClose)
        : m_hFrame(hFrame), m_hFloating(hFloating), m_ptClose(ptClose), m_pPrevious(AfxSetMessageSink(this))
    {
    }
    ~CloseQuestion() override
    {
        AfxSetMessageSink(m_pPrevious);
    }
    int Show(HWND hOwner, LPCSTR lpszText, LPCSTR, UINT, UINT) override
    {
        if (m_nShown++ > 0)
            return IDCANCEL; // a second question: counted, and the second close called off
        m_text = lpszText;
        m_hOwner = hOwner;
        // A real box disables its owner itself.
        m_bOwnerEnabledBefore = ::IsWindowEnabled(hOwner) != FALSE;
        ::EnableWindow(hOwner, FALSE);
        m_bFrameEnabled = ::IsWindowEnabled(m_hFrame) != FALSE;
        m_bFloatingEnabled = ::IsWindowEnabled(m_hFloating) != FALSE;
        ClickAt(m_ptClose);
        PumpMessages(500);
        ::EnableWindow(hOwner, TRUE);
        return IDNO;
    }
    int m_nShown = 0;
    std::string m_text;
    HWND m_hOwner = NULL;
    bool m_bOwnerEnabledBefore = false;
    bool m_bFrameEnabled = true;
    bool m_bFloatingEnabled = true;

  private:
    HWND m_hFrame;
    HWND m_hFloating;
    POINT m_ptClose;
    CMessageSink* m_pPrevious;
};

// A point of a window's close box in its caption, found by the window's own hit test.
bool FindCloseBox(HWND hWnd, POINT& found)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    for (int y = rect.top + 2; y < rect.top + 40; y += 2)
        for (int x = rect.right - 2; x > rect.right - 80; x -= 2)
            if (::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
            {
                found = {x - 3, y + 3};
                return ::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(found.x, found.y)) == HTCLOSE;
            }
    return false;
}

// The main window at a place of its own and its menu bar floated, as a double click on an empty
// spot of it does, at a point of the screen: the floating window, NULL when the bar did not float.
CWnd* FloatTheMenuBar(CMainFrame* pFrame, CPoint point)
{
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->SetWindowPos(NULL, 20, 20, 760, 540, SWP_NOZORDER);
    pFrame->SetForegroundWindow();
    PumpAsTheApplication(200);
    SECMenuBar* pMenuBar = pFrame->GetMenuBar();
    if (pMenuBar == NULL)
        return NULL;
    pFrame->FloatControlBar(pMenuBar, point);
    PumpAsTheApplication(200);
    CWnd* pFloating = CWnd::FromHandle(::GetAncestor(pMenuBar->m_hWnd, GA_ROOT));
    return pMenuBar->IsFloating() && pFloating != NULL && pFloating->m_hWnd != pFrame->m_hWnd ? pFloating
                                                                                              : NULL;
}

TEST_F(FirstStart, AQuestionOverAFloatingBarLocksTheFrameAndTheBar)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    // Away from the close box.
    CWnd* pFloating = FloatTheMenuBar(m_pFrame, CPoint(200, 300));
    ASSERT_TRUE(pFloating != NULL);
    pFloating->SetActiveWindow();
    PumpAsTheApplication(200);
    ASSERT_EQ(pFloating->m_hWnd, ::GetLastActivePopup(m_pFrame->m_hWnd));
    POINT ptClose;
    ASSERT_TRUE(FindCloseBox(m_pFrame->m_hWnd, ptClose));
    ASSERT_NE(pFloating->m_hWnd, ::WindowFromPoint(ptClose));

    m_pDoc->SetModifiedFlag(TRUE);
    {
        CloseQuestion question(m_pFrame->m_hWnd, pFloating->m_hWnd, ptClose);
        // Datei > Schließen of the floating menu bar.
        m_pFrame->PostMessage(WM_COMMAND, ID_FILE_CLOSE);
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return question.m_nShown > 0; }, 3000));
        PumpAsTheApplication(300);
        EXPECT_EQ(1, question.m_nShown) << "the close box asked a second time";
        EXPECT_NE(std::string::npos, question.m_text.find("gespeichert werden")) << question.m_text;
        EXPECT_EQ(m_pFrame->m_hWnd, question.m_hOwner);
        EXPECT_TRUE(question.m_bOwnerEnabledBefore) << "the box found its owner disabled";
        EXPECT_FALSE(question.m_bFrameEnabled);
        EXPECT_FALSE(question.m_bFloatingEnabled);
    }
    // "Nein" closed the recording; the program goes on with both windows taking input again.
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd));
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_EQ(NULL, m_pFrame->MDIGetActive());
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_TRUE(pFloating->IsWindowEnabled());
}
// The window the mouse finds at a point of the screen, or at the middle of a window, as the user
// sees it once the mouse is there.
HWND TopLevelUnderMouseAt(POINT point)
{
    MoveMouseTo(point);
    PumpAsTheApplication(100);
    return ::GetAncestor(::WindowFromPoint(point), GA_ROOT);
}
HWND TopLevelUnderMouseAt(HWND hWnd)
{
    return TopLevelUnderMouseAt(CentreOf(hWnd));
}

TEST_F(FirstStart, AFloatingMenuBarStaysInFrontWhileTheKeysGoToTheParameterWindowAndABoxComesAndGoes)
{
    MessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    // Over the middle of the main window.
    CWnd* pFloating = FloatTheMenuBar(m_pFrame, CPoint(300, 300));
    ASSERT_TRUE(pFloating != NULL);
    const HWND hFloating = pFloating->m_hWnd;
    m_pFrame->SetForegroundWindow();
    PumpAsTheApplication(200);
    ASSERT_EQ(hFloating, TopLevelUnderMouseAt(hFloating));
    // The keys go to a window of the Parameterfenster.
    CWnd* pKeys = m_pFrame->GetMeasureTableWnd().GetWindow(GW_CHILD);
    while (pKeys != NULL && pKeys->GetWindow(GW_CHILD) != NULL)
        pKeys = pKeys->GetWindow(GW_CHILD);
    ASSERT_TRUE(pKeys != NULL);
    pKeys->SetFocus();
    PumpAsTheApplication(200);
    ASSERT_TRUE(::IsChild(m_pFrame->GetMeasureTableWnd().m_hWnd, ::GetFocus()));
    EXPECT_EQ(hFloating, TopLevelUnderMouseAt(hFloating)) << "with the keys in the Parameterfenster";
    // A box raised from there, standing open for a while with the focus in it.
    boxes.Expect(IDOK);
    boxes.StayOpen(300);
    HWND hUnderWhileOpen = NULL;
    boxes.WhileOpen([&] { hUnderWhileOpen = TopLevelUnderMouseAt(hFloating); });
    AfxMessageBox("Der Wert ist zu gro\xDF.", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(hFloating, hUnderWhileOpen) << "while the box is up";
    PumpAsTheApplication(200);
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_TRUE(::IsChild(m_pFrame->GetMeasureTableWnd().m_hWnd, ::GetFocus()));
    EXPECT_EQ(hFloating, TopLevelUnderMouseAt(hFloating)) << "after the box";

    // Two boxes in a row: a notice told while the first stands waits until it is answered and then
    // stands itself, as the held loss box after "Nicht bereit." does. The bar stays in front of
    // the main window while either stands, in Wine's order and on the screen.
    struct Seen
    {
        HWND hUnder;
        bool bInFront;
    };
    std::vector<Seen> seen;
    boxes.Expect(IDOK, "Nicht bereit.");
    boxes.Expect(IDOK, "Schnittstelle ist gest");
    boxes.WhileOpen([&] {
        if (seen.empty())
            AfxShowNotice("Schnittstelle ist gest\xF6rt.", MB_OK | MB_ICONEXCLAMATION);
        const HWND hUnder = TopLevelUnderMouseAt(hFloating);
        seen.push_back({hUnder, IsInFrontOf(hFloating, m_pFrame->m_hWnd)});
    });
    AfxMessageBox("Nicht bereit.", MB_OK | MB_ICONEXCLAMATION);
    PumpAsTheApplicationUntil([&] { return seen.size() >= 2; }, 3000);
    PumpAsTheApplication(200);
    EXPECT_EQ(0u, boxes.Pending());
    ASSERT_EQ(2u, seen.size());
    for (size_t i = 0; i < seen.size(); i++)
    {
        EXPECT_EQ(hFloating, seen[i].hUnder) << "on the screen while box " << i + 1 << " stands";
        EXPECT_TRUE(seen[i].bInFront) << "in Wine's order while box " << i + 1 << " stands";
    }

    // The quick save's progress dialog (F4), standing a while with the keyboard in it, from the
    // recording's page: the bar stays in front of the main window as well.
    const std::string dir = TempFolder() + "\\schnell";
    ::CreateDirectoryA(dir.c_str(), NULL);
    WriteRaw(HKEY_LOCAL_MACHINE, "Settings", "QuickSaveDir", REG_SZ, dir.c_str(), (DWORD)dir.size() + 1);
    m_pView->SetFocus();
    PumpAsTheApplication(200);
    dialogs_test::PressKey(VK_F4);
    ASSERT_TRUE(PumpAsTheApplicationUntil([] { return QuickSaveDialogs().size() == 1; }, 2000));
    const HWND hDlg = QuickSaveDialogs().front();
    PumpAsTheApplication(200);
    EXPECT_TRUE(::IsChild(hDlg, ::GetFocus()) || ::GetFocus() == hDlg);
    // Where the dialog, in front of both, leaves the bar uncovered.
    CRect dialog, bar;
    ::GetWindowRect(hDlg, &dialog);
    ::GetWindowRect(hFloating, &bar);
    const CPoint uncovered(std::max(bar.left, dialog.right) + 10, bar.CenterPoint().y);
    ASSERT_TRUE(bar.PtInRect(uncovered));
    EXPECT_EQ(hFloating, TopLevelUnderMouseAt(uncovered))
        << "on the screen while the quick save's dialog stands";
    EXPECT_TRUE(IsInFrontOf(hFloating, m_pFrame->m_hWnd))
        << "in Wine's order while the quick save's dialog stands";
    EXPECT_TRUE(PumpAsTheApplicationUntil([] { return QuickSaveDialogs().empty(); }, 5000));
    WIN32_FIND_DATAA find;
    HANDLE hFind = ::FindFirstFileA((dir + "\\*.hlv").c_str(), &find);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        ::DeleteFileA((dir + "\\" + find.cFileName).c_str());
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(dir.c_str());
}

// A point of a window's caption, found by the window's own hit test.
bool FindCaption(HWND hWnd, POINT& found)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    for (int y = rect.top + 1; y < rect.top + 30; y++)
        if (::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 30, y)) == HTCAPTION)
        {
            found = {rect.left + 30, y};
            return true;
        }
    return false;
}

// The Parameterfenster floating beside the main window or partly over it, with the keys in its
// table, dragged by its caption until it stands over the middle of the main window, away from any
// place it would dock: it floats there in front of the main window, in Wine's order and on the
// screen.
TEST_F(FirstStart, TheParameterWindowDraggedOverTheMainWindowStaysInFront)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    m_pFrame->ShowWindow(SW_SHOWNORMAL);
    m_pFrame->SetWindowPos(NULL, 20, 20, 760, 540, SWP_NOZORDER);
    m_pFrame->SetForegroundWindow();
    PumpAsTheApplication(200);
    CControlBar& bar = m_pFrame->GetMeasureTableWnd();
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    const struct
    {
        const char* what;
        CPoint start;
    } places[] = {{"beside the main window", CPoint(frame.right + 20, frame.top + 80)},
                  {"partly over the main window", CPoint(frame.right - 80, frame.top + 100)}};
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.what);
        m_pFrame->FloatControlBar(&bar, place.start);
        PumpAsTheApplication(200);
        ASSERT_TRUE(bar.IsFloating());
        const HWND hFloating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        ASSERT_NE(m_pFrame->m_hWnd, hFloating);
        CWnd* pKeys = bar.GetWindow(GW_CHILD);
        while (pKeys != NULL && pKeys->GetWindow(GW_CHILD) != NULL)
            pKeys = pKeys->GetWindow(GW_CHILD);
        ASSERT_TRUE(pKeys != NULL);
        pKeys->SetFocus();
        PumpAsTheApplication(200);
        POINT from;
        ASSERT_TRUE(FindCaption(hFloating, from));
        // From the caption to where the window's middle comes over the main window's middle.
        const CPoint to = CPoint(from) + (CPoint(CentreOf(m_pFrame->m_hWnd)) - CPoint(CentreOf(hFloating)));
        Drag(from, to, 4);
        PumpAsTheApplication(300);
        ASSERT_TRUE(bar.IsFloating()) << "docked";
        const HWND hAfter = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        ASSERT_TRUE(frame.PtInRect(CentreOf(hAfter))) << "not over the main window";
        EXPECT_TRUE(IsInFrontOf(hAfter, m_pFrame->m_hWnd)) << "in Wine's order";
        EXPECT_EQ(hAfter, TopLevelUnderMouseAt(hAfter)) << "on the screen";
    }
}

// The window a box of this thread stands in, the front one, or NULL.
HWND FrontBox()
{
    for (HWND hWnd = ::GetTopWindow(NULL); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        char name[16] = "";
        ::GetClassNameA(hWnd, name, sizeof name);
        if (::IsWindowVisible(hWnd) && ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId() &&
            std::string(name) == "#32770")
            return hWnd;
    }
    return NULL;
}

// The program's boxes as the user sees them, real ones: before each shows, before runs; each
// stands a while, then look runs with its window and it is answered OK.
class StandingBoxes : public CMessageSink
{
  public:
    StandingBoxes(std::function<void()> before, std::function<void(HWND)> look)
        : m_before(std::move(before)), m_look(std::move(look))
    {
        m_pPrevious = AfxSetMessageSink(NULL);
        m_pReal = AfxGetMessageSink();
        AfxSetMessageSink(this);
        s_pOpen = this;
    }
    ~StandingBoxes() override
    {
        AfxSetMessageSink(m_pPrevious);
        s_pOpen = NULL;
    }
    StandingBoxes(const StandingBoxes&) = delete;
    StandingBoxes& operator=(const StandingBoxes&) = delete;
    int Show(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp) override
    {
        m_texts.push_back(lpszText);
        m_before();
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 500, Answer);
        const int nAnswer = m_pReal->Show(hOwner, lpszText, lpszCaption, nType, nIDHelp);
        ::KillTimer(NULL, nTimer);
        return nAnswer;
    }
    std::vector<std::string> m_texts;

  private:
    static void CALLBACK Answer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
    {
        // No box shown yet: the timer ticks again, so that the box is answered once it shows.
        const HWND hBox = FrontBox();
        if (hBox == NULL)
            return;
        ::KillTimer(NULL, nIDEvent);
        if (s_pOpen != NULL)
            s_pOpen->m_look(hBox);
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }
    std::function<void()> m_before;
    std::function<void(HWND)> m_look;
    CMessageSink* m_pPrevious;
    CMessageSink* m_pReal;
    static StandingBoxes* s_pOpen;
};
StandingBoxes* StandingBoxes::s_pOpen = NULL;

// A point of a floating window over the main window where neither the window standing in front
// of all (a box, a dialog) nor another of the floating windows covers it.
bool UncoveredPoint(HWND hFloating, const std::vector<HWND>& floating, const CRect& frame, HWND hFront,
                    CPoint& found)
{
    CRect own, front, other;
    ::GetWindowRect(hFloating, &own);
    ::GetWindowRect(hFront, &front);
    for (int y = own.top + 4; y < own.bottom - 4; y += 4)
        for (int x = own.left + 4; x < own.right - 4; x += 4)
        {
            const CPoint point(x, y);
            bool bCovered = !frame.PtInRect(point) || front.PtInRect(point);
            for (HWND hOther : floating)
                bCovered |= hOther != hFloating && ::GetWindowRect(hOther, &other) && other.PtInRect(point);
            if (!bCovered)
            {
                found = point;
                return true;
            }
        }
    return false;
}

// The floating menu bar, Statusfenster and Parameterfenster, each partly over the main window,
// while the boxes of a pulled cable stand, one after the other ("Nicht bereit.", then the loss
// held until it is answered), and while the quick save's dialog stands: each stays in front of
// the main window, in Wine's order and on the screen.
TEST_F(FirstStart, FloatingBarsStayInFrontWhileTheBoxesOfAPulledCableOrTheQuickSaveStand)
{
    m_sim.Stop();
    m_sim.HoldFault();
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, "--process --fault vanish"));
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRegisteredForTicks(); }, 10000));
    CWnd* pMenu = FloatTheMenuBar(m_pFrame, CPoint(40, 470));
    ASSERT_TRUE(pMenu != NULL);
    const struct
    {
        CControlBar* pBar;
        CPoint at;
    } others[] = {{&m_pFrame->GetStateWnd(), CPoint(640, 90)},
                  {&m_pFrame->GetMeasureTableWnd(), CPoint(520, 440)}};
    std::vector<HWND> floating = {pMenu->m_hWnd};
    for (const auto& other : others)
    {
        m_pFrame->ShowControlBar(other.pBar, TRUE, FALSE);
        m_pFrame->FloatControlBar(other.pBar, other.at);
        PumpAsTheApplication(200);
        ASSERT_TRUE(other.pBar->IsFloating());
        floating.push_back(::GetAncestor(other.pBar->m_hWnd, GA_ROOT));
    }
    m_pFrame->SetForegroundWindow();
    m_pView->SetFocus();
    PumpAsTheApplication(300);
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    // Each floating window while hFront stands.
    auto expectInFront = [&](HWND hFront, const std::string& what) {
        for (size_t i = 0; i < floating.size(); i++)
        {
            SCOPED_TRACE(what + ", floating window " + std::to_string(i));
            CPoint point;
            ASSERT_TRUE(UncoveredPoint(floating[i], floating, frame, hFront, point));
            EXPECT_TRUE(IsInFrontOf(floating[i], m_pFrame->m_hWnd)) << "in Wine's order";
            EXPECT_EQ(floating[i], TopLevelUnderMouseAt(point)) << "on the screen";
        }
    };

    // F4 with the keys in the recording's page.
    const std::string dir = TempFolder() + "\\schnell";
    ::CreateDirectoryA(dir.c_str(), NULL);
    WriteRaw(HKEY_LOCAL_MACHINE, "Settings", "QuickSaveDir", REG_SZ, dir.c_str(), (DWORD)dir.size() + 1);
    dialogs_test::PressKey(VK_F4);
    ASSERT_TRUE(PumpAsTheApplicationUntil([] { return QuickSaveDialogs().size() == 1; }, 2000));
    const HWND hQuickSave = QuickSaveDialogs().front();
    PumpAsTheApplication(200);
    expectInFront(hQuickSave, "the quick save's dialog");
    EXPECT_TRUE(PumpAsTheApplicationUntil([] { return QuickSaveDialogs().empty(); }, 5000));
    WIN32_FIND_DATAA find;
    HANDLE hFind = ::FindFirstFileA((dir + "\\*.hlv").c_str(), &find);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        ::DeleteFileA((dir + "\\" + find.cFileName).c_str());
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(dir.c_str());

    // The cable pulled. Before each box the focus is back in the main window, the one before
    // answered: the floating windows are in front as soon as the screen's events of that move are
    // in, before any timer runs.
    int nLooked = 0;
    StandingBoxes boxes(
        [&] {
            TakeScreenEvents(100);
            for (size_t i = 0; i < floating.size(); i++)
                EXPECT_TRUE(IsInFrontOf(floating[i], m_pFrame->m_hWnd))
                    << "floating window " << i << " behind the main window before box " << nLooked + 1;
        },
        [&](HWND hBox) { expectInFront(hBox, "box " + std::to_string(++nLooked)); });
    m_sim.ArmFault();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return nLooked >= 2 && FrontBox() == NULL; }, 20000));
    PumpAsTheApplication(500);
    ASSERT_EQ(2u, boxes.m_texts.size());
    EXPECT_NE(std::string::npos, boxes.m_texts[1].find("Schnittstelle ist gest")) << boxes.m_texts[1];
    EXPECT_EQ(2, nLooked);
}
} // namespace

namespace
{
// The recording running on the link, the keyboard in the place given, when the link fails as the
// fault says: after the offline boxes, real ones, answered as the operator does, Alt+F4 asks the
// save question of the recording, which stays open when the question is cancelled.
enum class OfflineBoxKeyboard
{
    InTheView,
    InTheUserMask,
    InTheFloatingUserMask
};
struct OfflineBoxWay
{
    const char* what;
    const char* fault;
    size_t nBoxes;
    OfflineBoxKeyboard keyboard;
};
const OfflineBoxWay kOfflineBoxWays[] = {
    {"silence, the keyboard in the view", "--process --fault silence", 1, OfflineBoxKeyboard::InTheView},
    {"a dropped station, the keyboard in the user mask", "--process --fault vanish", 2,
     OfflineBoxKeyboard::InTheUserMask},
    {"silence, the keyboard in the floating user mask", "--process --fault silence", 1,
     OfflineBoxKeyboard::InTheFloatingUserMask},
    {"a dropped station, the keyboard in the floating user mask", "--process --fault vanish", 2,
     OfflineBoxKeyboard::InTheFloatingUserMask},
};
class AltF4AfterTheOfflineBox : public FirstStart, public testing::WithParamInterface<size_t>
{
};

TEST_P(AltF4AfterTheOfflineBox, OfARunningRecordingAsksToSave)
{
    const OfflineBoxWay& way = kOfflineBoxWays[GetParam()];
    SCOPED_TRACE(way.what);
    m_sim.Stop();
    m_sim.HoldFault();
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, way.fault));
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRegisteredForTicks(); }, 10000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pDoc->GetSampleCount() > 1; }, 10000))
        << "recording";
    m_pFrame->SetForegroundWindow();
    if (way.keyboard == OfflineBoxKeyboard::InTheFloatingUserMask)
    {
        m_pFrame->FloatControlBar(&m_pFrame->GetMeasureTableWnd(), CPoint(500, 300));
        PumpAsTheApplication(200);
    }
    if (way.keyboard == OfflineBoxKeyboard::InTheView)
        m_pView->SetFocus();
    else
        m_pFrame->ShowUserMask();
    PumpAsTheApplication(300);
    const HWND hFocus = ::GetFocus();
    ASSERT_TRUE(hFocus != NULL);
    {
        StandingBoxes boxes([] {}, [](HWND) {});
        m_sim.ArmFault();
        ASSERT_TRUE(PumpAsTheApplicationUntil(
            [&] { return boxes.m_texts.size() >= way.nBoxes && FrontBox() == NULL; }, 20000));
        PumpAsTheApplication(500);
        ASSERT_EQ(way.nBoxes, boxes.m_texts.size());
        EXPECT_NE(std::string::npos, boxes.m_texts.back().find("Schnittstelle ist gest"))
            << boxes.m_texts.back();
    }
    EXPECT_FALSE(m_pView->IsRecording());
    EXPECT_EQ(hFocus, ::GetFocus()) << "the keyboard back where it was";
    EXPECT_EQ(::GetAncestor(hFocus, GA_ROOT), ::GetActiveWindow()) << "its window activated";
    ASSERT_TRUE(m_pDoc->IsModified());
    MessageBoxes question;
    question.Expect(IDCANCEL, "nderungen an Aufnahme");
    QueueKeys({{VK_MENU, true}, {VK_F4, true}, {VK_F4, false}, {VK_MENU, false}});
    EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return question.Pending() == 0; }, 3000))
        << "no save question";
    PumpAsTheApplication(200);
    EXPECT_TRUE(GetIRControlApp()->m_pMainWnd != NULL && m_pFrame->IsWindowVisible())
        << "the question cancelled, the program stays";
    m_pDoc->SetModifiedFlag(FALSE);
}

INSTANTIATE_TEST_SUITE_P(FirstStart, AltF4AfterTheOfflineBox,
                         testing::Range<size_t>(0, std::size(kOfflineBoxWays)));
} // namespace
