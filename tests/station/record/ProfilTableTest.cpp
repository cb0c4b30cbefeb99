// The profile table on real files: canonical round trip, normalisation, record ends, failed loads
// and saves that lose nothing, deleting and pasting sets.
#include "tests/station/config/ProgramKey.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include "station/record/IRProfilRecord.h"
#include "station/record/CSVFile.h"
#include "LiveAllocations.h"
#include <fstream>
#include <sstream>

using namespace testing_support;

namespace
{
// Two sets as the writer writes them: 16 fields, the degree sign as one byte, CR LF.
const char kCanonical[] = "Board A;Chip 1;BGA;150;60;180;220;217;7;IR-Sensor; \xB0"
                          "C;6,0 x 10 mm;6,0 x 10 mm;Links unten;40;1.000\r\n"
                          "Board B;QFP 208;QFP;100;90;150;200;183;5;TE-Sensor; \xB0"
                          "F;8,0 x 8 mm;5,0 x 5 mm;Rechts oben;30;1.250\r\n";

const char kOpenError[] = "Es ist ein Fehler beim \xD6"
                          "ffnen der Datei aufgetreten.";
const char kCreateError[] = "Es ist ein Fehler beim Erstellen der CSV Datei aufgetreten.";
// A file that is there is not created: a refused write of it is a change not saved.
const char kSaveError[] = "Die \xC4nderung der Profiltabelle wurde nicht gespeichert.";

// Processor time of this thread: a read that turned quadratic shows in it, the machine's load
// does not.
ULONGLONG ThreadProcessorMs()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    auto ms = [](const FILETIME& ft) {
        return (((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

int CountFiles(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "\\*").c_str(), &data);
    int count = 0;
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            count++;
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return count;
}

class ProfilTableTest : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        m_folder = TempFolder() + "\\profiles";
        ::CreateDirectoryA(m_folder.c_str(), NULL);
        m_path = m_folder + "\\IRProfil.csv";
        ::DeleteFileA(m_path.c_str());
        WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "ProfilFile", m_path);
        m_pConfig = new CProjektConfig(FALSE);
        CApplicationValues::SetProjektConfig(m_pConfig);
    }
    void TearDown() override
    {
        CApplicationValues::SetProjektConfig(NULL);
        delete m_pConfig;
        ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(m_path.c_str());
        // A folder that does not go may be the link to /sys a failed test left, which Wine does
        // not remove: the Linux side does, so that the next test has a folder of its own again.
        if (!::RemoveDirectoryA(m_folder.c_str()) &&
            ::GetFileAttributesA(m_folder.c_str()) != INVALID_FILE_ATTRIBUTES)
        {
            const std::string unixFolder = UnixPath(m_folder);
            RunUnix("[ ! -L '" + unixFolder + "' ] || rm '" + unixFolder + "'",
                    TempFolder() + "\\unlinked.txt", 10000);
        }
        ProgramKeyTest::TearDown();
    }

    std::string Row(CIRProfilRecord& table, int id)
    {
        std::string row;
        for (int n = 1; n <= 16; n++)
            row += std::string(table.GetCellText(id, n)) + (n < 16 ? "|" : "");
        return row;
    }

    std::string m_folder;
    std::string m_path;
    CProjektConfig* m_pConfig = NULL;
};
} // namespace

