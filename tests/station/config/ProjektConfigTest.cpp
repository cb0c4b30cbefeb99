// Every value of the machine-wide configuration: default, name and section, round trip, and the
// refusal of its setter on a read-only object.
#include "ProgramKey.h"
#include "station/config/ProjektConfig.h"
#include "station/config/ProjektUserConfig.h"
#include <functional>

namespace
{
// Drives the project configuration from a table whose rows tie a registry section and name to a
// default, a getter and, for some, a setter. One test walks the rows on a writable object and
// compares defaults, hand-written values and setter results; another walks them on a read-only
// object and expects refusals. Numbers, flags and texts are all turned into strings, so one
// comparison serves each kind. The other tests cover failed writes, the flag threshold, language
// and help lookups and the per-user hive.
enum Kind
{
    Number,
    Flag,
    Text
};

// A number or flag row uses defaultNumber and leaves defaultText empty; a text row uses
// defaultText and has 0 as its number. The setter takes both a number and a text and passes on the
// one its kind needs.
struct ValueCase
{
    const char* section;
    const char* name;
    Kind kind;
    DWORD defaultNumber;
    const char* defaultText;
    std::function<std::string(CProjektConfig&)> get;
    std::function<BOOL(CProjektConfig&, DWORD, const char*)> set; // empty: no setter
};

// clang-format off
#define NUMBER(sec, name, def, Fn)                                                                                   \
    {sec, name, Number, def, "", [](CProjektConfig& c) { return std::to_string(c.Get##Fn()); },                     \
     [](CProjektConfig& c, DWORD n, const char*) { return c.Set##Fn(n); }}
// The nullptr leaves set empty. Loops must test it before the call, since calling an empty
// std::function throws.
#define NUMBER_RO(sec, name, def, Fn)                                                                                \
    {sec, name, Number, def, "", [](CProjektConfig& c) { return std::to_string(c.Get##Fn()); }, nullptr}
// The setter receives TRUE or FALSE, never the raw number. The getter's result is printed as it
// comes, so it must be exactly 1 or 0 to match Expected.
#define FLAG(sec, name, def, Fn)                                                                                     \
    {sec, name, Flag, def, "", [](CProjektConfig& c) { return std::to_string(c.Get##Fn()); },                       \
     [](CProjektConfig& c, DWORD n, const char*) { return c.Set##Fn(n != 0); }}
#define TEXT_VALUE(sec, name, def, Fn)                                                                                     \
    {sec, name, Text, 0, def, [](CProjektConfig& c) { return std::string(c.Get##Fn()); },                           \
     [](CProjektConfig& c, DWORD, const char* s) { return c.Set##Fn(s); }}
// clang-format on

const ValueCase kValues[] = {
    {"Settings", "ProfilFile", Text, 0, "IRProfil.csv",
     [](CProjektConfig& c) { return std::string(c.GetProfilFile()); }, nullptr},
    FLAG("Settings", "FirstStart", 1, FirstStart),
    NUMBER("Settings", "TempIntervall", 20, TempIntervall),
    NUMBER("Settings", "TimeIntervall", 20, TimeIntervall),
    NUMBER("Settings", "TempBase", 220, TempBase),
    NUMBER("Settings", "TimeBase", 300, TimeBase),
    NUMBER("Settings", "ControlRate", 1, ControlRate),
    TEXT_VALUE("Settings", "Language", "", Language),
    FLAG("Settings", "DownloadWizzard", 1, DownloadWizzard),
    FLAG("Settings", "UploadWizzard", 1, UploadWizzard),
    FLAG("Settings", "AutoCom", 1, AutoCom),
    TEXT_VALUE("Settings", "Module", "", Module),
    NUMBER("Settings", "AutoRecord", 2, AutoRecord),
    TEXT_VALUE("Settings", "QuickSaveDir", "", QuickSaveDir),
    NUMBER("Limits", "T1Min", 30, T1Min),
    NUMBER("Limits", "T1Max", 250, T1Max),
    NUMBER_RO("Limits", "T1Default", 30, T1Default),
    NUMBER("Limits", "T2Min", 30, T2Min),
    NUMBER("Limits", "T2Max", 250, T2Max),
    NUMBER_RO("Limits", "T2Default", 30, T2Default),
    NUMBER("Limits", "T3Min", 100, T3Min),
    NUMBER("Limits", "T3Max", 250, T3Max),
    NUMBER_RO("Limits", "T3Default", 200, T3Default),
    NUMBER("Limits", "TLMin", 100, TLMin),
    NUMBER("Limits", "TLMax", 250, TLMax),
    NUMBER_RO("Limits", "TLDefault", 183, TLDefault),
    NUMBER("Limits", "TimeMin", 0, TimeMin),
    NUMBER("Limits", "TimeMax", 240, TimeMax),
    NUMBER_RO("Limits", "TimeDefault", 0, TimeDefault),
    NUMBER("Limits", "EnergyMin", 0, EnergyMin),
    NUMBER("Limits", "EnergyMax", 10, EnergyMax),
    NUMBER_RO("Limits", "EnergyDefault", 7, EnergyDefault),
    NUMBER_RO("Limits", "TinitMin", 30, TinitMin),
    NUMBER_RO("Limits", "TinitMax", 120, TinitMax),
    NUMBER_RO("Limits", "TinitDefault", 30, TinitDefault),
    FLAG("IR Options", "PipCal", 0, PipCal),
    FLAG("IR Options", "SoftCal", 0, SoftCal),
    NUMBER("IR Options", "BuzzerMode", 255, BuzzerMode),
    TEXT_VALUE("Application", "Extern App", "", ExternApp),
    TEXT_VALUE("Application", "Extern Options", "", ExternOptions),
    FLAG("Logos", "LeftLogo", 0, LeftLogo),
    FLAG("Logos", "RightLogo", 0, RightLogo),
    TEXT_VALUE("Logos", "PrintLogo", "", PrintLogo),
};

// Gives the string a getter must return when the registry holds this number or text. Flags
// collapse to "1" or "0", so a stored 5 is expected as "1", while a Number row would expect "5".
std::string Expected(const ValueCase& v, DWORD number, const char* text)
{
    switch (v.kind)
    {
    case Number:
        return std::to_string(number);
    case Flag:
        return number > 0 ? "1" : "0";
    default:
        return text;
    }
}
} // namespace

TEST_F(ProgramKeyTest, EveryProjectValueHasItsDefaultNameAndSetter)
{
    // Ties the table to the class: when ValueCount changes, the rows must change with it, or the
    // test stops here.
    ASSERT_EQ(size_t(CProjektConfig::ValueCount), _countof(kValues));
    CProjektConfig config(FALSE);
    // Defaults are checked in a pass of their own, before the second loop stores anything.
    for (const ValueCase& v : kValues)
        EXPECT_EQ(Expected(v, v.defaultNumber, v.defaultText), v.get(config)) << v.name << ": default";

    for (const ValueCase& v : kValues)
    {
        // The checks below do not print the row themselves; the trace names it when one fails.
        SCOPED_TRACE(v.name);
        // Stored by hand, read by the getter: the name and section are right.
        const DWORD stored = v.kind == Flag ? (v.defaultNumber ? 0 : 5) : v.defaultNumber + 17;
        // The stored value differs from the default, or a getter looking under a wrong name would
        // pass by returning its default. TempBase stores 237 against 220; FirstStart, default 1,
        // stores 0; PipCal, default 0, stores 5 and must read as 1.
        if (v.kind == Text)
            WriteRawText(HKEY_LOCAL_MACHINE, v.section, v.name, std::string("stored ") + v.name);
        else
            WriteRawDword(HKEY_LOCAL_MACHINE, v.section, v.name, stored);
        std::string storedText = std::string("stored ") + v.name;
        // The object was built, and this value already read once, before the raw write. The getter
        // must therefore look in the registry again and not return what it found earlier.
        EXPECT_EQ(Expected(v, stored, storedText.c_str()), v.get(config));
        if (!v.set)
            continue;
        // Written by the setter, read back both ways.
        const DWORD written = v.kind == Flag ? (stored ? 0 : 1) : stored + 3;
        // The written number differs from the stored one as well: TempBase goes from 237 to 240,
        // FirstStart from 0 to 1, PipCal from 5 to 0. The text carries a byte above 0x7F, which
        // must come back unchanged.
        std::string writtenText = std::string("written \xB0") + v.name;
        EXPECT_TRUE(v.set(config, written, writtenText.c_str()));
        EXPECT_EQ(Expected(v, written, writtenText.c_str()), v.get(config));
        // Reading past the class catches a setter and getter that agree with each other on a wrong
        // place. For a flag it also shows that exactly 0 or 1 was stored.
        EXPECT_EQ(Expected(v, written, writtenText.c_str()), ReadRaw(HKEY_LOCAL_MACHINE, v.section, v.name));
    }
}

TEST_F(ProgramKeyTest, AReadOnlyProjectConfigurationRefusesEverySetterAndKeepsTheValue)
{
    // Values are planted before the read-only object exists, because that object cannot create
    // them.
    for (const ValueCase& v : kValues)
    {
        if (v.kind == Text)
            WriteRawText(HKEY_LOCAL_MACHINE, v.section, v.name, "kept");
        else
            WriteRawDword(HKEY_LOCAL_MACHINE, v.section, v.name, 1);
    }
    CProjektConfig config(TRUE);
    for (const ValueCase& v : kValues)
    {
        SCOPED_TRACE(v.name);
        if (v.set)
        {
            EXPECT_FALSE(v.set(config, 2, "changed"));
        }
        // Rows without a setter are checked too, so a refused write elsewhere must not have
        // disturbed them.
        EXPECT_EQ(v.kind == Text ? "kept" : "1", ReadRaw(HKEY_LOCAL_MACHINE, v.section, v.name));
    }
    // Getters still read, except the pipette calibration, which a read-only user never gets.
    EXPECT_EQ(1u, config.GetTempBase());
    EXPECT_FALSE(config.GetPipCal());
    // SoftCal holds the same stored 1 in the same section, so the FALSE for PipCal comes from its
    // own rule and not from a failed read.
    EXPECT_TRUE(config.GetSoftCal());
    EXPECT_FALSE(config.SetTempBase(300));
    // The refused 300 must not linger in the object either.
    EXPECT_EQ(1u, config.GetTempBase());
}

// A write the registry refuses is not reported as done: the key removed behind the object's
// back (by another program), its setters answer FALSE and nothing is there.
TEST_F(ProgramKeyTest, ASetterWhoseWriteFailsAnswersFalse)
{
    CProjektConfig config(FALSE);
    // This write has to succeed, so that the FALSE below is due to the removed key and not to an
    // object that could never write.
    ASSERT_TRUE(config.SetTempBase(250));
    RemoveProgramKeys();
    EXPECT_FALSE(config.SetTempBase(300));
    // A section this test has not written before must fail as well, not bring the tree back.
    EXPECT_FALSE(config.SetPrintLogo("logo.bmp"));
    EXPECT_EQ("<missing>", ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "TempBase"));
    EXPECT_EQ("<missing>", ReadRaw(HKEY_LOCAL_MACHINE, "Logos", "PrintLogo"));
}

TEST_F(ProgramKeyTest, FlagsAreSetAboveZero)
{
    CProjektConfig config(FALSE);
    struct
    {
        DWORD stored;
        BOOL expected;
    } cases[] = {{0, FALSE}, {1, TRUE}, {5, TRUE}};
    // TRUE is 1, so a getter that passed the stored 5 straight through would fail the last case.
    for (const auto& c : cases)
    {
        WriteRawDword(HKEY_LOCAL_MACHINE, "Settings", "FirstStart", c.stored);
        EXPECT_EQ(c.expected, config.GetFirstStart()) << c.stored;
    }
}

TEST_F(ProgramKeyTest, ReadOnlyProjectConfigurationWithoutKeyGivesDefaultsAndCreatesNothing)
{
    {
        // The inner scope destroys the object before the key is looked for, so the check covers
        // its whole life.
        CProjektConfig config(TRUE);
        EXPECT_STREQ("IRProfil.csv", config.GetProfilFile());
        EXPECT_EQ(255u, config.GetBuzzerMode());
        EXPECT_TRUE(config.IsReadOnlyConfig());
    }
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, HELVON_REGISTRY_KEY));
}

TEST_F(ProgramKeyTest, LanguagesAndHelpFiles)
{
    WriteRawText(HKEY_LOCAL_MACHINE, "Language", "English", "HelvonEN.dll");
    WriteRawText(HKEY_LOCAL_MACHINE, "Language", "Deutsch", "HelvonDE.dll");
    WriteRawText(HKEY_LOCAL_MACHINE, "Help", "English", "HelvonEN.chm");
    CProjektConfig config(TRUE);
    CMapStringToString languages;
    EXPECT_TRUE(config.GetLanguages(languages));
    // The value under Help is not counted: only the two entries of the Language section are
    // listed.
    EXPECT_EQ(2, int(languages.GetCount()));
    EXPECT_STREQ("HelvonEN.dll", config.GetLanguageDll("English"));
    EXPECT_STREQ("", config.GetLanguageDll("Klingon"));
    EXPECT_STREQ("HelvonEN.chm", config.GetHelpFile("English"));
    // Deutsch has a DLL but no help file; the two lookups do not stand in for each other.
    EXPECT_STREQ("", config.GetHelpFile("Deutsch"));
}

TEST_F(ProgramKeyTest, TheUserConfigurationLivesUnderTheCurrentUser)
{
    CProjektUserConfig config;
    // Construction alone has created the key, before any value is read or written.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, HELVON_REGISTRY_KEY));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, HELVON_REGISTRY_KEY));
    // Its key is writable, so a section it reads is created.
    EXPECT_EQ(7u, config.GetInt("Settings", "Mine", 7));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Settings")));
    EXPECT_TRUE(config.SetInt("Settings", "Mine", 4));
    EXPECT_EQ("4", ReadRaw(HKEY_CURRENT_USER, "Settings", "Mine"));
}
