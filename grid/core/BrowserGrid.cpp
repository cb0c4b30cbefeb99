// The record browser's buffering of a record's changes.
#include "grid/core/BrowserGrid.h"
#include "grid/core/BrowseGridArrowRowHeader.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Data.h"
#include "grid/core/OwnedStyles.h"
#include "grid/core/StyleBlock.h"
#include "GridIds.h"

// Collects a record's changes in the parameter object's edit buffer and writes them to the data
// object together. Edit and AddNew open a mode for one row; while it lasts, StoreStyleRowCol
// diverts that row's values into the buffer and GetStyleRowCol shows them from there. Update
// writes the changed fields and ends the mode, while CancelRecord drops them. SetStyleRange and
// OnModifyCell open a mode when needed, and leaving the row or changing the selection closes it
// through Update. Screen rows and columns pass through the parameter object's maps on their way to
// the data.
CGXBrowserGrid::CGXBrowserGrid(CWnd* pGridWnd, CDocument* pDocument, BOOL bIsView)
    : CGXGridCore(pGridWnd, pDocument, bIsView)
{
}

void CGXBrowserGrid::OnGridInitialUpdate()
{
    // The parameter object has to exist first, since InitBrowserGrid uses it without a null test.
    if (m_pParam == NULL)
        AttachParamObject(new CGXBrowseParam, TRUE);
    CGXGridCore::OnGridInitialUpdate();
    InitBrowserGrid();
}

void CGXBrowserGrid::InitBrowserGrid()
{
    // The control is tied to this grid object, so it is registered on each call. The styles and
    // sizes below are kept with the parameter object, whose archived flag stops them from being
    // applied again to a loaded one.
    RegisterControl(GX_IDS_CTRL_HEADER_ARROW2, new CGXBrowseGridArrowRowHeader(this));
    CGXBrowseParam* pParam = GetBrowseParam();
    if (pParam->m_bBrowserInitialized)
        return;
    pParam->m_bBrowserInitialized = TRUE;
    // Undo is off during the set-up so that the user cannot undo it; the previous state comes back
    // at the end.
    BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    CGXStyle rowHeader;
    rowHeader.SetControl(GX_IDS_CTRL_HEADER_ARROW2);
    ChangeRowHeaderBaseStyle(rowHeader, gxOverride, GX_NOREDRAW);
    // Only row 0 (the field names) and column 0 (the arrows) are headers: the records start at
    // row 1 and the fields at column 1, as the profile table counts them.
    SetFrozenRows(0, 0, GX_NOREDRAW);
    SetFrozenCols(0, 0, GX_NOREDRAW);
    // A new browser starts with 22 field columns; its owner sets its own fields' count (the
    // profile table its 16). The column headers keep their base style and the selection and
    // sizing options theirs: nothing says which values would suit every browser.
    SetColCount(22, GX_UPDATENOW);
    pParam->SetUndoEnabled(bUndo);
    // This comes after SetColCount because the buffer is sized by the column count: 22 columns and
    // no larger field count give 23 entries.
    ResetEditBuffer();
}

BOOL CGXBrowserGrid::CanUpdate()
{
    return !IsReadOnly();
}

BOOL CGXBrowserGrid::CanAppend()
{
    return GetBrowseParam()->m_bCanAppend && !IsReadOnly();
}

long CGXBrowserGrid::GetRecordCount()
{
    CGXData* pData = m_pParam != NULL ? m_pParam->GetData() : NULL;
    // The comparison below keeps the unsigned subtraction from wrapping when the data has no more
    // rows than the headers take.
    ROWCOL nRows = pData != NULL ? pData->QueryRowCount() : 0, nHeader = GetHeaderRows();
    return nRows > nHeader ? (long)(nRows - nHeader) : 0;
}

ROWCOL CGXBrowserGrid::GetAppendRow()
{
    // With a count of 0x7FFFFFFF there is no append row, and CalcRecordRowCount goes by
    // m_nLastRecordSeen instead. The answer (ROWCOL)-1 means none, so callers must test for it
    // before doing arithmetic.
    long nCount = GetRecordCount();
    if (!CanAppend() || nCount == 0x7FFFFFFF)
        return (ROWCOL)-1;
    return GetHeaderRows() + (ROWCOL)nCount + 1;
}

