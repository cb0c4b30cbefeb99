// The edit control: its cell-control side (binding, storing, keys that reach it through the grid)
// and its window side (keys and characters while the window edits the cell).
#include "grid/core/EditControl.h"
#include "grid/core/AppData.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/Font.h"
#include "grid/core/GridComponents.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridCore.h"
#include "GridIds.h"
#include "ClientDC.h"
#include <mbstring.h>
#include <algorithm>
#include <vector>

// Edits a grid cell's text through a child edit window that is created hidden, laid over the cell
// while it is being edited and read back when the cell is stored. Init binds the control to a cell
// and fills the window, SetActive switches between drawing and editing, UpdateEditWindow places
// the window, and Store writes its text to the grid. Keys arrive through KeyDown and HandleChar
// when the grid passes them on, or through OnKeyDown and OnChar when the window has the focus.
// Both ways check a text with ValidateText before it goes in. Most methods depend on m_bInit,
// m_bActive and HasWindow together, so a cell has to be bound before it can be edited.
IMPLEMENT_DYNAMIC(CGXEditControl, CEdit)
GX_IMPLEMENT_CONTROL(CGXEditControl, CGXStatic)

BOOL CGXEditControl::s_bComposing = FALSE;

BEGIN_MESSAGE_MAP(CGXEditControl, CEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYUP()
ON_WM_LBUTTONDOWN()
ON_WM_STYLECHANGED()
ON_MESSAGE(WM_IME_STARTCOMPOSITION, OnImeStartComposition)
ON_MESSAGE(WM_IME_ENDCOMPOSITION, OnImeEndComposition)
END_MESSAGE_MAP()

namespace
{
// The high bit of the key state tells whether the key is down; the low bit is its toggle state and
// is masked out. GetKeyState answers for the message being handled, not for the keyboard at this
// instant.
BOOL IsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Number-format codes whose cells take typed numbers as numbers.
const UINT s_anNumericFormats[] = {1, 2, 3, 4, 5, 23, 28};

// Window-style bits that an edit window takes only at creation.
const DWORD s_dwCreationBits = ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | ES_CENTER | ES_RIGHT;
} // namespace

// No window is made here. Init creates it the first time a cell is bound, so a control that never
// gets a cell costs no window handle.
CGXEditControl::CGXEditControl(CGXGridCore* pGrid, UINT nID)
    : CGXStatic(pGrid), m_nID(nID), m_rgbHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

// The window goes while the object is still a complete CGXEditControl. Left to the CWnd
// destructor, its last messages would no longer reach this class's handlers.
CGXEditControl::~CGXEditControl()
{
    if (HasWindow())
        DestroyWindow();
}

CRuntimeClass* CGXEditControl::GetWndRuntimeClass()
{
    return GetRuntimeClass();
}

CWnd* CGXEditControl::GetWndPtr() const
{
    return const_cast<CGXEditControl*>(this);
}

// -- Binding and activation --------------------------------------------------------------------

void CGXEditControl::SetActive(BOOL bActive)
{
    // Activating without a window falls through to the deactivating part below, so a call never
    // sets m_bActive to TRUE unless there is a window to edit in.
    if (bActive && HasWindow())
    {
        if (!m_bActive)
        {
            // The cached style may predate changes made while the cell was only current.
            FreeStyle(TRUE);
            LoadStyle();
        }
        m_bActive = TRUE;
        return;
    }
    m_bActive = FALSE;
    // The keyboard goes back to the grid when the window stops editing.
    GiveFocusToGrid(m_hWnd);
}

BOOL CGXEditControl::IsActive()
{
    return m_bActive;
}

// The modified state lives in the edit window itself, not in a member. Without a window setting it
// does nothing and GetModify answers FALSE, so Store then finds nothing to write.
void CGXEditControl::SetModify(BOOL bModified)
{
    if (HasWindow())
        SendMessage(EM_SETMODIFY, bModified);
}

BOOL CGXEditControl::GetModify()
{
    return HasWindow() ? (BOOL)SendMessage(EM_GETMODIFY) : FALSE;
}

// Binds the control to a cell and loads its value into the window. The order matters:
// CalcEditStyle reads the members ApplyStyle sets, the window must exist before it can take a
// limit or a text, and the modified flag is cleared last so that the loaded value does not count
// as an edit. If the window cannot be created, the cell stays bound without one.
void CGXEditControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    // The flag is static, shared by all edit controls. Resetting it here keeps a composition that
    // never reported its end from marking the next cell as still composing.
    s_bComposing = FALSE;
    CGXStatic::Init(nRow, nCol);
    const CGXStyle& style = LoadStyle();
    ApplyStyle(style);
    if (!HasWindow())
    {
        CRect rect(0, 0, 0, 0);
        // The empty rectangle makes CalcEditStyle skip the measuring of wrapped text. The window
        // is born invisible and without size; UpdateEditWindow gives it its real place and shows
        // it once the control is active.
        DWORD dwStyle = CalcEditStyle(rect, style) & ~WS_VISIBLE;
        if (!CreateEditWindow(dwStyle, CRect(0, 0, 0, 0)))
            return;
    }
    // A limit of 0 asks the edit window for its largest possible limit, so a cell without a
    // maximum length takes long texts.
    LimitText(style.GetInclude(CGXStyle::ibMaxLength) ? style.GetMaxLength() : 0);
    // NULL stands for the value held in the cell's own style.
    SetValue(NULL);
    CEdit::SetSel(0, -1, TRUE);
    SendMessage(EM_SCROLLCARET);
    if (m_bActive)
        LineScroll(255);
    SetModify(FALSE);
}

// Copies the parts of the style that decide the window's form into members, which CalcEditStyle
// and CreateEditWindow read afterwards. It has to run again whenever the style may have changed.
void CGXEditControl::ApplyStyle(const CGXStyle& style)
{
    m_bAutoSize = style.GetAutoSize();
    m_bAllowEnter = style.GetAllowEnter();
    m_bWrapText = style.GetWrapText();
    m_bForceVScroll = style.GetVerticalScrollBar();
    DWORD dwAlign = style.GetHorizontalAlignment();
    // 0 is left, 1 centred, 2 right; an alignment other than DT_CENTER or DT_RIGHT counts as left.
    m_nHorzAlign = dwAlign == DT_CENTER ? 1 : dwAlign == DT_RIGHT ? 2 : 0;
    CString strRtl = style.GetUserAttribute(GX_IDS_UA_RTLREADING).GetValueText();
    // The attribute is a number held as text: "1" turns right-to-left reading on, while "0", an
    // empty text or one that does not begin with a number leaves it off.
    m_nRightToLeft = !strRtl.IsEmpty() && atoi(strRtl) != 0 ? 1 : 0;
}

// Creates the edit window as a child of the grid window, and returns FALSE while the grid has no
// window of its own. The reading direction goes in as an extended style at creation, so ApplyStyle
// must have set m_nRightToLeft before. A new window starts with the system font, hence the
// SetFont.
BOOL CGXEditControl::CreateEditWindow(DWORD dwStyle, const CRect& rect)
{
    CWnd* pGridWnd = GetGridWnd();
    if (pGridWnd == NULL || pGridWnd->GetSafeHwnd() == NULL)
        return FALSE;
    DWORD dwExStyle = m_nRightToLeft > 0 ? WS_EX_RTLREADING : 0;
    if (!CreateEx(dwExStyle, _T("GXEDIT"), NULL, dwStyle | WS_CHILD, rect, pGridWnd, m_nID))
        return FALSE;
    if (m_font.GetSafeHandle() != NULL)
        SetFont(&m_font, FALSE);
    return TRUE;
}

