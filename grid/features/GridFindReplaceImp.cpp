// Find and replace in a grid's column.
#include "grid/features/GridFindReplaceImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/CellsUndoRecord.h"
#include "grid/core/Control.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/Data.h"
#include "grid/core/LongOperation.h"
#include "grid/core/RefusedWriteNotice.h"
#include "grid/core/Style.h"
#include "FindReplaceDialog.h"
#include "GridIds.h"
#include <algorithm>

// Finds and replaces text in the current cell's column, walking row by row to the edge of the grid
// without wrapping round; finding goes down or up, Replace All only down. Dialog messages and
// direct calls both put the text and options into one shared settings object, which the later
// steps read. For each row the walk composes the cell's style and hands the cell to its control,
// while StepProgress reports progress and watches for an abort. CellText supplies the text for
// both finding and replacing, so the two agree on what a cell contains.
void CGXGridCore::InstallFindReplaceImp()
{
    if (m_pFindReplaceImp != NULL)
        return;
    m_pFindReplaceImp = new CGXGridFindReplaceImp;
    AddOwnedImp(m_pFindReplaceImp);
}

namespace
{
// The search text, the options, the open dialog and the grid it serves are all kept here, so a
// search started for one grid leaves its text and options for the next.
CGXFindReplaceSettings& Settings()
{
    return *GXGetFindReplaceSettings();
}

BOOL HasCells(CGXGridCore* pGrid)
{
    return pGrid->GetRowCount() > 0 && pGrid->GetColCount() > 0;
}

void StoreSearch(const CString& strFind, BOOL bNext, BOOL bMatchCase)
{
    CGXFindReplaceSettings& s = Settings();
    s.m_strFind = strFind;
    s.m_bNext = bNext;
    s.m_bMatchCase = bMatchCase;
    // Comes last, once the text and the case option are in place; the comparisons use
    // m_strFindUpper, not m_strFind.
    s.PrepareSearchText();
}

// The control of a cell's composed style, the style being the settings' scan style meanwhile.
template <class F> BOOL WithScanStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, F fn)
{
    // The style is borrowed from the grid for this one call and handed back below, so fn must not
    // keep a pointer to it. A cell without a registered control gives FALSE, as if nothing was
    // found.
    CGXStyle* pStyle = pGrid->CreateStyle();
    pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
    // Lets CellText format with this style instead of composing the same one again.
    Settings().m_pStyle = pStyle;
    BOOL bResult = pControl != NULL && fn(pControl);
    Settings().m_pStyle = NULL;
    pGrid->RecycleStyle(pStyle);
    return bResult;
}
} // namespace

// -- Dialog ------------------------------------------------------------------------------------

void CGXGridFindReplaceImp::ShowFindReplaceDialog(CGXGridCore* pGrid, BOOL bFindOnly)
{
    if (!HasCells(pGrid))
        return;
    CGXFindReplaceSettings& s = Settings();
    // Set before the check for an open dialog, so a dialog created by another grid serves this one
    // from now on: OnFindReplaceMessage passes its messages to the active grid.
    s.m_pActiveGrid = pGrid;
    ROWCOL nRow, nCol;
    // The searches start at the current cell, so one is made if there is none. The limits keep it
    // inside the grid: with top row 5 and only 3 rows it becomes row 3.
    if (pGrid->GetCurrentCell(nRow, nCol))
        pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
    else
        pGrid->ChangeCurrentCell(std::min(pGrid->GetTopRow(), pGrid->GetRowCount()),
                                 std::min(pGrid->GetLeftCol(), pGrid->GetColCount()), 42);
    CString strInitial;
    pGrid->ReadCurrentCellText(strInitial);
    // An empty current cell offers the text of the last search instead.
    if (strInitial.IsEmpty())
        strInitial = s.m_strFind;

    if (s.m_pFindReplaceDlg != NULL)
    {
        // A dialog already open in the same form is only brought to the front and keeps the text
        // typed in it; strInitial is used for a new dialog alone. The other form needs the old
        // window closed first.
        if (s.m_bFindOnly == bFindOnly)
        {
            s.m_pFindReplaceDlg->SetActiveWindow();
            s.m_pFindReplaceDlg->ShowWindow(SW_SHOW);
            return;
        }
        s.m_pFindReplaceDlg->SendMessage(WM_CLOSE);
        s.m_pFindReplaceDlg = NULL;
    }
    // Made with new because an MFC find dialog is modeless and deletes itself when its window is
    // destroyed.
    CFindReplaceDialog* pDialog = new CFindReplaceDialog;
    DWORD dwFlags = FR_HIDEWHOLEWORD | (s.m_bMatchCase ? FR_MATCHCASE : 0) | (s.m_bNext ? FR_DOWN : 0);
    s.m_bFindOnly = bFindOnly;
    s.m_pParentWnd = pGrid->GridWnd();
    s.m_pActiveGrid = pGrid;
    if (pDialog->Create(bFindOnly, strInitial, s.m_strReplace, dwFlags, pGrid->GridWnd()))
        s.m_pFindReplaceDlg = pDialog;
    else
        delete pDialog; // no window: it cannot delete itself
}

