// Painting and scrolling speed of a large grid window over the whole screen, against the same cells
// drawn with plain GDI into a memory bitmap and copied, in the paint message of the same window, and
// the optimised update against the full redraw. Each time is the median of five rounds, ours and its
// peer measured alternately in each round; the full frames and their baseline take turns frame by
// frame. The program prints each figure with its goal and ends with 1 when one is missed. Every goal
// is a ratio to a peer measured in the same round, judged on the median of the rounds' ratios, so
// that a miss shows the program and not the machine: the full frames against the plain GDI drawing,
// the one-row scroll against the same scroll of a plain window painted with plain GDI, the optimised
// update against the grid's own full redraw, 5 rows inserted above the top against a plain window's
// row headers renumbered and painted with plain GDI, and the control mix against its plain GDI
// drawing. The plain drawings of the frames, the scrolled rows and the header column give the grid's
// picture pixel for pixel (header edges, lines, fonts, text places) with no more GDI calls than a
// window drawing it by hand needs, and the program checks their pictures in every round, the peer's
// and the grid's each drawn over a colour the grid never shows. The control mix's baseline is not
// such a picture: it draws the cells' texts where the grid draws check boxes, spin edits and combo
// boxes, and is not checked. Run under Xvfb (1280 x 1024):
//   wine grid_bench.exe [paint|update|mix]   (one part alone, for profiling)
#include "bench/BenchSupport.h"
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
#include <optional>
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
// The optimised update's part: turns of a round, steps of a turn.
const int kTurns = 4, kTurnSteps = 10;

// Milliseconds of one call of the step, added to the times.
void Timed(std::vector<double>& times, const std::function<void()>& step)
{
    double t = BenchNow();
    step();
    times.push_back((BenchNow() - t) * 1000);
}

// Milliseconds of each call of the step, added to the times.
void TimesMs(int nCount, const std::function<void()>& step, std::vector<double>& times)
{
    for (int i = 0; i < nCount; i++)
        Timed(times, step);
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
    HDC hdcWnd = ::GetDC(hWnd);
    std::vector<DWORD> pixels = BenchDcPixels(hdcWnd, rect.left, rect.top, rect.Width(), rect.Height());
    ::ReleaseDC(hWnd, hdcWnd);
    return pixels;
}

// How many pixels of two pictures of the same rectangle differ; a picture the system did not give
// differs in all its pixels.
int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int n = a.empty() || b.empty() ? (int)std::max(a.size(), b.size()) + 1 : 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n + (int)std::max(a.size(), b.size()) - (int)std::min(a.size(), b.size());
}

// A font of the plain drawings' own, made as the one the grid draws a cell in: the grid's own
// fonts are deleted with its caches at each paint.
HFONT CellFont(CGXGridWnd& grid, ROWCOL nRow, ROWCOL nCol)
{
    CGXFont font;
    grid.LookupStyleRowCol(nRow, nCol).GetFont(font);
    LOGFONTA lf;
    font.GetZoomedLogFont(lf, grid.GetZoom());
    return ::CreateFontIndirectA(&lf);
}

// What the plain drawings take from the grid: the colours of the header face, the window, a
// header's light edge and the lines; the fonts of the cells (row headers alike) and of the column
// headers, with the latter's line height and leading, which place a header's text in its height.
// The fonts and the pens of the header edges are made once, as a window would keep them.
struct PlainLook
{
    explicit PlainLook(CGXGridWnd& grid)
        : crLine(grid.GetPropertiesColor(0)), hFont(CellFont(grid, 1, 1)), hHeaderFont(CellFont(grid, 0, 1)),
          hLightPen(::CreatePen(PS_SOLID, 1, crLight)), hDarkPen(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)))
    {
        HDC hdc = ::GetDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hdc, hHeaderFont);
        TEXTMETRICA tm;
        ::GetTextMetricsA(hdc, &tm);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(NULL, hdc);
        // The grid's line height: a font of 20 pixels or more gives up one of them.
        nHeaderLineHeight = tm.tmHeight + tm.tmExternalLeading;
        if (nHeaderLineHeight >= 20)
            nHeaderLineHeight--;
        nHeaderLeading = tm.tmExternalLeading;
    }
    ~PlainLook()
    {
        ::DeleteObject(hFont);
        ::DeleteObject(hHeaderFont);
        ::DeleteObject(hLightPen);
        ::DeleteObject(hDarkPen);
    }
    PlainLook(const PlainLook&) = delete;
    PlainLook& operator=(const PlainLook&) = delete;
    COLORREF crFace = ::GetSysColor(COLOR_BTNFACE), crWindow = ::GetSysColor(COLOR_WINDOW);
    COLORREF crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF crLine;
    HFONT hFont, hHeaderFont;
    HPEN hLightPen, hDarkPen;
    int nHeaderLineHeight = 0, nHeaderLeading = 0;
};

