// Printing a view: two pages to the PDF printer of CUPS, checked in the PDF it writes; and a
// printer that does not exist, which is reported and prints nothing.
#include "DlgTestApp.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "PreviewView.h"
#include "ScreenInput.h"
#include "ScrollBarInput.h"
#include "TestSupport.h"
#include "TextFit.h"
#include <fstream>
#include <sstream>

using namespace testing_support;

namespace
{
// Prints and previews a small two-page view and checks the result by its pixels, in the PDF turned
// into grey bitmaps and on the screen. The view records which pages it drew and how often printing
// began and ended, and the tests read these records after each step. Preview tests get the open
// preview from CPreviewView::GetActivePreview, press the buttons of its bar or post keys and mouse
// input, and pump messages before they look. In the tests that create a view, it is destroyed
// before its document is deleted, and they skip when the printer they need is not set up.
class CPrintDoc : public CDocument
{
};

// Page n gets a black square: page 1 in the upper left part of the paper, page 2 in the lower right.
class CPrintView : public CView
{
  public:
    void OnDraw(CDC*) override
    {
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The last page has to be set before DoPreparePrinting uses the print info. The preview
        // tests rely on it too: on page 2 the button for the next page is off.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    // The square covers 30 percent of each side. On a page 1000 units wide it runs from 100 to 400
    // on page 1 and from 600 to 900 on page 2, so probes at a quarter and at three quarters of the
    // page tell the two pages apart.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        CRect page = pInfo->m_rectDraw;
        int x = pInfo->m_nCurPage == 1 ? page.Width() / 10 : page.Width() * 6 / 10;
        int y = pInfo->m_nCurPage == 1 ? page.Height() / 10 : page.Height() * 6 / 10;
        CBrush black(RGB(0, 0, 0));
        pDC->FillRect(CRect(x, y, x + page.Width() * 3 / 10, y + page.Height() * 3 / 10), &black);
        m_pages.push_back(pInfo->m_nCurPage);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override
    {
        ++m_nBegin;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override
    {
        ++m_nEnd;
    }
    // Pages in the order they were drawn. A preview adds an entry for each drawing of a page, so
    // the preview test looks at the last one only, while the print test compares the whole list.
    std::vector<UINT> m_pages;
    int m_nBegin = 0, m_nEnd = 0;
    DECLARE_MESSAGE_MAP()
};

// The tests send these two commands to the view with WM_COMMAND; the map leads them to the
// handlers of CView.
BEGIN_MESSAGE_MAP(CPrintView, CView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A binary PGM (P5) as pdftoppm -gray writes it.
struct Gray
{
    int width = 0, height = 0;
    std::string pixels;
    // Takes fractions of the width and height, from 0 to just under 1. In a picture of 100 by 200,
    // At(0.25, 0.25) is row 50, column 25, so index 5025. The BYTE cast keeps white at 255 instead
    // of a negative char.
    int At(double fx, double fy) const
    {
        return (BYTE)pixels[(size_t)((int)(fy * height) * width + (int)(fx * width))];
    }
};

// Returns a picture of width 0 when the file is missing, has another format or is too short, so
// callers check the width before they call At.
Gray ReadPgm(const std::string& path)
{
    Gray g;
    std::string data = ReadFile(path);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> g.width >> g.height >> maxval;
    // Exactly one whitespace character separates the header from the pixels. Skipping more would
    // swallow pixels whose value happens to be that of a blank or a line break.
    in.get();
    if (magic != "P5" || g.width <= 0 || g.height <= 0)
        return Gray();
    g.pixels = data.substr((size_t)in.tellg());
    if (g.pixels.size() < (size_t)g.width * g.height)
        return Gray();
    return g;
}

CPrintView* CreatePrintView(CDocument* pDoc)
{
    CCreateContext context;
    // The context makes the view join the document during its creation, so printing can take the
    // title from there.
    context.m_pCurrentDoc = pDoc;
    CPrintView* pView = new CPrintView;
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), AfxGetMainWnd(),
                       AFX_IDW_PANE_FIRST + 7, &context))
        return NULL;
    return pView;
}

class Printing : public ::testing::Test
{
  protected:
    MessageBoxes m_boxes;
};

TEST_F(Printing, ViewPrintsTwoPagesToThePdfPrinter)
{
    CPrintDialog pd(FALSE);
    if (!pd.GetDefaults() || pd.GetDeviceName() != "PDF")
        GTEST_SKIP() << "no PDF printer is set up";
    CString docName;
    // Process id and tick count make the title unique, so the script below finds the PDF of this
    // run and not one left by another.
    docName.Format("HelvonDruck_%lu_%lu", ::GetCurrentProcessId(), ::GetTickCount());
    CPrintDoc* pDoc = new CPrintDoc;
    pDoc->m_bAutoDelete = FALSE; // the test deletes it after the view
    pDoc->SetTitle(docName);
    CPrintView* pView = CreatePrintView(pDoc);
    ASSERT_NE(nullptr, pView);
    // SendMessage returns after the print command has been handled, so the list of pages can be
    // checked at once.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(std::vector<UINT>({1, 2}), pView->m_pages);
    // A main window left disabled after printing would take no more input.
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());

