// The grid's clipboard on Wine's real clipboard: the copied text as bytes, text pasted into
// cells, the styles format between two grids and its refusal of bad data, the direct cut and
// the direct-copy marker, and a control's copy beside formats already there.
#include "GridTestApp.h"
#include "ScreenInput.h"
#include "TestSupport.h"
#include "grid/core/AppData.h"
#include "grid/core/Data.h"
#include "grid/core/EditControl.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridCutPasteImp.h"
#include "grid/core/GridParam.h"
#include "grid/core/LongOperation.h"
#include "grid/core/RangeList.h"
#include "grid/core/Style.h"
#include "MemFile.h"
#include "MemoryUse.h"
#include "MessageSink.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
const DWORD kTextAndStyles = CGXGridCore::clipText | CGXGridCore::clipStyles; // as a grid comes

struct ClipGrid : GridWindow
{
    CGXGridCore& g;
    explicit ClipGrid(ROWCOL nRows = 6, ROWCOL nCols = 5) : GridWindow(400, 250), g(*grid)
    {
        g.OnGridInitialUpdate();
        g.SetRowCount(nRows, GX_NOREDRAW);
        g.SetColCount(nCols, GX_NOREDRAW);
        grid->UpdateWindow();
    }
    void Select(const CGXCellRange& range)
    {
        g.GetParam()->m_SelectedRanges.DeleteAll();
        g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(range));
    }
    void Unselect()
    {
        g.GetParam()->m_SelectedRanges.DeleteAll();
    }
    // Undo recorded from here on, with empty undo and redo lists.
    void RecordUndoAfresh()
    {
        g.GetParam()->SetUndoEnabled(TRUE);
        g.GetParam()->ClearUndoList();
        g.GetParam()->ClearRedoList();
    }
    void Set(ROWCOL nRow, ROWCOL nCol, const char* psz)
    {
        g.SetValueRange(CGXCellRange(nRow, nCol), psz);
    }
    CString Value(ROWCOL nRow, ROWCOL nCol)
    {
        return g.GetStoredValueText(nRow, nCol);
    }
};

// An edit cell that does not take the text "x".
struct RefusingEdit : CGXEditControl
{
    using CGXEditControl::CGXEditControl;
    BOOL PrepareStoreText(CString& strText, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) override
    {
        return strText != "x" && CGXEditControl::PrepareStoreText(strText, nRow, nCol, style);
    }
};

// The text up to its first NUL; FALSE when the block has none.
bool TextOf(const std::string& block, std::string& text)
{
    size_t n = block.find('\0');
    if (n == std::string::npos)
        return false;
    text = block.substr(0, n);
    return true;
}
} // namespace

TEST(GridClipboard, CopiedTextBytes)
{
    struct Case
    {
        const char* name;
        CGXCellRange range;
        DWORD dwFlags;
        const char* expected;
    } cases[] = {
        {"one cell", CGXCellRange(1, 1), kTextAndStyles, "a"},
        {"two cells of a row", CGXCellRange(1, 1, 1, 2), kTextAndStyles, "a\tb\r\n"},
        {"a 2 x 2 block", CGXCellRange(1, 1, 2, 2), kTextAndStyles, "a\tb\r\nc\td\r\n"},
        {"a line break and a tab", CGXCellRange(3, 1), kTextAndStyles, "x y\\tz"},
        {"escaped", CGXCellRange(3, 1), kTextAndStyles | CGXGridCore::clipEscapes, "x\\r\\ny\\tz"},
    };
    ClipGrid w;
    w.Set(1, 1, "a");
    w.Set(1, 2, "b");
    w.Set(2, 1, "c");
    w.Set(2, 2, "d");
    w.Set(3, 1, "x\r\ny\tz");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        w.g.m_nClipboardFlags = c.dwFlags;
        w.Select(c.range);
        ASSERT_TRUE(w.g.Copy());
        std::string text;
        ASSERT_TRUE(TextOf(ClipboardBytes(CF_TEXT), text));
        EXPECT_EQ(c.expected, text);
    }
}

TEST(GridClipboard, TextFillingItsBlockStillEndsInNul)
{
    ClipGrid w;
    std::string big(4096, 'x');
    w.Set(1, 1, big.c_str());
    w.Select(CGXCellRange(1, 1));
    ASSERT_TRUE(w.g.Copy());
    std::string block = ClipboardBytes(CF_TEXT);
    ASSERT_GE(block.size(), 4097u);
    EXPECT_EQ('\0', block[4096]);
    EXPECT_EQ(big, block.substr(0, 4096));
}

