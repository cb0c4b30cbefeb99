// The masked edit cell: binding to the cell, keys and characters in its window and through the
// grid, the clipboard and find/replace, all in mask positions.
#include "grid/controls/MaskControl.h"
#include "grid/controls/ControlActivation.h"
#include "grid/controls/MaskData.h"
#include "grid/core/AppData.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridCore.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include "ClientDC.h"
#include <mbstring.h>

IMPLEMENT_DYNAMIC(CGXMaskControl, CGXEditControl)
GX_IMPLEMENT_CONTROL(CGXMaskControl, CGXEditControl)

BEGIN_MESSAGE_MAP(CGXMaskControl, CGXEditControl)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SYSCHAR()
ON_WM_SYSKEYUP()
ON_WM_LBUTTONUP()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace
{
BOOL IsKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Copy adds its own format to whatever the clipboard holds, so the Ctrl+C, Ctrl+X and Shift+Delete
// handlers empty it first; data from an earlier copy would otherwise remain beside the new.
void EmptyClipboardOf(HWND hWnd)
{
    if (::OpenClipboard(hWnd))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}
} // namespace

// Two mask objects are kept. m_pMask holds the text being edited in the bound cell; m_pFormatMask
// is scratch space for formatting and storing, so that drawing other cells does not disturb the
// edit. Edits change m_pMask first and then copy its display text to the window.
CGXMaskControl::CGXMaskControl(CGXGridCore* pGrid, UINT nID, CRuntimeClass* pMaskDataClass)
    : CGXEditControl(pGrid, nID)
{
    if (pMaskDataClass != NULL)
        SetMaskDataClass(pMaskDataClass);
}

CGXMaskControl::~CGXMaskControl()
{
    delete m_pMask;
    delete m_pFormatMask;
}

void CGXMaskControl::RegisterUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle mask;
    mask.SetWrapText(TRUE).SetAutoSize(TRUE);
    pStylesMap->AddUserAttribute(GX_IDS_UA_INPUTMASK, &mask);
    CGXStyle prompt;
    // The prompt is a single character, shown where input is still missing.
    prompt.SetMaxLength(1);
    pStylesMap->AddUserAttribute(GX_IDS_UA_INPUTPROMPT, &prompt);
}

UINT CGXMaskControl::GetMaskDataClipboardFormat()
{
    return GXGetAppData()->m_uiMaskDataClipboardFormat;
}

// Both masks are replaced together, so they always share one class. What m_pMask held is lost, so
// the cell must be bound or its value set again afterwards.
void CGXMaskControl::SetMaskDataClass(CRuntimeClass* pClass)
{
    delete m_pMask;
    delete m_pFormatMask;
    m_pMask = m_pFormatMask = NULL;
    m_pMaskDataClass = pClass;
    CreateMaskData();
}

// Creates only what is missing, so it can be called before each use. Without a chosen class it
// falls back on CGXMaskData.
void CGXMaskControl::CreateMaskData()
{
    if (m_pMaskDataClass == NULL)
        m_pMaskDataClass = RUNTIME_CLASS(CGXMaskData);
    if (m_pMask == NULL)
        m_pMask = (CGXMaskData*)m_pMaskDataClass->CreateObject();
    if (m_pFormatMask == NULL)
        m_pFormatMask = (CGXMaskData*)m_pMaskDataClass->CreateObject();
}

// Prepares a mask for one cell. The same object serves many cells, so everything is set anew here
// and nothing of the previous cell's pattern or text remains.
void CGXMaskControl::InitMaskData(CGXMaskData* pMask, const CGXStyle& style)
{
    CString strMask = style.GetUserAttribute(GX_IDS_UA_INPUTMASK).GetValueText();
    CString strPrompt = style.GetUserAttribute(GX_IDS_UA_INPUTPROMPT).GetValueText();
    if (strPrompt.IsEmpty())
        strPrompt = _T("_");
    pMask->Clear();
    pMask->SetPromptChar(strPrompt, FALSE);
    pMask->ParseMask(strMask);
    // Lifts the limit of the previous cell first; otherwise a style without a maximum length would
    // inherit it.
    pMask->SetMaxLength(0x7FFFFFFF);
    if (style.GetInclude(CGXStyle::ibMaxLength))
        pMask->SetMaxLength(style.GetMaxLength());
}

// -- Window creation and layout ----------------------------------------------------------------

BOOL CGXMaskControl::CreateEditWindow(DWORD dwStyle, const CRect& rect)
{
    CreateMaskData();
    return CGXEditControl::CreateEditWindow(dwStyle, rect);
}

