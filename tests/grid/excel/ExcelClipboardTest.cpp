// Excel's "BIFF8" clipboard through Wine's real clipboard: a copy of an Excel-capable formula
// grid read back by another process, pastes of workbooks alone, beside text and beside the
// grid's own format, and workbooks that cannot be read.
#include "ExcelClipboardSupport.h"
#include "ExcelTestApp.h"
#include "MemoryUse.h"
#include "TestSupport.h"
#include "tests/grid/GridTestWindow.h"
#include "grid/core/AppData.h"
#include "grid/excel/ExcelReadWnd.h"
#include "grid/excel/ExcelWndDocAdapter.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/excel/ExcelTokenReader.h"
#include "grid/excel/DataObjectImpl.h"
#include "grid/excel/ExcelReaderImpl.h"
#include "grid/features/BlockCmd.h"
#include "grid/features/GridCoveredCellsImp.h"
#include "grid/features/SetStyleBlockCmd.h"
#include "grid/features/SetStyleRangeCmd.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/CompactData.h"
#include "grid/core/Data.h"
#include "grid/core/StylesMap.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace testing_support;

namespace
{
const char kSaveVariable[] = "HELVON_BIFF8_SAVE"; // where the child process saves the workbook

// B2:C3: a number, a text, a formula and a bold text.
void FillSource(CGXGridCore* pGrid)
{
    pGrid->SetValueRange(CGXCellRange(2, 2), "1.5");
    pGrid->SetValueRange(CGXCellRange(2, 3), "Text");
    // No references: the grid's own paste, which the exchange goes through, keeps them as written.
    pGrid->SetValueRange(CGXCellRange(3, 2), "=1.5*2");
    pGrid->SetStyleRange(CGXCellRange(3, 3), CGXStyle().SetValue("fett").MergeFont(CGXFont().SetBold(TRUE)));
    // Neighbours that must not travel.
    pGrid->SetValueRange(CGXCellRange(4, 2), "unten");
    pGrid->SetValueRange(CGXCellRange(2, 4), "rechts");
}

// The 2 x 2 block of FillSource from the cell on: values, the formula with its result, the bold
// font, and nothing beside or below it.
void ExpectSourceBlockAt(ExcelWindow& w, ROWCOL r, ROWCOL c)
{
    EXPECT_STREQ("1.5", w.Value(r, c));
    EXPECT_STREQ("Text", w.Value(r, c + 1));
    EXPECT_STREQ("3", w.Value(r + 1, c));
    EXPECT_STREQ("=1.5*2", w.Expression(r + 1, c));
    EXPECT_STREQ("fett", w.Value(r + 1, c + 1));
    EXPECT_TRUE(w.Bold(r + 1, c + 1));
    EXPECT_FALSE(w.Bold(r, c + 1));
    EXPECT_STREQ("", w.Value(r + 2, c));
    EXPECT_STREQ("", w.Value(r, c + 2));
}

void CopyB2C3(CGXExcelReadWnd* pGrid)
{
    pGrid->GetParam()->m_SelectedRanges.DeleteAll();
    pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 2, 3, 3));
    ASSERT_TRUE(pGrid->Copy());
}

std::vector<UINT> ClipboardFormats()
{
    std::vector<UINT> formats;
    if (!::OpenClipboard(NULL))
        return formats;
    for (UINT n = ::EnumClipboardFormats(0); n != 0; n = ::EnumClipboardFormats(n))
        formats.push_back(n);
    ::CloseClipboard();
    return formats;
}

size_t IndexOf(const std::vector<UINT>& v, UINT n)
{
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == n)
            return i;
    return v.size();
}

// The records of a stream: type and body, in order.
std::vector<std::pair<WORD, Bytes>> Records(const Bytes& bytes)
{
    std::vector<std::pair<WORD, Bytes>> records;
    for (size_t nPos = 0; nPos + 4 <= bytes.size();)
    {
        WORD nType = (WORD)(bytes[nPos] | (bytes[nPos + 1] << 8));
        size_t nLength = bytes[nPos + 2] | (bytes[nPos + 3] << 8);
        if (nPos + 4 + nLength > bytes.size())
            break;
        records.emplace_back(nType, Bytes(bytes.begin() + nPos + 4, bytes.begin() + nPos + 4 + nLength));
        nPos += 4 + nLength;
    }
    return records;
}

Bytes WorkbookOf(IStorage* pStorage)
{
    IStream* pStream = NULL;
    if (FAILED(pStorage->OpenStream(L"Workbook", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream)))
        return Bytes();
    Bytes bytes = StreamBytes(pStream);
    pStream->Release();
    return bytes;
}

