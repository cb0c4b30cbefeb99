// SECFullScreenView: entering and leaving full screen, the toolbar and the listeners.
#include "uilib/frames/views/FullScreenView.h"
#include "FramesIds.h"
#include "uilib/bars/CustomToolBar.h"
#include "uilib/bars/MenuBar.h"
#include "uilib/bars/ReBar.h"
#include "uilib/bars/ToolBar.h"
#include "uilib/common/BmpMgr.h"
#include "uilib/frames/docking/ControlBarInfo.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockSite.h"
#include "uilib/frames/docking/DockState.h"
#include "uilib/frames/docking/FrameBar.h"
#include "uilib/frames/docking/FrameWnd.h"
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include "mfc/ToolBar.h"
#include <algorithm>
#include <shellapi.h>

namespace
{
// Switches the main frame into full screen and back, undoing each step it took.
// EnterFullScreenMode works in a fixed order: dock state, task bar, frame styles and size, control
// bars, menu, listeners, toolbar, accelerators, and last the notification. LeaveFullScreenMode and
// UndoEnter first unplug the listeners and destroy the toolbar, then share RestoreMainFrame for
// the rest. The flags m_bTaskBarHidden, m_bStylesChanged, m_bMenuRemoved and m_bNotifiedOn record
// how far entering got, so that one routine serves both a normal leave and a failed enter.
// m_pFrame is set from the start of entering until RestoreMainFrame has finished, and the helpers
// depend on it.
const TCHAR kButtonText[] = _T("Close FullScreen");
const TCHAR kToolBarTitle[] = _T("Full Screen");
// WS_CAPTION already contains WS_BORDER, so taking these off also takes the thin border; entering
// adds WS_BORDER back in the same ModifyStyle call.
const DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME;
const DWORD kBarStyleBits = CBRS_GRIPPER | CBRS_BORDER_3D | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
const DWORD kCustomBarStyle = 0x5000283C;
const DWORD kCustomBarExStyle = 0x300;
// CToolBar::SetSizes requires a button at least this much larger than its image. An 85 x 13 image
// gives a 92 x 19 button.
const CSize kButtonMargin(7, 6); // button size of the plain toolbars around the image

HWND PASCAL FindSystemTaskBar()
{
    return ::FindWindow(_T("Shell_TrayWnd"), NULL);
}

UINT PASCAL SystemTaskBarState()
{
    APPBARDATA abd = {};
    abd.cbSize = sizeof(abd);
    return (UINT)::SHAppBarMessage(ABM_GETSTATE, &abd);
}

// One table for the whole process, shared by all views; SetTaskBarSeam replaces its entries and
// HideTaskBar calls through it.
SECFullScreenView::TaskBarSeam s_taskBar = {&FindSystemTaskBar, &SystemTaskBarState};

BOOL IsLibraryFrame(CFrameWnd* pFrame)
{
    return pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)) || pFrame->IsKindOf(RUNTIME_CLASS(SECFrameWnd));
}

// The width a floating frame's caption needs for the bar's title: the title in the small
// caption font, the close box and a margin at either end.
int FloatingTitleWidth(CWnd* pBar)
{
    // A title of 90 pixels with a 22 pixel caption button and 2 pixel edges needs 90 + 22 + 4 * 2
    // = 120. An empty title or a failed system call gives 0, which leaves the caller's width as it
    // was, since the caller takes the larger of the two.
    CString strTitle;
    pBar->GetWindowText(strTitle);
    NONCLIENTMETRICS metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (strTitle.IsEmpty() || !::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return 0;
    CFont font;
    if (!font.CreateFontIndirect(&metrics.lfSmCaptionFont))
        return 0;
    CClientDC dc(pBar);
    CFont* pOld = dc.SelectObject(&font);
    const int cxTitle = dc.GetTextExtent(strTitle).cx;
    // The font must be out of the DC before the local CFont is destroyed, because GDI does not
    // delete a selected font.
    dc.SelectObject(pOld);
    return cxTitle + ::GetSystemMetrics(SM_CXSMSIZE) + 4 * ::GetSystemMetrics(SM_CXEDGE);
}

// The toolbar kinds differ from their bases only in keeping the button enabled: it is
// updated without disabling commands that have no handler on the frame's route; and, floating,
// in being as wide as their frame's caption needs to show their title whole.
template <class TBase> class SECFSToolBar : public TBase
{
  public:
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL /*bDisableIfNoHndler*/) override
    {
        TBase::OnUpdateCmdUI(pTarget, FALSE);
    }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        CSize size = TBase::CalcDynamicLayout(nLength, dwMode);
        // With neither dock bit set the size is not for a docked bar. A bar 92 wide under a title
        // needing 120 becomes 120; one already 150 wide stays 150. Docked layouts keep the base
        // class's size.
        if ((dwMode & (LM_HORZDOCK | LM_VERTDOCK)) == 0)
            size.cx = std::max<LONG>(size.cx, FloatingTitleWidth(this));
        return size;
    }
};
} // namespace

