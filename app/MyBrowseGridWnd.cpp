// CMyBrowseGridWnd: the profile table's cells, rows, copy buffer, context menu and keys.
#include "app/MyBrowseGridWnd.h"
#include "app/DownloadWizzard.h"
#include "app/IRControlApp.h"
#include "app/MeasureTableWnd.h"
#include "app/ParameterSetDlg.h"
#include "station/record/MyDialog.h"
#include "grid/core/QuietGridWrite.h"
#include "grid/core/BrowseParam.h"
#include "grid/core/Control.h"
#include "grid/core/FlagScope.h"
#include "grid/core/RangeList.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/GridTextDataExchangeImp.h"
#include "grid/core/RefusedWriteNotice.h"
#include "station/record/IRProfilRecord.h"
#include "AppIds.h"
#include "FrameworkIds.h"
#include "GridIds.h"
#include <algorithm>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace
{
int CompareIndices(const void* p1, const void* p2)
{
    DWORD d1 = *(const DWORD*)p1, d2 = *(const DWORD*)p2;
    return d1 > d2 ? 1 : d1 == d2 ? 0 : -1;
}

CString Number(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

// A pasted field as a box quotes it: its start only, however long it is.
CString Quoted(const CString& strField)
{
    const int nShown = 60;
    return strField.GetLength() > nShown ? strField.Left(nShown) + "\x85" : strField;
}

const int kProfilesMenu = 2; // sub-menu "Profiles" of the popup menus

// Posted to the grid itself when a row is stored or dropped while limits wait for it.
const UINT WM_PROFILE_ROW_DONE = 0x4B0;
// Posted to the grid itself when a key moved the current cell off the highlighted row.
const UINT WM_PROFILE_HIGHLIGHT_FOLLOWS = 0x4B1;
} // namespace

CMyBrowseGridWnd::CMyBrowseGridWnd(CParameterSetDlg* pOwner)
    : m_pProfilRecord(new CIRProfilRecord), m_pOwner(pOwner), m_dwSpare(0), m_bCopyValid(FALSE),
      m_bStoringEditedRow(FALSE)
{
}

CMyBrowseGridWnd::~CMyBrowseGridWnd()
{
    for (int id = 1; id <= m_pProfilRecord->GetSetCount(); id++)
        CDownloadWizzard::ForgetSet(m_pProfilRecord->FindSet(id));
    delete m_pProfilRecord;
}

BOOL CMyBrowseGridWnd::IsProtected()
{
    CIRControlApp* pApp = GetIRControlApp();
    return pApp != NULL && pApp->IsParameterSetProtected();
}

int CMyBrowseGridWnd::SetIdOfRow(ROWCOL nRow)
{
    return (int)(GetRecordFromRow(nRow) - GetHeaderRows());
}

// -- Column set-up -----------------------------------------------------------------------------

void CMyBrowseGridWnd::SetSpinColumn(ROWCOL nCol, int nMin, int nMax, int nStart)
{
    CQuietGridWrite write(this);
    CString strRange;
    AfxFormatString2(strRange, AFX_IDP_PARSE_INT_RANGE, Number(nMin), Number(nMax));
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_SPINEDIT)
        .SetUserAttributeText(GX_IDS_UA_SPINBOUND_MIN, Number(nMin))
        .SetUserAttributeText(GX_IDS_UA_SPINBOUND_MAX, Number(nMax))
        // The arrows wrap round from one bound to the other (any number but 0 switches it on).
        .SetUserAttributeText(GX_IDS_UA_SPINBOUND_WRAP, Number(nMax))
        .SetUserAttributeText(GX_IDS_UA_SPINSTART, Number(nStart))
        // Typed numbers are held to the bounds by validation.
        .SetUserAttributeText(GX_IDS_UA_VALID_MIN, Number(nMin))
        .SetUserAttributeText(GX_IDS_UA_VALID_MAX, Number(nMax))
        .SetUserAttributeText(GX_IDS_UA_VALID_MSG, strRange)
        .SetValue(Number(nStart));
    SetStyleRange(CGXCellRange().SetCols(nCol, nCol), style);
}

void CMyBrowseGridWnd::SetCheckColumn(ROWCOL nCol, BOOL bDefault)
{
    CQuietGridWrite write(this);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_CHECKBOX3D)
        .SetUserAttributeText(GX_IDS_UA_CHECKBOX_CHECKED, "TRUE")
        .SetUserAttributeText(GX_IDS_UA_CHECKBOX_UNCHECKED, "FALSE")
        .SetVerticalAlignment(DT_VCENTER)
        .SetValue(bDefault ? "TRUE" : "FALSE");
    SetStyleRange(CGXCellRange().SetCols(nCol, nCol), style);
}

