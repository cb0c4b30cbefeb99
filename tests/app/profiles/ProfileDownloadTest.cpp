// A profile downloaded into the simulated station by the running program: what the station is
// told, the station password before it, and the document taking the profile's labelling only
// once the station has confirmed every write; from the profile table: the chosen row, the wizard,
// the upload, the table's menus and the refusals while offline or busy.
#include "ProfileDownloadFixture.h"

namespace
{
// Set 2 of a profile table: every field differs from a new recording's.
void FillSet(CIRProfilSet& set, const char* sensor)
{
    const char* fields[] = {"Board B", "Chip C",      "Einl\xF6ten", "150",         "60",
                            "180",     "220",         "217",         "7",           sensor,
                            " \260C",  "3,0 x 10 mm", "4,0 x 10 mm", "Rechts oben", "100"};
    for (int n = 1; n <= 15; n++)
        set.SetFieldText(n, fields[n - 1]);
    set.SetField16Text("1.250");
}

const char kDownloaded[] = "Meier|Board B|Chip C|Einl\xF6ten|3,0 x 10 mm|4,0 x 10 mm|Rechts oben|100|1";
} // namespace

TEST_F(ProfileDownload, TheStationGetsTheSetThenTheDocumentItsLabelling)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    for (const char* sensor : {"TE-Sensor", "IR-Sensor"})
    {
        SCOPED_TRACE(sensor);
        const std::string before = Labelling(pView->GetDocument());
        const size_t nProfiles = Writes(m_sim, StationVar::ProfileFirst).size();
        CIRProfilSet set(2);
        FillSet(set, sensor);
        ASSERT_TRUE(pView->DownloadProfile(&set, "Meier", 1));
        EXPECT_EQ(before, Labelling(pView->GetDocument())) << "nothing before the station confirmed it";
        ASSERT_TRUE(
            PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == nProfiles + 1; }, 5000));
        const bool bIR = std::string(sensor) == "IR-Sensor";
        EXPECT_EQ((std::vector<float>{150, 60, 180, 220, 217, 7, bIR ? 1.0f : 0.0f, 0}),
                  Writes(m_sim, StationVar::ProfileFirst).back());
        ASSERT_TRUE(PumpUntil(
            [&] {
                return !Writes(m_sim, bIR ? StationVar::SensorFactorIR : StationVar::SensorFactorTE).empty();
            },
            5000));
        EXPECT_EQ(std::vector<float>{1.25f},
                  Writes(m_sim, bIR ? StationVar::SensorFactorIR : StationVar::SensorFactorTE).back());
        EXPECT_TRUE(WaitForLabelling(pView, kDownloaded)) << Labelling(pView->GetDocument());
        EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::Commit).back())
            << "the factor's commit";
        EXPECT_TRUE(pView->GetDocument()->IsModified());
        pView->GetDocument()->SetModifiedFlag(FALSE);
        pView->GetDocument()->SetOperatorName("");
    }
}

TEST_F(ProfileDownload, TheStationPasswordComesFirst)
{
    CIRControlView* pView = StartOnline(PresetVars({{StationVar::StationPassword, "123"}}));
    ASSERT_TRUE(pView != NULL);
    ASSERT_EQ(123.0f, pView->GetMirroredVar(StationVar::StationPassword));
    const struct
    {
        const char* what;
        const char* typed;
        int nButton;
        const char* box; // NULL: none
        bool bDownloads;
    } cases[] = {
        {"a wrong password", "124", IDOK, "kein g\xFCltiges Passwort", false},
        {"cancelled", "123", IDCANCEL, NULL, false},
        {"the right one", "123", IDOK, NULL, true},
    };
    const std::string before = Labelling(pView->GetDocument());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MessageBoxes boxes;
        if (c.box != NULL)
            boxes.Expect(IDOK, c.box);
        DialogAnswer answer;
        answer.nControl = IDC_PASSWORD_ENTRY;
        answer.attempts = {DialogAnswer::Attempt({{IDC_PASSWORD_ENTRY, c.typed}}, c.nButton)};
        answer.Arm();
        CIRProfilSet set(2);
        FillSet(set, "TE-Sensor");
        EXPECT_EQ(c.bDownloads, pView->DownloadProfile(&set, "Meier", 1) == TRUE);
        EXPECT_TRUE(answer.bSeen);
        EXPECT_EQ(0u, boxes.Pending());
        if (c.bDownloads)
        {
            EXPECT_TRUE(WaitForLabelling(pView, kDownloaded)) << Labelling(pView->GetDocument());
            EXPECT_EQ(1u, Writes(m_sim, StationVar::ProfileFirst).size());
        }
        else
        {
            PumpMessages(600);
            EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());
            EXPECT_TRUE(Writes(m_sim, StationVar::SensorFactorTE).empty());
            EXPECT_EQ(before, Labelling(pView->GetDocument()));
        }
    }
}

