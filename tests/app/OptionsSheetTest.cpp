// The options sheet from the menu of the started program: the general settings, their range
// checks, the language, the external application and the logo, a configuration the user may not
// change, and the first start.
#include "AppObject.h"
#include "AppIds.h"
#include "DialogAnswer.h"
#include "FirstStart.h"
#include "ScreenInput.h"
#include "app/SerialMultiSettingsPage.h"
#include "uilib/treelist/TreeCtrl.h"
#include "app/SettingsSheet.h"
#include "station/record/ApplicationValues.h"

using namespace testing_support;

namespace
{

// Sheet pages by position.
enum
{
    // Zero-based in the order of the sheet's tabs, because SelectPage passes them on as page
    // indexes. The read-only test sizes an array with LogoPage + 1 and loops from SerialPage to
    // LogoPage, so the list must stay without gaps.
    SerialPage,
    LanguagePage,
    GeneralPage,
    ExternAppPage,
    LogoPage
};

// Sent, not posted, so the switch is done on return. A property sheet normally creates a page's
// window when the page is first shown, so a test selects the page before it looks up controls on
// it.
void SelectPage(HWND hSheet, int nPage)
{
    ::SendMessageA(hSheet, PSM_SETCURSEL, nPage, 0);
}

// BM_SETCHECK changes only the mark; the page gets no BN_CLICKED as it would from a real click. A
// test that needs the sheet to notice the change has to click instead, as the focus test does.
void SetCheck(HWND hSheet, int nID, bool bOn)
{
    ::SendMessageA(DialogAnswer::Control(hSheet, nID), BM_SETCHECK, bOn ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Only BST_CHECKED counts, so an indeterminate box reads as not ticked.
bool IsChecked(HWND hSheet, int nID)
{
    return ::SendMessageA(DialogAnswer::Control(hSheet, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Each test starts with a running program and its main frame in m_pFrame. The test describes its
// answers in a DialogAnswer and passes it to Run, which returns once the sheet is closed; stored
// values are read after that.
class OptionsSheet : public FirstStart
{
  protected:
    void SetUp() override
    {
        FirstStart::SetUp();
        StartAgain();
        // The cast gives NULL both for a missing main window and for one of another class. The
        // assertion then fails the set-up, and the test framework skips the test body.
        m_pFrame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
        ASSERT_TRUE(m_pFrame != NULL);
    }
    // Opens the options from the menu and answers the sheet; FALSE when it never came.
    bool Run(DialogAnswer& answer)
    {
        answer.nControl = ID_APPLY_NOW;
        // Armed before the command is sent: the sheet runs its own message loop inside
        // SendMessage, so no line below runs until it is closed.
        answer.Arm();
        // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be used
        // in a function returning bool.
        EXPECT_TRUE(IsEnabled(m_pFrame, ID_OPTIONS));
        m_pFrame->SendMessage(WM_COMMAND, ID_OPTIONS);
        return answer.bSeen;
    }
};

// The general page's eight values: Apply stores them, a Cancel afterwards keeps them.
TEST_F(OptionsSheet, GeneralValuesAppliedStayAfterCancel)
{
    // One table drives both the input and the check. Rows with typed NULL are set through
    // SetCheck, the others are typed as entries, and stored is the text expected back from the
    // registry.
    const struct
    {
        int nID;
        const char* typed; // NULL: a check box, cleared or ticked by ticked
        bool ticked;
        const char* name;
        const char* stored;
    } values[] = {
        {IDC_GENERAL_AUTOCOM, NULL, false, "AutoCom", "0"},
        {IDC_GENERAL_DOWNLOAD_WIZARD, NULL, false, "DownloadWizzard", "0"},
        {IDC_GENERAL_UPLOAD_WIZARD, NULL, true, "UploadWizzard", "1"},
        {IDC_GENERAL_QUICKSAVE_DIR, "C:\\Schnell", false, "QuickSaveDir", "C:\\Schnell"},
        {IDC_GENERAL_TEMP_BASE, "300", false, "TempBase", "300"},
        {IDC_GENERAL_TIME_BASE, "600", false, "TimeBase", "600"},
        {IDC_GENERAL_TEMP_STEP, "25", false, "TempIntervall", "25"},
        {IDC_GENERAL_TIME_STEP, "50", false, "TimeIntervall", "50"},
    };
    // Starts at 0 so that the expected "1" can come only from the ticked box being applied.
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "UploadWizzard", 0);
    DialogAnswer answer;
    std::string presetTempBase, presetTimeStep;
    DialogAnswer::Attempt apply;
    apply.nButton = ID_APPLY_NOW;
    // Shows the page that holds the fields and reads two presets before the entries replace them:
    // 220 becomes 300 and 20 becomes 50.
    apply.act = [&](HWND hSheet) {
        SelectPage(hSheet, GeneralPage);
        presetTempBase = ControlText(hSheet, IDC_GENERAL_TEMP_BASE);
        presetTimeStep = ControlText(hSheet, IDC_GENERAL_TIME_STEP);
        for (const auto& v : values)
            if (v.typed == NULL)
                SetCheck(hSheet, v.nID, v.ticked);
    };
    for (const auto& v : values)
        if (v.typed != NULL)
            apply.entries.push_back({v.nID, v.typed});
    // Apply leaves the sheet open, so a second attempt is needed to close it; Cancel there must
    // not take back what was applied.
    answer.attempts = {apply, {{}, IDCANCEL, nullptr}};
    ASSERT_TRUE(Run(answer));
    EXPECT_EQ(2, answer.nAttempts);
    EXPECT_EQ("220", presetTempBase) << "the default";
    EXPECT_EQ("20", presetTimeStep);
    for (const auto& v : values)
        EXPECT_EQ(v.stored, ReadRaw(HKEY_LOCAL_MACHINE, "Settings", v.name)) << v.name;
}

// Keys through the system's queue, seen by the sheet as in its own loop.
void PressKeys(std::initializer_list<WORD> held, WORD vk)
{
    // Builds one batch: held keys down, the key down and up, held keys up. Ctrl+PgDn gives four
    // events: Ctrl down, PgDn down, PgDn up, Ctrl up. A single SendInput call keeps other input
    // from getting in between.
    std::vector<INPUT> in;
    auto add = [&](WORD key, bool bUp) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = key;
        i.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    for (WORD key : held)
        add(key, false);
    add(vk, false);
    add(vk, true);
    // Without these releases Ctrl would stay down for the whole system and change the meaning of
    // later keys.
    for (WORD key : held)
        add(key, true);
    ::SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
    // SendInput only queues the events; the focus or page has changed only after they have been
    // dispatched here.
    PumpAsTheApplication(150);
}

// A click on "Anwenden" greys it; the focus does not stay there, so Tab and Ctrl+PgDn work at
// once.
TEST_F(OptionsSheet, ApplyLeavesTheFocusOnALiveControl)
{
    // Filled in while the sheet is open and checked after Run, when its windows are gone. The
    // starting values make the checks fail if the callback never gets that far.
    bool bApplyLive = false, bApplyGreyed = false, bFocusLive = false, bAutoCom = false;
    HWND hFocusAfterApply = NULL, hFocusAfterTab = NULL;
    int nPageAfterCtrlPgDn = -1;
    DialogAnswer answer;
    answer.attempts = {
        {{}, IDCANCEL, [&](HWND hSheet) {
             SelectPage(hSheet, GeneralPage);
             PumpAsTheApplication(50);
             // A change makes "Anwenden" live.
             ClickAt(CentreOf(DialogAnswer::Control(hSheet, IDC_GENERAL_AUTOCOM)));
             PumpAsTheApplication(50);
             // Read back rather than assumed, so the final check compares the stored value with
             // whatever the click produced.
             bAutoCom = IsChecked(hSheet, IDC_GENERAL_AUTOCOM);
             HWND hApply = ::GetDlgItem(hSheet, ID_APPLY_NOW);
             bApplyLive = ::IsWindowEnabled(hApply) != FALSE;
             ClickAt(CentreOf(hApply));
             // The click is handled asynchronously, so this waits up to two seconds for the button
             // to turn grey before the focus is looked at.
             bApplyGreyed = PumpAsTheApplicationUntil([&] { return !::IsWindowEnabled(hApply); }, 2000);
             hFocusAfterApply = ::GetFocus();
             // A focus left on the greyed button fails at IsWindowEnabled; the other conditions
             // rule out no focus, a hidden control and a window outside the sheet.
             bFocusLive = hFocusAfterApply != NULL && ::IsWindowEnabled(hFocusAfterApply) &&
                          ::IsWindowVisible(hFocusAfterApply) && ::IsChild(hSheet, hFocusAfterApply);
             PressKeys({}, VK_TAB);
             hFocusAfterTab = ::GetFocus();
             PressKeys({VK_CONTROL}, VK_NEXT);
             // The sheet gives the current page as a window, which is turned into an index here.
             // From GeneralPage (2) the expected result is 3, ExternAppPage.
             nPageAfterCtrlPgDn = (int)::SendMessageA(
                 hSheet, PSM_HWNDTOINDEX, (WPARAM)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
         }}};
    ASSERT_TRUE(Run(answer));
    EXPECT_TRUE(bApplyLive);
    EXPECT_TRUE(bApplyGreyed);
    EXPECT_TRUE(bFocusLive) << "focus on control " << ::GetDlgCtrlID(hFocusAfterApply);
    EXPECT_NE(hFocusAfterApply, hFocusAfterTab) << "Tab moves on";
    EXPECT_EQ(GeneralPage + 1, nPageAfterCtrlPgDn) << "Ctrl+PgDn shows the next page";
    EXPECT_EQ(bAutoCom ? "1" : "0", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "AutoCom")) << "applied";
}

// Each axis value out of its range is refused with the framework's text, the focus stays on it
// and nothing is stored.
TEST_F(OptionsSheet, AxisValuesOutOfRangeAreRefused)
{
    // Each value lies one step outside its range: 4 below 5, 501 above 500, 601 above 600 and 99
    // below 100. Both ends are covered across the table, though not for each field.
    const struct
    {
        int nID;
        const char* typed;
        const char* message;
        const char* name;
    } cases[] = {
        {IDC_GENERAL_TEMP_STEP, "4", "Bitte geben Sie eine ganze Zahl zwischen 5 und 100 ein.",
         "TempIntervall"},
        {IDC_GENERAL_TEMP_BASE, "501", "zwischen 100 und 500", "TempBase"},
        {IDC_GENERAL_TIME_STEP, "601", "zwischen 5 und 600", "TimeIntervall"},
        {IDC_GENERAL_TIME_BASE, "99", "zwischen 100 und 3600", "TimeBase"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MessageBoxes boxes;
        boxes.Expect(IDOK, c.message);
        DialogAnswer answer;
        int nFocus = 0;
        DialogAnswer::Attempt ok{
            {{c.nID, c.typed}}, IDOK, [](HWND hSheet) { SelectPage(hSheet, GeneralPage); }};
        // Runs only if the refused OK left the sheet open. It notes the focused control before
        // Cancel closes the sheet, which is why nAttempts must be 2.
        DialogAnswer::Attempt look{{}, IDCANCEL, [&](HWND) { nFocus = ::GetDlgCtrlID(::GetFocus()); }};
        answer.attempts = {ok, look};
        ASSERT_TRUE(Run(answer));
        EXPECT_EQ(2, answer.nAttempts) << "the sheet stayed open";
        EXPECT_EQ(c.nID, nFocus);
        EXPECT_EQ("<missing>", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", c.name));
    }
}

// A stored name in another letter case selects its installed language; OK stores the entry's name.
TEST_F(OptionsSheet, LanguageSelectedRegardlessOfCase)
{
    WriteRawText(HKEY_LOCAL_MACHINE, "Language", "Deutsch", "HelvonDeutsch.dll");
    WriteRawText(HKEY_LOCAL_MACHINE, "Language", "English", "HelvonEnglish.dll");
    // Differs from the installed entry "Deutsch" only in its first letter, so an exact comparison
    // would not find it. The last check expects OK to have replaced it with "Deutsch".
    WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "Language", "deutsch");
    DialogAnswer answer;
    std::string selected;
    int nEntries = 0;
    answer.attempts = {{{}, IDOK, [&](HWND hSheet) {
                            SelectPage(hSheet, LanguagePage);
                            HWND hList = DialogAnswer::Control(hSheet, IDC_LANGUAGE_LIST);
                            nEntries = (int)::SendMessageA(hList, CB_GETCOUNT, 0, 0);
                            selected = WindowText(hList);
                        }}};
    ASSERT_TRUE(Run(answer));
    EXPECT_EQ(2, nEntries);
    EXPECT_EQ("Deutsch", selected);
    EXPECT_EQ("Deutsch", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "Language"));
}

// The external application and the logo show the application's copies; OK stores what was
// entered, Cancel nothing.
TEST_F(OptionsSheet, ExternalApplicationAndLogoFromTheCopies)
{
    // Set in the application object and not in the registry, so the sheet can show these values
    // only by reading the copies.
    App().SetExternApp("C:\\Tools\\alt.exe", "-x");
    App().m_strPrintLogo = "C:\\logo_alt.bmp";
    App().m_bLeftLogo = TRUE;
    App().m_bRightLogo = FALSE;
    struct
    {
        // bLeft and bRight start as the opposite of what is expected, so a callback that never ran
        // cannot pass.
        std::string app, options, logo;
        bool bLeft = false, bRight = true;
    } shown;
    // Reads each page before overwriting it. The same callback serves both cases; only the closing
    // button differs.
    auto edit = [&](HWND hSheet) {
        SelectPage(hSheet, ExternAppPage);
        shown.app = ControlText(hSheet, IDC_EXTERN_APP_PATH);
        shown.options = ControlText(hSheet, IDC_EXTERN_OPTIONS);
        ::SetWindowTextA(DialogAnswer::Control(hSheet, IDC_EXTERN_APP_PATH), "C:\\Tools\\neu.exe");
        ::SetWindowTextA(DialogAnswer::Control(hSheet, IDC_EXTERN_OPTIONS), "/n");
        SelectPage(hSheet, LogoPage);
        shown.logo = ControlText(hSheet, IDC_LOGO_PATH);
        shown.bLeft = IsChecked(hSheet, IDC_LOGO_LEFT);
        shown.bRight = IsChecked(hSheet, IDC_LOGO_RIGHT);
        ::SetWindowTextA(DialogAnswer::Control(hSheet, IDC_LOGO_PATH), "C:\\logo.bmp");
        SetCheck(hSheet, IDC_LOGO_LEFT, false);
        SetCheck(hSheet, IDC_LOGO_RIGHT, true);
    };
    // Cancel has to come first. Its values must be missing from the registry, and the OK case then
    // expects the old copies again, which shows that Cancel left them alone too. After OK neither
    // would hold.
    const struct
    {
        int nButton;
        const char* app;
        const char* options;
        const char* logo;
        const char* left;
        const char* right;
    } cases[] = {
        {IDCANCEL, "<missing>", "<missing>", "<missing>", "<missing>", "<missing>"},
        {IDOK, "C:\\Tools\\neu.exe", "/n", "C:\\logo.bmp", "0", "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nButton);
        DialogAnswer answer;
        answer.attempts = {{{}, c.nButton, edit}};
        ASSERT_TRUE(Run(answer));
        EXPECT_EQ("C:\\Tools\\alt.exe", shown.app);
        EXPECT_EQ("-x", shown.options);
        EXPECT_EQ("C:\\logo_alt.bmp", shown.logo);
        EXPECT_TRUE(shown.bLeft);
        EXPECT_FALSE(shown.bRight);
        EXPECT_EQ(c.app, ReadRaw(HKEY_LOCAL_MACHINE, "Application", "Extern App"));
        EXPECT_EQ(c.options, ReadRaw(HKEY_LOCAL_MACHINE, "Application", "Extern Options"));
        EXPECT_EQ(c.logo, ReadRaw(HKEY_LOCAL_MACHINE, "Logos", "PrintLogo"));
        EXPECT_EQ(c.left, ReadRaw(HKEY_LOCAL_MACHINE, "Logos", "LeftLogo"));
        EXPECT_EQ(c.right, ReadRaw(HKEY_LOCAL_MACHINE, "Logos", "RightLogo"));
    }
    EXPECT_EQ(CString("C:\\logo.bmp"), CApplicationValues::GetPrintLogo())
        << "new recordings take the new logo";
    EXPECT_FALSE(CApplicationValues::GetLeftLogo());
    EXPECT_TRUE(CApplicationValues::GetRightLogo());
}

// A user who may not change the machine-wide settings sees the four pages disabled, and OK
// stores nothing.
TEST_F(OptionsSheet, ReadOnlyConfigurationDisablesThePages)
{
    // Kept for putting back below, because the application object is used again after the sheet.
    const BOOL bAdministrator = App().m_bAdministrator;
    App().m_bAdministrator = FALSE;
    App().CreateConfiguration();
    // One control for each page, indexed by page position, so the order must match the enum.
    const int controls[] = {IDC_SERIAL_DEVICE, IDC_LANGUAGE_LIST, IDC_GENERAL_TEMP_BASE, IDC_EXTERN_APP_PATH,
                            IDC_LOGO_PATH};
    // Preset to the opposite of the expected result, so a page that was never visited fails.
    bool bEnabled[LogoPage + 1] = {false, true, true, true, true};
    DialogAnswer answer;
    answer.attempts = {{{}, IDOK, [&](HWND hSheet) {
                            for (int nPage = SerialPage; nPage <= LogoPage; nPage++)
                            {
                                SelectPage(hSheet, nPage);
                                bEnabled[nPage] =
                                    ::IsWindowEnabled(DialogAnswer::Control(hSheet, controls[nPage]));
                            }
                        }}};
    // EXPECT lets the test go on after a failure, so the administrator flag and the configuration
    // are still restored.
    EXPECT_TRUE(Run(answer));
    App().m_bAdministrator = bAdministrator;
    App().CreateConfiguration();
    EXPECT_TRUE(bEnabled[SerialPage]) << "the user's own settings";
    for (int nPage = LanguagePage; nPage <= LogoPage; nPage++)
        EXPECT_FALSE(bEnabled[nPage]) << nPage;
    for (const char* name : {"TempBase", "AutoCom", "Language"})
        EXPECT_EQ("<missing>", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", name)) << name;
    EXPECT_EQ("<missing>", ReadRaw(HKEY_LOCAL_MACHINE, "Logos", "LeftLogo"));
}
// The connected station's port set to 19200 baud: the station is told the new rate, is polled at
// it, and the status bar shows it.
TEST_F(OptionsSheet, ConnectedPortTakesTheNewRate)
{
    CIRControlView* pView = ActiveRecording(m_pFrame);
    ASSERT_TRUE(pView != NULL);
    // The rate change is to reach a station already being polled, so the test waits up to ten
    // seconds for the view to be registered.
    ASSERT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 10000));
    SECCustomStatusBar& status = m_pFrame->GetStatusBar();
    const int nBaud = status.CommandToIndex(ID_INDICATOR_BAUD);
    auto paneText = [&] { return std::string(status.GetPaneText(nBaud)); };
    ASSERT_TRUE(PumpUntil([&] { return paneText() == "Baudrate: 9600  Baud"; }, 5000)) << paneText();
    // Marks the end of the log so far; the search below starts here and ignores earlier traffic.
    const size_t nFrom = m_sim.Log().size();
    DialogAnswer answer;
    answer.attempts = {DialogAnswer::Attempt({}, IDOK, [](HWND hSheet) {
        HWND hPage = ::GetParent(DialogAnswer::Control(hSheet, IDC_SERIAL_TREE));
        // FromHandlePermanent returns only an object already attached to the window and never a
        // temporary wrapper, so the cast either finds the real page or gives NULL.
        CSerialMultiSettingsPage* pPage =
            dynamic_cast<CSerialMultiSettingsPage*>(CWnd::FromHandlePermanent(hPage));
        ASSERT_TRUE(pPage != NULL);
        const std::string port = "COM" + std::to_string(StationSimulator::kPort);
        // Walks the top level of the tree only, and selects the simulator's port so that the rate
        // chosen next applies to it.
        for (HTREEITEM h = pPage->m_pTree->GetRootItem(); h != NULL;
             h = pPage->m_pTree->GetNextSiblingItem(h))
            if (std::string(pPage->m_pTree->GetItemText(h)) == port)
                pPage->m_pTree->SelectItem(h);
        HWND hBaud = DialogAnswer::Control(hSheet, IDC_SERIAL_BAUD);
        ::SendMessageA(hBaud, CB_SETCURSEL,
                       ::SendMessageA(hBaud, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "19200 Baud"), 0);
    })};
    ASSERT_TRUE(Run(answer));
    EXPECT_FALSE(answer.bLeftOpen);
    EXPECT_EQ("19200",
              ReadRaw(HKEY_CURRENT_USER, ("Interface\\COM" + std::to_string(StationSimulator::kPort)).c_str(),
                      "Baudrate"));
    ASSERT_TRUE(PumpUntil([&] { return paneText() == "Baudrate: 19200  Baud"; }, 10000)) << paneText();
    // Leaves time for several polls at the new rate, as the count below needs more than three.
    PumpMessages(1500);
    // The rate change at the old rate, then requests at the new one only.
    const std::vector<std::string> log = m_sim.Log();
    // log.size() stands for "not found yet". The first received entry containing "[01 40" fixes
    // nChange, and later entries are counted when they begin with "rx 19200 ".
    size_t nChange = log.size(), nAt19200 = 0;
    for (size_t i = nFrom; i < log.size(); i++)
    {
        if (log[i].compare(0, 3, "rx ") != 0)
            continue;
        if (nChange == log.size() && log[i].find("[01 40") != std::string::npos)
            nChange = i;
        else if (nChange < i)
            nAt19200 += log[i].compare(0, 9, "rx 19200 ") == 0;
    }
    ASSERT_LT(nChange, log.size()) << "no rate change";
    // find returning 0 means the entry begins with "rx 9600 ": the command itself still went out
    // at the old rate.
    EXPECT_EQ(0u, log[nChange].find("rx 9600 ")) << log[nChange];
    EXPECT_GT(nAt19200, 3u);
}

// The first start: the text, then the sheet; only OK counts it as done.
TEST_F(FirstStart, FirstStartOpensTheOptionsAfterItsText)
{
    // Cancel must leave the flag at 1 and OK must set it to 0; the flag is written anew in each
    // round.
    for (int nButton : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nButton);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Bitte konfigurieren Sie die seriellen Schnittstellen");
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "FirstStart", 1);
        DialogAnswer answer;
        answer.nControl = ID_APPLY_NOW;
        std::string caption;
        answer.inspect = [&](HWND hSheet) { caption = WindowText(hSheet); };
        answer.attempts = {{{}, nButton, nullptr}};
        // Armed before InitInstance, because the sheet opens and closes within that call.
        answer.Arm();
        App().m_lpCmdLine = (LPTSTR) "";
        ASSERT_TRUE(App().InitInstance());
        EXPECT_TRUE(answer.bSeen);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ("Optionen Dialog von Helvon", caption);
        EXPECT_EQ(nButton == IDOK ? "0" : "1", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "FirstStart"));
        // Takes the program down so that the next round can call InitInstance again in the same
        // process.
        App().m_pMainWnd->DestroyWindow();
        PumpMessages(50);
        delete App().m_pDocManager;
        // Cleared after the delete so that nothing uses or frees the old manager and the next
        // start can create its own.
        App().m_pDocManager = NULL;
    }
}
} // namespace
