// A message box shown while the program has a second top-level window: the box's owner is left to
// the box, every other window takes no input until the box is answered, and the owner is active
// again after it. A failure told while a box is open waits for it to close.
#include "TestApp.h"
#include "TestSupport.h"
#include "ModalLock.h"
#include "OpenQuestion.h"
#include "ScreenInput.h"
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// Acts as a real box does: a popup owned by the owner, which it disables while it is up and
// enables again, if it found it enabled, before the popup goes.
class BoxWindowSink : public CMessageSink
{
  public:
    explicit BoxWindowSink(HWND hOther) : m_hOther(hOther), m_pPrevious(AfxSetMessageSink(this))
    {
    }
    ~BoxWindowSink() override
    {
        AfxSetMessageSink(m_pPrevious);
    }
    int Show(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT, UINT) override
    {
        m_hOwner = hOwner;
        m_bOwnerEnabledBefore = ::IsWindowEnabled(hOwner) != FALSE;
        ::EnableWindow(hOwner, FALSE);
        const HWND hBox =
            ::CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", lpszCaption, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                              120, 120, 240, 120, hOwner, NULL, NULL, NULL);
        ::SetWindowTextA(hBox, lpszText);
        ::SetActiveWindow(hBox);
        PumpMessages(200);
        m_bOwnerEnabledWhileUp = ::IsWindowEnabled(hOwner) != FALSE;
        m_bOtherEnabledWhileUp = ::IsWindowEnabled(m_hOther) != FALSE;
        if (m_bOwnerEnabledBefore)
            ::EnableWindow(hOwner, TRUE);
        ::DestroyWindow(hBox);
        return IDOK;
    }
    HWND m_hOwner = NULL;
    bool m_bOwnerEnabledBefore = false;
    bool m_bOwnerEnabledWhileUp = true;
    bool m_bOtherEnabledWhileUp = true;

  private:
    HWND m_hOther;
    CMessageSink* m_pPrevious;
};

// The main window shown, and a second top-level window of the program beside it; NULL when
// either could not be had.
HWND ShowMainAndAnother(LPCTSTR lpszTitle)
{
    CWnd* pMain = TheApp().m_pMainWnd;
    if (pMain == NULL)
        return NULL;
    pMain->ShowWindow(SW_SHOWNORMAL);
    CPlainFrame* pOther = new CPlainFrame; // deletes itself when destroyed
    if (!pOther->Create(NULL, lpszTitle, WS_OVERLAPPEDWINDOW, CRect(400, 300, 700, 500)))
        return NULL;
    pOther->ShowWindow(SW_SHOWNORMAL);
    return pOther->m_hWnd;
}

TEST(MessageBoxLock, LeavesTheOwnerToTheBoxAndLocksEveryOtherWindow)
{
    const HWND hOther = ShowMainAndAnother(_T("Nebenfenster"));
    ASSERT_TRUE(hOther != NULL);
    CWnd* pMain = TheApp().m_pMainWnd;
    pMain->SetForegroundWindow();
    pMain->SetActiveWindow();
    PumpMessages(200);
    ASSERT_EQ(pMain->m_hWnd, ::GetActiveWindow());

    BoxWindowSink box(hOther);
    AfxMessageBox("Weiter?");
    PumpMessages(200);

    EXPECT_EQ(pMain->m_hWnd, box.m_hOwner);
    EXPECT_TRUE(box.m_bOwnerEnabledBefore) << "the box found its owner disabled";
    EXPECT_FALSE(box.m_bOwnerEnabledWhileUp);
    EXPECT_FALSE(box.m_bOtherEnabledWhileUp);
    EXPECT_TRUE(pMain->IsWindowEnabled());
    EXPECT_TRUE(::IsWindowEnabled(hOther));
    EXPECT_EQ(pMain->m_hWnd, ::GetActiveWindow());
    ::DestroyWindow(hOther);
    PumpMessages(100);
}

