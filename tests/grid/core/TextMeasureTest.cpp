// A paint's kept text widths match what the system measures on the same DC, also after the DC
// changed what it measures.
#include "grid/core/TextMeasure.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
struct FontCase
{
    // An uninstalled face does no harm: the font mapper picks a substitute, and both measurements
    // then use that same font.
    const char* face;
    int height;
    int weight;
    BOOL italic;
};

// What a paint may do to its DC between two cells.
enum class Change
{
    // Measures twice with nothing done between, the case in which widths kept from the first time
    // can be used as they are.
    None,
    CharacterExtra,
    PrinterMapping,
    AdvancedGraphics,
    // Selecting a font by handle and by CFont pointer goes through different CDC overloads, so
    // each has its own entry.
    OtherFont,
    OtherFontObject,
    StateRestored,
    FontReplaced,
    OtherAttribDC,
};

struct ChangeCase
{
    Change change;
    const char* name;
};

// "Wa", "Wall" and "W" share characters, so widths kept from one text can meet another. The byte
// 0xC4 is negative as a signed char and must not be used as an index without a conversion.
const char* const kTexts[] = {"Wa", "Wall", "\xC4pfel",        "\xC4",     "a\tb",
                              "\t", "W",    "Summe: 1.234,56", "iiii WWWW"};

HFONT MakeFont(const FontCase& f, int heightDelta = 0)
{
    // The negative height asks for a character height instead of a cell height. A delta of 5 on a
    // height of 13 passes -18, a taller font.
    return ::CreateFontA(-(f.height + heightDelta), 0, 0, 0, f.weight, f.italic, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.face);
}

int SystemWidth(HDC hdc, const char* psz)
{
    // If the call fails, the width stays 0 and the failure is recorded. An ASSERT cannot be used
    // here, as it would return without a value.
    SIZE size = {0, 0};
    EXPECT_TRUE(::GetTextExtentPoint32A(hdc, psz, (int)strlen(psz), &size));
    return size.cx;
}

// Every text as the system and the measure on the DC's attribute DC give it.
void ExpectSameWidths(CDC& dc, const std::string& what)
{
    // The measure is made anew on every call, so any width that survives from one call to the next
    // is kept outside this object.
    CGXTextMeasure measure(&dc);
    for (const char* psz : kTexts)
        EXPECT_EQ(SystemWidth(dc.m_hAttribDC, psz), measure.GetTextWidth(psz, (int)strlen(psz)))
            << what << ", text \"" << psz << "\"";
}
} // namespace

