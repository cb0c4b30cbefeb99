// The recording's table dialogs in the program's own table bar: the active recording's user mask
// and measured-value table are tabs 1 and 2, F9 brings the user mask forward, and the table is
// headed by the recording's visible curves (with their slopes) and its six bars.
#include "FileDialogScript.h"
#include "FirstStart.h"
#include "ScrollBarInput.h"
#include "app/MeasureTableWnd.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterSetDlg.h"
#include "ScreenInput.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValue.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ProcessStateCurve.h"
#include "AppIds.h"
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

using namespace testing_support;

namespace
{
void TypeKey(WORD vk)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

CWnd* TabWindow(SEC3DTabWnd& tabs, int nIndex)
{
    LPCTSTR label = NULL;
    BOOL bSelected = FALSE;
    CWnd* pWnd = NULL;
    DWORD dw1 = 0, dw2 = 0;
    return tabs.GetTabInfo(nIndex, label, bSelected, pWnd, dw1, dw2) ? pWnd : NULL;
}
} // namespace

TEST_F(FirstStart, RecordingShowsItsUserMaskAndTable)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    ASSERT_EQ(3, tabs.GetTabCount());
    EXPECT_EQ(m_pDoc->GetParameterDlg(), TabWindow(tabs, CMeasureTableWnd::TabUserMask));
    EXPECT_EQ(m_pDoc->GetMeasureValueDlg(), TabWindow(tabs, CMeasureTableWnd::TabMeasureValues));

    // The table's headings: time, each visible curve with its slope, the six bars.
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    std::vector<CString> expected = {"Nr.", "Zeit/s"};
    CObList& objects = m_pDoc->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos)))
        {
            expected.push_back(pCurve->GetName());
            expected.push_back("dT/dt");
        }
    ASSERT_GE(expected.size(), 4u) << "a visible curve at least";
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
        expected.push_back(m_pDoc->GetBar(n)->GetName());
    ASSERT_EQ(expected.size() - 1, grid.GetColCount());
    for (ROWCOL nCol = 0; nCol < expected.size(); nCol++)
        EXPECT_STREQ(expected[nCol], grid.GetComposedValueText(0, nCol)) << nCol;

    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    tabs.ActivateTab(CMeasureTableWnd::TabProfiles);
    m_pFrame->SetForegroundWindow();
    m_pView->SetFocus();
    PumpAsTheApplication(100);
    TypeKey(VK_F9);
    EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRecording(); }, 3000));
    EXPECT_EQ(m_pDoc->GetParameterDlg(), tabs.GetActiveWnd()) << "recording shows the user mask";
    EXPECT_TRUE(m_pDoc->GetParameterDlg()->IsWindowVisible());
    EXPECT_FALSE(m_pDoc->GetTestDate().IsEmpty());
    CString date;
    m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_DATE)->GetWindowText(date);
    EXPECT_STREQ(m_pDoc->GetTestDate(), date);
    TypeKey(VK_F9);
    EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return !m_pView->IsRecording(); }, 3000));
}

