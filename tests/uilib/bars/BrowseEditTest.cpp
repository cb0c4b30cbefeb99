// Browse edits in a dialog: the button beside the edit, the file and directory choosers answered
// from a timer while they run, and the file-system queries.
#include "BarsTestApp.h"
#include "FileDialogScript.h"
#include "TestSupport.h"
#include "uilib/bars/BrowseEdit.h"
#include "uilib/common/FileSystem.h"
#include <dlgs.h>
#include <functional>
#include <string>

using namespace testing_support;

namespace
{

const UINT kEditID = 9200;
const UINT kEdit2ID = 9201;

// Builds the dialog from a template and adds two bare edits by hand, so their place and size are
// known exactly. The tests declare the host before the edit objects, so those are destroyed first
// and the host's windows go last.
class CEditHost : public CDialog
{
  public:
    CEditHost()
    {
        Create(IDD_BUTTONS, NULL);
        MoveWindow(30, 30, 420, 300);
        // Both edits span x 10 to 260 and are 22 high. The first sits at y 70 to 92, the second at
        // y 100 to 122, and the layout checks count on these numbers.
        for (UINT nID : {kEditID, kEdit2ID})
            ::CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10,
                             nID == kEditID ? 70 : 100, 250, 22, m_hWnd, (HMENU)(INT_PTR)nID, NULL, NULL);
    }
    ~CEditHost() override
    {
        DestroyWindow();
    }
};

// Answers the next chooser of this thread from a timer: what runs sees the dialog, then the
// dialog gets IDOK or IDCANCEL.
struct Answer
{
    int nCommand = IDCANCEL;
    std::function<void(HWND)> inspect;
    // Set once the dialog is found. It also marks the answer as used, so an Answer serves for one
    // chooser only.
    HWND hSeen = NULL;
};
// A timer callback takes no context argument, so the current answer and host reach it through
// these globals. The pointer refers to the caller's local object and is set only while Browse
// runs.
Answer* g_pAnswer = NULL;

HWND g_hHost = NULL;

// The timer belongs to no window, so any message loop of this thread dispatches it, including the
// chooser's own modal loop. That lets test code run while the chooser is open. The closing command
// is posted, not sent, so the callback returns before the dialog acts on it.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // A visible dialog owned by the host: the chooser.
    HWND hDialog =
        FindThreadWindow("#32770", [](HWND hWnd) { return ::GetWindow(hWnd, GW_OWNER) == g_hHost; });
    // Until the dialog appears the timer keeps ticking and each tick ends here.
    if (hDialog == NULL || g_pAnswer == NULL || g_pAnswer->hSeen != NULL)
        return;
    ::KillTimer(NULL, nTimer);
    // Stored before the inspection runs, so a tick dispatched meanwhile stops at the check above.
    g_pAnswer->hSeen = hDialog;
    if (g_pAnswer->inspect)
        g_pAnswer->inspect(hDialog);
    ::PostMessage(hDialog, WM_COMMAND, g_pAnswer->nCommand, 0);
}

// Presses the edit's button through the system's queue and answers the chooser.
void Browse(SECBrowseEditBase& edit, Answer& answer)
{
    // Both globals must be in place before the timer starts and the click is made.
    g_pAnswer = &answer;
    g_hHost = ::GetParent(edit.m_hWnd);
    // Without a window the system picks the timer's id, so the returned value is the one to kill.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 200, AnswerTimer);
    ClickAt(CentreOf(edit.GetButton()->m_hWnd));
    // Seeing the dialog is not enough: the wait goes on until its window is destroyed.
    PumpUntil([&] { return answer.hSeen != NULL && !::IsWindow(answer.hSeen); }, 10000);
    ::KillTimer(NULL, nTimer);
    g_pAnswer = NULL;
    EXPECT_TRUE(answer.hSeen != NULL) << "no chooser appeared";
}

std::string WindowText(HWND hWnd)
{
    // Zeroed, so a failed read gives an empty string. Text beyond 1023 characters is cut off.
    char sz[1024] = {};
    ::GetWindowText(hWnd, sz, sizeof sz);
    return sz;
}

