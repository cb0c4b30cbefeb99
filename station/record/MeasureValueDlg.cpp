// CMeasureValueDlg: builds the measured-value table from the document's curves and bars.
#include "station/record/MeasureValueDlg.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValue.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ProcessStateValues.h"
#include "grid/core/QuietGridWrite.h"
#include "grid/core/CompactData.h"
#include "uilib/frames/layout/LNScale.h"
#include "afxdlgs.h"
#include <algorithm>
#include "StationIds.h"
#include "ResourceText.h"

IMPLEMENT_DYNAMIC(CMeasureValueDlg, CMyDialog)

namespace
{
const int kSlopeWidth = 90;
const int kStateWidth = 60;
const UINT kFixedFormat = 2; // fixed point
const UINT kPlaces = 2;
const COLORREF kOddRow = RGB(255, 255, 255);
const COLORREF kEvenRow = RGB(0, 255, 255);

// The value as the table shows it: in measuring units when the curve scales.
double TableValue(const CMeasureCurve& curve, const CMeasureValue& value)
{
    return curve.IsScaled() ? value.GetValue() : value.GetScaledValue();
}

double TableSlope(const CMeasureValue& value)
{
    return value.GetSlope() * value.GetScale();
}

// The sample count of the list's longest curve; -1 without a curve.
INT_PTR LongestCurve(CObList& objects)
{
    INT_PTR nRows = -1;
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos)))
            nRows = std::max<INT_PTR>(nRows, pCurve->GetValues().GetCount());
    return nRows;
}

} // namespace

CMeasureValueDlg::CMeasureValueDlg(CWnd* pParent)
    : CMyDialog(IDD_MEASURE_VALUES, pParent), m_bInitialized(FALSE), m_nFills(0), m_pShown(NULL),
      m_pShownData(NULL)
{
}

CMeasureValueDlg::~CMeasureValueDlg()
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.DestroyWindow();
}

BOOL CMeasureValueDlg::Create(CWnd* pParent)
{
    return CMyDialog::Create(IDD_MEASURE_VALUES, pParent);
}

BOOL CMeasureValueDlg::DestroyWindow()
{
    return CMyDialog::DestroyWindow();
}

BOOL CMeasureValueDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The grid takes the template control's place, style and id.
    CRect rect(0, 0, 0, 0);
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    if (CWnd* pPlace = GetDlgItem(IDC_MEASURE_GRID))
    {
        pPlace->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dwStyle = (pPlace->GetStyle() & (WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_DISABLED)) | WS_CHILD;
        pPlace->DestroyWindow();
    }
    if (m_grid.Create(dwStyle | WS_HSCROLL | WS_VSCROLL, rect, this, IDC_MEASURE_GRID))
    {
        // The bars' modes come from the style: without them the vertical bar kept its thumb at
        // the top and could not be dragged.
        m_grid.InitFromWindowStyle();
        BuildHeader();
        m_grid.GetParam()->SetUndoEnabled(FALSE);
    }
    m_bInitialized = TRUE;
    static tessaron::foundation::SECClassFactory_T<SECLNScale, SECLayoutNode> s_scale;
    SECLayoutNode* pRoot = m_factory.CreateNode(s_scale);
    m_factory.CreateChildWindowNodes(pRoot, this, NULL);
    m_factory.CreateLayoutWndListener()->AttachToWindow(pRoot, this, 0, TRUE, FALSE);
    return TRUE;
}

void CMeasureValueDlg::Refresh(CObList& objects)
{
    if (!m_bInitialized || m_grid.GetSafeHwnd() == NULL || IsCurrent(objects))
        return;
    m_nFills++;
    BuildHeader();
    BuildColumns(objects);
    FillTable(objects);
    NoteShown(objects);
    m_pShown = &objects;
    m_pShownData = m_grid.GetParam()->GetData();
}

void CMeasureValueDlg::NoteShown(CObList& objects)
{
    m_shown = Shown(objects);
    m_nShownWrites = m_grid.m_nCellWrites;
}

BOOL CMeasureValueDlg::IsWrittenByOthers() const
{
    return m_nShownWrites != m_grid.m_nCellWrites;
}

CMeasureValueDlg::ShownData CMeasureValueDlg::Shown(CObList& objects)
{
    ShownData shown;
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObject = objects.GetNext(pos);
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(pObject))
            shown.push_back({pObject, pCurve->GetValues().GetCount()});
        else if (CProcessStateCurve* pBar = dynamic_cast<CProcessStateCurve*>(pObject))
            shown.push_back({pObject, pBar->GetValues().GetCount()});
    }
    return shown;
}

