// The styles clipboard format. Its data can come from any process, so a paste reads and checks
// the whole block before it changes a cell, and accepts only styles and what they hold.
#include "grid/core/GridStyleDataExchangeImp.h"
#include "grid/core/GridTextDataExchangeImp.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Data.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/CopiedPlaces.h"
#include "grid/core/LongOperation.h"
#include "grid/core/OwnedStyles.h"
#include "grid/core/PasteNotFitException.h"
#include "grid/core/RefusedWriteNotice.h"
#include "grid/core/StyleBlock.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

void CGXGridCore::InstallStyleDataExchangeImp()
{
    if (m_pStyleDataExchangeImp != NULL)
        return;
    m_pStyleDataExchangeImp = new CGXGridStyleDataExchangeImp;
    AddOwnedImp(m_pStyleDataExchangeImp);
}

namespace
{
BOOL BlockFits(DWORD nRows, DWORD nCols)
{
    return nRows >= 1 && nRows <= CGXGridStyleDataExchangeImp::maxBlockSide && nCols >= 1 &&
           nCols <= CGXGridStyleDataExchangeImp::maxBlockSide &&
           (ULONGLONG)nRows * nCols < CGXGridStyleDataExchangeImp::maxBlockCells;
}

// Adds at the end, the array's room doubling from 1,024 on: a fixed step would copy a large
// block's styles over and over.
void AddDoubling(CObArray& arr, CObject* p)
{
    INT_PTR n = arr.GetSize();
    if (n >= 1024 && n < INT_MAX && (n & (n - 1)) == 0)
        arr.SetSize(n, (int)n);
    arr.Add(p);
}

// Base styles are written by reference through the styles map, the archive's document meanwhile.
struct StylesMapAsDocument
{
    CArchive& ar;
    CDocument* pOld;
    StylesMapAsDocument(CArchive& a, CGXStylesMap* pMap) : ar(a), pOld(a.m_pDocument)
    {
        ar.m_pDocument = reinterpret_cast<CDocument*>(static_cast<CObject*>(pMap));
    }
    ~StylesMapAsDocument()
    {
        ar.m_pDocument = pOld;
    }
};

// Reads the element array of the block's nRows x nCols cells into the block, which owns what
// it reads and names every cell, an empty one too: an object array of styles or nulls, each
// style its own object. Anything else throws.
void ReadStyleArray(CArchive& ar, CGXStyleBlock& block)
{
    const DWORD nCols = block.GetColCount(), nCells = block.GetRowCount() * nCols;
    UINT nSchema = 0;
    DWORD dwTag = 0;
    CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CObArray), &nSchema, &dwTag);
    if (pClass != RUNTIME_CLASS(CObArray))
        AfxThrowArchiveException(CArchiveException::badClass);
    static CObArray s_arrayStandIn; // keeps the array's index; never read from
    ar.MapObject(&s_arrayStandIn);
    if (ar.ReadCount() != nCells)
        AfxThrowArchiveException(CArchiveException::generic);
    std::set<CObject*> seen;
    // The count is the block's claim: room for more grows only as its cells are really read.
    block.Reserve(std::min<DWORD>(nCells, 4096));
    for (DWORD i = 0; i < nCells; i++)
    {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CGXStyle));
        // A second reference to a style read before would give one style two owners.
        if (p != NULL && !seen.insert(p).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
        block.Add(i / nCols, i % nCols, static_cast<CGXStyle*>(p));
    }
}

