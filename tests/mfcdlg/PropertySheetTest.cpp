// Property sheets on the system's control: a three-page wizard whose buttons follow
// SetWizardButtons and whose pages can refuse to be left, and a normal sheet whose Apply reaches
// every modified page.
#include "DlgTestApp.h"
#include "PropertySheet.h"
#include "PumpTimeLimit.h"
#include "ScreenInput.h"
#include "TestSupport.h"

using namespace testing_support;

namespace
{
// Drives real property sheets through their buttons and keys and checks what the pages were told.
// The modal tests hand a list of steps to a script before DoModal, since that call does not return
// until the sheet ends; steps note states or check them and then press a button, and the rest is
// checked afterwards. The modeless tests create the sheet and pump messages themselves after each
// action. CWizPage sets the sheet's buttons when it becomes active and counts the requests to
// leave or apply, which the tests read back.
class CWizPage : public CPropertyPage
{
  public:
    CWizPage(UINT nIDTemplate, int nIndex) : CPropertyPage(nIDTemplate), m_nIndex(nIndex)
    {
    }
    BOOL OnSetActive() override
    {
        // m_nIndex picks the entry unchecked, so it must be 0 to 2: the first page gets Next only,
        // the second Back and Next, the last Back and Finish.
        static const DWORD buttons[] = {PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_FINISH};
        ((CPropertySheet*)GetParent())->SetWizardButtons(buttons[m_nIndex]);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Counted before the decision, so a refused attempt counts too.
        m_nKillActive++;
        // A refusal returns FALSE without reaching the base class, and the sheet then stays on
        // this page.
        return !m_bRefuseToLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnWizardFinish() override
    {
        m_bFinished = TRUE;
        // TRUE lets the wizard close.
        return TRUE;
    }
    BOOL OnApply() override
    {
        m_nApplied++;
        return CPropertyPage::OnApply();
    }

    int m_nIndex;
    BOOL m_bRefuseToLeave = FALSE;
    BOOL m_bFinished = FALSE;
    int m_nKillActive = 0;
    int m_nApplied = 0;
};

// Which wizard buttons can be pressed: a button counts when it is shown and enabled.
struct WizardState
{
    int page;
    bool back;
    bool next;
    bool finish;
};

bool Usable(CWnd* pSheet, int nID)
{
    HWND hButton = ::GetDlgItem(pSheet->m_hWnd, nID);
    // A missing button counts as unusable. Both other tests matter, because a wizard may hide a
    // button or merely grey it.
    return hButton != NULL && ::IsWindowVisible(hButton) && ::IsWindowEnabled(hButton);
}

WizardState StateOf(CPropertySheet* pSheet)
{
    // The values are matched by position, so their order must follow the fields of WizardState.
    return {pSheet->GetActiveIndex(), Usable(pSheet, ID_WIZBACK), Usable(pSheet, ID_WIZNEXT),
            Usable(pSheet, ID_WIZFINISH)};
}

void ExpectState(const WizardState& expected, const WizardState& seen, int nStep)
{
    // Adds the step's index to a failure, as the four comparisons look alike for each step.
    SCOPED_TRACE(nStep);
    EXPECT_EQ(expected.page, seen.page);
    EXPECT_EQ(expected.back, seen.back);
    EXPECT_EQ(expected.next, seen.next);
    EXPECT_EQ(expected.finish, seen.finish);
}

class PropertySheets : public ::testing::Test
{
  protected:
    MessageBoxes m_boxes;
};

TEST_F(PropertySheets, WizardButtonsFollowThePagesAndARefusingPageKeepsTheWizard)
{
    CPropertySheet sheet(_T("Assistent"));
    CWizPage page1(IDD_PAGE1, 0), page2(IDD_PAGE2, 1), page3(IDD_PAGE3, 2);
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    sheet.AddPage(&page3);
    sheet.SetWizardMode();
    std::vector<WizardState> seen;
    // The steps hold references to the sheet, the pages and seen, so those must be declared before
    // the script and outlive it.
    CModalScript script({
        [&] {
            seen.push_back(StateOf(&sheet));
            sheet.PressButton(PSBTN_NEXT);
        },
        [&] {
            seen.push_back(StateOf(&sheet));
            // Set while the second page is active, so this Next meets the refusal and the
            // following step should see page index 1 again.
            page2.m_bRefuseToLeave = TRUE;
            sheet.PressButton(PSBTN_NEXT);
        },
        [&] {
            seen.push_back(StateOf(&sheet));
            page2.m_bRefuseToLeave = FALSE;
            sheet.PressButton(PSBTN_NEXT);
        },
        [&] {
            seen.push_back(StateOf(&sheet));
            sheet.PressButton(PSBTN_BACK);
        },
        [&] {
            seen.push_back(StateOf(&sheet));
            sheet.PressButton(PSBTN_NEXT);
        },
        [&] { sheet.PressButton(PSBTN_FINISH); },
    });
    INT_PTR nResult = sheet.DoModal();
    EXPECT_TRUE(script.Done());
    // A finished wizard returns the id of its Finish button, not IDOK.
    EXPECT_EQ(ID_WIZFINISH, nResult);
    const WizardState expected[] = {
        // clang-format off
        {0, false, true, false},
        {1, true, true, false},
        {1, true, true, false}, // refused: still on the second page
        {2, true, false, true},
        {1, true, true, false},
        // clang-format on
    };
    // Stops the test on a difference, since the loop below indexes expected by the size of seen.
    ASSERT_EQ(std::size(expected), seen.size());
    for (size_t i = 0; i < seen.size(); i++)
        ExpectState(expected[i], seen[i], (int)i);
    EXPECT_TRUE(page3.m_bFinished);
    // page2 is asked on the refused Next, on the allowed one and once more after Back, so 2 is a
    // loose lower bound.
    EXPECT_GE(page2.m_nKillActive, 2);
    EXPECT_EQ(NULL, sheet.m_hWnd);
    // A modal sheet disables its owner while it runs; this shows that the owner was enabled again.
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}

TEST_F(PropertySheets, ApplyReachesEveryModifiedPageAndOkEndsTheSheet)
{
    CPropertySheet sheet(_T("Einstellungen"));
    CWizPage page1(IDD_PAGE1, 0), page2(IDD_PAGE2, 1), page3(IDD_PAGE3, 2);
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    sheet.AddPage(&page3);
    // Both start at the opposite of what is expected, so a step that never runs makes the checks
    // at the end fail.
    bool applyEnabledAfterChange = false, applyEnabledAfterApply = true;
    CModalScript script({
        [&] {
            EXPECT_EQ(&page1, sheet.GetActivePage());
            page1.SetModified();
            // Leaves page1 modified but not applied, so the later Apply has to reach a page that
            // is no longer active.
            sheet.SetActivePage(1);
        },
        [&] {
            EXPECT_EQ(&page2, sheet.GetActivePage());
            page2.SetModified();
            applyEnabledAfterChange = Usable(&sheet, ID_APPLY_NOW);
            sheet.PressButton(PSBTN_APPLYNOW);
        },
        [&] {
            applyEnabledAfterApply = Usable(&sheet, ID_APPLY_NOW);
            // Read before OK is pressed, so the counts show the work of Apply alone.
            EXPECT_EQ(1, page1.m_nApplied);
            EXPECT_EQ(1, page2.m_nApplied);
            EXPECT_FALSE(page1.IsModified());
            sheet.PressButton(PSBTN_OK);
        },
    });
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(applyEnabledAfterChange);
    EXPECT_FALSE(applyEnabledAfterApply);
    EXPECT_EQ(0, page3.m_nApplied); // never shown, never created
}

// The keyboard put by the program on a field of a page no longer shown: a key typed there goes to
// a control in sight instead, which takes the keyboard, and the hidden field keeps its text; an
// Alt+letter that no control carries comes back at once; Enter presses the default button.
TEST_F(PropertySheets, AKeyForAPageNoLongerShownGoesToAControlInSight)
{
    CPropertySheet sheet(_T("Seiten"));
    CPropertyPage page1(IDD_PAGE1), page2(IDD_PAGE2);
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    ASSERT_TRUE(sheet.Create(AfxGetMainWnd()));
    sheet.SetForegroundWindow();
    PumpWithTranslate(50);
    sheet.SetActivePage(1);
    PumpWithTranslate(50);
    // Switching pages hides the first page but keeps its window, so its field still has a valid
    // handle.
    const HWND hHidden = ::GetDlgItem(page1.m_hWnd, IDC_PAGEEDIT);
    ASSERT_FALSE(page1.IsWindowVisible());
    ::SetFocus(hHidden);
    // Together with the visibility check this proves the starting point: the focus really is on a
    // hidden field. Without it the key test would show nothing.
    ASSERT_EQ(hHidden, ::GetFocus());
    {
        PumpTimeLimit limit(sheet.m_hWnd, 5000);
        QueueKeys({{'7', true}, {'7', false}});
        PumpWithTranslate(100);
        QueueKeyWith(VK_MENU, 'Q');
        PumpWithTranslate(100);
        EXPECT_FALSE(limit.Hung()) << "the program hung in the dialog manager";
    }
    EXPECT_EQ(CString(""), TextOf(hHidden)) << "the field of the page no longer shown";
    // Both pages use the same control id, so the page window passed to GetDlgItem tells the two
    // fields apart.
    EXPECT_EQ(CString("7"), TextOf(::GetDlgItem(page2.m_hWnd, IDC_PAGEEDIT))) << "the field shown";
    const HWND hFocus = ::GetFocus();
    bool bInSight = hFocus != NULL && ::IsChild(sheet.m_hWnd, hFocus);
    // Walks from the focus up to the sheet, because IsWindowEnabled looks at one window only and
    // would miss a disabled page around an enabled field. IsChild has already shown that the sheet
    // is on this path, so the loop ends.
    for (HWND h = hFocus; bInSight && h != sheet.m_hWnd; h = ::GetParent(h))
        bInSight = ::IsWindowVisible(h) && ::IsWindowEnabled(h);
    EXPECT_TRUE(bInSight) << "the keyboard on control " << ::GetDlgCtrlID(hFocus);
    QueueKeys({{VK_RETURN, true}, {VK_RETURN, false}});
    PumpWithTranslate(100);
    EXPECT_EQ(NULL, sheet.GetActivePage()) << "Enter ended the sheet";
    EXPECT_EQ(IDOK, sheet.m_nLastButton);
    // An ended modeless sheet still has its window, which has to be destroyed here while the pages
    // on the stack exist.
    sheet.DestroyWindow();
}

TEST_F(PropertySheets, ModelessSheetCancelsWithoutApplying)
{
    CPropertySheet sheet(_T("Ohne Modus"));
    CWizPage page1(IDD_PAGE1, 0);
    sheet.AddPage(&page1);
    ASSERT_TRUE(sheet.Create(AfxGetMainWnd()));
    PumpWithTranslate(50);
    EXPECT_TRUE(::IsWindow(page1.m_hWnd));
    EXPECT_EQ(&page1, sheet.GetActivePage());
    sheet.PressButton(PSBTN_CANCEL);
    PumpWithTranslate(50);
    // No active page is the sign that the modeless sheet has ended; DestroyWindow comes after it.
    EXPECT_EQ(NULL, sheet.GetActivePage());
    EXPECT_EQ(0, page1.m_nApplied);
    sheet.DestroyWindow();
}
} // namespace
