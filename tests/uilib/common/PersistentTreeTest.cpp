// The state tree: pairs, result codes, the letter encoding of binary blocks and their pieces,
// and whole trees written to an INI file and to the registry and read back.
#include "CommonTestApp.h"
#include "RegistryTestKey.h"
#include "TestSupport.h"
#include "uilib/common/PTNStrategyProfile.h"
#include "uilib/common/PTNStrategyRegistry.h"
#include "uilib/common/PersistentTreeNode.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A key that is missing is recorded as a failure but does not stop the test; the caller then
// compares whatever the read left in the string.
std::string Text(SECPersistentTreeNode& node, const char* key)
{
    CString strValue;
    EXPECT_EQ(SECPTN_OK, node.GetKeyValue(key, strValue)) << key;
    return std::string(strValue);
}

Pairs PairsOf(const SECPersistentTreeNode& node)
{
    Pairs pairs;
    for (int i = 0; i < node.GetKeyValueCount(); ++i)
        pairs.emplace_back(std::string(node.GetKeyValuePair(i)->m_strKey),
                           std::string(node.GetKeyValuePair(i)->m_strValue));
    return pairs;
}

// Both trees hold the same names, pairs and children (in any order). Pairs keep their order in
// a profile file; the registry enumerates values sorted by name.
void ExpectSameTree(const SECPersistentTreeNode& expected, const SECPersistentTreeNode& actual,
                    bool bSorted = false)
{
    SCOPED_TRACE(std::string(expected.GetName()));
    EXPECT_STREQ(expected.GetName(), actual.GetName());
    Pairs expectedPairs = PairsOf(expected);
    // Only the expected side is sorted: the pairs read back must already come in name order.
    if (bSorted)
        std::sort(expectedPairs.begin(), expectedPairs.end());
    EXPECT_EQ(expectedPairs, PairsOf(actual));
    // The counts come before the lookups: with equal counts and sibling names that the factory
    // keeps unique, finding every expected child leaves no room for an extra one. A failed ASSERT
    // ends this level only, and its callers go on.
    ASSERT_EQ(expected.GetChildCount(), actual.GetChildCount());
    for (int i = 0; i < expected.GetChildCount(); ++i)
    {
        SECPersistentTreeNode* pOther = actual.FindChild(expected.GetChild(i)->GetName());
        ASSERT_TRUE(pOther != NULL) << expected.GetChild(i)->GetName();
        ExpectSameTree(*expected.GetChild(i), *pOther, bSorted);
    }
}

// A loaded tree saved into the file and loaded from it again gives the same tree.
void ExpectSavesAndLoadsAgain(SECPersistentTreeNode& root, const std::string& file)
{
    SECPTNStrategyProfile to(file.c_str());
    ASSERT_TRUE(root.SaveTree(&to));
    SECPersistentTreeNode again;
    // A load looks for the section of the node's own name, so this serves only trees whose root is
    // called WorkState_v1_2.
    ASSERT_EQ(SECPTN_OK, again.Create("WorkState_v1_2"));
    ASSERT_TRUE(again.LoadTree(&to));
    ExpectSameTree(root, again);
}

// 3 + 290 + 4 = 297 characters, longer than the 260 of MAX_PATH, so a path buffer of that size on
// the way would show as a cut value.
const std::string kLongPath = "C:\\" + std::string(290, 'p') + ".hlv";

// A small workspace-like tree: root, a child with two children, a second child.
void BuildSample(SECPersistentTreeNode& root)
{
    ASSERT_EQ(SECPTN_OK, root.Create("WorkState_v1_2"));
    root.SetKeyValue("Name", "Test");
    root.SetKeyValue("Count", 3);
    // CreateNode makes the node and hangs it under the parent passed as its second argument; no
    // AddChild follows.
    SECPersistentTreeNode* pFrames = root.GetChildFactory().CreateNode("Frames", &root);
    ASSERT_TRUE(pFrames != NULL);
    pFrames->SetKeyValue("FrameCount", 2);
    SECPersistentTreeNode* pMain = pFrames->GetChildFactory().CreateNode("MainFrame", pFrames);
    ASSERT_TRUE(pMain != NULL);
    BYTE placement[44];
    // The cast wraps the product: index 37 gives 259, stored as 3. The 44 bytes make 88 letters,
    // few enough for a single plain value.
    for (int i = 0; i < 44; ++i)
        placement[i] = static_cast<BYTE>(i * 7);
    pMain->SetKeyValue("WindowPlacement", placement, sizeof placement, TRUE);
    pMain->SetKeyValue("Visible", true);
    SECPersistentTreeNode* pChild = pFrames->GetChildFactory().CreateNode("Child0", pFrames);
    ASSERT_TRUE(pChild != NULL);
    pChild->SetKeyValue("DocPathName", kLongPath.c_str());
    SECPersistentTreeNode* pDocs = root.GetChildFactory().CreateNode("Docs", &root);
    ASSERT_TRUE(pDocs != NULL);
    pDocs->SetKeyValue("A", "1");
}

