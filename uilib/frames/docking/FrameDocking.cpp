// SECFrameDocking: docking and floating steps shared by the library's frames.
#include "uilib/frames/docking/FrameDocking.h"
#include "FrameworkIds.h"
#include "mfc/MiniFrameWnd.h"
#include "uilib/bars/ControlBar.h"
#include "uilib/bars/ToolBarManager.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockState.h"
#include "uilib/frames/docking/MiniDockFrameWnd.h"

// Gives frames their docking behaviour through static steps that keep no state of their own
// between calls. The side table drives both the creation and the lookup of the four dock bars, and
// its order decides which side is tried first. Docking and re-docking settle on a target dock bar,
// then hand the bar to it between a before and an after notification; floating does the same with
// the dock bar inside a new floating frame. The customising helpers act only while the manager is
// a toolbar manager in configuration mode, and bar state passes through a temporary SECDockState.
const SECFrameDocking::Side SECFrameDocking::s_sides[4] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

namespace
{
// At least this much of a floating frame stays on the work area.
const int kOnWorkArea = 10;

// The dock bar inside a floating frame.
CDockBar* FloatingDockBarOf(CFrameWnd* pFloatFrame)
{
    // This class has to be tested before the MFC one, because its bars live in m_wndSECDockBar and
    // not in m_wndDockBar.
    if (pFloatFrame->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)))
        return &static_cast<SECMiniDockFrameWnd*>(pFloatFrame)->m_wndSECDockBar;
    if (pFloatFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        return &static_cast<CMiniDockFrameWnd*>(pFloatFrame)->m_wndDockBar;
    return NULL;
}

void MoveFloatingFrame(CFrameWnd* pFloatFrame, CPoint pt)
{
    if (pFloatFrame->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)))
        static_cast<SECMiniDockFrameWnd*>(pFloatFrame)->RecalcLayoutAt(pt.x, pt.y, TRUE);
    else
    {
        // The zero sizes are ignored because of SWP_NOSIZE; the layout call that follows fits the
        // frame to its contents.
        pFloatFrame->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFloatFrame->RecalcLayout(TRUE);
    }
}
} // namespace

void SECFrameDocking::EnableDocking(CFrameWnd* pFrame, DWORD dwDockStyle, DWORD dwBarStyle,
                                    const std::function<CDockBar*()>& pfnCreate)
{
    // A floating frame class chosen earlier by the frame is kept. CreateFloatingFrame later makes
    // its object from this class.
    if (pFrame->m_pFloatingFrameClass == NULL)
        pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
    for (const Side& side : s_sides)
    {
        // Only alignment bits common to both styles count: with CBRS_ALIGN_LEFT |
        // CBRS_ALIGN_RIGHT, the top and bottom sides are skipped. Sides that already have a bar
        // are skipped too, so a later call can add the remaining ones.
        if (!(side.dwStyle & dwDockStyle & CBRS_ALIGN_ANY) || pFrame->GetControlBar(side.nID) != NULL)
            continue;
        CDockBar* pDock = pfnCreate();
        if (pDock == NULL)
            AfxThrowResourceException();
        if (!pDock->Create(
                pFrame, side.dwStyle | dwBarStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                side.nID))
        {
            // The failed object is released before the throw; dock bars already made for earlier
            // sides stay with the frame.
            delete pDock;
            AfxThrowResourceException();
        }
    }
}

CDockBar* SECFrameDocking::GetDockBar(CFrameWnd* pFrame, UINT nID)
{
    CControlBar* pBar = nID != 0 ? pFrame->GetControlBar(nID) : NULL;
    // The cast depends on the IsDockBar test, since a toolbar or status bar may carry the id.
    return pBar != NULL && pBar->IsDockBar() ? static_cast<CDockBar*>(pBar) : NULL;
}

CDockBar* SECFrameDocking::FindDockBarForAlignment(CFrameWnd* pFrame, DWORD dwBarStyle)
{
    for (const Side& side : s_sides)
    {
        // Border and other style bits are masked off, so the alignments must be equal as a whole.
        // A style with no alignment, or with several, matches no side and gives NULL.
        if ((side.dwStyle & CBRS_ALIGN_ANY) == (dwBarStyle & CBRS_ALIGN_ANY))
            return GetDockBar(pFrame, side.nID);
    }
    return NULL;
}

