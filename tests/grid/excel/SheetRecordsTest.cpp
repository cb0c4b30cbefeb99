// Row, column and sheet-layout records read into real grids and written from them, against
// hand-written bytes.
#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "grid/core/FontFaceTable.h"
#include "grid/excel/ExcelBOFHandler.h"
#include "grid/excel/ExcelDimensionHandler.h"
#include "grid/excel/ExcelMergedCellsHandler.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/FormulaSheet.h"
#include "tests/grid/StyleWork.h"
#include <gtest/gtest.h>

namespace
{
// Writes one record type of a grid and answers the bytes; nCode receives a raised code.
Bytes WriteOf(WORD nType, CGXGridCore* pGrid, DWORD nSheet = 0, int* pCode = NULL, DWORD nKind = 1)
{
    TestStream stream;
    DWORD nTotal = 0;
    int nCode = 0;
    try
    {
        GXExGetHandlerMap()->Lookup(nType)->WriteRecord(stream, CGXExcelHandler::gxexpointer(nKind, pGrid),
                                                        &nTotal, nSheet);
    }
    catch (egxExcelRWFlags e)
    {
        nCode = e;
    }
    if (pCode != NULL)
        *pCode = nCode;
    Bytes bytes = StreamBytes(stream);
    EXPECT_EQ(bytes.size(), nTotal);
    return bytes;
}

Bytes DWordAsWord(DWORD n)
{
    return Bytes{(BYTE)n, (BYTE)(n >> 8)};
}
} // namespace

TEST_F(RecordTest, DimensionsSizeTheGrid)
{
    struct Case
    {
        const char* pszBody;
        ROWCOL nRows, nCols;
    } cases[] = {
        {"00000000 DCFF0000 0000 6400 0000", 65535, 110}, // 65,500 rows, 100 columns
        {"00000000 0A000000 0000 0001 0000", 110, 257},   // 256 columns
        {"00000000 FFFFFFFF 0000 0300 0000", 65535, 13},  // an absurd row count
    };
    for (const Case& c : cases)
    {
        RecordGrid w;
        ASSERT_EQ(0, ReadIntoGrid(&w.g, Record(0x200, HexBytes(c.pszBody)))) << c.pszBody;
        EXPECT_EQ(c.nRows, w.g.GetRowCount()) << c.pszBody;
        EXPECT_EQ(c.nCols, w.g.GetColCount()) << c.pszBody;
    }
    // Written: the range the sheet's cells take (none for an empty sheet), not the grid's
    // counts; in clipboard mode the block that the copy set.
    RecordGrid w;
    EXPECT_EQ(HexBytes("0002 0E00 00000000 00000000 0000 0000 0000"), WriteOf(0x200, &w.g));
    w.g.SetValueRange(CGXCellRange(3, 2), "a");
    w.g.SetStyleRange(CGXCellRange(5, 4), CGXStyle().SetFormat(2));
    EXPECT_EQ(HexBytes("0002 0E00 02000000 05000000 0100 0400 0000"), WriteOf(0x200, &w.g));
    auto* pDimensions = static_cast<CGXExcelDimensionHandler*>(GXExGetHandlerMap()->Lookup(0x200));
    GXExSetClipboardMode(1);
    pDimensions->m_nFirstRow = 1;
    pDimensions->m_nRowEnd = 7;
    pDimensions->m_nFirstCol = 0;
    pDimensions->m_nColEnd = 9;
    EXPECT_EQ(HexBytes("0002 0E00 01000000 07000000 0000 0900 0000"), WriteOf(0x200, &w.g));
    // A block or cells beyond a workbook's sheet announce no more than the sheet holds.
    pDimensions->SetUsedRange(CGXCellRange(1, 1, 70000, 300));
    EXPECT_EQ(HexBytes("0002 0E00 00000000 00000100 0000 0001 0000"), WriteOf(0x200, &w.g));
    GXExSetClipboardMode(0);
    pDimensions->ResetRecord();
    // Cells only beyond the sheet: the workbook's cells are refused, and the sheet's used range,
    // wherever it is asked for, is that of an empty sheet, not a first row or column past the
    // sheet's last.
    RecordGrid beyond;
    beyond.g.SetRowCount(70000, GX_NOREDRAW);
    beyond.g.SetColCount(300, GX_NOREDRAW);
    beyond.g.SetValueRange(CGXCellRange(70000, 300), "b");
    int nCode = 0;
    WriteOf(0x27E, &beyond.g, 0, &nCode);
    EXPECT_EQ(15, nCode);
    EXPECT_EQ(HexBytes("0002 0E00 00000000 00000000 0000 0000 0000"), WriteOf(0x200, &beyond.g));
    beyond.g.SetValueRange(CGXCellRange(70000, 300), "");
    beyond.g.SetValueRange(CGXCellRange(10, 300), "c");
    EXPECT_EQ(HexBytes("0002 0E00 00000000 00000000 0000 0000 0000"), WriteOf(0x200, &beyond.g));
    nCode = 0;
    WriteOf(0x200, &w.g, 0, &nCode, 0);
    EXPECT_EQ(15, nCode);
}

