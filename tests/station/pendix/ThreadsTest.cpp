// Pendix jobs end to end: hidden windows queue jobs for the Pendix worker against the simulator
// and collect the messages; broken devices, port loss, ticks and the stop paths.
#include "DeviceSimulator.h"
#include "TestSupport.h"
#include "station/pendix/PendixThreads.h"

namespace
{

// One message as a test window received it. lParam is not kept, since no test looks at it.
struct Received
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
};
// Shared by all test windows. A window procedure runs on the thread that created the window, here
// the test's own thread while it pumps messages, so no lock is needed.
std::vector<Received> g_received;

LRESULT CALLBACK CollectProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range test relies on the Pendix message numbers lying between WM_PENDIX_TICK and
    // WM_PENDIX_BROKEN. A new message outside that range would go to DefWindowProc and never be
    // counted.
    if ((message >= WM_PENDIX_TICK && message <= WM_PENDIX_BROKEN) || message == WM_COMM_PORT_ERROR)
    {
        g_received.push_back({hWnd, message, wParam});
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

HWND MakeWindow()
{
    return testing_support::CreateMessageWindow("PendixJobTestWindow", CollectProc);
}

// Counts the collected messages of one window. A wParam of -1 stands for any value, so that value
// itself cannot be searched for.
int Count(HWND hWnd, UINT message, WPARAM wParam = (WPARAM)-1)
{
    int n = 0;
    for (const auto& r : g_received)
        n += r.hWnd == hWnd && r.message == message && (wParam == (WPARAM)-1 || r.wParam == wParam);
    return n;
}

// A test queues jobs, the worker thread runs them on the protocol object and posts results to
// m_hWnd, and PumpUntil lets them reach g_received. Queue and threads are global, so TearDown has
// to leave both empty for the next test.
class PendixJobs : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_received.clear();
        m_hWnd = MakeWindow();
        // An auto-reset event: a successful wait uses up the signal. A test that has waited for
        // its stop job cannot wait for the same signal again.
        m_hEvent = ::CreateEventA(NULL, FALSE, FALSE, NULL);
    }
    void TearDown() override
    {
        if (m_bStarted)
        {
            // The stop job must be queued before StopPendixThreads, which is given the event that
            // this job signals. A test without a protocol object has no stop job and passes NULL
            // instead.
            if (m_com)
                QueuePendixStopJob(m_com.get(), m_hWnd, m_hEvent);
            ULONGLONG start = testing_support::NowMs();
            StopPendixThreads(m_com.get(), m_com ? m_hEvent : NULL, 3000);
            // The bound is below the 3000 ms passed above, so a stop that succeeds only by running
            // into its timeout fails here.
            EXPECT_LT(testing_support::NowMs() - start, 2500u) << "threads stop within a bound";
        }
        // Checked even when the test started no threads, because jobs left in the global queue
        // would be run by the worker of a later test.
        EXPECT_FALSE(IsPendixWorkerRunning());
        EXPECT_FALSE(IsPendixTimerRunning());
        EXPECT_EQ(0, GetPendixJobQueue().GetCount());
        // Queued jobs hold a plain pointer to this object, so it may go only after the worker has
        // ended and the queue is empty. The simulator follows last, once nothing uses its port.
        m_com.reset();
        ::DestroyWindow(m_hWnd);
        ::CloseHandle(m_hEvent);
        m_sim.Stop();
    }
    // With bThreads false the jobs pile up until StartThreads, which gives a test a fixed queue
    // order before the first job runs.
    void Start(const std::string& options = std::string(), bool bThreads = true)
    {
        ASSERT_TRUE(m_sim.Start(PendixSimulator::kPort, options));
        m_com.reset(
            new CPendixStdComBase(PendixSimulator::kPort, 9600, 8, stopBitsOne, parityNone, flowNone, TRUE));
        if (bThreads)
            StartThreads();
    }
    void StartThreads()
    {
        StartPendixThreads();
        // Tells TearDown to stop the threads. Tests that stop them on their own set it back to
        // false.
        m_bStarted = true;
    }
    // Queues one job. Arguments left at NULL fall back to the fixture's protocol object, window
    // and event.
    void Queue(DWORD dwCode, CPendixStdComBase* pCom = NULL, HWND hWnd = NULL, HANDLE hEvent = NULL,
               std::vector<float> params = {})
    {
        std::vector<DWORD> words;
        // Job parameters travel as DWORDs, so each float is packed by CommJobWord, as in the
        // hand-built job of RetryQueuedBehindTheStopJobIsDropped.
        for (float f : params)
            words.push_back(CommJobWord(f));
        // The queue gives up on its lock after 100 ms, which a loaded machine may take while the
        // worker holds it: such a job is put again, a full queue still fails.
        BOOL bQueued = FALSE;
        for (int nTry = 0; nTry < 20; nTry++)
        {
            bQueued = QueuePendixJob(pCom ? pCom : m_com.get(), dwCode, words.data(), 0, (int)words.size(),
                                     hWnd ? hWnd : m_hWnd, hEvent ? hEvent : m_hEvent);
            // Only a lock timeout is worth another try. Any other error, such as a full queue,
            // ends the loop and fails the assertion below.
            if (bQueued || ::GetLastError() != ERROR_TIMEOUT)
                break;
        }
        ASSERT_TRUE(bQueued);
    }
    // The requests the device saw, as "49" or "4E 40 9C".
    std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (const std::string& line : m_sim.Log())
            if (line.compare(0, 3, "rx ") == 0)
                out.push_back(line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1));
        return out;
    }
    PendixSimulator m_sim;
    std::unique_ptr<CPendixStdComBase> m_com;
    HWND m_hWnd = NULL;
    HANDLE m_hEvent = NULL;
    bool m_bStarted = false;
};

