// Values, operators, the cell store and the recalculation of engine sheets.
#include "FormulaTestSupport.h"
#include <algorithm>
#include <functional>
#include <set>
#include <string.h>
#include <vector>

using namespace formula_test;

namespace
{
// A1 5, A2 "abc", A3 an error, A4 an empty result; A5 is missing. A6 and A7 hold 300 and 255
// characters.
class OperatorTest : public SheetTest
{
  protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        GXStoreNumber(m_nSheet, 1, 0, 5);
        GXStoreText(m_nSheet, 2, 0, "abc");
        GXStoreFormula(m_nSheet, 3, 0, "=1/0", NULL);
        GXStoreFormula(m_nSheet, 4, 0, "=EMPTY()", NULL);
        GXStoreText(m_nSheet, 6, 0, std::string(300, 'x').c_str());
        GXStoreText(m_nSheet, 7, 0, std::string(255, 'y').c_str());
        GXSetForeground(m_nSheet, 1);
        GXRecalc(m_nSheet);
    }
};

struct OperatorCase
{
    const char* pszFormula;
    int bBlankIsZero;
    const char* pszExpected;
};

const OperatorCase s_aOperatorCases[] = {
    {"=1+2", 0, "3"},
    {"=7-10", 0, "-3"},
    {"=+4", 0, "4"},
    {"=-4", 0, "-4"},
    {"=2*3", 0, "6"},
    {"=1/4", 0, "0.25"},
    {"=1/0", 0, "#70"},
    {"=2**3", 0, "8"},
    {"=2**1024", 0, "#70"},
    {"=-2**2", 0, "-4"},
    {"=7%3", 0, "1"},
    {"=-7%3", 0, "-1"},
    {"=7%0", 0, "#122"},
    {"=1&&2", 0, "1"},
    {"=1&&0", 0, "0"},
    {"=0&&(1/0)", 0, "0"},
    {"=1&&(1/0)", 0, "#70"},
    {"=0||2", 0, "1"},
    {"=1||(1/0)", 0, "1"},
    {"=!0", 0, "1"},
    {"=!3", 0, "0"},
    {"=\"ab\"&\"cd\"", 0, "'abcd'"},
    {"=6&3", 0, "2"},
    {"=\"a\"&1", 0, "#140"},
    {"=A1&3", 0, "1"},
    {"=A2&\"d\"", 0, "'abcd'"},
    {"=A4&1", 0, "#91"},
    {"=A6&A6", 0, "#150"},
    {"=6|3", 0, "7"},
    {"=2^3", 0, "1"},
    {"=~0", 0, "-1"},
    {"=2<<33", 0, "4"},
    {"=-8>>1", 0, "-4"},
    {"=A2|1", 0, "1"},
    {"=A5|1", 0, "1"},
    {"=\"x\"|1", 0, "#128"},
    {"=4294967296|0", 0, "#136"},
    {"=4294967295|0", 0, "-1"},
    {"=-2147483649|0", 0, "#136"},
    {"=1==1", 0, "1"},
    {"=1!=1", 0, "0"},
    {"=1<2", 0, "1"},
    {"=1>2", 0, "0"},
    {"=2<=2", 0, "1"},
    {"=1>=2", 0, "0"},
    {"=\"a\"<1", 0, "1"},
    {"=\"a\">1", 0, "0"},
    {"=\"a\"==1", 0, "0"},
    {"=\"a\"!=1", 0, "1"},
    {"=\"ab  \"==\"ab\"", 0, "1"},
    {"=\"ab\"<\"b\"", 0, "1"},
    {"=A2==\"abc\"", 0, "1"},
    {"=A5==0", 0, "0"},
    {"=A5==0", 1, "1"},
    {"=A4==0", 0, "0"},
    {"=A3==0", 0, "#133"},
    {"=A1..A2==0", 0, "#94"},
    {"=0==A1..A2", 0, "#94"},
    {"=0!=A1..A2", 0, "#90"},
    {"=0<A1..A2", 0, "#93"},
    {"=0>A1..A2", 0, "#96"},
    {"=0<=A1..A2", 0, "#92"},
    {"=0>=A1..A2", 0, "#95"},
    {"=1?2:1/0", 0, "2"},
    {"=0?1/0:3", 0, "3"},
    {"=10%", 0, "0.1"},
    {"=??", 0, "#89"},
    {"=A1+1", 0, "6"},
    {"=A2+1", 0, "#128"},
    {"=A3+1", 0, "#133"},
    {"=A4+1", 0, "#128"},
    {"=A5+1", 0, "#60"},
    {"=A5+1", 1, "1"},
    {"=\"\"+1", 1, "1"},
    {"=\"\"+1", 0, "#128"},
    {"=A1", 0, "cell"},
    {"=A1..B2", 0, "range"},
    {"=A1:ECHOV(A2)", 0, "range"},
    {"=A1:ECHOV(1)", 0, "#141"},
    {"=1e308*10", 0, "#40"},
    {"=TEMP(8)", 0, "8"},
    {"=TEMP(9)", 0, "#5"},
    {"=#{0,-1}", 0, "cell"},
    {"=#{0,-100}", 0, "#110"},
};
} // namespace