// A queue with room for the profile but not its factor: the download answers FALSE and the
// station gets nothing; with room again the same download goes through.
TEST_F(ProfileDownload, ADownloadTheQueueCannotTakeWholeSendsNothing)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    UnregisterCommWindow(pView->m_hWnd);
    PumpMessages(600);
    const std::string before = Labelling(pView->GetDocument());
    const DWORD dwAddress = CommJobWord(1.0f);
    // The worker held inside a job; the queue behind it filled up to one free place.
    pView->GetComBase()->WaitToRead();
    ASSERT_TRUE(pView->QueueJob(JobAddress, &dwAddress, 0, 1));
    const ULONGLONG start = NowMs();
    while (GetCommJobQueue().GetCount() > 0 && NowMs() - start < 2000)
        ::Sleep(10);
    const STRUCT_COMM_JOB filler = pView->MakeJob(JobAddress, &dwAddress, 0, 1);
    while (GetCommJobQueue().Put(&filler, 100))
    {
    }
    const int nRoom = GetCommJobQueue().GetCount() - 1;
    GetCommJobQueue().Reset();
    for (int i = 0; i < nRoom; i++)
        ASSERT_TRUE(GetCommJobQueue().Put(&filler, 100));
    CIRProfilSet set(2);
    FillSet(set, "TE-Sensor");
    EXPECT_FALSE(pView->DownloadProfile(&set, "Meier", 1));
    EXPECT_EQ(nRoom, GetCommJobQueue().GetCount());
    pView->GetComBase()->Done();
    ASSERT_TRUE(PumpUntil([&] { return GetCommJobQueue().GetCount() == 0; }, 10000));
    PumpMessages(600);
    EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());
    EXPECT_EQ(before, Labelling(pView->GetDocument()));

    ASSERT_TRUE(pView->DownloadProfile(&set, "Meier", 1));
    EXPECT_TRUE(WaitForLabelling(pView, kDownloaded)) << Labelling(pView->GetDocument());
    EXPECT_EQ(1u, Writes(m_sim, StationVar::ProfileFirst).size());
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

// The station vanishing while it takes the profile or the factor: the link goes down with one
// message and the document keeps what it had; with the station back a download completes.
TEST_F(ProfileDownload, AVanishedStationLeavesTheDocumentAsItWas)
{
    for (const char* reg : {"7", "5"})
    {
        SCOPED_TRACE(std::string("vanishing at register ") + reg);
        CIRControlView* pView = StartOnline(std::string("--fault vanish --fault-register ") + reg);
        ASSERT_TRUE(pView != NULL);
        const std::string before = Labelling(pView->GetDocument());
        {
            CBoxCounter boxes;
            CIRProfilSet set(2);
            FillSet(set, "IR-Sensor");
            ASSERT_TRUE(pView->DownloadProfile(&set, "Meier", 1));
            ASSERT_TRUE(PumpUntil([&] { return !pView->IsOnline(); }, 15000));
            PumpMessages(1000);
            EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
            EXPECT_LE(boxes.m_texts.size(), 2u) << "besides at most one port error";
            EXPECT_EQ(before, Labelling(pView->GetDocument()));
            EXPECT_FALSE(pView->GetDocument()->IsModified());
        }
        // The station back: switched on again (F8), the next download goes through.
        m_sim.Stop();
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, ""));
        pView->SendMessage(WM_COMMAND, ID_COMMUNICATION);
        ASSERT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 10000));
        CIRProfilSet set(2);
        FillSet(set, "IR-Sensor");
        ASSERT_TRUE(pView->DownloadProfile(&set, "Meier", 1));
        EXPECT_TRUE(WaitForLabelling(pView, kDownloaded)) << Labelling(pView->GetDocument());
        pView->GetDocument()->SetModifiedFlag(FALSE);
        GetIRControlApp()->m_pMainWnd->DestroyWindow();
        PumpMessages(50);
        delete GetIRControlApp()->m_pDocManager;
        GetIRControlApp()->m_pDocManager = NULL;
    }
}

