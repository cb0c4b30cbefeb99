// The memory bitmap of the buffered paint, kept between paints.
#include "grid/core/PaintBuffer.h"
#include "ThreadObject.h"
#include <algorithm>
#include <cstring>

CGXPaintBuffer::~CGXPaintBuffer()
{
    Free();
}

void CGXPaintBuffer::Free()
{
    if (m_dc.GetSafeHdc() != NULL)
    {
        if (m_pOldBitmap != NULL)
            m_dc.SelectObject(m_pOldBitmap);
        m_dc.DeleteDC();
    }
    m_pOldBitmap = NULL;
    m_font.DeleteObject();
    m_bitmap.DeleteObject();
    m_cx = m_cy = m_nBits = 0;
    m_bSection = FALSE;
}

// A section of the device's colour depth when it has 32 bits: drawing into it takes none of the
// window system's round trips that a device bitmap costs on every font selection.
BOOL CGXPaintBuffer::CreateBitmap(CDC* pDC, int cx, int cy)
{
    if (pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) == 32)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        HBITMAP hbm = ::CreateDIBSection(pDC->GetSafeHdc(), &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
        if (hbm != NULL)
            return m_bSection = m_bitmap.Attach(hbm);
    }
    return m_bitmap.CreateCompatibleBitmap(pDC, cx, cy);
}

CDC* CGXPaintBuffer::Acquire(CDC* pDC, int cx, int cy)
{
    if (m_bInUse || cx <= 0 || cy <= 0)
        return NULL;
    // A device bitmap is only compatible with devices of its own colour depth. A window DC
    // answers its depth slowly here (as long as painting a score of cells), so a section big
    // enough is used without asking.
    BOOL bBigEnough = m_dc.GetSafeHdc() != NULL && cx <= m_cx && cy <= m_cy;
    int nBits =
        bBigEnough && m_bSection ? m_nBits : pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES);
    if (!bBigEnough || nBits != m_nBits)
    {
        int cxNew = std::max(cx, m_nBits == nBits ? m_cx : 0),
            cyNew = std::max(cy, m_nBits == nBits ? m_cy : 0);
        Free();
        if (!m_dc.CreateCompatibleDC(pDC))
            return NULL;
        if (!CreateBitmap(pDC, cxNew, cyNew))
        {
            m_dc.DeleteDC();
            return NULL;
        }
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_cx = cxNew;
        m_cy = cyNew;
        m_nBits = nBits;
    }
    m_bInUse = TRUE;
    return &m_dc;
}

void CGXPaintBuffer::Release()
{
    if (!m_bInUse)
        return;
    ResetState();
    m_bInUse = FALSE;
}

// What a paint may have changed, set back one by one: each of these costs next to nothing,
// where a RestoreDC selects the font again.
void CGXPaintBuffer::ResetState()
{
    HDC hDC = m_dc.GetSafeHdc();
    ::AbortPath(hDC);
    ::SelectClipRgn(hDC, NULL);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetViewportOrgEx(hDC, 0, 0, NULL);
    ::SetWindowOrgEx(hDC, 0, 0, NULL);
    ::SetBrushOrgEx(hDC, 0, 0, NULL);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetBkColor(hDC, RGB(255, 255, 255));
    ::SetBkMode(hDC, OPAQUE);
    ::SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::SetROP2(hDC, R2_COPYPEN);
    ::SetPolyFillMode(hDC, ALTERNATE);
    ::SetStretchBltMode(hDC, BLACKONWHITE);
    ::SelectPalette(hDC, (HPALETTE)::GetStockObject(DEFAULT_PALETTE), FALSE);
    ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    ::SelectObject(hDC, ::GetStockObject(WHITE_BRUSH));
    // The font: a paint's font is deleted with its grid's cache, so the buffer keeps a copy.
    HGDIOBJ hFont = ::GetCurrentObject(hDC, OBJ_FONT);
    if (hFont == m_font.GetSafeHandle())
        return;
    LOGFONT lf;
    CFont font;
    if (hFont == ::GetStockObject(SYSTEM_FONT) || ::GetObject(hFont, sizeof(lf), &lf) != sizeof(lf) ||
        !font.CreateFontIndirect(&lf))
    {
        ::SelectObject(hDC, ::GetStockObject(SYSTEM_FONT));
        m_font.DeleteObject();
        return;
    }
    ::SelectObject(hDC, font.GetSafeHandle());
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
}

CGXPaintBuffer* CGXPaintBuffer::ForThread()
{
    return &CThreadObject<CGXPaintBuffer>::Get();
}