// Returns the window style that suits the cell and adjusts rect in place to where the window
// should stand. On the way it refreshes m_nLineHeight and m_nCharWidth from the current font;
// GrowCellToText relies on the latter.
DWORD CGXEditControl::CalcEditStyle(CRect& rect, const CGXStyle& style)
{
    CWnd* pGridWnd = GetGridWnd();
    CString strText;
    if (HasWindow())
        GetWindowText(strText);
    if (pGridWnd != NULL && pGridWnd->GetSafeHwnd() != NULL)
    {
        CClientDC dc(pGridWnd);
        CFont* pOld = m_font.GetSafeHandle() != NULL ? dc.SelectObject(&m_font) : NULL;
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
        m_nCharWidth = tm.tmAveCharWidth;
        // Wrapped text gets a scroll bar when it is higher than the cell: a text of 50 pixels in a
        // cell of 40 sets m_nLayoutFlags. An empty text is measured as "X" so that it counts as
        // one line. When this branch is skipped, the earlier result stands.
        if (m_bWrapText && !rect.IsRectEmpty())
        {
            CRect rectText(0, 0, rect.Width(), 0);
            dc.DrawText(strText.IsEmpty() ? CString("X") : strText, &rectText,
                        DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
            m_nLayoutFlags = rectText.Height() > rect.Height();
        }
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
    // OnKeyDown and CheckTypedChar read this bit back from the live window to decide whether Enter
    // makes a new line or goes to the grid.
    if (m_bAllowEnter)
        dwStyle |= ES_WANTRETURN;
    if (m_bWrapText)
    {
        if (m_bForceVScroll || m_nLayoutFlags)
            dwStyle |= WS_VSCROLL;
    }
    else
        dwStyle |= ES_AUTOHSCROLL;
    dwStyle |= m_nHorzAlign == 1 ? ES_CENTER : m_nHorzAlign == 2 ? ES_RIGHT : ES_LEFT;
    // A single line sits where the style's vertical alignment puts the text.
    if (!m_bWrapText && !m_bAllowEnter && m_nLineHeight > 0 && rect.Height() > m_nLineHeight)
    {
        // In a cell 30 pixels high with a line of 16, centring moves the top down by 7 and bottom
        // alignment by 14. Wrapped cells and cells that accept Enter are left out, because they
        // can hold several lines and need the full height.
        DWORD dwVert = style.GetVerticalAlignment();
        if (dwVert == DT_VCENTER)
            rect.top += (rect.Height() - m_nLineHeight) / 2;
        else if (dwVert == DT_BOTTOM)
            rect.top = rect.bottom - m_nLineHeight;
    }
    // The window is never lower than one line: with a line of 16 pixels a cell of 12 gets a window
    // reaching 4 pixels below its rectangle.
    if (rect.Height() < m_nLineHeight)
        rect.bottom = rect.top + m_nLineHeight;
    return dwStyle;
}

// Brings the live window in line with the cell's present style, font and place, and shows it.
// Drawing, focus, key release and showing the window all lead here, so it must stand being called
// again and again. m_bLayingOut stops re-entry: SetWindowPos and SetFocus below send messages
// whose handlers call this method. Every way out after the flag is set has to clear it.
void CGXEditControl::UpdateEditWindow()
{
    if (!HasWindow() || !m_bInit || !m_bActive || m_bLayingOut)
        return;
    m_bLayingOut = TRUE;
    const CGXStyle& style = LoadStyle();
    ApplyStyle(style);

    CGXFont font;
    style.GetFont(font);
    CFont* pGridFont = m_pGrid->LookupFont(font, m_pGrid->GetZoom());
    LOGFONT lf = {}, lfOld = {};
    // The control keeps its own copy of the grid's font at the current zoom. It is rebuilt only
    // when the two LOGFONT records differ byte for byte, which is why both start zeroed. The
    // window is told of the new font by SetFont further down.
    if (pGridFont != NULL && pGridFont->GetLogFont(&lf) &&
        (m_font.GetSafeHandle() == NULL || !m_font.GetLogFont(&lfOld) ||
         memcmp(&lf, &lfOld, sizeof(lf)) != 0))
    {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
    }

    CRect rect = GetCellRect(m_nRow, m_nCol, NULL, &style);
    DWORD dwStyle = CalcEditStyle(rect, style);
    BOOL bRtl = (GetExStyle() & WS_EX_RTLREADING) != 0;
    if ((GetStyle() & s_dwCreationBits) != (dwStyle & s_dwCreationBits) || bRtl != (m_nRightToLeft > 0))
    {
        // These bits cannot change on a live edit window: make a new one with the same state.
        CString strText;
        GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        CEdit::GetSel(nStart, nEnd);
        BOOL bModified = GetModify();
        // The focus has to be noted before DestroyWindow, which takes it away from the window,
        // just as text, selection and modified flag vanish with it.
        BOOL bFocus = ::GetFocus() == m_hWnd;
        DestroyWindow();
        if (!CreateEditWindow(dwStyle & ~WS_VISIBLE, rect))
        {
            m_bLayingOut = FALSE;
            return;
        }
        // Setting the text clears the window's modified flag, so the saved flag goes back after
        // it. Otherwise typed text would be lost at the next Store.
        SetWindowText(strText);
        CEdit::SetSel(nStart, nEnd, TRUE);
        SetModify(bModified);
        if (bFocus)
            SetFocus();
    }
    int nStart = 0, nEnd = 0;
    // Font, limit, size and formatting rectangle can all move the text inside the window.
    // Selection and first visible line are taken now and put back once they are set.
    CEdit::GetSel(nStart, nEnd);
    int nFirstLine = (int)SendMessage(EM_GETFIRSTVISIBLELINE);
    SetFont(&m_font, FALSE);
    // The cell's rectangle already leaves the text margins: with the edit's own on top, the text
    // would shift from where the cell draws it and a narrow spin cell would wrap three digits.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    LimitText(style.GetInclude(CGXStyle::ibMaxLength) ? style.GetMaxLength() : 0);
    SendMessage(EM_SETREADONLY, IsReadOnly());
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The whole client area becomes the formatting rectangle. EM_SETRECTNP sets it without a
    // redraw of its own.
    CRect rectFormat(0, 0, rect.Width(), rect.Height());
    SendMessage(EM_SETRECTNP, 0, (LPARAM)&rectFormat);
    CWnd* pGridWnd = GetGridWnd();
    // If the grid window holds the focus while a cell is being edited, it is handed to the edit
    // window so that typing lands there.
    if (pGridWnd != NULL && ::GetFocus() == pGridWnd->GetSafeHwnd())
        SetFocus();
    CEdit::SetSel(nStart, nEnd, TRUE);
    int nNowFirst = (int)SendMessage(EM_GETFIRSTVISIBLELINE);
    if (nNowFirst != nFirstLine)
        LineScroll(nFirstLine - nNowFirst);
    // Cleared before the next call, since AlignTextWithCell returns at once while the flag is set.
    m_bLayingOut = FALSE;
    AlignTextWithCell();
}

void CGXEditControl::AlignTextWithCell()
{
    // The window may have scrolled its line while it was hidden or sized for another cell (the
    // caret scrolled into a window of no width): the text would show shifted from where the
    // cell draws it, or not at all. Back to the start while the caret fits there; otherwise just
    // far enough for the caret to stand at the right edge.
    if (m_bWrapText || !m_bActive || m_bLayingOut || !HasWindow())
        return;
    // Lines broken with Enter: the text is no single line to measure up to the caret.
    if (GetLineCount() > 1)
        return;
    CRect rectFormat;
    SendMessage(EM_GETRECT, 0, (LPARAM)&rectFormat);
    const int nWidth = rectFormat.Width();
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nCaret = 0;
    CEdit::GetSel(nStart, nCaret);
    // A selection tells not which end the caret is at (Shift+Home puts it at the lower one);
    // the window's caret does.
    POINT ptCaret;
    if (nStart < nCaret && ::GetFocus() == m_hWnd && ::GetCaretPos(&ptCaret) &&
        ptCaret.x == (short)LOWORD(SendMessage(EM_POSFROMCHAR, nStart)))
        nCaret = nStart;
    // The position is clamped to the text before Left uses it. Everything from here on is measured
    // in the window's own font, relative to the start of the text.
    nCaret = std::max(0, std::min(nCaret, strText.GetLength()));
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    int nCaretX = dc.GetTextExtent(strText.Left(nCaret)).cx;
    int nTextWidth = dc.GetTextExtent(strText).cx;
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // The window scrolls sideways in steps of its average character width.
    int nStep = std::max(1, (int)tm.tmAveCharWidth);
    // Counts the steps needed to bring the caret inside, rounded up. With a width of 100, a step
    // of 7 and the caret at 120 this gives (120 - 100 + 7) / 7 = 3 steps, or 21 pixels, and the
    // caret stands at 99. A caret at exactly 100 needs 1 step.
    int nWanted = nCaretX < nWidth ? 0 : (nCaretX - nWidth + nStep) / nStep;
    // The position comes back in a 16-bit half and is negative once the text is scrolled left,
    // hence the cast to short. With the rectangle starting at 0 and the first character at -21 the
    // offset is 21. An empty text has no character to ask about.
    int nFirstX = strText.IsEmpty() ? rectFormat.left : (short)LOWORD(SendMessage(EM_POSFROMCHAR, 0));
    int nOffset = rectFormat.left - nFirstX;
    if (nOffset == nWanted * nStep)
        return;
    // A caret moved back within a long text keeps the window's own scroll while it shows the
    // caret and no blank beyond the text's end.
    if (nWanted > 0 && nCaretX - nOffset >= 0 && nCaretX - nOffset < nWidth &&
        nTextWidth - nOffset >= nWidth - nStep)
        return;
    // EM_LINESCROLL is relative, so the window first goes back as far as it can and then forward
    // by the wanted number of characters from a known start.
    SendMessage(EM_LINESCROLL, (WPARAM)-0x7FFF, 0);
    if (nWanted > 0)
        SendMessage(EM_LINESCROLL, (WPARAM)nWanted, 0);
}

// Takes the window off the screen without ending the edit: m_bActive, the text and the modified
// flag stay as they are. It does nothing if the window is already hidden.
void CGXEditControl::Hide()
{
    if (!HasWindow() || !IsWindowVisible())
        return;
    // Hiding a window that has the focus moves the focus elsewhere; the lock is held to the end of
    // the method so that this does not look to the grid like the user leaving. HideCaret calls add
    // up, so the one below needs its matching ShowCaret.
    CGXFlagScope lock(m_pGrid->m_bLockFocusHandler);
    ::HideCaret(m_hWnd);
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_HIDE);
    ::ShowCaret(m_hWnd);
}

// Draws the cell in one of two ways. While this very cell is being edited on screen, its
// background and buttons are drawn and the window shows the text. In all other cases, printing
// included, the static control draws the cell.
void CGXEditControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle)
{
    if (m_bActive && HasWindow() && !m_pGrid->IsPrinting() && m_pGrid->IsCurrentCell(nRow, nCol) &&
        IsInitAt(nRow, nCol))
    {
        // The window covers the cell's inside; the rest of the cell keeps its background.
        m_pGrid->DrawBrushRect(pDC, rect, style.GetInterior());
        // Buttons beside the window (spin arrows, hot spot) stay visible while editing.
        CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        // Placing the window as part of drawing makes it follow the cell when the grid scrolls or
        // its rows and columns change size.
        UpdateEditWindow();
        if (IsWindowVisible())
            KeepWindowArea(pDC, this);
        return;
    }
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

// -- Texts and storing -------------------------------------------------------------------------

BOOL CGXEditControl::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle& style, BOOL bFloatOrFlood)
{
    // With bFloatOrFlood set the cell must hold a value; with it clear the cell must be empty.
    return style.GetValue().IsEmpty() == !bFloatOrFlood;
}

