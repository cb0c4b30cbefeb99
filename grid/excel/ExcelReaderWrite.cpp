// Writing workbooks: the file and its stream, the record order and the fixed records.
#include "ExcelReaderImpl.h"
#include "ExMapHolder.h"
#include "ExcelLogger.h"
#include "ExcelMemoryStream.h"
#include "ExcelBoundSheetTable.h"
#include "ExcelCellWriter.h"
#include "ExcelColorTable.h"
#include "ExcelCompoundFile.h"
#include "ExcelCellWriter.h"
#include "ExcelReportError.h"
#include "GridIds.h"
#include "grid/core/BrowseParam.h"
#include "grid/excel/ExcelDocAdapter.h"
#include "grid/excel/GridDocument.h"
#include "mfc/Document.h"
#include "mfc/FileReplacement.h"
#include "mfc/WinApp.h"
#include <algorithm>
#include <memory>
#include <string.h>
#include <vector>

namespace
{
const GXExcelRecordOrder kGlobalsOrder[] = {
    {0x0809, 1, 0}, // BOF
    {0x003D, 1, 0}, // WINDOW1
    {0x0092, 0, 0}, // PALETTE: seeds the colour indexes
    {0x0031, 0, 0}, // FONT
    {0x041E, 0, 0}, // FORMAT: the grid's formats without a built-in index
    {0x00E0, 0, 0}, // XF
    {0x0293, 0, 0}, // STYLE
    {0x0092, 0, 1}, // PALETTE: the record
    {0x0085, 0, 0}, // BOUNDSHEET: room for the sheet directory
    {0x000A, 1, 0}, // EOF
    {GX_EXCEL_ORDER_END, 1, 0},
};

const GXExcelRecordOrder kSheetOrder[] = {
    {0x0809, 1, 0}, // BOF
    {0x0085, 0, 5}, // BOUNDSHEET: this sheet's BOF position
    {0x007D, 1, 0}, // COLINFO
    {0x0200, 1, 0}, // DIMENSIONS
    {0x0208, 1, 0}, // ROW
    {0x027E, 1, 0}, // RK and the other cell records
    {0x023E, 1, 0}, // WINDOW2
    {0x00E5, 1, 0}, // MERGEDCELLS
    {0x000A, 1, 0}, // EOF
    {GX_EXCEL_ORDER_END, 1, 0},
};

// Records written from fixed bytes when no handler or table has their type.
struct FixedRecord
{
    DWORD nType;
    const char* pszHex;
};

const FixedRecord kFixedRecords[] = {
    {0x000A, "0A000000"},
    // WINDOW1: at 0/105 twips, 13215 x 7005, both scroll bars and the sheet tabs, tab ratio 600.
    {0x003D, "3d001200000069009f335d1b38000000000001005802"},
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void ReleaseStorage(IStorage*& pStorage, IStream*& pStream)
{
    if (pStream != NULL)
        pStream->Release();
    if (pStorage != NULL)
        pStorage->Release();
    pStream = NULL;
    pStorage = NULL;
}

// A save that ran out of memory, naming the file it left as it was; the cause in the words of the
// framework's own memory exception, so that a shortage reads alike whichever part raised it.
void ReportNoMemory(const CString& strPath)
{
    CString strMemory;
    strMemory.LoadString(AFX_IDS_MEMORY_EXCEPTION);
    GXExcelReportError(gxExcelErrCreateFile, strPath, strMemory);
}

// The first failure of an export, kept as plain data: noting it in a handler, perhaps short of
// memory, asks for nothing. It is told once the export's leftovers are gone.
struct ExportFailure
{
    enum Kind
    {
        none,
        code,      // a reader's code
        fileError, // a failure of the file the export found itself
        thrown,    // a framework exception, told by its own text and then deleted
        readError,
        noMemory, // any other exception: the standard library's memory shortage
    };
    Kind kind = none;
    egxExcelRWFlags nCode = gxExcelErrWrite;
    CException* pThrown = NULL;

    void Note(Kind k, egxExcelRWFlags n = gxExcelErrWrite)
    {
        if (kind != none)
            return;
        kind = k;
        nCode = n;
    }
    void Note(CException* pEx)
    {
        if (kind != none)
        {
            pEx->Delete();
            return;
        }
        kind = thrown;
        pThrown = pEx;
    }
};

void LogWritten(CGXExcelLogger* pLog, DWORD nType)
{
    if (pLog != NULL && pLog->IsOpen())
    {
        pLog->LogText(_T("Type Written: "));
        pLog->LogHex(nType, TRUE);
    }
}
} // namespace

const GXExcelRecordOrder* CGXExcelReaderImpl::GetGlobalsRecordOrder()
{
    return kGlobalsOrder;
}

const GXExcelRecordOrder* CGXExcelReaderImpl::GetSheetRecordOrder()
{
    return kSheetOrder;
}

BOOL CGXExcelReaderImpl::WriteFixedRecord(DWORD nType, IStream* pStream, DWORD* pCounter)
{
    for (const FixedRecord& r : kFixedRecords)
    {
        if (r.nType != nType)
            continue;
        std::vector<BYTE> bytes;
        for (const char* p = r.pszHex; p[0] != 0 && p[1] != 0; p += 2)
        {
            int nHigh = HexDigit(p[0]), nLow = HexDigit(p[1]);
            if (nHigh < 0 || nLow < 0)
                return FALSE;
            bytes.push_back((BYTE)(nHigh * 16 + nLow));
        }
        GXExWriteBytes(pStream, bytes.data(), (ULONG)bytes.size(), pCounter);
        return TRUE;
    }
    return FALSE;
}

void CGXExcelReaderImpl::NotifyHandlerWrite(DWORD, CGXExcelHandler*, DWORD, DWORD, DWORD, DWORD)
{
}

void CGXExcelReaderImpl::NotifyTableWrite(DWORD nType, CGXExcelTable* pTable, DWORD nPhase, DWORD nParam,
                                          DWORD nCounter, DWORD nSheet)
{
    ASSERT(nPhase <= 1);
    if (nType == GX_EXCEL_BOUNDSHEET)
    {
        CGXExcelBoundSheetTable* pSheets = dynamic_cast<CGXExcelBoundSheetTable*>(pTable);
        if (pSheets == NULL)
            return;
        if (nParam == 0)
        {
            // The first pass only makes room for the directory; the final one fills it in.
            pSheets->SetSizingPass(nPhase == 0);
            if (nPhase == 0)
                pSheets->SetDirectoryPosition(nCounter);
        }
        else if (nParam == 5 && nPhase == 0)
            pSheets->SetBOFPosition(nSheet, nCounter);
    }
    else if (nType == GX_EXCEL_PALETTE && nPhase == 0)
    {
        // First the colour indexes of the default palette, then the record.
        if (CGXExcelColorTable* pColors = dynamic_cast<CGXExcelColorTable*>(pTable))
            pColors->SetWriteMode(nParam == 0 ? 1 : 2);
    }
}

CString CGXExcelReaderImpl::GetBackupName(LPCTSTR pszPath)
{
    CString strPath(pszPath);
    int nSlash = strPath.ReverseFind('\\');
    int nSlash2 = strPath.ReverseFind('/');
    if (nSlash2 > nSlash)
        nSlash = nSlash2;
    int nDot = strPath.ReverseFind('.');
    CString strBackup = (nDot > nSlash ? strPath.Left(nDot) : strPath) + _T(".bak");
    // "x.bak" itself gets a backup beside it, never over it.
    if (strBackup.CompareNoCase(strPath) == 0)
        strBackup = strPath + _T(".bak");
    return strBackup;
}

BOOL CGXExcelReaderImpl::CreateWorkbookFile(LPCTSTR pszPath, IStorage** ppStorage, IStream** ppStream,
                                            BOOL* pbCreated)
{
    OpenLogs();
    std::wstring strWide = WidePath(pszPath);
    *ppStorage = NULL;
    *ppStream = NULL;
    if (pbCreated != NULL)
        *pbCreated = FALSE;
    HRESULT hrKind = ::StgIsStorageFile(strWide.c_str());
    if (hrKind != S_OK)
    {
        // The writer's own file beside the target: whatever it holds is made anew. Its failure (a
        // full disk) is told by its cause, naming the target, not this file: the storage's code
        // carries the system's error, else (Wine answers a file it could not make with E_FAIL) the
        // system's last error does.
        ::SetLastError(ERROR_SUCCESS);
        const HRESULT hr =
            ::StgCreateDocfile(strWide.c_str(), GetWriteStorageMode() | STGM_CREATE, 0, ppStorage);
        const LONG lLastError = (LONG)::GetLastError();
        if (FAILED(hr))
        {
            const BOOL bCarried =
                HRESULT_FACILITY(hr) == FACILITY_STORAGE || HRESULT_FACILITY(hr) == FACILITY_WIN32;
            const LONG lError = bCarried || lLastError == ERROR_SUCCESS ? HRESULT_CODE(hr) : lLastError;
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError);
        }
        if (pbCreated != NULL)
            *pbCreated = TRUE;
        if (FAILED((*ppStorage)->CreateStream(L"Workbook", GetWriteStreamMode(), 0, 0, ppStream)))
        {
            (*ppStorage)->Release();
            *ppStorage = NULL;
            throw gxExcelErrCreateStream;
        }
        return TRUE;
    }
    if (FAILED(::StgOpenStorage(strWide.c_str(), NULL, GetWriteStorageMode() | STGM_TRANSACTED, NULL, 0,
                                ppStorage)))
        throw gxExcelErrAccessDenied;
    IStorage* pStorage = *ppStorage;
    auto fail = [&](egxExcelRWFlags nCode) {
        pStorage->Release();
        *ppStorage = NULL;
        throw nCode;
    };
    // Opening ignores case; a stream under another spelling is replaced by "Workbook", the name
    // every reader accepts.
    IStream* pOld = NULL;
    if (FAILED(pStorage->OpenStream(L"Workbook", NULL, GetWriteStreamMode(), 0, &pOld)))
        fail(gxExcelErrNotExcel);
    STATSTG stat = {};
    BOOL bExactName = SUCCEEDED(pOld->Stat(&stat, STATFLAG_DEFAULT)) && stat.pwcsName != NULL &&
                      wcscmp(stat.pwcsName, L"Workbook") == 0;
    if (bExactName)
    {
        *ppStream = pOld;
        ::CoTaskMemFree(stat.pwcsName);
        return TRUE;
    }
    pOld->Release();
    HRESULT hr = stat.pwcsName != NULL ? pStorage->DestroyElement(stat.pwcsName) : E_FAIL;
    ::CoTaskMemFree(stat.pwcsName);
    if (FAILED(hr) || FAILED(pStorage->CreateStream(L"Workbook", GetWriteStreamMode(), 0, 0, ppStream)))
        fail(gxExcelErrCreateStream);
    return TRUE;
}