// With no header rows and 5 records the grid has 6 rows, 7 while a record is being added, and 5
// when printing or when nothing may be appended. For a count of 0x7FFFFFFF the initial
// m_nLastRecordSeen of -1 gives no record rows.
ROWCOL CGXBrowserGrid::CalcRecordRowCount()
{
    CGXBrowseParam* pParam = GetBrowseParam();
    long nCount = GetRecordCount();
    ROWCOL nRows =
        GetHeaderRows() + (nCount == 0x7FFFFFFF ? (ROWCOL)(pParam->m_nLastRecordSeen + 1) : (ROWCOL)nCount);
    if (pParam->m_bShowAppendRow && !IsPrinting() && CanAppend() && nCount != 0x7FFFFFFF)
        nRows += pParam->m_nEditMode == CGXBrowseParam::modeAppend ? 2 : 1;
    return nRows;
}

ROWCOL CGXBrowserGrid::GetRowCount()
{
    return m_pParam != NULL ? CalcRecordRowCount() : 0;
}

// Only the upper end is tested, so header rows pass too; OnModifyCell therefore also compares with
// GetFirstRecordRow.
BOOL CGXBrowserGrid::IsRecordRow(ROWCOL nRow)
{
    long nCount = GetRecordCount();
    return nCount == 0x7FFFFFFF || nRow <= GetHeaderRows() + (ROWCOL)nCount;
}

BOOL CGXBrowserGrid::IsRecordCell(ROWCOL nRow, ROWCOL nCol)
{
    return nRow > GetHeaderRows() && nCol > GetHeaderCols();
}

ROWCOL CGXBrowserGrid::GetRecordFromRow(ROWCOL nRow)
{
    const CDWordArray& map = GetBrowseParam()->m_awRowIndex;
    // A row beyond the map, or one with a 0 entry, stands for itself. The first test stops huge
    // row numbers from turning negative in a 32-bit INT_PTR and passing the size check.
    if (nRow >= 0x7FFFFFFF || (INT_PTR)nRow >= map.GetSize() || map[nRow] == 0)
        return nRow;
    return map[nRow];
}

ROWCOL CGXBrowserGrid::GetFieldFromColIndex(ROWCOL nCol)
{
    const CDWordArray& map = GetBrowseParam()->m_awColIndex;
    if (nCol >= 0x7FFFFFFF || (INT_PTR)nCol >= map.GetSize() || map[nCol] == 0)
        return nCol;
    return map[nCol];
}

int CGXBrowserGrid::GetFieldFromCol(ROWCOL nCol)
{
    // Fields count from 0: with no header columns, column 1 is field 0. Column 0 wraps to 65535,
    // which GetEntry answers with NULL as long as the buffer is smaller than that.
    return (WORD)(GetFieldFromColIndex(nCol) - GetHeaderCols() - 1);
}

BOOL CGXBrowserGrid::IsFirstRecordCurrent()
{
    ROWCOL nRow, nCol;
    return GetCurrentCell(nRow, nCol) && nRow <= GetFirstRecordRow();
}

BOOL CGXBrowserGrid::IsLastRowCurrent()
{
    ROWCOL nRow, nCol;
    // The last row counted here includes the append row when it is shown.
    return GetCurrentCell(nRow, nCol) && nRow == CalcRecordRowCount();
}

void CGXBrowserGrid::ResetEditBuffer()
{
    CGXBrowseParam* pParam = GetBrowseParam();
    // The larger count is used so that every field and every column finds an entry. Any buffered
    // change is lost.
    pParam->ResetEditBuffer(std::max((int)pParam->m_nFieldCount, (int)CGXGridCore::GetColCount()));
}

BOOL CGXBrowserGrid::AnyFieldChanged()
{
    CGXBrowseParam* pParam = GetBrowseParam();
    if (!InMode())
        return FALSE;
    for (int i = 0; i < pParam->m_nBufferEntries; i++)
        if (pParam->m_pEditBuffer[i].m_bChanged)
            return TRUE;
    return FALSE;
}