BOOL CMeasureValueDlg::IsCurrent(CObList& objects) const
{
    return m_pShown == &objects && m_pShownData == m_grid.GetParam()->GetData() && !IsWrittenByOthers() &&
           m_shown == Shown(objects);
}

BOOL CMeasureValueDlg::HasSameColumns(CObList& objects) const
{
    if (m_pShown != &objects || m_pShownData != m_grid.GetParam()->GetData() || IsWrittenByOthers())
        return FALSE;
    const ShownData shown = Shown(objects);
    return std::equal(shown.begin(), shown.end(), m_shown.begin(), m_shown.end(),
                      [](const ShownEntry& a, const ShownEntry& b) { return a.pObject == b.pObject; });
}

void CMeasureValueDlg::BuildHeader()
{
    CQuietGridWrite write(&m_grid);
    m_grid.SetRowCount(0, GX_NOREDRAW);
    m_grid.SetColCount(0, GX_NOREDRAW);
    m_grid.SetValueRange(CGXCellRange(0, 0), LoadText(IDS_TABLE_NUMBER));
    m_grid.InsertCols(1, 1, NULL, NULL, NULL, 0, GX_NOREDRAW);
    m_grid.SetValueRange(CGXCellRange(0, 1), LoadText(IDS_TABLE_TIME));
}

void CMeasureValueDlg::BuildColumns(CObList& objects)
{
    CQuietGridWrite write(&m_grid);
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos)))
        {
            ROWCOL nCol = m_grid.GetColCount() + 1;
            m_grid.SetColCount(nCol + 1, GX_NOREDRAW);
            m_grid.SetValueRange(CGXCellRange(0, nCol), pCurve->GetName());
            m_grid.SetValueRange(CGXCellRange(0, nCol + 1), LoadText(IDS_TABLE_SLOPE));
            m_grid.SetColWidth(nCol + 1, nCol + 1, kSlopeWidth, NULL, GX_NOREDRAW);
        }
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CProcessStateCurve* pBar = dynamic_cast<CProcessStateCurve*>(objects.GetNext(pos)))
        {
            ROWCOL nCol = m_grid.GetColCount() + 1;
            m_grid.SetColCount(nCol, GX_NOREDRAW);
            m_grid.SetValueRange(CGXCellRange(0, nCol), pBar->GetName());
            m_grid.SetColWidth(nCol, nCol, kStateWidth, NULL, GX_NOREDRAW);
        }
    // The table shows what was recorded: a cell not written yet (a shorter curve's rows, a bar's
    // state still to come) takes no typed or pasted text either, which would stand in the table
    // and its export in place of the value written there later. Set after the headings, which
    // the columns' style would otherwise refuse.
    const CGXStyle readOnly = CGXStyle().SetReadOnly(TRUE);
    m_grid.SetStyleRange(CGXCellRange().SetCols(1, m_grid.GetColCount()), &readOnly, gxOverride, 0, NULL,
                         GX_NOREDRAW);
}

COLORREF CMeasureValueDlg::GetRowColor(ROWCOL nRow)
{
    return (nRow % 2) != 0 ? kOddRow : kEvenRow;
}

// Writes cells of the table, each in one store with all it shows (value, row colour, read-only
// and, for a number, the fixed format), straight into the grid's data: a day's recording is
// close to a million cells, which four passes through the grid's style operations each took
// seconds to store. Done gives the cells written what a style change gives them: the caches
// freed, floated and merged cells invalidated, the redraw and the notices to other views of the
// same data, and the modified flag.
class CMeasureValueDlg::CCellWriter
{
  public:
    CCellWriter(CMeasureGrid& grid, UINT nFlags)
        : m_grid(grid), m_nFlags(nFlags), m_pData(grid.GetParam()->GetData()),
          m_pCompact(dynamic_cast<CGXCompactData*>(m_pData))
    {
        for (int i = 0; i < 2; i++)
        {
            m_number[i].SetInterior(GetRowColor((ROWCOL)i)).SetReadOnly(TRUE);
            m_number[i].SetFormat(kFixedFormat).SetPlaces(kPlaces).SetNumberValue(0);
            m_text[i].SetInterior(GetRowColor((ROWCOL)i)).SetReadOnly(TRUE);
        }
    }
    CCellWriter(const CCellWriter&) = delete;
    CCellWriter& operator=(const CCellWriter&) = delete;

