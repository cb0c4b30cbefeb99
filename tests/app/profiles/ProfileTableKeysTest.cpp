// The profile table's rows and keys in a download: the row the table shows highlighted, Enter on
// every page of the wizard, the name page's operator, keys alone choosing and sending a row.
#include "ProfileDownloadFixture.h"

namespace
{
// The controls of a page the operator can put the focus in, the page itself when it has none.
std::vector<HWND> FocusableControls(CWnd* pPage)
{
    std::vector<HWND> controls;
    for (HWND h = ::GetWindow(pPage->m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        const LONG nStyle = ::GetWindowLongA(h, GWL_STYLE);
        char szClass[32] = "";
        ::GetClassNameA(h, szClass, sizeof szClass);
        const bool bRadio =
            lstrcmpiA(szClass, "Button") == 0 &&
            ((nStyle & BS_TYPEMASK) == BS_AUTORADIOBUTTON || (nStyle & BS_TYPEMASK) == BS_RADIOBUTTON);
        if (::IsWindowVisible(h) && ::IsWindowEnabled(h) && ((nStyle & WS_TABSTOP) || bRadio))
            controls.push_back(h);
    }
    if (controls.empty())
        controls.push_back(pPage->m_hWnd);
    return controls;
}
} // namespace

namespace
{
class WizardEnter : public ProfileTableDownload, public testing::WithParamInterface<size_t>
{
};
} // namespace

// Enter in any control of any page presses the page's default button, as in a Windows wizard:
// "Weiter", and on the last page "Fertig", which downloads the set or appends the recording's
// to the profile table. The wizard never goes without one of them.
TEST_P(WizardEnter, InAnyControlOfAPagePressesItsDefaultButton)
{
    CIRControlView* pView = StartOnline(UploadedSetVars());
    ASSERT_TRUE(pView != NULL);
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
    CIRControlDoc* pDoc = pView->GetDocument();
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetT1() == 160; }, 5000));
    pDoc->SetTinit(90);
    ASSERT_TRUE(ChooseSet2() != NULL);
    auto lines = [&] {
        const std::string text = ReadFile(m_path);
        return (size_t)std::count(text.begin(), text.end(), '\n');
    };
    const struct
    {
        const char* name;
        UINT nCommand;
        std::function<CMyWizzard*()> wizard;
        std::function<std::vector<CWnd*>()> pages;
        std::function<size_t()> done; // grows by one with every Finish
    } wizards[] = {
        {"download", ID_PROFILE_DOWNLOAD, [] { return CDownloadWizzard::GetOpenWizard(); },
         [] {
             CDownloadWizzard* p = CDownloadWizzard::GetOpenWizard();
             return std::vector<CWnd*>{&p->m_welcomePage, &p->m_operatorPage, &p->m_aperturePage,
                                       &p->m_pin1Page, &p->m_tinitPage};
         },
         [&] { return Writes(m_sim, StationVar::ProfileFirst).size(); }},
        {"upload", ID_PROFILE_UPLOAD, [] { return CUploadWizzard::GetOpenWizard(); },
         [] {
             CUploadWizzard* p = CUploadWizzard::GetOpenWizard();
             return std::vector<CWnd*>{&p->m_valuesPage, &p->m_boardPage, &p->m_aperturePage, &p->m_pin1Page};
         },
         lines},
    };
    const auto& w = wizards[GetParam()];
    SCOPED_TRACE(w.name);
    size_t nPages = 1;
    for (size_t nPage = 0; nPage < nPages; nPage++)
    {
        for (size_t nControl = 0;; nControl++)
        {
            pView->SendMessage(WM_COMMAND, w.nCommand);
            CMyWizzard* pWizard = w.wizard();
            ASSERT_TRUE(pWizard != NULL);
            pWizard->SetForegroundWindow();
            dialogs_test::FrameworkPump(50);
            for (size_t n = 0; n < nPage; n++)
                dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
            std::vector<CWnd*> pages = w.pages();
            nPages = pages.size();
            ASSERT_TRUE(pages[nPage]->IsWindowVisible());
            std::vector<HWND> controls = FocusableControls(pages[nPage]);
            if (nControl >= controls.size())
            {
                pWizard->DestroyWindow();
                break;
            }
            char szClass[32] = "";
            ::GetClassNameA(controls[nControl], szClass, sizeof szClass);
            SCOPED_TRACE(std::to_string(nPage) + ": " + szClass + " " +
                         std::to_string(::GetDlgCtrlID(controls[nControl])));
            ::SetFocus(controls[nControl]);
            dialogs_test::FrameworkPump(20);
            const size_t nDone = w.done();
            dialogs_test::PressKey(VK_RETURN);
            dialogs_test::FrameworkPump(100);
            if (nPage + 1 < nPages)
            {
                ASSERT_EQ(pWizard, w.wizard());
                EXPECT_TRUE(pWizard->IsWindowVisible());
                EXPECT_TRUE(pages[nPage + 1]->IsWindowVisible()) << "the next page";
                EXPECT_EQ(nDone, w.done());
                pWizard->DestroyWindow();
            }
            else
            {
                EXPECT_TRUE(PumpUntil([&] { return w.done() == nDone + 1; }, 5000)) << "finished";
                EXPECT_EQ(nullptr, w.wizard());
            }
        }
    }
    pDoc->SetModifiedFlag(FALSE);
}

