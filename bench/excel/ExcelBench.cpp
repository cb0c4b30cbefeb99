// Times saving a hidden Excel-capable grid window as a workbook and reading that workbook into
// another window, counting its sheets first as a document does. Three sheets of 10,000 rows of
// 10 cells: "numbers" (two decimal places, the cells of each row in one of two alternating colours),
// "strings" (texts) and "formulas" (every cell a formula: constants, references to the row's cells
// and a SUM over them). Each is saved and read five times; the workbook stays at DIR\<kind>.xls for
// the other programs the script times. Prints "<kind>.write=" and "<kind>.read=" with the medians in
// milliseconds, and "formulas.fill=" with the median of five fills of the formula sheet through
// SetValueRange with recalculation held, each in turns with a fill of a twelfth of its rows
// ("formulas.fill_small="), and "formulas.fill_ratio=" with the median of the five rounds' ratios.
// Then the numbers sheet with every row's cells merged in pairs (50,000 ranges of 1 x 2 for 10,000
// rows), saved once and read five times into a shown window, in turns with the numbers sheet read
// into a shown window alike: "merged.read=" and "merged.plain=" with the medians in milliseconds.
// Then the workbook paste of a block that holds two cells, A1 and the sheet's last cell IV65535,
// as the program saves them, from the clipboard into a shown window, five times each into a fresh
// window, and its Undo and Redo: "farcells.paste=", "farcells.undo=" and "farcells.redo=" with the
// medians in milliseconds; in turns with it, the paste of a block of A1 and B2: "farcells.near="
// and "farcells.ratio=" (the median of the rounds' ratios far / near); the block stays at
// DIR\farcells.xls for the other programs.
// With a third argument KIND it only reads DIR\<KIND>.xls once, the first read of this process, and
// prints "<KIND>.first=" in milliseconds: the script starts it five times.
// With KIND "farcells" it only times that paste.
// Usage: excel_bench DIR [ROWS [KIND]]
#include "bench/BenchSupport.h"
#include "grid/excel/ExcelReadWnd.h"
#include "grid/excel/ExcelReader.h"
#include "grid/excel/ExcelWndDocAdapter.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "grid/core/Data.h"
#include "grid/excel/ExcelRegistrations.h"
#include "grid/excel/DataObjectImpl.h"
#include "grid/factory/ControlFactory.h"
#include "WinApp.h"
#include <stdio.h>
#include <stdlib.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CBenchApp : public CWinApp, public CGXExMapHolder
{
  public:
    CBenchApp() : CWinApp(_T("HelvonExcelBench"))
    {
        GXExRegisterWorkbookClasses(this);
    }
};
CBenchApp theApp;

ROWCOL kRows = 10000; // or the second argument
const ROWCOL kCols = 10;
const int kRuns = 5;

// A hidden sheet window under a hidden owner.
struct Sheet
{
    CWnd owner;
    CGXExcelReadWnd grid;
    explicit Sheet(BOOL bFormulas = FALSE, BOOL bShown = FALSE)
    {
        DWORD dwShown = bShown ? WS_VISIBLE : 0;
        owner.CreateEx(0, AfxRegisterWndClass(0), "Messung", WS_POPUP | dwShown, CRect(0, 0, 800, 600), NULL,
                       0);
        grid.Create(WS_CHILD | dwShown, CRect(0, 0, 800, 600), &owner, 100);
        if (bFormulas)
            grid.EnableFormulaEngine();
        grid.OnGridInitialUpdate();
        grid.InitSheetSize();
        grid.InitSheetDefaults();
        grid.GetParam()->SetUndoEnabled(FALSE);
    }
};

void FillNumbers(CGXGridCore& g)
{
    g.SetStyleRange(CGXCellRange().SetCols(1, kCols), CGXStyle().SetFormat(2).SetPlaces(2), gxOverride, 0);
    const CGXStyle interiors[2] = {CGXStyle().SetInterior(RGB(255, 255, 255)),
                                   CGXStyle().SetInterior(RGB(0, 255, 255))};
    char sz[32];
    for (ROWCOL r = 1; r <= kRows; r++)
    {
        // The colour goes on the row's cells, not on the whole row: a row format reaches every
        // column of the sheet in other programs, and LibreOffice runs out of memory on 10,000.
        g.SetStyleRange(CGXCellRange(r, 1, r, kCols), interiors[r % 2]);
        for (ROWCOL c = 1; c <= kCols; c++)
        {
            sprintf(sz, "%lu.%02lu", (unsigned long)(r * c), (unsigned long)(r % 100));
            g.SetValueRange(CGXCellRange(r, c), sz, gxOverride, 0, GX_NOREDRAW);
        }
    }
}

