/*
 * Hands job records from several threads to one consumer, keeping them packed from slot 0 with the
 * semaphore count as the number present. PutAll appends behind the last record, Get takes slot 0
 * and shifts the rest down, and the link of the record taken stays marked in m_pInHand until
 * EndJob. ReleaseLink polls that mark to learn when the consumer has let go of a link.
 */
#include "station/link/MutexQueue.h"
#include "station/link/SerialBaseClass.h"

IMPLEMENT_DYNAMIC(CMutexQueue, CObject)

CMutexQueue::CMutexQueue(DWORD dwCapacity, DWORD dwStopJobCode)
    : m_pElements(NULL), m_dwCapacity(dwCapacity), m_dwStopJobCode(dwStopJobCode), m_lCount(0),
      m_hMutex(NULL), m_hSemaphore(NULL), m_pInHand(NULL)
{
    Create();
}

CMutexQueue::~CMutexQueue()
{
    Destroy();
}

void CMutexQueue::Create()
{
    m_pElements =
        (STRUCT_COMM_JOB*)::HeapAlloc(::GetProcessHeap(), 0, m_dwCapacity * sizeof(STRUCT_COMM_JOB));
    m_hMutex = ::CreateMutexA(NULL, FALSE, NULL);
    m_hSemaphore = ::CreateSemaphoreA(NULL, 0, (LONG)m_dwCapacity, NULL);
    m_lCount = 0;
    m_pInHand = NULL;
}

void CMutexQueue::Destroy()
{
    if (m_hSemaphore)
        ::CloseHandle(m_hSemaphore);
    if (m_hMutex)
        ::CloseHandle(m_hMutex);
    if (m_pElements)
        ::HeapFree(::GetProcessHeap(), 0, m_pElements);
    m_hSemaphore = m_hMutex = NULL;
    m_pElements = NULL;
}

void CMutexQueue::Reset()
{
    if (::WaitForSingleObject(m_hMutex, INFINITE) != WAIT_OBJECT_0)
        return;
    while (::WaitForSingleObject(m_hSemaphore, 0) == WAIT_OBJECT_0)
    {
    }
    m_lCount = 0;
    ::ReleaseMutex(m_hMutex);
}

BOOL CMutexQueue::Put(const STRUCT_COMM_JOB* pJob, DWORD dwTimeoutMs)
{
    return PutAll(pJob, 1, dwTimeoutMs);
}

