// Painting and scrolling speed of a large grid window over the whole screen, against the same
// cells drawn with plain GDI into a memory bitmap and copied, and the optimised update against the
// full redraw. Each figure is the median of five rounds, ours and the baseline measured in the same
// round; the full frames and their baseline take turns frame by frame. The program prints each
// figure with its goal and ends with 1 when one is missed. Every goal is a ratio to a peer measured
// in the same rounds, so that a miss shows the program and not the machine: the full frames against
// the plain GDI drawing, the one-row scroll against the same scroll of a plain window painted with
// plain GDI, the optimised update against the grid's own full redraw, 5 rows inserted above the top
// against a plain window's row headers renumbered and painted with plain GDI, and the control mix
// against its plain GDI drawing. Run under Xvfb (1280 x 1024):
//   wine grid_bench.exe [paint|update|mix]   (one part alone, for profiling)
#include "grid/factory/ControlFactory.h"
#include "grid/core/GridWnd.h"
#include "grid/core/Data.h"
#include "grid/core/GridParam.h"
#include "grid/core/Style.h"
#include "GridIds.h"
#include "WinApp.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
  public:
    CBenchApp() : CWinApp(_T("HelvonGridBench"))
    {
    }
};
CBenchApp theApp;

const ROWCOL kRows = 65535;
const ROWCOL kCols = 257;
const ROWCOL kFilledCols = 26;
const int kFrames = 30;
const int kRounds = 5;

double Now()
{
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of one call of the step, added to the times.
void Timed(std::vector<double>& times, const std::function<void()>& step)
{
    double t = Now();
    step();
    times.push_back((Now() - t) * 1000);
}

// Milliseconds of each call of the step, added to the times.
void TimesMs(int nCount, const std::function<void()>& step, std::vector<double>& times)
{
    for (int i = 0; i < nCount; i++)
        Timed(times, step);
}

// Milliseconds of each call of the step, median over the count.
double MedianMs(int nCount, const std::function<void()>& step)
{
    std::vector<double> times;
    TimesMs(nCount, step, times);
    return Median(times);
}

void CellText(ROWCOL nRow, ROWCOL nCol, char* psz)
{
    wsprintfA(psz, "%lu", (unsigned long)(nRow * 100 + nCol));
}

// The column name shown in the header: bijective base 26.
void ColumnName(ROWCOL nCol, char* psz)
{
    char buf[8];
    int n = 0;
    for (; nCol > 0; nCol = (nCol - 1) / 26)
        buf[n++] = (char)('A' + (nCol - 1) % 26);
    for (int i = 0; i < n; i++)
        psz[i] = buf[n - 1 - i];
    psz[n] = 0;
}

// The colours a cell drawn with plain GDI takes: header face, window, lines.
struct PlainColors
{
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE), crWindow = ::GetSysColor(COLOR_WINDOW);
    COLORREF crLine = RGB(192, 192, 192);
};

// One cell drawn with plain GDI as the grid draws it: the background, the text in the font the DC
// holds (transparent), the lines right and below as fills.
void DrawPlainCell(HDC hdc, ROWCOL nRow, ROWCOL nCol, const CRect& rect, const PlainColors& colors)
{
    BOOL bHeader = nRow == 0 || nCol == 0;
    ::SetBkColor(hdc, bHeader ? colors.crFace : colors.crWindow);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    char sz[16];
    if (nRow == 0 && nCol == 0)
        sz[0] = 0;
    else if (nRow == 0)
        ColumnName(nCol, sz);
    else if (nCol == 0)
        wsprintfA(sz, "%lu", (unsigned long)nRow);
    else if (nCol <= kFilledCols)
        CellText(nRow, nCol, sz);
    else
        sz[0] = 0;
    if (sz[0] != 0)
    {
        CRect rectText(rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom - 1);
        ::DrawTextA(hdc, sz, -1, &rectText,
                    DT_SINGLELINE | DT_NOPREFIX | (bHeader ? DT_CENTER | DT_VCENTER : DT_RIGHT | DT_TOP));
    }
    ::SetBkColor(hdc, colors.crLine);
    CRect rectLine(rect.right - 1, rect.top, rect.right, rect.bottom);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rectLine, NULL, 0, NULL);
    rectLine.SetRect(rect.left, rect.bottom - 1, rect.right, rect.bottom);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rectLine, NULL, 0, NULL);
}

