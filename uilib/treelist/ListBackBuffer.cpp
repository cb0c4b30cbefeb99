/*
 * Lends a persistent memory DC for painting and copies the result to the window. Begin checks the
 * target, grows the bitmap if needed and gives the DC the target's origins, so callers draw with
 * unchanged coordinates; End copies the rectangle and frees the buffer for the next Begin. The
 * target must stay valid between the two.
 */
#include "ListBackBuffer.h"
#include <algorithm>

SECListBackBuffer::~SECListBackBuffer()
{
    ReleaseFont();
    // A bitmap cannot be deleted while selected, and m_bitmap is destroyed before m_dc, so the
    // first bitmap goes back in here.
    if (m_dc.m_hDC != NULL && m_hOldBitmap != NULL)
        ::SelectObject(m_dc.m_hDC, m_hOldBitmap);
}

void SECListBackBuffer::ReleaseFont()
{
    if (m_dc.m_hDC != NULL && ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT) != m_hFirstFont)
        ::SelectObject(m_dc.m_hDC, m_hFirstFont);
}

CDC* SECListBackBuffer::Begin(CDC* pTarget, const CRect& rect)
{
    if (m_pTarget != NULL || pTarget == NULL || pTarget->m_hDC == NULL || pTarget->IsPrinting() ||
        ::GetObjectType(pTarget->m_hDC) != OBJ_DC || pTarget->GetMapMode() != MM_TEXT || rect.IsRectEmpty())
        return NULL;
    CPoint ptViewport = pTarget->GetViewportOrg(), ptWindow = pTarget->GetWindowOrg();
    m_rcDevice = rect;
    m_rcDevice.OffsetRect(ptViewport - ptWindow);
    // The bitmap starts at device 0,0 and has no pixels for negative positions.
    if (m_rcDevice.left < 0 || m_rcDevice.top < 0)
        return NULL;
    if (m_dc.m_hDC == NULL)
    {
        if (!m_dc.CreateCompatibleDC(pTarget))
            return NULL;
        m_hFirstFont = ::GetCurrentObject(m_dc.m_hDC, OBJ_FONT);
    }
    // The bitmap only grows; a new one loses the picture.
    if (m_rcDevice.right > m_size.cx || m_rcDevice.bottom > m_size.cy)
    {
        CSize size(std::max((int)m_size.cx, (int)m_rcDevice.right),
                   std::max((int)m_size.cy, (int)m_rcDevice.bottom));
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(pTarget, size.cx, size.cy))
            return NULL;
        HGDIOBJ hOld = ::SelectObject(m_dc.m_hDC, bitmap.m_hObject);
        // Only the DC's original bitmap is remembered; later selections return our own previous
        // one, which is deleted next.
        if (m_hOldBitmap == NULL)
            m_hOldBitmap = hOld;
        m_bitmap.DeleteObject();
        m_bitmap.Attach(bitmap.Detach());
        m_size = size;
        ++m_nGeneration;
    }
    ::SelectClipRgn(m_dc.m_hDC, NULL);
    ::SetWindowOrgEx(m_dc.m_hDC, ptWindow.x, ptWindow.y, NULL);
    ::SetViewportOrgEx(m_dc.m_hDC, ptViewport.x, ptViewport.y, NULL);
    m_pTarget = pTarget;
    return &m_dc;
}

void SECListBackBuffer::End()
{
    if (m_pTarget == NULL)
        return;
    HDC hTarget = m_pTarget->m_hDC;
    // The origins undo the shift made in Begin: with a viewport origin of 5, logical 20 lies at
    // device 25 and is copied back to 20.
    CPoint ptViewport = m_pTarget->GetViewportOrg(), ptWindow = m_pTarget->GetWindowOrg();
    // The target's logical coordinates of its device rectangle, copied from the same pixels.
    ::SelectClipRgn(m_dc.m_hDC, NULL);
    ::SetViewportOrgEx(m_dc.m_hDC, 0, 0, NULL);
    ::SetWindowOrgEx(m_dc.m_hDC, 0, 0, NULL);
    ::BitBlt(hTarget, m_rcDevice.left - ptViewport.x + ptWindow.x, m_rcDevice.top - ptViewport.y + ptWindow.y,
             m_rcDevice.Width(), m_rcDevice.Height(), m_dc.m_hDC, m_rcDevice.left, m_rcDevice.top, SRCCOPY);
    m_pTarget = NULL;
}
