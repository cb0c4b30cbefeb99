// SECListEngine: hit testing, the selection engine, mouse, keyboard, type-ahead, timers, focus.
#include "ListEngine.h"

// Turns mouse, keyboard, wheel and timer input into selection changes, scrolling, label editing
// and column resizing or moving for a list. A mouse event is resolved by HitTest into a row or
// column plus flags, FilterHitFlags reduces these to whether a press may select or start a drag,
// and ChangeSelection asks OnSelChanging, which can refuse, before it applies the change. Keys and
// type-ahead skip the hit test and hand ChangeSelection a target row. Button-down, move and
// button-up share the armed flag, press point, pressed column and drop position, so button-up
// finishes or drops what the press left open. The timers act on state left behind by clicks and
// typed characters.
int SECListEngine::HitTest(int x, int y, UINT& nFlags, int& nCol)
{
    nFlags = 0;
    nCol = -1;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(CPoint(x, y)))
    {
        // Two flags can be set at once, for example ABOVE and TO_LEFT beyond the top left corner.
        // The right and bottom edges already count as outside, as they do for PtInRect.
        if (y < rcClient.top)
            nFlags |= ListHit::ABOVE;
        if (y >= rcClient.bottom)
            nFlags |= ListHit::BELOW;
        if (x < rcClient.left)
            nFlags |= ListHit::TO_LEFT;
        if (x >= rcClient.right)
            nFlags |= ListHit::TO_RIGHT;
        return -1;
    }
    CRect rcInside;
    GetInsideRectangle(&rcInside);
    int nCols = GetColumnCount();
    // With fewer than two columns x does not matter and the column is 0. With more, a point right
    // of the last column leaves nCol at -1.
    if (nCols < 2)
        nCol = 0;
    else
    {
        // Columns are laid out from the negative scroll offset. With offset 40 and widths 100 and
        // 80, column 0 covers -40 to 59 and column 1 covers 60 to 139, so x = 70 finds column 1.
        int xCol = -m_nHorzOffset;
        for (int i = 0; i < nCols; ++i)
        {
            if (x >= xCol && x < xCol + m_arrColumns[i]->m_cx)
            {
                nCol = i;
                break;
            }
            xCol += m_arrColumns[i]->m_cx;
        }
    }
    // Above the inside rectangle lies the header, and there the return value is a column index,
    // not a row. Callers must look at the flags before they use it as a row.
    if (y < rcInside.top)
    {
        int xCol = -m_nHorzOffset;
        // When the columns are fitted to the width, the right edge of the last one is not offered
        // as a divider.
        int nLast = nCols - ((m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN) ? 1 : 0);
        for (int i = 0; i < nLast; ++i)
        {
            int xRight = xCol + m_arrColumns[i]->m_cx;
            // Dividers are tried before the header cells, so a point within the slop on either
            // side of an edge resizes instead of pressing the header. Where two slop zones
            // overlap, the column further left wins.
            if (x >= xRight - ListMetrics::DIVIDER_SLOP && x <= xRight + ListMetrics::DIVIDER_SLOP)
            {
                nFlags = ListHit::ON_DIVIDER;
                nCol = i;
                return i;
            }
            xCol = xRight;
        }
        xCol = -m_nHorzOffset;
        for (int i = 0; i < nCols; ++i)
        {
            if (x >= xCol && x < xCol + m_arrColumns[i]->m_cx)
            {
                nFlags = ListHit::ON_HEADER;
                nCol = i;
                return i;
            }
            xCol += m_arrColumns[i]->m_cx;
        }
        nFlags = ListHit::NOWHERE;
        nCol = -1;
        return -1;
    }
    if (m_arrItems.empty())
    {
        nFlags = ListHit::NOWHERE;
        return -1;
    }
    MeasuringScope measuring(this);
    int top = rcInside.top;
    for (int i = m_nTopIndex; i < GetItemCount() && top < rcInside.bottom; ++i)
    {
        // Measuring comes first because the height and the label and icon rectangles read below
        // are taken from the item.
        MeasureItem(i, NULL);
        SECListItem* pItem = m_arrItems[i];
        // A negative height counts as 0. With top 20, height 16 and spacing 1 the row covers 20 to
        // 36 and the next one starts at 37, so the spacing belongs to the row above it.
        int bottom = top + std::max(0, pItem->m_cy) + GetRowSpacing();
        if (y >= top && y < bottom)
        {
            nFlags = ListHit::IN_ROW;
            // Only the column showing subitem 0 has label and icon parts; a hit in another column
            // reports IN_ROW alone.
            if (GetSubItemOfColumn(nCol) == 0 || nCols == 0)
            {
                int xOrg = GetColumnLeft(std::max(0, nCol));
                // The label takes the full row height including the spacing, while the icons keep
                // their own vertical extent. The label is tested first and wins where the
                // rectangles overlap.
                CRect rcLabel(xOrg + pItem->m_rcLabel.left, top, xOrg + pItem->m_rcLabel.right, bottom);
                CRect rcIcon = pItem->m_rcIcon;
                rcIcon.OffsetRect(xOrg, top);
                CRect rcState = pItem->m_rcStateIcon;
                rcState.OffsetRect(xOrg, top);
                CPoint pt(x, y);
                if (rcLabel.PtInRect(pt))
                    nFlags |= ListHit::ON_LABEL;
                else if (rcIcon.PtInRect(pt))
                    nFlags |= ListHit::ON_ICON;
                else if (rcState.PtInRect(pt))
                    nFlags |= ListHit::ON_STATE_ICON;
                else if (x < rcLabel.left)
                    nFlags |= ListHit::LEFT_OF_LABEL;
                else
                    nFlags |= ListHit::RIGHT_OF_LABEL;
            }
            return i;
        }
        top = bottom;
    }
    nFlags = ListHit::NOWHERE;
    return -1;
}