// The test's temporary folder without its trailing "\".
std::string Folder()
{
    std::string folder = TempFolder();
    // back() is undefined on an empty string, hence the first check.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string TempFile(const char* name)
{
    std::string path = TempFolder() + name;
    // Opening with "wb" creates the file empty, or empties one left over from before.
    FILE* f = fopen(path.c_str(), "wb");
    if (f != NULL)
        fclose(f);
    return path;
}

} // namespace

TEST(BrowseEdit, TheButtonSitsAtTheEditsEndAndFollowsItsStateAndVisibility)
{
    CEditHost host;
    SECBrowseFileEdit edit;
    // An id for which the host has no control makes Initialize fail, and the same object can still
    // be attached to a real edit afterwards.
    EXPECT_FALSE(edit.Initialize(4711, &host));
    ::EnableWindow(host.GetDlgItem(kEdit2ID)->m_hWnd, FALSE);
    ASSERT_TRUE(edit.Initialize(kEditID, &host));
    SECBrowseDirEdit second;
    ASSERT_TRUE(second.Initialize(kEdit2ID, &host));

    CRect rcEdit, rcButton;
    edit.GetWindowRect(&rcEdit);
    host.ScreenToClient(&rcEdit);
    edit.GetButton()->GetWindowRect(&rcButton);
    host.ScreenToClient(&rcButton);
    // The edit gives up 26 of its 250 pixels and ends at 234. The button fills the last 25, from
    // 235 to 260, which leaves a gap of one pixel.
    EXPECT_EQ(CRect(10, 70, 10 + 250 - 26, 92), rcEdit);
    EXPECT_EQ(CRect(260 - 25, 70, 260, 92), rcButton);
    // The ids count down from 32767, so two buttons in one host stay distinct.
    EXPECT_EQ(32767, edit.GetButton()->GetDlgCtrlID());
    EXPECT_EQ(32766, second.GetButton()->GetDlgCtrlID());
    EXPECT_EQ("...", WindowText(edit.GetButton()->m_hWnd));
    // Next in z-order also means next in tab order, so Tab goes from the edit to its button.
    EXPECT_EQ(edit.GetButton()->m_hWnd, ::GetWindow(edit.m_hWnd, GW_HWNDNEXT));
    EXPECT_TRUE(edit.GetButton()->GetStyle() & WS_TABSTOP);

    // This edit was disabled before Initialize, so the button has to take over the state it finds,
    // not just later changes.
    EXPECT_FALSE(second.GetButton()->IsWindowEnabled());
    EXPECT_TRUE(edit.GetButton()->IsWindowEnabled());
    edit.EnableWindow(FALSE);
    EXPECT_FALSE(edit.GetButton()->IsWindowEnabled());
    edit.EnableWindow(TRUE);
    EXPECT_TRUE(edit.GetButton()->IsWindowEnabled());
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(edit.GetButton()->IsWindowVisible());
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(edit.GetButton()->IsWindowVisible());
    EXPECT_STREQ("Datei ausw\xE4hlen", edit.GetTitle());
    EXPECT_STREQ("Verzeichnis ausw\xE4hlen", second.GetTitle());
}

TEST(BrowseEdit, TheFileChooserStartsWithAnExistingFileOnlyAndCancelKeepsTheText)
{
    CEditHost host;
    SECBrowseFileEdit edit;
    ASSERT_TRUE(edit.Initialize(kEditID, &host));
    std::string missing = TempFolder() + "nicht_da.txt";
    edit.SetWindowText(missing.c_str());
    // The starting value tells an empty name field from an inspection that never ran.
    std::string shownName = "unread", title;
    Answer cancel;
    cancel.inspect = [&](HWND hDialog) {
        title = WindowText(hDialog);
        char sz[MAX_PATH] = {};
        ::SendMessage(hDialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(sz));
        shownName = sz;
    };
    Browse(edit, cancel);
    EXPECT_EQ("", shownName);
    EXPECT_EQ(missing, WindowText(edit.m_hWnd));
    EXPECT_EQ("Datei ausw\xE4hlen", title);

    std::string existing = TempFile("vorhanden.txt");
    edit.SetWindowText(existing.c_str());
    char szBefore[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, szBefore);
    Answer ok;
    ok.nCommand = IDOK;
    // The copied function still refers to the same shownName and title, so this run overwrites
    // them.
    ok.inspect = cancel.inspect;
    Browse(edit, ok);
    EXPECT_EQ("vorhanden.txt", shownName);
    EXPECT_STRCASEEQ(existing.c_str(), WindowText(edit.m_hWnd).c_str());
    char szAfter[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, szAfter);
    EXPECT_STREQ(szBefore, szAfter); // OFN_NOCHANGEDIR
}