BOOL CGXEditControl::GetCurrentText(CString& strResult)
{
    if (m_bActive && HasWindow())
    {
        GetWindowText(strResult);
        return TRUE;
    }
    return CGXStatic::GetCurrentText(strResult);
}

// Replaces the whole text as if the user had edited it, activating the control first if needed. A
// text that ValidateText refuses is dropped and the old one stays, though the control remains
// active.
void CGXEditControl::SetCurrentText(const CString& str)
{
    if (!m_bInit || !HasWindow())
        return;
    if (!m_bActive)
        SetActive(TRUE);
    if (ValidateText(str))
    {
        // Setting the text clears the modified flag, and a multi-line edit window sends no
        // EN_CHANGE for it. Both the flag and the notification that OnCommand would give therefore
        // follow by hand.
        SetWindowText(str);
        SetModify(TRUE);
        NotifyModified();
    }
}

BOOL CGXEditControl::GetValue(CString& strResult)
{
    if (!m_bInit)
        return FALSE;
    return GetCurrentText(strResult);
}

// Loads a value into the window, the style's own one if pszRawValue is NULL. With bit 2 of the
// display flags set the value appears as it is stored; otherwise it goes through the cell's
// format. The modified flag is left to the caller.
void CGXEditControl::SetValue(LPCTSTR pszRawValue)
{
    if (!HasWindow())
        return;
    const CGXStyle& style = LoadStyle();
    CString strText;
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (pParam != NULL && (pParam->m_wDisplayFlags & 2))
        strText = pszRawValue != NULL ? CString(pszRawValue) : style.GetValue();
    else
    {
        FormatValueText(strText, m_nRow, m_nCol, pszRawValue, style);
        if (pszRawValue == NULL && style.GetInclude(CGXStyle::ibValue) &&
            !style.GetInclude(CGXStyle::ibFormat))
            LocalizeDecimalText(strText, style);
    }
    SetWindowText(strText);
    if (m_bActive)
        m_pGrid->RedrawRange(m_nRow, m_nCol, m_pGrid->GetBottomVisibleRow(), m_pGrid->GetRightVisibleCol(),
                             GX_INVALIDATE, FALSE);
}

// A cell counts as numeric only if its style sets a format and the low five bits of that format
// are in the list. Format 34, for example, gives 34 & 31 = 2 and is numeric.
BOOL CGXEditControl::IsNumericFormat(const CGXStyle& style)
{
    if (!style.GetInclude(CGXStyle::ibFormat))
        return FALSE;
    UINT nFormat = style.GetFormat() & 0x1F;
    for (UINT n : s_anNumericFormats)
        if (n == nFormat)
            return TRUE;
    return FALSE;
}

