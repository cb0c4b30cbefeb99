// CGXExcelFileView: a file mapped read-only into memory. A workbook read through a view takes its
// pages straight from the system's file cache, where a read into a buffer first has fresh memory
// filled with zeros and then copies the file into it.
#pragma once
#include "mfc/AfxCore.h"

class CGXExcelFileView
{
  public:
    // Construction
    CGXExcelFileView() = default;
    ~CGXExcelFileView();
    CGXExcelFileView(const CGXExcelFileView&) = delete;
    CGXExcelFileView& operator=(const CGXExcelFileView&) = delete;

    // Operations
    // Maps the file, which others may read meanwhile; FALSE when it cannot be opened or mapped,
    // or is empty or larger than nMaxSize.
    BOOL Open(LPCTSTR pszPath, ULONGLONG nMaxSize);

    // Attributes
    const BYTE* GetData() const
    {
        return m_pData;
    }
    size_t GetSize() const
    {
        return m_nSize;
    }

  private:
    const BYTE* m_pData = NULL;
    size_t m_nSize = 0;
};
