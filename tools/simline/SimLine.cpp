/*
 * Plays the far end of a serial line on a pseudo-terminal: the slave side is linked to the path
 * the program opens, and the master side is read and written here. Serve fixes the order Open,
 * Run, Close, with Close also following a failed Open. Run is a single loop that advances the
 * device's clock, polls the master and hands the bytes to Device::Receive, which answers through
 * Send or ends the traffic with Vanish or Stall. RequestBuffer keeps unfinished requests between
 * those calls, and FaultWindow counts requests to decide which are spoilt. Signals only set a flag
 * that the loop checks.
 */
#include "SimLine.h"
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace sim
{

namespace
{
volatile sig_atomic_t g_stop = 0;
// Setting a flag lets Run return and Close remove the link and the ready file; the signals'
// default action would end the process and leave both behind.
void OnSignal(int)
{
    g_stop = 1;
}
} // namespace

const char* LineUsage()
{
    return "  --com N              link $WINEPREFIX/dosdevices/comN to the line\n"
           "  --link PATH          link PATH to the line\n"
           "  --ready FILE         write the process id to FILE once the line is linked; removing it stops\n"
           "  --log FILE           append one line per request and reply\n"
           "  --lifetime S         end after S seconds at the latest (default 600; 0: no end)\n"
           "  --paced              write each reply at the line's byte time instead of at once\n"
           "  --verbose            dump the bytes to stderr\n";
}

// The index moves only when an option takes a value, so the caller's own ++i then lands on the
// next option.
bool ParseLineOption(int argc, char** argv, int& i, LineOptions& o, const char* program)
{
    std::string arg = argv[i];
    // Called only inside a branch that has matched, so an option that belongs to someone else
    // consumes nothing.
    auto value = [&]() -> const char* {
        if (i + 1 >= argc)
        {
            fprintf(stderr, "%s: %s needs a value\n", program, arg.c_str());
            exit(2);
        }
        return argv[++i];
    };
    if (arg == "--com")
    {
        const char* prefix = getenv("WINEPREFIX");
        if (!prefix)
        {
            fprintf(stderr, "%s: --com needs WINEPREFIX\n", program);
            exit(2);
        }
        // With WINEPREFIX set to /w, "--com 5" gives /w/dosdevices/com5.
        o.link = std::string(prefix) + "/dosdevices/com" + value();
    }
    else if (arg == "--link")
        o.link = value();
    else if (arg == "--ready")
        o.ready = value();
    else if (arg == "--log")
        o.log = value();
    else if (arg == "--lifetime")
        o.lifetimeSec = atoi(value());
    else if (arg == "--paced")
        o.paced = true;
    else if (arg == "--verbose")
        o.verbose = true;
    else
        return false;
    return true;
}

const char* FaultWindowUsage()
{
    return "  --fault-skip N       answer the first N matching requests normally\n"
           "  --fault-count N      spoil N requests, then answer normally (default: all)\n"
           "  --fault-armed-by F   match no request before the file F exists\n";
}

bool ParseFaultWindowOption(int argc, char** argv, int& i, FaultWindow& w, const char* program)
{
    std::string arg = argv[i];
    // The name is checked before the value, so that another parser's option at the end of the
    // command line returns false instead of ending the program.
    if (arg != "--fault-skip" && arg != "--fault-count" && arg != "--fault-armed-by")
        return false;
    if (i + 1 >= argc)
    {
        fprintf(stderr, "%s: %s needs a value\n", program, arg.c_str());
        exit(2);
    }
    const char* value = argv[++i];
    if (arg == "--fault-skip")
        w.skip = atoi(value);
    else if (arg == "--fault-count")
        w.count = atoi(value);
    else
        w.armFile = value;
    return true;
}

bool FaultWindow::Spoils()
{
    // Arming is permanent: once the file has been seen it is not looked for again, and removing it
    // changes nothing.
    if (!armed)
    {
        if (!armFile.empty() && access(armFile.c_str(), F_OK) != 0)
            return false;
        armed = true;
    }
    // The index counts from 0: with skip 2 and count 3 the indices 2, 3 and 4 are spoilt, the
    // third to fifth matching requests.
    int index = matched++;
    return index >= skip && (count == 0 || index < skip + count);
}

// The monotonic clock keeps the lifetime, the pacing and the pause detection independent of
// changes to the system's time of day.
double Line::Now()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

std::string Line::Hex(const uint8_t* bytes, size_t count)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < count; ++i)
    {
        // Each byte but the first gets a leading space; the four characters of buf just hold " FF"
        // and its terminator.
        snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        s += buf;
    }
    return s;
}

