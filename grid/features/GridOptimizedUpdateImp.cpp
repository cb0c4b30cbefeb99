// Repainting only what changed after rows or columns came, went or changed size.
#include "grid/features/GridOptimizedUpdateImp.h"
#include "grid/core/Control.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridView.h"
#include "grid/core/RangeList.h"
#include <algorithm>
#include <vector>

// Repaints a grid window after rows or columns came, went or changed size by moving the pixels
// that are still right and invalidating the rest. The public methods pick an axis and end in
// AfterInsert, AfterRemove or AfterSizes, which work through an Axis object. They run when the
// grid already has its new counts and sizes, so old sizes come in as an array. Rectangles gather
// in the Axis and reach the window at the next scroll, update or at its destruction. Where spans
// or frozen rows make shifting unsuitable, RedrawAll takes over.
void CGXGridCore::InstallOptimizedUpdateImp()
{
    if (m_pOptimizedUpdateImp != NULL)
        return;
    m_pOptimizedUpdateImp = new CGXGridOptimizedUpdateImp;
    AddOwnedImp(m_pOptimizedUpdateImp);
}

namespace
{
// Rows or columns of a grid along one axis: the same steps serve both. What is to be painted
// again is invalidated in one call before the next scroll or paint, and at the end: each call
// takes Wine a round trip to its server, as long as painting a few dozen cells.
struct Axis
{
    CGXGridCore* g;
    BOOL bRows;
    // Mutable because the const methods queue here. The rectangles are in client coordinates as
    // they stand before the next scroll.
    mutable std::vector<CRect> pending = {};

    // Hands over what is still queued on whichever path a body returns. A copied Axis would send
    // the same rectangles a second time.
    ~Axis()
    {
        Flush();
    }