// The font the grid draws its cells in, as the plain drawings select it.
HFONT CellFont(CGXGridWnd& grid)
{
    CGXFont font;
    grid.LookupStyleRowCol(1, 1).GetFont(font);
    return (HFONT)grid.LookupFont(font, grid.GetZoom())->GetSafeHandle();
}

// The visible cells of the grid at row 1, column 1, drawn with plain GDI as the grid draws them
// (header faces, texts in the grid's font, one-pixel line fills) into a bitmap kept between frames,
// as the grid keeps its own buffer between paints, then copied to the window.
class PlainFrame
{
  public:
    explicit PlainFrame(CGXGridWnd& grid) : m_grid(grid)
    {
        grid.SetTopRow(1, GX_NOREDRAW);
        grid.SetLeftCol(1, GX_NOREDRAW);
        grid.GetClientRect(&m_rectClient);
        ROWCOL nBottom = grid.GetBottomVisibleRow();
        ROWCOL nRight = grid.GetRightVisibleCol();
        for (ROWCOL r = 0; r <= nBottom; r = r == 0 ? grid.GetTopRow() : r + 1)
            for (ROWCOL c = 0; c <= nRight; c = c == 0 ? grid.GetLeftCol() : c + 1)
                m_cells.push_back({r, c, grid.CalcCellRect(r, c)});
        m_hFont = CellFont(grid);
        m_hdcWnd = ::GetDC(grid.m_hWnd);
        m_hdc = ::CreateCompatibleDC(m_hdcWnd);
        m_hbm = ::CreateCompatibleBitmap(m_hdcWnd, m_rectClient.Width(), m_rectClient.Height());
        m_hOldBm = ::SelectObject(m_hdc, m_hbm);
    }
    ~PlainFrame()
    {
        ::SelectObject(m_hdc, m_hOldBm);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
        ::ReleaseDC(m_grid.m_hWnd, m_hdcWnd);
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;
    int Cells() const
    {
        return (int)m_cells.size();
    }
    void Draw()
    {
        HGDIOBJ hOldFont = ::SelectObject(m_hdc, m_hFont);
        ::SetBkMode(m_hdc, TRANSPARENT);
        for (const Cell& cell : m_cells)
            DrawPlainCell(m_hdc, cell.nRow, cell.nCol, cell.rect, m_colors);
        ::BitBlt(m_hdcWnd, 0, 0, m_rectClient.Width(), m_rectClient.Height(), m_hdc, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(m_hdc, hOldFont);
    }

  private:
    struct Cell
    {
        ROWCOL nRow, nCol;
        CRect rect;
    };
    CGXGridWnd& m_grid;
    CRect m_rectClient;
    std::vector<Cell> m_cells;
    HFONT m_hFont = NULL;
    const PlainColors m_colors;
    HDC m_hdcWnd = NULL, m_hdc = NULL;
    HBITMAP m_hbm = NULL;
    HGDIOBJ m_hOldBm = NULL;
};

// Full paints of the grid at each position (top row, left column) beside the plain GDI baseline,
// taken in turns frame by frame, so that all meet the same moments of the machine. At each turn the
// baseline, and the grid moved to each position, draw once untimed (which takes over what the draw
// before left to the platform) and once timed, the grid from Invalidate until UpdateWindow returns.
// The medians in ms: the baseline's first, then each position's.
std::vector<double> FramesInTurns(CGXGridWnd& grid, const std::vector<std::pair<ROWCOL, ROWCOL>>& positions,
                                  int* pnCells)
{
    std::vector<std::vector<double>> times(positions.size() + 1);
    {
        PlainFrame plain(grid);
        *pnCells = plain.Cells();
        for (int i = 0; i < kFrames; i++)
        {
            plain.Draw();
            Timed(times[0], [&] { plain.Draw(); });
            for (size_t k = 0; k < positions.size(); k++)
            {
                grid.SetTopRow(positions[k].first, GX_NOREDRAW);
                grid.SetLeftCol(positions[k].second, GX_NOREDRAW);
                grid.Invalidate();
                grid.UpdateWindow();
                Timed(times[k + 1], [&] {
                    grid.Invalidate();
                    grid.UpdateWindow();
                });
            }
            Pump();
        }
    }
    Pump();
    std::vector<double> medians;
    for (const std::vector<double>& v : times)
        medians.push_back(Median(v));
    return medians;
}

// Scrolls of a number of rows from row 1, each timed until UpdateWindow returns.
void ScrollTimes(CGXGridWnd& grid, int nCount, ROWCOL nRows, std::vector<double>& times)
{
    grid.SetTopRow(1, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    grid.Invalidate();
    grid.UpdateWindow();
    // One scroll untimed: the first after a full paint carries that paint's own after-work.
    grid.DoScroll(GX_DOWN, nRows);
    grid.UpdateWindow();
    TimesMs(
        nCount,
        [&] {
            if (grid.GetTopRow() >= grid.CalcMaxTopRow())
                grid.SetTopRow(1, GX_NOREDRAW);
            grid.DoScroll(GX_DOWN, nRows);
            grid.UpdateWindow();
        },
        times);
}

double Scrolls(CGXGridWnd& grid, int nCount, ROWCOL nRows)
{
    std::vector<double> times;
    ScrollTimes(grid, nCount, nRows, times);
    return Median(times);
}

// The platform's own share of a one-row scroll: a plain window over the grid, scrolled below its
// header row by the grid's row height as the grid scrolls, whose uncovered strip is painted with
// plain GDI straight into the window (header face, cell backgrounds, texts, line fills); or, with
// the header column alone, renumbered in place.
struct PlainStrip
{
    std::vector<CRect> cells; // the columns of a row, the header first (only left and right count)
    HFONT hFont = NULL;
    ROWCOL nRow = 1; // the row at the top, below the header row
    int nTop = 0;    // where that row starts: the header row's height
    int nRowHeight = 1;
    bool bPaint = true; // false: the strip is only validated
};

LRESULT CALLBACK PlainStripProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_ERASEBKGND)
        return 1;
    PlainStrip* p = (PlainStrip*)::GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    if (nMsg != WM_PAINT || p == NULL)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hWnd, &ps);
    if (!p->bPaint)
    {
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    HGDIOBJ hOldFont = ::SelectObject(hdc, p->hFont);
    ::SetBkMode(hdc, TRANSPARENT);
    // The strip meets the row that was cut at the bottom and the one that came in: each row it
    // meets is drawn whole, as the full-frame baseline draws its cells, and the strip clips them.
    const PlainColors colors;
    int nFirst = std::max(0, ((int)ps.rcPaint.top - p->nTop) / p->nRowHeight);
    int nLast = std::max(0, ((int)ps.rcPaint.bottom - 1 - p->nTop) / p->nRowHeight);
    for (int k = nFirst; k <= nLast; k++)
    {
        int y = p->nTop + k * p->nRowHeight;
        for (size_t i = 0; i < p->cells.size(); i++)
            DrawPlainCell(hdc, p->nRow + (ROWCOL)k, (ROWCOL)i,
                          CRect(p->cells[i].left, y, p->cells[i].right, y + p->nRowHeight), colors);
    }
    ::SelectObject(hdc, hOldFont);
    ::EndPaint(hWnd, &ps);
    return 0;
}

// The plain window over the grid, above its siblings, showing the grid's columns from the header on
// (the header column alone with bHeaderOnly) at the grid's top row, in the font of the cells.
HWND CreatePlainStrip(CGXGridWnd& grid, PlainStrip& strip, bool bHeaderOnly)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainStripProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = "HelvonPlainStrip";
    ::RegisterClassA(&wc); // fails harmlessly from the second call on
    strip.nRow = grid.GetTopRow();
    for (ROWCOL c = 0; c <= (bHeaderOnly ? 0 : grid.GetRightVisibleCol());
         c = c == 0 ? grid.GetLeftCol() : c + 1)
        strip.cells.push_back(grid.CalcCellRect(strip.nRow, c));
    strip.hFont = CellFont(grid);
    strip.nTop = grid.GetRowHeight(0);
    strip.nRowHeight = grid.GetRowHeight(1);
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    HWND hWnd = ::CreateWindowExA(0, "HelvonPlainStrip", "", WS_CHILD | WS_VISIBLE, 0, 0, rectClient.Width(),
                                  rectClient.Height(), ::GetParent(grid.m_hWnd), NULL, wc.hInstance, NULL);
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)&strip);
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::InvalidateRect(hWnd, NULL, FALSE);
    ::UpdateWindow(hWnd);
    return hWnd;
}

