// The rich edit cell: streaming values in and out, the editing window over the current cell,
// inactive cells rendered through a hidden window, and keys and typing.
#include "grid/controls/RichEditCtrl.h"
#include "grid/controls/ControlActivation.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/FontFaceTable.h"
#include "grid/core/Properties.h"
#include "ClientDC.h"
#include <algorithm>

// Edits and draws cells whose value is RTF, using one editing window and hidden child windows that
// render, convert to plain text and measure. Init streams the cell's value into the editing
// window, typing and pasting change it there, and Store streams it back out as RTF and writes it
// to the grid. Plain text coming from outside goes through WrapPlainText first. Draw either places
// the editing window over the active current cell or paints the value through the renderer. The
// static s_bDrawing is shared by drawing, mouse and key handling to hold back row resizing, and
// the windows are created on first need.
IMPLEMENT_DYNAMIC(CGXRichEditCtrl, CRichEditCtrl)
GX_IMPLEMENT_CONTROL(CGXRichEditCtrl, CGXControl)

BEGIN_MESSAGE_MAP(CGXRichEditCtrl, CRichEditCtrl)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KEYUP()
ON_WM_SYSCHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_ERASEBKGND()
ON_WM_DEADCHAR()
ON_WM_SYSDEADCHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_NOTIFY_REFLECT(EN_REQUESTRESIZE, OnRequestResize)
ON_NOTIFY(EN_REQUESTRESIZE, 0, OnMeasured)
END_MESSAGE_MAP()

BOOL CGXRichEditCtrl::s_bDrawing = FALSE;

namespace
{
BOOL IsKeyDown(int nVirtKey)
{
    // The high bit means the key is down; the low bit is only the toggle state and must be masked
    // out.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Carries one transfer through the callbacks' cookie: pIn and nPos are used when reading in, pOut
// when writing out. It lives on the caller's stack, which works because the stream calls return
// only when the transfer is over.
struct StreamState
{
    const CString* pIn;
    int nPos;
    CString* pOut;
};

DWORD CALLBACK StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    StreamState* p = (StreamState*)dwCookie;
    // Hands over at most what is left. A value of 10 characters with a 4096-byte buffer gives 10
    // on the first call and 0 on the next, which ends the stream. Characters are counted as bytes,
    // so this relies on one-byte characters.
    LONG n = std::min<LONG>(cb, p->pIn->GetLength() - p->nPos);
    memcpy(pbBuff, (LPCTSTR)*p->pIn + p->nPos, n);
    p->nPos += n;
    *pcb = n;
    // Zero means no error; any other result would abort the transfer.
    return 0;
}

DWORD CALLBACK StreamOutCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    // The buffer has no terminating zero, so each chunk is appended by its length; a long value
    // arrives in several calls.
    StreamState* p = (StreamState*)dwCookie;
    *p->pOut += CString((LPCSTR)pbBuff, cb);
    *pcb = cb;
    return 0;
}

// Where the auxiliary windows wait, out of sight.
const CRect s_rectOffScreen(30000, 30000, 30100, 30100);

// The background a rich edit window gets for a cell: a patterned interior cannot be given to
// the window and becomes white.
COLORREF CellBackColor(const CGXStyle& style, BOOL bBlackWhite)
{
    const CGXCellBrush& brush = style.GetInterior();
    if (bBlackWhite || brush.GetStyle() == BS_PATTERN)
        return RGB(255, 255, 255);
    return brush.GetBackColorValue();
}
} // namespace

CGXRichEditCtrl::CGXRichEditCtrl(CGXGridCore* pGrid, UINT nID) : CGXControl(pGrid), m_nID(nID)
{
}

CGXRichEditCtrl::~CGXRichEditCtrl()
{
    // The auxiliary windows are children of this window, so they are destroyed before it.
    for (CRichEditCtrl* pWnd : {&m_wndRenderer, &m_wndConverter, &m_wndMeasurer, &m_wndFormats})
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->DestroyWindow();
    if (HasWindow())
        DestroyWindow();
}

// Turns plain text into an RTF group. The text is cut before it is escaped, so the limit counts
// plain characters and can neither split an escape nor lose the closing brace; a limit of 0 means
// none. For example, a{b followed by CR LF becomes {a\{b\par }, the CR being skipped so that the
// pair makes one paragraph.
CString CGXRichEditCtrl::WrapPlainText(const CString& strText, int nMaxLength)
{
    CString strCut = nMaxLength > 0 && strText.GetLength() > nMaxLength ? strText.Left(nMaxLength) : strText;
    CString strResult = _T("{");
    for (int i = 0; i < strCut.GetLength(); i++)
    {
        // Unsigned, or characters from 0x80 up would be negative and miss the hex branch below.
        unsigned char c = (unsigned char)strCut[i];
        if (c == '\\' || c == '{' || c == '}')
        {
            strResult += '\\';
            strResult += (char)c;
        }
        else if (c == '\r' && i + 1 < strCut.GetLength() && strCut[i + 1] == '\n')
            continue;
        else if (c == '\n' || c == '\r')
            strResult += _T("\\par ");
        else if (c >= 0x80)
        {
            CString strHex;
            // Byte 0xE9, for example, is written as \'e9, which keeps the RTF within 7-bit
            // characters.
            strHex.Format(_T("\\'%02x"), c);
            strResult += strHex;
        }
        else
            strResult += (char)c;
    }
    return strResult + _T("}");
}