    ROWCOL Count() const
    {
        return bRows ? g->GetRowCount() : g->GetColCount();
    }
    ROWCOL OtherCount() const
    {
        return bRows ? g->GetColCount() : g->GetRowCount();
    }
    ROWCOL Top() const
    {
        return bRows ? g->GetTopRow() : g->GetLeftCol();
    }
    // Changes the position without scrolling or painting, which is left to the caller. The last
    // visible row depends on the top one, so its cached value has to go with it.
    void SetTop(ROWCOL n) const
    {
        ROWCOL& nTop = bRows ? (g->IsPrinting() ? g->m_nPrintTopRow : g->m_nTopRow)
                             : (g->IsPrinting() ? g->m_nPrintLeftCol : g->m_nLeftCol);
        nTop = n;
        g->ResetLastVisibleCache();
    }
    ROWCOL Frozen() const
    {
        return bRows ? g->GetFrozenRows() : g->GetFrozenCols();
    }
    BOOL IsFrozen(ROWCOL n) const
    {
        return bRows ? g->IsInFrozenRows(n) : g->IsInFrozenCols(n);
    }
    int Size(ROWCOL n) const
    {
        return bRows ? g->GetRowHeight(n) : g->GetColWidth(n);
    }
    int Sum(ROWCOL nFirst, ROWCOL nLast, int nMax) const
    {
        return bRows ? g->SumRowHeights(nFirst, nLast, nMax) : g->SumColWidths(nFirst, nLast, nMax);
    }
    ROWCOL ToClient(ROWCOL n) const
    {
        return bRows ? g->RowToClientRow(n) : g->ColToClientCol(n);
    }
    int ClientStart(ROWCOL nClient) const
    {
        return bRows ? g->CalcClientRowTop(nClient) : g->CalcClientColLeft(nClient);
    }
    ROWCOL ClientAt(int pos) const
    {
        return bRows ? g->ClientRowFromY(pos) : g->ClientColFromX(pos);
    }
    ROWCOL LastIn(const CRect& rect) const
    {
        return bRows ? g->CalcLastRowInRect(rect) : g->CalcLastColInRect(rect);
    }
    // Answers a reference, so that an assignment to Lo(rect) moves the edge where the axis begins:
    // top for rows, left for columns.
    LONG& Lo(CRect& rect) const
    {
        return bRows ? rect.top : rect.left;
    }
    LONG& Hi(CRect& rect) const
    {
        return bRows ? rect.bottom : rect.right;
    }
    // The cells of the rows (columns) first..last over the whole other axis.
    CGXCellRange Range(ROWCOL nFirst, ROWCOL nLast) const
    {
        return bRows ? CGXCellRange(nFirst, 0, nLast, OtherCount())
                     : CGXCellRange(0, nFirst, OtherCount(), nLast);
    }
    BOOL RefreshesHeaders(UINT mode) const
    {
        CGXGridParam* pParam = g->GetParam();
        return mode != 0 && (bRows ? pParam->m_bRefreshRowHeaders : pParam->m_bRefreshColHeaders);
    }
    // The header cells of the rows (columns) first..last, painted with what waits.
    void RedrawHeaders(ROWCOL nFirst, UINT mode) const
    {
        if (!RefreshesHeaders(mode))
            return;
        // Column 0 holds the row headers and row 0 the column headers. The range runs to the end
        // of the axis because the rows behind an insertion or removal have new indices.
        Invalidate(g->CalcRangeRect(bRows ? CGXCellRange(nFirst, 0, Count(), 0)
                                          : CGXCellRange(0, nFirst, 0, Count())));
        if (mode & GX_UPDATENOW)
            UpdateNow();
    }
    void Scroll(int d, const CRect& rect, const CRect& clip) const
    {
        // The queued rectangles were computed for the positions before the move, so they must
        // reach the window before the pixels shift.
        Flush();
        g->GridWnd()->ScrollWindowEx(bRows ? 0 : d, bRows ? d : 0, &rect, &clip, NULL, NULL,
                                     g->ScrollChildrenFlag(&rect) | SW_INVALIDATE);
    }
    void Invalidate(const CRect& rect) const
    {
        // Dropping empty rectangles keeps Flush from calling the window for nothing.
        if (!rect.IsRectEmpty())
            pending.push_back(rect);
    }
    void Flush() const
    {
        if (pending.empty())
            return;
        HWND hWnd = g->GridWnd()->GetSafeHwnd();
        if (pending.size() == 1)
        {
            ::InvalidateRect(hWnd, &pending[0], TRUE);
            pending.clear();
            return;
        }
        // A union of the exact rectangles, not their bounding box: a header strip at the left and
        // a strip at the bottom do not drag the cells between them into the paint.
        CRgn rgn, rgnMore;
        rgn.CreateRectRgnIndirect(&pending[0]);
        // SetRectRgn needs an existing region, so an empty one is made once and reused for each
        // rectangle.
        rgnMore.CreateRectRgn(0, 0, 0, 0);
        for (size_t i = 1; i < pending.size(); i++)
        {
            rgnMore.SetRectRgn(&pending[i]);
            rgn.CombineRgn(&rgn, &rgnMore, RGN_OR);
        }
        pending.clear();
        ::InvalidateRgn(hWnd, (HRGN)rgn.GetSafeHandle(), TRUE);
    }
    // From the top edge of the client row (column) holding pos to the drawing area's end.
    void InvalidateFrom(int pos, const CRect& rectDraw, BOOL bLastWhenNone) const
    {
        ROWCOL nClient = ClientAt(pos);
        // The all-ones value means that no row lies at pos. The caller chooses whether that ends
        // the matter or the last visible row is taken instead.
        if (nClient == (ROWCOL)~0u)
        {
            if (!bLastWhenNone)
                return;
            nClient = ToClient(LastIn(rectDraw));
        }
        CRect rect = rectDraw;
        // Starting at the row's edge and not at pos also repaints the part of that row that the
        // window's end had cut off. An index of at least 1 keeps the header row out.
        Lo(rect) = ClientStart(std::max<ROWCOL>(nClient, 1));
        Invalidate(rect);
    }
    void UpdateNow() const
    {
        // UpdateWindow paints what the window knows to be invalid, so the queue has to be handed
        // over first.
        Flush();
        g->GridWnd()->UpdateWindow();
    }
    // An update before the header refresh, left to the refresh when that paints at once: its
    // UpdateWindow paints what waits here too, in one paint. Each UpdateWindow and each paint
    // costs more than drawing the strip's cells, even an UpdateWindow that finds nothing.
    void UpdateBeforeHeaders(UINT mode) const
    {
        if (!((mode & GX_UPDATENOW) && RefreshesHeaders(mode)))
            UpdateNow();
    }
};

BOOL SpansOn(CGXGridCore* pGrid)
{
    return pGrid->GetFloatingMode() != 0 || pGrid->GetMergingMode() != 0;
}
} // namespace

