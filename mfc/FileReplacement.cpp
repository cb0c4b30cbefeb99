// CFileReplacement: a temporary file beside the target, checked, then moved over it.
#include "FileReplacement.h"

// The folder part of a full path, with its final separator; empty when the path makes none.
static CString FolderOf(LPCTSTR lpszPath)
{
    TCHAR szFull[MAX_PATH];
    LPTSTR pszFilePart = NULL;
    DWORD nLength = ::GetFullPathName(lpszPath, MAX_PATH, szFull, &pszFilePart);
    if (nLength == 0 || nLength >= MAX_PATH || pszFilePart == NULL)
        return CString();
    return CString(szFull, (int)(pszFilePart - szFull));
}

CFileReplacement::CFileReplacement(LPCTSTR lpszTarget) : m_strTarget(lpszTarget)
{
}

CFileReplacement::~CFileReplacement()
{
    Abort();
}

void CFileReplacement::SetError(CFileException* pError, LONG lOsError, LPCTSTR lpszTarget)
{
    if (pError == NULL)
        return;
    pError->m_cause = CFileException::OsErrorToException(lOsError);
    pError->m_lOsError = lOsError;
    pError->m_strFileName = lpszTarget;
}

CString CFileReplacement::FailureText(const CFileException& error, LPCTSTR lpszTarget)
{
    if (error.m_cause == CFileException::none)
        return CString();
    CFileException named(error.m_cause, error.m_lOsError,
                         error.m_strFileName.IsEmpty() ? lpszTarget : (LPCTSTR)error.m_strFileName);
    TCHAR szText[2 * MAX_PATH + 200];
    return named.GetErrorMessage(szText, _countof(szText)) ? CString(szText) : CString();
}

BOOL CFileReplacement::CanReplace(LPCTSTR lpszTarget, CFileException* pError)
{
    LONG lError = ERROR_SUCCESS;
    CString strFolder = FolderOf(lpszTarget);
    DWORD dwFolder = strFolder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(strFolder);
    DWORD dwAttributes = ::GetFileAttributes(lpszTarget);
    if (dwFolder == INVALID_FILE_ATTRIBUTES || !(dwFolder & FILE_ATTRIBUTE_DIRECTORY))
        lError = ERROR_PATH_NOT_FOUND;
    else if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return TRUE; // a new file in a folder that is there
    else if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
        lError = ERROR_ACCESS_DENIED;
    else if (dwAttributes & FILE_ATTRIBUTE_READONLY)
        lError = ERROR_FILE_READ_ONLY; // told as write-protected, not as a refused access
    else
    {
        // Whether it could be written in place: another program holding it open says no here.
        HANDLE hFile =
            ::CreateFile(lpszTarget, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         NULL, OPEN_EXISTING, 0, NULL);
        if (hFile == INVALID_HANDLE_VALUE)
            lError = (LONG)::GetLastError();
        else
            ::CloseHandle(hFile);
    }
    if (lError == ERROR_SUCCESS)
        return TRUE;
    SetError(pError, lError, lpszTarget);
    return FALSE;
}

BOOL CFileReplacement::Begin(CFileException* pError)
{
    Abort();
    if (!CanReplace(m_strTarget, pError))
        return FALSE;
    TCHAR szTemp[MAX_PATH];
    const CString strFolder = FolderOf(m_strTarget);
    // The name is made with its file, which says whether the folder takes a new file (Wine gives
    // a name without its file where the folder refuses one: the file is then made here).
    BOOL bMade = ::GetTempFileName(strFolder, _T("hvs"), 0, szTemp) != 0;
    if (bMade && ::GetFileAttributes(szTemp) == INVALID_FILE_ATTRIBUTES)
    {
        HANDLE hFile = ::CreateFile(szTemp, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        bMade = hFile != INVALID_HANDLE_VALUE;
        if (bMade)
            ::CloseHandle(hFile);
    }
    if (!bMade)
    {
        // A folder that refuses a new file is named itself, since the file was not refused; a
        // full one is told by the file the user chose.
        const LONG lError = (LONG)::GetLastError();
        const BOOL bFolder = lError == ERROR_ACCESS_DENIED || lError == ERROR_WRITE_PROTECT;
        SetError(pError, lError,
                 bFolder ? (LPCTSTR)strFolder.Left(strFolder.GetLength() - 1) : (LPCTSTR)m_strTarget);
        return FALSE;
    }
    m_strTemp = szTemp;
    return TRUE;
}

BOOL CFileReplacement::Commit(CFileException* pError, ULONGLONG nExpectedSize)
{
    if (m_strTemp.IsEmpty())
    {
        SetError(pError, ERROR_INVALID_HANDLE, m_strTarget);
        return FALSE;
    }
    LONG lError = ERROR_SUCCESS;
    if (nExpectedSize != kAnySize)
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!::GetFileAttributesEx(m_strTemp, GetFileExInfoStandard, &data))
            lError = (LONG)::GetLastError();
        else if ((((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow) != nExpectedSize)
            lError = ERROR_HANDLE_DISK_FULL; // the system took bytes it never wrote
    }
    // The target may have been protected or opened by another program while we wrote.
    if (lError == ERROR_SUCCESS && !CanReplace(m_strTarget, pError))
    {
        Abort();
        return FALSE;
    }
    // The new file takes the place of the old one as the system's own replace does: hidden or
    // system stays so, instead of taking the temporary file's attributes; being new content, it
    // is marked for the next backup (Wine reports the mark on every file, so only Windows shows
    // the difference).
    const DWORD dwKept = ::GetFileAttributes(m_strTarget);
    if (lError == ERROR_SUCCESS &&
        !::MoveFileEx(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        lError = (LONG)::GetLastError();
    if (lError == ERROR_SUCCESS && dwKept != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributes(m_strTarget, dwKept | FILE_ATTRIBUTE_ARCHIVE);
    if (lError != ERROR_SUCCESS)
    {
        SetError(pError, lError, m_strTarget);
        Abort();
        return FALSE;
    }
    m_strTemp.Empty();
    return TRUE;
}

void CFileReplacement::Abort()
{
    if (m_strTemp.IsEmpty())
        return;
    ::SetFileAttributes(m_strTemp, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFile(m_strTemp);
    m_strTemp.Empty();
}