TEST(GridClipboard, PastedTextFillsCellsAndAddsRows)
{
    struct Case
    {
        const char* name;
        const char* text;
        DWORD dwFlags;
        ROWCOL rowsAfter;
        const char* first; // what the first field's cell holds before (NULL: nothing)
    } cases[] = {
        {"adds a row", "1\t2\r\n3\t4", kTextAndStyles, 4, NULL},
        {"trailing line end adds nothing more", "1\t2\r\n3\t4\r\n", kTextAndStyles, 4, NULL},
        {"no new rows, fits", "1\t2", kTextAndStyles | CGXGridCore::clipNoNewRows, 3, NULL},
        {"a first field its cell holds already", "1\t2\r\n3\t4", kTextAndStyles, 4, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipGrid w(3, 5);
        if (c.first != NULL)
            w.Set(3, 3, c.first);
        w.g.m_nClipboardFlags = c.dwFlags;
        w.g.ChangeCurrentCell(3, 3, 0x0A);
        PutClipboardText(c.text);
        EXPECT_TRUE(w.g.Paste());
        EXPECT_EQ(c.rowsAfter, w.g.GetRowCount());
        EXPECT_STREQ("1", w.Value(3, 3));
        EXPECT_STREQ("2", w.Value(3, 4));
        EXPECT_STREQ(c.rowsAfter >= 4 ? "3" : "", w.Value(4, 3));
        EXPECT_STREQ(c.rowsAfter >= 4 ? "4" : "", w.Value(4, 4));
    }
}

// Text taller or wider than a grid that may not grow, or meeting a protected cell, is refused
// whole, as a block of the grid's own format is, and so is a direct copy or cut of the grid's own
// cells pasted at its last row or column: the grid says why once the clipboard is closed, and no
// cell, size or undo entry changes.
TEST(GridClipboard, PastedTextThatDoesNotFitOrMeetsAProtectedCellIsRefusedWhole)
{
    enum Source
    {
        text,
        directCopy,
        directCut
    };
    struct Case
    {
        const char* name;
        const char* text; // the text, or the cells marked for a direct copy or cut ("R1C1:R2C2")
        DWORD dwNoNew;
        BOOL bProtected;
        Source source;
        ROWCOL nAtRow, nAtCol; // where it is pasted
    } cases[] = {
        {"taller, no new rows", "a\tb\r\nc\td", CGXGridCore::clipNoNewRows, FALSE, text, 3, 3},
        {"wider, no new columns", "a\tb\tc\td", CGXGridCore::clipNoNewCols, FALSE, text, 3, 3},
        {"taller and wider", "a\tb\tc\td\r\ne", CGXGridCore::clipNoNewRows | CGXGridCore::clipNoNewCols,
         FALSE, text, 3, 3},
        {"protected target", "a\tb", 0, TRUE, text, 3, 3},
        {"direct copy a row too tall", "R1C1:R2C2", CGXGridCore::clipNoNewRows, FALSE, directCopy, 3, 3},
        {"direct cut a row too tall", "R1C1:R2C2", CGXGridCore::clipNoNewRows, FALSE, directCut, 3, 3},
        {"direct cut at the last column", "R1C1:R1C2", CGXGridCore::clipNoNewCols, FALSE, directCut, 3, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipGrid w(3, 5);
        w.g.m_nClipboardFlags = kTextAndStyles | c.dwNoNew;
        w.g.GetParam()->SetUndoEnabled(TRUE);
        w.Set(1, 1, "11");
        w.Set(1, 2, "12");
        w.Set(2, 1, "21");
        w.Set(2, 2, "22");
        w.Set(3, 3, "1");
        w.Set(3, 4, "2");
        if (c.bProtected)
            w.g.SetStyleRange(CGXCellRange(3, 4), CGXStyle().SetReadOnly(TRUE));
        if (c.source == text)
            PutClipboardText(c.text);
        else
        {
            // The grid's own cells, marked by a copy or a cut and moved or copied by the paste.
            (c.source == directCut ? w.g.GetParam()->m_bDirectCut : w.g.GetParam()->m_bDirectCopy) = TRUE;
            unsigned r1, c1, r2, c2;
            ASSERT_EQ(4, sscanf(c.text, "R%uC%u:R%uC%u", &r1, &c1, &r2, &c2));
            w.Select(CGXCellRange(r1, c1, r2, c2));
            ASSERT_TRUE(c.source == directCut ? w.g.Cut() : w.g.Copy());
            w.Unselect();
        }
        w.g.GetParam()->ClearUndoList();
        w.g.ChangeCurrentCell(c.nAtRow, c.nAtCol, 0x0A);
        // A warning the grid holds for its current cell is its own: the refusal leaves it waiting.
        w.g.SetWarningText("Wartender Hinweis");
        MessageBoxes boxes;
        boxes.Expect(IDOK, c.bProtected ? kProtectedCells : "passt nicht in die Tabelle");
        EXPECT_FALSE(w.g.Paste());
        EXPECT_EQ(0u, boxes.Pending()) << "the refusal says why";
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_FALSE(boxes.Shown().back().bClipboardOpen) << "said with the clipboard closed";
        EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.Shown().back().type & MB_ICONMASK) << "said as a warning";
        EXPECT_STREQ("Wartender Hinweis", w.g.m_strWarningText);
        EXPECT_EQ(3u, w.g.GetRowCount());
        EXPECT_EQ(5u, w.g.GetColCount());
        EXPECT_STREQ("1", w.Value(3, 3));
        EXPECT_STREQ("2", w.Value(3, 4));
        EXPECT_STREQ("", w.Value(3, 5));
        EXPECT_STREQ("11", w.Value(1, 1));
        EXPECT_STREQ("12", w.Value(1, 2));
        EXPECT_STREQ("21", w.Value(2, 1));
        EXPECT_STREQ("22", w.Value(2, 2));
        EXPECT_EQ(0, (int)w.g.GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(0, w.g.GetParam()->m_nTransactionLevel);
        EXPECT_FALSE(w.g.GetParam()->m_bRedrawLocked);
    }
}

// The rows a pasted text reaches are added in one step; a paste that a protected cell refuses
// changes nothing, and Undo takes a whole paste back at once; a field its cell's control does not
// take ends the paste there.
TEST(GridClipboard, PastedLinesAddTheirRowsOnceAndGiveBackWhatAFailureLeaves)
{
    ClipGrid w(3, 5);
    w.g.m_nClipboardFlags = kTextAndStyles;
    w.g.GetParam()->SetUndoEnabled(TRUE);
    PutClipboardText("1\t2\r\n3\t4\r\n5\t6\r\n7\t8");
    w.g.ChangeCurrentCell(3, 3, 0x0A);
    ASSERT_TRUE(w.g.Paste());
    EXPECT_EQ(6u, w.g.GetRowCount());
    EXPECT_STREQ("7", w.Value(6, 3));
    EXPECT_STREQ("8", w.Value(6, 4));
    ASSERT_TRUE(w.g.Undo());
    EXPECT_EQ(3u, w.g.GetRowCount());
    EXPECT_STREQ("", w.Value(3, 3));
    ASSERT_TRUE(w.g.Redo());
    EXPECT_EQ(6u, w.g.GetRowCount());
    EXPECT_STREQ("5", w.Value(5, 3));

    // Cell (4, 4) refuses stores: the text reaching it is refused whole, before any cell or row
    // changes.
    ClipGrid r(3, 5);
    r.g.m_nClipboardFlags = kTextAndStyles;
    r.g.ChangeCurrentCell(3, 3, 0x0A);
    PutClipboardText("1\t2\r\n3\t4");
    ASSERT_TRUE(r.g.Paste());
    r.g.SetStyleRange(CGXCellRange(4, 4), CGXStyle().SetReadOnly(TRUE));
    r.g.ChangeCurrentCell(2, 3, 0x0A);
    PutClipboardText("a\tb\r\nc\td\r\ne\tf\r\ng\th\r\ni\tj");
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, kProtectedCells);
        EXPECT_FALSE(r.g.Paste());
    }
    EXPECT_EQ(4u, r.g.GetRowCount());
    EXPECT_STREQ("1", r.Value(3, 3));
    EXPECT_STREQ("3", r.Value(4, 3));
    EXPECT_STREQ("4", r.Value(4, 4));
    EXPECT_STREQ("", r.Value(2, 3));

    // A field its cell's control does not take refuses the paste whole: the fields before it go
    // back, the rows and columns it added too, and no step is left; with undo on or off, on a line
    // the grid has or one the paste adds, and also when the text is given to the grid directly.
    const struct
    {
        ROWCOL nRow, nCol; // pasted at
    } at[] = {{2, 2}, {3, 2}, {2, 4}};
    for (BOOL bDirect : {FALSE, TRUE})
        for (BOOL bUndo : {TRUE, FALSE})
            for (const auto& cell : at)
            {
                const ROWCOL nRow = cell.nRow, nCol = cell.nCol;
                SCOPED_TRACE(std::string(bDirect ? "direct, " : "") +
                             (bUndo ? "undo on, at " : "undo off, at ") + std::to_string(nRow) + "," +
                             std::to_string(nCol));
                ClipGrid t(3, 5);
                t.g.m_nClipboardFlags = kTextAndStyles;
                t.g.GetParam()->SetUndoEnabled(bUndo);
                t.g.RegisterControl(900, new RefusingEdit(&t.g, 900), FALSE, FALSE);
                t.g.SetStyleRange(CGXCellRange().SetCols(1, 5), CGXStyle().SetControl(900));
                t.Set(2, 2, "a");
                t.g.GetParam()->ClearUndoList();
                t.g.ChangeCurrentCell(nRow, nCol, 0x0A);
                const char* text = "a\tb\r\nc\tx\td";
                PutClipboardText(text);
                EXPECT_FALSE(
                    bDirect ? t.g.PasteTextFromBuffer(text, (DWORD)strlen(text) + 1, CGXCellRange(nRow, nCol))
                            : t.g.Paste());
                EXPECT_EQ(3u, t.g.GetRowCount());
                EXPECT_EQ(5u, t.g.GetColCount());
                EXPECT_STREQ("a", t.Value(2, 2));
                EXPECT_STREQ("", t.Value(nRow, nCol + 1));
                EXPECT_STREQ("", t.Value(nRow + 1, nCol));
                EXPECT_EQ(0, (int)t.g.GetParam()->GetUndoList().GetCount());
            }
}

