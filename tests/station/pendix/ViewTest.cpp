// The Pendix window in a test frame with a test document template, against the simulator: what
// it shows, its commands and their states, calibration, failures, and closing with the link on.
#include "DeviceSimulator.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MultiDocTemplate.h"
#include "StationIds.h"
#include "TestSupport.h"
#include "station/link/CommThreads.h"
#include "station/pendix/PendixDoc.h"
#include "station/pendix/PendixServices.h"
#include "station/pendix/PendixView.h"

using namespace testing_support;

namespace
{
// Carries the one document template, which the fixture later walks to find the documents that are
// still open.
class CPendixTestApp : public CWinApp
{
  public:
    CPendixTestApp() : CWinApp(_T("HelvonPendixTest"))
    {
    }
    CMultiDocTemplate* m_pTemplate = NULL;
};
// MFC expects one CWinApp object to exist before AfxWinInit runs. As a global it is constructed
// before main, so AfxGetApp finds it.
CPendixTestApp theApp;

class CTestMainFrame : public CMDIFrameWnd
{
};

// Brings MFC up once for the whole test program and takes it down after the last test. The tests
// share the main frame and the template, but not documents.
class AppEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        // Must come before the template and the frame: it gives MFC the instance and resource
        // handles that LoadFrame needs.
        AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
        theApp.m_pTemplate = new CMultiDocTemplate(IDR_PENDIXTYPE, RUNTIME_CLASS(CPendixDoc),
                                                   RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CPendixView));
        // The application takes over the template here and deletes it at its end, so TearDown
        // doesn't.
        theApp.AddDocTemplate(theApp.m_pTemplate);
        // On the heap, because a frame window deletes itself once its window is destroyed.
        CTestMainFrame* pFrame = new CTestMainFrame;
        // A failed ASSERT leaves SetUp at once. m_pMainWnd then stays NULL, which is why TearDown
        // tests it before destroying the window.
        ASSERT_TRUE(pFrame->LoadFrame(IDR_PENDIXTYPE));
        theApp.m_pMainWnd = pFrame;
        // A fixed size, shown on the screen: ClickAt uses the real mouse, and Visible is false for
        // controls inside a hidden frame.
        pFrame->SetWindowPos(NULL, 0, 0, 1000, 700, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOWNORMAL);
        pFrame->UpdateWindow();
    }
    void TearDown() override
    {
        // Documents go first, while the main frame that holds their child frames still exists.
        theApp.CloseAllDocuments(TRUE);
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
        // The frame object has deleted itself by now, so the pointer must not be kept.
        theApp.m_pMainWnd = NULL;
    }
};
// The initialiser does the registration before main runs the tests. Google Test owns and deletes
// the environment; the variable exists only to make the call happen.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// The application's side as the tests play it: a table of interfaces, the view-open flag and a
// scripted serial-number dialog.
struct FakeApplication
{
    // An entry with pOwner NULL is free. Acquire and Release change that field in place, so a test
    // can read here who holds a port.
    std::vector<STRUCT_SERIAL_INTERFACE> interfaces;
    BOOL bViewOpen = FALSE;
    // Counts the dialogs asked for, the cancelled ones too.
    int nAsked = 0;
    BOOL bAnswerOk = FALSE;
    float fAnswer = 1.0f;
};
// Global because the services are plain function pointers with no context argument through which a
// fixture could be passed.
FakeApplication g_app;

// Describes a free USB port: the empty initialiser leaves pOwner NULL, which Acquire requires.
STRUCT_SERIAL_INTERFACE PendixInterface(int nPort)
{
    STRUCT_SERIAL_INTERFACE serial = {};
    serial.dwBaudRate = 115200;
    serial.nDataBits = 8;
    serial.nParity = parityNone;
    serial.nStopBits = stopBitsOne;
    serial.nPortNumber = nPort;
    serial.strPortName.Format("COM%d", nPort);
    // Acquire searches for the wanted device name inside this text, so the name must stay part of
    // it.
    serial.strDescription = "Pendix2004 USB Serial Port";
    serial.bUseInterface = TRUE;
    serial.bUsbDevice = TRUE;
    return serial;
}

