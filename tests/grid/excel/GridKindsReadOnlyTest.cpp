// The five kinds of grid the program shows (with formulas, plain, a workbook with and without
// formulas, one whose data object keeps its cells compact) keep their word alike: a grid switched
// read-only refuses the Undo and the Redo of a move or a sort of its lines, keeping the step, and
// refuses a removal of lines before it asks anything; a paste of a protected cell onto itself
// gives one answer and one message in a grid with formulas and a plain one.
#include "ExcelClipboardSupport.h"
#include "TestSupport.h"
#include "grid/core/CompactData.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridWnd.h"
#include "grid/features/SortInfoArray.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace
{
using testing_support::MessageBoxes;

const ROWCOL nFilledRows = 6, nFilledCols = 5;

// A grid window of the program's own grid class, with or without formulas, its data object of
// pDataClass when one is named.
struct OwnGrid
{
    // The library is started before the grid is made, which takes its components from it.
    struct Library
    {
        Library()
        {
            EnsureGridLibrary();
        }
    } library;
    CWnd parent;
    CGXGridWnd grid;
    OwnGrid(BOOL bFormulas, CRuntimeClass* pDataClass)
    {
        if (pDataClass != NULL)
            grid.m_pDataClass = pDataClass;
        parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), _T("Arten"),
                        WS_POPUP | WS_VISIBLE, CRect(30, 30, 430, 280), NULL, 0);
        if (bFormulas)
            grid.EnableFormulaEngine();
        grid.Create(WS_VISIBLE, CRect(0, 0, 400, 250), &parent, 100);
        grid.OnGridInitialUpdate();
        grid.SetRowCount(nFilledRows);
        grid.SetColCount(nFilledCols);
    }
    ~OwnGrid()
    {
        grid.DestroyWindow();
        parent.DestroyWindow();
    }
};

enum GridKind
{
    withFormulas,
    plain,
    workbookWithFormulas,
    workbook,
    compact
};
const GridKind kAllKinds[] = {withFormulas, plain, workbookWithFormulas, workbook, compact};

const char* KindName(GridKind kind)
{
    switch (kind)
    {
    case withFormulas:
        return "with formulas";
    case plain:
        return "plain";
    case workbookWithFormulas:
        return "workbook with formulas";
    case workbook:
        return "workbook";
    default:
        return "compact";
    }
}

// One grid of a kind, its cells 1..6 x 1..5 holding row * 10 + column, no step on either list.
struct KindGrid
{
    std::unique_ptr<OwnGrid> own;
    std::unique_ptr<ExcelWindow> book;
    CGXGridCore* g = NULL;
    explicit KindGrid(GridKind kind)
    {
        if (kind == workbookWithFormulas || kind == workbook)
        {
            book.reset(new ExcelWindow(kind == workbookWithFormulas));
            g = book->pGrid;
        }
        else
        {
            own.reset(
                new OwnGrid(kind == withFormulas, kind == compact ? RUNTIME_CLASS(CGXCompactData) : NULL));
            g = &own->grid;
        }
        for (ROWCOL r = 1; r <= nFilledRows; r++)
            for (ROWCOL c = 1; c <= nFilledCols; c++)
                g->SetValueRange(CGXCellRange(r, c), std::to_string(r * 10 + c).c_str());
        g->GetParam()->ClearUndoList();
        g->GetParam()->ClearRedoList();
    }
    // The filled cells and one row and column beyond, as shown, and the line counts.
    std::string State()
    {
        std::string s = std::to_string(g->GetRowCount()) + "x" + std::to_string(g->GetColCount()) + ":";
        for (ROWCOL r = 1; r <= nFilledRows + 1; r++)
            for (ROWCOL c = 1; c <= nFilledCols + 1; c++)
                s += " " + std::string((LPCTSTR)g->GetComposedValueText(r, c));
        return s;
    }
    int UndoSteps()
    {
        return (int)g->GetParam()->GetUndoList().GetCount();
    }
    int RedoSteps()
    {
        return (int)g->GetParam()->GetRedoList().GetCount();
    }
};

// Lines 1..n sorted by their first cross line, descending.
void SortDescending(CGXGridCore* g, BOOL bRows)
{
    CGXSortInfoArray info;
    CGXSortInfoEntry e = {};
    e.nRC = 1;
    e.sortType = gxSortNumeric;
    e.sortOrder = gxSortDescending;
    info.Add(e);
    if (bRows)
        g->SortRows(CGXCellRange().SetRows(1, nFilledRows), info);
    else
        g->SortCols(CGXCellRange().SetCols(1, nFilledCols), info);
}

