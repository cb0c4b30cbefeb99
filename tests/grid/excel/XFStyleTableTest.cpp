// The XF and STYLE tables against hand-written XF and STYLE records.
#include "TableTestSupport.h"
#include "grid/core/SysColorTable.h"
#include "tests/grid/GridTestWindow.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// FONT records of 8, 9, 10, 11 and 12 points, all "A".
Bytes FiveFonts()
{
    // The height field counts twentieths of a point, low byte first: "a000" is 0x00A0 = 160, so 8
    // points, and "f000" is 240, so 12. Each record gets a different size, so a size read back
    // identifies the record an XF picked.
    Bytes bytes;
    const char* heights[5] = {"a000", "b400", "c800", "dc00", "f000"};
    for (const char* h : heights)
        bytes = bytes + Record(0x31, HexBytes(h) + HexBytes("0000 ff7f 9001 0000 00 00 00 00 01 00 41"));
    return bytes;
}

double FontSize(const CGXStyle& style)
{
    CGXFont font;
    style.GetFont(font);
    return font.GetSize();
}

LONG Orientation(const CGXStyle& style)
{
    CGXFont font;
    style.GetFont(font);
    return font.GetOrientation();
}

// A style XF that sets nothing but the fill (white) and that the STYLE records can point to.
const char* kPlainStyleXF = "0000 0000 f4ff 00 00 00 00 0000 0000 00000000 0920";

// The styles map is searched with ANSI names, so a wide literal has to go through the same code
// page before it can be compared.
std::string AnsiOf(const wchar_t* psz)
{
    // The buffer is zeroed and the conversion is told it is one byte shorter, so the result stays
    // terminated.
    char buf[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, psz, -1, buf, sizeof(buf) - 1, NULL, NULL);
    return buf;
}
} // namespace

