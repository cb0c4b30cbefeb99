// The live status in the state bar, with the whole program against the simulated station: the
// displays, texts and lamps the station's values give, expert mode, a recording from a file, and
// the dialog filling the bar when its edge is dragged.
#include "AppObject.h"
#include "AppIds.h"
#include "BoxCounter.h"
#include "FirstStart.h"
#include "StationWrites.h"
#include "app/IRControlView.h"
#include "app/IRStatusDlg.h"
#include "app/MainFrame.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureGrid.h"
#include "station/record/MeasureValueDlg.h"
#include "app/MeasureTableWnd.h"
#include "uilib/frames/docking/DockBar.h"
#include "ScrollBarInput.h"
#include <functional>

using namespace testing_support;

namespace
{

// A display's text as it shows: in capitals.
std::string DisplayText(CIRStatusDlg::Display nDisplay)
{
    CString strText = CIRStatusDlg::GetDisplay(nDisplay).GetText();
    strText.MakeUpper();
    return (LPCSTR)strText;
}

class StatusWindow : public FirstStart
{
  protected:
    void TearDown() override
    {
        FirstStart::TearDown();
        ::DeleteFileA(ExpertWorkspaceFile().c_str());
        // Later tests of the process configure the program without starting it again.
        App().m_lpCmdLine = (LPTSTR) "";
        App().m_bExpertMode = FALSE;
    }
    static std::string ExpertWorkspaceFile()
    {
        return std::string(CConfig::GetModuleDirectory()) + "VAZovIni.wsp";
    }
    // The program started as a user does, the station simulated with these options; returns when
    // the first recording polls the station.
    void StartWith(const std::string& options, bool bExpert = false)
    {
        ::DeleteFileA(ExpertWorkspaceFile().c_str());
        ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, options));
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "FirstStart", 0);
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "AutoRecord", 2);
        App().m_lpCmdLine = (LPTSTR)(bExpert ? "-expert" : "");
        ASSERT_TRUE(App().InitInstance());
        m_pFrame = dynamic_cast<CMainFrame*>(App().m_pMainWnd);
        ASSERT_TRUE(m_pFrame != NULL);
        m_pDlg = m_pFrame->GetStateWnd().GetStatusDlg();
        ASSERT_TRUE(m_pDlg != NULL && m_pDlg->m_hWnd != NULL);
        m_pView = ActiveRecording(m_pFrame);
        ASSERT_TRUE(m_pView != NULL);
        ASSERT_TRUE(PumpUntil([&] { return m_pView->IsRegisteredForTicks(); }, 10000));
    }
    std::string Text(UINT nID) const
    {
        CString strText;
        if (CWnd* pControl = m_pDlg->GetDlgItem(nID))
            pControl->GetWindowText(strText);
        return (LPCSTR)strText;
    }
    bool Shown(UINT nID) const
    {
        CWnd* pControl = m_pDlg->GetDlgItem(nID);
        return pControl != NULL && (pControl->GetStyle() & WS_VISIBLE) != 0;
    }
    // The lamp's state; a pair showing both or neither fails.
    bool Lit(UINT nOffId, UINT nOnId) const
    {
        EXPECT_NE(Shown(nOffId), Shown(nOnId)) << "lamp " << nOnId;
        return Shown(nOnId);
    }
    // Every lamp shows the cross.
    void ExpectNoLampLit() const
    {
        const UINT lamps[][2] = {{IDC_LAMP_PUMP_OFF, IDC_LAMP_PUMP_ON},
                                 {IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON},
                                 {IDC_LAMP_PIPETTE_OFF, IDC_LAMP_PIPETTE_ON},
                                 {IDC_LAMP_SWIVEL_OFF, IDC_LAMP_SWIVEL_ON},
                                 {IDC_LAMP_TOP_OFF, IDC_LAMP_TOP_ON},
                                 {IDC_LAMP_BOTTOM_OFF, IDC_LAMP_BOTTOM_ON},
                                 {IDC_LAMP_CALIBRATION_OFF, IDC_LAMP_CALIBRATION_ON}};
        for (const auto& lamp : lamps)
            EXPECT_FALSE(Lit(lamp[0], lamp[1])) << lamp[1];
    }
    bool ShowsLiveValues(const char* temperature = "25.0C") const
    {
        return DisplayText(CIRStatusDlg::TemperatureDisplay) == temperature &&
               Text(IDC_STATUS_VERSION) == "1.71";
    }
    // The displays' dashes, no texts and no lamp lit.
    bool ShowsNoStation() const
    {
        return DisplayText(CIRStatusDlg::TemperatureDisplay) == "---.-C" &&
               DisplayText(CIRStatusDlg::StateDisplay) == "-----" &&
               DisplayText(CIRStatusDlg::MessageDisplay) == "-----" && Text(IDC_STATUS_VERSION).empty() &&
               Text(IDC_STATUS_SERIAL).empty() && !Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON);
    }
    CIRStatusDlg* m_pDlg = NULL;
};

