/*
 * Drives one device form: a command handler queues a numbered job for the shared worker, and the
 * worker's posted messages come back to handlers that refill the texts, offsets and indicators.
 * m_bLinkOn is the gate, as a command is queued only while it is set. The protocol object is
 * shared with the worker thread, so calls on it after its creation take its read or write lock.
 * OnInitialUpdate builds the object before it starts the threads; OnDestroy ends the link while
 * the window still exists, and the destructor then waits for the worker before deleting the
 * object.
 */
#include "station/pendix/PendixView.h"
#include "StationIds.h"
#include "DataExchange.h"
#include "station/link/CommThreads.h"
#include "station/pendix/PendixServices.h"
#include "uilib/common/LoadSysColorBitmap.h"
#include "ResourceText.h"

IMPLEMENT_DYNCREATE(CPendixView, CFormView)

BEGIN_MESSAGE_MAP(CPendixView, CFormView)
ON_COMMAND(ID_PENDIX_LINK, OnToggleLink)
ON_UPDATE_COMMAND_UI(ID_PENDIX_LINK, OnUpdateToggleLink)
ON_COMMAND(ID_PENDIX_SERIAL_NUMBER, OnSerialNumber)
ON_UPDATE_COMMAND_UI(ID_PENDIX_SERIAL_NUMBER, OnUpdateLinkCommand)
ON_COMMAND(ID_PENDIX_RESET, OnReset)
ON_UPDATE_COMMAND_UI(ID_PENDIX_RESET, OnUpdateLinkCommand)
ON_COMMAND(ID_PENDIX_SET_CLOCK, OnSetClock)
ON_UPDATE_COMMAND_UI(ID_PENDIX_SET_CLOCK, OnUpdateLinkCommand)
ON_COMMAND(ID_PENDIX_CALIBRATE, OnCalibrate)
ON_UPDATE_COMMAND_UI(ID_PENDIX_CALIBRATE, OnUpdateCalibrate)
ON_COMMAND(ID_PENDIX_LOAD_TEMPERATURES, OnLoadTemperatures)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PENDIX_CHANNEL1, IDC_PENDIX_CHANNEL1 + 7, OnChannelButton)
ON_MESSAGE(WM_PENDIX_TICK, OnTick)
ON_MESSAGE(WM_PENDIX_STATUS, OnStatus)
ON_MESSAGE(WM_PENDIX_IDENTITY, OnIdentity)
ON_MESSAGE(WM_PENDIX_CLOSED, OnClosed)
ON_MESSAGE(WM_PENDIX_BROKEN, OnBroken)
ON_MESSAGE(WM_COMM_PORT_ERROR, OnPortError)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// The text controls in the order of the view's text fields.
const UINT g_textControls[CPendixView::textFieldCount] = {
    1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155,
    1156, 1157, 1158, 1163, 1164, 1165, 1174, 1175, 1176, 1177, 1178, 1179,
};

// The status texts and the controls that show them.
struct DisplayEntry
{
    UINT nControl;
    CPendixStdComBase::StatusText text;
};
// Every control listed here must also be in g_textControls, because FillDisplay uses the TextIndex
// result as an array index without checking it.
const DisplayEntry g_display[] = {
    {IDC_PENDIX_CLOCK, CPendixStdComBase::textClock},
    {IDC_PENDIX_SERIAL, CPendixStdComBase::textSerialNumber},
    {IDC_PENDIX_SOFTWARE, CPendixStdComBase::textSoftwareVersion},
    {IDC_PENDIX_ANALOG_VERSION, CPendixStdComBase::textAnalogVersion},
    {IDC_PENDIX_DIGITAL_VERSION, CPendixStdComBase::textDigitalVersion},
    {IDC_PENDIX_BATTERY, CPendixStdComBase::textBatteryVoltage},
    {IDC_PENDIX_TEMPERATURE, CPendixStdComBase::textInternalTemperature},
    {IDC_PENDIX_CLOCK_500HZ, CPendixStdComBase::textCounter500Hz},
    {IDC_PENDIX_CLOCK_2HZ, CPendixStdComBase::textCounter2Hz},
    {IDC_PENDIX_MAX_TEMPERATURE, CPendixStdComBase::textMaxInternalTemperature},
    {IDC_PENDIX_FREE_MEMORY, CPendixStdComBase::textFreeMemory},
    {IDC_PENDIX_ANALOG_MEMORY, CPendixStdComBase::textAnalogMemorySize},
    {IDC_PENDIX_CONTACT_MEMORY, CPendixStdComBase::textContactMemorySize},
    {IDC_PENDIX_PACKET_LENGTH, CPendixStdComBase::textPacketLength},
    {IDC_PENDIX_ANALOG_VALUES, CPendixStdComBase::textAnalogValues},
    {IDC_PENDIX_CONTACT_VALUES, CPendixStdComBase::textContactValues},
};

