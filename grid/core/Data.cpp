// Cell data: storing and reading styles, and the structure changes that keep the stored
// styles with their rows and columns.
#include "grid/core/Data.h"
#include "grid/core/AppData.h"
#include "grid/core/CallReaches.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include <limits.h>
#include <algorithm>
#include <new>
#include <vector>
#include <utility>
#include <memory>
#include <typeinfo>

// Keeps a grid's row and column counts and its styles in three sparse arrays: one for row styles,
// one for column styles and one holding an array of cell styles per row. Stores pass through
// StoreStyle, which lets PrepareStore check the indexes and grow the counts before it merges into
// a stored style or places a new one. Reads go through GetStoredStyle. Inserting and removing
// first prepare the new layouts of the arrays concerned and only then change them, so running out
// of memory does not leave styles apart from their cells. Copying, sorting, number parsing and
// serialization are handed to components registered in the application data, and the formula hooks
// answer with neutral defaults.
IMPLEMENT_SERIAL(CGXData, CObject, 1)

namespace
{
// Empty entries are inserted only before the end of an array: past it nothing is stored anyway.
bool InsertsInto(const CGXPagedPtrArray& a, ROWCOL nAt, ROWCOL nCount)
{
    return (INT_PTR)nAt < a.GetSize() && nCount > 0;
}

// The memory an insertion of empty entries needs, asked before any array changes.
std::unique_ptr<CGXPagedPtrArray> PrepareInsertEmpty(CGXPagedPtrArray& a, ROWCOL nAt, ROWCOL nCount)
{
    // Null can mean that nothing is to be inserted or that the array needs no new layout;
    // CommitInsertEmpty takes it in both cases.
    return InsertsInto(a, nAt, nCount) ? a.PrepareInsertAt((INT_PTR)nAt, (INT_PTR)nCount) : nullptr;
}

// The insertion itself, with what PrepareInsertEmpty gave; cannot throw.
void CommitInsertEmpty(CGXPagedPtrArray& a, ROWCOL nAt, ROWCOL nCount,
                       std::unique_ptr<CGXPagedPtrArray> layout)
{
    // The test is made again here, so the array's size must not change between the preparation and
    // this call.
    if (InsertsInto(a, nAt, nCount))
        a.CommitInsertAt((INT_PTR)nAt, (INT_PTR)nCount, std::move(layout));
}

// The style arrays index with int: a row or column they cannot reach counts as out of memory
// instead of a write past their end.
void CheckArrayIndex(ROWCOL nIndex)
{
    // INT_MAX itself is refused too, because an array reaching that index would need one entry
    // more than an int can count.
    if (nIndex >= (ROWCOL)INT_MAX)
        AfxThrowMemoryException();
}

// Hands the style over to the array at the index, growing it; a style the array could not take
// is freed.
CGXStyle* PlaceStyle(CGXPagedPtrArray& a, ROWCOL nIndex, CGXStyle* pStyle)
{
    // SetAtGrow can throw while growing, and the guard then deletes the style. It lets go only
    // once the array holds the pointer.
    std::unique_ptr<CGXStyle> owned(pStyle);
    a.SetAtGrow((INT_PTR)nIndex, pStyle);
    return owned.release();
}
} // namespace

CGXData::CGXData() : m_nRows(0), m_nCols(0)
{
}

CGXData::~CGXData()
{
}

CGXData& CGXData::operator=(const CGXData& src)
{
    // CopyFrom is virtual, so assigning through this operator also runs a derived object's own
    // copy.
    CopyFrom(src);
    return *this;
}

void CGXData::Serialize(CArchive& ar)
{
    // Without a registered serializer nothing is read or written, and no error is raised.
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetAppData()->m_pDocSerializeImp)
        pImp->SerializeData(*this, ar);
}

// Only the styles go; m_nRows and m_nCols keep their values, so the table stays the same size, but
// empty.
void CGXData::DeleteContents()
{
    m_apaRowStyles.DeleteAll();
    m_apaColStyles.DeleteAll();
    m_apapCellStyle.DeleteAll();
}