void CMyBrowseGridWnd::SetComboColumn(ROWCOL nCol, LPCTSTR pszChoices, LPCTSTR pszValue)
{
    CQuietGridWrite write(this);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_TEXTFIT).SetChoiceList(pszChoices).SetValue(pszValue);
    SetStyleRange(CGXCellRange().SetCols(nCol, nCol), style);
}

// -- Record access -----------------------------------------------------------------------------

ROWCOL CMyBrowseGridWnd::GetColCount()
{
    return m_pProfilRecord != NULL ? (ROWCOL)m_pProfilRecord->GetColumnCount() : 0;
}

long CMyBrowseGridWnd::GetRecordCount()
{
    return m_pProfilRecord != NULL ? m_pProfilRecord->GetSetCount() : 0;
}

BOOL CMyBrowseGridWnd::LoadCellValue(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, const CString*)
{
    ROWCOL nField = GetFieldFromColIndex(nCol);
    if (nRow <= GetHeaderRows() || nField < 1 || nField > CIRProfilSet::FieldCount)
    {
        style.SetEnabled(FALSE);
        return FALSE;
    }
    // The row for a new set has no set yet: it shows its columns' start values, which it stores.
    if (m_pProfilRecord->FindSet(SetIdOfRow(nRow)) == NULL)
        return FALSE;
    style.SetValue(m_pProfilRecord->GetCellText(SetIdOfRow(nRow), (int)nField));
    return TRUE;
}

void CMyBrowseGridWnd::StoreCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText)
{
    ROWCOL nField = GetFieldFromColIndex(nCol);
    if (nField < 1 || nField > CIRProfilSet::FieldCount)
        AfxThrowNotSupportedException();
    // Protected sets keep their values; the next load shows them again. Once the file refused a
    // field (the table said why), the row's other fields are not tried.
    if (IsProtected() || m_bStoreRefused)
        return;
    if (m_pProfilRecord->SetCellText(SetIdOfRow(nRow), (int)nField, pszText))
        m_nFieldsStored++;
    else
        m_bStoreRefused = TRUE;
}

BOOL CMyBrowseGridWnd::StoreRecordFields(ROWCOL nRow, CString* pstrError)
{
    const BOOL bAppend = GetEditMode() == CGXBrowseParam::modeAppend && !IsProtected();
    if (bAppend)
        m_pProfilRecord->AddRow();
    m_bStoreRefused = FALSE;
    m_nFieldsStored = 0;
    const BOOL bStored = CGXBrowserWnd::StoreRecordFields(nRow, pstrError);
    // A refused row is done all the same: it shows what the file holds, and a new set the file
    // never took goes again.
    if (m_bStoreRefused && bAppend && m_nFieldsStored == 0)
        m_pProfilRecord->DropLastSet();
    m_bStoreRefused = FALSE;
    if (!bStored)
        return FALSE;
    // The set keeps numbers to its own limits: the row shows what it holds now, not what was typed.
    RedrawRowCol(CGXCellRange(nRow, 1, nRow, GetColCount()), GX_INVALIDATE, FALSE);
    return TRUE;
}

BOOL CMyBrowseGridWnd::DeleteRecords(const CDWordArray& awFirst, const CDWordArray& awLast)
{
    if (IsProtected())
        return FALSE;
    TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    // Removing the grid's rows moves the current cell off its set, or drops it with its row: a
    // refused delete puts it back on that set (or on the line for a new set), so that the next
    // edit goes where the user left it.
    ROWCOL nCurrentRow = 0, nCurrentCol = 0;
    const BOOL bCurrent = GetCurrentCell(nCurrentRow, nCurrentCol) && nCurrentRow > GetHeaderRows();
    const CIRProfilSet* pCurrentSet = bCurrent ? m_pProfilRecord->FindSet(SetIdOfRow(nCurrentRow)) : NULL;
    BOOL bCurrentGone = FALSE;
    CQuietGridWrite write(this);
    CDWordArray ids;
    for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
        for (ROWCOL nRow = awFirst[i]; nRow <= awLast[i]; nRow++)
            ids.Add((DWORD)SetIdOfRow(nRow));
    // The grid's rows go first, last range first, while the rows still have their records.
    for (INT_PTR i = awFirst.GetSize() - 1; i >= 0; i--)
        CGXBrowserWnd::RemoveRows(awFirst[i], awLast[i], GX_NOREDRAW);
    // From the highest set down, so that no deletion renumbers a set still to be deleted.
    qsort(ids.GetData(), (size_t)ids.GetSize(), sizeof(DWORD), CompareIndices);
    // A set the file could not lose stays (the table said why): the rows show the sets again. A
    // wizard showing a set hears of it once the set is gone, and only then.
    BOOL bDeleted = TRUE;
    for (INT_PTR i = ids.GetSize() - 1; i >= 0 && bDeleted; i--)
    {
        const CIRProfilSet* pSet = m_pProfilRecord->FindSet((int)ids[i]);
        bDeleted = m_pProfilRecord->DeleteSet((int)ids[i]);
        if (bDeleted)
        {
            bCurrentGone |= pSet != NULL && pSet == pCurrentSet;
            CDownloadWizzard::ForgetSet(pSet);
        }
    }
    FreeObjectCache();
    if (!bDeleted)
    {
        // The rows show the sets in the file's order again, set n in row n.
        GetBrowseParam()->m_awRowIndex.RemoveAll();
        Requery();
        ROWCOL nRow = pCurrentSet == NULL ? GetAppendRow() : (ROWCOL)-1;
        for (int id = 1; id <= m_pProfilRecord->GetSetCount() && pCurrentSet != NULL && !bCurrentGone; id++)
            if (m_pProfilRecord->FindSet(id) == pCurrentSet)
                nRow = GetHeaderRows() + (ROWCOL)id;
        if (bCurrent && nRow != (ROWCOL)-1)
            SetCurrentCell(nRow, nCurrentCol, GX_NOREDRAW);
        RedrawAll(GX_INVALIDATE, FALSE);
    }
    return bDeleted;
}

