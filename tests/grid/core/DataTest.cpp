// The cell data objects, the plain one and the compact one, alike: storing and reading styles, and
// structure changes.
#include "grid/core/AppData.h"
#include "grid/core/CompactData.h"
#include "grid/core/Data.h"
#include "grid/features/NumberFormattingImp.h"
#include "tests/grid/ComponentSlot.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <type_traits>

namespace
{
// Empty fixture for the typed tests: each of them runs once with CGXData and once with
// CGXCompactData as TypeParam, so an expectation written once holds for both.
template <class T> class Data : public testing::Test
{
};
using DataKinds = testing::Types<CGXData, CGXCompactData>;
TYPED_TEST_SUITE(Data, DataKinds);

// Where the test looks into the plain object's own arrays.
template <class T> constexpr bool IsPlain()
{
    // Used in ordinary if statements, so the guarded code is compiled for both types and only
    // skipped at run time for the compact one.
    return std::is_same<T, CGXData>::value;
}

// Takes the base type, so one helper serves both kinds of object. Type 0 reads a cell; type -1
// reads a row style when the column is 0, or a column style when the row is 0. The "-" tells a
// missing style from one with an empty value.
CString ValueAt(CGXData& data, ROWCOL row, ROWCOL col, int nType = 0)
{
    CGXStyle s;
    if (!data.GetStyleRowCol(row, col, s, gxCopy, nType))
        return CString("-");
    return s.GetValue();
}

// Values of column 1 of rows 1..n, "-" where nothing is stored.
std::string Column1(CGXData& data, ROWCOL n)
{
    // With n = 0 the loop does not run and the result is empty, which is what the case that
    // removes all rows expects.
    std::string s;
    for (ROWCOL r = 1; r <= n; r++)
        s += std::string(r > 1 ? " " : "") + (LPCTSTR)ValueAt(data, r, 1);
    return s;
}

// Each row holds its own original number, so after a structure change the values show where every
// row came from. The buffer takes numbers of up to seven digits; the tests fill at most 8 rows.
void FillRows(CGXData& data, ROWCOL n)
{
    for (ROWCOL r = 1; r <= n; r++)
    {
        char sz[8];
        sprintf(sz, "%lu", (unsigned long)r);
        data.StoreValueRowCol(r, 1, sz, gxOverride, 0);
    }
}

} // namespace

TYPED_TEST(Data, StoringGrowsTheCounts)
{
    TypeParam data;
    CGXStyle s;
    s.SetValue("x");
    // Storing at (10,3) in an empty object raises the counts to 10 rows and 3 columns, but the
    // cells in between stay without a style.
    EXPECT_TRUE(data.StoreStyleRowCol(10, 3, &s, gxOverride, 0));
    EXPECT_EQ(10u, data.QueryRowCount());
    EXPECT_EQ(3u, data.QueryColumnCount());
    EXPECT_EQ(CString("x"), ValueAt(data, 10, 3));
    EXPECT_EQ(CString("-"), ValueAt(data, 9, 3));

    // Row and column styles.
    CGXStyle r;
    r.SetValue("row");
    data.StoreStyleRowCol(4, 0, &r, gxOverride, -1);
    CGXStyle c;
    c.SetValue("col");
    data.StoreStyleRowCol(0, 2, &c, gxOverride, -1);
    EXPECT_EQ(CString("row"), ValueAt(data, 4, 0, -1));
    EXPECT_EQ(CString("col"), ValueAt(data, 0, 2, -1));
    EXPECT_EQ(CString("-"), ValueAt(data, 11, 1, -1)); // beyond the counts
    EXPECT_EQ(CString("-"), ValueAt(data, 4, 4));      // beyond the columns, even with a row style

    // Merging into a stored style and reading by merging.
    CGXStyle extra;
    extra.SetReadOnly(TRUE);
    // Overriding with a style that only has the read-only attribute leaves the stored value "x" in
    // place, as the style brings no value of its own.
    data.StoreStyleRowCol(10, 3, &extra, gxOverride, 0);
    CGXStyle out;
    out.SetValue("mine");
    // gxApplyNew fills in only what the target lacks: "mine" stays although "x" is stored, and the
    // read-only attribute is added.
    ASSERT_TRUE(data.GetStyleRowCol(10, 3, out, gxApplyNew, 0));
    EXPECT_EQ(CString("mine"), out.GetValue());
    EXPECT_TRUE(out.GetReadOnly());

    // Exclude where nothing is stored, and null styles.
    CGXStyle ex;
    ex.SetValue("e");
    // Excluding attributes from a cell without a style must not create one.
    data.StoreStyleRowCol(2, 2, &ex, gxExclude, 0);
    EXPECT_EQ(CString("-"), ValueAt(data, 2, 2));
    data.StoreStyleRowCol(2, 2, NULL, gxOverride, 0);
    // Storing NULL removes the style. The call before it shows that this does no harm where
    // nothing is stored.
    data.StoreStyleRowCol(10, 3, NULL, gxOverride, 0);
    EXPECT_EQ(CString("-"), ValueAt(data, 10, 3));
    data.StoreStyleRowCol(4, 0, NULL, gxOverride, -1);
    EXPECT_EQ(CString("-"), ValueAt(data, 4, 0, -1));
}

