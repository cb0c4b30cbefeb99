// The whole start-up against the simulated station: the fixture of the tests that start the
// program as a user does.
#pragma once
#include "AppIds.h"
#include "DeviceSimulator.h"
#include "ProgramKey.h"
#include "SimulatorPort.h"
#include "TestSupport.h"
#include "../uilib/frames/DragInput.h"
#include "app/IRControlApp.h"
#include "app/IRControlView.h"
#include "app/MainFrame.h"
#include "station/config/Config.h"
#include "station/record/IRControlDoc.h"
#include <string>
#include <vector>

// The active recording's view, or none.
inline CIRControlView* ActiveRecording(CMainFrame* pFrame)
{
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    return pChild != NULL ? dynamic_cast<CIRControlView*>(pChild->GetActiveView()) : NULL;
}

// The quick save's progress dialogs of this thread that show: top-level windows whose text line
// reads "Schnellspeichern".
inline std::vector<HWND> QuickSaveDialogs()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char text[64] = "";
            HWND hText = ::GetDlgItem(hWnd, IDC_PROGRESS_TEXT);
            if (::IsWindowVisible(hWnd) && hText != NULL && ::GetWindowTextA(hText, text, sizeof text) > 0 &&
                std::string(text) == "Schnellspeichern")
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The whole start-up with the simulated station on its port, every other port switched off.
class FirstStart : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        RemoveWorkspaceFile();
        OnlySimulatorPort();
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, "--process"));
    }
    void TearDown() override
    {
        if (GetIRControlApp()->m_pMainWnd != NULL)
            GetIRControlApp()->m_pMainWnd->DestroyWindow();
        testing_support::PumpMessages(50);
        // The next start registers its template again.
        delete GetIRControlApp()->m_pDocManager;
        GetIRControlApp()->m_pDocManager = NULL;
        RemoveWorkspaceFile();
        m_sim.Stop();
        ProgramKeyTest::TearDown();
    }
    // The main frame's workspace file, beside the program.
    static std::string WorkspaceFile()
    {
        return std::string(CConfig::GetModuleDirectory()) + "HelvonIni.wsp";
    }
    static void RemoveWorkspaceFile()
    {
        ::DeleteFileA(WorkspaceFile().c_str());
    }
    // A later start: no first-start text, no automatic recording (nothing to save when closing).
    void StartAgain(LPCTSTR lpszCommandLine = "")
    {
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "FirstStart", 0);
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "AutoRecord", 2);
        GetIRControlApp()->m_lpCmdLine = (LPTSTR)lpszCommandLine;
        ASSERT_TRUE(GetIRControlApp()->InitInstance());
    }
    // The main window closed as the user closes it (which saves the workspace), then a later
    // start; its main frame, NULL when the window did not close or the start made none.
    CMainFrame* CloseAndStartAgain()
    {
        CIRControlApp* pApp = GetIRControlApp();
        pApp->m_pMainWnd->PostMessage(WM_CLOSE);
        if (!testing_support::PumpUntil([&] { return pApp->m_pMainWnd == NULL; }, 5000))
            return NULL;
        delete pApp->m_pDocManager;
        pApp->m_pDocManager = NULL;
        StartAgain();
        return dynamic_cast<CMainFrame*>(pApp->m_pMainWnd);
    }
    // A later start with the new recording it opens: its frame, view and document.
    void StartAgainWithRecording(LPCTSTR lpszCommandLine = "")
    {
        StartAgain(lpszCommandLine);
        m_pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
        ASSERT_TRUE(m_pFrame != NULL);
        m_pView = ActiveRecording(m_pFrame);
        ASSERT_TRUE(m_pView != NULL);
        m_pDoc = m_pView->GetDocument();
    }
    // The same, its main window then the active one, where the keys the user types go.
    void StartAgainWithRecordingInFront()
    {
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
        m_pFrame->SetForegroundWindow();
        ASSERT_TRUE(testing_support::PumpAsTheApplicationUntil(
            [&] { return ::GetActiveWindow() == m_pFrame->m_hWnd; }, 3000));
    }
    // A second recording beside the first, made the active one: offline, since the only port is
    // taken. NULL when none opened.
    CIRControlView* OpenSecondRecording()
    {
        {
            testing_support::MessageBoxes boxes;
            boxes.Expect(IDOK, "keine weitere Schnittstelle");
            m_pFrame->SendMessage(WM_COMMAND, ID_FILE_NEW);
            testing_support::PumpAsTheApplication(100);
        }
        CIRControlView* pOther = ActiveRecording(m_pFrame);
        return pOther != m_pView ? pOther : NULL;
    }
    // A time page of 100 s, labelled every 20 s; the rest of the layout as it is.
    static void SetTimeBase(CIRControlDoc* pDoc)
    {
        pDoc->SetLayout(pDoc->GetPen(), pDoc->GetGrid(), pDoc->GetBackColor(), pDoc->GetGridColor(), 100, 20,
                        pDoc->GetTempBase(), pDoc->GetTempInterval());
    }
    static BOOL IsEnabled(CFrameWnd* pFrame, UINT nID, int* pnCheck = NULL)
    {
        struct Probe : CCmdUI
        {
            BOOL bEnabled = TRUE;
            int nCheck = 0;
            void Enable(BOOL bOn) override
            {
                bEnabled = bOn;
                m_bEnableChanged = TRUE;
            }
            void SetCheck(int n) override
            {
                nCheck = n;
            }
        } probe;
        probe.m_nID = nID;
        probe.DoUpdate(pFrame, TRUE);
        if (pnCheck != NULL)
            *pnCheck = probe.nCheck;
        return probe.bEnabled;
    }
    // A drag with the left button from one screen point to another in the steps given, queued
    // for the drag loop the press starts; the frame then lays its bars out again as when the
    // program's loop idles. The main window comes forward first unless the window that has the
    // keyboard is to keep it.
    void Drag(CPoint from, CPoint to, int nSteps, bool bFrameForward = true)
    {
        using namespace drag_input;
        if (bFrameForward)
            m_pFrame->SetForegroundWindow();
        ::SetCursorPos(from.x, from.y);
        SendMouse(0, &from);
        testing_support::PumpMessages(50);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        for (int i = 1; i <= nSteps; i++)
        {
            const CPoint step = from + CSize((to.x - from.x) * i / nSteps, (to.y - from.y) * i / nSteps);
            SendMouse(0, &step);
        }
        SendMouse(MOUSEEVENTF_LEFTUP);
        const UINT_PTR nWatchdog = ::SetTimer(NULL, 0, 3000, DropCapture);
        testing_support::PumpMessages(300);
        ::KillTimer(NULL, nWatchdog);
        GetIRControlApp()->OnIdle(0);
        testing_support::PumpMessages(50);
    }
    StationSimulator m_sim;
    CMainFrame* m_pFrame = NULL;
    CIRControlView* m_pView = NULL;
    CIRControlDoc* m_pDoc = NULL;
};
