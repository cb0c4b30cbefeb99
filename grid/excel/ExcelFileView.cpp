/*
 * Maps a whole file read-only and keeps just the view's address and size, which the destructor and
 * the next Open release, so a pointer from GetData is good only until then.
 */
#include "ExcelFileView.h"

CGXExcelFileView::~CGXExcelFileView()
{
    if (m_pData != NULL)
        ::UnmapViewOfFile(m_pData);
}

BOOL CGXExcelFileView::Open(LPCTSTR pszPath, ULONGLONG nMaxSize)
{
    if (m_pData != NULL)
        ::UnmapViewOfFile(m_pData);
    m_pData = NULL;
    m_nSize = 0;
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size;
    // The view keeps the mapping and the file open: both handles go at once.
    HANDLE hMapping =
        ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && (ULONGLONG)size.QuadPart <= nMaxSize
            ? ::CreateFileMappingA(hFile, NULL, PAGE_READONLY, 0, 0, NULL)
            : NULL;
    if (hMapping != NULL)
    {
        m_pData = static_cast<const BYTE*>(::MapViewOfFile(hMapping, FILE_MAP_READ, 0, 0, 0));
        // The size is set only together with a view, so after a failed Open both the pointer and
        // the size are empty.
        m_nSize = m_pData != NULL ? (size_t)size.QuadPart : 0;
        ::CloseHandle(hMapping);
    }
    ::CloseHandle(hFile);
    return m_pData != NULL;
}
