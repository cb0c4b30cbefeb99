// The measured-value table of a running recording holds every sample of every curve and bar, cell
// for cell, both as it grows and after it is filled anew; a recording opened from its file is laid
// out and tabled once; switching between recordings fills no table again unless its data changed;
// the table goes on following its recording after the Datei menu was opened and closed with Esc.
#include "FirstStart.h"
#include "AppIds.h"
#include "ScreenInput.h"
#include "app/MeasureTableWnd.h"
#include "uilib/bars/MenuBar.h"
#include "uilib/bars/TBMenuBtn.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureGrid.h"
#include "station/record/MeasureValue.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ProcessStateValues.h"
#include <cmath>
#include <functional>
#include <sstream>

using namespace testing_support;

namespace
{
// What a cell must hold: a number, a text, or nothing.
struct ExpectedCell
{
    enum Kind
    {
        None,
        Number,
        Text
    } kind = None;
    double number = 0;
    CString text;
};

// The table the document's curves and bars make: the time and each curve's value and slope by
// sample, then each bar's state by entry.
std::vector<std::vector<ExpectedCell>> ExpectedTable(CIRControlDoc* pDoc, ROWCOL nRows, ROWCOL nCols)
{
    std::vector<std::vector<ExpectedCell>> table(nRows + 1, std::vector<ExpectedCell>(nCols + 1));
    CObList& objects = pDoc->GetObjects();
    ROWCOL nCol = 2;
    bool bTimes = false;
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos)))
        {
            ROWCOL nRow = 0;
            for (POSITION at = pCurve->GetValues().GetHeadPosition(); at != NULL;)
            {
                CMeasureValue* pValue = (CMeasureValue*)pCurve->GetValues().GetNext(at);
                if (++nRow > nRows || nCol + 1 > nCols)
                    break;
                if (!bTimes)
                    table[nRow][1] = {ExpectedCell::Number, (double)pValue->GetTime(), ""};
                table[nRow][nCol] = {ExpectedCell::Number,
                                     pCurve->IsScaled() ? pValue->GetValue() : pValue->GetScaledValue(), ""};
                table[nRow][nCol + 1] = {ExpectedCell::Number, pValue->GetSlope() * pValue->GetScale(), ""};
            }
            bTimes = true;
            nCol += 2;
        }
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CProcessStateCurve* pBar = dynamic_cast<CProcessStateCurve*>(objects.GetNext(pos)))
        {
            ROWCOL nRow = 0;
            for (POSITION at = pBar->GetValues().GetHeadPosition(); at != NULL;)
            {
                CProcessStateValues* pState = (CProcessStateValues*)pBar->GetValues().GetNext(at);
                if (++nRow > nRows || nCol > nCols)
                    break;
                table[nRow][nCol] = {ExpectedCell::Text, 0, pState->GetStateText()};
            }
            nCol++;
        }
    return table;
}

// Every cell of the grid against the document; the differences, one per line.
std::string Differences(CIRControlDoc* pDoc, CMeasureGrid& grid)
{
    const ROWCOL nRows = grid.GetRowCount(), nCols = grid.GetColCount();
    const auto expected = ExpectedTable(pDoc, nRows, nCols);
    std::ostringstream out;
    for (ROWCOL nRow = 1; nRow <= nRows; nRow++)
        for (ROWCOL nCol = 1; nCol <= nCols; nCol++)
        {
            const ExpectedCell& cell = expected[nRow][nCol];
            CGXStyle style;
            grid.ComposeStyleRowCol(nRow, nCol, &style);
            const CString value = style.GetInclude(CGXStyle::ibValue) ? style.GetValue() : CString();
            bool bSame = cell.kind == ExpectedCell::None ? value.IsEmpty()
                         : cell.kind == ExpectedCell::Text
                             ? value == cell.text
                             : !value.IsEmpty() && std::fabs(atof(value) - cell.number) < 1e-6;
            if (!bSame)
                out << "cell " << nRow << "," << nCol << ": \"" << (LPCTSTR)value << "\", expected "
                    << (cell.kind == ExpectedCell::None   ? std::string("nothing")
                        : cell.kind == ExpectedCell::Text ? std::string(cell.text)
                                                          : std::to_string(cell.number))
                    << "\n";
        }
    return out.str();
}

