// Drawing objects: hit tests, drag and position clamps, growing point arrays, pixels of a
// polyline, of bar runs and of a text in a memory DC, axis labels at the scales of a fitted page,
// and printed slices.
#include "RecordTestView.h"
#include "TestSupport.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawPolyRect.h"
#include "station/record/DrawPolyline.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"

#include <algorithm>
#include <vector>

using namespace testing_support;

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);

// A 24-bit memory DC, white; printing when asked.
class CCanvas
{
  public:
    explicit CCanvas(BOOL bPrinting = FALSE, CSize size = CSize(120, 60)) : m_size(size)
    {
        HDC hScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hScreen));
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
        ::ReleaseDC(NULL, hScreen);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        Clear();
        m_dc.m_bPrinting = bPrinting;
    }
    // White, in pixels again.
    void Clear()
    {
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetViewportOrg(0, 0);
        m_dc.FillSolidRect(0, 0, m_size.cx, m_size.cy, kWhite);
    }
    // Every pixel, row by row.
    std::vector<COLORREF> Pixels()
    {
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetViewportOrg(0, 0);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_size.cy; y++)
            for (int x = 0; x < m_size.cx; x++)
                pixels.push_back(m_dc.GetPixel(x, y));
        return pixels;
    }
    ~CCanvas()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* DC()
    {
        return &m_dc;
    }
    COLORREF At(int x, int y)
    {
        return m_dc.GetPixel(x, y);
    }
    bool AnyOf(COLORREF color, const CRect& area)
    {
        for (int y = area.top; y < area.bottom; y++)
            for (int x = area.left; x < area.right; x++)
                if (m_dc.GetPixel(x, y) == color)
                    return true;
        return false;
    }

  private:
    CSize m_size;
    CDC m_dc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

CDrawPolyline* Polyline(std::initializer_list<POINT> points, COLORREF color)
{
    CDrawPolyline* pLine = new CDrawPolyline(CRect(0, 0, 1, -1));
    for (POINT p : points)
        pLine->AddPoint(p, NULL);
    pLine->SetLineColor(color);
    return pLine;
}

} // namespace

TEST(DrawObjects, HitTestsOfTheBaseAndOfALine)
{
    // The base counts y upwards: left <= x < right and bottom < y <= top.
    CDrawObject object(CRect(10, 50, 30, 20));
    struct Case
    {
        POINT at;
        int expected;
    };
    for (const Case& c :
         {Case{{10, 50}, 1}, Case{{29, 21}, 1}, Case{{30, 30}, 0}, Case{{20, 20}, 0}, Case{{9, 30}, 0}})
        EXPECT_EQ(c.expected, object.HitTest(CPoint(c.at), NULL, FALSE)) << c.at.x << "," << c.at.y;
    // Selected without a view: handle rectangles are empty, nothing is hit.
    EXPECT_EQ(0, object.HitTest(CPoint(10, 50), NULL, TRUE));

    // A line: all edges inclusive, selected or not.
    CDrawLine line(CRect(10, 0, 12, 100));
    for (const Case& c : {Case{{12, 100}, 1}, Case{{10, 0}, 1}, Case{{13, 50}, 0}, Case{{11, 101}, 0}})
    {
        EXPECT_EQ(c.expected, line.HitTest(CPoint(c.at), NULL, FALSE));
        EXPECT_EQ(c.expected, line.HitTest(CPoint(c.at), NULL, TRUE));
    }
}

TEST(DrawObjects, LineDragAndPositionStayWithinTheirLimits)
{
    CDrawLine line(CRect(10, 0, 12, 100));
    line.SetDragRange(CRect(5, 0, 50, 100));
    line.MoveHandleTo(1, 80, 33);
    EXPECT_EQ(CRect(48, 0, 50, 100), line.GetRect());
    line.MoveHandleTo(1, 0, 33);
    EXPECT_EQ(CRect(3, 0, 5, 100), line.GetRect());
    line.MoveHandleTo(7, 20, 0);
    EXPECT_EQ(CRect(18, 0, 20, 100), line.GetRect());

    line.SetMinimum(0);
    line.SetMaximum(100);
    struct Case
    {
        int min, max, set, expected;
    };
    for (const Case& c :
         {Case{0, 100, 150, 100}, Case{0, 100, -5, 0}, Case{0, 100, 42, 42}, Case{50, 40, 45, 50}})
    {
        line.SetMinimum(c.min);
        line.SetMaximum(c.max);
        line.SetPosition(c.set);
        EXPECT_EQ(c.expected, line.GetPosition()) << c.set;
    }
    line.SetMinimum(0);
    line.SetMaximum(300);
    line.SetPosition(7);
    EXPECT_STREQ("Zeitpunkt:   7 s", line.GetPositionText());
}

