// Floating cells: spans computed from the width of a cell's text and its empty neighbours.
#include "grid/features/GridFloatCellsImp.h"
#include "grid/core/Control.h"
#include "grid/core/GridCore.h"
#include "grid/core/FlagScope.h"
#include "grid/features/CalcSizeImp.h"
#include "grid/features/DelayedRangePool.h"
#include "grid/features/DelayedRangePoolImp.h"
#include "grid/features/DrawSpannedCellsImp.h"
#include "grid/features/SpanCellPool.h"
#include "grid/features/SpanCellPoolImp.h"
#include <algorithm>
#include <optional>

// Works out how far a cell's text runs to the right over empty neighbours and keeps the result as
// one-row spans in pools held by the grid's parameter object. In mode 1, InvalidateFloatedCells
// only notes cells as pending and RecalcFloatedCells evaluates them later; in mode 2 it evaluates
// the whole range passed to it. Both paths go through EvalFloatsAround to CalcFloatSpan, which
// measures the text and has UpdateFloatedSpanAt store and redraw the span. SetFloatingMode makes
// the pools with the pool components found in the application data, so those have to be installed
// before a mode is switched on.
void CGXGridCore::InstallFloatCellsImp()
{
    if (m_pFloatCellsImp == NULL)
    {
        m_pFloatCellsImp = new CGXGridFloatCellsImp;
        AddOwnedImp(m_pFloatCellsImp);
    }
    GXInstallSpanCellPoolImp();
    GXInstallDelayedRangePoolImp();
    InstallCalcSizeImp();
    InstallDrawSpannedCellsImp();
}

WORD CGXGridFloatCellsImp::ActiveMode(CGXGridCore* pGrid)
{
    WORD nMode = pGrid->GetFloatingMode();
    return nMode <= 2 ? nMode : 0;
}

CGXSpanCellPool* CGXGridFloatCellsImp::SpanPool(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return NULL;
    // The printout's pool is used only while printing and if there is one; otherwise the screen's
    // pool serves, which is NULL in mode 0. Callers have to test the result.
    CObject* pPool = pGrid->IsPrinting() && pParam->m_pPrintFloatCellsPool != NULL
                         ? pParam->m_pPrintFloatCellsPool
                         : pParam->m_pFloatCellsPool;
    return (CGXSpanCellPool*)pPool;
}

CGXDelayedRangePool* CGXGridFloatCellsImp::DelayedPool(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == NULL)
        return NULL;
    CObject* pPool = pGrid->IsPrinting() && pParam->m_pPrintDelayedFloatCellsPool != NULL
                         ? pParam->m_pPrintDelayedFloatCellsPool
                         : pParam->m_pDelayedFloatCellsPool;
    return (CGXDelayedRangePool*)pPool;
}

void CGXGridFloatCellsImp::SetFloatingMode(CGXGridCore* pGrid, WORD nMode, BOOL bRedraw)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Only modes 0 to 2 have pools; any other leaves the grid as it is.
    if (pParam == NULL || nMode > 2)
        return;
    // Setting the mode already in force keeps the pools and their spans; only the redraw below can
    // still happen.
    if (nMode != pParam->m_wFloatCellsMode)
    {
        delete pParam->m_pFloatCellsPool;
        delete pParam->m_pDelayedFloatCellsPool;
        // Cleared before the new pools are made, because a mode or a missing pool component may
        // leave either one unset, and the lookups take NULL as "no floats".
        pParam->m_pFloatCellsPool = pParam->m_pDelayedFloatCellsPool = NULL;
        pParam->m_wFloatCellsMode = nMode;
        CGXAppData* pAppData = GXGetAppData();
        if ((nMode == 1 || nMode == 2) && pAppData->m_pSpanCellPoolImp != NULL)
            pParam->m_pFloatCellsPool = pAppData->m_pSpanCellPoolImp->CreatePool();
        if (nMode == 1 && pAppData->m_pDelayedRangePoolImp != NULL)
        {
            pParam->m_pDelayedFloatCellsPool = pAppData->m_pDelayedRangePoolImp->CreatePool();
            // The new span pool starts without spans, so the whole table is marked pending, with
            // -1 for no column limit. This works only after m_wFloatCellsMode has been set, since
            // InvalidateFloatedCells returns unless mode 1 is in force.
            InvalidateFloatedCells(pGrid, CGXCellRange().SetTable(), (ROWCOL)-1);
        }
    }
    if (bRedraw)
        pGrid->RedrawAll(GX_UPDATENOW);
}