// ---- the view

IMPLEMENT_DYNAMIC(SECFullScreenView, CWnd)

BEGIN_MESSAGE_MAP(SECFullScreenView, CWnd)
ON_COMMAND(ID_SEC_FULLSCREEN_CLOSE, LeaveFullScreenMode)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

SECFullScreenView::SECFullScreenView()
    : m_pToolBar(NULL), m_bActive(FALSE), m_dwFlags(0), m_rectSavedFrame(0, 0, 0, 0),
      m_nButtonBitmapID(IDB_SEC_FULLSCREEN), m_pButtonBitmap(NULL), m_strButtonText(kButtonText),
      m_strToolBarTitle(kToolBarTitle), m_pfnStyleHook(NULL), m_hSavedAccel(NULL), m_hFSAccel(NULL),
      m_hiddenBars(10), m_pSavedDockState(NULL), m_pFrame(NULL), m_bTaskBarHidden(FALSE),
      m_bStylesChanged(FALSE), m_bMenuRemoved(FALSE), m_bNotifiedOn(FALSE)
{
    m_hiddenBars.InitHashTable(17);
}

SECFullScreenView::~SECFullScreenView()
{
    // An object destroyed while full screen is on must at least take its hooks, toolbar and
    // accelerator copies out, since they refer to this view. The frame's styles, menu and bars are
    // not restored here; LeaveFullScreenMode does that. DestroyFSToolBar is virtual, but from a
    // destructor this class's own version runs.
    if (m_bActive)
    {
        if (m_mdiClientListener.IsPlugged())
            m_mdiClientListener.UnPlug();
        if (m_mainFrmListener.IsPlugged())
            m_mainFrmListener.UnPlug();
        if (m_bTaskBarHidden)
            HideTaskBar(FALSE);
        DestroyFSToolBar();
        RestoreAccelerators();
    }
    delete m_pSavedDockState;
    if (m_hWnd != NULL)
        DestroyWindow();
}

void PASCAL SECFullScreenView::SetTaskBarSeam(const TaskBarSeam& seam)
{
    // Each member falls back on its own, so a caller can replace the lookup and keep the system's
    // state query, or the reverse. The change affects all views at once, including one that is
    // already full screen.
    s_taskBar.pfnFind = seam.pfnFind != NULL ? seam.pfnFind : &FindSystemTaskBar;
    s_taskBar.pfnGetState = seam.pfnGetState != NULL ? seam.pfnGetState : &SystemTaskBarState;
}

