// The default store of a grid's contents: row and column counts and the styles stored for
// single cells, whole rows and whole columns. Reached only through the parameter object and
// its virtual operations, so that a formula-capable data object can take its place.
#pragma once
#include "grid/core/CellRange.h"
#include "grid/core/StylePtrArray.h"
#include <functional>
#include <memory>

class CGXGridCore;
class CGXGridParam;
class CGXRangeList;
struct CGXCopiedPlaces;

class CGXData : public CObject
{
    DECLARE_SERIAL(CGXData)

  public:
    // Construction
    CGXData();
    ~CGXData() override;
    CGXData& operator=(const CGXData& src);

    // Overridables
    void Serialize(CArchive& ar) override;
    virtual void DeleteContents();
    virtual void CopyFrom(const CGXData& src);
    virtual void InitParamObject(CGXGridParam* pParam);
    virtual ROWCOL QueryRowCount() const;
    virtual ROWCOL QueryColumnCount() const;
    virtual BOOL ResizeRowCount(ROWCOL nRows);
    virtual BOOL ResizeColumnCount(ROWCOL nCols);
    virtual BOOL InsertRows(ROWCOL nRow, ROWCOL nCount);
    virtual BOOL InsertCols(ROWCOL nCol, ROWCOL nCount);
    virtual BOOL RemoveRows(ROWCOL nFirst, ROWCOL nLast);
    virtual BOOL RemoveCols(ROWCOL nFirst, ROWCOL nLast);
    virtual BOOL MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest);
    virtual BOOL MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest);
    virtual BOOL CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol);
    // As the data copy and move component's MoveCells.
    virtual BOOL MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol, CObject*& pUndoInfo,
                           BOOL bCreateUndoInfo, int nReserved = 0);
    // nType -1: the row style (row > 0) or, with row 0, the column style; otherwise the cell.
    virtual BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                  int nType);
    // As StoreStyleRowCol with gxOverride, for a style built for this one store (a workbook read
    // builds one per cell): the data object takes it over, keeping it as it is where nothing is
    // stored yet instead of making a copy. Deletes it otherwise.
    virtual BOOL AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType);
    virtual BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType);
    virtual BOOL ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst);
    virtual BOOL ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst);
    // Visits every cell style stored below the header row and right of the header column, row by
    // row: these arrays' own styles, or, from a data object that keeps its cells in another form,
    // a style made for each visit.
    typedef std::function<void(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)> CellStyleVisitor;
    virtual void ForEachCellStyle(const CellStyleVisitor& visit);
    // Visits every cell of the range (cells only, headers included) that holds a style or a
    // value, in no given order: the work follows the cells held, not the range's size.
    typedef std::function<void(ROWCOL nRow, ROWCOL nCol)> CellVisitor;
    virtual void ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit);

    // Hooks of formula-capable data objects (the formula sheet overrides them); the plain
    // data object has no formulas, so they do nothing and answer 0.
    // TRUE when the cell holds a formula whose value is not current.
    virtual BOOL IsCellChanged(ROWCOL nRow, ROWCOL nCol);
    virtual void SetCellChanged(ROWCOL nRow, ROWCOL nCol, BOOL bChanged);
    virtual void AddRecalcRange(const CGXCellRange& range);
    virtual void Recalc(BOOL bForce);
    // TRUE when Recalc can change what cells show.
    virtual BOOL EvaluatesFormulas() const;
    // What a copy, a paste and the clipboard take from a cell, the same for every data object:
    // the value as typed into the cell (a formula as its text, not the value it shows); FALSE
    // when the cell holds none.
    virtual BOOL GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue);
    // And a typed value as a copy that moves it nRows down and nCols right leaves it, by this
    // object's own copy rule: relative references follow, one moved off the sheet becomes ??.
    // A value without references, as every value here, is itself.
    virtual CString MoveTypedValue(const CString& strValue, long long nRows, long long nCols);
    // The value a cell computing a formula shows, as a data object without formulas keeps it: a
    // number's exact digits, a text, an error as its own text (#DIV/0!) where it has one; FALSE
    // for a cell without a formula, whose typed value is its value (every cell here).
    virtual BOOL GetShownValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue, UINT& nValueType);
    // A copy of the ranges' cells went to the clipboard (bCut: a cut): what a cell holds beside
    // its typed value (a formula kept from a file) is taken as it stands, for a paste of that
    // copy in this grid. CopiedCellsPasted: the copy landed, its first cell at (nTop, nLeft);
    // TRUE when a cell then holds beside its value another than it held, or held none; what it
    // held is kept for the Undo in the undo information while that is recorded.
    virtual void CellsCopied(const CGXRangeList& ranges, BOOL bCut);
    virtual BOOL CopiedCellsPasted(const CGXCopiedPlaces& places, ROWCOL nTop, ROWCOL nLeft);
    // Holds recalculation while many cells are stored one by one (a workbook read, a paste):
    // TRUE holds, FALSE releases; the last release recalculates once what the stores changed.
    virtual void HoldRecalc(BOOL bHold);
    virtual BOOL SetReportNextError(BOOL bReport);
    virtual BOOL GetLastErrorText(CString& strError);
    // What the last store that failed said of its own failure (a formula text it could not
    // read, naming the cell), given away: empty when it said nothing or was taken.
    virtual CString TakeStoreFailureText();
    // TRUE when the cell holds a formula: the grid's own, or one kept from a file (also where the
    // engine holds no cell for it, its saved value being empty text). Its value may show no text,
    // and a clear must take it all the same.
    virtual BOOL HoldsFormula(ROWCOL nRow, ROWCOL nCol);
    // Collected undo information of cell changes (a CGXUndoEngineCellsInfo), given away.
    virtual CObject* DetachUndoInfo();
    // One piece of undo information holding pInfo and pLater (collected after it, applied before
    // it); takes both over (either may be NULL).
    virtual CObject* JoinUndoInfo(CObject* pInfo, CObject* pLater);
    // TRUE when applying needs a re-evaluation.
    virtual BOOL ApplyUndoInfo(CObject* pUndoInfo, BOOL bRecordUndo, BOOL bBefore);
    // Switches the collection of undo information; returns the previous setting.
    virtual BOOL SetKeepUndoInfo(BOOL bKeep);
    virtual BOOL SetRangeName(LPCTSTR pszName, const CGXCellRange& range, CObject* pUndoInfo);
    virtual BOOL GetRangeName(LPCTSTR pszName, CGXCellRange& range);
    virtual BOOL DeleteRangeName(LPCTSTR pszName, CObject*& pUndoInfo, BOOL bKeep);

    // Operations
    BOOL StoreValueRowCol(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue, GXModifyType mt, int nType,
                          CGXStyle* pStyle = NULL);
    // The style this object's GetStyleRowCol reads for a cell (nType 0) or a row or column (-1),
    // as it is stored here, or NULL.
    const CGXStyle* GetStoredStyle(ROWCOL nRow, ROWCOL nCol, int nType) const;
    // A walk down many rows that reads their cells' stored styles in place (GXPlainDataOf) calls
    // this at each row nRow: the processor fetches the memory of the rows ahead meanwhile, up to
    // nLastRow, in steps some rows apart, each needing what the one before fetched: the row's
    // array, its slots, the cells' styles and, with bValues, their values' texts.
    void PrefetchRowsAhead(ROWCOL nRow, ROWCOL nLastRow, ROWCOL nFirstCol, ROWCOL nLastCol,
                           BOOL bValues) const;

    // Implementation
    ROWCOL m_nRows;
    ROWCOL m_nCols;
    CGXStylePtrArray m_apaRowStyles;
    CGXStylePtrArray m_apaColStyles;
    CGXStylePtrArrayPtrArray m_apapCellStyle;
    CGXStyle m_styleScratch1; // emptied by IsFormulaCell
    CGXStyle m_styleScratch2; // carries values stored without a style

    // Re-evaluation state the engine reads and clears before each re-evaluation.
    enum
    {
        formulaError = 4 // an evaluation failed; the text is in m_strFormulaError
    };
    BYTE m_nFormulaFlags = 0;
    CString m_strFormulaError;

  protected:
    // The first step of a store: the arrays must reach the place (a memory exception otherwise),
    // and the counts grow to take it.
    void PrepareStore(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType);
    // TRUE when the value typed into a cell (type 1) is one the value parser reads as a number:
    // the cell keeps it as a number.
    static BOOL IsTypedNumber(const CGXStyle* pStyle, GXModifyType mt, int nType);

  private:
    // pOwned: the style itself, given over to be kept instead of a copy (or NULL).
    BOOL StoreStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType,
                    std::unique_ptr<CGXStyle>* pOwned);
    CGXData(const CGXData&) = delete;
    // One step of PrefetchRowsAhead for row nRow: 0 the row's array, 1 its slots, 2 the cells'
    // styles (with bValues their value's place), 3 the texts of their values.
    void PrefetchCells(ROWCOL nRow, ROWCOL nFirstCol, ROWCOL nLastCol, int nStep, BOOL bValues) const;
};

// The grid's data object when it is a plain CGXData and the grid reads styles from it as the core
// does: the styles GetStyleRowCol hands out are then the ones stored in its arrays, which a walk
// over many cells that only looks at them may read in place. NULL for any other data object or
// grid, which may make up the styles they hand out.
CGXData* AFXAPI GXPlainDataOf(CGXGridCore* pGrid);