// Runs cell XFs through ApplyToStyle and checks both what arrives in the style and what must stay
// out of it. The used byte decides: 0x08 stands for the font, 0x10 alignment, 0x20 borders, 0x40
// fill. The first record has 0x78, which is all four; the second has 0x40, the third 0x08.
TEST_F(TableTest, CellXFsApplyWhatTheirUsedBitsSay)
{
    // The fonts go in first because the XF records name them by index. Index 4 does not exist in
    // the format, so index 5 is the fifth record (12 points) while index 3 is still the fourth (11
    // points).
    ReadRecords(Fonts(), FiveFonts());
    // Font 5 (the fifth record), right aligned with wrap and centred vertically, 45 degrees,
    // left border dash-dot-dot in red (10), bottom border medium in blue (12), solid yellow (13).
    ReadRecords(XFs(), Record(0xE0, HexBytes("0500 0000 0000 1b 2d 00 78 0b20 0a00 00060004 0d20")));
    // No font bit (font 3 unused), rotated 45 degrees clockwise, borders given without their
    // bit, pattern 3 in red (10) on automatic (64), parent 0xFFF.
    ReadRecords(XFs(), Record(0xE0, HexBytes("0300 0000 f0ff 00 87 00 40 0100 4000 0000000c 4005")));
    // Font 3 with its bit.
    ReadRecords(XFs(), Record(0xE0, HexBytes("0300 0000 0000 00 00 00 08 0000 0000 00000000 0000")));
    // Each ReadRecords call appends to the table, so the three calls give XFs 0, 1 and 2.
    ASSERT_EQ(3u, XFs().GetCount());

    // With a NULL pointer ApplyToStyle creates the style and the caller has to delete it, hence
    // the unique_ptr. The later calls pass a style of their own, which is filled in place.
    CGXStyle* pStyle = NULL;
    ASSERT_TRUE(XFs().ApplyToStyle(0, pStyle));
    std::unique_ptr<CGXStyle> first(pStyle);
    EXPECT_EQ(12.0, FontSize(*first));
    EXPECT_EQ((DWORD)DT_RIGHT, first->GetHorizontalAlignment());
    EXPECT_EQ((DWORD)DT_VCENTER, first->GetVerticalAlignment());
    EXPECT_TRUE(first->GetWrapText());
    // Orientation is in tenths of a degree: rotation byte 0x2d is 45, which gives 450.
    EXPECT_EQ(450, Orientation(*first));
    EXPECT_EQ(RGB(255, 255, 0), first->GetInterior().GetBackColor());
    ASSERT_TRUE(first->HasBorder(CGXStyle::sideLeft));
    EXPECT_EQ(4u, first->GetBorder(CGXStyle::sideLeft).GetStyle());
    EXPECT_EQ(1u, first->GetBorder(CGXStyle::sideLeft).GetWidth());
    EXPECT_EQ(RGB(255, 0, 0), first->GetBorder(CGXStyle::sideLeft).GetColor());
    ASSERT_TRUE(first->HasBorder(CGXStyle::sideBottom));
    EXPECT_EQ(0u, first->GetBorder(CGXStyle::sideBottom).GetStyle());
    EXPECT_EQ(2u, first->GetBorder(CGXStyle::sideBottom).GetWidth());
    EXPECT_EQ(RGB(0, 0, 255), first->GetBorder(CGXStyle::sideBottom).GetColor());
    EXPECT_FALSE(first->HasBorder(CGXStyle::sideTop));
    EXPECT_FALSE(first->HasBorder(CGXStyle::sideRight));

    CGXStyle second;
    CGXStyle* pSecond = &second;
    ASSERT_TRUE(XFs().ApplyToStyle(1, pSecond));
    // Horizontal alignment 0 means general, which sets nothing in the style. Vertical alignment
    // and rotation are still expected, although this record's alignment bit is clear.
    EXPECT_FALSE(second.GetInclude(CGXStyle::ibHorzAlign));
    EXPECT_EQ((DWORD)DT_TOP, second.GetVerticalAlignment());
    // Bytes above 90 turn clockwise: 0x87 is 135, so 135 - 90 = 45 degrees clockwise, held as 360
    // - 45 = 315 degrees, or 3150.
    EXPECT_EQ(3150, Orientation(second));
    EXPECT_FALSE(second.GetInclude(CGXStyle::ibBorders));
    EXPECT_FALSE(second.GetInclude(CGXStyle::ibBaseStyle));
    // The fill word 0x0540 holds 64 in its low seven bits and 10 in the next seven. For a pattern,
    // the 10 (red) arrives as the interior's colour and the 64 as its back colour; for the solid
    // fill above, it is the low index, 13, that becomes the back colour.
    EXPECT_EQ(3u, second.GetInterior().GetStyle());
    EXPECT_EQ(1u, second.GetInterior().GetPattern());
    EXPECT_EQ(RGB(255, 0, 0), second.GetInterior().GetColor());
    EXPECT_EQ(GXGetSysColorTable()->GetColor(COLOR_WINDOW), second.GetInterior().GetBackColor());

    CGXStyle third;
    CGXStyle* pThird = &third;
    ASSERT_TRUE(XFs().ApplyToStyle(2, pThird));
    EXPECT_EQ(11.0, FontSize(third));
    EXPECT_FALSE(third.GetInclude(CGXStyle::ibInterior));

    // An index past the last XF returns FALSE and must not create a style, so the pointer stays
    // NULL and nothing needs deleting.
    CGXStyle* pNone = NULL;
    EXPECT_FALSE(XFs().ApplyToStyle(3, pNone));
    EXPECT_EQ(nullptr, pNone);
}

// Bit 2 of the third word (0xfff4) marks a style XF. Its used byte is 0 here, and yet font,
// alignment, border and fill must all arrive: the bits that hold back a cell XF's attributes do
// not hold back those of a style XF.
TEST_F(TableTest, StyleXFsApplyEverything)
{
    ReadRecords(Fonts(), FiveFonts());
    // Font 0, bottom aligned, top border thin in automatic colour (64), white fill.
    ReadRecords(XFs(), Record(0xE0, HexBytes("0000 0000 f4ff 20 00 00 00 0001 0000 40000000 0920")));
    CGXStyle style;
    CGXStyle* pStyle = &style;
    XFs().ApplyToStyle(0, pStyle);
    EXPECT_EQ(8.0, FontSize(style));
    EXPECT_EQ((DWORD)DT_BOTTOM, style.GetVerticalAlignment());
    ASSERT_TRUE(style.HasBorder(CGXStyle::sideTop));
    // Colour 64 is a system colour, so it is compared through the grid's colour table and not with
    // a fixed RGB value.
    EXPECT_EQ(GXGetSysColorTable()->GetColor(COLOR_WINDOW), style.GetBorder(CGXStyle::sideTop).GetColor());
    EXPECT_EQ(RGB(255, 255, 255), style.GetInterior().GetBackColor());
    EXPECT_EQ(0, Orientation(style));
}