TEST(GridClipboard, StylesFormatCarriesCellsToAnotherGrid)
{
    ClipGrid a, b;
    CGXStyle style;
    style.SetValue("Wert")
        .SetInterior(RGB(255, 0, 0))
        .SetBorder(CGXStyle::sideTop, CGXCellPen(PS_SOLID, 2, RGB(0, 0, 255)))
        .MergeFont(CGXFont().SetBold(TRUE).SetSize(14).SetFaceName("Tahoma"));
    a.g.SetStyleRange(CGXCellRange(1, 1), style);
    a.Set(1, 2, "zwei");
    a.Select(CGXCellRange(1, 1, 1, 2));
    ASSERT_TRUE(a.g.Copy());
    ASSERT_TRUE(::IsClipboardFormatAvailable(GXGetAppData()->m_uiStylesClipboardFormat));

    b.g.ChangeCurrentCell(2, 2, 0x0A);
    ASSERT_TRUE(b.g.Paste());
    CGXStyle got;
    ASSERT_TRUE(b.g.GetStyleRowCol(2, 2, got));
    EXPECT_STREQ("Wert", got.GetValue());
    EXPECT_EQ(RGB(255, 0, 0), got.GetInterior().GetBackColor());
    ASSERT_TRUE(got.HasBorder(CGXStyle::sideTop));
    EXPECT_EQ(2u, got.GetBorder(CGXStyle::sideTop).GetWidth());
    EXPECT_EQ(RGB(0, 0, 255), got.GetBorder(CGXStyle::sideTop).GetColor());
    ASSERT_NE(nullptr, got.GetFontPtr());
    EXPECT_EQ((LONG)FW_BOLD, got.GetFontPtr()->GetWeight());
    EXPECT_EQ(14.0, got.GetFontPtr()->GetSize());
    EXPECT_STREQ("Tahoma", got.GetFontPtr()->GetFaceName());
    EXPECT_STREQ("zwei", b.Value(2, 3));
}

// A paste of the grid's own format into a selection of another size asks first, once, with the
// clipboard closed: Cancel pastes nothing, OK pastes the block.
TEST(GridClipboard, APasteOfAnotherSizeAsksWithTheClipboardClosed)
{
    const struct
    {
        int nAnswer;
        BOOL bPasted;
    } cases[] = {{IDCANCEL, FALSE}, {IDOK, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nAnswer);
        ClipGrid a, b;
        a.Set(1, 1, "eins");
        a.Set(1, 2, "zwei");
        a.Select(CGXCellRange(1, 1, 1, 2));
        ASSERT_TRUE(a.g.Copy());
        b.g.m_nClipboardFlags |= CGXGridCore::clipAskSize;
        b.g.ChangeCurrentCell(2, 2, 0x0A);
        b.Select(CGXCellRange(2, 2, 4, 4));
        MessageBoxes boxes;
        boxes.Expect(c.nAnswer, "unterscheidet sich");
        EXPECT_EQ(c.bPasted, b.g.Paste());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_FALSE(boxes.Shown()[0].bClipboardOpen) << "asked with the clipboard closed";
        EXPECT_STREQ(c.bPasted ? "eins" : "", b.Value(2, 2));
        EXPECT_STREQ(c.bPasted ? "zwei" : "", b.Value(2, 3));
        EXPECT_EQ(0, b.g.GetParam()->m_nTransactionLevel);
    }
}

namespace
{
// Counts the pastes of a block of the grid's own format that reach its way in for them, and
// whether the clipboard was open then.
struct ArchivePasteGrid : CGXGridWnd
{
    int nPastes = 0;
    bool bClipboardOpen = false;
    BOOL PasteCellsFromArchive(CArchive& ar, const CGXCellRange& range, BOOL bNoSizeCheck,
                               const CGXCopiedPlaces* pPlaces) override
    {
        nPastes++;
        bClipboardOpen = ::GetOpenClipboardWindow() != NULL;
        return CGXGridWnd::PasteCellsFromArchive(ar, range, bNoSizeCheck, pPlaces);
    }
};
} // namespace

// The grid's paste of its own format goes through PasteCellsFromArchive, with the clipboard
// closed: a grid that overrides it sees every such paste, the one that asks about the size too.
TEST(GridClipboard, ThePasteOfTheGridsOwnFormatGoesThroughItsArchivePaste)
{
    for (BOOL bAsk : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAsk ? "asks about the size" : "same size");
        ClipGrid a;
        a.Set(1, 1, "eins");
        a.Set(1, 2, "zwei");
        a.Select(CGXCellRange(1, 1, 1, 2));
        ASSERT_TRUE(a.g.Copy());
        GridWindowOf<ArchivePasteGrid> w(400, 250);
        ArchivePasteGrid& g = *w.grid;
        g.OnGridInitialUpdate();
        g.SetRowCount(6, GX_NOREDRAW);
        g.SetColCount(5, GX_NOREDRAW);
        g.ChangeCurrentCell(2, 2, 0x0A);
        if (bAsk)
        {
            g.m_nClipboardFlags |= CGXGridCore::clipAskSize;
            g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 2, 4, 4));
        }
        MessageBoxes boxes;
        if (bAsk)
            boxes.Expect(IDOK, "unterscheidet sich");
        EXPECT_TRUE(g.Paste());
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(1, g.nPastes);
        EXPECT_FALSE(g.bClipboardOpen);
        EXPECT_STREQ("zwei", g.GetStoredValueText(2, 3));
    }
}

namespace
{
CGXGridCore* s_pWrittenByTimer = NULL;
BOOL s_bTimerWrote = FALSE;
// Code of the program that writes a protected cell while a question of the paste is open.
void CALLBACK WriteProtectedCellByCode(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(NULL, nId);
    s_bTimerWrote = TRUE;
    s_pWrittenByTimer->SetValueRange(CGXCellRange(6, 5), "vom Timer");
}
} // namespace

// What runs while the paste asks about the size (a timer writing a protected cell by code, in
// another grid or in the pasting grid itself) is no part of the paste: its refusal is not told
// as the paste's.
TEST(GridClipboard, AWriteByCodeWhileThePasteAsksIsNotToldAsThePastes)
{
    for (bool bPastingGrid : {false, true})
    {
        SCOPED_TRACE(bPastingGrid ? "the pasting grid" : "another grid");
        ClipGrid a, b, other;
        a.Set(1, 1, "eins");
        a.Set(1, 2, "zwei");
        a.Select(CGXCellRange(1, 1, 1, 2));
        ASSERT_TRUE(a.g.Copy());
        CGXGridCore& written = bPastingGrid ? b.g : other.g;
        written.SetStyleRange(CGXCellRange(6, 5), CGXStyle().SetReadOnly(TRUE));
        b.g.m_nClipboardFlags |= CGXGridCore::clipAskSize;
        b.g.ChangeCurrentCell(2, 2, 0x0A);
        b.Select(CGXCellRange(2, 2, 4, 4));
        s_pWrittenByTimer = &written;
        s_bTimerWrote = FALSE;
        ::SetTimer(NULL, 0, 10, WriteProtectedCellByCode);
        MessageBoxes boxes;
        boxes.StayOpen(400);
        boxes.Expect(IDOK, "unterscheidet sich");
        EXPECT_TRUE(b.g.Paste());
        EXPECT_TRUE(s_bTimerWrote) << "the timer ran while the question was open";
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_STREQ("", written.GetStoredValueText(6, 5));
        EXPECT_STREQ("eins", b.Value(2, 2));
    }
}

