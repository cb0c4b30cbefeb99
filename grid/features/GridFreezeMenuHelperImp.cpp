// Freezing and unfreezing the selected rows and columns.
#include "grid/features/GridFreezeMenuHelperImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"
#include "grid/core/RefusedWriteNotice.h"
#include "GridIds.h"
#include <algorithm>

void CGXGridCore::InstallFreezeMenuHelperImp()
{
    if (m_pFreezeMenuHelperImp != NULL)
        return;
    m_pFreezeMenuHelperImp = new CGXGridFreezeMenuHelperImp;
    AddOwnedImp(m_pFreezeMenuHelperImp);
}

namespace
{
ROWCOL FrozenOf(CGXGridCore* g, BOOL bRows)
{
    return bRows ? g->GetFrozenRows() : g->GetFrozenCols();
}

ROWCOL HeadersOf(CGXGridCore* g, BOOL bRows)
{
    return bRows ? g->GetHeaderRows() : g->GetHeaderCols();
}

// The intervals of the selection along one axis, cell ranges included.
INT_PTR SelectedIntervals(CGXGridCore* g, BOOL bRows, CDWordArray& awFirst, CDWordArray& awLast)
{
    const CGXRangeList& list = g->GetParam()->m_SelectedRanges;
    if (bRows)
        list.GetRowArray(g->GetRowCount(), awFirst, awLast, FALSE);
    else
        list.GetColArray(g->GetColCount(), awFirst, awLast, FALSE);
    return awFirst.GetSize();
}

BOOL MoveBlock(CGXGridCore* g, BOOL bRows, ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    return bRows ? g->MoveRows(nFirst, nLast, nDest, GX_UPDATENOW, gxDo)
                 : g->MoveCols(nFirst, nLast, nDest, GX_UPDATENOW, gxDo);
}

void SetFrozen(CGXGridCore* g, BOOL bRows, ROWCOL nFrozen)
{
    if (bRows)
        g->SetFrozenRows(nFrozen, g->GetHeaderRows(), GX_UPDATENOW, gxDo);
    else
        g->SetFrozenCols(nFrozen, g->GetHeaderCols(), GX_UPDATENOW, gxDo);
}

// Whether the frozen lines are to move back to where they were frozen from, and the lines the
// move rewrites. A move the grid no longer has room for (lines removed since) is none: the lines
// are then unfrozen in place.
BOOL MoveBackDue(CGXGridCore* g, BOOL bRows, ROWCOL& nTop, ROWCOL& nBottom)
{
    const CGXGridParam::FreezeRecord& rec = bRows ? g->GetParam()->m_freezeRows : g->GetParam()->m_freezeCols;
    if (rec.nFirst == rec.nFormer || rec.nCount == 0)
        return FALSE;
    nTop = std::min(rec.nFirst, rec.nFormer);
    nBottom = std::max(rec.nFirst + rec.nCount - 1, rec.nFormer + rec.nCount - 1);
    return nBottom <= (bRows ? g->GetRowCount() : g->GetColCount());
}

// TRUE when a protected cell refuses the move back; asked before anything changes, so that a
// refusal leaves the lines frozen whether or not undo can give back a step.
BOOL MoveBackRefused(CGXGridCore* g, BOOL bRows)
{
    ROWCOL nTop = 0, nBottom = 0;
    return MoveBackDue(g, bRows, nTop, nBottom) && CGXCellWriteGate::RefusesLines(g, bRows, nTop, nBottom);
}

// The move back itself: FALSE when a move that is due fails.
BOOL MoveBack(CGXGridCore* g, BOOL bRows)
{
    const CGXGridParam::FreezeRecord& rec = bRows ? g->GetParam()->m_freezeRows : g->GetParam()->m_freezeCols;
    ROWCOL nTop = 0, nBottom = 0;
    return !MoveBackDue(g, bRows, nTop, nBottom) ||
           MoveBlock(g, bRows, rec.nFirst, rec.nFirst + rec.nCount - 1, rec.nFormer);
}
} // namespace

BOOL CGXGridFreezeMenuHelperImp::CanFreeze(CGXGridCore* g, BOOL bRows)
{
    if (g->GetParam() == NULL || FrozenOf(g, bRows) != 0)
        return FALSE;
    CDWordArray awFirst, awLast;
    return SelectedIntervals(g, bRows, awFirst, awLast) == 1;
}

