// The recording view against the station simulator: connecting, the job schedule as the station
// sees it, going offline when the station is missing or silent, closing while polling, and a
// document from a file that never connects, and the link lost while a question is open.
#include "RecordingViewFixture.h"
#include "DocManager.h"
#include "FileDialogScript.h"
#include "OpenQuestion.h"

TEST_F(RecordingView, ConnectsToTheFirstInterface)
{
    AddInterface(StationSimulator::kPort);
    CIRControlView* pView = Open().pView;
    EXPECT_TRUE(pView->GetComBase() != NULL);
    EXPECT_EQ("COM7", std::string(pView->GetInterfaceName()));
    EXPECT_EQ("verbunden mit COM7", std::string(pView->GetDocument()->GetTitle())) << "no device name";
    EXPECT_EQ(9600u, pView->GetBaudRate());
    EXPECT_TRUE(IsCommWorkerRunning());
    EXPECT_TRUE(IsCommTimerRunning());
    EXPECT_FALSE(pView->IsOnline()) << "\"AutoCom\" is off by default";
}

// The title names the device and the interface the view holds, whether the link is on or off,
// but not while a lost link is not back; an empty name leaves no blank, which would show in the
// file name the save dialog offers.
TEST_F(RecordingView, TitleNamesDeviceAndInterface)
{
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    AddInterface(StationSimulator::kPort);
    App().GetInterfaces()[0].strDevice = "QM240D";
    ViewInFrame& v = Open();
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
    CIRControlDoc* pDoc = v.pView->GetDocument();
    EXPECT_EQ("QM240D verbunden mit COM7", std::string(pDoc->GetTitle()));
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return !v.pView->IsOnline(); }, 5000));
    EXPECT_EQ("QM240D verbunden mit COM7", std::string(pDoc->GetTitle())) << "after F8 switched the link off";

    // The link lost: neither the title nor the save question says connected until it is back.
    auto pullCable = [&] {
        m_sim.Stop();
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, "--fault vanish --fault-skip 20"));
        CBoxCounter boxes;
        Command(v.pView, ID_COMMUNICATION);
        ASSERT_TRUE(PumpUntil([&] { return boxes.Count("Schnittstelle ist gest") == 1; }, 20000));
        PumpMessages(500);
    };
    auto linkBack = [&] {
        m_sim.Stop();
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
        Command(v.pView, ID_COMMUNICATION);
        ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
    };
    // The save question and the file name "Speichern unter" proposes name the recording, not
    // its link; the caption keeps saying the link.
    auto namedByItself = [&] {
        const std::string title(pDoc->GetTitle());
        {
            MessageBoxes boxes;
            boxes.Expect(IDCANCEL, "nderungen an Aufnahme gespeichert");
            pDoc->SetModifiedFlag(TRUE);
            EXPECT_FALSE(pDoc->SaveModified());
            EXPECT_EQ(0u, boxes.Pending());
            pDoc->SetModifiedFlag(FALSE);
        }
        {
            // The program's document manager, which asks for the file name.
            CDocManager manager;
            CDocManager* pBefore = App().m_pDocManager;
            App().m_pDocManager = &manager;
            FileDialogScript answer({{FileDialogScript::Step::cancel, ""}});
            EXPECT_FALSE(pDoc->DoSave(NULL));
            App().m_pDocManager = pBefore;
            EXPECT_TRUE(answer.Seen());
            EXPECT_EQ("Aufnahme", answer.proposed);
        }
        EXPECT_EQ(title, std::string(pDoc->GetTitle())) << "the caption's title";
        EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    };
    {
        SCOPED_TRACE("connected");
        namedByItself();
    }
    pullCable();
    EXPECT_EQ("Aufnahme Ohne Verbindung", std::string(pDoc->GetTitle())) << "after the link was lost";
    {
        SCOPED_TRACE("the link lost");
        namedByItself();
    }
    linkBack();
    EXPECT_EQ("QM240D verbunden mit COM7", std::string(pDoc->GetTitle())) << "with the link back";

    // A saved recording is titled by its file name whether the link is lost or back.
    ASSERT_TRUE(pDoc->DoSave((TempFolder() + "titled.hlv").c_str()));
    EXPECT_EQ("titled.hlv", std::string(pDoc->GetTitle()));
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return !v.pView->IsOnline(); }, 5000));
    pullCable();
    EXPECT_EQ("titled.hlv", std::string(pDoc->GetTitle())) << "saved, after the link was lost";
    linkBack();
    EXPECT_EQ("titled.hlv", std::string(pDoc->GetTitle())) << "saved, with the link back";
}

