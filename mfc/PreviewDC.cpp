// CPreviewDC: printer layout, screen output.
#include "PreviewDC.h"
#include "DCSelections.h"
#include <climits>

// Keeps two DCs in step: the attribute DC holds the mapping the view sets, and the output DC gets
// a scaled copy of it. Each mapping call changes the attribute DC first and then has
// MirrorMappingMode work out the copy afresh, so scale, offset and DCs can be set in any order.
// Until both DCs are there, nothing is copied.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() : m_nScaleNum(1), m_nScaleDen(1), m_ptOrigin(0, 0)
{
    m_bPrinting = TRUE;
}

CPreviewDC::~CPreviewDC()
{
    // Neither handle is ours: the printer DC belongs to the print dialog, the screen DC to the painter.
    ReleaseOutputDC();
    ReleaseAttribDC();
}

void CPreviewDC::SetScaleRatio(int nNum, int nDen)
{
    // A ratio without a positive numerator and denominator falls back to 1:1, which also keeps the
    // divisions below from dividing by zero.
    if (nNum < 1 || nDen < 1)
        nNum = nDen = 1;
    // Euclid's algorithm leaves the greatest common divisor in a: 600/2400 gives 600 and is stored
    // as 1/4. Small terms keep the extents in MirrorMappingMode small.
    int a = nNum, b = nDen;
    while (b != 0)
    {
        int t = a % b;
        a = b;
        b = t;
    }
    m_nScaleNum = nNum / a;
    m_nScaleDen = nDen / a;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CPoint ptOrigin)
{
    m_ptOrigin = ptOrigin;
    MirrorMappingMode();
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::MirrorMappingMode()
{
    if (m_hDC == NULL || m_hAttribDC == NULL)
        return;
    // printer device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg, then scaled
    // and moved onto the page on the screen.
    SIZE winExt, vpExt;
    POINT winOrg, vpOrg;
    ::GetWindowExtEx(m_hAttribDC, &winExt);
    ::GetViewportExtEx(m_hAttribDC, &vpExt);
    ::GetWindowOrgEx(m_hAttribDC, &winOrg);
    ::GetViewportOrgEx(m_hAttribDC, &vpOrg);
    // The scale goes into both extents, not into the viewport alone: MM_TEXT's extents are 1.
    LONGLONG wx = (LONGLONG)winExt.cx * m_nScaleDen, wy = (LONGLONG)winExt.cy * m_nScaleDen;
    // With MM_TEXT and a scale of 1/4 the window extent becomes 4 and the viewport extent 1, so
    // logical 100 lands 25 pixels from the origin.
    LONGLONG vx = (LONGLONG)vpExt.cx * m_nScaleNum, vy = (LONGLONG)vpExt.cy * m_nScaleNum;
    // GDI takes the extents as int. Halving all four together keeps the ratio of window to
    // viewport, apart from rounding.
    while (wx > INT_MAX || wx < -INT_MAX || wy > INT_MAX || wy < -INT_MAX || vx > INT_MAX || vx < -INT_MAX ||
           vy > INT_MAX || vy < -INT_MAX)
    {
        wx /= 2;
        wy /= 2;
        vx /= 2;
        vy /= 2;
    }
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, (int)wx, (int)wy, NULL);
    ::SetViewportExtEx(m_hDC, (int)vx, (int)vy, NULL);
    ::SetWindowOrgEx(m_hDC, winOrg.x, winOrg.y, NULL);
    ::SetViewportOrgEx(m_hDC, ::MulDiv(vpOrg.x, m_nScaleNum, m_nScaleDen) + m_ptOrigin.x,
                       ::MulDiv(vpOrg.y, m_nScaleNum, m_nScaleDen) + m_ptOrigin.y, NULL);
}

// The attribute DC comes second, so with both DCs present the font returned is the one it held
// before.
CFont* CPreviewDC::SelectObject(CFont* pFont)
{
    AfxCountDCSelection();
    HGDIOBJ hFont = pFont->GetSafeHandle();
    HGDIOBJ hOld = NULL;
    if (m_hDC != NULL)
        hOld = ::SelectObject(m_hDC, hFont);
    if (m_hAttribDC != NULL)
        hOld = ::SelectObject(m_hAttribDC, hFont);
    return CFont::FromHandle((HFONT)hOld);
}

// Returns the attribute DC's old mode, as the output DC is kept in MM_ANISOTROPIC.
int CPreviewDC::SetMapMode(int nMapMode)
{
    int nOld = ::SetMapMode(m_hAttribDC, nMapMode);
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    CPoint old;
    ::SetViewportOrgEx(m_hAttribDC, x, y, &old);
    MirrorMappingMode();
    return old;
}

// The offset is in printer units: at a scale of 1/4, moving by 400 shifts the screen output by 100
// pixels.
CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    CPoint old;
    ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &old);
    MirrorMappingMode();
    return old;
}

// GDI changes extents only in MM_ISOTROPIC or MM_ANISOTROPIC, so the map mode has to be set before
// this.
CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    CSize old;
    ::SetViewportExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old;
    ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    CSize old;
    ::SetWindowExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

// A larger window extent makes the output smaller: 2/1 on both axes halves it.
CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old;
    ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}
