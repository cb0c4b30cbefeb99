// CGXGridCore: focus and activation of the grid window. Leaving the grid validates and stores
// the current cell like leaving the cell would; focus moving between the grid and the windows
// of its own controls changes nothing.
#include "grid/core/GridCore.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/CellTipWnd.h"
#include "grid/core/DateTimeSettings.h"
#include "grid/core/SysColorTable.h"
#include <functional>

namespace
{
// TRUE for the grid window itself and its child windows (the controls' windows).
BOOL IsGridOrChild(CGXGridCore* pGrid, HWND hWnd)
{
    // NULL on either side counts as outside the grid. That covers focus coming from or going to
    // another program, where Windows names no window.
    HWND hGrid = pGrid->GridHwnd();
    return hWnd != NULL && hGrid != NULL && (hWnd == hGrid || ::IsChild(hGrid, hWnd));
}

// The current cell's control, with the cell.
CGXControl* CurrentControl(CGXGridCore* pGrid, ROWCOL& nRow, ROWCOL& nCol)
{
    // Without a valid current cell the control is NULL, so callers test the pointer, or
    // m_bCurrentCellValid, before they rely on nRow and nCol.
    pGrid->GetCurrentCell(nRow, nCol);
    return pGrid->GetCurrentCellControl();
}
} // namespace

// Answers FALSE when a deactivation is refused, either because a cell is being stored or because
// the current cell fails CanLeaveOrEnterCell. The focus handlers below ignore the answer: the
// focus moves anyway, and m_bRefusedDeactivate carries the refusal over to the next
// OnGridSetFocus.
BOOL CGXGridCore::OnActivateGrid(BOOL bActive)
{
    // Sent, not posted, so that a mouse capture still held is given up before any state below
    // changes.
    if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        m_pGridWnd->SendMessage(WM_CANCELMODE);
    // ShowWarningText holds m_bStoringCell while its message box takes the focus. Without this
    // test that loss of focus would validate the same cell again and mark the frame inactive.
    if (!bActive && m_bStoringCell)
        return FALSE;
    m_bActiveFrame = bActive;
    if (m_bStoringCell || m_bLockFocusHandler || !m_bInitDone || m_pParam == NULL)
        return TRUE;
    ROWCOL nRow, nCol;
    CGXControl* pControl = CurrentControl(this, nRow, nCol);
    if (m_bCurrentCellValid)
    {
        // A control that is not set up for the current cell takes no part: the cell is repainted,
        // and nothing is validated or stored.
        if (pControl == NULL || !pControl->IsInitAt(nRow, nCol))
            RedrawRowCol(CGXCellRange(nRow, nCol), GX_INVALIDATE, FALSE);
        else if (bActive)
        {
            // BeginEditing stands last because it has an effect: it runs only when the flag asks
            // for it and the control is neither active nor read-only, and it can still refuse.
            if ((m_pParam->m_wActivateFlags & 4) && !pControl->IsActive() && !pControl->IsReadOnly() &&
                pControl->BeginEditing())
                pControl->SetActive(TRUE);
            pControl->Refresh();
        }
        else
        {
            // Leaving the grid: the cell must be valid, then its control stores and stops editing.
            if (!CanLeaveOrEnterCell(FALSE, nRow, nCol, nRow, nCol))
            {
                m_bRefusedDeactivate = TRUE;
                return FALSE;
            }
            // An unmodified control counts as stored. If Store fails, EndEditing is not called,
            // and the control stays active and visible with its input.
            BOOL bOk = !pControl->GetModify() || pControl->Store();
            if (bOk && pControl->EndEditing())
            {
                pControl->SetActive(FALSE);
                pControl->Hide();
                pControl->Refresh();
            }
        }
    }
    if (bActive)
    {
        ResetLastVisibleCache();
        UpdateScrollbars();
        m_sizeLastClient = CSize(0, 0);
    }
    return TRUE;
}

