// CFileException: causes from Win32 errors and errno values, and the German texts.
#include "FileException.h"
#include "FrameworkIds.h"
#include <errno.h>

namespace
{
// Translates failure codes into the exception's own causes, and causes into message text. Two
// tables, one for Win32 errors and one for errno values, are searched by OsErrorToException and
// ErrnoToException; ThrowOsError and ThrowErrno pass the result on to AfxThrowFileException, which
// creates the object and throws it. The raw code travels beside the cause, and GetErrorMessage
// later needs both: the cause selects the text, except for one raw code that has a text of its
// own. The order of the cause enumerators must therefore match the order of the string resources.
struct OsErrorCause
{
    // The search key. The first matching row wins, so a second row for the same error would have
    // no effect.
    LONG lOsError;
    int cause;
};

// Win32 errors with a cause of their own; every other error is "generic".
const OsErrorCause g_osErrorCauses[] = {
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_NO_MORE_FILES, CFileException::directoryFull},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_BAD_UNIT, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_BAD_COMMAND, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_BAD_LENGTH, CFileException::badSeek},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_NOT_DOS_DISK, CFileException::invalidFile},
    {ERROR_SECTOR_NOT_FOUND, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::accessDenied},
    {ERROR_READ_FAULT, CFileException::badSeek},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_WRONG_DISK, CFileException::badPath},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::tooManyOpenFiles},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_DUP_NAME, CFileException::badPath},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_NETWORK_BUSY, CFileException::accessDenied},
    {ERROR_DEV_NOT_EXIST, CFileException::badPath},
    {ERROR_ADAP_HDW_ERR, CFileException::hardIO},
    {ERROR_BAD_NET_RESP, CFileException::accessDenied},
    {ERROR_UNEXP_NET_ERR, CFileException::hardIO},
    {ERROR_BAD_REM_ADAP, CFileException::invalidFile},
    {ERROR_NO_SPOOL_SPACE, CFileException::directoryFull},
    {ERROR_NETNAME_DELETED, CFileException::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_BAD_DEV_TYPE, CFileException::invalidFile},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_TOO_MANY_NAMES, CFileException::tooManyOpenFiles},
    {ERROR_SHARING_PAUSED, CFileException::badPath},
    {ERROR_REQ_NOT_ACCEP, CFileException::accessDenied},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::accessDenied},
    {ERROR_ALREADY_ASSIGNED, CFileException::badPath},
    {ERROR_INVALID_PASSWORD, CFileException::accessDenied},
    {ERROR_NET_WRITE_FAULT, CFileException::hardIO},
    {ERROR_DISK_CHANGE, CFileException::fileNotFound},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_BUFFER_OVERFLOW, CFileException::badPath},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_NO_MORE_SEARCH_HANDLES, CFileException::tooManyOpenFiles},
    {ERROR_INVALID_TARGET_HANDLE, CFileException::invalidFile},
    {ERROR_INVALID_CATEGORY, CFileException::hardIO},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_INVALID_LEVEL, CFileException::badPath},
    {ERROR_NO_VOLUME_LABEL, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_DIR_NOT_ROOT, CFileException::badPath},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_LABEL_TOO_LONG, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_LOCK_FAILED, CFileException::lockViolation},
    {ERROR_BUSY, CFileException::accessDenied},
    {ERROR_INVALID_ORDINAL, CFileException::invalidFile},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_INVALID_EXE_SIGNATURE, CFileException::invalidFile},
    {ERROR_BAD_EXE_FORMAT, CFileException::invalidFile},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_META_EXPANSION_TOO_LONG, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_OPERATION_ABORTED, CFileException::hardIO},
    {ERROR_IO_INCOMPLETE, CFileException::hardIO},
    {ERROR_IO_PENDING, CFileException::hardIO},
    {ERROR_SWAPERROR, CFileException::accessDenied},
    {ERROR_FILE_READ_ONLY, CFileException::accessDenied},
};

