// SECCaptionPainter: caption rectangle, fonts, gradient and title of the custom caption.
#include "uilib/frames/docking/CaptionPainter.h"
#include <algorithm>

namespace
{
const int kTextIndent = 3;
const int kPartGap = 6;
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// Decides whether CaptionRect reserves room for a close button: a window without a system menu,
// without a Close item or with that item greyed gets none. Passing FALSE to GetSystemMenu reads
// the menu without resetting it.
BOOL IsSystemMenuCloseEnabled(CWnd* pWnd)
{
    HMENU hMenu = ::GetSystemMenu(pWnd->m_hWnd, FALSE);
    if (hMenu == NULL)
        return FALSE;
    const UINT nState = ::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND);
    return nState != (UINT)-1 && !(nState & (MF_GRAYED | MF_DISABLED));
}

// Measures in the font selected at the moment, so the caller must select the right one first.
int TextWidth(CDC* pDC, const CString& str)
{
    return str.IsEmpty() ? 0 : pDC->GetTextExtent(str).cx;
}
} // namespace

// Example with a sizing frame of 4, buttons 18 wide and a border of 1: a window 400 wide with both
// boxes and an enabled Close gets left 4 and right 400 - 4 - 3 * 18 - 1 = 341.
CRect SECCaptionPainter::CaptionRect(CWnd* pWnd)
{
    const DWORD dwStyle = pWnd->GetStyle();
    CRect rectWnd;
    pWnd->GetWindowRect(&rectWnd);
    CRect rect;
    const BOOL bThick = (dwStyle & WS_THICKFRAME) != 0;
    const int cxFrame = ::GetSystemMetrics(bThick ? SM_CXSIZEFRAME : SM_CXBORDER);
    rect.left = cxFrame;
    rect.top = bThick ? ::GetSystemMetrics(SM_CYSIZEFRAME) : ::GetSystemMetrics(SM_CYBORDER) + 1;
    rect.right = rectWnd.Width() - cxFrame;
    rect.bottom = rect.top + ::GetSystemMetrics(SM_CYSIZE);
    int nButtons = 0;
    if (dwStyle & WS_SYSMENU)
    {
        nButtons = ((dwStyle & WS_MINIMIZEBOX) && (dwStyle & WS_MAXIMIZEBOX)) ? 2
                   : (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))            ? 1
                                                                              : 0;
    }
    const int nClose = IsSystemMenuCloseEnabled(pWnd) ? 1 : 0;
    rect.right -= (nButtons + nClose) * ::GetSystemMetrics(SM_CXSIZE);
    if (nButtons > 0)
        rect.right -= ::GetSystemMetrics(SM_CXBORDER);
    return rect;
}

BOOL SECCaptionPainter::CreateCaptionFont(CFont& font, BOOL bItalic)
{
    // The size member must be filled in before the call, because the system checks it.
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return FALSE;
    if (bItalic)
        ncm.lfCaptionFont.lfItalic = TRUE;
    // A CFont can hold only one font handle, so the old one goes first; this lets a caller refresh
    // the same object. When the metrics cannot be read, the function has already returned and the
    // old font stays.
    font.DeleteObject();
    return font.CreateFontIndirect(&ncm.lfCaptionFont);
}

int SECCaptionPainter::FillGradient(CDC* pDC, const CRect& rect, COLORREF clrFrom, COLORREF clrTo)
{
    const int nWidth = rect.Width();
    // A caption without width gets no gradient (the band count would be 0).
    if (nWidth <= 0)
        return 0;
    const int nBands = std::min<int>(maxGradientBands, nWidth);
    const int from[3] = {GetRValue(clrFrom), GetGValue(clrFrom), GetBValue(clrFrom)};
    const int to[3] = {GetRValue(clrTo), GetGValue(clrTo), GetBValue(clrTo)};
    int value[3], step[3];
    for (int c = 0; c < 3; ++c)
    {
        // Colour channels run in fixed point with 8 fraction bits, so small steps are not lost. A
        // channel going from 0 to 255 in 120 bands steps by 65280 / 120 = 544, that is 2.125 a
        // band.
        value[c] = from[c] << 8;
        step[c] = (to[c] - from[c]) * 256 / nBands;
    }
    const int nBandWidth = nWidth / nBands;
    for (int i = 0; i < nBands; ++i)
    {
        int rgb[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = std::min(value[c] >> 8, to[c]);
        CRect band(rect.left + i * nBandWidth, rect.top, rect.left + (i + 1) * nBandWidth, rect.bottom);
        // The last band takes what the division left over: a width of 250 gives 120 bands of 2,
        // and the last one runs from 238 to 250 instead of 240.
        if (i == nBands - 1)
            band.right = rect.right;
        pDC->FillSolidRect(&band, RGB(rgb[0], rgb[1], rgb[2]));
        for (int c = 0; c < 3; ++c)
            value[c] += step[c];
    }
    return nBands;
}

BOOL SECCaptionPainter::HasCaption(CWnd* pWnd)
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; a plain nonzero test would also
    // accept a window with just a border.
    return (pWnd->GetStyle() & WS_CAPTION) == WS_CAPTION;
}