// A leading brace marks the value as RTF and it is streamed as it stands; other text is wrapped
// without a length limit. An empty value simply clears the window.
void CGXRichEditCtrl::StreamInValue(CRichEditCtrl& wnd, const CString& strValue)
{
    // Wine's rich edit shows nothing for text that is not RTF.
    CString strRtf = strValue.IsEmpty() || strValue[0] == '{' ? strValue : WrapPlainText(strValue, 0);
    if (strRtf.IsEmpty())
    {
        wnd.SetWindowText(_T(""));
        return;
    }
    StreamState state = {&strRtf, 0, NULL};
    EDITSTREAM es = {(DWORD_PTR)&state, 0, StreamInCallback};
    wnd.StreamIn(SF_RTF, es);
}

// Gives the RTF with its formatting, the form kept in the cell. The displayed characters alone
// come from GetWindowText instead.
CString CGXRichEditCtrl::StreamOutValue(CRichEditCtrl& wnd)
{
    CString strOut;
    StreamState state = {NULL, 0, &strOut};
    EDITSTREAM es = {(DWORD_PTR)&state, 0, StreamOutCallback};
    wnd.StreamOut(SF_RTF, es);
    return strOut;
}

void CGXRichEditCtrl::StreamInWithStyle(CRichEditCtrl& wnd, const CString& strValue, const CGXStyle& style)
{
    PARAFORMAT pf;
    CHARFORMAT cf;
    StyleToFormats(pf, cf, style);
    // The window is emptied and given the cell's formats before the text arrives, so text without
    // formatting of its own takes the cell's. A zero mask means the style sets nothing of that
    // kind.
    wnd.SetWindowText(_T(""));
    if (cf.dwMask != 0)
        wnd.SetDefaultCharFormat(cf);
    if (pf.dwMask != 0)
        wnd.SetParaFormat(pf);
    StreamInValue(wnd, strValue);
}

void CGXRichEditCtrl::Load(CRichEditCtrl& wnd, CString& strCache, const CString& strValue,
                           const CGXStyle& style)
{
    // Spares the hidden windows a new parse when they already hold this value. An empty window is
    // loaded again even when the strings match, which also covers the first use, when cache and
    // value may both be empty.
    if (strCache == strValue && wnd.GetTextLength() > 0)
        return;
    StreamInWithStyle(wnd, strValue, style);
    strCache = strValue;
}

int CGXRichEditCtrl::MaxLength(const CGXStyle& style) const
{
    // 0 stands for no limit, and WrapPlainText and HandleText both read it that way.
    return style.GetInclude(CGXStyle::ibMaxLength) ? style.GetMaxLength() : 0;
}

// -- Windows -----------------------------------------------------------------------------------

CRuntimeClass* CGXRichEditCtrl::GetWndRuntimeClass()
{
    return GetRuntimeClass();
}

CWnd* CGXRichEditCtrl::GetWndPtr() const
{
    return const_cast<CGXRichEditCtrl*>(this);
}

BOOL CGXRichEditCtrl::CreateWindows()
{
    CWnd* pGridWnd = GetGridWnd();
    if (pGridWnd == NULL || pGridWnd->GetSafeHwnd() == NULL || !CRichEditCtrl::LoadLibrary())
        return FALSE;
    // The editing window comes first because the auxiliary windows are created as its children, so
    // their notifications arrive here. None of the windows is visible at first.
    if (!CreateEx(0, _T("RICHEDIT"), NULL, WS_CHILD | ES_MULTILINE, CRect(0, 0, 10, 10), pGridWnd, 0))
        return FALSE;
    for (CRichEditCtrl* pWnd : {&m_wndRenderer, &m_wndConverter, &m_wndMeasurer, &m_wndFormats})
        pWnd->CreateEx(0, _T("RICHEDIT"), NULL,
                       WS_CHILD | ES_MULTILINE | (pWnd == &m_wndMeasurer ? 0 : WS_BORDER), s_rectOffScreen,
                       this, 0);
    return TRUE;
}

void CGXRichEditCtrl::SetActive(BOOL bActive)
{
    // Without a window the control cannot become active; such a request ends in the branch below
    // like a deactivation and returns the focus to the grid.
    m_bActive = bActive && HasWindow();
    if (!m_bActive)
        GiveFocusToGrid(m_hWnd);
}

BOOL CGXRichEditCtrl::IsActive()
{
    return m_bActive;
}

void CGXRichEditCtrl::SetModify(BOOL bModified)
{
    // The modified flag is kept by the edit window itself. Without a window there is no flag,
    // GetModify answers FALSE and Store has nothing to write.
    if (HasWindow())
        CRichEditCtrl::SetModify(bModified);
}