TEST_F(PendixJobs, JobsSendTheirCommandsAndPostTheirMessages)
{
    Start();
    const struct
    {
        DWORD code;
        std::vector<float> params;
        const char* request; // nullptr: nothing sent
        // 0 means that no message of its own is expected for the job.
        UINT message;
    } jobs[] = {
        {1, {}, nullptr, 0},
        {0, {}, nullptr, 0},
        {2, {}, "0D", WM_PENDIX_IDENTITY},
        {3, {}, "49", WM_PENDIX_STATUS},
        {4, {40000.0f}, "4E 40 9C", 0},
        {5, {}, "20", 0},
        {7, {}, "4B", 0},
        {8, {}, "6B", 0},
        {9, {}, "4F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 0},
    };
    for (const auto& j : jobs)
    {
        g_received.clear();
        size_t before = Requests().size();
        Queue(j.code, NULL, NULL, NULL, j.params);
        Queue(3); // a marker: the status read ends each step
        // A status job posts the same message as the marker, so code 3 has to wait for two of them
        // and the others for one.
        ASSERT_TRUE(testing_support::PumpUntil(
            [&] { return Count(m_hWnd, WM_PENDIX_STATUS) >= (j.code == 3 ? 2 : 1); }, 5000))
            << "job " << j.code;
        std::vector<std::string> requests = Requests();
        // The marker always adds one request. A job that sends something adds a second, which
        // stands before it because jobs run in queue order.
        ASSERT_EQ(before + (j.request ? 2 : 1), requests.size()) << "job " << j.code;
        if (j.request)
        {
            EXPECT_EQ(j.request, requests[before]) << "job " << j.code;
        }
        if (j.message && j.message != WM_PENDIX_STATUS)
        {
            EXPECT_EQ(1, Count(m_hWnd, j.message)) << "job " << j.code;
        }
        EXPECT_EQ(0, Count(m_hWnd, WM_PENDIX_BROKEN)) << "job " << j.code;
    }
    // the clock job sends 'U' and three bytes
    Queue(6);
    Queue(3);
    // Two are needed because g_received still holds the marker's message from the last step of the
    // loop.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_STATUS) >= 2; }, 5000));
    std::vector<std::string> requests = Requests();
    // The marker's "49" is the last request, so the clock request is the one before it.
    EXPECT_EQ(0u, requests[requests.size() - 2].find("55 ")) << requests[requests.size() - 2];
    // Four bytes as two hex digits each with three blanks between them: 4 * 2 + 3 = 11 characters.
    // The time itself varies and is not compared.
    EXPECT_EQ(11u, requests[requests.size() - 2].size());
}

TEST_F(PendixJobs, ThreeFailedReadsBreakTheLinkUntilSwitchedOnAgain)
{
    // Only the status command goes unanswered, so the identification at the end of the test still
    // works on the same device.
    Start("--fault silence --fault-command I");
    for (int i = 0; i < 4; ++i)
        Queue(3);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) >= 1; }, 8000));
    // Pumps a little longer, so that a second breakdown message from the fourth read would be
    // seen.
    testing_support::PumpMessages(200);
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_BROKEN, 0)) << "the fourth read is flushed with the breakdown";
    int reads = 0;
    for (const auto& r : Requests())
        reads += r == "49";
    EXPECT_EQ(3, reads);
    // switching on again: the counter goes back to 0 and the device is identified anew
    g_received.clear();
    Queue(1);
    Queue(0);
    // This succeeds only if the jobs before it lifted the broken state.
    Queue(2);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_IDENTITY) == 1; }, 5000));
    EXPECT_EQ(0, Count(m_hWnd, WM_PENDIX_BROKEN));
}