// Runs this executable once more with only the named test, which saves the clipboard's
// workbook at the path; the child's exit code.
DWORD RunChild(const char* pszTest, const std::string& strPath)
{
    char szExe[MAX_PATH];
    ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string strCmd =
        std::string("\"") + szExe + "\" --gtest_also_run_disabled_tests --gtest_filter=" + pszTest;
    ::SetEnvironmentVariableA(kSaveVariable, strPath.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::vector<char> cmd(strCmd.begin(), strCmd.end());
    cmd.push_back(0);
    BOOL bStarted = ::CreateProcessA(szExe, cmd.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
    ::SetEnvironmentVariableA(kSaveVariable, NULL);
    if (!bStarted)
        return (DWORD)-1;
    // The child's clipboard calls wait on this thread's clipboard window: keep pumping.
    DWORD dwCode = (DWORD)-2;
    for (int i = 0; i < 600; i++)
    {
        if (::MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0)
        {
            ::GetExitCodeProcess(pi.hProcess, &dwCode);
            break;
        }
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwCode;
}

} // namespace

// Started by the copy test in a process of its own.
TEST(ExcelClipboardChild, DISABLED_SavesTheClipboardsWorkbook)
{
    const char* pszPath = getenv(kSaveVariable);
    ASSERT_NE(nullptr, pszPath);
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    IStorage* pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    std::wstring strWide(pszPath, pszPath + strlen(pszPath));
    IStorage* pFile = NULL;
    ASSERT_EQ(S_OK, ::StgCreateDocfile(strWide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                       0, &pFile));
    EXPECT_EQ(S_OK, pStorage->CopyTo(0, NULL, NULL, pFile));
    EXPECT_EQ(S_OK, pFile->Commit(STGC_DEFAULT));
    pFile->Release();
    pStorage->Release();
    ::OleUninitialize();
}

TEST_F(ExcelClipboard, ACopyOffersExactlyTheSelectionAsAWorkbookBeforeTheText)
{
    ExcelWindow w;
    FillSource(w.pGrid);
    CopyB2C3(w.pGrid);

    std::vector<UINT> formats = ClipboardFormats();
    size_t nBiff8 = IndexOf(formats, kBiff8), nText = IndexOf(formats, CF_TEXT);
    ASSERT_LT(nBiff8, formats.size());
    ASSERT_LT(nText, formats.size());
    EXPECT_LT(nBiff8, nText);
    EXPECT_LT(IndexOf(formats, GXGetAppData()->m_uiStylesClipboardFormat), formats.size());
    EXPECT_EQ("1.5\tText\r\n3\tfett\r\n", ClipboardText());

    // Another process takes the workbook through OLE and saves it.
    // The workbook stays in "excel-out" for the spreadsheet programs of the Linux side.
    ::CreateDirectoryA("excel-out", NULL);
    std::string strPath = "excel-out\\zwischenablage.xls";
    ::DeleteFileA(strPath.c_str());
    ASSERT_EQ(0u, RunChild("ExcelClipboardChild.DISABLED_SavesTheClipboardsWorkbook", strPath));
    std::wstring strWide(strPath.begin(), strPath.end());
    IStorage* pFile = NULL;
    ASSERT_EQ(S_OK,
              ::StgOpenStorage(strWide.c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pFile));
    Bytes workbook = WorkbookOf(pFile);
    pFile->Release();

    // The sheet's used range is exactly 2 x 2, and only its cells have records.
    std::set<std::pair<int, int>> cells;
    int nSheetBOF = 0;
    Bytes dimensions;
    std::map<WORD, int> kinds;
    for (const auto& r : Records(workbook))
    {
        if (r.first == 0x809)
            nSheetBOF++;
        if (r.first == 0x200 && nSheetBOF == 2)
            dimensions = r.second;
        static const std::set<WORD> kCellTypes = {0x06, 0x201, 0x203, 0x204, 0x27E, 0xFD};
        if (kCellTypes.count(r.first) != 0 && r.second.size() >= 4)
        {
            cells.insert({r.second[0] | (r.second[1] << 8), r.second[2] | (r.second[3] << 8)});
            kinds[r.first]++;
        }
        EXPECT_NE(0xBD, r.first); // MULRK
        EXPECT_NE(0xBE, r.first); // MULBLANK
    }
    // The block stands at its own place, B2:C3.
    EXPECT_EQ("01000000 03000000 01000300 0000", HexOf(dimensions));
    EXPECT_EQ((std::set<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}), cells);
    EXPECT_EQ(1, kinds[0x06]); // the formula

    // Read back: the values, the formula with its result and the bold font.
    ExcelWindow back;
    back.pGrid->GetParam()->SetUndoEnabled(FALSE); // the read shrinks the sheet without asking
    {
        CGXExcelWndDocAdapter adapter;
        adapter.m_pGrid = back.pGrid;
        ASSERT_NE(nullptr, adapter.GetReader());
        adapter.GetReader()->SetSheetCount(1);
        EXPECT_NO_THROW(adapter.GetReader()->ReadFile(strPath.c_str(), &adapter));
    }
    ExpectSourceBlockAt(back, 2, 2);
    EXPECT_STREQ("", back.Value(1, 1));
}

TEST_F(ExcelClipboard, AWorkbookAlonePastesFromTheCurrentCell)
{
    ExcelWindow source;
    FillSource(source.pGrid);
    CopyB2C3(source.pGrid);
    IStorage* pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    OfferOnClipboard(CopyOf(pStorage));
    pStorage->Release();
    EXPECT_FALSE(::IsClipboardFormatAvailable(GXGetAppData()->m_uiStylesClipboardFormat));

    ExcelWindow target;
    target.pGrid->ChangeCurrentCell(5, 4, 0x0A);
    ASSERT_TRUE(target.pGrid->CanPasteFromClipboard());
    ASSERT_TRUE(target.pGrid->Paste());
    ExpectSourceBlockAt(target, 5, 4);
    EXPECT_STREQ("", target.Value(4, 4));
}

TEST_F(ExcelClipboard, AWorkbookOfAnotherProgramPastesFromTheCurrentCell)
{
    // LibreOffice's workbook (made before this test from foreign.fods) as another program offers it.
    IStorage* pFile = NULL;
    ASSERT_EQ(S_OK, ::StgOpenStorage(L"excel-in\\foreign-libreoffice.xls", NULL,
                                     STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pFile));
    OfferOnClipboard(CopyOf(pFile));
    pFile->Release();

    ExcelWindow target;
    target.pGrid->SetValueRange(CGXCellRange(1, 2), "2");
    target.pGrid->ChangeCurrentCell(5, 4, 0x0A);
    ASSERT_TRUE(target.pGrid->CanPasteFromClipboard());
    ASSERT_TRUE(target.pGrid->Paste());
    // The first sheet's A1 lands on D5: its cells, the bold A2 and the centred B1 come along.
    EXPECT_STREQ("1", target.Value(5, 5));
    // Relative references follow the cells as a spreadsheet pastes them: C1's =B1*2+1 refers to
    // the pasted B1 (E5, holding 1), not to the target's own B1 (holding 2).
    EXPECT_STREQ("=E5*2+1", target.Expression(5, 6));
    EXPECT_STREQ("3", target.Value(5, 6));
    EXPECT_STREQ("5", target.Value(6, 6));
    EXPECT_STREQ("t2", target.Value(6, 4));
    EXPECT_STREQ("t40", target.Value(44, 4));
    EXPECT_STREQ("=E44*2+1", target.Expression(44, 6));
    EXPECT_STREQ("verbunden", target.Value(5, 7));
    EXPECT_TRUE(target.Bold(6, 4));
    EXPECT_FALSE(target.Bold(7, 4));
    CGXStyle centred, plain;
    target.pGrid->ComposeStyleRowCol(5, 5, &centred);
    target.pGrid->ComposeStyleRowCol(6, 5, &plain);
    EXPECT_EQ((DWORD)DT_CENTER, centred.GetHorizontalAlignment());
    EXPECT_NE((DWORD)DT_CENTER, plain.GetHorizontalAlignment());
    EXPECT_STREQ("", target.Value(4, 4));
    EXPECT_STREQ("", target.Value(5, 3));
}

TEST_F(ExcelClipboard, AMergeWiderThanAnyGridPastesCutToTheGrid)
{
    // A damaged workbook (a merge of 1,024 rows over columns 1 to 0xFF01) offered as another
    // program would: covering all of it, not only the scratch grid's columns, would hold half a
    // gigabyte for the covered cells.
    IStorage* pFile = NULL;
    ASSERT_EQ(S_OK, ::StgOpenStorage(L"excel-fixtures\\wide-merge.xls", NULL,
                                     STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pFile));
    OfferOnClipboard(CopyOf(pFile));
    pFile->Release();

    ExcelWindow target;
    target.pGrid->ChangeCurrentCell(2, 2, 0x0A);
    LARGE_INTEGER f, t0, t1;
    ::QueryPerformanceFrequency(&f);
    const size_t nPeak = PeakMemoryBytes();
    ::QueryPerformanceCounter(&t0);
    ASSERT_TRUE(target.pGrid->Paste());
    ::QueryPerformanceCounter(&t1);
    EXPECT_LT((double)(t1.QuadPart - t0.QuadPart) / (double)f.QuadPart, 10.0);
    EXPECT_LT(PeakMemoryBytes(), nPeak + 64 * 1024 * 1024);
    EXPECT_STREQ("breit", target.Value(2, 2));
    EXPECT_STREQ("4.5", target.Value(3, 3));
}

TEST_F(ExcelClipboard, TheGridsOwnFormatGoesFirstAndAGridWithoutItPastesText)
{
    // The grid's own format of one copy beside the workbook of another: the own format wins.
    const UINT nOwn = GXGetAppData()->m_uiStylesClipboardFormat;
    ExcelWindow source;
    FillSource(source.pGrid);
    CopyB2C3(source.pGrid);
    std::string own = ClipboardBytes(nOwn);
    ASSERT_FALSE(own.empty());
    ExcelWindow other;
    other.pGrid->SetValueRange(CGXCellRange(2, 2, 3, 3), "anders");
    CopyB2C3(other.pGrid);
    IStorage* pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    OfferOnClipboard(CopyOf(pStorage));
    pStorage->Release();
    PutClipboard(nOwn, own.data(), own.size(), false);
    ASSERT_TRUE(::IsClipboardFormatAvailable(kBiff8));
    ExcelWindow target;
    target.pGrid->ChangeCurrentCell(5, 4, 0x0A);
    ASSERT_TRUE(target.pGrid->Paste());
    EXPECT_STREQ("1.5", target.Value(5, 4));
    EXPECT_STREQ("fett", target.Value(6, 5));

    // A workbook beside text, for a grid that does not take the own format: the text is pasted.
    pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    OfferOnClipboard(CopyOf(pStorage), "x\ty");
    pStorage->Release();
    ExcelWindow plain;
    plain.pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyles;
    plain.pGrid->ChangeCurrentCell(5, 4, 0x0A);
    ASSERT_TRUE(plain.pGrid->Paste());
    EXPECT_STREQ("x", plain.Value(5, 4));
    EXPECT_STREQ("y", plain.Value(5, 5));
    EXPECT_STREQ("", plain.Value(6, 4));
}

namespace
{
// A workbook grid that counts the times a write marks its document modified.
struct ModifiedCountingGrid : CGXExcelReadWnd
{
    int nModified = 0;
    void SetModifiedFlag(BOOL bModified) override
    {
        nModified += bModified ? 1 : 0;
        CGXExcelReadWnd::SetModifiedFlag(bModified);
    }
};
} // namespace

// A copy pasted back where it came from, by each paste path, lands: the paste answers TRUE,
// makes no undo step and leaves the document unmodified. A text whose first field leaves its cell
// as it was writes the fields after it, as one undo step.
TEST_F(ExcelClipboard, APasteThatChangesNothingLandsWithoutAStep)
{
    const struct
    {
        const char* name;
        std::function<void(CGXExcelReadWnd*)> offer;
        const char* right; // what C2 holds afterwards
    } cases[] = {
        {"the grid's own format", [](CGXExcelReadWnd* p) { CopyB2C3(p); }, "Text"},
        // Cells a workbook gave their styles to: those of the grid's own cells are others.
        {"the workbook alone, a second time",
         [](CGXExcelReadWnd* p) {
             CopyB2C3(p);
             IStorage* pStorage = ClipboardStorage();
             ASSERT_NE(nullptr, pStorage);
             OfferOnClipboard(CopyOf(pStorage));
             pStorage->Release();
             p->ChangeCurrentCell(2, 2, 0x0A);
             ASSERT_TRUE(p->Paste());
         },
         "Text"},
        {"the text alone", [](CGXExcelReadWnd*) { PutClipboardText("1.5\tText"); }, "Text"},
        {"a text whose first field is the cell's", [](CGXExcelReadWnd*) { PutClipboardText("1.5\tneu"); },
         "neu"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ModifiedCountingGrid* pCounting = new ModifiedCountingGrid;
        ExcelWindow w(TRUE, pCounting);
        FillSource(w.pGrid);
        c.offer(w.pGrid);
        const INT_PTR nSteps = w.pGrid->GetParam()->GetUndoList().GetCount();
        pCounting->nModified = 0;
        w.pGrid->ChangeCurrentCell(2, 2, 0x0A);
        EXPECT_TRUE(w.pGrid->Paste());
        const bool bChanged = strcmp(c.right, "Text") != 0;
        EXPECT_EQ(nSteps + (bChanged ? 1 : 0), w.pGrid->GetParam()->GetUndoList().GetCount());
        EXPECT_EQ(bChanged, pCounting->nModified > 0);
        EXPECT_STREQ("1.5", w.Value(2, 2));
        EXPECT_STREQ(c.right, w.Value(2, 3));
        EXPECT_STREQ("=1.5*2", w.Expression(3, 2));
        EXPECT_TRUE(w.Bold(3, 3));
    }
}

TEST_F(ExcelClipboard, AWorkbookThatCannotBeReadLeavesTheGridAndTheTextIsPasted)
{
    const Bytes bof = Record(0x809, HexBytes("0006 0500 0000 0000 0000 0000 0000 0000"));
    const Bytes sheetBof = Record(0x809, HexBytes("0006 1000 0000 0000 0000 0000 0000 0000"));
    const Bytes eof = Record(0x0A, Bytes());
    struct Case
    {
        const char* pszName;
        const wchar_t* pszStream;
        Bytes bytes;
        const char* pszText;
        bool bMessage;
    };
    const Case cases[] = {
        // A NUMBER record cut short after row and column.
        {"truncated record", L"Workbook", bof + eof + sheetBof + Record(0x203, HexBytes("0000 0000")) + eof,
         NULL, true},
        {"truncated record beside text", L"Workbook",
         bof + eof + sheetBof + Record(0x203, HexBytes("0000 0000")) + eof, "x\ty", true},
        {"no workbook stream", L"Andere", bof + eof, "x\ty", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        OfferOnClipboard(StorageWith(c.pszStream, c.bytes), c.pszText);
        ExcelWindow target;
        target.pGrid->ChangeCurrentCell(5, 4, 0x0A);
        MessageBoxes boxes;
        if (c.bMessage)
        {
            CString strMessage;
            strMessage.LoadString(GX_IDS_EXCEL_READUNKNOWN);
            boxes.Expect(IDOK, (LPCSTR)strMessage);
        }
        EXPECT_EQ(c.pszText != NULL, target.pGrid->Paste() != FALSE);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(0u, GXExGetClipboardMode());
        EXPECT_STREQ(c.pszText != NULL ? "x" : "", target.Value(5, 4));
        EXPECT_STREQ("", target.Value(6, 4));
        EXPECT_STREQ("", target.Value(1, 1));
    }
}

// A damaged workbook whose cell lies far beyond the range it announces: the scratch grid the
// cells pass through grows to that cell, and is emptied afterwards without recording undo for
// every cell it spans (20,485 rows of 3,841 columns), in bounded time and memory.
TEST_F(ExcelClipboard, AWorkbookWithACellFarOutPastesInBoundedTimeAndMemory)
{
    const Bytes bof = Record(0x809, HexBytes("0006 0500 0000 0000 0000 0000 0000 0000"));
    const Bytes sheetBof = Record(0x809, HexBytes("0006 1000 0000 0000 0000 0000 0000 0000"));
    const Bytes eof = Record(0x0A, Bytes());
    const Bytes sheet =
        Record(0x200, HexBytes("00000000 02000000 0000 0200 0000")) + // A1:B2
        Record(0x203, HexBytes("0000 0000 0000 000000000000F83F")) +  // A1 1.5
        Record(0x203, HexBytes("0450 000F 0000 0000000000000040"));   // row 20,485, column 3,841
    OfferOnClipboard(StorageWith(L"Workbook", bof + eof + sheetBof + sheet + eof));
    ExcelWindow target;
    target.pGrid->ChangeCurrentCell(5, 4, 0x0A);
    const size_t nPeak = PeakMemoryBytes();
    const ULONGLONG t = NowMs();
    ASSERT_TRUE(target.pGrid->Paste());
    EXPECT_LT(NowMs() - t, 4000u);
    EXPECT_LT(PeakMemoryBytes(), nPeak + 128 * 1024 * 1024);
    EXPECT_STREQ("1.5", target.Value(5, 4));
    EXPECT_STREQ("", target.Value(6, 5));
}

TEST_F(ExcelClipboard, SeveralRangesAreTheGridsOwnCopysToCarry)
{
    ExcelWindow w;
    FillSource(w.pGrid);
    w.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
    w.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 2));
    w.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(2, 4));
    ASSERT_TRUE(w.pGrid->Copy());
    EXPECT_FALSE(::IsClipboardFormatAvailable(kBiff8));
    EXPECT_TRUE(::IsClipboardFormatAvailable(GXGetAppData()->m_uiStylesClipboardFormat));
}