BOOL CGXGridCore::OnGridSetFocus(CWnd* pOldWnd)
{
    m_bLostFocus = FALSE;
    HWND hOld = pOldWnd != NULL ? pOldWnd->GetSafeHwnd() : NULL;
    // ChangeCurrentCell sets this lock while it moves the focus to the grid itself. Running
    // OnActivateGrid then would work on a current cell that is just being exchanged.
    if (m_bLockFocusHandler)
    {
        m_bActiveFrame = TRUE;
        return FALSE;
    }
    if (!IsGridOrChild(this, hOld))
    {
        OnActivateGrid(TRUE);
        // Remembered for OnGridMouseActivate, which uses it to tell whether a click brings the
        // focus in from elsewhere. Focus coming from a control's window inside the grid leaves it
        // unchanged.
        m_hLastFocusWnd = hOld;
    }
    m_bActiveFrame = TRUE;
    // The flag is cleared first, so the control of the refused cell is repainted once per refusal.
    if (m_bRefusedDeactivate)
    {
        m_bRefusedDeactivate = FALSE;
        ROWCOL nRow, nCol;
        if (CGXControl* pControl = CurrentControl(this, nRow, nCol))
            pControl->Refresh();
    }
    return FALSE;
}

BOOL CGXGridCore::OnGridKillFocus(CWnd* pNewWnd)
{
    m_bLostFocus = TRUE;
    HWND hNew = pNewWnd != NULL ? pNewWnd->GetSafeHwnd() : NULL;
    // Focus going to a child window changes nothing but m_bLostFocus. Focus going outside
    // deactivates the grid, or under the lock just clears m_bActiveFrame, without validating or
    // storing.
    if (!m_bLockFocusHandler && !IsGridOrChild(this, hNew))
        OnActivateGrid(FALSE);
    else if (!IsGridOrChild(this, hNew))
        m_bActiveFrame = FALSE;
    return FALSE;
}

