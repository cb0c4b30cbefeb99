// Archive forms of styles, style arrays and data objects against bytes written by hand, their
// older forms, and damaged archives that must be refused without harm.
#include "ArchiveFixture.h"

TEST_F(ArchiveTest, StyleWithoutAttributes)
{
    CGXStyle style;
    Bytes expected{6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(SameBytes(expected, StoreStyle(style)));
    CGXStyle loaded;
    loaded.SetValue("old");
    EXPECT_EQ(kNoError, LoadStyle(expected, loaded));
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST_F(ArchiveTest, StyleWithItsAttributesAndABaseStyleByResource)
{
    CGXStyle style;
    style.SetValue("ab")
        .SetHorizontalAlignment(DT_CENTER)
        .SetInterior(RGB(1, 2, 3))
        .SetTextColor(RGB(255, 0, 0))
        .MergeFont(CGXFont().SetWeight(700))
        .SetBorder(CGXStyle::sideTop, CGXCellPen(PS_SOLID, 1, RGB(0, 0, 255)))
        .SetBaseStyle(m_map.m_wStyleStandard);
    const DWORD dwMask = 1u << CGXStyle::ibHorzAlign | 1u << CGXStyle::ibInterior |
                         1u << CGXStyle::ibTextColor | 1u << CGXStyle::ibBorders | 1u << CGXStyle::ibFont |
                         1u << CGXStyle::ibValue | 1u << CGXStyle::ibBaseStyle;
    Bytes expected = Cat({Word(6),
                          DWord(dwMask),
                          DWord(1), // centred
                          DWord(0),
                          DWord(RGB(1, 2, 3)),
                          Long(0),
                          Long(63),
                          DWord(RGB(255, 255, 255)), // brush
                          DWord(RGB(255, 0, 0)),     // text colour
                          NewClass("CGXFont"),
                          Word(2),
                          DWord(1u << 6),
                          Word(700), // font
                          Str("ab"), // value
                          Word(1),
                          Word(1),
                          Str("0 1 0 0 255 0"),
                          Word(0),
                          Word(0),
                          Word(0),                      // borders
                          DWord(GX_IDS_STYLE_STANDARD), // base style
                          NullObject(),
                          {0}});
    EXPECT_TRUE(SameBytes(expected, StoreStyle(style)));
    CGXStyle loaded;
    EXPECT_EQ(kNoError, LoadStyle(expected, loaded));
    EXPECT_TRUE(loaded.IsEqual(style));

    // Without a styles map the base style is written by its (empty) name and read as none.
    CGXStyle unnamed;
    unnamed.SetBaseStyle(m_map.m_wStyleStandard);
    Bytes noMap = Store([&](CArchive& ar) { unnamed.SerializeStyle(ar, NULL); });
    EXPECT_EQ(Cat({Word(6), DWord(1u << CGXStyle::ibBaseStyle), Word(0), DWord(0), Str(""), NullObject()}),
              noMap);
    CGXStyle other;
    other.SetBaseStyle(5);
    EXPECT_EQ(kNoError, LoadCause(noMap, [&](CArchive& ar) { other.SerializeStyle(ar, NULL); }));
    EXPECT_FALSE(other.GetInclude(CGXStyle::ibBaseStyle));
}

TEST_F(ArchiveTest, BaseStyleUnknownToTheReadingMapIsLeftOut)
{
    Bytes bytes = Cat({Word(6), DWord(1u << CGXStyle::ibBaseStyle), Word(0), DWord(61234), NullObject()});
    CGXStyle loaded;
    EXPECT_EQ(kNoError, LoadStyle(bytes, loaded));
    EXPECT_FALSE(loaded.GetInclude(CGXStyle::ibBaseStyle));
    Bytes byName = Cat(
        {Word(6), DWord(1u << CGXStyle::ibBaseStyle), Word(0), DWord(0), Str("Spaltenkopf"), NullObject()});
    EXPECT_EQ(kNoError, LoadStyle(byName, loaded));
    EXPECT_EQ(m_map.m_wStyleColHeader, loaded.GetBaseStyle());
}

// A document's font in a script that the display has, of a face that it lacks, is saved and read
// again with the same face name, and drawn in that face with the script's character set.
TEST_F(ArchiveTest, FontOfAMissingFaceInAnotherScriptKeepsItsName)
{
    ASSERT_NE(0, *GXGetFontFaceTable()->GetScriptName(GREEK_CHARSET)) << "the tests' fonts have Greek";
    Bytes bytes = Cat({Word(2), DWord(512), Str("Keine Schrift Dieses Namens"), {GREEK_CHARSET, 0}});
    for (int nRound = 0; nRound < 3; nRound++)
    {
        SCOPED_TRACE(nRound);
        CGXFont font;
        ASSERT_EQ(kNoError, LoadObject(bytes, font));
        EXPECT_STREQ("Keine Schrift Dieses Namens", font.GetFaceName());
        const LOGFONT& lf = font.GetLogFont();
        EXPECT_STREQ("Keine Schrift Dieses Namens", lf.lfFaceName);
        EXPECT_EQ(GREEK_CHARSET, lf.lfCharSet);
        Bytes stored = StoreObject(font);
        EXPECT_TRUE(SameBytes(bytes, stored));
        bytes = stored;
    }
}

TEST_F(ArchiveTest, FontForms)
{
    CGXFont empty;
    EXPECT_EQ((Bytes{2, 0, 0, 0, 0, 0}), StoreObject(empty));

    CGXFont font;
    font.SetFaceName("Courier New");
    font.SetSize(10.5).SetWeight(700).SetItalic(TRUE).SetUnderline(FALSE).SetOrientation(900);
    BYTE nCharSet = GXGetFontFaceTable()->GetCharSet(font.GetFaceIndexValue());
    BYTE nPitch = GXGetFontFaceTable()->GetEntry(font.GetFaceIndexValue())->nPitchAndFamily;
    Bytes expected = Cat({Word(2),
                          DWord(1 | 2 | 8 | 64 | 128 | 256 | 512),
                          Word(700),
                          Word(105),
                          Word(900),
                          Str("Courier New"),
                          {nCharSet, nPitch}});
    EXPECT_TRUE(SameBytes(expected, StoreObject(font)));
    CGXFont loaded;
    EXPECT_EQ(kNoError, LoadObject(expected, loaded));
    EXPECT_TRUE(loaded.IsEqualDescription(font));

    // The first form: height, weight, italic, underline, pitch, face, then which of them count.
    Bytes old = Cat({Word(1), Long(-13), Long(700), {1, 1, 0}, Str("Courier New"), DWord(1 | 4 | 32)});
    CGXFont oldFont;
    EXPECT_EQ(kNoError, LoadObject(old, oldFont));
    EXPECT_EQ(700, oldFont.GetWeight());
    EXPECT_TRUE(oldFont.GetIncludeItalic() && oldFont.GetItalic());
    EXPECT_FALSE(oldFont.GetIncludeSize());
    EXPECT_FALSE(oldFont.GetIncludeUnderline());
    EXPECT_STREQ("Courier New", oldFont.GetFaceName());

    // A face of 32 characters does not fit the 32-byte face field with its terminator.
    const std::string face32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
    Bytes longFace = Cat({Word(1), Long(0), Long(400), {0, 0, 0}, Str(face32), DWord(32)});
    CGXFont cut;
    EXPECT_EQ(kNoError, LoadObject(longFace, cut));
    EXPECT_STREQ(face32.substr(0, 31).c_str(), cut.GetFaceName());
}

TEST_F(ArchiveTest, BrushesAndPens)
{
    CGXAbstractStyleSerializeImp* pImp = GXGetAppData()->m_pStyleSerializeImp;
    CGXCellBrush pattern(BS_SOLID, RGB(0, 0, 0));
    pattern.SetPattern(7);
    pattern.SetColor(GXSYSCOLOR(COLOR_BTNFACE));
    Bytes expected = Cat({DWord(3), DWord(0), Long(pattern.GetHatch()), Long(7),
                          DWord(GXSYSCOLOR(COLOR_BTNFACE) | (::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF))});
    EXPECT_TRUE(SameBytes(expected, Store([&](CArchive& ar) { pImp->SerializeBrush(pattern, ar); })));
    CGXCellBrush loaded;
    EXPECT_EQ(kNoError, LoadCause(expected, [&](CArchive& ar) { pImp->SerializeBrush(loaded, ar); }));
    EXPECT_TRUE(loaded == pattern);

    // A pattern the table does not have makes a hollow brush.
    Bytes badPattern = Cat({DWord(3), DWord(0), Long(0), Long(GX_PATTERN_COUNT), DWord(0)});
    EXPECT_EQ(kNoError, LoadCause(badPattern, [&](CArchive& ar) { pImp->SerializeBrush(loaded, ar); }));
    EXPECT_EQ((UINT)BS_HOLLOW, loaded.GetStyle());

    CGXCellPen pen(PS_DOT, 2, RGB(1, 2, 3));
    Bytes penBytes = Cat({DWord(PS_DOT), Word(2), Word(1), DWord(RGB(1, 2, 3))});
    EXPECT_EQ(penBytes, Store([&](CArchive& ar) { pImp->SerializePen(pen, ar); }));
    CGXCellPen loadedPen;
    EXPECT_EQ(kNoError, LoadCause(penBytes, [&](CArchive& ar) { pImp->SerializePen(loadedPen, ar); }));
    EXPECT_TRUE(loadedPen == pen);
    Bytes unset = Cat({DWord(PS_SOLID), Word(1), Word(0), DWord(0)});
    EXPECT_EQ(kNoError, LoadCause(unset, [&](CArchive& ar) { pImp->SerializePen(loadedPen, ar); }));
    EXPECT_FALSE(loadedPen.GetInclude());
}

// Values out of range are refused before they reach the drawing code.
TEST_F(ArchiveTest, DamagedBrushesPensAndBordersAreRefused)
{
    CGXAbstractStyleSerializeImp* pImp = GXGetAppData()->m_pStyleSerializeImp;
    const DWORD interiorOnly = 1u << CGXStyle::ibInterior;
    const DWORD bordersOnly = 1u << CGXStyle::ibBorders;
    struct Case
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"brush style 4",
         Cat({Word(6), DWord(interiorOnly), DWord(4), DWord(0), Long(0), Long(0), DWord(0)})},
        {"hatch 8", Cat({Word(6), DWord(interiorOnly), DWord(2), DWord(0), Long(8), Long(0), DWord(0)})},
        {"hatch -1", Cat({Word(6), DWord(interiorOnly), DWord(2), DWord(0), Long(-1), Long(0), DWord(0)})},
        {"pen style 8", Cat({Word(6), DWord(bordersOnly), Word(1), Word(1), Str("8 1 0 0 0 0"), Word(0),
                             Word(0), Word(0), NullObject()})},
        {"pen text too short", Cat({Word(6), DWord(bordersOnly), Word(1), Word(1), Str("0 1 0"), Word(0),
                                    Word(0), Word(0), NullObject()})},
        {"side flag 2",
         Cat({Word(6), DWord(bordersOnly), Word(1), Word(2), Word(0), Word(0), Word(0), NullObject()})},
    };
    for (const Case& c : cases)
    {
        CGXStyle style;
        EXPECT_EQ(CArchiveException::generic, LoadStyle(c.bytes, style)) << c.what;
    }
    CGXCellPen pen;
    Bytes badPen = Cat({DWord(8), Word(1), Word(1), DWord(0)});
    EXPECT_EQ(CArchiveException::generic,
              LoadCause(badPen, [&](CArchive& ar) { pImp->SerializePen(pen, ar); }));
}