// nFirst is the index of the first new row and nCount the number of new ones, both already part of
// the grid's count.
void CGXGridOptimizedUpdateImp::AfterInsert(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nCount,
                                            UINT& mode)
{
    Axis ax{pGrid, bRows};
    if (ax.IsFrozen(nFirst) || SpansOn(pGrid))
    {
        pGrid->RedrawAll(mode, FALSE);
        return;
    }
    // RedrawAll above still gets the full mode. From here on the low three bits count, and the
    // reduced value goes back through the reference.
    mode &= 7;
    CRect rectDraw = pGrid->GetDrawingRect();
    // With top row 20, three rows inserted at 5 make the top 23. An insertion behind the last
    // visible row fits neither case and leaves just the headers to refresh.
    if (nFirst < ax.Top())
        ax.SetTop(ax.Top() + nCount); // the same rows stay on screen
    else if (nFirst <= ax.LastIn(rectDraw))
    {
        CRect rect = rectDraw;
        ax.Lo(rect) = ax.ClientStart(ax.ToClient(nFirst));
        int nRoom = ax.Hi(rect) - ax.Lo(rect);
        int d = ax.Sum(nFirst, nFirst + nCount - 1, nRoom);
        // Shifting pays when the new rows fit and others follow them. With 300 pixels of room,
        // three rows of 20 give d = 60: the pixels move by 60 and the gap is painted. When d
        // exceeds the room, nothing old would stay visible.
        if (!(mode & GX_INVALIDATE) && d <= nRoom && nFirst + nCount < ax.Count())
        {
            if (mode & (GX_UPDATENOW | GX_SMART))
            {
                ax.Scroll(d, rect, rectDraw);
                ax.Invalidate(pGrid->CalcRangeRect(ax.Range(nFirst, nFirst + nCount - 1)));
            }
        }
        else if (mode != 0)
        {
            CRect rectChanged = pGrid->CalcRangeRect(ax.Range(nFirst, ax.Count()));
            rectChanged.InflateRect(0, 0, 1, 1);
            ax.Invalidate(rectChanged);
        }
    }
    if (mode & GX_UPDATENOW)
        ax.UpdateBeforeHeaders(mode);
    // The headers of the new rows were invalidated together with their cells, so the refresh
    // starts behind them.
    ax.RedrawHeaders(nFirst + nCount, mode);
}

