// Sequences of the grid's own edit commands, each followed by Undo and Redo, run on a grid with
// the formula engine and on a plain grid: after every step both hold what the same steps give,
// Undo and Redo step through the states the commands made, and Undo back to the start gives the
// start.
#include "EditSequenceFixture.h"

using namespace edit_sequence;

TEST_F(FormulaGridEditSequence, BlockCommands)
{
    Run({
        {{"copy A1 B1"}, true, {{"B1", "11"}, {"A1", "11"}}},
        {{"copy A1:B2 C4"}, true, {{"C4", "11"}, {"D4", "12"}, {"C5", "21"}, {"D5", "22"}, {"A1", "11"}}},
        {{"copy A1:B2 B2"}, true},
        {{"move B2 E1"}, true},
        {{"move A1:B2 B2", "move C3 A1"}, true},
        {{"B2=", "copy B2 C3"}, true},
        {{"clear B2:C3", "copy B1:B4 D1"}, true},
        {{"B1==A1*10", "C1==B1+1", "copy B1:C1 B4"}, false},
        {{"B1==A1*10", "C1==B1+1", "move B1:C1 B4"}, false},
        {{"B1==A1*10", "move A1 E6", "undo", "A1=7", "undo", "redo"}, false},
        {{"C3==SUM(A1:B2)", "move A1:B2 D4"}, false},
        {{"C3==SUM(A1:B2)", "copy C3 D5", "clear A1:A2"}, false},
        // A copy that changes no cell (onto itself, or of a value the target holds) is a step
        // whose Undo and Redo are done, and the steps before it stay to be undone.
        {{"copy B2 B2"}, true, {{"B2", "22"}}},
        {{"A1=5", "copy B2:C3 B2", "undo", "undo"}, true, {{"A1", "11"}, {"B2", "22"}}},
        {{"A3=53", "copy C5 A3", "undo", "undo"}, true, {{"A3", "31"}, {"C5", "53"}}},
    });
}

TEST_F(FormulaGridEditSequence, StructureCommands)
{
    Run({
        {{"delrows 2 2"}, true},
        {{"delcols 2 3"}, true},
        {{"insrows 1 2", "delrows 4 5"}, true},
        {{"inscols 2 1", "B3=x", "delcols 1 1"}, true},
        {{"C6==C2-1", "inscols 1 1"}, false},
        {{"C6==C2-1", "insrows 1 1"}, false},
        {{"C6==C2-1", "delrows 2 2"}, false},
        {{"C6==C2-1", "delrows 3 4", "delcols 1 1"}, false},
        {{"E6==SUM(A1:A3)", "delrows 1 2", "insrows 2 3"}, false},
        {{"A6==B1+E5", "delcols 2 2", "move A1:A2 C3"}, false},
        // More rows than are kept cell by cell: the insertion asks nothing (nothing is lost), and
        // neither do its Undo, which removes them, and its Redo.
        {{"insrows 2 32768"}, true, {{"size", "32774x5"}, {"A32770", "21"}, {"A2", ""}}},
        // Cells near column 4,000 (as far as the formula engine reaches) beside adjacent ones,
        // columns inserted, removed and moved among them and the gap to them closed.
        {{"inscols 6 3995", "EWV2=weit", "EWU2=nah", "EWT3=x", "inscols 3 2", "delcols 4 5",
          "movecols 3999 2", "delcols 6 3990"},
         true,
         {{"size", "6x15"},
          {"B2", "nah"},
          {"C2", "22"},
          {"E3", "34"},
          {"F2", ""},
          {"N3", "x"},
          {"O2", "weit"}}},
    });
}

// Removing cells that formulas refer to leaves "Error!" in them without a message; freezing, a
// view command, changes no value.
TEST_F(FormulaGridEditSequence, RemovedReferencesAndFreezing)
{
    Run({
        {{"A6==A2*2", "delrows 2 3"}, false},
        {{"E6==SUM(A1:A3)", "delrows 1 3", "A1=5"}, false},
        {{"A6==A5*2", "rowcount 4"}, false},
        {{"A6==E1*2", "delcols 5 5"}, false},
        {{"E6==SUM(A1:A3)", "freezerows 3"}, false},
        {{"E6==SUM(A1:A2)+A3", "freezerows 3", "A3=0"}, false},
        // Unfreezing is one step: its Undo gives back the frozen rows where freezing put them.
        {{"freezerows 3:4", "unfreezerows"}, true, {{"A1", "11"}, {"A3", "31"}, {"A4", "41"}}},
        {{"freezerows 1:2", "unfreezerows"}, true, {{"A1", "11"}, {"A2", "21"}}},
    });
}

