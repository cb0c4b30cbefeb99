// CIRStatusDlg: the shared status of the process, its collector and display threads, and the
// dialog that shows what they prepared.
#include "app/IRStatusDlg.h"
#include "AppIds.h"
#include "CriticalSection.h"
#include "SingleLock.h"
#include "Event.h"
#include "station/link/IRComBase.h"
#include "station/record/ApplicationValues.h"
#include "ResourceText.h"
#include "ScrollBarCode.h"
#include <algorithm>
#include <cstdlib>
#include <process.h>
#include <string.h>

// Shows the station's state through a chain of threads. SetComBase hands over a command layer and
// wakes the collector, which reads the layer into the shared s_status and posts WM_STATUS_UPDATE.
// On the dialog's thread OnStatusUpdate copies that snapshot into the text controls and lamps and
// wakes the three display threads, which put their texts on the displays. Source, layer use, texts
// and snapshot have a lock each. A layer must be withdrawn through SetComBase or ReleaseComBase
// before it goes away, since both wait for the collector. The scrolling methods keep the controls
// reachable in a small window.
IMPLEMENT_DYNAMIC(CIRStatusDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CIRStatusDlg, CMyDialog)
ON_MESSAGE(WM_STATUS_UPDATE, OnStatusUpdate)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace
{
// The threads, in the order they are started and stopped.
enum
{
    Collector,
    TemperatureThread,
    StateThread,
    MessageThread,
    ThreadCount
};

// Station variables of the snapshot, in its order.
const int s_snapshotVars[] = {
    StationVar::LPTemperature,
    StationVar::SensorFactorTE,
    StationVar::SensorFactorIR,
    StationVar::Energy,
    StationVar::Pipette,
    StationVar::SwivelArm,
    StationVar::Fan,
    StationVar::Pump,
    StationVar::BottomHeaterActive,
    StationVar::TopHeater,
    StationVar::TopHeaterTemperature,
    StationVar::Pm,
    StationVar::SensorType,
};
const int kSnapshotFloats = sizeof(s_snapshotVars) / sizeof(s_snapshotVars[0]);

// Texts of the snapshot.
enum
{
    ModuleTimeText,
    IRHoursText,
    TopHeaterHoursText,
    VersionText,
    ProgramText,
    SensorText,
    SerialText,
    SnapshotTexts
};

// The status of the process: one set, whichever dialog shows it.
struct CStatusShared
{
    CDigistring displays[CIRStatusDlg::DisplayCount];
    // Display texts, under textLock.
    CCriticalSection textLock;
    CString strTemperature;
    CString strMessage;
    CString strState;
    // The command layer read from, under sourceLock.
    CCriticalSection sourceLock;
    // Not owned: nothing here deletes it.
    CIRComBase* pComBase = NULL;
    // Held by the collector while it uses a layer: whoever drops a layer waits for it here.
    CCriticalSection layerInUse;
    // The snapshot, under snapshotLock.
    CCriticalSection snapshotLock;
    float fVars[kSnapshotFloats] = {};
    CString strTexts[SnapshotTexts];
    CEvent* pEvents[ThreadCount] = {};
    HANDLE hThreads[ThreadCount] = {};
    HWND hDialog = NULL;
    volatile LONG bStop = FALSE;
};

CStatusShared s_status;

// Finds a value by its station variable, so callers need not know the snapshot's order. A variable
// missing from s_snapshotVars reads as 0 without notice; a lamp or text that needs a new one needs
// an entry there first.
float SnapshotVar(const float* pVars, int nVariable)
{
    for (int i = 0; i < kSnapshotFloats; i++)
        if (s_snapshotVars[i] == nVariable)
            return pVars[i];
    return 0.0f;
}

// Does nothing for a thread without an event, so SetComBase and ResetDisplays may be called before
// StartThreads or after StopThreads.
void Wake(int nThread)
{
    if (s_status.pEvents[nThread] != NULL)
        s_status.pEvents[nThread]->SetEvent();
}

void WakeDisplays()
{
    Wake(TemperatureThread);
    Wake(StateThread);
    Wake(MessageThread);
}

// Waits for the thread's event; FALSE when it is to end.
BOOL WaitForWork(int nThread)
{
    ::WaitForSingleObject((HANDLE)*s_status.pEvents[nThread], INFINITE);
    return !s_status.bStop;
}

// Controls only expert mode shows.
const UINT s_expertControls[] = {IDC_STATUS_EXPERT_GROUP,
                                 IDC_STATUS_IR_HOURS_LABEL,
                                 IDC_STATUS_TOP_HOURS_LABEL,
                                 IDC_STATUS_LP_LABEL,
                                 IDC_STATUS_PM,
                                 IDC_STATUS_IR_HOURS,
                                 IDC_STATUS_TOP_HOURS,
                                 IDC_STATUS_LP_TEMPERATURE,
                                 IDC_STATUS_MODULE_TIME,
                                 IDC_STATUS_MODULE_TIME_LABEL};

const COLORREF kDisplayOff = RGB(52, 0, 0);
const COLORREF kDisplayOn = RGB(255, 0, 0);
const DWORD kDisplayStyle = DIGI_ROUNDED | DIGI_PROPORTIONAL;
} // namespace

