/*
 * Runs the jobs that windows queue for their stations on one worker thread and answers with window
 * messages. A job goes from g_commQueue to RunStationJob, which finds its row in g_jobs, runs it
 * under the link's write lock, then posts the outcome or puts the job back. A second thread posts
 * the poll tick to the registered windows. Queue, window list and both threads are shared by all
 * links, so clean-up goes link by link. To end a link, call QueueStopJob, then StopCommThreads;
 * only after that may the link be deleted.
 */
#include "station/link/CommThreads.h"
#include "station/link/CommTickThread.h"
#include "station/link/CommWorkerThread.h"

namespace
{

// Declared ahead because g_worker is constructed with this function's address.
void RunStationJob(STRUCT_COMM_JOB& job, std::vector<HANDLE>& stopEvents);

const DWORD kStopJob = 30;
// Queue and window list stand before the thread objects constructed with them: globals of one file
// are constructed in this order and destroyed in reverse.
CMutexQueue g_commQueue(50, kStopJob);
CCommWindowRegistry g_windows;
CCommTickThread g_ticker(g_windows, WM_COMM_TICK, 200);
CCommWorkerThread g_worker(g_commQueue, RunStationJob);
COMM_INTERFACE_CHECK g_pfnNoInterfaceInUse = NULL;

BOOL NoInterfaceInUse()
{
    // Without a registered check the answer is TRUE, so StopCommThreads then stops both threads.
    return g_pfnNoInterfaceInUse ? g_pfnNoInterfaceInUse() : TRUE;
}

// What one job code does on the command layer. run returns the operation's result.
struct JobEntry
{
    DWORD dwCode;
    BOOL (*run)(CIRComBase& com, STRUCT_COMM_JOB& job);
    UINT nMessage;    // posted on success (0: none)
    // Takes the place of nMessage on success, so rows that set it leave nMessage at 0.
    BOOL bStatusRead; // on success read the status block; its success posts WM_COMM_STATUS
    BOOL bRetry;      // failure puts the job back
    BOOL bAlwaysPost; // the message is posted whatever the result
};

int ParamInt(const STRUCT_COMM_JOB& job, int nWord)
{
    // nWord counts words of the whole record, whose parameters start at word 3: ParamInt(job, 4)
    // reads dwParams[1]. The cast drops the fraction, so 19.9 gives 19.
    return (int)CommJobFloat(job.dwParams[nWord - 3]);
}

// clang-format off
const JobEntry g_jobs[] = {
    {0, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadClock(); }, WM_COMM_CLOCK, FALSE, FALSE, FALSE},
    {1, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadStatusBlock(); }, WM_COMM_STATUS, FALSE, FALSE, FALSE},
    {2, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteBottomHeater(j.dwParams[0]); }, 0, TRUE, TRUE, FALSE},
    {3, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.Calibrate(); }, 0, TRUE, TRUE, FALSE},
    {4, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar15(ParamInt(j, 3), j.dwArgument); }, 0, FALSE, TRUE,
     FALSE},
    {5, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.FanOff(); }, 0, TRUE, TRUE, FALSE},
    {6, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.FanOn(); }, 0, TRUE, TRUE, FALSE},
    {7, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.PumpOff(); }, 0, TRUE, TRUE, FALSE},
    {8, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.PumpOn(); }, 0, TRUE, TRUE, FALSE},
    {9, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar48(ParamInt(j, 3), j.dwArgument); }, 0, FALSE, TRUE,
     FALSE},
    {10, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar49(ParamInt(j, 3), j.dwArgument); }, 0, FALSE,
     TRUE, FALSE},
    {11,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         // The size is that of the link's block, which must not exceed the ten parameter words.
         memcpy(c.m_dwBlockWrite, j.dwParams, sizeof c.m_dwBlockWrite);
         return c.WriteVars7To14(j.dwArgument);
     },
     WM_COMM_PROFILE_WRITTEN, FALSE, TRUE, FALSE},
    {12, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar5(&j.dwParams[0], j.dwArgument); },
     WM_COMM_PROFILE_WRITTEN, FALSE, TRUE, FALSE},
    {13, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar4(&j.dwParams[0], j.dwArgument); },
     WM_COMM_PROFILE_WRITTEN, FALSE, TRUE, FALSE},
    {14, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadVars0To5(); }, WM_COMM_SAMPLE, FALSE, TRUE, FALSE},
    {15, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadSetupBlock(); }, WM_COMM_PROFILE, FALSE, TRUE, FALSE},
    {16, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadVars21To34(); }, WM_COMM_LIMITS, FALSE, TRUE, FALSE},
    {17,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         memcpy(c.m_dwClockWrite, j.dwParams, sizeof c.m_dwClockWrite);
         return c.WriteClock();
     },
     0, FALSE, TRUE, FALSE},
    {18,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         // Probe with the port opened and closed per attempt, then keep it open at the new rate.
         c.ClosePort();
         c.SetCloseAfterTransfer(TRUE);
         float fRate = c.ProbeBaudRate();
         // The wanted rate is passed as a raw word, not as float bits; only the probed rate has to
         // be converted from float.
         BOOL bOk = c.SetStationBaud(j.dwParams[0], (DWORD)(int)fRate);
         // Switched back before returning, so that a failed change does not leave the probe's
         // setting on.
         c.SetCloseAfterTransfer(FALSE);
         return bOk;
     },
     WM_COMM_BAUD, FALSE, FALSE, TRUE},
    {19, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.Connect(); }, WM_COMM_VERSION, FALSE, TRUE, FALSE},
    {20,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         // Only the low byte is kept: 257 becomes 1.
         c.SetStationAddress(ParamInt(j, 3) & 0xFF);
         return TRUE;
     },
     0, FALSE, FALSE, FALSE},
    {21,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         c.SetTransferTimeouts(ParamInt(j, 3), ParamInt(j, 4), ParamInt(j, 5), ParamInt(j, 6), ParamInt(j, 7));
         return TRUE;
     },
     0, FALSE, FALSE, FALSE},
    {22, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteVar18(&j.dwParams[0], j.dwArgument); }, 0, FALSE,
     TRUE, FALSE},
    {23, [](CIRComBase& c, STRUCT_COMM_JOB& j) { return c.WriteOperatingTimes(&j.dwParams[0]); }, 0, FALSE, TRUE,
     FALSE},
    {24, [](CIRComBase& c, STRUCT_COMM_JOB&) -> BOOL { return c.ReadOperatingTimes() && c.ReadCounters52To53(); },
     WM_COMM_HOURS, FALSE, TRUE, FALSE},
    {25, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ReadVars54To62(); }, WM_COMM_LONGLIFE, FALSE, TRUE, FALSE},
    {26, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.ClearVars58To61(); }, 0, FALSE, TRUE, FALSE},
    {27, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.SetMode56(TRUE); }, 0, FALSE, TRUE, FALSE},
    {28, [](CIRComBase& c, STRUCT_COMM_JOB&) { return c.SetMode56(FALSE); }, 0, FALSE, TRUE, FALSE},
    {29,
     [](CIRComBase& c, STRUCT_COMM_JOB& j) {
         // The parameters already hold float bits, so they are copied without conversion.
         memcpy(c.m_fVars54To62, j.dwParams, StationVar::LongLifeParameterCount * sizeof(float));
         return c.WriteVars54To57();
     },
     0, FALSE, TRUE, FALSE},
};
// clang-format on

