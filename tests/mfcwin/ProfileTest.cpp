// Profile functions: the same calls against Wine's registry and against an INI file give the
// same values, and missing entries give the defaults.
#include "TestApp.h"
#include "TestSupport.h"
#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// Puts the registry and an INI file through one round trip and holds both to the same
// expectations. WriteAndReadBack fills a ProfileValues through the application object, and the
// ProfileScope alive around the call stands for the store in use. The values are copied out, so
// they are compared after both scopes have ended. The recent file tests take the other path: load
// the list, add names, save, then read the entries back as plain profile strings.
struct ProfileValues
{
    UINT nInt;
    UINT nNegative;
    UINT nMissingInt;
    CString str;
    CString strEmpty;
    CString strMissing;
    std::string binary;
    BOOL bMissingBinary;
};

// Needs a ProfileScope set up by the caller. Where an entry was written and a default is passed,
// the two differ, so a failed read can't pass for a good one.
ProfileValues WriteAndReadBack()
{
    CWinApp& app = TheApp();
    app.WriteProfileInt("Ofen", "Zonen", 12345);
    app.WriteProfileInt("Ofen", "Versatz", -7);
    app.WriteProfileString("Ofen", "Name", "Gl\xFChofen links");
    app.WriteProfileString("Ofen", "Leer", "");
    // Zero bytes at both ends and values above 0x7F: data handled as text would be cut short or
    // changed.
    BYTE bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x00};
    app.WriteProfileBinary("Ofen", "Daten", bytes, sizeof bytes);

    ProfileValues v;
    v.nInt = app.GetProfileInt("Ofen", "Zonen", 0);
    v.nNegative = app.GetProfileInt("Ofen", "Versatz", 0);
    v.nMissingInt = app.GetProfileInt("Ofen", "Fehlt", 99);
    v.str = app.GetProfileString("Ofen", "Name");
    // The default must not come back here: an entry that is stored but empty is not a missing one.
    v.strEmpty = app.GetProfileString("Ofen", "Leer", "vorgabe");
    v.strMissing = app.GetProfileString("Ofen", "Fehlt", "vorgabe");
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    // The call hands over a buffer that is freed here with delete[]. The length is passed on
    // because the data contains zero bytes.
    if (app.GetProfileBinary("Ofen", "Daten", &pData, &nBytes))
        v.binary.assign((const char*)pData, nBytes);
    delete[] pData;
    // Cleared so that the second delete[] can't free the first buffer again if the failing call
    // leaves the pointer alone.
    pData = NULL;
    v.bMissingBinary = app.GetProfileBinary("Ofen", "Fehlt", &pData, &nBytes);
    delete[] pData;
    return v;
}

TEST(Profile, RegistryAndIniFileGiveTheSameValues)
{
    ProfileValues fromRegistry, fromIni;
    {
        ProfileScope scope(ProfileScope::registry);
        fromRegistry = WriteAndReadBack();
        // It really is in the registry, below Software\<key>\<application>.
        HKEY hKey = NULL;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegOpenKeyExA(HKEY_CURRENT_USER, scope.SectionKey("Ofen").c_str(), 0, KEY_READ, &hKey));
        DWORD dwValue = 0, cb = sizeof dwValue, type = 0;
        // Read with the system's own call, so that a mistake shared by the profile's writing and
        // reading would still show.
        EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExA(hKey, "Zonen", NULL, &type, (LPBYTE)&dwValue, &cb));
        EXPECT_EQ((DWORD)REG_DWORD, type);
        EXPECT_EQ(12345u, dwValue);
        ::RegCloseKey(hKey);
    }
    {
        ProfileScope scope(ProfileScope::iniFile);
        fromIni = WriteAndReadBack();
        // An INI file holds text, so the number is compared as its digits.
        char text[64] = {};
        ::GetPrivateProfileStringA("Ofen", "Zonen", "", text, sizeof text, scope.IniPath().c_str());
        EXPECT_STREQ("12345", text);
    }
    for (const ProfileValues* v : {&fromRegistry, &fromIni})
    {
        SCOPED_TRACE(v == &fromRegistry ? "registry" : "ini");
        EXPECT_EQ(12345u, v->nInt);
        // GetProfileInt returns a UINT, so -7 comes back as 4294967289, the same bits.
        EXPECT_EQ((UINT)-7, v->nNegative);
        EXPECT_EQ(99u, v->nMissingInt);
        EXPECT_EQ(CString("Gl\xFChofen links"), v->str);
        EXPECT_EQ(CString(""), v->strEmpty);
        EXPECT_EQ(CString("vorgabe"), v->strMissing);
        // The length 6 is needed: without it the string would end at the leading zero byte and be
        // empty.
        EXPECT_EQ(std::string("\x00\x01\x7F\x80\xFF\x00", 6), v->binary);
        EXPECT_FALSE(v->bMissingBinary);
    }
}

