// Archive forms of grid documents (parameter objects with their data, covered ranges, spans,
// properties and styles maps): documents far out that load as saved and ask only what their bytes
// describe, older forms, and damaged archives that must be refused without harm.
#include "ArchiveFixture.h"

// Whatever the program saves, it loads: 400 styled rows from row 1,048,575 on, of a grid as
// large, saved as a document and read back.
TEST_F(ArchiveTest, AGridDocumentWithRowsFarDownLoadsAsSaved)
{
    const ROWCOL nFirst = 1048575, nCount = 400;
    CGXGridParam param;
    param.SetStylesMapObject(new CGXStylesMap);
    param.GetStylesMap()->CreateStandardStyles();
    param.SetPropertiesObject(new CGXProperties);
    param.SetDataObject(new CGXData);
    param.GetData()->ResizeRowCount(nFirst + nCount - 1);
    param.GetData()->ResizeColumnCount(3);
    for (ROWCOL r = nFirst; r < nFirst + nCount; r++)
    {
        CGXStyle cell;
        cell.SetValue(std::to_string(r).c_str()).SetInterior(RGB(255, 255, 0));
        param.GetData()->StoreStyleRowCol(r, 2, &cell, gxOverride, 0);
    }
    Bytes bytes = StoreObject(param);
    EXPECT_LT(bytes.size(), 64u * 1024);

    CGXGridParam loaded;
    ASSERT_EQ(kNoError, LoadObject(bytes, loaded));
    ASSERT_TRUE(loaded.GetData() != NULL);
    EXPECT_EQ(nFirst + nCount - 1, loaded.GetData()->QueryRowCount());
    for (ROWCOL r : {nFirst, nFirst + 1, nFirst + nCount - 1})
    {
        CGXStyle got;
        ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(r, 2, got, gxCopy, 0)) << r;
        EXPECT_STREQ(std::to_string(r).c_str(), got.GetValue()) << r;
    }
    CGXStyle none;
    EXPECT_FALSE(loaded.GetData()->GetStyleRowCol(nFirst - 1, 2, none, gxCopy, 0));
    EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
}

// A document with a value in each of 250 rows spread a million rows down loads asking memory in
// proportion to its rows: the array of rows grows by a share of its size, so that it is copied a
// few times in all, not once for each row read (a gigabyte copied, and seconds).
TEST_F(ArchiveTest, AGridDocumentWithRowsSpreadFarDownLoadsInProportionToItsRows)
{
    const ROWCOL nEntries = 250, nStride = 4000, nLast = nEntries * nStride;
    CGXGridParam param;
    param.SetStylesMapObject(new CGXStylesMap);
    param.GetStylesMap()->CreateStandardStyles();
    param.SetPropertiesObject(new CGXProperties);
    param.SetDataObject(new CGXData);
    param.GetData()->ResizeRowCount(nLast);
    param.GetData()->ResizeColumnCount(2);
    for (ROWCOL r = nStride; r <= nLast; r += nStride)
    {
        CGXStyle cell;
        cell.SetValue(std::to_string(r).c_str());
        param.GetData()->StoreStyleRowCol(r, 1, &cell, gxOverride, 0);
    }
    Bytes bytes = StoreObject(param);
    EXPECT_LT(bytes.size(), 32u * 1024);

    CGXGridParam loaded;
    TakeAskedBytes();
    ASSERT_EQ(kNoError, LoadObject(bytes, loaded));
    EXPECT_LT(TakeAskedBytes(), 16ull * sizeof(void*) * nLast);
    ASSERT_TRUE(loaded.GetData() != NULL);
    EXPECT_EQ(nLast, loaded.GetData()->QueryRowCount());
    for (ROWCOL r : {nStride, nLast})
    {
        CGXStyle got;
        ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(r, 1, got, gxCopy, 0)) << r;
        EXPECT_STREQ(std::to_string(r).c_str(), got.GetValue()) << r;
    }
}

// The same at the last row a grid with formulas has: a styled cell, a row style, a row height,
// covered ranges and the spans of floating and merged cells there, in one document, saved and
// read back whole. Every array a grid fills up to its last row takes its slots, and each covered
// range read earns the pool's cells it needs: many small ranges beside one on the last row, or
// one wide range there, load too.
TEST_F(ArchiveTest, AGridDocumentShapedAtTheLastRowLoadsAsSaved)
{
    const ROWCOL nLast = 8388607;
    const CGXCellRange lastRows(nLast - 7, 1, nLast, 2);
    std::vector<CGXCellRange> pairs = {lastRows};
    for (ROWCOL r = 1; r <= 400; r++)
        pairs.push_back(CGXCellRange(r, 1, r, 2));
    struct Case
    {
        const char* pszName;
        ROWCOL nCols;
        std::vector<CGXCellRange> covered;
    };
    const Case cases[] = {
        {"one range of 8 x 2", 3, {lastRows}},
        {"400 pairs of cells beside it", 3, pairs},
        {"one range of 8 x 200", 200, {CGXCellRange(nLast - 7, 1, nLast, 200)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Bytes bytes;
        {
            CGXGridParam param;
            param.SetStylesMapObject(new CGXStylesMap);
            param.GetStylesMap()->CreateStandardStyles();
            param.SetPropertiesObject(new CGXProperties);
            param.SetDataObject(new CGXData);
            param.GetData()->ResizeRowCount(nLast);
            param.GetData()->ResizeColumnCount(c.nCols);
            CGXStyle cell, row;
            cell.SetValue("unten");
            row.SetInterior(RGB(255, 255, 0));
            param.GetData()->StoreStyleRowCol(nLast, 2, &cell, gxOverride, 0);
            param.GetData()->StoreStyleRowCol(nLast, 0, &row, gxOverride, 0);
            param.GetData()->StoreStyleRowCol(nLast, 0, &row, gxOverride, -1); // the row's style
            param.m_RowHeights[nLast] = 2400;
            for (const CGXCellRange& range : c.covered)
                param.m_CoveredCellsList.AddTail(new CGXCellRange(range));
            CGXSpanCellPool* pFloats = new CGXSpanCellPool;
            CGXSpanCellPool* pMerges = new CGXSpanCellPool;
            pFloats->SetSpan(nLast, 2, nLast, 3, TRUE);
            pMerges->SetSpan(nLast, 1, nLast, 3, TRUE);
            param.m_pFloatCellsPool = pFloats;
            param.m_pHorzMergeCellsPool = pMerges;
            bytes = StoreObject(param);
        }
        EXPECT_LT(bytes.size(), 64u * 1024);

        CGXGridParam loaded;
        ASSERT_EQ(kNoError, LoadObject(bytes, loaded));
        ASSERT_TRUE(loaded.GetData() != NULL);
        EXPECT_EQ(nLast, loaded.GetData()->QueryRowCount());
        CGXStyle got;
        ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(nLast, 2, got, gxCopy, 0));
        EXPECT_STREQ("unten", got.GetValue());
        CGXStyle gotRow;
        ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(nLast, 0, gotRow, gxCopy, 0));
        EXPECT_TRUE(gotRow.GetInclude(CGXStyle::ibInterior));
        CGXStyle rowStyle;
        ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(nLast, 0, rowStyle, gxCopy, -1));
        EXPECT_TRUE(rowStyle.GetInclude(CGXStyle::ibInterior));
        LONG nHeight = 0;
        EXPECT_TRUE(loaded.m_RowHeights.Lookup(nLast, nHeight));
        EXPECT_EQ(2400, nHeight);
        ASSERT_EQ((INT_PTR)c.covered.size(), loaded.m_CoveredCellsList.GetCount());
        EXPECT_EQ(c.covered.front(), *loaded.m_CoveredCellsList.GetHead());
        EXPECT_EQ(c.covered.back(), *loaded.m_CoveredCellsList.GetTail());
        CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)loaded.m_pCoveredCellPool;
        ASSERT_TRUE(pPool != NULL);
        EXPECT_TRUE(pPool->LookupCell(nLast, c.covered.front().right) != NULL);
        for (CObject* pObject : {loaded.m_pFloatCellsPool, loaded.m_pHorzMergeCellsPool})
        {
            CGXSpanCellPool* pSpans = dynamic_cast<CGXSpanCellPool*>(pObject);
            ASSERT_TRUE(pSpans != NULL);
            CGXCellRange span(nLast, 3);
            EXPECT_TRUE(pSpans->LookupSpan(nLast, 3, span));
            EXPECT_EQ(pObject == loaded.m_pFloatCellsPool ? 2u : 1u, span.left);
        }
        EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
    }
}

