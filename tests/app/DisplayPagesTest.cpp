// The display settings sheet's own pages in a sheet: the sampling interval with its range, the
// station options with the buzzer list (a stored mode the list lacks stays as it is), and the
// recording start; the sheet with its seven pages; which pages a changed control enables Apply on.
#include "AppIds.h"
#include "ProgramKey.h"
#include "TestSupport.h"
#include "app/AbtastratePage.h"
#include "app/DrawSettingsSheet.h"
#include "app/IRPropPage.h"
#include "app/RecordStartPage.h"
#include "app/SettingsSheet.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// Each test first stores or leaves out a registry value, then builds the page, shows it in a
// sheet, acts on its controls, and compares OnApply's result with the page's members and the
// registry. The page is built after the value is written because its members are expected to hold
// the stored value before it has a window.
class DisplayPages : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so this class's own setup and
        // cleanup both run inside it.
        ProgramKeyTest::SetUp();
        CApplicationValues::Reset();
        m_pProjekt.reset(new CProjektConfig(FALSE));
        // Only a raw pointer is handed over. The fixture stays the owner through m_pProjekt, so
        // the configuration has to outlive its use by the application values.
        CApplicationValues::SetProjektConfig(m_pProjekt.get());
    }
    void TearDown() override
    {
        // The application values are reset while the configuration still exists; deleting it first
        // would leave them a moment with a dangling pointer.
        CApplicationValues::Reset();
        m_pProjekt.reset();
        ProgramKeyTest::TearDown();
    }
    // Shows the page in a modeless sheet.
    void Show(CPropertySheet& sheet, CPropertyPage& page)
    {
        // The sheet keeps a pointer to the page, not a copy. Callers therefore declare the page
        // before the sheet: locals are destroyed in reverse order, so the sheet goes first.
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        // A page gets its window only when it is activated, and the tests need that window to
        // reach the controls. A failed assertion in here leaves only Show, not the calling test.
        sheet.SetActivePage(&page);
        ASSERT_NE(nullptr, page.m_hWnd);
    }
    static std::string Selected(CComboBox& list)
    {
        const int n = list.GetCurSel();
        // An empty selection gets a readable text of its own, so the table of buzzer modes can
        // expect it like any entry.
        if (n == CB_ERR)
            return "<none>";
        CString text;
        list.GetLBText(n, text);
        return (LPCSTR)text;
    }

    MessageBoxes m_boxes;
    std::unique_ptr<CProjektConfig> m_pProjekt;
};
} // namespace

TEST_F(DisplayPages, SamplingIntervalOnlyFromOneToFiveSeconds)
{
    // Stored before the page is built, and different from both refused values and from the later
    // 5, so each check can tell an unchanged value from a written one.
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "ControlRate", 3);
    CAbtastratePage page;
    EXPECT_EQ(3, page.m_nInterval);
    CPropertySheet sheet("Darstellung");
    Show(sheet, page);
    EXPECT_EQ(3, (int)page.GetDlgItemInt(IDC_SAMPLING_INTERVAL));
    // The nearest values outside the range on either side: 6 is one above 5, 0 is one below 1.
    for (const char* refused : {"6", "0"})
    {
        SCOPED_TRACE(refused);
        page.SetDlgItemText(IDC_SAMPLING_INTERVAL, refused);
        // The box opens inside OnApply, so its answer has to be arranged beforehand. Pending being
        // 0 afterwards shows that the box really came.
        m_boxes.Expect(IDOK, "zwischen 1 und 5");
        EXPECT_FALSE(page.OnApply());
        EXPECT_EQ(0u, m_boxes.Pending());
        EXPECT_EQ("3", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "ControlRate"));
    }
    // The upper limit itself is accepted: the same page that refused 6 now stores 5.
    page.SetDlgItemText(IDC_SAMPLING_INTERVAL, "5");
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(5, page.m_nInterval);
    EXPECT_EQ("5", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "ControlRate"));
}

