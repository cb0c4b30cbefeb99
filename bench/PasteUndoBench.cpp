// Pasting 20,000 x 5 cells (100,000) of CF_TEXT into a 10-row grid window, then Undo, Redo and
// Undo, each timed until the window is updated (goals: the paste at most 15 x the same paste of
// 1,600 x 5 cells (8,000) measured in turns with it, each Undo and the Redo at most 1.5 x the
// paste; each judged on the median of the ten rounds' ratios); the undo record's size per cell (the bytes in
// use on the heaps after the paste with undo recording on minus off; goal at most 400 bytes); and the heap
// bytes in use at the end of each of the ten paste/Undo/Redo/Undo rounds, which must stay within 5 % of the
// first round's; then the grid's own paste of 100,000 formula cells (a chain, and formulas each on its own),
// its Undo and its Redo, and the Undo and Redo of a fill and of a Replace All over 100,000 formula cells
// (goal: at most 15 x the same for 8,000 cells, the two sizes run in turns, judged on the median of the seven
// rounds' ratios); and the Undo of a paste that added 7,999 columns beside 20,000 rows (goal: the memory kept
// for its Redo at most 400 bytes per cell written and line added). Ends with 1 when a goal is missed.
//   wine paste_undo_bench.exe
#include "bench/BenchSupport.h"
#include "bench/SortBenchData.h"
#include "grid/factory/ControlFactory.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/GridComponents.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridWnd.h"
#include "WinApp.h"
#include <psapi.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace
{
class CBenchApp : public CWinApp
{
  public:
    CBenchApp() : CWinApp(_T("HelvonPasteUndoBench"))
    {
    }
};
CBenchApp theApp;

const unsigned kRows = 20000, kSmallRows = 1600, kCols = 5;
const int kRounds = 10;

// False when the clipboard did not take the text.
bool PutTextOnClipboard(CWnd& owner, const std::string& text)
{
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (hMem == NULL)
        return false;
    memcpy(::GlobalLock(hMem), text.c_str(), text.size() + 1);
    ::GlobalUnlock(hMem);
    if (!::OpenClipboard(owner.GetSafeHwnd()))
    {
        ::GlobalFree(hMem);
        return false;
    }
    ::EmptyClipboard();
    const bool bTaken = ::SetClipboardData(CF_TEXT, hMem) != NULL;
    ::CloseClipboard();
    if (!bTaken)
        ::GlobalFree(hMem);
    return bTaken;
}

// The time of f and of the redraw it leaves, in ms.
template <class F> double TimedWithRedraw(CGXGridWnd& grid, F f)
{
    double t = BenchNow();
    f();
    grid.UpdateWindow();
    return (BenchNow() - t) * 1000;
}

// A 10-row grid window of five columns with the current cell at (1, 1).
struct PasteGrid
{
    CGXGridWnd grid;
    PasteGrid(CWnd& owner, BOOL bUndo)
    {
        grid.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 800, 600), &owner, 100);
        grid.OnGridInitialUpdate();
        grid.GetParam()->SetUndoEnabled(bUndo);
        grid.SetRowCount(10, GX_NOREDRAW);
        grid.SetColCount(kCols, GX_NOREDRAW);
        grid.SetCurrentCell(1, 1);
        grid.RedrawAll(GX_UPDATENOW, FALSE);
    }
    ~PasteGrid()
    {
        grid.DestroyWindow();
    }
    template <class F> double Timed(F f)
    {
        return TimedWithRedraw(grid, f);
    }
    // The grid holds the rows and its last row's last cell shows the text.
    bool Holds(ROWCOL nRows, const CString& strLast)
    {
        return grid.GetRowCount() == nRows && grid.GetStoredValueText(nRows, kCols) == strLast;
    }
};

// The last field of the text's last line, as the last cell shows it.
CString LastField(const std::string& text)
{
    std::string line = text.substr(0, text.size() - 2); // without the last line break
    line = line.substr(line.rfind('\n') + 1);
    return CString(line.substr(line.rfind('\t') + 1).c_str());
}