// Each time communication goes on, the limits are read once more, at the first tick.
TEST_F(RecordingView, SwitchedOnAgainTheLimitsAreReadAgain)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    ASSERT_TRUE(PumpUntil([&] { return CountOf(JobsFrom(m_sim, 0), "16") == 1; }, 3000));
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return !v.pView->IsOnline(); }, 5000));
    size_t nFrom = m_sim.Requests().size();
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return CountOf(JobsFrom(m_sim, nFrom), "16") >= 1; }, 3000));
    PumpMessages(1200);
    EXPECT_EQ(1, CountOf(JobsFrom(m_sim, nFrom), "16")) << "once, at the first tick";
}

TEST_F(RecordingView, NoInterfaceLeftWorksOffline)
{
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    AddInterface(StationSimulator::kPort);
    App().GetInterfaces()[0].nQueueIndex = 1; // not reached before one was handed out
    MessageBoxes boxes;
    boxes.Expect(IDOK, "Es ist keine weitere Schnittstelle mehr verf");
    CIRControlView* pView = Open().pView;
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_TRUE(pView->GetComBase() == NULL);
    EXPECT_EQ("Aufnahme Ohne Verbindung", std::string(pView->GetDocument()->GetTitle()));
    // F8, and F9 that needs the link, look for a free interface again and say why there is none.
    for (UINT nCommand : {ID_COMMUNICATION, ID_RECORD})
    {
        SCOPED_TRACE(nCommand);
        boxes.Expect(IDOK, "Es ist keine weitere Schnittstelle mehr verf");
        Command(pView, nCommand);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_FALSE(pView->IsOnline());
        EXPECT_FALSE(pView->IsRecording());
    }
    EXPECT_FALSE(IsCommWorkerRunning());
    // An interface free again: F8 takes it and connects.
    App().GetInterfaces()[0].nQueueIndex = 0;
    Command(pView, ID_COMMUNICATION);
    EXPECT_TRUE(pView->GetComBase() != NULL);
    EXPECT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 10000));
    EXPECT_EQ("verbunden mit COM7", std::string(pView->GetDocument()->GetTitle()));
}

// The schedule the station sees, by firmware: the first tick after registration, then five
// seconds of polling.
TEST_F(RecordingView, ScheduleFollowsTheTicks)
{
    const struct
    {
        const char* firmware;
        bool bBaudChange;  // job 18 before registration
        int nHourReads;    // reads of variables 50-51 per job 24
        int nCounterReads; // reads of variables 52-53 per job 24
        std::vector<std::string> firstTick;
    } cases[] = {
        {"1.71", true, 1, 1, {"1", "9", "10", "c", "14", "15", "16"}},
        {"1.68", true, 1, 0, {"1", "9", "10", "c", "14", "15", "16"}},
        {"1.5", false, 0, 0, {"1", "14", "15", "16"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firmware);
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, std::string("--firmware ") + c.firmware));
        App().GetInterfaces().RemoveAll();
        AddInterface(StationSimulator::kPort);
        ViewInFrame& v = Open();
        Command(v.pView, ID_COMMUNICATION);
        EXPECT_TRUE(v.pView->IsOnline());
        ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
        EXPECT_NEAR(atof(c.firmware), v.pView->GetMirroredVar(StationVar::FirmwareVersion), 1e-4);

        // Up to the registration: connect, then the baud change when the firmware has one.
        std::vector<std::string> jobs = JobsFrom(m_sim, 0);
        ASSERT_FALSE(jobs.empty());
        size_t nRegistered = std::find(jobs.begin(), jobs.end(), "18") - jobs.begin();
        EXPECT_EQ(c.bBaudChange, nRegistered < jobs.size());
        if (!c.bBaudChange)
            nRegistered = std::find(jobs.begin(), jobs.end(), "19") - jobs.begin();
        ASSERT_LT(nRegistered, jobs.size());
        // The first tick's jobs, then the steady polling.
        ASSERT_TRUE(
            PumpUntil([&] { return JobsFrom(m_sim, nRegistered + 1).size() >= c.firstTick.size(); }, 3000));
        std::vector<std::string> first = JobsFrom(m_sim, nRegistered + 1);
        first.resize(c.firstTick.size());
        EXPECT_EQ(c.firstTick, first);

        size_t nFrom = m_sim.Requests().size();
        PumpMessages(5000);
        jobs = JobsFrom(m_sim, nFrom);
        for (const char* job : {"1", "15", "14"})
            EXPECT_NEAR(5, CountOf(jobs, job), 1) << "job " << job;
        EXPECT_NEAR(5 * c.nHourReads, CountOf(jobs, "24"), c.nHourReads);
        EXPECT_NEAR(5 * c.nCounterReads, CountOf(jobs, "24b"), c.nCounterReads);
        for (const char* job : {"16", "9", "10", "0", "25", "18", "p"})
            EXPECT_EQ(0, CountOf(jobs, job)) << "job " << job;
        EXPECT_TRUE(v.pView->IsOnline());
        EXPECT_LT(Close(v), 5000u);
        m_sim.Stop();
    }
}

