// Style storage, composition and update of the grid engine: every change to the content or
// look of cells goes through SetStyleRange and its relatives.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "grid/core/GridCore.h"
#include "grid/core/BrowserGrid.h"
#include "grid/core/Data.h"
#include "grid/core/StyleBlock.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/FlagScope.h"
#include "grid/core/LongOperation.h"
#include "grid/core/OwnedStyles.h"
#include "GridIds.h"
#include <stdlib.h>

CString CGXGridCore::GetColumnLetters(ROWCOL nCol)
{
    // Bijective base 26: 1 = "A", 26 = "Z", 27 = "AA"; at most 10 letters.
    char sz[11];
    int n = 10;
    sz[n] = 0;
    while (nCol > 0 && n > 0)
    {
        nCol--;
        sz[--n] = (char)('A' + nCol % 26);
        nCol /= 26;
    }
    return CString(sz + n);
}

BOOL CGXGridCore::IsReadOnly()
{
    return m_pParam != NULL && m_pParam->m_bReadOnly;
}

BOOL CGXGridCore::SetReadOnly(BOOL bReadOnly)
{
    return SetReadOnlyEx(bReadOnly, TRUE);
}

BOOL CGXGridCore::SetReadOnlyEx(BOOL bReadOnly, BOOL bCreateHint)
{
    if (m_pParam == NULL)
        return FALSE;
    m_pParam->m_bReadOnly = bReadOnly;
    if (m_bCurrentCellValid)
    {
        CGXControl* pControl = GetControl(m_nCurrentRow, m_nCurrentCol);
        if (pControl != NULL && pControl->IsActive())
            pControl->Init(m_nCurrentRow, m_nCurrentCol);
    }
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintReadOnly(this, bReadOnly);
    return TRUE;
}

BOOL CGXGridCore::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    if (pData == NULL || (IsReadOnly() && m_pParam->m_bLockReadOnly))
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    // The data object answers TRUE for any store it made; an unchanged cell does not count as a
    // change, but is no failure either.
    // A formula that shows no text (one giving empty text, one kept from a file without an engine
    // cell) is told apart by the data object: the styles read the same without it.
    CGXStyle* pBefore = CreateStyle();
    BOOL bHadStyle = pData->GetStyleRowCol(nRow, nCol, *pBefore, gxCopy, nType);
    const BOOL bHadFormula = pData->HoldsFormula(nRow, nCol);
    BOOL bDone = pData->StoreStyleRowCol(nRow, nCol, pStyle, mode == 4 ? gxCopy : (GXModifyType)mode, nType);
    if (!bDone)
        CGXCellWriteGate::NoteRefused(this);
    else
    {
        CGXStyle* pAfter = CreateStyle();
        BOOL bHasStyle = pData->GetStyleRowCol(nRow, nCol, *pAfter, gxCopy, nType);
        bDone = bHadStyle != bHasStyle || (bHasStyle && !pBefore->IsEqual(*pAfter)) ||
                bHadFormula != pData->HoldsFormula(nRow, nCol);
        if (!bDone)
            CGXCellWriteGate::NoteUnchanged(this);
        RecycleStyle(pAfter);
    }
    RecycleStyle(pBefore);
    if (!m_bStoringStyles)
        RecalcRange(CGXCellRange(nRow, nCol));
    if (IsCurrentCell(nRow, nCol) || (nType == -1 && m_bCurrentCellValid &&
                                      ((nCol == 0 && nRow == m_nCurrentRow) ||
                                       (nRow == 0 && nCol == m_nCurrentCol) || (nRow == 0 && nCol == 0))))
    {
        m_bCurrentCellStyleValid = FALSE;
        m_pCurrentCellControl = NULL;
    }
    return bDone;
}

BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode, int nType)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    return pData != NULL ? pData->GetStyleRowCol(nRow, nCol, style, (GXModifyType)mode, nType) : FALSE;
}

BOOL CGXGridCore::GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    return pData != NULL && pData->GetTypedValueRowCol(nRow, nCol, strValue);
}

CString CGXGridCore::MoveTypedValue(const CString& strValue, long long nRows, long long nCols)
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    return pData != NULL ? pData->MoveTypedValue(strValue, nRows, nCols) : strValue;
}