// Frozen lines some of which were removed since can no longer go back to where they came from:
// unfreezing then leaves them where they are, unfrozen.
TEST_F(FormulaGridEditSequence, UnfreezingAfterLinesWereRemovedUnfreezesInPlace)
{
    for (bool bRows : {true, false})
    {
        SCOPED_TRACE(bRows ? "rows" : "columns");
        EditGrid g(TRUE);
        testing_support::MessageBoxes boxes; // none is expected
        ASSERT_TRUE(g.Step(bRows ? "freezerows 3:4" : "freezecols 3:4"));
        ASSERT_TRUE(g.Step(bRows ? "rowcount 3" : "delcols 3 5"));
        ASSERT_TRUE(g.Step(bRows ? "unfreezerows" : "unfreezecols"));
        EXPECT_EQ(0u, bRows ? g.grid.GetFrozenRows() : g.grid.GetFrozenCols());
        EXPECT_STREQ(bRows ? "31" : "13", g.grid.GetStoredValueText(1, 1));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(FormulaGridEditSequence, FreezingKeepsTheValues)
{
    EditGrid formulas(TRUE);
    for (const char* psz : {"E6==SUM(A1:A3)", "E5==A1+A2+A3", "freezerows 3"})
        ASSERT_TRUE(formulas.Step(psz)) << psz;
    EXPECT_EQ(1u, formulas.grid.GetFrozenRows());
    EXPECT_STREQ("31", formulas.grid.GetStoredValueText(1, 1));
    EXPECT_STREQ("63", formulas.grid.GetStoredValueText(6, 5));
    EXPECT_STREQ("63", formulas.grid.GetStoredValueText(5, 5));
}

TEST_F(FormulaGridEditSequence, Sort)
{
    Run({
        {{"sortrows 1:2 A"}, true},
        {{"sortrows 3:5 B"}, true},
        {{"A4=x", "sortrows 1:6 C", "move A1 E6"}, true},
        {{"E1==A1*2", "E6==A6+A5", "sortrows 1:6 A"}, false},
        {{"E2==SUM(A1:A6)", "sortrows 2:5 B", "delrows 1 1"}, false},
    });
}

// Every way of writing a cell, aimed at a read-only cell, is refused whole: the grid answers
// FALSE (a fill, a replace and a freeze answer nothing), the cells and the cell's protection stay
// as they were, no step joins the undo list and none to redo is lost. In a grid with formulas
// and in a plain one alike.
// A write the user asked for (a paste, a cut, Delete, a fill, Replace All, freezing rows, which
// moves them to the top, unfreezing them, which moves them back) says why once, with the
// clipboard closed; a write made by code (a typed value stored, a sort, a move of rows asked by
// code, an Undo with nothing to undo) says nothing.
TEST_F(FormulaGridEditSequence, WritesOntoAReadOnlyCellAreRefusedWhole)
{
    const struct
    {
        const char* kind;
        std::vector<std::string> before; // steps that succeed, B1 made read-only first
        std::string write;
        BOOL bAnswers; // the write answers TRUE or FALSE
        BOOL bTold;    // the write says that protected cells refused it
    } rows[] = {
        {"typed", {}, "B1=x", TRUE, FALSE},
        {"paste", {"ccopy A1"}, "paste B1", TRUE, TRUE},
        {"paste of a block over it", {"ccopy D4:F5"}, "paste A1", TRUE, TRUE},
        {"direct cut onto it", {"directcut", "ccut A1"}, "paste B1", TRUE, TRUE},
        {"direct cut of it", {"directcut", "ccut B1:C1"}, "paste D4", TRUE, TRUE},
        {"direct cut of a block over it", {"directcut", "ccut D4:E5"}, "paste A1", TRUE, TRUE},
        {"direct copy onto it", {"directcopy", "ccopy A1"}, "paste B1", TRUE, TRUE},
        {"Delete", {}, "clear A1:C1", TRUE, TRUE},
        {"Ctrl+Delete", {}, "clearstyles B1", TRUE, TRUE},
        {"Ctrl+Delete of a block", {}, "clearstyles A1:C3", TRUE, TRUE},
        {"cut with formats", {}, "formatcut B1:C1", TRUE, TRUE},
        {"fill", {}, "fill2 A1 A1:C1", FALSE, TRUE},
        {"fill back over it", {}, "fill2 A1:C1 A1", FALSE, TRUE},
        {"fill back upwards over B4", {"protect B4"}, "fill2 A3:B5 A3:B3", FALSE, TRUE},
        {"Replace All", {}, "replace 12 99 B", FALSE, TRUE},
        {"sort of its rows", {}, "sortrows 1:3 B", FALSE, FALSE},
        {"rows moved over it", {}, "moverows 3 1", TRUE, FALSE},
        {"rows moved down over B4", {"protect B4"}, "moverows 3 5", TRUE, FALSE},
        {"rows holding it and B2 moved down", {"protect B2"}, "moverows 1:3 4", TRUE, FALSE},
        {"rows holding B4 moved up", {"protect B4"}, "moverows 4 2", TRUE, FALSE},
        {"rows beside it frozen", {}, "freezerows 3:4", FALSE, TRUE},
        {"rows frozen beside it unfrozen", {"freezerows 3:4", "protect B1"}, "unfreezerows", FALSE, TRUE},
        {"rows frozen beside it unfrozen with undo off",
         {"freezerows 3:4", "protect B1", "undooff"},
         "unfreezerows",
         FALSE,
         TRUE},
        {"rows frozen beside it unfrozen with a step to redo",
         {"freezerows 3:4", "protect B1", "A2=5", "undo"},
         "unfreezerows",
         FALSE,
         TRUE},
        {"columns frozen beside it unfrozen", {"freezecols 3:4", "protect B1"}, "unfreezecols", FALSE, TRUE},
        {"Undo after a refused paste", {"ccopy A1", "paste B1"}, "undo", TRUE, FALSE},
        {"Redo after a refused paste", {"ccopy A1", "paste B1"}, "redo", TRUE, FALSE},
    };
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + row.kind);
            EditGrid g(bFormulas);
            // B1 is made read-only first, or where the row's steps say.
            if (std::find(row.before.begin(), row.before.end(), "protect B1") == row.before.end())
            {
                ASSERT_TRUE(g.Step("protect B1"));
            }
            // The refused paste of the Undo and Redo rows is one of the writes below, and says so.
            for (const std::string& step : row.before)
            {
                testing_support::MessageBoxes boxes;
                if (step != "paste B1")
                {
                    ASSERT_TRUE(g.Step(step)) << step;
                }
                else
                {
                    boxes.Expect(IDOK, testing_support::kProtectedCells);
                    ASSERT_FALSE(g.Step(step)) << step;
                }
            }
            const std::string before = g.State(bFormulas);
            const std::string strB1((LPCTSTR)g.grid.GetStoredValueText(1, 2));
            const ROWCOL nFrozen = g.grid.GetFrozenRows();
            const INT_PTR nUndo = g.grid.GetParam()->GetUndoList().GetCount();
            const INT_PTR nRedo = g.grid.GetParam()->GetRedoList().GetCount();
            testing_support::MessageBoxes boxes;
            if (row.bTold)
                boxes.Expect(IDOK, testing_support::kProtectedCells);
            BOOL bDone = g.Step(row.write);
            if (row.bAnswers)
            {
                EXPECT_FALSE(bDone);
            }
            ASSERT_EQ(row.bTold ? 1u : 0u, boxes.Shown().size()) << "told once";
            for (const testing_support::ShownBox& box : boxes.Shown())
                EXPECT_FALSE(box.bClipboardOpen) << "told with the clipboard closed";
            EXPECT_EQ(before, g.State(bFormulas));
            CGXStyle style;
            g.grid.ComposeStyleRowCol(1, 2, &style);
            EXPECT_TRUE(style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly())
                << "B1 stays read-only";
            EXPECT_EQ(strB1, std::string((LPCTSTR)g.grid.GetStoredValueText(1, 2)));
            EXPECT_EQ(nFrozen, g.grid.GetFrozenRows());
            EXPECT_FALSE(g.grid.GetParam()->m_bRedrawLocked) << "the grid paints again";
            EXPECT_EQ(nUndo, g.grid.GetParam()->GetUndoList().GetCount());
            EXPECT_EQ(nRedo, g.grid.GetParam()->GetRedoList().GetCount());
        }
}