BOOL CGXExcelReaderImpl::FitsTheFormat(CGXExcelDocAdapter* pAdapter, const CString& strPath)
{
    for (DWORD s = 0; s < m_dwSheetCount; s++)
    {
        CGXCellRange range;
        if (!CGXExcelCellWriter::GetStoredRange(pAdapter->GetGrid(s), range) ||
            range.bottom <= GX_EXCEL_MAX_ROWS)
            continue;
        CString strRows, strMost, strText;
        strRows.Format(_T("%lu"), (unsigned long)range.bottom);
        strMost.Format(_T("%lu"), (unsigned long)GX_EXCEL_MAX_ROWS);
        AfxFormatString2(strText, GX_IDS_EXCEL_TOOMANYROWS, strRows, strMost);
        GXExcelReportError(gxExcelErrBadTarget, strPath, strText);
        return FALSE;
    }
    // So is a cell past the last row or column, named in the message, or a text too long.
    for (DWORD s = 0; s < m_dwSheetCount; s++)
    {
        CGXGridCore* pGrid = pAdapter->GetGrid(s);
        const CString strSheet =
            CGXExcelBoundSheetTable::GetSheetNameToWrite(pGrid != NULL ? pGrid->GetParam() : NULL, s);
        CString strWhy;
        if (!CGXExcelCellWriter::FitsLimits(pGrid, strWhy, strSheet))
        {
            GXExcelReportError(gxExcelErrBadTarget, strPath, strWhy);
            return FALSE;
        }
    }
    return TRUE;
}