std::string Line::Hex(const std::vector<uint8_t>& bytes)
{
    return Hex(bytes.data(), bytes.size());
}

// The file is opened and closed for each entry, so a test can read every line while the simulator
// still runs. Entries are cut at 4095 characters, and a log that cannot be opened is passed over.
void Line::Log(const char* fmt, ...)
{
    char line[4096];
    va_list args;
    va_start(args, fmt);
    vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    if (m_o.verbose)
        fprintf(stderr, "sim: %s\n", line);
    if (!m_o.log.empty())
    {
        FILE* f = fopen(m_o.log.c_str(), "a");
        if (f)
        {
            fprintf(f, "%s\n", line);
            fclose(f);
        }
    }
}

// The link is made before the ready file, so whoever waits for that file finds the line in place.
// A false return may leave some of this done, which Serve clears up through Close.
bool Line::Open(const char* greeting)
{
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    signal(SIGHUP, OnSignal);
    char name[256];
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
    {
        perror("sim: openpty");
        return false;
    }
    m_slaveName = name;
    struct termios t;
    tcgetattr(m_slave, &t);
    // Without raw mode the terminal would echo replies back to the master, translate carriage
    // returns and hold input until a line end, all of which spoil binary traffic.
    cfmakeraw(&t);
    // Until the program sets a rate of its own, Baud reports this 9600.
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(m_slave, TCSANOW, &t);
    // Non-blocking, so that a full line makes write in Send return EAGAIN, and a read without data
    // cannot hold up Run.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // symlink fails if the path exists, so a link left by an earlier run has to go first.
    unlink(m_o.link.c_str());
    if (symlink(m_slaveName.c_str(), m_o.link.c_str()) != 0)
    {
        perror("sim: symlink");
        return false;
    }
    if (!m_o.ready.empty())
    {
        // The process id is written under a temporary name and then renamed, so a watcher never
        // finds the ready file present but still empty.
        std::string tmp = m_o.ready + ".tmp";
        FILE* f = fopen(tmp.c_str(), "w");
        if (!f)
            return false;
        fprintf(f, "%d\n", static_cast<int>(getpid()));
        fclose(f);
        rename(tmp.c_str(), m_o.ready.c_str());
    }
    Log("ready %s -> %s %s", m_o.link.c_str(), m_slaveName.c_str(), greeting);
    return true;
}

// Also works after a failed Open or after Vanish: descriptors that are already -1 are skipped.
void Line::Close()
{
    char target[256];
    // The link is removed only if it still leads to this line's slave, since another simulator may
    // have taken the path over. readlink adds no terminator, hence the byte kept free for it.
    ssize_t n = readlink(m_o.link.c_str(), target, sizeof target - 1);
    if (n > 0)
    {
        target[n] = 0;
        if (m_slaveName == target)
            unlink(m_o.link.c_str());
    }
    if (m_master >= 0)
        close(m_master);
    if (m_slave >= 0)
        close(m_slave);
    m_master = m_slave = -1;
    if (!m_o.ready.empty())
        unlink(m_o.ready.c_str());
    Log("exit");
}

