// A gripper with caption buttons on a visible host, around a child window under a layout
// listener: where it draws, what it draws, and how its buttons answer real mouse input.
#include "TestSupport.h"
#include "uilib/common/SystemData.h"
#include "uilib/frames/layout/LayoutDockFactory.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace tessaron::foundation;
using namespace testing_support;

namespace
{
// Counts the left presses that reach the host's own message map. A press that a gripper button
// takes must leave the count alone, so the tests read it to tell who got the click.
class CGripperHost : public CWnd
{
  public:
    int m_nClicks = 0;

  protected:
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        ++m_nClicks;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGripperHost, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CTestGripper : public SECReparentableGripperEx
{
  public:
    int m_nCloses = 0;
    int m_nExpands = 0;
    // Optional reaction to the close button. It is empty by default, and then OnCloseButton only
    // counts.
    std::function<void(CTestGripper*)> m_onClose;
    void OnCloseButton() override
    {
        // Counted before the handler runs, because the handler may destroy this object and no
        // member may be touched afterwards.
        ++m_nCloses;
        if (m_onClose)
        {
            // The call goes through a local copy: a handler that destroys the gripper destroys
            // m_onClose too, and the copy keeps the running closure and its captures alive until
            // it returns.
            auto onClose = m_onClose;
            onClose(this);
        }
    }
    void OnExpandButton() override
    {
        ++m_nExpands;
    }
};

// The host's client area as pixels.
class CSnapshot
{
  public:
    // Copies what is painted on the window at this moment. Painting that is still pending is not
    // in the picture, so callers run Redraw first.
    explicit CSnapshot(HWND hWnd)
    {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        // A client rectangle starts at 0,0, so its right and bottom edges are the width and
        // height.
        m_cx = rc.right;
        m_cy = rc.bottom;
        m_pixels = Capture(m_cx, m_cy, [hWnd](HDC hdcMem, int cx, int cy) {
            HDC hdc = ::GetDC(hWnd);
            ::BitBlt(hdcMem, 0, 0, cx, cy, hdc, 0, 0, SRCCOPY);
            ::ReleaseDC(hWnd, hdc);
        });
    }
    COLORREF At(int x, int y) const
    {
        // Pixels lie row by row from the top. In the 200 pixel wide host, At(1, 100) reads index
        // 100 * 200 + 1 = 20001. There is no range check, so x and y must lie inside the client
        // area.
        return m_pixels[y * m_cx + x];
    }

    // Draws into a fresh 32-bit bitmap and returns its pixels as COLORREFs.
    static std::vector<COLORREF> Capture(int cx, int cy, const std::function<void(HDC, int, int)>& draw)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down, so the first row in memory is the top one
        // and y * cx + x finds a pixel. With a positive height every picture would be upside down.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        // Receives the address of the pixel memory. The bitmap owns that memory, so the pixels are
        // copied out before the bitmap is deleted.
        void* pBits = NULL;
        HDC hdcMem = ::CreateCompatibleDC(NULL);
        HBITMAP hbm = ::CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        draw(hdcMem, cx, cy);
        ::GdiFlush();
        // GDI may batch drawing calls, so the bits are read only after the flush above. At 32 bits
        // per pixel the rows have no padding, and cx * cy values cover the whole picture.
        std::vector<COLORREF> pixels((size_t)cx * cy);
        // The bitmap stores a pixel as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the red and
        // blue bytes change places: 0x00FF0000 becomes RGB(255, 0, 0), which is 0x000000FF. The
        // unused top byte is dropped, so it can't spoil a comparison.
        const DWORD* p = (const DWORD*)pBits;
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
        ::SelectObject(hdcMem, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdcMem);
        return pixels;
    }