// Turns a typed text into the plain form in which numbers are stored, with a point as decimal
// separator and up to 14 significant digits: a text parsed as 1234.5 becomes "1234.5" however it
// was typed. On FALSE, for a cell without numeric format or a text that is no number, strText is
// unchanged. pValue may be NULL.
BOOL CGXEditControl::FormatNumberText(CString& strText, const CGXStyle& style, double* pValue)
{
    if (!IsNumericFormat(style))
        return FALSE;
    double d = 0;
    if (!GXGetDrawingAndFormatting()->ParseValueText(strText, d))
        return FALSE;
    char sz[64];
    _snprintf(sz, sizeof(sz), "%.14g", d);
    // _snprintf writes no terminator when the buffer is full, so one is set in any case.
    sz[sizeof(sz) - 1] = 0;
    strText = sz;
    // The separator check stays as written: "%.14g" prints the C locale's point.
    char cSep = GXGetAppData()->m_cDecimalSeparator;
    int i = cSep != '.' ? strText.Find(cSep) : -1;
    if (i >= 0)
        strText.SetAt(i, '.');
    if (pValue != NULL)
        *pValue = d;
    return TRUE;
}

// Goes the other way from FormatNumberText: with a comma as separator "1.5" becomes "1,5". TRUE
// means that the cell is numeric, even if there was no point to replace.
BOOL CGXEditControl::LocalizeDecimalText(CString& strText, const CGXStyle& style)
{
    if (!IsNumericFormat(style))
        return FALSE;
    char cSep = GXGetAppData()->m_cDecimalSeparator;
    int i = cSep != '.' ? strText.Find('.') : -1;
    if (i >= 0)
        strText.SetAt(i, cSep);
    return TRUE;
}

// Writes an edited text to the grid. TRUE also covers the case of nothing to write: no style
// loaded, text not modified, or the same value as before. FALSE comes from the grid's own store
// call.
BOOL CGXEditControl::Store()
{
    CString strText;
    if (m_pStyle == NULL || !GetModify() || !GetValue(strText))
        return TRUE;
    // The comparison uses the normalised number, so a cell holding "1.5" that is edited to a text
    // parsed as 1.5 counts as unchanged.
    CString strNumber = strText;
    BOOL bNumber = FormatNumberText(strNumber, *m_pStyle);
    // Edited back to what the cell holds: nothing to store, and the range store would answer
    // "nothing changed", which the grid takes for a refusal to leave the cell.
    CGXStyle* pStored = m_pGrid->CreateStyle();
    BOOL bSame = m_pGrid->GetStyleRowCol(m_nRow, m_nCol, *pStored) &&
                 pStored->GetInclude(CGXStyle::ibValue) &&
                 pStored->GetValue() == (bNumber ? strNumber : strText);
    m_pGrid->RecycleStyle(pStored);
    // Text and number are fixed by now. After this call GetCurrentText no longer reads the window,
    // and after FreeStyle the cached style used above must not be touched, so neither step may
    // move up.
    SetActive(FALSE);
    FreeStyle(TRUE);
    if (bSame)
        return TRUE;
    CGXCellRange range(m_nRow, m_nCol);
    if (!bNumber)
        return m_pGrid->SetValueRange(range, strText, gxOverride, 0, GX_INVALIDATE);
    // A number is stored with its value type in one style, so that the cell does not keep it as
    // mere text. Styles from CreateStyle go back through RecycleStyle.
    CGXStyle* pScratch = m_pGrid->CreateStyle();
    pScratch->SetValue(strNumber);
    pScratch->SetValueType(GX_VT_NUMBER);
    BOOL bOk = m_pGrid->SetStyleRange(range, pScratch, gxOverride, 0, NULL, GX_INVALIDATE);
    m_pGrid->RecycleStyle(pScratch);
    return bOk;
}

BOOL CGXEditControl::EndEditing()
{
    // No float-cells component re-evaluates the cell yet.
    return CGXStatic::EndEditing();
}

// Puts a text into any cell without using the edit window. A caller that has no composed style
// passes NULL and one is composed here. Text preparation and the read-only check come first; the
// result tells whether the store call succeeded, while bLanded decides whether the error text is
// shown.
BOOL CGXEditControl::StoreTextInCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags,
                                     const CGXStyle* pStyle)
{
    CGXStyle* pScratch = NULL;
    if (pStyle == NULL)
    {
        pScratch = m_pGrid->CreateStyle();
        m_pGrid->ComposeStyleRowCol(nRow, nCol, pScratch);
        pStyle = pScratch;
    }
    CString strText = pszText != NULL ? pszText : "";
    BOOL bOk = PrepareStoreText(strText, nRow, nCol, *pStyle);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Protection applies when the grid's parameter asks for it; then either a read-only grid or a
    // read-only cell is enough to refuse the text.
    if (bOk && pParam->m_bProtectReadOnly &&
        (m_pGrid->IsReadOnly() || (pStyle->GetInclude(CGXStyle::ibReadOnly) && pStyle->GetReadOnly())))
        bOk = FALSE;
    // A text the cell does not take, or a store that fails, shows as an error; one that leaves
    // the cell as it was does not.
    BOOL bLanded = bOk;
    if (bOk)
        bLanded = CGXCellWriteGate::Lands(m_pGrid, [&] {
            CGXCellRange range(nRow, nCol);
            WORD nMax = pStyle->GetInclude(CGXStyle::ibMaxLength) ? pStyle->GetMaxLength() : 0;
            CString strNumber = strText;
            // The length is checked before any number conversion, so a text cut to the maximum is
            // stored as text: with a maximum of 5, "123456" goes in as "12345".
            if (nMax != 0 && strText.GetLength() > (int)nMax)
                bOk = m_pGrid->SetValueRange(range, strText.Left(nMax), gxOverride, 0, flags);
            else if (FormatNumberText(strNumber, *pStyle))
            {
                CGXStyle* pValue = m_pGrid->CreateStyle();
                pValue->SetValue(strNumber);
                pValue->SetValueType(GX_VT_NUMBER);
                bOk = m_pGrid->SetStyleRange(range, pValue, gxOverride, 0, NULL, flags);
                m_pGrid->RecycleStyle(pValue);
            }
            else
                bOk = m_pGrid->SetValueRange(range, strText, gxOverride, 0, flags);
            return bOk;
        });
    else
        CGXCellWriteGate::NoteRefused(m_pGrid);
    // pStyle may point to this scratch style and the store above reads it, so it is given back
    // only now.
    if (pScratch != NULL)
        m_pGrid->RecycleStyle(pScratch);
    if (!bLanded)
    {
        ROWCOL nCurRow, nCurCol;
        CGXControl* pCurrent =
            m_pGrid->GetCurrentCell(nCurRow, nCurCol) ? m_pGrid->GetControl(nCurRow, nCurCol) : NULL;
        if (pCurrent != NULL)
            pCurrent->SetCurrentText("Error!");
    }
    return bOk;
}

// -- Keys and characters reaching the control through the grid ---------------------------------

void CGXEditControl::ActivateAndPlaceCaret(BOOL bEnd)
{
    // Starts editing with the caret before the first or behind the last character and nothing
    // selected. The control is bound to its cell first if it is not yet, because UpdateEditWindow
    // does nothing for an unbound one.
    if (!IsInitAt(m_nRow, m_nCol))
        Init(m_nRow, m_nCol);
    SetActive(TRUE);
    int nLen = GetWindowTextLength();
    CEdit::SetSel(bEnd ? nLen : 0, bEnd ? nLen : 0, FALSE);
    UpdateEditWindow();
    if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW))
        Refresh();
}

