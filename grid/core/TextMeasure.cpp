// Text metrics and widths kept for a paint.
#include "grid/core/TextMeasure.h"
#include "DCSelections.h"
#include <memory>
#include <vector>

namespace
{
const int kFirstChar = 0x20, kLastChar = 0x7E;
// A paint draws in a few fonts; one that uses more asks the system for the rest.
const size_t kMaxFonts = 16;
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
struct MeasureState
{
    int nDepth = 0;
    std::vector<std::unique_ptr<CGXTextMeasure::FontEntry>> entries;
    // The font the system last named as selected into hLastDC, and the count of selections
    // through CDC then: each cell asks the font of the DC, which costs a call into the system.
    HDC hLastDC = NULL;
    HGDIOBJ hLastFont = NULL;
    ULONG nLastSelections = 0;
};

void WINAPI DeleteState(void* p)
{
    delete (MeasureState*)p;
}

// The calling thread's state, in a fiber-local slot: a thread_local costs a lock on every use, and
// every cell asks.
MeasureState& ThreadState()
{
    static const DWORD s_nSlot = ::FlsAlloc(DeleteState);
    if (s_nSlot == FLS_OUT_OF_INDEXES)
    {
        static thread_local MeasureState state;
        return state;
    }
    MeasureState* p = (MeasureState*)::FlsGetValue(s_nSlot);
    if (p == NULL)
    {
        p = new MeasureState;
        ::FlsSetValue(s_nSlot, p);
    }
    return *p;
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
            p->nWidths = ::GetCharWidth32(p->hdc, kFirstChar, kLastChar, p->anWidths) ? 1 : -1;
        const unsigned char* s = (const unsigned char*)psz;
        int cx = 0, i = 0;
        for (; p->nWidths > 0 && i < nLen && s[i] >= kFirstChar && s[i] <= kLastChar; i++)
            cx += p->anWidths[s[i] - kFirstChar];
        if (i == nLen)
            return cx;
    }
    return m_pDC->GetTextExtent(psz, nLen).cx;
}
