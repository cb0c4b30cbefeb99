// CGXGridCore: keyboard messages of the grid window. The current cell's control sees them
// first; what it leaves goes to the engine's key and character tables.
#include "grid/core/GridCore.h"
#include "grid/core/Control.h"
#include "grid/core/GridParam.h"

namespace
{
// Turns the keyboard messages of the grid window into cell moves, edits, clipboard commands and
// undo. ProcessKeyMessage is the gate: it drops keys during a mouse capture, offers the rest to
// the current cell's control and passes what is declined to a handler for that message. Key-downs
// and characters are then looked up in two tables whose actions return TRUE when the key is used
// up. A key-down that moved the current cell may also start auto-scrolling, with state kept in the
// grid object. A separate navigation message reaches the same move routine without the tables.
enum KeyMods : BYTE
{
    modNone = 1,  // neither Ctrl nor Shift
    modCtrl = 2,  // Ctrl without Shift
    modShift = 4, // Shift without Ctrl
    modAny = 7
};

using KeyAction = BOOL (*)(CGXGridCore* pGrid, UINT nCount);

BOOL Enter(CGXGridCore* g, UINT)
{
    // A failed transfer still uses up the key, but the current cell stays where it is.
    if (!g->TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE))
        return TRUE;
    WORD wAction = g->GetParam()->m_wEnterKeyAction;
    // Zero means Enter stores the cell without moving. Other values are direction codes as in
    // s_keyTable, so 3 moves like the Down arrow.
    if (wAction != 0)
        g->MoveCurrentCellByKey(wAction, 1);
    return TRUE;
}

BOOL Tab(CGXGridCore* g, UINT, int nDirection)
{
    if (g->TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE))
        g->MoveCurrentCellBy(nDirection, 1, TRUE);
    return TRUE;
}

// Switches editing on or off: an active control has its cell transferred, an inactive one starts
// editing. With no current cell or control the key acts as Enter.
BOOL F2(CGXGridCore* g, UINT nCount)
{
    ROWCOL nRow, nCol;
    CGXControl* pControl = g->GetCurrentCell(nRow, nCol) ? g->GetControl(nRow, nCol) : NULL;
    if (pControl == NULL)
        return Enter(g, nCount);
    if (pControl->IsActive())
        g->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    else
    {
        g->TransferCurrentCell(FALSE, GX_UPDATENOW, TRUE);
        // The read-only test comes first, so BeginEditing is not called on such a control, and
        // SetActive follows only when BeginEditing agrees.
        if (!pControl->IsReadOnly() && pControl->BeginEditing())
        {
            pControl->SetActive(TRUE);
            pControl->Refresh();
        }
    }
    return TRUE;
}

BOOL Escape(CGXGridCore* g, UINT)
{
    CGXGridParam* pParam = g->GetParam();
    // Runs before any test, so Esc ends a pending cut even when there is no current cell.
    g->EndPendingCut();
    ROWCOL nRow, nCol;
    CGXControl* pControl = g->GetCurrentCell(nRow, nCol) ? g->GetControl(nRow, nCol) : NULL;
    if (pControl != NULL)
    {
        // When there was an edit to cancel, the control is set up again for the cell and redrawn
        // before the notification goes out. Otherwise a redraw is enough.
        if (pControl->CancelEditing())
        {
            pControl->Init(nRow, nCol);
            pControl->Refresh();
            pControl->NotifyEditingCanceled();
        }
        else
            pControl->Refresh();
        g->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
    }
    if (!pParam->m_bSelectCurrentCell && !pParam->m_SelectedRanges.IsEmpty())
    {
        pParam->m_SelectedRanges.DeleteAll();
        g->RedrawAll(GX_INVALIDATE, FALSE);
    }
    return TRUE;
}

// The clipboard keys act only when the operation is possible.
BOOL CopyKey(CGXGridCore* g, UINT)
{
    if (g->CanCopy())
        g->Copy();
    // The key counts as handled even when nothing could be copied.
    return TRUE;
}

BOOL PasteKey(CGXGridCore* g, UINT)
{
    if (g->CanPaste())
        g->Paste();
    return TRUE;
}