  private:
    int m_cx, m_cy;
    std::vector<COLORREF> m_pixels;
};

// Builds the chain the tests work on: a window node for m_child, wrapped by m_pGripper, under
// m_pRoot, which a listener ties to m_host. The three raw pointers refer to objects made by
// m_factory, and the fixture never deletes them itself.
class GripperWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        LPCTSTR lpszClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), NULL);
        // A popup without a border has a client area as large as the window, 200 x 150, which all
        // expected coordinates rely on. It is topmost so that other windows don't cover it while
        // real mouse input is sent.
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, lpszClass, _T("Greifer"), WS_POPUP | WS_VISIBLE, 100, 100,
                                    200, 150, NULL, NULL));
        ASSERT_TRUE(
            m_child.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(50, 50, 60, 60), &m_host, 1));
        static SECClassFactory_T<CTestGripper, SECLayoutNodeDCBase> s_grippers;
        SECLayoutNode* pNode = m_factory.CreateWindowNode(&m_child, &m_host);
        ASSERT_NE(pNode, nullptr);
        // The wrapper comes back as a general node. The cast makes sure that the class factory
        // passed in really produced the counting gripper.
        m_pGripper =
            dynamic_cast<CTestGripper*>(m_factory.CreateWrapperNode(&m_host, s_grippers, pNode, _T("g")));
        ASSERT_NE(m_pGripper, nullptr);
        m_pGripper->m_bHasCloseButton = m_pGripper->m_bHasExpandButton = TRUE;
        // The same size as the host's client area.
        m_pGripper->SetInitialRect(RECT{0, 0, 200, 150});
        m_pRoot = m_factory.CreateNode(m_scale);
        m_pRoot->AddLayoutChild(m_pGripper);
        m_pListener = m_factory.CreateLayoutWndListener();
        ASSERT_TRUE(m_pListener->AttachToWindow(m_pRoot, &m_host, 0, TRUE, FALSE));
        ::SetForegroundWindow(m_host.m_hWnd);
        m_host.UpdateWindow();
        // Lets the activation and the first painting settle before a test sends input or takes a
        // snapshot.
        PumpMessages(50);
    }
    void TearDown() override
    {
        // The listeners go while the host window they are attached to still exists. The nodes stay
        // until m_factory itself is destroyed after this method.
        m_factory.DestroyAllLayoutWndListeners();
        m_host.DestroyWindow();
    }
    // Forces a complete repaint with erasing. UpdateWindow paints before it returns, and the
    // pumping deals with messages posted meanwhile, so a snapshot taken next shows the finished
    // picture.
    void Redraw()
    {
        m_host.InvalidateRect(NULL, TRUE);
        m_host.UpdateWindow();
        PumpMessages(20);
    }
    // Centre of a client rectangle in screen coordinates, for the mouse. With the host at 100,100,
    // kClose {4, 3, 15, 14} has its centre at 9,8 and gives 109,108. A rectangle without extent
    // simply names a point.
    POINT ScreenOf(const RECT& rc)
    {
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        m_host.ClientToScreen(&pt);
        return pt;
    }
    // Compares a button's pixels with DrawFrameControl's, apart from the four corner pixels the
    // gripper sets itself.
    void ExpectButton(const CSnapshot& shot, const RECT& rc, UINT nType, UINT nState)
    {
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        // The reference is drawn at the same size but at the origin, so the comparison below adds
        // rc.left and rc.top on the snapshot's side only.
        std::vector<COLORREF> expected = CSnapshot::Capture(cx, cy, [=](HDC hdc, int w, int h) {
            RECT r = {0, 0, w, h};
            ::DrawFrameControl(hdc, &r, nType, nState);
        });
        const SECSystemData& data = SECGetSystemData();
        // Differences are summed and checked once, so that a wrong button gives one failure with a
        // count instead of one for each pixel.
        int nDifferent = 0;
        for (int y = 0; y < cy; ++y)
        {
            for (int x = 0; x < cx; ++x)
            {
                COLORREF want = expected[y * cx + x];
                // Only the top-right and bottom-left corners differ from the system's drawing. For
                // the 11 x 11 close button the pixels 10,0 and 0,10 have the face colour and 9,1
                // and 1,9 the highlight.
                if ((x == cx - 1 && y == 0) || (x == 0 && y == cy - 1))
                    want = data.m_clrBtnFace;
                else if ((x == cx - 2 && y == 1) || (x == 1 && y == cy - 2))
                    want = data.m_clrBtnHilite;
                nDifferent += shot.At(rc.left + x, rc.top + y) != want;
            }
        }
        EXPECT_EQ(nDifferent, 0) << "state " << nState;
    }
    // Samples single pixels instead of the whole picture. The coordinates hold only for the 200 x
    // 150 host with both buttons present: the bars cover x 6 to 8 and 10 to 12, and y 29 to 146,
    // starting below the expand button, which ends at 27.
    void ExpectGripperDrawn(const CSnapshot& shot)
    {
        const SECSystemData& data = SECGetSystemData();
        EXPECT_EQ(shot.At(1, 100), data.m_clrBtnFace);   // gripper strip
        EXPECT_EQ(shot.At(100, 1), data.m_clrBtnFace);   // top margin
        EXPECT_EQ(shot.At(197, 100), data.m_clrBtnFace); // right margin
        EXPECT_EQ(shot.At(6, 29), data.m_clrBtnHilite);  // first bar, top-left
        EXPECT_EQ(shot.At(8, 146), data.m_clrBtnShadow); // first bar, bottom-right
        EXPECT_EQ(shot.At(10, 29), data.m_clrBtnHilite); // second bar
        EXPECT_EQ(shot.At(12, 146), data.m_clrBtnShadow);
        EXPECT_EQ(shot.At(7, 100), data.m_clrBtnFace); // inside a bar
    }

    // Members are destroyed in reverse order, so m_factory, declared after the two windows, takes
    // its nodes down before the CWnd objects go.
    CGripperHost m_host;
    CWnd m_child;
    SECLayoutDockFactory m_factory;
    SECClassFactory_T<SECLNScale, SECLayoutNode> m_scale;
    CTestGripper* m_pGripper = nullptr;
    SECLayoutNode* m_pRoot = nullptr;
    SECLayoutWndListener* m_pListener = nullptr;
};