TEST_F(PendixJobs, RemovedLinkIsReportedAsAPulledCable)
{
    Start();
    m_sim.Stop(); // the adapter's port is gone
    Queue(1);
    Queue(0);
    Queue(2);
    Queue(3);
    Queue(3);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) >= 1; }, 5000));
    // Identification and two status reads make the three counted failures. The wParam 240 selects
    // the pulled-cable text for a link made with TRUE as its last argument, and the same loss on a
    // link made with FALSE below gives 0.
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_BROKEN, 240));
    EXPECT_EQ(0, Count(m_hWnd, WM_COMM_PORT_ERROR)) << "a missing port is no port error";
    // a plain serial line gives no USB text
    g_received.clear();
    CPendixStdComBase serial(PendixSimulator::kPort, 9600, 8, stopBitsOne, parityNone, flowNone, FALSE);
    for (DWORD code : {1, 0, 2, 3, 3})
        Queue(code, &serial);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) >= 1; }, 5000));
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_BROKEN, 0));
    // The object is local, so the queue and the worker must let go of it before it leaves scope.
    ReleasePendixLink(&serial);
}

TEST_F(PendixJobs, SwitchingOnClearsThePortUnavailableMark)
{
    Start();
    PendixSimulator sim; // started again on the same port after the loss
    m_sim.Stop();
    for (DWORD code : {1, 0, 2, 3, 3})
        Queue(code);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN, 240) == 1; }, 5000));
    // The fault covers status reads only. Identification succeeds this time, so three status reads
    // are needed to break the link, one more than in the first round.
    ASSERT_TRUE(sim.Start(PendixSimulator::kPort, "--fault silence --fault-command I"));
    g_received.clear();
    // the cable is back, the device then stops answering: no USB text any more
    for (DWORD code : {1, 0, 2, 3, 3, 3})
        Queue(code);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) >= 1; }, 8000));
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_IDENTITY));
    // With 0 instead of 240 the link no longer counts as unavailable: the port did open and only
    // the device stayed silent.
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_BROKEN, 0));
    EXPECT_EQ(0, Count(m_hWnd, WM_PENDIX_BROKEN, 240));
    // The threads are stopped here instead of in TearDown because sim is local and would be gone
    // by then. The order is stop job, threads, protocol object and then simulator.
    QueuePendixStopJob(m_com.get(), m_hWnd, m_hEvent);
    StopPendixThreads(m_com.get(), m_hEvent, 3000);
    m_bStarted = false;
    m_com.reset();
    sim.Stop();
}

TEST_F(PendixJobs, VanishedLineReportsThePortErrorOnce)
{
    // One status read is let through and the next one takes the line away, which gives one good
    // status before the loss.
    Start("--fault vanish --fault-command I --fault-skip 1");
    Queue(3);
    Queue(3); // the line goes here, under the open port
    for (int i = 0; i < 4; ++i)
        Queue(3);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) >= 1; }, 8000));
    testing_support::PumpMessages(300);
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_STATUS));
    // The reads after the loss fail as well but must not repeat the message.
    EXPECT_EQ(1, Count(m_hWnd, WM_COMM_PORT_ERROR));
}