TEST_F(RecordTest, DimensionsReserveTheFormulaCellsTheBytesAfterThemCanHold)
{
    // A formula sheet's table takes the cells a used range announces at once, but never more
    // than the bytes after the range can hold (six bytes for the smallest cell): a range is no
    // count to trust.
    struct Case
    {
        const char* pszName;
        const char* pszBody;
        size_t nBytesAfter;  // of a record no handler reads, after the range
        DWORD nLeast, nMost; // buckets of the table after the range
    } cases[] = {
        {"the whole sheet over 600 bytes", "00000000 FFFF0000 0000 0001 0000", 600, 0, 1024},
        {"100 rows of 30 columns over 18,000 bytes", "00000000 64000000 0000 1E00 0000", 18000, 3000, 4096},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        RecordGrid w(TRUE);
        ASSERT_EQ(
            0, ReadIntoGrid(&w.g, Record(0x200, HexBytes(c.pszBody)) + Record(0x7FFF, Bytes(c.nBytesAfter))));
        ASSERT_TRUE(w.g.GetFormulaSheet() != NULL);
        const GX_SHEET_CONTEXT* pContext = GXGetSheetContext(w.g.GetFormulaSheet()->GetEngineSheet());
        ASSERT_TRUE(pContext != NULL);
        const DWORD nBuckets = pContext->apBuckets != NULL ? 1u << pContext->nBucketBits : 0;
        EXPECT_LE(c.nLeast, nBuckets);
        EXPECT_GE(c.nMost, nBuckets);
    }
}

TEST_F(RecordTest, ASheetWithoutAUsedRangeReservesNothingOnTheOneBefore)
{
    // A used range, then the next sheet's BOF and a formula of that sheet, which has no range of
    // its own: the formula makes the grid a formula sheet, whose table takes no room announced
    // for the sheet before.
    RecordGrid w;
    const Bytes records =
        Record(0x200, HexBytes("00000000 64000000 0000 1E00 0000")) +
        Record(0x809, HexBytes("0006 1000 0000 0000")) +
        Record(0x06, HexBytes("0000 0000 0000 0000000000000840 0000 00000000 0300 1E0100")) +
        Record(0x7FFF, Bytes(18000));
    ASSERT_EQ(0, ReadIntoGrid(&w.g, records));
    ASSERT_TRUE(w.g.GetFormulaSheet() != NULL);
    const GX_SHEET_CONTEXT* pContext = GXGetSheetContext(w.g.GetFormulaSheet()->GetEngineSheet());
    ASSERT_TRUE(pContext != NULL);
    const DWORD nBuckets = pContext->apBuckets != NULL ? 1u << pContext->nBucketBits : 0;
    EXPECT_GE(1024u, nBuckets); // a fresh sheet's table; the range before would give 4,096
}