TEST_F(StatusWindow, ShowsTheStationWithinTwoSeconds)
{
    StartWith("");
    const ULONGLONG start = NowMs();
    EXPECT_TRUE(PumpUntil([&] { return ShowsLiveValues() && Text(IDC_STATUS_SERIAL) == "1000"; }, 2500))
        << "after " << NowMs() - start << " ms";
    EXPECT_EQ("25.0C", DisplayText(CIRStatusDlg::TemperatureDisplay));
    EXPECT_EQ("BEREIT", DisplayText(CIRStatusDlg::StateDisplay));
    EXPECT_EQ("-----", DisplayText(CIRStatusDlg::MessageDisplay));
    EXPECT_EQ("1.71", Text(IDC_STATUS_VERSION));
    EXPECT_EQ("1000", Text(IDC_STATUS_SERIAL));
    EXPECT_EQ("1", Text(IDC_STATUS_PROGRAM));
    EXPECT_EQ("TE-Sensor", Text(IDC_STATUS_SENSOR));
    ExpectNoLampLit(); // nothing running
    // Outside expert mode the expert group stays hidden though values came.
    for (UINT nID : {IDC_STATUS_EXPERT_GROUP, IDC_STATUS_MODULE_TIME, IDC_STATUS_MODULE_TIME_LABEL,
                     IDC_STATUS_IR_HOURS, IDC_STATUS_TOP_HOURS, IDC_STATUS_LP_TEMPERATURE, IDC_STATUS_PM})
        EXPECT_FALSE(Shown(nID)) << nID;
}

// Station values preset in the simulator and what the dialog makes of them.
TEST_F(StatusWindow, StationValuesReachTheLampsAndDisplays)
{
    const struct
    {
        std::string options;
        UINT nOffId, nOnId; // the lamp looked at
        bool bLit;
        const char* message;
        const char* state;
    } cases[] = {
        {PresetVars({{StationVar::SensorFactorTE, "1.1"}}), IDC_LAMP_CALIBRATION_OFF, IDC_LAMP_CALIBRATION_ON,
         true, "-----", "BEREIT"},
        {PresetVars({{StationVar::SensorType, "1"}, {StationVar::SensorFactorIR, "0.9"}}),
         IDC_LAMP_CALIBRATION_OFF, IDC_LAMP_CALIBRATION_ON, true, "-----", "BEREIT"},
        {PresetVars({{StationVar::Message, "0"}, {StationVar::BottomHeaterActive, "1"}}), IDC_LAMP_BOTTOM_OFF,
         IDC_LAMP_BOTTOM_ON, true, "INNENTEMP", "FEHLER"},
        // the bottom heater switched on without energy stays dark
        {PresetVars(
             {{StationVar::Message, "0"}, {StationVar::BottomHeaterActive, "1"}, {StationVar::Energy, "0"}}),
         IDC_LAMP_BOTTOM_OFF, IDC_LAMP_BOTTOM_ON, false, "INNENTEMP", "FEHLER"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.options);
        StartWith(c.options);
        if (c.bLit)
        {
            EXPECT_TRUE(PumpUntil([&] { return Lit(c.nOffId, c.nOnId); }, 2500));
        }
        EXPECT_TRUE(PumpUntil([&] { return DisplayText(CIRStatusDlg::MessageDisplay) == c.message; }, 2500));
        EXPECT_EQ(c.state, DisplayText(CIRStatusDlg::StateDisplay));
        if (!c.bLit)
        {
            PumpMessages(300);
            EXPECT_FALSE(Lit(c.nOffId, c.nOnId));
        }
        TearDown();
        SetUp();
    }
    // The IR sensor's calibration is variable 5: variable 4 then does not light the lamp.
    StartWith(PresetVars({{StationVar::SensorType, "1"}, {StationVar::SensorFactorTE, "1.1"}}));
    EXPECT_TRUE(PumpUntil([&] { return Text(IDC_STATUS_SENSOR) == "IR-Sensor"; }, 2500));
    PumpMessages(300);
    EXPECT_FALSE(Lit(IDC_LAMP_CALIBRATION_OFF, IDC_LAMP_CALIBRATION_ON));
}

