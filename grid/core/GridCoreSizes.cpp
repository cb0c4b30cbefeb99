// Row heights and column widths, client rows and columns, cell rectangles, hit-testing, zoom and
// the mouse cursor of the grid engine.
#include <algorithm>
#include "grid/core/GridAxis.h"
#include "grid/core/LongOperation.h"

// Sizes are stored in thousandths of a character metric. The metric is clamped to 1..1000:
// above 1000 pixels (a large zoom or font) 1000 / metric would be 0 and divide by zero.
static int ClampMetric(int nMetric)
{
    return nMetric < 1 ? 1 : nMetric > 1000 ? 1000 : nMetric;
}

// The divisor is a whole number, the same one PixelsToStored multiplies by, so a size survives the
// round trip at an unchanged metric. With a metric of 15 the divisor is 66, and 20 pixels are
// stored as 1320 and read back as 20. At a metric of 30 the divisor is 33 and the same 1320 gives
// 40 pixels, which is how stored sizes follow the zoom.
int CGXGridCore::StoredToPixels(LONG nStored, int nMetric)
{
    return (int)(nStored / (1000 / ClampMetric(nMetric)));
}

LONG CGXGridCore::PixelsToStored(int nPixels, int nMetric)
{
    return (LONG)(1000 / ClampMetric(nMetric)) * nPixels;
}

int CGXGridCore::GetCharHeight()
{
    // Printing has a metric of its own, so the same stored sizes give printer pixels without
    // touching the screen's metric.
    return m_bPrinting ? m_nPrintCharHeight : m_nCharHeight;
}

int CGXGridCore::GetCharWidth()
{
    return m_bPrinting ? m_nPrintCharWidth : m_nCharWidth;
}

// -- One body per size step over the row or the column description ---------------------------------

namespace
{
// At least a pixel: the setter takes no less, and a smaller size read from a document (a
// thousandth of the metric gives 0 pixels) would make a paint walk every row to fill the window.
int DefaultLineSize(CGXGridCore* pGrid, const CGXGridAxis& a)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != NULL ? std::max(1, CGXGridCore::StoredToPixels(pParam->*a.pnDefaultSize,
                                                                    (pGrid->*a.GetCharMetric)()))
                          : 0;
}

// A hidden line is 0 whatever is stored for it, so its stored size is still there when it is shown
// again. Otherwise its own stored size counts, or the default when it has none. The window limit
// adds up the frozen lines, which are themselves exempt from the limit, so asking for their sizes
// does not lead back into the same sum.
int LineSize(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL || (pGrid->*a.IsHidden)(n))
        return 0;
    LONG nStored;
    int nSize = (pParam->*a.pSizes).Lookup(n, nStored)
                    ? CGXGridCore::StoredToPixels(nStored, (pGrid->*a.GetCharMetric)())
                    : (pGrid->*a.GetDefaultSize)();
    // A scrolling line is never larger than the window's part below (right of) the frozen lines.
    if (pGrid->m_bLimitToWindow && n > (pGrid->*a.GetFrozen)() && pGrid->m_pGridWnd != NULL &&
        pGrid->m_pGridWnd->IsWindowVisible())
        nSize = std::min(nSize, (int)a.Extent(pGrid->GetDrawingRect()) -
                                    (pGrid->*a.SumSizes)(0, (pGrid->*a.GetFrozen)(), 0));
    return nSize;
}

BOOL StoreDefaultLineSize(CGXGridCore* pGrid, const CGXGridAxis& a, int nSize)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Unlike the size of a single line, the default may not be 0.
    if (nSize <= 0 || pParam == NULL)
        return FALSE;
    pParam->*a.pnDefaultSize = CGXGridCore::PixelsToStored(nSize, (pGrid->*a.GetCharMetric)());
    return TRUE;
}

BOOL StoreLineSize(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n, int nSize)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return FALSE;
    // A negative size drops the line's own entry, so that it follows the default again. Zero is a
    // real size and is stored, which leaves the line without extent.
    if (nSize < 0)
        (pParam->*a.pSizes).RemoveKey(n);
    else
        (pParam->*a.pSizes)[n] = CGXGridCore::PixelsToStored(nSize, (pGrid->*a.GetCharMetric)());
    return TRUE;
}

BOOL SetDefaultLineSize(CGXGridCore* pGrid, const CGXGridAxis& a, int nSize, UINT flags, int ctCmd)
{
    // Read before the store overwrites it, because the undo command needs the old default in
    // pixels.
    int nOld = (pGrid->*a.GetDefaultSize)();
    if (!(pGrid->*a.StoreDefaultSize)(nSize))
        return FALSE;
    // Any line without a size of its own follows the default, so merged and floated cells are
    // invalidated for the whole table rather than for a range.
    CGXCellRange table;
    table.SetTable();
    pGrid->InvalidateMergedCells(table);
    pGrid->InvalidateFloatedCells(table);
    (pGrid->*a.UpdateChangedSize)(1, (pGrid->*a.GetCount)(), NULL, flags, TRUE);
    // A rollback goes through the same steps but records no command.
    if (pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled())
        pGrid->AddCommand((pGrid->UndoRecorder()->*a.CreateDefaultSizeCmd)(nOld), ctCmd);
    return TRUE;
}
} // namespace

