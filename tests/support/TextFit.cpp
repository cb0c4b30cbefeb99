/*
 * Measures a live control's text and the space the control leaves for it, so that a test can tell
 * whether the text would be cut off. Each kind of control has its own function, which reads the
 * window's text and font and returns both extents in a TextRoom; buttons and tool tips share
 * LineExtent for the one-line measurement. ShowsWhole chooses between the edit and the static
 * measurement by window class and passes the result to FitsItsRoom, which turns it into a test
 * result naming both sizes. Nothing is kept between calls.
 */
#include "TextFit.h"
#include <algorithm>
#include <commctrl.h>
#include <string>

namespace testing_support
{

TextRoom StaticTextRoom(HWND hStatic)
{
    TextRoom result;
    CRect client;
    ::GetClientRect(hStatic, &client);
    result.room = client.Size();
    const int nLength = ::GetWindowTextLengthA(hStatic);
    // GetWindowTextA also writes a terminating null, so the buffer holds one character more than
    // the text. With empty text there is still one byte to write to.
    std::string text((size_t)nLength + 1, '\0');
    ::GetWindowTextA(hStatic, &text[0], nLength + 1);
    text.resize((size_t)nLength);
    const DWORD dwStyle = (DWORD)::GetWindowLongA(hStatic, GWL_STYLE);
    // DT_CALCRECT makes DrawText compute the rectangle without drawing anything on the control.
    UINT nFormat = DT_CALCRECT | DT_EXPANDTABS;
    switch (dwStyle & SS_TYPEMASK)
    {
    case SS_SIMPLE:
        nFormat |= DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        nFormat |= DT_WORDBREAK;
        break;
    }
    // Without this style an ampersand marks a mnemonic and takes no width, so "A&B" measures like
    // "AB".
    if (dwStyle & SS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    HDC hDC = ::GetDC(hStatic);
    ::SendMessageA(::GetParent(hStatic), WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hStatic);
    if (HFONT hFont = (HFONT)::SendMessageA(hStatic, WM_GETFONT, 0, 0))
        ::SelectObject(hDC, hFont);
    // With DT_WORDBREAK this width is where lines wrap and the height grows with them. A single
    // word wider than the client area widens the rectangle instead, so either dimension can be the
    // one that does not fit.
    CRect extent(0, 0, client.Width(), 0);
    ::DrawTextA(hDC, text.c_str(), nLength, &extent, nFormat);
    ::ReleaseDC(hStatic, hDC);
    result.text = extent.Size();
    return result;
}

TextRoom EditTextRoom(HWND hEdit)
{
    TextRoom result;
    CRect format;
    ::SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&format);
    result.room = format.Size();
    const int nLength = ::GetWindowTextLengthA(hEdit);
    std::string text((size_t)nLength + 1, '\0');
    ::GetWindowTextA(hEdit, &text[0], nLength + 1);
    HDC hDC = ::GetDC(hEdit);
    HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)::SendMessageA(hEdit, WM_GETFONT, 0, 0));
    // This call measures ampersands as ordinary characters, which matches an edit control: it has
    // no mnemonics.
    SIZE extent = {};
    ::GetTextExtentPoint32A(hDC, text.c_str(), nLength, &extent);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hEdit, hDC);
    result.text = extent;
    return result;
}

namespace
{
std::string WindowText(HWND hWnd)
{
    // Takes at most 511 characters and the terminator; longer text is measured cut off.
    char text[512] = "";
    ::SendMessageA(hWnd, WM_GETTEXT, sizeof text, (LPARAM)text);
    return text;
}

// One line of text in the window's own font, measured as DrawText lays it out.
CSize LineExtent(HWND hWnd, const std::string& text, UINT nFormat)
{
    HDC hDC = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)::SendMessageA(hWnd, WM_GETFONT, 0, 0));
    CRect extent(0, 0, 0, 0);
    ::DrawTextA(hDC, text.c_str(), (int)text.size(), &extent, nFormat | DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    return extent.Size();
}
// How far one line of text in the window's own font reaches when drawn from the left edge, to
// its last pixel, whatever width it measures.
int InkWidth(HWND hWnd, const std::string& text, UINT nFormat)
{
    const CSize measured = LineExtent(hWnd, text, nFormat);
    // The bitmap is larger than the measured text so that overhanging glyphs still land on it: 50
    // x 13 measured gives 71 x 17.
    const int cx = measured.cx + measured.cy + 8, cy = measured.cy + 4;
    HDC hScreen = ::GetDC(hWnd);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the window's DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    HGDIOBJ hOldFont = ::SelectObject(hDC, (HFONT)::SendMessageA(hWnd, WM_GETFONT, 0, 0));
    RECT all = {0, 0, cx, cy};
    ::FillRect(hDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextA(hDC, text.c_str(), (int)text.size(), &all, nFormat | DT_SINGLELINE | DT_NOCLIP);
    int nWidth = 0;
    // Columns run left to right, so the last assignment comes from the rightmost column with ink.
    // Blank text leaves 0.
    for (int x = 0; x < cx; x++)
        for (int y = 0; y < cy; y++)
            if (::GetPixel(hDC, x, y) != RGB(255, 255, 255))
                nWidth = x + 1;
    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(hWnd, hScreen);
    return nWidth;
}
} // namespace

TextRoom ButtonTextRoom(HWND hButton)
{
    TextRoom result;
    CRect client;
    ::GetClientRect(hButton, &client);
    // Its 3-D frame, and as much again between the frame and the text at either end.
    client.DeflateRect(2 * ::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    result.room = client.Size();
    result.text = LineExtent(hButton, WindowText(hButton), 0);
    return result;
}

TextRoom ToolTipTextRoom(HWND hTip)
{
    TextRoom result;
    CRect client, margin;
    ::GetClientRect(hTip, &client);
    ::SendMessageA(hTip, TTM_GETMARGIN, 0, (LPARAM)&margin);
    // The control keeps two pixels between its margins and its text on either side.
    const int kTextBorder = 2;
    client.DeflateRect(margin.left + kTextBorder, margin.top, margin.right + kTextBorder, margin.bottom);
    result.room = client.Size();
    const bool bNoPrefix = (::GetWindowLongA(hTip, GWL_STYLE) & TTS_NOPREFIX) != 0;
    result.text = LineExtent(hTip, WindowText(hTip), bNoPrefix ? DT_NOPREFIX : 0);
    // As wide as the text draws: a last glyph may reach beyond the width the text measures.
    result.text.cx =
        std::max<LONG>(result.text.cx, InkWidth(hTip, WindowText(hTip), bNoPrefix ? DT_NOPREFIX : 0));
    return result;
}

::testing::AssertionResult FitsItsRoom(const TextRoom& fit, const std::string& text)
{
    if (fit.Fits())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" needs " << fit.text.cx << " x " << fit.text.cy
                                         << ", has " << fit.room.cx << " x " << fit.room.cy;
}

::testing::AssertionResult ShowsWhole(HWND hControl)
{
    char szClass[16] = "";
    ::GetClassNameA(hControl, szClass, sizeof szClass);
    // Used for the failure message alone; the measuring functions read the text themselves.
    char text[256] = "";
    ::GetWindowTextA(hControl, text, sizeof text);
    return FitsItsRoom(lstrcmpiA(szClass, "Edit") == 0 ? EditTextRoom(hControl) : StaticTextRoom(hControl),
                       text);
}

} // namespace testing_support