TEST(DrawObjects, PointsGrowTenAtATimeAndRepeatsAreDropped)
{
    CDrawPolyline line(CRect(0, 0, 1, -1));
    line.AddPoint(POINT{5, 5}, NULL);
    line.AddPoint(POINT{5, 5}, NULL);
    EXPECT_EQ(1, line.GetPointCount());
    EXPECT_EQ(CRect(5, 5, 5, 5), line.GetRect()); // one point: a degenerate box
    for (int i = 1; i <= 9; i++)
        line.AddPoint(POINT{5 + i, 5 - i}, NULL);
    EXPECT_EQ(10, line.GetCapacity());
    line.AddPoint(POINT{20, 30}, NULL);
    EXPECT_EQ(11, line.GetPointCount());
    EXPECT_EQ(20, line.GetCapacity());
    EXPECT_EQ(CRect(5, -4, 20, 30), line.GetRect());
    // Moving a point moves the bounds; moving the line moves its points.
    line.MoveHandleTo(11, 40, 30);
    EXPECT_EQ(40, line.GetRect().right);
    line.MoveTo(CRect(15, -4, 50, 30));
    EXPECT_EQ(15, line.GetPoint(0).x);
}

TEST(DrawObjects, PolylineBarsAndTextLeaveTheirPixels)
{
    CCanvas canvas;
    std::unique_ptr<CDrawPolyline> line(Polyline({{10, 10}, {50, 10}}, RGB(255, 0, 0)));
    line->Draw(canvas.DC());
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(30, 10));
    EXPECT_EQ(kWhite, canvas.At(30, 20));

    // Runs from (10,0) (20,1) (30,1) (40,0) (50,1): bars 20-40 and 50-50.
    EXPECT_EQ(
        (std::vector<std::pair<int, int>>{{20, 40}, {50, 50}}),
        CDrawPolyRect::FindRuns(std::vector<POINT>{{10, 0}, {20, 1}, {30, 1}, {40, 0}, {50, 1}}.data(), 5));
    CDrawPolyRect bars(CRect(0, 30, 1, 44), 10);
    for (POINT p : {POINT{10, 0}, POINT{20, 1}, POINT{30, 1}, POINT{40, 0}, POINT{50, 1}})
        bars.AddPoint(p, NULL);
    EXPECT_EQ(50, bars.GetRect().right);
    bars.SetFillColor(RGB(0, 0, 255));
    bars.SetFrameColor(RGB(0, 128, 0));
    bars.Draw(canvas.DC());
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(30, 35));
    EXPECT_EQ(RGB(0, 128, 0), canvas.At(20, 35)); // the frame
    EXPECT_EQ(kWhite, canvas.At(45, 35));         // between the runs
    EXPECT_EQ(RGB(0, 128, 0), canvas.At(30, 39)); // the frame's bottom row, the bar height down
    EXPECT_EQ(kWhite, canvas.At(30, 40));         // below the bar height

    CCanvas textCanvas;
    CDrawText text(CRect(0, 0, 100, 30), "WWW", RGB(200, 0, 0));
    text.Draw(textCanvas.DC());
    EXPECT_TRUE(textCanvas.AnyOf(RGB(200, 0, 0), CRect(0, 0, 100, 30)));
    EXPECT_FALSE(textCanvas.AnyOf(RGB(200, 0, 0), CRect(0, 31, 100, 60)));
}