int CGXGridCore::GetDefaultRowHeight()
{
    return DefaultLineSize(this, CGXGridAxis::rows);
}

int CGXGridCore::GetDefaultColWidth()
{
    return DefaultLineSize(this, CGXGridAxis::cols);
}

int CGXGridCore::GetRowHeight(ROWCOL nRow)
{
    return LineSize(this, CGXGridAxis::rows, nRow);
}

int CGXGridCore::GetColWidth(ROWCOL nCol)
{
    return LineSize(this, CGXGridAxis::cols, nCol);
}

BOOL CGXGridCore::StoreDefaultRowHeight(int nHeight)
{
    return StoreDefaultLineSize(this, CGXGridAxis::rows, nHeight);
}

BOOL CGXGridCore::StoreDefaultColWidth(int nWidth)
{
    return StoreDefaultLineSize(this, CGXGridAxis::cols, nWidth);
}

BOOL CGXGridCore::StoreRowHeight(ROWCOL nRow, int nHeight)
{
    return StoreLineSize(this, CGXGridAxis::rows, nRow, nHeight);
}

BOOL CGXGridCore::StoreColWidth(ROWCOL nCol, int nWidth)
{
    return StoreLineSize(this, CGXGridAxis::cols, nCol, nWidth);
}

// One body for rows and columns over the direction's description.
static BOOL SetSizes(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast, int nSize,
                     int* anSizes, UINT flags, int ctCmd)
{
    if (nLast == 0)
        nLast = nFirst;
    if (nLast < nFirst)
        return FALSE;
    int* anOld = new int[nLast - nFirst + 1];
    BOOL bChanged = FALSE;
    {
        // The inner block ends the long operation before the redraw and the undo work below.
        CGXLongOperation op;
        for (ROWCOL n = nFirst; n <= nLast; n++)
        {
            // The old size has to be read before StoreSize replaces it. The |= does not
            // short-circuit, so each line of the range is stored even after the first success, and
            // one success is enough to go on. A given array takes precedence over nSize.
            anOld[n - nFirst] = (pGrid->*a.GetSize)(n);
            bChanged |= (pGrid->*a.StoreSize)(n, anSizes != NULL ? anSizes[n - nFirst] : nSize);
        }
    }
    if (!bChanged)
    {
        delete[] anOld;
        return FALSE;
    }
    pGrid->InvalidateFloatedCells(a.Lines(nFirst, nLast));
    (pGrid->*a.UpdateChangedSize)(nFirst, nLast, anOld, flags, TRUE);
    CGXGridParam* pParam = pGrid->GetParam();
    if (pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pParam->IsUndoEnabled())
    {
        // Ownership of anOld depends on this result. A command takes the array over, and the
        // pointer is cleared so that the delete at the end does nothing. Without a command the
        // array is still this function's and is freed there. Nothing after this point may read
        // anOld.
        CObject* pCmd = (pGrid->UndoRecorder()->*a.CreateSizeCmd)(nFirst, nLast, anOld);
        if (pCmd != NULL)
        {
            anOld = NULL; // the command owns the old sizes
            pGrid->AddCommand(pCmd, ctCmd);
        }
        // Undo and redo take the current cell to the first changed line; an ordinary size change
        // does not move it there.
        if (ctCmd == gxUndo || ctCmd == gxRedo)
        {
            ROWCOL nRow, nCol;
            pGrid->GetCurrentCell(nRow, nCol);
            pGrid->MoveToUndoCell(a.Row(nFirst, nRow), a.Col(nFirst, nCol));
        }
    }
    delete[] anOld;
    return TRUE;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL nFirst, ROWCOL nLast, int nHeight, int* anHeights, UINT flags,
                               int ctCmd)
{
    return SetSizes(this, CGXGridAxis::rows, nFirst, nLast, nHeight, anHeights, flags, ctCmd);
}

BOOL CGXGridCore::SetColWidth(ROWCOL nFirst, ROWCOL nLast, int nWidth, int* anWidths, UINT flags, int ctCmd)
{
    return SetSizes(this, CGXGridAxis::cols, nFirst, nLast, nWidth, anWidths, flags, ctCmd);
}

BOOL CGXGridCore::SetDefaultRowHeight(int nHeight, UINT flags, int ctCmd)
{
    return SetDefaultLineSize(this, CGXGridAxis::rows, nHeight, flags, ctCmd);
}

BOOL CGXGridCore::SetDefaultColWidth(int nWidth, UINT flags, int ctCmd)
{
    return SetDefaultLineSize(this, CGXGridAxis::cols, nWidth, flags, ctCmd);
}

