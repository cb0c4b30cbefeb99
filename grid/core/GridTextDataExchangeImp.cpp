// Tab-separated text of the grid's cells, written for the clipboard and read back from it.
#include "grid/core/GridTextDataExchangeImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/CellsUndoRecord.h"
#include "grid/core/GridCore.h"
#include "grid/core/FlagScope.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PasteNotFitException.h"
#include "grid/core/RecordedWhileUndoOff.h"
#include "grid/core/BrowserGrid.h"
#include "grid/core/Data.h"
#include "grid/core/StyleBlock.h"
#include "GridIds.h"
#include <memory>
#include <optional>

namespace
{

BOOL IsLead(char c)
{
    return ::IsDBCSLeadByte((BYTE)c);
}

} // namespace

// Sums the heights of the intervals.
ROWCOL IntervalCells(const CDWordArray& awFirst, const CDWordArray& awLast)
{
    ROWCOL n = 0;
    for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
        n += awLast[i] - awFirst[i] + 1;
    return n;
}

void CGXGridCore::InstallTextDataExchangeImp()
{
    if (m_pTextDataExchangeImp != NULL)
        return;
    m_pTextDataExchangeImp = new CGXGridTextDataExchangeImp;
    AddOwnedImp(m_pTextDataExchangeImp);
}

CString CGXGridTextDataExchangeImp::EncodeCellText(const CString& strText, BOOL bEscape)
{
    CString strOut;
    LPCSTR p = strText;
    int n = strText.GetLength();
    for (int i = 0; i < n; i++)
    {
        char c = p[i];
        if (IsLead(c) && i + 1 < n)
        {
            strOut += c;
            strOut += p[++i];
        }
        else if (c == '\t')
            strOut += "\\t";
        else if (c == '\r' || c == '\n')
        {
            if (bEscape)
                strOut += c == '\r' ? "\\r" : "\\n";
            else
            {
                strOut += ' ';
                if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                    i++;
            }
        }
        else
            strOut += c;
    }
    return strOut;
}

CString CGXGridTextDataExchangeImp::DecodeCellText(const CString& strText)
{
    CString strOut;
    LPCSTR p = strText;
    int n = strText.GetLength();
    for (int i = 0; i < n; i++)
    {
        char c = p[i];
        if (IsLead(c) && i + 1 < n)
        {
            strOut += c;
            strOut += p[++i];
            continue;
        }
        if (c == '\\' && i + 1 < n && (p[i + 1] == 'r' || p[i + 1] == 'n' || p[i + 1] == 't'))
        {
            char e = p[++i];
            strOut += e == 'r' ? '\r' : e == 'n' ? '\n' : '\t';
            continue;
        }
        strOut += c;
    }
    return strOut;
}

BOOL CGXGridTextDataExchangeImp::CopyTextToFile(CGXGridCore* pGrid, CFile& file, const CGXRangeList& ranges)
{
    CDWordArray awRowFirst, awRowLast, awColFirst, awColLast;
    ranges.GetRowArray(pGrid->GetRowCount(), awRowFirst, awRowLast, FALSE);
    ranges.GetColArray(pGrid->GetColCount(), awColFirst, awColLast, FALSE);
    ROWCOL nRowCells = IntervalCells(awRowFirst, awRowLast), nColCells = IntervalCells(awColFirst, awColLast);
    DWORD nAll = nRowCells * nColCells, nDone = 0;
    CString strSep = pGrid->m_sCopySeparator.IsEmpty() ? CString("\t") : pGrid->m_sCopySeparator;
    BOOL bEscape = (pGrid->m_nClipboardFlags & CGXGridCore::clipEscapes) != 0;

    CGXLongOperation op;
    CString strStatus;
    strStatus.LoadString(GX_IDS_COPYINGTEXT);
    op.SetStatusText(strStatus);
    BOOL bAnyText = FALSE;
    ROWCOL nRowsWritten = 0, nCellsInRow = 0;
    for (INT_PTR ri = 0; ri < awRowFirst.GetSize(); ri++)
    {
        for (ROWCOL nRow = awRowFirst[ri]; nRow <= awRowLast[ri]; nRow++)
        {
            if (nRowsWritten++ > 0)
                file.Write("\r\n", 2);
            nCellsInRow = 0;
            for (INT_PTR ci = 0; ci < awColFirst.GetSize(); ci++)
            {
                for (ROWCOL nCol = awColFirst[ci]; nCol <= awColLast[ci]; nCol++)
                {
                    if (nCellsInRow++ > 0)
                        file.Write((LPCSTR)strSep, strSep.GetLength());
                    CString strCell = EncodeCellText(pGrid->GetCopyTextRowCol(nRow, nCol), bEscape);
                    bAnyText |= !strCell.IsEmpty();
                    file.Write((LPCSTR)strCell, strCell.GetLength());
                    if (pGrid->CheckLongOperation(op, ++nDone, nAll) && op.GetCanAbort())
                        return FALSE;
                }
            }
        }
    }
    if (nRowsWritten > 1 || nCellsInRow >= 2)
        file.Write("\r\n", 2);
    pGrid->m_nLastCopiedRows = nRowsWritten;
    pGrid->m_nLastCopiedCols = nCellsInRow;
    return bAnyText;
}