TEST_F(ProfilTableTest, ACanonicalFileLoadsIntoItsFieldsAndSavesBackByteForByte)
{
    WriteFile(m_path, kCanonical);
    CIRProfilRecord table;
    EXPECT_STREQ(m_path.c_str(), table.GetPath());
    ASSERT_EQ(2, table.GetSetCount());
    EXPECT_EQ("Board A|Chip 1|BGA|150|60|180|220|217|7|IR-Sensor| \xB0"
              "C|6,0 x 10 mm|6,0 x 10 mm|Links unten|40|FALSE",
              Row(table, 1));
    EXPECT_EQ("Board B|QFP 208|QFP|100|90|150|200|183|5|TE-Sensor| \xB0"
              "F|8,0 x 8 mm|5,0 x 5 mm|Rechts oben|30|TRUE",
              Row(table, 2));
    EXPECT_STREQ("1.250", table.FindSet(2)->GetField16Text());
    EXPECT_EQ(NULL, table.FindSet(3));
    EXPECT_STREQ("", table.GetCellText(3, 1));
    // Fields outside 1 to 16 are empty and cannot be set.
    for (int n : {0, 17, -1})
    {
        EXPECT_STREQ("", table.GetCellText(1, n)) << n;
        EXPECT_STREQ("", table.GetCellText(0, n)) << n;
        EXPECT_TRUE(table.FindSet(1)->SetFieldText(n, "x")) << n;
    }

    ASSERT_TRUE(table.WriteProfileCsv());
    EXPECT_EQ(kCanonical, ReadFile(m_path));
    EXPECT_EQ(1, CountFiles(m_folder)); // no temporary file left

    // Reading what was written gives the same sets with ids 1 to n.
    CIRProfilRecord again;
    ASSERT_EQ(2, again.GetSetCount());
    EXPECT_EQ(Row(table, 1), Row(again, 1));
    EXPECT_EQ(Row(table, 2), Row(again, 2));
}

TEST_F(ProfilTableTest, SavingNormalisesLimitsTextsAndTheFactor)
{
    WriteFile(m_path, "\"Board\";\"Komp\";Typ;300;-5;abc;220;217;11;irgendwas;F;X;Y;Z;10;\"1.5\"\r\n"
                      "B;C;T;29;240;250;100;250;0;TE-Sensor; \xB0"
                      "F;X;Y;Z;121;0.25\r\n");
    CIRProfilRecord table;
    ASSERT_EQ(2, table.GetSetCount());
    ASSERT_TRUE(table.WriteProfileCsv());
    EXPECT_EQ("Board;\"Komp\";Typ;250;0;30;220;217;10;IR-Sensor; \xB0"
              "C;X;Y;Z;30;1.500\r\n"
              "B;C;T;30;240;250;100;250;0;TE-Sensor; \xB0"
              "F;X;Y;Z;120;0.250\r\n",
              ReadFile(m_path));
}

// A German operator's hand edit writes the factor with the decimal comma: it keeps its value,
// quoted or not, and the next save writes it back with the point. Two commas, or a comma beside
// a point, are no decimal comma.
TEST_F(ProfilTableTest, AFactorWithTheDecimalCommaKeepsItsValue)
{
    const struct
    {
        const char* written;
        const char* read;
    } factors[] = {{"1,250", "1.250"}, {"\"0,75\"", "0.750"}, {"2,5", "2.500"},
                   {"1.125", "1.125"}, {"1,2,5", "1.000"},    {"1.2,5", "1.200"}};
    std::string file;
    for (const auto& f : factors)
        file +=
            std::string("B;C;T;150;60;180;220;217;7;IR-Sensor; \xB0") + "C;X;Y;Z;40;" + f.written + "\r\n";
    WriteFile(m_path, file);
    CIRProfilRecord table;
    ASSERT_EQ((int)_countof(factors), table.GetSetCount());
    for (int i = 0; i < (int)_countof(factors); i++)
        EXPECT_STREQ(factors[i].read, table.FindSet(i + 1)->GetField16Text()) << factors[i].written;
    ASSERT_TRUE(table.SetCellText(1, 1, "Board"));
    CIRProfilRecord again;
    ASSERT_EQ((int)_countof(factors), again.GetSetCount());
    for (int i = 0; i < (int)_countof(factors); i++)
        EXPECT_STREQ(factors[i].read, again.FindSet(i + 1)->GetField16Text()) << factors[i].written;
}

TEST_F(ProfilTableTest, SeparatorsAndLineEndsInsideAFieldAreWrittenAsUnderscores)
{
    CIRProfilRecord table;
    ASSERT_TRUE(table.AddRow());
    EXPECT_TRUE(table.SetCellText(1, 1, "A;B"));
    EXPECT_TRUE(table.SetCellText(1, 2, "line\r\nbreak\rx\ny"));
    EXPECT_EQ("A_B;line__break_x_y;;30;0;30;100;100;0;TE-Sensor; \xB0"
              "C;6,0 x 10 mm;6,0 x 10 mm;Links unten;30;1.000\r\n",
              ReadFile(m_path));
}

