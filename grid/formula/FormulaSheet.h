// The data object of a grid with formulas: every cell, value and style, lives in one engine
// sheet; row and column styles stay with CGXData. Turns typed text into formulas, numbers or
// texts, answers style requests with value texts, drives recalculation, keeps references right
// through structure changes, collects undo information and stores itself in documents.
#pragma once
#include "grid/core/Data.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/ForeignFormulaRewriter.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

class CGXUndoEngineCellsInfo;
class CGXStylesMap;

class CGXFormulaSheet : public CGXData
{
    DECLARE_SERIAL(CGXFormulaSheet)

  public:
    // Construction
    CGXFormulaSheet();
    ~CGXFormulaSheet() override;

    // Overridables of CGXData
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // Copies another data object: a formula sheet cell by cell, a plain CGXData by turning its
    // stored cells into engine cells.
    void CopyFrom(const CGXData& src) override;
    void InitParamObject(CGXGridParam* pParam) override;
    BOOL InsertRows(ROWCOL nRow, ROWCOL nCount) override;
    BOOL InsertCols(ROWCOL nCol, ROWCOL nCount) override;
    BOOL RemoveRows(ROWCOL nFirst, ROWCOL nLast) override;
    BOOL RemoveCols(ROWCOL nFirst, ROWCOL nLast) override;
    BOOL MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    BOOL MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    BOOL CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol) override;
    BOOL MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol, CObject*& pUndoInfo,
                   BOOL bCreateUndoInfo, int nReserved) override;
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                          int nType) override;
    BOOL AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType) override;
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override;
    // Also visits the places of formulas kept from another program that the engine holds no
    // cell for: a write that empties them forgets them.
    void ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit) override;
    BOOL ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst) override;
    BOOL ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst) override;
    // Whether the cell changed since the grid showed it (a formula: also when not current).
    BOOL IsCellChanged(ROWCOL nRow, ROWCOL nCol) override;
    void SetCellChanged(ROWCOL nRow, ROWCOL nCol, BOOL bChanged) override;
    void AddRecalcRange(const CGXCellRange& range) override;
    void Recalc(BOOL bForce) override;
    BOOL EvaluatesFormulas() const override;
    BOOL GetTypedValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue) override;
    BOOL GetShownValueRowCol(ROWCOL nRow, ROWCOL nCol, CString& strValue, UINT& nValueType) override;
    CString MoveTypedValue(const CString& strValue, long long nRows, long long nCols) override;
    void HoldRecalc(BOOL bHold) override;
    // A copy within the grid carries kept formulas as CopyCells does.
    void CellsCopied(const CGXRangeList& ranges, BOOL bCut) override;
    BOOL CopiedCellsPasted(const CGXCopiedPlaces& places, ROWCOL nTop, ROWCOL nLeft) override;
    // TRUE: the next error or constraint violation is reported. Returns the previous setting.
    BOOL SetReportNextError(BOOL bReport) override;
    BOOL GetLastErrorText(CString& strText) override;
    CString TakeStoreFailureText() override;
    BOOL HoldsFormula(ROWCOL nRow, ROWCOL nCol) override;
    CObject* DetachUndoInfo() override;
    CObject* JoinUndoInfo(CObject* pInfo, CObject* pLater) override;
    // Puts saved cells back: those that go before a structure change is undone (bBefore) or,
    // afterwards, all. bKeep collects what they displace for the way back.
    BOOL ApplyUndoInfo(CObject* pInfo, BOOL bKeep, BOOL bBefore) override;
    BOOL SetKeepUndoInfo(BOOL bKeep) override;
    BOOL SetRangeName(LPCTSTR pszName, const CGXCellRange& range, CObject* pUndoInfo) override;
    BOOL GetRangeName(LPCTSTR pszName, CGXCellRange& range) override;
    BOOL DeleteRangeName(LPCTSTR pszName, CObject*& pUndoInfo, BOOL bKeep) override;

    // Overridables of the formula sheet
    virtual BOOL MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol, CObject* pUndoInfo,
                           BOOL bKeep);
    virtual BOOL SetExpressionRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strFormula);
    // Stores a formula already in nodes (read from a file) as SetExpressionRowCol stores its
    // text; the cell takes the nodes over, also when the store fails.
    BOOL SetFormulaRowCol(ROWCOL nRow, ROWCOL nCol, GX_FORMULA* pFormula);
    virtual BOOL SetTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText);
    virtual BOOL SetNumberRowCol(ROWCOL nRow, ROWCOL nCol, double d);
    // Stores an error value: the engine's error nCode, or with 0 the value of NA() ("#N/A").
    BOOL SetErrorRowCol(ROWCOL nRow, ROWCOL nCol, int nCode);
    virtual BOOL SetFormatRowCol(ROWCOL nRow, ROWCOL nCol, unsigned nFormat, unsigned nPlaces);
    virtual BOOL GetFormatRowCol(ROWCOL nRow, ROWCOL nCol, unsigned& nFormat, unsigned& nPlaces);
    virtual BOOL SetValueRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText);
    virtual double GetNumberRowCol(ROWCOL nRow, ROWCOL nCol);
    virtual CString GetValueTextRowCol(ROWCOL nRow, ROWCOL nCol);
    virtual CString GetExpressionTextRowCol(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL EvaluateFormula(const GX_FORMULA* pFormula, ROWCOL nRow, ROWCOL nCol, CString& strText);
    virtual BOOL EvaluateFormulaText(LPCTSTR pszFormula, ROWCOL nRow, ROWCOL nCol, CString& strText);
    virtual BOOL ParseFormula(LPCTSTR pszFormula, GX_FORMULA* pFormula);
    virtual CString GetValueText(GX_CELL* pCell);
    virtual CString GetExpressionText(GX_CELL* pCell);

    // Operations
    int GetEngineSheet() const
    {
        return m_nSheet;
    }
    GX_SHEET_CONTEXT* GetContext() const
    {
        return GXGetSheetContext(m_nSheet);
    }
    // Engine coordinates of a grid cell and back.
    static DWORD EngineRow(ROWCOL nRow)
    {
        return nRow < 1 ? 1 : nRow;
    }
    static DWORD EngineCol(ROWCOL nCol)
    {
        return nCol < 1 ? 0 : nCol - 1;
    }
    GX_RANGE EngineRange(const CGXCellRange& range) const;
    // A formula that another program saved, kept as the file's bytes to go back into a file while
    // the cell is untouched: one this sheet computes, or one it does not compute as the file does
    // (the cell shows the value saved with it). Called once the cell holds that formula or value.
    // nLastRow and nLastCol: the largest row and column (engine numbering) the formula names.
    void KeepForeignFormula(ROWCOL nRow, ROWCOL nCol, std::vector<BYTE> bytes, DWORD nLastRow,
                            DWORD nLastCol);
    // The bytes kept for the cell; NULL when none are, or when the cell was written (its value,
    // its style, by a paste, a move or an undo), its formula changed (a reference moved) or rows
    // or columns moved since.
    const std::vector<BYTE>* GetForeignFormula(ROWCOL nRow, ROWCOL nCol);
    // A print of what the cell's formula is (0: it has none): the same formula made the same way
    // again, in this cell or another, prints the same; another formula, or this one with a
    // reference moved, not.
    // A kept formula is its cell's while the print it was kept with stands.
    unsigned long long GetFormulaPrint(ROWCOL nRow, ROWCOL nCol) const;
    // The cells that have bytes kept, by row, then column.
    std::vector<std::pair<ROWCOL, ROWCOL>> GetForeignFormulaPlaces() const;
    // How the bytes kept here follow the sheet's changes: given at construction by what the
    // process registered for the sheets it makes (the engine state's rewriter), NULL when none
    // knows their form. Without one, kept formulas at or naming lines that move are dropped, and
    // a copy of a kept formula carries none.
    const CGXForeignFormulaRewriter* GetForeignRewriter() const
    {
        return m_pForeignRewriter;
    }
    void SetForeignRewriter(const CGXForeignFormulaRewriter* pRewriter)
    {
        m_pForeignRewriter = pRewriter;
    }
    // The kept formulas visited to drop those of written cells, in every sheet of the process:
    // the work stays in proportion to the cells written, not to every formula kept.
    static unsigned long long s_nForeignFormulaSteps;
    // The recalculations the sheets of the process ran after a change: a write of many cells
    // runs one, not one per cell.
    static unsigned long long s_nRecalcPasses;

    // Implementation
    WORD m_nConstraintStyle = 0;
    int m_nSheet;
    BOOL m_bKeepUndoInfo = FALSE;
    int m_nRecalcHolds = 0;         // HoldRecalc calls not yet released
    BOOL m_bRecalcPending = FALSE;  // a store was left unrecalculated while held
    BOOL m_bChangesDropped = FALSE; // while held, the changed ranges were dropped: every formula is due
    CGXUndoEngineCellsInfo* m_pUndoInfo = NULL;
    CGXGridParam* m_pParam = NULL;
    const CGXForeignFormulaRewriter* m_pForeignRewriter = NULL;

    struct ForeignFormula
    {
        std::vector<BYTE> bytes;
        CString strValue;                 // the value the cell showed when the formula was kept ...
        unsigned long long nFormulaPrint; // ... or the print of the formula it computes (0: none)
        DWORD nLastRow, nLastCol;         // the furthest place it names, in engine numbering
    };
    typedef std::map<std::pair<ROWCOL, ROWCOL>, ForeignFormula> ForeignFormulaMap;

  protected:
    ForeignFormulaMap m_foreignFormulas;
    CString m_strStoreFailure; // what the last formula text that could not be stored said
    // Kept formulas an Undo or Redo gives back: they go back once the step's writes are done
    // (the recalculation hold ends), since the step rewrites their cells as they were.
    ForeignFormulaMap m_foreignToRestore;
    // The kept formulas of the cells last copied to the clipboard, with the cells' typed values,
    // by the places they were copied from.
    struct CopiedForeign
    {
        ForeignFormula kept;
        CString strTyped;
    };
    std::map<std::pair<ROWCOL, ROWCOL>, CopiedForeign> m_copiedForeign;

    // Starts an operation that may save cells for undo.
    void BeginChange();
    // Cells written: their formulas are due, and formulas kept for them from another program
    // are dropped, since the cells are the user's now.
    void CellsChanged(const GX_RANGE& range);
    // Drops the kept formulas of the range; while undo information is kept, it keeps them to be
    // given back by the Undo.
    void ForgetForeignFormulas(const GX_RANGE& range);
    void RestoreForeignFormulas();
    // While undo information is kept: the kept formula as it stood at a place before the change
    // dropped or rewrote it, for the Undo to give back; bLatest replaces one kept already.
    void KeepForeignForUndo(const std::pair<ROWCOL, ROWCOL>& at, ForeignFormula kept, BOOL bLatest);
    // The cell at was written as it was: its kept formula stays, the print taken anew, since the
    // engine's formula was written anew from its text.
    void KeepForeignAgain(const std::pair<ROWCOL, ROWCOL>& at, ForeignFormula kept);
    // Lines from nFirst on (engine numbering) are inserted, removed or moved: a kept formula
    // that stands there or names a place there no longer says what its bytes say. With
    // bStandingOnly, the lines are removed at the end: only the formulas standing there go, a
    // reference past the end keeping its place in the engine, and so in the bytes.
    void ForgetForeignFormulasFrom(BOOL bRows, DWORD nFirst, BOOL bStandingOnly = FALSE);
    // Lines from nFirst on (engine numbering) move by nDelta, removed when negative: kept
    // formulas move with their cells and their references as the engine's do; those whose bytes
    // cannot follow, or that stand in removed lines, are dropped.
    void ShiftForeignFormulas(BOOL bRows, DWORD nFirst, long nDelta);
    // Lines from nFirst on (engine numbering) go to newIndex[n - nFirst]: kept formulas move with
    // their cells and their references as the engine's do.
    void ReorderForeignFormulas(BOOL bRows, DWORD nFirst, const std::vector<DWORD>& newIndex,
                                BOOL bAreasFollow);
    // One kept formula's bytes through a shift or a reorder of lines: dropped when they cannot
    // follow; either way what the change drops or rewrites is kept for the Undo as it was.
    enum class ForeignRewrite
    {
        dropped,
        unchanged,
        rewritten
    };
    template <class Rewrite>
    ForeignRewrite RewriteForeign(const std::pair<ROWCOL, ROWCOL>& at, ForeignFormula& kept, Rewrite rewrite);
    // The kept formulas of the block as a copy of it by nDown rows and nAcross columns carries
    // them, by their places there; those whose bytes cannot follow are left out.
    ForeignFormulaMap CopiedForeignFormulas(const GX_RANGE& block, long nDown, long nAcross);
    // The places of the block whose kept formulas their cells still hold, for a copy to carry
    // (none without the copy's rewrite).
    std::vector<std::pair<ROWCOL, ROWCOL>> HeldForeignFormulas(const GX_RANGE& block);
    // Moves a kept formula's relative references as a copy of its cell that far does; FALSE when
    // its bytes cannot follow.
    BOOL CarryForeign(ForeignFormula& kept, long nDown, long nAcross) const;
    // Puts carried kept formulas in their places once the copy wrote the cells there (bAllWritten:
    // every one, by the change whose Undo gives back what they kept); TRUE when one replaced what
    // a cell the copy may have left as it was kept, or none, which is kept for the Undo.
    BOOL LandForeignFormulas(ForeignFormulaMap& carried, BOOL bAllWritten);
    // After the engine's change: the prints of kept formulas the engine computes, whose
    // references it moved.
    void RenewForeignPrints();
    // Before a change that renews the prints: a kept formula whose engine formula changed without
    // a write into its cell (a cell it names was moved) no longer says what its bytes say.
    void ForgetStaleForeignFormulas();
    BOOL IsStaleForeignFormula(ROWCOL nRow, ROWCOL nCol, const ForeignFormula& kept);
    // Recalculates (foreground) and moves the saved cells into the undo information.
    void EndChange(const GX_RANGE* pRange, BOOL bClearFirst, BOOL bRecalc = TRUE);
    void CollectSaved(BOOL bRedo);
    CString ErrorMessage(DWORD nRow, DWORD nCol, const CString& strError) const;
    BOOL IsHeader(ROWCOL nRow, ROWCOL nCol, int nType) const
    {
        return nType == -1 || nRow == 0 || nCol == 0;
    }
    void Grow(ROWCOL nRow, ROWCOL nCol);
    // Stores a cell without a formula holding the value, or without one the value kind.
    BOOL StoreConstant(ROWCOL nRow, ROWCOL nCol, int nValueKind, const GX_VALUE* pValue);
    // After a formula is stored: evaluates it and records the change.
    void FormulaStored(ROWCOL nRow, ROWCOL nCol);
    GX_CELL* EnsureCell(ROWCOL nRow, ROWCOL nCol);
    void ApplyConstraintStyle(CGXStyle& style);
    void ClearEngine();
    // The engine's half of a structure change, rows or columns in engine coordinates.
    BOOL InsertInEngine(BOOL bRows, DWORD nFirst, DWORD nCount);
    void RemoveInEngine(BOOL bRows, DWORD nFirst, DWORD nCount, BOOL bLast);
    void MoveInEngine(BOOL bRows, DWORD nFirst, DWORD nLast, DWORD nDest);
    BOOL ReorderInEngine(BOOL bRows, const CDWordArray& awOrder, ROWCOL nFirst);

  private:
    // pOwned: the style itself, given over to be kept instead of a copy (or NULL).
    BOOL StoreCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType,
                   std::unique_ptr<CGXStyle>* pOwned);
    BOOL StoreEngineCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType,
                         std::unique_ptr<CGXStyle>* pOwned);
    CGXFormulaSheet(const CGXFormulaSheet&) = delete;
    CGXFormulaSheet& operator=(const CGXFormulaSheet&) = delete;
};
