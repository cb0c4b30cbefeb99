#include "PageIn.h"

void AfxPageIn(void* p, size_t nBytes)
{
    // Only the pages the range fills: a page it shares with a neighbouring heap block may be
    // paged in by another thread at the same moment, and one unlock clears every lock on a page.
    const ULONG_PTR nPage = 4096;
    const ULONG_PTR nFirst = ((ULONG_PTR)p + nPage - 1) & ~(nPage - 1);
    const ULONG_PTR nEnd = ((ULONG_PTR)p + nBytes) & ~(nPage - 1);
    if (nEnd <= nFirst)
        return;
    const DWORD dwError = ::GetLastError();
    if (::VirtualLock((void*)nFirst, nEnd - nFirst))
        ::VirtualUnlock((void*)nFirst, nEnd - nFirst);
    ::SetLastError(dwError);
}