TEST_F(OperatorTest, EveryCodeWithEveryKindOfOperand)
{
    for (const OperatorCase& c : s_aOperatorCases)
    {
        GXSetBlankIsZero(m_nSheet, c.bBlankIsZero);
        EXPECT_EQ(c.pszExpected, Eval(m_nSheet, c.pszFormula))
            << c.pszFormula << " blank zero " << c.bBlankIsZero;
    }
}

TEST_F(OperatorTest, ConcatenationUpToTheTextLimit)
{
    GX_VALUE v;
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=A7&A7", 1, 1, &v));
    ASSERT_EQ((DWORD)GX_VALUE_STRING, v.nKind);
    EXPECT_EQ(510u, strlen(v.pszValue));
    GXReleaseValue(v);
}

TEST_F(OperatorTest, RangeOperatorOrdersCornersWithTheirAbsoluteBits)
{
    GX_VALUE a, b;
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=$B2:ECHOV(A$1)", 1, 1, &a));
    ASSERT_TRUE(GXEvaluateText(m_nSheet, "=A$1:ECHOV($B2)", 1, 1, &b));
    ASSERT_EQ((DWORD)GX_VALUE_RANGE, a.nKind);
    EXPECT_EQ(a.range.w1, b.range.w1);
    EXPECT_EQ(a.range.w2, b.range.w2);
    EXPECT_EQ(a.range.w3, b.range.w3);
    EXPECT_STREQ("A$1..$B2", FormatCellReference(a.range));
}

TEST_F(SheetTest, NumberFormulasBecomeConstantsUnlessWrittenInHex)
{
    ASSERT_TRUE(GXStoreFormula(m_nSheet, 1, 0, "=5", NULL));
    GX_CELL* p = GXFindCellRecord(m_nSheet, 1, 0);
    EXPECT_EQ(GX_CONTENT_NUMBER, p->Content());
    EXPECT_TRUE(p->pFormula == NULL);
    ASSERT_TRUE(GXStoreFormula(m_nSheet, 1, 0, "=0x5", NULL));
    p = GXFindCellRecord(m_nSheet, 1, 0);
    EXPECT_EQ(GX_CONTENT_CONSTFORMULA, p->Content());
    EXPECT_EQ(GXGetPool(GXGetSheetContext(m_nSheet), GX_POOL_CONST), GXPoolOfCell(p));
    EXPECT_EQ("5", CellValue(m_nSheet, 1, 0));
    ASSERT_TRUE(GXStoreFormula(m_nSheet, 2, 0, "=A1+1", NULL));
    EXPECT_EQ(GXGetPool(GXGetSheetContext(m_nSheet), GX_POOL_FORMULA),
              GXPoolOfCell(GXFindCellRecord(m_nSheet, 2, 0)));
    EXPECT_EQ(0, GXCountPoolCells(m_nSheet, GX_POOL_PLACEHOLDER));
}

TEST_F(SheetTest, StoresRefuseBadPositionsAndBadFormulas)
{
    EXPECT_EQ(0, GXStoreNumber(m_nSheet, 0, 0, 1));
    EXPECT_EQ(0, GXStoreNumber(m_nSheet, 1, 4096, 1));
    EXPECT_EQ(0, GXStoreFormula(m_nSheet, 8388608, 0, "=1", NULL));
    GXStoreNumber(m_nSheet, 1, 0, 7);
    EXPECT_EQ(0, GXStoreFormula(m_nSheet, 1, 0, "=1+", NULL));
    EXPECT_EQ("7", CellValue(m_nSheet, 1, 0));
    EXPECT_EQ(1, GXStoreNumber(m_nSheet, 8388607, 4095, 1));
}

TEST_F(SheetTest, ExtentFollowsTheOccupiedRowsAndColumns)
{
    GX_RANGE r;
    EXPECT_EQ(0, GXGetUsedExtent(m_nSheet, &r));
    GXStoreNumber(m_nSheet, 3, 1, 1);
    GXStoreNumber(m_nSheet, 5, 4, 1);
    GXStoreNumber(m_nSheet, 9, 2, 1);
    ASSERT_EQ(1, GXGetUsedExtent(m_nSheet, &r));
    EXPECT_STREQ("B3..E9", FormatCellReference(r));
    GXDeleteCellRecord(m_nSheet, GXFindCellRecord(m_nSheet, 3, 1));
    GXGetUsedExtent(m_nSheet, &r);
    EXPECT_STREQ("C5..E9", FormatCellReference(r));
    GXDeleteCellRecord(m_nSheet, GXFindCellRecord(m_nSheet, 9, 2));
    GXGetUsedExtent(m_nSheet, &r);
    EXPECT_STREQ("E5..E5", FormatCellReference(r));
    GX_RANGE clip = GXBoxRef(1, 0, 100, 100);
    EXPECT_EQ(1, GXClipToUsedExtent(m_nSheet, &clip));
    EXPECT_STREQ("E5..E5", FormatCellReference(clip));
    GXDeleteCellRecord(m_nSheet, GXFindCellRecord(m_nSheet, 5, 4));
    EXPECT_EQ(0, GXGetUsedExtent(m_nSheet, &r));
    EXPECT_EQ(0, GXClipToUsedExtent(m_nSheet, &clip));
}

