// The current cell against frozen rows and columns and the window's edge, a held arrow key, and
// the other views of a document following the current cell.
#include "GridTestApp.h"
#include "TestSupport.h"
#include "grid/core/GridParam.h"
#include "grid/core/GridView.h"
#include "grid/core/Style.h"
#include "CreateContext.h"
#include "Document.h"
#include "FrameWnd.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Puts a single key event into the system's input, which delivers it to the window with the focus.
// Callers therefore set the focus first and pump messages afterwards. A down event without its up
// event leaves the key held.
void SendCellKey(WORD vk, bool bUp)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof(INPUT));
}

// Both events are queued before any message is pumped, so the grid sees a short press and not a
// held key. The keystroke has been handled when this returns, and callers can check its effect at
// once.
void PressCellKey(WORD vk)
{
    SendCellKey(vk, false);
    SendCellKey(vk, true);
    PumpMessages(150);
}

// 60 rows x 30 columns, rows 1-2 and columns 1-2 frozen.
struct FrozenGrid : GridWindow
{
    // Refers to the grid that the base GridWindow holds. The base is constructed before this
    // member, so the pointer can already be followed here.
    CGXGridCore& g;
    FrozenGrid() : GridWindow(400, 300), g(*grid)
    {
        g.OnGridInitialUpdate();
        g.SetRowCount(60, GX_NOREDRAW);
        g.SetColCount(30, GX_NOREDRAW);
        // Widths of our own, whatever the font: the cases count on columns 1 to 5 being seen.
        g.SetColWidth(0, 0, 40, NULL, GX_NOREDRAW);
        // Columns 1 to 5 end at 40 + 5 * 60 = 340 pixels, inside the width of 400 asked for.
        g.SetColWidth(1, 30, 60, NULL, GX_NOREDRAW);
        // With two rows and two columns frozen, 3 is the first row and column that can scroll. A
        // top row or left column of 3 in the tests below therefore means that nothing is scrolled.
        g.SetFrozenRows(2, 0, GX_NOREDRAW);
        g.SetFrozenCols(2, 0, GX_NOREDRAW);
        grid->SetFocus();
        grid->UpdateWindow();
    }
};

// One key press: the scroll position and current cell before it, and the same two after it.
struct FrozenCase
{
    const char* name;
    // Decides what happens at the border between the scrolled and the frozen part. With row 10
    // both current and at the top, Up gives row 9 when TRUE, but row 2, the last frozen row, when
    // FALSE. The top row becomes 9 either way.
    BOOL bScrollBeforeMove;
    ROWCOL top, left; // scrolled to before the key
    ROWCOL startRow, startCol;
    WORD vk;
    ROWCOL row, col;        // reached
    ROWCOL newTop, newLeft; // scrolled to afterwards
};

const FrozenCase s_frozenCases[] = {
    {"Up from the first scrolled row scrolls first", TRUE, 10, 3, 10, 4, VK_UP, 9, 4, 9, 3},
    {"Up from the first scrolled row enters the frozen rows", FALSE, 10, 3, 10, 4, VK_UP, 2, 4, 9, 3},
    {"Up with nothing scrolled enters the frozen rows", TRUE, 3, 3, 3, 4, VK_UP, 2, 4, 3, 3},
    {"Up below the first scrolled row", FALSE, 10, 3, 11, 4, VK_UP, 10, 4, 10, 3},
    {"Down from the frozen rows to the first row shown", TRUE, 10, 3, 2, 4, VK_DOWN, 10, 4, 10, 3},
    {"Left from the first scrolled column scrolls first", TRUE, 3, 8, 5, 8, VK_LEFT, 5, 7, 3, 7},
    {"Left from the first scrolled column enters the frozen columns", FALSE, 3, 8, 5, 8, VK_LEFT, 5, 2, 3, 7},
    {"Right from the frozen columns to the first column shown", TRUE, 3, 8, 5, 2, VK_RIGHT, 5, 8, 3, 8},
};
} // namespace