TEST_F(ArchiveTest, OlderStyleSchemas)
{
    // Schema 4: the user attributes as a DWORD-to-text map, format and places as a pair.
    CGXCollMapDWordToString old;
    old[52797] = "rot";
    Bytes oldMap = Store([&](CArchive& ar) { ar << (CObject*)&old; });
    EXPECT_EQ(Cat({NewClass("CGXCollMapDWordToString"), Word(1), DWord(52797), Str("rot")}), oldMap);
    CGXStyleIncludeBits inc; // the float cell's bit is exchanged with the flood cell's in the mask
    for (int nBit : {CGXStyle::ibValue, CGXStyle::ibFormat, CGXStyle::ibFloatCell})
        inc.Set(nBit, TRUE);
    const DWORD dwMask = inc.GetMask();
    ASSERT_EQ(1u << CGXStyle::ibValue | 1u << CGXStyle::ibFormat | 1u << CGXStyle::ibFloodCell, dwMask);
    Bytes schema4 = Cat({Word(4), DWord(dwMask), Str("1.5"), Word(0), oldMap, {1}, {2, 3}, {GX_VT_NUMBER}});
    CGXStyle loaded;
    EXPECT_EQ(kNoError, LoadStyle(schema4, loaded));
    EXPECT_STREQ("1.5", loaded.GetValue());
    EXPECT_EQ((UINT)GX_VT_NUMBER, loaded.GetValueType());
    EXPECT_EQ(2u, loaded.GetFormat());
    EXPECT_EQ(3u, loaded.GetPlaces());
    EXPECT_TRUE(loaded.GetInclude(CGXStyle::ibPlaces));
    EXPECT_TRUE(loaded.GetFloatCell());
    ASSERT_TRUE(loaded.HasUserAttribute(52797));
    EXPECT_STREQ("rot", loaded.GetUserAttribute(52797).GetValueText());

    // Schema 1 has neither the span attributes nor the data word nor the format.
    Bytes schema1 = Cat({Word(1), DWord(1u << CGXStyle::ibValue), Str("x"), Word(0), NullObject()});
    CGXStyle first;
    EXPECT_EQ(kNoError, LoadStyle(schema1, first));
    EXPECT_STREQ("x", first.GetValue());

    // Without the compatibility component the old schemas are unknown.
    CGXAppData* pAppData = GXGetAppData();
    CGXAbstractSerializeMG5CompatibleImp* pCompat = pAppData->m_pSerializeCompatibleImp;
    pAppData->m_pSerializeCompatibleImp = NULL;
    EXPECT_EQ(CArchiveException::badSchema, LoadStyle(schema4, loaded));
    pAppData->m_pSerializeCompatibleImp = pCompat;
}