// Follows up a size change that is already stored: it drops the cached last visible line, lets a
// control in a vanished line go, redraws, and passes the change on as a hint. It stores nothing
// itself. anOld is NULL when the default size has changed, so the optimized update and the hint
// must both cope with that.
static void UpdateChangedSizes(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast,
                               int* anOld, UINT flags, BOOL bCreateHint)
{
    pGrid->ResetLastVisibleCache();
    // A control left standing in a hidden row (column) stores and goes.
    ROWCOL nCurRow, nCurCol;
    // The order of the tests matters: GetCurrentCell fills in nCurRow and nCurCol, which the tests
    // after it read. Along picks whichever of the two runs in this direction.
    if ((pGrid->*a.GetSize)(nFirst) == 0 && pGrid->GetCurrentCell(nCurRow, nCurCol) &&
        a.Along(nCurRow, nCurCol) >= nFirst && a.Along(nCurRow, nCurCol) <= nLast)
        pGrid->DeactivateCurrentCell(TRUE);
    // A locked grid skips just the redraw. The cache has been reset by now and the hint below
    // still goes out.
    if (!pGrid->IsLockUpdate())
    {
        if (pGrid->m_pOptimizedUpdateImp != NULL)
        {
            // The optimized update gets copies because it takes pointers and may change what they
            // point to, while the hint below needs the range and flags as they came in.
            ROWCOL nFrom = nFirst, nTo = nLast;
            UINT mode = flags;
            (pGrid->m_pOptimizedUpdateImp->*a.OptimizedSizes)(pGrid, &nFrom, &nTo, anOld, &mode);
        }
        else
            pGrid->RedrawAll(flags, FALSE);
    }
    // A caller that passes FALSE gets the update without a further hint.
    if (bCreateHint && pGrid->IsHintsEnabled())
        (pGrid->m_pUpdateHintImp->*a.HintChangedSize)(pGrid, nFirst, nLast, anOld, flags);
}

void CGXGridCore::UpdateChangedRowHeight(ROWCOL nFirst, ROWCOL nLast, int* anOld, UINT flags,
                                         BOOL bCreateHint)
{
    UpdateChangedSizes(this, CGXGridAxis::rows, nFirst, nLast, anOld, flags, bCreateHint);
}

void CGXGridCore::UpdateChangedColWidth(ROWCOL nFirst, ROWCOL nLast, int* anOld, UINT flags, BOOL bCreateHint)
{
    UpdateChangedSizes(this, CGXGridAxis::cols, nFirst, nLast, anOld, flags, bCreateHint);
}

// -- Client rows and columns -------------------------------------------------------------------

namespace
{
// Stops as soon as the running sum exceeds a non-zero maximum.
int SumLineSizes(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nFirst, ROWCOL nLast, int nMax)
{
    // With a maximum the result can lie above it and is not cut back: rows of 20 and a maximum of
    // 50 stop after the third row and return 60. Callers can thus tell that the limit was passed.
    // An empty range, with nLast below nFirst, gives 0.
    int nSum = 0;
    // For an nFirst above 0 the second test ends the loop when n wraps past the largest ROWCOL,
    // where n <= nLast alone would hold for ever.
    for (ROWCOL n = nFirst; n <= nLast && n >= nFirst; n++)
    {
        nSum += (pGrid->*a.GetSize)(n);
        if (nMax != 0 && nSum > nMax)
            break;
    }
    return nSum;
}

// The drawing rectangle's top (left) plus the sizes of the client rows (columns) before nClient.
int ClientStart(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL nClient)
{
    // Client indices count lines as they appear on screen, so the sizes come from the lines they
    // map to. If client rows 0, 1 and 2 show rows 0, 1 and 10, client row 3 starts below those
    // three, and the scrolled-away rows between add nothing.
    int pos = pGrid->GetDrawingRect().*a.pnStart;
    CGXClientLines lines(pGrid, a);
    for (ROWCOL n = 0; n < nClient; n++)
        pos += lines.Size(n, lines.Index(n));
    return pos;
}
} // namespace

int CGXGridCore::SumRowHeights(ROWCOL nFirst, ROWCOL nLast, int nMax)
{
    return SumLineSizes(this, CGXGridAxis::rows, nFirst, nLast, nMax);
}

int CGXGridCore::SumColWidths(ROWCOL nFirst, ROWCOL nLast, int nMax)
{
    return SumLineSizes(this, CGXGridAxis::cols, nFirst, nLast, nMax);
}

int CGXGridCore::CalcClientRowTop(ROWCOL nClientRow)
{
    return ClientStart(this, CGXGridAxis::rows, nClientRow);
}

int CGXGridCore::CalcClientColLeft(ROWCOL nClientCol)
{
    return ClientStart(this, CGXGridAxis::cols, nClientCol);
}

CRect CGXGridCore::CalcClientCellRect(ROWCOL nClientRow, ROWCOL nClientCol)
{
    // Positions are found by client index, but sizes belong to absolute rows and columns, hence
    // the conversion for each size.
    int x = CalcClientColLeft(nClientCol), y = CalcClientRowTop(nClientRow);
    return CRect(x, y, x + GetColWidth(ClientColToCol(nClientCol)),
                 y + GetRowHeight(ClientRowToRow(nClientRow)));
}