void CGXGridFindReplaceImp::OnFindReplaceMessage(CGXGridCore* pGrid, CFindReplaceDialog* pDialog)
{
    CGXFindReplaceSettings& s = Settings();
    // The dialog reports to the window that created it, which need not belong to the grid being
    // searched now.
    if (s.m_pActiveGrid != NULL && s.m_pActiveGrid != pGrid)
    {
        s.m_pActiveGrid->OnFindReplaceNotify(pDialog);
        return;
    }
    if (pDialog == NULL)
        return;
    DWORD dwFlags = pDialog->m_fr.Flags;
    BOOL bNext = (dwFlags & FR_DOWN) != 0, bMatchCase = (dwFlags & FR_MATCHCASE) != 0;
    // Tested before the search flags, as the dialog is closing. Only the pointer is dropped, since
    // the object deletes itself.
    if (dwFlags & FR_DIALOGTERM)
    {
        s.m_pFindReplaceDlg = NULL;
        return;
    }
    if (dwFlags & FR_FINDNEXT)
        FindNextText(pGrid, pDialog->GetFindString(), bNext, bMatchCase);
    else if (dwFlags & FR_REPLACE)
        ReplaceNext(pGrid, pDialog->GetFindString(), bNext, bMatchCase, pDialog->GetReplaceString());
    else if (dwFlags & FR_REPLACEALL)
    {
        // From the dialog the whole run is one undo step; a grid may do it its own way.
        s.m_strFind = pDialog->GetFindString();
        s.m_strReplace = pDialog->GetReplaceString();
        s.m_bMatchCase = bMatchCase;
        // ReplaceAll reads this flag and then wraps its run in BeginTrans and CommitTrans or
        // Rollback. It also decides how an abort ends: with the flag set, ReplaceAll returns
        // normally instead of throwing a user exception.
        s.m_bTransaction = TRUE;
        try
        {
            pGrid->ReplaceAll(s);
        }
        catch (CException*)
        {
            s.m_bTransaction = FALSE;
            throw;
        }
        s.m_bTransaction = FALSE;
    }
}

// -- Finding -----------------------------------------------------------------------------------

BOOL CGXGridFindReplaceImp::FindNextText(CGXGridCore* pGrid, const CString& strFind, BOOL bNext,
                                         BOOL bMatchCase)
{
    if (!HasCells(pGrid))
        return FALSE;
    StoreSearch(strFind, bNext, bMatchCase);
    return pGrid->SearchNext(TRUE);
}

CString CGXGridFindReplaceImp::CellText(CGXControl* pControl, const CGXFindReplaceSettings& settings,
                                        ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore* pGrid = pControl->m_pGrid;
    CString strText;
    // A cell that yields a formula search text is searched in that text; the others are searched
    // as their control formats the value.
    if (GXGetFormulaSearchText(pGrid, nRow, nCol, strText))
        return strText;
    BOOL bMade;
    if (settings.m_pStyle != NULL)
        bMade = pControl->FormatValueText(strText, nRow, nCol, NULL, *settings.m_pStyle);
    else
    {
        CGXStyle* pStyle = pGrid->CreateStyle();
        pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
        bMade = pControl->FormatValueText(strText, nRow, nCol, NULL, *pStyle);
        pGrid->RecycleStyle(pStyle);
    }
    // A value that can't be formatted counts as empty text, which matches nothing.
    if (!bMade)
        strText.Empty();
    return strText;
}