// Gives out the first free, enabled entry of the wanted kind whose description contains the device
// name. With none left it returns FALSE and leaves out untouched.
BOOL Acquire(STRUCT_SERIAL_INTERFACE& out, CWnd* pOwner, BOOL bUsb, LPCTSTR lpszDevice)
{
    for (STRUCT_SERIAL_INTERFACE& serial : g_app.interfaces)
        if (serial.pOwner == NULL && serial.bUseInterface && serial.bUsbDevice == bUsb &&
            serial.strDescription.Find(lpszDevice) >= 0)
        {
            // Set before the copy, so that the caller's copy also names its owner and the next
            // Acquire passes this entry over.
            serial.pOwner = pOwner;
            out = serial;
            return TRUE;
        }
    return FALSE;
}

// Frees the first entry held by this owner. An owner that holds none changes nothing, so a view
// that got no interface may call it too.
void Release(CWnd* pOwner)
{
    for (STRUCT_SERIAL_INTERFACE& serial : g_app.interfaces)
        if (serial.pOwner == pOwner)
        {
            serial.pOwner = NULL;
            return;
        }
}

void SetOpen(BOOL bOpen)
{
    g_app.bViewOpen = bOpen;
}

// Answers from the script without showing a dialog. The number is written only for OK, so after
// Cancel the caller keeps the value it passed in.
BOOL Ask(CWnd*, float* pfNumber)
{
    ++g_app.nAsked;
    if (g_app.bAnswerOk)
        *pfNumber = g_app.fAnswer;
    return g_app.bAnswerOk;
}

// Records what an update handler said.
class CStateUI : public CCmdUI
{
  public:
    // Stores the answer instead of passing it to a menu item or control, since there is none
    // behind this object. The base class's flag is set as its own Enable does.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override
    {
        m_nCheck = nCheck;
    }
    // Starts as TRUE, so a handler that never calls Enable reads as enabled, as a menu item would.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};

struct CommandState
{
    // False when no update handler was found; the other two fields then hold only the defaults of
    // CStateUI.
    bool handled;
    bool enabled;
    bool checked;
};

// Asks the view's update handler directly, the way MFC does before it shows a menu, so the state
// can be read without opening one.
CommandState StateOf(CPendixView* pView, UINT nID)
{
    CStateUI ui;
    ui.m_nID = nID;
    bool handled = pView->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL) != FALSE;
    // Only check state 1 counts as checked; the indeterminate state 2 reads as unchecked.
    return {handled, ui.m_bEnabled != FALSE, ui.m_nCheck == 1};
}

POINT CentreOfWindow(HWND hWnd)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A click of the real mouse, through the system's input queue.
void ClickAt(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT in[3] = {};
    in[0].type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen. With a width of 1920, x
    // = 960 becomes 960 * 65535 / 1919 = 32784, and the last pixel, 1919, becomes exactly 65535.
    in[0].mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in[0].mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].type = INPUT_MOUSE;
    // The button events carry no position and act where the cursor is, so the move must stand
    // first in the array. One SendInput call keeps other input from getting in between.
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].type = INPUT_MOUSE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, in, sizeof(INPUT));
    // The click arrives as messages of this thread's queue, so they must be dispatched before a
    // caller can look for the effect.
    PumpMessages(100);
}

// The control must exist in the view: the result of GetDlgItem is used without a test.
CString TextOf(CWnd* pView, UINT nID)
{
    CString text;
    pView->GetDlgItem(nID)->GetWindowText(text);
    return text;
}

// IsWindowVisible also asks for visible parents, so the answer means something only after Open has
// shown the frame.
bool Visible(CWnd* pView, UINT nID)
{
    return pView->GetDlgItem(nID)->IsWindowVisible() != FALSE;
}

