// Dragging a toolbar with real input: docking on another side, floating, docking back by a double
// click on the floating caption, cancelling, Ctrl and Shift; floating frames that follow the
// frame's activation, a modal dialog and the visibility of their bar.
#include "BarsTestApp.h"
#include "DockContext.h"
#include "Dialog.h"
#include "MiniDockFrameWnd.h"
#include "TestSupport.h"
#include "ToolBar.h"
#include <atomic>

using namespace testing_support;

namespace
{
// Drives docking and floating with scripted input and then inspects the bars, dock rows and window
// rectangles. DragFrame sets up a frame whose top row holds a toolbar and a spare bar; FloatingBar
// starts from there with the toolbar already floating. A test first builds its script, then Run
// plays it while the drag loop runs on the test's own thread. Conditions between the steps read
// the mouse capture and the toolbar's dock context, so that an input is sent once the loop has
// dealt with the one before. The pointer and keyboard are the real ones, so the frame must be in
// the foreground.
const UINT kDragButtons[] = {ID_TOOL_HANDLED, 0, ID_TOOL_UNHANDLED, ID_TOOL_THIRD};

// The bars are members of the fixture, while the frame is a heap object that deletes itself when
// its window is destroyed. That is why TearDown destroys the window and does not delete the
// pointer.
class DragFrame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_pFrame = new CDockTestFrame;
        ASSERT_TRUE(m_pFrame->CreateAt(CRect(80, 80, 680, 560)));
        ASSERT_TRUE(m_toolBar.CreateEx(m_pFrame, TBSTYLE_FLAT,
                                       WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, CRect(0, 0, 0, 0),
                                       AFX_IDW_TOOLBAR));
        ASSERT_TRUE(m_toolBar.LoadBitmap(IDB_TEST_TOOLBAR));
        // The 0 is a separator, so the four entries make three buttons.
        ASSERT_TRUE(m_toolBar.SetButtons(kDragButtons, 4));
        // This text becomes the caption of the floating frame, which a test below compares.
        m_toolBar.SetWindowText(_T("Werkzeuge"));
        // Creates the bar's dock context, which the conditions of the scripts read, so it has to
        // come before docking and dragging.
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&m_toolBar);
        // Moves the toolbar to its final place now; the position of the second bar is worked out
        // from its rectangle.
        m_pFrame->RecalcLayout();
        // A second bar in the same row, after the toolbar.
        ASSERT_TRUE(m_spare.Create(m_pFrame, WS_VISIBLE | CBRS_TOP, ID_BAR_SPARE, _T("Extra")));
        m_spare.EnableDocking(CBRS_ALIGN_ANY);
        CRect rectTool;
        m_toolBar.GetWindowRect(&rectTool);
        // Same top as the toolbar and 20 pixels to its right, so the dock bar puts the spare bar
        // into the same row and not into a new one.
        CRect rect(CPoint(rectTool.right + 20, rectTool.top), m_spare.m_size);
        m_pFrame->DockControlBar(&m_spare, AFX_IDW_DOCKBAR_TOP, &rect);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        // NULL entries separate rows, so this list means a single row with two bars.
        ASSERT_EQ(TopRow(), (std::vector<void*>{NULL, &m_toolBar, &m_spare, NULL}));
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
    }

    // Returns the raw entries of the top dock bar. An entry is a bar pointer, NULL at a row
    // boundary, or a bar's id cast to a pointer where a floating bar has left its place; such a
    // placeholder must not be dereferenced.
    std::vector<void*> TopRow()
    {
        CDockBar* pDock = m_pFrame->DockBar(AFX_IDW_DOCKBAR_TOP);
        std::vector<void*> row;
        for (int i = 0; i < pDock->m_arrBars.GetSize(); i++)
            row.push_back(pDock->m_arrBars[i]);
        return row;
    }
    // A point on the gripper; presses at two offsets are too far apart to make a double click.
    CPoint Gripper(int nOffset = 3)
    {
        CRect rect;
        m_toolBar.GetWindowRect(&rect);
        return CPoint(rect.left + nOffset, rect.CenterPoint().y);
    }
    CPoint ViewCentre()
    {
        CRect rect;
        m_pFrame->m_wndView.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // A point over the (empty) left dock bar, half way down.
    CPoint OverLeftSide()
    {
        CRect rect;
        m_pFrame->DockBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rect);
        return CPoint(rect.left + 2, (rect.top + rect.bottom) / 2);
    }
    std::function<bool()> Dragging()
    {
        // Taken now, on the test's thread. The lambda runs on the script's thread, where
        // GetCurrentThreadId would name the wrong thread. The drag loop is running while the
        // toolbar holds the capture.
        DWORD dwThread = ::GetCurrentThreadId();
        HWND hWnd = m_toolBar.m_hWnd;
        return [dwThread, hWnd] { return CaptureOf(dwThread) == hWnd; };
    }
    // True once the capture is released, meaning that the drag loop has ended.
    std::function<bool()> NotDragging()
    {
        DWORD dwThread = ::GetCurrentThreadId();
        return [dwThread] { return CaptureOf(dwThread) == NULL; };
    }
    std::function<bool()> At(CPoint pt)
    {
        // The last point the drag loop has processed. Comparing it shows that a move has been
        // consumed and not merely sent.
        CDockContext* pContext = m_toolBar.m_pDockContext;
        return [pContext, pt] { return pContext->m_ptLast == pt; };
    }
    // Presses on the gripper and moves to pt; the script goes on from there.
    void PickUpAndMoveTo(InputScript& script, CPoint pt, int nGripperOffset = 3)
    {
        script.MoveTo(Gripper(nGripperOffset));
        script.Button(MOUSEEVENTF_LEFTDOWN);
        // Waits for the capture so that the move falls into the drag loop. The target is
        // approached in two moves: for pt (300, 200) the pointer goes to (295, 200), and to (300,
        // 200) once the first has been seen.
        script.MoveTo(pt + CPoint(-5, 0), Dragging());
        script.MoveTo(pt, At(pt + CPoint(-5, 0)));
        // The left button is still down here, so the caller has to add the step that ends the drag
        // and the release.
        script.WaitFor(At(pt));
    }
    CMiniDockFrameWnd* FloatingFrame()
    {
        // A docked toolbar has the main frame as its parent frame, which is not a
        // CMiniDockFrameWnd, so the result is NULL.
        CFrameWnd* pFrame = m_toolBar.GetParentFrame();
        return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))
                   ? (CMiniDockFrameWnd*)pFrame
                   : NULL;
    }

    CDockTestFrame* m_pFrame = NULL;
    CToolBar m_toolBar;
    CTestBar m_spare{CSize(60, 26)};
};