TEST(GridCurrentCell, FrozenRowsAndColumnsScrollFirstOrAfter)
{
    FrozenGrid w;
    for (const FrozenCase& c : s_frozenCases)
    {
        SCOPED_TRACE(c.name);
        // All cases run on the same grid, so each sets the option, the current cell and the scroll
        // position itself and does not depend on the case before it.
        w.g.GetParam()->m_bScrollBeforeMove = c.bScrollBeforeMove;
        ASSERT_TRUE(w.g.ChangeCurrentCell(c.startRow, c.startCol, 0x02));
        // Scrolled after the current cell is set, because changing the cell may scroll the grid
        // itself; the key has to meet exactly the position named in the case.
        w.g.SetTopRow(c.top, GX_UPDATENOW);
        w.g.SetLeftCol(c.left, GX_UPDATENOW);
        w.grid->SetFocus();
        PressCellKey(c.vk);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(w.g.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.row, nRow);
        EXPECT_EQ(c.col, nCol);
        EXPECT_EQ(c.newTop, w.g.GetTopRow());
        EXPECT_EQ(c.newLeft, w.g.GetLeftCol());
    }
}

TEST(GridCurrentCell, MovingPastTheWindowEdgeScrollsTheCellIntoView)
{
    FrozenGrid w;
    struct Edge
    {
        WORD vk;
        bool bRows;
    } edges[] = {{VK_DOWN, true}, {VK_RIGHT, false}};
    for (const Edge& e : edges)
    {
        SCOPED_TRACE(e.bRows ? "rows" : "columns");
        // Back to the unscrolled position for each direction, since the pass for the rows leaves
        // the grid scrolled down. The check further below that the top row or left column is
        // greater than 3 relies on this start.
        w.g.SetTopRow(3, GX_UPDATENOW);
        w.g.SetLeftCol(3, GX_UPDATENOW);
        BOOL bPartial = FALSE;
        // The last visible row or column may be cut off by the window's edge. If row 9 is cut,
        // nLast becomes 8, and the key then moves to row 9, which has to be scrolled wholly into
        // view.
        ROWCOL nLast = e.bRows ? w.g.GetBottomVisibleRow(&bPartial) : w.g.GetRightVisibleCol(&bPartial);
        if (bPartial)
            nLast--; // the last whole row (column)
        // The other coordinate, column 4 or row 5, stays well inside the window, so only the
        // direction under test can cause scrolling.
        ASSERT_TRUE(w.g.ChangeCurrentCell(e.bRows ? nLast : 5, e.bRows ? 4 : nLast, 0x02));
        w.grid->SetFocus();
        PressCellKey(e.vk);
        ROWCOL nRow = 0, nCol = 0;
        w.g.GetCurrentCell(nRow, nCol);
        EXPECT_EQ(nLast + 1, e.bRows ? nRow : nCol);
        BOOL bNowPartial = FALSE;
        ROWCOL nNowLast =
            e.bRows ? w.g.GetBottomVisibleRow(&bNowPartial) : w.g.GetRightVisibleCol(&bNowPartial);
        EXPECT_GT(e.bRows ? w.g.GetTopRow() : w.g.GetLeftCol(), 3u);
        // The cell reached is nLast + 1. It is wholly visible if a later row or column shows after
        // it, or if it is the last one shown and is not cut off.
        EXPECT_TRUE(nNowLast > nLast + 1 || (nNowLast == nLast + 1 && !bNowPartial));
    }
}

