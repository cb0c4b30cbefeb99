// The formula sheet: the grid's data object over an engine sheet.
#include "grid/formula/FormulaSheet.h"
#include "grid/core/AppData.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/FlagScope.h"
#include "grid/core/GridParam.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/RangeNames.h"
#include "grid/formula/ReferenceAdjust.h"
#include "grid/formula/UndoEngineCellsInfo.h"
#include "grid/formula/WorksheetFunctions.h"
#include "GridIds.h"
#include <algorithm>
#include <math.h>
#include <memory>
#include <optional>
#include <set>
#include <stdlib.h>
#include <string.h>
#include <typeinfo>
#include <vector>

// Keeps the grid's cells in an engine sheet, while header cells stay with the CGXData base class.
// A store runs between BeginChange, which makes the engine save the records it displaces, and
// EndChange, which recalculates or puts that off and gathers the saved records into m_pUndoInfo.
// ApplyUndoInfo plays such a record back and can turn it into the way back. While HoldRecalc is in
// force, stores only mark a recalculation as pending, and the last release runs one pass for all
// of them. Grid columns count from 1 and engine columns from 0, while rows are the same in both.
IMPLEMENT_SERIAL(CGXFormulaSheet, CGXData, 1)

namespace
{
// Number formats that show dates and times.
BOOL IsDateFormat(unsigned nFormat, BOOL bWithTimeOnly)
{
    // Format 13 counts only on request. SetValueRowCol leaves it out when a date is typed, so a
    // cell formatted 13 gets a format that suits the new value, but includes it when a plain
    // number is typed.
    return nFormat == 8 || nFormat == 9 || nFormat == 10 || nFormat == 11 || nFormat == 16 || nFormat == 17 ||
           nFormat == 18 || (bWithTimeOnly && nFormat == 13);
}

// A number that is no formula's result. What the cell is stored back from, its typed value and
// its style as typed (copies, undo steps, fills), holds it as the exact number: its text for
// editing shows a date as its format does, which may read back as another day or without its
// time, and other numbers to 14 digits.
BOOL IsNumberConstant(const GX_CELL* pCell)
{
    // A constant formula also holds a number, but its text is what must be stored back, so both
    // formula contents are ruled out before the kind of value is looked at.
    return pCell->Content() != GX_CONTENT_FORMULA && pCell->Content() != GX_CONTENT_CONSTFORMULA &&
           pCell->ValueKind() == GX_CELLVALUE_NUMBER;
}

// Written first by Serialize and compared for equality on reading. Any change to the order or
// width of the fields there needs a new number, or older archives would be read out of step.
const WORD kSchema = 1;

} // namespace

CGXFormulaSheet::CGXFormulaSheet() : m_pForeignRewriter(GXGetEngineState()->m_pForeignRewriter)
{
    // The sheet must exist before GetContext is used, since the context belongs to the sheet
    // numbered m_nSheet.
    m_nSheet = GXCreateSheet();
    GetContext()->pOwner = this;
    // The function table belongs to the engine state that the sheets share: the default one is set
    // only where none stands, so a table the program installed earlier stays.
    if (GXGetEngineState()->m_pFunctions == NULL)
        GXGetEngineState()->SetWorksheetFunctions(new CGXDefaultWorksheetFunctions);
}

CGXFormulaSheet::~CGXFormulaSheet()
{
    // Undo information that nobody took with DetachUndoInfo still belongs to this object.
    delete m_pUndoInfo;
    GXDeleteSheet(m_nSheet);
}

// Turns a grid range into an engine range: grid rows 2 to 4 and columns 2 to 3 become engine rows
// 2 to 4 and columns 1 to 2. Whole rows, whole columns and the whole table have no limits of their
// own and are given the engine's.
GX_RANGE CGXFormulaSheet::EngineRange(const CGXCellRange& range) const
{
    if (range.IsRows())
        return GXBoxRef(EngineRow(range.top), 0, EngineRow(range.bottom), GX_MAX_COL);
    if (range.IsCols())
        return GXBoxRef(1, EngineCol(range.left), GX_MAX_ROW, EngineCol(range.right));
    if (range.IsTable())
        return GXBoxRef(1, 0, GX_MAX_ROW, GX_MAX_COL);
    // Only the far edges are cut to the engine's limits. ForEachStoredCell tests the near edges
    // itself before it asks for a range.
    DWORD nBottom = EngineRow(range.bottom), nRight = EngineCol(range.right);
    return GXBoxRef(EngineRow(range.top), EngineCol(range.left), nBottom > GX_MAX_ROW ? GX_MAX_ROW : nBottom,
                    nRight > GX_MAX_COL ? GX_MAX_COL : nRight);
}

// Empties the engine sheet but keeps the sheet itself and its settings, such as the iteration
// limit and the recalculation mode. CopyFrom and Serialize rely on this to start from nothing.
// Range names go last, when the formulas that can point at them are gone.
void CGXFormulaSheet::ClearEngine()
{
    GX_SHEET_CONTEXT* c = GetContext();
    GXClearChangedRanges(m_nSheet);
    GXFreeSavedCells(m_nSheet);
    for (int i = 0; i < 3; i++)
        GXDeletePoolCells(&c->pools[i]);
    GXClearCellTable(m_nSheet);
    // The counts are freed, set to NULL and given size 0 together, so that the next store does not
    // find a size without its memory.
    free(c->pRowCounts);
    free(c->pColCounts);
    c->pRowCounts = c->pColCounts = NULL;
    c->nRowCountSize = c->nColCountSize = 0;
    c->bExtentValid = 0;
    c->nCells = 0;
    GXDeleteAllRangeNames(m_nSheet);
}

void CGXFormulaSheet::DeleteContents()
{
    // Formulas waiting in m_foreignToRestore must go too, or the release of a hold would put them
    // back into the emptied sheet.
    m_foreignFormulas.clear();
    m_foreignToRestore.clear();
    m_copiedForeign.clear();
    CGXData::DeleteContents();
    ClearEngine();
}

void CGXFormulaSheet::InitParamObject(CGXGridParam* pParam)
{
    // A cut pasted in the same grid moves the engine's cells, so that the formulas that refer
    // to them follow. A copy is pasted from the clipboard as in any grid: what was copied, its
    // references moved by the data object's copy rule.
    m_pParam = pParam;
    // A sheet without a parameter object works as well: SetFormatRowCol then makes a plain
    // CGXStyle, and ApplyConstraintStyle does nothing.
    if (pParam != NULL)
        pParam->m_bDirectCut = TRUE;
}

// Takes grid coordinates and only ever enlarges the sheet. Callers that hold an engine column must
// add 1, as ApplyUndoInfo and Serialize do.
void CGXFormulaSheet::Grow(ROWCOL nRow, ROWCOL nCol)
{
    if (nRow > m_nRows)
        m_nRows = nRow;
    if (nCol > m_nCols)
        m_nCols = nCol;
}

// Undo collection.

void CGXFormulaSheet::BeginChange()
{
    // Must run before the engine is asked to store. A path that leaves without EndChange, as the
    // failed stores do, has to set bKeepUndo back to 0 itself, or later engine calls would go on
    // saving records.
    GX_SHEET_CONTEXT* c = GetContext();
    c->bKeepUndo = m_bKeepUndoInfo;
    c->bUndoBlock = 0;
}

// Moves the records the engine saved from the sheet's context into m_pUndoInfo. bRedo picks the
// list: ApplyUndoInfo plays the redo list on each call, but the undo list only when bBefore is
// FALSE.
void CGXFormulaSheet::CollectSaved(BOOL bRedo)
{
    GX_SHEET_CONTEXT* c = GetContext();
    if (c->pSaved == NULL)
        return;
    if (m_pUndoInfo == NULL)
        m_pUndoInfo = new CGXUndoEngineCellsInfo;
    GX_SAVED_CELL* pList = NULL;
    // Each record is taken from the front of one list and put at the front of the other, which
    // turns the order round: A, B, C becomes C, B, A. The result then goes before what was
    // collected earlier.
    while (GX_SAVED_CELL* p = c->pSaved)
    {
        c->pSaved = p->pNext;
        // The call returns the record to keep, so the list entry must take the returned pointer
        // and not go on with the old one.
        p->pCell = GXDetachCellRecord(p->pCell);
        p->pNext = pList;
        pList = p;
    }
    CGXUndoEngineCellsInfo::Prepend(bRedo ? m_pUndoInfo->m_pRedoCells : m_pUndoInfo->m_pUndoCells, pList);
}