TEST_F(DisplayPages, StationOptionsWithTheBuzzerList)
{
    // The stored modes are not list positions: 255 and 0 both have an entry, while 7 has none and
    // leaves the list without a selection. The 7 must stay last, because the part after the loop
    // starts from it.
    const struct
    {
        DWORD stored;
        const char* shown;
    } cases[] = {{255, "Buzzer eingeschaltet"},
                 {0, "Buzzer ausgeschaltet"},
                 {1, "Kurze Buzzer Signale"},
                 {7, "<none>"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        WriteRawDword(HKEY_LOCAL_MACHINE, "IR Options", "BuzzerMode", c.stored);
        CIRPropPage page;
        CPropertySheet sheet("Darstellung");
        Show(sheet, page);
        ASSERT_EQ(3, page.m_buzzerList.GetCount());
        EXPECT_EQ(c.shown, Selected(page.m_buzzerList));
        // Nothing chosen: the stored mode stays.
        EXPECT_TRUE(page.OnApply());
        EXPECT_EQ(std::to_string(c.stored), ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "BuzzerMode"));
        sheet.DestroyWindow();
    }

    // A new page reads what the last round left: applying without a choice kept 7, so the member
    // holds 7 although the list shows nothing.
    CIRPropPage page;
    EXPECT_EQ(7, page.m_nBuzzerMode);
    EXPECT_FALSE(page.m_bPipCal);
    CPropertySheet sheet("Darstellung");
    Show(sheet, page);
    // The entry is looked up by its text, since its position says nothing about the mode stored
    // for it. Were the text missing, the selection would be cleared and the mode would stay 7,
    // failing the check for 1.
    page.m_buzzerList.SetCurSel(page.m_buzzerList.FindStringExact(-1, "Kurze Buzzer Signale"));
    page.CheckDlgButton(IDC_IR_PIPCAL, BST_CHECKED);
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(1, page.m_nBuzzerMode);
    EXPECT_TRUE(page.m_bPipCal);
    EXPECT_FALSE(page.m_bSoftCal);
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "PipCal"));
    EXPECT_EQ("0", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "SoftCal"));
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "BuzzerMode"));
}

TEST_F(DisplayPages, RecordingStartChoice)
{
    CRecordStartPage page;
    // No start mode is written beforehand, so 2 is the page's default, shown as the "off" button.
    EXPECT_EQ(2, page.m_nAutoRecord);
    CPropertySheet sheet("Darstellung");
    Show(sheet, page);
    EXPECT_EQ((UINT)BST_CHECKED, page.IsDlgButtonChecked(IDC_RECORD_START_OFF));
    EXPECT_EQ((UINT)BST_UNCHECKED, page.IsDlgButtonChecked(IDC_RECORD_START_SWING));
    // CheckDlgButton changes one button and does not clear the others of its group, so the old
    // choice is cleared by hand; otherwise two would be checked when the page is applied.
    page.CheckDlgButton(IDC_RECORD_START_OFF, BST_UNCHECKED);
    page.CheckDlgButton(IDC_RECORD_START_TINIT, BST_CHECKED);
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(1, page.m_nAutoRecord);
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "AutoRecord"));
}

TEST_F(DisplayPages, SheetShowsItsPagesInOrderFromTheStartPage)
{
    // Two different start pages show that the start index is followed, while the order of the tabs
    // stays the same.
    for (int nStart : {(int)CDrawSettingsSheet::LayoutPage, (int)CDrawSettingsSheet::SamplingPage})
    {
        SCOPED_TRACE(nStart);
        CDrawSettingsSheet sheet("Darstellungs Eigenschaften", NULL, nStart);
        ASSERT_EQ((int)CDrawSettingsSheet::PageCount, sheet.GetPageCount());
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        EXPECT_EQ(nStart, sheet.GetActiveIndex());
        CWnd* pApply = sheet.GetDlgItem(ID_APPLY_NOW);
        ASSERT_NE(nullptr, pApply);
        // MFC hides the standard buttons of a modeless sheet, so this one must have been shown
        // again. The style bit is tested because the sheet itself is created hidden, which would
        // make IsWindowVisible fail.
        EXPECT_TRUE(pApply->GetStyle() & WS_VISIBLE);
        HWND hTab = sheet.GetTabControl()->m_hWnd;
        std::vector<std::string> captions;
        for (int i = 0; i < (int)::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0); i++)
        {
            char text[64] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(hTab, TCM_GETITEMA, i, (LPARAM)&item);
            captions.push_back(text);
        }
        EXPECT_EQ((std::vector<std::string>{"Layout", "Kurven", "Abtastrate", "Prozessbalken",
                                            "Referenzlinien", "QM240D", "Aufnahmestart"}),
                  captions);
        EXPECT_FALSE(sheet.IsCurvesOrBarsChanged());
        sheet.DestroyWindow();
    }
}