// A formula grid's Copy and another formula grid's Paste, through the workbook alone and through
// the clipboard as Copy left it, where the paste takes the grid's own format: either way formulas
// arrive as formulas, their relative references following the cells as a paste moves them,
// absolute ones kept, references outside the block included.
TEST_F(ExcelClipboard, FormulasPasteFromAWorkbookWithTheirReferencesFollowingTheCells)
{
    for (BOOL bWorkbookAlone : {TRUE, FALSE})
    {
        SCOPED_TRACE(bWorkbookAlone ? "the workbook alone" : "the clipboard as Copy left it");
        ExcelWindow source(TRUE);
        source.pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyleType; // as the grid comes
        source.pGrid->SetValueRange(CGXCellRange(1, 1), "1");
        source.pGrid->SetValueRange(CGXCellRange(1, 2), "=A1*10");
        source.pGrid->SetValueRange(CGXCellRange(1, 3), "=B1+1");
        source.pGrid->SetValueRange(CGXCellRange(2, 2), "=SUM(A1:C1)+$A$1");
        source.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
        source.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 2, 2, 3));
        ASSERT_TRUE(source.pGrid->Copy());
        if (bWorkbookAlone)
        {
            IStorage* pStorage = ClipboardStorage();
            ASSERT_NE(nullptr, pStorage);
            OfferOnClipboard(CopyOf(pStorage));
            pStorage->Release();
        }
        else
            ASSERT_TRUE(::IsClipboardFormatAvailable(GXGetAppData()->m_uiStylesClipboardFormat));

        ExcelWindow target(TRUE);
        target.pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyleType;
        target.pGrid->SetValueRange(CGXCellRange(1, 1), "2");
        target.pGrid->SetValueRange(CGXCellRange(4, 1), "4");
        target.pGrid->ChangeCurrentCell(4, 2, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        EXPECT_STREQ("=A4*10", target.Expression(4, 2));
        EXPECT_STREQ("40", target.Value(4, 2));
        EXPECT_STREQ("=B4+1", target.Expression(4, 3));
        EXPECT_STREQ("41", target.Value(4, 3));
        EXPECT_STREQ("=SUM(A4..C4)+$A$1", target.Expression(5, 2));
        EXPECT_STREQ("87", target.Value(5, 2));
        // The source keeps its formulas where they were.
        EXPECT_STREQ("=A1*10", source.Expression(1, 2));
        EXPECT_STREQ("10", source.Value(1, 2));
    }
}