    std::string out = UnixPath(TempFolder());
    ASSERT_FALSE(out.empty());
    // Once the PDF is there, the script writes its page count to pages.txt, turns the pages into
    // grey pictures at 20 dots per inch and removes the PDF. The sed command strips the label,
    // which leaves just "2" and a line feed.
    std::string script = WaitForPdfScript(std::string(docName)) +
                         "pdfinfo \\\"$f\\\" | sed -n 's/^Pages: *//p' > " + out +
                         "/pages.txt; "
                         "pdftoppm -gray -r 20 \\\"$f\\\" " +
                         out + "/page; rm -f \\\"$f\\\"";
    ASSERT_TRUE(RunUnix(script, TempFolder() + "\\done.txt", 90000));
    EXPECT_EQ("2\n", ReadFile(TempFolder() + "\\pages.txt"));
    // With fewer than ten pages pdftoppm numbers its files with a single digit, hence page-1 and
    // page-2.
    Gray page1 = ReadPgm(TempFolder() + "\\page-1.pgm");
    Gray page2 = ReadPgm(TempFolder() + "\\page-2.pgm");
    ASSERT_GT(page1.width, 0);
    ASSERT_GT(page2.width, 0);
    // Below 64 counts as black and above 192 as white; a grey in between fails either check.
    EXPECT_LT(page1.At(0.25, 0.25), 64); // the square of page 1
    EXPECT_GT(page1.At(0.75, 0.75), 192);
    EXPECT_GT(page2.At(0.25, 0.25), 192);
    EXPECT_LT(page2.At(0.75, 0.75), 64); // the square of page 2
    pView->DestroyWindow();
    delete pDoc;
}

// Every button of the preview bar shows its text whole in its font.
void ExpectButtonsShowTheirTexts(HWND hBar)
{
    int nButtons = 0;
    for (HWND hChild = ::GetWindow(hBar, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        char szClass[16] = "";
        ::GetClassNameA(hChild, szClass, sizeof szClass);
        // The bar has other children too, such as the page description, and only buttons are
        // measured.
        if (lstrcmpiA(szClass, "Button") != 0)
            continue;
        nButtons++;
        EXPECT_TRUE(FitsItsRoom(ButtonTextRoom(hChild), (LPCSTR)TextOf(hChild)));
    }
    // Print, next, previous, number of pages, zoom in, zoom out and close. Without this count a
    // walk that finds no buttons would pass.
    EXPECT_EQ(7, nButtons);
}

// Presses a button of the preview bar as a click does; disabled buttons are not pressed.
bool PressBarButton(HWND hBar, int nID)
{
    HWND hButton = ::GetDlgItem(hBar, nID);
    // The command is sent straight to the bar and would arrive even for a disabled button, so the
    // state is checked first. Callers also use the false result to assert that a button is off.
    if (!::IsWindowEnabled(hButton))
        return false;
    ::SendMessage(hBar, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)hButton);
    // Gives the preview time to repaint and to update its buttons before the caller looks at them.
    PumpMessages(30);
    return true;
}