TEST(GridClipboard, BadStylesDataChangesNothing)
{
    struct Case
    {
        const char* name;
        DWORD nRows, nCols;
        int kind; // 0 an array of nElems styles, 1 a range list instead, 2 a range list as element,
                  // 3 nothing after the size, 4 one style twice
        int nElems;
    } cases[] = {
        {"no rows", 0, 1, 0, 0},
        {"too many rows", 40000, 1, 0, 1},
        {"too many columns", 1, 40000, 0, 1},
        {"too many cells", 32767, 32767, 0, 1},
        {"array smaller than the block", 2, 2, 0, 3},
        {"array larger than the block", 1, 1, 0, 2},
        {"not an object array", 1, 1, 1, 0},
        {"an element of another class", 1, 1, 2, 0},
        {"truncated", 1, 1, 3, 0},
        {"one style referred to twice", 1, 2, 4, 0},
    };
    ClipGrid w(3, 3);
    w.g.m_nClipboardFlags = kTextAndStyles;
    w.Set(1, 1, "bleibt");
    UINT nFormat = GXGetAppData()->m_uiStylesClipboardFormat;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << c.nRows << c.nCols;
            CGXStyle style;
            style.SetValue("fremd");
            CGXRangeList list;
            CObArray arr;
            switch (c.kind)
            {
            case 0:
                for (int i = 0; i < c.nElems; i++)
                    arr.Add(&style);
                // Distinct objects, so the writer does not refer back.
                for (int i = 1; i < c.nElems; i++)
                    arr[i] = new CGXStyle(style);
                ar << &arr;
                for (int i = 1; i < c.nElems; i++)
                    delete arr[i];
                break;
            case 1:
                ar << &list;
                break;
            case 2:
                arr.Add(&list);
                ar << &arr;
                break;
            case 4:
                arr.Add(&style);
                arr.Add(&style);
                ar << &arr;
                break;
            default:
                break;
            }
            ar.Close();
        }
        std::string bytes((size_t)file.GetLength(), '\0');
        file.SeekToBegin();
        file.Read(&bytes[0], (UINT)bytes.size());
        PutClipboard(nFormat, bytes.data(), bytes.size());
        w.Unselect();
        w.g.ChangeCurrentCell(1, 1, 0x0A);
        EXPECT_FALSE(w.g.Paste());
        EXPECT_STREQ("bleibt", w.Value(1, 1));
        EXPECT_STREQ("", w.Value(1, 2));
        EXPECT_EQ(3u, w.g.GetRowCount());
        EXPECT_EQ(3u, w.g.GetColCount());
    }
}

// Where copied cells came from travels beside them as "GX_COPIEDPLACES", which any process can
// put on the clipboard. A block that names no places a grid has, wraps its counts round, or
// does not fit the styles block beside it refuses the paste: Paste returns, says why, and
// leaves the grid as it was.
TEST(GridClipboard, BadCopiedPlacesRefuseThePaste)
{
    const DWORD nTop = 0xFFFFFFFF;
    struct Case
    {
        const char* name;
        std::vector<DWORD> words; // row and column interval counts, then the intervals
    } cases[] = {
        {"the places of the block", {1, 1, 1, 1, 1, 1}},
        {"no counts", {1}},
        {"more intervals than words", {2, 1, 1, 1, 1, 1}},
        {"more intervals than a block has rows", {0x8000, 1, 1, 1}},
        {"a row interval that ends after the largest row", {1, 1, nTop - 5, nTop, 1, 1}},
        {"a column interval that ends at the largest column", {1, 1, 1, 1, nTop, nTop}},
        {"a row past the largest a grid has", {1, 1, 0x80000000, 0x80000000, 1, 1}},
        {"an interval whose first comes after its last", {1, 1, 5, 3, 1, 1}},
        {"an interval longer than a block", {1, 1, 1, 0x8000, 1, 1}},
        {"intervals longer than a block together", {2, 1, 1, 0x4000, 1, 0x4000, 1, 1}},
        {"more rows than the styles block", {1, 1, 1, 2, 1, 1}},
        {"fewer columns than the styles block", {1, 0, 1, 1}},
    };
    // Many intervals up to the largest row, as a 4 KB block.
    std::vector<DWORD> many = {500, 1};
    for (int i = 0; i < 500; i++)
        many.insert(many.end(), {nTop - 15, nTop});
    many.insert(many.end(), {1, 1});

    ClipGrid from(3, 3), w(3, 3);
    from.Set(1, 1, "fremd");
    from.Select(CGXCellRange(1, 1));
    ASSERT_TRUE(from.g.Copy());
    UINT nStyles = GXGetAppData()->m_uiStylesClipboardFormat;
    std::string styles = ClipboardBytes(nStyles);
    ASSERT_FALSE(styles.empty());
    UINT nPlaces = ::RegisterClipboardFormatA("GX_COPIEDPLACES");
    w.Set(1, 1, "bleibt");
    w.g.GetParam()->ClearUndoList();
    auto paste = [&](const char* name, const std::vector<DWORD>& words) {
        SCOPED_TRACE(name);
        PutClipboard(nStyles, styles.data(), styles.size());
        PutClipboard(nPlaces, words.data(), words.size() * sizeof(DWORD), false);
        w.Unselect();
        w.g.ChangeCurrentCell(1, 1, 0x0A);
        bool bGood = name == cases[0].name;
        MessageBoxes boxes;
        if (!bGood)
            boxes.Expect(IDOK, "GX_COPIEDPLACES");
        EXPECT_EQ(bGood, !!w.g.Paste());
        EXPECT_EQ(bGood ? 0u : 1u, boxes.Shown().size());
        EXPECT_STREQ(bGood ? "fremd" : "bleibt", w.Value(1, 1));
        EXPECT_EQ(3u, w.g.GetRowCount());
        EXPECT_EQ(3u, w.g.GetColCount());
        EXPECT_EQ(bGood ? 1 : 0, (int)w.g.GetParam()->GetUndoList().GetCount());
        if (bGood)
        {
            w.g.Undo();
            w.g.GetParam()->ClearRedoList();
        }
    };
    for (const Case& c : cases)
        paste(c.name, c.words);
    paste("500 intervals that end at the largest row", many);
}

namespace
{
// A grid whose stores run out of memory after a number of them.
struct ShortOfMemoryGrid : CGXGridWnd
{
    int nStoresLeft = -1; // -1: never
    void Store()
    {
        if (nStoresLeft == 0)
        {
            nStoresLeft = -1; // once: what gives the paste back stores again
            AfxThrowMemoryException();
        }
        if (nStoresLeft > 0)
            nStoresLeft--;
    }
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType) override
    {
        Store();
        return CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mode, nType);
    }
    BOOL StoreMoveCells(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol, CObject* pApplyInfo,
                        CObject** ppNewInfo) override
    {
        Store();
        return CGXGridWnd::StoreMoveCells(range, nToRow, nToCol, pApplyInfo, ppNewInfo);
    }
};
} // namespace