// -- Row operations ----------------------------------------------------------------------------

// The highlight is the grid's selection, which every click, key, appended, deleted or moved row
// keeps in step with the rows; the row chosen is read from it, never kept beside it.
ROWCOL CMyBrowseGridWnd::GetSelectedRow()
{
    if (GetParam() == NULL)
        return 0;
    const CGXRangeList& ranges = GetParam()->m_SelectedRanges;
    ROWCOL nRow = 0;
    for (POSITION pos = ranges.GetHeadPosition(); pos != NULL;)
    {
        const CGXCellRange* pRange = ranges.GetNext(pos);
        if (!pRange->IsValid())
            continue; // a press that has selected nothing yet
        if (!pRange->IsRows() || pRange->top != pRange->bottom || (nRow != 0 && nRow != pRange->top))
            return 0;
        nRow = pRange->top;
    }
    return nRow > GetHeaderRows() && nRow <= GetRowCount() ? nRow : 0;
}

void CMyBrowseGridWnd::CopySelectedRow()
{
    // The line for a new set holds no set to copy.
    const ROWCOL nRow = GetSelectedRow();
    if (nRow == 0 || GetSelectedSet() == NULL)
        return;
    for (int n = 0; n < CopiedColumns; n++)
        m_strCopied[n] = GetCellValueText(nRow, (ROWCOL)n + 1);
    m_dwSpare = 0;
    m_bCopyValid = TRUE;
}

void CMyBrowseGridWnd::PasteIntoSelectedRow()
{
    const ROWCOL nRow = GetSelectedRow();
    if (nRow == 0 || !m_bCopyValid)
        return;
    for (int n = 0; n < CopiedColumns; n++)
        SetValueRange(CGXCellRange(nRow, (ROWCOL)n + 1), m_strCopied[n], gxOverride, 0, GX_UPDATENOW);
    // The row's record is written as a whole now, not when the user leaves it.
    if (GetEditMode() != CGXBrowseParam::modeNone)
        Update();
    m_bCopyValid = FALSE;
    // The graph shows the selected row, which now holds other values; a click on its header
    // would not tell it, as a press on a selected header starts dragging the row.
    ShowRowInGraph(nRow);
}

CIRProfilSet* CMyBrowseGridWnd::GetCurrentSet()
{
    ROWCOL nRow, nCol;
    if (!GetCurrentCell(nRow, nCol))
        return NULL;
    return m_pProfilRecord->FindSet(SetIdOfRow(nRow));
}

CIRProfilSet* CMyBrowseGridWnd::GetSelectedSet()
{
    const ROWCOL nRow = GetSelectedRow();
    return nRow != 0 ? m_pProfilRecord->FindSet(SetIdOfRow(nRow)) : NULL;
}

