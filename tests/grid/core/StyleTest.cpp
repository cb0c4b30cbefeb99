// Cell styles: include bits and masks, merge modes with borders, colour values, base styles.
#include "grid/core/StylesMap.h"
#include "grid/core/SysColorTable.h"
#include "GridIds.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Builds a style whose borders are set only on the sides flagged TRUE. The flags' positions 0 to 3
// are passed on as the side index, so their order (left, right, top, bottom) must agree with
// CGXStyle's side constants.
CGXStyle Sides(BOOL l, BOOL r, BOOL t, BOOL b, COLORREF cr)
{
    CGXStyle s;
    const BOOL sides[4] = {l, r, t, b};
    for (int i = 0; i < 4; i++)
        if (sides[i])
            s.SetBorder(i, CGXCellPen(PS_SOLID, 1, cr));
    return s;
}
} // namespace

// A setter stores only as many bits as its field has and sets the include bit of the attribute. A
// value that is too large is cut, not refused.
TEST(Style, SettersMaskTheirFields)
{
    CGXStyle s;
    EXPECT_TRUE(s.IsEmpty());
    // Each value is one power of two above what comes back: 300 loses 256 and reads 44, 20 loses
    // 16 and reads 4, 33 loses 32 and reads 1, 9 loses 8 and reads 1.
    s.SetBaseStyle(300).SetPlaces(20).SetFormat(33).SetMergeCell(9);
    EXPECT_EQ(44, s.GetBaseStyle());
    EXPECT_EQ(4u, s.GetPlaces());
    EXPECT_EQ(1u, s.GetFormat());
    EXPECT_EQ(1u, s.GetMergeCell());
    s.SetHorizontalAlignment(DT_RIGHT).SetVerticalAlignment(DT_VCENTER);
    EXPECT_EQ((DWORD)DT_RIGHT, s.GetHorizontalAlignment());
    EXPECT_EQ((DWORD)DT_VCENTER, s.GetVerticalAlignment());
    // 7 is none of the horizontal DT_ alignments, so it reads back as DT_LEFT and replaces the
    // DT_RIGHT set before.
    s.SetHorizontalAlignment(7);
    EXPECT_EQ((DWORD)DT_LEFT, s.GetHorizontalAlignment());
    // As a double the sum is 0.30000000000000004. The text keeps 13 significant digits, which
    // rounds it to 0.3.
    s.SetNumberValue(0.1 + 0.2);
    EXPECT_EQ(CString("0.3"), s.GetValue());
    EXPECT_EQ((UINT)GX_VT_NUMBER, s.GetValueType());
    s.SetValue("text");
    EXPECT_EQ((UINT)GX_VT_TEXT, s.GetValueType());
    // The last two values lie above the signed 32-bit maximum of 2147483647, so a conversion
    // through a signed type would print them as negative numbers, 4294967295 as -1.
    for (DWORD dw : {0u, 7u, 10u, 30005u, 4000000000u, 4294967295u})
    {
        // Going back to text first makes the type check below mean something: the number type has
        // to come from SetUnsignedValue, not from the pass before.
        s.SetValue("text");
        s.SetUnsignedValue(dw);
        EXPECT_EQ(std::to_string(dw).c_str(), s.GetValue());
        EXPECT_EQ((UINT)GX_VT_NUMBER, s.GetValueType());
    }
    // Taking the value away clears both its text and its include bit, so no old text can be read
    // afterwards.
    s.SetValuePresent(FALSE);
    EXPECT_TRUE(s.GetValue().IsEmpty());
    EXPECT_FALSE(s.GetInclude(CGXStyle::ibValue));
}