// Handles keys that the grid receives while the window does not have the focus. TRUE means the key
// is used up; FALSE leaves it to the grid, as for all keys while Ctrl is held. Home and End start
// editing at that end of the text, Delete starts it with an empty text.
BOOL CGXEditControl::KeyDown(UINT, UINT nChar, UINT)
{
    if (!HasWindow() || IsKeyDown(VK_CONTROL))
        return FALSE;
    switch (nChar)
    {
    case VK_END:
    case VK_HOME:
        if (!BeginEditing())
            return FALSE;
        ActivateAndPlaceCaret(nChar == VK_END);
        return TRUE;
    case VK_DELETE:
        if (!BeginClearingByDelete())
            return FALSE;
        SetActive(TRUE);
        SetModify(TRUE);
        SetCurrentText("");
        UpdateEditWindow();
        if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW))
            Refresh();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CGXEditControl::HandleChar(UINT, UINT nChar, UINT)
{
    // Control characters and the one of code 127 are no text and do not start an edit.
    if (!HasWindow() || nChar < 32 || nChar == 127)
        return FALSE;
    TCHAR sz[2] = {(TCHAR)nChar, 0};
    return HandleText(sz);
}

BOOL CGXEditControl::HandleText(LPCTSTR pszText)
{
    if (IsReadOnly())
        return FALSE;
    // While editing, the text replaces the selection. TRUE is returned even when validation
    // refuses it, so the refused character is used up rather than offered elsewhere.
    if (m_bActive)
    {
        if (ValidateText(GetTextWithSelReplaced(pszText)))
        {
            CEdit::ReplaceSel(pszText);
            SetModify(TRUE);
        }
        return TRUE;
    }
    // An inactive cell is overwritten: the typed text becomes the whole content, with the caret
    // behind it. Validation comes before BeginEditing so that a character the cell cannot take
    // does not open an edit.
    if (!ValidateText(pszText) || !BeginEditing())
        return FALSE;
    SetActive(TRUE);
    SetCurrentText(pszText);
    int nLen = GetWindowTextLength();
    CEdit::SetSel(nLen, nLen, FALSE);
    Refresh();
    return TRUE;
}

// Builds the text as it would be after inserting, without touching the window, so that it can be
// validated beforehand. With "abcdef", characters 2 to 4 selected and "X" inserted it gives
// "abXef".
CString CGXEditControl::GetTextWithSelReplaced(const CString& strInsert)
{
    CString strText;
    if (!HasWindow())
        return strInsert;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    CEdit::GetSel(nStart, nEnd);
    nStart = std::max(0, std::min(nStart, strText.GetLength()));
    nEnd = std::max(nStart, std::min(nEnd, strText.GetLength()));
    return strText.Left(nStart) + strInsert + strText.Mid(nEnd);
}

// -- Clipboard, selection and find -------------------------------------------------------------

BOOL CGXEditControl::Copy()
{
    return CGXStatic::Copy();
}

BOOL CGXEditControl::Paste()
{
    return CGXStatic::Paste();
}

BOOL CGXEditControl::Cut()
{
    return CGXStatic::Cut();
}

// TRUE means strResult holds a real selection. Without one it gets the whole text and the result
// is FALSE, so callers must look at both.
BOOL CGXEditControl::GetSelectedText(CString& strResult)
{
    if (!m_bActive || !HasWindow())
    {
        GetCurrentText(strResult);
        return FALSE;
    }
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    CEdit::GetSel(nStart, nEnd);
    if (nStart < nEnd)
    {
        strResult = strText.Mid(nStart, nEnd - nStart);
        return TRUE;
    }
    strResult = strText;
    return FALSE;
}

void CGXEditControl::ReplaceSel(LPCTSTR pszText)
{
    if (!m_bActive || !HasWindow())
    {
        CGXStatic::ReplaceSel(pszText);
        return;
    }
    // The read-only state is tested here because EM_REPLACESEL changes the text of a read-only
    // edit window too.
    if (IsReadOnly())
        return;
    SetModify(TRUE);
    // FALSE makes the replacement one that the window's undo cannot take back.
    SendMessage(EM_REPLACESEL, FALSE, (LPARAM)pszText);
}

BOOL CGXEditControl::ValidatePaste(const CString& strPaste)
{
    return ValidateText(GetTextWithSelReplaced(strPaste));
}

BOOL CGXEditControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Notifications of other child windows of the grid can arrive here as well, so the sender's
    // handle is compared. Changes made while the control is inactive, such as loading a value, are
    // not edits and are ignored.
    if (!m_bActive || !HasWindow() || (HWND)lParam != m_hWnd || HIWORD(wParam) != EN_CHANGE)
        return FALSE;
    NotifyModified();
    if (m_bAutoSize && m_bInit)
        GrowCellToText();
    // The window scrolls a third of its width past a caret that runs off its edge.
    AlignTextWithCell();
    return TRUE;
}

void CGXEditControl::NotifyModified()
{
    CGXStatic::NotifyModified();
    ReevaluateFloats();
}

void CGXEditControl::NotifyEditingCanceled()
{
    CGXStatic::NotifyEditingCanceled();
    ReevaluateFloats();
}

// The typed text may change which cells the content runs over. The stored extents for this cell
// are dropped and worked out again, and a redraw follows only if a valid range changed. Floating
// mode 0 needs none of this.
void CGXEditControl::ReevaluateFloats()
{
    if (!m_bInit || m_pGrid->GetFloatingMode() == 0)
        return;
    CGXCellRange cell(m_nRow, m_nCol), changed;
    m_pGrid->InvalidateFloatedCells(cell);
    if (m_pGrid->RecalcFloatedCells(cell, FALSE, &changed) && changed.IsValid())
        m_pGrid->RedrawRange(changed.top, changed.left, changed.bottom, changed.right, GX_UPDATENOW, FALSE);
}