// Without one highlighted row the download says so and sends nothing; with one, the set goes to
// the station directly, as the row shows it even while it is being typed into or a mouse press in
// the table has not yet selected anything.
TEST_F(ProfileTableDownload, WithoutARowNothingGoesElseTheChosenSetDirectly)
{
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "DownloadWizzard", 0);
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    CMyBrowseGridWnd* pGrid = ProfileGrid();
    ASSERT_TRUE(pGrid != NULL);
    // A click on a cell leaves no row highlighted.
    auto noRow = [pGrid] { dialogs_test::ClickAt(CellPoint(pGrid, 5, 3)); };
    const struct
    {
        const char* what;
        std::function<void()> choose;
        std::vector<ROWCOL> shown; // the rows drawn highlighted
    } none[] = {
        {"no row highlighted", noRow, {}},
        {"two rows highlighted by Ctrl+click",
         [&] {
             ChooseRow(pGrid, 2);
             dialogs_test::ClickAt(CellPoint(pGrid, 4, 0), false, VK_CONTROL);
         },
         {2, 4}},
    };
    for (const auto& c : none)
    {
        SCOPED_TRACE(c.what);
        c.choose();
        EXPECT_EQ(c.shown, HighlightedRows(pGrid));
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Vor einem Download muss zuerst der Parametersatz");
        pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
        EXPECT_EQ(0u, boxes.Pending());
        PumpMessages(300);
        EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());
    }
    const struct
    {
        const char* what;
        std::function<void()> choose;
        bool bByKeys; // the download started by the menu's letters, the button held meanwhile
        std::vector<float> sent;
    } cases[] = {
        {"the row's header clicked",
         [&] {
             noRow();
             ChooseRow(pGrid, 2);
         },
         false, kSet2},
        {"a press with Ctrl on a cell of another row, not yet released",
         [&] {
             noRow();
             ChooseRow(pGrid, 2);
             dialogs_test::FrameworkPump(::GetDoubleClickTime() + 50);
             MoveMouseTo(CellPoint(pGrid, 4, 3));
             INPUT in[3] = {};
             in[0].type = in[2].type = INPUT_KEYBOARD;
             in[0].ki.wVk = in[2].ki.wVk = VK_CONTROL;
             in[2].ki.dwFlags = KEYEVENTF_KEYUP;
             in[1].type = INPUT_MOUSE;
             in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
             ::SendInput(3, in, sizeof(INPUT));
             PumpAsTheApplication(200);
         },
         true, kSet2},
        {"a cell of the highlighted row typed into, not left",
         [&] {
             noRow();
             ChooseRow(pGrid, 2);
             pGrid->SetCurrentCell(2, 4);
             pGrid->SetFocus();
             dialogs_test::FrameworkPump(50);
             for (WORD vk : {(WORD)'2', (WORD)'2', (WORD)'2'})
                 dialogs_test::PressKey(vk);
         },
         false,
         {222, 70, 190, 230, 215, 6, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
        const size_t nSent = Writes(m_sim, StationVar::ProfileFirst).size();
        const size_t nFactors = Writes(m_sim, StationVar::SensorFactorTE).size();
        c.choose();
        if (c.bByKeys)
            QueueKeys(
                {{VK_MENU, true}, {'U', true}, {'U', false}, {VK_MENU, false}, {'D', true}, {'D', false}});
        else
            pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
        EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
        const bool bSent = PumpAsTheApplicationUntil(
            [&] {
                return Writes(m_sim, StationVar::ProfileFirst).size() == nSent + 1 &&
                       Writes(m_sim, StationVar::SensorFactorTE).size() > nFactors;
            },
            5000);
        if (c.bByKeys)
        {
            INPUT up = {};
            up.type = INPUT_MOUSE;
            up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
            ::SendInput(1, &up, sizeof(INPUT));
            PumpAsTheApplication(200);
        }
        ASSERT_TRUE(bSent);
        EXPECT_EQ(c.sent, Writes(m_sim, StationVar::ProfileFirst).back());
        EXPECT_EQ(std::vector<float>{1.25f}, Writes(m_sim, StationVar::SensorFactorTE).back())
            << "a thermocouple's factor";
        EXPECT_EQ((int)c.sent[0], pGrid->GetCellInt(2, 4)) << "the table shows what was sent";
        EXPECT_TRUE(PumpUntil([&] { return pView->GetDocument()->GetBoardName() == "Board 2"; }, 5000));
        EXPECT_EQ(90, pView->GetDocument()->GetTinit());
        pView->GetDocument()->SetBoardName("");
    }
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ProfileTableDownload, TheWizardWalksFivePagesAndFinishDownloads)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    ASSERT_TRUE(ChooseSet2() != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardInFront();
    ASSERT_TRUE(pWizard != NULL);
    EXPECT_EQ("Programm: ", ControlText(pWizard->m_welcomePage.m_hWnd, IDC_WIZ_PROGRAM).substr(0, 10));
    dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
    ASSERT_TRUE(pWizard->m_operatorPage.IsWindowVisible());
    pWizard->m_operatorPage.SetDlgItemText(IDC_WIZ_OPERATOR, "Meier");
    for (int i = 0; i < 3; i++)
        dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
    ASSERT_TRUE(pWizard->m_tinitPage.IsWindowVisible());
    EXPECT_EQ("90\260C", ControlText(pWizard->m_tinitPage.m_hWnd, IDC_WIZ_TINIT_TEXT));
    dialogs_test::ClickControl(&pWizard->m_tinitPage, IDC_WIZ_START_TINIT);
    EXPECT_EQ(0u, Writes(m_sim, StationVar::ProfileFirst).size()) << "nothing before Finish";
    dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
    EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000));
    EXPECT_EQ(kSet2, Writes(m_sim, StationVar::ProfileFirst).back());
    CIRControlDoc* pDoc = pView->GetDocument();
    EXPECT_TRUE(PumpUntil([&] { return pDoc->GetOperator() == "Meier"; }, 5000));
    EXPECT_EQ(1, pDoc->GetAutoRecord());
    EXPECT_EQ("Board 2", std::string(pDoc->GetBoardName()));
    EXPECT_EQ(90, pDoc->GetTinit());
    pDoc->SetModifiedFlag(FALSE);
}

