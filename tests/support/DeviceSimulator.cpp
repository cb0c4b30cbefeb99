/*
 * Runs a Linux simulator program from a Windows test under Wine and talks to it through files that
 * share one base name. Start launches it and waits for the .ready file; the .log file carries the
 * frames and the closing line; an .arm file releases a held fault. Deleting .ready asks the
 * simulator to end, which Stop confirms by the log's last line, because the process itself cannot
 * be waited for.
 */
#include "DeviceSimulator.h"
#include "TestSupport.h"
#include <fstream>

namespace
{
// Wine shows the Linux root as drive Z:, so /a/b becomes Z:\a\b. The simulator's command line
// keeps the Unix form; only the Windows calls use this one.
std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool FileExists(const std::string& unixPath)
{
    return ::GetFileAttributesA(WindowsPath(unixPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}
} // namespace

DeviceSimulator::~DeviceSimulator()
{
    Stop();
}

// Ends an earlier run first, so one object drives one simulator at a time. Failures are added to
// the test's result as well as returned.
bool DeviceSimulator::Start(int nPort, const std::string& options)
{
    Stop();
    // In the test program's own folder (or under the build's): Wine's process ids are small and
    // repeat in other prefixes, so a shared folder such as /tmp would let another test program
    // remove our ready file.
    const char* tools = getenv("HELVON_HOST_TOOLS");
    if (!tools || !*tools)
    {
        ADD_FAILURE() << "HELVON_HOST_TOOLS is not set: run the tests through tools/test.sh";
        return false;
    }
    const char* own = getenv("HELVON_TEST_DIR");
    std::string folder = (own && *own ? std::string(own) : std::string(tools)) + "/simulator-runs";
    ::CreateDirectoryA(WindowsPath(folder).c_str(), NULL);
    // Counts across all simulators of this process, so that a later run does not find the files of
    // an earlier one.
    static int s_nRun = 0;
    m_base = folder + "/" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++s_nRun);
    m_nPort = nPort;
    ::DeleteFileA(WindowsPath(m_base + ".log").c_str());
    ::DeleteFileA(WindowsPath(m_base + ".ready").c_str());
    ::DeleteFileA(WindowsPath(m_base + ".arm").c_str());
    std::string cmd = testing_support::HostTool(m_tool) + " --com " + std::to_string(nPort) + " --ready " +
                      m_base + ".ready --log " + m_base + ".log --lifetime 240 " + options;
    if (m_bHoldFault)
        cmd += " --fault-armed-by " + m_base + ".arm";
    // The hold applies to this one start and has to be requested again for the next.
    m_bHoldFault = false;
    testing_support::ChildProcess process; // Wine cannot wait for a Linux process: it is left alone
    DWORD dwError = 0;
    if (!process.Start(cmd, &dwError))
    {
        ADD_FAILURE() << "the simulator did not start (error " << dwError << "): " << cmd;
        return false;
    }
    // The unsigned difference of tick counts stays right even when the counter wraps to zero
    // during the wait.
    DWORD start = ::GetTickCount();
    while (!FileExists(m_base + ".ready"))
    {
        if (::GetTickCount() - start > 10000)
        {
            ADD_FAILURE() << "the simulator did not get ready: " << cmd;
            return false;
        }
        ::Sleep(10);
    }
    // Set only after the ready file was seen; Stop does nothing for a run that never got this far.
    m_bRunning = true;
    return true;
}

void DeviceSimulator::Stop()
{
    if (!m_bRunning)
        return;
    // Cleared before the wait, so that a second call, such as the destructor's, returns at once
    // even after a timeout.
    m_bRunning = false;
    ::DeleteFileA(WindowsPath(m_base + ".ready").c_str());
    DWORD start = ::GetTickCount();
    for (;;)
    {
        std::vector<std::string> log = Log();
        if (!log.empty() && log.back() == "exit")
            break;
        if (::GetTickCount() - start > 10000)
        {
            ADD_FAILURE() << "the simulator did not end";
            break;
        }
        ::Sleep(10);
    }
}

// The file's existence is the signal, so it is created empty and closed. It has an effect only for
// a run started with the hold set.
void DeviceSimulator::ArmFault()
{
    HANDLE hFile = ::CreateFileA(WindowsPath(m_base + ".arm").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        ADD_FAILURE() << "the simulator's fault could not be armed";
        return;
    }
    ::CloseHandle(hFile);
}

// Reads the whole log afresh at each call; a file that does not exist yet gives an empty list.
std::vector<std::string> DeviceSimulator::Log() const
{
    std::vector<std::string> lines;
    std::ifstream in(WindowsPath(m_base + ".log"));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Takes the text between the brackets of received frames, leaving out dropped ones: a line rx [01
// 02] gives 01 02.
std::vector<std::string> DeviceSimulator::Requests() const
{
    std::vector<std::string> frames;
    for (const std::string& line : Log())
    {
        size_t open = line.find('[');
        if (line.compare(0, 3, "rx ") == 0 && open != std::string::npos &&
            line.find(" drop ") == std::string::npos)
            frames.push_back(line.substr(open + 1, line.find(']') - open - 1));
    }
    return frames;
}
