// The tab-window fixtures.
#include "TabWndSupport.h"
#include "grid/excel/TabMessages.h"
#include "tests/uilib/frames/DragInput.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace testing_support;

IMPLEMENT_DYNCREATE(CSheetTestView, CGXGridView)

LRESULT CSheetTestView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A non-zero answer refuses the change of sheet. It is returned at once, so the base class
    // does not see the message.
    if (message == WM_GX_TABCANCHANGESHEET && m_nVetoWhen == (int)wParam)
        return 1;
    // These two messages are noted for the tests and still go on to the base class.
    if (message == WM_GX_TABRENAMED)
        m_renamed.push_back(wParam);
    if (message == WM_GX_TABATTACHED)
        m_attached.push_back(wParam);
    return CGXGridView::WindowProc(message, wParam, lParam);
}

LookFlags::LookFlags(BOOL bNewLook)
{
    EnsureGridLibrary(); // the library's start sets the flags from the system
    CGXAppData* p = GXGetAppData();
    bOldWin4 = p->m_bWin4;
    bOldShell = p->m_bOldShell;
    // The two flags are set as opposites: with bNewLook TRUE, m_bWin4 is on and m_bOldShell off.
    // The destructor puts back the pair saved above.
    p->m_bWin4 = bNewLook;
    p->m_bOldShell = !bNewLook;
}

LookFlags::~LookFlags()
{
    GXGetAppData()->m_bWin4 = bOldWin4;
    GXGetAppData()->m_bOldShell = bOldShell;
}

SheetFrame::SheetFrame(int cx, int cy)
{
    EnsureGridLibrary();
    // The document is deleted in Free, so MFC must not delete it when the last view closes.
    pDoc->m_bAutoDelete = FALSE;
    // The child frame's window for a client area of cx x cy; the main frame leaves room around it.
    const DWORD dwChildStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    CRect child(0, 0, cx, cy);
    ::AdjustWindowRectEx(&child, dwChildStyle, FALSE, WS_EX_MDICHILD);
    // Adding the borders moves the left and top edges below zero. The shift brings the corner back
    // to 0, 0 and keeps the size.
    child.OffsetRect(-child.left, -child.top);
    CRect main(0, 0, child.Width() + 40, child.Height() + 40);
    ::AdjustWindowRectEx(&main, WS_OVERLAPPEDWINDOW, FALSE, 0);
    main.OffsetRect(20 - main.left, 20 - main.top);
    // A frame that was not made has deleted itself.
    if (!pMain->Create(NULL, _T("Helvon"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, main))
    {
        // Cleared before Fail, which calls Free, and Free would destroy the window of whatever
        // pMain still points to.
        pMain = NULL;
        Fail("the main frame was not made");
    }
    if (!pFrame->Create(NULL, _T("Mappe"), dwChildStyle, child, pMain))
    {
        pFrame = NULL;
        Fail("the workbook's child frame was not made");
    }
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CSheetTestView);
    ctx.m_pCurrentDoc = pDoc;
    if (!pTabWnd->Create(pFrame, _T("Arbeitsblatt 1"), &ctx))
        Fail("CGXTabWnd::Create failed");
    // Create already made the first sheet's view. The loop adds two more, named "Arbeitsblatt 2"
    // and "Arbeitsblatt 3".
    apViews[0] = (CSheetTestView*)pTabWnd->GetActivePane();
    for (int i = 1; i < 3; i++)
    {
        CString s;
        s.Format(_T("Arbeitsblatt %d"), i + 1);
        apViews[i] = (CSheetTestView*)pTabWnd->CreateView(RUNTIME_CLASS(CSheetTestView), s, &ctx);
        if (apViews[i] == NULL)
            Fail("CGXTabWnd::CreateView failed for sheet " + std::to_string(i + 1));
    }
    // Comes after all three views exist, because the initial update is sent to the views that the
    // frame has at this moment.
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    pMain->MDIActivate(pFrame);
    ::SetForegroundWindow(pMain->m_hWnd);
    pFrame->RecalcLayout();
    pMain->UpdateWindow();
    PumpMessages(50);
}

