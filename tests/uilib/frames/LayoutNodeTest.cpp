// Layout geometry without windows where none is needed: style locks, size limits, the subtree
// walk, freezing, scaling, bordered nodes and the factory's ownership.
#include "LayoutChecks.h"
#include "TestSupport.h"
#include "uilib/frames/layout/LNBorder.h"
#include "uilib/frames/layout/LNScale.h"
#include "uilib/frames/layout/LayoutFactory.h"
#include <string>

using namespace tessaron::foundation;

namespace
{
using layout_checks::RectIs;

// A node named at construction, so the walk test can write the order of its visits as text.
class CNamedNode : public SECLayoutNode
{
  public:
    explicit CNamedNode(const char* pszName = "")
    {
        SetNodeName(pszName);
    }
};

// A plain node with the mix-in that supplies counted showing and hiding.
class CHideableLeaf : public SECLayoutNode, public SECDefHideableNode
{
};

TEST(LayoutNodeTest, StyleLocksKeepEdgesOfTheOldRectangle)
{
    struct Case
    {
        DWORD dwStyle;
        RECT expected;
    };
    // The old rectangle is 40 x 30, the new one 60 x 60. Keeping the width puts the right edge at
    // 20 + 40 = 60, keeping the height the bottom at 5 + 30 = 35. Keeping the left edge moves only
    // that edge. With both width and left kept, the right edge still comes from the new left, 60,
    // and then the left returns to 10, so the result is 50 wide and not 40.
    const RECT rcOld = {10, 10, 50, 40}, rcNew = {20, 5, 80, 65};
    const Case cases[] = {
        {0, {20, 5, 80, 65}},
        {SEC_LN_KEEPWIDTH, {20, 5, 60, 65}},
        {SEC_LN_KEEPHEIGHT, {20, 5, 80, 35}},
        {SEC_LN_KEEPLEFT, {10, 5, 80, 65}},
        {SEC_LN_KEEPTOP, {20, 10, 80, 65}},
        {SEC_LN_KEEPWIDTH | SEC_LN_KEEPLEFT, {10, 5, 60, 65}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "style " << c.dwStyle);
        SECLayoutNode node;
        node.SetInitialRect(rcOld);
        node.SetNodeStyle(c.dwStyle, FALSE);
        RECT rcOut;
        node.RecalcNode(rcOut, rcNew, FALSE, FALSE);
        EXPECT_TRUE(RectIs(rcOut, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
        // Every case ends in a rectangle other than the old one, so the node must report a move
        // each time.
        EXPECT_TRUE(node.IsNodeMoved());
    }
}

TEST(LayoutNodeTest, MinMaxFlagsDecideWhichLimitsApply)
{
    struct Case
    {
        DWORD dwFlags;
        RECT rc;
        RECT expected;
    };
    // The limits set below are 30 x 20 to 60 x 50, and the flags switch them off. A 100 x 10
    // rectangle breaks the upper limit in width and the lower one in height, so it becomes 60 x
    // 20, 60 x 10 without the minimum and 100 x 20 without the maximum. The top-left corner stays
    // in place.
    const Case cases[] = {
        {0, {0, 0, 100, 10}, {0, 0, 60, 20}},
        {SEC_LN_NOMIN, {0, 0, 100, 10}, {0, 0, 60, 10}},
        {SEC_LN_NOMAX, {0, 0, 100, 10}, {0, 0, 100, 20}},
        {SEC_LN_NOMIN | SEC_LN_NOMAX, {5, 5, 105, 15}, {5, 5, 105, 15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "flags " << c.dwFlags);
        SECLayoutNode node;
        node.SetMinMaxSize(SIZE{30, 20}, SIZE{60, 50}, c.dwFlags);
        RECT rcOut;
        node.RecalcNode(rcOut, c.rc, TRUE, TRUE);
        EXPECT_TRUE(RectIs(rcOut, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
        // Without constraining, nothing is limited.
        node.RecalcNode(rcOut, c.rc, FALSE, TRUE);
        EXPECT_TRUE(RectIs(rcOut, c.rc.left, c.rc.top, c.rc.right, c.rc.bottom));
    }
    // The initial rectangle widens the limits to hold itself, in either direction.
    const struct
    {
        RECT rcInitial;
        SIZE sizeMin, sizeMax;
    } widened[] = {
        {{0, 0, 10, 100}, {10, 20}, {60, 100}},
        {{0, 0, 100, 10}, {30, 10}, {100, 50}},
        {{0, 0, 40, 30}, {30, 20}, {60, 50}},
    };
    for (const auto& c : widened)
    {
        SCOPED_TRACE(::testing::Message() << "initial " << c.rcInitial.right << " x " << c.rcInitial.bottom);
        SECLayoutNode node;
        // The limits come first, because it is SetInitialRect that adjusts the ones already there.
        node.SetMinMaxSize(SIZE{30, 20}, SIZE{60, 50}, 0);
        node.SetInitialRect(c.rcInitial);
        SIZE sizeMin, sizeMax;
        DWORD dwFlags;
        node.GetMinMaxSize(sizeMin, sizeMax, dwFlags);
        EXPECT_EQ(sizeMin.cx, c.sizeMin.cx);
        EXPECT_EQ(sizeMin.cy, c.sizeMin.cy);
        EXPECT_EQ(sizeMax.cx, c.sizeMax.cx);
        EXPECT_EQ(sizeMax.cy, c.sizeMax.cy);
    }
}

TEST(LayoutNodeTest, SubtreeWalkVisitsChildrenFirstAndTheStartLast)
{
    // R holds A and B, A holds A1 and A2, and B holds B1.
    CNamedNode root("R"), a("A"), a1("A1"), a2("A2"), b("B"), b1("B1");
    root.AddLayoutChild(&a);
    root.AddLayoutChild(&b);
    a.AddLayoutChild(&a1);
    a.AddLayoutChild(&a2);
    b.AddLayoutChild(&b1);
    auto walk = [](SECLayoutNode* pStart) {
        std::string s;
        pStart->ForEachInSubtree([&s](SECLayoutNode* p) { s += std::string(p->GetNodeName()) + " "; });
        return s;
    };
    EXPECT_EQ(walk(&root), "A1 A2 A B1 B R ");
    EXPECT_EQ(walk(&a), "A1 A2 A ");
    // A start without children is not visited at all, so the walk can't be relied on to reach a
    // lone leaf.
    EXPECT_EQ(walk(&a1), "");
    // TRUE counts all five descendants, FALSE only the direct children A and B.
    EXPECT_EQ(root.GetChildCount(TRUE), 5);
    EXPECT_EQ(root.GetChildCount(FALSE), 2);
    // Adding a child twice changes nothing, its place included; NULL is refused; moving to
    // another parent detaches.
    EXPECT_EQ(root.AddLayoutChild(&a), 2);
    EXPECT_EQ(walk(&root), "A1 A2 A B1 B R ");
    EXPECT_EQ(root.AddLayoutChild(NULL), -1);
    // The return value is the new parent's number of children: B1 and now A2.
    EXPECT_EQ(b.AddLayoutChild(&a2), 2);
    EXPECT_EQ(a.GetChildCount(FALSE), 1);
    EXPECT_EQ(a2.GetParentNode(), &b);
    EXPECT_EQ(a1.GetRootNode(), &root);
    // Reordering.
    root.MoveLayoutChild(&b, &a, FALSE);
    // FALSE has put B in front of A, and each moved with its subtree. A2 appears under B since the
    // step before.
    EXPECT_EQ(walk(&root), "B1 A2 B A1 A R ");
    // Freezing reaches every descendant.
    root.FreezeLayout(TRUE, TRUE);
    EXPECT_TRUE(a1.IsLayoutFrozen() && b1.IsLayoutFrozen() && root.IsLayoutFrozen());
}

TEST(LayoutNodeTest, PlainNodeMovesItsChildrenWithoutResizingThem)
{
    SECLayoutNode root, child;
    root.SetInitialRect(RECT{0, 0, 100, 100});
    child.SetInitialRect(RECT{10, 10, 30, 20});
    root.AddLayoutChild(&child);
    RECT rcOut, rc;
    root.RecalcNode(rcOut, RECT{5, 7, 300, 300}, FALSE, TRUE);
    child.GetAppliedRect(rc);
    // The root's corner moved from 0,0 to 5,7 and the child follows by just that, keeping its 20 x
    // 10 although the root grew to 295 x 293.
    EXPECT_TRUE(RectIs(rc, 15, 17, 35, 27));
    // Unchanged and valid: nothing to do; an invalid leaf makes its ancestors recalculate.
    EXPECT_FALSE(root.NeedsRecalc(FALSE, RECT{5, 7, 300, 300}));
    child.InvalidateNode(TRUE);
    EXPECT_TRUE(root.IsNodeInvalid());
}

TEST(LayoutNodeTest, ScalingMapsChildrenFromTheirInitialRectangles)
{
    struct Case
    {
        const char* pszName;
        RECT from, to, child, expected;
    };
    // Each coordinate is multiplied by new extent over old. In the thirds case 10 * 50 / 30 =
    // 16.67 gives 17 and 20 * 50 / 30 = 33.33 gives 33. The -2 for -3.1 fits adding a half and
    // cutting toward zero: -2.6 becomes -2. An old extent of zero allows no ratio, so that axis
    // keeps the child's coordinates.
    const Case cases[] = {
        {"doubling", {0, 0, 100, 100}, {0, 0, 200, 200}, {10, 10, 20, 20}, {20, 20, 40, 40}},
        {"-3.1 becomes -2", {0, 0, 10, 10}, {0, 0, 31, 10}, {-1, 0, 10, 5}, {-2, 0, 31, 5}},
        {"zero width keeps x", {0, 0, 0, 100}, {0, 0, 50, 200}, {10, 10, 20, 20}, {10, 20, 20, 40}},
        {"zero height keeps y", {0, 0, 100, 0}, {0, 0, 200, 50}, {10, 10, 20, 20}, {20, 10, 40, 20}},
        {"shrinking", {0, 0, 200, 100}, {0, 0, 50, 75}, {40, 20, 120, 60}, {10, 15, 30, 45}},
        {"thirds round to the nearest", {0, 0, 100, 30}, {0, 0, 100, 50}, {0, 10, 10, 20}, {0, 17, 10, 33}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        SECLNScale root;
        SECLayoutNode child;
        root.SetInitialRect(c.from);
        child.SetInitialRect(c.child);
        root.AddLayoutChild(&child);
        RECT rcOut, rc;
        root.RecalcNode(rcOut, c.to, FALSE, TRUE);
        child.GetAppliedRect(rc);
        EXPECT_TRUE(RectIs(rc, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
        EXPECT_TRUE(RectIs(rcOut, c.to.left, c.to.top, c.to.right, c.to.bottom));
        // Back at the start size the child is exactly where it began (left of the origin the
        // rounding rule moves coordinates toward zero).
        if (c.child.left < 0)
            continue;
        // The way back starts from the initial rectangles again, not from the rounded ones, so
        // rounding errors can't build up over repeated resizing.
        root.RecalcNode(rcOut, c.from, FALSE, TRUE);
        child.GetAppliedRect(rc);
        EXPECT_TRUE(RectIs(rc, c.child.left, c.child.top, c.child.right, c.child.bottom));
    }
}

TEST(LayoutNodeTest, BorderedNodeWrapsOneChildInsideItsBorders)
{
    SECLNBorder_T<SECLayoutNode> border;
    CHideableLeaf child;
    SECLayoutNode second;
    // The order is left, top, right, bottom. In a 100 x 50 rectangle the child gets {5, 6, 100 -
    // 7, 50 - 8}, that is {5, 6, 93, 42}.
    border.SetBorders(5, 6, 7, 8);
    EXPECT_EQ(border.AddLayoutChild(&child), 1);
    // A second child is refused without an error value: the count stays 1 and the first child
    // stays the wrapped one.
    EXPECT_EQ(border.AddLayoutChild(&second), 1);
    EXPECT_EQ(border.GetWrappedNode(), &child);

    RECT rcOut, rc;
    border.RecalcNode(rcOut, RECT{0, 0, 100, 50}, FALSE, TRUE);
    child.GetAppliedRect(rc);
    EXPECT_TRUE(RectIs(rc, 5, 6, 93, 42));

    // Borders wider than the rectangle: an empty child, never an inverted one.
    border.SetBorders(30, 30, 30, 30);
    // Taken literally, 30 + 30 in a width of 40 would put the left edge at 30 and the right at 10.
    // The checks below require an empty rectangle within the node but leave its exact place open.
    border.RecalcNode(rcOut, RECT{0, 0, 40, 50}, FALSE, TRUE);
    child.GetAppliedRect(rc);
    EXPECT_LE(rc.left, rc.right);
    EXPECT_LE(rc.top, rc.bottom);
    EXPECT_TRUE(::IsRectEmpty(&rc));
    EXPECT_TRUE(rc.left >= 0 && rc.right <= 40 && rc.top >= 0 && rc.bottom <= 50);

    // Limits: the child's plus the borders; a hidden child gives zero limits and no flags.
    border.SetBorders(5, 6, 7, 8);
    // The preferred rectangle: the child's with the borders around it.
    child.SetPreferredRect(RECT{20, 20, 60, 40});
    border.GetPreferredRect(rc);
    // The borders are added outwards: 20 - 5, 20 - 6, 60 + 7 and 40 + 8.
    EXPECT_TRUE(RectIs(rc, 15, 14, 67, 48));
    child.SetMinMaxSize(SIZE{10, 10}, SIZE{20, 20}, SEC_LN_NOMIN);
    // Adds 5 + 7 = 12 to the widths and 6 + 8 = 14 to the heights, so the minimum of 10 x 10
    // becomes 22 x 24 and the maximum of 20 x 20 becomes 32 x 34. The child's flags are taken over
    // as they are.
    border.UpdateMinMaxFromChild();
    SIZE sizeMin, sizeMax;
    DWORD dwFlags;
    border.GetMinMaxSize(sizeMin, sizeMax, dwFlags);
    EXPECT_EQ(sizeMin.cx, 22);
    EXPECT_EQ(sizeMin.cy, 24);
    EXPECT_EQ(sizeMax.cx, 32);
    EXPECT_EQ(sizeMax.cy, 34);
    EXPECT_EQ(dwFlags, (DWORD)SEC_LN_NOMIN);
    child.ShowNode(FALSE, TRUE, FALSE);
    border.UpdateMinMaxFromChild();
    border.GetMinMaxSize(sizeMin, sizeMax, dwFlags);
    EXPECT_EQ(sizeMin.cx + sizeMin.cy + sizeMax.cx + sizeMax.cy, 0);
    EXPECT_EQ(dwFlags, 0u);

    // Pending edges act once, on a constrained recalculation.
    child.ShowNode(TRUE, TRUE, FALSE);
    // Lifts both of the child's limits, so that the size below changes through the pending edges
    // alone.
    child.SetMinMaxSize(SIZE{0, 0}, SIZE{0, 0}, SEC_LN_NOMIN | SEC_LN_NOMAX);
    // Ten more at the top makes the node 60 high instead of 50. The second pass starts from 60 and
    // must stay there; edges that were not used up would give 70.
    border.AddPendingEdges(0, 10, 0, 0);
    border.RecalcNode(rcOut, RECT{0, 0, 100, 50}, TRUE, TRUE);
    EXPECT_TRUE(RectIs(rcOut, 0, 0, 100, 60));
    border.RecalcNode(rcOut, rcOut, TRUE, TRUE);
    EXPECT_TRUE(RectIs(rcOut, 0, 0, 100, 60));
}

// ShowNode returns whether the visibility changed. A show takes effect when the count reaches 1
// and a hide when it falls to 0. A new node is visible with a count of 0, so a first plain hide
// goes past that to -1 and changes nothing, while a forced one works regardless of the count.
TEST(LayoutNodeTest, CountedShowAndHide)
{
    CHideableLeaf node;
    EXPECT_FALSE(node.ShowNode(FALSE, FALSE, FALSE)); // count -1, still visible
    EXPECT_TRUE(node.IsVisible());
    EXPECT_FALSE(node.ShowNode(TRUE, FALSE, FALSE)); // back to 0
    EXPECT_TRUE(node.IsVisible());
    EXPECT_TRUE(node.ShowNode(FALSE, TRUE, FALSE)); // forced: hidden at once
    EXPECT_FALSE(node.IsVisible());
    EXPECT_TRUE(node.ShowNode(TRUE, FALSE, FALSE));
    EXPECT_TRUE(node.IsVisible());
    // Nested shows need as many hides; a forced hide then resets the count.
    EXPECT_FALSE(node.ShowNode(TRUE, FALSE, FALSE));  // count 2
    EXPECT_FALSE(node.ShowNode(FALSE, FALSE, FALSE)); // 1, still visible
    EXPECT_TRUE(node.IsVisible());
    EXPECT_TRUE(node.ShowNode(FALSE, FALSE, FALSE)); // 0: hidden
    EXPECT_FALSE(node.IsVisible());
    EXPECT_FALSE(node.ShowNode(FALSE, FALSE, FALSE)); // -1
    EXPECT_FALSE(node.ShowNode(TRUE, FALSE, FALSE));  // 0, still hidden
    EXPECT_FALSE(node.IsVisible());
    EXPECT_TRUE(node.ShowNode(TRUE, FALSE, FALSE)); // 1: shown
    EXPECT_TRUE(node.IsVisible());
}

// A factory that refuses nodes, and listeners that report their death.
class CRefusingFactory : public SECLayoutFactory
{
  public:
    BOOL m_bRefuse = FALSE;
    BOOL ApplyNodeDefaults(SECLayoutNode* pNode) override
    {
        // The base does its part even when the node is about to be refused, so CreateNode has to
        // get rid of a node that was already set up. The test checks that it is destroyed and no
        // longer tracked.
        SECLayoutFactory::ApplyNodeDefaults(pNode);
        return !m_bRefuse;
    }
};

// Each destructor adds a letter, so the text shows how many objects died and in which order. It is
// global and outlives the factory, whose own destruction is under test.
std::string g_deaths;

class CMortalNode : public SECLayoutNode
{
  public:
    ~CMortalNode() override
    {
        g_deaths += "N";
    }
};

class CMortalListener : public SECLayoutWndListener
{
  public:
    ~CMortalListener() override
    {
        g_deaths += "L";
    }
};

TEST(LayoutNodeTest, FactoryOwnsWhatItMadeAndListenersDieFirst)
{
    // Global state is reset first, and the block below ends the factory's life before the last
    // check.
    g_deaths.clear();
    {
        CRefusingFactory factory;
        SECClassFactory_T<CMortalNode, SECLayoutNode> nodes;
        SECClassFactory_T<CMortalListener, SECLayoutWndListener> listeners;
        SECLayoutNode* pRoot = factory.CreateNode(nodes, _T("root"));
        ASSERT_NE(pRoot, nullptr);
        EXPECT_EQ(pRoot->GetNodeName(), CString(_T("root")));
        EXPECT_EQ(pRoot->GetMemoryManager(), &factory.m_nodeManager);
        EXPECT_EQ(factory.m_nodeManager.GetCount(), 1); // tracked once though told twice
        factory.m_bRefuse = TRUE;
        EXPECT_EQ(factory.CreateNode(nodes, _T("refused")), nullptr);
        EXPECT_EQ(factory.m_nodeManager.GetCount(), 1);
        // The refused node died inside CreateNode, not later with the factory.
        EXPECT_EQ(g_deaths, "N");
        factory.m_bRefuse = FALSE;
        SECLayoutNode* pChild = factory.CreateNode(nodes);
        pRoot->AddLayoutChild(pChild);
        ASSERT_NE(factory.CreateLayoutWndListener(listeners), nullptr);
        ASSERT_NE(factory.CreateLayoutWndListener(listeners), nullptr);
        // A node destroyed singly leaves its tree.
        factory.DestroyNode(pChild);
        EXPECT_EQ(pRoot->GetChildCount(FALSE), 0);
        // Drops the letters of the refused node and of the singly destroyed child, so that only
        // deaths caused by the factory's end are recorded.
        g_deaths.clear();
    }
    // Two listeners and then the root. The child is missing because DestroyNode had already dealt
    // with it, and a second N would mean it was destroyed twice.
    EXPECT_EQ(g_deaths, "LLN");
}
} // namespace

#include "uilib/frames/docking/DockBar.h"
#include "uilib/common/SystemData.h"
#include "uilib/frames/layout/LayoutNodeDC.h"

namespace
{
TEST(SystemDataTest, ColoursFollowTheSystemAndSplitterCursorsWaitForADockBar)
{
    // A reference to the shared data, so later changes made by the dock bar or by RefreshColors
    // show up here.
    SECSystemData& data = SECGetSystemData();
    // As in a fresh process (other tests made dock bars already): no splitter cursors until the
    // first dock bar is made.
    data.m_hcurVSplit = NULL;
    data.m_hcurHSplit = NULL;
    {
        // Made with new and never deleted here: a CFrameWnd deletes itself when its window is
        // destroyed.
        CFrameWnd* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Cursors")));
        // A frame alone doesn't load the splitter cursors, so the change seen below comes from the
        // dock bar.
        EXPECT_EQ(data.m_hcurVSplit, (HCURSOR)NULL);
        SECDockBar dockBar;
        ASSERT_TRUE(dockBar.Create(pFrame, WS_CHILD | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
        EXPECT_NE(data.m_hcurVSplit, (HCURSOR)NULL);
        EXPECT_NE(data.m_hcurHSplit, (HCURSOR)NULL);
        // The bar is a local object, so its window is destroyed explicitly before the parent frame
        // takes its child windows down.
        dockBar.DestroyWindow();
        pFrame->DestroyWindow();
    }
    EXPECT_NE(data.m_hcurArrow, (HCURSOR)NULL);
    EXPECT_EQ(data.m_cxBorder, data.m_bNewShell ? 2 : 1);
    const COLORREF clrOld = ::GetSysColor(COLOR_BTNFACE);
    // Has to differ from the present colour, or the change could not be seen.
    const COLORREF clrNew = clrOld == RGB(1, 2, 3) ? RGB(4, 5, 6) : RGB(1, 2, 3);
    int nElement = COLOR_BTNFACE;
    ASSERT_TRUE(::SetSysColors(1, &nElement, &clrNew));
    // The colours are copies, and the old value stays until RefreshColors reads the system again.
    EXPECT_NE(data.m_clrBtnFace, clrNew);
    data.RefreshColors();
    EXPECT_EQ(data.m_clrBtnFace, clrNew);
    ::SetSysColors(1, &nElement, &clrOld);
    // SetSysColors works on the whole desktop, so the old colour is put back above and the shared
    // copy brought in line for the tests that follow.
    data.RefreshColors();
    EXPECT_EQ(data.m_clrBtnFace, clrOld);
}

// A drawing node paints at its applied rectangle minus its draw offset.
class CFillingNode : public SECLayoutNodeDC
{
  public:
    // The rectangle arrives with the draw offset already subtracted, so it can be filled as it is.
    void OnDraw(HDC hdc, const RECT& rc) override
    {
        HBRUSH hBrush = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(hdc, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
};

TEST(LayoutNodeTest, DrawingNodesPaintAtTheirOffsetAndNotWhileHidden)
{
    HDC hdcMem = ::CreateCompatibleDC(NULL);
    // The colour depth is given outright, because a bitmap compatible with a fresh memory DC would
    // be monochrome and could not hold the red.
    HBITMAP hbm = ::CreateBitmap(40, 40, 1, 32, NULL);
    HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
    auto clear = [hdcMem]() {
        RECT all = {0, 0, 40, 40};
        ::FillRect(hdcMem, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    };
    CFillingNode node;
    node.SetInitialRect(RECT{20, 20, 30, 30});
    // {20, 20, 30, 30} less 10,5 is {10, 15, 20, 25}. So 10,15 and 19,24 are the first and last
    // red pixels, 20,25 is just outside, and 25,25 would be red only if the offset were ignored.
    node.SetDrawOffset(10, 5);
    clear();
    node.DrawNode(FALSE, hdcMem);
    EXPECT_EQ(::GetPixel(hdcMem, 10, 15), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(hdcMem, 19, 24), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(hdcMem, 20, 25), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hdcMem, 25, 25), RGB(255, 255, 255));
    clear();
    // A forced hide, since a single counted one would leave a new node visible. The pixel checked
    // afterwards lies inside the area that was red before.
    node.ShowNode(FALSE, TRUE, FALSE);
    node.DrawNode(TRUE, hdcMem);
    EXPECT_EQ(::GetPixel(hdcMem, 12, 17), RGB(255, 255, 255));
    // Unhosted drawing nodes cannot join a tree.
    SECLayoutNode parent;
    EXPECT_EQ(parent.AddLayoutChild(&node), -1);
    // Any existing window will do as host here, and the desktop window needs no setting up.
    node.SetHostWindow(::GetDesktopWindow());
    EXPECT_EQ(parent.AddLayoutChild(&node), 1);
    // Taken out again so that neither local object refers to the other when they are destroyed.
    parent.RemoveLayoutChild(&node);
    ::SelectObject(hdcMem, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdcMem);
}
} // namespace

namespace
{
TEST(LayoutNodeTest, RealizingWithoutWindowsSettlesMovedFlags)
{
    SECLayoutNode root, child, leaf;
    root.AddLayoutChild(&child);
    root.SetInitialRect(RECT{0, 0, 100, 100});
    child.SetInitialRect(RECT{0, 0, 10, 10});
    RECT rcOut;
    // Moves the root by 5,5, which carries the child along, so both are marked as moved.
    root.RecalcNode(rcOut, RECT{5, 5, 100, 100}, FALSE, TRUE);
    EXPECT_TRUE(root.IsNodeMoved());
    EXPECT_TRUE(child.IsNodeMoved());
    // NULL stands in for a batch of window moves. With no windows in the tree there is nothing to
    // move, but the flags must still be cleared.
    EXPECT_TRUE(root.RealizeNode(NULL));
    EXPECT_FALSE(root.IsNodeMoved());
    EXPECT_FALSE(child.IsNodeMoved());
    // A node without children moves nothing, itself included.
    leaf.SetInitialRect(RECT{0, 0, 10, 10});
    leaf.RecalcNode(rcOut, RECT{1, 1, 10, 10}, FALSE, TRUE);
    // Success here doesn't mean that something was placed: the realized rectangle stays empty
    // although the applied one has changed.
    EXPECT_TRUE(leaf.RealizeNode(NULL));
    RECT rc;
    leaf.GetRealizedRect(rc);
    EXPECT_TRUE(::IsRectEmpty(&rc));
    // Frozen: nothing.
    root.FreezeLayout(TRUE, FALSE);
    // A frozen node reports FALSE, unlike the childless one above, which does nothing and still
    // returns TRUE.
    EXPECT_FALSE(root.RealizeNode(NULL));
}
} // namespace