TEST(BrowseEdit, TheOldStyleDirectoryChooserReturnsTheDirectoryShown)
{
    CEditHost host;
    SECBrowseDirEdit edit;
    ASSERT_TRUE(edit.Initialize(kEditID, &host));
    // OK adds a trailing "\" to the folder while Cancel leaves the text as typed, so the two
    // outcomes can be told apart.
    struct
    {
        std::string text;
        int nCommand;
        std::string expected;
    } cases[] = {
        {"C:", IDOK, "C:\\"},
        {Folder(), IDOK, Folder() + "\\"},
        {Folder(), IDCANCEL, Folder()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        edit.SetWindowText(c.text.c_str());
        bool bNameHidden = false, bListShown = false;
        std::string hiddenName;
        Answer answer;
        answer.nCommand = c.nCommand;
        answer.inspect = [&](HWND hDialog) {
            // The name field, file list and type box must be hidden, while lst2, the directory
            // list, stays visible.
            bNameHidden = !::IsWindowVisible(::GetDlgItem(hDialog, edt1)) &&
                          !::IsWindowVisible(::GetDlgItem(hDialog, lst1)) &&
                          !::IsWindowVisible(::GetDlgItem(hDialog, cmb1));
            bListShown = ::IsWindowVisible(::GetDlgItem(hDialog, lst2)) != FALSE;
            hiddenName = WindowText(::GetDlgItem(hDialog, edt1));
        };
        Browse(edit, answer);
        EXPECT_TRUE(bNameHidden);
        EXPECT_TRUE(bListShown);
        EXPECT_EQ("NOFILES.$$$", hiddenName);
        EXPECT_STRCASEEQ(c.expected.c_str(), WindowText(edit.m_hWnd).c_str());
    }
}

// The chooser's placeholder name is no file to be written: a folder holding a write-protected
// file of that name is chosen as any other, without a refusal or a question.
TEST(BrowseEdit, TheOldStyleDirectoryChooserTakesAFolderWhateverItHolds)
{
    CEditHost host;
    SECBrowseDirEdit edit;
    ASSERT_TRUE(edit.Initialize(kEditID, &host));
    const std::string folder = Folder() + "\\geschuetzt";
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), NULL));
    // The file is made read-only below. DeleteFileA refuses such files and RemoveDirectoryA needs
    // an empty folder, so the cleanup clears the attribute, deletes the file and then removes the
    // folder.
    const std::string placeholder = folder + "\\NOFILES.$$$";
    FILE* f = fopen(placeholder.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fclose(f);
    ::SetFileAttributesA(placeholder.c_str(), FILE_ATTRIBUTE_READONLY);
    edit.SetWindowText(folder.c_str());
    MessageBoxes boxes;
    {
        FileDialogScript script({{FileDialogScript::Step::name, "NOFILES.$$$"}});
        ClickAt(CentreOf(edit.GetButton()->m_hWnd));
        // The text changes only by the added "\", which is enough to show that the choice has
        // arrived.
        PumpUntil([&] { return script.Pending() == 0 && WindowText(edit.m_hWnd) != folder; }, 20000);
        EXPECT_EQ(0u, script.Pending());
    }
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_STRCASEEQ((folder + "\\").c_str(), WindowText(edit.m_hWnd).c_str());
    ::SetFileAttributesA(placeholder.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(placeholder.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(BrowseEdit, TheFolderBrowserReturnsTheFolderItStartedIn)
{
    ::OleInitialize(NULL);
    CEditHost host;
    SECBrowseDirEdit edit;
    // Style 0 makes the button open the folder browser instead of the old-style chooser.
    edit.m_wSelectorStyle = 0;
    ASSERT_TRUE(edit.Initialize(kEditID, &host));
    edit.SetWindowText(Folder().c_str());
    // The folder's parent was last read an hour ago and has changed since (the folder was made).
    {
        // Cuts at the last backslash: "C:\A\B" gives "C:\A".
        const std::string parent = Folder().substr(0, Folder().rfind('\\'));
        // A directory can be opened this way only with FILE_FLAG_BACKUP_SEMANTICS, and SetFileTime
        // needs the FILE_WRITE_ATTRIBUTES right.
        HANDLE hParent =
            ::CreateFileA(parent.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, hParent);
        FILETIME ft;
        ::GetSystemTimeAsFileTime(&ft);
        ULARGE_INTEGER t;
        t.LowPart = ft.dwLowDateTime;
        t.HighPart = ft.dwHighDateTime;
        // File times count units of 100 ns, 10,000,000 to the second, so an hour is
        // 36,000,000,000. The 64-bit union carries the borrow between the two halves.
        t.QuadPart -= 3600ull * 10000000ull;
        ft.dwLowDateTime = t.LowPart;
        ft.dwHighDateTime = t.HighPart;
        // Only the last access time is set; NULL leaves the creation and write times alone.
        EXPECT_TRUE(::SetFileTime(hParent, NULL, &ft, NULL));
        ::CloseHandle(hParent);
    }
    Answer ok;
    ok.nCommand = IDOK;
    Browse(edit, ok);
    EXPECT_STRCASEEQ((Folder() + "\\").c_str(), WindowText(edit.m_hWnd).c_str());

    edit.SetWindowText("unchanged");
    Answer cancel;
    Browse(edit, cancel);
    EXPECT_EQ("unchanged", WindowText(edit.m_hWnd));
    ::OleUninitialize();
}

TEST(FileSystem, QueriesAndDirectoriesCheckedByPath)
{
    std::string file = TempFile("datei.txt");
    DWORD dwDrives = ::GetLogicalDrives();
    std::string noDrive;
    // Looks for a free letter from Y down to E. Bit 0 of the mask is A, so Y is bit 24.
    for (char c = 'Y'; c > 'D'; --c)
        if (!(dwDrives & (1u << (c - 'A'))))
        {
            noDrive = std::string(1, c) + ":";
            break;
        }
    ASSERT_FALSE(noDrive.empty());
    // A valid path is rewritten in place: a bare drive gains its "\", any other folder loses a
    // trailing one. A rejected path stays as it was.
    struct
    {
        std::string path;
        BOOL bValid;
        std::string after;
    } cases[] = {
        {"C:", TRUE, "C:\\"},       {"C:\\", TRUE, "C:\\"},
        {Folder(), TRUE, Folder()}, {Folder() + "\\", TRUE, Folder()},
        {file, FALSE, file},        {Folder() + "\\fehlt", FALSE, Folder() + "\\fehlt"},
        {noDrive, FALSE, noDrive},  {"", FALSE, ""},
    };
    for (const auto& c : cases)
    {
        CString strPath = c.path.c_str();
        EXPECT_EQ(c.bValid, IsValidDirectory(strPath)) << c.path;
        EXPECT_EQ(c.after, std::string(strPath)) << c.path;
    }

    SECFileSystem fs;
    EXPECT_TRUE(fs.FileExists(file.c_str()));
    EXPECT_FALSE(fs.FileExists((file + "x").c_str()));
    EXPECT_TRUE(fs.IsDirectory(Folder().c_str()));
    EXPECT_FALSE(fs.IsDirectory(file.c_str()));

    char szCurrent[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, szCurrent);
    EXPECT_EQ(std::string(szCurrent, 2) + "\\", std::string(fs.GetCurrentDrive()));
    EXPECT_STREQ(szCurrent, fs.GetCurrentDirectory(""));
    ::SetErrorMode(SEM_NOGPFAULTERRORBOX);
    // A drive that does not exist gives an empty string.
    EXPECT_STREQ("", fs.GetCurrentDirectory(noDrive.c_str()));
    EXPECT_FALSE(fs.GetCurrentDirectory("C:").IsEmpty());
    char szAfter[MAX_PATH];
    ::GetCurrentDirectory(MAX_PATH, szAfter);
    // Asking for another drive's directory must not move the process's own.
    EXPECT_STREQ(szCurrent, szAfter);
    // The caller's error mode is back.
    EXPECT_EQ(static_cast<UINT>(SEM_NOGPFAULTERRORBOX), ::SetErrorMode(0));
}
