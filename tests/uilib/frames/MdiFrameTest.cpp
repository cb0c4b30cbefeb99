// The library's MDI frame: the dock position cycle, bars floated as MDI children in a cascade,
// closing and showing such a bar, the bar context-menu hook, the menus answered by
// "WM_SECGETMENU", and the gradient caption.
#include "SecMdiFixture.h"
#include "FramesIds.h"
#include "uilib/bars/ControlBar.h"
#include "uilib/frames/docking/DockContext.h"
#include "uilib/frames/docking/FrameDocking.h"
#include "uilib/frames/mdi/ControlBarMDIChildWnd.h"
#include <algorithm>
#include <vector>

using namespace testing_support;

namespace
{
// Builds a bar on the heap and leaves its lifetime to its window: with `m_bAutoDelete` set, the
// object deletes itself once the window is destroyed, so no test here deletes the pointer.
// `EnableDocking` comes after `Create` and allows all four sides, so a test can dock the bar left
// or top without further setup.
SECControlBar* MakeBar(CFrameWnd* pFrame, UINT nID)
{
    SECControlBar* pBar = new SECControlBar;
    pBar->m_szDefault = CSize(120, 60);
    pBar->Create(pFrame, _T("Leiste"), WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, nID);
    pBar->m_bAutoDelete = TRUE;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}

// Where an MDI child lies in its client.
CPoint ChildOrigin(CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    // `GetWindowRect` gives screen coordinates, and the parent of an MDI child is the MDI client,
    // so the conversion yields the same coordinates the cascade is expressed in, wherever the
    // frame stands on the desktop.
    pChild->GetParent()->ScreenToClient(&rect);
    return rect.TopLeft();
}
} // namespace

// Calls the cycle 19 times and compares every answer, then replaces the cycle's entries to reach
// the fallback. The position in the cycle is kept by the frame between calls, so the order of the
// table is part of the test.
TEST(MdiFrame, GetNextDockPositionWalksTheCycle)
{
    CSecMdiFixture fixture;
    const UINT B = AFX_IDW_DOCKBAR_BOTTOM, L = AFX_IDW_DOCKBAR_LEFT, R = AFX_IDW_DOCKBAR_RIGHT;
    // Dock bar, then row, column and flags of the position; a new row after each separator.
    const struct
    {
        UINT nID;
        int nRow, nColumn, nFlags;
    } expected[] = {
        // clang-format off
        {B, 0, 1, 6}, {L, 1, 1, 7}, {R, 0, 1, 6}, {B, 0, 1, 2}, {L, 0, 1, 3}, {R, 0, 1, 2}, {B, 0, 1, 2},
        {L, 1, 1, 7}, {R, 0, 1, 6}, {B, 0, 1, 6}, {L, 0, 1, 3}, {R, 0, 1, 2}, {B, 0, 1, 2}, {L, 1, 1, 7},
        {R, 0, 1, 6}, {B, 0, 1, 2}, {L, 0, 1, 3}, {R, 0, 1, 2},
        {B, 0, 1, 6}, // round again from the start
        // clang-format on
    };
    // The array has 26 entries but one round yields 18 positions: the separators among the entries
    // are passed over and only affect the row of what follows.
    EXPECT_EQ(26, fixture.m_pFrame->GetDockCycle().GetSize());
    for (size_t i = 0; i < _countof(expected); ++i)
    {
        UINT nID = 0;
        // The outputs start with values that no expected position contains, so a field the call
        // leaves unwritten shows up as a mismatch instead of passing by chance.
        SECDockBarPosition pos = {-1, -1, -1};
        SECDockSizeRecord size = {0.0f, 0, 0};
        fixture.m_pFrame->GetNextDockPosition(&nID, &pos, &size);
        EXPECT_EQ(expected[i].nID, nID) << i;
        EXPECT_EQ(expected[i].nRow, pos.nRow) << i;
        EXPECT_EQ(expected[i].nColumn, pos.nColumn) << i;
        EXPECT_EQ(expected[i].nFlags, pos.nFlags) << i;
        EXPECT_EQ(1.0f, size.fPctWidth);
        EXPECT_EQ(150, size.nLength);
    }
    // A cycle without any dock bar gives the bottom in a new row.
    fixture.m_pFrame->m_arrDockCycle.RemoveAll();
    // Two separators keep the array from being empty while offering no dock bar to return. The
    // search must therefore come to an end by itself and not run round the cycle for ever.
    fixture.m_pFrame->m_arrDockCycle.Add(0);
    fixture.m_pFrame->m_arrDockCycle.Add(0);
    UINT nID = 0;
    SECDockBarPosition pos = {-1, -1, -1};
    // The size record is optional: with NULL the frame still fills in the dock bar and the
    // position.
    fixture.m_pFrame->GetNextDockPosition(&nID, &pos, NULL);
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, nID);
    EXPECT_EQ(0, pos.nRow);
    EXPECT_EQ(0, pos.nColumn);
    EXPECT_EQ(4, pos.nFlags);
}

