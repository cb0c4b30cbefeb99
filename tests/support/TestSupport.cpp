/*
 * Lets a test stand in for the user and the surroundings of the program: it answers message boxes,
 * runs the message loop, starts processes, redirects the profile and feeds mouse, keyboard and
 * clipboard. Boxes arrive through the sink set with AfxSetMessageSink; each MessageBoxes object
 * remembers the sink before it, so nested ones must go in reverse order. Injected input only takes
 * effect once messages are dispatched, which is why several input helpers end in PumpMessages.
 * Faults in the test setup, such as an unset variable, are mostly reported as test failures with a
 * neutral return value, so callers go on running after them.
 */
#include "TestSupport.h"
#include "WinApp.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <fstream>
#include <sstream>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace testing_support
{

namespace
{
// Gives the most declining answer that the box's buttons offer, since a caller may not handle one
// it never asked for. The mask drops icon and default-button flags: MB_YESNO | MB_ICONQUESTION
// gives IDNO, and MB_YESNOCANCEL falls to IDCANCEL.
int DeclineAnswer(UINT nType)
{
    switch (nType & MB_TYPEMASK)
    {
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_OK:
        return IDOK;
    default:
        return IDCANCEL;
    }
}

// Answers at once without opening a window, so an unexpected box cannot hang the run. ADD_FAILURE
// does not end the test; the code that asked goes on with the declining answer.
class FailingSink : public CMessageSink
{
  public:
    int Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT) override
    {
        ADD_FAILURE() << "unexpected message box \"" << (lpszCaption ? lpszCaption : "")
                      << "\": " << lpszText;
        return DeclineAnswer(nType);
    }
};
// Lives as long as the process, because the application keeps a bare pointer to it between tests.
FailingSink g_failingSink;
} // namespace

void InstallFailingSink()
{
    AfxSetMessageSink(&g_failingSink);
}

// The lock must exist before the sink is installed, since Show takes it as soon as a box arrives.
MessageBoxes::MessageBoxes()
{
    ::InitializeCriticalSection(&m_lock);
    m_pPrevious = AfxSetMessageSink(this);
}

MessageBoxes::~MessageBoxes()
{
    // The previous sink comes back first, so that new boxes no longer reach this object while its
    // lock is deleted.
    AfxSetMessageSink(m_pPrevious);
    EXPECT_EQ(0u, Pending()) << "expected message boxes were not shown";
    ::DeleteCriticalSection(&m_lock);
}

void MessageBoxes::Expect(int nAnswer, const std::string& textPart)
{
    ::EnterCriticalSection(&m_lock);
    m_expected.push_back({nAnswer, textPart});
    ::LeaveCriticalSection(&m_lock);
}