// Checks the mappings in both directions. The file and the grid do not offer the same choices, so
// several values fold together and a round trip may end on a neighbour.
TEST_F(TableTest, LinePatternAndRotationMappings)
{
    struct Line
    {
        UINT nBiff;
        UINT nPenStyle, nWidth, nBack;
    };
    const Line lines[] = {
        {1, 0, 1, 1},   {2, 0, 2, 2},   {3, 1, 1, 3},  {4, 2, 1, 4},  {5, 0, 3, 5},
        {6, 0, 3, 5},   {7, 2, 1, 4},   {8, 1, 1, 3},  {9, 3, 1, 9},  {10, 3, 1, 9},
        {11, 4, 1, 11}, {12, 4, 1, 11}, {13, 3, 1, 9}, {14, 2, 1, 4},
    };
    for (const Line& l : lines)
    {
        // Width 7 is no result in the table, so a mapping that failed to set the width would show.
        CGXCellPen pen(0, 7);
        XFs().MapLineStyle(l.nBiff, pen);
        EXPECT_EQ(l.nPenStyle, pen.GetStyle()) << l.nBiff;
        EXPECT_EQ(l.nWidth, pen.GetWidth()) << l.nBiff;
        EXPECT_EQ(l.nBack, XFs().PenToLineStyle(pen)) << l.nBiff;
    }
    CGXCellPen none(0, 7);
    XFs().MapLineStyle(0, none);
    EXPECT_EQ(5u, none.GetStyle());
    EXPECT_EQ(7u, none.GetWidth());
    EXPECT_EQ(0u, XFs().PenToLineStyle(none));
    EXPECT_EQ(1u, XFs().PenToLineStyle(CGXCellPen(0, 4)));

    // The flag picks the direction, and the two directions are not inverses: 18 gives 4 with TRUE,
    // but 4 gives 17 with FALSE. Both 0 and 1 give 63, and a pattern without a counterpart, such
    // as 5, gives 0.
    EXPECT_EQ(63u, XFs().MapPattern(1, TRUE));
    EXPECT_EQ(63u, XFs().MapPattern(0, TRUE));
    EXPECT_EQ(4u, XFs().MapPattern(18, TRUE));
    EXPECT_EQ(10u, XFs().MapPattern(17, FALSE));
    EXPECT_EQ(17u, XFs().MapPattern(4, FALSE));
    EXPECT_EQ(0u, XFs().MapPattern(5, FALSE));

    // The file knows 0 to 90 degrees counterclockwise and, as 91 to 180, 1 to 90 degrees
    // clockwise: 3590 is one degree clockwise, so 90 + 1 = 91. Angles pointing to the left cannot
    // be stored and move to the nearer vertical: 1350 becomes 90 and 2250 becomes 180.
    struct Angle
    {
        LONG nTenths;
        BYTE nBiff;
        LONG nBack;
    };
    const Angle angles[] = {
        {0, 0, 0},         {450, 45, 450},   {900, 90, 900},  {2700, 180, 2700},
        {3150, 135, 3150}, {3590, 91, 3590}, {1350, 90, 900}, {2250, 180, 2700},
    };
    for (const Angle& a : angles)
    {
        EXPECT_EQ(a.nBiff, CGXExcelXFTable::RotationToBiff(a.nTenths)) << a.nTenths;
        EXPECT_EQ(a.nBack, CGXExcelXFTable::RotationFromBiff(a.nBiff)) << a.nTenths;
    }
    // 255 marks stacked letters and not an angle, so it reads as no rotation.
    EXPECT_EQ(0, CGXExcelXFTable::RotationFromBiff(255));
}