BOOL CMyBrowseGridWnd::AppendSet(const CIRProfilSet& set)
{
    int nBefore = m_pProfilRecord->GetSetCount();
    GetBrowseParam()->m_bCanAppend = TRUE;
    if (!CanAppend())
        return FALSE;
    BOOL bLocked = GetParam()->m_bRedrawLocked;
    GetParam()->m_bRedrawLocked = TRUE;
    ROWCOL nRow = AddNew();
    if (nRow != (ROWCOL)-1)
    {
        SetValueRange(CGXCellRange(nRow, 1), "1");
        SetValueRange(CGXCellRange(nRow, 2), "2");
        Update();
    }
    // Only a set just appended may take the values: anything else would overwrite a profile.
    BOOL bPasted = m_pProfilRecord->GetSetCount() > nBefore && m_pProfilRecord->PasteSet(set);
    // Drawn only now: the new row shows the set it stores, not the placeholder row.
    GetParam()->m_bRedrawLocked = bLocked;
    RedrawAll(GX_UPDATENOW, FALSE);
    return bPasted;
}

CString CMyBrowseGridWnd::GetCellValueText(ROWCOL nRow, ROWCOL nCol)
{
    return GetComposedValueText(nRow, nCol);
}

int CMyBrowseGridWnd::GetCellInt(ROWCOL nRow, ROWCOL nCol)
{
    return atoi(GetCellValueText(nRow, nCol));
}

void CMyBrowseGridWnd::OnChangedSelection(const CGXCellRange* pRange, BOOL bIsDragging, BOOL bKey)
{
    CGXBrowserWnd::OnChangedSelection(pRange, bIsDragging, bKey);
    const ROWCOL nRow = GetSelectedRow();
    ShowRowInGraph(nRow);
    // A row highlighted, by its header or by keys, moves by the arrows; a cell chosen takes them.
    m_bRowByKeys = nRow != 0;
}

BOOL CMyBrowseGridWnd::ProcessKeyMessage(CWnd* pFromWnd, UINT message, UINT nKey, UINT nRepeat, UINT flags)
{
    ROWCOL nBefore = 0, nCol = 0, nRow = 0;
    const BOOL bHad = GetCurrentCell(nBefore, nCol);
    const ROWCOL nSelected = GetSelectedRow();
    const BOOL bTaken = CGXBrowserWnd::ProcessKeyMessage(pFromWnd, message, nKey, nRepeat, flags);
    // A key moved the current cell off the highlighted row (Page Up and Down, Ctrl+Home, an
    // arrow after Right): Shift+Space would otherwise highlight a row the highlight never showed,
    // and a download send another set than the one highlighted. Once the key is done: a row it
    // left may still go (one typed into for a new set).
    if (nSelected != 0 && bHad && nBefore == nSelected && GetCurrentCell(nRow, nCol) && nRow != nBefore)
        PostMessage(WM_PROFILE_HIGHLIGHT_FOLLOWS);
    return bTaken;
}

void CMyBrowseGridWnd::HighlightCurrentRow()
{
    ROWCOL nRow = 0, nCol = 0;
    const ROWCOL nSelected = GetSelectedRow();
    if (nSelected != 0 && GetCurrentCell(nRow, nCol) && nRow != nSelected && nRow > GetHeaderRows())
        SelectRow(nRow);
}

void CMyBrowseGridWnd::ShowRowInGraph(ROWCOL nRow)
{
    if (m_pOwner != NULL && nRow == 0)
        m_pOwner->ClearGraph();
    else if (m_pOwner != NULL)
        m_pOwner->ShowProfileInGraph(GetCellInt(nRow, 15), GetCellInt(nRow, 4), GetCellInt(nRow, 5),
                                     GetCellInt(nRow, 6), GetCellInt(nRow, 7), GetCellValueText(nRow, 11));
}

// -- Mouse and keyboard ------------------------------------------------------------------------

BOOL CMyBrowseGridWnd::IsRowEdited()
{
    if (GetSafeHwnd() == NULL || GetParam() == NULL)
        return FALSE;
    ROWCOL nRow, nCol;
    CGXControl* pControl = GetCurrentCell(nRow, nCol) ? GetControl(nRow, nCol) : NULL;
    return GetEditMode() != CGXBrowseParam::modeNone || (pControl != NULL && pControl->GetModify());
}

