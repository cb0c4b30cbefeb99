// Node blocks of the lists and maps.
#include "Plex.h"
#include "Exception.h"
#include "PageIn.h"
#include <new>

static_assert(sizeof(CPlex) <= CPlex::kDataOffset, "the link must fit before the data");

static const size_t kPageInFrom = 16 * 1024;
static const int kPageInAfter = 8; // blocks the allocator holds

CPlex* PASCAL CPlex::Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
{
    ASSERT(nMax > 0 && cbElement > 0);
    if (cbElement != 0 && nMax > (((size_t)-1) - kDataOffset) / cbElement)
        AfxThrowMemoryException();
    const size_t nBytes = kDataOffset + nMax * cbElement;
    void* pMemory = ::operator new(nBytes, std::nothrow);
    if (pMemory == NULL)
        AfxThrowMemoryException();
    // The blocks of an allocator for objects by the hundred thousand fill one page after another.
    // Not its first few: an allocator whose objects come and go several chunks' worth at a time
    // would page them in each time.
    if (nBytes >= kPageInFrom)
    {
        int nHeld = 0;
        for (const CPlex* q = pHead; q != NULL && nHeld < kPageInAfter; q = q->pNext)
            nHeld++;
        if (nHeld >= kPageInAfter)
            AfxPageIn(pMemory, nBytes);
    }
    CPlex* p = static_cast<CPlex*>(pMemory);
    p->pNext = pHead;
    pHead = p;
    return p;
}

void CPlex::FreeDataChain()
{
    CPlex* p = this;
    while (p != NULL)
    {
        CPlex* pNext = p->pNext;
        ::operator delete(p);
        p = pNext;
    }
}
