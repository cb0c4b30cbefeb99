// The edit sequences' fixture: the steps as the grid's commands, the states they leave, and the
// run of a table of cases on both grids.
#include "EditSequenceFixture.h"
#include "grid/core/CompactData.h"

namespace edit_sequence
{
// "B12" -> row 12, column 2.
void ParseCell(const std::string& s, ROWCOL& nRow, ROWCOL& nCol)
{
    nCol = 0;
    size_t i = 0;
    for (; i < s.size() && isalpha((unsigned char)s[i]); i++)
        nCol = nCol * 26 + (toupper((unsigned char)s[i]) - 'A' + 1);
    nRow = (ROWCOL)std::stoul(s.substr(i));
}

std::string ColumnName(ROWCOL nCol)
{
    std::string s;
    for (; nCol > 0; nCol = (nCol - 1) / 26)
        s.insert(s.begin(), (char)('A' + (nCol - 1) % 26));
    return s;
}

// "B2:C3" or "B2".
CGXCellRange ParseRange(const std::string& s)
{
    size_t nColon = s.find(':');
    ROWCOL r1, c1, r2, c2;
    ParseCell(s.substr(0, nColon), r1, c1);
    if (nColon == std::string::npos)
        r2 = r1, c2 = c1;
    else
        ParseCell(s.substr(nColon + 1), r2, c2);
    return CGXCellRange(r1, c1, r2, c2);
}

// "3" or "3:4": the first and the last line.
void ParseLines(const std::string& s, ROWCOL& nFirst, ROWCOL& nLast)
{
    size_t nColon = s.find(':');
    nFirst = (ROWCOL)std::stoul(s.substr(0, nColon));
    nLast = nColon == std::string::npos ? nFirst : (ROWCOL)std::stoul(s.substr(nColon + 1));
}

EditGrid::EditGrid(BOOL b, CRuntimeClass* pData)
    : OwnGridWindow(b, _T("Folgen"), CSize(400, 300), pData), bFormulas(b), pDataClass(pData)
{
    grid.SetRowCount(nStartRows);
    grid.SetColCount(nStartCols);
    for (ROWCOL r = 1; r <= nStartRows; r++)
        for (ROWCOL c = 1; c <= nStartCols; c++)
            grid.SetValueRange(CGXCellRange(r, c), std::to_string(r * 10 + c).c_str());
    grid.GetParam()->ClearUndoList();
    grid.GetParam()->ClearRedoList();
}

BOOL EditGrid::Step(const std::string& step)
{
    std::istringstream in(step);
    std::string op, a, b;
    in >> op >> a >> b;
    if (op == "undo")
        return grid.Undo();
    if (op == "redo")
        return grid.Redo();
    if (op == "copy" || op == "move")
    {
        ROWCOL nRow, nCol;
        ParseCell(b, nRow, nCol);
        return op == "copy" ? grid.CopyCells(ParseRange(a), nRow, nCol)
                            : grid.MoveCells(ParseRange(a), nRow, nCol);
    }
    if (op == "moverows")
    {
        // "moverows 3 1": row 3 dragged by its heading to row 1; "moverows 1:3 4" rows 1 to 3
        // dragged down to row 4.
        ROWCOL nFirst, nLast;
        ParseLines(a, nFirst, nLast);
        return grid.MoveRows(nFirst, nLast, (ROWCOL)std::stoul(b));
    }
    if (op == "movecols")
    {
        // "movecols 3 1": column 3 dragged by its heading to column 1.
        return grid.MoveCols((ROWCOL)std::stoul(a), (ROWCOL)std::stoul(a), (ROWCOL)std::stoul(b));
    }
    if (op == "sortrows")
    {
        // "sortrows 3:5 B": rows 3 to 5 by column B, descending.
        CGXSortInfoArray info;
        CGXSortInfoEntry e = {};
        ROWCOL nKeyRow;
        ParseCell(b + "1", nKeyRow, e.nRC);
        e.sortType = gxSortNumeric;
        e.sortOrder = gxSortDescending;
        info.Add(e);
        ROWCOL nFirst, nLast;
        ParseLines(a, nFirst, nLast);
        grid.SortRows(CGXCellRange().SetRows(nFirst, nLast), info);
        return TRUE;
    }
    if (op == "fill1" || op == "fill2")
    {
        // "fill2 B1:C1 B1:C4": the source block dragged out to the target, option 1 (values)
        // or 2 (values and styles).
        grid.GetParam()->m_bExcelLikeFill = op == "fill1" ? 1 : 2;
        grid.DoExcelFill(ParseRange(b), ParseRange(a));
        return TRUE;
    }
    if (op == "replace")
    {
        // "replace 10 99 B": Replace All in column B from its first row.
        std::string strColumn;
        in >> strColumn;
        ROWCOL nRow, nCol;
        ParseCell(strColumn + "1", nRow, nCol);
        grid.SetCurrentCell(1, nCol);
        GXGetFindReplaceSettings()->m_bTransaction = TRUE;
        grid.m_pFindReplaceImp->ReplaceAll(&grid, a.c_str(), b.c_str(), FALSE);
        return TRUE;
    }
    if (op == "ccopy" || op == "ccut")
    {
        Select(a);
        BOOL bOk = op == "ccopy" ? grid.Copy() : grid.Cut();
        grid.SetSelection(NULL);
        return bOk;
    }
    if (op == "paste")
    {
        ROWCOL nRow, nCol;
        ParseCell(a, nRow, nCol);
        grid.SetCurrentCell(nRow, nCol);
        return grid.Paste();
    }
    if (op == "paste2")
    {
        // Paste into a second grid of the same kind.
        if (pSecond == nullptr)
            pSecond.reset(new EditGrid(bFormulas, pDataClass));
        return pSecond->Step("paste " + a);
    }
    if (op == "other")
    {
        // "other hello": another program copies the text.
        testing_support::PutClipboardText(a.c_str());
        return TRUE;
    }
    if (op == "directcut")
    {
        // Cut marks the cells and the next paste moves them, as a grid with formulas does.
        grid.GetParam()->m_bDirectCut = TRUE;
        return TRUE;
    }
    if (op == "directcopy")
    {
        // A paste in the same grid copies the marked cells themselves.
        grid.GetParam()->m_bDirectCopy = TRUE;
        return TRUE;
    }
    if (op == "freezerows" || op == "freezecols")
    {
        // "freezerows 3" or "freezerows 3:4": the rows selected and frozen, which moves them
        // to the top; "freezecols 3:4" the same for columns.
        const bool bRows = op == "freezerows";
        ROWCOL nFirst, nLast;
        ParseLines(a, nFirst, nLast);
        grid.SelectRange(bRows ? CGXCellRange().SetRows(nFirst, nLast)
                               : CGXCellRange().SetCols(nFirst, nLast),
                         TRUE, TRUE);
        if (!(bRows ? grid.CanFreezeRows() : grid.CanFreezeCols()))
            return FALSE;
        if (bRows)
            grid.FreezeRows();
        else
            grid.FreezeCols();
        return TRUE;
    }
    if (op == "unfreezerows")
    {
        if (!grid.CanUnfreezeRows())
            return FALSE;
        grid.UnfreezeRows();
        return TRUE;
    }
    if (op == "unfreezecols")
    {
        if (!grid.CanUnfreezeCols())
            return FALSE;
        grid.UnfreezeCols();
        return TRUE;
    }
    if (op == "undooff")
    {
        grid.GetParam()->SetUndoEnabled(FALSE);
        return TRUE;
    }
    if (op == "rowcount")
        return grid.SetRowCount((ROWCOL)std::stoul(a));
    if (op == "numbers")
    {
        // "numbers 8 6": the grid made 8 rows by 6 columns of numbers, as it starts.
        const ROWCOL nRows = (ROWCOL)std::stoul(a), nCols = (ROWCOL)std::stoul(b);
        grid.SetRowCount(nRows);
        grid.SetColCount(nCols);
        for (ROWCOL r = 1; r <= nRows; r++)
            for (ROWCOL c = 1; c <= nCols; c++)
                grid.SetValueRange(CGXCellRange(r, c), std::to_string(r * 10 + c).c_str());
        const BOOL bOk = grid.GetRowCount() == nRows && grid.GetColCount() == nCols &&
                         grid.GetStoredValueText(nRows, nCols) == std::to_string(nRows * 10 + nCols).c_str();
        grid.GetParam()->ClearUndoList();
        grid.GetParam()->ClearRedoList();
        return bOk;
    }
    if (op == "protect")
    {
        // "protect B1": the cell made read-only, not as a step the user can undo.
        BOOL bOk = grid.SetStyleRange(ParseRange(a), CGXStyle().SetReadOnly(TRUE));
        grid.GetParam()->ClearUndoList();
        grid.GetParam()->ClearRedoList();
        return bOk;
    }
    if (op == "clear" || op == "clearstyles")
    {
        // Delete, or Ctrl+Delete, which takes the whole styles of the cells: the grid's
        // command on the cells selected.
        Select(a);
        BOOL bOk = grid.Clear(op == "clearstyles");
        grid.SetSelection(NULL);
        return bOk;
    }
    if (op == "formatcut")
    {
        // A cut with its formats that clears the cells at once, as a grid without the direct
        // move cuts.
        grid.GetParam()->m_bDirectCut = FALSE;
        grid.m_nClipboardFlags = CGXGridCore::clipText | CGXGridCore::clipStyles;
        return Step("ccut " + a);
    }
    if (op == "insrows" || op == "inscols" || op == "delrows" || op == "delcols")
    {
        ROWCOL n1 = (ROWCOL)std::stoul(a), n2 = (ROWCOL)std::stoul(b);
        if (op == "insrows")
            return grid.InsertRows(n1, n2);
        if (op == "inscols")
            return grid.InsertCols(n1, n2);
        return op == "delrows" ? grid.RemoveRows(n1, n2) : grid.RemoveCols(n1, n2);
    }
    // "B2=text": typed into a cell.
    size_t nEq = step.find('=');
    ROWCOL nRow, nCol;
    ParseCell(step.substr(0, nEq), nRow, nCol);
    return grid.SetValueRange(CGXCellRange(nRow, nCol), step.substr(nEq + 1).c_str());
}

void EditGrid::Select(const std::string& a)
{
    std::vector<CGXCellRange> ranges;
    for (size_t nFrom = 0, nComma = 0; nComma != std::string::npos; nFrom = nComma + 1)
    {
        nComma = a.find(',', nFrom);
        ranges.push_back(ParseRange(a.substr(nFrom, nComma - nFrom)));
    }
    const CGXCellRange& range = ranges.front();
    grid.SetCurrentCell(range.top, range.left);
    if (ranges.size() > 1 || range.top != range.bottom || range.left != range.right)
        for (const CGXCellRange& r : ranges)
            grid.SelectRange(r, TRUE, TRUE);
}

std::string EditGrid::State(BOOL bShown)
{
    std::string s = std::to_string(grid.GetRowCount()) + "x" + std::to_string(grid.GetColCount()) + ":";
    for (ROWCOL r = 1; r <= grid.GetRowCount(); r++)
        for (ROWCOL c = 1; c <= grid.GetColCount(); c++)
        {
            CGXStyle style;
            grid.GetStyleRowCol(r, c, style, gxCopy, 1);
            CString strShown = bShown ? grid.GetStoredValueText(r, c) : CString();
            if (style.GetValue().IsEmpty() && strShown.IsEmpty())
                continue;
            // A text constant is edited with an apostrophe in front, which a plain grid
            // does not show.
            CString strTyped = style.GetValue();
            if (strTyped.Left(1) == "'")
                strTyped = strTyped.Mid(1);
            s += " " + ColumnName(c) + std::to_string(r) + "=" + (LPCTSTR)strTyped;
            if (bShown && strShown != strTyped)
                s += std::string("(") + (LPCTSTR)strShown + ")";
        }
    return s;
}

void History::Check(EditGrid& g, BOOL bShown, const std::string& step, const char* pszGrid)
{
    std::string now = g.State(bShown);
    if (step == "undo")
    {
        ASSERT_GT(nAt, 0u) << pszGrid;
        nAt--;
        EXPECT_EQ(states[nAt], now) << pszGrid << ": after undo";
        return;
    }
    if (step == "redo")
    {
        ASSERT_LT(nAt + 1, states.size()) << pszGrid;
        nAt++;
        EXPECT_EQ(states[nAt], now) << pszGrid << ": after redo";
        return;
    }
    if (step.compare(0, 5, "ccopy") == 0 || step.compare(0, 5, "other") == 0 || step == "directcut" ||
        step == "directcopy" || (step.compare(0, 4, "ccut") == 0 && g.grid.GetParam()->m_bDirectCut))
    {
        EXPECT_EQ(states[nAt], now) << pszGrid << ": " << step << " changes no cell";
        return;
    }
    // A paste into the second grid changes this one when it finishes a cut.
    if (step.compare(0, 6, "paste2") == 0 && states[nAt] == now)
        return;
    states.resize(++nAt);
    states.push_back(now);
}
} // namespace edit_sequence