// Closes what BeginChange opened. bClearFirst is TRUE for a store, where undo must clear the range
// before it puts cells back, and FALSE for a removed cell. pRange may be NULL, which leaves the
// range of the undo information as it was.
void CGXFormulaSheet::EndChange(const GX_RANGE* pRange, BOOL bClearFirst, BOOL bRecalc)
{
    GX_SHEET_CONTEXT* c = GetContext();
    if (bRecalc && m_nRecalcHolds > 0)
    {
        // Each store would visit every formula: the changes are dropped, which leaves every
        // formula due at the recalculation after the hold.
        GXClearChangedRanges(m_nSheet);
        m_bRecalcPending = TRUE;
        m_bChangesDropped = TRUE;
    }
    else if (bRecalc)
    {
        s_nRecalcPasses++;
        // The pass runs with bForeground set to 1, and the sheet's own setting is put back
        // afterwards.
        int bForeground = c->bForeground;
        c->bForeground = 1;
        GXRecalc(m_nSheet);
        c->bForeground = bForeground;
    }
    c->bKeepUndo = 0;
    // Read before the flag is reset, because the test for an array block further down still needs
    // it.
    BOOL bBlock = c->bUndoBlock;
    c->bUndoBlock = 0;
    if (!m_bKeepUndoInfo)
    {
        // With no undo wanted, records the engine may have saved are released here, so that they
        // do not turn up in a later change.
        GXFreeSavedCells(m_nSheet);
        return;
    }
    if (m_pUndoInfo == NULL)
        m_pUndoInfo = new CGXUndoEngineCellsInfo;
    // Cells of a cell operation are put back before anything else; those of a structure
    // change after the structure is back.
    CollectSaved(bClearFirst);
    if (pRange != NULL)
    {
        m_pUndoInfo->m_range = *pRange;
        m_pUndoInfo->m_bRangeSet = TRUE;
        // An array result written from the stored cell itself: every cell of its block was
        // saved, so the whole block is cleared and put back on undo. Blocks rewritten by a
        // recalculation elsewhere are left to their saved records.
        if (bBlock && SameReference(*pRange, GXCellRef(c->undoBlock.Row1(), c->undoBlock.Col1())))
            m_pUndoInfo->m_range = c->undoBlock;
        // The flag is set but not taken back here: once one of several collected changes asks for
        // its range to be cleared, it stays set.
        if (bClearFirst)
            m_pUndoInfo->m_bClearRangeFirst = TRUE;
    }
}

// Takes engine coordinates, so nCol counts from 0. Where no letters come back for the column, the
// message is built with the row number alone.
CString CGXFormulaSheet::ErrorMessage(DWORD nRow, DWORD nCol, const CString& strError) const
{
    CString s;
    const char* pszColumn = ColumnLetters(nCol);
    s.Format("Cell %s%lu: %s", pszColumn ? pszColumn : "", (unsigned long)nRow, (LPCTSTR)strError);
    return s;
}

// Stores.

BOOL CGXFormulaSheet::SetExpressionRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strFormula)
{
    // Anything that does not begin with an equals sign is refused before the cell or the undo
    // state is touched.
    if (strFormula.IsEmpty() || strFormula[0] != '=')
        return FALSE;
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    BeginChange();
    if (!GXStoreFormula(m_nSheet, r, c, strFormula, NULL))
    {
        GX_SHEET_CONTEXT* pContext = GetContext();
        pContext->bKeepUndo = 0;
        // Beyond the engine's limits no message is made, and the caller learns of the failure only
        // from the FALSE returned.
        if (r <= GX_MAX_ROW && c <= GX_MAX_COL)
        {
            CString strError;
            strError.Format("ERROR: %s (Pos %d)", FormulaErrorText(GXGetLastError()), GXGetLastErrorPos());
            m_strStoreFailure = ErrorMessage(r, c, strError);
            // strncpy writes no ending zero when the message fills the buffer, so the last byte is
            // set by hand.
            strncpy(pContext->szMessage, m_strStoreFailure, sizeof(pContext->szMessage) - 1);
            pContext->szMessage[sizeof(pContext->szMessage) - 1] = 0;
            // GetLastErrorText gives out the message only while this flag is 0.
            pContext->bReportNextError = 0;
        }
        return FALSE;
    }
    FormulaStored(nRow, nCol);
    return TRUE;
}

// As SetExpressionRowCol, but for a formula that is already parsed. A failure leaves no message
// behind, since there is no text position to report.
BOOL CGXFormulaSheet::SetFormulaRowCol(ROWCOL nRow, ROWCOL nCol, GX_FORMULA* pFormula)
{
    BeginChange();
    if (!GXStoreParsedFormula(m_nSheet, EngineRow(nRow), EngineCol(nCol), pFormula, NULL))
    {
        GetContext()->bKeepUndo = 0;
        return FALSE;
    }
    FormulaStored(nRow, nCol);
    return TRUE;
}

// The common end of both formula stores. It expects BeginChange to have run and the engine to hold
// the new formula, and it closes the change through EndChange.
void CGXFormulaSheet::FormulaStored(ROWCOL nRow, ROWCOL nCol)
{
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    Grow(nRow, nCol);
    // A held write ends with a pass that computes every formula: walking each new formula's
    // precedents at its store as well cost a workbook read a lookup per reference. Without
    // automatic recalculation the end computes nothing, and the walk stays.
    if (m_nRecalcHolds == 0 || GetContext()->nRecalcMode == 1)
    {
        GX_CELL* pCell = GXFindCellRecord(m_nSheet, r, c);
        // A formula stored as GX_CONTENT_CONSTFORMULA is not computed here.
        if (pCell->Content() == GX_CONTENT_FORMULA)
        {
            CGXPoolsLocked lock(m_nSheet);
            GXRecalcCell(m_nSheet, pCell);
        }
    }
    GX_RANGE range = GXCellRef(r, c);
    // Held, the change's end drops every changed range at once: the cell's is not added.
    if (m_nRecalcHolds > 0)
        ForgetForeignFormulas(range);
    else
        CellsChanged(range);
    // TRUE asks undo to clear the place first, so that a formula stored where nothing stood
    // disappears again.
    EndChange(&range, TRUE);
}

BOOL CGXFormulaSheet::SetTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText)
{
    // What the user typed is kept as typed: backslashes are not escapes here.
    GX_VALUE v;
    v.nKind = GX_VALUE_STRING;
    v.pszValue = const_cast<char*>((LPCTSTR)strText);
    // An empty text leaves a cell with no value instead of removing the cell, so a style on it
    // survives. The value only points into strText, which lives until the call is over.
    return StoreConstant(nRow, nCol, GX_CELLVALUE_NONE, strText.IsEmpty() ? NULL : &v);
}

// Code 0 stands for #N/A, which the engine keeps as the value kind GX_CELLVALUE_EMPTY and not as
// an error, so no error value is passed on for it.
BOOL CGXFormulaSheet::SetErrorRowCol(ROWCOL nRow, ROWCOL nCol, int nCode)
{
    GX_VALUE v = GXErrorValue(nCode, NULL);
    return StoreConstant(nRow, nCol, GX_CELLVALUE_EMPTY, nCode != 0 ? &v : NULL);
}

// Stores a value that is no formula. With pValue NULL the cell gets only the value kind, which is
// how an empty cell and #N/A are made.
BOOL CGXFormulaSheet::StoreConstant(ROWCOL nRow, ROWCOL nCol, int nValueKind, const GX_VALUE* pValue)
{
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    BeginChange();
    // Storing an empty text first lets the engine do the replacing and saving; the real value is
    // then written straight into the record.
    if (!GXStoreText(m_nSheet, r, c, ""))
    {
        GetContext()->bKeepUndo = 0;
        return FALSE;
    }
    // Looked up only after the store, which may have put another record in the place of the one
    // that stood there.
    GX_CELL* pCell = GXFindCellRecord(m_nSheet, r, c);
    if (pValue != NULL)
        GXSetCellValue(pCell, *pValue);
    else
        pCell->SetValueKind(nValueKind);
    pCell->dwFlags |= GX_CF_CHANGED;
    Grow(nRow, nCol);
    GX_RANGE range = GXCellRef(r, c);
    CellsChanged(range);
    EndChange(&range, TRUE);
    return TRUE;
}

BOOL CGXFormulaSheet::SetNumberRowCol(ROWCOL nRow, ROWCOL nCol, double d)
{
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    BeginChange();
    if (!GXStoreNumber(m_nSheet, r, c, d))
    {
        GetContext()->bKeepUndo = 0;
        return FALSE;
    }
    // The flag makes IsCellChanged answer TRUE until SetCellChanged takes it away.
    GXFindCellRecord(m_nSheet, r, c)->dwFlags |= GX_CF_CHANGED;
    Grow(nRow, nCol);
    GX_RANGE range = GXCellRef(r, c);
    CellsChanged(range);
    EndChange(&range, TRUE);
    return TRUE;
}

// Gives a style a cell to hang on. A cell that exists comes back untouched; otherwise an empty one
// is made. No BeginChange or EndChange runs here, so this alone starts no recalculation. NULL
// means the engine refused the place.
GX_CELL* CGXFormulaSheet::EnsureCell(ROWCOL nRow, ROWCOL nCol)
{
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    GX_CELL* p = GXFindCellRecord(m_nSheet, r, c);
    if (p != NULL)
        return p;
    if (!GXStoreText(m_nSheet, r, c, ""))
        return NULL;
    p = GXFindCellRecord(m_nSheet, r, c);
    // The store above leaves an empty text. GX_CELLVALUE_NONE turns it into no value at all, so
    // its text for editing is empty and not a lone apostrophe.
    p->SetValueKind(GX_CELLVALUE_NONE);
    Grow(nRow, nCol);
    return p;
}