// Enter on a wizard button that the page change disables (Weiter on the way to the last page,
// Zurück on the way to the first) leaves the focus on the default button, so the next Enter
// presses that: keys alone walk the wizard to Fertig.
TEST_F(ProfileTableDownload, KeysAloneWalkTheWizardToFinishPastButtonsThatGo)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    ASSERT_TRUE(ChooseSet2() != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardInFront();
    ASSERT_TRUE(pWizard != NULL);
    auto tabTo = [&](UINT nID) {
        const HWND hButton = pWizard->GetDlgItem(nID)->m_hWnd;
        for (int i = 0; i < 30 && ::GetFocus() != hButton; i++)
            dialogs_test::PressKey(VK_TAB);
        return ::GetFocus() == hButton;
    };
    const std::vector<CWnd*> pages = {&pWizard->m_welcomePage, &pWizard->m_operatorPage,
                                      &pWizard->m_aperturePage, &pWizard->m_pin1Page, &pWizard->m_tinitPage};
    ASSERT_TRUE(tabTo(ID_WIZ_NEXT));
    dialogs_test::PressKey(VK_RETURN);
    ASSERT_TRUE(pages[1]->IsWindowVisible());
    ASSERT_TRUE(tabTo(ID_WIZ_BACK));
    dialogs_test::PressKey(VK_RETURN);
    ASSERT_TRUE(pages[0]->IsWindowVisible()) << "back on the first page";
    for (size_t n = 1; n < pages.size(); n++)
    {
        dialogs_test::PressKey(VK_RETURN);
        ASSERT_TRUE(pages[n]->IsWindowVisible()) << "page " << n;
    }
    EXPECT_EQ(0u, Writes(m_sim, StationVar::ProfileFirst).size()) << "nothing before Fertig";
    dialogs_test::PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000))
        << "Fertig pressed";
    EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