CString CGXGridTextDataExchangeImp::GetCopyTextRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle* pStyle = pGrid->CreateStyle();
    pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    CString strText;
    CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
    if (pControl != NULL)
        pControl->FormatValueText(strText, nRow, nCol, NULL, *pStyle);
    else
        strText = pStyle->GetValue();
    pGrid->RecycleStyle(pStyle);
    return strText;
}

BOOL CGXGridTextDataExchangeImp::PasteTextRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                 const CString& strText, UINT flags, const CGXStyle* pStyle)
{
    CGXStyle* pComposed = NULL;
    if (pStyle == NULL)
    {
        pComposed = pGrid->CreateStyle();
        pGrid->ComposeStyleRowCol(nRow, nCol, pComposed);
        pStyle = pComposed;
    }
    CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
    BOOL bOk = pControl != NULL
                   ? pControl->StoreTextInCell(nRow, nCol, strText, flags, pStyle)
                   : pGrid->SetValueRange(CGXCellRange(nRow, nCol), strText, gxOverride, 0, flags);
    if (pComposed != NULL)
        pGrid->RecycleStyle(pComposed);
    return bOk;
}

namespace
{
// Splits a buffer into fields and lines as the paste reads it; fnField gets each field with its
// row and column offsets and answers FALSE to stop.
template <class FieldFn> void ScanFields(LPCSTR p, DWORD dwSize, const CString& strSeps, FieldFn fnField)
{
    DWORD i = 0;
    ROWCOL nLine = 0, nField = 0;
    while (i < dwSize)
    {
        DWORD nStart = i;
        while (i < dwSize)
        {
            char c = p[i];
            if (c == 0 || c == '\r' || c == '\n' || strSeps.Find(c) >= 0)
                break;
            i += IsLead(c) && i + 1 < dwSize ? 2 : 1;
        }
        if (!fnField(nLine, nField, CString(p + nStart, (int)(i - nStart))))
            return;
        if (i >= dwSize || p[i] == 0)
            return;
        char cEnd = p[i++];
        if (cEnd == '\r' || cEnd == '\n')
        {
            if (cEnd == '\r' && i < dwSize && p[i] == '\n')
                i++;
            // A line end at the end of the text adds no line.
            if (i >= dwSize || p[i] == 0)
                return;
            nLine++;
            nField = 0;
        }
        else
            nField++;
    }
}

CString PasteSeparators(CGXGridCore* pGrid)
{
    return pGrid->m_sPasteSeparators.IsEmpty() ? CString("\t") : pGrid->m_sPasteSeparators;
}

} // namespace

void CGXGridTextDataExchangeImp::ForEachPastedField(
    CGXGridCore* pGrid, LPCSTR pszText, DWORD dwSize,
    const std::function<BOOL(ROWCOL, ROWCOL, const CString&)>& fnField)
{
    const BOOL bEscapes = (pGrid->m_nClipboardFlags & CGXGridCore::clipEscapes) != 0;
    ScanFields(pszText, dwSize, PasteSeparators(pGrid),
               [&](ROWCOL nLine, ROWCOL nField, const CString& strField) {
                   return fnField(nLine, nField, bEscapes ? DecodeCellText(strField) : strField);
               });
}

