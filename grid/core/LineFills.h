// Grid lines one pixel wide, drawn as fills, held while the grid draws nothing else and then given
// to the DC in one call: each call to the system costs about as much as drawing a line, and a
// column of headers painted alone has a line for each of its rows.
#pragma once
#include "afxwin.h"
#include <vector>

class CGXLineFills
{
  public:
    CGXLineFills() = default;
    CGXLineFills(const CGXLineFills&) = delete;
    CGXLineFills& operator=(const CGXLineFills&) = delete;
    // What is still held is drawn: a pass that ends without drawing it loses no line.
    ~CGXLineFills();

    // A fill of rect, one pixel high or wide, in cr on pDC, drawn after those held.
    void Add(CDC* pDC, const CRect& rect, COLORREF cr);
    // Draws what is held: three or more in one call where a line of one pixel covers just the
    // pixels of the fill, otherwise each filled as before.
    void Flush();

  private:
    CDC* m_pDC = NULL;
    COLORREF m_cr = 0;
    std::vector<CRect> m_rects;
    // The points and counts of one call, their room kept from one flush to the next.
    std::vector<POINT> m_apt;
    std::vector<DWORD> m_anCounts;
};
