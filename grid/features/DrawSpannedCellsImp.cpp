// Drawing of spanned cells inside the engine's paint pass.
#include "grid/features/DrawSpannedCellsImp.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridCore.h"
#include "ClipRectScope.h"
#include <algorithm>

// Draws merged, floated and covered cells as single cells during painting, in three steps that
// build on each other. PrepareSpans brings the merges and floats of the visible panes up to date.
// MarkSpannedCell then finds the span at a visible cell and writes its style and flags into the
// drawing context for the visible cells it takes in. DrawSpannedCell reads those marks back, draws
// the span at its first marked cell and reports the others as handled. The context carries the
// marks from one step to the next, so marking has to come before drawing.
void CGXGridCore::InstallDrawSpannedCellsImp()
{
    if (m_pDrawSpannedCellsImp != NULL)
        return;
    m_pDrawSpannedCellsImp = new CGXDrawSpannedCellsImp;
    AddOwnedImp(m_pDrawSpannedCellsImp);
}

namespace
{
// The four panes of the grid (frozen and scrolling rows by frozen and scrolling columns) as
// row and column intervals.
struct Panes
{
    // Index 0 is the frozen part and index 1 the scrolling part; both ends are inclusive, and a
    // first above its last means an empty part.
    ROWCOL rowFirst[2], rowLast[2], colFirst[2], colLast[2];

    template <class F> void ForEach(const CGXCellRange& range, F f) const
    {
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++)
            {
                CGXCellRange part;
                // With frozen rows 0..1 and scrolling rows 10..20, a range of rows 0..12 is handed
                // on as 0..1 and 10..12. Rows 2..9 are scrolled out of view and are left out.
                if (rowFirst[r] <= rowLast[r] && colFirst[c] <= colLast[c] &&
                    part.Intersect(range, CGXCellRange(rowFirst[r], colFirst[c], rowLast[r], colLast[c])))
                    f(part);
            }
    }
};

// TRUE for the current cell while its control edits.
BOOL IsActiveCurrentCell(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    if (!pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    // Being the current cell is not enough: the control registered for the cell's style must be
    // active as well.
    CGXControl* pControl = pGrid->GetRegisteredControl(pGrid->LookupStyleRowCol(nRow, nCol).GetControl());
    return pControl != NULL && pControl->IsActive();
}
} // namespace