// Where the buttons are expected, in client coordinates with right and bottom excluded: 11 x 11
// and 12 x 12 pixels, one above the other in the strip to the left of the child.
const RECT kClose = {4, 3, 15, 14};
const RECT kExpand = {3, 15, 15, 27};

TEST_F(GripperWindowTest, DrawsBarsAndButtonsWhereTheyBelong)
{
    RECT rc;
    m_child.GetWindowRect(&rc);
    m_host.ScreenToClient(&rc);
    // The host's client area less the gripper: 18 at the left for strip and buttons, 3 at top and
    // bottom, 6 at the right, so 200 - 6 = 194 and 150 - 3 = 147.
    const RECT kInside = {18, 3, 194, 147};
    EXPECT_TRUE(::EqualRect(&rc, &kInside));
    // From here on rc is reused as the output of the two queries and no longer holds the child's
    // place.
    ASSERT_TRUE(m_pGripper->GetCloseButtonRect(rc));
    EXPECT_TRUE(::EqualRect(&rc, &kClose));
    ASSERT_TRUE(m_pGripper->GetExpandButtonRect(rc));
    EXPECT_TRUE(::EqualRect(&rc, &kExpand));

    Redraw();
    CSnapshot shot(m_host.m_hWnd);
    ExpectGripperDrawn(shot);
    ExpectButton(shot, kClose, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ExpectButton(shot, kExpand, DFC_SCROLL, DFCS_SCROLLLEFT);

    // The state is set directly, without the mouse, so this part tests the drawing alone. Changing
    // the members paints nothing by itself, hence the second Redraw.
    m_pGripper->m_bClosePressed = TRUE;
    m_pGripper->m_bExpandEnabled = FALSE;
    Redraw();
    CSnapshot pushed(m_host.m_hWnd);
    ExpectButton(pushed, kClose, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    ExpectButton(pushed, kExpand, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE);
    m_pGripper->m_bClosePressed = FALSE;
}

// The host's own erasing painting comes first; the nodes draw over it.
TEST_F(GripperWindowTest, StillDrawnAfterAnErasingRepaint)
{
    // The second round erases a picture the nodes have already drawn, so it fails if they paint
    // only once.
    for (int i = 0; i < 2; ++i)
    {
        Redraw();
        CSnapshot shot(m_host.m_hWnd);
        ExpectGripperDrawn(shot);
    }
}

TEST_F(GripperWindowTest, ButtonsAnswerRealClicks)
{
    // Press and release on close: one call, the host sees no click.
    MoveMouseTo(ScreenOf(kClose));
    SendLeftButton(true);
    // The release must come separately: the close call belongs to the release, and the press alone
    // only shows the button as pushed.
    EXPECT_TRUE(m_pGripper->m_bClosePressed);
    // The capture is on the host window, so moves and the release still arrive there after the
    // cursor has left the button.
    EXPECT_EQ(::GetCapture(), m_host.m_hWnd);
    SendLeftButton(false);
    EXPECT_EQ(m_pGripper->m_nCloses, 1);
    EXPECT_EQ(m_host.m_nClicks, 0);
    EXPECT_FALSE(m_pGripper->m_bClosePressed);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Press, leave, come back, leave again and release outside: nothing, unpressed.
    SendLeftButton(true);
    // An empty rectangle, so the target is exactly the client point 100,70, far from both buttons.
    MoveMouseTo(ScreenOf(RECT{100, 70, 100, 70}));
    EXPECT_FALSE(m_pGripper->m_bClosePressed);
    MoveMouseTo(ScreenOf(kClose));
    // The pushed look follows the cursor for as long as the button is held.
    EXPECT_TRUE(m_pGripper->m_bClosePressed);
    MoveMouseTo(ScreenOf(RECT{100, 70, 100, 70}));
    SendLeftButton(false);
    // Still the one call from the first click: a release outside the button cancels it.
    EXPECT_EQ(m_pGripper->m_nCloses, 1);
    EXPECT_FALSE(m_pGripper->m_bClosePressed);
    // Tracking has to end with the release even though the button was already unpressed. Otherwise
    // later moves over it would push it again without a press.
    EXPECT_FALSE(m_pGripper->m_bCloseTracking);

    // The expand button, enabled and then disabled.
    MoveMouseTo(ScreenOf(kExpand));
    SendLeftButton(true);
    SendLeftButton(false);
    EXPECT_EQ(m_pGripper->m_nExpands, 1);
    // A disabled expand button doesn't take the press. It goes on to the host, whose count rises
    // from 0 to 1.
    m_pGripper->m_bExpandEnabled = FALSE;
    SendLeftButton(true);
    SendLeftButton(false);
    EXPECT_EQ(m_pGripper->m_nExpands, 1);
    EXPECT_FALSE(m_pGripper->m_bExpandPressed);
    EXPECT_EQ(m_host.m_nClicks, 1); // not the gripper's: the host's own

    // Without buttons clicks go through.
    m_pGripper->m_bHasCloseButton = m_pGripper->m_bHasExpandButton = FALSE;
    MoveMouseTo(ScreenOf(kClose));
    SendLeftButton(true);
    SendLeftButton(false);
    EXPECT_EQ(m_pGripper->m_nCloses, 1);
    // The second click the host receives, after the one on the disabled expand button.
    EXPECT_EQ(m_host.m_nClicks, 2);
}

TEST_F(GripperWindowTest, CloseHandlerMayDestroyItsGripper)
{
    // The handler gets the factory by pointer and the flag by reference. Both outlive the click,
    // whereas nothing inside the gripper may be relied on once it is destroyed.
    SECLayoutDockFactory* pFactory = &m_factory;
    bool bDestroyed = false;
    m_pGripper->m_onClose = [pFactory, &bDestroyed](CTestGripper* p) {
        // Destroys the object whose OnCloseButton is still on the call stack, and with it the
        // stored function. The code that reports the release must not use the gripper after this
        // returns.
        pFactory->DestroyNode(p);
        bDestroyed = true;
    };
    MoveMouseTo(ScreenOf(kClose));
    SendLeftButton(true);
    SendLeftButton(false);
    ASSERT_TRUE(bDestroyed);
    // The pointer dangles now. It is cleared so that a later use fails at once.
    m_pGripper = nullptr;
    EXPECT_EQ(m_host.m_nClicks, 0);
    // Destroying the node has also taken it out of its parent, so the root doesn't keep a dead
    // child.
    EXPECT_EQ(m_pRoot->GetChildCount(FALSE), 0);
    // The host goes on living without it.
    Redraw();
    // The cursor is still where the close button was. With the gripper gone, the click is the
    // host's.
    SendLeftButton(true);
    SendLeftButton(false);
    EXPECT_EQ(m_host.m_nClicks, 1);
    // Changes the host's size from 200 x 150 to 250 x 160, so that the layout has to cope with a
    // root that has lost its child.
    m_host.SetWindowPos(NULL, 0, 0, 250, 160, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(20);
}

// A window wrapped in a gripper by its control id is found among all the host's descendants, also
// inside a panel of the host.
TEST_F(GripperWindowTest, WindowByIdFoundAtAnyDepth)
{
    CWnd panel, inner;
    // Ids 2 and 3 are free, as the fixture's own child has id 1. The panel is a direct child of
    // the host, the inner window a child of the panel, which a search among the host's direct
    // children would miss.
    ASSERT_TRUE(panel.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &m_host, 2));
    ASSERT_TRUE(inner.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(5, 5, 20, 20), &panel, 3));
    const struct
    {
        UINT nId;
        CWnd* pWnd;
    } cases[] = {{2, &panel}, {3, &inner}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nId);
        // Receives the node of the window itself, apart from the return value. Its window handle
        // shows which window was found.
        SECLayoutNode* pNode = nullptr;
        EXPECT_NE(nullptr, m_factory.CreateGrippedWindowNodeById(c.nId, &m_host, _T("n"), FALSE, &pNode));
        SECLayoutNodeWnd* pWndNode = dynamic_cast<SECLayoutNodeWnd*>(pNode);
        ASSERT_NE(nullptr, pWndNode);
        EXPECT_EQ(c.pWnd->m_hWnd, pWndNode->GetNodeWindow());
    }
}
} // namespace

