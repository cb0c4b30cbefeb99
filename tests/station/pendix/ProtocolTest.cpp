// The Pendix protocol: decoding of the status block and the channel conversion, and every
// command's request bytes and reply length against the simulator's log.
#include "DeviceSimulator.h"
#include "TestSupport.h"
#include "station/pendix/PendixStdComBase.h"
#include "station/pendix/VantuTool.h"
#include <functional>

namespace
{

// Builds a full-length status block in which the fields under test hold known, mostly different
// values, so a field read from the wrong offset shows up as a wrong text. The bytes not set stay
// 0.
std::vector<BYTE> Block()
{
    std::vector<BYTE> b(CPendixStdComBase::statusLength, 0);
    // 16-bit fields go low byte first. The serial number 40000 is 0x9C40, so byte 0 becomes 0x40
    // and byte 1 becomes 0x9C.
    auto put16 = [&b](int at, int v) {
        b[at] = (BYTE)(v & 0xFF);
        b[at + 1] = (BYTE)(v >> 8);
    };
    put16(0, 40000);
    // The three version bytes count in tenths: 12 reads as "1.2 ", 11 as "1.1 " and 7 as "0.7 ".
    b[2] = 12;
    b[3] = 11;
    b[4] = 7;
    b[5] = 5; // seconds
    b[6] = 4;
    b[7] = 13;
    b[8] = 200;
    put16(9, 3000);
    // Channel values start here, two bytes per channel: channel 0 is raw 581 and channel 1 is raw
    // 100. Channel 2 and the later ones stay at raw 0.
    put16(11, 581);
    put16(13, 100);
    // Raw 200 reads as 25.8 degrees here, and raw 250 at offset 55 reads as 32.2 degrees, about
    // 0.129 degrees per count for both fields.
    put16(29, 200);
    // Raw 552 gives 552 * 3.3 / 1024 * 2 = 3.558, shown as "3.56 V".
    put16(33, 552);
    put16(39, 64);
    put16(41, 4096);
    put16(43, 42);
    put16(45, 7);
    put16(47, 12);
    put16(49, 34);
    b[54] = 1;
    put16(55, 250);
    return b;
}

// Derives from the protocol class to reach ParseStatus and m_status, so the text and conversion
// getters can be tested without a device. The tests using it never start a transfer, so its port
// number is not opened.
class DecodedBlock : public CPendixStdComBase
{
  public:
    explicit DecodedBlock(const std::vector<BYTE>& block) : CPendixStdComBase(99, 9600, 8, 0, 2, 0, TRUE)
    {
        // Only a pointer is passed, without a length, so the vector must hold statusLength bytes,
        // as Block makes it.
        ParseStatus(block.data(), m_status);
    }
};

TEST(PendixStatus, TextsOfTheBlock)
{
    DecodedBlock com(Block());
    const struct
    {
        CPendixStdComBase::StatusText text;
        // The degree sign is byte 0xB0 of the ANSI code page. The literals are split after \xB0
        // because C is a hex digit and would otherwise be taken into the escape.
        const char* expected;
    } cases[] = {
        {CPendixStdComBase::textSerialNumber, "40000"},
        {CPendixStdComBase::textSoftwareVersion, "1.2 "},
        {CPendixStdComBase::textDigitalVersion, "1.1 "},
        {CPendixStdComBase::textAnalogVersion, "0.7 "},
        {CPendixStdComBase::textClock, "13:04:05"},
        {CPendixStdComBase::textCounter500Hz, "200"},
        {CPendixStdComBase::textCounter2Hz, "3000"},
        {CPendixStdComBase::textInternalTemperature, "25.8  \xB0"
                                                     "C"},
        {CPendixStdComBase::textBatteryVoltage, "3.56 V"},
        {CPendixStdComBase::textPacketLength, "64"},
        {CPendixStdComBase::textContactMemorySize, "04096"},
        {CPendixStdComBase::textAnalogMemorySize, "00042"},
        {CPendixStdComBase::textFreeMemory, "00007"},
        {CPendixStdComBase::textContactValues, "12"},
        {CPendixStdComBase::textAnalogValues, "34"},
        {CPendixStdComBase::textMaxInternalTemperature, "32.2  \xB0"
                                                        "C"},
    };
    // The comparison covers the whole string, so the trailing blank of the versions and the
    // leading zeros of the memory sizes are part of the contract.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.expected), (LPCSTR)com.GetStatusText(c.text)) << "text " << c.text;
    EXPECT_EQ(1u, com.GetStatus().dwTemperatureWarning);
}

TEST(PendixStatus, BatteryLowBelow356Volts)
{
    // The limit lies between two neighbouring raw values: 552 gives 3.558 V and is low, 553 gives
    // 3.564 V and is not. 0 and 1023 are the ends of a 10-bit range.
    const struct
    {
        int raw;
        bool low;
    } cases[] = {{552, true}, {553, false}, {0, true}, {1023, false}};
    for (const auto& c : cases)
    {
        std::vector<BYTE> block = Block();
        // Overwrites the battery field of the prepared block, low byte first, and leaves the other
        // fields as they are.
        block[33] = (BYTE)(c.raw & 0xFF);
        block[34] = (BYTE)(c.raw >> 8);
        DecodedBlock com(block);
        EXPECT_EQ(c.low, !!com.IsBatteryLow()) << "raw " << c.raw;
        EXPECT_NEAR(c.raw * 3.3 / 1024 * 2, com.GetBatteryVoltage(), 1e-9);
    }
}

TEST(PendixStatus, ChannelTemperaturesAndOffsets)
{
    DecodedBlock com(Block());
    // The tolerance of 0.05 fits the one decimal that the formatted text shows.
    EXPECT_NEAR(249.9, com.GetChannelTemperature(0), 0.05);
    EXPECT_EQ(std::string("249.9  \xB0"
                          "C"),
              (LPCSTR)com.FormatChannelTemperature(0));
    EXPECT_NEAR(42.7, com.GetChannelTemperature(1), 0.05);
    EXPECT_EQ(std::string("1.0   \xB0"
                          "C"),
              (LPCSTR)com.FormatChannelTemperature(2))
        << "raw 0 is the constant 0.9827";
    // Starts at a value that no check expects, so the 0 below proves that the call wrote the
    // offset.
    int offset = -1;
    // The result says whether the channel was captured, not whether the offset is usable: FALSE
    // still comes with the computed difference, here 0 for channel 0 and -481 for channel 1.
    EXPECT_FALSE(com.GetChannelOffset(0, &offset));
    EXPECT_EQ(0, offset);
    EXPECT_FALSE(com.GetChannelOffset(1, &offset));
    EXPECT_EQ(100 - 581, offset);
    com.CaptureChannelOffset(1);
    EXPECT_TRUE(com.GetChannelOffset(1, &offset));
    // Valid channels are 0 to 7, so 8 is the first index past the end.
    EXPECT_FALSE(com.GetChannelOffset(8, &offset)) << "no ninth channel";
}

// With an input of 0 only the constant of each curve is left, which tells kinds 0, 1 and 2 apart.
// Kinds 5 and -1 have no curve and fall back to value / gain - offset, so 10 / 4 - 0.5 = 2.0. The
// last row adds the higher terms of kind 0 for x = 0.001: 18.13 - 0.000773 + 0.022259 + 2.5343,
// about 20.6858.
TEST(VantuTool, ConvertByKind)
{
    CVantuTool tool;
    const struct
    {
        double value, gain, offset;
        int kind;
        double expected;
    } cases[] = {
        {0.0, 184.3, 0.0, 1, 0.9827},
        {0.0, 184.3, 0.0, 0, 2.5343},
        {0.0, 184.3, 0.0, 2, 2.8976},
        {10.0, 4.0, 0.5, 5, 10.0 / 4.0 - 0.5},
        {10.0, 4.0, 0.5, -1, 2.0},
        {0.001, 1.0, 0.0, 0, 18130.0 * 0.001 + -772658.0 * 1e-9 + 22259.0 * 1e-6 + 2.5343},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, tool.Convert(c.value, c.gain, c.offset, c.kind)) << "kind " << c.kind;
}

// The protocol object against the simulator.
class PendixCommands : public ::testing::Test
{
  protected:
    // The simulator comes first because it creates the port that the protocol object opens. Each
    // call also makes a new protocol object, so failure counts and captured offsets begin afresh.
    void Start(const std::string& options = std::string())
    {
        ASSERT_TRUE(m_sim.Start(PendixSimulator::kPort, options));
        m_com.reset(
            new CPendixStdComBase(PendixSimulator::kPort, 9600, 8, stopBitsOne, parityNone, flowNone, TRUE));
    }
    // Lines of the log that carry the requests (as "4E 40 9C") and the replies.
    std::vector<std::string> Lines(const char* prefix)
    {
        std::vector<std::string> out;
        // Keeps what stands between the brackets: with the prefix "tx ", a line that carries [06]
        // becomes "06".
        for (const std::string& line : m_sim.Log())
            if (line.compare(0, strlen(prefix), prefix) == 0)
                out.push_back(line.substr(line.find('[') + 1, line.find(']') - line.find('[') - 1));
        return out;
    }
    // The device logs a command without a reply after the program has moved on: wait for it.
    std::vector<std::string> WaitLines(const char* prefix, size_t count)
    {
        std::vector<std::string> lines;
        ULONGLONG start = testing_support::NowMs();
        // Polls every 10 ms for up to 2 seconds. On a timeout it returns the lines found so far,
        // so callers must check the count or the contents themselves.
        while ((lines = Lines(prefix)).size() < count && testing_support::NowMs() - start < 2000)
            ::Sleep(10);
        return lines;
    }
    PendixSimulator m_sim;
    // Declared after m_sim and therefore destroyed before it, so the protocol object goes while
    // the simulator's port still exists.
    std::unique_ptr<CPendixStdComBase> m_com;
};

TEST_F(PendixCommands, RequestBytesAndReplies)
{
    Start("--channels 581,100,581,581,581,581,581,581 --log-start 10 --log-end 30");
    // The two log lambdas capture this by reference and compare it, so a wrong value fails the
    // same check as a failed command.
    WORD wValue = 0;
    const struct
    {
        const char* name;
        std::function<BOOL(CPendixStdComBase&)> run;
        // The command byte comes first, then its parameters low byte first: 40000 is 0x9C40 and
        // becomes "4E 40 9C", and 0x1234 becomes "53 34 12".
        const char* request;
        const char* reply; // nullptr: the device sends nothing
    } cases[] = {
        {"identify", [](CPendixStdComBase& c) { return c.Identify(); }, "0D", nullptr},
        {"status", [](CPendixStdComBase& c) { return c.ReadStatus(); }, "49", nullptr},
        {"serial 40000", [](CPendixStdComBase& c) { return c.SetSerialNumber(40000.0f); }, "4E 40 9C",
         "40 9C"},
        {"reset", [](CPendixStdComBase& c) { return c.TriggerReset(); }, "20", nullptr},
        {"calibrate end", [](CPendixStdComBase& c) { return c.SetCalibration(TRUE); }, "4B", "06"},
        {"calibrate", [](CPendixStdComBase& c) { return c.SetCalibration(FALSE); }, "6B", "06"},
        {"log reset", [](CPendixStdComBase& c) { return c.ResetLog(); }, "52", nullptr},
        {"log start", [&](CPendixStdComBase& c) { return c.GetLogStart(&wValue) && wValue == 10; }, "67",
         "0A 00"},
        {"log end", [&](CPendixStdComBase& c) { return c.GetLogEnd(&wValue) && wValue == 30; }, "50",
         "1E 00"},
        {"set log start", [](CPendixStdComBase& c) { return c.SetLogStart(0x1234); }, "53 34 12", nullptr},
    };
    for (const auto& c : cases)
    {
        // The log grows over the whole test, so both counts are taken before each command and only
        // the lines added after them are judged.
        size_t before = Lines("rx ").size();
        size_t repliesBefore = Lines("tx ").size();
        EXPECT_TRUE(c.run(*m_com)) << c.name;
        std::vector<std::string> requests = WaitLines("rx ", before + 1);
        // Exactly one more line: a command that succeeds must not be sent twice.
        ASSERT_EQ(before + 1, requests.size()) << c.name;
        EXPECT_EQ(c.request, requests.back()) << c.name;
        // No wait is needed for the replies, because a command that expects one has already
        // received it when run returns.
        std::vector<std::string> replies = Lines("tx ");
        if (c.reply)
        {
            ASSERT_EQ(repliesBefore + 1, replies.size()) << c.name;
            EXPECT_EQ(c.reply, replies.back()) << c.name;
        }
    }
    // Identification and status were read by the first two commands and must outlive the commands
    // sent after them.
    EXPECT_EQ(std::string("  Pendix2004 V1.2 Simulator"), (LPCSTR)m_com->GetIdentification());
    EXPECT_EQ(100u, m_com->GetStatus().dwChannelRaw[1]);
    EXPECT_EQ(0, m_com->GetFailures());
}

TEST_F(PendixCommands, ShortRepliesFailAndCount)
{
    // each command's reply one byte short: the commands that wait for a reply notice it
    Start("--fault short");
    // A value that a device reply should not replace here, so that a write from the short reply
    // would be visible.
    WORD wValue = 0x5555;
    EXPECT_FALSE(m_com->Identify());
    EXPECT_FALSE(m_com->ReadStatus());
    EXPECT_FALSE(m_com->SetSerialNumber(40000.0f));
    EXPECT_FALSE(m_com->SetCalibration(TRUE));
    EXPECT_FALSE(m_com->GetLogStart(&wValue));
    EXPECT_EQ(0x5555, wValue) << "nothing stored from a short reply";
    EXPECT_EQ(2, m_com->GetFailures()) << "identification and status reads count";
    EXPECT_FALSE(m_com->IsBroken());
    // This is the third counted failure after Identify and the first ReadStatus. Two leave the
    // link usable, the third makes it broken.
    EXPECT_FALSE(m_com->ReadStatus());
    EXPECT_TRUE(m_com->IsBroken());
}

TEST_F(PendixCommands, WrongEchoAndLargeSerialNumbersFail)
{
    // The fault applies to the first serial number command only, so the same call fails once and
    // then succeeds.
    Start("--fault echo --fault-command N --fault-count 1");
    EXPECT_FALSE(m_com->SetSerialNumber(40000.0f));
    EXPECT_TRUE(m_com->SetSerialNumber(40000.0f));
    // 70000 is 0x11170, of which only 0x1170 fits the request, low byte first "70 11". Even a
    // correct echo gives 4464, which does not equal 70000, so the command reports failure although
    // it was sent.
    EXPECT_FALSE(m_com->SetSerialNumber(70000.0f)) << "the echo is 16 bits wide";
    EXPECT_EQ("4E 70 11", Lines("rx ").back());
}

TEST_F(PendixCommands, ClockIsTheLocalTime)
{
    Start();
    SYSTEMTIME before, after;
    ::GetLocalTime(&before);
    EXPECT_TRUE(m_com->SetClock());
    ::GetLocalTime(&after);
    std::vector<std::string> requests = WaitLines("rx ", 1);
    ASSERT_FALSE(requests.empty());
    unsigned u = 0, s = 0, m = 0, h = 0;
    // The bytes follow the command as seconds, minutes and hours, in plain binary rather than BCD,
    // so they are scanned as hex.
    ASSERT_EQ(4, sscanf(requests.back().c_str(), "%X %X %X %X", &u, &s, &m, &h));
    EXPECT_EQ(0x55u, u);
    int sent = h * 3600 + m * 60 + s;
    int from = before.wHour * 3600 + before.wMinute * 60 + before.wSecond;
    int to = after.wHour * 3600 + after.wMinute * 60 + after.wSecond;
    EXPECT_TRUE(sent >= from && sent <= to) << requests.back();
    // the device's clock runs on from there
    ASSERT_TRUE(m_com->ReadStatus());
    const PENDIX_STATUS& st = m_com->GetStatus();
    int read = (int)(st.dwHours * 3600 + st.dwMinutes * 60 + st.dwSeconds);
    // Allows 2 seconds for the time that passes between setting the clock and reading it back, and
    // for the cut to whole seconds.
    EXPECT_NEAR(sent, read, 2);
}

TEST_F(PendixCommands, OffsetsSendCapturedChannelsOnly)
{
    Start("--channels 581,100,600,581,581,581,581,581");
    // Capturing works on the raw values of the last status, so a status read has to come first.
    ASSERT_TRUE(m_com->ReadStatus());
    m_com->CaptureChannelOffset(1); // 100 - 581 = -481
    m_com->CaptureChannelOffset(2); // 19
    EXPECT_TRUE(m_com->SendOffsets());
    // The command byte is followed by eight signed 16-bit offsets, low byte first. Channel 1 has
    // -481 = 0xFE1F, sent as "1F FE", and channel 2 has 19, sent as "13 00". The wait is for 2
    // lines because the status read logged the first.
    EXPECT_EQ("4F 00 00 1F FE 13 00 00 00 00 00 00 00 00 00 00 00", WaitLines("rx ", 2).back());
    // 'k' forgets every capture
    EXPECT_TRUE(m_com->SetCalibration(FALSE));
    EXPECT_TRUE(m_com->SendOffsets());
    // The fourth request after status, offsets and calibration. Channels 1 and 2 still differ from
    // 581, but without a capture they are sent as 0.
    EXPECT_EQ("4F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", WaitLines("rx ", 4).back());
}

// ReadLog asks for reset, start and end, moves the start only when it lies before the end, and
// then requests the data. The three cases are told apart by the requests, since the result is
// FALSE in each.
TEST_F(PendixCommands, LogIsReadWithinTheReplyBuffer)
{
    const struct
    {
        const char* options;
        // The start goes out low byte first: 10 is "0A 00" and 1500 = 0x05DC is "DC 05". With
        // start 30 behind end 20 no start is set.
        const char* setStart; // the 'S' request, nullptr when none
    } cases[] = {
        {"--log-start 10 --log-end 30", "53 0A 00"},
        {"--log-start 30 --log-end 20", nullptr},
        {"--log-start 1500 --log-end 2000", "53 DC 05"}, // longer than the reply buffer
    };
    for (const auto& c : cases)
    {
        Start(c.options);
        ULONGLONG start = testing_support::NowMs();
        EXPECT_FALSE(m_com->ReadLog()) << c.options;
        std::vector<std::string> requests = WaitLines("rx ", c.setStart ? 5 : 4);
        ASSERT_GE(requests.size(), 4u) << c.options;
        EXPECT_EQ("52", requests[0]);
        EXPECT_EQ("67", requests[1]);
        EXPECT_EQ("50", requests[2]);
        size_t next = 3;
        if (c.setStart)
        {
            // Steps past the optional request, so that next points at the data request in both
            // forms of the sequence.
            EXPECT_EQ(c.setStart, requests[next++]) << c.options;
        }
        ASSERT_EQ(next + 1, requests.size()) << c.options;
        EXPECT_EQ("6C", requests[next]) << c.options;
        EXPECT_LT(testing_support::NowMs() - start, 15000u);
        // The port is closed before the simulator stops, because the next case starts a new one on
        // the same port number.
        m_com->ClosePort();
        m_sim.Stop();
    }
}
} // namespace