void CGXBrowserGrid::OnRecordRowsChanged()
{
    // The row count changed without a row operation: what is visible must be measured again.
    ResetLastVisibleCache();
    UpdateScrollbars();
}

void CGXBrowserGrid::RedrawRowHeader(ROWCOL nRow)
{
    if (nRow != 0 && nRow <= GetRowCount())
        RedrawRowCol(CGXCellRange(nRow, 0, nRow, 0), GX_INVALIDATE, FALSE);
}

// -- Modes -------------------------------------------------------------------------------------

BOOL CGXBrowserGrid::Edit(ROWCOL nRow)
{
    // A record still open is dropped here, not written. A caller that wants to keep it must call
    // Update first, as SetStyleRange does.
    CancelRecord();
    ROWCOL nCurRow = 0, nCurCol = 0;
    BOOL bCurrent = GetCurrentCell(nCurRow, nCurCol);
    if (!bCurrent || nCurRow != nRow)
    {
        // The current column is kept when there is one; otherwise the first field is chosen.
        if (!ChangeCurrentCell(nRow, bCurrent ? nCurCol : GetHeaderCols() + 1, 0x0A))
            return FALSE;
        GetCurrentCell(nCurRow, nCurCol);
    }
    CGXBrowseParam* pParam = GetBrowseParam();
    pParam->m_nEditRow = nCurRow;
    // The move may succeed and still end on another row, so the mode starts only when the current
    // cell really is on the requested one.
    if (nCurRow != nRow)
        return FALSE;
    pParam->m_nEditMode = CGXBrowseParam::modeEdit;
    RedrawRowHeader(nRow);
    return TRUE;
}

ROWCOL CGXBrowserGrid::AddNew()
{
    // Appending that is not allowed throws, whereas a missing append row or a current cell that
    // will not move there is reported as (ROWCOL)-1.
    if (!CanAppend())
        AfxThrowNotSupportedException();
    CancelRecord();
    ROWCOL nAppend = GetAppendRow();
    if (nAppend == (ROWCOL)-1)
        return (ROWCOL)-1;
    ROWCOL nRow = 0, nCol = 0;
    if (!GetCurrentCell(nRow, nCol) || nRow != nAppend)
    {
        ChangeCurrentCell(nAppend, GetHeaderCols() + 1, 0x0A);
        GetCurrentCell(nRow, nCol);
    }
    CGXBrowseParam* pParam = GetBrowseParam();
    pParam->m_nEditRow = nRow;
    if (nRow != nAppend)
        return (ROWCOL)-1;
    BOOL bPartial = FALSE;
    // The bottom row is measured before the mode changes, because afterwards the grid is one row
    // longer and the question whether the append row was the last whole one could not be answered.
    ROWCOL nBottom = GetBottomVisibleRow(&bPartial);
    pParam->m_nEditMode = CGXBrowseParam::modeAppend;
    // The grid grows by the new append row below; it scrolls into view when the record row
    // was the last one shown whole.
    OnRecordRowsChanged();
    RedrawRowCol(CGXCellRange(nAppend, 0, nAppend + 1, GetColCount()), GX_INVALIDATE, FALSE);
    BOOL bNowPartial = FALSE;
    if (!bPartial && nBottom == nAppend && (GetBottomVisibleRow(&bNowPartial) < nAppend + 1 || bNowPartial))
        DoScroll(GX_DOWN, 1);
    return nAppend;
}

BOOL CGXBrowserGrid::Update(CString* pstrError)
{
    CGXBrowseParam* pParam = GetBrowseParam();
    if (!InMode())
    {
        if (pstrError != NULL)
            *pstrError = "Error: must enter Edit or AddNew mode before updating.";
        return FALSE;
    }
    // The current cell's pending edit belongs to the record.
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    // Storing the control puts its text into the buffer before the buffer is written. It is
    // skipped while m_bInBrowserStore or m_bStoringCell is set, so that a store under way does not
    // start another.
    if (!m_bInBrowserStore && !m_bStoringCell && pControl != NULL && pControl->GetModify() &&
        !pControl->Store())
        return FALSE;
    BOOL bAppend = pParam->m_nEditMode == CGXBrowseParam::modeAppend;
    ROWCOL nEditRow = pParam->m_nEditRow;
    // Without a changed field the mode just ends, so an append row that was entered but not filled
    // adds no record.
    if (AnyFieldChanged())
    {
        // The mode must still be set at this point, as StoreRecordFields reads it to fill the
        // untouched fields of a new record. On failure both mode and buffer stay, so the same
        // record can be corrected and tried again.
        if (!StoreRecordFields(nEditRow, pstrError))
            return FALSE;
        ResetEditBuffer();
        if (bAppend)
            OnAddedNewRecord();
        m_bRecordUpdated = TRUE;
    }
    pParam->m_nEditMode = CGXBrowseParam::modeNone;
    OnRecordRowsChanged();
    RedrawRowHeader(nEditRow);
    return TRUE;
}