TEST_F(DragFrame, DraggedOverTheLeftDockBarItDocksVertically)
{
    InputScript script;
    PickUpAndMoveTo(script, OverLeftSide());
    // Releases the button after the drag has recognised the left side; the drop uses the state the
    // loop has at that moment.
    script.WaitFor([&] { return m_toolBar.m_pDockContext->m_dwOverDockStyle == CBRS_ALIGN_LEFT; });
    script.Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(script.Run());
    EXPECT_EQ(m_pFrame->DockBar(AFX_IDW_DOCKBAR_LEFT), m_toolBar.m_pDockBar);
    EXPECT_TRUE(m_toolBar.GetBarStyle() & CBRS_ALIGN_LEFT);
    EXPECT_FALSE(m_toolBar.IsFloating());
    CRect rect;
    m_toolBar.GetWindowRect(&rect);
    EXPECT_GT(rect.Height(), rect.Width()); // one column
    // Docking on another side leaves no placeholder in the old row, unlike floating in the next
    // test.
    EXPECT_EQ(TopRow(), (std::vector<void*>{NULL, &m_spare, NULL}));
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, m_toolBar.m_pDockContext->m_uMRUDockID);
}

TEST_F(DragFrame, DroppedOverTheViewItFloatsAndADoubleClickOnTheCaptionPutsItBack)
{
    InputScript script;
    PickUpAndMoveTo(script, ViewCentre());
    // Zero means that no dock bar is under the pointer, so a drop here floats the bar.
    script.WaitFor([&] { return m_toolBar.m_pDockContext->m_dwOverDockStyle == 0; });
    script.Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(script.Run());
    ASSERT_TRUE(m_toolBar.IsFloating());
    CMiniDockFrameWnd* pFloat = FloatingFrame();
    ASSERT_TRUE(pFloat != NULL);
    // Docking back destroys the floating frame and its object, so the script can later ask about
    // the handle but not about pFloat.
    HWND hFloat = pFloat->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hFloat));
    CString title;
    pFloat->GetWindowText(title);
    EXPECT_EQ(CString("Werkzeuge"), title);
    // Its old place stays in the row as a placeholder.
    EXPECT_EQ(TopRow(), (std::vector<void*>{NULL, (void*)(UINT_PTR)AFX_IDW_TOOLBAR, &m_spare, NULL}));

    CRect rectWindow, rectClient;
    pFloat->GetWindowRect(&rectWindow);
    pFloat->GetClientRect(&rectClient);
    pFloat->ClientToScreen(&rectClient);
    // Halfway between the window's top and the top of its client area: with 200 and 220 the point
    // is at 210, inside the caption.
    CPoint caption(rectWindow.CenterPoint().x, (rectWindow.top + rectClient.top) / 2);
    script.MoveTo(caption);
    script.Button(MOUSEEVENTF_LEFTDOWN);
    // The first press already starts a drag loop, so the release waits until it runs. The second
    // press waits until that loop has ended, and arriving at the same point within the
    // double-click time it counts as a double click.
    script.Button(MOUSEEVENTF_LEFTUP, Dragging());
    script.Button(MOUSEEVENTF_LEFTDOWN, NotDragging());
    script.Button(MOUSEEVENTF_LEFTUP);
    script.WaitFor([hFloat] { return !::IsWindow(hFloat); });
    EXPECT_TRUE(script.Run()) << "the double click did not dock the bar";
    EXPECT_FALSE(m_toolBar.IsFloating());
    // The toolbar takes the place of its placeholder, before the spare bar and not at the end of
    // the row.
    EXPECT_EQ(TopRow(), (std::vector<void*>{NULL, &m_toolBar, &m_spare, NULL}));
}

