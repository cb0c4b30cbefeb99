// A profile downloaded into the simulated station by the running program: what the station is
// told, the station password before it, and the document taking the profile's labelling only
// once the station has confirmed every write.
#include "AppIds.h"
#include "BoxCounter.h"
#include "DialogAnswer.h"
#include "FirstStart.h"
#include "PopupMenuAnswer.h"
#include "StationWrites.h"
#include "app/DownloadWizzard.h"
#include "app/MeasureTableWnd.h"
#include "app/UploadWizzard.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterSetDlg.h"
#include "app/StationJobCodes.h"
#include "grid/core/Control.h"
#include "station/link/CommMessages.h"
#include "station/link/CommThreads.h"
#include "station/link/IRComBase.h"
#include "Input.h"
#include "ScreenInput.h"
#include <fstream>
#include <sstream>
#include <functional>
#include "station/record/IRControlDoc.h"
#include "station/record/IRProfilRecord.h"
#include "station/record/IRProfilSet.h"

using namespace testing_support;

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

// The labelling a document has, as one text to compare.
std::string Labelling(CIRControlDoc* pDoc)
{
    return std::string(pDoc->GetOperator()) + "|" + std::string(pDoc->GetBoardName()) + "|" +
           std::string(pDoc->GetComponent()) + "|" + std::string(pDoc->GetProfileType()) + "|" +
           std::string(pDoc->GetApertureX()) + "|" + std::string(pDoc->GetApertureY()) + "|" +
           std::string(pDoc->GetPin1Position()) + "|" + std::to_string(pDoc->GetTinit()) + "|" +
           std::to_string(pDoc->GetAutoRecord());
}

const char kDownloaded[] = "Meier|Board B|Chip C|Einl\xF6ten|3,0 x 10 mm|4,0 x 10 mm|Rechts oben|100|1";

class ProfileDownload : public FirstStart
{
  protected:
    // The program started again with the station simulated as the options say; its recording
    // online, the station's profile block read.
    CIRControlView* StartOnline(const std::string& options)
    {
        m_sim.Stop();
        EXPECT_TRUE(m_sim.Start(StationSimulator::kPort, options));
        StartAgain();
        CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
        CIRControlView* pView = pFrame != NULL ? ActiveRecording(pFrame) : NULL;
        EXPECT_TRUE(pView != NULL);
        if (pView == NULL)
            return NULL;
        EXPECT_TRUE(PumpUntil(
            [&] {
                return pView->IsRegisteredForTicks() &&
                       pView->GetMirroredVar(StationVar::FirmwareVersion) > 0;
            },
            10000));
        PumpMessages(600); // the profile block with the station password
        return pView;
    }
    // The station's confirmation of the profile is the document's cue.
    bool WaitForLabelling(CIRControlView* pView, const std::string& expected)
    {
        return PumpUntil([&] { return Labelling(pView->GetDocument()) == expected; }, 5000);
    }
};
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

namespace
{
// Five sets of the profile file; set 2 differs from the others in every value the station gets.
std::string ProfileFile()
{
    std::string text;
    for (int n = 1; n <= 5; n++)
    {
        bool b2 = n == 2;
        text += "Board " + std::to_string(n) + ";Chip " + std::to_string(n) + ";Einl\xF6ten;" +
                (b2 ? "160;70;190;230;215;6;TE-Sensor" : "150;60;180;220;217;7;IR-Sensor") +
                "; \260C;3,0 x 10 mm;4,0 x 10 mm;Rechts oben;" + (b2 ? "90" : "40") + ";1.250\r\n";
    }
    return text;
}

class ProfileTableDownload : public ProfileDownload
{
  protected:
    void SetUp() override
    {
        ProfileDownload::SetUp();
        m_path = TempFolder() + "\\ProfilTabelle.csv";
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << ProfileFile();
        WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "ProfilFile", m_path);
    }
    void TearDown() override
    {
        if (CDownloadWizzard* p = CDownloadWizzard::GetOpenWizard())
            p->DestroyWindow();
        if (CUploadWizzard* p = CUploadWizzard::GetOpenWizard())
            p->DestroyWindow();
        GetIRControlApp()->m_bParameterSetsProtected = FALSE;
        ProfileDownload::TearDown();
        ::DeleteFileA(m_path.c_str());
    }
    // The profile table of the running program, its tab brought forward.
    CMyBrowseGridWnd* ProfileGrid()
    {
        CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
        if (pFrame == NULL)
            return NULL;
        // The recording's tabs came first: the user goes to the profile table's.
        pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabProfiles);
        PumpMessages(100);
        CParameterSetDlg* pDlg = pFrame->GetParameterSetDlg();
        CMyBrowseGridWnd* pGrid = pDlg != NULL ? pDlg->GetGrid() : NULL;
        EXPECT_TRUE(pGrid != NULL && pGrid->IsWindowVisible());
        return pGrid;
    }
    static POINT CellPoint(CMyBrowseGridWnd* pGrid, ROWCOL nRow, ROWCOL nCol)
    {
        CPoint pt = pGrid->CalcCellRect(nRow, nCol).CenterPoint();
        pGrid->ClientToScreen(&pt);
        return pt;
    }
    // A row chosen by its header.
    static void ChooseRow(CMyBrowseGridWnd* pGrid, ROWCOL nRow)
    {
        dialogs_test::ClickAt(CellPoint(pGrid, nRow, 0));
        EXPECT_EQ(nRow, pGrid->GetSelectedRow());
    }
    // The profile table with set 2's row chosen.
    CMyBrowseGridWnd* ChooseSet2()
    {
        CMyBrowseGridWnd* pGrid = ProfileGrid();
        if (pGrid != NULL)
            ChooseRow(pGrid, 2);
        return pGrid;
    }
    // The open download wizard brought forward.
    static CDownloadWizzard* WizardInFront()
    {
        CDownloadWizzard* pWizard = CDownloadWizzard::GetOpenWizard();
        if (pWizard == NULL)
            return NULL;
        pWizard->SetForegroundWindow();
        dialogs_test::FrameworkPump(100);
        return pWizard;
    }
    // The open download wizard brought forward and walked to its last page, where Finish is.
    static CDownloadWizzard* WizardAtFinish()
    {
        CDownloadWizzard* pWizard = WizardInFront();
        if (pWizard == NULL)
            return NULL;
        for (int i = 0; i < 4; i++)
            dialogs_test::ClickControl(pWizard, ID_WIZ_NEXT);
        EXPECT_TRUE(pWizard->m_tinitPage.IsWindowVisible());
        return pWizard;
    }
    std::string m_path;
};