TEST_F(RecordTest, RowsAndColumnsTakeSizesStylesAndHiding)
{
    RecordGrid w;
    w.g.SetRowHeight(4, 4, 33, NULL, GX_NOREDRAW);
    w.g.SetStyleRange(CGXCellRange().SetRows(4, 4), CGXStyle().SetFormat(14), gxOverride, 0);
    int nDpi = GXGetFontFaceTable()->GetVertResolution();
    int nChar = w.g.GetCharWidth();
    Bytes records = FormatXF(0) + FormatXF(2) +
                    Record(0x208, HexBytes("0200 0000 0100 2C01 00000000 8001 0100")) + // row 3, XF 1
                    Record(0x208, HexBytes("0300 0000 0100 2C01 00000000 0000 0100")) + // row 4: height only
                    Record(0x7D, HexBytes("0100 0200 000A 0100 0000 0000")) +           // B:C, XF 1
                    Record(0x7D, HexBytes("0400 0400 0005 0000 0100 00"));              // E hidden
    ASSERT_EQ(0, ReadIntoGrid(&w.g, records));
    EXPECT_EQ(::MulDiv(300, nDpi, 1440), w.g.GetRowHeight(3));
    EXPECT_EQ(::MulDiv(300, nDpi, 1440), w.g.GetRowHeight(4));
    CGXStyle rowStyle;
    w.g.GetStyleRowCol(3, 0, rowStyle, gxCopy, -1);
    EXPECT_EQ(2u, rowStyle.GetFormat());
    CGXStyle keptStyle;
    w.g.GetStyleRowCol(4, 0, keptStyle, gxCopy, -1);
    EXPECT_EQ(14u, keptStyle.GetFormat());
    EXPECT_EQ(::MulDiv(2560, nChar, 256), w.g.GetColWidth(2));
    EXPECT_EQ(::MulDiv(2560, nChar, 256), w.g.GetColWidth(3));
    CGXStyle colStyle;
    w.g.GetStyleRowCol(0, 3, colStyle, gxCopy, -1);
    EXPECT_EQ(2u, colStyle.GetFormat());
    EXPECT_TRUE(w.g.IsColHidden(5));
    EXPECT_FALSE(w.g.IsColHidden(4));
    EXPECT_EQ(1, ReadIntoGrid(&w.g, Record(0x208, HexBytes("0500 0000 0100 2C01 0000"))));
    EXPECT_EQ(1, ReadIntoGrid(&w.g, Record(0x7D, HexBytes("0500 0500"))));
}

TEST_F(RecordTest, WritesRowsAndColumns)
{
    RecordGrid w;
    int nDpi = GXGetFontFaceTable()->GetVertResolution();
    int nChar = w.g.GetCharWidth();
    w.g.SetRowHeight(2, 2, 0, NULL, GX_NOREDRAW);
    w.g.SetRowHeight(3, 3, 20, NULL, GX_NOREDRAW);
    XFs().GetXFArray(0)->Add(3, 0, 18, NULL);
    XFs().GetXFArray(0)->Add(5, 0, 19, NULL);
    Bytes rows = WriteOf(0x208, &w.g);
    DWORD nTwips = 20 * 1440 / nDpi, nDefaultTwips = w.g.GetDefaultRowHeight() * 1440 / nDpi;
    Bytes expected = HexBytes("0802 1000 0100 0000 0100 0000 0000 0000 2000 0000") +
                     HexBytes("0802 1000 0200 0000 0100") + DWordAsWord(nTwips) +
                     HexBytes("0000 0000 C001 1200") + HexBytes("0802 1000 0400 0000 0100") +
                     DWordAsWord(nDefaultTwips) + HexBytes("0000 0000 C001 1300");
    EXPECT_EQ(expected, rows);

    w.g.SetColWidth(2, 2, 70, NULL, GX_NOREDRAW);
    w.g.HideCols(4, 4, TRUE, NULL, GX_NOREDRAW);
    XFs().GetXFArray(1)->Add(0, 6, 20, NULL);
    Bytes cols = WriteOf(0x7D, &w.g, 1);
    DWORD nWidth = 70 * 256 / nChar, nDefaultWidth = w.g.GetDefaultColWidth() * 256 / nChar;
    expected = HexBytes("7D00 0C00 0100 0100") + DWordAsWord(nWidth) + HexBytes("0000 0000 0000") +
               HexBytes("7D00 0C00 0300 0300 0000 0000 0100 0000") + HexBytes("7D00 0C00 0500 0500") +
               DWordAsWord(nDefaultWidth) + HexBytes("1400 0000 0000");
    EXPECT_EQ(expected, cols);
    // Only a grid target has rows and columns to write.
    int nCode = 0;
    EXPECT_TRUE(WriteOf(0x7D, &w.g, 0, &nCode, 0).empty());
    EXPECT_EQ(15, nCode);
    EXPECT_TRUE(WriteOf(0x208, NULL, 0, &nCode).empty());
    EXPECT_EQ(10, nCode);
}