// A colour the grid never shows: a plain drawing's target is filled with it first, so that what
// the drawing leaves out shows in the pixel checks.
const COLORREF kForeign = RGB(255, 0, 255);

// A fill in the colour given.
void PlainFill(HDC hdc, COLORREF cr, int x, int y, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    ::SetBkColor(hdc, cr);
    CRect rect(x, y, x + cx, y + cy);
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
}

// A row or a column of a plain drawing: its number (0: the header) and its pixels from lo to hi.
struct Span
{
    ROWCOL n;
    int lo, hi;
};

// The cells of the rows and columns given (each in order; a header, if any, first) drawn with plain
// GDI as the grid draws them, pixel for pixel, and with no more calls than a window drawing the
// same picture by hand needs: the header row, the header column and the cells' background in a
// fill each, the header edges inside the lines (light above and left, black below and right) in one
// PolyPolyline per colour, each text in one call (transparent, clipped to its place; a column
// header's centred in its own font, any other at the top left), then one line fill above each row
// and left of each column.
void DrawPlainBlock(HDC hdc, const PlainLook& look, const std::vector<Span>& rows,
                    const std::vector<Span>& cols)
{
    if (rows.empty() || cols.empty())
        return;
    const int left = cols.front().lo, right = cols.back().hi, top = rows.front().lo, bottom = rows.back().hi;
    const bool bHeaderRow = rows.front().n == 0, bHeaderCol = cols.front().n == 0;
    const int xBody = bHeaderCol ? cols.front().hi : left, yBody = bHeaderRow ? rows.front().hi : top;
    if (bHeaderRow)
        PlainFill(hdc, look.crFace, left, top, right - left, yBody - top);
    if (bHeaderCol)
        PlainFill(hdc, look.crFace, left, yBody, xBody - left, bottom - yBody);
    PlainFill(hdc, look.crWindow, xBody, yBody, right - xBody, bottom - yBody);

    // Each edge a line of two points, which leaves out its end point.
    std::vector<POINT> aptLight, aptDark;
    auto edges = [&](int l, int t, int r, int b) {
        aptLight.insert(aptLight.end(), {{l, t}, {r - 1, t}, {l, t}, {l, b - 1}});
        aptDark.insert(aptDark.end(), {{r - 1, t}, {r - 1, b}, {l, b - 1}, {r, b - 1}});
    };
    if (bHeaderRow)
        for (const Span& c : cols)
            edges(c.lo + 1, top + 1, c.hi, yBody);
    if (bHeaderCol)
        for (const Span& r : rows)
            if (r.n != 0)
                edges(left + 1, r.lo + 1, xBody, r.hi);
    std::vector<DWORD> anCounts(aptLight.size() / 2, 2);
    if (!anCounts.empty())
    {
        HGDIOBJ hOldPen = ::SelectObject(hdc, look.hLightPen);
        ::PolyPolyline(hdc, aptLight.data(), anCounts.data(), (DWORD)anCounts.size());
        ::SelectObject(hdc, look.hDarkPen);
        ::PolyPolyline(hdc, aptDark.data(), anCounts.data(), (DWORD)anCounts.size());
        ::SelectObject(hdc, hOldPen);
    }

    ::SetBkMode(hdc, TRANSPARENT);
    char sz[16];
    HGDIOBJ hOldFont = ::SelectObject(hdc, look.hHeaderFont);
    if (bHeaderRow)
        for (const Span& c : cols)
        {
            if (c.n == 0)
                continue;
            ColumnName(c.n, sz);
            int nLen = lstrlenA(sz);
            CRect rectText(c.lo + 3, top + 1, c.hi - 1, yBody - 1);
            SIZE size;
            ::GetTextExtentPoint32A(hdc, sz, nLen, &size);
            int nFree = rectText.Height() - look.nHeaderLineHeight;
            int x = std::max<int>(rectText.left, rectText.left + (rectText.Width() - size.cx) / 2);
            int y = rectText.top + (nFree > 0 ? nFree / 2 + look.nHeaderLeading / 2 : 0);
            ::ExtTextOutA(hdc, x, y, ETO_CLIPPED, &rectText, sz, (UINT)nLen, NULL);
        }
    ::SelectObject(hdc, look.hFont);
    for (const Span& r : rows)
    {
        if (r.n == 0)
            continue;
        for (const Span& c : cols)
        {
            if (c.n == 0)
                wsprintfA(sz, "%lu", (unsigned long)r.n);
            else if (c.n <= kFilledCols)
                CellText(r.n, c.n, sz);
            else
                break;
            CRect rectText(c.lo + 3, r.lo + 1, c.hi - 2, r.hi - 1);
            ::ExtTextOutA(hdc, rectText.left, rectText.top, ETO_CLIPPED, &rectText, sz, (UINT)lstrlenA(sz),
                          NULL);
        }
    }
    ::SelectObject(hdc, hOldFont);

    ::SetBkColor(hdc, look.crLine);
    for (const Span& r : rows)
    {
        CRect rect(left, r.lo, right, r.lo + 1);
        ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    }
    for (const Span& c : cols)
    {
        CRect rect(c.lo, top, c.lo + 1, bottom);
        ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    }
}

