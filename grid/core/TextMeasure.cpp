// Text metrics kept for a paint, and character widths kept beyond it.
#include "grid/core/TextMeasure.h"
#include "DCSelections.h"
#include "ThreadObject.h"
#include "grid/core/Font.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
const int kFirstChar = 0x20, kLastChar = 0x7E;
// A paint draws in a few fonts; one that uses more asks the system for the rest.
const size_t kMaxFonts = 16;
// Widths kept from one paint to the next, for as many fonts.
const size_t kMaxKeptWidths = 16;
} // namespace

struct CGXTextMeasure::FontEntry
{
    HDC hdc;
    HGDIOBJ hFont;
    TEXTMETRIC tm;
    int nWidths; // 1: the widths are read, -1: the system gave none
    int anWidths[kLastChar - kFirstChar + 1];
};

namespace
{
// A font's widths as the system gave them, found again by what the font is rather than by its
// handle, which a font made later may get: its description and its metrics on the device (which
// hold the device's resolution).
struct KeptWidths
{
    LOGFONT lf;
    TEXTMETRIC tm;
    int anWidths[kLastChar - kFirstChar + 1];
};

struct MeasureState
{
    int nDepth = 0;
    std::vector<std::unique_ptr<CGXTextMeasure::FontEntry>> entries;
    // Asking the widths costs as much as drawing a few cells: a paint of a few cells finds those
    // of the paint before. The oldest go first.
    std::vector<std::unique_ptr<KeptWidths>> kept;
    // The font the system last named as selected into hLastDC, and the count of selections
    // through CDC then: each cell asks the font of the DC, which costs a call into the system.
    HDC hLastDC = NULL;
    HGDIOBJ hLastFont = NULL;
    ULONG nLastSelections = 0;
};

// The calling thread's state, reached through its slot: every cell asks.
MeasureState& ThreadState()
{
    return CThreadObject<MeasureState>::Get();
}
} // namespace

CGXTextMeasure::Scope::Scope()
{
    MeasureState& state = ThreadState();
    if (state.nDepth++ == 0)
    {
        state.entries.clear();
        state.hLastDC = NULL;
    }
}

CGXTextMeasure::Scope::~Scope()
{
    MeasureState& state = ThreadState();
    if (--state.nDepth == 0)
    {
        state.entries.clear();
        state.hLastDC = NULL;
    }
}

CGXTextMeasure::CGXTextMeasure(CDC* pDC) : m_pDC(pDC)
{
    // What a font measures depends on the font and the device alone only where logical units
    // are pixels: a printer's mapping rounds each width on its own.
    MeasureState& state = ThreadState();
    HDC hdc = pDC->m_hAttribDC;
    if (state.nDepth > 0 && hdc != NULL && hdc == pDC->m_hDC && ::GetMapMode(hdc) == MM_TEXT &&
        ::GetGraphicsMode(hdc) == GM_COMPATIBLE)
    {
        // Until a selection goes through CDC, the DC holds the font it was last seen with.
        const ULONG nSelections = AfxGetDCSelectionCount();
        if (state.hLastDC != hdc || state.nLastSelections != nSelections)
        {
            state.hLastDC = hdc;
            state.hLastFont = ::GetCurrentObject(hdc, OBJ_FONT);
            state.nLastSelections = nSelections;
        }
        HGDIOBJ hFont = state.hLastFont;
        for (const std::unique_ptr<FontEntry>& p : state.entries)
            if (p->hdc == hdc && p->hFont == hFont)
            {
                m_pEntry = p.get();
                m_tm = p->tm;
                return;
            }
        if (hFont != NULL && state.entries.size() < kMaxFonts)
        {
            std::unique_ptr<FontEntry> p(new FontEntry());
            p->hdc = hdc;
            p->hFont = hFont;
            if (::GetTextMetrics(hdc, &p->tm))
            {
                m_pEntry = p.get();
                m_tm = p->tm;
                state.entries.push_back(std::move(p));
                return;
            }
        }
    }
    memset(&m_tm, 0, sizeof(m_tm));
    pDC->GetTextMetrics(&m_tm);
}

// The widths of the entry's font, from an earlier paint when one asked for the same font.
static int ReadWidths(CGXTextMeasure::FontEntry& e)
{
    MeasureState& state = ThreadState();
    LOGFONT lf = {};
    const BOOL bDescribed = ::GetObject(e.hFont, sizeof(lf), &lf) == sizeof(lf);
    for (size_t i = 0; bDescribed && i < state.kept.size(); i++)
    {
        const KeptWidths& k = *state.kept[i];
        if (!GXIsSameLogFont(k.lf, lf) || memcmp(&k.tm, &e.tm, sizeof(e.tm)) != 0)
            continue;
        memcpy(e.anWidths, k.anWidths, sizeof(e.anWidths));
        // The fonts in use stay; those no longer asked for go first.
        std::rotate(state.kept.begin() + i, state.kept.begin() + i + 1, state.kept.end());
        return 1;
    }
    if (!::GetCharWidth32(e.hdc, kFirstChar, kLastChar, e.anWidths))
        return -1;
    // Kept only when measured in the font the entry stands for: a font selected past CDC would
    // otherwise leave its widths under another font's name.
    if (bDescribed && ::GetCurrentObject(e.hdc, OBJ_FONT) == e.hFont)
    {
        std::unique_ptr<KeptWidths> p(new KeptWidths());
        p->lf = lf;
        p->tm = e.tm;
        memcpy(p->anWidths, e.anWidths, sizeof(e.anWidths));
        if (state.kept.size() >= kMaxKeptWidths)
            state.kept.erase(state.kept.begin());
        state.kept.push_back(std::move(p));
    }
    return 1;
}

int CGXTextMeasure::GetTextWidth(LPCTSTR psz, int nLen) const
{
    if (nLen <= 0)
        return 0;
    // A text's width is the sum of its characters' widths where nothing is added between them
    // (character spacing) or for the string as a whole (the overhang of a simulated raster font).
    FontEntry* p = m_pEntry;
    if (p != NULL && p->tm.tmOverhang == 0 && ::GetTextCharacterExtra(p->hdc) == 0)
    {
        if (p->nWidths == 0)
            p->nWidths = ReadWidths(*p);
        const unsigned char* s = (const unsigned char*)psz;
        int cx = 0, i = 0;
        for (; p->nWidths > 0 && i < nLen && s[i] >= kFirstChar && s[i] <= kLastChar; i++)
            cx += p->anWidths[s[i] - kFirstChar];
        if (i == nLen)
            return cx;
    }
    return m_pDC->GetTextExtent(psz, nLen).cx;
}