BOOL CGXFormulaSheet::SetFormatRowCol(ROWCOL nRow, ROWCOL nCol, unsigned nFormat, unsigned nPlaces)
{
    GX_CELL* p = EnsureCell(nRow, nCol);
    if (p == NULL)
        return FALSE;
    ForgetForeignFormulas(GXCellRef(p->nRow, p->nCol));
    // The attached object is held by its base type. Where there is none, or it is not a CGXStyle,
    // a new style takes its place.
    CGXStyle* pStyle = dynamic_cast<CGXStyle*>(p->pAttached);
    if (pStyle == NULL)
    {
        pStyle =
            m_pParam && m_pParam->GetStylesMap() ? m_pParam->GetStylesMap()->CreateStyle() : new CGXStyle;
        GXSetAttachedObject(p, pStyle);
    }
    pStyle->SetFormat(nFormat);
    pStyle->SetPlaces(nPlaces);
    return TRUE;
}

BOOL CGXFormulaSheet::GetFormatRowCol(ROWCOL nRow, ROWCOL nCol, unsigned& nFormat, unsigned& nPlaces)
{
    // Both are set to 0 before the lookup, so that SetValueRowCol can use them without testing the
    // result.
    nFormat = nPlaces = 0;
    GX_CELL* p = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    CGXStyle* pStyle = p ? dynamic_cast<CGXStyle*>(p->pAttached) : NULL;
    if (pStyle == NULL)
        return FALSE;
    nFormat = pStyle->GetFormat();
    nPlaces = pStyle->GetPlaces();
    return TRUE;
}

// Stores text as typed, and the order of the tests decides what it becomes: a number, an error
// literal, forced text after an apostrophe, a formula, a date and, when nothing else fits, plain
// text.
BOOL CGXFormulaSheet::SetValueRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText)
{
    if (strText.IsEmpty())
        return SetTextRowCol(nRow, nCol, strText);
    unsigned nFormat, nPlaces;
    GetFormatRowCol(nRow, nCol, nFormat, nPlaces);
    double d;
    CGXAbstractNumberFormattingImp* pParser = GXGetAppData()->m_pNumberFormattingImp;
    if (pParser != NULL && pParser->ParseValue(strText, d))
    {
        if (!SetNumberRowCol(nRow, nCol, d))
            return FALSE;
        // A plain number typed into a cell with a date format takes a number format with it, or it
        // would be shown as a date.
        if (IsDateFormat(nFormat, TRUE))
            SetFormatRowCol(nRow, nCol, 3, 15);
        return TRUE;
    }
    const int nErrorKind = GXErrorLiteralOfText(strText, strText.GetLength());
    if (nErrorKind >= GX_ERRLIT_NULL)
    {
        // A cell holding an error constant (a workbook formula's saved result) is edited as the
        // error's own text: that text written back, as an Undo does, stores the constant again.
        // Typed where no such constant stands, #N/A is NA(), as it always was.
        const int nCode = GXErrorLiteralCode(nErrorKind);
        const GX_CELL* pCell = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
        const BOOL bConstant = pCell != NULL && pCell->pFormula == NULL;
        // The place already holds this constant, so there is nothing to store. Going on would put
        // the formula NA() in its place.
        if (nCode == 0 && bConstant && pCell->ValueKind() == GX_CELLVALUE_EMPTY)
            return TRUE;
        if (nCode == 0)
            return SetExpressionRowCol(nRow, nCol, "=NA()");
        return SetErrorRowCol(nRow, nCol, nCode);
    }
    // The apostrophe is cut off and the rest is kept as text: '=A1 stores the text =A1, and
    // GetExpressionText puts the apostrophe back for editing.
    if (strText[0] == '\'')
        return SetTextRowCol(nRow, nCol, strText.Mid(1));
    if (strText[0] == '=')
        return SetExpressionRowCol(nRow, nCol, strText);
    COleDateTime dt;
    if (dt.ParseDateTime(strText, 0, LOCALE_USER_DEFAULT))
    {
        double dDate = (DATE)dt;
        if (!SetNumberRowCol(nRow, nCol, dDate))
            return FALSE;
        if (!IsDateFormat(nFormat, FALSE))
        {
            // The whole part is the day and the rest the time. 45000 has no time and gets format
            // 11; 45000.5 has both and gets 18; 0.5 has a time but day 0 and gets 13. A cell that
            // already shows dates keeps its format.
            double dDay = floor(dDate);
            BOOL bTime = dDate != dDay;
            SetFormatRowCol(nRow, nCol, !bTime ? 11 : dDay != 0 ? 18 : 13, 0);
        }
        return TRUE;
    }
    return SetTextRowCol(nRow, nCol, strText);
}

BOOL CGXFormulaSheet::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                       int nType)
{
    // No owner is passed, so pStyle stays the caller's and the engine cell works from a copy of
    // it.
    return StoreCell(nRow, nCol, pStyle, mt, nType, NULL);
}

// Takes pStyle over whatever the outcome. For header cells the base class does so, and that test
// must come before the pointer is wrapped, or the style would have two owners.
BOOL CGXFormulaSheet::AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType)
{
    if (IsHeader(nRow, nCol, nType))
        return CGXData::AdoptStyleRowCol(nRow, nCol, pStyle, nType);
    // The engine cell keeps a plain style without its value: one of another class is copied.
    std::unique_ptr<CGXStyle> owned(pStyle);
    const bool bPlain = pStyle != NULL && typeid(*pStyle) == typeid(CGXStyle);
    // StoreEngineCell releases the pointer only when it hangs the style on the cell. In every
    // other case, failure included, the style is deleted on return.
    return StoreCell(nRow, nCol, pStyle, gxOverride, nType, bPlain ? &owned : NULL);
}

BOOL CGXFormulaSheet::StoreCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType,
                                std::unique_ptr<CGXStyle>* pOwned)
{
    if (IsHeader(nRow, nCol, nType))
        return CGXData::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
    const std::pair<ROWCOL, ROWCOL> at{nRow, nCol};
    auto it = m_foreignFormulas.find(at);
    if (it == m_foreignFormulas.end() || IsStaleForeignFormula(nRow, nCol, it->second))
        return StoreEngineCell(nRow, nCol, pStyle, mt, nType, pOwned);
    // A store that leaves the cell as it was (its value or formula, and its style) keeps the
    // formula kept for it; any other drops it. A formula kept for a place without an engine cell
    // (its saved value empty text) goes with any store: emptying its cell must remove it.
    ForeignFormula kept = it->second;
    // The cell is read as it stands: no constraint style merged in, and not marked to be drawn.
    auto read = [&](CGXStyle& style) {
        // The check is off only while the cell is read, and the scope object puts the old setting
        // back.
        CGXValueScope<int> plain(GetContext()->bConstraintCheck, 0);
        return GetStyleRowCol(nRow, nCol, style, gxCopy, 1);
    };
    CGXStyle before, after;
    // Read with type 1, the typed value, so that what is compared is a formula's text and not its
    // present result.
    const BOOL bHad = read(before);
    const BOOL bCellless = !bHad && kept.nFormulaPrint == 0;
    // The store forgets the formula kept for this cell, which is why it was copied out of the map
    // before.
    const BOOL bOk = StoreEngineCell(nRow, nCol, pStyle, mt, nType, pOwned);
    if (bOk && !bCellless && read(after) == bHad && (!bHad || before.IsEqual(after)))
        KeepForeignAgain(at, std::move(kept));
    return bOk;
}