// A lock gives back only what it took: a window greyed before a box stays greyed after it, and a
// box shown under a modal dialog's lock leaves the frame disabled until the dialog ends.
TEST(MessageBoxLock, GivesBackOnlyTheWindowsItDisabled)
{
    const HWND hGreyed = ShowMainAndAnother(_T("Grau"));
    ASSERT_TRUE(hGreyed != NULL);
    CWnd* pMain = TheApp().m_pMainWnd;
    ::EnableWindow(hGreyed, FALSE);
    pMain->SetForegroundWindow();
    PumpMessages(100);
    {
        BoxWindowSink box(hGreyed);
        AfxMessageBox("Weiter?");
        PumpMessages(100);
        EXPECT_FALSE(::IsWindowEnabled(hGreyed)) << "a window greyed before the box";
        EXPECT_TRUE(pMain->IsWindowEnabled());

        CModalLock dialog; // as a modal dialog over the frame holds it
        EXPECT_FALSE(pMain->IsWindowEnabled());
        AfxMessageBox("Noch einmal?");
        PumpMessages(100);
        EXPECT_FALSE(pMain->IsWindowEnabled()) << "the frame under the dialog after its box";
        EXPECT_FALSE(::IsWindowEnabled(hGreyed));
        dialog.Release();
        EXPECT_TRUE(pMain->IsWindowEnabled());
        EXPECT_FALSE(::IsWindowEnabled(hGreyed));
    }
    ::DestroyWindow(hGreyed);
    PumpMessages(100);
}

// The lock's kept window may float beside the frame: disabling the frame disables the windows
// floating around it, and the kept one, whose modal window disables and enables it itself, must
// stay enabled, the other floating one not.
TEST(MessageBoxLock, KeepsAFloatingOwnerEnabledAndTheOtherFloatingWindowsNot)
{
    CWnd* pMain = TheApp().m_pMainWnd;
    ASSERT_TRUE(pMain != NULL);
    pMain->ShowWindow(SW_SHOWNORMAL);
    HWND hFloating[2] = {};
    for (int i = 0; i < 2; i++)
    {
        CMiniFrameWnd* pFloating = new CMiniFrameWnd; // deletes itself when destroyed
        ASSERT_TRUE(pFloating->Create(NULL, _T("Schwebend"),
                                      WS_POPUP | WS_CAPTION | WS_VISIBLE | MFS_SYNCACTIVE,
                                      CRect(400, 300 + 120 * i, 600, 400 + 120 * i), pMain));
        hFloating[i] = pFloating->m_hWnd;
    }
    PumpMessages(100);
    {
        CModalLock lock(hFloating[0]);
        EXPECT_FALSE(pMain->IsWindowEnabled());
        EXPECT_TRUE(::IsWindowEnabled(hFloating[0]));
        EXPECT_FALSE(::IsWindowEnabled(hFloating[1]));
        // As a box does with its owner.
        ::EnableWindow(hFloating[0], FALSE);
        EXPECT_FALSE(::IsWindowEnabled(hFloating[1]));
        ::EnableWindow(hFloating[0], TRUE);
        EXPECT_FALSE(::IsWindowEnabled(hFloating[1]));
        EXPECT_FALSE(pMain->IsWindowEnabled());
    }
    EXPECT_TRUE(pMain->IsWindowEnabled());
    for (HWND hWnd : hFloating)
    {
        EXPECT_TRUE(::IsWindowEnabled(hWnd));
        ::DestroyWindow(hWnd);
    }
    PumpMessages(100);
}

// A box told with the keyboard in a floating window belongs to the frame, whose activation its
// end brings, or to another top window of the program: the keyboard goes back to the field that
// had it, in the floating window, which is the active one again.
TEST(MessageBoxLock, GivesTheKeyboardBackToTheFieldThatHadIt)
{
    CWnd* pMain = TheApp().m_pMainWnd;
    ASSERT_TRUE(pMain != NULL);
    pMain->ShowWindow(SW_SHOWNORMAL);
    for (bool bOther : {false, true})
    {
        SCOPED_TRACE(bOther ? "a box of another top window" : "a box of the frame");
        CWnd other;
        if (bOther)
        {
            ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Andere"),
                                       WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(650, 60, 800, 160), NULL,
                                       0));
        }
        CMiniFrameWnd* pFloating = new CMiniFrameWnd; // deletes itself when destroyed
        ASSERT_TRUE(pFloating->Create(NULL, _T("Schwebend"),
                                      WS_POPUP | WS_CAPTION | WS_VISIBLE | MFS_SYNCACTIVE,
                                      CRect(400, 300, 600, 400), pMain));
        const HWND hField = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150,
                                              24, pFloating->m_hWnd, NULL, NULL, NULL);
        pFloating->SetActiveWindow();
        ::SetFocus(hField);
        PumpMessages(100);
        ASSERT_EQ(hField, ::GetFocus());
        {
            BoxWindowSink sink(NULL);
            EXPECT_EQ(IDOK, AfxShowMessage(bOther ? other.m_hWnd : pMain->m_hWnd, "Gesch\xFCtzte Zellen",
                                           "Helvon", MB_OK));
        }
        PumpMessages(100);
        EXPECT_EQ(hField, ::GetFocus());
        EXPECT_EQ(pFloating->m_hWnd, ::GetActiveWindow());
        pFloating->DestroyWindow();
        if (bOther)
            other.DestroyWindow();
        PumpMessages(100);
    }
}

