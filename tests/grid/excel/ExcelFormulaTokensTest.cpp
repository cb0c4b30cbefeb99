// Formula tokens: engine formulas written as BIFF8 tokens, token streams read back into
// formulas, damaged streams, and the FORMULA result field with its STRING record.
#include "ExcelTestApp.h"
#include "grid/excel/ExcelFormulaApply.h"
#include "grid/excel/ExcelFormulaTokens.h"
#include "grid/excel/ExcelTokenReader.h"
#include "grid/excel/ExcelTokenRewriters.h"
#include "grid/excel/ExcelTokenWriter.h"
#include "grid/excel/ExcelSharedFormulaTable.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaText.h"
#include <tuple>
#include "grid/formula/RangeNames.h"
#include "grid/formula/WorksheetFunctions.h"
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>
#include <string>
#include <vector>

namespace
{
Bytes Num(double d)
{
    Bytes b(9, 0x1F);
    memcpy(&b[1], &d, 8);
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class FormulaTokens : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GXCreateDefaultWorksheetFunctions();
        m_nSheet = GXCreateSheet();
    }
    void TearDown() override
    {
        GXDeleteSheet(m_nSheet);
    }
    // Stores a formula at engine row 5, column 3 (D5) and returns its cell.
    GX_CELL* Store(const char* pszFormula, DWORD nRow = 5, DWORD nCol = 3)
    {
        if (!GXStoreFormula(m_nSheet, nRow, nCol, pszFormula, NULL))
            return NULL;
        GXRecalcForced(m_nSheet);
        return GXFindCellRecord(m_nSheet, nRow, nCol);
    }
    std::string Text(const GX_CELL* pCell)
    {
        std::string s;
        GXFormulaToText(m_nSheet, pCell->pFormula, s);
        return s;
    }
    // The text read back from tokens, or "error N" when the reader refuses them; "a formula
    // whose text does not read back" when it makes one all the same.
    std::string Read(const Bytes& tokens, WORD nRow = 4, WORD nCol = 3)
    {
        GX_FORMULA f;
        int nError = GXParseFormulaTokens(tokens.data(), (int)tokens.size(), nRow, nCol, &f);
        if (nError != 0)
            return "error " + std::to_string(nError);
        GXFreeFormulaParts(&f);
        CString s;
        nError = GXFormulaTokensToText(m_nSheet, tokens.data(), (int)tokens.size(), nRow, nCol, s);
        return nError != 0 ? "a formula whose text does not read back" : std::string((LPCTSTR)s);
    }
    int m_nSheet = 0;
};

TEST_F(FormulaTokens, ConditionalIsWrittenInTheAttributeForm)
{
    const Bytes expected = Cat({{0x44, 0x00, 0x00, 0x00, 0xC0},
                                Num(0),
                                {0x0D, 0x19, 0x02, 13, 0x00},
                                Num(1),
                                {0x19, 0x08, 16, 0x00},
                                Num(2),
                                {0x19, 0x08, 0x03, 0x00, 0x42, 0x03, 0x01, 0x00}});
    for (const char* psz : {"=A1>0?1:2", "=IF(A1>0,1,2)"})
    {
        GX_CELL* pCell = Store(psz);
        ASSERT_TRUE(pCell != NULL) << psz;
        Bytes tokens;
        ASSERT_TRUE(GXWriteFormulaTokens(pCell, tokens)) << psz;
        EXPECT_EQ(HexOf(expected), HexOf(tokens)) << psz;
        EXPECT_EQ("=A1>0?1:2", Read(tokens)) << psz;
    }
}

// Formulas written and read back; an empty expectation means the same text.
struct RoundTrip
{
    const char* pszFormula;
    const char* pszReadBack;
};

const RoundTrip s_aRoundTrips[] = {
    {"=A1+B2*3", ""},
    {"=(A1+B2)*3", ""},
    {"=$A$1-B$2/$C3", ""},
    {"=-A1**2", "=-(A1**2)"},
    {"=(-A1)**2", ""},
    {"=2**3**2", "=(2**3)**2"},
    {"=A1%+5", ""},
    {"=A1==B1", ""},
    {"=A1!=B1", ""},
    {"=A1<B1", ""},
    {"=A1>=B1", ""},
    {"=A1<=B1==1", ""},
    {"=A1==(B1<=1)", ""},
    {"=A1>0?\"ja\":\"nein\"", ""},
    {"=A1?B1?1:2:3", ""},
    {"=(A1?1:2)+3", ""},
    {"=\"abc\"", ""},
    {"=\"Gr\xFC\xDF"
     "e \x80\"",
     ""},
    {"=\"\"", ""},
    {"=SUM(A1..B5,$C$1..D$2,7)", ""},
    {"=ROUND(A1/3,2)", ""},
    {"=ATAN2(1,2)", ""},
    {"=MODULUS(-7,3)", ""},
    {"=STRCAT(\"a\",B1)", ""},
    {"=PI()", ""},
    {"=MAX(A1..A3)-MIN(A1..A3)", ""},
    {"=$C20000", ""},
    {"=IV65536", ""},
    {"=A1&&B1", "=AND(A1,B1)"},
    {"=A1||B1", "=OR(A1,B1)"},
    {"=!A1", "=NOT(A1)"},
    {"=IF(A1,2,3)", "=A1?2:3"},
    {"=#{-1,2}", "=C7"},
    {"=FLOOR(2.5)", ""},
    {"=??+1", "=#REF!+1"}, // the engine's lost reference is the file's #REF!
    {"=#NULL!", ""},
    {"=1+#DIV/0!", ""},
    {"=ISERROR(#VALUE!)", ""},
    {"=#REF!*2", ""},
    {"=#NAME?", ""},
    {"=-#NUM!", ""},
    {"=#N/A", ""},
    {"=ISERRORNA(#N/A)", ""},
    {"=A1>0?#N/A:#DIV/0!", ""},
};