TEST_F(TableTest, StyleRecordsBecomeBaseStylesOfTheGrid)
{
    GridWindowOf<CGXGridWnd> window(200, 100);
    window.grid->OnGridInitialUpdate();
    // The styles are registered in the styles map of the context's grid, so the context must be
    // set before any STYLE record is read.
    GXExGetTableMap()->SetContext(window.grid.get());
    CGXStylesMap* pStylesMap = window.grid->GetParam()->GetStylesMap();
    // The grid already has base styles of its own, so the test counts only what the records add.
    INT_PTR nBefore = pStylesMap->GetCount();

    Bytes xfs;
    // Nineteen XFs, 0 to 18, so that the STYLE records can name XFs 16, 17 and 18.
    for (int i = 0; i < 19; i++)
        xfs = xfs + Record(0xE0, HexBytes(kPlainStyleXF));
    ReadRecords(XFs(), xfs);
    // The top bit of the first word marks a built-in style, followed by its number: 0x8010 is XF
    // 16 with built-in 3, "Comma". Without that bit a name follows, with its length and a flag for
    // one or two bytes per character: "Mein" uses one, "Grüße" two.
    ReadRecords(Styles(), Record(0x293, HexBytes("0080 00 ff")) + Record(0x293, HexBytes("1080 03 ff")) +
                              Record(0x293, HexBytes("1100 0400 00 4d65696e")) +
                              Record(0x293, HexBytes("1200 0500 01 4700 7200 fc00 df00 6500")));
    EXPECT_EQ(4u, Styles().GetCount());
    // "Normal" on XF 0 registers nothing.
    EXPECT_EQ(0, Styles().FindByIndex(0));
    EXPECT_EQ(nBefore + 3, pStylesMap->GetCount());
    WORD nComma = 0, nMein = 0, nGruesse = 0;
    ASSERT_TRUE(pStylesMap->FindBaseStyle(0, "Comma", nComma));
    ASSERT_TRUE(pStylesMap->FindBaseStyle(0, "Mein", nMein));
    ASSERT_TRUE(pStylesMap->FindBaseStyle(0, AnsiOf(L"Gr\u00fc\u00dfe").c_str(), nGruesse));
    // FindByIndex leads from an XF number to the id of the base style registered for it, with 0
    // for none.
    EXPECT_EQ(nComma, Styles().FindByIndex(16));
    EXPECT_EQ(nMein, Styles().FindByIndex(17));
    EXPECT_EQ(nGruesse, Styles().FindByIndex(18));
    const CGXStyle* pComma = NULL;
    ASSERT_TRUE(pStylesMap->LookupStyle(nComma, pComma));
    EXPECT_EQ(RGB(255, 255, 255), pComma->GetInterior().GetBackColor());

    // Cell XFs whose parent is XF 16, or 0xFFF.
    ReadRecords(XFs(), Record(0xE0, HexBytes("0000 0000 0001 00 00 00 00 0000 0000 00000000 0000")) +
                           Record(0xE0, HexBytes("0000 0000 f0ff 00 00 00 00 0000 0000 00000000 0000")));
    CGXStyle child, orphan;
    CGXStyle* pChild = &child;
    CGXStyle* pOrphan = &orphan;
    // The parent sits above the low four bits of the third word: 0x0100 >> 4 is 16, which
    // FindByIndex resolves to "Comma". 0xFFF means no parent, so no base style is set. The new
    // records follow the first nineteen, hence 19 and 20.
    XFs().ApplyToStyle(19, pChild);
    XFs().ApplyToStyle(20, pOrphan);
    ASSERT_TRUE(child.GetInclude(CGXStyle::ibBaseStyle));
    EXPECT_EQ(nComma, child.GetBaseStyle());
    EXPECT_FALSE(orphan.GetInclude(CGXStyle::ibBaseStyle));
}

// The sheet's palette and fonts written first, as a workbook writes them, then its XF records into
// xfs; returns the bytes the XF records counted.
static DWORD WriteSheetXFs(Sheet& sheet, TestStream& xfs)
{
    CGXGridParam* params[1] = {&sheet.param};
    TestStream palette, fonts;
    DWORD nTotal = 0;
    // XF records hold colour and font indexes, so the palette and the fonts must be settled before
    // the XFs are written.
    Colors().SetWriteMode(CGXExcelColorTable::modeSeedDefaults);
    Colors().WriteRecords(palette, &nTotal, params, 1);
    Fonts().WriteRecords(fonts, &nTotal, params, 1);
    // Drops the bytes counted for the palette and fonts, leaving those of the XFs alone.
    nTotal = 0;
    XFs().WriteRecords(xfs, &nTotal, params, 1);
    return nTotal;
}