// The mask that GetMask and SetMask exchange with callers is not the stored word m_dw bit for bit.
// The masks are therefore compared with fixed numbers, and m_dw only with another m_dw.
TEST(Style, IncludeMaskExchangesTwoBits)
{
    struct Case
    {
        std::function<void(CGXStyle&)> set;
        DWORD mask;
    } cases[] = {
        {[](CGXStyle& s) { s.SetFloatCell(TRUE); }, 0x200000},
        {[](CGXStyle& s) { s.SetFloodCell(TRUE); }, 0x400000},
        {[](CGXStyle& s) { s.SetReadOnly(TRUE); }, 0x4},
        {[](CGXStyle& s) { s.SetPlaces(2); }, 0x2000000},
        {[](CGXStyle&) {}, 0},
    };
    for (const Case& c : cases)
    {
        CGXStyle s;
        c.set(s);
        EXPECT_EQ(c.mask, s.GetIncludeBits().GetMask());
        // Writing the mask into a fresh object must rebuild the stored word, so SetMask has to
        // undo exactly what GetMask does. The case that sets nothing covers the mask 0.
        CGXStyleIncludeBits bits;
        bits.SetMask(c.mask);
        EXPECT_EQ(s.GetIncludeBits().m_dw, bits.m_dw);
    }
    // Bits that belong to no attribute are dropped on the way in: of 32 ones, 26 remain, since
    // 0x3FFFFFF is 2 to the 26th minus 1. The mask for the places, 0x2000000, is the highest of
    // these.
    CGXStyleIncludeBits bits;
    bits.SetMask(0xFFFFFFFF);
    EXPECT_EQ(0x3FFFFFFu, bits.m_dw);
}