CDockBar* SECFrameDocking::FindDockBarWithPlaceHolder(CFrameWnd* pFrame, CControlBar* pBar)
{
    // A dock bar marks the place of an absent bar by storing its control id where a bar pointer
    // would be, so the id is searched for as if it were a pointer. Index 0 of the dock bar's array
    // is the leading row separator, hence the test for a result above 0.
    void* pPlaceHolder = (void*)(UINT_PTR)LOWORD(pBar->GetDlgCtrlID());
    for (const Side& side : s_sides)
    {
        CDockBar* pDock = GetDockBar(pFrame, side.nID);
        if (pDock != NULL && pDock->FindBar((CControlBar*)pPlaceHolder) > 0)
            return pDock;
    }
    return NULL;
}

void SECFrameDocking::DockIntoDockBar(CDockBar* pDockBar, CControlBar* pBar, LPCRECT lpRect)
{
    if (pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
        static_cast<SECDockBar*>(pDockBar)->DockControlBar(pBar, lpRect);
    else
        pDockBar->CDockBar::DockControlBar(pBar, lpRect);
}

void SECFrameDocking::ReDockIntoDockBar(CDockBar* pDockBar, CControlBar* pBar, LPCRECT lpRect)
{
    if (pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
        static_cast<SECDockBar*>(pDockBar)->ReDockControlBar(pBar, lpRect);
    else
        pDockBar->CDockBar::ReDockControlBar(pBar, lpRect);
}

void SECFrameDocking::NotifyBeforeDock(CControlBar* pBar)
{
    if (SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar))
        p->OnBeforeDock();
}

void SECFrameDocking::NotifyAfterDock(CControlBar* pBar)
{
    if (SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar))
        p->OnAfterDock();
}

void SECFrameDocking::NotifyBeforeFloat(CControlBar* pBar)
{
    if (SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar))
        p->OnBeforeFloat();
}

void SECFrameDocking::NotifyAfterFloat(CControlBar* pBar)
{
    if (SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar))
        p->OnAfterFloat();
}

void SECFrameDocking::DockControlBar(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    NotifyBeforeDock(pBar);
    if (pDockBar == NULL)
        pDockBar = FindDockBarForAlignment(pFrame, pBar->m_dwStyle);
    // With no dock bar for the alignment the bar stays where it is, but the after notification
    // still runs, so the two remain paired.
    if (pDockBar != NULL)
        DockIntoDockBar(pDockBar, pBar, lpRect);
    NotifyAfterDock(pBar);
}

void SECFrameDocking::ReDockControlBar(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar,
                                       LPCRECT lpRect)
{
    NotifyBeforeDock(pBar);
    // The placeholder is tried before the alignment, so a bar returns to the side that remembers
    // it even if its current alignment names another.
    if (pDockBar == NULL)
        pDockBar = FindDockBarWithPlaceHolder(pFrame, pBar);
    if (pDockBar == NULL)
        pDockBar = FindDockBarForAlignment(pFrame, pBar->m_dwStyle);
    if (pDockBar != NULL)
        ReDockIntoDockBar(pDockBar, pBar, lpRect);
    NotifyAfterDock(pBar);
}

void SECFrameDocking::DockControlBarEx(CFrameWnd* pFrame, CControlBar* pBar, UINT nDockBarID,
                                       const SECDockBarPosition& pos, float fPctWidth, int nThickness)
{
    NotifyBeforeDock(pBar);
    CDockBar* pDockBar = GetDockBar(pFrame, nDockBarID);
    if (pDockBar == NULL)
    {
        // The side of the bar's alignment, when docking there is allowed.
        pDockBar = FindDockBarForAlignment(pFrame, pBar->m_dwStyle);
        // Only this fallback checks the permitted sides: a left-aligned bar that may dock only at
        // the top or bottom gets no dock bar here, while a dock bar found by nDockBarID is used
        // without the check.
        if (pDockBar != NULL && !(pDockBar->m_dwStyle & pBar->m_dwDockStyle & CBRS_ALIGN_ANY))
            pDockBar = NULL;
    }
    if (pDockBar != NULL)
    {
        if (SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar))
            p->m_fPctWidth = fPctWidth;
        DWORD dwMode;
        if (pDockBar->m_bFloating)
            dwMode = LM_HORZ | LM_MRUWIDTH | LM_LENGTHY;
        else if (pDockBar->m_dwStyle & CBRS_ORIENT_HORZ)
            dwMode = LM_HORZ | LM_HORZDOCK | LM_LENGTHY;
        else
            dwMode = LM_VERTDOCK;
        // LM_LENGTHY makes nThickness a height; without it the value is a width. So 120 means 120
        // high in a top dock bar and 120 wide in a left one. LM_COMMIT asks the bar to keep the
        // result, and the returned size is not needed.
        pBar->CalcDynamicLayout(nThickness, dwMode | LM_COMMIT);
        if (pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
            static_cast<SECDockBar*>(pDockBar)->DockControlBarAt(pBar, pos);
        else
            pDockBar->CDockBar::DockControlBar(pBar, NULL);
    }
    NotifyAfterDock(pBar);
}

