// The default toolbars of the expert mode under the mouse: with "Tooltips anzeigen" ticked every
// button names its command in a tool tip and in the status bar.
#include "AppObject.h"
#include "AppIds.h"
#include "ExpertSwitch.h"
#include "ProgramKey.h"
#include "TestSupport.h"
#include "TextFit.h"
#include "app/IRControlApp.h"
#include "app/MainFrame.h"
#include "grid/factory/ControlFactory.h"
#include "uilib/bars/CustomStatusBar.h"
#include "uilib/bars/CustomToolBar.h"
#include "uilib/bars/ToolBarManager.h"
#include <set>
#include <string>

using namespace testing_support;

namespace
{

// A command's string: the status bar's prompt, then the tool tip.
struct CommandTexts
{
    CString prompt;
    CString tip;
};
CommandTexts TextsOf(UINT nID)
{
    CommandTexts texts;
    CString str;
    if (str.LoadString(nID))
    {
        AfxExtractSubString(texts.prompt, str, 0);
        AfxExtractSubString(texts.tip, str, 1);
    }
    return texts;
}

// What a tool-tip control shows on the screen: nothing while it is hidden.
CString ShownTip(HWND hWndTip)
{
    if (hWndTip == NULL || !::IsWindowVisible(hWndTip))
        return CString();
    char sz[256] = "";
    ::SendMessageA(hWndTip, WM_GETTEXT, sizeof sz, (LPARAM)sz);
    return CString(sz);
}

// The cursor moved through the system's queue; the application's loop relays the move.
void MoveMouseAsTheUser(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT in = AbsoluteMouseInput(screen, 0);
    ::SendInput(1, &in, sizeof(INPUT));
}

// A main frame of the expert mode with its six default toolbars, maximised.
class ToolBarTips : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        InitGridLibraryWithDefaultFactory();
        App().CreateConfiguration();
        ExpertSwitch::Set(App(), "-expert");
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME_MENU, WS_OVERLAPPEDWINDOW));
        m_pOldMain = App().m_pMainWnd;
        App().m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        m_pFrame->RecalcLayout();
        PumpAsTheApplication(100);
    }
    void TearDown() override
    {
        App().m_pMainWnd = m_pOldMain;
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        ExpertSwitch::Set(App(), "");
        PumpMessages(20);
        ProgramKeyTest::TearDown();
    }
    // The screen point in the middle of a button; the bar must be the window there.
    static CPoint ButtonCentre(SECCustomToolBar* pBar, int nIndex)
    {
        CRect rect;
        pBar->GetItemRect(nIndex, &rect);
        CPoint point = rect.CenterPoint();
        pBar->ClientToScreen(&point);
        return point;
    }
    // Away from every bar: the middle of the frame's MDI area.
    CPoint AwayFromTheBars() const
    {
        CRect rect;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rect);
        return rect.CenterPoint();
    }
    // The mouse comes from away from the bars and rests on a button until the bar's tip shows or
    // ms pass; the tip then shown (empty when none).
    CString HoverForTip(SECCustomToolBar* pBar, int nIndex, DWORD ms)
    {
        MoveMouseAsTheUser(AwayFromTheBars());
        PumpAsTheApplicationUntil([&] { return ShownTip(pBar->m_hWndToolTip).IsEmpty(); }, 2000);
        const CPoint point = ButtonCentre(pBar, nIndex);
        EXPECT_EQ(pBar->m_hWnd, ::WindowFromPoint(point)) << "the button is on the screen";
        MoveMouseAsTheUser(point);
        PumpAsTheApplicationUntil([&] { return !ShownTip(pBar->m_hWndToolTip).IsEmpty(); }, ms);
        return ShownTip(pBar->m_hWndToolTip);
    }
    CMainFrame* m_pFrame = NULL;
    CWnd* m_pOldMain = NULL;
};

TEST_F(ToolBarTips, EveryButtonNamesItsCommandUnderTheMouseAndInTheStatusBar)
{
    ASSERT_TRUE(m_pFrame->GetToolBarManager()->ToolTipsEnabled()) << "\"Tooltips anzeigen\" ticked";
    std::set<CString> tips, prompts;
    int nButtons = 0;
    for (int nBar = CMainFrame::toolbarMain; nBar < CMainFrame::toolbarCount; nBar++)
    {
        SCOPED_TRACE(nBar);
        SECCustomToolBar* pBar = m_pFrame->GetDefaultToolBar(nBar);
        ASSERT_TRUE(pBar != NULL);
        ASSERT_TRUE(pBar->IsWindowVisible());
        for (int i = 0; i < pBar->GetBtnCount(); i++)
        {
            const UINT nID = pBar->GetItemID(i);
            if (nID == ID_SEPARATOR)
                continue;
            SCOPED_TRACE(nID);
            nButtons++;
            const CommandTexts texts = TextsOf(nID);
            EXPECT_FALSE(texts.prompt.IsEmpty());
            EXPECT_FALSE(texts.tip.IsEmpty());
            EXPECT_TRUE(tips.insert(texts.tip).second) << "a tip of its own: " << (LPCSTR)texts.tip;
            EXPECT_TRUE(prompts.insert(texts.prompt).second)
                << "a prompt of its own: " << (LPCSTR)texts.prompt;
            EXPECT_STREQ((LPCSTR)texts.tip, (LPCSTR)HoverForTip(pBar, i, 3000));
            EXPECT_TRUE(FitsItsRoom(ToolTipTextRoom(pBar->m_hWndToolTip), (LPCSTR)texts.tip));
            EXPECT_STREQ((LPCSTR)texts.prompt, (LPCSTR)m_pFrame->GetStatusBar().GetPaneText(0));
        }
    }
    // Main bar 6, recording 4, analysis 4, views 5, zoom 4, expert 9.
    EXPECT_EQ(32, nButtons);
}

} // namespace