TEST_F(ArchiveTest, NewerSchemasAreRefused)
{
    CGXStyle style;
    CGXFont font;
    CGXGridParam param;
    CGXProperties prop;
    CGXStylesMap map;
    CGXData data;
    CGXStylePtrArray array;
    CGXStylePtrArrayPtrArray rows;
    EXPECT_EQ(CArchiveException::badSchema, LoadStyle(Cat({Word(7), DWord(0)}), style));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Cat({Word(3), DWord(0)}), font));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(12), param));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(5), prop));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(3), map));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(2), data));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(0), array));
    EXPECT_EQ(CArchiveException::badSchema, LoadObject(Word(2), rows));
}

TEST_F(ArchiveTest, DataStoreOfTwoByTwo)
{
    CGXData data;
    data.ResizeRowCount(2);
    data.ResizeColumnCount(2);
    CGXStyle a, b, row;
    a.SetValue("a");
    b.SetValue("b");
    row.SetValue("r");
    data.StoreStyleRowCol(1, 1, &a, gxOverride, 0);
    data.StoreStyleRowCol(2, 2, &b, gxOverride, 0);
    data.StoreStyleRowCol(2, 0, &row, gxOverride, -1);
    // Each array stores the count up to its last entry, then its entries by index, then the end mark.
    auto twoByTwo = [](DWORD nCellRows, DWORD nRow1, DWORD nRow2, DWORD nRowStyles) {
        Bytes cells = Cat({Word(1), DWord(nCellRows), //
                           DWord(1), Word(1), DWord(nRow1), DWord(1), NewClass("CGXStyle"), ValueStyle("a"),
                           DWord(0xFFFFFFFF),                                                       //
                           DWord(2), Word(1), DWord(nRow2), DWord(2), ClassRef(1), ValueStyle("b"), //
                           DWord(0xFFFFFFFF), DWord(0xFFFFFFFF)});
        Bytes rowStyles =
            Cat({Word(1), DWord(nRowStyles), DWord(2), ClassRef(1), ValueStyle("r"), DWord(0xFFFFFFFF)});
        Bytes colStyles = Cat({Word(1), DWord(0), DWord(0xFFFFFFFF)});
        return Cat({Word(1), DWord(2), DWord(2), cells, rowStyles, colStyles});
    };
    Bytes expected = twoByTwo(3, 2, 3, 3);
    EXPECT_TRUE(SameBytes(expected, StoreObject(data)));

    CGXData loaded;
    EXPECT_EQ(kNoError, LoadObject(expected, loaded));
    EXPECT_EQ(2u, loaded.QueryRowCount());
    EXPECT_EQ(2u, loaded.QueryColumnCount());
    EXPECT_TRUE(SameBytes(expected, StoreObject(loaded)));
    CGXStyle got;
    EXPECT_TRUE(loaded.GetStyleRowCol(2, 2, got, gxCopy, 0));
    EXPECT_STREQ("b", got.GetValue());
    EXPECT_TRUE(loaded.GetStyleRowCol(2, 0, got, gxCopy, -1));
    EXPECT_STREQ("r", got.GetValue());
}