// Reduces hit flags to two answers: bArm, whether the press may grow into a drag, and bSelect,
// whether it may change the selection. A divider, a state icon or empty space yields neither.
void SECListEngine::FilterHitFlags(CPoint pt, int nRow, UINT nFlags, BOOL& bArm, BOOL& bSelect)
{
    bArm = bSelect = FALSE;
    if (nFlags & (ListHit::ON_ICON | ListHit::ON_LABEL))
    {
        if (nFlags & ListHit::IN_ROW)
            bArm = bSelect = TRUE;
        return;
    }
    if (nFlags & ListHit::ON_HEADER)
    {
        // For a header hit HitTest returned the column, so nRow is read as one here. Column 0 is
        // never armed and therefore keeps its place.
        int nCol = nRow;
        bArm = (m_dwListStyleEx & ListStyle::EX_HEADER_DRAG) && nCol > 0;
        return;
    }
    if ((nFlags & ListHit::IN_ROW) && !(nFlags & ListHit::ON_STATE_ICON))
    {
        if (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT)
            bSelect = TRUE;
        else if (nFlags & ListHit::LEFT_OF_LABEL)
        {
            SECListItem* pItem = GetRow(nRow);
            // Without full row selection the gap between icon and label still counts as the item.
            // With column 0 at x = 0, an icon ending at 20 and a label starting at 24, x = 22
            // selects and x = 5 does not.
            if (pItem != NULL && !pItem->m_rcIcon.IsRectEmpty() &&
                pt.x >= GetColumnLeft(0) + pItem->m_rcIcon.right)
                bSelect = TRUE;
        }
        bArm = bSelect;
    }
}

// Returns FALSE when OnSelChanging refuses the change in this call. TRUE does not prove that
// anything changed: it also comes back for a row already selected and for a toggle put off until
// button-up.
BOOL SECListEngine::ChangeSelection(int nRow, UINT nKeyFlags, BOOL bByMouse)
{
    int F = m_nFocusIndex;
    BOOL bShift = (nKeyFlags & MK_SHIFT) != 0;
    BOOL bCtrl = (nKeyFlags & MK_CONTROL) != 0;
    if (GetMultiSelect() && (bShift || bCtrl))
    {
        if (m_bVetoed)
            return TRUE;
        // Shift is tested before Ctrl, so both together act as Shift and select a range.
        if (bShift)
        {
            if ((!bByMouse && nRow == F) || (m_nAnchorIndex >= 0 && nRow != F))
            {
                if ((m_bVetoed = OnSelChanging(nRow, F, bByMouse)) != 0)
                    return FALSE;
                m_pTip->Hide();
                // The anchor is saved here and put back after the selection calls, so the next
                // Shift action extends from the same row. With anchor 3, row 7 selects 3 to 7, and
                // row 5 after that leaves 3 to 5.
                int nAnchor = m_nAnchorIndex;
                {
                    // The inner block ends the hold before OnSelChanged runs, so the handler is
                    // not called while invalidations are still held.
                    HeldInvalidations held(this);
                    DeselectAllItems(-1);
                    SelectRange(nAnchor, nRow, TRUE);
                    SelectFocusItem(nRow, TRUE);
                    m_nAnchorIndex = nAnchor;
                    InvalidateRange(nAnchor, nRow);
                }
                OnSelChanged(nRow, F, bByMouse);
            }
            return TRUE;
        }
        // Ctrl with a movement key moves the focus without selecting, and the anchor is kept. When
        // the target is the focus row itself, as with Ctrl+Space, the code goes on to toggle it.
        if (!bByMouse)
        {
            int nAnchor = m_nAnchorIndex;
            SetFocusItem(nRow);
            m_nAnchorIndex = nAnchor;
            if (nRow != F)
                return TRUE;
        }
        m_pTip->Hide();
        // An armed Ctrl press leaves the selection alone so that a drag can start with it intact.
        // OnLButtonUp clears the flag and calls again, and that call does the toggle.
        if (m_bArmed)
            return TRUE;
        if ((m_bVetoed = OnSelChanging(nRow, F, bByMouse)) != 0)
            return FALSE;
        {
            HeldInvalidations held(this);
            SelectFocusItem(nRow, !IsSelected(nRow));
        }
        OnSelChanged(nRow, F, bByMouse);
        return TRUE;
    }
    // A selected row stays as it is (a multiple selection collapses at button-up); the focus row
    // is selected again when it lost its selection, so that collapse never leaves nothing selected.
    if (IsSelected(nRow))
        return TRUE;
    // The answer is stored even when it permits the change, which clears an earlier veto. The
    // Shift and Ctrl path above does nothing while the veto stands.
    if ((m_bVetoed = OnSelChanging(nRow, F, bByMouse)) != 0)
        return FALSE;
    m_pTip->Hide();
    {
        HeldInvalidations held(this);
        DeselectAllItems(nRow);
        SelectFocusItem(nRow, TRUE);
    }
    OnSelChanged(nRow, F, bByMouse);
    return TRUE;
}

void SECListEngine::CaptureMouse(BOOL bCapture)
{
    if (bCapture)
        m_pWnd->SetCapture();
}

// Shift and Ctrl as the thread's input has them now: the whole keyboard is one trip to Wine's
// server, where GetKeyState takes one for each key.
static void SecListModifiers(BOOL& bShift, BOOL& bCtrl)
{
    BYTE keys[256];
    if (!::GetKeyboardState(keys))
    {
        bShift = ::GetKeyState(VK_SHIFT) < 0;
        bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        return;
    }
    // The high bit of a key's byte means it is down; the low bit is the toggle state and must be
    // masked off.
    bShift = (keys[VK_SHIFT] & 0x80) != 0;
    bCtrl = (keys[VK_CONTROL] & 0x80) != 0;
}