// Floats eleven bars one after another without naming a place and checks where each lands. The
// client is first brought to a fixed size, because the point at which the cascade starts again
// depends on that size.
TEST(MdiFrame, ElevenBarsFloatedAsMDIChildrenFollowTheCascade)
{
    CSecMdiFixture fixture;
    // An MDI client of 200 x 230: x starts again after 170, y after 200.
    CRect rectClient;
    ::GetClientRect(fixture.m_pFrame->m_hWndMDIClient, &rectClient);
    CRect rectFrame;
    fixture.m_pFrame->GetWindowRect(&rectFrame);
    // What the frame needs around its client is the difference of the two sizes, and adding it to
    // 200 x 230 gives the outer size to set. A frame 500 wide with a client 480 wide becomes 500 -
    // 480 + 200 = 220 wide. `SWP_NOMOVE` makes the two zeros meaningless.
    fixture.m_pFrame->SetWindowPos(NULL, 0, 0, rectFrame.Width() - rectClient.Width() + 200,
                                   rectFrame.Height() - rectClient.Height() + 230, SWP_NOMOVE | SWP_NOZORDER);
    fixture.Layout();
    ::GetClientRect(fixture.m_pFrame->m_hWndMDIClient, &rectClient);
    // Fatal on purpose: with any other client size the table below does not apply, and all eleven
    // comparisons would only repeat the same failure.
    ASSERT_EQ(CSize(200, 230), rectClient.Size());
    // Each child lies 20 right of and 23 below the one before. The eighth is at 170, 191; the next
    // would be at 190, 214, beyond both limits, so the ninth starts again at 30, 30 and the
    // eleventh reaches 70, 76.
    const CPoint expected[] = {{30, 30},   {50, 53},   {70, 76}, {90, 99}, {110, 122}, {130, 145},
                               {150, 168}, {170, 191}, {30, 30}, {50, 53}, {70, 76}};
    for (size_t i = 0; i < _countof(expected); ++i)
    {
        // Every bar gets an ID of its own, 0x400 to 0x40A, so that the frame can tell them apart.
        SECControlBar* pBar = MakeBar(fixture.m_pFrame, 0x400 + (UINT)i);
        // The point -1, -1 names no place, which leaves the choice to the cascade. The children
        // stay open through the loop, since the test is about many floating bars at once.
        fixture.m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
        ASSERT_TRUE(pBar->IsFloatingAsMDIChild()) << i;
        // A floating bar's parent frame is the MDI child wrapped around it, not the main frame, so
        // this is the window whose position counts.
        CFrameWnd* pChild = pBar->GetParentFrame();
        ASSERT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(SECControlBarMDIChildWnd))) << i;
        EXPECT_EQ(expected[i], ChildOrigin(pChild)) << i;
    }
}