CIRStatusDlg::CIRStatusDlg(CWnd* pParent)
    : CMyDialog(IDD_IR_STATUS, pParent), m_bSkipNext(FALSE), m_sizeContent(0, 0), m_scroll{0, 0},
      m_bFittingBars(FALSE)
{
    for (CEvent*& pEvent : s_status.pEvents)
        pEvent = NULL;
}

CIRStatusDlg::~CIRStatusDlg()
{
    StopThreads();
}

CDigistring& CIRStatusDlg::GetDisplay(Display nDisplay)
{
    return s_status.displays[nDisplay];
}

void CIRStatusDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STATUS_MODULE_TIME, m_strModuleTime);
    DDX_Text(pDX, IDC_STATUS_VERSION, m_strVersion);
    DDX_Text(pDX, IDC_STATUS_PROGRAM, m_strProgram);
    DDX_Text(pDX, IDC_STATUS_SENSOR, m_strSensor);
    DDX_Text(pDX, IDC_STATUS_SERIAL, m_strSerialNumber);
    DDX_Text(pDX, IDC_STATUS_IR_HOURS, m_strIRHours);
    DDX_Text(pDX, IDC_STATUS_TOP_HOURS, m_strTopHeaterHours);
    DDX_Text(pDX, IDC_STATUS_LP_TEMPERATURE, m_strLPTemperature);
    DDX_Text(pDX, IDC_STATUS_PM, m_strPm);
    // Attaches the process-wide display objects to this dialog's controls. A CWnd object stands
    // for one window at a time, so two open status dialogs could not share them.
    DDX_Control(pDX, IDC_STATUS_MESSAGE, s_status.displays[MessageDisplay]);
    DDX_Control(pDX, IDC_STATUS_STATE, s_status.displays[StateDisplay]);
    DDX_Control(pDX, IDC_STATUS_TEMPERATURE, s_status.displays[TemperatureDisplay]);
}

BOOL CIRStatusDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Before the measuring below, so that hidden expert controls do not count towards the size to
    // scroll.
    if (!CApplicationValues::IsExpertMode())
        for (UINT nID : s_expertControls)
            if (CWnd* pControl = GetDlgItem(nID))
                pControl->ShowWindow(SW_HIDE);
    // What must stay reachable: the controls shown, not the template's blank margin (a bar one
    // pixel narrower than the template would scroll for nothing).
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (pChild->GetStyle() & WS_VISIBLE)
        {
            CRect rect;
            pChild->GetWindowRect(&rect);
            ScreenToClient(&rect);
            m_sizeContent.cx = std::max(m_sizeContent.cx, rect.right);
            m_sizeContent.cy = std::max(m_sizeContent.cy, rect.bottom);
        }
    for (CDigistring& display : s_status.displays)
    {
        display.SetColors(kDisplayOff, kDisplayOn);
        display.ModifyDisplayStyle(0, kDisplayStyle);
    }
    s_status.displays[MessageDisplay].SetText(IDS_STATION_MSG_NONE);
    ShowLampsOff();
    // The threads start after data exchange has attached the displays, and before ResetDisplays,
    // whose wake-ups need the events.
    StartThreads();
    ResetDisplays(FALSE);
    return TRUE;
}

