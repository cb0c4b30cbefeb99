// Style storage and composition: what a cell is drawn with, undo records through a fake command
// factory, hints through a fake hint component, and the question before too large a change.
#include "GridTestApp.h"
#include "grid/core/AppData.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/FlagScope.h"
#include "grid/features/CommandFactory.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PluginComponent.h"
#include "Dialog.h"
#include "GridIds.h"
#include "TestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Records what the engine hands to the command factory.
class StorageCommandFactory : public CGXCommandFactory
{
  public:
    // Logs the top left cell and the type, then lets the base class make the real command, so that
    // the engine goes on as usual. For one store this entry comes before the "add" entry of
    // AddCommand.
    CObject* CreateSetStyleRangeCmd(const CGXCellRange& range, int nType, CObArray* pOld) override
    {
        log.push_back("range " + std::to_string(range.top) + "," + std::to_string(range.left) + " type " +
                      std::to_string(nType));
        return CGXCommandFactory::CreateSetStyleRangeCmd(range, nType, pOld);
    }
    void AddCommand(CGXGridCore* pGrid, CObject* pCmd, int ctCmd) override
    {
        log.push_back("add " + std::to_string(ctCmd));
        CGXCommandFactory::AddCommand(pGrid, pCmd, ctCmd);
    }
    // Does not call the base class: it moves the current cell itself, without redraw, and that
    // move is what UndoAndRedoMoveTheCurrentCell finds afterwards.
    void ShowCommandCell(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL) override
    {
        log.push_back("move " + std::to_string(nRow) + "," + std::to_string(nCol));
        pGrid->SetCurrentCell(nRow, nCol, GX_NOREDRAW);
    }
    std::vector<std::string> log;
};

class FakeHints : public CGXAbstractGridUpdateHintImp
{
  public:
    void HintStyleRange(CGXGridCore*, const CGXCellRange&, const CGXStyle*, int, int, UINT) override
    {
        nStyleRange++;
    }
    int nStyleRange = 0;
};

// A 40 by 30 grid wired to both fakes. The raw pointers are for looking at the fakes only;
// AddOwnedImp hands them to the grid, so a test must not delete them. The GridWindow base is built
// before the members, which is why g can bind to *grid.
struct StoreGrid : GridWindow
{
    CGXGridCore& g;
    StorageCommandFactory* pUndo = new StorageCommandFactory;
    FakeHints* pHints = new FakeHints;
    StoreGrid() : GridWindow(300, 200), g(*grid)
    {
        g.m_pUndoImp = pUndo;
        g.AddOwnedImp(pUndo);
        g.m_pUpdateHintImp = pHints;
        g.AddOwnedImp(pHints);
        g.SetHintsEnabled(TRUE);
        g.OnGridInitialUpdate();
        g.SetRowCount(40, GX_NOREDRAW);
        g.SetColCount(30, GX_NOREDRAW);
        // Paints what the set-up left pending and then empties the log, so that a test sees only
        // the records and invalid areas it causes itself.
        grid->UpdateWindow();
        pUndo->log.clear();
    }
};
} // namespace