// The Tinit page shows the document's start mode as its choice: Finish without touching it
// keeps the mode, and the soldering cycle after the download is recorded.
TEST_F(ProfileTableDownload, FinishWithoutAChangeKeepsTheStartModeAndTheCycleIsRecorded)
{
    CIRControlView* pView = StartOnline("--process-delay 1");
    ASSERT_TRUE(pView != NULL);
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetAutoRecord(0);
    ASSERT_TRUE(ChooseSet2() != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardAtFinish();
    ASSERT_TRUE(pWizard != NULL);
    const UINT choices[] = {IDC_WIZ_START_SWING, IDC_WIZ_START_TINIT, IDC_WIZ_START_NONE};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(i == 0 ? BST_CHECKED : BST_UNCHECKED, pWizard->m_tinitPage.IsDlgButtonChecked(choices[i]))
            << choices[i];
    EXPECT_FALSE(pView->IsRecording());
    dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
    EXPECT_EQ(nullptr, CDownloadWizzard::GetOpenWizard());
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetBoardName() == "Board 2"; }, 5000));
    EXPECT_EQ(0, pDoc->GetAutoRecord());
    // The station starts its process a second after the download: the top heater swings in.
    EXPECT_TRUE(PumpUntil([&] { return pView->IsRecording(); }, 10000)) << "the cycle is recorded";
    if (pView->IsRecording())
        pView->SendMessage(WM_COMMAND, ID_RECORD);
    pDoc->SetModifiedFlag(FALSE);
}

// The recording's parameter set into the profile table: refused under protection, appended
// directly, and through the wizard with the operator's corrections and Tinit held to its limits.
TEST_F(ProfileTableDownload, UploadAppendsTheRecordingsSetToTheFile)
{
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "UploadWizzard", 0);
    CIRControlView* pView = StartOnline(UploadedSetVars());
    ASSERT_TRUE(pView != NULL);
    CIRControlDoc* pDoc = pView->GetDocument();
    // The station's values, the infrared sensor's factor (variable 5) among them.
    float f1 = 0, f2 = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            pDoc->GetSensorFactors(f1, f2);
            return pDoc->GetT1() == 160 && pDoc->GetTime() == 70 && f2 == 1.25f;
        },
        5000));
    pDoc->SetBoardName("Platine 7");
    pDoc->SetComponentName("BGA");
    pDoc->SetProfileTypeText("Einl\xF6ten");
    pDoc->SetApertureXText("3,0 x 10 mm");
    pDoc->SetApertureYText("4,0 x 10 mm");
    pDoc->SetPin1Text("Rechts oben");
    pDoc->SetTinit(90);
    const std::string line6 = "Platine 7;BGA;Einl\xF6ten;160;70;190;230;215;6;IR-Sensor; \260C;3,0 x 10 "
                              "mm;4,0 x 10 mm;Rechts oben;90;1.250\r\n";
    {
        SCOPED_TRACE("protected");
        GetIRControlApp()->m_bParameterSetsProtected = TRUE;
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Die Profiltabelle ist gesch");
        pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(ProfileFile(), ReadFile(m_path));
        GetIRControlApp()->m_bParameterSetsProtected = FALSE;
    }
    pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
    EXPECT_EQ(nullptr, CUploadWizzard::GetOpenWizard());
    EXPECT_EQ(ProfileFile() + line6, ReadFile(m_path));

    SCOPED_TRACE("through the wizard");
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "UploadWizzard", 1);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
    CUploadWizzard* pWizard = CUploadWizzard::GetOpenWizard();
    ASSERT_TRUE(pWizard != NULL);
    pWizard->SetForegroundWindow();
    dialogs_test::FrameworkPump(100);
    EXPECT_NE(std::string::npos, ControlText(pWizard->m_valuesPage.m_hWnd, IDC_WIZ_T1).find("160"));
    dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
    ASSERT_TRUE(pWizard->m_boardPage.IsWindowVisible());
    EXPECT_EQ("Platine 7", ControlText(pWizard->m_boardPage.m_hWnd, IDC_WIZ_BOARD));
    pWizard->m_boardPage.SetDlgItemText(IDC_WIZ_BOARD, "Platine 8");
    dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
    dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
    ASSERT_TRUE(pWizard->m_pin1Page.IsWindowVisible());
    EXPECT_EQ("90", ControlText(pWizard->m_pin1Page.m_hWnd, IDC_WIZ_TINIT));
    pWizard->m_pin1Page.SetDlgItemText(IDC_WIZ_TINIT, "121");
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Bitte geben Sie eine ganze Zahl zwischen 30 und 120 ein.");
        dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
        EXPECT_EQ(0u, boxes.Pending());
    }
    ASSERT_EQ(pWizard, CUploadWizzard::GetOpenWizard()) << "Finish stays on the page";
    EXPECT_EQ(ProfileFile() + line6, ReadFile(m_path));
    pWizard->m_pin1Page.SetDlgItemText(IDC_WIZ_TINIT, "100");
    dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
    EXPECT_EQ(nullptr, CUploadWizzard::GetOpenWizard());
    const std::string line7 = "Platine 8;BGA;Einl\xF6ten;160;70;190;230;215;6;IR-Sensor; \260C;3,0 x 10 "
                              "mm;4,0 x 10 mm;Rechts oben;100;1.250\r\n";
    EXPECT_EQ(ProfileFile() + line6 + line7, ReadFile(m_path));
    EXPECT_EQ("Platine 8", std::string(pDoc->GetBoardName()));
    pDoc->SetModifiedFlag(FALSE);
}

