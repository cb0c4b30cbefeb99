// CFileReplacement: the one way the program writes a file the user owns. The new content goes
// into a temporary file beside the target; Commit checks it and only then moves it over the
// target, so a failure at any step leaves the old file whole and nothing broken under its name.
// Every error it reports names the target, never the temporary file.
//
// Differences from MFC:
// - MFC has no such class; CDocument's save and the program's other writers share it.
#pragma once
#include "FileException.h"

class CFileReplacement
{
  public:
    // Construction
    explicit CFileReplacement(LPCTSTR lpszTarget);
    // A temporary file not committed is removed.
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // Attributes
    const CString& GetTarget() const
    {
        return m_strTarget;
    }
    // Empty until Begin succeeded.
    const CString& GetTempName() const
    {
        return m_strTemp;
    }

    // Operations
    // Whether the target may be replaced: its folder exists, it is no folder itself, it is not
    // write-protected and no other program holds it against writing. Wine renames over a
    // write-protected file, so the attribute is looked at here. pError names the target.
    static BOOL CanReplace(LPCTSTR lpszTarget, CFileException* pError);
    // CanReplace, then an empty temporary file beside the target (same volume, so the final
    // rename cannot half-copy it).
    BOOL Begin(CFileException* pError);
    // Moves the temporary file over the target. With nExpectedSize given, the temporary file must
    // hold exactly that many bytes first (a write the system reported but did not do).
    BOOL Commit(CFileException* pError, ULONGLONG nExpectedSize = kAnySize);
    // Removes the temporary file; the target stays as it was.
    void Abort();

    static const ULONGLONG kAnySize = ~0ull;

    // What every writer tells of a failure: the cause of the error, naming what the error names
    // (the folder that refused a new file) or else lpszTarget. Empty for an error without a cause.
    static CString FailureText(const CFileException& error, LPCTSTR lpszTarget);

  private:
    // Fills pError with the cause of lOsError, naming the target.
    static void SetError(CFileException* pError, LONG lOsError, LPCTSTR lpszTarget);

    CString m_strTarget;
    CString m_strTemp;
};