#include "uilib/frames/layout/LNBorderClientEdge.h"

namespace
{
// Filled in before a node draws, so a pixel that still has this colour was left untouched.
const COLORREF kBackground = RGB(1, 2, 3);

// Plain GDI: solid fills, one brush per colour.
void FillColour(HDC hdc, const RECT& rc, COLORREF clr)
{
    // FillRect leaves out the right and bottom edges, so RECT{0, 2, 1, 58} is one pixel wide and
    // covers the rows 2 to 57.
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// One-pixel frame of a raised bar. The highlight stops one pixel short, which leaves the top-right
// and bottom-left corners to the shadow. For {6, 3, 9, 57} the highlight is at x 6 and y 3, the
// shadow at x 8 and y 56, and column 7 between them keeps the colour below.
void Raised(HDC hdc, const RECT& rc, const SECSystemData& data)
{
    FillColour(hdc, RECT{rc.left, rc.top, rc.right - 1, rc.top + 1}, data.m_clrBtnHilite);
    FillColour(hdc, RECT{rc.left, rc.top, rc.left + 1, rc.bottom - 1}, data.m_clrBtnHilite);
    FillColour(hdc, RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, data.m_clrBtnShadow);
    FillColour(hdc, RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, data.m_clrBtnShadow);
}

// Returns the number of differing pixels and appends the first four to the text. Both pictures
// must have the same size. The width only turns an index back into a place: at 120 wide, index
// 3660 is 60,30.
int CountDifferent(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int cx, std::string& first)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i] == b[i])
            continue;
        if (n++ < 4)
            first += " at " + std::to_string(i % cx) + "," + std::to_string(i / cx) + ": " +
                     std::to_string(a[i]) + " not " + std::to_string(b[i]);
    }
    return n;
}