TEST_F(RecordingView, SamplingIntervalOfFiveSeconds)
{
    WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "ControlRate", 5);
    App().CreateConfiguration();
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    AddInterface(StationSimulator::kPort);
    ViewInFrame& v = Open();
    ASSERT_EQ(5000, v.pView->GetDocument()->GetSamplingInterval());
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
    // From the first tick's sample to the next: about five polls of a second each. Counted in
    // polls, not in time, as a loaded machine delays the ticks.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(JobsFrom(m_sim, 0), "14") >= 1; }, 10000));
    size_t nFrom = m_sim.Requests().size();
    ASSERT_TRUE(PumpUntil([&] { return CountOf(JobsFrom(m_sim, nFrom), "14") >= 1; }, 15000));
    std::vector<std::string> jobs = JobsFrom(m_sim, nFrom);
    jobs.resize(std::find(jobs.begin(), jobs.end(), "14") - jobs.begin());
    EXPECT_NEAR(5, CountOf(jobs, "1"), 1);
}

// Without a station: the offline message once and no other box, the view offline, the program
// responsive.
TEST_F(RecordingView, NoStationReportsOnce)
{
    const struct
    {
        const char* name;
        bool bSimulator;
        bool bUsb;
        int nPort;
        const char* message;
    } cases[] = {
        {"silent station", true, false, StationSimulator::kPort, "Schnittstelle ist gest"},
        {"missing USB port", false, true, 29, "USB Port ist gest"},
        {"missing port", false, false, 29, "Schnittstelle ist gest"},
        // Registered, but nothing behind it: the system opens it and fails its line settings.
        {"registered port without its device", false, false, StationSimulator::kPort,
         "Schnittstelle ist gest"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.bSimulator)
        {
            ASSERT_TRUE(m_sim.Start(c.nPort, "--fault silence"));
        }
        App().GetInterfaces().RemoveAll();
        AddInterface(c.nPort, c.bUsb);
        CBoxCounter boxes;
        ViewInFrame& v = Open();
        Command(v.pView, ID_COMMUNICATION);
        ASSERT_TRUE(PumpUntil([&] { return boxes.Count(c.message) == 1; }, 20000));
        PumpMessages(2000);
        EXPECT_EQ(1, boxes.Count(c.message));
        EXPECT_EQ(1u, boxes.m_texts.size()) << "no port error before it: " << boxes.m_texts.front();
        EXPECT_FALSE(v.pView->IsOnline());
        EXPECT_FALSE(v.pView->IsRegisteredForTicks());
        EXPECT_LT(Close(v), 5000u);
        m_sim.Stop();
    }
}