// The offset edits of channels 0 to 7.
const UINT g_offsetControls[CPendixStdComBase::channelCount] = {1166, 1167, 1180, 1181,
                                                                1182, 1183, 1184, 1185};

// Indicator pairs: the good control shows while the state is good, the bad one otherwise.
struct IndicatorEntry
{
    UINT nGood;
    UINT nBad;
    // Called by FillDisplay with the read lock held, so it must not take the write lock itself.
    BOOL (*good)(const CPendixStdComBase& com);
};
const IndicatorEntry g_indicators[] = {
    {IDC_PENDIX_BATTERY_GOOD, IDC_PENDIX_BATTERY_BAD,
     [](const CPendixStdComBase& c) -> BOOL { return !c.IsBatteryLow(); }},
    {IDC_PENDIX_TEMPERATURE_GOOD, IDC_PENDIX_TEMPERATURE_BAD,
     [](const CPendixStdComBase& c) -> BOOL { return c.GetStatus().dwTemperatureWarning == 0; }},
    {IDC_PENDIX_DATA_OVERFLOW_GOOD, IDC_PENDIX_DATA_OVERFLOW_BAD,
     [](const CPendixStdComBase& c) -> BOOL { return c.GetStatus().dwDataOverflow == 0; }},
    {IDC_PENDIX_CONTACT_OVERFLOW_GOOD, IDC_PENDIX_CONTACT_OVERFLOW_BAD,
     [](const CPendixStdComBase& c) -> BOOL { return c.GetStatus().dwContactOverflow == 0; }},
    {IDC_PENDIX_ANALOG_OVERFLOW_GOOD, IDC_PENDIX_ANALOG_OVERFLOW_BAD,
     [](const CPendixStdComBase& c) -> BOOL { return c.GetStatus().dwAnalogOverflow == 0; }},
};

// Position of a control in g_textControls, which is also its index in m_strText: 1143 gives 0, and
// 1163 gives 16 because the ids jump after 1158. An unlisted control gives -1, which callers do
// not test for.
int TextIndex(UINT nControl)
{
    for (int i = 0; i < CPendixView::textFieldCount; ++i)
        if (g_textControls[i] == nControl)
            return i;
    return -1;
}

} // namespace

// Acquires nothing: interface, protocol object, threads and event come in OnInitialUpdate, so a
// view destroyed before that has only null pointers to delete.
CPendixView::CPendixView()
    : CFormView(IDD_PENDIX_FORM), m_nTickPhase(0), m_pCom(NULL), m_pStopEvent(NULL), m_dwRate(baudRate),
      m_bLinkOn(FALSE), m_bCalibrating(FALSE), m_bThreadsStarted(FALSE)
{
    memset(m_nOffset, 0, sizeof m_nOffset);
}

// StopPendixThreads also gives back this view's count as a thread user, so it may run only if
// StartPendixThreads did. Otherwise just the link is released.
CPendixView::~CPendixView()
{
    if (m_bThreadsStarted)
        StopPendixThreads(m_pCom, GetStopEvent(), stopWaitMs);
    else if (m_pCom)
        ReleasePendixLink(m_pCom);
    // Queued records hold this raw pointer and the event's handle, so both may go only after the
    // link has been released above.
    delete m_pCom;
    delete m_pStopEvent;
}

// The members are the master copy of the form: each UpdateData(FALSE) rewrites all texts and
// offsets from them, not just those that changed.
void CPendixView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    for (int i = 0; i < textFieldCount; ++i)
        DDX_Text(pDX, g_textControls[i], m_strText[i]);
    for (int n = 0; n < CPendixStdComBase::channelCount; ++n)
        DDX_Text(pDX, g_offsetControls[n], m_nOffset[n]);
}