BOOL CMyBrowseGridWnd::StoreEditedRow()
{
    // Asked again while its question is open (a second close, the session ending): the first
    // answer decides, the row stays.
    if (m_bStoringEditedRow)
        return FALSE;
    if (!IsRowEdited())
        return TRUE;
    CGXFlagScope storing(m_bStoringEditedRow);
    // The cell is stored as leaving it stores it, with its own check (it names the limits); then
    // the record is written.
    CString strError;
    const BOOL bStored = TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE) &&
                         (GetEditMode() == CGXBrowseParam::modeNone || Update(&strError));
    if (bStored)
        return TRUE;
    if (!strError.IsEmpty())
        SetWarningText(strError);
    ShowWarningText();
    if (AfxMessageBox(IDS_PROFILE_ROW_INVALID, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
    {
        ShowOwnBar();
        SetFocus();
        return FALSE;
    }
    CancelRecord();
    return TRUE;
}

void CMyBrowseGridWnd::ShowOwnBar()
{
    for (CWnd* pParent = GetParent(); pParent != NULL; pParent = pParent->GetParent())
    {
        CMeasureTableWnd* pBar = DYNAMIC_DOWNCAST(CMeasureTableWnd, pParent);
        if (pBar == NULL)
            continue;
        pBar->GetTabWnd().ActivateTab(CMeasureTableWnd::TabProfiles);
        CFrameWnd* pFrame = pBar->m_pDockSite != NULL ? pBar->m_pDockSite : pBar->GetParentFrame();
        if (pFrame != NULL && (pBar->GetStyle() & WS_VISIBLE) == 0)
            pFrame->ShowControlBar(pBar, TRUE, FALSE);
        return;
    }
}

BOOL CMyBrowseGridWnd::OnRowKey(UINT nKey)
{
    if (nKey == VK_SHIFT || nKey == VK_CONTROL || nKey == VK_MENU)
        return FALSE; // a key held for the next changes nothing yet
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bPlain = ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
    ROWCOL nRow = 0, nCol = 0;
    const BOOL bCurrent = GetCurrentCell(nRow, nCol);
    CGXControl* pControl = bCurrent && nCol > GetHeaderCols() ? GetControl(nRow, nCol) : NULL;
    // A cell typed into keeps its keys (Shift+Space types a blank there); one only entered does not.
    const BOOL bTyping = pControl != NULL && pControl->IsActive() && pControl->GetModify();
    // The line for a new set below the last holds none to choose.
    const ROWCOL nAppend = GetAppendRow();
    const ROWCOL nFirst = GetHeaderRows() + 1, nLast = nAppend != (ROWCOL)-1 ? nAppend - 1 : GetRowCount();
    // Shift+Space: the current cell's row highlighted, as a click on its header does.
    if (nKey == VK_SPACE && bShift && bPlain && !bTyping && bCurrent && nRow >= nFirst && nRow <= nLast)
    {
        // The cell only entered gives the keys back to the table, whose arrows move the row.
        if (pControl != NULL && pControl->IsActive())
        {
            TransferCurrentCell();
            SetFocus();
        }
        SelectRow(nRow);
        return TRUE;
    }
    // On the line for a new set Shift+Space chooses nothing, and types no blank that would start
    // a set.
    if (nKey == VK_SPACE && bShift && bPlain && !bTyping && bCurrent && nAppend != (ROWCOL)-1 &&
        nRow == nAppend)
    {
        ::MessageBeep(MB_OK);
        return TRUE;
    }
    const ROWCOL nSelected = GetSelectedRow();
    // Page Up and Down, Home and End (with Ctrl too) move the current cell from the row highlighted
    // by its header or by keys, as the arrows do; the highlight goes along with it.
    const BOOL bPageKey = nKey == VK_PRIOR || nKey == VK_NEXT || nKey == VK_HOME || nKey == VK_END;
    // A header clicked leaves the current cell where it was, or in the header, where no key moves it.
    const BOOL bInAField = bCurrent && nCol > GetHeaderCols();
    if (bPageKey && !bShift && ::GetKeyState(VK_MENU) >= 0 && !bTyping && m_bRowByKeys && nSelected != 0 &&
        !(bInAField && nRow == nSelected))
    {
        if (!StoreEditedRow())
            return TRUE;
        SetCurrentCell(nSelected, bInAField ? nCol : GetHeaderCols() + 1);
    }
    // Up and Down move a row highlighted by its header or by keys; any other key goes back to
    // the cells.
    if ((nKey != VK_UP && nKey != VK_DOWN) || bShift || !bPlain || bTyping || !m_bRowByKeys || nSelected == 0)
    {
        m_bRowByKeys = FALSE;
        return FALSE;
    }
    const ROWCOL nTo = nKey == VK_UP ? (nSelected > nFirst ? nSelected - 1 : nSelected)
                                     : (nSelected < nLast ? nSelected + 1 : nSelected);
    if (nTo != nSelected && StoreEditedRow())
    {
        // The current cell goes along, in its column or, when it stood in none of the fields
        // (a header clicked, no cell yet), in the first: Shift+Space keeps the row reached.
        SetCurrentCell(nTo, bCurrent && nCol > GetHeaderCols() ? nCol : GetHeaderCols() + 1);
        SelectRow(nTo);
        ScrollCellInView(nTo, GetLeftCol());
    }
    return TRUE;
}

void CMyBrowseGridWnd::SelectRow(ROWCOL nRow)
{
    SetSelection(NULL);
    SelectRange(CGXCellRange().SetRows(nRow, nRow), TRUE, FALSE);
    RedrawAll(GX_UPDATENOW, FALSE);
    ShowRowInGraph(nRow);
}

BOOL CMyBrowseGridWnd::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (nCol == 0 && nRow > GetHeaderRows() && nRow != (ROWCOL)-1)
        ShowRowInGraph(nRow);
    return CGXBrowserWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CMyBrowseGridWnd::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL, UINT, CPoint pt)
{
    if (m_bReleaseBesideCells)
        return TRUE;
    // The menu acts on the row it is opened on, as in a Windows list: that row is highlighted
    // first. A press that could not leave the row being edited stays there.
    ROWCOL nCurrentRow = 0, nCurrentCol = 0;
    if (nRow > GetHeaderRows() && nRow <= GetRowCount() && nRow != GetSelectedRow() &&
        !(IsRowEdited() && GetCurrentCell(nCurrentRow, nCurrentCol) && nCurrentRow != nRow))
        SelectRow(nRow);
    CMenu menu;
    if (!menu.LoadMenu(IDR_POPUP_MENUS))
        return TRUE;
    CMenu* pPopup = menu.GetSubMenu(kProfilesMenu);
    CWnd* pMain = AfxGetMainWnd();
    ClientToScreen(&pt);
    if (pPopup != NULL)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pMain != NULL ? pMain : this);
    return TRUE;
}

