// CGXControl: texts going into cells, the control's own clipboard and find/replace defaults,
// and choice-list lookup. Window-based controls override what concerns their window.
#include "grid/core/Control.h"
#include "grid/core/AppData.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/GridComponents.h"
#include "grid/core/GridCore.h"
#include <mbstring.h>

// Moves text between a control, its cell and the clipboard. Cell writes end in the grid's
// SetValueRange: StoreTextInCell puts read-only and length checks in front of it, while
// SetCurrentText and ReplaceSel go there directly. Clipboard commands work on the control's own
// text while it is active; otherwise copy and cut hand the whole cell to the grid and paste
// declines. Find and replace are passed to the grid's helper object. Several small hooks accept or
// decline by default, for derived controls to override.
void CGXControl::NotifyModified()
{
    if (GetModify())
        m_pGrid->OnModifyCell(m_nRow, m_nCol);
}

BOOL CGXControl::QueryClearText()
{
    return m_pGrid->OnClearCellText(m_nRow, m_nCol);
}

BOOL CGXControl::QueryGridEditHook(int nArg1, int nArg2)
{
    return m_pGrid->OnCellEditHook(m_nRow, m_nCol, nArg1, nArg2);
}

// Writes straight into the cell, so read-only state and maximum length are not checked here.
// Before initialization the call has no effect.
void CGXControl::SetCurrentText(const CString& str)
{
    if (m_bInit)
        m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol), str, gxOverride, 0, GX_UPDATENOW);
}

// Hook called before a text is stored: an override may rewrite the text through the reference or
// return FALSE to refuse it.
BOOL CGXControl::PrepareStoreText(CString&, ROWCOL, ROWCOL, const CGXStyle&)
{
    return TRUE;
}

BOOL CGXControl::StoreTextInCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags,
                                 const CGXStyle* pStyle)
{
    CGXStyle* pScratch = NULL;
    // Without a style from the caller, one is composed for the cell; pScratch remembers that it
    // has to be recycled at the end.
    if (pStyle == NULL)
    {
        pScratch = m_pGrid->CreateStyle();
        m_pGrid->ComposeStyleRowCol(nRow, nCol, pScratch);
        pStyle = pScratch;
    }
    CString strText = pszText;
    BOOL bOk = PrepareStoreText(strText, nRow, nCol, *pStyle);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Read-only state blocks the write only while the grid's protection flag is on. Either the
    // whole grid or the cell's own style can be read-only.
    if (bOk && pParam->m_bProtectReadOnly &&
        (m_pGrid->IsReadOnly() || (pStyle->GetInclude(CGXStyle::ibReadOnly) && pStyle->GetReadOnly())))
        bOk = FALSE;
    if (bOk)
    {
        // Zero means no limit. With a maximum of 5, "abcdefg" is stored as "abcde": text that is
        // too long is shortened, not refused.
        WORD nMax = pStyle->GetInclude(CGXStyle::ibMaxLength) ? pStyle->GetMaxLength() : 0;
        if (nMax != 0 && strText.GetLength() > (int)nMax)
            strText = strText.Left(nMax);
        bOk = m_pGrid->SetValueRange(CGXCellRange(nRow, nCol), strText, gxOverride, 0, flags);
    }
    else
        CGXCellWriteGate::NoteRefused(m_pGrid);
    if (pScratch != NULL)
        m_pGrid->RecycleStyle(pScratch);
    return bOk;
}

// Puts the control's live value into the style if it belongs to the current cell. The result is
// FALSE either way, so the change shows only in the style.
BOOL CGXControl::ConvertValue(ROWCOL nRow, ROWCOL nCol, CGXStyle& style)
{
    CString str;
    if (m_bInit && m_pGrid->IsCurrentCell(nRow, nCol) && GetValue(str))
        style.SetValue(str);
    return FALSE;
}