// A section's pairs in file order, read without the code under test.
Pairs IniSection(const std::string& file, const std::string& section)
{
    std::vector<char> keys(65536);
    // With no key named, Windows returns all key names of the section, each ended by a NUL and the
    // list by one more. The loop steps from name to name by strlen + 1 and stops at the empty one
    // or at the returned length.
    DWORD n = ::GetPrivateProfileString(section.c_str(), NULL, "", keys.data(), 65536, file.c_str());
    Pairs pairs;
    for (const char* p = keys.data(); p < keys.data() + n && *p; p += strlen(p) + 1)
    {
        // The reader takes matching quotes off a value, so pairs come out as a program sees them,
        // not as the file spells them. A value over 4,095 characters would be cut.
        char value[4096];
        ::GetPrivateProfileString(section.c_str(), p, "", value, sizeof value, file.c_str());
        pairs.emplace_back(p, value);
    }
    return pairs;
}

std::vector<std::string> IniSectionNames(const std::string& file)
{
    std::vector<char> names(65536);
    DWORD n = ::GetPrivateProfileSectionNames(names.data(), 65536, file.c_str());
    std::vector<std::string> result;
    for (const char* p = names.data(); p < names.data() + n && *p; p += strlen(p) + 1)
        result.emplace_back(p);
    return result;
}

// A file left by an earlier run would mix its sections into the result, so it is deleted first;
// that there is none is no error here.
std::string IniFile(const char* name)
{
    std::string file = TempFolder() + "\\" + name;
    ::DeleteFile(file.c_str());
    return file;
}

// Puts the registry tests in a suite of their own name while the key helpers, such as Path and
// WriteRaw, come from the fixture.
class PersistentTreeRegistry : public RegistryTestKey
{
};

} // namespace

TEST(PersistentTree, LetterEncodingOfBinaryBlocks)
{
    // The low half of each byte comes first, as a letter from A for 0 to P for 15: 'a' is 0x61, so
    // 1 gives B and 6 gives G.
    EXPECT_STREQ("BGCGDG", SECPersistentTreeNode::EncodeBinary("abc", 3));
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<BYTE>(i);
    CString strText = SECPersistentTreeNode::EncodeBinary(all.data(), 256);
    ASSERT_EQ(512, strText.GetLength());
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(strText[i] >= 'A' && strText[i] <= 'P') << i;
    std::vector<BYTE> back;
    SECPersistentTreeNode::DecodeBinary(strText + "Q", back); // a trailing odd letter is ignored
    EXPECT_EQ(all, back);
}

TEST(PersistentTree, BinaryValuesAreStoredPlainUpTo125BytesElseInPiecesOf250Letters)
{
    // A byte takes two letters, so 125 bytes fill exactly 250. With 126 there are 252, cut into
    // 250 and 2; with 251 there are 502, cut into 250, 250 and 2. The row with 250 bytes shows a
    // last piece that is full, with no empty one after it.
    struct
    {
        UINT nSize;
        int nPieces; // 0: one plain value
        int nLastPiece;
    } cases[] = {{1, 0, 0}, {125, 0, 0}, {126, 2, 2}, {250, 2, 250}, {251, 3, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nSize);
        SECPersistentTreeNode node;
        ASSERT_EQ(SECPTN_OK, node.Create("N"));
        // Neighbouring bytes differ by 31, so lost, repeated or swapped pieces change the block
        // compared at the end.
        std::vector<BYTE> block(c.nSize);
        for (UINT i = 0; i < c.nSize; ++i)
            block[i] = static_cast<BYTE>(i * 31 + 5);
        ASSERT_EQ(SECPTN_OK, node.SetKeyValue("WindowPlacement", block.data(), c.nSize, TRUE));
        if (c.nPieces == 0)
        {
            EXPECT_EQ(1, node.GetKeyValueCount());
            EXPECT_EQ(c.nSize * 2, Text(node, "WindowPlacement").size());
        }
        else
        {
            ASSERT_EQ(1 + c.nPieces, node.GetKeyValueCount());
            EXPECT_EQ(std::to_string(c.nPieces), Text(node, "WindowPlacement_BinCount"));
            EXPECT_EQ(250u, Text(node, "WindowPlacement_BinVal0").size());
            std::string strLast = "WindowPlacement_BinVal" + std::to_string(c.nPieces - 1);
            EXPECT_EQ(static_cast<size_t>(c.nLastPiece), Text(node, strLast.c_str()).size());
        }
        // The read allocates the block with new[] and hands it over; the caller frees it as BYTE,
        // since a void pointer cannot be deleted.
        void* pData = NULL;
        UINT nSize = 0;
        ASSERT_EQ(SECPTN_OK, node.GetKeyValue("WindowPlacement", &pData, &nSize));
        ASSERT_EQ(c.nSize, nSize);
        EXPECT_EQ(block, std::vector<BYTE>(static_cast<BYTE*>(pData), static_cast<BYTE*>(pData) + nSize));
        delete[] static_cast<BYTE*>(pData);
    }
}