// The header and the visible rows (columns) of the grid from its top row (left column) on.
std::vector<Span> VisibleRows(CGXGridWnd& grid)
{
    std::vector<Span> rows;
    for (ROWCOL r = 0; r <= grid.GetBottomVisibleRow(); r = r == 0 ? grid.GetTopRow() : r + 1)
    {
        CRect rect = grid.CalcCellRect(r, 0);
        rows.push_back({r, rect.top, rect.bottom});
    }
    return rows;
}

std::vector<Span> VisibleCols(CGXGridWnd& grid)
{
    std::vector<Span> cols;
    for (ROWCOL c = 0; c <= grid.GetRightVisibleCol(); c = c == 0 ? grid.GetLeftCol() : c + 1)
    {
        CRect rect = grid.CalcCellRect(0, c);
        cols.push_back({c, rect.left, rect.right});
    }
    return cols;
}

// Fills a window's client area, straight on the screen, in the foreign colour.
void FillForeign(HWND hWnd)
{
    CRect rect;
    ::GetClientRect(hWnd, &rect);
    HDC hdc = ::GetDC(hWnd);
    PlainFill(hdc, kForeign, 0, 0, rect.Width(), rect.Height());
    ::ReleaseDC(hWnd, hdc);
}

// The visible cells of the grid at row 1, column 1, drawn with plain GDI as the grid draws them
// into a bitmap kept between frames, as the grid keeps its own buffer between paints, then copied
// to the window. The drawing is the paint of the grid's own window, whose procedure is lent to it
// for its turns: it is timed as the grid's paint is, from Invalidate until UpdateWindow returns,
// through the same paint message on the same window.
class PlainFrame
{
  public:
    explicit PlainFrame(CGXGridWnd& grid) : m_grid(grid), m_look(grid)
    {
        grid.SetTopRow(1, GX_NOREDRAW);
        grid.SetLeftCol(1, GX_NOREDRAW);
        grid.GetClientRect(&m_rectClient);
        m_rows = VisibleRows(grid);
        m_cols = VisibleCols(grid);
        HDC hdcWnd = ::GetDC(grid.m_hWnd);
        m_hdc = ::CreateCompatibleDC(hdcWnd);
        m_hbm = ::CreateCompatibleBitmap(hdcWnd, m_rectClient.Width(), m_rectClient.Height());
        ::ReleaseDC(grid.m_hWnd, hdcWnd);
        m_hOldBm = ::SelectObject(m_hdc, m_hbm);
    }
    ~PlainFrame()
    {
        GiveBack();
        ::SelectObject(m_hdc, m_hOldBm);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;
    int Cells() const
    {
        return (int)(m_rows.size() * m_cols.size());
    }
    // The grid's window paints the plain drawing until GiveBack.
    // A window that cannot be lent would time the grid as its own peer: the benchmark stops.
    void Borrow()
    {
        if (s_pActive != NULL)
            Fail("the grid's window is lent twice");
        s_pActive = this;
        m_pfnGrid = (WNDPROC)::SetWindowLongPtrA(m_grid.m_hWnd, GWLP_WNDPROC, (LONG_PTR)Proc);
        if (m_pfnGrid == NULL)
            Fail("the grid's window could not be lent");
    }
    void GiveBack()
    {
        if (s_pActive != this)
            return;
        ::SetWindowLongPtrA(m_grid.m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnGrid);
        s_pActive = NULL;
    }
    // One paint of the borrowed window, asked for as the grid's is.
    void Draw()
    {
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }
    // Both the bitmap and the window in the foreign colour: a drawing that leaves out a pixel, or
    // is not copied, shows it.
    void FillForeign()
    {
        PlainFill(m_hdc, kForeign, 0, 0, m_rectClient.Width(), m_rectClient.Height());
        ::FillForeign(m_grid.m_hWnd);
    }

  private:
    [[noreturn]] static void Fail(const char* pszWhat)
    {
        printf("plain GDI baseline: %s, no peer: MISSED\n", pszWhat);
        fflush(stdout);
        ::ExitProcess(1);
    }
    static LRESULT CALLBACK Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        PlainFrame* p = s_pActive;
        if (nMsg == WM_ERASEBKGND)
            return 1;
        if (nMsg != WM_PAINT)
            return ::CallWindowProcA(p->m_pfnGrid, hWnd, nMsg, wParam, lParam);
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        DrawPlainBlock(p->m_hdc, p->m_look, p->m_rows, p->m_cols);
        ::BitBlt(hdc, 0, 0, p->m_rectClient.Width(), p->m_rectClient.Height(), p->m_hdc, 0, 0, SRCCOPY);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    static PlainFrame* s_pActive;
    CGXGridWnd& m_grid;
    CRect m_rectClient;
    std::vector<Span> m_rows, m_cols;
    const PlainLook m_look;
    HDC m_hdc = NULL;
    HBITMAP m_hbm = NULL;
    HGDIOBJ m_hOldBm = NULL;
    WNDPROC m_pfnGrid = NULL;
};

PlainFrame* PlainFrame::s_pActive = NULL;

// Full paints of the grid at each position (top row, left column) beside the plain GDI baseline,
// taken in turns frame by frame, so that all meet the same moments of the machine. At each turn the
// baseline, and the grid moved to each position, draw once untimed (which takes over what the draw
// before left to the platform) and once timed, each from Invalidate until UpdateWindow returns.
// Frames later in a turn take longer whatever they draw (the same frame in each place of a turn:
// 7.5, 7.5, 7.7, 9.0, 9.1 ms; the baseline alike), so the order turns round from one turn to the
// next: with kFrames a multiple of the items, each takes each place of a turn equally often. The
// medians in ms: the baseline's first, then each position's. With pnDiffering (the first position
// is then row 1, column 1), the baseline's untimed draws of the first and the last turn, and the
// grid's untimed draws at the first position in those turns, go over the foreign colour, and the
// pixels where the two differ are added to it.
std::vector<double> FramesInTurns(CGXGridWnd& grid, const std::vector<std::pair<ROWCOL, ROWCOL>>& positions,
                                  int* pnCells, int* pnDiffering = NULL)
{
    const size_t nItems = positions.size() + 1; // the baseline, then the positions
    std::vector<std::vector<double>> times(nItems);
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    {
        PlainFrame plain(grid);
        *pnCells = plain.Cells();
        for (int i = 0; i < kFrames; i++)
        {
            bool bCheck = pnDiffering != NULL && (i == 0 || i == kFrames - 1);
            std::vector<DWORD> plainPixels, gridPixels;
            for (size_t n = 0; n < nItems; n++)
            {
                size_t item = (n + (size_t)i) % nItems;
                if (item == 0)
                {
                    plain.Borrow();
                    if (bCheck)
                        plain.FillForeign();
                    plain.Draw();
                    if (bCheck)
                        plainPixels = WindowPixels(grid.m_hWnd, rectClient);
                    Timed(times[0], [&] { plain.Draw(); });
                    plain.GiveBack();
                    continue;
                }
                size_t k = item - 1;
                grid.SetTopRow(positions[k].first, GX_NOREDRAW);
                grid.SetLeftCol(positions[k].second, GX_NOREDRAW);
                if (bCheck && k == 0)
                    ::FillForeign(grid.m_hWnd);
                grid.Invalidate();
                grid.UpdateWindow();
                if (bCheck && k == 0)
                    gridPixels = WindowPixels(grid.m_hWnd, rectClient);
                Timed(times[item], [&] {
                    grid.Invalidate();
                    grid.UpdateWindow();
                });
            }
            if (bCheck)
                *pnDiffering += Differing(plainPixels, gridPixels);
            BenchPump();
        }
    }
    BenchPump();
    std::vector<double> medians;
    for (const std::vector<double>& v : times)
        medians.push_back(BenchMedian(v));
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
    return BenchMedian(times);
}

// The platform's own share of a one-row scroll: a plain window over the grid, scrolled below its
// header row by the grid's row height as the grid scrolls, whose uncovered strip is painted with
// plain GDI into a buffer kept for the window and copied to it, as the grid paints (header face,
// cell backgrounds, texts, line fills); or, with
// the header column alone, renumbered in place.
struct PlainStrip
{
    explicit PlainStrip(CGXGridWnd& grid) : look(grid)
    {
    }
    const PlainLook look;
    std::vector<Span> cols; // the header column first
    ROWCOL nRow = 1;        // the row at the top, below the header row
    int nTop = 0;           // where that row starts: the header row's height
    int nRowHeight = 1;
    bool bPaint = true; // false: the strip is only validated
    // The buffer the strip is drawn in and copied from, as the grid paints through its own.
    HDC hdcBuffer = NULL;
    HBITMAP hbmBuffer = NULL;
    HGDIOBJ hOldBuffer = NULL;
    ~PlainStrip()
    {
        if (hdcBuffer == NULL)
            return;
        ::SelectObject(hdcBuffer, hOldBuffer);
        ::DeleteObject(hbmBuffer);
        ::DeleteDC(hdcBuffer);
    }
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
    // The strip meets the row that was cut at the bottom and the one that came in: the rows it
    // meets are drawn whole, as the full-frame baseline draws its cells, and the strip clips them.
    int nFirst = std::max(0, ((int)ps.rcPaint.top - p->nTop) / p->nRowHeight);
    int nLast = std::max(0, ((int)ps.rcPaint.bottom - 1 - p->nTop) / p->nRowHeight);
    std::vector<Span> rows;
    for (int k = nFirst; k <= nLast; k++)
        rows.push_back({p->nRow + (ROWCOL)k, p->nTop + k * p->nRowHeight, p->nTop + (k + 1) * p->nRowHeight});
    if (p->hdcBuffer == NULL)
    {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        p->hdcBuffer = ::CreateCompatibleDC(hdc);
        p->hbmBuffer = ::CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
        p->hOldBuffer = ::SelectObject(p->hdcBuffer, p->hbmBuffer);
    }
    DrawPlainBlock(p->hdcBuffer, p->look, rows, p->cols);
    ::BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, p->hdcBuffer, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    ::EndPaint(hWnd, &ps);
    return 0;
}

// The plain window over the grid from nLeft on, above its siblings, showing the grid's columns from
// the header on (the header column alone with bHeaderOnly) at the grid's top row. Its first paint
// goes over the foreign colour.
HWND CreatePlainStrip(CGXGridWnd& grid, PlainStrip& strip, bool bHeaderOnly, int nLeft = 0)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainStripProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = "HelvonPlainStrip";
    ::RegisterClassA(&wc); // fails harmlessly from the second call on
    strip.nRow = grid.GetTopRow();
    strip.cols = VisibleCols(grid);
    if (bHeaderOnly)
        strip.cols.resize(1);
    strip.nTop = grid.GetRowHeight(0);
    strip.nRowHeight = grid.GetRowHeight(1);
    CRect rectClient;
    grid.GetClientRect(&rectClient);
    HWND hWnd = ::CreateWindowExA(0, "HelvonPlainStrip", "", WS_CHILD | WS_VISIBLE, nLeft, 0,
                                  rectClient.Width() - nLeft, rectClient.Height(), ::GetParent(grid.m_hWnd),
                                  NULL, wc.hInstance, NULL);
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)&strip);
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::ValidateRect(hWnd, NULL);
    FillForeign(hWnd);
    ::InvalidateRect(hWnd, NULL, FALSE);
    ::UpdateWindow(hWnd);
    return hWnd;
}