namespace
{
// A style array of one style at the index.
Bytes OneStyleAt(DWORD nIndex, bool bFirst = true)
{
    return Cat({Word(1), DWord(nIndex + 1), DWord(nIndex), bFirst ? NewClass("CGXStyle") : ClassRef(1),
                ValueStyle("x"), DWord(0xFFFFFFFF)});
}

// Rows of cell styles, each holding one style at the column.
Bytes RowsWithOneStyleAt(DWORD nRows, DWORD nCol)
{
    Bytes bytes = Cat({Word(1), DWord(nRows)});
    for (DWORD r = 0; r < nRows; r++)
        for (const Bytes& part : {DWord(r), OneStyleAt(nCol, r == 0)})
            bytes.insert(bytes.end(), part.begin(), part.end());
    return Cat({bytes, DWord(0xFFFFFFFF)});
}

// Rows of cell styles read empty, then rows each holding one style at the column.
Bytes EmptyRowsThenOneStyleAt(DWORD nEmpty, DWORD nFilled, DWORD nCol)
{
    Bytes bytes = Cat({Word(1), DWord(nEmpty + nFilled)});
    const Bytes emptyRow = Cat({Word(1), DWord(0), DWord(0xFFFFFFFF)});
    for (DWORD r = 0; r < nEmpty + nFilled; r++)
        for (const Bytes& part : {DWord(r), r < nEmpty ? emptyRow : OneStyleAt(nCol, r == nEmpty)})
            bytes.insert(bytes.end(), part.begin(), part.end());
    return Cat({bytes, DWord(0xFFFFFFFF)});
}
} // namespace

