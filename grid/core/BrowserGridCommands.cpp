// The record browser's commands: the clipboard acts on the current field, keys browse through
// the records and Esc drops a record's changes, replace-all writes each record as it goes.
#include "grid/core/BrowserGrid.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/FlagScope.h"
#include "grid/core/LongOperation.h"
#include "GridIds.h"

namespace
{
// The high bit of GetKeyState is the down state as of the key message being handled, so a modifier
// released afterwards does not change the answer.
BOOL IsDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// The engine's move directions used for browsing.
enum
{
    // The values 1 to 4 are also used by m_wEnterKeyAction, which ProcessKeyMessage passes to
    // MoveCurrentCellBy unchanged, so these numbers must stay in step with the engine's.
    moveUp = 1,
    moveLeft = 2,
    moveDown = 3,
    moveRight = 4,
    moveFirstCol = 9,
    moveLastCol = 10,
    moveTopLeft = 11,
    moveBottomRight = 12
};
} // namespace

// -- Clipboard ---------------------------------------------------------------------------------

BOOL CGXBrowserGrid::IsCellSelectionOnly()
{
    const CGXRangeList& ranges = m_pParam->m_SelectedRanges;
    if (ranges.IsEmpty())
        return TRUE;
    // A selected range counts as the cell alone only while m_bHideMarker is set, and only if it is
    // the single range.
    if (ranges.GetCount() != 1 || !m_pParam->m_bHideMarker)
        return FALSE;
    const CGXCellRange* pRange = ranges.GetHead();
    // IsCells keeps out row, column and table ranges. Cells 3,2 to 3,2 pass, cells 3,2 to 3,3 do
    // not.
    return pRange->IsCells() && pRange->top == pRange->bottom && pRange->left == pRange->right;
}

BOOL CGXBrowserGrid::CanCut()
{
    ROWCOL nRow, nCol;
    if (!CanUpdate() || !GetCurrentCell(nRow, nCol) || !IsCellSelectionOnly())
        return FALSE;
    CGXControl* pControl = GetControl(nRow, nCol);
    return pControl != NULL && pControl->CanCut();
}

BOOL CGXBrowserGrid::Cut()
{
    ROWCOL nRow, nCol;
    if (!CanUpdate() || !GetCurrentCell(nRow, nCol) || !IsCellSelectionOnly())
        return FALSE;
    CGXControl* pControl = GetControl(nRow, nCol);
    return pControl == NULL || pControl->Cut();
}

BOOL CGXBrowserGrid::CanPaste()
{
    if (!CanUpdate())
        return FALSE;
    if (GetBrowseParam()->m_bPasteAsCells)
        return CGXGridCore::CanPaste();
    // The current field takes the clipboard's text even where its control would not paste.
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    if (pControl != NULL && IsCellSelectionOnly() && pControl->CanPaste())
        return TRUE;
    // Only the presence of plain text is asked here; Paste still checks the selection, the control
    // and its read-only state itself.
    return ::IsClipboardFormatAvailable(CF_TEXT);
}