const JobEntry& FindJob(DWORD dwCode)
{
    for (const JobEntry& entry : g_jobs)
        if (entry.dwCode == dwCode)
            return entry;
    // An unknown code counts as done: no message, no retry, and the link stays up.
    static const JobEntry unknown = {
        0xFFFFFFFF, [](CIRComBase&, STRUCT_COMM_JOB&) { return TRUE; }, 0, FALSE, FALSE, FALSE};
    return unknown;
}
// A job that keeps failing runs with dwTries 0, 1, 2 and 3. When it is taken with 4 it is not run
// again; the link is given up as offline.
const DWORD kMaxTries = 4;

// One record taken from the queue, steps as the worker loop runs them. The worker signals the
// stop events and lets go of the record afterwards.
void RunStationJob(STRUCT_COMM_JOB& job, std::vector<HANDLE>& stopEvents)
{
    // Every job in this queue must carry a CIRComBase here, since the cast checks nothing.
    CIRComBase* pCom = (CIRComBase*)job.pProtocol;
    BOOL bRetry = FALSE;
    UINT nMessage = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD dwPortError = 0;
    {
        // The lock covers the operation, its status read and any closing as one step. It is
        // released before messages are posted and the job is put back, so the link is not held
        // during either.
        CSWMRGuard::CWriteLock lock(*pCom);
        if (job.dwCode == kStopJob)
        {
            pCom->ClosePort();
            // Nothing behind the stop may reopen the port, or run once the view lets go of the
            // link: its owner deletes it as soon as the stop event comes.
            g_commQueue.RemoveJobsOf(pCom, stopEvents, NULL);
        }
        // The stop job fails the last test and so never reaches the table.
        if (!pCom->IsOffline() && job.dwTries < kMaxTries && job.dwCode < kStopJob)
        {
            const JobEntry& entry = FindJob(job.dwCode);
            BOOL bOk = entry.run(*pCom, job);
            // If the write worked but the status read fails, nothing is posted and bOk stays TRUE,
            // so the write is not repeated.
            if (bOk && entry.bStatusRead)
                nMessage = pCom->ReadStatusBlock() ? WM_COMM_STATUS : 0;
            else if (bOk || entry.bAlwaysPost)
                nMessage = entry.nMessage;
            if (!bOk && entry.bRetry)
            {
                bRetry = TRUE;
                // Reaches the window only if the link also went offline in this run, as a failed
                // job 19 has no message of its own.
                if (job.dwCode == 19)
                    wParam = 1;
            }
        }
        // Asked again because the operation just run may itself have taken the link offline. This
        // outcome overrides both a planned retry and a result message.
        if (pCom->IsOffline() || job.dwTries >= kMaxTries)
        {
            bRetry = FALSE;
            nMessage = WM_COMM_OFFLINE;
            lParam = (LPARAM)pCom->GetConnection();
            // Replaces the 1 of a failed connect when both apply.
            if (pCom->IsFixedRate() && pCom->IsPortUnavailable())
                wParam = 240;
            pCom->ClosePort();
            // Only this link's jobs go: other stations' jobs stay queued.
            g_commQueue.RemoveJobsOf(pCom, stopEvents, NULL);
        }
        dwPortError = pCom->TakeTransferError();
    }
    if (job.dwCode == kStopJob)
        ::PostMessage(job.hWnd, WM_COMM_CLOSED, 0, 0);
    // The port's own text before what the job's failure leads to (the link's loss).
    if (dwPortError)
        ::PostMessage(job.hWnd, WM_COMM_PORT_ERROR, dwPortError, 0);
    if (nMessage)
        ::PostMessage(job.hWnd, nMessage, wParam, lParam);
    // QueueStopJob unregisters the window first, so a job that fails after that is dropped instead
    // of being queued behind the stop job.
    if (bRetry && IsCommWindowRegistered(job.hWnd))
    {
        // Counted in the record before Put, so that the queued job carries the new number.
        ++job.dwTries;
        g_commQueue.Put(&job, 100);
    }
}

} // namespace