TEST_F(TableTest, WritingXFsSharesIdenticalCellFormats)
{
    // The standard style states its font, colours and alignment, so the expected bytes are fixed:
    // left over top gives alignment byte 01, and white on white gives 9 * 128 + 9 = 0x0489, stored
    // as "8904".
    CGXStyle standard;
    standard.MergeFont(CGXFont().SetFaceName("Arial").SetSize(10).SetWeight(FW_NORMAL), gxOverride);
    standard.SetTextColor(RGB(0, 0, 0));
    standard.SetInterior(RGB(255, 255, 255));
    standard.SetHorizontalAlignment(DT_LEFT);
    standard.SetVerticalAlignment(DT_TOP);
    Sheet sheet(&standard);
    CGXStyle bold;
    bold.MergeFont(CGXFont().SetWeight(FW_BOLD), gxOverride);
    WORD nBold = sheet.pStyles->RegisterStyle("Fett", bold);

    CGXStyle right;
    right.SetHorizontalAlignment(DT_RIGHT);
    right.SetBorder(CGXStyle::sideBottom, CGXCellPen(4, 1, RGB(255, 0, 0)));
    CGXStyle cyan;
    cyan.SetInterior(RGB(0, 255, 255));
    CGXStyle wrap;
    wrap.SetWrapText(TRUE);
    sheet.pData->StoreStyleRowCol(1, 1, &right, gxOverride, 0);
    sheet.pData->StoreStyleRowCol(1, 2, &right, gxOverride, 0);
    sheet.pData->StoreStyleRowCol(2, 1, &cyan, gxOverride, 0);
    // The last argument -1 with column 0 stores the style of row 3 itself and not of a cell, and
    // LookupXF(3, 0) finds its XF.
    sheet.pData->StoreStyleRowCol(3, 0, &wrap, gxOverride, -1);

    TestStream s;
    DWORD nTotal = WriteSheetXFs(sheet, s);

    // Fifteen equal style XFs fill 0 to 14 and the default cell XF is 15, so the user style gets
    // 16 and the formats in use start at 17.
    Bytes standardXF = Record(0xE0, HexBytes("0000 0000 f4ff 01 00 00 a4 0000 0000 00000000 8904"));
    Bytes expected;
    for (int i = 0; i < 15; i++)
        expected = expected + standardXF;
    expected = expected + Record(0xE0, HexBytes("0000 0000 0000 01 00 00 00 0000 0000 00000000 8904")) +
               Record(0xE0, HexBytes("0600 0000 f4ff 01 00 00 f4 0000 0000 00000000 8904")) + // XF 16 "Fett"
               Record(0xE0, HexBytes("0700 0000 0000 03 00 00 30 00b0 0000 00050000 8904")) + // XF 17 right
               Record(0xE0, HexBytes("0700 0000 0000 01 00 00 40 0000 0000 00000004 a304")) + // XF 18 cyan
               Record(0xE0, HexBytes("0700 0000 0000 09 00 00 10 0000 0000 00000000 8904"));  // XF 19 row 3
    // An XF record takes 24 bytes, a header of 4 and a body of 20, so the dump breaks at records.
    EXPECT_EQ(HexOf(expected, 24), HexOf(StreamBytes(s), 24));
    EXPECT_EQ(expected.size(), nTotal);
    CGXXFArray* pArray = XFs().GetXFArray(0);
    EXPECT_EQ(17u, pArray->LookupXF(1, 1));
    EXPECT_EQ(17u, pArray->LookupXF(1, 2));
    EXPECT_EQ(18u, pArray->LookupXF(2, 1));
    EXPECT_EQ(19u, pArray->LookupXF(3, 0));
    // Nothing was stored at this cell, so it has no XF of its own and the lookup gives 0.
    EXPECT_EQ(0u, pArray->LookupXF(2, 2));
    EXPECT_EQ(16u, XFs().GetStyleIDMap().LookupXF(nBold));

    CGXGridParam* params[1] = {&sheet.param};
    TestStream styles;
    nTotal = 0;
    Styles().WriteRecords(styles, &nTotal, params, 1);
    Bytes expectedStyles = Record(0x293, HexBytes("0080 03 ff")) + Record(0x293, HexBytes("0080 06 ff")) +
                           Record(0x293, HexBytes("0080 04 ff")) + Record(0x293, HexBytes("0080 07 ff")) +
                           Record(0x293, HexBytes("0080 00 ff")) + Record(0x293, HexBytes("0080 05 ff")) +
                           Record(0x293, HexBytes("1000 0400 01 4600 6500 7400 7400"));
    EXPECT_EQ(expectedStyles, StreamBytes(styles));
    EXPECT_EQ(expectedStyles.size(), nTotal);

    // Read back, the user style names its XF.
    GridWindowOf<CGXGridWnd> window(200, 100);
    window.grid->OnGridInitialUpdate();
    // Clears what the writing left in the tables, so that the id found for XF 16 below comes from
    // the records read here.
    GXExGetTableMap()->ResetAll();
    GXExGetTableMap()->SetContext(window.grid.get());
    ReadRecords(Styles(), expectedStyles);
    WORD nRead = 0;
    ASSERT_TRUE(window.grid->GetParam()->GetStylesMap()->FindBaseStyle(0, "Fett", nRead));
    EXPECT_EQ(nRead, Styles().FindByIndex(16));
}