BOOL SECFullScreenView::EnterFullScreenMode(DWORD dwFlags)
{
    if (m_bActive)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    // MFC sets m_pNotifyHook on a frame while an OLE item is active in place in it; such a frame
    // shares its menu and borders with the item.
    CFrameWnd* pFrame = pApp != NULL ? DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd) : NULL;
    // Refused before anything changes: a later enter must still work.
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL || pFrame->m_pNotifyHook != NULL)
        return FALSE;
    m_bActive = TRUE;
    m_dwFlags = dwFlags;
    m_pFrame = pFrame;
    // The view's window is a zero-sized, invisible child. It exists so that the toolbar can have
    // the view as its owner and send it commands. If it cannot be created nothing else has changed
    // yet, so clearing the two members is enough to undo.
    if (!Create(NULL, _T(""), WS_CHILD, CRect(0, 0, 0, 0), pFrame, SEC_IDW_FULLSCREEN_VIEW))
    {
        m_bActive = FALSE;
        m_pFrame = NULL;
        return FALSE;
    }
    // Must be taken before the bars are hidden and the menu bar is moved, because the record is
    // what RestoreDockState later applies. Frames without a library menu bar get no record, and
    // RestoreDockState then does nothing.
    const BOOL bHasMenuBar = IsLibraryFrame(pFrame) && SECFSMainFrmListener::MenuBarOf(pFrame) != NULL;
    if (bHasMenuBar)
        SaveDockState(pFrame);

    if (dwFlags & SEC_FS_HIDE_TASKBAR)
        HideTaskBar(TRUE);

    // Read before the styles and size change, as this rectangle is the only record of where the
    // frame goes back to.
    pFrame->GetWindowRect(&m_rectSavedFrame);
    pFrame->ModifyStyle(kFrameStyles, WS_BORDER, 0);
    m_bStylesChanged = TRUE;
    const CRect desk = SECFSMainFrmListener::DesktopRect();
    // The remaining one pixel border is pushed off the left, right and bottom edges. For a desktop
    // of 1920 x 1080 at 0,0 the frame is placed at -1,0 with size 1922 x 1081. SWP_FRAMECHANGED is
    // needed because ModifyStyle with flags 0 does not make Windows recompute the non-client area.
    pFrame->SetWindowPos(NULL, desk.left - 1, desk.top, desk.Width() + 2, desk.Height() + 1,
                         SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER);

    // Runs before CreateFSToolBar, so the full screen toolbar is not among the bars being hidden.
    ShowControlBars(FALSE);

    // The menu goes; a maximised child is maximised again so that it covers the frame.
    const BOOL bLocked = pFrame->LockWindowUpdate();
    SECFSMainFrmListener::RemoveMenuKeepingMaxChild(pFrame);
    m_bMenuRemoved = TRUE;
    // Only one window can be locked at a time and the call fails if another holds the lock, so the
    // lock is released only when it was obtained here.
    if (bLocked)
        pFrame->UnlockWindowUpdate();

    CMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    BOOL bPlugged = m_mainFrmListener.Install(pFrame, this);
    if (bPlugged)
    {
        m_mainFrmListener.m_bHasMenuBar = bHasMenuBar;
        // The client listener is given the main frame listener and so is installed second; both
        // leaving and undoing unplug it first. A frame without an MDI client only gets the
        // m_bNotMDI mark.
        if (pMDI != NULL && pMDI->m_hWndMDIClient != NULL)
            bPlugged =
                m_mdiClientListener.Install(CWnd::FromHandle(pMDI->m_hWndMDIClient), &m_mainFrmListener);
        else
            m_mainFrmListener.m_bNotMDI = TRUE;
    }
    // This is the last step that can fail. Accelerators and the notification come after it, which
    // is why UndoEnter has neither to take back.
    if (!bPlugged || CreateFSToolBar(pFrame) != 0)
    {
        UndoEnter();
        return FALSE;
    }
    InstallAccelerators();
    NotifyFullScreenOn();
    pFrame->RecalcLayout();
    return TRUE;
}

void SECFullScreenView::LeaveFullScreenMode()
{
    if (!m_bActive || m_pFrame == NULL)
        return;
    // While this flag is set, CFrameWnd::RecalcLayout returns at once. It has to be cleared before
    // RestoreMainFrame, whose layout calls would otherwise have no effect.
    if (m_mainFrmListener.m_bMenuShown)
        m_pFrame->m_bInRecalcLayout = FALSE;
    // Stops a pending menu timer from firing on a frame that is no longer full screen.
    if (m_pFrame->GetSafeHwnd() != NULL)
        ::KillTimer(m_pFrame->m_hWnd, SEC_FS_MENU_TIMER);
    if (m_mdiClientListener.IsPlugged())
        m_mdiClientListener.UnPlug();
    if (m_mainFrmListener.IsPlugged())
        m_mainFrmListener.UnPlug();
    DestroyFSToolBar();
    RestoreAccelerators();
    // Cleared before the frame is restored, so a frame that handles the "off" message and asks
    // IsFullScreen gets FALSE.
    m_bActive = FALSE;
    RestoreMainFrame();
    // Emptied only after RestoreMainFrame, because ShowControlBars(TRUE) looks up there which bars
    // must stay hidden. Leftover entries would affect the next round.
    m_hiddenBars.RemoveAll();
}

// A failed enter takes back every step it made and tells nobody.
void SECFullScreenView::UndoEnter()
{
    if (m_mdiClientListener.IsPlugged())
        m_mdiClientListener.UnPlug();
    if (m_mainFrmListener.IsPlugged())
        m_mainFrmListener.UnPlug();
    DestroyFSToolBar();
    m_bActive = FALSE;
    // The recorded flags limit this to the steps that were made; m_bNotifiedOn is still FALSE
    // here, so no "off" message goes out.
    RestoreMainFrame();
    m_hiddenBars.RemoveAll();
}