// MergeStyle changes the style it is called on, and the mode decides what happens to attributes
// included on both sides, only in the target or only in the source.
TEST(Style, MergeModes)
{
    // The value and the choice list are in both styles, read-only only in the target and enabled
    // only in the source, so one pair covers all three situations.
    CGXStyle target;
    target.SetValue("t").SetReadOnly(TRUE).SetChoiceList("a\nb");
    CGXStyle source;
    source.SetValue("s").SetEnabled(FALSE).SetChoiceList("c");

    // Override: the source wins where both have an attribute, and what only the target has stays.
    CGXStyle m0(target);
    m0.MergeStyle(source, gxOverride);
    EXPECT_EQ(CString("s"), m0.GetValue());
    EXPECT_TRUE(m0.GetReadOnly());
    EXPECT_FALSE(m0.GetEnabled());
    EXPECT_TRUE(m0.GetInclude(CGXStyle::ibEnabled));

    // Apply new: only gaps are filled. The target keeps its own value and choice list and gains
    // the enabled attribute.
    CGXStyle m1(target);
    m1.MergeStyle(source, gxApplyNew);
    EXPECT_EQ(CString("t"), m1.GetValue());
    EXPECT_EQ(CString("a\nb"), m1.GetChoiceList());
    EXPECT_TRUE(m1.GetInclude(CGXStyle::ibEnabled));

    // Copy: the target ends with the source's set of attributes, so read-only, which the source
    // lacks, is gone.
    CGXStyle m2(target);
    m2.MergeStyle(source, gxCopy);
    EXPECT_FALSE(m2.GetInclude(CGXStyle::ibReadOnly));
    EXPECT_EQ(CString("s"), m2.GetValue());

    // Exclude: the source serves as a list of attributes to remove, and its values do not matter.
    // "s" removes the value "t".
    CGXStyle m3(target);
    m3.MergeStyle(source, gxExclude);
    EXPECT_FALSE(m3.GetInclude(CGXStyle::ibValue));
    // The value loses its text together with its bit, while the choice list loses only the bit.
    // Code that reads a choice list must therefore ask GetInclude and not test for an empty text.
    EXPECT_TRUE(m3.GetValue().IsEmpty());
    EXPECT_FALSE(m3.GetInclude(CGXStyle::ibChoiceList));
    EXPECT_EQ(CString("a\nb"), m3.GetChoiceList()); // the text stays
    EXPECT_TRUE(m3.GetInclude(CGXStyle::ibReadOnly));

    // The value comes with its type: a number over a text is a number (a number format applies
    // to it), a text over a number a text.
    for (GXModifyType mt : {gxOverride, gxApplyNew, gxCopy})
    {
        SCOPED_TRACE(mt);
        CGXStyle overText;
        // Under gxApplyNew a value already in the target would win, so the target has to start
        // without one for the source's value to arrive at all.
        if (mt != gxApplyNew)
            overText.SetValue("t");
        overText.MergeStyle(CGXStyle().SetNumberValue(1.5), mt);
        EXPECT_EQ(GX_VT_NUMBER, overText.GetValueType());
        EXPECT_EQ(CString("1.5"), overText.GetValue());
        CGXStyle overNumber;
        if (mt != gxApplyNew)
            overNumber.SetNumberValue(2);
        overNumber.MergeStyle(CGXStyle().SetValue("s"), mt);
        EXPECT_EQ(GX_VT_TEXT, overNumber.GetValueType());
    }

    // Empty sources change nothing; an empty target becomes a copy.
    CGXStyle empty;
    // This holds for these two modes only. gxCopy drops what the source does not include, as m2
    // shows.
    for (GXModifyType mt : {gxOverride, gxApplyNew})
    {
        CGXStyle t(target);
        t.MergeStyle(empty, mt);
        EXPECT_EQ(target.GetIncludeBits().m_dw, t.GetIncludeBits().m_dw);
        CGXStyle e;
        e.MergeStyle(source, mt);
        EXPECT_EQ(source.GetIncludeBits().m_dw, e.GetIncludeBits().m_dw);
        EXPECT_EQ(CString("s"), e.GetValue());
    }

    // The control id and the maximum length share a word: merging one keeps the other's value.
    struct SharedWordCase
    {
        const char* what;
        // The target is changed in place by the merge. The flags and numbers after it are what the
        // target must show then.
        CGXStyle target, source;
        GXModifyType mt;
        BOOL bControl, bMaxLength; // included after the merge
        // The numbers are checked even where the include bit is off: in "length excluded" the bit
        // for the maximum length is cleared, yet the target still reads its own 12 and not the
        // source's 40.
        WORD nControl, nMaxLength;
    } wordCases[] = {
        {"length over both", CGXStyle().SetControl(900).SetMaxLength(12), CGXStyle().SetMaxLength(40),
         gxOverride, TRUE, TRUE, 900, 40},
        {"control over both", CGXStyle().SetControl(900).SetMaxLength(12), CGXStyle().SetControl(901),
         gxOverride, TRUE, TRUE, 901, 12},
        {"new length", CGXStyle().SetControl(900), CGXStyle().SetControl(7).SetMaxLength(40), gxApplyNew,
         TRUE, TRUE, 900, 40},
        {"new control", CGXStyle().SetMaxLength(12), CGXStyle().SetControl(901).SetMaxLength(3), gxApplyNew,
         TRUE, TRUE, 901, 12},
        {"length excluded", CGXStyle().SetControl(900).SetMaxLength(12), CGXStyle().SetMaxLength(40),
         gxExclude, TRUE, FALSE, 900, 12},
        {"control excluded", CGXStyle().SetControl(900).SetMaxLength(12), CGXStyle().SetControl(901),
         gxExclude, FALSE, TRUE, 900, 12},
    };
    // In "new length" the target has control 900 and no length, the source control 7 and length
    // 40. Copying the whole shared word would bring in the 7; the merge has to take the 40 alone
    // and leave 900.
    for (SharedWordCase& c : wordCases)
    {
        c.target.MergeStyle(c.source, c.mt);
        EXPECT_EQ(c.bControl, c.target.GetInclude(CGXStyle::ibControl)) << c.what;
        EXPECT_EQ(c.bMaxLength, c.target.GetInclude(CGXStyle::ibMaxLength)) << c.what;
        EXPECT_EQ(c.nControl, c.target.GetControl()) << c.what;
        EXPECT_EQ(c.nMaxLength, c.target.GetMaxLength()) << c.what;
    }
}