// Takes over the counts and the three style arrays. The scratch styles, the formula flags and the
// formula error text stay as they are in this object.
void CGXData::CopyFrom(const CGXData& src)
{
    if (&src == this)
        return;
    m_nRows = src.m_nRows;
    m_nCols = src.m_nCols;
    m_apaRowStyles = src.m_apaRowStyles;
    m_apaColStyles = src.m_apaColStyles;
    m_apapCellStyle = src.m_apapCellStyle;
}

void CGXData::InitParamObject(CGXGridParam*)
{
}

ROWCOL CGXData::QueryRowCount() const
{
    return m_nRows;
}

ROWCOL CGXData::QueryColumnCount() const
{
    return m_nCols;
}

// Rows are added or removed at the end, through the virtual operations. With 10 rows, a resize to
// 7 removes rows 8 to 10, and a resize to 12 inserts 2 rows at 11.
BOOL CGXData::ResizeRowCount(ROWCOL nRows)
{
    if (nRows < m_nRows)
        return RemoveRows(nRows + 1, m_nRows);
    if (nRows > m_nRows)
        return InsertRows(m_nRows + 1, nRows - m_nRows);
    return TRUE;
}

BOOL CGXData::ResizeColumnCount(ROWCOL nCols)
{
    if (nCols < m_nCols)
        return RemoveCols(nCols + 1, m_nCols);
    if (nCols > m_nCols)
        return InsertCols(m_nCols + 1, nCols - m_nCols);
    return TRUE;
}

BOOL CGXData::InsertRows(ROWCOL nRow, ROWCOL nCount)
{
    // Both arrays' memory is asked before either moves a slot: the row styles stay with their cells.
    auto rowLayout = PrepareInsertEmpty(m_apaRowStyles, nRow, nCount);
    auto cellLayout = PrepareInsertEmpty(m_apapCellStyle, nRow, nCount);
    CommitInsertEmpty(m_apaRowStyles, nRow, nCount, std::move(rowLayout));
    CommitInsertEmpty(m_apapCellStyle, nRow, nCount, std::move(cellLayout));
    // The count grows even when both arrays end before nRow and nothing had to move. It changes
    // last, so an exception during the preparation leaves the table as it was.
    m_nRows += nCount;
    return TRUE;
}

BOOL CGXData::InsertCols(ROWCOL nCol, ROWCOL nCount)
{
    // Every array's memory is asked, and its new layout made where it cannot shift in place,
    // before any moves a slot: no row's cells move while another's stay.
    auto colLayout = PrepareInsertEmpty(m_apaColStyles, nCol, nCount);
    // Holds a layout, with its row index, only for those rows whose preparation returned one.
    std::vector<std::pair<INT_PTR, std::unique_ptr<CGXPagedPtrArray>>> rowLayouts;
    // NextFilled jumps over rows without an array, so the walk costs by the rows held and not by
    // the row count.
    for (INT_PTR i = m_apapCellStyle.NextFilled(0); i < m_apapCellStyle.GetSize();
         i = m_apapCellStyle.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(i))
            if (auto layout = PrepareInsertEmpty(*pRow, nCol, nCount))
            {
                try
                {
                    rowLayouts.emplace_back(i, std::move(layout));
                }
                catch (const std::bad_alloc&)
                {
                    // Growing the vector throws the standard exception; it is turned into the MFC
                    // memory exception that the rest of this code raises. No array has changed
                    // yet.
                    AfxThrowMemoryException();
                }
            }
    CommitInsertEmpty(m_apaColStyles, nCol, nCount, std::move(colLayout));
    // This walk meets the rows in the same ascending order as the first, so one iterator is enough
    // to match them. With layouts for rows 3 and 9 and filled rows 3, 5 and 9, row 5 gets null and
    // the iterator waits at 9.
    auto next = rowLayouts.begin();
    for (INT_PTR i = m_apapCellStyle.NextFilled(0); i < m_apapCellStyle.GetSize();
         i = m_apapCellStyle.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(i))
        {
            std::unique_ptr<CGXPagedPtrArray> layout;
            if (next != rowLayouts.end() && next->first == i)
                layout = std::move((next++)->second);
            CommitInsertEmpty(*pRow, nCol, nCount, std::move(layout));
        }
    m_nCols += nCount;
    return TRUE;
}

