// Painting and scrolling speed of a large grid window over the whole screen, against the same
// cells drawn with plain GDI into a memory bitmap and copied, and the optimised update against the
// full redraw. Each figure is the median of five rounds, ours and the baseline measured in the same
// round; the full frames and their baseline take turns frame by frame. The program prints each
// figure with its goal and ends with 1 when one is missed. Every goal is a ratio to a peer measured
// in the same rounds, so that a miss shows the program and not the machine: the full frames against
// the plain GDI drawing, the one-row scroll against the same scroll of a plain window painted with
// plain GDI, the optimised update against the grid's own full redraw, 5 rows inserted above the top
// against a plain window's row headers renumbered and painted with plain GDI, and the control mix
// against its plain GDI drawing. The plain drawings give the grid's picture pixel for pixel (header
// edges, lines, fonts, text places), which the program checks. Run under Xvfb (1280 x 1024):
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

// The pixels of a window's rectangle (client coordinates) as the screen shows them, row by row.
std::vector<DWORD> WindowPixels(HWND hWnd, const CRect& rect)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rect.Width();
    bmi.bmiHeader.biHeight = -rect.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC hdcWnd = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcWnd);
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(hdcWnd, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    ::BitBlt(hdcMem, 0, 0, rect.Width(), rect.Height(), hdcWnd, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    std::vector<DWORD> pixels((const DWORD*)pBits,
                              (const DWORD*)pBits + (size_t)rect.Width() * rect.Height());
    ::SelectObject(hdcMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdcMem);
    ::ReleaseDC(hWnd, hdcWnd);
    return pixels;
}

// How many pixels of two pictures of the same rectangle differ.
int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n + (int)std::max(a.size(), b.size()) - (int)std::min(a.size(), b.size());
}

// The font the grid draws a cell in, as the plain drawings select it.
HFONT CellFont(CGXGridWnd& grid, ROWCOL nRow, ROWCOL nCol)
{
    CGXFont font;
    grid.LookupStyleRowCol(nRow, nCol).GetFont(font);
    return (HFONT)grid.LookupFont(font, grid.GetZoom())->GetSafeHandle();
}

// What a cell drawn with plain GDI takes from the grid: the colours of the header face, the
// window, a header's light edge and the lines; the fonts of the cells (row headers alike) and of
// the column headers.
struct PlainLook
{
    explicit PlainLook(CGXGridWnd& grid)
        : crLine(grid.GetPropertiesColor(0)), hFont(CellFont(grid, 1, 1)), hHeaderFont(CellFont(grid, 0, 1))
    {
    }
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE), crWindow = ::GetSysColor(COLOR_WINDOW);
    COLORREF crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF crLine;
    HFONT hFont, hHeaderFont;
};

// A fill in the colour given.
void PlainFill(HDC hdc, COLORREF cr, int x, int y, int cx, int cy)
{
    ::SetBkColor(hdc, cr);
    CRect rect(x, y, x + cx, y + cy);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
}