// One include bit stands for all borders, but the merge decides for each side separately, as if
// every side were an attribute of its own.
TEST(Style, MergeBordersSideBySide)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    CGXStyle all = Sides(TRUE, TRUE, TRUE, TRUE, blue);

    CGXStyle t1 = Sides(FALSE, FALSE, TRUE, FALSE, red);
    // Only the top is set in the target, so it stays red, and the three open sides are filled in
    // blue.
    t1.MergeStyle(all, gxApplyNew);
    EXPECT_EQ(red, t1.GetBorder(CGXStyle::sideTop).GetColor());
    EXPECT_EQ(blue, t1.GetBorder(CGXStyle::sideLeft).GetColor());
    EXPECT_EQ(blue, t1.GetBorder(CGXStyle::sideBottom).GetColor());
    EXPECT_EQ(blue, t1.GetBorder(CGXStyle::sideRight).GetColor());

    CGXStyle t0 = Sides(FALSE, FALSE, TRUE, FALSE, red);
    t0.MergeStyle(all, gxOverride);
    EXPECT_EQ(blue, t0.GetBorder(CGXStyle::sideTop).GetColor());

    // Sides the source has not set never change.
    CGXStyle t2 = Sides(TRUE, FALSE, FALSE, FALSE, red);
    // The source has only its right side. The target's red left side stays, the right side is
    // added, and the top, set in neither style, stays unset.
    t2.MergeStyle(Sides(FALSE, TRUE, FALSE, FALSE, blue), gxOverride);
    EXPECT_EQ(red, t2.GetBorder(CGXStyle::sideLeft).GetColor());
    EXPECT_TRUE(t2.HasBorder(CGXStyle::sideRight));
    EXPECT_FALSE(t2.HasBorder(CGXStyle::sideTop));

    // Excluding works by side, whatever the colour: a blue left side in the source removes the red
    // one. The common include bit must stay while the top is still set and go with the last side.
    CGXStyle t3 = Sides(TRUE, FALSE, TRUE, FALSE, red);
    t3.MergeStyle(Sides(TRUE, FALSE, FALSE, FALSE, blue), gxExclude);
    EXPECT_FALSE(t3.HasBorder(CGXStyle::sideLeft));
    EXPECT_TRUE(t3.HasBorder(CGXStyle::sideTop));
    EXPECT_TRUE(t3.GetInclude(CGXStyle::ibBorders));
    t3.MergeStyle(Sides(FALSE, FALSE, TRUE, FALSE, blue), gxExclude);
    EXPECT_FALSE(t3.GetInclude(CGXStyle::ibBorders));

    CGXStyle t4 = Sides(FALSE, TRUE, FALSE, FALSE, red);
    // The red right side was set in the target but gives way to the source's blue, and the other
    // sides come along.
    t4.MergeStyle(all, gxCopy);
    EXPECT_EQ(blue, t4.GetBorder(CGXStyle::sideRight).GetColor());
    EXPECT_TRUE(t4.HasBorder(CGXStyle::sideLeft));
}