BOOL CGXGridTextDataExchangeImp::PasteTextFromBuffer(CGXGridCore* pGrid, LPCSTR pszText, DWORD dwSize,
                                                     const CGXCellRange& range)
{
    if (pszText == NULL || dwSize == 0 || pszText[0] == 0)
        return FALSE;
    ROWCOL nTextRows = 0, nTextCols = 0;
    CalcBufferDimension(pGrid, pszText, dwSize, nTextRows, nTextCols);
    ROWCOL nNeedRows = range.top + std::max<ROWCOL>(nTextRows, 1) - 1, nNeedCols = range.left + nTextCols - 1;
    DWORD dwFlags = pGrid->m_nClipboardFlags;
    ROWCOL nOldRows = pGrid->GetRowCount(), nOldCols = pGrid->GetColCount();
    // The text lands whole or not at all, as a block does: a grid that may not grow to take it
    // keeps every cell. Said by the grid's paste, once the clipboard is closed.
    if ((nNeedRows > nOldRows && (dwFlags & CGXGridCore::clipNoNewRows)) ||
        (nNeedCols > nOldCols && (dwFlags & CGXGridCore::clipNoNewCols)))
        GXThrowPasteNotFitException();
    // Cells the text reaches that are protected refuse the whole paste, before anything changes,
    // as they refuse a block of the grid's own format; the paste says why once it has closed the
    // clipboard.
    if (CGXCellWriteGate::Refuses(pGrid, CGXCellRange(range.top, range.left, nNeedRows, nNeedCols)))
        return FALSE;
    CGXLongOperation op;
    CString strStatus, strTrans;
    strStatus.LoadString(GX_IDS_PASTING);
    strTrans.LoadString(GX_IDS_PASTE);
    op.SetStatusText(strStatus);
    pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    // Its way back is recorded also with undo off.
    CGXRecordedWhileUndoOff recorded(pGrid->GetParam());
    pGrid->BeginTrans(strTrans);
    CGXGridParam* pParam = pGrid->GetParam();
    std::optional<CGXFlagScope> redrawLock(std::in_place, pParam->m_bRedrawLocked);

    BOOL bFailed = FALSE, bAborted = FALSE;
    ROWCOL nMaxRow = range.top, nMaxCol = range.left;
    // The rows and columns the text reaches come in one step rather than one line at a time: one
    // structure change and one undo step instead of thousands. A grid that cannot grow so far
    // refuses the text; a paste that fails part way gives back what the lines after it would
    // have added.
    BOOL bMoreRows = nNeedRows > nOldRows, bMoreCols = nNeedCols > nOldCols;
    if ((bMoreRows && !pGrid->SetRowCount(nNeedRows, GX_NOREDRAW)) ||
        (bMoreCols && !pGrid->SetColCount(nNeedCols, GX_NOREDRAW)))
    {
        redrawLock.reset();
        pGrid->Rollback();
        GXThrowPasteNotFitException();
    }
    ROWCOL nLastRow = range.top, nLastCol = range.left;
    DWORD nDone = 0;
    CGXCellWriteGate gate(pGrid);
    CGXCellsUndoRecord undo(pGrid, CGXCellRange(range.top, range.left, nNeedRows, nNeedCols));
    try
    {
        ForEachPastedField(pGrid, pszText, dwSize, [&](ROWCOL nLine, ROWCOL nField, const CString& strValue) {
            ROWCOL nRow = range.top + nLine, nCol = range.left + nField;
            nLastRow = nRow;
            nLastCol = std::max(nLastCol, nCol);
            CGXStyle* pStyle = pGrid->CreateStyle();
            pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
            undo.Before(nRow, nCol);
            // A field that leaves its cell as it was lands; the next ones follow.
            BOOL bOk = CGXCellWriteGate::Lands(
                pGrid, [&] { return pGrid->PasteTextRowCol(nRow, nCol, strValue, GX_INVALIDATE, pStyle); });
            undo.After();
            pGrid->RecycleStyle(pStyle);
            if (!bOk)
            {
                bFailed = TRUE;
                return FALSE;
            }
            nMaxRow = std::max(nMaxRow, nRow);
            nMaxCol = std::max(nMaxCol, nCol);
            if (pGrid->CheckLongOperation(op, ++nDone, dwSize) && op.GetCanAbort())
            {
                bAborted = bFailed = TRUE;
                return FALSE;
            }
            return TRUE;
        });
    }
    catch (...)
    {
        undo.Record();
        throw;
    }
    undo.Record();
    gate.Release();

    // A paste refused on any field, or aborted, goes back whole: its cells, the lines it added and
    // its step; only its message remains.
    if (bFailed)
    {
        // A refused field shows as an error in the current cell's editor: the paste says why
        // instead. The text goes before the lines do, which would store it, and the editor
        // takes the cell as given back.
        pGrid->TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
        pGrid->Rollback();
        pGrid->TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    }
    else
        pGrid->CommitTrans();
    redrawLock.reset();
    pGrid->RedrawRange(range.top, range.left, nMaxRow, nMaxCol, GX_INVALIDATE, FALSE);
    pGrid->UpdateScrollbars();
    return !bFailed;
}

BOOL CGXGridTextDataExchangeImp::CalcBufferDimension(CGXGridCore* pGrid, LPCSTR pszText, DWORD dwSize,
                                                     ROWCOL& nRows, ROWCOL& nCols)
{
    nRows = 0;
    nCols = 1;
    ScanFields(pszText, dwSize, PasteSeparators(pGrid), [&](ROWCOL nLine, ROWCOL nField, const CString&) {
        nRows = std::max(nRows, nLine + 1);
        nCols = std::max(nCols, nField + 1);
        return TRUE;
    });
    return TRUE;
}