TEST_F(RecordTest, Window2ShowsAndHides)
{
    RecordGrid w;
    // Formulas shown, no grid lines, no headers, scrolled to row 6, column 3.
    ASSERT_EQ(0, ReadIntoGrid(&w.g, Record(0x23E, HexBytes("B100 0500 0200 40000000 0000 0000 00000000"))));
    EXPECT_EQ(6u, w.g.GetTopRow());
    EXPECT_EQ(3u, w.g.GetLeftCol());
    EXPECT_TRUE(w.g.IsRowHidden(0));
    EXPECT_TRUE(w.g.IsColHidden(0));
    CGXProperties* pProps = w.g.GetParam()->GetProperties();
    EXPECT_FALSE(pProps->m_abFlags[CGXProperties::flagVertLines]);
    EXPECT_FALSE(pProps->m_abFlags[CGXProperties::flagHorzLines]);
    EXPECT_NE(0, w.g.GetParam()->m_wDisplayFlags);
    // Written back for a second sheet: headers hidden, no lines, not selected.
    EXPECT_EQ(HexBytes("3E02 1200 1000 0000 0000 40000000 0000 0000 00000000"), WriteOf(0x23E, &w.g, 1));
    // Grid lines and headers again; the first sheet is the selected one. A 10-byte record reads.
    ASSERT_EQ(0, ReadIntoGrid(&w.g, Record(0x23E, HexBytes("B600 0000 0000 40000000"))));
    EXPECT_FALSE(w.g.IsRowHidden(0));
    EXPECT_EQ(0, w.g.GetParam()->m_wDisplayFlags);
    EXPECT_EQ(HexBytes("3E02 1200 1602 0000 0000 40000000 0000 0000 00000000"), WriteOf(0x23E, &w.g, 0));
    EXPECT_EQ(1, ReadIntoGrid(&w.g, Record(0x23E, HexBytes("B600 00"))));

    // The grid-line bit: with the printing switch set, from the printed lines, else the shown ones.
    const struct
    {
        BOOL bPrinting, bShownLines, bPrintedVert, bPrintedHorz;
        WORD nOptions;
    } lines[] = {
        {FALSE, TRUE, FALSE, FALSE, 0x216}, {FALSE, FALSE, TRUE, TRUE, 0x214},
        {TRUE, TRUE, FALSE, FALSE, 0x214},  {TRUE, FALSE, TRUE, FALSE, 0x216},
        {TRUE, FALSE, FALSE, TRUE, 0x216},
    };
    for (const auto& l : lines)
    {
        SCOPED_TRACE(testing::Message() << "printing " << l.bPrinting << ", shown " << l.bShownLines
                                        << ", printed " << l.bPrintedVert << l.bPrintedHorz);
        pProps->m_abFlags[CGXProperties::flagPrinting] = l.bPrinting;
        pProps->m_abFlags[CGXProperties::flagVertLines] = l.bShownLines;
        pProps->m_abFlags[CGXProperties::flagHorzLines] = l.bShownLines;
        pProps->m_abPrintFlags[CGXProperties::printVertLines] = l.bPrintedVert;
        pProps->m_abPrintFlags[CGXProperties::printHorzLines] = l.bPrintedHorz;
        Bytes record = WriteOf(0x23E, &w.g, 0);
        ASSERT_EQ(22u, record.size());
        EXPECT_EQ(l.nOptions, record[4] | record[5] << 8);
    }
}