TEST_F(SheetTest, IteratorScansOrProbesAndFindsTheSameCells)
{
    for (DWORD i = 0; i < 20; i++)
        GXStoreNumber(m_nSheet, 1 + i % 5, i / 5, i);
    GX_RANGE_ITER it;
    GXRangeIterInit(&it, m_nSheet, GXBoxRef(1, 0, 100, 99), GX_POOL_ALL);
    EXPECT_TRUE(it.bScan);
    GXRangeIterInit(&it, m_nSheet, GXBoxRef(2, 1, 3, 2), GX_POOL_ALL);
    EXPECT_FALSE(it.bScan);
    // A whole sheet has 2^32 + ... cells: counted in 64 bits it is still the larger side.
    GXRangeIterInit(&it, m_nSheet, GXBoxRef(1, 0, GX_MAX_ROW, GX_MAX_COL), GX_POOL_ALL);
    EXPECT_TRUE(it.bScan);
    for (GX_RANGE r : {GXBoxRef(2, 1, 4, 2), GXBoxRef(1, 0, 5, 3), GXBoxRef(5, 3, 9, 9)})
    {
        std::set<std::pair<DWORD, DWORD>> found[2];
        for (int nMode = 0; nMode < 2; nMode++)
        {
            GXRangeIterInit(&it, m_nSheet, r, GX_POOL_ALL);
            it.bScan = nMode;
            while (GX_CELL* p = GXRangeIterNext(&it))
                found[nMode].insert({p->nRow, p->nCol});
        }
        EXPECT_EQ(found[0], found[1]);
        EXPECT_FALSE(found[0].empty());
    }
}

TEST_F(SheetTest, LongTextIsCutToTheLimit)
{
    GX_CELL* p = GXAddPlaceholderCell(m_nSheet, 1, 0);
    GX_VALUE v;
    std::string s(600, 'z');
    v.nKind = GX_VALUE_STRING;
    v.pszValue = const_cast<char*>(s.c_str());
    GXSetCellValue(p, v);
    EXPECT_EQ(511u, GXCellText(p).GetLength());
    EXPECT_EQ(1, GXCountPoolCells(m_nSheet, GX_POOL_PLACEHOLDER));
}

TEST_F(SheetTest, TextEscapesAreDecodedAndShortTextsStayInline)
{
    GXStoreText(m_nSheet, 1, 0, "a\\tb");
    GXStoreText(m_nSheet, 2, 0, "12345678");
    GXStoreText(m_nSheet, 3, 0, "123456789");
    EXPECT_EQ("'a\tb'", CellValue(m_nSheet, 1, 0));
    EXPECT_EQ(GX_CELLVALUE_INLINESTR, GXFindCellRecord(m_nSheet, 2, 0)->ValueKind());
    EXPECT_EQ("'12345678'", CellValue(m_nSheet, 2, 0));
    EXPECT_EQ(GX_CELLVALUE_HEAPSTR, GXFindCellRecord(m_nSheet, 3, 0)->ValueKind());
}

TEST_F(SheetTest, PoolsKeepRecordsAcrossManyBlocks)
{
    for (DWORD r = 1; r <= 100; r++)
        GXStoreNumber(m_nSheet, r, 0, r);
    for (DWORD r = 1; r <= 100; r += 2)
        GXDeleteCellRecord(m_nSheet, GXFindCellRecord(m_nSheet, r, 0));
    EXPECT_EQ(50, GXCountPoolCells(m_nSheet, GX_POOL_CONST));
    int nLocked = GXLockPools(m_nSheet, GX_POOL_ALL);
    EXPECT_EQ(GX_POOL_ALL, nLocked);
    EXPECT_EQ(0, GXLockPools(m_nSheet, GX_POOL_CONST));
    for (DWORD r = 2; r <= 100; r += 2)
        GXDeleteCellRecord(m_nSheet, GXFindCellRecord(m_nSheet, r, 0));
    for (DWORD r = 1; r <= 40; r++)
        GXStoreNumber(m_nSheet, r, 1, r);
    GXUnlockPools(m_nSheet, nLocked);
    EXPECT_EQ(40, GXCountPoolCells(m_nSheet, GX_POOL_CONST));
    EXPECT_EQ("40", CellValue(m_nSheet, 40, 1));
}

// The cell table keeps room for its records: however many cells a column or a block holds, a
// look-up walks a few records, not a share of the sheet.
TEST_F(SheetTest, CellTableGrowsWithItsRecords)
{
    const struct
    {
        const char* kind;
        DWORD nRows, nCols;
    } shapes[] = {{"a column", 100000, 1}, {"two columns", 60000, 2}, {"a block", 300, 300}};
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.kind);
        GXDeleteSheet(m_nSheet);
        m_nSheet = GXCreateSheet();
        for (DWORD c = 0; c < shape.nCols; c++)
            for (DWORD r = 1; r <= shape.nRows; r++)
                GXStoreNumber(m_nSheet, r, c, r);
        GX_SHEET_CONTEXT* c = GXGetSheetContext(m_nSheet);
        ASSERT_EQ((int)(shape.nRows * shape.nCols), c->nCells);
        const size_t nBuckets = (size_t)1 << c->nBucketBits;
        EXPECT_GE(nBuckets, (size_t)c->nCells);
        size_t nLongest = 0;
        for (size_t i = 0; i < nBuckets; i++)
        {
            size_t n = 0;
            for (GX_CELL* p = c->apBuckets[i]; p != NULL; p = p->pNext)
                n++;
            nLongest = std::max(nLongest, n);
        }
        EXPECT_LE(nLongest, 8u);
        EXPECT_EQ("7", CellValue(m_nSheet, 7, shape.nCols - 1));
    }
}