BOOL CGXData::RemoveRows(ROWCOL nFirst, ROWCOL nLast)
{
    // A range that starts past the last row, or is reversed, counts as done and changes nothing.
    if (nFirst > m_nRows || nLast < nFirst)
        return TRUE;
    INT_PTR n = (INT_PTR)nLast - (INT_PTR)nFirst + 1;
    // Both arrays' new layouts are made before either deletes a style or moves a slot.
    auto rowLayout = m_apaRowStyles.PrepareRemoveAt((INT_PTR)nFirst, n);
    auto cellLayout = m_apapCellStyle.PrepareRemoveAt((INT_PTR)nFirst, n);
    m_apaRowStyles.DeleteAt((INT_PTR)nFirst, n, std::move(rowLayout));
    m_apapCellStyle.DeleteAt((INT_PTR)nFirst, n, std::move(cellLayout));
    // Only the rows that exist go: removing past the last row must not eat further rows.
    ROWCOL nRemoved = (nLast < m_nRows ? nLast : m_nRows) - nFirst + 1;
    // With 10 rows, removing 8 to 20 takes 10 - 8 + 1 = 3 and leaves 7. Removing 0 to 10 comes to
    // 11, since the header row is counted, and the limit then keeps the count from going below 0.
    m_nRows -= nRemoved < m_nRows ? nRemoved : m_nRows;
    return TRUE;
}

BOOL CGXData::RemoveCols(ROWCOL nFirst, ROWCOL nLast)
{
    if (nFirst > m_nCols || nLast < nFirst)
        return TRUE;
    INT_PTR n = (INT_PTR)nLast - (INT_PTR)nFirst + 1;
    // Every array's new layout is made, where it cannot shift in place, before any deletes a
    // style or moves a slot.
    auto colLayout = m_apaColStyles.PrepareRemoveAt((INT_PTR)nFirst, n);
    // As in InsertCols, only rows that need a new layout are listed, in ascending order, which the
    // second walk relies on.
    std::vector<std::pair<INT_PTR, std::unique_ptr<CGXPagedPtrArray>>> rowLayouts;
    for (INT_PTR i = m_apapCellStyle.NextFilled(0); i < m_apapCellStyle.GetSize();
         i = m_apapCellStyle.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(i))
            if (auto layout = pRow->PrepareRemoveAt((INT_PTR)nFirst, n))
            {
                try
                {
                    rowLayouts.emplace_back(i, std::move(layout));
                }
                catch (const std::bad_alloc&)
                {
                    AfxThrowMemoryException();
                }
            }
    // From here on styles are deleted, so whatever can run out of memory has to be done above this
    // point.
    m_apaColStyles.DeleteAt((INT_PTR)nFirst, n, std::move(colLayout));
    auto next = rowLayouts.begin();
    for (INT_PTR i = m_apapCellStyle.NextFilled(0); i < m_apapCellStyle.GetSize();
         i = m_apapCellStyle.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(i))
        {
            std::unique_ptr<CGXPagedPtrArray> layout;
            if (next != rowLayouts.end() && next->first == i)
                layout = std::move((next++)->second);
            pRow->DeleteAt((INT_PTR)nFirst, n, std::move(layout));
        }
    ROWCOL nRemoved = (nLast < m_nCols ? nLast : m_nCols) - nFirst + 1;
    // The same limits as in RemoveRows: the range is cut at the last column, and the count stops
    // at 0.
    m_nCols -= nRemoved < m_nCols ? nRemoved : m_nCols;
    return TRUE;
}

// The counts stay the same. Both arrays get identical arguments, which keeps each row style with
// its row's cells.
BOOL CGXData::MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    INT_PTR n = (INT_PTR)nLast - (INT_PTR)nFirst + 1;
    m_apaRowStyles.MoveAt((INT_PTR)nFirst, n, (INT_PTR)nDest);
    m_apapCellStyle.MoveAt((INT_PTR)nFirst, n, (INT_PTR)nDest);
    return TRUE;
}