// ---- scrolling where the bar is smaller than the dialog

void CIRStatusDlg::OnSize(UINT nType, int cx, int cy)
{
    CMyDialog::OnSize(nType, cx, cy);
    FitScrollBars();
}

void CIRStatusDlg::FitScrollBars()
{
    // Showing or hiding a bar sizes the client again.
    if (m_bFittingBars || m_sizeContent.cx <= 0 || m_sizeContent.cy <= 0)
        return;
    m_bFittingBars = TRUE;
    CRect window;
    GetWindowRect(&window);
    // Compared with the window, not the client area: the client shrinks when a bar is shown, and
    // the answer would then depend on the bars already there.
    BOOL bVert = window.Height() < m_sizeContent.cy, bHorz = window.Width() < m_sizeContent.cx;
    // A bar shown takes room from the other direction.
    bVert = bVert || (bHorz && window.Height() - ::GetSystemMetrics(SM_CYHSCROLL) < m_sizeContent.cy);
    // Uses the bVert just settled. With 17-pixel bars, a 300 x 200 window and 290 x 210 of
    // content, the height calls for a vertical bar, which leaves 283 of the width, less than 290,
    // so the horizontal bar comes too. One pass is enough, since a bar found here implies the
    // other is on.
    bHorz = bHorz || (bVert && window.Width() - ::GetSystemMetrics(SM_CXVSCROLL) < m_sizeContent.cx);
    ShowScrollBar(SB_VERT, bVert);
    ShowScrollBar(SB_HORZ, bHorz);
    CRect client;
    GetClientRect(&client);
    const struct
    {
        int nBar;
        BOOL bShown;
        int nPage;
        int nContent;
    } bars[] = {{SB_VERT, bVert, client.Height(), m_sizeContent.cy},
                {SB_HORZ, bHorz, client.Width(), m_sizeContent.cx}};
    for (const auto& bar : bars)
    {
        // A window that has grown may leave the old position past the new end: 150 with 400 of
        // content and a page of 300 goes back to 100. A hidden bar scrolls to 0, or the content
        // would stay shifted with no bar to bring it back.
        ScrollContentTo(bar.nBar, bar.bShown ? std::min(m_scroll[bar.nBar], bar.nContent - bar.nPage) : 0);
        if (!bar.bShown)
            continue;
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // Windows lets the position go up to nMax - nPage + 1: content 400 and page 300 give 399 -
        // 300 + 1 = 100, just content less page. OnScrollBar works out its nLast the same way.
        si.nMax = bar.nContent - 1;
        si.nPage = (UINT)bar.nPage;
        si.nPos = m_scroll[bar.nBar];
        SetScrollInfo(bar.nBar, &si, TRUE);
    }
    m_bFittingBars = FALSE;
}

void CIRStatusDlg::ScrollContentTo(int nBar, int nPos)
{
    nPos = std::max(nPos, 0);
    // Old less new: going from 0 to 10 gives -10, which moves the content up. The child controls
    // move along with it.
    const int nDelta = m_scroll[nBar] - nPos;
    if (nDelta == 0)
        return;
    m_scroll[nBar] = nPos;
    ScrollWindowEx(nBar == SB_HORZ ? nDelta : 0, nBar == SB_VERT ? nDelta : 0, NULL, NULL, NULL, NULL,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SetScrollPos(nBar, nPos, TRUE);
}

void CIRStatusDlg::OnScrollBar(int nBar, UINT nSBCode)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    if (!GetScrollInfo(nBar, &si, SIF_ALL))
        return;
    const int nLine = 10;
    const int nLast = si.nMax - (int)si.nPage + 1;
    int nPos = si.nPos;
    if (!CScrollBarCode::Move(m_hWnd, nBar, nSBCode, nLine, (int)si.nPage, nLast, nPos))
        return;
    ScrollContentTo(nBar, std::min(nPos, nLast));
}

void CIRStatusDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A pointer means a scroll bar control sent the message; the window's own bars come with NULL.
    if (pScrollBar != NULL)
        CMyDialog::OnVScroll(nSBCode, nPos, pScrollBar);
    else
        OnScrollBar(SB_VERT, nSBCode);
}

void CIRStatusDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL)
        CMyDialog::OnHScroll(nSBCode, nPos, pScrollBar);
    else
        OnScrollBar(SB_HORZ, nSBCode);
}

// The wheel scrolls down (across when only the width is cut), the system's lines per whole notch.
BOOL CIRStatusDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const DWORD dwStyle = GetStyle();
    const int nBar = (dwStyle & WS_VSCROLL) ? SB_VERT : (dwStyle & WS_HSCROLL) ? SB_HORZ : -1;
    if (nBar < 0 || zDelta == 0 || (nFlags & MK_CONTROL) != 0)
        return CMyDialog::OnMouseWheel(nFlags, zDelta, pt);
    const UINT nLines = CWheelNotches::LinesPerNotch();
    const int nTurned = m_wheelNotches.Add(zDelta);
    const int nNotches = std::abs(nTurned);
    const BOOL bPage = nLines == WHEEL_PAGESCROLL;
    // Two notches at three lines each make six line steps; with the system set to page scrolling
    // they make two page steps. A turn short of a whole notch makes none, but still counts as
    // handled.
    const int nSteps = bPage ? nNotches : nNotches * (int)nLines;
    for (int i = 0; i < nSteps; i++)
        OnScrollBar(nBar,
                    nTurned < 0 ? (bPage ? SB_PAGEDOWN : SB_LINEDOWN) : (bPage ? SB_PAGEUP : SB_LINEUP));
    return TRUE;
}

// ---- the source

void CIRStatusDlg::SetComBase(CIRComBase* pComBase, BOOL bSkipNext)
{
    // This also sets m_bSkipNext, so that an update still queued from the old station does not
    // refill the emptied texts.
    if (pComBase == NULL)
        ResetDisplays(TRUE);
    // Sets the flag but does not clear it: passing FALSE keeps a skip that is still pending.
    if (bSkipNext)
        m_bSkipNext = TRUE;
    CIRComBase* pPrevious;
    {
        CSingleLock lock(&s_status.sourceLock, TRUE);
        pPrevious = s_status.pComBase;
        s_status.pComBase = pComBase;
    }
    // The lock is taken and let go in one statement, just to wait until the collector has finished
    // with the old layer. sourceLock must be free by then: the collector takes it while holding
    // layerInUse, and holding the two the other way round could deadlock.
    if (pPrevious != NULL && pPrevious != pComBase)
        CSingleLock wait(&s_status.layerInUse, TRUE);
    // Also the way to ask for a fresh reading: the same layer passed again skips the wait and
    // still wakes the collector.
    Wake(Collector);
}

void CIRStatusDlg::ReleaseComBase(CIRComBase* pComBase)
{
    if (pComBase == NULL)
        return;
    {
        CSingleLock lock(&s_status.sourceLock, TRUE);
        // Another layer may have taken its place already; that one must stay, and SetComBase did
        // the waiting when it replaced this one.
        if (s_status.pComBase != pComBase)
            return;
        s_status.pComBase = NULL;
    }
    // Once this is through, the collector no longer uses the layer, and the caller can let it go.
    CSingleLock wait(&s_status.layerInUse, TRUE);
}

CIRComBase* CIRStatusDlg::GetComBase()
{
    // The lock covers reading the pointer, not using it afterwards. The collector therefore holds
    // layerInUse from before this call until it is done with the layer.
    CSingleLock lock(&s_status.sourceLock, TRUE);
    return s_status.pComBase;
}

