// CGXGridCore: clipboard and clearing operations. The engine only forwards them to the
// cut-and-paste and clear-cells components; without one they answer FALSE.
#include "grid/core/GridCore.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridComponents.h"
#include "grid/core/GridParam.h"
#include "GridIds.h"
#include <algorithm>

BOOL CGXGridCore::OnClearCellText(ROWCOL, ROWCOL)
{
    return TRUE;
}

BOOL CGXGridCore::OnCellEditHook(ROWCOL, ROWCOL, int, int)
{
    return TRUE;
}

// The macro contains the return and so forms a whole method body. The argument is pasted as text
// behind the arrow: Copy(this) becomes m_pCutPasteImp->Copy(this), and its arguments are evaluated
// only when the component exists.
#define GX_FORWARD_CUTPASTE(call) return m_pCutPasteImp != NULL ? m_pCutPasteImp->call : FALSE

BOOL CGXGridCore::CanCopy()
{
    GX_FORWARD_CUTPASTE(CanCopy(this));
}

BOOL CGXGridCore::Copy()
{
    GX_FORWARD_CUTPASTE(Copy(this));
}

BOOL CGXGridCore::CopyRangesToClipboard(const CGXRangeList& ranges)
{
    GX_FORWARD_CUTPASTE(CopyRangesToClipboard(this, ranges));
}

BOOL CGXGridCore::CanCut()
{
    GX_FORWARD_CUTPASTE(CanCut(this));
}

BOOL CGXGridCore::Cut()
{
    GX_FORWARD_CUTPASTE(Cut(this));
}

BOOL CGXGridCore::CutRangesToClipboard(const CGXRangeList& ranges, BOOL bStyles)
{
    GX_FORWARD_CUTPASTE(CutRangesToClipboard(this, ranges, bStyles));
}

BOOL CGXGridCore::CanPaste()
{
    GX_FORWARD_CUTPASTE(CanPaste(this));
}

BOOL CGXGridCore::CanPasteFromClipboard()
{
    GX_FORWARD_CUTPASTE(CanPasteFromClipboard(this));
}

BOOL CGXGridCore::Paste()
{
    GX_FORWARD_CUTPASTE(Paste(this));
}

BOOL CGXGridCore::PasteDirect(const CGXCellRange& range)
{
    GX_FORWARD_CUTPASTE(PasteDirect(this, range));
}

BOOL CGXGridCore::PasteFromClipboardAt(const CGXCellRange& range)
{
    GX_FORWARD_CUTPASTE(PasteFromClipboardAt(this, range));
}

// Without the component the answer is FALSE, which a caller has to read as no consent to the size.
BOOL CGXGridCore::ConfirmPasteSize()
{
    GX_FORWARD_CUTPASTE(ConfirmPasteSize(this));
}

#undef GX_FORWARD_CUTPASTE

// Clearing hangs on a component of its own, so a grid can offer Clear without cut and paste, or
// the other way round.
BOOL CGXGridCore::CanClear()
{
    return m_pClearCellsImp != NULL ? m_pClearCellsImp->CanClear(this) : FALSE;
}

BOOL CGXGridCore::Clear(BOOL bStyles)
{
    return m_pClearCellsImp != NULL ? m_pClearCellsImp->Clear(this, bStyles) : FALSE;
}

BOOL CGXGridCore::ClearCells(const CGXRangeList& ranges, BOOL bStyles)
{
    return m_pClearCellsImp != NULL ? m_pClearCellsImp->ClearCells(this, ranges, bStyles) : FALSE;
}

// Drops the cut but keeps m_CopiedRanges; EndCopyMode is the one that empties them. Calling it
// with no cut pending costs no repaint.
void CGXGridCore::EndPendingCut()
{
    if (m_pParam == NULL || !m_pParam->m_bCutPending)
        return;
    // Cleared before the repaint, so that drawing code which looks at the flag no longer sees a
    // pending cut.
    m_pParam->m_bCutPending = FALSE;
    RedrawAll(GX_INVALIDATE, FALSE);
}