class RecalcTest : public SheetTest
{
  protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        GXSetForeground(m_nSheet, 1);
    }
    void Store(DWORD nRow, DWORD nCol, const char* psz)
    {
        ASSERT_TRUE(GXStoreFormula(m_nSheet, nRow, nCol, psz, NULL)) << psz;
        GXAddChangedRange(m_nSheet, GXCellRef(nRow, nCol));
    }
    void Number(DWORD nRow, DWORD nCol, double d)
    {
        GXStoreNumber(m_nSheet, nRow, nCol, d);
        GXAddChangedRange(m_nSheet, GXCellRef(nRow, nCol));
    }
    DWORD Flags(DWORD nRow, DWORD nCol)
    {
        return GXFindCellRecord(m_nSheet, nRow, nCol)->dwFlags;
    }
};

// Two sheets of constants, formulas and placeholders, each far past the memory's first chunk,
// then one deleted, the first or the second, and a larger third made: the sheet that stays keeps
// every cell, and the new one gets memory of its own, as the cells' blocks go back by their kinds
// and memory given back whole is cut again from its start.
TEST_F(SheetTest, SheetsDeletedInEitherOrderLeaveTheOthersCellsWhole)
{
    const DWORD kRows = 20000;
    char sz[32];
    auto fill = [&](int nSheet, double dBase, DWORD nRows) {
        for (DWORD r = 1; r <= nRows; r++)
        {
            GXStoreNumber(nSheet, r, 0, dBase + r);
            sprintf(sz, "=A%lu*2", (unsigned long)r);
            GXStoreFormula(nSheet, r, 1, sz, NULL);
            GXAddPlaceholderCell(nSheet, r, 3);
        }
        GXRecalcForced(nSheet);
    };
    auto text = [](double d) {
        char szValue[32];
        sprintf(szValue, "%.14g", d);
        return std::string(szValue);
    };
    auto whole = [&](int nSheet, double dBase, DWORD nRows) {
        int nWrong = 0;
        for (DWORD r = 1; r <= nRows; r++)
            nWrong += CellValue(nSheet, r, 0) != text(dBase + r) ||
                      CellValue(nSheet, r, 1) != text(2 * (dBase + r));
        return nWrong;
    };
    for (int nGoes : {0, 1})
    {
        SCOPED_TRACE(nGoes == 0 ? "the first deleted" : "the second deleted");
        // The second round larger than the first: it takes more than all memory the first gave back.
        const DWORD nRows = kRows * (nGoes + 1);
        int anSheets[2] = {GXCreateSheet(), GXCreateSheet()};
        fill(anSheets[0], 100000, nRows);
        fill(anSheets[1], 200000, nRows);
        ASSERT_EQ((int)nRows, GXCountPoolCells(anSheets[0], GX_POOL_PLACEHOLDER));
        GXDeleteSheet(anSheets[nGoes]);
        int nNew = GXCreateSheet();
        // Larger than the two: it takes all memory the deleted one gave back, and more.
        fill(nNew, 300000, 3 * nRows);
        const int nStays = anSheets[1 - nGoes];
        EXPECT_EQ(0, whole(nStays, nStays == anSheets[0] ? 100000 : 200000, nRows));
        EXPECT_EQ(0, whole(nNew, 300000, 3 * nRows));
        GXDeleteSheet(nStays);
        GXDeleteSheet(nNew);
    }
}

TEST_F(RecalcTest, DependantIsEvaluatedExactlyWhenAPrecedentChanged)
{
    Number(1, 0, 1);
    Number(1, 3, 1);
    Store(1, 1, "=CNT(A1)+1");
    Store(1, 2, "=CNT(D1)");
    Store(2, 1, "=B1*2");
    g_nCounted = 0;
    GXRecalc(m_nSheet);
    EXPECT_EQ(2, g_nCounted);
    EXPECT_EQ("4", CellValue(m_nSheet, 2, 1));
    Number(1, 0, 10);
    GXRecalc(m_nSheet);
    EXPECT_EQ(3, g_nCounted);
    EXPECT_EQ("11", CellValue(m_nSheet, 1, 1));
    EXPECT_EQ("22", CellValue(m_nSheet, 2, 1));
    EXPECT_EQ("1", CellValue(m_nSheet, 1, 2));
}