TEST_F(DragFrame, EscapeOrTheRightButtonLeaveItAsItWas)
{
    CRect rectBefore;
    m_toolBar.GetWindowRect(&rectBefore);
    for (bool bEscape : {true, false})
    {
        SCOPED_TRACE(bEscape ? "Escape" : "right button");
        InputScript script;
        PickUpAndMoveTo(script, ViewCentre(), bEscape ? 3 : 8);
        if (bEscape)
        {
            script.Key(VK_ESCAPE, true);
            // The key goes up after the loop has ended, which shows that the key press alone
            // cancels the drag.
            script.Key(VK_ESCAPE, false, NotDragging());
        }
        else
        {
            script.Button(MOUSEEVENTF_RIGHTDOWN);
            script.Button(MOUSEEVENTF_RIGHTUP, NotDragging());
        }
        // Cancelling ends the loop with the left button still pressed, so it has to be released
        // before the next pass.
        script.Button(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(script.Run());
        EXPECT_FALSE(m_toolBar.IsFloating());
        EXPECT_EQ(TopRow(), (std::vector<void*>{NULL, &m_toolBar, &m_spare, NULL}));
        CRect rect;
        m_toolBar.GetWindowRect(&rect);
        EXPECT_EQ(rectBefore, rect);
    }
}

TEST_F(DragFrame, CtrlHeldOverADockBarFloatsIt)
{
    InputScript script;
    script.MoveTo(Gripper());
    script.Button(MOUSEEVENTF_LEFTDOWN);
    // Pressed once the drag is running, so that the loop itself receives the key.
    script.Key(VK_CONTROL, true, Dragging());
    // The flag shows that Ctrl has been handled before the pointer reaches the dock bar, where the
    // toolbar would otherwise dock.
    script.MoveTo(OverLeftSide(), [&] { return m_toolBar.m_pDockContext->m_bForceFrame != FALSE; });
    script.WaitFor(At(OverLeftSide()));
    script.Button(MOUSEEVENTF_LEFTUP);
    // Released after the drop, since letting go of Ctrl during the drag would allow docking again.
    script.Key(VK_CONTROL, false, NotDragging());
    ASSERT_TRUE(script.Run());
    EXPECT_TRUE(m_toolBar.IsFloating());
    EXPECT_TRUE(FloatingFrame() != NULL);
}

TEST_F(DragFrame, ShiftFlipsTheFeedbackAndTheFloatingOrientation)
{
    CDockContext* pContext = m_toolBar.m_pDockContext;
    CRect rectFeedback, rectVert;
    InputScript script;
    script.MoveTo(Gripper());
    script.Button(MOUSEEVENTF_LEFTDOWN);
    script.Key(VK_SHIFT, true, Dragging());
    script.MoveTo(ViewCentre(), [&] { return pContext->m_bFlip != FALSE; });
    // Copies the rectangles while the drag is still active, because the drop may change them. The
    // script's thread writes them, and the test reads them after Run has joined that thread.
    script.WaitFor([&] {
        // The feedback is the vertical floating frame.
        rectFeedback = pContext->m_rectLast;
        rectVert = pContext->m_rectFrameDragVert;
        return pContext->m_ptLast == ViewCentre() && rectFeedback == rectVert;
    });
    script.Button(MOUSEEVENTF_LEFTUP);
    script.Key(VK_SHIFT, false, NotDragging());
    ASSERT_TRUE(script.Run());
    EXPECT_EQ(rectVert, rectFeedback);
    EXPECT_GT(rectVert.Height(), rectVert.Width());
    ASSERT_TRUE(m_toolBar.IsFloating());
    // A vertical floating bar carries the left alignment although it is not docked on that side.
    EXPECT_TRUE(m_toolBar.GetBarStyle() & CBRS_ALIGN_LEFT);
    CRect rect;
    m_toolBar.GetWindowRect(&rect);
    EXPECT_GT(rect.Height(), rect.Width());
}

TEST_F(DragFrame, ShiftOverABarThatDocksOnlyHorizontallyKeepsItDocking)
{
    // Leaves no vertical side to dock on, so Shift has no other orientation to offer and must not
    // set m_bFlip.
    m_toolBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    CDockContext* pContext = m_toolBar.m_pDockContext;
    // Moves 30 pixels along the row, so the pointer stays over the top dock bar and the drop docks
    // there.
    const CPoint ptAlongRow = Gripper() + CPoint(30, 0);
    InputScript script;
    script.MoveTo(Gripper());
    script.Button(MOUSEEVENTF_LEFTDOWN);
    script.Key(VK_SHIFT, true, Dragging());
    script.MoveTo(ptAlongRow);
    script.WaitFor([&] { return pContext->m_ptLast == ptAlongRow; });
    script.Button(MOUSEEVENTF_LEFTUP);
    script.Key(VK_SHIFT, false, NotDragging());
    ASSERT_TRUE(script.Run());
    EXPECT_FALSE(pContext->m_bFlip);
    EXPECT_FALSE(m_toolBar.IsFloating());
    EXPECT_EQ(m_pFrame->DockBar(AFX_IDW_DOCKBAR_TOP), m_toolBar.m_pDockBar);
}

// ReleaseCapture works just for the calling thread's own capture, so the script's thread cannot
// release it. It sets this flag instead, and the timer callback does the release on the window
// thread.
std::atomic<bool> g_bReleaseCapture(false);

void CALLBACK ReleaseCaptureWhenAsked(HWND, UINT, UINT_PTR, DWORD)
{
    // The exchange clears the flag as it reads it, so one request causes one release.
    if (g_bReleaseCapture.exchange(false))
        ::ReleaseCapture();
}

TEST_F(DragFrame, ALostCaptureOrAQuitMessageEndsTheLoopLeavingTheBar)
{
    CRect rectBefore;
    m_toolBar.GetWindowRect(&rectBefore);
    DWORD dwThread = ::GetCurrentThreadId();

    // Something else takes the capture: the loop ends and nothing is docked or floated.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, ReleaseCaptureWhenAsked);
    InputScript script;
    PickUpAndMoveTo(script, ViewCentre(), 3);
    // A condition used as an action: it raises the flag and is true at once, so the script moves
    // on.
    script.WaitFor([] {
        g_bReleaseCapture = true;
        return true;
    });
    // The button goes up after the capture is gone, so the release cannot be what ended the drag.
    script.Button(MOUSEEVENTF_LEFTUP, NotDragging());
    ASSERT_TRUE(script.Run());
    ::KillTimer(NULL, nTimer);
    EXPECT_FALSE(m_toolBar.IsFloating());
    CRect rect;
    m_toolBar.GetWindowRect(&rect);
    EXPECT_EQ(rectBefore, rect);

    // A WM_QUIT taken by the loop ends it and still reaches the application's loop.
    PickUpAndMoveTo(script, ViewCentre(), 8);
    // Posts the quit message from the script's thread, with 7 as exit code. If posting fails, the
    // condition is false and is tried again.
    script.WaitFor([dwThread] { return ::PostThreadMessage(dwThread, WM_QUIT, 7, 0) != FALSE; });
    script.Button(MOUSEEVENTF_LEFTUP, NotDragging());
    ASSERT_TRUE(script.Run());
    EXPECT_EQ(7, script.QuitCode());
    EXPECT_FALSE(m_toolBar.IsFloating());
    m_toolBar.GetWindowRect(&rect);
    EXPECT_EQ(rectBefore, rect);
}

TEST_F(DragFrame, TheBorderOfADynamicFloatingBarResizesIt)
{
    // Wider than the narrowest frame the system allows.
    const UINT buttons[] = {ID_TOOL_HANDLED, ID_TOOL_UNHANDLED, ID_TOOL_THIRD, 0,
                            ID_TOOL_HANDLED, ID_TOOL_UNHANDLED, ID_TOOL_THIRD, 0,
                            ID_TOOL_HANDLED, ID_TOOL_UNHANDLED};
    // Ten entries: eight buttons and two separators.
    ASSERT_TRUE(m_toolBar.SetButtons(buttons, 10));
    // Set before floating, because the floating frame takes its border behaviour from the bar's
    // style when it is created.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_pFrame->FloatControlBar(&m_toolBar, CPoint(720, 200));
    CMiniDockFrameWnd* pFloat = FloatingFrame();
    ASSERT_TRUE(pFloat != NULL);
    EXPECT_FALSE(pFloat->GetStyle() & MFS_MOVEFRAME); // its border sizes it
    PumpMessages(30);
    CRect rectBar, rectFrame;
    m_toolBar.GetWindowRect(&rectBar);
    pFloat->GetWindowRect(&rectFrame);
    // Less than two button rows of 22 pixels, so the bar starts with one row.
    ASSERT_LT(rectBar.Height(), 2 * 22); // one row

    // Drag the right border in by several buttons: the buttons wrap into more rows.
    ASSERT_GT(rectFrame.Width(), 200);
    CPoint border(rectFrame.right - 2, rectFrame.CenterPoint().y);
    // Confirms that the point really lies on the right sizing border before the script presses
    // there.
    ASSERT_EQ(HTRIGHT, pFloat->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)));
    InputScript script;
    script.MoveTo(border);
    script.Button(MOUSEEVENTF_LEFTDOWN);
    script.MoveTo(border - CPoint(40, 0), Dragging());
    // Two moves inwards: from x = 998 the pointer goes to 958 and then to 908, the second after
    // the first has been processed.
    script.MoveTo(border - CPoint(90, 0), At(border - CPoint(40, 0)));
    script.Button(MOUSEEVENTF_LEFTUP, At(border - CPoint(90, 0)));
    ASSERT_TRUE(script.Run());
    ASSERT_TRUE(m_toolBar.IsFloating());
    CRect rectBarAfter, rectFrameAfter;
    m_toolBar.GetWindowRect(&rectBarAfter);
    FloatingFrame()->GetWindowRect(&rectFrameAfter);
    // The pointer moved 90 pixels, but the width follows the way the buttons wrap, so the check
    // asks for a clear reduction and not for an exact size.
    EXPECT_LT(rectFrameAfter.Width(), rectFrame.Width() - 40);
    EXPECT_GT(rectBarAfter.Height(), rectBar.Height() + 10);
    EXPECT_EQ(rectFrame.left, rectFrameAfter.left); // the other edge stays
}