// One-row scrolls of the plain window, each timed until UpdateWindow returns; without bPaint the
// scroll alone. Its first paint goes over the foreign colour; the pixels of its rows that differ
// from the grid's at the same top row after the scrolls are added to *pnDiffering.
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
        *pnDiffering += Differing(plainPixels, WindowPixels(grid.m_hWnd, rectScroll));
}

// The platform's own share of 5 rows inserted above the top: a plain window beside the grid's
// header column (over its cells, which that step leaves alone), whose row headers are numbered 5
// higher, invalidated and painted with plain GDI at each Step, until a second UpdateWindow returns.
// Its steps alternate with the grid's, so that both meet the same moments of the machine. Its
// first paint, and one more step after the last, go over the foreign colour; the pixels of its
// header column that differ from the grid's at the same top row are added to *pnDiffering.
class PlainHeaderColumn
{
  public:
    PlainHeaderColumn(CGXGridWnd& grid, int* pnDiffering)
        : m_grid(grid), m_strip(grid), m_pnDiffering(pnDiffering)
    {
        m_hWnd = CreatePlainStrip(grid, m_strip, true, grid.CalcCellRect(0, 0).right);
        CRect rectClient;
        ::GetClientRect(m_hWnd, &rectClient);
        m_rectHeaders = CRect(0, m_strip.nTop, m_strip.cols[0].hi, rectClient.Height());
        Check();
        FillForeign(m_hWnd);
        Step(); // untimed: the first paints of the new window's texts
        Step();
    }
    ~PlainHeaderColumn()
    {
        FillForeign(m_hWnd);
        Step();
        Check();
        ::DestroyWindow(m_hWnd);
        BenchPump();
    }
    PlainHeaderColumn(const PlainHeaderColumn&) = delete;
    PlainHeaderColumn& operator=(const PlainHeaderColumn&) = delete;