INSTANTIATE_TEST_SUITE_P(ProfileTableDownload, WizardEnter, testing::Range<size_t>(0, 2));

namespace
{
struct HighlightedRowCase
{
    const char* what;
    std::function<void(CIRControlView*, CMyBrowseGridWnd*)> change;
    ROWCOL nChosen;     // the row the operator chose last; 0: set 2's, chosen first
    bool bWizardOpened; // the change started the download itself
    // Typed into T1 of the highlighted row while the last page stands, then Fertig pressed:
    // that Fertig shows the set as it now is and sends nothing, the next one sends it.
    std::vector<WORD> typedAtFinish;
};
class HighlightedRowDownload : public ProfileTableDownload, public testing::WithParamInterface<size_t>
{
  public:
    static const std::vector<HighlightedRowCase>& Cases()
    {
        static const std::vector<HighlightedRowCase> cases = {
            {"a set uploaded: a row appended and made current",
             [](CIRControlView* pView, CMyBrowseGridWnd*) {
                 pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
             },
             0,
             false,
             {}},
            {"the current cell moved to another set",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) { pGrid->SetCurrentCell(4, 3); },
             0,
             false,
             {}},
            {"the table refilled with the station's limits",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) {
                 CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
                 pFrame->GetParameterSetDlg()->ApplyLimits();
                 pGrid->SetCurrentCell(5, 3);
             },
             0,
             false,
             {}},
            {"right-click another header, download from its menu",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) { DownloadFromHeaderMenu(pGrid, 4); },
             4,
             true,
             {}},
            {"right-click the last row's header, download from its menu",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) {
                 ASSERT_EQ(6u, pGrid->GetAppendRow()) << "the line for a new set below the last";
                 DownloadFromHeaderMenu(pGrid, 5);
             },
             5,
             true,
             {}},
            {"a cell of the highlighted row typed wrong, right-click another header: no menu; typed right, "
             "download from its menu",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) {
                 pGrid->GetTopLevelParent()->SetForegroundWindow();
                 pGrid->SetCurrentCell(2, 4);
                 pGrid->SetFocus();
                 dialogs_test::FrameworkPump(50);
                 for (WORD vk : {(WORD)'2', (WORD)'2', (WORD)'2', (WORD)'X'})
                     dialogs_test::PressKey(vk);
                 {
                     MessageBoxes boxes;
                     boxes.Expect(IDOK);
                     PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
                     dialogs_test::ClickAt(CellPoint(pGrid, 5, 0), true);
                     EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !boxes.Shown().empty(); }, 3000));
                     PumpAsTheApplication(300);
                     EXPECT_FALSE(menu.bSeen) << "no menu for another row than the one it acts on";
                     EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
                     ROWCOL nCurrentRow = 0, nCurrentCol = 0;
                     EXPECT_TRUE(pGrid->GetCurrentCell(nCurrentRow, nCurrentCol));
                     EXPECT_EQ(2u, nCurrentRow) << "the press stays in the row typed into";
                     for (const auto& box : boxes.Shown())
                         EXPECT_NE(std::string::npos, box.text.find("Bitte geben Sie")) << box.text;
                 }
                 dialogs_test::PressKey(VK_BACK);
                 DownloadFromHeaderMenu(pGrid, 5);
                 EXPECT_STREQ("222", pGrid->GetProfilRecord()->GetCellText(2, 4)) << "the typed row stored";
             },
             5,
             true,
             {}},
            {"wizard open, the set edited, Finish",
             [](CIRControlView* pView, CMyBrowseGridWnd* pGrid) {
                 pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
                 ASSERT_TRUE(CDownloadWizzard::GetOpenWizard() != NULL);
                 // T1 typed into the highlighted row, the cell left for another set's.
                 pGrid->GetTopLevelParent()->SetForegroundWindow();
                 pGrid->SetCurrentCell(2, 4);
                 pGrid->SetFocus();
                 dialogs_test::FrameworkPump(50);
                 for (WORD vk : {(WORD)'2', (WORD)'2', (WORD)'2', (WORD)VK_RETURN})
                     dialogs_test::PressKey(vk);
                 pGrid->SetCurrentCell(4, 3);
                 EXPECT_STREQ("222", pGrid->GetProfilRecord()->GetCellText(2, 4));
             },
             0,
             true,
             {}},
            {"the last page shown, T1 typed with Enter, Fertig",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) { pGrid->SetCurrentCell(4, 3); },
             0,
             false,
             {'2', '2', '2', VK_RETURN}},
            {"the last page shown, T1 typed, the cell not left, Fertig",
             [](CIRControlView*, CMyBrowseGridWnd* pGrid) { pGrid->SetCurrentCell(4, 3); },
             0,
             false,
             {'2', '2', '2'}},
        };
        return cases;
    }
};
} // namespace

