// The self-painting progress bar: percentages, the parts it fills, the text in the opposite
// colour, native mode and the auto-step timer.
#include "BarsTestApp.h"
#include "TestSupport.h"
#include "uilib/bars/ProgressCtrl.h"

using namespace testing_support;
using namespace tessaron::foundation;

namespace
{

// The two colours differ from each other and from the RGB(1, 2, 3) that CPainted fills in first,
// so each counted pixel can be put down to one source.
const COLORREF kBar = RGB(0, 0, 255);
const COLORREF kBk = RGB(255, 255, 0);

class CProgressDialog : public CDialog
{
  public:
    // The window is created along with the object, so a control can be made its child at once. The
    // tests declare the dialog before the control, which therefore is destroyed first.
    CProgressDialog()
    {
        Create(IDD_BUTTONS, NULL);
    }
};

// Records what it fills and the text it is asked to draw.
class CTestProgress : public SECProgressCtrl
{
  public:
    // Counts the call and then fills as usual, so the painted pixels stay those of the real
    // control.
    void FillBar(CDC* pDC, RECT rc) override
    {
        ++m_nFills;
        SECProgressCtrl::FillBar(pDC, rc);
    }
    // Keeps a copy of the text and leaves the text itself as it is. If no text is drawn,
    // m_strDrawn keeps its old value, so tests empty it before such a check.
    void AdjustText(CString& strText) override
    {
        m_strDrawn = strText;
    }
    // Sets the client area directly, which lets CalcRects be tested on a control without a window.
    void SetClient(RECT rc)
    {
        m_rcClient = rc;
    }
    int m_nFills = 0;
    CString m_strDrawn;
};

struct PercentCase
{
    int nLower, nUpper, nPos;
    float fPercent;
};
// An empty range such as 10..10 must give 0 and not divide by zero. Bounds may be negative: -60 in
// -100..-20 is 40 of 80 steps, so 50 %. Positions outside the range count as the nearer bound, so
// 70 in -50..50 gives 100 %.
const PercentCase kPercents[] = {
    {0, 100, 50, 50.f},     {0, 200, 50, 25.f},   {10, 10, 5, 0.f},     {10, 10, 20, 0.f},
    {0, 100, 150, 100.f},   {0, 100, 0, 0.f},     {-50, 50, -25, 25.f}, {-50, 50, -100, 0.f},
    {-100, -20, -60, 50.f}, {-50, 50, 70, 100.f},
};

TEST(ProgressCtrl, PercentClampsToSignedBounds)
{
    for (const PercentCase& c : kPercents)
    {
        SCOPED_TRACE(testing::Message() << c.nLower << ".." << c.nUpper << " at " << c.nPos);
        SECProgressCtrl progress;
        progress.SetRange(c.nLower, c.nUpper);
        // SetPos takes an unsigned value, so -25 arrives as 4294967271 and has to be read as
        // signed again; otherwise it would count as above the upper bound and give 100 %.
        progress.SetPos((UINT)c.nPos);
        EXPECT_FLOAT_EQ(c.fPercent, progress.GetPercent());
    }
}

struct RectsCase
{
    DWORD dwStyle;
    RECT rcClient;
    float fPercent;
    RECT rcDone, rcRest;
};
// The done part is truncated and the rest takes what remains. From the right, 39 done pixels of
// 100 start at 61. A vertical bar grows from the bottom unless SEC_PROGRESS_FROM_TOP is set, so 25
// % of 100 starts at 75. At 0 % and 100 % one of the two parts is an empty rectangle lying on the
// edge.
const RectsCase kRects[] = {
    // The fraction is single precision: 40 % of 100 pixels is 39.99... and truncates to 39.
    {0, {0, 0, 100, 20}, 40.f, {0, 0, 39, 20}, {39, 0, 100, 20}},
    {SEC_PROGRESS_FROM_RIGHT, {0, 0, 100, 20}, 40.f, {61, 0, 100, 20}, {0, 0, 61, 20}},
    {SEC_PROGRESS_FROM_RIGHT, {0, 0, 100, 20}, 50.f, {50, 0, 100, 20}, {0, 0, 50, 20}},
    {0, {5, 2, 38, 20}, 50.f, {5, 2, 21, 20}, {21, 2, 38, 20}}, // 16.5 truncated
    {SEC_PROGRESS_VERTICAL, {0, 0, 20, 100}, 25.f, {0, 75, 20, 100}, {0, 0, 20, 75}},
    {SEC_PROGRESS_VERTICAL | SEC_PROGRESS_FROM_TOP, {0, 0, 20, 100}, 25.f, {0, 0, 20, 25}, {0, 25, 20, 100}},
    {SEC_PROGRESS_VERTICAL, {0, 0, 20, 100}, 100.f, {0, 0, 20, 100}, {0, 0, 20, 0}},
    {0, {0, 0, 100, 20}, 0.f, {0, 0, 0, 20}, {0, 0, 100, 20}},
};

// Turns a rectangle into text, so that one comparison covers all four edges and a failure prints
// both rectangles.
std::string RectText(const RECT& rc)
{
    char sz[64];
    sprintf_s(sz, "(%ld,%ld,%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
    return sz;
}

TEST(ProgressCtrl, CalcRectsSplitsTheClientArea)
{
    for (const RectsCase& c : kRects)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " at " << c.fPercent);
        CTestProgress progress;
        progress.SetProgressStyle(c.dwStyle);
        progress.SetClient(c.rcClient);
        RECT rcDone, rcRest;
        progress.CalcRects(c.fPercent, &rcDone, &rcRest);
        EXPECT_EQ(RectText(c.rcDone), RectText(rcDone));
        EXPECT_EQ(RectText(c.rcRest), RectText(rcRest));
    }
}

