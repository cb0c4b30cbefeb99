// CMeasureValueDlg: the modeless tab "Mess- und Prozesswerte": every sample of a recording as a
// row of its grid (time, value and slope per curve, state per process bar), and the export of
// that grid as an Excel 97 workbook. The recording document owns it; it owns the grid.
#pragma once
#include "station/record/MeasureGrid.h"
#include "station/record/MyDialog.h"
#include "uilib/frames/layout/LayoutFactory.h"
#include <vector>

class CMeasureValueDlg : public CMyDialog
{
    DECLARE_DYNAMIC(CMeasureValueDlg)

  public:
    // Construction
    explicit CMeasureValueDlg(CWnd* pParent = NULL);
    ~CMeasureValueDlg() override;
    using CMyDialog::Create;
    BOOL Create(CWnd* pParent);

    // Attributes
    CMeasureGrid& GetGrid()
    {
        return m_grid;
    }
    BOOL IsInitialized() const
    {
        return m_bInitialized;
    }
    // How often the table was built anew (a large recording takes its time for each).
    int GetFillCount() const
    {
        return m_nFills;
    }

    // TRUE while the table shows the list's curves and bars with all their entries.
    BOOL IsCurrent(CObList& objects) const;

    // Operations
    // Headings, columns and rows anew from the document's objects unless the table is current
    // with them; nothing before initialisation.
    void Refresh(CObList& objects);
    void BuildHeader();
    void BuildColumns(CObList& objects);
    // Every sample of the list's curves and bars; the rows follow the longest curve.
    void FillTable(CObList& objects);
    // One row more for the newest sample; each curve's and bar's newest entries go to their own
    // rows, so the grown table is the one FillTable makes.
    void UpdateTable(CObList& objects);
    void SetValueCell(ROWCOL nRow, ROWCOL nCol, double dValue);
    void SetTextCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText);
    static COLORREF GetRowColor(ROWCOL nRow);
    // TRUE when a workbook was written; FALSE when the user cancelled or the writer refused.
    BOOL ExportToExcel();

    // Overrides
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;

    // Implementation
  protected:
    class CCellWriter;
    // The curves and bars of a list, each with its count of entries, in list order.
    struct ShownEntry
    {
        const CObject* pObject;
        INT_PTR nEntries;
        bool operator==(const ShownEntry& other) const
        {
            return pObject == other.pObject && nEntries == other.nEntries;
        }
    };
    typedef std::vector<ShownEntry> ShownData;
    static ShownData Shown(CObList& objects);
    // TRUE when the table has the columns of the list's curves and bars, and nobody but its
    // filler wrote into its cells since.
    BOOL HasSameColumns(CObList& objects) const;
    // Notes what the table now shows, as filled by its own writer.
    void NoteShown(CObList& objects);
    // TRUE when the grid's own operations wrote into the table since it was filled: it no
    // longer shows the recording.
    BOOL IsWrittenByOthers() const;
    // Scrolls the row into view at the grid's left column.
    void ShowRow(ROWCOL nRow);
    BOOL HasValue(ROWCOL nRow, ROWCOL nCol);
    // Writes the list's entries from the newest back to the first whose row has a value in
    // nCheckCol already (rows beyond nRows are left out).
    template <class T, class Write>
    void WriteNewest(CObList& entries, ROWCOL nCheckCol, ROWCOL nRows, Write write);

    CMeasureGrid m_grid;
    SECLayoutFactory m_factory;
    BOOL m_bInitialized;
    int m_nFills;
    // What the table was filled with and into, and the entries it holds of each curve and bar.
    const CObList* m_pShown;
    const CGXData* m_pShownData;
    ShownData m_shown;
    unsigned long long m_nShownWrites = 0; // the grid's count of cell writes when it was filled
};
