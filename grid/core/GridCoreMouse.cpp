// CGXGridCore: the mouse. A press, the moves while the button is held and the release make one
// click sequence for the button; the installed components see each step first.
#include "grid/core/GridCore.h"
#include "grid/core/Control.h"
#include "grid/core/GridComponents.h"
#include "grid/core/GridParam.h"
#include "grid/core/PluginComponent.h"

namespace
{
// The low bits of a step's flags tell the step (press, move or release) and where the pointer
// stands against the pressed cell. hitCtrl and hitCurrent are fixed at the press and kept in
// m_nHitState, so later steps of the same click see them too.
enum ClickFlags : WORD
{
    hitPress = 0x04,
    hitMove = 0x08,
    hitRelease = 0x10,
    hitLeftPress = 0x20,
    hitOverPress = 0x40,
    hitCtrl = 0x80,
    hitCurrent = CGXControl::hitCellWasCurrent
};

// The press operation of each button and the buttons whose being held cancels it.
struct ButtonInfo
{
    UINT nDown, nUp, nDblClk;
    // mkSelf finds the button again from the flags of the press. mkOthers holds the two other
    // buttons, and a press with either of them down cancels the click.
    UINT mkSelf, mkOthers;
    BOOL (CGXGridCore::*pfnHit)(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CPoint, UINT, WORD);
    BOOL (CGXGridCore::*pfnDblClk)(ROWCOL, ROWCOL, UINT, CPoint);
    BOOL (CGXControl::*pfnCtlDblClk)(UINT, CPoint);
};

// The order counts: ButtonOfFlags takes the first match and falls back on the first entry.
const ButtonInfo s_buttons[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, MK_MBUTTON | MK_RBUTTON,
     &CGXGridCore::OnLButtonHitRowCol, &CGXGridCore::OnLButtonDblClkRowCol, &CGXControl::LButtonDblClk},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, MK_LBUTTON | MK_RBUTTON,
     &CGXGridCore::OnMButtonHitRowCol, &CGXGridCore::OnMButtonDblClkRowCol, &CGXControl::MButtonDblClk},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, MK_LBUTTON | MK_MBUTTON,
     &CGXGridCore::OnRButtonHitRowCol, &CGXGridCore::OnRButtonDblClkRowCol, &CGXControl::RButtonDblClk},
};

// Finds the entry by any of its three messages; NULL for other messages, which the callers answer
// with FALSE.
const ButtonInfo* ButtonOf(UINT message)
{
    for (const ButtonInfo& b : s_buttons)
        if (b.nDown == message || b.nUp == message || b.nDblClk == message)
            return &b;
    return NULL;
}

// The button whose sequence the key flags of the press started (left before middle before right).
const ButtonInfo* ButtonOfFlags(UINT nFlags)
{
    // A press with MK_LBUTTON | MK_CONTROL gives the left entry, as modifier keys match no mkSelf.
    for (const ButtonInfo& b : s_buttons)
        if (nFlags & b.mkSelf)
            return &b;
    return &s_buttons[0];
}
} // namespace

CWnd* CGXGridCore::SetCapture()
{
    return m_pGridWnd->SetCapture();
}

// Answering FALSE lets a press with hit code 5 go on as hit code 3.
BOOL CGXGridCore::StartDragDrop(ROWCOL, ROWCOL)
{
    return FALSE;
}

static BOOL HoldsCapture(CGXGridCore* g)
{
    // GetCapture returns NULL when no window of the thread has the capture, so without the first
    // test a grid without a window would seem to hold it.
    return g->GridWnd()->GetSafeHwnd() != NULL && ::GetCapture() == g->GridWnd()->GetSafeHwnd();
}

// Moves a cell inside a span to the span's first cell and leaves other cells as they are. With a
// span over rows 2-3 and columns 4-5, (3, 5) becomes (2, 4).
static void TopLeftOfSpan(CGXGridCore* g, ROWCOL& nRow, ROWCOL& nCol)
{
    CGXCellRange span;
    if (g->GetCellSpanRange(nRow, nCol, span))
    {
        nRow = span.top;
        nCol = span.left;
    }
}

