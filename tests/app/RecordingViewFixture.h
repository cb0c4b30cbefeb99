// The recording view against the station simulator: the fixture that opens views on simulated
// stations, and what the tests read back from the station's log and the view's commands.
#pragma once
#include "AppIds.h"
#include "AppObject.h"
#include "DeviceSimulator.h"
#include "ProgramKey.h"
#include "Rgn.h"
#include "ScreenInput.h"
#include "SerialNumberPrompt.h"
#include "SimulatorPort.h"
#include "BoxCounter.h"
#include "StationWrites.h"
#include "TestSupport.h"
#include "CreateContext.h"
#include "app/IRControlApp.h"
#include "app/DrawSettingsSheet.h"
#include "app/IRControlView.h"
#include "app/LongLifeTestDlg.h"
#include "station/link/CommThreads.h"
#include "station/link/IRComBase.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValue.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ProcessStateValues.h"
#include <cmath>
#include <deque>
#include <map>
#include <sstream>

using namespace testing_support;

// A request as the station saw it, named after the job that sends it: "1" the status block,
// "24" the operating hours and "24b" variables 52-53 of the same job, "c" a store command, "p" a
// baud probe, "18" the baud write.
inline std::string JobOf(const std::string& frame)
{
    std::istringstream in(frame);
    std::vector<unsigned> b;
    unsigned byte;
    while (in >> std::hex >> byte)
        b.push_back(byte);
    if (b.size() < 6)
        return "?";
    unsigned reg = b[3] | b[4] << 8;
    if (b[1] == 0x20)
        return "p";
    if (b[1] == 0x40)
        return "18";
    using namespace StationVar;
    static const std::map<unsigned, std::string> reads = {
        {StatusFirst, "1"},     {ClockFirst, "0"},     {ProcessFirst, "14"},
        {SetupFirst, "15"},     {LimitsFirst, "16"},   {OperatingTimeFirst, "24"},
        {CountersFirst, "24b"}, {LongLifeFirst, "25"}, {FirmwareVersion, "19"}};
    static const std::map<unsigned, std::string> writes = {
        {PipetteCalibration, "9"}, {BuzzerMode, "10"}, {Commit, "c"}, {StationPassword, "4"}};
    const auto& table = b[1] == '/' ? reads : writes;
    auto it = table.find(reg);
    return it != table.end() ? it->second : "?" + std::to_string(reg);
}

inline std::vector<std::string> JobsFrom(const StationSimulator& sim, size_t nFrom)
{
    std::vector<std::string> jobs;
    std::vector<std::string> requests = sim.Requests();
    for (size_t i = nFrom; i < requests.size(); i++)
        jobs.push_back(JobOf(requests[i]));
    return jobs;
}

inline int CountOf(const std::vector<std::string>& jobs, const std::string& job)
{
    return (int)std::count(jobs.begin(), jobs.end(), job);
}

// The view with its mirror of the station open to the tests.
class CProbeView : public CIRControlView
{
  public:
    void SetRecordingForTest(BOOL bRecording)
    {
        m_bRecording = bRecording;
    }
    CLongLifeTestDlg* LongLifeDlg() const
    {
        return m_pLongLifeDlg;
    }
    void SetVar(int nVariable, float fValue)
    {
        m_fStation[nVariable] = fValue;
    }
    // The number a loss of the current connection is told with.
    LPARAM CurrentConnection() const
    {
        return (LPARAM)m_pComBase->GetConnection();
    }
    // One tick as the timer posts it, with the mirror as the test set it.
    void Tick(std::initializer_list<std::pair<int, float>> vars)
    {
        for (const auto& v : vars)
            SetVar(v.first, v.second);
        SendMessage(WM_COMM_TICK);
    }
};

// The view in a frame of its own, as the document template would make it.
struct ViewInFrame
{
    CFrameWnd* pFrame = NULL;
    CProbeView* pView = NULL;
};

// The state an update handler gives a command.
struct CommandState
{
    bool enabled;
    int check;
};
inline CommandState StateOf(CCmdTarget* pTarget, UINT nId)
{
    struct CStateUI : CCmdUI
    {
        void Enable(BOOL bOn) override
        {
            bEnabled = bOn;
        }
        void SetCheck(int nCheck) override
        {
            nChecked = nCheck;
        }
        BOOL bEnabled = -1;
        int nChecked = -1;
    } ui;
    ui.m_nID = nId;
    EXPECT_TRUE(pTarget->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &ui, NULL));
    return {ui.bEnabled == TRUE, ui.nChecked};
}

// The floats of the station's replies to block reads of the register, oldest first.
inline std::vector<std::vector<float>> Replies(const StationSimulator& sim, unsigned reg)
{
    std::vector<std::vector<float>> replies;
    std::vector<std::string> log = sim.Log();
    for (size_t i = 0; i + 1 < log.size(); i++)
    {
        std::vector<unsigned> rx, tx;
        for (auto pair : {std::make_pair(&log[i], &rx), std::make_pair(&log[i + 1], &tx)})
        {
            size_t open = pair.first->find('[');
            if (open == std::string::npos)
                break;
            std::istringstream in(pair.first->substr(open + 1, pair.first->find(']') - open - 1));
            unsigned byte;
            while (in >> std::hex >> byte)
                pair.second->push_back(byte);
        }
        if (log[i].compare(0, 3, "rx ") != 0 || log[i + 1].compare(0, 3, "tx ") != 0 || rx.size() < 6 ||
            rx[1] != '/' || (rx[3] | rx[4] << 8) != reg || tx.size() < 8)
            continue;
        std::vector<float> values;
        for (size_t at = 6; at + 4 <= tx.size() - 2; at += 4)
            values.push_back(
                CommJobFloat(tx[at] | tx[at + 1] << 8 | tx[at + 2] << 16 | (DWORD)tx[at + 3] << 24));
        replies.push_back(values);
    }
    return replies;
}

