// Numbers held to more digits than a cell shows, or with a decimal point the locale writes
// otherwise, come back exactly from the grid's own copy and from Undo in a grid with formulas.
#include "FormulaTestSupport.h"
#include "OwnGridWindow.h"
#include "grid/factory/ControlFactory.h"
#include "grid/core/AppData.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "grid/formula/FormulaSheet.h"
#include "TestSupport.h"
#include "afxwin.h"
#include <clocale>
#include <string>

namespace
{
const double kSum = 0.1 + 0.2; // 0.30000000000000004
const double kNumbers[] = {kSum, 123456789012345.0, 0.5, -2.25};
const ROWCOL nNumbers = sizeof(kNumbers) / sizeof(kNumbers[0]);

// Column A of a grid with formulas holding the numbers.
void HoldNumbers(CGXGridCore& grid)
{
    grid.SetRowCount(nNumbers);
    grid.SetColCount(2);
    for (ROWCOL r = 1; r <= nNumbers; r++)
        ASSERT_TRUE(grid.GetFormulaSheet()->SetNumberRowCol(r, 1, kNumbers[r - 1]));
}

// The cell as typed: its text, read back as the grid reads a number, and whether it is one.
void ExpectNumber(CGXGridCore& grid, ROWCOL nRow, double d)
{
    CGXStyle style;
    ASSERT_TRUE(grid.GetStyleRowCol(nRow, 1, style, gxCopy, 1));
    EXPECT_EQ((UINT)GX_VT_NUMBER, style.GetValueType()) << (LPCTSTR)style.GetValue();
    EXPECT_EQ(d, GXGetAppData()->ReadNumber(style.GetValue())) << (LPCTSTR)style.GetValue();
    if (CGXFormulaSheet* pSheet = grid.GetFormulaSheet())
    {
        EXPECT_EQ(d, pSheet->GetNumberRowCol(nRow, 1));
    }
}

// The grid's own copy, with its styles read without the engine's style type, takes each number
// as its exact text and as a number, into a grid with formulas and into one without.
void CopyNumbers()
{
    testing_support::MessageBoxes boxes; // none is expected
    for (BOOL bTargetFormulas : {TRUE, FALSE})
    {
        SCOPED_TRACE(bTargetFormulas ? "into a grid with formulas" : "into a grid without formulas");
        formula_test::OwnGridWindow source(TRUE, _T("Quelle"), CSize(300, 200));
        formula_test::OwnGridWindow target(bTargetFormulas, _T("Ziel"), CSize(300, 200));
        ASSERT_EQ(0u, source.grid.m_nClipboardFlags & CGXGridCore::clipStyleType);
        HoldNumbers(source.grid);
        target.grid.SetRowCount(nNumbers);
        target.grid.SetColCount(2);
        source.grid.SelectRange(CGXCellRange(1, 1, nNumbers, 1), TRUE, TRUE);
        ASSERT_TRUE(source.grid.Copy());
        target.grid.SetCurrentCell(1, 1);
        ASSERT_TRUE(target.grid.Paste());
        for (ROWCOL r = 1; r <= nNumbers; r++)
        {
            SCOPED_TRACE(r);
            ExpectNumber(target.grid, r, kNumbers[r - 1]);
        }
    }
}
} // namespace

class ExactNumbers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!GXGetAppData()->m_bInitDone)
            InitGridLibraryWithDefaultFactory();
    }
};

// With the locale's separators in a German locale the runtime reads and writes a decimal comma:
// the separators the library reads from such a locale, and the runtime's locale its start-up
// switches to. A number still comes back exactly from the grid's own copy and when a cell typed
// over it is undone, and its typed text keeps the decimal point.
TEST_F(ExactNumbers, TheGridsOwnCopyKeepsNumbersExact)
{
    CopyNumbers();
}

class GermanExactNumbers : public ExactNumbers
{
  protected:
    void SetUp() override
    {
        ExactNumbers::SetUp();
        CGXAppData* pAppData = GXGetAppData();
        m_bLocale = pAppData->m_bUseLocaleSeparators;
        pAppData->m_bUseLocaleSeparators = TRUE;
        pAppData->m_cDecimalSeparator = ',';
        pAppData->m_cThousandSeparator = '.';
        ASSERT_TRUE(setlocale(LC_NUMERIC, "German_Germany.1252") != NULL);
    }
    void TearDown() override
    {
        setlocale(LC_NUMERIC, "C");
        CGXAppData* pAppData = GXGetAppData();
        pAppData->m_bUseLocaleSeparators = m_bLocale;
        pAppData->m_cDecimalSeparator = '.';
        pAppData->m_cThousandSeparator = ',';
    }
    BOOL m_bLocale = FALSE;
};

TEST_F(GermanExactNumbers, UndoGivesANumberBackExactly)
{
    ASSERT_EQ(',', *localeconv()->decimal_point);
    EXPECT_STREQ("0.30000000000000004", GXExactNumberText(kSum));
    EXPECT_STREQ("0.5", GXExactNumberText(0.5));
    formula_test::OwnGridWindow w(TRUE, _T("Zahlen"), CSize(300, 200));
    HoldNumbers(w.grid);
    for (ROWCOL r = 1; r <= nNumbers; r++)
    {
        SCOPED_TRACE(r);
        CGXStyle style;
        ASSERT_TRUE(w.grid.GetStyleRowCol(r, 1, style, gxCopy, 1));
        EXPECT_EQ(std::string::npos, std::string((LPCTSTR)style.GetValue()).find(','));
        ASSERT_TRUE(w.grid.SetValueRange(CGXCellRange(r, 1), "7"));
        ASSERT_EQ(7.0, w.grid.GetFormulaSheet()->GetNumberRowCol(r, 1));
        ASSERT_TRUE(w.grid.Undo());
        ExpectNumber(w.grid, r, kNumbers[r - 1]);
    }
}

TEST_F(GermanExactNumbers, TheGridsOwnCopyKeepsNumbersExact)
{
    CopyNumbers();
}
