// The recording view's service commands against the station simulator: switches, the station
// password, serial number and operating hours, the long-life test window and the command states
// while online.
#include "RecordingViewFixture.h"
#include "app/StationJobCodes.h"
#include "station/link/CommMessages.h"
#include <functional>

// The service switches: each command writes its variable, the status read that follows sets the
// check mark; offline they are disabled.
TEST_F(RecordingView, ServiceSwitchesReachTheStation)
{
    AddInterface(StationSimulator::kPort);
    ViewInFrame& offline = Open();
    for (UINT nId : {ID_FAN, ID_PUMP, ID_CALIBRATE, ID_BOTTOM_HEATER, ID_STATION_CLOCK_SET,
                     ID_STATION_CLOCK_RESET, ID_STATION_SERIAL})
        EXPECT_FALSE(StateOf(offline.pView, nId).enabled) << nId;
    Close(offline);
    m_views.clear();
    App().GetInterfaces().RemoveAll();

    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    const struct
    {
        UINT nId;
        int nVariable; // written and read back
    } switches[] = {{ID_FAN, StationVar::Fan}, {ID_PUMP, StationVar::Pump}};
    for (const auto& sw : switches)
    {
        SCOPED_TRACE(sw.nId);
        ASSERT_TRUE(PumpUntil([&] { return StateOf(pView, sw.nId).enabled; }, 2000));
        EXPECT_EQ(0, StateOf(pView, sw.nId).check);
        for (float fExpected : {1.0f, 0.0f})
        {
            size_t nBefore = Writes(m_sim, sw.nVariable).size();
            Command(pView, sw.nId);
            ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, sw.nVariable).size() > nBefore; }, 3000));
            EXPECT_EQ(std::vector<float>{fExpected}, Writes(m_sim, sw.nVariable).back());
            ASSERT_TRUE(PumpUntil([&] { return pView->GetMirroredVar(sw.nVariable) == fExpected; }, 3000));
            EXPECT_EQ(fExpected != 0.0f ? 1 : 0, StateOf(pView, sw.nId).check);
        }
    }

    // Calibrating: the trigger, then the station reports its calibration state.
    Command(pView, ID_CALIBRATE);
    ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::CalibrateTrigger).empty(); }, 3000));
    EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::CalibrateTrigger).back());
    ASSERT_TRUE(PumpUntil([&] { return pView->GetMirroredVar(StationVar::ProgramState) == 6.0f; }, 3000))
        << "Kal-Modus";

    // The bottom heater: off keeps the energy read last, on restores it.
    ASSERT_TRUE(PumpUntil([&] { return pView->GetMirroredVar(StationVar::Energy) == 50.0f; }, 3000));
    EXPECT_EQ(0, StateOf(pView, ID_BOTTOM_HEATER).check);
    Command(pView, ID_BOTTOM_HEATER);
    EXPECT_EQ(1, StateOf(pView, ID_BOTTOM_HEATER).check);
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::Energy).size() == 1; }, 3000));
    EXPECT_EQ(std::vector<float>{0.0f}, Writes(m_sim, StationVar::Energy).back());
    Command(pView, ID_BOTTOM_HEATER);
    EXPECT_EQ(0, StateOf(pView, ID_BOTTOM_HEATER).check);
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::Energy).size() == 2; }, 3000));
    EXPECT_EQ(std::vector<float>{50.0f}, Writes(m_sim, StationVar::Energy).back());

    // The station clock: now, then zeros.
    SYSTEMTIME now;
    GetLocalTime(&now);
    Command(pView, ID_STATION_CLOCK_SET);
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ClockFirst).size() == 1; }, 3000));
    std::vector<float> clock = Writes(m_sim, StationVar::ClockFirst).back();
    ASSERT_EQ(3u, clock.size());
    int nSent = (int)clock[2] * 3600 + (int)clock[1] * 60 + (int)clock[0];
    int nNow = now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
    EXPECT_NEAR(nNow, nSent, 2);
    Command(pView, ID_STATION_CLOCK_RESET);
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::ClockFirst).size() == 2; }, 3000));
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.0f}), Writes(m_sim, StationVar::ClockFirst).back());

    // The serial number as entered; nothing for a cancelled prompt.
    SerialNumberPromptAnswer cancelled;
    cancelled.Arm();
    Command(pView, ID_STATION_SERIAL);
    EXPECT_TRUE(cancelled.bSeen);
    SerialNumberPromptAnswer entered;
    entered.typed = "4711";
    entered.Arm();
    Command(pView, ID_STATION_SERIAL);
    EXPECT_TRUE(entered.bSeen);
    ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::SerialNumber).empty(); }, 3000));
    PumpMessages(300);
    ASSERT_EQ(1u, Writes(m_sim, StationVar::SerialNumber).size());
    EXPECT_EQ(std::vector<float>{4711.0f}, Writes(m_sim, StationVar::SerialNumber).back());
}

