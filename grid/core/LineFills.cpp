// Grid lines held and drawn together.
#include "grid/core/LineFills.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/KeptPens.h"

namespace
{
// One call for two lines costs as much as filling them: the pen is selected and put back, and the
// DC is asked whether a pen draws as a fill.
const size_t kFewLines = 3;

// Whether a pen of one pixel draws on pDC just the pixels a fill would: a window DC (a screen in
// colour is taken for granted: asking the device costs a tenth of a millisecond under Wine) or a
// memory DC on a bitmap in colour, whose output and attribute DC are one, in pixels, left to
// right, drawing the pen's colour as it is.
BOOL PenDrawsAsFill(CDC* pDC)
{
    HDC hDC = pDC->m_hDC;
    DWORD dwType = hDC != NULL ? ::GetObjectType(hDC) : 0;
    if (!((dwType == OBJ_DC || dwType == OBJ_MEMDC) && hDC == pDC->m_hAttribDC && !pDC->IsPrinting() &&
          ::GetMapMode(hDC) == MM_TEXT && ::GetGraphicsMode(hDC) == GM_COMPATIBLE && ::GetLayout(hDC) == 0 &&
          ::GetROP2(hDC) == R2_COPYPEN))
        return FALSE;
    BITMAP bm;
    return dwType == OBJ_DC ||
           (::GetObject(::GetCurrentObject(hDC, OBJ_BITMAP), sizeof(bm), &bm) == sizeof(bm) &&
            bm.bmBitsPixel * bm.bmPlanes > 1);
}
} // namespace

CGXLineFills::~CGXLineFills()
{
    try
    {
        Flush();
    }
    catch (...)
    {
        // No memory for the call: the pass is ending anyway.
    }
}

void CGXLineFills::Add(CDC* pDC, const CRect& rect, COLORREF cr)
{
    if (pDC != m_pDC)
    {
        Flush();
        m_pDC = pDC;
    }
    // Only plain colours are held: a fill resolves a system colour of its own.
    BOOL bLine = (rect.Width() == 1 && rect.Height() >= 1) || (rect.Height() == 1 && rect.Width() >= 1);
    if ((cr >> 24) != 0 || !bLine)
    {
        Flush();
        GXFillSolidRect(m_pDC, rect, cr);
        return;
    }
    if (!m_rects.empty() && cr != m_cr)
        Flush();
    m_cr = cr;
    m_rects.push_back(rect);
}

void CGXLineFills::Flush()
{
    if (m_rects.empty())
        return;
    // The held fills are taken out before any is drawn, and their room comes back for the next:
    // a pass flushes a few times, and each grew its list anew.
    std::vector<CRect> rects;
    rects.swap(m_rects);
    struct RoomBack
    {
        std::vector<CRect>& held;
        std::vector<CRect>& taken;
        ~RoomBack()
        {
            taken.clear();
            if (held.empty())
                held.swap(taken);
        }
    } roomBack{m_rects, rects};
    auto fillEach = [&] {
        for (const CRect& rect : rects)
            GXFillSolidRect(m_pDC, rect, m_cr);
    };
    if (rects.size() < kFewLines || !PenDrawsAsFill(m_pDC))
    {
        fillEach();
        return;
    }
    HPEN hPen = CGXKeptPens::Solid(m_cr);
    if (hPen == NULL)
    {
        fillEach();
        return;
    }
    // A line of two points leaves out its end point, as a fill ends before its right and bottom.
    m_apt.clear();
    for (const CRect& r : rects)
    {
        m_apt.push_back({r.left, r.top});
        m_apt.push_back(r.Height() == 1 ? POINT{r.right, r.top} : POINT{r.left, r.bottom});
    }
    m_anCounts.assign(rects.size(), 2);
    HGDIOBJ hOldPen = ::SelectObject(m_pDC->m_hDC, hPen);
    ::PolyPolyline(m_pDC->m_hDC, m_apt.data(), m_anCounts.data(), (DWORD)m_anCounts.size());
    ::SelectObject(m_pDC->m_hDC, hOldPen);
}