// Captures the mouse for a drag; the rows (columns) scroll by themselves while the pointer is
// beyond the edge, unless the press was in the header or frozen rows (columns).
static void CaptureForDrag(CGXGridCore* g, ROWCOL nRow, ROWCOL nCol)
{
    BOOL bVert = nRow != 0 && !g->IsInFrozenRows(nRow);
    BOOL bHorz = nCol != 0 && !g->IsInFrozenCols(nCol);
    // Whichever branch runs, the grid window must end up with the capture: OnGridMouseMove and
    // OnGridButtonUp drop the steps of a click without it.
    if (g->m_bAutoScrollOnDrag && g->m_bAutoScrollInstalled && (bVert || bHorz))
    {
        g->m_bAutoScrollVert = bVert;
        g->m_bAutoScrollHorz = bHorz;
        g->m_bAutoScrollByKey = FALSE;
        g->BeginAutoScroll(TRUE, -1, 1);
    }
    else
        g->SetCapture();
}

// The point pulled into the grid area less the pointer margin.
static CPoint ClampPoint(CGXGridCore* g, CPoint pt)
{
    // The right and bottom edges of a CRect lie outside it, hence the -1. With left 0, right 200
    // and a margin of 3, x stays within 0 to 196. In an area narrower than the margin the left
    // edge wins, because max is applied last.
    CRect rect = g->GetDrawingRect();
    pt.x = std::max(rect.left, std::min(pt.x, rect.right - 1 - g->m_nMouseMargin));
    pt.y = std::max(rect.top, std::min(pt.y, rect.bottom - 1 - g->m_nMouseMargin));
    return pt;
}

// The cell under a dragged point: never beyond the counts, never above the first row shown
// below the header rows (nor left of the first column).
static void ClampDragCell(CGXGridCore* g, ROWCOL& nRow, ROWCOL& nCol)
{
    ROWCOL nFirstRow = g->GetHeaderRows() + 1, nFirstCol = g->GetHeaderCols() + 1;
    // With no extra header rows the first row is 1. A drag up to row 0 then gives row 1 if rows
    // are frozen, as that row stays in view, and otherwise the top row, say 20 in a scrolled grid.
    if (nRow < nFirstRow)
        nRow = g->GetFrozenRows() >= nFirstRow ? nFirstRow : g->GetTopRow();
    if (nCol < nFirstCol)
        nCol = g->GetFrozenCols() >= nFirstCol ? nFirstCol : g->GetLeftCol();
    // Cutting to the counts comes last, so in a grid without rows the result is 0 and not the
    // first row.
    nRow = std::min(nRow, g->GetRowCount());
    nCol = std::min(nCol, g->GetColCount());
}

// The cell a release hit: a point past the last row (column) means the last one. A release on a
// header stays there, so that a click on a header reaches the click operation.
static void ReleaseCell(CGXGridCore* g, CPoint pt, ROWCOL& nRow, ROWCOL& nCol)
{
    // ClientRowFromY and ClientColFromX answer with all bits set for a point past the last row or
    // column. That value must be caught before the conversion to a grid row or column.
    ROWCOL nClientRow = g->ClientRowFromY(pt.y), nClientCol = g->ClientColFromX(pt.x);
    nRow = nClientRow == (ROWCOL)~0u ? g->GetRowCount() : g->ClientRowToRow(nClientRow);
    nCol = nClientCol == (ROWCOL)~0u ? g->GetColCount() : g->ClientColToCol(nClientCol);
    nRow = std::min(nRow, g->GetRowCount());
    nCol = std::min(nCol, g->GetColCount());
}

// The cell a drag has reached.
static void DragCell(CGXGridCore* g, CPoint pt, ROWCOL& nRow, ROWCOL& nCol)
{
    // ReleaseCell may give a header cell; the clamp then moves it to a body cell, since a drag
    // must not end on a header.
    ReleaseCell(g, pt, nRow, nCol);
    ClampDragCell(g, nRow, nCol);
}