void CPendixView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    GetPendixServices().pfnSetPendixViewOpen(TRUE);
    // A button that already has a window is left alone, so it is not attached twice.
    for (int n = 0; n < CPendixStdComBase::channelCount; ++n)
        if (m_channelButtons[n].m_hWnd == NULL &&
            m_channelButtons[n].Attach(IDC_PENDIX_CHANNEL1 + n,
                                       tessaron::foundation::SECBitmapButton::imageOnly, IDB_CONFIRM, this))
            m_channelButtons[n].SetDrawOption(TRUE);
    LoadIndicatorImages();
    EnableCalibrationControls();
    CreateLink();
    // Without an interface m_pCom stays NULL. The view then opens without threads or event, and
    // ToggleLink does nothing.
    if (m_pCom)
    {
        StartPendixThreads();
        m_bThreadsStarted = TRUE;
        if (m_pStopEvent == NULL)
            m_pStopEvent = new CEvent(FALSE, FALSE);
    }
    // No status has been read yet, so these two pairs start as good until the first status reply
    // sets them.
    ShowIndicator(IDC_PENDIX_BATTERY_GOOD, IDC_PENDIX_BATTERY_BAD, TRUE);
    ShowIndicator(IDC_PENDIX_TEMPERATURE_GOOD, IDC_PENDIX_TEMPERATURE_BAD, TRUE);
}

void CPendixView::LoadIndicatorImages()
{
    // Both images must load before any control is touched; if either fails, the template's images
    // all stay. The bitmaps are members because the controls go on using the handles after this
    // method returns.
    if (!tessaron::foundation::SECLoadSysColorBitmap(m_bitmapGood, MAKEINTRESOURCE(IDB_STATE_GOOD)) ||
        !tessaron::foundation::SECLoadSysColorBitmap(m_bitmapBad, MAKEINTRESOURCE(IDB_STATE_BAD)))
        return;
    for (const IndicatorEntry& entry : g_indicators)
        for (UINT nID : {entry.nGood, entry.nBad})
        {
            HGDIOBJ hImage = nID == entry.nGood ? m_bitmapGood.GetSafeHandle() : m_bitmapBad.GetSafeHandle();
            // The template's own image goes: the control made it, we replace it.
            HGDIOBJ hOld = (HGDIOBJ)SendDlgItemMessage(nID, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hImage);
            if (hOld && hOld != hImage)
                ::DeleteObject(hOld);
        }
}

// Leaves m_pCom NULL when no interface is granted, after telling the user. An existing object is
// kept, since queued jobs may point to it.
void CPendixView::CreateLink()
{
    if (m_pCom)
        return;
    STRUCT_SERIAL_INTERFACE serial;
    serial.bUsbDevice = FALSE;
    if (!GetPendixServices().pfnAcquireSerialInterface(serial, this, TRUE, LoadText(IDS_PENDIX_DEVICE_TEXT)))
    {
        MessageBox(LoadText(IDS_PENDIX_NO_INTERFACE), LoadText(IDS_SERIAL_INTERFACE_TITLE),
                   MB_ICONEXCLAMATION);
        return;
    }
    m_strPortName = serial.strPortName;
    m_strDeviceName = serial.strDevice;
    // The device speaks at its own rate only; the rest of the line is the interface's.
    m_pCom = new CPendixStdComBase((DWORD)serial.nPortNumber, m_dwRate, (DWORD)serial.nDataBits,
                                   (DWORD)serial.nStopBits, (DWORD)serial.nParity, (DWORD)serial.nProtocol,
                                   serial.bUsbDevice);
}

// The stop job cannot go this way, as the flag is already cleared when it is queued. FALSE can
// also mean that the queue did not take the record within its 100 ms time-out.
BOOL CPendixView::QueuePendixCommand(DWORD dwCode, const DWORD* pParams, DWORD dwArgument, int nCount)
{
    if (!m_bLinkOn || m_pCom == NULL)
        return FALSE;
    return QueuePendixJob(m_pCom, dwCode, pParams, dwArgument, nCount, m_hWnd, GetStopEvent());
}

// Switching on queues 1 (clear old failures), 0 (close the port) and 2 (identify), in that order,
// so identification starts from a clean state. Switching off only queues the stop job; the worker
// closes the port later.
void CPendixView::ToggleLink()
{
    if (m_bLinkOn)
    {
        // Must come before m_bLinkOn is cleared: the jobs that end the calibration would otherwise
        // be refused by QueuePendixCommand.
        if (m_bCalibrating)
            ToggleCalibration();
        // The link is off from here on: nothing more is queued behind the stop job, and the tick
        // stops coming.
        m_bLinkOn = FALSE;
        QueuePendixStopJob(m_pCom, m_hWnd, GetStopEvent());
    }
    else if (m_pCom)
    {
        // Set before the first command, or all three would be refused. The window is registered
        // before them too, because the worker requeues a failed job only for a registered window.
        m_bLinkOn = TRUE;
        m_failureBoxes.LinkBack();
        RegisterPendixWindow(m_hWnd);
        QueuePendixCommand(1, NULL, 0, 0);
        QueuePendixCommand(0, NULL, 0, 0);
        QueuePendixCommand(2, NULL, 0, 0);
    }
}