// Each of the 6 fonts meets each of the 9 changes, 54 passes in all. A pass measures, changes the
// DC and measures again, and stale widths show up as a difference from the system.
TEST(TextMeasure, KeptWidthsMatchTheSystemAfterEveryChangeOfTheDC)
{
    const FontCase fonts[] = {
        {"Arial", 13, FW_NORMAL, FALSE},          {"Arial", 16, FW_BOLD, FALSE},
        {"Times New Roman", 11, FW_NORMAL, TRUE}, {"Times New Roman", 20, FW_BOLD, TRUE},
        {"Courier New", 13, FW_NORMAL, FALSE},    {"Tahoma", 9, FW_BOLD, TRUE},
    };
    const ChangeCase changes[] = {
        {Change::None, "unchanged"},
        {Change::CharacterExtra, "character extra"},
        {Change::PrinterMapping, "printer mapping"},
        {Change::AdvancedGraphics, "advanced graphics mode"},
        {Change::OtherFont, "other font selected"},
        {Change::OtherFontObject, "other font object selected"},
        {Change::StateRestored, "saved state restored"},
        {Change::FontReplaced, "font deleted and another made"},
        {Change::OtherAttribDC, "attribute DC differs"},
    };
    for (const FontCase& f : fonts)
        for (const ChangeCase& c : changes)
        {
            const std::string what = std::string(f.face) + " " + std::to_string(f.height) +
                                     (f.weight >= FW_BOLD ? " bold" : "") + (f.italic ? " italic" : "") +
                                     ", " + c.name;
            // Every pass has its own DC, so no mapping, transform or spacing reaches the next one.
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
            // Must come before the font is selected: StateRestored goes back to this point and so
            // gets rid of the font.
            const int nSaved = dc.SaveDC();
            // Lives to the end of the pass, so the measurements before and after the change belong
            // to the same paint.
            CGXTextMeasure::Scope scope;
            HFONT hFont = MakeFont(f);
            ASSERT_TRUE(hFont != NULL);
            HGDIOBJ hOld = dc.SelectObject(hFont);
            ExpectSameWidths(dc, what + " (first measure)");

            HFONT hOther = NULL;
            HDC hAttrib = NULL;
            switch (c.change)
            {
            case Change::None:
                break;
            // The font stays the same while every character gets 3 units wider, so "Wall" grows by
            // 12.
            case Change::CharacterExtra:
                ::SetTextCharacterExtra(dc.m_hDC, 3);
                break;
            // 600 to 96 is 6.25 device units for each logical one, so the sum of rounded character
            // widths need not equal the rounded width of the text. The mode is set first because
            // the extents are ignored in the fixed mapping modes.
            case Change::PrinterMapping:
                // A 600 dpi printer shown at 96 dpi: every width rounds on its own.
                ::SetMapMode(dc.m_hDC, MM_ANISOTROPIC);
                ::SetWindowExtEx(dc.m_hDC, 96, 96, NULL);
                ::SetViewportExtEx(dc.m_hDC, 600, 600, NULL);
                break;
            case Change::AdvancedGraphics: {
                // SetWorldTransform fails unless the DC is already in the advanced mode.
                ASSERT_TRUE(::SetGraphicsMode(dc.m_hDC, GM_ADVANCED));
                XFORM xf = {1.37f, 0, 0, 1.37f, 0, 0};
                ASSERT_TRUE(::SetWorldTransform(dc.m_hDC, &xf));
                break;
            }
            case Change::OtherFont:
                hOther = MakeFont(f, 5);
                dc.SelectObject(hOther);
                break;
            case Change::OtherFontObject: {
                CFont font;
                hOther = MakeFont(f, 5);
                font.Attach(hOther);
                dc.SelectObject(&font);
                // Without this the CFont's destructor would delete a font that is still selected
                // and that the clean-up below deletes again.
                font.Detach();
                break;
            }
            case Change::StateRestored:
                // Back to the font the DC was made with.
                dc.RestoreDC(nSaved);
                break;
            // The old font is selected out before it is deleted. With a reused handle, widths
            // looked up by handle alone would be those of the font that is gone.
            case Change::FontReplaced:
                // The system may give the new font the handle of the deleted one.
                dc.SelectObject(hOld);
                ::DeleteObject(hFont);
                hFont = MakeFont(f, 7);
                ASSERT_TRUE(hFont != NULL);
                dc.SelectObject(hFont);
                break;
            case Change::OtherAttribDC:
                hAttrib = ::CreateCompatibleDC(NULL);
                ASSERT_TRUE(hAttrib != NULL);
                hOther = MakeFont(f, 3);
                ::SelectObject(hAttrib, hOther);
                ::SetTextCharacterExtra(hAttrib, 1);
                // Only the DC used for queries changes: m_hDC keeps the first font, while
                // measuring must now follow the font and spacing of hAttrib.
                dc.SetAttribDC(hAttrib);
                break;
            }
            ExpectSameWidths(dc, what);

            // The order matters: the CDC lets go of hAttrib before that DC is deleted, and the DC
            // goes before hOther, which is still selected in it.
            if (hAttrib != NULL)
            {
                dc.SetAttribDC(dc.m_hDC);
                ::DeleteDC(hAttrib);
            }
            // Takes out whichever font the change left selected, so that both fonts can be
            // deleted.
            dc.SelectObject(hOld);
            ::DeleteObject(hFont);
            if (hOther != NULL)
                ::DeleteObject(hOther);
        }
}

