// The wizard frame and its pages, driven by real clicks: which page shows, which buttons are
// enabled, when the wizard closes; and Enter on a page's own button.
#include "DialogsTestIds.h"
#include "Input.h"
#include "TestSupport.h"
#include "station/record/MyPropertyPage.h"
#include "station/record/MyPropertySheet.h"
#include "station/record/MyWizzard.h"
#include <functional>
#include <map>

using namespace testing_support;
using namespace dialogs_test;

namespace
{
// A page whose answers the test sets; it counts what it was asked and the commands it got.
class CTestPage : public CNewWizPage
{
  public:
    explicit CTestPage(UINT nID) : CNewWizPage(nID)
    {
    }
    // The count rises when the page is set up, not when it is shown, so the step test can tell a
    // page that is kept from one that is rebuilt.
    BOOL OnCreatePage() override
    {
        m_nCreated++;
        return TRUE;
    }
    // FALSE keeps the wizard on this page: Next stays where it is, and Finish is refused as well.
    BOOL OnKillActive() override
    {
        return m_bKillActive;
    }
    LRESULT OnWizardNext() override
    {
        return m_lNext;
    }
    BOOL OnWizardFinish() override
    {
        return m_bFinish;
    }
    // The query is counted before the answer is given, so a refused cancel counts too.
    BOOL OnQueryCancel() override
    {
        m_nCancelQueries++;
        return m_bCancel;
    }
    // The command is noted before the base class handles it, so it is on record whatever the
    // handler does, even if it closes the window. Only the control id in the low word is kept; the
    // notification code is dropped.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CNewWizPage::OnCommand(wParam, lParam);
    }
    int m_nCreated = 0;
    int m_nCancelQueries = 0;
    BOOL m_bKillActive = TRUE;
    // 0 goes on to the following page and a page's template id jumps to that page; -1 or an id
    // that belongs to no page stays.
    LRESULT m_lNext = 0;
    BOOL m_bFinish = TRUE;
    BOOL m_bCancel = TRUE;
    std::vector<UINT> m_commands;
};

// Holds the pages as members, so they live exactly as long as the wizard that refers to them.
// Pages beyond nPages are constructed but not added.
class CTestWizard : public CMyWizzard
{
  public:
    explicit CTestWizard(int nPages)
        : CMyWizzard(IDD_TEST_WIZARD), m_page1(IDD_TEST_PAGE1), m_page2(IDD_TEST_PAGE2),
          m_page3(IDD_TEST_PAGE3)
    {
        // Three entries, so nPages must not exceed 3. The pages are added in this order, which is
        // the order Next and Back follow.
        CTestPage* pages[] = {&m_page1, &m_page2, &m_page3};
        for (int i = 0; i < nPages; i++)
            AddPage(pages[i], pages[i]->GetDialogID());
        SetPlaceholderID(IDC_TEST_PLACEHOLDER);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CMyWizzard::OnCommand(wParam, lParam);
    }
    CTestPage m_page1;
    CTestPage m_page2;
    CTestPage m_page3;
    std::vector<UINT> m_commands;
};

class WizardTest : public ::testing::Test
{
  protected:
    void Open(CTestWizard& wizard)
    {
        // The wizard runs modeless, so the test keeps control and can click, pump messages and
        // check between steps.
        ASSERT_TRUE(wizard.CreateModeless());
        wizard.SetForegroundWindow();
        FrameworkPump(30);
    }
    // Index (1-3) of the page shown, 0 when none.
    static int Shown(CTestWizard& wizard)
    {
        // A page that was not added or not yet reached has no window, so the handle is tested
        // before the visibility. The loop goes on after a hit to catch two pages showing at once.
        CTestPage* pages[] = {&wizard.m_page1, &wizard.m_page2, &wizard.m_page3};
        int nShown = 0;
        for (int i = 0; i < 3; i++)
            if (pages[i]->m_hWnd != NULL && pages[i]->IsWindowVisible())
            {
                EXPECT_EQ(0, nShown) << "two pages shown";
                nShown = i + 1;
            }
        return nShown;
    }
    // "BNF": the enabled buttons among Back, Next and Finish.
    static std::string Enabled(CTestWizard& wizard)
    {
        // The letters follow the table's order, not the order on screen: Back and Finish enabled
        // with Next disabled gives "BF".
        std::string s;
        const std::pair<UINT, char> buttons[] = {
            {ID_WIZ_BACK, 'B'}, {ID_WIZ_NEXT, 'N'}, {ID_WIZ_FINISH, 'F'}};
        for (const auto& b : buttons)
            if (wizard.GetDlgItem(b.first)->IsWindowEnabled())
                s += b.second;
        return s;
    }
};

