// The windows a frame owns stay in front of it on the screen while the focus moves into the frame:
// to a control of its own, to the frame itself, back from one of the owned windows or from a window
// one of them owns; from the move on, the frame never shows over them.
#include "TestApp.h"
#include "TestSupport.h"
#include "ScreenInput.h"
#include "Edit.h"
#include "OwnedWindowOrder.h"
#include <functional>
#include <vector>

using namespace testing_support;

namespace
{
// A window that counts its moves in the order of windows.
class OrderCountingWnd : public CWnd
{
  public:
    afx_msg void OnWindowPosChanging(WINDOWPOS* pPos)
    {
        m_nMoves += !(pPos->flags & SWP_NOZORDER);
        CWnd::OnWindowPosChanging(pPos);
    }
    int m_nMoves = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OrderCountingWnd, CWnd)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

// A frame with an edit and two windows it owns over its middle, the second partly over the first,
// and a third window, owned by the first, beside them.
class OwnerFrame
{
  public:
    OwnerFrame() : m_pFrame(new CFrameWnd)
    {
        m_pFrame->Create(NULL, _T("Besitzer"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 640, 440));
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), m_pFrame, 1);
        const CRect places[kOwned] = {CRect(200, 150, 420, 300), CRect(300, 220, 520, 370),
                                      CRect(60, 250, 180, 380)};
        for (int i = 0; i < kOwned; i++)
            m_owned[i].CreateEx(WS_EX_TOOLWINDOW,
                                AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(GRAY_BRUSH)),
                                _T("Schwebend"), WS_POPUP | WS_CAPTION | WS_VISIBLE, places[i],
                                i < 2 ? static_cast<CWnd*>(m_pFrame) : &m_owned[0], 0);
        m_pFrame->SetForegroundWindow();
        PumpMessages(100);
    }
    ~OwnerFrame()
    {
        for (int i = kOwned - 1; i >= 0; i--)
            m_owned[i].DestroyWindow();
        m_pFrame->DestroyWindow();
        PumpMessages(10);
    }
    OwnerFrame(const OwnerFrame&) = delete;
    OwnerFrame& operator=(const OwnerFrame&) = delete;

    // A point of an owned window that the other one does not cover.
    POINT OwnPoint(int i) const
    {
        CRect rect;
        m_owned[i].GetWindowRect(&rect);
        return i == 0   ? CPoint(rect.left + 20, rect.CenterPoint().y)
               : i == 1 ? CPoint(rect.right - 20, rect.CenterPoint().y)
                        : rect.CenterPoint();
    }

    // A point of the screen beside the frame.
    POINT AwayPoint() const
    {
        CRect rect;
        m_pFrame->GetWindowRect(&rect);
        return POINT{rect.right + 20, rect.bottom + 20};
    }

    // The frame above the windows it owns on the screen, as Wine raises a window the focus moves
    // into: every shown window it owns, at any depth, marked hidden while it goes to the front;
    // Wine's order follows the screen's with the next events.
    void RaiseFrameOnTheScreen()
    {
        std::vector<std::pair<HWND, LONG_PTR>> marked;
        for (HWND hWnd = ::GetTopWindow(NULL); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
            for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); hOwner != NULL;
                 hOwner = ::GetWindow(hOwner, GW_OWNER))
                if (hOwner == m_pFrame->m_hWnd && ::IsWindowVisible(hWnd))
                {
                    marked.emplace_back(hWnd, ::GetWindowLongPtr(hWnd, GWL_STYLE));
                    ::SetWindowLongPtr(hWnd, GWL_STYLE, marked.back().second & ~WS_VISIBLE);
                    break;
                }
        m_pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        for (const auto& mark : marked)
            ::SetWindowLongPtr(mark.first, GWL_STYLE, mark.second);
    }

    // The frame owns the first two, the first owns the third.
    static const int kOwned = 3;
    CFrameWnd* m_pFrame;
    CEdit m_edit;
    OrderCountingWnd m_owned[kOwned];
};

// The owned windows' background.
const COLORREF kGray = RGB(128, 128, 128);

