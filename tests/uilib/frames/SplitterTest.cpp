// Splitter windows and layout-node splitters: bar modes, limits, real drags (live and by
// rectangle, cancelled with Escape), virtual splitters and their observers, and sizable nodes
// whose edges the user drags.
#include "LayoutChecks.h"
#include "TestSupport.h"
#include "FramesIds.h"
#include "uilib/frames/layout/LNSizable.h"
#include "uilib/frames/layout/LayoutFactory.h"
#include <vector>

using namespace testing_support;

namespace
{
using layout_checks::RectIs;

// Queues a whole drag at once: the tracking loop takes it from the queue.
void QueueDrag(POINT from, POINT to, bool bEscape)
{
    ::SetCursorPos(from.x, from.y);
    // Lets the move made by SetCursorPos be handled before the queued input starts, so that it
    // cannot mix with the drag.
    PumpMessages(30);
    // Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its size. On a
    // screen 1920 pixels wide, x = 203 becomes 203 * 65535 / 1919 = 6932, rounded down. The
    // product is a 32-bit LONG, so x and y must not exceed 32768.
    auto abs = [](POINT pt) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        return in;
    };
    // The whole drag goes into one SendInput call, so its events stay in order and no other input
    // comes between them. Sending them one by one would not work once the button press has started
    // a tracking loop, because that loop returns only when the drag ends.
    std::vector<INPUT> inputs;
    inputs.push_back(abs(from));
    INPUT down = {};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs.push_back(down);
    // A stop halfway gives the drag an intermediate position as well as its end point.
    inputs.push_back(abs(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}));
    inputs.push_back(abs(to));
    // Escape comes after the last move and before the release, so the drag is cancelled with the
    // bar already away from its start.
    if (bEscape)
    {
        INPUT key[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            key[i].type = INPUT_KEYBOARD;
            key[i].ki.wVk = VK_ESCAPE;
            // The first pass presses the key and the second releases it, so Escape is not left
            // down for the next drag.
            key[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(key[i]);
        }
    }
    // The button is released after Escape too. Otherwise the system would go on treating it as
    // held down when the next test runs.
    INPUT up = {};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    inputs.push_back(up);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    // Dispatching the queued press is what starts the drag, so the tracking runs inside this call
    // and is expected to be over when it returns.
    PumpMessages(200);
}

// A borderless popup, so its client area is the whole window and the sizes the tests pass are
// client sizes. It is topmost because the drags use the real cursor and some tests read pixels
// from the screen, and both would meet any window lying above it.
class CSplitterHostWnd : public CWnd
{
  public:
    BOOL CreateVisible(int cx, int cy)
    {
        LPCTSTR lpszClass =
            AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), NULL);
        if (!CreateEx(WS_EX_TOPMOST, lpszClass, _T("Teiler"), WS_POPUP | WS_VISIBLE, 100, 100, cx, cy, NULL,
                      NULL))
            return FALSE;
        ::SetForegroundWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        // Paints now instead of at the next idle moment, so later drags and pixel reads do not
        // meet an unpainted window.
        UpdateWindow();
        return TRUE;
    }
    // Turns a client point into the screen point QueueDrag needs. With the window at (100, 100),
    // client (103, 40) is screen (203, 140).
    POINT Screen(int x, int y)
    {
        POINT pt = {x, y};
        ClientToScreen(&pt);
        return pt;
    }
};

// Records what the panes get, and whether it happened while a bar was dragged.
class CRecordingSplitter : public SECSplitterBase
{
  public:
    int m_nLayouts = 0;
    int m_nLayoutsWhileTracking = 0;
    RECT m_rcTopLeft = {};
    // Only records and does not call the base class. m_bTracking is read at the moment of the
    // call, which tells a layout made during a drag from one made after the release.
    void SetPaneRects(SECSplitterPaneInfo& info) override
    {
        ++m_nLayouts;
        m_nLayoutsWhileTracking += m_bTracking ? 1 : 0;
        info.GetPane(PANE_TOPLEFT, m_rcTopLeft);
    }
};