// Starts a click sequence. The hit code picks the path: 5 tries drag and drop, 6 starts a fill, 3
// and 4 press a cell, and the rest go to the resize component for the left button. FALSE lets the
// window's default processing run.
BOOL CGXGridCore::OnGridButtonDown(UINT message, UINT nFlags, CPoint point)
{
    const ButtonInfo* pButton = ButtonOf(message);
    // The second press of a double click finds its cell current only if the first one did.
    const BOOL bNotCurrentBefore = m_bSecondPressNotCurrent;
    // Both marks are cleared before the first return, so what a double click left behind counts
    // for one press at most.
    m_bSecondPressNotCurrent = FALSE;
    m_bLastPressOnCurrent = FALSE;
    if (!m_bInitDone || pButton == NULL)
        return FALSE;
    HWND hGrid = m_pGridWnd->GetSafeHwnd();
    HWND hFocus = ::GetFocus();
    // A child window, such as a control's edit window, may keep the focus.
    if (hFocus != hGrid && !::IsChild(hGrid, hFocus))
        m_pGridWnd->SetFocus();
    m_bActiveFrame = TRUE;
    m_nMouseFlags = nFlags;
    // A second button during a click cancels the click and starts none of its own. SendMessage
    // returns after OnGridCancelMode has run, so the hit state is already cleared here.
    if (HoldsCapture(this) || (nFlags & pButton->mkOthers))
    {
        m_pGridWnd->SendMessage(WM_CANCELMODE);
        return FALSE;
    }
    // Pending painting is done before the hit test looks at the grid.
    m_pGridWnd->UpdateWindow();
    ROWCOL nRow = 0, nCol = 0;
    int nHit = HitTest(point, &nRow, &nCol);
    BOOL bLeft = message == WM_LBUTTONDOWN;
    if (bLeft && nHit == 5)
    {
        ROWCOL r = nRow, c = nCol;
        TopLeftOfSpan(this, r, c);
        if (m_bDragDropEnabled && StartDragDrop(r, c))
            return TRUE;
        nHit = 3;
    }
    if (bLeft && nHit == 6)
    {
        // A fill keeps the same pressed cell and hit state as a click, so moves and the release
        // run through the common path. The press operation of the button is not called for it.
        m_nHitRow = m_nLastHitRow = nRow;
        m_nHitCol = m_nLastHitCol = nCol;
        m_nHitState = 1;
        if (m_pParam->m_bExcelLikeFill && m_pExcelLikeFillImp != NULL)
            m_pExcelLikeFillImp->OnStartFill(this, point, nFlags, nHit, nRow, nCol);
        CaptureForDrag(this, m_nHitRow, m_nHitCol);
        return TRUE;
    }
    if (nHit != 3 && nHit != 4)
    {
        // m_nHitState is not set on this path; OnGridButtonUp passes a left release to the resize
        // component when the state is 0.
        if (bLeft && m_pUserResizeCellsImp != NULL)
            return m_pUserResizeCellsImp->OnLButtonDown(this, &nFlags, &point, &nHit, &nRow, &nCol);
        return FALSE;
    }

    BOOL bCorner = nRow == 0 && nCol == 0;
    // Dragging the selected cells away.
    if (bLeft && !bCorner && m_pUserDragSelectRangeImp != NULL &&
        m_pUserDragSelectRangeImp->OnStartDragSelection(this, point, nFlags, nHit, nRow, nCol))
        return TRUE;
    // Set after the drag of selected cells had its chance. When that component takes the press, no
    // click sequence starts, and its moves and release are offered to it before the hit state is
    // looked at.
    m_nHitRow = nRow;
    m_nHitCol = nCol;
    // Any value other than 0 means a click is running; the 1 keeps it so even when no other flag
    // is set.
    m_nHitState = 1;
    if (!bCorner)
    {
        if (nFlags & MK_CONTROL)
            m_nHitState |= hitCtrl;
        // The current cell is compared by the first cell of its span, while m_nHitRow and
        // m_nHitCol keep the cell really pressed.
        ROWCOL r = nRow, c = nCol;
        TopLeftOfSpan(this, r, c);
        CGXControl* pControl = IsCurrentCell(r, c) ? GetControl(r, c) : NULL;
        if (pControl != NULL && pControl->IsInitAt(r, c) && !bNotCurrentBefore)
            m_nHitState |= hitCurrent;
        // OnGridButtonDblClk reads this to learn whether the first press found the cell current.
        m_bLastPressOnCurrent = (m_nHitState & hitCurrent) != 0;
    }
    if (bLeft && m_pUserSelectRangeImp != NULL)
        m_pUserSelectRangeImp->OnStartSelection(this, point, nFlags, nHit, nRow, nCol);
    // The last cell starts out as the pressed one, so the first move onto another cell is seen as
    // a change.
    m_nLastHitRow = m_nHitRow;
    m_nLastHitCol = m_nHitCol;
    // The operation refuses the press when the change of the current cell was interrupted or the
    // cell no longer exists. The message still counts as handled, but the sequence is cancelled
    // before the mouse is captured.
    if (!(this->*pButton->pfnHit)(m_nHitRow, m_nHitCol, m_nHitRow, m_nHitCol, point, nFlags,
                                  (WORD)(m_nHitState | hitPress | hitOverPress)))
    {
        m_pGridWnd->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    // Scrolling during a drag belongs to the left button; the others just capture the mouse.
    if (bLeft)
        CaptureForDrag(this, m_nHitRow, m_nHitCol);
    else
        SetCapture();
    return TRUE;
}

// The click flags of a move or release at (nRow, nCol).
static WORD StepFlags(CGXGridCore* g, WORD nStep, ROWCOL nRow, ROWCOL nCol)
{
    // After a press on (2, 3), a move to (2, 4) gets hitLeftPress, because the last cell was still
    // the pressed one. Going on to (2, 5) gets neither flag, and returning to (2, 3) gets
    // hitOverPress. This works only while the last cell is updated after the flags are made.
    WORD flags = (WORD)(g->m_nHitState | nStep);
    if (nRow == g->m_nHitRow && nCol == g->m_nHitCol)
        flags |= hitOverPress;
    else if (g->m_nLastHitRow == g->m_nHitRow && g->m_nLastHitCol == g->m_nHitCol)
        flags |= hitLeftPress;
    return flags;
}

// Serves two cases: with no click running it updates the cursor and the cell tip, and during a
// click it passes a move step to the button's operation. Without the capture a running click gets
// no step.
BOOL CGXGridCore::OnGridMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bInitDone)
        return FALSE;
    LRESULT lResult = 0;
    // The plug-in is asked only while the grid does not hold the capture, so it cannot take moves
    // out of a running drag.
    if (m_pAuxPlugin != NULL && m_bAuxPluginEnabled && !HoldsCapture(this) &&
        m_pAuxPlugin->HandlePluginMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM((short)point.x, (short)point.y),
                                          lResult))
        return TRUE;
    // Drags work with the clamped point; the resize component and the hover code below get the
    // real one.
    CPoint ptClamped = ClampPoint(this, point);
    if (m_pUserDragSelectRangeImp != NULL &&
        m_pUserDragSelectRangeImp->OnMoveDragSelection(this, ptClamped, nFlags))
        return TRUE;
    if (m_nHitState == 0)
    {
        if (m_pUserResizeCellsImp != NULL && m_pUserResizeCellsImp->OnMouseMove(this, point))
            return TRUE;
        if (!GetDrawingRect().PtInRect(point))
            return FALSE;
        ROWCOL nRow = 0, nCol = 0;
        HitTest(point, &nRow, &nCol);
        nRow = std::min(nRow, GetRowCount());
        nCol = std::min(nCol, GetColCount());
        TopLeftOfSpan(this, nRow, nCol);
        CGXControl* pControl = GetControl(nRow, nCol);
        // The grid sets the cursor itself only if the control under the pointer did not handle the
        // move.
        if (pControl == NULL || !pControl->MouseMoveOver(nRow, nCol, nFlags, point, 0))
            UpdateCursor(point);
        TrackCellTip(nRow, nCol);
        return TRUE;
    }
    if (!HoldsCapture(this))
        return FALSE;
    point = ptClamped;
    ROWCOL nRow = 0, nCol = 0;
    DragCell(this, point, nRow, nCol);
    // The operation below is chosen by the flags kept from the press, not by nFlags, so the
    // sequence stays with the button that began it.
    WORD flags = StepFlags(this, hitMove, nRow, nCol);
    (this->*ButtonOfFlags(m_nMouseFlags)->pfnHit)(m_nHitRow, m_nHitCol, nRow, nCol, point, nFlags, flags);
    if (m_pParam->m_bExcelLikeFill && m_pExcelLikeFillImp != NULL &&
        m_pExcelLikeFillImp->OnMoveFill(this, point, nFlags, nRow, nCol))
        return TRUE;
    // The selection hears of a move only when the cell changes. The last cell is stored after
    // that, as StepFlags needs the old one.
    if (nRow != m_nLastHitRow || nCol != m_nLastHitCol)
    {
        if (m_pUserSelectRangeImp != NULL)
            m_pUserSelectRangeImp->OnMoveSelection(this, point, nFlags, nRow, nCol);
        m_nLastHitRow = nRow;
        m_nLastHitCol = nCol;
    }
    return TRUE;
}