void CGXGridCore::ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard)
{
    // 1. - 2.
    GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
    if (m_bStopAtValue && pStyle->GetInclude(CGXStyle::ibValue))
        return;
    ROWCOL nHeaderRows = GetHeaderRows(), nHeaderCols = GetHeaderCols();
    // While a paint flags its cells, the row headers of a column that hold no style of their own
    // compose alike but for their number: the first one's composition is kept for the others.
    BOOL bAlike = m_pHeaderCompositions != NULL && bApplyStandard && nCol <= nHeaderCols &&
                  nRow > nHeaderRows && pStyle->IsEmpty();
    HeaderComposition* pKept = NULL;
    if (bAlike)
        for (HeaderComposition& h : *m_pHeaderCompositions)
            if (h.nCol == nCol)
            {
                pKept = &h;
                break;
            }
    // Whether the header's styles gave it a value before its number would.
    BOOL bValued = FALSE;
    if (pKept != NULL)
    {
        *pStyle = *pKept->pStyle;
        bValued = pKept->bValued;
    }
    else
    {
        // 3. Row, column and table styles.
        if (nCol > nHeaderCols)
            GetStyleRowCol(nRow, 0, *pStyle, gxApplyNew, -1);
        if (nRow > nHeaderRows)
        {
            GetStyleRowCol(0, nCol, *pStyle, gxApplyNew, -1);
            if (nCol > nHeaderCols)
                GetStyleRowCol(0, 0, *pStyle, gxApplyNew, -1);
        }
        // 4. - 5. Base styles, then the header styles.
        if (m_pParam != NULL && m_pParam->GetStylesMap() != NULL)
        {
            pStyle->ApplyBaseStyles(m_pParam->GetStylesMap());
            if (nRow <= nHeaderRows)
                pStyle->MergeStyle(GetColHeaderBaseStyle(), gxApplyNew);
            else if (nCol <= nHeaderCols)
                pStyle->MergeStyle(GetRowHeaderBaseStyle(), gxApplyNew);
        }
        bValued = pStyle->GetInclude(CGXStyle::ibValue);
    }
    // 6. Header texts; a row header composed alike has its number after its composition is kept.
    if (!bAlike && (nRow == 0 || nCol == 0) && !bValued && m_pParam != NULL)
    {
        if (nRow == 0 && nCol > 0 && m_pParam->m_bNumberedColHeaders)
            pStyle->SetValue(GetColumnLetters(nCol));
        else if (nCol == 0 && nRow > 0 && m_pParam->m_bNumberedRowHeaders)
            pStyle->SetUnsignedValue(nRow);
    }
    // 7. A kept composition has it already.
    if (pKept == NULL && bApplyStandard && m_pParam != NULL && m_pParam->GetStylesMap() != NULL)
        pStyle->MergeStyle(GetDefaultBaseStyle(), gxApplyNew);
    // The standard style only fills what is missing, so that the number set after it stands as set
    // before.
    if (bAlike)
    {
        if (pKept == NULL)
            m_pHeaderCompositions->push_back({nCol, bValued, std::unique_ptr<CGXStyle>(pStyle->Clone())});
        if (!bValued && nCol == 0 && m_pParam != NULL && m_pParam->m_bNumberedRowHeaders)
            pStyle->SetUnsignedValue(nRow);
    }
    // 8. Cells marked by a pending cut.
    if (m_pParam != NULL && m_pParam->m_bDirectCut && m_pParam->m_bCutPending &&
        m_pParam->m_CopiedRanges.IsCellInList(nRow, nCol))
    {
        CGXCellBrush brush;
        brush.SetPattern(17).SetColor(RGB(192, 192, 192));
        pStyle->SetInterior(brush);
    }
    // 9. The active current cell keeps its text colour.
    if (IsCurrentCell(nRow, nCol) && pStyle->GetInclude(CGXStyle::ibControl))
    {
        void* p = NULL;
        if (m_ControlMap.Lookup((void*)(UINT_PTR)pStyle->GetControl(), p) && p != NULL &&
            ((CGXControl*)p)->IsActive())
            return;
    }
    // 10. Negative numbers in their colour.
    if (pStyle->GetInclude(CGXStyle::ibValue) && pStyle->HasUserAttribute(GX_IDS_UA_NEGATIVE_COLOR))
    {
        if (m_pAppData->ReadNumber(pStyle->GetValue()) < 0.0)
        {
            CString strColor = pStyle->GetUserAttribute(GX_IDS_UA_NEGATIVE_COLOR).GetValueText();
            pStyle->SetTextColor((COLORREF)strtoul(strColor, NULL, 10));
        }
    }
}