TEST_F(ProfilTableTest, TheLimitsComeFromTheProjectConfiguration)
{
    ASSERT_TRUE(m_pConfig->SetT1Max(200));
    ASSERT_TRUE(m_pConfig->SetT1Min(0));
    WriteFile(m_path, "a;b;c;300\r\nd;e;f;x\r\n");
    CIRProfilRecord table;
    EXPECT_STREQ("200", table.GetCellText(1, 4));
    EXPECT_STREQ("0", table.GetCellText(2, 4));
    // A minimum above the maximum wins.
    ASSERT_TRUE(m_pConfig->SetT2Min(200));
    ASSERT_TRUE(m_pConfig->SetT2Max(100));
    CIRProfilSet set(1, *m_pConfig);
    set.SetFieldText(6, "150");
    EXPECT_STREQ("200", set.GetFieldText(6));
}

TEST_F(ProfilTableTest, RecordsEndAtAnyLineEndAndShortOnesKeepTheDefaults)
{
    WriteFile(m_path, "short;x\r\n"
                      "\r\n"
                      "lone;cr\r"
                      "lone;lf\n"
                      "\n"
                      "1;2;3;100;10;100;200;200;5;IR-Sensor; \xB0"
                      "F;x;y;z;50;2.000;extra;fields\r\n"
                      "last;without;line end");
    CIRProfilRecord table;
    ASSERT_EQ(5, table.GetSetCount());
    const char* defaults = "30|0|30|100|100|0|TE-Sensor| \xB0"
                           "C|6,0 x 10 mm|6,0 x 10 mm|Links unten|30|FALSE";
    EXPECT_EQ(std::string("short|x||") + defaults, Row(table, 1));
    EXPECT_EQ(std::string("lone|cr||") + defaults, Row(table, 2));
    EXPECT_EQ(std::string("lone|lf||") + defaults, Row(table, 3));
    EXPECT_EQ("1|2|3|100|10|100|200|200|5|IR-Sensor| \xB0"
              "F|x|y|z|50|TRUE",
              Row(table, 4));
    EXPECT_EQ(std::string("last|without|line end|") + defaults, Row(table, 5));
}

// Lines of separators, blanks and quotes only hold no profile: the sets around them keep their
// ids, and ten megabytes of such lines leave the table empty (they were 3.5 million sets and
// 900 MB of heap).
TEST_F(ProfilTableTest, LinesWithoutAFilledFieldAreNoSets)
{
    WriteFile(m_path,
              std::string(";\r\n;;;;;;;;;;;;;;;\r\n") + " ; \t;\r\n\"\";;\"\"\r\n" + kCanonical + ";\r\n");
    {
        CIRProfilRecord table;
        ASSERT_EQ(2, table.GetSetCount());
        EXPECT_STREQ("Board A", table.GetCellText(1, 1));
        EXPECT_STREQ("Board B", table.GetCellText(2, 1));
        ASSERT_TRUE(table.WriteProfileCsv());
        EXPECT_EQ(kCanonical, ReadFile(m_path)) << "only the sets are written back";
    }

    std::string lines;
    while (lines.size() < 10 * 1024 * 1024)
        lines += ";\r\n";
    WriteFile(m_path, lines);
    const long nBefore = LiveAllocations();
    CIRProfilRecord table;
    EXPECT_EQ(0, table.GetSetCount());
    EXPECT_LT(LiveAllocations() - nBefore, 1000) << "the empty table holds almost nothing";
}

TEST_F(ProfilTableTest, QuotesAreRemovedFromTheBoardAndTheFactorOnly)
{
    WriteFile(m_path, "\"Bo\"ard\";\"Komp\";T;100;0;100;200;200;0;TE-Sensor; \xB0"
                      "C;x;y;z;30;\"1.000\"\r\n");
    CIRProfilRecord table;
    EXPECT_STREQ("Board", table.GetCellText(1, 1));
    EXPECT_STREQ("\"Komp\"", table.GetCellText(1, 2));
    EXPECT_STREQ("FALSE", table.GetCellText(1, 16));
}