// The line goes while a service command is written: the port's own text in a plain box, then the
// clear message once that box is closed, and no port text after it. The boxes stay open a while,
// dispatching messages, as on the screen. Only the fan's write takes the line: the first tick
// writes the station's options too.
TEST_F(RecordingView, StationGoneDuringAServiceCommand)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort,
                                "--fault vanish --fault-function " + std::to_string((int)'O') +
                                    " --fault-register " + std::to_string(StationVar::Fan));
    CProbeView* pView = v.pView;
    ASSERT_TRUE(PumpUntil([&] { return StateOf(pView, ID_FAN).enabled; }, 2000));
    MessageBoxes boxes;
    boxes.StayOpen(1500);
    boxes.Expect(IDOK);
    boxes.Expect(IDOK, "Schnittstelle ist gest");
    Command(pView, ID_FAN);
    EXPECT_TRUE(PumpUntil([&] { return boxes.Pending() == 0; }, 10000));
    PumpMessages(1500);
    EXPECT_FALSE(pView->IsOnline());
    const std::vector<ShownBox>& shown = boxes.Shown();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ((LPCSTR)GetCommPortErrorText(ERROR_NOT_READY), shown[0].text);
    EXPECT_EQ((UINT)MB_OK, shown[0].type) << "the port's text in the default style";
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, shown[1].type & MB_ICONMASK);
    EXPECT_FALSE(shown[1].bOverOther) << "the clear message after the port's text is closed";
}

