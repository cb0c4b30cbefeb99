// Pendix simulator: answers the Pendix device's one-letter commands on the simulators' line
// layer, at 9600 baud only, each command recognised by its first byte and its fixed argument
// length, each reply of the length the program waits for. The status block comes from the
// options and a clock running from the host's time; faults spoil chosen replies.
#include "SimLine.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{

// Silence, Vanish and Stall take the place of the reply, while Short and Echo alter the reply that
// was built. A command without a reply therefore passes through Short and Echo unchanged.
enum class Fault
{
    None,
    Silence,
    Short,
    Echo,
    Vanish,
    Stall
};

// These are start values as well as running state: Pendix keeps a copy and changes it as commands
// arrive, the serial number by 'N', the channels by 'I' and logStart by 'S'.
struct Options
{
    sim::LineOptions line;
    std::string ident = "Pendix2004 V1.2 Simulator";
    int serial = 1234;
    // Each version goes out as a single byte, so only 0 to 255 arrives unchanged.
    int versions[3] = {12, 11, 10}; // software, digital, analog, in tenths
    int channels[8] = {581, 100, 581, 581, 581, 581, 581, 581};
    // added to the readings after each status reply
    int channelSteps[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int battery = 600;     // 3.87 V
    int temperature = 200; // 25.8 °C
    int maxTemperature = 250;
    int warning = 0;
    int overflow[3] = {0, 0, 0};
    int memory[6] = {64, 4096, 8192, 2000, 12, 34}; // packet length, contact, analog size, free, counts
    int logStart = 0;
    int logEnd = 40;
    Fault fault = Fault::None;
    int faultCommand = -1; // only this command byte; -1: every command
    sim::FaultWindow faultWindow;
};

void Usage()
{
    fprintf(stderr, "usage: pendixsim (--com N | --link PATH) [options]\n%s", sim::LineUsage());
    fprintf(stderr,
            "  --ident TEXT         identification text\n"
            "  --serial N           serial number\n"
            "  --versions S,D,A     software, digital and analog versions in tenths\n"
            "  --channels R0,..,R7  raw channel readings\n"
            "  --channel-steps D0,..,D7  added to the readings after each status reply\n"
            "  --battery R          raw battery reading\n"
            "  --temperature R      raw internal temperature\n"
            "  --max-temperature R  raw maximum internal temperature\n"
            "  --warning F          internal temperature warning flag\n"
            "  --overflow D,C,A     data, contact and analog overflow flags\n"
            "  --memory P,C,A,F,NC,NA  packet length, memory sizes, free memory, value counts\n"
            "  --log-start N, --log-end N  what 'g' and 'P' report\n"
            "  --fault KIND         silence|short|echo|vanish|stall\n"
            "  --fault-command C    spoil only this command (a letter or a number)\n%s",
            sim::FaultWindowUsage());
}

// Overwrites only the entries the text gives: "600,590" for the channels sets the first two and
// leaves the other six. strtol stops at the comma, which is stepped over, and the loop ends at the
// text's end or after count numbers. Base 0 reads "0x10" as 16 and "010" as 8.
void ParseList(const char* text, int* out, int count)
{
    for (int i = 0; i < count && text && *text; ++i)
    {
        char* end = nullptr;
        out[i] = static_cast<int>(strtol(text, &end, 0));
        text = (end && *end == ',') ? end + 1 : end;
    }
}

// False sends main to the usage text and exit code 2. An option given twice keeps its last value,
// except that lists are overwritten entry by entry.
bool ParseOptions(int argc, char** argv, Options& o)
{
    static const struct
    {
        const char* name;
        Fault fault;
    } faults[] = {{"silence", Fault::Silence},
                  {"short", Fault::Short},
                  {"echo", Fault::Echo},
                  {"vanish", Fault::Vanish},
                  {"stall", Fault::Stall}};
    for (int i = 1; i < argc; ++i)
    {
        // The shared parsers get each argument first and move i past any value they take, so the
        // code below sees only the simulator's own options.
        if (sim::ParseLineOption(argc, argv, i, o.line, "pendixsim") ||
            sim::ParseFaultWindowOption(argc, argv, i, o.faultWindow, "pendixsim"))
            continue;
        std::string arg = argv[i];
        // Every option from here on needs a value, so a last argument without one is refused
        // whether its name is known or not.
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (arg == "--ident")
            o.ident = value;
        else if (arg == "--serial")
            o.serial = atoi(value);
        else if (arg == "--versions")
            ParseList(value, o.versions, 3);
        else if (arg == "--channels")
            ParseList(value, o.channels, 8);
        else if (arg == "--channel-steps")
            ParseList(value, o.channelSteps, 8);
        else if (arg == "--battery")
            o.battery = atoi(value);
        else if (arg == "--temperature")
            o.temperature = atoi(value);
        else if (arg == "--max-temperature")
            o.maxTemperature = atoi(value);
        else if (arg == "--warning")
            o.warning = atoi(value);
        else if (arg == "--overflow")
            ParseList(value, o.overflow, 3);
        else if (arg == "--memory")
            ParseList(value, o.memory, 6);
        else if (arg == "--log-start")
            o.logStart = atoi(value);
        else if (arg == "--log-end")
            o.logEnd = atoi(value);
        else if (arg == "--fault")
        {
            bool known = false;
            for (const auto& f : faults)
                if (strcmp(value, f.name) == 0)
                {
                    o.fault = f.fault;
                    known = true;
                }
            // A misspelt kind is refused; otherwise the run would go on without a fault and look
            // like a normal one.
            if (!known)
                return false;
        }
        else if (arg == "--fault-command")
            o.faultCommand = strlen(value) == 1 ? static_cast<unsigned char>(value[0])
                                                : static_cast<int>(strtol(value, nullptr, 0));
        else
            return false;
    }
    // The link is the one setting that must be given; --com and --link both fill it.
    return !o.line.link.empty();
}

// A command: its first byte, the argument bytes that follow, the reply length.
struct Command
{
    uint8_t code;
    size_t arguments;
    const char* name;
};
// This table decides how bytes are cut into commands, and the switch in Answer decides what they
// do. A new command needs both: without an entry here Receive discards its byte, and without a
// case there it is consumed and gets no reply, as with ' ', 'O' and 'R'.
const Command g_commands[] = {
    {0x0D, 0, "identify"}, {'I', 0, "status"},        {'N', 2, "serial"},    {' ', 0, "reset"},
    {'U', 3, "clock"},     {'K', 0, "calibrate end"}, {'k', 0, "calibrate"}, {'O', 16, "offsets"},
    {'R', 0, "log reset"}, {'g', 0, "log start"},     {'P', 0, "log end"},   {'S', 2, "set log start"},
    {'l', 0, "log"},
};

const Command* FindCommand(uint8_t code)
{
    for (const Command& c : g_commands)
        if (c.code == code)
            return &c;
    return nullptr;
}

// Low byte first: 1234 is 0x04D2 and goes out as D2 04. Bits above the sixteenth are dropped. The
// vector must already reach at + 1, since nothing is grown here.
void Put16(std::vector<uint8_t>& out, size_t at, int value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Receive cuts the incoming bytes into frames, Handle checks the rate and applies the fault, and
// Answer changes the state and builds the reply. The state lives in m_o, so a serial number or log
// start that was set lasts until the simulator ends.
class Pendix : public sim::Device
{
  public:
    explicit Pendix(const Options& o) : m_o(o)
    {
    }
    // Line::Run calls this on each pass before it looks for input; Status derives its two running
    // counters from the stored time.
    void Advance(double nowSec) override
    {
        m_now = nowSec;
    }
    void Receive(sim::Line& line, const uint8_t* bytes, size_t count, double nowSec) override;

  private:
    void Handle(sim::Line& line, const std::vector<uint8_t>& frame);
    std::vector<uint8_t> Answer(sim::Line& line, const std::vector<uint8_t>& frame);
    std::vector<uint8_t> Status() const;
    bool Spoils(uint8_t code);
    long SecondsOfDay() const;

    Options m_o;
    double m_now = 0.0;
    sim::RequestBuffer m_buffer;
    long m_clockOffset = 0; // seconds added to the host's local time of day
};

long Pendix::SecondsOfDay() const
{
    time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    long s = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec + m_clockOffset;
    // The double modulo keeps the result within 0 to 86399 when the offset is negative: 36000
    // (10:00:00) with an offset of -39600 gives -3600, then 82800, which is 23:00:00.
    return ((s % 86400) + 86400) % 86400;
}

// The block has a fixed length of 57 bytes and fixed positions. Bytes not written here, such as
// 27, 28, 31, 32 and 35 to 38, stay zero.
std::vector<uint8_t> Pendix::Status() const
{
    std::vector<uint8_t> b(57, 0);
    Put16(b, 0, m_o.serial);
    for (int i = 0; i < 3; ++i)
        b[2 + i] = static_cast<uint8_t>(m_o.versions[i]);
    long s = SecondsOfDay();
    // For 3725 seconds the three bytes are 5, 2 and 1, that is 01:02:05 with the seconds first.
    b[5] = static_cast<uint8_t>(s % 60);
    b[6] = static_cast<uint8_t>(s / 60 % 60);
    b[7] = static_cast<uint8_t>(s / 3600);
    // Counts 500 steps a second and keeps the low byte, so it wraps every 0.512 s: at 1.0 s it is
    // 500 - 256 = 244.
    b[8] = static_cast<uint8_t>(static_cast<long>(m_now * 500) & 0xFF);
    // Two steps a second in 16 bits, which wraps after 32768 s, a little over nine hours.
    Put16(b, 9, static_cast<int>(m_now * 2));
    for (int i = 0; i < 8; ++i)
        Put16(b, 11 + 2 * i, m_o.channels[i]);
    Put16(b, 29, m_o.temperature);
    Put16(b, 33, m_o.battery);
    for (int i = 0; i < 6; ++i)
        Put16(b, 39 + 2 * i, m_o.memory[i]);
    for (int i = 0; i < 3; ++i)
        b[51 + i] = static_cast<uint8_t>(m_o.overflow[i]);
    b[54] = static_cast<uint8_t>(m_o.warning);
    Put16(b, 55, m_o.maxTemperature);
    return b;
}

bool Pendix::Spoils(uint8_t code)
{
    if (m_o.fault == Fault::None)
        return false;
    if (m_o.faultCommand >= 0 && code != m_o.faultCommand)
        return false;
    return m_o.faultWindow.Spoils();
}

// Receive passes only complete frames, so the argument bytes are read without a length check. An
// empty result means that nothing is sent.
std::vector<uint8_t> Pendix::Answer(sim::Line& line, const std::vector<uint8_t>& frame)
{
    std::vector<uint8_t> reply;
    switch (frame[0])
    {
    case 0x0D:
        reply.assign(43, 0);
        reply[0] = 0x0D;
        reply[1] = 0x0A;
        // The text follows CR and LF and is cut at 40 bytes, which leaves the last of the 43 bytes
        // zero; a shorter text is padded with zeros.
        memcpy(reply.data() + 2, m_o.ident.c_str(), std::min<size_t>(m_o.ident.size(), 40));
        break;
    case 'I':
        // The block is built before the steps are added, so the first reply carries the start
        // values: 581 with a step of 10 reads 581, 591, 601.
        reply = Status();
        for (int i = 0; i < 8; ++i)
            m_o.channels[i] += m_o.channelSteps[i];
        break;
    case 'N':
        m_o.serial = frame[1] | frame[2] << 8;
        reply = {frame[1], frame[2]};
        break;
    case 'U':
        // seconds, minutes, hours: the clock runs on from there
        m_clockOffset = 0;
        // SecondsOfDay adds the offset itself, so the old one must be zero by now or it would
        // distort the new one. With the host at 10:00:00 (36000) and 12:30:00 (45000) asked for,
        // the offset becomes 9000.
        m_clockOffset = frame[3] * 3600L + frame[2] * 60L + frame[1] - SecondsOfDay();
        line.Log("clock %02d:%02d:%02d", frame[3], frame[2], frame[1]);
        break;
    case 'K':
    case 'k':
        reply = {0x06};
        break;
    case 'g':
        reply.assign(2, 0);
        Put16(reply, 0, m_o.logStart);
        break;
    case 'P':
        reply.assign(2, 0);
        Put16(reply, 0, m_o.logEnd);
        break;
    case 'S':
        m_o.logStart = frame[1] | frame[2] << 8;
        break;
    case 'l': {
        // The device sends what its figures announce, whatever the program can take.
        int length = m_o.logStart < m_o.logEnd ? m_o.logStart : m_o.logEnd;
        // The smaller of the two log figures is the length. With the defaults 0 and 40 nothing is
        // sent; once 'S' has set 100, 40 bytes go out, numbered from 0.
        reply.resize(static_cast<size_t>(length));
        for (size_t i = 0; i < reply.size(); ++i)
            reply[i] = static_cast<uint8_t>(i);
        break;
    }
    default:
        break;
    }
    return reply;
}

void Pendix::Handle(sim::Line& line, const std::vector<uint8_t>& frame)
{
    int stopBits = 0;
    // Read anew for each frame, because the program may change its rate at any time. A frame at
    // another rate is logged as deaf, changes no state and is not counted by the fault window.
    int baud = line.Baud(&stopBits);
    if (baud != 9600)
    {
        line.Log("rx %d %d deaf [%s]", baud, stopBits, sim::Line::Hex(frame).c_str());
        return;
    }
    line.Log("rx %d %d [%s]", baud, stopBits, sim::Line::Hex(frame).c_str());
    bool spoil = Spoils(frame[0]);
    // The command takes effect even when its reply is spoilt: a silenced 'N' still sets the serial
    // number.
    std::vector<uint8_t> reply = Answer(line, frame);
    if (spoil)
    {
        switch (m_o.fault)
        {
        case Fault::Silence:
            line.Log("tx silent");
            return;
        case Fault::Vanish:
            line.Vanish();
            return;
        case Fault::Stall:
            line.Stall();
            return;
        // The identification shrinks from 43 to 42 bytes, and a one-byte reply disappears
        // altogether.
        case Fault::Short:
            if (!reply.empty())
                reply.pop_back();
            break;
        // Flips the lowest bit of the first byte and keeps the length: the acknowledgement 0x06
        // becomes 0x07.
        case Fault::Echo:
            if (!reply.empty())
                reply[0] ^= 0x01;
            break;
        case Fault::None:
            break;
        }
    }
    if (!reply.empty())
        line.Send(reply);
}

void Pendix::Receive(sim::Line& line, const uint8_t* bytes, size_t count, double nowSec)
{
    m_buffer.Add(line, bytes, count, nowSec);
    // One read may hold several commands or part of one, so the loop runs until the buffer is
    // empty or a command is incomplete. After Vanish the rest stays unanswered.
    while (!m_buffer.Bytes().empty() && !line.Gone())
    {
        const Command* command = FindCommand(m_buffer.Bytes()[0]);
        if (!command)
        {
            line.Log("rx bad [%02X]", m_buffer.Bytes()[0]);
            // Only the one unknown byte goes, so a command right behind it is still found.
            m_buffer.Take(1);
            continue;
        }
        // The partial frame stays buffered for the next call: 'U' needs four bytes in all.
        // RequestBuffer drops it if the rest comes too late.
        if (m_buffer.Bytes().size() < 1 + command->arguments)
            break;
        Handle(line, m_buffer.Take(1 + command->arguments));
    }
}

} // namespace

// Exit code 2 stands for bad options; otherwise the code is the one Serve returns.
int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        Usage();
        return 2;
    }
    Pendix pendix(options);
    return sim::Serve(options.line, pendix, "pendix 9600");
}