// A paste that runs out of memory part way, whichever path it takes, returns, says so, and
// gives back what it changed: the cells, the undo list, the redraw lock, the transactions; with
// undo switched off as well as on. Cells the paste made read-only are given back too, and so are
// those a store of a range made read-only before it failed, which goes on to its caller: with undo
// off as well, a store that fails changes nothing.
TEST(GridClipboard, PasteOutOfMemoryGivesBackAndSaysSo)
{
    enum Path
    {
        text,
        styles,
        directMove,
        readOnlyStyles,
        readOnlyStore
    };
    const Path paths[] = {text, styles, directMove, readOnlyStyles, readOnlyStore};
    for (BOOL bUndo : {TRUE, FALSE})
        for (Path path : paths)
        {
            SCOPED_TRACE(path);
            SCOPED_TRACE(bUndo ? "undo on" : "undo off");
            GridWindowOf<ShortOfMemoryGrid> w(400, 250);
            ShortOfMemoryGrid& g = *w.grid;
            g.OnGridInitialUpdate();
            g.SetRowCount(4, GX_NOREDRAW);
            g.SetColCount(3, GX_NOREDRAW);
            for (ROWCOL c = 1; c <= 3; c++)
                g.SetValueRange(CGXCellRange(2, c), std::to_string(20 + c).c_str());
            g.GetParam()->SetUndoEnabled(bUndo);
            g.GetParam()->ClearUndoList();
            g.GetParam()->m_SelectedRanges.DeleteAll();
            if (path == text)
                PutClipboardText("x\ty\tz");
            else if (path == styles || path == readOnlyStyles)
            {
                ClipGrid from(2, 3);
                for (ROWCOL c = 1; c <= 3; c++)
                    from.Set(1, c, "neu");
                if (path == readOnlyStyles)
                    from.g.SetStyleRange(CGXCellRange(1, 1, 1, 3), CGXStyle().SetReadOnly(TRUE));
                from.Select(CGXCellRange(1, 1, 1, 3));
                ASSERT_TRUE(from.g.Copy());
            }
            else if (path == directMove)
            {
                g.GetParam()->m_bDirectCut = TRUE;
                g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, 1, 3));
                ASSERT_TRUE(g.Cut());
                g.GetParam()->m_SelectedRanges.DeleteAll();
                g.GetParam()->ClearUndoList();
            }
            // The paste goes to the selected cells, the current cell elsewhere.
            g.ChangeCurrentCell(4, 3, 0x0A);
            g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 1, 2, 3));
            g.nStoresLeft = path == directMove ? 0 : 1;
            MessageBoxes boxes;
            if (path == readOnlyStore)
            {
                BOOL bThrown = FALSE;
                try
                {
                    g.SetStyleRange(CGXCellRange(2, 1, 2, 3), CGXStyle().SetValue("neu").SetReadOnly(TRUE));
                }
                catch (CMemoryException* e)
                {
                    e->Delete();
                    bThrown = TRUE;
                }
                EXPECT_TRUE(bThrown);
                EXPECT_TRUE(boxes.Shown().empty());
            }
            else
            {
                boxes.Expect(IDOK, "Arbeitsspeicher");
                EXPECT_FALSE(g.Paste());
                EXPECT_EQ(1u, boxes.Shown().size());
            }
            for (ROWCOL c = 1; c <= 3; c++)
            {
                EXPECT_STREQ(std::to_string(20 + c).c_str(), g.GetStoredValueText(2, c));
                CGXStyle style;
                g.ComposeStyleRowCol(2, c, &style);
                EXPECT_FALSE(style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly()) << "column " << c;
            }
            EXPECT_EQ(0, (int)g.GetParam()->GetUndoList().GetCount());
            EXPECT_EQ(0, g.GetParam()->m_nTransactionLevel);
            EXPECT_FALSE(g.GetParam()->m_bRedrawLocked);
            EXPECT_EQ(bUndo, g.GetParam()->IsUndoEnabled());
        }
}

// A direct cut marks the cells and the next paste moves them; Esc ends the pending move, and so
// does another owner taking the clipboard, whose data the paste then gives.
TEST(GridClipboard, DirectCutMovesOnlyAtThePaste)
{
    ClipGrid w;
    w.g.GetParam()->m_bDirectCut = TRUE;
    w.Set(1, 1, "a");
    w.Set(1, 2, "b");
    w.Select(CGXCellRange(1, 1, 1, 2));
    ASSERT_TRUE(w.g.Cut());
    EXPECT_TRUE(w.g.GetParam()->m_bCutPending);
    EXPECT_STREQ("a", w.Value(1, 1));
    // Esc cancels the pending move.
    w.g.OnGridKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(w.g.GetParam()->m_bCutPending);

    w.Select(CGXCellRange(1, 1, 1, 2));
    ASSERT_TRUE(w.g.Cut());
    w.Unselect();
    w.g.ChangeCurrentCell(4, 2, 0x0A);
    ASSERT_TRUE(w.g.Paste());
    EXPECT_STREQ("", w.Value(1, 1));
    EXPECT_STREQ("", w.Value(1, 2));
    EXPECT_STREQ("a", w.Value(4, 2));
    EXPECT_STREQ("b", w.Value(4, 3));
    EXPECT_FALSE(w.g.GetParam()->m_bCutPending);

    // Another program's copy ends the pending move: the paste gives its text, nothing moves.
    w.Select(CGXCellRange(4, 2, 4, 3));
    ASSERT_TRUE(w.g.Cut());
    ASSERT_TRUE(w.g.GetParam()->m_bCutPending);
    PutClipboardText("fremd");
    w.Unselect();
    w.g.ChangeCurrentCell(6, 1, 0x0A);
    ASSERT_TRUE(w.g.Paste());
    EXPECT_STREQ("fremd", w.Value(6, 1));
    EXPECT_STREQ("a", w.Value(4, 2));
    EXPECT_STREQ("b", w.Value(4, 3));
    EXPECT_FALSE(w.g.GetParam()->m_bCutPending);
    EXPECT_EQ(0, (int)w.g.GetParam()->m_CopiedRanges.GetCount());
}

namespace
{
// A grid whose own store refuses the cells from a column on, without saying why.
struct RefusingStoreGrid : CGXGridWnd
{
    ROWCOL nRefusedFrom = 0; // 0: none
    ROWCOL nEscAt = 0;       // the column whose store is followed by Esc; 0: none
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType) override
    {
        if (nRefusedFrom != 0 && nType != -1 && nRow > 0 && nCol >= nRefusedFrom)
            return FALSE;
        if (nEscAt != 0 && nType != -1 && nRow > 0 && nCol == nEscAt)
        {
            ::PostMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            nEscAt = 0;
        }
        return CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mode, nType);
    }
};
} // namespace