namespace
{
// The grid's parameter object saved into a file, as a document saves it.
void SaveParamToFile(CGXGridParam& param, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    param.Serialize(ar);
    ar.Close();
    file.Close();
}

// And read back from it; the archive exception's cause, kNoError for none.
int LoadParamFromFile(const std::string& path, CGXGridParam& param)
{
    CFile file(path.c_str(), CFile::modeRead);
    return LoadCauseFromFile(file, [&](CArchive& ar) { param.Serialize(ar); });
}
} // namespace

// What the program saves, it loads: the far corner of every kind of grid data, the last row by
// the last column, holding a value and a covered range, saved into a file and read back from it.
// A grid with formulas has 4,096 columns; the plain data objects have no column limit of their
// own, and a row of their cells may reach as far as a grid's rows. Many rows each holding a value
// far out load too, with a style of their own, and so do rows filled one cell in so many far
// beyond them: a plain or compact grid's rows cost what they hold.
TEST_F(ArchiveTest, EveryGridKindsFarCornerLoadsFromItsFile)
{
    const ROWCOL nLast = 8388607;
    struct Case
    {
        const char* pszName;
        CRuntimeClass* pClass;
        ROWCOL nCols;
        CGXCellRange covered;
        ROWCOL nFilled = 1;      // rows up to the last holding a value in the last column
        bool bRowStyles = false; // those rows have a style of their own
        ROWCOL nStride = 0;      // those rows also hold a value every nStride columns from column 4,096 on
    };
    const ROWCOL nStrided = 69632;
    const Case cases[] = {
        {"plain", RUNTIME_CLASS(CGXData), nLast, CGXCellRange(nLast, nLast - 1, nLast, nLast)},
        {"compact", RUNTIME_CLASS(CGXCompactData), nLast, CGXCellRange(nLast, nLast - 1, nLast, nLast)},
        {"formulas", RUNTIME_CLASS(CGXFormulaSheet), 4096, CGXCellRange(nLast - 1, 4095, nLast, 4096)},
        {"plain, 4,200 rows at column 4,096", RUNTIME_CLASS(CGXData), 4096,
         CGXCellRange(nLast - 1, 4095, nLast, 4096), 4200},
        {"plain, 4,200 rows at column 4,096 with a row style", RUNTIME_CLASS(CGXData), 4096,
         CGXCellRange(nLast - 1, 4095, nLast, 4096), 4200, true},
        {"formulas, 4,200 rows at column 4,096", RUNTIME_CLASS(CGXFormulaSheet), 4096,
         CGXCellRange(nLast - 1, 4095, nLast, 4096), 4200},
        {"formulas, 4,200 rows at column 4,096 with a row style", RUNTIME_CLASS(CGXFormulaSheet), 4096,
         CGXCellRange(nLast - 1, 4095, nLast, 4096), 4200, true},
        {"plain, 1,400 rows at column 10,000", RUNTIME_CLASS(CGXData), 10000,
         CGXCellRange(nLast - 1, 9999, nLast, 10000), 1400},
        {"plain, 1,700 rows at column 10,000", RUNTIME_CLASS(CGXData), 10000,
         CGXCellRange(nLast - 1, 9999, nLast, 10000), 1700},
        {"plain, 2,000 rows at column 10,000", RUNTIME_CLASS(CGXData), 10000,
         CGXCellRange(nLast - 1, 9999, nLast, 10000), 2000},
        {"plain, 129 rows filled one cell in 64 up to column 69,632", RUNTIME_CLASS(CGXData), nStrided,
         CGXCellRange(nLast - 1, nStrided - 1, nLast, nStrided), 129, false, 64},
        {"compact, 4,200 rows at column 4,096 with a row style", RUNTIME_CLASS(CGXCompactData), 4096,
         CGXCellRange(nLast - 1, 4095, nLast, 4096), 4200, true},
        {"compact, 2,000 rows at column 10,000", RUNTIME_CLASS(CGXCompactData), 10000,
         CGXCellRange(nLast - 1, 9999, nLast, 10000), 2000},
        {"compact, 129 rows filled one cell in 64 up to column 69,632", RUNTIME_CLASS(CGXCompactData),
         nStrided, CGXCellRange(nLast - 1, nStrided - 1, nLast, nStrided), 129, false, 64},
    };
    const std::string path = TempFolder() + "\\farcorner.gxd";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        {
            CGXGridParam param;
            param.SetStylesMapObject(new CGXStylesMap);
            param.GetStylesMap()->CreateStandardStyles();
            param.SetPropertiesObject(new CGXProperties);
            param.SetDataObject(static_cast<CGXData*>(c.pClass->CreateObject()));
            param.GetData()->ResizeRowCount(nLast);
            param.GetData()->ResizeColumnCount(c.nCols);
            CGXStyle cell;
            cell.SetValue("Ecke");
            CGXStyle row;
            row.SetInterior(RGB(255, 255, 0));
            for (ROWCOL r = nLast - c.nFilled + 1; r <= nLast; r++)
            {
                ASSERT_TRUE(param.GetData()->StoreStyleRowCol(r, c.nCols, &cell, gxOverride, 0));
                ASSERT_TRUE(!c.bRowStyles || param.GetData()->StoreStyleRowCol(r, 0, &row, gxOverride, -1));
                for (ROWCOL col = 4096; c.nStride != 0 && col < c.nCols; col += c.nStride)
                    ASSERT_TRUE(param.GetData()->StoreStyleRowCol(r, col, &cell, gxOverride, 0));
            }
            param.m_CoveredCellsList.AddTail(new CGXCellRange(c.covered));
            int nCause = kNoError;
            try
            {
                SaveParamToFile(param, path);
            }
            catch (CArchiveException* e)
            {
                nCause = e->m_cause;
                e->Delete();
            }
            ASSERT_EQ(kNoError, nCause) << "the save refused the document";
        }
        const std::string text = ReadFile(path);
        const Bytes saved(text.begin(), text.end());
        const ROWCOL nPerRow = 1 + (c.nStride != 0 ? (c.nCols - 4096 + c.nStride - 1) / c.nStride : 0);
        EXPECT_LT(saved.size(), 64u * 1024 + 128u * c.nFilled * nPerRow);

        CGXGridParam loaded;
        ASSERT_EQ(kNoError, LoadParamFromFile(path, loaded));
        ASSERT_TRUE(loaded.GetData() != NULL);
        EXPECT_TRUE(loaded.GetData()->IsKindOf(c.pClass));
        EXPECT_EQ(nLast, loaded.GetData()->QueryRowCount());
        EXPECT_EQ(c.nCols, loaded.GetData()->QueryColumnCount());
        for (ROWCOL r : {nLast, nLast - c.nFilled + 1})
            for (ROWCOL col : {c.nCols, c.nStride != 0 ? (ROWCOL)4096 : c.nCols})
            {
                CGXStyle got;
                ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(r, col, got, gxCopy, 0)) << r << ", " << col;
                EXPECT_STREQ("Ecke", got.GetValue());
                CGXStyle rowStyle;
                EXPECT_EQ(c.bRowStyles, !!loaded.GetData()->GetStyleRowCol(r, 0, rowStyle, gxCopy, -1)) << r;
            }
        CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)loaded.m_pCoveredCellPool;
        ASSERT_TRUE(pPool != NULL);
        EXPECT_TRUE(pPool->LookupCell(nLast, c.nCols) != NULL);
        // Saved again, the same document; many formula cells may come in the engine's own order,
        // and load again holding the same values.
        const Bytes again = StoreObject(loaded);
        if (c.nFilled == 1)
            EXPECT_TRUE(SameBytes(saved, again));
        else
            EXPECT_EQ(saved.size(), again.size());
        CGXGridParam reloaded;
        ASSERT_EQ(kNoError, LoadObject(again, reloaded));
        ASSERT_TRUE(reloaded.GetData() != NULL);
        EXPECT_EQ(nLast, reloaded.GetData()->QueryRowCount());
        EXPECT_EQ(c.nCols, reloaded.GetData()->QueryColumnCount());
        for (ROWCOL r = nLast - c.nFilled; r <= nLast; r++)
            for (ROWCOL col : {c.nCols - 1, c.nCols})
            {
                CGXStyle got;
                reloaded.GetData()->GetStyleRowCol(r, col, got, gxCopy, 0);
                const bool bFilled = r > nLast - c.nFilled && col == c.nCols;
                ASSERT_STREQ(bFilled ? "Ecke" : "",
                             got.GetInclude(CGXStyle::ibValue) ? (LPCTSTR)got.GetValue() : "")
                    << r << ", " << col;
            }
    }
    ::DeleteFile(path.c_str());
}