bool g_bMissed = false;

// The grid's own paste of a column of formula cells (its copy beside them), its Undo and its Redo,
// in a grid window with the formula engine: a chain (each cell the one above plus 1) or formulas
// each on its own. The times in ms; the last pasted cell's value is checked.
struct FormulaTimes
{
    double paste = 0, undo = 0, redo = 0;
    bool bRight = false;
};

// A grid window of 10 rows and 3 columns with the formula engine, the text pasted at A1.
void CreateFormulaGrid(CGXGridWnd& grid, CWnd& owner, UINT nID, const std::string& text)
{
    grid.EnableFormulaEngine();
    grid.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 800, 600), &owner, nID);
    grid.OnGridInitialUpdate();
    grid.SetRowCount(10, GX_NOREDRAW);
    grid.SetColCount(3, GX_NOREDRAW);
    PutTextOnClipboard(owner, text);
    grid.SetCurrentCell(1, 1);
    grid.Paste();
}

FormulaTimes TimeFormulaPaste(CWnd& owner, unsigned nCells, bool bChain)
{
    std::string text;
    char sz[64];
    for (unsigned r = 1; r <= nCells; r++)
    {
        if (bChain)
            sprintf(sz, r == 1 ? "1\r\n" : "=A%u+1\r\n", r - 1);
        else
            sprintf(sz, "=%u*2\r\n", r);
        text += sz;
    }
    CGXGridWnd grid;
    CreateFormulaGrid(grid, owner, 101, text);
    grid.SelectRange(CGXCellRange(1, 1, nCells, 1), TRUE, TRUE);
    grid.Copy();
    grid.SetSelection(NULL);
    grid.SetCurrentCell(1, 3);
    auto timed = [&](auto f) { return TimedWithRedraw(grid, f); };
    FormulaTimes times;
    times.paste = timed([&] { grid.Paste(); });
    std::string strExpected = std::to_string(bChain ? nCells : 2 * nCells);
    times.bRight = strExpected == (LPCTSTR)grid.GetStoredValueText(nCells, 3);
    times.undo = timed([&] { grid.Undo(); });
    times.redo = timed([&] { grid.Redo(); });
    times.bRight = times.bRight && strExpected == (LPCTSTR)grid.GetStoredValueText(nCells, 3);
    grid.DestroyWindow();
    return times;
}

// A column B of formulas (each its row's A times 10) over nCells rows, in a grid window with the
// formula engine, and C1 their sum; then a fill of B1 down the column (every cell then gives
// A1*10), or Replace All of "*10" by "*3", then its Undo and its Redo. The times in ms; the sum is
// checked after each.
struct UndoRedoTimes
{
    double undo = 0, redo = 0;
    bool bRight = false;
};

UndoRedoTimes TimeFillOrReplaceAll(CWnd& owner, unsigned nCells, bool bFill)
{
    std::string text;
    char sz[64];
    for (unsigned r = 1; r <= nCells; r++)
    {
        sprintf(sz, "%u\t=A%u*10\r\n", r, r);
        text += sz;
    }
    CGXGridWnd grid;
    CreateFormulaGrid(grid, owner, 102, text);
    sprintf(sz, "=SUM(B1:B%u)", nCells);
    grid.SetValueRange(CGXCellRange(1, 3), sz);
    grid.GetParam()->ClearUndoList();
    const double n = nCells;
    const std::string strBefore = std::to_string((long long)(10 * n * (n + 1) / 2));
    const std::string strAfter =
        std::to_string(bFill ? (long long)(10 * n) : (long long)(3 * n * (n + 1) / 2));
    auto sum = [&] { return std::string((LPCTSTR)grid.GetStoredValueText(1, 3)); };
    bool bRight = sum() == strBefore;
    if (bFill)
    {
        grid.GetParam()->m_bExcelLikeFill = 1;
        grid.DoExcelFill(CGXCellRange(1, 2, nCells, 2), CGXCellRange(1, 2));
    }
    else
    {
        grid.SetCurrentCell(1, 2);
        GXGetFindReplaceSettings()->m_bTransaction = TRUE;
        grid.m_pFindReplaceImp->ReplaceAll(&grid, "*10", "*3", FALSE);
    }
    bRight = bRight && sum() == strAfter;
    auto timed = [&](auto f) { return TimedWithRedraw(grid, f); };
    UndoRedoTimes times;
    times.undo = timed([&] { grid.Undo(); });
    bRight = bRight && sum() == strBefore;
    times.redo = timed([&] { grid.Redo(); });
    times.bRight = bRight && sum() == strAfter;
    grid.DestroyWindow();
    return times;
}