// The profile chosen by its row's header, then the table changed around it in the ways the
// operator changes it: the station receives the values and the sensor factor of the row the
// table shows highlighted, which the wizard's last page names, wherever the current cell went.
TEST_P(HighlightedRowDownload, TheStationGetsTheRowTheTableShowsHighlighted)
{
    const HighlightedRowCase& c = Cases()[GetParam()];
    SCOPED_TRACE(c.what);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "UploadWizzard", 0);
    CIRControlView* pView = StartOnline(UploadedSetVars());
    ASSERT_TRUE(pView != NULL);
    CIRControlDoc* pDoc = pView->GetDocument();
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle() && pDoc->GetT1() == 160; }, 5000));
    CMyBrowseGridWnd* pGrid = ChooseSet2();
    ASSERT_TRUE(pGrid != NULL);
    c.change(pView, pGrid);
    PumpAsTheApplication(200);
    const std::vector<ROWCOL> rows = HighlightedRows(pGrid);
    ASSERT_EQ(1u, rows.size()) << "one row shows highlighted";
    const ROWCOL nRow = rows[0];
    EXPECT_EQ(c.nChosen != 0 ? c.nChosen : 2, nRow) << "the row chosen last";
    ROWCOL nCurrentRow = 0, nCurrentCol = 0;
    // A row chosen by a right-click on its header takes the current cell along.
    if (c.nChosen == 0 && pGrid->GetCurrentCell(nCurrentRow, nCurrentCol))
    {
        EXPECT_NE(nRow, nCurrentRow) << "the current cell is elsewhere";
    }
    // What the highlighted row shows: its name, the eight values and the sensor's factor.
    auto rowShown = [&] {
        std::vector<float> values;
        for (ROWCOL nCol = 4; nCol <= 9; nCol++)
            values.push_back((float)pGrid->GetCellInt(nRow, nCol));
        values.push_back(std::string(pGrid->GetCellValueText(nRow, 10)) == "IR-Sensor" ? 1.0f : 0.0f);
        values.push_back(std::string(pGrid->GetCellValueText(nRow, 11)) == " \260F" ? 1.0f : 0.0f);
        return values;
    };
    std::vector<float> shown = rowShown();
    const bool bIR = shown[6] == 1.0f;
    const std::string board(pGrid->GetCellValueText(nRow, 1));
    // The factor is not a column of the table: the set's, found by its name.
    float fFactor = 0;
    CIRProfilRecord* pRecord = pGrid->GetProfilRecord();
    for (int n = 1; n <= pRecord->GetSetCount(); n++)
        if (board == (LPCTSTR)pRecord->GetCellText(n, 1))
            fFactor = pRecord->FindSet(n)->GetField16();

    if (!c.bWizardOpened)
        pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardAtFinish();
    ASSERT_TRUE(pWizard != NULL);
    if (!c.typedAtFinish.empty())
    {
        pGrid->GetTopLevelParent()->SetForegroundWindow();
        pGrid->SetCurrentCell(nRow, 4);
        pGrid->SetFocus();
        dialogs_test::FrameworkPump(50);
        for (WORD vk : c.typedAtFinish)
            dialogs_test::PressKey(vk);
        // The cell shows what was typed, in its field while it is being typed into.
        CString typed = pGrid->GetCellValueText(nRow, 4);
        CGXControl* pCell = pGrid->GetControl(nRow, 4);
        if (pCell != NULL && pCell->IsActive())
            pCell->GetCurrentText(typed);
        EXPECT_STREQ("222", typed);
        const std::string hintBefore = ControlText(pWizard->m_tinitPage.m_hWnd, IDC_WIZ_FINISH_HINT);
        EXPECT_NE(std::string::npos, hintBefore.find("'Fertig' um den Download")) << hintBefore;
        pWizard->SetForegroundWindow();
        dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
        PumpAsTheApplication(500);
        ASSERT_EQ(pWizard, CDownloadWizzard::GetOpenWizard()) << "the page changed: Fertig again";
        EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());
        // The page says why nothing went.
        EXPECT_EQ("Die Werte wurden aktualisiert. 'Fertig' sendet sie jetzt.",
                  ControlText(pWizard->m_tinitPage.m_hWnd, IDC_WIZ_FINISH_HINT));
        EXPECT_EQ(nRow, pGrid->GetSelectedRow());
        shown = rowShown();
        EXPECT_EQ(222.0f, shown[0]);
    }
    const std::string named = ControlText(pWizard->m_tinitPage.m_hWnd, IDC_WIZ_PROFILE);
    EXPECT_EQ(0u, named.find("Profil: " + board + " / ")) << named;
    EXPECT_NE(std::string::npos, named.find("T1 " + std::to_string((int)shown[0]) + " \260C")) << named;
    dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Writes(m_sim, StationVar::ProfileFirst).size() == 1 &&
                   !Writes(m_sim, bIR ? StationVar::SensorFactorIR : StationVar::SensorFactorTE).empty();
        },
        5000));
    EXPECT_EQ(shown, Writes(m_sim, StationVar::ProfileFirst).back());
    EXPECT_EQ(std::vector<float>{fFactor},
              Writes(m_sim, bIR ? StationVar::SensorFactorIR : StationVar::SensorFactorTE).back());
    EXPECT_TRUE(PumpUntil([&] { return pDoc->GetBoardName() == board.c_str(); }, 5000));
    pDoc->SetModifiedFlag(FALSE);
}