// The station password: two different entries are refused and the dialog stays, two equal ones
// go to the station at the next tick with its commit; clearing takes only the current one; 1000
// is out of range.
TEST_F(RecordingView, StationPasswordDialog)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    EXPECT_TRUE(StateOf(pView, ID_STATION_PASSWORD).enabled);
    struct Seen
    {
        std::string okText;
        bool bConfirmShown = false;
        bool bOwnerDrawn = false;
    };
    auto ask = [&](std::vector<DialogAnswer::Attempt> attempts, Seen* pSeen) {
        DialogAnswer answer;
        answer.nControl = IDC_PASSWORD_ENTRY;
        answer.attempts = attempts;
        answer.inspect = [&](HWND hDlg) {
            pSeen->okText = WindowText(::GetDlgItem(hDlg, IDOK));
            pSeen->bConfirmShown = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_PASSWORD_CONFIRM)) &&
                                   ::IsWindowVisible(::GetDlgItem(hDlg, IDC_PASSWORD_CONFIRM_LABEL));
            pSeen->bOwnerDrawn =
                IsOwnerDrawn(hDlg, IDOK) && IsOwnerDrawn(hDlg, IDCANCEL) && IsOwnerDrawn(hDlg, IDHELP);
        };
        answer.Arm();
        Command(pView, ID_STATION_PASSWORD);
        EXPECT_TRUE(answer.bSeen);
        return answer.bLeftOpen;
    };
    auto passwordWritten = [&](size_t nWrites, float fPassword) {
        ASSERT_TRUE(
            PumpUntil([&] { return Writes(m_sim, StationVar::StationPassword).size() == nWrites; }, 3000));
        EXPECT_EQ(std::vector<float>{fPassword}, Writes(m_sim, StationVar::StationPassword).back());
        // The commit follows the password at once.
        auto commitAfterPassword = [&](std::string* pNext) {
            std::vector<std::string> jobs = JobsFrom(m_sim, 0);
            auto password = std::find(jobs.rbegin(), jobs.rend(), "4");
            if (password == jobs.rbegin() || password == jobs.rend())
                return false;
            *pNext = *(password - 1);
            return true;
        };
        std::string next;
        ASSERT_TRUE(PumpUntil([&] { return commitAfterPassword(&next); }, 3000));
        EXPECT_EQ("c", next);
        EXPECT_EQ(std::vector<float>{1.0f}, Writes(m_sim, StationVar::Commit).back());
    };
    {
        SCOPED_TRACE("activation");
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Die eingegebenen Passworte stimmen nicht");
        Seen seen;
        EXPECT_FALSE(ask({{{{IDC_PASSWORD_ENTRY, "123"}, {IDC_PASSWORD_CONFIRM, "124"}}, IDOK},
                          {{{IDC_PASSWORD_ENTRY, "123"}, {IDC_PASSWORD_CONFIRM, "123"}}, IDOK}},
                         &seen));
        EXPECT_EQ("&Passwort aktivieren", seen.okText);
        EXPECT_TRUE(seen.bConfirmShown);
        EXPECT_TRUE(seen.bOwnerDrawn);
        EXPECT_EQ(0u, Writes(m_sim, StationVar::StationPassword).size()) << "nothing before the next tick";
        // A setup block read before the tick holds the station's old password; the new one stays.
        pView->SendMessage(WM_COMM_PROFILE);
        passwordWritten(1, 123.0f);
    }
    {
        SCOPED_TRACE("out of range");
        MessageBoxes boxes;
        boxes.Expect(IDOK, "zwischen 0 und 999");
        Seen seen;
        EXPECT_TRUE(ask({{{{IDC_PASSWORD_ENTRY, "1000"}}, IDOK}}, &seen));
        EXPECT_EQ("&Passwort deaktivieren", seen.okText);
        EXPECT_FALSE(seen.bConfirmShown);
    }
    {
        SCOPED_TRACE("a wrong one keeps it");
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Das eingegebene Passwort ist falsch!");
        Seen seen;
        EXPECT_FALSE(ask({{{{IDC_PASSWORD_ENTRY, "5"}}, IDOK}}, &seen));
        passwordWritten(2, 123.0f);
    }
    {
        SCOPED_TRACE("cleared");
        Seen seen;
        EXPECT_FALSE(ask({{{{IDC_PASSWORD_ENTRY, "123"}}, IDOK}}, &seen));
        passwordWritten(3, 0.0f);
    }
    PumpMessages(400);
    EXPECT_EQ(3u, Writes(m_sim, StationVar::StationPassword).size());
}