void CIRStatusDlg::ResetDisplays(BOOL bSkipNext)
{
    {
        CSingleLock lock(&s_status.textLock, TRUE);
        s_status.strTemperature = LoadText(IDS_STATUS_NO_TEMPERATURE);
        s_status.strMessage = LoadText(IDS_STATION_MSG_NONE);
        s_status.strState = s_status.strMessage;
    }
    WakeDisplays();
    for (CString* pText : {&m_strModuleTime, &m_strVersion, &m_strProgram, &m_strSensor, &m_strSerialNumber,
                           &m_strIRHours, &m_strTopHeaterHours, &m_strLPTemperature, &m_strPm})
        pText->Empty();
    m_bSkipNext = bSkipNext;
    // Without a station the window shows none: the texts go from the controls too, and the
    // lamps of the station that went (a closed recording's) show the cross again. Through the
    // window's own thread, as the source may be let go of on another.
    if (m_hWnd != NULL)
        ::PostMessage(m_hWnd, WM_STATUS_UPDATE, StatusShowsNoStation, 0);
}

void CIRStatusDlg::ShowLampsOff()
{
    ShowPumpState(0.0f);
    ShowFanState(0.0f);
    ShowPipetteState(0.0f);
    ShowSwivelArmState(0.0f);
    ShowTopHeaterState(0.0f);
    ShowBottomHeaterState(0.0f, 0.0f);
    // 1 is this lamp's off value, not 0: it shows a factor, and 1 means no correction.
    ShowCalibrationState(1.0f);
}

// ---- the threads

void CIRStatusDlg::StartThreads()
{
    // Auto-reset events: several wake-ups before a thread gets to run count as one, which is
    // enough because the thread then reads the latest values.
    for (CEvent*& pEvent : s_status.pEvents)
        if (pEvent == NULL)
            pEvent = new CEvent(FALSE, FALSE);
    // Flag and window handle are set before the threads start below, since the threads read both.
    s_status.bStop = FALSE;
    s_status.hDialog = m_hWnd;
    for (int n = 0; n < ThreadCount; n++)
        if (s_status.hThreads[n] == NULL)
            s_status.hThreads[n] = (HANDLE)_beginthreadex(
                NULL, 0, n == Collector ? CollectorThread : DisplayThread, (void*)(INT_PTR)n, 0, NULL);
}

void CIRStatusDlg::StopThreads()
{
    // Set before the wake-ups, so that a woken thread finds it and ends instead of working. The
    // events and the window handle go only after the wait for the threads, which still use them
    // until then.
    s_status.bStop = TRUE;
    for (int n = 0; n < ThreadCount; n++)
    {
        if (s_status.hThreads[n] == NULL)
            continue;
        Wake(n);
        ::WaitForSingleObject(s_status.hThreads[n], INFINITE);
        ::CloseHandle(s_status.hThreads[n]);
        s_status.hThreads[n] = NULL;
    }
    for (CEvent*& pEvent : s_status.pEvents)
    {
        delete pEvent;
        pEvent = NULL;
    }
    s_status.hDialog = NULL;
}