// Copied cells arrive with their typed values moved as far as each cell travels from where it
// was copied, by the data object's copy rule, as a copy within the grid moves them. The block of
// places lands at (nTop, nLeft).
void MoveCopiedValues(CGXGridCore* pGrid, const CGXCopiedPlaces* pFrom, CGXStyleBlock& block, ROWCOL nTop,
                      ROWCOL nLeft)
{
    // A cut has no places: moved, its formulas keep their references.
    if (pFrom == NULL || pFrom->rows.empty())
        return;
    for (CGXStyleBlock::Cell& cell : block.GetCells())
    {
        CGXStyle* pStyle = cell.pStyle.get();
        long long nDown = (long long)(nTop + cell.nRow) - pFrom->rows[cell.nRow];
        long long nRight = (long long)(nLeft + cell.nCol) - pFrom->cols[cell.nCol];
        if (pStyle == NULL || !pStyle->GetInclude(CGXStyle::ibValue) || (nDown == 0 && nRight == 0))
            continue;
        CString strMoved = pGrid->MoveTypedValue(pStyle->GetValue(), nDown, nRight);
        if (strMoved != pStyle->GetValue())
            pStyle->SetValue(strMoved);
    }
}

// A target without formulas takes the values the copied cells computing formulas showed, not the
// formulas' texts, which it would keep as texts.
void TakeShownValues(const CGXCopiedPlaces* pFrom, CGXStyleBlock& block)
{
    if (pFrom == NULL || pFrom->shown.empty())
        return;
    auto it = pFrom->shown.begin();
    for (CGXStyleBlock::Cell& cell : block.GetCells())
    {
        while (it != pFrom->shown.end() &&
               std::make_pair(it->nRow, it->nCol) < std::make_pair(cell.nRow, cell.nCol))
            ++it;
        if (it == pFrom->shown.end())
            break;
        if (it->nRow == cell.nRow && it->nCol == cell.nCol && cell.pStyle != NULL)
        {
            cell.pStyle->SetValue(it->strValue);
            cell.pStyle->SetValueType(it->nValueType);
        }
    }
}

// The grid's recording of undo information set for the lifetime of a scope.
class RecordingUndo
{
  public:
    RecordingUndo(CGXGridCore* pGrid, BOOL bRecord)
        : m_pGrid(pGrid), m_bOld(pGrid->SetRecordUndoInfo(bRecord))
    {
    }
    ~RecordingUndo()
    {
        m_pGrid->SetRecordUndoInfo(m_bOld);
    }
    RecordingUndo(const RecordingUndo&) = delete;
    RecordingUndo& operator=(const RecordingUndo&) = delete;

  private:
    CGXGridCore* m_pGrid;
    BOOL m_bOld;
};

