// The edit sequences' fixture: a grid window of its own with or without the formula engine, the
// user's commands as short steps, and a table of cases run on both grids with Undo and Redo.
#pragma once
#include "FormulaTestSupport.h"
#include "OwnGridWindow.h"
#include "grid/factory/ControlFactory.h"
#include "grid/core/Control.h"
#include "grid/core/EditControl.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridComponents.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridWnd.h"
#include "grid/core/LongOperation.h"
#include "grid/core/RangeList.h"
#include "grid/core/StylesMap.h"
#include "grid/features/BlockCmd.h"
#include "grid/features/SortInfoArray.h"
#include "grid/formula/FormulaSheet.h"
#include "TestSupport.h"
#include "GridIds.h"
#include "afxwin.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace edit_sequence
{
const ROWCOL nStartRows = 6, nStartCols = 5;

// "B12" -> row 12, column 2.
void ParseCell(const std::string& s, ROWCOL& nRow, ROWCOL& nCol);
// Column 2 -> "B", column 28 -> "AB".
std::string ColumnName(ROWCOL nCol);
// "B2:C3" or "B2".
CGXCellRange ParseRange(const std::string& s);
// "3" or "3:4": the first and the last line.
void ParseLines(const std::string& s, ROWCOL& nFirst, ROWCOL& nLast);

// A grid window of its own, with or without the formula engine, filled with numbers; its data
// object of pDataClass when one is named.
struct EditGrid : formula_test::OwnGridWindow
{
    BOOL bFormulas;
    CRuntimeClass* pDataClass;
    std::unique_ptr<EditGrid> pSecond; // a second grid of the same kind, made by "paste2"
    explicit EditGrid(BOOL b, CRuntimeClass* pData = NULL);
    // One command as the user gives it; FALSE when the grid refused it.
    BOOL Step(const std::string& step);
    // Selects a block, or makes the cell alone current; "A1,C1" selects several ranges, as
    // Ctrl and the mouse do.
    void Select(const std::string& a);
    // Every cell as typed, then (with the formula engine) as shown: "A1=11 B1==A1*2 ...".
    std::string State(BOOL bShown);
};

// Follows the states a grid went through: a command adds one (dropping those undone), Undo goes
// one back, Redo one forward, and each time the grid must hold that state.
struct History
{
    std::vector<std::string> states;
    size_t nAt = 0;
    void Check(EditGrid& g, BOOL bShown, const std::string& step, const char* pszGrid);
};

// An edit cell whose store refuses the value "x", or every value while bRefusesAll, saying nothing
// more, as a record store may.
struct RefusingStore : CGXEditControl
{
    using CGXEditControl::CGXEditControl;
    BOOL bRefusesAll = FALSE;
    BOOL StoreStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType,
                    const CGXStyle* pOldStyle) override
    {
        return !bRefusesAll && (pStyle == NULL || pStyle->GetValue() != "x") &&
               CGXEditControl::StoreStyle(nRow, nCol, pStyle, mode, nType, pOldStyle);
    }
};
} // namespace edit_sequence

class FormulaGridEditSequence : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!GXGetAppData()->m_bInitDone)
            InitGridLibraryWithDefaultFactory();
        formula_test::InstallTestFunctions();
    }
    struct Case
    {
        std::vector<std::string> steps;
        bool bSameAsPlain; // no formula whose references a plain grid would keep as text
        // Cells as typed after the last step, in both grids ("" an empty cell; "size" the row
        // and column counts): what the steps must give, not only the same in both.
        std::vector<std::pair<std::string, std::string>> expected = {};
    };
    // A cell's typed text in a state of State(FALSE); "size" its "rows x columns".
    static std::string TypedIn(const std::string& state, const std::string& cell)
    {
        if (cell == "size")
            return state.substr(0, state.find(':'));
        const std::string key = " " + cell + "=";
        size_t n = state.find(key);
        if (n == std::string::npos)
            return "";
        n += key.size();
        return state.substr(n, state.find(' ', n) - n);
    }
    // Steps after which the grid's Undo and Redo are not tried: they record nothing of their own
    // in this grid.
    static bool Unrecorded(const std::string& s)
    {
        for (const char* psz :
             {"undo", "redo", "ccopy", "ccut", "other", "directcut", "directcopy", "paste2"})
            if (s.compare(0, strlen(psz), psz) == 0)
                return true;
        return false;
    }
    // Runs the steps on one grid, each do-step followed by its Undo and Redo, then undoes
    // everything; notes the state as typed after every step, and of the second grid after each
    // paste into it.
    void RunOn(edit_sequence::EditGrid& g, const Case& c, std::vector<std::string>& typed);
    // The plain grid first, then the one with formulas, so that their clipboard steps do not
    // cross; after every step both hold the same cells as typed where the case says so, and a
    // second grid the same cells after a paste into it. A case the plain grid gives alike runs
    // last on a grid whose data object keeps its cells compact, which must hold the same cells as
    // the plain one after every step.
    void Run(const std::vector<Case>& cases);
};