const std::vector<float> kSet2 = {160, 70, 190, 230, 215, 6, 0, 0};

// The rows the table draws highlighted, as the operator sees them: a white cell shown dark.
std::vector<ROWCOL> HighlightedRows(CMyBrowseGridWnd* pGrid)
{
    pGrid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ClientPicture shown(pGrid->m_hWnd);
    std::vector<ROWCOL> rows;
    for (ROWCOL nRow = 1; nRow <= pGrid->GetRowCount(); nRow++)
    {
        CRect cell = pGrid->CalcCellRect(nRow, 4); // "T1/°C": a white column
        cell.DeflateRect(1, 1);
        if (!cell.IsRectEmpty() &&
            shown.CountOther(cell, RGB(255, 255, 255)) > cell.Width() * cell.Height() / 2)
            rows.push_back(nRow);
    }
    return rows;
}
} // namespace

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

namespace
{
// The station's parameter set the upload tests take into the table, the infrared sensor's
// factor (variable 5) among them.
std::string UploadedSetVars()
{
    return PresetVars({{StationVar::SensorFactorTE, "1.0"},
                       {StationVar::SensorFactorIR, "1.25"},
                       {StationVar::T1, "160"},
                       {StationVar::Time, "70"},
                       {StationVar::T2, "190"},
                       {StationVar::T3, "230"},
                       {StationVar::TL, "215"},
                       {StationVar::Energy, "6"},
                       {StationVar::SensorType, "1"},
                       {StationVar::Unit, "0"}});
}
} // namespace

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

// Enter in any control of any page presses the page's default button, as in a Windows wizard:
// "Weiter", and on the last page "Fertig", which downloads the set or appends the recording's
// to the profile table. The wizard never goes without one of them.
TEST_F(ProfileTableDownload, EnterInAnyControlOfAWizardPagePressesItsDefaultButton)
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
    for (const auto& w : wizards)
    {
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
    }
    pDoc->SetModifiedFlag(FALSE);
}

// The profile chosen by its row's header, then the table changed around it in the ways the
// operator changes it: the station receives the values and the sensor factor of the row the
// table shows highlighted, which the wizard's last page names, wherever the current cell went.
TEST_F(ProfileTableDownload, TheStationGetsTheRowTheTableShowsHighlighted)
{
    const struct
    {
        const char* what;
        std::function<void(CIRControlView*, CMyBrowseGridWnd*)> change;
        ROWCOL nChosen;     // the row the operator chose last; 0: set 2's, chosen first
        bool bWizardOpened; // the change started the download itself
        // Typed into T1 of the highlighted row while the last page stands, then Fertig pressed:
        // that Fertig shows the set as it now is and sends nothing, the next one sends it.
        std::vector<WORD> typedAtFinish;
    } cases[] = {
        {"a set uploaded: a row appended and made current",
         [](CIRControlView* pView, CMyBrowseGridWnd*) { pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD); },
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
         [](CIRControlView*, CMyBrowseGridWnd* pGrid) {
             PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
             dialogs_test::ClickAt(CellPoint(pGrid, 4, 0), true);
             EXPECT_TRUE(PumpUntil([&] { return menu.bSeen; }, 3000));
             EXPECT_TRUE(
                 PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() != NULL; }, 3000));
         },
         4,
         true,
         {}},
        {"right-click the last row's header, download from its menu",
         [](CIRControlView*, CMyBrowseGridWnd* pGrid) {
             ASSERT_EQ(6u, pGrid->GetAppendRow()) << "the line for a new set below the last";
             PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
             dialogs_test::ClickAt(CellPoint(pGrid, 5, 0), true);
             EXPECT_TRUE(PumpUntil([&] { return menu.bSeen; }, 3000));
             EXPECT_TRUE(
                 PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() != NULL; }, 3000));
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
             PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
             dialogs_test::ClickAt(CellPoint(pGrid, 5, 0), true);
             EXPECT_TRUE(PumpUntil([&] { return menu.bSeen; }, 3000));
             EXPECT_TRUE(
                 PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() != NULL; }, 3000));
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
    for (const auto& c : cases)
    {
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
        TearDown();
        SetUp();
    }
}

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