BOOL CutKey(CGXGridCore* g, UINT)
{
    if (g->CanCut())
        g->Cut();
    return TRUE;
}

BOOL DeleteKey(CGXGridCore* g, UINT)
{
    ROWCOL nRow, nCol;
    CGXControl* pControl = g->GetCurrentCell(nRow, nCol) ? g->GetControl(nRow, nCol) : NULL;
    // FALSE leaves the key unhandled, notably while the control is active.
    if (pControl == NULL || pControl->IsActive() || !g->CanClear() || !pControl->QueryClearText())
        return FALSE;
    g->Clear((::GetKeyState(VK_CONTROL) & 0x8000) != 0);
    return TRUE;
}

// Moves that the arrow and page keys start; they may begin keyboard auto-repeat.
template <int nDirection, bool bByCount> BOOL Move(CGXGridCore* g, UINT nCount)
{
    // With bByCount the repeat count becomes the number of steps: Down with a count of 3 moves
    // three. The Ctrl jumps take one step whatever the count.
    g->MoveCurrentCellByKey(nDirection, bByCount ? nCount : 1);
    return TRUE;
}

struct KeyEntry
{
    UINT nKey;
    BYTE mods;
    KeyAction pfn;
};

// OnGridKeyDown uses the first entry that matches, and no key and modifier pair appears twice.
// Keep it so when adding entries, or the later one is never reached.
const KeyEntry s_keyTable[] = {
    // Shift goes with the plain arrows: the selection component extends the selection by it.
    {VK_UP, modNone | modShift, Move<1, true>},
    {VK_UP, modCtrl, Move<7, false>},
    {VK_DOWN, modNone | modShift, Move<3, true>},
    {VK_DOWN, modCtrl, Move<8, false>},
    {VK_LEFT, modNone | modShift, Move<2, true>},
    {VK_LEFT, modCtrl, Move<9, false>},
    {VK_RIGHT, modNone | modShift, Move<4, true>},
    {VK_RIGHT, modCtrl, Move<10, false>},
    {VK_NEXT, modAny, Move<5, true>},
    {VK_PRIOR, modAny, Move<6, true>},
    {VK_HOME, modCtrl, Move<11, false>},
    {VK_END, modCtrl, Move<12, false>},
    {VK_TAB, modNone, [](CGXGridCore* g, UINT n) { return Tab(g, n, 4); }},
    {VK_TAB, modShift, [](CGXGridCore* g, UINT n) { return Tab(g, n, 2); }},
    {VK_RETURN, modNone, Enter},
    {VK_F2, modNone, F2},
    {VK_ESCAPE, modAny, Escape},
    {VK_BACK, modCtrl, [](CGXGridCore* g, UINT) { return g->Redo(), TRUE; }},
    {VK_INSERT, modCtrl, CopyKey},
    {VK_INSERT, modShift, PasteKey},
    {VK_DELETE, modShift, CutKey},
    {VK_DELETE, modNone | modCtrl, DeleteKey},
};

struct CharEntry
{
    UINT nChar;
    KeyAction pfn;
};

// Windows has already folded Ctrl into these codes, so no modifier is checked. Codes 9, 13 and 127
// follow the key-downs of Tab, Enter and Ctrl+Backspace; they are swallowed here because the work
// was done there.
const CharEntry s_charTable[] = {
    {3, CopyKey},                                               // Ctrl+C
    {22, PasteKey},                                             // Ctrl+V
    {24, CutKey},                                               // Ctrl+X
    {26, [](CGXGridCore* g, UINT) { return g->Undo(), TRUE; }}, // Ctrl+Z
    {18, [](CGXGridCore* g, UINT) { return g->Redo(), TRUE; }}, // Ctrl+R
    {9, [](CGXGridCore*, UINT) { return TRUE; }},
    {13, [](CGXGridCore*, UINT) { return TRUE; }},
    {127, [](CGXGridCore*, UINT) { return TRUE; }},
};

BOOL IsDown(int nVirtKey)
{
    // The high bit means down, as of the message being processed rather than this instant.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}
} // namespace