// Makes one pass over the layer per wake-up and goes back to waiting when there is none. The
// dialog is told by a posted message, not a sent one: its thread may be waiting for this one in
// StopThreads, and a sent message would leave both waiting for each other.
unsigned __stdcall CIRStatusDlg::CollectorThread(void*)
{
    while (WaitForWork(Collector))
    {
        CString strTemperature, strState, strMessage;
        {
            CSingleLock inUse(&s_status.layerInUse, TRUE);
            // Fetched once layerInUse is held. Fetched earlier, the layer could be withdrawn in
            // between, and whoever withdrew it would find the lock free and not wait.
            CIRComBase* pComBase = GetComBase();
            if (pComBase == NULL)
                continue;
            CSWMRGuard::CReadLock read(*pComBase);
            CSingleLock snapshot(&s_status.snapshotLock, TRUE);
            for (int i = 0; i < kSnapshotFloats; i++)
                s_status.fVars[i] = pComBase->GetCachedVar(s_snapshotVars[i]);
            CString* pTexts = s_status.strTexts;
            pTexts[ModuleTimeText] = pComBase->GetModuleTimeText();
            pTexts[IRHoursText] = pComBase->GetOperatingTimeText(0);
            pTexts[TopHeaterHoursText] = pComBase->GetOperatingTimeText(1);
            pTexts[VersionText] = pComBase->GetVersionText();
            pTexts[SensorText] = pComBase->GetSensorText();
            pTexts[ProgramText].Format("%lu", (unsigned long)pComBase->GetCachedVar(StationVar::Program));
            pTexts[SerialText].Format("%lu", (unsigned long)pComBase->GetCachedVar(StationVar::SerialNumber));
            strTemperature = pComBase->GetTemperatureText(TRUE);
            strState = pComBase->GetProgramText();
            strMessage = pComBase->GetMessageText();
        }
        {
            CSingleLock lock(&s_status.textLock, TRUE);
            s_status.strTemperature = strTemperature;
            s_status.strMessage = strMessage;
            s_status.strState = strState;
        }
        ::PostMessage(s_status.hDialog, WM_STATUS_UPDATE, 0, 0);
    }
    return 0;
}

// Serves one of the three displays, told apart by the thread number StartThreads passes as the
// parameter. The state display depends on two texts: while the station has a message it shows the
// error text in place of the program state.
unsigned __stdcall CIRStatusDlg::DisplayThread(void* pParam)
{
    const int nThread = (int)(INT_PTR)pParam;
    CDigistring& display = s_status.displays[nThread == TemperatureThread ? TemperatureDisplay
                                             : nThread == StateThread     ? StateDisplay
                                                                          : MessageDisplay];
    const CString strNoMessage = LoadText(IDS_STATION_MSG_NONE);
    const CString strError = LoadText(IDS_STATUS_ERROR);
    CString strShown;
    while (WaitForWork(nThread))
    {
        CString strText;
        {
            CSingleLock lock(&s_status.textLock, TRUE);
            if (nThread == TemperatureThread)
                strText = s_status.strTemperature;
            else if (nThread == MessageThread)
                strText = s_status.strMessage;
            else
                strText = s_status.strMessage != strNoMessage ? strError : s_status.strState;
        }
        // An unchanged text is not set again, so the frequent wake-ups leave the display alone.
        if (strcmp(strText, strShown) != 0)
        {
            display.SetText(strText);
            strShown = strText;
        }
    }
    return 0;
}

// ---- the update