// Does the store for a cell that is no header. With pOwned set, the given style itself is stripped
// of its value and may end up on the cell; otherwise a copy is used.
BOOL CGXFormulaSheet::StoreEngineCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                      int nType, std::unique_ptr<CGXStyle>* pOwned)
{
    DWORD r = EngineRow(nRow), c = EngineCol(nCol);
    if (r > GX_MAX_ROW || c > GX_MAX_COL)
        return FALSE;
    // A style alone changes no value, but the cell is written all the same.
    ForgetForeignFormulas(GXCellRef(r, c));
    GX_CELL* pCell = GXFindCellRecord(m_nSheet, r, c);
    const int nMode = (int)mt;
    // Removes the cell as one change that can be undone. bClearFirst is FALSE, since the place is
    // empty afterwards and the saved cell can simply be put back.
    auto removeCell = [&]() {
        BeginChange();
        GXRemoveCellAt(m_nSheet, r, c);
        GX_RANGE range = GXCellRef(r, c);
        CellsChanged(range);
        EndChange(&range, FALSE);
        return TRUE;
    };
    // No style, or mode 4, empties the place. A place that is already empty counts as done.
    if (pStyle == NULL || nMode == 4)
        return pCell ? removeCell() : TRUE;
    BOOL bValue = pStyle->GetInclude(CGXStyle::ibValue);
    // Emptiness, value and value type must all be read before the value is excluded below, because
    // a style given over is the very object that is changed there.
    const BOOL bEmpty = pStyle->IsEmpty();
    // The cell keeps the style without its value: a style given over is that rest itself.
    const CString strValue = pStyle->GetValue();
    const BOOL bNumberValue = pStyle->GetValueType() == GX_VT_NUMBER;
    std::optional<CGXStyle> copy;
    if (pOwned == NULL)
        copy.emplace(*pStyle);
    CGXStyle& rest = pOwned != NULL ? **pOwned : *copy;
    rest.SetInclude(CGXStyle::ibValue, FALSE);
    BOOL bOnlyValue = bValue && rest.IsEmpty();
    if (nMode == gxCopy)
    {
        // Copying an empty style removes the cell, as a copy replaces everything the cell had.
        if (bEmpty)
            return pCell ? removeCell() : TRUE;
        // A copy that brings only a value must also drop the style the cell had.
        if (bOnlyValue && pCell)
            GXSetAttachedObject(pCell, NULL);
    }
    if (nMode == gxExclude)
    {
        // Excluding the value removes a cell that has no style. A cell with a style keeps it and
        // loses only its value.
        if (bValue && pCell)
        {
            if (pCell->pAttached == NULL)
                return removeCell();
            SetTextRowCol(nRow, nCol, CString());
        }
    }
    else if (bValue)
    {
        BOOL bOk;
        // A value marked as a number is read as one and not run through the tests for typed text.
        // Otherwise only type 1 is treated as typed: =A1 becomes a formula with type 1 but stays
        // plain text with type 0.
        if (bNumberValue && !strValue.IsEmpty())
            bOk = SetNumberRowCol(nRow, nCol, GXGetAppData()->ReadNumber(strValue));
        else if (strValue.IsEmpty() || nType != 1)
            bOk = SetTextRowCol(nRow, nCol, strValue);
        else
            bOk = SetValueRowCol(nRow, nCol, strValue);
        if (!bOk)
            return FALSE;
    }
    if (!bOnlyValue && !(nMode == gxExclude && rest.IsEmpty()))
    {
        // Fetched again, because the value stores above may have replaced or created the record
        // that pCell was read for.
        pCell = EnsureCell(nRow, nCol);
        if (pCell == NULL)
            return FALSE;
        CGXStyle* pAttached = dynamic_cast<CGXStyle*>(pCell->pAttached);
        // A cell that has a style merges the new one into it. One without gets the given style
        // itself when it was handed over, and a clone when not; excluding from a cell without a
        // style adds nothing.
        if (pAttached != NULL)
            pAttached->MergeStyle(rest, mt);
        else if (nMode != gxExclude)
            GXSetAttachedObject(pCell, pOwned != NULL ? pOwned->release() : rest.Clone());
        pCell->dwFlags |= GX_CF_CHANGED;
    }
    return TRUE;
}

void CGXFormulaSheet::ApplyConstraintStyle(CGXStyle& style)
{
    CGXStylesMap* pMap = m_pParam ? m_pParam->GetStylesMap() : NULL;
    if (pMap == NULL)
        return;
    // The identifier is looked up once and then remembered, with 0 meaning not yet known. Where
    // the styles map has no such base style, one with a red interior is registered, so an existing
    // one is left as it is.
    if (m_nConstraintStyle == 0)
    {
        m_nConstraintStyle = pMap->GetBaseStyleIdFromResource(GX_IDS_STYLE_CONSTRAINT);
        if (m_nConstraintStyle == 0)
        {
            CGXStyle red;
            red.SetInterior(RGB(255, 0, 0));
            m_nConstraintStyle = pMap->RegisterStyle(GX_IDS_STYLE_CONSTRAINT, red);
        }
    }
    const CGXStyle* pBase;
    if (pMap->LookupStyle(m_nConstraintStyle, pBase))
        style.MergeStyle(*pBase, gxOverride);
}

// Fills style from the engine cell. Type 1 gives the typed value, an exact number or the text for
// editing, and other types give the shown value. FALSE means that there is no cell, and style is
// then left unchanged.
BOOL CGXFormulaSheet::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    if (IsHeader(nRow, nCol, nType))
        return CGXData::GetStyleRowCol(nRow, nCol, style, mt, nType);
    GX_CELL* pCell = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    if (pCell == NULL)
        return FALSE;
    // A copy is turned into an override, so that settings already in the caller's style survive
    // where the cell has none of its own.
    if (CGXStyle* pAttached = dynamic_cast<CGXStyle*>(pCell->pAttached))
        style.MergeStyle(*pAttached, mt == gxCopy ? gxOverride : mt);
    if (nType == 1 && IsNumberConstant(pCell))
    {
        style.SetValue(GXExactNumberText(pCell->dValue));
        style.SetValueType(GX_VT_NUMBER);
    }
    else if (nType == 1)
    {
        style.SetValue(GetExpressionText(pCell));
        style.SetValueType(GX_VT_EXPRESSION);
    }
    else
    {
        // Must come before the value kind is read: GetValueText recalculates a stale formula,
        // which can change the kind as well as the value.
        style.SetValue(GetValueText(pCell));
        style.SetValueType(pCell->ValueKind() == GX_CELLVALUE_NUMBER  ? GX_VT_NUMBER
                           : pCell->ValueKind() == GX_CELLVALUE_ERROR ? GX_VT_ERROR
                                                                      : GX_VT_TEXT);
    }
    if (GetContext()->bConstraintCheck && (pCell->dwFlags & GX_CF_VIOLATED))
    {
        ApplyConstraintStyle(style);
        // Marks the cell as changed at each read while it violates its constraint.
        pCell->dwFlags |= GX_CF_CHANGED;
    }
    return TRUE;
}

void CGXFormulaSheet::ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit)
{
    // Header cells are the plain data object's; the rest are the engine's records.
    if (range.top == 0)
        CGXData::ForEachStoredCell(CGXCellRange(0, range.left, 0, range.right), visit);
    // Row 0 has already covered the corner, so column 0 starts at row 1. For rows 0 to 5 and
    // columns 0 to 3 the visits are row 0, then column 0 from row 1 to 5, then the engine cells
    // from row 1, column 1.
    if (range.left == 0 && range.bottom > 0)
        CGXData::ForEachStoredCell(CGXCellRange(std::max<ROWCOL>(range.top, 1), 0, range.bottom, 0), visit);
    const ROWCOL nTop = std::max<ROWCOL>(range.top, 1), nLeft = std::max<ROWCOL>(range.left, 1);
    if (nTop > range.bottom || nLeft > range.right || EngineRow(nTop) > GX_MAX_ROW ||
        EngineCol(nLeft) > GX_MAX_COL)
        return;
    GX_RANGE_ITER it;
    GXRangeIterInit(&it, m_nSheet, EngineRange(CGXCellRange(nTop, nLeft, range.bottom, range.right)),
                    GX_POOL_ALL);
    while (GX_CELL* pCell = GXRangeIterNext(&it))
        visit((ROWCOL)pCell->nRow, (ROWCOL)pCell->nCol + 1);
    // A formula kept from another program whose saved value is empty leaves the engine no cell:
    // its place is held all the same, so that a write emptying it forgets the formula. The map
    // is ordered by row, then column: only its part within the range is visited.
    auto kept = m_foreignFormulas.lower_bound({nTop, nLeft});
    while (kept != m_foreignFormulas.end() && kept->first.first <= range.bottom)
    {
        const ROWCOL nRow = kept->first.first, nCol = kept->first.second;
        // lower_bound jumps over entries outside the columns. For columns 3 to 5, an entry at row
        // 2, column 1 leads to the first key from (2, 3) on, and one at row 2, column 7 to the
        // first from (3, 3) on.
        if (nCol < nLeft)
            kept = m_foreignFormulas.lower_bound({nRow, nLeft});
        else if (nCol > range.right)
            kept = m_foreignFormulas.lower_bound({nRow + 1, nLeft});
        else
        {
            // A place that has an engine cell was already visited by the loop above.
            if (GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol)) == NULL)
                visit(nRow, nCol);
            ++kept;
        }
    }
}

// Texts.

CString CGXFormulaSheet::GetValueText(GX_CELL* pCell)
{
    // A formula that is out of date is computed here, when its text is asked for, with the pools
    // locked meanwhile.
    if (GXIsStaleFormula(pCell))
    {
        CGXPoolsLocked lock(m_nSheet);
        GXRecalcCell(m_nSheet, pCell);
    }
    // With an iteration limit of 0 a circular formula has no usable value. With any other limit
    // its value is shown like that of other cells.
    if ((pCell->dwFlags & GX_CF_CYCLE) && GetContext()->nIterationLimit == 0)
        return "Cycle!";
    CString s;
    switch (pCell->ValueKind())
    {
    case GX_CELLVALUE_NONE:
        return s;
    case GX_CELLVALUE_EMPTY:
        return "#N/A";
    case GX_CELLVALUE_ERROR:
        return "Error!";
    case GX_CELLVALUE_NUMBER:
        // Fourteen digits hide the rounding of binary fractions: 0.1 + 0.2 shows as 0.3. Callers
        // that need the number itself use GXExactNumberText.
        s.Format("%.14g", pCell->dValue);
        return s;
    case GX_CELLVALUE_HEAPSTR:
    case GX_CELLVALUE_INLINESTR:
        return GXCellText(pCell);
    }
    return "Value?";
}