BOOL CGXGridCore::OnGridKeyMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Splits lParam into repeat count and flags: 0x00500001 gives count 1 and flags 0x50.
    return ProcessKeyMessage(m_pGridWnd, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam));
}

BOOL CGXGridCore::ProcessKeyMessage(CWnd* pFromWnd, UINT message, UINT nKey, UINT nRepeat, UINT flags)
{
    HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        HideCellTip();
    // A mouse operation in progress swallows the keyboard; Esc ends it.
    if (hGrid != NULL && ::GetCapture() == hGrid)
    {
        if (message == WM_KEYDOWN && nKey == VK_ESCAPE)
            m_pGridWnd->SendMessage(WM_CANCELMODE);
        return TRUE;
    }

    ROWCOL nRow, nCol;
    // Keys passed on from another window skip the control and go straight to the grid's handlers.
    if (pFromWnd != NULL && pFromWnd->GetSafeHwnd() == hGrid && GetCurrentCell(nRow, nCol))
    {
        CGXControl* pControl = GetControl(nRow, nCol);
        if (pControl != NULL)
        {
            // The control may still be set up for another cell; the test avoids a new Init at each
            // key.
            if (!pControl->IsInitAt(nRow, nCol))
                pControl->Init(nRow, nCol);
            if (pControl->DispatchKeyMessage(message, nKey, MAKELPARAM(nRepeat, flags), flags))
            {
                ScrollCellInView(nRow, nCol, GX_UPDATENOW);
                if (hGrid != NULL)
                    m_pGridWnd->UpdateWindow();
                return TRUE;
            }
        }
    }

    switch (message)
    {
    case WM_KEYDOWN:
        return OnGridKeyDown(nKey, nRepeat, flags);
    case WM_KEYUP:
        return OnGridKeyUp(nKey, nRepeat, flags);
    case WM_CHAR: {
        // The held lead byte is the pending state (a lead byte is never 0).
        BOOL bLeadPending = m_nDbcsLeadKey != 0;
        // A double-byte character arrives as two WM_CHAR messages, so the lead byte is kept in the
        // member between calls. It is written back before any return, which also clears it once
        // the pair is complete.
        DWORD nLead = m_nDbcsLeadKey;
        TCHAR sz[3];
        int nKind = CGXControl::CollectDbcsChar(nKey, bLeadPending, nLead, sz);
        m_nDbcsLeadKey = bLeadPending ? (UINT)nLead : 0;
        if (nKind == CGXControl::dbcsLeadHeld)
            return TRUE;
        if (nKind == CGXControl::dbcsComplete)
            return OnGridChars(sz, nRepeat, flags);
        return OnGridChar(nKey, nRepeat, flags);
    }
    case WM_DEADCHAR:
        return OnGridDeadChar(nKey, nRepeat, flags);
    case WM_SYSKEYDOWN:
        return OnGridSysKeyDown(nKey, nRepeat, flags);
    case WM_SYSKEYUP:
        return OnGridSysKeyUp(nKey, nRepeat, flags);
    case WM_SYSCHAR:
        return OnGridSysChar(nKey, nRepeat, flags);
    case WM_SYSDEADCHAR:
        return OnGridSysDeadChar(nKey, nRepeat, flags);
    default:
        return FALSE;
    }
}

// The keys whose moves repeat while they are held.
static BOOL IsRepeatingKey(UINT nChar)
{
    // Modifiers are not looked at, so Ctrl+Down counts as well.
    static const UINT s_anKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT};
    for (UINT n : s_anKeys)
        if (n == nChar)
            return TRUE;
    return FALSE;
}

