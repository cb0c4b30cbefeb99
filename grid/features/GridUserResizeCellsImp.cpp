// Interactive resizing of rows and columns.
#include "grid/features/GridUserResizeCellsImp.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"
#include "grid/features/DragLineWnd.h"
#include "GridIds.h"
#include <algorithm>
#include <cstdlib>

// Resizes, hides and shows rows and columns as the user drags or double-clicks the lines between
// them. A press fills the tracking state in the grid's m_resize, mouse moves give feedback from
// it, and the release turns the final line position into a real size change; a cancel puts the
// starting state back. Feedback is an inverted line, a line window, a header preview or live
// resizing, as the sizing flags choose. Sizes stored for feedback are taken back before the real
// change, so that change starts from the original size. One body of code serves both directions
// through Twin.
void CGXGridCore::InstallUserResizeCellsImp()
{
    if (m_pUserResizeCellsImp != NULL)
        return;
    m_pUserResizeCellsImp = new CGXGridUserResizeCellsImp;
    AddOwnedImp(m_pUserResizeCellsImp);
}

namespace
{
// These values are also kept in m_resize.nKind and passed to the grid's CanResizeRowCol and
// CanChangeRowColSize hooks.
enum
{
    kindRow = 1,
    kindCol = 2
};
// Either of the first two bits enables resizing; with sizeDefault a drag changes the default size
// instead of a single one. sizeLive overrides the preview and turns off the line window, the
// inverted line and the header repaint.
enum : WORD
{
    sizeDefault = 0x01,
    sizeAllowed = 0x02,
    sizeNoHeaders = 0x08,
    sizeNoHeaderRepaint = 0x10,
    sizeNoLineWnd = 0x20,
    sizeNoInvert = 0x40,
    sizePreview = 0x80,
    sizeLive = 0x100
};

// The row and column twins, chosen by the tracked kind.
struct Twin
{
    CGXGridCore* g;
    BOOL bCols;
    // Every kind other than kindCol is handled as rows.
    Twin(CGXGridCore* pGrid, int nKind) : g(pGrid), bCols(nKind == kindCol)
    {
    }
    WORD Flags() const
    {
        return bCols ? g->GetParam()->m_wColSizingFlags : g->GetParam()->m_wRowSizingFlags;
    }
    ROWCOL Index(ROWCOL nRow, ROWCOL nCol) const
    {
        return bCols ? nCol : nRow;
    }
    ROWCOL Headers() const
    {
        return bCols ? g->GetHeaderCols() : g->GetHeaderRows();
    }
    ROWCOL Count() const
    {
        return bCols ? g->GetColCount() : g->GetRowCount();
    }
    int Size(ROWCOL n) const
    {
        return bCols ? g->GetColWidth(n) : g->GetRowHeight(n);
    }
    int Minimum() const
    {
        return bCols ? g->GetParam()->m_nMinTrackColWidth : g->GetParam()->m_nMinTrackRowHeight;
    }
    CGXMapDWordToLong& Map() const
    {
        return bCols ? g->GetParam()->m_ColWidths : g->GetParam()->m_RowHeights;
    }
    BOOL IsHidden(ROWCOL n) const
    {
        return bCols ? g->IsColHidden(n) : g->IsRowHidden(n);
    }
    BOOL CanResize(ROWCOL n) const
    {
        // Both the hook for this direction and the general one must agree.
        return (bCols ? g->CanUserResizeCol(n) : g->CanUserResizeRow(n)) &&
               g->CanResizeRowCol(bCols ? kindCol : kindRow, n);
    }
    void Store(ROWCOL n, int nSize) const
    {
        // Writes the size only; the callers here follow it with Redraw or with their own
        // invalidation.
        bCols ? g->StoreColWidth(n, nSize) : g->StoreRowHeight(n, nSize);
    }
    void Redraw(ROWCOL n, int nOld, UINT flags) const
    {
        // First and last are the same index, so the address of nOld serves as an array of one old
        // size.
        bCols ? g->UpdateChangedColWidth(n, n, &nOld, flags, FALSE)
              : g->UpdateChangedRowHeight(n, n, &nOld, flags, FALSE);
    }
    void SetSize(ROWCOL nFirst, ROWCOL nLast, int nSize, UINT flags) const
    {
        bCols ? g->SetColWidth(nFirst, nLast, nSize, NULL, flags)
              : g->SetRowHeight(nFirst, nLast, nSize, NULL, flags);
    }
    void SetDefault(int nSize, UINT flags) const
    {
        bCols ? g->SetDefaultColWidth(nSize, flags) : g->SetDefaultRowHeight(nSize, flags);
    }
    void Hide(ROWCOL nFirst, ROWCOL nLast, BOOL bHide, UINT flags) const
    {
        bCols ? g->HideCols(nFirst, nLast, bHide, NULL, flags)
              : g->HideRows(nFirst, nLast, bHide, NULL, flags);
    }
    // The hidden state of one index changed for the feedback only: no redraw, no undo.
    void StoreHidden(ROWCOL n, BOOL bHide) const
    {
        bCols ? g->HideCols(n, n, bHide, NULL, GX_NOREDRAW, gxRollback)
              : g->HideRows(n, n, bHide, NULL, GX_NOREDRAW, gxRollback);
    }
    // The position of a 1-pixel edge rectangle along the tracked direction.
    int Pos(const CRect& r) const
    {
        return bCols ? r.left : r.top;
    }
    // The selected blocks of whole columns (rows), or none when the index is not selected or
    // the table is.
    BOOL SelectedBlocks(ROWCOL n, CDWordArray& awFirst, CDWordArray& awLast) const
    {
        // A selected whole column contains its header cell (0, n), a selected whole row the cell
        // (n, 0).
        CGXRangeList& list = g->GetParam()->m_SelectedRanges;
        if (list.IsEmpty() || list.IsCellInList(0, 0) ||
            !(bCols ? list.IsCellInList(0, n) : list.IsCellInList(n, 0)))
            return FALSE;
        return bCols ? list.GetColArray(Count(), awFirst, awLast, TRUE)
                     : list.GetRowArray(Count(), awFirst, awLast, TRUE);
    }
};

// The starting size (and map entry) back after the live or preview feedback stored others.
void RestoreStartSize(CGXGridCore* g)
{
    // An index without a size of its own loses its map entry again instead of getting the starting
    // size written in, which would cut it off from later changes of the default size.
    Twin t(g, g->m_resize.nKind);
    ROWCOL n = t.Index(g->m_resize.nRow, g->m_resize.nCol);
    if (g->m_resize.bHadOwnSize)
        t.Map().SetAt(n, g->m_resize.nOwnStored);
    else
        t.Map().RemoveKey(n);
    // Live tracking may have shown a hidden index while it grew.
    if (g->m_resize.bWasHidden && !t.IsHidden(n))
        t.StoreHidden(n, TRUE);
    // The sizes changed without an ordinary update, so what was cached about the last visible
    // cells may no longer hold.
    g->ResetLastVisibleCache();
}

// The header band of the tracked column (header rows from the column to the right edge) or row.
CRect HeaderBand(CGXGridCore* g)
{
    // The band runs on to the far edge because a new size shifts all headers after the tracked
    // one.
    CRect rectDraw = g->GetDrawingRect(), rectCell = g->m_resize.rectCell;
    if (g->m_resize.nKind == kindCol)
        return CRect(rectCell.left, rectDraw.top, rectDraw.right,
                     rectDraw.top + g->SumRowHeights(0, g->GetHeaderRows()));
    return CRect(rectDraw.left, rectCell.top, rectDraw.left + g->SumColWidths(0, g->GetHeaderCols()),
                 rectDraw.bottom);
}

void DestroyLineWnd(CGXGridCore* g)
{
    // A reference to the grid's own pointer, so that setting it to NULL is seen by the next
    // StartTracking.
    CGXDragLineWnd*& p = g->m_resize.pLineWnd;
    if (p == NULL)
        return;
    if (p->GetSafeHwnd() != NULL)
        p->DestroyWindow();
    delete p;
    p = NULL;
}

// Inverts the moving line unless it stands on the starting edge.
void InvertLine(CDC& dc, CGXGridCore* g, const CRect& rect)
{
    // Inverting the same rectangle twice restores the pixels. Drawing and erasing both come
    // through this test, so a line left out on the starting edge isn't "erased" there either.
    if (g->m_resize.bInvertLine && rect != g->m_resize.rectStartEdge)
        dc.InvertRect(&rect);
}

// The size the mouse point gives: its distance from the fixed edge along the tracked direction.
CPoint TrackedSize(CGXGridCore* g, CPoint pt)
{
    // With the fixed edge at x = 100 and the mouse at 160, a column gets (60, 0); the unused
    // coordinate is zeroed.
    CPoint size = pt - g->m_resize.rectFixedEdge.TopLeft();
    (g->m_resize.nKind == kindCol ? size.y : size.x) = 0;
    return size;
}

// A client device context prepared by the grid. It is held in short scopes, so it is released
// before the code goes on to repaint.
struct GridDC : CClientDC
{
    explicit GridDC(CGXGridCore* g) : CClientDC(g->GridWnd())
    {
        g->OnGridPrepareDC(this);
    }
};
} // namespace