void CGXBrowserGrid::CancelRecord()
{
    CGXBrowseParam* pParam = GetBrowseParam();
    int nMode = pParam->m_nEditMode;
    // The mode ends and the buffer is emptied before the current cell is transferred, so that
    // GetStyleRowCol gives the stored value and not the abandoned one. The buffer is emptied even
    // outside a mode, which lets Edit and AddNew start with no changes.
    pParam->m_nEditMode = CGXBrowseParam::modeNone;
    ResetEditBuffer();
    if (nMode == CGXBrowseParam::modeNone)
        return;
    TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    if (nMode == CGXBrowseParam::modeAppend)
    {
        // The extra append row goes away again.
        OnRecordRowsChanged();
        RedrawAll(GX_INVALIDATE, FALSE);
    }
    else
        RedrawRowHeader(pParam->m_nEditRow);
}

void CGXBrowserGrid::CancelRecordAndUndo()
{
    CancelRecord();
    CGXBrowseParam* pParam = GetBrowseParam();
    if (pParam->IsUndoEnabled())
    {
        // The count is taken before the undo list is cleared, since it would be 0 afterwards; the
        // redo list goes only when there was more than one undo step.
        BOOL bRedoToo = pParam->m_UndoList.GetCount() > 1;
        pParam->ClearUndoList();
        if (bRedoToo)
            pParam->ClearRedoList();
    }
}

BOOL CGXBrowserGrid::Requery()
{
    BOOL bOk = TransferCurrentCell(FALSE, GX_UPDATENOW, TRUE);
    // CalcRecordRowCount uses this number when the record count is 0x7FFFFFFF, so the rows are
    // counted from nothing again.
    GetBrowseParam()->m_nLastRecordSeen = -1;
    return bOk;
}

void CGXBrowserGrid::OnAddedNewRecord()
{
    FreeObjectCache();
}

// -- Reading and writing records ---------------------------------------------------------------

BOOL CGXBrowserGrid::LoadCellValue(ROWCOL, ROWCOL, CGXStyle&, const CString*)
{
    // Nothing is added here: the style stays as the data object gave it, and GetStyleRowCol does
    // not look at the answer.
    return FALSE;
}

void CGXBrowserGrid::StoreCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText)
{
    CGXData* pData = m_pParam->GetData();
    if (pData != NULL)
        pData->StoreValueRowCol(GetRecordFromRow(nRow), GetFieldFromColIndex(nCol), pszText, gxOverride, 0);
}

void CGXBrowserGrid::StoreCellObject(ROWCOL, ROWCOL, CObject*)
{
}

BOOL CGXBrowserGrid::OnStoreBufferedValue(const CGXStyle&, int)
{
    // FALSE means the value was not taken, so StoreStyleRowCol goes on to buffer it as text; TRUE
    // would end the store there.
    return FALSE;
}