using edit_sequence::EditGrid;
using edit_sequence::History;

void FormulaGridEditSequence::RunOn(EditGrid& g, const Case& c, std::vector<std::string>& typed)
{
    BOOL bShown = g.bFormulas;
    const char* pszGrid = bShown ? "formulas" : g.pDataClass != NULL ? "compact" : "plain";
    History h;
    h.states.push_back(g.State(bShown));
    auto step = [&](const std::string& s) {
        EXPECT_TRUE(g.Step(s)) << pszGrid << ": " << s;
        h.Check(g, bShown, s, pszGrid);
        typed.push_back(g.State(FALSE));
        if (s.compare(0, 6, "paste2") == 0)
            typed.push_back(g.pSecond != nullptr ? g.pSecond->State(FALSE) : std::string());
    };
    for (const std::string& s : c.steps)
    {
        step(s);
        if (Unrecorded(s))
            continue;
        step("undo");
        step("redo");
    }
    while (h.nAt > 0)
    {
        EXPECT_TRUE(g.Step("undo"));
        h.Check(g, bShown, "undo", pszGrid);
    }
    EXPECT_EQ(h.states[0], g.State(bShown)) << pszGrid << ": back at the start";
    EXPECT_FALSE(g.grid.Undo());
}

void FormulaGridEditSequence::Run(const std::vector<Case>& cases)
{
    testing_support::MessageBoxes boxes; // none is expected
    for (const Case& c : cases)
    {
        std::string strSteps;
        for (const std::string& s : c.steps)
            strSteps += s + "; ";
        SCOPED_TRACE(strSteps);
        std::vector<std::string> plainTyped, formulasTyped;
        {
            EditGrid plain(FALSE);
            RunOn(plain, c, plainTyped);
        }
        {
            EditGrid formulas(TRUE);
            ASSERT_TRUE(formulas.grid.GetFormulaSheet() != NULL);
            RunOn(formulas, c, formulasTyped);
        }
        ASSERT_EQ(plainTyped.size(), formulasTyped.size());
        if (c.bSameAsPlain)
        {
            std::vector<std::string> compactTyped;
            EditGrid compact(FALSE, RUNTIME_CLASS(CGXCompactData));
            ASSERT_TRUE(compact.grid.GetParam()->GetData()->IsKindOf(RUNTIME_CLASS(CGXCompactData)));
            RunOn(compact, c, compactTyped);
            ASSERT_EQ(plainTyped.size(), compactTyped.size());
            for (size_t i = 0; i < plainTyped.size(); i++)
                EXPECT_EQ(plainTyped[i], compactTyped[i]) << "compact, state " << i;
        }
        // After the last step (the second grid's state follows a paste into it).
        const size_t nLast = plainTyped.size() - (c.steps.back().compare(0, 6, "paste2") == 0 ? 2 : 1);
        for (const auto& cell : c.expected)
        {
            EXPECT_EQ(cell.second, TypedIn(plainTyped[nLast], cell.first)) << "plain: " << cell.first;
            EXPECT_EQ(cell.second, TypedIn(formulasTyped[nLast], cell.first)) << "formulas: " << cell.first;
        }
        size_t i = 0;
        for (const std::string& s : c.steps)
        {
            int nSteps = Unrecorded(s) ? 1 : 3;
            for (int n = 0; n < nSteps; n++, i++)
            {
                if (c.bSameAsPlain && s.compare(0, 4, "ccut") != 0)
                {
                    EXPECT_EQ(plainTyped[i], formulasTyped[i]) << "after " << s << " (" << n << ")";
                }
                if (s.compare(0, 6, "paste2") == 0)
                {
                    i++;
                    EXPECT_EQ(plainTyped[i], formulasTyped[i]) << "the second grid after " << s;
                }
            }
        }
    }
}