// Puts the scripted services in place of the application's for one test, and afterwards checks
// that closing the views has left neither the worker nor the timer running.
class PendixView : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Starts afresh, so that no interface, owner or count is left from the test before.
        g_app = FakeApplication();
        PENDIX_SERVICES services = {Acquire, Release, SetOpen, Ask};
        m_previous = SetPendixServices(services);
    }
    void TearDown() override
    {
        // A test may have closed some of these itself, and a closed document has been deleted.
        // IsOpen is therefore asked before the pointer is used.
        for (CPendixDoc* pDoc : m_docs)
            if (IsOpen(pDoc))
                pDoc->OnCloseDocument();
        // Only after the documents are closed, because closing a view still calls the services to
        // release its interface and report itself closed.
        SetPendixServices(m_previous);
        EXPECT_FALSE(IsPendixWorkerRunning());
        EXPECT_FALSE(IsPendixTimerRunning());
    }
    // Compares addresses with the template's list and doesn't follow pDoc, so it may be given the
    // pointer of a deleted document.
    bool IsOpen(CPendixDoc* pDoc)
    {
        POSITION pos = theApp.m_pTemplate->GetFirstDocPosition();
        while (pos)
            if (theApp.m_pTemplate->GetNextDoc(pos) == pDoc)
                return true;
        return false;
    }
    CPendixView* Open()
    {
        // A NULL path makes a new, empty document together with its frame and view.
        CPendixDoc* pDoc = (CPendixDoc*)theApp.m_pTemplate->OpenDocumentFile(NULL);
        if (pDoc == NULL)
            return NULL;
        m_docs.push_back(pDoc);
        POSITION pos = pDoc->GetFirstViewPosition();
        CPendixView* pView = (CPendixView*)pDoc->GetNextView(pos);
        // Maximised, so that the channel buttons lie on the screen where ClickAt can reach them.
        pView->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
        PumpMessages(50);
        return pView;
    }
    // Sends rather than posts, so the view's handler has finished on return. Work it gave to the
    // worker may still be under way, which is why tests then wait with PumpUntil.
    void Command(CPendixView* pView, UINT nID)
    {
        pView->SendMessage(WM_COMMAND, nID, 0);
    }
    // Requests the device saw, as "49" or "4E 40 9C".
    static std::vector<std::string> Requests(const DeviceSimulator& sim)
    {
        // Keeps the received lines and cuts out the text between the brackets. In "rx [4E 40 9C]"
        // they stand at 3 and 12, so 12 - 3 - 1 = 8 characters are taken from position 4.
        std::vector<std::string> out;
        for (const std::string& line : sim.Log())
            if (line.compare(0, 3, "rx ") == 0)
                out.push_back(line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1));
        return out;
    }
    // Compares whole requests: "4E" does not count "4E 40 9C", so a request with data must be
    // given with its bytes.
    static int CountOf(const std::vector<std::string>& requests, const std::string& request)
    {
        int n = 0;
        for (const auto& r : requests)
            n += r == request;
        return n;
    }
    // Starts the device, enters its interface, opens the view and switches the link on, in that
    // order, because the view looks for an interface while it opens. A failed step gives NULL, so
    // callers assert the result first.
    CPendixView* OpenLinked(PendixSimulator& sim, const std::string& options = std::string(), int nPort = 0)
    {
        if (nPort == 0)
            nPort = PendixSimulator::kPort;
        if (!sim.Start(nPort, options))
            return NULL;
        g_app.interfaces.push_back(PendixInterface(nPort));
        CPendixView* pView = Open();
        if (pView == NULL)
            return NULL;
        Command(pView, ID_PENDIX_LINK);
        // The identity text is the sign that the device has answered. The first status read may
        // still be to come.
        if (!PumpUntil([&] { return !TextOf(pView, IDC_PENDIX_IDENTITY).IsEmpty(); }, 5000))
            return NULL;
        return pView;
    }
    PENDIX_SERVICES m_previous = {};
    // In the order of opening, so front and back name the first and the latest view. Closed
    // documents stay listed.
    std::vector<CPendixDoc*> m_docs;
};