TYPED_TEST(Data, ValueParserMarksNumbers)
{
    TypeParam data;
    CGXStyle s;
    {
        ComponentSlot<CGXAbstractNumberFormattingImp> none(GXGetAppData()->m_pNumberFormattingImp, NULL);
        data.StoreValueRowCol(1, 1, "12.5", gxOverride, 1);
        ASSERT_TRUE(data.GetStyleRowCol(1, 1, s, gxCopy, 0));
        EXPECT_EQ((UINT)GX_VT_TEXT, s.GetValueType()); // no parser: text
    }

    // Declared outside the block, so the parser outlives the slot that points to it.
    CGXNumberFormattingImp parser;
    {
        ComponentSlot<CGXAbstractNumberFormattingImp> slot(GXGetAppData()->m_pNumberFormattingImp, &parser);
        // The same text goes in three ways. Type 1 runs the parser, so "12.5" becomes a number,
        // here over the text stored in the first part. Type 0 does not ask the parser, and "abc"
        // stays text because it is no number.
        data.StoreValueRowCol(1, 1, "12.5", gxOverride, 1);
        data.StoreValueRowCol(1, 2, "12.5", gxOverride, 0);
        data.StoreValueRowCol(1, 3, "abc", gxOverride, 1);
    }
    ASSERT_TRUE(data.GetStyleRowCol(1, 1, s, gxCopy, 0));
    EXPECT_EQ((UINT)GX_VT_NUMBER, s.GetValueType());
    EXPECT_EQ(CString("12.5"), s.GetValue());
    ASSERT_TRUE(data.GetStyleRowCol(1, 2, s, gxCopy, 0));
    EXPECT_EQ((UINT)GX_VT_TEXT, s.GetValueType());
    ASSERT_TRUE(data.GetStyleRowCol(1, 3, s, gxCopy, 0));
    EXPECT_EQ((UINT)GX_VT_TEXT, s.GetValueType());
}

TYPED_TEST(Data, RemovingRowsCountsOnlyExistingRows)
{
    // Seven rows to begin with. Removing 5..9 takes away only 5 to 7 and leaves 4; taking the
    // length of the range from the count would give 2. The range 8..9 lies wholly beyond the rows
    // and changes nothing.
    struct Case
    {
        ROWCOL first, last;
        ROWCOL rowsLeft;
        const char* column;
    } cases[] = {
        {5, 9, 4, "1 2 3 4"},
        {8, 9, 7, "1 2 3 4 5 6 7"},
        {2, 3, 5, "1 4 5 6 7"},
        {1, 7, 0, ""},
    };
    for (const Case& c : cases)
    {
        TypeParam data;
        FillRows(data, 7);
        data.RemoveRows(c.first, c.last);
        EXPECT_EQ(c.rowsLeft, data.QueryRowCount()) << c.first << ".." << c.last;
        EXPECT_EQ(c.column, Column1(data, data.QueryRowCount())) << c.first << ".." << c.last;
        // Rows added again are empty: no styles of removed rows come back.
        data.ResizeRowCount(7);
        for (ROWCOL r = c.rowsLeft + 1; r <= 7; r++)
            EXPECT_EQ(CString("-"), ValueAt(data, r, 1)) << r;
    }
}