// Undo and Redo run unprotected: the Undo of the style command that made B1 read-only gives a
// writable cell back, its Redo makes it read-only again, which then refuses a typed value. A Redo
// lands also on a cell that code keeping no step made read-only since. In a grid with formulas
// and in a plain one alike, without a word.
TEST_F(FormulaGridEditSequence, UndoAndRedoOfMakingACellReadOnlyRunUnprotected)
{
    for (BOOL bFormulas : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFormulas ? "formulas" : "plain");
        EditGrid g(bFormulas);
        auto readOnly = [&] {
            CGXStyle style;
            g.grid.ComposeStyleRowCol(1, 2, &style);
            return style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
        };
        auto value = [&] { return std::string((LPCTSTR)g.grid.GetStoredValueText(1, 2)); };
        testing_support::MessageBoxes boxes; // none is expected
        ASSERT_TRUE(g.grid.SetStyleRange(CGXCellRange(1, 2), CGXStyle().SetValue("x").SetReadOnly(TRUE)));
        ASSERT_TRUE(readOnly());
        ASSERT_TRUE(g.Step("undo"));
        EXPECT_FALSE(readOnly());
        EXPECT_EQ("12", value());
        ASSERT_TRUE(g.Step("redo"));
        EXPECT_TRUE(readOnly());
        EXPECT_EQ("x", value());
        EXPECT_FALSE(g.Step("B1=y"));
        EXPECT_EQ("x", value());
        // Undone again, then made read-only by code with undo off, which keeps the Redo.
        ASSERT_TRUE(g.Step("undo"));
        g.grid.GetParam()->SetUndoEnabled(FALSE);
        ASSERT_TRUE(g.grid.SetStyleRange(CGXCellRange(1, 2), CGXStyle().SetReadOnly(TRUE)));
        g.grid.GetParam()->SetUndoEnabled(TRUE);
        ASSERT_TRUE(g.Step("redo"));
        EXPECT_TRUE(readOnly());
        EXPECT_EQ("x", value());
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// Replace All replaces cell by cell: a protected cell keeps its text, the cells beside it are
// replaced, as one step, and the user is told once that protected cells were left.
TEST_F(FormulaGridEditSequence, ReplaceAllLeavesProtectedCellsAndSaysSo)
{
    for (BOOL bFormulas : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFormulas ? "formulas" : "plain");
        EditGrid g(bFormulas);
        ASSERT_TRUE(g.Step("protect B1"));
        ASSERT_TRUE(g.Step("protect B4"));
        testing_support::MessageBoxes boxes;
        boxes.Expect(IDOK, testing_support::kProtectedCells);
        ASSERT_TRUE(g.Step("replace 2 7 B"));
        EXPECT_EQ(1u, boxes.Shown().size()) << "told once";
        const char* expected[] = {"12", "77", "37", "42", "57", "67"};
        for (ROWCOL r = 1; r <= 6; r++)
            EXPECT_EQ(expected[r - 1], std::string((LPCTSTR)g.grid.GetStoredValueText(r, 2))) << "B" << r;
        EXPECT_EQ(1, (int)g.grid.GetParam()->GetUndoList().GetCount());
    }
}

// The grid's own paste of formula cells below the last row, its Undo and its Redo recalculate the
// sheet a few times each, however many cells they write and rows they add: a chain of formulas
// and formulas each on its own alike, also past 32,767 rows, where too much is removed to keep it
// cell by cell. Undo asks nothing and takes the added rows away. The pasted cells show what their
// formulas give. A paste of the same formulas as text does the same, and keeps its cells as one
// command.
TEST_F(FormulaGridEditSequence, PasteUndoAndRedoOfFormulasRecalculateOnce)
{
    const struct
    {
        bool bChain;
        ROWCOL nCells;
        bool bText;
    } rows[] = {
        {true, 20, false},   {true, 300, false},    {true, 32768, false}, {false, 20, false},
        {false, 300, false}, {false, 32768, false}, {true, 32768, true},
    };
    for (const auto& row : rows)
    {
        const bool bChain = row.bChain;
        const ROWCOL nCells = row.nCells;
        SCOPED_TRACE(std::string(bChain ? "chain of " : "independent ") + std::to_string(nCells) +
                     (row.bText ? " as text" : ""));
        EditGrid g(TRUE);
        g.grid.SetRowCount(nCells);
        std::string text;
        for (ROWCOL r = 1; r <= nCells; r++)
            text += (bChain ? (r == 1 ? "1" : "=A" + std::to_string(r - 1) + "+1")
                            : "=" + std::to_string(r) + "*2") +
                    "\r\n";
        testing_support::PutClipboardText(text.c_str());
        ASSERT_TRUE(g.Step("paste A1"));
        if (!row.bText)
        {
            ASSERT_TRUE(g.Step("ccopy A1:A" + std::to_string(nCells)));
        }
        g.grid.GetParam()->ClearUndoList();
        const char* steps[] = {"paste C1", "undo", "redo"};
        std::string expected = bChain ? std::to_string(nCells) : std::to_string(2 * nCells);
        const std::string lastShown[] = {expected, "", expected};
        const ROWCOL rowsAfter[] = {nCells, nCells, nCells};
        for (int i = 0; i < 3; i++)
        {
            testing_support::MessageBoxes boxes;
            const unsigned long long nBefore = CGXFormulaSheet::s_nRecalcPasses;
            ASSERT_TRUE(g.Step(steps[i])) << steps[i];
            EXPECT_LE(CGXFormulaSheet::s_nRecalcPasses - nBefore, 3u) << steps[i];
            EXPECT_TRUE(boxes.Shown().empty()) << steps[i];
            EXPECT_EQ(rowsAfter[i], g.grid.GetRowCount()) << steps[i];
            EXPECT_EQ(lastShown[i], std::string((LPCTSTR)g.grid.GetStoredValueText(nCells, 3))) << steps[i];
            if (row.bText && i == 0)
            {
                ASSERT_EQ(1, (int)g.grid.GetParam()->GetUndoList().GetCount());
                CObject* pStep = g.grid.GetParam()->GetUndoList().GetHead();
                CGXBlockCmd* pBlock = dynamic_cast<CGXBlockCmd*>(pStep);
                ASSERT_EQ(1, pBlock != NULL ? (int)pBlock->m_CmdList.GetCount() : 1) << "one command";
            }
        }
    }
}