DWORD CGXMaskControl::CalcEditStyle(CRect& rect, const CGXStyle& style)
{
    // The base measures the font and places a single line as the style aligns it.
    CGXEditControl::CalcEditStyle(rect, style);
    // The values 1 and 2 mean centred and right aligned, as the style bits chosen at the end show.
    int nAlign = m_bLeftAlign ? 0 : m_nHorzAlign;
    CWnd* pGridWnd = GetGridWnd();
    if (nAlign != 0 && HasMaskWindow() && pGridWnd != NULL && pGridWnd->GetSafeHwnd() != NULL)
    {
        // Text wider than the window scrolls: it must start at the left edge.
        CString strText;
        GetWindowText(strText);
        CClientDC dc(pGridWnd);
        CFont* pOld = m_font.GetSafeHandle() != NULL ? dc.SelectObject(&m_font) : NULL;
        // With a window 80 wide and characters 8 wide, text wider than 72 is aligned left.
        if (dc.GetTextExtent(strText).cx > rect.Width() - m_nCharWidth)
            nAlign = 0;
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    // Keeps room for one full line plus a pixel, even if the window then reaches below a low cell.
    if (rect.Height() < m_nLineHeight + 1)
        rect.bottom = rect.top + m_nLineHeight + 1;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL | ES_MULTILINE;
    return dwStyle | (nAlign == 1 ? ES_CENTER : nAlign == 2 ? ES_RIGHT : ES_LEFT);
}

// -- Binding and values ------------------------------------------------------------------------

void CGXMaskControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXEditControl::Init(nRow, nCol);
    if (!HasMaskWindow())
        return;
    // The mask holds the length; the window's own limit would count literals too.
    LimitText(0);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Option 4 starts editing as soon as the cell becomes current, provided the grid agrees.
    if (pParam != NULL && (pParam->m_wActivateFlags & 4) && !m_bActive && BeginEditing())
        SetActive(TRUE);
    // Comes last, so that filling and activating the control does not count as a change by the
    // user.
    SetModify(FALSE);
}

// Takes the raw value, without the mask's literals; NULL means the value in the cell's style. The
// window then shows the display text. The control is not marked modified, so a caller making a
// real change must do that itself, as KeyDown does.
void CGXMaskControl::SetValue(LPCTSTR pszRawValue)
{
    if (!HasMaskWindow())
        return;
    CreateMaskData();
    const CGXStyle& style = LoadStyle();
    InitMaskData(m_pMask, style);
    CString strValue = pszRawValue != NULL ? CString(pszRawValue) : style.GetValue();
    m_pMask->PutInputText(strValue, -1, FALSE);
    CString strDisplay;
    m_pMask->GetDisplayText(strDisplay);
    SetWindowText(strDisplay);
}

// Answers the raw input, whereas GetCurrentText answers what is shown. Where 12-34 is displayed
// with a literal dash, this gives 1234.
BOOL CGXMaskControl::GetValue(CString& strResult)
{
    if (!m_bInit || m_pMask == NULL)
        return FALSE;
    m_pMask->GetInputText(strResult, 0, -1, TRUE);
    return TRUE;
}

BOOL CGXMaskControl::GetCurrentText(CString& strResult)
{
    strResult.Empty();
    if (!m_bInit || m_pMask == NULL)
        return FALSE;
    m_pMask->GetDisplayText(strResult);
    return TRUE;
}

// Expects text in display form, literals included. Activation comes before validation, so the
// control stays active even when the text is refused.
void CGXMaskControl::SetCurrentText(const CString& str)
{
    if (!m_bInit || !HasMaskWindow() || m_pMask == NULL)
        return;
    if (!m_bActive)
        SetActive(TRUE);
    if (!ValidateText(str))
        return;
    m_pMask->PutDisplayText(str, -1, FALSE);
    UpdateWindowText();
    NotifyModified();
}

// Works on m_pFormatMask only, so it can be called for any cell during an edit. FALSE means that
// the mask refused the value; the raw value is then the result.
BOOL CGXMaskControl::FormatValueText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue,
                                     const CGXStyle& style)
{
    CreateMaskData();
    InitMaskData(m_pFormatMask, style);
    CString strValue = pszRawValue != NULL ? CString(pszRawValue) : style.GetValue();
    strResult.Empty();
    // An empty value is shown as an empty cell and not as a row of prompt characters, except
    // during a raw paste.
    if (strValue.IsEmpty() && !m_bRawPaste)
        return TRUE;
    if (m_pFormatMask->PutInputText(strValue, -1, FALSE) == -1)
    {
        strResult = strValue;
        return FALSE;
    }
    // A value the mask does not take whole is shown as it stands, not as an empty pattern.
    CString strTaken, strTrimmed = strValue;
    // Reads back what the mask accepted. Trailing blanks of the value and differences in letter
    // case do not count as a loss.
    m_pFormatMask->GetInputText(strTaken, 0, -1, TRUE);
    strTrimmed.TrimRight(' ');
    if (strTaken.CompareNoCase(strTrimmed) != 0)
    {
        strResult = strValue;
        return TRUE;
    }
    m_pFormatMask->GetDisplayText(strResult);
    return TRUE;
}