TEST(GridStorage, CompositionTable)
{
    StoreGrid w;
    CGXGridCore& g = w.g;
    // The address of a temporary style is fine here, as the temporary lives until the end of the
    // whole call. The same form is used for the stores below.
    g.SetStyleRange(CGXCellRange().SetRows(2, 2), &CGXStyle().SetTextColor(RGB(1, 1, 1)).SetValue("zeile"),
                    gxOverride, 0, NULL, GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange().SetRows(20, 20), &CGXStyle().SetValue("r20"), gxOverride, 0, NULL,
                    GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange().SetCols(3, 3),
                    &CGXStyle().SetTextColor(RGB(2, 2, 2)).SetHorizontalAlignment(DT_RIGHT), gxOverride, 0,
                    NULL, GX_NOREDRAW);
    g.SetStyleRange(CGXCellRange().SetTable(), &CGXStyle().SetMaxLength(7), gxOverride, 0, NULL, GX_NOREDRAW);
    // Cell (2, 3) now lies under all four kinds of style: its value comes from the cell, its
    // colour from the row, its alignment from the column and its maximum length from the table.
    g.SetStyleRange(CGXCellRange(2, 3), &CGXStyle().SetValue("zelle"), gxOverride, 0, NULL, GX_NOREDRAW);
    struct Case
    {
        ROWCOL row, col;
        const char* value;
        COLORREF text; // (0xFFFFFFFF: the standard black)
        DWORD align;
        // 0 stands for a composed style that does not include a maximum length, as at (0, 0),
        // where the table style does not arrive.
        WORD maxLength;
        // 0 stands for the control of the default base style, which the comparison below puts in
        // its place.
        WORD control;
    } cases[] = {
        {2, 3, "zelle", RGB(1, 1, 1), DT_RIGHT, 7, 0}, // cell over row over column over table
        {2, 5, "zeile", RGB(1, 1, 1), DT_LEFT, 7, 0},
        {4, 3, "", RGB(2, 2, 2), DT_RIGHT, 7, 0},
        // Headers: letters and numbers; the row style of row 0 and the column style of column 0
        // share the table's slot (0, 0), so the table style reaches them, not cell (0, 0).
        {0, 28, "AB", 0xFFFFFFFF, DT_CENTER, 7, GX_IDS_CTRL_HEADER},
        {0, 3, "C", 0xFFFFFFFF, DT_CENTER, 7, GX_IDS_CTRL_HEADER}, // column styles stop at the header
        {12, 0, "12", 0xFFFFFFFF, DT_LEFT, 7, GX_IDS_CTRL_HEADER},
        {0, 0, "", 0xFFFFFFFF, DT_CENTER, 0, GX_IDS_CTRL_HEADER},
        {20, 0, "20", 0xFFFFFFFF, DT_LEFT, 7, GX_IDS_CTRL_HEADER}, // row styles stop at the row header
        {20, 7, "r20", 0xFFFFFFFF, DT_LEFT, 7, 0},
    };
    for (const Case& c : cases)
    {
        CGXStyle s;
        g.ComposeStyleRowCol(c.row, c.col, &s, TRUE);
        EXPECT_EQ(CString(c.value), s.GetValue()) << c.row << "," << c.col;
        if (c.text != 0xFFFFFFFF)
        {
            EXPECT_EQ(c.text, s.GetTextColor()) << c.row << "," << c.col;
        }
        EXPECT_EQ(c.align, s.GetHorizontalAlignment()) << c.row << "," << c.col;
        EXPECT_EQ(c.maxLength, s.GetInclude(CGXStyle::ibMaxLength) ? s.GetMaxLength() : 0)
            << c.row << "," << c.col;
        EXPECT_EQ(c.control ? c.control : g.GetDefaultBaseStyle().GetControl(), s.GetControl());
    }
    // The letters count in base 26 without a zero digit: 28 is 1 * 26 + 2, so "AB"; 702 is 26 * 26
    // + 26, so "ZZ"; 703 is 676 + 26 + 1, so "AAA".
    struct Letters
    {
        ROWCOL col;
        const char* text;
    } letters[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {28, "AB"},
                   {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const Letters& l : letters)
        EXPECT_EQ(CString(l.text), CGXGridCore::GetColumnLetters(l.col)) << l.col;

    // Negative numbers in the colour of attribute 52797; zero not.
    CGXStyle neg;
    neg.SetNegativeNumberColor(RGB(255, 0, 0));
    g.SetStyleRange(CGXCellRange(5, 5, 6, 5), &neg, gxOverride, 0, NULL, GX_NOREDRAW);
    // The values are stored after the colour, into the same cells, and must leave it in place:
    // only then does composing -1.5 give red text.
    g.SetValueRange(CGXCellRange(5, 5), "-1.5", gxOverride, 0, GX_NOREDRAW);
    g.SetValueRange(CGXCellRange(6, 5), "0", gxOverride, 0, GX_NOREDRAW);
    CGXStyle s5, s6;
    g.ComposeStyleRowCol(5, 5, &s5);
    g.ComposeStyleRowCol(6, 5, &s6);
    EXPECT_EQ(RGB(255, 0, 0), s5.GetTextColor());
    EXPECT_NE(RGB(255, 0, 0), s6.GetTextColor());
}

TEST(GridStorage, EqualStyleChangesNothing)
{
    StoreGrid w;
    CGXGridCore& g = w.g;
    EXPECT_TRUE(g.SetValueRange(CGXCellRange(3, 3, 4, 4), "x", gxOverride, 0, GX_INVALIDATE));
    // One store over four cells makes a single command, not one for each cell.
    EXPECT_EQ(2u, w.pUndo->log.size()); // range and add
    EXPECT_EQ(1, w.pHints->nStyleRange);
    // Paints the area the first store invalidated; otherwise the last check would find that area
    // and not what the second store did.
    w.grid->UpdateWindow();
    w.pUndo->log.clear();
    // FALSE here means that nothing needed changing, not that the store was refused.
    EXPECT_FALSE(g.SetValueRange(CGXCellRange(3, 3, 4, 4), "x", gxOverride, 0, GX_INVALIDATE));
    EXPECT_TRUE(w.pUndo->log.empty());
    EXPECT_EQ(1, w.pHints->nStyleRange);
    CRect rectUpdate;
    EXPECT_FALSE(w.grid->GetUpdateRect(&rectUpdate));
}

TEST(GridStorage, UndoAndRedoMoveTheCurrentCell)
{
    StoreGrid w;
    for (int ctCmd : {gxUndo, gxRedo})
    {
        w.pUndo->log.clear();
        // Starts away from the range, so that ending at its top left cell (7, 8) proves a move.
        w.g.SetCurrentCell(1, 1, GX_NOREDRAW);
        CString s;
        // The text differs between the two passes because storing an equal style changes nothing
        // and makes no command, as EqualStyleChangesNothing shows.
        s.Format("v%d", ctCmd);
        EXPECT_TRUE(w.g.SetStyleRange(CGXCellRange(7, 8, 9, 9), &CGXStyle().SetValue(s), gxOverride, 0, NULL,
                                      GX_NOREDRAW, ctCmd));
        ROWCOL r, c;
        EXPECT_TRUE(w.g.GetCurrentCell(r, c));
        EXPECT_EQ(7u, r);
        EXPECT_EQ(8u, c);
        // Index 1 expects exactly one entry before the add. The index is not checked, so an empty
        // log would be read out of bounds.
        EXPECT_EQ("add " + std::to_string(ctCmd), w.pUndo->log[1]);
    }
}

TEST(GridStorage, HugeRangeAsksFirst)
{
    StoreGrid w;
    w.g.SetRowCount(40000, GX_NOREDRAW);
    // The new row count may have left records of its own; the checks below are about the store
    // alone.
    w.pUndo->log.clear();
    testing_support::MessageBoxes boxes;
    boxes.Expect(IDCANCEL, "Operation kann nicht r");
    EXPECT_FALSE(w.g.SetValueRange(CGXCellRange(1, 1, 40000, 1), "x", gxOverride, 0, GX_NOREDRAW));
    // Nothing pending means that the question did come up, so the refusal is the answer Cancel and
    // not some other failure.
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_EQ(CString(""), w.g.GetStoredValueText(1, 1));
    EXPECT_TRUE(w.pUndo->log.empty());
    // OK stores without an undo record.
    boxes.Expect(IDOK);
    EXPECT_TRUE(w.g.SetValueRange(CGXCellRange(1, 1, 40000, 1), "x", gxOverride, 0, GX_NOREDRAW));
    // The last row of the range is read, to show that the store ran to its end.
    EXPECT_EQ(CString("x"), w.g.GetStoredValueText(40000, 1));
    EXPECT_TRUE(w.pUndo->log.empty());
}

// The test program installs the long-operation component: it is taken away here, so that the
// operations count their depth themselves.
TEST(GridStorage, LongOperationDepthWithoutComponent)
{
    // Holds to the end of the test, so the store into w further down runs without the component as
    // well.
    CGXValueScope<CGXAbstractLongOperationImp*> withoutComponent(GXGetAppData()->m_pLongOperationImp, NULL);
    ASSERT_EQ(NULL, GXGetAppData()->m_pLongOperationImp);
    CGXLongOperationSettings* p = GXGetLongOperationSettings();
    // The level is compared with its value at the start instead of with 0, so the test does not
    // depend on what ran before it.
    int nDepth = p->m_nOperationLevel;
    {
        // The constructor raises the level and the destructor lowers it. The nested blocks end b
        // before a, so the level has to be back at nDepth after both.
        CGXLongOperation a;
        EXPECT_EQ(nDepth + 1, p->m_nOperationLevel);
        {
            CGXLongOperation b;
            EXPECT_EQ(nDepth + 2, p->m_nOperationLevel);
            // Starts as TRUE so that the FALSE found afterwards must have been written by
            // DoMessages.
            BOOL bAbort = TRUE;
            EXPECT_FALSE(b.DoMessages(bAbort));
            EXPECT_FALSE(bAbort);
            EXPECT_FALSE(b.NeedMessages());
        }
    }
    EXPECT_EQ(nDepth, p->m_nOperationLevel);
    HCURSOR hCursor = ::GetCursor();
    StoreGrid w;
    w.g.SetValueRange(CGXCellRange(1, 1, 20, 20), "y", gxOverride, 0, GX_NOREDRAW);
    // A store has to leave both the level and the mouse cursor as it found them.
    EXPECT_EQ(nDepth, p->m_nOperationLevel);
    EXPECT_EQ(hCursor, ::GetCursor());
}

namespace
{
// A plug-in that takes the auto-scroll timer.
class TimerPlugin : public CGXPluginComponent
{
  public:
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == 992)
        {
            nSeen++;
            // Tells the grid to stop handling the message. It is set for timer 992 alone, so other
            // timers still get through to the grid.
            m_bExitMesssage = TRUE;
        }
    }
    int nSeen = 0;
    // The macro switches the access to protected, so members that the tests read have to be
    // declared before it.
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TimerPlugin, CGXPluginComponent)
ON_WM_TIMER()
END_MESSAGE_MAP()