// The Undo and Redo of a text paste write the cells the text changed and no other: a cell of its
// rectangle that ragged text leaves alone keeps what it was given since, and the formula it keeps
// from another program's workbook; text the cells already
// hold adds no step and leaves Redo as it was. In a grid with formulas and a plain one alike.
TEST_F(FormulaGridEditSequence, TextPasteUndoWritesOnlyTheCellsItChanged)
{
    for (BOOL bFormulas : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFormulas ? "formulas" : "plain");
        EditGrid g(bFormulas);
        auto cell = [&](ROWCOL nRow, ROWCOL nCol) {
            return std::string((LPCTSTR)g.grid.GetStoredValueText(nRow, nCol));
        };
        // Ragged text: B2 lies in its rectangle, and the text leaves it alone.
        testing_support::PutClipboardText("a\tb\tc\r\nd\r\n");
        ASSERT_TRUE(g.Step("paste A1"));
        g.grid.GetParam()->SetUndoEnabled(FALSE);
        ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(2, 2), "y"));
        g.grid.GetParam()->SetUndoEnabled(TRUE);
        // C2, also left alone, keeps a formula from another program's workbook.
        CGXFormulaSheet* pSheet = g.grid.GetFormulaSheet();
        if (pSheet != NULL)
            pSheet->KeepForeignFormula(2, 3, {0x1E, 23, 0}, 0, 0);
        ASSERT_TRUE(g.Step("undo"));
        EXPECT_EQ("11", cell(1, 1));
        EXPECT_EQ("13", cell(1, 3));
        EXPECT_EQ("21", cell(2, 1));
        EXPECT_EQ("y", cell(2, 2)) << "undo";
        if (pSheet != NULL)
        {
            EXPECT_NE(nullptr, pSheet->GetForeignFormula(2, 3)) << "kept formula of C2";
        }
        ASSERT_TRUE(g.Step("redo"));
        EXPECT_EQ("c", cell(1, 3));
        EXPECT_EQ("y", cell(2, 2)) << "redo";

        // The same text again: nothing changes, not even the undo and redo lists.
        ASSERT_TRUE(g.Step("B4=x"));
        ASSERT_TRUE(g.Step("undo"));
        const INT_PTR nUndo = g.grid.GetParam()->GetUndoList().GetCount();
        ASSERT_EQ(1, (int)g.grid.GetParam()->GetRedoList().GetCount());
        g.Step("paste A1");
        EXPECT_EQ("c", cell(1, 3));
        EXPECT_EQ(nUndo, g.grid.GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(1, (int)g.grid.GetParam()->GetRedoList().GetCount());
        // A number written otherwise is the value the cell holds in a grid with formulas: neither.
        if (bFormulas)
        {
            const std::string before = g.State(TRUE);
            testing_support::PutClipboardText("43.0\t44");
            EXPECT_TRUE(g.Step("paste C4"));
            EXPECT_EQ(before, g.State(TRUE));
            EXPECT_EQ(nUndo, g.grid.GetParam()->GetUndoList().GetCount());
            EXPECT_EQ(1, (int)g.grid.GetParam()->GetRedoList().GetCount());
        }
    }
}

// A Replace All writes only the values it replaces: a cell replaced keeps taking its text colour
// from its column, and a replacement giving the text the cell holds changes nothing and records no
// step. In a grid with formulas and a plain one alike.
TEST_F(FormulaGridEditSequence, AReplaceAllWritesOnlyTheValuesItReplaces)
{
    const struct
    {
        const char* step;
        const char* pszA1; // typed after it
        bool bStep;        // it records a step
    } rows[] = {
        {"replace 11 11 A", "11", false}, {"replace 1 1 A", "11", false}, {"replace 11 99 A", "99", true}};
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + row.step);
            testing_support::MessageBoxes boxes;
            EditGrid g(bFormulas);
            ASSERT_TRUE(
                g.grid.SetStyleRange(CGXCellRange().SetCols(1, 1), CGXStyle().SetTextColor(RGB(0, 0, 255))));
            g.grid.GetParam()->ClearUndoList();
            const std::string before = g.State(TRUE);
            ASSERT_TRUE(g.Step(row.step));
            CGXStyle typed;
            g.grid.GetStyleRowCol(1, 1, typed, gxCopy, 1);
            EXPECT_STREQ(row.pszA1, typed.GetValue());
            EXPECT_EQ(row.bStep ? 1 : 0, (int)g.grid.GetParam()->GetUndoList().GetCount());
            if (!row.bStep)
            {
                EXPECT_EQ(before, g.State(TRUE));
            }
            ASSERT_TRUE(
                g.grid.SetStyleRange(CGXCellRange().SetCols(1, 1), CGXStyle().SetTextColor(RGB(255, 0, 0))));
            CGXStyle shown;
            g.grid.ComposeStyleRowCol(1, 1, &shown);
            EXPECT_EQ(RGB(255, 0, 0), shown.GetTextColor()) << "the column's colour";
        }
}

// A fill and a Replace All, their Undo and their Redo recalculate the sheet a few times each,
// however many cells they write, and a formula over the written cells shows what they hold
// afterwards.
TEST_F(FormulaGridEditSequence, FillAndReplaceAllRecalculateOnce)
{
    const ROWCOL nCells = 200;
    const std::string last = std::to_string(nCells);
    const struct
    {
        const char* kind;
        std::string write;
        const char* pszSum; // of column B afterwards
    } rows[] = {
        // A fill takes the formula as typed: every cell then gives A1*10.
        {"fill of values", "fill1 B1 B1:B" + last, "2000"},
        {"fill of values and formats", "fill2 B1 B1:B" + last, "2000"},
        {"Replace All", "replace *10 *3 B", "60300"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        EditGrid g(TRUE);
        g.grid.SetRowCount(nCells);
        for (ROWCOL r = 1; r <= nCells; r++)
        {
            ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(r, 1), std::to_string(r).c_str()));
            ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(r, 2), ("=A" + std::to_string(r) + "*10").c_str()));
        }
        ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(1, 4), ("=SUM(B1:B" + last + ")").c_str()));
        ASSERT_STREQ("201000", g.grid.GetStoredValueText(1, 4));
        // The write, its Undo and its Redo, each one step of one command for all its cells.
        const std::string steps[] = {row.write, "undo", "redo"};
        const char* sums[] = {row.pszSum, "201000", row.pszSum};
        for (int i = 0; i < 3; i++)
        {
            testing_support::MessageBoxes boxes;
            const unsigned long long nBefore = CGXFormulaSheet::s_nRecalcPasses;
            ASSERT_TRUE(g.Step(steps[i])) << steps[i];
            EXPECT_LE(CGXFormulaSheet::s_nRecalcPasses - nBefore, 3u) << steps[i];
            EXPECT_TRUE(boxes.Shown().empty()) << steps[i];
            EXPECT_EQ(sums[i], std::string((LPCTSTR)g.grid.GetStoredValueText(1, 4))) << steps[i];
            CObList& list = i == 1 ? g.grid.GetParam()->GetRedoList() : g.grid.GetParam()->GetUndoList();
            ASSERT_FALSE(list.IsEmpty()) << steps[i];
            CGXBlockCmd* pBlock = dynamic_cast<CGXBlockCmd*>(list.GetHead());
            EXPECT_EQ(1, pBlock != NULL ? (int)pBlock->m_CmdList.GetCount() : 1)
                << steps[i] << ": one command";
        }
    }
}