TEST(PersistentTree, ABinaryValueRewrittenInTheOtherFormReadsTheNewBlock)
{
    SECPersistentTreeNode node;
    ASSERT_EQ(SECPTN_OK, node.Create("N"));
    std::vector<BYTE> big(126, 0x11), small(10, 0x22);
    ASSERT_EQ(SECPTN_OK, node.SetKeyValue("B", big.data(), 126, TRUE));
    // Writing the short block has to take out the count and both pieces of the long one; otherwise
    // a reader could still meet the old block beside the new.
    ASSERT_EQ(SECPTN_OK, node.SetKeyValue("B", small.data(), 10, TRUE));
    EXPECT_EQ(1, node.GetKeyValueCount());
    void* pData = NULL;
    UINT nSize = 0;
    ASSERT_EQ(SECPTN_OK, node.GetKeyValue("B", &pData, &nSize));
    EXPECT_EQ(10u, nSize);
    delete[] static_cast<BYTE*>(pData);
    ASSERT_EQ(SECPTN_OK, node.SetKeyValue("B", big.data(), 126, TRUE));
    // In pieces there is no pair called plain B, so the removal finds nothing and the count and
    // both pieces stay.
    EXPECT_EQ(SECPTN_KEY_NOT_FOUND, node.RemoveKeyValue("B"));
    EXPECT_EQ(3, node.GetKeyValueCount());
}

TEST(PersistentTree, TextsReadAsBooleansAndNumbers)
{
    SECPersistentTreeNode node;
    ASSERT_EQ(SECPTN_OK, node.Create("N"));
    // Only the word true, in any case, reads as true; 1 does not. Numbers take the leading digits
    // with their sign and ignore the rest, so 42abc is 42 and a text without digits is 0.
    struct
    {
        const char* text;
        bool bValue;
        int nValue;
    } cases[] = {{"True", true, 0},   {"TRUE", true, 0},    {"tRuE", true, 0}, {"1", false, 1},
                 {"False", false, 0}, {"42abc", false, 42}, {"-7", false, -7}, {"x", false, 0}};
    for (const auto& c : cases)
    {
        node.SetKeyValue("k", c.text);
        // Both the variable and the default start as the opposite of the expected value, so a read
        // that touched nothing or fell back on the default would fail. 99 does the same for the
        // numbers.
        bool bValue = !c.bValue;
        int nValue = 99;
        long lValue = 99;
        EXPECT_EQ(SECPTN_OK, node.GetKeyValue("k", bValue, !c.bValue));
        EXPECT_EQ(c.bValue, bValue) << c.text;
        EXPECT_EQ(SECPTN_OK, node.GetKeyValue("k", nValue, 99));
        EXPECT_EQ(c.nValue, nValue) << c.text;
        EXPECT_EQ(SECPTN_OK, node.GetKeyValue("k", lValue, 99L));
        EXPECT_EQ(c.nValue, lValue) << c.text;
    }
    node.SetKeyValue("b", false);
    EXPECT_EQ("False", Text(node, "b"));
    node.SetKeyValue("n", -12);
    EXPECT_EQ("-12", Text(node, "n"));
    int nValue = 0;
    // A missing key still sets the variable, to the default; only the result code tells it from a
    // stored value.
    EXPECT_EQ(SECPTN_KEY_NOT_FOUND, node.GetKeyValue("missing", nValue, 5));
    EXPECT_EQ(5, nValue);
    CString strValue;
    EXPECT_EQ(SECPTN_KEY_NOT_FOUND, node.GetKeyValue("missing", strValue, "dflt"));
    EXPECT_STREQ("dflt", strValue);
}

