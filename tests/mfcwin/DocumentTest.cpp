// Documents through their template: saved and reopened equal, a corrupt file refused with the
// framework's error and no document left behind, a failing save leaving the old file untouched,
// Save As asking before it replaces a file and refusing one it must not replace.
#include "FileDialogScript.h"
#include "FileDialog.h"
#include "ImportSlot.h"
#include "TestApp.h"
#include "TestSupport.h"
#include <gtest/gtest-spi.h>
#include <shlwapi.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
std::string ReadBytes(const CString& path)
{
    std::ifstream in((LPCSTR)path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const CString& path, const std::string& bytes)
{
    std::ofstream out((LPCSTR)path, std::ios::binary);
    out << bytes;
}

// Files in the folder of path, to see that no temporary file stays behind.
int FilesInFolder()
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((TempFolder() + "\\*").c_str(), &fd);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            n++;
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return n;
}

// The serial of the volume a file or folder lies on, as the system gives it; ~0 when it cannot be
// opened.
DWORD VolumeSerialOf(const std::string& path)
{
    HANDLE hFile = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    BY_HANDLE_FILE_INFORMATION info = {};
    info.dwVolumeSerialNumber = ~0u;
    if (hFile != INVALID_HANDLE_VALUE)
    {
        ::GetFileInformationByHandle(hFile, &info);
        ::CloseHandle(hFile);
    }
    return info.dwVolumeSerialNumber;
}

// Removes a folder and everything below it.
void RemoveFolderTree(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolderTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(folder.c_str());
}

// A folder of the running test's own on a drive whose volume has no serial: Wine gives a file
// system that no drive has as its root a serial of 0, reached through Z:, the root. In the test
// world's folder when that lies on such a file system, else in the machine's memory file system
// under the world's name; made fresh for the test and removed with all it holds when the test
// ends, whatever failed.
class FolderWithoutSerial
{
  public:
    FolderWithoutSerial()
    {
        char szWorld[MAX_PATH] = "";
        const DWORD nLength = ::GetEnvironmentVariableA("HELVON_TEST_DIR", szWorld, MAX_PATH);
        if (nLength == 0 || nLength >= MAX_PATH)
        {
            m_why = "HELVON_TEST_DIR is not set: run the test through tools/wine-run.sh";
            return;
        }
        const std::string world(szWorld),
            test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (std::string folder : {world + "/ohne-serial-" + test,
                                   "/dev/shm/helvon-" + world.substr(world.rfind('/') + 1) + "-" + test})
        {
            folder = "Z:" + folder;
            std::replace(folder.begin(), folder.end(), '/', '\\');
            RemoveFolderTree(folder);
            if (!::CreateDirectoryA(folder.c_str(), NULL))
            {
                m_why += "cannot make " + folder + "; ";
                continue;
            }
            const DWORD dwSerial = VolumeSerialOf(folder);
            if (dwSerial == 0)
            {
                m_path = folder;
                m_why.clear();
                return;
            }
            RemoveFolderTree(folder);
            m_why += folder + " lies on a volume with the serial " + std::to_string(dwSerial) + "; ";
        }
        m_why += "no drive without a serial can be made here";
    }
    ~FolderWithoutSerial()
    {
        if (!m_path.empty())
            RemoveFolderTree(m_path);
    }
    FolderWithoutSerial(const FolderWithoutSerial&) = delete;
    FolderWithoutSerial& operator=(const FolderWithoutSerial&) = delete;

    const std::string& Path() const
    {
        return m_path;
    }
    // Why there is no such folder; empty when there is.
    const std::string& Why() const
    {
        return m_why;
    }

  private:
    std::string m_path, m_why;
};

class Documents : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_path = CString(TempFolder().c_str()) + "\\dokument.hvt";
    }
    void TearDown() override
    {
        TheApp().CloseAllDocuments(FALSE);
        ::DeleteFile(m_path);
    }
    CTextDoc* NewDocument(LPCTSTR text, long number)
    {
        CTextDoc* pDoc = (CTextDoc*)TheApp().m_pTextTemplate->OpenDocumentFile(NULL);
        if (pDoc != NULL)
        {
            pDoc->m_text = text;
            pDoc->m_number = number;
            pDoc->SetModifiedFlag();
        }
        return pDoc;
    }
    CString m_path;
    MessageBoxes m_boxes;
};

TEST_F(Documents, SavedAndReopenedThroughTheTemplateAreEqual)
{
    CTextDoc* pDoc = NewDocument(_T("Gl\xFChprofil Nr. 3"), -123456);
    ASSERT_NE(nullptr, pDoc);
    ASSERT_TRUE(pDoc->DoSave(m_path));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(CString("dokument.hvt"), pDoc->GetTitle());
    pDoc->OnCloseDocument();
    ASSERT_EQ(0, TheApp().GetOpenDocumentCount());

    CTextDoc* pAgain = (CTextDoc*)TheApp().OpenDocumentFile(m_path);
    ASSERT_NE(nullptr, pAgain);
    EXPECT_TRUE(pAgain->IsKindOf(RUNTIME_CLASS(CTextDoc)));
    EXPECT_EQ(CString("Gl\xFChprofil Nr. 3"), pAgain->m_text);
    EXPECT_EQ(-123456, pAgain->m_number);
    EXPECT_FALSE(pAgain->IsModified());
    EXPECT_EQ(0, m_boxes.Shown().size());
}

TEST_F(Documents, CorruptFileGivesTheFrameworkErrorAndNoDocument)
{
    WriteBytes(m_path, "kein Dokument, nur Text");
    m_boxes.Expect(IDOK, "dokument.hvt kann nicht ge\xF6"
                         "ffnet werden.");
    EXPECT_EQ(nullptr, TheApp().OpenDocumentFile(m_path));
    EXPECT_EQ(0u, m_boxes.Pending());
    ASSERT_EQ(1u, m_boxes.Shown().size());
    EXPECT_EQ(0u, m_boxes.Shown()[0].text.find("Unerwartetes Dateiformat: C:\\")) << "the file's full name";
    EXPECT_EQ(0, TheApp().GetOpenDocumentCount());
    EXPECT_EQ(nullptr, ((CMDIFrameWnd*)TheApp().m_pMainWnd)->MDIGetActive());
}

