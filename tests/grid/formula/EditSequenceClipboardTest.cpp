// Edit sequences of the clipboard's commands, copy, cut and paste within a grid and into another,
// run on a grid with the formula engine and on a plain grid, each step followed by Undo and Redo.
#include "EditSequenceFixture.h"

using namespace edit_sequence;

TEST_F(FormulaGridEditSequence, Clipboard)
{
    testing_support::MessageBoxes boxes;
    Run({
        {{"ccopy B1:C2", "paste B4"},
         true,
         {{"B4", "12"}, {"C4", "13"}, {"B5", "22"}, {"C5", "23"}, {"B1", "12"}}},
        {{"ccopy A1", "paste E6"}, true, {{"E6", "11"}, {"size", "6x5"}}},
        // A paste that adds rows: Redo after its Undo gives every added row its cells again.
        {{"ccopy A1:B3", "paste D5"},
         true,
         {{"size", "7x5"}, {"D5", "11"}, {"E6", "22"}, {"D7", "31"}, {"E7", "32"}}},
        {{"ccopy A1:B4", "paste A5"},
         true,
         {{"size", "8x5"}, {"A6", "21"}, {"B7", "32"}, {"A8", "41"}, {"B8", "42"}, {"C8", ""}}},
        // A cut pasted where it does not fit grows the grid, as a paste from the clipboard does,
        // and moves the whole block.
        {{"directcut", "ccut A1:B2", "paste E6"},
         true,
         {{"size", "7x6"}, {"E6", "11"}, {"F6", "12"}, {"E7", "21"}, {"F7", "22"}, {"A1", ""}, {"B2", ""}}},
        {{"directcopy", "ccopy A1:B2", "paste E6"}, true, {{"size", "7x6"}, {"F7", "22"}, {"A1", "11"}}},
        {{"B1==A1*10", "C1==B1+1", "ccopy B1:C1", "paste B4"}, false},
        {{"B1==A1*10", "ccopy B1", "paste D3"}, false},
        {{"B1==A1*10", "C1==B1+1", "ccut B1", "paste D5"}, false},
        {{"B1==A1*10", "C1==B1+1", "ccut A1:B1", "paste D5", "C1=4"}, false},
    });
}

// A grid with formulas grows no further than its engine holds cells: a cut or a text pasted
// where the grid would have to grow past its last column or row is refused whole, and every cut
// cell stays where it was.
TEST_F(FormulaGridEditSequence, CutThatWouldGrowPastTheLastColumnIsRefusedWhole)
{
    testing_support::MessageBoxes boxes;
    for (const char* cut : {"ccut A1:B1", "ccut A1:B2", "text"})
    {
        SCOPED_TRACE(cut);
        EditGrid g(TRUE);
        ASSERT_TRUE(g.grid.SetColCount(4096));
        ASSERT_TRUE(g.Step("directcut"));
        if (std::string(cut) == "text")
            testing_support::PutClipboardText("a\tb\r\nc\td");
        else
            ASSERT_TRUE(g.Step(cut));
        boxes.Expect(IDOK, "passt nicht in die Tabelle");
        EXPECT_FALSE(g.Step("paste FAN1"));
        EXPECT_EQ(0u, boxes.Pending()) << "the refusal says why";
        EXPECT_FALSE(boxes.Shown().empty() || boxes.Shown().back().bClipboardOpen)
            << "said with the clipboard closed";
        EXPECT_EQ(4096u, g.grid.GetColCount());
        EXPECT_EQ("11", std::string((LPCTSTR)g.grid.GetStoredValueText(1, 1)));
        EXPECT_EQ("12", std::string((LPCTSTR)g.grid.GetStoredValueText(1, 2)));
        EXPECT_EQ("22", std::string((LPCTSTR)g.grid.GetStoredValueText(2, 2)));
        EXPECT_EQ("", std::string((LPCTSTR)g.grid.GetStoredValueText(1, 4096)));
    }
    // It still grows up to its last column.
    EditGrid g(TRUE);
    ASSERT_TRUE(g.grid.SetColCount(4095));
    ASSERT_TRUE(g.Step("directcut"));
    ASSERT_TRUE(g.Step("ccut A1:B1"));
    EXPECT_TRUE(g.Step("paste FAM1"));
    EXPECT_EQ(4096u, g.grid.GetColCount());
    EXPECT_EQ("12", std::string((LPCTSTR)g.grid.GetStoredValueText(1, 4096)));
    EXPECT_FALSE(g.grid.SetColCount(4097));
}