// Works without any window, since the modes depend only on the panes present and the flags. Mode 3
// means there is no such bar and 2 that it runs the full length. With three panes one bar is cut
// short: for the horizontal bar 0 is the left part and 1 the right, for the vertical bar 0 is the
// upper part and 1 the lower.
TEST(SplitterTest, BarModesFollowThePanesAndFlagBit1)
{
    struct Case
    {
        bool panes[4]; // top-left, top-right, bottom-left, bottom-right
        int horz, vert, horzRowFirst, vertRowFirst;
    };
    // Without the flag the vertical bar runs through and the horizontal one is cut, with the flag
    // it is the other way round. With no bottom-right pane, only the left column has two panes,
    // which gives 0, 2. With rows first, only the top row has two, which gives 2, 0. Two panes on
    // a diagonal count as side by side: 3, 2.
    const Case cases[] = {
        {{true, true, true, true}, 2, 2, 2, 2},     {{true, true, true, false}, 0, 2, 2, 0},
        {{true, true, false, true}, 1, 2, 2, 0},    {{true, false, true, true}, 0, 2, 2, 1},
        {{false, true, true, true}, 1, 2, 2, 1},    {{true, false, true, false}, 2, 3, 2, 3},
        {{false, true, false, true}, 2, 3, 2, 3},   {{true, true, false, false}, 3, 2, 3, 2},
        {{true, false, false, true}, 3, 2, 3, 2},   {{true, false, false, false}, 3, 3, 3, 3},
        {{false, false, false, false}, 3, 3, 3, 3},
    };
    for (const Case& c : cases)
    {
        for (DWORD dwFlags : {(DWORD)0, (DWORD)SEC_SPLITTER_ROWFIRST})
        {
            SCOPED_TRACE(::testing::Message()
                         << c.panes[0] << c.panes[1] << c.panes[2] << c.panes[3] << " flags " << dwFlags);
            // A fresh splitter for each combination, because panes added for one case would change
            // the modes of the next.
            SECSplitterBase splitter;
            splitter.m_dwFlags = dwFlags;
            for (int i = 0; i < 4; ++i)
            {
                if (c.panes[i])
                {
                    // The index runs row by row: 2 gives row 1, column 0, the bottom-left pane.
                    ASSERT_TRUE(splitter.AddPane(i / 2, i % 2));
                }
            }
            EXPECT_EQ(splitter.GetHorzMode(), dwFlags ? c.horzRowFirst : c.horz);
            EXPECT_EQ(splitter.GetVertMode(), dwFlags ? c.vertRowFirst : c.vert);
        }
    }
    // A row outside the 2 by 2 grid is refused and leaves the splitter empty, so the mode is still
    // 3.
    SECSplitterBase splitter;
    EXPECT_FALSE(splitter.AddPane(3, 0));
    EXPECT_FALSE(splitter.IsPanePresent(SECSplitterBase::PANE_BOTTOMLEFT));
    EXPECT_EQ(splitter.GetHorzMode(), 3);
}

TEST(SplitterTest, BarsStayInsideNarrowAreas)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    CRecordingSplitter splitter;
    // The area is 4 pixels wide, less than the 6 pixels of a bar, but 100 high.
    ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 4, 100}, WS_CHILD | WS_VISIBLE, 1, 0));
    for (int i = 0; i < 4; ++i)
        splitter.AddPane(i / 2, i % 2);
    // Across, there is no room for the bar, so it stops at 0 and sticks out to 6 instead of
    // getting a negative position. Down, 200 is pulled back to 100 - 6 = 94, where the bar still
    // fits.
    splitter.SetSplitterPositions(50, 200);
    EXPECT_TRUE(RectIs(splitter.GetVertBar(), 0, 0, 6, 100));
    EXPECT_EQ(splitter.GetSplitX(), 0);
    EXPECT_EQ(splitter.GetSplitY(), 94);
    // Margins keep the bars off the edges.
    splitter.SetMargins(10, 10, 5, 5);
    // Positions before the start are raised to the margin, here from -20 to 5 for the horizontal
    // bar.
    splitter.SetSplitterPositions(-20, -20);
    EXPECT_EQ(splitter.GetHorzBar().top, 5);
    splitter.DestroyWindow();
    host.DestroyWindow();
}

// Runs all four combinations of live or rectangle dragging with release or Escape. The end
// positions must not depend on the dragging style, only the moment at which the panes are laid out
// does.
TEST(SplitterTest, DraggingABarMovesThePanesLiveOrOnRelease)
{
    for (DWORD dwFlags : {(DWORD)0, (DWORD)SEC_SPLITTER_LIVE})
    {
        for (bool bEscape : {false, true})
        {
            SCOPED_TRACE(::testing::Message()
                         << (dwFlags ? "live" : "by rectangle") << (bEscape ? ", cancelled" : ""));
            CSplitterHostWnd host;
            ASSERT_TRUE(host.CreateVisible(300, 200));
            CRecordingSplitter splitter;
            ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 300, 200}, WS_CHILD | WS_VISIBLE, 1, dwFlags));
            for (int i = 0; i < 4; ++i)
                splitter.AddPane(i / 2, i % 2);
            // The top-left pane ends where the bars begin, so the split position is also its width
            // and height.
            splitter.SetSplitterPositions(100, 80);
            EXPECT_TRUE(RectIs(splitter.m_rcTopLeft, 0, 0, 100, 80));
            splitter.UpdateWindow();
            // Setting the positions has already laid out the panes, so the counters start again
            // from zero and count the drag alone.
            splitter.m_nLayouts = splitter.m_nLayoutsWhileTracking = 0;

            // The bar covers x from 100 to 106 and is grabbed 3 pixels inside. Moving by 50 must
            // put its left edge at 150, not at the cursor's 153. At y = 40 the cursor is above the
            // horizontal bar, so only the vertical one moves.
            QueueDrag(host.Screen(103, 40), host.Screen(153, 40), bEscape);
            // The mouse must be free again after a release and after Escape alike, or later input
            // would still go to the splitter.
            EXPECT_EQ(::GetCapture(), (HWND)NULL);
            if (bEscape)
            {
                // When live, the panes have already followed the bar, so cancelling has to lay
                // them out again in the old place as well as put the position back.
                EXPECT_EQ(splitter.GetSplitX(), 100);
                EXPECT_TRUE(RectIs(splitter.m_rcTopLeft, 0, 0, 100, 80));
            }
            else
            {
                EXPECT_EQ(splitter.GetSplitX(), 150);
                EXPECT_EQ(splitter.GetSplitY(), 80);
                EXPECT_TRUE(RectIs(splitter.m_rcTopLeft, 0, 0, 150, 80));
                EXPECT_TRUE(RectIs(splitter.GetVertBar(), 150, 0, 156, 200));
            }
            if (dwFlags & SEC_SPLITTER_LIVE)
            {
                // Only a lower bound, because Windows merges mouse moves that wait in the queue
                // and the number of layouts can vary.
                EXPECT_GE(splitter.m_nLayoutsWhileTracking, 1);
            }
            else
            {
                EXPECT_EQ(splitter.m_nLayoutsWhileTracking, 0);
                EXPECT_EQ(splitter.m_nLayouts, bEscape ? 0 : 1); // once, at the release
            }
            splitter.DestroyWindow();
            host.DestroyWindow();
        }
    }
}