TEST_F(ProfilTableTest, AMissingFileIsCreatedOnFirstStart)
{
    CIRProfilRecord table;
    EXPECT_EQ(0, table.GetSetCount());
    EXPECT_EQ(0u, ::GetFileAttributesA(m_path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ("", ReadFile(m_path));
}

// An edit by the state of the file: the table holds what the file holds afterwards, a refusal
// says why and names the file, and nothing is left beside it. A folder missing at start (a drive
// not yet connected) is no first start: the table is never written over a file it did not read,
// even once the folder is back. Nor is it where the first start could not make the file: a file
// found there later was never read either.
TEST_F(ProfilTableTest, AnEditIsStoredOrRefusedByTheStateOfTheFile)
{
    enum class Target
    {
        none,               // the folder is there, the file is not: a first start
        existing,           // a table the edit changes
        writeProtected,     // loaded, but the file must not be replaced
        heldOpen,           // another program reads it and does not let it be replaced
        folderBackEmpty,    // the folder is missing at start and comes back empty
        folderBackWithFile, // the folder is missing at start and comes back holding the table
        firstStartRefused,  // the folder takes no new file at start, and later holds the table
        folderRefusing,     // loaded, then the folder takes no new file: it is named, not the file
        fullDisk,           // loaded, then the disk full as the file beside it is made
    };
    const std::string edited = "Board X;Chip 1;BGA;150;60;180;220;217;7;IR-Sensor; \xB0"
                               "C;6,0 x 10 mm;6,0 x 10 mm;Links unten;40;1.000\r\n"
                               "Board B;QFP 208;QFP;100;90;150;200;183;5;TE-Sensor; \xB0"
                               "F;8,0 x 8 mm;5,0 x 5 mm;Rechts oben;30;1.250\r\n";
    const struct
    {
        const char* name;
        Target target;
        const char* startBox; // the box at start (the path must be in it too), NULL for none
        const char* editBox;  // the box at the edit, NULL when the edit is stored
        const char* cause;    // part of the cause the edit's box gives
    } cases[] = {
        {"none", Target::none, NULL, NULL, NULL},
        {"existing", Target::existing, NULL, NULL, NULL},
        {"write-protected", Target::writeProtected, NULL, kSaveError,
         "IRProfil.csv ist schreibgesch\xFCtzt."},
        {"held open by another program", Target::heldOpen, NULL, kSaveError, "Zugriff auf"},
        {"folder missing, then created empty", Target::folderBackEmpty, kOpenError, kCreateError,
         "nicht aus"},
        {"folder missing, then created with the file", Target::folderBackWithFile, kOpenError, kSaveError,
         "nicht aus"},
        {"file not made at first start, then there", Target::firstStartRefused, kCreateError, kSaveError,
         "nicht aus"},
        {"the disk full at an edit", Target::fullDisk, NULL, kSaveError,
         "Der Datentr\xE4ger ist voll beim Schreiben von"},
        {"the folder taking no new file at an edit", Target::folderRefusing, NULL, kCreateError,
         "\\profiles wurde verweigert."},
    };
    // The folder that takes no new file: a link to the system's folder of devices, which refuses
    // them even to the administrator, later replaced by a real folder.
    const std::string unixFolder = UnixPath(m_folder);
    ASSERT_FALSE(unixFolder.empty());
    const std::string done = TempFolder() + "\\linked.txt";
    // The folder as the system names it, without a doubled separator.
    std::string folderName = m_folder;
    for (size_t nAt; (nAt = folderName.find("\\\\")) != std::string::npos;)
        folderName.erase(nAt, 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool bFolderMissing =
            c.target == Target::folderBackEmpty || c.target == Target::folderBackWithFile;
        if (bFolderMissing)
        {
            ASSERT_TRUE(::RemoveDirectoryA(m_folder.c_str()));
        }
        else if (c.target == Target::firstStartRefused)
        {
            ASSERT_TRUE(::RemoveDirectoryA(m_folder.c_str()));
            ASSERT_TRUE(RunUnix("ln -s /sys '" + unixFolder + "'", done, 10000));
        }
        else if (c.target != Target::none)
            WriteFile(m_path, kCanonical);
        if (c.target == Target::writeProtected)
        {
            ASSERT_TRUE(::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        {
            MessageBoxes boxes;
            if (c.startBox != NULL)
                boxes.Expect(IDOK, c.startBox);
            CIRProfilRecord table;
            ASSERT_EQ(0u, boxes.Pending());
            ASSERT_EQ(c.startBox != NULL ? 1u : 0u, boxes.Shown().size());
            if (c.startBox != NULL)
            {
                // A folder that refused the new file is named, not the file.
                EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find(
                                                 c.target == Target::firstStartRefused ? folderName : m_path))
                    << boxes.Shown()[0].text;
                EXPECT_EQ(0, table.GetSetCount());
            }
            if (bFolderMissing)
            {
                ASSERT_TRUE(::CreateDirectoryA(m_folder.c_str(), NULL));
                if (c.target == Target::folderBackWithFile)
                    WriteFile(m_path, kCanonical);
            }
            if (c.target == Target::firstStartRefused)
            {
                ASSERT_TRUE(RunUnix("rm '" + unixFolder + "' && mkdir '" + unixFolder + "'", done, 10000));
                WriteFile(m_path, kCanonical);
            }
            // A folder so named stands for a full disk in the test world: the table's file is put
            // in one before it is full, and the table's folder becomes a link to it.
            const std::string full = TempFolder() + "\\datentraeger-voll";
            if (c.target == Target::fullDisk)
            {
                const std::string filling = TempFolder() + "\\datentraeger-leer";
                ASSERT_TRUE(::CreateDirectoryA(filling.c_str(), NULL));
                ASSERT_TRUE(::CopyFileA(m_path.c_str(), (filling + "\\IRProfil.csv").c_str(), FALSE));
                ASSERT_TRUE(::MoveFileA(filling.c_str(), full.c_str()));
                ASSERT_TRUE(FullFolder(full));
                ASSERT_TRUE(RunUnix("mv '" + unixFolder + "' '" + unixFolder + ".kept' && ln -s '" +
                                        UnixPath(full) + "' '" + unixFolder + "'",
                                    done, 10000));
            }
            if (c.target == Target::folderRefusing)
            {
                ASSERT_TRUE(RunUnix("mv '" + unixFolder + "' '" + unixFolder + ".kept' && ln -s /sys '" +
                                        unixFolder + "'",
                                    done, 10000));
            }
            if (table.GetSetCount() == 0)
            {
                ASSERT_TRUE(table.AddRow());
            }
            const std::string before = Row(table, 1);
            HANDLE hReader = INVALID_HANDLE_VALUE;
            if (c.target == Target::heldOpen)
            {
                hReader = ::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0,
                                        NULL);
                ASSERT_NE(INVALID_HANDLE_VALUE, hReader);
            }
            if (c.editBox != NULL)
                boxes.Expect(IDOK, c.editBox);
            EXPECT_EQ(c.editBox == NULL, table.SetCellText(1, 1, "Board X") != FALSE);
            EXPECT_EQ(0u, boxes.Pending());
            if (c.editBox != NULL)
            {
                ASSERT_EQ(c.startBox != NULL ? 2u : 1u, boxes.Shown().size());
                const std::string& text = boxes.Shown().back().text;
                EXPECT_NE(std::string::npos,
                          text.find(c.target == Target::folderRefusing ? folderName : m_path))
                    << text;
                EXPECT_NE(std::string::npos, text.find(c.cause)) << text;
                // The table shows what the file holds: the edit did not happen.
                EXPECT_EQ(before, Row(table, 1));
            }
            else
            {
                EXPECT_STREQ("Board X", table.GetCellText(1, 1));
            }
            if (c.target == Target::fullDisk)
            {
                EXPECT_EQ(kCanonical, ReadFile(m_path)) << "the file on the full disk as it was";
                EXPECT_EQ(1, CountFiles(full)) << "a temporary file left";
                ::DeleteFileA((full + "\\IRProfil.csv").c_str());
                ::RemoveDirectoryA(full.c_str());
            }
            if (c.target == Target::folderRefusing || c.target == Target::fullDisk)
            {
                ASSERT_TRUE(
                    RunUnix("rm '" + unixFolder + "' && mv '" + unixFolder + ".kept' '" + unixFolder + "'",
                            done, 10000));
            }
            if (hReader != INVALID_HANDLE_VALUE)
            {
                // Free again, the next edit is stored.
                ::CloseHandle(hReader);
                EXPECT_TRUE(table.SetCellText(1, 1, "Board X"));
                EXPECT_EQ(edited, ReadFile(m_path));
            }
            else if (c.target == Target::none)
            {
                EXPECT_EQ(0u, ReadFile(m_path).find("Board X;")) << "the new set";
            }
            else if (c.editBox == NULL)
            {
                EXPECT_EQ(edited, ReadFile(m_path));
            }
            else if (c.target == Target::folderBackEmpty)
            {
                EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(m_path.c_str()));
            }
            else
            {
                EXPECT_EQ(kCanonical, ReadFile(m_path));
            }
            const bool bFileThere = ::GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
            EXPECT_EQ(bFileThere ? 1 : 0, CountFiles(m_folder)) << "a temporary file left";
        }
        ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(m_path.c_str());
    }
}

TEST_F(ProfilTableTest, ALockedFileIsReportedAndNeverOverwritten)
{
    WriteFile(m_path, kCanonical);
    HANDLE hLock = ::CreateFileA(m_path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, kOpenError);
        CIRProfilRecord table;
        EXPECT_EQ(0, table.GetSetCount());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), boxes.Shown()[0].type & MB_ICONMASK);

        // The user edits the empty table: nothing is written over the file, even once it is free.
        boxes.Expect(IDOK, kSaveError);
        ASSERT_TRUE(table.AddRow());
        EXPECT_FALSE(table.SetCellText(1, 1, "new"));
        ::CloseHandle(hLock);
        hLock = INVALID_HANDLE_VALUE;
        boxes.Expect(IDOK, kSaveError);
        EXPECT_FALSE(table.WriteProfileCsv());
        EXPECT_EQ(kCanonical, ReadFile(m_path));

        // Loading again succeeds and lifts the refusal.
        EXPECT_TRUE(table.ReadProfileCsv());
        EXPECT_EQ(2, table.GetSetCount());
        EXPECT_TRUE(table.WriteProfileCsv());
        EXPECT_EQ(0u, boxes.Pending());
    }
    EXPECT_EQ(kCanonical, ReadFile(m_path));
}