// Grid documents of a few hundred bytes to a few KB, shaped by their last row and column: a
// value, a row style, a column style, a row height and a covered range at the far corner, or
// covered ranges over millions of cells each, with or without a data object, plain or compact;
// or rows near the top and far down each holding a cell near column 10,000. Each load asks no
// block larger than the file and in all a small multiple of it: the row counts once made the load
// ask 64 MB in one block before any cell was read, a covered range once took a pointer for each
// cell it covers (a file of 228 bytes asked 634 MB), and a compact row once took a cell's room
// for each column up to its last cell (a file of 262 bytes asked 96 MB).
TEST_F(ArchiveTest, AFarDocumentAsksNoMoreThanItsBytesDescribe)
{
    const ROWCOL nLast = 8388607, nIntLast = 0x7FFFFFFE;
    struct Case
    {
        const char* what;
        CRuntimeClass* pData; // the data object's class, NULL for none
        std::vector<CGXCellRange> covered;
        bool bCorner;     // a value, the line styles and a row height at the far corner
        ROWCOL nNear = 0; // five rows at the top and five far down hold a value in this column
    };
    std::vector<CGXCellRange> rows, columns;
    for (ROWCOL r = 1; r <= 1000; r++)
        rows.push_back(CGXCellRange(r, 1, r, nLast));
    for (ROWCOL c = 1; c <= 200; c++)
        columns.push_back(CGXCellRange(1, c, nLast, c));
    CRuntimeClass* const pPlain = RUNTIME_CLASS(CGXData);
    CRuntimeClass* const pCompact = RUNTIME_CLASS(CGXCompactData);
    const std::vector<CGXCellRange> nearCorner = {CGXCellRange(nLast - 1, 9999, nLast, 10000)};
    const Case cases[] = {
        {"the far corner", pPlain, {CGXCellRange(nLast - 1, nLast - 1, nLast, nLast)}, true},
        {"one range over every cell of the grid", pPlain, {CGXCellRange(1, 1, nLast, nLast)}, false},
        {"a thousand ranges a row high across every column", pPlain, rows, false},
        {"200 ranges a column wide down every row", pPlain, columns, false},
        {"no data object, a range across every column an int reaches",
         NULL,
         {CGXCellRange(5, 0, 5, nIntLast), CGXCellRange(7, 0, nIntLast, 0)},
         false},
        {"rows with a cell near column 10,000", pPlain, nearCorner, false, 10000},
        {"compact, the far corner", pCompact, {CGXCellRange(nLast - 1, nLast - 1, nLast, nLast)}, true},
        {"compact, rows with a cell near column 10,000", pCompact, nearCorner, false, 10000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        {
            CGXGridParam param;
            if (c.pData != NULL)
            {
                param.SetDataObject(static_cast<CGXData*>(c.pData->CreateObject()));
                param.GetData()->ResizeRowCount(nLast);
                param.GetData()->ResizeColumnCount(nLast);
            }
            for (ROWCOL r = 1; c.nNear != 0 && r <= 10; r++)
            {
                const ROWCOL nRow = r <= 5 ? r : nLast - 10 + r;
                CGXStyle cell;
                cell.SetValue(std::to_string(nRow).c_str());
                ASSERT_TRUE(param.GetData()->StoreStyleRowCol(nRow, c.nNear - r, &cell, gxOverride, 0));
            }
            if (c.bCorner)
            {
                CGXStyle cell, lines;
                cell.SetValue("Ecke");
                lines.SetInterior(RGB(255, 255, 0));
                ASSERT_TRUE(param.GetData()->StoreStyleRowCol(nLast, nLast, &cell, gxOverride, 0));
                ASSERT_TRUE(param.GetData()->StoreStyleRowCol(nLast, 0, &lines, gxOverride, -1));
                ASSERT_TRUE(param.GetData()->StoreStyleRowCol(0, nLast, &lines, gxOverride, -1));
                param.m_RowHeights[nLast] = 2400;
            }
            for (const CGXCellRange& range : c.covered)
                param.m_CoveredCellsList.AddTail(new CGXCellRange(range));
            bytes = StoreObject(param);
        }
        EXPECT_LT(bytes.size(), 1024u + 24 * c.covered.size());

        CGXGridParam loaded;
        AskedMemory asked;
        ASSERT_EQ(kNoError, LoadMeasured(bytes, asked, [&](CArchive& ar) { loaded.Serialize(ar); }));
        EXPECT_LE(asked.nLargest, std::max(kArchiveTables, bytes.size()));
        // Beyond the archive's tables a load asks 10 to 15 bytes for each byte read (a range of 18
        // bytes becomes a list node, a pool node and a sort slot): a bound of 24 leaves room for
        // the allocator's rounding, not for a slot per row. A compact grid reads its cells as the
        // plain one does and then takes them into its own rows and shared styles, which its
        // bytes describe again: 56.
        const size_t nPerByte = c.pData == pCompact ? 56 : 24;
        EXPECT_LT(asked.nAll, kArchiveTables + nPerByte * bytes.size());
        ASSERT_EQ(c.pData != NULL, loaded.GetData() != NULL);
        EXPECT_TRUE(c.pData == NULL || loaded.GetData()->IsKindOf(c.pData));
        for (ROWCOL r = 1; c.nNear != 0 && r <= 10; r++)
        {
            const ROWCOL nRow = r <= 5 ? r : nLast - 10 + r;
            CGXStyle got;
            ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(nRow, c.nNear - r, got, gxCopy, 0)) << nRow;
            EXPECT_STREQ(std::to_string(nRow).c_str(), got.GetValue());
        }
        if (c.bCorner)
        {
            CGXStyle got;
            ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(nLast, nLast, got, gxCopy, 0));
            EXPECT_STREQ("Ecke", got.GetValue());
            for (ROWCOL r : {nLast, (ROWCOL)0})
            {
                CGXStyle line;
                ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(r, r == 0 ? nLast : 0, line, gxCopy, -1)) << r;
                EXPECT_TRUE(line.GetInclude(CGXStyle::ibInterior)) << r;
            }
        }
        // Every range holds its corners, and the cells beside a lone one are not covered.
        CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)loaded.m_pCoveredCellPool;
        ASSERT_TRUE(pPool != NULL);
        EXPECT_EQ((INT_PTR)c.covered.size(), pPool->GetRangeCount());
        for (const CGXCellRange& range : c.covered)
        {
            for (ROWCOL r : {range.top, range.bottom})
                for (ROWCOL col : {range.left, range.right})
                    ASSERT_TRUE(pPool->LookupCell(r, col) != NULL) << r << ", " << col;
            if (c.covered.size() > 2) // side by side
                continue;
            EXPECT_TRUE(range.bottom + 1 > nIntLast ||
                        pPool->LookupCell(range.bottom + 1, range.left) == NULL);
            EXPECT_TRUE(range.right + 1 > nIntLast || pPool->LookupCell(range.top, range.right + 1) == NULL);
        }
        EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
    }
}

