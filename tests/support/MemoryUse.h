// The memory a test's process has held, to bound what a damaged or foreign input may cost.
#pragma once
#include "AfxCore.h"
#include "Exception.h"
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <psapi.h>

namespace testing_support
{

// The most memory the process has held at once so far (its peak working set), in bytes. Its
// rise over a step shows what the step cost beyond the earlier peak: a step that stays below
// that peak shows no rise.
inline size_t PeakMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)))
        ADD_FAILURE() << "GetProcessMemoryInfo failed: " << ::GetLastError();
    return counters.PeakWorkingSetSize;
}

// The largest block asked of operator new since the last call, in bytes (a block reserved but
// never written raises no figure above). Only in the test programs that link test_largest_block.
size_t TakeLargestBlockBytes();
// The bytes asked of operator new in all since the last call. Only in the same test programs.
unsigned long long TakeAskedBytes();
// The blocks of operator new not yet deleted. Only in the same test programs.
long long LiveBlocks();
// The bytes of those blocks, as the heap sizes them (what a block asked, or a little more). Only in
// the same test programs.
long long LiveBytes();
// Every allocation after the next nAllowed fails (operator new throws std::bad_alloc, the
// collections CMemoryException) until it is called with -1. Only in the same test programs.
void FailAllocationsAfter(long long nAllowed);

// Runs the step with every allocation after the first nAllowed failing, then lets them succeed
// again: true when the step ran out of memory (a CMemoryException or std::bad_alloc left it).
inline bool RunsOutOfMemory(long long nAllowed, const std::function<void()>& step)
{
    bool bThrown = false;
    FailAllocationsAfter(nAllowed);
    try
    {
        step();
    }
    catch (CMemoryException* e)
    {
        bThrown = true;
        e->Delete();
    }
    catch (std::bad_alloc&)
    {
        bThrown = true;
    }
    catch (...)
    {
        FailAllocationsAfter(-1);
        throw;
    }
    FailAllocationsAfter(-1);
    return bThrown;
}

} // namespace testing_support