BOOL CGXGridFindReplaceImp::FindTextInCell(CGXControl* pControl, const CGXFindReplaceSettings& settings,
                                           ROWCOL nRow, ROWCOL nCol, BOOL bIncludeCurrent, BOOL bSelect)
{
    CGXGridCore* pGrid = pControl->m_pGrid;
    // The walk passes FALSE for bIncludeCurrent, so the cell the search started from is not found
    // again.
    if (!bIncludeCurrent && pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    CString strText = CellText(pControl, settings, nRow, nCol);
    // Without match case both sides are compared in capitals, and a match may lie anywhere in the
    // text: "Cabin" becomes "CABIN" and contains "AB". An empty search text finds nothing.
    if (!settings.m_bMatchCase)
        strText.MakeUpper();
    if (settings.m_strFindUpper.IsEmpty() || strText.Find(settings.m_strFindUpper) < 0)
        return FALSE;
    if (bSelect)
        pGrid->ChangeCurrentCell(nRow, nCol, 10);
    return TRUE;
}

BOOL CGXGridFindReplaceImp::StepProgress(CGXLongOperation& op, DWORD& dwCounter, ROWCOL nRowsToDo)
{
    // Counted on each call, even when it is too early to report, so the percentage stays right.
    // With 199 rows to do, the 100th call gives 10000 / 200 = 50 percent.
    dwCounter += 100;
    if (!op.IsWaitTimeOver())
        return FALSE;
    op.SetPercentDone((int)std::min<ULONGLONG>(100, dwCounter / ((ULONGLONG)nRowsToDo + 1)));
    // A cell's store that could not be aborted said so for itself: the walk over the cells can,
    // and an Esc the store saw is honoured here.
    op.SetCanAbort(op.GetCanAbort());
    BOOL bAbort = FALSE;
    op.DoMessages(bAbort);
    return bAbort;
}

// The row moves on before the first test, so the starting cell is not searched here. On success
// nRow is the row of the match; a walk that finds nothing leaves it just outside the grid, 0 when
// going up.
BOOL CGXGridFindReplaceImp::FindInColumn(CGXGridCore* pGrid, ROWCOL& nRow, ROWCOL& nCol, BOOL bSelect)
{
    CGXFindReplaceSettings& s = Settings();
    ROWCOL nRows = pGrid->GetRowCount();
    nRow = s.m_bNext ? nRow + 1 : nRow - 1;
    CGXLongOperation op;
    op.SetStatusText(pGrid->m_pAppData->GetLibraryText(GX_IDS_SEARCHING));
    ROWCOL nStart = pGrid->m_nSearchStartRow;
    // Sizes the progress only. In a grid of 100 rows started at row 40, there are 60 rows to do
    // going down and 40 going up.
    ROWCOL nToDo = s.m_bNext ? (nRows > nStart ? nRows - nStart : 0) : nStart;
    DWORD dwCounter = 0;
    BOOL bFound = FALSE;
    while (nRow >= 1 && nRow <= nRows)
    {
        if (StepProgress(op, dwCounter, nToDo))
        {
            // Tells FindNext and ReplaceNext that the FALSE comes from an abort, so they don't
            // report the text as missing.
            pGrid->m_bSearchAborted = TRUE;
            return FALSE;
        }
        ROWCOL nCellCol = nCol;
        bFound = WithScanStyle(pGrid, nRow, nCellCol, [&](CGXControl* pControl) {
            return pControl->FindText(s, nRow, nCellCol, FALSE, bSelect);
        });
        if (bFound)
            break;
        nRow = s.m_bNext ? nRow + 1 : nRow - 1;
        pGrid->OnRowScanned(nRow + 1, 0);
    }
    return bFound;
}

BOOL CGXGridFindReplaceImp::FindNext(CGXGridCore* pGrid, BOOL bSelect)
{
    ROWCOL nRow, nCol;
    if (!pGrid->GetCurrentCell(nRow, nCol))
        return FALSE;
    CGXLongOperation op;
    CGXFindReplaceSettings& s = Settings();
    // The starting row and the cleared abort flag must be set before SearchCellsFrom: FindInColumn
    // takes its progress from the one and raises the other.
    pGrid->m_nSearchStartRow = nRow;
    pGrid->m_bSearchAborted = FALSE;
    CGXControl* pControl = pGrid->GetControl(nRow, nCol);
    // The current cell's control looks behind its caret first.
    BOOL bFound = pControl != NULL && pControl->FindText(s, nRow, nCol, FALSE, bSelect);
    if (!bFound)
        bFound = pGrid->SearchCellsFrom(nRow, nCol, bSelect);
    // A search that doesn't select stays silent when it finds nothing; the result alone tells its
    // caller.
    if (!bFound && bSelect && !pGrid->m_bSearchAborted)
        pGrid->OnTextNotFound(s.m_strFind);
    return bFound;
}

// -- Replacing ---------------------------------------------------------------------------------

void CGXGridFindReplaceImp::ReplaceNext(CGXGridCore* pGrid, const CString& strFind, BOOL bNext,
                                        BOOL bMatchCase, const CString& strReplace)
{
    ROWCOL nRow, nCol;
    if (!HasCells(pGrid) || !pGrid->GetCurrentCell(nRow, nCol))
        return;
    CGXFindReplaceSettings& s = Settings();
    s.m_strReplace = strReplace;
    StoreSearch(strFind, bNext, bMatchCase);
    CGXLongOperation op;
    pGrid->m_nSearchStartRow = nRow;
    pGrid->m_bSearchAborted = FALSE;
    CGXControl* pControl = pGrid->GetControl(nRow, nCol);
    BOOL bFound = FALSE;
    // Replaces only if the current cell holds a match, which FindText selects for ReplaceSel.
    // Otherwise this call just moves to the next match, and the following one replaces it.
    if (pControl != NULL && pControl->FindText(s, nRow, nCol, TRUE, TRUE))
    {
        pControl->ReplaceSel(strReplace);
        // A further occurrence in the same cell is selected, else the search goes on below.
        bFound = pControl->FindText(s, nRow, nCol, TRUE, TRUE) || pGrid->SearchCellsFrom(nRow, nCol, TRUE);
    }
    else
        bFound = pGrid->SearchCellsFrom(nRow, nCol, TRUE);
    if (!bFound && !pGrid->m_bSearchAborted)
        pGrid->OnTextNotFound(s.m_strFind);
}

void CGXGridFindReplaceImp::ReplaceAll(CGXGridCore* pGrid, const CString& strFind, const CString& strReplace,
                                       BOOL bMatchCase)
{
    ROWCOL nStart, nCol;
    if (!HasCells(pGrid) || !pGrid->GetCurrentCell(nStart, nCol))
        return;
    // Each cell is replaced on its own: a protected cell keeps its text, the others are
    // replaced, and the user is told once, at the end, that protected cells were left; a
    // Replace All taken back whole leaves nothing to tell.
    CGXRefusedWriteNotice notice(pGrid);
    CGXFindReplaceSettings& s = Settings();
    s.m_strReplace = strReplace;
    // Stores the direction as down, whatever the last search used, because the walk below runs
    // from the current row to the last one; rows above are left alone.
    StoreSearch(strFind, TRUE, bMatchCase);
    CGXLongOperationSettings* pOpState = GXGetLongOperationSettings();
    CGXLongOperation op;
    op.SetStatusText(pGrid->m_pAppData->GetLibraryText(GX_IDS_REPLACINGALL));
    pOpState->m_nLevelShown = pOpState->m_nOperationLevel - 1;
    pOpState->m_bAbortRetryIgnore = TRUE;
    // A copy, so BeginTrans and the matching CommitTrans or Rollback go by the same value even if
    // the settings change while StepProgress handles messages.
    BOOL bTransaction = s.m_bTransaction;
    if (bTransaction)
        pGrid->BeginTrans(pGrid->m_pAppData->GetLibraryText(GX_IDS_REPLACEALL));
    ROWCOL nRows = pGrid->GetRowCount();
    DWORD dwCounter = 0;
    BOOL bFound = FALSE, bAborted = FALSE;
    // Every replaced cell is part of one write: formulas are recalculated once, after the last,
    // and the cells it changed undo as one record.
    CGXCellWriteGate gate(pGrid);
    CGXCellsUndoRecord undo(pGrid, CGXCellRange(nStart, nCol, std::max(nRows, nStart), nCol));
    // A failure in the walk (out of memory included): what was replaced so far still undoes
    // as one step, and the transaction is given up.
    auto giveUp = [&] {
        // Recorded while the transaction is still open, so the Rollback below covers these cells
        // too.
        undo.Record();
        pOpState->m_nPercentDone = -1;
        pOpState->m_nLevelShown = -1;
        if (bTransaction)
            pGrid->Rollback();
    };
    try
    {
        // The second test ends the loop should nRow++ wrap round to 0 after the largest row
        // number.
        for (ROWCOL nRow = nStart; nRow <= nRows && nRow >= nStart; nRow++)
        {
            if (StepProgress(op, dwCounter, nRows - nStart))
            {
                bAborted = TRUE;
                break;
            }
            // Before and After enclose each cell's replacement, so the undo record sees the cell
            // as it was and as it became.
            undo.Before(nRow, nCol);
            // Uses |= because the right side must run for every row; a short-circuiting || would
            // stop replacing after the first match.
            bFound |= WithScanStyle(pGrid, nRow, nCol, [&](CGXControl* pControl) {
                return pControl->ReplaceText(s, nRow, nCol);
            });
            undo.After();
            pGrid->OnRowScanned(nRow + 1, 0);
        }
    }
    catch (CException* e)
    {
        // A storing step that saw the user's abort ends with a user exception: the same abort.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        {
            giveUp();
            throw;
        }
        undo.Record();
        // An MFC exception that is caught and not passed on has to be deleted here; the rethrown
        // ones are left to the outer handler.
        e->Delete();
        bAborted = TRUE;
    }
    catch (...)
    {
        giveUp();
        throw;
    }
    undo.Record();
    gate.Release();
    // This state outlives the run, so both values go back to -1, as giveUp does on a failure.
    pOpState->m_nPercentDone = -1;
    pOpState->m_nLevelShown = -1;
    // An abort ends in one of three ways. In a transaction with retry asked for, everything is
    // rolled back; in a transaction without retry, the cells replaced so far are kept and
    // committed; outside a transaction they are kept as well, and the caller gets a user exception
    // after the recalculation.
    BOOL bRetry = bAborted && pOpState->m_bRetry;
    if (bAborted && bRetry && bTransaction)
    {
        notice.Forget();
        pGrid->Rollback();
    }
    else if (!bAborted || bTransaction)
    {
        if (!bFound)
            pGrid->OnTextNotFound(s.m_strFind);
        if (bTransaction)
            pGrid->CommitTrans();
    }
    pGrid->Recalc(TRUE, NULL, TRUE);
    if (bAborted && !bTransaction)
    {
        // The cells replaced before the abort stand: the protected ones left are told first.
        notice.Tell();
        AfxThrowUserException();
    }
}

