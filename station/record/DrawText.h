// CDrawText: a text label drawn in its pen colour: legends of curves, bars and reference lines,
// and the axis labels.
#pragma once
#include "station/record/DrawObject.h"

class CDrawText : public CDrawObject
{
    DECLARE_SERIAL(CDrawText)

  public:
    // Construction
    CDrawText();
    CDrawText(const RECT& rect, const CString& text, COLORREF color);
    ~CDrawText() override;

    // Attributes
    const CString& GetText() const
    {
        return m_text;
    }

    // Overridables
    void Serialize(CArchive& ar) override;
    HCURSOR GetHandleCursor(int nHandle) override;
    void Draw(CDC* pDC) override;
    void MoveTo(const RECT& rect) override;
    virtual void SetFont(const LOGFONT& font, BOOL bRedraw);
    virtual void GetFont(LOGFONT& font);
    virtual void SetTextColor(COLORREF color);
    virtual void SetText(const CString& text);

  private:
    void SetDefaultFont();
    // Selects smaller fonts than m_font, each through select, while the text is wider than
    // nWidth; gives the description of the font it ended with (m_font when it kept that one).
    template <class Select> LOGFONTA ShrinkToFit(CDC* pDC, int nWidth, Select select);
    void DrawOnScreen(CDC* pDC, CRect rect);
    // The text in its colour, with its font selected.
    void PaintText(CDC* pDC, CRect& rect);

    CString m_text;
    LOGFONTA m_font;
    // The font the text was last drawn with on the screen, and the scale and width it was
    // fitted to there.
    struct SScreenFit
    {
        BOOL bKnown = FALSE;
        int nWidth = 0; // of the rectangle
        int nMapMode = 0;
        CSize window, viewport;
        LONG lfHeight = 0, lfWidth = 0;
    } m_fit;
};