BOOL CGXBrowserGrid::StoreRecordFields(ROWCOL nRow, CString*)
{
    CGXBrowseParam* pParam = GetBrowseParam();
    BOOL bAppend = pParam->m_nEditMode == CGXBrowseParam::modeAppend;
    ROWCOL nCols = GetColCount();
    // The loop goes by the grid's columns, so a buffered change is written only when some column
    // shows its field.
    for (ROWCOL nCol = GetHeaderCols() + 1; nCol <= nCols; nCol++)
    {
        CGXBrowseBufferEntry* pEntry = pParam->GetEntry(GetFieldFromCol(nCol));
        if (pEntry != NULL && pEntry->m_bChanged)
        {
            if (pEntry->m_pObject != NULL)
                StoreCellObject(nRow, nCol, pEntry->m_pObject);
            else
                StoreCellValue(nRow, nCol, pEntry->m_strText);
        }
        else if (bAppend)
        {
            // An unchanged field of a new record takes its column's value, when there is one.
            CGXStyle colStyle;
            if (CGXGridCore::GetStyleRowCol(0, nCol, colStyle, gxCopy, -1) &&
                colStyle.GetInclude(CGXStyle::ibValue))
                StoreCellValue(nRow, nCol, colStyle.GetValue());
        }
    }
    return TRUE;
}

BOOL CGXBrowserGrid::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode, int nType)
{
    BOOL bFound =
        CGXGridCore::GetStyleRowCol(GetRecordFromRow(nRow), GetFieldFromColIndex(nCol), style, mode, nType);
    // Header cells and reads of type -1 get the base's answer and never see the buffer. For a
    // record cell the method returns TRUE from here on, even when the base found no style.
    if (nType == -1 || !IsRecordCell(nRow, nCol))
        return bFound;
    CGXBrowseParam* pParam = GetBrowseParam();
    // In the record being edited a changed field hides the stored value, so the user sees the
    // input before it is written. A value object has no text to show and appears as "Binary".
    if (InMode() && nRow == pParam->m_nEditRow)
    {
        CGXBrowseBufferEntry* pEntry = pParam->GetEntry(GetFieldFromCol(nCol));
        if (pEntry != NULL && pEntry->m_bChanged)
        {
            style.SetValue(pEntry->m_pObject != NULL ? CString("Binary") : pEntry->m_strText);
            return TRUE;
        }
    }
    LoadCellValue(nRow, nCol, style, NULL);
    return TRUE;
}

// A field holds no formula: its typed value is the value the browser shows, from the record its
// row maps to, the edit buffer included.
BOOL CGXBrowserGrid::GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue)
{
    CGXStyle style;
    if (!GetStyleRowCol(nRow, nCol, style, gxCopy, 0) || !style.GetInclude(CGXStyle::ibValue))
        return FALSE;
    strValue = style.GetValue();
    return TRUE;
}

BOOL CGXBrowserGrid::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType)
{
    CGXBrowseParam* pParam = GetBrowseParam();
    // A value for the record in a mode stops at the buffer. Other stores go on to the test below,
    // which turns away record cells unless direct storing is allowed.
    if (nType != -1 && mode != gxExclude + 1 && pStyle != NULL &&
        (pStyle->GetInclude(CGXStyle::ibValue) || mode == gxCopy) && InMode() && nRow == pParam->m_nEditRow &&
        nCol > GetHeaderCols())
    {
        int nField = GetFieldFromCol(nCol);
        if (OnStoreBufferedValue(*pStyle, nField))
            return TRUE;
        CGXBrowseBufferEntry* pEntry = pParam->GetEntry(nField);
        if (pEntry == NULL)
            return FALSE;
        // A gxCopy style without a value empties the field: an empty text is buffered and counts
        // as a change.
        pEntry->m_strText = pStyle->GetInclude(CGXStyle::ibValue) ? pStyle->GetValue() : CString();
        pEntry->m_bChanged = TRUE;
        // The remembered style of the current cell may still hold the value from before the buffer
        // changed.
        m_bCurrentCellStyleValid = FALSE;
        return TRUE;
    }
    // This keeps record data from being written past the buffer. Header cells and styles of type
    // -1 are let through.
    if (IsRecordCell(nRow, nCol) && nType != -1 && !pParam->m_bAllowDirectStore)
        return FALSE;
    return CGXGridCore::StoreStyleRowCol(GetRecordFromRow(nRow), GetFieldFromColIndex(nCol), pStyle, mode,
                                         nType);
}

