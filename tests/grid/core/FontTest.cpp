// Font descriptions, the face table and the shared LOGFONT records.
#include "grid/core/Font.h"
#include "grid/core/FontFaceTable.h"
#include <gtest/gtest.h>
#include <string>

// Checks how a font packs its attributes, how face names become table indexes and how a LOGFONT is
// built from both. Setters store reduced values and mark the attribute as included, so a test
// looks at the include flag as well as the value. Faces go through the library's one face table,
// which also holds the map of LOGFONT records. GetLogFont takes a record from that map, fonts with
// equal attributes share it, and a setter or the last font's destruction gives it up.
TEST(Font, NewFontIncludesNothing)
{
    CGXFont f;
    EXPECT_TRUE(f.IsEmpty());
    EXPECT_EQ(0x3FE000F0u, f.GetDescriptionWord1());
    EXPECT_EQ(1023u, f.GetDescriptionWord2());
    EXPECT_FALSE(f.GetIncludeSize() || f.GetIncludeWeight() || f.GetIncludeItalic() ||
                 f.GetIncludeOrientation() || f.GetIncludeFaceName());
}

TEST(Font, SizeWeightOrientationSetters)
{
    // Sizes are held in quarter points without a sign: 8.3 becomes 33 quarters, or 8.25, and 0.1
    // becomes 0. The largest is 1023 quarters, or 255.75, where 300 ends up.
    struct SizeCase
    {
        double points;
        double stored;
    } sizes[] = {{8.3, 8.25}, {-10, 10}, {300, 255.75}, {0.1, 0}, {12.5, 12.5}};
    for (const SizeCase& c : sizes)
        EXPECT_DOUBLE_EQ(c.stored, CGXFont().SetSize(c.points).GetSize()) << c.points;

    // Weights are kept in whole hundreds, so 450 reads back as 400. 1500 leaves the weight not
    // included, whereas 1600 is included and reads back as 0.
    struct WeightCase
    {
        LONG weight;
        LONG stored;
        BOOL included;
    } weights[] = {{700, 700, TRUE}, {1600, 0, TRUE}, {450, 400, TRUE}, {1500, 0, FALSE}};
    for (const WeightCase& c : weights)
    {
        CGXFont f;
        f.SetWeight(c.weight);
        EXPECT_EQ(c.included, f.GetIncludeWeight()) << c.weight;
        if (c.included)
        {
            EXPECT_EQ(c.stored, f.GetWeight()) << c.weight;
        }
    }

    // Angles are reduced to one turn before they are stored in whole degrees.
    struct OrientationCase
    {
        // Worked through: 5115 less one turn of 3600 is 1515, and dropping the part below a whole
        // degree gives 1510. -900 plus a turn is 2700.
        LONG tenths;
        LONG stored;
    } orientations[] = {{-900, 2700}, {3605, 0},  {5200, 1600}, {5115, 1510},
                        {3599, 3590}, {450, 450}, {-3600, 0}};
    for (const OrientationCase& c : orientations)
    {
        CGXFont f;
        f.SetOrientation(c.tenths);
        EXPECT_TRUE(f.GetIncludeOrientation()) << c.tenths;
        EXPECT_EQ(c.stored, f.GetOrientation()) << c.tenths;
    }
}

TEST(Font, FaceTableGivesArialIndexZero)
{
    CGXFontFaceTable* pTable = GXGetFontFaceTable();
    EXPECT_EQ(0u, pTable->FindOrAdd("Arial", 0, 0));
    // An empty name is not added but answers 1023, the same value a new font carries in its second
    // description word.
    EXPECT_EQ(1023u, pTable->FindOrAdd("", 0, 0));
    UINT n = pTable->FindOrAdd("Kein Font Dieses Namens", 0, 0);
    EXPECT_NE(1023u, n);
    // Asking again must find the entry just added; a second entry would give one face two indexes.
    EXPECT_EQ(n, pTable->FindOrAdd("Kein Font Dieses Namens", 0, 0));
    ASSERT_NE(nullptr, pTable->GetEntry(n));
    EXPECT_STREQ("Kein Font Dieses Namens", pTable->GetEntry(n)->szName);
    // An index without an entry yields a null pointer, and GetCharSet answers 0 for it.
    EXPECT_EQ(nullptr, pTable->GetEntry(1022));
    EXPECT_EQ(0, pTable->GetCharSet(1022));
    EXPECT_GT(pTable->GetEnumeratedCount(), 0);

    LOGFONT lf = {};
    lstrcpyA(lf.lfFaceName, "Arial");
    lf.lfHeight = -11;
    CGXFont f;
    f.SetLogFont(lf);
    EXPECT_EQ(0u, f.GetFaceIndexValue());
    EXPECT_EQ(CString("Arial"), f.GetFaceName());
}

