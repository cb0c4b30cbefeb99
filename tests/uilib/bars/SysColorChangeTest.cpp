// Changed system colours: the system-colour bitmap loader maps its greys to the new button
// colours, and the custom and common-control toolbars reload their images when told of the change.
// The colours are set for each case and put back after it.
#include "ToolBarFrame.h"
#include "TestSupport.h"
#include "uilib/common/LoadSysColorBitmap.h"
#include "uilib/bars/ToolBar.h"
#include <algorithm>
#include <vector>

using namespace testing_support;
using tessaron::foundation::SECLoadSysColorBitmap;

namespace
{
const COLORREF kStripGrey = RGB(0xC0, 0xC0, 0xC0); // the test strips' background, mapped to the face
const COLORREF kRedRgb = RGB(0xFF, 0, 0);

// Four button colours unlike any default, set while the object lives.
class ChangedButtonColours
{
  public:
    static constexpr int kCount = 4;
    // The old colours must be read before SetSysColors replaces them, because the destructor has
    // nothing else to restore from. The pump then gives the windows time to handle
    // WM_SYSCOLORCHANGE and repaint.
    ChangedButtonColours()
    {
        for (int i = 0; i < kCount; i++)
            m_old[i] = ::GetSysColor(kElements[i]);
        // Same order as kElements: text, shadow, face, highlight. The face therefore becomes
        // RGB(200, 180, 120), the value the first test checks literally.
        const COLORREF changed[kCount] = {RGB(10, 20, 30), RGB(90, 40, 140), RGB(200, 180, 120),
                                          RGB(250, 230, 210)};
        m_bChanged = ::SetSysColors(kCount, kElements, changed) != FALSE;
        PumpMessages(50);
    }
    // System colours belong to the whole desktop, not to this process. Restoring in the destructor
    // also covers a test that a failed ASSERT leaves early.
    ~ChangedButtonColours()
    {
        ::SetSysColors(kCount, kElements, m_old);
        PumpMessages(50);
    }
    // A copy would put the colours back a second time, perhaps while another object still relies
    // on changed ones.
    ChangedButtonColours(const ChangedButtonColours&) = delete;
    ChangedButtonColours& operator=(const ChangedButtonColours&) = delete;
    // A constructor cannot use a fatal assertion, so the result is kept here and each test asserts
    // it before trusting any colour.
    bool m_bChanged;

  private:
    static constexpr INT kElements[kCount] = {COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE,
                                              COLOR_BTNHIGHLIGHT};
    COLORREF m_old[kCount];
};

// Reads one pixel through a temporary memory DC. The bitmap must not be selected into another DC
// at that moment, or SelectObject fails and the pixel read is not the bitmap's.
COLORREF PixelOf(HBITMAP hbm, int x, int y)
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hbm);
    const COLORREF color = ::GetPixel(hDC, x, y);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return color;
}

COLORREF SysColour(int nIndex)
{
    return ::GetSysColor(nIndex);
}
} // namespace

TEST(SysColorChange, LoadedBitmapsTakeTheNewButtonColours)
{
    // Must come before the table below, whose SysColour calls are evaluated once, while the table
    // is built.
    ChangedButtonColours colours;
    ASSERT_TRUE(colours.m_bChanged);
    ASSERT_EQ(RGB(200, 180, 120), SysColour(COLOR_BTNFACE));
    const struct
    {
        const char* name;
        UINT id;
        // Expected colours of the pixels x = 0, 1, 2 and so on in row 1 of the bitmap. The 1-bit
        // case has only two, the others five.
        std::vector<COLORREF> pixels;
    } cases[] = {
        {"1 bit", IDB_GREY1, {SysColour(COLOR_BTNTEXT), SysColour(COLOR_BTNHIGHLIGHT)}},
        {"4 bits",
         IDB_GREY4,
         {SysColour(COLOR_BTNTEXT), SysColour(COLOR_BTNSHADOW), SysColour(COLOR_BTNFACE),
          SysColour(COLOR_BTNHIGHLIGHT), kRedRgb}},
        {"8 bits",
         IDB_GREY8,
         {SysColour(COLOR_BTNTEXT), SysColour(COLOR_BTNSHADOW), SysColour(COLOR_BTNFACE),
          SysColour(COLOR_BTNHIGHLIGHT), kRedRgb}},
        {"24 bits: unchanged",
         IDB_GREY24,
         {RGB(0, 0, 0), RGB(128, 128, 128), kStripGrey, RGB(255, 255, 255), kRedRgb}},
    };
    for (const auto& c : cases)
    {
        CBitmap bitmap;
        ASSERT_TRUE(SECLoadSysColorBitmap(bitmap, MAKEINTRESOURCE(c.id))) << c.name;
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(c.pixels[x], PixelOf((HBITMAP)bitmap.GetSafeHandle(), (int)x, 1))
                << c.name << " at " << x;
    }
}