// The Undo and the Redo of a step of many commands, rows inserted one at a time in one
// transaction, recalculate the sheet a few times each, not once per command, and the formula
// below the rows shows its sum wherever it stands.
TEST_F(FormulaGridEditSequence, UndoAndRedoOfATransactionOfManyCommandsRecalculateOnce)
{
    const ROWCOL nInserts = 20;
    EditGrid g(TRUE);
    ASSERT_TRUE(g.Step("A6==SUM(A1:A5)"));
    g.grid.GetParam()->ClearUndoList();
    g.grid.BeginTrans("Zeilen");
    for (ROWCOL i = 0; i < nInserts; i++)
    {
        ASSERT_TRUE(g.grid.InsertRows(1, 1));
    }
    g.grid.CommitTrans();
    ASSERT_EQ(1, (int)g.grid.GetParam()->GetUndoList().GetCount());
    ASSERT_STREQ("155", g.grid.GetStoredValueText(6 + nInserts, 1));
    const struct
    {
        const char* step;
        ROWCOL nFormulaRow;
    } steps[] = {{"undo", 6}, {"redo", 6 + nInserts}};
    for (const auto& step : steps)
    {
        testing_support::MessageBoxes boxes;
        const unsigned long long nBefore = CGXFormulaSheet::s_nRecalcPasses;
        ASSERT_TRUE(g.Step(step.step)) << step.step;
        EXPECT_LE(CGXFormulaSheet::s_nRecalcPasses - nBefore, 3u) << step.step;
        EXPECT_TRUE(boxes.Shown().empty()) << step.step;
        EXPECT_EQ("155", std::string((LPCTSTR)g.grid.GetStoredValueText(step.nFormulaRow, 1))) << step.step;
    }
}

// A fill and a Replace All over a mix of cells: formulas, a constant, an empty cell, a cell with a
// style only, and a formula kept from another program's workbook. Undone and redone twice, every
// cell holds what it held before or after the write, value, formula, style and kept formula, and
// each step recalculates the sheet a few times at most.
TEST_F(FormulaGridEditSequence, FillAndReplaceAllOverAMixUndoAndRedoTwice)
{
    const ROWCOL nCells = 12;
    const char* writes[] = {"fill1 B1 B1:B12", "fill2 B1 B1:B12", "replace *10 *3 B"};
    for (const char* write : writes)
    {
        SCOPED_TRACE(write);
        EditGrid g(TRUE);
        g.grid.SetRowCount(nCells);
        for (ROWCOL r = 1; r <= nCells; r++)
        {
            ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(r, 1), std::to_string(r).c_str()));
            if (r == 3)
            {
                ASSERT_TRUE(g.grid.SetValueRange(CGXCellRange(r, 2), "7"));
            }
            else if (r == 7)
            {
                ASSERT_TRUE(
                    g.grid.SetStyleRange(CGXCellRange(r, 2), CGXStyle().SetTextColor(RGB(255, 0, 0))));
            }
            else if (r == 5)
            {
                CGXRangeList ranges;
                ranges.AddTail(new CGXCellRange(r, 2));
                ASSERT_TRUE(g.grid.ClearCells(ranges, TRUE));
            }
            else
            {
                ASSERT_TRUE(
                    g.grid.SetValueRange(CGXCellRange(r, 2), ("=A" + std::to_string(r) + "*10").c_str()));
            }
        }
        CGXFormulaSheet* pSheet = g.grid.GetFormulaSheet();
        ASSERT_NE(nullptr, pSheet);
        pSheet->KeepForeignFormula(8, 2, {0x1E, 23, 0}, 0, 0);
        auto state = [&] {
            std::string s;
            for (ROWCOL r = 1; r <= nCells; r++)
            {
                CGXStyle style;
                g.grid.GetStyleRowCol(r, 2, style, gxCopy, 1);
                s += " B" + std::to_string(r) + "=" + (LPCTSTR)style.GetValue() + "(" +
                     (LPCTSTR)g.grid.GetStoredValueText(r, 2) + ")";
                if (style.GetInclude(CGXStyle::ibTextColor))
                    s += " red";
                if (pSheet->GetForeignFormula(r, 2) != nullptr)
                    s += " kept";
            }
            return s;
        };
        g.grid.GetParam()->ClearUndoList();
        const std::string before = state();
        ASSERT_TRUE(g.Step(write));
        const std::string after = state();
        ASSERT_NE(before, after);
        const char* steps[] = {"undo", "redo", "undo", "redo"};
        for (int i = 0; i < 4; i++)
        {
            testing_support::MessageBoxes boxes;
            const unsigned long long nBefore = CGXFormulaSheet::s_nRecalcPasses;
            ASSERT_TRUE(g.Step(steps[i])) << i << ": " << steps[i];
            EXPECT_LE(CGXFormulaSheet::s_nRecalcPasses - nBefore, 3u) << i << ": " << steps[i];
            EXPECT_TRUE(boxes.Shown().empty()) << i << ": " << steps[i];
            EXPECT_EQ(i % 2 == 0 ? before : after, state()) << i << ": " << steps[i];
        }
    }
}

// A grid that cannot read a cell of one row while it stores cells, once, when told: as if memory
// ran out in the middle of an Undo.
class FailingReadGrid : public CGXGridWnd
{
  public:
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode, int nType) override
    {
        if (nFailRow != 0 && nFailRow == nRow && m_bStoringStyles)
        {
            nFailRow = 0;
            AfxThrowMemoryException();
        }
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
    }
    ROWCOL nFailRow = 0;
};