// Turns edited text into the raw value to store. The text is first tried as display text with
// literals, then as raw input; only if the second attempt is refused too does it answer FALSE.
BOOL CGXMaskControl::PrepareStoreText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    CreateMaskData();
    InitMaskData(m_pFormatMask, style);
    m_pFormatMask->PutDisplayText(strText, -1, FALSE);
    if (!m_pFormatMask->IsDataValid() && m_pFormatMask->PutInputText(strText, -1, FALSE) == -1)
        return FALSE;
    m_pFormatMask->GetInputText(strText, 0, -1, TRUE);
    return TRUE;
}

// Only an edit that changed something is held to the mask, so a cell whose old value does not fit
// can still be left.
BOOL CGXMaskControl::Validate()
{
    if (m_bActive && GetModify() && m_pMask != NULL && !m_pMask->IsDataValid())
        return FALSE;
    return CGXEditControl::Validate();
}

BOOL CGXMaskControl::GetSelectedText(CString& strResult)
{
    // Without an active window there is no selection: the whole text is handed back, with FALSE to
    // tell the two cases apart.
    if (!m_bActive || !HasMaskWindow())
    {
        GetCurrentText(strResult);
        return FALSE;
    }
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    CEdit::GetSel(nStart, nEnd);
    if (nEnd < 0)
        nEnd = strText.GetLength();
    strResult = strText.Mid(nStart, std::max(0, nEnd - nStart));
    return nStart < nEnd;
}

// -- Helpers -----------------------------------------------------------------------------------

void CGXMaskControl::GetMaskSel(int& nStart, int& nEnd)
{
    CEdit::GetSel(nStart, nEnd);
    nStart = m_pMask->ByteOffsetToPos(nStart);
    nEnd = m_pMask->ByteOffsetToPos(nEnd);
}

// The start is the anchor and the end is where the caret goes, so a start beyond the end is
// allowed; Shift+Home uses that.
void CGXMaskControl::SetMaskSel(int nStart, int nEnd, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, m_pMask->PosToByteOffset(nStart), m_pMask->PosToByteOffset(nEnd));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

// Setting the window text moves the caret to the start and clears the edit window's own modified
// mark. SetModify therefore follows it, and callers set the selection afterwards.
void CGXMaskControl::UpdateWindowText()
{
    CString strDisplay;
    m_pMask->GetDisplayText(strDisplay);
    SetWindowText(strDisplay);
    SetModify(TRUE);
}

// A multi-line edit window sends no EN_CHANGE when its text is set by SetWindowText, so the parent
// is told by hand.
void CGXMaskControl::NotifyChange()
{
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), (LPARAM)m_hWnd);
}

BOOL CGXMaskControl::IsWindowReadOnly()
{
    return IsReadOnly() || (GetStyle() & ES_READONLY) != 0;
}

// Tries the text with literals first, then as raw input, and answers the position after it, or -1.
// A refused attempt may have altered the mask, so strRestore, the display text before the call, is
// put back each time. A raw paste skips the first attempt.
int CGXMaskControl::PutTextAt(CGXMaskData* pMask, const CString& strText, int nTarget,
                              const CString& strRestore)
{
    if (!m_bRawPaste)
    {
        int nPos = pMask->PutDisplayText(strText, nTarget, TRUE);
        if (nPos != -1 && pMask->IsDataValid())
            return nPos;
        pMask->PutDisplayText(strRestore, -1, FALSE);
    }
    int nPos = pMask->PutInputText(strText, nTarget, TRUE);
    if (nPos != -1 && pMask->IsDataValid())
        return nPos;
    pMask->PutDisplayText(strRestore, -1, FALSE);
    return -1;
}

// Prefers the first input position at or after nPos, then the last one before it, then nPos
// itself. With input at 1 to 3 and 5 to 7, position 4 becomes 5 and position 8 becomes 7. A
// negative limit means none.
int CGXMaskControl::SnapToInput(int nPos, int nLimit)
{
    int n = m_pMask->NextInputPos(nPos - 1);
    if (n < 0)
        n = m_pMask->PrevInputPos(nPos);
    if (n < 0)
        n = nPos;
    return nLimit >= 0 ? std::min(n, nLimit) : n;
}

