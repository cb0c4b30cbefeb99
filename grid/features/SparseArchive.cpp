// The budget of slots that loading sparse arrays may add.
#include "grid/features/SparseArchive.h"
#include <algorithm>

namespace
{
thread_local CGXSparseLoadBudget* t_pSparseBudget = NULL; // the innermost load running

ULONGLONG SparseBytesLeft(CArchive& ar)
{
    CFile* pFile = ar.GetFile();
    if (pFile == NULL)
        return 0;
    try
    {
        DWORD nLength = pFile->GetLength(), nPosition = pFile->GetPosition();
        return nLength > nPosition ? nLength - nPosition : 0;
    }
    catch (CException* pEx)
    {
        // A file that cannot tell its size presents no bytes to count on.
        pEx->Delete();
        return 0;
    }
}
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
        m_nLeft = kLoadFreeSlots + kSlotsPerByte * SparseBytesLeft(ar);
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
    if (m_pOuter == this)
    {
        // The next entry starts with a row of its own; the load makes room for the one placed,
        // which may hold a value in the last column of a grid with formulas.
        m_nEntryLeft = kSlotsPerEntry;
        m_pLoad->m_nLeft += kSlotsPerEntry;
    }
    else if (m_pOuter != NULL)
        m_pOuter->m_nEntryLeft += kSlotsPerCell;
}