BOOL CGXGridCore::OnGridButtonUp(UINT message, UINT nFlags, CPoint point)
{
    const ButtonInfo* pButton = ButtonOf(message);
    // Set ahead of the checks, so automatic scrolling is told to stop even when the release is not
    // handled below.
    m_bAutoScrollStop = TRUE;
    if (!m_bInitDone || pButton == NULL || !HoldsCapture(this))
        return FALSE;
    point = ClampPoint(this, point);
    if (message == WM_LBUTTONUP && m_pUserDragSelectRangeImp != NULL &&
        m_pUserDragSelectRangeImp->OnEndDragSelection(this, point, nFlags))
        return TRUE;
    if (m_nHitState == 0)
        return message == WM_LBUTTONUP && m_pUserResizeCellsImp != NULL &&
               m_pUserResizeCellsImp->OnLButtonUp(this, point);
    ::ReleaseCapture();
    if (message == WM_LBUTTONUP && m_pParam->m_bExcelLikeFill && m_pExcelLikeFillImp != NULL)
        m_pExcelLikeFillImp->OnEndFill(this, point, nFlags);
    if (message == WM_LBUTTONUP && m_pUserSelectRangeImp != NULL)
        m_pUserSelectRangeImp->OnEndSelection(this, point, nFlags);
    ROWCOL nRow = 0, nCol = 0;
    // Uses ReleaseCell and not DragCell: the clamp would turn a click on a header into one on a
    // body cell.
    ReleaseCell(this, point, nRow, nCol);
    // The flags are taken from the hit state before it is cleared. It is cleared before the
    // operation runs, so a cancel arriving from within that no longer finds a click to undo and
    // leaves the selection alone. The pressed cell stays stored for the operation and for a
    // following double click.
    WORD flags = StepFlags(this, hitRelease, nRow, nCol);
    m_nHitState = 0;
    (this->*pButton->pfnHit)(m_nHitRow, m_nHitCol, nRow, nCol, point, nFlags, flags);
    return TRUE;
}