TEST_F(StatusWindow, ProcessLampsFollowTheStation)
{
    StartWith("--process");
    // Heating: the heater and the arm are in.
    EXPECT_TRUE(PumpUntil([&] { return Lit(IDC_LAMP_TOP_OFF, IDC_LAMP_TOP_ON); }, 4000));
    EXPECT_TRUE(Lit(IDC_LAMP_SWIVEL_OFF, IDC_LAMP_SWIVEL_ON));
    EXPECT_FALSE(Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON));
    // At the end of the process the fan cools and the heater has swung out.
    EXPECT_TRUE(PumpUntil([&] { return Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON); }, 20000));
    EXPECT_EQ("PROZESSENDE", DisplayText(CIRStatusDlg::StateDisplay));
    EXPECT_FALSE(Lit(IDC_LAMP_TOP_OFF, IDC_LAMP_TOP_ON));
    EXPECT_FALSE(Lit(IDC_LAMP_SWIVEL_OFF, IDC_LAMP_SWIVEL_ON));
}

TEST_F(StatusWindow, ExpertModeShowsTheExpertDataAndPmFromFirmware171)
{
    const struct
    {
        const char* firmware;
        bool bPm;
    } cases[] = {{"1.71", true}, {"1.68", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firmware);
        StartWith(PresetVars({{StationVar::LPTemperature, "183.4"}}) + " --firmware " + c.firmware, true);
        // The operating hours come every second, with variables 52 and 53 from 1.71.
        EXPECT_TRUE(PumpUntil([&] { return Text(IDC_STATUS_IR_HOURS) == "2 h 5 min"; }, 3000));
        PumpMessages(1200);
        EXPECT_TRUE(Shown(IDC_STATUS_EXPERT_GROUP));
        EXPECT_TRUE(Shown(IDC_STATUS_LP_TEMPERATURE));
        EXPECT_EQ("183.4\xB0"
                  "C",
                  Text(IDC_STATUS_LP_TEMPERATURE));
        EXPECT_EQ("0 h 7 min", Text(IDC_STATUS_TOP_HOURS));
        EXPECT_EQ(8u, Text(IDC_STATUS_MODULE_TIME).size()) << Text(IDC_STATUS_MODULE_TIME);
        EXPECT_EQ(c.bPm, Shown(IDC_STATUS_PM));
        // At the bar's default size every shown control, the expert group last, lies within
        // the dialog the bar holds.
        CRect inside;
        m_pDlg->GetClientRect(&inside);
        m_pDlg->ClientToScreen(&inside);
        for (CWnd* pChild = m_pDlg->GetWindow(GW_CHILD); pChild != NULL;
             pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            if (!pChild->IsWindowVisible())
                continue;
            CRect rect;
            pChild->GetWindowRect(&rect);
            EXPECT_LE(rect.bottom, inside.bottom) << "control " << pChild->GetDlgCtrlID();
        }
        if (c.bPm)
        {
            // The station's tenths of a degree: 250 is the room's 25 degrees.
            EXPECT_EQ("25.0\xB0"
                      "C\nPm = 0.0",
                      Text(IDC_STATUS_PM));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(StatusWindow, ARecordingFromAFileShowsNoStation)
{
    StartWith("");
    ASSERT_TRUE(PumpUntil([&] { return ShowsLiveValues(); }, 2500));
    CMDIChildWnd* pLive = m_pFrame->MDIGetActive();
    const std::string path = TempFolder() + "\\status.hlv";
    ASSERT_TRUE(m_pView->GetDocument()->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(App().OpenDocumentFile(path.c_str()) != NULL);
    ASSERT_NE(pLive, m_pFrame->MDIGetActive());
    EXPECT_TRUE(PumpUntil([&] { return DisplayText(CIRStatusDlg::TemperatureDisplay) == "---.-C"; }, 1000));
    EXPECT_EQ("-----", DisplayText(CIRStatusDlg::StateDisplay));
    EXPECT_EQ("-----", DisplayText(CIRStatusDlg::MessageDisplay));
    PumpMessages(1200);
    EXPECT_EQ("---.-C", DisplayText(CIRStatusDlg::TemperatureDisplay));

    m_pFrame->MDIActivate(pLive);
    EXPECT_TRUE(PumpUntil([&] { return ShowsLiveValues(); }, 2500));
    ::DeleteFileA(path.c_str());
}

TEST_F(StatusWindow, TheDialogFillsTheBarWhenItsEdgeIsDragged)
{
    StartWith("");
    CStateWnd& bar = m_pFrame->GetStateWnd();
    ASSERT_TRUE(bar.IsWindowVisible());
    SECDockBar* pDock = dynamic_cast<SECDockBar*>(bar.m_pDockBar);
    ASSERT_TRUE(pDock != NULL);
    const SECDockBar::Splitter* pEdge = NULL;
    for (int i = 0; i < pDock->GetSplitterCount(); i++)
        if (pDock->GetSplitter(i)->m_nKind == SECDockBar::Splitter::kindRow)
            pEdge = pDock->GetSplitter(i);
    ASSERT_TRUE(pEdge != NULL);
    CRect before;
    bar.GetWindowRect(&before);

    CPoint pt = pEdge->m_rect.CenterPoint();
    pDock->ClientToScreen(&pt);
    Drag(pt, pt + CSize(-40, 0), 2);

    CRect after;
    bar.GetWindowRect(&after);
    EXPECT_NEAR(before.Width() + 40, after.Width(), 2);
    CRect inside, dialog;
    bar.CalcChildArea(inside);
    m_pDlg->GetWindowRect(&dialog);
    bar.ScreenToClient(&dialog);
    EXPECT_EQ(inside, dialog);
}

// Every shown control of the status dialog that lies outside what the bar's client area shows
// (in screen coordinates); their ids, none when all are inside.
std::string ControlsOutside(CStateWnd& bar, CIRStatusDlg* pDlg)
{
    CRect client;
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    std::string outside;
    for (CWnd* pChild = pDlg->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        if (!(pChild->GetStyle() & WS_VISIBLE))
            continue;
        CRect rect, shown;
        pChild->GetWindowRect(&rect);
        shown.IntersectRect(&rect, &client);
        if (shown != rect)
            outside += " " + std::to_string(pChild->GetDlgCtrlID());
    }
    return outside;
}

// "Statusfenster" dragged out of its dock by its gripper floats at its content's size: its client
// holds every group of the status dialog, the expert data included.
TEST_F(StatusWindow, TheFloatedBarHoldsEveryGroup)
{
    StartWith("", true);
    CStateWnd& bar = m_pFrame->GetStateWnd();
    ASSERT_TRUE(bar.IsWindowVisible());
    ASSERT_FALSE(bar.IsFloating());
    ASSERT_TRUE(m_pDlg->GetDlgItem(IDC_STATUS_EXPERT_GROUP)->IsWindowVisible());
    CRect client, inside;
    bar.GetClientRect(&client);
    bar.CalcChildArea(inside);
    ASSERT_GT(inside.top, client.top) << "the gripper strip above the dialog";
    CPoint pt(inside.CenterPoint().x, (client.top + inside.top) / 2);
    bar.ClientToScreen(&pt);
    CRect frame;
    m_pFrame->GetWindowRect(&frame);
    const CPoint ptEnd(frame.left + frame.Width() / 3, frame.top + 60);
    Drag(pt, ptEnd, 4);

    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ("", ControlsOutside(bar, m_pDlg));
    CRect dialog;
    bar.CalcChildArea(inside);
    m_pDlg->GetWindowRect(&dialog);
    bar.ScreenToClient(&dialog);
    EXPECT_EQ(inside, dialog) << "the dialog fills the floating bar";
}

// Whether the control's whole height lies in the dialog's client area (screen coordinates); the
// height is what the docked bar runs short of.
bool InClient(CIRStatusDlg* pDlg, UINT nID)
{
    CRect client, rect;
    pDlg->GetClientRect(&client);
    pDlg->ClientToScreen(&client);
    pDlg->GetDlgItem(nID)->GetWindowRect(&rect);
    return rect.top >= client.top && rect.bottom <= client.bottom;
}

// At a main window of 800 x 600 the docked bar is lower than the status dialog: the dialog's scroll
// bar, its thumb dragged with the mouse, brings the expert data's last line into sight and the
// temperature display back again.
TEST_F(StatusWindow, TheDockedBarScrollsToWhatItCannotShow)
{
    using namespace scroll_bar_input;
    StartWith("", true);
    m_pFrame->ShowWindow(SW_RESTORE);
    m_pFrame->SetWindowPos(NULL, 0, 0, 800, 600, SWP_NOZORDER);
    App().OnIdle(0);
    PumpMessages(100);
    CStateWnd& bar = m_pFrame->GetStateWnd();
    ASSERT_FALSE(bar.IsFloating());
    CRect inside, dialog;
    bar.CalcChildArea(inside);
    ASSERT_LT(inside.Height(), m_pDlg->GetContentSize().cy) << "the bar is lower than the dialog";
    m_pDlg->GetWindowRect(&dialog);
    bar.ScreenToClient(&dialog);
    EXPECT_EQ(inside, dialog) << "the dialog fills the bar";
    EXPECT_TRUE(InClient(m_pDlg, IDC_STATUS_TEMPERATURE));
    EXPECT_FALSE(InClient(m_pDlg, IDC_STATUS_LP_LABEL));
    m_pFrame->SetForegroundWindow();

    const VerticalBar atTop = VerticalBarOf(m_pDlg->m_hWnd);
    ASSERT_FALSE(atTop.bar.IsRectEmpty()) << "a scroll bar reaches the rest";
    DragThumbTo(atTop, atTop.bar.bottom + 20);
    PumpMessages(300);
    for (UINT nID : {IDC_STATUS_EXPERT_GROUP, IDC_STATUS_LP_LABEL, IDC_STATUS_LP_TEMPERATURE})
        EXPECT_TRUE(InClient(m_pDlg, nID)) << nID << " scrolled down";
    EXPECT_FALSE(InClient(m_pDlg, IDC_STATUS_TEMPERATURE));

    const VerticalBar atEnd = VerticalBarOf(m_pDlg->m_hWnd);
    DragThumbTo(atEnd, atEnd.bar.top - 20);
    PumpMessages(300);
    EXPECT_TRUE(InClient(m_pDlg, IDC_STATUS_TEMPERATURE)) << "scrolled back up";
}

// The wheel turns what is under the pointer while the recording keeps the focus: the status window
// and the table of measured values scroll, and back.
TEST_F(StatusWindow, TheWheelScrollsTheStatusWindowAndTheValueTableUnderThePointer)
{
    StartWith("", true);
    m_pFrame->ShowWindow(SW_RESTORE);
    m_pFrame->SetWindowPos(NULL, 0, 0, 800, 600, SWP_NOZORDER);
    App().OnIdle(0);
    PumpMessages(100);
    ASSERT_TRUE(m_pDlg->GetStyle() & WS_VSCROLL) << "the bar is lower than the dialog";
    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabMeasureValues);
    CMeasureGrid& grid = m_pView->GetDocument()->GetMeasureValueDlg()->GetGrid();
    // More rows than the bar shows.
    const BOOL bLock = grid.GetParam()->m_bLockReadOnly;
    grid.GetParam()->m_bLockReadOnly = FALSE;
    grid.SetRowCount(200);
    grid.GetParam()->m_bLockReadOnly = bLock;
    PumpMessages(100);
    ASSERT_TRUE(grid.IsWindowVisible());
    m_pFrame->SetForegroundWindow();
    m_pView->SetFocus();
    ASSERT_EQ(m_pView->m_hWnd, ::GetFocus());

    // Posted to the window with the focus, as the system hands the wheel on.
    auto wheelOver = [&](CWnd* pWnd, int nDelta) {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        const CPoint pt = rect.CenterPoint();
        ::PostMessage(::GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)nDelta),
                      MAKELPARAM(pt.x, pt.y));
        PumpAsTheApplication(150);
    };
    struct Case
    {
        const char* name;
        CWnd* pWnd;
        std::function<int()> position;
    };
    const Case cases[] = {
        {"status window", m_pDlg, [&] { return m_pDlg->GetScrollPos(SB_VERT); }},
        {"value table", &grid, [&] { return (int)grid.GetTopRow(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int nStart = c.position();
        wheelOver(c.pWnd, -WHEEL_DELTA);
        EXPECT_GT(c.position(), nStart) << "down";
        wheelOver(c.pWnd, WHEEL_DELTA);
        EXPECT_EQ(nStart, c.position()) << "up again";
        // A touchpad's small turns: nothing until they make a whole notch.
        for (int i = 0; i < 2; i++)
        {
            wheelOver(c.pWnd, -WHEEL_DELTA / 3);
            EXPECT_EQ(nStart, c.position()) << "part of a notch";
        }
        wheelOver(c.pWnd, -WHEEL_DELTA / 3);
        EXPECT_GT(c.position(), nStart) << "a whole notch";
        wheelOver(c.pWnd, WHEEL_DELTA);
        EXPECT_EQ(nStart, c.position()) << "up again by a notch";
        EXPECT_EQ(m_pView->m_hWnd, ::GetFocus()) << "the focus stays";
    }
    // A window holding the mouse (a drag, an open drop-down list) keeps the wheel.
    m_pView->SetCapture();
    ASSERT_EQ(m_pView->m_hWnd, ::GetCapture());
    const int nStart = m_pDlg->GetScrollPos(SB_VERT);
    wheelOver(m_pDlg, -WHEEL_DELTA);
    EXPECT_EQ(nStart, m_pDlg->GetScrollPos(SB_VERT)) << "the status window stays";
    ::ReleaseCapture();
}

// The bar's background: its inside is erased in the button face colour. The window class's brush
// is swapped for another colour meanwhile, so only the bar's own fill can give the button face.
TEST_F(StatusWindow, TheBarErasesItsInsideInTheButtonFace)
{
    StartWith("");
    CStateWnd& bar = m_pFrame->GetStateWnd();
    CRect client, inside;
    bar.GetClientRect(&client);
    bar.CalcChildArea(inside);
    ASSERT_FALSE(inside.IsRectEmpty());
    const COLORREF kBefore = RGB(0, 128, 255), kClassBrush = RGB(255, 0, 255);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(face, kBefore);
    ASSERT_NE(face, kClassBrush);

    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, client.Width(), client.Height());
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    HBRUSH hBefore = ::CreateSolidBrush(kBefore);
    ::FillRect(hMem, &client, hBefore);
    HBRUSH hClass = ::CreateSolidBrush(kClassBrush);
    const ULONG_PTR oldBrush = ::SetClassLongPtrA(bar.m_hWnd, GCLP_HBRBACKGROUND, (LONG_PTR)hClass);
    const LRESULT lErased = bar.SendMessage(WM_ERASEBKGND, (WPARAM)hMem);
    ::SetClassLongPtrA(bar.m_hWnd, GCLP_HBRBACKGROUND, (LONG_PTR)oldBrush);
    EXPECT_TRUE(lErased);
    const POINT points[] = {{inside.left, inside.top},
                            {inside.right - 1, inside.top},
                            {inside.left, inside.bottom - 1},
                            {inside.right - 1, inside.bottom - 1},
                            {inside.CenterPoint().x, inside.CenterPoint().y}};
    for (const POINT& pt : points)
        EXPECT_EQ(face, ::GetPixel(hMem, pt.x, pt.y)) << pt.x << "," << pt.y;
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::DeleteObject(hBefore);
    ::DeleteObject(hClass);
}
} // namespace

// The recording closed: no station is active, and the window shows none, as after the start:
// the displays' dashes, every lamp's cross and no texts.
TEST_F(StatusWindow, ClosingTheRecordingLeavesNoStation)
{
    StartWith(PresetVars({{StationVar::Fan, "1"}}));
    ASSERT_TRUE(PumpUntil([&] { return ShowsLiveValues() && Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON); }, 2500));
    ASSERT_EQ("1000", Text(IDC_STATUS_SERIAL));
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    PumpMessages(300);
    ASSERT_TRUE(ActiveRecording(m_pFrame) == NULL);
    EXPECT_EQ("---.-C", DisplayText(CIRStatusDlg::TemperatureDisplay));
    EXPECT_EQ("-----", DisplayText(CIRStatusDlg::StateDisplay));
    EXPECT_EQ("-----", DisplayText(CIRStatusDlg::MessageDisplay));
    for (UINT nID : {IDC_STATUS_VERSION, IDC_STATUS_SENSOR, IDC_STATUS_PROGRAM, IDC_STATUS_SERIAL})
        EXPECT_EQ("", Text(nID)) << nID;
    ExpectNoLampLit();
}

// While the link is off, being switched off or lost, the window shows no station: the displays'
// dashes, every lamp's cross and no texts, not the last values as if live. The first reply of
// the link switched on again brings the values back.
TEST_F(StatusWindow, AnOffOrLostLinkShowsNoStationUntilTheFirstReply)
{
    StartWith(PresetVars({{StationVar::Fan, "1"}}));
    auto live = [&] { return ShowsLiveValues() && Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON); };
    auto noStation = [&] { return ShowsNoStation(); };
    const struct
    {
        const char* what;
        std::function<void(MessageBoxes&)> cut;
        bool bStationGone;
    } cases[] = {
        {"F8", [&](MessageBoxes&) { m_pView->SendMessage(WM_COMMAND, ID_COMMUNICATION); }, false},
        {"the station gone",
         [&](MessageBoxes& boxes) {
             // The port's own text first, then the program's.
             boxes.Expect(IDOK);
             boxes.Expect(IDOK, "Die Kommunikation \xFC"
                                "ber die Schnittstelle ist gest\xF6rt.");
             m_sim.Stop();
         },
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PumpUntil(live, 5000));
        {
            MessageBoxes boxes;
            c.cut(boxes);
            EXPECT_TRUE(PumpUntil([&] { return !m_pView->IsOnline(); }, 10000));
            EXPECT_EQ(0u, boxes.Pending());
        }
        EXPECT_TRUE(PumpUntil(noStation, 2000));
        PumpMessages(1500);
        EXPECT_TRUE(noStation()) << "still none a while later";
        ExpectNoLampLit();
        if (c.bStationGone)
        {
            ASSERT_TRUE(m_sim.Start(StationSimulator::kPort, PresetVars({{StationVar::Fan, "1"}})));
        }
        m_pView->SendMessage(WM_COMMAND, ID_COMMUNICATION);
        EXPECT_TRUE(PumpUntil(live, 5000)) << "back with the link";
    }
}