// Answers -1 when no character lies under the point, which SetClickSel turns into selecting
// everything.
int CGXMaskControl::InputPosUnderPt(CPoint pt, BOOL bLimit)
{
    int nOffset = CalcTextPosUnderPt(pt);
    if (nOffset < 0)
        return -1;
    int nPos = m_pMask->ByteOffsetToPos(nOffset);
    return SnapToInput(nPos, bLimit ? m_pMask->GetInputEnd(m_pMask->GetLength()) : -1);
}

void CGXMaskControl::SetClickSel(int nPos)
{
    if (nPos < 0)
        SetMaskSel(0, m_pMask->GetLength(), TRUE);
    else
        SetMaskSel(nPos, nPos, TRUE);
}

// The caller must have the clipboard open. The handle still belongs to the clipboard and is only
// unlocked, not freed.
BOOL CGXMaskControl::ReadClipboardText(UINT nFormat, CString& strText)
{
    HANDLE hData = nFormat != 0 ? ::GetClipboardData(nFormat) : NULL;
    LPCSTR p = hData != NULL ? (LPCSTR)::GlobalLock(hData) : NULL;
    if (p == NULL)
        return FALSE;
    // The block need not end in a zero, so its size bounds the search for one.
    strText = CString(p, (int)strnlen(p, ::GlobalSize(hData)));
    ::GlobalUnlock(hData);
    return TRUE;
}

// -- Keys and characters in the window ---------------------------------------------------------

void CGXMaskControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Backspace has already been dealt with in OnKeyDown; its character is dropped here so that it
    // does not act twice.
    if (!m_bInit || !m_bActive || m_pMask == NULL || IsWindowReadOnly() || nChar == VK_BACK)
        return;
    m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW);
    if (IsKeyDown(VK_CONTROL))
    {
        // With Ctrl held, the letters C, V and X arrive as the control codes 3, 22 and 24.
        switch (nChar)
        {
        case 3: // Ctrl+C
            EmptyClipboardOf(m_hWnd);
            Copy();
            return;
        case 22: // Ctrl+V
            Paste();
            return;
        case 24: // Ctrl+X
            EmptyClipboardOf(m_hWnd);
            Cut();
            return;
        default:
            Default();
            m_pGrid->ProcessKeyMessage(this, WM_CHAR, nChar, nRepCnt, nFlags);
            return;
        }
    }
    TCHAR sz[3];
    int nKind = CollectDbcsChar(nChar, m_bDbcsLeadPending, m_nDbcsLead, sz);
    // A lead byte is kept until the next message brings its trail byte; the two are then handled
    // as one character.
    if (nKind == dbcsLeadHeld)
        return;
    if (nKind == dbcsSingle)
    {
        if (nChar == 13 || nChar == 10)
            return;
        if (nChar < 32)
        {
            Default();
            m_pGrid->ProcessKeyMessage(this, WM_CHAR, nChar, nRepCnt, nFlags);
            return;
        }
        sz[0] = (TCHAR)nChar;
        sz[1] = 0;
    }
    int nStart = 0, nEnd = 0;
    GetMaskSel(nStart, nEnd);
    int nTarget = m_pMask->NextInputPos(nStart - 1);
    // Either no input position follows, or the selection covers literals only. With a literal at 4
    // and 4 to 5 selected, the target is 5, which is not inside the selection.
    if (nTarget < 0 || (nStart < nEnd && nTarget >= nEnd))
    {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CString strChar = sz;
    if (!m_pMask->IsValidChar(nTarget, strChar))
    {
        OnInvalidText(strChar);
        return;
    }
    int nCaret = nTarget + 1;
    if (m_bInsertMode)
    {
        // Without a selection nEnd cannot lie beyond the target, so this is TRUE only if selected
        // input is being replaced.
        BOOL bDeleted = nEnd > nTarget;
        if (bDeleted)
            m_pMask->DeleteRange(nEnd, nTarget);
        if (!m_pMask->InsertAt(nTarget, strChar, nCaret))
        {
            // Nothing was removed and nothing fitted, so the window is left as it is. If a
            // selection was removed, the window must still be updated, with the caret at the gap.
            if (!bDeleted)
                return;
            nCaret = nTarget;
        }
    }
    else
    {
        // In overwrite mode the character takes the first selected position and only the rest is
        // deleted: with 2 to 5 selected, 3 and 4 go and the character replaces 2. DeleteRange
        // takes the end first.
        if (nEnd > nTarget + 1)
            m_pMask->DeleteRange(nEnd, nTarget + 1);
        m_pMask->PutDisplayText(strChar, nTarget, FALSE);
    }
    UpdateWindowText();
    NotifyChange();
    SetMaskSel(nCaret, nCaret);
}

void CGXMaskControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL || nChar == VK_SHIFT || m_pMask == NULL)
    {
        Default();
        return;
    }
    ROWCOL nRow, nCol;
    if (m_pGrid->GetCurrentCell(nRow, nCol))
        m_pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
    BOOL bShift = IsKeyDown(VK_SHIFT), bReadOnly = IsWindowReadOnly();
    // Offers the key to the grid; the edit window gets it only if the grid does not use it.
    auto toGrid = [&] {
        if (!m_pGrid->ProcessKeyMessage(this, WM_KEYDOWN, nChar, nRepCnt, nFlags))
            Default();
    };
    if (IsKeyDown(VK_CONTROL))
    {
        toGrid();
        return;
    }
    int nStart = 0, nEnd = 0;
    GetMaskSel(nStart, nEnd);
    BOOL bSel = nStart != nEnd;
    // A negative position means that none was found, and the caret then stays where it is.
    auto caretTo = [&](int nPos) {
        if (nPos >= 0)
            SetMaskSel(nPos, nPos);
    };
    // The caret is set after the text, because replacing the window text resets it.
    auto changed = [&](int nCaret) {
        UpdateWindowText();
        caretTo(nCaret);
        NotifyChange();
    };
    switch (nChar)
    {
    // Moves between input positions and steps over literals. The grid gets the key only when the
    // caret is already at the very start. With Shift held, the edit window extends the selection
    // itself.
    case VK_LEFT:
        if (bShift)
            Default();
        else if (bSel)
            caretTo(m_pMask->PrevInputPos(nStart + 1));
        else if (nStart <= 0)
            toGrid();
        else
            caretTo(m_pMask->PrevInputPos(nStart));
        return;
    case VK_RIGHT:
        if (bShift)
            Default();
        else if (bSel)
            caretTo(m_pMask->NextInputPos(nEnd - 1));
        else if (nStart >= m_pMask->GetLength())
            toGrid();
        else
        {
            // Past the last input position the caret goes to the end of the input; the next press
            // reaches the grid only once the caret is at the end of the text.
            int nNext = m_pMask->NextInputPos(nStart);
            caretTo(nNext >= 0 ? nNext : m_pMask->GetInputEnd(m_pMask->GetLength()));
        }
        return;
    case VK_HOME:
        if (bShift)
            SetMaskSel(nStart, 0);
        else
            caretTo(m_pMask->NextInputPos(-1));
        return;
    case VK_END:
        if (bShift)
            SetMaskSel(nStart, m_pMask->GetLength());
        else
            caretTo(m_pMask->GetInputEnd(m_pMask->GetLength()));
        return;
    case VK_UP:
        if (SendMessage(EM_LINEFROMCHAR, m_pMask->PosToByteOffset(nStart)) == 0)
            toGrid();
        else
            Default();
        return;
    case VK_DOWN:
        if (SendMessage(EM_LINEFROMCHAR, m_pMask->PosToByteOffset(nStart)) + 1 >=
            SendMessage(EM_GETLINECOUNT))
            toGrid();
        else
            Default();
        return;
    case VK_BACK:
        if (bReadOnly)
            Default();
        else if (bSel)
        {
            m_pMask->DeleteRange(nEnd, nStart);
            changed(m_pMask->NextInputPos(nStart - 1));
        }
        else
        {
            int nPrev = m_pMask->PrevInputPos(nStart);
            if (nPrev < 0)
                return;
            // Deletes back to the previous input position, across any literals between. With input
            // at 3, a literal at 4 and the caret at 5, the range is 3 to 5 and the caret lands on
            // 3.
            m_pMask->DeleteRange(nStart, nPrev);
            changed(nPrev);
        }
        return;
    case VK_DELETE:
        if (bReadOnly)
            Default();
        else if (bSel)
        {
            if (bShift)
            {
                EmptyClipboardOf(m_hWnd);
                Cut();
            }
            else
                ReplaceSel(_T(""));
        }
        else
        {
            // Deletes up to the next input position. With the caret at 3 and a literal at 4, that
            // is 5 and the range is 3 to 5. On the last input position there is no next one, so a
            // single position is deleted.
            int nNext = m_pMask->NextInputPos(nStart);
            if (nNext < 0)
                m_pMask->DeleteRange(nStart + 1, nStart);
            else if (nNext <= nStart || nNext > m_pMask->GetLength())
                return;
            else
                m_pMask->DeleteRange(nNext, nStart);
            changed(nStart);
        }
        return;
    case VK_INSERT:
        if (bReadOnly)
            Default();
        else if (bShift)
            Paste();
        else
        {
            m_bInsertMode = !m_bInsertMode;
            Default();
        }
        return;
    case VK_ESCAPE:
    case VK_TAB:
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
        toGrid();
        return;
    default:
        if (nChar >= VK_F1 && nChar <= VK_F24)
            toGrid();
        else
            Default();
        return;
    }
}