// Shift and Ctrl as the keyboard has them now (synthesised mouse input may not carry them).
static inline UINT SecListMouseKeys(UINT nFlags)
{
    BOOL bShift, bCtrl;
    SecListModifiers(bShift, bCtrl);
    // Both bits are cleared first, so a stale modifier in the message cannot survive. The mouse
    // button bits pass through.
    nFlags &= ~(MK_SHIFT | MK_CONTROL);
    if (bShift)
        nFlags |= MK_SHIFT;
    if (bCtrl)
        nFlags |= MK_CONTROL;
    return nFlags;
}

void SECListEngine::OnLButtonDown(UINT nFlags, CPoint point)
{
    nFlags = SecListMouseKeys(nFlags);
    if (::GetFocus() != m_pWnd->m_hWnd)
        m_pWnd->SetFocus();
    UINT nHit;
    int nCol;
    int nRow = HitTest(point.x, point.y, nHit, nCol);
    // Cleared before the divider test, so a press that resizes a column cannot also begin an item
    // drag.
    m_bArmed = FALSE;
    // Remembered beyond the click: the edit timer and F2 open the label editor in this column.
    m_nClickColumn = nCol;
    if ((nHit & ListHit::ON_DIVIDER) &&
        !((m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN) && nCol == GetColumnCount() - 1))
    {
        TrackColumnResizeAndApply(nCol, point);
    }
    else
    {
        BOOL bArm = FALSE, bSelect = FALSE;
        FilterHitFlags(point, nRow, nHit, bArm, bSelect);
        // Must be set before ChangeSelection, which reads it to decide whether a Ctrl toggle waits
        // for button-up.
        m_bArmed = bArm;
        if ((nHit & ListHit::ON_HEADER) && !(m_dwListStyle & ListStyle::NO_SORT_HEADER))
        {
            // The pressed column stays set until button-up reports the click or OnMouseMove
            // cancels it. The capture brings the button-up here even when the pointer has left the
            // window.
            m_nPressedColumn = nCol;
            DrawHeaderItem(nCol, TRUE);
            m_pWnd->SetCapture();
        }
        if (bSelect && ChangeSelection(nRow, nFlags, TRUE))
            OnSelectItem(nRow, TRUE);
    }
    // Origin for the drag thresholds in OnMouseMove, and the point later handed to the begin-drag
    // handlers.
    m_ptButtonDown = point;
    m_pTip->RefreshTip();
    m_bItemDrag = m_bHeaderDrag = FALSE;
    m_pWnd->Default();
}

void SECListEngine::TrackColumnResizeAndApply(int nCol, CPoint point)
{
    int dx = TrackColumnResize(point.x, point.y, nCol);
    if (dx == 0)
        return;
    SECListColumn* pCol = GetColumnAt(nCol);
    pCol->m_cx += dx;
    // In fitted mode the neighbour gives up what this column gains, so the total stays the same:
    // widths 100 and 80 with dx = 20 become 120 and 60.
    if (m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN)
    {
        if (SECListColumn* pNext = GetColumnAt(nCol + 1))
            pNext->m_cx -= dx;
        int cxTotal = 0;
        for (SECListColumn* p : m_arrColumns)
        {
            // Widths under 6 are set to 5, which can push the total above the view. With 100 and
            // 80 in a view of 180, dx = 90 gives 190 and -10, then 190 and 5, and the excess of 15
            // leaves the first column at 175.
            if (p->m_cx < 6)
                p->m_cx = 5;
            cxTotal += p->m_cx;
        }
        CRect rc;
        GetInsideRectangle(&rc);
        if (cxTotal > rc.Width())
            m_arrColumns[0]->m_cx = std::max(5, (int)m_arrColumns[0]->m_cx - (cxTotal - rc.Width()));
    }
    // Wrapped labels change height with the column width, so old measurements are dropped before
    // the layout is computed again.
    if (IsLabelWrap())
        InvalidateMeasurements();
    RecalcLayout();
    m_pWnd->Invalidate(TRUE);
}