// Lands what a copy's cells held beside their values (a formula kept from a file). Where that
// replaces what a cell the paste left as it was held, or lands where it held nothing, no store of
// the paste made a step for it: it is a step of its own, whose Undo gives the cell's own back.
void LandBesideValues(CGXGridCore* pGrid, CGXData& data, const CGXCopiedPlaces& places,
                      const CGXCellRange& target)
{
    const BOOL bUndo = pGrid->UndoRecorder() != NULL && pGrid->GetParam()->IsUndoEnabled();
    BOOL bReplaced = FALSE;
    try
    {
        RecordingUndo recording(pGrid, bUndo);
        bReplaced = data.CopiedCellsPasted(places, target.top, target.left);
    }
    catch (...)
    {
        // What landed before the failure goes back; its record must not ride on to the next step.
        // Without recording, a record still pending is another step's, and stays.
        if (bUndo)
        {
            std::unique_ptr<CObject> pPartial(pGrid->DetachUndoInfo());
            try
            {
                if (pPartial != NULL)
                    pGrid->ApplyUndoInfo(pPartial.get(), FALSE, FALSE);
            }
            catch (...)
            {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    if (bReplaced)
        pGrid->SetModifiedFlag();
    if (!bUndo)
        return;
    if (!bReplaced)
    {
        pGrid->DiscardUndoInfo();
        return;
    }
    std::unique_ptr<CGXStyleBlock> pBlock(
        new CGXStyleBlock(target.bottom - target.top + 1, target.right - target.left + 1));
    pBlock->SetNamedOnly(TRUE);
    pBlock->SetUndoInfo(pGrid->DetachUndoInfo());
    pGrid->AddCommand(pGrid->UndoRecorder()->CreateSetStyleBlockCmd(
                          target.top, target.left, pGrid->m_nDefaultStyleType, pBlock.release()),
                      gxDo);
}
} // namespace

BOOL CGXGridStyleDataExchangeImp::CopyCellsToArchive(CGXGridCore* pGrid, CArchive& ar,
                                                     const CGXRangeList& ranges, BOOL bComposed)
{
    CDWordArray awRowFirst, awRowLast, awColFirst, awColLast;
    ranges.GetRowArray(pGrid->GetRowCount(), awRowFirst, awRowLast, FALSE);
    ranges.GetColArray(pGrid->GetColCount(), awColFirst, awColLast, FALSE);
    ROWCOL nRows = IntervalCells(awRowFirst, awRowLast), nCols = IntervalCells(awColFirst, awColLast);
    if (!BlockFits(nRows, nCols))
        AfxThrowMemoryException();
    CGXLongOperation op;
    CString strStatus;
    strStatus.LoadString(GX_IDS_COPYINGSTYLES);
    op.SetStatusText(strStatus);
    ar << (DWORD)nRows << (DWORD)nCols;
    CObArray arr;
    CGXOwnedStyles owned(arr);
    arr.SetSize(0, 1024);
    BOOL bAborted = FALSE;
    DWORD nDone = 0, nAll = nRows * nCols;
    for (INT_PTR ri = 0; ri < awRowFirst.GetSize() && !bAborted; ri++)
        for (ROWCOL nRow = awRowFirst[ri]; nRow <= awRowLast[ri] && !bAborted; nRow++)
            for (INT_PTR ci = 0; ci < awColFirst.GetSize() && !bAborted; ci++)
                for (ROWCOL nCol = awColFirst[ci]; nCol <= awColLast[ci] && !bAborted; nCol++)
                {
                    std::unique_ptr<CGXStyle> style(new CGXStyle);
                    if (!pGrid->GetCopyStyleRowCol(nRow, nCol, *style, bComposed))
                        style.reset();
                    AddDoubling(arr, style.get());
                    style.release();
                    bAborted = pGrid->CheckLongOperation(op, ++nDone, nAll) && op.GetCanAbort();
                }
    if (!bAborted)
    {
        StylesMapAsDocument doc(ar, pGrid->GetParam()->GetStylesMap());
        ar << &arr;
    }
    pGrid->m_nLastCopiedRows = nRows;
    pGrid->m_nLastCopiedCols = nCols;
    return !bAborted;
}

BOOL CGXGridStyleDataExchangeImp::GetCopyStyleRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                     CGXStyle& style, BOOL bComposed)
{
    if (bComposed)
    {
        pGrid->ComposeStyleRowCol(nRow, nCol, &style);
        return TRUE;
    }
    int nType = (pGrid->m_nClipboardFlags & CGXGridCore::clipStyleType) ? pGrid->m_nDefaultStyleType : 0;
    if (!pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, nType))
        return FALSE;
    // The cell goes as typed: a formula as its text, not the value it shows.
    CString strTyped;
    if (pGrid->GetTypedValueRowCol(nRow, nCol, strTyped) && strTyped != style.GetValue())
    {
        // A number typed as its exact digits stays a number; a formula's text does not.
        const BOOL bNumber = style.GetValueType() == GX_VT_NUMBER && GXIsExactNumberText(strTyped);
        style.SetValue(strTyped);
        if (bNumber)
            style.SetValueType(GX_VT_NUMBER);
    }
    return TRUE;
}