TEST(GridCurrentCell, HeldArrowKeyRepeatsUntilReleased)
{
    FrozenGrid w;
    // Enough rows that the held key cannot run into the end of the grid while the test waits.
    w.g.SetRowCount(5000, GX_UPDATENOW);
    ASSERT_TRUE(w.g.ChangeCurrentCell(3, 3, 0x02));
    w.grid->SetFocus();
    PumpMessages(50);
    // Only one down event is sent, and SendInput adds no repeats of its own, so further steps have
    // to come from the grid.
    SendCellKey(VK_DOWN, false);
    PumpMessages(1500);
    ROWCOL nRow = 0, nCol = 0;
    w.g.GetCurrentCell(nRow, nCol);
    // Looked at while the key is still down; after the release both scroll flags must be off
    // again.
    EXPECT_TRUE(w.g.m_bAutoScrollByKey);
    SendCellKey(VK_DOWN, true);
    PumpMessages(100);
    ROWCOL nHeldRow = 0;
    w.g.GetCurrentCell(nHeldRow, nCol);
    // Starting at row 3, the press itself leads to row 4, so row 8 needs at least four repeats.
    EXPECT_GE(nHeldRow, 8u); // one press, then repeats
    EXPECT_FALSE(w.g.m_bAutoScroll);
    EXPECT_FALSE(w.g.m_bAutoScrollByKey);
    // Waits on after the release, so a repeat still running would move the row away from nHeldRow.
    PumpMessages(400);
    w.g.GetCurrentCell(nRow, nCol);
    EXPECT_EQ(nHeldRow, nRow);
    EXPECT_EQ(3u, nCol);
    // Without auto-repeat a held key moves once.
    w.g.m_bKeyAutoRepeat = FALSE;
    SendCellKey(VK_DOWN, false);
    PumpMessages(1200);
    SendCellKey(VK_DOWN, true);
    PumpMessages(100);
    w.g.GetCurrentCell(nRow, nCol);
    EXPECT_EQ(nHeldRow + 1, nRow);
}

namespace
{
// Views of one document share one parameter object, as an application's grid views do.
CGXGridParam* s_pHintParam = NULL;
// The framework creates this view from its runtime class, with no chance to pass arguments, so the
// shared parameter object reaches it through s_pHintParam. That pointer must be set before the
// frame's initial update.
class CHintGridView : public CGXGridView
{
    DECLARE_DYNCREATE(CHintGridView)

  public:
    void OnInitialUpdate() override
    {
        // Attached before the base class does its initial update, so that the update already works
        // with the shared parameters.
        AttachParamObject(s_pHintParam, FALSE);
        CGXGridView::OnInitialUpdate();
        SetHintsEnabled(TRUE);
    }
    BOOL TransferCurrentCell(BOOL bSave, UINT flags, BOOL bCreateHint) override
    {
        // Counts only the calls made without a hint. That is how a request coming from another
        // view arrives, so it is not sent round again.
        nTransfers += !bCreateHint;
        // A refusing view returns FALSE without calling the base class, so nothing of its own is
        // stored.
        return !bRefuse && CGXGridView::TransferCurrentCell(bSave, flags, bCreateHint);
    }
    BOOL bRefuse = FALSE;
    int nTransfers = 0;
};
IMPLEMENT_DYNCREATE(CHintGridView, CGXGridView)

struct HintFrame
{
    // Allocated with new and not deleted here: a CFrameWnd deletes itself once its window is
    // destroyed. That is why the destructor only calls DestroyWindow, which takes the view along
    // as a child window.
    CFrameWnd* pFrame = new CFrameWnd;
    CHintGridView* pView = NULL;
    HintFrame(CDocument* pDoc, int x)
    {
        pFrame->Create(NULL, _T("Ansicht"), WS_OVERLAPPEDWINDOW, CRect(x, 30, x + 300, 330));
        CCreateContext ctx;
        ctx.m_pNewViewClass = RUNTIME_CLASS(CHintGridView);
        ctx.m_pCurrentDoc = pDoc;
        pView = (CHintGridView*)pFrame->CreateView(&ctx);
        // Sends the initial update to the view, which runs OnInitialUpdate above and attaches the
        // parameters.
        pFrame->InitialUpdateFrame(pDoc, TRUE);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
    }
    ~HintFrame()
    {
        pFrame->DestroyWindow();
    }
};
} // namespace