// Runs of a small and a large size of the same work, taken in turns, so that both sizes meet the
// same stretch of the machine's time; which size goes first alternates, so each follows each alike.
template <class Times> struct Turns
{
    std::vector<Times> small, large;

    bool Right() const
    {
        for (const std::vector<Times>* v : {&small, &large})
            for (const Times& t : *v)
                if (!t.bRight)
                    return false;
        return true;
    }
    // Of one step: the median time of each size, and the median of the rounds' ratios of large to
    // small, so that one slow moment of the machine moves neither size alone.
    struct Step
    {
        double dSmall, dLarge, dRatio;
    };
    Step Of(double Times::*p) const
    {
        std::vector<double> vSmall, vLarge;
        for (size_t i = 0; i < small.size(); i++)
        {
            vSmall.push_back(small[i].*p);
            vLarge.push_back(large[i].*p);
        }
        return {BenchMedian(vSmall), BenchMedian(vLarge), BenchMedianRatio(vLarge, vSmall)};
    }
};

const int kTurns = 7;

template <class Run> auto RunsInTurns(Run runSmall, Run runLarge) -> Turns<decltype(runSmall())>
{
    Turns<decltype(runSmall())> turns;
    for (int i = 0; i < kTurns; i++)
    {
        if (i % 2 == 0)
            turns.small.push_back(runSmall());
        turns.large.push_back(runLarge());
        if (i % 2 != 0)
            turns.small.push_back(runSmall());
    }
    return turns;
}

// The clipboard text of nRows rows of the five columns.
std::string PasteText(const std::vector<SortBenchRow>& rows, unsigned nRows)
{
    std::string text;
    char sz[64];
    for (unsigned r = 0; r < nRows; r++)
    {
        const SortBenchRow& row = rows[r];
        sprintf(sz, "%ld\t", row.nNumber);
        text += sz + row.strWord1 + "\t";
        sprintf(sz, "%u\t", r + 1);
        text += sz + row.strWord2 + "\t";
        sprintf(sz, "%.3f\r\n", row.dFraction);
        text += sz;
    }
    return text;
}

const char* Verdict(bool bOk)
{
    g_bMissed |= !bOk;
    return bOk ? "ok" : "MISSED";
}

template <class Step> void PrintTurns(const char* pszKind, const char* pszStep, const Step& step)
{
    printf("formulas, %s: %s of 100,000=%.1f ms, of 8,000=%.1f ms (median of %d rounds' ratios %.1f x) %s "
           "(15 x)\n",
           pszKind, pszStep, step.dLarge, step.dSmall, kTurns, step.dRatio, Verdict(step.dRatio <= 15));
}
} // namespace