// A single page is first and last at once, so neither Back nor Next has a target and Finish is
// enabled from the start.
TEST_F(WizardTest, OnePageGivesFinishOnly)
{
    CTestWizard wizard(1);
    Open(wizard);
    EXPECT_EQ(1, Shown(wizard));
    EXPECT_EQ("F", Enabled(wizard));
    // The page stands at the placeholder.
    CRect rcPlace, rcPage;
    wizard.GetDlgItem(IDC_TEST_PLACEHOLDER)->GetWindowRect(&rcPlace);
    wizard.m_page1.GetWindowRect(&rcPage);
    EXPECT_EQ(rcPlace.TopLeft(), rcPage.TopLeft());
    // With this style the dialog manager steps into the child page when it looks for the next
    // control, so Tab reaches the page's controls.
    EXPECT_NE(0u, wizard.GetExStyle() & WS_EX_CONTROLPARENT);
    ClickControl(&wizard, ID_WIZ_FINISH);
    EXPECT_EQ(NULL, wizard.m_hWnd);
}

// All steps run on one wizard, so each starts from the page and the answers the previous one left.
// Moving or dropping a row changes what the later rows test.
TEST_F(WizardTest, StepsThroughThePages)
{
    enum Action
    {
        next,
        back,
        finish,
        cancel,
        closeBox,
        escape
    };
    struct Step
    {
        const char* what;
        Action action;
        // An empty function leaves the answers as earlier steps set them.
        std::function<void(CTestWizard&)> prepare; // answers of the pages before the click
        int nShownAfter;                           // 0: the wizard is gone
        const char* enabledAfter;
    };
    // Finish becomes enabled on the last page, survives a step back to the middle ("BNF") and is
    // lost on the first page ("N"). After the jump from page 1 to page 3, Back leads to page 2: it
    // follows the page order, not the path taken.
    const Step steps[] = {
        {"Next onto the middle page", next, nullptr, 2, "BN"},
        {"Next onto the last page enables Finish", next, nullptr, 3, "BF"},
        {"Back to the middle", back, nullptr, 2, "BNF"},
        {"Back onto the first disables Back and Finish", back, nullptr, 1, "N"},
        {"Next answering a template id jumps", next,
         [](CTestWizard& w) { w.m_page1.m_lNext = IDD_TEST_PAGE3; }, 3, "BF"},
        {"Back again", back, nullptr, 2, "BNF"},
        {"Next answering an unknown id stays", next, [](CTestWizard& w) { w.m_page2.m_lNext = 4711; }, 2,
         "BNF"},
        {"Next answering -1 stays", next, [](CTestWizard& w) { w.m_page2.m_lNext = -1; }, 2, "BNF"},
        {"A page refusing to be left keeps its place", next,
         [](CTestWizard& w) {
             // The -1 of the step before would hold the page by itself; with 0 only the refusal to
             // be left can do it. That refusal stays set and also stops the Finish of the next
             // step.
             w.m_page2.m_lNext = 0;
             w.m_page2.m_bKillActive = FALSE;
         },
         2, "BNF"},
        {"Finish refused by the active page", finish, nullptr, 2, "BNF"},
        {"Finish refused by a created page", finish,
         [](CTestWizard& w) {
             // The active page now lets go, so the refusal can only come from page 3, which is
             // hidden but was created earlier.
             w.m_page2.m_bKillActive = TRUE;
             w.m_page3.m_bFinish = FALSE;
         },
         2, "BNF"},
        {"Cancel refused", cancel, [](CTestWizard& w) { w.m_page1.m_bCancel = FALSE; }, 2, "BNF"},
        {"Escape in a page closes nothing", escape,
         [](CTestWizard& w) { w.m_page2.GotoDlgCtrl(w.m_page2.GetDlgItem(IDC_TEST_PAGE_BUTTON)); }, 2, "BNF"},
        {"The close box closes without asking", closeBox, nullptr, 0, ""},
    };
    CTestWizard wizard(3);
    Open(wizard);
    EXPECT_EQ(1, Shown(wizard));
    EXPECT_EQ("N", Enabled(wizard));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.prepare)
            step.prepare(wizard);
        // Page 1 is hidden whenever this count matters, so a change shows that pages other than
        // the active one are asked.
        const int nQueries = wizard.m_page1.m_nCancelQueries;
        switch (step.action)
        {
        case next:
            ClickControl(&wizard, ID_WIZ_NEXT);
            break;
        case back:
            ClickControl(&wizard, ID_WIZ_BACK);
            break;
        case finish:
            // Finish is disabled on the middle page: the command as the button sends it.
            wizard.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZ_FINISH, BN_CLICKED), 0);
            break;
        case cancel:
            ClickControl(&wizard, IDCANCEL);
            EXPECT_EQ(nQueries + 1, wizard.m_page1.m_nCancelQueries);
            break;
        case escape:
            // The key goes to the window with the focus, which the step's preparation put on the
            // page's button.
            PressKey(VK_ESCAPE);
            break;
        case closeBox: {
            CRect rc;
            wizard.GetWindowRect(&rc);
            const int cxButton = ::GetSystemMetrics(SM_CXSIZE);
            const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
            const int cxFrame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
            const int cyFrame = ::GetSystemMetrics(SM_CYFIXEDFRAME);
            // The middle of the close box in screen coordinates. With a right edge of 500, a frame
            // of 3 and a button width of 18, x is 500 - 3 - 9 = 488. The hit test below confirms
            // the point before the real click is made there.
            CPoint pt(rc.right - cxFrame - cxButton / 2, rc.top + cyFrame + cyCaption / 2);
            EXPECT_EQ(HTCLOSE, wizard.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
            dialogs_test::ClickAt(pt);
            PumpUntil([&] { return wizard.m_hWnd == NULL; }, 1000);
            // Page 1 still answers FALSE from the refused cancel, yet the wizard closed and the
            // count stands still. The page can be read here because the C++ object outlives its
            // window.
            EXPECT_EQ(nQueries, wizard.m_page1.m_nCancelQueries);
            break;
        }
        }
        // The checks below need a live window, so a step that closes the wizard ends here.
        if (step.nShownAfter == 0)
        {
            EXPECT_EQ(NULL, wizard.m_hWnd);
            continue;
        }
        ASSERT_NE((HWND)NULL, wizard.m_hWnd);
        EXPECT_EQ(step.nShownAfter, Shown(wizard));
        EXPECT_EQ(step.enabledAfter, Enabled(wizard));
    }
    // Each page was made once, however often it was shown.
    EXPECT_EQ(1, wizard.m_page1.m_nCreated);
    // Page 2 was entered three times and page 3 twice, so a page rebuilt on each visit would show
    // up here.
    EXPECT_EQ(1, wizard.m_page2.m_nCreated);
    EXPECT_EQ(1, wizard.m_page3.m_nCreated);
}