CMutexQueue& GetCommJobQueue()
{
    return g_commQueue;
}

void RegisterCommWindow(HWND hWnd)
{
    g_windows.Register(hWnd);
}

void UnregisterCommWindow(HWND hWnd)
{
    g_windows.Unregister(hWnd);
}

void ClearCommWindows()
{
    g_windows.Clear();
}

BOOL IsCommWindowRegistered(HWND hWnd)
{
    return g_windows.IsRegistered(hWnd);
}

void PostPollTick()
{
    g_windows.PostToAll(WM_COMM_TICK);
}

unsigned __stdcall PollTimerThread(void*)
{
    return g_ticker.Run();
}

unsigned __stdcall CommWorkerThread(void*)
{
    return g_worker.Run();
}

COMM_INTERFACE_CHECK SetIsNoInterfaceInUse(COMM_INTERFACE_CHECK pfnCheck)
{
    COMM_INTERFACE_CHECK pfnPrevious = g_pfnNoInterfaceInUse;
    g_pfnNoInterfaceInUse = pfnCheck;
    // Returned so that the caller can put the earlier check back.
    return pfnPrevious;
}

BOOL IsCommWorkerRunning()
{
    return g_worker.IsRunning();
}

BOOL IsCommTimerRunning()
{
    return g_ticker.IsRunning();
}