// A control the user changes marks its page modified, which enables the sheet's Apply button;
// the sampling-interval and language pages do not mark themselves.
TEST_F(DisplayPages, AChangedControlEnablesApplyButOnTheSamplingAndLanguagePages)
{
    enum Change
    {
        click,
        text,
        choice
    };
    // The page index and the control belong together: the control is searched for on the active
    // page only, so a mismatched pair stops the test at the handle check.
    const struct
    {
        const char* name;
        bool bOptions; // the options sheet, else the display settings sheet
        int nPage;
        int nID;
        Change change;
        bool bApply;
    } cases[] = {
        {"serial", true, 0, IDC_SERIAL_TIMEOUT, text, true},
        {"language", true, 1, IDC_LANGUAGE_LIST, choice, false},
        {"general", true, 2, IDC_GENERAL_AUTOCOM, click, true},
        {"general, a number", true, 2, IDC_GENERAL_TEMP_STEP, text, true},
        {"external application", true, 3, IDC_EXTERN_OPTIONS, text, true},
        {"logo", true, 4, IDC_LOGO_LEFT, click, true},
        {"sampling", false, CDrawSettingsSheet::SamplingPage, IDC_SAMPLING_INTERVAL, text, false},
        {"station", false, CDrawSettingsSheet::IRPage, IDC_IR_SOFTCAL, click, true},
        {"recording start", false, CDrawSettingsSheet::RecordStartPage, IDC_RECORD_START_TINIT, click, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPropertySheet> pSheet;
        if (c.bOptions)
            pSheet.reset(new CSettingsSheet(IDS_OPTIONS_CAPTION, NULL, c.nPage));
        else
            pSheet.reset(new CDrawSettingsSheet("Darstellung", NULL, c.nPage));
        ASSERT_TRUE(pSheet->Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
        CWnd* pApply = pSheet->GetDlgItem(ID_APPLY_NOW);
        ASSERT_NE(nullptr, pApply);
        // The focus the page gave its first control counts as a command too: from a page not
        // modified on.
        CPropertyPage* pPage = pSheet->GetActivePage();
        // Clears the mark before the change, so that an enabled Apply button afterwards can only
        // come from the change itself.
        pPage->SetModified(FALSE);
        EXPECT_FALSE(pApply->IsWindowEnabled()) << "before the change";
        HWND hPage = pPage->m_hWnd;
        HWND hControl = ::GetDlgItem(hPage, c.nID);
        ASSERT_NE(nullptr, hControl);
        // Each kind of change has to reach the page as a notification. BM_CLICK and a new edit
        // text cause one by themselves; CB_SETCURSEL does not, so the selection message is sent
        // separately.
        switch (c.change)
        {
        case click:
            ::SendMessageA(hControl, BM_CLICK, 0, 0);
            break;
        case text: // the edit tells its page of the change
            ::SetWindowTextA(hControl, "7");
            break;
        case choice: // what the list tells its page when the user picks an entry
            ::SendMessageA(hControl, CB_SETCURSEL, 0, 0);
            ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(c.nID, CBN_SELCHANGE), (LPARAM)hControl);
            break;
        }
        // All the messages were sent, not posted, so the page has already handled them and the
        // button can be read without pumping.
        EXPECT_EQ(c.bApply, pApply->IsWindowEnabled() != FALSE);
        pSheet->DestroyWindow();
    }
}