// Cells cut in one grid and pasted into another leave their source once the paste lands, also
// when the target holds them already; a target whose store fails without saying why has not
// taken them, also beside a cell it holds already: the paste answers FALSE and the source keeps
// its cells. So has a paste the user stops by Esc part way: what it stored is taken back.
TEST(GridClipboard, ACutPastedIntoAGridWhoseStoreFailsKeepsItsCells)
{
    const struct
    {
        const char* name;
        ROWCOL nRefusedFrom;
        int nHeld; // of the two cells, those the target holds already
        ROWCOL nEscAt;
    } cases[] = {
        {"a plain grid", 0, 0, 0},
        {"a grid holding the cells already", 0, 2, 0},
        {"a grid whose store fails", 1, 0, 0},
        {"a grid whose store fails for the second cell, holding the first", 2, 1, 0},
        {"a grid whose store fails for the second cell after the first changed", 2, 0, 0},
        {"Esc after the first cell was stored", 0, 0, 1},
    };
    // Progress from the first cell on, and Esc stops without a question.
    CGXLongOperationSettings* pLong = GXGetLongOperationSettings();
    CGXValueScope<DWORD> first(pLong->m_dwTicksFirstTime, 0), next(pLong->m_dwTicksContinued, 0);
    CGXValueScope<BOOL> confirm(pLong->m_bConfirmAbort, FALSE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MessageBoxes boxes;
        ClipGrid from;
        from.g.GetParam()->m_bDirectCut = TRUE;
        from.Set(1, 1, "a");
        from.Set(1, 2, "b");
        from.Select(CGXCellRange(1, 1, 1, 2));
        ASSERT_TRUE(from.g.Cut());
        GridWindowOf<RefusingStoreGrid> to(400, 250);
        RefusingStoreGrid& g = *to.grid;
        g.OnGridInitialUpdate();
        g.SetRowCount(4, GX_NOREDRAW);
        g.SetColCount(3, GX_NOREDRAW);
        const char* values[2] = {"a", "b"};
        for (int i = 0; i < c.nHeld; i++)
            g.SetValueRange(CGXCellRange(2, (ROWCOL)i + 1), values[i]);
        g.nRefusedFrom = c.nRefusedFrom;
        g.nEscAt = c.nEscAt;
        g.ChangeCurrentCell(2, 1, 0x0A);
        const bool bRefused = c.nRefusedFrom != 0 || c.nEscAt != 0;
        EXPECT_EQ(!bRefused, g.Paste() != FALSE);
        for (int i = 0; i < 2; i++)
        {
            const bool bTaken = i < c.nHeld || !bRefused;
            EXPECT_STREQ(bRefused ? values[i] : "", from.Value(1, (ROWCOL)i + 1)) << "source cell " << i;
            EXPECT_STREQ(bTaken ? values[i] : "", g.GetStoredValueText(2, (ROWCOL)i + 1))
                << "target cell " << i;
        }
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// A cut without the direct move copies at once and clears the cells; when one of them cannot be
// cleared, none is.
TEST(GridClipboard, APlainCutClearsItsCellsOrNoneOfThem)
{
    struct
    {
        const char* name;
        bool bReadOnlyCell;
        BOOL bCut;
        const char* expected[3];
    } const cases[] = {
        {"every cell cleared", false, TRUE, {"", "", ""}},
        {"a read-only cell takes the whole cut back", true, FALSE, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipGrid w;
        ASSERT_FALSE(w.g.GetParam()->m_bDirectCut);
        // Values only: a cut of whole styles would take the read-only flag along.
        w.g.m_nClipboardFlags = CGXGridCore::clipText;
        const char* values[3] = {"a", "b", "c"};
        for (ROWCOL nCol = 1; nCol <= 3; nCol++)
            w.Set(2, nCol, values[nCol - 1]);
        if (c.bReadOnlyCell)
            w.g.SetStyleRange(CGXCellRange(2, 3), CGXStyle().SetReadOnly(TRUE));
        w.Select(CGXCellRange(2, 1, 2, 3));
        MessageBoxes boxes;
        if (c.bReadOnlyCell)
            boxes.Expect(IDOK, kProtectedCells);
        EXPECT_EQ(c.bCut, w.g.Cut());
        ASSERT_EQ(c.bReadOnlyCell ? 1u : 0u, boxes.Shown().size()) << "a refused cut says why, once";
        if (c.bReadOnlyCell)
        {
            EXPECT_FALSE(boxes.Shown()[0].bClipboardOpen) << "with the clipboard closed";
        }
        EXPECT_FALSE(w.g.GetParam()->m_bCutPending);
        for (ROWCOL nCol = 1; nCol <= 3; nCol++)
            EXPECT_STREQ(c.expected[nCol - 1], w.Value(2, nCol)) << "column " << nCol;
        std::string text;
        ASSERT_TRUE(TextOf(ClipboardBytes(CF_TEXT), text));
        EXPECT_EQ("a\tb\tc\r\n", text);
    }
}

// Ranges copied from different rows and columns keep their places to each other: the paste
// lays the blocks side by side and one below the other, as in the source.
TEST(GridClipboard, DirectPasteOfRangesInDifferentRowsAndColumns)
{
    ClipGrid w(8, 5);
    w.g.GetParam()->m_bDirectCopy = TRUE;
    w.Set(1, 1, "a");
    w.Set(1, 3, "b");
    w.Set(3, 1, "c");
    w.Set(3, 3, "d");
    CGXRangeList& selected = w.g.GetParam()->m_SelectedRanges;
    w.Unselect();
    selected.AddTail(new CGXCellRange(1, 1));
    selected.AddTail(new CGXCellRange(3, 3));
    ASSERT_TRUE(w.g.Copy());
    ASSERT_EQ(2, (int)w.g.GetParam()->m_CopiedRanges.GetCount());
    w.Unselect();
    w.g.ChangeCurrentCell(5, 2, 0x0A);
    ASSERT_TRUE(w.g.Paste());
    const struct
    {
        ROWCOL nRow, nCol;
        const char* value;
    } cells[] = {{5, 2, "a"}, {5, 3, "b"}, {6, 2, "c"}, {6, 3, "d"}, {5, 4, ""}, {7, 2, ""}};
    for (const auto& cell : cells)
        EXPECT_STREQ(cell.value, w.Value(cell.nRow, cell.nCol)) << cell.nRow << "," << cell.nCol;
}

TEST(GridClipboard, DirectCopyOfAnotherGridFallsBackToTheClipboard)
{
    ClipGrid a, b;
    a.g.GetParam()->m_bDirectCopy = TRUE;
    b.g.GetParam()->m_bDirectCopy = TRUE;
    b.Set(1, 1, "eigen");
    b.Select(CGXCellRange(1, 1));
    ASSERT_TRUE(b.g.Copy()); // b now has copied ranges of its own
    a.Set(1, 1, "fremd");
    a.Select(CGXCellRange(1, 1));
    ASSERT_TRUE(a.g.Copy());
    std::string marker = ClipboardBytes(CGXGridCutPasteImp::GetDirectCopyFormat());
    ASSERT_EQ(sizeof(void*), marker.size());
    CGXGridParam* pParam = a.g.GetParam();
    EXPECT_EQ(0, memcmp(marker.data(), &pParam, sizeof(void*)));

    b.Unselect();
    b.g.ChangeCurrentCell(3, 3, 0x0A);
    ASSERT_TRUE(b.g.Paste());
    EXPECT_STREQ("fremd", b.Value(3, 3));
}

TEST(GridClipboard, ControlCopyKeepsOtherFormats)
{
    ClipGrid w;
    UINT nOwn = ::RegisterClipboardFormatA("HelvonTestFormat");
    w.Set(2, 2, "abc");
    w.g.ChangeCurrentCell(2, 2, 0x0A);
    CGXControl* pControl = w.g.GetControl(2, 2);
    ASSERT_TRUE(pControl->IsKindOf(GX_CONTROL_CLASS(CGXEditControl)));
    pControl->SetActive(TRUE);
    ::SendMessage(pControl->GetWndPtr()->GetSafeHwnd(), EM_SETSEL, 1, 3);
    PutClipboard(nOwn, "own", 4);
    ASSERT_TRUE(pControl->Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(nOwn));
    std::string text;
    ASSERT_TRUE(TextOf(ClipboardBytes(CF_TEXT), text));
    EXPECT_EQ("bc", text);
}

namespace
{
void PressWith(WORD vkMod, WORD vk)
{
    QueueKeyWith(vkMod, vk);
    PumpMessages(150);
}
} // namespace

TEST(GridClipboard, KeysReachTheClipboardOperations)
{
    ClipGrid w;
    w.Set(1, 1, "k1");
    w.Set(1, 2, "k2");
    w.g.ChangeCurrentCell(1, 1, 0x0A);
    w.grid->SetFocus();
    PumpMessages(50);
    w.Select(CGXCellRange(1, 1, 1, 2));
    PutClipboardText("vorher");
    PressWith(VK_CONTROL, 'C');
    std::string text;
    ASSERT_TRUE(TextOf(ClipboardBytes(CF_TEXT), text));
    EXPECT_EQ("k1\tk2\r\n", text);

    w.Unselect();
    w.g.ChangeCurrentCell(3, 1, 0x0A);
    w.grid->SetFocus();
    PressWith(VK_SHIFT, VK_INSERT);
    EXPECT_STREQ("k1", w.Value(3, 1));
    EXPECT_STREQ("k2", w.Value(3, 2));

    w.Select(CGXCellRange(3, 1, 3, 2));
    PressWith(VK_CONTROL, VK_DELETE);
    EXPECT_STREQ("", w.Value(3, 1));
    EXPECT_STREQ("", w.Value(3, 2));
    EXPECT_STREQ("k1", w.Value(1, 1));
}

TEST(GridClipboard, PastingIntoSeveralRangesIsRefusedWithItsText)
{
    ClipGrid w(5, 5);
    w.g.ChangeCurrentCell(1, 1, 0x0A);
    w.g.GetParam()->m_SelectedRanges.DeleteAll();
    w.g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, 1, 2));
    w.g.GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(3, 3, 4, 4));
    PutClipboardText("x\ty");
    MessageBoxes boxes;
    boxes.Expect(IDOK, "Mehrfachauswahl");
    EXPECT_FALSE(w.g.Paste());
    EXPECT_EQ(1u, boxes.Shown().size());
    EXPECT_STREQ("", w.Value(1, 1));
    EXPECT_STREQ("", w.Value(3, 3));
    // One range takes the paste.
    w.Select(CGXCellRange(3, 3, 4, 4));
    EXPECT_TRUE(w.g.Paste());
    EXPECT_EQ(1u, boxes.Shown().size());
    EXPECT_STREQ("x", w.Value(3, 3));
}