    void Value(ROWCOL nRow, ROWCOL nCol, double dValue)
    {
        CGXStyle& style = m_number[nRow % 2];
        if (m_pCompact != NULL)
        {
            if (m_pCompact->StoreNumberRowCol(nRow, nCol, style, dValue))
                Written(nRow, nCol);
        }
        else
        {
            style.SetNumberValue(dValue);
            Store(nRow, nCol, style);
        }
    }
    void Text(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText)
    {
        CGXStyle style(m_text[nRow % 2]);
        style.SetValue(pszText);
        style.SetValueType(GX_VT_TEXT).SetValuePresent(TRUE);
        Store(nRow, nCol, style);
    }
    // A bar's state: its text is one of two, each cell style made once.
    void State(ROWCOL nRow, ROWCOL nCol, const CProcessStateValues& state)
    {
        const int nParity = (int)(nRow % 2), nOn = state.GetState() != 0 ? 1 : 0;
        CGXStyle*& pStyle = m_apState[nOn][nParity];
        if (pStyle == NULL)
        {
            m_states[nOn][nParity] = m_text[nParity];
            pStyle = &m_states[nOn][nParity];
            pStyle->SetValue(state.GetStateText());
            pStyle->SetValueType(GX_VT_TEXT).SetValuePresent(TRUE);
        }
        Store(nRow, nCol, *pStyle);
    }
    void Done()
    {
        if (!m_bWritten)
            return;
        m_bWritten = FALSE;
        const CGXCellRange range = m_written;
        m_grid.FreeObjectCache();
        m_grid.RecalcRange(range);
        ROWCOL nRow, nCol;
        if (m_grid.GetCurrentCell(nRow, nCol) && range.ContainsCell(nRow, nCol))
        {
            m_grid.m_bCurrentCellStyleValid = FALSE;
            m_grid.m_pCurrentCellControl = NULL;
        }
        m_grid.InvalidateFloatedCells(range);
        m_grid.InvalidateMergedCells(range);
        m_grid.UpdateStyleRange(range, NULL, gxOverride, 0, m_nFlags, TRUE);
        m_grid.SetModifiedFlag();
        m_grid.EndCopyModeOver(range);
    }

  private:
    void Store(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
    {
        if (m_pData != NULL && m_pData->StoreStyleRowCol(nRow, nCol, &style, gxOverride, 0))
            Written(nRow, nCol);
    }
    void Written(ROWCOL nRow, ROWCOL nCol)
    {
        const CGXCellRange cell(nRow, nCol);
        if (m_bWritten)
            m_written.Union(m_written, cell);
        else
            m_written = cell;
        m_bWritten = TRUE;
    }

    CMeasureGrid& m_grid;
    UINT m_nFlags; // the redraw of the cells written
    CGXData* m_pData;
    CGXCompactData* m_pCompact; // the grid's compact cells, when it keeps them so
    CGXStyle m_number[2];       // by row parity
    CGXStyle m_text[2];
    CGXStyle m_states[2][2]; // by state (off, on) and row parity, once made
    CGXStyle* m_apState[2][2] = {};
    CGXCellRange m_written; // what the cells written span
    BOOL m_bWritten = FALSE;
};

void CMeasureValueDlg::SetValueCell(ROWCOL nRow, ROWCOL nCol, double dValue)
{
    CCellWriter cells(m_grid, GX_UPDATENOW);
    cells.Value(nRow, nCol, dValue);
    cells.Done();
}

void CMeasureValueDlg::SetTextCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText)
{
    CCellWriter cells(m_grid, GX_UPDATENOW);
    cells.Text(nRow, nCol, pszText);
    cells.Done();
}

void CMeasureValueDlg::ShowRow(ROWCOL nRow)
{
    m_grid.ScrollCellInView(nRow, m_grid.GetLeftCol(), GX_UPDATENOW);
}