BOOL CGXData::MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    INT_PTR n = (INT_PTR)nLast - (INT_PTR)nFirst + 1;
    m_apaColStyles.MoveAt((INT_PTR)nFirst, n, (INT_PTR)nDest);
    // The cells of a column are spread over the row arrays, so each filled row makes the same move
    // as the column styles.
    for (INT_PTR i = m_apapCellStyle.NextFilled(0); i < m_apapCellStyle.GetSize();
         i = m_apapCellStyle.NextFilled(i + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(i))
            pRow->MoveAt((INT_PTR)nFirst, n, (INT_PTR)nDest);
    return TRUE;
}

BOOL CGXData::CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol)
{
    CGXAbstractDataCopyMoveCellsImp* pImp = GXGetAppData()->m_pDataCopyMoveCellsImp;
    // Without the copy and move component the answer is FALSE and nothing is changed; MoveCells
    // does the same.
    return pImp != NULL ? pImp->CopyCells(*this, range, nDestRow, nDestCol) : FALSE;
}

BOOL CGXData::MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol, CObject*& pUndoInfo,
                        BOOL bCreateUndoInfo, int nReserved)
{
    CGXAbstractDataCopyMoveCellsImp* pImp = GXGetAppData()->m_pDataCopyMoveCellsImp;
    return pImp != NULL &&
           pImp->MoveCells(*this, range, nDestRow, nDestCol, pUndoInfo, bCreateUndoInfo, nReserved);
}

BOOL CGXData::ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst)
{
    CGXAbstractGridSortMoveDataImp* pImp = GXGetAppData()->m_pSortMoveDataImp;
    // The reordering itself is the sort component's work; without one the answer is FALSE.
    return pImp != NULL ? pImp->MoveDataRows(*this, awOrder, nFirst) : FALSE;
}

BOOL CGXData::ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst)
{
    CGXAbstractGridSortMoveDataImp* pImp = GXGetAppData()->m_pSortMoveDataImp;
    return pImp != NULL ? pImp->MoveDataCols(*this, awOrder, nFirst) : FALSE;
}

BOOL CGXData::IsCellChanged(ROWCOL, ROWCOL)
{
    m_styleScratch1.SetValuePresent(FALSE);
    return FALSE;
}

void CGXData::SetCellChanged(ROWCOL, ROWCOL, BOOL)
{
}

void CGXData::AddRecalcRange(const CGXCellRange&)
{
}

void CGXData::Recalc(BOOL)
{
}

BOOL CGXData::EvaluatesFormulas() const
{
    return FALSE;
}

BOOL CGXData::GetShownValueRowCol(ROWCOL, ROWCOL, CString&, UINT&)
{
    return FALSE;
}

BOOL CGXData::GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue)
{
    // Reads through the virtual GetStyleRowCol, so a derived object's values are found too. A cell
    // whose style carries no value answers FALSE and leaves strValue untouched.
    CGXStyle style;
    if (!GetStyleRowCol(nRow, nCol, style, gxCopy, 0) || !style.GetInclude(CGXStyle::ibValue))
        return FALSE;
    strValue = style.GetValue();
    return TRUE;
}

CString CGXData::MoveTypedValue(const CString& strValue, long long, long long)
{
    return strValue;
}

void CGXData::CellsCopied(const CGXRangeList&, BOOL)
{
}

BOOL CGXData::CopiedCellsPasted(const CGXCopiedPlaces&, ROWCOL, ROWCOL)
{
    return FALSE;
}

void CGXData::HoldRecalc(BOOL)
{
}

BOOL CGXData::SetReportNextError(BOOL)
{
    return FALSE;
}

BOOL CGXData::GetLastErrorText(CString&)
{
    return FALSE;
}

CString CGXData::TakeStoreFailureText()
{
    return CString();
}

BOOL CGXData::HoldsFormula(ROWCOL, ROWCOL)
{
    return FALSE;
}

CObject* CGXData::DetachUndoInfo()
{
    return NULL;
}

// Both objects belong to this call. With both given, pInfo comes back and pLater is deleted, so
// the caller must go on with the returned pointer only.
CObject* CGXData::JoinUndoInfo(CObject* pInfo, CObject* pLater)
{
    if (pInfo == NULL)
        return pLater;
    delete pLater;
    return pInfo;
}

BOOL CGXData::ApplyUndoInfo(CObject*, BOOL, BOOL)
{
    return FALSE;
}

BOOL CGXData::SetKeepUndoInfo(BOOL)
{
    return FALSE;
}