TEST_F(PendixView, ShowsTheDevicesStateFromTheSimulator)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(
        sim, "--serial 4711 --battery 552 --warning 0 --overflow 0,1,0 --memory 64,4096,42,7,12,34");
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(g_app.bViewOpen);
    // PendixInterface forms the name from the port number, so this text holds only while kPort is
    // 8.
    EXPECT_EQ("COM8", pView->GetPortName());
    EXPECT_EQ(CString("  Pendix2004 V1.2 Simulator"), TextOf(pView, IDC_PENDIX_IDENTITY));
    ASSERT_TRUE(PumpUntil([&] { return !TextOf(pView, IDC_PENDIX_SERIAL).IsEmpty(); }, 3000))
        << "a tick read the status";
    // The memory options are all different numbers, so a value shown in the wrong field is
    // noticed. Padding and trailing blanks are part of the texts. The degree sign ends its own
    // literal because "\xB0C" would be read as one escape, C being a hex digit.
    const struct
    {
        UINT control;
        const char* text;
    } shown[] = {
        {IDC_PENDIX_SERIAL, "4711"},
        {IDC_PENDIX_SOFTWARE, "1.2 "},
        {IDC_PENDIX_DIGITAL_VERSION, "1.1 "},
        {IDC_PENDIX_ANALOG_VERSION, "1.0 "},
        {IDC_PENDIX_BATTERY, "3.56 V"},
        {IDC_PENDIX_TE1, "249.9  \xB0"
                         "C"},
        {IDC_PENDIX_TE1 + 1, "42.7  \xB0"
                             "C"},
        {IDC_PENDIX_FREE_MEMORY, "00007"},
        {IDC_PENDIX_ANALOG_MEMORY, "00042"},
        {IDC_PENDIX_CONTACT_MEMORY, "04096"},
        {IDC_PENDIX_PACKET_LENGTH, "64"},
        {IDC_PENDIX_CONTACT_VALUES, "12"},
        {IDC_PENDIX_ANALOG_VALUES, "34"},
        {IDC_PENDIX_TEMPERATURE, "25.8  \xB0"
                                 "C"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(CString(s.text), TextOf(pView, s.control)) << s.control;
    // the device's clock: hours, minutes and seconds of the host's time
    CString clock = TextOf(pView, IDC_PENDIX_CLOCK);
    EXPECT_EQ(8, clock.GetLength());
    EXPECT_EQ(':', clock[2]);
    // indicators: battery low (552), no temperature warning, the contact overflow set
    EXPECT_TRUE(Visible(pView, IDC_PENDIX_BATTERY_BAD));
    EXPECT_FALSE(Visible(pView, IDC_PENDIX_BATTERY_GOOD));
    EXPECT_TRUE(Visible(pView, IDC_PENDIX_TEMPERATURE_GOOD));
    EXPECT_FALSE(Visible(pView, IDC_PENDIX_TEMPERATURE_BAD));
    // The option 0,1,0 sets only the middle flag, the contact overflow; the data and analog ones
    // stay good.
    EXPECT_TRUE(Visible(pView, IDC_PENDIX_DATA_OVERFLOW_GOOD));
    EXPECT_TRUE(Visible(pView, IDC_PENDIX_CONTACT_OVERFLOW_BAD));
    EXPECT_FALSE(Visible(pView, IDC_PENDIX_CONTACT_OVERFLOW_GOOD));
    EXPECT_TRUE(Visible(pView, IDC_PENDIX_ANALOG_OVERFLOW_GOOD));
    // the status is read once a second
    size_t reads = CountOf(Requests(sim), "49");
    // At one read a second, 2.1 s hold two or three reads. The limits below also accept one, for a
    // slow machine.
    PumpMessages(2100);
    size_t later = CountOf(Requests(sim), "49");
    EXPECT_GE(later - reads, 1u);
    EXPECT_LE(later - reads, 3u);
}

TEST_F(PendixView, MenuStatesFollowLinkAndCalibration)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(sim);
    ASSERT_NE(nullptr, pView);
    // These four need a link, so they are checked as a group, first enabled and then disabled.
    const UINT linkCommands[] = {ID_PENDIX_SERIAL_NUMBER, ID_PENDIX_RESET, ID_PENDIX_SET_CLOCK,
                                 ID_PENDIX_CALIBRATE};
    EXPECT_TRUE(StateOf(pView, ID_PENDIX_LINK).checked);
    for (UINT id : linkCommands)
        EXPECT_TRUE(StateOf(pView, id).enabled) << id;
    EXPECT_FALSE(StateOf(pView, ID_PENDIX_CALIBRATE).checked);
    EXPECT_FALSE(StateOf(pView, ID_PENDIX_LOAD_TEMPERATURES).handled) << "no update handler";
    // The same command starts and ends a calibration; the check mark shows which of the two comes
    // next.
    Command(pView, ID_PENDIX_CALIBRATE);
    EXPECT_TRUE(StateOf(pView, ID_PENDIX_CALIBRATE).checked);
    Command(pView, ID_PENDIX_LINK); // ends the calibration, then the link
    EXPECT_FALSE(StateOf(pView, ID_PENDIX_LINK).checked);
    EXPECT_FALSE(StateOf(pView, ID_PENDIX_CALIBRATE).checked);
    for (UINT id : linkCommands)
        EXPECT_FALSE(StateOf(pView, id).enabled) << id;
    // a tick with the link off queues nothing
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pView->GetStopEvent(), 5000));
    // The device may log a request after the worker has finished with it. Waiting until the
    // offsets are the last entry settles the log, so the count taken next doesn't grow by itself.
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::vector<std::string> requests = Requests(sim);
            return !requests.empty() && requests.back().compare(0, 2, "4F") == 0;
        },
        3000))
        << "the calibration's end reached the device";
    size_t before = Requests(sim).size();
    // Ticks are sent by hand because the timer no longer serves this view. SendMessage returns
    // after the handler, so the queue can be checked at once.
    for (int i = 0; i < 8; ++i)
        pView->SendMessage(WM_PENDIX_TICK, 0, 0);
    EXPECT_EQ(0, GetPendixJobQueue().GetCount());
    PumpMessages(300);
    EXPECT_EQ(before, Requests(sim).size());
    EXPECT_FALSE(IsPendixWindowRegistered(pView->m_hWnd)) << "no ticks for a view without a link";
}

