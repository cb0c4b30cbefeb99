// CString: searching, editing, buffers, formatting with msvcrt's printf and string resources.
#include "String.h"
#include "res/FrameworkIds.h"
#include <algorithm>
#include <ctype.h>
#include <malloc.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Compares string operations with literal results, mostly in tables of edge cases that a loop runs
// through. Copies may share one buffer until one of them is written, so many tests keep a second
// string and check that an edit of the first does not reach it. The later tests are about memory:
// strings grow and shrink around the block sizes between neighbours whose texts are checked
// afterwards, and several threads make and free strings at once. The resource tests need the
// string table with the expected German texts.
struct FindCase
{
    const char* text;
    const char* sub;
    int start;
    int expected;
};

TEST(StringTest, FindSubstringFromIndex)
{
    // From index 5 only "c" is left, so "bc" no longer fits, and 7 lies past the end of six
    // characters. A negative start counts as 0. An empty search text is found at the start index
    // itself, even when that is the length.
    const FindCase cases[] = {
        {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1}, {"abcabc", "bc", 7, -1},
        {"abc", "x", 0, -1},    {"abc", "c", -5, 2},    {"abc", "", 3, 3},       {"", "a", 0, -1},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.expected, CString(c.text).Find(c.sub, c.start))
            << c.text << " / " << c.sub << " @" << c.start;
    EXPECT_EQ(1, CString("abcabc").Find("bc"));
}

TEST(StringTest, FindCharacterReverseFindAndFindOneOf)
{
    const CString s("hello");
    EXPECT_EQ(2, s.Find('l'));
    // The start index is included in the search, so the 'l' at 3 is found.
    EXPECT_EQ(3, s.Find('l', 3));
    EXPECT_EQ(-1, s.Find('l', 4));
    EXPECT_EQ(-1, s.Find('o', 5)); // a start at the end finds nothing
    EXPECT_EQ(3, s.ReverseFind('l'));
    EXPECT_EQ(-1, s.ReverseFind('x'));
    // The result counts from the beginning of the text, not from the start index: the search skips
    // the backslash at 2 and finds the one at 6.
    EXPECT_EQ(6, CString("C:\\dir\\sub\\f.txt").Find('\\', 3));
    EXPECT_EQ(10, CString("C:\\dir\\sub\\f.txt").ReverseFind('\\'));
    // The argument is a set of characters, not a text: the 'o' at 4 comes before the space at 5.
    EXPECT_EQ(4, CString("hello world").FindOneOf(" o"));
    EXPECT_EQ(-1, CString("hello").FindOneOf("xyz"));
}

// One call of Replace with its return value and the text it leaves. A newText of NULL removes the
// matches.
struct ReplaceCase
{
    const char* text;
    const char* oldText;
    const char* newText;
    int count;
    const char* result;
};

TEST(StringTest, ReplaceCountsNonOverlappingMatches)
{
    // The search goes on behind each match and does not look at inserted text again. In "aaaa" the
    // matches for "aa" are at 0 and 2, which gives "aa"; in "aaa" the match at 0 leaves a single
    // 'a', which gives "xa". An empty oldText matches nothing.
    const ReplaceCase cases[] = {
        {"aaa", "a", "bb", 3, "bbbbbb"}, {"abcabc", "bc", "", 2, "aa"}, {"aaaa", "aa", "a", 2, "aa"},
        {"aaa", "aa", "x", 1, "xa"},     {"abc", "", "x", 0, "abc"},    {"abc", "x", "y", 0, "abc"},
        {"x", "x", "", 1, ""},           {"a-b", "-", NULL, 1, "ab"},
    };
    for (const ReplaceCase& c : cases)
    {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.oldText, c.newText)) << c.text;
        EXPECT_STREQ(c.result, s) << c.text;
    }

    CString s("a.b.c");
    // This copy makes Replace work on text that another string still uses, so it must write to a
    // buffer of its own.
    const CString shared = s;
    EXPECT_EQ(2, s.Replace('.', ','));
    EXPECT_STREQ("a,b,c", s);
    EXPECT_STREQ("a.b.c", shared); // the copy kept its own text
    // Replacing a character by itself counts as no replacement, although two commas are there.
    EXPECT_EQ(0, s.Replace(',', ','));
}