// Runs its own message loop until the button is released, the drag is cancelled or the capture is
// lost, then returns the change in width. It applies nothing itself; TrackColumnResizeAndApply
// does that.
int SECListEngine::TrackColumnResize(int, int, int nCol)
{
    if (::GetCapture() != NULL || GetColumnAt(nCol) == NULL)
        return 0;
    m_pWnd->SetCapture();
    // Pending painting is finished before the first bar is drawn. A later paint over an inverted
    // bar would make the second inversion leave a mark instead of erasing it.
    m_pWnd->UpdateWindow();
    CRect rcClient, rcInside;
    GetClientRect(&rcClient);
    GetInsideRectangle(&rcInside);
    int xLeft = GetColumnLeft(nCol);
    int xStart = GetColumnRight(nCol);
    int xMin = xLeft + ListMetrics::MIN_COLUMN_DRAG;
    int xNow = xStart;
    CClientDC dc(m_pWnd);
    // Inverting twice restores the pixels, so the same call draws and erases. Each bar drawn must
    // be drawn once more at the same x before it moves or the loop ends.
    auto drawBar = [&](int x) {
        CRect rc(x - 1, rcClient.top, x + 1, rcInside.bottom);
        dc.InvertRect(&rc);
    };
    drawBar(xNow);
    if (nCol > 0)
        drawBar(xLeft);
    BOOL bDone = FALSE;
    while (!bDone)
    {
        MSG msg;
        // Zero means WM_QUIT. It is posted again so that the outer message loop sees it too.
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (::GetCapture() != m_pWnd->m_hWnd)
            break; // capture lost: keep the current position
        switch (msg.message)
        {
        case WM_MOUSEMOVE: {
            // The cast through short keeps the sign: under capture the pointer can be left of the
            // window, and a coordinate of -5 would otherwise read as 65531.
            int x = std::max(xMin, (int)(short)LOWORD(msg.lParam));
            if (x != xNow)
            {
                drawBar(xNow);
                xNow = x;
                drawBar(xNow);
            }
            break;
        }
        case WM_LBUTTONUP:
            bDone = TRUE;
            break;
        case WM_RBUTTONDOWN:
            // The right button and Escape both cancel by taking the bar back to where the column
            // edge was.
            drawBar(xNow);
            xNow = xStart;
            drawBar(xNow);
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
            {
                drawBar(xNow);
                xNow = xStart;
                drawBar(xNow);
                bDone = TRUE;
            }
            break;
        // Keys are swallowed during the drag, so they cannot move the selection or scroll the list
        // under the bars.
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    drawBar(xNow);
    if (nCol > 0)
        drawBar(xLeft);
    if (::GetCapture() == m_pWnd->m_hWnd)
        ::ReleaseCapture();
    // The result is relative to the old right edge: an edge dragged from 180 to 210 gives 30, and
    // to 160 gives -20 if the minimum width allows it.
    return std::max(xNow, xMin) - xStart;
}

void SECListEngine::DrawDropMark(int x)
{
    CClientDC dc(m_pWnd);
    CRect rc(x, 0, x + 1, m_cyHeader);
    // A COLORREF holds blue in its high byte, so this mark is blue.
    dc.FillSolidRect(&rc, (COLORREF)0xFF0000);
}

// Removes the mark by repainting the header cells it may lie on. It relies on the old
// m_nDropPosition, so callers change that value afterwards.
void SECListEngine::EraseDropMark()
{
    if (m_nDropPosition < 0)
        return;
    if (m_nDropPosition < GetColumnCount())
    {
        // Position n is marked either on the left edge of column n or on the last pixel of column
        // n - 1, so both cells are repainted.
        DrawHeaderItem(m_nDropPosition, FALSE);
        if (m_nDropPosition > 0)
            DrawHeaderItem(m_nDropPosition - 1, FALSE);
    }
    else
    {
        if (GetColumnCount() > 0)
            DrawHeaderItem(GetColumnCount() - 1, FALSE);
        CClientDC dc(m_pWnd);
        CRect rcClient;
        GetClientRect(&rcClient);
        if (m_bVScrollShown)
            rcClient.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        int x = GetColumnRight(GetColumnCount() - 1);
        // The strip right of the last column is drawn as a blank button. Its right border lies 2
        // pixels beyond the client area, where the clipping hides it, and the width is at least 2.
        CRect rc(x, 0, std::max((int)rcClient.right + 2, x + 2), m_cyHeader);
        dc.IntersectClipRect(&rcClient);
        dc.DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

// Turns the pointer position into an insertion position from 1 to the column count and moves the
// mark there. With columns of 100 and 80, x = 150 lies past the middle of column 1 and gives
// position 2, while x = 120 gives position 1.
void SECListEngine::TrackColumnDrop(int x, int, int nCol)
{
    if (nCol == -1)
        nCol = GetColumnCount() - 1;
    // Nothing can be dropped before column 0, so a pointer over it is treated as aiming at column
    // 1.
    if (nCol == 0)
        nCol = 1;
    if (GetColumnAt(nCol) == NULL)
        return;
    int xLeft = GetColumnLeft(nCol), xRight = GetColumnRight(nCol);
    int nPos, xMark;
    if (x >= (xLeft + xRight) / 2)
    {
        nPos = nCol + 1;
        xMark = xRight - 1;
    }
    else
    {
        // Over the left half of column 0 the previous mark and position stay as they are.
        if (x < GetColumnWidth(0) / 2)
            return;
        nPos = nCol;
        xMark = xLeft;
    }
    if (nPos == m_nDropPosition)
        return;
    // The drag image is hidden while the header is drawn, because painting beneath a visible one
    // would leave remnants when it moves.
    CImageList::DragShowNolock(FALSE);
    EraseDropMark();
    m_nDropPosition = nPos;
    DrawDropMark(xMark);
    CImageList::DragShowNolock(TRUE);
}

void SECListEngine::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bItemDrag && !m_bHeaderDrag)
    {
        m_pWnd->Default();
        return;
    }
    UINT nHit;
    int nCol;
    int nRow = HitTest(point.x, point.y, nHit, nCol);
    m_bOverDivider = (nHit & ListHit::ON_DIVIDER) &&
                     !((m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN) && nCol == GetColumnCount() - 1);
    // Leaving the pressed header gives up the press, so button-up reports no click. An armed
    // column is spared, since its movement may become a header drag.
    if (m_nPressedColumn >= 0 && !(m_dwListStyle & ListStyle::NO_SORT_HEADER) && !m_bHeaderDrag &&
        (!(nHit & ListHit::ON_HEADER) || nCol != m_nPressedColumn) && !m_bArmed)
    {
        ::ReleaseCapture();
        DrawHeaderItem(m_nPressedColumn, FALSE);
        m_bArmed = FALSE;
        m_nPressedColumn = -1;
    }
    BOOL bStartedDrag = FALSE;
    CPoint d = point - m_ptButtonDown;
    // An item drag needs 4 pixels of travel in either direction: from (10,10), (13,13) is still a
    // click and (14,10) starts the drag.
    if (m_nFocusIndex >= 0 && m_bArmed && !(nHit & (ListHit::ON_HEADER | ListHit::ON_DIVIDER)) &&
        m_nPressedColumn < 0 && (nFlags & (MK_LBUTTON | MK_RBUTTON)) && (abs(d.x) >= 4 || abs(d.y) >= 4))
    {
        m_bItemDrag = TRUE;
        m_bArmed = FALSE;
        bStartedDrag = TRUE;
        m_bRightButtonDrag = (nFlags & MK_LBUTTON) == 0;
    }
    if (m_nPressedColumn > 0 && m_bArmed && (nFlags & MK_LBUTTON) && (abs(d.x) >= 2 || abs(d.y) >= 2))
    {
        m_bArmed = FALSE;
        m_bHeaderDrag = TRUE;
        DrawHeaderItem(m_nPressedColumn, FALSE);
        if (m_pHeaderDragImage == NULL)
            m_pHeaderDragImage = CreateHeaderDragImage(m_nPressedColumn);
        if (m_pHeaderDragImage != NULL)
        {
            CImageList::DragShowNolock(TRUE);
            // The hot spot is the distance from the column's left edge to the press point, so the
            // image keeps its place under the pointer. With y held at 0 it slides along the header
            // only.
            m_pHeaderDragImage->BeginDrag(0, CPoint(m_ptButtonDown.x - GetColumnLeft(m_nPressedColumn), 0));
            CImageList::DragEnter(m_pWnd, CPoint(point.x, 0));
        }
    }
    if (m_bHeaderDrag && (nFlags & MK_LBUTTON))
    {
        // A band of 30 pixels below the header still counts as being over it. Outside the band the
        // position becomes -1, and releasing there moves nothing.
        if (point.y >= 0 && point.y < m_cyHeader + 30)
        {
            CImageList::DragEnter(m_pWnd, CPoint(point.x, 0));
            CImageList::DragMove(CPoint(point.x, 0));
            int nOver = -1;
            UINT nHitX;
            // The test uses y = 1 so that the column is found in the header even while the pointer
            // is in the band below it.
            HitTest(point.x, 1, nHitX, nOver);
            TrackColumnDrop(point.x, point.y, nOver);
        }
        else
        {
            CImageList::DragLeave(m_pWnd);
            EraseDropMark();
            m_nDropPosition = -1;
        }
    }
    if ((m_dwListStyleEx & ListStyle::EX_ITEM_TIPS) && (m_dwListStyle & ListStyle::NO_LABEL_WRAP))
    {
        if (m_bItemDrag || m_bHeaderDrag)
            m_pTip->Hide();
        else if (nRow >= 0 && nRow == m_nEditRow)
            m_pTip->Hide();
        else
            m_pTip->ShowCellTip(nHit, (nHit & ListHit::IN_ROW) ? nRow : -1, nCol);
    }
    // The handler is called after the drag flags and the tip are settled, and gets the press
    // point, not the current one.
    if (bStartedDrag)
    {
        if (m_bRightButtonDrag)
            OnBeginRDrag(m_nFocusIndex, m_ptButtonDown);
        else
            OnBeginDrag(m_nFocusIndex, m_ptButtonDown);
    }
    m_pWnd->Default();
}

void SECListEngine::OnLButtonUp(UINT nFlags, CPoint point)
{
    nFlags = SecListMouseKeys(nFlags);
    m_bArmed = FALSE;
    // The end of a drag returns before any selection code, so a Ctrl toggle put off at button-down
    // lapses and NM_CLICK is not sent.
    if (m_bItemDrag)
    {
        m_bItemDrag = FALSE;
        return;
    }
    if (m_bHeaderDrag)
    {
        m_bHeaderDrag = FALSE;
        CImageList::DragLeave(m_pWnd);
        CImageList::EndDrag();
        delete m_pHeaderDragImage;
        m_pHeaderDragImage = NULL;
        // Needs m_nDropPosition, so it runs before that is reset below.
        EraseDropMark();
        ::ReleaseCapture();
        int nFrom = m_nPressedColumn;
        DrawHeaderItem(nFrom, FALSE);
        int nTo = m_nDropPosition;
        m_nDropPosition = -1;
        m_nPressedColumn = -1;
        // Positions nFrom and nFrom + 1 are the column's own two edges: for column 2, dropping at
        // 2 or 3 would leave the order unchanged.
        if (nTo >= 0 && nTo != nFrom && nTo != nFrom + 1)
            MoveColumn(nFrom, nTo, TRUE);
        return;
    }
    if (m_nPressedColumn >= 0 && !(m_dwListStyle & ListStyle::NO_SORT_HEADER))
    {
        ::ReleaseCapture();
        DrawHeaderItem(m_nPressedColumn, FALSE);
        NotifyColumnClick(m_nPressedColumn);
        m_nPressedColumn = -1;
    }
    UINT nHit;
    int nCol;
    int nRow = HitTest(point.x, point.y, nHit, nCol);
    BOOL bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
    if (nRow >= 0 && (nHit & ListHit::IN_ROW))
    {
        // A plain click on one of several selected rows collapses the selection here and not at
        // button-down, so the whole group could still be dragged. Everything is deselected first
        // because ChangeSelection returns at once for a selected row.
        if (IsSelected(nRow) && GetSelectedCount() > 1 && !bShift && !bCtrl)
        {
            {
                HeldInvalidations held(this);
                DeselectAllItems(-1);
            }
            ChangeSelection(nRow, nFlags, TRUE);
        }
        else if (bCtrl)
            ChangeSelection(nRow, nFlags, TRUE);
        BOOL bFullRow = (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT) != 0;
        SECListItem* pItem = GetRow(nRow);
        BOOL bOnPart = (nHit & (ListHit::ON_ICON | ListHit::ON_LABEL)) || bFullRow ||
                       ((nHit & ListHit::LEFT_OF_LABEL) && !pItem->m_rcIcon.IsRectEmpty() &&
                        point.x >= GetColumnLeft(0) + pItem->m_rcIcon.right);
        // A click on the row remembered by the previous click starts label editing after a delay,
        // which leaves time for a double click to cancel it.
        if (bOnPart && nRow == m_nClickRow)
        {
            KillEditTimer();
            m_nEditTimer = m_pWnd->SetTimer(ListTimer::EDIT_DELAY, ListTimer::EDIT_DELAY_MS);
        }
        BOOL bOnLabel = (nHit & ListHit::ON_LABEL) || (bFullRow && nCol > 0);
        // The row is remembered only if labels are editable, the row ended up selected and the hit
        // was on its label, or beyond column 0 with full row selection.
        m_nClickRow = (m_dwListStyle & ListStyle::EDIT_LABELS) && IsSelected(nRow) && bOnLabel ? nRow : -1;
    }
    else
        m_nClickRow = -1;
    m_pWnd->Default();
    NotifyCode(NM_CLICK);
}

void SECListEngine::OnLButtonDblClk(UINT, CPoint)
{
    // Forgetting the row matters as well as stopping the timer: the button-up that follows a
    // double click would otherwise start the timer again.
    m_nClickRow = -1;
    KillEditTimer();
    m_pWnd->Default();
    NotifyCode(NM_DBLCLK);
}

void SECListEngine::OnRButtonDown(UINT nFlags, CPoint point)
{
    nFlags = SecListMouseKeys(nFlags);
    if (m_pTip->GetSafeHwnd() != NULL && m_pTip->IsWindowVisible())
        m_pWnd->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_pWnd->GetParent()->GetSafeHwnd(),
                            MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
    m_pWnd->SetFocus();
    UINT nHit;
    int nCol;
    int nRow = HitTest(point.x, point.y, nHit, nCol);
    // Unlike the left button, the right one neither resizes columns nor presses a header cell.
    if (!(nHit & ListHit::ON_DIVIDER))
    {
        BOOL bArm = FALSE, bSelect = FALSE;
        FilterHitFlags(point, nRow, nHit, bArm, bSelect);
        m_bArmed = bArm;
        if (bSelect && ChangeSelection(nRow, nFlags, TRUE))
            OnSelectItem(nRow, TRUE);
    }
    m_ptButtonDown = point;
    m_pTip->RefreshTip();
    m_bItemDrag = FALSE;
    m_pWnd->Default();
}

void SECListEngine::OnRButtonUp(UINT, CPoint)
{
    m_bArmed = FALSE;
    // A finished right-button drag sends no NM_RCLICK.
    if (m_bItemDrag)
    {
        m_bItemDrag = FALSE;
        return;
    }
    m_pTip->RefreshTip();
    m_pWnd->Default();
    NotifyCode(NM_RCLICK);
}

BOOL SECListEngine::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    if (nHitTest == HTCLIENT && m_hResizeCursor != NULL)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pWnd->ScreenToClient(&pt);
        UINT nHit;
        int nCol;
        HitTest(pt.x, pt.y, nHit, nCol);
        // The same condition as in OnLButtonDown, so the resize cursor appears where a press would
        // start resizing.
        if ((nHit & ListHit::ON_DIVIDER) &&
            !((m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN) && nCol == GetColumnCount() - 1))
        {
            ::SetCursor(m_hResizeCursor);
            return TRUE;
        }
    }
    return FALSE;
}