// Ctrl+O, Ctrl+N, Ctrl+F6 and Ctrl+F4 pressed with the focus in each dialog of the table bar reach
// the frame: the open dialog comes, a second recording opens, the first comes to the front and
// goes back, and the second closes again. Ctrl+Shift+N and Ctrl+Shift+S run nothing.
TEST_F(FirstStart, FrameShortcutsReachTheFrameFromTheTableBar)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    // The tab's dialog in front, and the control of it that takes the keys.
    auto focusable = [&](int nTab) -> CWnd* {
        tabs.ActivateTab(nTab);
        PumpAsTheApplication(100);
        CWnd* pDialog = TabWindow(tabs, nTab);
        if (pDialog == NULL)
            return NULL;
        return nTab == CMeasureTableWnd::TabUserMask        ? pDialog->GetDlgItem(IDC_MASK_BOARD)
               : nTab == CMeasureTableWnd::TabMeasureValues ? (CWnd*)&((CMeasureValueDlg*)pDialog)->GetGrid()
                                                            : (CWnd*)((CParameterSetDlg*)pDialog)->GetGrid();
    };
    for (int nTab :
         {CMeasureTableWnd::TabUserMask, CMeasureTableWnd::TabMeasureValues, CMeasureTableWnd::TabProfiles})
    {
        SCOPED_TRACE(testing::Message() << "tab " << nTab);
        CWnd* pFocus = focusable(nTab);
        ASSERT_TRUE(pFocus != NULL);
        m_pFrame->SetForegroundWindow();
        pFocus->SetFocus();
        PumpAsTheApplication(100);
        ASSERT_EQ(pFocus->m_hWnd, ::GetFocus());
        // With Shift held as well the keys are no frame command: nothing opens or saves.
        for (WORD vk : {(WORD)'N', (WORD)'S'})
        {
            SCOPED_TRACE(testing::Message() << "Ctrl+Shift+" << (char)vk);
            CIRControlView* pShown = ActiveRecording(m_pFrame);
            FileDialogScript answer({{FileDialogScript::Step::typed, TempFolder() + "\\shifted.hlv"}});
            QueueKeys({{VK_CONTROL, true},
                       {VK_SHIFT, true},
                       {vk, true},
                       {vk, false},
                       {VK_SHIFT, false},
                       {VK_CONTROL, false}});
            PumpAsTheApplication(800);
            EXPECT_FALSE(answer.Seen()) << "a file dialog came";
            EXPECT_EQ(pShown, ActiveRecording(m_pFrame));
            EXPECT_EQ(pFocus->m_hWnd, ::GetFocus());
        }
        {
            FileDialogScript answer({{FileDialogScript::Step::cancel, ""}});
            QueueKeyWith(VK_CONTROL, 'O');
            EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return answer.Seen(); }, 5000));
        }
        PumpAsTheApplication(100);
        pFocus->SetFocus();
        CIRControlView* pBefore = ActiveRecording(m_pFrame);
        MessageBoxes boxes;
        boxes.Expect(IDOK, "keine weitere Schnittstelle");
        QueueKeyWith(VK_CONTROL, 'N');
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ActiveRecording(m_pFrame) != pBefore; }, 5000));
        pFocus = focusable(nTab);
        ASSERT_TRUE(pFocus != NULL);
        m_pFrame->SetForegroundWindow();
        pFocus->SetFocus();
        PumpAsTheApplication(100);
        ASSERT_EQ(pFocus->m_hWnd, ::GetFocus());
        // Ctrl+F6 goes to the other recording and back, leaving both open.
        CIRControlView* pNew = ActiveRecording(m_pFrame);
        for (CIRControlView* pFront : {pBefore, pNew})
        {
            SCOPED_TRACE(pFront == pBefore ? "Ctrl+F6" : "Ctrl+F6 again");
            QueueKeyWith(VK_CONTROL, VK_F6);
            EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return ActiveRecording(m_pFrame) == pFront; }, 5000))
                << "Ctrl+F6 brought the other recording to the front";
            pFocus = focusable(nTab);
            ASSERT_TRUE(pFocus != NULL);
            m_pFrame->SetForegroundWindow();
            pFocus->SetFocus();
            PumpAsTheApplication(100);
            ASSERT_EQ(pFocus->m_hWnd, ::GetFocus());
        }
        QueueKeyWith(VK_CONTROL, VK_F4);
        EXPECT_TRUE(PumpAsTheApplicationUntil([&] { return ActiveRecording(m_pFrame) == pBefore; }, 5000))
            << "Ctrl+F4 closed the new recording";
    }
}

// Typing in the user mask, then clicking the page: the page takes the keyboard, the mask keeps
// what was typed before the click.
TEST_F(FirstStart, AClickOnThePageTakesTheKeyboardFromTheUserMask)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    tabs.ActivateTab(CMeasureTableWnd::TabUserMask);
    PumpAsTheApplication(100);
    CWnd* pBoard = m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_BOARD);
    ASSERT_TRUE(pBoard != NULL);
    m_pFrame->SetForegroundWindow();
    pBoard->SetFocus();
    pBoard->SetWindowText("");
    PumpAsTheApplication(100);
    QueueKeys({{'A', true}, {'A', false}, {'B', true}, {'B', false}});
    PumpAsTheApplication(200);
    CString text;
    pBoard->GetWindowText(text);
    ASSERT_STREQ("ab", text);
    for (int i = 0; i < 2; i++)
    {
        PumpAsTheApplication(::GetDoubleClickTime() + 50);
        ClickAt(CentreOf(m_pView->m_hWnd));
        PumpAsTheApplication(200);
        EXPECT_EQ(m_pView->m_hWnd, ::GetFocus()) << "click " << i + 1;
    }
    QueueKeys({{'Z', true}, {'Z', false}, {'Z', true}, {'Z', false}});
    PumpAsTheApplication(200);
    pBoard->GetWindowText(text);
    EXPECT_STREQ("ab", text);
}