// Records the box and picks its answer under the lock, then leaves it before running callbacks or
// pumping messages. Those may take long or raise further boxes; with the lock held, a box from
// another thread would be stuck until this one closed.
int MessageBoxes::Show(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT)
{
    ::EnterCriticalSection(&m_lock);
    std::string text = lpszText ? lpszText : "";
    // m_nOpen counts only boxes kept open by StayOpen, so a box raised from the whenShown callback
    // of another is not marked as lying over it by that callback alone.
    m_shown.push_back({text, lpszCaption ? lpszCaption : "", nType, hOwner, m_nOpen > 0,
                       ::GetOpenClipboardWindow() != NULL});
    int answer;
    if (m_nextExpected < m_expected.size())
    {
        // The expectation is used up even when the text does not match, so the boxes after it
        // still meet their own expectations.
        const Expected& e = m_expected[m_nextExpected++];
        if (!e.textPart.empty() && text.find(e.textPart) == std::string::npos)
            ADD_FAILURE() << "message box \"" << text << "\" does not contain \"" << e.textPart << "\"";
        answer = e.answer;
    }
    else
    {
        ADD_FAILURE() << "unexpected message box: " << text;
        answer = DeclineAnswer(nType);
    }
    // Copied while the lock is held, for use after it is released.
    const DWORD dwStayOpen = m_stayOpenMs;
    const std::function<void(const std::string&)> whenShown = m_whenShown;
    ::LeaveCriticalSection(&m_lock);
    if (whenShown)
        whenShown(text);
    // As a real box: its owner takes no input while it is up, and is enabled again before it goes.
    const HWND hRoot = hOwner != NULL ? ::GetAncestor(hOwner, GA_ROOT) : NULL;
    // EnableWindow returns zero when the window was enabled before, so bDisabled holds only if
    // this box did the disabling. A box nested over the same owner finds it disabled already and
    // leaves the enabling to the outer one.
    const bool bDisabled = hRoot != NULL && ::IsWindowEnabled(hRoot) && !::EnableWindow(hRoot, FALSE);
    const HWND hFocus = ::GetFocus();
    HWND hBox = NULL;
    if (dwStayOpen != 0)
    {
        ::InterlockedIncrement(&m_nOpen);
        if (m_whileOpen)
        {
            RECT rectOwner = {};
            if (hRoot != NULL)
                ::GetWindowRect(hRoot, &rectOwner);
            // "#32770" is the system's dialog class. With an owner at (100, 50) the box lies at
            // (120, 70); without one it lies at (20, 20).
            hBox = ::CreateWindowExA(WS_EX_DLGMODALFRAME, "#32770", lpszCaption ? lpszCaption : "",
                                     WS_POPUP | WS_CAPTION | WS_VISIBLE, rectOwner.left + 20,
                                     rectOwner.top + 20, 200, 100, hRoot, NULL, NULL, NULL);
            ::SetFocus(hBox);
        }
        PumpMessages(dwStayOpen);
        if (m_whileOpen)
            m_whileOpen();
        ::InterlockedDecrement(&m_nOpen);
    }
    // If the owner were still disabled when the box is destroyed, Windows would activate some
    // other window instead.
    if (bDisabled)
        ::EnableWindow(hRoot, TRUE);
    if (hBox != NULL)
    {
        ::DestroyWindow(hBox);
        // The window that had the focus may have been destroyed while messages were pumped.
        if (::IsWindow(hFocus))
            ::SetFocus(hFocus);
    }
    return answer;
}

std::string ComPortPath(int nPort)
{
    // The device prefix is what lets CreateFile open ports above COM9.
    return "\\\\.\\COM" + std::to_string(nPort);
}

// Takes all pairs or none: one malformed entry or one port that does not open empties the result.
// "5:6,10:11" gives {5, 6} and {10, 11}.
std::vector<ComPair> ComPairs()
{
    std::vector<ComPair> pairs;
    const char* env = getenv("COM_PAIRS");
    if (!env || !*env)
    {
        ADD_FAILURE()
            << "COM_PAIRS is not set: run the tests through tools/test.sh, which makes the serial pairs";
        return pairs;
    }
    std::string list = env;
    size_t pos = 0;
    while (pos < list.size())
    {
        size_t end = list.find(',', pos);
        std::string item = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        int a = 0, b = 0;
        if (sscanf(item.c_str(), "%d:%d", &a, &b) != 2)
        {
            ADD_FAILURE() << "COM_PAIRS entry \"" << item << "\" is not of the form A:B";
            return {};
        }
        // Opens each port once as a trial, without sharing, and closes it again so that the test
        // itself can open it.
        for (int port : {a, b})
        {
            HANDLE h = ::CreateFileA(ComPortPath(port).c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL,
                                     OPEN_EXISTING, 0, NULL);
            if (h == INVALID_HANDLE_VALUE)
            {
                ADD_FAILURE() << "COM" << port << " from COM_PAIRS does not open (error " << ::GetLastError()
                              << "): is its dosdevices link missing?";
                return {};
            }
            ::CloseHandle(h);
        }
        pairs.push_back({a, b});
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return pairs;
}

// At a frequency of 10,000,000 a count of 25,000,000 gives 2 whole seconds and a rest of
// 5,000,000, so 2000 + 500 = 2500 ms. Only the rest, always below the frequency, is multiplied by
// 1000 before the division.
ULONGLONG NowMs()
{
    LARGE_INTEGER frequency, count;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&count);
    // Split so the product cannot overflow.
    ULONGLONG seconds = (ULONGLONG)(count.QuadPart / frequency.QuadPart);
    ULONGLONG rest = (ULONGLONG)(count.QuadPart % frequency.QuadPart);
    return seconds * 1000 + rest * 1000 / (ULONGLONG)frequency.QuadPart;
}