// A row copied and pasted through the table's context menu, whose commands the recording view
// carries out: "Kopieren" on set 1, "Einfügen" on set 3 gives set 3 set 1's columns 1 to 15;
// a paste into set 4 then is greyed and changes nothing. F9 pressed inside the table records.
namespace
{
} // namespace

// An upload with the profile table on screen: the new row shows the set the file holds, and a
// download of that row sends the same values.
TEST_F(ProfileTableDownload, AnUploadedRowShowsWhatItStoresAndSends)
{
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "UploadWizzard", 0);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "DownloadWizzard", 0);
    CIRControlView* pView = StartOnline(UploadedSetVars());
    ASSERT_TRUE(pView != NULL);
    CIRControlDoc* pDoc = pView->GetDocument();
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetT1() == 160 && pDoc->GetTime() == 70; }, 5000));
    pDoc->SetBoardName("Platine 7");
    CMyBrowseGridWnd* pGrid = ProfileGrid();
    ASSERT_TRUE(pGrid != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
    PumpMessages(100);
    const std::string file = ReadFile(m_path);
    ASSERT_EQ(0u, file.find(ProfileFile()));
    // The stored set: the file's new line, field by field.
    std::vector<std::string> fields;
    std::stringstream line(file.substr(ProfileFile().size()));
    for (std::string field; std::getline(line, field, ';');)
        fields.push_back(field);
    ASSERT_EQ(16u, fields.size());
    EXPECT_EQ("Platine 7", fields[0]);
    EXPECT_EQ("160", fields[3]);
    // What the table shows now is what it draws from the stored set.
    ClientPicture shown(pGrid->m_hWnd);
    pGrid->Invalidate();
    pGrid->UpdateWindow();
    ClientPicture stored(pGrid->m_hWnd);
    EXPECT_EQ(0, shown.DiffersFrom(stored)) << "the new row shows another set than it stores";
    for (int n = 1; n <= 15; n++)
        EXPECT_EQ(fields[n - 1], std::string(pGrid->GetCellValueText(6, n))) << "field " << n;
    // Sent: the stored values.
    ChooseRow(pGrid, 6);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000));
    EXPECT_EQ((std::vector<float>{160, 70, 190, 230, 215, 6, 1, 0}),
              Writes(m_sim, StationVar::ProfileFirst).back());
    PumpMessages(300);
    pDoc->SetModifiedFlag(FALSE);
}