// Answers TRUE when the action may go ahead. The user is asked only if neither
// m_bUndoForFailureOnly is set nor the write gate is running a command for this grid.
BOOL CGXGridCore::GoOnWithoutUndo()
{
    // An Undo or a Redo goes on: the user agreed to the step when it was made.
    if ((m_pParam != NULL && m_pParam->m_bUndoForFailureOnly) || CGXCellWriteGate::RunsCommand(this))
        return TRUE;
    CString strAsk;
    strAsk.LoadString(GX_IDS_CANNOTUNDO);
    // Closing the box without choosing counts as Cancel, so only a plain OK lets the action go on.
    return AfxMessageBox(strAsk, MB_OKCANCEL) == IDOK;
}

void CGXGridCore::EndCopyMode()
{
    if (m_pParam == NULL)
        return;
    // The ranges go first, so the repaint requested by EndPendingCut finds none left. If no cut
    // was pending, no repaint is requested here.
    m_pParam->m_CopiedRanges.DeleteAll();
    EndPendingCut();
}

// Ends copy mode when a change touches one of the copied cells. With rows 2 to 4 copied, a range
// covering row 4 ends it and one covering row 5 does not. Outside a pending cut or a direct copy
// the ranges are left alone.
void CGXGridCore::EndCopyModeOver(const CGXCellRange& range)
{
    if (m_pParam == NULL || !(m_pParam->m_bCutPending || m_pParam->m_bDirectCopy))
        return;
    CGXCellRange common;
    for (POSITION pos = m_pParam->m_CopiedRanges.GetHeadPosition(); pos != NULL;)
        if (common.Intersect(*m_pParam->m_CopiedRanges.GetNext(pos), range))
        {
            // EndCopyMode empties the list that pos is walking, so the loop must be left at once.
            // One overlap ends the mode for all ranges, not just for the one that was hit.
            EndCopyMode();
            return;
        }
}

BOOL CGXGridCore::CopyTextToFile(CFile& file, const CGXRangeList& ranges)
{
    return m_pTextDataExchangeImp != NULL ? m_pTextDataExchangeImp->CopyTextToFile(this, file, ranges)
                                          : FALSE;
}

// An empty string may mean an empty cell or a grid without the text component; the result does not
// tell them apart.
CString CGXGridCore::GetCopyTextRowCol(ROWCOL nRow, ROWCOL nCol)
{
    return m_pTextDataExchangeImp != NULL ? m_pTextDataExchangeImp->GetCopyTextRowCol(this, nRow, nCol)
                                          : CString();
}

BOOL CGXGridCore::PasteTextFromBuffer(LPCSTR pszText, DWORD dwSize, const CGXCellRange& range)
{
    return m_pTextDataExchangeImp != NULL
               ? m_pTextDataExchangeImp->PasteTextFromBuffer(this, pszText, dwSize, range)
               : FALSE;
}

BOOL CGXGridCore::PasteTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText, UINT flags,
                                  const CGXStyle* pStyle)
{
    return m_pTextDataExchangeImp != NULL
               ? m_pTextDataExchangeImp->PasteTextRowCol(this, nRow, nCol, strText, flags, pStyle)
               : FALSE;
}

// Without the component nRows and nCols are not written, so they may be read only after a TRUE
// answer, unless the caller has set them beforehand.
BOOL CGXGridCore::CalcBufferDimension(LPCSTR pszText, DWORD dwSize, ROWCOL& nRows, ROWCOL& nCols)
{
    return m_pTextDataExchangeImp != NULL
               ? m_pTextDataExchangeImp->CalcBufferDimension(this, pszText, dwSize, nRows, nCols)
               : FALSE;
}

BOOL CGXGridCore::CopyCellsToArchive(CArchive& ar, const CGXRangeList& ranges, BOOL bComposed)
{
    return m_pStyleDataExchangeImp != NULL
               ? m_pStyleDataExchangeImp->CopyCellsToArchive(this, ar, ranges, bComposed)
               : FALSE;
}