void CGXMaskControl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pGrid->ProcessKeyMessage(this, WM_SYSKEYDOWN, nChar, nRepCnt, nFlags))
        Default();
}

void CGXMaskControl::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pGrid->ProcessKeyMessage(this, WM_SYSKEYUP, nChar, nRepCnt, nFlags))
        Default();
}

void CGXMaskControl::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pGrid->ProcessKeyMessage(this, WM_SYSCHAR, nChar, nRepCnt, nFlags))
        Default();
}

UINT CGXMaskControl::OnGetDlgCode()
{
    // Inside a dialog the arrows, Tab, Enter and Escape would otherwise be used by the dialog and
    // never reach OnKeyDown.
    return (UINT)Default() | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void CGXMaskControl::OnLButtonUp(UINT, CPoint)
{
    // The edit window ends its own mouse handling first, so the selection read below is final. A
    // selection made by dragging is kept; only a bare caret is moved to an input position.
    Default();
    if (m_pMask == NULL)
        return;
    int nStart = 0, nEnd = 0;
    GetMaskSel(nStart, nEnd);
    if (nStart != nEnd)
        return;
    int nPos = SnapToInput(m_pMask->GetInputEnd(nStart), -1);
    if (nPos != nStart)
        SetMaskSel(nPos, nPos);
}

// Does nothing, which suppresses the edit window's standard menu: its commands work on the window
// text and know nothing of the mask.
void CGXMaskControl::OnContextMenu(CWnd*, CPoint)
{
}

// -- Keys, characters and clicks through the grid ----------------------------------------------

BOOL CGXMaskControl::KeyDown(UINT, UINT nChar, UINT)
{
    if (!HasMaskWindow() || IsKeyDown(VK_CONTROL))
        return FALSE;
    switch (nChar)
    {
    case VK_END:
    case VK_HOME:
        if (!GXActivateForKey(this))
            return FALSE;
        {
            int nPos =
                nChar == VK_END ? m_pMask->GetInputEnd(m_pMask->GetLength()) : m_pMask->NextInputPos(-1);
            SetMaskSel(nPos, nPos, TRUE);
        }
        break;
    case VK_DELETE:
        if (!BeginClearingByDelete())
            return FALSE;
        // SetValue does not mark the cell modified, so this is done explicitly afterwards;
        // otherwise the emptied value would not be taken as a change.
        SetActive(TRUE);
        SetValue(_T(""));
        SetModify(TRUE);
        NotifyModified();
        break;
    default:
        return FALSE;
    }
    UpdateEditWindow();
    GXShowActiveCell(this);
    return TRUE;
}

BOOL CGXMaskControl::HandleText(LPCTSTR pszText)
{
    if (!HasMaskWindow() || m_pMask == NULL || pszText == NULL || *pszText == 0)
        return FALSE;
    CString strChar = pszText;
    int nNewPos = 0;
    if (m_bActive)
    {
        int nStart = 0, nEnd = 0;
        CEdit::GetSel(nStart, nEnd);
        int nTarget = m_pMask->NextInputPos(m_pMask->ByteOffsetToPos(nStart) - 1);
        // The character is tested before it is inserted, and the window is updated only if both
        // succeed. TRUE is answered either way, so the text counts as handled.
        if (!IsReadOnly() && m_pMask->IsValidChar(nTarget, strChar) &&
            m_pMask->InsertAt(nTarget, strChar, nNewPos))
        {
            UpdateWindowText();
            SetMaskSel(nNewPos, nNewPos);
        }
        return TRUE;
    }
    if (IsReadOnly() || !BeginEditing())
        return FALSE;
    // The mask must hold this cell's pattern before the first input position is looked up.
    if (!IsInitAt(m_nRow, m_nCol))
        Init(m_nRow, m_nCol);
    int nFirst = m_pMask->NextInputPos(-1);
    if (!m_pMask->IsValidChar(nFirst, strChar))
    {
        // The old content is still untouched here, because the mask is cleared only after the
        // character has proved acceptable.
        OnInvalidText(strChar);
        return TRUE;
    }
    // Typing into a cell that is not being edited replaces what it held.
    m_pMask->InitDisplay();
    m_pMask->InsertAt(nFirst, strChar, nNewPos);
    SetActive(TRUE);
    UpdateWindowText();
    NotifyModified();
    SetMaskSel(nNewPos, nNewPos);
    Refresh();
    return TRUE;
}

BOOL CGXMaskControl::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // With click activation off the flags count as 0, so a click neither starts editing nor moves
    // the caret.
    WORD wActivate = pParam != NULL && pParam->m_bClickActivation ? pParam->m_wActivateFlags : 0;
    CRect rect = m_pGrid->CalcCellRect(m_nRow, m_nCol);
    if (HasMaskWindow() && m_pMask != NULL && m_bInit && rect.PtInRect(pt) && (wActivate & (1 | 2 | 4)) &&
        !(nFlags & MK_RBUTTON))
    {
        // Option 1 activates only on a character; options 2 and 4 on any click, selecting all
        // when no character was hit.
        int nPos = InputPosUnderPt(pt, TRUE);
        if (nPos >= 0 || (wActivate & (2 | 4)))
        {
            if (!m_bActive && !IsReadOnly() && BeginEditing())
            {
                SetActive(TRUE);
                SetClickSel(nPos);
                Refresh();
            }
            else if (m_bActive)
                SetClickSel(nPos);
            if (m_bActive)
                SetFocus();
        }
    }
    // Goes to CGXStatic directly and so passes over the click handling of CGXEditControl, as the
    // double click does too.
    return CGXStatic::LButtonUp(nFlags, pt, nHitState);
}