// Each step changes the cell a formula reads right after the formula and the recalculation
// looked it up: the next recalculation must read the cell as it stands now.
TEST_F(RecalcTest, ReadsCellsAsTheyStandAfterEachChange)
{
    Number(1, 0, 5);
    Number(1, 3, 0.5);
    Store(1, 1, "=A1*2");
    Store(1, 2, "=A1");
    GXRecalc(m_nSheet);
    EXPECT_EQ("10", CellValue(m_nSheet, 1, 1));
    GX_CELL* pFirst = GXFindCellRecord(m_nSheet, 1, 0);
    ASSERT_TRUE(pFirst != NULL);
    EXPECT_EQ(pFirst, GXFindCellRecord(m_nSheet, 1, 0));

    struct Step
    {
        const char* pszWhat;
        std::function<void()> change;
        const char* pszExpected;
    };
    const Step aSteps[] = {
        {"text", [&] { GXStoreText(m_nSheet, 1, 0, "x"); }, "#128"},
        {"number", [&] { GXStoreNumber(m_nSheet, 1, 0, 7); }, "14"},
        {"removed", [&] { GXRemoveCellAt(m_nSheet, 1, 0); }, "#60"},
        {"formula", [&] { GXStoreFormula(m_nSheet, 1, 0, "=D1+1", NULL); }, "3"},
        {"record unlinked and linked again",
         [&] {
             GX_CELL* p = GXFindCellRecord(m_nSheet, 1, 0);
             GXUnlinkCellRecord(m_nSheet, p);
             EXPECT_TRUE(GXFindCellRecord(m_nSheet, 1, 0) == NULL);
             GXStoreNumber(m_nSheet, 1, 0, 3);
             GXDeleteCellRecord(m_nSheet, p);
         },
         "6"},
    };
    for (const Step& step : aSteps)
    {
        GXFindCellRecord(m_nSheet, 1, 0);
        step.change();
        GXAddChangedRange(m_nSheet, GXCellRef(1, 0));
        GXRecalc(m_nSheet);
        EXPECT_EQ(step.pszExpected, CellValue(m_nSheet, 1, 1)) << step.pszWhat;
    }

    // A sheet made after this one was deleted may get its number: it holds nothing yet.
    ASSERT_TRUE(GXFindCellRecord(m_nSheet, 1, 0) != NULL);
    GXDeleteSheet(m_nSheet);
    m_nSheet = GXCreateSheet();
    EXPECT_TRUE(GXFindCellRecord(m_nSheet, 1, 0) == NULL);
}

TEST_F(RecalcTest, TwoCellCycleIsMarkedAndIterated)
{
    GXSetBlankIsZero(m_nSheet, 1);
    Store(1, 0, "=B1+1");
    Store(1, 1, "=A1+1");
    GXRecalc(m_nSheet);
    EXPECT_TRUE(Flags(1, 0) & GX_CF_CYCLE);
    EXPECT_TRUE(Flags(1, 1) & GX_CF_CYCLE);
    EXPECT_EQ(1, GXGetSheetContext(m_nSheet)->bCycleFound);
    EXPECT_EQ("2", CellValue(m_nSheet, 1, 0));
    EXPECT_EQ("1", CellValue(m_nSheet, 1, 1));

    // Three further passes, each adding 2 to both.
    GXSetIterationLimit(m_nSheet, 3);
    GXAddChangedRange(m_nSheet, GXCellRef(1, 0));
    GXRecalc(m_nSheet);
    EXPECT_EQ("10", CellValue(m_nSheet, 1, 0));
    EXPECT_EQ("9", CellValue(m_nSheet, 1, 1));
    EXPECT_EQ(0, GXSetIterationLimit(m_nSheet, 101));
    EXPECT_EQ(3, GXGetIterationLimit(m_nSheet));
}

TEST_F(RecalcTest, AutomaticOffWaitsForAForcedRecalculation)
{
    Number(1, 0, 1);
    Store(2, 0, "=A1*3");
    GXRecalc(m_nSheet);
    EXPECT_EQ("3", CellValue(m_nSheet, 2, 0));
    ASSERT_EQ(1, GXSetRecalcMode(m_nSheet, 1));
    Number(1, 0, 2);
    EXPECT_EQ(0, GXRecalc(m_nSheet));
    EXPECT_EQ("3", CellValue(m_nSheet, 2, 0));
    Number(1, 0, 4);
    EXPECT_EQ(1, GXRecalcForced(m_nSheet));
    EXPECT_EQ("12", CellValue(m_nSheet, 2, 0));
    EXPECT_EQ(1, GXGetRecalcMode(m_nSheet));
}

TEST_F(RecalcTest, AsNeededEvaluatesWhenRead)
{
    Number(1, 0, 1);
    Store(2, 0, "=CNT(A1)");
    GXRecalc(m_nSheet);
    GXSetForeground(m_nSheet, 0);
    g_nCounted = 0;
    Number(1, 0, 5);
    GXRecalc(m_nSheet);
    EXPECT_EQ(0, g_nCounted);
    EXPECT_EQ("5", CellValue(m_nSheet, 2, 0));
    EXPECT_EQ(1, g_nCounted);
    EXPECT_EQ("5", CellValue(m_nSheet, 2, 0));
    EXPECT_EQ(1, g_nCounted);
}

// A chain as long as a column: no recursion along the references.
TEST_F(RecalcTest, LongChainInBothModes)
{
    const DWORD n = 100000;
    GXStoreNumber(m_nSheet, 1, 0, 1);
    char sz[32];
    for (DWORD r = 2; r <= n; r++)
    {
        sprintf(sz, "=A%lu+1", (unsigned long)(r - 1));
        ASSERT_TRUE(GXStoreFormula(m_nSheet, r, 0, sz, NULL));
    }
    GXRecalc(m_nSheet);
    EXPECT_EQ("100000", CellValue(m_nSheet, n, 0));
    GXSetForeground(m_nSheet, 0);
    Number(1, 0, 2);
    GXRecalc(m_nSheet);
    EXPECT_EQ("100001", CellValue(m_nSheet, n, 0));
}