TYPED_TEST(Data, RemovingColumnsCountsOnlyExistingColumns)
{
    TypeParam data;
    for (ROWCOL col = 1; col <= 7; col++)
        data.StoreValueRowCol(2, col, "v", gxOverride, 0);
    // Of columns 5 to 9 only 5 to 7 exist, so 4 are left. The next call lies wholly beyond them
    // and must leave the count at 4.
    data.RemoveCols(5, 9);
    EXPECT_EQ(4u, data.QueryColumnCount());
    data.RemoveCols(8, 9);
    EXPECT_EQ(4u, data.QueryColumnCount());
    // Grown again, column 4 still has its value and column 5 comes back empty.
    data.ResizeColumnCount(7);
    EXPECT_EQ(CString("v"), ValueAt(data, 2, 4));
    EXPECT_EQ(CString("-"), ValueAt(data, 2, 5));
}

TYPED_TEST(Data, InsertMoveKeepStylesWithTheirCells)
{
    TypeParam data;
    FillRows(data, 8);
    // The third argument is the row where the block starts after the move: rows 2 and 3 end up as
    // rows 6 and 7, and rows 4 to 7 close up by two.
    data.MoveRows(2, 3, 6);
    EXPECT_EQ("1 4 5 6 7 2 3 8", Column1(data, 8));
    // The opposite move brings back the original order, so moving up and moving down are both
    // covered.
    data.MoveRows(6, 7, 2);
    EXPECT_EQ("1 2 3 4 5 6 7 8", Column1(data, 8));
    // The two new rows go in before row 3, so the old row 3 becomes row 5.
    data.InsertRows(3, 2);
    EXPECT_EQ(10u, data.QueryRowCount());
    EXPECT_EQ("1 2 - - 3 4 5 6 7 8", Column1(data, 10));

    // Columns: every row with cell styles gets empty entries; rows without stay without.
    TypeParam cols;
    cols.StoreValueRowCol(1, 1, "a", gxOverride, 0);
    cols.StoreValueRowCol(1, 2, "b", gxOverride, 0);
    cols.StoreValueRowCol(3, 1, "c", gxOverride, 0);
    cols.InsertCols(1, 1);
    EXPECT_EQ(3u, cols.QueryColumnCount());
    EXPECT_EQ(CString("a"), ValueAt(cols, 1, 2));
    EXPECT_EQ(CString("b"), ValueAt(cols, 1, 3));
    EXPECT_EQ(CString("c"), ValueAt(cols, 3, 2));
    if (IsPlain<TypeParam>())
    {
        // Row 2 never had a cell style, so inserting a column must not allocate an array for it.
        EXPECT_EQ(nullptr, cols.m_apapCellStyle.GetRow(2));
    }
    // "b" goes from column 3 to column 1; "a" in column 2 and the empty column 1 each move one to
    // the right.
    cols.MoveCols(3, 3, 1);
    EXPECT_EQ(CString("b"), ValueAt(cols, 1, 1));
    EXPECT_EQ(CString("a"), ValueAt(cols, 1, 3));

    // Moving rows that hold nothing past the end still shifts the rows in between.
    TypeParam sparse;
    FillRows(sparse, 3);
    sparse.ResizeRowCount(6);
    // The two empty rows go to the front, so the values 1 to 3 move to rows 3 to 5, and the old
    // empty row 4 becomes row 6.
    sparse.MoveRows(5, 6, 1);
    EXPECT_EQ("- - 1 2 3 -", Column1(sparse, 6));
}