// One cell drawn with plain GDI as the grid draws it, pixel for pixel: the background, the lines
// above and left as fills, a header's raised edges inside them (light above and left, black below
// and right), the text (transparent) in the font the DC holds, a column header's centred in its
// own font, any other at the left.
void DrawPlainCell(HDC hdc, ROWCOL nRow, ROWCOL nCol, const CRect& rect, const PlainLook& look)
{
    BOOL bHeader = nRow == 0 || nCol == 0;
    PlainFill(hdc, bHeader ? look.crFace : look.crWindow, rect.left, rect.top, rect.Width(), rect.Height());
    PlainFill(hdc, look.crLine, rect.left, rect.top, 1, rect.Height());
    PlainFill(hdc, look.crLine, rect.left, rect.top, rect.Width(), 1);
    CRect r(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    if (bHeader)
    {
        PlainFill(hdc, look.crLight, r.left, r.top, r.Width() - 1, 1);
        PlainFill(hdc, look.crLight, r.left, r.top, 1, r.Height() - 1);
        PlainFill(hdc, RGB(0, 0, 0), r.right - 1, r.top, 1, r.Height());
        PlainFill(hdc, RGB(0, 0, 0), r.left, r.bottom - 1, r.Width(), 1);
    }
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
        CRect rectText(r.left + 2, r.top, r.right - 2, r.bottom - 1);
        if (nRow == 0)
        {
            rectText.right = r.right - 1;
            HGDIOBJ hOldFont = ::SelectObject(hdc, look.hHeaderFont);
            ::DrawTextA(hdc, sz, -1, &rectText, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
            ::SelectObject(hdc, hOldFont);
        }
        else
            ::DrawTextA(hdc, sz, -1, &rectText, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
}

// The visible cells of the grid at row 1, column 1, drawn with plain GDI as the grid draws them
// into a bitmap kept between frames,
// as the grid keeps its own buffer between paints, then copied to the window.
class PlainFrame
{
  public:
    explicit PlainFrame(CGXGridWnd& grid) : m_grid(grid), m_look(grid)
    {
        grid.SetTopRow(1, GX_NOREDRAW);
        grid.SetLeftCol(1, GX_NOREDRAW);
        grid.GetClientRect(&m_rectClient);
        ROWCOL nBottom = grid.GetBottomVisibleRow();
        ROWCOL nRight = grid.GetRightVisibleCol();
        for (ROWCOL r = 0; r <= nBottom; r = r == 0 ? grid.GetTopRow() : r + 1)
            for (ROWCOL c = 0; c <= nRight; c = c == 0 ? grid.GetLeftCol() : c + 1)
                m_cells.push_back({r, c, grid.CalcCellRect(r, c)});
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
        HGDIOBJ hOldFont = ::SelectObject(m_hdc, m_look.hFont);
        ::SetBkMode(m_hdc, TRANSPARENT);
        for (const Cell& cell : m_cells)
            DrawPlainCell(m_hdc, cell.nRow, cell.nCol, cell.rect, m_look);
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
    const PlainLook m_look;
    HDC m_hdcWnd = NULL, m_hdc = NULL;
    HBITMAP m_hbm = NULL;
    HGDIOBJ m_hOldBm = NULL;
};

// The pixels of the plain frame that differ from the grid's own full frame at row 1, column 1.
int FrameDiffering(CGXGridWnd& grid)
{
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    std::vector<DWORD> plainPixels;
    {
        PlainFrame plain(grid);
        plain.Draw();
        plainPixels = WindowPixels(grid.m_hWnd, rectClient);
    }
    grid.SetTopRow(1, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    grid.Invalidate();
    grid.UpdateWindow();
    return Differing(plainPixels, WindowPixels(grid.m_hWnd, rectClient));
}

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
    explicit PlainStrip(CGXGridWnd& grid) : look(grid)
    {
    }
    const PlainLook look;
    std::vector<CRect> cells; // the columns of a row, the header first (only left and right count)
    ROWCOL nRow = 1;          // the row at the top, below the header row
    int nTop = 0;             // where that row starts: the header row's height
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
    HGDIOBJ hOldFont = ::SelectObject(hdc, p->look.hFont);
    ::SetBkMode(hdc, TRANSPARENT);
    // The strip meets the row that was cut at the bottom and the one that came in: each row it
    // meets is drawn whole, as the full-frame baseline draws its cells, and the strip clips them.
    int nFirst = std::max(0, ((int)ps.rcPaint.top - p->nTop) / p->nRowHeight);
    int nLast = std::max(0, ((int)ps.rcPaint.bottom - 1 - p->nTop) / p->nRowHeight);
    for (int k = nFirst; k <= nLast; k++)
    {
        int y = p->nTop + k * p->nRowHeight;
        for (size_t i = 0; i < p->cells.size(); i++)
            DrawPlainCell(hdc, p->nRow + (ROWCOL)k, (ROWCOL)i,
                          CRect(p->cells[i].left, y, p->cells[i].right, y + p->nRowHeight), p->look);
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
// scroll alone. The pixels of its rows that differ from the grid's at the same top row go to
// *pnDiffering.
void PlainScrollTimes(CGXGridWnd& grid, int nCount, bool bPaint, std::vector<double>& times,
                      int* pnDiffering = NULL)
{
    PlainStrip strip(grid);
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
    std::vector<DWORD> plainPixels;
    if (pnDiffering != NULL)
        plainPixels = WindowPixels(hWnd, rectScroll);
    ::DestroyWindow(hWnd);
    grid.SetTopRow(strip.nRow, GX_NOREDRAW);
    grid.Invalidate();
    grid.UpdateWindow();
    if (pnDiffering != NULL)
        *pnDiffering = Differing(plainPixels, WindowPixels(grid.m_hWnd, rectScroll));
}

// The platform's own share of 5 rows inserted above the top: the plain window's row headers
// numbered 5 higher, invalidated and painted with plain GDI, each timed as the grid's, until a
// second UpdateWindow returns. The median in ms; the steps follow one another with nothing between,
// so the figure is rather low than high. Before the steps it shows the grid's own row numbers: the
// pixels of its header column that differ from the grid's go to *pnDiffering.
double PlainHeaderColumn(CGXGridWnd& grid, int nCount, int* pnDiffering = NULL)
{
    PlainStrip strip(grid);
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
    std::vector<DWORD> plainPixels = WindowPixels(hWnd, rectHeaders);
    step(); // untimed: the first paint of the new window's texts
    double ms = MedianMs(nCount, step);
    ::DestroyWindow(hWnd);
    grid.Invalidate();
    grid.UpdateWindow();
    Pump();
    if (pnDiffering != NULL)
        *pnDiffering = Differing(plainPixels, WindowPixels(grid.m_hWnd, rectHeaders));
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
// renumbered, whose pixels unlike the grid's at its first paint go to nDiffering.
void OptimizedUpdateRounds(CGXGridWnd& grid, BOOL bUndo, UpdateTimes& opt, UpdateTimes& full,
                           double& plainAbove, int& nDiffering)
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
        vPlain.push_back(PlainHeaderColumn(grid, 40, i == 0 ? &nDiffering : NULL));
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
    int nCells = 0, nFrameDiffering = part("paint") ? FrameDiffering(grid) : 0, nScrollDiffering = 0;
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
            PlainScrollTimes(grid, 20, true, plainLine, i == 0 && k == 0 ? &nScrollDiffering : NULL);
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
        // Beyond the plain window, which knows its one font and colours by heart, the grid composes
        // each cell's style (standard, column, row, cell), finds its control and looks for covered
        // and floating cells, then paints through its buffer; the scroll and paint machinery both
        // share takes most of the step and varies by a tenth from round to round.
        double plainLine = Median(vPlainLine);
        printf("one-row scroll, median of 200       %6.2f ms  %s (1.2 x a plain window's: %.2f x)\n", line,
               Verdict(plainLine > 0 && line <= 1.2 * plainLine), plainLine > 0 ? line / plainLine : 0);
        printf("  a plain window's one-row scroll,\n  its strip painted with plain GDI   %6.2f ms\n",
               plainLine);
        printf("  the same, the strip not painted    %6.2f ms\n", Median(vBareLine));
        printf("page scroll (%lu rows), median of 60  %6.2f ms\n", (unsigned long)nPage, Median(vPage));
        printf("plain GDI pixels unlike the grid's:\n  the frame %d, the scrolled rows %d    %s (none)\n",
               nFrameDiffering, nScrollDiffering, Verdict(nFrameDiffering == 0 && nScrollDiffering == 0));
    }

    // The optimised update against the engine's full redraw without the component: with undo
    // recording on (the sizes of removed rows are kept, which the component needs) and off.
    for (BOOL bUndo : {TRUE, FALSE})
    {
        if (!part("update"))
            break;
        UpdateTimes opt, full;
        double plainAbove = 0;
        int nDiffering = 0;
        OptimizedUpdateRounds(grid, bUndo, opt, full, plainAbove, nDiffering);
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
        printf("    its pixels unlike the grid's %6d     %s (none)\n", nDiffering, Verdict(nDiffering == 0));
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
