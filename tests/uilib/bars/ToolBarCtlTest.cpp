// The common-control toolbar: separator widths by common-control version (no DllGetVersion,
// 4.71, Wine's own), the main toolbar's in-place hiding, and layout as the layer's CToolBar.
#include "BarsTestApp.h"
#include "TestSupport.h"
#include "uilib/bars/ToolBar.h"
#include <vector>

using namespace testing_support;

namespace
{
// A zero is a separator, so indexes 2 and 5 are separators and the other five entries are buttons.
// SeparatorWidth relies on index 2, the size test on the count of five; kCount has to match the
// array.
const UINT kIDs[] = {9201, 9202, 0, 9203, 9204, 0, 9205};
const int kCount = 7;

// Stands for a library in which the lookup finds no version function; the version is then expected
// to be 4.0, or 0x40000.
CToolBarLayout::PFNDLLGETVERSION PASCAL NoDllGetVersion()
{
    return NULL;
}

HRESULT CALLBACK Version471(DLLVERSIONINFO* pInfo)
{
    // Major goes into the high word and minor into the low one: 4 and 71 (0x47) are expected back
    // as 0x40047.
    pInfo->dwMajorVersion = 4;
    pInfo->dwMinorVersion = 71;
    return S_OK;
}

CToolBarLayout::PFNDLLGETVERSION PASCAL FindVersion471()
{
    return &Version471;
}

// Puts the default lookup back whatever the test did.
struct VersionSource
{
    explicit VersionSource(CToolBarLayout::PFNFINDDLLGETVERSION pfn)
    {
        CToolBarLayout::SetDllGetVersionSource(pfn);
    }
    ~VersionSource()
    {
        // NULL selects the default lookup again. A failed ASSERT returns from the test body, and
        // this destructor still runs then, so a replaced lookup does not reach the next test.
        CToolBarLayout::SetDllGetVersionSource(NULL);
    }
};

// Declare it before the bars of a test: locals are destroyed in reverse order, so the bars go
// while their parent window still exists.
class ToolBarCtlFrame
{
  public:
    ToolBarCtlFrame()
    {
        // Allocated with new and not deleted here, because a CFrameWnd deletes itself once its
        // window is destroyed.
        m_pFrame = new CFrameWnd;
        m_pFrame->Create(NULL, _T("Steuerelement"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         CRect(60, 60, 660, 460));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    }
    ~ToolBarCtlFrame()
    {
        m_pFrame->DestroyWindow();
        PumpMessages(10);
    }
    CFrameWnd* m_pFrame;
};

int SeparatorWidth(SECToolBar& bar)
{
    UINT nID, nStyle;
    int iImage;
    // For a separator GetButtonInfo hands out the width in the image parameter, hence the check of
    // the style before iImage is returned as a width.
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_TRUE(nStyle & TBBS_SEPARATOR);
    return iImage;
}

// How far the control's client area lies inside the window: left, top, right, bottom.
std::vector<int> Insets(SECToolBar& bar)
{
    CRect rcWindow, rcClient;
    bar.GetWindowRect(&rcWindow);
    bar.GetClientRect(&rcClient);
    // GetWindowRect gives screen coordinates and GetClientRect client ones, so the client
    // rectangle is converted before the two are subtracted.
    bar.ClientToScreen(&rcClient);
    return {rcClient.left - rcWindow.left, rcClient.top - rcWindow.top, rcWindow.right - rcClient.right,
            rcWindow.bottom - rcClient.bottom};
}
} // namespace

TEST(SECToolBar, SeparatorWidthsAndTheTopBorderFollowTheCommonControlVersion)
{
    struct Case
    {
        const char* name;
        CToolBarLayout::PFNFINDDLLGETVERSION pfn;
        DWORD dwVersion; // 0: Wine's own, whatever it says
        int cxSep, cxSepFlat;
    } const cases[] = {
        {"no DllGetVersion", &NoDllGetVersion, 0x40000, 8, 6},
        {"4.71", &FindVersion471, 0x40047, 6, 6},
        {"Wine's own", NULL, 0, 8, 6},
    };
    // Starting both at -1 makes the last comparison fail if neither case measured anything: -1 - 2
    // is not -1.
    int nTopOld = -1, nTop471 = -1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Installed before the bars are created, and declared before them and the frame, so the
        // chosen version stays in force until they are destroyed at the end of the pass.
        VersionSource source(c.pfn);
        if (c.dwVersion != 0)
            EXPECT_EQ(c.dwVersion, CToolBarLayout::ComCtlVersion());
        else
            EXPECT_GT(CToolBarLayout::ComCtlVersion(), 0x40047u) << "Wine reports 5.81";
        ToolBarCtlFrame frame;
        SECToolBar plain, flat;
        ASSERT_TRUE(
            plain.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE820));
        ASSERT_TRUE(flat.CreateEx(frame.m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                  CRect(0, 0, 0, 0), 0xE821));
        plain.SetButtons(kIDs, kCount);
        flat.SetButtons(kIDs, kCount);
        EXPECT_EQ(c.cxSep, SeparatorWidth(plain));
        EXPECT_EQ(c.cxSepFlat, SeparatorWidth(flat));
        frame.m_pFrame->RecalcLayout();
        if (c.dwVersion == 0x40000)
            nTopOld = Insets(plain)[1];
        // The tops are kept from two separate passes and compared after the loop; Wine's own
        // version takes part in the separator checks alone.
        if (c.dwVersion == 0x40047)
            nTop471 = Insets(plain)[1];
    }
    EXPECT_EQ(nTop471 - 2, nTopOld) << "older controls draw two pixels of border themselves";
}

