// The per-thread object: each thread has its own, finds the same one again and ends it with the
// thread, and reaching it leaves the caller's last error as it was.
#include "ThreadObject.h"
#include "TestSupport.h"
#include <atomic>
#include <thread>

namespace
{
struct Counted
{
    Counted()
    {
        s_nMade++;
    }
    ~Counted()
    {
        s_nEnded++;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    int nValue = 0;
    static std::atomic<int> s_nMade, s_nEnded;
};
std::atomic<int> Counted::s_nMade{0}, Counted::s_nEnded{0};

// A type of its own for the last error's test, first reached on that test's thread: there the
// first reach also makes its slot.
struct Other : Counted
{
};
} // namespace

TEST(ThreadObject, EachThreadHasItsOwnFoundAgainAndEndedWithTheThread)
{
    Counted& mine = CThreadObject<Counted>::Get();
    mine.nValue = 1;
    EXPECT_EQ(&mine, &CThreadObject<Counted>::Get());
    const int nMade = Counted::s_nMade, nEnded = Counted::s_nEnded;
    const Counted* pTheirs = NULL;
    int nTheirFirstValue = -1;
    bool bFoundAgain = false;
    std::thread thread([&] {
        Counted& theirs = CThreadObject<Counted>::Get();
        pTheirs = &theirs;
        nTheirFirstValue = theirs.nValue;
        theirs.nValue = 2;
        bFoundAgain = &CThreadObject<Counted>::Get() == &theirs;
    });
    thread.join();
    EXPECT_NE(&mine, pTheirs);
    EXPECT_EQ(0, nTheirFirstValue);
    EXPECT_TRUE(bFoundAgain);
    EXPECT_EQ(1, mine.nValue);
    EXPECT_EQ(nMade + 1, Counted::s_nMade);
    EXPECT_EQ(nEnded + 1, Counted::s_nEnded);
    EXPECT_EQ(&mine, &CThreadObject<Counted>::Get());
}

TEST(ThreadObject, ReachingItKeepsTheLastError)
{
    // On a thread of its own: the first reach makes the object, the second finds it.
    DWORD adwErrors[2] = {0, 0};
    std::thread thread([&] {
        for (DWORD& dwError : adwErrors)
        {
            ::SetLastError(ERROR_FILE_NOT_FOUND);
            CThreadObject<Other>::Get();
            dwError = ::GetLastError();
        }
    });
    thread.join();
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, adwErrors[0]);
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, adwErrors[1]);
}