void CGXGridFreezeMenuHelperImp::Freeze(CGXGridCore* g, BOOL bRows)
{
    if (!(bRows ? g->CanFreezeRows() : g->CanFreezeCols()))
        return;
    CGXGridParam* pParam = g->GetParam();
    CDWordArray awFirst, awLast;
    SelectedIntervals(g, bRows, awFirst, awLast);
    ROWCOL h = HeadersOf(g, bRows), nLast = awLast[0];
    ROWCOL nFirst = std::max<ROWCOL>(awFirst[0], h + 1);
    CWaitCursor wait;
    // A protected cell the move to the front would rewrite refuses the freeze, and says so.
    CGXRefusedWriteNotice notice(g);
    CString strTrans;
    strTrans.LoadString(bRows ? GX_IDS_FREEZEROWS : GX_IDS_FREEZECOLS);
    g->BeginTrans(strTrans);
    BOOL bLocked = pParam->m_bRedrawLocked;
    pParam->m_bRedrawLocked = TRUE;
    if (nFirst != h + 1 && !MoveBlock(g, bRows, nFirst, nLast, h + 1))
    {
        pParam->m_bRedrawLocked = bLocked;
        g->CommitTrans();
        return;
    }
    g->SetSelection(NULL);
    CGXGridParam::FreezeRecord& rec = bRows ? pParam->m_freezeRows : pParam->m_freezeCols;
    rec.nFirst = h + 1;
    rec.nCount = nLast - nFirst + 1;
    rec.nFormer = nFirst;
    SetFrozen(g, bRows, rec.nCount);
    pParam->m_bRedrawLocked = bLocked;
    g->RedrawAll(GX_UPDATENOW, TRUE);
    g->CommitTrans();
}

BOOL CGXGridFreezeMenuHelperImp::CanFreezeCols(CGXGridCore* pGrid)
{
    return CanFreeze(pGrid, FALSE);
}

BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeCols(CGXGridCore* pGrid)
{
    return pGrid->GetFrozenCols() != 0;
}

void CGXGridFreezeMenuHelperImp::FreezeCols(CGXGridCore* pGrid)
{
    Freeze(pGrid, FALSE);
}

void CGXGridFreezeMenuHelperImp::UnfreezeCols(CGXGridCore* pGrid)
{
    if (pGrid->GetFrozenCols() == 0)
        return;
    CGXGridParam* pParam = pGrid->GetParam();
    // A protected cell the move back would rewrite refuses the unfreeze, and says so: the
    // columns stay frozen where they are.
    CGXRefusedWriteNotice notice(pGrid);
    if (MoveBackRefused(pGrid, FALSE))
        return;
    BOOL bLocked = pParam->m_bRedrawLocked;
    pParam->m_bRedrawLocked = TRUE;
    CString strTrans;
    strTrans.LoadString(GX_IDS_FREEZECOLS);
    pGrid->BeginTrans(strTrans);
    // A move back that fails otherwise leaves the columns frozen where they are, as a refused one.
    BOOL bMoved = MoveBack(pGrid, FALSE);
    if (bMoved)
        SetFrozen(pGrid, FALSE, 0);
    pParam->m_bRedrawLocked = bLocked;
    pGrid->RedrawAll(GX_UPDATENOW, TRUE);
    pGrid->CommitTrans();
}

BOOL CGXGridFreezeMenuHelperImp::CanFreezeRows(CGXGridCore* pGrid)
{
    return CanFreeze(pGrid, TRUE);
}

BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeRows(CGXGridCore* pGrid)
{
    return pGrid->GetFrozenRows() != 0;
}

void CGXGridFreezeMenuHelperImp::FreezeRows(CGXGridCore* pGrid)
{
    Freeze(pGrid, TRUE);
}

void CGXGridFreezeMenuHelperImp::UnfreezeRows(CGXGridCore* pGrid)
{
    if (pGrid->GetFrozenRows() == 0)
        return;
    // No redraw of its own, unlike the columns; but one undo step, as freezing is: undone in two,
    // the first Undo left the rows unfrozen where freezing had put them, and the next took back
    // the freeze with the rows still there.
    // A protected cell the move back would rewrite refuses the unfreeze, and says so: the rows
    // stay frozen where they are.
    CGXRefusedWriteNotice notice(pGrid);
    if (MoveBackRefused(pGrid, TRUE))
        return;
    CString strTrans;
    strTrans.LoadString(GX_IDS_FREEZEROWS);
    pGrid->BeginTrans(strTrans);
    const ROWCOL nFrozen = pGrid->GetFrozenRows();
    SetFrozen(pGrid, TRUE, 0);
    if (MoveBack(pGrid, TRUE))
    {
        pGrid->CommitTrans();
        return;
    }
    // A move back that fails otherwise leaves the rows frozen where they are, as a refused one.
    pGrid->Rollback();
    if (pGrid->GetFrozenRows() != nFrozen)
        SetFrozen(pGrid, TRUE, nFrozen);
}
