// Math and logical functions: values against LibreOffice Calc, the edge cases (three-valued
// logic, the dividend's sign of MOD, direct products) and the random generator.
#include "FunctionSheetTest.h"
#include "grid/formula/MathFunctions.h"
#include "grid/formula/WorksheetFunctions.h"
#include <math.h>
#include <string>

using namespace formula_test;

namespace
{
// Evaluates formula texts on the fixture's sheet and compares the results with tables: one
// included from a file, one of edge cases written out here, where an error shows as # and its code
// and a parse failure as code@position. The later tests call the engine directly, to check that an
// error carries its function's name, that name numbers and pointers stay stable, and that a random
// draw follows from the one before. The generator's state outlives an evaluation, so its first
// draw is checked in a child process.
const OracleCase s_aMath[] = {
#include "MathOracle.inc"
};

TEST_F(FunctionSheetTest, MathAgreesWithCalc)
{
    // The count comes from the array's size, so s_aMath must stay an array; through a pointer the
    // division would give a wrong count.
    CheckOracle(s_aMath, sizeof(s_aMath) / sizeof(s_aMath[0]));
}

TEST_F(FunctionSheetTest, MathEdgeCasesAndErrors)
{
    // F1 4, F2 "x"; G1..G2 1, 2 and G4..H4 3, 4.
    GXStoreNumber(m_nSheet, 1, 5, 4);
    // Text counts differently by function and by how it is passed: PRODUCT skips it in F1..F2 (2 *
    // -3 * 4 = -24), AND and OR turn unknown (-1) over a range holding it, and NOT(F2) takes the
    // lone cell as 0.
    GXStoreText(m_nSheet, 2, 5, "x");
    GXStoreNumber(m_nSheet, 1, 6, 1);
    GXStoreNumber(m_nSheet, 2, 6, 2);
    GXStoreNumber(m_nSheet, 4, 6, 3);
    GXStoreNumber(m_nSheet, 4, 7, 4);
    // In the logical cases 0 is false, 1 true and other whole numbers unknown, shown as -1; 0.5
    // acts as 0. A true argument still decides OR beside an unknown one. An empty cell alone is an
    // error (#128), while an empty range adds nothing. POLY takes its coefficients from the
    // highest power down: POLY(2,1,0,3) is 1*4 + 0*2 + 3 = 7. DOT pairs a column with a row by
    // position: 1*3 + 2*4 = 11. A zero factor does not hide a later error in PRODUCT.
    const EdgeCase aCases[] = {
        {"=MOD(-7,3)", "-1"},
        {"=MOD(7,-3)", "1"},
        {"=MOD(-6,3)", "0"},
        {"=MOD(6,-3)", "0"},
        {"=MOD(7,3)", "1"},
        {"=MOD(1,0)", "#70"},
        {"=MODULUS(-7,3)", "2"},
        {"=MODULUS(1,0)", "#70"},
        {"=ROUND(2.5,0)", "3"},
        {"=ROUND(-2.5,0)", "-3"},
        {"=ROUND(1234,-2)", "1200"},
        {"=ROUND(1,16)", "#123"},
        {"=ROUND(1,-1e10)", "#123"},
        {"=INT(-1.5)", "-1"},
        {"=FRAC(-1.5)", "-0.5"},
        {"=FACT(20)", "2.4329020081766e+18"},
        {"=FACT(0)", "1"},
        {"=FACT(3.5)", "#53"},
        {"=FACT(171)", "#74"},
        {"=FACT(-1)", "#74"},
        {"=NOT(2)", "-1"},
        {"=NOT(0)", "1"},
        {"=NOT(0.5)", "1"},
        {"=NOT(F2)", "1"},
        {"=AND(1,0.5)", "0"},
        {"=AND(1,1)", "1"},
        {"=AND(1,2)", "-1"},
        {"=OR(0,J1)", "#128"},
        {"=OR(0,J1..J2)", "0"},
        {"=OR(0,F2..F2)", "-1"},
        {"=AND(1,F1..F2)", "-1"},
        {"=OR(0,1,F2..F2)", "1"},
        {"=XOR(1,1)", "0"},
        {"=XOR(1,0)", "1"},
        {"=XOR(1,-5)", "-1"},
        {"=NAND(1,1)", "0"},
        {"=NOR(0,0)", "1"},
        {"=AND(1,1/0)", "#70"},
        {"=PRODUCT(2,-3,F1)", "-24"},
        {"=PRODUCT(2,-3,F1..F2)", "-24"},
        {"=PRODUCT(2,3,4)==24", "1"},
        {"=PRODUCT(2,0,1/0)", "#70"},
        {"=PRODUCT(2,0,G1..G2)", "0"},
        {"=PRODUCT()", "parse 230@1"},
        {"=SIGMOID(0)", "0.5"},
        {"=SIGMOID(10)", "4.5397868702434e-05"},
        {"=ATAN2(1,0)", "0"},
        {"=ATAN2(0,1)", "1.5707963267949"},
        {"=ATAN2(0,0)", "#132"},
        {"=POLY(2,1,0,3)", "7"},
        {"=POLY(2,G1..G2,3)", "11"},
        {"=POLY(2,F1..F2)", "#102"},
        {"=POLY(2)", "parse 230@1"},
        {"=DOT(G1..G2,G4..H4)", "11"},
        {"=DOT(G1..G2,G1..G2)", "5"},
        {"=SUMPRODUCT(G1..G2,F1..H1)", "#105"},
        {"=SQRT(-1)", "#52"},
        {"=LN(0)", "#76"},
        {"=LOG(-1)", "#76"},
        {"=LOG2(8)", "3"},
        {"=ACOS(1.5)", "#73"},
        {"=ASIN(-1.5)", "#73"},
        {"=EXP(1000)", "#86"},
        {"=COSH(1000)", "#86"},
        {"=SINH(-1000)", "#86"},
        {"=GAMMA(0)", "#76"},
        {"=GAMMA(200)", "#86"},
        {"=LNGAMMA(-1)", "#76"},
        {"=PI()", "3.1415926535898"},
        {"=PI(1)", "parse 229@1"},
    };
    CheckCases(aCases, sizeof(aCases) / sizeof(aCases[0]));
}

TEST_F(FunctionSheetTest, ErrorReportNamesTheFunction)
{
    GX_VALUE v;
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=SQRT(-1)", 1, 1, &v));
    ASSERT_EQ((DWORD)GX_VALUE_ERROR, v.nKind);
    EXPECT_STREQ("SQRT", v.error.pszDetail);
    // A cell keeps the name with its error, and its report names it.
    ASSERT_TRUE(GXStoreFormula(m_nSheet, 1, 0, "=SQRT(-1)", NULL));
    // Row 1, column 0 is A1: rows count from 1 and columns from 0.
    GXAddChangedRange(m_nSheet, GXCellRef(1, 0));
    GXRecalc(m_nSheet);
    GX_VALUE stored;
    ASSERT_TRUE(GXGetCellValue(m_nSheet, 1, 0, &stored) != NULL);
    ASSERT_EQ((DWORD)GX_CELLVALUE_ERROR, stored.nKind);
    EXPECT_STREQ("SQRT", stored.error.pszDetail);
    GXReportCellError(m_nSheet, GXFindCellRecord(m_nSheet, 1, 0));
    // Position 0 means the message begins with this text; finding it further on, or not at all,
    // fails.
    EXPECT_EQ(0u, std::string(GXGetSheetContext(m_nSheet)->szMessage).find("Cell A1: ERROR: SQRT "))
        << GXGetSheetContext(m_nSheet)->szMessage;
}

// A function of a set of the caller's own, which the built-in table lacks, keeps its name with an
// error as well; a name handed out stays valid while others are added.
TEST(FunctionNames, NamesTheBuiltInTableLacksAreKept)
{
    // Asking for the number of an unknown name registers it, and 0 is never a valid answer here.
    const DWORD nOwn = GXFunctionNumberOfName("EIGENEFUNKTION");
    ASSERT_NE(0u, nOwn);
    const char* pszOwn = GXFunctionNameOfNumber(nOwn);
    ASSERT_STREQ("EIGENEFUNKTION", pszOwn);
    // The hundred further names make the name storage grow while pszOwn is still held.
    for (int i = 0; i < 100; i++)
        GXFunctionNumberOfName(("EIGENE" + std::to_string(i)).c_str());
    EXPECT_EQ(nOwn, GXFunctionNumberOfName("EIGENEFUNKTION"));
    // This compares addresses, not text: the earlier pointer must still be the one handed out. The
    // next check reads through it.
    EXPECT_EQ(pszOwn, GXFunctionNameOfNumber(nOwn));
    EXPECT_STREQ("EIGENEFUNKTION", pszOwn);
    EXPECT_STREQ("SQRT", GXFunctionNameOfNumber(GXFunctionNumberOfName("SQRT")));
    EXPECT_EQ(NULL, GXFunctionNameOfNumber(0));
    EXPECT_EQ(NULL, GXFunctionNameOfNumber(0xFFFFFFFF));
}

// Each draw hands the generator's state back (x = r × 2^48), so the next draw is predictable
// whatever ran before.
TEST_F(FunctionSheetTest, RandomDrawsFollowTheGenerator)
{
    GX_VALUE v;
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=RAND()", 1, 1, &v));
    double r = v.dValue;
    for (int i = 0; i < 5; i++)
    {
        // The state has 48 bits and a double holds 53, so scaling by 2^48 recovers it without
        // rounding.
        unsigned long long x = (unsigned long long)ldexp(r, 48);
        // The product may wrap at 64 bits, which leaves the low 48 bits kept by the mask correct.
        // From r = 0.5, x is 2^47 and the next state 2^47 + 11, because the multiplier is odd.
        double next = ldexp((double)((0x5DEECE66DULL * x + 0xB) & 0xFFFFFFFFFFFFULL), -48);
        ASSERT_TRUE(GXEvaluateText(m_nSheet, "=RAND()", 1, 1, &v));
        EXPECT_EQ(next, v.dValue) << i;
        EXPECT_TRUE(v.dValue >= 0 && v.dValue < 1);
        r = v.dValue;
    }
    for (int i = 0; i < 20; i++)
    {
        ASSERT_TRUE(GXEvaluateText(m_nSheet, "=GRAND()", 1, 1, &v));
        EXPECT_TRUE(v.dValue >= -6 && v.dValue <= 6) << v.dValue;
    }
}

// Runs in a process of its own (below): the generator starts from its fixed seed there.
TEST_F(FunctionSheetTest, DISABLED_RandomFirstDrawOfTheProcess)
{
    GX_VALUE v;
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=RAND()", 1, 1, &v));
    // Seventeen significant digits pin down one double, so exact comparison is right; a change to
    // the seed or the step shows here.
    EXPECT_EQ(0.39646477376027534, v.dValue);
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=RAND()", 1, 1, &v));
    // The second state is computed from the literal, not from v, so it does not depend on the
    // first check passing.
    unsigned long long x =
        (0x5DEECE66DULL * (unsigned long long)ldexp(0.39646477376027534, 48) + 0xB) & 0xFFFFFFFFFFFFULL;
    EXPECT_EQ(ldexp((double)x, -48), v.dValue);
}

TEST(RandomProcess, FirstDrawOfTheProcess)
{
    // The string must match the suite and test name above exactly; renaming that test means
    // changing it here too.
    EXPECT_TRUE(RunDisabledTestInChild("FunctionSheetTest.DISABLED_RandomFirstDrawOfTheProcess"));
}
} // namespace