// Many merged ranges, read into a shown window or pasted from a workbook on the clipboard (read
// into the paste's hidden grid): the widening of redrawn areas over covered cells takes work in
// proportion to the ranges, where it walked every range held so far for each range that came in.
TEST_F(ExcelClipboard, ManyMergedRangesTakeWorkInProportionToTheirNumber)
{
    ::CreateDirectoryA("excel-out", NULL);
    // The work of every grid, the hidden one the paste reads the workbook into included.
    const unsigned long long& nSteps = CGXGridCoveredCellsImp::s_nWideningSteps;
    for (ROWCOL nRanges : {1000u, 4000u})
    {
        SCOPED_TRACE(std::to_string(nRanges) + " ranges");
        // Every row's two numbers merged, written by the program's own writer.
        std::string strPath = "excel-out\\verbunden-" + std::to_string(nRanges) + ".xls";
        ::DeleteFileA(strPath.c_str());
        {
            ExcelWindow saved(FALSE);
            saved.pGrid->GetParam()->SetUndoEnabled(FALSE);
            saved.pGrid->SetRowCount(nRanges, GX_NOREDRAW);
            saved.pGrid->SetColCount(2, GX_NOREDRAW);
            for (ROWCOL r = 1; r <= nRanges; r++)
            {
                saved.pGrid->SetValueRange(CGXCellRange(r, 1), std::to_string(r).c_str(), gxOverride, 0,
                                           GX_NOREDRAW);
                saved.pGrid->SetCoveredCellsRowCol(r, 1, r, 2, GX_NOREDRAW);
            }
            ASSERT_TRUE(saved.pGrid->SaveExcelFile(strPath.c_str()));
        }

        ExcelWindow read;
        read.pGrid->GetParam()->SetUndoEnabled(FALSE);
        const unsigned long long nBefore = nSteps;
        {
            CGXExcelWndDocAdapter adapter;
            adapter.m_pGrid = read.pGrid;
            ASSERT_NE(nullptr, adapter.GetReader());
            adapter.GetReader()->SetSheetCount(1);
            EXPECT_NO_THROW(adapter.GetReader()->ReadFile(strPath.c_str(), &adapter));
        }
        read.pGrid->UpdateWindow();
        EXPECT_EQ((INT_PTR)nRanges, read.pGrid->GetParam()->m_CoveredCellsList.GetCount());
        EXPECT_LT(nSteps - nBefore, 20ull * nRanges);

        std::wstring strWide(strPath.begin(), strPath.end());
        IStorage* pFile = NULL;
        ASSERT_EQ(S_OK, ::StgOpenStorage(strWide.c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0,
                                         &pFile));
        OfferOnClipboard(CopyOf(pFile));
        pFile->Release();
        ExcelWindow pasted;
        pasted.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        const unsigned long long nBeforePaste = nSteps;
        ASSERT_TRUE(pasted.pGrid->Paste());
        pasted.pGrid->UpdateWindow();
        EXPECT_STREQ("3", pasted.Value(3, 1));
        EXPECT_LT(nSteps - nBeforePaste, 20ull * nRanges);
    }
}

namespace
{
// Copies the range of the grid and offers the clipboard's workbook alone, as another program
// would hand it on.
void CopyAsWorkbookAlone(CGXExcelReadWnd* pGrid, const CGXCellRange& range)
{
    pGrid->GetParam()->m_SelectedRanges.DeleteAll();
    pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(range));
    ASSERT_TRUE(pGrid->Copy());
    IStorage* pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    OfferOnClipboard(CopyOf(pStorage));
    pStorage->Release();
}
} // namespace

// Formulas through the workbook alone move as the grid's own copy moves them, wherever the block
// comes from and lands: a reference moved off the sheet becomes an error, none wraps round the
// workbook's 65,536 rows and 256 columns to a cell the formula did not mean.
TEST_F(ExcelClipboard, WorkbookFormulasMoveByTheGridsOwnRuleAtTheTopLeftAndBelowTheWorkbooksRows)
{
    struct Case
    {
        ROWCOL nFromRow, nFromCol;
        const char* pszFormula;
        ROWCOL nToRow, nToCol;
        const char* pszExpected;
    } cases[] = {
        {1, 2, "=A1*2", 1, 1, "=??*2"},                  // off the left edge
        {2, 1, "=A1*2", 1, 1, "=??*2"},                  // off the top
        {1, 2, "=A1*2", 70000, 2, "=A70000*2"},          // below the workbook's rows
        {3, 3, "=A1+$A$1", 70000, 200, "=GP69998+$A$1"}, // far right and down
        {70001, 2, "=A70000*2", 70005, 3, "=B70004*2"},  // from below the workbook's rows
        {70001, 2, "=A70000*2", 5, 2, "=A4*2"},          // from there to the top
        {70001, 2, "=A1*2", 70001, 2, "=#REF!*2"},       // cannot follow into the workbook
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszFormula) + " from row " + std::to_string(c.nFromRow) + " to row " +
                     std::to_string(c.nToRow));
        ExcelWindow source;
        source.pGrid->SetRowCount(70010, GX_NOREDRAW);
        source.pGrid->SetColCount(260, GX_NOREDRAW);
        source.pGrid->SetValueRange(CGXCellRange(c.nFromRow, c.nFromCol), c.pszFormula);
        CopyAsWorkbookAlone(source.pGrid, CGXCellRange(c.nFromRow, c.nFromCol));
        ExcelWindow target;
        target.pGrid->SetRowCount(70010, GX_NOREDRAW);
        target.pGrid->SetColCount(260, GX_NOREDRAW);
        target.pGrid->ChangeCurrentCell(c.nToRow, c.nToCol, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        EXPECT_STREQ(c.pszExpected, target.Expression(c.nToRow, c.nToCol));
    }
}

namespace
{
// The commands of the grid's last undo step: the step itself, or the commands of its block.
std::vector<CObject*> LastUndoStep(CGXGridCore* pGrid)
{
    std::vector<CObject*> commands;
    CObList& list = pGrid->GetParam()->GetUndoList();
    if (list.IsEmpty())
        return commands;
    CObject* pHead = list.GetHead();
    if (CGXBlockCmd* pBlock = dynamic_cast<CGXBlockCmd*>(pHead))
    {
        for (POSITION pos = pBlock->m_CmdList.GetHeadPosition(); pos != NULL;)
            commands.push_back(pBlock->m_CmdList.GetNext(pos));
    }
    else
        commands.push_back(pHead);
    return commands;
}

// The cells a paste took from its workbook: the rows and columns of the block its last undo step
// gives back (0 x 0 without one).
std::pair<DWORD, DWORD> PastedBlockSize(CGXGridCore* pGrid)
{
    for (CObject* pCmd : LastUndoStep(pGrid))
        if (CGXSetStyleBlockCmd* pBlock = dynamic_cast<CGXSetStyleBlockCmd*>(pCmd))
            return {pBlock->m_pBlock->GetRowCount(), pBlock->m_pBlock->GetColCount()};
    return {0, 0};
}

// The cells whose styles the grid's last undo step keeps to give them back, however it keeps
// them (-1 when it keeps none).
long long CellsKeptForUndo(CGXGridCore* pGrid)
{
    long long nCells = -1;
    for (CObject* pCmd : LastUndoStep(pGrid))
    {
        if (CGXSetStyleBlockCmd* pBlock = dynamic_cast<CGXSetStyleBlockCmd*>(pCmd))
            nCells = std::max(nCells, 0ll) + (long long)pBlock->m_pBlock->GetCells().size();
        else if (CGXSetStyleRangeCmd* pRange = dynamic_cast<CGXSetStyleRangeCmd*>(pCmd))
            nCells = std::max(nCells, 0ll) + (long long)pRange->m_pCellsArray->GetSize();
    }
    return nCells;
}

// The cells of the grid that hold a style or a value, counted by its data object.
long long StoredCells(CGXGridCore* pGrid)
{
    long long nCells = 0;
    pGrid->GetParam()->GetData()->ForEachStoredCell(
        CGXCellRange(1, 1, pGrid->GetRowCount(), pGrid->GetColCount()), [&](ROWCOL, ROWCOL) { nCells++; });
    return nCells;
}

// The DIMENSIONS record of the workbook's sheet.
Bytes SheetDimensions(const Bytes& workbook)
{
    int nBOF = 0;
    for (const auto& r : Records(workbook))
    {
        nBOF += r.first == 0x809;
        if (r.first == 0x200 && nBOF == 2)
            return r.second;
    }
    return Bytes();
}

// Our own workbook of the grid, saved to a file and read as a storage.
IStorage* SavedWorkbook(ExcelWindow& w, const std::string& strPath)
{
    ::CreateDirectoryA("excel-out", NULL);
    ::DeleteFileA(strPath.c_str());
    EXPECT_TRUE(w.pGrid->SaveExcelFile(strPath.c_str()));
    std::wstring strWide(strPath.begin(), strPath.end());
    IStorage* pFile = NULL;
    EXPECT_EQ(S_OK,
              ::StgOpenStorage(strWide.c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pFile));
    return pFile;
}
} // namespace