BOOL CMyBrowseGridWnd::FieldTakes(const CGXStyle& style, CString strText, BOOL bRange, CString& strWarning)
{
    if (style.GetControl() == GX_IDS_CTRL_SPINEDIT)
    {
        strText.TrimLeft();
        strText.TrimRight();
        const int nDigitsFrom = strText.GetLength() > 1 && (strText[0] == '-' || strText[0] == '+') ? 1 : 0;
        const CString strDigits = strText.Mid(nDigitsFrom);
        // Empty or holding a letter, the cell would be stored as 0; the range is the grid's own.
        const BOOL bTakes = !strDigits.IsEmpty() && strDigits.SpanIncluding("0123456789") == strDigits &&
                            (!bRange || CGXControl::WithinValidRange(style, strText));
        if (!bTakes)
            strWarning = style.GetUserAttribute(GX_IDS_UA_VALID_MSG).GetValueText();
        return bTakes;
    }
    // A list column holds one of its lines, found as the cell finds a typed text (its start is
    // enough); empty, it would hold none.
    CGXControl* pControl =
        style.GetControl() == GX_IDS_CTRL_TEXTFIT && style.GetInclude(CGXStyle::ibChoiceList)
            ? GetRegisteredControl(style.GetControl())
            : NULL;
    CString strFound;
    if (pControl == NULL || (!strText.IsEmpty() && pControl->FindInChoiceList(
                                                       strFound, strText, style.GetChoiceList(), FALSE) >= 0))
        return TRUE;
    AfxFormatString1(strWarning, IDS_PROFILE_NOT_A_CHOICE, strText);
    return FALSE;
}

BOOL CMyBrowseGridWnd::KeepsItsValue(const CGXStyle& style)
{
    return style.GetInclude(CGXStyle::ibReadOnly) && style.GetReadOnly();
}

BOOL CMyBrowseGridWnd::PasteRefused(LPCSTR pszText, DWORD dwSize, ROWCOL nTop, ROWCOL nLeft)
{
    BOOL bRefused = FALSE;
    CGXGridTextDataExchangeImp::ForEachPastedField(
        this, pszText, dwSize, [&](ROWCOL nLine, ROWCOL nField, const CString& strField) {
            const ROWCOL nRow = std::min(nTop + nLine, GetRowCount()), nCol = nLeft + nField;
            CString strWarning, strTitle;
            // A field past the last column has no cell: the table cannot grow a column.
            if (nCol > GetColCount())
            {
                strTitle = Number((int)nCol);
                AfxFormatString1(strWarning, IDS_PROFILE_PASTE_NO_COLUMN, Number((int)GetColCount()));
            }
            else
            {
                const CGXStyle& style = LookupStyleRowCol(nRow, nCol);
                if (KeepsItsValue(style) || FieldTakes(style, strField, TRUE, strWarning))
                    return TRUE;
                strTitle = GetComposedValueText(0, nCol);
            }
            CString strFormat, strWhere;
            strFormat.LoadString(IDS_PROFILE_PASTE_FIELD);
            const CString strLine = Number((int)nLine + 1), strQuoted = Quoted(strField);
            LPCTSTR apsz[] = {strLine, strTitle, strQuoted};
            AfxFormatStrings(strWhere, strFormat, apsz, 3);
            CGXRefusedWriteNotice::Note(this, IDS_PROFILE_PASTE_REFUSED, strWhere + "\n" + strWarning);
            bRefused = TRUE;
            return FALSE;
        });
    return bRefused;
}