// Walks client rows (columns) from the drawing rectangle's edge; ~0 past the last, 0 before the first.
static ROWCOL ClientIndexFrom(CGXGridCore* pGrid, const CGXGridAxis& a, int pos, int* pnEdge)
{
    CRect rect = pGrid->GetDrawingRect();
    int start = rect.*a.pnStart;
    if (pos < start)
    {
        if (pnEdge != NULL)
            *pnEdge = start;
        return 0;
    }
    ROWCOL nCount = (pGrid->*a.GetCount)();
    CGXClientLines lines(pGrid, a);
    int edge = start;
    for (ROWCOL n = 0;; n++)
    {
        ROWCOL nAbs = lines.Index(n);
        // The index running past the count, or coming back as 0 anywhere but at the start, marks
        // the end of the lines.
        if (nAbs > nCount || (n > 0 && nAbs == 0))
            break;
        int size = lines.Size(n, nAbs);
        if (pos < edge + size)
        {
            if (pnEdge != NULL)
                *pnEdge = edge;
            return n;
        }
        edge += size;
        // Positions beyond the rectangle can still be resolved, but the walk gives up more than
        // 32767 pixels past its end, so that a far position does not visit every line of a large
        // grid.
        if (edge > rect.*a.pnEnd + 32767)
            break;
    }
    // Here the edge is where the walk ended: behind the last line if the lines ran out first.
    // HitTest hands it on to PastLast.
    if (pnEdge != NULL)
        *pnEdge = edge;
    return (ROWCOL)~0u;
}

ROWCOL CGXGridCore::ClientRowFromY(int y, int* pnEdge)
{
    return ClientIndexFrom(this, CGXGridAxis::rows, y, pnEdge);
}

ROWCOL CGXGridCore::ClientColFromX(int x, int* pnEdge)
{
    return ClientIndexFrom(this, CGXGridAxis::cols, x, pnEdge);
}

BOOL CGXGridCore::ClientCellFromPoint(CPoint pt, ROWCOL& nClientRow, ROWCOL& nClientCol, CRect* pRect)
{
    // A negative point reports client cell 0, 0 together with FALSE. In this case, and when the
    // point lies past the last line, pRect is left unwritten.
    if (pt.x < 0 || pt.y < 0)
    {
        nClientRow = nClientCol = 0;
        return FALSE;
    }
    int top, left;
    nClientRow = ClientRowFromY(pt.y, &top);
    nClientCol = ClientColFromX(pt.x, &left);
    if (nClientRow == (ROWCOL)~0u || nClientCol == (ROWCOL)~0u)
        return FALSE;
    if (pRect != NULL)
        pRect->SetRect(left, top, left + GetColWidth(ClientColToCol(nClientCol)),
                       top + GetRowHeight(ClientRowToRow(nClientRow)));
    return TRUE;
}

// The last row (column) whose area reaches into the rectangle; the count when the rows end first.
static ROWCOL LastInRect(CGXGridCore* pGrid, const CGXGridAxis& a, const CRect& rect, BOOL* pbPartial)
{
    ROWCOL nCount = (pGrid->*a.GetCount)();
    int edge = rect.*a.pnStart, end = rect.*a.pnEnd;
    ROWCOL nLast = 0;
    BOOL bPartial = FALSE;
    CGXClientLines lines(pGrid, a);
    for (ROWCOL n = 0;; n++)
    {
        ROWCOL nAbs = lines.Index(n);
        if (nAbs > nCount || (n > 0 && nAbs == 0))
            break;
        // Taken before the size is tested, so a line that is cut off still counts as the last. In
        // a rectangle from 0 to 100, rows of 30 end at 120 with the fourth, which is partial. Rows
        // of 25 end at exactly 100, and the fourth is then whole.
        nLast = nAbs;
        edge += lines.Size(n, nAbs);
        if (edge >= end)
        {
            bPartial = edge > end;
            break;
        }
    }
    if (pbPartial != NULL)
        *pbPartial = bPartial;
    return nLast;
}

ROWCOL CGXGridCore::CalcLastRowInRect(const CRect& rect, BOOL* pbPartial)
{
    return LastInRect(this, CGXGridAxis::rows, rect, pbPartial);
}

ROWCOL CGXGridCore::CalcLastColInRect(const CRect& rect, BOOL* pbPartial)
{
    return LastInRect(this, CGXGridAxis::cols, rect, pbPartial);
}