// A compact grid saves the bytes a plain grid of the same cells saves, and loads them asking what
// they describe, however far its rows reach: one row reaching column 8,000,000, rows filled one
// cell in a few, rows each holding one cell at column 1,000,000 (a block up to it would take
// 12 MB a row).
TEST_F(ArchiveTest, ACompactGridSavesAndLoadsWhatAPlainGridDoes)
{
    struct Case
    {
        const char* what;
        ROWCOL nRows;   // rows holding cells
        ROWCOL nLast;   // the column of each row's last cell
        ROWCOL nStride; // the cells of a row, one in so many up to it
    };
    const Case cases[] = {
        {"one row reaching column 8,000,000", 1, 8000000, 8000000},
        {"200 rows filled one cell in 8 up to column 4,096", 200, 4096, 8},
        {"10 rows each holding one cell in column 1,000,000", 10, 1000000, 1000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGXData plain;
        CGXCompactData compact;
        for (CGXData* pData : {&plain, static_cast<CGXData*>(&compact)})
        {
            pData->ResizeRowCount(c.nRows);
            pData->ResizeColumnCount(c.nLast);
            CGXStyle cell;
            cell.SetValue("7");
            for (ROWCOL r = 1; r <= c.nRows; r++)
                for (ROWCOL col = c.nLast; col >= 1 && col <= c.nLast; col -= std::min(col, c.nStride))
                    ASSERT_TRUE(pData->StoreStyleRowCol(r, col, &cell, gxOverride, 0));
        }
        const Bytes bytes = StoreObject(plain);
        EXPECT_TRUE(SameBytes(bytes, StoreObject(compact)));
        CGXCompactData loaded;
        AskedMemory asked;
        ASSERT_EQ(kNoError, LoadMeasured(bytes, asked, [&](CArchive& ar) { loaded.Serialize(ar); }));
        // Read as a plain grid reads them, then taken into the compact rows: an entry of 16 bytes
        // for a cell of some 19, with room to grow, and the style kept once for all cells.
        CGXData plainLoaded;
        AskedMemory askedPlain;
        ASSERT_EQ(kNoError,
                  LoadMeasured(bytes, askedPlain, [&](CArchive& ar) { plainLoaded.Serialize(ar); }));
        EXPECT_LT(asked.nAll, askedPlain.nAll + 1024 + 8 * bytes.size());
        EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
        CGXStyle got;
        ASSERT_TRUE(loaded.GetStyleRowCol(c.nRows, c.nLast, got, gxCopy, 0));
        EXPECT_STREQ("7", got.GetValue());
    }
}

// Covered ranges the load of a document would refuse are refused by its save as well, before a
// file holds them: a range reversed, one past the last row or column, ranges covering more cells
// than the grid has. The same ranges put into a saved document's bytes are refused by its load.
TEST_F(ArchiveTest, TheSaveRefusesTheCoveredRangesItsLoadWouldRefuse)
{
    auto range = [](ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight) {
        CGXCellRange r(1, 1, 1, 1);
        r.top = nTop;
        r.left = nLeft;
        r.bottom = nBottom;
        r.right = nRight;
        return r;
    };
    auto bytesOf = [](const CGXCellRange& r) {
        return Cat({DWord(r.top), DWord(r.left), DWord(r.bottom), DWord(r.right)});
    };
    // A grid of 30 rows and 20 columns, 651 cells with its headers, with two covered ranges.
    auto grid = [](CGXGridParam& param, const CGXCellRange& first, const CGXCellRange& second) {
        param.SetDataObject(new CGXData);
        param.GetData()->ResizeRowCount(30);
        param.GetData()->ResizeColumnCount(20);
        param.m_CoveredCellsList.AddTail(new CGXCellRange(first));
        param.m_CoveredCellsList.AddTail(new CGXCellRange(second));
    };
    const CGXCellRange inside = range(5, 5, 9, 9);
    const struct
    {
        const char* what;
        CGXCellRange first, second;
        bool bRefused;
    } cases[] = {
        {"ranges within the grid", range(1, 1, 2, 2), inside, false},
        {"a range reversed", range(2, 1, 1, 2), inside, true},
        {"a range past the last row", range(29, 1, 31, 2), inside, true},
        {"a range past the last column", range(1, 19, 2, 21), inside, true},
        {"ranges covering more cells than the grid has", range(0, 0, 30, 20), range(0, 0, 30, 20), true},
    };
    // The bytes of a document with two other ranges, to put each case's into.
    const CGXCellRange firstMark = range(11, 12, 13, 14), secondMark = range(15, 16, 17, 18);
    CGXGridParam marked;
    grid(marked, firstMark, secondMark);
    const Bytes stored = StoreObject(marked);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGXGridParam param;
        grid(param, c.first, c.second);
        int cause = kNoError;
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        try
        {
            param.Serialize(ar);
            ar.Close();
        }
        catch (CArchiveException* e)
        {
            cause = e->m_cause;
            e->Delete();
            ar.Abort();
        }
        EXPECT_EQ(c.bRefused ? CArchiveException::generic : kNoError, cause);

        Bytes bytes = stored;
        for (const auto& change : {std::make_pair(firstMark, c.first), std::make_pair(secondMark, c.second)})
        {
            const Bytes from = bytesOf(change.first), to = bytesOf(change.second);
            auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
            ASSERT_TRUE(it != bytes.end());
            std::copy(to.begin(), to.end(), it);
        }
        CGXGridParam loaded;
        EXPECT_EQ(c.bRefused ? CArchiveException::generic : kNoError, LoadObject(bytes, loaded));
    }
}

// A document's row count is read as stored: the plain grid takes every count a row number
// reaches, the compact grid those its rows array reaches and refuses the others as a damaged
// file, not as memory run out, leaving itself as it was.
TEST_F(ArchiveTest, ARowCountTheCompactGridCannotHoldIsADamagedFile)
{
    // Counts, then one cell "x" in row 1, column 1, and no row or column styles.
    auto document = [](DWORD nRows) {
        return Cat({Word(1), DWord(nRows), DWord(4), Word(1), DWord(2), DWord(1), Word(1), DWord(2), DWord(1),
                    NewClass("CGXStyle"), ValueStyle("x"), DWord(0xFFFFFFFF), DWord(0xFFFFFFFF), Word(1),
                    DWord(0), DWord(0xFFFFFFFF), Word(1), DWord(0), DWord(0xFFFFFFFF)});
    };
    const int kOutOfMemory = -2;
    const struct
    {
        DWORD nRows;
        int nPlain, nCompact; // the archive exception's cause, kNoError or kOutOfMemory
    } cases[] = {
        {4, kNoError, kNoError},
        {0x7FFFFFFE, kNoError, kNoError},
        {0x7FFFFFFF, kNoError, CArchiveException::generic},
        {0xFFFFFFFF, kNoError, CArchiveException::generic},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nRows);
        const Bytes bytes = document(c.nRows);
        CGXData plain;
        CGXCompactData compact;
        compact.ResizeRowCount(3);
        compact.StoreValueRowCol(2, 2, "vorher", gxOverride, 0);
        for (CGXData* pData : {&plain, static_cast<CGXData*>(&compact)})
        {
            const bool bCompact = pData == &compact;
            int cause;
            try
            {
                cause = LoadObject(bytes, *pData);
            }
            catch (CMemoryException* e)
            {
                e->Delete();
                cause = kOutOfMemory;
            }
            EXPECT_EQ(bCompact ? c.nCompact : c.nPlain, cause) << (bCompact ? "compact" : "plain");
            CGXStyle got;
            if (cause == kNoError)
            {
                EXPECT_EQ((ROWCOL)c.nRows, pData->QueryRowCount());
                ASSERT_TRUE(pData->GetStyleRowCol(1, 1, got, gxCopy, 0));
                EXPECT_STREQ("x", got.GetValue());
            }
            else
            {
                EXPECT_EQ(3u, pData->QueryRowCount());
                ASSERT_TRUE(pData->GetStyleRowCol(2, 2, got, gxCopy, 0));
                EXPECT_STREQ("vorher", got.GetValue());
            }
        }
    }
}