BOOL CGXGridCore::CheckLongOperation(CGXLongOperation& op, DWORD nDone, DWORD nAll)
{
    if (!op.IsWaitTimeOver())
        return FALSE;
    op.SetPercentDone(nAll != 0 ? (int)std::min((unsigned long long)nDone * 100 / nAll, 100ull) : 100);
    BOOL bAbort = FALSE;
    op.DoMessages(bAbort);
    return bAbort;
}

CObArray* CGXGridCore::CopyStyleRange(const CGXCellRange& range, int nType, CGXLongOperation* pOp)
{
    // A record kept only to give back a paste that fails, with undo off, cannot be cancelled:
    // the user asked for no way back, and cancelling it would drop the paste without a word.
    if (pOp != NULL && m_pParam != NULL && m_pParam->m_bUndoForFailureOnly)
        pOp->SetCanAbort(FALSE);
    CGXCellRange r = range;
    r.ExpandToCells(0, 0, GetRowCount(), GetColCount());
    CObArray* pArray = new CObArray;
    // The array and the styles read so far go however the copy ends, but for a copy made whole.
    CGXOwnedStyles owned(pArray);
    DWORD nCols = r.right - r.left + 1, nAll = (r.bottom - r.top + 1) * nCols;
    pArray->SetSize(nAll);
    DWORD i = 0;
    for (ROWCOL nRow = r.top; nRow <= r.bottom; nRow++)
        for (ROWCOL nCol = r.left; nCol <= r.right; nCol++, i++)
        {
            CGXStyle* pStyle = CreateStyle();
            pArray->SetAt(i, pStyle);
            if (!GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, nType))
            {
                RecycleStyle(pStyle);
                pArray->SetAt(i, NULL);
            }
            if (pOp != NULL && CheckLongOperation(*pOp, i, nAll))
                AfxThrowUserException();
        }
    return owned.Release();
}

namespace
{
// The cells a range holds, as a block that names them with what they hold: stored back, it gives
// the range what it held, emptying the cells written since that held nothing.
std::unique_ptr<CGXStyleBlock> HeldCellsOf(CGXGridCore* pGrid, const CGXCellRange& range, int nType)
{
    std::vector<std::pair<ROWCOL, ROWCOL>> held;
    if (CGXData* pData = pGrid->GetParam()->GetData())
        pData->ForEachStoredCell(range, [&](ROWCOL nRow, ROWCOL nCol) { held.emplace_back(nRow, nCol); });
    std::sort(held.begin(), held.end());
    std::unique_ptr<CGXStyleBlock> pBlock(
        new CGXStyleBlock(range.bottom - range.top + 1, range.right - range.left + 1));
    pBlock->Reserve(held.size());
    for (const std::pair<ROWCOL, ROWCOL>& cell : held)
    {
        std::unique_ptr<CGXStyle> pStyle(pGrid->CreateStyle());
        if (!pGrid->GetStyleRowCol(cell.first, cell.second, *pStyle, gxCopy, nType))
            pStyle.reset();
        pBlock->Add(cell.first - range.top, cell.second - range.left, pStyle.release());
    }
    return pBlock;
}
} // namespace

BOOL CGXGridCore::SetValueRange(const CGXCellRange& range, LPCTSTR pszValue, int mode, int nType, UINT flags)
{
    CGXStyle style;
    style.SetValue(pszValue);
    return SetStyleRange(range, &style, mode, nType, NULL, flags, gxDo);
}