BOOL CGXData::SetRangeName(LPCTSTR, const CGXCellRange&, CObject*)
{
    return FALSE;
}

BOOL CGXData::GetRangeName(LPCTSTR, CGXCellRange&)
{
    return FALSE;
}

BOOL CGXData::DeleteRangeName(LPCTSTR, CObject*&, BOOL)
{
    return FALSE;
}

BOOL CGXData::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    return StoreStyle(nRow, nCol, pStyle, mt, nType, NULL);
}

BOOL CGXData::AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType)
{
    // The guard deletes the style when StoreStyle merges it into a stored one or throws. Where
    // nothing was stored, StoreStyle releases it into the array. A null style removes what is
    // stored, as in StoreStyleRowCol.
    std::unique_ptr<CGXStyle> owned(pStyle);
    return StoreStyle(nRow, nCol, pStyle, gxOverride, nType, pStyle != NULL ? &owned : NULL);
}

// An existing style is merged into with mt; otherwise a new one is placed, and a null pStyle
// deletes what is stored. gxExclude never creates a style, since there is nothing to take away
// from.
BOOL CGXData::StoreStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType,
                         std::unique_ptr<CGXStyle>* pOwned)
{
    // Gives the array a style it may own: the one handed over, or a copy. It must run at most once
    // per store, because a second release would yield null. After a release pStyle still points to
    // the living object, now in the array.
    auto keep = [&]() { return pOwned != NULL ? pOwned->release() : pStyle->Clone(); };
    PrepareStore(nRow, nCol, pStyle, mt, nType);

    if (nType == -1)
    {
        // Row 0 selects the column styles, indexed by nCol; for any other row nCol plays no part
        // in choosing the slot.
        CGXStylePtrArray& a = nRow > 0 ? m_apaRowStyles : m_apaColStyles;
        ROWCOL nIndex = nRow > 0 ? nRow : nCol;
        CGXStyle* pExisting = a.GetStyle((INT_PTR)nIndex);
        if (pStyle != NULL)
        {
            if (pExisting != NULL)
                pExisting->MergeStyle(*pStyle, mt);
            else if (mt != gxExclude)
            {
                PlaceStyle(a, nIndex, keep());
            }
        }
        else if (pExisting != NULL)
        {
            delete pExisting;
            // The slot must be cleared along with the delete, or the array would keep a pointer to
            // freed memory.
            a.SetAt((INT_PTR)nIndex, NULL);
        }
        return TRUE;
    }

    if (pStyle == NULL)
    {
        // Only the cell's style goes. The row's array stays, even if this was its last style.
        CGXStylePtrArray* pRow = m_apapCellStyle.GetRow((INT_PTR)nRow);
        if (pRow != NULL && pRow->GetStyle((INT_PTR)nCol) != NULL)
        {
            delete pRow->GetStyle((INT_PTR)nCol);
            pRow->SetAt((INT_PTR)nCol, NULL);
        }
        return TRUE;
    }

    // Decided from the incoming style, but applied to the stored one at the end, since pStyle is
    // const and may be the caller's own.
    const BOOL bNumber = IsTypedNumber(pStyle, mt, nType);

    CGXStylePtrArray* pRow = m_apapCellStyle.GetRow((INT_PTR)nRow);
    if (pRow == NULL && mt == gxExclude)
        return TRUE;
    if (pRow == NULL)
    {
        // The row's array holds the cells stored in it: a row of a few cells in a wide table, or
        // a row far down, takes no pointer for each column or row before them.
        std::unique_ptr<CGXStylePtrArray> pNew(new CGXStylePtrArray);
        // Growing can throw, so pNew keeps the row's array until the outer array holds the
        // pointer.
        m_apapCellStyle.SetAtGrow((INT_PTR)nRow, pNew.get());
        pRow = pNew.release();
    }
    CGXStyle* pStored = pRow->GetStyle((INT_PTR)nCol);
    if (pStored != NULL)
        pStored->MergeStyle(*pStyle, mt);
    else if (mt != gxExclude)
    {
        pStored = PlaceStyle(*pRow, nCol, keep());
    }
    if (bNumber && pStored != NULL)
        pStored->SetValueType(GX_VT_NUMBER);
    return TRUE;
}