BOOL CGXGridCore::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    BOOL bCtrl = IsDown(VK_CONTROL), bShift = IsDown(VK_SHIFT);
    // Ctrl and Shift together give 0, which matches no mask bit; only the modAny entries accept
    // it, through the separate test below.
    BYTE mod = bCtrl ? (bShift ? 0 : modCtrl) : (bShift ? modShift : modNone);
    // The table already rejects Ctrl and Shift for Enter; this adds Alt.
    if (nChar == VK_RETURN && (bCtrl || bShift || IsDown(VK_MENU)))
        return FALSE;
    for (const KeyEntry& e : s_keyTable)
    {
        if (e.nKey != nChar || !(e.mods & mod || (e.mods == modAny)))
            continue;
        ROWCOL nOldRow = 0, nOldCol = 0;
        BOOL bHadCell = GetCurrentCell(nOldRow, nOldCol);
        // Cleared before the action, so the test further down sees only an interruption raised
        // during it.
        m_bInterrupted = FALSE;
        BOOL bHandled = e.pfn(this, nRepCnt == 0 ? 1 : nRepCnt);
        // Paints at once, since WM_PAINT would otherwise wait behind the queued key messages.
        if (bHandled && m_pGridWnd->GetSafeHwnd() != NULL)
            m_pGridWnd->UpdateWindow();
        // A held arrow or page key goes on moving through the auto-scroll plug-in.
        ROWCOL nRow = 0, nCol = 0;
        // Gaining a current cell where there was none counts as a move.
        BOOL bMoved = GetCurrentCell(nRow, nCol) && (!bHadCell || nRow != nOldRow || nCol != nOldCol);
        if (bHandled && bMoved && IsRepeatingKey(nChar) && !m_bInterrupted && m_bKeyAutoRepeat &&
            !m_bAutoScrollByKey && m_bAutoScrollInstalled && m_pGridWnd->GetSafeHwnd() != NULL)
        {
            // Also keeps a further key-down from starting the auto-scroll again while it is set.
            m_bAutoScrollByKey = TRUE;
            m_nAutoScrollKey = nChar;
            m_nAutoScrollKeyData = MAKELPARAM(0, nFlags);
            BeginAutoScroll(FALSE, -1, 1);
        }
        return bHandled;
    }
    return FALSE;
}

BOOL CGXGridCore::OnGridChar(UINT nChar, UINT nRepCnt, UINT)
{
    for (const CharEntry& e : s_charTable)
        if (e.nChar == nChar)
            return e.pfn(this, nRepCnt);
    return FALSE;
}

BOOL CGXGridCore::OnGridSysKeyDown(UINT nChar, UINT, UINT)
{
    // With Alt held, Backspace comes as WM_SYSKEYDOWN, which never reaches s_keyTable.
    if (nChar == VK_BACK)
    {
        Undo();
        return TRUE;
    }
    return FALSE;
}

BOOL CGXGridCore::OnGridKeyUp(UINT, UINT, UINT)
{
    return FALSE;
}

// Receives a completed double-byte character as a string; the engine leaves it unhandled.
BOOL CGXGridCore::OnGridChars(LPCTSTR, UINT, UINT)
{
    return FALSE;
}

BOOL CGXGridCore::OnGridDeadChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXGridCore::OnGridSysKeyUp(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXGridCore::OnGridSysChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXGridCore::OnGridSysDeadChar(UINT, UINT, UINT)
{
    return FALSE;
}

// The grid window's navigation message: codes 0-3 move, 4 goes to the index-th row.
void CGXGridCore::OnNavigateMessage(int nCode, ROWCOL nIndex)
{
    // Codes 0 to 3 become the moves of Ctrl+Up, Up, Down and Ctrl+Down in s_keyTable.
    static const int s_anMoves[] = {7, 1, 3, 8};
    if (nCode >= 0 && nCode < 4)
        MoveCurrentCellByKey(s_anMoves[nCode], 1);
    else if (nCode == 4)
    {
        // The index counts on from the header rows and is capped at the last row: with 1 header
        // row and a row count of 4, index 2 gives row 3 and index 9 gives row 4.
        ROWCOL nRow = std::min(GetHeaderRows() + nIndex, GetRowCount());
        ROWCOL nCol = std::min(GetHeaderCols() + 1, GetColCount());
        ChangeCurrentCell(nRow, nCol, 0x0A);
        if (m_pGridWnd->GetSafeHwnd() != NULL)
            m_pGridWnd->SetFocus();
    }
}

LRESULT CGXGridCore::OnGridActivateCell(WPARAM wParam, LPARAM lParam)
{
    OnNavigateMessage((int)wParam, (ROWCOL)lParam);
    return 0;
}