TEST(PersistentTree, ResultCodesOfNodeOperations)
{
    SECPersistentTreeNode loose;
    SECPersistentTreeNode node;
    ASSERT_EQ(SECPTN_OK, node.Create("Node"));
    node.SetKeyValue("first", "1");
    node.SetKeyValue("second", "2");
    SECPersistentTreeNode second;
    void* pData = NULL;
    UINT nSize = 0;
    node.SetKeyValue("empty", "");
    // The calls run in the order written while the table is filled, all on the same nodes, so a
    // row may depend on those above it. Codes are bits: two errors in one call come back joined by
    // |. second stays uncreated because its only Create gets an empty name.
    struct
    {
        const char* what;
        UINT nResult;
        UINT nExpected;
    } cases[] = {
        {"create twice", node.Create("Again"), SECPTN_ALREADY_CREATED},
        {"create twice empty", node.Create(""), SECPTN_ALREADY_CREATED | SECPTN_INVALID_ARG},
        {"create empty", second.Create(""), SECPTN_INVALID_ARG},
        {"set uncreated", loose.SetKeyValue("k", "v"), SECPTN_NOT_CREATED},
        {"set uncreated empty key", loose.SetKeyValue("", "v"), SECPTN_NOT_CREATED | SECPTN_EMPTY_KEY},
        {"set empty key", node.SetKeyValue("", "v"), SECPTN_EMPTY_KEY},
        {"no overwrite", node.SetKeyValue("first", "x", FALSE), SECPTN_KEY_EXISTS},
        {"remove missing", node.RemoveKeyValue("missing"), SECPTN_KEY_NOT_FOUND},
        {"null block", node.SetKeyValue("b", static_cast<const void*>(NULL), 4, TRUE), SECPTN_NULL_DATA},
        {"empty block", node.SetKeyValue("b", "x", 0, TRUE), SECPTN_ENCODE_FAILED},
        {"read into null", node.GetKeyValue("first", static_cast<void**>(NULL), &nSize), SECPTN_NULL_DATA},
        {"read empty text", node.GetKeyValue("empty", &pData, &nSize), SECPTN_FAILED},
        {"read missing block", node.GetKeyValue("missing", &pData, &nSize), SECPTN_KEY_NOT_FOUND},
        {"null child", node.AddChild(NULL), SECPTN_INVALID_ARG},
        {"child of uncreated", loose.AddChild(&second), SECPTN_NOT_CREATED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nExpected, c.nResult) << c.what;
    // Neither failed read has allocated a block, so nothing needs freeing.
    EXPECT_TRUE(pData == NULL);
    EXPECT_EQ("1", Text(node, "first"));

    // Overwriting keeps the pair's place.
    EXPECT_EQ(SECPTN_OK, node.SetKeyValue("first", "new"));
    EXPECT_EQ((Pairs{{"first", "new"}, {"second", "2"}, {"empty", ""}}), PairsOf(node));
    EXPECT_EQ(SECPTN_OK, node.RemoveKeyValue("first"));
    EXPECT_EQ((Pairs{{"second", "2"}, {"empty", ""}}), PairsOf(node));
}

TEST(PersistentTree, TheFactoryRefusesASecondChildOfTheSameName)
{
    SECPersistentTreeNode root;
    ASSERT_EQ(SECPTN_OK, root.Create("Root"));
    SECPersistentTreeNode* pFirst = root.GetChildFactory().CreateNode("Child", &root);
    ASSERT_TRUE(pFirst != NULL);
    EXPECT_TRUE(root.GetChildFactory().CreateNode("Child", &root) == NULL);
    EXPECT_EQ(1, root.GetChildCount());
    EXPECT_EQ(pFirst, root.FindChild("Child"));
    // Names are compared with their case here, and an empty name matches no child.
    EXPECT_TRUE(root.FindChild("child") == NULL);
    EXPECT_TRUE(root.FindChild("") == NULL);

    SECPersistentTreeNode uncreated;
    SECPTNFactory factory;
    EXPECT_TRUE(factory.CreateNode("X", &uncreated) == NULL); // the parent refuses: 65535, deleted
    SECPersistentTreeNode stranger;
    // A node that is no child is refused, which matters here: this one lives on the stack and must
    // not be deleted.
    EXPECT_FALSE(root.GetChildFactory().DestroyNode(&stranger));
    // After this pFirst points to nothing usable; the node has also left its parent's list.
    EXPECT_TRUE(root.GetChildFactory().DestroyNode(pFirst));
    EXPECT_EQ(0, root.GetChildCount());
}

TEST(PersistentTree, AProfileFileHoldsOneSectionPerNodeAndReadsBackTheSameTree)
{
    std::string file = IniFile("tree.ini");
    SECPersistentTreeNode root;
    BuildSample(root);
    SECPTNStrategyProfile profile(file.c_str());
    ASSERT_TRUE(root.SaveTree(&profile));

    // Written out by hand from the format: a section is named by the path of node names joined
    // with dots, and the children are listed in numbered ptn_Child entries after the node's own
    // pairs. Only the block's text is taken from the tree.
    std::map<std::string, Pairs> golden = {
        {"WorkState_v1_2",
         {{"Name", "Test"}, {"Count", "3"}, {"ptn_Child1", "Frames"}, {"ptn_Child2", "Docs"}}},
        {"WorkState_v1_2.Frames",
         {{"FrameCount", "2"}, {"ptn_Child1", "MainFrame"}, {"ptn_Child2", "Child0"}}},
        {"WorkState_v1_2.Frames.MainFrame",
         {{"WindowPlacement",
           std::string(root.FindChild("Frames")->FindChild("MainFrame")->GetKeyValuePair(0)->m_strValue)},
          {"Visible", "True"}}},
        {"WorkState_v1_2.Frames.Child0", {{"DocPathName", kLongPath}}},
        {"WorkState_v1_2.Docs", {{"A", "1"}}},
    };
    EXPECT_EQ(88u, golden["WorkState_v1_2.Frames.MainFrame"][0].second.size());
    std::vector<std::string> sections = IniSectionNames(file);
    // The loop looks only at sections it expects; the count rules out others.
    EXPECT_EQ(golden.size(), sections.size());
    for (const auto& section : golden)
        EXPECT_EQ(section.second, IniSection(file, section.first)) << section.first;

    SECPersistentTreeNode loaded;
    ASSERT_EQ(SECPTN_OK, loaded.Create("WorkState_v1_2"));
    ASSERT_TRUE(loaded.LoadTree(&profile));
    // The ptn_Child entries must have become children and not pairs, or the lists of pairs would
    // differ.
    ExpectSameTree(root, loaded);
    EXPECT_EQ(kLongPath, Text(*loaded.FindChild("Frames")->FindChild("Child0"), "DocPathName"));

    SECPersistentTreeNode absent;
    ASSERT_EQ(SECPTN_OK, absent.Create("Nothing"));
    // A root whose section is not in the file, and a missing strategy, both fail the load rather
    // than give an empty tree.
    EXPECT_FALSE(absent.LoadTree(&profile));
    EXPECT_FALSE(absent.LoadTree(NULL));
    SECPersistentTreeNode uncreated;
    EXPECT_FALSE(uncreated.SaveTree(&profile));
}

// Values the profile reader would trim or unquote are written in quotes and read back whole,
// whether the strategy writes at once or holds the writes for a new file; both leave the same
// sections. A later write of a key in another case replaces the value, as the file compares keys.
TEST(PersistentTree, EveryValueReadsBackWholeWrittenAtOnceOrHeld)
{
    // The quoted literal is split after \xFC because the f that follows is a hex digit and would
    // be taken into the escape.
    const Pairs values = {{"Blank", "Meine Leiste "},
                          {"Quoted", "\"Pr\xFC"
                                     "fplatz\""},
                          {"Leading", "  vorne"},
                          {"Single", "'a'"},
                          {"Quote", "\"halb"},
                          {"Tab", "\tx\t"},
                          {"Plain", "a b"},
                          {"Empty", ""}};
    std::map<std::string, Pairs> sections[2];
    for (int nHeld = 0; nHeld < 2; nHeld++)
    {
        SCOPED_TRACE(nHeld ? "held" : "at once");
        std::string file = IniFile(nHeld ? "held.ini" : "direct.ini");
        ::DeleteFileA(file.c_str());
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create("R"));
        for (const auto& pair : values)
            root.SetKeyValue(pair.first.c_str(), pair.second.c_str());
        SECPTNFactory& factory = root.GetChildFactory();
        // The node name itself has blanks at both ends; it is stored as the value of a ptn_Child
        // entry and needs quotes as well.
        factory.CreateNode(" Kind ", &root)->SetKeyValue("Wert", "1 ");
        factory.CreateNode("Leer", &root)->SetKeyValue("X", "y");
        SECPTNStrategyProfile profile(file.c_str());
        if (nHeld)
            profile.HoldWritesForNewStorage();
        ASSERT_TRUE(root.SaveTree(&profile));
        // The path runs from the node up to the root, so Leer comes before R.
        CStringList path;
        path.AddTail("Leer");
        path.AddTail("R");
        // The key is x where the file has X; the value changes and the first spelling stays, which
        // the comparison with X below relies on.
        ASSERT_TRUE(profile.WriteKeyValue(path, "x", "z"));
        // Flush has to come before the second strategy opens the file, as held writes may not be
        // in it yet.
        ASSERT_TRUE(profile.Flush());

        SECPTNStrategyProfile reader(file.c_str());
        SECPersistentTreeNode loaded;
        ASSERT_EQ(SECPTN_OK, loaded.Create("R"));
        ASSERT_TRUE(loaded.LoadTree(&reader));
        root.FindChild("Leer")->SetKeyValue("X", "z");
        ExpectSameTree(root, loaded);
        for (const std::string& name : IniSectionNames(file))
            sections[nHeld][name] = IniSection(file, name);
        // The raw bytes are searched because the profile reader would hide the quotes.
        EXPECT_NE(std::string::npos, ReadFile(file).find("Wert=\"1 \"\r\n"));
    }
    EXPECT_EQ(sections[0], sections[1]);
}