BOOL CGXBrowserGrid::Paste()
{
    ROWCOL nRow, nCol;
    if (!CanUpdate() || !GetCurrentCell(nRow, nCol))
        return FALSE;
    if (GetBrowseParam()->m_bPasteAsCells)
    {
        // Pasting as cells starts at the current cell, so it is refused while any range is
        // selected.
        if (!m_pParam->m_SelectedRanges.IsEmpty())
            return FALSE;
        // Cell pastes into a browser never take styles.
        CGXValueScope<DWORD> options(m_nClipboardFlags, m_nClipboardFlags & ~(DWORD)clipStyles);
        BOOL bOk = CGXGridCore::Paste();
        // The cell that was current before the paste is made current again, whether or not the
        // paste succeeded.
        ChangeCurrentCell(nRow, nCol, 0x0A);
        return bOk;
    }
    CGXControl* pControl = GetControl(nRow, nCol);
    if (!IsCellSelectionOnly() || pControl == NULL)
        return FALSE;
    // The control may be set up for another cell. It must be initialized for this one before
    // IsReadOnly and Paste, or they would answer for the wrong cell.
    if (!pControl->IsInitAt(nRow, nCol))
        pControl->Init(nRow, nCol);
    if (pControl->IsReadOnly())
        return FALSE;
    if (pControl->Paste())
        return TRUE;
    // The control declined: its text comes from the clipboard's plain text.
    CWnd* pWnd = m_pGridWnd;
    if (pWnd == NULL || !::OpenClipboard(pWnd->GetSafeHwnd()))
        return FALSE;
    CString strText;
    if (HANDLE hData = ::GetClipboardData(CF_TEXT))
    {
        if (LPCSTR psz = (LPCSTR)::GlobalLock(hData))
        {
            // The text ends at its first null or at the end of the memory block, whichever comes
            // first: a 16-byte block starting with "abc" and a null gives 3 characters. The
            // clipboard keeps ownership of the handle, so it is unlocked but not freed.
            strText = CString(psz, (int)strnlen(psz, ::GlobalSize(hData)));
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    // Activated first, so that an edit window takes the text as the user's edit (an inactive
    // one would store it and then show its old text).
    if (!pControl->IsActive())
        pControl->SetActive(TRUE);
    pControl->ReplaceSel(strText);
    pControl->Refresh();
    return TRUE;
}

BOOL CGXBrowserGrid::ClearCells(const CGXRangeList& ranges, BOOL bStyles)
{
    POSITION pos = ranges.GetHeadPosition();
    BOOL bRecordCells = FALSE;
    while (pos != NULL)
    {
        const CGXCellRange* pRange = ranges.GetNext(pos);
        // Row, column and table ranges count as record cells whatever their position. A cell range
        // counts once its bottom right corner lies past both headers: with 1 header row and 0
        // header columns, rows 0 to 1 do not count, rows 1 to 2 do.
        bRecordCells = bRecordCells || pRange->IsTable() || pRange->IsRows() || pRange->IsCols() ||
                       (pRange->bottom > GetHeaderRows() && pRange->right > GetHeaderCols());
    }
    // Whole styles of records cannot be removed from their source.
    if (bStyles && bRecordCells && !GetBrowseParam()->m_bAllowDirectStore)
        return FALSE;
    BOOL bOk = FALSE;
    {
        // The lock covers the engine's clearing only. The inner block must end before the redraws
        // below, which would otherwise run with redrawing still locked.
        CGXFlagScope redrawLock(m_pParam->m_bRedrawLocked);
        bOk = CGXGridCore::ClearCells(ranges, bStyles);
    }
    // One range of cells cleared: its rows are redrawn; anything else redraws the grid.
    if (ranges.GetCount() == 1 && ranges.GetHead()->IsCells())
        RedrawRowCol(CGXCellRange(ranges.GetHead()->top, 0, ranges.GetHead()->bottom, GetColCount()),
                     GX_INVALIDATE, FALSE);
    else
        RedrawAll(GX_INVALIDATE, FALSE);
    return bOk;
}

BOOL CGXBrowserGrid::PasteTextFromBuffer(LPCSTR pszText, DWORD dwSize, const CGXCellRange& range)
{
    ROWCOL nOldRow = 0, nOldCol = 0, nNewRow = 0, nNewCol = 0;
    GetCurrentCell(nOldRow, nOldCol);
    BOOL bOk = FALSE;
    {
        CGXFlagScope redrawLock(m_pParam->m_bRedrawLocked);
        // A browser that cannot append takes no new rows from the text.
        CGXValueScope<DWORD> options(m_nClipboardFlags,
                                     m_nClipboardFlags | (CanAppend() ? 0 : (DWORD)clipNoNewRows));
        bOk = CGXGridCore::PasteTextFromBuffer(pszText, dwSize, range);
    }
    GetCurrentCell(nNewRow, nNewCol);
    // The paste may have added rows, so the cached last visible cell is dropped before the
    // scrollbars are computed.
    ResetLastVisibleCache();
    UpdateScrollbars();
    // The paste can move the current cell either way, so the rows are put in order: from row 7 to
    // row 3 redraws rows 3 to 7.
    RedrawRowCol(CGXCellRange(std::min(nOldRow, nNewRow), 0, std::max(nOldRow, nNewRow), GetColCount()),
                 GX_INVALIDATE, FALSE);
    return bOk;
}

// -- Keys --------------------------------------------------------------------------------------

void CGXBrowserGrid::BrowseCell(BOOL bForward)
{
    // The cell's pending edit is stored first; if that is refused, the current cell stays where it
    // is.
    if (!TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE))
        return;
    ROWCOL nRow, nCol;
    if (!GetCurrentCell(nRow, nCol))
        return;
    if (bForward)
    {
        if (MoveCurrentCellBy(moveRight, 1, TRUE))
            return;
        // No cell is left to the right. From the last row browsing wraps to the top left;
        // otherwise it goes to the first column and then down, so with three fields row 5, column
        // 3 leads to row 6, column 1.
        if (IsLastRowCurrent())
            MoveCurrentCellBy(moveTopLeft, 1, TRUE);
        else
        {
            MoveCurrentCellBy(moveFirstCol, 1, TRUE);
            MoveCurrentCellBy(moveDown, 1, TRUE);
        }
        return;
    }
    if (MoveCurrentCellBy(moveLeft, 1, TRUE))
        return;
    // The mirror of the forward wrap. With 1 header row the first record row is 2: from row 3
    // browsing goes to the last column of row 2, and from row 2 it wraps to the bottom right.
    if (nRow > GetFirstRecordRow())
    {
        MoveCurrentCellBy(moveLastCol, 1, TRUE);
        MoveCurrentCellBy(moveUp, 1, TRUE);
    }
    else
        MoveCurrentCellBy(moveBottomRight, 1, TRUE);
}

BOOL CGXBrowserGrid::ProcessKeyMessage(CWnd* pFromWnd, UINT message, UINT nKey, UINT nRepeat, UINT flags)
{
    HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
    // Only key presses are browser commands, and none of them run while the grid window holds the
    // mouse capture; the engine gets everything else.
    if (message != WM_KEYDOWN || m_pParam == NULL || (hGrid != NULL && ::GetCapture() == hGrid))
        return CGXGridCore::ProcessKeyMessage(pFromWnd, message, nKey, nRepeat, flags);
    BOOL bShift = IsDown(VK_SHIFT), bCtrl = IsDown(VK_CONTROL), bAlt = IsDown(VK_MENU);
    WORD wEnter = m_pParam->m_wEnterKeyAction;
    switch (nKey)
    {
    case VK_ESCAPE:
        // Drops the record's changes; with nothing to drop, Esc ends the cell's edit as usual.
        if (Undo())
            return TRUE;
        break;
    case VK_DELETE:
        // Delete removes records only when the key came from the grid window itself, so pressing
        // it inside a cell's edit window cannot delete a record. One selected row range is enough,
        // and the key is then used up whatever the deletion returns.
        if (pFromWnd != NULL && pFromWnd->GetSafeHwnd() == hGrid)
        {
            POSITION pos = m_pParam->m_SelectedRanges.GetHeadPosition();
            while (pos != NULL)
                if (m_pParam->m_SelectedRanges.GetNext(pos)->IsRows())
                {
                    DeleteSelectedRecords();
                    return TRUE;
                }
        }
        break;
    case VK_RETURN:
        if (bAlt || bCtrl || bShift)
            break;
        // Action 4 equals moveRight, but goes through BrowseCell so that Enter wraps to the next
        // record at the last column as Tab does.
        if (wEnter == 4)
        {
            BrowseCell(TRUE);
            return TRUE;
        }
        // Any other nonzero action is itself the move direction. The key is used up even if the
        // cell refuses to store its value, and the current cell then does not move.
        if (wEnter != 0)
        {
            if (TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE))
                MoveCurrentCellBy(wEnter, 1, TRUE);
            return TRUE;
        }
        break;
    case VK_TAB:
        if (bAlt || bCtrl)
            break;
        BrowseCell(!bShift);
        return TRUE;
    default:
        break;
    }
    return CGXGridCore::ProcessKeyMessage(pFromWnd, message, nKey, nRepeat, flags);
}