TEST(Profile, RecentFilesGoThroughTheProfile)
{
    ProfileScope scope(ProfileScope::registry);
    TheApp().LoadStdProfileSettings(4);
    // Adding a, b, a leaves two entries: the second a moves the first one back to the front, so
    // File1 is a, File2 is b and File3 stays empty.
    for (const char* name : {"C:\\a.hvt", "C:\\b.hvt", "C:\\a.hvt"})
        TheApp().AddToRecentFileList(name);
    TheApp().SaveStdProfileSettings();
    EXPECT_EQ(CString("C:\\a.hvt"), TheApp().GetProfileString("Recent File List", "File1"));
    EXPECT_EQ(CString("C:\\b.hvt"), TheApp().GetProfileString("Recent File List", "File2"));
    EXPECT_EQ(CString(""), TheApp().GetProfileString("Recent File List", "File3"));
    delete TheApp().m_pRecentFileList;
    TheApp().m_pRecentFileList = NULL;
}

// A file opened again under another of its names (its short name, other capitals) is listed once,
// under the name it was opened by last; two files whose names the language alone takes for one
// (the sharp s and "ss"), or that differ only past the system's short limit, are listed both.
TEST(Profile, RecentFilesListAFileOnceUnderAnyOfItsNames)
{
    // The literal with the sharp s is split because the following e is a hex digit and would be
    // read as part of the escape.
    const std::string file = TempFolder() + "Zuletzt geoeffnet.hvt",
                      sharp = TempFolder() + "Ma\xDF"
                                             "e.hvt",
                      plain = TempFolder() + "Masse.hvt";
    // The files must exist, since the system gives a short name only for a file it can find.
    for (const std::string& name : {file, sharp, plain})
    {
        HANDLE h = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << name;
        ::CloseHandle(h);
    }
    char szShort[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetShortPathNameA(file.c_str(), szShort, MAX_PATH));
    // Without a short name that really differs, the first case would only add the same name twice.
    ASSERT_NE(0, lstrcmpiA(file.c_str(), szShort));
    // Two folder names of 150 characters put the path past MAX_PATH (260) before the file name
    // begins. These files are never created.
    const std::string longName = TempFolder() + std::string(150, 'a') + "\\" + std::string(150, 'b') + "\\";
    std::string capitals = file;
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), ::toupper);
    // The names are added in the order given; listed is the expected order from File1 on, the
    // latest first.
    struct Case
    {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"its short name", {file, szShort}, {szShort}},
        {"other capitals", {file, plain, capitals}, {capitals, plain}},
        {"sharp s and ss", {sharp, plain}, {plain, sharp}},
        // Names past the system's short limit, alike up to it, stay whole and apart.
        {"long names",
         {longName + "eins.hvt", longName + "zwei.hvt"},
         {longName + "zwei.hvt", longName + "eins.hvt"}},
        // An empty name would end the list where it is saved.
        {"an empty name", {file, ""}, {file}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProfileScope scope(ProfileScope::registry);
        TheApp().LoadStdProfileSettings(4);
        for (const std::string& name : c.added)
            TheApp().AddToRecentFileList(name.c_str());
        TheApp().SaveStdProfileSettings();
        // Goes one past the expected names, so that a surplus entry shows: with one name listed,
        // File1 must hold it and File2 must be empty.
        for (size_t i = 0; i <= c.listed.size(); i++)
        {
            const CString strEntry =
                TheApp().GetProfileString("Recent File List", ("File" + std::to_string(i + 1)).c_str());
            EXPECT_EQ(i < c.listed.size() ? CString(c.listed[i].c_str()) : CString(""), strEntry) << i;
        }
        // Deleted and set to NULL so that the next case loads its own list instead of meeting this
        // one.
        delete TheApp().m_pRecentFileList;
        TheApp().m_pRecentFileList = NULL;
    }
    for (const std::string& name : {file, sharp, plain})
        ::DeleteFileA(name.c_str());
}
} // namespace