// Empties the queue before each wait, because MsgWaitForMultipleObjects does not wake for messages
// that an earlier peek has already seen. With ms = 0 the queue is still emptied once.
void PumpMessages(DWORD ms)
{
    DWORD start = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}

void PumpAsTheApplication(DWORD ms, const std::function<void(const MSG&)>& seen)
{
    const ULONGLONG until = NowMs() + ms;
    for (;;)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            // Called before translation, so it also sees messages that PreTranslateMessage then
            // swallows.
            if (seen)
                seen(msg);
            if (!AfxGetThread()->PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        const ULONGLONG now = NowMs();
        // Leaving here keeps until - now above zero; the unsigned difference would otherwise wrap
        // into a very long wait.
        if (now >= until)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, (DWORD)(until - now), QS_ALLINPUT);
    }
}

// Pumps in slices of 20 ms and asks done() between them, so a condition that holds only briefly
// within a slice can be missed. The last call counts a condition that came true in the final
// slice.
bool PumpAsTheApplicationUntil(const std::function<bool()>& done, DWORD ms,
                               const std::function<void(const MSG&)>& seen)
{
    const ULONGLONG until = NowMs() + ms;
    while (!done() && NowMs() < until)
        PumpAsTheApplication(20, seen);
    return done();
}

ChildProcess::~ChildProcess()
{
    Stop();
}

// Ends a process started earlier first, so the object holds the handles of one process at a time.
// On success the handles stay in m_pi for IsRunning, Wait and Stop.
bool ChildProcess::Start(const std::string& commandLine, DWORD* pdwError)
{
    Stop();
    // On a loaded machine a new process now and then dies in Wine's loader, before any code of
    // the program runs, and CreateProcess fails: it is tried again. A program that cannot start
    // (missing, not a program, a DLL it lacks) fails every attempt; each failure is printed.
    const int kAttempts = 3;
    DWORD dwError = 0;
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt)
    {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        // CreateProcess takes a writable buffer, so each attempt gets a new copy of the command
        // line.
        std::string cmd = commandLine;
        if (::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &m_pi))
            return true;
        // Read at once, before the printing and sleeping below can change the thread's last error.
        dwError = ::GetLastError();
        // A zeroed m_pi means "no process" to the other methods.
        m_pi = PROCESS_INFORMATION{};
        fprintf(stderr, "CreateProcess failed with error %lu (attempt %d of %d): %s\n", dwError, nAttempt,
                kAttempts, commandLine.c_str());
        // Waiting does not mend these errors, so the loop ends at once. Others pause 250 ms longer
        // after each attempt: 250, then 500.
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND ||
            dwError == ERROR_BAD_EXE_FORMAT)
            break;
        ::Sleep(250 * nAttempt);
    }
    if (pdwError)
        *pdwError = dwError;
    return false;
}

