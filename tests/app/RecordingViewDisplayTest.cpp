// The recording view's pictures and pages: saving and reopening a recording, the cursor line,
// the display settings sheet, time pages as the recording grows, and the soft calibration.
#include "RecordingViewFixture.h"

// A recording saved and read back: the same samples; the reopened document never connects and
// takes neither recording command. Clearing the live one empties it.
TEST_F(RecordingView, RecordingSavedReopenedAndCleared)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--process");
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    pDoc->SetAutoRecord(2);
    Command(pView, ID_RECORD);
    EXPECT_EQ(1, StateOf(pView, ID_RECORD).check);
    ASSERT_TRUE(PumpUntil([&] { return pDoc->GetSampleCount() >= 4; }, 8000));
    Command(pView, ID_RECORD);
    EXPECT_EQ(0, StateOf(pView, ID_RECORD).check);
    PumpMessages(400);

    std::string path = TempFolder() + "\\saved.hlv";
    ASSERT_TRUE(pDoc->OnSaveDocument(path.c_str()));
    CIRControlDoc* pReopened = new CIRControlDoc;
    pReopened->m_bAutoDelete = FALSE;
    ASSERT_TRUE(pReopened->OnOpenDocument(path.c_str()));
    m_docs.push_back(pReopened);
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater})
    {
        SCOPED_TRACE(nSlot);
        CObList& saved = pDoc->GetCurve(nSlot)->GetValues();
        ASSERT_TRUE(pReopened->GetCurve(nSlot) != NULL);
        CObList& read = pReopened->GetCurve(nSlot)->GetValues();
        ASSERT_EQ(saved.GetCount(), read.GetCount());
        ASSERT_GT(saved.GetCount(), 3);
        for (POSITION a = saved.GetHeadPosition(), b = read.GetHeadPosition(); a != NULL;)
        {
            CMeasureValue* pSaved = (CMeasureValue*)saved.GetNext(a);
            CMeasureValue* pRead = (CMeasureValue*)read.GetNext(b);
            EXPECT_EQ(pSaved->GetTime(), pRead->GetTime());
            EXPECT_EQ(pSaved->GetValue(), pRead->GetValue());
        }
    }
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
        EXPECT_EQ(pDoc->GetBar(n)->GetValues().GetCount(), pReopened->GetBar(n)->GetValues().GetCount());

    ViewInFrame r;
    r.pFrame = new CFrameWnd;
    ASSERT_TRUE(r.pFrame->Create(NULL, "Datei", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    r.pView = new CProbeView;
    CCreateContext context;
    context.m_pCurrentDoc = pReopened;
    ASSERT_TRUE(r.pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), r.pFrame,
                                AFX_IDW_PANE_FIRST, &context));
    r.pView->OnInitialUpdate();
    m_views.push_back(r);
    EXPECT_TRUE(r.pView->GetComBase() == NULL);
    EXPECT_EQ(1, App().GetInterfacesHandedOut()) << "only the live view's";
    for (UINT nId : {ID_RECORD, ID_RECORD_CLEAR, ID_FAN})
        EXPECT_FALSE(StateOf(r.pView, nId).enabled) << nId;
    int nCount = (int)pReopened->GetCurve(CIRControlDoc::TESolder)->GetValues().GetCount();
    Command(r.pView, ID_RECORD);
    Command(r.pView, ID_RECORD_CLEAR);
    PumpMessages(1500);
    EXPECT_FALSE(r.pView->IsRecording());
    EXPECT_FALSE(r.pView->IsOnline());
    EXPECT_EQ(nCount, (int)pReopened->GetCurve(CIRControlDoc::TESolder)->GetValues().GetCount());

    // F10 on the live one: nothing recorded is left.
    Command(pView, ID_RECORD_CLEAR);
    EXPECT_EQ(0, pDoc->GetSampleCount());
    EXPECT_EQ(0, pDoc->GetRecordingTime());
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater})
        EXPECT_TRUE(pDoc->GetCurve(nSlot)->GetValues().IsEmpty());
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
        EXPECT_TRUE(pDoc->GetBar(n)->GetValues().IsEmpty());
    DeleteFileA(path.c_str());
}