// Gives the text a cell is edited with, which SetValueRowCol can read back. A formula's text is
// written anew from its compiled form, so it may be spelled differently from what was typed.
CString CGXFormulaSheet::GetExpressionText(GX_CELL* pCell)
{
    if (pCell->Content() == GX_CONTENT_FORMULA || pCell->Content() == GX_CONTENT_CONSTFORMULA)
    {
        std::string s;
        GXFormulaToText(m_nSheet, pCell->pFormula, s);
        return CString(s.c_str());
    }
    CString s;
    switch (pCell->ValueKind())
    {
    case GX_CELLVALUE_NONE:
        return s;
    case GX_CELLVALUE_EMPTY:
        return "#N/A";
    case GX_CELLVALUE_ERROR:
        // Errors with a literal of their own are given as that literal, so that writing the text
        // back stores the same error.
        if (const char* pszLiteral = GXErrorCodeLiteralText((int)pCell->error.nCode))
            return pszLiteral;
        return "Error!";
    case GX_CELLVALUE_NUMBER: {
        s.Format("%.14g", pCell->dValue);
        // A date is edited as the date text it shows.
        const CGXStyle* pStyle = dynamic_cast<const CGXStyle*>(pCell->pAttached);
        if (pStyle != NULL && pStyle->GetInclude(CGXStyle::ibFormat) &&
            IsDateFormat(pStyle->GetFormat(), TRUE))
        {
            // Works on a copy, since the number is put into the style for formatting and the
            // cell's own style holds no value.
            CGXStyle style(*pStyle);
            style.SetValue(s);
            style.SetValueType(GX_VT_NUMBER);
            GXGetDrawingAndFormatting()->FormatValueText(s, style);
        }
        return s;
    }
    case GX_CELLVALUE_HEAPSTR:
    case GX_CELLVALUE_INLINESTR:
        // The apostrophe keeps text as text when it is written back: a cell with the text 12 gives
        // '12 and does not turn into a number.
        return "'" + GXCellText(pCell);
    }
    return "Value?";
}

CString CGXFormulaSheet::GetValueTextRowCol(ROWCOL nRow, ROWCOL nCol)
{
    GX_CELL* p = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    return p ? GetValueText(p) : CString();
}

CString CGXFormulaSheet::GetExpressionTextRowCol(ROWCOL nRow, ROWCOL nCol)
{
    GX_CELL* p = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    return p ? GetExpressionText(p) : CString();
}

// Gives 0 for an empty place and for a value that is not a number, so a caller cannot tell these
// from a stored 0.
double CGXFormulaSheet::GetNumberRowCol(ROWCOL nRow, ROWCOL nCol)
{
    GX_VALUE v;
    GX_CELL* p = GXGetCellValue(m_nSheet, EngineRow(nRow), EngineCol(nCol), &v);
    // A heap string handed out with the value is this caller's to free, even though only numbers
    // are of interest.
    if (p != NULL && v.nKind == GX_CELLVALUE_HEAPSTR)
        GXFreeMemory(v.pszValue);
    return p != NULL && v.nKind == GX_CELLVALUE_NUMBER ? v.dValue : 0.0;
}

BOOL CGXFormulaSheet::ParseFormula(LPCTSTR pszFormula, GX_FORMULA* pFormula)
{
    // On success the caller owns the formula's parts and frees them with GXFreeFormulaParts, as
    // EvaluateFormulaText does.
    return GXParseFormula(m_nSheet, pszFormula, pFormula);
}

BOOL CGXFormulaSheet::EvaluateFormula(const GX_FORMULA* pFormula, ROWCOL nRow, ROWCOL nCol, CString& strText)
{
    // An empty formula is no error: it gives an empty text and TRUE.
    if (pFormula == NULL || pFormula->nValueRoot == GX_NO_NODE)
    {
        strText.Empty();
        return TRUE;
    }
    // A scratch cell that is never linked into the sheet.
    GX_CELL cell;
    // Only the row and column of the scratch cell are used: they tell the evaluation where the
    // formula stands.
    memset(&cell, 0, sizeof(cell));
    cell.nRow = EngineRow(nRow);
    cell.nCol = EngineCol(nCol);
    GX_VALUE v = GXEvaluateExpression(m_nSheet, cell.nRow, cell.nCol, pFormula->pNodes, pFormula->nValueRoot);
    // A formula that is only a reference evaluates to that reference, so the value behind it is
    // fetched before the text is made.
    if (v.nKind == GX_VALUE_CELL)
    {
        GX_VALUE r = GXResolveValue(m_nSheet, v);
        v = r;
    }
    // Only an error value makes the result FALSE. An empty value gives the text #N/A and still
    // TRUE.
    BOOL bError = v.nKind == GX_VALUE_ERROR;
    if (bError)
        strText = FormulaErrorText((int)v.error.nCode);
    else if (v.nKind == GX_VALUE_NUMBER)
        strText.Format("%.14g", v.dValue);
    else if (v.nKind == GX_VALUE_STRING)
        strText = v.pszValue;
    else if (v.nKind == GX_VALUE_EMPTY)
        strText = "#N/A";
    else
        strText.Empty();
    // Released only now, because the text above is copied out of the value.
    GXReleaseValue(v);
    return !bError;
}

BOOL CGXFormulaSheet::EvaluateFormulaText(LPCTSTR pszFormula, ROWCOL nRow, ROWCOL nCol, CString& strText)
{
    GX_FORMULA f;
    if (!ParseFormula(pszFormula, &f))
    {
        strText = FormulaErrorText(GXGetLastError());
        return FALSE;
    }
    BOOL b = EvaluateFormula(&f, nRow, nCol, strText);
    GXFreeFormulaParts(&f);
    return b;
}

// Hooks.

BOOL CGXFormulaSheet::IsCellChanged(ROWCOL nRow, ROWCOL nCol)
{
    // The base class is called but its answer is not used: the engine cell alone decides.
    CGXData::IsCellChanged(nRow, nCol);
    GX_CELL* p = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    if (p == NULL)
        return FALSE;
    // A stale formula counts as changed, because asking for its text will compute it anew.
    if (GXIsStaleFormula(p))
        return TRUE;
    return (p->dwFlags & GX_CF_CHANGED) != 0;
}

void CGXFormulaSheet::SetCellChanged(ROWCOL nRow, ROWCOL nCol, BOOL bChanged)
{
    if (GX_CELL* p = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol)))
    {
        if (bChanged)
            p->dwFlags |= GX_CF_CHANGED;
        else
            p->dwFlags &= ~GX_CF_CHANGED;
    }
}

void CGXFormulaSheet::AddRecalcRange(const CGXCellRange& range)
{
    GXAddChangedRange(m_nSheet, EngineRange(range));
}

void CGXFormulaSheet::Recalc(BOOL bForce)
{
    // Inside a held write (an Undo or Redo of many commands too) the pass asked for is the one
    // the write ends with.
    if (!bForce && m_nRecalcHolds > 0)
    {
        m_bRecalcPending = TRUE;
        return;
    }
    CGXPoolsLocked lock(m_nSheet);
    s_nRecalcPasses++;
    // A forced pass runs even during a hold. It also clears the pending mark, so the release of
    // the hold runs no second pass unless something is stored in between.
    if (bForce)
        GXRecalcForced(m_nSheet);
    else
        GXRecalc(m_nSheet);
    m_bRecalcPending = FALSE;
    m_bChangesDropped = FALSE;
}

BOOL CGXFormulaSheet::EvaluatesFormulas() const
{
    return TRUE;
}

BOOL CGXFormulaSheet::GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue)
{
    if (IsHeader(nRow, nCol, 0))
        return CGXData::GetTypedValueRowCol(nRow, nCol, strValue);
    GX_CELL* pCell = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    if (pCell == NULL)
        return FALSE;
    strValue = IsNumberConstant(pCell) ? GXExactNumberText(pCell->dValue) : GetExpressionText(pCell);
    return TRUE;
}

BOOL CGXFormulaSheet::GetShownValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue, UINT& nValueType)
{
    const GX_CELL* pCell =
        IsHeader(nRow, nCol, 0) ? NULL : GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    CGXStyle shown;
    // Only cells with a formula are answered here. FALSE for a constant, a header or an empty
    // place tells the caller that there is no separate shown value.
    if (pCell == NULL || pCell->pFormula == NULL || !GetStyleRowCol(nRow, nCol, shown, gxCopy, 0) ||
        !shown.GetInclude(CGXStyle::ibValue))
        return FALSE;
    nValueType = shown.GetValueType();
    strValue = shown.GetValue();
    // A number as the double the cell holds: the shown text has 14 digits.
    if (nValueType == GX_VT_NUMBER)
        strValue = GXExactNumberText(GetNumberRowCol(nRow, nCol));
    else if (pCell->ValueKind() == GX_CELLVALUE_ERROR)
        if (const char* pszText = GXErrorCodeLiteralText((int)pCell->error.nCode))
            strValue = pszText;
    return TRUE;
}