namespace
{
// The headings the value table has for a recording: time, each visible curve with its slope,
// the six bars.
std::vector<CString> ExpectedHeadings(CIRControlDoc* pDoc)
{
    std::vector<CString> expected = {"Nr.", "Zeit/s"};
    CObList& objects = pDoc->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos != NULL;)
        if (CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(objects.GetNext(pos)))
        {
            expected.push_back(pCurve->GetName());
            expected.push_back("dT/dt");
        }
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
        expected.push_back(pDoc->GetBar(n)->GetName());
    return expected;
}

// A cell as a workbook holds it: "n" and the number or "t" and the text, the number format
// and the fill colour, as read_workbook.py writes it.
struct SheetCell
{
    std::string kind, value, format, fill;
};
typedef std::map<std::pair<int, int>, SheetCell> Sheet;

// What xlrd reads from the workbook; the sheet count comes back as well.
Sheet ReadWorkbook(const std::string& path, int& nSheets)
{
    const std::string out = TempFolder() + "\\workbook.txt";
    ::DeleteFileA(out.c_str());
    const std::string script = std::string("/usr/bin/python3 ") + APP_TEST_SOURCE_DIR + "/read_workbook.py " +
                               UnixPath(path) + " " + UnixPath(out);
    EXPECT_TRUE(RunUnix(script, TempFolder() + "\\done.txt", 60000));
    Sheet sheet;
    nSheets = 0;
    std::istringstream lines(ReadFile(out));
    std::string line;
    while (std::getline(lines, line))
    {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');)
            f.push_back(field);
        if (f.size() == 2 && f[0] == "sheets")
            nSheets = atoi(f[1].c_str());
        else if (f.size() == 6)
            sheet[{atoi(f[0].c_str()), atoi(f[1].c_str())}] = {f[2], f[3], f[4], f[5]};
    }
    return sheet;
}

std::string Fill(COLORREF colour)
{
    char text[8];
    snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// Counts the key-downs that reach a window's own procedure.
struct KeysReaching
{
    explicit KeysReaching(HWND hWnd) : m_hWnd(hWnd)
    {
        Current() = this;
        m_pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)Proc);
    }
    ~KeysReaching()
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnOld);
        Current() = NULL;
    }
    std::map<WPARAM, int> m_downs;

  private:
    static KeysReaching*& Current()
    {
        static KeysReaching* s_p = NULL;
        return s_p;
    }
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        KeysReaching* pThis = Current();
        if (message == WM_KEYDOWN)
            pThis->m_downs[wParam]++;
        return ::CallWindowProcA(pThis->m_pfnOld, hWnd, message, wParam, lParam);
    }
    HWND m_hWnd;
    WNDPROC m_pfnOld;
};
} // namespace