TEST_F(ProfilTableTest, DeletingRenumbersAndPastingFillsTheLastSet)
{
    WriteFile(m_path, "A;1;;100;0;100;200;200;0;TE-Sensor; \xB0"
                      "C;x;y;z;30;1.000\r\n"
                      "B;2;;100;0;100;200;200;0;TE-Sensor; \xB0"
                      "C;x;y;z;30;1.000\r\n"
                      "C;3;;100;0;100;200;200;0;TE-Sensor; \xB0"
                      "C;x;y;z;30;1.000\r\n");
    CIRProfilRecord table;
    ASSERT_EQ(3, table.GetSetCount());
    EXPECT_TRUE(table.DeleteSet(2));
    ASSERT_EQ(2, table.GetSetCount());
    EXPECT_STREQ("A", table.GetCellText(1, 1));
    EXPECT_STREQ("C", table.GetCellText(2, 1));
    EXPECT_EQ(NULL, table.FindSet(3));
    EXPECT_TRUE(table.DeleteSet(7)); // none: nothing changes
    EXPECT_EQ(2, table.GetSetCount());
    // The id counter ends at the count: the next set is number 3.
    CIRProfilSet* pNew = table.AddSet();
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(3, pNew->GetId());

    CIRProfilSet source(0, *m_pConfig);
    source.SetFieldText(1, "Pasted");
    source.SetFieldText(4, "180");
    source.SetFieldText(10, "IR-Sensor");
    source.SetFieldText(11, " \xB0"
                            "F");
    source.SetField16Text("1.125");
    EXPECT_TRUE(table.PasteSet(source));
    EXPECT_EQ("Pasted|||180|0|30|100|100|0|IR-Sensor| \xB0"
              "F|6,0 x 10 mm|6,0 x 10 mm|Links unten|30|TRUE",
              Row(table, 3));
    EXPECT_STREQ("1.125", pNew->GetField16Text());
    CIRProfilRecord reloaded;
    ASSERT_EQ(3, reloaded.GetSetCount());
    EXPECT_EQ(Row(table, 3), Row(reloaded, 3));
}