TEST(SysColorChange, CustomToolBarsDrawTheirImagesOnTheNewFace)
{
    ToolBarFrame frame;
    SECCustomToolBar* pBar = frame.m_pFirst;
    // Floating, the second toolbar hears of the change through its own frame.
    SECCustomToolBar* pFloating = frame.m_pSecond;
    // The rectangles below are taken after floating and pumping, so they match the layout in which
    // the pixels are read.
    frame.m_pFrame->FloatControlBar(pFloating, CPoint(400, 400), CBRS_ALIGN_TOP);
    PumpMessages(50);
    ASSERT_TRUE(pFloating->IsFloating());
    const CRect red = frame.ButtonRect(pBar, 0);
    const CRect cyan = frame.ButtonRect(pFloating, 0);
    // UpdateWindow paints any invalid area at once, so the pixel read next comes from the finished
    // drawing and not from an earlier one.
    auto at = [](SECCustomToolBar* pToolBar, const CRect& button, int dx, int dy) {
        pToolBar->UpdateWindow();
        return ScreenPixel(pToolBar->m_hWnd, button.left + dx, button.top + dy);
    };
    // Raised button, image at (3, 3): (5, 5) is the image's own background.
    const COLORREF oldFace = SysColour(COLOR_BTNFACE);
    // Baseline: offset 3 for the image plus 2 inside it gives (5, 5), which shows the old face
    // before the change.
    ASSERT_EQ(oldFace, at(pBar, red, 3 + 2, 3 + 2));

    ChangedButtonColours colours;
    ASSERT_TRUE(colours.m_bChanged);
    const COLORREF face = SysColour(COLOR_BTNFACE);
    // Marks both bars for repainting, which then happens in the first call of at() for each bar.
    pBar->Invalidate();
    pFloating->Invalidate();
    for (auto [pToolBar, button] : {std::pair{pBar, red}, std::pair{pFloating, cyan}})
    {
        EXPECT_EQ(face, at(pToolBar, button, 1, 1)) << "the button";
        EXPECT_EQ(face, at(pToolBar, button, 3 + 2, 3 + 2)) << "the image's background";
        EXPECT_EQ(SysColour(COLOR_BTNHIGHLIGHT), at(pToolBar, button, 0, 0));
        // The last column is Width() - 1, so this point lies one pixel in from the bottom right
        // corner.
        EXPECT_EQ(SysColour(COLOR_BTNSHADOW), at(pToolBar, button, button.Width() - 2, button.Height() - 2));
    }
    EXPECT_EQ(kRedRgb, at(pBar, red, 3 + 3, 3 + 3)) << "the image's own colour stays";
}

TEST(SysColorChange, TheCommonControlToolBarReloadsItsBitmap)
{
    // On the heap because a CFrameWnd deletes itself once its window is destroyed. The test ends
    // with DestroyWindow and never calls delete.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(
        pFrame->Create(NULL, _T("Steuerelement"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 660, 460)));
    {
        // The inner block makes the bar object end before its parent frame is destroyed.
        SECToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE820));
        ASSERT_TRUE(bar.LoadBitmap(MAKEINTRESOURCE(IDR_TB_FIRST)));
        const COLORREF oldFace = SysColour(COLOR_BTNFACE);
        ASSERT_EQ(oldFace, PixelOf(bar.m_hbmImageWell, 1, 1));
        {
            // The block's end runs the destructor, so the check after it sees a second change,
            // back to the old colours.
            ChangedButtonColours colours;
            ASSERT_TRUE(colours.m_bChanged);
            // The handle is read from the member afresh for each check, so a bitmap that the
            // reload has put there is the one examined.
            EXPECT_EQ(SysColour(COLOR_BTNFACE), PixelOf(bar.m_hbmImageWell, 1, 1));
            EXPECT_EQ(kRedRgb, PixelOf(bar.m_hbmImageWell, 3 + 3, 3 + 3));
        }
        EXPECT_EQ(oldFace, PixelOf(bar.m_hbmImageWell, 1, 1)) << "and again when they are put back";
        // By name, from a buffer that does not outlive the call.
        {
            std::vector<TCHAR> name(_T("TOOLBARSTRIP"), _T("TOOLBARSTRIP") + 13);
            ASSERT_TRUE(bar.LoadBitmap(name.data()));
            // Replaces the letters but leaves the terminator, and the buffer is freed at the end
            // of the block. A reload that still used the caller's pointer could not find the
            // resource by its name.
            std::fill(name.begin(), name.end() - 1, _T('X'));
        }
        ChangedButtonColours colours;
        ASSERT_TRUE(colours.m_bChanged);
        EXPECT_EQ(SysColour(COLOR_BTNFACE), PixelOf(bar.m_hbmImageWell, 1, 1)) << "reloaded by its name";
        // The bar's window goes before the destructor of colours runs, so the final change of
        // colours no longer reaches it.
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
    PumpMessages(10);
}