// nFirst and nLast are indices from before the removal. anOld[0] is the old size of nFirst;
// without the array nothing is scrolled.
void CGXGridOptimizedUpdateImp::AfterRemove(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL nLast,
                                            const int* anOld, UINT& mode)
{
    Axis ax{pGrid, bRows};
    // Compared before the mode is reduced, so this matches a mode that is exactly GX_INVALIDATE.
    // Combined with other flags it goes on and merely rules out scrolling.
    if (mode == GX_INVALIDATE || ax.IsFrozen(nFirst) || SpansOn(pGrid))
    {
        pGrid->RedrawAll(mode, FALSE);
        return;
    }
    mode &= 7;
    ROWCOL n = nLast - nFirst + 1, nCount = ax.Count();
    CRect rectDraw = pGrid->GetDrawingRect();
    ROWCOL nLastVisible = ax.LastIn(rectDraw);
    if (nCount == 0)
    {
        ax.SetTop(1);
        if (mode != 0)
            ax.Invalidate(rectDraw);
    }
    else if (ax.Top() > nCount)
    {
        // The old top lies behind the new end: with top 90 and 80 rows left, row 80 becomes the
        // top.
        ax.SetTop(std::max<ROWCOL>(nCount, 1));
        if (mode != 0)
            ax.Invalidate(rectDraw);
    }
    else
    {
        ROWCOL t = ax.Top();
        // With top row 20, removing 5 to 7 gives n = 3 and the new top 17.
        if (nLast < t)
            ax.SetTop(t - n); // all gone above the visible part
        else if (nLastVisible < nFirst && nLastVisible == nCount)
        {
            // The removed rows stood at the end: with 10 rows left and 11 to 12 gone, the last
            // visible row is now 10, and just the empty area behind it needs painting.
            if (mode != 0)
                ax.Invalidate(bRows ? pGrid->CalcRectBelowRow(nLastVisible)
                                    : pGrid->CalcRectRightOfCol(nLastVisible));
        }
        else if (nFirst <= nLastVisible)
        {
            CRect rect = rectDraw;
            BOOL bKnown = !(mode & GX_INVALIDATE) && anOld != NULL;
            if (nFirst >= t)
                ax.Lo(rect) = ax.ClientStart(ax.ToClient(nFirst));
            else
            {
                // The top row went with them: the rows behind the removed ones follow the frozen part.
                ax.Lo(rect) = ax.Lo(rectDraw) + ax.Sum(0, ax.Frozen(), 0);
                // With top 10 and rows 8 to 12 removed, the row that was 13 is now 8 and becomes
                // the top.
                if (bKnown)
                    ax.SetTop(std::max<ROWCOL>(nFirst, 1));
            }
            int nRoom = ax.Hi(rect) - ax.Lo(rect);
            int h = 0;
            // Removed rows above the old top had no pixels on screen. With top 10 and rows 8 to 12
            // of 20 pixels removed, anOld[2] to anOld[4] are added and h is 60.
            if (bKnown)
                for (ROWCOL r = std::max(nFirst, t); r <= nLast && h <= nRoom; r++)
                    h += anOld[r - nFirst];
            if (bKnown && h < nRoom)
            {
                if (mode != 0)
                {
                    // Clipping to rect keeps the part before the removed rows untouched while the
                    // rows behind them move up.
                    ax.Scroll(-h, rect, rect);
                    // With the area ending at 400 and h = 60, painting starts at the edge of the
                    // row that holds 340. Where no row reaches that far, the scroll's own
                    // invalidation covers the strip.
                    ax.InvalidateFrom(ax.Hi(rectDraw) - h, rectDraw, FALSE);
                    // Runs for any mode but 0, so the strip is painted without GX_UPDATENOW too.
                    ax.UpdateBeforeHeaders(mode);
                }
            }
            else if (mode != 0)
                ax.Invalidate(rect);
        }
    }
    // A covered block that reached into the removed part lost rows: it is drawn anew.
    if (mode != 0)
    {
        const CGXRangeList& covered = pGrid->GetParam()->m_CoveredCellsList;
        for (POSITION pos = covered.GetHeadPosition(); pos != NULL;)
        {
            const CGXCellRange* pRange = covered.GetNext(pos);
            ROWCOL nTop = bRows ? pRange->top : pRange->left,
                   nBottom = bRows ? pRange->bottom : pRange->right;
            // With nFirst = 5 a block over rows 3 to 8 counts. One over 1 to 4 is not touched, and
            // one starting at 5 lies in the part handled above.
            if (nTop < nFirst && nFirst <= nBottom)
                ax.Invalidate(pGrid->CalcRangeClientRect(*pRange));
        }
    }
    if (mode & GX_UPDATENOW)
        ax.UpdateBeforeHeaders(mode);
    ax.RedrawHeaders(nFirst, mode);
}