CPoint SECFrameDocking::ClampToWorkArea(CControlBar* pBar, CPoint pt)
{
    CRect rectWork;
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0))
        return pt;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    // For a work area from 0 to 1920, x = 2000 becomes 1910. At the left, a bar 200 wide at x =
    // -300 would end at -100, so x becomes -190 and 10 pixels still show. The vertical tests work
    // the same way.
    if (pt.x > rectWork.right - kOnWorkArea)
        pt.x = rectWork.right - kOnWorkArea;
    if (pt.x + rectBar.Width() < rectWork.left + kOnWorkArea)
        pt.x = rectWork.left + kOnWorkArea - rectBar.Width();
    if (pt.y > rectWork.bottom - kOnWorkArea)
        pt.y = rectWork.bottom - kOnWorkArea;
    if (pt.y + rectBar.Height() < rectWork.top + kOnWorkArea)
        pt.y = rectWork.top + kOnWorkArea - rectBar.Height();
    return pt;
}

void SECFrameDocking::FloatControlBar(CFrameWnd* pFrame, CControlBar* pBar, CPoint pt, DWORD dwStyle)
{
    pt = ClampToWorkArea(pBar, pt);
    CDockBar* pOldDock = pBar->m_pDockBar;
    // This path returns before the notifications, so a mere move sends neither. A bar that shares
    // its floating frame has a count above 1 and goes on to get a frame of its own.
    if (pOldDock != NULL && pOldDock->m_bFloating && pOldDock->GetDockedCount() == 1 &&
        (dwStyle & pOldDock->m_dwStyle & CBRS_ALIGN_ANY) != 0)
    {
        // Floating alone already, in the same orientation: only the frame moves.
        CFrameWnd* pFloatFrame = static_cast<CFrameWnd*>(pOldDock->GetParent());
        MoveFloatingFrame(pFloatFrame, pt);
        pFloatFrame->UpdateWindow();
        return;
    }
    NotifyBeforeFloat(pBar);
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        // A dynamically sized bar floats horizontally, so a left or right alignment is replaced by
        // top before the frame is created from the style.
        if (dwStyle & CBRS_ORIENT_VERT)
        {
            dwStyle &= ~CBRS_ALIGN_ANY;
            dwStyle |= CBRS_ALIGN_TOP;
        }
    }
    CMiniDockFrameWnd* pFloatFrame = pFrame->CreateFloatingFrame(dwStyle);
    if (pFloatFrame->m_hWndOwner == NULL)
        pFloatFrame->m_hWndOwner = pBar->m_hWnd;
    CDockBar* pFloatDock = FloatingDockBarOf(pFloatFrame);
    DockIntoDockBar(pFloatDock, pBar, NULL);
    MakeFloatingFrameResizable(pFloatFrame, pBar);
    // The move comes after docking and the style change, because it also recalculates the layout
    // and needs the bar and the final border in place.
    MoveFloatingFrame(pFloatFrame, pt);
    if (pBar->GetStyle() & WS_VISIBLE)
    {
        // The frame is shown without activation, so the active window keeps its place; for a
        // hidden bar the frame is left unshown.
        pFloatFrame->ShowWindow(SW_SHOWNA);
        pFloatFrame->UpdateWindow();
    }
    NotifyAfterFloat(pBar);
}

void SECFrameDocking::MakeFloatingFrameResizable(CFrameWnd* pFloatFrame, CControlBar* pBar)
{
    SECControlBar* p = DYNAMIC_DOWNCAST(SECControlBar, pBar);
    if (p == NULL || (p->m_dwExStyle & BAR_EX_FIXED_FLOAT_SIZE))
        return;
    // The nonzero SWP flags make ModifyStyle also apply the frame change, so the new border takes
    // effect without moving or resizing the window.
    pFloatFrame->ModifyStyle(MFS_4THICKFRAME, WS_THICKFRAME | MFS_THICKFRAME, SWP_NOSIZE | SWP_NOMOVE);
}

void SECFrameDocking::AfterRecalcLayout(CFrameWnd* pFrame, CRect& rectLastClient)
{
    if (rectLastClient.IsRectEmpty() || rectLastClient.Height() == 0)
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    else
    {
        for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != NULL;
             pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            // GetWindow may return a temporary CWnd, which would fail the class test; the
            // permanent map gives the real dock bar object.
            CWnd* pPerm = CWnd::FromHandlePermanent(pChild->m_hWnd);
            if (pPerm != NULL && pPerm->IsKindOf(RUNTIME_CLASS(SECDockBar)))
                static_cast<SECDockBar*>(pPerm)->RedrawDockBar();
        }
    }
    // reposQuery moves nothing: it only computes the area the bars leave, which the next call
    // tests to choose between a full and a partial repaint.
    pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rectLastClient);
}