TEST_F(PendixJobs, SerialNumberIsTriedFourTimesThenBroken)
{
    Start("--fault echo --fault-command N");
    // Retries depend on the window being registered. StopJobBehindAFailingJob shows the same
    // failure with the link off, where the command is written once only.
    RegisterPendixWindow(m_hWnd); // the view's link is on
    Queue(4, NULL, NULL, NULL, {40000.0f});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_BROKEN) == 1; }, 8000));
    int writes = 0;
    for (const auto& r : Requests())
        writes += r == "4E 40 9C";
    // The first attempt and three retries. A wrong echo does not count as a link failure, so it is
    // the number of tries that ends the job as broken.
    EXPECT_EQ(4, writes);
}

TEST_F(PendixJobs, TicksReachEveryViewWithALink)
{
    // Only the threads run, without simulator or protocol object, so the ticks cannot depend on a
    // working device.
    StartThreads();
    HWND hSecond = MakeWindow();
    HWND hOff = MakeWindow();
    RegisterPendixWindow(m_hWnd);
    RegisterPendixWindow(hSecond);
    // Registering a window twice must not double its ticks. The upper bound below would catch
    // that.
    RegisterPendixWindow(m_hWnd);
    ULONGLONG start = testing_support::NowMs();
    testing_support::PumpMessages(2000);
    DWORD elapsed = (DWORD)(testing_support::NowMs() - start);
    // One tick every 250 ms: 2000 ms give 8, so 5 to 9 are accepted. The wider lower side allows
    // for a loaded machine.
    int expected = (int)(elapsed / 250);
    for (HWND hWnd : {m_hWnd, hSecond})
    {
        int ticks = Count(hWnd, WM_PENDIX_TICK);
        EXPECT_GE(ticks, expected - 3) << "in " << elapsed << " ms";
        EXPECT_LE(ticks, expected + 1) << "in " << elapsed << " ms";
    }
    EXPECT_EQ(0, Count(hOff, WM_PENDIX_TICK));
    // Windows are taken off the list before they are destroyed, so the timer does not post to a
    // dead handle.
    UnregisterPendixWindow(hSecond);
    UnregisterPendixWindow(m_hWnd);
    ::DestroyWindow(hSecond);
    ::DestroyWindow(hOff);
}

TEST_F(PendixJobs, StopJobBehindAFailingJob)
{
    // Both jobs are queued before the worker runs, so the link is off when the write fails.
    Start("--fault echo --fault-command N", false);
    RegisterPendixWindow(m_hWnd);
    Queue(4, NULL, NULL, NULL, {40000.0f});
    // Queueing the stop job already switches the view's link off, before the worker gets to it.
    // The failing write in front of it therefore sees a link that is off.
    ASSERT_TRUE(QueuePendixStopJob(m_com.get(), m_hWnd, m_hEvent));
    StartThreads();
    // This wait uses up the signal of the auto-reset event, so StopPendixThreads below is called
    // without an event and with no time to wait.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_hEvent, 5000));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_CLOSED) == 1; }, 2000));
    // the failed job is not tried again behind the stop job: the port stays closed
    testing_support::PumpMessages(300);
    EXPECT_FALSE(m_com->IsPortOpen());
    int writes = 0;
    for (const auto& r : Requests())
        writes += r == "4E 40 9C";
    EXPECT_EQ(1, writes);
    EXPECT_EQ(0, GetPendixJobQueue().GetCount());
    StopPendixThreads(m_com.get(), NULL, 0);
    m_bStarted = false;
}