TEST(PersistentTree, ANodeWithoutKeysInTheProfileIsNotReadButItsParentIs)
{
    std::string file = IniFile("nokeys.ini");
    ::WritePrivateProfileString("Root", "A", "1", file.c_str());
    ::WritePrivateProfileString("Root", "ptn_Child1", "Empty", file.c_str());
    ::WritePrivateProfileString("Root", "ptn_Child2", "Full", file.c_str());
    ::WritePrivateProfileString("Root.Full", "B", "2", file.c_str());
    // Only a header for the empty child.
    ::WritePrivateProfileString("Root.Empty", "X", "1", file.c_str());
    ::WritePrivateProfileString("Root.Empty", "X", NULL, file.c_str());

    SECPTNStrategyProfile profile(file.c_str());
    CStringList keys;
    EXPECT_FALSE(profile.GetSectionKeys("Root.Empty", keys));
    EXPECT_FALSE(profile.GetSectionKeys("", keys));
    SECPersistentTreeNode root;
    ASSERT_EQ(SECPTN_OK, root.Create("Root"));
    ASSERT_TRUE(root.LoadTree(&profile));
    // Empty is still a child, because Root's ptn_Child1 names it; it merely has no pairs.
    ASSERT_EQ(2, root.GetChildCount());
    EXPECT_EQ(0, root.FindChild("Empty")->GetKeyValueCount());
    EXPECT_EQ("2", Text(*root.FindChild("Full"), "B"));
    EXPECT_EQ((Pairs{{"A", "1"}}), PairsOf(root));
}