// The analysis cursor line under the mouse: a click grabs the shown line, moving drags it to the
// time under the mouse, the next click lets it go; while recording a click never grabs it.
TEST_F(RecordingView, CursorLineFollowsTheMouse)
{
    AddInterface(StationSimulator::kPort);
    ViewInFrame& v = Open();
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    CDrawLine* pCursor = pDoc->GetCursorLine();
    ASSERT_TRUE(pCursor != NULL);
    auto click = [&](CPoint at) {
        pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    };
    CRect plot = pView->GetPlotRect();
    CPoint inside(plot.left + 100, plot.top + 20);
    POINT client = inside;
    pView->DocToClient(client);

    click(client);
    EXPECT_FALSE(pCursor->IsArmed()) << "a hidden line is not grabbed";
    pCursor->SetShown(TRUE);
    click(client);
    ASSERT_TRUE(pCursor->IsArmed());
    pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    POINT logical = client;
    pView->ClientToDoc(logical);
    EXPECT_EQ(pView->XToTime(logical.x), pCursor->GetPosition());
    EXPECT_GT(pCursor->GetPosition(), 0);
    EXPECT_EQ(logical.x, pCursor->GetRect().left);
    EXPECT_EQ(pView->GetTimeSpan(), pCursor->GetMaximum());
    click(client);
    EXPECT_FALSE(pCursor->IsArmed());

    // Recording releases it and never grabs it.
    pCursor->SetArmed(TRUE);
    pView->SetRecordingForTest(TRUE);
    click(client);
    EXPECT_FALSE(pCursor->IsArmed());
    click(client);
    EXPECT_FALSE(pCursor->IsArmed());
    pView->SetRecordingForTest(FALSE);
}

// The view's DC maps the document's page as the zoom view does, also scrolled: the drawing
// view's conversions agree with it.
TEST_F(RecordingView, APreparedDCMapsThePageAsTheZoomViewDoes)
{
    AddInterface(StationSimulator::kPort);
    ViewInFrame& v = Open();
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    pView->ScrollToPosition(CPoint(40, 0));
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    POINT ptOrigin = {0, 0};
    dc.LPtoDP(&ptOrigin, 1);
    EXPECT_EQ(-pView->GetDeviceScrollPosition().x, ptOrigin.x);
    for (POINT page : {POINT{0, 0}, POINT{100, 50}, POINT{pDoc->GetPageSize().cx, pDoc->GetPageSize().cy}})
    {
        POINT viaDC = page, viaView = page;
        dc.LPtoDP(&viaDC, 1);
        pView->DocToClient(viaView);
        EXPECT_EQ(viaView.x, viaDC.x);
        EXPECT_EQ(viaView.y, viaDC.y);
    }
}