// Throws before any change when the place is out of reach. The counts then grow whatever the style
// is: with 10 rows, a null style stored at row 12 still makes the table 12 rows long.
void CGXData::PrepareStore(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    // Checked before anything changes; the arrays are sized by the counts.
    if (pStyle != NULL && mt != gxExclude)
    {
        if (nType == -1)
            CheckArrayIndex(nRow > 0 ? nRow : nCol);
        else
        {
            // The larger of the place and the count is checked: with 5 rows, a store at row 8
            // checks 8, and one at row 2 checks 5.
            CheckArrayIndex(nRow > m_nRows ? nRow : m_nRows);
            CheckArrayIndex(nCol > m_nCols ? nCol : m_nCols);
        }
    }
    // Storing beyond the counts enlarges the table.
    if (nRow > m_nRows)
        m_nRows = nRow;
    if (nCol > m_nCols)
        m_nCols = nCol;
}

BOOL CGXData::IsTypedNumber(const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    CGXAbstractNumberFormattingImp* pParser = GXGetAppData()->m_pNumberFormattingImp;
    double d;
    // The null test has to come before the calls on pStyle, and parsing comes last, so it runs
    // only for typed values not yet marked as numbers. The parsed number in d is dropped: the cell
    // keeps its text and only its value type changes.
    return pParser != NULL && pStyle != NULL && mt != gxExclude && nType == 1 &&
           pStyle->GetInclude(CGXStyle::ibValue) && pStyle->GetValueType() != GX_VT_NUMBER &&
           pParser->ParseValue(pStyle->GetValue(), d);
}

void CGXData::ForEachCellStyle(const CellStyleVisitor& visit)
{
    // Both loops start at 1, which leaves out the header row and column. The row's array is held
    // across the calls, so the visitor must not insert, remove or delete cells during the walk.
    for (INT_PTR nRow = m_apapCellStyle.NextFilled(1); nRow < m_apapCellStyle.GetSize();
         nRow = m_apapCellStyle.NextFilled(nRow + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(nRow))
            for (INT_PTR nCol = pRow->NextFilled(1); nCol < pRow->GetSize();
                 nCol = pRow->NextFilled(nCol + 1))
                if (const CGXStyle* pStyle = pRow->GetStyle(nCol))
                    visit((ROWCOL)nRow, (ROWCOL)nCol, *pStyle);
}

void CGXData::ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit)
{
    // Cutting the range at the array's end keeps a huge range cheap: with 50 entries, a range down
    // to row 1000000 stops at 49. An empty array gives -1, and the loop does not run.
    const INT_PTR nLastRow = std::min<INT_PTR>(m_apapCellStyle.GetSize() - 1, (INT_PTR)range.bottom);
    for (INT_PTR nRow = m_apapCellStyle.NextFilled((INT_PTR)range.top); nRow <= nLastRow;
         nRow = m_apapCellStyle.NextFilled(nRow + 1))
        if (CGXStylePtrArray* pRow = m_apapCellStyle.GetRow(nRow))
        {
            const INT_PTR nLastCol = std::min<INT_PTR>(pRow->GetSize() - 1, (INT_PTR)range.right);
            for (INT_PTR nCol = pRow->NextFilled((INT_PTR)range.left); nCol <= nLastCol;
                 nCol = pRow->NextFilled(nCol + 1))
                if (pRow->GetStyle(nCol) != NULL)
                    visit((ROWCOL)nRow, (ROWCOL)nCol);
        }
}

// Places beyond the counts answer NULL before any array is read. The pointer still belongs to the
// array: it is valid only until that style is deleted, and a later store may change what it shows.
const CGXStyle* CGXData::GetStoredStyle(ROWCOL nRow, ROWCOL nCol, int nType) const
{
    if (nRow > m_nRows || nCol > m_nCols)
        return NULL;
    if (nType != -1)
    {
        CGXStylePtrArray* pRow = m_apapCellStyle.GetRow((INT_PTR)nRow);
        return pRow != NULL ? pRow->GetStyle((INT_PTR)nCol) : NULL;
    }
    return nRow > 0 ? m_apaRowStyles.GetStyle((INT_PTR)nRow) : m_apaColStyles.GetStyle((INT_PTR)nCol);
}