BOOL CGXBrowserGrid::SetStyleBlock(ROWCOL nTop, ROWCOL nLeft, CGXStyleBlock& block, int nType, UINT flags,
                                   int ctCmd)
{
    const ROWCOL nRows = block.GetRowCount(), nCols = block.GetColCount();
    if (nRows == 0 || nCols == 0)
        return FALSE;
    // The product is formed in 64 bits because 65536 rows by 65536 columns would come out as 0 in
    // 32 bits and pass the test.
    if ((ULONGLONG)nRows * nCols > 0x7FFFFFFF)
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    CObArray arr;
    CGXOwnedStyles owned(arr);
    arr.SetSize((INT_PTR)nRows * nCols);
    for (const CGXStyleBlock::Cell& cell : block.GetCells())
    {
        // The array runs row by row: in a block 4 columns wide, the cell at row 2, column 1 has
        // index 9.
        const INT_PTR i = (INT_PTR)cell.nRow * nCols + cell.nCol;
        // A cell listed twice replaces its earlier clone; a slot not yet filled is NULL, which
        // delete ignores.
        delete arr[i];
        arr[i] = cell.pStyle != NULL ? cell.pStyle->Clone() : NULL;
    }
    // Going through SetStyleRange gives a block of one row the same buffering as any other change
    // to a record.
    return SetStyleRange(CGXCellRange(nTop, nLeft, nTop + nRows - 1, nLeft + nCols - 1), NULL, gxCopy, nType,
                         &arr, flags, ctCmd);
}

BOOL CGXBrowserGrid::SetStyleRange(const CGXCellRange& range, const CGXStyle* pStyle, int mode, int nType,
                                   const CObArray* pStyleArray, UINT flags, int ctCmd)
{
    // Only cells within one record row are handled as a record. Ranges over several rows or into
    // the headers go to the base.
    BOOL bOneRecord = m_pParam != NULL && range.IsCells() && range.top == range.bottom &&
                      range.top >= GetFirstRecordRow() && range.right <= GetColCount() &&
                      range.left > GetHeaderCols();
    if (!bOneRecord || m_bInBrowserStore)
        return CGXGridCore::SetStyleRange(range, pStyle, mode, nType, pStyleArray, flags, ctCmd);
    CGXBrowseParam* pParam = GetBrowseParam();
    // 1. Another record in a mode is written first.
    if (InMode() && pParam->m_nEditRow != range.top && !Update())
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    // 2. Enter a mode for this record.
    BOOL bNewRecord = FALSE;
    if (!InMode())
    {
        if (IsRecordRow(range.top))
            Edit(range.top);
        else
            bNewRecord = AddNew() != (ROWCOL)-1;
    }
    // This catches a mode that could not be opened and one opened on a different row. With the
    // append row at 6, a range in row 9 makes AddNew go to row 6, so the range is refused.
    if (!InMode() || pParam->m_nEditRow != range.top)
    {
        CGXCellWriteGate::NoteRefused(this);
        return FALSE;
    }
    // 3. The cells go into the edit buffer.
    m_bInBrowserStore = TRUE;
    // While the flag is set, a call back into SetStyleRange goes straight to the base, and Update
    // does not store the control again.
    BOOL bOk = CGXGridCore::SetStyleRange(range, pStyle, mode, nType, pStyleArray, flags, ctCmd);
    m_bInBrowserStore = FALSE;
    // 4. A copy of the cells counts as changed only where it differs from the stored record.
    if (bOk && mode == gxCopy && InMode())
    {
        BOOL bAnyChanged = FALSE;
        for (ROWCOL nCol = range.left; nCol <= range.right; nCol++)
        {
            CGXBrowseBufferEntry* pEntry = pParam->GetEntry(GetFieldFromCol(nCol));
            if (pEntry == NULL)
                continue;
            pEntry->m_bChanged = FALSE;
            CGXStyle stored;
            // The base method is called by name to get past the buffer. The override would return
            // the text just buffered, and no field would ever seem changed.
            CGXGridCore::GetStyleRowCol(GetRecordFromRow(range.top), GetFieldFromColIndex(nCol), stored,
                                        gxCopy, 0);
            if (OnStoreBufferedValue(stored, GetFieldFromCol(nCol)))
                continue;
            // Copying "10" over a stored "10" leaves the field unchanged. When no field of the
            // range differs, the record is cancelled and nothing is written.
            pEntry->m_bChanged = stored.GetValue() != pEntry->m_strText;
            bAnyChanged = bAnyChanged || pEntry->m_bChanged;
        }
        m_bCurrentCellStyleValid = FALSE;
        if (!bAnyChanged)
            CancelRecord();
    }
    // 5. A new record whose current cell stays empty keeps nothing of the control's edit.
    ROWCOL nCurRow, nCurCol;
    CGXControl* pControl = GetCurrentCell(nCurRow, nCurCol) ? GetControl(nCurRow, nCurCol) : NULL;
    CString strCurrent;
    if (bOk && bNewRecord && pControl != NULL && pControl->GetCurrentText(strCurrent) && strCurrent.IsEmpty())
        TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    // 6. Write the record now when asked to.
    if (bOk && InMode() && (pParam->m_bUpdateAtOnce || pParam->m_bRecordChanged))
    {
        // CanLeaveOrEnterCell sets this flag when a row is left while its control still holds an
        // edit. It is cleared before the write so that one request leads to one attempt.
        pParam->m_bRecordChanged = FALSE;
        CString strError;
        if (!Update(&strError))
        {
            RollBackCurrentField();
            if (!strError.IsEmpty())
                SetWarningText(strError);
            CGXCellWriteGate::NoteRefused(this);
            return FALSE;
        }
    }
    return bOk;
}