TEST(StringTest, RemoveInsertDelete)
{
    CString s("a b c ");
    EXPECT_EQ(3, s.Remove(' '));
    EXPECT_STREQ("abc", s);
    EXPECT_EQ(3, s.GetLength());
    EXPECT_EQ(0, s.Remove('x'));

    // An index past the end is taken as the length and a negative one as 0. The return value is
    // the new length, so inserting nothing returns 3.
    struct InsertCase
    {
        int index;
        const char* insert;
        const char* result;
    } inserts[] = {{1, "XY", "aXYbc"}, {10, "Z", "abcZ"}, {-2, "Z", "Zabc"}, {0, "", "abc"}};
    for (const InsertCase& c : inserts)
    {
        CString t("abc");
        EXPECT_EQ(static_cast<int>(strlen(c.result)), t.Insert(c.index, c.insert));
        EXPECT_STREQ(c.result, t);
    }
    CString t("ac");
    EXPECT_EQ(3, t.Insert(1, 'b'));
    EXPECT_STREQ("abc", t);

    // A count past the end stops at the end, and an index equal to the length removes nothing. The
    // index -1 is taken as 0 with the count unchanged, so one character still goes. The return
    // value is the length that remains.
    struct DeleteCase
    {
        int index;
        int count;
        const char* result;
    } deletes[] = {{2, 2, "abef"},  {1, 10, "a"},     {6, 1, "abcdef"},
                   {5, 1, "abcde"}, {0, 0, "abcdef"}, {-1, 1, "bcdef"}};
    for (const DeleteCase& c : deletes)
    {
        CString u("abcdef");
        EXPECT_EQ(static_cast<int>(strlen(c.result)), u.Delete(c.index, c.count));
        EXPECT_STREQ(c.result, u);
    }
}