BOOL CGXRichEditCtrl::GetModify()
{
    return HasWindow() ? CRichEditCtrl::GetModify() : FALSE;
}

void CGXRichEditCtrl::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl::Init(nRow, nCol);
    if (!HasWindow() && !CreateWindows())
        return;
    const CGXStyle& style = LoadStyle();
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Bit 4 of the activation flags starts editing as soon as the cell becomes current, provided
    // BeginEditing agrees.
    if (pParam != NULL && (pParam->m_wActivateFlags & 4) && BeginEditing())
        SetActive(TRUE);
    StreamInWithStyle(*this, style.GetInclude(CGXStyle::ibValue) ? style.GetValue() : CString(), style);
    // Everything is selected, so a character typed into the window replaces the whole text.
    SetSel(0, -1);
    // Must follow the streaming, which may itself mark the window as modified; Store would then
    // write back a cell the user never changed.
    SetModify(FALSE);
    // The lowest height to which OnRequestResize may shrink the row again.
    m_nInitialRowHeight = m_bShrinkBack ? m_pGrid->GetRowHeight(nRow) : 0;
}

void CGXRichEditCtrl::Hide()
{
    if (!HasWindow() || !IsWindowVisible())
        return;
    // Hiding a window that has the focus makes it lose it, which leads to OnKillFocus and the
    // grid; the grid's lock is held meanwhile.
    CGXFlagScope lock(m_pGrid->m_bLockFocusHandler);
    ShowWindow(SW_HIDE);
}

// -- Values ------------------------------------------------------------------------------------

void CGXRichEditCtrl::SetValue(LPCTSTR pszRawValue)
{
    if (HasWindow())
        StreamInValue(*this, pszRawValue != NULL ? CString(pszRawValue) : CString());
}

BOOL CGXRichEditCtrl::GetValue(CString& strResult)
{
    if (!m_bInit)
        return FALSE;
    // While active the window is ahead of the cell, so its current RTF is returned; otherwise the
    // style's value is.
    if (m_bActive && HasWindow())
        strResult = StreamOutValue(*this);
    else
        strResult = LoadStyle().GetValue();
    return TRUE;
}

BOOL CGXRichEditCtrl::GetCurrentText(CString& strResult)
{
    // The plain-text counterpart of GetValue. It returns TRUE even before Init, with an empty
    // string.
    strResult.Empty();
    if (m_bActive && HasWindow())
        GetWindowText(strResult);
    else if (m_bInit)
        FormatValueText(strResult, m_nRow, m_nCol, NULL, LoadStyle());
    return TRUE;
}

void CGXRichEditCtrl::SetCurrentText(const CString& str)
{
    if (!m_bInit || !HasWindow())
        return;
    // Activation comes before validation, so a refused text leaves the window's content as it was
    // but the cell active.
    if (!m_bActive)
        SetActive(TRUE);
    if (!ValidateText(str))
        return;
    StreamInValue(*this, WrapPlainText(str, MaxLength(LoadStyle())));
    // Set after the streaming, so that Store sees a change to write.
    SetModify(TRUE);
    NotifyModified();
}

// Gets plain text out of RTF by loading it into the hidden converter window and reading that
// window's text. A raw value, when given, takes the place of the style's; with neither, the result
// is empty and FALSE is returned.
BOOL CGXRichEditCtrl::FormatValueText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue,
                                      const CGXStyle& style)
{
    strResult.Empty();
    if (pszRawValue == NULL && !style.GetInclude(CGXStyle::ibValue))
        return FALSE;
    CString strValue = pszRawValue != NULL ? CString(pszRawValue) : style.GetValue();
    if (m_wndConverter.GetSafeHwnd() == NULL && !HasWindow() && !CreateWindows())
        return FALSE;
    Load(m_wndConverter, m_strConverterValue, strValue, style);
    m_wndConverter.GetWindowText(strResult);
    return TRUE;
}

BOOL CGXRichEditCtrl::PrepareStoreText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    // Expects plain text: RTF passed in here would have its braces and backslashes escaped and
    // show up as literal characters.
    strText = WrapPlainText(strText, MaxLength(style));
    return TRUE;
}

BOOL CGXRichEditCtrl::StoreTextInCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags,
                                      const CGXStyle* pStyle)
{
    CGXStyle* pScratch = NULL;
    // A caller's style is only read. One composed here is handed back to the grid below, whether
    // or not the store is allowed.
    if (pStyle == NULL)
    {
        pScratch = m_pGrid->CreateStyle();
        m_pGrid->ComposeStyleRowCol(nRow, nCol, pScratch);
        pStyle = pScratch;
    }
    CString strValue = pszText != NULL ? pszText : "";
    // Read-only state, of the grid or of the cell, blocks the write only while the grid protects
    // read-only cells. The text is wrapped last, and only when the write may go ahead.
    BOOL bOk =
        !(m_pGrid->GetParam()->m_bProtectReadOnly &&
          (m_pGrid->IsReadOnly() || (pStyle->GetInclude(CGXStyle::ibReadOnly) && pStyle->GetReadOnly()))) &&
        PrepareStoreText(strValue, nRow, nCol, *pStyle);
    if (pScratch != NULL)
        m_pGrid->RecycleStyle(pScratch);
    if (!bOk)
        CGXCellWriteGate::NoteRefused(m_pGrid);
    // The value is not cut again: that would cut off its closing brace.
    return bOk && m_pGrid->SetValueRange(CGXCellRange(nRow, nCol), strValue, gxOverride, 0, flags);
}

