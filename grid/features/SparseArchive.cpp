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
        // A file that cannot tell its size presents no bytes to count on.
        pEx->Delete();
        return 0;
    }
}
} // namespace

CGXSparseLoadBudget::CGXSparseLoadBudget(CArchive& ar)
    : m_pArchive(&ar), m_pPrevious(t_pSparseBudget), m_pLoad(this), m_pArray(NULL), m_nLeft(0),
      m_nEarned(kFreeSlots)
{
    // The first budget on the archive is the load's; the first inside it, an outermost array's.
    if (m_pPrevious != NULL && m_pPrevious->m_pArchive == &ar)
    {
        m_pLoad = m_pPrevious->m_pLoad;
        m_pArray = m_pPrevious->m_pArray;
    }
    else
        m_nLeft = kLoadFreeSlots + kSlotsPerByte * SparseBytesLeft(ar);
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
    if (m_pArray == NULL)
        m_pArray = this; // the first slots taken make this the array the ones inside it draw on
    ULONGLONG nSlots = (ULONGLONG)nIndex + 1 - (ULONGLONG)nSize;
    if (nSlots > m_pLoad->m_nLeft || nSlots > m_pArray->m_nEarned)
        AfxThrowArchiveException(CArchiveException::generic);
    m_pLoad->m_nLeft -= nSlots;
    m_pArray->m_nEarned -= nSlots;
}

void CGXSparseLoadBudget::EntryRead()
{
    if (m_pArray != NULL)
        m_pArray->m_nEarned += kSlotsPerEntry;
}