TEST_F(Printing, PreviewShowsThePagesNavigatesAndLeavesNoWrappers)
{
    {
        // The inner block destroys the dialog object before the live counts below are taken.
        CPrintDialog pd(FALSE);
        if (!pd.GetDefaults())
            GTEST_SKIP() << "no printer is set up";
    }
    CPrintDoc* pDoc = new CPrintDoc;
    pDoc->m_bAutoDelete = FALSE;
    CPrintView* pView = CreatePrintView(pDoc);
    ASSERT_NE(nullptr, pView);
    PumpMessages(30);
    // Temporary wrappers made for foreign handles would blur the comparison, so they are cleared
    // before the counts are taken here and again before they are compared at the end.
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    const LONG nDCs = CDC::GetLiveCount();
    const LONG nGdiObjects = CGdiObject::GetLiveCount();

    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // The preview stays open after the command returns, unlike a modal dialog, so the test can
    // work on it from outside.
    CPreviewView* pPreview = CPreviewView::GetActivePreview();
    ASSERT_NE(nullptr, pPreview);
    PumpMessages(50);
    EXPECT_EQ(1, pView->m_nBegin);
    HWND hBar = pPreview->m_pToolBar->m_hWnd;
    auto desc = [&] { return TextOf(::GetDlgItem(hBar, AFX_IDC_PREVIEW_PAGEDESC)); };
    EXPECT_EQ("Seite 1", desc());
    // The button names what a press will do: it offers two pages while one is shown, and one page
    // while two are shown.
    EXPECT_EQ("&Zwei Seiten", TextOf(::GetDlgItem(hBar, AFX_ID_PREVIEW_NUMPAGE)));
    ExpectButtonsShowTheirTexts(hBar);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_PREV)));
    ASSERT_FALSE(pView->m_pages.empty());
    EXPECT_EQ(1u, pView->m_pages.back());

    // Page 1's square, scaled onto the page on the screen: black in its upper left, white elsewhere.
    CRect page = pPreview->GetPageRect(0);
    ASSERT_FALSE(page.IsRectEmpty());
    HDC hDC = ::GetDC(pPreview->m_hWnd);
    // A quarter of the way in lies inside the square, which spans 10 to 40 percent of page 1;
    // three quarters lies outside it.
    COLORREF inSquare = ::GetPixel(hDC, page.left + page.Width() / 4, page.top + page.Height() / 4);
    COLORREF outside = ::GetPixel(hDC, page.left + page.Width() * 3 / 4, page.top + page.Height() * 3 / 4);
    ::ReleaseDC(pPreview->m_hWnd, hDC);
    EXPECT_EQ(RGB(0, 0, 0), inSquare);
    EXPECT_EQ(RGB(255, 255, 255), outside);

    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_NEXT));
    EXPECT_EQ("Seite 2", desc());
    EXPECT_EQ(2u, pView->m_pages.back());
    EXPECT_FALSE(PressBarButton(hBar, AFX_ID_PREVIEW_NEXT)); // two pages only
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_PREV));
    EXPECT_EQ("Seite 1", desc());

    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ("Seiten 1-2", desc());
    EXPECT_EQ("&Eine Seite", TextOf(::GetDlgItem(hBar, AFX_ID_PREVIEW_NUMPAGE)));
    ExpectButtonsShowTheirTexts(hBar);
    EXPECT_FALSE(pPreview->GetPageRect(1).IsRectEmpty());
    // Both pages are already in view, so there is nothing to turn to.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_NEXT)));

    // Zooming shows one page, larger, and gives the size back step by step.
    int nWidth = pPreview->GetPageRect(0).Width();
    // Two presses lead from the whole page through the middle step to the largest; the third finds
    // the button off.
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_EQ((UINT)CPreviewView::ZOOM_IN, pPreview->GetZoomState());
    EXPECT_GT(pPreview->GetPageRect(0).Width(), nWidth * 3);
    // Zooming shows a single page even though two were chosen before, so the second rectangle is
    // empty.
    EXPECT_TRUE(pPreview->GetPageRect(1).IsRectEmpty());
    EXPECT_EQ("Seite 1", desc());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hBar, AFX_ID_PREVIEW_NUMPAGE)));
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_FALSE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMOUT));
    // The width was measured with two pages side by side, so equality also shows that zooming out
    // brings that layout back.
    EXPECT_EQ(nWidth, pPreview->GetPageRect(0).Width());
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_NUMPAGE)); // back to one page for the next preview

    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_CLOSE));
    // Closing has to take down the preview and its bar and call OnEndPrinting once, to match the
    // one OnBeginPrinting.
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(1, pView->m_nEnd);
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(nDCs, CDC::GetLiveCount());
    EXPECT_EQ(nGdiObjects, CGdiObject::GetLiveCount());

    // Escape on the bar closes a preview too, and a view going away takes its preview along.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, CPreviewView::GetActivePreview());
    ::SendMessage(CPreviewView::GetActivePreview()->m_pToolBar->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    EXPECT_EQ(2, pView->m_nEnd);
    // So does the caption's close box (Alt+F4 comes the same way), ending the printing as well.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, CPreviewView::GetActivePreview());
    ::SendMessage(CPreviewView::GetActivePreview()->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    EXPECT_EQ(3, pView->m_nEnd);
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(nullptr, CPreviewView::GetActivePreview());
    // The view object goes with its window, so m_nEnd cannot be read any more; only the missing
    // preview is checked.
    pView->DestroyWindow();
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    delete pDoc;
}

// Alt with a letter as it arrives from the keyboard, at the window with the focus.
void PostAltKey(UINT vk)
{
    HWND hWnd = ::GetFocus();
    // Bit 29 of lParam says that Alt is held, which makes the letter a menu key rather than text.
    // The release adds bits 30 and 31, as in PostKey.
    UINT scan = ::MapVirtualKeyA(vk, 0);
    ::PostMessageA(hWnd, WM_SYSKEYDOWN, vk, 1 | (scan << 16) | (1 << 29));
    ::PostMessageA(hWnd, WM_SYSKEYUP, vk, 1 | (scan << 16) | (1 << 29) | 0xC0000000);
}

// A preview of the two-page view, open on page 1 with one page shown.
class PreviewInput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CPrintDialog pd(FALSE);
        if (!pd.GetDefaults())
            GTEST_SKIP() << "no printer is set up";
        m_pDoc = new CPrintDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        m_pView = CreatePrintView(m_pDoc);
        ASSERT_NE(nullptr, m_pView);
    }
    // Also runs after a skip, when both pointers are still null. A failed assertion can leave a
    // preview open; it is closed first because it works on the view, then the view goes, then the
    // document.
    void TearDown() override
    {
        if (CPreviewView::GetActivePreview() != NULL)
            CPreviewView::GetActivePreview()->Close();
        TheApp().m_nNumPreviewPages = 0;
        if (m_pView != NULL)
            m_pView->DestroyWindow();
        delete m_pDoc;
    }
    CPreviewView* Open()
    {
        // The application remembers how many pages the last preview showed. Without the reset, a
        // case that ends with two pages would make the next one open with two.
        TheApp().m_nNumPreviewPages = 0;
        m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        // Pumps through PreTranslateMessage, so that keys are offered to the preview and its bar
        // before they are dispatched as plain messages.
        PumpWithTranslate(50);
        return CPreviewView::GetActivePreview();
    }
    CString PageDesc(CPreviewView* pPreview) const
    {
        return TextOf(::GetDlgItem(pPreview->m_pToolBar->m_hWnd, AFX_IDC_PREVIEW_PAGEDESC));
    }
    MessageBoxes m_boxes;
    CPrintDoc* m_pDoc = nullptr;
    CPrintView* m_pView = nullptr;
};

