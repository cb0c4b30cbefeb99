// Saving workbooks: the file made or replaced (a backup of a file that is no workbook, the
// question when there can be none), the stream shrinking to what was written and renamed to
// "Workbook", a failing write leaving the file as it was, and the fixed records' bytes. A test
// reader writes records of test handlers whose size follows the grid.
#include "ExcelTestApp.h"
#include "TestSupport.h"
#include "tests/grid/GridTestWindow.h"
#include "grid/core/AppData.h"
#include "grid/excel/ExcelReadWnd.h"
#include "grid/excel/ExcelWndDocAdapter.h"
#include "grid/excel/GridDocument.h"
#include "grid/excel/ExcelMemoryStream.h"
#include "grid/excel/ExcelReaderImpl.h"
#include "grid/excel/ExcelCompoundFile.h"
#include "Document.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

using namespace testing_support;

namespace
{
const WORD kFiller = 0x0097;   // one record of 4 bytes per grid row
const WORD kBreaking = 0x0096; // writes a record, then the stream "fails"

class CFillerHandler : public CGXExcelHandler
{
    DECLARE_DYNCREATE(CFillerHandler)

  public:
    BOOL WriteRecord(IStream* pStream, gxexpointer target, DWORD* pTotal, DWORD) override
    {
        CGXGridCore* pGrid = target.m_nKind == 1 ? (CGXGridCore*)target.m_pTarget : NULL;
        ROWCOL nRows = pGrid != NULL ? pGrid->GetRowCount() : 0;
        for (ROWCOL r = 0; r < nRows; r++)
        {
            BYTE record[8] = {(BYTE)kFiller, 0, 4, 0, (BYTE)r, (BYTE)(r >> 8), 0, 0};
            GXExWriteBytes(pStream, record, sizeof(record), pTotal);
        }
        return TRUE;
    }
    void ResetRecord() override
    {
    }
};
IMPLEMENT_DYNCREATE(CFillerHandler, CGXExcelHandler)

class CBreakingHandler : public CGXExcelHandler
{
    DECLARE_DYNCREATE(CBreakingHandler)