// A LOGFONT of another script keeps it: the face is the script's variant of the face that the
// display enumerated, and the LOGFONT built back carries the plain face name and that character
// set. The Western sets (0 and 1) name the plain face.
TEST(Font, LogFontOfAnotherScriptKeepsItsCharacterSet)
{
    CGXFontFaceTable* pTable = GXGetFontFaceTable();
    const char* pszFace = "Liberation Sans"; // the tests' fonts, with Cyrillic and Greek letters
    for (BYTE nCharSet : {RUSSIAN_CHARSET, GREEK_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET})
    {
        SCOPED_TRACE(nCharSet);
        BOOL bScript = nCharSet != ANSI_CHARSET && nCharSet != DEFAULT_CHARSET;
        // The script name becomes part of the face key below, so an empty one would make the
        // expected key meaningless.
        ASSERT_TRUE(!bScript || *pTable->GetScriptName(nCharSet) != 0) << "no font of this script";
        LOGFONT lf = {};
        lstrcpyA(lf.lfFaceName, pszFace);
        lf.lfHeight = -11;
        lf.lfCharSet = nCharSet;
        CGXFont f;
        f.SetLogFont(lf);
        const GXFaceEntry* pEntry = pTable->GetEntry(f.GetFaceIndexValue());
        ASSERT_NE(nullptr, pEntry);
        // A script's variant has its own table entry, named by the face, a space and the script
        // name in brackets; the font's GetFaceName strips that suffix again.
        std::string strKey = pszFace;
        if (bScript)
            strKey += std::string(" (") + pTable->GetScriptName(nCharSet) + ")";
        EXPECT_EQ(strKey, pEntry->szName);
        EXPECT_EQ(CString(pszFace), f.GetFaceName());
        const LOGFONT& back = f.GetLogFont();
        EXPECT_STREQ(pszFace, back.lfFaceName);
        // The round trip is not exact for DEFAULT_CHARSET: it comes back as ANSI_CHARSET.
        EXPECT_EQ(bScript ? nCharSet : ANSI_CHARSET, back.lfCharSet);
    }
}

TEST(Font, LogFontAt96Dpi)
{
    CGXFontFaceTable* pTable = GXGetFontFaceTable();
    // The pixel heights below hold only at this resolution: 8.25 points are 33 quarters, and 33 *
    // 96 / 288 = 11. The height is negative because that is how a LOGFONT asks for character
    // height rather than cell height.
    ASSERT_EQ(96, pTable->GetVertResolution()) << "the test display runs at 96 dpi";
    CGXFont f;
    f.SetDefault();
    EXPECT_DOUBLE_EQ(8.25, f.GetSize());
    EXPECT_EQ(400, f.GetWeight());
    EXPECT_TRUE(f.GetIncludeItalic());
    EXPECT_FALSE(f.GetItalic());
    const LOGFONT& lf = f.GetLogFont();
    EXPECT_EQ(-11, lf.lfHeight);
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_STREQ("Arial", lf.lfFaceName);
    EXPECT_EQ(0, lf.lfEscapement);

    CGXFont g;
    g.SetSize(12).SetBold(TRUE).SetItalic(TRUE).SetOrientation(900).SetFaceName("Arial");
    // 12 points are 48 quarters, giving 48 * 96 / 288 = 16 pixels; the zoom of 150 percent further
    // down makes that 24.
    LOGFONT lg = g.GetLogFont();
    EXPECT_EQ(-16, lg.lfHeight);
    EXPECT_EQ(700, lg.lfWeight);
    EXPECT_EQ(1, lg.lfItalic);
    EXPECT_EQ(900, lg.lfEscapement);
    EXPECT_EQ(900, lg.lfOrientation);
    // Entry 0 is Arial, the face set on g, so its table entry supplies the expected base value.
    EXPECT_EQ(pTable->GetEntry(0)->nPitchAndFamily + 4, lg.lfPitchAndFamily);
    CGXFont e; // 32 quarter points * 96 / 288 = 10.67, truncated
    e.SetSize(8).SetFaceName("Arial");
    EXPECT_EQ(-10, e.GetLogFont().lfHeight);
    LOGFONT lz;
    g.GetZoomedLogFont(lz, 150);
    EXPECT_EQ(-24, lz.lfHeight);

    LOGFONT l0 = {};
    lstrcpyA(l0.lfFaceName, "Arial");
    CGXFont h;
    h.SetLogFont(l0);
    EXPECT_FALSE(h.GetIncludeSize()); // height 0: no size
}