int Line::Baud(int* stopBits) const
{
    static const struct
    {
        speed_t speed;
        int baud;
    } rates[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
                 {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    struct termios t;
    // On Linux, asking the master returns the settings of the slave side, which is how the rate
    // chosen by the program becomes visible here.
    if (m_master < 0 || tcgetattr(m_master, &t) != 0)
        return 0;
    if (stopBits)
        *stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    speed_t speed = cfgetospeed(&t);
    for (const auto& r : rates)
        if (r.speed == speed)
            return r.baud;
    // A rate outside the table reads as 0, the same as a closed line.
    return 0;
}

// Returns only when the whole reply is written or the write fails for good; nothing is read from
// the program meanwhile.
void Line::Send(const std::vector<uint8_t>& reply)
{
    Log("tx [%s]", Hex(reply).c_str());
    if (m_master < 0)
        return;
    int stopBits = 1;
    int baud = Baud(&stopBits);
    // start bit, eight data bits, the stop bits
    double byteSec = baud > 0 ? (9.0 + stopBits) / baud : 0.0;
    // All byte times count from this one start, so delays do not add up. At 9600 baud with one
    // stop bit a byte takes 10 / 9600 s, about 1.04 ms, and 43 bytes about 45 ms.
    double start = Now();
    size_t done = 0;
    while (done < reply.size())
    {
        size_t chunk = reply.size() - done;
        if (m_o.paced && byteSec > 0)
        {
            // A byte is handed over once it would have left the wire; a simulator held up by the
            // machine catches up with what is due at once.
            double wait = start + (done + 1) * byteSec - Now();
            if (wait > 0)
                usleep(static_cast<useconds_t>(wait * 1e6));
            // Counts the bytes whose time is over: 10 ms after the start that is 9, so with 3
            // already written the chunk is 6. The line below raises it to at least one byte, in
            // case rounding falls short, and never beyond the reply's end.
            size_t due = static_cast<size_t>((Now() - start) / byteSec);
            chunk = std::min(std::max(due, done + 1) - done, chunk);
        }
        // May accept fewer bytes than offered, so done grows by what was taken. A full line or an
        // interrupted call is tried again after 1 ms; other errors abandon the rest.
        ssize_t n = write(m_master, reply.data() + done, chunk);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else
            usleep(1000);
    }
}

// The line is gone, as when a USB adapter is pulled: the device and its link disappear.
void Line::Vanish()
{
    Log("vanish");
    unlink(m_o.link.c_str());
    close(m_master);
    close(m_slave);
    // With -1 in place, Send and Baud return early and Close does not close the same descriptors
    // twice.
    m_master = m_slave = -1;
    m_vanished = true;
}

// The device stops reading: what the program writes stays in the line, which stays open.
void Line::Stall()
{
    Log("stall");
    // From the next pass on Run leaves the master unread but goes on advancing the device's clock.
    m_stalled = true;
}

void Line::Run(Device& device)
{
    const double start = Now();
    double lastReadyCheck = 0;
    // No watch on the parent process: Wine starts a Linux program through an intermediate
    // process that exits at once. The ready file, the lifetime and the harness end us instead.
    while (!g_stop)
    {
        double now = Now();
        if (m_o.lifetimeSec > 0 && now - start > m_o.lifetimeSec)
            break;
        // Removing the ready file is how a test that cannot signal a Linux process stops us.
        if (!m_o.ready.empty() && now - lastReadyCheck > 0.1)
        {
            lastReadyCheck = now;
            if (access(m_o.ready.c_str(), F_OK) != 0)
                break;
        }
        device.Advance(now - start + 1e-6);
        // The loop idles instead of ending, so that the process stays until a signal, the ready
        // file or the lifetime stops it.
        if (m_vanished || m_stalled)
        {
            usleep(50000);
            continue;
        }
        struct pollfd p = {m_master, POLLIN, 0};
        // The 20 ms limit bounds how long a quiet line delays the stop checks above. An
        // interrupted poll returns a negative value and leads back to them as well.
        int ready = poll(&p, 1, 20);
        if (ready <= 0 || !(p.revents & POLLIN))
        {
            // A hang-up makes poll return at once, so without this sleep the loop would spin.
            if (ready > 0 && (p.revents & (POLLHUP | POLLERR)))
                usleep(20000);
            continue;
        }
        uint8_t bytes[512];
        ssize_t n = read(m_master, bytes, sizeof bytes);
        if (n <= 0)
            continue;
        // The time is taken anew because poll may have waited; RequestBuffer measures its pauses
        // with it.
        device.Receive(*this, bytes, static_cast<size_t>(n), Now() - start);
    }
}

void RequestBuffer::Add(Line& line, const uint8_t* bytes, size_t count, double nowSec)
{
    // Checked before the new bytes are added. If 'U' came at 1.00 s and more bytes at 1.08 s, the
    // gap of 0.08 s drops the 'U' and the new bytes begin a fresh request.
    if (!m_bytes.empty() && nowSec - m_lastByte > 0.05)
        Drop(line);
    m_lastByte = nowSec;
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

// The length must not exceed what is buffered, which the caller checks through Bytes.
std::vector<uint8_t> RequestBuffer::Take(size_t length)
{
    std::vector<uint8_t> request(m_bytes.begin(), m_bytes.begin() + length);
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + length);
    return request;
}

void RequestBuffer::Drop(Line& line)
{
    line.Log("rx drop [%s]", Line::Hex(m_bytes).c_str());
    m_bytes.clear();
}

int Serve(const LineOptions& options, Device& device, const char* greeting)
{
    Line line(options);
    if (!line.Open(greeting))
    {
        // Open can fail after the pseudo-terminal or the link was made, so the clean-up runs here
        // too.
        line.Close();
        return 1;
    }
    line.Run(device);
    line.Close();
    return 0;
}

} // namespace sim