// The display settings commands open the sheet on their pages; confirmed values reach the
// document and the configuration, and changed station options reach the station at the next tick.
TEST_F(RecordingView, DisplaySettingsSheet)
{
    // Configuration an administrator may change, so that the pages store their values.
    Administrator administrator;
    App().CreateConfiguration();
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    auto currentPage = [](HWND hSheet) {
        return (int)::SendMessageA((HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0), TCM_GETCURSEL, 0,
                                   0);
    };
    const struct
    {
        UINT nId;
        int nPage;
    } commands[] = {{ID_SETTINGS_LAYOUT, CDrawSettingsSheet::LayoutPage},
                    {ID_SETTINGS_CURVES, CDrawSettingsSheet::CurvePage}};
    for (const auto& c : commands)
    {
        SCOPED_TRACE(c.nId);
        DialogAnswer answer;
        answer.nControl = ID_APPLY_NOW;
        int nShown = -1;
        answer.inspect = [&](HWND hSheet) { nShown = currentPage(hSheet); };
        answer.attempts = {DialogAnswer::Attempt({}, IDCANCEL)};
        answer.Arm();
        Command(pView, c.nId);
        EXPECT_TRUE(answer.bSeen);
        EXPECT_EQ(c.nPage, nShown);
    }

    // Sampling 6 is refused; 5, the start on reaching Tinit, pipette calibration and short buzzer
    // signals are taken.
    auto onPage = [](HWND hSheet, int nPage) {
        ::SendMessageA(hSheet, PSM_SETCURSEL, nPage, 0);
        return (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    };
    MessageBoxes boxes;
    boxes.Expect(IDOK, "zwischen 1 und 5");
    DialogAnswer answer;
    answer.nControl = IDC_SAMPLING_INTERVAL;
    int nShown = -1;
    answer.inspect = [&](HWND hSheet) { nShown = currentPage(hSheet); };
    answer.attempts = {
        DialogAnswer::Attempt({{IDC_SAMPLING_INTERVAL, "6"}}),
        DialogAnswer::Attempt({}, IDOK, [&](HWND hSheet) {
            ::SetWindowTextA(DialogAnswer::Control(hSheet, IDC_SAMPLING_INTERVAL), "5");
            HWND hPage = onPage(hSheet, CDrawSettingsSheet::RecordStartPage);
            ::CheckRadioButton(hPage, IDC_RECORD_START_SWING, IDC_RECORD_START_OFF, IDC_RECORD_START_TINIT);
            hPage = onPage(hSheet, CDrawSettingsSheet::IRPage);
            ::SendMessageA(::GetDlgItem(hPage, IDC_IR_PIPCAL), BM_SETCHECK, BST_CHECKED, 0);
            HWND hList = ::GetDlgItem(hPage, IDC_IR_BUZZER);
            ::SendMessageA(
                hList, CB_SETCURSEL,
                ::SendMessageA(hList, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Kurze Buzzer Signale"), 0);
        })};
    const size_t nPipCalWrites = Writes(m_sim, StationVar::PipetteCalibration).size();
    const size_t nBuzzerWrites = Writes(m_sim, StationVar::BuzzerMode).size();
    const size_t nCommits = Writes(m_sim, StationVar::Commit).size();
    answer.Arm();
    Command(pView, ID_SETTINGS_SAMPLING);
    EXPECT_TRUE(answer.bSeen);
    EXPECT_FALSE(answer.bLeftOpen);
    EXPECT_EQ(2, answer.nAttempts);
    EXPECT_EQ((int)CDrawSettingsSheet::SamplingPage, nShown);
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_EQ("5", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "ControlRate"));
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "AutoRecord"));
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "PipCal"));
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "BuzzerMode"));
    EXPECT_EQ(5000, pDoc->GetSamplingInterval());
    EXPECT_EQ(1, pDoc->GetAutoRecord());
    BOOL bPipCal = FALSE;
    int nBuzzerMode = 0;
    pDoc->GetIROptions(bPipCal, nBuzzerMode);
    EXPECT_TRUE(bPipCal);
    EXPECT_EQ(1, nBuzzerMode);
    ASSERT_TRUE(
        PumpUntil([&] { return Writes(m_sim, StationVar::BuzzerMode).size() > nBuzzerWrites; }, 3000));
    ASSERT_EQ(nPipCalWrites + 1, Writes(m_sim, StationVar::PipetteCalibration).size());
    EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::PipetteCalibration).back());
    EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::BuzzerMode).back());
    // The station stores what it was sent.
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::Commit).size() > nCommits; }, 3000));
    EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::Commit).back());
    // A sample every five seconds from now on.
    PumpMessages(1000);
    const size_t nFrom = m_sim.Requests().size();
    PumpMessages(5000);
    EXPECT_NEAR(1, CountOf(JobsFrom(m_sim, nFrom), "14"), 1);
}