// Ignores case and returns the zero-based line number. An exact match wins over an earlier prefix
// match: in the list "Green tea", "Green", the text "green" gives 1 and "gre" gives 0. With
// bExactOnly, "gre" gives -1. Empty or null text returns -1 and leaves strResult as it was, while
// a failed search empties it.
int CGXControl::FindInChoiceList(CString& strResult, LPCTSTR pszText, LPCTSTR pszChoiceList, BOOL bExactOnly)
{
    if (pszText == NULL || *pszText == 0)
        return -1;
    CString strList = pszChoiceList != NULL ? pszChoiceList : "", strLine, strPrefix;
    // The length is in bytes, which is what _mbsnbicmp counts.
    int nPrefix = -1, nLen = (int)strlen(pszText);
    for (int i = 0; !strList.IsEmpty(); i++)
    {
        GXTakeFirstLine(strList, strLine);
        if (_mbsicmp((const unsigned char*)(LPCTSTR)strLine, (const unsigned char*)pszText) == 0)
        {
            strResult = strLine;
            return i;
        }
        // Only the first prefix match is kept, and the loop goes on because an exact match may
        // still follow.
        if (nPrefix < 0 && !bExactOnly &&
            _mbsnbicmp((const unsigned char*)(LPCTSTR)strLine, (const unsigned char*)pszText, nLen) == 0)
        {
            nPrefix = i;
            strPrefix = strLine;
        }
    }
    if (nPrefix >= 0)
    {
        strResult = strPrefix;
        return nPrefix;
    }
    strResult.Empty();
    return -1;
}

// -- Clipboard ---------------------------------------------------------------------------------

BOOL CGXControl::Copy()
{
    if (IsActive())
    {
        CString strText;
        // The text decides, not the return value: the base GetSelectedText fills in the whole text
        // yet returns FALSE.
        GetSelectedText(strText);
        if (strText.IsEmpty())
            return FALSE;
        // The clipboard is not emptied: formats the grid already put there stay.
        HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, strText.GetLength() + 1);
        if (hMem == NULL)
            return FALSE;
        memcpy(::GlobalLock(hMem), (LPCTSTR)strText, strText.GetLength() + 1);
        ::GlobalUnlock(hMem);
        CWnd* pGridWnd = GetGridWnd();
        if (!::OpenClipboard(pGridWnd != NULL ? pGridWnd->GetSafeHwnd() : NULL))
        {
            ::GlobalFree(hMem);
            return FALSE;
        }
        BOOL bOk = ::SetClipboardData(CF_TEXT, hMem) != NULL;
        ::CloseClipboard();
        // After a successful SetClipboardData the system owns the block, so it may be freed here
        // only on failure.
        if (!bOk)
            ::GlobalFree(hMem);
        return bOk;
    }
    // An inactive control has no selection of its own, so the grid copies the whole cell.
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
    {
        CGXRangeList list;
        list.AddTail(new CGXCellRange(m_nRow, m_nCol));
        return m_pGrid->CopyRangesToClipboard(list);
    }
    return FALSE;
}

BOOL CGXControl::Cut()
{
    if (IsActive())
    {
        // Copy also fails on an empty selection, so nothing is deleted unless its text has reached
        // the clipboard.
        if (!Copy())
            return FALSE;
        ReplaceSel("");
        return TRUE;
    }
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
    {
        CGXRangeList list;
        list.AddTail(new CGXCellRange(m_nRow, m_nCol));
        // Copied first: a cut that only cleared would lose the cell.
        return m_pGrid->CopyRangesToClipboard(list) &&
               m_pGrid->ClearCells(list, (m_pGrid->m_nClipboardFlags & CGXGridCore::clipStyles) != 0);
    }
    return FALSE;
}

// True if the clipboard holds the grid's own style format and ranges are selected. The control
// then declines the paste, leaving it to the grid.
BOOL CGXControl::GridTakesPaste() const
{
    UINT nFormat = GXGetAppData()->m_uiStylesClipboardFormat;
    return nFormat != 0 && ::IsClipboardFormatAvailable(nFormat) &&
           m_pGrid->GetParam()->m_SelectedRanges.GetCount() > 0;
}

// The tests run left to right and stop at the first failure, so BeginEditing, which may scroll the
// grid, comes last. A held Shift key rules out clearing, as Shift+Delete is the usual shortcut for
// cut.
BOOL CGXControl::BeginClearingByDelete()
{
    return m_pGrid->GetParam()->m_wDeleteHandling == 0 && (::GetKeyState(VK_SHIFT) & 0x8000) == 0 &&
           !IsReadOnly() && QueryClearText() && BeginEditing();
}

void CGXControl::GiveFocusToGrid(HWND hWnd)
{
    CWnd* pGridWnd = GetGridWnd();
    // Acts only if the given window holds the focus, so hiding or closing it does not take the
    // focus from elsewhere.
    if (hWnd != NULL && ::GetFocus() == hWnd && pGridWnd != NULL && pGridWnd->GetSafeHwnd() != NULL)
        pGridWnd->SetFocus();
}