BOOL CGXBrowserGrid::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_DELETE)
        return CGXGridCore::OnGridKeyDown(nChar, nRepCnt, nFlags);
    // Shift+Delete is the cut key. It is used up even when nothing can be cut, so it never falls
    // through to clearing the field.
    if (IsDown(VK_SHIFT))
    {
        if (CanCut())
            Cut();
        return TRUE;
    }
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    if (pControl == NULL || pControl->IsActive() || !CanClear() || !pControl->QueryClearText())
        return FALSE;
    // Never the whole styles: only the values of the record's fields.
    Clear(FALSE);
    if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        m_pGridWnd->UpdateWindow();
    return TRUE;
}

BOOL CGXBrowserGrid::Undo()
{
    CGXBrowseParam* pParam = GetBrowseParam();
    // Without an undo component nothing is ever recorded.
    BOOL bRecording = pParam->IsUndoEnabled() && UndoRecorder() != NULL;
    // The whole record is dropped in two cases: an appended record with an empty undo list, or any
    // edit or append mode without recording. An edited record with recording on goes to the
    // engine's undo, even if its list is empty.
    if ((pParam->m_nEditMode == CGXBrowseParam::modeAppend && pParam->m_UndoList.IsEmpty()) ||
        (InMode() && !bRecording))
    {
        CancelRecord();
        return TRUE;
    }
    return CGXGridCore::Undo();
}