void CGXBrowserGrid::RollBackCurrentField()
{
    // WM_CANCELMODE makes the window give up a mouse capture or similar operation that is still
    // under way.
    if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL)
        m_pGridWnd->SendMessage(WM_CANCELMODE);
    // The record could not be written: the current field's text goes back into its control for
    // the user to correct, and counts as unchanged until it is stored again.
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    CGXBrowseBufferEntry* pEntry =
        pControl != NULL ? GetBrowseParam()->GetEntry(GetFieldFromCol(nCol)) : NULL;
    if (pEntry != NULL)
    {
        CString strText = pEntry->m_strText;
        // Once the entry counts as unchanged, GetStyleRowCol shows the stored value again; the
        // refused text lives on only in the control, where it is set last so that Init cannot
        // replace it.
        pEntry->m_bChanged = FALSE;
        m_bCurrentCellStyleValid = FALSE;
        if (!pControl->IsInitAt(nRow, nCol))
            pControl->Init(nRow, nCol);
        pControl->SetCurrentText(strText);
    }
    // The store that failed was recorded for undo: its step goes again (executing it would put
    // the old value back into the control the user is correcting).
    CGXBrowseParam* pParam = GetBrowseParam();
    if (pParam->IsUndoEnabled() && UndoRecorder() != NULL && !pParam->m_UndoList.IsEmpty())
        RemoveCommand(gxDo);
}

BOOL CGXBrowserGrid::ChangeCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    ROWCOL nOldRow = 0, nOldCol = 0;
    BOOL bHadCurrent = GetCurrentCell(nOldRow, nOldCol);
    BOOL bOk = CGXGridCore::ChangeCurrentCell(nRow, nCol, flags);
    ROWCOL nNewRow = 0, nNewCol = 0;
    BOOL bCurrent = GetCurrentCell(nNewRow, nNewCol);
    // The header marks depend on the row alone, so a move within one row redraws neither header.
    if (m_pParam != NULL && (bCurrent != bHadCurrent || nNewRow != nOldRow))
    {
        // During a mode m_nEditRow must keep naming the record whose changes are buffered, even
        // when the current cell moves elsewhere.
        if (bCurrent && !InMode())
            GetBrowseParam()->m_nEditRow = nNewRow;
        if (bHadCurrent)
            RedrawRowHeader(nOldRow);
        if (bCurrent)
            RedrawRowHeader(nNewRow);
    }
    return bOk;
}

BOOL CGXBrowserGrid::CanChangeSelection(const CGXCellRange* pRange, BOOL bClearAll, BOOL bFlag)
{
    // An open record is written before cells or rows are selected, and a failed write refuses the
    // selection. Selecting columns or passing no range leaves the record open.
    if (pRange != NULL && !pRange->IsCols() && InMode())
    {
        // The control's text has to reach the buffer first, or Update would write the record
        // without it.
        TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
        CString strError;
        if (!Update(&strError))
        {
            if (!strError.IsEmpty())
                SetWarningText(strError);
            return FALSE;
        }
    }
    return CGXGridCore::CanChangeSelection(pRange, bClearAll, bFlag);
}

