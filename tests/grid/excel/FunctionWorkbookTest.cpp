// Worksheet functions between this program and LibreOffice. The fixture is a workbook that
// LibreOffice wrote (tools/lo_workbook_functions.py) with a formula of every function that the
// file's function numbers give to the engine, each beside the value LibreOffice showed: read
// here, every formula shows that value. The program's own formulas of these functions, saved,
// stay in "excel-out" for LibreOffice to recalculate (check_workbooks.py compares its values
// with the results saved beside the formulas).
#include "ExcelClipboardSupport.h"
#include "ExcelTestApp.h"
#include "TestSupport.h"
#include "tests/grid/GridTestWindow.h"
#include "grid/excel/ExcelReadWnd.h"
#include "grid/excel/ExcelReader.h"
#include "grid/excel/ExcelReaderImpl.h"
#include "grid/excel/ExcelWndDocAdapter.h"
#include "grid/excel/ExcelCellWriter.h"
#include "grid/excel/ExcelBoundSheetTable.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/WorksheetFunctions.h"
#include <gtest/gtest.h>
#include <math.h>
#include <map>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace
{
// A sheet window as the program shows a workbook.
struct FunctionSheet
{
    GridWindowOf<CGXExcelReadWnd> w{400, 250};
    FunctionSheet()
    {
        EnsureGridLibrary();
        w.grid->OnGridInitialUpdate();
        w.grid->InitSheetSize();
        w.grid->InitSheetDefaults();
    }
    CGXExcelReadWnd* operator->() const
    {
        return w.grid.get();
    }
    // Counts the sheets, then reads them, as a document does; the code raised, 0 for none.
    int Read(const char* pszPath)
    {
        CGXExcelWndDocAdapter adapter;
        adapter.m_pGrid = w.grid.get();
        CGXExcelReader* pReader = adapter.GetReader();
        try
        {
            pReader->SetMode(CGXExcelReaderImpl::modeCountOnly);
            pReader->ReadFile(pszPath, &adapter);
            pReader->SetMode(CGXExcelReaderImpl::modeAll);
            pReader->ReadFile(pszPath, &adapter);
        }
        catch (egxExcelRWFlags nCode)
        {
            return nCode;
        }
        return 0;
    }
    GX_CELL* Cell(ROWCOL nRow, ROWCOL nCol)
    {
        CGXFormulaSheet* pSheet = w.grid->GetFormulaSheet();
        if (pSheet == NULL)
            return NULL;
        pSheet->GetValueTextRowCol(nRow, nCol); // a formula is evaluated before it is asked
        return GXFindCellRecord(pSheet->GetEngineSheet(), nRow, nCol - 1);
    }
    // "=..." for a formula, else the value's text.
    std::string Typed(ROWCOL nRow, ROWCOL nCol)
    {
        return (LPCTSTR)w.grid->GetFormulaSheet()->GetExpressionTextRowCol(nRow, nCol);
    }
    std::string Shown(ROWCOL nRow, ROWCOL nCol)
    {
        return (LPCTSTR)w.grid->GetFormulaSheet()->GetValueTextRowCol(nRow, nCol);
    }
};

const char* const kFixture = "excel-fixtures\\functions-libreoffice.xls";

// Whether the formula cell holds what the value cell says: a number (as near as two programs
// compute), a text, or the error a text "#..." names (the engine's #N/A is its value of NA()).
::testing::AssertionResult SameValue(GX_CELL* pGot, GX_CELL* pWant, const std::string& strShown)
{
    if (pGot == NULL || pWant == NULL)
        return ::testing::AssertionFailure() << "no cell";
    if (pWant->ValueKind() == GX_CELLVALUE_NUMBER)
    {
        double d = pWant->dValue;
        if (pGot->ValueKind() == GX_CELLVALUE_NUMBER && fabs(pGot->dValue - d) <= 1e-9 * fmax(1, fabs(d)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shows " << strShown << ", not " << d;
    }
    std::string strWant = (LPCTSTR)GXCellText(pWant);
    // Empty text shows as nothing, whether the cell holds the text or no value.
    if (strWant.empty() && strShown.empty() &&
        (pGot->ValueKind() == GX_CELLVALUE_NONE || pGot->ValueKind() == GX_CELLVALUE_HEAPSTR ||
         pGot->ValueKind() == GX_CELLVALUE_INLINESTR))
        return ::testing::AssertionSuccess();
    if (strWant == "#N/A")
    {
        if (pGot->ValueKind() == GX_CELLVALUE_EMPTY)
            return ::testing::AssertionSuccess();
    }
    else if (!strWant.empty() && strWant[0] == '#')
    {
        if (pGot->ValueKind() == GX_CELLVALUE_ERROR)
            return ::testing::AssertionSuccess();
    }
    else if ((pGot->ValueKind() == GX_CELLVALUE_HEAPSTR || pGot->ValueKind() == GX_CELLVALUE_INLINESTR) &&
             strShown == strWant)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shows " << strShown << " (value kind " << pGot->ValueKind() << "), not " << strWant;
}

// What the clipboard's workbook saved as the result of its formula at the zero-based row and
// column: "=" and the number, the text, or "#" for an error; "none" without such a formula.
std::string ClipboardResultAt(int nRow, int nCol)
{
    IStorage* pStorage = ClipboardStorage();
    if (pStorage == NULL)
        return "no workbook";
    IStream* pStream = NULL;
    Bytes b;
    if (SUCCEEDED(pStorage->OpenStream(L"Workbook", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
    {
        b = StreamBytes(pStream);
        pStream->Release();
    }
    pStorage->Release();
    bool bString = false;
    for (size_t i = 0; i + 4 <= b.size();)
    {
        const size_t nLength = b[i + 2] | (b[i + 3] << 8);
        const BYTE* p = b.data() + i + 4;
        if (i + 4 + nLength > b.size())
            break;
        const WORD nType = (WORD)(b[i] | (b[i + 1] << 8));
        if (bString && nType == 0x207 && nLength >= 3)
        {
            const size_t nChars = p[0] | (p[1] << 8);
            std::string strText;
            for (size_t k = 0; k < nChars && 3 + (k + 1) * ((p[2] & 1) ? 2 : 1) <= nLength; k++)
                strText += (char)p[3 + k * ((p[2] & 1) ? 2 : 1)];
            return strText;
        }
        if (nType == 0x06 && nLength >= 22 && (p[0] | (p[1] << 8)) == nRow && (p[2] | (p[3] << 8)) == nCol)
        {
            if (p[12] != 0xFF || p[13] != 0xFF)
            {
                double d;
                memcpy(&d, p + 6, 8);
                char sz[40];
                sprintf(sz, "=%.17g", d);
                return sz;
            }
            if (p[6] == 2)
                return "#";
            if (p[6] == 3)
                return "";
            bString = p[6] == 0;
            if (!bString)
                return "kind " + std::to_string(p[6]);
        }
        i += 4 + nLength;
    }
    return "none";
}

// The same for what the cell shows.
std::string ResultOf(const GX_CELL* pCell)
{
    if (pCell->ValueKind() == GX_CELLVALUE_NUMBER)
    {
        char sz[40];
        sprintf(sz, "=%.17g", pCell->dValue);
        return sz;
    }
    if (pCell->ValueKind() == GX_CELLVALUE_ERROR)
        return "#";
    return (LPCTSTR)GXCellText(pCell);
}

// The engine functions that the formula calls.
void CalledFunctions(const GX_CELL* pCell, std::set<std::string>& names)
{
    if (pCell == NULL || pCell->pFormula == NULL)
        return;
    for (int i = 0; i < pCell->pFormula->nNodes; i++)
    {
        const GX_EXPR_NODE& n = pCell->pFormula->pNodes[i];
        if (n.nKind == GX_NODE_CALL && n.pEntry != NULL)
            names.insert(n.pEntry->pszName);
    }
}
} // namespace

namespace
{
// Ends a test's OLE session, leaving the clipboard empty for the next test.
struct OleEnd
{
    ~OleEnd()
    {
        if (::OpenClipboard(NULL))
        {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        ::OleUninitialize();
    }
};
} // namespace

// Each row: a label (A), LibreOffice's formula (B) and LibreOffice's value of it (C). A label
// "kept: ..." marks a form the engine cannot compute as LibreOffice does: the cell keeps the
// value, an error as an error.
TEST(ExcelFunctions, LibreOfficeFormulasShowLibreOfficeValues)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    OleEnd oleEnd;
    FunctionSheet sheet;
    ASSERT_EQ(0, sheet.Read(kFixture));
    ASSERT_TRUE(sheet->GetFormulaSheet() != NULL);
    std::set<std::string> called;
    ROWCOL nRow = 1;
    for (; !sheet.Shown(nRow, 1).empty(); nRow++)
    {
        std::string strLabel = sheet.Shown(nRow, 1);
        SCOPED_TRACE("row " + std::to_string(nRow) + " " + strLabel + ": " + sheet.Typed(nRow, 2));
        GX_CELL* pCell = sheet.Cell(nRow, 2);
        ASSERT_TRUE(pCell != NULL);
        EXPECT_EQ(strLabel.compare(0, 5, "kept:") != 0, pCell->pFormula != NULL);
        EXPECT_TRUE(SameValue(pCell, sheet.Cell(nRow, 3), sheet.Shown(nRow, 2)));
        CalledFunctions(pCell, called);
        // A form whose text the program writes otherwise than the workbook keeps its value to
        // the last digit, typed again and pasted back.
        const bool bPastedBack = strLabel.compare(0, 12, "pasted back:") == 0;
        const std::string strRead = ResultOf(pCell);
        // One text, one value: the formula's text typed again is the same formula.
        if (pCell->pFormula != NULL)
        {
            const std::string strTyped = sheet.Typed(nRow, 2);
            sheet->SetValueRange(CGXCellRange(nRow, 2), strTyped.c_str());
            EXPECT_EQ(strTyped, sheet.Typed(nRow, 2));
            EXPECT_TRUE(SameValue(sheet.Cell(nRow, 2), sheet.Cell(nRow, 3), sheet.Shown(nRow, 2)))
                << "typed again";
            if (bPastedBack)
            {
                EXPECT_EQ(strRead, ResultOf(sheet.Cell(nRow, 2))) << "typed again";
            }
        }
        // A conditional, or a form whose text the program writes otherwise than the workbook
        // (a label "pasted back: ..."), copied with its row: the workbook on the clipboard keeps
        // the value the cell shows, though the cells it names were not copied; pasted back, it
        // is the same formula with the same value.
        pCell = sheet.Cell(nRow, 2);
        if (pCell != NULL && pCell->pFormula != NULL &&
            (sheet.Typed(nRow, 2).find('?') != std::string::npos || bPastedBack))
        {
            const std::string strTyped = sheet.Typed(nRow, 2);
            sheet->GetParam()->m_SelectedRanges.DeleteAll();
            sheet->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nRow, 1, nRow, 3));
            ASSERT_TRUE(sheet->Copy());
            EXPECT_EQ(ResultOf(sheet.Cell(nRow, 2)), ClipboardResultAt((int)nRow - 1, 1)) << "copied";
            sheet->SetValueRange(CGXCellRange(nRow, 2), "");
            sheet->GetParam()->m_SelectedRanges.DeleteAll();
            sheet->ChangeCurrentCell(nRow, 1, 0x0A);
            EXPECT_TRUE(sheet->Paste());
            EXPECT_EQ(strTyped, sheet.Typed(nRow, 2));
            EXPECT_TRUE(SameValue(sheet.Cell(nRow, 2), sheet.Cell(nRow, 3), sheet.Shown(nRow, 2)))
                << "pasted";
            if (bPastedBack)
            {
                EXPECT_EQ(strRead, ResultOf(sheet.Cell(nRow, 2))) << "pasted";
            }
        }
    }
    EXPECT_GT(nRow, 100u);
    // Every function that a number of the file maps to is among them, but for those LibreOffice
    // never writes as a call: TRUE() and FALSE() are constants in its files, FREQUENCY only an
    // array formula, and its CEILING always has the step that the engine's CEIL lacks (all kept).
    const std::set<std::string> notCalled = {"TRUE", "FALSE", "FREQUENCY", "CEIL"};
    for (int nNumber = 0; nNumber < GX_EXCEL_FUNCTIONS; nNumber++)
    {
        GX_EXCEL_FUNCTION_ENTRY* p = GXExcelFunctionEntry(nNumber);
        if (p != NULL && p->pEntry != NULL && !notCalled.count(p->pEntry->pszName))
        {
            EXPECT_TRUE(called.count(p->pEntry->pszName)) << nNumber << " " << p->pEntry->pszName;
        }
    }
}

namespace
{
// The program's own formulas of the functions that the file counts otherwise, with the values
// the engine gives them.
struct OwnFormula
{
    const char* pszFormula;
    const char* pszShown;
};
const OwnFormula kOwnFormulas[] = {
    {"=CHOOSE(1,I1,I2)", "20"},
    {"=CHOOSE(H1,I1,I2)", "20"},
    {"=CHOOSE(H2-1,\"a\",\"b\")", "b"},
    {"=COL(B1)", "1"},
    {"=COL()", "1"},
    {"=COL(K1)+1", "11"},
    {"=2*COL(C1..D2)", "4"},
    {"=REPLACE(\"abcdef\",2,1,\"X\")", "abXdef"},
    {"=REPLACE(K1,0,1,\"A\")", "Apfel"},
    {"=VLOOKUP(4,H1..I5,1)", "40"},
    {"=VLOOKUP(4.5,H1..I5,0)", "4"},
    {"=HLOOKUP(3,H7..L8,1)", "c"},
    {"=MATCH(3,H1..H5)", "3"},
    {"=MATCH(35,I1..I5,1)", "3"},
    {"=ISERROR(HLOOKUP(3,H7..L8,1))", "0"},
    {"=IPMT(0.01,3,24,1000,0)", "9.2548232083124"},
    {"=-IPMT(0.01,3,24,1000,0,1)", "-9.1631912953588"},
    {"=ROUND(PERCENTRANK(J1..J5,1),3)", "0.313"},
    {"=CHOOSE(H1>0,\"a\",\"b\")", "b"},
    {"=COL()+5", "6"},
    {"=0+COL()", "1"},
    {"=FLOOR(-2.5)", "-3"},
    {"=INT(-2.5)", "-2"},
    {"=LOG(1000)", "3"},
    {"=CELLINFO(\"row\",H3)", "3"},
    {"=NA()", "#N/A"},
    {"=ISERROR(NA())+0", "0"},   // #N/A is no error to the engine's ISERROR, as to the file's ISERR
    {"=ISERRORNA(NA())+0", "1"}, // the file's ISERROR, typed
    {"=ISERRORNA(#N/A)", "1"},
    {"=#N/A", "#N/A"},
    {"=#DIV/0!", "Error!"},
    {"=ISERROR(1/0)+0", "1"},
    {"=TRUE()+FALSE()", "1"},
    {"=YEAR(45351)", "124"},
    {"=COUNT(H1..L5)", "25"},
    {"=CCOUNT(H1..L5,ISNUMBER(#))", "20"},
    {"=SMALL(J1..J5,2)", "0.5"},
};
} // namespace

// The program's formulas saved: read back, each has its formula and value again; the workbook,
// with LibreOffice's formulas read above, stays for LibreOffice to recalculate.
TEST(ExcelFunctions, OwnFormulasSavedForOtherPrograms)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszPath = "excel-out\\funktionen.xls";
    ::DeleteFileA(pszPath);
    ROWCOL nFirst = 0;
    {
        FunctionSheet saved;
        ASSERT_EQ(0, saved.Read(kFixture));
        for (nFirst = 1; !saved.Shown(nFirst, 1).empty(); nFirst++)
            ;
        for (const OwnFormula& f : kOwnFormulas)
        {
            ROWCOL nRow = nFirst + (ROWCOL)(&f - kOwnFormulas);
            saved->SetValueRange(CGXCellRange(nRow, 1), "ours");
            saved->SetValueRange(CGXCellRange(nRow, 2), f.pszFormula);
            EXPECT_EQ(f.pszShown, saved.Shown(nRow, 2)) << f.pszFormula;
        }
        ASSERT_TRUE(saved->SaveExcelFile(pszPath));
    }
    FunctionSheet read;
    ASSERT_EQ(0, read.Read(pszPath));
    for (const OwnFormula& f : kOwnFormulas)
    {
        ROWCOL nRow = nFirst + (ROWCOL)(&f - kOwnFormulas);
        EXPECT_EQ(f.pszFormula, read.Typed(nRow, 2));
        EXPECT_EQ(f.pszShown, read.Shown(nRow, 2)) << f.pszFormula;
    }
}

// LibreOffice's single-cell formulas around functions of block results (MMULT, TRANSPOSE,
// FREQUENCY) show LibreOffice's values, and the cells beside them keep what they hold: the engine
// would write the blocks over them. Saved again, the workbook holds the same values.
TEST(ExcelFunctions, BlockFunctionsInsideFormulasLeaveTheirNeighbours)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszSaved = "excel-out\\felder.xls";
    ::DeleteFileA(pszSaved);
    const char* const expected[][5] = {
        {"1", "2", "54", "1", "4"},
        {"3", "4", "101", "", "nachbar"},
        {"", "", "", "", ""},
    };
    for (const char* pszPath : {"excel-in\\arrays-libreoffice.xls", pszSaved})
    {
        SCOPED_TRACE(pszPath);
        FunctionSheet sheet;
        ASSERT_EQ(0, sheet.Read(pszPath));
        for (ROWCOL r = 1; r <= 3; r++)
            for (ROWCOL c = 1; c <= 5; c++)
                EXPECT_EQ(expected[r - 1][c - 1], sheet.Shown(r, c)) << r << "," << c;
        EXPECT_EQ("=A1+100", sheet.Typed(2, 3));
        if (pszPath != pszSaved)
        {
            ASSERT_TRUE(sheet->SaveExcelFile(pszSaved));
        }
    }

    // Saved as read, those cells keep their formulas: the saved workbook's FORMULA records hold
    // the tokens LibreOffice wrote (check_workbooks.py reads them with Gnumeric). A cell the
    // user changed is the user's value.
    const auto formulas = [](const std::string& strPath) {
        std::map<std::pair<int, int>, Bytes> tokens;
        Bytes b = WorkbookStream(strPath);
        for (size_t i = 0; i + 4 <= b.size();)
        {
            size_t nLength = b[i + 2] | (b[i + 3] << 8);
            if (i + 4 + nLength > b.size())
                break;
            if ((b[i] | (b[i + 1] << 8)) == 0x06 && nLength >= 22)
                tokens[{b[i + 4] | (b[i + 5] << 8), b[i + 6] | (b[i + 7] << 8)}] =
                    Bytes(b.begin() + i + 4 + 22, b.begin() + i + 4 + nLength);
            i += 4 + nLength;
        }
        return tokens;
    };
    auto read = formulas("excel-in\\arrays-libreoffice.xls"), saved = formulas(pszSaved);
    for (int nCol : {2, 3, 4})
    {
        ASSERT_EQ(1u, read.count({0, nCol})) << nCol;
        ASSERT_EQ(1u, saved.count({0, nCol})) << nCol;
        EXPECT_EQ(HexOf(read[{0, nCol}]), HexOf(saved[{0, nCol}])) << nCol;
    }
    const char* const pszChanged = "excel-out\\felder-geaendert.xls";
    ::DeleteFileA(pszChanged);
    {
        FunctionSheet sheet;
        ASSERT_EQ(0, sheet.Read(pszSaved));
        sheet->SetValueRange(CGXCellRange(1, 4), "7");
        ASSERT_TRUE(sheet->SaveExcelFile(pszChanged));
    }
    saved = formulas(pszChanged);
    EXPECT_EQ(1u, saved.count({0, 2}));
    EXPECT_EQ(0u, saved.count({0, 3}));
    FunctionSheet changed;
    ASSERT_EQ(0, changed.Read(pszChanged));
    EXPECT_EQ("7", changed.Shown(1, 4));
    EXPECT_EQ("54", changed.Shown(1, 3));
}

namespace
{
// The tokens of each FORMULA record of a saved workbook, by zero-based row and column.
std::map<std::pair<int, int>, Bytes> FormulaTokensOf(const std::string& strPath)
{
    std::map<std::pair<int, int>, Bytes> tokens;
    Bytes b = WorkbookStream(strPath);
    for (size_t i = 0; i + 4 <= b.size();)
    {
        size_t nLength = b[i + 2] | (b[i + 3] << 8);
        if (i + 4 + nLength > b.size())
            break;
        if ((b[i] | (b[i + 1] << 8)) == 0x06 && nLength >= 22)
            tokens[{b[i + 4] | (b[i + 5] << 8), b[i + 6] | (b[i + 7] << 8)}] =
                Bytes(b.begin() + i + 4 + 22, b.begin() + i + 4 + nLength);
        i += 4 + nLength;
    }
    return tokens;
}
} // namespace

// A write that changes a cell that shows another program's formula as its saved value makes the
// cell the user's, whatever the value is afterwards: typed, styled, cleared (also cleared again by
// Redo), or another cell's copy or move put over it. Saved, it holds no formula; its neighbours
// keep theirs. A write that leaves the cell as it was keeps the formula: the same value typed,
// the cell's copy pasted onto it (also beside a cell the paste changes, undone and redone).
TEST(ExcelFunctions, AWriteThatChangesACellOfAKeptFormulaDropsTheFormula)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszSaved = "excel-out\\felder-beschrieben.xls";
    const CGXCellRange c1(1, 3), f3(3, 6);
    auto copy = [](CGXExcelReadWnd& g, const CGXCellRange& range) {
        g.GetParam()->m_SelectedRanges.DeleteAll();
        g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(range));
        ASSERT_TRUE(g.Copy());
    };
    struct Case
    {
        const char* what;
        bool bKept;
        std::function<void(CGXExcelReadWnd&)> write;
    } cases[] = {
        {"the same value typed", true, [&](CGXExcelReadWnd& g) { g.SetValueRange(c1, "54"); }},
        {"another value typed", false, [&](CGXExcelReadWnd& g) { g.SetValueRange(c1, "55"); }},
        {"a style set", false,
         [&](CGXExcelReadWnd& g) { g.SetStyleRange(c1, CGXStyle().SetInterior(RGB(0, 255, 0))); }},
        {"cleared", false,
         [&](CGXExcelReadWnd& g) {
             CGXRangeList ranges;
             ranges.AddTail(new CGXCellRange(c1));
             g.ClearCells(ranges, FALSE);
         }},
        {"another cell of the same value copied there", false,
         [&](CGXExcelReadWnd& g) {
             g.SetValueRange(f3, "54");
             g.GetParam()->GetData()->CopyCells(f3, 1, 3);
         }},
        {"another cell of the same value moved there", false,
         [&](CGXExcelReadWnd& g) {
             g.SetValueRange(f3, "54");
             CObject* pUndo = NULL;
             g.GetParam()->GetData()->MoveCells(f3, 1, 3, pUndo, FALSE, 0);
             delete pUndo;
         }},
        {"cleared, undone and redone", false,
         [&](CGXExcelReadWnd& g) {
             CGXRangeList ranges;
             ranges.AddTail(new CGXCellRange(c1));
             g.ClearCells(ranges, FALSE);
             ASSERT_TRUE(g.Undo());
             ASSERT_TRUE(g.Redo());
         }},
        {"its copy pasted onto it", true,
         [&](CGXExcelReadWnd& g) {
             copy(g, c1);
             g.ChangeCurrentCell(1, 3, 0x0A);
             EXPECT_TRUE(g.Paste());
         }},
        {"its copy pasted onto it beside a cell the paste changes, undone and redone", true,
         [&](CGXExcelReadWnd& g) {
             copy(g, CGXCellRange(1, 3, 2, 3));
             g.SetValueRange(CGXCellRange(2, 3), "anders");
             g.ChangeCurrentCell(1, 3, 0x0A);
             ASSERT_TRUE(g.Paste());
             EXPECT_STRNE("anders", g.GetFormulaSheet()->GetValueTextRowCol(2, 3));
             ASSERT_TRUE(g.Undo());
             EXPECT_STREQ("anders", g.GetFormulaSheet()->GetValueTextRowCol(2, 3));
             ASSERT_TRUE(g.Redo());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::DeleteFileA(pszSaved);
        {
            FunctionSheet sheet;
            ASSERT_EQ(0, sheet.Read("excel-in\\arrays-libreoffice.xls"));
            sheet->GetParam()->SetUndoEnabled(TRUE);
            c.write(*sheet.w.grid);
            ASSERT_TRUE(sheet->SaveExcelFile(pszSaved));
        }
        auto saved = FormulaTokensOf(pszSaved);
        EXPECT_EQ(c.bKept ? 1u : 0u, saved.count({0, 2}));
        if (c.bKept && saved.count({0, 2}) == 1)
        {
            EXPECT_EQ(HexOf(FormulaTokensOf("excel-in\\arrays-libreoffice.xls")[{0, 2}]),
                      HexOf(saved[{0, 2}]));
        }
        EXPECT_EQ(1u, saved.count({0, 3}));
        EXPECT_EQ(1u, saved.count({0, 4}));
    }
}

// A grid holding a workbook counts blank cells as 0, as the workbook's formulas do: a formula
// naming an empty cell shows a number, not "Error!", also once saved and read again.
TEST(ExcelFunctions, FormulasOfAWorkbookCountBlankCellsAsZero)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszSaved = "excel-out\\leere-zellen.xls";
    ::DeleteFileA(pszSaved);
    const char* const formulas[] = {"=Z900+1", "=Z900", "=Z900*2+Z901"};
    const char* const shown[] = {"1", "0", "0"};
    ROWCOL nFirst = 0;
    {
        FunctionSheet sheet;
        ASSERT_EQ(0, sheet.Read(kFixture));
        for (nFirst = 1; !sheet.Shown(nFirst, 1).empty(); nFirst++)
            ;
        for (int i = 0; i < 3; i++)
        {
            sheet->SetValueRange(CGXCellRange(nFirst + i, 2), formulas[i]);
            EXPECT_EQ(shown[i], sheet.Shown(nFirst + i, 2)) << formulas[i];
        }
        ASSERT_TRUE(sheet->SaveExcelFile(pszSaved));
    }
    FunctionSheet read;
    ASSERT_EQ(0, read.Read(pszSaved));
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(formulas[i], read.Typed(nFirst + i, 2));
        EXPECT_EQ(shown[i], read.Shown(nFirst + i, 2)) << formulas[i];
    }
}