// -- Replace all -------------------------------------------------------------------------------

void CGXBrowserGrid::ReplaceAll(const CGXFindReplaceSettings& settings)
{
    ROWCOL nStartRow, nCol;
    if (GetRowCount() == 0 || GetColCount() == 0 || !GetCurrentCell(nStartRow, nCol))
        return;
    // The open edit is stored before the search, so the replacement works on the stored value.
    TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    CGXBrowseParam* pParam = GetBrowseParam();
    BOOL bUpdateAtOnce = pParam->m_bUpdateAtOnce, bLocked = pParam->m_bRedrawLocked;
    BOOL bUndo = pParam->IsUndoEnabled();
    pParam->m_bUpdateAtOnce = TRUE;
    pParam->m_bRedrawLocked = TRUE;
    CGXLongOperation op;
    op.SetStatusText(m_pAppData->GetLibraryText(GX_IDS_REPLACINGALL), FALSE);
    op.SetCanAbort(TRUE);
    BOOL bFound = FALSE, bAbort = FALSE;
    ROWCOL nDone = 0;
    // Only the current cell's column is searched, from the current row down to the last row or up
    // to row 1, without wrapping round.
    for (ROWCOL nRow = nStartRow; !bAbort;)
    {
        // Downwards the end is read again: appending may add rows.
        ROWCOL nLast = GetRowCount();
        if (settings.m_bNext ? nRow > nLast : nRow < 1)
            break;
        CGXStyle* pStyle = CreateStyle();
        ComposeStyleRowCol(nRow, nCol, pStyle);
        // The control is looked up for each row, since cells of one column may have different
        // control types in their styles.
        CGXControl* pControl = GetRegisteredControl(pStyle->GetControl());
        if (pControl != NULL && pControl->ReplaceText(settings, nRow, nCol))
            bFound = TRUE;
        RecycleStyle(pStyle);
        nDone++;
        if (op.IsWaitTimeOver())
        {
            // Starting at row 5 of 104 gives 100 rows to do, so 25 done rows show 25 percent;
            // upwards from row 20 there are 20 to do. The total grows if rows are appended.
            ROWCOL nToDo = settings.m_bNext ? nLast - nStartRow + 1 : nStartRow;
            op.SetPercentDone((int)std::min<ROWCOL>(100, nDone * 100 / std::max<ROWCOL>(1, nToDo)));
            op.DoMessages(bAbort);
        }
        if (!settings.m_bNext && nRow == 1)
            break;
        nRow = settings.m_bNext ? nRow + 1 : nRow - 1;
    }
    // An aborted search has not seen all rows, so it does not report the text as missing.
    if (!bFound && !bAbort)
        OnTextNotFound(settings.m_strFind);
    // The last touched record is written while the temporary settings still hold; they are
    // restored next, and the redraw has to follow the restored lock.
    Update();
    pParam->m_bUpdateAtOnce = bUpdateAtOnce;
    pParam->m_bRedrawLocked = bLocked;
    pParam->SetUndoEnabled(bUndo);
    RedrawAll(GX_INVALIDATE, FALSE);
    ChangeCurrentCell(nStartRow, nCol, 0x0A);
}