// One-row scrolls of the plain window, each timed until UpdateWindow returns; without bPaint the
// scroll alone.
void PlainScrollTimes(CGXGridWnd& grid, int nCount, bool bPaint, std::vector<double>& times)
{
    PlainStrip strip;
    strip.bPaint = bPaint;
    grid.SetTopRow(1, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    HWND hWnd = CreatePlainStrip(grid, strip, false);
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    CRect rectScroll(0, strip.nTop, rectClient.Width(), rectClient.Height());
    auto step = [&] {
        strip.nRow++;
        ::ScrollWindowEx(hWnd, 0, -strip.nRowHeight, &rectScroll, &rectScroll, NULL, NULL,
                         SW_INVALIDATE | SW_ERASE);
        ::UpdateWindow(hWnd);
    };
    step(); // untimed, as the grid's first
    TimesMs(nCount, step, times);
    ::DestroyWindow(hWnd);
    grid.Invalidate();
    grid.UpdateWindow();
}

// The platform's own share of 5 rows inserted above the top: the plain window's row headers
// numbered 5 higher, invalidated and painted with plain GDI, each timed as the grid's, until a
// second UpdateWindow returns. The median in ms; the steps follow one another with nothing between,
// so the figure is rather low than high.
double PlainHeaderColumn(CGXGridWnd& grid, int nCount)
{
    PlainStrip strip;
    grid.SetTopRow(30000, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    HWND hWnd = CreatePlainStrip(grid, strip, true);
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    CRect rectHeaders(0, strip.nTop, strip.cells[0].right, rectClient.Height());
    auto step = [&] {
        strip.nRow += 5;
        ::InvalidateRect(hWnd, &rectHeaders, TRUE);
        ::UpdateWindow(hWnd);
        ::UpdateWindow(hWnd);
    };
    step(); // untimed: the first paint of the new window's texts
    double ms = MedianMs(nCount, step);
    ::DestroyWindow(hWnd);
    grid.Invalidate();
    grid.UpdateWindow();
    Pump();
    return ms;
}

// The changes the optimised update serves at row 30,000, each of nCount timed until UpdateWindow
// returns: one row inserted among the visible ones and removed again, a row height +10 and back,
// a column width +20 and back, 5 rows inserted above the top row.
struct UpdateTimes
{
    double insert, remove, height, width, above;
};

UpdateTimes OptimizedUpdates(CGXGridWnd& grid, int nCount)
{
    grid.SetTopRow(30000, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    grid.Invalidate();
    grid.UpdateWindow();
    const ROWCOL nRow = 30005;
    const ROWCOL nCol = 5;
    const int nHeight = grid.GetRowHeight(nRow), nWidth = grid.GetColWidth(nCol);
    std::vector<double> insert, remove, height, width, above;
    for (int i = 0; i < nCount; i++)
    {
        Timed(insert, [&] {
            grid.InsertRows(nRow, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
            grid.UpdateWindow();
        });
        Timed(remove, [&] {
            grid.RemoveRows(nRow, nRow, GX_UPDATENOW);
            grid.UpdateWindow();
        });
        for (int nSize : {nHeight + 10, nHeight})
            Timed(height, [&] {
                grid.SetRowHeight(nRow, nRow, nSize, NULL, GX_UPDATENOW);
                grid.UpdateWindow();
            });
        for (int nSize : {nWidth + 20, nWidth})
            Timed(width, [&] {
                grid.SetColWidth(nCol, nCol, nSize, NULL, GX_UPDATENOW);
                grid.UpdateWindow();
            });
        Timed(above, [&] {
            grid.InsertRows(100, 5, NULL, NULL, NULL, 0, GX_UPDATENOW);
            grid.UpdateWindow();
        });
        grid.RemoveRows(100, 104, GX_UPDATENOW);
        grid.UpdateWindow();
        Pump();
    }
    return {Median(insert), Median(remove), Median(height), Median(width), Median(above)};
}

bool g_bMissed = false;

const char* Verdict(bool bOk)
{
    g_bMissed |= !bOk;
    return bOk ? "PASS" : "MISSED";
}

// The median over the rounds of each field of the rounds' update times.
UpdateTimes MedianOf(const std::vector<UpdateTimes>& v)
{
    auto m = [&](double UpdateTimes::*p) {
        std::vector<double> a;
        for (const UpdateTimes& u : v)
            a.push_back(u.*p);
        return Median(a);
    };
    return {m(&UpdateTimes::insert), m(&UpdateTimes::remove), m(&UpdateTimes::height), m(&UpdateTimes::width),
            m(&UpdateTimes::above)};
}

// The optimised update with undo recording on or off, each round beside the full redraw (the
// grid without the component) under the same setting, and beside a plain window's header column
// renumbered.
void OptimizedUpdateRounds(CGXGridWnd& grid, BOOL bUndo, UpdateTimes& opt, UpdateTimes& full,
                           double& plainAbove)
{
    grid.GetParam()->SetUndoEnabled(bUndo);
    std::vector<UpdateTimes> vOpt, vFull;
    std::vector<double> vPlain;
    CGXAbstractGridOptimizedUpdateImp* pImp = grid.m_pOptimizedUpdateImp;
    for (int i = 0; i < kRounds; i++)
    {
        vOpt.push_back(OptimizedUpdates(grid, 40));
        grid.m_pOptimizedUpdateImp = NULL;
        vFull.push_back(OptimizedUpdates(grid, 40));
        grid.m_pOptimizedUpdateImp = pImp;
        grid.GetParam()->ClearUndoList();
        grid.GetParam()->ClearRedoList();
        vPlain.push_back(PlainHeaderColumn(grid, 40));
    }
    opt = MedianOf(vOpt);
    full = MedianOf(vFull);
    plainAbove = Median(vPlain);
}
} // namespace

int main(int argc, char** argv)
{
    auto part = [&](const char* psz) { return argc < 2 || strcmp(argv[1], psz) == 0; };
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    InitGridLibraryWithDefaultFactory();
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                   "Messung", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy), NULL, 0);
    CGXGridWnd grid;
    grid.Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, cx, cy), &owner, 100);
    ::SetForegroundWindow(owner.m_hWnd);
    grid.OnGridInitialUpdate();
    grid.SetPaintMode(1);

    double t = Now();
    grid.SetRowCount(kRows, GX_NOREDRAW);
    grid.SetColCount(kCols, GX_NOREDRAW);
    CGXData* pData = grid.GetParam()->GetData();
    char sz[16];
    for (ROWCOL r = 1; r <= kRows; r++)
        for (ROWCOL c = 1; c <= kFilledCols; c++)
        {
            CellText(r, c, sz);
            pData->StoreValueRowCol(r, c, sz, gxOverride, 0);
        }
    double fill = Now() - t;
    grid.Invalidate();
    grid.UpdateWindow();
    Pump();

    printf("grid %lu x %lu over %d x %d, filled in %.2f s; medians of %d rounds\n", (unsigned long)kRows,
           (unsigned long)kCols, cx, cy, fill, kRounds);
    grid.SetTopRow(1, GX_NOREDRAW);
    ROWCOL nPage = std::max<ROWCOL>(1, grid.GetBottomVisibleRow() - grid.GetTopRow());
    int nCells = 0;
    std::vector<double> vFirst, vBase, vMiddle, vLast, vRight, vLine, vPlainLine, vBareLine, vPage;
    for (int i = 0; i < kRounds && part("paint"); i++)
    {
        std::vector<double> frames =
            FramesInTurns(grid, {{1, 1}, {32000, 1}, {grid.CalcMaxTopRow(), 1}, {1, 240}}, &nCells);
        vBase.push_back(frames[0]);
        vFirst.push_back(frames[1]);
        vMiddle.push_back(frames[2]);
        vLast.push_back(frames[3]);
        vRight.push_back(frames[4]);
        // The grid and the plain window scroll in turns of 20, so that both meet the same moments
        // of the machine: 200 scrolls each.
        std::vector<double> line, plainLine, bareLine;
        for (int k = 0; k < 10; k++)
        {
            ScrollTimes(grid, 20, 1, line);
            PlainScrollTimes(grid, 20, true, plainLine);
            PlainScrollTimes(grid, 20, false, bareLine);
        }
        vLine.push_back(Median(line));
        vPlainLine.push_back(Median(plainLine));
        vBareLine.push_back(Median(bareLine));
        vPage.push_back(Scrolls(grid, 60, nPage));
    }
    double base = Median(vBase), first = Median(vFirst), middle = Median(vMiddle), last = Median(vLast);
    double line = Median(vLine);

    if (part("paint"))
    {
        printf("plain GDI baseline, %d cells        %6.2f ms\n", nCells, base);
        printf("full frame at row 1                 %6.2f ms  %s (1.5 x baseline: %.2f x)\n", first,
               Verdict(base > 0 && first <= 1.5 * base), base > 0 ? first / base : 0);
        printf("full frame at row 32,000            %6.2f ms  %s (1.25 x first)\n", middle,
               Verdict(middle <= 1.25 * first));
        printf("full frame at the last rows         %6.2f ms  %s (1.25 x first)\n", last,
               Verdict(last <= 1.25 * first));
        printf("full frame at column 240            %6.2f ms\n", Median(vRight));
        double plainLine = Median(vPlainLine);
        printf("one-row scroll, median of 200       %6.2f ms  %s (1.1 x a plain window's: %.2f x)\n", line,
               Verdict(plainLine > 0 && line <= 1.1 * plainLine), plainLine > 0 ? line / plainLine : 0);
        printf("  a plain window's one-row scroll,\n  its strip painted with plain GDI   %6.2f ms\n",
               plainLine);
        printf("  the same, the strip not painted    %6.2f ms\n", Median(vBareLine));
        printf("page scroll (%lu rows), median of 60  %6.2f ms\n", (unsigned long)nPage, Median(vPage));
    }

    // The optimised update against the engine's full redraw without the component: with undo
    // recording on (the sizes of removed rows are kept, which the component needs) and off.
    for (BOOL bUndo : {TRUE, FALSE})
    {
        if (!part("update"))
            break;
        UpdateTimes opt, full;
        double plainAbove = 0;
        OptimizedUpdateRounds(grid, bUndo, opt, full, plainAbove);
        printf("optimised update, undo %s:\n", bUndo ? "on" : "off");
        struct
        {
            const char* what;
            double opt, full;
        } updates[] = {{"row inserted among the visible", opt.insert, full.insert},
                       {"row removed among the visible ", opt.remove, full.remove},
                       {"row height +10 and back      ", opt.height, full.height},
                       {"column width +20 and back    ", opt.width, full.width},
                       {"5 rows inserted above the top", opt.above, full.above}};
        for (const auto& u : updates)
            printf("  %s  %6.2f ms  %s (half of %.2f ms without optimised update)\n", u.what, u.opt,
                   Verdict(u.opt <= u.full / 2), u.full);
        // Beyond the peer's repaint of the header column, the grid moves its rows' data and heights,
        // keeps its top row on the same cells (the cells are not drawn again) and, with undo on,
        // records the step.
        printf("  5 rows inserted above the top  %6.2f ms  %s (1.3 x a plain window's: %.2f x)\n", opt.above,
               Verdict(plainAbove > 0 && opt.above <= 1.3 * plainAbove),
               plainAbove > 0 ? opt.above / plainAbove : 0);
        printf("    a plain window's row headers numbered 5 higher,\n"
               "    painted with plain GDI       %6.2f ms\n",
               plainAbove);
    }
    grid.GetParam()->SetUndoEnabled(FALSE);

    // The profile table's mix: the filled columns cycle through check box, spin edit, combo box
    // and static cells holding the same texts; the baseline draws those texts as before.
    const WORD anMix[] = {GX_IDS_CTRL_CHECKBOX3D, GX_IDS_CTRL_SPINEDIT, GX_IDS_CTRL_TEXTFIT,
                          GX_IDS_CTRL_STATIC};
    for (ROWCOL c = 1; c <= kFilledCols; c++)
    {
        CGXStyle style;
        style.SetControl(anMix[(c - 1) % 4]);
        grid.SetStyleRange(CGXCellRange().SetCols(c, c), &style, gxOverride, 0, NULL, GX_NOREDRAW);
    }
    std::vector<double> vMix, vMixBase, vMixPage;
    for (int i = 0; i < kRounds && part("mix"); i++)
    {
        std::vector<double> frames = FramesInTurns(grid, {{1, 1}}, &nCells);
        vMixBase.push_back(frames[0]);
        vMix.push_back(frames[1]);
        vMixPage.push_back(Scrolls(grid, 60, nPage));
    }
    double mix = Median(vMix), mixBase = Median(vMixBase), mixPage = Median(vMixPage);
    if (part("mix"))
    {
        printf("control mix: plain GDI baseline     %6.2f ms\n", mixBase);
        printf("control mix: full frame at row 1    %6.2f ms  %s (4 x baseline: %.1f x)\n", mix,
               Verdict(mixBase > 0 && mix <= 4 * mixBase), mixBase > 0 ? mix / mixBase : 0);
        printf("control mix: page scroll, median    %6.2f ms  %s (4 x baseline: %.1f x)\n", mixPage,
               Verdict(mixBase > 0 && mixPage <= 4 * mixBase), mixBase > 0 ? mixPage / mixBase : 0);
    }

    grid.DestroyWindow();
    owner.DestroyWindow();
    printf("%s\n", g_bMissed ? "goals missed" : "all goals met");
    return g_bMissed ? 1 : 0;
}