void CGXData::PrefetchCells(ROWCOL nRow, ROWCOL nFirstCol, ROWCOL nLastCol, int nStep, BOOL bValues) const
{
    if (nRow > m_nRows || (INT_PTR)nRow >= m_apapCellStyle.GetSize())
        return;
    // The row's array object is fetched here without being read, so that step 1 finds it in the
    // cache.
    if (nStep == 0)
    {
        m_apapCellStyle.Prefetch((INT_PTR)nRow);
        __builtin_prefetch(m_apapCellStyle.GetRow((INT_PTR)nRow));
        return;
    }
    const CGXStylePtrArray* pRow = m_apapCellStyle.GetRow((INT_PTR)nRow);
    if (pRow == NULL)
        return;
    // The column limit is cut to the table's width, so a caller may pass a larger one.
    nLastCol = std::min(nLastCol, m_nCols);
    if (nStep == 1)
    {
        // Only the slots at both ends of the column range are asked for, not those between them.
        pRow->Prefetch((INT_PTR)nFirstCol);
        pRow->Prefetch((INT_PTR)nLastCol);
        return;
    }
    for (ROWCOL c = nFirstCol; c <= nLastCol; c++)
        if (const CGXStyle* pStyle = pRow->GetStyle((INT_PTR)c))
        {
            if (nStep == 2)
            {
                // This step needs just the addresses of the style and its value. Step 3 reads the
                // value to find its text, which is why it runs some rows later.
                __builtin_prefetch(pStyle);
                if (bValues)
                    __builtin_prefetch(&pStyle->GetValue());
            }
            else if (bValues)
                __builtin_prefetch((LPCTSTR)pStyle->GetValue());
        }
}

void CGXData::PrefetchRowsAhead(ROWCOL nRow, ROWCOL nLastRow, ROWCOL nFirstCol, ROWCOL nLastCol,
                                BOOL bValues) const
{
    const ROWCOL nAhead = 4; // rows between the steps
    const int nSteps = bValues ? 4 : 3;
    nLastRow = std::min(nLastRow, m_nRows);
    for (int nStep = 0; nStep < nSteps && nRow <= nLastRow; nStep++)
    {
        // With values the steps look 16, 12, 8 and 4 rows ahead, without them 12, 8 and 4. Row 20
        // thus gets step 0 when the walk is at row 4, step 1 at 8, step 2 at 12 and step 3 at 16.
        const ROWCOL nDistance = (ROWCOL)(nSteps - nStep) * nAhead;
        // Comparing the difference avoids an overflow in nRow + nDistance. The loop condition
        // ensures nRow is not past nLastRow, so the subtraction cannot wrap.
        if (nLastRow - nRow >= nDistance)
            PrefetchCells(nRow + nDistance, nFirstCol, nLastCol, nStep, bValues);
    }
}

CGXData* AFXAPI GXPlainDataOf(CGXGridCore* pGrid)
{
    CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
    // The type must match exactly: a class derived from CGXData is refused even if it overrides
    // nothing that matters here.
    if (pData == NULL || typeid(*pData) != typeid(CGXData))
        return NULL;
    return GX_CALL_REACHES(pGrid, CGXGridCore, GetStyleRowCol) ? pData : NULL;
}

BOOL CGXData::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    // When nothing is stored, the caller's style is left untouched. gxCopy replaces its contents;
    // the other modes merge into it, so a caller can lay several stored styles over one another.
    const CGXStyle* pStored = GetStoredStyle(nRow, nCol, nType);
    if (pStored == NULL)
        return FALSE;
    if (mt == gxCopy)
        style = *pStored;
    else
        style.MergeStyle(*pStored, mt);
    return TRUE;
}

BOOL CGXData::StoreValueRowCol(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue, GXModifyType mt, int nType,
                               CGXStyle* pStyle)
{
    if (pStyle == NULL)
        pStyle = &m_styleScratch2;
    // The style serves only as a carrier: what a caller's pStyle held before is dropped. pszValue
    // must not point into that style's own text, because Free runs before SetValue reads it.
    pStyle->Free();
    pStyle->SetValue(pszValue);
    // Goes through the virtual store, so a derived data object sees values stored this way as
    // well.
    return StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}