BOOL CGXRichEditCtrl::Store()
{
    // Nothing loaded or nothing changed counts as success.
    if (m_pStyle == NULL || !GetModify())
        return TRUE;
    // The RTF is copied out before editing ends and the held style is freed. It goes to the grid
    // directly, not through PrepareStoreText, which would escape it a second time.
    CString strValue = StreamOutValue(*this);
    SetActive(FALSE);
    FreeStyle(TRUE);
    return m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol), strValue, gxOverride, 0, GX_INVALIDATE);
}

BOOL CGXRichEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only changes in the editing window while it is active count as edits, so filling the window
    // of an inactive cell is not reported as one.
    if (!m_bActive || !HasWindow() || (HWND)lParam != m_hWnd || HIWORD(wParam) != EN_CHANGE)
        return FALSE;
    NotifyModified();
    return TRUE;
}

// -- Drawing -----------------------------------------------------------------------------------

int CGXRichEditCtrl::FrameMargin()
{
    // Half the system's frame width, at least 2: a frame of 8 gives 4, a frame of 3 gives 2.
    return std::max(2, ::GetSystemMetrics(SM_CXFRAME) / 2);
}

CRect CGXRichEditCtrl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXControl::GetCellRect(nRow, nCol, rectItem, pStyle);
    int n = FrameMargin();
    rect.left += n;
    rect.right -= n / 2;
    return rect;
}

CSize CGXRichEditCtrl::AddBorders(CSize size, const CGXStyle& style)
{
    int n = FrameMargin();
    // Must match what GetCellRect takes away. With a margin of 4 it cuts 4 on the left and 2 on
    // the right, and 6 is added back here; a mismatch would make sized cells too narrow or too
    // wide for their text.
    size.cx += n + n / 2;
    return CGXControl::AddBorders(size, style);
}