TEST(StringTest, MidLeftRightClampOutOfRange)
{
    const CString s("Hello");
    // A negative start becomes 0 without shortening the count, so -1 with 2 gives "He". A count
    // that is too large stops at the end, and a negative one gives an empty text.
    struct
    {
        int first;
        int count;
        const char* result;
    } cases[] = {{1, 3, "ell"}, {3, 10, "lo"}, {10, 2, ""}, {-1, 2, "He"}, {2, -1, ""}, {0, 5, "Hello"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.result, s.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_STREQ("llo", s.Mid(2));
    EXPECT_STREQ("", s.Mid(7));
    EXPECT_STREQ("He", s.Left(2));
    EXPECT_STREQ("Hello", s.Left(10));
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("lo", s.Right(2));
    EXPECT_STREQ("Hello", s.Right(99));
    // SpanIncluding takes the leading run of characters from the set, and SpanExcluding the run
    // before the first character from it.
    EXPECT_STREQ("123", CString("123abc").SpanIncluding("0123456789"));
    EXPECT_STREQ("ab", CString("ab;cd").SpanExcluding(",;"));
    EXPECT_STREQ("", CString("abc").SpanIncluding("x"));
}

TEST(StringTest, TrimWhitespaceCharacterAndSet)
{
    CString s(" \t x y \r\n");
    s.TrimLeft();
    EXPECT_STREQ("x y \r\n", s);
    s.TrimRight();
    EXPECT_STREQ("x y", s);

    CString dots("..a...");
    dots.TrimRight('.');
    EXPECT_STREQ("..a", dots);
    dots.TrimLeft('.');
    EXPECT_STREQ("a", dots);

    // The argument is a set, not a prefix: 'x', 'y' and 'x' go one by one until 'a' stops the
    // trimming, and from the right 'x', 'y' and 'z' go the same way.
    CString set("xyxazyx");
    set.TrimLeft("xy");
    EXPECT_STREQ("azyx", set);
    set.TrimRight("xyz");
    EXPECT_STREQ("a", set);

    // With nothing but spaces, trimming from the right has to stop at the beginning of the text.
    CString blank("   ");
    blank.TrimRight();
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(StringTest, CaseReverseAndComparison)
{
    CString s("Abc1");
    s.MakeUpper();
    EXPECT_STREQ("ABC1", s);
    s.MakeLower();
    EXPECT_STREQ("abc1", s);
    s.MakeReverse();
    EXPECT_STREQ("1cba", s);

    const CString a("abc");
    EXPECT_EQ(0, a.Compare("abc"));
    // Only the sign of the result is tested, not its size.
    EXPECT_LT(a.Compare("abd"), 0);
    // Upper case letters have smaller codes than lower case ones, so "abc" sorts after "ABC".
    EXPECT_GT(a.Compare("ABC"), 0);
    EXPECT_EQ(0, a.CompareNoCase("ABC"));
    EXPECT_EQ(0, a.Collate("abc"));
    EXPECT_EQ(0, a.CollateNoCase("AbC"));
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a != CString("abd"));
    EXPECT_TRUE(a < "abd");
    EXPECT_TRUE("abd" > a);
    EXPECT_TRUE(a <= CString("abc"));
    // With an equal beginning the longer text is the greater one.
    EXPECT_TRUE(a >= "ab");
}

TEST(StringTest, ConstructionAssignmentAndConcatenation)
{
    EXPECT_STREQ("xxx", CString('x', 3));
    EXPECT_STREQ("", CString('x', 0));
    EXPECT_STREQ("ab", CString("abcdef", 2));
    // The cast selects the constructor for narrow text, since there is one for wide text too. NULL
    // gives an empty string.
    EXPECT_STREQ("", CString(static_cast<LPCSTR>(NULL)));
    // Wide text goes to code page 1252.
    EXPECT_STREQ("Gr\xFC\xDF"
                 "e",
                 CString(L"Gr\u00FC\u00DFe"));

    CString s = CString("a") + CString("b") + 'c' + "d";
    EXPECT_STREQ("abcd", s);
    EXPECT_STREQ("xabcd", 'x' + s);
    EXPECT_STREQ("yyabcd", "yy" + s);
    // Source and target are the same string, so the old text must still be readable while the
    // result grows to eight characters.
    s += s;
    EXPECT_STREQ("abcdabcd", s);
    // The pointer leads to the last two of eight characters, "cd". They must be copied before the
    // old buffer is given up, if the text has to move to grow.
    s += static_cast<LPCSTR>(s) + 6; // text from our own buffer
    EXPECT_STREQ("abcdabcdcd", s);
    s = 'z';
    EXPECT_STREQ("z", s);
    s = L"w";
    EXPECT_STREQ("w", s);
    EXPECT_EQ('w', s[0]);
    EXPECT_EQ('w', s.GetAt(0));

    CString grown;
    for (int i = 0; i < 1000; ++i)
        grown += 'a';
    EXPECT_EQ(1000, grown.GetLength());
}

TEST(StringTest, CopiesShareUntilWritten)
{
    CString a("shared");
    CString b = a;
    // This compares the addresses, not the texts: both strings use the same buffer.
    EXPECT_EQ(static_cast<LPCSTR>(a), static_cast<LPCSTR>(b));
    // The write has to give b a buffer of its own first, or a would change as well.
    b.SetAt(0, 'S');
    EXPECT_STREQ("shared", a);
    EXPECT_STREQ("Shared", b);
    b.Empty();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_STREQ("shared", a);
}

TEST(StringTest, GetBufferAndReleaseBuffer)
{
    CString s("abc");
    const CString copy = s;
    // The caller writes through the pointer, so GetBuffer must first separate s from its copy and
    // make room for 20 characters.
    LPSTR p = s.GetBuffer(20);
    strcpy(p, "longer text");
    s.ReleaseBuffer(); // -1: up to the terminator
    EXPECT_STREQ("longer text", s);
    EXPECT_EQ(11, s.GetLength());
    EXPECT_STREQ("abc", copy);

    // Asking for 0 characters keeps the text and only makes the buffer writable. ReleaseBuffer
    // with a length then cuts at 6 without looking for a terminator.
    s.GetBuffer(0);
    s.ReleaseBuffer(6);
    EXPECT_STREQ("longer", s);

    // The length is set at once, so no ReleaseBuffer follows.
    p = s.GetBufferSetLength(3);
    EXPECT_STREQ("lon", p);
    EXPECT_EQ(3, s.GetLength());
    // The text may move to a smaller buffer here, so p must not be used after this call.
    s.FreeExtra();
    EXPECT_STREQ("lon", s);

    CString empty;
    p = empty.GetBuffer(10);
    // ReleaseBuffer without a length looks for the terminator, so there has to be one even for an
    // empty text.
    p[0] = '\0';
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(StringTest, LockedBufferIsNeverShared)
{
    CString s("locked");
    LPSTR p = s.LockBuffer();
    // The copy cannot share a locked buffer: a later write through p goes past the string's
    // methods, and nothing would separate the two first.
    CString copy = s;
    EXPECT_NE(static_cast<LPCSTR>(copy), static_cast<LPCSTR>(s));
    p[0] = 'L';
    EXPECT_STREQ("Locked", s);
    EXPECT_STREQ("locked", copy);
    s.UnlockBuffer();
    // After UnlockBuffer new copies share the buffer again.
    CString shared = s;
    EXPECT_EQ(static_cast<LPCSTR>(shared), static_cast<LPCSTR>(s));
}

// Formats one double with a format from the table (not checked at compile time on purpose).
CString FormatDouble(LPCSTR lpszFormat, double dbl)
{
    CString s;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    s.Format(lpszFormat, dbl);
#pragma GCC diagnostic pop
    return s;
}

TEST(StringTest, FormatUsesMsvcrtRules)
{
    // msvcrt writes exponents with at least three digits, as in 1e+020, where many other C
    // libraries write two. The # flag keeps the decimal point even when no digits follow, so 2.0
    // gives "2.". In the last row 1.2345678 is rounded to three decimals.
    const struct
    {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"%g", 1e20, "1e+020"},
        {"%e", 1.5, "1.500000e+000"},
        {"%g", 0.00001, "1e-005"},
        {"%#4.2f", 3.14159, "3.14"},
        {"%#.0f", 2.0, "2."},
        {"%5.1f", 2.5, "  2.5"},
        {"%.3E", 12345.678, "1.235E+004"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, FormatDouble(c.format, c.value)) << c.format;

    CString s("old");
    s.Format("%s|%d|%x|%03d", "ab", -5, 255, 7);
    EXPECT_STREQ("ab|-5|ff|007", s);
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());

    s = "x";
    // The argument points into the string that receives the result, so the old text must be read
    // in full before it is replaced.
    s.Format("%s!", static_cast<LPCSTR>(s)); // own text as an argument
    EXPECT_STREQ("x!", s);

    // The result has 5000 characters and two brackets, more than a small fixed buffer would take.
    CString big('y', 5000);
    s.Format("[%s]", static_cast<LPCSTR>(big));
    EXPECT_EQ(5002, s.GetLength());
}

TEST(StringTest, LoadStringFromResources)
{
    CString s;
    ASSERT_TRUE(s.LoadString(AFX_IDS_USER_EXCEPTION));
    EXPECT_STREQ("Die Operation wurde abgebrochen.", s);
    ASSERT_TRUE(s.LoadString(AFX_IDS_MEMORY_EXCEPTION));
    EXPECT_STREQ("Es steht nicht gen\xFCgend Arbeitsspeicher zur Verf\xFCgung.", s);
    // A failed load has to clear the string, so that the message loaded before is not taken for
    // the new one.
    EXPECT_FALSE(s.LoadString(0x7FF3));
    EXPECT_TRUE(s.IsEmpty());

    // The argument is a resource number in the form of a pointer. The constructor must recognise
    // it and load the string instead of reading from that address.
    EXPECT_STREQ("Die Operation wurde abgebrochen.", CString(MAKEINTRESOURCEA(AFX_IDS_USER_EXCEPTION)));
}

TEST(StringTest, FormatStringInsertsNumberedTexts)
{
    CString s;
    AfxFormatString1(s, AFX_IDP_FILE_NOT_FOUND, "a.txt");
    EXPECT_STREQ("a.txt wurde nicht gefunden.", s);
    AfxFormatString2(s, AFX_IDP_FAILED_INVALID_PATH, "C:\\x.hlv", "unused");
    // The literal is split after \xFC because 'f' is a hex digit and would be read as part of the
    // escape.
    EXPECT_STREQ("C:\\x.hlv\nDie Datei wurde nicht gefunden. Bitte Pfad und Dateinamen pr\xFC"
                 "fen.",
                 s);

    LPCSTR texts[] = {"a", "b"};
    // The numbers choose the texts, whatever their order in the format. With two texts given, %3
    // stays as it is, and so does the percent sign at the end.
    AfxFormatStrings(s, "%2 und %1 %3 100%", texts, 2);
    EXPECT_STREQ("b und a %3 100%", s);
}

TEST(StringTest, SysStringRoundTrip)
{
    const CString s("Gr\xFC\xDF"
                    "e");
    // The caller owns the returned BSTR and frees it at the end of the test.
    BSTR bstr = s.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_STREQ(L"Gr\u00FC\u00DFe", bstr);
    EXPECT_EQ(5u, ::SysStringLen(bstr));
    // SetSysString gets the address of the variable because the new text may need another
    // allocation; the old BSTR must not be freed separately.
    CString("neu").SetSysString(&bstr);
    EXPECT_STREQ(L"neu", bstr);
    ::SysFreeString(bstr);
}
} // namespace

// Short strings share blocks of one size: growing through that size one character at a time,
// every length keeps its text, also in the copies made on the way and after edits of them.
TEST(StringTest, GrowingStringsKeepEveryLengthsText)
{
    CString s;
    std::string expected;
    std::vector<CString> copies;
    for (int i = 0; i < 80; i++)
    {
        s += (char)('a' + i % 26);
        expected += (char)('a' + i % 26);
        // The copy may share the buffer of s, so the next append must not change what the copy
        // shows.
        copies.push_back(s);
        ASSERT_EQ(expected, std::string(s));
    }
    // The last copy has the same text as s and may still share its buffer; the check of s further
    // down shows whether the change to upper case reached it.
    for (CString& c : copies)
        c.MakeUpper();
    for (size_t i = 0; i < copies.size(); i++)
    {
        // The copy at index i was made after i + 1 characters.
        std::string upper = expected.substr(0, i + 1);
        for (char& ch : upper)
            ch = (char)toupper((unsigned char)ch);
        EXPECT_EQ(upper, std::string(copies[i]));
    }
    EXPECT_EQ(expected, std::string(s));
    // Asking for less than the current 80 characters does not cut the text. The zero written at
    // index 3 does, once ReleaseBuffer looks for the terminator.
    LPSTR p = s.GetBuffer(5);
    p[3] = 0;
    s.ReleaseBuffer();
    EXPECT_STREQ("abc", s);
}

namespace
{
// A text of n characters, different for each seed.
std::string TextOf(int n, int nSeed)
{
    std::string s;
    // The step 7 shares no factor with 26, so the letters repeat only after 26 characters. The
    // seed shifts the start: three characters with seed 0 are "aho". Only the seed's remainder by
    // 26 counts.
    for (int i = 0; i < n; i++)
        s += (char)('a' + (i * 7 + nSeed) % 26);
    return s;
}

// Strings of the longest length of each block size, with a freed one between each two: the
// next buffers of each size are made between strings that show whether a write went past them.
struct Neighbours
{
    std::vector<CString> strings;
    std::vector<std::string> texts;
    Neighbours()
    {
        // With the terminator these lengths are 12, 20 and 32 characters, so each text fills its
        // block and a write one past its end leaves the block.
        for (int nLength : {11, 19, 31})
        {
            const size_t nFirst = strings.size();
            for (int i = 0; i < 9; i++)
            {
                texts.push_back(TextOf(nLength, (int)strings.size()));
                strings.emplace_back(texts.back().c_str());
            }
            // k runs from 3 down to 0, so the strings at 7, 5, 3 and 1 of each group are emptied,
            // and five stay around the four holes.
            for (size_t k = 4; k-- > 0;)
                strings[nFirst + 2 * k + 1].Empty(); // the hole freed last is taken first
        }
    }
    // Each string that stands keeps its text, its length and a buffer of its own.
    void Check() const
    {
        for (size_t i = 0; i < strings.size(); i++)
        {
            // The emptied strings are the holes, and their blocks may belong to the tested string
            // by now.
            if (strings[i].IsEmpty())
                continue;
            EXPECT_EQ((int)texts[i].size(), strings[i].GetLength()) << i;
            if (strings[i].GetLength() != (int)texts[i].size())
                continue;
            EXPECT_EQ(texts[i], std::string(strings[i])) << i;
            CString copy = strings[i];
            // The write must move the copy to another buffer. If the neighbour's record of being
            // shared were damaged, the write could reach the original, which the next line would
            // show.
            copy.SetAt(0, 'X');
            EXPECT_EQ(texts[i], std::string(strings[i])) << i;
        }
    }
    // Buffers written past are not handed back: freeing them could end the program before it
    // reports.
    void Abandon()
    {
        // The new object is never deleted, so the buffer it holds stays allocated when the vector
        // is destroyed.
        for (CString& s : strings)
            new CString(std::move(s));
    }
};
} // namespace

// Strings growing and shrinking across the block sizes (12, 20 and 32 characters with the
// terminator) by every path keep their text and write nothing past their buffers.
TEST(StringTest, EditsAcrossBlockSizesKeepTextsAndNeighbours)
{
    enum Edit
    {
        append,     // one character at a time up to nTo
        buffer,     // GetBuffer(nTo) filled to its end, ReleaseBuffer
        freeExtra,  // cut to nTo by ReleaseBuffer, FreeExtra
        copyWritten // a copy sharing the buffer, then grown to nTo or its first character set
    };
    // The edit starts with nFrom characters and ends with nTo. A step from 11 to 12 leaves a full
    // block of 12 for the next size, and one from 31 to 32 goes beyond the largest of the three.
    struct Case
    {
        Edit edit;
        int nFrom, nTo;
    } cases[] = {
        {append, 0, 11},       {append, 11, 12},      {append, 12, 23},      {append, 23, 24},
        {append, 24, 31},      {append, 31, 32},      {append, 1, 32},       {buffer, 3, 11},
        {buffer, 3, 12},       {buffer, 11, 23},      {buffer, 12, 24},      {buffer, 20, 31},
        {buffer, 24, 32},      {freeExtra, 32, 31},   {freeExtra, 32, 24},   {freeExtra, 31, 23},
        {freeExtra, 24, 12},   {freeExtra, 12, 11},   {freeExtra, 23, 11},   {copyWritten, 11, 11},
        {copyWritten, 11, 12}, {copyWritten, 12, 12}, {copyWritten, 23, 24}, {copyWritten, 31, 32},
        {copyWritten, 32, 32},
    };
    // Holes only between strings: the blocks handed out before are taken first.
    std::vector<CString> fillers;
    for (int nLength : {11, 19, 31})
        for (int i = 0; i < 4096; i++)
            fillers.emplace_back(TextOf(nLength, i).c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.edit << ": " << c.nFrom << " to " << c.nTo);
        // The neighbours are made before s, so the buffers of s can come from the holes between
        // them, and each case gets a new set.
        Neighbours around;
        const std::string from = TextOf(c.nFrom, 100);
        CString s(from.c_str());
        // For freeExtra this is the final text, the first nTo characters; the other edits set
        // their own expectation.
        std::string expected = from.substr(0, (size_t)std::min(c.nFrom, c.nTo));
        const std::string grown = TextOf(c.nTo, 200);
        switch (c.edit)
        {
        case append:
            expected = from;
            for (int i = c.nFrom; i < c.nTo; i++)
            {
                // The index goes on from nFrom, so the result is the old text followed by the tail
                // of grown.
                s += grown[(size_t)i];
                expected += grown[(size_t)i];
            }
            break;
        case buffer: {
            LPSTR p = s.GetBuffer(c.nTo);
            // The terminator is copied too, so for nTo = 11 the twelve characters use exactly the
            // room that was asked for.
            memcpy(p, grown.data(), grown.size() + 1);
            s.ReleaseBuffer();
            expected = grown;
            break;
        }
        case freeExtra:
            // The text is cut first, and only then can FreeExtra move it to a block that fits the
            // shorter length.
            s.GetBuffer(0);
            s.ReleaseBuffer(c.nTo);
            s.FreeExtra();
            break;
        case copyWritten: {
            CString copy = s;
            // The case is only of use if the buffer is shared at this point, as the edit then has
            // to separate the copy.
            EXPECT_EQ(static_cast<LPCSTR>(s), static_cast<LPCSTR>(copy));
            std::string copied = from;
            // With equal lengths the loop below does not run, so a single changed character is the
            // write.
            if (c.nTo == c.nFrom)
            {
                copy.SetAt(0, 'X');
                copied[0] = 'X';
            }
            for (int i = c.nFrom; i < c.nTo; i++)
            {
                copy += grown[(size_t)i];
                copied += grown[(size_t)i];
            }
            EXPECT_EQ(copied, std::string(copy));
            // Only the copy was edited; s must still have its first text.
            expected = from;
            break;
        }
        }
        EXPECT_EQ(expected, std::string(s));
        EXPECT_EQ((int)expected.size(), s.GetLength());
        around.Check();
        // _heapchk looks at the heap's own records, which could be damaged while the neighbours'
        // texts are still right.
        EXPECT_EQ(_HEAPOK, _heapchk());
        // After a failure the buffers may be damaged, so neither the neighbours nor s are freed,
        // and no further case runs on this heap.
        if (HasFailure())
        {
            around.Abandon();
            new CString(std::move(s));
            break;
        }
    }
}