LRESULT CIRStatusDlg::OnStatusUpdate(WPARAM wParam, LPARAM)
{
    if (wParam == StatusShowsNoStation)
    {
        ShowLampsOff();
        UpdateData(FALSE);
        return 0;
    }
    if (m_bSkipNext)
    {
        // Texts and lamps stay as they are this once; the displays still show the new values.
        m_bSkipNext = FALSE;
        WakeDisplays();
        return 0;
    }
    float fVars[kSnapshotFloats];
    {
        // Held just for the copying; the lamps below work from fVars, and the collector can
        // already write the next snapshot.
        CSingleLock lock(&s_status.snapshotLock, TRUE);
        memcpy(fVars, s_status.fVars, sizeof fVars);
        const CString* pTexts = s_status.strTexts;
        m_strVersion = pTexts[VersionText];
        m_strSensor = pTexts[SensorText];
        m_strProgram = pTexts[ProgramText];
        m_strSerialNumber = pTexts[SerialText];
        if (CApplicationValues::IsExpertMode())
        {
            m_strModuleTime = pTexts[ModuleTimeText];
            m_strIRHours = pTexts[IRHoursText];
            m_strTopHeaterHours = pTexts[TopHeaterHoursText];
            m_strLPTemperature.Format(LoadText(IDS_STATUS_LP_TEMPERATURE),
                                      (double)SnapshotVar(fVars, StationVar::LPTemperature));
            // -1 stands for no temperature and hides the control. Otherwise the value is scaled:
            // 2350 shows as 235.0.
            const float fTemperature = SnapshotVar(fVars, StationVar::TopHeaterTemperature);
            if (CWnd* pPm = GetDlgItem(IDC_STATUS_PM))
                pPm->ShowWindow(fTemperature == -1.0f ? SW_HIDE : SW_SHOW);
            // The station gives the top heater's temperature in tenths of a degree, as its curve
            // shows it.
            if (fTemperature != -1.0f)
                m_strPm.Format(LoadText(IDS_STATUS_PM), fTemperature * 0.1,
                               (double)SnapshotVar(fVars, StationVar::Pm));
        }
    }
    WakeDisplays();
    ShowPipetteState(SnapshotVar(fVars, StationVar::Pipette));
    ShowPumpState(SnapshotVar(fVars, StationVar::Pump));
    ShowFanState(SnapshotVar(fVars, StationVar::Fan));
    ShowSwivelArmState(SnapshotVar(fVars, StationVar::SwivelArm));
    ShowBottomHeaterState(SnapshotVar(fVars, StationVar::BottomHeaterActive),
                          SnapshotVar(fVars, StationVar::Energy));
    ShowTopHeaterState(SnapshotVar(fVars, StationVar::TopHeater));
    // The factor follows the sensor in use: a type above 0 takes the IR one, any other the TE one.
    ShowCalibrationState(SnapshotVar(fVars, StationVar::SensorType) > 0.0f
                             ? SnapshotVar(fVars, StationVar::SensorFactorIR)
                             : SnapshotVar(fVars, StationVar::SensorFactorTE));
    UpdateData(FALSE);
    return 0;
}

// ---- the lamps

void CIRStatusDlg::ShowLamp(UINT nOffId, UINT nOnId, BOOL bActive)
{
    // A lamp is a pair of controls of which one is shown; one missing from the dialog is passed
    // over.
    if (CWnd* pOff = GetDlgItem(nOffId))
        pOff->ShowWindow(bActive ? SW_HIDE : SW_SHOW);
    if (CWnd* pOn = GetDlgItem(nOnId))
        pOn->ShowWindow(bActive ? SW_SHOW : SW_HIDE);
}

void CIRStatusDlg::ShowPumpState(float fValue)
{
    ShowLamp(IDC_LAMP_PUMP_OFF, IDC_LAMP_PUMP_ON, fValue != 0.0f);
}

void CIRStatusDlg::ShowFanState(float fValue)
{
    ShowLamp(IDC_LAMP_FAN_OFF, IDC_LAMP_FAN_ON, fValue != 0.0f);
}

void CIRStatusDlg::ShowPipetteState(float fValue)
{
    ShowLamp(IDC_LAMP_PIPETTE_OFF, IDC_LAMP_PIPETTE_ON, fValue != 0.0f);
}

void CIRStatusDlg::ShowSwivelArmState(float fValue)
{
    ShowLamp(IDC_LAMP_SWIVEL_OFF, IDC_LAMP_SWIVEL_ON, fValue != 0.0f);
}

void CIRStatusDlg::ShowTopHeaterState(float fValue)
{
    ShowLamp(IDC_LAMP_TOP_OFF, IDC_LAMP_TOP_ON, fValue != 0.0f);
}

void CIRStatusDlg::ShowBottomHeaterState(float fActive, float fEnergy)
{
    // Active alone is not enough: with an energy of 0 the lamp stays off.
    ShowLamp(IDC_LAMP_BOTTOM_OFF, IDC_LAMP_BOTTOM_ON, fActive != 0.0f && fEnergy > 0.0f);
}

void CIRStatusDlg::ShowCalibrationState(float fValue)
{
    // Lit by any factor other than exactly 1, so 1.05 and 0.95 both light it.
    ShowLamp(IDC_LAMP_CALIBRATION_OFF, IDC_LAMP_CALIBRATION_ON, fValue != 1.0f);
}