BOOL CGXGridStyleDataExchangeImp::PasteCellsFromArchive(CGXGridCore* pGrid, CArchive& ar,
                                                        const CGXCellRange& range, BOOL bNoSizeCheck,
                                                        const CGXCopiedPlaces* pPlaces)
{
    // The whole block, read and checked before any cell changes; the size is checked before
    // anything is allocated.
    std::unique_ptr<CGXStyleBlock> pBlock;
    try
    {
        DWORD nRows = 0, nCols = 0;
        ar >> nRows >> nCols;
        if (!BlockFits(nRows, nCols))
            return FALSE;
        StylesMapAsDocument doc(ar, pGrid->GetParam()->GetStylesMap());
        pBlock.reset(new CGXStyleBlock(nRows, nCols));
        ReadStyleArray(ar, *pBlock);
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return PasteCellsFromBlock(pGrid, *pBlock, range, bNoSizeCheck, pPlaces);
}

BOOL CGXGridStyleDataExchangeImp::PasteCellsFromBlock(CGXGridCore* pGrid, CGXStyleBlock& block,
                                                      const CGXCellRange& range, BOOL bNoSizeCheck,
                                                      const CGXCopiedPlaces* pPlaces)
{
    const ROWCOL nRows = block.GetRowCount(), nCols = block.GetColCount();
    if (nRows == 0 || nCols == 0)
        return FALSE;
    // Places that do not describe this block are no places of it: the paste is refused.
    if (pPlaces != NULL && !pPlaces->rows.empty() &&
        (pPlaces->rows.size() != nRows || pPlaces->cols.size() != nCols))
        AfxThrowArchiveException(CArchiveException::badIndex, CGXCopiedPlaces::formatName);

    const ULONGLONG nBottom = (ULONGLONG)range.top + nRows - 1, nRight = (ULONGLONG)range.left + nCols - 1;
    CGXCellRange target(range.top, range.left,
                        (ROWCOL)std::min<ULONGLONG>(nBottom, CGXCopiedPlaces::maxPlace),
                        (ROWCOL)std::min<ULONGLONG>(nRight, CGXCopiedPlaces::maxPlace));
    if (!bNoSizeCheck && (target.bottom != range.bottom || target.right != range.right))
    {
        // What runs while the question is open is no part of the paste.
        CGXRefusedWriteNotice::Suspended question;
        if (!pGrid->ConfirmPasteSize())
            return FALSE;
    }
    CString strTrans, strStatus;
    strTrans.LoadString(GX_IDS_PASTE);
    strStatus.LoadString(GX_IDS_PASTING);
    pGrid->BeginTrans(strTrans);
    CGXLongOperation op;
    op.SetStatusText(strStatus);
    pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);

    // The block lands whole or not at all: a grid that may not grow to take it keeps every cell,
    // since a part would lose the rest (of a cut: the source is cleared once the paste is done).
    DWORD dwFlags = pGrid->m_nClipboardFlags;
    BOOL bOk = nBottom <= CGXCopiedPlaces::maxPlace && nRight <= CGXCopiedPlaces::maxPlace &&
               (target.bottom <= pGrid->GetRowCount() ||
                (!(dwFlags & CGXGridCore::clipNoNewRows) && pGrid->SetRowCount(target.bottom))) &&
               (target.right <= pGrid->GetColCount() ||
                (!(dwFlags & CGXGridCore::clipNoNewCols) && pGrid->SetColCount(target.right)));
    if (!bOk)
    {
        // Said by the grid's paste, once the clipboard is closed.
        pGrid->Rollback();
        GXThrowPasteNotFitException();
    }
    // A failure goes on to the paste's caller, which gives back what was begun.
    if (pGrid->EvaluatesFormulas())
        MoveCopiedValues(pGrid, pPlaces, block, target.top, target.left);
    else
        TakeShownValues(pPlaces, block);
    // A block that leaves every cell as it was lands all the same; it makes no undo step.
    bOk = CGXCellWriteGate::Lands(
        pGrid, [&] { return pGrid->SetStyleBlock(target.top, target.left, block, 0, GX_UPDATENOW); });
    // What the cells held beside their values goes with a copy within the grid.
    CGXData* pData = pGrid->GetParam()->GetData();
    if (bOk && pData != NULL && pPlaces != NULL && pPlaces->bThisGrid && !pPlaces->rows.empty())
        LandBesideValues(pGrid, *pData, *pPlaces, target);
    if (bOk)
        pGrid->CommitTrans();
    else
        pGrid->Rollback();
    return bOk;
}