// A system colour is stored as a marked reference, not as the colour it has at the moment. The
// plain getters resolve it, and the getters ending in Value show the marked form.
TEST(Style, SystemColoursStaySystemColours)
{
    CGXSysColorTable* pTable = GXGetSysColorTable();
    // Colours are resolved through this table, so it has to match the system before results are
    // compared with GetSysColor.
    pTable->Refresh();
    CGXStyle s;
    s.SetTextColor(GXSYSCOLOR(COLOR_WINDOWTEXT));
    EXPECT_EQ(0xF6u, s.GetTextColorValue() >> 24);
    CGXStyle t;
    t.SetTextColor(RGB(1, 2, 3));
    // The merge must carry the marked value over, not the resolved colour; otherwise t would keep
    // the old colour when the table changes below.
    t.MergeStyle(s, gxOverride);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), t.GetTextColor());

    // The colour follows a change of the system colours.
    DWORD saved = pTable->m_adwColors[COLOR_WINDOWTEXT];
    // The table is shared by everything in the process that asks for it, so the entry is put back
    // after the checks. Tests that run later would otherwise resolve the wrong text colour.
    pTable->m_adwColors[COLOR_WINDOWTEXT] = RGB(9, 8, 7);
    EXPECT_EQ(RGB(9, 8, 7), t.GetTextColor());
    // The raw value is the marker in the high byte together with the current colour in the lower
    // three bytes.
    EXPECT_EQ(0xF6000000u | RGB(9, 8, 7), t.GetTextColorValue());
    pTable->m_adwColors[COLOR_WINDOWTEXT] = saved;

    // A value with a high byte of 0..64 is a colour reference of that kind.
    CGXStyle p;
    // The high byte 0x02 is the one PALETTERGB produces. It must not be taken for a system colour
    // marker, so both getters return the value unchanged.
    p.SetTextColor(0x02123456);
    EXPECT_EQ(0x02123456u, p.GetTextColor());
    EXPECT_EQ(0x02123456u, p.GetTextColorValue());

    CGXCellBrush brush(BS_SOLID, GXSYSCOLOR(COLOR_WINDOW));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), brush.GetBackColor());
    EXPECT_EQ(0xF9u, brush.GetBackColorValue() >> 24);
    // GDI knows nothing of the marker, so the LOGBRUSH must hold the resolved colour.
    const LOGBRUSH& lb = brush.GetLogBrush();
    EXPECT_EQ((UINT)BS_SOLID, lb.lbStyle);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), lb.lbColor);

    CGXCellPen pen;
    EXPECT_FALSE(pen.GetInclude());
    // Setting only a colour is enough for a usable pen: its style reads as solid, and the LOGPEN,
    // too, gets the resolved colour.
    pen.SetColor(GXSYSCOLOR(COLOR_BTNFACE));
    EXPECT_EQ((UINT)PS_SOLID, pen.GetStyle());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), pen.GetLogPen().lopnColor);
}

TEST(Style, PatternBrushes)
{
    CGXCellBrush b;
    // Pattern 40 still maps to a pattern brush, whose lbHatch is a bitmap handle and must not be
    // null. The next number, 41, has no pattern and gives a hollow brush.
    b.SetPattern(40);
    EXPECT_EQ(3u, b.GetStyle());
    const LOGBRUSH& lb = b.GetLogBrush();
    EXPECT_EQ((UINT)BS_PATTERN, lb.lbStyle);
    EXPECT_NE(0u, (UINT_PTR)lb.lbHatch);
    b.SetPattern(41);
    EXPECT_EQ((UINT)BS_HOLLOW, b.GetLogBrush().lbStyle);
    // A brush that nothing was set on has pattern 63, white as its colour and black as its back
    // colour.
    CGXCellBrush d;
    EXPECT_EQ(63u, d.GetPattern());
    EXPECT_EQ(RGB(255, 255, 255), d.GetColor());
    EXPECT_EQ(RGB(0, 0, 0), d.GetBackColor());
}