TEST_F(Documents, MissingFileGivesTheFileError)
{
    m_boxes.Expect(IDOK, "dokument.hvt");
    EXPECT_EQ(nullptr, TheApp().OpenDocumentFile(m_path));
    EXPECT_EQ(0u, m_boxes.Pending());
    EXPECT_EQ(0, TheApp().GetOpenDocumentCount());
}

// The system's own GetFullPathNameA, while the stand-in below takes its place.
UINT_PTR s_nFullNameOriginal = 0;

// A full name longer than the buffer answered as Windows answers it: the size it needs, the
// buffer left as it was (Wine's ANSI call fails on it instead). Other names go to the system.
DWORD WINAPI FullNameLongerThanTheBuffer(LPCSTR lpszName, DWORD nBuffer, LPSTR lpszBuffer, LPSTR* ppFilePart)
{
    const DWORD kRoom = 1024;
    WCHAR szName[kRoom] = L"", szFull[kRoom] = L"";
    if (::MultiByteToWideChar(CP_ACP, 0, lpszName, -1, szName, kRoom) != 0)
    {
        const DWORD nFull = ::GetFullPathNameW(szName, kRoom, szFull, NULL);
        if (nFull != 0 && nFull < kRoom && nFull >= nBuffer)
            return nFull + 1;
    }
    typedef DWORD(WINAPI * FullName)(LPCSTR, DWORD, LPSTR, LPSTR*);
    return ((FullName)s_nFullNameOriginal)(lpszName, nBuffer, lpszBuffer, ppFilePart);
}

// A name whose full form is longer than the system takes is refused as an invalid name, given
// whole or relative to the current folder: no document is opened and the one open stays in front.
// The system answers such a name as Windows does.
TEST_F(Documents, ANameLongerThanTheSystemTakesIsRefused)
{
    char szCurrent[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetCurrentDirectoryA(MAX_PATH, szCurrent));
    const std::string folder = TempFolder() + "\\";
    const struct
    {
        const char* name;
        std::string file;
    } cases[] = {
        {"a full name of 300 characters", folder + std::string(300 - folder.size() - 4, 'a') + ".hvt"},
        {"a relative name whose full form passes the limit", std::string(MAX_PATH - 10, 'b') + ".hvt"},
    };
    CTextDoc* pDoc = NewDocument(_T("offen"), 7);
    ASSERT_NE(nullptr, pDoc);
    ASSERT_TRUE(pDoc->DoSave(m_path));
    CMDIFrameWnd* pMain = (CMDIFrameWnd*)TheApp().m_pMainWnd;
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pActive);
    ImportSlot fullName("kernel32.dll", "GetFullPathNameA", (UINT_PTR)&FullNameLongerThanTheBuffer);
    ASSERT_TRUE(fullName.IsBent());
    s_nFullNameOriginal = fullName.Original();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_LT((size_t)MAX_PATH, c.file.size() + (c.file[1] == ':' ? 0 : strlen(szCurrent) + 1));
        const size_t nShown = m_boxes.Shown().size();
        m_boxes.Expect(IDOK, "Der Dateiname ist ung\xFCltig.");
        EXPECT_EQ(nullptr, TheApp().OpenDocumentFile(c.file.c_str()));
        EXPECT_EQ(0u, m_boxes.Pending());
        EXPECT_EQ(nShown + 1, m_boxes.Shown().size());
        EXPECT_EQ(1, TheApp().GetOpenDocumentCount());
        EXPECT_EQ(pActive, pMain->MDIGetActive());
    }
    pDoc->OnCloseDocument();
}

enum class Fault
{
    halfway,            // a file error after half the data
    droppedBytes,       // the system keeps half of what it is handed and reports it all written
    refused,            // the content refused after half the data, as one the load would refuse
    protectedMeanwhile, // the target write-protected once the new content is written
    heldMeanwhile,      // the target opened without sharing by another program meanwhile
};

struct FailingSaveCase
{
    const char* name;
    bool saveAs; // to another existing file instead of the document's own
    Fault fault;
    const char* box; // part of the message; "%s" is the target
};

