// The budget of slots that loading sparse arrays may add.
#include "grid/features/SparseArchive.h"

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
        // A file that cannot tell its size: as before, no bound.
        pEx->Delete();
        return ULLONG_MAX / CGXSparseLoadBudget::kSlotsPerByte - CGXSparseLoadBudget::kFreeSlots;
    }
}
} // namespace

CGXSparseLoadBudget::CGXSparseLoadBudget(CArchive& ar)
    : m_pArchive(&ar), m_pPrevious(t_pSparseBudget), m_pShared(this), m_nLeft(0), m_nEarned(kFreeSlots)
{
    if (m_pPrevious != NULL && m_pPrevious->m_pArchive == &ar)
        m_pShared = m_pPrevious->m_pShared;
    else
        m_nLeft = kFreeSlots + kSlotsPerByte * SparseBytesLeft(ar);
    t_pSparseBudget = this;
}

CGXSparseLoadBudget::~CGXSparseLoadBudget()
{
    t_pSparseBudget = m_pPrevious;
}

void CGXSparseLoadBudget::TakeSlotsUpTo(INT_PTR nSize, DWORD nIndex)
{
    if ((INT_PTR)nIndex < nSize)
        return;
    ULONGLONG nSlots = (ULONGLONG)nIndex + 1 - (ULONGLONG)nSize;
    if (nSlots > m_pShared->m_nLeft || nSlots > m_pShared->m_nEarned)
        AfxThrowArchiveException(CArchiveException::generic);
    m_pShared->m_nLeft -= nSlots;
    m_pShared->m_nEarned -= nSlots;
}

void CGXSparseLoadBudget::EntryRead()
{
    m_pShared->m_nEarned += kSlotsPerEntry;
}