// Axis labels as the page makes them (height 10, 40 units wide, below the plot) and a process
// bar under them, drawn on the screen at the scales of a page fitted to the window: at actual
// size, a few pages, a day, and where a label's rectangle or the bar is one pixel high or none.
// The screen shares fonts between labels, remembers how each was narrowed and passes over what
// covers no pixel; it must give the pixels the printing path gives, which draws everything with
// fresh fonts, also when the scale changes between repaints.
TEST(DrawObjects, LabelsAndBarsOnTheScreenAtEveryScaleAsWhenPrinted)
{
    std::vector<std::unique_ptr<CDrawText>> labels;
    for (int n = 0; n < 40; n++)
    {
        const int x = 60 + n * 23;
        CString text;
        text.Format("%3ds", (n + 1) * 2500000); // the longer need a narrower font at actual size
        labels.emplace_back(new CDrawText(CRect(x, 471, x + 40, 481), text, RGB(0, 0, 255)));
        LOGFONT font;
        labels.back()->GetFont(font);
        font.lfHeight = 10;
        labels.back()->SetFont(font, FALSE);
    }
    CDrawPolyRect bar(CRect(60, 484, 61, 494), 10);
    for (int n = 0; n < 100; n++)
        bar.AddPoint(POINT{60 + n * 9, (n / 3) % 2}, NULL);
    bar.SetFillColor(RGB(255, 0, 0));
    bar.SetFrameColor(RGB(0, 128, 0));
    // Window and viewport extents; the viewport's origin shows the labels' row.
    const struct
    {
        CSize window, viewport;
    } scales[] = {
        {{922, 566}, {922, 566}},   // actual size: the longer labels take smaller fonts
        {{922, 566}, {922, 283}},   // half as high: none needs a smaller font
        {{1843, 566}, {1248, 383}}, // two pages fitted
        {{30000, 566}, {1248, 24}}, // a few hours: rectangles of one pixel or none
        {{30000, 566}, {1248, 47}}, // the bar one pixel high
        {{307814, 566}, {1248, 2}}, // 28 hours: most rectangles cover no pixel
        {{307814, 566}, {1248, 3}}, // the row on a pixel's edge
        {{1843, 566}, {1248, 383}}, // back: what was remembered must not be used
        {{922, 566}, {922, 566}},
    };
    CCanvas screen(FALSE, CSize(1000, 80)), fresh(TRUE, CSize(1000, 80));
    for (const auto& scale : scales)
    {
        SCOPED_TRACE(testing::Message() << "window " << scale.window.cx << " x " << scale.window.cy
                                        << ", viewport " << scale.viewport.cx << " x " << scale.viewport.cy);
        auto draw = [&](CCanvas& canvas) {
            canvas.Clear();
            CDC* pDC = canvas.DC();
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(scale.window);
            pDC->SetViewportExt(scale.viewport);
            pDC->SetViewportOrg(0, 40 - ::MulDiv(471, scale.viewport.cy, scale.window.cy));
            for (auto& pLabel : labels)
                pLabel->Draw(pDC);
            bar.Draw(pDC);
        };
        auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
            size_t n = 0;
            for (size_t i = 0; i < a.size(); i++)
                n += a[i] != b[i];
            return n;
        };
        draw(fresh);
        const std::vector<COLORREF> expected = fresh.Pixels();
        draw(screen);
        EXPECT_EQ(0u, differing(expected, screen.Pixels()))
            << "pixels differ at the first repaint at this scale";
        draw(screen);
        EXPECT_EQ(0u, differing(expected, screen.Pixels())) << "pixels differ at the next one";
        if (scale.viewport.cy > 100)
        {
            // Blue text on white, smoothed at its edges; the red bar.
            auto bluish = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 40; };
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), bluish)) << "the labels show";
            EXPECT_TRUE(std::count(expected.begin(), expected.end(), RGB(255, 0, 0)) > 0) << "the bar shows";
        }
    }
}

TEST(DrawObjects, PrintedSlicesKeepTheirPageOnly)
{
    CIRControlDoc doc;
    CViewOfDocument shown(&doc);
    CTestDrawView* pView = shown.View();
    pView->m_bPrintSlice = TRUE;
    pView->m_nPrintFrom = 20;
    pView->m_nPrintTo = 40;
    // The page printed for the view, as its document draws it.
    CDrawObject::CDrawnFor drawnFor(pView);

    // Points at 10..40; the slice keeps 20 and 30 and starts them at the first x (10).
    std::unique_ptr<CDrawPolyline> line(Polyline({{10, 10}, {20, 10}, {30, 10}, {40, 10}}, RGB(255, 0, 0)));
    CCanvas printing(TRUE);
    line->Draw(printing.DC());
    EXPECT_EQ(RGB(255, 0, 0), printing.At(15, 10));
    EXPECT_EQ(kWhite, printing.At(25, 10)); // 40 is the slice's end: left out

    // A line outside the slice is not drawn; inside it moves to the plot's left edge.
    CDrawLine marker(CRect(28, 0, 30, 50));
    marker.SetLineColor(RGB(0, 0, 255));
    CCanvas markers(TRUE);
    marker.Draw(markers.DC());
    EXPECT_TRUE(markers.AnyOf(RGB(0, 0, 255), CRect(69, 10, 72, 40))); // 30 - 20 + 60
    CDrawLine outside(CRect(48, 0, 50, 50));
    outside.SetLineColor(RGB(0, 0, 255));
    CCanvas none(TRUE);
    outside.Draw(none.DC());
    EXPECT_FALSE(none.AnyOf(RGB(0, 0, 255), CRect(0, 0, 120, 60)));

    // Not printing: everything as it is.
    CCanvas screen;
    line->Draw(screen.DC());
    EXPECT_EQ(RGB(255, 0, 0), screen.At(35, 10));
}