BOOL CGXDrawSpannedCellsImp::PrepareSpans(CGXGridCore* pGrid, const CGXCellRange& rangeIn,
                                          ROWCOL nLastFrozenRow, ROWCOL nLastFrozenCol, ROWCOL nFirstRow,
                                          ROWCOL nFirstCol, ROWCOL nLastRow, ROWCOL nLastCol, BOOL bKeepLock,
                                          CGXCellRange* pChanged, BOOL bUseCache)
{
    CGXCellRange range = rangeIn;
    range.ExpandToCells(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
    Panes panes = {{0, nFirstRow}, {nLastFrozenRow, nLastRow}, {0, nFirstCol}, {nLastFrozenCol, nLastCol}};
    // Merges first: floats cannot cross merged cells.
    BOOL bChanged = FALSE;
    // The results are gathered with |=, which doesn't short-circuit, so the remaining parts are
    // still recalculated after one has reported a change.
    panes.ForEach(range, [&](const CGXCellRange& part) {
        bChanged |= pGrid->RecalcMergedCells(part, bKeepLock, pChanged, bUseCache);
    });
    panes.ForEach(range, [&](const CGXCellRange& part) {
        bChanged |= pGrid->RecalcFloatedCells(part, bKeepLock, pChanged, bUseCache);
    });
    return bChanged;
}

BOOL CGXDrawSpannedCellsImp::MarkSpannedCell(CGXGridCore* pGrid, CGXDrawingContext& ctx, ROWCOL i, ROWCOL j)
{
    // 1.
    ROWCOL nRow = ctx.m_anRowId[i], nCol = ctx.m_anColId[j];
    CGXCellRange span;
    // Covered cells take precedence, then merges, then floats. The exceptions for an active
    // current cell apply only to the last two.
    BOOL bCovered = pGrid->GetCoveredCellsRowCol(nRow, nCol, span) != NULL;
    BOOL bCurrentActive = IsActiveCurrentCell(pGrid, nRow, nCol);
    if (!bCovered)
    {
        // An active current cell keeps its own rectangle unless it starts the span.
        BOOL bFound = FALSE;
        if (pGrid->GetMergedRangeAt(nRow, nCol, span, -1) != NULL)
            bFound = !bCurrentActive || (span.top == nRow && span.left == nCol);
        // Also reached when a merge was found but turned down for the active current cell; span is
        // then filled again by the float lookup.
        if (!bFound && pGrid->GetFloatedRangeAt(nRow, nCol, span) != NULL)
            bFound = !bCurrentActive || span.left == nCol;
        // Nothing has been written to the context yet, so an ordinary cell keeps its style and
        // flags as they were.
        if (!bFound)
            return FALSE;
    }
    // 2.
    const CGXStyle* pStyle = &pGrid->LookupStyleRowCol(span.top, span.left);
    ctx.Style(i, j) = pStyle;
    // 3. - 4. The drawn cells of the span: every later visible cell inside it.
    BOOL bMirrored = pGrid->GetParam()->m_bMirroredLayout;
    BOOL bLastSides = GXLinesRightBottom(pGrid->GetParam());
    // Lines belong to one outer column and one outer row of the span, which keeps its inside free
    // of them. For rows 2..3 and columns 4..6 without bLastSides, those are column 4 and row 2.
    ROWCOL nLineCol = bLastSides ? span.right : span.left, nLineRow = bLastSides ? span.bottom : span.top;
    int nSideV = bMirrored ? CGXStyle::sideRight : CGXStyle::sideLeft;
    int nSideH = bMirrored ? CGXStyle::sideBottom : CGXStyle::sideTop;
    WORD wSideV = bMirrored ? gxBorderRight : gxBorderLeft, wSideH = bMirrored ? gxBorderBottom : gxBorderTop;
    BOOL bFirst = TRUE;
    for (ROWCOL i2 = i; i2 < ctx.m_nRows; i2++)
    {
        ROWCOL r = ctx.m_anRowId[i2];
        if (r < span.top || r > span.bottom)
            continue;
        for (ROWCOL j2 = 0; j2 < ctx.m_nCols; j2++)
        {
            ROWCOL c = ctx.m_anColId[j2];
            // Cells before (i, j) in the same row are passed over, and so are cells already marked
            // as covered, so the marks of an earlier span are not overwritten.
            if (c < span.left || c > span.right || (i2 == i && j2 < j) || (ctx.Flags(i2, j2) & gxCovered))
                continue;
            // An active current cell inside a merge or float keeps its own rectangle.
            if (!bCovered && !(r == nRow && c == nCol) && IsActiveCurrentCell(pGrid, r, c))
                continue;
            WORD wFlags = gxCovered;
            if (bCovered)
                wFlags |= spanCovered;
            // Only the first marked cell goes without spanInner. DrawSpannedCell relies on this to
            // draw the span once.
            if (!bFirst)
                wFlags |= spanInner;
            bFirst = FALSE;
            // A border in the span's style takes the place of the plain grid line on that side;
            // the two flags are never set together here.
            if (c == nLineCol)
                wFlags |= pStyle->HasBorder(nSideV) ? wSideV : (WORD)gxVertLine;
            if (r == nLineRow)
                wFlags |= pStyle->HasBorder(nSideH) ? wSideH : (WORD)gxHorzLine;
            // The engine's lines stand at the cells' left and top edges; a span ending at the
            // frozen boundary keeps the boundary's line.
            if (c == span.right && c == ctx.m_nFrozenCols && c > ctx.m_nHeaderCols &&
                !pStyle->HasBorder(CGXStyle::sideRight))
                wFlags |= gxFrozenColLine;
            // The comparison with the header rows leaves the flag out when no rows beyond the
            // headers are frozen.
            if (r == span.bottom && r == ctx.m_nFrozenRows && r > ctx.m_nHeaderRows &&
                !pStyle->HasBorder(CGXStyle::sideBottom))
                wFlags |= gxFrozenRowLine;
            ctx.Flags(i2, j2) = wFlags;
            ctx.Style(i2, j2) = pStyle;
        }
    }
    // 5.
    if (!pGrid->m_pParam->m_bTransparentBackground)
        ctx.Flags(i, j) |= gxBackground;
    return TRUE;
}

BOOL CGXDrawSpannedCellsImp::DrawSpannedCell(CGXGridCore* pGrid, CGXDrawingContext& ctx, ROWCOL i, ROWCOL j)
{
    const CGXStyle* pStyle = ctx.Style(i, j);
    WORD wFlags = ctx.Flags(i, j);
    if (pStyle == NULL || !(wFlags & gxCovered))
        return FALSE;
    // TRUE tells the caller that the cell is dealt with: the span was drawn from its first marked
    // cell. FALSE means that nothing was drawn here.
    if (wFlags & spanInner)
        return TRUE;
    ROWCOL nRow = ctx.m_anRowId[i], nCol = ctx.m_anColId[j];
    CGXCellRange span;
    // The context keeps only style and flags for a cell, so the extent of the span has to be
    // looked up again.
    if (!pGrid->GetCellSpanRange(nRow, nCol, span))
        return FALSE;
    CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
    CDC* pDC = ctx.m_pDC;
    // Each visible pane part of the span is drawn, clipped to the part, with the rectangle of the
    // whole span, so the parts join into one cell.
    auto visible = [](const std::vector<ROWCOL>& anIds, ROWCOL nCount, ROWCOL nFirst, ROWCOL nLast,
                      ROWCOL nFrom) {
        std::vector<ROWCOL> parts; // client indices grouped by consecutive ids
        for (ROWCOL k = nFrom; k < nCount; k++)
            if (anIds[k] >= nFirst && anIds[k] <= nLast)
                parts.push_back(k);
        return parts;
    };
    std::vector<ROWCOL> rows = visible(ctx.m_anRowId, ctx.m_nRows, span.top, span.bottom, i);
    // Columns are searched from 0 and not from j, so that visible columns of the span to the left
    // of the marking cell are included.
    std::vector<ROWCOL> cols = visible(ctx.m_anColId, ctx.m_nCols, span.left, span.right, 0);
    auto runs = [&](const std::vector<ROWCOL>& v, const std::vector<ROWCOL>& anIds) {
        std::vector<std::pair<ROWCOL, ROWCOL>> out; // runs of adjacent client indices with consecutive ids
        for (size_t k = 0; k < v.size(); k++)
            if (!out.empty() && v[k] == out.back().second + 1 && anIds[v[k]] > anIds[out.back().second])
                out.back().second = v[k];
            else
                out.push_back({v[k], v[k]});
        return out;
    };
    BOOL bCurrentInSpan =
        pGrid->m_bCurrentCellValid && span.ContainsCell(pGrid->m_nCurrentRow, pGrid->m_nCurrentCol);
    for (auto rowRun : runs(rows, ctx.m_anRowId))
        for (auto colRun : runs(cols, ctx.m_anColId))
        {
            CRect part(ctx.m_anColLeft[colRun.first], ctx.m_anRowTop[rowRun.first],
                       ctx.m_anColLeft[colRun.second] + ctx.m_anColWidth[colRun.second],
                       ctx.m_anRowTop[rowRun.second] + ctx.m_anRowHeight[rowRun.second]);
            // Rows or columns of zero size leave nothing to paint.
            if (part.IsRectEmpty())
                continue;
            ROWCOL nTop = ctx.m_anRowId[rowRun.first], nBottom = ctx.m_anRowId[rowRun.second];
            ROWCOL nLeft = ctx.m_anColId[colRun.first], nRight = ctx.m_anColId[colRun.second];
            CRect rect = part;
            // The rectangle grows by the rows and columns of the span beyond this part. If a span
            // of rows 5..9 shows from row 7 at y = 0 and rows are 20 high, rows 5 and 6 move
            // rect.top to -40. Text and borders are thus laid out for the full span, however far
            // it is scrolled.
            if (nTop > span.top)
                rect.top -= pGrid->SumRowHeights(span.top, nTop - 1);
            if (nBottom < span.bottom)
                rect.bottom += pGrid->SumRowHeights(nBottom + 1, span.bottom);
            if (nLeft > span.left)
                rect.left -= pGrid->SumColWidths(span.left, nLeft - 1);
            if (nRight < span.right)
                rect.right += pGrid->SumColWidths(nRight + 1, span.right);
            CRect clip;
            // Drawing is held to the part of the span that also lies in the area being painted,
            // since rect may reach far outside both.
            clip.IntersectRect(part, ctx.m_rectClip);
            {
                CClipRectScope clipped(pDC, clip);
                {
                    // These two scopes end before the borders are drawn, so the background and
                    // span settings apply to DrawCell alone.
                    CGXValueScope<BOOL> pending(pGrid->m_bBackgroundPending, (wFlags & gxBackground) != 0);
                    CGXFlagScope drawingSpan(pGrid->m_bDrawingSpan);
                    // A current cell inside the span draws it, so that its control can edit over it.
                    if (bCurrentInSpan)
                        pGrid->DrawCell(pDC, pGrid->m_nCurrentRow, pGrid->m_nCurrentCol, rect, *pStyle);
                    else
                        pGrid->DrawCell(pDC, span.top, span.left, rect, *pStyle);
                }
                // Uses the rectangle of the whole span, so the border of an edge that is scrolled
                // away falls outside the clip and does not appear at the cut.
                pGrid->DrawStyleBorders(pDC, rect, *pStyle);
            }
            // The empty test lets the first part that qualifies set the marker; later parts leave
            // it alone. An active control gets no marker from here.
            if (bCurrentInSpan && pControl != NULL && !pControl->IsActive() &&
                ctx.m_rectCurrentCell.IsRectEmpty())
            {
                // The marker of the current cell goes around the whole span.
                ctx.m_pCurrentControl = pControl;
                pGrid->SubtractBorders(ctx.m_rectCurrentCell, rect, *pStyle, TRUE);
            }
        }
    return TRUE;
}