// Paints the control into a memory bitmap of its client size and reads it back.
class CPainted
{
  public:
    explicit CPainted(SECProgressCtrl& progress)
    {
        progress.GetClientRect(&m_rc);
        CClientDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, m_rc.Width(), m_rc.Height());
        m_pOld = m_dc.SelectObject(&m_bitmap);
        // A colour the control never uses here: where it is still found after painting, the
        // control left a gap.
        m_dc.FillSolidRect(&m_rc, RGB(1, 2, 3));
        progress.Paint(&m_dc);
    }
    // The bitmap member is destroyed before the DC member, and GDI doesn't delete a bitmap that is
    // still selected, so it is taken out of the DC first.
    ~CPainted()
    {
        m_dc.SelectObject(m_pOld);
    }
    // Counts over the full height from column xFrom up to, but not including, xTo. Neighbouring
    // calls such as 0..60 and 60..120 thus share no column.
    int Count(int xFrom, int xTo, COLORREF color)
    {
        int n = 0;
        for (int y = 0; y < m_rc.Height(); y++)
            for (int x = xFrom; x < xTo; x++)
                n += ::GetPixel(m_dc.m_hDC, x, y) == color;
        return n;
    }
    // The first and last column holding a pixel of the colour; -1 for none.
    std::pair<int, int> Columns(COLORREF color)
    {
        int nFirst = -1, nLast = -1;
        for (int x = 0; x < m_rc.Width(); x++)
            if (Count(x, x + 1, color) > 0)
            {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
            }
        return {nFirst, nLast};
    }
    CRect m_rc;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld;
};

TEST(ProgressCtrl, TextTakesTheOppositeColourOnEachPart)
{
    CProgressDialog dlg;
    CTestProgress progress;
    ASSERT_TRUE(
        progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &dlg, 100, SEC_PROGRESS_PERCENT));
    // The control already has its window, so a second Create has to be refused even with another
    // ID.
    EXPECT_FALSE(
        progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &dlg, 101, SEC_PROGRESS_PERCENT));
    progress.SetColors(kBar, kBk);
    progress.SetRange(0, 200);
    // 100 of 200 is 50 %, which puts the border between the parts at column 60 of 120. The counts
    // below split there, and the centred text crosses it.
    progress.SetPos(100);
    {
        CPainted painted(progress);
        EXPECT_EQ(_T("50 %"), progress.m_strDrawn);
        // The done half is bar coloured with text in the background colour, and the other way round.
        int nBarLeft = painted.Count(0, 60, kBar), nTextLeft = painted.Count(0, 60, kBk);
        int nBkRight = painted.Count(60, 120, kBk), nTextRight = painted.Count(60, 120, kBar);
        // The glyphs cover less than half of their side, so the larger count is the ground and the
        // smaller one the text.
        EXPECT_GT(nBarLeft, nTextLeft);
        EXPECT_GT(nTextLeft, 0);
        EXPECT_GT(nBkRight, nTextRight);
        EXPECT_GT(nTextRight, 0);
        EXPECT_EQ(0, painted.Count(0, 120, RGB(1, 2, 3)));
    }
    // 500 lies above the upper bound of 200 and shows as 100 %. No rest is left then, so pixels in
    // the background colour can only be text.
    progress.SetPos(500);
    {
        CPainted painted(progress);
        EXPECT_EQ(_T("100 %"), progress.m_strDrawn);
        EXPECT_GT(painted.Count(0, 120, kBk), 0) << "text shows over the full bar";
    }
    // Without the percentage bit the own text is drawn; with neither bit nothing.
    progress.SetProgressStyle(SEC_PROGRESS_TEXT);
    progress.SetText(_T("Lade"));
    progress.m_strDrawn.Empty();
    {
        CPainted painted(progress);
        EXPECT_EQ(_T("Lade"), progress.m_strDrawn);
    }
    progress.SetProgressStyle(0);
    progress.m_strDrawn.Empty();
    {
        CPainted painted(progress);
        EXPECT_TRUE(progress.m_strDrawn.IsEmpty());
        // The bar is still full. With no rest part and no text, nothing is left to be drawn in the
        // background colour.
        EXPECT_EQ(0, painted.Count(0, 120, kBk));
    }
}