TEST(Style, DefaultStyle)
{
    CGXStyle s;
    s.SetDefault();
    // Everything is included except borders, base style and user attributes.
    const DWORD notIncluded =
        (1u << CGXStyle::ibBorders) | (1u << CGXStyle::ibBaseStyle) | (1u << CGXStyle::ibUserAttributes);
    // The first ibCount bits are all ones, less the three taken out above.
    EXPECT_EQ(((1u << CGXStyle::ibCount) - 1) & ~notIncluded, s.GetIncludeBits().m_dw);
    struct Case
    {
        const char* what;
        DWORD actual, expected;
    } cases[] = {
        {"horizontal", s.GetHorizontalAlignment(), DT_LEFT},
        {"vertical", s.GetVerticalAlignment(), DT_TOP},
        {"read-only", (DWORD)s.GetReadOnly(), FALSE},
        {"3-D frame", s.GetDraw3dFrame(), 0},
        {"scroll bar", (DWORD)s.GetVerticalScrollBar(), FALSE},
        {"max length", s.GetMaxLength(), 0},
        {"allow Enter", (DWORD)s.GetAllowEnter(), FALSE},
        {"enabled", (DWORD)s.GetEnabled(), TRUE},
        {"tri-state", (DWORD)s.GetTriState(), FALSE},
        {"auto-size", (DWORD)s.GetAutoSize(), FALSE},
        {"merge", s.GetMergeCell(), 0},
        {"format", s.GetFormat(), 0},
        {"item", s.GetItemData(), 0},
        {"value type", s.GetValueType(), (DWORD)GX_VT_TEXT},
        {"interior style", s.GetInterior().GetStyle(), 0},
    };
    // The table collects the defaults that fit a DWORD, with a name for the failure message.
    // Texts, colours, the font and the include bits are checked one by one below.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.actual) << c.what;
    EXPECT_TRUE(s.GetValue().IsEmpty());
    EXPECT_TRUE(s.GetChoiceList().IsEmpty());
    EXPECT_EQ(GX_IDS_CTRL_EDIT, s.GetControl());
    EXPECT_EQ(13u, s.GetPlaces());
    EXPECT_TRUE(s.GetWrapText());
    EXPECT_TRUE(s.GetFloatCell() && s.GetFloodCell());
    EXPECT_FALSE(s.GetInclude(CGXStyle::ibBorders));
    EXPECT_FALSE(s.GetInclude(CGXStyle::ibBaseStyle));
    EXPECT_TRUE(s.GetInclude(CGXStyle::ibItemData));
    EXPECT_TRUE(s.GetInclude(CGXStyle::ibValue));
    // The default colours are system colours too: the high bytes are the markers that COLOR_WINDOW
    // and COLOR_WINDOWTEXT get in the colour test.
    EXPECT_EQ(0xF9u, s.GetInterior().GetBackColorValue() >> 24);
    EXPECT_EQ(0xF6u, s.GetTextColorValue() >> 24);
    CGXFont f;
    s.GetFont(f);
    EXPECT_DOUBLE_EQ(8.25, f.GetSize());
}

// User attributes are kept by number, and one include bit tells whether the style has any. The bit
// has to follow the last attribute out.
TEST(Style, UserAttributes)
{
    CGXStyle s;
    // Asking for an attribute that is not there is allowed and gives an empty one.
    EXPECT_TRUE(s.GetUserAttribute(51011).GetValueText().IsEmpty());
    s.SetUserAttributeText(51011, "10");
    EXPECT_TRUE(s.GetInclude(CGXStyle::ibUserAttributes));
    EXPECT_EQ(10, s.GetUserAttribute(51011).GetLongValue());
    // Switching the colour on creates attribute 52797 with the value 0 if it is missing, and
    // switching it off removes the attribute, so its presence is the switch.
    s.EnableNegativeNumberColor(TRUE);
    EXPECT_TRUE(s.HasUserAttribute(52797));
    EXPECT_EQ(0u, s.GetUserAttribute(52797).GetDWordValue());
    s.SetNegativeNumberColor(RGB(255, 0, 0));
    EXPECT_EQ((DWORD)RGB(255, 0, 0), s.GetUserAttribute(52797).GetDWordValue());
    s.EnableNegativeNumberColor(TRUE); // present: keeps its value
    EXPECT_EQ((DWORD)RGB(255, 0, 0), s.GetUserAttribute(52797).GetDWordValue());
    s.EnableNegativeNumberColor(FALSE);
    EXPECT_FALSE(s.HasUserAttribute(52797));
    // Attribute 51011 is still there, so the common bit stays until that one is removed as well.
    EXPECT_TRUE(s.GetInclude(CGXStyle::ibUserAttributes));
    s.SetIncludeUserAttribute(51011, FALSE);
    EXPECT_FALSE(s.GetInclude(CGXStyle::ibUserAttributes));

    CGXStyle a, b;
    // Number 2 is in both styles with different texts. Apply new gives a1, a2 and b3; excluding b
    // then removes 2 and 3 and leaves 1, which keeps the include bit on.
    a.SetUserAttributeText(1, "a1").SetUserAttributeText(2, "a2");
    b.SetUserAttributeText(2, "b2").SetUserAttributeText(3, "b3");
    CGXStyle m(a);
    m.MergeStyle(b, gxApplyNew);
    EXPECT_EQ(CString("a2"), m.GetUserAttribute(2).GetValueText());
    EXPECT_EQ(CString("b3"), m.GetUserAttribute(3).GetValueText());
    m.MergeStyle(b, gxExclude);
    EXPECT_TRUE(m.HasUserAttribute(1));
    EXPECT_FALSE(m.HasUserAttribute(2));
    EXPECT_TRUE(m.GetInclude(CGXStyle::ibUserAttributes));
}