// The station falls silent while the view polls it: closing does not wait for it.
TEST_F(RecordingView, ClosingWhileTheStationIsSilent)
{
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, "--fault silence --fault-skip 12"));
    AddInterface(StationSimulator::kPort);
    CBoxCounter boxes;
    ViewInFrame& v = Open();
    Command(v.pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::vector<std::string> log = m_sim.Log();
            return std::find(log.begin(), log.end(), "tx silent") != log.end();
        },
        10000));
    ULONGLONG ms = Close(v);
    EXPECT_LT(ms, 5000u);
    EXPECT_FALSE(IsCommWorkerRunning());
    EXPECT_FALSE(IsCommTimerRunning());
}

// Automatic start by mode: 0 on the top heater swinging in, 1 on a rising temperature reaching
// Tinit, 2 never; each start once per edge.
TEST_F(RecordingView, AutoRecordStartsOnItsEdges)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    // Only the test's ticks from here on: the station's results do not reach the mirror between
    // setting it and the tick.
    UnregisterCommWindow(pView->m_hWnd);
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetTinit(200);
    auto stop = [&] {
        Command(pView, ID_RECORD);
        EXPECT_FALSE(pView->IsRecording());
    };

    pDoc->SetAutoRecord(0);
    pView->Tick({{StationVar::TopHeater, 0.0f}});
    EXPECT_FALSE(pView->IsRecording());
    pView->Tick({{StationVar::TopHeater, 1.0f}});
    EXPECT_TRUE(pView->IsRecording()) << "the top heater swung in";
    stop();
    pView->Tick({{StationVar::TopHeater, 1.0f}});
    EXPECT_FALSE(pView->IsRecording()) << "still in: no new edge";
    pView->Tick({{StationVar::TopHeater, 0.0f}});
    pView->Tick({{StationVar::TopHeater, 1.0f}});
    EXPECT_TRUE(pView->IsRecording()) << "swung in again";
    stop();

    pDoc->SetAutoRecord(1);
    pView->Tick({{StationVar::Temperature, 210.0f}});
    pView->Tick({{StationVar::Temperature, 201.0f}});
    EXPECT_FALSE(pView->IsRecording()) << "falling towards Tinit";
    pView->Tick({{StationVar::Temperature, 190.0f}});
    pView->Tick({{StationVar::Temperature, 196.0f}});
    EXPECT_FALSE(pView->IsRecording()) << "4 degrees below";
    pView->Tick({{StationVar::Temperature, 198.0f}});
    EXPECT_TRUE(pView->IsRecording()) << "rising to 198";
    stop();

    pDoc->SetAutoRecord(2);
    pView->Tick({{StationVar::TopHeater, 0.0f}, {StationVar::Temperature, 190.0f}});
    pView->Tick({{StationVar::TopHeater, 1.0f}, {StationVar::Temperature, 199.0f}});
    EXPECT_FALSE(pView->IsRecording());
}

// Two stations: each view has its own interface, its own previous temperature, and the threads
// run until the last connected view is gone.
TEST_F(RecordingView, TwoViewsOnTwoStations)
{
    const int kSecondPort = PendixSimulator::kPort;
    ViewInFrame& a = OpenOnline(m_sim, StationSimulator::kPort);
    ViewInFrame& b = OpenOnline(m_sim2, kSecondPort);
    EXPECT_EQ("COM7", std::string(a.pView->GetInterfaceName()));
    EXPECT_EQ("COM8", std::string(b.pView->GetInterfaceName()));
    EXPECT_EQ(2, App().GetInterfacesHandedOut());

    for (ViewInFrame* v : {&a, &b})
    {
        UnregisterCommWindow(v->pView->m_hWnd);
        v->pView->GetDocument()->SetAutoRecord(1);
        v->pView->GetDocument()->SetTinit(200);
    }
    a.pView->Tick({{StationVar::Temperature, 190.0f}});
    b.pView->Tick({{StationVar::Temperature, 190.0f}});
    a.pView->Tick({{StationVar::Temperature, 199.0f}});
    EXPECT_TRUE(a.pView->IsRecording());
    b.pView->Tick({{StationVar::Temperature, 198.0f}});
    EXPECT_TRUE(b.pView->IsRecording()) << "its own station rose from 190 to 198";

    EXPECT_LT(Close(a), 5000u);
    EXPECT_TRUE(IsCommWorkerRunning());
    EXPECT_TRUE(IsCommTimerRunning());
    EXPECT_EQ(1, App().GetInterfacesHandedOut());
    EXPECT_LT(Close(b), 5000u);
    EXPECT_FALSE(IsCommWorkerRunning());
    EXPECT_FALSE(IsCommTimerRunning());
    EXPECT_TRUE(App().IsNoInterfaceInUse());
}