BOOL CGXGridCore::SetStyleRange(const CGXCellRange& rangeIn, const CGXStyle* pStyle, int mode, int nType,
                                const CObArray* pStyleArray, UINT flags, int ctCmd)
{
    // 1. Style type; rows are stored at column 0, columns at row 0, the table at (0, 0).
    CGXCellRange rangeDraw = rangeIn;
    CGXCellRange range = rangeIn;
    if (!rangeIn.IsCells())
        nType = -1;
    else if (nType == 0)
        nType = m_nDefaultStyleType;
    if (rangeIn.IsRows())
        range = CGXCellRange(rangeIn.top, 0, rangeIn.bottom, 0);
    else if (rangeIn.IsCols())
        range = CGXCellRange(0, rangeIn.left, 0, rangeIn.right);
    else if (rangeIn.IsTable())
        range = CGXCellRange(0, 0);
    rangeDraw.ExpandToCells(0, 0, GetRowCount(), GetColCount());
    if (range.bottom < range.top || range.right < range.left)
        return FALSE;
    std::optional<CGXValueScope<BOOL>> unprotected;
    if (RefusesCellStore(range, nType, ctCmd, 0, nullptr, unprotected))
        return FALSE;

    // 2. - 3. Undo record under a long operation.
    CGXLongOperation op;
    op.SetStatusText(m_pAppData->GetLibraryText(GX_IDS_UNDOINFO), FALSE);
    op.SetCanAbort(ctCmd == gxDo);
    DWORD nRowsInRange = range.bottom - range.top + 1, nColsInRange = range.right - range.left + 1;
    unsigned long long nCells = (unsigned long long)nRowsInRange * nColsInRange;
    BOOL bUndo = UndoRecorder() != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled();
    CObArray* pOldStyles = NULL;
    std::unique_ptr<CGXStyleBlock> pHeld;
    const BOOL bCopyable = nRowsInRange < 32768 && nColsInRange < 32768 && nCells < 0x7FFFFFFF;
    if (bUndo)
    {
        if (bCopyable)
            pOldStyles = CopyStyleRange(range, nType, &op);
        else
        {
            if (!GoOnWithoutUndo())
            {
                CGXCellWriteGate::NoteRefused(this);
                return FALSE;
            }
            bUndo = FALSE;
        }
    }
    // With undo off, a store of several cells keeps what it replaces until it ends all the same:
    // one that fails part way gives back the cells stored before, and changes nothing. Of a range
    // of cells only the cells held there are kept, so that the store costs what it replaces; a
    // browser keeps its records apart from the data object, and its range is copied whole.
    else if (ctCmd != gxRollback && nCells > 1)
    {
        if (nType != -1 && dynamic_cast<CGXBrowserGrid*>(this) == NULL)
            pHeld = HeldCellsOf(this, range, nType);
        else if (bCopyable)
            pOldStyles = CopyStyleRange(range, nType, NULL);
    }

    // 4. - 5.
    BeginCellStore(op, pOldStyles != NULL && bUndo, rangeDraw, ctCmd);
    // Formulas are recalculated once, after the last cell, not after each.
    CGXCellWriteGate gate(this);
    BOOL bOldStoring = m_bStoringStyles;
    m_bStoringStyles = TRUE;
    BOOL bOldRecord = SetRecordUndoInfo(m_pParam->IsUndoEnabled() && ctCmd != gxRollback);

    // 6. Undo information of the data object, after the last cell's entry. What it puts back is
    // a change of its own: the cells stored next may then equal what they hold, and the command
    // must still count as done, so that it leaves the undo list and its way back is recorded.
    // Put back, it holds what it displaced: a write that does not land puts that back again.
    DWORD nAll = (DWORD)nCells;
    BOOL bChanged = FALSE, bLanded = TRUE, bInfoOut = FALSE;
    CObject* pStoredInfo =
        pStyleArray != NULL && pStyleArray->GetSize() > (INT_PTR)nAll ? pStyleArray->GetAt(nAll) : NULL;
    auto putInfoBack = [&] {
        if (bInfoOut)
            ApplyStoredUndoInfo(pStoredInfo, ctCmd);
        bInfoOut = FALSE;
    };
    auto giveBack = [&] {
        if (pOldStyles != NULL)
        {
            CObArray* pOld = pOldStyles;
            pOldStyles = NULL;
            CGXOwnedStyles old(pOld);
            SetStyleRange(range, NULL, gxCopy, nType, pOld, flags, gxRollback);
        }
        else if (pHeld != NULL)
            SetStyleBlock(range.top, range.left, *pHeld, nType, flags, gxRollback);
    };

    // 7. The cells.
    auto storeCells = [&]() {
        for (ROWCOL nRow = range.top; nRow <= range.bottom; nRow++)
        {
            for (ROWCOL nCol = range.left; nCol <= range.right; nCol++)
            {
                DWORD i = (nRow - range.top) * nColsInRange + (nCol - range.left);
                const CGXStyle* pCellStyle = pStyle;
                int nMode = mode;
                if (pStyleArray != NULL)
                {
                    if ((INT_PTR)i >= pStyleArray->GetSize())
                        break;
                    pCellStyle = (const CGXStyle*)pStyleArray->GetAt(i);
                    nMode = pCellStyle != NULL ? gxCopy : gxExclude + 1;
                }
                bChanged |= StoreCellOfWrite(nRow, nCol, pCellStyle, nMode, nType);
                if (CheckLongOperation(op, i, nAll) && op.GetCanAbort())
                    AfxThrowUserException();
            }
        }
    };
    try
    {
        if (pStoredInfo != NULL)
        {
            bChanged = ApplyStoredUndoInfo(pStoredInfo, ctCmd);
            bInfoOut = ctCmd != gxRollback;
        }
        bLanded = StoreCellsOfWrite(ctCmd, bChanged, storeCells);
    }
    catch (...)
    {
        AbandonCellStore(bOldRecord, bOldStoring, bUndo, TRUE, putInfoBack, giveBack);
        throw;
    }
    if (!bLanded)
        AbandonCellStore(bOldRecord, bOldStoring, bUndo, FALSE, putInfoBack, giveBack);
    // An Undo or a Redo that landed is done, also where its cells already held what it put back.
    const BOOL bDone = bLanded && (bChanged || ctCmd == gxUndo || ctCmd == gxRedo);

    // 8.
    SetRecordUndoInfo(bOldRecord);
    gate.Release();
    if (!bDone || !bUndo)
    {
        CGXOwnedStyles unused(pOldStyles);
        pOldStyles = NULL;
    }
    EndCellStore(bDone, bLanded && bChanged, bUndo, rangeDraw, pStyle, mode, nType, flags, rangeIn.IsCells(),
                 ctCmd, [&]() -> CObject* {
                     if (pOldStyles == NULL)
                         return NULL;
                     CObject* pInfo = DetachUndoInfo();
                     if (pInfo != NULL)
                         pOldStyles->Add(pInfo);
                     return UndoRecorder()->CreateSetStyleRangeCmd(range, nType, pOldStyles);
                 });
    // 9.
    m_bStoringStyles = bOldStoring;
    return bDone;
}

