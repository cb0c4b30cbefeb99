// Text drawing like a multi-line edit control, ellipses, choice lists and cell bitmaps.
#include "GridTestApp.h"
#include "grid/core/DIBPool.h"
#include "grid/core/DrawingAndFormatting.h"
#include "TestSupport.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A memory DC with the default GUI font and a white bitmap of 300 x 200.
struct TextDC
{
    CClientDC screen{NULL};
    CDC dc;
    CBitmap bm;
    CBitmap* pOld;
    HGDIOBJ hOldFont;
    TextDC()
    {
        dc.CreateCompatibleDC(&screen);
        bm.CreateCompatibleBitmap(&screen, 300, 200);
        pOld = dc.SelectObject(&bm);
        hOldFont = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        dc.FillSolidRect(0, 0, 300, 200, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);
    }
    ~TextDC()
    {
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        dc.SelectObject(pOld);
    }
    int Width(const char* s)
    {
        return dc.GetTextExtent(s, lstrlenA(s)).cx;
    }
    std::vector<std::string> Lines(const char* text, int cx, int cy, UINT nFormat, CRect* pRect = NULL)
    {
        int starts[32], lengths[32];
        CRect rect(0, 0, cx, cy);
        int n = GXGetDrawingAndFormatting()->BreakLines(&dc, text, -1, &rect, nFormat, starts, lengths, 32);
        if (pRect != NULL)
            *pRect = rect;
        std::vector<std::string> v;
        for (int i = 0; i < n; i++)
            v.push_back(std::string(text + starts[i], lengths[i]));
        return v;
    }
    // The ink's right edge in a rectangle, -1 when blank.
    int InkRight(const CRect& rect)
    {
        Pixels px = CaptureDC(&dc, rect);
        int r = -1;
        for (int y = 0; y < px.cy; y++)
            for (int x = 0; x < px.cx; x++)
                if (px.At(x, y) != 0xFFFFFF)
                    r = std::max(r, x);
        return r;
    }
};
typedef std::vector<std::string> Lines;
} // namespace