BOOL CMutexQueue::PutAll(const STRUCT_COMM_JOB* pJobs, DWORD dwCount, DWORD dwTimeoutMs)
{
    if (pJobs == NULL || dwCount == 0 || m_pElements == NULL)
    {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (::WaitForSingleObject(m_hMutex, dwTimeoutMs) != WAIT_OBJECT_0)
    {
        ::SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    // The semaphore refuses a count beyond the capacity: then nothing is added.
    if (!::ReleaseSemaphore(m_hSemaphore, (LONG)dwCount, &m_lCount))
    {
        ::ReleaseMutex(m_hMutex);
        ::SetLastError(ERROR_DATABASE_FULL);
        return FALSE;
    }
    // m_lCount now holds the count before the release, which is the first free slot: with 3
    // records present, two new ones go to slots 3 and 4. The consumer cannot act on the raised
    // count before they are written, as Get needs the mutex too.
    for (DWORD i = 0; i < dwCount; i++)
        m_pElements[m_lCount + i] = pJobs[i];
    ::ReleaseMutex(m_hMutex);
    return TRUE;
}

BOOL CMutexQueue::Get(STRUCT_COMM_JOB* pOut, DWORD dwTimeoutMs)
{
    HANDLE handles[2] = {m_hMutex, m_hSemaphore};
    // Waiting for both handles at once leaves the mutex free while the queue is empty, so
    // producers can still get in.
    if (pOut == NULL || ::WaitForMultipleObjects(2, handles, TRUE, dwTimeoutMs) != WAIT_OBJECT_0)
    {
        ::SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    *pOut = m_pElements[0];
    memmove(m_pElements, m_pElements + 1, (m_dwCapacity - 1) * sizeof(STRUCT_COMM_JOB));
    // Marked before the mutex is released, so that RemoveJobsOf finds a job either in the queue or
    // in hand, with no gap between the two.
    m_pInHand = pOut->pProtocol;
    ::ReleaseMutex(m_hMutex);
    return TRUE;
}

void CMutexQueue::EndJob()
{
    ::WaitForSingleObject(m_hMutex, INFINITE);
    m_pInHand = NULL;
    ::ReleaseMutex(m_hMutex);
}

void CMutexQueue::EndJob(const std::vector<HANDLE>& stopEvents)
{
    for (HANDLE hEvent : stopEvents)
        ::SetEvent(hEvent);
    EndJob();
}

void CMutexQueue::ReleaseLink(CSerialBaseClass* pProtocol)
{
    // NULL would equal the m_pInHand of an idle consumer, and the loop below would take that for a
    // job in hand.
    if (pProtocol == NULL)
        return;
    std::vector<HANDLE> stopEvents;
    // Must not run on the consumer's thread while it holds a job of this link: the loop would wait
    // for an EndJob that cannot come.
    for (;;)
    {
        BOOL bInHand = FALSE;
        RemoveJobsOf(pProtocol, stopEvents, &bInHand);
        if (!bInHand)
            break;
        // The consumer is inside one of its jobs, which ends within the port time-outs.
        ::Sleep(10);
    }
    {
        // The inner block gives the write lock back before the events are set, since a waiter may
        // then delete the object that contains the lock.
        CSWMRGuard::CWriteLock lock(*pProtocol);
        pProtocol->ClosePort();
    }
    // Only now: a stop event tells its waiter that the object is free.
    for (HANDLE hEvent : stopEvents)
        ::SetEvent(hEvent);
}

int CMutexQueue::GetCount()
{
    if (::WaitForSingleObject(m_hMutex, INFINITE) != WAIT_OBJECT_0)
        return 0;
    // Take one count and give it back: the previous count tells how many there are.
    LONG lCount = 0;
    if (::WaitForSingleObject(m_hSemaphore, 0) == WAIT_OBJECT_0)
    {
        ::ReleaseSemaphore(m_hSemaphore, 1, &lCount);
        ++lCount;
    }
    ::ReleaseMutex(m_hMutex);
    return (int)lCount;
}

int CMutexQueue::RemoveJobsOf(const CSerialBaseClass* pProtocol, std::vector<HANDLE>& stopEvents,
                              BOOL* pbInHand)
{
    if (::WaitForSingleObject(m_hMutex, INFINITE) != WAIT_OBJECT_0)
        return 0;
    // Holding the mutex, nobody else moves the semaphore: its count is the number present.
    int nPresent = 0;
    while (::WaitForSingleObject(m_hSemaphore, 0) == WAIT_OBJECT_0)
        ++nPresent;
    int nKept = 0;
    // Kept records move down in place: removing A from A, B, A, C puts B in slot 0 and C in slot
    // 1, and the method returns 2.
    for (int i = 0; i < nPresent; ++i)
    {
        const STRUCT_COMM_JOB& job = m_pElements[i];
        if (job.pProtocol == pProtocol)
        {
            if (job.dwCode == m_dwStopJobCode && job.hEvent)
                stopEvents.push_back(job.hEvent);
            continue;
        }
        if (nKept != i)
            m_pElements[nKept] = job;
        ++nKept;
    }
    // The drained semaphore gets back just the kept number; the test is needed because a release
    // by 0 fails.
    if (nKept > 0)
        ::ReleaseSemaphore(m_hSemaphore, nKept, NULL);
    if (pbInHand)
        *pbInHand = m_pInHand == pProtocol;
    ::ReleaseMutex(m_hMutex);
    return nPresent - nKept;
}