namespace
{
// A new parameter object that owns nothing, every tail up to schema 11 with its defaults; the
// default sizes and the sizes of the header row and column as given.
Bytes NewParamBytes(LONG nColWidth = 10000, LONG nRowHeight = 1200, LONG nHeaderRowHeight = 1400,
                    LONG nHeaderColWidth = 6000, const Bytes& covered = Cat({Word(1), DWord(0)}))
{
    return Cat({Word(11),
                {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}, // options and ownership
                Word(255),
                Word(178),
                Word(178), // selection and sizing flags
                DWord(0),
                DWord(0),
                Long(nColWidth),
                Long(nRowHeight),
                Str(""), // frozen, default sizes, text
                Word(1),
                Word(2),
                Word(0),
                Word(0),
                Word(0), // five options
                DWord(0),
                DWord(0), // header rows and columns
                Word(1),
                DWord(0),
                covered, // selection and covered cells
                Word(1),
                DWord(0),
                Long(nHeaderRowHeight),
                Word(1),
                DWord(0),
                Long(nHeaderColWidth), // size maps
                Word(0),
                Word(0), // hidden rows and columns
                {1},     // schema 2
                {0, 0},
                DWord(0),
                DWord(0),
                DWord(0), // schema 3
                Word(0),  // schema 4
                {0},
                Word(4),
                DWord(512), // schema 5
                {0, 0, 0, 0, 0},
                Word(0),
                NullObject(),
                NullObject(), // schema 6
                Word(0),
                NullObject(),
                NullObject(),
                NullObject(),
                Word(0), //
                {0, 0, 0},
                Word(0),
                {0}, // schemas 8 to 10
                {0},
                DWord(0xFFFFFFFF),
                DWord(0xFFFFFFFF)}); // schema 11
}
} // namespace

TEST_F(ArchiveTest, NewParameterObjectOwningNothing)
{
    CGXGridParam param;
    ASSERT_FALSE(param.m_nLinePosition);
    ASSERT_EQ((UINT)PS_SOLID, param.m_nGridLineStyle);
    Bytes expected = NewParamBytes();
    EXPECT_TRUE(SameBytes(expected, StoreObject(param)));

    CGXGridParam loaded;
    loaded.m_bReadOnly = TRUE;
    loaded.m_nFrozenRows = 3;
    loaded.m_RowHeights[5] = 99;
    EXPECT_EQ(kNoError, LoadObject(expected, loaded));
    EXPECT_FALSE(loaded.m_bReadOnly);
    EXPECT_EQ(0u, loaded.m_nFrozenRows);
    EXPECT_TRUE(SameBytes(expected, StoreObject(loaded)));
}

// Sizes the grid's setters never store are refused: a default of 0 or below (rows all 0 pixels
// high would make the first paint walk every row), a negative size of one row or column.
TEST_F(ArchiveTest, ParameterObjectsWithSizesNoGridTakesAreRefused)
{
    struct Case
    {
        const char* pszName;
        Bytes bytes;
        int nCause;
    } cases[] = {
        {"default row height 0", NewParamBytes(10000, 0), CArchiveException::generic},
        {"default row height negative", NewParamBytes(10000, -1200), CArchiveException::generic},
        {"default column width 0", NewParamBytes(0, 1200), CArchiveException::generic},
        {"default column width negative", NewParamBytes(-5, 1200), CArchiveException::generic},
        {"header row height negative", NewParamBytes(10000, 1200, -1400), CArchiveException::generic},
        {"header column width negative", NewParamBytes(10000, 1200, 1400, -6000), CArchiveException::generic},
        {"header row height 0", NewParamBytes(10000, 1200, 0), kNoError},
        {"smallest sizes", NewParamBytes(1, 1, 0, 0), kNoError},
    };
    for (const Case& c : cases)
    {
        CGXGridParam loaded;
        EXPECT_EQ(c.nCause, LoadObject(c.bytes, loaded)) << c.pszName;
    }
}

// A covered range is pooled once, whatever cells it covers and however far out they lie: a range
// over every cell an int reaches costs what a range of two cells does. A range whose bottom lies
// above its top is refused with the archive error.
TEST_F(ArchiveTest, CoveredRangesTakeNoMoreMemoryThanTheirBytesCanHold)
{
    auto covered = [](DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
        return Cat({Word(1), DWord(1), DWord(nTop), DWord(nLeft), DWord(nBottom), DWord(nRight), {0, 1}});
    };
    struct Case
    {
        const char* pszName;
        Bytes range;
        int nCause;
        CGXCellRange cell; // the last cell covered
    } cases[] = {
        {"two cells in a row far out", covered(3, 200000000, 3, 200000001), kNoError,
         CGXCellRange(3, 200000001)},
        {"a thousand rows far out", covered(1, 1000000, 1000, 1000001), kNoError,
         CGXCellRange(1000, 1000001)},
        {"a block of three rows", covered(2, 2, 4, 3), kNoError, CGXCellRange(4, 3)},
        {"bottom above top", covered(5, 1, 4, 2), CArchiveException::generic, CGXCellRange()},
        {"16 million cells", covered(1, 1, 4097, 4096), kNoError, CGXCellRange(4097, 4096)},
        {"every cell an int reaches", covered(0, 0, 0x7FFFFFFE, 0x7FFFFFFE), kNoError,
         CGXCellRange(0x7FFFFFFE, 0x7FFFFFFE)},
    };
    const size_t nPeak = PeakMemoryBytes();
    for (const Case& c : cases)
    {
        CGXGridParam loaded;
        EXPECT_EQ(c.nCause, LoadObject(NewParamBytes(10000, 1200, 1400, 6000, c.range), loaded)) << c.pszName;
        if (c.nCause == kNoError)
        {
            CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)loaded.m_pCoveredCellPool;
            ASSERT_TRUE(pPool != NULL);
            EXPECT_TRUE(pPool->LookupCell(c.cell.top, c.cell.left) != NULL) << c.pszName;
            EXPECT_TRUE(pPool->LookupCell(c.cell.top + 1, c.cell.left) == NULL) << c.pszName;
        }
    }
    EXPECT_LT(PeakMemoryBytes(), nPeak + 64 * 1024 * 1024);
}