// The table's popup takes "Profil Downloaden" from the recording view, as the main menu does:
// offered while the station is idle, greyed while it runs the process the download started.
TEST_F(ProfileTableDownload, ThePopupOffersTheDownloadOnlyWhileTheStationIsIdle)
{
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "DownloadWizzard", 0);
    CIRControlView* pView = StartOnline("--process-delay 1");
    ASSERT_TRUE(pView != NULL);
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
    CMyBrowseGridWnd* pGrid = NULL;
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
    const struct
    {
        const char* what;
        bool bEnabled;
    } steps[] = {{"idle", true}, {"running the process", false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.bEnabled, IsEnabled(pFrame, ID_PROFILE_DOWNLOAD) != FALSE) << "the main menu";
        // The download brought the recording's tab forward: back to the table.
        pGrid = ProfileGrid();
        ASSERT_TRUE(pGrid != NULL);
        ChooseRow(pGrid, 2);
        PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
        dialogs_test::ClickAt(CellPoint(pGrid, 2, 1), true);
        EXPECT_TRUE(PumpUntil([&] { return menu.bSeen; }, 3000));
        PumpAsTheApplication(1500);
        EXPECT_EQ(step.bEnabled, menu.bEnabled) << "the popup";
        EXPECT_EQ(!step.bEnabled, menu.bClosedByEscape) << "a greyed item keeps the menu open";
        // One download only: the idle station's.
        ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000));
        if (step.bEnabled)
        {
            ASSERT_TRUE(PumpUntil([&] { return !pView->IsStationIdle(); }, 10000)) << "the process started";
        }
    }
    PumpMessages(300);
    EXPECT_EQ(1u, Writes(m_sim, StationVar::ProfileFirst).size());
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ProfileTableDownload, ContextMenuCopiesARowAndF9InTheTableRecords)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    CMyBrowseGridWnd* pGrid = ProfileGrid();
    ASSERT_TRUE(pGrid != NULL);
    const struct
    {
        ROWCOL nRow;
        UINT nCommand;
        bool bEnabled;
    } steps[] = {{1, ID_PROFILE_COPY, true}, {3, ID_PROFILE_PASTE, true}, {4, ID_PROFILE_PASTE, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "row " << step.nRow << ", command " << step.nCommand);
        ChooseRow(pGrid, step.nRow);
        PopupMenuAnswer menu(step.nCommand);
        dialogs_test::ClickAt(CellPoint(pGrid, step.nRow, 1), true);
        EXPECT_TRUE(PumpUntil([&] { return menu.m_texts.size() == 5; }, 3000));
        PumpAsTheApplication(300);
        EXPECT_TRUE(menu.bSeen);
        EXPECT_EQ((std::vector<std::string>{"Profil &Downloaden", "Profil &Uploaden", "", "&Kopieren",
                                            "&Einf\xFCgen"}),
                  menu.m_texts);
        EXPECT_EQ(step.bEnabled, menu.bEnabled);
        EXPECT_EQ(!step.bEnabled, menu.bClosedByEscape) << "a greyed item keeps the menu open";
    }
    const std::string text = ProfileFile();
    const size_t line3 = text.find("Board 3;");
    const std::string line1 = text.substr(0, text.find("\r\n") + 2);
    const std::string expected = text.substr(0, line3) + line1 + text.substr(text.find("\r\n", line3) + 2);
    EXPECT_EQ(expected, ReadFile(m_path));
    EXPECT_STREQ("Board 1", pGrid->GetCellValueText(3, 1));

    // F9 with the keyboard inside the table reaches the frame.
    dialogs_test::ClickAt(CellPoint(pGrid, 2, 2));
    ASSERT_TRUE(::IsChild(pGrid->m_hWnd, ::GetFocus()) || ::GetFocus() == pGrid->m_hWnd);
    ASSERT_FALSE(pView->IsRecording());
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = VK_F9;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
    EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return pView->IsRecording(); }, 3000));
    pView->SendMessage(WM_COMMAND, ID_RECORD);
    EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !pView->IsRecording(); }, 3000));
    pView->GetDocument()->SetModifiedFlag(FALSE);
}