BOOL CMyBrowseGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl* pControl = GetControl(nRow, nCol);
    const CGXStyle& style = LookupStyleRowCol(nRow, nCol);
    if (pControl != NULL && pControl->IsActive() && style.GetControl() == GX_IDS_CTRL_SPINEDIT)
    {
        CString strText, strWarning;
        pControl->GetCurrentText(strText);
        // Left empty without a change, it keeps its value; the range is the grid's own check.
        strText.TrimLeft();
        if (!(strText.IsEmpty() && !pControl->GetModify()) && !FieldTakes(style, strText, FALSE, strWarning))
        {
            SetWarningText(strWarning);
            return FALSE;
        }
    }
    return CGXBrowserWnd::OnValidateCell(nRow, nCol);
}

BOOL CMyBrowseGridWnd::PasteTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText, UINT flags,
                                       const CGXStyle* pStyle)
{
    const CGXStyle& style = pStyle != NULL ? *pStyle : LookupStyleRowCol(nRow, nCol);
    // The calibration column is the station's: a pasted row keeps the set's own factor.
    if (KeepsItsValue(style))
    {
        CGXCellWriteGate::NoteUnchanged(this);
        return TRUE;
    }
    CString strWarning;
    if (!FieldTakes(style, strText, TRUE, strWarning))
    {
        CGXRefusedWriteNotice::Note(this, IDS_PROFILE_PASTE_REFUSED, strWarning);
        return FALSE;
    }
    return CGXBrowserWnd::PasteTextRowCol(nRow, nCol, strText, flags, pStyle);
}