// Keeps each reported move in order, so a test can check both the values and how many reports
// there were.
class CObserver : public ISECVirtualSplitterObserver
{
  public:
    std::vector<POINT> m_moves;
    BOOL OnSplitterMoved(SECLNVirtualSplitter*, int dx, int dy) override
    {
        m_moves.push_back(POINT{dx, dy});
        return TRUE;
    }
};

TEST(SplitterTest, VirtualSplitterReportsOnlyItsAxis)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECLNVirtualSplitter splitter;
    // Created with an empty rectangle, because the bar gets its place from the layout in
    // RecalcNode.
    ASSERT_TRUE(splitter.Create(&host, RECT{}, WS_CHILD | WS_VISIBLE, 60911, 0));
    CObserver observer;
    splitter.SetObserver(&observer);
    splitter.SetLimitRect(RECT{0, 0, 300, 200});
    RECT rcOut;
    // For a virtual splitter the node's rectangle is the bar itself. One 6 wide and 200 high gives
    // a vertical bar, and the horizontal one stays empty.
    splitter.RecalcNode(rcOut, RECT{100, 0, 106, 200}, FALSE, TRUE);
    EXPECT_TRUE(RectIs(splitter.GetVertBar(), 100, 0, 106, 200));
    EXPECT_TRUE(::IsRectEmpty(&splitter.GetHorzBar()));
    // The vertical splitter refuses a horizontal bar and reports horizontal moves only.
    EXPECT_FALSE(splitter.SetBarRect(RECT{0, 50, 300, 56}, TRUE));
    // The first move reaches the observer as (5, 0). The second has no horizontal part, so nothing
    // is left to report and the observer is not called, which is why one move is recorded after
    // two calls.
    splitter.OnSplitterMoved(5, 7);
    splitter.OnSplitterMoved(0, 7);
    ASSERT_EQ(observer.m_moves.size(), 1u);
    EXPECT_EQ(observer.m_moves[0].x, 5);
    EXPECT_EQ(observer.m_moves[0].y, 0);
    // FALSE turns it into a horizontal bar, and the same move of (5, 7) now arrives as (0, 7).
    splitter.SetNodeOrientation(FALSE, FALSE);
    splitter.OnSplitterMoved(5, 7);
    ASSERT_EQ(observer.m_moves.size(), 2u);
    EXPECT_EQ(observer.m_moves[1].x, 0);
    EXPECT_EQ(observer.m_moves[1].y, 7);
    splitter.DestroyWindow();
    host.DestroyWindow();
}

TEST(SplitterTest, SplitterNodeSharesSizeChangesBetweenItsPanes)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECLayoutNodeSplitter splitter;
    ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 100, 100}, WS_CHILD | WS_VISIBLE, 1, 0));
    SECLayoutNode left, right;
    // A row outside the grid and a null node are both refused. The valid calls after them still
    // succeed, so a refused call leaves the cell free.
    EXPECT_FALSE(splitter.AddPaneNode(3, 0, &left));
    EXPECT_FALSE(splitter.AddPaneNode(0, 0, NULL));
    ASSERT_TRUE(splitter.AddPaneNode(0, 0, &left));
    ASSERT_TRUE(splitter.AddPaneNode(0, 1, &right));
    // There is no pane in row 1, column 1, so nothing can be removed.
    EXPECT_FALSE(splitter.RemovePane(1, 1));
    // In a width of 100, the bar at 47 leaves 47 pixels on either side of its 6.
    splitter.SetSplitterPositions(47, 0);
    RECT rcOut, rc;
    // The width grows by 10 and each pane takes 5: the bar goes to 52 and the right pane runs from
    // 58 to 110, 52 pixels wide like the left one.
    splitter.RecalcNode(rcOut, RECT{0, 0, 110, 100}, FALSE, TRUE);
    EXPECT_EQ(splitter.GetSplitX(), 52);
    left.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 0, 0, 52, 100));
    right.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 58, 0, 110, 100));
    // Odd changes: the odd pixel alternates, so two of them add up to the whole change.
    splitter.RecalcNode(rcOut, RECT{0, 0, 113, 100}, FALSE, TRUE);
    splitter.RecalcNode(rcOut, RECT{0, 0, 116, 100}, FALSE, TRUE);
    // Two changes of 3 are 6 in all, half of which is 3: 52 + 3 = 55. If the odd pixel went to the
    // same side both times, the result would be 54 or 56.
    EXPECT_EQ(splitter.GetSplitX(), 55);
    // A pane's limits: the left pane keeps its minimum, the right one takes the rest.
    left.SetMinMaxSize(SIZE{40, 0}, SIZE{0, 0}, SEC_LN_NOMAX);
    // The width shrinks by 40. An even share would put the bar at 35, below the left pane's
    // minimum, so it stops at 40 and the right pane gives up the other 25 pixels, from 55 to 30.
    splitter.RecalcNode(rcOut, RECT{0, 0, 76, 100}, FALSE, TRUE);
    EXPECT_EQ(splitter.GetSplitX(), 40);
    right.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 46, 0, 76, 100));
    EXPECT_TRUE(splitter.RemovePane(0, 1));
    EXPECT_EQ(splitter.GetChildCount(FALSE), 1);
    splitter.DestroyWindow();
    host.DestroyWindow();
}

