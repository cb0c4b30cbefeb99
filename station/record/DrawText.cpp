// CDrawText: font, colour, printed time labels and the stream.
#include "station/record/DrawText.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawViewBase.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

IMPLEMENT_SERIAL(CDrawText, CDrawObject, 0)

using namespace archive_fields;

namespace
{
// The fonts of the texts drawn on the screen, one for each description (the labels of a page
// share theirs), kept while the program runs: never more than a few dozen.
const size_t kMaxSharedFonts = 32;

std::map<std::string, HFONT>& SharedFonts()
{
    static std::map<std::string, HFONT> s_fonts;
    return s_fonts;
}

// NULL when the font cannot be made.
HFONT SharedFont(const LOGFONTA& font)
{
    LOGFONTA key = font;
    // What follows the face name does not tell fonts apart.
    size_t nFace = strnlen(key.lfFaceName, LF_FACESIZE);
    memset(key.lfFaceName + nFace, 0, LF_FACESIZE - nFace);
    std::string strKey((const char*)&key, sizeof(key));
    std::map<std::string, HFONT>& fonts = SharedFonts();
    auto it = fonts.find(strKey);
    if (it != fonts.end())
        return it->second;
    HFONT hFont = ::CreateFontIndirectA(&key);
    if (hFont != NULL)
        fonts.emplace(strKey, hFont);
    return hFont;
}

// Called while none of them is selected: texts of many sizes make many fonts.
void TrimSharedFonts()
{
    std::map<std::string, HFONT>& fonts = SharedFonts();
    if (fonts.size() <= kMaxSharedFonts)
        return;
    for (auto& entry : fonts)
        ::DeleteObject(entry.second);
    fonts.clear();
}
} // namespace

CDrawText::CDrawText()
{
    SetDefaultFont();
}

CDrawText::CDrawText(const RECT& rect, const CString& text, COLORREF color) : CDrawObject(rect), m_text(text)
{
    SetDefaultFont();
    m_logpen.lopnColor = color;
}

CDrawText::~CDrawText()
{
}

void CDrawText::SetDefaultFont()
{
    memset(&m_font, 0, sizeof(m_font));
    lstrcpyA(m_font.lfFaceName, "Arial");
    m_font.lfHeight = -14;
}

void CDrawText::Serialize(CArchive& ar)
{
    CDrawObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_text;
        Store(ar, m_font);
        StoreEnd(ar);
    }
    else
    {
        ar >> m_text;
        Load(ar, m_font);
        m_fit.bKnown = FALSE;
        SkipEnd(ar);
    }
}

HCURSOR CDrawText::GetHandleCursor(int)
{
    return ::LoadCursor(NULL, IDC_ARROW);
}

void CDrawText::Draw(CDC* pDC)
{
    CRect rect = m_position;
    int from, to;
    if (GetPrintSlice(pDC, from, to))
    {
        CDrawViewBase* pView = GetDrawnFor();
        if (pView != NULL && pView->IsTimeLabel(this))
        {
            if (!(from <= rect.left && rect.right < to))
                return;
            rect.OffsetRect(60 - from, 0);
        }
    }
    if (!pDC->IsPrinting())
    {
        DrawOnScreen(pDC, rect);
        return;
    }
    SDrawTools tools;
    if (!SelectTools(pDC, tools))
        return;
    CFont font;
    if (font.CreateFontIndirect(&m_font))
    {
        CFont* pOldFont = pDC->SelectObject(&font);
        ShrinkToFit(pDC, std::abs(rect.Width()), [&](const LOGFONTA& smaller) {
            CFont fitted;
            if (!fitted.CreateFontIndirect(&smaller))
                return FALSE;
            pDC->SelectObject(&fitted);
            font.DeleteObject();
            font.Attach(fitted.Detach());
            return TRUE;
        });
        PaintText(pDC, rect);
        pDC->SelectObject(pOldFont);
    }
    RestoreTools(pDC, tools);
}

void CDrawText::PaintText(CDC* pDC, CRect& rect)
{
    COLORREF oldColor = pDC->SetTextColor(m_logpen.lopnColor);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_text, &rect, 0);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(oldColor);
}