void CMeasureValueDlg::FillTable(CObList& objects)
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    // The rows follow the longest curve: a later curve may hold more samples than the first.
    const INT_PTR nRows = LongestCurve(objects);
    ROWCOL nLastRow = 0;
    {
        CQuietGridWrite write(&m_grid);
        if (nRows >= 0)
            m_grid.SetRowCount((ROWCOL)nRows, GX_UPDATENOW);
        CCellWriter cells(m_grid, GX_UPDATENOW);
        ROWCOL nCol = 1;
        ROWCOL nTimes = 0; // rows whose time is written
        for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        {
            CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos));
            if (pCurve == NULL)
                continue;
            ROWCOL nRow = 0;
            CObList& values = pCurve->GetValues();
            for (POSITION pos2 = values.GetHeadPosition(); pos2 != NULL;)
            {
                CMeasureValue* pValue = dynamic_cast<CMeasureValue*>(values.GetNext(pos2));
                if (pValue == NULL)
                    continue;
                nRow++;
                if (nRow > nTimes)
                {
                    cells.Value(nRow, 1, pValue->GetTime());
                    nTimes = nRow;
                }
                cells.Value(nRow, nCol + 1, TableValue(*pCurve, *pValue));
                cells.Value(nRow, nCol + 2, TableSlope(*pValue));
            }
            nLastRow = std::max(nLastRow, nRow);
            nCol += 2;
        }
        nCol++;
        for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        {
            CProcessStateCurve* pBar = dynamic_cast<CProcessStateCurve*>(objects.GetNext(pos));
            if (pBar == NULL)
                continue;
            ROWCOL nRow = 0;
            CObList& states = pBar->GetValues();
            for (POSITION pos2 = states.GetHeadPosition(); pos2 != NULL;)
                if (CProcessStateValues* pState = dynamic_cast<CProcessStateValues*>(states.GetNext(pos2)))
                    cells.State(++nRow, nCol, *pState);
            nLastRow = std::max(nLastRow, nRow);
            nCol++;
        }
        cells.Done();
    }
    ShowRow(nLastRow + 1);
}

void CMeasureValueDlg::UpdateTable(CObList& objects)
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    // Samples that came without an update (a recording's first ones arrive before its first
    // process state) would be missing from the table and its export for good: fill it anew.
    const INT_PTR nLongest = LongestCurve(objects);
    if (nLongest < 0)
        return;
    // Columns of other curves or bars than those shown: the table is built anew.
    if (!HasSameColumns(objects))
    {
        Refresh(objects);
        return;
    }
    if ((INT_PTR)m_grid.GetRowCount() + 1 < nLongest)
    {
        FillTable(objects);
        NoteShown(objects);
        return;
    }
    ROWCOL nRows = m_grid.GetRowCount();
    {
        CQuietGridWrite write(&m_grid);
        if ((INT_PTR)nRows < nLongest)
        {
            m_grid.InsertRows(nRows + 1, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
            nRows++;
        }
        // Each sample goes to its own row, as FillTable puts it: a bar that missed a sample (its
        // state came after two samples) fills its rows in order and leaves none empty.
        CCellWriter cells(m_grid, GX_UPDATENOW);
        ROWCOL nCol = 1;
        bool bFirst = true;
        for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        {
            CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos));
            if (pCurve == NULL)
                continue;
            WriteNewest<CMeasureValue>(pCurve->GetValues(), nCol + 1, nRows,
                                       [&](ROWCOL nRow, CMeasureValue& value) {
                                           if (bFirst)
                                               cells.Value(nRow, 1, value.GetTime());
                                           cells.Value(nRow, nCol + 1, TableValue(*pCurve, value));
                                           cells.Value(nRow, nCol + 2, TableSlope(value));
                                       });
            bFirst = false;
            nCol += 2;
        }
        nCol++;
        for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        {
            CProcessStateCurve* pBar = dynamic_cast<CProcessStateCurve*>(objects.GetNext(pos));
            if (pBar == NULL)
                continue;
            WriteNewest<CProcessStateValues>(pBar->GetValues(), nCol, nRows,
                                             [&](ROWCOL nRow, CProcessStateValues& state) {
                                                 cells.Text(nRow, nCol, state.GetStateText());
                                             });
            nCol++;
        }
        cells.Done();
    }
    NoteShown(objects);
    ShowRow(nRows + 1);
}

BOOL CMeasureValueDlg::HasValue(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    return m_grid.GetStyleRowCol(nRow, nCol, style, gxCopy, 0) && style.GetInclude(CGXStyle::ibValue);
}

template <class T, class Write>
void CMeasureValueDlg::WriteNewest(CObList& entries, ROWCOL nCheckCol, ROWCOL nRows, Write write)
{
    // Entry n belongs to row n; from the newest back to the first one the table already has.
    ROWCOL nRow = (ROWCOL)entries.GetCount();
    for (POSITION pos = entries.GetTailPosition(); pos != NULL && nRow >= 1; nRow--)
    {
        T* pEntry = dynamic_cast<T*>(entries.GetPrev(pos));
        if (pEntry == NULL)
            break;
        if (nRow > nRows)
            continue;
        if (HasValue(nRow, nCheckCol))
            break;
        write(nRow, *pEntry);
    }
}

BOOL CMeasureValueDlg::ExportToExcel()
{
    CFileDialog dlg(FALSE, ".xls", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Excel 97 Files (*.xls)|*.xls|All Files (*.*)|*.*||", this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The writer reports its own errors; a refused grid is no export.
    return m_grid.SaveExcelFile(dlg.GetPathName());
}