TEST_F(WizardTest, EnterOnAPageButtonGoesToThePage)
{
    CTestWizard wizard(2);
    Open(wizard);
    wizard.m_page1.GotoDlgCtrl(wizard.m_page1.GetDlgItem(IDC_TEST_PAGE_BUTTON));
    FrameworkPump(20);
    // Enter acts on the focused control, so without the focus on this button the rest would prove
    // nothing.
    ASSERT_EQ(wizard.m_page1.GetDlgItem(IDC_TEST_PAGE_BUTTON)->m_hWnd, ::GetFocus());
    wizard.m_commands.clear();
    PressKey(VK_RETURN);
    // The page's list was not cleared, so this is the only command the page has had since it was
    // made.
    ASSERT_EQ(1u, wizard.m_page1.m_commands.size());
    EXPECT_EQ((UINT)IDC_TEST_PAGE_BUTTON, wizard.m_page1.m_commands[0]);
    // Nothing reached the wizard: its default button was not pressed.
    EXPECT_TRUE(wizard.m_commands.empty());
    EXPECT_EQ(1, Shown(wizard));
    wizard.DestroyWindow();
}

class CTestPropPage : public CMyPropertyPage
{
  public:
    CTestPropPage() : CMyPropertyPage(IDD_TEST_PROPPAGE)
    {
        // The sheet enables its Help button for a page that carries this flag, which must be set
        // before the page is created.
        m_psp.dwFlags |= PSP_HASHELP;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CMyPropertyPage::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

class CTestSheet : public CMyPropertySheet
{
  public:
    CTestSheet() : CMyPropertySheet("Testblatt")
    {
        m_psh.dwFlags |= PSH_HASHELP;
        // The sheet keeps the pointer, not a copy, so the page is a member and lives as long as
        // the sheet.
        AddPage(&m_page);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CMyPropertySheet::OnCommand(wParam, lParam);
    }
    CTestPropPage m_page;
    std::vector<UINT> m_commands;
};

TEST(PropertySheetTest, ButtonRowAndEnter)
{
    CTestSheet sheet;
    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME));
    sheet.SetForegroundWindow();
    FrameworkPump(30);
    CRect rcClient;
    sheet.GetClientRect(&rcClient);
    const UINT ids[] = {IDOK, IDCANCEL, 12321, IDHELP}; // left to right
    CRect rcPrev;
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(ids[i]);
        CWnd* pButton = sheet.GetDlgItem(ids[i]);
        ASSERT_NE(nullptr, pButton);
        // The low four bits hold the button type; the mask removes the other style bits before the
        // comparison.
        EXPECT_EQ((DWORD)BS_OWNERDRAW, pButton->GetStyle() & 0x0F);
        EXPECT_TRUE(pButton->IsWindowVisible());
        CRect rc;
        pButton->GetWindowRect(&rc);
        sheet.ScreenToClient(&rc);
        EXPECT_EQ(24, rc.Height());
        // Buttons are 24 high and start 30 above the lower edge, leaving 6 below: in a client area
        // 300 high they run from 270 to 294.
        EXPECT_EQ(rcClient.Height() - 30, rc.top);
        if (i > 0)
        {
            EXPECT_EQ(rcPrev.right + 8, rc.left);
        }
        // Help is the rightmost button and fixes the row: 10 from the right edge, with gaps of 8
        // between neighbours.
        if (ids[i] == IDHELP)
        {
            EXPECT_EQ(rcClient.Width() - 10, rc.right);
        }
        rcPrev = rc;
    }
    // Enter on the page's own button: the page gets the command, the sheet's default nothing.
    sheet.m_page.GotoDlgCtrl(sheet.m_page.GetDlgItem(IDC_TEST_PAGE_BUTTON));
    FrameworkPump(20);
    ASSERT_EQ(sheet.m_page.GetDlgItem(IDC_TEST_PAGE_BUTTON)->m_hWnd, ::GetFocus());
    sheet.m_commands.clear();
    PressKey(VK_RETURN);
    ASSERT_EQ(1u, sheet.m_page.m_commands.size());
    EXPECT_EQ((UINT)IDC_TEST_PAGE_BUTTON, sheet.m_page.m_commands[0]);
    EXPECT_TRUE(sheet.m_commands.empty());
    EXPECT_NE((HWND)NULL, sheet.m_hWnd);
    sheet.DestroyWindow();
}
} // namespace