// A longer time base takes a recording onto fewer pages.
TEST_F(RecordingView, TimeBaseOfTheLayoutPageRefitsThePages)
{
    const int kTimeBaseEdit = 1022; // the layout page's
    AddInterface(StationSimulator::kPort);
    ViewInFrame& v = Open();
    CIRControlDoc* pDoc = v.pView->GetDocument();
    pDoc->SetLayout(pDoc->GetPen(), pDoc->GetGrid(), pDoc->GetBackColor(), pDoc->GetGridColor(), 300,
                    pDoc->GetTimeInterval(), pDoc->GetTempBase(), pDoc->GetTempInterval());
    pDoc->SetSampleState(600, 599, FALSE);
    pDoc->UpdatePageSize(FALSE, v.pView->FitTimeAxis(599), FALSE);
    ASSERT_EQ(2, v.pView->GetTimePages());
    CDrawLine* pCursor = pDoc->GetCursorLine();
    ASSERT_TRUE(pCursor != NULL);
    pCursor->SetMaximum(100);
    const int x = v.pView->TimeToX(150);
    pCursor->MoveTo(CRect(x, pCursor->GetRect().top, x + 2, pCursor->GetRect().bottom));
    pCursor->SetPosition(150);
    const CRect line = pCursor->GetRect();
    DialogAnswer answer;
    answer.nControl = kTimeBaseEdit;
    answer.attempts = {DialogAnswer::Attempt({{kTimeBaseEdit, "600"}})};
    answer.Arm();
    Command(v.pView, ID_SETTINGS_LAYOUT);
    EXPECT_TRUE(answer.bSeen);
    EXPECT_FALSE(answer.bLeftOpen);
    EXPECT_EQ(600, pDoc->GetTimeBase());
    EXPECT_EQ(1, v.pView->GetTimePages()) << "599 s on one page";
    EXPECT_EQ(CDrawDoc::GetDefaultPageSize(), pDoc->GetPageSize());
    // The cursor line keeps its place; its range and time follow the new axis.
    EXPECT_EQ(line, pCursor->GetRect());
    EXPECT_EQ(600, pCursor->GetMaximum());
    EXPECT_EQ(v.pView->XToTime(line.left), pCursor->GetPosition());
    EXPECT_NEAR(300, pCursor->GetPosition(), 15) << "twice its time before";
}

// A recording that outgrows its first time page: the page widens, and what the curves and bars drew
// before moves with the axis, so every sample still lies at its time.
// The recording passes its first page in the fitted view: the view shows the whole wider page
// and no scroll bar takes room from it.
TEST_F(RecordingView, AFittedPageStaysFittedWhenItGrows)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--process");
    CProbeView* pView = v.pView;
    ASSERT_EQ((int)SECZoomView::SEC_ZOOMFIT, (int)pView->GetZoomMode());
    ASSERT_NO_FATAL_FAILURE(RecordPastTheFirstPage(pView));
    pView->UpdateWindow();
    CRect window, client;
    pView->GetWindowRect(&window);
    pView->GetClientRect(&client);
    EXPECT_EQ(window.Size(), client.Size()) << "no scroll bar";
    // The whole plot, right edge included, lies in the window.
    CRect plot = pView->GetPlotRect();
    pView->DocToClient(plot);
    EXPECT_GE(plot.left, 0);
    EXPECT_LE(plot.right, client.right);
    EXPECT_LE(plot.bottom, client.bottom);
    RegisterCommWindow(pView->m_hWnd);
}

TEST_F(RecordingView, SamplesStayAtTheirTimesWhenTheRecordingGetsASecondPage)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort, "--process");
    CProbeView* pView = v.pView;
    CIRControlDoc* pDoc = pView->GetDocument();
    ASSERT_NO_FATAL_FAILURE(RecordPastTheFirstPage(pView));
    auto expectAtTimes = [&](const auto* pLine, CObList& values, auto timeOf, const char* name) {
        ASSERT_EQ((int)values.GetCount(), pLine->GetPointCount()) << name;
        int n = 0;
        for (POSITION pos = values.GetHeadPosition(); pos != NULL; n++)
        {
            int t = timeOf(values.GetNext(pos));
            EXPECT_NEAR(pView->TimeToX(t), pLine->GetPoint(n).x, 1) << name << " at " << t << " s";
            if (HasFailure())
                break; // the first point off the axis says enough
        }
    };
    auto valueTime = [](CObject* p) { return ((CMeasureValue*)p)->GetTime(); };
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder})
        expectAtTimes(pDoc->GetCurve(nSlot), pDoc->GetCurve(nSlot)->GetValues(), valueTime, "curve");
    CProcessStateCurve* pTop = pDoc->GetBar(4);
    ASSERT_FALSE(pTop->GetValues().IsEmpty());
    expectAtTimes(
        pTop, pTop->GetValues(), [](CObject* p) { return ((CProcessStateValues*)p)->GetTime(); }, "bar");
    RegisterCommWindow(pView->m_hWnd);
}