  public:
    BOOL WriteRecord(IStream* pStream, gxexpointer, DWORD* pTotal, DWORD) override
    {
        BYTE record[4] = {(BYTE)kBreaking, 0, 0, 0};
        GXExWriteBytes(pStream, record, sizeof(record), pTotal);
        throw gxExcelErrWrite;
    }
    void ResetRecord() override
    {
    }
};
IMPLEMENT_DYNCREATE(CBreakingHandler, CGXExcelHandler)

// Writes the fixed records and, per sheet, the filler or the breaking handler.
class CTestReader : public CGXExcelReaderImpl
{
  public:
    static BOOL s_bBreak;
    const GXExcelRecordOrder* GetGlobalsRecordOrder() override
    {
        static const GXExcelRecordOrder order[] = {
            {0x3D, 1, 0}, {0x85, 0, 0}, {0x0A, 1, 0}, {GX_EXCEL_ORDER_END, 1, 0}};
        return order;
    }
    const GXExcelRecordOrder* GetSheetRecordOrder() override
    {
        static const GXExcelRecordOrder order[] = {
            {0x85, 0, 5}, {kFiller, 1, 0}, {0x0A, 1, 0}, {GX_EXCEL_ORDER_END, 1, 0}};
        static const GXExcelRecordOrder breaking[] = {
            {0x85, 0, 5}, {kFiller, 1, 0}, {kBreaking, 1, 0}, {0x0A, 1, 0}, {GX_EXCEL_ORDER_END, 1, 0}};
        return s_bBreak ? breaking : order;
    }
    // A full folder (testing_support::FullFolder) where the storage beside the file is made
    // instead, so that the system refuses it as a full disk; empty for the file's own folder.
    static std::string s_fullFolder;
    BOOL CreateWorkbookFile(LPCTSTR pszPath, IStorage** ppStorage, IStream** ppStream,
                            BOOL* pbCreated) override
    {
        if (s_bNoMemory)
            AfxThrowMemoryException();
        if (s_fullFolder.empty())
            return CGXExcelReaderImpl::CreateWorkbookFile(pszPath, ppStorage, ppStream, pbCreated);
        const std::string strPath = s_fullFolder + strrchr(pszPath, '\\');
        return CGXExcelReaderImpl::CreateWorkbookFile(strPath.c_str(), ppStorage, ppStream, pbCreated);
    }
    // Short of memory as the storage beside the file is to be made.
    static BOOL s_bNoMemory;
    // A system that reports the whole file written and kept only part of it.
    static BOOL s_bDropTail;
    // Short of memory as the file is written whole (its buffers are made).
    static BOOL s_bNoMemoryForTheFile;
    BOOL WriteNewFile(LPCTSTR pszPath, const BYTE* pBytes, ULONG nSize) override
    {
        if (s_bNoMemoryForTheFile)
            throw std::bad_alloc();
        if (!s_bDropTail)
            return CGXExcelReaderImpl::WriteNewFile(pszPath, pBytes, nSize);
        CGXExcelReaderImpl::WriteNewFile(pszPath, pBytes, nSize - 16);
        return TRUE;
    }
};
BOOL CTestReader::s_bBreak = FALSE;
std::string CTestReader::s_fullFolder;
BOOL CTestReader::s_bDropTail = FALSE;
BOOL CTestReader::s_bNoMemory = FALSE;
BOOL CTestReader::s_bNoMemoryForTheFile = FALSE;

class CTestReaderMaker : public CGXAbstractExcelReaderMaker
{
  public:
    CGXExcelReader* CreateReader() override
    {
        return new CTestReader;
    }
};

// Installs the test reader for a test's lifetime.
struct TestReaderInstalled
{
    CTestReaderMaker maker;
    CGXAbstractExcelReaderMaker* pPrevious;
    TestReaderInstalled()
    {
        EnsureGridLibrary();
        static bool s_bRegistered = false;
        if (!s_bRegistered)
        {
            s_bRegistered = true;
            GXExGetHandlerMap()->Register(kFiller, RUNTIME_CLASS(CFillerHandler));
            GXExGetHandlerMap()->Register(kBreaking, RUNTIME_CLASS(CBreakingHandler));
        }
        CTestReader::s_bBreak = FALSE;
        CTestReader::s_bNoMemory = FALSE;
        CTestReader::s_bNoMemoryForTheFile = FALSE;
        CTestReader::s_fullFolder.clear();
        pPrevious = GXGetAppData()->m_pExcelReaderMaker;
        GXGetAppData()->m_pExcelReaderMaker = &maker;
    }
    ~TestReaderInstalled()
    {
        CTestReader::s_bNoMemory = FALSE;
        CTestReader::s_bNoMemoryForTheFile = FALSE;
        CTestReader::s_fullFolder.clear();
        GXGetAppData()->m_pExcelReaderMaker = pPrevious;
    }
};

std::string WriterOutPath(const char* pszName)
{
    ::CreateDirectoryA("excel-out", NULL);
    return std::string("excel-out\\") + pszName;
}

// A folder of the writer tests below the test program's own temporary folder, which a run starts
// without: what a killed run left there meets no later run.
std::string WriterTempFolder(const char* pszName)
{
    const std::string folder = TempFolder() + pszName;
    ::CreateDirectoryA(folder.c_str(), NULL);
    return folder;
}

// The full folder where the test reader makes the storage beside the file (it never holds a file).
std::string StorageFullFolder()
{
    return WriterTempFolder("speicher") + "\\datentraeger-voll";
}

Bytes FileBytes(const std::string& strPath)
{
    Bytes bytes;
    FILE* f = fopen(strPath.c_str(), "rb");
    if (f == NULL)
        return bytes;
    int c;
    while ((c = fgetc(f)) != EOF)
        bytes.push_back((BYTE)c);
    fclose(f);
    return bytes;
}

void WriteText(const std::string& strPath, const char* pszText)
{
    FILE* f = fopen(strPath.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fputs(pszText, f);
    fclose(f);
}

BOOL Exists(const std::string& strPath)
{
    return ::GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the files in a folder, in order.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(data.cFileName);
        while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the elements of a compound file and the bytes of its workbook stream.
struct Compound
{
    std::vector<std::wstring> names;
    Bytes workbook;
    explicit Compound(const std::string& strPath)
    {
        std::wstring wide(strPath.begin(), strPath.end());
        IStorage* pStorage = NULL;
        if (FAILED(
                ::StgOpenStorage(wide.c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pStorage)))
            return;
        IEnumSTATSTG* pEnum = NULL;
        pStorage->EnumElements(0, NULL, 0, &pEnum);
        STATSTG stat;
        while (pEnum != NULL && pEnum->Next(1, &stat, NULL) == S_OK)
        {
            names.push_back(stat.pwcsName);
            ::CoTaskMemFree(stat.pwcsName);
        }
        if (pEnum != NULL)
            pEnum->Release();
        IStream* pStream = NULL;
        if (SUCCEEDED(pStorage->OpenStream(L"Workbook", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
        {
            workbook = StreamBytes(pStream);
            pStream->Release();
        }
        pStorage->Release();
    }
};

struct WriterSheet
{
    GridWindowOf<CGXGridWnd> w{200, 120};
    explicit WriterSheet(ROWCOL nRows)
    {
        w.grid->OnGridInitialUpdate();
        w.grid->SetRowCount(nRows);
        w.grid->SetColCount(2);
    }
    BOOL Save(const std::string& strPath, CGXDocument* pDoc = NULL)
    {
        struct CAdapter : CGXExcelWndDocAdapter
        {
            CGXDocument* pDocument = NULL;
            CGXDocument* GetDocument() override
            {
                return pDocument;
            }
        } adapter;
        adapter.m_pGrid = w.grid.get();
        adapter.pDocument = pDoc;
        return adapter.SaveDocument(strPath.c_str());
    }
};

// The records the test reader writes for a sheet of n rows, the sheet directory left out.
Bytes Expected(ROWCOL nRows)
{
    Bytes b = HexBytes("3D 00 12 00 00 00 69 00 9F 33 5D 1B 38 00 00 00 00 00 01 00 58 02 0A 00 00 00");
    for (ROWCOL r = 0; r < nRows; r++)
    {
        const Bytes record = Record(kFiller, {(BYTE)r, (BYTE)(r >> 8), 0, 0});
        b.insert(b.end(), record.begin(), record.end());
    }
    return b + HexBytes("0A 00 00 00");
}

// The workbook's records without the sheet directory, whose one record must give the stream
// position of the sheet's first record (the first one behind the globals' EOF).
Bytes Written(const std::string& strPath)
{
    Bytes all = Compound(strPath).workbook, rest;
    DWORD nSheetAt = 0, nDirectoryPosition = 0;
    int nEnds = 0;
    for (size_t i = 0; i + 4 <= all.size();)
    {
        WORD nType = (WORD)(all[i] | all[i + 1] << 8);
        size_t nNext = i + 4 + (all[i + 2] | all[i + 3] << 8);
        if (nType == 0x85 && i + 8 <= all.size())
            nDirectoryPosition = all[i + 4] | all[i + 5] << 8 | all[i + 6] << 16 | (DWORD)all[i + 7] << 24;
        else
            rest.insert(rest.end(), all.begin() + i, all.begin() + std::min(nNext, all.size()));
        if (nType == 0x0A && ++nEnds == 1)
            nSheetAt = (DWORD)nNext;
        i = nNext;
    }
    EXPECT_EQ(nSheetAt, nDirectoryPosition);
    return rest;
}
} // namespace

TEST(ExcelWriter, FixedRecordsAreWrittenFromTheirBytes)
{
    CGXExcelReaderImpl reader;
    struct Case
    {
        DWORD nType;
        BOOL bWritten;
        const char* pszHex;
    };
    const Case cases[] = {
        {0x3D, TRUE, "3D 00 12 00 00 00 69 00 9F 33 5D 1B 38 00 00 00 00 00 01 00 58 02"},
        {0x0A, TRUE, "0A 00 00 00"},
        {0x0809, FALSE, ""},
        {0x100A, FALSE, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        TestStream stream;
        DWORD nCounter = 5;
        EXPECT_EQ(c.bWritten, reader.WriteFixedRecord(c.nType, stream, &nCounter));
        Bytes expected = HexBytes(c.pszHex);
        EXPECT_EQ(expected, StreamBytes(stream));
        EXPECT_EQ(5 + expected.size(), nCounter);
    }
}

TEST(ExcelWriter, ANewWorkbookHoldsOneStreamNamedWorkbook)
{
    TestReaderInstalled installed;
    std::string strPath = WriterOutPath("neu.xls");
    ::DeleteFileA(strPath.c_str());
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    const std::string strLogs[] = {std::string(szTemp) + "Handler.log", std::string(szTemp) + "Table.log"};
    for (const std::string& strLog : strLogs)
        ::DeleteFileA(strLog.c_str());
    WriterSheet sheet(3);
    EXPECT_TRUE(sheet.Save(strPath));
    for (const std::string& strLog : strLogs)
        EXPECT_FALSE(Exists(strLog)) << strLog; // the logs stay off
    EXPECT_EQ(std::vector<std::wstring>{L"Workbook"}, Compound(strPath).names);
    EXPECT_EQ(Expected(3), Written(strPath));
}

// A new workbook of at least 4 KB is written as a compound file here: the platform's storage
// and the program's reader read back its one stream, whether the header names all sectors of
// the allocation table or index sectors name the rest.
TEST(ExcelWriter, ALargeNewWorkbookIsOneStreamBothStoragesRead)
{
    const std::string strPath = WriterOutPath("gross.xls");
    for (size_t nSize : {(size_t)4096, (size_t)4097, (size_t)70000, (size_t)7500000})
    {
        SCOPED_TRACE(nSize);
        Bytes bytes(nSize);
        for (size_t i = 0; i < nSize; i++)
            bytes[i] = (BYTE)(i * 7 + i / 251);
        ::DeleteFileA(strPath.c_str());
        ASSERT_TRUE(CGXExcelCompoundFile::WriteNew(strPath.c_str(), L"Workbook", bytes.data(), nSize));
        Compound platform(strPath);
        EXPECT_EQ(std::vector<std::wstring>{L"Workbook"}, platform.names);
        EXPECT_TRUE(platform.workbook == bytes);
        // The stream keeps the bytes it reads in the file's view when the file object is gone; a
        // write to it changes its own copy, not the file. Once it is released the file is free:
        // the next round deletes and writes it.
        std::unique_ptr<CGXExcelMemoryStream, void (*)(CGXExcelMemoryStream*)> read(
            new CGXExcelMemoryStream, [](CGXExcelMemoryStream* p) { p->Release(); });
        {
            CGXExcelCompoundFile own;
            ASSERT_EQ(CGXExcelCompoundFile::ok, own.Open(strPath.c_str()));
            ASSERT_EQ(CGXExcelCompoundFile::ok, own.ReadStream(L"Workbook", *read));
        }
        EXPECT_TRUE(Bytes(read->GetData(), read->GetData() + read->GetSize()) == bytes);
        const BYTE changed = (BYTE)~bytes[1];
        ULONG nWritten = 0;
        LARGE_INTEGER one;
        one.QuadPart = 1;
        ASSERT_HRESULT_SUCCEEDED(read->Seek(one, STREAM_SEEK_SET, NULL));
        ASSERT_HRESULT_SUCCEEDED(read->Write(&changed, 1, &nWritten));
        EXPECT_EQ(changed, read->GetData()[1]);
        EXPECT_EQ(nSize, read->GetSize());
        EXPECT_TRUE(Compound(strPath).workbook == bytes);
    }
    // A shorter stream belongs in the mini stream: left to the platform's storage.
    ::DeleteFileA(strPath.c_str());
    Bytes small(4095, 1);
    EXPECT_FALSE(CGXExcelCompoundFile::WriteNew(strPath.c_str(), L"Workbook", small.data(), small.size()));
    EXPECT_FALSE(Exists(strPath));

    // A sheet whose records pass 4 KB, saved and saved over.
    TestReaderInstalled installed;
    ::DeleteFileA(strPath.c_str());
    WriterSheet sheet(600);
    EXPECT_TRUE(sheet.Save(strPath));
    EXPECT_EQ(std::vector<std::wstring>{L"Workbook"}, Compound(strPath).names);
    EXPECT_EQ(Expected(600), Written(strPath));
    WriterSheet shorter(550);
    EXPECT_TRUE(shorter.Save(strPath));
    EXPECT_EQ(Expected(550), Written(strPath));
}

TEST(ExcelWriter, SavingOverAPlainFileKeepsItAsBackup)
{
    TestReaderInstalled installed;
    std::string strPath = WriterOutPath("x.xls"), strBackup = WriterOutPath("x.bak");
    ::DeleteFileA(strBackup.c_str());
    WriteText(strPath, "alte Daten");
    WriterSheet sheet(2);
    EXPECT_TRUE(sheet.Save(strPath));
    EXPECT_EQ(HexBytes("616c746520446174656e"), FileBytes(strBackup)); // "alte Daten"
    EXPECT_EQ(Expected(2), Written(strPath));
}

// Folders under the backup's name and every numbered one: no copy can be made.
std::vector<std::string> BlockBackups(const char* pszStem)
{
    std::vector<std::string> folders{WriterOutPath((std::string(pszStem) + ".bak").c_str())};
    for (int n = 2; n <= CGXExcelReaderImpl::kMaxBackupNumber; n++)
        folders.push_back(WriterOutPath((std::string(pszStem) + "_" + std::to_string(n) + ".bak").c_str()));
    for (const std::string& folder : folders)
        ::CreateDirectoryA(folder.c_str(), NULL);
    return folders;
}

TEST(ExcelWriter, WithoutABackupTheUserDecides)
{
    TestReaderInstalled installed;
    for (int nAnswer : {IDNO, IDYES})
    {
        SCOPED_TRACE(nAnswer);
        std::string strPath = WriterOutPath("y.xls");
        WriteText(strPath, "alt");
        const std::vector<std::string> folders = BlockBackups("y");
        // While the question stands the folder holds nothing of the export (no file beside the
        // user's), so that ending the program then leaves it as it was.
        const std::string outFolder = strPath.substr(0, strPath.rfind('\\'));
        const std::vector<std::string> before = FilesIn(outFolder);
        std::vector<std::string> atTheQuestion;
        bool bAsked = false;
        MessageBoxes boxes;
        boxes.WhenShown([&](const std::string&) {
            if (!bAsked)
                atTheQuestion = FilesIn(outFolder);
            bAsked = true;
        });
        // No copy was tried: the question says so in German, naming the backups that stand.
        boxes.Expect(nAnswer, "Sicherungskopie angelegt: " + WriterOutPath("y.bak") + " und die Namen bis " +
                                  WriterOutPath("y_99.bak") + " sind schon vergeben");
        if (nAnswer == IDNO)
            boxes.Expect(IDOK, "Operation wurde vom Benutzer abgebrochen.");
        WriterSheet sheet(1);
        EXPECT_EQ(nAnswer == IDYES, sheet.Save(strPath) != FALSE);
        EXPECT_EQ(0u, boxes.Pending());
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), boxes.Shown()[0].type);
        EXPECT_EQ(before, atTheQuestion) << "the folder as the question is shown";
        if (nAnswer == IDNO)
            EXPECT_EQ(HexBytes("616c74"), FileBytes(strPath));
        else
            EXPECT_EQ(Expected(1), Written(strPath));
        for (const std::string& folder : folders)
            ::RemoveDirectoryA(folder.c_str());
    }
}

enum class ExportTarget
{
    none,
    workbook,
    hiddenWorkbook,   // a workbook hidden and marked as the system's
    plain,            // a file that is no workbook
    plainAndBackup,   // and a backup of the user's beside it
    backupAndFailing, // the same, the records failing
    writeProtected,   // a workbook
    heldOpen,         // a workbook another program reads and does not let be replaced
    folderMissing,    // then created, and the same export is stored
    failingWrite,     // a file that is no workbook, the records failing
    plainNoStorage,   // a file that is no workbook, no storage made beside it
    workbookFailing,  // a workbook, the records failing
    droppedWrite,     // none, the system keeping less than it reports written
    plainDropped,     // a file that is no workbook, the same
    oneRowTooMany,    // a table one row longer than a workbook holds
    asManyAsItHolds,  // a table exactly as long
    noMemory,         // a file that is no workbook, memory short as the storage is to be made
    noMemoryForFile,  // a file that is no workbook, memory short as the workbook is written whole
};
struct ExportCase
{
    const char* id;
    const char* name;
    ExportTarget target;
    int nAnswer;         // to the question about the backup, 0 when none is asked
    const char* refusal; // NULL when the export is stored
    bool bNamesTheFile;  // the refusal names the file
};
const ExportCase kExportCases[] = {
    {"None", "none", ExportTarget::none, 0, NULL, false},
    {"Workbook", "an existing workbook", ExportTarget::workbook, 0, NULL, false},
    {"HiddenSystemWorkbook", "a hidden system workbook", ExportTarget::hiddenWorkbook, 0, NULL, false},
    {"NoWorkbook", "a file that is no workbook", ExportTarget::plain, 0, NULL, false},
    {"UsersBackupBeside", "a backup of the user's beside it", ExportTarget::plainAndBackup, 0, NULL, false},
    {"UsersBackupBesideWriteFailing", "a backup of the user's beside it, the write failing",
     ExportTarget::backupAndFailing, 0, "Unbekannter Fehler aufgetreten beim Schreiben der Datei.", false},
    {"WriteProtected", "write-protected", ExportTarget::writeProtected, 0, " ist schreibgesch\xFCtzt.", true},
    {"HeldOpen", "held open by another program", ExportTarget::heldOpen, 0,
     "Freigabeverletzung beim Zugriff auf ", true},
    {"FolderMissing", "folder missing, then created", ExportTarget::folderMissing, 0,
     "enth\xE4lt einen ung\xFCltigen Pfad", true},
    {"NoStorageDiskFull", "no storage beside a file that is no workbook, the disk full",
     ExportTarget::plainNoStorage, 0,
     " ist fehlgeschlagen.\n\nDer Datentr\xE4ger ist voll beim Schreiben von ", true},
    {"WriteFailing", "the write failing", ExportTarget::failingWrite, 0,
     "Unbekannter Fehler aufgetreten beim Schreiben der Datei.", false},
    {"WriteFailingOverAWorkbook", "the write failing over a workbook", ExportTarget::workbookFailing, 0,
     "Unbekannter Fehler aufgetreten beim Schreiben der Datei.", false},
    {"KeptShort", "the file kept short of what was written", ExportTarget::droppedWrite, 0,
     "Der Datentr\xE4ger ist voll beim Schreiben von ", true},
    {"KeptShortOverNoWorkbook", "the file kept short, over a file that is no workbook",
     ExportTarget::plainDropped, 0, "Der Datentr\xE4ger ist voll beim Schreiben von ", true},
    {"OneRowTooMany", "one row longer than a workbook holds", ExportTarget::oneRowTooMany, 0, "65537 Zeilen",
     false},
    {"AsManyRowsAsItHolds", "as many rows as a workbook holds", ExportTarget::asManyAsItHolds, 0, NULL,
     false},
    {"NoMemoryForTheStorage", "memory short as the storage beside a file that is no workbook is made",
     ExportTarget::noMemory, 0,
     " ist fehlgeschlagen.\n\nEs steht nicht gen\xFCgend Arbeitsspeicher zur Verf\xFCgung.", true},
    {"NoMemoryForTheFile", "memory short as the workbook over a file that is no workbook is written whole",
     ExportTarget::noMemoryForFile, 0,
     " ist fehlgeschlagen.\n\nEs steht nicht gen\xFCgend Arbeitsspeicher zur Verf\xFCgung.", true},
};

// An export by the state of the file it goes to: the question asked, the bytes of the file and
// of its backup afterwards, no temporary file beside them, and a refusal that names the file. A
// test per state, so that the test program's parts share them out.
class ExcelWriterExport : public ::testing::TestWithParam<ExportCase>
{
};

TEST_P(ExcelWriterExport, ReplacesTheFileOnlyByAWholeWorkbook)
{
    const ExportCase& c = GetParam();
    TestReaderInstalled installed;
    ASSERT_TRUE(FullFolder(StorageFullFolder()));
    const std::string folder = WriterOutPath("export");
    const std::string strPath = folder + "\\t.xls", strBackup = folder + "\\t.bak";
    const std::string strSecond = folder + "\\t_2.bak"; // a backup beside the user's
    SCOPED_TRACE(c.name);
    ::CreateDirectoryA(folder.c_str(), NULL);
    ROWCOL nRows = 2;
    if (c.target == ExportTarget::oneRowTooMany)
        nRows = 65537;
    else if (c.target == ExportTarget::asManyAsItHolds)
        nRows = 65536;
    else if (c.target == ExportTarget::droppedWrite || c.target == ExportTarget::plainDropped ||
             c.target == ExportTarget::noMemoryForFile)
        nRows = 1000; // a workbook written whole at once, not through the storage

    WriterSheet sheet(nRows);
    if (nRows > 2)
        sheet.w.grid->SetValueRange(CGXCellRange(nRows, 1), "letzte Zeile");
    switch (c.target)
    {
    case ExportTarget::workbook:
    case ExportTarget::hiddenWorkbook:
    case ExportTarget::workbookFailing:
    case ExportTarget::writeProtected:
    case ExportTarget::heldOpen: {
        WriterSheet old(5);
        ASSERT_TRUE(old.Save(strPath));
        break;
    }
    case ExportTarget::plainAndBackup:
    case ExportTarget::backupAndFailing:
        WriteText(strBackup, "meine Sicherung");
        [[fallthrough]];
    case ExportTarget::plain:
    case ExportTarget::plainDropped:
    case ExportTarget::plainNoStorage:
    case ExportTarget::failingWrite:
    case ExportTarget::noMemory:
    case ExportTarget::noMemoryForFile:
        WriteText(strPath, "alte Daten");
        break;
    case ExportTarget::folderMissing:
        ASSERT_TRUE(::RemoveDirectoryA(folder.c_str()));
        break;
    default:
        break;
    }
    const DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    if (c.target == ExportTarget::hiddenWorkbook)
    {
        ASSERT_TRUE(::SetFileAttributesA(strPath.c_str(), kHiddenSystem));
    }
    const Bytes before = FileBytes(strPath), backupBefore = FileBytes(strBackup);
    const bool bExisted = Exists(strPath) != FALSE, bBackupExisted = Exists(strBackup) != FALSE;
    HANDLE hReader = INVALID_HANDLE_VALUE;
    if (c.target == ExportTarget::writeProtected)
    {
        ASSERT_TRUE(::SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    else if (c.target == ExportTarget::heldOpen)
    {
        hReader = ::CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, hReader);
    }
    CTestReader::s_bBreak = c.target == ExportTarget::failingWrite ||
                            c.target == ExportTarget::workbookFailing ||
                            c.target == ExportTarget::backupAndFailing;
    CTestReader::s_bDropTail =
        c.target == ExportTarget::droppedWrite || c.target == ExportTarget::plainDropped;
    CTestReader::s_fullFolder =
        c.target == ExportTarget::plainNoStorage ? StorageFullFolder() : std::string();
    CTestReader::s_bNoMemory = c.target == ExportTarget::noMemory;
    CTestReader::s_bNoMemoryForTheFile = c.target == ExportTarget::noMemoryForFile;
    // The folder as each box stands: a refusal is told once nothing of the export is left.
    std::vector<std::string> atTheBox;
    {
        MessageBoxes boxes;
        boxes.WhenShown([&](const std::string&) { atTheBox = FilesIn(folder); });
        if (c.nAnswer != 0)
            boxes.Expect(c.nAnswer, "Unable to create a back up copy of existing file.");
        if (c.refusal != NULL)
            boxes.Expect(IDOK, c.refusal);
        EXPECT_EQ(c.refusal == NULL, sheet.Save(strPath) != FALSE);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ((c.nAnswer != 0 ? 1u : 0u) + (c.refusal != NULL ? 1u : 0u), boxes.Shown().size());
        const std::string shown = boxes.Shown().empty() ? std::string() : boxes.Shown().back().text;
        if (c.bNamesTheFile)
        {
            EXPECT_NE(std::string::npos, shown.find(strPath)) << shown;
        }
        if (c.target == ExportTarget::oneRowTooMany)
        {
            EXPECT_NE(std::string::npos, shown.find("65536")) << shown;
        }
    }
    CTestReader::s_bBreak = FALSE;
    CTestReader::s_bDropTail = FALSE;
    CTestReader::s_bNoMemory = FALSE;
    CTestReader::s_bNoMemoryForTheFile = FALSE;
    CTestReader::s_fullFolder.clear();
    if (hReader != INVALID_HANDLE_VALUE)
        ::CloseHandle(hReader);
    if (c.refusal != NULL)
    {
        EXPECT_EQ(FilesIn(folder), atTheBox) << "the folder as the refusal is shown";
    }
    if (c.target == ExportTarget::hiddenWorkbook)
    {
        EXPECT_EQ(kHiddenSystem, ::GetFileAttributesA(strPath.c_str())) << "kept by the new workbook";
    }
    ::SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (c.refusal == NULL)
    {
        EXPECT_EQ(Expected(nRows), Written(strPath));
    }
    else
    {
        EXPECT_EQ(bExisted, Exists(strPath) != FALSE);
        EXPECT_EQ(before, FileBytes(strPath));
    }
    // A backup of the old bytes only when a file that is no workbook was replaced and there
    // was none; the user's own stays as it was.
    if (c.target == ExportTarget::plain)
    {
        EXPECT_EQ(before, FileBytes(strBackup));
    }
    else if (bBackupExisted)
    {
        EXPECT_EQ(backupBefore, FileBytes(strBackup));
    }
    else
    {
        EXPECT_FALSE(Exists(strBackup));
    }
    // Beside the user's backup the copy takes the next free name, and goes with a failed export.
    if (c.target == ExportTarget::plainAndBackup)
    {
        EXPECT_EQ(before, FileBytes(strSecond));
    }
    else
    {
        EXPECT_FALSE(Exists(strSecond));
    }
    if (c.target == ExportTarget::folderMissing)
    {
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), NULL));
        EXPECT_TRUE(sheet.Save(strPath));
        EXPECT_EQ(Expected(nRows), Written(strPath));
    }
    // Nothing but the file and its backups.
    int nFiles = 0;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
            nFiles += (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    EXPECT_EQ((Exists(strPath) ? 1 : 0) + (Exists(strBackup) ? 1 : 0) + (Exists(strSecond) ? 1 : 0), nFiles);
    ::DeleteFileA(strPath.c_str());
    ::DeleteFileA(strBackup.c_str());
    ::DeleteFileA(strSecond.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

std::string ExportCaseName(const ::testing::TestParamInfo<ExportCase>& info)
{
    return info.param.id;
}

INSTANTIATE_TEST_SUITE_P(Targets, ExcelWriterExport, ::testing::ValuesIn(kExportCases), ExportCaseName);

// A refused export names the file and, in a paragraph of its own, its cause, naming the folder
// where the folder refused; the file stays as it was, and nothing stays beside it (no backup of a
// file that is no workbook either). The folders are the test's own, which a run starts without.
TEST(ExcelWriter, ARefusedExportNamesTheFileAndItsCause)
{
    enum class Fault
    {
        folderRefusing,    // the system's folder of devices takes no new file
        fullAtTheTempFile, // a folder so named stands for a full disk in the test world
        fullAtTheStorage,  // the disk full as the storage beside the file is made
        writeProtected,
    };
    const std::string own = WriterTempFolder("abgelehnt");
    const struct
    {
        const char* name;
        Fault fault;
        std::string folder;
        const char* cause; // "%s" the file, "%f" its folder
    } cases[] = {
        {"a folder that takes no new file", Fault::folderRefusing, "Z:\\sys",
         "Der Zugriff auf %f wurde verweigert."},
        {"the disk full as the file beside it is made", Fault::fullAtTheTempFile, own + "\\datentraeger-voll",
         "Der Datentr\xE4ger ist voll beim Schreiben von %s."},
        {"the disk full as the storage beside it is made", Fault::fullAtTheStorage, own + "\\speicher",
         "Der Datentr\xE4ger ist voll beim Schreiben von %s."},
        {"write-protected", Fault::writeProtected, own + "\\schreibgeschuetzt",
         "%s ist schreibgesch\xFCtzt."},
    };
    TestReaderInstalled installed;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = c.folder + "\\t.xls";
        if (c.fault != Fault::folderRefusing)
        {
            // The file is made before the folder is full: a file that is no workbook, which gets a
            // backup beside it before the export fails.
            const std::string made = c.folder + "-vorher";
            ASSERT_TRUE(::CreateDirectoryA(made.c_str(), NULL));
            WriteText(made + "\\t.xls", "alte Daten");
            ASSERT_TRUE(::MoveFileA(made.c_str(), c.folder.c_str()));
        }
        if (c.fault == Fault::fullAtTheTempFile)
        {
            ASSERT_TRUE(FullFolder(c.folder));
        }
        if (c.fault == Fault::fullAtTheStorage)
        {
            ASSERT_TRUE(FullFolder(StorageFullFolder()));
            CTestReader::s_fullFolder = StorageFullFolder();
        }
        if (c.fault == Fault::writeProtected)
        {
            ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const Bytes before = FileBytes(path);
        std::string cause = c.cause;
        for (const auto& part :
             {std::make_pair(std::string("%s"), path), std::make_pair(std::string("%f"), c.folder)})
            if (cause.find(part.first) != std::string::npos)
                cause.replace(cause.find(part.first), 2, part.second);
        {
            MessageBoxes boxes;
            boxes.Expect(IDOK, "Schreiben der Excel Datei " + path + " ist fehlgeschlagen.\n\n" + cause);
            WriterSheet sheet(2);
            EXPECT_FALSE(sheet.Save(path));
            EXPECT_EQ(0u, boxes.Pending());
        }
        CTestReader::s_fullFolder.clear();
        EXPECT_EQ(before, FileBytes(path));
        if (c.fault != Fault::folderRefusing)
        {
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(path.c_str());
            EXPECT_TRUE(::RemoveDirectoryA(c.folder.c_str())) << "nothing left beside the file";
        }
    }
}

// An export onto a workbook larger than the new one leaves a file holding only what it was given:
// the bytes of a fresh export of the same table, none of the old records, and the old file's other
// streams (which the new workbook keeps) without the old workbook stream's sectors.
TEST(ExcelWriter, AnExportOntoALargerWorkbookHoldsNothingOfTheOldOne)
{
    TestReaderInstalled installed;
    const std::string strPath = WriterOutPath("gross-alt.xls"), strFresh = WriterOutPath("frisch.xls");
    const struct
    {
        const char* label;
        ROWCOL nRows;      // of the new table
        bool bOtherStream; // the old file holds a stream of its own beside the workbook, and an
                           // older program's copy of the workbook ("Book"), which goes
    } cases[] = {
        {"a new workbook written whole", 600, false},
        {"a new workbook in the mini stream", 4, false},
        {"an old file with another stream", 600, true},
    };
    // One old record, its row number in its last bytes, is sampled from far behind the new end.
    const auto Sample = [](ROWCOL r) { return Record(kFiller, {(BYTE)r, (BYTE)(r >> 8), 0, 0}); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ::DeleteFileA(strPath.c_str());
        ::DeleteFileA(strFresh.c_str());
        {
            WriterSheet old(30000);
            ASSERT_TRUE(old.Save(strPath));
        }
        const Bytes notes = HexBytes("4E 6F 74 69 7A 65 6E");                     // "Notizen"
        const Bytes book = HexBytes("41 6C 74 65 20 4D 65 73 73 77 65 72 74 65"); // "Alte Messwerte"
        if (c.bOtherStream)
        {
            std::wstring wide(strPath.begin(), strPath.end());
            IStorage* pStorage = NULL;
            ASSERT_EQ(S_OK, ::StgOpenStorage(wide.c_str(), NULL, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, NULL,
                                             0, &pStorage));
            IStream* pStream = NULL;
            ASSERT_EQ(S_OK, pStorage->CreateStream(L"Notizen", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                                   &pStream));
            pStream->Write(notes.data(), (ULONG)notes.size(), NULL);
            pStream->Release();
            ASSERT_EQ(S_OK,
                      pStorage->CreateStream(L"Book", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream));
            pStream->Write(book.data(), (ULONG)book.size(), NULL);
            pStream->Release();
            pStorage->Commit(STGC_DEFAULT);
            pStorage->Release();
        }
        const Bytes before = FileBytes(strPath);
        ASSERT_GT(before.size(), 240000u);

        WriterSheet sheet(c.nRows);
        ASSERT_TRUE(sheet.Save(strPath));
        ASSERT_TRUE(sheet.Save(strFresh));
        const Bytes after = FileBytes(strPath), fresh = FileBytes(strFresh);
        EXPECT_EQ(Expected(c.nRows), Written(strPath));
        for (ROWCOL r : {(ROWCOL)1000, (ROWCOL)15000, (ROWCOL)29999})
        {
            const Bytes old = Sample(r) + Sample(r + 1);
            EXPECT_EQ(after.end(), std::search(after.begin(), after.end(), old.begin(), old.end())) << r;
        }
        if (c.bOtherStream)
        {
            Compound file(strPath);
            std::vector<std::wstring> names = file.names;
            std::sort(names.begin(), names.end());
            EXPECT_EQ((std::vector<std::wstring>{L"Notizen", L"Workbook"}), names);
            EXPECT_NE(after.end(), std::search(after.begin(), after.end(), notes.begin(), notes.end()));
            EXPECT_EQ(after.end(), std::search(after.begin(), after.end(), book.begin(), book.end()));
            EXPECT_LT(after.size(), before.size() / 4);
        }
        else
        {
            EXPECT_EQ(fresh.size(), after.size());
        }
    }
    ::DeleteFileA(strPath.c_str());
    ::DeleteFileA(strFresh.c_str());
}

TEST(ExcelWriter, ASmallerGridShrinksTheStreamAndTheOlderNameBecomesWorkbook)
{
    TestReaderInstalled installed;
    std::string strPath = WriterOutPath("kleiner.xls");
    ::DeleteFileA(strPath.c_str());
    {
        // An older writer's workbook: the stream is "WorkBook".
        std::wstring wide(strPath.begin(), strPath.end());
        IStorage* pStorage = NULL;
        ASSERT_EQ(S_OK, ::StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                           0, &pStorage));
        IStream* pStream = NULL;
        ASSERT_EQ(S_OK,
                  pStorage->CreateStream(L"WorkBook", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream));
        Bytes old = Expected(500);
        pStream->Write(old.data(), (ULONG)old.size(), NULL);
        pStream->Release();
        pStorage->Commit(STGC_DEFAULT);
        pStorage->Release();
    }
    WriterSheet sheet(4);
    EXPECT_TRUE(sheet.Save(strPath));
    Compound file(strPath);
    EXPECT_EQ(std::vector<std::wstring>{L"Workbook"}, file.names);
    EXPECT_GT(Expected(500).size(), file.workbook.size());
    EXPECT_EQ(Expected(4), Written(strPath));
}

TEST(ExcelWriter, AFailingWriteLeavesTheFileAndTheDocumentAsTheyWere)
{
    TestReaderInstalled installed;
    std::string strOld = WriterOutPath("bleibt.xls"), strNew = WriterOutPath("entsteht-nicht.xls");
    ::DeleteFileA(strNew.c_str());
    WriterSheet before(6);
    ASSERT_TRUE(before.Save(strOld));
    Bytes old = FileBytes(strOld);

    CTestReader::s_bBreak = TRUE;
    for (const std::string& strPath : {strOld, strNew})
    {
        SCOPED_TRACE(strPath);
        CGXDocument doc;
        doc.SetModifiedFlag(TRUE);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Unbekannter Fehler aufgetreten beim Schreiben der Datei.");
        WriterSheet sheet(2);
        EXPECT_FALSE(sheet.Save(strPath, &doc));
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_EQ(old, FileBytes(strOld));
    EXPECT_FALSE(Exists(strNew));

    CTestReader::s_bBreak = FALSE;
    CGXDocument doc;
    doc.SetModifiedFlag(TRUE);
    WriterSheet sheet(2);
    EXPECT_TRUE(sheet.Save(strOld, &doc));
    EXPECT_FALSE(doc.IsModified());
}