namespace
{
// The last visible row (column), cached until sizes change or the top row (left column) moves.
ROWCOL LastVisible(CGXGridCore* pGrid, const CGXGridAxis& a, BOOL* pbPartial)
{
    // These are references into the grid, so filling them here fills the cache. An index of -1
    // marks it as empty. The first shown line is stored as well, which lets a scroll outdate the
    // cache by itself, while a change of sizes or of the window has to call ResetLastVisibleCache.
    ROWCOL& nLast = pGrid->*a.pnLastVisible;
    ROWCOL& nCachedFirst = pGrid->*a.pnLastVisibleFirst;
    BOOL& bPartial = pGrid->*a.pbLastVisiblePartial;
    if (nLast == (ROWCOL)-1 || nCachedFirst != (pGrid->*a.GetFirstShown)())
    {
        nLast = (pGrid->*a.CalcLastInRect)(pGrid->GetDrawingRect(), &bPartial);
        nCachedFirst = (pGrid->*a.GetFirstShown)();
    }
    if (pbPartial != NULL)
        *pbPartial = bPartial;
    return nLast;
}

// The part of the drawing rectangle below the row (right of the column).
CRect RectAfter(CGXGridCore* pGrid, const CGXGridAxis& a, ROWCOL n)
{
    CRect rect = pGrid->GetDrawingRect();
    ROWCOL nClient = (pGrid->*a.ToClient)(n);
    rect.*a.pnStart = (pGrid->*a.CalcClientStart)(nClient) + (pGrid->*a.GetSize)(n);
    // Without this a line that ends past the window would give a rectangle with its start behind
    // its end. A start of 115 in a rectangle ending at 100 becomes 100, which leaves it empty.
    if (rect.*a.pnStart > rect.*a.pnEnd)
        rect.*a.pnStart = rect.*a.pnEnd;
    return rect;
}

// Wholly in the scrolled-away part, or starting past the cached last visible row (column).
BOOL OutOfView(CGXGridCore* pGrid, const CGXGridAxis& a, const CGXCellRange& range)
{
    // The cached last visible line is read as it stands and not worked out here. While the cache
    // is empty, that test excludes nothing and the walk in SpanOf decides.
    ROWCOL nFrozen = (pGrid->*a.GetFrozen)(), nLastVisible = pGrid->*a.pnLastVisible;
    ROWCOL nFirst = a.First(range), nLast = a.Last(range);
    return (nLast > nFrozen && nLast < (pGrid->*a.GetFirstShown)()) ||
           (nLastVisible != (ROWCOL)-1 && nFirst > nLastVisible && nFirst > nFrozen);
}

// Walks the client rows (columns) from the drawing rectangle's edge while the edge stays within
// nMax, and finds where the range's rows (columns) begin and end; -1 when none is shown.
void SpanOf(CGXGridCore* pGrid, const CGXGridAxis& a, const CGXCellRange& range, int nMax, int& nStart,
            int& nEnd)
{
    // A range that covers frozen and scrolling lines gives one span from its first shown line to
    // its last. With rows 0 and 1 frozen, row 10 on top and all rows 20 high, the range 1 to 12
    // starts at 20 and ends at 100.
    int pos = pGrid->GetDrawingRect().*a.pnStart;
    nStart = nEnd = -1;
    const ROWCOL nFrozen = (pGrid->*a.GetFrozen)();
    for (ROWCOL n = 0; pos <= nMax; n++)
    {
        ROWCOL nAbs = (pGrid->*a.ClientToIndex)(n);
        if ((n > 0 && nAbs == 0) || nAbs > (pGrid->*a.GetCount)())
            break;
        // Past the frozen lines each line is the one after the last: none beyond the range is in it.
        if (n > nFrozen && nAbs > a.Last(range))
            break;
        int size = (pGrid->*a.GetSize)(nAbs);
        // A hidden line of the range sets both ends too, so a range of hidden lines at a shown
        // position has zero extent instead of -1.
        if (nAbs >= a.First(range) && nAbs <= a.Last(range))
        {
            if (nStart < 0)
                nStart = pos;
            nEnd = pos + size;
        }
        pos += size;
    }
}
} // namespace

ROWCOL CGXGridCore::GetBottomVisibleRow(BOOL* pbPartial)
{
    return LastVisible(this, CGXGridAxis::rows, pbPartial);
}

ROWCOL CGXGridCore::GetRightVisibleCol(BOOL* pbPartial)
{
    return LastVisible(this, CGXGridAxis::cols, pbPartial);
}

CRect CGXGridCore::CalcRectBelowRow(ROWCOL nRow)
{
    return RectAfter(this, CGXGridAxis::rows, nRow);
}

CRect CGXGridCore::CalcRectRightOfCol(ROWCOL nCol)
{
    return RectAfter(this, CGXGridAxis::cols, nCol);
}

CRect CGXGridCore::CalcRangeClientRect(const CGXCellRange& rangeIn, BOOL bWalkPastEdge)
{
    CGXCellRange range = rangeIn;
    // Expanded on a copy, with the grid's counts as limits, because both tests and walks below
    // compare plain row and column numbers.
    range.ExpandToCells(0, 0, GetRowCount(), GetColCount());
    if (OutOfView(this, CGXGridAxis::rows, range) || OutOfView(this, CGXGridAxis::cols, range))
        return CRect(0, 0, 0, 0);
    // The walk stops at twice the drawing rectangle's bottom (right) unless asked to go on.
    CRect rectDraw = GetDrawingRect();
    int yTop, yBottom, xLeft, xRight;
    SpanOf(this, CGXGridAxis::rows, range, bWalkPastEdge ? INT_MAX : rectDraw.bottom * 2, yTop, yBottom);
    SpanOf(this, CGXGridAxis::cols, range, bWalkPastEdge ? INT_MAX : rectDraw.right * 2, xLeft, xRight);
    // Not being shown in one direction is enough to give the empty rectangle; -1 must not reach
    // the result as a coordinate.
    if (yTop < 0 || xLeft < 0)
        return CRect(0, 0, 0, 0);
    return CRect(xLeft, yTop, xRight, yBottom);
}

CRect CGXGridCore::CalcRangeRect(const CGXCellRange& rangeIn)
{
    // Each step widens the range that the step before has left, so a merged or floated cell that
    // is reached only through a covered cell is taken in as well.
    CGXCellRange range = rangeIn;
    WidenByCoveredCells(range);
    WidenByMergedCells(range);
    WidenByFloatedCells(range);
    return CalcRangeClientRect(range);
}