// The steps SetStyleRange and SetStyleBlock share.

BOOL CGXGridCore::RefusesCellStore(const CGXCellRange& range, int nType, int ctCmd, size_t nCells,
                                   const std::function<std::pair<ROWCOL, ROWCOL>(size_t)>& cellAt,
                                   std::optional<CGXValueScope<BOOL>>& unprotected)
{
    if (m_pParam == NULL)
    {
        CGXCellWriteGate::NoteRefused(this);
        return TRUE;
    }
    // The rollback of a failed store gives back exactly what was there, read-only cells the
    // store made included.
    if (ctCmd == gxRollback)
    {
        unprotected.emplace(m_pParam->m_bProtectReadOnly, FALSE);
        return FALSE;
    }
    // Any other write of cells is refused whole, before anything changes, when one of them is
    // protected: of the cells it lists, or of its whole range.
    if (nType != -1 && (cellAt ? CGXCellWriteGate::RefusesCells(this, range, nCells, cellAt)
                               : CGXCellWriteGate::Refuses(this, range)))
        return TRUE;
    // A read-only grid takes nothing, an Undo or a Redo included (which run with read-only cells
    // unprotected): refused before the data object's own undo information puts back any cell.
    if (IsReadOnly() && m_pParam->m_bLockReadOnly)
    {
        CGXCellWriteGate::NoteRefused(this);
        return TRUE;
    }
    return FALSE;
}

BOOL CGXGridCore::StoreCellsOfWrite(int ctCmd, BOOL& bChanged, const std::function<void()>& storeCells)
{
    try
    {
        // A step undone or redone counts as done where no store was refused and its cells changed
        // or already hold what it puts back (a block copied onto itself): it leaves the undo list
        // and its way back is recorded, rather than standing at the list's head for good. A store
        // refused (a control that does not take the value) keeps the step, and the cells stored
        // before it go back.
        if (ctCmd == gxUndo || ctCmd == gxRedo)
            return CGXCellWriteGate::Lands(this, [&] {
                storeCells();
                return bChanged;
            });
        storeCells();
    }
    catch (CUserException* e)
    {
        // Cells stored before the abort keep their new styles; a write that must land whole
        // (a paste) has not landed, and takes them back.
        e->Delete();
        CGXCellWriteGate::NoteRefused(this);
    }
    return TRUE;
}