// Our own workbooks announce the range their cells take, and a paste takes the cells the sheet
// holds, not the range a workbook announces: an empty workbook pastes nothing, a full one its
// cells, and one that announces the sheet to its last row and column still only its cells.
TEST_F(ExcelClipboard, WorkbooksPasteWithWorkBoundedByTheirCells)
{
    for (BOOL bFormulas : {TRUE, FALSE})
    {
        SCOPED_TRACE(bFormulas ? "with formulas" : "plain");
        ExcelWindow empty(bFormulas);
        IStorage* pEmpty = SavedWorkbook(empty, "excel-out\\leer.xls");
        ASSERT_NE(nullptr, pEmpty);
        EXPECT_EQ("00000000 00000000 00000000 0000", HexOf(SheetDimensions(WorkbookOf(pEmpty))));
        OfferOnClipboard(CopyOf(pEmpty));
        pEmpty->Release();
        ExcelWindow target(bFormulas);
        target.pGrid->SetValueRange(CGXCellRange(2, 2), "bleibt");
        target.pGrid->ChangeCurrentCell(2, 2, 0x0A);
        target.pGrid->Paste();
        EXPECT_EQ((std::pair<DWORD, DWORD>{0, 0}), PastedBlockSize(target.pGrid));
        EXPECT_STREQ("bleibt", target.Value(2, 2));

        // 30 rows of 5 cells from C4 on.
        ExcelWindow full(bFormulas);
        for (ROWCOL r = 4; r < 34; r++)
            for (ROWCOL c = 3; c < 8; c++)
                full.pGrid->SetValueRange(CGXCellRange(r, c), std::to_string(r * 10 + c).c_str());
        IStorage* pFull = SavedWorkbook(full, "excel-out\\voll.xls");
        ASSERT_NE(nullptr, pFull);
        Bytes workbook = WorkbookOf(pFull);
        pFull->Release();
        Bytes dimensions = SheetDimensions(workbook);
        EXPECT_EQ("03000000 21000000 02000700 0000", HexOf(dimensions));

        // As written, and announcing the sheet to its last row and column.
        for (bool bWhole : {false, true})
        {
            SCOPED_TRACE(bWhole ? "announcing the sheet to its end" : "as written");
            Bytes bytes = workbook;
            if (bWhole)
            {
                auto it = std::search(bytes.begin(), bytes.end(), dimensions.begin(), dimensions.end());
                ASSERT_TRUE(it != bytes.end());
                const Bytes whole = HexBytes("03000000 00000100 02000001 0000");
                std::copy(whole.begin(), whole.end(), it);
            }
            OfferOnClipboard(StorageWith(L"Workbook", bytes));
            ExcelWindow pasted(bFormulas);
            pasted.pGrid->ChangeCurrentCell(1, 1, 0x0A);
            ASSERT_TRUE(pasted.pGrid->Paste());
            EXPECT_EQ((std::pair<DWORD, DWORD>{30, 5}), PastedBlockSize(pasted.pGrid));
            EXPECT_STREQ("43", pasted.Value(1, 1));
            EXPECT_STREQ("337", pasted.Value(30, 5));
            EXPECT_STREQ("", pasted.Value(31, 1));
        }
    }
}

// A paste takes the used range its own workbook announces, or without one the cells it holds,
// whatever workbook was saved before it.
TEST_F(ExcelClipboard, APasteTakesItsOwnWorkbooksRangeNotTheLastSavedOne)
{
    const Bytes bof = Record(0x809, HexBytes("0006 0500 0000 0000 0000 0000 0000 0000"));
    const Bytes sheetBof = Record(0x809, HexBytes("0006 1000 0000 0000 0000 0000 0000 0000"));
    const Bytes eof = Record(0x0A, Bytes());
    const Bytes cells = Record(0x203, HexBytes("0000 0000 0000 000000000000F83F")) + // A1 1.5
                        Record(0x203, HexBytes("1300 0400 0000 0000000000000040"));  // E20 2
    struct Case
    {
        const char* pszName;
        Bytes dimensions;
    };
    const Case cases[] = {
        {"with its own used range", Record(0x200, HexBytes("00000000 14000000 0000 0500 0000"))},
        {"without a used range, after one with", Bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A workbook of A1:C10, saved just before.
        ExcelWindow saved(FALSE);
        saved.pGrid->SetValueRange(CGXCellRange(1, 1), "a");
        saved.pGrid->SetValueRange(CGXCellRange(10, 3), "b");
        IStorage* pSaved = SavedWorkbook(saved, "excel-out\\vorher.xls");
        ASSERT_NE(nullptr, pSaved);
        EXPECT_EQ("00000000 0a000000 00000300 0000", HexOf(SheetDimensions(WorkbookOf(pSaved))));
        pSaved->Release();

        OfferOnClipboard(StorageWith(L"Workbook", bof + eof + sheetBof + c.dimensions + cells + eof));
        ExcelWindow target;
        target.pGrid->ChangeCurrentCell(2, 2, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        EXPECT_EQ((std::pair<DWORD, DWORD>{20, 5}), PastedBlockSize(target.pGrid));
        EXPECT_STREQ("1.5", target.Value(2, 2));
        EXPECT_STREQ("2", target.Value(21, 6));
    }
}

namespace
{
// Puts a workbook's ISERROR(NA()) at A1, read from its tokens, and the typed =ISERROR(NA()) at A2.
void PutBothIsErrors(ExcelWindow& w)
{
    const BYTE tokens[] = {0x41, 10, 0, 0x41, 3, 0}; // NA(), the file's ISERROR
    GX_FORMULA f;
    ASSERT_EQ(0, GXParseFormulaTokens(tokens, sizeof(tokens), 0, 0, &f));
    CGXFormulaSheet* pSheet = w.pGrid->GetFormulaSheet();
    ASSERT_TRUE(GXStoreParsedFormula(pSheet->GetEngineSheet(), 1, 0, &f, NULL));
    w.pGrid->SetValueRange(CGXCellRange(2, 1), "=ISERROR(NA())");
    pSheet->Recalc(TRUE);
}

// The workbook's ISERROR counts #N/A as an error, the engine's does not; each shows as the text
// that gives it when typed.
void ExpectBothIsErrors(ExcelWindow& w, ROWCOL nRow)
{
    EXPECT_STREQ("=ISERRORNA(NA())", w.Expression(nRow, 1));
    EXPECT_STREQ("1", w.Value(nRow, 1));
    EXPECT_STREQ("=ISERROR(NA())", w.Expression(nRow + 1, 1));
    EXPECT_STREQ("0", w.Value(nRow + 1, 1));
}
} // namespace

// A workbook's ISERROR and the typed one each stay what they are through a saved workbook: the
// typed one is written as the file's ISERR, the workbook's as the file's ISERROR, and neither
// reads back as the other.
TEST_F(ExcelClipboard, TheWorkbooksIsErrorAndTheTypedOneStayApartInASavedWorkbook)
{
    ExcelWindow source;
    PutBothIsErrors(source);
    ExpectBothIsErrors(source, 1);
    ::CreateDirectoryA("excel-out", NULL);
    const char* const pszPath = "excel-out\\iserror.xls";
    ::DeleteFileA(pszPath);
    ASSERT_TRUE(source.pGrid->SaveExcelFile(pszPath));
    ExcelWindow read;
    CGXExcelWndDocAdapter adapter;
    adapter.m_pGrid = read.pGrid;
    adapter.GetReader()->SetSheetCount(1);
    adapter.GetReader()->ReadFile(pszPath, &adapter);
    ExpectBothIsErrors(read, 1);
    // One text, one value: each text typed again, in its own cell and beside it, gives its value.
    for (ROWCOL nRow : {1, 2})
    {
        CString strText = read.Expression(nRow, 1);
        read.pGrid->SetValueRange(CGXCellRange(nRow, 1), strText);
        read.pGrid->SetValueRange(CGXCellRange(nRow, 3), strText);
    }
    ExpectBothIsErrors(read, 1);
    EXPECT_STREQ("1", read.Value(1, 3));
    EXPECT_STREQ("0", read.Value(2, 3));
}

// A block wider than a workbook's sheet is copied with the used range the sheet can hold: the
// clipboard's workbook announces no columns beyond it.
TEST_F(ExcelClipboard, ABlockWiderThanTheWorkbooksSheetAnnouncesWhatTheSheetHolds)
{
    ExcelWindow source(FALSE);
    source.pGrid->SetColCount(300, GX_NOREDRAW);
    source.pGrid->SetValueRange(CGXCellRange(1, 1), "a");
    source.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
    source.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, 3, 300));
    ASSERT_TRUE(source.pGrid->Copy());
    IStorage* pStorage = ClipboardStorage();
    ASSERT_NE(nullptr, pStorage);
    EXPECT_EQ("00000000 03000000 00000001 0000", HexOf(SheetDimensions(WorkbookOf(pStorage))));
    pStorage->Release();
}