// A pixel of the screen, whichever window shows it.
COLORREF ScreenPixelAt(POINT point)
{
    HDC hDC = ::GetDC(NULL);
    const COLORREF colour = ::GetPixel(hDC, point.x, point.y);
    ::ReleaseDC(NULL, hDC);
    return colour;
}
} // namespace

TEST(OwnedWindowOrder, OwnedWindowsStayInFrontWhenTheFocusMovesIntoTheirOwner)
{
    OwnerFrame f;
    ASSERT_EQ(f.m_pFrame->m_hWnd, ::GetWindow(f.m_owned[0].m_hWnd, GW_OWNER));
    ASSERT_EQ(f.m_owned[0].m_hWnd, ::GetWindow(f.m_owned[2].m_hWnd, GW_OWNER));
    const HWND hAway = ::GetAncestor(::WindowFromPoint(f.AwayPoint()), GA_ROOT);
    for (const OrderCountingWnd& owned : f.m_owned)
        ASSERT_NE(owned.m_hWnd, hAway);
    ASSERT_NE(f.m_pFrame->m_hWnd, hAway);
    // A box of the frame, away from the owned windows, shown for one case.
    CWnd box;
    ASSERT_TRUE(box.CreateEx(WS_EX_DLGMODALFRAME, AfxRegisterWndClass(0), _T("Frage"), WS_POPUP | WS_CAPTION,
                             CRect(450, 120, 620, 200), f.m_pFrame, 0));
    // The window active before the focus moves into the frame (-1 the frame itself, holding the
    // focus), how it moves there, whether the screen shows the owned windows in front from the
    // move on, with no later look needed, how many of them are shown (the first ones), and whether
    // a window of ours kept above all others, as a tool tip, shows over the frame meanwhile.
    const struct
    {
        const char* what;
        int nFrom;
        std::function<void()> move;
        bool bAtOnce;
        int nShown = OwnerFrame::kOwned;
        bool bTopmost = false;
    } cases[] = {
        {"a control of the frame", 0, [&] { f.m_edit.SetFocus(); }, true},
        {"the frame itself", 0, [&] { f.m_pFrame->SetFocus(); }, true},
        {"the frame activated from an owned window", 1, [&] { f.m_pFrame->SetActiveWindow(); }, true},
        {"a control of the active frame", -1, [&] { f.m_edit.SetFocus(); }, true},
        {"a control of the frame, from a window an owned window owns", 2, [&] { f.m_edit.SetFocus(); }, true},
        // The screen may raise the frame well after the move: the watch still looks then.
        {"a control of the frame, the frame raised on the screen 60 ms later", 0,
         [&] {
             f.m_edit.SetFocus();
             PumpMessages(60);
             f.RaiseFrameOnTheScreen();
         },
         false},
        {"a control of the frame, one owned window and a tool tip shown", 0, [&] { f.m_edit.SetFocus(); },
         true, 1, true},
        // A box of the frame takes the keyboard while the floating windows stand; the screen raises
        // the frame later: the box's owner keeps its windows in front.
        {"a box of the frame, the frame raised on the screen 60 ms later", 0,
         [&] {
             box.ShowWindow(SW_SHOW);
             box.SetActiveWindow();
             box.SetFocus();
             PumpMessages(60);
             f.RaiseFrameOnTheScreen();
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int i = c.nShown; i < OwnerFrame::kOwned; i++)
            f.m_owned[i].ShowWindow(SW_HIDE);
        CWnd top;
        if (c.bTopmost)
        {
            ASSERT_TRUE(top.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), _T("Oben"),
                                     WS_POPUP | WS_VISIBLE, CRect(450, 60, 520, 100), f.m_pFrame, 0));
        }
        if (c.nFrom < 0)
            f.m_pFrame->SetFocus();
        else
            f.m_owned[c.nFrom].SetActiveWindow();
        const HWND hActive = c.nFrom < 0 ? f.m_pFrame->m_hWnd : f.m_owned[c.nFrom].m_hWnd;
        ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == hActive; }, 2000));
        PumpMessages(50);
        const bool bSecondInFront = IsInFrontOf(f.m_owned[1].m_hWnd, f.m_owned[0].m_hWnd);
        // The mouse away from them while the focus moves: nothing but the move itself may put
        // them right.
        MoveMouseTo(f.AwayPoint());
        c.move();
        if (c.bAtOnce)
        {
            // The screen's events of the move taken in, no timer dispatched: the order the screen
            // gave back before anything looked at it again.
            TakeScreenEvents(100);
            for (int i = 0; i < c.nShown; i++)
            {
                EXPECT_TRUE(IsInFrontOf(f.m_owned[i].m_hWnd, f.m_pFrame->m_hWnd))
                    << "owned window " << i << " behind the frame on the screen after the move";
                EXPECT_EQ(kGray, ScreenPixelAt(f.OwnPoint(i))) << "owned window " << i << " not shown";
            }
        }
        PumpMessages(100);
        // What the user sees: the mouse over each of them finds it, and their order stays. The
        // order of windows follows the screen's as the mouse moves, in time.
        for (int i = 0; i < c.nShown; i++)
        {
            MoveMouseTo(f.OwnPoint(i));
            EXPECT_TRUE(
                PumpUntil([&] { return ::WindowFromPoint(f.OwnPoint(i)) == f.m_owned[i].m_hWnd; }, 1000))
                << "owned window " << i << " hidden by " << ::WindowFromPoint(f.OwnPoint(i));
        }
        if (c.nShown > 1)
        {
            EXPECT_EQ(bSecondInFront, IsInFrontOf(f.m_owned[1].m_hWnd, f.m_owned[0].m_hWnd));
        }
        if (c.bTopmost)
            top.DestroyWindow();
        if (box.IsWindowVisible())
        {
            box.ShowWindow(SW_HIDE);
            f.m_pFrame->SetActiveWindow();
        }
        for (int i = c.nShown; i < OwnerFrame::kOwned; i++)
            f.m_owned[i].ShowWindow(SW_SHOWNA);
    }
    box.DestroyWindow();
}