TEST(Font, SharedRecordFreedWithLastFont)
{
    CGXMapFontData& map = GXGetFontFaceTable()->m_mapFontData;
    INT_PTR nBefore = map.GetCount();
    {
        CGXFont* a = new CGXFont;
        // The count rises by exactly one only if no other living font already holds the record for
        // 31.5 points at weight 300.
        a->SetSize(31.5).SetWeight(300);
        CGXFont* b = new CGXFont;
        // Set in the opposite order on purpose of the comparison below: the record depends on the
        // resulting attributes, not on the order of the calls.
        b->SetWeight(300).SetSize(31.5);
        const LOGFONT* pa = &a->GetLogFont();
        const LOGFONT* pb = &b->GetLogFont();
        EXPECT_EQ(pa, pb);
        EXPECT_EQ(nBefore + 1, map.GetCount());
        CGXFont c(*a); // a copy takes a further reference
        delete a;
        EXPECT_EQ(nBefore + 1, map.GetCount());
        // The copy c is now the only holder, so the record must outlive both fonts that first
        // asked for it.
        delete b;
        EXPECT_EQ(nBefore + 1, map.GetCount());
        c.SetItalic(TRUE); // a setter lets go of the record
        EXPECT_EQ(nBefore, map.GetCount());
    }
    // c had already let go of its record, so its destruction must not release one a second time.
    EXPECT_EQ(nBefore, map.GetCount());
}

TEST(Font, MergeModes)
{
    CGXFont src;
    src.SetSize(10).SetItalic(TRUE);
    struct Case
    {
        GXModifyType mt;
        BOOL sizeIncluded;
        double size;
        BOOL italicIncluded;
        // -1 stands for a weight that is not included after the merge.
        LONG weight;
    } cases[] = {
        {gxApplyNew, TRUE, 8, TRUE, 700},
        {gxOverride, TRUE, 10, TRUE, 700},
        {gxExclude, FALSE, 0, FALSE, 700},
        {gxCopy, TRUE, 10, TRUE, -1},
    };
    // The target has size 8 and weight 700, the source size 10 and italic. gxApplyNew adds only
    // what the target lacks, so 8 stays; gxOverride replaces it with 10; gxExclude removes what
    // the source includes; gxCopy takes the source as it is, and the weight is lost.
    for (const Case& c : cases)
    {
        CGXFont f;
        f.SetSize(8).SetBold(TRUE);
        f.MergeFont(src, c.mt);
        EXPECT_EQ(c.sizeIncluded, f.GetIncludeSize()) << c.mt;
        if (c.sizeIncluded)
        {
            EXPECT_DOUBLE_EQ(c.size, f.GetSize()) << c.mt;
        }
        EXPECT_EQ(c.italicIncluded, f.GetIncludeItalic()) << c.mt;
        if (c.weight < 0)
        {
            EXPECT_FALSE(f.GetIncludeWeight());
        }
        else
        {
            EXPECT_EQ(c.weight, f.GetWeight());
        }
    }
    CGXFont big;
    big.SetSize(10).SetItalic(TRUE).SetBold(TRUE);
    EXPECT_TRUE(big.IncludesFont(src));
    // The reverse fails because src carries no weight, which big includes.
    EXPECT_FALSE(src.IncludesFont(big));
}
