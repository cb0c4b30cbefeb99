// Measures texts in the font selected into a DC. While a Scope lives (a paint holds its fonts that
// long), the metrics of each font and DC and the widths of its printable ASCII characters are asked
// of the system once and kept, instead of once or twice per cell; the widths of a font outlive the
// scope, for the same font on the same device. Outside a Scope, or on a DC that maps, transforms or
// spaces what it draws, every question goes to the system. Kept per thread.
// Text justification (SetTextJustification) is DC state the kept widths cannot see: a caller that
// justifies must measure with the DC itself, not through this class. Neither can they see a font
// selected or a state restored with ::SelectObject or ::RestoreDC on the DC's handle while the
// scope lives: that goes through CDC.
#pragma once
#include "afxwin.h"

class CGXTextMeasure
{
  public:
    // Keeps what was asked until the outermost scope ends.
    class Scope
    {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Construction: for the font selected into the DC now.
    explicit CGXTextMeasure(CDC* pDC);
    CGXTextMeasure(const CGXTextMeasure&) = delete;
    CGXTextMeasure& operator=(const CGXTextMeasure&) = delete;

    // Operations
    // As GetTextMetrics gives them.
    const TEXTMETRIC& GetTextMetrics() const
    {
        return m_tm;
    }
    // As GetTextExtent gives it.
    int GetTextWidth(LPCTSTR psz, int nLen) const;

    // Implementation
    struct FontEntry;

  private:
    CDC* m_pDC;
    TEXTMETRIC m_tm;
    FontEntry* m_pEntry = NULL; // kept by the scope, or NULL
};