// Serial numbers the station's float cannot hold exactly are refused and nothing is written;
// operating hours go as begun minutes, and only to a firmware that has them.
TEST_F(RecordingView, SerialNumberAndOperatingHours)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    for (const char* typed : {"-5", "1.5"})
    {
        SCOPED_TRACE(typed);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Bitte geben Sie eine ganze Zahl");
        SerialNumberPromptAnswer prompt;
        prompt.typed = typed;
        prompt.Arm();
        Command(pView, ID_STATION_SERIAL);
        EXPECT_TRUE(prompt.bLeftOpen);
    }

    auto enterHours = [&](CIRControlView* pTarget, const char* ir = "1.01", const char* top = "1.5") {
        DialogAnswer answer;
        answer.nControl = IDC_HOURS_TOP;
        answer.attempts = {{{{IDC_HOURS_IR, ir}, {IDC_HOURS_TOP, top}}, IDOK}};
        answer.Arm();
        Command(pTarget, ID_STATION_HOURS);
        EXPECT_TRUE(answer.bSeen);
        EXPECT_FALSE(answer.bLeftOpen);
    };
    EXPECT_TRUE(StateOf(pView, ID_STATION_HOURS).enabled);
    enterHours(pView);
    ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::OperatingTimeFirst).empty(); }, 3000));
    EXPECT_EQ((std::vector<float>{61.0f, 90.0f}), Writes(m_sim, StationVar::OperatingTimeFirst).back());
    // The decimal comma as a German operator types it: the same minutes.
    enterHours(pView, "1,01", "1,5");
    ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::OperatingTimeFirst).size() == 2; }, 3000));
    EXPECT_EQ((std::vector<float>{61.0f, 90.0f}), Writes(m_sim, StationVar::OperatingTimeFirst).back());
    // The minutes of the digits typed, whatever a float of the hours holds; a fraction of a
    // minute counts as begun, up to the dialog's greatest value.
    const struct
    {
        const char* typed;
        float minutes;
    } hours[] = {{"0.1", 6},
                 {"1.1", 66},
                 {"1.2", 72},
                 {"1.5", 90},
                 {"1.51", 91},
                 {"2.25", 135},
                 {"20700,01", 1242001},
                 {"30000.02", 1800002},
                 {"191999.99", 11520000},
                 {"191999.9999999999999999", 11520000},
                 {"192000", 11520000},
                 {"1e-1", 6},
                 {"1.92e5", 11520000}};
    for (const auto& h : hours)
    {
        SCOPED_TRACE(h.typed);
        size_t nBefore = Writes(m_sim, StationVar::OperatingTimeFirst).size();
        enterHours(pView, h.typed, h.typed);
        ASSERT_TRUE(PumpUntil(
            [&] { return Writes(m_sim, StationVar::OperatingTimeFirst).size() == nBefore + 1; }, 3000));
        EXPECT_EQ((std::vector<float>{h.minutes, h.minutes}),
                  Writes(m_sim, StationVar::OperatingTimeFirst).back());
    }
    // Above the range, if only by less than a float tells apart: refused, the dialog stays.
    for (const char* typed : {"192000.01", "192000,0001"})
    {
        SCOPED_TRACE(typed);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "192000");
        DialogAnswer answer;
        answer.nControl = IDC_HOURS_TOP;
        answer.attempts = {{{{IDC_HOURS_IR, typed}, {IDC_HOURS_TOP, "1"}}, IDOK}};
        answer.Arm();
        Command(pView, ID_STATION_HOURS);
        EXPECT_TRUE(answer.bLeftOpen);
        EXPECT_EQ(0u, boxes.Pending());
    }
    PumpMessages(300);
    EXPECT_EQ(2 + sizeof hours / sizeof hours[0], Writes(m_sim, StationVar::OperatingTimeFirst).size());
    EXPECT_TRUE(Writes(m_sim, StationVar::SerialNumber).empty());
    Close(v);
    m_views.clear();
    m_sim.Stop();

    // A station without the counters (firmware 1.5, never polled: only connected) gets nothing.
    ASSERT_TRUE(m_sim2.Start(StationSimulator::kPort, "--firmware 1.5"));
    ViewInFrame& old = Open();
    EXPECT_FALSE(StateOf(old.pView, ID_STATION_HOURS).enabled) << "offline";
    Command(old.pView, ID_COMMUNICATION);
    ASSERT_TRUE(
        PumpUntil([&] { return old.pView->GetMirroredVar(StationVar::FirmwareVersion) == 1.5f; }, 10000));
    enterHours(old.pView);
    PumpMessages(800);
    EXPECT_TRUE(Writes(m_sim2, StationVar::OperatingTimeFirst).empty());
}