// A paste holding a formula text the grid cannot read is refused whole, and the user is told
// which cell and what is wrong there; the grid stays as it was, its row count and its undo and redo
// lists too, also where the text would have added rows, and nothing is left in the current cell's
// editor for the next move to store. Only the paste's own failure is told: an error an earlier
// recalculation left is not, neither beside a formula text the grid cannot read nor for a cell
// whose control refuses its text.
TEST_F(FormulaGridEditSequence, APasteOfAFormulaTheGridCannotReadSaysWhy)
{
    testing_support::MessageBoxes boxes;
    const struct
    {
        const char* text;
        const char* cell;                      // pasted at, and named in the message
        std::vector<std::string> earlier = {}; // steps before, "!" one refused: an error left behind
        bool bControlRefuses = false;          // the cell's control refuses the text, saying nothing more
        const char* named = NULL;              // the refused cell, when another than the one pasted at
        bool bUndoOff = false;
    } rows[] = {{"=1+", "C4"},
                {"=SUM(1\t5", "B2"},
                {"=A1?B1\r\n7", "E5"},
                {"=1+\r\n5\r\n", "A6"},
                {"7\r\n=1+", "A6", {}, false, "A7"},
                {"61\r\n=1+", "A6", {}, false, "A7", true},
                {"7\t=1+", "D6", {}, false, "E6"},
                {"7\t8\t=1+", "D5", {}, false, "F5"},
                {"=1+", "C4", {"B1=5", "undo", "A1==1/0"}},
                {"x", "C4", {"B1=5", "undo", "A1==1/0"}, true},
                // A formula text refused outside any paste leaves what its store said untold.
                {"x", "C4", {"!A1==1+"}, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EditGrid g(TRUE);
        if (!row.earlier.empty())
        {
            for (const std::string& step : row.earlier)
            {
                if (step[0] == '!')
                    ASSERT_FALSE(g.Step(step.substr(1))) << step;
                else
                    ASSERT_TRUE(g.Step(step)) << step;
            }
            CString strLeft;
            ASSERT_TRUE(g.grid.GetRecalcErrorText(strLeft) && strLeft.Find("A1") >= 0)
                << "an error is left: " << (LPCTSTR)strLeft;
        }
        if (row.bUndoOff)
            g.grid.GetParam()->SetUndoEnabled(FALSE);
        if (row.bControlRefuses)
        {
            g.grid.RegisterControl(900, new RefusingStore(&g.grid, 900), FALSE, FALSE);
            ASSERT_TRUE(g.grid.SetStyleRange(ParseRange(row.cell), CGXStyle().SetControl(900)));
        }
        const std::string before = g.State(TRUE);
        const INT_PTR nUndo = g.grid.GetParam()->GetUndoList().GetCount();
        const INT_PTR nRedo = g.grid.GetParam()->GetRedoList().GetCount();
        const size_t nShown = boxes.Shown().size();
        testing_support::PutClipboardText(row.text);
        if (!row.bControlRefuses)
            boxes.Expect(IDOK, "Eine Formel kann so nicht");
        EXPECT_FALSE(g.Step(std::string("paste ") + row.cell));
        EXPECT_EQ(before, g.State(TRUE));
        EXPECT_EQ(nUndo, g.grid.GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(nRedo, g.grid.GetParam()->GetRedoList().GetCount());
        // The current cell's editor shows the cell as it is again, not what the paste put there.
        ROWCOL nRow = 0, nCol = 0;
        CString strEditor;
        ASSERT_TRUE(g.grid.GetCurrentCell(nRow, nCol));
        CGXControl* pEditor = g.grid.GetControl(nRow, nCol);
        ASSERT_NE(nullptr, pEditor);
        // A paste leaves it not editing; its text is then the value its last load took (the
        // pasted one when no load follows the rollback), not read from the cell anew.
        EXPECT_FALSE(pEditor->IsActive());
        pEditor->GetCurrentText(strEditor);
        EXPECT_STREQ(g.grid.GetFormulaSheet()->GetExpressionTextRowCol(nRow, nCol), strEditor)
            << "the editor's text";
        g.grid.TransferCurrentCell();
        EXPECT_EQ(before, g.State(TRUE)) << "the current cell left";
        if (row.bControlRefuses)
        {
            EXPECT_EQ(nShown, boxes.Shown().size()) << boxes.Shown().back().text;
            continue;
        }
        ASSERT_EQ(0u, boxes.Pending()) << "the refusal says why";
        const std::string said = boxes.Shown().back().text;
        EXPECT_NE(std::string::npos, said.find(row.named != NULL ? row.named : row.cell)) << said;
        if (!row.earlier.empty())
        {
            EXPECT_EQ(std::string::npos, said.find("A1")) << said;
        }
        EXPECT_FALSE(boxes.Shown().back().bClipboardOpen) << "said with the clipboard closed";
    }
}

// A cut pasted into another grid arrives whole or not at all, in both grids alike: a target that
// may not grow to take the block, or a source whose cells may not be cleared, refuses the paste
// before any cell of either grid changes, and says why.
TEST_F(FormulaGridEditSequence, CutIntoAnotherGridArrivesWholeOrNotAtAll)
{
    testing_support::MessageBoxes boxes;
    for (BOOL bFormulas : {FALSE, TRUE})
        for (BOOL bSourceProtected : {FALSE, TRUE})
        {
            SCOPED_TRACE(std::string(bFormulas ? "formulas" : "plain") +
                         (bSourceProtected ? ", source read-only" : ", target may not grow"));
            EditGrid from(bFormulas), to(bFormulas);
            if (bSourceProtected)
                ASSERT_TRUE(from.Step("protect B3"));
            else
                to.grid.m_nClipboardFlags |= CGXGridCore::clipNoNewRows;
            const std::string fromBefore = from.State(bFormulas), toBefore = to.State(bFormulas);
            // The cut cells stay until the paste: the paste empties them.
            ASSERT_TRUE(from.Step("directcut"));
            ASSERT_TRUE(from.Step("ccut A1:B5"));
            // Rows 5 to 9 of a grid of 6; with a read-only source, rows 1 to 5.
            boxes.Expect(IDOK,
                         bSourceProtected ? testing_support::kProtectedCells : "passt nicht in die Tabelle");
            EXPECT_FALSE(to.Step(bSourceProtected ? "paste C1" : "paste C5"));
            EXPECT_EQ(0u, boxes.Pending()) << "the refusal says why";
            EXPECT_FALSE(boxes.Shown().empty() || boxes.Shown().back().bClipboardOpen)
                << "said with the clipboard closed";
            EXPECT_EQ(toBefore, to.State(bFormulas));
            EXPECT_EQ(fromBefore, from.State(bFormulas));
            EXPECT_EQ("52", std::string((LPCTSTR)from.grid.GetStoredValueText(5, 2)));
            EXPECT_EQ(nStartRows, to.grid.GetRowCount());
        }
}

// A paste gives what was copied, in both grids alike: a pending cut or copy ends when another
// program takes the clipboard, whose text the paste then gives; a copied cell changed or cleared
// before the paste arrives as it was copied; a cut pasted into another grid is a move, which
// empties the source; never-filled cells copied or moved over filled ones clear them.
TEST_F(FormulaGridEditSequence, PasteGivesWhatWasCopied)
{
    Run({
        {{"directcut", "ccut B1:C1", "other hello", "paste C4"}, true},
        {{"directcut", "ccut B1:C2", "other hello", "paste C4", "paste E6"}, true},
        {{"ccopy A1", "other hello", "paste C4"}, true},
        {{"B1==A1*10", "directcut", "ccut B1:C1", "other hello", "paste C4"}, false},
        {{"ccopy A1", "A1=99", "paste C4"}, true},
        {{"ccopy A1:B2", "clear A1:B2", "paste C4"}, true},
        {{"B1==A1*10", "ccopy A1:B1", "A1=7", "B1=5", "paste C4"}, false},
        {{"ccut B1:C2", "paste2 D5", "paste E6"}, true},
        {{"B1==A1*10", "C1==B1+1", "ccut B1", "paste2 D5", "paste E6"}, false},
        {{"insrows 2 2", "move B2:B3 A4"}, true},
        {{"inscols 1 1", "copy A1:A2 C3"}, true},
        {{"insrows 1 1", "move A1:B1 A5"}, true},
        {{"insrows 2 2", "ccopy B2:B3", "paste A4"}, true},
        {{"insrows 2 2", "directcut", "ccut B2:B3", "paste A4"}, true},
        {{"directcut", "ccut B1:C1", "B1=5", "paste C4"}, true},
        {{"directcut", "ccut B1:C2", "clear C2", "paste C4"}, true},
    });
}

// What a paste gives in a grid with formulas: the block's formulas with their references shifted,
// a cut block's formulas with their references kept and their dependents following them, within
// the grid; a cut pasted into a second grid keeps its references there too; a cut that another
// program's copy followed moves nothing.
TEST_F(FormulaGridEditSequence, PastedFormulasStayFormulas)
{
    testing_support::MessageBoxes boxes;
    typedef std::vector<std::pair<std::string, std::string>> Cells; // cell, typed (shown) or ""
    struct Case
    {
        std::vector<std::string> steps;
        Cells expected, second;
    };
    const Case cases[] = {
        {{"B1==A1*10", "C1==B1+1", "ccopy B1:C1", "paste B4"},
         {{"B4", "=A4*10(410)"}, {"C4", "=B4+1(411)"}},
         {}},
        {{"B1==A1*10", "ccopy B1", "paste D3"}, {{"D3", "=C3*10(330)"}, {"B1", "=A1*10(110)"}}, {}},
        {{"B1==A1*10", "ccopy B1", "B1=5", "paste D3"}, {{"D3", "=C3*10(330)"}, {"B1", "5"}}, {}},
        {{"B1==A1*10", "ccopy B1", "clear B1", "paste D3"}, {{"D3", "=C3*10(330)"}}, {}},
        {{"B1==A1*10", "C1==B1+1", "ccut B1", "paste D5"}, {{"D5", "=A1*10(110)"}, {"C1", "=D5+1(111)"}}, {}},
        {{"B1==A1*10", "C1==B1+1", "ccut B1:C1", "paste D5"},
         {{"D5", "=A1*10(110)"}, {"E5", "=D5+1(111)"}},
         {}},
        {{"B1==A1*10", "C1==B1+1", "ccut B1", "paste2 D5"}, {{"B1", ""}}, {{"D5", "=A1*10(110)"}}},
        {{"B1==A1*10", "ccut B1", "other hello", "paste D5"}, {{"D5", "hello"}, {"B1", "=A1*10(110)"}}, {}},
        // A cell that a formula names, cut into another grid after a column was inserted before
        // the formula: the cell filled again later gives the formula its new value.
        {{"numbers 8 6", "F7==C8*2", "inscols 4 1", "directcut", "ccut B7:B8", "paste2 D4",
          "fill1 C5:D5 C5:D8"},
         {{"C8", "53"}, {"G7", "=C8*2(106)"}, {"B7", ""}},
         {{"D4", "72"}, {"D5", "82"}}},
        // The same with the formula's typing undone and redone, as the edit sequences do, and a
        // fill of values and formats, whose last cell stored lies in the inserted column.
        {{"numbers 8 6", "F7==C8*2", "undo", "redo", "inscols 4 1", "directcut", "ccut B7:B8", "paste2 D4",
          "fill2 C5:D5 C5:D8"},
         {{"C8", "53"}, {"G7", "=C8*2(106)"}, {"B7", ""}},
         {{"D4", "72"}, {"D5", "82"}}},
        {{"numbers 8 6", "F7==C8*2", "undo", "redo", "inscols 4 1", "fill2 C5:D5 C5:D8"},
         {{"C8", "53"}, {"G7", "=C8*2(106)"}},
         {}},
        // A cut cell typed into ends the cut: the paste gives what was cut, as a copy, and moves
        // nothing.
        {{"B1==A1*10", "ccut B1", "B1=5", "paste D3"}, {{"D3", "=A1*10(110)"}, {"B1", "5"}}, {}},
        {{"B1==A1*10", "C1==B1+1", "ccut B1:C1", "clear C1", "paste D3"},
         {{"D3", "=A1*10(110)"}, {"E3", "=B1+1(111)"}, {"B1", "=A1*10(110)"}, {"C1", ""}},
         {}},
    };
    for (const Case& c : cases)
    {
        std::string strSteps;
        for (const std::string& s : c.steps)
            strSteps += s + "; ";
        SCOPED_TRACE(strSteps);
        EditGrid formulas(TRUE);
        for (const std::string& s : c.steps)
            EXPECT_TRUE(formulas.Step(s)) << s;
        for (EditGrid* g : {&formulas, formulas.pSecond.get()})
        {
            if (g == nullptr)
                continue;
            std::string state = g->State(TRUE) + " ";
            // An empty text: the cell holds nothing.
            for (const auto& e : g == &formulas ? c.expected : c.second)
                EXPECT_EQ(e.second.empty(), std::string::npos == state.find(" " + e.first + "=" + e.second +
                                                                            (e.second.empty() ? "" : " ")))
                    << e.first << " in " << state;
        }
    }
}

// A pending cut or a direct copy ends when cells under its mark change or move, in either grid:
// the paste then gives what the clipboard got at the cut or copy, as a copy, and moves nothing
// that the user did not cut.
TEST_F(FormulaGridEditSequence, CellsChangedOrMovedUnderTheMarkEndTheCutOrCopy)
{
    testing_support::MessageBoxes boxes;
    struct Case
    {
        std::vector<std::string> steps;
        std::vector<std::pair<std::string, std::string>> expected; // cell, typed or ""
    };
    // Blocks of two cells: a plain grid's control cuts and copies a current cell alone as text.
    const Case cases[] = {
        // Freezing row 3 moves it to the top, and the old row 2 under the mark.
        {{"directcut", "ccut A3:B3", "freezerows 3", "paste C5"},
         {{"C5", "31"}, {"D5", "32"}, {"A3", "21"}, {"B3", "22"}}},
        {{"directcut", "ccut A1:B1", "sortrows 1:6 A", "paste D6"},
         {{"D6", "11"}, {"E6", "12"}, {"A1", "61"}, {"A6", "11"}}},
        {{"directcut", "ccut A1:B1", "move C1 A1", "paste D6"},
         {{"D6", "11"}, {"E6", "12"}, {"A1", "13"}, {"B1", "12"}, {"C1", ""}}},
        {{"directcut", "ccut A1:B1", "copy C1 A1", "paste D6"},
         {{"D6", "11"}, {"E6", "12"}, {"A1", "13"}, {"C1", "13"}}},
        {{"directcut", "move A1:B1 D5", "ccut D5:E5", "undo", "paste C3"},
         {{"C3", "11"}, {"D3", "12"}, {"D5", "54"}, {"A1", "11"}}},
        {{"directcut", "move A1:B1 D5", "undo", "ccut A1:B1", "redo", "paste C3"},
         {{"C3", "11"}, {"D3", "12"}, {"D5", "11"}, {"A1", ""}}},
        {{"directcut", "ccut B1:C1", "B1=5", "paste C4"},
         {{"C4", "12"}, {"D4", "13"}, {"B1", "5"}, {"C1", "13"}}},
        {{"directcut", "ccut B1:C2", "clear C2", "paste C4"},
         {{"C4", "12"}, {"D4", "13"}, {"C5", "22"}, {"D5", "23"}, {"B1", "12"}, {"C2", ""}}},
        {{"directcut", "directcopy", "ccut B1:C1", "B1=5", "paste D3"},
         {{"D3", "12"}, {"E3", "13"}, {"B1", "5"}}},
        {{"directcopy", "ccopy A1:B1", "A1=99", "paste C4"}, {{"C4", "11"}, {"D4", "12"}, {"A1", "99"}}},
        {{"directcopy", "ccopy A1:B2", "clear A1:B2", "paste C4"}, {{"C4", "11"}, {"D5", "22"}, {"A1", ""}}},
        {{"directcopy", "ccopy A1:B1", "sortrows 1:6 A", "paste D6"},
         {{"D6", "11"}, {"E6", "12"}, {"A1", "61"}}},
    };
    for (const Case& c : cases)
        for (BOOL bFormulas : {FALSE, TRUE})
        {
            std::string strSteps;
            for (const std::string& s : c.steps)
                strSteps += s + "; ";
            SCOPED_TRACE(strSteps + (bFormulas ? "formulas" : "plain"));
            EditGrid g(bFormulas);
            for (const std::string& s : c.steps)
                EXPECT_TRUE(g.Step(s)) << s;
            std::string state = g.State(FALSE) + " ";
            for (const auto& e : c.expected)
                EXPECT_EQ(e.second.empty(), std::string::npos == state.find(" " + e.first + "=" + e.second +
                                                                            (e.second.empty() ? "" : " ")))
                    << e.first << " in " << state;
        }
}

// Several ranges cut or copied and pasted where a later one lies: the blocks land side by side
// from the paste on, each with what it held before the paste, whether the paste moves or copies
// them, in either grid; a moved formula keeps its references, a copied one moves them. Undo gives
// back the cells as they were, Redo the paste.
TEST_F(FormulaGridEditSequence, SeveralBlocksPastedOverALaterOneKeepItsCells)
{
    testing_support::MessageBoxes boxes;
    typedef std::vector<std::pair<std::string, std::string>> Cells; // cell, typed or ""
    struct Case
    {
        std::vector<std::string> steps;
        Cells expected, formulas; // in both grids; in the grid with formulas, typed (shown)
    };
    const Case cases[] = {
        {{"directcut", "ccut A1,C1", "paste C1"}, {{"A1", ""}, {"B1", "12"}, {"C1", "11"}, {"D1", "13"}}, {}},
        {{"directcut", "ccut A1,C1", "paste B1"}, {{"A1", ""}, {"B1", "11"}, {"C1", "13"}, {"D1", "14"}}, {}},
        {{"directcopy", "ccopy A1,C1", "paste C1"},
         {{"A1", "11"}, {"B1", "12"}, {"C1", "11"}, {"D1", "13"}},
         {}},
        {{"directcopy", "ccopy A1,C1", "paste B1"},
         {{"A1", "11"}, {"B1", "11"}, {"C1", "13"}, {"D1", "14"}},
         {}},
        // Blocks that go back: the nearer one first, so that B1 is read before D1 lands on it.
        {{"directcut", "ccut B1,D1", "paste A1"}, {{"A1", "12"}, {"B1", "14"}, {"C1", "13"}, {"D1", ""}}, {}},
        {{"directcopy", "ccopy B1,D1", "paste A1"},
         {{"A1", "12"}, {"B1", "14"}, {"C1", "13"}, {"D1", "14"}},
         {}},
        // Forward, in place and back in one paste.
        {{"directcut", "ccut A1,C1,E1", "paste B1"},
         {{"A1", ""}, {"B1", "11"}, {"C1", "13"}, {"D1", "15"}, {"E1", ""}},
         {}},
        // Blocks of rows and columns at once: A1, C1, A3 and C3 packed from C3 on.
        {{"directcut", "ccut A1,C3", "paste C3"},
         {{"C3", "11"}, {"D3", "13"}, {"C4", "31"}, {"D4", "33"}, {"A1", ""}, {"C1", ""}, {"A3", ""}},
         {}},
        {{"directcopy", "ccopy A1,C3", "paste C3"},
         {{"C3", "11"}, {"D3", "13"}, {"C4", "31"}, {"D4", "33"}, {"A1", "11"}, {"C1", "13"}, {"A3", "31"}},
         {}},
        {{"C1==A1*2", "directcut", "ccut A1,C1", "paste C1"},
         {{"A1", ""}, {"C1", "11"}},
         {{"C1", "11"}, {"D1", "=C1*2(22)"}}},
        {{"C1==A1*2", "directcopy", "ccopy A1,C1", "paste C1"},
         {{"A1", "11"}, {"C1", "11"}},
         {{"C1", "11"}, {"D1", "=B1*2(24)"}}},
        {{"E1==A1+C1", "directcut", "ccut A1,C1", "paste C1"},
         {{"A1", ""}, {"C1", "11"}, {"D1", "13"}},
         {{"E1", "=C1+D1(24)"}}},
    };
    auto holds = [](const std::string& state, const Cells& cells) {
        for (const auto& e : cells)
            EXPECT_EQ(e.second.empty(), std::string::npos == state.find(" " + e.first + "=" + e.second +
                                                                        (e.second.empty() ? "" : " ")))
                << e.first << " in " << state;
    };
    for (const Case& c : cases)
        for (BOOL bFormulas : {FALSE, TRUE})
        {
            std::string strSteps;
            for (const std::string& s : c.steps)
                strSteps += s + "; ";
            SCOPED_TRACE(strSteps + (bFormulas ? "formulas" : "plain"));
            EditGrid g(bFormulas);
            for (size_t i = 0; i + 1 < c.steps.size(); i++)
                ASSERT_TRUE(g.Step(c.steps[i])) << c.steps[i];
            const std::string before = g.State(bFormulas);
            ASSERT_TRUE(g.Step(c.steps.back()));
            const std::string after = g.State(bFormulas);
            holds(g.State(FALSE) + " ", c.expected);
            if (bFormulas)
                holds(after + " ", c.formulas);
            EXPECT_TRUE(g.Step("undo"));
            EXPECT_EQ(before, g.State(bFormulas)) << "after undo";
            EXPECT_TRUE(g.Step("redo"));
            EXPECT_EQ(after, g.State(bFormulas)) << "after redo";
        }
}

// With undo off, a paste still keeps its way back for a failure of its own; Esc pressed while it
// keeps it cancels nothing, as the user asked for no undo: the paste lands, whether it takes the
// clipboard's text or copies the marked cells, in either grid.
TEST_F(FormulaGridEditSequence, EscDoesNotCancelAPasteWithUndoOff)
{
    testing_support::MessageBoxes boxes; // none is expected
    ASSERT_TRUE(GXGetAppData()->m_pLongOperationImp != NULL);
    struct Case
    {
        std::vector<std::string> steps;
        std::vector<std::pair<std::string, std::string>> expected; // cell, typed
    };
    const Case cases[] = {
        {{"other hello", "paste C4"}, {{"C4", "hello"}}},
        {{"directcopy", "ccopy A1:B1", "paste C4"}, {{"C4", "11"}, {"D4", "12"}}},
    };
    CGXLongOperationSettings* p = GXGetLongOperationSettings();
    const DWORD dwFirst = p->m_dwTicksFirstTime, dwNext = p->m_dwTicksContinued;
    const BOOL bConfirm = p->m_bConfirmAbort;
    for (const Case& c : cases)
        for (BOOL bFormulas : {FALSE, TRUE})
        {
            std::string strSteps;
            for (const std::string& s : c.steps)
                strSteps += s + "; ";
            SCOPED_TRACE(strSteps + (bFormulas ? "formulas" : "plain"));
            EditGrid g(bFormulas);
            g.grid.GetParam()->SetUndoEnabled(FALSE);
            for (size_t i = 0; i + 1 < c.steps.size(); i++)
                ASSERT_TRUE(g.Step(c.steps[i])) << c.steps[i];
            // Every cell's step looks at the input, and Esc aborts without asking.
            p->m_dwTicksFirstTime = p->m_dwTicksContinued = 0;
            p->m_bConfirmAbort = FALSE;
            ::PostMessage(g.grid.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            const BOOL bPasted = g.Step(c.steps.back());
            p->m_dwTicksFirstTime = dwFirst;
            p->m_dwTicksContinued = dwNext;
            p->m_bConfirmAbort = bConfirm;
            MSG msg;
            while (::PeekMessage(&msg, NULL, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            {
            }
            EXPECT_TRUE(bPasted);
            std::string state = g.State(FALSE) + " ";
            for (const auto& e : c.expected)
                EXPECT_NE(std::string::npos, state.find(" " + e.first + "=" + e.second + " "))
                    << e.first << " in " << state;
            EXPECT_FALSE(g.grid.GetParam()->IsUndoEnabled());
        }
}

// Copy in one grid, Paste in another, both grids filled alike and given the same typed cells
// first. A grid with formulas hands its formulas on with the places they were copied from, and
// another grid with formulas moves their relative references by as far as the paste moves the
// cells, absolute ones kept: the same as the paste gives within the copying grid. A plain grid
// takes the values the formulas showed, which it cannot compute. A plain grid's cells are texts
// without references, which it hands on as typed. Undo and Redo of the paste step between the
// target's states.
TEST_F(FormulaGridEditSequence, PasteIntoAnotherGridKeepsFormulas)
{
    testing_support::MessageBoxes boxes;
    const std::vector<std::string> typed = {"B1==A1*10", "C1==B1+$A$1", "B2==SUM(A1:C1)"};
    struct Case
    {
        BOOL bFromFormulas, bToFormulas;
        std::string strCopy, strPaste;
        std::vector<std::pair<std::string, std::string>> expected; // cell, typed (shown)
    };
    const Case cases[] = {
        {TRUE,
         TRUE,
         "ccopy B1:C2",
         "paste B4",
         {{"B4", "=A4*10(410)"}, {"C4", "=B4+$A$1(421)"}, {"B5", "=SUM(A4..C4)(872)"}, {"C5", "23"}}},
        {TRUE, TRUE, "ccopy B1", "paste D3", {{"D3", "=C3*10(330)"}}},
        {TRUE, TRUE, "ccopy B1:C1", "paste A6", {{"A6", "=??*10(Error!)"}, {"B6", "=A6+$A$1(Error!)"}}},
        {TRUE, FALSE, "ccopy B1:C2", "paste B4", {{"B4", "110"}, {"C4", "121"}, {"B5", "242"}, {"C5", "23"}}},
        {FALSE, TRUE, "ccopy B1:C2", "paste B4", {{"B4", "=A1*10(110)"}, {"C4", "=B1+$A$1(121)"}}},
        {FALSE, FALSE, "ccopy B1:C2", "paste B4", {{"B4", "=A1*10"}, {"C4", "=B1+$A$1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bFromFormulas ? "formulas" : "plain") + " to " +
                     (c.bToFormulas ? "formulas: " : "plain: ") + c.strCopy + "; " + c.strPaste);
        EditGrid from(c.bFromFormulas), to(c.bToFormulas);
        for (EditGrid* g : {&from, &to})
            for (const std::string& s : typed)
                ASSERT_TRUE(g->Step(s)) << s;
        std::string before = to.State(c.bToFormulas);
        ASSERT_TRUE(from.Step(c.strCopy));
        ASSERT_TRUE(to.Step(c.strPaste));
        std::string after = to.State(c.bToFormulas);
        for (const auto& e : c.expected)
            EXPECT_NE(std::string::npos, (after + " ").find(" " + e.first + "=" + e.second + " "))
                << e.first << " in " << after;
        if (c.bFromFormulas && c.bToFormulas)
        {
            EditGrid within(TRUE);
            for (const std::string& s : typed)
                ASSERT_TRUE(within.Step(s)) << s;
            ASSERT_TRUE(within.Step(c.strCopy));
            ASSERT_TRUE(within.Step(c.strPaste));
            EXPECT_EQ(within.State(TRUE), after) << "the same paste within the grid";
        }
        EXPECT_TRUE(to.Step("undo"));
        EXPECT_EQ(before, to.State(c.bToFormulas)) << "after undo";
        EXPECT_TRUE(to.Step("redo"));
        EXPECT_EQ(after, to.State(c.bToFormulas)) << "after redo";
    }
}