// A grid window that counts the timer messages reaching its own handling.
class CountingGrid : public CGXGridWnd
{
  public:
    // Counts timer 992 separately from the total, so that a test can tell a message kept by the
    // plug-in from one let through.
    BOOL OnGridTimer(UINT_PTR nIDEvent) override
    {
        nSeen += nIDEvent == 992;
        nAll++;
        return FALSE;
    }
    int nSeen = 0;
    int nAll = 0;
};
} // namespace

TEST(GridPlugins, PluginKeepsTimerFromGrid)
{
    EnsureGridLibrary();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), _T("Plug"), WS_POPUP, CRect(0, 0, 100, 100), NULL, 0);
    CountingGrid grid;
    TimerPlugin* pPlugin = new TimerPlugin;
    // Added before the window is created, and not deleted by the test.
    grid.AddPlugin(pPlugin);
    grid.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1);
    grid.OnGridInitialUpdate();
    // SendMessage returns only after the message has been handled, so the counters can be read at
    // once.
    grid.SendMessage(WM_TIMER, 992, 0);
    EXPECT_EQ(1, pPlugin->nSeen);
    EXPECT_EQ(0, grid.nSeen);
    grid.SendMessage(WM_TIMER, 5, 0);
    // The total is 1 after two messages: 992 stayed with the plug-in, 5 came through.
    EXPECT_EQ(1, grid.nAll); // other timers go on
    grid.DestroyWindow();
    // Destroying the grid must not take its parent window along.
    EXPECT_TRUE(::IsWindow(parent.GetSafeHwnd()));
    parent.DestroyWindow();
}