// Floated beside the frame, away from everything.
class FloatingBar : public DragFrame
{
  protected:
    void SetUp() override
    {
        DragFrame::SetUp();
        // The frame ends at x = 680, which leaves 40 pixels between it and the floating bar.
        m_pFrame->FloatControlBar(&m_toolBar, CPoint(720, 200));
        m_pFloat = FloatingFrame();
        ASSERT_TRUE(m_pFloat != NULL);
        m_hFloat = m_pFloat->m_hWnd;
        PumpMessages(30);
    }
    CMiniDockFrameWnd* m_pFloat = NULL;
    HWND m_hFloat = NULL;
};

TEST_F(FloatingBar, TheFrameStaysActiveWhileTheFloatingToolbarIsClicked)
{
    m_pFrame->SetForegroundWindow();
    // The activation may take a moment to arrive, so messages are pumped until it does, for at
    // most two seconds.
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_pFrame->m_hWnd; }, 2000));
    EXPECT_TRUE(m_pFrame->m_nFlags & WF_STAYACTIVE);
    CRect rect;
    m_toolBar.GetWindowRect(&rect);
    InputScript script;
    script.MoveTo(CPoint(rect.right - 4, rect.CenterPoint().y));
    script.Button(MOUSEEVENTF_LEFTDOWN);
    script.Button(MOUSEEVENTF_LEFTUP);
    DWORD dwThread = ::GetCurrentThreadId();
    HWND hFloat = m_hFloat;
    script.WaitFor([dwThread, hFloat] { return ActiveOf(dwThread) == hFloat; });
    EXPECT_TRUE(script.Run()) << "the floating frame did not become active";
    // The floating frame is the active window now, yet the main frame keeps its active look.
    EXPECT_TRUE(m_pFrame->m_nFlags & WF_STAYACTIVE);
    EXPECT_EQ(1, m_pFloat->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));

    // Another top-level window takes the activation: the frame is drawn inactive.
    CFrameWnd* pOther = new CFrameWnd;
    ASSERT_TRUE(
        pOther->Create(NULL, _T("Anderes"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(700, 500, 900, 650)));
    pOther->SetForegroundWindow();
    PumpUntil([&] { return ::GetActiveWindow() == pOther->m_hWnd; }, 2000);
    EXPECT_FALSE(m_pFrame->m_nFlags & WF_STAYACTIVE);
    // Destroying the window also deletes the CFrameWnd object, so no delete follows.
    pOther->DestroyWindow();
}