CString CGXFormulaSheet::MoveTypedValue(const CString& strValue, long long nRows, long long nCols)
{
    // A value that is no formula, or one that cannot be parsed, is returned as it is. Otherwise
    // the formula is parsed, shifted and written out again, and its parts are freed.
    GX_FORMULA f;
    if (strValue.IsEmpty() || strValue[0] != '=' || !ParseFormula(strValue, &f))
        return strValue;
    GXShiftRelative(&f, nRows, nCols);
    std::string s;
    GXFormulaToText(m_nSheet, &f, s);
    GXFreeFormulaParts(&f);
    return s.c_str();
}

void CGXFormulaSheet::HoldRecalc(BOOL bHold)
{
    // Holds are counted and may be nested. After two holds the first release takes the count from
    // 2 to 1 and returns; only the second goes on to the pass. A release without a hold is
    // ignored.
    if (bHold)
    {
        m_nRecalcHolds++;
        return;
    }
    if (m_nRecalcHolds == 0 || --m_nRecalcHolds > 0)
        return;
    // Kept formulas go back before the test for a pending pass, since they may be waiting even
    // when nothing needs computing.
    RestoreForeignFormulas();
    if (!m_bRecalcPending)
        return;
    m_bRecalcPending = FALSE;
    // Where the hold dropped changes every formula is due: a cell's range noted after the last
    // drop (the grid notes each cell it stored) must not narrow the pass to that cell. A pass
    // only put off (a Recalc asked for while held) keeps its exact ranges.
    if (m_bChangesDropped)
        GXClearChangedRanges(m_nSheet);
    m_bChangesDropped = FALSE;
    s_nRecalcPasses++;
    GX_SHEET_CONTEXT* c = GetContext();
    int bForeground = c->bForeground;
    c->bForeground = 1;
    GXRecalc(m_nSheet);
    c->bForeground = bForeground;
}

BOOL CGXFormulaSheet::SetReportNextError(BOOL bReport)
{
    GX_SHEET_CONTEXT* c = GetContext();
    BOOL bOld = c->bReportNextError;
    if (bReport)
        GXSetReportNextError(m_nSheet);
    else
        c->bReportNextError = 0;
    return bOld;
}

BOOL CGXFormulaSheet::HoldsFormula(ROWCOL nRow, ROWCOL nCol)
{
    const GX_CELL* pCell = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    // A formula kept from another program counts too, even where the engine holds only its value
    // or no cell at all.
    return (pCell != NULL && pCell->pFormula != NULL) || m_foreignFormulas.count({nRow, nCol}) != 0;
}

CString CGXFormulaSheet::TakeStoreFailureText()
{
    // Taking the text also clears it, so that one failure is reported once.
    CString s = m_strStoreFailure;
    m_strStoreFailure.Empty();
    return s;
}

BOOL CGXFormulaSheet::GetLastErrorText(CString& strText)
{
    GX_SHEET_CONTEXT* c = GetContext();
    // A flag still set means that no error has come since reporting was asked for, so any text in
    // the buffer is an old one.
    if (c->bReportNextError)
        return FALSE;
    strText = c->szMessage;
    return TRUE;
}

CObject* CGXFormulaSheet::DetachUndoInfo()
{
    // Ownership passes to the caller, and the next change starts a new record.
    CObject* p = m_pUndoInfo;
    m_pUndoInfo = NULL;
    return p;
}

// Merges pLater into pInfo and returns pInfo. pLater is deleted, so the caller must not use it
// afterwards. Objects that are not both engine records are left to the base class.
CObject* CGXFormulaSheet::JoinUndoInfo(CObject* pInfo, CObject* pLater)
{
    CGXUndoEngineCellsInfo* pInto = dynamic_cast<CGXUndoEngineCellsInfo*>(pInfo);
    CGXUndoEngineCellsInfo* pFrom = dynamic_cast<CGXUndoEngineCellsInfo*>(pLater);
    if (pInto == NULL || pFrom == NULL)
        return CGXData::JoinUndoInfo(pInfo, pLater);
    // Records collected later go in front: those collected first are put back last, and stay.
    // A cell both hold is put back by the first alone: twice in one piece, putting it back would
    // collect the two in an order that no longer undoes it.
    std::set<std::pair<long, long>> cells;
    // Collects the places of the earlier records, but only when the later information has records
    // to compare with them.
    for (GX_SAVED_CELL* pList : {pInto->m_pUndoCells, pInto->m_pRedoCells})
        if (pFrom->m_pUndoCells != NULL || pFrom->m_pRedoCells != NULL)
            for (GX_SAVED_CELL* p = pList; p != NULL; p = p->pNext)
                cells.emplace((long)p->pCell->nRow, (long)p->pCell->nCol);
    for (GX_SAVED_CELL** pp : {&pFrom->m_pUndoCells, &pFrom->m_pRedoCells})
        while (GX_SAVED_CELL* p = *pp)
        {
            // If the earlier information holds B2 and the later holds B2 and C3, only C3 passes.
            // The later B2 is unlinked and freed, because the earlier one shows the state before
            // both changes.
            if (cells.count({(long)p->pCell->nRow, (long)p->pCell->nCol}) == 0)
            {
                pp = &p->pNext;
                continue;
            }
            *pp = p->pNext;
            p->pNext = NULL;
            CGXUndoEngineCellsInfo::FreeList(p);
        }
    CGXUndoEngineCellsInfo::Prepend(pInto->m_pUndoCells, pFrom->m_pUndoCells);
    CGXUndoEngineCellsInfo::Prepend(pInto->m_pRedoCells, pFrom->m_pRedoCells);
    // The records now belong to pInto. Without this, deleting pFrom would free them as well.
    pFrom->m_pUndoCells = pFrom->m_pRedoCells = NULL;
    // emplace does not overwrite, so where both hold a formula for the same place the earlier one
    // stays.
    for (auto& kept : pFrom->m_foreignFormulas)
        pInto->m_foreignFormulas.emplace(kept.first, std::move(kept.second));
    for (auto& kept : pFrom->m_foreignReplaced)
        pInto->m_foreignReplaced.emplace(kept.first, std::move(kept.second));
    if (pInto->m_pName == NULL)
        std::swap(pInto->m_pName, pFrom->m_pName);
    delete pFrom;
    return pInto;
}

BOOL CGXFormulaSheet::SetKeepUndoInfo(BOOL bKeep)
{
    BOOL bOld = m_bKeepUndoInfo;
    m_bKeepUndoInfo = bKeep;
    return bOld;
}