int main()
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    InitGridLibraryWithDefaultFactory();
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                   "Einfügen", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), NULL, 0);
    std::vector<SortBenchRow> rows = MakeSortBenchRows(kRows);
    const std::string text = PasteText(rows, kRows), smallText = PasteText(rows, kSmallRows);
    PutTextOnClipboard(owner, text);
    const double dCells = (double)kRows * kCols;

    // The undo record: the paste with undo recording off, then on, after one paste that is not
    // measured: what the first paste of a process makes once and keeps (the allocators' chunks,
    // the caches) would count against the paste measured first.
    SIZE_T nOff, nOn;
    {
        PasteGrid warm(owner, FALSE);
        warm.grid.Paste();
    }
    {
        SIZE_T nBefore = BenchHeapBytes();
        PasteGrid p(owner, FALSE);
        p.grid.Paste();
        nOff = BenchHeapBytes() - nBefore;
    }
    {
        SIZE_T nBefore = BenchHeapBytes();
        PasteGrid p(owner, TRUE);
        p.grid.Paste();
        nOn = BenchHeapBytes() - nBefore;
    }
    double dPerCell = ((double)nOn - (double)nOff) / dCells;

    // The timings and the rounds; the small paste in a window of its own, in turns with the large.
    PasteGrid p(owner, TRUE);
    SIZE_T anRound[kRounds] = {};
    std::vector<double> paste, smallPaste, undo, redo, undo2;
    // Every timed paste must have put all its rows in, the small and the large, its last cell as
    // the text has it, and each Undo and Redo taken them out and put them back: a step that did
    // nothing, or the other text, would pass every ratio.
    bool bPastedWhole = true;
    const CString lastCell = LastField(text), smallLastCell = LastField(smallText);
    for (int i = 0; i < kRounds; i++)
    {
        {
            bPastedWhole = PutTextOnClipboard(owner, smallText) && bPastedWhole;
            PasteGrid small(owner, TRUE);
            smallPaste.push_back(small.Timed([&] { small.grid.Paste(); }));
            bPastedWhole = bPastedWhole && small.Holds(kSmallRows, smallLastCell);
            bPastedWhole = PutTextOnClipboard(owner, text) && bPastedWhole;
        }
        paste.push_back(p.Timed([&] { p.grid.Paste(); }));
        bPastedWhole = bPastedWhole && p.Holds(kRows, lastCell);
        undo.push_back(p.Timed([&] { p.grid.Undo(); }));
        bPastedWhole = bPastedWhole && p.Holds(10, CString());
        redo.push_back(p.Timed([&] { p.grid.Redo(); }));
        bPastedWhole = bPastedWhole && p.Holds(kRows, lastCell);
        undo2.push_back(p.Timed([&] { p.grid.Undo(); }));
        bPastedWhole = bPastedWhole && p.Holds(10, CString());
        anRound[i] = BenchHeapBytes();
    }
    double dPaste = BenchMedian(paste), dSmallPaste = BenchMedian(smallPaste);
    printf("rows after the rounds: %lu (10 expected) %s\n", (unsigned long)p.grid.GetRowCount(),
           Verdict(p.grid.GetRowCount() == 10));
    printf("every timed paste, Undo and Redo left the rows and the last cell it should (%u and %u): %s\n",
           kRows, kSmallRows, Verdict(bPastedWhole));
    const double dPasteRatio = BenchMedianRatio(paste, smallPaste);
    printf("paste=%.1f ms, of %u cells %.1f ms (median of %d rounds' ratios %.1f x) %s (15 x)\n", dPaste,
           kSmallRows * kCols, dSmallPaste, kRounds, dPasteRatio,
           Verdict(dSmallPaste > 0 && dPasteRatio <= 15));
    const struct
    {
        const char* name;
        const std::vector<double>& ms;
    } steps[] = {{"undo", undo}, {"redo", redo}, {"undo2", undo2}};
    for (const auto& s : steps)
    {
        const double dRatio = BenchMedianRatio(s.ms, paste);
        printf("%s=%.1f ms (median of %d rounds' ratios %.2f x paste) %s (1.5 x)\n", s.name,
               BenchMedian(s.ms), kRounds, dRatio, Verdict(dRatio <= 1.5));
    }
    printf("undo record=%.0f bytes per cell (on %lu, off %lu) %s (400)\n", dPerCell, (unsigned long)nOn,
           (unsigned long)nOff, Verdict(nOff > 0 && dPerCell <= 400));
    double dWorst = 1;
    for (int i = 1; i < kRounds; i++)
    {
        double dRatio = (double)anRound[i] / (double)anRound[0];
        if (std::fabs(dRatio - 1) > std::fabs(dWorst - 1))
            dWorst = dRatio;
    }
    printf("heap bytes after round 1=%lu, after round %d=%lu; farthest %.3f x the first %s (5 %%)\n",
           (unsigned long)anRound[0], kRounds, (unsigned long)anRound[kRounds - 1], dWorst,
           Verdict(anRound[0] > 0 && dWorst <= 1.05 && dWorst >= 0.95));

    // Formula cells: 100,000 pasted, undone and redone, each at most 15 times the same for 8,000
    // cells (the work follows the cells written, not their square).
    for (bool bChain : {true, false})
    {
        auto run = [&](unsigned nCells) {
            return [&, nCells] { return TimeFormulaPaste(owner, nCells, bChain); };
        };
        auto turns = RunsInTurns(run(8000), run(100000));
        const char* pszKind = bChain ? "chain" : "independent";
        printf("formulas, %s: values %s\n", pszKind, Verdict(turns.Right()));
        const std::pair<const char*, double FormulaTimes::*> formulaSteps[] = {
            {"paste", &FormulaTimes::paste}, {"undo", &FormulaTimes::undo}, {"redo", &FormulaTimes::redo}};
        for (const auto& [name, p] : formulaSteps)
            PrintTurns(pszKind, name, turns.Of(p));
    }
    for (bool bFill : {true, false})
    {
        auto run = [&](unsigned nCells) {
            return [&, nCells] { return TimeFillOrReplaceAll(owner, nCells, bFill); };
        };
        auto turns = RunsInTurns(run(8000), run(100000));
        const char* pszKind = bFill ? "fill" : "Replace All";
        printf("formulas, %s: values %s\n", pszKind, Verdict(turns.Right()));
        const std::pair<const char*, double UndoRedoTimes::*> formulaSteps[] = {
            {"undo", &UndoRedoTimes::undo}, {"redo", &UndoRedoTimes::redo}};
        for (const auto& [name, p] : formulaSteps)
            PrintTurns(pszKind, name, turns.Of(p));
    }

    // A block of the grid's own format, one row of 8,000 cells, pasted at the last cell of a
    // plain grid of 20,000 rows and 5 columns (7,999 columns added), then undone: what the Undo
    // keeps for its Redo follows the cells written and the columns added, not the columns'
    // whole height.
    {
        const ROWCOL nWide = 8000, nTall = 20000;
        SIZE_T nKept = 0;
        bool bUndone = false;
        {
            CGXGridWnd from;
            from.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 103);
            from.OnGridInitialUpdate();
            from.SetRowCount(1, GX_NOREDRAW);
            from.SetColCount(nWide, GX_NOREDRAW);
            for (ROWCOL c = 1; c <= nWide; c++)
                from.SetValueRange(CGXCellRange(1, c), std::to_string(c).c_str());
            from.SelectRange(CGXCellRange(1, 1, 1, nWide), TRUE, TRUE);
            from.Copy();
            from.DestroyWindow();
        }
        PasteGrid p(owner, TRUE);
        p.grid.SetRowCount(nTall, GX_NOREDRAW);
        p.grid.SetCurrentCell(nTall, kCols);
        SIZE_T nBefore = BenchHeapBytes();
        p.grid.Paste();
        bool bPasted = p.grid.GetColCount() == kCols + nWide - 1;
        double dUndo = p.Timed([&] { bUndone = p.grid.Undo() && p.grid.GetColCount() == kCols; });
        nKept = BenchHeapBytes() - std::min(nBefore, BenchHeapBytes());
        const double dPerUnit = (double)nKept / (double)(nWide + nWide - 1);
        printf("undo of a paste that added %lu columns beside %lu rows: %s, %.1f ms, kept %lu bytes, %.0f "
               "bytes per cell written and column added %s (400)\n",
               (unsigned long)(nWide - 1), (unsigned long)nTall, bPasted && bUndone ? "undone" : "NOT undone",
               dUndo, (unsigned long)nKept, dPerUnit, Verdict(bPasted && bUndone && dPerUnit <= 400));
    }
    owner.DestroyWindow();
    printf("%s\n", g_bMissed ? "goals missed" : "all goals met");
    return g_bMissed ? 1 : 0;
}