// Takes one bar through docked, floating, closed, shown and docked again. Each step starts from
// the state the previous one left, which is why the preconditions are fatal assertions and the
// results mostly are not.
TEST(MdiFrame, ClosingABarsMDIChildHidesTheBarAndShowingOrTogglingBringsItBack)
{
    CSecMdiFixture fixture;
    SECControlBar* pBar = MakeBar(fixture.m_pFrame, 0x500);
    fixture.m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    fixture.Layout();
    // Remembered by pointer, so that the end of the test can check for the very same dock bar and
    // not just for some docked state.
    CDockBar* pLeft = SECFrameDocking::GetDockBar(fixture.m_pFrame, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(pLeft, pBar->m_pDockBar);
    // The member has the type of the MFC base class. The cast proves that enabling docking gave
    // the bar the library's own context, the one that has `ToggleMDIChildFloating`.
    SECDockContext* pContext = dynamic_cast<SECDockContext*>(pBar->m_pDockContext);
    ASSERT_NE(nullptr, pContext);
    pContext->ToggleMDIChildFloating(); // through the frame, as item 43042 does
    fixture.Layout();
    ASSERT_TRUE(pBar->IsFloatingAsMDIChild());
    CFrameWnd* pChild = pBar->GetParentFrame();
    CRect rectChild;
    pChild->GetWindowRect(&rectChild);
    // The last floating place is kept in screen coordinates.
    EXPECT_EQ(rectChild.TopLeft(), pContext->m_ptMRUFloatPos);

    // Closing must only hide: the MDI child's window stays alive with the bar inside. If it were
    // destroyed, the auto-deleting bar would go with it, and `pBar` and `pChild` could not be used
    // below.
    pChild->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_TRUE(::IsWindow(pChild->m_hWnd));
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pChild->IsWindowVisible());
    // Showing the bar has to bring back its wrapper as well, since a bar in a hidden MDI child
    // stays invisible. The last argument asks for this at once instead of at idle time.
    fixture.m_pFrame->ShowControlBar(pBar, TRUE, FALSE);
    PumpMessages(30);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(pChild->IsWindowVisible());

    // The same call that floated the bar now docks it, as the bar's present state decides the
    // direction.
    pContext->ToggleMDIChildFloating();
    fixture.Layout();
    EXPECT_FALSE(pBar->IsFloatingAsMDIChild());
    EXPECT_EQ(pLeft, pBar->m_pDockBar); // back at its old place
}