TEST(SplitterTest, SizableEdgesComeAndGo)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECLNSizable node;
    SECLayoutNode content, second;
    EXPECT_EQ(node.AddLayoutChild(&content), 1);
    // The edge splitters are windows and need a parent, so without one the call fails.
    EXPECT_FALSE(node.SetSizingEdges(NULL, TRUE, SEC_EDGE_TOP));
    ASSERT_TRUE(node.SetSizingEdges(&host, TRUE, SEC_EDGE_TOP));
    // Edges are numbered 0 top, 1 bottom, 2 left and 3 right. An edge that is not sizable has no
    // splitter and gives null.
    ASSERT_NE(node.GetEdgeSplitter(0), nullptr);
    EXPECT_EQ(node.AddLayoutChild(&second), -1); // edge splitters are no content
    EXPECT_EQ(node.GetWrappedNode(), &content);

    // The mask replaces the previous set instead of adding to it, so the top splitter goes when
    // left and right come.
    ASSERT_TRUE(node.SetSizingEdges(&host, TRUE, SEC_EDGE_LEFT | SEC_EDGE_RIGHT));
    EXPECT_EQ(node.GetEdgeSplitter(0), nullptr);
    ASSERT_NE(node.GetEdgeSplitter(2), nullptr);
    ASSERT_NE(node.GetEdgeSplitter(3), nullptr);
    // TRUE stands for a vertical bar, one that moves left and right.
    EXPECT_TRUE(node.GetEdgeSplitter(2)->GetNodeOrientation());
    EXPECT_EQ(::GetDlgCtrlID(node.GetEdgeSplitter(2)->GetSplitterHwnd()), SEC_IDC_EDGE_SPLITTER);
    // The edge splitters are children of the node too: the content and two bars make three.
    // GetWrappedNode still has to find the content among them.
    EXPECT_EQ(node.GetChildCount(FALSE), 3);

    RECT rcOut, rc;
    // The bars take 6 pixels at each side of 100, which leaves the content from 6 to 94.
    node.RecalcNode(rcOut, RECT{0, 0, 100, 50}, FALSE, TRUE);
    content.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 6, 0, 94, 50));
    node.GetEdgeSplitter(2)->GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 0, 0, 6, 50));
    // Narrower than a bar: the left bar is an empty strip at the left edge.
    node.RecalcNode(rcOut, RECT{0, 0, 4, 50}, FALSE, TRUE);
    node.GetEdgeSplitter(2)->GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 0, 0, 0, 50));

    // Switching sizing off removes the bars as children, so the mask reads 0 and only the content
    // is left.
    node.EnableSizing(FALSE, TRUE, FALSE);
    EXPECT_EQ(node.GetChildCount(FALSE), 1);
    EXPECT_EQ(node.GetSizingEdges(), 0u);
    // The edges chosen before are remembered while sizing is off, so switching it on brings back
    // left and right without a new mask, and no others.
    node.EnableSizing(TRUE, TRUE, FALSE);
    EXPECT_EQ(node.GetSizingEdges(), (DWORD)(SEC_EDGE_LEFT | SEC_EDGE_RIGHT));
    EXPECT_NE(node.GetEdgeSplitter(2), nullptr);
    EXPECT_NE(node.GetEdgeSplitter(3), nullptr);
    EXPECT_EQ(node.GetEdgeSplitter(0), nullptr);
    // The content is a local declared after the node and is destroyed before it, so it is taken
    // out first and the node does not keep a pointer to it.
    node.RemoveLayoutChild(&content);
    host.DestroyWindow();
}

TEST(SplitterTest, DraggingTheBottomEdgeMakesTheNodeTallerOnce)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    CWnd content;
    // The control ends at 114 although its node ends at 120, which leaves the 6 pixels of the
    // bottom bar.
    ASSERT_TRUE(
        content.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 114), &host, 2));
    SECLayoutFactory factory;
    SECLayoutNode* pRoot = factory.CreateNode();
    pRoot->SetInitialRect(RECT{0, 0, 300, 200});
    SECLNSizable sizable;
    sizable.SetInitialRect(RECT{20, 20, 220, 120});
    ASSERT_EQ(pRoot->AddLayoutChild(&sizable), 1);
    ASSERT_EQ(sizable.AddLayoutChild(factory.CreateWindowNode(&content, &host)), 1);
    ASSERT_TRUE(sizable.SetSizingEdges(&host, TRUE, SEC_EDGE_BOTTOM));
    // Allows dragging anywhere within the host's client area, so the limits do not cut this drag
    // short.
    sizable.SetSizingLimits(RECT{0, 0, 300, 200}, FALSE);
    RECT rcOut, rc;
    // RecalcNode only works out the rectangles. RealizeNode then moves the windows to them, and it
    // has to run before the bar's window can be measured or dragged.
    pRoot->RecalcNode(rcOut, RECT{0, 0, 300, 200}, FALSE, TRUE);
    pRoot->RealizeNode(NULL);
    ::GetWindowRect(sizable.GetEdgeSplitter(1)->GetSplitterHwnd(), &rc);
    host.ScreenToClient(&rc);
    EXPECT_TRUE(RectIs(rc, 20, 114, 220, 120));
    host.UpdateWindow();

    // Grabs the bar in its middle and pulls it down by 10. The node's bottom goes from 120 to 130,
    // and the content's bottom to 130 - 6 = 124.
    QueueDrag(host.Screen(120, 117), host.Screen(120, 127), false);
    sizable.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 20, 20, 220, 130));
    ::GetWindowRect(content.m_hWnd, &rc);
    host.ScreenToClient(&rc);
    EXPECT_TRUE(RectIs(rc, 20, 20, 220, 124));
    // Laid out again, it keeps its new size: the drag acted once.
    pRoot->RecalcNode(rcOut, RECT{0, 0, 300, 200}, TRUE, TRUE);
    sizable.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 20, 20, 220, 130));
    // The sizable node is a local, so it leaves the tree here. Its bar is then removed while the
    // host, the parent of the bar's window, still exists.
    pRoot->RemoveLayoutChild(&sizable);
    sizable.EnableSizing(FALSE, FALSE, FALSE);
    host.DestroyWindow();
}
} // namespace