// As with CalcBufferDimension, style stays as the caller passed it when there is no component.
BOOL CGXGridCore::GetCopyStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, BOOL bComposed)
{
    return m_pStyleDataExchangeImp != NULL
               ? m_pStyleDataExchangeImp->GetCopyStyleRowCol(this, nRow, nCol, style, bComposed)
               : FALSE;
}

BOOL CGXGridCore::PasteCellsFromArchive(CArchive& ar, const CGXCellRange& range, BOOL bNoSizeCheck,
                                        const CGXCopiedPlaces* pPlaces)
{
    return m_pStyleDataExchangeImp != NULL
               ? m_pStyleDataExchangeImp->PasteCellsFromArchive(this, ar, range, bNoSizeCheck, pPlaces)
               : FALSE;
}

BOOL CGXGridCore::PasteCellsFromBlock(CGXStyleBlock& block, const CGXCellRange& range, BOOL bNoSizeCheck,
                                      const CGXCopiedPlaces* pPlaces)
{
    return m_pStyleDataExchangeImp != NULL
               ? m_pStyleDataExchangeImp->PasteCellsFromBlock(this, block, range, bNoSizeCheck, pPlaces)
               : FALSE;
}

// Moves the target out of the header rows and columns unless the clipboard flags allow writing
// there. With GetHeaderRows() and GetHeaderCols() both 0, the range from row 0, column 0 to row 0,
// column 5 becomes row 1, columns 1 to 5.
CGXCellRange CGXGridCore::GetPasteTarget(const CGXCellRange& range)
{
    CGXCellRange target = range;
    if (!(m_nClipboardFlags & clipHeaderRows))
        target.top = std::max(target.top, GetHeaderRows() + 1);
    if (!(m_nClipboardFlags & clipHeaderCols))
        target.left = std::max(target.left, GetHeaderCols() + 1);
    // Raising top or left can push it past the opposite edge when the range lay wholly in the
    // headers. The range then shrinks to the first row or column behind them instead of turning
    // inside out.
    target.bottom = std::max(target.bottom, target.top);
    target.right = std::max(target.right, target.left);
    return target;
}

BOOL CGXGridCore::CopyCells(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol, UINT flags)
{
    return m_pDirectCopyMoveCellsImp != NULL
               ? m_pDirectCopyMoveCellsImp->CopyCells(this, range, nToRow, nToCol, flags)
               : FALSE;
}

BOOL CGXGridCore::StoreCopyCells(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol)
{
    return m_pDirectCopyMoveCellsImp != NULL
               ? m_pDirectCopyMoveCellsImp->StoreCopyCells(this, range, nToRow, nToCol)
               : FALSE;
}

// The caller hands pUndoInfo over with the call: when no component can take it, it is deleted
// here. A caller must therefore not use or delete it after a FALSE answer.
BOOL CGXGridCore::MoveCells(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol, CObject* pUndoInfo,
                            UINT flags, int ctCmd)
{
    if (m_pDirectCopyMoveCellsImp == NULL)
    {
        // Deleting NULL does nothing, so a move without undo information needs no test.
        delete pUndoInfo;
        return FALSE;
    }
    return m_pDirectCopyMoveCellsImp->MoveCells(this, range, nToRow, nToCol, pUndoInfo, flags, ctCmd);
}

BOOL CGXGridCore::StoreMoveCells(const CGXCellRange& range, ROWCOL nToRow, ROWCOL nToCol, CObject* pApplyInfo,
                                 CObject** ppNewInfo)
{
    // Cleared before anything can fail, so a caller that asked for new information finds NULL and
    // not a stale pointer when the component is absent. Callers that don't want it pass NULL.
    if (ppNewInfo != NULL)
        *ppNewInfo = NULL;
    if (m_pDirectCopyMoveCellsImp == NULL)
    {
        // The same handover as in MoveCells: pApplyInfo does not outlive a call that finds no
        // component.
        delete pApplyInfo;
        return FALSE;
    }
    return m_pDirectCopyMoveCellsImp->StoreMoveCells(this, range, nToRow, nToCol, pApplyInfo, ppNewInfo);
}