struct Step
{
    const char* name;
    std::function<void(CGXGridCore*)> run;
};
const Step kReorders[] = {
    {"MoveRows(2, 2, 5)", [](CGXGridCore* g) { EXPECT_TRUE(g->MoveRows(2, 2, 5)); }},
    {"MoveCols(2, 2, 4)", [](CGXGridCore* g) { EXPECT_TRUE(g->MoveCols(2, 2, 4)); }},
    {"rows sorted", [](CGXGridCore* g) { SortDescending(g, TRUE); }},
    {"columns sorted", [](CGXGridCore* g) { SortDescending(g, FALSE); }},
};
// A step of another kind, whose refused Undo and Redo say what every refusal says.
const Step kTyped = {"a value typed",
                     [](CGXGridCore* g) { EXPECT_TRUE(g->SetValueRange(CGXCellRange(2, 2), "x")); }};

// The boxes a refused Undo (bUndo) or Redo of the step shows, in order; the step is done, undone
// for a Redo, the grid switched read-only, and the refused command must leave the cells and both
// lists as they were. Switched back, the command goes through.
std::string RefusedInReadOnly(GridKind kind, const Step& step, BOOL bUndo)
{
    KindGrid w(kind);
    const std::string before = w.State();
    step.run(w.g);
    const std::string after = w.State();
    EXPECT_NE(before, after) << "the step changes nothing";
    if (!bUndo)
    {
        EXPECT_TRUE(w.g->Undo());
    }
    const std::string held = bUndo ? after : before;
    EXPECT_EQ(held, w.State());
    const int nUndo = w.UndoSteps(), nRedo = w.RedoSteps();
    EXPECT_EQ(bUndo ? 1 : 0, nUndo);
    EXPECT_EQ(bUndo ? 0 : 1, nRedo);
    w.g->SetReadOnly(TRUE);
    std::string strShown;
    {
        MessageBoxes boxes;
        EXPECT_FALSE(bUndo ? w.g->Undo() : w.g->Redo());
        for (const auto& box : boxes.Shown())
            strShown += "[" + box.text + "]";
    }
    EXPECT_EQ(held, w.State()) << "refused";
    EXPECT_EQ(nUndo, w.UndoSteps()) << "refused";
    EXPECT_EQ(nRedo, w.RedoSteps()) << "refused";
    w.g->SetReadOnly(FALSE);
    EXPECT_TRUE(bUndo ? w.g->Undo() : w.g->Redo());
    EXPECT_EQ(bUndo ? before : after, w.State()) << "switched back";
    return strShown;
}
} // namespace

// A grid switched read-only refuses the Undo and the Redo of a move of rows or columns and of a
// sort of either, as it refuses those of a value typed: the cells stay, the step stays on its
// list, in each kind of grid, and nothing is said, as for every refused Undo or Redo.
TEST(GridKinds, AReadOnlyGridRefusesTheUndoAndRedoOfAReorderingOfItsLines)
{
    for (GridKind kind : kAllKinds)
        for (BOOL bUndo : {TRUE, FALSE})
        {
            const std::string strWhat = std::string(KindName(kind)) + (bUndo ? ", Undo" : ", Redo");
            std::string strTypedShown;
            {
                SCOPED_TRACE(strWhat + " of " + kTyped.name);
                strTypedShown = RefusedInReadOnly(kind, kTyped, bUndo);
            }
            // A refused Undo or Redo step is silent, whatever its kind.
            EXPECT_EQ("", strTypedShown);
            for (const Step& step : kReorders)
            {
                SCOPED_TRACE(strWhat + " of " + step.name);
                EXPECT_EQ(strTypedShown, RefusedInReadOnly(kind, step, bUndo));
            }
        }
}

// A grid switched read-only refuses a removal of rows or columns before anything is asked (a
// workbook's columns are too long to keep for undo, which would ask whether to go on without a
// way back): no box, the cells and the counts as they were, nothing on the lists.
TEST(GridKinds, AReadOnlyGridRefusesARemovalOfLinesBeforeItAsks)
{
    for (GridKind kind : kAllKinds)
        for (BOOL bRows : {TRUE, FALSE})
        {
            SCOPED_TRACE(std::string(KindName(kind)) + (bRows ? ", rows" : ", columns"));
            KindGrid w(kind);
            const std::string before = w.State();
            w.g->SetReadOnly(TRUE);
            {
                MessageBoxes boxes;
                EXPECT_FALSE(bRows ? w.g->RemoveRows(2, 3) : w.g->RemoveCols(2, 3));
                EXPECT_EQ(0u, boxes.Shown().size());
            }
            EXPECT_EQ(before, w.State());
            EXPECT_EQ(0, w.UndoSteps());
            EXPECT_EQ(0, w.RedoSteps());
        }
}