#include "uilib/common/SystemData.h"

namespace
{
// Reads what is really on display at a client position. GetPixel gives CLR_INVALID for a point
// outside the clipping region, so the window has to be visible there.
COLORREF PixelOf(HWND hWnd, int x, int y)
{
    HDC hdc = ::GetDC(hWnd);
    COLORREF clr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(hWnd, hdc);
    return clr;
}

// A 3-D bar: highlight on top, face inside, shadow then frame at the bottom; drawn with the
// colours the system has when it paints.
TEST(SplitterTest, BarsPaintWithTheCurrentSystemColours)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECSplitterBase splitter;
    ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 300, 200}, WS_CHILD | WS_VISIBLE, 1, 0));
    // Two panes one above the other give a horizontal bar only, so the x position of 0 passed
    // below has no effect.
    splitter.AddPane(0, 0);
    splitter.AddPane(1, 0);
    splitter.SetSplitterPositions(0, 80);
    ASSERT_TRUE(RectIs(splitter.GetHorzBar(), 0, 80, 300, 86));
    // A reference, so the checks in expectBar compare with the colours as they are at each call,
    // after RefreshColors too.
    SECSystemData& data = SECGetSystemData();
    auto expectBar = [&]() {
        // RDW_UPDATENOW paints before the call returns, so the pixels read below come from this
        // painting and not from an earlier one.
        splitter.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(20);
        EXPECT_EQ(PixelOf(splitter.m_hWnd, 150, 80), data.m_clrBtnHilite);
        EXPECT_EQ(PixelOf(splitter.m_hWnd, 150, 82), data.m_clrBtnFace);
        EXPECT_EQ(PixelOf(splitter.m_hWnd, 150, 84), data.m_clrBtnShadow);
        EXPECT_EQ(PixelOf(splitter.m_hWnd, 150, 85), data.m_clrWindowFrame);
    };
    expectBar();
    // The order matches newColours entry by entry, so newColours[0] is the face colour. The four
    // values differ from one another, so a bar line drawn in the wrong colour shows up.
    const int elements[4] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_WINDOWFRAME};
    COLORREF oldColours[4],
        newColours[4] = {RGB(10, 200, 30), RGB(250, 240, 1), RGB(5, 6, 100), RGB(90, 0, 90)};
    // SetSysColors changes the colours of the whole desktop, so the old ones are kept to be put
    // back. The checks made in between are EXPECTs, which carry on after a failure, so the restore
    // is always reached.
    for (int i = 0; i < 4; ++i)
        oldColours[i] = ::GetSysColor(elements[i]);
    ASSERT_TRUE(::SetSysColors(4, elements, newColours));
    // The library paints from its own copy of the colours, which has to be read again after the
    // system's have changed.
    data.RefreshColors();
    EXPECT_EQ(data.m_clrBtnFace, newColours[0]);
    expectBar();
    ::SetSysColors(4, elements, oldColours);
    data.RefreshColors();
    splitter.DestroyWindow();
    host.DestroyWindow();
}
} // namespace

