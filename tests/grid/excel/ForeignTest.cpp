// Workbooks written by other programs (made before this test from foreign.fods: LibreOffice's
// "MS Excel 97" and Gnumeric's copy of it) read into two sheets: both sheets, the long text,
// the numbers, a text outside ASCII, the merged range and dates in the workbook's own formats arrive.
#include "ExcelTestApp.h"
#include "TestSupport.h"
#include "tests/grid/GridTestWindow.h"
#include "grid/excel/ExcelDocAdapter.h"
#include "grid/core/Control.h"
#include "grid/core/GridParam.h"
#include "grid/excel/ExcelReaderImpl.h"
#include "grid/formula/FormulaSheet.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Two sheet windows as the sheets of a document.
class CTwoSheets : public CGXExcelDocAdapter
{
  public:
    GridWindowOf<CGXGridWnd> w0{300, 200}, w1{300, 200};
    std::vector<UINT> prepared;
    explicit CTwoSheets(BOOL bFormulas = FALSE)
    {
        if (bFormulas)
        {
            w0.grid->EnableFormulaEngine();
            w1.grid->EnableFormulaEngine();
        }
        w0.grid->OnGridInitialUpdate();
        w1.grid->OnGridInitialUpdate();
    }
    CGXGridCore* GetGrid(UINT nSheet) override
    {
        return nSheet == 0 ? (CGXGridCore*)w0.grid.get() : nSheet == 1 ? (CGXGridCore*)w1.grid.get() : NULL;
    }
    CGXGridParam* GetGridParam(UINT nSheet) override
    {
        CGXGridCore* pGrid = GetGrid(nSheet);
        return pGrid != NULL ? pGrid->GetParam() : NULL;
    }
    void PrepareSheet(UINT nSheet, UINT) override
    {
        prepared.push_back(nSheet);
    }
};
} // namespace