BOOL SECFrameDocking::IsCustomising(SECControlBarManager* pManager)
{
    SECToolBarManager* pToolBars = DYNAMIC_DOWNCAST(SECToolBarManager, pManager);
    return pToolBars != NULL && pToolBars->InConfigMode();
}

void SECFrameDocking::EnterIdleWhileCustomising(CFrameWnd* pFrame, SECControlBarManager* pManager, UINT nWhy)
{
    if (nWhy != MSGF_DIALOGBOX || !IsCustomising(pManager) || !(pFrame->m_nIdleFlags & idleLayout))
        return;
    // The pending notify flag is passed on, so this early layout does what the idle one would have
    // done.
    pFrame->RecalcLayout((pFrame->m_nIdleFlags & idleNotify) != 0);
    pFrame->UpdateWindow();
}

BOOL SECFrameDocking::IsCloseWhileCustomising(CFrameWnd* pFrame, SECControlBarManager* pManager,
                                              const MSG* pMsg)
{
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF063
    // still counts as SC_CLOSE, 0xF060.
    const BOOL bClose = (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_CLOSE) ||
                        (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4);
    if (!bClose || !IsCustomising(pManager))
        return FALSE;
    return pMsg->hwnd == pFrame->m_hWnd || ::IsChild(pFrame->m_hWnd, pMsg->hwnd);
}

BOOL SECFrameDocking::KeyToCustomiseSheet(SECControlBarManager* pManager, MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !IsCustomising(pManager))
        return FALSE;
    CWnd* pSheet = static_cast<SECToolBarManager*>(pManager)->GetCustomiseDialog();
    if (pSheet == NULL || pSheet->m_hWnd == NULL || !::IsWindowVisible(pSheet->m_hWnd))
        return FALSE;
    const HWND hSheet = pSheet->m_hWnd;
    // Keys already aimed at the sheet take the normal route; redirecting them would handle them
    // here instead of in the message loop.
    if (pMsg->hwnd == hSheet || ::IsChild(hSheet, pMsg->hwnd))
        return FALSE;
    if (::GetActiveWindow() != hSheet)
        ::SetActiveWindow(hSheet);
    // Activating the sheet may already have put the focus on one of its controls, which is then
    // kept.
    if (!::IsChild(hSheet, ::GetFocus()))
        ::SetFocus(hSheet);
    // Only plain keys follow: a system key (F10, Alt) would open the sheet's window menu.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR)
    {
        const HWND hFocus = ::GetFocus();
        pMsg->hwnd = hFocus != NULL && ::IsChild(hSheet, hFocus) ? hFocus : hSheet;
        // The sheet's own translation runs first so that dialog keys work. Otherwise the key is
        // dispatched here, because returning TRUE stops the caller from doing it.
        if (!CWnd::WalkPreTranslateTree(hSheet, pMsg))
        {
            ::TranslateMessage(pMsg);
            ::DispatchMessage(pMsg);
        }
    }
    return TRUE;
}

UINT SECFrameDocking::GetMenuMessage()
{
    // Registration runs once per process, and the same string yields the same number in every
    // caller.
    static const UINT s_nMessage = ::RegisterWindowMessage(_T("WM_SECGETMENU"));
    return s_nMessage;
}

LRESULT SECFrameDocking::AnswerGetMenu(HMENU hMenu, int nPos)
{
    return hMenu != NULL ? (LRESULT)::GetSubMenu(hMenu, nPos) : 0;
}

void SECFrameDocking::LoadBarState(CFrameWnd* pFrame, SECControlBarManager* pManager, CPtrList* pDynamicBars,
                                   LPCTSTR lpszProfileName)
{
    SECDockState state(pManager);
    state.m_pDynamicBars = pDynamicBars;
    state.LoadStateFromProfile(lpszProfileName);
    CWinThread* pThread = AfxGetThread();
    // If no main window is set yet when the state is loaded, this frame becomes it before the
    // state is applied, and it remains so afterwards.
    if (pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;
    state.ApplyToFrame(pFrame);
}

void SECFrameDocking::SaveBarState(CFrameWnd* pFrame, SECControlBarManager* pManager, LPCTSTR lpszProfileName)
{
    SECDockState state(pManager);
    // When nothing can be collected, the profile keeps its previous state.
    if (!state.CollectFrameState(pFrame))
        return;
    state.RemoveStaleBarEntries();
    state.SaveStateToProfile(lpszProfileName);
}
