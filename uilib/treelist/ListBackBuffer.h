// SECListBackBuffer: the off-screen picture a list or tree paints into on the screen, kept from
// paint to paint. Under Wine a fresh DC with a bitmap of the page for every paint, and the fonts
// selected into it afresh (each selection asks X for the display's font defaults), cost more than
// painting the rows; the kept DC keeps its bitmap and the label font selected (the list releases
// the font when it is given another). The picture lies at the window's own pixel positions, so
// what a paint leaves in it stays where the screen shows it until that area is painted again.
#pragma once
#include "afxwin.h"

class SECListBackBuffer
{
  public:
    SECListBackBuffer() = default;
    ~SECListBackBuffer();
    SECListBackBuffer(const SECListBackBuffer&) = delete;
    SECListBackBuffer& operator=(const SECListBackBuffer&) = delete;

    // The buffer standing for rect (logical coordinates) of a window DC, or NULL when it cannot
    // serve that DC (a memory or printer DC, another mapping mode, a pass already using it).
    CDC* Begin(CDC* pTarget, const CRect& rect);
    // Copies what was drawn since Begin to the target's rectangle.
    void End();
    // Puts the DC's first font back, so that the fonts it kept can be deleted.
    void ReleaseFont();
    CDC* GetBufferDC()
    {
        return &m_dc;
    }
    // Changes whenever the picture is lost (a new, larger bitmap).
    UINT GetGeneration() const
    {
        return m_nGeneration;
    }

  private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = NULL;
    HGDIOBJ m_hFirstFont = NULL;
    CSize m_size{0, 0};
    UINT m_nGeneration = 0;
    CDC* m_pTarget = NULL;
    CRect m_rcDevice{0, 0, 0, 0}; // the rectangle in the target's pixels
};