void CGXRichEditCtrl::RenderInactive(CDC* pDC, const CRect& rectText, const CGXStyle& style,
                                     const CString& strValue)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    // Black and white applies to printing only; the screen keeps the cell's colors.
    BOOL bBlackWhite = m_pGrid->IsPrinting() && pProps != NULL && pProps->GetBlackWhite();
    COLORREF rgbBack = CellBackColor(style, bBlackWhite);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : style.GetTextColorValue());
    pDC->SetBkColor(rgbBack);
    Load(m_wndRenderer, m_strRendererValue, strValue, style);
    m_wndRenderer.SetBackgroundColor(FALSE, rgbBack);

    // A printer's logical units are the screen's pixels: the rich text is laid out for the
    // screen and the context maps it to the printer's resolution.
    BOOL bPrinter = pDC->IsPrinting() && pDC->m_hDC == pDC->m_hAttribDC;
    int nLogX, nLogY, nOldMapMode = 0;
    CSize sizeOldWindow, sizeOldViewport;
    if (bPrinter)
    {
        CGXFontFaceTable* pTable = GXGetFontFaceTable();
        nLogX = pTable->GetHorzResolution();
        nLogY = pTable->GetVertResolution();
        // The mapping mode has to be set first, since fixed modes such as MM_TEXT ignore the
        // extents. With a 96 dpi screen and a 600 dpi printer, 96 logical units then cover 600
        // device pixels, one inch on both.
        nOldMapMode = pDC->SetMapMode(MM_ANISOTROPIC);
        sizeOldWindow = pDC->SetWindowExt(nLogX, nLogY);
        sizeOldViewport = pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    }
    else
    {
        nLogX = pDC->GetDeviceCaps(LOGPIXELSX);
        nLogY = pDC->GetDeviceCaps(LOGPIXELSY);
    }
    // FormatRange takes its rectangles in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips,
    // so a left edge of 10 becomes 150. The lower bound of 1 prevents a division by zero.
    int nTwipsX = 1440 / std::max(1, nLogX), nTwipsY = 1440 / std::max(1, nLogY);
    CRect rectPage = m_pGrid->GetDrawingRect();
    FORMATRANGE fr = {};
    fr.hdc = pDC->GetSafeHdc();
    // Text is measured on the attribute context where there is one, since it can differ from the
    // output context.
    fr.hdcTarget = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : fr.hdc;
    fr.rc = CRect(rectText.left * nTwipsX, rectText.top * nTwipsY, rectText.right * nTwipsX,
                  rectText.bottom * nTwipsY);
    fr.rcPage = CRect(rectPage.left * nTwipsX, rectPage.top * nTwipsY, rectPage.right * nTwipsX,
                      rectPage.bottom * nTwipsY);
    fr.chrg.cpMin = 0;
    // A range from 0 to -1 covers the whole text.
    fr.chrg.cpMax = -1;
    // A NULL range releases the formatting data the control caches for a device. It is done
    // before, so nothing from an earlier context is reused, and again afterwards.
    m_wndRenderer.FormatRange(NULL, FALSE);
    long nDone = m_wndRenderer.FormatRange(&fr, TRUE);
    m_wndRenderer.FormatRange(NULL, FALSE);
    if (nDone <= 0 && m_wndRenderer.GetTextLength() > 0)
    {
        // Wine formats nothing here; the hidden window's own painting of the text rectangle
        // (in screen pixels) is copied instead, scaled by the context's mapping.
        int cx = rectText.Width(), cy = rectText.Height();
        // The window takes the size of the text rectangle, so its lines wrap at the same width and
        // the copy needs no scaling of its own.
        m_wndRenderer.SetWindowPos(NULL, s_rectOffScreen.left, s_rectOffScreen.top, cx, cy,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        CClientDC dcScreen(NULL);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        dcMem.FillSolidRect(0, 0, cx, cy, rgbBack);
        m_wndRenderer.SendMessage(WM_PRINTCLIENT, (WPARAM)dcMem.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        pDC->StretchBlt(rectText.left, rectText.top, cx, cy, &dcMem, 0, 0, cx, cy, SRCCOPY);
        // The bitmap is declared after dcMem and so destroyed before it; it must be deselected by
        // then.
        dcMem.SelectObject(pOld);
    }
    if (bPrinter)
    {
        // The old mode goes back before the extents, because they only take effect in a mode that
        // allows them to be set.
        pDC->SetMapMode(nOldMapMode);
        pDC->SetWindowExt(sizeOldWindow);
        pDC->SetViewportExt(sizeOldViewport);
    }
}

void CGXRichEditCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle)
{
    // Remembered for OnRequestResize, which changes row heights only when this is set.
    m_bAutoGrow = style.GetInclude(CGXStyle::ibAutoSize) && style.GetAutoSize();
    m_pGrid->DrawBrushRect(pDC, rect, style.GetInterior());
    // The editing window is used only for the active current cell on the screen. When printing,
    // that cell too is painted like an inactive one, from the style passed in.
    if (!(m_bActive && HasWindow() && !m_pGrid->IsPrinting() && m_pGrid->IsCurrentCell(nRow, nCol) &&
          IsInitAt(nRow, nCol)))
    {
        CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        CRect rectText = GetCellRect(nRow, nCol, rect, &style);
        // With no room or no value, the background and the base drawing above are enough, and no
        // window needs to be created.
        if (rectText.Width() < 2 || rectText.Height() < 2 || !style.GetInclude(CGXStyle::ibValue) ||
            style.GetValue().IsEmpty())
            return;
        if (m_wndRenderer.GetSafeHwnd() == NULL && !HasWindow() && !CreateWindows())
            return;
        RenderInactive(pDC, rectText, style, style.GetValue());
        return;
    }

    // The editing window over the current cell; its own moves ask for no resizing.
    CGXFlagScope drawing(s_bDrawing);
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    CRect rectText = GetCellRect(nRow, nCol, rect, &style);
    SetWindowPos(&CWnd::wndTop, rectText.left, rectText.top, rectText.Width(), rectText.Height(),
                 SWP_NOACTIVATE);
    SetBackgroundColor(FALSE, CellBackColor(style, FALSE));
    // When output and attribute contexts differ, lines break as on the attribute device. The line
    // width is in twips: 200 pixels at 96 dpi give 200 * 1440 / 96 = 3000.
    if (pDC->m_hAttribDC == NULL || pDC->m_hDC == pDC->m_hAttribDC)
        SetTargetDevice(NULL, 0);
    else
        SetTargetDevice(pDC->m_hAttribDC,
                        rectText.Width() * 1440 / std::max(1, GXGetFontFaceTable()->GetHorzResolution()));
    SetEventMask(m_dwEventMask);
    // Replaces the whole option set, so the Enter setting of the previous cell does not linger.
    // OnKeyDown and OnChar read ECO_WANTRETURN back to decide who gets Enter.
    SetOptions(ECOOP_SET, m_dwEditOptions | (style.GetAllowEnter() ? ECO_WANTRETURN : 0));
    // Follows SetOptions, since the option set being replaced there includes the read-only option.
    SetReadOnly(IsReadOnly());
    TakeFocusFromGrid(this);
    SendMessage(EM_SCROLL, SB_PAGEUP);
    SendMessage(EM_SCROLLCARET);
    LimitText(MaxLength(style));
    ShowWindow(SW_SHOWNA);
    // Keeps whatever is painted later through this context from covering the editing window.
    pDC->ExcludeClipRect(&rectText);
    QueueGridRect(rectText);
}

// -- Sizes -------------------------------------------------------------------------------------