// The grid's row and column counts come from the same document: raised there together with a
// covered range, they do not let the pool take more than the cells the ranges cover, which are
// bounded. Rows far down cost what they hold: two covered cells 400 million rows down, or the
// cells, the row and the column styles, the covered cells and the spans of floating and of merged
// cells all reaching the last row, load in a few pages each.
TEST_F(ArchiveTest, CoveredRangesAreNotPooledByTheDocumentsOwnCounts)
{
    CGXGridParam param;
    param.SetDataObject(new CGXData);
    param.GetData()->ResizeRowCount(3);
    param.GetData()->ResizeColumnCount(2);
    param.m_CoveredCellsList.AddTail(new CGXCellRange(1, 1, 2, 2));
    const Bytes stored = StoreObject(param);
    CGXGridParam loaded;
    ASSERT_EQ(kNoError, LoadObject(stored, loaded));

    // The same with an entry in each of its arrays, each on a row (column) of its own.
    const DWORD nLast = 8388607, nCell = 1001, nRowStyle = 2001, nColStyle = 3001, nCovered = 4001,
                nFloat = 5001, nMerge = 6001;
    CGXGridParam full;
    full.SetDataObject(new CGXData);
    full.GetData()->ResizeRowCount(7000);
    full.GetData()->ResizeColumnCount(4000);
    CGXStyle style;
    style.SetValue("x");
    full.GetData()->StoreStyleRowCol(nCell, 1, &style, gxOverride, 0);
    full.GetData()->StoreStyleRowCol(nRowStyle, 0, &style, gxOverride, -1);
    full.GetData()->StoreStyleRowCol(0, nColStyle, &style, gxOverride, -1);
    full.m_CoveredCellsList.AddTail(new CGXCellRange(nCovered, 1, nCovered + 1, 2));
    CGXSpanCellPool* pFloats = new CGXSpanCellPool;
    CGXSpanCellPool* pMerges = new CGXSpanCellPool;
    pFloats->SetSpan(nFloat, 1, nFloat, 2, TRUE);
    pMerges->SetSpan(nMerge, 1, nMerge, 2, TRUE);
    full.m_pFloatCellsPool = pFloats;
    full.m_pHorzMergeCellsPool = pMerges;
    const Bytes storedFull = StoreObject(full);
    ASSERT_EQ(kNoError, LoadObject(storedFull, loaded));

    // An array's count and its entry's index, as stored.
    auto at = [](DWORD nIndex) { return Cat({DWord(nIndex + 1), DWord(nIndex)}); };
    struct Case
    {
        const char* what;
        const Bytes* pStored;
        std::vector<std::pair<Bytes, Bytes>> changes; // the first bytes of each, changed
        size_t nMemory;                               // what the load may take, in MB
        bool bLoads;
    } cases[] = {
        {"a thousand rows of 20 million columns",
         &stored,
         {{Cat({DWord(3), DWord(2)}), Cat({DWord(1000), DWord(20000000)})},
          {Cat({DWord(1), DWord(1), DWord(2), DWord(2)}),
           Cat({DWord(1), DWord(1), DWord(1000), DWord(20000000)})}},
         16,
         true},
        {"two cells 400 million rows down",
         &stored,
         {{Cat({DWord(3), DWord(2)}), Cat({DWord(400000000), DWord(2)})},
          {Cat({DWord(1), DWord(1), DWord(2), DWord(2)}),
           Cat({DWord(400000000), DWord(1), DWord(400000000), DWord(2)})}},
         16,
         true},
        {"six arrays each reaching the last row",
         &storedFull,
         {{Cat({DWord(7000), DWord(4000)}), Cat({DWord(nLast), DWord(nLast)})},
          {at(nCell), at(nLast)},
          {at(nRowStyle), at(nLast)},
          {at(nColStyle), at(nLast)},
          {Cat({DWord(nCovered), DWord(1), DWord(nCovered + 1), DWord(2)}),
           Cat({DWord(nLast - 1), DWord(1), DWord(nLast), DWord(2)})},
          {at(nFloat), at(nLast)},
          {at(nMerge), at(nLast)}},
         16,
         true},
    };
    const size_t nPeak = PeakMemoryBytes();
    for (const Case& c : cases)
    {
        // The data's counts and the entries, a few bytes changed each.
        Bytes bytes = *c.pStored;
        for (const auto& change : c.changes)
        {
            auto it = std::search(bytes.begin(), bytes.end(), change.first.begin(), change.first.end());
            ASSERT_TRUE(it != bytes.end()) << c.what;
            std::copy(change.second.begin(), change.second.end(), it);
        }
        CGXGridParam damaged;
        EXPECT_EQ(c.bLoads ? kNoError : CArchiveException::generic, LoadObject(bytes, damaged)) << c.what;
        EXPECT_LT(PeakMemoryBytes(), nPeak + c.nMemory * 1024 * 1024) << c.what;
    }
}

// A document's covered ranges are pooled in one sweep down their rows: short ranges one below the
// other, then tall ones beside them over every row, cost a few steps each, not a look at every
// short range for each tall one. A range sharing cells with one above it, as earlier versions
// kept after a move of lines, is dropped on load: every range the document then keeps is pooled.
TEST_F(ArchiveTest, ManyCoveredRangesArePooledInOneSweep)
{
    const DWORD nHalf = 25000, nRows = 1u << 27;
    CGXGridParam param;
    param.SetDataObject(new CGXData);
    param.GetData()->ResizeRowCount(nRows);
    param.GetData()->ResizeColumnCount(nHalf + 3);
    for (DWORD i = 0; i < nHalf; i++)
        param.m_CoveredCellsList.AddTail(new CGXCellRange(2 * i + 2, 1, 2 * i + 3, 1));
    for (DWORD i = 0; i < nHalf; i++)
        param.m_CoveredCellsList.AddTail(new CGXCellRange(1, 3 + i, nRows, 3 + i));
    const Bytes stored = StoreObject(param);
    CGXGridParam loaded;
    ASSERT_EQ(kNoError, LoadObject(stored, loaded));
    CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)loaded.m_pCoveredCellPool;
    ASSERT_TRUE(pPool != NULL);
    EXPECT_EQ(2 * nHalf, (DWORD)pPool->GetRangeCount());
    EXPECT_LT(pPool->GetVisits(), 4ull * 2 * nHalf);
    EXPECT_TRUE(pPool->LookupCell(2 * nHalf + 1, 1) != NULL);
    EXPECT_TRUE(pPool->LookupCell(nRows, nHalf + 2) != NULL);
    EXPECT_TRUE(pPool->LookupCell(2, 2) == NULL);

    // The same document with two of its ranges moved onto cells of others.
    struct Case
    {
        const char* what;
        CGXCellRange from, to;
        DWORD nKept;
    } cases[] = {
        {"a short range into a tall one", CGXCellRange(2, 1, 3, 1), CGXCellRange(2, 3, 3, 3), 2 * nHalf - 1},
        {"a tall range over the short ones", CGXCellRange(1, 3, nRows, 3), CGXCellRange(1, 1, nRows, 1),
         nHalf},
        {"a short range onto the next", CGXCellRange(4, 1, 5, 1), CGXCellRange(5, 1, 6, 1), 2 * nHalf - 1},
    };
    for (const Case& c : cases)
    {
        auto range = [](const CGXCellRange& r) {
            return Cat({DWord(r.top), DWord(r.left), DWord(r.bottom), DWord(r.right)});
        };
        Bytes bytes = stored;
        const Bytes from = range(c.from), to = range(c.to);
        auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        ASSERT_TRUE(it != bytes.end()) << c.what;
        std::copy(to.begin(), to.end(), it);
        CGXGridParam damaged;
        ASSERT_EQ(kNoError, LoadObject(bytes, damaged)) << c.what;
        EXPECT_EQ(c.nKept, (DWORD)damaged.m_CoveredCellsList.GetCount()) << c.what;
        EXPECT_EQ(c.nKept, (DWORD)((CGXCoveredCellPool*)damaged.m_pCoveredCellPool)->GetRangeCount())
            << c.what;
    }
}

// Rows moved out of a covered range shift it onto the range below: the grid keeps the range above
// and drops the other from its list as from its pool, so that what it saves, it loads, and the same.
TEST_F(ArchiveTest, ALineMoveThatPutsACoveredRangeOnAnotherKeepsOne)
{
    for (bool bRows : {true, false})
    {
        SCOPED_TRACE(bRows ? "rows" : "columns");
        GridWindow w(400, 250);
        CGXGridCore& g = *w.grid;
        g.SetRowCount(10, GX_NOREDRAW);
        g.SetColCount(10, GX_NOREDRAW);
        // Lines 3 to 6 covered, and 7 to 8 below them; lines 5 and 6 moved to the top.
        auto range = [bRows](ROWCOL n1, ROWCOL n2) {
            return bRows ? CGXCellRange(n1, 1, n2, 2) : CGXCellRange(1, n1, 2, n2);
        };
        for (const CGXCellRange& r : {range(3, 6), range(7, 8)})
            ASSERT_TRUE(g.SetCoveredCellsRowCol(r.top, r.left, r.bottom, r.right, GX_NOREDRAW));
        ASSERT_TRUE(bRows ? g.MoveRows(5, 6, 1, GX_NOREDRAW) : g.MoveCols(5, 6, 1, GX_NOREDRAW));
        CGXGridParam& p = *g.GetParam();
        ASSERT_EQ(1, (int)p.m_CoveredCellsList.GetCount());
        const CGXCellRange kept = *p.m_CoveredCellsList.GetHead();
        CGXCellRange got;
        ASSERT_TRUE(g.GetCoveredCellsRowCol(kept.top, kept.left, got) != NULL);
        EXPECT_TRUE(got.top == kept.top && got.bottom == kept.bottom && got.right == kept.right);
        const Bytes stored = StoreObject(p);
        CGXGridParam loaded;
        ASSERT_EQ(kNoError, LoadObject(stored, loaded));
        EXPECT_EQ(1, (int)loaded.m_CoveredCellsList.GetCount());
        EXPECT_TRUE(SameBytes(stored, StoreObject(loaded)));
    }
}