BOOL CGXGridFloatCellsImp::ClipToDataCells(CGXGridCore* pGrid, const CGXCellRange& range,
                                           CGXCellRange& clipped)
{
    ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    CGXCellRange data(pGrid->GetHeaderRows() + 1, pGrid->GetHeaderCols() + 1, nRows, nCols);
    // There may be no data cells at all: with 2 header rows and a row count of 2, data.top is 3
    // and the function returns FALSE.
    if (nRows == 0 || nCols == 0 || data.top > nRows || data.left > nCols)
        return FALSE;
    // Works on a copy, as the caller's range is const. The expansion gives a whole-table range,
    // such as SetFloatingMode passes, real cell coordinates to intersect with.
    CGXCellRange cells = range;
    cells.ExpandToCells(0, 0, nRows, nCols);
    return clipped.Intersect(cells, data);
}

void CGXGridFloatCellsImp::InvalidateFloatedCells(CGXGridCore* pGrid, const CGXCellRange& range,
                                                  ROWCOL nColLimit)
{
    if (ActiveMode(pGrid) != 1)
        return;
    CGXCellRange clipped;
    if (!ClipToDataCells(pGrid, range, clipped))
        return;
    CGXGridParam* pParam = pGrid->GetParam();
    // While the grid prints, the screen's pool is left out and only the printout's pool takes the
    // range. Outside printing both take it, as far as they exist.
    for (CObject* pObject : {pGrid->IsPrinting() ? NULL : pParam->m_pDelayedFloatCellsPool,
                             pParam->m_pPrintDelayedFloatCellsPool})
    {
        CGXDelayedRangePool* pPool = (CGXDelayedRangePool*)pObject;
        if (pPool == NULL)
            continue;
        pPool->AddRange(clipped);
        // Clamped after the range is added, so that the limit applies to the new entry too.
        if (nColLimit != (ROWCOL)-1)
            pPool->ClampCols(nColLimit);
    }
}

BOOL CGXGridFloatCellsImp::RecalcFloatedCells(CGXGridCore* pGrid, const CGXCellRange& range, BOOL bKeepLock,
                                              CGXCellRange* pChanged, BOOL bUseCache)
{
    // Returns before the delayed pool is asked for its cells, so what is pending in mode 1 stays
    // pending until evaluation is allowed again.
    if (pGrid->m_bFloatEvalSuspended)
        return FALSE;
    switch (ActiveMode(pGrid))
    {
    case 1:
        return EvalDelayedFloats(pGrid, range, bKeepLock, pChanged, bUseCache);
    case 2:
        return EvalFloatsInRange(pGrid, range, bKeepLock, pChanged, bUseCache);
    default:
        return FALSE;
    }
}

CGXCellRange* CGXGridFloatCellsImp::GetFloatedRangeAt(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                      CGXCellRange& range)
{
    CGXSpanCellPool* pPool = SpanPool(pGrid);
    if (pPool == NULL || nRow >= CGXSpanCellPool::spanLimit || nCol >= CGXSpanCellPool::spanLimit)
        return NULL;
    // The range is overwritten with the single cell before the lookup, so callers must go by the
    // returned pointer and not by the contents of range.
    range.SetCells(nRow, nCol, nRow, nCol);
    return pPool->LookupSpan(nRow, nCol, range) ? &range : NULL;
}

