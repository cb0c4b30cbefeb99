// A grid window switched to formulas: stores, recalculated texts, structure changes and range
// names through the grid.
#include "FormulaTestSupport.h"
#include "OwnGridWindow.h"
#include "grid/factory/ControlFactory.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridWnd.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/features/CommandFactory.h"
#include "TestSupport.h"
#include "afxwin.h"
#include <functional>
#include <string>
#include <vector>

namespace
{
class CFormulaTestApp : public CWinApp
{
  public:
    CFormulaTestApp() : CWinApp(_T("HelvonFormulaTest"))
    {
    }
};
CFormulaTestApp theApp;

class FormulaGridTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!GXGetAppData()->m_bInitDone)
            InitGridLibraryWithDefaultFactory();
        formula_test::InstallTestFunctions();
        m_parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), _T("Formeln"),
                          WS_POPUP | WS_VISIBLE, CRect(30, 30, 430, 330), NULL, 0);
        m_grid.EnableFormulaEngine();
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 100));
        m_grid.OnGridInitialUpdate();
        m_grid.SetRowCount(20);
        m_grid.SetColCount(5);
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void Number(ROWCOL r, ROWCOL c, double d)
    {
        CGXStyle s;
        s.SetNumberValue(d);
        ASSERT_TRUE(m_grid.SetStyleRange(CGXCellRange(r, c), s));
    }
    CString Shown(ROWCOL r, ROWCOL c)
    {
        return m_grid.GetStoredValueText(r, c);
    }
    CString Expression(ROWCOL r, ROWCOL c)
    {
        CGXStyle s;
        m_grid.GetStyleRowCol(r, c, s, gxCopy, 1);
        return s.GetValue();
    }
    CWnd m_parent;
    CGXGridWnd m_grid;
};
} // namespace

TEST_F(FormulaGridTest, StoresFormulasAndShowsRecalculatedTexts)
{
    ASSERT_TRUE(m_grid.GetFormulaSheet() != NULL);
    EXPECT_TRUE(GXGetAppData()->m_bFormulaEngine);
    Number(1, 1, 2);
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(1, 2), "=A1*3", gxOverride, 1));
    EXPECT_EQ(CString("6"), Shown(1, 2));
    EXPECT_EQ(CString("=A1*3"), Expression(1, 2));
    Number(1, 1, 5);
    EXPECT_EQ(CString("15"), Shown(1, 2));
    testing_support::PumpMessages(30);

    ASSERT_TRUE(m_grid.InsertRows(1, 2));
    EXPECT_EQ(CString("5"), Shown(3, 1));
    EXPECT_EQ(CString("=A3*3"), Expression(3, 2));
    EXPECT_EQ(CString("15"), Shown(3, 2));
    EXPECT_EQ(CString(""), Shown(1, 2));
}

// A grid that grows at its end moves no reference, also none to places past its old end (a
// workbook being read grows its grid as its rows are reached, after formulas naming them were
// stored); shrinking it there moves none back, and lines inserted or removed inside it still move
// what lies after them.
TEST_F(FormulaGridTest, GrowingAtTheEndMovesNoReference)
{
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(1, 2), "=A60+1", gxOverride, 1));
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(2, 2), "=SUM(A19..A70)", gxOverride, 1));
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(3, 2), "=$J$3*2", gxOverride, 1));
    const auto expect = [&](const char* psz1, const char* psz2, const char* psz3, ROWCOL nFirst) {
        EXPECT_EQ(CString(psz1), Expression(nFirst, 2));
        EXPECT_EQ(CString(psz2), Expression(nFirst + 1, 2));
        EXPECT_EQ(CString(psz3), Expression(nFirst + 2, 2));
    };
    ASSERT_TRUE(m_grid.SetRowCount(50));
    ASSERT_TRUE(m_grid.SetColCount(8));
    expect("=A60+1", "=SUM(A19..A70)", "=$J$3*2", 1);
    Number(30, 1, 4);
    EXPECT_EQ(CString("4"), Shown(2, 2));
    // A range from inside the lines cut off at the end to beyond them keeps what lies beyond.
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(4, 2), "=SUM(A45..A70)", gxOverride, 1));
    ASSERT_TRUE(m_grid.SetRowCount(40));
    ASSERT_TRUE(m_grid.SetColCount(6));
    expect("=A60+1", "=SUM(A19..A70)", "=$J$3*2", 1);
    EXPECT_EQ(CString("=SUM(A51..A70)"), Expression(4, 2));
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(4, 2), "", gxOverride, 1));
    ASSERT_TRUE(m_grid.InsertRows(1, 2));
    expect("=A62+1", "=SUM(A21..A72)", "=$J$5*2", 3);
    ASSERT_TRUE(m_grid.RemoveRows(1, 2));
    expect("=A60+1", "=SUM(A19..A70)", "=$J$3*2", 1);
}