// The smallest default sizes a document may hold, a thousandth of the character metric, are
// below a pixel: a grid draws such rows and columns a pixel wide, so the first paint of two
// million rows and twenty thousand columns fills the window from the first ones (with rows of 0
// pixels it walked every row, for two minutes).
TEST_F(ArchiveTest, TheSmallestDefaultSizesAreAPixel)
{
    CGXGridParam loaded;
    ASSERT_EQ(kNoError, LoadObject(NewParamBytes(1, 1), loaded));
    GridWindow w(400, 250);
    CGXGridCore& g = *w.grid;
    g.SetRowCount(2000000, GX_NOREDRAW);
    g.SetColCount(20000, GX_NOREDRAW);
    g.GetParam()->m_nDefaultRowHeight = loaded.m_nDefaultRowHeight;
    g.GetParam()->m_nDefaultColWidth = loaded.m_nDefaultColWidth;
    const ULONGLONG t = NowMs();
    g.RedrawAll(GX_INVALIDATE, FALSE);
    w.grid->UpdateWindow();
    EXPECT_LT(NowMs() - t, 3000u);
    EXPECT_EQ(1, g.GetRowHeight(5));
    EXPECT_EQ(1, g.GetColWidth(5));
}

TEST_F(ArchiveTest, TheSecondReadOnlyAndOptionBBytesWin)
{
    Bytes bytes = NewParamBytes();
    bytes[2 + 2] = 1; // read-only
    bytes[2 + 1] = 1; // option B
    bytes[2 + 7] = 0; // option B again
    CGXGridParam loaded;
    EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
    EXPECT_FALSE(loaded.m_bReadOnly);
    EXPECT_FALSE(loaded.m_bLockReadOnly);
    bytes[2 + 6] = 1; // read-only again
    EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
    EXPECT_TRUE(loaded.m_bReadOnly);
}

TEST_F(ArchiveTest, OlderParameterObjectsKeepTheDefaultsOfLaterTails)
{
    // Schema 1 ends after the hidden rows and columns.
    Bytes bytes = NewParamBytes();
    bytes[0] = 1;
    const size_t nTails = 1 + 14 + 2 + 7 + 21 + 3 + 2 + 1 + 9; // schemas 2 to 11
    size_t nSchema1 = bytes.size() - nTails;
    bytes.resize(nSchema1);
    CGXGridParam loaded;
    loaded.m_bScrollBeforeMove = FALSE;
    loaded.m_nUndoLimit = 7;
    EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
    EXPECT_FALSE(loaded.m_bScrollBeforeMove);
    EXPECT_EQ(7, loaded.m_nUndoLimit);
    // One byte less does not reach the end of the hidden columns.
    bytes.pop_back();
    EXPECT_EQ(CArchiveException::endOfFile, LoadObject(bytes, loaded));
}

TEST_F(ArchiveTest, ParameterObjectWithItsObjects)
{
    CGXGridParam param;
    param.SetStylesMapObject(new CGXStylesMap);
    param.GetStylesMap()->CreateStandardStyles();
    param.SetPropertiesObject(new CGXProperties);
    param.SetDataObject(new CGXData);
    param.GetData()->ResizeRowCount(3);
    param.GetData()->ResizeColumnCount(2);
    CGXStyle cell;
    cell.SetValue("z").SetBaseStyle(param.GetStylesMap()->m_wStyleRowHeader);
    param.GetData()->StoreStyleRowCol(3, 2, &cell, gxOverride, 0);
    param.m_CoveredCellsList.AddTail(new CGXCellRange(1, 1, 2, 2));
    param.m_nFrozenRows = 2;
    param.m_abHiddenRows.Add(4);    // row 2
    param.m_abHiddenCols.Add(0x0A); // columns 1 and 3
    param.m_sWindowSetting = "Tabelle";
    Bytes bytes = StoreObject(param);

    CGXGridParam loaded;
    EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
    ASSERT_TRUE(loaded.GetStylesMap() != NULL && loaded.GetData() != NULL && loaded.GetProperties() != NULL);
    EXPECT_TRUE(loaded.m_bOwnStylesMap && loaded.m_bOwnData && loaded.m_bOwnProperties);
    CGXStyle got;
    ASSERT_TRUE(loaded.GetData()->GetStyleRowCol(3, 2, got, gxCopy, 0));
    EXPECT_STREQ("z", got.GetValue());
    EXPECT_EQ(loaded.GetStylesMap()->m_wStyleRowHeader, got.GetBaseStyle());
    EXPECT_EQ(1, loaded.m_CoveredCellsList.GetCount());
    EXPECT_EQ(2u, loaded.m_nFrozenRows);
    EXPECT_STREQ("Tabelle", loaded.m_sWindowSetting);
    ASSERT_EQ(1, loaded.m_abHiddenRows.GetSize());
    EXPECT_EQ(4, loaded.m_abHiddenRows[0]) << "hidden rows";
    ASSERT_EQ(1, loaded.m_abHiddenCols.GetSize());
    EXPECT_EQ(0x0A, loaded.m_abHiddenCols[0]) << "hidden columns";
    EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
}

TEST_F(ArchiveTest, NewProperties)
{
    CGXProperties prop;
    const LONG d = GXGetFontFaceTable()->GetHorzResolution();
    auto inch = [&](double x) { return Long((LONG)(d * x + 0.51)); };
    // The counts of a block's arrays up to their last entries.
    struct Sizes
    {
        DWORD nCellRows, nRow1, nRowStyles, nColStyles;
    };
    auto block = [](const Sizes& z, const Bytes& row1) {
        return Cat({Word(1), DWord(10), DWord(3), Word(1), DWord(z.nCellRows), DWord(1), Word(1),
                    DWord(z.nRow1), row1, DWord(0xFFFFFFFF), DWord(0xFFFFFFFF), Word(1), DWord(z.nRowStyles),
                    DWord(0xFFFFFFFF), Word(1), DWord(z.nColStyles), DWord(0xFFFFFFFF)});
    };
    Bytes footerRow =
        Cat({DWord(1), NewClass("CGXStyle"), ValueStyle("$D"), DWord(3), ClassRef(1), ValueStyle("$P/$N")});
    Bytes headerRow = Cat({DWord(2),
                           ClassRef(1),
                           Word(6),
                           DWord(1u << CGXStyle::ibFont | 1u << CGXStyle::ibValue),
                           NewClass("CGXFont"),
                           Word(2),
                           DWord(64 | 128),
                           Word(700),
                           Word(160), // bold, 16 points
                           Str("$R"),
                           Word(0),
                           NullObject(),
                           {0}});
    auto properties = [&](const Sizes& footer, const Sizes& header) {
        return Cat({Word(4),
                    Word(5),
                    DWord(GXSYSCOLOR(COLOR_GRAYTEXT)),
                    DWord(GXSYSCOLOR(COLOR_ACTIVECAPTION)),
                    DWord(RGB(255, 0, 0)),
                    DWord(RGB(255, 0, 0)),
                    DWord(GXSYSCOLOR(COLOR_BTNFACE)),
                    Word(0),         // the always empty text list
                    {1, 1, 1, 1, 1}, // lines, 3-D header, marks
                    Str("Grid"),
                    Long(100),
                    DWord(0), // section, zoom, no user properties
                    Long(1),
                    Long(1),
                    Long(0),
                    Long(0),
                    Long(1),
                    Long(1),
                    Long(1), // print options
                    inch(1),
                    inch(1.5),
                    inch(1.5),
                    inch(1),
                    Long(1),
                    inch(0.4),
                    inch(0.4),
                    Long(-1),
                    Word(0),
                    Word(0),
                    Word(0),
                    Word(0), // two options, the page breaks
                    block(footer, footerRow),
                    block(header, headerRow),
                    Long(1)});
    };
    Bytes expected = properties(Sizes{2, 4, 0, 0}, Sizes{2, 3, 0, 0});
    EXPECT_TRUE(SameBytes(expected, StoreObject(prop)));

    CGXProperties loaded;
    loaded.m_abFlags[CGXProperties::flag3dHeader] = FALSE;
    loaded.m_anMargins[CGXProperties::marginLeft] = 1;
    loaded.m_awRowBreaks.Add(5);
    EXPECT_EQ(kNoError, LoadObject(expected, loaded));
    EXPECT_TRUE(SameBytes(expected, StoreObject(loaded)));
}