INSTANTIATE_TEST_SUITE_P(ProfileTableDownload, HighlightedRowDownload,
                         testing::Range<size_t>(0, HighlightedRowDownload::Cases().size()));

// The wizard's name page opens with the keyboard in its name field, which holds the recording's
// operator: a download taken with keys alone keeps the operator the user mask shows, and a name
// typed there replaces it; the wizard, standing, started from another recording names that one's.
TEST_F(ProfileTableDownload, TheNamePageStartsWithTheRecordingsOperator)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetOperatorName("Sch\xFCtz");
    const struct
    {
        const char* what;
        std::vector<WORD> typed;
        const char* operatorAfter;
    } cases[] = {{"nothing typed", {}, "Sch\xFCtz"}, {"a name typed", {'M', 'E', 'I', 'E', 'R'}, "meier"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
        const size_t nDownloads = Writes(m_sim, StationVar::ProfileFirst).size();
        ASSERT_TRUE(ChooseSet2() != NULL);
        pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
        CDownloadWizzard* pWizard = WizardInFront();
        ASSERT_TRUE(pWizard != NULL);
        dialogs_test::PressKey(VK_RETURN);
        ASSERT_TRUE(pWizard->m_operatorPage.IsWindowVisible());
        EXPECT_EQ(pWizard->m_operatorPage.GetDlgItem(IDC_WIZ_OPERATOR)->m_hWnd, ::GetFocus())
            << "the keyboard in the name field";
        EXPECT_EQ(std::string(pDoc->GetOperator()),
                  ControlText(pWizard->m_operatorPage.m_hWnd, IDC_WIZ_OPERATOR));
        for (WORD vk : c.typed)
            dialogs_test::PressKey(vk);
        for (int i = 0; i < 4; i++)
            dialogs_test::PressKey(VK_RETURN);
        ASSERT_TRUE(
            PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == nDownloads + 1; }, 5000))
            << "Fertig pressed";
        EXPECT_TRUE(PumpUntil([&] { return std::string(pDoc->GetOperator()) == c.operatorAfter; }, 5000))
            << pDoc->GetOperator();
        EXPECT_EQ("Board 2", std::string(pDoc->GetBoardName()));
    }
    // The wizard left standing on the name page, its recording closed, a second download from the
    // next recording on the link: the name page shows that recording's operator.
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
    ASSERT_TRUE(ChooseSet2() != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardInFront();
    ASSERT_TRUE(pWizard != NULL);
    dialogs_test::PressKey(VK_RETURN);
    ASSERT_TRUE(pWizard->m_operatorPage.IsWindowVisible());
    EXPECT_EQ(std::string(pDoc->GetOperator()),
              ControlText(pWizard->m_operatorPage.m_hWnd, IDC_WIZ_OPERATOR));
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    pDoc->SetModifiedFlag(FALSE);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    PumpMessages(300);
    ASSERT_EQ(nullptr, ActiveRecording(pFrame));
    pFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CIRControlView* pSecond = ActiveRecording(pFrame);
    ASSERT_TRUE(pSecond != NULL);
    ASSERT_TRUE(
        PumpUntil([&] { return pSecond->IsRegisteredForTicks() && pSecond->IsStationIdle(); }, 10000));
    CIRControlDoc* pSecondDoc = pSecond->GetDocument();
    pSecondDoc->SetOperatorName("Zweite");
    const size_t nDownloads = Writes(m_sim, StationVar::ProfileFirst).size();
    ASSERT_TRUE(ChooseSet2() != NULL);
    pSecond->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    ASSERT_EQ(pWizard, WizardInFront()) << "the wizard that stands";
    dialogs_test::PressKey(VK_RETURN);
    ASSERT_TRUE(pWizard->m_operatorPage.IsWindowVisible());
    EXPECT_EQ("Zweite", ControlText(pWizard->m_operatorPage.m_hWnd, IDC_WIZ_OPERATOR))
        << "the second recording's operator";
    for (int i = 0; i < 4; i++)
        dialogs_test::PressKey(VK_RETURN);
    EXPECT_TRUE(
        PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == nDownloads + 1; }, 5000))
        << "Fertig pressed";
    EXPECT_TRUE(PumpUntil([&] { return std::string(pSecondDoc->GetOperator()) == "Zweite"; }, 5000))
        << pSecondDoc->GetOperator();
    pSecondDoc->SetModifiedFlag(FALSE);
}