void CGXEditControl::GrowCellToText()
{
    CString strText;
    GetWindowText(strText);
    const CGXStyle& style = LoadStyle();
    CRect rectCell = m_pGrid->CalcCellRect(m_nRow, m_nCol);
    CRect rectInner = GetCellRect(m_nRow, m_nCol, rectCell, &style);
    CClientDC dc(this);
    CFont* pOld = m_font.GetSafeHandle() != NULL ? dc.SelectObject(&m_font) : NULL;
    // Wrapped text makes the row taller, a single line the column wider; the cell never shrinks
    // while the user types.
    BOOL bGrew = FALSE;
    if (m_bWrapText)
    {
        // The width is at least 1 so that a column narrowed to nothing still gives the measuring a
        // usable rectangle.
        CRect rectText(0, 0, std::max(1, rectInner.Width()), 0);
        dc.DrawText(strText.IsEmpty() ? CString("X") : strText, &rectText,
                    DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
        // The difference between the whole cell and its inner part is added to the text: 48 pixels
        // of text in a cell of 24 with 20 inside need a row of 48 + 24 - 20 = 52.
        int nNeed = rectText.Height() + rectCell.Height() - rectInner.Height();
        if (nNeed > m_pGrid->GetRowHeight(m_nRow))
            bGrew = m_pGrid->SetRowHeight(m_nRow, m_nRow, nNeed, NULL, GX_UPDATENOW);
    }
    else
    {
        // Room for the caret behind the last character.
        int nNeed = dc.GetTextExtent(strText).cx + m_nCharWidth + rectCell.Width() - rectInner.Width();
        if (nNeed > m_pGrid->GetColWidth(m_nCol))
            bGrew = m_pGrid->SetColWidth(m_nCol, m_nCol, nNeed, NULL, GX_UPDATENOW);
    }
    if (pOld != NULL)
        dc.SelectObject(pOld);
    // The size change redraws at once, and drawing can replace the edit window; its presence is
    // therefore tested again before it is used.
    if (bGrew && HasWindow())
    {
        UpdateEditWindow();
        // The text scrolled while the window was too small: show it from its start again.
        SendMessage(EM_LINESCROLL, (WPARAM)-0x7FFF, 0);
        SendMessage(EM_SCROLLCARET);
    }
}

namespace
{
// Where strFind occurs in strText from byte nFrom on (case folded unless it must match), or -1.
int FindFrom(const CString& strText, int nFrom, const CGXFindReplaceSettings& find)
{
    // The search works on copies. Upper-casing keeps their length, so a byte position found in the
    // copy also holds for strText.
    CString strHay = strText, strNeedle = find.m_strFind;
    if (!find.m_bMatchCase)
    {
        strHay.MakeUpper();
        strNeedle.MakeUpper();
    }
    if (strNeedle.IsEmpty() || nFrom > strHay.GetLength())
        return -1;
    const unsigned char* pHay = (const unsigned char*)(LPCTSTR)strHay;
    // _mbsstr steps by whole characters, so the search text cannot match in the middle of a
    // double-byte one. nFrom must itself lie at the start of a character.
    const unsigned char* p = _mbsstr(pHay + nFrom, (const unsigned char*)(LPCTSTR)strNeedle);
    return p != NULL ? (int)(p - pHay) : -1;
}
} // namespace

// Replaces every match from byte nStart on and copies what lies before it unchanged. The search
// goes on in the source text behind each match, so a replacement that contains the search text is
// not replaced again: "aa" with "a" turned into "ab" gives "abab". Without a match, strResult is
// left alone and FALSE is returned.
BOOL CGXEditControl::ReplaceAll(const CString& strText, int nStart, const CGXFindReplaceSettings& find,
                                CString& strResult)
{
    int nFind = find.m_strFind.GetLength();
    int nPos = FindFrom(strText, nStart, find);
    if (nFind == 0 || nPos < 0)
        return FALSE;
    // Built without a length limit: the cell keeps the whole result.
    strResult = strText.Left(nStart);
    int i = nStart;
    while (nPos >= 0)
    {
        strResult += strText.Mid(i, nPos - i);
        strResult += find.m_strReplace;
        i = nPos + nFind;
        nPos = FindFrom(strText, i, find);
    }
    strResult += strText.Mid(i);
    return TRUE;
}

// Looks for the text in one cell. A cell being edited is searched from its selection start on; any
// other cell from the beginning, in its formula text if it has one and else in its displayed
// value. With bSelect a hit is also shown, which makes the cell current and opens it for editing.
BOOL CGXEditControl::FindText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol, BOOL bAtCaret,
                              BOOL bSelect)
{
    if (m_bActive && HasWindow() && IsInitAt(nRow, nCol))
    {
        CString strText;
        GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        CEdit::GetSel(nStart, nEnd);
        // Searching on starts one character further, or the match already selected would be found
        // again. _mbsinc steps over both bytes of a double-byte character.
        if (!bAtCaret && nStart < strText.GetLength())
            nStart = (int)(_mbsinc((const unsigned char*)(LPCTSTR)strText + nStart) -
                           (const unsigned char*)(LPCTSTR)strText);
        int nPos = FindFrom(strText, nStart, find);
        if (nPos < 0)
            return FALSE;
        if (bSelect)
        {
            m_pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
            CEdit::SetSel(nPos, nPos + find.m_strFind.GetLength(), FALSE);
        }
        return TRUE;
    }
    // Without an edit window the current cell has no caret to search behind.
    if (!bAtCaret && m_pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    CString strCell;
    if (!GXGetFormulaSearchText(m_pGrid, nRow, nCol, strCell))
        strCell = ComposedValueText(nRow, nCol);
    if (FindFrom(strCell, 0, find) < 0)
        return FALSE;
    if (bSelect)
    {
        m_pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
        // Moved as the user moves it, the cell left behind keeping what was typed into it; the
        // focus stays where it is (in a find dialog).
        if (!m_pGrid->ChangeCurrentCell(nRow, nCol, 0x2A))
            return FALSE;
        if (!IsInitAt(nRow, nCol))
            Init(nRow, nCol);
        // The control is now active and bound to the cell, with the caret at the start. The call
        // below therefore takes the first branch, which selects the match and does not call itself
        // again.
        SetActive(TRUE);
        CEdit::SetSel(0, 0, TRUE);
        FindText(find, nRow, nCol, TRUE, TRUE);
        Refresh();
    }
    return TRUE;
}

// Replaces all matches in the cell, but in a cell being edited only those from the selection start
// on. The return value tells whether the new text was accepted; the window's text is updated just
// in that case.
BOOL CGXEditControl::ReplaceText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol)
{
    CString strText;
    int nStart = 0;
    BOOL bActiveHere = m_bActive && HasWindow() && IsInitAt(nRow, nCol);
    CGXStyle* pStyle = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    if (bActiveHere)
    {
        GetWindowText(strText);
        int nEnd = 0;
        CEdit::GetSel(nStart, nEnd);
    }
    else if (!GXGetFormulaSearchText(m_pGrid, nRow, nCol, strText))
        FormatValueText(strText, nRow, nCol, NULL, *pStyle);
    CString strResult;
    BOOL bOk = ReplaceAll(strText, nStart, find, strResult);
    if (bOk)
    {
        // The value alone: what the cell takes from its row, column and base styles stays theirs,
        // and a replacement giving the same text changes nothing, though the text was found.
        bOk = CGXCellWriteGate::Lands(m_pGrid, [&] {
            return m_pGrid->SetValueRange(CGXCellRange(nRow, nCol), strResult, gxOverride, 0, GX_UPDATENOW);
        });
        if (bOk && bActiveHere)
            SetWindowText(strResult);
    }
    m_pGrid->RecycleStyle(pStyle);
    return bOk;
}

// -- Mouse -------------------------------------------------------------------------------------