// The text lies at the left or right end, or in the middle, as the alignment bits say; the left
// bit wins over the right one.
TEST(ProgressCtrl, TheTextLiesWhereItsAlignmentBitsSay)
{
    CProgressDialog dlg;
    CTestProgress progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &dlg, 100, 0));
    progress.SetColors(kBar, kBk);
    progress.SetRange(0, 100);
    progress.SetPos(0); // all of it the rest: the text in the bar colour
    progress.SetText(_T("Lade"));
    enum Place
    {
        left,
        centre,
        right
    };
    const struct
    {
        const char* name;
        DWORD dwAlign;
        Place place;
    } rows[] = {
        {"no bit", 0, centre},
        {"left", SEC_PROGRESS_TEXT_LEFT, left},
        {"right", SEC_PROGRESS_TEXT_RIGHT, right},
        {"both", SEC_PROGRESS_TEXT_LEFT | SEC_PROGRESS_TEXT_RIGHT, left},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        progress.SetProgressStyle(SEC_PROGRESS_TEXT | row.dwAlign);
        CPainted painted(progress);
        const int cx = painted.m_rc.Width(), cxText = painted.m_dc.GetTextExtent(_T("Lade")).cx;
        // A text 24 pixels wide in a client area of 120 starts at 0, at 96 or, centred, at 48.
        const int xText = row.place == left ? 0 : row.place == right ? cx - cxText : (cx - cxText) / 2;
        // The glyphs' ink starts and ends a pixel or two inside their cells.
        const std::pair<int, int> ink = painted.Columns(kBar);
        EXPECT_GE(ink.first, xText);
        EXPECT_LE(ink.first, xText + 2);
        EXPECT_LE(ink.second, xText + cxText - 1);
        // The last column of the text's cells is xText + cxText - 1; the ink may end there or up
        // to two pixels before it.
        EXPECT_GE(ink.second, xText + cxText - 3);
    }
}

TEST(ProgressCtrl, NativeModeLeavesPaintingAndPositionToTheControl)
{
    CProgressDialog dlg;
    CTestProgress progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &dlg, 100, 0));
    progress.SetRange(0, 100);
    progress.SetPos(40);
    // Paints at once instead of waiting for the message loop, so the fills are already counted on
    // the next line.
    progress.UpdateWindow();
    EXPECT_GT(progress.m_nFills, 0);
    EXPECT_EQ(0, (int)::SendMessage(progress.m_hWnd, PBM_GETPOS, 0, 0)) << "own mode keeps the position";

    // From here on the window's own position counts, so the 40 held by the class has to be handed
    // over or the bar would jump to 0.
    progress.SetProgressStyle(SEC_PROGRESS_NATIVE);
    EXPECT_EQ(40, (int)::SendMessage(progress.m_hWnd, PBM_GETPOS, 0, 0))
        << "switching hands the position over";
    progress.m_nFills = 0;
    // SetPos returns the position before the call. From 60, the offset of 5 and one step of 10
    // lead to the 75 checked below.
    EXPECT_EQ(40u, progress.SetPos(60));
    progress.OffsetPos(5);
    progress.SetStep(10);
    progress.StepIt();
    EXPECT_EQ(75, (int)::SendMessage(progress.m_hWnd, PBM_GETPOS, 0, 0));
    EXPECT_EQ(75u, progress.GetPos());
    // Forces a repaint after the switch; as the counter was set to 0, any fill by the class would
    // show.
    progress.Invalidate();
    progress.UpdateWindow();
    EXPECT_EQ(0, progress.m_nFills);
}

TEST(ProgressCtrl, AutoStepStopsAtTheUpperBound)
{
    CProgressDialog dlg;
    SECProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 24), &dlg, 100));
    progress.SetRange(0, 100);
    progress.SetStep(25);
    ASSERT_TRUE(progress.SetAutoStep(10));
    // Four steps of 25 reach the bound. The 5000 only limits the wait, so a timer that never fires
    // fails the test instead of hanging it.
    EXPECT_TRUE(PumpUntil([&] { return progress.GetPos() >= 100; }, 5000));
    // Pumps on after the bound is reached, to give a timer that is still running the chance to
    // move the position.
    PumpMessages(150);
    EXPECT_EQ(100u, progress.GetPos()) << "the timer stopped at the upper bound";
    // At the upper bound there is nothing left to step, so starting the timer again is refused.
    EXPECT_FALSE(progress.SetAutoStep(10));
    progress.Reset();
    EXPECT_EQ(0u, progress.GetPos());
}

} // namespace