// Ten seconds into the simulated process the recording's value table holds its samples under
// the recording's headings in white and cyan rows; the export command writes them into a
// workbook that xlrd reads back cell for cell; F5 inside the table reaches the frame, a letter
// stays in the grid.
TEST_F(FirstStart, ValueTableOfARunningProcessAndItsWorkbook)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return m_pView->IsRecording(); }, 3000));
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    const ULONGLONG start = NowMs();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return grid.GetRowCount() >= 11; }, 20000));
    EXPECT_GE(NowMs() - start + 1500, 10000u) << "a sample a second";
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    tabs.ActivateTab(CMeasureTableWnd::TabMeasureValues);
    PumpAsTheApplication(200);
    EXPECT_EQ(m_pDoc->GetMeasureValueDlg(), tabs.GetActiveWnd());

    const std::vector<CString> headings = ExpectedHeadings(m_pDoc);
    ASSERT_EQ(headings.size() - 1, grid.GetColCount());
    for (ROWCOL nCol = 0; nCol < headings.size(); nCol++)
        EXPECT_STREQ(headings[nCol], grid.GetComposedValueText(0, nCol)) << nCol;
    CMeasureCurve* pFirst = NULL;
    for (POSITION pos = m_pDoc->GetObjects().GetHeadPosition(); pos != NULL && pFirst == NULL;)
        pFirst = dynamic_cast<CMeasureCurve*>(m_pDoc->GetObjects().GetNext(pos));
    ASSERT_TRUE(pFirst != NULL);
    for (ROWCOL nRow = 1; nRow <= 11; nRow++)
    {
        SCOPED_TRACE(testing::Message() << "row " << nRow);
        // A row for each of the first curve's samples, the recording's first ones included.
        CMeasureValue* pSample = dynamic_cast<CMeasureValue*>(
            pFirst->GetValues().GetAt(pFirst->GetValues().FindIndex((INT_PTR)nRow - 1)));
        ASSERT_TRUE(pSample != NULL);
        EXPECT_EQ(pSample->GetTime(), atoi(grid.GetComposedValueText(nRow, 1)));
        EXPECT_NEAR(pFirst->IsScaled() ? pSample->GetValue() : pSample->GetScaledValue(),
                    atof(grid.GetComposedValueText(nRow, 2)), 1e-6);
        // Every filled cell in its row's colour (a bar whose state came after two samples has
        // one entry less, and its newest row stays empty).
        for (ROWCOL nCol = 1; nCol <= grid.GetColCount(); nCol++)
        {
            CGXStyle style;
            grid.ComposeStyleRowCol(nRow, nCol, &style);
            if (nCol > 3 && !style.GetInclude(CGXStyle::ibValue))
                continue;
            EXPECT_EQ(nRow % 2 ? RGB(255, 255, 255) : RGB(0, 255, 255), style.GetInterior().GetBackColor())
                << "column " << nCol;
        }
    }
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return !m_pView->IsRecording(); }, 3000));
    PumpAsTheApplication(300);

    // The export: Cancel writes nothing, a typed path gets the table.
    const std::string cancelled = TempFolder() + "\\Abgebrochen.xls";
    {
        FileDialogScript answer({{FileDialogScript::Step::cancel, ""}});
        m_pFrame->SendMessage(WM_COMMAND, ID_EXPORT_TABLE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(cancelled.c_str()));
    const std::string path = TempFolder() + "\\Messwerte.xls";
    ::DeleteFileA(path.c_str());
    {
        FileDialogScript answer({{FileDialogScript::Step::typed, path}});
        m_pFrame->SendMessage(WM_COMMAND, ID_EXPORT_TABLE);
        EXPECT_TRUE(answer.typed);
    }
    int nSheets = 0;
    const Sheet sheet = ReadWorkbook(path, nSheets);
    EXPECT_EQ(1, nSheets);
    size_t nCells = 0;
    for (ROWCOL nRow = 1; nRow <= grid.GetRowCount(); nRow++)
        for (ROWCOL nCol = 1; nCol <= grid.GetColCount(); nCol++)
        {
            CGXStyle style;
            grid.ComposeStyleRowCol(nRow, nCol, &style);
            if (!style.GetInclude(CGXStyle::ibValue) || style.GetValue().IsEmpty())
                continue;
            nCells++;
            SCOPED_TRACE(testing::Message() << "cell " << nRow << "," << nCol);
            auto it = sheet.find({(int)nRow - 1, (int)nCol - 1});
            ASSERT_TRUE(it != sheet.end());
            const SheetCell& cell = it->second;
            if (style.GetValueType() == GX_VT_NUMBER)
            {
                EXPECT_EQ("n", cell.kind);
                EXPECT_NEAR(atof(style.GetValue()), atof(cell.value.c_str()), 1e-9);
                EXPECT_EQ("0.00", cell.format);
            }
            else
            {
                EXPECT_EQ("t", cell.kind);
                EXPECT_EQ(std::string(style.GetValue()), cell.value);
                EXPECT_TRUE(cell.value == " EIN " || cell.value == " AUS") << cell.value;
            }
            EXPECT_EQ(Fill(style.GetInterior().GetBackColor()), cell.fill);
        }
    EXPECT_GE(nCells, 11u * 3) << "time, value and slope of the first curve at least";
    EXPECT_EQ(nCells, sheet.size()) << "nothing else in the sheet";

    // Keys inside the value grid: a letter stays there, F5 goes to the frame and hides the bars.
    CPoint pt = grid.CalcCellRect(2, 2).CenterPoint();
    grid.ClientToScreen(&pt);
    MoveMouseTo(pt);
    SendLeftButton(true);
    SendLeftButton(false);
    PumpAsTheApplication(100);
    ASSERT_EQ(grid.m_hWnd, ::GetFocus());
    KeysReaching keys(grid.m_hWnd);
    for (WORD vk : {(WORD)'A', (WORD)VK_F5})
    {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, in, sizeof(INPUT));
        PumpAsTheApplication(200);
    }
    EXPECT_EQ(1, keys.m_downs['A']);
    EXPECT_EQ(0, keys.m_downs[VK_F5]);
    EXPECT_FALSE(m_pFrame->GetMeasureTableWnd().IsWindowVisible());
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_HIDE_ALL);
    EXPECT_TRUE(m_pFrame->GetMeasureTableWnd().IsWindowVisible());
    m_pDoc->SetModifiedFlag(FALSE);
}