// A link switched on shows no station until the station answers: the recording activated
// meanwhile must not bring the port's last values back as if live. Until the check only the
// status window's own messages are dispatched, so the view has seen no answer of the link.
TEST_F(StatusWindow, ALinkSwitchedOnShowsNoStationBeforeTheStationAnswers)
{
    StartWith(PresetVars({{StationVar::Fan, "1"}}));
    ASSERT_TRUE(PumpUntil([&] { return ShowsLiveValues() && Lit(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON); }, 5000));
    m_pView->SendMessage(WM_COMMAND, ID_COMMUNICATION);
    ASSERT_TRUE(PumpUntil([&] { return !m_pView->IsOnline(); }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return ShowsNoStation(); }, 2000));
    // From here on the station hears but never answers.
    ASSERT_TRUE(
        m_sim.Start(StationSimulator::kPort, PresetVars({{StationVar::Fan, "1"}}) + " --fault silence"));
    CBoxCounter boxes; // the link's loss
    m_pView->SendMessage(WM_COMMAND, ID_COMMUNICATION);
    ASSERT_TRUE(m_pView->IsOnline());
    CFrameWnd* pChild = m_pView->GetParentFrame();
    ASSERT_TRUE(pChild != NULL);
    pChild->SetActiveView(NULL);
    pChild->SetActiveView(m_pView);
    const ULONGLONG start = NowMs();
    while (NowMs() - start < 500)
    {
        MSG msg;
        while (::PeekMessageA(&msg, m_pDlg->m_hWnd, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    ASSERT_TRUE(m_pView->IsOnline());
    EXPECT_TRUE(ShowsNoStation());
    ExpectNoLampLit();
    // The link's loss then changes nothing there.
    EXPECT_TRUE(PumpUntil([&] { return !m_pView->IsOnline(); }, 10000));
    PumpMessages(300);
    EXPECT_TRUE(ShowsNoStation());
}