// Stored counts are not trusted: arrays grow as entries arrive, and entries outside the count
// or given twice are refused.
TEST_F(ArchiveTest, DamagedStyleArraysAreRefused)
{
    const DWORD huge = 0x7FFFFFFF;
    // A huge count with no entries costs nothing.
    CGXStylePtrArray array;
    EXPECT_EQ(kNoError, LoadObject(Cat({Word(1), DWord(huge), DWord(0xFFFFFFFF)}), array));
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(kNoError, LoadObject(Cat({Word(1), DWord(huge), DWord(3), NewClass("CGXStyle"), ValueStyle("x"),
                                        DWord(0xFFFFFFFF)}),
                                   array));
    EXPECT_EQ(4, array.GetSize());

    struct Case
    {
        const char* what;
        Bytes bytes;
        bool rows;
    } cases[] = {
        {"index at the count", Cat({Word(1), DWord(2), DWord(2), NewClass("CGXStyle"), ValueStyle("x")}),
         false},
        {"index past the count", Cat({Word(1), DWord(0), DWord(0x10000000)}), false},
        {"index twice", Cat({Word(1), DWord(5), DWord(1), NewClass("CGXStyle"), ValueStyle("x"), DWord(1)}),
         false},
        {"row at the count", Cat({Word(1), DWord(1), DWord(1), Word(1), DWord(0), DWord(0xFFFFFFFF)}), true},
        {"row index huge", Cat({Word(1), DWord(huge), DWord(0xFFFFFFF0)}), true},
    };
    for (const Case& c : cases)
    {
        CGXStylePtrArray styles;
        CGXStylePtrArrayPtrArray rows;
        TakeAskedBytes();
        int cause = c.rows ? LoadObject(c.bytes, rows) : LoadObject(c.bytes, styles);
        EXPECT_EQ(CArchiveException::generic, cause) << c.what;
        EXPECT_LT(TakeAskedBytes(), 64 * 1024u) << c.what;
    }
}