// Strings made and freed on several threads at once keep their own texts.
TEST(StringTest, StringsOfManyThreadsKeepTheirTexts)
{
    const int kThreads = 4;
    // Each thread writes only to its own element, so the counters need no lock.
    int failures[kThreads] = {};
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop changes t while the threads already
    // run.
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([t, &failures]() {
            std::vector<CString> kept;
            for (int i = 0; i < 20000; i++)
            {
                CString s;
                // The precision i % 40 sets how many digits are printed, 0 to 39: for t = 0 and i
                // = 45 the text is "0-45-01234".
                s.Format("%d-%d-%.*s", t, i, i % 40, "0123456789012345678901234567890123456789");
                kept.push_back(s);
                // The oldest string is dropped once more than 64 are kept, so buffers are freed
                // long after they were made, mixed with new ones.
                if (kept.size() > 64)
                    kept.erase(kept.begin());
                CString check;
                check.Format("%d-%d-", t, i);
                // Prefix and total length are both compared: for i = 45 and t = 0 the length must
                // be 5 + 5.
                if (s.Left(check.GetLength()) != check || s.GetLength() != check.GetLength() + i % 40)
                    failures[t]++;
            }
            // The strings still kept must begin with this thread's number; atoi stops at the first
            // dash.
            for (size_t k = 0; k < kept.size(); k++)
                if (atoi(kept[k]) != t)
                    failures[t]++;
        });
    // The counters are read only after all threads have ended.
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < kThreads; t++)
        EXPECT_EQ(0, failures[t]) << "thread " << t;
}
