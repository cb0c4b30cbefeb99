// CGXExcelFormulaHandler: the handler of FORMULA records (type 0x06). Reads the record, resolves a
// shared formula through the shared-formula table, takes the cached text of a text result from
// the STRING record after it, and stores the translated formula in a formula sheet; a formula
// the engine cannot take keeps its cached result as the cell's value.
#pragma once
#include "ExcelHandler.h"
#include "ExcelSharedFormulaTable.h"
#include "grid/core/GridTypes.h"
#include <map>
#include <tuple>
#include <vector>

class CGXFormulaSheet;

const WORD GX_EXCEL_FORMULA = 0x06;
const WORD GX_EXCEL_STRING = 0x207;
const WORD GX_EXCEL_ARRAY = 0x221;
const WORD GX_EXCEL_TABLEOP = 0x236;

class CGXExcelFormulaHandler : public CGXExcelHandler
{
    DECLARE_DYNCREATE(CGXExcelFormulaHandler)

  public:
    // Construction
    CGXExcelFormulaHandler();
    ~CGXExcelFormulaHandler() override;

    // Overridables
    BOOL ReadRecord(IStream* pStream, gxexpointer target, DWORD nLength) override;
    // Formulas are written with the cells; with a grid target this writes nothing.
    BOOL WriteRecord(IStream* pStream, gxexpointer target, DWORD* pTotal, DWORD nSheet) override;
    void ResetRecord() override;
    BOOL ApplyToGrid(CGXGridCore* pGrid, DWORD nExtra) override;

    // Attributes: the record as read (tokens expanded when shared) and the cached text result.
    const formulaStruct& GetFormula() const
    {
        return m_formula;
    }
    const CString& GetCachedText() const
    {
        return m_strCachedText;
    }

    // Once a grid's cells are read and computed: a formula read as the engine's whose functions
    // the file computes otherwise where nothing is found (MATCH, ISERR of a lookup) stays one
    // where it gives the value saved with it; elsewhere the cell shows that value and keeps the
    // file's formula. NULL: forgets the checks of every grid.
    static void CheckSavedValues(CGXGridCore* pGrid);
    // While a block is read for the clipboard: the errors saved with its formulas, by grid cell,
    // for a grid without formulas to take the workbook's error where the engine gives its own
    // ("#DIV/0!" for a formula naming a cell of #DIV/0!). NULL when the formula saved none.
    static const char* SavedErrorText(ROWCOL nRow, ROWCOL nCol);
    static void ForgetSavedErrors();

  protected:
    // Looks at the records after this one without consuming them: a SHRFMLA the shared formula
    // needs, and the STRING of a text result. The stream is left where it was.
    void ReadFollowingRecords(IStream* pStream, DWORD nLength, CGXExcelSharedFormulaTable* pTable,
                              DWORD nKey);
    // The cached result as the cell's value, on a style.
    void SetCachedValue(CGXStyle& style) const;
    static void SetSavedValue(CGXStyle& style, const BYTE* pResult, const CString& strText);
    // A cached error as the cell's error value; FALSE when the result is none.
    BOOL StoreCachedError(CGXGridCore* pGrid) const;
    static BOOL StoreSavedError(CGXGridCore* pGrid, WORD nRow, WORD nCol, const BYTE* pResult);
    // Keeps the record's tokens for the cell, to go back into a file while it is untouched.
    void KeepTokens(CGXFormulaSheet* pSheet, BOOL bKeep) const;
    // Whether the record's tokens may be kept for its cell.
    BOOL TokensKept(BOOL bKeep) const;
    static void KeepBytes(CGXFormulaSheet* pSheet, WORD nRow, WORD nCol, std::vector<BYTE>&& tokens);

    formulaStruct m_formula;
    BOOL m_bTokensComplete = FALSE;
    BOOL m_bSharedTokens = FALSE; // the tokens are a shared formula's, made for this cell
    CString m_strCachedText;

  private:
    // Frees tokens the record owns (not the buffer's).
    void FreeTokens();

    CGXExcelFormulaHandler(const CGXExcelFormulaHandler&) = delete;
    CGXExcelFormulaHandler& operator=(const CGXExcelFormulaHandler&) = delete;

    std::vector<BYTE> m_tokenBuffer; // the tokens of the record being read
    // The record's head fields, into m_formula: made once, not for every record.
    CGXExcelFieldDesc m_head[7];

    struct SavedValueCheck
    {
        WORD nXF;
        BYTE result[8];
        CString strText;
        std::vector<BYTE> tokens; // empty when the file's formula is not kept
    };
    // By grid, then cell: a later record for a cell replaces the check of an earlier one.
    static std::map<std::tuple<CGXGridCore*, WORD, WORD>, SavedValueCheck> s_checks;
    static std::map<std::pair<ROWCOL, ROWCOL>, int> s_savedErrors; // error literal kinds
};
