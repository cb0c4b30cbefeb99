// The windows a frame owns stay in front of it on the screen while the focus moves into the frame:
// to a control of its own, to the frame itself, back from one of the owned windows.
#include "TestApp.h"
#include "TestSupport.h"
#include "ScreenInput.h"
#include "Edit.h"
#include "OwnedWindowOrder.h"
#include <functional>

using namespace testing_support;

namespace
{
// A frame with an edit and two windows it owns over its middle, the second partly over the first.
class OwnerFrame
{
  public:
    OwnerFrame() : m_pFrame(new CFrameWnd)
    {
        m_pFrame->Create(NULL, _T("Besitzer"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 640, 440));
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), m_pFrame, 1);
        const CRect places[2] = {CRect(200, 150, 420, 300), CRect(300, 220, 520, 370)};
        for (int i = 0; i < 2; i++)
            m_owned[i].CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T("Schwebend"),
                                WS_POPUP | WS_CAPTION | WS_VISIBLE, places[i], m_pFrame, 0);
        m_pFrame->SetForegroundWindow();
        PumpMessages(100);
    }
    ~OwnerFrame()
    {
        for (CWnd& owned : m_owned)
            owned.DestroyWindow();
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
        return i == 0 ? CPoint(rect.left + 20, rect.CenterPoint().y)
                      : CPoint(rect.right - 20, rect.CenterPoint().y);
    }

    // A point of the screen beside the frame.
    POINT AwayPoint() const
    {
        CRect rect;
        m_pFrame->GetWindowRect(&rect);
        return POINT{rect.right + 20, rect.bottom + 20};
    }

    CFrameWnd* m_pFrame;
    CEdit m_edit;
    CWnd m_owned[2];
};
} // namespace

TEST(OwnedWindowOrder, OwnedWindowsStayInFrontWhenTheFocusMovesIntoTheirOwner)
{
    OwnerFrame f;
    ASSERT_EQ(f.m_pFrame->m_hWnd, ::GetWindow(f.m_owned[0].m_hWnd, GW_OWNER));
    const HWND hAway = ::GetAncestor(::WindowFromPoint(f.AwayPoint()), GA_ROOT);
    ASSERT_TRUE(hAway != f.m_pFrame->m_hWnd && hAway != f.m_owned[0].m_hWnd && hAway != f.m_owned[1].m_hWnd);
    // The window active before the focus moves into the frame (-1 the frame itself, holding the
    // focus), and how it moves there.
    const struct
    {
        const char* what;
        int nFrom;
        std::function<void()> move;
    } cases[] = {
        {"a control of the frame", 0, [&] { f.m_edit.SetFocus(); }},
        {"the frame itself", 0, [&] { f.m_pFrame->SetFocus(); }},
        {"the frame activated from an owned window", 1, [&] { f.m_pFrame->SetActiveWindow(); }},
        {"a control of the active frame", -1, [&] { f.m_edit.SetFocus(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.nFrom < 0)
            f.m_pFrame->SetFocus();
        else
            f.m_owned[c.nFrom].SetActiveWindow();
        PumpMessages(50);
        const bool bSecondInFront = IsInFrontOf(f.m_owned[1].m_hWnd, f.m_owned[0].m_hWnd);
        // The mouse away from them while the focus moves: nothing but the move itself may put
        // them right.
        MoveMouseTo(f.AwayPoint());
        c.move();
        PumpMessages(100);
        // What the user sees: the mouse over each of them finds it, and their order stays.
        for (int i = 0; i < 2; i++)
        {
            MoveMouseTo(f.OwnPoint(i));
            PumpMessages(50);
            EXPECT_EQ(f.m_owned[i].m_hWnd, ::WindowFromPoint(f.OwnPoint(i))) << "owned window " << i;
        }
        EXPECT_EQ(bSecondInFront, IsInFrontOf(f.m_owned[1].m_hWnd, f.m_owned[0].m_hWnd));
    }
}