bool ChildProcess::IsRunning() const
{
    return m_pi.hProcess && ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

// Returns -1 both when the time runs out and when no process was started. It blocks without
// dispatching messages, so a child that sends a message to a window of this thread waits too. The
// handles stay open, and the call can be repeated.
int ChildProcess::Wait(DWORD ms)
{
    if (!m_pi.hProcess || ::WaitForSingleObject(m_pi.hProcess, ms) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(m_pi.hProcess, &code);
    return (int)code;
}

// TerminateProcess returns before the process is gone, hence the wait of up to 5 seconds. Clearing
// m_pi at the end makes a second call, such as the destructor's, do nothing.
void ChildProcess::Stop()
{
    if (!m_pi.hProcess)
        return;
    if (IsRunning())
    {
        ::TerminateProcess(m_pi.hProcess, 1);
        ::WaitForSingleObject(m_pi.hProcess, 5000);
    }
    ::CloseHandle(m_pi.hProcess);
    ::CloseHandle(m_pi.hThread);
    m_pi = PROCESS_INFORMATION{};
}

// The path ends in a backslash, so a file name can be appended directly. The process id in it
// keeps test processes that run side by side out of each other's files.
std::string TempFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        char base[MAX_PATH];
        ::GetTempPathA(sizeof base, base);
        char module[MAX_PATH];
        ::GetModuleFileNameA(NULL, module, sizeof module);
        const char* name = strrchr(module, '\\');
        folder = std::string(base) + "helvon-" + (name ? name + 1 : "test") + "-" +
                 std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(folder.c_str(), NULL);
        folder += "\\";
    }
    return folder;
}

// Keeps the old pointers and clears the fields without freeing them, as the destructor puts the
// same pointers back. What stands in the fields during the scope is freed there instead.
ProfileScope::ProfileScope(Kind kind, const std::string& registryKey)
    : m_pOldKey(AfxGetApp()->m_pszRegistryKey), m_pOldName(AfxGetApp()->m_pszProfileName),
      m_registryKey(registryKey)
{
    CWinApp* pApp = AfxGetApp();
    pApp->m_pszRegistryKey = NULL;
    pApp->m_pszProfileName = NULL;
    if (kind == registry)
        pApp->SetRegistryKey(registryKey.c_str());
    else
    {
        m_ini = TempFolder() + "profil.ini";
        // Must come from the C heap, because the destructor releases it with free.
        pApp->m_pszProfileName = _strdup(m_ini.c_str());
    }
}

// Frees the scope's own strings before the old pointers return; the other order would free the
// application's. The whole tree under Software\<registryKey> is deleted for the INI kind too, so
// the key's name must belong to tests alone.
ProfileScope::~ProfileScope()
{
    CWinApp* pApp = AfxGetApp();
    free((void*)pApp->m_pszRegistryKey);
    free((void*)pApp->m_pszProfileName);
    pApp->m_pszRegistryKey = m_pOldKey;
    pApp->m_pszProfileName = m_pOldName;
    if (!m_ini.empty())
        ::DeleteFileA(m_ini.c_str());
    ::SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + m_registryKey).c_str());
}

std::string ProfileScope::SectionKey(const std::string& section) const
{
    return "Software\\" + m_registryKey + "\\" + AfxGetApp()->m_pszAppName + "\\" + section;
}

// Reads through the system's own calls instead of the application's profile functions, so a test
// sees what was really stored.
std::string ProfileScope::Text(const std::string& section, const std::string& entry) const
{
    if (!m_ini.empty())
    {
        char buf[1024];
        ::GetPrivateProfileStringA(section.c_str(), entry.c_str(), "<none>", buf, sizeof buf, m_ini.c_str());
        return buf;
    }
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<none>";
    char data[1024] = {};
    DWORD dwType = 0, cb = sizeof data - 1;
    LONG lResult = ::RegQueryValueExA(hKey, entry.c_str(), NULL, &dwType, (BYTE*)data, &cb);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS && dwType == REG_SZ ? std::string(data) : std::string("<none>");
}