TYPED_TEST(Data, RowColumnAndCellStylesFollowStructureChanges)
{
    // Each case starts from six row styles, four column styles and one cell, and says where all of
    // them are afterwards. Moving rows 1..2 to 4 gives r3 r4 r5 r1 r2 r6; the cell was in row 2,
    // so it goes along with r2 to row 5. An inserted row or column reads as "-".
    struct Case
    {
        const char* what;
        std::function<void(CGXData&)> op;
        const char* rowStyles;
        const char* colStyles;
        const char* cellAt; // where the cell style stored at (2, 3) is afterwards
    } cases[] = {
        {"insert row 2", [](CGXData& d) { d.InsertRows(2, 1); }, "r1 - r2 r3 r4 r5 r6", "c1 c2 c3 c4", "3,3"},
        {"remove rows 2..3", [](CGXData& d) { d.RemoveRows(2, 3); }, "r1 r4 r5 r6", "c1 c2 c3 c4", "-"},
        {"remove rows 5..9", [](CGXData& d) { d.RemoveRows(5, 9); }, "r1 r2 r3 r4", "c1 c2 c3 c4", "2,3"},
        {"move rows 1..2 to 4", [](CGXData& d) { d.MoveRows(1, 2, 4); }, "r3 r4 r5 r1 r2 r6", "c1 c2 c3 c4",
         "5,3"},
        {"move rows 5..6 to 1", [](CGXData& d) { d.MoveRows(5, 6, 1); }, "r5 r6 r1 r2 r3 r4", "c1 c2 c3 c4",
         "4,3"},
        {"insert cols 1+2", [](CGXData& d) { d.InsertCols(1, 2); }, "r1 r2 r3 r4 r5 r6", "- - c1 c2 c3 c4",
         "2,5"},
        {"remove col 2", [](CGXData& d) { d.RemoveCols(2, 2); }, "r1 r2 r3 r4 r5 r6", "c1 c3 c4", "2,2"},
        {"remove cols 3..8", [](CGXData& d) { d.RemoveCols(3, 8); }, "r1 r2 r3 r4 r5 r6", "c1 c2", "-"},
        {"move col 4 to 1", [](CGXData& d) { d.MoveCols(4, 4, 1); }, "r1 r2 r3 r4 r5 r6", "c4 c1 c2 c3",
         "2,4"},
    };
    for (const Case& c : cases)
    {
        TypeParam data;
        char sz[8];
        for (ROWCOL r = 1; r <= 6; r++)
        {
            sprintf(sz, "r%lu", (unsigned long)r);
            data.StoreValueRowCol(r, 0, sz, gxOverride, -1);
        }
        for (ROWCOL col = 1; col <= 4; col++)
        {
            sprintf(sz, "c%lu", (unsigned long)col);
            data.StoreValueRowCol(0, col, sz, gxOverride, -1);
        }
        data.StoreValueRowCol(2, 3, "x", gxOverride, 0);

        c.op(data);
        // Stays "-" if the cell was removed with its row or column. Otherwise the search through
        // all cells below finds its new place.
        std::string rows, cols, cellAt = "-";
        for (ROWCOL r = 1; r <= data.QueryRowCount(); r++)
        {
            rows += std::string(r > 1 ? " " : "") + (LPCTSTR)ValueAt(data, r, 0, -1);
            for (ROWCOL col = 1; col <= data.QueryColumnCount(); col++)
                if (ValueAt(data, r, col) == "x")
                    cellAt = std::to_string(r) + "," + std::to_string(col);
        }
        for (ROWCOL col = 1; col <= data.QueryColumnCount(); col++)
            cols += std::string(col > 1 ? " " : "") + (LPCTSTR)ValueAt(data, 0, col, -1);
        EXPECT_EQ(c.rowStyles, rows) << c.what;
        EXPECT_EQ(c.colStyles, cols) << c.what;
        EXPECT_EQ(c.cellAt, cellAt) << c.what;
    }
}