// The client area lies inside the bar's borders (1, 2, 3, 4 from the left), the border lines of
// the bordered sides (2 pixels, a flat bar's 1) and the gripper, turned with a vertical bar; border
// bits given and taken back move the client area at once.
TEST(SECToolBar, ClientAreaLiesInsideBordersAndGripper)
{
    const DWORD kAny = CBRS_BORDER_ANY, kLeftBottom = CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM,
                kLeftTop = CBRS_BORDER_LEFT | CBRS_BORDER_TOP, kFlatGripper = BAR_EX_FLAT | BAR_EX_GRIPPER;
    // With all lines on, a horizontal bar has 1+2, 2+2, 3+2, 4+2. A vertical one turns the borders
    // to 2, 1, 4, 3 and gets 4, 3, 6, 5. CBRS_GRIPPER adds 7 to the leading side, already included
    // here. A flat gripper replaces the line on its side: the flat vertical case expects a top of
    // 1, not 2, before the gripper's height.
    struct Case
    {
        const char* name;
        DWORD dwAlign, dwGripper, dwExStyle, dwBorderBits;
        int left, top, right, bottom; // a flat gripper's size comes on top of the leading side's
    } const cases[] = {
        // clang-format off
        {"horizontal",                        CBRS_ALIGN_TOP,  0,            0,            0,               1, 2,  3, 4},
        {"horizontal, bordered",              CBRS_ALIGN_TOP,  0,            0,            kAny,            3, 4,  5, 6},
        {"horizontal, left and bottom lines", CBRS_ALIGN_TOP,  0,            0,            kLeftBottom,     3, 2,  3, 6},
        {"vertical, bordered",                CBRS_ALIGN_LEFT, 0,            0,            kAny,            4, 3,  6, 5},
        {"horizontal, gripper",               CBRS_ALIGN_TOP,  CBRS_GRIPPER, 0,            0,               8, 2,  3, 4},
        {"vertical, gripper, top line",       CBRS_ALIGN_LEFT, CBRS_GRIPPER, 0,            CBRS_BORDER_TOP, 2, 10, 4, 3},
        {"flat, bordered",                    CBRS_ALIGN_TOP,  0,            BAR_EX_FLAT,  kAny,            2, 3,  4, 5},
        {"flat, gripper",                     CBRS_ALIGN_TOP,  0,            kFlatGripper, kLeftTop,        1, 3,  3, 4},
        {"flat, vertical, gripper",           CBRS_ALIGN_LEFT, 0,            kFlatGripper, kAny,            3, 1,  5, 4},
        // clang-format on
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ToolBarCtlFrame frame;
        SECToolBar bar;
        // The rectangle holds the four border widths, not a position.
        ASSERT_TRUE(bar.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | c.dwAlign | c.dwGripper,
                                 CRect(1, 2, 3, 4), 0xE820));
        bar.SetButtons(kIDs, kCount);
        bar.SetExBarStyle(c.dwExStyle | BAR_EX_FIXED_FLOAT_SIZE, FALSE);
        frame.m_pFrame->RecalcLayout();
        // Nothing moves or changes size; SWP_FRAMECHANGED has the client area calculated anew, so
        // the insets measured next reflect the extended style.
        bar.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        const std::vector<int> without = Insets(bar);
        // No layout call follows, here or when the bits are cleared: SetBarStyle itself has to
        // move the client area.
        bar.SetBarStyle(bar.GetBarStyle() | c.dwBorderBits);
        std::vector<int> expected = {c.left, c.top, c.right, c.bottom};
        // The extra size depends on the bar's font-free gripper data, so it is asked from the bar:
        // its width goes to the left of a horizontal bar, its height to the top of a vertical one.
        if ((c.dwExStyle & BAR_EX_GRIPPER) && (c.dwAlign & CBRS_ORIENT_HORZ))
            expected[0] += bar.GetGripperInfo().GetWidth();
        else if (c.dwExStyle & BAR_EX_GRIPPER)
            expected[1] += bar.GetGripperInfo().GetHeight();
        EXPECT_EQ(expected, Insets(bar));
        bar.SetBarStyle(bar.GetBarStyle() & ~c.dwBorderBits);
        EXPECT_EQ(without, Insets(bar)) << "the border bits taken back";
    }
}