namespace
{
// A popup in a modal loop that notes when each round of idle work starts, moves the focus from
// itself to its child once and ends the loop later, from timers.
class IdleCountingWnd : public CWnd
{
  public:
    enum
    {
        kMoveFocus = 1,
        kEnd = 2
    };
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lCount)
    {
        if (lCount == 0)
            m_rounds.push_back(::GetTickCount());
        return lCount < 2;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        if (nIDEvent == kMoveFocus)
        {
            m_dwMoved = ::GetTickCount();
            m_child.SetFocus();
        }
        else
            EndModalLoop(0);
    }
    // Rounds started from dwFrom on, for dwMs.
    int RoundsIn(DWORD dwFrom, DWORD dwMs) const
    {
        int n = 0;
        for (DWORD dwAt : m_rounds)
            n += dwAt - dwFrom < dwMs;
        return n;
    }
    CWnd m_child;
    std::vector<DWORD> m_rounds;
    DWORD m_dwMoved = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleCountingWnd, CWnd)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_WM_TIMER()
END_MESSAGE_MAP()
} // namespace

TEST(OwnedWindowOrder, WatchAfterAFocusMoveDoesNotWakeTheIdleWork)
{
    // Longer than the watch after a focus move lasts, with room for a slow machine.
    const DWORD kQuietMs = 800;
    const DWORD kSettleMs = 250;
    IdleCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Leerlauf"), WS_POPUP | WS_VISIBLE, 0, 0, 80, 60,
                             NULL, NULL));
    ASSERT_TRUE(wnd.m_child.Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                                   &wnd, 1));
    // The watch after the focus came into the popup ends before the stretches counted.
    wnd.SetFocus();
    PumpMessages(kQuietMs);
    const DWORD dwStart = ::GetTickCount();
    wnd.SetTimer(IdleCountingWnd::kMoveFocus, kSettleMs + kQuietMs, NULL);
    wnd.SetTimer(IdleCountingWnd::kEnd, 2 * (kSettleMs + kQuietMs), NULL);
    wnd.RunModalLoop(0);
    ASSERT_NE(0u, wnd.m_dwMoved);
    EXPECT_EQ(wnd.m_child.m_hWnd, ::GetFocus());
    // Rounds started once the focus move has settled, until the loop ends, against as long a
    // stretch without a move before it.
    const int nBefore = wnd.RoundsIn(dwStart + kSettleMs, wnd.m_dwMoved - dwStart - kSettleMs);
    const int nAfter = wnd.RoundsIn(wnd.m_dwMoved + kSettleMs, kQuietMs);
    EXPECT_LE(nAfter, nBefore);
    wnd.DestroyWindow();
}