// A window that tells a failure when a message posted to it arrives, as a link's window does.
class NoticeWindow : public CWnd
{
  public:
    static const UINT WM_TELL = WM_APP + 40;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TELL)
        {
            AfxShowNotice(wParam != 0 ? "Nicht bereit." : "Verbindung verloren.", MB_ICONEXCLAMATION);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Answers every box; while the first one and the first held failure stand, the link tells its
// failures again, as its messages arrive.
class RetellingSink : public CMessageSink
{
  public:
    explicit RetellingSink(CWnd* pWindow) : m_pWindow(pWindow), m_pPrevious(AfxSetMessageSink(this))
    {
    }
    ~RetellingSink() override
    {
        AfxSetMessageSink(m_pPrevious);
    }
    RetellingSink(const RetellingSink&) = delete;
    RetellingSink& operator=(const RetellingSink&) = delete;
    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT, UINT) override
    {
        m_boxes.push_back({lpszText, ++m_nOpen});
        if (m_boxes.size() == 1)
        {
            m_pWindow->PostMessage(NoticeWindow::WM_TELL, 1);
            m_pWindow->PostMessage(NoticeWindow::WM_TELL, 1); // the same failure again
            m_pWindow->PostMessage(NoticeWindow::WM_TELL, 0);
            PumpMessages(300);
        }
        else if (m_boxes.size() == 2)
        {
            m_pWindow->PostMessage(NoticeWindow::WM_TELL, 1); // and once more while it stands
            PumpMessages(300);
        }
        m_nOpen--;
        return IDNO;
    }
    std::vector<OpenQuestion::Box> m_boxes;

  private:
    CWnd* m_pWindow;
    int m_nOpen = 0;
    CMessageSink* m_pPrevious;
};

