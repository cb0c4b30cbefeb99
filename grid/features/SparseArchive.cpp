// The budget of slots that loading sparse arrays may add, counted alike when they are stored.
#include "grid/features/SparseArchive.h"
#include <algorithm>

namespace
{
thread_local CGXSparseLoadBudget* t_pSparseBudget = NULL; // the innermost load running
} // namespace

CGXSparseLoadBudget::CGXSparseLoadBudget(CArchive& ar)
{
    Open(ar, true);
}

CGXSparseLoadBudget::CGXSparseLoadBudget(CArchive& ar, WholeLoad)
{
    Open(ar, false);
}

void CGXSparseLoadBudget::Open(CArchive& ar, bool bArray)
{
    m_pArchive = &ar;
    m_pPrevious = t_pSparseBudget;
    m_pLoad = this;
    m_pOuter = NULL;
    m_nLeft = 0;
    m_nTaken = 0;
    m_nShared = kFreeSlots;
    m_nEntryLeft = kSlotsPerEntry;
    // The first budget on the archive is the load's; the first array's inside it, an outermost one.
    if (m_pPrevious != NULL && m_pPrevious->m_pArchive == &ar)
    {
        m_pLoad = m_pPrevious->m_pLoad;
        m_pOuter = m_pPrevious->m_pOuter;
    }
    else
        m_nLeft = kLoadFreeSlots;
    if (bArray && m_pOuter == NULL)
        m_pOuter = this;
    t_pSparseBudget = this;
}

CGXSparseLoadBudget::~CGXSparseLoadBudget()
{
    t_pSparseBudget = m_pPrevious;
}

CGXSparseLoadBudget* CGXSparseLoadBudget::CheckSlotsUpTo(INT_PTR nSize, DWORD nIndex, ULONGLONG& nSlots) const
{
    nSlots = (INT_PTR)nIndex < nSize ? 0 : (ULONGLONG)nIndex + 1 - (ULONGLONG)nSize;
    // The arrays inside an outermost array's entry take what the entry may alone, then what the
    // outermost array shares.
    CGXSparseLoadBudget* pInside = m_pOuter != NULL && m_pOuter != this ? m_pOuter : NULL;
    if (nSlots > m_pLoad->m_nLeft || nSlots > kFreeSlots - m_nTaken ||
        (pInside != NULL && nSlots > pInside->m_nEntryLeft + pInside->m_nShared))
        AfxThrowArchiveException(CArchiveException::generic);
    return pInside;
}

void CGXSparseLoadBudget::CheckSlotsUpTo(INT_PTR nSize, DWORD nIndex) const
{
    ULONGLONG nSlots = 0;
    CheckSlotsUpTo(nSize, nIndex, nSlots);
}

void CGXSparseLoadBudget::TakeSlotsUpTo(INT_PTR nSize, DWORD nIndex)
{
    ULONGLONG nSlots = 0;
    CGXSparseLoadBudget* pInside = CheckSlotsUpTo(nSize, nIndex, nSlots);
    m_pLoad->m_nLeft -= nSlots;
    m_nTaken += nSlots;
    if (pInside != NULL)
    {
        ULONGLONG nOwn = std::min(nSlots, pInside->m_nEntryLeft);
        pInside->m_nEntryLeft -= nOwn;
        pInside->m_nShared -= nSlots - nOwn;
    }
}

void CGXSparseLoadBudget::EntryPlaced()
{
    // Only what the entry's own bytes describe: an allowance that grew by a row for each row
    // placed let a file ask a thousand bytes for each byte it held.
    m_pLoad->m_nLeft += kSlotsPerPlacedEntry;
    if (m_pOuter == this)
        m_nEntryLeft = kSlotsPerEntry; // the next entry starts with a row of its own
    else if (m_pOuter != NULL)
        m_pOuter->m_nEntryLeft += kSlotsPerCell;
}