// Recording: every second each curve gains the sample the station replied, the bars follow the
// status block; the station vanishes: one message, recording stopped, the samples kept; with the
// station back, communication resumes polling.
TEST_F(RecordingView, RecordingUntilTheStationVanishes)
{
    // Polling, then the line is gone as when a USB cable is pulled.
    m_sim.HoldFault();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--process --fault vanish");
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetAutoRecord(2);
    EXPECT_TRUE(StateOf(pView, ID_RECORD).enabled);
    EXPECT_EQ(0, StateOf(pView, ID_RECORD).check);
    Command(pView, ID_RECORD);
    EXPECT_EQ(1, StateOf(pView, ID_RECORD).check);
    EXPECT_EQ(1, StateOf(pView, ID_COMMUNICATION).check);
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetSampleCount() >= 4; }, 8000));

    // Held for a moment: no new jobs, the results under way arrive. The mirror holds the
    // station's last reply; each curve began with a value the station replied.
    UnregisterCommWindow(pView->m_hWnd);
    PumpMessages(600);
    std::vector<std::vector<float>> replies = Replies(m_sim, StationVar::ProcessFirst);
    ASSERT_FALSE(replies.empty());
    ASSERT_EQ((size_t)StationVar::ProcessCount, replies.back().size());
    for (int n = 0; n < StationVar::ProcessCount; n++)
        EXPECT_EQ(replies.back()[n], pView->GetMirroredVar(StationVar::ProcessFirst + n)) << "variable " << n;
    CMeasureCurve* pSolder = pDoc->GetCurve(CIRControlDoc::TESolder);
    CMeasureCurve* pIR = pDoc->GetCurve(CIRControlDoc::IRSolder);
    for (auto curve : {std::make_pair(pSolder, 0), std::make_pair(pIR, 1)})
    {
        CMeasureValue* pFirst = (CMeasureValue*)curve.first->GetValues().GetHead();
        EXPECT_EQ(0, pFirst->GetTime());
        bool bReplied = false;
        for (const auto& reply : replies)
            bReplied |= std::fabs(reply[curve.second] - pFirst->GetValue()) < 1e-3;
        EXPECT_TRUE(bReplied) << pFirst->GetValue();
        EXPECT_EQ(pDoc->GetRecordingTime(), ((CMeasureValue*)curve.first->GetValues().GetTail())->GetTime());
    }
    // One more sample: it lies right of the last one, and the window repaints where it is.
    pView->UpdateWindow();
    CMeasureValue* pBefore = (CMeasureValue*)pIR->GetValues().GetTail();
    pView->SendMessage(WM_COMM_SAMPLE);
    CMeasureValue* pNew = (CMeasureValue*)pIR->GetValues().GetTail();
    ASSERT_NE(pBefore, pNew);
    EXPECT_EQ(pBefore->GetTime() + 1, pNew->GetTime());
    CPoint at(pView->TimeToX(pNew->GetTime()), pView->TempToY((int)pNew->GetValue()));
    EXPECT_GT(at.x, pView->TimeToX(pBefore->GetTime()));
    pView->DocToClient(at);
    CRgn update;
    update.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetUpdateRgn(pView->m_hWnd, (HRGN)update.m_hObject, FALSE));
    EXPECT_TRUE(::PtInRegion((HRGN)update.m_hObject, at.x, at.y)) << at.x << ", " << at.y;
    CRect bounds;
    ::GetRgnBox((HRGN)update.m_hObject, &bounds);
    CRect client;
    pView->GetClientRect(&client);
    EXPECT_LT(bounds.Width(), client.Width() / 2) << "only around the new samples";
    pView->UpdateWindow();
    RegisterCommWindow(pView->m_hWnd);
    // One sample a second: the times step by one.
    CObList& values = pSolder->GetValues();
    POSITION pos = values.GetTailPosition();
    int nNewest = ((CMeasureValue*)values.GetPrev(pos))->GetTime();
    EXPECT_EQ(nNewest - 1, ((CMeasureValue*)values.GetPrev(pos))->GetTime());
    CProcessStateCurve* pTop = pDoc->GetBar(4);
    ASSERT_FALSE(pTop->GetValues().IsEmpty());
    ASSERT_TRUE(PumpUntil([&] { return !pDoc->AreSamplesPending(); }, 2000));
    std::vector<std::vector<float>> status = Replies(m_sim, StationVar::StatusFirst);
    ASSERT_FALSE(status.empty());
    ASSERT_EQ(8u, status.back().size());
    // Bars take the status block that follows a sample, so it is one of the latest replies.
    int nState = ((CProcessStateValues*)pTop->GetValues().GetTail())->GetState();
    bool bReplied = false;
    for (size_t i = status.size() > 5 ? status.size() - 5 : 0; i < status.size(); i++)
        bReplied |= (int)status[i][7] == nState;
    EXPECT_TRUE(bReplied) << nState;

    // The station goes: the next requests find no line.
    CBoxCounter boxes;
    m_sim.ArmFault();
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count("Schnittstelle ist gest") == 1; }, 20000));
    PumpMessages(1500);
    EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
    EXPECT_LE(boxes.m_texts.size(), 2u) << "besides at most one port error";
    EXPECT_FALSE(pView->IsRecording());
    EXPECT_FALSE(pView->IsOnline());
    int nSamples = pDoc->GetSampleCount();
    EXPECT_GE((int)pSolder->GetValues().GetCount(), nSamples);
    PumpMessages(1500);
    EXPECT_EQ(nSamples, pDoc->GetSampleCount());

    // Saved and read back: the same samples; the reopened document never connects.
    std::string path = TempFolder() + "\\vanished.hlv";
    ASSERT_TRUE(pDoc->OnSaveDocument(path.c_str()));
    CIRControlDoc* pReopened = new CIRControlDoc;
    pReopened->m_bAutoDelete = FALSE;
    ASSERT_TRUE(pReopened->OnOpenDocument(path.c_str()));
    m_docs.push_back(pReopened);
    ASSERT_TRUE(pReopened->GetCurve(CIRControlDoc::TESolder) != NULL);
    EXPECT_EQ(pSolder->GetValues().GetCount(),
              pReopened->GetCurve(CIRControlDoc::TESolder)->GetValues().GetCount());
    EXPECT_EQ(pDoc->GetSampleCount(), pReopened->GetSampleCount());

    // Back again: F8 resumes polling.
    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    Command(pView, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 10000));
    size_t nFrom = m_sim.Requests().size();
    PumpMessages(1500);
    EXPECT_GE(CountOf(JobsFrom(m_sim, nFrom), "1"), 1);
    DeleteFileA(path.c_str());
}