// A section holds as many keys as its file: a list past the first buffers is read whole.
TEST(PersistentTree, AKeyListOver8192BytesIsReadWhole)
{
    std::string file = IniFile("manykeys.ini");
    std::string contents = "[Big]\r\n";
    const int nKeys = 400; // 400 names of 24 letters and a NUL: about 10,000 bytes
    for (int i = 0; i < nKeys; ++i)
    {
        char line[64];
        sprintf(line, "Key%021d=%d\r\n", i, i);
        contents += line;
    }
    FILE* f = fopen(file.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fwrite(contents.data(), 1, contents.size(), f);
    fclose(f);

    SECPTNStrategyProfile profile(file.c_str());
    CStringList keys;
    ASSERT_TRUE(profile.GetSectionKeys("Big", keys));
    EXPECT_EQ(nKeys, keys.GetCount());
    int i = 0;
    // The list has to follow the file's order; i moves along with pos, so a lost or doubled name
    // at a buffer's end shifts every comparison after it.
    for (POSITION pos = keys.GetHeadPosition(); pos != NULL; ++i)
    {
        char name[32];
        sprintf(name, "Key%021d", i);
        EXPECT_STREQ(name, keys.GetNext(pos));
    }
}

namespace
{
void WriteFile(const std::string& file, const std::string& contents)
{
    FILE* f = fopen(file.c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fwrite(contents.data(), 1, contents.size(), f);
    fclose(f);
}

// A chain of nLevels nodes "WorkState_v1_2", "N", "N", ..., each with its level as a pair.
std::string Chain(int nLevels)
{
    std::string contents, section = "WorkState_v1_2";
    // Chain(2) gives [WorkState_v1_2] with Level=1 and ptn_Child1=N, then [WorkState_v1_2.N] with
    // Level=2. The last level names no child, so the nodes end exactly at nLevels.
    for (int n = 1; n <= nLevels; ++n)
    {
        contents += "[" + section + "]\r\nLevel=" + std::to_string(n) + "\r\n";
        if (n < nLevels)
            contents += "ptn_Child1=N\r\n";
        contents += "\r\n";
        section += ".N";
    }
    return contents;
}

// Counts the nodes the tree asks for.
class CCountingProfile : public SECPTNStrategyProfile
{
  public:
    using SECPTNStrategyProfile::SECPTNStrategyProfile;
    BOOL ReadNode(const CStringList& path, CStringList& childNames, CStringList& keys,
                  CStringList& values) override
    {
        // Counted before the call, so that a read that fails counts too.
        ++m_nReads;
        return SECPTNStrategyProfile::ReadNode(path, childNames, keys, values);
    }
    int m_nReads = 0;
};
} // namespace

// The frames and bars make trees a few levels deep: a deeper one is a damaged file, and its
// load fails after reading no more than the deepest allowed level.
TEST(PersistentTree, ATreeDeeperThan64LevelsFailsToLoad)
{
    std::string file = IniFile("deep.ini");
    // The limit counts the root as level 1. At 65 levels the first 64 are read and the next is
    // refused unread, and 1,000 levels cost no more reads than 65.
    const struct
    {
        int nLevels;
        bool bLoads;
        int nReads;
    } cases[] = {{64, true, 64}, {65, false, 64}, {1000, false, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLevels);
        WriteFile(file, Chain(c.nLevels));
        CCountingProfile profile(file.c_str());
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create("WorkState_v1_2"));
        EXPECT_EQ(c.bLoads, root.LoadTree(&profile) != FALSE);
        EXPECT_EQ(c.nReads, profile.m_nReads);
        if (c.bLoads)
        {
            int nDepth = 0;
            // Each node of the chain has one child at most, so following the first child reaches
            // the bottom and counts all levels.
            for (SECPersistentTreeNode* pNode = &root; pNode != NULL;
                 pNode = pNode->GetChildCount() > 0 ? pNode->GetChild(0) : NULL)
                ++nDepth;
            EXPECT_EQ(c.nLevels, nDepth);
            // The deepest node has its pair; it saves and loads again the same.
            std::string copy = IniFile("deep_copy.ini");
            ExpectSavesAndLoadsAgain(root, copy);
            ::DeleteFile(copy.c_str());
        }
    }
    ::DeleteFile(file.c_str());
}

// A tree deeper than a load takes is refused before anything is written, however deep it is.
TEST(PersistentTree, ATreeDeeperThan64LevelsIsNotWritten)
{
    const struct
    {
        int nLevels;
        bool bSaved;
    } cases[] = {{64, true}, {65, false}, {5000, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLevels);
        std::string file = IniFile("deep_save.ini");
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create("WorkState_v1_2"));
        SECPersistentTreeNode* pNode = &root;
        // The pair goes in before the step down, so every node has one, and the last node gets no
        // child: creation stops with nLevels nodes, the root included.
        for (int n = 1; n <= c.nLevels; ++n)
        {
            pNode->SetKeyValue("Level", n);
            if (n < c.nLevels)
                pNode = pNode->GetChildFactory().CreateNode("N", pNode);
            ASSERT_TRUE(pNode != NULL);
        }
        EXPECT_EQ(c.nLevels, root.GetDeepestLevel());
        // Held as a layout's save holds them, the writes of a deep tree cost little if made.
        SECPTNStrategyProfile profile(file.c_str());
        profile.HoldWritesForNewStorage();
        EXPECT_EQ(c.bSaved, root.SaveTree(&profile) != FALSE);
        EXPECT_TRUE(profile.Flush());
        // If the file was never made, the stream fails to open and written stays empty, which
        // counts as nothing written.
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the deletion, as Windows does not delete a file that this stream still has
        // open.
        in.close();
        EXPECT_EQ(c.bSaved, written.find("Level=") != std::string::npos) << "nothing written";
        ::DeleteFile(file.c_str());
    }
}