namespace
{
// A single line: the caret position nearest to x, as the edit window itself places the caret,
// also for a press beside the text, above or below it, or past its end.
int NearestCaretPos(CDC* pDC, const CString& strText, const CRect& rect, DWORD dwHorz, int x)
{
    // All partial widths in one measuring: a long text must not be measured once per position.
    const int nLength = strText.GetLength();
    // One entry is kept even for an empty text. After measuring, widths[i] is the width of the
    // first i + 1 bytes.
    std::vector<int> widths(std::max(1, nLength));
    SIZE size = {0, 0};
    if (nLength > 0 && !::GetTextExtentExPoint(pDC->m_hDC, strText, nLength, 0, NULL, widths.data(), &size))
        return 0;
    int nWidth = nLength > 0 ? size.cx : 0;
    int xStart = dwHorz == DT_RIGHT    ? rect.right - nWidth
                 : dwHorz == DT_CENTER ? rect.left + (rect.Width() - nWidth) / 2
                                       : rect.left;
    // With right-to-left reading the point is mirrored within the text so that distances count
    // from its reading start. For a text from 10 to 60, x = 20 becomes 50.
    if (pDC->GetTextAlign() & TA_RTLREADING)
        x = xStart + nWidth - (x - xStart);
    // Position 0 is the first candidate and a later one must be strictly nearer. With character
    // edges at 10, 20 and 30, a press at 14 gives position 1; at 15 the tie also stays with 1.
    int nBest = 0, nBestDistance = abs(x - xStart);
    const unsigned char* s = (const unsigned char*)(LPCTSTR)strText;
    for (int i = 0; i < nLength;)
    {
        // Positions advance by whole characters, two bytes after a lead byte, so the caret never
        // lands inside a pair.
        i += (i + 1 < nLength && _ismbblead(s[i])) ? 2 : 1;
        int nDistance = abs(x - (xStart + widths[i - 1]));
        if (nDistance < nBestDistance)
        {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}
} // namespace

int CGXEditControl::CalcTextPosUnderPt(CPoint pt)
{
    return TextPosUnderPt(pt, FALSE);
}

// Finds the text position from the cell's style and rectangle rather than from the window, which
// may still be hidden and without size when the cell is clicked. bNearest has an effect on
// unwrapped text only; wrapped text goes through the drawing object's line layout. The result is a
// byte offset, 0 when there is no window.
int CGXEditControl::TextPosUnderPt(CPoint pt, BOOL bNearest)
{
    CWnd* pGridWnd = GetGridWnd();
    if (pGridWnd == NULL || !HasWindow())
        return 0;
    const CGXStyle& style = LoadStyle();
    CRect rect = GetCellRect(m_nRow, m_nCol, NULL, &style);
    CString strText;
    GetWindowText(strText);
    UINT nFormat = DT_EDITCONTROL | (m_bWrapText ? DT_WORDBREAK : DT_SINGLELINE);
    DWORD dwHorz = style.GetHorizontalAlignment(), dwVert = style.GetVerticalAlignment();
    nFormat |= dwHorz == DT_CENTER ? DT_CENTER : dwHorz == DT_RIGHT ? DT_RIGHT : 0;
    nFormat |= dwVert == DT_VCENTER ? DT_VCENTER : dwVert == DT_BOTTOM ? DT_BOTTOM : 0;
    CClientDC dc(pGridWnd);
    CFont* pOld = m_pGrid->SelectCellFont(&dc, style, NULL);
    // NearestCaretPos reads the reading direction back from the device context, so it has to be
    // set before that call.
    if (m_nRightToLeft > 0)
        dc.SetTextAlign(TA_RTLREADING);
    int nPos;
    if (bNearest && !m_bWrapText)
        nPos = NearestCaretPos(&dc, strText, rect, dwHorz, pt.x);
    else
        nPos = GXGetDrawingAndFormatting()->GetTextPosFromPoint(&dc, strText, strText.GetLength(), rect.left,
                                                                rect.top, rect.right, rect.bottom, nFormat,
                                                                pt.x, pt.y);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    return nPos;
}

BOOL CGXEditControl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState)
{
    CRect rect = m_pGrid->CalcCellRect(m_nRow, m_nCol);
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (HasWindow() && rect.PtInRect(pt) && pParam != NULL && pParam->m_bClickActivation)
    {
        // A click opens the cell with the caret where the user pressed. The position is worked out
        // before editing begins, against the cell as it was drawn at the time of the click.
        if (!m_bActive && !IsReadOnly())
        {
            int nPos = TextPosUnderPt(pt, TRUE);
            if (BeginEditing())
            {
                SetActive(TRUE);
                CEdit::SetSel(nPos, nPos, FALSE);
                Refresh();
            }
        }
        if (m_bActive)
            SetFocus();
    }
    return CGXStatic::LButtonUp(nFlags, pt, nHitState);
}

BOOL CGXEditControl::LButtonDblClk(UINT nFlags, CPoint pt)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // A double click starts editing only if bit 8 of the activation flags is set. The method
    // answers TRUE in either case.
    if (HasWindow() && !m_bActive && pParam != NULL && (pParam->m_wActivateFlags & 8))
    {
        int nPos = TextPosUnderPt(pt, TRUE);
        if (BeginEditing())
        {
            SetActive(TRUE);
            CEdit::SetSel(nPos, nPos, FALSE);
            SendMessage(EM_SCROLLCARET);
            Refresh();
        }
    }
    CGXStatic::LButtonDblClk(nFlags, pt);
    return TRUE;
}

// -- The window side ---------------------------------------------------------------------------

BOOL CGXEditControl::IsCaretAtEdge(BOOL bStart)
{
    // The start edge asks for no selection and the caret at 0. The end edge asks for the selection
    // to start at the text's end: in a text of 5 characters a selection from 2 to 5 is not at the
    // edge, so an arrow key first collapses it. In an empty text both edges hold.
    int nStart = 0, nEnd = 0;
    CEdit::GetSel(nStart, nEnd);
    return bStart ? nStart == 0 && nEnd == 0 : nStart >= GetWindowTextLength();
}

// Decides for each key whether the window or the grid gets it. Arrow keys stay in the window until
// the caret can go no further, then move on in the grid. Keys the window does not keep, and all
// combinations with Ctrl, are offered to the grid first and reach the window only if the grid
// declines them.
void CGXEditControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL || nChar == VK_SHIFT)
    {
        Default();
        return;
    }
    ROWCOL nRow, nCol;
    if (m_pGrid->GetCurrentCell(nRow, nCol))
        m_pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
    BOOL bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    if (!bCtrl)
    {
        BOOL bRtl = m_nRightToLeft > 0;
        BOOL bEditKeeps = FALSE;
        switch (nChar)
        {
        case VK_UP:
            // An index of -1 asks for the line holding the caret, so Up leaves the cell from the
            // first line and Down from the last.
            bEditKeeps = LineFromChar(-1) > 0;
            break;
        case VK_DOWN:
            bEditKeeps = LineFromChar(-1) < GetLineCount() - 1;
            break;
        case VK_LEFT:
            // Left moves toward the start of the text, but toward its end with right-to-left
            // reading; the tested edge is swapped accordingly, and for Right the other way round.
            bEditKeeps = !IsCaretAtEdge(!bRtl);
            break;
        case VK_RIGHT:
            bEditKeeps = !IsCaretAtEdge(bRtl);
            break;
        case VK_RETURN:
            bEditKeeps = (GetStyle() & ES_WANTRETURN) != 0;
            break;
        case VK_HOME:
        case VK_END:
            bEditKeeps = TRUE;
            break;
        case VK_INSERT:
            if (bShift)
            {
                Paste();
                return;
            }
            bEditKeeps = TRUE;
            break;
        case VK_DELETE:
            if (bShift)
            {
                int nStart = 0, nEnd = 0;
                CEdit::GetSel(nStart, nEnd);
                // A control that can cut nothing (a password cell) leaves the clipboard alone.
                if (nStart < nEnd && (!CanCut() || ::OpenClipboard(m_hWnd)))
                {
                    if (CanCut())
                    {
                        ::EmptyClipboard();
                        ::CloseClipboard();
                    }
                    Cut();
                    return;
                }
            }
            bEditKeeps = TRUE;
            break;
        case VK_TAB:
        case VK_ESCAPE:
        case VK_PRIOR:
        case VK_NEXT:
            break;
        default:
            // Codes 33 to 40 are all handled above. What remains are character keys, which the
            // window keeps, and F1 to F24, which go to the grid.
            bEditKeeps = nChar < 33 || (nChar >= 41 && !(nChar >= VK_F1 && nChar <= VK_F24));
            break;
        }
        if (bEditKeeps)
        {
            Default();
            // End, for one, scrolls the caret to a third of the window's width.
            AlignTextWithCell();
            return;
        }
    }
    if (!m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags))
        Default();
}

void CGXEditControl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pGrid->ProcessKeyMessage(this, WM_KEYUP, nChar, nRepCnt, nFlags))
        return;
    // After most keys the window is laid out anew, since the text may have changed. Shift and the
    // keys that just move the caret are left out.
    Default();
    if (nChar != VK_SHIFT && nChar != VK_HOME && nChar != VK_END && nChar != VK_UP && nChar != VK_DOWN)
        UpdateEditWindow();
}