// Puts back what a change displaced. With bBefore TRUE only the redo list is played, with FALSE
// the undo list follows it. With bKeep TRUE the cells displaced now are collected into the same
// object, which then leads the other way. The object stays the caller's.
BOOL CGXFormulaSheet::ApplyUndoInfo(CObject* pObject, BOOL bKeep, BOOL bBefore)
{
    int nWhich = bBefore ? 1 : 0;
    CGXUndoEngineCellsInfo* pInfo = dynamic_cast<CGXUndoEngineCellsInfo*>(pObject);
    if (pInfo == NULL)
        return FALSE;
    GX_SHEET_CONTEXT* c = GetContext();
    // Worked out first, because the steps below empty the lists that it looks at.
    BOOL bApplied = pInfo->m_pRedoCells != NULL || (nWhich == 0 && pInfo->m_pUndoCells != NULL) ||
                    pInfo->m_bClearRangeFirst || pInfo->m_pName != NULL ||
                    !pInfo->m_foreignReplaced.empty() || !pInfo->m_foreignFormulas.empty();
    {
        CGXPoolsLocked lock(m_nSheet);
        // Set before the range is cleared, so that the cells removed there are saved for the way
        // back too.
        c->bKeepUndo = bKeep;
        // The range is cleared every time, so that a cell the operation created goes again on
        // undo and comes back on redo.
        if (pInfo->m_bClearRangeFirst)
            GXClearRange(m_nSheet, pInfo->m_range);
        if (pInfo->m_pName != NULL)
        {
            // The name now belongs to the sheet, so the pointer in the information is dropped.
            GXLinkRangeName(m_nSheet, pInfo->m_pName);
            pInfo->m_pName = NULL;
        }
        for (GX_SAVED_CELL** pp :
             {&pInfo->m_pRedoCells, nWhich == 0 ? &pInfo->m_pUndoCells : (GX_SAVED_CELL**)NULL})
        {
            if (pp == NULL)
                continue;
            while (GX_SAVED_CELL* p = *pp)
            {
                *pp = p->pNext;
                // The record to go on with is the one returned, which need not be the one that was
                // saved.
                GX_CELL* pCell = GXReattachCellRecord(m_nSheet, p->pCell);
                pCell->dwFlags |= GX_CF_CHANGED;
                // A saved cell's value may no longer fit its surroundings, so it is marked as not
                // current and is computed again.
                pCell->dwFlags &= ~(GX_CF_CURRENT | GX_CF_EVALUATING);
                GXReplaceCellRecord(m_nSheet, pCell);
                CellsChanged(GXCellRef(pCell->nRow, pCell->nCol));
                Grow(pCell->nRow, pCell->nCol + 1);
                // Frees only the list entry; the cell record itself is now part of the sheet.
                delete p;
            }
        }
        // Only the operation's own range: an info that carries kept formulas alone names no cells.
        if (pInfo->m_bRangeSet)
            CellsChanged(pInfo->m_range);
    }
    // No write of their cells drops what those a paste replaced stand in for: that is taken here,
    // as it stands once the steps before have given theirs back.
    CGXFormulaSheet::ForeignFormulaMap displaced;
    for (auto& kept : pInfo->m_foreignReplaced)
    {
        // A formula still waiting to be restored is newer than the one in the sheet and comes
        // first. With neither, an empty entry records that nothing was kept here, so that the way
        // back can tell.
        auto pending = m_foreignToRestore.find(kept.first);
        auto now = m_foreignFormulas.find(kept.first);
        if (pending != m_foreignToRestore.end())
            displaced.emplace(kept.first, std::move(pending->second));
        else if (now != m_foreignFormulas.end())
            displaced.emplace(kept.first, now->second);
        else
            displaced.emplace(kept.first, ForeignFormula{});
        m_foreignToRestore[kept.first] = std::move(kept.second);
    }
    pInfo->m_foreignReplaced.clear();
    // The kept formulas go back after the step's last write: what the cells held is put back
    // by those writes too. A change dropping them again keeps them for the way back. They come
    // after those a paste replaced: a write that dropped one came before the paste's landing.
    for (auto& kept : pInfo->m_foreignFormulas)
        m_foreignToRestore[kept.first] = std::move(kept.second);
    pInfo->m_foreignFormulas.clear();
    if (bKeep)
        pInfo->m_foreignReplaced.swap(displaced);
    // During a hold the formulas keep waiting, and HoldRecalc puts them back at its last release.
    if (m_nRecalcHolds == 0)
        RestoreForeignFormulas();
    if (m_nRecalcHolds > 0)
    {
        // As for a store while held: every formula is due at the recalculation after the hold.
        GXClearChangedRanges(m_nSheet);
        m_bRecalcPending = TRUE;
        m_bChangesDropped = TRUE;
    }
    else
    {
        int bForeground = c->bForeground;
        c->bForeground = 1;
        GXRecalc(m_nSheet);
        c->bForeground = bForeground;
    }
    if (bKeep)
    {
        // What was displaced is the way back.
        CGXUndoEngineCellsInfo* pSaved = m_pUndoInfo;
        // CollectSaved writes to m_pUndoInfo, so pInfo takes that place for the call and the
        // sheet's own record is put back after it.
        m_pUndoInfo = pInfo;
        CollectSaved(pInfo->m_bClearRangeFirst);
        m_pUndoInfo = pSaved;
    }
    else
        GXFreeSavedCells(m_nSheet);
    c->bKeepUndo = 0;
    return bApplied;
}

BOOL CGXFormulaSheet::SetRangeName(LPCTSTR pszName, const CGXCellRange& range, CObject* pUndoInfo)
{
    CGXUndoEngineCellsInfo* pInfo = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndoInfo);
    // A name saved in the undo information is linked back before the new range is defined under
    // pszName.
    if (pInfo != NULL && pInfo->m_pName != NULL)
    {
        GXLinkRangeName(m_nSheet, pInfo->m_pName);
        pInfo->m_pName = NULL;
    }
    GX_RANGE r = EngineRange(range);
    // A single cell is made as a cell reference and not as a box of one cell.
    if (range.IsCells() && range.top == range.bottom && range.left == range.right)
        r = GXCellRef(EngineRow(range.top), EngineCol(range.left));
    if (!GXDefineRangeName(m_nSheet, pszName, r))
        return FALSE;
    // Defining a name changes no cell, so no changed range would lead to the formulas that use it.
    // All of them are computed.
    GXRecalcForced(m_nSheet);
    // What else the information holds is put back as well, with no way back collected.
    if (pInfo != NULL)
        ApplyUndoInfo(pInfo, FALSE, FALSE);
    return TRUE;
}

BOOL CGXFormulaSheet::GetRangeName(LPCTSTR pszName, CGXCellRange& range)
{
    GX_RANGE r;
    if (GXFindRangeName(m_nSheet, pszName, &r) == NULL)
        return FALSE;
    // Engine columns count from 0, so both sides get 1 added: engine row 2, column 0 becomes grid
    // row 2, column 1.
    range.SetCells(r.Row1(), r.Col1() + 1, r.Bottom(), r.Right() + 1);
    return TRUE;
}

BOOL CGXFormulaSheet::DeleteRangeName(LPCTSTR pszName, CObject*& pUndoInfo, BOOL bKeep)
{
    GX_SHEET_CONTEXT* c = GetContext();
    // While the flag is set, the engine puts the deleted name and the cells it touches aside
    // instead of freeing them.
    c->bKeepUndo = bKeep;
    BOOL b = GXDeleteRangeName(m_nSheet, pszName);
    c->bKeepUndo = 0;
    if (!b)
        return FALSE;
    if (bKeep)
    {
        CGXUndoEngineCellsInfo* pInfo = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndoInfo);
        // Where the caller passed no engine record, a new one is made and handed back through the
        // reference.
        if (pInfo == NULL)
            pUndoInfo = pInfo = new CGXUndoEngineCellsInfo;
        CGXUndoEngineCellsInfo* pSaved = m_pUndoInfo;
        m_pUndoInfo = pInfo;
        CollectSaved(FALSE);
        m_pUndoInfo = pSaved;
        GX_RANGE_NAME* pName = c->pSavedNames;
        if (pName != NULL)
        {
            c->pSavedNames = pName->pNext;
            // The name is cut out of the list of saved names, so that the undo information owns
            // this one alone. A name it held before is freed first.
            pName->pNext = NULL;
            GXFreeRangeName(pInfo->m_pName);
            pInfo->m_pName = pName;
        }
    }
    return TRUE;
}

// Copies and documents.

void CGXFormulaSheet::CopyFrom(const CGXData& src)
{
    if (&src == this)
        return;
    ClearEngine();
    GX_SHEET_CONTEXT* c = GetContext();
    // From another formula sheet the engine cells are copied record by record, after the settings
    // and the range names: the formulas are parsed against those names.
    if (const CGXFormulaSheet* pSrc = dynamic_cast<const CGXFormulaSheet*>(&src))
    {
        GX_SHEET_CONTEXT* s = pSrc->GetContext();
        c->nIterationLimit = s->nIterationLimit;
        c->bBlankIsZero = s->bBlankIsZero;
        c->nRecalcMode = s->nRecalcMode;
        c->bForeground = s->bForeground;
        GXSetConstraintCheck(m_nSheet, s->bConstraintCheck);
        for (GX_RANGE_NAME* p = s->pNames; p; p = p->pNext)
            GXDefineRangeName(m_nSheet, p->pszName, p->range);
        for (int i = 0; i < 3; i++)
        {
            GX_POOL_ITER it;
            GXPoolIterInit(&it, &s->pools[i]);
            while (GX_CELL* p = GXPoolIterNext(&it))
            {
                // Records that are not linked into the source sheet are no cells of it and are
                // passed over.
                if (!(p->dwFlags & GX_CF_LINKED))
                    continue;
                GX_CELL* q = GXCopyCellRecord(&c->pools[i], p);
                if (q->pFormula != NULL)
                {
                    // Named references must point at this sheet's names: the text is parsed here.
                    std::string text;
                    GXFormulaToText(pSrc->m_nSheet, p->pFormula, text);
                    GX_FORMULA f;
                    if (GXParseFormula(m_nSheet, text.c_str(), &f))
                    {
                        // Out of memory here, the copy keeps its own formula, freed once.
                        GX_FORMULA* pParsed = GXNewFormula();
                        *pParsed = f;
                        // If the text does not parse here, this is not reached and the cell keeps
                        // the formula copied with it.
                        GXFreeFormula(q->pFormula);
                        q->pFormula = pParsed;
                    }
                }
                GXInsertCellRecord(m_nSheet, q);
            }
        }
        CGXData::CopyFrom(src);
        return;
    }
    // From a plain data object the base class first copies everything into its own array. The
    // loops then move all cells from row 1, column 1 on into the engine and leave the headers
    // where they are.
    CGXData::CopyFrom(src);
    for (INT_PTR r = m_apapCellStyle.NextFilled(1); r < m_apapCellStyle.GetSize();
         r = m_apapCellStyle.NextFilled(r + 1))
    {
        CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(r);
        if (pRow == NULL)
            continue;
        for (INT_PTR col = pRow->NextFilled(1); col < pRow->GetSize(); col = pRow->NextFilled(col + 1))
            if (CGXStyle* pStyle = pRow->GetStyle(col))
            {
                // Type 0 stores the value without reading it as typed, so a text that begins with
                // an equals sign stays text. The store makes its own copy, hence the array's style
                // is deleted and its place set to NULL.
                StoreStyleRowCol((ROWCOL)r, (ROWCOL)col, pStyle, gxOverride, 0);
                delete pStyle;
                pRow->SetAt(col, NULL);
            }
    }
}