namespace
{
// After F8: the view registered for ticks and the station polled (job 1) within the next 1.5 s.
void ExpectPolledAfterF8(StationSimulator& sim, CProbeView* pView)
{
    ASSERT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 15000));
    size_t nFrom = sim.Requests().size();
    PumpMessages(1500);
    EXPECT_GE(CountOf(JobsFrom(sim, nFrom), "1"), 1);
}
} // namespace

// The cable pulled after the link changed its rate, the station back at another rate: one F8
// finds it and polls it, and no second box comes.
TEST_F(RecordingView, OneF8FindsTheStationBackAtAnotherRate)
{
    m_sim.HoldFault();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--fault vanish");
    CProbeView* pView = v.pView;
    CBoxCounter boxes;
    m_sim.ArmFault();
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count("Schnittstelle ist gest") == 1; }, 20000));
    PumpMessages(1000);
    EXPECT_FALSE(pView->IsOnline());
    EXPECT_EQ(0, StateOf(pView, ID_COMMUNICATION).check);

    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, "--baud 19200"));
    Command(pView, ID_COMMUNICATION);
    ASSERT_NO_FATAL_FAILURE(ExpectPolledAfterF8(m_sim, pView));
    EXPECT_EQ(1, StateOf(pView, ID_COMMUNICATION).check);
    EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
}