TEST_F(ProfilTableTest, DeletingASetWritesTheOthersRenumbered)
{
    const std::string a = "A;1;;100;0;100;200;200;0;TE-Sensor; \xB0"
                          "C;x;y;z;30;1.000\r\n";
    const std::string b = "B;2;;100;0;100;200;200;0;TE-Sensor; \xB0"
                          "C;x;y;z;30;1.000\r\n";
    const std::string c = "C;3;;100;0;100;200;200;0;TE-Sensor; \xB0"
                          "C;x;y;z;30;1.000\r\n";
    struct
    {
        int id;
        const char* boards; // boards of ids 1, 2, ... after the deletion
        std::string file;
    } cases[] = {
        {1, "BC", b + c},      {2, "AC", a + c},
        {3, "AB", a + b},      {4, "ABC", a + b + c}, // none: nothing changes, nothing is written
        {0, "ABC", a + b + c},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.id);
        WriteFile(m_path, a + b + c);
        CIRProfilRecord table;
        ASSERT_EQ(3, table.GetSetCount());
        if (k.file == a + b + c)
            WriteFile(m_path, "untouched"); // shows that nothing is written
        EXPECT_TRUE(table.DeleteSet(k.id));
        std::string boards;
        for (int id = 1; id <= table.GetSetCount(); id++)
        {
            ASSERT_NE(nullptr, table.FindSet(id));
            boards += std::string(table.GetCellText(id, 1));
        }
        EXPECT_EQ(k.boards, boards);
        EXPECT_EQ(NULL, table.FindSet(table.GetSetCount() + 1));
        EXPECT_EQ(k.file == a + b + c ? std::string("untouched") : k.file, ReadFile(m_path));
        // The next new set follows the last one.
        CIRProfilSet* pNew = table.AddSet();
        ASSERT_NE(nullptr, pNew);
        EXPECT_EQ(int(strlen(k.boards)) + 1, pNew->GetId());
    }
}