TEST_F(Documents, SaveThatFailsHalfwayLeavesTheOldFileByteIdentical)
{
    // A file error blames the disk, refused content says the document would not open again, a
    // target taken meanwhile is refused as it would have been before writing; each by its name.
    const char* const kDiskFull = "Der Datentr\xE4ger ist voll beim Schreiben von %s";
    const char* const kRefused = "Das Dokument %s wurde nicht gespeichert: so geschrieben";
    const char* const kProtected = "%s ist schreibgesch\xFCtzt.";
    const char* const kHeld = "Freigabeverletzung beim Zugriff auf %s.";
    const FailingSaveCase cases[] = {
        {"save, an error half-way", false, Fault::halfway, kDiskFull},
        {"save as, an error half-way", true, Fault::halfway, kDiskFull},
        {"save, bytes dropped", false, Fault::droppedBytes, kDiskFull},
        {"save as, bytes dropped", true, Fault::droppedBytes, kDiskFull},
        {"save, the content refused", false, Fault::refused, kRefused},
        {"save as, the content refused", true, Fault::refused, kRefused},
        {"save, write-protected meanwhile", false, Fault::protectedMeanwhile, kProtected},
        {"save as, write-protected meanwhile", true, Fault::protectedMeanwhile, kProtected},
        {"save, held by another program meanwhile", false, Fault::heldMeanwhile, kHeld},
        {"save as, held by another program meanwhile", true, Fault::heldMeanwhile, kHeld},
    };
    for (const FailingSaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTextDoc* pDoc = NewDocument(_T("alt"), 1);
        ASSERT_NE(nullptr, pDoc);
        ASSERT_TRUE(pDoc->DoSave(m_path));
        CString target = m_path;
        if (c.saveAs)
        {
            target = CString(TempFolder().c_str()) + "\\anderes.hvt";
            WriteBytes(target, "fremde Datei, bleibt");
        }
        std::string before = ReadBytes(target);
        int nFilesBefore = FilesInFolder();

        pDoc->m_text = "neu und viel l\xE4nger als vorher";
        pDoc->SetModifiedFlag();
        pDoc->m_bFailHalfway = c.fault == Fault::halfway;
        pDoc->m_bDropBytes = c.fault == Fault::droppedBytes;
        pDoc->m_bRefuseStore = c.fault == Fault::refused;
        HANDLE hHeld = INVALID_HANDLE_VALUE;
        if (c.fault == Fault::protectedMeanwhile)
            pDoc->m_afterStore = [&] { ::SetFileAttributes(target, FILE_ATTRIBUTE_READONLY); };
        if (c.fault == Fault::heldMeanwhile)
            pDoc->m_afterStore = [&] {
                hHeld = ::CreateFile(target, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
            };
        char box[MAX_PATH + 100] = "";
        snprintf(box, sizeof box, c.box, (LPCSTR)target);
        MessageBoxes boxes; // each row its own, so a row's failure stays its own
        boxes.Expect(IDOK, box);
        EXPECT_FALSE(pDoc->DoSave(target));
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(before, ReadBytes(target));
        EXPECT_EQ(nFilesBefore, FilesInFolder());
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_EQ(CString("dokument.hvt"), pDoc->GetTitle());

        // The error fixed, the next save replaces the file.
        pDoc->m_bFailHalfway = FALSE;
        pDoc->m_bDropBytes = FALSE;
        pDoc->m_bRefuseStore = FALSE;
        pDoc->m_afterStore = nullptr;
        if (hHeld != INVALID_HANDLE_VALUE)
            ::CloseHandle(hHeld);
        ::SetFileAttributes(target, FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(pDoc->DoSave(target));
        EXPECT_NE(before, ReadBytes(target));
        EXPECT_EQ(nFilesBefore, FilesInFolder());
        pDoc->OnCloseDocument();
        if (c.saveAs)
            ::DeleteFile(target);
    }
}

// The saved file takes the old one's place as the system's own replace does: a hidden system
// file stays hidden and system (not the temporary file's plain attributes).
TEST_F(Documents, AReplacedFileKeepsItsAttributes)
{
    const DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    CTextDoc* pDoc = NewDocument(_T("alt"), 1);
    ASSERT_NE(nullptr, pDoc);
    ASSERT_TRUE(pDoc->DoSave(m_path));
    ASSERT_TRUE(::SetFileAttributes(m_path, kHiddenSystem));
    ASSERT_EQ(kHiddenSystem, ::GetFileAttributes(m_path));
    const std::string before = ReadBytes(m_path);
    pDoc->m_text = "neu";
    pDoc->SetModifiedFlag();
    EXPECT_TRUE(pDoc->DoSave(m_path));
    EXPECT_NE(before, ReadBytes(m_path));
    EXPECT_EQ(kHiddenSystem, ::GetFileAttributes(m_path));
    EXPECT_EQ(0u, m_boxes.Shown().size());
    ::SetFileAttributes(m_path, FILE_ATTRIBUTE_NORMAL);
}

// Where the file beside the target cannot be made, the save says why: a folder that refuses new
// files (the system's own folder of devices, which refuses them even to the administrator) by its
// own name, since the file was not refused; a full disk (a folder so named stands for one in the
// test world) by the file the user chose. The file there stays as it was.
TEST_F(Documents, ASaveWhoseFileBesideCannotBeMadeSaysWhy)
{
    const struct
    {
        const char* name;
        std::string folder;
        bool bFileThere;
        const char* box; // "%s" the file, "%f" the folder
    } cases[] = {
        {"a folder that refuses new files", "Z:\\sys", false, "Der Zugriff auf %f wurde verweigert."},
        {"the disk full", TempFolder() + "\\datentraeger-voll", true,
         "Der Datentr\xE4ger ist voll beim Schreiben von %s."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = c.folder + "\\dokument.hvt";
        if (c.bFileThere)
        {
            // The file is made before the folder is full.
            const std::string made = c.folder + "-vorher";
            ASSERT_TRUE(::CreateDirectoryA(made.c_str(), NULL));
            WriteBytes((made + "\\dokument.hvt").c_str(), "alt, bleibt");
            ASSERT_TRUE(::MoveFileA(made.c_str(), c.folder.c_str()));
            ASSERT_TRUE(FullFolder(c.folder));
        }
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(c.folder.c_str())) << "the folder is there";
        std::string box = c.box;
        for (const auto& part :
             {std::make_pair(std::string("%s"), target), std::make_pair(std::string("%f"), c.folder)})
            if (box.find(part.first) != std::string::npos)
                box.replace(box.find(part.first), 2, part.second);
        CTextDoc* pDoc = NewDocument(_T("neu"), 1);
        ASSERT_NE(nullptr, pDoc);
        m_boxes.Expect(IDOK, box);
        EXPECT_FALSE(pDoc->DoSave(target.c_str()));
        EXPECT_EQ(0u, m_boxes.Pending());
        EXPECT_EQ(c.bFileThere ? "alt, bleibt" : "", ReadBytes(target.c_str()));
        EXPECT_TRUE(pDoc->IsModified());
        pDoc->OnCloseDocument();
        if (c.bFileThere)
        {
            ::DeleteFileA(target.c_str());
            EXPECT_TRUE(::RemoveDirectoryA(c.folder.c_str())) << "nothing left beside the file";
        }
    }
}

TEST_F(Documents, ClosingAModifiedDocumentAsksToSave)
{
    CTextDoc* pDoc = NewDocument(_T("x"), 2);
    ASSERT_NE(nullptr, pDoc);
    ASSERT_TRUE(pDoc->DoSave(m_path));
    pDoc->SetModifiedFlag();

    // Cancel keeps it open; No closes it without writing.
    m_boxes.Expect(IDCANCEL, "dokument.hvt");
    TheApp().m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(1, TheApp().GetOpenDocumentCount());
    std::string before = ReadBytes(m_path);
    m_boxes.Expect(IDNO, "gespeichert werden");
    TheApp().m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(0, TheApp().GetOpenDocumentCount());
    EXPECT_EQ(before, ReadBytes(m_path));
    EXPECT_EQ(0u, m_boxes.Pending());
}
// What stands under the name the user types into Save As.
enum class Target
{
    none,
    existing,
    ownFile, // the document's own file, typed again
    writeProtected,
    openInOtherDocument,
    heldByOtherProgram,
    fullDisk, // the save fails while writing
};

struct SaveAsBox
{
    int answer;
    const char* text; // part of the text; "%s" is the typed name
};

// The dialog's steps of a Save As case: the name typed, then Cancel when the dialog comes again.
std::vector<FileDialogScript::Step> SaveAsSteps(const std::string& typed, bool bDialogAgain)
{
    using Step = FileDialogScript::Step;
    std::vector<Step> steps{{Step::name, typed}};
    if (bDialogAgain)
        steps.push_back({Step::cancel, ""});
    return steps;
}

// The boxes a Save As case expects, in their order, each naming the typed file.
void ExpectSaveAsBoxes(MessageBoxes& boxes, const std::vector<SaveAsBox>& expected, const std::string& typed)
{
    for (const SaveAsBox& b : expected)
    {
        char text[MAX_PATH + 100] = "";
        snprintf(text, sizeof text, b.text, typed.c_str());
        boxes.Expect(b.answer, text);
    }
}

struct SaveAsCase
{
    const char* name;
    Target target;
    std::vector<SaveAsBox> boxes; // in the order they come
    bool dialogAgain;             // the dialog comes back after them and is cancelled
    bool saved;
};

// Every row starts from a saved document "dokument.hvt" and types "anderes.hvt" (or its own name)
// into Save As. The system's dialog asks nothing: a file that must not be replaced is refused by
// name before any question, and the question is the framework's box.
TEST_F(Documents, SaveAsAsksBeforeReplacingAndRefusesWhatItMustNotReplace)
{
    const char* const kQuestion = "%s ist bereits vorhanden.\nM\xF6"
                                  "chten Sie die Datei ersetzen?";
    const SaveAsCase cases[] = {
        {"a new name", Target::none, {}, false, true},
        {"an existing file, replaced", Target::existing, {{IDYES, kQuestion}}, false, true},
        {"an existing file, No goes back", Target::existing, {{IDNO, kQuestion}}, true, false},
        {"its own file, replaced", Target::ownFile, {{IDYES, kQuestion}}, false, true},
        {"write-protected", Target::writeProtected, {{IDOK, "%s ist schreibgesch\xFCtzt."}}, true, false},
        {"held by another open document",
         Target::openInOtherDocument,
         {{IDOK, "%s ist in diesem Programm ge\xF6"
                 "ffnet"}},
         true,
         false},
        {"held open by another program",
         Target::heldByOtherProgram,
         {{IDOK, "Freigabeverletzung beim Zugriff auf %s"}},
         true,
         false},
        {"the disk full while writing",
         Target::fullDisk,
         {{IDYES, kQuestion}, {IDOK, "Der Datentr\xE4ger ist voll beim Schreiben von %s"}},
         false,
         false},
    };
    for (const SaveAsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString other =
            c.target == Target::ownFile ? m_path : CString(TempFolder().c_str()) + "\\anderes.hvt";
        const std::string typed = (LPCSTR)other;
        CTextDoc* pDoc = NewDocument(_T("alt"), 1);
        ASSERT_NE(nullptr, pDoc);
        ASSERT_TRUE(pDoc->DoSave(m_path));
        CTextDoc* pHolder = NULL;
        HANDLE hHeld = INVALID_HANDLE_VALUE;
        if (c.target == Target::openInOtherDocument)
        {
            pHolder = NewDocument(_T("anderes Dokument"), 2);
            ASSERT_NE(nullptr, pHolder);
            ASSERT_TRUE(pHolder->DoSave(other));
        }
        else if (c.target != Target::none && c.target != Target::ownFile)
            WriteBytes(other, "fremde Datei, bleibt");
        if (c.target == Target::writeProtected)
            ::SetFileAttributes(other, FILE_ATTRIBUTE_READONLY);
        if (c.target == Target::heldByOtherProgram)
            hHeld = ::CreateFile(other, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        pDoc->m_bFailHalfway = c.target == Target::fullDisk;
        const std::string before = ReadBytes(other);
        const int nFilesBefore = FilesInFolder();
        pDoc->m_text = "neu";
        pDoc->SetModifiedFlag();

        FileDialogScript script(SaveAsSteps(typed, c.dialogAgain));
        MessageBoxes boxes;
        ExpectSaveAsBoxes(boxes, c.boxes, typed);
        const BOOL bSaved = pDoc->DoSave(NULL);

        EXPECT_EQ(c.saved, !!bSaved);
        EXPECT_EQ(0u, script.Pending());
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(c.boxes.size(), boxes.Shown().size());
        EXPECT_EQ(0u, script.questions.size()) << "the system's own question";
        if (c.saved)
        {
            EXPECT_NE(before, ReadBytes(other));
            EXPECT_EQ(CString(::PathFindFileName(other)), pDoc->GetTitle());
            EXPECT_FALSE(pDoc->IsModified());
        }
        else
        {
            EXPECT_EQ(before, ReadBytes(other));
            EXPECT_EQ(CString("dokument.hvt"), pDoc->GetTitle());
            EXPECT_TRUE(pDoc->IsModified());
        }
        // No temporary file stays beside it; a protected file stays protected.
        EXPECT_EQ(nFilesBefore + (c.target == Target::none && c.saved ? 1 : 0), FilesInFolder());
        if (c.target == Target::writeProtected)
        {
            EXPECT_TRUE(::GetFileAttributes(other) & FILE_ATTRIBUTE_READONLY);
        }

        if (hHeld != INVALID_HANDLE_VALUE)
            ::CloseHandle(hHeld);
        pDoc->m_bFailHalfway = FALSE;
        pDoc->OnCloseDocument();
        if (pHolder != NULL)
            pHolder->OnCloseDocument();
        ::SetFileAttributes(other, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFile(other);
    }
}

// A document open under one name and opened again under another (its short name; its hard link on
// a drive without a serial, reached through Z:) is the open document: no second one shows it.
TEST_F(Documents, AFileOpenedAgainUnderAnotherOfItsNamesIsTheOpenDocument)
{
    struct Case
    {
        const char* name;
        bool bWithoutSerial; // in a folder outside drive C:, opened again through a hard link
    };
    const Case cases[] = {
        {"its short name", false},
        {"its hard link on a drive without a serial", true},
    };
    const FolderWithoutSerial noSerial;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.bWithoutSerial)
        {
            ASSERT_EQ("", noSerial.Why()) << "a drive without a serial";
        }
        const CString path = c.bWithoutSerial ? CString(noSerial.Path().c_str()) + "\\Aufnahme.hvt" : m_path;
        CString again = CString(noSerial.Path().c_str()) + "\\zweiter Name.hvt";
        CTextDoc* pDoc = NewDocument(_T("offen"), 4);
        ASSERT_NE(nullptr, pDoc);
        ASSERT_TRUE(pDoc->DoSave(path));
        if (c.bWithoutSerial)
        {
            ASSERT_TRUE(::CreateHardLink(again, path, NULL));
            ASSERT_EQ(0u, VolumeSerialOf((LPCSTR)path)) << "a drive without a serial";
        }
        else
        {
            char szShort[MAX_PATH] = "";
            ASSERT_NE(0u, ::GetShortPathNameA(path, szShort, MAX_PATH));
            again = szShort;
        }
        ASSERT_NE(0, again.CompareNoCase(path)) << "another name";

        EXPECT_EQ(pDoc, TheApp().OpenDocumentFile(again));
        EXPECT_EQ(1, TheApp().GetOpenDocumentCount());
        EXPECT_EQ(0u, m_boxes.Shown().size());
        pDoc->OnCloseDocument();
    }
}

// The check a Save As makes of the name the dialog gave it, and the save that follows: a recording
// open in another window, named by its hard link on a drive without a serial, is that recording,
// refused by name without a question, and stays as it was. Driven below the dialog, which refuses
// the names Wine gives that drive.
class CSaveAsBelowTheDialog : public CFileDialog
{
  public:
    CSaveAsBelowTheDialog() : CFileDialog(FALSE)
    {
    }
    using CFileDialog::MayReplace;
};

TEST_F(Documents, SaveAsOntoAnotherNameOfAnOpenRecordingWithoutASerialIsRefused)
{
    const struct
    {
        const char* name;
        bool bOwnFileALink; // the saver's own file made another name of the recording meanwhile
    } cases[] = {
        {"the saver's own file another file", false},
        {"the saver's own file another name of the recording", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FolderWithoutSerial noSerial;
        ASSERT_EQ("", noSerial.Why()) << "a drive without a serial";
        const CString held = CString(noSerial.Path().c_str()) + "\\Aufnahme.hvt",
                      other = CString(noSerial.Path().c_str()) + "\\zweiter Name.hvt",
                      own =
                          c.bOwnFileALink ? CString(noSerial.Path().c_str()) + "\\dritter Name.hvt" : m_path;
        CTextDoc* pHolder = NewDocument(_T("Aufnahme"), 2);
        ASSERT_NE(nullptr, pHolder);
        ASSERT_TRUE(pHolder->DoSave(held));
        ASSERT_TRUE(::CreateHardLink(other, held, NULL));
        ASSERT_EQ(0u, VolumeSerialOf((LPCSTR)held)) << "a drive without a serial";
        CTextDoc* pDoc = NewDocument(_T("andere Aufnahme"), 1);
        ASSERT_NE(nullptr, pDoc);
        ASSERT_TRUE(pDoc->DoSave(own));
        if (c.bOwnFileALink)
        {
            // Another program puts a link to the recording where the saver's file was.
            ASSERT_TRUE(::DeleteFile(own));
            ASSERT_TRUE(::CreateHardLink(own, held, NULL));
        }
        const std::string before = ReadBytes(held);

        MessageBoxes boxes;
        boxes.Expect(IDOK, std::string((LPCSTR)other) + " ist in diesem Programm ge\xF6"
                                                        "ffnet");
        CSaveAsBelowTheDialog check;
        const BOOL bMay = check.MayReplace(other, own, TRUE);
        EXPECT_FALSE(bMay);
        if (bMay)
            pDoc->DoSave(other);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ(before, ReadBytes(held)) << "the open recording";
        pDoc->OnCloseDocument();
        pHolder->OnCloseDocument();
    }
}

// A save dialog of the program's own, as the workbook export and the layout open one, holds the
// same rule as a document's Save As: what must not be replaced is refused first, then the
// question; an Open dialog asks nothing, whatever its flags.
TEST_F(Documents, EverySaveDialogRefusesBeforeItAsksAndAnOpenDialogAsksNothing)
{
    enum class Spelling
    {
        none,
        typed,
        start,
    };
    const char* const kQuestion = "%s ist bereits vorhanden.";
    struct Case
    {
        const char* name;
        BOOL bOpen;
        Target target;
        std::vector<SaveAsBox> boxes;
        bool dialogAgain;  // the dialog comes back after the boxes and is cancelled
        const char* start; // the name the dialog starts from ("%s" the file's), in the file's folder
        Spelling shortName = Spelling::none; // which name spells the file short, as the same file
        bool ask = true;                     // the caller asks for the question
    };
    const Case cases[] = {
        {"a new name", FALSE, Target::none, {}, false, NULL},
        {"an existing file, replaced", FALSE, Target::existing, {{IDYES, kQuestion}}, false, NULL},
        {"an existing file, No goes back", FALSE, Target::existing, {{IDNO, kQuestion}}, true, NULL},
        {"write-protected",
         FALSE,
         Target::writeProtected,
         {{IDOK, "%s ist schreibgesch\xFCtzt."}},
         true,
         NULL},
        {"an open document's file",
         FALSE,
         Target::openInOtherDocument,
         {{IDOK, "%s ist in diesem Programm ge\xF6"
                 "ffnet"}},
         true,
         NULL},
        {"opened, not saved", TRUE, Target::openInOtherDocument, {}, false, NULL},
        // Started from a document's own file, as its Save As is: that one is its own to replace.
        {"an open document's file, started from it",
         FALSE,
         Target::openInOtherDocument,
         {{IDYES, kQuestion}},
         false,
         "%s"},
        // A name without its folder, as an untitled document's title, is nobody's file.
        {"an open document's file, started from its bare name",
         FALSE,
         Target::openInOtherDocument,
         {{IDOK, "%s ist in diesem Programm ge\xF6"
                 "ffnet"}},
         true,
         "Exportdatei.hvt"},
        // Another spelling of the same file is the same file: refused, and the saver's own.
        {"an open document's file by its short name",
         FALSE,
         Target::openInOtherDocument,
         {{IDOK, "%s ist in diesem Programm ge\xF6"
                 "ffnet"}},
         true,
         NULL,
         Spelling::typed},
        {"an open document's file, started from its short name",
         FALSE,
         Target::openInOtherDocument,
         {{IDYES, kQuestion}},
         false,
         "%s",
         Spelling::start},
        // A caller that wants no question still has what must not be replaced refused.
        {"no question, an existing file", FALSE, Target::existing, {}, false, NULL, Spelling::none, false},
        {"no question, write-protected",
         FALSE,
         Target::writeProtected,
         {{IDOK, "%s ist schreibgesch\xFCtzt."}},
         true,
         NULL,
         Spelling::none,
         false},
        {"no question, an open document's file",
         FALSE,
         Target::openInOtherDocument,
         {{IDOK, "%s ist in diesem Programm ge\xF6"
                 "ffnet"}},
         true,
         NULL,
         Spelling::none,
         false},
    };
    // A name longer than its short one.
    const CString path = CString(TempFolder().c_str()) + "\\Exportdatei.hvt";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTextDoc* pHolder = NULL;
        if (c.target == Target::openInOtherDocument)
        {
            pHolder = NewDocument(_T("offen"), 3);
            ASSERT_NE(nullptr, pHolder);
            ASSERT_TRUE(pHolder->DoSave(path));
        }
        else if (c.target != Target::none)
            WriteBytes(path, "fremde Datei, bleibt");
        if (c.target == Target::writeProtected)
            ::SetFileAttributes(path, FILE_ATTRIBUTE_READONLY);
        char szShort[MAX_PATH] = "";
        if (c.shortName != Spelling::none)
        {
            ASSERT_NE(0u, ::GetShortPathNameA(path, szShort, MAX_PATH));
            ASSERT_STRNE(::PathFindFileNameA(path), ::PathFindFileNameA(szShort));
        }
        const std::string typed = c.shortName == Spelling::typed ? szShort : (LPCSTR)path;

        FileDialogScript script(SaveAsSteps(typed, c.dialogAgain));
        MessageBoxes boxes;
        ExpectSaveAsBoxes(boxes, c.boxes, typed);
        char start[MAX_PATH] = "";
        if (c.start != NULL)
            snprintf(start, sizeof start, c.start, c.shortName == Spelling::start ? szShort : (LPCSTR)path);
        CFileDialog dlg(c.bOpen, _T("hvt"), c.start != NULL ? start : NULL,
                        OFN_HIDEREADONLY | (c.ask ? OFN_OVERWRITEPROMPT : 0), _T("Dokumente (*.hvt)|*.hvt||"),
                        TheApp().m_pMainWnd);
        char szFolder[MAX_PATH] = "";
        ::GetCurrentDirectoryA(MAX_PATH, szFolder);
        ::SetCurrentDirectoryA(TempFolder().c_str());
        const INT_PTR nResult = dlg.DoModal();
        ::SetCurrentDirectoryA(szFolder);

        EXPECT_EQ(c.dialogAgain ? IDCANCEL : IDOK, nResult);
        if (nResult == IDOK)
        {
            EXPECT_EQ(0, CString(typed.c_str()).CompareNoCase(dlg.GetPathName()))
                << (LPCSTR)dlg.GetPathName();
        }
        EXPECT_EQ(0u, script.Pending());
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(c.boxes.size(), boxes.Shown().size());
        EXPECT_EQ(0u, script.questions.size()) << "the system's own question";
        EXPECT_EQ(c.ask, !!(dlg.m_ofn.Flags & OFN_OVERWRITEPROMPT)) << "the caller's flags as they were";

        if (pHolder != NULL)
            pHolder->OnCloseDocument();
        ::SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFile(path);
    }
}

// Ctrl+S on a write-protected file opens Save As saying why, and Enter on the same name is refused.
TEST_F(Documents, SaveOfAWriteProtectedFileSaysWhyAndKeepsIt)
{
    using Step = FileDialogScript::Step;
    CTextDoc* pDoc = NewDocument(_T("alt"), 1);
    ASSERT_NE(nullptr, pDoc);
    ASSERT_TRUE(pDoc->DoSave(m_path));
    ::SetFileAttributes(m_path, FILE_ATTRIBUTE_READONLY);
    const std::string before = ReadBytes(m_path);
    pDoc->m_text = "neu";
    pDoc->SetModifiedFlag();

    FileDialogScript script({{Step::name, (LPCSTR)m_path}, {Step::cancel, ""}});
    m_boxes.Expect(IDOK, std::string((LPCSTR)m_path) + " ist schreibgesch\xFCtzt.");
    EXPECT_FALSE(pDoc->DoFileSave());

    EXPECT_EQ(0u, script.Pending());
    EXPECT_EQ(0u, m_boxes.Pending());
    EXPECT_EQ(0u, script.questions.size()) << "refused before any question";
    ASSERT_FALSE(script.titles.empty());
    EXPECT_NE(std::string::npos, script.titles.front().find("dokument.hvt ist schreibgesch\xFCtzt"))
        << script.titles.front();
    EXPECT_EQ(before, ReadBytes(m_path));
    EXPECT_TRUE(::GetFileAttributes(m_path) & FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributes(m_path, FILE_ATTRIBUTE_NORMAL);
}

// A folder that is not there is named in the message; once it is there the same save goes through.
TEST_F(Documents, SaveIntoAMissingFolderNamesTheFileAndWorksOnceTheFolderIsThere)
{
    const std::string folder = TempFolder() + "\\spaeter";
    const CString target = CString(folder.c_str()) + "\\dokument.hvt";
    CTextDoc* pDoc = NewDocument(_T("alt"), 1);
    ASSERT_NE(nullptr, pDoc);
    m_boxes.Expect(IDOK, (LPCSTR)target);
    EXPECT_FALSE(pDoc->DoSave(target));
    EXPECT_EQ(0u, m_boxes.Pending());
    EXPECT_TRUE(pDoc->IsModified());

    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), NULL));
    EXPECT_TRUE(pDoc->DoSave(target));
    EXPECT_FALSE(pDoc->IsModified());
    pDoc->OnCloseDocument();
    ::DeleteFile(target);
    ::RemoveDirectoryA(folder.c_str());
}