// An entry far out costs the few pages on its way, not a slot for every index before it: sparse
// arrays reaching as far as an int indexes load from a few bytes, in bounded time, asking memory
// in proportion to their bytes and never a block larger than a few of them; where every slot up
// to an entry was taken first, a few bytes took 16 GB. An index past the stored count is still
// refused, and an entry the archive ends in is refused as it is read.
TEST_F(ArchiveTest, SparseArraysTakeNoMoreMemoryThanTheirBytesCanHold)
{
    const DWORD huge = 0x7FFFFFFF, nFar = 0x7FFFFFFE;
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool rows;
        INT_PTR nSize; // the size loaded
    };
    const Case cases[] = {
        {"one style as far as an int reaches", OneStyleAt(nFar), false, (INT_PTR)huge},
        {"one style 20 million out, a megabyte of bytes after it",
         Cat({OneStyleAt(20000000), Bytes(1 << 20, 0)}), false, 20000001},
        {"100 rows each holding one style 100,000 columns out", RowsWithOneStyleAt(100, 100000), true, 100},
        {"20,000 rows each holding one style in column 4,096", RowsWithOneStyleAt(20000, 4096), true, 20000},
        {"20,000 rows empty, then 4 rows each holding one style far out",
         EmptyRowsThenOneStyleAt(20000, 4, 8388600), true, 20004},
        {"every row of a sheet holding one style in its last column", RowsWithOneStyleAt(65536, 255), true,
         65536},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGXStylePtrArray styles;
        CGXStylePtrArrayPtrArray rows;
        const ULONGLONG t = NowMs();
        AskedMemory asked;
        ASSERT_EQ(kNoError, LoadMeasured(c.bytes, asked, [&](CArchive& ar) {
                      if (c.rows)
                          rows.Serialize(ar);
                      else
                          styles.Serialize(ar);
                  }));
        EXPECT_LE(asked.nLargest, std::max(kArchiveTables, c.bytes.size()));
        // A stored style of a dozen bytes becomes a style object, its value and its slot: up to 45
        // bytes asked for each byte read. A bound of 56 leaves room for rounding, not for slots
        // of the empty cells before a style.
        EXPECT_LT(asked.nAll, kArchiveTables + 56 * c.bytes.size());
        EXPECT_LT(NowMs() - t, 5000u);
        EXPECT_EQ(c.nSize, c.rows ? rows.GetSize() : styles.GetSize());
        if (c.rows)
        {
            const CGXStylePtrArray* pLast = rows.GetRow(c.nSize - 1);
            ASSERT_TRUE(pLast != NULL);
            EXPECT_STREQ("x", pLast->GetStyle(pLast->GetSize() - 1)->GetValue());
        }
        else
            EXPECT_STREQ("x", styles.GetStyle(c.nSize - 1)->GetValue());
    }

    // Refused: an entry the archive ends in, before it takes anything.
    CGXStylePtrArrayPtrArray rows;
    EXPECT_EQ(CArchiveException::endOfFile, LoadObject(Cat({Word(1), DWord(huge), DWord(nFar)}), rows));
    CGXDWordArrayPtrArray spans;
    EXPECT_EQ(CArchiveException::endOfFile, LoadObject(Cat({Word(1), DWord(huge), DWord(nFar)}), spans));

    // Rows that hold nothing take no slot, however far down they are named: an empty row of
    // styles or of span columns on the last row leaves the array empty.
    const DWORD nLastRow = 8388607;
    EXPECT_EQ(kNoError, LoadObject(Cat({Word(1), DWord(nLastRow + 1), DWord(nLastRow), Word(1), DWord(0),
                                        DWord(0xFFFFFFFF), DWord(0xFFFFFFFF)}),
                                   rows));
    EXPECT_EQ(0, rows.GetSize());
    EXPECT_EQ(
        kNoError,
        LoadObject(Cat({Word(1), DWord(nLastRow + 1), DWord(nLastRow), Word(0), DWord(0xFFFFFFFF)}), spans));
    EXPECT_EQ(0, spans.GetSize());
    // A style three million rows out, as the program saves it, loads.
    CGXStylePtrArray farAway, styles;
    farAway.SetAtGrow(3000000, new CGXStyle(CGXStyle().SetValue("weit")));
    EXPECT_EQ(kNoError, LoadObject(StoreObject(farAway), styles));
    ASSERT_EQ(3000001, styles.GetSize());
    ASSERT_TRUE(styles.GetStyle(3000000) != NULL);
    EXPECT_STREQ("weit", styles.GetStyle(3000000)->GetValue());
}