// An Undo of a fill or a Replace All that fails after the formula engine put its cells back
// leaves the cells as they were and the step on the undo list: the next Undo and Redo work. A fill
// that fails part way is one step too, whose Undo gives back the cells written before the failure.
// After an Undo or a Redo that failed (a Redo that stores its cells itself), a read-only cell
// still refuses a write.
TEST_F(FormulaGridEditSequence, FailedUndoOfAFillOrReplaceAllLeavesItsStep)
{
    const struct
    {
        const char* kind;
        bool bWriteFails; // the fill itself fails at row 4
        bool bRedoFails;  // its Redo reads row 4 while it stores, and fails there too
    } rows[] = {{"fill", false, false},
                {"Replace All", false, false},
                {"fill failing part way", true, false},
                {"typed value", false, true}};
    for (const auto& row : rows)
    {
        const char* kind = row.kind;
        SCOPED_TRACE(kind);
        CWnd parent;
        parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), _T("Folgen"),
                        WS_POPUP | WS_VISIBLE, CRect(CPoint(30, 30), CSize(400, 300)), NULL, 0);
        FailingReadGrid grid;
        grid.EnableFormulaEngine();
        grid.Create(WS_VISIBLE, CRect(CPoint(0, 0), CSize(400, 300)), &parent, 100);
        grid.OnGridInitialUpdate();
        const ROWCOL nCells = 8;
        grid.SetRowCount(nCells);
        grid.SetColCount(3);
        for (ROWCOL r = 1; r <= nCells; r++)
        {
            ASSERT_TRUE(grid.SetValueRange(CGXCellRange(r, 1), std::to_string(r).c_str()));
            ASSERT_TRUE(grid.SetValueRange(CGXCellRange(r, 2), ("=A" + std::to_string(r) + "*10").c_str()));
        }
        auto typed = [&](ROWCOL nRow, ROWCOL nCol) {
            CGXStyle style;
            grid.GetStyleRowCol(nRow, nCol, style, gxCopy, 1);
            return std::string((LPCTSTR)style.GetValue());
        };
        // C1 is read-only, with read-only cells protected.
        ASSERT_TRUE(grid.SetStyleRange(CGXCellRange(1, 3), CGXStyle().SetReadOnly(TRUE)));
        auto refusesReadOnly = [&](const char* pszAfter) {
            testing_support::MessageBoxes boxes;
            EXPECT_FALSE(grid.SetValueRange(CGXCellRange(1, 3), "x")) << pszAfter;
            EXPECT_EQ("", typed(1, 3)) << pszAfter;
        };
        auto state = [&] {
            std::string s;
            for (ROWCOL r = 1; r <= nCells; r++)
            {
                CGXStyle style;
                grid.GetStyleRowCol(r, 2, style, gxCopy, 1);
                s += " B" + std::to_string(r) + "=" + (LPCTSTR)style.GetValue() + "(" +
                     (LPCTSTR)grid.GetStoredValueText(r, 2) + ")";
            }
            return s;
        };
        grid.GetParam()->ClearUndoList();
        const std::string before = state();
        if (row.bWriteFails)
            grid.nFailRow = 4;
        bool bWriteThrown = false;
        try
        {
            if (kind[0] == 't')
            {
                grid.SetValueRange(CGXCellRange(4, 2), "=A4*3");
            }
            else if (kind[0] == 'f')
            {
                grid.GetParam()->m_bExcelLikeFill = 1;
                grid.DoExcelFill(CGXCellRange(1, 2, nCells, 2), CGXCellRange(1, 2));
            }
            else
            {
                grid.SetCurrentCell(1, 2);
                GXGetFindReplaceSettings()->m_bTransaction = TRUE;
                grid.m_pFindReplaceImp->ReplaceAll(&grid, "*10", "*3", FALSE);
            }
        }
        catch (CMemoryException* e)
        {
            e->Delete();
            bWriteThrown = true;
        }
        EXPECT_EQ(row.bWriteFails, bWriteThrown);
        // The cells a failed fill wrote show their values once the sheet is recalculated.
        if (row.bWriteFails)
            grid.Recalc(TRUE, NULL, TRUE);
        const std::string after = state();
        ASSERT_NE(before, after);
        if (row.bWriteFails)
        {
            EXPECT_EQ(typed(1, 2), typed(3, 2)) << "B2 and B3, written before the failure";
            EXPECT_EQ("=A5*10", typed(5, 2)) << "B5, never reached";
        }
        ASSERT_EQ(1, (int)grid.GetParam()->GetUndoList().GetCount());

        grid.nFailRow = 4;
        bool bThrown = false;
        try
        {
            grid.Undo();
        }
        catch (CMemoryException* e)
        {
            e->Delete();
            bThrown = true;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(after, state()) << "failed Undo";
        EXPECT_FALSE(grid.m_bStoringStyles);
        EXPECT_EQ(1, (int)grid.GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(0, (int)grid.GetParam()->GetRedoList().GetCount());
        refusesReadOnly("failed Undo");

        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(before, state()) << "undo";

        if (row.bRedoFails)
        {
            grid.nFailRow = 4;
            bThrown = false;
            try
            {
                grid.Redo();
            }
            catch (CMemoryException* e)
            {
                e->Delete();
                bThrown = true;
            }
            EXPECT_TRUE(bThrown);
            EXPECT_EQ(before, state()) << "failed Redo";
            refusesReadOnly("failed Redo");
        }

        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(after, state()) << "redo";
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(before, state()) << "undo again";
        grid.DestroyWindow();
        parent.DestroyWindow();
    }
}

// A read-only grid refuses an Undo and a Redo: each answers FALSE, changes no cell, in a grid with
// formulas and a plain one alike, and leaves its step where it was, to be done once the grid is
// writable again. Also the step of a write of many single cells (a fill, a Replace All, a text
// paste), whose way back the formula engine keeps beside the cells. A cell whose control refuses
// its store, the last the step changed, refuses the Undo and the Redo alike: the cells stored
// before it go back.
TEST_F(FormulaGridEditSequence, RefusedUndoAndRedoKeepTheirStep)
{
    const struct
    {
        const char* step;
        const char* clipboard;     // the text another program copied before the step
        const char* refusing = {}; // the cell whose control refuses, else the grid is read-only
        // The formula engine's own information puts every cell of the step back, not the cell's
        // control, which is not asked.
        bool bEngineOnly = false;
    } rows[] = {{"A1=5", NULL},
                {"copy A1:B2 C4", NULL},
                {"B1==A1*10", NULL},
                {"clear A1:B2", NULL},
                {"fill1 A1 A1:C1", NULL},
                {"replace 1 9 B", NULL},
                {"paste A1", "7\t8\r\n9\t10"},
                {"clear A1:B2", NULL, "B2"},
                {"fill2 A1 A1:C1", NULL, "C1", true},
                {"replace 2 7 B", NULL, "B6", true},
                {"paste A1", "7\t8\r\n9\t10", "B2", true}};
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const auto& row : rows)
        {
            if (bFormulas && row.bEngineOnly)
                continue;
            const char* step = row.step;
            SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + step +
                         (row.refusing != NULL ? std::string(", refused by ") + row.refusing : ""));
            EditGrid g(bFormulas);
            CGXGridParam* pParam = g.grid.GetParam();
            RefusingStore* pRefusing = NULL;
            if (row.refusing != NULL)
            {
                pRefusing = new RefusingStore(&g.grid, 900);
                g.grid.RegisterControl(900, pRefusing, FALSE, FALSE);
                ASSERT_TRUE(g.grid.SetStyleRange(ParseRange(row.refusing), CGXStyle().SetControl(900)));
                pParam->ClearUndoList();
            }
            auto refuse = [&](BOOL b) {
                if (pRefusing != NULL)
                    pRefusing->bRefusesAll = b;
                else
                    g.grid.SetReadOnly(b);
            };
            const std::string before = g.State(TRUE);
            if (row.clipboard != NULL)
                testing_support::PutClipboardText(row.clipboard);
            ASSERT_TRUE(g.Step(step));
            const std::string after = g.State(TRUE);
            ASSERT_NE(before, after);
            refuse(TRUE);
            EXPECT_FALSE(g.grid.Undo());
            EXPECT_EQ(after, g.State(TRUE)) << "refused Undo";
            EXPECT_EQ(1, (int)pParam->GetUndoList().GetCount());
            EXPECT_EQ(0, (int)pParam->GetRedoList().GetCount());
            refuse(FALSE);
            ASSERT_TRUE(g.grid.Undo());
            EXPECT_EQ(before, g.State(TRUE)) << "Undo";
            refuse(TRUE);
            EXPECT_FALSE(g.grid.Redo());
            EXPECT_EQ(before, g.State(TRUE)) << "refused Redo";
            EXPECT_EQ(0, (int)pParam->GetUndoList().GetCount());
            EXPECT_EQ(1, (int)pParam->GetRedoList().GetCount());
            refuse(FALSE);
            ASSERT_TRUE(g.grid.Redo());
            EXPECT_EQ(after, g.State(TRUE)) << "Redo";
            ASSERT_TRUE(g.grid.Undo());
            EXPECT_EQ(before, g.State(TRUE)) << "Undo again";
        }
}