// The script fails a test on a box of the system's own that it did not expect, one with only OK
// included, and closes it, so that the dialog under it comes back and the test goes on.
TEST_F(Documents, AFileDialogScriptClosesABoxOfTheSystemItDidNotExpect)
{
    using Step = FileDialogScript::Step;
    const std::string missing = TempFolder() + "\\fehlt.hvt";
    testing::TestPartResultArray failures;
    INT_PTR nResult = 0;
    size_t nPending = 1;
    std::vector<std::string> questions;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        FileDialogScript script({{Step::name, missing}, {Step::cancel, ""}});
        CFileDialog dlg(TRUE, _T("hvt"), NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        _T("Dokumente (*.hvt)|*.hvt||"), TheApp().m_pMainWnd);
        nResult = dlg.DoModal();
        nPending = script.Pending();
        questions = script.questions;
    }
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(0u, nPending);
    EXPECT_EQ(1u, questions.size());
    ASSERT_EQ(1, failures.size());
    EXPECT_NE(nullptr, strstr(failures.GetTestPartResult(0).message(), "the system's box"))
        << failures.GetTestPartResult(0).message();
}

// Names past the system's short limit are compared whole: one file spelled two ways is the same,
// two names differing only at their end are not.
TEST(ComparePath, NamesOfAnyLengthAreComparedWhole)
{
    const std::string folder = TempFolder() + "\\" + std::string(MAX_PATH, 'a');
    struct Case
    {
        const char* name;
        std::string path1, path2;
        bool same;
    };
    const Case cases[] = {
        {"the same name", folder + "\\datei.hvt", folder + "\\datei.hvt", true},
        {"through a folder and back", folder + "\\datei.hvt", folder + "\\b\\..\\datei.hvt", true},
        {"another case", folder + "\\datei.hvt", folder + "\\DATEI.hvt", true},
        {"another last letter", folder + "\\datei.hvt", folder + "\\datei.hvu", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.same, !!AfxComparePath(c.path1.c_str(), c.path2.c_str()));
        EXPECT_EQ(c.same, !!AfxComparePath(c.path2.c_str(), c.path1.c_str()));
    }
}

