// The MDI menu bar: a maximised child's system-menu icon first and its caption buttons last,
// shown only while the child is maximised, acting on the child.
#include "BarsTestApp.h"
#include "TestSupport.h"
#include "uilib/bars/CustomToolBarInfoEx.h"
#include "uilib/bars/MDIMenuBar.h"
#include "uilib/frames/docking/ControlBarInfo.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Docks an MDI menu bar in a real MDI frame and checks the two buttons it adds around the menu
// buttons. SetUp builds the frame and the bar and loads one menu. The tests create children with
// NewChild, change their window state and call UpdateCaptionButtons, so that the bar follows the
// child. OwnShown reads the outcome back from the styles of the two buttons. Mouse input is fed
// straight to the caption buttons' handlers, at coordinates taken from their laid-out position, so
// a layout has to come first.
class MDIMenuBarTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Never deleted here: an MFC frame deletes itself once its window is destroyed, so
        // TearDown only calls DestroyWindow.
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("MDI-Menüleiste"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(40, 40, 640, 480)));
        // Creates the frame's dock bars, so it has to come before DockControlBar, which needs one
        // to put the bar in.
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pBar = new SECMDIMenuBar;
        ASSERT_TRUE(
            m_pBar->CreateEx(0, m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F, _T("Menü")));
        // Hands the bar's lifetime to its window: it is deleted when the frame destroys it, and no
        // test may delete it.
        m_pBar->m_bAutoDelete = TRUE;
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar);
        ASSERT_TRUE(m_pBar->LoadMenus(1, IDM_TB_MENU));
    }
    void TearDown() override
    {
        m_pFrame->DestroyWindow();
        PumpMessages(10);
    }
    CMDIChildWnd* NewChild(DWORD dwStyle)
    {
        CMDIChildWnd* pChild = new CMDIChildWnd;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so don't
        // compile in a function that returns a pointer.
        EXPECT_TRUE(pChild->Create(NULL, _T("Kind"), WS_CHILD | WS_VISIBLE | dwStyle, CFrameWnd::rectDefault,
                                   m_pFrame));
        PumpMessages(20);
        return pChild;
    }
    BOOL OwnShown() const
    {
        // True only if neither button is hidden. A false result therefore means that at least one
        // is hidden, not necessarily both.
        return !m_pBar->GetCaptionButtons().HasStyle(TBBS_HIDDEN) &&
               !m_pBar->GetSysMenuButton().HasStyle(TBBS_HIDDEN);
    }

    CMDIFrameWnd* m_pFrame = nullptr;
    SECMDIMenuBar* m_pBar = nullptr;
};
} // namespace