// A recording that shows all three curves the view appends samples to: each curve gets its value
// and slope columns, filled for every sample.
TEST_F(FirstStart, ValueTableHasTwoColumnsForEveryCurve)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    // As the display settings sheet applies its curves page.
    m_pDoc->DetachCurves(m_pView);
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater})
        m_pDoc->GetCurve(nSlot)->SetVisible(TRUE);
    m_pDoc->LayoutCurves(m_pView);
    m_pDoc->UpdateMeasureValues(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return grid.GetRowCount() >= 4; }, 20000));
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return !m_pView->IsRecording(); }, 3000));

    const std::vector<CString> headings = ExpectedHeadings(m_pDoc);
    ASSERT_EQ(2u + 3 * 2 + CIRControlDoc::BarCount, headings.size());
    ASSERT_EQ(headings.size() - 1, grid.GetColCount());
    for (ROWCOL nCol = 0; nCol < headings.size(); nCol++)
        EXPECT_STREQ(headings[nCol], grid.GetComposedValueText(0, nCol)) << nCol;
    ROWCOL nCol = 2;
    for (POSITION pos = m_pDoc->GetObjects().GetHeadPosition(); pos != NULL;)
    {
        CMeasureCurve* pCurve = dynamic_cast<CMeasureCurve*>(m_pDoc->GetObjects().GetNext(pos));
        if (pCurve == NULL)
            continue;
        SCOPED_TRACE((LPCSTR)pCurve->GetName());
        CObList& values = pCurve->GetValues();
        ASSERT_GE(values.GetCount(), 4);
        ROWCOL nRow = 1;
        for (POSITION at = values.GetHeadPosition(); at != NULL; nRow++)
        {
            CMeasureValue* pSample = dynamic_cast<CMeasureValue*>(values.GetNext(at));
            ASSERT_TRUE(pSample != NULL);
            EXPECT_NEAR(pCurve->IsScaled() ? pSample->GetValue() : pSample->GetScaledValue(),
                        atof(grid.GetComposedValueText(nRow, nCol)), 0.005)
                << "row " << nRow;
            EXPECT_NEAR(pSample->GetSlope() * pSample->GetScale(),
                        atof(grid.GetComposedValueText(nRow, nCol + 1)), 0.005)
                << "row " << nRow;
        }
        nCol += 2;
    }
    EXPECT_EQ(8u, nCol) << "three curves";
    m_pDoc->SetModifiedFlag(FALSE);
}

namespace
{
// What the table bar shows: the windows of its user-mask and value-table tabs (none when a tab
// is missing) and the operator text of the user mask shown.
struct BarTabs
{
    CWnd* pMask = NULL;
    CWnd* pTable = NULL;
    CString operatorText;
};

BarTabs ShownTabs(CMainFrame* pFrame)
{
    SEC3DTabWnd& tabs = pFrame->GetMeasureTableWnd().GetTabWnd();
    BarTabs shown;
    if (tabs.GetTabCount() != 3)
        return shown;
    shown.pMask = TabWindow(tabs, CMeasureTableWnd::TabUserMask);
    shown.pTable = TabWindow(tabs, CMeasureTableWnd::TabMeasureValues);
    if (shown.pMask != NULL)
        shown.pMask->GetDlgItem(IDC_MASK_OPERATOR)->GetWindowText(shown.operatorText);
    return shown;
}
} // namespace