TEST_F(PendixView, WithoutAFreeInterfaceEveryDeviceCommandIsDisabled)
{
    MessageBoxes boxes;
    // Must be in place before Open, since the view raises this box while it is being created.
    boxes.Expect(IDOK, "kein freies Pendix USB Interface");
    CPendixView* pView = Open();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(0u, boxes.Pending());
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Serielle Schnittstelle", boxes.Shown()[0].caption);
    // Compares the icon bits alone, so the buttons of the box are left open.
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.Shown()[0].type & MB_ICONMASK);
    EXPECT_EQ(nullptr, pView->GetProtocol());
    // one control of each indicator pair shows: the good one until a status says otherwise
    for (UINT good : {IDC_PENDIX_BATTERY_GOOD, IDC_PENDIX_TEMPERATURE_GOOD, IDC_PENDIX_DATA_OVERFLOW_GOOD,
                      IDC_PENDIX_CONTACT_OVERFLOW_GOOD, IDC_PENDIX_ANALOG_OVERFLOW_GOOD})
    {
        EXPECT_TRUE(Visible(pView, good)) << good;
        // Relies on the resource numbers: the bad control of each pair has the number just below
        // its good one. Renumbering them breaks this check.
        EXPECT_FALSE(Visible(pView, good - 1)) << good - 1;
    }
    // Without an interface there is no protocol object, and the command must leave the link off
    // rather than start the worker.
    Command(pView, ID_PENDIX_LINK);
    EXPECT_FALSE(pView->IsLinkOn());
    for (UINT id : {ID_PENDIX_SERIAL_NUMBER, ID_PENDIX_RESET, ID_PENDIX_SET_CLOCK, ID_PENDIX_CALIBRATE})
        EXPECT_FALSE(StateOf(pView, id).enabled) << id;
    EXPECT_FALSE(IsPendixWorkerRunning());
    m_docs.back()->OnCloseDocument();
    EXPECT_FALSE(g_app.bViewOpen);
    EXPECT_EQ(1u, boxes.Shown().size()) << "shown once";
}