namespace
{
// The crossing square (100, 80)-(106, 86) of bars 6 pixels thick: an edge of it is drawn only
// where no bar goes on beyond it. Three panes give the bars modes 0 and 1, four give 2.
TEST(SplitterTest, TheCrossingKeepsTheEdgesNoBarGoesOnBeyond)
{
    SECSystemData& data = SECGetSystemData();
    const COLORREF face = data.m_clrBtnFace, hilite = data.m_clrBtnHilite, shadow = data.m_clrBtnShadow,
                   frame = data.m_clrWindowFrame;
    struct Case
    {
        const char* name;
        int nMissingPane; // -1 none; else row * 2 + column
        DWORD dwFlags;
        // Checked before any pixel is read, so a wrong mode is not mistaken for a painting error.
        int nHorzMode, nVertMode;
        // Middle of the top row, middle of the left column, middle of the shadow and frame rows,
        // middle of the shadow and frame columns.
        COLORREF top, left, bottomShadow, bottomFrame, rightShadow, rightFrame;
    } cases[] = {
        {"all four: 2, 2", -1, 0, 2, 2, face, face, face, face, face, face},
        {"no bottom-right: 0, 2", 3, 0, 0, 2, face, face, face, face, shadow, frame},
        {"no bottom-left: 1, 2", 2, 0, 1, 2, face, hilite, face, face, face, face},
        {"rows first, no bottom-right: 2, 0", 3, SEC_SPLITTER_ROWFIRST, 2, 0, face, face, shadow, frame, face,
         face},
        {"rows first, no top-left: 2, 1", 0, SEC_SPLITTER_ROWFIRST, 2, 1, hilite, face, face, face, face,
         face},
    };
    // Without the bottom-right pane the horizontal bar ends at the vertical one. Nothing goes on
    // to the right of the crossing, so its shadow and frame columns at x = 104 and 105 are drawn,
    // while the other three sides stay face coloured. Without the bottom-left pane nothing goes on
    // to the left, and the highlight column at x = 100 is drawn instead.
    for (const Case& c : cases)
    {
        CSplitterHostWnd host;
        ASSERT_TRUE(host.CreateVisible(300, 200)) << c.name;
        SECSplitterBase splitter;
        ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 300, 200}, WS_CHILD | WS_VISIBLE, 1, c.dwFlags))
            << c.name;
        for (int i = 0; i < 4; ++i)
        {
            // With -1 no index matches, so all four panes are added.
            if (i == c.nMissingPane)
                continue;
            ASSERT_TRUE(splitter.AddPane(i / 2, i % 2)) << c.name;
        }
        splitter.SetSplitterPositions(100, 80);
        ASSERT_EQ(splitter.GetHorzMode(), c.nHorzMode) << c.name;
        ASSERT_EQ(splitter.GetVertMode(), c.nVertMode) << c.name;
        splitter.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(20);
        const HWND h = splitter.m_hWnd;
        EXPECT_EQ(PixelOf(h, 103, 80), c.top) << c.name;
        EXPECT_EQ(PixelOf(h, 100, 83), c.left) << c.name;
        EXPECT_EQ(PixelOf(h, 103, 84), c.bottomShadow) << c.name;
        EXPECT_EQ(PixelOf(h, 103, 85), c.bottomFrame) << c.name;
        EXPECT_EQ(PixelOf(h, 104, 83), c.rightShadow) << c.name;
        EXPECT_EQ(PixelOf(h, 105, 83), c.rightFrame) << c.name;
        // The middle of the crossing is face coloured whichever edges are drawn.
        EXPECT_EQ(PixelOf(h, 102, 82), face) << c.name;
        splitter.DestroyWindow();
        host.DestroyWindow();
    }
}
} // namespace

namespace
{
// The virtual splitter's bar is laid out in the host's coordinates; painting its window realizes
// it there first, so a bar moved by a layout that was not realized yet is painted in its new place.
TEST(SplitterTest, VirtualSplitterPaintsItsBarWhereTheLayoutPutIt)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECLNVirtualSplitter splitter;
    ASSERT_TRUE(splitter.Create(&host, RECT{}, WS_CHILD | WS_VISIBLE, 60911, 0));
    splitter.SetLimitRect(RECT{0, 0, 300, 200});
    RECT rcOut, rc;
    // Sets the bar's rectangle in the layout while its window is still empty. Realizing the tree
    // below gives the window that rectangle.
    splitter.RecalcNode(rcOut, RECT{100, 0, 106, 200}, FALSE, TRUE);
    // Realized as part of a tree, the way the layouts that own virtual splitters realize them.
    SECLayoutNode root;
    ASSERT_EQ(root.AddLayoutChild(&splitter), 1);
    root.RealizeNode(NULL);
    ::GetWindowRect(splitter.GetSplitterHwnd(), &rc);
    host.ScreenToClient(&rc);
    ASSERT_TRUE(RectIs(rc, 100, 0, 106, 200));