// Widths kept from one paint serve the next only for the same font on the same device: a font
// made anew with the same description (which may get the old handle), another DC with the same
// font, or any other font between the two paints measures as the system does.
TEST(TextMeasure, WidthsKeptFromAnEarlierPaintMatchTheSystem)
{
    const FontCase fonts[] = {
        {"Arial", 16, FW_NORMAL, FALSE},
        {"Times New Roman", 13, FW_BOLD, TRUE},
        {"Courier New", 11, FW_NORMAL, FALSE},
    };
    struct Between
    {
        const char* name;
        // Used only when a font is made for the second paint, that is, with remade set or another
        // face given.
        int heightDelta;
        BOOL otherWeight;
        const char* otherFace; // NULL: the same face, "": one other than the first paint's
        BOOL remade;           // the font deleted and made again
        BOOL otherDC;
    };
    const Between betweens[] = {
        {"nothing changed", 0, FALSE, NULL, FALSE, FALSE},
        {"the font made anew alike", 0, FALSE, NULL, TRUE, FALSE},
        {"another DC", 0, FALSE, NULL, FALSE, TRUE},
        {"a font a pixel higher", 1, FALSE, NULL, TRUE, FALSE},
        {"the other weight", 0, TRUE, NULL, TRUE, FALSE},
        {"another face", 0, FALSE, "Tahoma", TRUE, FALSE},
        {"another face in another DC", 0, FALSE, "", FALSE, TRUE},
    };
    for (const FontCase& f : fonts)
        for (const Between& b : betweens)
        {
            const std::string what = std::string(f.face) + " " + std::to_string(f.height) + ", " + b.name;
            CDC dc;
            ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
            HFONT hFont = MakeFont(f);
            ASSERT_TRUE(hFont != NULL);
            HGDIOBJ hOld = dc.SelectObject(hFont);
            {
                // The block ends the first paint before anything is changed.
                CGXTextMeasure::Scope firstPaint;
                ExpectSameWidths(dc, what + " (first paint)");
            }
            FontCase g = f;
            // Swaps normal and bold: the bold Times New Roman becomes normal, the two others
            // become bold.
            g.weight = b.otherWeight ? (f.weight >= FW_BOLD ? FW_NORMAL : FW_BOLD) : f.weight;
            // "": a face other than the first paint's.
            g.face = b.otherFace == NULL                  ? f.face
                     : *b.otherFace != 0                  ? b.otherFace
                     : strcmp(f.face, "Courier New") != 0 ? "Courier New"
                                                          : "Arial";
            // Unless a font is made below, the second paint uses the same handle. A font may be
            // selected in two DCs at once, so "another DC" can share it.
            HFONT hSecond = hFont;
            if (b.remade)
            {
                dc.SelectObject(hOld);
                ::DeleteObject(hFont);
                // Marks the first font as deleted, so the clean-up does not delete it again.
                hFont = NULL;
                hSecond = MakeFont(g, b.heightDelta);
            }
            else if (b.otherFace != NULL)
                hSecond = MakeFont(g, b.heightDelta);
            ASSERT_TRUE(hSecond != NULL);
            CDC other;
            CDC* pSecond = &dc;
            if (b.otherDC)
            {
                ASSERT_TRUE(other.CreateCompatibleDC(NULL));
                pSecond = &other;
            }
            // With nothing changed, this returns hFont itself, as it is still selected. Selecting
            // hOld at the end is what finally frees it.
            HGDIOBJ hOldSecond = pSecond->SelectObject(hSecond);
            {
                CGXTextMeasure::Scope secondPaint;
                ExpectSameWidths(*pSecond, what);
            }
            pSecond->SelectObject(hOldSecond);
            dc.SelectObject(hOld);
            // Both names may hold the same handle, which must be deleted only once.
            if (hSecond != hFont)
                ::DeleteObject(hSecond);
            if (hFont != NULL)
                ::DeleteObject(hFont);
        }
}