// Cells in far rows, which the array of rows keeps in pages, move with rows inserted or removed
// before them, and the cells of the rows between stay in their places.
TYPED_TEST(Data, CellsOfFarRowsFollowRowsInsertedAndRemovedBeforeThem)
{
    const struct
    {
        const char* what;
        std::function<void(CGXData&)> op;
        // Signed, because rows removed before the cells give a negative shift while ROWCOL is
        // unsigned.
        long long nShift;         // of the rows after row 4
        // Rows 1, 3 and 5 hold their numbers at first. Removing rows 2..3 takes the 3 away and
        // brings the 5 up to row 3; inserting three rows at 2 pushes both out of the first five.
        const char* pszFirstRows; // rows 1..5, column 1
    } cases[] = {
        {"a row removed before them", [](CGXData& d) { d.RemoveRows(2, 2); }, -1, "1 3 - 5 -"},
        {"rows removed before them", [](CGXData& d) { d.RemoveRows(2, 3); }, -2, "1 - 5 - -"},
        {"rows inserted before them", [](CGXData& d) { d.InsertRows(2, 3); }, 3, "1 - - - -"},
    };
    const ROWCOL farRows[] = {50000, 100000, 150003};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TypeParam data;
        // The counts are set beforehand and leave room behind the last far row, so it can still
        // move down by three.
        data.ResizeRowCount(200000);
        data.ResizeColumnCount(9000);
        for (ROWCOL r : {1u, 3u, 5u})
            data.StoreValueRowCol(r, 1, std::to_string(r).c_str(), gxOverride, 0);
        for (ROWCOL r : farRows)
        {
            data.StoreValueRowCol(r, 2, ("weit " + std::to_string(r)).c_str(), gxOverride, 0);
            // A second value in a far column of the same row, to show that the whole row moves and
            // not only its first cells.
            data.StoreValueRowCol(r, 8000, "ganz weit", gxOverride, 0);
        }
        c.op(data);
        EXPECT_EQ(c.pszFirstRows, Column1(data, 5));
        for (ROWCOL r : farRows)
        {
            const ROWCOL nAt = (ROWCOL)(r + c.nShift);
            EXPECT_EQ(CString(("weit " + std::to_string(r)).c_str()), ValueAt(data, nAt, 2)) << r;
            EXPECT_EQ(CString("ganz weit"), ValueAt(data, nAt, 8000)) << r;
            // The old place must be empty. The far rows are about 50000 apart and move by three at
            // most, so none can land on the old place of another.
            EXPECT_EQ(CString("-"), ValueAt(data, r, 2)) << r;
        }
    }
}

