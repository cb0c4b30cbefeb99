// CMyBrowseGridWnd: the profile table as a record browser: one row per profile set of the
// profile table (CIRProfilRecord), one column per field. The grid owns the table; every change
// made through it reaches the profile file at once. Lives in the parameter-set dialog.
#pragma once
#include <string>
#include "grid/core/BrowserWnd.h"

class CIRProfilRecord;
class CIRProfilSet;
class CParameterSetDlg;

class CMyBrowseGridWnd : public CGXBrowserWnd
{
  public:
    // Construction
    explicit CMyBrowseGridWnd(CParameterSetDlg* pOwner = NULL);
    ~CMyBrowseGridWnd() override;
    CMyBrowseGridWnd(const CMyBrowseGridWnd&) = delete;
    CMyBrowseGridWnd& operator=(const CMyBrowseGridWnd&) = delete;

    // Attributes
    CIRProfilRecord* GetProfilRecord() const
    {
        return m_pProfilRecord;
    }
    // The row the table shows highlighted: the selection is one whole row (a set's, or the row
    // for a new set). 0 when no row or more than one is.
    ROWCOL GetSelectedRow();

    // Column set-up: the whole column, without undo and with drawing locked, then redrawn.
    void SetSpinColumn(ROWCOL nCol, int nMin, int nMax, int nStart);
    void SetCheckColumn(ROWCOL nCol, BOOL bDefault);
    void SetComboColumn(ROWCOL nCol, LPCTSTR pszChoices, LPCTSTR pszValue);

    // Row operations
    BOOL HasSelectedRow()
    {
        return GetSelectedRow() != 0;
    }
    BOOL CanPasteRow()
    {
        return m_bCopyValid && HasSelectedRow();
    }
    void CopySelectedRow();
    // One paste per copy.
    void PasteIntoSelectedRow();
    CIRProfilSet* GetCurrentSet();
    // The set of the highlighted row; NULL when no set's row is highlighted.
    CIRProfilSet* GetSelectedSet();
    // Appends a row and copies the set into it; FALSE (and nothing pasted) when no set was
    // appended, as under protection.
    BOOL AppendSet(const CIRProfilSet& set);
    // A row edited but not left is written as leaving it would write it. When its values are
    // refused the user is asked: OK drops the row's changes, Cancel goes back to the row and
    // answers FALSE.
    BOOL StoreEditedRow();
    // A row is being edited: in edit or append mode, or its current cell typed into.
    BOOL IsRowEdited();
    CString GetCellValueText(ROWCOL nRow, ROWCOL nCol);
    int GetCellInt(ROWCOL nRow, ROWCOL nCol);

    // Record access
    ROWCOL GetColCount() override;
    long GetRecordCount() override;
    BOOL LoadCellValue(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, const CString* pstrBuffered) override;
    void StoreCellValue(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText) override;
    BOOL StoreRecordFields(ROWCOL nRow, CString* pstrError) override;
    BOOL DeleteRecords(const CDWordArray& awFirst, const CDWordArray& awLast) override;
    BOOL Update(CString* pstrError = NULL) override;
    void CancelRecord() override;

    // A text from another program that holds tabs or line breaks is pasted as cells, split at
    // them, from the current cell on, each field taken by the table's rules; a text without them
    // goes into the current field.
    BOOL Paste() override;
    // Each pasted field is taken as typing takes it: a number within its column's range, a list
    // column's text one of its list; anything else is refused with the text typing gives.
    BOOL PasteTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& strText, UINT flags,
                         const CGXStyle* pStyle) override;

    // A spin column takes whole numbers only: a letter is refused with the column's range text,
    // where the grid's range check would count it as 0.
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
    // A row highlighted goes with the current cell to each row a key of the table or of its
    // cell's editor moves it to: the row a download sends is the one the table shows. (A click on
    // a cell clears the highlight, a right click highlights the row its menu is for.)
    BOOL ProcessKeyMessage(CWnd* pFromWnd, UINT message, UINT nKey, UINT nRepeat, UINT flags) override;
    // The graph follows the highlighted row: it shows the set a download would send. A row
    // highlighted moves by the arrows.
    void OnChangedSelection(const CGXCellRange* pRange, BOOL bIsDragging, BOOL bKey) override;

    // Mouse and keyboard
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Implementation
  private:
    static BOOL IsProtected();
    // Ctrl+V goes to the table's paste of cells rather than to the field being typed into; the
    // clipboard's text, read once for both, comes back in text (bText: there is one).
    BOOL PastesAsCells(std::string& text, BOOL& bText);
    // The table's paste of the clipboard's text (bText: there is one) as cells.
    BOOL PasteCells(BOOL bText, const std::string& text);
    // Whether a spin column's text is a whole number (within its range when bRange), or a list
    // column's text one of its lines; else strWarning says why as typing does.
    BOOL FieldTakes(const CGXStyle& style, CString strText, BOOL bRange, CString& strWarning);
    // A read-only cell (the calibration column): a paste leaves it as it is.
    static BOOL KeepsItsValue(const CGXStyle& style);
    // Whether a field of the text, pasted from nTop, nLeft on, would be refused; the first one
    // refused is noted for the paste's box with its line, column and text.
    BOOL PasteRefused(LPCSTR pszText, DWORD dwSize, ROWCOL nTop, ROWCOL nLeft);
    // More than one row highlighted (Ctrl+click): a paste does not know which to take.
    BOOL HighlightsSeveralRows();
    // The clipboard's text as a paste reads it.
    BOOL ClipboardText(std::string& text);
    // The set behind a grid row (1 for the first record row).
    int SetIdOfRow(ROWCOL nRow);
    // Shift+Space highlights the current cell's row; Up and Down then, or after a click on a
    // row's header, move the highlight. TRUE when the key was used.
    BOOL OnRowKey(UINT nKey);
    // The row alone highlighted, its profile in the graph.
    void SelectRow(ROWCOL nRow);
    // A row highlighted goes to the current cell's row.
    void HighlightCurrentRow();
    // Passes the row's profile values to the owner dialog's graph; row 0 empties the graph.
    void ShowRowInGraph(ROWCOL nRow);
    // The "Parameterfenster" holding the table shown, the table's tab in front: the user goes
    // back to a row there.
    void ShowOwnBar();
    // The row was stored or dropped: limits held back while it was edited follow once the
    // grid is out of the storing code.
    void OnRowDone();

    enum
    {
        CopiedColumns = 15 // every field but the calibration flag
    };
    CIRProfilRecord* m_pProfilRecord;
    CParameterSetDlg* m_pOwner;
    CString m_strCopied[CopiedColumns];
    DWORD m_dwSpare;
    // The right button was let go beside the cells: its press ends, without the menu.
    BOOL m_bReleaseBesideCells = FALSE;
    BOOL m_bCopyValid;
    BOOL m_bStoringEditedRow;
    // While a row is stored: the file refused a field, and how many it took before.
    BOOL m_bStoreRefused = FALSE;
    int m_nFieldsStored = 0;
    // The highlighted row was chosen by its header or by keys: the arrows move it.
    BOOL m_bRowByKeys = FALSE;
};