// The long-life window: its parameters, start, reset and closing, as the station sees them.
TEST_F(RecordingView, LongLifeTestWindow)
{
    ViewInFrame& v = OpenOnline(
        m_sim, StationSimulator::kPort,
        PresetVars({{StationVar::LongLifePauseLinear, "60"}, {StationVar::LongLifePauseSaddle, "90"}}));
    CProbeView* pView = v.pView;
    EXPECT_EQ(0, StateOf(pView, ID_LONGLIFE_TEST).check);
    size_t nBefore = m_sim.Requests().size();
    Command(pView, ID_LONGLIFE_TEST);
    CLongLifeTestDlg* pDlg = pView->LongLifeDlg();
    ASSERT_TRUE(pDlg != NULL && pDlg->m_hWnd != NULL);
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_EQ(1, StateOf(pView, ID_LONGLIFE_TEST).check);
    // Over the main window, in front of it.
    CWnd* pMain = AfxGetMainWnd();
    CRect window, main;
    pDlg->GetWindowRect(&window);
    pMain->GetWindowRect(&main);
    EXPECT_NEAR(main.CenterPoint().x, window.CenterPoint().x, 1);
    EXPECT_NEAR(main.CenterPoint().y, window.CenterPoint().y, 1);
    EXPECT_TRUE(IsInFrontOf(pDlg->m_hWnd, pMain->m_hWnd));
    // Each button's caption fits beside its picture.
    for (UINT nID : {IDC_LONGLIFE_START, IDC_LONGLIFE_RESET, IDC_LONGLIFE_PARAMETER, IDCANCEL})
    {
        auto* pButton = dynamic_cast<tessaron::foundation::SECBitmapButton*>(pDlg->GetDlgItem(nID));
        ASSERT_TRUE(pButton != NULL) << nID;
        CString strCaption;
        pButton->GetWindowText(strCaption);
        CClientDC dc(pButton);
        CFont* pOld = dc.SelectObject(pButton->GetFont());
        EXPECT_LE(dc.GetTextExtent(strCaption).cx, pButton->GetTextRect().Width()) << (LPCSTR)strCaption;
        EXPECT_LE(pButton->GetImageRect().right, pButton->GetTextRect().left) << (LPCSTR)strCaption;
        dc.SelectObject(pOld);
    }
    auto text = [&](UINT nID) { return WindowText(pDlg->GetDlgItem(nID)->m_hWnd); };
    EXPECT_EQ("Start", text(IDC_LONGLIFE_START));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(JobsFrom(m_sim, nBefore), "25") > 0; }, 2000));
    ASSERT_TRUE(PumpUntil([&] { return text(IDC_LONGLIFE_PAUSE_SADDLE) == "90  s"; }, 2000));
    EXPECT_EQ("60  s", text(IDC_LONGLIFE_PAUSE_LINEAR));
    EXPECT_EQ("0", text(IDC_LONGLIFE_CYCLES_LINEAR));
    EXPECT_EQ("0 %", text(IDC_LONGLIFE_POWER));
    EXPECT_TRUE(pDlg->GetDlgItem(IDC_LONGLIFE_INACTIVE)->IsWindowVisible());
    EXPECT_FALSE(pDlg->GetDlgItem(IDC_LONGLIFE_ACTIVE)->IsWindowVisible());
    auto press = [&](UINT nID) { pDlg->PostMessage(WM_COMMAND, nID); };

    {
        SCOPED_TRACE("parameters");
        MessageBoxes boxes;
        boxes.Expect(IDOK, "zwischen 30 und 1800");
        DialogAnswer answer;
        answer.nControl = IDC_PAUSE_LINEAR_SPIN;
        answer.attempts = {{{{IDC_PAUSE_LINEAR, "29"}}, IDOK}, {{{IDC_PAUSE_LINEAR, "1800"}}, IDOK}};
        std::string shownSaddle, okText;
        answer.inspect = [&](HWND hDlg) {
            shownSaddle = WindowText(::GetDlgItem(hDlg, IDC_PAUSE_SADDLE));
            okText = WindowText(::GetDlgItem(hDlg, IDOK));
        };
        answer.Arm();
        press(IDC_LONGLIFE_PARAMETER);
        ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::LongLifeFirst).empty(); }, 5000));
        EXPECT_EQ(2, answer.nAttempts);
        EXPECT_FALSE(answer.bLeftOpen);
        EXPECT_EQ("90", shownSaddle);
        EXPECT_EQ("Download", okText);
        EXPECT_EQ((std::vector<float>{1800.0f, 90.0f, 0.0f, 1.0f}),
                  Writes(m_sim, StationVar::LongLifeFirst).back());
        // The window stays in front of the main window once the parameters are closed.
        PumpMessages(100);
        EXPECT_TRUE(pDlg->IsWindowVisible());
        EXPECT_TRUE(IsInFrontOf(pDlg->m_hWnd, pMain->m_hWnd));
    }
    {
        SCOPED_TRACE("start");
        press(IDC_LONGLIFE_START);
        ASSERT_TRUE(PumpUntil([&] { return !Writes(m_sim, StationVar::LongLifeActive).empty(); }, 3000));
        EXPECT_EQ((std::vector<float>{1.0f, 1.0f}), Writes(m_sim, StationVar::LongLifeActive).back());
        EXPECT_TRUE(PumpUntil([&] { return text(IDC_LONGLIFE_START) == "Stopp"; }, 2000));
        EXPECT_TRUE(pDlg->GetDlgItem(IDC_LONGLIFE_ACTIVE)->IsWindowVisible());
        EXPECT_EQ("1800  s", text(IDC_LONGLIFE_PAUSE_LINEAR));
    }
    {
        SCOPED_TRACE("reset");
        MessageBoxes boxes;
        boxes.Expect(IDNO, "den laufenden Testzyklus zur");
        boxes.Expect(IDYES, "den laufenden Testzyklus zur");
        press(IDC_LONGLIFE_RESET);
        PumpMessages(600);
        EXPECT_TRUE(Writes(m_sim, StationVar::LongLifeResetFirst).empty());
        EXPECT_EQ(1u, Writes(m_sim, StationVar::LongLifeActive).size());
        press(IDC_LONGLIFE_RESET);
        ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::LongLifeActive).size() == 2; }, 3000));
        ASSERT_EQ(1u, Writes(m_sim, StationVar::LongLifeResetFirst).size());
        EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}),
                  Writes(m_sim, StationVar::LongLifeResetFirst).back());
        EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), Writes(m_sim, StationVar::LongLifeActive).back());
        EXPECT_TRUE(PumpUntil([&] { return text(IDC_LONGLIFE_START) == "Start"; }, 2000));
    }
    {
        SCOPED_TRACE("closed while running");
        press(IDC_LONGLIFE_START);
        ASSERT_TRUE(PumpUntil([&] { return Writes(m_sim, StationVar::LongLifeActive).size() == 3; }, 3000));
        EXPECT_EQ((std::vector<float>{1.0f, 1.0f}), Writes(m_sim, StationVar::LongLifeActive).back());
        press(IDCANCEL);
        ASSERT_TRUE(PumpUntil([&] { return pView->LongLifeDlg() == NULL; }, 2000));
        EXPECT_EQ(0, StateOf(pView, ID_LONGLIFE_TEST).check);
        ASSERT_TRUE(PumpUntil([&] { return pView->GetMirroredVar(StationVar::ProgramState) == 7.0f; }, 3000))
            << "DAUERTEST";
        PumpMessages(1200);
        EXPECT_EQ(3u, Writes(m_sim, StationVar::LongLifeActive).size()) << "closing does not stop the test";
        EXPECT_EQ(7.0f, pView->GetMirroredVar(StationVar::ProgramState));
    }
    // The command closes the window too.
    Command(pView, ID_LONGLIFE_TEST);
    ASSERT_TRUE(pView->LongLifeDlg() != NULL);
    Command(pView, ID_LONGLIFE_TEST);
    EXPECT_TRUE(pView->LongLifeDlg() == NULL);
}