void CGXGridCore::BeginCellStore(CGXLongOperation& op, BOOL bUndoKept, const CGXCellRange& range, int ctCmd)
{
    op.SetStatusText(m_pAppData->GetLibraryText(ctCmd == gxDo ? GX_IDS_STORING : GX_IDS_RESTORING), FALSE);
    op.SetCanAbort(ctCmd == gxDo && bUndoKept && !m_pParam->m_bUndoForFailureOnly);
    FreeObjectCache();
    if (!m_bStoringStyles)
        RecalcRange(range);
}

BOOL CGXGridCore::ApplyStoredUndoInfo(CObject* pInfo, int ctCmd)
{
    BOOL bChanged = ApplyUndoInfo(pInfo, ctCmd != gxRollback, TRUE);
    // An Undo or a Redo recalculates and redraws once, after its last command.
    if (bChanged && !CGXCellWriteGate::RunsCommand(this))
        Recalc(TRUE, NULL, TRUE);
    return bChanged;
}

BOOL CGXGridCore::StoreCellOfWrite(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int nMode, int nType)
{
    // A store answering FALSE has failed unless it found the cell as it was: the browser's record
    // store, a control's refusal and a grid's own store that refuses say nothing more.
    return CGXCellWriteGate::StoresCell(this, [&] {
        if (nMode == gxExclude + 1)
            return StoreStyleRowCol(nRow, nCol, NULL, 4, nType);
        if (nType == -1)
            return StoreStyleRowCol(nRow, nCol, pStyle, nMode, nType);
        // The cell's control stores the style (controls may convert values).
        CGXStyle* pComposed = CreateStyle();
        ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
        WORD nControl = pStyle != NULL && pStyle->GetInclude(CGXStyle::ibControl) ? pStyle->GetControl()
                                                                                  : pComposed->GetControl();
        CGXControl* pControl = GetRegisteredControl(nControl);
        BOOL bDone = pControl != NULL ? pControl->StoreStyle(nRow, nCol, pStyle, nMode, nType, pComposed)
                                      : StoreStyleRowCol(nRow, nCol, pStyle, nMode, nType);
        RecycleStyle(pComposed);
        return bDone;
    });
}

void CGXGridCore::AbandonCellStore(BOOL bOldRecord, BOOL bOldStoring, BOOL bUndo, BOOL bFailing,
                                   const std::function<void()>& putInfoBack,
                                   const std::function<void()>& giveBack)
{
    // The data object's information put back goes first, then the cells stored before go back.
    // While a failure is on its way out, one on the way back is dropped: the first is the one the
    // caller hears of.
    std::exception_ptr pInfoFailure;
    try
    {
        putInfoBack();
    }
    catch (...)
    {
        pInfoFailure = std::current_exception();
    }
    SetRecordUndoInfo(bOldRecord);
    m_bStoringStyles = bOldStoring;
    if (bUndo)
        DiscardUndoInfo();
    giveBack();
    if (pInfoFailure && !bFailing)
        std::rethrow_exception(pInfoFailure);
}

void CGXGridCore::EndCellStore(BOOL bDone, BOOL bChanged, BOOL bUndo, const CGXCellRange& range,
                               const CGXStyle* pStyle, int mode, int nType, UINT flags, BOOL bCells,
                               int ctCmd, const std::function<CObject*()>& undoCommand)
{
    if (!bDone)
    {
        if (bUndo)
            DiscardUndoInfo();
        return;
    }
    InvalidateFloatedCells(range);
    InvalidateMergedCells(range);
    UpdateStyleRange(range, pStyle, mode, nType, flags, TRUE);
    // Only a change marks the document modified: an Undo whose cells already hold what it puts
    // back leaves it as it was.
    if (bChanged)
    {
        SetModifiedFlag();
        CGXCellWriteGate::Written(this);
    }
    // Cut or copied cells that now hold something else end the mode, as in a spreadsheet.
    if (bCells)
        EndCopyModeOver(range);
    if (CObject* pCmd = undoCommand())
        AddCommand(pCmd, ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo)
        MoveToUndoCell(range.top, range.left);
}