BOOL CGXGridFloatCellsImp::IsFloatCandidate(CGXGridCore*, const CGXStyle& style, BOOL bSource)
{
    if (!bSource)
        return style.GetValue().IsEmpty();
    if (style.GetValue().IsEmpty())
        return FALSE;
    // Rotated text never floats.
    if (style.GetInclude(CGXStyle::ibFont))
    {
        CGXFont font;
        style.GetFont(font);
        if (font.GetIncludeOrientation() && font.GetOrientation() != 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CGXGridFloatCellsImp::CheckFloatCell(CGXGridCore* pGrid, CGXControl* pControl, ROWCOL nRow, ROWCOL nCol,
                                          const CGXStyle& style, BOOL bSource)
{
    CGXCellRange span;
    // Covered and merged cells already have a span of their own, so they can neither float nor be
    // flooded.
    if (ActiveMode(pGrid) == 0 || pControl == NULL ||
        pGrid->GetCoveredCellsRowCol(nRow, nCol, span) != NULL ||
        pGrid->GetMergedRangeAt(nRow, nCol, span, -1) != NULL)
        return FALSE;
    // A source must have the float attribute set in its style, a neighbour the flood attribute.
    // The first column after the frozen ones is never flooded: with 2 frozen columns, column 3
    // refuses, and a float from column 1 or 2 ends at column 2 at the latest.
    if (bSource)
    {
        if (!style.GetInclude(CGXStyle::ibFloatCell) || !style.GetFloatCell())
            return FALSE;
    }
    else if (!style.GetInclude(CGXStyle::ibFloodCell) || !style.GetFloodCell() ||
             nCol == pGrid->GetFrozenCols() + 1)
        return FALSE;
    return pControl->CanFloatCell(nRow, nCol, style, bSource);
}

const CGXStyle& CGXGridFloatCellsImp::PassStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL bUseCache)
{
    BOOL bCurrent = pGrid->IsCurrentCell(nRow, nCol);
    // The current cell always takes the other path, because its value may have to be replaced and
    // that needs a style that can be written to. Both callers finish with one returned reference
    // before they ask for the next.
    if (bUseCache && !bCurrent)
        return pGrid->LookupStyleRowCol(nRow, nCol);
    CGXStyle& style = pGrid->m_floatRowCache.Lookup(pGrid, nRow, nCol);
    if (bCurrent)
    {
        // The text being typed counts, not the stored one.
        CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
        CString strText;
        // If the control is not active or cannot supply its text, the value already in the style
        // stands.
        if (pControl != NULL && pControl->IsActive() && pControl->GetCurrentText(strText))
            style.SetValue(strText);
    }
    return style;
}

BOOL CGXGridFloatCellsImp::CalcFloatSpan(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CGXCellRange* pChanged,
                                         BOOL bUseCache)
{
    // 1.
    CGXCellRange old;
    // A cell inside a float is settled from the float's source: for column 5 in a span over 3 to
    // 6, nStart becomes 3 and nOldRight 6. Without a span both stay at nCol.
    ROWCOL nStart = nCol, nOldRight = nCol;
    if (GetFloatedRangeAt(pGrid, nRow, nCol, old) != NULL)
    {
        nStart = old.left;
        nOldRight = old.right;
    }
    // 2. - 3.
    const CGXStyle& style = PassStyle(pGrid, nRow, nStart, bUseCache);
    CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
    ROWCOL n = 0;
    // If the source no longer qualifies, n stays 0 and the span shrinks to the cell itself, which
    // UpdateFloatedSpanAt takes as removal. A missing device context gives width 0 and the same
    // result.
    if (CheckFloatCell(pGrid, pControl, nRow, nStart, style, TRUE))
    {
        CDC* pDC = pGrid->AcquireGridDC();
        int w = pDC != NULL
                    ? pControl->CalcSize(pDC, nRow, nStart, style, &pGrid->GetDefaultBaseStyle(), FALSE).cx
                    : 0;
        ROWCOL nColCount = pGrid->GetColCount();
        // With a text width of 150 and columns of 60, 150 leaves 90 after the first column and 30
        // after the second, which fits the third: n is 2 and the span covers three columns. The
        // last column ends the run, as does a neighbour that refuses, even if text is left over.
        while (nStart + n < nColCount)
        {
            int nWidth = pGrid->GetColWidth(nStart + n);
            if (w <= nWidth)
                break;
            const CGXStyle& target = PassStyle(pGrid, nRow, nStart + n + 1, bUseCache);
            if (!CheckFloatCell(pGrid, pGrid->GetRegisteredControl(target.GetControl()), nRow, nStart + n + 1,
                                target, FALSE))
                break;
            w -= nWidth;
            n++;
        }
    }
    // 4. - 5.
    if (nStart + n == nOldRight)
        return FALSE;
    if (!UpdateFloatedSpanAt(pGrid, nRow, nStart, nRow, nStart + n, GX_INVALIDATE))
        return FALSE;
    if (pChanged != NULL)
    {
        // Reaches to the farther of the old and new right edges, since cells that a shrinking
        // float gives up have changed too. The ranges add up over a pass, so the caller should
        // start with an invalid range unless it wants to extend one.
        CGXCellRange cells(nRow, nStart, nRow, std::max(nOldRight, nStart + n));
        if (pChanged->IsValid())
            pChanged->Union(*pChanged, cells);
        else
            *pChanged = cells;
    }
    return TRUE;
}

BOOL CGXGridFloatCellsImp::EvalFloatsAround(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                            CGXCellRange* pChanged, BOOL bUseCache)
{
    ROWCOL nHeaderCols = pGrid->GetHeaderCols();
    if (ActiveMode(pGrid) == 0 || nRow <= pGrid->GetHeaderRows() || nCol <= nHeaderCols)
        return FALSE;
    const CGXStyle& style = PassStyle(pGrid, nRow, nCol, bUseCache);
    BOOL bSource =
        CheckFloatCell(pGrid, pGrid->GetRegisteredControl(style.GetControl()), nRow, nCol, style, TRUE);
    CGXCellRange left;
    // The cell to the left may itself lie inside a float, whose first cell is then the one to
    // settle. nCol is above the header columns here, so nCol - 1 cannot wrap.
    ROWCOL nPrev = GetFloatedRangeAt(pGrid, nRow, nCol - 1, left) != NULL ? left.left : nCol - 1;
    BOOL bPrev = nPrev > nHeaderCols;
    BOOL bChanged = FALSE;
    // A source is settled after the float on its left has given it up, an empty cell before.
    if (bSource)
    {
        // Say a float covers 2 to 5 and column 4 gets text. Column 2 must shrink to 2 to 3 first;
        // otherwise CalcFloatSpan for column 4 would still find the old span, start from column 2
        // and never measure column 4.
        if (bPrev)
            bChanged |= CalcFloatSpan(pGrid, nRow, nPrev, pChanged, bUseCache);
        bChanged |= CalcFloatSpan(pGrid, nRow, nCol, pChanged, bUseCache);
    }
    else
    {
        // An emptied cell drops its own old span first, so that the float from the left can then
        // run over it without meeting a span still stored there.
        bChanged |= CalcFloatSpan(pGrid, nRow, nCol, pChanged, bUseCache);
        if (bPrev)
            bChanged |= CalcFloatSpan(pGrid, nRow, nPrev, pChanged, bUseCache);
    }
    return bChanged;
}

template <class F> BOOL CGXGridFloatCellsImp::RunPass(CGXGridCore* pGrid, BOOL bKeepLock, F eval)
{
    // The grid's device context that the pass measured with goes, after the redraw lock.
    struct ReleaseDC
    {
        CGXGridCore* pGrid;
        ~ReleaseDC()
        {
            pGrid->ReleaseGridDC();
        }
    } releaseDC{pGrid};
    // Optional, so that the flag is touched only when the caller does not want to handle the lock
    // itself. While it is set, RedrawFloatedSpanAt skips the repaint, and the caller learns of
    // changes through pChanged.
    std::optional<CGXFlagScope> redrawLock;
    if (!bKeepLock)
        redrawLock.emplace(pGrid->GetParam()->m_bRedrawLocked);
    return eval();
}

BOOL CGXGridFloatCellsImp::EvalFloatsInRange(CGXGridCore* pGrid, const CGXCellRange& range, BOOL bKeepLock,
                                             CGXCellRange* pChanged, BOOL bUseCache)
{
    CGXCellRange cells;
    if (ActiveMode(pGrid) == 0 || !ClipToDataCells(pGrid, range, cells))
        return FALSE;
    return RunPass(pGrid, bKeepLock, [&]() {
        BOOL bChanged = FALSE;
        for (ROWCOL nRow = cells.top; nRow <= cells.bottom; nRow++)
        {
            if (pGrid->IsRowHidden(nRow))
                continue;
            SpanRowCache::Walk walk(pGrid->m_floatRowCache, pGrid, cells.left);
            // The neighbours examined may lie outside the range on both sides, so pChanged can end
            // up wider than the range asked for.
            for (ROWCOL nCol = cells.left; nCol <= cells.right; nCol++)
                if (!pGrid->IsColHidden(nCol))
                    bChanged |= EvalFloatsAround(pGrid, nRow, nCol, pChanged, bUseCache);
        }
        return bChanged;
    });
}

BOOL CGXGridFloatCellsImp::EvalDelayedFloats(CGXGridCore* pGrid, const CGXCellRange& range, BOOL bKeepLock,
                                             CGXCellRange* pChanged, BOOL bUseCache)
{
    CGXDelayedRangePool* pPool = DelayedPool(pGrid);
    CGXCellRange cells;
    if (ActiveMode(pGrid) == 0 || pPool == NULL || !ClipToDataCells(pGrid, range, cells))
        return FALSE;
    CDWordArray awFirst, awLast;
    // Fills one entry per row counted from cells.top: with top 5, index 2 is row 7. A first column
    // of 0xFFFFFFFF marks a row with nothing pending.
    if (!pPool->GetPendingCells(cells, awFirst, awLast))
        return FALSE;
    ROWCOL nColCount = pGrid->GetColCount();
    return RunPass(pGrid, bKeepLock, [&]() {
        BOOL bChanged = FALSE;
        for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
        {
            ROWCOL nRow = cells.top + (ROWCOL)i;
            // Rows handed out count as evaluated: their whole pending run is done, also the
            // part outside the range asked for.
            ROWCOL nFirst = std::max<ROWCOL>(awFirst[i], pGrid->GetHeaderCols() + 1);
            // A pending run may reach past the grid's edges: 0 to 0xFFFFFFFF in a grid with 10
            // columns and no extra header columns becomes 1 to 10.
            ROWCOL nLast = std::min<ROWCOL>(awLast[i], nColCount);
            if (awFirst[i] == 0xFFFFFFFF || nFirst > nLast || pGrid->IsRowHidden(nRow))
                continue;
            SpanRowCache::Walk walk(pGrid->m_floatRowCache, pGrid, nFirst);
            for (ROWCOL nCol = nFirst; nCol <= nLast; nCol++)
                if (!pGrid->IsColHidden(nCol))
                    bChanged |= EvalFloatsAround(pGrid, nRow, nCol, pChanged, bUseCache);
        }
        return bChanged;
    });
}

BOOL CGXGridFloatCellsImp::UpdateFloatedSpanAt(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                                               ROWCOL nToCol, UINT flags)
{
    CGXCellRange old;
    // The old extent has to be read before StoreFloatSpan replaces it; it is needed below to
    // repaint cells the float no longer covers.
    ROWCOL nOldBottom = nRow, nOldRight = nCol;
    if (GetFloatedRangeAt(pGrid, nRow, nCol, old) != NULL)
    {
        nOldBottom = old.bottom;
        nOldRight = old.right;
    }
    // A target equal to the starting cell means that the span is to be removed.
    BOOL bSet = nToRow != nRow || nToCol != nCol;
    if (!StoreFloatSpan(pGrid, nRow, nCol, nToRow, nToCol, bSet))
        return FALSE;
    // Suspended updates skip both repaint and hint, but the span is stored and TRUE is still
    // returned.
    if (!pGrid->m_bSuspendUpdate)
        RedrawFloatedSpanAt(pGrid, nRow, nCol, std::max(nOldBottom, nToRow), std::max(nOldRight, nToCol),
                            flags, TRUE);
    return TRUE;
}

void CGXGridFloatCellsImp::RedrawFloatedSpanAt(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                               ROWCOL nOldBottom, ROWCOL nOldRight, UINT flags,
                                               BOOL bCreateHint)
{
    if (!pGrid->GetParam()->m_bRedrawLocked)
        pGrid->RedrawRange(nRow, nCol, nOldBottom, nOldRight, flags, FALSE);
    // The hint does not depend on the redraw lock, so it goes out during a locked pass as well.
    if (bCreateHint && pGrid->IsHintsEnabled())
        pGrid->m_pUpdateHintImp->HintFloatedSpan(pGrid, nRow, nCol, nOldBottom, nOldRight, flags);
}

void CGXGridFloatCellsImp::WidenByFloatedCells(CGXGridCore* pGrid, CGXCellRange& range)
{
    CGXSpanCellPool* pPool = SpanPool(pGrid);
    if (pPool == NULL || !range.IsCells())
        return;
    // Floats lie in one row: only the cells at the range's left and right edges can reach out.
    ROWCOL nLast = std::min<ROWCOL>(range.bottom, (ROWCOL)pPool->m_rowMap.GetSize());
    // Later rows are looked up at the edges already widened. No float is missed by that: one that
    // crosses the original edge either reaches the new edge too or already lies within it.
    for (ROWCOL nRow = range.top; nRow <= nLast && nRow < CGXSpanCellPool::spanLimit; nRow++)
    {
        CGXCellRange span;
        if (GetFloatedRangeAt(pGrid, nRow, range.left, span) != NULL)
            range.left = std::min(range.left, span.left);
        if (GetFloatedRangeAt(pGrid, nRow, range.right, span) != NULL)
            range.right = std::max(range.right, span.right);
    }
}

BOOL CGXGridFloatCellsImp::StoreFloatSpan(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                                          ROWCOL nToCol, BOOL bSet)
{
    CGXSpanCellPool* pPool = SpanPool(pGrid);
    if (pPool == NULL || nToRow >= CGXSpanCellPool::spanLimit || nToCol >= CGXSpanCellPool::spanLimit)
        return FALSE;
    // The pool's answer decides whether UpdateFloatedSpanAt redraws and whether CalcFloatSpan
    // reports a change.
    return pPool->SetSpan(nRow, nCol, nToRow, nToCol, bSet);
}