CSize CGXRichEditCtrl::CalcSize(CDC*, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*, BOOL)
{
    if (m_wndMeasurer.GetSafeHwnd() == NULL && !HasWindow() && !CreateWindows())
        return CSize(0, 0);
    CGXCellRange range(nRow, nCol);
    // A cell covering several columns is measured at their combined width; otherwise the range is
    // set back to the single cell.
    if (m_pGrid->GetCoveredCellsRowCol(nRow, nCol, range) == NULL)
        range = CGXCellRange(nRow, nCol);
    CRect rectCell(0, 0, m_pGrid->SumColWidths(range.left, range.right), m_pGrid->GetRowHeight(nRow));
    CRect rectText = GetCellRect(nRow, nCol, rectCell, &style);
    // The measurer is shown for a moment below, so it is moved out of sight first.
    rectText.OffsetRect(s_rectOffScreen.TopLeft());
    m_wndMeasurer.MoveWindow(rectText, FALSE);
    m_wndMeasurer.SetTargetDevice(NULL, 0);
    m_wndMeasurer.SetEventMask(ENM_REQUESTRESIZE);
    Load(m_wndMeasurer, m_strMeasurerValue,
         style.GetInclude(CGXStyle::ibValue) ? style.GetValue() : CString(), style);
    // Cleared so that a missing answer gives an empty size instead of the previous cell's.
    m_rectRequested.SetRectEmpty();
    {
        // RequestResize sends its notification before it returns, and OnMeasured accepts the
        // rectangle only while this flag is set.
        CGXFlagScope measuring(m_bMeasuring);
        m_wndMeasurer.ShowWindow(SW_SHOWNA);
        m_wndMeasurer.RequestResize();
        m_wndMeasurer.ShowWindow(SW_HIDE);
    }
    return AddBorders(CSize(m_rectRequested.Width(), m_rectRequested.Height() + 1), style);
}

void CGXRichEditCtrl::OnMeasured(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The auxiliary windows share the control ID 0, so only the window handle tells which one is
    // reporting.
    if (m_bMeasuring && pNMHDR->hwndFrom == m_wndMeasurer.GetSafeHwnd())
        m_rectRequested = ((REQRESIZE*)pNMHDR)->rc;
}

void CGXRichEditCtrl::OnRequestResize(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Row heights follow the text only in an active, auto-sizing current cell, and not while Draw
    // or a mouse click is moving things.
    if (s_bDrawing || !m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol) || !m_bAutoGrow || !m_bActive)
        return;
    CRect rectRequested = ((REQRESIZE*)pNMHDR)->rc;
    const CGXStyle& style = LoadStyle();
    int nNeeded = AddBorders(rectRequested.Size(), style).cy;
    CGXCellRange range(m_nRow, m_nCol);
    // In a merged cell the other rows already give part of the height. With three rows of 20 and
    // 75 needed, 75 - (60 - 20) leaves 35 for this row.
    if (m_pGrid->GetCoveredCellsRowCol(m_nRow, m_nCol, range) != NULL && range.bottom > range.top)
        nNeeded -= m_pGrid->SumRowHeights(range.top, range.bottom) - m_pGrid->GetRowHeight(m_nRow);
    int nHeight = m_pGrid->GetRowHeight(m_nRow);
    if (nNeeded > nHeight)
    {
        // No higher than the grid shows below its frozen rows.
        int nAvail = m_pGrid->GetDrawingRect().Height() - m_pGrid->SumRowHeights(0, m_pGrid->GetFrozenRows());
        // With 370 pixels available, a need of 500 becomes 370. The row's present height is the
        // lower bound, so this branch never shrinks a row that is already taller.
        nNeeded = std::min(nNeeded, std::max(nHeight, nAvail));
        if (nNeeded > nHeight)
        {
            m_pGrid->SetRowHeight(m_nRow, m_nRow, nNeeded, NULL, GX_UPDATENOW);
            m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW);
        }
    }
    else if (nNeeded < nHeight && m_bShrinkBack)
    {
        // Shrinks with the text but not below the height found by Init: from 50 with 20 at the
        // start, a need of 35 gives 35 and a need of 10 gives 20.
        int nNew = std::max(nNeeded, m_nInitialRowHeight);
        if (nNew != nHeight)
            m_pGrid->SetRowHeight(m_nRow, m_nRow, nNew, NULL, GX_UPDATENOW);
    }
}

// -- Keys and typing ---------------------------------------------------------------------------

void CGXRichEditCtrl::ActivateWithCaretAtEnd()
{
    SetActive(TRUE);
    long nLen = GetTextLength();
    SetSel(nLen, nLen);
}

// Handles keys that arrive while the editing window is not taking them itself: Home and End open
// the cell with the caret at that end, Delete empties it. FALSE leaves the key to the caller, as
// for Ctrl combinations.
BOOL CGXRichEditCtrl::KeyDown(UINT, UINT nChar, UINT)
{
    if (!HasWindow() || IsKeyDown(VK_CONTROL))
        return FALSE;
    switch (nChar)
    {
    case VK_END:
    case VK_HOME:
        if (!GXActivateForKey(this))
            return FALSE;
        SetSel(nChar == VK_END ? GetTextLength() : 0, nChar == VK_END ? GetTextLength() : 0);
        break;
    case VK_DELETE:
        if (!BeginClearingByDelete())
            return FALSE;
        SetActive(TRUE);
        SetCurrentText(_T(""));
        break;
    default:
        return FALSE;
    }
    GXShowActiveCell(this);
    return TRUE;
}