TEST(GridText, BreakLines)
{
    TextDC t;
    int nWord = t.Width("Wort ");
    struct Case
    {
        const char* text;
        int cx, cy;
        UINT format;
        Lines expected;
    } cases[] = {
        {"Wort Wort Wort", nWord * 2, 100, DT_WORDBREAK, {"Wort Wort ", "Wort"}},
        // A one-word line: the second word goes whole to the next line, not cut.
        {"Wort Wort", nWord + t.Width("Wo"), 100, DT_WORDBREAK, {"Wort ", "Wort"}},
        {"Wort Wort Wort", nWord * 2, 100, DT_SINGLELINE, {"Wort Wort "}},
        {"eins\r\nzwei\ndrei", 200, 100, DT_WORDBREAK, {"eins", "zwei", "drei"}},
        {"\r\n", 200, 100, DT_WORDBREAK, {"", ""}},
        {"Wort Wort Wort", nWord * 2, 10, DT_WORDBREAK, {"Wort Wort "}}, // one line always, no more
        {"", 100, 100, DT_WORDBREAK, {}},
        // A line may reach one pixel past the rectangle; a pixel more and it is cut or wrapped, with
        // or without characters beyond plain ASCII.
        {"Wort Wort", t.Width("Wort Wort") - 1, 100, DT_SINGLELINE, {"Wort Wort"}},
        {"Wort Wort", t.Width("Wort Wort") - 2, 100, DT_SINGLELINE, {"Wort Wor"}},
        {"Wort Wort", t.Width("Wort Wort") - 2, 100, DT_WORDBREAK, {"Wort ", "Wort"}},
        {"Wort  ", t.Width("Wort  ") - 1, 100, DT_WORDBREAK, {"Wort  "}},
        {"W\xE4rme W\xE4rme", t.Width("W\xE4rme W\xE4rme") - 1, 100, DT_SINGLELINE, {"W\xE4rme W\xE4rme"}},
        {"W\xE4rme W\xE4rme", t.Width("W\xE4rme W\xE4rme") - 2, 100, DT_WORDBREAK, {"W\xE4rme ", "W\xE4rme"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, t.Lines(c.text, c.cx, c.cy, c.format)) << c.text;
    EXPECT_EQ((Lines{"W", "W"}), t.Lines("WW", 1, 100, DT_WORDBREAK)); // at least one character a line
    {
        int starts[1], lengths[1];
        CRect rect(0, 0, 200, 100);
        EXPECT_EQ(0, GXGetDrawingAndFormatting()->BreakLines(&t.dc, "Wort", -1, &rect, DT_SINGLELINE, starts,
                                                             lengths, 0))
            << "no line asked for";
    }
    // A word too long for the width is cut by characters, each piece fitting.
    int cxLimit = t.Width("Donau");
    Lines cut = t.Lines("Donaudampfschiff", cxLimit - 1, 100, DT_WORDBREAK);
    std::string joined;
    for (const std::string& l : cut)
    {
        EXPECT_LE(t.Width(l.c_str()), cxLimit) << l;
        joined += l;
    }
    EXPECT_EQ("Donaudampfschiff", joined);
    EXPECT_GE(cut.size(), 3u);

    // Vertical centring: half the free space plus half the external leading.
    TEXTMETRIC tm;
    t.dc.GetTextMetrics(&tm);
    int nLine = GXGetDrawingAndFormatting()->GetLineHeight(&t.dc);
    CRect rect;
    t.Lines("mitte", 200, 100, DT_VCENTER | DT_SINGLELINE, &rect);
    EXPECT_EQ((100 - nLine) / 2 + tm.tmExternalLeading / 2, rect.top);
    t.Lines("unten", 200, 100, DT_BOTTOM | DT_SINGLELINE, &rect);
    EXPECT_EQ(100 - nLine, rect.top);
}

// Each laid-out line of a right-aligned or centred text stands where its own extent puts it: the
// drawing equals the lines drawn one by one at those places, for wrapped lines, a word cut by
// characters and a line ending in spaces.
TEST(GridText, AlignedLinesStandByTheirExtents)
{
    struct Case
    {
        const char* text;
        UINT format;
    } cases[] = {
        {"Wort Wort Wort", DT_RIGHT | DT_WORDBREAK},    {"Wort Wort Wort", DT_CENTER | DT_WORDBREAK},
        {"Donaudampfschiff", DT_RIGHT | DT_WORDBREAK},  {"12345 ", DT_RIGHT | DT_SINGLELINE},
        {"123456789012345", DT_CENTER | DT_SINGLELINE},
    };
    for (const Case& c : cases)
    {
        TextDC t, u;
        const CRect rect(20, 10, 20 + t.Width("Wort Wort"), 150);
        GXGetDrawingAndFormatting()->DrawTextLikeMultiLineEdit(&t.dc, c.text, -1, rect.left, rect.top,
                                                               rect.right, rect.bottom, c.format);
        int starts[32], lengths[32];
        CRect rectLines = rect;
        int n = GXGetDrawingAndFormatting()->BreakLines(&u.dc, c.text, -1, &rectLines, c.format, starts,
                                                        lengths, 32);
        ASSERT_GE(n, 1) << c.text;
        int nLine = GXGetDrawingAndFormatting()->GetLineHeight(&u.dc);
        for (int i = 0; i < n; i++)
        {
            int cx = lengths[i] > 0 ? u.dc.GetTextExtent(c.text + starts[i], lengths[i]).cx : 0;
            int x = (c.format & DT_RIGHT) ? rect.right - cx : rect.left + (rect.Width() - cx) / 2;
            u.dc.ExtTextOut(std::max(x, (int)rect.left), rectLines.top + i * nLine, ETO_CLIPPED, &rect,
                            c.text + starts[i], (UINT)lengths[i], NULL);
        }
        EXPECT_EQ(CaptureDC(&u.dc, CRect(0, 0, 300, 200)).px, CaptureDC(&t.dc, CRect(0, 0, 300, 200)).px)
            << c.text;
    }
}

TEST(GridText, Ellipses)
{
    TextDC t;
    CGXDrawingAndFormatting* p = GXGetDrawingAndFormatting();
    const char* text = "Ein langer Text, der nicht passt";
    int cx = t.Width("Ein langer");
    CRect rect(10, 10, 10 + cx, 30);
    p->DrawTextWithEllipsis(&t.dc, text, -1, rect.left, rect.top, rect.right, rect.bottom, DT_SINGLELINE,
                            NULL, gxDotEllipse);
    int nRight = t.InkRight(CRect(0, 0, 300, 40));
    EXPECT_LE(nRight, rect.right - 1); // fits the cell
    EXPECT_GT(nRight, rect.left + cx / 2);
    // The dots end the text: the last ink column belongs to the dots' shape ("..." drawn alone).
    TextDC u;
    CString strLine = "Ein langer";
    while (u.Width(strLine + "...") > cx)
        strLine = strLine.Left(strLine.GetLength() - 1);
    u.dc.TextOut(10, 10, strLine + "...");
    Pixels a = CaptureDC(&t.dc, CRect(0, 0, 300, 40)), b = CaptureDC(&u.dc, CRect(0, 0, 300, 40));
    EXPECT_EQ(b.px, a.px);

    // A very narrow cell: the dots shrink away and one character stays.
    TextDC n;
    int cxW = n.Width("W");
    p->DrawTextWithEllipsis(&n.dc, "WWWW", -1, 0, 0, cxW, 20, DT_SINGLELINE, NULL, gxDotEllipse);
    TextDC m;
    m.dc.TextOut(0, 0, "W", 1);
    EXPECT_EQ(CaptureDC(&m.dc, CRect(0, 0, 40, 20)).px, CaptureDC(&n.dc, CRect(0, 0, 40, 20)).px);

    // Pound signs fill the width of a cell too narrow for the number.
    TextDC q;
    int nPound = q.Width("#");
    p->DrawTextWithEllipsis(&q.dc, "1234567890", -1, 0, 0, nPound * 3 + 1, 20, DT_SINGLELINE, NULL,
                            gxPoundEllipse);
    TextDC r;
    r.dc.TextOut(0, 0, "###", 3);
    Pixels pr = CaptureDC(&r.dc, CRect(0, 0, 60, 20)), pq = CaptureDC(&q.dc, CRect(0, 0, 60, 20));
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            if (pr.At(x, y) != pq.At(x, y))
            {
                ADD_FAILURE() << "first difference at " << x << "," << y << " pound " << nPound;
                return;
            }
}

TEST(GridText, ChoiceLists)
{
    CString list = "Apple\tRot\r\nApricot\tGelb\r\nBanane\tGelb";
    CString line;
    EXPECT_EQ(0, GXFindChoiceLine("ap", 0, &line, FALSE, list, FALSE));
    EXPECT_EQ(CString("Apple\tRot"), line);
    EXPECT_EQ(1, GXFindChoiceLine("Apricot", 0, &line, FALSE, list, TRUE));
    EXPECT_EQ(-1, GXFindChoiceLine("ap", 0, NULL, FALSE, list, TRUE));
    EXPECT_EQ(1, GXFindChoiceLine("gelb", 1, NULL, FALSE, list, FALSE));
    EXPECT_EQ(0, GXFindChoiceLine("Apricot", 0, NULL, TRUE, list, TRUE)); // index after the skipped line
    char sz[8];
    GXGetTabbedField("a\tbcdefghij\tc", 1, sz, sizeof(sz));
    EXPECT_STREQ("bcdefgh", sz);
    GXGetTabbedField("a\tb", 5, sz, sizeof(sz));
    EXPECT_STREQ("", sz);
    EXPECT_EQ(CString("Kopf\r\nbanane\tB\r\nKirsche\tA\r\n"),
              GXSortChoiceList("Kopf\nKirsche\tA\nbanane\tB", 0, TRUE));
    EXPECT_EQ(CString("Kirsche\tA\r\nbanane\tB\r\n"), GXSortChoiceList("banane\tB\nKirsche\tA", 1, FALSE));
    CString text = "eins\r\nzwei", first;
    EXPECT_EQ(4, GXTakeFirstLine(text, first));
    EXPECT_EQ(CString("eins"), first);
    EXPECT_EQ(CString("zwei"), text);
    EXPECT_EQ(-1, GXTakeFirstLine(text, first));
}

TEST(GridBitmaps, PoolKeys)
{
    // A pool of its own: the application's keeps what earlier tests drew.
    CGXDIBPool pool;
    struct Case
    {
        const char* value;
        UINT id;
        const char* key;
    } cases[] = {
        {"#BMP(30001)", 30001, "#30001"},
        {"#bmp(30001)", 30001, "#30001"},
        {"#BMP(0)", 0, ""},
        {"#BMP(LOGO)", 0, ""},
        {"#BMP(\"LOGO\")", 0, "LOGO"},
        {"BMP(30001)", 0, ""},
        // Without the closing parenthesis a text.
        {"#BMP(30001", 0, ""},
        {"#BMP(30001abc", 0, ""},
        {"#BMP(30001 )", 0, ""},
        {"#BMP(\"LOGO\"", 0, ""},
        {"#BMP(\"LOGO\"x)", 0, ""},
    };
    for (const Case& c : cases)
    {
        CString key;
        EXPECT_EQ(c.id, pool.ParseBitmapValue(c.value, key)) << c.value;
        EXPECT_EQ(CString(c.key), key) << c.value;
    }
    INT_PTR n = pool.GetCount();
    HANDLE h1 = pool.GetDIB("#BMP(30001)");
    HANDLE h2 = pool.GetDIB("#bmp(30001)");
    EXPECT_NE(nullptr, h1);
    EXPECT_EQ(h1, h2);
    EXPECT_NE(nullptr, pool.GetDIB("#BMP(\"LOGO\")"));
    EXPECT_EQ(nullptr, pool.GetDIB("#BMP(30999)")); // missing: cached as null
    EXPECT_EQ(n + 3, pool.GetCount());
    CString s;
    pool.FormatBitmapValue(30001, s);
    EXPECT_EQ(CString("#BMP(30001)"), s);

    CGXDIB dib;
    EXPECT_FALSE(dib.Attach(NULL));
}

TEST(GridBitmaps, DrawPlacement)
{
    HANDLE hDIB = GXGetDIBPool()->GetDIB("#BMP(30003)"); // 10 x 10, red above blue
    ASSERT_NE(nullptr, hDIB);
    struct Case
    {
        int mode;
        UINT align;
        CRect dest;
        CRect red, blue; // where each half lands
    } cases[] = {
        {0, 1 | 4, CRect(0, 0, 30, 20), CRect(10, 5, 20, 10), CRect(10, 10, 20, 15)},
        {0, 0, CRect(0, 0, 30, 20), CRect(0, 0, 10, 5), CRect(0, 5, 10, 10)},
        {0, 2 | 8, CRect(0, 0, 30, 20), CRect(20, 10, 30, 15), CRect(20, 15, 30, 20)},
        // Larger than the cell: the top left part, or the bottom part with flag 8.
        {0, 0, CRect(0, 0, 6, 6), CRect(0, 0, 6, 5), CRect(0, 5, 6, 6)},
        {0, 8, CRect(0, 0, 6, 6), CRect(0, 0, 6, 1), CRect(0, 1, 6, 6)},
        {0, 2, CRect(0, 0, 6, 6), CRect(0, 0, 6, 5), CRect(0, 5, 6, 6)},
        {1, 0, CRect(0, 0, 30, 20), CRect(0, 0, 30, 10), CRect(0, 10, 30, 20)},
        // Fitted to 20 x 20: moved across, or down by half or all of the free height.
        {2, 1, CRect(0, 0, 30, 20), CRect(5, 0, 25, 10), CRect(5, 10, 25, 20)},
        {2, 0, CRect(0, 0, 20, 30), CRect(0, 0, 20, 10), CRect(0, 10, 20, 20)},
        {2, 4, CRect(0, 0, 20, 30), CRect(0, 5, 20, 15), CRect(0, 15, 20, 25)},
        {2, 8, CRect(0, 0, 20, 30), CRect(0, 10, 20, 20), CRect(0, 20, 20, 30)},
    };
    for (const Case& c : cases)
    {
        TextDC t;
        GXDrawDIB(&t.dc, hDIB, c.dest, c.mode, c.align, NULL);
        Pixels px = CaptureDC(&t.dc, CRect(0, 0, 40, 40));
        auto found = [&](DWORD colour) {
            CRect box(40, 40, -1, -1);
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 40; x++)
                    if (px.At(x, y) == colour)
                    {
                        box.left = std::min((int)box.left, x);
                        box.top = std::min((int)box.top, y);
                        box.right = std::max((int)box.right, x + 1);
                        box.bottom = std::max((int)box.bottom, y + 1);
                    }
            return box;
        };
        auto text = [](const CRect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
                   "," + std::to_string(r.bottom);
        };
        EXPECT_EQ(text(c.red), text(found(0xFF0000))) << "mode " << c.mode << " align " << c.align;
        EXPECT_EQ(text(c.blue), text(found(0x0000FF))) << "mode " << c.mode << " align " << c.align;
    }
}

TEST(GridBitmaps, SystemColouredBitmaps)
{
    // Black, greys and white of a 4-bit bitmap become the button colours; red stays.
    CBitmap bm;
    ASSERT_TRUE(GXLoadSysColorBitmap(bm, MAKEINTRESOURCEA(IDB_TEST_GREYS)));
    TextDC t;
    CDC mem;
    mem.CreateCompatibleDC(&t.dc);
    CBitmap* pOld = mem.SelectObject(&bm);
    Pixels px = CaptureDC(&mem, CRect(0, 0, 10, 2));
    mem.SelectObject(pOld);
    EXPECT_EQ(ToRGB(::GetSysColor(COLOR_BTNTEXT)), px.At(0, 0));
    EXPECT_EQ(ToRGB(::GetSysColor(COLOR_BTNSHADOW)), px.At(1, 0));
    EXPECT_EQ(ToRGB(::GetSysColor(COLOR_BTNFACE)), px.At(2, 0));
    EXPECT_EQ(ToRGB(::GetSysColor(COLOR_BTNHIGHLIGHT)), px.At(3, 0));
    EXPECT_EQ(0xFF0000u, px.At(4, 0));
    // A 24-bit bitmap has no colour table: it loads unchanged.
    CBitmap deep;
    ASSERT_TRUE(GXLoadSysColorBitmap(deep, MAKEINTRESOURCEA(IDB_TEST_RED10)));
    pOld = mem.SelectObject(&deep);
    Pixels d = CaptureDC(&mem, CRect(0, 0, 10, 10));
    mem.SelectObject(pOld);
    EXPECT_EQ(0xFF0000u, d.At(5, 5));
    EXPECT_FALSE(GXLoadSysColorBitmap(deep, MAKEINTRESOURCEA(30999)));
}

TEST(GridBitmaps, CellShowsBitmap)
{
    GridWindow w(300, 200);
    CGXGridCore& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(3, GX_NOREDRAW);
    g.SetColCount(3, GX_NOREDRAW);
    g.SetRowHeight(2, 2, 30, NULL, GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange(2, 2),
                    &CGXStyle()
                         .SetControl(GX_IDS_CTRL_STATIC)
                         .SetValue("#BMP(30001)")
                         .SetHorizontalAlignment(DT_CENTER)
                         .SetVerticalAlignment(DT_VCENTER),
                    gxOverride, 0, NULL, GX_NOREDRAW);
    Pixels px = RenderGrid(&g, w.grid.get());
    CRect c = g.CalcCellRect(2, 2);
    CPoint mid = c.CenterPoint();
    EXPECT_EQ(0xFF0000u, px.At(mid.x, mid.y));
    EXPECT_NE(0xFF0000u, px.At(c.left + 2, c.top + 2));
}

// A static cell's text comes in the cell's colour and transparent, whatever colours and mode the
// DC holds, and the DC is left as it was: also when it already holds the cell's colours.
TEST(GridText, CellTextTakesItsColoursAndLeavesTheDCAsItWas)
{
    GridWindow w(300, 200);
    CGXGridCore& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(3, GX_NOREDRAW);
    g.SetColCount(3, GX_NOREDRAW);
    const COLORREF crRed = RGB(255, 0, 0), crYellow = RGB(255, 255, 0);
    g.SetStyleRange(
        CGXCellRange(2, 2),
        &CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue("WMW").SetTextColor(crRed).SetInterior(crYellow),
        gxOverride, 0, NULL, GX_NOREDRAW);
    const CGXStyle style = g.LookupStyleRowCol(2, 2);
    CGXControl* pControl = g.GetRegisteredControl(style.GetControl());
    ASSERT_NE(nullptr, pControl);
    const struct
    {
        const char* what;
        COLORREF crText, crBack;
        int nMode;
    } cases[] = {{"other colours, opaque", RGB(0, 0, 255), RGB(0, 255, 0), OPAQUE},
                 {"other colours, transparent", RGB(0, 0, 255), RGB(0, 255, 0), TRANSPARENT},
                 {"the cell's colours, transparent", crRed, crYellow, TRANSPARENT},
                 {"the cell's colours, opaque", crRed, crYellow, OPAQUE},
                 {"the text's colour only", crRed, RGB(0, 255, 0), OPAQUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextDC t;
        t.dc.SetTextColor(c.crText);
        t.dc.SetBkColor(c.crBack);
        t.dc.SetBkMode(c.nMode);
        const CRect rect(10, 10, 110, 40);
        GXGetDrawingAndFormatting()->DrawStaticCell(pControl, &t.dc, rect.left, rect.top, rect.right,
                                                    rect.bottom, 2, 2, style, NULL);
        EXPECT_EQ(c.crText, t.dc.GetTextColor());
        EXPECT_EQ(c.crBack, t.dc.GetBkColor());
        EXPECT_EQ(c.nMode, t.dc.GetBkMode());
        // Ink in red on white: no blue or dark ink, no green or yellow box behind the letters.
        Pixels px = CaptureDC(&t.dc, rect);
        int nRed = 0, nOther = 0;
        for (DWORD p : px.px)
        {
            int r = (BYTE)(p >> 16), gr = (BYTE)(p >> 8), b = (BYTE)p;
            if (r > 200 && gr < 100 && b < 100)
                nRed++;
            else if (b > r + 40 || gr > r + 40 || (r > 200 && gr > 200 && b < 100) || r < 100)
                nOther++;
        }
        EXPECT_GT(nRed, 0);
        EXPECT_EQ(0, nOther);
    }
}