::testing::AssertionResult FullFolder(const std::string& folder)
{
    ::CreateDirectoryA(folder.c_str(), NULL);
    // Tries the folder out with a real file. CREATE_NEW makes sure that a new one is asked for,
    // not an existing one opened.
    const std::string probe = folder + "\\neue-datei";
    HANDLE hFile =
        ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    const DWORD dwError = ::GetLastError();
    // Only the two disk-full errors count; a refusal for another reason, such as a missing folder,
    // fails the check and shows its number.
    if (hFile == INVALID_HANDLE_VALUE && (dwError == ERROR_DISK_FULL || dwError == ERROR_HANDLE_DISK_FULL))
        return ::testing::AssertionSuccess();
    if (hFile != INVALID_HANDLE_VALUE)
    {
        ::CloseHandle(hFile);
        ::DeleteFileA(probe.c_str());
    }
    const char* dir = getenv("HELVON_HOST_TOOLS");
    return ::testing::AssertionFailure()
           << folder << " took a new file (error " << (hFile == INVALID_HANDLE_VALUE ? dwError : 0)
           << "), as no full disk does: the shim " << (dir != NULL ? dir : "$HELVON_HOST_TOOLS")
           << "/fullfolder.so is not loaded (build the host target fullfolder and run the test "
              "through tools/wine-run.sh)";
}