CRect CGXGridCore::CalcCellRect(ROWCOL nRow, ROWCOL nCol)
{
    // Starts as the single cell; for a cell that spans others the range is then replaced by its
    // whole span, so the rectangle is that of the span.
    CGXCellRange range(nRow, nCol);
    GetCellSpanRange(nRow, nCol, range);
    return CalcRangeClientRect(range);
}

// -- Hit-testing ----------------------------------------------------------------------------------

namespace
{
// Whether the rows (columns) can be resized at a cell whose index across is nAcross.
BOOL CanResize(CGXGridParam* pParam, const CGXGridAxis& a, ROWCOL nAcross, ROWCOL nHeaderAcross)
{
    // Flag 3 is needed in any case. Beyond the headers, flag 4 has to be on as well.
    return pParam != NULL && (pParam->*a.TestSizingFlags)(3) &&
           (nAcross <= nHeaderAcross || (pParam->*a.TestSizingFlags)(4));
}

// The boundary of a cell's row (column) under the point: its bottom (right) edge, or the top (left)
// edge, which belongs to the previous row (column): to a hidden one right behind it when the point is
// a little way in, else to the first one before it with a size. n becomes the row (column) whose
// boundary it is.
int HitBoundary(CGXGridCore* pGrid, const CGXGridAxis& a, CPoint pt, const CRect& rectCell, ROWCOL nClient,
                ROWCOL& n, ROWCOL nHeader)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Half the tolerance counts on each side of an edge. With a tolerance of 8, a boundary is hit
    // up to 4 pixels away, and a hidden line behind the start edge is meant from 3 pixels in. The
    // parameter object is used unchecked, so CanResize must have succeeded first.
    int nTol = pGrid->m_nHitTolerance;
    // The end edge is tested first and wins in a cell so small that both edges are in reach. Flag
    // 8 takes the header lines out of resizing.
    if (abs(pt.*a.pnPos - rectCell.*a.pnEnd) <= nTol / 2)
        return n <= nHeader && (pParam->*a.TestSizingFlags)(8) ? GX_NOHIT : a.nHitLine;
    if (!(abs(pt.*a.pnPos - rectCell.*a.pnStart) <= nTol / 2 && nClient > 0 &&
          !(n <= nHeader + 1 && (pParam->*a.TestSizingFlags)(8))))
        return GX_NOHIT;
    ROWCOL nPrev = (pGrid->*a.ClientToIndex)(nClient - 1);
    if (pt.*a.pnPos - rectCell.*a.pnStart > nTol / 4 && (pGrid->*a.GetSize)(nPrev) == 0)
    {
        n = nPrev;
        return a.nHitHiddenLine;
    }
    ROWCOL c = nClient - 1;
    while (c > 0 && (pGrid->*a.GetSize)((pGrid->*a.ClientToIndex)(c)) == 0)
        c--;
    n = (pGrid->*a.ClientToIndex)(c);
    return a.nHitLine;
}

// Past the last row (column): its index, or one more when the point is a little way beyond it.
ROWCOL PastLast(CGXGridCore* pGrid, const CGXGridAxis& a, CPoint pt, int nEdge)
{
    ROWCOL nCount = (pGrid->*a.GetCount)();
    // With a tolerance of 8, up to 5 pixels past the last line still give nCount, and from 6 on
    // the result is nCount + 1.
    return pt.*a.pnPos - nEdge > pGrid->m_nHitTolerance / 2 + 1 ? nCount + 1 : nCount;
}
} // namespace

int CGXGridCore::HitTest(CPoint pt, ROWCOL* pRow, ROWCOL* pCol, CRect* pRect)
{
    pt.x = std::max(pt.x, 0L);
    pt.y = std::max(pt.y, 0L);
    CRect rectDraw = GetDrawingRect();
    // Leaves without writing the outputs, so a caller must not read them after GX_NOHIT unless it
    // has set them beforehand.
    if (!rectDraw.PtInRect(pt))
        return GX_NOHIT;
    int top, left;
    ROWCOL nClientRow = ClientRowFromY(pt.y, &top), nClientCol = ClientColFromX(pt.x, &left);
    // A point has to be within both the rows and the columns to be on a cell. Past the last
    // column, for instance, the row is reported as 0 even when the point is level with a row.
    BOOL bOnCell = nClientRow != (ROWCOL)~0u && nClientCol != (ROWCOL)~0u;
    ROWCOL nRow = bOnCell ? ClientRowToRow(nClientRow) : 0, nCol = bOnCell ? ClientColToCol(nClientCol) : 0;
    CRect rectCell;
    if (bOnCell)
        rectCell.SetRect(left, top, left + GetColWidth(nCol), top + GetRowHeight(nRow));
    ROWCOL nHeaderRows = GetHeaderRows(), nHeaderCols = GetHeaderCols();
    int nHit = GX_NOHIT;
    // A column boundary first, then a row boundary.
    if (bOnCell && CanResize(m_pParam, CGXGridAxis::cols, nRow, nHeaderRows))
        nHit = HitBoundary(this, CGXGridAxis::cols, pt, rectCell, nClientCol, nCol, nHeaderCols);
    // HitBoundary changes the index only when it reports a hit, so nCol is still the cell's column
    // here. After a hit the index names the line to resize, which may lie before the cell, while
    // rectCell stays the rectangle of the cell under the point.
    if (nHit == GX_NOHIT && bOnCell && CanResize(m_pParam, CGXGridAxis::rows, nCol, nHeaderCols))
        nHit = HitBoundary(this, CGXGridAxis::rows, pt, rectCell, nClientRow, nRow, nHeaderRows);
    if (nHit == GX_NOHIT && bOnCell)
    {
        nHit = HitTestSelectionEdge(nRow, nCol, pt, rectCell);
        if (nHit == GX_NOHIT)
            nHit = nRow > nHeaderRows && nCol > nHeaderCols ? GX_CELLHIT : GX_HEADERHIT;
    }
    // Past the last line the hit code stays GX_NOHIT, but the index still tells how far out the
    // point is.
    if (nClientRow == (ROWCOL)~0u)
        nRow = PastLast(this, CGXGridAxis::rows, pt, top);
    if (nClientCol == (ROWCOL)~0u)
        nCol = PastLast(this, CGXGridAxis::cols, pt, left);
    if (pRow != NULL)
        *pRow = nRow;
    if (pCol != NULL)
        *pCol = nCol;
    if (pRect != NULL)
        *pRect = rectCell;
    return nHit;
}

