// Grid lines held and drawn together.
#include "grid/core/LineFills.h"
#include "grid/core/DrawingAndFormatting.h"

namespace
{
// One call for two lines costs as much as filling them: the pen is made, selected, put back
// and deleted.
const size_t kFewLines = 3;

// Whether a pen of one pixel draws on pDC just the pixels a fill would: a screen or memory DC
// in colour whose output and attribute DC are one, in pixels, drawing the pen's colour as it is.
BOOL PenDrawsAsFill(CDC* pDC)
{
    HDC hDC = pDC->m_hDC;
    DWORD dwType = hDC != NULL ? ::GetObjectType(hDC) : 0;
    return (dwType == OBJ_DC || dwType == OBJ_MEMDC) && hDC == pDC->m_hAttribDC && !pDC->IsPrinting() &&
           ::GetMapMode(hDC) == MM_TEXT && ::GetGraphicsMode(hDC) == GM_COMPATIBLE &&
           ::GetROP2(hDC) == R2_COPYPEN && ::GetDeviceCaps(hDC, BITSPIXEL) * ::GetDeviceCaps(hDC, PLANES) > 1;
}
} // namespace

CGXLineFills::~CGXLineFills()
{
    Flush();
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
    std::vector<CRect> rects;
    rects.swap(m_rects);
    if (rects.size() < kFewLines || !PenDrawsAsFill(m_pDC))
    {
        for (const CRect& rect : rects)
            GXFillSolidRect(m_pDC, rect, m_cr);
        return;
    }
    // A line of two points leaves out its end point, as a fill ends before its right and bottom.
    std::vector<POINT> apt;
    apt.reserve(rects.size() * 2);
    for (const CRect& r : rects)
    {
        apt.push_back({r.left, r.top});
        apt.push_back(r.Height() == 1 ? POINT{r.right, r.top} : POINT{r.left, r.bottom});
    }
    std::vector<DWORD> anCounts(rects.size(), 2);
    CPen pen(PS_SOLID, 1, m_cr);
    CPen* pOldPen = m_pDC->SelectObject(&pen);
    ::PolyPolyline(m_pDC->m_hDC, apt.data(), anCounts.data(), (DWORD)anCounts.size());
    m_pDC->SelectObject(pOldPen);
}