// Activation rebuilds the axis labels only when the page no longer fits the view's time pages:
// a view given a second page while inactive shows its labels for both pages once active again.
TEST_F(RecordingView, ActivationRebuildsTheAxisLabelsForANewPageSize)
{
    AddInterface(StationSimulator::kPort);
    ViewInFrame& v = Open();
    CIRControlDoc* pDoc = v.pView->GetDocument();
    pDoc->SetLayout(pDoc->GetPen(), pDoc->GetGrid(), pDoc->GetBackColor(), pDoc->GetGridColor(), 300, 60,
                    pDoc->GetTempBase(), pDoc->GetTempInterval());
    v.pView->CreateScaleLabels();
    auto timeLabels = [&] {
        std::string texts;
        for (POSITION pos = pDoc->GetTimeLabels().GetHeadPosition(); pos != NULL;)
            texts +=
                std::string("[") + (LPCTSTR)((CDrawText*)pDoc->GetTimeLabels().GetNext(pos))->GetText() + "]";
        return texts;
    };
    const std::string onePage = "[ 60s][120s][180s][240s]";
    ASSERT_EQ(onePage, timeLabels());

    // Away and back with the page unchanged: the same label objects.
    CObject* pFirst = pDoc->GetTimeLabels().GetHead();
    v.pFrame->SetActiveView(NULL);
    v.pFrame->SetActiveView(v.pView);
    EXPECT_EQ(pFirst, pDoc->GetTimeLabels().GetHead());
    EXPECT_EQ(onePage, timeLabels());

    // A second time page while inactive: the page and its labels follow on activation.
    v.pFrame->SetActiveView(NULL);
    ASSERT_EQ(2, v.pView->FitTimeAxis(300));
    EXPECT_EQ(CDrawDoc::GetDefaultPageSize(), pDoc->GetPageSize());
    v.pFrame->SetActiveView(v.pView);
    EXPECT_EQ(CSize(2 * CDrawDoc::GetDefaultPageSize().cx, CDrawDoc::GetDefaultPageSize().cy),
              pDoc->GetPageSize());
    EXPECT_EQ(onePage + "[300s][360s][420s][480s][540s]", timeLabels());
}

// Soft calibration on: while the station desolders above TL + 2 °C, every sample calibrates.
TEST_F(RecordingView, SoftCalibrationWhileDesoldering)
{
    Administrator administrator;
    App().CreateConfiguration();
    // Desoldering (an even program) at once: T1 60 °C is soon reached, TL 217 °C is passed on
    // the way to T3.
    ViewInFrame& v =
        OpenOnline(m_sim, StationSimulator::kPort,
                   PresetVars({{StationVar::Program, "2"}, {StationVar::T1, "60"}, {StationVar::T3, "300"}}) +
                       " --process");
    DialogAnswer answer;
    answer.nControl = ID_APPLY_NOW;
    answer.attempts = {DialogAnswer::Attempt({}, IDOK, [](HWND hSheet) {
        ::SendMessageA(hSheet, PSM_SETCURSEL, CDrawSettingsSheet::IRPage, 0);
        HWND hPage = (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        ::SendMessageA(::GetDlgItem(hPage, IDC_IR_SOFTCAL), BM_SETCHECK, BST_CHECKED, 0);
    })};
    answer.Arm();
    Command(v.pView, ID_SETTINGS_CURVES);
    EXPECT_TRUE(answer.bSeen);
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "IR Options", "SoftCal"));
    ASSERT_TRUE(v.pView->GetDocument()->IsSoftCal());
    EXPECT_TRUE(Writes(m_sim, StationVar::CalibrateTrigger).empty());
    ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::CalibrateTrigger).empty(); }, 20000));
    EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::CalibrateTrigger).front());
}