// One input of a case. When zWheel is not 0 it wins, and vk and bAlt are ignored.
struct PreviewKey
{
    UINT vk;
    bool bAlt;
    short zWheel = 0; // a turn of the wheel instead of a key
};

TEST_F(PreviewInput, KeysCloseTurnPagesZoomAndPressTheBarButtons)
{
    const PreviewKey Esc{VK_ESCAPE, false}, PgDn{VK_NEXT, false}, PgUp{VK_PRIOR, false}, Home{VK_HOME, false},
        End{VK_END, false}, Tab{VK_TAB, false}, Space{VK_SPACE, false};
    // The virtual-key code of a letter equals its capital in ASCII, so 'S' can be used as it is.
    auto Alt = [](char c) { return PreviewKey{(UINT)c, true}; };
    const PreviewKey WheelDown{0, false, -WHEEL_DELTA}, WheelUp{0, false, WHEEL_DELTA};
    const int kPage = -1; // the focus on the pages, not in the bar
    struct Case
    {
        const char* name;
        std::vector<PreviewKey> keys;
        const char* desc; // NULL: the preview is closed
        // Zoom state and focus are compared only when the preview is still open, so the closing
        // cases leave them at 0.
        UINT nZoom;
        int nFocus;
    };
    const Case cases[] = {
        {"Esc closes", {Esc}, NULL, 0, 0},
        {"Alt+S presses Schliessen", {Alt('S')}, NULL, 0, 0},
        {"PgDn turns to page 2", {PgDn}, "Seite 2", CPreviewView::ZOOM_OUT, kPage},
        {"PgDn stops at the last page", {PgDn, PgDn}, "Seite 2", CPreviewView::ZOOM_OUT, kPage},
        {"PgUp turns back", {PgDn, PgUp}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        {"End and Home", {End}, "Seite 2", CPreviewView::ZOOM_OUT, kPage},
        {"Home goes to page 1", {End, Home}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        {"Alt+N presses Naechste", {Alt('N')}, "Seite 2", CPreviewView::ZOOM_OUT, kPage},
        {"Alt+V presses Vorherige", {Alt('N'), Alt('V')}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        {"Alt+V on page 1 is off", {Alt('V')}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        {"Alt+G zooms in", {Alt('G')}, "Seite 1", CPreviewView::ZOOM_MIDDLE, kPage},
        {"Alt+K zooms out", {Alt('G'), Alt('G'), Alt('K')}, "Seite 1", CPreviewView::ZOOM_MIDDLE, kPage},
        {"Alt+Z shows two pages", {Alt('Z')}, "Seiten 1-2", CPreviewView::ZOOM_OUT, kPage},
        {"Alt+E shows one again", {Alt('Z'), Alt('E')}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        {"Tab goes into the bar", {Tab}, "Seite 1", CPreviewView::ZOOM_OUT, AFX_ID_PREVIEW_PRINT},
        {"Tab moves on in the bar", {Tab, Tab}, "Seite 1", CPreviewView::ZOOM_OUT, AFX_ID_PREVIEW_NEXT},
        // Naechste turns itself off on the last page: the focus goes on to Vorherige.
        {"Space presses the button",
         {Tab, Tab, Space},
         "Seite 2",
         CPreviewView::ZOOM_OUT,
         AFX_ID_PREVIEW_PREV},
        {"PgDn with the focus in the bar",
         {Tab, PgDn},
         "Seite 2",
         CPreviewView::ZOOM_OUT,
         AFX_ID_PREVIEW_PRINT},
        {"Esc with the focus in the bar", {Tab, Esc}, NULL, 0, 0},
        {"Esc with the focus further on in the bar", {Tab, Tab, Esc}, NULL, 0, 0},
        {"the wheel turns to page 2", {WheelDown}, "Seite 2", CPreviewView::ZOOM_OUT, kPage},
        {"the wheel turns back", {WheelDown, WheelUp}, "Seite 1", CPreviewView::ZOOM_OUT, kPage},
        // Drucken, Naechste, Zwei Seiten, Vergroessern, Schliessen: the buttons that are on.
        {"Space on Schliessen", {Tab, Tab, Tab, Tab, Tab, Space}, NULL, 0, 0},
    };
    // Each case opens a preview of its own on page 1, so no case depends on what an earlier one
    // did.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPreviewView* pPreview = Open();
        ASSERT_NE(nullptr, pPreview);
        // The handle is kept because the preview object may be gone after a closing key, while
        // IsWindow can still be asked about the handle.
        const HWND hPreview = pPreview->m_hWnd;
        ASSERT_EQ(hPreview, ::GetFocus());
        for (const PreviewKey& key : c.keys)
        {
            if (key.zWheel != 0)
            {
                // A wheel message carries screen coordinates, and its turn sits in the high word
                // of wParam: -120 is passed there as 0xFF88.
                POINT pt = testing_support::CentreOf(hPreview);
                ::PostMessage(::GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)key.zWheel),
                              MAKELPARAM(pt.x, pt.y));
            }
            else if (key.bAlt)
                PostAltKey(key.vk);
            else
                PostKey(key.vk);
            // Pumped after each key and not once at the end: PostKey aims at the window that has
            // the focus at that moment, so a Tab must have moved it before the next key is posted.
            PumpWithTranslate(30);
        }
        if (c.desc == NULL)
        {
            EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
            EXPECT_FALSE(::IsWindow(hPreview));
            continue;
        }
        ASSERT_EQ(pPreview, CPreviewView::GetActivePreview());
        EXPECT_EQ(c.desc, PageDesc(pPreview));
        EXPECT_EQ(c.nZoom, pPreview->GetZoomState());
        if (c.nFocus == kPage)
            EXPECT_EQ(hPreview, ::GetFocus());
        else
            EXPECT_EQ(c.nFocus, FocusId());
        pPreview->Close();
    }
    EXPECT_EQ(0u, m_boxes.Pending());
}

TEST_F(PreviewInput, ZoomedPageScrollsByBarWheelAndKeys)
{
    using testing_support::ClientPicture;
    CPreviewView* pPreview = Open();
    ASSERT_NE(nullptr, pPreview);
    const HWND hPreview = pPreview->m_hWnd;
    const HWND hBar = pPreview->m_pToolBar->m_hWnd;
    EXPECT_FALSE(::GetWindowLong(hPreview, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)); // the page fits
    ASSERT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_NEXT)); // page 2: its square lies in the lower right
    ASSERT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMIN));
    ASSERT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMIN));
    ASSERT_EQ((UINT)CPreviewView::ZOOM_IN, pPreview->GetZoomState());
    ASSERT_TRUE(::GetWindowLong(hPreview, GWL_STYLE) & WS_VSCROLL);
    ASSERT_TRUE(::GetWindowLong(hPreview, GWL_STYLE) & WS_HSCROLL);
    ASSERT_FALSE(scroll_bar_input::VerticalBarOf(hPreview).bar.IsRectEmpty());
    ::SetFocus(hPreview);

    CRect barRect;
    ::GetWindowRect(hBar, &barRect);
    CRect view;
    ::GetClientRect(hPreview, &view);
    // The bar covers the top of the preview's client area, so the visible part of the page begins
    // below it.
    view.top = barRect.Height();
    // Black inside the paper, its edge left out: the square of page 2.
    auto blackPixels = [&] {
        ::UpdateWindow(hPreview);
        ClientPicture picture(hPreview);
        CRect paper = pPreview->GetPageRect(0);
        paper.DeflateRect(2, 2);
        CRect area;
        if (!area.IntersectRect(&paper, &view))
            return 0;
        return area.Width() * area.Height() - picture.CountOther(area, RGB(0, 0, 0));
    };
    auto shown = [&] { return pPreview->GetScrollPosition(); };
    // The bars show where the window stands.
    auto barsAgree = [&] {
        return ::GetScrollPos(hPreview, SB_HORZ) == shown().x &&
               ::GetScrollPos(hPreview, SB_VERT) == shown().y;
    };
    auto key = [&](UINT vk) {
        PostKey(vk);
        PumpWithTranslate(30);
    };
    auto wheel = [&](int nDelta) {
        POINT pt = testing_support::CentreOf(hPreview);
        ::PostMessage(::GetFocus(), WM_MOUSEWHEEL, MAKEWPARAM(0, nDelta), MAKELPARAM(pt.x, pt.y));
        PumpWithTranslate(30);
    };
    // Press and release in one go: the bar tracks the button in a loop of its own.
    auto clickBelowThumb = [&] {
        // Aims halfway between the thumb's lower end and the bar's: with the thumb ending at 200
        // and the bar at 600, the click lands at 400.
        scroll_bar_input::VerticalBar v = scroll_bar_input::VerticalBarOf(hPreview);
        const CPoint pt(v.bar.CenterPoint().x, (v.nThumbBottom + v.bar.bottom) / 2);
        testing_support::MoveMouseTo(pt);
        INPUT click[2] = {testing_support::AbsoluteMouseInput(pt, MOUSEEVENTF_LEFTDOWN),
                          testing_support::AbsoluteMouseInput(pt, MOUSEEVENTF_LEFTUP)};
        ::SendInput(2, click, sizeof(INPUT));
        PumpWithTranslate(150);
    };

    // The page's top-left: the square is out of sight.
    EXPECT_EQ(CPoint(0, 0), shown());
    EXPECT_EQ(0, blackPixels());
    key(VK_END);
    const CPoint end = shown();
    EXPECT_GT(end.x, 0);
    EXPECT_GT(end.y, 0);
    EXPECT_TRUE(barsAgree());
    // A tenth of the view is a low bar, enough to show that the square itself has come into sight
    // and not just its edge.
    EXPECT_GT(blackPixels(), view.Width() * view.Height() / 10); // the square at the lower right
    key(VK_HOME);
    EXPECT_EQ(CPoint(0, 0), shown());
    EXPECT_EQ(0, blackPixels());

    struct Case
    {
        const char* name;
        bool bFromEnd; // else from the top-left
        std::function<void()> act;
        // Only the direction is compared, because the distance of a step depends on the sizes of
        // window and page.
        int dx, dy; // the sign of the move
    };
    const Case cases[] = {
        {"Down", false, [&] { key(VK_DOWN); }, 0, 1},
        {"Right", false, [&] { key(VK_RIGHT); }, 1, 0},
        {"PgDn", false, [&] { key(VK_NEXT); }, 0, 1},
        {"wheel down", false, [&] { wheel(-WHEEL_DELTA); }, 0, 1},
        {"a touchpad's thirds of a notch down", false,
         [&] {
             // A notch is 120, so each turn here is 40. After two turns the sum is 80 and the page
             // must stay; the third makes 120 and scrolls.
             wheel(-WHEEL_DELTA / 3);
             wheel(-WHEEL_DELTA / 3);
             EXPECT_EQ(CPoint(0, 0), shown()) << "no whole notch yet";
             wheel(-WHEEL_DELTA / 3);
         },
         0, 1},
        {"bar below its thumb", false, clickBelowThumb, 0, 1},
        {"Up", true, [&] { key(VK_UP); }, 0, -1},
        {"Left", true, [&] { key(VK_LEFT); }, -1, 0},
        {"PgUp", true, [&] { key(VK_PRIOR); }, 0, -1},
        {"wheel up", true, [&] { wheel(WHEEL_DELTA); }, 0, -1},
    };
    auto sign = [](int n) { return n > 0 ? 1 : n < 0 ? -1 : 0; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from a corner each time, so that the move has room in its direction and earlier
        // cases leave no trace.
        key(c.bFromEnd ? VK_END : VK_HOME);
        ASSERT_EQ(c.bFromEnd ? end : CPoint(0, 0), shown());
        ::UpdateWindow(hPreview);
        // The scroll position alone would not prove that the window was repainted, so the picture
        // before the move is compared with the one after it.
        ClientPicture before(hPreview);
        c.act();
        EXPECT_EQ(c.dx, sign(shown().x - (c.bFromEnd ? end.x : 0)));
        EXPECT_EQ(c.dy, sign(shown().y - (c.bFromEnd ? end.y : 0)));
        EXPECT_TRUE(barsAgree());
        ::UpdateWindow(hPreview);
        EXPECT_GT(ClientPicture(hPreview).DiffersFrom(before), 0);
    }
    // A page key moves by what the window shows.
    key(VK_HOME);
    key(VK_NEXT);
    // The height without the strip under the bar: a full client height would skip lines the user
    // has not seen.
    EXPECT_EQ(view.Height(), shown().y);

    // Zooming out gives the whole page again, without bars.
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_TRUE(PressBarButton(hBar, AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_FALSE(::GetWindowLong(hPreview, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    // With the whole page visible the position has to return to the origin, or the page would be
    // drawn shifted.
    EXPECT_EQ(CPoint(0, 0), shown());
    EXPECT_EQ(0u, m_boxes.Pending());
}

TEST_F(Printing, NoDeviceGivesNoPrinterDC)
{
    // With neither a device name block nor a mode block there is nothing to create a context from,
    // so the result is NULL.
    EXPECT_EQ(NULL, AfxCreateDC(NULL, NULL));
    CPrintDialog pd(FALSE);
    EXPECT_EQ(NULL, pd.CreatePrinterDC()); // no device chosen yet
}
} // namespace
