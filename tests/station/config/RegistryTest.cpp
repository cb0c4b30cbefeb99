// The registry wrapper and the configuration base on Wine's real registry.
#include "ProgramKey.h"
#include "station/config/Config.h"

using namespace testing_support;

// Exercises CConfig directly, built from a key path, a hive and a read-only flag. Values planted
// raw are read through the class, and what the class writes is mostly checked raw, so it seldom
// vouches for itself. With the flag at 0 the object creates its key and the sections it reads;
// with 1 it creates nothing and refuses writes. An empty section name stands for the key itself.
// Deletion, the listing of texts and two static helpers follow.
TEST_F(ProgramKeyTest, GetIntReadsOnlyFourByteNumbersElseTheDefault)
{
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const BYTE four[4] = {0x2A, 0, 0, 0};
    const BYTE two[2] = {0x2A, 0};
    WriteRawDword(HKEY_CURRENT_USER, "S", "Dword", 42);
    WriteRaw(HKEY_CURRENT_USER, "S", "Binary4", REG_BINARY, four, sizeof four);
    WriteRaw(HKEY_CURRENT_USER, "S", "Binary8", REG_BINARY, eight, sizeof eight);
    WriteRaw(HKEY_CURRENT_USER, "S", "Short", REG_DWORD, two, sizeof two);
    WriteRawText(HKEY_CURRENT_USER, "S", "Text", "7");
    CConfig config(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
    // The size decides along with the type. Binary4 holds 2A 00 00 00, little-endian 42, and is
    // accepted although it is REG_BINARY; Short is marked REG_DWORD but has two bytes and falls
    // back to 99.
    struct
    {
        const char* name;
        DWORD expected;
    } cases[] = {{"Dword", 42}, {"Binary4", 42}, {"Binary8", 99},
                 {"Short", 99}, {"Text", 99},    {"Missing", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, config.GetInt("S", c.name, 99)) << c.name;
}

TEST_F(ProgramKeyTest, GetStringReadsTextsWithOrWithoutTerminatorElseTheDefault)
{
    WriteRawText(HKEY_CURRENT_USER, "", "Top", "on the key itself");
    // Size 3 ends inside the literal, where the next byte is 'd' and not zero, so abc is stored
    // without a terminator and the reader has to end it.
    WriteRaw(HKEY_CURRENT_USER, "S", "Unterminated", REG_SZ, "abcdef", 3);
    // Nine bytes are the eight characters and the terminator. The text must come back with %TEMP%
    // unexpanded.
    WriteRaw(HKEY_CURRENT_USER, "S", "Expand", REG_EXPAND_SZ, "%TEMP%\\x", 9);
    // A value of zero bytes exists, so it gives "" and not the default.
    WriteRaw(HKEY_CURRENT_USER, "S", "Empty", REG_SZ, "", 0);
    WriteRawDword(HKEY_CURRENT_USER, "S", "Number", 5);
    CConfig config(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
    struct
    {
        const char* section;
        const char* name;
        const char* expected;
    } cases[] = {{"", "Top", "on the key itself"}, {"S", "Unterminated", "abc"},
                 {"S", "Expand", "%TEMP%\\x"},     {"S", "Empty", ""},
                 {"S", "Number", "dflt"},          {"S", "Missing", "dflt"},
                 {"Nowhere", "Top", "dflt"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, config.GetString(c.section, c.name, "dflt")) << c.section << "\\" << c.name;
}

TEST_F(ProgramKeyTest, AReadOnlyObjectCreatesNothingAndRefusesWrites)
{
    {
        CConfig absent(HELVON_REGISTRY_KEY, HKEY_LOCAL_MACHINE, 1);
        EXPECT_EQ(7u, absent.GetInt("Settings", "TempBase", 7));
        EXPECT_FALSE(absent.SetInt("Settings", "TempBase", 1));
    }
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, HELVON_REGISTRY_KEY));

    // The key itself now exists, so the checks below concern missing sections and refused writes,
    // not a missing key.
    WriteRawDword(HKEY_LOCAL_MACHINE, "", "Marker", 1);
    CConfig config(HELVON_REGISTRY_KEY, HKEY_LOCAL_MACHINE, 1);
    EXPECT_STREQ("x", config.GetString("Limits", "T1Max", "x"));
    EXPECT_EQ(3u, config.GetInt("Limits\\Deeper", "T1Max", 3));
    EXPECT_EQ(NULL, config.OpenSection("Limits"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Path("Limits")));
    EXPECT_FALSE(config.SetInt("", "Marker", 2));
    EXPECT_FALSE(config.SetString("", "Text", "t"));
    // A NULL text asks for deletion, which is a write too. The raw read below shows that Marker
    // was neither overwritten nor deleted.
    EXPECT_FALSE(config.SetString("", "Marker", NULL));
    EXPECT_EQ("1", ReadRaw(HKEY_LOCAL_MACHINE, "", "Marker"));
    EXPECT_EQ(1u, config.GetInt("", "Marker", 0));
}

TEST_F(ProgramKeyTest, AWritableObjectCreatesItsKeyAndSectionsOnFirstRead)
{
    CConfig config(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, HELVON_REGISTRY_KEY));
    // One read creates both levels, Interface and COM9, and still answers the default.
    EXPECT_EQ(5u, config.GetInt("Interface\\COM9", "Baudrate", 5));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Interface\\COM9")));
    // The key it created is readable as well as writable.
    EXPECT_TRUE(config.SetInt("", "Top", 11));
    EXPECT_EQ(11u, config.GetInt("", "Top", 0));
}

TEST_F(ProgramKeyTest, SetStringWritesDeletesAValueOrAWholeSection)
{
    CConfig config(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
    EXPECT_TRUE(config.SetString("Sec", "Name", "Wert \xE4\xF6\xFC"));
    EXPECT_EQ("Wert \xE4\xF6\xFC", ReadRaw(HKEY_CURRENT_USER, "Sec", "Name"));
    EXPECT_TRUE(config.SetInt("Sec", "Number", 3));
    // A NULL text deletes this one value; Number beside it must survive.
    EXPECT_TRUE(config.SetString("Sec", "Name", NULL));
    EXPECT_EQ("<missing>", ReadRaw(HKEY_CURRENT_USER, "Sec", "Name"));
    EXPECT_EQ("3", ReadRaw(HKEY_CURRENT_USER, "Sec", "Number"));
    // A NULL name deletes the section, even though it still holds Number. Values do not prevent
    // this, subkeys do.
    EXPECT_TRUE(config.SetString("Sec", NULL, NULL));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Sec")));
    // Deleting a section that is already gone answers FALSE.
    EXPECT_FALSE(config.SetString("Sec", NULL, NULL));
    // The empty section would be the whole program key, which is refused.
    EXPECT_FALSE(config.SetString("", NULL, NULL));
    // A section with subkeys stays, with its values.
    EXPECT_TRUE(config.SetInt("Parent\\Child", "Number", 1));
    EXPECT_TRUE(config.SetInt("Parent", "Number", 2));
    EXPECT_FALSE(config.SetString("Parent", NULL, NULL));
    EXPECT_EQ("2", ReadRaw(HKEY_CURRENT_USER, "Parent", "Number"));
    EXPECT_EQ("1", ReadRaw(HKEY_CURRENT_USER, "Parent\\Child", "Number"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, HELVON_REGISTRY_KEY));
}

// A value too long for the buffers is passed over, and those after it are still listed.
TEST_F(ProgramKeyTest, EnumValuesListsTheTextsThatFit)
{
    WriteRawText(HKEY_CURRENT_USER, "Language", "Long", std::string(300, 'x'));
    WriteRawText(HKEY_CURRENT_USER, "Language", "Deutsch", "HelvonDE.dll");
    WriteRawDword(HKEY_CURRENT_USER, "Language", "Number", 1);
    WriteRawText(HKEY_CURRENT_USER, "Language", std::string(300, 'n').c_str(), "HelvonXX.dll");
    WriteRawText(HKEY_CURRENT_USER, "Language", "English", "HelvonEN.dll");
    // Last whether the registry keeps the order written or sorts the names.
    WriteRawText(HKEY_CURRENT_USER, "Language", "Zusatz", "HelvonZZ.dll");
    CConfig config(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
    CMapStringToString map;
    // Six values are planted and three remain: Long has too much data, Number is no text, and one
    // name is itself 300 characters long.
    EXPECT_EQ(3, config.EnumValues("Language", map));
    CString value;
    EXPECT_TRUE(map.Lookup("Zusatz", value));
    EXPECT_STREQ("HelvonZZ.dll", value);
    EXPECT_TRUE(map.Lookup("English", value));
    EXPECT_STREQ("HelvonEN.dll", value);
    EXPECT_TRUE(map.Lookup("Deutsch", value));
    EXPECT_STREQ("HelvonDE.dll", value);
    CMapStringToString none;
    CConfig readOnly(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 1);
    // A section that does not exist lists as empty, with 0 and not an error value.
    EXPECT_EQ(0, readOnly.EnumValues("Nothing", none));
}

TEST(ConfigHelpers, MakeSectionAndModuleDirectory)
{
    EXPECT_STREQ("Interface\\COM1", CConfig::MakeSection("Interface", "COM1"));
    // Without a second part no trailing backslash is added.
    EXPECT_STREQ("Interface", CConfig::MakeSection("Interface", NULL));
    CString folder = CConfig::GetModuleDirectory();
    // Must stop the test on failure: an empty folder would make the index below -1.
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
    char exe[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, exe, MAX_PATH);
    // The folder must be the beginning of the executable's path; case is ignored, as Windows does
    // for paths.
    EXPECT_EQ(0, _strnicmp(exe, folder, folder.GetLength())) << exe << " / " << (LPCSTR)folder;
}