    void Step()
    {
        m_strip.nRow += 5;
        ::InvalidateRect(m_hWnd, &m_rectHeaders, TRUE);
        ::UpdateWindow(m_hWnd);
        ::UpdateWindow(m_hWnd);
    }

  private:
    // What the plain window shows against the grid's header column at the same top row.
    void Check()
    {
        std::vector<DWORD> plainPixels = WindowPixels(m_hWnd, m_rectHeaders);
        ROWCOL nTop = m_grid.GetTopRow();
        m_grid.SetTopRow(m_strip.nRow, GX_NOREDRAW);
        m_grid.Invalidate();
        m_grid.UpdateWindow();
        *m_pnDiffering += Differing(plainPixels, WindowPixels(m_grid.m_hWnd, m_rectHeaders));
        m_grid.SetTopRow(nTop, GX_NOREDRAW);
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }

    CGXGridWnd& m_grid;
    PlainStrip m_strip;
    int* const m_pnDiffering;
    HWND m_hWnd = NULL;
    CRect m_rectHeaders;
};

// The changes the optimised update serves at row 30,000, each of nCount timed until UpdateWindow
// returns: one row inserted among the visible ones and removed again, a row height +10 and back,
// a column width +20 and back, then 5 rows inserted above the top row; each step's ms are added
// to s.
// The medians (or ratios) of each change:
struct UpdateTimes
{
    double insert, remove, height, width, above;
};
// The times of each change's steps, and of the plain window's steps beside the grid's 5 rows
// inserted above the top:
struct UpdateSamples
{
    std::vector<double> insert, remove, height, width, above, plain;
};