namespace
{
// Notes the structure changes the plug-ins are told of.
class StructurePlugin : public CGXPluginComponent
{
  public:
    // The first line comes in wParam and the signed count in lParam. The cast to LONG keeps the
    // low 32 bits with their sign, so three removed rows read as "-3".
    LRESULT OnRows(WPARAM wParam, LPARAM lParam)
    {
        heard.push_back("rows " + std::to_string(wParam) + " " + std::to_string((LONG)lParam));
        return 0;
    }
    LRESULT OnCols(WPARAM wParam, LPARAM lParam)
    {
        heard.push_back("cols " + std::to_string(wParam) + " " + std::to_string((LONG)lParam));
        return 0;
    }
    std::vector<std::string> heard;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StructurePlugin, CGXPluginComponent)
ON_MESSAGE(WM_GX_ROWSCHANGED, OnRows)
ON_MESSAGE(WM_GX_COLSCHANGED, OnCols)
END_MESSAGE_MAP()
} // namespace

// Lines inserted, removed or counted anew reach every plug-in with the first line and the
// signed count, whichever of the grid's operations made them.
TEST(GridPlugins, StructureChangesReachThePlugins)
{
    GridWindow w(300, 200);
    CGXGridWnd& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(10, GX_NOREDRAW);
    g.SetColCount(5, GX_NOREDRAW);
    // Two plug-ins, so that a notice that stops at the first one is noticed.
    StructurePlugin* apPlugins[] = {new StructurePlugin, new StructurePlugin};
    for (StructurePlugin* pPlugin : apPlugins)
        g.AttachPluginComponent(pPlugin);
    // The cases build on each other and must keep their order. Rows go 10, 13, 10, 12, 15; columns
    // go 5, 6, 4, 1, 0, 4. So SetRowCount(12) on 10 rows is heard as "rows 11 2", and
    // SetColCount(1) on 4 columns as "cols 2 -3".
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> heard;
    } cases[] = {
        {"insert rows", [&] { g.InsertRows(5, 3); }, {"rows 5 3"}},
        {"remove rows", [&] { g.RemoveRows(4, 6); }, {"rows 4 -3"}},
        {"insert columns", [&] { g.InsertCols(2, 1); }, {"cols 2 1"}},
        {"remove columns", [&] { g.RemoveCols(5, 6); }, {"cols 5 -2"}},
        {"more rows", [&] { g.SetRowCount(12); }, {"rows 11 2"}},
        {"fewer columns", [&] { g.SetColCount(1); }, {"cols 2 -3"}},
        {"row count grown",
         [&] {
             g.StoreRowCount(15);
             // Takes the old count: 15 rows are stored and 12 were there, so the first new row is
             // 13 and the count 3.
             g.UpdateChangedRowCount(12, GX_UPDATENOW, FALSE);
         },
         {"rows 13 3"}},
        {"column count shrunk",
         [&] {
             g.StoreColCount(0);
             g.UpdateChangedColCount(1, GX_UPDATENOW, FALSE);
         },
         {"cols 1 -1"}},
        {"store and update steps",
         [&] {
             g.StoreInsertCols(1, 4);
             g.UpdateInsertCols(1, 4, GX_UPDATENOW, FALSE);
         },
         {"cols 1 4"}},
    };
    for (const Case& c : cases)
    {
        for (StructurePlugin* pPlugin : apPlugins)
            pPlugin->heard.clear();
        c.change();
        // The whole list is compared, so a change told twice fails just like one not told.
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(c.heard, apPlugins[i]->heard) << c.what << ", plug-in " << i + 1;
    }
}