class RecordingView : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        // Communication goes on by command only.
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "AutoCom", 0);
        App().CreateConfiguration();
        App().InstallServices();
        App().GetInterfaces().RemoveAll();
    }
    void TearDown() override
    {
        for (ViewInFrame& v : m_views)
            Close(v);
        for (CIRControlDoc* pDoc : m_docs)
            delete pDoc;
        EXPECT_FALSE(IsCommWorkerRunning());
        EXPECT_FALSE(IsCommTimerRunning());
        App().GetInterfaces().RemoveAll();
        m_sim.Stop();
        m_sim2.Stop();
        ProgramKeyTest::TearDown();
    }
    void AddInterface(int nPort, BOOL bUsb = FALSE)
    {
        STRUCT_SERIAL_INTERFACE serial = {};
        serial.dwBaudRate = 9600;
        serial.nDataBits = 8;
        serial.nParity = parityNone;
        serial.nStopBits = stopBitsOne;
        serial.nPortNumber = nPort;
        serial.nQueueIndex = (int)App().GetInterfaces().GetCount();
        serial.strPortName.Format("COM%d", nPort);
        serial.strDescription = bUsb ? "QM240D USB Serial Port" : "Kommunikationsanschluss";
        serial.dwReadTimeout = kSimulatorReadTimeout;
        serial.dwReadTimeoutMul = 5;
        serial.dwReadTimeoutConstant = kSimulatorReadTimeoutConstant;
        serial.dwWriteTimeoutMul = 5;
        serial.dwWriteTimeoutConstant = 100;
        serial.bUseInterface = TRUE;
        serial.bUsbDevice = bUsb;
        App().GetInterfaces().SetAt((int)App().GetInterfaces().GetCount(), serial);
    }
    ViewInFrame& Open()
    {
        CIRControlDoc* pDoc = new CIRControlDoc;
        pDoc->m_bAutoDelete = FALSE;
        pDoc->SetTitle("Aufnahme");
        m_docs.push_back(pDoc);
        ViewInFrame v;
        v.pFrame = new CFrameWnd;
        EXPECT_TRUE(
            v.pFrame->Create(NULL, "Aufnahme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        v.pView = new CProbeView;
        CCreateContext context;
        context.m_pCurrentDoc = pDoc;
        EXPECT_TRUE(v.pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), v.pFrame,
                                    AFX_IDW_PANE_FIRST, &context));
        v.pView->OnInitialUpdate();
        v.pFrame->SetActiveView(v.pView);
        // The first frame is the main window, as in the program.
        if (AfxGetApp()->m_pMainWnd == NULL)
            AfxGetApp()->m_pMainWnd = v.pFrame;
        m_views.push_back(v);
        return m_views.back();
    }
    // A view on a simulated station at the port, switched on and polled.
    ViewInFrame& OpenOnline(StationSimulator& sim, int nPort, const std::string& options = std::string())
    {
        EXPECT_TRUE(sim.Start(nPort, options));
        AddInterface(nPort);
        ViewInFrame& v = Open();
        Command(v.pView, ID_COMMUNICATION);
        EXPECT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
        return v;
    }
    // Closes the frame; the view's destructor has run when this returns. Milliseconds it took.
    ULONGLONG Close(ViewInFrame& v)
    {
        ULONGLONG start = NowMs();
        if (AfxGetApp()->m_pMainWnd == v.pFrame)
            AfxGetApp()->m_pMainWnd = NULL;
        if (v.pFrame != NULL)
            v.pFrame->DestroyWindow();
        v.pFrame = NULL;
        v.pView = NULL;
        return NowMs() - start;
    }
    void Command(CIRControlView* pView, UINT nId)
    {
        pView->SendMessage(WM_COMMAND, nId);
    }
    // Records on a time base of 100 s: the first samples from the station, the rest at once from
    // its last reply, until 150 s make a second page. The view then gets no ticks: the caller
    // registers it again.
    void RecordPastTheFirstPage(CIRControlView* pView)
    {
        CIRControlDoc* pDoc = pView->GetDocument();
        pDoc->SetLayout(pDoc->GetPen(), pDoc->GetGrid(), pDoc->GetBackColor(), pDoc->GetGridColor(), 100, 20,
                        pDoc->GetTempBase(), pDoc->GetTempInterval());
        Command(pView, ID_RECORD);
        ASSERT_TRUE(
            PumpUntil([&] { return pDoc->GetSampleCount() >= 3 && !pDoc->AreSamplesPending(); }, 8000));
        UnregisterCommWindow(pView->m_hWnd);
        PumpMessages(600);
        ASSERT_EQ(1, pView->GetTimePages());
        while (pDoc->GetRecordingTime() < 150)
            pView->SendMessage(WM_COMM_SAMPLE);
        ASSERT_EQ(2, pView->GetTimePages());
    }
    // Configuration an administrator may change, for as long as it lives.
    struct Administrator
    {
        BOOL bBefore = App().m_bAdministrator;
        Administrator()
        {
            App().m_bAdministrator = TRUE;
        }
        ~Administrator()
        {
            App().m_bAdministrator = bBefore;
        }
    };
    StationSimulator m_sim;
    StationSimulator m_sim2;
    std::deque<ViewInFrame> m_views;
    std::vector<CIRControlDoc*> m_docs;
};