// The profile reader takes names of up to 32,766 characters: a file with a longer key, or a child
// whose section name grows longer, is damaged and refused whole, without a value read under such a
// name; a name one character shorter loads, saves and loads again. No such name is written.
TEST(PersistentTree, AFileWithANameLongerThanTheReaderTakesIsRefusedWhole)
{
    const int kMax = SECPTNStrategyProfile::kMaxNameLength;
    // The case names below spell the limit out; a changed constant has to stop here.
    ASSERT_EQ(32766, kMax);
    const std::string kRoot = "WorkState_v1_2";
    // A child whose section, the root's name and "." before it, has the given length.
    auto childOfSection = [&](int nSection) { return std::string(nSection - kRoot.size() - 1, 'c'); };
    // The root's name has 14 characters, so a section of 32,766 leaves 32,766 - 14 - 1 = 32,751
    // for the child. One more character makes the section too long although the child's own name
    // is still short enough.
    const struct
    {
        const char* name;
        std::string key;   // of a pair of the root, or empty
        std::string child; // name of a child of the root, or empty
        bool bInChild;     // the key in the child's section instead
        bool bLoads;
    } cases[] = {
        {"a key of 32,766 characters", std::string(kMax, 'k'), "", false, true},
        {"a key of 32,767 characters", std::string(kMax + 1, 'k'), "", false, false},
        {"a key of 40,000 characters", std::string(40000, 'k'), "", false, false},
        {"a child whose section has 32,766 characters", "", childOfSection(kMax), false, true},
        {"a child whose section has 32,767 characters", "", childOfSection(kMax + 1), false, false},
        {"a child name of 32,767 characters", "", std::string(kMax + 1, 'c'), false, false},
        {"a key of 32,767 characters in a child's section", std::string(kMax + 1, 'k'), "Bars", true, false},
    };
    std::string file = IniFile("longnames.ini");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string contents = "[" + kRoot + "]\r\nA=1\r\n";
        if (!c.key.empty() && !c.bInChild)
            contents += c.key + "=2\r\n";
        if (!c.child.empty())
        {
            contents += "ptn_Child1=" + c.child + "\r\n[" + kRoot + "." + c.child + "]\r\nB=3\r\n";
            if (c.bInChild)
                contents += c.key + "=4\r\n";
        }
        WriteFile(file, contents);
        SECPTNStrategyProfile profile(file.c_str());
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create(kRoot.c_str()));
        EXPECT_EQ(c.bLoads ? SECPersistentTreeNode::SubtreeLoaded : SECPersistentTreeNode::SubtreeDamaged,
                  root.LoadWholeTree(&profile));
        EXPECT_EQ(!c.bLoads, profile.IsDamaged() != FALSE);
        if (c.bLoads)
        {
            Pairs pairs{{"A", "1"}};
            if (!c.key.empty())
                pairs.emplace_back(c.key, "2");
            EXPECT_EQ(pairs, PairsOf(root));
            if (!c.child.empty())
            {
                ASSERT_TRUE(root.FindChild(c.child.c_str()) != NULL);
                EXPECT_EQ("3", Text(*root.FindChild(c.child.c_str()), "B"));
            }
            std::string copy = IniFile("longnames_copy.ini");
            ExpectSavesAndLoadsAgain(root, copy);
            ::DeleteFile(copy.c_str());
            continue;
        }
        // The same tree built in memory is not written whole: the long name is left out, and what
        // was written is read.
        SECPersistentTreeNode built;
        ASSERT_EQ(SECPTN_OK, built.Create(kRoot.c_str()));
        built.SetKeyValue("A", "1");
        // The long key goes to the root, or to the child where the case has one, as in the file
        // above.
        SECPersistentTreeNode* pOwner = &built;
        if (!c.child.empty())
        {
            pOwner = built.GetChildFactory().CreateNode(c.child.c_str(), &built);
            ASSERT_TRUE(pOwner != NULL);
            pOwner->SetKeyValue("B", "3");
        }
        if (!c.key.empty())
            pOwner->SetKeyValue(c.key.c_str(), "2");
        std::string copy = IniFile("longnames_copy.ini");
        SECPTNStrategyProfile to(copy.c_str());
        // FALSE although A is in the file: a save that leaves out a name still reports that it is
        // not whole.
        EXPECT_FALSE(built.SaveTree(&to));
        SECPersistentTreeNode again;
        ASSERT_EQ(SECPTN_OK, again.Create(kRoot.c_str()));
        // Leaving the long name out keeps the new file loadable, where writing it would make the
        // next load refuse the whole file.
        EXPECT_EQ(SECPersistentTreeNode::SubtreeLoaded, again.LoadWholeTree(&to));
        EXPECT_EQ((Pairs{{"A", "1"}}), PairsOf(again));
        ::DeleteFile(copy.c_str());
    }
    ::DeleteFile(file.c_str());
}