// With pnDiffering, the plain window's header column takes two steps, one of them timed, after each
// insertion of 5 rows above the top.
void OptimizedUpdates(CGXGridWnd& grid, int nCount, UpdateSamples& s, int* pnDiffering = NULL)
{
    grid.SetTopRow(30000, GX_NOREDRAW);
    grid.SetLeftCol(1, GX_NOREDRAW);
    grid.Invalidate();
    grid.UpdateWindow();
    const ROWCOL nRow = 30005;
    const ROWCOL nCol = 5;
    const int nHeight = grid.GetRowHeight(nRow), nWidth = grid.GetColWidth(nCol);
    for (int i = 0; i < nCount; i++)
    {
        Timed(s.insert, [&] {
            grid.InsertRows(nRow, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
            grid.UpdateWindow();
        });
        Timed(s.remove, [&] {
            grid.RemoveRows(nRow, nRow, GX_UPDATENOW);
            grid.UpdateWindow();
        });
        for (int nSize : {nHeight + 10, nHeight})
            Timed(s.height, [&] {
                grid.SetRowHeight(nRow, nRow, nSize, NULL, GX_UPDATENOW);
                grid.UpdateWindow();
            });
        for (int nSize : {nWidth + 20, nWidth})
            Timed(s.width, [&] {
                grid.SetColWidth(nCol, nCol, nSize, NULL, GX_UPDATENOW);
                grid.UpdateWindow();
            });
    }
    // Each insertion of 5 rows above the top follows their removal, untimed, a step of its own
    // size: right after the column width's change, whose pixels Wine was still handing to the X
    // server, the insertion was charged for those. With the plain window, each is followed by two of
    // the window's steps, the second timed, which so follows one of its own as well. What the pump
    // sets going goes to an untimed pair first.
    std::optional<PlainHeaderColumn> plain;
    if (pnDiffering != NULL)
        plain.emplace(grid, pnDiffering);
    BenchPump();
    auto above = [&] {
        grid.InsertRows(100, 5, NULL, NULL, NULL, 0, GX_UPDATENOW);
        grid.UpdateWindow();
    };
    auto remove = [&] {
        grid.RemoveRows(100, 104, GX_UPDATENOW);
        grid.UpdateWindow();
    };
    above();
    for (int i = -1; i < nCount; i++)
    {
        remove();
        if (i < 0)
            above();
        else
            Timed(s.above, above);
        if (!plain)
            continue;
        plain->Step();
        if (i < 0)
            plain->Step();
        else
            Timed(s.plain, [&] { plain->Step(); });
    }
    remove();
    plain.reset();
    BenchPump();
}

UpdateTimes MediansOf(const UpdateSamples& s)
{
    return {BenchMedian(s.insert), BenchMedian(s.remove), BenchMedian(s.height), BenchMedian(s.width),
            BenchMedian(s.above)};
}

bool g_bMissed = false;

const char* Verdict(bool bOk)
{
    g_bMissed |= !bOk;
    return bOk ? "PASS" : "MISSED";
}

// The rounds' times of one change.
std::vector<double> Field(const std::vector<UpdateTimes>& v, double UpdateTimes::*p)
{
    std::vector<double> a;
    for (const UpdateTimes& u : v)
        a.push_back(u.*p);
    return a;
}

double UpdateTimes::*const kUpdateFields[] = {&UpdateTimes::insert, &UpdateTimes::remove,
                                              &UpdateTimes::height, &UpdateTimes::width, &UpdateTimes::above};

// The median over the rounds of each field of the rounds' update times.
UpdateTimes MedianOf(const std::vector<UpdateTimes>& v)
{
    UpdateTimes m = {};
    for (double UpdateTimes::*p : kUpdateFields)
        m.*p = BenchMedian(Field(v, p));
    return m;
}

// The median over the rounds of each field's ratio of a's time to b's in the same round.
UpdateTimes RatiosOf(const std::vector<UpdateTimes>& a, const std::vector<UpdateTimes>& b)
{
    UpdateTimes m = {};
    for (double UpdateTimes::*p : kUpdateFields)
        m.*p = BenchMedianRatio(Field(a, p), Field(b, p));
    return m;
}

// The optimised update with undo recording on or off, each round beside the full redraw (the
// grid without the component) under the same setting, and its 5 rows inserted above the top step
// by step beside a plain window's header column renumbered, whose pixels unlike the grid's at every
// turn are added to nDiffering. The optimised update and the full redraw take turns of kTurnSteps
// steps through a round, each turn starting with the other of them, so that they meet nearby
// moments of the machine. The medians of the rounds' ratios go to ratio (the optimised update to
// the full redraw) and aboveRatio (5 rows inserted above the top to the window's step beside it,
// each round's the median of its pairs').
void OptimizedUpdateRounds(CGXGridWnd& grid, BOOL bUndo, UpdateTimes& opt, UpdateTimes& full,
                           UpdateTimes& ratio, double& plainAbove, double& aboveRatio, int& nDiffering)
{
    grid.GetParam()->SetUndoEnabled(bUndo);
    std::vector<UpdateTimes> vOpt, vFull;
    std::vector<double> vPlain, vPairRatio;
    CGXAbstractGridOptimizedUpdateImp* pImp = grid.m_pOptimizedUpdateImp;
    for (int i = 0; i < kRounds; i++)
    {
        UpdateSamples sOpt, sFull;
        const std::function<void()> sides[] = {[&] { OptimizedUpdates(grid, kTurnSteps, sOpt, &nDiffering); },
                                               [&] {
                                                   grid.m_pOptimizedUpdateImp = NULL;
                                                   OptimizedUpdates(grid, kTurnSteps, sFull);
                                                   grid.m_pOptimizedUpdateImp = pImp;
                                               }};
        for (int nTurn = 0; nTurn < kTurns; nTurn++)
            for (int k = 0; k < 2; k++)
            {
                sides[(nTurn + k) % 2]();
                grid.GetParam()->ClearUndoList();
                grid.GetParam()->ClearRedoList();
            }
        vOpt.push_back(MediansOf(sOpt));
        vFull.push_back(MediansOf(sFull));
        vPlain.push_back(BenchMedian(sOpt.plain));
        // Each of the grid's steps beside the plain window's timed step right after it.
        vPairRatio.push_back(BenchMedianRatio(sOpt.above, sOpt.plain));
    }
    opt = MedianOf(vOpt);
    full = MedianOf(vFull);
    ratio = RatiosOf(vOpt, vFull);
    plainAbove = BenchMedian(vPlain);
    aboveRatio = BenchMedian(vPairRatio);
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

    double t = BenchNow();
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
    double fill = BenchNow() - t;
    grid.Invalidate();
    grid.UpdateWindow();
    BenchPump();

    printf("grid %lu x %lu over %d x %d, filled in %.2f s; times are medians of %d rounds, each goal is\n"
           "the median of the %d rounds' ratios to the peer measured beside it in the round\n",
           (unsigned long)kRows, (unsigned long)kCols, cx, cy, fill, kRounds, kRounds);
    grid.SetTopRow(1, GX_NOREDRAW);
    ROWCOL nPage = std::max<ROWCOL>(1, grid.GetBottomVisibleRow() - grid.GetTopRow());
    int nCells = 0, nFrameDiffering = 0, nScrollDiffering = 0;
    std::vector<double> vFirst, vBase, vMiddle, vLast, vRight, vLine, vPlainLine, vBareLine, vPage;
    for (int i = 0; i < kRounds && part("paint"); i++)
    {
        std::vector<double> frames = FramesInTurns(
            grid, {{1, 1}, {32000, 1}, {grid.CalcMaxTopRow(), 1}, {1, 240}}, &nCells, &nFrameDiffering);
        vBase.push_back(frames[0]);
        vFirst.push_back(frames[1]);
        vMiddle.push_back(frames[2]);
        vLast.push_back(frames[3]);
        vRight.push_back(frames[4]);
        // The grid and the plain window scroll in turns of 20, so that both meet the same moments
        // of the machine: 200 scrolls each. The plain window's picture is checked at every turn.
        std::vector<double> line, plainLine, bareLine;
        for (int k = 0; k < 10; k++)
        {
            ScrollTimes(grid, 20, 1, line);
            PlainScrollTimes(grid, 20, true, plainLine, &nScrollDiffering);
            PlainScrollTimes(grid, 20, false, bareLine);
        }
        vLine.push_back(BenchMedian(line));
        vPlainLine.push_back(BenchMedian(plainLine));
        vBareLine.push_back(BenchMedian(bareLine));
        vPage.push_back(Scrolls(grid, 60, nPage));
    }
    double base = BenchMedian(vBase), first = BenchMedian(vFirst), middle = BenchMedian(vMiddle),
           last = BenchMedian(vLast);
    double line = BenchMedian(vLine);
    double firstRatio = BenchMedianRatio(vFirst, vBase), middleRatio = BenchMedianRatio(vMiddle, vFirst);
    double lastRatio = BenchMedianRatio(vLast, vFirst), lineRatio = BenchMedianRatio(vLine, vPlainLine);

    if (part("paint"))
    {
        printf("plain GDI baseline, %d cells        %6.2f ms\n", nCells, base);
        printf("full frame at row 1                 %6.2f ms  %s (1.5 x baseline: %.2f x)\n", first,
               Verdict(firstRatio <= 1.5), firstRatio);
        printf("full frame at row 32,000            %6.2f ms  %s (1.25 x first: %.2f x)\n", middle,
               Verdict(middleRatio <= 1.25), middleRatio);
        printf("full frame at the last rows         %6.2f ms  %s (1.25 x first: %.2f x)\n", last,
               Verdict(lastRatio <= 1.25), lastRatio);
        printf("full frame at column 240            %6.2f ms\n", BenchMedian(vRight));
        // Beyond the plain window, which knows its one font and colours by heart, the grid composes
        // each cell's style (standard, column, row, cell), finds its control and looks for covered
        // and floating cells, then paints through its buffer; the scroll and paint machinery both
        // share takes most of the step and varies by a tenth from round to round, which the rounds'
        // ratios take out.
        double plainLine = BenchMedian(vPlainLine);
        printf("one-row scroll, median of 200       %6.2f ms  %s (1.1 x a plain window's, median of the %d\n"
               "  rounds' ratios: %.2f x)\n",
               line, Verdict(lineRatio <= 1.1), kRounds, lineRatio);
        printf("  a plain window's one-row scroll,\n  its strip painted with plain GDI   %6.2f ms\n",
               plainLine);
        printf("  the same, the strip not painted    %6.2f ms\n", BenchMedian(vBareLine));
        printf("page scroll (%lu rows), median of 60  %6.2f ms\n", (unsigned long)nPage, BenchMedian(vPage));
        printf("plain GDI pixels unlike the grid's:\n  the frame %d, the scrolled rows %d    %s (none)\n",
               nFrameDiffering, nScrollDiffering, Verdict(nFrameDiffering == 0 && nScrollDiffering == 0));
    }

    // The optimised update against the engine's full redraw without the component: with undo
    // recording on (the sizes of removed rows are kept, which the component needs) and off.
    for (BOOL bUndo : {TRUE, FALSE})
    {
        if (!part("update"))
            break;
        UpdateTimes opt, full, ratio;
        double plainAbove = 0, aboveRatio = 0;
        int nDiffering = 0;
        OptimizedUpdateRounds(grid, bUndo, opt, full, ratio, plainAbove, aboveRatio, nDiffering);
        printf("optimised update, undo %s:\n", bUndo ? "on" : "off");
        struct
        {
            const char* what;
            double UpdateTimes::*p;
        } updates[] = {{"row inserted among the visible", &UpdateTimes::insert},
                       {"row removed among the visible ", &UpdateTimes::remove},
                       {"row height +10 and back      ", &UpdateTimes::height},
                       {"column width +20 and back    ", &UpdateTimes::width},
                       {"5 rows inserted above the top", &UpdateTimes::above}};
        for (const auto& u : updates)
            printf("  %s  %6.2f ms  %s (0.5 x the %.2f ms without optimised update: %.2f x)\n", u.what,
                   opt.*u.p, Verdict(ratio.*u.p <= 0.5), full.*u.p, ratio.*u.p);
        // Beyond the peer's repaint of the header column, the grid moves its rows' data and heights,
        // keeps its top row on the same cells (the cells are not drawn again) and, with undo on,
        // records the step.
        printf("  5 rows inserted above the top  %6.2f ms  %s (1.3 x a plain window's: %.2f x)\n", opt.above,
               Verdict(aboveRatio <= 1.3), aboveRatio);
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
    double mix = BenchMedian(vMix), mixBase = BenchMedian(vMixBase), mixPage = BenchMedian(vMixPage);
    double mixRatio = BenchMedianRatio(vMix, vMixBase), mixPageRatio = BenchMedianRatio(vMixPage, vMixBase);
    if (part("mix"))
    {
        printf("control mix: plain GDI baseline     %6.2f ms\n", mixBase);
        printf("control mix: full frame at row 1    %6.2f ms  %s (4 x baseline: %.1f x)\n", mix,
               Verdict(mixRatio <= 4), mixRatio);
        printf("control mix: page scroll, median    %6.2f ms  %s (4 x baseline: %.1f x)\n", mixPage,
               Verdict(mixPageRatio <= 4), mixPageRatio);
    }

    grid.DestroyWindow();
    owner.DestroyWindow();
    printf("%s\n", g_bMissed ? "goals missed" : "all goals met");
    return g_bMissed ? 1 : 0;
}