// A repaint of a long recording fitted to the window covers hundreds of axis labels: on the
// screen they share their fonts and remember the font they were fitted with, instead of making
// fonts for each label at each repaint.
void CDrawText::DrawOnScreen(CDC* pDC, CRect rect)
{
    // The text is clipped to its rectangle: where that covers no pixel, nothing is drawn.
    CRect device = rect;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    if (device.IsRectEmpty())
        return;
    SDrawTools tools;
    if (!SelectTools(pDC, tools))
        return;
    TrimSharedFonts();
    if (HFONT hFont = SharedFont(m_font))
    {
        CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(hFont));
        SScreenFit now;
        now.bKnown = TRUE;
        now.nWidth = std::abs(rect.Width());
        now.nMapMode = pDC->GetMapMode();
        now.window = pDC->GetWindowExt();
        now.viewport = pDC->GetViewportExt();
        LOGFONTA fitted = m_font;
        if (m_fit.bKnown && m_fit.nWidth == now.nWidth && m_fit.nMapMode == now.nMapMode &&
            m_fit.window == now.window && m_fit.viewport == now.viewport)
        {
            fitted.lfHeight = m_fit.lfHeight;
            fitted.lfWidth = m_fit.lfWidth;
        }
        else
            fitted = ShrinkToFit(pDC, now.nWidth, [&](const LOGFONTA& smaller) {
                HFONT hSmaller = SharedFont(smaller);
                if (hSmaller != NULL)
                    pDC->SelectObject(CFont::FromHandle(hSmaller));
                return hSmaller != NULL;
            });
        if (HFONT hFitted = SharedFont(fitted))
        {
            pDC->SelectObject(CFont::FromHandle(hFitted));
            now.lfHeight = fitted.lfHeight;
            now.lfWidth = fitted.lfWidth;
            m_fit = now;
            PaintText(pDC, rect);
        }
        pDC->SelectObject(pOldFont);
    }
    RestoreTools(pDC, tools);
}

// A printed page's x-scale is wider than its y-scale, so a label that fits its rectangle on the
// screen outgrows it on paper: a smaller font keeps it whole where the rectangle would cut it.
// Smaller, not narrower: the printer draws a font at its own width whatever width was asked.
template <class Select> LOGFONTA CDrawText::ShrinkToFit(CDC* pDC, int nWidth, Select select)
{
    LOGFONTA selected = m_font;
    int nExtent = pDC->GetTextExtent(m_text).cx;
    if (nWidth <= 0 || nExtent <= nWidth)
        return selected;
    TEXTMETRIC tm;
    if (!pDC->GetTextMetrics(&tm))
        return selected;
    // The character height the font has now, whichever way its height was asked for.
    const LONG nHeight = tm.tmHeight - tm.tmInternalLeading;
    if (nHeight <= 0)
        return selected;
    LOGFONTA smaller = m_font;
    for (LONG nTry = std::max<LONG>(1, MulDiv(nHeight, nWidth, nExtent)); nTry > 0; nTry--)
    {
        smaller.lfHeight = -nTry;
        smaller.lfWidth = MulDiv(m_font.lfWidth, nTry, nHeight);
        if (!select(smaller))
            return selected;
        selected = smaller;
        if (pDC->GetTextExtent(m_text).cx <= nWidth)
            return selected;
    }
    return selected;
}

void CDrawText::MoveTo(const RECT& rect)
{
    m_position = rect;
}

void CDrawText::SetFont(const LOGFONT& font, BOOL bRedraw)
{
    m_font = font;
    m_fit.bKnown = FALSE;
    if (bRedraw)
        Invalidate();
}

void CDrawText::GetFont(LOGFONT& font)
{
    font = m_font;
}

void CDrawText::SetTextColor(COLORREF color)
{
    m_logpen.lopnColor = color;
}

void CDrawText::SetText(const CString& text)
{
    m_text = text;
    m_fit.bKnown = FALSE;
    Invalidate();
}