// Judges a typed character before the window sees it. TRUE lets the window insert it by its
// default handling. FALSE with m_strPending filled tells OnChar to insert that text instead, and
// FALSE with it empty drops the character or means that it has been dealt with here.
BOOL CGXEditControl::CheckTypedChar(UINT nChar, UINT, UINT)
{
    if (!m_bInit || !m_bActive || IsReadOnly() || (GetStyle() & ES_READONLY))
    {
        m_strPending.Empty();
        return FALSE;
    }
    m_strPending.Empty();
    // With Ctrl held, letters arrive as their place in the alphabet: A is 1, C is 3, V is 22 and X
    // is 24.
    if (IsKeyDown(VK_CONTROL))
    {
        // A control that can take nothing out (a password cell) leaves the clipboard alone.
        auto emptyClipboard = [this](BOOL bTakesOut) {
            if (bTakesOut && ::OpenClipboard(m_hWnd))
            {
                ::EmptyClipboard();
                ::CloseClipboard();
            }
        };
        switch (nChar)
        {
        case 1: // Ctrl+A selects the text, as the system's edits do; what is typed then replaces it
            CEdit::SetSel(0, -1, FALSE);
            return FALSE;
        case 3: // Ctrl+C
            emptyClipboard(CanCopy());
            Copy();
            return FALSE;
        case 22: // Ctrl+V
            Paste();
            return FALSE;
        case 24: // Ctrl+X
            emptyClipboard(CanCut());
            Cut();
            return FALSE;
        case 10: // Ctrl+Enter
            if (LoadStyle().GetWrapText())
                m_strPending = "\r\n";
            return FALSE;
        case 13:
            if (GetStyle() & ES_WANTRETURN)
                m_strPending = "\r\n";
            return FALSE;
        default:
            return TRUE;
        }
    }
    // Characters such as backspace (8) or Enter (13) carry no text to validate and go to the
    // window.
    if (nChar < 32)
        return TRUE;
    // A lead byte waits for its trail byte; the pair is inserted as one text. Korean input
    // sends its lead bytes on to the window.
    if (!m_bDbcsLeadPending && nChar < 0x100 && ::IsDBCSLeadByte((BYTE)nChar) &&
        PRIMARYLANGID(LANGIDFROMLCID(::GetThreadLocale())) == LANG_KOREAN)
        return TRUE;
    TCHAR sz[3];
    int nKind = CollectDbcsChar(nChar, m_bDbcsLeadPending, m_nDbcsLead, sz);
    if (nKind == dbcsLeadHeld)
        return FALSE;
    BOOL bPair = nKind == dbcsComplete;
    if (bPair)
        m_strPending = sz;
    else
    {
        char szChar[2] = {(char)nChar, 0};
        m_strPending = szChar;
    }
    // Limit and validation look at the whole text as it would become. With a limit of 5, a further
    // character in "hello" is refused, but it is accepted if one character is selected and so
    // replaced.
    CString strNew = GetTextWithSelReplaced(m_strPending);
    UINT nLimit = GetLimitText();
    if ((nLimit != 0 && (UINT)strNew.GetLength() > nLimit) || !ValidateText(strNew))
    {
        OnInvalidText(strNew);
        m_strPending.Empty();
        return FALSE;
    }
    // A complete pair stays in m_strPending for OnChar to insert as one text. A single character
    // is cleared from it and left to the window, or it would be inserted twice.
    if (bPair)
        return FALSE;
    m_strPending.Empty();
    return TRUE;
}

void CGXEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CheckTypedChar(nChar, nRepCnt, nFlags))
    {
        Default();
        // The grid hears of the character after the window has handled it.
        m_pGrid->ProcessKeyMessage(this, WM_CHAR, nChar, nRepCnt, nFlags);
        return;
    }
    if (!m_strPending.IsEmpty() && HasWindow())
    {
        m_bInserting = TRUE;
        ReplaceSel(m_strPending);
        m_bInserting = FALSE;
        m_strPending.Empty();
    }
}

BOOL CGXEditControl::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // White goes down first, so what the cell's own brush does not paint shows white. TRUE tells
    // the system that the background is done.
    GXFillSolidRect(pDC, rect, RGB(255, 255, 255));
    if (m_bInit)
        m_pGrid->DrawBrushRect(pDC, rect, LoadStyle().GetInterior());
    return TRUE;
}

void CGXEditControl::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CEdit::OnShowWindow(bShow, nStatus);
    if (bShow)
        UpdateEditWindow();
}

void CGXEditControl::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    UpdateEditWindow();
}

void CGXEditControl::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // The grid stores and deactivates the cell when the focus leaves it altogether.
    NotifyGridKillFocus(pNewWnd);
}

// Lets the window place its caret but keeps a selection that was pressed on, so that it can be
// dragged. The old selection has to be read before Default, which clears it. A press that brings
// up a window not visible before just activates the control.
void CGXEditControl::OnLButtonDown(UINT, CPoint point)
{
    BOOL bWasVisible = IsWindowVisible();
    int nOldStart = 0, nOldEnd = 0;
    CEdit::GetSel(nOldStart, nOldEnd);
    Default();
    if (!bWasVisible && m_bInit)
    {
        SetActive(TRUE);
        Refresh();
        return;
    }
    int nStart = 0, nEnd = 0;
    CEdit::GetSel(nStart, nEnd);
    int nPos = LOWORD(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
    // With characters 2 to 6 selected, a press at 4 goes on to the drag. A press at 7, or one by
    // which the window made a new selection, keeps what the window did.
    if (!m_bInit || nOldStart >= nOldEnd || nStart != nEnd || nPos < nOldStart || nPos >= nOldEnd)
        return;
    // A press on the selected text: the selection stays for the grid, which may drag it.
    CEdit::SetSel(nOldStart, nOldEnd, TRUE);
    // Row and column are copied because the drag may end with the control bound to another cell.
    // Only if it is still editing the same current cell does the caret go to the pressed position.
    ROWCOL nRow = m_nRow, nCol = m_nCol;
    m_pGrid->OnStartTextDrag(nRow, nCol);
    if (m_bActive && HasWindow() && IsInitAt(nRow, nCol) && m_pGrid->IsCurrentCell(nRow, nCol))
        CEdit::SetSel(nStart, nStart, TRUE);
}

// When the alignment bits of the live window change, the new alignment is written into the cell's
// style, so that the drawn cell agrees with the window. Other style changes, and those made while
// no cell is being edited, end before that.
void CGXEditControl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    Default();
    if (nStyleType != GWL_STYLE || !m_bActive || !m_bInit || lpStyleStruct == NULL)
        return;
    const DWORD dwAlignBits = ES_CENTER | ES_RIGHT;
    DWORD dwOld = lpStyleStruct->styleOld & dwAlignBits, dwNew = lpStyleStruct->styleNew & dwAlignBits;
    if (dwOld == dwNew)
        return;
    m_nHorzAlign = dwNew == ES_RIGHT ? 2 : dwNew == ES_CENTER ? 1 : 0;
    CGXStyle* pScratch = m_pGrid->CreateStyle();
    pScratch->SetHorizontalAlignment(dwNew == ES_RIGHT ? DT_RIGHT : dwNew == ES_CENTER ? DT_CENTER : DT_LEFT);
    m_pGrid->SetStyleRange(CGXCellRange(m_nRow, m_nCol), pScratch, gxOverride, 0, NULL, GX_INVALIDATE);
    m_pGrid->RecycleStyle(pScratch);
}

LRESULT CGXEditControl::OnImeStartComposition(WPARAM, LPARAM)
{
    s_bComposing = TRUE;
    return Default();
}

LRESULT CGXEditControl::OnImeEndComposition(WPARAM, LPARAM)
{
    s_bComposing = FALSE;
    return Default();
}