// With undo switched off, a paste that succeeds leaves the undo and redo lists and the undo
// limit as they were, asks nothing and leaves undo off, whichever path it takes: text, the grid's
// own format, and a direct copy of more rows than undo records.
TEST(GridClipboard, APasteWithUndoOffKeepsTheUndoAndRedoListsAndAsksNothing)
{
    enum Path
    {
        text,
        styles,
        directCopy
    };
    for (Path path : {text, styles, directCopy})
    {
        SCOPED_TRACE(path);
        const ROWCOL nRows = path == directCopy ? 40000 : 6;
        ClipGrid w(nRows, 5);
        CGXGridCore& g = w.g;
        CGXGridParam* pParam = g.GetParam();
        w.RecordUndoAfresh();
        w.Set(1, 1, "a");
        w.Set(nRows, 1, "z");
        w.Set(5, 5, "alt");
        ASSERT_TRUE(g.Undo());
        const INT_PTR nUndo = pParam->GetUndoList().GetCount(), nRedo = pParam->GetRedoList().GetCount();
        ASSERT_EQ(2, (int)nUndo);
        ASSERT_EQ(1, (int)nRedo);
        auto head = [](CObList& list) { return list.IsEmpty() ? NULL : list.GetHead(); };
        CObject* pUndoHead = head(pParam->GetUndoList());
        CObject* pRedoHead = head(pParam->GetRedoList());
        pParam->m_nUndoLimit = 1; // a command recorded now would drop the oldest
        pParam->SetUndoEnabled(FALSE);
        w.Unselect();
        if (path == text)
            PutClipboardText("x\ty");
        else if (path == styles)
        {
            ClipGrid from(2, 3);
            from.Set(1, 1, "x");
            from.Set(1, 2, "y");
            from.Select(CGXCellRange(1, 1, 1, 2));
            ASSERT_TRUE(from.g.Copy());
        }
        else
        {
            pParam->m_bDirectCopy = TRUE;
            w.Select(CGXCellRange(1, 1, nRows, 1));
            ASSERT_TRUE(g.Copy());
        }
        // The paste goes to the selected cell, the current cell elsewhere.
        g.ChangeCurrentCell(4, 4, 0x0A);
        w.Select(CGXCellRange(1, 2, 1, 2));
        MessageBoxes boxes; // none is expected
        EXPECT_TRUE(g.Paste());
        EXPECT_EQ(0u, boxes.Shown().size());
        if (path == directCopy)
        {
            EXPECT_STREQ("a", w.Value(1, 2));
            EXPECT_STREQ("z", w.Value(nRows, 2));
        }
        else
        {
            EXPECT_STREQ("x", w.Value(1, 2));
            EXPECT_STREQ("y", w.Value(1, 3));
        }
        EXPECT_EQ(nUndo, pParam->GetUndoList().GetCount());
        EXPECT_EQ(nRedo, pParam->GetRedoList().GetCount());
        EXPECT_EQ(pUndoHead, head(pParam->GetUndoList()));
        EXPECT_EQ(pRedoHead, head(pParam->GetRedoList()));
        EXPECT_EQ(1, pParam->m_nUndoLimit);
        EXPECT_FALSE(pParam->IsUndoEnabled());
        EXPECT_FALSE(pParam->m_bUndoForFailureOnly);
    }
}

namespace
{
// Answers every box OK and counts them: whether a paste out of memory tells it depends on the
// step it ran out at.
struct CountingBoxes : CMessageSink
{
    CountingBoxes() : m_pPrevious(AfxSetMessageSink(this))
    {
    }
    ~CountingBoxes() override
    {
        AfxSetMessageSink(m_pPrevious);
    }
    int Show(HWND, LPCSTR, LPCSTR, UINT, UINT) override
    {
        m_nShown++;
        return IDOK;
    }
    int m_nShown = 0;
    CMessageSink* m_pPrevious;
};
} // namespace

// A paste with undo switched off that runs out of memory at any step, while it sets the user's
// undo and redo lists aside or gives them back, keeps them whole: the same commands, in order.
TEST(GridClipboard, APasteOutOfMemoryWithUndoOffKeepsTheUndoAndRedoLists)
{
    ClipGrid w;
    CGXGridCore& g = w.g;
    CGXGridParam* pParam = g.GetParam();
    w.RecordUndoAfresh();
    w.Set(1, 1, "a");
    w.Set(2, 1, "b");
    w.Set(5, 5, "alt");
    ASSERT_TRUE(g.Undo());
    auto commands = [](CObList& list) {
        std::vector<CObject*> v;
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            v.push_back(list.GetNext(pos));
        return v;
    };
    const std::vector<CObject*> undo = commands(pParam->GetUndoList()),
                                redo = commands(pParam->GetRedoList());
    ASSERT_EQ(2u, undo.size());
    ASSERT_EQ(1u, redo.size());
    pParam->SetUndoEnabled(FALSE);
    PutClipboardText("x\ty\r\nz\tw");
    for (long long nAllowed = 0;; nAllowed++)
    {
        ASSERT_LT(nAllowed, 100000);
        w.Select(CGXCellRange(1, 2, 1, 2));
        BOOL bPasted = FALSE;
        bool bThrown = false;
        {
            CountingBoxes boxes;
            testing_support::FailAllocationsAfter(nAllowed);
            try
            {
                bPasted = g.Paste();
            }
            catch (CException* e)
            {
                bThrown = true;
                e->Delete();
            }
            catch (const std::bad_alloc&)
            {
                bThrown = true;
            }
            testing_support::FailAllocationsAfter(-1);
        }
        ASSERT_EQ(undo, commands(pParam->GetUndoList())) << nAllowed << " allocations";
        ASSERT_EQ(redo, commands(pParam->GetRedoList())) << nAllowed << " allocations";
        ASSERT_FALSE(pParam->IsUndoEnabled()) << nAllowed << " allocations";
        if (bPasted && !bThrown)
            break;
    }
    EXPECT_STREQ("x", w.Value(1, 2));
    EXPECT_STREQ("w", w.Value(2, 3));
}

// A cut or copy that cannot write the clipboard, because another window holds it open, answers
// FALSE and changes nothing: a cut marks no cells for a move, and a cut pending before stays, its
// cells still the clipboard's, so that the paste moves them.
TEST(GridClipboard, ACutOrCopyThatCannotWriteTheClipboardChangesNothing)
{
    ClipGrid w;
    ClipGrid other;
    w.g.GetParam()->m_bDirectCut = TRUE;
    w.Set(1, 1, "a");
    w.Set(1, 2, "b");
    w.g.ChangeCurrentCell(4, 4, 0x0A);
    w.Select(CGXCellRange(1, 1, 1, 2));
    ASSERT_TRUE(::OpenClipboard(other.grid->GetSafeHwnd()));
    EXPECT_FALSE(w.g.Cut());
    ::CloseClipboard();
    EXPECT_FALSE(w.g.GetParam()->m_bCutPending);

    ASSERT_TRUE(w.g.Cut());
    ASSERT_TRUE(w.g.GetParam()->m_bCutPending);
    w.Select(CGXCellRange(2, 1, 2, 2));
    ASSERT_TRUE(::OpenClipboard(other.grid->GetSafeHwnd()));
    EXPECT_FALSE(w.g.Copy());
    ::CloseClipboard();
    EXPECT_TRUE(w.g.GetParam()->m_bCutPending);
    w.Select(CGXCellRange(5, 1, 5, 1));
    EXPECT_TRUE(w.g.Paste());
    EXPECT_STREQ("a", w.Value(5, 1));
    EXPECT_STREQ("b", w.Value(5, 2));
    EXPECT_STREQ("", w.Value(1, 1));
}