void CGXGridOptimizedUpdateImp::AfterSizes(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFirst, ROWCOL& nLast,
                                           const int* anOld, UINT& mode)
{
    Axis ax{pGrid, bRows};
    // A last index of 0 stands for a single row. The caller sees the value filled in.
    if (nLast == 0)
        nLast = nFirst;
    CGXCellRange changed =
        bRows ? CGXCellRange().SetRows(nFirst, nLast) : CGXCellRange().SetCols(nFirst, nLast + 1);
    if (pGrid->SpansTouchVisibleRange(changed))
    {
        pGrid->RedrawAll(mode, FALSE);
        return;
    }
    mode &= 7;
    CRect rectDraw = pGrid->GetDrawingRect();
    CGXGridView* pView = dynamic_cast<CGXGridView*>(pGrid);
    // Behind the first pane of a splitter the headers count as not shown, so a change confined to
    // header rows needs no painting there.
    BOOL bHeadersNotShown = pView != NULL && pView->m_pSplitter != NULL && !pGrid->IsPrinting() &&
                            !(bRows ? pView->m_bFirstPaneRow : pView->m_bFirstPaneCol) &&
                            nLast <= (bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols());
    // With 2 frozen rows and top 20, rows 3 to 19 are off screen, and a change within them moves
    // nothing visible.
    BOOL bScrolledAway = nFirst > ax.Frozen() && nLast < ax.Top();
    if (!bHeadersNotShown && !bScrolledAway && nFirst <= ax.LastIn(rectDraw))
    {
        // An active control in a changed row follows its cell.
        ROWCOL nRow, nCol;
        if (pGrid->GetCurrentCell(nRow, nCol) && (bRows ? nRow : nCol) >= nFirst &&
            (bRows ? nRow : nCol) <= nLast)
        {
            CGXControl* pControl = pGrid->GetControl(nRow, nCol);
            if (pControl != NULL && pControl->IsActive())
                pControl->Refresh();
        }
        CRect rect = rectDraw;
        // The start edge can be computed for a frozen row or one behind the top row. Otherwise
        // rect stays the whole drawing area and is repainted.
        BOOL bKnown = nFirst > ax.Top() || ax.IsFrozen(nFirst);
        if (bKnown)
            ax.Lo(rect) = ax.ClientStart(ax.ToClient(nFirst));
        if (!(mode & GX_INVALIDATE) && anOld != NULL && bKnown && mode != 0)
        {
            int nRoom = ax.Hi(rect) - ax.Lo(rect);
            // The changed rows that are on screen, before and now.
            int nOldSum = 0, nNewSum = 0;
            for (ROWCOL r = nFirst; r <= nLast && nOldSum <= nRoom && nNewSum <= nRoom; r++)
            {
                nOldSum += anOld[r - nFirst];
                nNewSum += ax.Size(r);
            }
            // Rows of 20 and 20 that became 30 and 30 give sums of 40 and 60: the pixels from 40
            // behind the start move down by 20. If the old rows filled the room, there is nothing
            // behind them to move.
            if (nOldSum < nRoom)
            {
                CRect rectBelow = rect;
                ax.Lo(rectBelow) += nOldSum;
                ax.Scroll(nNewSum - nOldSum, rectBelow, rect);
                int nGap = nOldSum - nNewSum;
                if (nGap > 0 && (mode & (GX_UPDATENOW | GX_SMART)) && nGap < ax.Hi(rectDraw))
                {
                    // Painted now, or with the changed rows in the one paint the call ends with.
                    ax.InvalidateFrom(ax.Hi(rectDraw) - nGap, rectDraw, TRUE);
                    if (!(mode & GX_UPDATENOW))
                        ax.UpdateNow();
                }
                // The rows behind are already in place, so the repaint shrinks to the changed
                // ones.
                rect = pGrid->CalcRangeRect(ax.Range(nFirst, nLast));
            }
        }
        if (mode != 0)
            ax.Invalidate(rect);
    }
    if (mode & GX_UPDATENOW)
    {
        // No header refresh is needed here: the indices stay the same, and Range takes in the
        // header cells of the changed rows.
        ax.UpdateNow();
        pGrid->UpdateScrollbars();
    }
}

void CGXGridOptimizedUpdateImp::UpdateAfterInsertRows(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnCount,
                                                      UINT* pMode)
{
    AfterInsert(pGrid, TRUE, *pnFirst, *pnCount, *pMode);
}

void CGXGridOptimizedUpdateImp::UpdateAfterInsertCols(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnCount,
                                                      UINT* pMode)
{
    AfterInsert(pGrid, FALSE, *pnFirst, *pnCount, *pMode);
}

// The mode comes by value here, unlike in the other entry points, so its reduced form does not
// reach the caller.
void CGXGridOptimizedUpdateImp::UpdateAfterRemoveRows(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnLast,
                                                      int* anOldHeights, UINT mode)
{
    AfterRemove(pGrid, TRUE, *pnFirst, *pnLast, anOldHeights, mode);
}

void CGXGridOptimizedUpdateImp::UpdateAfterRemoveCols(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnLast,
                                                      int* anOldWidths, UINT* pMode)
{
    AfterRemove(pGrid, FALSE, *pnFirst, *pnLast, anOldWidths, *pMode);
}

// AfterSizes may write *pnLast, replacing a 0 by the first index.
void CGXGridOptimizedUpdateImp::UpdateAfterRowHeights(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnLast,
                                                      int* anOldHeights, UINT* pMode)
{
    AfterSizes(pGrid, TRUE, *pnFirst, *pnLast, anOldHeights, *pMode);
}

void CGXGridOptimizedUpdateImp::UpdateAfterColWidths(CGXGridCore* pGrid, ROWCOL* pnFirst, ROWCOL* pnLast,
                                                     int* anOldWidths, UINT* pMode)
{
    AfterSizes(pGrid, FALSE, *pnFirst, *pnLast, anOldWidths, *pMode);
}