// A loss of the current connection told again (a second job that found the link gone) leaves the
// view offline with its check mark cleared, without a second box; the next F8 connects.
TEST_F(RecordingView, ALossToldAgainLeavesTheViewOffline)
{
    m_sim.HoldFault();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--fault vanish");
    CProbeView* pView = v.pView;
    CBoxCounter boxes;
    m_sim.ArmFault();
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count("Schnittstelle ist gest") == 1; }, 20000));
    PumpMessages(1000);

    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    Command(pView, ID_COMMUNICATION);
    ASSERT_TRUE(pView->IsOnline());
    pView->SendMessage(WM_COMM_OFFLINE, 0, pView->CurrentConnection());
    EXPECT_FALSE(pView->IsOnline());
    EXPECT_EQ(0, StateOf(pView, ID_COMMUNICATION).check);
    EXPECT_FALSE(pView->IsRegisteredForTicks());
    EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
    // The probe under way ends; the view stays off until F8.
    PumpMessages(3000);
    EXPECT_FALSE(pView->IsOnline());
    EXPECT_FALSE(pView->IsRegisteredForTicks());

    Command(pView, ID_COMMUNICATION);
    ASSERT_NO_FATAL_FAILURE(ExpectPolledAfterF8(m_sim, pView));
    EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
}

// A loss told for the connection before F8 (still queued when the operator switched on again)
// does not end the new one: the station is found and polled after one F8.
TEST_F(RecordingView, AnEarlierConnectionsLossLeavesTheNewOneOn)
{
    m_sim.HoldFault();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--fault vanish");
    CProbeView* pView = v.pView;
    CBoxCounter boxes;
    m_sim.ArmFault();
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count("Schnittstelle ist gest") == 1; }, 20000));
    PumpMessages(1000);
    const LPARAM nLost = pView->CurrentConnection();

    ASSERT_TRUE(m_sim.Start(StationSimulator::kPort));
    Command(pView, ID_COMMUNICATION);
    pView->PostMessage(WM_COMM_OFFLINE, 0, nLost);
    ASSERT_NO_FATAL_FAILURE(ExpectPolledAfterF8(m_sim, pView));
    EXPECT_TRUE(pView->IsOnline());
    EXPECT_EQ(1, StateOf(pView, ID_COMMUNICATION).check);
    EXPECT_EQ(1, boxes.Count("Schnittstelle ist gest"));
}

// The cable pulled while the save question is open: the link's boxes wait until it is answered,
// so none stands over its buttons, and then come, the loss once and last.
TEST_F(RecordingView, ALinkLostWhileTheSaveQuestionIsOpenIsToldAfterTheAnswer)
{
    m_sim.HoldFault();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--fault vanish");
    CProbeView* pView = v.pView;
    ASSERT_TRUE(PumpUntil([&] { return pView->IsRegisteredForTicks(); }, 10000));
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetModifiedFlag(TRUE);
    bool bLostWhileOpen = false;
    OpenQuestion boxes(IDCANCEL, [&] {
        m_sim.ArmFault();
        bLostWhileOpen = PumpUntil([&] { return !pView->IsOnline(); }, 20000);
        PumpMessages(1500); // the port's error and the loss, posted after each other
    });
    EXPECT_FALSE(pDoc->SaveModified()) << "answered Abbrechen";
    PumpMessages(500);
    ASSERT_TRUE(bLostWhileOpen);
    ASSERT_GE(boxes.m_boxes.size(), 2u);
    EXPECT_NE(std::string::npos, boxes.m_boxes[0].text.find("gespeichert werden")) << boxes.m_boxes[0].text;
    int nLoss = 0;
    for (const auto& box : boxes.m_boxes)
    {
        EXPECT_EQ(1, box.nOpen) << "over another box: " << box.text;
        nLoss += box.text.find("Schnittstelle ist gest") != std::string::npos;
    }
    EXPECT_EQ(1, nLoss);
    EXPECT_NE(std::string::npos, boxes.m_boxes.back().text.find("Schnittstelle ist gest"));
    EXPECT_FALSE(pView->IsOnline());
    EXPECT_EQ("Aufnahme Ohne Verbindung", std::string(pDoc->GetTitle())) << "the caption once answered";
}