BOOL CMyBrowseGridWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        // The frame's keys and its copy and paste come first even here.
        if (CMyDialog::OfferFrameKey(this, pMsg))
            return TRUE;
        BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (bCtrl && (pMsg->wParam == 'C' || pMsg->wParam == 'V'))
        {
            CWnd* pFrame = GetTopLevelFrame();
            if (pFrame != NULL && pFrame->PreTranslateMessage(pMsg))
                return TRUE;
        }
        // Cells go to the grid's paste even from the field being typed into, whose own paste
        // would take them as one text.
        const BOOL bPasteKey = (bCtrl && pMsg->wParam == 'V') ||
                               (::GetKeyState(VK_SHIFT) < 0 && !bCtrl && pMsg->wParam == VK_INSERT);
        if (bPasteKey && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        {
            std::string text;
            BOOL bText;
            if (PastesAsCells(text, bText))
            {
                PasteCells(bText, text);
                return TRUE;
            }
        }
        if ((pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && OnRowKey((UINT)pMsg->wParam))
            return TRUE;
        // Neither closes the dialog. Enter in the cell (not in a dropped list) checks and stores
        // it as leaving it would, and the cell stays current.
        if (pMsg->wParam == VK_RETURN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
            TransferCurrentCell();
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CGXBrowserWnd::PreTranslateMessage(pMsg);
}

BOOL CMyBrowseGridWnd::PastesAsCells(std::string& text, BOOL& bText)
{
    // A tab or a line break: cells, not one field's text.
    bText = ClipboardText(text);
    if (bText && text.find_first_of("\t\r\n") != std::string::npos)
        return TRUE;
    // A highlighted row takes even a single field, unless the user is typing into one of its
    // fields: the word then goes in at the caret.
    CGXControl* pControl = GetCurrentCellControl();
    return GetParam() != NULL && !GetParam()->m_SelectedRanges.IsEmpty() &&
           !(pControl != NULL && pControl->IsActive());
}

BOOL CMyBrowseGridWnd::Paste()
{
    std::string text;
    BOOL bText;
    if (!PastesAsCells(text, bText))
        return CGXBrowserWnd::Paste();
    return PasteCells(bText, text);
}

BOOL CMyBrowseGridWnd::PasteCells(BOOL bText, const std::string& text)
{
    const BOOL bHighlight = !GetParam()->m_SelectedRanges.IsEmpty();
    // Refusals are told once the clipboard is closed, in one box.
    CGXRefusedWriteNotice notice(this);
    const ROWCOL nSelected = GetSelectedRow();
    if (HighlightsSeveralRows())
    {
        CGXRefusedWriteNotice::Note(this, GX_IDS_NOPASTEMULTISEL);
        return FALSE;
    }
    // The field being typed into is stored first, as leaving it would store it.
    if (!TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE))
        return FALSE;
    // A row the file refuses while the paste moves on is told with the paste's refusals.
    struct ErrorsHeld
    {
        CIRProfilRecord* pRecord;
        ~ErrorsHeld()
        {
            if (pRecord != NULL)
                pRecord->SetErrorTeller(nullptr);
        }
    } held{m_pProfilRecord};
    if (m_pProfilRecord != NULL)
        m_pProfilRecord->SetErrorTeller([this](const CString& strError) {
            CGXRefusedWriteNotice::Note(this, IDS_PROFILE_PASTE_REFUSED, strError);
        });
    // Cells go from the current cell on: a highlighted row takes them from its first field, and
    // stays the row chosen, its new values in the graph, however the paste ends.
    struct HighlightKept
    {
        CMyBrowseGridWnd* pGrid;
        ROWCOL nRow;
        ~HighlightKept()
        {
            if (nRow != 0 && nRow <= pGrid->GetRowCount())
                pGrid->SelectRow(nRow);
        }
    } kept{this, bHighlight ? nSelected : 0};
    if (bHighlight)
    {
        SetSelection(NULL);
        RedrawAll(GX_INVALIDATE, FALSE);
        if (nSelected != 0 && !SetCurrentCell(nSelected, GetHeaderCols() + 1))
            return FALSE;
    }
    ROWCOL nTop = 0, nLeft = 0;
    if (!GetCurrentCell(nTop, nLeft) || !bText)
        return FALSE;
    // Every field is looked at before any is stored: a row is pasted whole or not at all.
    BOOL bPasted = FALSE;
    if (!PasteRefused(text.c_str(), (DWORD)text.size(), nTop, nLeft))
    {
        CGXValueScope<BOOL> asCells(GetBrowseParam()->m_bPasteAsCells, TRUE);
        // The calibration column keeps its value rather than refusing the row around it.
        CGXValueScope<BOOL> keep(GetParam()->m_bProtectReadOnly, FALSE);
        bPasted = CGXBrowserWnd::Paste();
    }
    return bPasted;
}

BOOL CMyBrowseGridWnd::HighlightsSeveralRows()
{
    ROWCOL nRows = 0;
    const CGXRangeList& ranges = GetParam()->m_SelectedRanges;
    for (POSITION pos = ranges.GetHeadPosition(); pos != NULL;)
    {
        const CGXCellRange* pRange = ranges.GetNext(pos);
        if (pRange->IsValid() && pRange->IsRows())
            nRows += pRange->bottom - pRange->top + 1;
    }
    return nRows > 1;
}

BOOL CMyBrowseGridWnd::ClipboardText(std::string& text)
{
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    if (hText == NULL)
        hText = ::GetClipboardData(CF_OEMTEXT);
    LPCSTR psz = hText != NULL ? (LPCSTR)::GlobalLock(hText) : NULL;
    if (psz != NULL)
    {
        text.assign(psz, strnlen(psz, ::GlobalSize(hText)));
        ::GlobalUnlock(hText);
    }
    ::CloseClipboard();
    return psz != NULL;
}

BOOL CMyBrowseGridWnd::Update(CString* pstrError)
{
    const ROWCOL nRowsBefore = GetRowCount();
    const BOOL bStored = CGXBrowserWnd::Update(pstrError);
    // A new row the protected sets did not take gives its rows back: the typed row and the row
    // for a new set below it go from the screen too.
    if (GetRowCount() < nRowsBefore)
        RedrawAll(GX_INVALIDATE, FALSE);
    OnRowDone();
    return bStored;
}

void CMyBrowseGridWnd::CancelRecord()
{
    CGXBrowserWnd::CancelRecord();
    OnRowDone();
}

void CMyBrowseGridWnd::OnRowDone()
{
    if (m_pOwner != NULL && m_pOwner->HasPendingLimits() && GetEditMode() == CGXBrowseParam::modeNone &&
        GetSafeHwnd() != NULL)
        PostMessage(WM_PROFILE_ROW_DONE);
}

LRESULT CMyBrowseGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PROFILE_ROW_DONE)
    {
        if (m_pOwner != NULL)
            m_pOwner->ApplyPendingLimits();
        return 0;
    }
    if (message == WM_PROFILE_HIGHLIGHT_FOLLOWS)
    {
        HighlightCurrentRow();
        return 0;
    }
    if (message == WM_RBUTTONUP && HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))) == GX_NOHIT)
    {
        // No menu away from the cells, but the press ends as any other (selection and current
        // cell kept), or the next click would only end it.
        CGXFlagScope beside(m_bReleaseBesideCells);
        return CGXBrowserWnd::WindowProc(message, wParam, lParam);
    }
    return CGXBrowserWnd::WindowProc(message, wParam, lParam);
}