void SECFullScreenView::RestoreMainFrame()
{
    CFrameWnd* pFrame = m_pFrame;
    if (pFrame == NULL)
        return;
    if (m_bTaskBarHidden)
        HideTaskBar(FALSE);
    if (m_bStylesChanged && pFrame->GetSafeHwnd() != NULL)
    {
        // ModifyStyle removes before it adds, so WS_BORDER comes back as part of WS_CAPTION
        // although it is also in the remove list.
        pFrame->ModifyStyle(WS_BORDER, kFrameStyles, 0);
        pFrame->SetWindowPos(NULL, m_rectSavedFrame.left, m_rectSavedFrame.top, m_rectSavedFrame.Width(),
                             m_rectSavedFrame.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
        m_bStylesChanged = FALSE;
    }
    // A frame with a library menu bar gets no window menu back: the bar takes the menu's place,
    // and it returns through RestoreDockState and ShowControlBars.
    if (m_bMenuRemoved && pFrame->GetSafeHwnd() != NULL && SECFSMainFrmListener::MenuBarOf(pFrame) == NULL)
    {
        BOOL bMaximized = FALSE;
        CFrameWnd* pChild = m_mainFrmListener.GetActiveChild(&bMaximized);
        // With an active MDI child the frame shows that child's menu, so the default menu is right
        // only when there is none.
        if (pChild != NULL)
        {
            SECFSMainFrmListener::RestoreChildMenu(pFrame, pChild);
            if (bMaximized && !m_mainFrmListener.m_bMenuShown)
                SECFSMainFrmListener::FixMaxChildSysMenu(pFrame);
        }
        else
            ::SetMenu(pFrame->m_hWnd, pFrame->m_hMenuDefault);
        pFrame->DrawMenuBar();
    }
    if (pFrame->GetSafeHwnd() != NULL)
        RestoreDockState();
    m_bMenuRemoved = FALSE;
    if (pFrame->GetSafeHwnd() != NULL)
    {
        pFrame->RecalcLayout();
        // Comes after the dock state, so that bars are already in their places when they are made
        // visible.
        ShowControlBars(TRUE);
    }
    // Only a frame that was told full screen went on hears that it went off.
    if (m_bNotifiedOn && pFrame->GetSafeHwnd() != NULL)
        NotifyFullScreenOff();
    m_bNotifiedOn = FALSE;
    if (m_hWnd != NULL)
        DestroyWindow();
    // Cleared last, since ShowControlBars, RestoreDockState and NotifyFullScreenOff all read it.
    // From here LeaveFullScreenMode returns without doing anything.
    m_pFrame = NULL;
}

void SECFullScreenView::SaveDockState(CFrameWnd* pFrame)
{
    // This view owns the record until RestoreDockState takes it; deleting NULL is harmless on the
    // first round.
    delete m_pSavedDockState;
    m_pSavedDockState = new SECDockState;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        // Only the frame's own dock bars are recorded. Bars without a window, other kinds of bar
        // and those belonging to floating frames are passed over.
        if (pBar->GetSafeHwnd() == NULL || !pBar->IsKindOf(RUNTIME_CLASS(SECDockBar)) ||
            SECDockState::IsFrameBarInFloatingFrame(pBar))
            continue;
        SECControlBarInfo* pInfo = m_pSavedDockState->CreateBarInfo(NULL);
        static_cast<SECDockBar*>(pBar)->GetBarInfo(pInfo);
        m_pSavedDockState->m_arrBarInfo.Add(pInfo);
    }
}

// The dock bars get their bars back where they were: the menu bar floated to stand in for the
// menu returns to its row.
void SECFullScreenView::RestoreDockState()
{
    SECDockState* pState = m_pSavedDockState;
    // Taken out of the member first, so the record is applied once and a second call finds
    // nothing. This function now owns it and deletes it at the end.
    m_pSavedDockState = NULL;
    CFrameWnd* pFrame = m_pFrame;
    if (pState == NULL)
        return;
    const BOOL bMDI = pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd));
    // The dock bars' records know nothing of the rebar: take the menu bar home before they are
    // applied, or emptying its floating frame would take it along.
    ReturnMenuBarToReBar(pFrame);
    pState->CreateBars(pFrame, bMDI);
    for (int i = 0; i < pState->GetBarInfoCount(); i++)
    {
        SECControlBarInfo* pInfo = pState->GetBarInfo(i);
        // A record for which no bar was found has m_pBar NULL and is skipped.
        if (pInfo->m_pBar != NULL)
            pInfo->m_pBar->SetBarInfo(pInfo, pFrame);
    }
    pState->PositionFloatingFrames();
    pFrame->RecalcLayout();
    if (bMDI)
    {
        pState->RestoreMDIChildPlacements();
        pFrame->DelayRecalcLayout();
    }
    delete pState;
}