TEST_F(ArchiveTest, PropertiesUserPropertiesAndBreaks)
{
    CGXProperties prop;
    prop.AddDefaultUserProperties();
    prop.m_awColBreaks.Add(4);
    prop.m_awRowBreaks.Add(11);
    prop.m_awRowBreaks.Add(21);
    Bytes bytes = StoreObject(prop);
    CGXProperties loaded;
    EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
    ASSERT_EQ(1u, loaded.GetUserPropertyInfoMap().size());
    EXPECT_TRUE(loaded.GetUserProperty(GX_IDS_UA_MARKER).IsEqual(prop.GetUserProperty(GX_IDS_UA_MARKER)));
    EXPECT_EQ(2, loaded.m_awRowBreaks.GetSize());
    EXPECT_EQ(21u, loaded.m_awRowBreaks[1]);
    EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
}

TEST_F(ArchiveTest, StylesMapWithTheThreeSystemStyles)
{
    CGXStylesMap map;
    CGXStyle style;
    map.RegisterStyle(GX_IDS_STYLE_STANDARD, style.SetValue("s"), TRUE);
    map.RegisterStyle(GX_IDS_STYLE_COLHEADER, style.SetValue("c"), TRUE);
    map.RegisterStyle(GX_IDS_STYLE_ROWHEADER, style.SetValue("r"), TRUE);
    map.m_wStyleStandard = 0;
    Bytes expected = Cat({Word(2),
                          Str("Styles"),
                          Word(0), //
                          Word(3),
                          Word(1),
                          Str("Spaltenkopf"),
                          Word(0),
                          Str("Standard"),
                          Word(2),
                          Str("Zeilenkopf"),
                          Word(3), //
                          Word(0),
                          DWord(GX_IDS_STYLE_STANDARD),
                          Str("Standard"),
                          {1},
                          ValueStyle("s"), //
                          Word(1),
                          DWord(GX_IDS_STYLE_COLHEADER),
                          Str("Spaltenkopf"),
                          {1},
                          ValueStyle("c"), //
                          Word(2),
                          DWord(GX_IDS_STYLE_ROWHEADER),
                          Str("Zeilenkopf"),
                          {1},
                          ValueStyle("r"), //
                          Word(3),
                          Word(0)});
    EXPECT_TRUE(SameBytes(expected, StoreObject(map)));

    CGXStylesMap loaded;
    loaded.RegisterStyle("Alt", style);
    EXPECT_EQ(kNoError, LoadObject(expected, loaded));
    EXPECT_EQ(3, loaded.GetCount());
    EXPECT_EQ(0, loaded.GetBaseStyleId("Alt"));
    EXPECT_EQ(1, loaded.m_wStyleColHeader);
    EXPECT_EQ(2, loaded.m_wStyleRowHeader);
    EXPECT_TRUE(loaded.IsSystemStyle(2));
    const CGXStyle* pRow = NULL;
    ASSERT_TRUE(loaded.LookupStyle(2, pRow));
    EXPECT_STREQ("r", pRow->GetValue());
    EXPECT_TRUE(SameBytes(expected, StoreObject(loaded)));
    // A new style after loading gets a free id.
    EXPECT_EQ(3, loaded.RegisterStyle("Neu", style));
}

TEST_F(ArchiveTest, StylesMapWithUserAttributesAndControlNames)
{
    // The grid's own map carries registered user attributes and control names.
    {
        GridWindow w(200, 100);
        CGXStylesMap* pMap = w.grid->GetParam()->GetStylesMap();
        ASSERT_TRUE(pMap != NULL);
        Bytes bytes = StoreObject(*pMap);
        CGXStylesMap loaded;
        EXPECT_EQ(kNoError, LoadObject(bytes, loaded));
        EXPECT_EQ(pMap->GetUserAttributeMap().size(), loaded.GetUserAttributeMap().size());
        EXPECT_EQ(pMap->GetControlNameMap().size(), loaded.GetControlNameMap().size());
        EXPECT_EQ(pMap->m_wStyleStandard, loaded.m_wStyleStandard);
        EXPECT_TRUE(SameBytes(bytes, StoreObject(loaded)));
    }
}

TEST_F(ArchiveTest, DamagedStylesMapsAreRefused)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"style id 256", Cat({Word(2),
                              Str("Styles"),
                              Word(0),
                              Word(0),
                              Word(1),
                              Word(256),
                              DWord(0),
                              Str("X"),
                              {0},
                              ValueStyle("x"),
                              Word(1),
                              Word(0)})},
        {"next id 257", Cat({Word(2), Str("Styles"), Word(0), Word(0), Word(0), Word(257), Word(0)})},
        {"attribute id beyond 16 bits",
         Cat({Word(2), Str("Styles"), Word(0), Word(0), Word(0), Word(0), Word(1), DWord(0x10000)})},
        {"style id twice", Cat({Word(2),
                                Str("Styles"),
                                Word(0),
                                Word(0),
                                Word(2),
                                Word(1),
                                DWord(0),
                                Str("A"),
                                {0},
                                ValueStyle("a"),
                                Word(1),
                                DWord(0),
                                Str("B"),
                                {0},
                                ValueStyle("b"),
                                Word(2),
                                Word(0)})},
        {"attribute id twice", Cat({Word(2), Str("Styles"), Word(0), Word(0), Word(0), Word(0), Word(2),
                                    DWord(7), ValueStyle("a"), DWord(7), ValueStyle("b")})},
        {"style name twice", Cat({Word(2),
                                  Str("Styles"),
                                  Word(0),
                                  Word(0),
                                  Word(2),
                                  Word(1),
                                  DWord(0),
                                  Str("A"),
                                  {0},
                                  ValueStyle("a"),
                                  Word(2),
                                  DWord(0),
                                  Str("A"),
                                  {0},
                                  ValueStyle("b"),
                                  Word(3),
                                  Word(0)})},
        {"resource id twice", Cat({Word(2),
                                   Str("Styles"),
                                   Word(0),
                                   Word(0),
                                   Word(2),
                                   Word(1),
                                   DWord(GX_IDS_STYLE_STANDARD),
                                   Str(""),
                                   {1},
                                   ValueStyle("a"),
                                   Word(2),
                                   DWord(GX_IDS_STYLE_STANDARD),
                                   Str(""),
                                   {1},
                                   ValueStyle("b"),
                                   Word(3),
                                   Word(0)})},
        {"control id twice", Cat({Word(2), Str("Styles"), Word(2), DWord(5), Str("Eins"), DWord(5),
                                  Str("Zwei"), Word(0), Word(0), Word(0), Word(0)})},
    };
    for (const Case& c : cases)
    {
        CGXStylesMap map;
        EXPECT_EQ(CArchiveException::generic, LoadObject(c.bytes, map)) << c.what;
    }
    // The same list with two ids loads both names.
    CGXStylesMap map;
    ASSERT_EQ(kNoError, LoadObject(Cat({Word(2),
                                        Str("Styles"),
                                        Word(0),
                                        Word(0),
                                        Word(2),
                                        Word(1),
                                        DWord(0),
                                        Str("A"),
                                        {0},
                                        ValueStyle("a"),
                                        Word(2),
                                        DWord(0),
                                        Str("B"),
                                        {0},
                                        ValueStyle("b"),
                                        Word(3),
                                        Word(0)}),
                                   map));
    EXPECT_EQ(1, map.GetBaseStyleId("A"));
    EXPECT_EQ(2, map.GetBaseStyleId("B"));
}