TEST_F(RecalcTest, ErrorsAreStoredAndReported)
{
    Number(1, 1, 0);
    Store(1, 0, "=1/B1");
    Store(2, 0, "=3");
    Store(3, 0, "=A2+1");
    GXSetReportNextError(m_nSheet);
    GXRecalc(m_nSheet);
    EXPECT_EQ("#70", CellValue(m_nSheet, 1, 0));
    EXPECT_EQ("4", CellValue(m_nSheet, 3, 0));
    EXPECT_STREQ("Cell A1: ERROR:  divide by zero ", GXGetSheetContext(m_nSheet)->szMessage);
    EXPECT_EQ(0, GXGetSheetContext(m_nSheet)->bReportNextError);
}

TEST_F(RecalcTest, ConstraintViolationsAreCounted)
{
    GXSetConstraintCheck(m_nSheet, 1);
    Number(1, 1, 1);
    Store(1, 0, "=B1+1;A1>5");
    Store(2, 0, "=B1;0");
    GXSetReportNextError(m_nSheet);
    EXPECT_EQ(2, GXRecalcPass(m_nSheet));
    EXPECT_STREQ("There are 2 constraint violations!", GXGetSheetContext(m_nSheet)->szMessage);
    EXPECT_TRUE(Flags(1, 0) & GX_CF_VIOLATED);
    Number(1, 1, 10);
    GXSetReportNextError(m_nSheet);
    EXPECT_EQ(1, GXRecalcPass(m_nSheet));
    EXPECT_STREQ("There is 1 constraint violation!", GXGetSheetContext(m_nSheet)->szMessage);
    EXPECT_FALSE(Flags(1, 0) & GX_CF_VIOLATED);
}

TEST_F(SheetTest, SumCountsFormulasWithoutReferences)
{
    GXStoreFormula(m_nSheet, 1, 0, "=1+2", NULL);
    GXStoreNumber(m_nSheet, 2, 0, 1);
    GXStoreText(m_nSheet, 3, 0, "2");
    GXStoreText(m_nSheet, 4, 0, " -3");
    GXStoreText(m_nSheet, 5, 0, "x");
    EXPECT_EQ("3", Eval(m_nSheet, "=SUM(A1..A5)"));
    EXPECT_EQ("5", Eval(m_nSheet, "=SUM(\"5\", \"x\")"));
}

// Probing a range for the records of some pools finds those inside it column by column, each
// column top down, as looking every position up and asking its record's pool finds them.
TEST_F(SheetTest, ProbingFindsThePoolsRecordsInColumnOrder)
{
    for (DWORD r = 1; r <= 12; r++)
        for (DWORD c = 0; c < 3; c++)
            switch ((r + 2 * c) % 4)
            {
            case 0:
                GXStoreNumber(m_nSheet, r, c, r);
                break;
            case 1:
                GXStoreFormula(m_nSheet, r, c, "=D1+1", NULL);
                break;
            case 2:
                GXAddPlaceholderCell(m_nSheet, r, c);
                break;
            }
    GX_SHEET_CONTEXT* pContext = GXGetSheetContext(m_nSheet);
    const GX_RANGE aRanges[] = {GXBoxRef(1, 0, 12, 2), GXBoxRef(3, 1, 7, 2), GXBoxRef(12, 0, 12, 2),
                                GXBoxRef(2, 2, 11, 2), GXCellRef(5, 1)};
    for (int nMask = 1; nMask <= GX_POOL_ALL; nMask++)
        for (const GX_RANGE& r : aRanges)
        {
            std::vector<GX_CELL*> expected, found;
            for (DWORD c = r.Col1(); c <= r.Right(); c++)
                for (DWORD row = r.Row1(); row <= r.Bottom(); row++)
                    if (GX_CELL* p = GXFindCellRecord(m_nSheet, row, c))
                        for (int nBit : {GX_POOL_CONST, GX_POOL_FORMULA, GX_POOL_PLACEHOLDER})
                            if ((nMask & nBit) && GXPoolOfCell(p) == GXGetPool(pContext, nBit))
                                expected.push_back(p);
            GX_RANGE_ITER it;
            GXRangeIterInit(&it, m_nSheet, r, nMask);
            it.bScan = FALSE;
            while (GX_CELL* p = GXRangeIterNext(&it))
                found.push_back(p);
            EXPECT_EQ(expected, found) << "pools " << nMask << ", " << FormatCellReference(r);
        }
}