namespace
{
// A plain data object that counts the cells read from it.
class CountingData : public CGXData
{
  public:
    unsigned long long m_nReads = 0;
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override
    {
        m_nReads++;
        return CGXData::GetStyleRowCol(nRow, nCol, style, mt, nType);
    }
};
} // namespace

// The Undo of a paste that added rows or columns asks nothing and takes them away again, reading
// for its Redo only the cells those lines hold, not every cell of their whole width: the cells
// read stay within a few per cell written and line added. The Redo puts the paste back, each cell
// of the added lines in its place.
TEST(GridClipboard, TheUndoOfAPasteThatAddedLinesReadsOnlyTheCellsTheyHold)
{
    const struct
    {
        const char* kind;
        ROWCOL nRows, nCols;           // the grid pasted into, at its last cell
        ROWCOL nBlockRows, nBlockCols; // the block copied
    } rows[] = {
        {"columns added beside 2,000 rows", 2000, 5, 1, 3000},
        {"rows added below 2,000 columns", 5, 2000, 3000, 1},
        {"32,768 rows added", 5, 2, 32769, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        ClipGrid from(row.nBlockRows, row.nBlockCols);
        from.Set(1, 1, "erste");
        from.Set(row.nBlockRows, row.nBlockCols, "letzte");
        // In the first and the middle line added, with nothing beside them.
        const ROWCOL nSecondRow = std::min<ROWCOL>(2, row.nBlockRows),
                     nSecondCol = std::min<ROWCOL>(2, row.nBlockCols);
        const ROWCOL nMidRow = (row.nBlockRows + 1) / 2, nMidCol = (row.nBlockCols + 1) / 2;
        from.Set(nSecondRow, nSecondCol, "zweite");
        from.Set(nMidRow, nMidCol, "mitte");
        from.Select(CGXCellRange(1, 1, row.nBlockRows, row.nBlockCols));
        ASSERT_TRUE(from.g.Copy());

        ClipGrid w;
        CountingData* pData = new CountingData;
        w.g.GetParam()->SetDataObject(pData);
        w.g.SetRowCount(row.nRows, GX_NOREDRAW);
        w.g.SetColCount(row.nCols, GX_NOREDRAW);
        w.g.GetParam()->ClearUndoList();
        w.g.ChangeCurrentCell(row.nRows, row.nCols, 0x0A);
        const ROWCOL nRowsAfter = row.nRows + row.nBlockRows - 1, nColsAfter = row.nCols + row.nBlockCols - 1;
        ASSERT_TRUE(w.g.Paste());
        ASSERT_EQ(nRowsAfter, w.g.GetRowCount());
        ASSERT_EQ(nColsAfter, w.g.GetColCount());
        ASSERT_STREQ("letzte", w.Value(nRowsAfter, nColsAfter));

        MessageBoxes boxes; // none is expected
        const unsigned long long nBefore = pData->m_nReads;
        ASSERT_TRUE(w.g.Undo());
        EXPECT_LE(pData->m_nReads - nBefore,
                  4ull * (row.nBlockRows * row.nBlockCols + row.nBlockRows + row.nBlockCols) + 1000);
        EXPECT_EQ(row.nRows, w.g.GetRowCount());
        EXPECT_EQ(row.nCols, w.g.GetColCount());
        EXPECT_STREQ("", w.Value(row.nRows, row.nCols));
        ASSERT_TRUE(w.g.Redo());
        EXPECT_EQ(nRowsAfter, w.g.GetRowCount());
        EXPECT_EQ(nColsAfter, w.g.GetColCount());
        EXPECT_STREQ("erste", w.Value(row.nRows, row.nCols));
        EXPECT_STREQ("letzte", w.Value(nRowsAfter, nColsAfter));
        const ROWCOL nAtRow = row.nRows - 1, nAtCol = row.nCols - 1;
        EXPECT_STREQ("zweite", w.Value(nAtRow + nSecondRow, nAtCol + nSecondCol));
        EXPECT_STREQ("mitte", w.Value(nAtRow + nMidRow, nAtCol + nMidCol));
        const bool bRowsAdded = row.nBlockRows > 1;
        EXPECT_STREQ("", w.Value(nAtRow + nMidRow + bRowsAdded, nAtCol + nMidCol + !bRowsAdded))
            << "the line after the middle one";
        EXPECT_EQ(0u, boxes.Shown().size());
    }
}

// A text paste that added lines, undone, redone and undone again: the Redo brings back every line
// it added with the pasted cells in place, the Undo takes them all again, one line or several,
// rows or columns.
TEST(GridClipboard, TheRedoOfAGrownPasteBringsItsLinesBackWithTheirCells)
{
    const struct
    {
        const char* kind;
        const char* text;
        ROWCOL nRow, nCol; // pasted at
        ROWCOL nRowsAfter, nColsAfter;
        const char* last; // the text's last field, in the grid's last row
        ROWCOL nLastCol;
    } rows[] = {
        {"one row added", "a\tb\r\nc\td", 5, 3, 6, 5, "d", 4},
        {"two rows added", "a\tb\r\nc\td\r\ne\tf", 5, 3, 7, 5, "f", 4},
        {"two columns added", "a\tb\tc\r\nd\te\tf", 4, 5, 5, 7, "f", 7},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        ClipGrid w(5, 5);
        w.g.m_nClipboardFlags = kTextAndStyles;
        for (ROWCOL r = 1; r <= 5; r++)
            for (ROWCOL c = 1; c <= 5; c++)
                w.Set(r, c, std::to_string(r * 10 + c).c_str());
        w.g.GetParam()->ClearUndoList();
        // Every cell up to two lines past the paste's, and the counts.
        auto state = [&w] {
            std::string s = std::to_string(w.g.GetRowCount()) + "x" + std::to_string(w.g.GetColCount()) + ":";
            for (ROWCOL r = 1; r <= 9; r++)
                for (ROWCOL c = 1; c <= 8; c++)
                    s += " " + std::string((LPCTSTR)w.Value(r, c));
            return s;
        };
        const std::string before = state();
        w.g.ChangeCurrentCell(row.nRow, row.nCol, 0x0A);
        PutClipboardText(row.text);
        ASSERT_TRUE(w.g.Paste());
        const std::string pasted = state();
        EXPECT_EQ(row.nRowsAfter, w.g.GetRowCount());
        EXPECT_EQ(row.nColsAfter, w.g.GetColCount());
        EXPECT_STREQ("a", w.Value(row.nRow, row.nCol));
        EXPECT_STREQ(row.last, w.Value(row.nRowsAfter, row.nLastCol));
        ASSERT_TRUE(w.g.Undo());
        EXPECT_EQ(before, state()) << "Undo";
        ASSERT_TRUE(w.g.Redo());
        EXPECT_EQ(pasted, state()) << "Redo";
        ASSERT_TRUE(w.g.Undo());
        EXPECT_EQ(before, state()) << "Undo again";
        EXPECT_EQ(0, (int)w.g.GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(1, (int)w.g.GetParam()->GetRedoList().GetCount());
    }
}