TEST(GridCurrentCell, OtherViewsOfTheDocumentFollow)
{
    EnsureGridLibrary();
    CGXGridParam param;
    s_pHintParam = &param;
    CDocument doc;
    // The document is a local variable. By default MFC deletes a document when its last view goes,
    // which would be a delete of stack memory here.
    doc.m_bAutoDelete = FALSE;
    {
        // The inner block destroys both frames with their views while the document and the
        // parameter object they use still exist.
        HintFrame a(&doc, 20), b(&doc, 340);
        CHintGridView& v1 = *a.pView;
        CHintGridView& v2 = *b.pView;
        v1.SetRowCount(30, GX_UPDATENOW);
        v1.SetColCount(5, GX_UPDATENOW);
        ASSERT_TRUE(v1.ChangeCurrentCell(2, 2, 0x0A));
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(v2.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(2u, nRow);
        EXPECT_EQ(2u, nCol);
        // A key in one view moves the other's current cell; the focus stays where it was.
        a.pFrame->SetForegroundWindow();
        v1.SetFocus();
        PumpMessages(50);
        PressCellKey(VK_DOWN);
        EXPECT_TRUE(v2.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(3u, nRow);
        EXPECT_EQ(2u, nCol);
        // The other view followed without taking the focus, so the next key would still go to the
        // first view.
        EXPECT_EQ(v1.GetSafeHwnd(), ::GetFocus());
        // Storing asks the other view too; one refusal refuses all.
        v2.nTransfers = 0;
        EXPECT_TRUE(v1.TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE));
        EXPECT_EQ(1, v2.nTransfers);
        v2.bRefuse = TRUE;
        EXPECT_FALSE(v1.TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE));
        // The second view is still refusing at this point; the call succeeds because without a
        // hint that view is not asked.
        EXPECT_TRUE(v1.TransferCurrentCell(TRUE, GX_UPDATENOW, FALSE)); // no hint: only its own
        v2.bRefuse = FALSE;
        // With hints off the other view stays.
        v1.SetHintsEnabled(FALSE);
        ASSERT_TRUE(v1.ChangeCurrentCell(7, 4, 0x0A));
        EXPECT_TRUE(v2.GetCurrentCell(nRow, nCol));
        // Still row 3, where the Down key left the second view, although the first one is now in
        // row 7.
        EXPECT_EQ(3u, nRow);
        // A move that asks for no hint (0x40) likewise.
        v1.SetHintsEnabled(TRUE);
        // 0x4A is the 0x0A of the earlier moves with 0x40 added. Hints are on again, so the flag
        // alone keeps the second view in row 3.
        ASSERT_TRUE(v1.ChangeCurrentCell(8, 4, 0x4A));
        EXPECT_TRUE(v2.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(3u, nRow);
    }
    s_pHintParam = NULL;
}

TEST(GridCurrentCell, HidingTheEditedRowOrColumnStoresTheEdit)
{
    struct Case
    {
        const char* name;
        bool bRow;
    } cases[] = {{"row", true}, {"column", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new window for each case, because the first one leaves row 3 hidden and a value stored
        // in the cell.
        GridWindow w(300, 200);
        CGXGridCore& g = *w.grid;
        g.OnGridInitialUpdate();
        g.SetRowCount(10, GX_NOREDRAW);
        g.SetColCount(5, GX_NOREDRAW);
        ASSERT_TRUE(g.ChangeCurrentCell(3, 2, 0x0A));
        w.grid->SetFocus();
        PumpMessages(50);
        // The virtual key codes of letters are their capital letters; pressed without Shift they
        // type "neu".
        for (WORD vk : {'N', 'E', 'U'})
            PressCellKey(vk);
        CGXControl* pControl = g.GetControl(3, 2);
        // The check at the end needs a control with a window of its own, and one that is visible
        // now; otherwise its being hidden later would prove nothing.
        ASSERT_TRUE(pControl != NULL && pControl->GetWndPtr() != NULL);
        ASSERT_TRUE(pControl->GetWndPtr()->IsWindowVisible());
        // A size of 0 hides the row or column. Row 3 and column 2 both hold the cell being edited,
        // so either way the edit loses its place on the screen.
        if (c.bRow)
            g.SetRowHeight(3, 3, 0);
        else
            g.SetColWidth(2, 2, 0);
        EXPECT_EQ(CString("neu"), g.GetStoredValueText(3, 2));
        EXPECT_FALSE(pControl->GetWndPtr()->IsWindowVisible());
    }
}

// Setting the current cell from the program leaves the old cell as the keyboard does: the edit
// typed there is stored, the control is no longer bound to it, and the new cell's control is.
TEST(GridCurrentCell, SettingTheCurrentCellLeavesTheOldCellsControl)
{
    FrozenGrid w;
    CGXGridCore& g = w.g;
    ASSERT_TRUE(g.SetCurrentCell(4, 4));
    CGXControl* pControl = g.GetControl(4, 4);
    ASSERT_NE(nullptr, pControl);
    g.GridWnd()->SetFocus();
    TypeText("neu");
    PumpMessages(50);
    // Makes sure an edit is really under way, so that the inactive state checked below is an
    // effect of the move.
    ASSERT_TRUE(pControl->IsActive());
    ASSERT_TRUE(g.SetCurrentCell(5, 4, GX_NOREDRAW));
    EXPECT_STREQ("neu", g.GetStoredValueText(4, 4));
    EXPECT_FALSE(pControl->IsActive());
    // The control must no longer take (4,4) for its cell, or later input could be put down to the
    // cell that was left.
    EXPECT_FALSE(pControl->IsInitAt(4, 4));
    EXPECT_TRUE(g.GetControl(5, 4)->IsInitAt(5, 4));
    EXPECT_TRUE(g.IsCurrentCell(5, 4));
    w.grid->UpdateWindow();
    // The move was made with GX_NOREDRAW, yet after UpdateWindow the window has to show the same
    // pixels as RenderGrid gives, with no remains of the old cell.
    EXPECT_TRUE(CaptureClient(w.grid.get()).px == RenderGrid(&g, w.grid.get()).px);
}

// A current cell that goes away keeps its place: the next arrow key starts from there, not from
// the top left cell.
TEST(GridCurrentCell, ALostCurrentCellKeepsItsPlaceForTheNextKey)
{
    struct
    {
        const char* name;
        void (*lose)(CGXGridCore& g);
        // The key goes on from the remembered place (10,5), so Right leads to column 6. With the
        // rows cut to 8, row 10 no longer exists and the move ends in row 8, the last one left.
        ROWCOL row, col; // reached by the Right key afterwards
    } cases[] = {
        {"row removed", [](CGXGridCore& g) { g.RemoveRows(10, 10); }, 10, 6},
        {"column removed", [](CGXGridCore& g) { g.RemoveCols(5, 5); }, 10, 6},
        {"rows cut below it", [](CGXGridCore& g) { g.SetRowCount(8); }, 8, 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrozenGrid w;
        CGXGridCore& g = w.g;
        ASSERT_TRUE(g.SetCurrentCell(10, 5));
        c.lose(g);
        ROWCOL nRow = 0, nCol = 0;
        // GetCurrentCell reports FALSE because there is no current cell, but it still fills in the
        // old place. Callers must go by the return value and not by the coordinates.
        EXPECT_FALSE(g.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(10u, nRow);
        EXPECT_EQ(5u, nCol);
        EXPECT_EQ(10u, g.GetParam()->m_nCurrentRow);
        EXPECT_EQ(5u, g.GetParam()->m_nCurrentCol);
        g.GridWnd()->SetFocus();
        PressCellKey(VK_RIGHT);
        EXPECT_TRUE(g.IsCurrentCell(c.row, c.col));
    }
}