// Windows sends this message in place of the second press. The cell is made current, then its
// control and then the grid's own operation are asked. If neither handles it, it is treated as an
// ordinary press.
BOOL CGXGridCore::OnGridButtonDblClk(UINT message, UINT nFlags, CPoint point)
{
    const ButtonInfo* pButton = ButtonOf(message);
    if (!m_bInitDone || pButton == NULL)
        return FALSE;
    ROWCOL nRow = 0, nCol = 0;
    int nHit = HitTest(point, &nRow, &nCol);
    // The first press of this double click went to the same cell; it tells whether the cell was
    // current before the gesture.
    const BOOL bFirstOnCurrent = m_bLastPressOnCurrent && nRow == m_nHitRow && nCol == m_nHitCol;
    if (nHit != 3 && nHit != 4)
        return message == WM_LBUTTONDBLCLK && m_pUserResizeCellsImp != NULL &&
               m_pUserResizeCellsImp->OnLButtonDblClk(this, &nFlags, &point, &nHit, &nRow, &nCol);
    // Done after the comparison with the first press, since m_nHitRow and m_nHitCol hold the cell
    // before any move to the start of its span.
    TopLeftOfSpan(this, nRow, nCol);
    CGXControl* pControl = GetControl(nRow, nCol);
    if (!(IsCurrentCell(nRow, nCol) && pControl != NULL && pControl->IsInitAt(nRow, nCol)))
        ChangeCurrentCell(nRow, nCol, 0x0A);
    BOOL bHandled = FALSE;
    // Tested again because the change of the current cell may have failed; the control must not
    // get a double click for a cell it is not set up at.
    if (IsCurrentCell(nRow, nCol) && pControl != NULL && pControl->IsInitAt(nRow, nCol))
        bHandled = (pControl->*pButton->pfnCtlDblClk)(nFlags, point);
    if (!bHandled)
        bHandled = (this->*pButton->pfnDblClk)(nRow, nCol, nFlags, point);
    if (!bHandled)
    {
        // The first press has usually made the cell current by now, so the second would wrongly
        // get hitCurrent. The mark tells OnGridButtonDown to withhold it unless the cell was
        // current before the first press.
        m_bSecondPressNotCurrent = !bFirstOnCurrent;
        return OnGridButtonDown(pButton->nDown, nFlags, point);
    }
    return TRUE;
}