    // Not followed by RealizeNode, so the window is still at 100 while the layout says 150. The
    // repaint forced next has to close that gap.
    splitter.RecalcNode(rcOut, RECT{150, 0, 156, 200}, FALSE, TRUE);
    ::RedrawWindow(splitter.GetSplitterHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(20);
    ::GetWindowRect(splitter.GetSplitterHwnd(), &rc);
    host.ScreenToClient(&rc);
    EXPECT_TRUE(RectIs(rc, 150, 0, 156, 200));
    // A vertical 3-D bar: highlight at the left, face inside, shadow then frame at the right.
    SECSystemData& data = SECGetSystemData();
    // Read through the host's DC, so the coordinates are the host's. The host is created without
    // WS_CLIPCHILDREN, so its DC also covers the area of the splitter's window.
    EXPECT_EQ(PixelOf(host.m_hWnd, 150, 100), data.m_clrBtnHilite);
    EXPECT_EQ(PixelOf(host.m_hWnd, 152, 100), data.m_clrBtnFace);
    EXPECT_EQ(PixelOf(host.m_hWnd, 154, 100), data.m_clrBtnShadow);
    EXPECT_EQ(PixelOf(host.m_hWnd, 155, 100), data.m_clrWindowFrame);
    root.RemoveLayoutChild(&splitter);
    splitter.DestroyWindow();
    host.DestroyWindow();
}

// Keeps what the drag feedback was drawn with, in the DC's (screen) coordinates.
class CDragRectSplitter : public SECLNVirtualSplitter
{
  public:
    std::vector<RECT> m_drawn, m_erased;
    // Both rectangles are references that the base class may change, so they are recorded after
    // its call and hold the values really used for drawing.
    void AdjustDragRect(RECT& rc, RECT& rcLast) override
    {
        SECLNVirtualSplitter::AdjustDragRect(rc, rcLast);
        m_drawn.push_back(rc);
        m_erased.push_back(rcLast);
    }
};

// Reads from the screen's own DC, which also shows feedback drawn over all windows. x1 itself is
// not included.
std::vector<COLORREF> ScreenRow(int x0, int x1, int y)
{
    std::vector<COLORREF> row;
    HDC hdc = ::GetDC(NULL);
    for (int x = x0; x < x1; ++x)
        row.push_back(::GetPixel(hdc, x, y));
    ::ReleaseDC(NULL, hdc);
    return row;
}

// Dragged by rectangle on a host away from the screen's origin: each rectangle is drawn at the
// bar's screen place and erased there, so a cancelled drag leaves the screen as it was.
TEST(SplitterTest, VirtualSplitterDragRectanglesAreInScreenCoordinates)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    CDragRectSplitter splitter;
    ASSERT_TRUE(splitter.Create(&host, RECT{}, WS_CHILD | WS_VISIBLE, 60911, 0));
    splitter.SetLimitRect(RECT{0, 0, 300, 200});
    RECT rcOut;
    splitter.RecalcNode(rcOut, RECT{100, 0, 106, 200}, FALSE, TRUE);
    SECLayoutNode root;
    ASSERT_EQ(root.AddLayoutChild(&splitter), 1);
    root.RealizeNode(NULL);
    host.UpdateWindow();
    PumpMessages(20);
    const POINT ptOrigin = host.Screen(0, 0);
    // At an origin of 0, client and screen coordinates would be the same and a missing conversion
    // would go unnoticed.
    ASSERT_NE(ptOrigin.x, 0);
    // The 80 pixels from 90 to 170 cover both the bar's start at 100 and the drag's target at 150,
    // so a rectangle left behind at either place would show.
    const std::vector<COLORREF> before = ScreenRow(ptOrigin.x + 90, ptOrigin.x + 170, ptOrigin.y + 40);

    QueueDrag(host.Screen(103, 40), host.Screen(153, 40), true);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(splitter.GetVertBar().left, 100);
    ASSERT_GE(splitter.m_drawn.size(), 3u); // the start, at least one move, the erase
    // The bar in the splitter's client, one pixel shorter at each end, moved to the screen.
    EXPECT_TRUE(
        RectIs(splitter.m_drawn[0], ptOrigin.x + 100, ptOrigin.y + 1, ptOrigin.x + 106, ptOrigin.y + 199));
    EXPECT_TRUE(::IsRectEmpty(&splitter.m_erased[0]));
    // Every rectangle erased must be exactly the one drawn before it, since a difference would
    // leave traces on the screen.
    for (size_t i = 1; i < splitter.m_drawn.size(); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "rectangle " << i);
        const RECT& prev = splitter.m_drawn[i - 1];
        EXPECT_TRUE(RectIs(splitter.m_erased[i], prev.left, prev.top, prev.right, prev.bottom));
    }
    EXPECT_EQ(ScreenRow(ptOrigin.x + 90, ptOrigin.x + 170, ptOrigin.y + 40), before);
    root.RemoveLayoutChild(&splitter);
    splitter.DestroyWindow();
    host.DestroyWindow();
}