// A reference makes a precedent wherever it stands in the formula, after references of either
// kind, alone, in a range or behind a name, but not in the formula's constraint: B1 refers back
// to A1, so A1's formula closes a cycle exactly when the walk over its references meets B1. The
// references stand in a branch that is not taken: only the walk sees them.
TEST_F(RecalcTest, CyclesAreFoundThroughEveryKindOfReference)
{
    const struct
    {
        const char* pszA1;
        bool bCycle;
    } aCases[] = {
        {"=0?B1:C1", true},
        {"=0?(C1+B1):C1", true},            // after a reference to a constant
        {"=0?(C2+B1):C1", true},            // after one to a formula outside the cycle
        {"=0?(SUM(C1..C3)+B1):C1", true},   // after a range with a formula, walked to its end
        {"=0?(SUM(C3..D4)+B1):C1", true},   // after a range without one
        {"=0?SUM(C1..C3,A2..B2):C1", true}, // in a range (B2 refers to B1)
        {"=0?SUM(C1..C3,B1..B1):C1", true}, // in a range of one cell
        {"=0?NAMEDCELL:C1", true},          // behind the name of B1
        {"=0?SUM(NAMEDRANGE):C1", true},    // behind the name of B1..B2
        {"=C1;B1>0", false},                // in the constraint alone
        {"=(0?B1:C1);C1>0", true},          // before the constraint
        {"=0?(C1+C2):C1", false},
        {"=0?SUM(C1..C3,D1..D2):C1", false}, // a range of nothing
    };
    for (const auto& c : aCases)
    {
        GXDeleteSheet(m_nSheet);
        m_nSheet = GXCreateSheet();
        GXSetForeground(m_nSheet, 1);
        ASSERT_EQ(1, GXDefineRangeName(m_nSheet, "NAMEDCELL", GXCellRef(1, 1)));
        ASSERT_EQ(1, GXDefineRangeName(m_nSheet, "NAMEDRANGE", GXBoxRef(1, 1, 2, 1)));
        Number(1, 2, 5);
        Store(2, 2, "=C1*2");
        Number(3, 2, 7);
        Store(1, 1, "=A1+1");
        Store(2, 1, "=B1");
        Store(1, 0, c.pszA1);
        GXRecalc(m_nSheet);
        EXPECT_EQ(c.bCycle, (Flags(1, 0) & GX_CF_CYCLE) != 0) << c.pszA1;
        EXPECT_EQ(c.bCycle, GXGetSheetContext(m_nSheet)->bCycleFound != 0) << c.pszA1;
        EXPECT_FALSE(Flags(2, 2) & GX_CF_CYCLE) << c.pszA1;
    }
}

// A result is stored as its value: a reference as the cell's value, a range as an error, and a
// number over whatever the cell held, the cell marked changed unless it held that number.
TEST_F(RecalcTest, ResultsAreStoredAsTheirValues)
{
    Number(1, 2, 9);
    Number(2, 2, 3);
    const struct
    {
        const char* pszFormula;
        const char* pszExpected;
    } aResults[] = {
        {"=C1", "9"},
        {"=C1..C2", "#149"},
        {"=C1*2", "18"},
        {"=ECHOV(\"abc\")", "'abc'"},
        {"=ECHOV(\"abcdefghijkl\")", "'abcdefghijkl'"},
        {"=1/0", "#70"},
        {"=EMPTY()", "empty"},
        {"=C3", "#60"},
    };
    for (const auto& r : aResults)
    {
        Store(1, 1, r.pszFormula);
        GXRecalc(m_nSheet);
        EXPECT_EQ(r.pszExpected, CellValue(m_nSheet, 1, 1)) << r.pszFormula;
    }
    // A reference stores the value of the cell it names; an error there is an operand error.
    const struct
    {
        const char* pszHeld;
        const char* pszExpected;
    } aNamed[] = {{"=C2*3", "9"}, {"=ECHOV(\"xy\")", "'xy'"}, {"=EMPTY()", "empty"}, {"=1/0", "#133"}};
    for (const auto& n : aNamed)
    {
        Store(1, 2, n.pszHeld);
        Store(1, 1, "=C1");
        GXRecalc(m_nSheet);
        EXPECT_EQ(n.pszExpected, CellValue(m_nSheet, 1, 1)) << n.pszHeld;
        if (n.pszExpected[0] != '#')
        {
            EXPECT_EQ(CellValue(m_nSheet, 1, 2), CellValue(m_nSheet, 1, 1)) << n.pszHeld;
        }
    }
    Number(1, 2, 9);

    GX_VALUE text;
    text.nKind = GX_VALUE_STRING;
    const struct
    {
        const char* pszHeld;
        std::function<void(GX_CELL*)> hold;
        bool bChanged;
    } aHeld[] = {
        {"nothing", [](GX_CELL* p) { p->SetValueKind(GX_CELLVALUE_NONE); }, true},
        {"the same number", [](GX_CELL* p) { GXSetCellValue(p, GXNumberValue(18)); }, false},
        {"another number", [](GX_CELL* p) { GXSetCellValue(p, GXNumberValue(17)); }, true},
        {"a short text",
         [&](GX_CELL* p) {
             text.pszValue = const_cast<char*>("abc");
             GXSetCellValue(p, text);
         },
         true},
        {"a long text",
         [&](GX_CELL* p) {
             text.pszValue = const_cast<char*>("abcdefghijkl");
             GXSetCellValue(p, text);
         },
         true},
        {"an error", [](GX_CELL* p) { GXSetCellValue(p, GXErrorValue(GX_ERR_DIVZERO, NULL)); }, true},
        {"an empty value", [](GX_CELL* p) { GXSetCellValue(p, GXEmptyValue()); }, true},
    };
    Store(1, 1, "=C1*2");
    GXRecalc(m_nSheet);
    for (const auto& h : aHeld)
    {
        GX_CELL* p = GXFindCellRecord(m_nSheet, 1, 1);
        h.hold(p);
        p->dwFlags &= ~GX_CF_CHANGED;
        GXAddChangedRange(m_nSheet, GXCellRef(1, 2));
        GXRecalc(m_nSheet);
        EXPECT_EQ("18", CellValue(m_nSheet, 1, 1)) << h.pszHeld;
        EXPECT_EQ(GX_CELLVALUE_NUMBER, p->ValueKind()) << h.pszHeld;
        EXPECT_EQ(h.bChanged, (Flags(1, 1) & GX_CF_CHANGED) != 0) << h.pszHeld;
    }
}