// A menu bar that lived in a rebar was floated to stand in for the menu: it goes back into its
// band, and the frame is sized once more so the rebar lays the band out again.
void SECFullScreenView::ReturnMenuBarToReBar(CFrameWnd* pFrame)
{
    SECReBar* pReBar = NULL;
    // Stops at the first rebar in the frame's list; without a rebar or a menu bar with a window
    // there is nothing to move.
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL && pReBar == NULL;)
        pReBar = DYNAMIC_DOWNCAST(SECReBar, (CObject*)pFrame->m_listControlBars.GetNext(pos));
    SECMenuBar* pMenuBar = SECFSMainFrmListener::MenuBarOf(pFrame);
    if (pReBar == NULL || pReBar->GetSafeHwnd() == NULL || pMenuBar == NULL ||
        pMenuBar->GetSafeHwnd() == NULL)
        return;
    pMenuBar->ShowWindow(SW_HIDE);
    CFrameWnd* pMiniFrame = pMenuBar->IsFloating() ? pMenuBar->GetParentFrame() : NULL;
    // The handle is kept rather than the CFrameWnd pointer, because the floating frame may destroy
    // itself and its object while the bar is taken out; IsWindow can still test a handle. The main
    // frame is excluded so that it can never be destroyed below.
    const HWND hMiniFrame = pMiniFrame != NULL && pMiniFrame != pFrame ? pMiniFrame->m_hWnd : NULL;
    // Out of the floating frame first: emptying its dock bar may destroy it with its children.
    pReBar->ReturnBar(pMenuBar);
    if (CDockBar* pDockBar = pMenuBar->m_pDockBar)
        pDockBar->RemoveControlBar(pMenuBar);
    pMenuBar->m_pDockBar = NULL;
    if (hMiniFrame != NULL && ::IsWindow(hMiniFrame))
        ::DestroyWindow(hMiniFrame);
    pMenuBar->SetBarStyle(pMenuBar->GetBarStyle() & ~CBRS_BORDER_ANY & ~CBRS_FLOATING);
    pMenuBar->ShowWindow(SW_SHOW);
    const CRect& rect = m_rectSavedFrame;
    // Windows sends WM_SIZE only when the size really changes, so the frame is made one pixel
    // wider and then set back: a saved width of 800 goes to 801 and then 800.
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width() + 1, rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void SECFullScreenView::HideTaskBar(BOOL bHide)
{
    // m_bTaskBarHidden is set only after the window was really hidden, which makes the show branch
    // do nothing for a view that did not hide it. With no task bar window the flag is dropped, as
    // there is nothing to show again.
    HWND hTaskBar = s_taskBar.pfnFind();
    if (hTaskBar == NULL)
    {
        m_bTaskBarHidden = FALSE;
        return;
    }
    if (bHide)
    {
        // An auto-hiding task bar is left alone.
        if (s_taskBar.pfnGetState() != ABS_ALWAYSONTOP)
            return;
        ::ShowWindow(hTaskBar, SW_HIDE);
        m_bTaskBarHidden = TRUE;
    }
    else if (m_bTaskBarHidden)
    {
        // Shown again only when this view hid it.
        if (s_taskBar.pfnGetState() == ABS_ALWAYSONTOP)
            ::ShowWindow(hTaskBar, SW_SHOW);
        m_bTaskBarHidden = FALSE;
    }
}

void SECFullScreenView::ShowControlBars(BOOL bShow)
{
    CFrameWnd* pFrame = m_pFrame;
    if (pFrame == NULL)
        return;
    // Copied first: showing and hiding may float or re-create bars.
    CPtrArray bars;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;)
        bars.Add(pFrame->m_listControlBars.GetNext(pos));
    for (INT_PTR i = 0; i < bars.GetSize(); i++)
    {
        CControlBar* pBar = (CControlBar*)bars[i];
        // Dock bars and frame bars only contain other bars, so hiding those they hold is enough.
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsDockBar() ||
            pBar->IsKindOf(RUNTIME_CLASS(SECFrameBar)))
            continue;
        if (pBar == m_pToolBar)
            continue;
        if (!bShow)
        {
            // Bars already hidden on entry are noted so that leaving keeps them hidden. With A
            // visible and B hidden, entering hides A and records B; leaving shows A, which is not
            // in the map, and skips B. Only the key matters, not the value 1.
            if ((pBar->GetStyle() & WS_VISIBLE) == 0)
                m_hiddenBars.SetAt(pBar, 1);
            else
                pFrame->ShowControlBar(pBar, FALSE, FALSE);
        }
        else
        {
            int nHidden = 0;
            if (!m_hiddenBars.Lookup(pBar, nHidden))
                pFrame->ShowControlBar(pBar, TRUE, FALSE);
        }
    }
    if (bShow)
        pFrame->RecalcLayout();
}