namespace
{
// Keys pressed together, the first ones held while the last goes down and up.
void PressTogether(std::initializer_list<WORD> keys)
{
    std::vector<std::pair<WORD, bool>> queued;
    for (WORD vk : keys)
        queued.push_back({vk, true});
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        queued.push_back({*it, false});
    QueueKeys(queued);
    PumpAsTheApplication(200);
}
} // namespace

// A download by keys alone: F7, which the menu shows, takes the keyboard from the view into the
// profile table, the bar shown first when F2 hid it, a current cell made when the table had none; Ctrl+Tab,
// Ctrl+PgUp and Ctrl+PgDn bring the bar's tabs forward with the keyboard in them, round the ends; in the
// profile table Shift+Space highlights the current cell's row, and after a click on a row's header the arrows
// move the highlight and the current cell together, so that Shift+Space keeps the row they
// reached; the menu's letters start the download and Enter walks the wizard to Fertig.
TEST_F(ProfileTableDownload, KeysAloneChooseTheRowAndDownloadIt)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    SEC3DTabWnd& tabs = pFrame->GetMeasureTableWnd().GetTabWnd();
    CMyBrowseGridWnd* pGrid = pFrame->GetParameterSetDlg()->GetGrid();
    pFrame->SetForegroundWindow();
    ASSERT_TRUE(pFrame->ShowUserMask());
    PumpAsTheApplication(200);
    CWnd* pMask = pView->GetDocument()->GetParameterDlg();
    ASSERT_TRUE(::IsChild(pMask->m_hWnd, ::GetFocus()));
    CWnd* pValues = pFrame->GetMeasureTableWnd().GetMeasureValueDlg();
    CWnd* pProfiles = pFrame->GetParameterSetDlg();
    // The key that takes the keyboard from the view into the profile table, as the menu shows it.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_IRCONTROLTYPE));
    CString item;
    menu.GetMenuString(ID_VIEW_PROFILES, item, MF_BYCOMMAND);
    EXPECT_EQ(item.GetLength() - 3, item.Find("\tF7")) << (LPCSTR)item;
    auto viewFocused = [&] {
        pView->SetFocus();
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ::GetFocus() == pView->m_hWnd; }, 3000));
    };
    const struct
    {
        const char* what;
        std::initializer_list<WORD> keys;
        CWnd* pShown;
        std::function<void()> before = nullptr;
    } tabKeys[] = {
        {"F7 from the view, the table holding no current cell",
         {VK_F7},
         pProfiles,
         [&] {
             viewFocused();
             pGrid->TransferCurrentCell();
             pGrid->StoreCurrentCell(FALSE);
             ROWCOL nRow = 0, nCol = 0;
             ASSERT_FALSE(pGrid->GetCurrentCell(nRow, nCol));
         }},
        {"F7 from the view", {VK_F7}, pProfiles, viewFocused},
        {"F7 from the view, the bar hidden by F2",
         {VK_F7},
         pProfiles,
         [&] {
             viewFocused();
             PressTogether({VK_F2});
             ASSERT_FALSE(pFrame->GetMeasureTableWnd().IsWindowVisible());
         }},
        {"Ctrl+PgDn", {VK_CONTROL, VK_NEXT}, pMask},
        {"Ctrl+PgDn", {VK_CONTROL, VK_NEXT}, pValues},
        {"Ctrl+Tab round the end", {VK_CONTROL, VK_TAB}, pProfiles},
        {"Ctrl+Shift+Tab round the start", {VK_CONTROL, VK_SHIFT, VK_TAB}, pValues},
        {"Ctrl+PgUp", {VK_CONTROL, VK_PRIOR}, pMask},
        {"Ctrl+PgUp again", {VK_CONTROL, VK_PRIOR}, pProfiles},
    };
    for (const auto& step : tabKeys)
    {
        SCOPED_TRACE(step.what);
        if (step.before)
        {
            ASSERT_NO_FATAL_FAILURE(step.before());
        }
        PressTogether(step.keys);
        EXPECT_EQ(step.pShown, tabs.GetActiveWnd());
        EXPECT_TRUE(step.pShown->IsWindowVisible());
        EXPECT_TRUE(::IsChild(step.pShown->m_hWnd, ::GetFocus())) << "the keyboard in the tab";
        ROWCOL nRow = 0, nCol = 0;
        if (step.pShown == pProfiles)
        {
            EXPECT_TRUE(pGrid->GetCurrentCell(nRow, nCol)) << "a cell for the keys";
        }
    }
    ASSERT_TRUE(::GetFocus() == pGrid->m_hWnd || ::IsChild(pGrid->m_hWnd, ::GetFocus()));

    // The row: by Shift+Space on a cell of set 2, then by the arrows after a click on a header.
    const struct
    {
        const char* what;
        std::function<void()> choose;
        ROWCOL nRow;
        std::vector<float> sent;
    } rows[] = {
        {"Shift+Space",
         [] {
             PressTogether({VK_CONTROL, VK_HOME});
             PressTogether({VK_DOWN});
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
        {"a header clicked, then the arrows",
         [&] {
             ChooseRow(pGrid, 2);
             PressTogether({VK_DOWN});
             PressTogether({VK_DOWN});
             PressTogether({VK_UP});
         },
         3,
         {150, 60, 180, 220, 217, 7, 1, 0}},
        // The arrows move the current cell with the highlight: Shift+Space keeps the row they
        // reached.
        {"a header clicked, the arrows, then Shift+Space",
         [&] {
             ChooseRow(pGrid, 5);
             for (int i = 0; i < 3; i++)
                 PressTogether({VK_UP});
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
        // The last set's row: Shift+Space on its cell highlights it, Down on it keeps it rather
        // than moving to the line for a new set, which holds none.
        {"the last row's cell, Shift+Space",
         [&] {
             PressTogether({VK_CONTROL, VK_HOME});
             for (int i = 0; i < 4; i++)
                 PressTogether({VK_DOWN});
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         5,
         {150, 60, 180, 220, 217, 7, 1, 0}},
        {"the last row's header clicked, Down",
         [&] {
             ChooseRow(pGrid, 5);
             PressTogether({VK_DOWN});
         },
         5,
         {150, 60, 180, 220, 217, 7, 1, 0}},
        // A row highlighted while the table holds no current cell: the arrows give the row they reach
        // one, so that Shift+Space keeps that row.
        {"a header clicked, no current cell, Down, then Shift+Space",
         [&] {
             ChooseRow(pGrid, 1);
             pGrid->TransferCurrentCell();
             pGrid->StoreCurrentCell(FALSE);
             PressTogether({VK_DOWN});
             ROWCOL nRow = 0, nCol = 0;
             EXPECT_TRUE(pGrid->GetCurrentCell(nRow, nCol) && nRow == 2)
                 << "the current cell in the row reached";
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
        // Every other key that moves the current cell moves the highlight with it, from the row
        // highlighted: the row shown is the one Shift+Space keeps and a download sends.
        {"row 5's header clicked, Ctrl+Home, Down",
         [&] {
             ChooseRow(pGrid, 5);
             PressTogether({VK_CONTROL, VK_HOME});
             EXPECT_EQ(std::vector<ROWCOL>{1}, HighlightedRows(pGrid)) << "after Ctrl+Home";
             PressTogether({VK_DOWN});
         },
         2, kSet2},
        {"row 5's header clicked, Page Up, Down",
         [&] {
             ChooseRow(pGrid, 5);
             PressTogether({VK_PRIOR});
             EXPECT_EQ(std::vector<ROWCOL>{1}, HighlightedRows(pGrid)) << "after Page Up";
             PressTogether({VK_DOWN});
         },
         2, kSet2},
        // Page Down reaches the line for a new set, which holds none: Up goes back to the last.
        {"row 1's header clicked, Page Down, Up",
         [&] {
             ChooseRow(pGrid, 1);
             PressTogether({VK_NEXT});
             EXPECT_EQ(std::vector<ROWCOL>{pGrid->GetRowCount()}, HighlightedRows(pGrid))
                 << "after Page Down";
             PressTogether({VK_UP});
         },
         5,
         {150, 60, 180, 220, 217, 7, 1, 0}},
        {"a cell of row 4 clicked, row 2's header clicked, Home, Shift+Space",
         [&] {
             dialogs_test::ClickAt(CellPoint(pGrid, 4, 3));
             ChooseRow(pGrid, 2);
             PressTogether({VK_HOME});
             EXPECT_EQ(std::vector<ROWCOL>{2}, HighlightedRows(pGrid)) << "after Home";
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
        {"a cell of row 4 clicked, row 2's header clicked, End, Shift+Space",
         [&] {
             dialogs_test::ClickAt(CellPoint(pGrid, 4, 3));
             ChooseRow(pGrid, 2);
             PressTogether({VK_END});
             EXPECT_EQ(std::vector<ROWCOL>{2}, HighlightedRows(pGrid)) << "after End";
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
        {"a header clicked, F7 from the view, Up four times, Down, then Shift+Space",
         [&] {
             ChooseRow(pGrid, 5);
             viewFocused();
             PressTogether({VK_F7});
             for (int i = 0; i < 4; i++)
                 PressTogether({VK_UP});
             PressTogether({VK_DOWN});
             PressTogether({VK_SHIFT, VK_SPACE});
         },
         2, kSet2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
        const size_t nSent = Writes(m_sim, StationVar::ProfileFirst).size();
        row.choose();
        EXPECT_EQ(row.nRow, pGrid->GetSelectedRow());
        // "A&ufzeichnung", "Profil &Download"; Enter on every page of the wizard.
        QueueKeys({{VK_MENU, true}, {'U', true}, {'U', false}, {VK_MENU, false}, {'D', true}, {'D', false}});
        ASSERT_TRUE(
            PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() != NULL; }, 3000));
        PumpAsTheApplication(200);
        for (int i = 0; i < 5; i++)
            PressTogether({VK_RETURN});
        ASSERT_TRUE(
            PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == nSent + 1; }, 5000));
        EXPECT_EQ(row.sent, Writes(m_sim, StationVar::ProfileFirst).back());
        EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
        // Back to the table by keys: the download brought the user mask forward.
        pFrame->SetForegroundWindow();
        PressTogether({VK_CONTROL, VK_PRIOR});
        ASSERT_EQ(pProfiles, tabs.GetActiveWnd());
    }
    pView->GetDocument()->SetModifiedFlag(FALSE);
}