void CGXFormulaSheet::Serialize(CArchive& ar)
{
    GX_SHEET_CONTEXT* c = GetContext();
    if (ar.IsStoring())
    {
        // The order is the archive's layout: schema, base data, five settings, range names, then
        // cells. Each cell starts with a byte 1, and a byte 0 ends the list.
        ar << kSchema;
        CGXData::Serialize(ar);
        ar << (WORD)c->nIterationLimit << (WORD)c->bBlankIsZero << (WORD)c->nRecalcMode
           << (WORD)c->bForeground << (WORD)c->bConstraintCheck;
        CStringArray names;
        for (GX_RANGE_NAME* p = c->pNames; p; p = p->pNext)
        {
            CString s;
            s.Format("%s=%s", p->pszName, FormatCellReference(p->range));
            names.Add(s);
        }
        names.Serialize(ar);
        {
            // Formulas that are not current are computed first, so that each value written fits
            // the formula beside it.
            CGXPoolsLocked lock(m_nSheet);
            GX_POOL_ITER it;
            GXPoolIterInit(&it, &c->pools[1]);
            while (GX_CELL* p = GXPoolIterNext(&it))
                if ((p->dwFlags & GX_CF_LINKED) && !(p->dwFlags & GX_CF_CURRENT))
                    GXRecalcCell(m_nSheet, p);
        }
        for (int i = 0; i < 3; i++)
        {
            GX_POOL_ITER it;
            GXPoolIterInit(&it, &c->pools[i]);
            while (GX_CELL* p = GXPoolIterNext(&it))
            {
                if (!(p->dwFlags & GX_CF_LINKED))
                    continue;
                // Bits 15 to 22 of the flags go out as one byte, which the reading side puts back
                // in the same place.
                ar << (BYTE)1 << (BYTE)p->Content() << (BYTE)p->ValueKind()
                   << (BYTE)((p->dwFlags >> 15) & 0xFF) << (DWORD)p->nRow << (DWORD)p->nCol;
                ar.WriteObject(p->pAttached);
                // A cell without content ends after its style, and the reading side likewise
                // expects neither formula nor value.
                if (p->Content() == GX_CONTENT_NONE)
                    continue;
                if (p->Content() == GX_CONTENT_FORMULA || p->Content() == GX_CONTENT_CONSTFORMULA)
                {
                    std::string text;
                    GXFormulaToText(m_nSheet, p->pFormula, text);
                    ar << CString(text.c_str());
                }
                // Kinds not listed here carry no data: the kind byte written above is enough to
                // restore them.
                switch (p->ValueKind())
                {
                case GX_CELLVALUE_ERROR:
                    ar << (WORD)p->error.nCode;
                    break;
                case GX_CELLVALUE_NUMBER:
                    ar << p->dValue;
                    break;
                case GX_CELLVALUE_HEAPSTR:
                case GX_CELLVALUE_INLINESTR:
                    ar << GXCellText(p);
                    break;
                }
            }
        }
        ar << (BYTE)0;
        return;
    }

    WORD wSchema;
    ar >> wSchema;
    if (wSchema != kSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    CGXData::Serialize(ar);
    ClearEngine();
    // These two hold what has been read but not yet handed on. Each is set to NULL as soon as
    // something else owns it, so the handler below frees nothing twice.
    GX_CELL* pPending = NULL;
    CObject* pStyle = NULL;
    try
    {
        WORD w[5];
        for (WORD& x : w)
            ar >> x;
        // The setters also test the numbers read: one that is refused ends the loading.
        if (!GXSetIterationLimit(m_nSheet, w[0]) || !GXSetBlankIsZero(m_nSheet, w[1]) ||
            !GXSetRecalcMode(m_nSheet, w[2]) || !GXSetForeground(m_nSheet, w[3]) ||
            !GXSetConstraintCheck(m_nSheet, w[4]))
            AfxThrowArchiveException(CArchiveException::generic);
        CStringArray names;
        names.Serialize(ar);
        for (INT_PTR i = 0; i < names.GetSize(); i++)
        {
            int n = names[i].Find('=');
            GX_RANGE r;
            // A find result of 0 or less means an empty name or no equals sign. The names are
            // defined before the cells are read, so that formulas can refer to them.
            if (n <= 0 || !ParseCellReference(names[i].Mid(n + 1), &r) ||
                !GXDefineRangeName(m_nSheet, names[i].Left(n), r))
                AfxThrowArchiveException(CArchiveException::generic);
        }
        for (;;)
        {
            BYTE bTag, bContent, bValueKind, bFlags;
            ar >> bTag;
            if (bTag == 0)
                break;
            DWORD nRow, nCol;
            ar >> bContent >> bValueKind >> bFlags >> nRow >> nCol;
            // Checked before use, since these numbers pick the pool and the flag bits and place
            // the record. Rows start at 1; columns are unsigned and start at 0, so they need only
            // an upper limit.
            if (bTag != 1 || bContent > GX_CONTENT_CONSTFORMULA || bValueKind > GX_CELLVALUE_INLINESTR ||
                nRow < 1 || nRow > GX_MAX_ROW || nCol > GX_MAX_COL)
                AfxThrowArchiveException(CArchiveException::generic);
            // The cell owns its style: a reference to a style read before is refused.
            pStyle = ar.ReadNewObject(RUNTIME_CLASS(CGXStyle));
            // The pool follows from the content, so that the loops over a single pool find the
            // cells they expect.
            int nPool = bContent == GX_CONTENT_FORMULA ? GX_POOL_FORMULA
                        : bContent == GX_CONTENT_NONE  ? GX_POOL_PLACEHOLDER
                                                       : GX_POOL_CONST;
            pPending = GXAllocCellRecord(GXGetPool(c, nPool));
            pPending->nRow = nRow;
            pPending->nCol = nCol;
            pPending->pAttached = pStyle;
            pStyle = NULL;
            pPending->dwFlags |= bContent;
            if (bContent == GX_CONTENT_FORMULA || bContent == GX_CONTENT_CONSTFORMULA)
            {
                CString strFormula;
                ar >> strFormula;
                GX_FORMULA f;
                if (!GXParseFormula(m_nSheet, strFormula, &f))
                    AfxThrowArchiveException(CArchiveException::generic);
                // The heap formula takes over the parts of f by plain assignment, so f itself must
                // not be freed afterwards.
                pPending->pFormula = GXNewFormula();
                *pPending->pFormula = f;
            }
            if (bContent != GX_CONTENT_NONE)
            {
                GX_VALUE v;
                memset(&v, 0, sizeof(v));
                CString strText;
                switch (bValueKind)
                {
                case GX_CELLVALUE_ERROR: {
                    WORD wCode;
                    ar >> wCode;
                    v = GXErrorValue(wCode, NULL);
                    GXSetCellValue(pPending, v);
                    break;
                }
                case GX_CELLVALUE_NUMBER:
                    ar >> v.dValue;
                    GXSetCellValue(pPending, GXNumberValue(v.dValue));
                    break;
                case GX_CELLVALUE_HEAPSTR:
                case GX_CELLVALUE_INLINESTR:
                    ar >> strText;
                    v.nKind = GX_VALUE_STRING;
                    // Points into strText, which stays alive until the value has been set.
                    v.pszValue = const_cast<char*>((LPCTSTR)strText);
                    GXSetCellValue(pPending, v);
                    break;
                default:
                    pPending->SetValueKind(bValueKind);
                    break;
                }
            }
            // Replaces just the eight bits saved by the writing side: a byte 5 sets bits 15 and
            // 17, which is 0x28000, and leaves the content and value kind alone.
            pPending->dwFlags = (pPending->dwFlags & ~(0xFFu << 15)) | ((DWORD)bFlags << 15);
            pPending->nStamp = c->nGeneration;
            // The record is linked into the sheet only once it is complete. From then on the sheet
            // owns it, so pPending is cleared.
            GXReplaceCellRecord(m_nSheet, pPending);
            pPending = NULL;
            Grow(nRow, nCol + 1);
        }
    }
    catch (CException*)
    {
        delete pStyle;
        if (pPending != NULL)
            GXFreeCellRecord(pPending);
        // A sheet read halfway is emptied before the exception goes on to the caller, so no part
        // of the engine cells stays behind.
        ClearEngine();
        throw;
    }
}