// Kept apart from the Win32 table because the same number means different things in the two sets:
// 5 is ERROR_ACCESS_DENIED there and gives accessDenied, but here it is EIO and gives hardIO.
struct ErrnoCause
{
    int nErrno;
    int cause;
};

// C runtime errors with a cause of their own; every other value is "generic".
const ErrnoCause g_errnoCauses[] = {
    {EPERM, CFileException::accessDenied},      {EACCES, CFileException::accessDenied},
    {EBADF, CFileException::invalidFile},       {EDEADLOCK, CFileException::sharingViolation},
    {EMFILE, CFileException::tooManyOpenFiles}, {ENOENT, CFileException::fileNotFound},
    {ENFILE, CFileException::tooManyOpenFiles}, {ENOSPC, CFileException::diskFull},
    {EEXIST, CFileException::accessDenied},     {EROFS, CFileException::accessDenied},
    {ENAMETOOLONG, CFileException::badPath},    {ENOTDIR, CFileException::badPath},
    {EISDIR, CFileException::accessDenied},     {EINVAL, CFileException::generic},
    {ESPIPE, CFileException::badSeek},          {EIO, CFileException::hardIO},
};
} // namespace

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName ? lpszFileName : "")
{
}

// Restores the state the constructor's default arguments give, so a reused object carries nothing
// over from an earlier failure.
void CFileException::Clear()
{
    m_cause = none;
    // Not 0, which is the Win32 code for success; -1 marks that no system error is known.
    m_lOsError = -1;
    m_strFileName.Empty();
}

// Uses the cause as an offset into a run of string resources: badPath is 3, so its text is
// AFX_IDP_FILE_NONE + 3. Inserting or moving an enumerator shifts the later texts unless the
// resources move with it.
BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // m_cause is a public int and may hold any number; one outside the enumeration would select an
    // unrelated string, so the base class answers instead. A cause added after endOfFile needs
    // this upper bound moved as well.
    if (m_cause < none || m_cause > endOfFile)
        return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    CString strFileName = m_strFileName;
    if (strFileName.IsEmpty())
        strFileName.LoadString(AFX_IDS_UNNAMED_FILE);
    // A write-protected file is refused access, but the user is told why.
    const UINT nID =
        m_lOsError == ERROR_FILE_READ_ONLY ? AFX_IDP_FILE_READ_ONLY : AFX_IDP_FILE_NONE + m_cause;
    CString strText;
    // Puts the name in place of "%1" before the text is copied to the caller's buffer.
    AfxFormatString1(strText, nID, strFileName);
    return CopyMessage(strText, nID, lpszError, nMaxError, pnHelpContext);
}

// Only translates, without throwing, so code that reports through an exception object it was
// handed, as CFileReplacement does, can use it too. Passing 0 gives generic, not none, since
// success has no row.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& entry : g_osErrorCauses)
        if (entry.lOsError == lOsError)
            return entry.cause;
    // Several causes can hide behind generic; the raw code kept beside it is then the only way to
    // tell them apart.
    return generic;
}

// Works as OsErrorToException does, but on errno values. EINVAL has a row although it gives the
// same generic as a value not listed.
int PASCAL CFileException::ErrnoToException(int nErrno)
{
    for (const ErrnoCause& entry : g_errnoCauses)
        if (entry.nErrno == nErrno)
            return entry.cause;
    return generic;
}

// Returns normally for 0, so a caller can hand over a result untested and carry on after success.
// ERROR_SHARING_VIOLATION, for example, is thrown as sharingViolation with the Win32 code kept in
// m_lOsError.
void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// The errno value goes into m_lOsError as it is, so a handler can't assume that field holds a
// Win32 code.
void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

// Throws a pointer to a heap object, so handlers must catch CFileException* or a base class
// pointer. A NULL name is stored as an empty string, which GetErrorMessage replaces with the text
// for unnamed files.
void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