TEST(SECToolBar, OnlyTheMainToolBarHidesInPlace)
{
    ToolBarCtlFrame frame;
    SECToolBar main, other;
    // The two bars differ in nothing but their id, so the id alone must decide about
    // CBRS_HIDE_INPLACE.
    ASSERT_TRUE(main.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                              AFX_IDW_TOOLBAR));
    ASSERT_TRUE(
        other.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE820));
    EXPECT_EQ(59392, AFX_IDW_TOOLBAR);
    EXPECT_TRUE(main.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_FALSE(other.GetBarStyle() & CBRS_HIDE_INPLACE);
    EXPECT_TRUE(main.GetExBarStyle() & BAR_EX_FIXED_FLOAT_SIZE);
}

TEST(SECToolBar, ButtonsTakeImagesInOrderAndSeparatorsNone)
{
    ToolBarCtlFrame frame;
    SECToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE820));
    ASSERT_TRUE(bar.SetButtons(kIDs, kCount));
    ASSERT_EQ(kCount, bar.GetCount());
    std::vector<int> images;
    for (int i = 0; i < kCount; i++)
    {
        UINT nID, nStyle;
        int iImage;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(kIDs[i], nID);
        // A separator's iImage is no image index, so -1 takes its place in the list.
        images.push_back((nStyle & TBBS_SEPARATOR) ? -1 : iImage);
    }
    EXPECT_EQ((std::vector<int>{0, 1, -1, 2, 3, -1, 4}), images);
    // Separators count as positions: 9203 is the third button but has index 3, after the separator
    // at 2.
    EXPECT_EQ(3, bar.CommandToIndex(9203));
}

// Both bars get the same style, buttons and requests, and the CToolBar's answers serve as the
// expected values, so no pixel sizes are fixed here.
TEST(SECToolBar, LaysOutAsTheLayersToolBar)
{
    ToolBarCtlFrame frame;
    CToolBar layer;
    SECToolBar bar;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC;
    ASSERT_TRUE(layer.CreateEx(frame.m_pFrame, 0, dwStyle, CRect(0, 0, 0, 0), 0xE821));
    ASSERT_TRUE(bar.CreateEx(frame.m_pFrame, 0, dwStyle, CRect(0, 0, 0, 0), 0xE820));
    layer.SetButtons(kIDs, kCount);
    bar.SetButtons(kIDs, kCount);
    // A length of -1 asks for no particular length. LM_LENGTHY makes the length a height instead
    // of a width, so 80 is a height and 60 a width.
    struct
    {
        const char* name;
        int nLength;
        DWORD dwMode;
    } const modes[] = {
        {"docked", -1, LM_HORZ | LM_HORZDOCK},
        {"docked vertically", -1, LM_VERTDOCK},
        {"floating, narrow", 60, LM_HORZ | LM_COMMIT},
        {"floating, by height", 80, LM_HORZ | LM_LENGTHY | LM_COMMIT},
    };
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.name);
        const CSize sizeLayer = layer.CalcDynamicLayout(m.nLength, m.dwMode);
        EXPECT_EQ(sizeLayer, bar.CalcDynamicLayout(m.nLength, m.dwMode));
        // Keeps two equally empty layouts from passing as a match.
        EXPECT_GT(sizeLayer.cx, 0);
        // Wrap states are compared after committing modes, since LM_COMMIT is what makes a layout
        // keep its wrapping.
        if (!(m.dwMode & LM_COMMIT))
            continue;
        for (int i = 0; i < kCount; i++)
            EXPECT_EQ(layer.GetButtonStyle(i), bar.GetButtonStyle(i)) << "wrap states of button " << i;
    }
    EXPECT_EQ(layer.CalcFixedLayout(FALSE, TRUE), bar.CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(layer.CalcFixedLayout(FALSE, FALSE), bar.CalcFixedLayout(FALSE, FALSE));
}

TEST(SECToolBar, NewerControlsTakeSizesWhileFlatAndKeepTheirStyle)
{
    VersionSource source(&FindVersion471);
    ToolBarCtlFrame frame;
    SECToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame.m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE820));
    bar.SetButtons(kIDs, kCount);
    // Measured before SetSizes, as the checks at the end compare differences and not absolute
    // sizes.
    const CSize before = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetSizes(CSize(30, 28), CSize(22, 20));
    EXPECT_EQ(CSize(30, 28), bar.m_sizeButton);
    EXPECT_EQ(CSize(22, 20), bar.m_sizeImage);
    // The bar was created without either style, so neither may be left on it after the sizes are
    // set.
    EXPECT_FALSE(bar.GetStyle() & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT))
        << "restored after the default handling";
    // Five buttons 7 wider each, the rows 6 taller.
    const CSize after = bar.CalcFixedLayout(FALSE, TRUE);
    // The two separators keep their width, so the row grows by 5 * 7 = 35 for seven entries.
    EXPECT_EQ(before.cx + 5 * 7, after.cx);
    EXPECT_EQ(before.cy + 6, after.cy);
}