void FillStrings(CGXGridCore& g)
{
    char sz[32];
    for (ROWCOL r = 1; r <= kRows; r++)
        for (ROWCOL c = 1; c <= kCols; c++)
        {
            sprintf(sz, "Messpunkt %lu/%lu", (unsigned long)r, (unsigned long)c);
            g.SetValueRange(CGXCellRange(r, c), sz, gxOverride, 0, GX_NOREDRAW);
        }
}

// Every cell a formula: the first a constant expression, the next ones over the cell to their left,
// the last a SUM over the row.
void FillFormulas(CGXGridCore& g)
{
    CGXData* pData = g.GetParam()->GetData();
    pData->HoldRecalc(TRUE);
    char sz[48];
    for (ROWCOL r = 1; r <= kRows; r++)
        for (ROWCOL c = 1; c <= kCols; c++)
        {
            if (c == 1)
                sprintf(sz, "=%lu.5*2", (unsigned long)r);
            else if (c == kCols)
                sprintf(sz, "=SUM(A%lu:I%lu)*2+1", (unsigned long)r, (unsigned long)r);
            else
                sprintf(sz, "=%c%lu+%lu", (char)('A' + c - 2), (unsigned long)r, (unsigned long)c);
            g.SetValueRange(CGXCellRange(r, c), sz, gxOverride, 0, GX_NOREDRAW);
        }
    pData->HoldRecalc(FALSE);
}

// The numbers with the cells of every row merged in pairs.
void FillMerged(CGXGridCore& g)
{
    FillNumbers(g);
    for (ROWCOL r = 1; r <= kRows; r++)
        for (ROWCOL c = 1; c + 1 <= kCols; c += 2)
            g.SetCoveredCellsRowCol(r, c, r, c + 1, GX_NOREDRAW);
}

// The block of two far cells: 1.5 at A1 and 2 at IV65535, saved by the program's own writer as
// a workbook at the path. FALSE when it was not saved.
// A workbook of two cells, A1 and the cell at (nRow, nCol).
BOOL SaveTwoCells(const std::string& strPath, ROWCOL nRow, ROWCOL nCol)
{
    Sheet saved;
    saved.grid.SetRowCount(nRow, GX_NOREDRAW);
    saved.grid.SetColCount(nCol, GX_NOREDRAW);
    saved.grid.SetValueRange(CGXCellRange(1, 1), "1.5", gxOverride, 0, GX_NOREDRAW);
    saved.grid.SetValueRange(CGXCellRange(nRow, nCol), "2", gxOverride, 0, GX_NOREDRAW);
    ::DeleteFileA(strPath.c_str());
    return saved.grid.SaveExcelFile(strPath.c_str());
}