void SECListEngine::OnCancelMode()
{
    m_pTip->Hide();
}

void SECListEngine::KillEditTimer()
{
    // The window may already be gone, in which case there is no timer left to kill, but the stored
    // id is cleared all the same.
    if (m_nEditTimer != 0 && m_pWnd->m_hWnd != NULL)
        m_pWnd->KillTimer(ListTimer::EDIT_DELAY);
    m_nEditTimer = 0;
}

BOOL SECListEngine::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case ListTimer::EDIT_DELAY:
        // Windows timers repeat, so this one is stopped before it acts. The edit opens only if the
        // clicked row still has the focus.
        KillEditTimer();
        if (m_nClickRow >= 0 && m_nClickRow == m_nFocusIndex)
            EditLabel(m_nClickRow, m_nClickColumn);
        break;
    case ListTimer::AUTO_SCROLL:
        if (m_bItemDrag && GetItemCount() >= 3)
        {
            CPoint pt;
            ::GetCursorPos(&pt);
            m_pWnd->ScreenToClient(&pt);
            UINT nHit;
            int nCol;
            int nRow = HitTest(pt.x, pt.y, nHit, nCol);
            int nLast = GetLastVisibleIndex();
            // While an item is dragged, the pointer resting on the first or last visible row
            // scrolls one row per tick. The drop highlight is taken off before the view moves.
            if (nRow == m_nTopIndex && m_nTopIndex > 0)
            {
                SetDropHilightItem(-1);
                Scroll(-1, FALSE);
                RecalcLayout();
            }
            else if (nRow >= 0 && nRow == nLast && nLast < GetItemCount() - 1)
            {
                SetDropHilightItem(-1);
                Scroll(1, FALSE);
                RecalcLayout();
            }
        }
        break;
    case ListTimer::TYPE_AHEAD:
        // A tick that finds a key typed since the last one clears the mark and keeps the prefix; a
        // tick without one ends the search. The prefix thus lives between one and two periods
        // after the last key.
        if ((m_nTypeAheadFlags & ListTypeAhead::ACTIVE) && (m_nTypeAheadFlags & ListTypeAhead::TYPED))
            m_nTypeAheadFlags &= ~ListTypeAhead::TYPED;
        else
        {
            m_pWnd->KillTimer(ListTimer::TYPE_AHEAD);
            m_nTypeAheadFlags = 0;
            m_strTypeAhead.Empty();
        }
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// ---- keyboard

