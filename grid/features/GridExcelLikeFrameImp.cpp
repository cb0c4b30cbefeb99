// The Excel-like selection frame.
#include "grid/features/GridExcelLikeFrameImp.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"

// Draws the selection frame by inverting pixels, so drawing the same frame a second time takes it
// away. What is on screen must therefore be erased with exactly the range and kind it was drawn
// with, and UpdateFrame keeps these in the grid with a flag that tells whether the frame is drawn.
// DrawFrame turns a range into client pixels and a clip rectangle, and DrawFramePart builds one
// region from them and inverts it. The component is created once and handed to the grid, which
// owns it.
void CGXGridCore::InstallExcelLikeFrameImp()
{
    if (m_pExcelLikeFrameImp == NULL)
    {
        m_pExcelLikeFrameImp = new CGXGridExcelLikeFrameImp;
        AddOwnedImp(m_pExcelLikeFrameImp);
    }
    InstallUserSelectRangeImp();
}

namespace
{
// The kind picks the handle's corner: bottom right for cells, bottom left for rows, top right for
// columns. A whole table counts as kindCells.
enum
{
    kindCells = 0,
    kindRows = 2,
    kindCols = 7
};

// A rectangle added to (or, with bSubtract, taken from) a region.
void Combine(HRGN hRgn, const CRect& rect, BOOL bSubtract = FALSE)
{
    HRGN hPart = ::CreateRectRgnIndirect(&rect);
    ::CombineRgn(hRgn, hRgn, hPart, bSubtract ? RGN_DIFF : RGN_OR);
    ::DeleteObject(hPart);
}

// The window can show the frame: option on, not hidden, drawing not locked.
BOOL FrameShown(CGXGridCore* g)
{
    // Tests the option and the hidden flag; the update lock and the window's visibility are tested
    // in CanDrawOnScreen.
    return g->GetParam() != NULL && g->GetParam()->m_bExcelLikeFrame && !g->m_nExcelFrameHidden;
}

// A client DC clipped to the grid's drawing rectangle.
struct FrameDC : CClientDC
{
    explicit FrameDC(CGXGridCore* g) : CClientDC(g->GridWnd())
    {
        CRect rect = g->GetDrawingRect();
        IntersectClipRect(&rect);
    }
};

BOOL CanDrawOnScreen(CGXGridCore* g)
{
    CWnd* pWnd = g->GridWnd();
    return !g->IsLockUpdate() && pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsWindowVisible();
}
} // namespace

// All pieces are joined into one region and inverted in one go, since overlapping corners inverted
// piece by piece would cancel out. For r = (10, 10, 50, 30) with all edges visible the frame
// covers x 8 to 51 and y 8 to 31, and the handle for cells x 48 to 52 and y 28 to 32.
void CGXGridExcelLikeFrameImp::DrawFramePart(CGXGridCore* g, CDC* pDC, const CRect& rectIn,
                                             const CRect& rectClip, BOOL bTopVisible, BOOL bLeftVisible,
                                             int nKind, BOOL bHandleOnly)
{
    CRect r = rectIn;
    if (GXLinesRightBottom(g->GetParam()))
        r.OffsetRect(-1, -1);
    HRGN hFrame = ::CreateRectRgn(0, 0, 0, 0);
    // Where the top or left edge is out of view, the edges that meet it start at the range's own
    // side instead of 2 pixels outside it.
    int xLeft = bLeftVisible ? r.left - 2 : r.left, yTop = bTopVisible ? r.top - 2 : r.top;
    if (bTopVisible)
        Combine(hFrame, CRect(xLeft, r.top - 2, r.right + 2, r.top + 1));
    Combine(hFrame, CRect(xLeft, r.bottom - 1, r.right + 2, r.bottom + 2));
    if (bLeftVisible)
        Combine(hFrame, CRect(r.left - 2, yTop, r.left + 1, r.bottom + 2));
    Combine(hFrame, CRect(r.right - 1, yTop, r.right + 2, r.bottom + 2));
    // The handle: a square of 5 by 5 pixels centred on its corner.
    CPoint ptHandle = nKind == kindRows   ? CPoint(r.left, r.bottom)
                      : nKind == kindCols ? CPoint(r.right, r.top)
                                          : CPoint(r.right, r.bottom);
    // Joined with the frame for a full drawing; with bHandleOnly the frame is cut out, so only the
    // handle's pixels beside the frame lines are inverted.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    Combine(hRgn, CRect(ptHandle.x - 2, ptHandle.y - 2, ptHandle.x + 3, ptHandle.y + 3));
    ::CombineRgn(hRgn, hRgn, hFrame, bHandleOnly ? RGN_DIFF : RGN_OR);
    // An empty clip rectangle means no clipping, not that nothing is drawn.
    if (!rectClip.IsRectEmpty())
    {
        HRGN hClip = ::CreateRectRgnIndirect(&rectClip);
        ::CombineRgn(hRgn, hRgn, hClip, RGN_AND);
        ::DeleteObject(hClip);
    }
    ::InvertRgn(pDC->GetSafeHdc(), hRgn);
    ::DeleteObject(hRgn);
    ::DeleteObject(hFrame);
}