// The document saved to the path and opened again from there as a recording of its own, which
// is then the active one; NULL when it did not open.
CIRControlView* SaveAndOpen(CMainFrame* pFrame, CIRControlDoc* pDoc, const std::string& path)
{
    if (!pDoc->OnSaveDocument(path.c_str()))
        return NULL;
    pDoc->SetModifiedFlag(FALSE);
    if (GetIRControlApp()->OpenDocumentFile(path.c_str()) == NULL)
        return NULL;
    PumpMessages(100);
    CIRControlView* pOpened = ActiveRecording(pFrame);
    return pOpened != NULL && pOpened->GetDocument() != pDoc ? pOpened : NULL;
}
} // namespace

TEST_F(FirstStart, TheValueTableHoldsEverySampleAsItGrowsAndWhenFilledAnew)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRecording(); }, 3000));
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return grid.GetRowCount() >= 8; }, 20000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return !m_pView->IsRecording(); }, 3000));
    PumpAsTheApplication(1500);

    EXPECT_EQ("", Differences(m_pDoc, grid)) << "as it grew";
    // The same rows filled at once into an emptied table, as when the recording's data changed.
    CMeasureValueDlg* pTable = m_pDoc->GetMeasureValueDlg();
    pTable->BuildHeader();
    pTable->BuildColumns(m_pDoc->GetObjects());
    ASSERT_EQ(0u, grid.GetRowCount()) << "emptied";
    pTable->FillTable(m_pDoc->GetObjects());
    EXPECT_EQ("", Differences(m_pDoc, grid)) << "filled anew";
    EXPECT_GE(grid.GetRowCount(), 8u);
    m_pDoc->SetModifiedFlag(FALSE);
}

// A recording opened from its file places its labels and points on its pages once and fills its
// table once: a day's recording takes its time for each.
TEST_F(FirstStart, AnOpenedRecordingIsPlacedAndTabledOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    // 0-400 s, more than the first page's time base.
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder})
        for (int t = 0; t <= 400; t++)
            m_pDoc->GetCurve(nSlot)->AddValue(t + 1, t, 25.0 + t / 2.0, 1.0f, FALSE, m_pView);
    m_pDoc->SetSampleState(401, 400, FALSE);
    const std::string path = TempFolder() + "\\opened.hlv";
    CIRControlView* pOpened = SaveAndOpen(m_pFrame, m_pDoc, path);
    ASSERT_TRUE(pOpened != NULL);
    CIRControlDoc* pDoc = pOpened->GetDocument();
    ASSERT_TRUE(pDoc->IsLoadedFromFile());
    EXPECT_EQ(1, pOpened->GetPagePlacementCount());
    ASSERT_TRUE(pDoc->GetMeasureValueDlg() != NULL);
    EXPECT_EQ(1, pDoc->GetMeasureValueDlg()->GetFillCount());
    CMeasureGrid& grid = pDoc->GetMeasureValueDlg()->GetGrid();
    EXPECT_EQ(401u, grid.GetRowCount());
    EXPECT_EQ("", Differences(pDoc, grid));
    ::DeleteFileA(path.c_str());
}

namespace
{
// Samples from nFirst to nLast seconds on both solder curves and a state on every bar.
void AddSamples(CIRControlDoc* pDoc, CIRControlView* pView, int nFirst, int nLast)
{
    for (int t = nFirst; t <= nLast; t++)
    {
        for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder})
            pDoc->GetCurve(nSlot)->AddValue(t + 1, t, 30.0 + t / 3.0, 1.0f, FALSE, pView);
        for (int n = 0; n < CIRControlDoc::BarCount; n++)
            pDoc->GetBar(n)->AddValue(t + 1, t, (t + n) % 2, pView);
    }
    pDoc->SetSampleState(nLast + 1, nLast, FALSE);
}