BOOL CGXRichEditCtrl::HandleChar(UINT, UINT nChar, UINT)
{
    // Control characters and 127 are not text; letting them through would replace the cell's
    // content with an invisible character.
    if (!HasWindow() || nChar < 32 || nChar == 127)
        return FALSE;
    TCHAR sz[2] = {(TCHAR)nChar, 0};
    return HandleText(sz);
}

// Takes text typed while the grid has the focus. An active cell gets it appended, an inactive one
// starts editing with it as the new content.
BOOL CGXRichEditCtrl::HandleText(LPCTSTR pszText)
{
    if (!HasWindow() || IsReadOnly())
        return FALSE;
    if (m_bActive)
    {
        // Typed while the grid has the focus: the text goes to the end.
        long nLen = GetTextLength();
        SetSel(nLen, nLen);
        CString strText;
        GetWindowText(strText);
        int nMax = MaxLength(LoadStyle());
        // Text that would exceed the limit is refused whole: with a limit of 10 and 8 characters
        // present, 3 more change nothing. The inactive path below cuts to the limit instead.
        if ((nMax > 0 && strText.GetLength() + (int)strlen(pszText) > nMax) ||
            !ValidateText(strText + pszText))
            return FALSE;
        ReplaceSel(pszText);
        return TRUE;
    }
    if (!ValidateText(pszText) || !BeginEditing())
        return FALSE;
    // Loads the cell only if the control is not already set up for it, and before streaming, since
    // Init would overwrite the typed text.
    if (!IsInitAt(m_nRow, m_nCol))
        Init(m_nRow, m_nCol);
    // What the cell held is replaced by the typed text.
    SetActive(TRUE);
    StreamInValue(*this, WrapPlainText(pszText, MaxLength(LoadStyle())));
    ActivateWithCaretAtEnd();
    SetModify(TRUE);
    NotifyModified();
    Refresh();
    return TRUE;
}

void CGXRichEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A modifier pressed alone is left to the window, without scrolling the cell into view.
    if (nChar == VK_CONTROL || nChar == VK_SHIFT)
    {
        Default();
        return;
    }
    // OnLButtonDown leaves this flag set. Left on, it would make OnRequestResize ignore the growth
    // that typing causes.
    s_bDrawing = FALSE;
    m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW);
    BOOL bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    CHARRANGE cr;
    GetSel(cr);
    BOOL bSelection = cr.cpMax > cr.cpMin;
    if (nChar == VK_INSERT && bShift)
    {
        Paste();
        return;
    }
    // Ctrl+Insert copies and Shift+Delete cuts, both only with a selection; without one the key
    // goes on to the switch below.
    if ((nChar == VK_INSERT && bCtrl && bSelection) || (nChar == VK_DELETE && bShift && bSelection))
    {
        if (nChar == VK_INSERT)
            Copy();
        else
            Cut();
        return;
    }
    long nLine = LineFromChar(cr.cpMin);
    BOOL bToGrid;
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
    case VK_ESCAPE:
        bToGrid = TRUE;
        break;
    case VK_RETURN:
        // Enter goes to the grid unless Ctrl is down or the cell accepts line breaks.
        bToGrid = !bCtrl && !(GetOptions() & ECO_WANTRETURN);
        break;
    case VK_LEFT:
        // An arrow key leaves the cell only when the caret can go no further in that direction;
        // with Ctrl it stays in the text.
        bToGrid = !bCtrl && cr.cpMin == 0 && cr.cpMax == 0;
        break;
    case VK_RIGHT:
        bToGrid = !bCtrl && cr.cpMin >= GetTextLength();
        break;
    case VK_UP:
        bToGrid = !bCtrl && nLine == 0;
        break;
    case VK_DOWN:
        bToGrid = !bCtrl && nLine + 1 >= GetLineCount();
        break;
    case 'C':
    case 'V':
    case 'X':
        // Copied, pasted and cut as characters (below), not by the window's own keys.
        if (bCtrl)
        {
            m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
            return;
        }
        bToGrid = FALSE;
        break;
    default:
        bToGrid = nChar >= VK_F1 && nChar <= VK_F24;
        break;
    }
    // A key meant for the grid still reaches the edit window when the grid does not use it.
    if (!bToGrid || !m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags))
        Default();
}

void CGXRichEditCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bInit || !m_bActive || (GetStyle() & ES_READONLY) || (nChar == VK_BACK && nRepCnt == 0))
        return;
    if (nChar == 13 && !(GetOptions() & ECO_WANTRETURN))
        return;
    // Ctrl+letter arrives as the letter's position in the alphabet, so these codes are handled
    // before the check for printable characters.
    switch (nChar)
    {
    case 3: // Ctrl+C
        Copy();
        return;
    case 22: // Ctrl+V
        Paste();
        return;
    case 24: // Ctrl+X
        Cut();
        return;
    }
    if (nChar >= 32)
    {
        CString strText;
        GetWindowText(strText);
        CHARRANGE cr;
        GetSel(cr);
        char sz[2] = {(char)nChar, 0};
        // Builds the text as it would be after the key: "abcd" with positions 1 to 3 selected and
        // x typed gives "axd". Validating that before Default means a refused character never
        // reaches the window.
        CString strNew = strText.Left(cr.cpMin) + sz + strText.Mid(cr.cpMax);
        if (!ValidateText(strNew))
        {
            OnInvalidText(sz);
            return;
        }
    }
    Default();
    // The grid hears of the character after the window has taken it, the reverse of
    // KeyToGridFirst.
    m_pGrid->ProcessKeyMessage(this, WM_CHAR, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::KeyToGridFirst(UINT nMessage, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Default passes on the message now being handled, so this may be called only from the handler
    // of that same message.
    if (!m_pGrid->ProcessKeyMessage(this, nMessage, nChar, nRepCnt, nFlags))
        Default();
}

void CGXRichEditCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_KEYUP, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_DEADCHAR, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_SYSKEYDOWN, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_SYSKEYUP, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_SYSCHAR, nChar, nRepCnt, nFlags);
}

void CGXRichEditCtrl::OnSysDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyToGridFirst(WM_SYSDEADCHAR, nChar, nRepCnt, nFlags);
}

BOOL CGXRichEditCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // White lies under the interior brush and is all that shows before Init. Returning TRUE tells
    // Windows that the background needs no further erasing.
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    if (m_bInit)
        m_pGrid->DrawBrushRect(pDC, rect, LoadStyle().GetInterior());
    return TRUE;
}

// -- Mouse -------------------------------------------------------------------------------------

BOOL CGXRichEditCtrl::ActivateByClick(UINT nFlags, CPoint pt, BOOL bChildTook)
{
    if (!m_bActive)
    {
        // A cell that may not be edited is not activated, and the click is not passed to the
        // window.
        if (!HasWindow() || !BeginEditing())
            return FALSE;
        if (!IsInitAt(m_nRow, m_nCol))
            Init(m_nRow, m_nCol);
        SetActive(TRUE);
        Refresh();
    }
    // A click already taken by a child button only activates the cell; sent on to the text, it
    // would also move the caret.
    if (bChildTook)
        return TRUE;
    // Drops the selection of the whole text made by Init.
    SetSel(0, 0);
    CWnd* pGridWnd = GetGridWnd();
    if (pGridWnd != NULL)
    {
        // Repaints now so that Draw has put the editing window over the cell; the point is then
        // mapped into the window's final position.
        pGridWnd->UpdateWindow();
        pGridWnd->MapWindowPoints(this, &pt, 1);
    }
    CGXFlagScope drawing(s_bDrawing);
    // The click went to the grid, so it is repeated for the editing window to set the caret under
    // the mouse; the button-up that follows ends the drag it would start.
    SendMessage(WM_LBUTTONDOWN, nFlags | MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessage(WM_LBUTTONUP, nFlags & ~MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

BOOL CGXRichEditCtrl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // The three lowest activation bits let a single click open the cell. Without them, or with the
    // right button down, the base class handles the click.
    if ((nFlags & MK_RBUTTON) || pParam == NULL || (pParam->m_wActivateFlags & 7) == 0)
        return CGXControl::LButtonUp(nFlags, pt, nHitState);
    // Read before the base class handles the button-up, which may let go of the pressed child.
    BOOL bChildTook = GetActiveChild() != NULL;
    CGXControl::LButtonUp(nFlags, pt, nHitState);
    return ActivateByClick(nFlags, pt, bChildTook);
}

BOOL CGXRichEditCtrl::LButtonDblClk(UINT nFlags, CPoint pt)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Bit 8 lets a double click open the cell; one that is already active leaves it to the base
    // class.
    if (m_bActive || pParam == NULL || !(pParam->m_wActivateFlags & 8))
        return CGXControl::LButtonDblClk(nFlags, pt);
    return ActivateByClick(nFlags, pt, FALSE);
}

void CGXRichEditCtrl::OnLButtonDown(UINT, CPoint)
{
    // Holds back row resizing from the click on, so the row does not change height under the
    // mouse; the next key in OnKeyDown lifts it.
    s_bDrawing = TRUE;
    Default();
}

void CGXRichEditCtrl::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CGXRichEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CRichEditCtrl::OnKillFocus(pNewWnd);
    NotifyGridKillFocus(pNewWnd);
}

UINT CGXRichEditCtrl::OnGetDlgCode()
{
    // In a dialog, Tab, the arrows, Enter and Escape would otherwise be used for moving between
    // controls and never reach OnKeyDown.
    return (UINT)Default() | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}
