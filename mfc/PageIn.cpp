#include "PageIn.h"

void AfxPageIn(void* p, size_t nBytes)
{
    const DWORD dwError = ::GetLastError();
    if (::VirtualLock(p, nBytes))
        ::VirtualUnlock(p, nBytes);
    ::SetLastError(dwError);
}