BOOL CGXGridFindReplaceImp::ReplaceAllInCell(CGXControl* pControl, const CGXFindReplaceSettings& settings,
                                             ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore* pGrid = pControl->m_pGrid;
    CString strText = CellText(pControl, settings, nRow, nCol);
    // Matches are looked up in this copy but cut from strText by the same positions, which works
    // because MakeUpper keeps the length.
    CString strSearch = strText;
    if (!settings.m_bMatchCase)
        strSearch.MakeUpper();
    const CString& strFind = settings.m_strFindUpper;
    // An empty search text would match at the same position again and again, and the loop below
    // would not end.
    if (strFind.IsEmpty())
        return FALSE;
    // Built without a length limit: the text between the matches keeps its letters as they stood.
    CString strResult;
    int nDone = 0, nReplaced = 0;
    // Each search goes on behind the last match, so inserted text is not searched again: replacing
    // "a" by "aa" ends. With "ab" replaced by "x" and case ignored, "Cab cAB" matches at 1 and 5
    // and becomes "Cx cx".
    for (int nPos = strSearch.Find(strFind); nPos >= 0; nPos = strSearch.Find(strFind, nDone))
    {
        strResult += strText.Mid(nDone, nPos - nDone);
        strResult += settings.m_strReplace;
        nDone = nPos + strFind.GetLength();
        nReplaced++;
    }
    // A cell without a match is not written at all, so its value and type stay as they are.
    if (nReplaced == 0)
        return FALSE;
    strResult += strText.Mid(nDone);
    pGrid->SetValueRange(CGXCellRange(nRow, nCol), strResult, gxOverride, 0, GX_UPDATENOW);
    return TRUE;
}