// Finish while the station cannot take the profile (the link switched off, a long-life test
// started): the wizard says why, stays open and sends nothing; with the station back and idle,
// Finish downloads.
TEST_F(ProfileTableDownload, TheWizardRefusesToFinishWhileOfflineOrBusy)
{
    const struct
    {
        const char* what;
        std::function<void(CIRControlView*)> hinder, release;
        std::function<bool(CIRControlView*)> hindered;
    } cases[] = {
        {"offline", [](CIRControlView* pView) { pView->SendMessage(WM_COMMAND, ID_COMMUNICATION); },
         [](CIRControlView* pView) { pView->SendMessage(WM_COMMAND, ID_COMMUNICATION); },
         [](CIRControlView* pView) { return !pView->IsOnline(); }},
        {"busy", [](CIRControlView* pView) { pView->SendMessage(WM_COMM_LONGLIFE_JOB, JobLongLifeStart); },
         [](CIRControlView* pView) { pView->SendMessage(WM_COMM_LONGLIFE_JOB, JobLongLifeStop); },
         [](CIRControlView* pView) { return !pView->IsStationIdle(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CIRControlView* pView = StartOnline("");
        ASSERT_TRUE(pView != NULL);
        ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle(); }, 5000));
        ASSERT_TRUE(ChooseSet2() != NULL);
        pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
        CDownloadWizzard* pWizard = WizardAtFinish();
        ASSERT_TRUE(pWizard != NULL);
        c.hinder(pView);
        ASSERT_TRUE(PumpUntil([&] { return c.hindered(pView); }, 5000));
        {
            MessageBoxes boxes;
            boxes.Expect(IDOK, "Die Station ist nicht verbunden oder arbeitet gerade.");
            pWizard->SetForegroundWindow();
            dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
            EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !boxes.Shown().empty(); }, 3000));
            PumpAsTheApplication(300);
            EXPECT_EQ(1u, boxes.Shown().size());
        }
        EXPECT_EQ(pWizard, CDownloadWizzard::GetOpenWizard()) << "the wizard stays";
        EXPECT_TRUE(pWizard->m_tinitPage.IsWindowVisible());
        PumpMessages(500);
        EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());

        c.release(pView);
        ASSERT_TRUE(PumpUntil(
            [&] { return pView->IsRegisteredForTicks() && pView->IsOnline() && pView->IsStationIdle(); },
            10000));
        pWizard->SetForegroundWindow();
        dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
        EXPECT_TRUE(
            PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() == NULL; }, 3000));
        ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000));
        EXPECT_EQ(kSet2, Writes(m_sim, StationVar::ProfileFirst).back());
        pView->GetDocument()->SetModifiedFlag(FALSE);
        TearDown();
        SetUp();
    }
}

// The set shown by the wizard deleted from the table meanwhile (set 3 then moves up to its id):
// Finish says so and sends nothing, the wizard stays; the row chosen again is downloaded by it.
TEST_F(ProfileTableDownload, ASetDeletedWhileTheWizardShowsItIsNotDownloaded)
{
    CIRControlView* pView = StartOnline("");
    ASSERT_TRUE(pView != NULL);
    CMyBrowseGridWnd* pGrid = ChooseSet2();
    ASSERT_TRUE(pGrid != NULL);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    CDownloadWizzard* pWizard = WizardAtFinish();
    ASSERT_TRUE(pWizard != NULL);

    pGrid->GetParent()->SetForegroundWindow();
    ChooseRow(pGrid, 2);
    dialogs_test::PressKey(VK_DELETE);
    ASSERT_TRUE(
        PumpAsTheApplicationUntil([&] { return pGrid->GetProfilRecord()->GetSetCount() == 4; }, 3000));
    EXPECT_STREQ("Board 3", pGrid->GetProfilRecord()->GetCellText(2, 1));
    ASSERT_EQ(pWizard, CDownloadWizzard::GetOpenWizard());
    CIRControlDoc* pDoc = pView->GetDocument();
    const std::string before = Labelling(pDoc);
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, "aus der Profiltabelle gel\xF6scht");
        pWizard->SetForegroundWindow();
        dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
        EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !boxes.Shown().empty(); }, 3000));
        PumpAsTheApplication(300);
        EXPECT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ(0u, boxes.Pending());
    }
    EXPECT_EQ(pWizard, CDownloadWizzard::GetOpenWizard()) << "the wizard stays";
    PumpMessages(500);
    EXPECT_TRUE(Writes(m_sim, StationVar::ProfileFirst).empty());
    EXPECT_EQ(before, Labelling(pDoc));

    // The row chosen again, the download given again: the open wizard takes that set.
    ChooseRow(pGrid, 2);
    pView->SendMessage(WM_COMMAND, ID_PROFILE_DOWNLOAD);
    ASSERT_EQ(pWizard, WizardAtFinish());
    dialogs_test::ClickControl(pWizard, ID_WIZ_FINISH);
    EXPECT_TRUE(PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() == NULL; }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ProfileFirst).size() == 1; }, 5000));
    EXPECT_EQ((std::vector<float>{150, 60, 180, 220, 217, 7, 1, 0}),
              Writes(m_sim, StationVar::ProfileFirst).back());
    EXPECT_TRUE(PumpUntil([&] { return pDoc->GetBoardName() == "Board 3"; }, 5000));
    pDoc->SetModifiedFlag(FALSE);
}