// The device's switch runs opposite to m_bCalibrating: entering queues job 8,
// SetCalibration(FALSE), and leaving queues job 7, SetCalibration(TRUE), followed by job 9, which
// sends the offsets.
void CPendixView::ToggleCalibration()
{
    if (m_bCalibrating)
    {
        QueuePendixCommand(7, NULL, 0, 0);
        QueuePendixCommand(9, NULL, 0, 0);
    }
    else
        QueuePendixCommand(8, NULL, 0, 0);
    m_bCalibrating = !m_bCalibrating;
    EnableCalibrationControls();
}

void CPendixView::EnableCalibrationControls()
{
    for (int n = 0; n < CPendixStdComBase::channelCount; ++n)
    {
        if (CWnd* pButton = GetDlgItem(IDC_PENDIX_CHANNEL1 + n))
            pButton->EnableWindow(m_bCalibrating);
        if (CWnd* pEdit = GetDlgItem(g_offsetControls[n]))
            pEdit->EnableWindow(m_bCalibrating);
    }
}

void CPendixView::ShowIndicator(UINT nGood, UINT nBad, BOOL bGood)
{
    if (CWnd* pGood = GetDlgItem(nGood))
        pGood->ShowWindow(bGood ? SW_SHOW : SW_HIDE);
    if (CWnd* pBad = GetDlgItem(nBad))
        pBad->ShowWindow(bGood ? SW_HIDE : SW_SHOW);
}

// For a link the worker has already given up. It has closed the port and removed this object's
// jobs by then, so no stop job is queued, unlike in ToggleLink.
void CPendixView::LinkOff()
{
    m_bLinkOn = FALSE;
    UnregisterPendixWindow(m_hWnd);
}

void CPendixView::OnToggleLink()
{
    ToggleLink();
}

void CPendixView::OnUpdateToggleLink(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bLinkOn);
}

void CPendixView::OnUpdateLinkCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bLinkOn);
}

// The range test is a negated "inside" test so that NaN, which fails every comparison, is refused
// as well. 65535 passes, 65536 does not.
void CPendixView::OnSerialNumber()
{
    float fNumber = 1.0f;
    if (!GetPendixServices().pfnAskSerialNumber(this, &fNumber))
        return;
    // The device keeps 16 bits: a larger number would be written cut off and then be reported as
    // a broken link.
    if (!(fNumber >= 0.0f && fNumber < 65536.0f))
    {
        MessageBox(LoadText(IDS_PENDIX_SERIAL_RANGE), NULL, MB_ICONEXCLAMATION);
        return;
    }
    // The float travels packed in a parameter word and job 4 unpacks it with CommJobFloat. This is
    // the one job that is retried: tries 0 to 3 may run it, and a record that comes back with 4 is
    // reported as a broken link.
    DWORD dwParam = CommJobWord(fNumber);
    QueuePendixCommand(4, &dwParam, 0, 1);
}

void CPendixView::OnReset()
{
    QueuePendixCommand(5, NULL, 0, 0);
}

void CPendixView::OnSetClock()
{
    QueuePendixCommand(6, NULL, 0, 0);
}

void CPendixView::OnCalibrate()
{
    ToggleCalibration();
}

void CPendixView::OnUpdateCalibrate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bLinkOn);
    pCmdUI->SetCheck(m_bCalibrating);
}

// This command has no update handler, so it can arrive with the link off; QueuePendixCommand then
// drops it. Job 10 posts no message on success.
void CPendixView::OnLoadTemperatures()
{
    QueuePendixCommand(10, NULL, 0, 0);
}

// Works on the object directly instead of through a job. The worker holds the same write lock
// while it runs a job, so a click may wait until that job ends.
void CPendixView::OnChannelButton(UINT nID)
{
    if (m_pCom == NULL || !m_bCalibrating)
        return;
    CSWMRGuard::CWriteLock lock(*m_pCom);
    m_pCom->CaptureChannelOffset((int)(nID - IDC_PENDIX_CHANNEL1));
}