BOOL CGXControl::CanPaste()
{
    // The same conditions as at the start of Paste; keep the two in step, or a paste could be
    // offered and then declined.
    if (GridTakesPaste() || !m_bInit || !IsActive() || IsReadOnly())
        return FALSE;
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
}

BOOL CGXControl::Paste()
{
    if (GridTakesPaste() || !m_bInit || !IsActive() || IsReadOnly())
        return FALSE;
    CWnd* pGridWnd = GetGridWnd();
    BOOL bOpened = FALSE;
    if (::GetOpenClipboardWindow() == NULL)
    {
        if (!::OpenClipboard(pGridWnd != NULL ? pGridWnd->GetSafeHwnd() : NULL))
            return FALSE;
        bOpened = TRUE;
    }
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData == NULL)
        hData = ::GetClipboardData(CF_OEMTEXT);
    BOOL bRead = FALSE;
    CString strText;
    if (hData != NULL)
    {
        LPCSTR p = (LPCSTR)::GlobalLock(hData);
        if (p != NULL)
        {
            // Read no further than the block, whether or not it ends in a NUL.
            SIZE_T nSize = ::GlobalSize(hData);
            strText = CString(p, (int)strnlen(p, nSize));
            ::GlobalUnlock(hData);
            bRead = TRUE;
        }
    }
    // Closes the clipboard only if it was opened here. The text has been copied by now, so
    // validation and replacement run without holding it.
    if (bOpened)
        ::CloseClipboard();
    if (bRead && ValidatePaste(strText))
        ReplaceSel(strText);
    // Tells whether text was read, so it is TRUE even if ValidatePaste turned the text down.
    return bRead;
}

BOOL CGXControl::CanCopy()
{
    return m_bInit;
}

BOOL CGXControl::CanCut()
{
    return m_bInit && !IsReadOnly();
}

void CGXControl::GetStyleValueText(const CGXStyle& style, CString& strResult)
{
    strResult = style.GetValue();
}

// -- Find and replace --------------------------------------------------------------------------

BOOL CGXControl::FindText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol, BOOL bAtCaret,
                          BOOL bSelect)
{
    CGXAbstractGridFindReplaceImp* pImp = m_pGrid->m_pFindReplaceImp;
    return pImp != NULL ? pImp->FindTextInCell(this, find, nRow, nCol, bAtCaret, bSelect) : FALSE;
}

// The base has no partial selection, so the whole value of the cell is replaced; the empty text
// from Cut therefore clears it.
void CGXControl::ReplaceSel(LPCTSTR pszText)
{
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
        m_pGrid->SetValueRange(CGXCellRange(m_nRow, m_nCol), pszText, gxOverride, 0, GX_UPDATENOW);
}

BOOL CGXControl::ReplaceText(const CGXFindReplaceSettings& find, ROWCOL nRow, ROWCOL nCol)
{
    CGXAbstractGridFindReplaceImp* pImp = m_pGrid->m_pFindReplaceImp;
    return pImp != NULL ? pImp->ReplaceAllInCell(this, find, nRow, nCol) : FALSE;
}

BOOL CGXControl::GetSelectedText(CString& strResult)
{
    GetCurrentText(strResult);
    return FALSE;
}

BOOL CGXControl::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

HBRUSH CGXControl::OnGridCtlColor(CDC*, CWnd*, UINT)
{
    return NULL;
}

BOOL CGXControl::ValidatePaste(const CString&)
{
    return TRUE;
}

void CGXControl::OnInvalidText(const CString&)
{
}

BOOL CGXControl::IsMarkedHeaderCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    return m_pGrid->IsMarkedHeader(nRow, nCol, style);
}

void CGXControl::NotifyGridKillFocus(CWnd* pNewWnd)
{
    CWnd* pGridWnd = GetGridWnd();
    HWND hGrid = pGridWnd != NULL ? pGridWnd->GetSafeHwnd() : NULL;
    HWND hNew = pNewWnd != NULL ? pNewWnd->GetSafeHwnd() : NULL;
    // Focus moving to the grid itself or to one of its child windows has not left the grid, and
    // the lock flag marks a change the control is making itself.
    if (hGrid == NULL || hNew == hGrid || (hNew != NULL && ::IsChild(hGrid, hNew)) ||
        m_pGrid->m_bLockFocusHandler)
        return;
    // Passes the loss on as if the grid window had held the focus, naming the window that gains
    // it, or NULL.
    pGridWnd->SendMessage(WM_KILLFOCUS, (WPARAM)hNew);
}