// A failure told while a question is open waits for its answer: no box over the question's
// buttons; then each failure comes once, in the order told, also when told again while its box
// stands. With no box open it comes at once.
TEST(MessageBoxLock, ANoticeToldWhileAQuestionIsOpenComesAfterTheAnswer)
{
    NoticeWindow window;
    ASSERT_TRUE(
        window.CreateEx(0, AfxRegisterWndClass(0), _T("Leitung"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    {
        RetellingSink sink(&window);
        EXPECT_EQ(IDNO, AfxMessageBox("Speichern?", MB_YESNOCANCEL));
        PumpMessages(100);
        const std::vector<std::string> expected = {"Speichern?", "Nicht bereit.", "Verbindung verloren."};
        ASSERT_EQ(expected.size(), sink.m_boxes.size());
        for (size_t i = 0; i < expected.size(); i++)
        {
            EXPECT_EQ(expected[i], sink.m_boxes[i].text);
            EXPECT_EQ(1, sink.m_boxes[i].nOpen) << sink.m_boxes[i].text;
        }
    }
    OpenQuestion sink(IDOK, nullptr);
    AfxShowNotice("Nicht bereit.");
    ASSERT_EQ(1u, sink.m_boxes.size());
    EXPECT_EQ("Nicht bereit.", sink.m_boxes[0].text);
    window.DestroyWindow();
}
// What the real box showed of its text: the rightmost column with ink, and that of the same line
// drawn in the box's own font. Asked to, the box is first deactivated by another window and
// activated again, and its width noted before and after.
struct BoxTextSeen
{
    bool bReactivate = false;
    bool bSeen = false;
    int nRightmostInk = -1;
    int nReferenceInk = -1;
    bool bLeftAndBack = false; // the other window was active, then the box again
    int nWidthBefore = -1;
    int nWidthAfter = -1;
};
BoxTextSeen g_boxText;

int WindowWidth(HWND hWnd)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    return rect.right - rect.left;
}

// Another window of the program takes the activation from the box, which then gets it back.
void LeaveAndComeBack(HWND hBox)
{
    g_boxText.nWidthBefore = WindowWidth(hBox);
    const HWND hOther =
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 20, 20, 120, 60, NULL, NULL, NULL, NULL);
    ::SetActiveWindow(hOther);
    PumpMessages(100);
    const bool bLeft = hOther != NULL && ::GetActiveWindow() == hOther;
    ::SetActiveWindow(hBox);
    PumpMessages(100);
    g_boxText.bLeftAndBack = bLeft && ::GetActiveWindow() == hBox;
    if (hOther != NULL)
        ::DestroyWindow(hOther);
    g_boxText.nWidthAfter = WindowWidth(hBox);
}

void CALLBACK LookAtBoxText(HWND, UINT, UINT_PTR nID, DWORD)
{
    const HWND hBox = FindThreadWindow(
        "#32770", [](HWND h) { return ::IsWindowVisible(h) && ::GetDlgItem(h, IDOK) != NULL; });
    if (hBox == NULL)
        return;
    ::KillTimer(NULL, nID);
    if (g_boxText.bReactivate)
        LeaveAndComeBack(hBox);
    for (HWND hText = ::GetWindow(hBox, GW_CHILD); hText != NULL; hText = ::GetWindow(hText, GW_HWNDNEXT))
    {
        char szClass[16] = "", szText[256] = "";
        ::GetClassNameA(hText, szClass, sizeof szClass);
        ::GetWindowTextA(hText, szText, sizeof szText);
        if (lstrcmpiA(szClass, "Static") != 0 || szText[0] == '\0')
            continue;
        ::RedrawWindow(hBox, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        TakeScreenEvents(100);
        const ClientPicture picture(hText);
        const COLORREF background = picture.At(picture.Width() - 1, picture.Height() - 1);
        for (int x = 0; x < picture.Width(); x++)
            for (int y = 0; y < picture.Height(); y++)
                if (picture.At(x, y) != background)
                    g_boxText.nRightmostInk = x;
        // The same line drawn here in the box's font: where its ink ends.
        const HDC hDC = ::GetDC(hText);
        const HDC hMemDC = ::CreateCompatibleDC(hDC);
        const HGDIOBJ hOldFont = ::SelectObject(hMemDC, (HFONT)::SendMessageA(hText, WM_GETFONT, 0, 0));
        SIZE line = {};
        ::GetTextExtentPoint32A(hMemDC, szText, lstrlenA(szText), &line);
        const HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, line.cx + 16, line.cy);
        const HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
        RECT all = {0, 0, line.cx + 16, line.cy};
        ::FillRect(hMemDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        ::SetBkMode(hMemDC, TRANSPARENT);
        ::TextOutA(hMemDC, 0, 0, szText, lstrlenA(szText));
        for (int x = 0; x < all.right; x++)
            for (int y = 0; y < all.bottom; y++)
                if (::GetPixel(hMemDC, x, y) != RGB(255, 255, 255))
                    g_boxText.nReferenceInk = x;
        ::SelectObject(hMemDC, hOldBitmap);
        ::SelectObject(hMemDC, hOldFont);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMemDC);
        ::ReleaseDC(hText, hDC);
        g_boxText.bSeen = true;
        break;
    }
    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

// A one-line message in the box the user sees ends with its last character: the box does not cut
// off what does not fit its own measure ("wurde verweiger"). Fitted once, it keeps its width when
// another window was active meanwhile.
TEST(MessageBoxLock, TheRealBoxShowsItsLineToTheEnd)
{
    const struct
    {
        const char* text;
        bool bReactivate;
    } cases[] = {
        {"Der Zugriff auf G:\\hvs4aef.tmp wurde verweigert.", false},
        {"Kurz: M", false},
        {"Beim Schreiben von F:\\x.hlv: M", false},
        {"Der Zugriff auf G:\\hvs4aef.tmp wurde verweigert.", true},
    };
    for (const auto& c : cases)
    {
        const char* const text = c.text;
        SCOPED_TRACE(std::string(text) + (c.bReactivate ? ", deactivated and activated again" : ""));
        g_boxText = BoxTextSeen();
        g_boxText.bReactivate = c.bReactivate;
        CMessageSink* pTestSink = AfxSetMessageSink(NULL);
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, LookAtBoxText);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        ::KillTimer(NULL, nTimer);
        AfxSetMessageSink(pTestSink);
        ASSERT_TRUE(g_boxText.bSeen);
        // Its last character drawn where the line's own ink ends.
        EXPECT_GE(g_boxText.nRightmostInk, g_boxText.nReferenceInk - 1);
        if (c.bReactivate)
        {
            EXPECT_TRUE(g_boxText.bLeftAndBack);
            EXPECT_EQ(g_boxText.nWidthBefore, g_boxText.nWidthAfter);
        }
    }
}

} // namespace