// What is known of the parts, for the failure's text.
static std::string ClassState(const char* pszClass)
{
    WNDCLASSA wc;
    return std::string(pszClass) +
           (::GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc) ? " registered" : " missing");
}

void SheetFrame::Fail(const std::string& what)
{
    // Read before anything else, as the calls that build the text may overwrite the last error.
    const DWORD dwError = ::GetLastError();
    std::string text = what + " (last error " + std::to_string(dwError) + "; " + ClassState("GXWND") + ", " +
                       ClassState("GxMdiFrame") + ", " + ClassState("CGXTabBeam") + "; main frame " +
                       (pMain != NULL ? "made" : "none") + ", child frame " +
                       (pFrame != NULL ? "made" : "none") + ", tab window " +
                       (pTabWnd->GetSafeHwnd() != NULL ? "there" : "none") + ")";
    // Fail is called from the constructor, and an object whose constructor throws gets no
    // destructor call, so the parts have to be freed here.
    Free();
    throw std::runtime_error(text);
}

SheetFrame::~SheetFrame()
{
    Free();
}

void SheetFrame::Free()
{
    // The frames and the views delete themselves; the tab window is ours.
    if (pMain != NULL)
        pMain->DestroyWindow();
    // The main frame has taken the child frame and the views with it by now. The document goes
    // last because the views refer to it.
    delete pTabWnd;
    delete pDoc;
}

POINT ScreenOf(CWnd* pWnd, int x, int y)
{
    POINT pt = {x, y};
    pWnd->ClientToScreen(&pt);
    return pt;
}

// Two presses at one spot within the double-click time would make a double click.
static POINT s_lastPress = {-100, -100};
static ULONGLONG s_lastPressMs = 0;

// Waits until a press at pt can no longer pair with the last one. With a double-click time of 500
// ms and 200 ms gone by, it waits 500 + 50 - 200 = 350 ms. A press further away goes ahead at
// once.
void KeepApartFromLastPress(POINT pt)
{
    if (abs(pt.x - s_lastPress.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
        abs(pt.y - s_lastPress.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK))
    {
        ULONGLONG nWait = ::GetDoubleClickTime() + 50;
        ULONGLONG nSince = NowMs() - s_lastPressMs;
        if (nSince < nWait)
            PumpMessages((DWORD)(nWait - nSince));
    }
    s_lastPress = pt;
    s_lastPressMs = NowMs();
}

void ClickAt(CWnd* pWnd, int x, int y, WORD vkHeld, bool bDouble)
{
    POINT pt = ScreenOf(pWnd, x, y);
    // Done before the key goes down, so the wait does not pass with the key held. Within a double
    // click there is no wait, so its two presses stay a pair.
    KeepApartFromLastPress(pt);
    if (vkHeld != 0)
        drag_input::SendKey(vkHeld, false);
    drag_input::SendMouse(0, &pt);
    for (int i = 0; i < (bDouble ? 2 : 1); i++)
    {
        drag_input::SendMouse(MOUSEEVENTF_LEFTDOWN);
        drag_input::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    // Taken again after the last press, since the time noted before the click is too early for the
    // next wait.
    s_lastPressMs = NowMs();
    if (vkHeld != 0)
        drag_input::SendKey(vkHeld, true);
    PumpMessages(150);
}

// The middle of the tab's label in the beam's client coordinates, past the slanted edge. With left
// 10, slant 6, width 40 and height 16 it is 10 + 6 + 20 = 36 across and 8 down.
POINT TabCentre(CGXTabBeam& beam, int nTab)
{
    POINT pt = {beam.GetTabLeft(nTab) + beam.m_nSlant + beam.GetTab(nTab).nWidth / 2, beam.m_nHeight / 2};
    return pt;
}