// A read-only grid that neither locks its cells nor protects read-only cells takes a copy or a
// move of cells as it takes a value typed: every write of cells is decided alike.
TEST_F(FormulaGridEditSequence, AnUnlockedReadOnlyGridTakesEveryWriteAlike)
{
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const char* step : {"A1=5", "copy A1:B2 C4", "move A1:B2 C4"})
        {
            SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + step);
            EditGrid g(bFormulas);
            g.grid.GetParam()->m_bLockReadOnly = FALSE;
            g.grid.GetParam()->m_bProtectReadOnly = FALSE;
            g.grid.SetReadOnly(TRUE);
            const std::string before = g.State(TRUE);
            EXPECT_TRUE(g.Step(step));
            EXPECT_NE(before, g.State(TRUE));
        }
}

// An Undo whose cells already hold what it puts back (written meanwhile with undo off) is done,
// leaving its list, but counts no write: the document is not marked modified. (In a grid with
// formulas the engine's own information puts its cells back, which counts as a change.)
TEST_F(FormulaGridEditSequence, AnUndoWhoseCellsHoldWhatItPutsBackWritesNothing)
{
    const struct
    {
        const char* step;
        std::vector<std::string> back; // the cells as they were, typed with undo off
    } rows[] = {{"A1=5", {"A1=11"}}, {"fill1 A1 A1:C1", {"B1=12", "C1=13"}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.step);
        EditGrid g(FALSE);
        CGXGridParam* pParam = g.grid.GetParam();
        const std::string before = g.State(TRUE);
        ASSERT_TRUE(g.Step(row.step));
        pParam->SetUndoEnabled(FALSE);
        for (const std::string& cell : row.back)
            ASSERT_TRUE(g.Step(cell));
        pParam->SetUndoEnabled(TRUE);
        ASSERT_EQ(before, g.State(TRUE));
        const unsigned long long nWrites = g.grid.m_nCellWrites;
        EXPECT_TRUE(g.grid.Undo());
        EXPECT_EQ(before, g.State(TRUE));
        EXPECT_EQ(0, (int)pParam->GetUndoList().GetCount());
        EXPECT_EQ(1, (int)pParam->GetRedoList().GetCount());
        EXPECT_EQ(nWrites, g.grid.m_nCellWrites) << "Undo";
    }
}

// A paste or a fill whose cells already hold what it writes changes nothing: no step on the Undo
// list, the Redo list as it was, no cell write counted (the document stays unmodified). A text
// paste, a paste of the grid's own copied cells onto themselves or onto cells holding the same, and
// a fill of either kind alike, in a grid with formulas and a plain one; the same writes changing
// one cell record their step.
TEST_F(FormulaGridEditSequence, AWriteThatChangesNoCellRecordsNothing)
{
    const struct
    {
        const char* what;
        const char* pszClip;            // text another program copies first, or NULL
        std::vector<std::string> setup; // steps before, each recorded
        std::string step;
        bool bChanges = false; // the write changes a cell after all
    } rows[] = {
        {"text paste", "11\t12\r\n21\t22\r\n", {}, "paste A1"},
        {"the grid's own cells pasted onto themselves", NULL, {"ccopy A1:B2"}, "paste A1"},
        {"the grid's own cells pasted where they are already",
         NULL,
         {"C1=11", "C2=21", "ccopy A1:A2"},
         "paste C1"},
        {"fill of values", NULL, {"B1=11", "C1=11"}, "fill1 A1 A1:C1"},
        {"fill of values and styles", NULL, {"A2=11", "A3=11"}, "fill2 A1 A1:A3"},
        // The same writes changing one cell: one step, the Redo list dropped.
        {"text paste changing one cell", "11\t99\r\n", {}, "paste A1", true},
        {"fill changing one cell", NULL, {"B1=11", "C1=5"}, "fill1 A1 A1:C1", true},
    };
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + row.what);
            EditGrid g(bFormulas);
            CGXGridParam* pParam = g.grid.GetParam();
            if (row.pszClip != NULL)
                testing_support::PutClipboardText(row.pszClip);
            for (const std::string& s : row.setup)
                ASSERT_TRUE(g.Step(s)) << s;
            // Something to redo, which a recorded step would drop.
            ASSERT_TRUE(g.Step("E6=x"));
            ASSERT_TRUE(g.Step("undo"));
            const std::string before = g.State(TRUE);
            const INT_PTR nUndo = pParam->GetUndoList().GetCount();
            const unsigned long long nWrites = g.grid.m_nCellWrites;
            ASSERT_TRUE(g.Step(row.step));
            EXPECT_EQ(row.bChanges, before != g.State(TRUE));
            EXPECT_EQ(nUndo + (row.bChanges ? 1 : 0), pParam->GetUndoList().GetCount());
            EXPECT_EQ(row.bChanges ? 0 : 1, (int)pParam->GetRedoList().GetCount());
            EXPECT_EQ(row.bChanges, nWrites != g.grid.m_nCellWrites);
        }
}