// An evaluation that brings a cell up to date on the way, one its references did not name,
// finds its own cell, temporary arrays and error as they were afterwards. In the sheet read as
// needed, B2, C2 and D2 are stale when A7 reads them through relative references (#{column,
// row} from the evaluated cell).
TEST_F(RecalcTest, AnEvaluationInsideAnotherLeavesTheOuterOneAsItWas)
{
    GXSetForeground(m_nSheet, 0);
    Number(1, 3, 100);
    Number(1, 1, 7);
    Number(6, 0, 1000);
    const struct
    {
        const char* pszFormula;
        const char* pszExpected;
        int nLastError;
    } aCases[] = {
        // B2, then A6 above A7 (B1, 7, is the cell above B2); ECHOV makes the formula one that
        // is recalculated.
        {"=#{1,-5}+#{0,-1}+ECHOV(0)", "1200", 0},
        // The same with B2 read by a function.
        {"=ECHOV(#{1,-5})+#{0,-1}", "1200", 0},
        // Four arrays of its own, then C2's eight.
        {"=TEMP(4)+#{2,-5}", "12", 0},
        // A6, then D2's error, which the sum raises as its own.
        {"=ECHOV(#{0,-1})+#{3,-5}", "#133", GX_ERR_OPERROR},
    };
    for (const auto& c : aCases)
    {
        Store(2, 1, "=D1*2");
        Store(2, 2, "=TEMP(8)");
        Store(2, 3, "=1/0");
        Store(7, 0, c.pszFormula);
        GXRecalc(m_nSheet);
        EXPECT_EQ(c.pszExpected, CellValue(m_nSheet, 7, 0)) << c.pszFormula;
        EXPECT_EQ(c.nLastError, GXGetLastError()) << c.pszFormula;
    }
    EXPECT_EQ("200", CellValue(m_nSheet, 2, 1));
    EXPECT_EQ("8", CellValue(m_nSheet, 2, 2));
    EXPECT_EQ("#70", CellValue(m_nSheet, 2, 3));
}

// The count of temporary arrays follows their slots as arrays are made and freed one by one or
// all at once, and a ninth array finds no slot.
TEST_F(SheetTest, TemporaryArraysAreCountedAsTheirSlotsFill)
{
    GX_EVAL_STATE* s = GXGetEvalState();
    auto used = [&] {
        int n = 0;
        for (double* p : s->apTemp)
            n += p != NULL;
        return n;
    };
    GX_MATRIX m[9];
    for (GX_MATRIX& x : m)
    {
        x.nRows = 2;
        x.nCols = 3;
        x.pData = NULL;
    }
    const struct
    {
        char cStep; // 'a' makes array i, 'f' frees it, 'F' frees all
        int i;
        int nSlot; // the slot array i took or left, or -1
    } aSteps[] = {{'a', 0, 0}, {'a', 1, 1},  {'a', 2, 2},  {'f', 1, 1}, {'f', 1, -1}, {'a', 3, 1},
                  {'a', 4, 3}, {'f', 0, 0},  {'a', 5, 0},  {'a', 6, 4}, {'a', 7, 5},  {'a', 8, 6},
                  {'a', 1, 7}, {'F', 0, -1}, {'F', 0, -1}, {'a', 2, 0}, {'F', 0, -1}};
    for (const auto& step : aSteps)
    {
        double* pData = m[step.i].pData;
        if (step.cStep == 'a')
        {
            GXAllocTempArray(&m[step.i]);
            ASSERT_TRUE(m[step.i].pData != NULL);
            EXPECT_EQ(m[step.i].pData, s->apTemp[step.nSlot]);
        }
        else if (step.cStep == 'f')
        {
            EXPECT_EQ(step.nSlot >= 0, GXFreeTempArray(&m[step.i]) == 1);
            if (step.nSlot >= 0)
            {
                EXPECT_TRUE(pData != NULL && s->apTemp[step.nSlot] == NULL);
            }
        }
        else
            GXFreeTempArrays();
        EXPECT_EQ(used(), (int)s->nTempArrays) << step.cStep << step.i;
    }
    EXPECT_EQ(0, used());

    // Eight in use: the ninth raises "out of memory", which outside an evaluation is recorded.
    for (int i = 0; i < 8; i++)
        GXAllocTempArray(&m[i]);
    GX_MATRIX extra = {2, 2, NULL};
    int nCode = s->nErrorCode;
    GXAllocTempArray(&extra);
    EXPECT_TRUE(extra.pData == NULL);
    EXPECT_EQ(GX_ERR_NOMEM, s->nErrorCode);
    s->nErrorCode = nCode;
    EXPECT_EQ(8, (int)s->nTempArrays);
    GXFreeTempArrays();
    EXPECT_EQ(0, used());
    EXPECT_EQ(0, (int)s->nTempArrays);
}