// What the self-drawing border nodes paint on a 120 x 60 node, against the same picture drawn
// with plain GDI calls: face-coloured margins, etched edge lines (shadow outside, highlight
// inside), raised gripper bars; the inside stays untouched.
TEST(BorderDrawing, NodesPaintWhatPlainGdiPaints)
{
    const int cx = 120, cy = 60;
    CWnd host;
    // The host stays invisible. It only gives the nodes a window, since all drawing here goes into
    // memory bitmaps.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("Rand"), WS_POPUP, 0, 0, cx, cy, NULL, NULL));
    const SECSystemData& data = SECGetSystemData();
    const COLORREF face = data.m_clrBtnFace, hi = data.m_clrBtnHilite, sh = data.m_clrBtnShadow;
    // If the face colour equalled the highlight or the shadow, missing edge lines would not show
    // up in the comparison.
    ASSERT_NE(face, hi);
    ASSERT_NE(face, sh);

    SECLayoutNodeBorderSpace space;
    SECLNBorderClientEdge edge;
    edge.SetEdges(TRUE, TRUE, TRUE, TRUE);
    SECLayoutNodeGripper leftGripper, topGripper;
    topGripper.SetGripperSide(SEC_SIDE_TOP);
    struct Case
    {
        const char* name;
        SECLayoutNodeBorderSpace* pNode;
        std::function<void(HDC)> expected;
    };
    const Case cases[] = {
        {"border space", &space,
         [&](HDC hdc) {
             // Left and right margins are 6 wide over the full height. The top and bottom ones are
             // 3 high and fill only the space between them.
             for (RECT rc :
                  {RECT{0, 0, 6, 60}, RECT{114, 0, 120, 60}, RECT{6, 0, 114, 3}, RECT{6, 57, 114, 60}})
                 FillColour(hdc, rc, face);
         }},
        {"client edge on every side", &edge,
         [&](HDC hdc) {
             // The upright lines run from 2 to 58, leaving two rows at each end to the horizontal
             // pairs, which span the full width and so decide the corners.
             FillColour(hdc, RECT{0, 2, 1, 58}, sh); // left
             FillColour(hdc, RECT{1, 2, 2, 58}, hi);
             FillColour(hdc, RECT{118, 2, 119, 58}, sh); // right
             FillColour(hdc, RECT{119, 2, 120, 58}, hi);
             FillColour(hdc, RECT{0, 0, 120, 1}, sh); // top
             FillColour(hdc, RECT{0, 1, 120, 2}, hi);
             FillColour(hdc, RECT{0, 58, 120, 59}, sh); // bottom
             FillColour(hdc, RECT{0, 59, 120, 60}, hi);
         }},
        {"gripper at the left", &leftGripper,
         [&](HDC hdc) {
             for (RECT rc :
                  {RECT{0, 0, 18, 60}, RECT{114, 0, 120, 60}, RECT{18, 0, 114, 3}, RECT{18, 57, 114, 60}})
                 FillColour(hdc, rc, face);
             // Two bars of 3 pixels with a gap of one, inside the 18 pixel strip. Without caption
             // buttons they run the full height between the margins.
             Raised(hdc, RECT{6, 3, 9, 57}, data);
             Raised(hdc, RECT{10, 3, 13, 57}, data);
         }},
        {"gripper at the top", &topGripper,
         [&](HDC hdc) {
             // Not the left case turned round: here the 18 pixel strip and the bottom margin span
             // the full width, and the sides fill the rows 18 to 56 between them.
             for (RECT rc :
                  {RECT{0, 0, 120, 18}, RECT{0, 57, 120, 60}, RECT{0, 18, 6, 57}, RECT{114, 18, 120, 57}})
                 FillColour(hdc, rc, face);
             Raised(hdc, RECT{6, 6, 114, 9}, data);
             Raised(hdc, RECT{6, 10, 114, 13}, data);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.pNode->SetHostWindow(host.m_hWnd);
        RECT rcOut;
        const RECT rc = {0, 0, cx, cy};
        c.pNode->RecalcNode(rcOut, rc, FALSE, TRUE);
        // Both pictures start from the same background, so a pixel the node forgets to paint, or
        // paints without need, counts as a difference.
        const std::vector<COLORREF> drawn = CSnapshot::Capture(cx, cy, [&](HDC hdc, int, int) {
            FillColour(hdc, rc, kBackground);
            c.pNode->OnDraw(hdc, rc);
        });
        const std::vector<COLORREF> expected = CSnapshot::Capture(cx, cy, [&](HDC hdc, int, int) {
            FillColour(hdc, rc, kBackground);
            c.expected(hdc);
        });
        std::string first;
        EXPECT_EQ(CountDifferent(drawn, expected, cx, first), 0) << first;
        EXPECT_EQ(drawn[30 * cx + 60], kBackground); // the inside is the wrapped node's
    }
    // A client edge without flags paints nothing.
    SECLNBorderClientEdge none;
    none.SetHostWindow(host.m_hWnd);
    RECT rcOut;
    none.RecalcNode(rcOut, RECT{0, 0, cx, cy}, FALSE, TRUE);
    const std::vector<COLORREF> drawn = CSnapshot::Capture(cx, cy, [&](HDC hdc, int, int) {
        FillColour(hdc, RECT{0, 0, cx, cy}, kBackground);
        none.OnDraw(hdc, RECT{0, 0, cx, cy});
    });
    // All 120 * 60 = 7200 pixels must still be background.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), kBackground), (long)drawn.size());
    host.DestroyWindow();
}

// A strip that shrank invalidates on its host only what it no longer covers, grown by the
// node's margin (3 for a client edge, 15 for a gripper); a strip that still covers its old
// place invalidates nothing.
TEST(BorderDrawing, OnlyTheUncoveredPartsOfAStripAreInvalidated)
{
    CWnd host;
    // The window is visible because the update region is what gets measured. Its 300 x 200 client
    // area holds even the largest grown rectangle, so nothing expected is clipped away.
    ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), _T("Rand"), WS_POPUP | WS_VISIBLE, 100,
                              100, 300, 200, NULL, NULL));
    host.UpdateWindow();
    PumpMessages(20);
    SECLayoutNodeBorderSpace space;
    SECLNBorderClientEdge edge;
    SECLayoutNodeGripper gripper;
    struct Case
    {
        const char* name;
        SECLayoutNodeBorderSpace* pNode;
        RECT now;
        std::vector<RECT> expected;
    };
    const RECT old = {50, 50, 150, 100};
    // Top and right gone: the upper piece spans the full old width, {50, 50, 150, 55}, and the
    // right piece starts below it at 55, so they don't overlap. With a margin the piece grows on
    // all four sides: {50, 50, 150, 60} by 3 gives {47, 47, 153, 63}, and {50, 50, 70, 100} by 15
    // gives {35, 35, 85, 115}.
    const Case cases[] = {
        {"top gone", &space, {50, 60, 150, 100}, {{50, 50, 150, 60}}},
        {"bottom gone", &space, {50, 50, 150, 90}, {{50, 90, 150, 100}}},
        {"left gone", &space, {70, 50, 150, 100}, {{50, 50, 70, 100}}},
        {"top and right gone", &space, {50, 55, 140, 100}, {{50, 50, 150, 55}, {140, 55, 150, 100}}},
        {"still covered", &space, {40, 40, 160, 110}, {}},
        {"unchanged", &space, {50, 50, 150, 100}, {}},
        {"client edge: top gone", &edge, {50, 60, 150, 100}, {{47, 47, 153, 63}}},
        {"gripper: left gone", &gripper, {70, 50, 150, 100}, {{35, 35, 85, 115}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.pNode->SetHostWindow(host.m_hWnd);
        // The update region accumulates, so the previous case is cleared out first.
        host.ValidateRect(NULL);
        RECT last = old;
        c.pNode->InvalidateUncovered(c.now, last);
        // The call also stores the new place in last, ready to be the old place of the next call.
        EXPECT_TRUE(::EqualRect(&last, &c.now));
        // Both regions must exist before use: GetUpdateRgn and CombineRgn write into a given
        // region and don't create one.
        HRGN hrgnUpdate = ::CreateRectRgn(0, 0, 0, 0);
        HRGN hrgnExpected = ::CreateRectRgn(0, 0, 0, 0);
        for (const RECT& rc : c.expected)
        {
            HRGN hrgnPart = ::CreateRectRgnIndirect(&rc);
            ::CombineRgn(hrgnExpected, hrgnExpected, hrgnPart, RGN_OR);
            ::DeleteObject(hrgnPart);
        }
        const int nKind = ::GetUpdateRgn(host.m_hWnd, hrgnUpdate, FALSE);
        // No piece leaves an empty region and one piece a plain rectangle. The two pieces form an
        // L, which no single rectangle can describe.
        EXPECT_EQ(nKind,
                  c.expected.empty() ? NULLREGION : (c.expected.size() == 1 ? SIMPLEREGION : COMPLEXREGION));
        RECT rcBox;
        ::GetRgnBox(hrgnUpdate, &rcBox);
        // Compares the exact shapes. The bounding box only helps to read a failure.
        EXPECT_TRUE(::EqualRgn(hrgnUpdate, hrgnExpected))
            << "update box " << rcBox.left << "," << rcBox.top << "," << rcBox.right << "," << rcBox.bottom;
        ::DeleteObject(hrgnUpdate);
        ::DeleteObject(hrgnExpected);
    }
    host.DestroyWindow();
}
} // namespace