void SECListEngine::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    MeasuringScope measuring(this); // a key may scroll and measure in several steps
    NotifyKeyDown(nChar);
    BOOL bShift, bCtrl;
    SecListModifiers(bShift, bCtrl);
    // Read after NotifyKeyDown, so a focus change made by the owner's handler is taken into
    // account.
    int F = m_nFocusIndex;
    int nSub = GetSubItemOfColumn(m_nClickColumn);
    switch (nChar)
    {
    case VK_SPACE:
        OnKeySpace(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_UP:
        OnKeyLineUp(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_DOWN:
        OnKeyLineDown(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_HOME:
        OnKeyHome(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_END:
        OnKeyEnd(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_PRIOR:
        OnKeyPageUp(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_NEXT:
        OnKeyPageDown(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_F2:
        OnKeyF2(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_RETURN:
        OnKeyReturn(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_TAB:
        // OnGetDlgCode claims all keys, so the dialog does not act on Tab or Escape by itself and
        // both are forwarded. They are posted, so the parent handles them after this method has
        // returned.
        if (CWnd* pParent = m_pWnd->GetParent())
            pParent->PostMessage(WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        break;
    case VK_ESCAPE:
        if (CWnd* pParent = m_pWnd->GetParent())
            pParent->PostMessage(WM_COMMAND, IDCANCEL, 0);
        break;
    case VK_LEFT:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        OnKeyLeft(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_RIGHT:
    case VK_ADD:
    case VK_OEM_PLUS:
        OnKeyRight(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_MULTIPLY:
        OnKeyMultiply(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_BACK:
        OnKeyBack(F, nSub, bShift, bCtrl, nRepCnt, nFlags);
        break;
    default:
        break;
    }
    m_pWnd->Default();
}

void SECListEngine::OnSysKeyDown(UINT nChar, UINT, UINT)
{
    NotifyKeyDown(nChar);
    m_pWnd->Default();
}

static inline UINT SecListKeyFlags(BOOL bShift, BOOL bCtrl)
{
    return (bShift ? MK_SHIFT : 0) | (bCtrl ? MK_CONTROL : 0);
}

// Common step for Space and the arrow keys: the first argument is the target row, which for the
// arrows is the neighbour of the focus. A vetoed change neither reports the row nor scrolls to it.
void SECListEngine::OnKeySpace(int nFocus, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (nFocus < 0)
        return;
    if (ChangeSelection(nFocus, SecListKeyFlags(bShift, bCtrl), FALSE))
    {
        OnSelectItem(nFocus, FALSE);
        EnsureVisible(nFocus);
    }
}

void SECListEngine::OnKeyLineUp(int nFocus, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags)
{
    if (nFocus > 0)
        OnKeySpace(nFocus - 1, nSub, bShift, bCtrl, nRep, nFlags);
}

void SECListEngine::OnKeyLineDown(int nFocus, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags)
{
    // Without a focus (-1) the first row is taken. An empty list fails the test, since -1 is not
    // less than -1.
    if (nFocus < GetItemCount() - 1)
        OnKeySpace(nFocus < 0 ? 0 : nFocus + 1, nSub, bShift, bCtrl, nRep, nFlags);
}

void SECListEngine::OnKeyHome(int, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (GetItemCount() == 0)
        return;
    // A view that scrolls is painted again whole: invalidated first, the scroll and the rows
    // changing selection need not invalidate anything of their own. One that stays where it is
    // repaints only the rows whose selection or focus changed.
    if (m_bVScrollShown && m_nTopIndex != 0)
    {
        InvalidateContent();
        OnVScroll(SB_TOP, 0, m_pVScroll);
    }
    if (ChangeSelection(0, SecListKeyFlags(bShift, bCtrl), FALSE))
        OnSelectItem(0, FALSE);
}

void SECListEngine::OnKeyEnd(int, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    int nLast = GetItemCount() - 1;
    if (nLast < 0)
        return;
    if (m_bVScrollShown && m_nTopIndex != GetMaxTopIndex()) // as for Home
    {
        InvalidateContent();
        OnVScroll(SB_BOTTOM, 0, m_pVScroll);
    }
    if (ChangeSelection(nLast, SecListKeyFlags(bShift, bCtrl), FALSE))
        OnSelectItem(nLast, FALSE);
}

void SECListEngine::OnKeyPageUp(int nFocus, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags)
{
    // Without a vertical scroll bar a page reaches the first row, so the key acts as Home.
    if (!m_bVScrollShown)
    {
        OnKeyHome(nFocus, nSub, bShift, bCtrl, nRep, nFlags);
        return;
    }
    // The view scrolls only when the focus is already on the top row. With top row 20 and focus
    // 25, the first press goes to row 20 and the second one scrolls.
    if (nFocus == m_nTopIndex && m_nTopIndex > 0) // as for Home
    {
        InvalidateContent();
        OnVScroll(SB_PAGEUP, 0, m_pVScroll);
    }
    int nRow = m_nTopIndex;
    if (ChangeSelection(nRow, SecListKeyFlags(bShift, bCtrl), FALSE))
        OnSelectItem(nRow, FALSE);
}

void SECListEngine::OnKeyPageDown(int nFocus, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags)
{
    if (!m_bVScrollShown)
    {
        OnKeyEnd(nFocus, nSub, bShift, bCtrl, nRep, nFlags);
        return;
    }
    if (nFocus == GetLastVisibleIndex() && m_nTopIndex < GetMaxTopIndex()) // as for Home
    {
        InvalidateContent();
        OnVScroll(SB_PAGEDOWN, 0, m_pVScroll);
    }
    // Asked again after the scroll, because the last visible row has changed by then.
    int nRow = GetLastVisibleIndex();
    if (ChangeSelection(nRow, SecListKeyFlags(bShift, bCtrl), FALSE))
        OnSelectItem(nRow, FALSE);
}

void SECListEngine::OnKeyF2(int nFocus, int, BOOL, BOOL, UINT, UINT)
{
    // If no column was clicked, the label in column 0 is edited.
    if (nFocus >= 0 && (m_dwListStyle & ListStyle::EDIT_LABELS))
        EditLabel(nFocus, m_nClickColumn < 0 ? 0 : m_nClickColumn);
}

void SECListEngine::OnKeyReturn(int, int, BOOL, BOOL, UINT, UINT)
{
    NotifyCode(NM_RETURN);
}

BOOL SECListEngine::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == 27 || nChar == '\r' || nChar == ' ' || m_arrItems.empty())
        return FALSE;
    // After a failed search more keys are taken without searching or beeping, but they still mark
    // activity. Typing starts afresh after a pause long enough for the timer to clear the flags.
    if (m_nTypeAheadFlags & ListTypeAhead::FAILED)
    {
        m_nTypeAheadFlags |= ListTypeAhead::TYPED;
        return TRUE;
    }
    if (!(m_nTypeAheadFlags & ListTypeAhead::ACTIVE))
    {
        m_nTypeAheadFlags |= ListTypeAhead::ACTIVE;
        m_strTypeAhead.Empty();
        m_nTypeAheadTimer = m_pWnd->SetTimer(ListTimer::TYPE_AHEAD, m_nTypeAheadPeriodMs);
    }
    m_strTypeAhead += (char)nChar;
    int nCount = GetItemCount();
    int nStart = m_nFocusIndex < 0 ? 0 : m_nFocusIndex;
    // A single letter starts after the focus, so the same letter typed after a pause moves to the
    // next match. Longer prefixes start at the focus: if "b" stopped at row 3, "ba" tries row 3
    // again first.
    if (m_strTypeAhead.GetLength() == 1)
        nStart = m_nFocusIndex < 0 || m_nFocusIndex >= nCount - 1 ? 0 : m_nFocusIndex + 1;
    // Lower-cased by the system's code page, so umlauts match their capitals.
    CString strPrefix = m_strTypeAhead;
    ::CharLowerBuffA(strPrefix.GetBuffer(0), strPrefix.GetLength());
    strPrefix.ReleaseBuffer();
    int nLen = strPrefix.GetLength();
    // The search may pass every row: no allocation and no system call per row. In a single-byte
    // code page each byte lowers alone, so one table made by the system serves the whole search.
    CPINFO cp;
    BOOL bByTable = ::GetCPInfo(CP_ACP, &cp) && cp.MaxCharSize == 1;
    char lower[256];
    if (bByTable)
    {
        // Entry 0 stays 0, and the system lowers the other 255 entries in one call.
        for (int c = 0; c < 256; ++c)
            lower[c] = (char)c;
        ::CharLowerBuffA(lower + 1, 255);
    }
    LPCSTR pszPrefix = strPrefix;
    for (int k = 0; k < nCount; ++k)
    {
        // Wraps round the end: starting at row 8 of 10, the order is 8, 9, 0 and so on up to 7.
        int i = (nStart + k) % nCount;
        // A text the row keeps is compared where it lies; only the owner's is fetched.
        LPCSTR pszText = bByTable ? PeekLabel(i) : NULL;
        if (pszText == NULL)
        {
            GetItemText(i, 0, m_pszTextBuffer, ListMetrics::TEXT_BUFFER);
            pszText = m_pszTextBuffer;
        }
        // A text shorter than the prefix cannot match, and strnlen stops after nLen bytes however
        // long the text is.
        if ((int)strnlen(pszText, (size_t)nLen) < nLen)
            continue;
        BOOL bMatch;
        if (bByTable)
        {
            int c = 0;
            // The cast to BYTE keeps characters above 127 from becoming negative indexes where
            // char is signed.
            while (c < nLen && lower[(BYTE)pszText[c]] == pszPrefix[c])
                ++c;
            bMatch = c == nLen;
        }
        else
        {
            ::CharLowerBuffA(m_pszTextBuffer, (DWORD)nLen);
            // Without the table the text was fetched into the buffer above, so lowering its first
            // nLen bytes there leaves the row's own text alone.
            bMatch = strncmp(m_pszTextBuffer, pszPrefix, nLen) == 0;
        }
        if (bMatch)
        {
            // The key flags are 0, so Shift held for a capital letter does not extend the
            // selection.
            if (ChangeSelection(i, 0, FALSE))
            {
                OnSelectItem(i, FALSE);
                EnsureVisible(i);
            }
            m_nTypeAheadFlags |= ListTypeAhead::TYPED;
            return TRUE;
        }
    }
    ::MessageBeep(0xFFFFFFFF);
    m_nTypeAheadFlags |= ListTypeAhead::TYPED | ListTypeAhead::FAILED;
    return TRUE;
}

UINT SECListEngine::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

BOOL SECListEngine::OnKillFocus(CWnd* pNewWnd)
{
    // When the focus goes to the list's own edit box, the label edit has to stay open. FALSE tells
    // the caller about this case; a move anywhere else ends the edit.
    if (pNewWnd != NULL && m_pEdit->GetSafeHwnd() != NULL && pNewWnd->GetSafeHwnd() == m_pEdit->m_hWnd)
        return FALSE;
    if (m_pEdit->GetSafeHwnd() != NULL)
        EndLabelEdit(TRUE);
    return TRUE;
}

void SECListEngine::OnFocusChanged(int nCode)
{
    // With single selection, repainting the focus row is enough. With multiple selection any
    // number of rows may be selected, so the whole content is repainted.
    if (!GetMultiSelect() && m_nFocusIndex >= 0)
        InvalidateItems(m_nFocusIndex, TRUE, FALSE, FALSE, FALSE);
    else
        InvalidateContent();
    NotifyCode(nCode);
}

void SECListEngine::OnEnable(BOOL bEnable)
{
    if (!bEnable)
        m_pTip->Hide();
    m_pWnd->Invalidate(FALSE);
}

BOOL SECListEngine::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Fine wheels report less than a full notch of 120, so the parts are summed: three deltas of
    // 40 make one step, and the first two return without scrolling.
    m_nWheelDelta += zDelta;
    int nSteps = m_nWheelDelta / WHEEL_DELTA;
    if (nSteps == 0)
        return TRUE;
    if (m_bVScrollShown)
    {
        int nOld = m_nTopIndex;
        // Turning away from the user gives positive steps and moves the view up: top row 5 and two
        // steps give 3. The result is held between 0 and the highest top row.
        int nNew = std::max(0, std::min(GetMaxTopIndex(), m_nTopIndex - nSteps));
        if (nNew != nOld)
        {
            m_nTopIndex = nNew;
            if (m_pVScroll != NULL)
                MoveThumb(m_pVScroll, m_nTopIndex);
            // Called with the old top row after m_nTopIndex already holds the new one.
            MoveViewFrom(nOld);
        }
    }
    else if (m_bHScrollShown)
        ScrollHorz(nSteps * ListMetrics::HSCROLL_LINE);
    m_pTip->Hide();
    m_nWheelDelta = 0;
    return TRUE;
}