// What loads saves and loads again the same; a root from which nothing is read (an empty child
// name makes no child) would save as nothing, so it does not load.
TEST(PersistentTree, WhatLoadsSavesAndLoadsAgainTheSame)
{
    std::string file = IniFile("small.ini");
    std::string copy = IniFile("small_copy.ini");
    // A child that is named counts as something read even without a section of its own, so the
    // third file loads with an empty Bars.
    const struct
    {
        const char* name;
        const char* contents;
        bool bLoads;
    } cases[] = {
        {"only an empty child name", "[WorkState_v1_2]\r\nptn_Child1=\r\n", false},
        {"a pair and an empty child name", "[WorkState_v1_2]\r\nA=1\r\nptn_Child1=\r\n", true},
        {"a child without section", "[WorkState_v1_2]\r\nptn_Child1=Bars\r\n", true},
        {"a child with a pair", "[WorkState_v1_2]\r\nptn_Child1=Bars\r\n[WorkState_v1_2.Bars]\r\nB=2\r\n",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.contents);
        SECPTNStrategyProfile profile(file.c_str());
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create("WorkState_v1_2"));
        ASSERT_EQ(c.bLoads, root.LoadTree(&profile) != FALSE);
        if (!c.bLoads)
            continue;
        ::DeleteFile(copy.c_str());
        // The copy was deleted first, as sections of the case before would otherwise still stand
        // in it.
        ExpectSavesAndLoadsAgain(root, copy);
    }
    ::DeleteFile(file.c_str());
    ::DeleteFile(copy.c_str());
}

TEST_F(PersistentTreeRegistry, ARegistrySaveReplacesTheStoredSubtreeAndReadsBack)
{
    CString base = Path("Workspace");
    SECPTNStrategyRegistry strategy(base, HKEY_CURRENT_USER);
    // The base key gets a closing backslash, so that key paths can be appended directly.
    EXPECT_STREQ(base + "\\", strategy.GetBaseKey());

    SECPersistentTreeNode root;
    BuildSample(root);
    // A stale child and value from an earlier save.
    WriteText("Workspace\\WorkState_v1_2\\Stale", "Old", "1");
    WriteText("Workspace\\WorkState_v1_2", "OldValue", "1");
    ASSERT_TRUE(root.SaveTree(&strategy));
    EXPECT_FALSE(KeyExists(Path("Workspace\\WorkState_v1_2\\Stale")));
    DWORD dwType = 0;
    std::string raw;
    EXPECT_FALSE(ReadRaw("Workspace\\WorkState_v1_2", "OldValue", dwType, raw));
    ASSERT_TRUE(ReadRaw("Workspace\\WorkState_v1_2\\Frames\\Child0", "DocPathName", dwType, raw));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    // The stored size includes the closing NUL, so the expected bytes have one too.
    EXPECT_EQ(kLongPath + '\0', raw);
    ASSERT_TRUE(ReadRaw("Workspace\\WorkState_v1_2\\Frames\\MainFrame", "Visible", dwType, raw));
    // The length of 5 is passed because a string made from the pointer alone would end before the
    // NUL.
    EXPECT_EQ(std::string("True\0", 5), raw);

    SECPersistentTreeNode loaded;
    ASSERT_EQ(SECPTN_OK, loaded.Create("WorkState_v1_2"));
    ASSERT_TRUE(loaded.LoadTree(&strategy));
    // Here the expected pairs are sorted first: Name and Count come back as Count and Name.
    ExpectSameTree(root, loaded, true);

    // Saving a smaller tree leaves nothing of the bigger one.
    SECPersistentTreeNode smaller;
    ASSERT_EQ(SECPTN_OK, smaller.Create("WorkState_v1_2"));
    smaller.SetKeyValue("Only", 1);
    ASSERT_TRUE(smaller.SaveTree(&strategy));
    // The smaller tree does not mention Frames, so the key disappears only because a save clears
    // the old subtree.
    EXPECT_FALSE(KeyExists(Path("Workspace\\WorkState_v1_2\\Frames")));
    SECPersistentTreeNode again;
    ASSERT_EQ(SECPTN_OK, again.Create("WorkState_v1_2"));
    ASSERT_TRUE(again.LoadTree(&strategy));
    ExpectSameTree(smaller, again, true);
}

TEST_F(PersistentTreeRegistry, ValuesThatAreNoTextLoadAsWhatTheStringReadGives)
{
    std::string full(2047, 'z');
    WriteText("T\\Root", "Text", "abc");
    // 2,047 letters and no NUL in the stored size: the read has to end the string itself.
    WriteRaw("T\\Root", "Long", REG_SZ, full.data(), 2047);
    // Little-endian, the number is stored as 41 00 00 00; read as text it is A, ended by the first
    // zero byte.
    const DWORD dwNumber = 0x41;
    WriteRaw("T\\Root", "Number", REG_DWORD, &dwNumber, 4);
    // Only the text before the first NUL is read, so a is left of the two strings.
    WriteRaw("T\\Root", "Multi", REG_MULTI_SZ, "a\0b", 3);
    WriteText("T\\Root\\Child", "C", "1");
    SECPTNStrategyRegistry strategy(Path("T"));
    SECPersistentTreeNode root;
    ASSERT_EQ(SECPTN_OK, root.Create("Root"));
    ASSERT_TRUE(root.LoadTree(&strategy));
    EXPECT_EQ("abc", Text(root, "Text"));
    EXPECT_EQ(full, Text(root, "Long"));
    EXPECT_EQ("A", Text(root, "Number"));
    EXPECT_EQ("a", Text(root, "Multi"));
    ASSERT_TRUE(root.FindChild("Child") != NULL);
    EXPECT_EQ("1", Text(*root.FindChild("Child"), "C"));
}