// Cells holding only a value take their XF from their row and column styles: rows of equal
// styles (each row its own style object) share one XF; a row of another fill and a cell with a
// colour of its own get others.
TEST_F(TableTest, ValueCellsOfEqualRowAndColumnStylesShareTheirXF)
{
    CGXStyle standard;
    standard.MergeFont(CGXFont().SetFaceName("Arial").SetSize(10).SetWeight(FW_NORMAL), gxOverride);
    standard.SetInterior(RGB(255, 255, 255));
    Sheet sheet(&standard);
    CGXStyle format, cyan, red;
    format.SetFormat(2).SetPlaces(2);
    cyan.SetInterior(RGB(0, 255, 255));
    red.SetInterior(RGB(255, 0, 0));
    for (ROWCOL c = 1; c <= 3; c++)
        sheet.pData->StoreStyleRowCol(0, c, &format, gxOverride, -1);
    for (ROWCOL r = 1; r <= 6; r++)
    {
        sheet.pData->StoreStyleRowCol(r, 0, r == 5 ? &red : &cyan, gxOverride, -1);
        for (ROWCOL c = 1; c <= 3; c++)
        {
            CGXStyle value;
            value.SetValue("1.5");
            // The one cell with a text colour of its own, so it cannot share the XF of the other
            // cells in the cyan rows.
            if (r == 3 && c == 2)
                value.SetTextColor(RGB(0, 0, 255));
            sheet.pData->StoreStyleRowCol(r, c, &value, gxOverride, 0);
        }
    }

    TestStream xfs;
    WriteSheetXFs(sheet, xfs);
    CGXXFArray* pArray = XFs().GetXFArray(0);
    // The first cell's XF is number 16, which no other cell shares.
    EXPECT_EQ(16u, pArray->LookupXF(1, 1));
    const DWORD nCyan = pArray->LookupXF(1, 2), nRed = pArray->LookupXF(5, 1), nBlue = pArray->LookupXF(3, 2);
    EXPECT_GT(nCyan, 16u);
    EXPECT_GT(nRed, 16u);
    EXPECT_GT(nBlue, 16u);
    EXPECT_NE(nCyan, nRed);
    EXPECT_NE(nCyan, nBlue);
    // Row 1 starts at column 2 because its first cell has XF 16 to itself.
    for (ROWCOL r = 1; r <= 6; r++)
        for (ROWCOL c = r == 1 ? 2 : 1; c <= 3; c++)
        {
            DWORD nExpected = r == 5 ? nRed : nCyan;
            if (r == 3 && c == 2)
                nExpected = nBlue;
            EXPECT_EQ(nExpected, pArray->LookupXF(r, c)) << r << "," << c;
        }
    // Each XF body once beside XF 16: three for the cells, two for the row styles, one for the
    // columns.
    EXPECT_EQ(17u + 6u, StreamBytes(xfs).size() / 24);
}