// With the direct-copy option on, a protected cell copied and pasted onto itself is refused as a
// paste of it onto another protected cell is, with the protection box, in a grid with formulas and
// a plain one alike. In a locked read-only grid whose cells' protection is off, a direct paste
// onto itself is refused as one elsewhere is, without a box (the paste command refuses before it
// pastes there, so the direct paste is called itself). The cells stay, nothing goes on the list.
TEST(GridKinds, APasteOfAProtectedCellOntoItselfIsRefusedAlike)
{
    CString strProtected;
    strProtected.LoadString(GX_IDS_PROTECTEDCELLS);
    const struct
    {
        GridKind kind;
        BOOL bReadOnlyGrid;
    } cases[] = {{withFormulas, FALSE}, {plain, FALSE}, {withFormulas, TRUE}, {plain, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(KindName(c.kind)) +
                     (c.bReadOnlyGrid ? ", grid read-only" : ", cells protected"));
        KindGrid w(c.kind);
        w.g->GetParam()->m_bDirectCopy = TRUE;
        if (!c.bReadOnlyGrid)
        {
            ASSERT_TRUE(w.g->SetStyleRange(CGXCellRange(2, 2, 2, 3), CGXStyle().SetReadOnly(TRUE)));
        }
        w.g->GetParam()->ClearUndoList();
        w.g->SelectRange(CGXCellRange(2, 2), TRUE, TRUE);
        ASSERT_TRUE(w.g->Copy());
        w.g->SetSelection(NULL);
        if (c.bReadOnlyGrid)
        {
            ASSERT_TRUE(w.g->GetParam()->m_bLockReadOnly);
            w.g->GetParam()->m_bProtectReadOnly = FALSE;
            w.g->SetReadOnly(TRUE);
        }
        const std::string before = w.State();
        // Onto itself (B2), then onto C2.
        BOOL abAnswer[2];
        std::string astrShown[2];
        for (int i = 0; i < 2; i++)
        {
            const ROWCOL nCol = i == 0 ? 2 : 3;
            MessageBoxes boxes;
            if (c.bReadOnlyGrid)
                abAnswer[i] = w.g->PasteDirect(CGXCellRange(2, nCol));
            else
            {
                boxes.Expect(IDOK, (LPCTSTR)strProtected);
                w.g->SetCurrentCell(2, nCol);
                abAnswer[i] = w.g->Paste();
            }
            for (const auto& box : boxes.Shown())
                astrShown[i] += "[" + box.text + "]";
        }
        EXPECT_FALSE(abAnswer[0]) << "onto itself";
        EXPECT_EQ(abAnswer[1], abAnswer[0]);
        EXPECT_EQ(astrShown[1], astrShown[0]);
        EXPECT_EQ(before, w.State());
        EXPECT_EQ(0, w.UndoSteps());
    }
}

// A constant beyond the largest number typed as a formula is refused as a formula the grid cannot
// read is, in each grid with formulas: the same answer, the cell as it was, its error told for
// the cell, so that no formula holds a constant whose text would not read back.
TEST(GridKinds, AnInfiniteConstantTypedIsRefusedAsABadFormula)
{
    for (GridKind kind : {withFormulas, workbookWithFormulas})
        for (const char* pszTyped : {"=1+", "=1e999", "=-1e999*2", "=2+1e400"})
        {
            SCOPED_TRACE(std::string(KindName(kind)) + ": " + pszTyped);
            KindGrid w(kind);
            const std::string before = w.State();
            EXPECT_FALSE(w.g->SetValueRange(CGXCellRange(2, 2), pszTyped));
            EXPECT_EQ(before, w.State());
            EXPECT_STREQ("22", w.g->GetFormulaSheet()->GetExpressionTextRowCol(2, 2));
            CString strError;
            EXPECT_TRUE(w.g->GetRecalcErrorText(strError));
            EXPECT_EQ(0, strError.Find("Cell B2: ERROR: ")) << (LPCTSTR)strError;
        }
}