BOOL CGXGridCore::OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT)
{
    // TRUE keeps the default processing from replacing the cursor that mouse moves set. Other
    // windows and the non-client area keep the default cursor handling.
    return m_bInitDone && pWnd == m_pGridWnd && nHitTest == HTCLIENT;
}

// Undoes whichever of resizing, click or drag of a selection is running, then does the clean-up
// common to all. OnGridButtonDown sends WM_CANCELMODE to get here; the message table ignores the
// answer.
BOOL CGXGridCore::OnGridCancelMode()
{
    if (!m_bInitDone)
        return FALSE;
    if (m_resize.bTracking)
        CancelResizeTracking();
    else if (m_nHitState != 0)
    {
        // A cancelled click drops the whole selection, including ranges selected before it.
        if (!m_pParam->m_SelectedRanges.IsEmpty())
        {
            m_pParam->m_SelectedRanges.DeleteAll();
            m_bExcelFrameDrawn = FALSE;
            RedrawAll(GX_INVALIDATE, FALSE);
        }
        m_posSelBuild = NULL;
        m_bFloatEvalSuspended = m_bMergeEvalSuspended = FALSE;
        if (m_pParam->TestMouseCurrentCellFlags(1 | 2))
            ChangeCurrentCell(0xFFFFFFFF, 0xFFFFFFFF, 0x0A);
        m_nHitState = 0;
    }
    else if (m_bDragSelectInProgress)
        CancelDragSelection();
    EndPendingCut();
    if (m_nForcedCursor != 0)
        SetForcedCursor(0);
    if (HoldsCapture(this))
        ::ReleaseCapture();
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    if (pControl != NULL)
        pControl->OnCancelMode();
    return TRUE;
}

// The button-specific parts of a click step on the current cell's control.
struct ControlMouseOps
{
    BOOL (CGXControl::*pfnDown)(UINT, CPoint, UINT);
    BOOL (CGXControl::*pfnUp)(UINT, CPoint, UINT);
    BOOL (CGXControl::*pfnMove)(UINT, CPoint, UINT);
    // Called on a release when no control is active at the cell, as for a click on a header.
    BOOL (CGXGridCore::*pfnClicked)(ROWCOL, ROWCOL, UINT, CPoint);
};