// Whatever the program saves, it loads: 20,000 rows each holding one style in the last column of a
// grid with formulas, saved and read back as they were (the save once refused them, and the load
// once asked 655 MB for their 660 KB).
TEST_F(ArchiveTest, RowsPlacedEarnNoMoreThanTheirBytesDescribe)
{
    CGXStylePtrArrayPtrArray many;
    for (INT_PTR r = 0; r < 20000; r++)
    {
        CGXStylePtrArray* pRow = new CGXStylePtrArray;
        pRow->SetAtGrow(4096, new CGXStyle(CGXStyle().SetValue("x")));
        many.SetAtGrow(r, pRow);
    }
    const Bytes bytes = StoreObject(many);
    EXPECT_TRUE(SameBytes(RowsWithOneStyleAt(20000, 4096), bytes));
    CGXStylePtrArrayPtrArray rows;
    AskedMemory asked;
    ASSERT_EQ(kNoError, LoadMeasured(bytes, asked, [&](CArchive& ar) { rows.Serialize(ar); }));
    // About 45 bytes asked for each byte read, as for the rows above.
    EXPECT_LT(asked.nAll, 56 * bytes.size());
    ASSERT_EQ(20000, rows.GetSize());
    ASSERT_TRUE(rows.GetRow(19999) != NULL);
    EXPECT_EQ(4097, rows.GetRow(19999)->GetSize());
    EXPECT_TRUE(SameBytes(bytes, StoreObject(rows)));
}