TEST_F(PendixJobs, RetryQueuedBehindTheStopJobIsDropped)
{
    // The worker decided on the retry just before the view switched its link off: the retry then
    // sits behind the stop job and must neither reopen the port nor report anything.
    Start("--fault echo --fault-command N", false);
    ASSERT_TRUE(QueuePendixStopJob(m_com.get(), m_hWnd, m_hEvent));
    // Rebuilds by hand the job that the worker would queue for a retry: same code and parameter,
    // with the number of tries already made. The zeroed rest leaves it without an event to signal.
    STRUCT_COMM_JOB retry;
    memset(&retry, 0, sizeof retry);
    retry.pProtocol = m_com.get();
    retry.dwCode = 4;
    retry.dwParams[0] = CommJobWord(40000.0f);
    retry.hWnd = m_hWnd;
    // After 1 try the job would normally be written again, after 4 it would be reported as broken.
    // Both paths must stay quiet once the stop job has run.
    for (DWORD dwTries : {1u, 4u})
    {
        retry.dwTries = dwTries;
        ASSERT_TRUE(GetPendixJobQueue().Put(&retry, 100));
    }
    Queue(3); // a marker behind the retries, from a view whose link is on
    StartThreads();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_hEvent, 5000));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_STATUS) == 1; }, 5000));
    EXPECT_EQ(1, Count(m_hWnd, WM_PENDIX_CLOSED));
    EXPECT_EQ(0, Count(m_hWnd, WM_PENDIX_BROKEN));
    // One single request also proves that no serial number was written by either retry.
    EXPECT_EQ(std::vector<std::string>{"49"}, Requests()) << "only the marker reached the device";
}

TEST_F(PendixJobs, StopJobThatCannotBeQueuedReleasesTheLink)
{
    Start(std::string(), false);
    // the worker is not running: twenty jobs fill the queue
    CPendixStdComBase other(99, 9600, 8, stopBitsOne, parityNone, flowNone, TRUE);
    // Filling the queue with another object's jobs leaves no room for the stop job, and shows
    // later whether the release touches jobs that are not its own.
    for (int i = 0; i < pendixQueueCapacity; ++i)
        Queue(3, &other);
    ULONGLONG start = testing_support::NowMs();
    EXPECT_FALSE(QueuePendixStopJob(m_com.get(), m_hWnd, m_hEvent));
    EXPECT_LT(testing_support::NowMs() - start, 1000u);
    // With a timeout of 0 the event must already be set when the call returns. Nothing else could
    // set it, since no worker runs.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_hEvent, 0)) << "signalled at once";
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_CLOSED) == 1; }, 1000));
    EXPECT_EQ(pendixQueueCapacity, GetPendixJobQueue().GetCount()) << "the other device's jobs stay";
    // Takes the jobs of the local object out of the queue before it goes out of scope. TearDown
    // also expects an empty queue, and no worker ran to empty it.
    ReleasePendixLink(&other);
}

TEST_F(PendixJobs, BrokenDevicesFlushKeepsOtherJobsAndSignalsFlushedStops)
{
    Start(std::string(), false);
    CPendixStdComBase absent(99, 9600, 8, stopBitsOne, parityNone, flowNone, TRUE);
    HWND hAbsent = MakeWindow();
    // A manual-reset event, so it stays signalled until it is closed, whenever the wait below
    // begins.
    HANDLE hAbsentStop = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    for (int i = 0; i < 3; ++i)
        Queue(3, &absent, hAbsent);
    Queue(3);
    // Put in as an ordinary job rather than through QueuePendixStopJob, so the only thing under
    // test is what the flush does with a stop job in the queue.
    Queue(pendixStopJob, &absent, hAbsent, hAbsentStop);
    Queue(3);
    StartThreads();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hAbsentStop, 5000));
    // One of these reads was queued before the flushed stop job and one after it, so the flush
    // must pick out jobs by their protocol object and not cut the queue at a position.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Count(m_hWnd, WM_PENDIX_STATUS) == 2; }, 5000))
        << "the other device's reads stayed queued";
    EXPECT_EQ(1, Count(hAbsent, WM_PENDIX_BROKEN, 240));
    EXPECT_EQ(0, Count(hAbsent, WM_PENDIX_CLOSED)) << "the flushed stop job did not run";
    // Has to come before absent leaves scope, because the worker is still running until TearDown.
    ReleasePendixLink(&absent);
    ::CloseHandle(hAbsentStop);
    ::DestroyWindow(hAbsent);
}
} // namespace