TEST_F(PendixView, CalibrationCapturesClickedChannelsAndSendsThemOnLinkOff)
{
    PendixSimulator sim;
    // The second channel reads 100 where the others, but for the third, read 581. Its offset is
    // expected as 100 - 581 = -481.
    CPendixView* pView = OpenLinked(sim, "--channels 581,100,600,581,581,581,581,581");
    ASSERT_NE(nullptr, pView);
    ASSERT_TRUE(PumpUntil([&] { return !TextOf(pView, IDC_PENDIX_SERIAL).IsEmpty(); }, 3000));
    CWnd* pButton = pView->GetDlgItem(IDC_PENDIX_CHANNEL1 + 1);
    ASSERT_NE(nullptr, pButton);
    EXPECT_FALSE(pButton->IsWindowEnabled()) << "disabled while not calibrating";
    EXPECT_EQ(CString("0"), TextOf(pView, IDC_PENDIX_OFFSET2));

    Command(pView, ID_PENDIX_CALIBRATE);
    EXPECT_TRUE(pButton->IsWindowEnabled());
    ASSERT_TRUE(PumpUntil([&] { return TextOf(pView, IDC_PENDIX_OFFSET2) == "-481"; }, 3000))
        << "the live value";
    ClickAt(CentreOfWindow(pButton->m_hWnd));
    int nOffset = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The worker uses the same protocol object, so it is read under its guard. The lock
            // lasts for one look and is free while messages are dispatched, or the capture
            // couldn't get in.
            CSWMRGuard::CReadLock lock(*pView->GetProtocol());
            return pView->GetProtocol()->GetChannelOffset(1, &nOffset) != FALSE;
        },
        2000))
        << "the click captured the channel";
    EXPECT_EQ(-481, nOffset);

    // Taken after the capture and before the link goes off, so the slice below begins with what
    // switching off causes.
    size_t before = Requests(sim).size();
    Command(pView, ID_PENDIX_LINK);
    EXPECT_FALSE(pView->IsLinkOn());
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pView->GetStopEvent(), 5000));
    // The offsets get no reply: the device may log them after the worker has moved on.
    std::vector<std::string> requests;
    // The result is not tested here: if the offsets don't come in time, the size check below fails
    // instead.
    PumpUntil(
        [&] {
            requests = Requests(sim);
            return requests.size() > before && requests.back().compare(0, 2, "4F") == 0;
        },
        2000);
    std::vector<std::string> after(requests.begin() + before, requests.end());
    // status reads may come first; then 'K', the offsets, and nothing after the stop job
    while (!after.empty() && after.front() == "49")
        after.erase(after.begin());
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ("4B", after[0]);
    // After 4F come eight offsets of two bytes, low byte first. For the second channel -481 is
    // 65536 - 481 = 65055 = 0xFE1F, sent as 1F FE; channels that were not captured send zero.
    EXPECT_EQ("4F 00 00 1F FE 00 00 00 00 00 00 00 00 00 00 00 00", after[1]);
    EXPECT_FALSE(pView->GetProtocol()->IsPortOpen());
    // a click while not calibrating captures nothing
    ClickAt(CentreOfWindow(pView->GetDlgItem(IDC_PENDIX_CHANNEL1 + 2)->m_hWnd));
    PumpMessages(100);
    EXPECT_FALSE(pView->GetProtocol()->GetChannelOffset(2, &nOffset));
}

// Readings that change with every status read: a captured channel's field stays as it was shown
// when it was clicked, an uncaptured one goes on following its channel.
TEST_F(PendixView, CapturedChannelKeepsItsShownValueWhileTheOthersFollow)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(sim, "--channel-steps 0,3,5,0,0,0,0,0");
    ASSERT_NE(nullptr, pView);
    Command(pView, ID_PENDIX_CALIBRATE);
    // Notes the field's text and waits until it differs. Success therefore proves that a further
    // status was read and shown.
    auto changes = [&](UINT nField) {
        CString before = TextOf(pView, nField);
        return PumpUntil([&] { return TextOf(pView, nField) != before; }, 3000);
    };
    ASSERT_TRUE(changes(IDC_PENDIX_OFFSET2)) << "the live value follows the channel";
    ClickAt(CentreOfWindow(pView->GetDlgItem(IDC_PENDIX_CHANNEL1 + 1)->m_hWnd));
    ASSERT_TRUE(PumpUntil(
        [&] {
            CSWMRGuard::CReadLock lock(*pView->GetProtocol());
            return pView->GetProtocol()->GetChannelOffset(1, NULL) != FALSE;
        },
        2000))
        << "the click captured the channel";
    // a status shown after the capture, then two more
    ASSERT_TRUE(changes(IDC_PENDIX_OFFSET3));
    CString captured = TextOf(pView, IDC_PENDIX_OFFSET2);
    for (int i = 0; i < 2; ++i)
    {
        // The third channel serves as the clock: its change shows that a new status has arrived,
        // so an unchanged second field is due to the capture and not to a missing read.
        ASSERT_TRUE(changes(IDC_PENDIX_OFFSET3)) << "the uncaptured channel follows";
        EXPECT_EQ(captured, TextOf(pView, IDC_PENDIX_OFFSET2)) << "the captured channel keeps its value";
    }
}