TEST_F(RecordingView, ADocumentFromAFileNeverConnects)
{
    AddInterface(StationSimulator::kPort);
    std::string path = TempFolder() + "\\empty.hlv";
    {
        CIRControlDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    CIRControlDoc* pDoc = new CIRControlDoc;
    pDoc->m_bAutoDelete = FALSE;
    ASSERT_TRUE(pDoc->OnOpenDocument(path.c_str()));
    ASSERT_TRUE(pDoc->IsLoadedFromFile());
    m_docs.push_back(pDoc);
    ViewInFrame v;
    v.pFrame = new CFrameWnd;
    ASSERT_TRUE(v.pFrame->Create(NULL, "Datei", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    v.pView = new CProbeView;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    ASSERT_TRUE(v.pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), v.pFrame,
                                AFX_IDW_PANE_FIRST, &context));
    v.pView->OnInitialUpdate();
    m_views.push_back(v);
    EXPECT_TRUE(v.pView->GetComBase() == NULL);
    EXPECT_EQ(0, App().GetInterfacesHandedOut());
    EXPECT_FALSE(IsCommWorkerRunning());
    EXPECT_FALSE(StateOf(v.pView, ID_RECORD).enabled);
    EXPECT_FALSE(StateOf(v.pView, ID_COMMUNICATION).enabled);
    Command(v.pView, ID_RECORD);
    EXPECT_FALSE(v.pView->IsRecording());
    EXPECT_FALSE(v.pView->IsOnline());
    // The long-life window offers nothing that needs the station.
    Command(v.pView, ID_LONGLIFE_TEST);
    CLongLifeTestDlg* pLongLife = v.pView->LongLifeDlg();
    ASSERT_TRUE(pLongLife != NULL && pLongLife->m_hWnd != NULL);
    for (UINT nID : {IDC_LONGLIFE_START, IDC_LONGLIFE_RESET, IDC_LONGLIFE_PARAMETER})
        EXPECT_FALSE(pLongLife->GetDlgItem(nID)->IsWindowEnabled()) << nID;
    EXPECT_TRUE(pLongLife->GetDlgItem(IDCANCEL)->IsWindowEnabled());
    Command(v.pView, ID_LONGLIFE_TEST);
    DeleteFileA(path.c_str());
}

// New settings from the options: the view takes the new rate to the station and polls on at it.
TEST_F(RecordingView, NewInterfaceSettingsReachTheStation)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    App().GetInterfaces()[0].dwBaudRate = 19200;
    size_t nFrom = m_sim.Requests().size();
    App().ApplyInterfaceSettings();
    EXPECT_FALSE(v.pView->IsRegisteredForTicks()) << "until the station took the rate";
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks(); }, 10000));
    EXPECT_EQ(19200u, v.pView->GetBaudRate());
    std::vector<std::string> log = m_sim.Log();
    PumpMessages(1500);
    std::vector<std::string> later = m_sim.Log();
    int nAt19200 = 0;
    for (size_t i = log.size(); i < later.size(); i++)
        nAt19200 += later[i].compare(0, 9, "rx 19200 ") == 0;
    EXPECT_GT(nAt19200, 3) << "polling goes on at the new rate";
    EXPECT_GE(CountOf(JobsFrom(m_sim, nFrom), "18"), 1);
}

// A rate change the station confirms after F8 does not bring the ticks back to the link being
// switched off, nor to the link once it is off.
TEST_F(RecordingView, ARateConfirmedWhileTheLinkStopsBringsNoTicks)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsRegisteredForTicks() != FALSE; }, 5000));
    App().GetInterfaces()[0].dwBaudRate = 19200;
    size_t nFrom = m_sim.Requests().size();
    App().ApplyInterfaceSettings();
    Command(v.pView, ID_COMMUNICATION);
    EXPECT_FALSE(v.pView->IsRegisteredForTicks());
    ASSERT_TRUE(PumpUntil([&] { return !v.pView->IsOnline(); }, 10000));
    PumpMessages(500);
    EXPECT_GE(CountOf(JobsFrom(m_sim, nFrom), "18"), 1) << "the station confirmed the rate";
    EXPECT_FALSE(v.pView->IsRegisteredForTicks());
}