// A copy changes no cell. A copy or a second cut made while a cut is pending in the workbook grid
// leaves the cut's cells and its own as they were; the paste then gives what was copied last, and
// only a cut pasted moves its cells.
TEST_F(ExcelClipboard, ACopyOrCutWhileACutIsPendingChangesNoCell)
{
    for (bool bSecondCut : {false, true})
    {
        SCOPED_TRACE(bSecondCut ? "cut, then cut" : "cut, then copy");
        ExcelWindow w;
        FillSource(w.pGrid);
        ASSERT_TRUE(w.pGrid->GetParam()->m_bDirectCut);
        auto select = [&](ROWCOL nRow, ROWCOL nCol) {
            w.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
            w.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(nRow, nCol));
            w.pGrid->ChangeCurrentCell(nRow, nCol, 0x0A);
        };
        select(4, 2);
        ASSERT_TRUE(w.pGrid->Cut());
        select(2, 4);
        ASSERT_TRUE(bSecondCut ? w.pGrid->Cut() : w.pGrid->Copy());
        EXPECT_STREQ("unten", w.Value(4, 2));
        EXPECT_STREQ("rechts", w.Value(2, 4));
        w.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
        w.pGrid->ChangeCurrentCell(6, 6, 0x0A);
        ASSERT_TRUE(w.pGrid->Paste());
        EXPECT_STREQ("rechts", w.Value(6, 6));
        EXPECT_STREQ(bSecondCut ? "" : "rechts", w.Value(2, 4));
        EXPECT_STREQ("unten", w.Value(4, 2));
    }
}

namespace
{
// A workbook saved from a grid whose cells C4:E6 hold 43 to 65 (row * 10 + column).
IStorage* SavedBlockC4E6(const std::string& strPath)
{
    ExcelWindow full;
    for (ROWCOL r = 4; r <= 6; r++)
        for (ROWCOL c = 3; c <= 5; c++)
            full.pGrid->SetValueRange(CGXCellRange(r, c), std::to_string(r * 10 + c).c_str());
    return SavedWorkbook(full, strPath);
}

// An Excel-capable grid whose stores run out of memory once, after a number of them.
class CShortOfMemorySheet : public CGXExcelReadWnd
{
  public:
    int nStoresLeft = -1; // -1: never
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, int mode, int nType) override
    {
        if (nStoresLeft == 0)
        {
            nStoresLeft = -1;
            AfxThrowMemoryException();
        }
        if (nStoresLeft > 0)
            nStoresLeft--;
        return CGXExcelReadWnd::StoreStyleRowCol(nRow, nCol, pStyle, mode, nType);
    }
};
} // namespace

// A workbook paste that fails part way returns FALSE, says why once, and leaves the grid as it
// was: its cells, its undo list, its drawing and its transactions.
TEST_F(ExcelClipboard, AWorkbookPasteThatFailsSaysSoAndLeavesTheGrid)
{
    IStorage* pFull = SavedBlockC4E6("excel-out\\kurz.xls");
    ASSERT_NE(nullptr, pFull);
    OfferOnClipboard(CopyOf(pFull));
    pFull->Release();

    CShortOfMemorySheet* pSheet = new CShortOfMemorySheet;
    ExcelWindow target(TRUE, pSheet);
    target.pGrid->SetValueRange(CGXCellRange(1, 1, 3, 3), "alt");
    target.pGrid->GetParam()->ClearUndoList();
    target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
    pSheet->nStoresLeft = 4;
    MessageBoxes boxes;
    boxes.Expect(IDOK, "Arbeitsspeicher");
    EXPECT_FALSE(target.pGrid->Paste());
    EXPECT_EQ(1u, boxes.Shown().size());
    for (ROWCOL r = 1; r <= 3; r++)
        for (ROWCOL c = 1; c <= 3; c++)
            EXPECT_STREQ("alt", target.Value(r, c)) << r << "," << c;
    EXPECT_EQ(0, (int)target.pGrid->GetParam()->GetUndoList().GetCount());
    EXPECT_EQ(0, target.pGrid->GetParam()->m_nTransactionLevel);
    EXPECT_FALSE(target.pGrid->GetParam()->m_bRedrawLocked);
}

// A workbook paste that asks whether a block of another size may go in asks once: Cancel leaves
// the grid as it was and pastes nothing afterwards, OK pastes the block once.
TEST_F(ExcelClipboard, AWorkbookPasteOfAnotherSizeAsksOnceAndCancelPastesNothing)
{
    IStorage* pFull = SavedBlockC4E6("excel-out\\frage.xls");
    ASSERT_NE(nullptr, pFull);

    const struct
    {
        int nAnswer;
        BOOL bPasted;
    } cases[] = {{IDCANCEL, FALSE}, {IDOK, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nAnswer);
        OfferOnClipboard(CopyOf(pFull));
        ExcelWindow target;
        target.pGrid->m_nClipboardFlags |= CGXGridCore::clipAskSize;
        target.pGrid->SetValueRange(CGXCellRange(1, 1, 3, 3), "alt");
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        MessageBoxes boxes;
        boxes.Expect(c.nAnswer, "unterscheidet sich");
        EXPECT_EQ(c.bPasted, target.pGrid->Paste());
        EXPECT_EQ(1u, boxes.Shown().size());
        // The workbook's cells start at its used range's first cell, C4 (43).
        EXPECT_STREQ(c.bPasted ? "43" : "alt", target.Value(1, 1));
        EXPECT_STREQ(c.bPasted ? "65" : "alt", target.Value(3, 3));
        EXPECT_EQ(0, target.pGrid->GetParam()->m_nTransactionLevel);
    }
    pFull->Release();
}

namespace
{
// A DIMENSIONS record of the zero-based first row and column to the last ones.
Bytes DimensionsOf(DWORD nFirstRow, DWORD nFirstCol, DWORD nLastRow, DWORD nLastCol)
{
    DWORD nRowEnd = nLastRow + 1, nColEnd = nLastCol + 1;
    Bytes body = {(BYTE)nFirstRow,
                  (BYTE)(nFirstRow >> 8),
                  (BYTE)(nFirstRow >> 16),
                  (BYTE)(nFirstRow >> 24),
                  (BYTE)nRowEnd,
                  (BYTE)(nRowEnd >> 8),
                  (BYTE)(nRowEnd >> 16),
                  (BYTE)(nRowEnd >> 24),
                  (BYTE)nFirstCol,
                  (BYTE)(nFirstCol >> 8),
                  (BYTE)nColEnd,
                  (BYTE)(nColEnd >> 8),
                  0,
                  0};
    return Record(0x200, body);
}
} // namespace

// A workbook block of two cells at opposite corners of a large range pastes the two cells: the
// paste stores them, empties the one cell the grid held in between, and keeps only those three
// for its undo, not the 120,000 cells of the rectangle; Undo and Redo give back each state. With
// the used range announced and without, into a grid with formulas and a plain one.
TEST_F(ExcelClipboard, AWorkbookOfTwoFarCellsPastesItsCellsNotTheRectangleAroundThem)
{
    const ROWCOL nFarRow = 4000, nFarCol = 30; // grid row and column of the far cell
    for (BOOL bFormulas : {TRUE, FALSE})
        for (bool bDimensions : {true, false})
        {
            SCOPED_TRACE(std::string(bFormulas ? "with formulas" : "plain") +
                         (bDimensions ? ", used range announced" : ", no used range"));
            Bytes sheet = bDimensions ? DimensionsOf(0, 0, nFarRow - 1, nFarCol - 1) : Bytes();
            sheet = sheet + NumberAt(0, 0, 1.5) + NumberAt(nFarRow - 1, nFarCol - 1, 2);
            OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet)));
            ExcelWindow target(bFormulas);
            target.pGrid->SetValueRange(CGXCellRange(10, 5), "alt");
            target.pGrid->SetValueRange(CGXCellRange(nFarRow + 1, 1), "darunter");
            target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
            ASSERT_EQ(2, StoredCells(target.pGrid));

            ASSERT_TRUE(target.pGrid->Paste());
            auto expectPasted = [&] {
                EXPECT_STREQ("1.5", target.Value(1, 1));
                EXPECT_STREQ("2", target.Value(nFarRow, nFarCol));
                EXPECT_STREQ("", target.Value(10, 5));
                EXPECT_STREQ("", target.Value(nFarRow, 1));
                EXPECT_STREQ("darunter", target.Value(nFarRow + 1, 1));
                EXPECT_EQ(3, StoredCells(target.pGrid));
            };
            expectPasted();
            EXPECT_EQ((std::pair<DWORD, DWORD>{nFarRow, nFarCol}), PastedBlockSize(target.pGrid));
            EXPECT_EQ(3, CellsKeptForUndo(target.pGrid));

            ASSERT_TRUE(target.pGrid->Undo());
            EXPECT_STREQ("", target.Value(1, 1));
            EXPECT_STREQ("", target.Value(nFarRow, nFarCol));
            EXPECT_STREQ("alt", target.Value(10, 5));
            EXPECT_STREQ("darunter", target.Value(nFarRow + 1, 1));
            EXPECT_EQ(2, StoredCells(target.pGrid));

            ASSERT_TRUE(target.pGrid->Redo());
            expectPasted();
            // The Undo that Redo recorded keeps the same three cells.
            EXPECT_EQ(3, CellsKeptForUndo(target.pGrid));
        }
}

