// The profile downloads' fixtures: the running program against the simulated station, and the
// profile table with five sets, its rows chosen as the operator chooses them.
#pragma once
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

// The labelling a document has, as one text to compare.
inline std::string Labelling(CIRControlDoc* pDoc)
{
    return std::string(pDoc->GetOperator()) + "|" + std::string(pDoc->GetBoardName()) + "|" +
           std::string(pDoc->GetComponent()) + "|" + std::string(pDoc->GetProfileType()) + "|" +
           std::string(pDoc->GetApertureX()) + "|" + std::string(pDoc->GetApertureY()) + "|" +
           std::string(pDoc->GetPin1Position()) + "|" + std::to_string(pDoc->GetTinit()) + "|" +
           std::to_string(pDoc->GetAutoRecord());
}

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
// Five sets of the profile file; set 2 differs from the others in every value the station gets.
inline std::string ProfileFile()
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
    // A right-click on a row's header, and the download from its menu, which opens the wizard.
    static void DownloadFromHeaderMenu(CMyBrowseGridWnd* pGrid, ROWCOL nRow)
    {
        PopupMenuAnswer menu(ID_PROFILE_DOWNLOAD);
        dialogs_test::ClickAt(CellPoint(pGrid, nRow, 0), true);
        EXPECT_TRUE(PumpUntil([&] { return menu.bSeen; }, 3000));
        EXPECT_TRUE(
            PumpAsTheApplicationUntil([] { return CDownloadWizzard::GetOpenWizard() != NULL; }, 3000));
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

inline const std::vector<float> kSet2 = {160, 70, 190, 230, 215, 6, 0, 0};

// The rows the table draws highlighted, as the operator sees them: a white cell shown dark.
inline std::vector<ROWCOL> HighlightedRows(CMyBrowseGridWnd* pGrid)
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

// The station's parameter set the upload tests take into the table, the infrared sensor's
// factor (variable 5) among them.
inline std::string UploadedSetVars()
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