BOOL CGXBrowserGrid::CanLeaveOrEnterCell(BOOL bEnter, ROWCOL nRow, ROWCOL nCol, ROWCOL nOldRow,
                                         ROWCOL nOldCol)
{
    if (!CGXGridCore::CanLeaveOrEnterCell(bEnter, nRow, nCol, nOldRow, nOldCol))
        return FALSE;
    CGXBrowseParam* pParam = GetBrowseParam();
    // A request left over from an earlier attempt to leave must not trigger a write now, so the
    // flag starts afresh each time.
    pParam->m_bRecordChanged = FALSE;
    // Nothing needs writing when a cell is entered, when no mode is open, when the target is row
    // 0, or when the move stays in the same row.
    if (bEnter || !InMode() || nRow == 0 || nRow == nOldRow)
        return TRUE;
    m_bRecordUpdated = FALSE;
    ROWCOL r, c;
    CGXControl* pControl = GetCurrentCell(r, c) ? GetControl(r, c) : NULL;
    if (pControl != NULL && pControl->GetModify())
    {
        // Written once the control's value is stored.
        pParam->m_bRecordChanged = TRUE;
        return TRUE;
    }
    CString strError;
    if (!Update(&strError))
    {
        if (!strError.IsEmpty())
            SetWarningText(strError);
        return FALSE;
    }
    return TRUE;
}

void CGXBrowserGrid::OnModifyCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore::OnModifyCell(nRow, nCol);
    // The first change to a cell opens its record; later ones find the mode already open. A store
    // in progress must not open one, because Edit and AddNew would empty the buffer being filled.
    if (InMode() || m_bInBrowserStore)
        return;
    if (nRow == GetAppendRow())
        AddNew();
    else if (IsRecordRow(nRow) && nRow >= GetFirstRecordRow())
        Edit(nRow);
}

// -- Deleting records --------------------------------------------------------------------------

BOOL CGXBrowserGrid::DeleteSelectedRecords()
{
    if (!CanUpdate() || IsReadOnly())
        return FALSE;
    CDWordArray awFirst, awLast;
    if (!m_pParam->m_SelectedRanges.GetRowArray(GetRowCount(), awFirst, awLast, TRUE) ||
        awFirst.GetSize() == 0)
        return FALSE;
    // A selection that touches the append row is refused as a whole: with the append row at 6,
    // selecting rows 3 to 6 deletes nothing.
    ROWCOL nAppend = GetAppendRow();
    for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
        if (nAppend != (ROWCOL)-1 && awFirst[i] <= nAppend && nAppend <= awLast[i])
            return FALSE;
    return DeleteRecords(awFirst, awLast);
}

BOOL CGXBrowserGrid::DeleteRecords(const CDWordArray& awFirst, const CDWordArray& awLast)
{
    TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    CGXBrowseParam* pParam = GetBrowseParam();
    if (pParam->IsUndoEnabled())
        DiscardUndoInfo();
    CString strTrans;
    strTrans.LoadString(GX_IDS_CLEARCELLS);
    BeginTrans(strTrans);
    // Redrawing is locked for the whole loop and its earlier state restored, so one RedrawAll at
    // the end replaces a redraw for each range.
    BOOL bOldLock = pParam->m_bRedrawLocked;
    pParam->m_bRedrawLocked = TRUE;
    BOOL bOk = TRUE;
    // The ranges are removed from last to first so that the numbers of those still to come stay
    // valid: removing rows 2 to 3 first would turn row 7 into row 5. This relies on the arrays
    // being in ascending order. A failure stops the loop, but ranges already removed stay removed
    // and the transaction is still committed.
    for (INT_PTR i = awFirst.GetSize() - 1; i >= 0 && bOk; i--)
        bOk = RemoveRows(awFirst[i], awLast[i], GX_NOREDRAW);
    pParam->m_bRedrawLocked = bOldLock;
    CommitTrans();
    RedrawAll(GX_INVALIDATE, FALSE);
    return bOk;
}