// Names the language takes for one but the file system keeps apart (the sharp s and "ss") are two
// files, there or not; the same name in other capitals is the same file.
TEST(ComparePath, NamesTheFileSystemKeepsApartAreTwoFiles)
{
    const std::string sharp = TempFolder() + "\\Ma\xDF"
                                             "e.hvt",
                      plain = TempFolder() + "\\Masse.hvt", capitals = TempFolder() + "\\MASSE.HVT";
    struct Case
    {
        const char* name;
        bool bMade;
        std::string path1, path2;
        bool same;
    };
    const Case cases[] = {
        {"sharp s and ss, not there", false, sharp, plain, false},
        {"sharp s and ss, both there", true, sharp, plain, false},
        {"other capitals, there", true, plain, capitals, true},
        {"other capitals, not there", false, plain, capitals, true},
        {"umlaut in other capitals, not there", false, TempFolder() + "\\\xC4pfel.hvt",
         TempFolder() + "\\\xE4pfel.hvt", true},
    };
    // The names are in the program's code page, where 0xDF is the sharp s.
    WCHAR szSharp[2] = L"";
    ASSERT_EQ(2, ::MultiByteToWideChar(CP_ACP, 0, "\xDF", -1, szSharp, 2));
    ASSERT_EQ(0xDF, szSharp[0]);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.bMade)
        {
            WriteBytes(sharp.c_str(), "scharf");
            WriteBytes(plain.c_str(), "doppelt");
            ASSERT_EQ("scharf", ReadBytes(sharp.c_str())) << "two files";
        }
        EXPECT_EQ(c.same, !!AfxComparePath(c.path1.c_str(), c.path2.c_str()));
        EXPECT_EQ(c.same, !!AfxComparePath(c.path2.c_str(), c.path1.c_str()));
        ::DeleteFileA(sharp.c_str());
        ::DeleteFileA(plain.c_str());
    }
}