// Puts a copy in memory of the workbook file on the clipboard as the only data, as another
// program offers a block.
BOOL OfferWorkbook(const std::string& strPath)
{
    std::wstring strWide(strPath.begin(), strPath.end());
    IStorage* pFile = NULL;
    if (FAILED(::StgOpenStorage(strWide.c_str(), NULL, STGM_READ | STGM_SHARE_DENY_WRITE, NULL, 0, &pFile)))
        return FALSE;
    IStorage* pStorage = NULL;
    const DWORD dwMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE;
    HRESULT hr = ::StgCreateDocfile(NULL, dwMode, 0, &pStorage);
    if (SUCCEEDED(hr))
        hr = pFile->CopyTo(0, NULL, NULL, pStorage);
    pFile->Release();
    if (FAILED(hr) || !::OpenClipboard(NULL))
    {
        if (pStorage != NULL)
            pStorage->Release();
        return FALSE;
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    IDataObject* pObject = new CGXDataObjectImpl(pStorage, NULL);
    pObject->AddRef();
    BOOL bSet = SUCCEEDED(::OleSetClipboard(pObject));
    pObject->Release();
    return bSet && SUCCEEDED(::OleFlushClipboard());
}

// The workbook at strPath offered on the clipboard and pasted at A1 of a shown window with undo on;
// the ms of the paste and its repaint, negative when it was not offered or not pasted.
double PasteInto(Sheet& target, const std::string& strPath)
{
    if (!OfferWorkbook(strPath))
        return -1;
    target.grid.GetParam()->SetUndoEnabled(TRUE);
    target.grid.SetCurrentCell(1, 1);
    double t = BenchNow();
    BOOL bPasted = target.grid.Paste();
    target.grid.UpdateWindow();
    const double ms = (BenchNow() - t) * 1000.0;
    return bPasted ? ms : -1;
}

// The paste of the near block (A1 and B2) into a fresh shown window, in ms; negative when it did
// not give the two cells.
double NearCellsPaste(const std::string& strPath)
{
    Sheet target(TRUE, TRUE);
    const double ms = PasteInto(target, strPath);
    return ms >= 0 && target.grid.GetComposedValueText(2, 2) == "2" ? ms : -1;
}

// Pastes the far cells' block five times, each into a fresh shown window, and undoes and redoes
// each paste; in turns with each, the paste of a block of two near cells (A1 and B2), whose cells
// are as many: the far block's paste should cost what its cells cost, not its area. Prints the
// medians and the median of the rounds' ratios far / near. FALSE when a paste did not give the two
// cells.
BOOL TimeFarCellsPaste(const std::string& strDir)
{
    const std::string strPath = strDir + "\\farcells.xls", strNear = strDir + "\\nearcells.xls";
    if (!SaveTwoCells(strPath, 65535, 256) || !SaveTwoCells(strNear, 2, 2))
        return FALSE;
    std::vector<double> pastes, nears, ratios, undos, redos;
    BOOL bSame = TRUE;
    for (int i = 0; i < kRuns; i++)
    {
        nears.push_back(NearCellsPaste(strNear));
        bSame = bSame && nears.back() >= 0;
        Sheet target(TRUE, TRUE);
        const double ms = PasteInto(target, strPath);
        if (ms < 0)
            return FALSE;
        pastes.push_back(ms);
        ratios.push_back(ms / std::max(nears.back(), 0.1));
        bSame = bSame && target.grid.GetComposedValueText(1, 1) == "1.5" &&
                target.grid.GetComposedValueText(65535, 256) == "2";
        double t = BenchNow();
        bSame = target.grid.Undo() && bSame;
        target.grid.UpdateWindow();
        undos.push_back((BenchNow() - t) * 1000.0);
        bSame = bSame && target.grid.GetComposedValueText(65535, 256).IsEmpty();
        t = BenchNow();
        bSame = target.grid.Redo() && bSame;
        target.grid.UpdateWindow();
        redos.push_back((BenchNow() - t) * 1000.0);
        bSame = bSame && target.grid.GetComposedValueText(65535, 256) == "2";
    }
    printf(
        "farcells.same=%d\nfarcells.paste=%.1f\nfarcells.near=%.1f\nfarcells.ratio=%.2f\nfarcells.undo=%.1f\n"
        "farcells.redo=%.1f\n",
        bSame, BenchMedian(pastes), BenchMedian(nears), BenchMedian(ratios), BenchMedian(undos),
        BenchMedian(redos));
    fflush(stdout);
    return bSame;
}

struct Kind
{
    const char* pszName;
    void (*fill)(CGXGridCore&);
    BOOL bFormulas;
};

// Reads the workbook into a fresh hidden window as a document does, sheets counted first;
// returns the milliseconds and leaves the window in *pRead.
double ReadWorkbook(const std::string& strPath, std::unique_ptr<Sheet>* pRead, BOOL bShown = FALSE)
{
    pRead->reset(new Sheet(FALSE, bShown));
    CGXExcelWndDocAdapter adapter;
    adapter.m_pGrid = &(*pRead)->grid;
    CGXExcelReader* pReader = adapter.GetReader();
    double t = BenchNow();
    pReader->SetMode(2);
    pReader->ReadFile(strPath.c_str(), &adapter);
    pReader->SetMode(1);
    pReader->ReadFile(strPath.c_str(), &adapter);
    return (BenchNow() - t) * 1000.0;
}
} // namespace