// A save costs what the cells hold: a formula kept far down, whose saved value is empty text and
// leaves the engine no cell, is saved without a walk over the rectangle above and left of it, as
// an engine formula at the sheet's last column or corner is; one kept beyond the file's last
// column is refused as an engine formula there is, and the refusal names the file, the sheet and
// the cell, and leaves the file there as it was.
TEST(ExcelFunctions, KeptFormulasFarOutCostNoWalkOverTheSheet)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszSaved = "excel-out\\weit-draussen.xls";
    const std::vector<BYTE> bytes = {0x17, 0, 0}; // =""
    struct Case
    {
        const char* what;
        ROWCOL nCol;
        bool bEngine, bSaved;
        ROWCOL nRow = 16000;
    } cases[] = {
        {"kept at the last column", 256, false, true},
        {"kept beyond the last column", 300, false, false},
        {"kept in the first column past the last", 257, false, false},
        {"an engine formula in the first column past the last", 257, true, false},
        {"an engine formula beyond the last column", 300, true, false},
        {"an engine formula beyond the last row", 3, true, false, 65537},
        {"an engine formula at the last column", 256, true, true},
        {"an engine formula at the last corner", 256, true, true, 65536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::DeleteFileA(pszSaved);
        // The file a refused save would replace.
        const std::string strOld = "alt";
        if (!c.bSaved)
        {
            FILE* f = fopen(pszSaved, "wb");
            ASSERT_NE(nullptr, f);
            fwrite(strOld.data(), 1, strOld.size(), f);
            fclose(f);
        }
        FunctionSheet sheet;
        ASSERT_EQ(0, sheet.Read("excel-in\\arrays-libreoffice.xls"));
        ASSERT_TRUE(sheet->SetRowCount(c.nRow));
        ASSERT_TRUE(sheet->SetColCount(300));
        CGXFormulaSheet* pSheet = sheet->GetFormulaSheet();
        if (c.bEngine)
            ASSERT_TRUE(sheet->SetValueRange(CGXCellRange(c.nRow, c.nCol), "=1+1"));
        else
            pSheet->KeepForeignFormula(c.nRow, c.nCol, bytes, 0, 0);
        const unsigned long long nBefore = CGXExcelCellWriter::s_nPlacesVisited;
        testing_support::MessageBoxes boxes;
        // A table longer than a workbook is refused before anything is written, giving its rows,
        // and so is a cell past the last column, naming the cell.
        const bool bTooLong = c.nRow > 65536;
        if (!c.bSaved)
            boxes.Expect(IDOK, bTooLong ? "Die Tabelle hat 65537 Zeilen" : "Fehlerhafte Daten");
        EXPECT_EQ(c.bSaved, sheet->SaveExcelFile(pszSaved) != FALSE);
        EXPECT_EQ(0u, boxes.Pending());
        if (!c.bSaved && !boxes.Shown().empty())
        {
            const std::string said = boxes.Shown().back().text;
            EXPECT_NE(std::string::npos, said.find("weit-draussen.xls")) << said;
            const std::string strCell =
                std::string(ColumnLetters((DWORD)c.nCol - 1)) + std::to_string(c.nRow);
            const std::string strSheet =
                (LPCTSTR)CGXExcelBoundSheetTable::GetSheetNameToWrite(sheet->GetParam(), 0);
            if (!bTooLong)
            {
                EXPECT_NE(std::string::npos,
                          said.find(std::string("Die Zelle ") + strCell + " im Blatt " + strSheet + " "))
                    << said;
            }
        }
        if (!c.bSaved)
        {
            std::ifstream in(pszSaved, std::ios::binary);
            const std::string strNow((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(strOld, strNow) << "the file is left as it was";
        }
        EXPECT_LT(CGXExcelCellWriter::s_nPlacesVisited - nBefore, 1000ull);
        if (c.bSaved)
        {
            EXPECT_EQ(1u, FormulaTokensOf(pszSaved).count({(int)c.nRow - 1, (int)c.nCol - 1}));
        }
    }
}

// A formula kept as read follows lines inserted and removed before it and before the cells it
// names, as an engine formula does: saved, it names the same cells in their new places. Cut and
// pasted, it goes with its cell; emptied or pasted over, Undo gives it back.
// A kept formula the engine also computes, one of whose named cells is written over by a cell cut
// and pasted there: what it named is gone, as for the engine's formula, so the kept bytes go. A
// later change that moves kept formulas (a row inserted, its own cell cut and pasted) does not
// bring them back.
TEST(ExcelFunctions, AKeptFormulaWhoseNamedCellIsWrittenOverStaysDropped)
{
    const struct
    {
        const char* what;
        std::function<BOOL(CGXExcelReadWnd&, ROWCOL, ROWCOL)> change; // at the kept formula's cell
        int nRows, nCols;                                             // where that cell goes
    } cases[] = {
        {"a row inserted above", [](CGXExcelReadWnd& g, ROWCOL, ROWCOL) { return g.InsertRows(1, 1); }, 1, 0},
        {"a row removed above",
         [](CGXExcelReadWnd& g, ROWCOL nRow, ROWCOL) { return nRow > 1 && g.RemoveRows(1, 1); }, -1, 0},
        {"its own cell cut and pasted two columns on",
         [](CGXExcelReadWnd& g, ROWCOL nRow, ROWCOL nCol) {
             CObject* pUndo = NULL;
             BOOL b = g.GetParam()->GetData()->MoveCells(CGXCellRange(nRow, nCol), nRow, nCol + 2, pUndo,
                                                         FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FunctionSheet sheet;
        ASSERT_EQ(0, sheet.Read(kFixture));
        CGXFormulaSheet* pData = sheet->GetFormulaSheet();
        ASSERT_NE(nullptr, pData);
        // The first kept formula the engine computes that names a cell in its first words.
        ROWCOL nRow = 0, nCol = 0, nNamedRow = 0, nNamedCol = 0;
        for (const auto& place : pData->GetForeignFormulaPlaces())
        {
            const std::string strTyped = sheet.Typed(place.first, place.second);
            char szCol[3] = "";
            unsigned nNamed = 0;
            if (strTyped.size() < 2 || strTyped[0] != '=' ||
                sscanf(strTyped.c_str() + 1, "%2[A-Z]%u", szCol, &nNamed) != 2 || szCol[1] != 0 ||
                nNamed == 0)
                continue;
            nRow = place.first;
            nCol = place.second;
            nNamedRow = nNamed;
            nNamedCol = (ROWCOL)(szCol[0] - 'A' + 1);
            break;
        }
        ASSERT_NE(0u, nRow) << "a kept formula the engine computes";
        ASSERT_NE(nullptr, pData->GetForeignFormula(nRow, nCol));
        CObject* pUndo = NULL;
        ASSERT_TRUE(pData->MoveCells(CGXCellRange(60000, 200), nNamedRow, nNamedCol, pUndo, FALSE, 0));
        delete pUndo;
        EXPECT_EQ(nullptr, pData->GetForeignFormula(nRow, nCol)) << sheet.Typed(nRow, nCol);
        ASSERT_TRUE(c.change(*sheet.w.grid, nRow, nCol));
        EXPECT_EQ(nullptr, pData->GetForeignFormula(nRow + c.nRows, nCol + c.nCols))
            << sheet.Typed(nRow + c.nRows, nCol + c.nCols);
    }
}

// The grid's own cut of the cell in column B of row nRow and paste onto I5, in the area H1:I5 it
// names: the bytes go with the cell, and an Undo must give them back as read, though moving back
// from I5 would cut the area.
static BOOL CutOntoNamedCells(CGXExcelReadWnd& g, ROWCOL nRow)
{
    g.GetParam()->SetUndoEnabled(TRUE);
    g.GetParam()->m_SelectedRanges.DeleteAll();
    g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nRow, 2));
    if (!g.Cut())
        return FALSE;
    g.GetParam()->m_SelectedRanges.DeleteAll();
    g.ChangeCurrentCell(5, 9, 0x0A);
    return g.Paste();
}

TEST(ExcelFunctions, KeptFormulasFollowInsertedAndRemovedLines)
{
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszSaved = "excel-out\\zeilen-eingefuegt.xls";
    // The first formula over H1:I5, SUM(H1:I5), which the engine computes too.
    const std::string strArea = "0000040007c008c0";
    std::pair<int, int> at(-1, -1);
    std::string strRead;
    for (const auto& kept : FormulaTokensOf(kFixture))
        if (kept.first.second == 1 && HexOf(kept.second, 1000).find(strArea) != std::string::npos)
        {
            at = kept.first;
            strRead = HexOf(kept.second, 1000);
            break;
        }
    ASSERT_GE(at.first, 0);
    // The first lookup guard over H1:I5 (the area twice), which LibreOffice reads back from the
    // workbooks left after an edit of it (check_workbooks.py, KEPT_EDITS).
    ROWCOL nGuard = 0;
    std::string strGuardRead;
    for (const auto& kept : FormulaTokensOf(kFixture))
    {
        const std::string strHex = HexOf(kept.second, 1000);
        const size_t nFirst = strHex.find(strArea);
        if (kept.first.second == 1 && nFirst != std::string::npos &&
            strHex.find(strArea, nFirst + strArea.size()) != std::string::npos)
        {
            nGuard = (ROWCOL)kept.first.first + 1;
            strGuardRead = strHex;
            break;
        }
    }
    ASSERT_NE(0u, nGuard);
    // The grid's own copy of a block, its first cell going nRows below and nCols on from the guard.
    auto copyGuard = [&](CGXExcelReadWnd& g, const CGXCellRange& from, long nRows, long nCols) {
        g.GetParam()->SetUndoEnabled(TRUE);
        return g.CopyCells(from, (ROWCOL)((long)nGuard + nRows), (ROWCOL)(2 + nCols));
    };
    // The grid's own copy or cut of the guard and its paste nCols columns on.
    auto pasteGuard = [&](CGXExcelReadWnd& g, BOOL bCut, ROWCOL nCols, BOOL bUndo = TRUE) {
        g.GetParam()->SetUndoEnabled(bUndo);
        g.GetParam()->m_SelectedRanges.DeleteAll();
        g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nGuard, 2));
        if (!(bCut ? g.Cut() : g.Copy()))
            return FALSE;
        g.GetParam()->m_SelectedRanges.DeleteAll();
        g.ChangeCurrentCell(nGuard, 2 + nCols, 0x0A);
        return g.Paste();
    };
    // Two columns on from the guard, another guard that shows the same value, over K1:L5: the
    // guard's copy with other bytes kept, so that a paste of the guard there changes no cell, only
    // the kept formula.
    auto keepOtherGuard = [&](CGXExcelReadWnd& g) {
        if (!g.CopyCells(CGXCellRange(nGuard, 2), nGuard, 4))
            return FALSE;
        std::string strOther = strGuardRead;
        for (size_t n = strOther.find(strArea); n != std::string::npos; n = strOther.find(strArea, n + 1))
            strOther.replace(n, strArea.size(), "000004000ac00bc0");
        g.GetFormulaSheet()->KeepForeignFormula(nGuard, 4, HexBytes(strOther.c_str()), 5, 11);
        return TRUE;
    };
    // Two columns on from the guard, a plain cell that shows the same value and keeps no formula:
    // the guard's copy carrying none, made before the steps that are undone, so that a paste of the
    // guard there changes no cell, only what the cell keeps.
    auto keepPlainValue = [&](CGXExcelReadWnd& g) {
        g.GetParam()->SetUndoEnabled(FALSE);
        CGXFormulaSheet* pSheet = g.GetFormulaSheet();
        const CGXForeignFormulaRewriter* pRewriter = pSheet->GetForeignRewriter();
        pSheet->SetForeignRewriter(NULL);
        const BOOL bCopied = g.CopyCells(CGXCellRange(nGuard, 2), nGuard, 4);
        pSheet->SetForeignRewriter(pRewriter);
        return bCopied && g.GetFormulaSheet()->GetForeignFormula(nGuard, 4) == NULL;
    };
    // The change made in a grid over a document, which it marks changed or not as bMarked.
    auto marksDocument = [&](CGXExcelReadWnd& g, bool bMarked, const std::function<BOOL()>& change) {
        CDocument doc;
        CDocument* pOld = g.m_pGridDoc;
        g.m_pGridDoc = &doc;
        g.SetHintsEnabled(TRUE);
        const BOOL bDone = change();
        g.SetHintsEnabled(FALSE);
        g.m_pGridDoc = pOld;
        return bDone && (doc.IsModified() != FALSE) == bMarked;
    };
    // A paste that makes no undo step.
    auto makesNoStep = [&](CGXExcelReadWnd& g, const std::function<BOOL()>& change) {
        const INT_PTR nSteps = g.GetParam()->GetUndoList().GetCount();
        return change() && g.GetParam()->GetUndoList().GetCount() == nSteps;
    };
    // The plain cell shows the guard's value still.
    auto showsGuardValue = [&](CGXExcelReadWnd& g) {
        CGXFormulaSheet* pData = g.GetFormulaSheet();
        return pData->GetValueTextRowCol(nGuard, 4) == pData->GetValueTextRowCol(nGuard, 2);
    };
    struct Case
    {
        const char* what;
        std::function<BOOL(CGXExcelReadWnd&)> change;
        int nRows, nCols;    // how far the formula's cell moves
        const char* pszArea; // H1:I5 in its new place; NULL: the kept bytes are dropped
        bool bGuard = false; // the lookup guard moves and names H1:I5 (twice), not the first formula
        // The workbook left in excel-out after the edit, for LibreOffice to read.
        const char* pszLeft = nullptr;
        // The kept bytes dropped: the engine's own formula saved in the cell; NULL: none (the
        // engine does not compute the lookup guard, whose cell then holds a value or nothing).
        const char* pszEngine = nullptr;
    } cases[] = {
        {"a row inserted above", [](CGXExcelReadWnd& g) { return g.InsertRows(1, 1); }, 1, 0,
         "0100050007c008c0", false, "formeln-zeile-oben.xls"},
        {"a column inserted before", [](CGXExcelReadWnd& g) { return g.InsertCols(1, 1); }, 0, 1,
         "0000040008c009c0"},
        {"two rows inserted above, one removed",
         [](CGXExcelReadWnd& g) { return g.InsertRows(1, 2) && g.RemoveRows(1, 1); }, 1, 0,
         "0100050007c008c0"},
        {"two rows inserted above, both removed: it names the first row after them",
         [](CGXExcelReadWnd& g) { return g.InsertRows(1, 2) && g.RemoveRows(1, 2); }, 0, 0,
         "0000040007c008c0"},
        {"the rows it names moved among themselves",
         [&](CGXExcelReadWnd& g) { return at.first >= 5 && g.MoveRows(1, 4, 2); }, 0, 0, "0000040007c008c0"},
        {"the rows it names sorted among themselves",
         [&](CGXExcelReadWnd& g) {
             CDWordArray order;
             order.SetSize(5);
             for (int i = 0; i < 5; i++)
                 order[i] = (DWORD)(4 - i);
             return at.first >= 5 && g.GetParam()->GetData()->ReorderRows(order, 1);
         },
         0, 0, "0000040007c008c0"},
        {"a column removed before the named cells",
         [](CGXExcelReadWnd& g) { return g.GetParam()->GetData()->RemoveCols(5, 5); }, 0, 0,
         "0000040006c007c0", false, "formeln-spalte-entfernt.xls"},
        {"a lookup guard cut and pasted two columns on",
         [&](CGXExcelReadWnd& g) { return pasteGuard(g, TRUE, 2); }, 0, 2, "0000040007c008c0", true,
         "formeln-ausgeschnitten.xls"},
        {"a lookup guard's copy pasted onto it", [&](CGXExcelReadWnd& g) { return pasteGuard(g, FALSE, 0); },
         0, 0, "0000040007c008c0", true, "formeln-auf-sich-kopiert.xls"},
        {"a lookup guard's copy pasted onto it, leaving the document unchanged",
         [&](CGXExcelReadWnd& g) { return marksDocument(g, false, [&] { return pasteGuard(g, FALSE, 0); }); },
         0, 0, "0000040007c008c0", true},
        {"a lookup guard copied two columns on",
         [&](CGXExcelReadWnd& g) { return copyGuard(g, CGXCellRange(nGuard, 2), 0, 2); }, 0, 2,
         "0000040009c00ac0", true, "formeln-kopiert.xls"},
        {"a lookup guard's copy pasted two columns on",
         [&](CGXExcelReadWnd& g) { return pasteGuard(g, FALSE, 2); }, 0, 2, "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on, undone and redone",
         [&](CGXExcelReadWnd& g) { return pasteGuard(g, FALSE, 2) && g.Undo() && g.Redo(); }, 0, 2,
         "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on, then undone",
         [&](CGXExcelReadWnd& g) { return pasteGuard(g, FALSE, 2) && g.Undo(); }, 0, 2, nullptr, true},
        {"a lookup guard's copy pasted two columns on onto another guard showing the same value",
         [&](CGXExcelReadWnd& g) { return keepOtherGuard(g) && pasteGuard(g, FALSE, 2); }, 0, 2,
         "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto another guard showing the same value, marking the "
         "document changed",
         [&](CGXExcelReadWnd& g) {
             return keepOtherGuard(g) && marksDocument(g, true, [&] { return pasteGuard(g, FALSE, 2); });
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto another guard showing the same value, undo off",
         [&](CGXExcelReadWnd& g) {
             return keepOtherGuard(g) && makesNoStep(g, [&] { return pasteGuard(g, FALSE, 2, FALSE); });
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto another guard showing the same value, then undone",
         [&](CGXExcelReadWnd& g) { return keepOtherGuard(g) && pasteGuard(g, FALSE, 2) && g.Undo(); }, 0, 2,
         "000004000ac00bc0", true},
        {"a lookup guard's copy pasted two columns on onto another guard showing the same value, undone and "
         "redone",
         [&](CGXExcelReadWnd& g) {
             return keepOtherGuard(g) && pasteGuard(g, FALSE, 2) && g.Undo() && g.Redo();
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto a plain cell showing the same value",
         [&](CGXExcelReadWnd& g) { return keepPlainValue(g) && pasteGuard(g, FALSE, 2); }, 0, 2,
         "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto a plain cell showing the same value, then undone",
         [&](CGXExcelReadWnd& g) {
             return keepPlainValue(g) && pasteGuard(g, FALSE, 2) && g.Undo() && showsGuardValue(g);
         },
         0, 2, nullptr, true},
        {"a lookup guard's copy pasted two columns on onto a plain cell showing the same value, undone and "
         "redone",
         [&](CGXExcelReadWnd& g) {
             return keepPlainValue(g) && pasteGuard(g, FALSE, 2) && g.Undo() && g.Redo() &&
                    showsGuardValue(g);
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard's copy pasted two columns on onto a plain cell showing the same value, undone, "
         "redone "
         "and undone again",
         [&](CGXExcelReadWnd& g) {
             return keepPlainValue(g) && pasteGuard(g, FALSE, 2) && g.Undo() && g.Redo() && g.Undo() &&
                    showsGuardValue(g);
         },
         0, 2, nullptr, true},
        {"a lookup guard's copy pasted two columns on after a value was typed into the guard",
         [&](CGXExcelReadWnd& g) {
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nGuard, 2));
             if (!g.Copy() || !g.SetValueRange(CGXCellRange(nGuard, 2), "7"))
                 return FALSE;
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.ChangeCurrentCell(nGuard, 4, 0x0A);
             return g.Paste();
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard copied onto itself",
         [&](CGXExcelReadWnd& g) { return copyGuard(g, CGXCellRange(nGuard, 2), 0, 0); }, 0, 0,
         "0000040007c008c0", true},
        {"a lookup guard copied two rows down and a column on, with the cell before it",
         [&](CGXExcelReadWnd& g) { return copyGuard(g, CGXCellRange(nGuard, 1, nGuard, 2), 2, 0); }, 2, 1,
         "0200060008c009c0", true},
        {"a lookup guard copied two columns on, undone and redone",
         [&](CGXExcelReadWnd& g) {
             return copyGuard(g, CGXCellRange(nGuard, 2), 0, 2) && g.Undo() && g.Redo();
         },
         0, 2, "0000040009c00ac0", true},
        {"a lookup guard copied to the first row: H1 would leave the sheet",
         [&](CGXExcelReadWnd& g) { return copyGuard(g, CGXCellRange(nGuard, 2), 1 - (long)nGuard, 0); },
         1 - (int)nGuard, 0, nullptr, true},
        {"the cell above copied onto a lookup guard, then undone",
         [&](CGXExcelReadWnd& g) { return copyGuard(g, CGXCellRange(nGuard - 1, 2), 0, 0) && g.Undo(); }, 0,
         0, "0000040007c008c0", true},
        {"the cell above copied onto a lookup guard, undone, redone and undone again",
         [&](CGXExcelReadWnd& g) {
             return copyGuard(g, CGXCellRange(nGuard - 1, 2), 0, 0) && g.Undo() && g.Redo() && g.Undo();
         },
         0, 0, "0000040007c008c0", true},
        {"a lookup guard cleared, then the clearing undone",
         [&](CGXExcelReadWnd& g) {
             CGXRangeList ranges;
             ranges.AddTail(new CGXCellRange(nGuard, 2));
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.ClearCells(ranges, FALSE) && g.Undo();
         },
         0, 0, "0000040007c008c0", true, "formeln-geloescht-rueckgaengig.xls"},
        {"a row inserted above, then undone",
         [](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.InsertRows(1, 1) && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"rows removed through the last of the named cells, then undone",
         [](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.RemoveRows(5, 6) && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"rows removed through the last of the named cells, undone and redone",
         [](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.RemoveRows(5, 6) && g.Undo() && g.Redo();
         },
         -2, 0, nullptr, false, nullptr, "250000030007c008c042010400"},
        {"rows removed through the last of the named cells, undone, redone and undone again",
         [](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.RemoveRows(5, 6) && g.Undo() && g.Redo() && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"its row moved to the top",
         [&](CGXExcelReadWnd& g) {
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             return nRow > 5 && g.MoveRows(nRow, nRow, 1);
         },
         -at.first, 0, "0100050007c008c0"},
        {"the rows it names moved below it",
         [&](CGXExcelReadWnd& g) { return at.first >= 5 && at.first < 20 && g.MoveRows(1, 5, 21); }, -5, 0,
         "1400180007c008c0"},
        {"the rows it names moved below it, then undone",
         [&](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return at.first >= 5 && at.first < 20 && g.MoveRows(1, 5, 21) && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"its row and the one above moved down one onto themselves",
         [&](CGXExcelReadWnd& g) {
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             return nRow > 7 && g.MoveRows(nRow - 1, nRow, nRow);
         },
         1, 0, "0000040007c008c0"},
        {"the columns it names moved before it", [](CGXExcelReadWnd& g) { return g.MoveCols(8, 9, 1); }, 0, 2,
         "0000040000c001c0"},
        {"its row and the first sorted into each other's place",
         [&](CGXExcelReadWnd& g) {
             CDWordArray order;
             order.SetSize(at.first + 1);
             for (int i = 0; i <= at.first; i++)
                 order[i] = (DWORD)i;
             order[0] = (DWORD)at.first;
             order[at.first] = 0;
             return g.GetParam()->GetData()->ReorderRows(order, 1);
         },
         -at.first, 0, "0000040007c008c0"},
        {"the cell cut and pasted two columns on",
         [&](CGXExcelReadWnd& g) {
             CObject* pUndo = NULL;
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             BOOL b = g.GetParam()->GetData()->MoveCells(CGXCellRange(nRow, 2), nRow, 4, pUndo, FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 2, "0000040007c008c0"},
        {"the cell and the one before cut and pasted two columns on",
         [&](CGXExcelReadWnd& g) {
             CObject* pUndo = NULL;
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             BOOL b =
                 g.GetParam()->GetData()->MoveCells(CGXCellRange(nRow, 1, nRow, 2), nRow, 3, pUndo, FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 2, "0000040007c008c0"},
        {"the cell cut with the cells it names and pasted three columns on",
         [&](CGXExcelReadWnd& g) {
             CObject* pUndo = NULL;
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             BOOL b = g.GetParam()->GetData()->MoveCells(CGXCellRange(1, 2, std::max<ROWCOL>(nRow, 5), 9), 1,
                                                         5, pUndo, FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 3, "000004000ac00bc0"},
        {"the cells it names cut and pasted three columns on",
         [&](CGXExcelReadWnd& g) {
             CObject* pUndo = NULL;
             BOOL b = g.GetParam()->GetData()->MoveCells(CGXCellRange(1, 8, 5, 9), 1, 11, pUndo, FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 0, "000004000ac00bc0"},
        {"the cells it names written over by a block pasted there",
         [&](CGXExcelReadWnd& g) {
             CObject* pUndo = NULL;
             BOOL b = g.GetParam()->GetData()->MoveCells(CGXCellRange(1, 20, 5, 21), 1, 8, pUndo, FALSE, 0);
             delete pUndo;
             return b;
         },
         0, 0, nullptr, false, nullptr, "250000040007c008c042010400"},
        {"the cell cut and pasted onto the cells it names, then undone",
         [&](CGXExcelReadWnd& g) { return CutOntoNamedCells(g, (ROWCOL)at.first + 1) && g.Undo(); }, 0, 0,
         "0000040007c008c0"},
        {"the cell cut and pasted onto the cells it names, undone, redone and undone again",
         [&](CGXExcelReadWnd& g) {
             return CutOntoNamedCells(g, (ROWCOL)at.first + 1) && g.Undo() && g.Redo() && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"the cell cleared, then the clearing undone",
         [&](CGXExcelReadWnd& g) {
             CGXRangeList ranges;
             ranges.AddTail(new CGXCellRange((ROWCOL)at.first + 1, 2));
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.ClearCells(ranges, FALSE) && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"the cell cleared, undone, redone and undone again",
         [&](CGXExcelReadWnd& g) {
             CGXRangeList ranges;
             ranges.AddTail(new CGXCellRange((ROWCOL)at.first + 1, 2));
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.ClearCells(ranges, FALSE) && g.Undo() && g.Redo() && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"a value typed into the cell, then undone",
         [&](CGXExcelReadWnd& g) {
             g.GetParam()->SetUndoEnabled(TRUE);
             return g.SetValueRange(CGXCellRange((ROWCOL)at.first + 1, 2), "7") && g.Undo();
         },
         0, 0, "0000040007c008c0"},
        {"the cell beside pasted over it, then the paste undone",
         [&](CGXExcelReadWnd& g) -> BOOL {
             const ROWCOL nRow = (ROWCOL)at.first + 1;
             g.GetParam()->SetUndoEnabled(TRUE);
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nRow, 1));
             if (!g.Copy())
                 return FALSE;
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.ChangeCurrentCell(nRow, 2, 0x0A);
             return g.Paste() && g.Undo();
         },
         0, 0, "0000040007c008c0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string strSaved = c.pszLeft ? std::string("excel-out\\") + c.pszLeft : pszSaved;
        ::DeleteFileA(strSaved.c_str());
        {
            FunctionSheet sheet;
            ASSERT_EQ(0, sheet.Read(kFixture));
            // Room at the end, so that the lines moved on stay on the file's sheet.
            ASSERT_TRUE(sheet->GetParam()->GetData()->RemoveRows(65535, 65536));
            ASSERT_TRUE(sheet->GetParam()->GetData()->RemoveCols(256, 256));
            ASSERT_TRUE(c.change(*sheet.w.grid));
            ASSERT_TRUE(sheet->SaveExcelFile(strSaved.c_str()));
        }
        auto saved = FormulaTokensOf(strSaved);
        const std::pair<int, int> from = c.bGuard ? std::make_pair((int)nGuard - 1, 1) : at;
        const std::string& strFrom = c.bGuard ? strGuardRead : strRead;
        auto it = saved.find({from.first + c.nRows, from.second + c.nCols});
        if (c.pszArea == nullptr)
        {
            if (c.pszEngine == nullptr)
                EXPECT_TRUE(it == saved.end()) << HexOf(it->second, 1000);
            else if (it == saved.end())
                ADD_FAILURE() << "no formula saved";
            else
                EXPECT_EQ(c.pszEngine, HexOf(it->second, 1000));
            continue;
        }
        ASSERT_TRUE(it != saved.end());
        std::string strWant = strFrom;
        for (size_t n = strWant.find(strArea); n != std::string::npos; n = strWant.find(strArea, n + 1))
            strWant.replace(n, strArea.size(), c.pszArea);
        EXPECT_EQ(strWant, HexOf(it->second, 1000));
    }
}

// Undo of a line change gives back every kept formula of the sheet as it stood before, and Redo
// as the change left it: none goes missing, and none turns up in a cell that another line's cell
// moved into. What the Undo gives back stays given back through the next step and its Undo, be
// that the Redo or a value typed elsewhere.
TEST(ExcelFunctions, UndoAndRedoOfLineChangesGiveBackTheKeptFormulas)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    OleEnd oleEnd;
    const struct
    {
        const char* what;
        std::function<BOOL(CGXExcelReadWnd&)> change;
        bool bPastTheEnd = false; // a formula kept that names a row past the sheet's end
        // SUM(A$1:B$65536) kept too, columns A:B of the file: it stays A:B, and the change leaves
        // the formula as shown here, saved so, standing nMoved rows on.
        const char* pszToTheLastRow = nullptr;
        int nMoved = 0;
        // Kept formulas at GW51:GW52 whose saved results are #DIV/0! and #VALUE!: they stay
        // those error values, not the text the grid shows for an error.
        bool bErrors = false;
        // SUM(A1:IV1) kept too, row 1 of the file, left by the change as shown here, saved so,
        // standing one column on.
        const char* pszWholeRow = nullptr;
        // The first row of the area kept with pszToTheLastRow, SUM(A$n:B$65536).
        int nAreaFirst = 1;
    } cases[] = {
        {"a row inserted above", [](CGXExcelReadWnd& g) { return g.InsertRows(1, 1); }},
        {"the first row removed", [](CGXExcelReadWnd& g) { return g.RemoveRows(1, 1); }},
        {"rows removed in the middle", [](CGXExcelReadWnd& g) { return g.RemoveRows(5, 6); }},
        {"rows moved down", [](CGXExcelReadWnd& g) { return g.MoveRows(1, 5, 21); }},
        {"rows moved down one onto themselves", [](CGXExcelReadWnd& g) { return g.MoveRows(3, 5, 4); }},
        {"rows moved up one", [](CGXExcelReadWnd& g) { return g.MoveRows(3, 5, 2); }},
        // A formula kept where the engine holds no cell names a row past the sheet's end: a paste
        // adds that row, and its Undo removes it again.
        {"a block pasted that adds rows at the end",
         [](CGXExcelReadWnd& g) {
             const ROWCOL nRows = g.GetRowCount();
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 8, 3, 9));
             if (!g.Copy())
                 return FALSE;
             g.GetParam()->m_SelectedRanges.DeleteAll();
             g.ChangeCurrentCell(nRows, 8, 0x0A);
             return (BOOL)(g.Paste() && g.GetRowCount() == nRows + 2);
         },
         true},
        {"a row inserted above an area reaching the last row",
         [](CGXExcelReadWnd& g) { return g.InsertRows(1, 1); }, false, "=SUM(A$1..B$65536)", 1},
        {"rows removed below the first of an area reaching the last row",
         [](CGXExcelReadWnd& g) { return g.RemoveRows(2, 4); }, false, "=SUM(A$1..B$65536)", -3},
        {"rows removed at the top of an area reaching the last row",
         [](CGXExcelReadWnd& g) { return g.RemoveRows(1, 3); }, false, "=SUM(A$1..B$65536)", -3},
        {"a column inserted at A before a whole row", [](CGXExcelReadWnd& g) { return g.InsertCols(1, 1); },
         false, nullptr, 0, false, "=SUM(A1..IV1)"},
        {"rows moved up into an area reaching the last row",
         [](CGXExcelReadWnd& g) { return g.MoveRows(5, 6, 2); }, false, "=SUM(A$5..B$65536)", 0, false,
         nullptr, 3},
        // Two steps undone: the copy's Undo inside the change, the insertion's after it. The
        // block holds lookups whose saved result is #N/A.
        {"a row inserted, then a block copied onto itself and that undone",
         [](CGXExcelReadWnd& g) {
             return (BOOL)(g.InsertRows(1, 1) && g.CopyCells(CGXCellRange(1, 1, 231, 3), 1, 1) && g.Undo());
         }},
        {"a row inserted, then a block of saved errors copied onto itself and that undone",
         [](CGXExcelReadWnd& g) {
             return (BOOL)(g.InsertRows(1, 1) && g.CopyCells(CGXCellRange(51, 205, 52, 205), 51, 205) &&
                           g.Undo());
         },
         false, nullptr, 0, true},
    };
    // Each kept formula's place and bytes, as a save would find them.
    auto keptOf = [](CGXFormulaSheet* pData) {
        std::map<std::pair<ROWCOL, ROWCOL>, std::vector<BYTE>> kept;
        for (const auto& place : pData->GetForeignFormulaPlaces())
            if (const std::vector<BYTE>* pBytes = pData->GetForeignFormula(place.first, place.second))
                kept[place] = *pBytes;
        return kept;
    };
    // SUM(A6:A30) kept at row 30 of column GR: moving rows 1 to 5 below row 20 makes it A1:A25,
    // which moving them back leaves as it is; only what the move kept gives back A6:A30.
    const ROWCOL nOwnRow = 30, nOwnCol = 200;
    const std::vector<BYTE> own = {0x25, 5, 0, 29, 0, 0, 0xC0, 0, 0xC0, 0x42, 1, 4, 0};
    for (const auto& c : cases)
        for (BOOL bRedo : {TRUE, FALSE})
        {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(bRedo ? "then Redo" : "then a value typed elsewhere");
            FunctionSheet sheet;
            ASSERT_EQ(0, sheet.Read(kFixture));
            CGXFormulaSheet* pData = sheet->GetFormulaSheet();
            ASSERT_NE(nullptr, pData);
            ASSERT_TRUE(pData->RemoveRows(65535, 65536));
            if (c.bPastTheEnd) // H65536*2, its saved value empty text
                pData->KeepForeignFormula(40, 20, {0x44, 0xFF, 0xFF, 0x07, 0xC0, 0x1E, 2, 0, 0x05}, 65536, 7);
            ASSERT_TRUE(sheet->SetValueRange(CGXCellRange(nOwnRow, nOwnCol), "=SUM(A6:A30)"));
            pData->KeepForeignFormula(nOwnRow, nOwnCol, own, nOwnRow, 0);
            if (c.bErrors) // 1/0 and 1+"x"
            {
                ASSERT_TRUE(pData->SetErrorRowCol(50, 205, GX_ERR_DIVZERO));
                pData->KeepForeignFormula(50, 205, {0x1E, 1, 0, 0x1E, 0, 0, 0x06}, 0, 0);
                ASSERT_TRUE(pData->SetErrorRowCol(51, 205, GX_ERR_BADARGTYPE));
                pData->KeepForeignFormula(51, 205, {0x1E, 1, 0, 0x17, 1, 0, 'x', 0x03}, 0, 0);
            }
            const std::string strAreaFirst = std::to_string(c.nAreaFirst);
            if (c.pszToTheLastRow != nullptr) // SUM(A$n:B$65536)
            {
                ASSERT_TRUE(sheet->SetValueRange(CGXCellRange(nOwnRow + 5, nOwnCol),
                                                 ("=SUM(A$" + strAreaFirst + ":B$65536)").c_str()));
                pData->KeepForeignFormula(
                    nOwnRow + 5, nOwnCol,
                    {0x25, (BYTE)(c.nAreaFirst - 1), 0, 0xFF, 0xFF, 0, 0x40, 1, 0x40, 0x42, 1, 4, 0}, 65536,
                    1);
            }
            if (c.pszWholeRow != nullptr) // SUM(A1:IV1)
            {
                // The fixture's last column goes first, as its last rows do: a column inserted
                // would push its cells off the workbook's sheet.
                ASSERT_TRUE(pData->RemoveCols(256, 256));
                ASSERT_TRUE(sheet->SetValueRange(CGXCellRange(nOwnRow + 6, nOwnCol), "=SUM(A1:IV1)"));
                pData->KeepForeignFormula(nOwnRow + 6, nOwnCol,
                                          {0x25, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xC0, 0x42, 1, 4, 0}, 1, 255);
            }
            sheet->GetParam()->SetUndoEnabled(TRUE);
            const auto read = keptOf(pData);
            ASSERT_EQ(1u, read.count({nOwnRow, nOwnCol}));
            ASSERT_TRUE(c.change(*sheet.w.grid));
            const auto changed = keptOf(pData);
            if (c.bErrors)
                for (ROWCOL nRow : {51, 52})
                {
                    GX_CELL* pCell = sheet.Cell(nRow, 205);
                    ASSERT_NE(nullptr, pCell);
                    EXPECT_EQ(GX_CELLVALUE_ERROR, pCell->ValueKind()) << "row " << nRow;
                    EXPECT_EQ(1u, changed.count({nRow, 205})) << "row " << nRow;
                }
            if (c.pszToTheLastRow != nullptr)
            {
                const ROWCOL nAt = nOwnRow + 5 + c.nMoved;
                EXPECT_EQ(c.pszToTheLastRow, sheet.Typed(nAt, nOwnCol));
                // Saved and read back, the workbook holds the formula as shown.
                const char* const pszSaved = "excel-out\\bis-zur-letzten-zeile.xls";
                ::DeleteFileA(pszSaved);
                ASSERT_TRUE(sheet->SaveExcelFile(pszSaved));
                FunctionSheet saved;
                ASSERT_EQ(0, saved.Read(pszSaved));
                EXPECT_EQ(c.pszToTheLastRow, saved.Typed(nAt, nOwnCol)) << "saved and read back";
                EXPECT_EQ(1u, changed.count({nAt, nOwnCol})) << "kept";
            }
            if (c.pszWholeRow != nullptr)
            {
                EXPECT_EQ(c.pszWholeRow, sheet.Typed(nOwnRow + 6, nOwnCol + 1));
                EXPECT_EQ(1u, changed.count({nOwnRow + 6, nOwnCol + 1})) << "kept";
                const char* const pszSaved = "excel-out\\ganze-zeile.xls";
                ::DeleteFileA(pszSaved);
                ASSERT_TRUE(sheet->SaveExcelFile(pszSaved));
                FunctionSheet saved;
                ASSERT_EQ(0, saved.Read(pszSaved));
                EXPECT_EQ(c.pszWholeRow, saved.Typed(nOwnRow + 6, nOwnCol + 1)) << "saved and read back";
            }
            ASSERT_TRUE(sheet->Undo());
            EXPECT_TRUE(read == keptOf(pData)) << "after Undo";
            if (bRedo)
            {
                ASSERT_TRUE(sheet->Redo());
                EXPECT_TRUE(changed == keptOf(pData)) << "after Redo";
            }
            else
                ASSERT_TRUE(sheet->SetValueRange(CGXCellRange(40, 210), "7"));
            ASSERT_TRUE(sheet->Undo());
            EXPECT_TRUE(read == keptOf(pData)) << "after the second Undo";
            EXPECT_EQ("=SUM(A6..A30)", sheet.Typed(nOwnRow, nOwnCol));
            if (c.pszToTheLastRow != nullptr)
            {
                EXPECT_EQ("=SUM(A$" + strAreaFirst + "..B$65536)", sheet.Typed(nOwnRow + 5, nOwnCol));
            }
            if (c.pszWholeRow != nullptr)
            {
                EXPECT_EQ("=SUM(A1..IV1)", sheet.Typed(nOwnRow + 6, nOwnCol));
            }
        }
}