int CGXGridCore::HitTestSelectionEdge(ROWCOL nRow, ROWCOL nCol, CPoint pt, const CRect& rectCell)
{
    if (m_pParam == NULL || !(m_bDragDropEnabled || m_pParam->m_bExcelLikeFill))
        return GX_NOHIT;
    int nTol = m_nHitTolerance / 2;
    CGXCellRange range;
    // The current cell stands in for a selection only while no range is selected. A cell outside
    // the selected ranges has no selection edge.
    POSITION pos = m_pParam->m_SelectedRanges.FindRangeWithCell(nRow, nCol);
    if (pos != NULL)
        range = *m_pParam->m_SelectedRanges.GetAt(pos);
    else if (m_pParam->m_SelectedRanges.IsEmpty() && IsCurrentCell(nRow, nCol))
    {
        range = CGXCellRange(nRow, nCol);
        GetCellSpanRange(nRow, nCol, range);
    }
    else
        return GX_NOHIT;
    // A range that takes in the top left corner cell offers just the outer left and top edges of
    // that cell to grab.
    if (range.ContainsCell(0, 0))
    {
        if (nRow == 0 && nCol == 0 &&
            ((pt.x >= rectCell.left && pt.x < rectCell.left + nTol) ||
             (pt.y >= rectCell.top && pt.y < rectCell.top + nTol)))
            return GX_SELEDGEHIT;
        return GX_NOHIT;
    }
    // Edges count from inside the cell, and only in cells on the border of the range. With a
    // tolerance of 8, nTol is 4, so a cell from 100 to 160 has its left edge at 100 to 103 and its
    // right edge at 156 to 159. Whole rows have no left or right edge, and whole columns no top or
    // bottom one.
    BOOL bLeft = !range.IsRows() && range.left == nCol && pt.x < rectCell.left + nTol;
    BOOL bRight = !range.IsRows() && range.right == nCol && pt.x >= rectCell.right - nTol;
    BOOL bTop = !range.IsCols() && range.top == nRow && pt.y < rectCell.top + nTol;
    BOOL bBottom = !range.IsCols() && range.bottom == nRow && pt.y >= rectCell.bottom - nTol;
    if (!(bLeft || bRight || bTop || bBottom))
        return GX_NOHIT;
    if (m_pParam->m_bExcelLikeFill && pt.x >= rectCell.right - nTol && pt.y >= rectCell.bottom - nTol &&
        (bRight || bBottom))
        return GX_FILLHANDLEHIT;
    return GX_SELEDGEHIT;
}

// -- Zoom -------------------------------------------------------------------------------------------

int CGXGridCore::GetZoom()
{
    // The zoom in effect, which can differ from the stored m_nZoom; that value is kept for when
    // printing ends or zoom is allowed again.
    if (m_bPrinting || m_pParam == NULL || m_pParam->m_bZoomOff)
        return 100;
    return m_nZoom;
}

// Keeps the grid's value and the one in the properties object equal. The character metrics and the
// window stay as they are until OnZoomChanged runs.
BOOL CGXGridCore::StoreZoom(int nZoom, BOOL bCreateHint)
{
    m_nZoom = nZoom;
    if (m_pParam != NULL && m_pParam->GetProperties() != NULL)
        m_pParam->GetProperties()->m_nValue100 = nZoom;
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintStoreZoom(this, nZoom);
    return TRUE;
}

BOOL CGXGridCore::SetZoom(int nZoom, UINT flags)
{
    // Taken before StoreZoom overwrites it; OnZoomChanged compares it with the new value to decide
    // on the redraw.
    int nOld = m_nZoom;
    if (!StoreZoom(nZoom, TRUE))
        return FALSE;
    OnZoomChanged(nOld, flags, TRUE);
    return TRUE;
}

void CGXGridCore::OnZoomChanged(int nOldZoom, UINT flags, BOOL bCreateHint)
{
    // The order counts: cached objects go first, then the metrics are measured at the new zoom,
    // and the redraw comes after that because row and column sizes are worked out from the
    // metrics.
    FreeObjectCache();
    CalcCharMetricsFromStandard();
    CGXCellRange table;
    table.SetTable();
    InvalidateFloatedCells(table);
    if (!IsLockUpdate() && nOldZoom != m_nZoom)
        RedrawAll(flags, FALSE);
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintZoomChanged(this, nOldZoom, flags);
}