// One file reached by any of its names is the same file: its short name, its folder reached
// through the drive of the whole file system; another file, or a name not there, is not. So also
// on a drive whose volume has no serial, where indices repeat across volumes: its hard link is the
// same, another file of the same bytes is not.
TEST(ComparePath, OneFileByAnyOfItsNamesIsTheSame)
{
    const std::string file = TempFolder() + "\\Vergleichsdatei.hvt",
                      other = TempFolder() + "\\Andere Datei.hvt";
    WriteBytes(file.c_str(), "eins");
    WriteBytes(other.c_str(), "zwei");
    char szShort[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetShortPathNameA(file.c_str(), szShort, MAX_PATH));
    // The system's own name of the file, reached again through drive Z:, the root.
    typedef char*(CDECL * UnixName)(LPCWSTR);
    const FARPROC pfn = ::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
    ASSERT_TRUE(pfn != NULL);
    UnixName unixName;
    memcpy(&unixName, &pfn, sizeof unixName);
    WCHAR szWide[MAX_PATH] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, szWide, MAX_PATH);
    char* pszUnix = unixName(szWide);
    ASSERT_TRUE(pszUnix != NULL);
    std::string throughRoot = "Z:" + std::string(pszUnix);
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    std::replace(throughRoot.begin(), throughRoot.end(), '/', '\\');
    struct Case
    {
        const char* name;
        std::string file, path;
        bool same;
    };
    std::vector<Case> cases = {
        {"its short name", file, szShort, true},
        {"through drive Z:", file, throughRoot, true},
        {"another file", file, other, false},
        {"a name not there", file, TempFolder() + "\\fehlt.hvt", false},
    };
    const FolderWithoutSerial noSerial;
    ASSERT_EQ("", noSerial.Why()) << "a drive without a serial";
    const std::string folder = noSerial.Path(), recording = folder + "\\Aufnahme.hvt";
    const std::string copy = folder + "\\Kopie.hvt";
    WriteBytes(recording.c_str(), "eins");
    WriteBytes(copy.c_str(), "eins");
    ASSERT_TRUE(::CreateHardLinkA((folder + "\\zweiter Name.hvt").c_str(), recording.c_str(), NULL));
    ASSERT_EQ(0u, VolumeSerialOf(recording)) << "a drive without a serial";
    // Two files of one size whose times are set alike, as a copy that keeps its times gets them.
    const std::string alike1 = folder + "\\Gleich 1.hvt", alike2 = folder + "\\Gleich 2.hvt";
    for (const std::string& alike : {alike1, alike2})
    {
        WriteBytes(alike.c_str(), "gleich");
        HANDLE hFile = ::CreateFileA(alike.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        const FILETIME kTime = {0x12345670u, 0x01D5A000u};
        EXPECT_TRUE(::SetFileTime(hFile, &kTime, &kTime, &kTime));
        ::CloseHandle(hFile);
    }
    cases.insert(cases.end(),
                 {
                     {"without a serial: its hard link", recording, folder + "\\zweiter Name.hvt", true},
                     {"without a serial: its hard link in other capitals", recording,
                      folder + "\\ZWEITER NAME.HVT", true},
                     {"without a serial: through a folder and back", recording,
                      folder + "\\neben\\..\\Aufnahme.hvt", true},
                     {"without a serial: another file of the same bytes", recording, copy, false},
                     {"without a serial: two files alike in size and times", alike1, alike2, false},
                     {"without a serial: a name not there", recording, folder + "\\fehlt.hvt", false},
                 });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(0, lstrcmpiA(c.file.c_str(), c.path.c_str())) << "another spelling";
        EXPECT_EQ(c.same, !!AfxComparePath(c.file.c_str(), c.path.c_str())) << c.path;
        EXPECT_EQ(c.same, !!AfxComparePath(c.path.c_str(), c.file.c_str())) << c.path;
    }
    ::DeleteFileA(file.c_str());
    ::DeleteFileA(other.c_str());
}