// ApplyBaseStyles follows the chain of ids through the map and fills only what the style lacks, so
// the nearest style wins.
TEST(Style, BaseStyleChains)
{
    CGXStylesMap map;
    CGXStyle base1, base2;
    base1.SetTextColor(RGB(1, 1, 1)).SetReadOnly(TRUE);
    base2.SetTextColor(RGB(2, 2, 2)).SetMaxLength(5).SetWrapText(TRUE);
    WORD id1 = map.RegisterStyle("Base1", base1);
    // The id exists only once Base1 is registered, and the link must be in base2 before it is
    // registered itself.
    base2.SetBaseStyle(id1);
    WORD id2 = map.RegisterStyle("Base2", base2);

    CGXStyle cell;
    cell.SetBaseStyle(id2).SetWrapText(FALSE);
    // The cell keeps its own FALSE for wrapping, takes the colour 2, 2, 2 and the length 5 from
    // Base2, and from Base1 only read-only, as the colour is already filled. Its base style
    // remains id2, not the id1 met on the way.
    cell.ApplyBaseStyles(&map);
    EXPECT_EQ(RGB(2, 2, 2), cell.GetTextColor());
    EXPECT_TRUE(cell.GetReadOnly());
    EXPECT_EQ(5, cell.GetMaxLength());
    EXPECT_FALSE(cell.GetWrapText());
    EXPECT_EQ(id2, cell.GetBaseStyle());

    // An unknown id leaves the style as it is.
    CGXStyle unknown;
    unknown.SetBaseStyle(99).SetValue("v");
    DWORD before = unknown.GetIncludeBits().m_dw;
    unknown.ApplyBaseStyles(&map);
    EXPECT_EQ(before, unknown.GetIncludeBits().m_dw);

    // A cycle ends the walk instead of looping.
    CGXStyle c1, c2;
    // Both names are registered empty first to get their ids, then again with styles that point at
    // each other. Registering a known name replaces the style behind the id already given out.
    WORD idA = map.RegisterStyle("A", c1);
    WORD idB = map.RegisterStyle("B", c2);
    c1.SetBaseStyle(idB).SetEnabled(TRUE);
    c2.SetBaseStyle(idA).SetMaxLength(9);
    map.RegisterStyle("A", c1);
    map.RegisterStyle("B", c2);
    CGXStyle cyc;
    cyc.SetBaseStyle(idA);
    // The walk goes from A to B, whose base is A again. Both styles must have been applied before
    // it stops.
    cyc.ApplyBaseStyles(&map);
    EXPECT_TRUE(cyc.GetEnabled());
    EXPECT_EQ(9, cyc.GetMaxLength());
}