// Each side takes a change within its panes' limits in three steps: up to the minimum, up to
// the preferred extent, up to the maximum (the other way round when shrinking); what no limit
// lets either side take is shared.
TEST(SplitterTest, DistributeSizeWeighsMinimumPreferredAndMaximum)
{
    struct Side
    {
        int nMin, nPref, nMax; // 0: none
    };
    struct Case
    {
        const char* name;
        bool bRows;
        Side nearSide, farSide;
        // nSplit is the near side's extent before the change. The far side has what the bar
        // leaves: 100 - 6 - 47 = 47.
        int nOld, nNew, nSplit, nExpected;
    };
    // Examples: with a preference of 52, near takes 5 of the 20, then 7 of the remaining 15,
    // giving 59. With both maxima at 50, each takes 3 and the other 14 are halved: 50 + 7 = 57.
    // With a minimum of 60, near takes 13, then 3 of the remaining 7: 63. Shrinking to preferences
    // of 30 and 45, the sides give 17 and 2, and the last pixel comes from the far side, so near
    // ends at 30.
    const Case cases[] = {
        {"no limits: half each", false, {0, 0, 0}, {0, 0, 0}, 100, 120, 47, 57},
        {"near wants more: takes it all", false, {0, 80, 0}, {0, 0, 0}, 100, 120, 47, 67},
        {"near's preference reached, then shared", false, {0, 52, 0}, {0, 0, 0}, 100, 120, 47, 59},
        {"near's maximum", false, {0, 0, 50}, {0, 0, 0}, 100, 120, 47, 50},
        {"both at their maximum: the rest shared", false, {0, 0, 50}, {0, 0, 50}, 100, 120, 47, 57},
        {"near below its minimum fills up first", false, {60, 0, 0}, {0, 0, 0}, 100, 120, 47, 63},
        {"shrinking: near keeps its minimum", false, {40, 0, 0}, {0, 0, 0}, 100, 80, 47, 40},
        {"shrinking: both to their preferences, then shared", false, {0, 30, 0}, {0, 45, 0}, 100, 80, 47, 30},
        {"rows: top wants more", true, {0, 80, 0}, {0, 0, 0}, 100, 120, 47, 67},
        {"rows: top keeps its minimum", true, {40, 0, 0}, {0, 0, 0}, 100, 80, 47, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SECLayoutNodeSplitter splitter;
        SECLayoutNode nodes[2];
        const Side* sides[2] = {&c.nearSide, &c.farSide};
        for (int i = 0; i < 2; ++i)
        {
            const Side& s = *sides[i];
            // The limits are set along the axis that changes. On the other one the minimum is 0
            // and the maximum 1000, well above the 100 used, so it plays no part.
            const SIZE sizeMin = c.bRows ? SIZE{0, s.nMin} : SIZE{s.nMin, 0};
            const SIZE sizeMax = c.bRows ? SIZE{1000, s.nMax} : SIZE{s.nMax, 1000};
            // A maximum of 0 in the table means none, so the flag has to say so, or 0 would count
            // as a real limit.
            nodes[i].SetMinMaxSize(sizeMin, sizeMax, s.nMax ? 0 : SEC_LN_NOMAX);
            nodes[i].SetPreferredRect(c.bRows ? RECT{0, 0, 0, s.nPref} : RECT{0, 0, s.nPref, 0});
            ASSERT_TRUE(c.bRows ? splitter.AddPaneNode(i, 0, &nodes[i])
                                : splitter.AddPaneNode(0, i, &nodes[i]));
        }
        const RECT rcOld = c.bRows ? RECT{0, 0, 100, c.nOld} : RECT{0, 0, c.nOld, 100};
        const RECT rcNew = c.bRows ? RECT{0, 0, 100, c.nNew} : RECT{0, 0, c.nNew, 100};
        // DistributeSize takes the old positions in these variables and writes the new ones back,
        // which is why they are set again before the second call.
        int nSplitX = c.bRows ? 0 : c.nSplit, nSplitY = c.bRows ? c.nSplit : 0;
        splitter.DistributeSize(rcOld, rcNew, nSplitX, nSplitY, FALSE);
        EXPECT_EQ(c.bRows ? nSplitY : nSplitX, c.nExpected);
        EXPECT_EQ(c.bRows ? nSplitX : nSplitY, 0); // the other axis did not change
        // With keep, the far side takes the whole change.
        nSplitX = c.bRows ? 0 : c.nSplit;
        nSplitY = c.bRows ? c.nSplit : 0;
        splitter.DistributeSize(rcOld, rcNew, nSplitX, nSplitY, TRUE);
        // This holds for every case, even where near has 47 and a minimum of 60, so keep goes
        // before the limits.
        EXPECT_EQ(c.bRows ? nSplitY : nSplitX, c.nSplit);
        // The nodes are declared after the splitter and destroyed before it, so they are removed
        // while they still exist.
        for (int i = 0; i < 2; ++i)
            splitter.RemovePane(c.bRows ? i : 0, c.bRows ? 0 : i);
    }
}
} // namespace

TEST(SplitterTest, CursorOverEachBarAndTheCrossing)
{
    CSplitterHostWnd host;
    ASSERT_TRUE(host.CreateVisible(300, 200));
    SECSplitterBase splitter;
    // The panes are added before the window exists, and the positions are set once it does.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(splitter.AddPane(i / 2, i % 2));
    ASSERT_TRUE(splitter.Create(&host, RECT{0, 0, 300, 200}, WS_CHILD | WS_VISIBLE, 1, 0));
    splitter.SetSplitterPositions(100, 80);
    const SECSystemData& data = SECGetSystemData();
    // Loaded once, from the library's own cursors.
    HINSTANCE hRes = AfxGetResourceHandle();
    // LoadCursor gives the same shared handle each time the same resource is loaded, so comparing
    // handles is enough to tell which cursor it is.
    EXPECT_EQ(data.m_hcurVSplit, ::LoadCursor(hRes, MAKEINTRESOURCE(IDC_SEC_SPLITTER_VERT)));
    EXPECT_EQ(data.m_hcurHSplit, ::LoadCursor(hRes, MAKEINTRESOURCE(IDC_SEC_SPLITTER_HORZ)));
    EXPECT_EQ(data.m_hcurSpare, ::LoadCursor(hRes, MAKEINTRESOURCE(IDC_SEC_SPLITTER_CROSS)));
    // Failed loads would give NULL on both sides and pass the comparisons above, so the handles
    // must also be real and different.
    EXPECT_NE(data.m_hcurSpare, (HCURSOR)NULL);
    EXPECT_NE(data.m_hcurSpare, data.m_hcurVSplit);
    EXPECT_NE(data.m_hcurVSplit, data.m_hcurHSplit);
    // With the bars at x 100 to 106 and y 80 to 86, the points lie on the vertical bar, on the
    // horizontal bar, where they cross, and in the top-left pane, which keeps the arrow.
    struct Case
    {
        POINT pt;
        HCURSOR hExpected;
    } cases[] = {{{103, 40}, data.m_hcurVSplit},
                 {{50, 83}, data.m_hcurHSplit},
                 {{103, 83}, data.m_hcurSpare},
                 {{50, 40}, data.m_hcurArrow}};
    for (const Case& c : cases)
    {
        // Sent straight to the window with no button down, so the real mouse does not move and no
        // drag starts. The cursor is read at once, before another message can change it.
        splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.pt.x, c.pt.y));
        EXPECT_EQ(::GetCursor(), c.hExpected) << c.pt.x << "," << c.pt.y;
    }
    splitter.DestroyWindow();
    host.DestroyWindow();
}