TEST_F(RecordTest, MergedCellsBecomeCoveredCells)
{
    RecordGrid w;
    Bytes records = Record(0xE5, HexBytes("0200 0000 0100 0000 0200 0400 0400 0100 0300")) + // A1:C2, B5:D5
                    Record(0xE5, HexBytes("0000")) +                                         // none
                    Record(0xE5, HexBytes("0300 0700 0800 0000 0100"));                      // cut off
    EXPECT_EQ(1, ReadIntoGrid(&w.g, records));
    CGXCellRange range;
    ASSERT_TRUE(w.g.GetCoveredCellsRowCol(2, 3, range) != NULL);
    EXPECT_EQ(CGXCellRange(1, 1, 2, 3), range);
    ASSERT_TRUE(w.g.GetCoveredCellsRowCol(5, 4, range) != NULL);
    EXPECT_EQ(CGXCellRange(5, 2, 5, 4), range);
    EXPECT_TRUE(w.g.GetCoveredCellsRowCol(8, 1, range) == NULL);
    EXPECT_EQ(HexBytes("E500 1200 0200 0000 0100 0000 0200 0400 0400 0100 0300"), WriteOf(0xE5, &w.g));

    // No covered cells, no record; more than one record holds are split.
    RecordGrid empty;
    EXPECT_TRUE(WriteOf(0xE5, &empty.g).empty());
    RecordGrid many;
    many.g.SetRowCount(2100, GX_NOREDRAW);
    for (ROWCOL r = 1; r <= 2060; r += 2)
        many.g.SetCoveredCellsRowCol(r, 1, r + 1, 1, GX_NOREDRAW);
    Bytes bytes = WriteOf(0xE5, &many.g);
    const size_t nFirst = 4 + 2 + 8 * CGXExcelMergedCellsHandler::MAX_RANGES;
    ASSERT_EQ(nFirst + 4 + 2 + 8 * 3, bytes.size());
    EXPECT_EQ(HexBytes("E500 1A20 0304"), Bytes(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(HexBytes("E500 1A00 0300 0608"), Bytes(bytes.begin() + nFirst, bytes.begin() + nFirst + 8));
}

// A merged range the grid will not cover does not grow it: ranges upside down, starting beyond
// the columns a grid reaches for a workbook, or of one cell.
TEST_F(RecordTest, MergedRangesThatAreRefusedLeaveTheGridsSize)
{
    struct Case
    {
        const char* pszName;
        const char* pszRange; // first and last row, first and last column
    } cases[] = {
        {"columns upside down, to the last row", "0900 FFFF 0300 0100"},
        {"rows upside down, to the last column", "0500 0200 0000 FF00"},
        {"beyond the columns", "0000 0100 0002 0502"},
        {"one cell far out", "FFFF FFFF FF00 FF00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        RecordGrid w;
        const ROWCOL nRows = w.g.GetRowCount(), nCols = w.g.GetColCount();
        // A sheet of its own: nothing a case before shaped reaches into it.
        ReadIntoGrid(&w.g, Record(0x809, HexBytes("0006 1000 BB0D CC07 01000000 00060000")) +
                               Record(0xE5, HexBytes((std::string("0100 ") + c.pszRange).c_str())));
        EXPECT_EQ(nRows, w.g.GetRowCount());
        EXPECT_EQ(nCols, w.g.GetColCount());
        EXPECT_EQ(0, w.g.GetParam()->m_CoveredCellsList.GetCount());
    }
}

namespace
{
// A grid whose second covered range cannot be set.
class CFailingCoverGrid : public CGXGridWnd
{
  public:
    BOOL SetCoveredCellsRowCol(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, UINT flags,
                               int ctCmd) override
    {
        if (++m_nCalls == 2)
            AfxThrowMemoryException();
        return CGXGridWnd::SetCoveredCellsRowCol(nTop, nLeft, nBottom, nRight, flags, ctCmd);
    }
    int m_nCalls = 0;
};
} // namespace

// Merged ranges go in with the drawing locked: a range that cannot be set leaves the grid
// drawing again, as it was before.
TEST_F(RecordTest, AMergedRangeThatFailsLeavesTheGridDrawing)
{
    GridWindowOf<CFailingCoverGrid> w(400, 300);
    w.grid->OnGridInitialUpdate();
    BOOL bThrown = FALSE;
    try
    {
        ReadIntoGrid(w.grid.get(), Record(0xE5, HexBytes("0200 0000 0100 0000 0200 0400 0400 0100 0300")));
    }
    catch (CMemoryException* pEx)
    {
        pEx->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(2, w.grid->m_nCalls);
    EXPECT_FALSE(w.grid->GetParam()->m_bRedrawLocked);
}

// One merged range over a whole sheet covers it reading each cell's own style once (it took
// hours: the protected state's check composed and kept a style for each cell). What remains is
// the pointer the covered-cell pool holds for each cell, 134 MB.
TEST_F(RecordTest, AMergeOverTheWholeSheetIsReadAtOnce)
{
    GridWindowOf<CStyleCountingGrid> w(400, 300);
    CStyleCountingGrid& g = *w.grid;
    g.OnGridInitialUpdate();
    g.GetParam()->SetUndoEnabled(FALSE);
    const ROWCOL nRows = 65535, nCols = 256;
    g.SetRowCount(nRows, GX_NOREDRAW);
    g.SetColCount(nCols, GX_NOREDRAW);
    g.ResetCounts();
    ASSERT_EQ(0, ReadIntoGrid(&g, Record(0xE5, HexBytes("0100 0000 FEFF 0000 FF00"))));
    // The cells, rows, columns and table once each; what the window shows some dozens more.
    const ULONGLONG nDrawn = 1000;
    EXPECT_LE(g.m_nComposed, nDrawn);
    EXPECT_LE(g.m_nRead, (ULONGLONG)nRows * nCols + nRows + nCols + 1 + 4 * nDrawn);
    CGXCellRange range;
    ASSERT_TRUE(g.GetCoveredCellsRowCol(nRows, nCols, range) != NULL);
    EXPECT_EQ(CGXCellRange(1, 1, nRows, nCols), range);
}

TEST_F(RecordTest, BofWrittenForGlobalsAndSheets)
{
    RecordGrid w;
    EXPECT_EQ(HexBytes("0908 1000 0006 1000 BB0D CC07 01000000 00060000"), WriteOf(0x809, &w.g));
    EXPECT_EQ(HexBytes("0908 1000 0006 0500 BB0D CC07 01000000 00060000"), WriteOf(0x809, NULL, 0, NULL, 0));
    // Reading keeps the substream type and applies nothing.
    ASSERT_EQ(0, ReadIntoGrid(&w.g, Record(0x809, HexBytes("0006 2000 BB0D CC07 01000000 00060000"))));
    EXPECT_EQ(0x20, static_cast<CGXExcelBOFHandler*>(GXExGetHandlerMap()->Lookup(0x809))->m_nType);
}

// What the handlers write, they read back into a fresh grid.
TEST_F(RecordTest, WrittenRecordsReadBackEqual)
{
    RecordGrid source;
    source.g.SetValueRange(CGXCellRange(1, 1), "Gr\xFC\xDF\x65 \x80");
    source.g.SetStyleRange(CGXCellRange(2, 3), CGXStyle().SetNumberValue(-0.000123456789012345));
    source.g.SetStyleRange(CGXCellRange(4, 2), CGXStyle().SetNumberValue(9007199254740992.0));
    source.g.SetRowHeight(3, 3, 31, NULL, GX_NOREDRAW);
    source.g.SetColWidth(2, 2, 90, NULL, GX_NOREDRAW);
    source.g.HideCols(5, 5, TRUE, NULL, GX_NOREDRAW);
    source.g.SetCoveredCellsRowCol(6, 1, 7, 3, GX_NOREDRAW);
    Bytes bytes;
    for (WORD nType : {0x200, 0x208, 0x7D, 0x27E, 0xE5})
        bytes = bytes + WriteOf(nType, &source.g);

    RecordGrid copy;
    ASSERT_EQ(0, ReadIntoGrid(&copy.g, bytes));
    // Sized beyond the range the cells take, rows 1 to 4 and columns 1 to 3.
    EXPECT_EQ(104u, copy.g.GetRowCount());
    EXPECT_EQ(13u, copy.g.GetColCount());
    for (ROWCOL r = 1; r <= 7; r++)
        for (ROWCOL c = 1; c <= 5; c++)
            EXPECT_STREQ(source.ValueAt(r, c), copy.ValueAt(r, c)) << r << "," << c;
    EXPECT_NEAR(31, copy.g.GetRowHeight(3), 1);
    EXPECT_NEAR(90, copy.g.GetColWidth(2), 1);
    EXPECT_TRUE(copy.g.IsColHidden(5));
    CGXCellRange range;
    ASSERT_TRUE(copy.g.GetCoveredCellsRowCol(7, 2, range) != NULL);
    EXPECT_EQ(CGXCellRange(6, 1, 7, 3), range);
}