BOOL CGXMaskControl::LButtonDblClk(UINT nFlags, CPoint pt)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (HasMaskWindow() && m_pMask != NULL && m_bInit && !m_bActive && pParam != NULL &&
        (pParam->m_wActivateFlags & 8))
    {
        // Option 8 starts editing on a double click. The position is not limited to the end of the
        // input here, unlike for a single click.
        int nPos = InputPosUnderPt(pt, FALSE);
        if (BeginEditing())
        {
            SetActive(TRUE);
            SetClickSel(nPos);
            Refresh();
        }
    }
    CGXStatic::LButtonDblClk(nFlags, pt);
    return TRUE;
}

// -- Clipboard and find/replace ----------------------------------------------------------------

BOOL CGXMaskControl::Copy()
{
    if (!m_bInit || m_pMask == NULL || !m_pGrid->IsCurrentCell(m_nRow, m_nCol))
        return FALSE;
    int nStart = 0, nEnd = m_pMask->GetLength();
    if (m_bActive && HasMaskWindow())
        GetMaskSel(nStart, nEnd);
    // The shown text first: copying a whole cell empties the clipboard.
    BOOL bText = CGXEditControl::Copy();
    CString strValue;
    // GetInputText takes the last position inclusively, hence the minus one: a selection from 2 to
    // 5 reads 2 to 4.
    if (nEnd > nStart)
        m_pMask->GetInputText(strValue, nStart, nEnd - 1, TRUE);
    BOOL bValue = FALSE;
    if (!strValue.IsEmpty() && ::OpenClipboard(m_pGrid->GridHwnd()))
    {
        HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, strValue.GetLength() + 1);
        if (hMem != NULL)
        {
            memcpy(::GlobalLock(hMem), (LPCTSTR)strValue, strValue.GetLength() + 1);
            ::GlobalUnlock(hMem);
            // On success the clipboard owns the memory, which must then not be freed here.
            bValue = ::SetClipboardData(GetMaskDataClipboardFormat(), hMem) != NULL;
            if (!bValue)
                ::GlobalFree(hMem);
        }
        ::CloseClipboard();
    }
    return bText || bValue;
}

BOOL CGXMaskControl::CanPaste()
{
    if (GridTakesPaste() || !m_bInit || !m_bActive || IsReadOnly())
        return FALSE;
    return ::IsClipboardFormatAvailable(GetMaskDataClipboardFormat());
}

BOOL CGXMaskControl::Paste()
{
    if (GridTakesPaste() || !m_bInit || !m_bActive || IsReadOnly())
        return FALSE;
    BOOL bOpened = FALSE;
    // If a window already has the clipboard open, it is read as it is and left open, since closing
    // is up to whoever opened it.
    if (::GetOpenClipboardWindow() == NULL)
    {
        if (!::OpenClipboard(m_pGrid->GridHwnd()))
            return FALSE;
        bOpened = TRUE;
    }
    CString strText;
    // The private format comes first, as its text is known to be raw input; plain text may or may
    // not contain the literals.
    BOOL bRaw = ReadClipboardText(GetMaskDataClipboardFormat(), strText);
    BOOL bFound = bRaw || ReadClipboardText(CF_TEXT, strText) || ReadClipboardText(CF_OEMTEXT, strText);
    if (bOpened)
        ::CloseClipboard();
    if (!bFound)
        return FALSE;
    // Set only around ReplaceSel, where it makes PutTextAt skip the attempt with literals. It must
    // be reset, or later pastes and formatting would treat their text as raw.
    m_bRawPaste = bRaw;
    ReplaceSel(strText);
    m_bRawPaste = FALSE;
    return TRUE;
}