LRESULT CPendixView::OnTick(WPARAM, LPARAM)
{
    // The status once a second: every fourth tick.
    if (m_nTickPhase == 0)
        QueuePendixCommand(3, NULL, 0, 0);
    // The phase runs 0, 1, 2, 3, 0. It is not reset when the link goes off, so after switching on
    // again the first status request may come up to three ticks later.
    m_nTickPhase = (m_nTickPhase + 1) % 4;
    return 0;
}

// The caller must have checked m_pCom. The read lock is held throughout, so texts, offsets and
// indicators come from one consistent state, not from the middle of a job.
void CPendixView::FillDisplay()
{
    CSWMRGuard::CReadLock lock(*m_pCom);
    for (const DisplayEntry& entry : g_display)
        m_strText[TextIndex(entry.nControl)] = m_pCom->GetStatusText(entry.text);
    for (int n = 0; n < CPendixStdComBase::channelCount; ++n)
    {
        m_strText[TextIndex(IDC_PENDIX_TE1 + n)] = m_pCom->FormatChannelTemperature(n);
        int nLive = 0;
        BOOL bCaptured = m_pCom->GetChannelOffset(n, &nLive);
        // Outside calibration the offset shows 0; during it, the live value until the channel is
        // captured. After that no branch applies and the last value shown stays: with 12 displayed
        // at the capture, a later live value of 15 leaves 12.
        if (!m_bCalibrating)
            m_nOffset[n] = 0;
        else if (!bCaptured)
            m_nOffset[n] = nLive;
    }
    for (const IndicatorEntry& entry : g_indicators)
        ShowIndicator(entry.nGood, entry.nBad, entry.good(*m_pCom));
}

// The message carries no data; the values are read from the object now and may be newer than the
// job that posted it. UpdateData runs after FillDisplay has let go of the lock, so redrawing does
// not hold up the worker.
LRESULT CPendixView::OnStatus(WPARAM, LPARAM)
{
    if (m_pCom == NULL)
        return 0;
    FillDisplay();
    UpdateData(FALSE);
    return 0;
}

LRESULT CPendixView::OnIdentity(WPARAM, LPARAM)
{
    if (m_pCom == NULL)
        return 0;
    {
        // The inner block ends the lock before UpdateData.
        CSWMRGuard::CReadLock lock(*m_pCom);
        m_strText[TextIndex(IDC_PENDIX_IDENTITY)] = m_pCom->GetIdentification();
    }
    UpdateData(FALSE);
    return 0;
}

LRESULT CPendixView::OnClosed(WPARAM, LPARAM)
{
    // The link went off when the stop job was queued. A link switched on again since then keeps
    // its port; otherwise the port is closed, under the lock, as the worker may be inside a job.
    if (m_pCom == NULL || m_bLinkOn)
        return 0;
    // After a stop job the worker has already closed the port. When that job could not be queued,
    // QueuePendixStopJob posted this message itself, and the port is closed here.
    CSWMRGuard::CWriteLock lock(*m_pCom);
    m_pCom->ClosePort();
    return 0;
}

// The link goes off before the box is shown, since a message box keeps dispatching messages and
// ticks would go on queueing status jobs. The worker sends 240 for a USB link whose port is
// unavailable.
LRESULT CPendixView::OnBroken(WPARAM wParam, LPARAM)
{
    LinkOff();
    m_failureBoxes.ShowLinkLost(wParam == 240 ? IDS_PENDIX_USB_BROKEN : IDS_PENDIX_BROKEN, MB_OK);
    return 0;
}

// wParam is the transfer error the worker took from the object. It is posted ahead of
// WM_PENDIX_BROKEN from the same job.
LRESULT CPendixView::OnPortError(WPARAM wParam, LPARAM)
{
    m_failureBoxes.ShowPortError((DWORD)wParam);
    return 0;
}

// The link must end here, while m_hWnd is still valid for unregistering and for the stop job. With
// the link already off, setting the event spares the destructor its wait of up to 5000 ms.
void CPendixView::OnDestroy()
{
    if (m_bLinkOn)
        ToggleLink();
    else if (m_pStopEvent)
        m_pStopEvent->SetEvent();
    GetPendixServices().pfnReleaseSerialInterface(this);
    GetPendixServices().pfnSetPendixViewOpen(FALSE);
    CFormView::OnDestroy();
}