TEST(ExcelForeign, WorkbooksOfOtherProgramsArriveWhole)
{
    EnsureGridLibrary();
    std::string strLong;
    for (int i = 0; i < 1000; i++)
    {
        char sz[16];
        sprintf(sz, "Zeile%04d ", i);
        strLong += sz;
    }
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const char* pszPath : {"excel-in\\foreign-libreoffice.xls", "excel-in\\foreign-gnumeric.xls"})
        {
            SCOPED_TRACE(pszPath);
            SCOPED_TRACE(bFormulas ? "a grid with formulas" : "a plain grid");
            CTwoSheets sheets(bFormulas);
            CGXExcelReaderImpl reader;
            reader.SetMode(CGXExcelReaderImpl::modeCountOnly);
            reader.ReadFile(pszPath, &sheets);
            EXPECT_EQ(2u, reader.GetSheetCount());
            EXPECT_EQ((std::vector<UINT>{0, 1}), sheets.prepared);
            reader.SetMode(CGXExcelReaderImpl::modeAll);
            reader.ReadFile(pszPath, &sheets);

            CGXGridCore* pOne = sheets.GetGrid(0);
            CGXGridCore* pTwo = sheets.GetGrid(1);
            EXPECT_STREQ("Eins", pOne->GetParam()->m_sSheetName);
            EXPECT_STREQ("Zwei", pTwo->GetParam()->m_sSheetName);
            // The long text arrives as the grid keeps it when it is typed in.
            pOne->SetValueRange(CGXCellRange(50, 1), strLong.c_str());
            CString strKept = pOne->GetStoredValueText(50, 1);
            EXPECT_EQ(0, strLong.compare(0, strKept.GetLength(), (LPCTSTR)strKept));
            EXPECT_STREQ(strKept, pOne->GetStoredValueText(1, 1));
            EXPECT_STREQ("t40", pOne->GetStoredValueText(40, 1));
            EXPECT_STREQ("40", pOne->GetStoredValueText(40, 2));
            CGXCellRange merged;
            ASSERT_TRUE(pOne->GetCoveredCellsRowCol(1, 4, merged) != NULL);
            EXPECT_EQ(CGXCellRange(1, 4, 2, 5), merged);
            EXPECT_STREQ("verbunden", pOne->GetStoredValueText(1, 4));
            EXPECT_STREQ("zwei", pTwo->GetStoredValueText(1, 1));
            EXPECT_STREQ("0.25", pTwo->GetStoredValueText(1, 2));
            // LibreOffice stores it as 8-bit characters: a byte above 0x7F is the same character here.
            EXPECT_STREQ("\xB0"
                         "C",
                         pTwo->GetStoredValueText(1, 3));
            // Dates in the workbook's own formats (day.month.year, year-month-day) stay dates, shown
            // in their order, and a save keeps the order: read back, they show the same.
            const std::string strSaved = std::string("excel-out\\foreign-dates-") + (pszPath + 9);
            ::DeleteFileA(strSaved.c_str());
            reader.SetSheetCount(2);
            ASSERT_TRUE(reader.WriteFile(strSaved.c_str(), &sheets));
            CTwoSheets saved(bFormulas);
            CGXExcelReaderImpl again;
            again.SetMode(CGXExcelReaderImpl::modeCountOnly);
            again.ReadFile(strSaved.c_str(), &saved);
            again.SetMode(CGXExcelReaderImpl::modeAll);
            again.ReadFile(strSaved.c_str(), &saved);
            for (CGXGridCore* pGrid : {pTwo, saved.GetGrid(1)})
            {
                SCOPED_TRACE(pGrid == pTwo ? "read" : "saved and read again");
                const struct
                {
                    ROWCOL nCol;
                    unsigned nFormat;
                    const char* pszShown;
                    const char* pszValue;
                } dates[] = {{4, 16, "17.05.2020", "43968"}, {5, 17, "2021-02-04", "44231"}};
                for (const auto& d : dates)
                {
                    CGXStyle style;
                    pGrid->ComposeStyleRowCol(1, d.nCol, &style);
                    EXPECT_EQ(d.nFormat, style.GetFormat()) << d.nCol;
                    CString strShown;
                    pGrid->GetControl(1, d.nCol)->FormatValueText(strShown, 1, d.nCol, NULL, style);
                    EXPECT_STREQ(d.pszShown, strShown);
                    EXPECT_STREQ(d.pszValue, pGrid->GetStoredValueText(1, d.nCol));
                    if (bFormulas)
                    {
                        EXPECT_STREQ(d.pszShown, pGrid->GetFormulaSheet()->GetExpressionTextRowCol(1, d.nCol))
                            << "F2";
                    }
                }
            }
            // A date typed into one, and an F2 there, keep its order; saved and read back, the
            // typed date shows in it. (A typed day.month.year is read as the user's locale has it.)
            if (bFormulas)
            {
                const struct
                {
                    ROWCOL nCol;
                    unsigned nFormat;
                    const char* pszTyped;
                    const char* pszValue;
                } typed[] = {{5, 17, "2021-02-05", "44232"}};
                const std::string strTyped = std::string("excel-out\\foreign-typed-") + (pszPath + 9);
                ::DeleteFileA(strTyped.c_str());
                for (const auto& t : typed)
                    ASSERT_TRUE(pTwo->SetValueRange(CGXCellRange(1, t.nCol), t.pszTyped));
                ASSERT_TRUE(reader.WriteFile(strTyped.c_str(), &sheets));
                CTwoSheets back(bFormulas);
                CGXExcelReaderImpl third;
                third.SetMode(CGXExcelReaderImpl::modeCountOnly);
                third.ReadFile(strTyped.c_str(), &back);
                third.SetMode(CGXExcelReaderImpl::modeAll);
                third.ReadFile(strTyped.c_str(), &back);
                for (CGXGridCore* pGrid : {pTwo, back.GetGrid(1)})
                {
                    SCOPED_TRACE(pGrid == pTwo ? "typed" : "typed, saved and read again");
                    for (const auto& t : typed)
                    {
                        CGXStyle style;
                        pGrid->ComposeStyleRowCol(1, t.nCol, &style);
                        EXPECT_EQ(t.nFormat, style.GetFormat()) << t.nCol;
                        CString strShown;
                        pGrid->GetControl(1, t.nCol)->FormatValueText(strShown, 1, t.nCol, NULL, style);
                        EXPECT_STREQ(t.pszTyped, strShown);
                        EXPECT_STREQ(t.pszValue, pGrid->GetStoredValueText(1, t.nCol));
                        EXPECT_STREQ(t.pszTyped, pGrid->GetFormulaSheet()->GetExpressionTextRowCol(1, t.nCol))
                            << "F2";
                    }
                }
            }
        }
}