// Records whether the floating frame could be used while the dialog ran.
class CProbeDialog : public CDialog
{
  public:
    CProbeDialog(CWnd* pParent, HWND hProbe) : CDialog(IDD_TEST_MODAL, pParent), m_hProbe(hProbe)
    {
    }
    // Runs when DoModal has already disabled the owner's windows, which makes it the moment to
    // sample the state. The posted IDOK is handled after this method returns, so the dialog closes
    // without a user.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bProbeEnabled = ::IsWindowEnabled(m_hProbe);
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    HWND m_hProbe;
    // Neither TRUE nor FALSE, so the test also fails if OnInitDialog did not run.
    BOOL m_bProbeEnabled = -1;
};

TEST_F(FloatingBar, IsDisabledWhileAModalDialogOfTheFrameRuns)
{
    EXPECT_TRUE(::IsWindowEnabled(m_hFloat));
    CProbeDialog dlg(m_pFrame, m_hFloat);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(FALSE, dlg.m_bProbeEnabled);
    EXPECT_TRUE(::IsWindowEnabled(m_hFloat));
}

TEST_F(FloatingBar, DisappearsWithItsOnlyBarAndReturnsWithIt)
{
    ASSERT_TRUE(::IsWindowVisible(m_hFloat));
    // The last argument FALSE applies the change at once; the delayed calls below wait for the
    // idle step.
    m_pFrame->ShowControlBar(&m_toolBar, FALSE, FALSE);
    EXPECT_FALSE(::IsWindowVisible(m_hFloat));
    EXPECT_TRUE(::IsWindow(m_hFloat)); // kept for the bar
    m_pFrame->ShowControlBar(&m_toolBar, TRUE, FALSE);
    EXPECT_TRUE(::IsWindowVisible(m_hFloat));
    EXPECT_TRUE(m_toolBar.IsWindowVisible());

    // Delayed: the idle step hides it; closing the floating frame hides the bar the same way.
    m_pFrame->ShowControlBar(&m_toolBar, FALSE, TRUE);
    EXPECT_TRUE(::IsWindowVisible(m_hFloat));
    // No message loop is running here, so the idle step that carries out the delayed change is
    // called by hand.
    TheApp().OnIdle(0);
    EXPECT_FALSE(::IsWindowVisible(m_hFloat));
    m_pFrame->ShowControlBar(&m_toolBar, TRUE, TRUE);
    TheApp().OnIdle(0);
    EXPECT_TRUE(::IsWindowVisible(m_hFloat));
    m_pFloat->SendMessage(WM_CLOSE);
    TheApp().OnIdle(0);
    EXPECT_FALSE(m_toolBar.IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(m_hFloat));
}
} // namespace