// Carries out one step for any button; ops supplies the parts that differ. The result matters for
// a press, where FALSE makes OnGridButtonDown cancel; moves and releases ignore it.
static BOOL HitRowCol(CGXGridCore* g, const ControlMouseOps& ops, ROWCOL nRow, ROWCOL nCol, CPoint pt,
                      UINT nFlags, WORD nHitState)
{
    TopLeftOfSpan(g, nRow, nCol);
    // Looked up at each call and not once, because the press step below may change the current
    // cell in between.
    auto currentControl = [&]() -> CGXControl* {
        CGXControl* p = g->IsCurrentCell(nRow, nCol) ? g->GetControl(nRow, nCol) : NULL;
        return p != NULL && p->IsInitAt(nRow, nCol) ? p : NULL;
    };
    // The pressed cell's control keeps hearing the moves and the release outside its cell (the
    // hit state tells it the pointer left), so a pressed look can let go.
    auto pressedControl = [&]() -> CGXControl* {
        ROWCOL nHitRow = g->m_nHitRow, nHitCol = g->m_nHitCol;
        TopLeftOfSpan(g, nHitRow, nHitCol);
        CGXControl* p = g->IsCurrentCell(nHitRow, nHitCol) ? g->GetControl(nHitRow, nHitCol) : NULL;
        return p != NULL && p->IsInitAt(nHitRow, nHitCol) ? p : NULL;
    };
    if (nHitState & hitPress)
    {
        // A press on the cell that was already current does not set it again, unless
        // m_bSelectCurrentCell asks for that.
        if (!((nHitState & hitCurrent) && !g->GetParam()->m_bSelectCurrentCell))
        {
            g->m_bInterrupted = FALSE;
            g->ChangeCurrentCell(nRow, nCol, (nHitState & hitCtrl) ? 0x84 : 0x04);
            // The change can run other code, so the cell is checked against the counts again: with
            // 10 rows left, a press on row 11 is refused.
            if (g->m_bInterrupted || nRow > g->GetRowCount() || nCol > g->GetColCount())
                return FALSE;
        }
        if (CGXControl* p = currentControl())
            (p->*ops.pfnDown)(nFlags, pt, nHitState);
        // Starts each click as not moved. The mark is set once a move reaches a cell other than
        // the pressed one and stays set even if the pointer comes back.
        g->m_bMouseMoved = FALSE;
    }
    else if (nHitState & hitMove)
    {
        CGXControl* p = currentControl();
        if (p == NULL)
            p = pressedControl();
        if (p != NULL)
            (p->*ops.pfnMove)(nFlags, pt, nHitState);
        if (!(nHitState & hitOverPress))
            g->m_bMouseMoved = TRUE;
    }
    else if (nHitState & hitRelease)
    {
        CGXControl* p = currentControl();
        if (p != NULL)
            (p->*ops.pfnUp)(nFlags, pt, nHitState);
        else
        {
            // The pressed control gets its release even when the pointer is now on another cell,
            // and the click operation still runs for the cell under the pointer.
            if (CGXControl* pPressed = pressedControl())
                (pPressed->*ops.pfnUp)(nFlags, pt, nHitState);
            (g->*ops.pfnClicked)(nRow, nCol, nFlags, pt);
        }
        // A plain click brings its cell into view. Otherwise, if either of these mouse flags is
        // set, the current cell moves to where the button was released.
        if (!g->m_bMouseMoved && g->IsCurrentCell(nRow, nCol))
        {
            if (g->ScrollCellInView(nRow, nCol, GX_UPDATENOW) && p != NULL)
                p->Refresh();
        }
        else if (g->GetParam()->TestMouseCurrentCellFlags(1 | 2))
            return g->ChangeCurrentCell(nRow, nCol, 0x04);
    }
    return TRUE;
}

// The pressed cell's coordinates are not used here; HitRowCol reads them from m_nHitRow and
// m_nHitCol.
BOOL CGXGridCore::OnLButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL nRow, ROWCOL nCol, CPoint pt, UINT nFlags,
                                     WORD nHitState)
{
    static const ControlMouseOps ops = {&CGXControl::LButtonDown, &CGXControl::LButtonUp,
                                        &CGXControl::MouseMove, &CGXGridCore::OnLButtonClickedRowCol};
    return HitRowCol(this, ops, nRow, nCol, pt, nFlags, nHitState);
}

BOOL CGXGridCore::OnMButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL nRow, ROWCOL nCol, CPoint pt, UINT nFlags,
                                     WORD nHitState)
{
    static const ControlMouseOps ops = {&CGXControl::MButtonDown, &CGXControl::MButtonUp,
                                        &CGXControl::MouseMove, &CGXGridCore::OnMButtonClickedRowCol};
    return HitRowCol(this, ops, nRow, nCol, pt, nFlags, nHitState);
}

BOOL CGXGridCore::OnRButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL nRow, ROWCOL nCol, CPoint pt, UINT nFlags,
                                     WORD nHitState)
{
    static const ControlMouseOps ops = {&CGXControl::RButtonDown, &CGXControl::RButtonUp,
                                        &CGXControl::MouseMove, &CGXGridCore::OnRButtonClickedRowCol};
    return HitRowCol(this, ops, nRow, nCol, pt, nFlags, nHitState);
}

// Without a selection component a click outside an active control does nothing more.
BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pUserSelectRangeImp != NULL &&
           m_pUserSelectRangeImp->OnHeaderCtrlClick(this, nRow, nCol, nFlags, pt);
}

BOOL CGXGridCore::OnMButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint)
{
    return FALSE;
}

BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint)
{
    return FALSE;
}

// A FALSE from here, as when there is no sort component, turns the double click into a second
// press.
BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pSortImp != NULL && m_pSortImp->OnHeaderDblClk(this, nRow, nCol, nFlags, pt);
}

BOOL CGXGridCore::OnMButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint)
{
    return FALSE;
}

// Not handled, so a right double click that the control declines starts a normal right press.
BOOL CGXGridCore::OnRButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint)
{
    return FALSE;
}