TEST_F(PendixView, CalibrationStartForgetsCapturesSoZerosAreSent)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(sim);
    ASSERT_NE(nullptr, pView);
    {
        // A change needs the write lock. The block ends before the command is sent, so the lock
        // isn't held while the command is carried out.
        CSWMRGuard::CWriteLock lock(*pView->GetProtocol());
        pView->GetProtocol()->CaptureChannelOffset(3);
    }
    Command(pView, ID_PENDIX_CALIBRATE); // 'k' forgets
    Command(pView, ID_PENDIX_CALIBRATE); // 'K' and the offsets
    // The offsets are the last request of the sequence, so once they are logged the single 'k'
    // (6B) and 'K' (4B) can be counted.
    ASSERT_TRUE(PumpUntil(
        [&] { return CountOf(Requests(sim), "4F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") == 1; },
        3000));
    EXPECT_EQ(1, CountOf(Requests(sim), "6B"));
    EXPECT_EQ(1, CountOf(Requests(sim), "4B"));
}

TEST_F(PendixView, SerialNumberOnlyWithinSixteenBits)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(sim);
    ASSERT_NE(nullptr, pView);
    MessageBoxes boxes;
    g_app.bAnswerOk = FALSE;
    Command(pView, ID_PENDIX_SERIAL_NUMBER);
    g_app.bAnswerOk = TRUE;
    g_app.fAnswer = 70000.0f;
    boxes.Expect(IDOK, "65535");
    Command(pView, ID_PENDIX_SERIAL_NUMBER);
    EXPECT_EQ(0u, boxes.Pending());
    // 40000 is 0x9C40 and goes out low byte first, as 40 9C. It lies above 32767, so it also shows
    // that the upper half of the sixteen bits is accepted.
    g_app.fAnswer = 40000.0f;
    Command(pView, ID_PENDIX_SERIAL_NUMBER);
    EXPECT_EQ(3, g_app.nAsked);
    ASSERT_TRUE(PumpUntil([&] { return CountOf(Requests(sim), "4E 40 9C") == 1; }, 3000));
    // Gives a wrongly sent request time to arrive. The count below looks only at the leading 4E,
    // so it finds one with whatever number.
    PumpMessages(300);
    int serialRequests = 0;
    for (const auto& r : Requests(sim))
        serialRequests += r.compare(0, 2, "4E") == 0;
    EXPECT_EQ(1, serialRequests) << "nothing sent for Cancel or 70000";
}

TEST_F(PendixView, BrokenDeviceAndPulledCableAreReported)
{
    PendixSimulator sim;
    // Only the status request 'I' (49) stays unanswered. The identity still arrives, so OpenLinked
    // succeeds before the reads begin to fail.
    CPendixView* pView = OpenLinked(sim, "--fault silence --fault-command I");
    ASSERT_NE(nullptr, pView);
    MessageBoxes boxes;
    boxes.Expect(IDOK, "Bitte pr\xFC"
                       "fen Sie, ob das Ger\xE4t eingeschaltet ist");
    ASSERT_TRUE(PumpUntil([&] { return boxes.Pending() == 0; }, 8000)) << "three failed reads: string 309";
    // No command was given: the failed reads themselves have switched the link off.
    EXPECT_FALSE(pView->IsLinkOn());
    EXPECT_FALSE(StateOf(pView, ID_PENDIX_LINK).checked);
    // the cable is pulled: switching on again reports the USB text
    sim.Stop();
    boxes.Expect(IDOK, "USB Kabel entfernt");
    Command(pView, ID_PENDIX_LINK);
    ASSERT_TRUE(PumpUntil([&] { return boxes.Pending() == 0; }, 8000)) << "string 447";
    EXPECT_FALSE(pView->IsLinkOn());
}