// A workbook block empties what the target holds inside its rectangle that the block does not
// name, also after its last named cell: a block naming A1, B1 and A2 over a grid of two columns
// holding B2 (in the last column, its row's last stored cell) and A3; Undo gives B2 back. Into a
// grid with formulas, a plain one and one whose data object keeps its cells compact.
TEST_F(ExcelClipboard, AWorkbookBlockEmptiesWhatItsRectangleHoldsAfterItsLastNamedCell)
{
    const struct
    {
        const char* kind;
        BOOL bFormulas;
        CRuntimeClass* pData;
    } kinds[] = {{"with formulas", TRUE, NULL},
                 {"plain", FALSE, RUNTIME_CLASS(CGXData)},
                 {"compact", FALSE, RUNTIME_CLASS(CGXCompactData)}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.kind);
        OfferOnClipboard(StorageWith(
            L"Workbook", OneSheetWorkbook(NumberAt(0, 0, 1.5) + NumberAt(0, 1, 2) + NumberAt(1, 0, 3))));
        CGXExcelReadWnd* pMade = new CGXExcelReadWnd;
        if (kind.pData != NULL)
            pMade->m_pDataClass = kind.pData;
        ExcelWindow target(kind.bFormulas, pMade);
        if (kind.pData != NULL)
        {
            ASSERT_TRUE(target.pGrid->GetParam()->GetData()->GetRuntimeClass() == kind.pData);
        }
        // The columns go without a way back, which asks nothing.
        target.pGrid->GetParam()->SetUndoEnabled(FALSE);
        ASSERT_TRUE(target.pGrid->SetColCount(2));
        target.pGrid->GetParam()->SetUndoEnabled(TRUE);
        target.pGrid->SetValueRange(CGXCellRange(2, 2), "alt");
        target.pGrid->SetValueRange(CGXCellRange(3, 1), "darunter");
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);

        ASSERT_TRUE(target.pGrid->Paste());
        EXPECT_STREQ("1.5", target.Value(1, 1));
        EXPECT_STREQ("2", target.Value(1, 2));
        EXPECT_STREQ("3", target.Value(2, 1));
        EXPECT_STREQ("", target.Value(2, 2));
        EXPECT_STREQ("darunter", target.Value(3, 1));

        ASSERT_TRUE(target.pGrid->Undo());
        EXPECT_STREQ("", target.Value(1, 1));
        EXPECT_STREQ("alt", target.Value(2, 2));
        EXPECT_STREQ("darunter", target.Value(3, 1));
    }
}

// A formula kept from another program at a cell the engine holds no cell for (its saved value
// is empty text) is forgotten when a paste empties that cell, so that a saved workbook does not
// bring it back: by a workbook block that names only its far cells as by the grid's own format,
// which names every cell. Undo and Redo leave it as the grid's own paste does.
TEST_F(ExcelClipboard, APasteThatEmptiesACellForgetsTheFormulaKeptForIt)
{
    const std::vector<BYTE> bytes = {0x1E, 1, 0};
    const Bytes sheet = DimensionsOf(0, 0, 9, 9) + NumberAt(0, 0, 1.5) + NumberAt(9, 9, 2);
    ExcelWindow source;
    source.pGrid->SetValueRange(CGXCellRange(1, 1), "1.5");
    source.pGrid->SetValueRange(CGXCellRange(10, 10), "2");
    source.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
    source.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, 10, 10));
    const struct
    {
        const char* name;
        std::function<void()> offer;
    } cases[] = {
        {"the grid's own format", [&] { ASSERT_TRUE(source.pGrid->Copy()); }},
        {"a workbook naming two cells",
         [&] { OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet))); }},
    };
    std::string states[2];
    int n = 0;
    // Also where the engine holds a value for the formula's cell.
    for (const char* pszBefore : {"", "1"})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", before: \"" + pszBefore + "\"");
            c.offer();
            ExcelWindow target;
            CGXFormulaSheet* pSheet = target.pGrid->GetFormulaSheet();
            if (*pszBefore != 0)
                target.pGrid->SetValueRange(CGXCellRange(5, 5), pszBefore);
            pSheet->KeepForeignFormula(5, 5, bytes, 5, 5);
            pSheet->KeepForeignFormula(12, 5, bytes, 12, 5); // below the block: stays
            ASSERT_NE(nullptr, pSheet->GetForeignFormula(5, 5));
            target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
            ASSERT_TRUE(target.pGrid->Paste());
            EXPECT_STREQ("2", target.Value(10, 10));
            EXPECT_EQ(nullptr, pSheet->GetForeignFormula(5, 5));
            EXPECT_NE(nullptr, pSheet->GetForeignFormula(12, 5));
            ASSERT_TRUE(target.pGrid->Undo());
            EXPECT_STREQ("", target.Value(10, 10));
            states[n] += pSheet->GetForeignFormula(5, 5) != nullptr ? "kept after Undo" : "gone after Undo";
            ASSERT_TRUE(target.pGrid->Redo());
            EXPECT_EQ(nullptr, pSheet->GetForeignFormula(5, 5));
            EXPECT_NE(nullptr, pSheet->GetForeignFormula(12, 5));
            n = (n + 1) % 2;
        }
    EXPECT_EQ(states[0], states[1]);
    printf("own format: %s, workbook: %s\n", states[0].c_str(), states[1].c_str());
}

// Clearing a cell whose kept formula has no engine cell (its saved value is empty text) removes
// the formula by every way of clearing, as one step: its Undo gives the formula back, its Redo
// takes it again; the kept formula below stays throughout. A formula of the engine's own that
// shows no text is cleared alike.
TEST_F(ExcelClipboard, ClearingACellOfAKeptFormulaWithoutAnEngineCellRemovesItAsOneStep)
{
    const std::vector<BYTE> bytes = {0x17, 0, 0}; // =""
    const struct
    {
        const char* name;
        std::function<BOOL(CGXGridCore*)> clear; // of the current and selected cell E5
    } cases[] = {
        {"Delete", [](CGXGridCore* g) { return g->Clear(FALSE); }},
        {"Ctrl+Delete", [](CGXGridCore* g) { return g->Clear(TRUE); }},
        {"cut and pasted elsewhere",
         [](CGXGridCore* g) {
             if (!g->Cut())
                 return FALSE;
             g->GetParam()->m_SelectedRanges.DeleteAll();
             g->ChangeCurrentCell(20, 20, 0x0A);
             return g->Paste();
         }},
        {"an empty cell pasted over it",
         [](CGXGridCore* g) {
             g->GetParam()->m_SelectedRanges.DeleteAll();
             g->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(20, 20));
             if (!g->Copy())
                 return FALSE;
             g->GetParam()->m_SelectedRanges.DeleteAll();
             g->ChangeCurrentCell(5, 5, 0x0A);
             return g->Paste();
         }},
    };
    for (BOOL bEngine : {FALSE, TRUE})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (bEngine ? ", the engine's =\"\"" : ""));
            ExcelWindow w;
            CGXFormulaSheet* pSheet = w.pGrid->GetFormulaSheet();
            w.pGrid->GetParam()->SetUndoEnabled(TRUE);
            if (bEngine)
                ASSERT_TRUE(w.pGrid->SetValueRange(CGXCellRange(5, 5), "=\"\""));
            else
            {
                pSheet->KeepForeignFormula(5, 5, bytes, 5, 5);
                pSheet->KeepForeignFormula(12, 5, bytes, 12, 5);
            }
            w.pGrid->GetParam()->ClearUndoList();
            auto held = [&] {
                return bEngine ? pSheet->GetExpressionTextRowCol(5, 5) == "=\"\""
                               : pSheet->GetForeignFormula(5, 5) != nullptr;
            };
            ASSERT_TRUE(held());
            w.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
            w.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(5, 5));
            w.pGrid->ChangeCurrentCell(5, 5, 0x0A);
            ASSERT_TRUE(c.clear(w.pGrid));
            EXPECT_FALSE(held());
            EXPECT_EQ(1, (int)w.pGrid->GetParam()->GetUndoList().GetCount()) << "one step";
            ASSERT_TRUE(w.pGrid->Undo());
            EXPECT_TRUE(held()) << "after Undo";
            ASSERT_TRUE(w.pGrid->Redo());
            EXPECT_FALSE(held()) << "after Redo";
            if (!bEngine)
            {
                EXPECT_NE(nullptr, pSheet->GetForeignFormula(12, 5));
            }
        }
}