BOOL SECCaptionPainter::Draw(CWnd* pWnd, const Caption& caption, CFont& fontItalic, CFont& fontPlain)
{
    // A frame that gave up its caption (full screen) has its client area there.
    if (!HasCaption(pWnd))
        return TRUE;
    const CRect rectCaption = CaptionRect(pWnd);
    // A window DC has its origin at the window's corner, which matches the coordinates CaptionRect
    // returns. Everything is first drawn into a bitmap and copied once, so the steps are not seen
    // on screen.
    CWindowDC dcWnd(pWnd);
    CDC dcMem;
    CBitmap bitmap;
    // Keeps the bitmap at least 1 by 1 for a caption squeezed to nothing; the copy at the end is
    // skipped then.
    const int cx = std::max<int>(rectCaption.Width(), 1), cy = std::max<int>(rectCaption.Height(), 1);
    if (!dcMem.CreateCompatibleDC(&dcWnd) || !bitmap.CreateCompatibleBitmap(&dcWnd, cx, cy))
        return FALSE;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    CRect rect(0, 0, rectCaption.Width(), rectCaption.Height());
    CRect rectText = rect;
    if (pWnd->GetStyle() & WS_SYSMENU)
    {
        const CSize cell = caption.sizeIconCell;
        // The icon belongs to the window class, so it is not destroyed here.
        HICON hIcon = (HICON)::GetClassLongPtr(pWnd->m_hWnd, cell.cx < 30 ? GCLP_HICONSM : GCLP_HICON);
        CRect rectIcon(0, 0, cell.cx, std::min<int>(cell.cy, rect.Height()));
        dcMem.FillSolidRect(&rectIcon, caption.clrIconBack);
        // Background and title start where the icon cell ends.
        rectText.left = rectIcon.right;
        rectIcon.DeflateRect(2, 1, 0, 1);
        if (hIcon != NULL)
            ::DrawIconEx(dcMem.GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, rectIcon.Width(),
                         rectIcon.Height(), 0, NULL, DI_NORMAL);
    }
    CRect rectBack(rectText.left, rect.top, rect.right, rect.bottom + 1);
    if (caption.clrFrom == caption.clrTo)
    {
        if (rectBack.Width() > 0)
            dcMem.FillSolidRect(&rectBack, caption.clrFrom);
    }
    else
        FillGradient(&dcMem, rectBack, caption.clrFrom, caption.clrTo);

    // The title: up to the first '-' in the italic font, the rest in the plain one.
    CString strText;
    pWnd->GetWindowText(strText);
    // The dash goes with the second part: "App - Doc" splits into "App " and "- Doc". A title
    // without a dash is all italic.
    const int nDash = strText.Find(_T('-'));
    const CString strFirst = nDash >= 0 ? strText.Left(nDash) : strText;
    const CString strSecond = nDash >= 0 ? strText.Mid(nDash) : CString();
    dcMem.SetBkMode(TRANSPARENT);
    dcMem.SetTextColor(caption.clrText);
    CFont* pOldFont = dcMem.SelectObject(&fontItalic);
    const int cxFirst = TextWidth(&dcMem, strFirst);
    // The least room worth giving the second part: one wide letter and the dots.
    const int cxEllipsis = TextWidth(&dcMem, CString(_T("W...")));
    dcMem.SelectObject(&fontPlain);
    const int cxSecond = TextWidth(&dcMem, strSecond);
    int x = rectText.left + kTextIndent;
    const int cxSpace = rectText.right - x;
    // With a first part of 50 and an ellipsis width of 20, the second part is drawn from 50 + 6 +
    // 20 = 76 pixels on; below that it is dropped whole.
    const BOOL bSecond = !strSecond.IsEmpty() && cxSpace >= cxFirst + kPartGap + cxEllipsis;
    const int cxTotal = cxFirst + (bSecond ? kPartGap + cxSecond : 0);
    // A title that does not fit stays at the left, so that the ellipsis cuts its end. Otherwise,
    // with x = 23, a right edge of 323 and a total of 100, centring gives 23 + 200 / 2 = 123 and
    // right alignment 222.
    if (caption.nAlign != 0 && cxSpace > cxTotal)
        x = caption.nAlign == 1 ? x + (rectText.right - cxTotal - x) / 2 : rectText.right - cxTotal - 1;
    dcMem.SelectObject(&fontItalic);
    CRect rectFirst(x, rect.top, rectText.right, rect.bottom);
    dcMem.DrawText(strFirst, &rectFirst, kTextFormat);
    if (bSecond)
    {
        dcMem.SelectObject(&fontPlain);
        CRect rectSecond(x + cxFirst + kPartGap, rect.top, rectText.right, rect.bottom);
        dcMem.DrawText(strSecond, &rectSecond, kTextFormat);
    }
    dcMem.SelectObject(pOldFont);
    if (rectCaption.Width() > 0 && rectCaption.Height() > 0)
        dcWnd.BitBlt(rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), &dcMem, 0,
                     0, SRCCOPY);
    // Deselected only after the copy, and before the bitmap's destructor runs: a bitmap still
    // selected into a DC cannot be deleted.
    dcMem.SelectObject(pOldBitmap);
    return TRUE;
}