TEST_F(ProfilTableTest, PastingIntoAnEmptyTableDoesNothing)
{
    WriteFile(m_path, "");
    CIRProfilRecord table;
    ASSERT_EQ(0, table.GetSetCount());
    WriteFile(m_path, "untouched");
    CIRProfilSet source(0, *m_pConfig);
    source.SetFieldText(1, "Pasted");
    EXPECT_FALSE(table.PasteSet(source));
    EXPECT_EQ(0, table.GetSetCount());
    EXPECT_EQ("untouched", ReadFile(m_path));
}

TEST_F(ProfilTableTest, ColumnsAndHeaderRow)
{
    CIRProfilRecord table;
    EXPECT_EQ(16, table.GetColumnCount());
    struct
    {
        int n;
        const char* title;
        int width;
        COLORREF colour;
        BOOL checkBox;
    } cases[] = {{1, "Board", 100, 0xFBE084, FALSE},
                 {4,
                  "T1/\xB0"
                  "C",
                  40, 0xFFFFFF, FALSE},
                 {10, "Sensor", 70, 0xFFFFFF, FALSE},
                 {15,
                  "Tinit/\xB0"
                  "C",
                  50, 0xF0FFE6, FALSE},
                 {16, "Kal.", 30, 0xF0FFE6, TRUE}};
    for (const auto& c : cases)
    {
        CString title;
        int field = 0, width = 0;
        COLORREF colour = 0;
        BOOL checkBox = FALSE;
        ASSERT_TRUE(CIRProfilRecord::GetColumnInfo(c.n, title, field, width, colour, checkBox));
        EXPECT_STREQ(c.title, title);
        EXPECT_EQ(c.n, field);
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.colour, colour);
        EXPECT_EQ(c.checkBox, checkBox);
        EXPECT_STREQ(c.title, table.GetCellText(0, c.n));
    }
    CString title;
    int field, width;
    COLORREF colour;
    BOOL checkBox;
    EXPECT_FALSE(CIRProfilRecord::GetColumnInfo(0, title, field, width, colour, checkBox));
    EXPECT_FALSE(CIRProfilRecord::GetColumnInfo(17, title, field, width, colour, checkBox));
    EXPECT_TRUE(table.SetCellText(0, 2, "Bauteil"));
    EXPECT_STREQ("Bauteil", table.GetCellText(0, 2));
}