// Sends the hook message directly with a menu of the test's own, so no popup has to open. Three
// cases follow: a docked bar, a pointer that is no bar, and the same bar floating as an MDI child.
TEST(MdiFrame, TheBarContextMenuHookOffersFloatingAsMDIChild)
{
    CSecMdiFixture fixture;
    SECControlBar* pBar = MakeBar(fixture.m_pFrame, 0x510);
    fixture.m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    pBar->m_dwExStyle |= 0x20;
    CMenu menu;
    menu.CreatePopupMenu();
    // Stands for the hide item that the bar's menu already holds when the frame is asked to extend
    // it.
    menu.AppendMenu(MF_STRING, 43040, _T("Ausblenden "));
    fixture.m_pFrame->SendMessage(WM_SEC_BARCONTEXTMENU, (WPARAM)pBar, (LPARAM)&menu);
    // One item was there before, so the hook appended two, and the float item is the last, at
    // position 2. The check is fatal because the lines below look items up by that position.
    ASSERT_EQ(3, menu.GetMenuItemCount());
    EXPECT_EQ((UINT)ID_SEC_FLOAT_AS_MDICHILD, menu.GetMenuItemID(2));
    // For a missing item `GetMenuState` returns all bits set, so this line fails on a missing item
    // as well as on a checked one.
    EXPECT_EQ(0u, menu.GetMenuState(ID_SEC_FLOAT_AS_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
    CString strText;
    menu.GetMenuString(2, strText, MF_BYPOSITION);
    EXPECT_EQ(CString("Im Hauptfenster floaten lassen"), strText);
    // A pointer that is no bar of this frame is not touched.
    CMenu other;
    other.CreatePopupMenu();
    // The address is not null, so a plain null test would let it through; the frame has to find
    // the pointer among its own bars before adding items.
    int nDummy = 0;
    fixture.m_pFrame->SendMessage(WM_SEC_BARCONTEXTMENU, (WPARAM)&nDummy, (LPARAM)&other);
    EXPECT_EQ(0, other.GetMenuItemCount());
    // Floating as an MDI child: the hide item is greyed, the float item checked.
    fixture.m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
    // A fresh menu, so that the items added in the first round do not mix with those of the
    // second.
    CMenu menu2;
    menu2.CreatePopupMenu();
    menu2.AppendMenu(MF_STRING, 43040, _T("Ausblenden "));
    fixture.m_pFrame->SendMessage(WM_SEC_BARCONTEXTMENU, (WPARAM)pBar, (LPARAM)&menu2);
    EXPECT_NE(0u, menu2.GetMenuState(43040, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, menu2.GetMenuState(ID_SEC_FLOAT_AS_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
}

TEST(MdiFrame, SecGetMenuAnswersThePopupOfTheTemplatesMenu)
{
    CSecMdiFixture fixture;
    // A registered message has the same number for everyone who registers the same string, so the
    // test needs no constant from the frame.
    const UINT nMsg = ::RegisterWindowMessage(_T("WM_SECGETMENU"));
    HMENU hShared = SecTestTemplate()->m_hMenuShared;
    ASSERT_NE(nullptr, hShared);
    // wParam carries the menu's resource ID and lParam the zero-based popup, so this asks for the
    // second popup. The handle must be the template's own submenu, not a copy. The next two
    // requests, an index past the popups and an unknown ID, must both give 0.
    EXPECT_EQ((LRESULT)::GetSubMenu(hShared, 1), fixture.m_pFrame->SendMessage(nMsg, IDR_SECDOC_TYPE, 1));
    EXPECT_EQ(0, fixture.m_pFrame->SendMessage(nMsg, IDR_SECDOC_TYPE, 7));
    EXPECT_EQ(0, fixture.m_pFrame->SendMessage(nMsg, 4711, 0));
}

TEST(MdiFrame, TheCustomCaptionRunsFromTheCaptionColourToTheGradientColour)
{
    CSecMdiFixture fixture;
    // Two clearly different end colours for the test's duration, each channel rising (a falling
    // channel is drawn at its end value).
    const INT nIndex[] = {COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION};
    // Read before the colours are changed, as these are the values put back at the end.
    const COLORREF clrOld[] = {::GetSysColor(COLOR_ACTIVECAPTION),
                               ::GetSysColor(COLOR_GRADIENTACTIVECAPTION)};
    const COLORREF clrNew[] = {RGB(0, 0, 100), RGB(40, 220, 200)};
    ::SetSysColors(2, nIndex, clrNew);
    // System colours belong to the whole desktop. A destructor restores them on every way out,
    // including a failed ASSERT, which returns from the middle of the test. It keeps only
    // pointers, so both arrays must be declared before it and thus outlive it.
    struct Restore
    {
        const INT* pIndex;
        const COLORREF* pColors;
        ~Restore()
        {
            ::SetSysColors(2, pIndex, pColors);
        }
    } restore{nIndex, clrOld};
    const COLORREF clrFrom = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF clrTo = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    // The expectations rest on the new colours being in force, so the test stops here if the
    // system did not take them over.
    ASSERT_EQ(clrNew[0], clrFrom);
    ASSERT_EQ(clrNew[1], clrTo);
    fixture.m_pFrame->SetForegroundWindow();
    fixture.m_pFrame->EnableCustomCaption(TRUE, TRUE);
    PumpMessages(100);
    fixture.m_pFrame->SetWindowText(_T("")); // no title over the gradient
    // Set by hand, so that the active colours are drawn even if the system refuses to bring the
    // window to the foreground.
    fixture.m_pFrame->m_bCaptionActive = TRUE;
    fixture.m_pFrame->DrawCaption();
    CRect rectWindow;
    fixture.m_pFrame->GetWindowRect(&rectWindow);
    // A window DC has its origin at the window's outer corner and covers the caption, which a
    // client DC would not reach.
    CWindowDC dc(fixture.m_pFrame);
    const int y = ::GetSystemMetrics(SM_CYFRAME) + 2;
    // Past the icon on the left, before the caption buttons on the right.
    const COLORREF clrLeft =
        dc.GetPixel(::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXSIZE) + 2, y);
    // Leaves four button widths free at the right. With a window 800 wide and buttons 36 wide the
    // sample is at 800 - 144 - 2 = 654.
    const COLORREF clrRight = dc.GetPixel(rectWindow.Width() - 4 * ::GetSystemMetrics(SM_CXSIZE) - 2, y);
    // The samples lie a little inside the ends, so an exact match is not to be expected. Green
    // climbs by 220 over the caption: a sample 5 percent in is already 11 off and still passes,
    // one at 10 percent is 22 off and fails.
    auto similar = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) <= 12 && abs(GetGValue(a) - GetGValue(b)) <= 12 &&
               abs(GetBValue(a) - GetBValue(b)) <= 12;
    };
    EXPECT_TRUE(similar(clrFrom, clrLeft)) << std::hex << clrLeft;
    EXPECT_TRUE(similar(clrTo, clrRight)) << std::hex << clrRight;
    // A frame too narrow for any caption paints without failing and keeps its custom caption.
    fixture.m_pFrame->SetWindowPos(NULL, 0, 0, 8, 200, SWP_NOMOVE | SWP_NOZORDER);
    fixture.m_pFrame->DrawCaption();
    EXPECT_TRUE(fixture.m_pFrame->IsCustomCaptionEnabled());
}

namespace
{
BOOL IsFrameFilterOn(SECMDIFrameWnd* pFrame, UINT nID)
{
    // A null result counts as off, so a check for on fails for a missing filter as well as for a
    // disabled one.
    SECMsgFilter* pFilter = pFrame->GetMsgFilter()->FindOrCreateFilter(nID, NULL, -1);
    return pFilter != NULL && pFilter->IsEnabled();
}

// The application's templates for a test: a document manager of its own, holding only the
// given template, and the application's own one back at the end.
struct CTemplatesOfTheTest
{
    CDocManager* pSaved;
    // The old manager is saved in the initialiser, before the body overwrites the application's
    // pointer.
    explicit CTemplatesOfTheTest(CDocTemplate* pTemplate) : pSaved(AfxGetApp()->m_pDocManager)
    {
        AfxGetApp()->m_pDocManager = new CDocManager;
        // From here the manager owns the template: an auto-deleting one is deleted along with the
        // manager, so the caller must not delete it or use it after this object is gone.
        AfxGetApp()->m_pDocManager->AddDocTemplate(pTemplate);
    }
    ~CTemplatesOfTheTest()
    {
        delete AfxGetApp()->m_pDocManager;
        AfxGetApp()->m_pDocManager = pSaved;
    }
};
} // namespace

// Creates the same frame twice, once with a plain MFC template and once with the library's, and
// compares which filters are enabled. Only the system command filter may differ between the two.
TEST(MdiFrame, TheExtendedSystemCommandsAreOnOnlyInAnApplicationWithALibraryTemplate)
{
    const struct
    {
        bool bLibraryTemplate;
        BOOL bSysCommandEx;
    } cases[] = {{false, FALSE}, {true, TRUE}};
    for (const auto& c : cases)
    {
        CDocTemplate* pTemplate = c.bLibraryTemplate
                                      ? new SECMultiDocTemplate(IDR_SECDOC_TYPE, RUNTIME_CLASS(CSecTestDoc),
                                                                NULL, RUNTIME_CLASS(CSecTestView))
                                      : new CMultiDocTemplate(IDR_SECDOC_TYPE, RUNTIME_CLASS(CSecTestDoc),
                                                              NULL, RUNTIME_CLASS(CSecTestView));
        CTemplatesOfTheTest templates(pTemplate);
        // Created after the templates are in place, because the frame has to find them when it
        // sets up its filters.
        CSecTestMainFrame* pFrame = new CSecTestMainFrame;
        ASSERT_TRUE(
            pFrame->Create(NULL, _T("MDI"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 560, 460)));
        EXPECT_EQ(c.bSysCommandEx, IsFrameFilterOn(pFrame, SECMDIFrameWnd::filterSysCommandEx))
            << "library template " << c.bLibraryTemplate;
        for (UINT nID : {SECMDIFrameWnd::filterButtonList, SECMDIFrameWnd::filterMaxChildButton,
                         SECMDIFrameWnd::filterMaxChildRDblClk})
            EXPECT_TRUE(IsFrameFilterOn(pFrame, nID))
                << "filter " << nID << ", library template " << c.bLibraryTemplate;
        // Destroyed inside the loop while the test's templates are still installed; they are
        // replaced by the application's own only when the iteration ends.
        pFrame->DestroyWindow();
        PumpMessages(20);
    }
}

namespace
{
// The pixels of a caption that show its text colour, row by row: what the user reads there.
std::vector<bool> TextMask(HDC hDC, const CRect& rect, COLORREF clrText)
{
    HDC hMem = ::CreateCompatibleDC(hDC);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rect.Width();
    // A negative height makes the bitmap top-down, so entry y * width + x is the pixel in row y
    // counted from the top. At 32 bits a pixel the rows have no padding, and the whole bitmap
    // reads as one array.
    bmi.bmiHeader.biHeight = -rect.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(hMem, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, rect.Width(), rect.Height(), hDC, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    // A COLORREF keeps red in its lowest byte, the bitmap keeps blue there, so the colour is
    // turned round before comparing: RGB(255, 128, 0) is 0x0080FF as a COLORREF and 0xFF8000 in
    // the bitmap.
    const DWORD dwText = (GetRValue(clrText) << 16) | (GetGValue(clrText) << 8) | GetBValue(clrText);
    std::vector<bool> mask(rect.Width() * rect.Height());
    // GDI may hold drawing back in a batch, so the bits may only be read directly after the flush
    // above.
    const DWORD* pPixels = (const DWORD*)pBits;
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = (pPixels[i] & 0xFFFFFF) == dwText;
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    return mask;
}

// Makes a mask readable in a failure message. A mask of six entries with `cx` 3 becomes two lines
// of three characters, each ended by a line break.
CString MaskRows(const std::vector<bool>& mask, int cx)
{
    CString str;
    for (size_t i = 0; i < mask.size(); ++i)
    {
        str += mask[i] ? _T('#') : _T('.');
        if ((int)(i % cx) == cx - 1)
            str += _T('\n');
    }
    return str;
}
} // namespace

// Draws each title a second time with the expected fonts and positions and compares the two masks
// of text-coloured pixels. The gradient drops out of the comparison, as only pixels of exactly the
// text colour count.
TEST(MdiFrame, TheCaptionShowsTheTitleUpToTheDashInItalicsAndTheRestPlainBehindIt)
{
    CSecMdiFixture fixture;
    CSecTestMainFrame* pFrame = fixture.m_pFrame;
    pFrame->EnableCustomCaption(TRUE, TRUE);
    PumpMessages(50);
    NONCLIENTMETRICS ncm = {};
    // `SystemParametersInfo` identifies the structure by this size, so it has to be set before the
    // call.
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    CFont fontPlain, fontItalic;
    fontPlain.CreateFontIndirect(&ncm.lfCaptionFont);
    // Both fonts come from the same description, so the plain one must be created before this flag
    // is set; otherwise both would be slanted.
    ncm.lfCaptionFont.lfItalic = TRUE;
    fontItalic.CreateFontIndirect(&ncm.lfCaptionFont);
    const COLORREF clrText = ::GetSysColor(COLOR_CAPTIONTEXT);
    // The first dash divides the title and belongs to the plain part, so later dashes change
    // nothing. Without a dash the whole title is in italics and the plain part is empty.
    const struct
    {
        const TCHAR* pszTitle;
        const TCHAR* pszItalic;
        const TCHAR* pszPlain;
    } cases[] = {
        {_T("Helvon-Messung1.hlv"), _T("Helvon"), _T("-Messung1.hlv")},
        {_T("Ohne Strich"), _T("Ohne Strich"), _T("")},
        {_T("Zwei-Striche-hier"), _T("Zwei"), _T("-Striche-hier")},
    };
    for (const auto& c : cases)
    {
        pFrame->SetWindowText(c.pszTitle);
        pFrame->m_bCaptionActive = TRUE;
        pFrame->DrawCaption();
        // The caption rectangle and, behind the icon cell, the text area.
        CRect rectWindow;
        pFrame->GetWindowRect(&rectWindow);
        const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
        // Example with a frame of 4, buttons of 18, a border of 1 and a window 500 wide: the area
        // runs from 4 + 18 = 22 to 500 - 4 - 54 - 1 = 441. The three button widths at the right
        // keep the caption buttons out of the comparison.
        const CRect rectText(cxFrame + ::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYFRAME),
                             rectWindow.Width() - cxFrame - 3 * ::GetSystemMetrics(SM_CXSIZE) -
                                 ::GetSystemMetrics(SM_CXBORDER),
                             ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYSIZE));
        HDC hWindowDC = ::GetWindowDC(pFrame->m_hWnd);
        const std::vector<bool> shown = TextMask(hWindowDC, rectText, clrText);
        // The same title drawn as it should be, on a background without the text colour.
        HDC hExpected = ::CreateCompatibleDC(hWindowDC);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, rectText.Width(), rectText.Height());
        ::ReleaseDC(pFrame->m_hWnd, hWindowDC);
        HGDIOBJ hOldBitmap = ::SelectObject(hExpected, hBitmap);
        CDC* pDC = CDC::FromHandle(hExpected);
        CRect rect(0, 0, rectText.Width(), rectText.Height());
        // Inverting all colour bits gives a background that differs from the text in every
        // channel, so no background pixel can be mistaken for text.
        pDC->FillSolidRect(&rect, clrText ^ 0xFFFFFF);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrText);
        CFont* pOldFont = pDC->SelectObject(&fontItalic);
        // Measured while the italic font is selected, since the width decides where the plain part
        // begins.
        const int cxItalic = pDC->GetTextExtent(c.pszItalic).cx;
        CRect rectItalic(3, 0, rect.right, rect.bottom);
        pDC->DrawText(c.pszItalic, &rectItalic, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        pDC->SelectObject(&fontPlain);
        // The plain part starts six pixels behind the italic one. An italic part 40 wide puts it
        // at 3 + 40 + 6 = 49.
        CRect rectPlain(3 + cxItalic + 6, 0, rect.right, rect.bottom);
        pDC->DrawText(c.pszPlain, &rectPlain, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        pDC->SelectObject(pOldFont);
        const std::vector<bool> expected = TextMask(hExpected, rect, clrText);
        ::SelectObject(hExpected, hOldBitmap);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hExpected);
        // Two empty masks would be equal, so the reference must contain some text before the
        // comparison means anything.
        ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0) << c.pszTitle;
        EXPECT_TRUE(shown == expected) << c.pszTitle << "\nshown:\n"
                                       << (LPCTSTR)MaskRows(shown, rect.Width()) << "expected:\n"
                                       << (LPCTSTR)MaskRows(expected, rect.Width());
    }
}