// A formula kept from another program's workbook stays kept through lines inserted, removed or
// moved after its cell and after every place it names, and goes when they reach either, where the
// sheet has no rewriter for its bytes. With the rewriter the grid's sheet is given when it is
// made, before any workbook was read, the bytes follow the lines as the engine's references do.
TEST_F(FormulaGridTest, KeptFormulasStayThroughLinesBeyondWhatTheyName)
{
    ASSERT_TRUE(m_grid.SetRowCount(50));
    ASSERT_TRUE(m_grid.SetColCount(8));
    CGXFormulaSheet* pSheet = m_grid.GetFormulaSheet();
    const CGXForeignFormulaRewriter* pRewriter = pSheet->GetForeignRewriter();
    const std::vector<BYTE> bytes = {0x1E, 1, 0};
    // A reference to A8, relative in row and column, and the same to A9.
    const std::vector<BYTE> toA8 = {0x44, 7, 0, 0, 0xC0}, toA9 = {0x44, 8, 0, 0, 0xC0};
    double dValue = 0;
    const struct
    {
        const char* name;
        std::function<BOOL()> change;
        bool bKept;
        bool bRewriter = false;  // the sheet keeps the rewriter it was made with
        ROWCOL nRowAfter = 5;    // where the cell is after the change
        std::vector<BYTE> after; // the bytes kept then (empty: those kept)
    } cases[] = {
        {"rows inserted below", [&] { return m_grid.InsertRows(20, 2); }, true, false, 5, {}},
        {"rows removed below", [&] { return m_grid.RemoveRows(30, 31); }, true, false, 5, {}},
        {"a column inserted to the right", [&] { return m_grid.InsertCols(6, 1); }, true, false, 5, {}},
        {"a row inserted at the last row named",
         [&] { return m_grid.InsertRows(8, 1); },
         false,
         false,
         5,
         {}},
        {"a column removed at the last column named",
         [&] { return m_grid.RemoveCols(4, 4); },
         false,
         false,
         5,
         {}},
        {"a row inserted above the cell", [&] { return m_grid.InsertRows(3, 1); }, false, false, 5, {}},
        {"a row inserted above the cell, the sheet's rewriter", [&] { return m_grid.InsertRows(3, 1); }, true,
         true, 6, toA9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        pSheet->SetForeignRewriter(c.bRewriter ? pRewriter : NULL);
        Number(5, 2, ++dValue);
        pSheet->KeepForeignFormula(5, 2, c.bRewriter ? toA8 : bytes, 8, 3); // names up to row 8, column D
        ASSERT_NE(nullptr, pSheet->GetForeignFormula(5, 2));
        ASSERT_TRUE(c.change());
        const std::vector<BYTE>* pKept = pSheet->GetForeignFormula(c.nRowAfter, 2);
        EXPECT_EQ(c.bKept, pKept != nullptr);
        if (pKept != nullptr && !c.after.empty())
        {
            EXPECT_EQ(c.after, *pKept);
        }
    }
    pSheet->SetForeignRewriter(pRewriter);
}

TEST_F(FormulaGridTest, ReadOnlyGridRefusesRangeNames)
{
    m_grid.SetReadOnly(TRUE);
    EXPECT_FALSE(m_grid.SetRangeName("Top", CGXCellRange(1, 1, 2, 1)));
    CGXCellRange r;
    EXPECT_FALSE(m_grid.GetRangeName("Top", r));
    m_grid.SetReadOnly(FALSE);
    ASSERT_TRUE(m_grid.SetRangeName("Top", CGXCellRange(1, 1, 2, 1)));
    ASSERT_TRUE(m_grid.GetRangeName("top", r));
    EXPECT_EQ(1u, r.top);
    EXPECT_EQ(2u, r.bottom);
    EXPECT_EQ(1u, r.left);
    Number(1, 1, 4);
    Number(2, 1, 6);
    ASSERT_TRUE(m_grid.SetValueRange(CGXCellRange(1, 3), "=SUM(Top)", gxOverride, 1));
    EXPECT_EQ(CString("10"), Shown(1, 3));
    m_grid.SetReadOnly(TRUE);
    EXPECT_FALSE(m_grid.DeleteRangeName("Top"));
    m_grid.SetReadOnly(FALSE);
    EXPECT_TRUE(m_grid.DeleteRangeName("Top"));
    EXPECT_EQ(CString("=SUM(A1..A2)"), Expression(1, 3));
}

namespace
{
// Records which range-name commands the grid asks for.
class RecordingFactory : public CGXCommandFactory
{
  public:
    CObject* CreateSetRangeNameCmd(const CString& strName, BOOL bExisted, const CGXCellRange& range) override
    {
        m_log += std::string("set ") + (LPCTSTR)strName + (bExisted ? " existed;" : " new;");
        return CGXCommandFactory::CreateSetRangeNameCmd(strName, bExisted, range);
    }
    CObject* CreateDeleteRangeNameCmd(const CString& strName, const CGXCellRange& range,
                                      CObject* pObject) override
    {
        m_log += std::string("delete ") + (LPCTSTR)strName + " row " + std::to_string(range.top) + ";";
        return CGXCommandFactory::CreateDeleteRangeNameCmd(strName, range, pObject);
    }
    void AddCommand(CGXGridCore* pGrid, CObject* pCmd, int ctCmd) override
    {
        m_nAdded += pCmd != NULL;
        CGXCommandFactory::AddCommand(pGrid, pCmd, ctCmd);
    }
    std::string m_log;
    int m_nAdded = 0;
};
} // namespace

TEST_F(FormulaGridTest, RangeNameChangesRecordUndoCommands)
{
    RecordingFactory factory;
    m_grid.m_pUndoImp = &factory;
    ASSERT_TRUE(m_grid.SetRangeName("Top", CGXCellRange(3, 1, 4, 1)));
    ASSERT_TRUE(m_grid.SetRangeName("Top", CGXCellRange(5, 1, 6, 1)));
    ASSERT_TRUE(m_grid.DeleteRangeName("Top"));
    // Rolling back records nothing.
    ASSERT_TRUE(m_grid.SetRangeName("Other", CGXCellRange(1, 1), NULL, GX_UPDATENOW, 1));
    m_grid.GetParam()->SetUndoEnabled(FALSE);
    ASSERT_TRUE(m_grid.SetRangeName("Third", CGXCellRange(1, 1)));
    m_grid.m_pUndoImp = NULL;
    EXPECT_EQ("set Top new;set Top existed;delete Top row 5;", factory.m_log);
    EXPECT_EQ(3, factory.m_nAdded);
}

namespace
{
// A grid window of its own, with or without the formula engine, undo on.
struct UndoGridWindow : formula_test::OwnGridWindow
{
    explicit UndoGridWindow(BOOL bFormulas) : OwnGridWindow(bFormulas, _T("Undo"), CSize(300, 200))
    {
        grid.SetRowCount(5);
        grid.SetColCount(3);
    }
    // "undo", "redo" or "B1=text": a change the user makes.
    void Step(const std::string& step)
    {
        if (step == "undo")
            grid.Undo();
        else if (step == "redo")
            grid.Redo();
        else
        {
            ROWCOL nCol = step[0] - 'A' + 1, nRow = step[1] - '0';
            grid.SetValueRange(CGXCellRange(nRow, nCol), step.substr(3).c_str());
        }
    }
    // What each cell holds as typed: "A1=1 B1==A1*2 ".
    std::string Typed()
    {
        std::string s;
        for (ROWCOL r = 1; r <= 3; r++)
            for (ROWCOL c = 1; c <= 3; c++)
            {
                CGXStyle style;
                grid.GetStyleRowCol(r, c, style, gxCopy, 1);
                if (!style.GetValue().IsEmpty())
                    s += std::string(1, (char)('A' + c - 1)) + std::to_string(r) + "=" +
                         (LPCTSTR)style.GetValue() + " ";
            }
        return s;
    }
};
} // namespace

// Undo and redo through the grid's commands leave a grid with formulas holding what a plain
// grid holds after the same steps, and its formulas show values of what it holds.
TEST(FormulaGridUndo, UndoAndRedoAsInAPlainGrid)
{
    if (!GXGetAppData()->m_bInitDone)
        InitGridLibraryWithDefaultFactory();
    formula_test::InstallTestFunctions();
    struct Case
    {
        std::vector<std::string> steps;
        const char* pszTyped; // what both grids hold at the end
        const char* pszShownB1;
    };
    const Case cases[] = {
        {{"A1=1", "undo", "redo"}, "A1=1 ", ""},
        {{"A1=1", "undo", "redo", "undo"}, "", ""},
        {{"A1=1", "A1=2", "undo", "redo"}, "A1=2 ", ""},
        {{"A1=1", "A1=2", "undo"}, "A1=1 ", ""},
        {{"A1=1", "A2=2", "undo", "undo"}, "", ""},
        {{"A1=1", "A2=2", "undo", "undo", "redo"}, "A1=1 ", ""},
        {{"A1=1", "A2=2", "undo", "undo", "redo", "redo"}, "A1=1 A2=2 ", ""},
        {{"A1=1", "A1=2", "A1=3", "undo", "undo", "redo", "undo", "redo", "redo"}, "A1=3 ", ""},
        {{"A1=1", "A1=", "undo", "undo", "redo", "redo"}, "", ""},
        {{"A1=1", "B1==A1*2", "A1=5", "undo"}, "A1=1 B1==A1*2 ", "2"},
        {{"A1=1", "B1==A1*2", "A1=5", "undo", "redo"}, "A1=5 B1==A1*2 ", "10"},
        {{"A1=1", "B1==A1*2", "undo", "A1=4", "redo"}, "A1=4 ", ""},
        {{"A1=3", "B1==A1*2", "B1==A1+1", "undo", "undo", "redo", "redo"}, "A1=3 B1==A1+1 ", "4"},
    };
    for (const Case& c : cases)
    {
        std::string strSteps;
        for (const std::string& s : c.steps)
            strSteps += s + "; ";
        SCOPED_TRACE(strSteps);
        UndoGridWindow plain(FALSE), formulas(TRUE);
        ASSERT_TRUE(formulas.grid.GetFormulaSheet() != NULL);
        ASSERT_TRUE(plain.grid.GetFormulaSheet() == NULL);
        for (const std::string& s : c.steps)
        {
            plain.Step(s);
            formulas.Step(s);
            EXPECT_EQ(plain.Typed(), formulas.Typed()) << "after " << s;
        }
        EXPECT_EQ(c.pszTyped, plain.Typed());
        EXPECT_EQ(c.pszTyped, formulas.Typed());
        EXPECT_STREQ(c.pszShownB1, formulas.grid.GetStoredValueText(1, 2));
    }
}