CString CGXExcelReaderImpl::MakeBackup(const CString& strPath)
{
    // A backup already there is the user's and stays: the copy takes the first free name beside
    // it ("t_2.bak", "t_3.bak", ...). A copy that fails leaves no backup behind.
    const CString strFirst = GetBackupName(strPath);
    CString strBackup = strFirst;
    for (int n = 2; n <= kMaxBackupNumber && ::GetFileAttributes(strBackup) != INVALID_FILE_ATTRIBUTES; n++)
        strBackup.Format(_T("%s_%d.bak"), (LPCTSTR)strFirst.Left(strFirst.GetLength() - 4), n);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (::GetFileAttributes(strBackup) == INVALID_FILE_ATTRIBUTES &&
        ::GetFileAttributesEx(strPath, GetFileExInfoStandard, &data))
    {
        CFileReplacement backup(strBackup);
        if (backup.Begin(NULL) && ::CopyFile(strPath, backup.GetTempName(), FALSE) &&
            backup.Commit(NULL, ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow))
            return strBackup;
    }
    CString strQuestion;
    if (::GetFileAttributes(strBackup) != INVALID_FILE_ATTRIBUTES)
    {
        // Every name taken: no copy was tried, and the question says so, naming the backups.
        LPCTSTR apsz[] = {strPath, strFirst, strBackup};
        AfxFormatStrings(strQuestion, GX_IDS_EXCEL_BACKUPSTAKEN, apsz, 3);
    }
    else if (!strQuestion.LoadString(GX_IDS_EXCEL_NOBACKUP))
        strQuestion = _T("Unable to create back up copy. Do you want to continue?");
    CWnd* pMain = AfxGetMainWnd();
    if (AfxShowMessage(pMain != NULL ? pMain->GetSafeHwnd() : NULL, strQuestion, AfxGetMessageBoxCaption(),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw gxExcelErrUserCancel;
    return CString();
}

BOOL CGXExcelReaderImpl::KeepOtherElements(const CString& strPath, IStorage* pNew)
{
    IStorage* pOld = NULL;
    HRESULT hr =
        ::StgOpenStorage(WidePath(strPath).c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pOld);
    // Held by another program or damaged: the cause is told as the system gives it.
    if (FAILED(hr))
        AfxThrowFileException(CFileException::OsErrorToException(HRESULT_CODE(hr)), HRESULT_CODE(hr),
                              strPath);
    // The workbook stream under whatever spelling the old file gives it stays behind, and so does
    // an older program's copy of the workbook ("Book"), which holds the old measurements too.
    std::vector<std::wstring> workbooks;
    BOOL bOthers = FALSE;
    std::vector<std::wstring> oldCopies;
    IEnumSTATSTG* pEnum = NULL;
    hr = pOld->EnumElements(0, NULL, 0, &pEnum);
    STATSTG stat;
    while (SUCCEEDED(hr) && pEnum->Next(1, &stat, NULL) == S_OK)
    {
        const BOOL bStream = stat.type == STGTY_STREAM && stat.pwcsName != NULL;
        if (bStream && _wcsicmp(stat.pwcsName, L"Workbook") == 0)
            workbooks.push_back(stat.pwcsName);
        else if (bStream && _wcsicmp(stat.pwcsName, L"Book") == 0)
            oldCopies.push_back(stat.pwcsName);
        else
            bOthers = TRUE;
        ::CoTaskMemFree(stat.pwcsName);
    }
    if (pEnum != NULL)
        pEnum->Release();
    if (SUCCEEDED(hr) && workbooks.empty())
    {
        pOld->Release();
        throw gxExcelErrNotExcel;
    }
    if (SUCCEEDED(hr) && bOthers)
    {
        std::vector<LPOLESTR> exclude;
        for (std::wstring& name : workbooks)
            exclude.push_back(&name[0]);
        for (std::wstring& name : oldCopies)
            exclude.push_back(&name[0]);
        exclude.push_back(NULL);
        hr = pOld->CopyTo(0, NULL, exclude.data(), pNew);
    }
    pOld->Release();
    if (FAILED(hr))
        AfxThrowFileException(CFileException::OsErrorToException(HRESULT_CODE(hr)), HRESULT_CODE(hr),
                              strPath);
    return bOthers;
}

BOOL CGXExcelReaderImpl::ReadsBackAs(LPCTSTR pszPath, const BYTE* pBytes, ULONG nSize)
{
    // What may run out of memory comes before the file is opened, which a raise would leave open
    // (and the file beside the user's then could not go).
    std::vector<BYTE> bytes(0x10000);
    const std::wstring strWide = WidePath(pszPath);
    IStorage* pStorage = NULL;
    if (FAILED(::StgOpenStorage(strWide.c_str(), NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, NULL, 0, &pStorage)))
        return FALSE;
    IStream* pStream = NULL;
    BOOL bSame =
        SUCCEEDED(pStorage->OpenStream(L"Workbook", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream));
    for (ULONG nAt = 0; bSame && nAt < nSize;)
    {
        ULONG nWant = std::min<ULONG>((ULONG)bytes.size(), nSize - nAt), nRead = 0;
        bSame = SUCCEEDED(pStream->Read(bytes.data(), nWant, &nRead)) && nRead == nWant &&
                memcmp(bytes.data(), pBytes + nAt, nWant) == 0;
        nAt += nWant;
    }
    // A stale tail behind what was written is no whole workbook either.
    STATSTG stat = {};
    bSame = bSame && SUCCEEDED(pStream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart == nSize;
    if (pStream != NULL)
        pStream->Release();
    pStorage->Release();
    return bSame;
}

BOOL CGXExcelReaderImpl::WriteNewFile(LPCTSTR pszPath, const BYTE* pBytes, ULONG nSize)
{
    return CGXExcelCompoundFile::WriteNew(pszPath, L"Workbook", pBytes, nSize);
}

egxExcelRWFlags CGXExcelReaderImpl::TargetErrorCode(const CFileException& error, const CString& strPath)
{
    // Only the file itself refusing its permission is told as a refused permission: a folder that
    // refuses a new file, a write-protected file or one another program holds is not written.
    const BOOL bFileRefused =
        error.m_cause == CFileException::accessDenied && error.m_lOsError != ERROR_FILE_READ_ONLY &&
        (error.m_strFileName.IsEmpty() || error.m_strFileName.CompareNoCase(strPath) == 0);
    return bFileRefused ? gxExcelErrAccessDenied : gxExcelErrCreateFile;
}

void CGXExcelReaderImpl::ReportTargetError(const CFileException& error, const CString& strPath)
{
    const egxExcelRWFlags nCode = TargetErrorCode(error, strPath);
    // The cause (the folder that refused, a write-protected file, a full disk, a missing folder, a
    // file held open) follows the failed write, as every writer tells it.
    CString strCause;
    if (nCode == gxExcelErrCreateFile && error.m_cause != CFileException::generic)
        strCause = CFileReplacement::FailureText(error, strPath);
    GXExcelReportError(nCode, strPath, strCause);
}

BOOL CGXExcelReaderImpl::WriteFile(const CString& strPath, CGXExcelDocAdapter* pAdapter)
{
    // A table longer than a workbook holds is refused before any file is made. The walk over
    // every sheet's cells may run out of memory: that is told, and the file stays as it was.
    BOOL bFits = FALSE;
    try
    {
        bFits = FitsTheFormat(pAdapter, strPath);
    }
    catch (CException* pEx)
    {
        pEx->Delete();
        ReportNoMemory(strPath);
    }
    catch (...)
    {
        ReportNoMemory(strPath);
    }
    if (!bFits)
        return FALSE;
    // The workbook is written beside the file, checked, and only then moved over it: a failure
    // leaves the old file as it was and nothing under its name when there was none. Whatever
    // fails, and wherever (memory short for any buffer too), leaves by the one path below.
    CFileReplacement replacement(strPath);
    CFileException found; // a failure the export finds itself, of the file it goes to
    ExportFailure failure;
    const auto foundAt = [&](LONG lOsError) {
        found.m_cause = CFileException::OsErrorToException(lOsError);
        found.m_lOsError = lOsError;
        found.m_strFileName = strPath;
        failure.Note(ExportFailure::fileError);
    };
    IStorage* pStorage = NULL;
    IStream* pFileStream = NULL;
    CGXExcelMemoryStream* pMemory = NULL;
    CString strBackup;
    BOOL bRecords = FALSE, bStored = FALSE;
    try
    {
        // No file beside the user's stands while a backup is made and its question is asked: the
        // first one only learns that the folder takes a file (a full disk is told, not asked
        // about), and goes until the backup is there.
        const HRESULT hrKind = ::StgIsStorageFile(WidePath(strPath).c_str());
        BOOL bBegun = replacement.Begin(&found);
        // A file that is no workbook is kept as a backup before the workbook replaces it.
        if (bBegun && hrKind == S_FALSE && ::GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES)
        {
            replacement.Abort();
            strBackup = MakeBackup(strPath);
            bBegun = replacement.Begin(&found);
        }
        if (!bBegun)
            failure.Note(ExportFailure::fileError);
        else
        {
            // Always a fresh storage: one written over the old workbook would keep the old records
            // in the sectors it freed. An existing workbook's other streams are copied into it.
            const CString strTemp = replacement.GetTempName();
            BOOL bCreated = FALSE, bOthers = FALSE, bWritten = FALSE;
            CreateWorkbookFile(strTemp, &pStorage, &pFileStream, &bCreated);
            if (hrKind == S_OK)
                bOthers = KeepOtherElements(strPath, pStorage);
            // The records go to memory first: the file is written only when all of them were made.
            pMemory = new CGXExcelMemoryStream;
            WriteWorkbook(pMemory, pAdapter, (DWORD)-1);
            bRecords = TRUE;
            // A new file is written whole at once; the storage made it only to raise its codes in
            // order. Streams kept from the old workbook need the storage.
            if (bCreated && !bOthers && CGXExcelCompoundFile::CanWriteNew(pMemory->GetSize()))
            {
                ReleaseStorage(pStorage, pFileStream);
                bWritten = WriteNewFile(strTemp, pMemory->GetData(), pMemory->GetSize());
                if (!bWritten)
                    foundAt((LONG)::GetLastError());
            }
            else
            {
                HRESULT hr = S_OK;
                bWritten = SUCCEEDED(hr = pMemory->Save(pFileStream)) &&
                           SUCCEEDED(hr = pStorage->Commit(STGC_DEFAULT));
                if (bWritten)
                    ReleaseStorage(pStorage, pFileStream);
                else
                    foundAt(HRESULT_CODE(hr));
            }
            // What the file holds must read back as the records (a write the system reported but
            // did not do) before it replaces anything.
            if (bWritten && !ReadsBackAs(strTemp, pMemory->GetData(), pMemory->GetSize()))
            {
                foundAt(ERROR_HANDLE_DISK_FULL);
                bWritten = FALSE;
            }
            if (bWritten && !replacement.Commit(&found))
            {
                failure.Note(ExportFailure::fileError);
                bWritten = FALSE;
            }
            bStored = bWritten;
        }
    }
    catch (egxExcelRWFlags nCode)
    {
        failure.Note(ExportFailure::code, nCode);
    }
    catch (READSEEKEXCEP* pEx)
    {
        delete pEx;
        failure.Note(ExportFailure::readError);
    }
    catch (CException* pEx)
    {
        failure.Note(pEx);
    }
    catch (...)
    {
        failure.Note(ExportFailure::noMemory);
    }
    if (pStorage != NULL)
        pStorage->Revert();
    ReleaseStorage(pStorage, pFileStream);
    if (pMemory != NULL)
        pMemory->Release();
    if (!bRecords)
    {
        CloseLogs();
        if (CGXExcelTableMap* pTables = GXExGetTableMap())
            pTables->ResetAll();
    }
    if (bStored)
    {
        if (CDocument* pDoc = pAdapter->GetDocument())
            pDoc->SetModifiedFlag(FALSE);
        return TRUE;
    }
    // The old file is still there, so the file beside it and the backup made for this export go,
    // and then the failure is told.
    replacement.Abort();
    if (!strBackup.IsEmpty())
        ::DeleteFile(strBackup);
    switch (failure.kind)
    {
    case ExportFailure::code:
        GXExcelReportError(failure.nCode, strPath);
        break;
    case ExportFailure::fileError:
        ReportTargetError(found, strPath);
        break;
    case ExportFailure::thrown:
        // Short of memory, or whatever else the framework raised: told by its own text.
        if (CFileException* pError = dynamic_cast<CFileException*>(failure.pThrown))
            ReportTargetError(*pError, strPath);
        else
        {
            TCHAR szCause[512] = _T("");
            if (!failure.pThrown->GetErrorMessage(szCause, _countof(szCause)))
                szCause[0] = 0;
            GXExcelReportError(gxExcelErrCreateFile, strPath, szCause);
        }
        failure.pThrown->Delete();
        break;
    case ExportFailure::readError:
        GXExcelReportError(gxExcelErrRead);
        break;
    case ExportFailure::noMemory:
        ReportNoMemory(strPath);
        break;
    case ExportFailure::none:
        break;
    }
    return FALSE;
}

BOOL CGXExcelReaderImpl::WriteToArchive(CArchive& ar, CGXExcelDocAdapter* pAdapter)
{
    CString strPath = GXGetArchivePath(ar);
    if (strPath.IsEmpty())
    {
        GXExcelReportError(gxExcelErrRead);
        return FALSE;
    }
    return WriteFile(strPath, pAdapter);
}

void CGXExcelReaderImpl::WriteOrderList(const GXExcelRecordOrder* pOrder, IStream* pStream,
                                        CGXExcelDocAdapter* pAdapter, CGXGridParam** ppParams, DWORD nSheets,
                                        DWORD nSheet, DWORD* pCounter)
{
    const BOOL bGlobals = nSheet == (DWORD)-1;
    CGXExcelHandlerMap* pHandlers = GXExGetHandlerMap();
    CGXExcelTableMap* pTables = GXExGetTableMap();
    CGXGridCore* pGrid = pAdapter->GetGrid(bGlobals ? 0 : nSheet);
    if (pTables != NULL)
        pTables->SetContext(pGrid);
    const DWORD nSheetStart = *pCounter; // where this sheet's BOF begins
    for (const GXExcelRecordOrder* p = pOrder; p->nType != GX_EXCEL_ORDER_END; p++)
    {
        const WORD nType = (WORD)p->nType;
        if (p->nKind == 0)
        {
            CGXExcelTable* pTable = pTables != NULL ? pTables->Lookup(nType) : NULL;
            if (pTable == NULL)
            {
                WriteFixedRecord(nType, pStream, pCounter);
                continue;
            }
            if (bGlobals)
            {
                NotifyTableWrite(nType, pTable, 0, p->nParam, *pCounter, 0);
                pTable->WriteRecords(pStream, pCounter, ppParams, nSheets);
                LogWritten(GXExGetTableLog(), nType);
                NotifyTableWrite(nType, pTable, 1, p->nParam, *pCounter, 0);
            }
            else
            {
                NotifyTableWrite(nType, pTable, 0, p->nParam, nSheetStart, nSheet);
                NotifyTableWrite(nType, pTable, 1, p->nParam, nSheetStart, 0);
            }
        }
        else if (p->nKind == 1)
        {
            CGXExcelHandler* pHandler = pHandlers != NULL ? pHandlers->Lookup(nType) : NULL;
            if (pHandler == NULL)
            {
                WriteFixedRecord(nType, pStream, pCounter);
                continue;
            }
            NotifyHandlerWrite(nType, pHandler, 0, p->nParam, *pCounter, bGlobals ? 0 : nSheet);
            CGXExcelHandler::gxexpointer target =
                bGlobals ? CGXExcelHandler::gxexpointer() : CGXExcelHandler::gxexpointer(pGrid);
            pHandler->WriteRecord(pStream, target, pCounter, bGlobals ? 0 : nSheet);
            if (bGlobals)
                LogWritten(GXExGetHandlerLog(), nType);
            NotifyHandlerWrite(nType, pHandler, 1, p->nParam, *pCounter, bGlobals ? 0 : nSheet);
        }
    }
}

void CGXExcelReaderImpl::WriteWorkbook(IStream* pStream, CGXExcelDocAdapter* pAdapter, DWORD nSheets)
{
    if (nSheets == (DWORD)-1)
        nSheets = m_dwSheetCount;
    std::vector<CGXGridParam*> params(nSheets + 1, NULL);
    // A browser's records are written in the order its screen shows them (a sort reorders only
    // the screen), for every table and record that reads them.
    std::vector<std::unique_ptr<CGXBrowseParam::CScreenOrder>> screenOrders;
    for (DWORD i = 0; i < nSheets; i++)
    {
        params[i] = pAdapter->GetGridParam(i);
        screenOrders.emplace_back(new CGXBrowseParam::CScreenOrder(params[i]));
    }
    DWORD nCounter = 0;
    WriteOrderList(GetGlobalsRecordOrder(), pStream, pAdapter, params.data(), nSheets, (DWORD)-1, &nCounter);
    for (DWORD s = 0; s < nSheets; s++)
        WriteOrderList(GetSheetRecordOrder(), pStream, pAdapter, params.data(), nSheets, s, &nCounter);
    // The sheet directory again, now with the sheets' positions.
    CGXExcelTable* pBoundSheets = GXExFindTable(0x0085);
    if (pBoundSheets == NULL)
        throw gxExcelErrNoTable;
    pBoundSheets->WriteRecords(pStream, &nCounter, params.data(), nSheets);
    if (CGXExcelTableMap* pTables = GXExGetTableMap())
        pTables->ResetAll();
    CloseLogs();
}