// Two names are one file only when all the system keeps of the file itself agrees, so that on a
// drive without a serial, where indices repeat across volumes, two files are not taken for one:
// each row changes one thing of a file's identity. What moves with a mere read (the last access)
// or follows the name (Wine hides a name starting with a dot) tells nothing.
TEST(ComparePath, TwoIdentitiesAreOneFileOnlyWhenAllTheFileKeepsAgrees)
{
    const FolderWithoutSerial noSerial;
    ASSERT_EQ("", noSerial.Why()) << "a drive without a serial";
    const std::string recording = noSerial.Path() + "\\Aufnahme.hvt";
    WriteBytes(recording.c_str(), "eine Aufnahme");
    AFX_FILE_IDENTITY base;
    ASSERT_TRUE(AfxGetFileIdentity(recording.c_str(), base));
    ASSERT_EQ(0u, base.info.dwVolumeSerialNumber) << "a drive without a serial";
    const struct
    {
        const char* name;
        void (*change)(AFX_FILE_IDENTITY&);
        bool same;
    } cases[] = {
        {"as it is", [](AFX_FILE_IDENTITY&) {}, true},
        {"another volume", [](AFX_FILE_IDENTITY& id) { id.info.dwVolumeSerialNumber = 7; }, false},
        {"another index", [](AFX_FILE_IDENTITY& id) { id.info.nFileIndexLow++; }, false},
        {"another index above", [](AFX_FILE_IDENTITY& id) { id.info.nFileIndexHigh++; }, false},
        {"another size", [](AFX_FILE_IDENTITY& id) { id.info.nFileSizeLow++; }, false},
        {"another size above", [](AFX_FILE_IDENTITY& id) { id.info.nFileSizeHigh++; }, false},
        {"made at another time", [](AFX_FILE_IDENTITY& id) { id.info.ftCreationTime.dwLowDateTime++; },
         false},
        {"written at another time", [](AFX_FILE_IDENTITY& id) { id.info.ftLastWriteTime.dwLowDateTime++; },
         false},
        {"changed at another time", [](AFX_FILE_IDENTITY& id) { id.changeTime.QuadPart++; }, false},
        {"another room on the volume", [](AFX_FILE_IDENTITY& id) { id.allocationSize.QuadPart += 4096; },
         false},
        {"another number of names", [](AFX_FILE_IDENTITY& id) { id.info.nNumberOfLinks++; }, false},
        {"write-protected",
         [](AFX_FILE_IDENTITY& id) { id.info.dwFileAttributes ^= FILE_ATTRIBUTE_READONLY; }, false},
        {"read at another time", [](AFX_FILE_IDENTITY& id) { id.info.ftLastAccessTime.dwLowDateTime++; },
         true},
        {"hidden by its name",
         [](AFX_FILE_IDENTITY& id) { id.info.dwFileAttributes ^= FILE_ATTRIBUTE_HIDDEN; }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AFX_FILE_IDENTITY changed = base;
        c.change(changed);
        EXPECT_EQ(c.same, !!AfxSameFileIdentity(base, changed));
        EXPECT_EQ(c.same, !!AfxSameFileIdentity(changed, base));
    }
    // The file itself, asked again, is the same.
    AFX_FILE_IDENTITY again;
    ASSERT_TRUE(AfxGetFileIdentity(recording.c_str(), again));
    EXPECT_TRUE(AfxSameFileIdentity(base, again));
}

} // namespace