// Two recordings, the live one and one opened from its file: the bar holds the user mask and
// table of whichever is active, typing into the mask goes into that recording, and closing the
// other one (active or not) or choosing a vanished file from the recent list leaves the active
// recording's tabs in place.
TEST_F(FirstStart, TheTableBarFollowsTheActiveRecording)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    CIRControlDoc* pLive = m_pDoc;
    CMDIChildWnd* pLiveFrame = m_pFrame->MDIGetActive();
    const std::string path = TempFolder() + "\\other.hlv";
    pLive->SetOperatorName("Datei");
    ASSERT_TRUE(pLive->OnSaveDocument(path.c_str()));
    pLive->SetOperatorName("Live");
    pLive->FillParameterDlgInfo();
    pLive->SetModifiedFlag(FALSE);

    CIRControlDoc* pFile = NULL;
    CMDIChildWnd* pFileFrame = NULL;
    auto openFile = [&] {
        pFile = dynamic_cast<CIRControlDoc*>(GetIRControlApp()->OpenDocumentFile(path.c_str()));
        ASSERT_TRUE(pFile != NULL);
        PumpAsTheApplication(100);
        pFileFrame = m_pFrame->MDIGetActive();
        ASSERT_NE(pLiveFrame, pFileFrame);
    };
    auto activate = [&](CMDIChildWnd* pChild) {
        m_pFrame->MDIActivate(pChild);
        PumpAsTheApplication(100);
        ASSERT_EQ(pChild, m_pFrame->MDIGetActive());
    };
    auto expectTabsOf = [&](CIRControlDoc* pDoc, const char* operatorText) {
        BarTabs shown = ShownTabs(m_pFrame);
        EXPECT_EQ(pDoc->GetParameterDlg(), shown.pMask);
        EXPECT_EQ(pDoc->GetMeasureValueDlg(), shown.pTable);
        EXPECT_STREQ(operatorText, shown.operatorText);
    };

    ASSERT_NO_FATAL_FAILURE(openFile());
    {
        SCOPED_TRACE("the file opened");
        expectTabsOf(pFile, "Datei");
    }
    ASSERT_NO_FATAL_FAILURE(activate(pLiveFrame));
    {
        SCOPED_TRACE("back to the live recording");
        expectTabsOf(pLive, "Live");
        EXPECT_FALSE(pFile->GetParameterDlg()->IsWindowVisible());
    }
    // The operator types into the mask the bar shows.
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    tabs.ActivateTab(CMeasureTableWnd::TabUserMask);
    m_pFrame->SetForegroundWindow();
    CWnd* pEdit = pLive->GetParameterDlg()->GetDlgItem(IDC_MASK_OPERATOR);
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 4, 4);
    PumpAsTheApplication(100);
    TypeKey('X');
    PumpAsTheApplication(100);
    EXPECT_STREQ("Livex", pLive->GetOperator());
    EXPECT_STREQ("Datei", pFile->GetOperator());

    ASSERT_NO_FATAL_FAILURE(activate(pFileFrame));
    {
        SCOPED_TRACE("the file again");
        expectTabsOf(pFile, "Datei");
    }
    // Closing the active file: the live recording comes forward with its tabs.
    pFileFrame->SendMessage(WM_CLOSE);
    PumpAsTheApplication(200);
    ASSERT_EQ(pLiveFrame, m_pFrame->MDIGetActive());
    {
        SCOPED_TRACE("the file closed while active");
        expectTabsOf(pLive, "Livex");
    }
    // Closing the file while the live recording is active.
    ASSERT_NO_FATAL_FAILURE(openFile());
    ASSERT_NO_FATAL_FAILURE(activate(pLiveFrame));
    pFileFrame->SendMessage(WM_CLOSE);
    PumpAsTheApplication(200);
    ASSERT_EQ(pLiveFrame, m_pFrame->MDIGetActive());
    {
        SCOPED_TRACE("the file closed while inactive");
        expectTabsOf(pLive, "Livex");
    }
    // The file gone, its entry in the recent list fails.
    ASSERT_TRUE(::DeleteFileA(path.c_str()));
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK);
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        PumpAsTheApplication(200);
        EXPECT_EQ(0u, boxes.Pending()) << "the file could not be opened";
    }
    ASSERT_EQ(pLiveFrame, m_pFrame->MDIGetActive());
    SCOPED_TRACE("a vanished recent file");
    expectTabsOf(pLive, "Livex");
    pLive->SetModifiedFlag(FALSE);
}

