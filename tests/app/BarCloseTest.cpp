// The docked windows of the started program closed by the user (the × of their gripper, "Verstecken"
// of their menu): the recording view takes their room as when they are hidden by their key.
#include "AppObject.h"
#include "AppIds.h"
#include "FirstStart.h"
#include "ScreenInput.h"
#include "app/MeasureTableWnd.h"
#include "app/StateWnd.h"
#include "BarsIds.h"
#include <functional>
#include <string>

using namespace testing_support;

namespace
{

// The view's client area on the screen.
CRect ViewClientOnScreen(CView* pView)
{
    CRect rect;
    pView->GetClientRect(&rect);
    pView->ClientToScreen(&rect);
    return rect;
}

TEST_F(FirstStart, ClosingADockedWindowGivesItsRoomToTheView)
{
    StartAgain();
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
    ASSERT_TRUE(pFrame != NULL);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    PumpAsTheApplication(200);
    CView* pView = ActiveRecording(pFrame);
    ASSERT_TRUE(pView != NULL);
    // Each window and the edge of the view it borders on.
    const struct
    {
        const char* name;
        SECControlBar* pBar;
        UINT nToggle; // the menu command and key that hide and show it
        LONG CRect::*edge;
    } bars[] = {
        {"Statusfenster", &pFrame->GetStateWnd(), ID_VIEW_STATEWND, &CRect::right},
        {"Parameterfenster", &pFrame->GetMeasureTableWnd(), ID_VIEW_PARAMETER, &CRect::bottom},
    };
    // The ways the user closes a docked window himself.
    const struct
    {
        const char* name;
        std::function<void(SECControlBar*)> close;
    } ways[] = {
        {"its close button",
         [](SECControlBar* pBar) {
             pBar->RedrawWindow();
             PumpAsTheApplication(50);
             const CRect rectClose = pBar->GetCloseButtonRect();
             ASSERT_FALSE(rectClose.IsRectEmpty());
             CPoint point = rectClose.CenterPoint();
             pBar->ClientToScreen(&point);
             ASSERT_EQ(pBar->m_hWnd, ::WindowFromPoint(point));
             ClickAt(point);
         }},
        {"\"Verstecken\" of its menu",
         [](SECControlBar* pBar) { pBar->SendMessage(WM_COMMAND, ID_SEC_HIDE_BAR); }},
    };
    for (const auto& b : bars)
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(b.name) + ", " + way.name);
            ASSERT_TRUE(b.pBar->IsWindowVisible());
            ASSERT_FALSE(b.pBar->IsFloating());
            // Hidden by its command, the view takes the room; shown again, the window has it.
            pFrame->SendMessage(WM_COMMAND, b.nToggle);
            PumpAsTheApplication(200);
            ASSERT_FALSE(b.pBar->IsWindowVisible());
            const LONG nHidden = ViewClientOnScreen(pView).*b.edge;
            pFrame->SendMessage(WM_COMMAND, b.nToggle);
            PumpAsTheApplication(200);
            ASSERT_TRUE(b.pBar->IsWindowVisible());
            ASSERT_LT(ViewClientOnScreen(pView).*b.edge, nHidden);

            // Closed by the user: the same room, no empty strip where it stood.
            way.close(b.pBar);
            EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !b.pBar->IsWindowVisible(); }, 2000));
            PumpAsTheApplication(200);
            EXPECT_EQ(nHidden, ViewClientOnScreen(pView).*b.edge);

            // Back by its command for the next way, apart from the next click.
            pFrame->SendMessage(WM_COMMAND, b.nToggle);
            PumpAsTheApplication(::GetDoubleClickTime() + 50);
            ASSERT_TRUE(b.pBar->IsWindowVisible());
        }
}
} // namespace
