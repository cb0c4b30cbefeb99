// Tab-separated text of the grid's cells, written for the clipboard and read back from it.
#include "grid/core/GridTextDataExchangeImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridCore.h"
#include "grid/core/FlagScope.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PasteNotFitException.h"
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

// The way back of a text paste as one block of the cells it changed, each read just before its
// store; the cells the text leaves alone are not part of it. One record instead of one command
// per cell: 100,000 pasted cells undo as one store, not as 100,000. The command and room for the
// next cell are made before a cell is written, so that a failure part way still leaves a record
// that gives back every cell written.
class CTextPasteUndo
{
  public:
    CTextPasteUndo(CGXGridCore* pGrid, const CGXCellRange& range) : m_pGrid(pGrid)
    {
        // A browser writes each record through its own buffer: its cells keep their own records.
        if (pGrid->m_pUndoImp == NULL || !pGrid->GetParam()->IsUndoEnabled() ||
            dynamic_cast<CGXBrowserGrid*>(pGrid) != NULL)
            return;
        std::unique_ptr<CGXStyleBlock> pBlock(
            new CGXStyleBlock(range.bottom - range.top + 1, range.right - range.left + 1));
        pBlock->SetNamedOnly(TRUE);
        m_pCmd.reset(pGrid->m_pUndoImp->CreateSetStyleBlockCmd(range.top, range.left,
                                                               pGrid->m_nDefaultStyleType, pBlock.get()));
        m_pBlock = pBlock.release();
        m_nTop = range.top;
        m_nLeft = range.left;
        m_bOldRecord = pGrid->SetRecordUndoInfo(TRUE);
        // Each cell's store then records nothing of its own; the data object gathers its undo
        // information for the whole paste.
        m_pUndoImp = pGrid->m_pUndoImp;
        pGrid->m_pUndoImp = NULL;
    }
    ~CTextPasteUndo()
    {
        Restore();
    }
    CTextPasteUndo(const CTextPasteUndo&) = delete;
    CTextPasteUndo& operator=(const CTextPasteUndo&) = delete;

    // Before the cell is written: its old style joins the record.
    void Before(ROWCOL nRow, ROWCOL nCol)
    {
        if (m_pUndoImp == NULL)
            return;
        std::vector<CGXStyleBlock::Cell>& cells = m_pBlock->GetCells();
        if (cells.size() == cells.capacity())
            cells.reserve(std::max<size_t>(64, cells.size() * 2));
        std::unique_ptr<CGXStyle> pStyle(m_pGrid->CreateStyle());
        if (!m_pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, m_pGrid->m_nDefaultStyleType))
            pStyle.reset();
        cells.push_back(CGXStyleBlock::Cell{nRow - m_nTop, nCol - m_nLeft, std::move(pStyle)});
        m_nWrites = m_pGrid->m_nCellWrites;
    }
    // After the cell's store returned: a cell it left as it was leaves the record.
    void After()
    {
        if (m_pUndoImp != NULL && m_pGrid->m_nCellWrites == m_nWrites)
            m_pBlock->GetCells().pop_back();
    }
    // Adds the record to the open transaction when the paste changed a cell; also when a store
    // failed, so that its rollback gives back the cells written before.
    void Record()
    {
        CGXAbstractCommandFactory* pUndoImp = m_pUndoImp;
        Restore();
        if (pUndoImp == NULL)
            return;
        if (m_pBlock->GetCells().empty())
        {
            m_pGrid->DiscardUndoInfo();
            return;
        }
        m_pBlock->SetUndoInfo(m_pGrid->DetachUndoInfo());
        m_pGrid->AddCommand(m_pCmd.release(), gxDo);
    }

  private:
    void Restore()
    {
        if (m_pUndoImp == NULL)
            return;
        m_pGrid->m_pUndoImp = m_pUndoImp;
        m_pUndoImp = NULL;
        m_pGrid->SetRecordUndoInfo(m_bOldRecord);
    }

    CGXGridCore* m_pGrid;
    ROWCOL m_nTop = 0, m_nLeft = 0;
    CGXAbstractCommandFactory* m_pUndoImp = NULL;
    BOOL m_bOldRecord = FALSE;
    std::unique_ptr<CObject> m_pCmd;
    CGXStyleBlock* m_pBlock = NULL; // owned by m_pCmd
    unsigned long long m_nWrites = 0;
};
} // namespace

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
    CTextPasteUndo undo(pGrid, CGXCellRange(range.top, range.left, nNeedRows, nNeedCols));
    try
    {
        ScanFields(pszText, dwSize, PasteSeparators(pGrid),
                   [&](ROWCOL nLine, ROWCOL nField, const CString& strField) {
                       ROWCOL nRow = range.top + nLine, nCol = range.left + nField;
                       nLastRow = nRow;
                       nLastCol = std::max(nLastCol, nCol);
                       CGXStyle* pStyle = pGrid->CreateStyle();
                       pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
                       CString strValue =
                           (dwFlags & CGXGridCore::clipEscapes) ? DecodeCellText(strField) : strField;
                       undo.Before(nRow, nCol);
                       BOOL bOk = pGrid->PasteTextRowCol(nRow, nCol, strValue, GX_INVALIDATE, pStyle);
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

    if (bFailed && !bAborted)
    {
        if (bMoreRows && nLastRow < nNeedRows)
            pGrid->SetRowCount(std::max(nOldRows, nLastRow), GX_NOREDRAW);
        if (bMoreCols && nLastCol < nNeedCols)
            pGrid->SetColCount(std::max(nOldCols, nLastCol), GX_NOREDRAW);
    }
    if (bAborted)
        pGrid->Rollback();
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