void StartCommThreads()
{
    g_worker.Start();
    // With the ticker already running, other windows may be registered; clearing the list would
    // cut off their ticks.
    if (!g_ticker.IsRunning())
    {
        ClearCommWindows();
        g_ticker.Start();
    }
}

BOOL QueueStopJob(CIRComBase* pCom, HWND hWnd, HANDLE hStopEvent)
{
    // Done before the stop job is queued: from here on the window gets no more ticks and its
    // failed jobs are not retried.
    UnregisterCommWindow(hWnd);
    // Must come before Put: the worker may run the stop job at once, and a later reset would wipe
    // out its signal.
    if (hStopEvent)
        ::ResetEvent(hStopEvent);
    STRUCT_COMM_JOB job;
    // Clears the unused words too, so the job starts with dwTries 0.
    memset(&job, 0, sizeof job);
    job.pProtocol = pCom;
    job.dwCode = kStopJob;
    job.hWnd = hWnd;
    job.hEvent = hStopEvent;
    if (g_commQueue.Put(&job, 100))
        return TRUE;
    // Without its stop job the view would wait for ever: end the link here instead.
    ReleaseCommLink(pCom);
    ::PostMessage(hWnd, WM_COMM_CLOSED, 0, 0);
    if (hStopEvent)
        ::SetEvent(hStopEvent);
    // FALSE means that the link's jobs were released here, and the closed message and the event
    // have already been sent.
    return FALSE;
}

void ReleaseCommLink(CIRComBase* pCom)
{
    g_commQueue.ReleaseLink(pCom);
}

void StopCommThreads(CIRComBase* pCom, HANDLE hStopEvent, DWORD dwStopWaitMs)
{
    // The ticker goes first, so that no new poll ticks arrive while the link is being closed.
    if (NoInterfaceInUse())
        g_ticker.Stop();
    // The worker must still be running here, because it carries out the stop job and signals the
    // event. The wait is bounded by dwStopWaitMs.
    if (hStopEvent)
        ::WaitForSingleObject(hStopEvent, dwStopWaitMs);
    // Whether the stop job came or the wait ran out, nothing of this link may stay queued: the
    // caller deletes it next.
    ReleaseCommLink(pCom);
    // Asked afresh, as the answer may have changed during the wait. The worker stays if another
    // interface is in use.
    if (NoInterfaceInUse())
        g_worker.Stop();
}

CString GetCommPortErrorText(DWORD dwError)
{
    CSerialException e(dwError);
    // The exception lives on the stack and is never thrown, so it must not be marked for deletion
    // from the heap.
    e.m_bAutoDelete = FALSE;
    return e.GetErrorText();
}