// A workbook block of the sheet's first and last cell asks only its cells and the target's
// whether they are read-only, also beside a read-only base style no cell takes; a read-only cell
// between them refuses the paste whole, and says so, in a grid with formulas and a plain one.
TEST_F(ExcelClipboard, AFarCellsPasteAsksOnlyTheCellsItWritesWhetherTheyAreReadOnly)
{
    const Bytes sheet = NumberAt(0, 0, 1.5) + NumberAt(65534, 255, 2);
    const struct
    {
        const char* name;
        bool bLockedBase, bLockedCell;
    } cases[] = {
        {"nothing read-only", false, false},
        {"a read-only base style no cell takes", true, false},
        {"a read-only cell between the two", false, true},
        {"both", true, true},
    };
    for (const auto& c : cases)
        for (BOOL bFormulas : {TRUE, FALSE})
        {
            SCOPED_TRACE(std::string(c.name) + (bFormulas ? ", formulas" : ", plain"));
            OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet)));
            ExcelWindow target(bFormulas);
            if (c.bLockedBase)
                target.pGrid->GetParam()->GetStylesMap()->RegisterStyle("Gesperrt",
                                                                        CGXStyle().SetReadOnly(TRUE));
            if (c.bLockedCell)
            {
                target.pGrid->SetValueRange(CGXCellRange(500, 100), "geschuetzt");
                target.pGrid->SetStyleRange(CGXCellRange(500, 100), CGXStyle().SetReadOnly(TRUE));
            }
            target.pGrid->GetParam()->ClearUndoList();
            const ROWCOL nRows = target.pGrid->GetRowCount(), nCols = target.pGrid->GetColCount();
            target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
            const unsigned long long nComposed = CGXCellWriteGate::s_nCellsComposed;
            MessageBoxes boxes;
            if (c.bLockedCell)
                boxes.Expect(IDOK, "Gesch\xFCtzte Zellen");
            EXPECT_EQ(!c.bLockedCell, target.pGrid->Paste() != FALSE);
            EXPECT_EQ(c.bLockedCell ? 1u : 0u, boxes.Shown().size());
            // The two cells the block names and the one the target holds.
            EXPECT_LE(CGXCellWriteGate::s_nCellsComposed - nComposed, 3u);
            if (c.bLockedCell)
            {
                EXPECT_STREQ("geschuetzt", target.Value(500, 100));
                EXPECT_STREQ("", target.Value(1, 1));
                EXPECT_EQ(0, (int)target.pGrid->GetParam()->GetUndoList().GetCount());
                EXPECT_EQ(nRows, target.pGrid->GetRowCount());
                EXPECT_EQ(nCols, target.pGrid->GetColCount());
            }
            else
            {
                EXPECT_STREQ("1.5", target.Value(1, 1));
                EXPECT_STREQ("2", target.Value(65535, 256));
            }
        }
}

// A workbook without a used range, a formula in its first cell and a number in its last row and
// column pastes those two cells into an empty grid, and keeps two for its undo; Undo empties the
// grid again and Redo brings both back.
TEST_F(ExcelClipboard, AWorkbookOfTheSheetsFirstAndLastCellPastesTwoCells)
{
    // =1+2 with its value 3: two integers added.
    const Bytes formula =
        Record(0x06, HexBytes("0000 0000 0000 0000000000000840 0000 00000000 0700 1E0100 1E0200 03"));
    const Bytes sheet = formula + NumberAt(65534, 255, 2);
    for (BOOL bFormulas : {TRUE, FALSE})
    {
        SCOPED_TRACE(bFormulas ? "with formulas" : "plain");
        OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet)));
        ExcelWindow target(bFormulas);
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        auto expectPasted = [&] {
            // A grid without formulas takes the formula's value.
            EXPECT_STREQ("3", target.Value(1, 1));
            if (bFormulas)
            {
                EXPECT_STREQ("=1+2", target.Expression(1, 1));
            }
            EXPECT_STREQ("2", target.Value(65535, 256));
            EXPECT_EQ(2, StoredCells(target.pGrid));
        };
        expectPasted();
        EXPECT_EQ((std::pair<DWORD, DWORD>{65535, 256}), PastedBlockSize(target.pGrid));
        EXPECT_EQ(2, CellsKeptForUndo(target.pGrid));
        ASSERT_TRUE(target.pGrid->Undo());
        EXPECT_EQ(0, StoredCells(target.pGrid));
        EXPECT_STREQ("", target.Value(65535, 256));
        ASSERT_TRUE(target.pGrid->Redo());
        expectPasted();
    }
}

// A workbook block pastes at the far cells of a workbook grid without formulas as it does in one
// with them: the grid grows as far as the block needs. Where the grid may not grow, the paste is
// refused in both alike, says why once the clipboard is closed, and leaves the grid as it was.
TEST_F(ExcelClipboard, AWorkbookBlockPastesAtTheFarCellsOfEveryWorkbookGridAlike)
{
    ExcelWindow source;
    FillSource(source.pGrid);
    CopyB2C3(source.pGrid);
    IStorage* pBlock = ClipboardStorage();
    ASSERT_NE(nullptr, pBlock);
    const struct
    {
        const char* pszCell;
        ROWCOL nRow, nCol;
        BOOL bMayGrow;
    } cases[] = {
        {"IU1", 1, 255, TRUE},         {"A65536", 65536, 1, TRUE},  {"IU65535", 65535, 255, TRUE},
        {"IV65536", 65536, 256, TRUE}, {"A65536", 65536, 1, FALSE}, {"IW1", 1, 257, FALSE},
    };
    for (const auto& c : cases)
    {
        std::string sizes[2];
        for (BOOL bFormulas : {TRUE, FALSE})
        {
            SCOPED_TRACE(std::string(c.pszCell) + (bFormulas ? ", formulas" : ", plain") +
                         (c.bMayGrow ? "" : ", may not grow"));
            OfferOnClipboard(CopyOf(pBlock));
            ExcelWindow target(bFormulas);
            ASSERT_TRUE(target.pGrid->SetRowCount(65536));
            if (!c.bMayGrow)
                target.pGrid->m_nClipboardFlags |= CGXGridCore::clipNoNewRows | CGXGridCore::clipNoNewCols;
            target.pGrid->SetValueRange(CGXCellRange(c.nRow, c.nCol), "alt");
            target.pGrid->GetParam()->ClearUndoList();
            ASSERT_TRUE(target.pGrid->SetCurrentCell(c.nRow, c.nCol, 0x0A));
            MessageBoxes boxes;
            if (!c.bMayGrow)
                boxes.Expect(IDOK, "passt nicht in die Tabelle");
            EXPECT_EQ(c.bMayGrow, target.pGrid->Paste());
            EXPECT_EQ(0u, boxes.Pending()) << "a refusal says why";
            for (const ShownBox& box : boxes.Shown())
                EXPECT_FALSE(box.bClipboardOpen) << "said with the clipboard closed";
            sizes[bFormulas] = std::to_string(target.pGrid->GetRowCount()) + "x" +
                               std::to_string(target.pGrid->GetColCount());
            if (c.bMayGrow)
            {
                // The number, the text, the formula's value and the format, in both grids alike;
                // the formula grid keeps the formula, the plain one its value as a number.
                EXPECT_STREQ("1.5", target.Value(c.nRow, c.nCol));
                EXPECT_STREQ("Text", target.Value(c.nRow, c.nCol + 1));
                EXPECT_STREQ("3", target.Value(c.nRow + 1, c.nCol));
                if (bFormulas)
                {
                    EXPECT_STREQ("=1.5*2", target.Expression(c.nRow + 1, c.nCol));
                }
                else
                {
                    CGXStyle stored;
                    ASSERT_TRUE(target.pGrid->GetStyleRowCol(c.nRow + 1, c.nCol, stored, gxCopy, 0));
                    EXPECT_STREQ("3", stored.GetValue());
                    EXPECT_EQ((UINT)GX_VT_NUMBER, stored.GetValueType());
                }
                EXPECT_TRUE(target.Bold(c.nRow + 1, c.nCol + 1));
                EXPECT_FALSE(target.Bold(c.nRow, c.nCol + 1));
                EXPECT_LE(c.nRow + 1, target.pGrid->GetRowCount());
                EXPECT_LE(c.nCol + 1, target.pGrid->GetColCount());
            }
            else
            {
                EXPECT_STREQ("alt", target.Value(c.nRow, c.nCol));
                EXPECT_EQ("65536x257", sizes[bFormulas]);
                EXPECT_EQ(0, (int)target.pGrid->GetParam()->GetUndoList().GetCount());
                EXPECT_EQ(0, target.pGrid->GetParam()->m_nTransactionLevel);
            }
        }
        EXPECT_EQ(sizes[TRUE], sizes[FALSE]) << c.pszCell;
    }
    pBlock->Release();
}