// The recording's commands online: the export and the upload always, a download once the
// station is idle.
TEST_F(RecordingView, CommandStatesOnline)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    EXPECT_TRUE(StateOf(v.pView, ID_EXPORT_TABLE).enabled);
    // A download needs the station online and idle; an upload takes the document's values.
    ASSERT_TRUE(PumpUntil([&] { return v.pView->IsStationIdle() != FALSE; }, 5000));
    EXPECT_TRUE(StateOf(v.pView, ID_PROFILE_DOWNLOAD).enabled);
    EXPECT_TRUE(StateOf(v.pView, ID_PROFILE_UPLOAD).enabled);
    EXPECT_TRUE(StateOf(v.pView, ID_RECORD_CLEAR).enabled);
    for (UINT nId : {ID_QUICK_SAVE, ID_SETTINGS_LAYOUT, ID_SETTINGS_CURVES, ID_SETTINGS_SAMPLING,
                     ID_ANALYSE_CURSOR, ID_ANALYSE_ADD, ID_ANALYSE_DELETE_LAST, ID_ANALYSE_DELETE_ALL,
                     ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(StateOf(v.pView, nId).enabled) << nId;
    EXPECT_EQ(1, (int)v.pView->SendMessage(WM_VIEW_FULLSCREEN)) << "the frame's full-screen message";
}

// Between F8 and the link's close the service commands are greyed, so that their menu items and
// keys do nothing and ask for nothing; what the long-life window asks for meanwhile is refused
// with a message. Nothing reaches the station.
TEST_F(RecordingView, CommandsWhileTheLinkStopsAreRefusedAndSaySo)
{
    ViewInFrame& v = OpenOnline(m_sim, StationSimulator::kPort);
    CProbeView* pView = v.pView;
    const UINT service[] = {ID_FAN,
                            ID_PUMP,
                            ID_CALIBRATE,
                            ID_BOTTOM_HEATER,
                            ID_STATION_CLOCK_SET,
                            ID_STATION_CLOCK_RESET,
                            ID_STATION_SERIAL,
                            ID_STATION_HOURS,
                            ID_PROFILE_DOWNLOAD};
    ASSERT_TRUE(PumpUntil([&] { return pView->IsStationIdle() != FALSE; }, 5000));
    for (UINT nId : service)
        EXPECT_TRUE(StateOf(pView, nId).enabled) << nId;
    // No messages are dispatched from here on until the end: the worker's close waits unseen.
    Command(pView, ID_COMMUNICATION);
    ASSERT_TRUE(pView->IsOnline()) << "online until the link is closed";
    for (UINT nId : service)
        EXPECT_FALSE(StateOf(pView, nId).enabled) << nId;
    EXPECT_TRUE(StateOf(pView, ID_COMMUNICATION).enabled);

    {
        SCOPED_TRACE("greyed");
        MessageBoxes boxes; // none expected
        // A dialog that opened all the same is answered, and fails the test.
        SerialNumberPromptAnswer prompt;
        DialogAnswer hours;
        hours.nControl = IDC_HOURS_TOP;
        for (UINT nId : service)
        {
            if (nId == ID_STATION_SERIAL)
                prompt.Arm();
            if (nId == ID_STATION_HOURS)
                hours.Arm();
            Command(pView, nId);
        }
        EXPECT_FALSE(prompt.bSeen);
        EXPECT_FALSE(hours.bSeen);
    }
    for (WPARAM nJob : {(WPARAM)JobLongLifeStart, (WPARAM)JobLongLifeReset, (WPARAM)JobLongLifeParameters})
    {
        SCOPED_TRACE(nJob);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Die Kommunikation wird gerade beendet.");
        DialogAnswer parameters;
        parameters.nControl = IDC_PAUSE_LINEAR_SPIN;
        parameters.Arm();
        pView->SendMessage(WM_COMM_LONGLIFE_JOB, nJob);
        EXPECT_EQ(0u, boxes.Pending());
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ("Die Kommunikation wird gerade beendet.\nDer Befehl wird daher nicht ausgef\xFChrt.",
                  boxes.Shown().back().text);
        EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.Shown().back().type & MB_ICONMASK);
        EXPECT_FALSE(parameters.bSeen);
    }
    EXPECT_EQ(0, StateOf(pView, ID_BOTTOM_HEATER).check) << "the switch did not change";

    ASSERT_TRUE(PumpUntil([&] { return !pView->IsOnline(); }, 5000));
    PumpMessages(300);
    for (int nVariable : {(int)StationVar::Fan, (int)StationVar::Pump, (int)StationVar::CalibrateTrigger,
                          (int)StationVar::Energy, (int)StationVar::ClockFirst, (int)StationVar::SerialNumber,
                          (int)StationVar::OperatingTimeFirst, (int)StationVar::LongLifeActive})
        EXPECT_TRUE(Writes(m_sim, nVariable).empty()) << nVariable;
}