// With HELVON_HOST_TOOLS=/opt/tools the name "probe" becomes "Z:\opt\tools\probe". When the
// variable is unset the failure is recorded and the bare name returned.
std::string HostTool(const std::string& name)
{
    const char* dir = getenv("HELVON_HOST_TOOLS");
    if (!dir || !*dir)
    {
        ADD_FAILURE() << "HELVON_HOST_TOOLS is not set: run the tests through tools/test.sh";
        return name;
    }
    // Wine maps the Linux root to drive Z:.
    std::string path = std::string("Z:") + dir + "/" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string UnixPath(const std::string& windowsPath)
{
    typedef char*(CDECL * PFN)(LPCWSTR);
    // Only Wine's kernel32 exports this function; on Windows the lookup gives NULL and the result
    // is empty.
    FARPROC proc = ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    PFN pfn;
    memcpy(&pfn, &proc, sizeof(pfn));
    if (pfn == NULL)
        return std::string();
    WCHAR wide[MAX_PATH];
    ::MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    // Wine allocates the returned path on the process heap and leaves freeing it to the caller.
    char* p = pfn(wide);
    std::string result = p != NULL ? p : "";
    ::HeapFree(::GetProcessHeap(), 0, p);
    return result;
}

// An old doneFile is deleted first, as it would end the wait at once. True means that the script
// ended in time, not that it succeeded: after ';' the touch runs whatever the script returned.
bool RunUnix(const std::string& script, const std::string& doneFile, DWORD timeoutMs)
{
    ::DeleteFileA(doneFile.c_str());
    // The script stands inside double quotes, so double quotes of its own must arrive escaped.
    std::string cmd = "Z:\\bin\\sh -c \"" + script + "; touch " + UnixPath(doneFile) + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    if (pi.hThread != NULL)
        ::CloseHandle(pi.hThread);
    if (pi.hProcess != NULL)
        ::CloseHandle(pi.hProcess);
    return PumpUntil([&] { return ::GetFileAttributesA(doneFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
                     timeoutMs);
}

// 600 rounds of 0.1 s make the minute. A file counts only once pdfinfo can read it, so one still
// being written is passed over. The text ends in "; " so that the caller's commands can follow
// directly; they also run when the time is up.
std::string WaitForPdfScript(const std::string& docName)
{
    return "for i in $(seq 600); do f=$(ls ${HELVON_PDF_DIR:-$HOME/PDF}/" + docName +
           "*.pdf 2>/dev/null | head -1); [ -n \\\"$f\\\" ] && pdfinfo \\\"$f\\\" >/dev/null 2>&1 "
           "&& break; sleep 0.1; done; ";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The enumeration callback cannot capture, so the search data travels through LPARAM; it may live
// on the stack because EnumThreadWindows returns only when done. accept is asked last, so it sees
// only visible windows of the right class.
HWND FindThreadWindow(const char* className, const std::function<bool(HWND)>& accept)
{
    struct Search
    {
        const char* className;
        const std::function<bool(HWND)>& accept;
        HWND hFound;
    } search{className, accept, NULL};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            char name[64] = "";
            if (!::IsWindowVisible(hWnd) ||
                (s.className != NULL &&
                 (!::GetClassNameA(hWnd, name, sizeof name) || strcmp(name, s.className) != 0)) ||
                (s.accept && !s.accept(hWnd)))
                return TRUE;
            // Returning FALSE ends the enumeration at the first match.
            s.hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The window procedure belongs to the class: a later call with the same className keeps the first
// proc, so different procedures need different names.
HWND CreateMessageWindow(const char* className, WNDPROC proc)
{
    HINSTANCE hInstance = ::GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInstance, className, &wc))
    {
        wc.lpfnWndProc = proc;
        wc.hInstance = hInstance;
        wc.lpszClassName = className;
        ::RegisterClassA(&wc);
    }
    return ::CreateWindowA(className, "", 0, 0, 0, 10, 10, NULL, NULL, hInstance, NULL);
}

// Scales pixels to the 0 .. 65535 range of absolute input, which spans the primary screen. At a
// width of 1920, x = 1919 gives 65535 and x = 960 gives 32784, rounded down.
INPUT AbsoluteMouseInput(POINT screen, DWORD dwButtons)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = dwButtons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

void MoveMouseTo(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT in = AbsoluteMouseInput(screen, 0);
    ::SendInput(1, &in, sizeof(INPUT));
    PumpMessages(50);
}

void QueueDoubleClick()
{
    INPUT in[4] = {};
    for (int i = 0; i < 4; i++)
    {
        in[i].type = INPUT_MOUSE;
        // Even entries press and odd ones release. No move flag is set, so all four happen at the
        // cursor.
        in[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    ::SendInput(4, in, sizeof(INPUT));
}

void SendLeftButton(bool bDown)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof(INPUT));
    PumpMessages(50);
}

void TypeText(const char* psz)
{
    for (; *psz != 0; psz++)
    {
        char c = *psz;
        // Digits and blanks have virtual-key codes equal to their characters, and letters use the
        // capital's code: 'a' becomes 0x41, which without Shift types a small letter.
        WORD vk = c >= 'a' && c <= 'z' ? (WORD)(c - 'a' + 'A')
                  : c == ','           ? VK_OEM_COMMA
                  : c == '.'           ? VK_OEM_PERIOD
                  : c == '-'           ? VK_SUBTRACT
                  : c == '\n'          ? VK_RETURN
                                       : (WORD)c;
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, in, sizeof(INPUT));
        // Enter may end an edit and open the next one: its keys must wait for that.
        if (vk == VK_RETURN)
            PumpMessages(150);
    }
    PumpMessages(200);
}

// Fits formats held in global memory only, since the handle is locked and measured as such. It
// stays the clipboard's property and is not freed. GlobalSize may exceed what was put there, so
// extra bytes can follow the data.
std::string ClipboardBytes(UINT nFormat)
{
    std::string s;
    if (!::OpenClipboard(NULL))
        return s;
    HANDLE h = ::GetClipboardData(nFormat);
    if (h != NULL)
    {
        const char* p = (const char*)::GlobalLock(h);
        s.assign(p, ::GlobalSize(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return s;
}

std::string ClipboardText()
{
    std::string s = ClipboardBytes(CF_TEXT);
    return s.substr(0, s.find('\0'));
}

// With bEmpty false the block joins the formats already there. The memory passes to the system
// once SetClipboardData succeeds; it is freed here only when that call fails.
void PutClipboard(UINT nFormat, const void* pData, size_t nSize, bool bEmpty)
{
    if (!::OpenClipboard(NULL))
    {
        ADD_FAILURE() << "clipboard not opened";
        return;
    }
    if (bEmpty)
        ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    memcpy(::GlobalLock(h), pData, nSize);
    ::GlobalUnlock(h);
    if (::SetClipboardData(nFormat, h) == NULL)
    {
        ::GlobalFree(h);
        ADD_FAILURE() << "clipboard format " << nFormat << " not set";
    }
    ::CloseClipboard();
}

void PutClipboardText(const char* psz)
{
    // The added byte is the NUL at which readers of CF_TEXT stop.
    PutClipboard(CF_TEXT, psz, strlen(psz) + 1);
}

} // namespace testing_support