CBitmap* SECFullScreenView::RenderButtonText()
{
    CString strText = m_strButtonText;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOldFont = ::SelectObject(hMem, ::GetStockObject(DEFAULT_GUI_FONT));
    const DWORD dwExtent = ::GetTabbedTextExtent(hMem, strText, strText.GetLength(), 0, NULL);
    // The extent packs the width in the low word and the height in the high word: 0x000D0055 means
    // 85 x 13. The minimum of 1 keeps the bitmap from having a zero side.
    const int cx = LOWORD(dwExtent) > 0 ? LOWORD(dwExtent) : 1;
    const int cy = HIWORD(dwExtent) > 0 ? HIWORD(dwExtent) : 1;
    // Made compatible with the screen DC, not the memory DC: a new memory DC holds a monochrome
    // bitmap, and a bitmap compatible with it would be monochrome too.
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, cx, cy);
    CBitmap* pBitmap = NULL;
    if (hbm != NULL)
    {
        HGDIOBJ hOldBmp = ::SelectObject(hMem, hbm);
        RECT rect = {0, 0, cx, cy};
        ::FillRect(hMem, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
        ::SetBkMode(hMem, TRANSPARENT);
        ::SetTextColor(hMem, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawText(hMem, strText, strText.GetLength(), &rect,
                   DT_CENTER | DT_VCENTER | DT_EXPANDTABS | DT_SINGLELINE);
        ::SelectObject(hMem, hOldBmp);
        // The CBitmap takes over the handle, which is already out of the memory DC. The caller
        // owns the object; NULL means the bitmap could not be made.
        pBitmap = new CBitmap;
        pBitmap->Attach(hbm);
    }
    ::SelectObject(hMem, hOldFont);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return pBitmap;
}

int SECFullScreenView::CreateFSToolBar(CFrameWnd* pFrame)
{
    if (m_dwFlags & SEC_FS_TEXT_BUTTON)
        m_pButtonBitmap = RenderButtonText();
    else
    {
        m_pButtonBitmap = new CBitmap;
        if (!m_pButtonBitmap->LoadBitmap(m_nButtonBitmapID))
        {
            delete m_pButtonBitmap;
            m_pButtonBitmap = NULL;
        }
    }
    // A failure return leaves the cleaning up to UndoEnter, whose DestroyFSToolBar also frees a
    // bitmap kept in m_pButtonBitmap.
    if (m_pButtonBitmap == NULL)
        return -1;
    BITMAP bm = {};
    m_pButtonBitmap->GetBitmap(&bm);
    const CSize sizeImage(bm.bmWidth, bm.bmHeight);
    const CSize sizeButton = sizeImage + kButtonMargin;
    const UINT nID = ID_SEC_FULLSCREEN_CLOSE;

    DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
    DWORD dwExtra = 0;
    CControlBar* pBar = NULL;
    // The frame type decides before the flag does: a plain MFC frame gets a CToolBar even when
    // SEC_FS_SEC_TOOLBAR is set.
    if (!IsLibraryFrame(pFrame))
    {
        SECFSToolBar<CToolBar>* pToolBar = new SECFSToolBar<CToolBar>;
        pBar = pToolBar;
        if (!pToolBar->CreateEx(pFrame, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), SEC_IDW_FULLSCREEN_BAR))
        {
            delete pToolBar;
            return -1;
        }
        pToolBar->SetSizes(sizeButton, sizeImage);
        pToolBar->SetBitmap((HBITMAP)m_pButtonBitmap->GetSafeHandle());
        pToolBar->SetButtons(&nID, 1);
    }
    else if (m_dwFlags & SEC_FS_SEC_TOOLBAR)
    {
        SECFSToolBar<SECToolBar>* pToolBar = new SECFSToolBar<SECToolBar>;
        pBar = pToolBar;
        if (!pToolBar->CreateEx(pFrame, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), SEC_IDW_FULLSCREEN_BAR))
        {
            delete pToolBar;
            return -1;
        }
        pToolBar->SetSizes(sizeButton, sizeImage);
        pToolBar->SetBitmap((HBITMAP)m_pButtonBitmap->GetSafeHandle());
        pToolBar->SetButtons(&nID, 1);
    }
    else
    {
        SECFSToolBar<SECCustomToolBar>* pToolBar = new SECFSToolBar<SECCustomToolBar>;
        pBar = pToolBar;
        DWORD dwCustomStyle = kCustomBarStyle;
        DWORD dwCustomEx = kCustomBarExStyle;
        // This kind takes its styles at creation, so the hook has to run before CreateEx. The
        // other two kinds are created first and pass their bar style to the hook further down.
        if (m_pfnStyleHook != NULL)
            m_pfnStyleHook(&dwCustomStyle, &dwCustomEx);
        if (!pToolBar->CreateEx(dwCustomEx, pFrame, dwCustomStyle, SEC_IDW_FULLSCREEN_BAR, m_strToolBarTitle))
        {
            delete pToolBar;
            return -1;
        }
        pToolBar->GetBmpMgr()->SetImageSize(sizeImage.cx, sizeImage.cy);
        pToolBar->GetBmpMgr()->AddBitmap((HBITMAP)m_pButtonBitmap->GetSafeHandle(), NULL, &nID, 1);
        pToolBar->SetButtons(&nID, 1);
    }
    m_pToolBar = pBar;
    // The customisable bar is excluded because its hook has already run. For the others
    // kBarStyleBits is added after the hook, so a hook cannot switch off the gripper, tooltips or
    // dynamic sizing.
    if (!pBar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)))
    {
        dwStyle = pBar->GetBarStyle();
        if (m_pfnStyleHook != NULL)
            m_pfnStyleHook(&dwStyle, &dwExtra);
        pBar->SetBarStyle(dwStyle | kBarStyleBits);
    }
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // A control bar sends its commands and notifications to its owner. This is what brings the
    // button's command and the tooltip request to the view's message map instead of the frame's.
    pBar->SetOwner(this);
    pBar->SetBorders(2, 2, 2, 2);
    pBar->SetWindowText(m_strToolBarTitle);
    if (SECDockSite* pSite = SECGetDockSite(pFrame))
        pSite->FloatControlBar(pBar, CPoint(0, 0), CBRS_ALIGN_LEFT);
    else
        pFrame->FloatControlBar(pBar, CPoint(0, 0), CBRS_ALIGN_LEFT);
    EnableToolTips(TRUE);
    return 0;
}