int main(int argc, char** argv)
{
    std::string strDir = argc > 1 ? argv[1] : ".";
    if (argc > 2 && atol(argv[2]) > 0)
        kRows = (ROWCOL)atol(argv[2]);
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_HIDE);
    InitGridLibraryWithDefaultFactory();

    // KIND "farcells": only the paste of the far cells' block.
    if (argc > 3 && std::string(argv[3]) == "farcells")
    {
        ::OleInitialize(NULL);
        BOOL bSame = TimeFarCellsPaste(strDir);
        ::OleUninitialize();
        return bSame ? 0 : 1;
    }
    if (argc > 3)
    {
        std::unique_ptr<Sheet> read;
        double ms = ReadWorkbook(strDir + "\\" + argv[3] + ".xls", &read);
        // A read that gave nothing is no time.
        if (read->grid.GetComposedValueText(kRows, kCols).IsEmpty())
            return 1;
        printf("%s.first=%.0f\n", argv[3], ms);
        return 0;
    }

    const Kind kinds[] = {
        {"numbers", FillNumbers, FALSE}, {"strings", FillStrings, FALSE}, {"formulas", FillFormulas, TRUE}};
    BOOL bAllSame = TRUE;
    for (const Kind& k : kinds)
    {
        // The formula sheet is filled five times, each into a fresh window, and the fill timed; in
        // turns with it, the fill of a twelfth of its rows, so that both meet the machine alike.
        std::unique_ptr<Sheet> pSaved;
        std::vector<double> fills, smallFills, ratios;
        for (int i = 0; i < (k.bFormulas ? kRuns : 1); i++)
        {
            if (k.bFormulas)
            {
                const ROWCOL nRows = kRows;
                kRows = std::max<ROWCOL>(1, nRows / 12);
                Sheet small(TRUE);
                double t = BenchNow();
                k.fill(small.grid);
                smallFills.push_back((BenchNow() - t) * 1000.0);
                kRows = nRows;
            }
            pSaved.reset(new Sheet(k.bFormulas));
            double t = BenchNow();
            k.fill(pSaved->grid);
            fills.push_back((BenchNow() - t) * 1000.0);
            if (k.bFormulas)
                ratios.push_back(fills.back() / std::max(smallFills.back(), 0.1));
        }
        Sheet& saved = *pSaved;
        std::string strPath = strDir + "\\" + k.pszName + ".xls";
        std::vector<double> writes, reads;
        BOOL bSame = TRUE;
        for (int i = 0; i < kRuns; i++)
        {
            ::DeleteFileA(strPath.c_str());
            double t = BenchNow();
            BOOL bSaved = saved.grid.SaveExcelFile(strPath.c_str());
            writes.push_back((BenchNow() - t) * 1000.0);

            std::unique_ptr<Sheet> read;
            reads.push_back(ReadWorkbook(strPath, &read));
            // The last cell: the same text, or the same number however it is written.
            CString strRead = read->grid.GetComposedValueText(kRows, kCols);
            CString strSaved = saved.grid.GetComposedValueText(kRows, kCols);
            bSame = bSame && bSaved &&
                    (strRead == strSaved || (!strRead.IsEmpty() && atof(strRead) == atof(strSaved)));
        }
        printf("%s.same=%d\n%s.write=%.0f\n%s.read=%.0f\n", k.pszName, bSame, k.pszName, BenchMedian(writes),
               k.pszName, BenchMedian(reads));
        if (k.bFormulas)
            printf("%s.fill=%.0f\n%s.fill_small=%.1f\n%s.fill_ratio=%.2f\n", k.pszName, BenchMedian(fills),
                   k.pszName, BenchMedian(smallFills), k.pszName, BenchMedian(ratios));
        fflush(stdout);
        bAllSame = bAllSame && bSame;
    }

    {
        Sheet saved;
        FillMerged(saved.grid);
        std::string strPath = strDir + "\\merged.xls";
        ::DeleteFileA(strPath.c_str());
        BOOL bSame = saved.grid.SaveExcelFile(strPath.c_str());
        std::vector<double> reads, plainReads;
        for (int i = 0; i < kRuns; i++)
        {
            std::unique_ptr<Sheet> read;
            reads.push_back(ReadWorkbook(strPath, &read, TRUE));
            bSame = bSame && read->grid.GetParam()->m_CoveredCellsList.GetCount() ==
                                 saved.grid.GetParam()->m_CoveredCellsList.GetCount();
            // The same cells without the ranges, read the same way, so that only the ranges differ.
            read.reset();
            plainReads.push_back(ReadWorkbook(strDir + "\\numbers.xls", &read, TRUE));
        }
        // Each round's merged read against the plain read beside it: the goal is on their median.
        printf("merged.same=%d\nmerged.read=%.0f\nmerged.plain=%.0f\nmerged.ratio=%.2f\n", bSame,
               BenchMedian(reads), BenchMedian(plainReads), BenchMedianRatio(reads, plainReads));
        bAllSame = bAllSame && bSame;
    }
    ::OleInitialize(NULL);
    bAllSame = TimeFarCellsPaste(strDir) && bAllSame;
    ::OleUninitialize();
    return bAllSame ? 0 : 1;
}