void CGXGridCore::UpdateStyleRange(const CGXCellRange& range, const CGXStyle* pStyle, int mode, int nType,
                                   UINT flags, BOOL bCreateHint)
{
    if (!IsLockUpdate() && m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL &&
        m_pGridWnd->IsWindowVisible())
        RedrawRowCol(range, flags, FALSE);
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintStyleRange(this, range, pStyle, mode, nType, flags);
}

BOOL CGXGridCore::SetStylesMap(const CGXStylesMap& map, UINT flags, int ctCmd)
{
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL || (IsReadOnly() && m_pParam->m_bLockReadOnly))
        return FALSE;
    if (UndoRecorder() != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled())
        AddCommand(UndoRecorder()->CreateChangeStylesMapCmd(*m_pParam->GetStylesMap()), ctCmd);
    *m_pParam->GetStylesMap() = map;
    SetModifiedFlag();
    CGXCellRange table;
    table.SetTable();
    InvalidateFloatedCells(table);
    UpdateStylesMap(flags, TRUE);
    return TRUE;
}

BOOL CGXGridCore::SetProperties(const CGXProperties& props, UINT flags, int ctCmd)
{
    if (m_pParam == NULL || m_pParam->GetProperties() == NULL || (IsReadOnly() && m_pParam->m_bLockReadOnly))
        return FALSE;
    if (UndoRecorder() != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled())
        AddCommand(UndoRecorder()->CreateChangePropertiesCmd(*m_pParam->GetProperties()), ctCmd);
    *m_pParam->GetProperties() = props;
    SetModifiedFlag();
    CGXCellRange table;
    table.SetTable();
    InvalidateFloatedCells(table);
    UpdateProperties(flags, TRUE);
    return TRUE;
}

BOOL CGXGridCore::ChangeBaseStyle(WORD nBaseStyle, const CGXStyle& style, int mode, UINT flags, int ctCmd)
{
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL || (IsReadOnly() && m_pParam->m_bLockReadOnly))
        return FALSE;
    CGXStyle& base = LookupBaseStyle(nBaseStyle);
    if (UndoRecorder() != NULL && ctCmd != gxRollback && m_pParam->IsUndoEnabled() && m_bInitDone)
    {
        CString strName;
        UINT nResource = 0;
        m_pParam->GetStylesMap()->GetStyleName(nBaseStyle, strName, nResource);
        AddCommand(UndoRecorder()->CreateChangeBaseStyleCmd(nBaseStyle, base, strName), ctCmd);
    }
    base.MergeStyle(style, (GXModifyType)mode);
    SetModifiedFlag();
    CGXCellRange table;
    table.SetTable();
    InvalidateFloatedCells(table);
    UpdateBaseStyle(nBaseStyle, flags, TRUE);
    return TRUE;
}

BOOL CGXGridCore::ChangeDefaultBaseStyle(const CGXStyle& style, int mode, UINT flags)
{
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL)
        return FALSE;
    return ChangeBaseStyle(m_pParam->GetStylesMap()->m_wStyleStandard, style, mode, flags);
}

BOOL CGXGridCore::ChangeRowHeaderBaseStyle(const CGXStyle& style, int mode, UINT flags)
{
    if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL)
        return FALSE;
    return ChangeBaseStyle(m_pParam->GetStylesMap()->m_wStyleRowHeader, style, mode, flags);
}

void CGXGridCore::UpdateStylesMap(UINT flags, BOOL bCreateHint)
{
    ForgetBaseStyles();
    RedrawAll(flags, FALSE);
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintStylesMap(this, flags);
}

void CGXGridCore::UpdateProperties(UINT flags, BOOL bCreateHint)
{
    RedrawAll(flags, FALSE);
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintProperties(this, flags);
}

void CGXGridCore::UpdateBaseStyle(WORD nBaseStyle, UINT flags, BOOL bCreateHint)
{
    ForgetBaseStyles();
    if (m_bInitDone)
    {
        ReleaseGridDC();
        CalcCharMetricsFromStandard();
        RedrawAll(flags, FALSE);
    }
    if (bCreateHint && IsHintsEnabled())
        m_pUpdateHintImp->HintBaseStyle(this, nBaseStyle, flags);
}