void CGXGridCore::CalcCharMetricsFromStandard()
{
    // These values remain when there is no parameter object, no styles map or no font in the
    // standard style, so that sizes can still be computed.
    m_nCharWidth = 10;
    m_nCharHeight = 15;
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL)
        return;
    const CGXStyle& standard = GetDefaultBaseStyle();
    if (!standard.GetInclude(CGXStyle::ibFont))
        return;
    CDC dc;
    // The screen's device context is only borrowed. It is detached again at the end and given back
    // with ReleaseDC, because the CDC destructor would otherwise delete it.
    dc.Attach(::GetDC(NULL));
    CFont* pFont = LookupFont(*standard.GetFontPtr(), GetZoom());
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    CalcCharMetrics(&dc, m_nCharWidth, m_nCharHeight);
    // The font must not stay selected in a device context that is given back.
    if (pOld != NULL)
        dc.SelectObject(pOld);
    ::ReleaseDC(NULL, dc.Detach());
}

// -- Cursors ------------------------------------------------------------------------------------------

namespace
{
// The process-wide cursor state: the last requested resource and its handle.
struct CursorState
{
    UINT nLastId = 0;
    HCURSOR hCursor = NULL;
    BOOL bDestroy = FALSE;
};
// Shared by all grids of the process, so GetLastCursorId reports the last request of any of them.
CursorState s_cursor;

// Cursor resources by hit code, with the system cursor used when the resource is missing.
struct CursorEntry
{
    int nHit;
    UINT nResource;
    LPCTSTR pszFallback;
};
const CursorEntry s_cursorTable[] = {
    {GX_VERTLINE, 20190, IDC_SIZEWE},        {GX_HORZLINE, 20191, IDC_SIZENS},
    {GX_VERTLINE_PREVCOL, 20192, IDC_ARROW}, {GX_HORZLINE_PREVROW, 20193, IDC_ARROW},
    {GX_SELEDGEHIT, 20194, IDC_ARROW},       {GX_FILLHANDLEHIT, 20209, IDC_ARROW},
};
const UINT nRowHeaderCursor = 20196, nColHeaderCursor = 20195;
} // namespace

UINT CGXGridCore::GetLastCursorId() const
{
    return s_cursor.nLastId;
}

void CGXGridCore::SetGridCursor(UINT nID, LPCTSTR pszFallback)
{
    if (nID == 0)
    {
        // The old handle stays in s_cursor. Since 0 is now the last id, the next request for a
        // real cursor loads it again, even if it is the same one.
        s_cursor.nLastId = 0;
        ::SetCursor(m_hcurArrow);
        return;
    }
    if (nID != s_cursor.nLastId || s_cursor.hCursor == NULL)
    {
        HCURSOR hOld = s_cursor.bDestroy ? s_cursor.hCursor : NULL;
        HCURSOR hNew = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID));
        s_cursor.bDestroy = hNew != NULL;
        // With no module handle, LoadCursor looks for the fallback among the system's predefined
        // cursors.
        if (hNew == NULL)
            hNew = ::LoadCursor(NULL, pszFallback);
        s_cursor.hCursor = hNew;
        s_cursor.nLastId = nID;
        ::SetCursor(hNew);
        if (hOld != NULL)
            ::DestroyCursor(hOld);
        return;
    }
    ::SetCursor(s_cursor.hCursor);
}

BOOL CGXGridCore::UpdateCursor(CPoint pt)
{
    // A forced cursor wins over whatever lies under the point, and the hit test is skipped.
    if (m_nForcedCursor != 0)
    {
        SetGridCursor(m_nForcedCursor, IDC_ARROW);
        return TRUE;
    }
    ROWCOL nRow, nCol;
    int nHit = HitTest(pt, &nRow, &nCol);
    for (const CursorEntry& e : s_cursorTable)
    {
        if (e.nHit != nHit)
            continue;
        // A line the user may not resize shows no sizing cursor. Leaving the loop ends at the
        // plain arrow, as the hit code is not GX_HEADERHIT.
        if ((nHit == GX_VERTLINE && !CanUserResizeCol(nCol)) ||
            (nHit == GX_HORZLINE && !CanUserResizeRow(nRow)))
            break;
        SetGridCursor(e.nResource, e.pszFallback);
        return TRUE;
    }
    if (nHit == GX_HEADERHIT && m_pParam != NULL)
    {
        // Column 0 below the corner gets the row header cursor and row 0 beside it the column
        // header cursor, each under its own selection flag. The corner cell itself gets neither.
        if (nCol == 0 && nRow > 0 && m_pParam->TestSelectionFlags(1))
        {
            SetGridCursor(nRowHeaderCursor, IDC_ARROW);
            return TRUE;
        }
        if (nRow == 0 && nCol > 0 && m_pParam->TestSelectionFlags(2))
        {
            SetGridCursor(nColHeaderCursor, IDC_ARROW);
            return TRUE;
        }
    }
    // The arrow has been set even though the result is FALSE; TRUE is kept for the special
    // cursors.
    SetGridCursor(0);
    return FALSE;
}
