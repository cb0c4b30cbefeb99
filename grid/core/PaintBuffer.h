// The memory bitmap the buffered paint of every grid of a thread draws into, kept from one paint
// to the next: a screen-sized bitmap made anew for each paint costs as much as painting a quarter
// of the cells. Owned by the thread's paints; a paint nested in another gets a bitmap of its own.
// Between paints the DC keeps a font of its own like the last paint's, so that a paint in the
// same font selects none: a font selection, or a RestoreDC that makes one, costs as much as
// drawing a cell.
#pragma once
#include "afxwin.h"

class CGXPaintBuffer
{
  public:
    CGXPaintBuffer() = default;
    CGXPaintBuffer(const CGXPaintBuffer&) = delete;
    CGXPaintBuffer& operator=(const CGXPaintBuffer&) = delete;
    ~CGXPaintBuffer();

    // A memory DC compatible with pDC holding a bitmap of at least cx x cy pixels, in the DC's
    // default state but for its font; NULL when the bitmap cannot be had.
    CDC* Acquire(CDC* pDC, int cx, int cy);
    void Release();

    // The buffer of the calling thread, free for one paint at a time.
    static CGXPaintBuffer* ForThread();

  private:
    BOOL CreateBitmap(CDC* pDC, int cx, int cy);
    void Free();
    // Back to the default state, the current font kept as a font of the buffer's own.
    void ResetState();

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = NULL;
    int m_cx = 0, m_cy = 0, m_nBits = 0;
    BOOL m_bSection = FALSE; // a section copies to a device of any colour depth
    CFont m_font;            // selected between paints; the paints' fonts go with their grids' caches
    BOOL m_bInUse = FALSE;
};