BOOL CGXMaskControl::ValidatePaste(const CString&)
{
    // The mask decides what of a pasted text it takes.
    return TRUE;
}

void CGXMaskControl::ReplaceSel(LPCTSTR pszText)
{
    if (!m_bInit || IsReadOnly())
        return;
    int nStart = 0, nEnd = 0;
    if (m_bActive && HasMaskWindow() && m_pMask != NULL)
        CEdit::GetSel(nStart, nEnd);
    // Without an active edit there is no mask selection to replace, so the base method takes over.
    if (!m_bActive || !HasMaskWindow() || m_pMask == NULL || nEnd == -1)
    {
        CGXControl::ReplaceSel(pszText);
        return;
    }
    GetMaskSel(nStart, nEnd);
    int nTarget = m_pMask->NextInputPos(nStart - 1);
    if (nTarget < 0 || (nStart < nEnd && nTarget >= nEnd))
        return;
    if (nEnd > nTarget)
        m_pMask->DeleteRange(nEnd, nTarget);
    CString strRestore;
    // Taken after the selection was deleted, so a refused text restores the state without the
    // selection.
    m_pMask->GetDisplayText(strRestore);
    int nCaret = PutTextAt(m_pMask, pszText != NULL ? pszText : _T(""), nTarget, strRestore);
    if (nCaret < 0)
    {
        // Nothing taken, but a removed selection stays removed.
        if (nEnd <= nTarget)
            return;
        nCaret = nTarget;
    }
    UpdateWindowText();
    NotifyChange();
    SetMaskSel(nCaret, nCaret);
}

BOOL CGXMaskControl::ReplaceText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol)
{
    // An empty search text would match everywhere without moving on, and the search loop below
    // would not end.
    if (find.m_strFind.IsEmpty())
        return FALSE;
    CreateMaskData();
    CGXStyle* pStyle = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    CString strDisplay;
    FormatValueText(strDisplay, nRow, nCol, NULL, *pStyle);
    // Works on a mask of its own, because FormatValueText uses m_pFormatMask and m_pMask may hold
    // an edit in progress.
    CGXMaskData* pWork = (CGXMaskData*)m_pMaskDataClass->CreateObject();
    InitMaskData(pWork, *pStyle);
    pWork->PutDisplayText(strDisplay, -1, FALSE);

    CString strHay = strDisplay, strNeedle = find.m_strFind;
    if (!find.m_bMatchCase)
    {
        strHay.MakeUpper();
        strNeedle.MakeUpper();
    }
    std::vector<int> aFound;
    const unsigned char* pHay = (const unsigned char*)(LPCTSTR)strHay;
    // Matches do not overlap: searching aaaa for aa finds offsets 0 and 2. The multibyte search
    // keeps a match from starting on a trail byte.
    for (const unsigned char* p = _mbsstr(pHay, (const unsigned char*)(LPCTSTR)strNeedle); p != NULL;
         p = _mbsstr(p + strNeedle.GetLength(), (const unsigned char*)(LPCTSTR)strNeedle))
        aFound.push_back((int)(p - pHay));
    // From the last to the first, so earlier offsets stay right.
    for (auto it = aFound.rbegin(); it != aFound.rend(); ++it)
    {
        int nFrom = pWork->ByteOffsetToPos(*it), nTo = pWork->ByteOffsetToPos(*it + strNeedle.GetLength());
        pWork->DeleteRange(nTo, nFrom);
        CString strRestore;
        pWork->GetDisplayText(strRestore);
        PutTextAt(pWork, find.m_strReplace, nFrom, strRestore);
    }
    BOOL bOk = FALSE;
    if (!aFound.empty())
    {
        CString strValue;
        pWork->GetInputText(strValue, 0, -1, TRUE);
        bOk = m_pGrid->SetValueRange(CGXCellRange(nRow, nCol), strValue, gxOverride, 0, GX_UPDATENOW);
        // If this cell is being edited, its mask and window are reloaded, since they would
        // otherwise still show the old text.
        if (bOk && m_bActive && IsInitAt(nRow, nCol))
            SetValue(strValue);
    }
    delete pWork;
    // The style was obtained from the grid's CreateStyle and goes back to the grid, while the work
    // mask is deleted here.
    m_pGrid->RecycleStyle(pStyle);
    return bOk;
}