void SECFullScreenView::DestroyFSToolBar()
{
    if (m_pToolBar != NULL)
    {
        CControlBar* pBar = m_pToolBar;
        // Cleared before anything is destroyed, so code that runs during the teardown does not
        // find a half-destroyed bar through the member.
        m_pToolBar = NULL;
        // The parent has to be fetched while the bar still has a window. If the user docked the
        // bar, its parent is the main frame, which the test against m_pFrame below spares.
        CWnd* pMiniFrame = pBar->GetSafeHwnd() != NULL ? pBar->GetParentFrame() : NULL;
        if (pBar->GetSafeHwnd() != NULL)
            pBar->DestroyWindow();
        delete pBar;
        // The floating frame held nothing else.
        if (pMiniFrame != NULL && pMiniFrame != m_pFrame && pMiniFrame->GetSafeHwnd() != NULL)
            pMiniFrame->DestroyWindow();
    }
    delete m_pButtonBitmap;
    m_pButtonBitmap = NULL;
}

void SECFullScreenView::NotifyFullScreenOn()
{
    if (m_pFrame != NULL)
        m_pFrame->SendMessage(SEC_WM_FULLSCREEN_CHANGED, 1, 0);
    // RestoreMainFrame sends the "off" message only if this is set, so an override that does not
    // call this version must set it itself.
    m_bNotifiedOn = TRUE;
}

void SECFullScreenView::NotifyFullScreenOff()
{
    if (m_pFrame != NULL)
        m_pFrame->SendMessage(SEC_WM_FULLSCREEN_CHANGED, 0, 0);
}