BOOL CGXGridUserResizeCellsImp::OnLButtonDown(CGXGridCore* g, UINT*, CPoint*, int* pnHit, ROWCOL* pnRow,
                                              ROWCOL* pnCol)
{
    CGXGridParam* pParam = g->GetParam();
    BOOL bStarted;
    if ((*pnHit == GX_VERTLINE || *pnHit == GX_VERTLINE_PREVCOL) &&
        pParam->TestColSizingFlags(sizeDefault | sizeAllowed))
        bStarted = g->StartResizeTracking(*pnRow, *pnCol, kindCol);
    else if ((*pnHit == GX_HORZLINE || *pnHit == GX_HORZLINE_PREVROW) &&
             pParam->TestRowSizingFlags(sizeDefault | sizeAllowed))
        bStarted = g->StartResizeTracking(*pnRow, *pnCol, kindRow);
    else
        return FALSE;
    // With the capture, moves and the release still arrive when the mouse leaves the window.
    if (bStarted && ::GetCapture() != g->GridWnd()->GetSafeHwnd())
        g->SetCapture();
    return bStarted;
}

BOOL CGXGridUserResizeCellsImp::StartTracking(CGXGridCore* g, ROWCOL nRow, ROWCOL nCol, int nKind)
{
    Twin t(g, nKind);
    ROWCOL n = t.Index(nRow, nCol);
    WORD flags = t.Flags();
    // The hooks are asked before any state is touched, so a refusal leaves m_resize as it was.
    if ((n <= t.Headers() && (flags & sizeNoHeaders)) || !t.CanResize(n))
        return FALSE;
    (t.bCols ? nRow : nCol) = 0;
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    CRect rectDraw = g->GetDrawingRect();
    // With the other index zeroed, this is the header cell of the tracked row or column. Its
    // leading edge stays fixed and its far edge is the one dragged.
    CRect rectCell = g->CalcRangeClientRect(CGXCellRange(nRow, nCol));
    if (GXLinesRightBottom(g->GetParam()))
        rectCell.OffsetRect(-1, -1);
    rt.nKind = nKind;
    rt.nRow = nRow;
    rt.nCol = nCol;
    rt.rectDraw = rectDraw;
    rt.rectCell = rectCell;
    rt.bLive = (flags & sizeLive) != 0;
    // Preview and live resizing exclude each other, and live wins; the code below relies on it by
    // testing bLive first.
    rt.bHeaderPreview = (flags & sizePreview) && !rt.bLive;
    rt.bLineWnd = g->GetLinesOption(t.bCols) && !(flags & sizeNoLineWnd) && !rt.bLive;
    rt.bInvertLine = !(flags & sizeNoInvert) && !rt.bLive;
    rt.bHeaderRepaint = !(flags & sizeNoHeaderRepaint) && !rt.bLive;
    rt.nStartSize = t.Size(n);
    // nOwnStored counts only when the lookup succeeded; RestoreStartSize checks bHadOwnSize before
    // using it.
    rt.bHadOwnSize = t.Map().Lookup(n, rt.nOwnStored);
    rt.bWasHidden = t.IsHidden(n);
    if (t.bCols)
    {
        // Down to the bottom of the last visible row; that row is the one tracked.
        int nTop = rt.bHeaderPreview ? rectDraw.top + g->SumRowHeights(0, g->GetHeaderRows()) : rectDraw.top;
        int nBottom = std::min<int>(rectDraw.bottom,
                                    rectDraw.top + g->SumRowHeights(0, g->GetRowCount(), rectDraw.Height()));
        rt.nRow = std::min(g->GetBottomVisibleRow(), g->GetRowCount());
        // Both edges are one pixel thick and equally long, so the distance between lines is just
        // the difference of their positions. A column from 100 to 160 gets its fixed edge at 100
        // and its starting edge at 160.
        rt.rectFixedEdge = CRect(rectCell.left, nTop, rectCell.left + 1, nBottom);
        rt.rectStartEdge = CRect(rectCell.right, nTop, rectCell.right + 1, nBottom);
    }
    else
    {
        int nLeft =
            rt.bHeaderPreview ? rectDraw.left + g->SumColWidths(0, g->GetHeaderCols()) : rectDraw.left;
        int nRight = std::min<int>(rectDraw.right,
                                   rectDraw.left + g->SumColWidths(0, g->GetColCount(), rectDraw.Width()));
        rt.rectFixedEdge = CRect(nLeft, rectCell.top, nRight, rectCell.top + 1);
        rt.rectStartEdge = CRect(nLeft, rectCell.bottom, nRight, rectCell.bottom + 1);
    }
    if (rt.bLineWnd)
    {
        // A window left from an earlier tracking is reused.
        if (rt.pLineWnd == NULL)
        {
            rt.pLineWnd = new CGXDragLineWnd(g);
            rt.pLineWnd->CreateDragLineWnd(g->GridWnd());
        }
        rt.pLineWnd->m_nBandKind = t.bCols ? 1 : 2;
        rt.pLineWnd->m_nBandValue1 = 0;
        rt.pLineWnd->m_nBandValue2 = 1;
        rt.pLineWnd->MoveWindow(&rt.rectStartEdge, TRUE);
        rt.pLineWnd->ShowWindow(SW_SHOW);
        rt.pLineWnd->UpdateWindow();
    }
    // Stays FALSE for a press without a move, and EndTracking then changes no size.
    rt.bMoved = FALSE;
    rt.rectLine = rt.rectStartEdge;
    rt.bTracking = TRUE;
    if (rt.bHeaderRepaint)
    {
        // Painted at once, before any line is inverted over it.
        g->GridWnd()->InvalidateRect(&rectCell);
        g->GridWnd()->UpdateWindow();
    }
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::OnMouseMove(CGXGridCore* g, CPoint pt)
{
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    if (!rt.bTracking)
        return FALSE;
    // Goes through the grid's function, with the mouse point already turned into a size.
    g->MoveResizeTracking(rt.nRow, rt.nCol, rt.nKind, TrackedSize(g, pt));
    return TRUE;
}

void CGXGridUserResizeCellsImp::MoveTracking(CGXGridCore* g, ROWCOL nRow, ROWCOL nCol, int nKind, CPoint size)
{
    Twin t(g, nKind);
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    ROWCOL n = t.Index(nRow, nCol);
    rt.bMoved = TRUE;
    // The wanted size can't fall below the tracking minimum for this direction.
    int nSize = std::max<int>(t.bCols ? size.x : size.y, t.Minimum());
    // The last argument is FALSE while tracking and TRUE for the final question at the release.
    if (!g->CanChangeRowColSize(nKind, n, nSize, FALSE))
        return;
    // Keeps the scrollbars still while trial sizes are stored; the former lock state comes back at
    // the end.
    BOOL bOldLock = g->SetLockScrollbars(TRUE);
    {
        GridDC dc(g);
        // The line never passes the leading edge and stops short of the far edge of the window.
        int nFixed = t.Pos(rt.rectFixedEdge);
        int nLimit =
            t.bCols ? rt.rectDraw.right - (g->m_cxFrame + 1) : rt.rectDraw.bottom - (g->m_cyFrame + 1);
        // With the fixed edge at 100 and a size of 80 the line goes to 180, an offset of 20 from a
        // starting edge at 160.
        int nPos = std::max(nFixed + nSize, nFixed);
        CRect rectLine = rt.rectStartEdge;
        if (nPos < nLimit)
            rectLine.OffsetRect(t.bCols ? nPos - rectLine.left : 0, t.bCols ? 0 : nPos - rectLine.top);
        if (rectLine != rt.rectLine)
        {
            // The first call erases the old line, the second draws the new one.
            InvertLine(dc, g, rt.rectLine);
            InvertLine(dc, g, rectLine);
            rt.rectLine = rectLine;
        }
    }
    // Taken from the line and not from the mouse, so that the size always matches what is shown:
    // 60 + (180 - 160) = 80.
    int nNew = rt.nStartSize + (t.Pos(rt.rectLine) - t.Pos(rt.rectStartEdge));
    if (rt.bLive)
    {
        BOOL bOld = g->SetResizeTrackingFlag(TRUE);
        int nOld = t.Size(n);
        // A hidden index has size 0 and must be shown before a stored size can have an effect.
        if (nOld == 0 && nNew > 0 && t.IsHidden(n))
            t.StoreHidden(n, FALSE);
        t.Store(n, std::max(nNew, 0));
        t.Redraw(n, nOld, GX_UPDATENOW);
        g->SetResizeTrackingFlag(bOld);
    }
    else if (rt.bHeaderPreview)
    {
        // The trial size is stored only while the header band is painted. UpdateWindow has to
        // paint before RestoreStartSize runs, or the band would show the old size.
        t.Store(n, std::max(nNew, 0));
        g->ResetLastVisibleCache();
        CRect band = HeaderBand(g);
        g->GridWnd()->InvalidateRect(&band, FALSE);
        g->GridWnd()->UpdateWindow();
        RestoreStartSize(g);
    }
    g->SetLockScrollbars(bOldLock);
}

BOOL CGXGridUserResizeCellsImp::OnLButtonUp(CGXGridCore* g, CPoint pt)
{
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    if (!rt.bTracking)
        return FALSE;
    // Tracking ends before the capture goes, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and its handler should find bTracking already FALSE.
    g->EndResizeTracking(rt.nRow, rt.nCol, rt.nKind, TrackedSize(g, pt));
    if (::GetCapture() == g->GridWnd()->GetSafeHwnd())
        ::ReleaseCapture();
    return TRUE;
}

void CGXGridUserResizeCellsImp::EndTracking(CGXGridCore* g, ROWCOL nRow, ROWCOL nCol, int nKind, CPoint size)
{
    Twin t(g, nKind);
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    ROWCOL n = t.Index(nRow, nCol);
    // Brings the line, which decides the size, to the point of release.
    if (rt.bMoved)
        g->MoveResizeTracking(nRow, nCol, nKind, size);
    DestroyLineWnd(g);
    int nSize = std::max<int>(t.bCols ? size.x : size.y, t.Minimum());
    {
        GridDC dc(g);
        rt.bTracking = FALSE;
        // Erases the last inverted line; the device context is released before the size changes.
        InvertLine(dc, g, rt.rectLine);
    }
    UINT mode = GX_UPDATENOW;
    BOOL bOldFlag = FALSE;
    if (rt.bLive)
    {
        bOldFlag = g->SetResizeTrackingFlag(TRUE);
        // The change below must start from the original size, both for the sum and for what undo
        // goes back to. The repaint is only invalidated, so that the restored size doesn't flash
        // up before the final one.
        RestoreStartSize(g);
        mode = GX_INVALIDATE;
    }
    else if (rt.bHeaderPreview)
    {
        RestoreStartSize(g);
        CRect band = HeaderBand(g);
        g->GridWnd()->InvalidateRect(&band, FALSE);
    }
    int d = t.Pos(rt.rectLine) - t.Pos(rt.rectStartEdge);
    int nPresent = t.Size(n);
    // A refusal, a shift of less than 2 pixels or a press without a move keeps the size; only the
    // feedback is painted over.
    if (!g->CanChangeRowColSize(nKind, n, nSize, TRUE) || std::abs(d) < 2 || !rt.bMoved)
    {
        if (t.bCols)
            g->GridWnd()->InvalidateRect(&rt.rectCell, FALSE);
        t.Redraw(n, nPresent, mode);
    }
    else
    {
        // Present size plus shift: 60 + 20 gives 80. Dragging the line onto the fixed edge gives
        // 60 - 60 = 0, which hides the row or column below.
        int s = nPresent + d;
        CDWordArray awFirst, awLast;
        // Index 0 or the sizeDefault flag changes the default size and leaves the selection out of
        // account.
        if (n == 0 || (t.Flags() & sizeDefault))
            t.SetDefault(s, mode);
        else if (t.SelectedBlocks(n, awFirst, awLast))
        {
            for (INT_PTR i = awFirst.GetSize() - 1; i >= 0; i--)
            {
                // Header index 0 is kept out: a selected block 0 to 4 is handled as 1 to 4.
                ROWCOL nFirst = std::max<ROWCOL>(awFirst[i], 1), nLast = std::max<ROWCOL>(awLast[i], 1);
                if (s < 1)
                    t.Hide(nFirst, nLast, TRUE, mode);
                else
                    t.SetSize(nFirst, nLast, s, mode);
            }
        }
        else if (s < 1)
            t.Hide(n, n, TRUE, mode);
        else if (t.IsHidden(n))
        {
            // Shown and sized as one undo step, whose way back hides it with the size it had
            // before hiding; showing it through the hide operation keeps spanned cells in step.
            CString strName =
                g->m_pAppData->GetLibraryText(t.bCols ? GX_IDS_CMD_COLWIDTH : GX_IDS_CMD_ROWHEIGHT);
            g->BeginTrans(strName);
            t.Hide(n, n, FALSE, mode);
            t.SetSize(n, n, s, mode);
            g->CommitTrans();
        }
        else
            t.SetSize(n, n, s, mode);
    }
    g->GridWnd()->UpdateWindow();
    // Passing the present top row (or left column) means scrolling is asked for only along the
    // resized direction.
    if (t.bCols)
        g->ScrollCellInView(g->GetTopRow(), n, GX_UPDATENOW);
    else
        g->ScrollCellInView(n, g->GetLeftCol(), GX_UPDATENOW);
    g->UpdateScrollbars();
    if (rt.bLive)
        g->SetResizeTrackingFlag(bOldFlag);
    ROWCOL nCurRow, nCurCol;
    if (::GetFocus() == g->GridWnd()->GetSafeHwnd() && g->GetCurrentCell(nCurRow, nCurCol))
    {
        // The active cell's control may have been moved or resized by the change, so it draws
        // itself again.
        CGXControl* pControl = g->GetControl(nCurRow, nCurCol);
        if (pControl != NULL && pControl->IsActive())
            pControl->Refresh();
    }
    g->UpdateScrollbars();
}

void CGXGridUserResizeCellsImp::CancelTracking(CGXGridCore* g)
{
    CGXGridCore::ResizeTracking& rt = g->m_resize;
    Twin t(g, rt.nKind);
    ROWCOL n = t.Index(rt.nRow, rt.nCol);
    // Cleared first, so that mouse messages arriving during the clean-up no longer count as
    // tracking.
    rt.bTracking = FALSE;
    DestroyLineWnd(g);
    {
        GridDC dc(g);
        InvertLine(dc, g, rt.rectLine);
    }
    rt.rectLine = rt.rectStartEdge;
    if (rt.bLive)
    {
        // Read before the restore: Redraw needs the size that is still on the screen.
        int nOld = t.Size(n);
        RestoreStartSize(g);
        t.Redraw(n, nOld, GX_UPDATENOW);
    }
    else if (rt.bHeaderPreview)
    {
        // Invalidated only after the starting size is back, so the headers are painted with it.
        RestoreStartSize(g);
        CRect band = HeaderBand(g);
        g->GridWnd()->InvalidateRect(&band, FALSE);
    }
    else if (rt.bHeaderRepaint)
        g->RedrawRange(rt.nKind == kindCol ? 0 : n, rt.nKind == kindCol ? n : 0, rt.nKind == kindCol ? 0 : n,
                       rt.nKind == kindCol ? n : 0, GX_UPDATENOW, TRUE);
}

BOOL CGXGridUserResizeCellsImp::OnLButtonDblClk(CGXGridCore* g, UINT*, CPoint*, int* pnHit, ROWCOL* pnRow,
                                                ROWCOL* pnCol)
{
    BOOL bCols = *pnHit == GX_VERTLINE;
    if (!bCols && *pnHit != GX_HORZLINE)
        return FALSE;
    Twin t(g, bCols ? kindCol : kindRow);
    ROWCOL n = t.Index(*pnRow, *pnCol);
    if (!(t.Flags() & (sizeDefault | sizeAllowed)) ||
        !(bCols ? g->CanUserResizeCol(n) : g->CanUserResizeRow(n)))
        return FALSE;
    // With only a default size in use there is no single size to reset; the double click still
    // counts as handled.
    if ((t.Flags() & sizeDefault) && n != 0)
        return TRUE;
    CDWordArray awFirst, awLast;
    // The normal case: nothing is hidden on either side of the edge, or there is no index n + 1 to
    // look at.
    if ((!t.IsHidden(n) && !t.IsHidden(n + 1)) || n >= t.Count())
    {
        if (t.SelectedBlocks(n, awFirst, awLast))
        {
            for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
            {
                ROWCOL nFirst = std::max<ROWCOL>(awFirst[i], 1), nLast = std::max<ROWCOL>(awLast[i], 1);
                // The first index decides for its whole block: a hidden block is shown, a visible
                // one is passed on with size -1.
                if (t.IsHidden(nFirst))
                    t.Hide(nFirst, nLast, FALSE, GX_UPDATENOW);
                else
                    t.SetSize(nFirst, nLast, -1, GX_UPDATENOW);
            }
        }
        else
        {
            // The index the press before the double click tracked.
            ROWCOL nTracked = t.Index(g->m_resize.nRow, g->m_resize.nCol);
            t.SetSize(nTracked, nTracked, -1, GX_UPDATENOW);
        }
        return TRUE;
    }
    // The run of hidden neighbours around the edge comes back.
    ROWCOL nFirst = n + 1, nLast = n;
    // With columns 4 and 5 hidden, an edge at n = 3 starts with the empty run 4 to 3 and grows
    // forwards to 4 to 5; at n = 5 it grows backwards to the same run. Index 0 is never reached,
    // and an index that may not be resized ends the run.
    while (nFirst > 1 && t.IsHidden(nFirst - 1) && t.CanResize(nFirst - 1))
        nFirst--;
    while (nLast < t.Count() && t.IsHidden(nLast + 1) && t.CanResize(nLast + 1))
        nLast++;
    // Still empty when the hidden neighbour may not be resized.
    if (nFirst > nLast)
        return TRUE;
    t.Hide(nFirst, nLast, FALSE, GX_UPDATENOW);
    return TRUE;
}