// The other recording to the front, as Ctrl+F6 brings it.
CIRControlView* NextRecording(CMainFrame* pFrame)
{
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDINEXT, 0, 0);
    PumpMessages(50);
    return ActiveRecording(pFrame);
}
} // namespace

// Each document keeps its table while another is shown; a change of its data fills it anew once,
// when it comes to the front again.
TEST_F(FirstStart, SwitchingRecordingsFillsATableOnlyWhenItsDataChanged)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    AddSamples(m_pDoc, m_pView, 0, 120);
    const std::string path = TempFolder() + "\\switched.hlv";
    CIRControlView* pOpened = SaveAndOpen(m_pFrame, m_pDoc, path);
    ASSERT_TRUE(pOpened != NULL);
    CIRControlDoc* pFile = pOpened->GetDocument();
    ASSERT_TRUE(pFile->GetMeasureValueDlg() != NULL);
    // The live recording's table was made before its samples came: it is filled when shown.
    ASSERT_EQ(m_pView, NextRecording(m_pFrame));
    ASSERT_TRUE(m_pDoc->GetMeasureValueDlg() != NULL);
    CMeasureValueDlg* tables[] = {m_pDoc->GetMeasureValueDlg(), pFile->GetMeasureValueDlg()};
    CIRControlDoc* docs[] = {m_pDoc, pFile};
    const int nLiveFills = tables[0]->GetFillCount(), nFileFills = tables[1]->GetFillCount();

    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(NextRecording(m_pFrame) != NULL);
    EXPECT_EQ(nLiveFills, tables[0]->GetFillCount()) << "live recording, unchanged";
    EXPECT_EQ(nFileFills, tables[1]->GetFillCount()) << "file, unchanged";
    for (int n = 0; n < 2; n++)
    {
        EXPECT_EQ(121u, tables[n]->GetGrid().GetRowCount()) << n;
        EXPECT_EQ("", Differences(docs[n], tables[n]->GetGrid())) << n;
    }

    // Data changed while the other recording is in front: more samples, then none at all.
    const struct
    {
        const char* what;
        std::function<void(CIRControlDoc*, CIRControlView*)> change;
        ROWCOL nRows;
    } changes[] = {
        {"samples added",
         [](CIRControlDoc* pDoc, CIRControlView* pView) { AddSamples(pDoc, pView, 121, 150); }, 151},
        {"recording cleared",
         [](CIRControlDoc* pDoc, CIRControlView* pView) {
             // The clearing fills the table itself; the switch after it does not again.
             pDoc->ClearRecording(pView);
         },
         0},
    };
    for (const auto& c : changes)
        for (int n = 0; n < 2; n++)
        {
            SCOPED_TRACE(std::string(c.what) + (n == 0 ? ", live recording" : ", file"));
            CIRControlView* pShown = ActiveRecording(m_pFrame);
            CIRControlView* pOwn = n == 0 ? m_pView : pOpened;
            if (pShown == pOwn)
                pShown = NextRecording(m_pFrame);
            ASSERT_NE(pOwn, pShown);
            const int nFills = tables[n]->GetFillCount();
            c.change(docs[n], pOwn);
            ASSERT_EQ(pOwn, NextRecording(m_pFrame));
            EXPECT_EQ(nFills + 1, tables[n]->GetFillCount());
            EXPECT_EQ(c.nRows, tables[n]->GetGrid().GetRowCount());
            EXPECT_EQ("", Differences(docs[n], tables[n]->GetGrid()));
            // And not again at the next switches.
            ASSERT_NE(pOwn, NextRecording(m_pFrame));
            ASSERT_EQ(pOwn, NextRecording(m_pFrame));
            EXPECT_EQ(nFills + 1, tables[n]->GetFillCount());
        }
    m_pDoc->SetModifiedFlag(FALSE);
    pFile->SetModifiedFlag(FALSE);
    ::DeleteFileA(path.c_str());
}