TEST_F(FormulaTokens, FormulasReadBackToTheirText)
{
    for (const RoundTrip& c : s_aRoundTrips)
    {
        GX_CELL* pCell = Store(c.pszFormula);
        ASSERT_TRUE(pCell != NULL) << c.pszFormula;
        ASSERT_TRUE(pCell->pFormula != NULL) << c.pszFormula;
        Bytes tokens;
        ASSERT_TRUE(GXWriteFormulaTokens(pCell, tokens)) << c.pszFormula;
        std::string expected = *c.pszReadBack ? c.pszReadBack : Text(pCell);
        EXPECT_EQ(expected, Read(tokens)) << c.pszFormula << ": " << HexOf(tokens);
    }
}

TEST_F(FormulaTokens, WhatTheTokensCannotSayIsRefused)
{
    const char* const apszFormulas[] = {
        "=A1%3",      // remainder with the dividend's sign
        "=MOD(-7,3)", // likewise
        "=A1&B1",     // bitwise and
        "=A1|B1",
        "=A1^B1",
        "=~A1",
        "=A1<<2",
        "=A1>>2",
        "=CELLREF(1,1)", // no function number
        "=A65537",       // past the file's rows
        "=IW1",          // past its columns
        "=#{A1,0}",      // a computed offset
        "=UNKNOWNNAME(1)",
        "=PERCENTRANK(A1..A3,1)",          // not every reader takes the engine's whole result
        "=ROUND(PERCENTRANK(A1..A3,1),2)", // nor other digits than its default
        "=CELLINFO(\"col\",A1)",           // the file counts columns from 1 here
        "=CCOUNT(A1..A3,#>1)",
    };
    for (const char* psz : apszFormulas)
    {
        GX_CELL* pCell = Store(psz);
        if (pCell == NULL || pCell->pFormula == NULL)
            continue; // not a formula of the engine either
        Bytes tokens(3, 0xAA);
        EXPECT_FALSE(GXWriteFormulaTokens(pCell, tokens)) << psz;
        EXPECT_EQ(3u, tokens.size()) << psz;
        // The cell is then written as its value; an error value as the file's error constant.
        std::vector<BYTE> records;
        BYTE result[8];
        CString strText;
        GXBuildFormulaResult(m_nSheet, pCell, result, strText);
        BOOL bError = result[6] == 0xFF && result[7] == 0xFF && result[0] == 2;
        EXPECT_EQ(bError, GXBuildFormulaRecords(m_nSheet, pCell, 4, 3, 15, records)) << psz;
        if (bError)
            EXPECT_EQ((Bytes{2, 0, 0x1C, result[2]}), Bytes(records.begin() + 24, records.end())) << psz;
        else
            EXPECT_TRUE(records.empty()) << psz;
    }
    EXPECT_TRUE(Store("=MOD(-7,3)") != NULL);
    EXPECT_TRUE(Store("=A1%3") != NULL);
}

TEST_F(FormulaTokens, NamedRangesAreWrittenAsTheirReferences)
{
    ASSERT_TRUE(GXDefineRangeName(m_nSheet, "WERTE", GXBoxRef(1, 0, 3, 1)));
    ASSERT_TRUE(GXDefineRangeName(m_nSheet, "ECKE", GXCellRef(2, 2)));
    GX_CELL* pCell = Store("=SUM(WERTE)+ECKE");
    ASSERT_TRUE(pCell != NULL);
    Bytes tokens;
    ASSERT_TRUE(GXWriteFormulaTokens(pCell, tokens));
    EXPECT_EQ("=SUM(A1..B3)+C2", Read(tokens));
}

TEST_F(FormulaTokens, StringConstantsCarryTheOptionByte)
{
    Bytes tokens;
    ASSERT_TRUE(GXWriteFormulaTokens(Store("=\"ab\""), tokens));
    EXPECT_EQ(HexBytes("17 02 00 61 62"), tokens);
    tokens.clear();
    ASSERT_TRUE(GXWriteFormulaTokens(Store("=\"\x80\""), tokens));
    EXPECT_EQ(HexBytes("17 01 01 AC 20"), tokens);
    std::string s300(300, 'x');
    tokens.clear();
    ASSERT_TRUE(GXWriteFormulaTokens(Store(("=\"" + s300 + "\"").c_str()), tokens));
    ASSERT_EQ(3u + 255u, tokens.size());
    EXPECT_EQ(255, tokens[1]);
    EXPECT_EQ("=\"" + std::string(255, 'x') + "\"", Read(tokens));
    // Written behind what the vector holds, the long one too.
    Bytes behind(3, 0xAA);
    ASSERT_TRUE(GXWriteFormulaTokens(Store(("=\"" + s300 + "\"").c_str()), behind));
    EXPECT_EQ(Cat({Bytes(3, 0xAA), tokens}), behind);
}