TEST_F(ProfilTableTest, ARelativeFileNameIsTakenFromTheProgramFolder)
{
    WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "ProfilFile", "IRProfilTest.csv");
    std::string expected = std::string(CConfig::GetModuleDirectory()) + "IRProfilTest.csv";
    {
        CIRProfilRecord table;
        EXPECT_STREQ(expected.c_str(), table.GetPath());
    }
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(expected.c_str()));
    ::DeleteFileA(expected.c_str());
}

TEST(CSVFile, FieldsAndRecordsOfAStream)
{
    std::string path = TempFolder() + "\\fields.csv";
    {
        CCSVFile csv(1, ';', '.', '_');
        ASSERT_TRUE(csv.Open(path.c_str(), TRUE));
        csv << "a"
            << "b;c"
            << "" << NULL;
        csv << "d" << NULL;
        csv.Close();
    }
    EXPECT_EQ("a;b_c;\r\nd\r\n", ReadFile(path));
    CCSVFile csv(1, ';', '.', '_');
    ASSERT_TRUE(csv.Open(path.c_str(), FALSE));
    EXPECT_EQ(1, csv.GetRecordNumber());
    CString field;
    csv >> field;
    EXPECT_STREQ("a", field);
    EXPECT_FALSE(csv.IsEndOfRecord());
    csv >> field >> field;
    EXPECT_STREQ("", field);
    EXPECT_TRUE(csv.IsEndOfRecord());
    EXPECT_EQ(2, csv.GetRecordNumber());
    CStringArray fields;
    EXPECT_TRUE(csv.ReadRecord(fields));
    ASSERT_EQ(1, int(fields.GetSize()));
    EXPECT_STREQ("d", fields[0]);
    EXPECT_FALSE(csv.ReadRecord(fields));
    EXPECT_TRUE(csv.IsEndOfFile());
    csv.Close();
    ::DeleteFileA(path.c_str());

    MessageBoxes boxes;
    boxes.Expect(IDOK, kOpenError);
    CCSVFile missing(1, ';', '.', '_');
    EXPECT_FALSE(missing.Open((TempFolder() + "\\nowhere\\x.csv").c_str(), FALSE));
    boxes.Expect(IDOK, kCreateError);
    EXPECT_FALSE(missing.Open((TempFolder() + "\\nowhere\\x.csv").c_str(), TRUE));
}

// A megabyte of separators is one record of a million fields; reading it grows the field array
// geometrically (it took 4.5 s when the array grew by at most 1,024 at a time).
TEST(CSVFile, OneRecordOfAMillionFieldsReadsQuickly)
{
    std::string path = TempFolder() + "\\separators.csv";
    WriteFile(path, std::string(1000000, ';') + "\r\n");
    CCSVFile csv(1, ';', '.', '_');
    ASSERT_TRUE(csv.Open(path.c_str(), FALSE));
    CStringArray fields;
    const ULONGLONG start = ThreadProcessorMs();
    ASSERT_TRUE(csv.ReadRecord(fields));
    const ULONGLONG elapsed = ThreadProcessorMs() - start;
    csv.Close();
    EXPECT_EQ(1000001, (int)fields.GetSize());
    EXPECT_LT(elapsed, 2000u);
    ::DeleteFileA(path.c_str());
}

// The fourteen limits are read once per load, not once per record (a megabyte took 20 s).
TEST_F(ProfilTableTest, AMegabyteTableLoadsWithinSeconds)
{
    std::string content;
    while (content.size() < 1000000)
        content += kCanonical;
    WriteFile(m_path, content);
    const ULONGLONG start = ThreadProcessorMs();
    CIRProfilRecord table;
    const ULONGLONG elapsed = ThreadProcessorMs() - start;
    EXPECT_GT(table.GetSetCount(), 7000);
    EXPECT_LT(elapsed, 6000u);
}