// Headings read-only by design do not keep their rows or columns in place: a move or a sort
// carries each heading with its line, in a grid with formulas and a plain one alike. A protected
// cell among the lines still refuses it.
TEST_F(FormulaGridEditSequence, ReadOnlyHeadingsMoveWithTheirLines)
{
    const struct
    {
        const char* step;
        const char* cell;
        const char* moved; // the cell afterwards
    } rows[] = {
        {"moverows 3 1", "A1", "31"},
        {"movecols 3 1", "A1", "13"},
        {"sortrows 1:3 B", "A1", "31"},
    };
    for (BOOL bFormulas : {FALSE, TRUE})
        for (const auto& row : rows)
            for (BOOL bDataProtected : {FALSE, TRUE})
            {
                SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + row.step +
                             (bDataProtected ? ", B1 read-only" : ""));
                EditGrid g(bFormulas);
                CGXStylesMap* pMap = g.grid.GetParam()->GetStylesMap();
                for (UINT nHeading : {GX_IDS_STYLE_ROWHEADER, GX_IDS_STYLE_COLHEADER})
                {
                    ASSERT_TRUE(g.grid.ChangeBaseStyle(pMap->GetBaseStyleIdFromResource(nHeading),
                                                       CGXStyle().SetReadOnly(TRUE), gxOverride));
                }
                if (bDataProtected)
                {
                    ASSERT_TRUE(g.Step("protect B1"));
                }
                const std::string before = g.State(bFormulas);
                BOOL bDone = g.Step(row.step);
                if (bDataProtected)
                {
                    if (row.step[0] == 'm')
                    {
                        EXPECT_FALSE(bDone);
                    }
                    EXPECT_EQ(before, g.State(bFormulas));
                }
                else
                {
                    EXPECT_TRUE(bDone);
                    EXPECT_EQ(row.moved, std::string((LPCTSTR)g.grid.GetStoredValueText(1, 1)));
                }
            }
}

TEST_F(FormulaGridEditSequence, Fill)
{
    Run({
        {{"fill1 A1:A1 A1:A6"}, true},
        {{"fill2 A1:B1 A1:B3"}, true},
        // A fill dragged back into its source empties what it leaves, as one step.
        {{"fill2 A2:C2 A2:B2"}, true, {{"A2", "21"}, {"B2", "22"}, {"C2", ""}, {"C1", "13"}}},
        {{"fill2 A2:C2 A2"}, true, {{"A2", "21"}, {"B2", ""}, {"C2", ""}, {"B1", "12"}}},
        {{"fill1 A1:A3 A1"}, true, {{"A1", "11"}, {"A2", ""}, {"A3", ""}, {"B2", "22"}}},
        {{"B1==A1*10", "C1==B1+1", "fill1 B1:C1 B1:C3"}, true},
        {{"B1==A1*10", "C1==B1+1", "fill2 B1:C1 B1:C3"}, true},
        {{"B2==A1*10", "fill2 B2 B2:E2", "A1=3"}, true},
        // Dragged upwards or to the left, where the target's first corner is not the source's.
        {{"fill1 A4 A1:A4"}, true, {{"A1", "41"}, {"A3", "41"}, {"A5", "51"}}},
        {{"fill2 B5:C5 B2:C5"}, true, {{"B2", "52"}, {"C4", "53"}, {"B1", "12"}}},
        {{"fill2 D3 A3:D3"}, true, {{"A3", "34"}, {"C3", "34"}, {"E3", "35"}}},
        {{"fill1 C1:C2 A1:C2"}, true, {{"A1", "13"}, {"B2", "23"}, {"D1", "14"}}},
    });
}

// A fill of a date or time carries its number. A fill of values leaves the target's format: a
// dated target shows the day and time as the source does, an empty one the bare number; a fill
// with formats carries the date format too. A grid with formulas fills as a plain grid does, and
// Undo gives the targets back.
TEST_F(FormulaGridEditSequence, AFillOfADateKeepsItsNumberAndADatedTargetItsFormat)
{
    const double kDated = 43968.25; // 17 May 2020 at 06:00
    const struct
    {
        const char* step;
        const char* cell;
        bool bDatedTarget; // the cell holds 7 in the source's format before, else nothing
        bool bShowsDate;   // afterwards, else the bare number
    } rows[] = {
        {"fill1 A1:B1 A1:B2", "A2", false, false},
        {"fill1 A1:B1 A1:B2", "B2", true, true},
        {"fill2 A1:B1 A1:B2", "A2", false, true},
        {"fill2 A1:B1 A1:B2", "B2", true, true},
    };
    // The cell as typed, its kind and format, and what its control shows.
    auto held = [](EditGrid& g, ROWCOL nRow, ROWCOL nCol) {
        CGXStyle style;
        g.grid.GetStyleRowCol(nRow, nCol, style, gxCopy, 1);
        CGXStyle composed;
        g.grid.ComposeStyleRowCol(nRow, nCol, &composed);
        CString strShown;
        g.grid.GetControl(nRow, nCol)->FormatValueText(strShown, nRow, nCol, NULL, composed);
        return std::string((LPCTSTR)style.GetValue()) +
               (style.GetValueType() == GX_VT_NUMBER ? " number" : " text") + " format " +
               std::to_string(style.GetInclude(CGXStyle::ibFormat) ? style.GetFormat() : 0) + " shows " +
               (LPCTSTR)strShown;
    };
    for (BOOL bFormulas : {FALSE, TRUE})
        for (unsigned nFormat : {8u, 9u, 10u, 11u, 13u, 18u})
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(bFormulas ? "formulas: " : "plain: ") + row.step + " " + row.cell +
                             ", format " + std::to_string(nFormat));
                EditGrid g(bFormulas);
                ROWCOL nRow, nCol;
                ParseCell(row.cell, nRow, nCol);
                ASSERT_TRUE(g.grid.SetStyleRange(
                    CGXCellRange(1, 1, 1, 2), CGXStyle().SetFormat(nFormat).SetNumberValue(kDated), gxCopy));
                if (row.bDatedTarget)
                {
                    ASSERT_TRUE(g.grid.SetStyleRange(
                        CGXCellRange(nRow, nCol), CGXStyle().SetFormat(nFormat).SetNumberValue(7), gxCopy));
                }
                else
                {
                    ASSERT_TRUE(g.Step(std::string("clearstyles ") + row.cell));
                }
                g.grid.GetParam()->ClearUndoList();
                const std::string before = held(g, nRow, nCol);
                const std::string source = held(g, 1, nCol);
                const std::string bare = source.substr(0, source.find(" shows"));
                ASSERT_EQ("43968.25 number format " + std::to_string(nFormat), bare);
                ASSERT_EQ(std::string::npos, source.find("shows 43968")) << "the source shows a date";

                ASSERT_TRUE(g.Step(row.step));
                if (row.bShowsDate)
                {
                    EXPECT_EQ(source, held(g, nRow, nCol));
                }
                else
                {
                    EXPECT_EQ("43968.25 number format 0 shows 43968.25", held(g, nRow, nCol));
                }
                ASSERT_TRUE(g.Step("undo"));
                EXPECT_EQ(before, held(g, nRow, nCol));
            }
}

TEST_F(FormulaGridEditSequence, Replace)
{
    Run({
        {{"B1==A1*10", "B2=10", "replace 10 99 B"}, true},
        {{"B1==A1*10", "B3==A1+A2", "replace A1 A3 B"}, true},
        {{"C1==A1*10", "replace 1 7 C", "move C1 E5"}, false},
    });
}