TYPED_TEST(Data, RowsBeyondTheArraysAreOutOfMemory)
{
    // The first two cases ask for a cell with a row or column out of reach, the third for a row
    // style and the last for a column style, so each kind of array meets its limit.
    struct Case
    {
        ROWCOL row, col;
        int nType;
    } cases[] = {
        {0xFFFFFFFF, 1, 0},
        {1, 0xFFFFFFFF, 0},
        {0x80000000, 0, -1},
        {0, 0x7FFFFFFF, -1},
    };
    for (const Case& c : cases)
    {
        TypeParam data;
        FillRows(data, 2);
        CGXStyle s;
        s.SetValue("x");
        // Set only in the handler, so a call that simply returns fails the test as well.
        bool bThrown = false;
        try
        {
            // The exception has to come before anything is changed: afterwards the counts are
            // still 2 rows and 1 column, and both values are still there.
            data.StoreStyleRowCol(c.row, c.col, &s, gxOverride, c.nType);
        }
        catch (CMemoryException* e)
        {
            bThrown = true;
            // MFC throws its exceptions as pointers, and whoever catches one frees it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(bThrown) << c.row << "," << c.col;
        // Nothing changed.
        EXPECT_EQ(2u, data.QueryRowCount());
        EXPECT_EQ(1u, data.QueryColumnCount());
        EXPECT_EQ("1 2", Column1(data, 2));
    }
}

TYPED_TEST(Data, CopiesAndDeleteContents)
{
    TypeParam a;
    FillRows(a, 3);
    a.StoreValueRowCol(0, 2, "colstyle", gxOverride, -1);
    TypeParam b;
    // The assignment copies the styles themselves; if both objects shared them, emptying the first
    // would empty the second too.
    b = a;
    a.DeleteContents();
    // DeleteContents removes the styles but keeps the row count.
    EXPECT_EQ(3u, a.QueryRowCount());
    EXPECT_EQ(CString("-"), ValueAt(a, 2, 1));
    EXPECT_EQ("1 2 3", Column1(b, 3));
    EXPECT_EQ(CString("colstyle"), ValueAt(b, 0, 2, -1));
    // Without the copy component (the library start-up of other tests installs one).
    CGXAbstractDataCopyMoveCellsImp* pCopyImp = GXGetAppData()->m_pDataCopyMoveCellsImp;
    // The pointer is shared by the whole program, so it is put back right after the one call that
    // needs it to be NULL.
    GXGetAppData()->m_pDataCopyMoveCellsImp = NULL;
    EXPECT_FALSE(b.CopyCells(CGXCellRange(1, 1), 2, 2));
    GXGetAppData()->m_pDataCopyMoveCellsImp = pCopyImp;
    EXPECT_FALSE(b.IsCellChanged(1, 1));
}

// A style given over is kept as it is where the cell has none (no copy; the compact object keeps
// what it holds) and reads back as a stored copy would; over a stored style, as for a row or
// column style, it merges.
TYPED_TEST(Data, AnAdoptedStyleIsKeptOrMerged)
{
    TypeParam data;
    // Makes equal styles on the heap, one to be copied and one to be given away. The value has
    // leading zeros, so it would show if it were taken for a number.
    auto makeStyle = []() {
        CGXStyle* p = new CGXStyle;
        p->SetValue("0042");
        p->SetFormat(2).SetPlaces(3).SetInterior(RGB(0, 255, 255));
        p->MergeFont(CGXFont().SetBold(TRUE).SetSize(14));
        return p;
    };
    // StoreStyleRowCol only copies from the style, so the test remains its owner and frees it
    // through the unique_ptr.
    std::unique_ptr<CGXStyle> copy(makeStyle());
    ASSERT_TRUE(data.StoreStyleRowCol(1, 1, copy.get(), gxOverride, 2));
    // A plain pointer without a delete, because AdoptStyleRowCol takes the object over.
    CGXStyle* pGiven = makeStyle();
    ASSERT_TRUE(data.AdoptStyleRowCol(1, 2, pGiven, 2));
    if (IsPlain<TypeParam>())
    {
        // The same address proves that the object itself went into the cell and no copy was made.
        EXPECT_EQ(pGiven, data.m_apapCellStyle.GetRow(1)->GetStyle(2));
    }
    CGXStyle stored, adopted;
    ASSERT_TRUE(data.GetStyleRowCol(1, 1, stored, gxCopy, 0));
    ASSERT_TRUE(data.GetStyleRowCol(1, 2, adopted, gxCopy, 0));
    EXPECT_TRUE(stored.IsEqual(adopted));
    EXPECT_EQ(CString("0042"), adopted.GetValue());
    EXPECT_EQ((UINT)GX_VT_TEXT, adopted.GetValueType());

    CGXStyle* pOver = new CGXStyle;
    pOver->SetValue("7");
    // The cell already has a style, so the new one is merged into it: the value becomes "7", the
    // interior colour stays, and the cell still holds the first object. The test must not use
    // pOver after this, as it has been given away.
    ASSERT_TRUE(data.AdoptStyleRowCol(1, 2, pOver, 2));
    if (IsPlain<TypeParam>())
    {
        EXPECT_EQ(pGiven, data.m_apapCellStyle.GetRow(1)->GetStyle(2));
    }
    ASSERT_TRUE(data.GetStyleRowCol(1, 2, adopted, gxCopy, 0));
    EXPECT_EQ(CString("7"), adopted.GetValue());
    EXPECT_EQ(RGB(0, 255, 255), adopted.GetInterior().GetBackColor());

    // Row styles (type -1) the same way.
    CGXStyle* pRow = new CGXStyle;
    pRow->SetInterior(RGB(255, 0, 0));
    ASSERT_TRUE(data.AdoptStyleRowCol(3, 0, pRow, -1));
    // Checked for both kinds of object, unlike the cell styles above: the row style is kept as the
    // very object given. Adopting it for row 3 also raises the row count to 3.
    EXPECT_EQ(pRow, data.m_apaRowStyles.GetStyle(3));
    EXPECT_EQ(3u, data.QueryRowCount());
}