// The cable pulled while the link polls: the port's own text in a plain box, then the clear
// message once that box is closed. The boxes stay open a while, dispatching messages, as on the
// screen.
TEST_F(PendixView, PulledCableShowsThePortsTextBeforeTheClearMessage)
{
    PendixSimulator sim;
    // Keeps the fault back until ArmFault, so that the link can first come up normally.
    sim.HoldFault();
    CPendixView* pView = OpenLinked(sim, "--fault vanish");
    ASSERT_NE(nullptr, pView);
    MessageBoxes boxes;
    boxes.StayOpen(1500);
    // Expected without a text, because it is the port's own; it is compared with
    // GetCommPortErrorText below.
    boxes.Expect(IDOK);
    boxes.Expect(IDOK, "Bitte pr\xFC"
                       "fen Sie, ob das Ger\xE4t eingeschaltet ist");
    sim.ArmFault();
    EXPECT_TRUE(PumpUntil([&] { return boxes.Pending() == 0; }, 10000));
    // Runs on for as long as a box stays open, so that a third one would also be counted.
    PumpMessages(1500);
    EXPECT_FALSE(pView->IsLinkOn());
    const std::vector<ShownBox>& shown = boxes.Shown();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ((LPCSTR)GetCommPortErrorText(ERROR_NOT_READY), shown[0].text);
    EXPECT_EQ((UINT)MB_OK, shown[0].type) << "the port's text in the default style";
    EXPECT_FALSE(shown[1].bOverOther) << "the clear message after the port's text is closed";
}

TEST_F(PendixView, ClosingWithTheLinkOnWaitsForTheWorkerWithinABound)
{
    PendixSimulator sim;
    CPendixView* pView = OpenLinked(sim);
    ASSERT_NE(nullptr, pView);
    CPendixStdComBase* pCom = pView->GetProtocol();
    // Makes sure that the port is open, so that closing meets a link at work and not one still
    // starting.
    ASSERT_TRUE(PumpUntil([&] { return pCom->IsPortOpen(); }, 3000));
    ULONGLONG start = testing_support::NowMs();
    // Returns only after the view is gone, so the time measured includes the wait for the worker.
    // The document and pCom must not be used afterwards.
    m_docs.back()->OnCloseDocument();
    DWORD elapsed = (DWORD)(testing_support::NowMs() - start);
    EXPECT_LT(elapsed, 3000u);
    EXPECT_FALSE(IsPendixWorkerRunning()) << "the last view stopped the threads";
    EXPECT_EQ(0, GetPendixJobQueue().GetCount());
    EXPECT_FALSE(g_app.bViewOpen);
    EXPECT_EQ(nullptr, g_app.interfaces[0].pOwner) << "the interface was released";
}

TEST_F(PendixView, EveryLinkedViewGetsTicksUntilTheLastGoes)
{
    PendixSimulator first, second;
    CPendixView* pFirst = OpenLinked(first);
    ASSERT_NE(nullptr, pFirst);
    // The first entry of the table has an owner by now, so Acquire gives this view the second
    // port.
    CPendixView* pSecond = OpenLinked(second, std::string(), PendixSimulator::kPort + 1);
    ASSERT_NE(nullptr, pSecond);
    ASSERT_TRUE(PumpUntil([&] { return !TextOf(pSecond, IDC_PENDIX_SERIAL).IsEmpty(); }, 3000))
        << "the second view's ticks read its status";
    m_docs.front()->OnCloseDocument();
    EXPECT_TRUE(IsPendixWorkerRunning());
    EXPECT_TRUE(IsPendixTimerRunning());
    // Counted after the first view has closed, so one more read proves that the shared timer and
    // worker still serve the second.
    size_t reads = CountOf(Requests(second), "49");
    ASSERT_TRUE(PumpUntil([&] { return (size_t)CountOf(Requests(second), "49") > reads; }, 3000))
        << "the second view goes on after the first closed";
    m_docs.back()->OnCloseDocument();
    EXPECT_FALSE(IsPendixWorkerRunning());
}
} // namespace