TEST(GridWindow, MadeFromDialogTemplate)
{
    EnsureGridLibrary();
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_GRIDDLG, NULL));
    CWnd* pWnd = dlg.GetDlgItem(IDC_TEST_GRID);
    ASSERT_NE(nullptr, pWnd);
    // FromHandlePermanent finds only objects already attached to a window and makes no temporary
    // wrapper, so a result proves that creating the dialog made a C++ object for the grid.
    CGXGridWnd* pGrid = (CGXGridWnd*)CWnd::FromHandlePermanent(pWnd->GetSafeHwnd());
    ASSERT_NE(nullptr, pGrid);
    ASSERT_TRUE(pGrid->IsKindOf(RUNTIME_CLASS(CGXGridWnd)));
    EXPECT_TRUE(CGXGridWnd::IsClassCreated(pGrid));
    pGrid->OnGridInitialUpdate();
    pGrid->SetRowCount(5, GX_NOREDRAW);
    pGrid->SetColCount(3, GX_NOREDRAW);
    pGrid->Invalidate();
    pGrid->UpdateWindow();
    Pixels px = CaptureClient(pGrid);
    CRect c = pGrid->CalcCellRect(0, 1);
    // Two pixels inside the column header, clear of its edge, the colour is that of a button face.
    EXPECT_EQ(ToRGB(::GetSysColor(COLOR_BTNFACE)), px.At(c.left + 2, c.top + 2));
    dlg.DestroyWindow();
    // pGrid may be used only as an address from here on.
    EXPECT_FALSE(CGXGridWnd::IsClassCreated(pGrid)); // deleted with the dialog
}