TEST_F(MDIMenuBarTest, TheExtraButtonsStandFirstAndLastAndShowOnlyWhileTheChildIsMaximised)
{
    // The menu has three top-level items, which with the icon in front and the caption buttons
    // behind makes 1 + 3 + 1 = 5.
    ASSERT_EQ(5, m_pBar->GetBtnCount());
    EXPECT_EQ(&m_pBar->GetSysMenuButton(), m_pBar->GetButton(0));
    EXPECT_EQ(&m_pBar->GetCaptionButtons(), m_pBar->GetButton(4));
    // One below 0x80000001, where the ids of the menu buttons start, so the icon in front doesn't
    // shift their numbering.
    EXPECT_EQ(0x80000000u, m_pBar->GetButton(0)->m_nID);
    EXPECT_FALSE(OwnShown()) << "no child";

    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    // The result tells whether anything changed, not whether the buttons are shown: FALSE here,
    // TRUE after maximising, FALSE when called again, TRUE once the child is restored.
    EXPECT_FALSE(m_pBar->UpdateCaptionButtons(FALSE)) << "not maximised";
    EXPECT_FALSE(OwnShown());
    m_pFrame->MDIMaximize(pChild);
    EXPECT_TRUE(m_pBar->UpdateCaptionButtons(FALSE));
    EXPECT_TRUE(OwnShown());
    // The mask holds the child's own style bits for these three boxes; a child created without one
    // of them lacks that bit, as the next test shows.
    EXPECT_EQ((DWORD)(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              m_pBar->GetCaptionButtons().m_dwStyleMask);
    EXPECT_FALSE(m_pBar->UpdateCaptionButtons(FALSE)) << "nothing changed";
    m_pFrame->MDIRestore(pChild);
    EXPECT_TRUE(m_pBar->UpdateCaptionButtons(FALSE));
    EXPECT_FALSE(OwnShown());

    // Loading the menus again keeps exactly one of each, at their places.
    m_pFrame->MDIMaximize(pChild);
    // The second menu adds one item, so the count becomes 1 + 3 + 1 + 1 = 6 and the caption
    // buttons move from index 4 to 5.
    ASSERT_TRUE(m_pBar->LoadMenus(2, IDM_TB_MENU, IDM_BMP_MENU));
    ASSERT_EQ(6, m_pBar->GetBtnCount());
    EXPECT_EQ(&m_pBar->GetSysMenuButton(), m_pBar->GetButton(0));
    EXPECT_EQ(&m_pBar->GetCaptionButtons(), m_pBar->GetButton(5));
    // The test makes no UpdateCaptionButtons call after maximising again, so the reloaded bar must
    // show the buttons without one.
    EXPECT_TRUE(OwnShown());
}

TEST_F(MDIMenuBarTest, WithoutAMinimiseBoxOnlyTheClosePartActsAndItClosesTheChild)
{
    CMDIChildWnd* pChild = NewChild(WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // Kept apart from pChild because the child object deletes itself when its window closes; after
    // that only the handle may be used, and only to ask whether the window still exists.
    HWND hChild = pChild->m_hWnd;
    m_pFrame->MDIMaximize(pChild);
    ASSERT_TRUE(m_pBar->UpdateCaptionButtons(FALSE));
    // The position and part size read below are results of the layout, so it has to run after the
    // buttons have become visible.
    m_pFrame->RecalcLayout();
    PumpMessages(20);
    SECBtnCaption& caption = m_pBar->GetCaptionButtons();
    EXPECT_EQ((DWORD)(WS_SYSMENU | WS_MAXIMIZEBOX), caption.m_dwStyleMask);
    const int y = caption.m_y + caption.m_cyPart / 2;
    // The three parts lie side by side, m_cxPart wide, so their middles are at 1/2, 3/2 and 5/2 of
    // that width: for a width of 16 at offsets 8, 24 and 40, the last probed at 42. The restore
    // part gives partNone as well, although the child has a maximise box. The fourth point lies
    // left of the first part.
    struct
    {
        int x;
        int nPart;
    } const parts[] = {{caption.m_x + caption.m_cxPart / 2, SECBtnCaption::partNone},
                       {caption.m_x + caption.m_cxPart * 3 / 2, SECBtnCaption::partNone},
                       {caption.m_x + caption.m_cxPart * 5 / 2 + 2, SECBtnCaption::partClose},
                       {caption.m_x - 5, SECBtnCaption::partNone}};
    for (const auto& p : parts)
        EXPECT_EQ(p.nPart, caption.HitPart(p.x, y)) << p.x;

    // A press and release on the minimise part does nothing; on the close part it closes.
    caption.OnLButtonDown(CPoint(parts[0].x, y));
    caption.OnLButtonUp(CPoint(parts[0].x, y));
    PumpMessages(30);
    // ASSERT, since the close check below would prove nothing if the child had already gone.
    ASSERT_TRUE(::IsWindow(hChild));
    caption.OnLButtonDown(CPoint(parts[2].x, y));
    // The pressed part is remembered between button down and button up; the child is closed after
    // the release.
    EXPECT_EQ(SECBtnCaption::partClose, caption.m_nPressed);
    caption.OnLButtonUp(CPoint(parts[2].x, y));
    PumpUntil([&] { return !::IsWindow(hChild); }, 1000);
    EXPECT_FALSE(::IsWindow(hChild));
    // With the child gone the buttons turn from shown to hidden, which counts as a change.
    EXPECT_TRUE(m_pBar->UpdateCaptionButtons(FALSE));
    EXPECT_FALSE(OwnShown());
}

TEST_F(MDIMenuBarTest, MinimiseAndRestorePartsActOnTheMaximisedChild)
{
    struct
    {
        const char* what;
        int nPart;
        bool bIconic, bZoomed;
    } const cases[] = {
        {"minimise", SECBtnCaption::partMinimize, true, false},
        {"restore", SECBtnCaption::partRestore, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
        m_pFrame->MDIMaximize(pChild);
        m_pBar->UpdateCaptionButtons(FALSE);
        m_pFrame->RecalcLayout();
        PumpMessages(20);
        ASSERT_TRUE(::IsZoomed(pChild->m_hWnd));
        SECBtnCaption& caption = m_pBar->GetCaptionButtons();
        // The part value doubles as the column from the left: with a width of 16, part 1 is hit at
        // 16 + 8 = 24. This holds only while the values follow the order on screen starting at 0,
        // which the HitPart check below confirms before the click.
        const CPoint pt(caption.m_x + caption.m_cxPart * c.nPart + caption.m_cxPart / 2,
                        caption.m_y + caption.m_cyPart / 2);
        ASSERT_EQ(c.nPart, caption.HitPart(pt.x, pt.y));
        caption.OnLButtonDown(pt);
        caption.OnLButtonUp(pt);
        // Both actions end the maximised state, so this wait serves both cases; IsIconic then
        // tells minimised from restored.
        PumpUntil([&] { return !::IsZoomed(pChild->m_hWnd); }, 1000);
        EXPECT_EQ(c.bIconic, ::IsIconic(pChild->m_hWnd) != FALSE);
        EXPECT_EQ(c.bZoomed, ::IsZoomed(pChild->m_hWnd) != FALSE);
        // The next case starts with a fresh child and isn't affected by the one just minimised.
        pChild->DestroyWindow();
        PumpMessages(20);
    }
}

TEST_F(MDIMenuBarTest, TheOwnButtonsAreNeverSavedAndComeBackAfterARestore)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    m_pFrame->MDIMaximize(pChild);
    m_pBar->UpdateCaptionButtons(FALSE);
    ASSERT_TRUE(OwnShown());
    SECControlBarInfo info;
    m_pBar->GetBarInfoExtra(&info);
    // The bar stores its own kind of info behind a base pointer; the cast gives null for another
    // kind, and the ASSERT stops before it is used.
    SECCustomToolBarInfoEx* pEx = dynamic_cast<SECCustomToolBarInfoEx*>(info.m_pInfoEx);
    ASSERT_NE(nullptr, pEx);
    std::vector<UINT> saved;
    for (INT_PTR i = 0; i < pEx->m_btnInfo.GetSize(); ++i)
        saved.push_back(pEx->m_btnInfo.GetInfo(i)->m_nID);
    // Just the three menu buttons: the icon's 0x80000000 isn't in the list, nor is an entry for
    // the caption buttons.
    EXPECT_EQ((std::vector<UINT>{0x80000001, 0x80000002, 0x80000003}), saved);
    ASSERT_EQ(5, m_pBar->GetBtnCount()) << "both are back on the bar";
    EXPECT_EQ(&m_pBar->GetSysMenuButton(), m_pBar->GetButton(0));
    EXPECT_EQ(&m_pBar->GetCaptionButtons(), m_pBar->GetButton(4));

    // A list of two restored: the own buttons again at their places, still shown.
    pEx->m_btnInfo.RemoveAllInfo();
    // Reversed and with 0x80000002 left out, so that the bar can only pass by following the list.
    // Two entries plus the two own buttons give the count of 4.
    pEx->m_btnInfo.Add(new SECBtnInfo(0x80000003));
    pEx->m_btnInfo.Add(new SECBtnInfo(0x80000001));
    m_pBar->SetBarInfoExtra(&info, m_pFrame);
    ASSERT_EQ(4, m_pBar->GetBtnCount());
    EXPECT_EQ(&m_pBar->GetSysMenuButton(), m_pBar->GetButton(0));
    EXPECT_EQ(0x80000003u, m_pBar->GetItemID(1));
    EXPECT_EQ(0x80000001u, m_pBar->GetItemID(2));
    EXPECT_EQ(&m_pBar->GetCaptionButtons(), m_pBar->GetButton(3));
    EXPECT_TRUE(OwnShown());
}

TEST_F(MDIMenuBarTest, AButtonDroppedBeforeTheIconOrAfterTheCaptionButtonsLandsBetweenThem)
{
    CMDIChildWnd* pChild = NewChild(WS_OVERLAPPEDWINDOW);
    m_pFrame->MDIMaximize(pChild);
    m_pBar->UpdateCaptionButtons(FALSE);
    m_pFrame->RecalcLayout();
    PumpMessages(20);
    ASSERT_TRUE(OwnShown());
    // A rectangle wholly above the bar puts the button first, one wholly below it last.
    struct
    {
        const char* label;
        UINT nMoved;
        int nAbove;    // 1 above, -1 below
        // A positive value is an index; a negative one counts from the end, so -2 with five
        // buttons means index 3, just before the caption buttons.
        int nExpected; // where the moved button ends up
    } const cases[] = {
        {"dropped above", 0x80000002, 1, 1},
        {"dropped below", 0x80000001, -1, -2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Searched anew in each pass because the drop before has reordered the bar. By their last
        // digit the menu buttons go from 1 2 3 to 2 1 3, so the second pass finds 0x80000001 at
        // index 2 and moves it to index 3, giving 2 3 1.
        int nSource = -1;
        for (int i = 0; i < m_pBar->GetBtnCount(); i++)
            if (m_pBar->GetItemID(i) == c.nMoved)
                nSource = i;
        ASSERT_GE(nSource, 0);
        CRect rcBar;
        m_pBar->GetWindowRect(&rcBar);
        // In screen coordinates like rcBar, and 20 pixels clear of the bar, so the rectangle
        // doesn't overlap any button.
        const CRect rcDrop =
            c.nAbove > 0 ? CRect(rcBar.left + 4, rcBar.top - 40, rcBar.left + 30, rcBar.top - 20)
                         : CRect(rcBar.left + 4, rcBar.bottom + 20, rcBar.left + 30, rcBar.bottom + 40);
        EXPECT_TRUE(m_pBar->DropButton(rcDrop, m_pBar->GetButton(nSource), FALSE));
        const int nCount = m_pBar->GetBtnCount();
        EXPECT_EQ(&m_pBar->GetSysMenuButton(), m_pBar->GetButton(0)) << "the icon stays first";
        EXPECT_EQ(&m_pBar->GetCaptionButtons(), m_pBar->GetButton(nCount - 1))
            << "the caption buttons stay last";
        const int nAt = c.nExpected > 0 ? c.nExpected : nCount + c.nExpected;
        EXPECT_EQ(c.nMoved, m_pBar->GetItemID(nAt));
        EXPECT_EQ(nAt, m_pBar->GetSelectedButton()) << "the dropped button is the selected one";
        int nFound = 0;
        for (int i = 0; i < nCount; i++)
            nFound += m_pBar->GetItemID(i) == c.nMoved ? 1 : 0;
        EXPECT_EQ(1, nFound) << "moved, not copied";
    }
}