TEST(Style, CopyAndFree)
{
    CGXStyle s;
    s.SetValue("v").SetBorder(CGXStyle::sideAll, CGXCellPen(PS_DOT)).MergeFont(CGXFont().SetSize(20));
    s.SetUserAttributeText(5, "x");
    // The caller owns the clone and has to delete it.
    CGXStyle* pClone = s.Clone();
    EXPECT_EQ(s.GetIncludeBits().m_dw, pClone->GetIncludeBits().m_dw);
    EXPECT_TRUE(pClone->HasBorder(CGXStyle::sideBottom));
    EXPECT_EQ(CString("x"), pClone->GetUserAttribute(5).GetValueText());
    delete pClone;
    // Freeing the original after the clone is deleted also shows that the two do not share their
    // font or attributes, which would then be released twice.
    s.Free();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.GetFontPtr());
    EXPECT_EQ(nullptr, s.GetUserAttributeMap());
}

// Two cells' styles compared with and without their values: a workbook gives cells that differ in
// their values alone one format record.
TEST(Style, EqualBesidesTheValue)
{
    const CGXStyle cyan = CGXStyle().SetInterior(RGB(0, 255, 255)).SetFormat(2).SetPlaces(2);
    struct Case
    {
        const char* what;
        CGXStyle a, b;
        // The first flag is for IsEqual, the second for IsEqualBesidesValue. A missing value
        // counts as a difference in the value only, whereas a font that only one side has is a
        // real difference.
        bool equal, equalBesidesValue;
    } cases[] = {
        {"same colour, other value", CGXStyle(cyan).SetValue("1.50"), CGXStyle(cyan).SetValue("2.25"), false,
         true},
        {"same colour and value", CGXStyle(cyan).SetValue("1.50"), CGXStyle(cyan).SetValue("1.50"), true,
         true},
        {"one without a value", CGXStyle(cyan).SetValue("1.50"), cyan, false, true},
        {"other colour", CGXStyle(cyan).SetValue("1.50"),
         CGXStyle(cyan).SetInterior(RGB(255, 255, 255)).SetValue("1.50"), false, false},
        {"other places", CGXStyle(cyan).SetValue("1.50"), CGXStyle(cyan).SetPlaces(3).SetValue("1.50"), false,
         false},
        {"a font besides", CGXStyle(cyan).SetValue("1.50"),
         CGXStyle(cyan).MergeFont(CGXFont().SetBold(TRUE)).SetValue("2.25"), false, false},
    };
    for (const Case& c : cases)
    {
        // Both directions are asked, because an attribute that only one style has might be noticed
        // from one side alone. The !! turns any nonzero BOOL into true before the comparison with
        // a bool.
        EXPECT_EQ(c.equal, !!c.a.IsEqual(c.b)) << c.what;
        EXPECT_EQ(c.equal, !!c.b.IsEqual(c.a)) << c.what;
        EXPECT_EQ(c.equalBesidesValue, !!c.a.IsEqualBesidesValue(c.b)) << c.what;
        EXPECT_EQ(c.equalBesidesValue, !!c.b.IsEqualBesidesValue(c.a)) << c.what;
    }
}

// A number's text is the one "%.13g" gives, whole numbers (made without the runtime) included.
TEST(Style, NumberValueTexts)
{
    // 9999999999999 has 13 digits and is the largest whole number written out in full; 1e13
    // becomes "1e+13". 4503599627370497 has 16 digits and becomes "4.50359962737e+15", and -0.0
    // keeps its sign as "-0".
    const double values[] = {0,        -0.0, 7,    -86399,  9999999999999.0, -9999999999999.0,  1e13,
                             123456.0, 0.5,  -2.5, 1.0 / 3, 1e300,           4503599627370497.0};
    for (double d : values)
    {
        char sz[64];
        // _snprintf writes no terminating zero when the text fills the given count, so the last
        // byte is kept free and set by hand.
        _snprintf(sz, sizeof(sz) - 1, "%.13g", d);
        sz[sizeof(sz) - 1] = 0;
        CGXStyle style;
        style.SetNumberValue(d);
        EXPECT_STREQ(sz, style.GetValue()) << d;
        EXPECT_EQ((UINT)GX_VT_NUMBER, style.GetValueType()) << d;
    }
}