// An operator name typed into an opened recording's user mask is the recording's: closing it asks
// to save, and the file saved holds the name.
TEST_F(FirstStart, TypingIntoTheUserMaskAsksToSave)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    const std::string path = TempFolder() + "\\named.hlv";
    m_pDoc->SetOperatorName("");
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path.c_str()));
    CIRControlDoc* pFile = dynamic_cast<CIRControlDoc*>(GetIRControlApp()->OpenDocumentFile(path.c_str()));
    ASSERT_TRUE(pFile != NULL);
    PumpAsTheApplication(100);
    CMDIChildWnd* pFileFrame = m_pFrame->MDIGetActive();
    ASSERT_EQ(pFile, pFileFrame->GetActiveDocument());
    ASSERT_FALSE(pFile->IsModified());

    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabUserMask);
    m_pFrame->SetForegroundWindow();
    // The keys go to the operator's field only once it holds the focus, however the program came
    // to the front.
    CWnd* pOperator = pFile->GetParameterDlg()->GetDlgItem(IDC_MASK_OPERATOR);
    pOperator->SetFocus();
    ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ::GetFocus() == pOperator->GetSafeHwnd(); }, 3000));
    for (WORD vk : {'M', 'U'})
        TypeKey(vk);
    PumpAsTheApplication(100);
    {
        MessageBoxes boxes;
        boxes.Expect(IDYES, "gespeichert werden");
        pFileFrame->SendMessage(WM_CLOSE);
        PumpAsTheApplication(200);
        EXPECT_EQ(0u, boxes.Pending()) << "closing asks to save";
    }
    CIRControlDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_STREQ("mu", reopened.GetOperator());
    ::DeleteFileA(path.c_str());
}

using namespace scroll_bar_input;

// A long value table (649 rows): the scroll bar's thumb stands at the top of its bar after
// Ctrl+Home and at the bottom after Ctrl+End, and the thumb dragged to the middle of the bar takes
// the table to its middle rows.
TEST_F(FirstStart, ValueTableThumbFollowsAndDrags)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    const int kRows = 649;
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder})
        for (int t = 0; t < kRows; t++)
            m_pDoc->GetCurve(nSlot)->AddValue(t + 1, t, 25.0 + 0.2 * t, 1.0f, FALSE, m_pView);
    m_pDoc->SetSampleState(kRows, kRows - 1, FALSE);
    m_pDoc->UpdateMeasureValues(FALSE);
    SEC3DTabWnd& tabs = m_pFrame->GetMeasureTableWnd().GetTabWnd();
    tabs.ActivateTab(CMeasureTableWnd::TabMeasureValues);
    CMeasureGrid& grid = m_pDoc->GetMeasureValueDlg()->GetGrid();
    ASSERT_EQ((ROWCOL)kRows, grid.GetRowCount());
    m_pFrame->SetForegroundWindow();
    grid.SetFocus();
    PumpAsTheApplication(200);
    auto pressWithCtrl = [](WORD vk) {
        INPUT keys[4] = {};
        for (INPUT& in : keys)
            in.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
        keys[1].ki.wVk = keys[2].ki.wVk = vk;
        keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(4, keys, sizeof(INPUT));
        PumpAsTheApplication(300);
    };
    const int nArrow = ::GetSystemMetrics(SM_CYVSCROLL);
    pressWithCtrl(VK_HOME);
    ASSERT_EQ(1u, grid.GetTopRow());
    const VerticalBar atTop = VerticalBarOf(grid.m_hWnd);
    ASSERT_GT(atTop.bar.Height(), 4 * nArrow);
    ASSERT_GT(atTop.nThumbBottom, atTop.nThumbTop);
    EXPECT_NEAR(atTop.bar.top + nArrow, atTop.nThumbTop, 2) << "the thumb at the top";

    pressWithCtrl(VK_END);
    ASSERT_GT(grid.GetTopRow(), (ROWCOL)kRows - 40) << "Ctrl+End goes to the last rows";
    const VerticalBar atEnd = VerticalBarOf(grid.m_hWnd);
    EXPECT_NEAR(atEnd.bar.bottom - nArrow, atEnd.nThumbBottom, 2) << "the thumb at the bottom";

    // The thumb dragged to the middle of the bar.
    DragThumbTo(atEnd, atEnd.bar.CenterPoint().y);
    PumpAsTheApplication(400);
    EXPECT_GT(grid.GetTopRow(), (ROWCOL)kRows * 3 / 10) << "the middle rows";
    EXPECT_LT(grid.GetTopRow(), (ROWCOL)kRows * 7 / 10) << "the middle rows";
}