namespace
{
// A window that counts the times it is drawn, background and face.
class DrawCountingWnd : public CWnd
{
  public:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        m_nDrawn++;
        return CWnd::OnEraseBkgnd(pDC);
    }
    afx_msg void OnPaint()
    {
        m_nDrawn++;
        CPaintDC dc(this);
    }
    int m_nDrawn = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawCountingWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

// Moves the focus into the frame from each window it owns in turn, as the user would click them
// and then into the frame; each time check runs once the move has settled. Answers how often the
// owned windows moved in the order of windows meanwhile.
int MoveFocusIntoTheFrameFromEachOwned(OwnerFrame& f, const std::function<void()>& check)
{
    int nMoves = 0;
    for (int nFrom = 0; nFrom < OwnerFrame::kOwned; nFrom++)
    {
        SCOPED_TRACE(nFrom);
        f.m_owned[nFrom].SetActiveWindow();
        PumpMessages(50);
        for (OrderCountingWnd& owned : f.m_owned)
            owned.m_nMoves = 0;
        f.m_edit.SetFocus();
        PumpMessages(500);
        for (const OrderCountingWnd& owned : f.m_owned)
            nMoves += owned.m_nMoves;
        check();
    }
    return nMoves;
}
} // namespace

TEST(OwnedWindowOrder, WindowsKeptAboveAllOthersStayOnTopAsTheyWere)
{
    OwnerFrame f;
    const int nMovesAlone = MoveFocusIntoTheFrameFromEachOwned(f, [] {});
    // Kept above all others, as a tool tip, over the frame, and owned through an owned window that
    // is put back in front of the frame.
    DrawCountingWnd top;
    ASSERT_TRUE(top.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                             AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(BLACK_BRUSH)), _T("Oben"),
                             WS_POPUP | WS_VISIBLE, CRect(450, 60, 520, 100), &f.m_owned[0], 0));
    PumpMessages(50);
    const DWORD dwStyle = top.GetStyle();
    const DWORD dwExStyle = top.GetExStyle();
    CRect place;
    top.GetWindowRect(&place);
    const COLORREF kBlack = RGB(0, 0, 0);
    ASSERT_EQ(kBlack, ScreenPixelAt(place.CenterPoint()));
    top.m_nDrawn = 0;
    const int nMoves = MoveFocusIntoTheFrameFromEachOwned(f, [&] {
        // What the user sees of it: the same window in the same place, on top on the screen.
        EXPECT_EQ(dwStyle, top.GetStyle());
        EXPECT_EQ(dwExStyle, top.GetExStyle());
        CRect rect;
        top.GetWindowRect(&rect);
        EXPECT_EQ(place, rect);
        EXPECT_EQ(kBlack, ScreenPixelAt(place.CenterPoint())) << "hidden on the screen";
    });
    // Never drawn again: nothing of it flickers.
    EXPECT_EQ(0, top.m_nDrawn);
    // The owned windows go back in front about as often as without it: late events of the screen
    // may bring a few more looks of the watch, each moving every owned window, but not one look
    // per tick.
    EXPECT_LE(nMoves, 2 * nMovesAlone + 2 * OwnerFrame::kOwned * OwnerFrame::kOwned);
    top.DestroyWindow();
}

TEST(OwnedWindowOrder, AWindowTheFrameDoesNotOwnStaysWhereItStands)
{
    OwnerFrame f;
    // A second top-level window owned by none, beside the frame and in front of it.
    OrderCountingWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Andere"), WS_POPUP | WS_CAPTION,
                               CRect(700, 60, 820, 160), NULL, 0));
    f.m_owned[0].SetActiveWindow();
    other.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PumpMessages(50);
    ASSERT_TRUE(IsInFrontOf(other.m_hWnd, f.m_pFrame->m_hWnd));
    other.m_nMoves = 0;
    f.m_edit.SetFocus();
    TakeScreenEvents(100);
    EXPECT_EQ(0, other.m_nMoves);
    other.DestroyWindow();
}