void CGXGridExcelLikeFrameImp::DrawFrame(CGXGridCore* g, CDC* pDC, const CGXCellRange& range, int nKind,
                                         BOOL bHandleOnly)
{
    if (pDC == NULL || g->IsPrinting() || !range.IsValid())
        return;
    CRect rect = g->CalcRangeClientRect(range);
    if (rect.IsRectEmpty())
        return;
    ROWCOL nFrozenRows = g->GetFrozenRows(), nFrozenCols = g->GetFrozenCols();
    // With 2 frozen rows and top row 10, a range starting at row 5 has its top edge scrolled away,
    // while one starting at row 2 or row 12 shows it.
    BOOL bTop = range.top <= nFrozenRows || range.top >= g->GetTopRow();
    BOOL bLeft = range.left <= nFrozenCols || range.left >= g->GetLeftCol();
    // A range of the scrolling pane keeps off the fixed rows and columns: what it draws there
    // would not move when the pane scrolls.
    CRect rectClip = g->GetDrawingRect();
    if (range.top > nFrozenRows)
        rectClip.top += g->SumRowHeights(0, nFrozenRows);
    if (range.left > nFrozenCols)
        rectClip.left += g->SumColWidths(0, nFrozenCols);
    g->DrawFramePart(pDC, rect, rectClip, bTop, bLeft, nKind, bHandleOnly);
}

void CGXGridExcelLikeFrameImp::UpdateFrame(CGXGridCore* g, CDC* pDC, BOOL bErase, const CGXCellRange* pRange)
{
    // While the frame is hidden or switched off, the stored state stays untouched too.
    if (!FrameShown(g))
        return;
    if (bErase && pDC != NULL && g->m_bExcelFrameDrawn)
        g->DrawExcelFrame(pDC, g->m_rangeExcelFrame, g->m_nExcelFrameKind, FALSE);
    // Dropped even without a DC: the frame then counts as gone, and no later call inverts its
    // pixels.
    if (bErase)
        g->m_bExcelFrameDrawn = FALSE;
    if (pRange == NULL || !pRange->IsValid())
        return;
    CGXCellRange range = *pRange;
    int nKind = kindCells;
    // Row 0 stands for whole columns, column 0 for whole rows, both for the table. ExpandToCells
    // then needs the real limits: with no header rows and 100 rows, columns 3 to 4 become rows 1
    // to 100 of these columns.
    if ((range.top == 0 && range.left == 0) || range.IsTable())
        range.SetTable();
    else if (range.top == 0 || range.IsCols())
        range.SetCols(range.left, range.right), nKind = kindCols;
    else if (range.left == 0 || range.IsRows())
        range.SetRows(range.top, range.bottom), nKind = kindRows;
    range.ExpandToCells(g->GetHeaderRows() + 1, g->GetHeaderCols() + 1, g->GetRowCount(), g->GetColCount());
    // A frame still on screen goes before another takes its place.
    if (g->m_bExcelFrameDrawn && pDC != NULL)
        g->DrawExcelFrame(pDC, g->m_rangeExcelFrame, g->m_nExcelFrameKind, FALSE);
    g->m_bExcelFrameDrawn = FALSE;
    g->m_rangeExcelFrame = range;
    g->m_nExcelFrameKind = nKind;
    if (pDC != NULL)
    {
        g->DrawExcelFrame(pDC, range, nKind, FALSE);
        g->m_bExcelFrameDrawn = TRUE;
    }
}

void CGXGridExcelLikeFrameImp::RedrawFrameHandle(CGXGridCore* g)
{
    // Inverts the handle alone, so a second call undoes the first.
    if (g->m_nExcelFrameKind == kindCells || !g->m_bExcelFrameDrawn || !CanDrawOnScreen(g))
        return;
    FrameDC dc(g);
    g->DrawExcelFrame(&dc, g->m_rangeExcelFrame, g->m_nExcelFrameKind, TRUE);
}

BOOL CGXGridExcelLikeFrameImp::ShowFrame(CGXGridCore* g, BOOL nState, BOOL bCreateHint)
{
    BOOL nOld = g->m_nExcelFrameHidden;
    // Compared as yes or no, so a change from one nonzero state to another draws nothing but is
    // still stored.
    if (g->GetParam() == NULL || !g->GetParam()->m_bExcelLikeFrame || (nState != 0) == (nOld != 0))
    {
        g->m_nExcelFrameHidden = nState;
        return nOld;
    }
    if (CanDrawOnScreen(g))
    {
        FrameDC dc(g);
        // UpdateFrame does nothing while this flag is set, so it is cleared for the drawing or
        // erasing and gets its new value afterwards.
        g->m_nExcelFrameHidden = FALSE;
        CGXRangeList& list = g->GetParam()->m_SelectedRanges;
        if (nState == 0)
            g->UpdateExcelFrame(&dc, TRUE, list.IsEmpty() ? NULL : list.GetTail());
        else
            g->UpdateExcelFrame(&dc, TRUE, NULL);
    }
    else if (nState != 0)
        g->m_bExcelFrameDrawn = FALSE;
    g->m_nExcelFrameHidden = nState;
    if (bCreateHint && g->IsHintsEnabled())
        g->m_pUpdateHintImp->HintExcelFrame(g, nState == 0);
    return nOld;
}