namespace
{
// Closes the next popup menu of this thread with Escape once it has stood open for the time
// given, as a user who looked into it and changed their mind; its loop dispatches the timer.
class EscapeFromMenu
{
  public:
    explicit EscapeFromMenu(DWORD msOpen) : m_msOpen(msOpen)
    {
        Current() = this;
        m_nTimer = ::SetTimer(NULL, 0, 50, Tick);
    }
    ~EscapeFromMenu()
    {
        ::KillTimer(NULL, m_nTimer);
        Current() = NULL;
    }
    EscapeFromMenu(const EscapeFromMenu&) = delete;
    EscapeFromMenu& operator=(const EscapeFromMenu&) = delete;
    bool bOpened = false;
    bool bEscaped = false;

  private:
    static EscapeFromMenu*& Current()
    {
        static EscapeFromMenu* s_p = NULL;
        return s_p;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        EscapeFromMenu* pThis = Current();
        if (pThis == NULL || pThis->bEscaped || FindThreadWindow("#32768") == NULL)
            return;
        if (!pThis->bOpened)
        {
            pThis->bOpened = true;
            pThis->m_openedAt = NowMs();
        }
        if (NowMs() - pThis->m_openedAt < pThis->m_msOpen)
            return;
        pThis->bEscaped = true;
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = VK_ESCAPE;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, in, sizeof(INPUT));
    }
    DWORD m_msOpen;
    UINT_PTR m_nTimer = 0;
    ULONGLONG m_openedAt = 0;
};

// The screen point of the menu bar's button whose text holds the part; none: (-1, -1).
POINT MenuButton(SECMenuBar* pBar, const char* part)
{
    for (int i = 0; i < pBar->GetBtnCount(); i++)
    {
        SECStdBtn* pBtn = pBar->GetButton(i);
        if (pBtn->m_nType != SECStdBtn::BtnMenu || static_cast<SECTBMenuBtn*>(pBtn)->m_strText.Find(part) < 0)
            continue;
        CRect rect;
        pBar->GetItemRect(i, &rect);
        pBar->ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    return POINT{-1, -1};
}
} // namespace

// The Datei menu opened with a click while the recording runs, left open for a few samples and
// closed with Esc (once, and a second time for the menu bar): the table takes every sample since,
// cell for cell, and shows the newest row.
TEST_F(FirstStart, TheValueTableFollowsTheRecordingAfterTheDateiMenuWasClosedWithEsc)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRecording(); }, 3000));
    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabMeasureValues);
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return grid.GetRowCount() >= 3; }, 20000));
    SECMenuBar* pMenuBar = m_pFrame->GetMenuBar();
    ASSERT_TRUE(pMenuBar != NULL);
    const POINT datei = MenuButton(pMenuBar, "Datei");
    ASSERT_GE(datei.x, 0);
    for (int nEscapes : {1, 2})
    {
        SCOPED_TRACE(nEscapes);
        const int nSamplesBefore = m_pDoc->GetSampleCount();
        {
            EscapeFromMenu escape(2500);
            ClickAt(datei);
            ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return escape.bEscaped; }, 10000));
            PumpAsTheApplication(100);
            EXPECT_EQ(NULL, FindThreadWindow("#32768")) << "the menu closed";
        }
        if (nEscapes == 2)
            SendKey(VK_ESCAPE);
        EXPECT_GE(m_pDoc->GetSampleCount(), nSamplesBefore + 2) << "samples while the menu was open";
        const int nSamples = m_pDoc->GetSampleCount();
        ASSERT_TRUE(
            PumpAsTheApplicationUntil([&] { return m_pDoc->GetSampleCount() >= nSamples + 3; }, 10000));
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return !m_pDoc->AreSamplesPending(); }, 3000));
        PumpAsTheApplication(200);
        EXPECT_EQ("", Differences(m_pDoc, grid));
        EXPECT_GE(grid.GetBottomVisibleRow(), grid.GetRowCount()) << "the newest row in sight";
        POINT newest = grid.CalcCellRect(grid.GetRowCount(), 1).CenterPoint();
        grid.ClientToScreen(&newest);
        EXPECT_EQ(grid.m_hWnd, ::WindowFromPoint(newest)) << "the newest row on the screen";
    }
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    PumpAsTheApplication(500);
    m_pDoc->SetModifiedFlag(FALSE);
}