HACCEL SECFullScreenView::SwapAccel(HACCEL hOld)
{
    // Slots that share a table also share one copy, so each original is copied once however many
    // children use it.
    for (const AccelSwap& swap : m_accelSwaps)
        if (swap.hOld == hOld)
            return swap.hNew;
    const int nCount = hOld != NULL ? ::CopyAcceleratorTable(hOld, NULL, 0) : 0;
    // One entry more than the original: a table of 12 gives 13, with Escape at index 0 and the
    // copied entries from index 1. A NULL table gives a copy holding only Escape.
    std::vector<ACCEL> entries((size_t)nCount + 1);
    entries[0].fVirt = FVIRTKEY;
    entries[0].key = VK_ESCAPE;
    entries[0].cmd = ID_SEC_FULLSCREEN_CLOSE;
    if (nCount > 0)
        ::CopyAcceleratorTable(hOld, &entries[1], nCount);
    HACCEL hNew = ::CreateAcceleratorTable(entries.data(), nCount + 1);
    // On failure the slot keeps its old table and no pair is recorded, so there is nothing to
    // restore or destroy for it.
    if (hNew == NULL)
        return hOld;
    m_accelSwaps.push_back(AccelSwap{hOld, hNew});
    return hNew;
}

namespace
{
// Every accelerator slot the frame may translate with: its own, its MDI children's and the
// document templates' (children made while full screen is on copy those).
template <class F> void ForEachAccelSlot(CFrameWnd* pFrame, F fn)
{
    // The callback gets each handle by reference and may replace it in place. The second argument
    // is TRUE only for the frame's own slot.
    fn(pFrame->m_hAccelTable, TRUE);
    if (CMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame))
    {
        for (HWND hChild = pMDI->m_hWndMDIClient != NULL ? ::GetWindow(pMDI->m_hWndMDIClient, GW_CHILD)
                                                         : NULL;
             hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            // The permanent map is used so that only windows with a lasting C++ object are
            // visited; a temporary wrapper would have no accelerator slot worth changing.
            CFrameWnd* pChild = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hChild));
            if (pChild != NULL)
                fn(pChild->m_hAccelTable, FALSE);
        }
    }
    CWinApp* pApp = AfxGetApp();
    for (POSITION pos = pApp != NULL ? pApp->GetFirstDocTemplatePosition() : NULL; pos != NULL;)
    {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate != NULL)
            fn(pTemplate->m_hAccelTable, FALSE);
    }
}
} // namespace

void SECFullScreenView::InstallAccelerators()
{
    if (m_pFrame == NULL)
        return;
    m_hSavedAccel = m_pFrame->m_hAccelTable;
    ForEachAccelSlot(m_pFrame, [this](HACCEL& hSlot, BOOL bFrame) {
        // The frame's slot is filled even when it was NULL, so Escape works without any table. An
        // empty child or template slot stays empty, because MFC then goes on to the frame's table.
        if (hSlot != NULL || bFrame)
            hSlot = SwapAccel(hSlot);
    });
    m_hFSAccel = m_pFrame->m_hAccelTable;
}

void SECFullScreenView::RestoreAccelerators()
{
    if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
    {
        ForEachAccelSlot(m_pFrame, [this](HACCEL& hSlot, BOOL) {
            // Matching by the copy's handle also reaches children created during full screen,
            // which took the copy from their template. A slot that was given some other table
            // meanwhile is left alone.
            for (const AccelSwap& swap : m_accelSwaps)
                if (swap.hNew == hSlot && hSlot != NULL)
                {
                    hSlot = swap.hOld;
                    break;
                }
        });
    }
    // Destroyed only after the slots have let go of the copies. This also runs when the frame's
    // window is gone.
    for (const AccelSwap& swap : m_accelSwaps)
        if (swap.hNew != swap.hOld)
            ::DestroyAcceleratorTable(swap.hNew);
    m_accelSwaps.clear();
    m_hFSAccel = NULL;
}

BOOL SECFullScreenView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    TOOLTIPTEXTA* pTTT = (TOOLTIPTEXTA*)pNMHDR;
    UINT_PTR nID = pNMHDR->idFrom;
    // With this flag idFrom holds a window handle instead of a command id, so the id is read from
    // that window.
    if (pTTT->uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    if (nID != ID_SEC_FULLSCREEN_CLOSE)
        return FALSE;
    // The text is copied into the structure's own 80 character buffer, so a button text longer
    // than 79 characters is cut. Returning FALSE above lets other handlers answer for other ids.
    lstrcpynA(pTTT->szText, m_strButtonText, _countof(pTTT->szText));
    pTTT->lpszText = pTTT->szText;
    *pResult = 0;
    return TRUE;
}