TEST(GridWindow, UninitialisedPaintValidatesTheWindow)
{
    EnsureGridLibrary();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), _T("Leer"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), NULL,
                    0);
    // OnGridInitialUpdate is left out on purpose: painting in this state is what the test is
    // about.
    CGXGridWnd grid;
    grid.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1);
    testing_support::MessageBoxes boxes;
    boxes.Expect(IDOK);
    grid.Invalidate();
    grid.UpdateWindow(); // throws inside; reported once
    CRect rect;
    // An area left invalid would make Windows ask for painting again and again, each time with
    // another message box.
    EXPECT_FALSE(grid.GetUpdateRect(&rect));
    // Gives a repeated paint the time to show up before the boxes are counted.
    testing_support::PumpMessages(50);
    EXPECT_EQ(1u, boxes.Shown().size());
    grid.DestroyWindow();
    parent.DestroyWindow();
}

namespace
{
class FakeFrame : public CGXAbstractGridExcelLikeFrameImp
{
  public:
    // Notes both flags as digits, "11" for hiding with redraw, and returns the state before the
    // call, as a caller needs it to put the frame back afterwards.
    BOOL ShowFrame(CGXGridCore*, BOOL bHide, BOOL bRedraw) override
    {
        calls.push_back(std::to_string(bHide) + std::to_string(bRedraw));
        BOOL bOld = bHidden;
        bHidden = bHide;
        return bOld;
    }
    BOOL bHidden = FALSE;
    std::vector<std::string> calls;
};
} // namespace

TEST(GridForwarders, FrameHiddenDuringStructureChanges)
{
    StoreGrid w;
    FakeFrame* pFrame = new FakeFrame;
    w.g.m_pExcelLikeFrameImp = pFrame;
    w.g.AddOwnedImp(pFrame);
    EXPECT_TRUE(w.g.InsertRows(2, 1, NULL, NULL, NULL, 0, GX_NOREDRAW));
    // The frame is hidden first and then shown again. The extra parentheses keep the macro from
    // splitting the list at its comma.
    EXPECT_EQ((std::vector<std::string>{"11", "01"}), pFrame->calls);
    EXPECT_FALSE(pFrame->bHidden);
    // Without components the forwarders answer 0.
    CGXGridCore bare;
    EXPECT_FALSE(bare.ShowExcelFrame(TRUE, TRUE));
    EXPECT_FALSE(bare.Undo());
    EXPECT_FALSE(bare.SearchNext(TRUE));
    EXPECT_FALSE(bare.IsRowHidden(3));
    bare.m_pUserResizeCellsImp = NULL; // still owned and released by the grid
    EXPECT_FALSE(bare.CanUserResizeCol(1));
}

TEST(GridForwarders, FindSettingsWorkingCopy)
{
    CGXFindReplaceSettings* p = GXGetFindReplaceSettings();
    p->m_strFind = "Abc";
    p->m_bMatchCase = FALSE;
    // Derives m_strFindUpper from m_strFind and m_bMatchCase, so it has to be called again after
    // either changes. With case matching on, the member holds the text unchanged, despite its
    // name.
    p->PrepareSearchText();
    EXPECT_EQ(CString("ABC"), p->m_strFindUpper);
    p->m_bMatchCase = TRUE;
    p->PrepareSearchText();
    EXPECT_EQ(CString("Abc"), p->m_strFindUpper);
}