// Token streams as other programs write them, and damaged ones.
struct ReadCase
{
    const char* pszName;
    Bytes tokens;
    const char* pszExpected; // formula text, or "error N"
};

Bytes Many(const Bytes& unit, int n)
{
    Bytes out;
    for (int i = 0; i < n; i++)
        out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

TEST_F(FormulaTokens, TokenStreamsAreReadOrRefused)
{
    const Bytes a1 = {0x44, 0x00, 0x00, 0x00, 0xC0};
    const ReadCase cases[] = {
        {"concatenation", {0x17, 1, 0, 'a', 0x17, 1, 0, 'b', 0x08}, "=STRCAT(\"a\",\"b\")"},
        {"16-bit string", {0x17, 2, 1, 0xFC, 0x00, 0xAC, 0x20}, "=\"\xFC\\200\""},
        {"integer, boolean", {0x1E, 7, 0, 0x1D, 1, 0x03}, "=7+1"},
        {"two-argument IF", Cat({a1, {0x19, 0x02, 7, 0}, {0x1E, 1, 0}, {0x19, 0x08, 3, 0}, {0x42, 2, 1, 0}}),
         "=A1?1:0"},
        {"IF as LibreOffice writes it",
         Cat({a1,
              {0x1E, 0, 0, 0x0D},
              {0x19, 0x02, 7, 0},
              {0x17, 1, 0, 'x'},
              {0x19, 0x08, 10, 0},
              {0x17, 1, 0, 'y'},
              {0x19, 0x08, 3, 0},
              {0x42, 3, 1, 0}}),
         "=A1>0?\"x\":\"y\""},
        {"one-argument IF", Cat({a1, {0x42, 1, 1, 0}}), "error 230"},
        {"IF without operands", {0x42, 3, 1, 0}, "error 257"},
        {"operator without operands", {0x03}, "error 257"},
        {"operator with one operand", {0x1E, 1, 0, 0x03}, "error 257"},
        {"parentheses of nothing", {0x15}, "error 257"},
        {"two expressions", {0x1E, 1, 0, 0x1E, 2, 0}, "error 258"},
        {"300 nodes", Cat({Many({0x1E, 1, 0}, 150), Many({0x03}, 149), {0x13}}), "error 259"},
        {"unknown token", {0x1E, 1, 0, 0xFF}, "error 255"},
        {"missing argument", {0x16}, "error 22"},
        {"name", {0x23, 1, 0, 0, 0}, "error 35"},
        {"unresolved shared formula", {0x01, 0, 0, 0, 0}, "error 1"},
        {"cut number", {0x1F, 0, 0}, "error 256"},
        {"cut string", {0x17, 5, 0, 'a'}, "error 256"},
        {"cut choose table", {0x1E, 1, 0, 0x19, 0x04, 2, 0}, "error 256"},
        {"function without engine function", {0x1E, 1, 0, 0x41, 232, 0}, "error 33"},
        {"too many arguments", {0x1E, 1, 0, 0x1E, 1, 0, 0x42, 2, 24, 0}, "error 229"},
        {"assignment attribute", {0x1E, 1, 0, 0x19, 0x20, 0, 0}, "error 25"},
        {"sum attribute", {0x1E, 1, 0, 0x19, 0x10, 0, 0}, "=SUM(1)"},
        {"volatile and space attributes", {0x19, 0x01, 0, 0, 0x19, 0x40, 0, 1, 0x1E, 1, 0}, "=1"},
        {"choose",
         Cat({{0x1E, 2, 0},
              {0x19, 0x04, 2, 0, 6, 0, 13, 0, 19, 0},
              {0x1E, 7, 0},
              {0x19, 0x08, 6, 0},
              {0x1E, 8, 0},
              {0x19, 0x08, 3, 0},
              {0x42, 3, 100, 0}}),
         "=CHOOSE(1,7,8)"}, // the file counts its values from 1, the engine from 0
        // The error tokens' operand bytes are ones that read as tokens when skipped wrongly.
        {"reference error in step", {0x4A, 0x1D, 0x01, 0x1D, 0x01, 0x1E, 1, 0, 0x03}, "=??+1"},
        {"reference error after an operand", {0x1E, 1, 0, 0x2A, 0x1E, 0x02, 0x1D, 0x01, 0x03}, "=1+??"},
        {"area error", {0x2B, 0x1E, 1, 0, 0x1E, 2, 0, 0x1D, 0x01}, "=??"},
        // LibreOffice's whole rows: 6:6 (relative rows) as an area error holding its area, and
        // a deleted $6:$6 as one with no relative bits.
        {"whole row of relative rows", {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x80}, "=$A6..$IV6"},
        // The mixed whole rows as their bits say: LibreOffice writes those whose first row is
        // relative as an area error, the others as a plain area.
        {"whole row 6:$6 as an area error",
         {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x00},
         "=$A6..$IV$6"},
        {"whole rows 5:$6 as an area error",
         {0x2B, 0x04, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x00},
         "=$A5..$IV$6"},
        {"whole row $6:6 as an area error",
         {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0x80},
         "=$A$6..$IV6"},
        {"whole row $6:6", {0x25, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0x80}, "=$A$6..$IV6"},
        {"whole rows $5:6", {0x25, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0x80}, "=$A$5..$IV6"},
        {"whole row $6:$6", {0x25, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0x00}, "=$A$6..$IV$6"},
        // The whole columns, each a plain area of rows 1 to 65536 whatever its columns' bits.
        {"whole columns A:$B", {0x25, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x01, 0x00}, "=A$1..$B$65536"},
        {"whole columns $A:B", {0x25, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x40}, "=$A$1..B$65536"},
        {"whole columns A:B", {0x25, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x01, 0x40}, "=A$1..B$65536"},
        {"whole column $C:$C", {0x25, 0x00, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x02, 0x00}, "=$C$1..$C$65536"},
        {"deleted whole row of absolute rows", {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0x00}, "=??"},
        {"area error over columns A to IV, the column relative",
         {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0xC0, 0xFF, 0xC0},
         "=??"},
        {"error constant", {0x1C, 0x07}, "=#DIV/0!"},
        {"not available", {0x1C, 0x2A}, "=#N/A"},
        {"error constant inside the file's ISERROR", {0x1C, 0x07, 0x41, 3, 0}, "=ISERRORNA(#DIV/0!)"},
        {"error constant of no known error", {0x1C, 0x08}, "error 33"},
        {"absolute reference", {0x44, 0x1F, 0x4E, 0x02, 0x00}, "=$C$20000"},
        {"relative row, absolute column", {0x24, 0x1F, 0x4E, 0x02, 0x80}, "=$C20000"},
        {"array-class area", {0x65, 0, 0, 4, 0, 0x00, 0xC0, 0x01, 0x40}, "=A1..B$5"},
        {"area from its last corner, $B$5:A1", {0x25, 4, 0, 0, 0, 0x01, 0x00, 0x00, 0xC0}, "=A1..$B$5"},
        {"relative reference: a row down, a column left", {0x4C, 0x01, 0x00, 0xFF, 0xC0}, "=C6"},
        {"relative reference, absolute parts", {0x2C, 0x02, 0x00, 0x01, 0x00}, "=$B$3"},
        {"relative area", {0x2D, 0xFF, 0xFF, 0x00, 0x00, 0xFE, 0xC0, 0x00, 0xC0}, "=B4..D5"},
        {"intersection",
         {0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x25, 0, 0, 1, 0, 1, 0xC0, 2, 0xC0, 0x0F},
         "=INTERSECT(A1..B2,B1..C2)"},
        {"subexpression length",
         {0x29, 9, 0, 0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x42, 1, 4, 0},
         "=SUM(A1..B2)"},
        {"MOD is the divisor's", {0x1E, 7, 0, 0x1E, 3, 0, 0x13, 0x41, 39, 0}, "=MODULUS(7,-3)"},
        {"ATAN2 takes two", {0x1E, 1, 0, 0x1E, 2, 0, 0x41, 97, 0}, "=ATAN2(1,2)"},
        {"unary minus binds before power", {0x1E, 2, 0, 0x13, 0x1E, 2, 0, 0x07}, "=(-2)**2"},
        {"right operand of a minus", {0x1E, 1, 0, 0x1E, 2, 0, 0x1E, 3, 0, 0x04, 0x04}, "=1-(2-3)"},
        {"negative number in a power", Cat({Num(-1), {0x1E, 2, 0, 0x07}}), "=(-1)**2"},
        {"percent of a sum", {0x1E, 1, 0, 0x1E, 2, 0, 0x03, 0x14}, "=(1+2)%"},
        {"empty stream", {}, "error 258"},
        // No text reads back as a constant beyond the largest number, nor as one that is none.
        {"infinite number", Cat({Num(HUGE_VAL), {0x1E, 1, 0, 0x03}}), "error 261"},
        {"not a number", Num(NAN), "error 261"},
        // ... nor as two of the file's constants folded into one beyond it.
        {"COLUMN plus two constants", Cat({a1, {0x42, 1, 9, 0}, Num(3), {0x03}, Num(4), {0x03}}),
         "=COL(A1)+8"},
        {"COLUMN plus two constants beyond the largest number",
         Cat({a1, {0x42, 1, 9, 0}, Num(1e308), {0x03}, Num(1e308), {0x03}}), "error 261"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(c.pszExpected, Read(c.tokens)) << c.pszName << ": " << HexOf(c.tokens);
}

// A deleted whole row of relative rows has the bytes of a live one: the reader reads the area and
// asks that the engine's value be checked against the value saved with the formula (#REF! for the
// deleted one), as for the functions whose values the file gives otherwise.
TEST_F(FormulaTokens, AWholeRowOfRelativeRowsIsCheckedAgainstItsSavedValue)
{
    const Bytes wholeRow = {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x80, 0x42, 0x01, 0x04, 0x00};
    const Bytes area = {0x25, 0x05, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x80, 0x42, 0x01, 0x04, 0x00};
    const Bytes lastAbsolute = {0x2B, 0x05, 0x00, 0x05, 0x00, 0x00, 0x80, 0xFF, 0x00, 0x42, 0x01, 0x04, 0x00};
    for (const auto& [pszName, tokens, bChecked] :
         {std::make_tuple("whole row as an area error", wholeRow, TRUE),
          std::make_tuple("whole row, the last absolute, as an area error", lastAbsolute, TRUE),
          std::make_tuple("plain area", area, FALSE)})
    {
        GX_FORMULA f;
        BOOL bMemory = FALSE, bCheck = FALSE;
        ASSERT_EQ(0, GXParseFormulaTokens(tokens.data(), (int)tokens.size(), 4, 3, &f, &bMemory, &bCheck))
            << pszName;
        GXFreeFormulaParts(&f);
        EXPECT_EQ(bChecked, bCheck) << pszName;
    }
}

TEST_F(FormulaTokens, ResultFieldFollowsTheValue)
{
    struct ResultCase
    {
        const char* pszFormula;
        const char* pszResult;
        const char* pszString; // text of the STRING record
    };
    const ResultCase cases[] = {
        {"=1+2", "00 00 00 00 00 00 08 40 ", ""},
        {"=STRCAT(\"ab\",\"c\")", "00 00 00 00 00 00 FF FF ", "abc"},
        {"=STRCAT(\"\",\"\")", "03 00 00 00 00 00 FF FF ", ""},
        {"=1/0", "02 00 0F 00 00 00 FF FF ", ""},
    };
    for (const ResultCase& c : cases)
    {
        GX_CELL* pCell = Store(c.pszFormula);
        ASSERT_TRUE(pCell != NULL) << c.pszFormula;
        BYTE result[8];
        CString strText;
        GXBuildFormulaResult(m_nSheet, pCell, result, strText);
        EXPECT_EQ(HexBytes(c.pszResult), Bytes(result, result + 8)) << c.pszFormula;
        EXPECT_STREQ(c.pszString, strText) << c.pszFormula;
    }
}

TEST_F(FormulaTokens, RecordsCarryResultAndString)
{
    GX_CELL* pCell = Store("=STRCAT(\"a\",\"b\")");
    ASSERT_TRUE(pCell != NULL);
    Bytes records;
    ASSERT_TRUE(GXBuildFormulaRecords(m_nSheet, pCell, 4, 3, 15, records));
    const Bytes formula =
        Cat({{0x06, 0x00, 34, 0x00, 4, 0, 3, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 12, 0},
             {0x17, 1, 0, 'a', 0x17, 1, 0, 'b', 0x42, 2, 0x50, 0x01}});
    const Bytes string = {0x07, 0x02, 5, 0, 2, 0, 0, 'a', 'b'};
    EXPECT_EQ(HexOf(Cat({formula, string})), HexOf(records));
}
} // namespace

namespace
{
std::string Repeated(const char* psz, int n)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += psz;
    return s;
}
} // namespace

// The file's ISERROR is one node of the engine: nested calls read into as many nodes and as long
// a text as they are deep (the reader's former form held its argument twice, so that each level
// doubled the text and the work), and are written back as they were read.
TEST_F(FormulaTokens, NestedIsErrorGrowsLinearly)
{
    const Bytes a1 = {0x44, 0x00, 0x00, 0x00, 0xC0};
    std::vector<int> nodes;
    for (int nDepth : {0, 1, 10, 20})
    {
        SCOPED_TRACE(std::to_string(nDepth) + " deep");
        Bytes tokens = Cat({a1, Many({0x41, 3, 0}, nDepth)});
        const std::string strText = "=" + Repeated("ISERRORNA(", nDepth) + "A1" + std::string(nDepth, ')');
        EXPECT_EQ(strText, Read(tokens));
        GX_FORMULA f;
        ASSERT_EQ(0, GXParseFormulaTokens(tokens.data(), (int)tokens.size(), 4, 3, &f));
        nodes.push_back(f.nNodes);
        ASSERT_TRUE(GXStoreParsedFormula(m_nSheet, 5, 3, &f, NULL));
        GX_CELL* pCell = GXFindCellRecord(m_nSheet, 5, 3);
        ASSERT_TRUE(pCell != NULL && pCell->pFormula != NULL);
        EXPECT_EQ(strText, Text(pCell));
        Bytes written;
        ASSERT_TRUE(GXWriteFormulaTokens(pCell, written));
        EXPECT_EQ(HexOf(tokens), HexOf(written));
    }
    // Every level adds as many nodes as the first one.
    EXPECT_EQ(nodes[0] + 10 * (nodes[1] - nodes[0]), nodes[2]);
    EXPECT_EQ(nodes[0] + 20 * (nodes[1] - nodes[0]), nodes[3]);
}

// The file's ISERROR counts #N/A as an error (the engine's ISERROR, the file's ISERR, does not),
// and takes a range by the cell it shares with the formula's row, as LibreOffice does: an error
// without one.
TEST_F(FormulaTokens, TheFilesIsErrorCountsNotAvailableAndTakesARangeByItsSharedCell)
{
    ASSERT_TRUE(GXStoreNumber(m_nSheet, 1, 0, 1));
    ASSERT_TRUE(GXStoreFormula(m_nSheet, 2, 0, "=1/0", NULL));
    ASSERT_TRUE(GXStoreText(m_nSheet, 3, 0, "x"));
    const Bytes isError = {0x41, 3, 0}, isErr = {0x41, 126, 0};
    const Bytes a1a3 = {0x25, 0, 0, 2, 0, 0, 0xC0, 0, 0xC0};
    struct Case
    {
        const char* what;
        Bytes tokens;
        DWORD nRow;
        double dExpected;
    } cases[] = {
        {"ISERROR(NA())", Cat({{0x41, 10, 0}, isError}), 5, 1},
        {"ISERR(NA())", Cat({{0x41, 10, 0}, isErr}), 5, 0},
        {"ISERROR(1/0)", Cat({{0x1E, 1, 0, 0x1E, 0, 0, 0x06}, isError}), 5, 1},
        {"ISERROR(1)", Cat({{0x1E, 1, 0}, isError}), 5, 0},
        {"ISERROR(A2)", Cat({{0x44, 1, 0, 0, 0xC0}, isError}), 5, 1},
        {"ISERROR(A1:A3) in row 1", Cat({a1a3, isError}), 1, 0},
        {"ISERROR(A1:A3) in row 2", Cat({a1a3, isError}), 2, 1},
        {"ISERROR(A1:A3) in row 3", Cat({a1a3, isError}), 3, 0},
        {"ISERROR(A1:A3) in row 5", Cat({a1a3, isError}), 5, 1},
    };
    for (const Case& c : cases)
    {
        GX_FORMULA f;
        ASSERT_EQ(0, GXParseFormulaTokens(c.tokens.data(), (int)c.tokens.size(), (WORD)(c.nRow - 1), 3, &f))
            << c.what;
        ASSERT_TRUE(GXStoreParsedFormula(m_nSheet, c.nRow, 3, &f, NULL)) << c.what;
        GXRecalcForced(m_nSheet);
        GX_CELL* pCell = GXFindCellRecord(m_nSheet, c.nRow, 3);
        ASSERT_TRUE(pCell != NULL) << c.what;
        GXBringCellUpToDate(m_nSheet, pCell);
        EXPECT_EQ(GX_CELLVALUE_NUMBER, pCell->ValueKind()) << c.what;
        EXPECT_EQ(c.dExpected, pCell->dValue) << c.what;
    }
}

namespace
{
// A record's tokens applied to a formula sheet at D5: whether the engine stores the formula, and
// for each case whether its bytes are kept to go back into a file.
struct KeptCase
{
    const char* what;
    Bytes tokens;
    BOOL bKept;
};

void ExpectApplied(const std::vector<KeptCase>& cases, BOOL bStored)
{
    CGXFormulaSheet sheet;
    for (const KeptCase& c : cases)
    {
        formulaStruct formula;
        formula.nRow = 4;
        formula.nCol = 3;
        Bytes tokens = c.tokens;
        formula.pTokens = tokens.data();
        formula.nTokens = (WORD)tokens.size();
        BOOL bKept = -1;
        EXPECT_EQ(bStored, GXApplyFormulaTokens(formula, &sheet, &bKept)) << c.what;
        EXPECT_EQ(c.bKept, bKept) << c.what;
    }
}
} // namespace

// A formula the engine does not compute as the file does (a block function handing its block to
// the function around it, a function or form the engine lacks, tokens beside another saved value)
// shows its saved value and is kept to go back into a file; one with tokens of cached areas or a
// constant array is not, since their data come after the tokens in its record and would not go
// back with them, nor one naming the workbook's other records. The other cached tokens (an error,
// no memory, a subexpression's length) carry nothing after the tokens: such a formula is kept as
// read.
TEST_F(FormulaTokens, AFormulaWithCachedAreasIsNotKeptToGoBack)
{
    const Bytes a1b2 = {0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0}, c1d2 = {0x25, 0, 0, 1, 0, 2, 0xC0, 3, 0xC0};
    const Bytes sumOfMmult = Cat({a1b2, c1d2, {0x41, 165, 0}, {0x42, 1, 4, 0}});
    const std::vector<KeptCase> cases = {
        {"SUM(MMULT(A1:B2,C1:D2))", sumOfMmult, TRUE},
        {"behind cached areas", Cat({{0x46, 0, 0, 0, 0, 22, 0}, sumOfMmult}), FALSE},
        {"behind cached areas of the reference class", Cat({{0x26, 0, 0, 0, 0, 22, 0}, sumOfMmult}), FALSE},
        {"behind the length of its subexpression", Cat({{0x29, 22, 0}, sumOfMmult}), TRUE},
        {"behind a cached error", Cat({{0x27, 0, 0, 0, 0, 22, 0}, sumOfMmult}), TRUE},
        {"behind a subexpression without memory", Cat({{0x48, 0, 0, 0, 0, 22, 0}, sumOfMmult}), TRUE},
        {"ISNA, which the engine lacks", {0x44, 0, 0, 0, 0xC0, 0x41, 2, 0}, TRUE},
        {"ISERR of a range", Cat({a1b2, {0x41, 126, 0}}), TRUE},
        {"the lone #N/A, saved beside the number 0", {0x1C, 0x2A}, TRUE},
        {"a defined name", {0x43, 1, 0, 0, 0}, FALSE},
        {"a cell of another sheet", {0x5A, 0, 0, 0, 0, 0, 0xC0}, FALSE},
        {"a constant array", Cat({{0x60, 0, 0, 0, 0, 0, 0, 0}, {0x42, 1, 4, 0}}), FALSE},
    };
    ExpectApplied(cases, FALSE);
}

// A formula the engine computes is kept to go back into a file only where the engine would not
// write the record's own tokens: where its tokens are only the first part of the record's, or
// run past them.
TEST_F(FormulaTokens, AStoredFormulaIsKeptUnlessTheEngineWritesItsTokens)
{
    const Bytes a1 = {0x44, 0, 0, 0, 0xC0};
    // A1+2+...+2: thirty additions make 305 bytes, more than a formula mostly takes.
    Bytes chain = a1;
    for (int i = 0; i < 29; i++)
        chain = Cat({chain, Num(2), {0x03}});
    const std::vector<KeptCase> cases = {
        {"A1+2 in the engine's tokens", Cat({a1, Num(2), {0x03}}), FALSE},
        {"(A1+2) in the engine's tokens", Cat({a1, Num(2), {0x03, 0x15}}), FALSE},
        {"(A1+2) in parentheses twice, the engine's tokens the first part",
         Cat({a1, Num(2), {0x03, 0x15, 0x15}}), TRUE},
        {"A1+2 with the integer token, the engine's tokens longer", Cat({a1, {0x1E, 2, 0, 0x03}}), TRUE},
        {"thirty additions in the engine's tokens", Cat({chain, Num(2), {0x03}}), FALSE},
        {"thirty additions, the last 2 the integer token, the engine's tokens longer",
         Cat({chain, {0x1E, 2, 0, 0x03}}), TRUE},
        {"SUM(A1,A1) in the engine's tokens", Cat({a1, a1, {0x42, 2, 4, 0}}), FALSE},
        // Bit 15 of the function word (the command-equivalent flag): only the last byte differs
        // from the engine's.
        {"SUM(A1,A1) with bit 15 of the function word, only the last byte the engine's otherwise",
         Cat({a1, a1, {0x42, 2, 4, 0x80}}), TRUE},
    };
    ExpectApplied(cases, TRUE);
}

// References inside kept tokens follow inserted and removed lines as the engine's references do;
// a reference pushed off the file's sheet, or a corner in removed lines, refuses the change. Where
// the grid holds the workbook, an area's corner on the last row (column) stays there, as the
// engine's: A:A stays A:A. Elsewhere an area from the first line to the last moves too.
TEST(FormulaTokenShift, ReferencesFollowLinesAsTheEnginesDo)
{
    struct Case
    {
        const char* what;
        const char* pszTokens; // a reference or an area (with its function call)
        BOOL bRows;
        DWORD nFirst;
        long nDelta;
        const char* pszShifted; // NULL: refused
        BOOL bLastStays = FALSE;
    } cases[] = {
        {"H1:I5, a row inserted above", "25 0000 0400 07C0 08C0", TRUE, 0, 1, "25 0100 0500 07C0 08C0"},
        {"H1:I5, a column removed before", "25 0000 0400 07C0 08C0", FALSE, 2, -1, "25 0000 0400 06C0 07C0"},
        {"A:A, a row inserted", "25 0000 FFFF 00C0 00C0", TRUE, 4, 1, NULL},
        {"A$1:B$65536, a row inserted above", "25 0000 FFFF 0040 0140", TRUE, 0, 1, NULL},
        {"A:A, rows removed", "25 0000 FFFF 00C0 00C0", TRUE, 0, -3, NULL},
        {"A:A, rows removed below its first", "25 0000 FFFF 00C0 00C0", TRUE, 4, -3,
         "25 0000 FCFF 00C0 00C0"},
        {"$B:$B, a column inserted before", "25 0000 FFFF 0100 0100", FALSE, 0, 1, "25 0000 FFFF 0200 0200"},
        {"1:1, a column inserted", "25 0000 0000 00C0 FFC0", FALSE, 3, 1, NULL},
        {"A10:A65536, a row inserted above", "25 0900 FFFF 00C0 00C0", TRUE, 0, 1, NULL},
        {"A65536, a row inserted above", "24 FFFF 00C0", TRUE, 0, 1, NULL},
        {"A:A in the workbook's grid, a row inserted", "25 0000 FFFF 00C0 00C0", TRUE, 4, 1,
         "25 0000 FFFF 00C0 00C0", TRUE},
        {"A$1:B$65536 in the workbook's grid, a row inserted above", "25 0000 FFFF 0040 0140", TRUE, 0, 1,
         "25 0000 FFFF 0040 0140", TRUE},
        {"A:A in the workbook's grid, a row inserted at 1", "25 0000 FFFF 00C0 00C0", TRUE, 0, 1,
         "25 0000 FFFF 00C0 00C0", TRUE},
        {"A:A in the workbook's grid, rows removed at the top", "25 0000 FFFF 00C0 00C0", TRUE, 0, -3,
         "25 0000 FFFF 00C0 00C0", TRUE},
        {"1:1 in the workbook's grid, a column inserted at A", "25 0000 0000 00C0 FFC0", FALSE, 0, 1,
         "25 0000 0000 00C0 FFC0", TRUE},
        {"A2:A65536 in the workbook's grid, a row inserted at 1", "25 0100 FFFF 00C0 00C0", TRUE, 0, 1,
         "25 0200 FFFF 00C0 00C0", TRUE},
        {"A10:A65536 in the workbook's grid, rows removed below its first", "25 0900 FFFF 00C0 00C0", TRUE,
         20, -3, "25 0900 FFFF 00C0 00C0", TRUE},
        {"A10:A65536 in the workbook's grid, rows removed above", "25 0900 FFFF 00C0 00C0", TRUE, 0, -3,
         "25 0600 FFFF 00C0 00C0", TRUE},
        {"1:1 in the workbook's grid, a column inserted", "25 0000 0000 00C0 FFC0", FALSE, 3, 1,
         "25 0000 0000 00C0 FFC0", TRUE},
        {"H1:IV1 in the workbook's grid, a column inserted before", "25 0000 0000 07C0 FFC0", FALSE, 0, 1,
         "25 0000 0000 08C0 FFC0", TRUE},
        {"A65536 in the workbook's grid, a row inserted above", "24 FFFF 00C0", TRUE, 0, 1, NULL, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes tokens = HexBytes(c.pszTokens);
        const BOOL bShifted = GXShiftFormulaTokens(tokens, c.bRows, c.nFirst, c.nDelta, c.bLastStays);
        EXPECT_EQ(c.pszShifted != NULL, bShifted);
        if (c.pszShifted != NULL)
        {
            EXPECT_EQ(HexOf(HexBytes(c.pszShifted), 1000), HexOf(tokens, 1000));
        }
    }
}

// References inside kept tokens to cells of a moved block move with them; others stay, and an area
// partly in the block, or over it, refuses the move.
TEST(FormulaTokenShift, ReferencesIntoAMovedBlockMoveWithIt)
{
    struct Case
    {
        const char* what;
        const char* pszTokens;
        const char* pszMoved; // NULL: refused
    } cases[] = {
        // The block B2:C3 (rows 1-2, columns 1-2) goes two rows down and one column on.
        {"C3 in the block", "24 0200 02C0", "24 0400 03C0"},
        {"$B$2 in the block", "24 0100 0100", "24 0300 0200"},
        {"A1 outside", "24 0000 00C0", "24 0000 00C0"},
        {"B2:C3, the block", "25 0100 0200 01C0 02C0", "25 0300 0400 02C0 03C0"},
        {"D1:E9 beside", "25 0000 0800 03C0 04C0", "25 0000 0800 03C0 04C0"},
        {"B2:B9, partly in it", "25 0100 0800 01C0 01C0", NULL},
        {"A1:D9, over it", "25 0000 0800 00C0 03C0", NULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes tokens = HexBytes(c.pszTokens);
        const BOOL bMoved = GXMoveFormulaTokens(tokens, 1, 1, 2, 2, 2, 1);
        EXPECT_EQ(c.pszMoved != NULL, bMoved);
        if (c.pszMoved != NULL)
        {
            EXPECT_EQ(HexOf(HexBytes(c.pszMoved), 1000), HexOf(tokens, 1000));
        }
    }
}

// References inside kept tokens follow a copy of their cell as far as it goes where they are
// relative, each part alone; absolute ones stay, an area whose corners pass each other has them
// ordered again, and a place pushed off the file's sheet refuses the copy, the tokens untouched.
TEST(FormulaTokenShift, RelativeReferencesFollowACopy)
{
    struct Case
    {
        const char* what;
        const char* pszTokens;
        long nDown, nAcross;
        const char* pszCopied; // NULL: refused
    } cases[] = {
        {"A3, two rows down and a column on", "24 0200 00C0", 2, 1, "24 0400 01C0"},
        {"$E$2:$F$10, two rows down and a column on", "25 0100 0900 0400 0500", 2, 1,
         "25 0100 0900 0400 0500"},
        {"E$2, two rows down and a column on", "24 0100 0440", 2, 1, "24 0100 0540"},
        {"$E2, two rows down and a column on", "24 0100 0480", 2, 1, "24 0300 0480"},
        {"H1:I5, two columns back", "25 0000 0400 07C0 08C0", 0, -2, "25 0000 0400 05C0 06C0"},
        {"H1:$I$5, a row up", "25 0100 0500 07C0 0800", -1, 0, "25 0000 0500 07C0 0800"},
        {"H1, a row up", "24 0000 07C0", -1, 0, NULL},
        {"IV1, a column on", "24 0000 FFC0", 0, 1, NULL},
        {"$IV$65536, a row down and a column on", "24 FFFF FF00", 1, 1, "24 FFFF FF00"},
        {"A65536, a row down", "24 FFFF 00C0", 1, 0, NULL},
        {"A2 + H1, a row up: A2 moves before H1 refuses", "24 0100 00C0 24 0000 07C0 03", -1, 0, NULL},
        {"A1:A$10, twenty rows down: A$10:A21", "25 0000 0900 00C0 0040", 20, 0, "25 0900 1400 0040 00C0"},
        {"A1:$B1, three columns on: $B1:D1", "25 0000 0000 00C0 0180", 0, 3, "25 0000 0000 0180 03C0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes tokens = HexBytes(c.pszTokens);
        const BOOL bCopied = GXCopyFormulaTokens(tokens, c.nDown, c.nAcross);
        EXPECT_EQ(c.pszCopied != NULL, bCopied);
        // Refused, the tokens are as they were.
        EXPECT_EQ(HexOf(HexBytes(c.pszCopied != NULL ? c.pszCopied : c.pszTokens), 1000),
                  HexOf(tokens, 1000));
    }
}