void SECCaptionPainter::NcActivate(CFrameWnd* pFrame, BOOL bActive, BOOL& bCaptionActive)
{
    // A frame flagged to stay active ignores the requested state, but a disabled frame shows
    // inactive in every case.
    BOOL bNow = (pFrame->m_nFlags & WF_STAYACTIVE) ? TRUE : bActive;
    if (!pFrame->IsWindowEnabled())
        bNow = FALSE;
    bCaptionActive = bNow;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    // GetActiveFrame returns the frame itself when it has no active child; without this test the
    // frame would send itself WM_NCACTIVATE again.
    if (pActive != NULL && pActive != pFrame)
    {
        pActive->SendMessage(WM_NCACTIVATE, bNow);
        pActive->SendMessage(WM_NCPAINT, 1);
    }
    // Windows must not paint its own caption over ours.
    const BOOL bVisible = (pFrame->GetStyle() & WS_VISIBLE) != 0;
    // Just the style bit changes, the window is not hidden. It is put back only if it was set, or
    // a hidden frame would be marked visible.
    if (bVisible)
        pFrame->ModifyStyle(WS_VISIBLE, 0);
    // The default procedure still has to see the message, because Windows keeps its own record of
    // the active state.
    pFrame->DefWindowProc(WM_NCACTIVATE, bNow, 0);
    if (bVisible)
        pFrame->ModifyStyle(0, WS_VISIBLE);
    // A wParam of 1 stands for the whole window instead of a region handle; PaintAroundCaption
    // tells the two apart.
    pFrame->SendMessage(WM_NCPAINT, 1);
}

BOOL SECCaptionPainter::PaintAroundCaption(CWnd* pWnd)
{
    if (!HasCaption(pWnd))
    {
        pWnd->Default();
        return FALSE;
    }
    HRGN hUpdate = (HRGN)CWnd::GetCurrentMessage()->wParam;
    CRect rectCaption = CaptionRect(pWnd);
    CRect rectWnd;
    pWnd->GetWindowRect(&rectWnd);
    rectCaption.OffsetRect(rectWnd.TopLeft()); // the update region is in screen coordinates
    const BOOL bRealRegion = (UINT_PTR)hUpdate > 1;
    if (bRealRegion && !::RectInRegion(hUpdate, &rectCaption))
    {
        pWnd->Default();
        return FALSE;
    }
    // Starts as the whole window for the case without a region. A real update region is copied in,
    // not changed, since it belongs to the sender of the message.
    HRGN hRest = ::CreateRectRgnIndirect(&rectWnd);
    if (bRealRegion)
        ::CombineRgn(hRest, hUpdate, NULL, RGN_COPY);
    HRGN hCaption = ::CreateRectRgnIndirect(&rectCaption);
    ::CombineRgn(hRest, hRest, hCaption, RGN_DIFF);
    ::DeleteObject(hCaption);
    // Default() would pass on the original wParam and paint the caption too; calling the procedure
    // directly hands over the reduced region.
    pWnd->DefWindowProc(WM_NCPAINT, (WPARAM)hRest, 0);
    ::DeleteObject(hRest);
    return TRUE;
}