BOOL CGXGridCore::OnGridMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message, int& nResult)
{
    (void)pDesktopWnd;
    (void)message;
    HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
    if (m_pParam != NULL && m_pParam->m_bClickActivation && m_bIsViewContext && nHitTest == HTCLIENT &&
        m_hLastFocusWnd != NULL && m_hLastFocusWnd != hGrid && ::IsWindow(m_hLastFocusWnd))
    {
        HWND hFocus = ::GetFocus();
        // The click is not eaten when the last focus window is a child of the grid and a sibling
        // of the window that has the focus now.
        BOOL bSameFrame = ::IsChild(hGrid, m_hLastFocusWnd) && hFocus != NULL &&
                          ::GetParent(m_hLastFocusWnd) == ::GetParent(hFocus);
        if (!bSameFrame)
        {
            m_pGridWnd->SetFocus();
            // Must follow SetFocus, because OnGridSetFocus may write the previous window here
            // during that call. With the grid's own handle in place the next click fails the test
            // above and reaches the cells.
            m_hLastFocusWnd = hGrid;
            // The window is activated but the mouse message is dropped, so this first click does
            // not also act on a cell.
            nResult = MA_ACTIVATEANDEAT;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGXGridCore::OnGridCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, HBRUSH& hbr)
{
    ROWCOL nRow, nCol;
    if (!GetCurrentCell(nRow, nCol))
        return FALSE;
    // The current cell's control colours its own windows (drop-down lists too) first.
    CGXControl* pControl = GetControl(nRow, nCol);
    HBRUSH hbrControl = pControl != NULL ? pControl->OnGridCtlColor(pDC, pWnd, nCtlColor) : NULL;
    if (hbrControl != NULL)
    {
        hbr = hbrControl;
        return TRUE;
    }
    // The grid window itself and windows outside it, such as a popup list, keep their default
    // colours unless the control supplied a brush above.
    if (pWnd == NULL || !IsGridOrChild(this, pWnd->GetSafeHwnd()) ||
        pWnd->GetSafeHwnd() == m_pGridWnd->GetSafeHwnd())
        return FALSE;
    // The window of the current cell's control shows the cell's colours.
    const CGXStyle& style = LookupStyleRowCol(nRow, nCol);
    pDC->SetBkColor(style.GetInterior().GetBackColor());
    pDC->SetTextColor(style.GetTextColor());
    CBrush* pBrush = LookupBrush(style.GetInterior());
    if (pBrush == NULL)
        return FALSE;
    // GetSafeHandle does not detach the handle: the CBrush goes on owning it, and the receiver
    // must not delete it.
    hbr = (HBRUSH)pBrush->GetSafeHandle();
    return TRUE;
}

BOOL CGXGridCore::OnGridShowWindow(BOOL bShow, UINT)
{
    if (!bShow)
    {
        ResetLastVisibleCache();
        m_sizeLastClient = CSize(0, 0);
    }
    return FALSE;
}

BOOL CGXGridCore::OnGridDestroy()
{
    // Needs the window handle, since it kills the tip timer through the grid window.
    HideCellTip();
    CGXCellTipWnd* pTip = CGXCellTipWnd::GetExisting();
    // The tip window may currently belong to another grid, so it is destroyed only when this grid
    // owns it.
    if (pTip != NULL && pTip->m_hOwner == m_pGridWnd->GetSafeHwnd())
        CGXCellTipWnd::DestroyTip();
    // A drag or resize still running ends with its line window.
    if (m_bDragSelectInProgress || m_pDragLineWnd != NULL)
        CancelDragSelection();
    if (m_resize.bTracking)
        CancelResizeTracking();
    // The find dialog goes with the window.
    GXGetFindReplaceSettings()->ForgetGrid(this);
    return FALSE;
}

// Every control registered with the grid.
static void ForEachControl(CMapPtrToPtr& map, const std::function<void(CGXControl*)>& fn)
{
    // GetNextAssoc moves pos on before fn runs, and pos refers to an entry of the map, so fn must
    // not add or remove controls.
    for (POSITION pos = map.GetStartPosition(); pos != NULL;)
    {
        void* pKey = NULL;
        void* pValue = NULL;
        map.GetNextAssoc(pos, pKey, pValue);
        if (pValue != NULL)
            fn((CGXControl*)pValue);
    }
}

BOOL CGXGridCore::OnGridSysColorChange()
{
    // Comes before the controls are told, so that one reading the shared table finds the new
    // colours.
    GXGetSysColorTable()->Refresh();
    ForEachControl(m_ControlMap, [](CGXControl* p) { p->OnGridSysColorChange(); });
    return FALSE;
}

BOOL CGXGridCore::OnGridWinIniChange(LPCTSTR pszSection)
{
    m_pAppData->LoadLocaleSeparators();
    GXRefreshDateTimeSettings();
    ROWCOL nRow, nCol;
    CGXControl* pControl = CurrentControl(this, nRow, nCol);
    // Only an inactive control is hidden, and nothing is stored. A control being edited keeps its
    // window and its input through the settings change.
    if (pControl != NULL && !pControl->IsActive())
        DeactivateCurrentCell(FALSE);
    GXGetSysColorTable()->Refresh();
    ForEachControl(m_ControlMap, [pszSection](CGXControl* p) { p->OnGridWinIniChange(pszSection); });
    if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        m_pGridWnd->Invalidate(TRUE);
    return FALSE;
}

void CGXGridCore::DeactivateCurrentCell(BOOL bStore)
{
    ROWCOL nRow, nCol;
    CGXControl* pControl = CurrentControl(this, nRow, nCol);
    if (pControl == NULL)
        return;
    // CanLeaveOrEnterCell validates a modified control; if it refuses, the store is skipped, but
    // the control is hidden all the same.
    if (bStore && CanLeaveOrEnterCell(FALSE, nRow, nCol, nRow, nCol) && pControl->GetModify())
        pControl->Store();
    pControl->Hide();
}

void CGXGridCore::ResetCurrentCellControl()
{
    ROWCOL nRow, nCol;
    if (CGXControl* pControl = CurrentControl(this, nRow, nCol))
        pControl->Reset();
}
