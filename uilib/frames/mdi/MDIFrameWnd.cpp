// SECMDIFrameWnd: construction, filters, docking, floating as MDI child, the dock position
// cycle, dockable-frame activation and routing, menus and the custom caption.
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include "FramesIds.h"
#include "FrameworkIds.h"
#include "uilib/bars/ControlBar.h"
#include "uilib/bars/MDIMenuBar.h"
#include "uilib/bars/MenuBarFeature.h"
#include "uilib/bars/WorkspaceManagerEx.h"
#include "uilib/frames/docking/CaptionPainter.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockableFrame.h"
#include "uilib/frames/docking/FrameDocking.h"
#include "uilib/frames/docking/FrameMenus.h"
#include "uilib/frames/docking/MiniDockFrameWnd.h"
#include "uilib/common/SystemData.h"
#include "uilib/frames/mdi/CapConLstMDIMaxChildMsgFilter.h"
#include "uilib/frames/mdi/ControlBarMDIChildWnd.h"
#include "uilib/frames/mdi/MultiDocTemplate.h"
#include "uilib/frames/mdi/ScxButtonMDIMaxChildMsgFilter.h"
#include "uilib/frames/mdi/ScxMsgFilter.h"
#include "uilib/frames/mdi/ScxNCRDBLClkMDIMaxChildMsgFilter.h"
#include "uilib/frames/plugins/WndPlugIn.h"
#include <algorithm>

using namespace nsSysCommandEx;

namespace
{
// Has to be a variable, because ON_REGISTERED_MESSAGE stores its address in the message map and
// the id is known only at run time.
UINT s_nGetMenuMessage = SECFrameDocking::GetMenuMessage();
// One switch shared by all frames of this class, not a setting of a single frame.
BOOL s_bBarContextMenu = FALSE;

// Where documents dock one after the other: dock bars, a 0 before a bar starting a new row.
// clang-format off
const DWORD kDockCycle[SECMDIFrameWnd::dockCycleLength] = {
    0, AFX_IDW_DOCKBAR_BOTTOM, 0, AFX_IDW_DOCKBAR_LEFT, 0, AFX_IDW_DOCKBAR_RIGHT,
    AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT,
    AFX_IDW_DOCKBAR_BOTTOM, 0, AFX_IDW_DOCKBAR_LEFT, 0, AFX_IDW_DOCKBAR_RIGHT,
    0, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT,
    AFX_IDW_DOCKBAR_BOTTOM, 0, AFX_IDW_DOCKBAR_LEFT, 0, AFX_IDW_DOCKBAR_RIGHT,
    AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT,
};
// clang-format on

const DWORD kBarMDIChildStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                WS_MINIMIZEBOX | WS_MAXIMIZEBOX | FWS_ADDTOTITLE | FWS_SNAPTOBARS;

// Extended bar style: the bar's context menu offers floating as an MDI child.
const DWORD kBarExFloatAsMDIChild = 0x20;

// SetDockableFrameFloatStyles keeps a document frame's docked styles in these window properties
// while it floats. The presence of the first one also tells that the frame has been through the
// change.
const char kPropPreFloatStyle[] = "SECDockableFrame PreFloat Docked Style";
const char kPropPreFloatExStyle[] = "SECDockableFrame PreFloat Docked ExStyle";

// The constructor uses the answer to switch the extended system commands, so templates registered
// after the main frame was constructed do not count there.
BOOL AnySECMultiDocTemplate()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos != NULL)
    {
        if (pApp->GetNextDocTemplate(pos)->IsKindOf(RUNTIME_CLASS(SECMultiDocTemplate)))
            return TRUE;
    }
    return FALSE;
}

BOOL IsTopOrLeft(UINT nDockBarID)
{
    return nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_LEFT;
}

// The view of a frame, when the focus is on it or inside it.
CView* ViewHoldingFocus(CFrameWnd* pFrame)
{
    // Accepts a NULL frame and a frame without a view; both give NULL, just like a focus that lies
    // elsewhere.
    CView* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
    HWND hFocus = ::GetFocus();
    if (pView != NULL && (hFocus == pView->m_hWnd || ::IsChild(pView->m_hWnd, hFocus)))
        return pView;
    return NULL;
}
} // namespace

// Commands and help requests go to the active dockable frame or MDI child first, and come back to
// this frame when that one does not take them. OnCmdMsg, OnCommand and OnCommandHelp each apply
// this order themselves.
IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_NCACTIVATE()
ON_WM_NCPAINT()
ON_MESSAGE(WM_NCLBUTTONDOWN, OnFilteredMouse)
ON_MESSAGE(WM_NCRBUTTONDOWN, OnFilteredMouse)
ON_MESSAGE(WM_NCRBUTTONDBLCLK, OnFilteredMouse)
ON_MESSAGE(WM_LBUTTONUP, OnFilteredMouse)
ON_MESSAGE(WM_MOUSEMOVE, OnFilteredMouse)
ON_WM_ACTIVATEAPP()
ON_WM_ACTIVATE()
ON_WM_ENTERIDLE()
ON_WM_NCHITTEST()
ON_WM_ENABLE()
ON_WM_SYSCOLORCHANGE()
ON_MESSAGE(WM_SEC_BARCONTEXTMENU, OnBarContextMenu)
ON_REGISTERED_MESSAGE(s_nGetMenuMessage, OnSecGetMenu)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
SEC_ON_WORKSPACE_COMMANDS()
END_MESSAGE_MAP()

SECMDIFrameWnd::SECMDIFrameWnd()
    : m_pDockBarClass(NULL), m_pMDIChildBarFrameClass(NULL),
      m_ptNextMDIChildBar(firstMDIChildBarPos, firstMDIChildBarPos), m_pActiveDockableFrame(NULL),
      m_pControlBarManager(NULL), m_bActivationGuard(FALSE), m_nCaptionAlign(0), m_bCaptionActive(FALSE),
      m_bCustomCaption(FALSE), m_pMsgFilter(new SECMsgFilter), m_pCaptionListDescriptor(NULL),
      m_bDelayMenuBarLayout(FALSE), m_pMenuBar(NULL), m_pMenuPlugIn(NULL), m_bBmpMenus(FALSE),
      m_bBmpMenus2(FALSE), m_hMenuBarDefault(NULL), m_nIDMenuResource(0), m_nIDFrameResource(0),
      m_pWorkspacePlugIn(NULL), m_bNewShell(LOBYTE(LOWORD(::GetVersion())) >= 4), m_nDockCycleCursor(0),
      m_rectLastClient(0, 0, 0, 0), m_bDockingBusy(FALSE)
{
    // The table size has to be set while the map is still empty.
    m_mapMenus.InitHashTable(17);
    m_pMsgFilter->SetID((UINT)-1);
    // EnableSysCommandEx switches these four descriptors by position, so their order here and its
    // array belong together. The list stands before the button that names it as parent.
    m_filterTable.Add(
        new SECMsgFilter::Descriptor(filterSysCommandEx, (UINT)-1, RUNTIME_CLASS(ScxMsgFilter), 0));
    // Kept in a member besides the table, so that OnCreate can switch off this one filter without
    // applying the whole table again.
    m_pCaptionListDescriptor = new SECMsgFilter::Descriptor(
        filterButtonList, (UINT)-1, RUNTIME_CLASS(SECCapConLstMDIMaxChildMsgFilter), 0);
    m_filterTable.Add(m_pCaptionListDescriptor);
    m_filterTable.Add(new SECMsgFilter::Descriptor(filterMaxChildButton, filterButtonList,
                                                   RUNTIME_CLASS(ScxButtonMDIMaxChildMsgFilter), 0));
    m_filterTable.Add(new SECMsgFilter::Descriptor(filterMaxChildRDblClk, (UINT)-1,
                                                   RUNTIME_CLASS(ScxNCRDBLClkMDIMaxChildMsgFilter), 0));
    // Size 0 with a grow step of dockCycleLength lets the loop fill the array with a single
    // allocation. The copy gives the frame its own cycle and leaves the constant table untouched.
    m_arrDockCycle.SetSize(0, dockCycleLength);
    for (DWORD dwID : kDockCycle)
        m_arrDockCycle.Add(dwID);
    // Comes last, since it applies the table that the lines above have filled.
    EnableSysCommandEx(AnySECMultiDocTemplate());
}

SECMDIFrameWnd::~SECMDIFrameWnd()
{
    // This menu was loaded for the bar and never set on the window, so destroying the window does
    // not free it.
    if (m_hMenuBarDefault != NULL)
        ::DestroyMenu(m_hMenuBarDefault);
    delete m_pMenuPlugIn;
    delete m_pWorkspacePlugIn;
    // The frame owns the bars in this list and the menus in m_mapMenus. Template menus found by
    // GetMenuForResource belong to their templates and are not touched.
    POSITION pos = m_listDynamicBars.GetHeadPosition();
    while (pos != NULL)
        delete (CControlBar*)m_listDynamicBars.GetNext(pos);
    m_listDynamicBars.RemoveAll();
    pos = m_mapMenus.GetStartPosition();
    while (pos != NULL)
    {
        UINT nID;
        HMENU hMenu;
        m_mapMenus.GetNextAssoc(pos, nID, hMenu);
        ::DestroyMenu(hMenu);
    }
    m_mapMenus.RemoveAll();
    SECMsgFilter::DeleteRoot(m_pMsgFilter);
    m_pMsgFilter = NULL;
    m_filterTable.RemoveAllDescriptors();
}

void SECMDIFrameWnd::EnableBarContextMenu(BOOL bEnable)
{
    s_bBarContextMenu = bEnable;
}

BOOL SECMDIFrameWnd::IsBarContextMenuEnabled()
{
    return s_bBarContextMenu;
}

void SECMDIFrameWnd::EnableSysCommandEx(BOOL bEnable)
{
    // The root needs its window before the table is applied. The constructor calls this when there
    // is no window handle yet, so OnCreate sets the window once more.
    m_pMsgFilter->SetWindow(this, TRUE);
    // One entry per descriptor, in the constructor's order. bEnable governs only the extended
    // system commands; the button list, its button and the right double-click are switched on
    // either way.
    const BOOL enables[] = {bEnable, TRUE, TRUE, TRUE};
    m_pMsgFilter->ApplyDescriptorTable(m_filterTable, enables);
    SECMsgFilter* pList = m_pMsgFilter->FindOrCreateFilter(filterButtonList, NULL, -1);
    if (pList != NULL && pList->IsKindOf(RUNTIME_CLASS(SECCaptionControlListMsgFilter)))
    {
        // Only the maximised child's extra button stays in the list.
        SECCaptionControlListMsgFilter* pButtons = (SECCaptionControlListMsgFilter*)pList;
        pButtons->ApplyDescriptorTableAll(pButtons->GetDescriptorTable(), FALSE);
    }
}

// ---- docking

void SECMDIFrameWnd::EnableDocking(DWORD dwDockStyle, DWORD dwBarStyle)
{
    // Only classes that are still unset get a default, so a derived frame can choose its own
    // floating frame, MDI child or dock bar before calling this.
    if (m_pFloatingFrameClass == NULL)
        m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
    if (m_pMDIChildBarFrameClass == NULL)
        m_pMDIChildBarFrameClass = RUNTIME_CLASS(SECControlBarMDIChildWnd);
    if (m_pDockBarClass == NULL)
        m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
    // The function passed in creates the dock bars through CreateDockBar, so the class chosen
    // above is the one used.
    SECFrameDocking::EnableDocking(this, dwDockStyle, dwBarStyle,
                                   [this] { return (CDockBar*)CreateDockBar(); });
}

SECDockBar* SECMDIFrameWnd::CreateDockBar()
{
    // Falls back to SECDockBar when no class has been chosen yet. The result is NULL if the chosen
    // class does not derive from SECDockBar.
    CRuntimeClass* pClass = m_pDockBarClass != NULL ? m_pDockBarClass : RUNTIME_CLASS(SECDockBar);
    return DYNAMIC_DOWNCAST(SECDockBar, pClass->CreateObject());
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    // Id 0 means that no particular dock bar is asked for and is passed on as NULL.
    DockControlBar(pBar, nDockBarID != 0 ? SECFrameDocking::GetDockBar(this, nDockBarID) : NULL, lpRect);
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    // The embedded document frame gets its docked styles back before the bar moves. The test has
    // to stand here, as after docking IsFloating can no longer tell that the bar came from a
    // floating frame.
    CFrameWnd* pEmbedded = pBar->IsFloating() ? GetEmbeddedFrame(pBar) : NULL;
    if (pEmbedded != NULL)
        SetDockableFrameFloatStyles(pEmbedded, FALSE);
    SECFrameDocking::DockControlBar(this, pBar, pDockBar, lpRect);
}

void SECMDIFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    // Same order as in DockControlBar: styles first, then the move.
    CFrameWnd* pEmbedded = pBar->IsFloating() ? GetEmbeddedFrame(pBar) : NULL;
    if (pEmbedded != NULL)
        SetDockableFrameFloatStyles(pEmbedded, FALSE);
    SECFrameDocking::ReDockControlBar(this, pBar, pDockBar, lpRect);
}

void SECMDIFrameWnd::DockControlBarEx(CControlBar* pBar, const SECDockBarPosition& pos, UINT nDockBarID,
                                      const SECDockSizeRecord& size)
{
    // The floating styles go first here too, so the bar is laid out in its new row with the
    // document frame's docked look.
    CFrameWnd* pEmbedded = pBar->IsFloating() ? GetEmbeddedFrame(pBar) : NULL;
    if (pEmbedded != NULL)
        SetDockableFrameFloatStyles(pEmbedded, FALSE);
    // Only the share of the row and the thickness travel on; nReserved is not used.
    SECFrameDocking::DockControlBarEx(this, pBar, nDockBarID, pos, size.fPctWidth, size.nLength);
}

void SECMDIFrameWnd::DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                      int nHeight)
{
    // The record takes the row first, while the parameters come column first. Flags 0 mean that
    // both are plain indexes and no new row is asked for.
    const SECDockBarPosition pos = {nRow, nCol, 0};
    const SECDockSizeRecord size = {fPctWidth, nHeight, 0};
    DockControlBarEx(pBar, pos, nDockBarID, size);
}

void SECMDIFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    // The bar must float before the styles change, because SetDockableFrameFloatStyles also strips
    // the floating frame, which it finds as the parent of the document frame.
    SECFrameDocking::FloatControlBar(this, pBar, point, dwStyle);
    CFrameWnd* pEmbedded = GetEmbeddedFrame(pBar);
    if (pEmbedded != NULL)
    {
        SetDockableFrameFloatStyles(pEmbedded, TRUE);
        // Without its own caption the floating frame fits around the bar again.
        SECMiniDockFrameWnd* pFloatFrame = DYNAMIC_DOWNCAST(SECMiniDockFrameWnd, pBar->GetParentFrame());
        if (pFloatFrame != NULL)
        {
            CRect rect;
            pFloatFrame->GetWindowRect(&rect);
            // Same top left corner, new size: losing the caption changes how much room the frame
            // needs around the bar.
            pFloatFrame->RecalcLayoutAt(rect.left, rect.top, TRUE);
        }
        // Last step, because it copies the rectangle which the floating frame has just been given.
        FitEmbeddedFrame(pEmbedded);
    }
}

void SECMDIFrameWnd::FloatControlBarInMDIChild(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (m_hWndMDIClient == NULL)
        return;
    // Paired with NotifyAfterFloat on each return below, also when no child could be made. A new
    // way out of this method needs it too.
    SECFrameDocking::NotifyBeforeFloat(pBar);
    CRect rectClient;
    ::GetClientRect(m_hWndMDIClient, &rectClient);
    // A negative coordinate on either axis stands for "no place given". A given place is in screen
    // coordinates and is converted to the client's below, while the cascade already counts in
    // client coordinates.
    if (point.x < 0 || point.y < 0)
    {
        // The cascade of bars floated without a place; each axis starts again on its own.
        point = m_ptNextMDIChildBar;
        // The bar takes the old value; what is worked out here is the place for the next one. As x
        // and y wrap separately, a wide but low client starts again at the top while x still moves
        // on.
        m_ptNextMDIChildBar.x += mdiChildBarStepX;
        if (m_ptNextMDIChildBar.x > rectClient.Width() - firstMDIChildBarPos)
            m_ptNextMDIChildBar.x = firstMDIChildBarPos;
        m_ptNextMDIChildBar.y += mdiChildBarStepY;
        if (m_ptNextMDIChildBar.y > rectClient.Height() - firstMDIChildBarPos)
            m_ptNextMDIChildBar.y = firstMDIChildBarPos;
    }
    else
        ::ScreenToClient(m_hWndMDIClient, &point);
    // Keeps the top left corner inside the client. In a client 400 wide, a point at (500, -20)
    // becomes (400, 0). The lower limit for y stays firstMDIChildBarPos above the bottom edge, and
    // in a client lower than that the outer max still gives 0.
    point.x = std::max<LONG>(0, std::min<LONG>(point.x, rectClient.Width()));
    point.y = std::max<LONG>(0, std::min<LONG>(point.y, rectClient.Height() - firstMDIChildBarPos));

    SECControlBar* pSECBar = DYNAMIC_DOWNCAST(SECControlBar, pBar);
    CDockBar* pOldDock = pBar->m_pDockBar;
    // A bar that is alone in its MDI child, in a dock bar whose alignment already fits, needs no
    // new host: the child is just moved, without changing its size, its z-order or the activation.
    if (pSECBar != NULL && pSECBar->IsFloatingAsMDIChild() && pOldDock != NULL &&
        pOldDock->GetDockedCount() == 1 && (dwStyle & pOldDock->m_dwStyle & CBRS_ALIGN_ANY) != 0)
    {
        CFrameWnd* pChild = pOldDock->GetParentFrame();
        pChild->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pChild->RecalcLayout();
        SECFrameDocking::NotifyAfterFloat(pBar);
        return;
    }
    // A dynamic bar shapes itself, so a vertical request (left or right) is turned into top
    // alignment. Other bars keep the alignment asked for.
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)
    {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    // Any child class for bars: its floating dock bar is found by id (the workbook's sheets too).
    CFrameWnd* pChild = CreateMDIChildFrameForBar();
    // The lookup goes through the permanent map, so a temporary wrapper is not taken for the dock
    // bar. NULL covers both a child that was not made and a child class without a floating dock
    // bar.
    CDockBar* pChildDock =
        pChild != NULL
            ? DYNAMIC_DOWNCAST(CDockBar,
                               CWnd::FromHandlePermanent(::GetDlgItem(pChild->m_hWnd, AFX_IDW_DOCKBAR_FLOAT)))
            : NULL;
    // On failure a child already made is destroyed again and the bar stays where it was.
    if (pChildDock == NULL)
    {
        if (pChild != NULL)
            pChild->DestroyWindow();
        SECFrameDocking::NotifyAfterFloat(pBar);
        return;
    }
    // Set before the bar is docked, so that the bar is laid out in the right direction at once.
    // Only the alignment bits are exchanged; the other style bits remain.
    pChildDock->m_dwStyle = (pChildDock->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY);
    SECFrameDocking::DockIntoDockBar(pChildDock, pBar, NULL);
    // The child's style has no WS_VISIBLE, so it is laid out and placed unseen and then shown in
    // one go. SW_SHOWNA and SWP_NOACTIVATE keep the activation where it is.
    pChild->RecalcLayout();
    pChild->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pChild->ShowWindow(SW_SHOWNA);
    // The child shows the bar's large icon if the bar answers with one.
    HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_BIG);
    if (hIcon != NULL)
        pChild->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
    SECFrameDocking::NotifyAfterFloat(pBar);
}

CFrameWnd* SECMDIFrameWnd::CreateMDIChildFrameForBar()
{
    // The class comes from m_pMDIChildBarFrameClass, which EnableDocking fills. Before that call
    // the library's own child class is used.
    CRuntimeClass* pClass =
        m_pMDIChildBarFrameClass != NULL ? m_pMDIChildBarFrameClass : RUNTIME_CLASS(SECControlBarMDIChildWnd);
    CFrameWnd* pChild = DYNAMIC_DOWNCAST(CFrameWnd, pClass->CreateObject());
    if (pChild == NULL)
        AfxThrowMemoryException();
    if (!pChild->LoadFrame(IDR_SEC_BAR_MDICHILD, kBarMDIChildStyle, this, NULL))
    {
        if (pChild->m_hWnd == NULL)
            delete pChild;
        return NULL;
    }
    return pChild;
}

void SECMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // Both sides are reduced to true or false, since bShow may be any non-zero value. A bar
    // already in the wanted state causes no layout.
    if (((pBar->GetStyle() & WS_VISIBLE) != 0) == (bShow != 0))
        return;
    // Done while the bar is still visible, so the focus does not stay in a hidden window.
    if (!bShow)
        TakeFocusFromHidingBar(pBar);
    CFrameWnd* pDockFrame = pBar->GetDockingFrame();
    if (bDelay)
    {
        // Only notes the wish on the bar and on its frame; the window itself changes later,
        // together with the layout.
        pBar->DelayShow(bShow);
        if (pDockFrame != NULL)
            pDockFrame->DelayRecalcLayout(TRUE);
    }
    else
    {
        pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // The window has already changed; this brings the bar's delay flags into line, so that an
        // older opposite request does not undo it later.
        pBar->DelayShow(bShow);
        // Hiding a floating bar leaves the docked layout alone, so the docking frame is spared.
        if (pDockFrame != NULL && !(pBar->IsFloating() && !bShow))
            pDockFrame->RecalcLayout(FALSE);
    }
    if (pBar->IsFloating())
    {
        // The floating frame (or bar-hosting MDI child) shows with its first visible bar.
        CFrameWnd* pFloatFrame = pBar->GetParentFrame();
        // Counted after the change, so this bar is already included or left out. A bar without a
        // dock bar counts by itself.
        const int nVisible =
            pBar->m_pDockBar != NULL ? pBar->m_pDockBar->GetDockedVisibleCount() : (bShow ? 1 : 0);
        if (pFloatFrame != NULL)
        {
            // With no visible bar left the host hides. One visible bar while showing means that
            // this bar is the first, so the host appears with it. In other cases the host's
            // visibility does not change.
            if (nVisible == 0)
            {
                if (bDelay)
                    pFloatFrame->m_nShowDelay = SW_HIDE;
                else
                    pFloatFrame->ShowWindow(SW_HIDE);
            }
            else if (nVisible == 1 && bShow)
            {
                if (bDelay)
                    pFloatFrame->m_nShowDelay = SW_SHOWNA;
                else
                    pFloatFrame->ShowWindow(SW_SHOWNA);
            }
            // The host is laid out again when its contents change and the steps above do not see
            // to it. Of two bars, hiding one at once leaves nVisible 1 and triggers the layout.
            // Showing the first bar at once does not, but showing it with a delay does. With two
            // or more visible, only an immediate change counts.
            if ((nVisible >= 2 && !bDelay) || (nVisible == 1 && (bShow ? bDelay : !bDelay)))
                pFloatFrame->RecalcLayout(FALSE);
        }
    }
    // NULL for a bar outside a library dock bar, in which case there is nothing to redraw.
    SECDockBar* pSECDock = DYNAMIC_DOWNCAST(SECDockBar, pBar->m_pDockBar);
    if (pSECDock != NULL)
        pSECDock->RedrawDockBar();
}

CFrameWnd* SECMDIFrameWnd::GetEmbeddedFrame(CWnd* pBar)
{
    // Only the bar's first child window is looked at. GetWindow may return a temporary object
    // whose class says nothing, so the handle is looked up again in the permanent map. Bars
    // without a document frame give NULL.
    CWnd* pChild = pBar != NULL ? pBar->GetWindow(GW_CHILD) : NULL;
    return pChild != NULL ? DYNAMIC_DOWNCAST(SECFrameWnd, CWnd::FromHandlePermanent(pChild->m_hWnd)) : NULL;
}

void SECMDIFrameWnd::SetDockableFrameFloatStyles(CFrameWnd* pFrame, BOOL bFloating)
{
    if (pFrame == NULL || pFrame->m_hWnd == NULL)
        return;
    if (bFloating)
    {
        // Floated again while floating (a drag to another place): the docked styles stay the ones
        // kept when it left its dock, not the floating ones it has now.
        if (::GetProp(pFrame->m_hWnd, kPropPreFloatStyle) == NULL)
        {
            ::SetProp(pFrame->m_hWnd, kPropPreFloatStyle, (HANDLE)(DWORD_PTR)pFrame->GetStyle());
            ::SetProp(pFrame->m_hWnd, kPropPreFloatExStyle, (HANDLE)(DWORD_PTR)pFrame->GetExStyle());
        }
        // The main frame's current styles are the pattern for both changes: the floating frame
        // loses them and the document frame gains them.
        const DWORD dwMainStyle = GetStyle(), dwMainExStyle = GetExStyle();
        // The floating frame around it gives up its caption to the document frame.
        CFrameWnd* pFloatFrame = pFrame->GetParentFrame();
        if (pFloatFrame != NULL)
        {
            // Takes away each style bit the main frame has, then sets visibility and clipping
            // again, so a visible floating frame does not lose WS_VISIBLE on the way.
            pFloatFrame->ModifyStyle(dwMainStyle, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
            pFloatFrame->ModifyStyleEx(dwMainExStyle, 0);
        }
        // Nothing is removed here: the document frame keeps its own bits and gets a caption in any
        // case.
        pFrame->ModifyStyle(0, (dwMainStyle & 0x10CFFFFF) | WS_CAPTION);
        // Only this second call carries SWP_FRAMECHANGED, so the non-client area is recalculated
        // once, with both styles in place.
        pFrame->ModifyStyleEx(0, dwMainExStyle & 0x000203A9, SWP_FRAMECHANGED);
    }
    else
    {
        // The missing property means that the frame is not in its floating state, so a second call
        // changes nothing. Removing both properties at the end lets the next floating keep fresh
        // values.
        HANDLE hStyle = ::GetProp(pFrame->m_hWnd, kPropPreFloatStyle);
        HANDLE hExStyle = ::GetProp(pFrame->m_hWnd, kPropPreFloatExStyle);
        if (hStyle == NULL)
            return;
        ::SetWindowLong(pFrame->m_hWnd, GWL_STYLE, (LONG)(DWORD_PTR)hStyle);
        ::SetWindowLong(pFrame->m_hWnd, GWL_EXSTYLE, (LONG)(DWORD_PTR)hExStyle);
        ::RemoveProp(pFrame->m_hWnd, kPropPreFloatStyle);
        ::RemoveProp(pFrame->m_hWnd, kPropPreFloatExStyle);
        // Styles set through SetWindowLong show in the non-client area only after
        // SWP_FRAMECHANGED.
        pFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void SECMDIFrameWnd::FitEmbeddedFrame(CWnd* pFrame)
{
    CFrameWnd* pParentFrame = pFrame != NULL ? pFrame->GetParentFrame() : NULL;
    CWnd* pParent = pFrame != NULL ? pFrame->GetParent() : NULL;
    if (pParentFrame == NULL || pParent == NULL)
        return;
    CRect rect;
    pParentFrame->GetWindowRect(&rect);
    // Turns the floating frame's screen rectangle into the parent's coordinates, so the document
    // frame covers the border as well. If the frame spans (100, 100) to (400, 300) and the
    // parent's client area starts at (104, 123), the document frame goes to (-4, -23) with size
    // 300 x 200.
    pParent->ScreenToClient(&rect);
    pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void SECMDIFrameWnd::GetNextDockPosition(UINT* pnDockBarID, SECDockBarPosition* pPos,
                                         SECDockSizeRecord* pSize)
{
    // The size does not depend on the cycle: each call hands out the default record. The three out
    // pointers may be NULL separately.
    if (pSize != NULL)
        *pSize = SECDockPlacement::DefaultSize();
    const int nCount = (int)m_arrDockCycle.GetSize();
    // Looks at each entry at most once, starting at the cursor. With the built-in table the first
    // call skips the 0 and gives the bottom bar with a new row. The second gives the left bar, and
    // the third the right bar, again with new rows. The fourth meets the bottom bar directly after
    // the right one and so joins the existing row.
    for (int i = 0; i < nCount; ++i)
    {
        // The cursor may equal nCount after the last entry; the remainder brings it back to 0. An
        // empty array does not enter the loop, so nothing is divided by 0.
        const int nIndex = (m_nDockCycleCursor + i) % nCount;
        const UINT nID = m_arrDockCycle[nIndex];
        if (nID == 0)
            continue;
        // Row 0, column 1 counted from the end is the start value: next to what is already docked
        // in the row. Top and left count their rows from the end as well.
        SECDockBarPosition pos = {0, 1, SECDockBarPosition::columnsFromEnd};
        if (IsTopOrLeft(nID))
            pos.nFlags = SECDockBarPosition::rowsFromEnd | SECDockBarPosition::columnsFromEnd;
        // The entry before index 0 is the last one, so the cycle is closed for separators too.
        const UINT nPrevious = m_arrDockCycle[nIndex == 0 ? nCount - 1 : nIndex - 1];
        if (nCount > 1 && nPrevious == 0)
        {
            // A separator before the entry: the frame starts a new row.
            pos.nFlags |= SECDockBarPosition::newRow;
            if (IsTopOrLeft(nID))
                pos.nRow = 1;
        }
        // Points behind the entry used, so the next call carries on from there, even if the caller
        // then docks somewhere else.
        m_nDockCycleCursor = nIndex + 1;
        if (pnDockBarID != NULL)
            *pnDockBarID = nID;
        if (pPos != NULL)
            *pPos = pos;
        return;
    }
    // Reached only when the array is empty or holds nothing but separators. The cursor stays as it
    // was.
    if (pnDockBarID != NULL)
        *pnDockBarID = AFX_IDW_DOCKBAR_BOTTOM;
    if (pPos != NULL)
        *pPos = SECDockBarPosition{0, 0, SECDockBarPosition::newRow};
}

void SECMDIFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    // The list of dynamic bars is passed along because the frame owns its entries and deletes them
    // in its destructor.
    SECFrameDocking::LoadBarState(this, m_pControlBarManager, &m_listDynamicBars, lpszProfileName);
}

void SECMDIFrameWnd::SaveBarState(LPCTSTR lpszProfileName)
{
    SECFrameDocking::SaveBarState(this, m_pControlBarManager, lpszProfileName);
}

// ---- activation and routing

CFrameWnd* SECMDIFrameWnd::GetActiveFrame()
{
    // A dockable frame takes precedence over the MDI children. Title, menu, view activation and
    // the children's caption drawing rely on this answer.
    return m_pActiveDockableFrame != NULL ? m_pActiveDockableFrame : CMDIFrameWnd::GetActiveFrame();
}

void SECMDIFrameWnd::ActivateDockableFrame(CFrameWnd* pFrame, BOOL bForce)
{
    // bForce runs the whole sequence again for the frame that is already active. NULL is a valid
    // request and means that the MDI side becomes active.
    if (pFrame != NULL && pFrame == m_pActiveDockableFrame && !bForce)
        return;
    // Read before DeactivateDockableFrame clears the member on which the answer depends.
    CFrameWnd* pPrevious = GetActiveFrame();
    // The MDI child is woken up only if no dockable frame follows; otherwise it would be activated
    // and switched off again at once.
    DeactivateDockableFrame(pFrame == NULL);
    // A dockable frame has given up its focus by now, so this is mainly for the view of an MDI
    // child. The frame returns itself when nothing is active, and then no view is told.
    if (CView* pView = ViewHoldingFocus(pPrevious != this ? pPrevious : NULL))
        pView->OnActivateView(FALSE, pView, pView);
    if (pFrame != NULL)
    {
        pFrame->SendMessage(WM_NCACTIVATE, TRUE);
        // Set before the messages to the MDI side, because SECMDIChildWnd::OnNcActivate asks
        // GetActiveFrame and draws its caption inactive on that answer.
        m_pActiveDockableFrame = pFrame;
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
        CMDIChildWnd* pChild = MDIGetActive();
        if (pChild != NULL)
            pChild->SendMessage(WM_NCACTIVATE, FALSE);
        CView* pView = pFrame->GetActiveView();
        // If the focus is already in the view, it is not activated again, so a control inside it
        // keeps the focus.
        if (pView != NULL && ViewHoldingFocus(pFrame) == NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }
    OnUpdateFrameTitle(TRUE);
    // Without a menu bar the window's own menu is exchanged. With one, the bar is switched by
    // resource id.
    if (!HasMenuBar())
    {
        OnUpdateFrameMenu(NULL);
        DrawMenuBar();
    }
    else
    {
        CFrameWnd* pActive = pFrame != NULL ? pFrame : GetActiveFrame();
        // LoadFrame stores a frame's resource id as its help id, so this also names its menu. 0
        // stands for no resource and leads to the main menu.
        const UINT nID = pActive != NULL ? pActive->m_nIDHelp : 0;
        SwitchMenuBarMenu(nID != 0 ? nID : (UINT)-1);
    }
}

void SECMDIFrameWnd::DeactivateDockableFrame(BOOL bActivateMDI)
{
    CFrameWnd* pFrame = m_pActiveDockableFrame;
    if (pFrame != NULL)
    {
        // The view is told while its frame still counts as active; after that the caption is drawn
        // inactive and the member is cleared.
        CView* pView = pFrame->GetActiveView();
        if (pView != NULL)
            pView->OnActivateView(FALSE, pView, pView);
        pFrame->SendMessage(WM_NCACTIVATE, FALSE);
        // Has to be cleared before the MDI child is activated below, or the child's OnNcActivate
        // would still see a dockable frame and draw itself inactive.
        m_pActiveDockableFrame = NULL;
        // Keystrokes would otherwise go on reaching a view that has just been deactivated.
        if (ViewHoldingFocus(pFrame) != NULL)
            ::SetFocus(NULL);
    }
    if (bActivateMDI)
    {
        // The child may be the active one for the MDI client already and still be drawn inactive,
        // so the caption message is sent explicitly.
        CMDIChildWnd* pChild = MDIGetActive();
        if (pChild != NULL)
        {
            ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChild->m_hWnd, 0);
            pChild->SendMessage(WM_NCACTIVATE, TRUE);
        }
    }
}

BOOL SECMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // GetActiveFrame is not used here: it returns this frame when nothing is active, and the call
    // below would then come back to itself without end.
    CFrameWnd* pActive = m_pActiveDockableFrame != NULL ? m_pActiveDockableFrame : MDIGetActive();
    if (pActive != NULL)
    {
        // Marks this frame as the routing frame while the active frame handles the command. The
        // destructor restores the previous one, also on the early return.
        CPushRoutingFrame push(this);
        if (pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (m_pWorkspacePlugIn != NULL)
    {
        // Only what the plug-in marks handled stays away from the frame's own map.
        BOOL bResult = m_pWorkspacePlugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // The flag decides, not the result: a consumed command ends here even with FALSE. It is
        // reset at once so that it does not apply to the next command.
        if (m_pWorkspacePlugIn->m_bMsgConsumed)
        {
            m_pWorkspacePlugIn->m_bMsgConsumed = FALSE;
            return bResult;
        }
    }
    // Goes to CFrameWnd and not to CMDIFrameWnd, which would offer the command to the active MDI
    // child a second time.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

tessaron::foundation::SECWndPlugIn* SECMDIFrameWnd::InitWorkspaceMgrEx(LPCTSTR lpszBaseKey, int nMode,
                                                                       CRuntimeClass* pClass,
                                                                       BOOL bListInAppSection)
{
    tessaron::foundation::SECWndPlugIn* pPlugIn =
        SECWorkspaceManagerEx::CreatePlugIn(pClass, this, lpszBaseKey, nMode, bListInAppSection);
    // The old plug-in is deleted only when the new one exists, so a failed call leaves the earlier
    // setting in force. The pointer returned stays owned by the frame.
    if (pPlugIn != NULL)
    {
        delete m_pWorkspacePlugIn;
        m_pWorkspacePlugIn = pPlugIn;
    }
    return pPlugIn;
}

BOOL SECMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The active document frame sees a command before the main frame does.
    CFrameWnd* pActive = m_pActiveDockableFrame != NULL ? m_pActiveDockableFrame : MDIGetActive();
    // A non-zero answer means that the active frame handled the command; with 0 it goes on to the
    // ordinary MDI handling.
    if (pActive != NULL && pActive->SendMessage(WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

void SECMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // CWnd's handler is called directly, so the view hears of the activation through
    // NotifyViewActivation with its guard and not once more through CFrameWnd's handler.
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    ActivateFrameState(nState, pWndOther);
    NotifyViewActivation(nState, pWndOther, bMinimized);
}

void SECMDIFrameWnd::NotifyViewActivation(UINT nState, CWnd* /*pWndOther*/, BOOL bMinimized)
{
    // Giving the foreground back further down activates this frame again; the guard ends that
    // nested call before the view is told twice.
    if (m_bActivationGuard)
        return;
    // The frame's own view comes first, then that of the active dockable frame or MDI child.
    CView* pView = GetActiveView();
    if (pView == NULL)
    {
        CFrameWnd* pActive = GetActiveFrame();
        pView = pActive != NULL ? pActive->GetActiveView() : NULL;
    }
    if (pView == NULL)
        return;
    if (nState != WA_INACTIVE && !bMinimized)
    {
        // Remembered before the view is told, so that a change it causes can be recognised and
        // undone.
        const HWND hWndFore = ::GetForegroundWindow();
        pView->OnActivateView(TRUE, pView, pView);
        if (::GetForegroundWindow() != hWndFore)
        {
            // A view that took the foreground while being told gives it back.
            m_bActivationGuard = TRUE;
            // If no window had the foreground before, this frame takes it, provided its window has
            // survived the call.
            const HWND hWndBack = hWndFore != NULL ? hWndFore : (::IsWindow(m_hWnd) ? m_hWnd : NULL);
            if (hWndBack != NULL)
            {
                ::SetActiveWindow(hWndBack);
                ::SetForegroundWindow(hWndBack);
            }
            m_bActivationGuard = FALSE;
        }
    }
    // Sent for activation and deactivation alike, also for a minimised frame, whose view is not
    // activated above.
    pView->OnActivateFrame(nState, this);
}

LRESULT SECMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* pActive = m_pActiveDockableFrame != NULL ? m_pActiveDockableFrame : MDIGetActive();
    if (pActive != NULL && pActive->SendMessage(WM_COMMANDHELP, wParam, lParam) != 0)
        return TRUE;
    // The active child has been asked already, so the MDI version, which would ask it again, is
    // passed over.
    return CFrameWnd::OnCommandHelp(wParam, lParam);
}

LRESULT SECMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // As in the MDI child, the filters' own message is answered by the filter tree alone, with 0
    // as the result when there is none.
    if (nMsg == GetMessageID())
    {
        LRESULT lResult = 0;
        if (m_pMsgFilter != NULL)
            m_pMsgFilter->FilterMessage(nMsg, wParam, lParam, &lResult);
        return lResult;
    }
    return CMDIFrameWnd::DefWindowProc(nMsg, wParam, lParam);
}

void SECMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A frame without FWS_ADDTOTITLE keeps whatever title it was given.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CFrameWnd* pActive = GetActiveFrame();
    CDocument* pDoc = pActive != NULL && pActive != this ? pActive->GetActiveDocument() : NULL;
    // A maximised MDI child is left out because the system itself appends its title to the frame's
    // caption; adding the document here would show it twice.
    if (bAddToTitle && pDoc != NULL && (pActive->GetStyle() & WS_MAXIMIZE) == 0)
    {
        // Borrowed for the one call below, which appends the window number to the document title:
        // number 2 of "Plan" reads "Plan:2". It is set back to 0 because the main frame has no
        // number of its own.
        m_nWindow = pActive->m_nWindow;
        UpdateFrameTitleForDocument(pDoc->GetTitle());
        m_nWindow = 0;
    }
    else
        UpdateFrameTitleForDocument(NULL);
}

void SECMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The active dockable frame decides on the menu, then the active MDI child. The frame's
    // default menu comes last, and only if no alternative was passed.
    if (SECDockableFrame* pDockable = DYNAMIC_DOWNCAST(SECDockableFrame, m_pActiveDockableFrame))
    {
        pDockable->OnUpdateFrameMenu(TRUE, pDockable, hMenuAlt);
        return;
    }
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild != NULL)
    {
        pChild->OnUpdateFrameMenu(TRUE, pChild, hMenuAlt);
        return;
    }
    if (hMenuAlt == NULL)
        hMenuAlt = m_hMenuDefault;
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
    ::DrawMenuBar(m_hWnd);
    if (HasMenuBar())
        SyncMDIWindowMenu();
}

void SECMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
    SECFrameDocking::AfterRecalcLayout(this, m_rectLastClient);
}

// ---- menus

BOOL SECMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                               CCreateContext* pContext)
{
    // Both ids are set before the window is created. Creating the client already asks
    // GetCurrentMenu, which recognises the frame's own menu by m_nIDFrameResource.
    m_nIDMenuResource = nIDResource;
    m_nIDFrameResource = nIDResource;
    if (!HasMenuBar())
        return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    // With a menu bar the window has no menu: the resource's menu is the bar's default menu,
    // loaded first so that the MDI client finds its window popup there.
    if (!BeginLoadFrame(nIDResource))
        return FALSE;
    // Loaded once and freed in the destructor.
    if (m_hMenuBarDefault == NULL)
        m_hMenuBarDefault = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU),
                                       MAKEINTRESOURCE(nIDResource));
    // NULL is passed for the menu, so the window itself has none. SyncMDIWindowMenu depends on
    // that before it fills the bar's window popup.
    if (!CreateLoadedFrame(nIDResource, dwDefaultStyle, pParentWnd, NULL, pContext))
        return FALSE;
    // Possible only now, since the menu feature is set up in OnCreate. -1 selects the main menu.
    SwitchMenuBarMenu((UINT)-1);
    EndLoadFrame(pContext);
    return TRUE;
}

BOOL SECMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // With a menu bar this is the bar's menu, not the window's. A menu without a window popup
    // gives a client without a child list.
    HMENU hWindowMenu = GetWindowMenuPopup(GetCurrentMenu());
    return CreateClient(lpcs, hWindowMenu != NULL ? CMenu::FromHandle(hWindowMenu) : NULL);
}

BOOL SECMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    // Whoever takes all border space away (an in-place item) hides the frame's bars: the menu
    // bar stays.
    const UINT kBorderGet = 1;
    if (HasMenuBar() && nBorderCmd != kBorderGet &&
        (lpRectBorder == NULL || CRect(lpRectBorder).IsRectNull()))
        m_pMenuBar->SetIgnoreNextHide(TRUE);
    return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
}

HMENU SECMDIFrameWnd::GetCurrentMenu()
{
    if (!HasMenuBar())
        return ::GetMenu(m_hWnd);
    // A bar-hosting child's id (or none yet) names no menu of its own: the default menu stands in.
    HMENU hMenu = GetMenuForResource(m_pMenuBar->GetCurrentMenuID());
    return hMenu != NULL ? hMenu : GetDefaultMenu();
}

HMENU SECMDIFrameWnd::GetDefaultMenu()
{
    // With a menu bar the default menu lives in m_hMenuBarDefault, because the window's own
    // default menu is not loaded.
    return HasMenuBar() ? m_hMenuBarDefault : m_hMenuDefault;
}

HMENU SECMDIFrameWnd::GetMenuForResource(UINT nID)
{
    // The order is the frame's own resource, then the templates, then m_mapMenus. The handles stay
    // with their owners, so callers must not destroy them. An id that none of them knows gives
    // NULL.
    HMENU hDefault = GetDefaultMenu();
    if (hDefault != NULL && nID == m_nIDFrameResource)
        return hDefault;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        POSITION pos = pApp->GetFirstDocTemplatePosition();
        while (pos != NULL)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate != NULL && pTemplate->m_nIDResource == nID)
                return pTemplate->m_hMenuShared;
        }
    }
    HMENU hMenu = NULL;
    return m_mapMenus.Lookup(nID, hMenu) ? hMenu : NULL;
}

LRESULT SECMDIFrameWnd::OnSecGetMenu(WPARAM wParam, LPARAM lParam)
{
    // Id 0 asks for the menu shown now.
    HMENU hMenu = wParam != 0 ? GetMenuForResource((UINT)wParam) : GetCurrentMenu();
    return SECFrameDocking::AnswerGetMenu(hMenu, (int)lParam);
}

SECMenuBarFeature* SECMDIFrameWnd::GetMenuBarFeature() const
{
    // NULL without a menu bar, even if the plug-in exists. SwitchMenuBarMenu then does nothing.
    return HasMenuBar() ? SECFrameMenus::GetFeature(m_pMenuPlugIn) : NULL;
}

BOOL SECMDIFrameWnd::AddMenuImages(UINT nToolBarID)
{
    return SECFrameMenus::AddMenuImages(m_pMenuPlugIn, nToolBarID);
}

void SECMDIFrameWnd::SwitchMenuBarMenu(UINT nID)
{
    SECMenuBarFeature* pFeature = GetMenuBarFeature();
    if (pFeature == NULL)
        return;
    // 0 and -1 both ask for the main menu. The caption buttons are refreshed only in that branch,
    // since going back to the main menu usually means that a child has gone.
    if (nID != 0 && nID != (UINT)-1)
        pFeature->OnMenuChanged(nID);
    else
    {
        pFeature->OnMenuChanged(m_nIDMenuResource);
        UpdateMenuBarCaptionButtons();
    }
    // Must follow the menu change, because it finds the window popup through the bar's current
    // menu id.
    SyncMDIWindowMenu();
}

void SECMDIFrameWnd::UpdateMenuBarCaptionButtons()
{
    // Does nothing for a menu bar of another class, for one without a window, or when
    // UpdateCaptionButtons returns FALSE, so repeated calls while children change size cost no
    // layout.
    SECMDIMenuBar* pBar = DYNAMIC_DOWNCAST(SECMDIMenuBar, m_pMenuBar);
    if (pBar == NULL || pBar->m_hWnd == NULL || !pBar->UpdateCaptionButtons(FALSE))
        return;
    pBar->Invalidate();
    // The buttons change the room the bar needs, so the frame it is docked in is laid out again,
    // or this frame if it has none.
    CFrameWnd* pDockFrame = pBar->GetDockingFrame();
    (pDockFrame != NULL ? pDockFrame : this)->RecalcLayout();
}

void SECMDIFrameWnd::SyncMDIWindowMenu()
{
    if (!HasMenuBar() || m_hWndMDIClient == NULL)
        return;
    // The child list goes into the window popup of the menu the bar shows, unless the main window
    // has a window menu of its own that holds it.
    HMENU hWindowMenu = GetWindowMenuPopup(GetMenuForResource(m_pMenuBar->GetCurrentMenuID()));
    CWnd* pMain = AfxGetMainWnd();
    if (hWindowMenu != NULL && ::GetMenu(pMain != NULL ? pMain->m_hWnd : m_hWnd) == NULL)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, 0, (LPARAM)hWindowMenu);
        // A popup taking the list from none gets it only when the list is refreshed.
        ::SendMessage(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

LRESULT SECMDIFrameWnd::OnBarContextMenu(WPARAM wParam, LPARAM lParam)
{
    // Pointers in the parameters: only our own thread's sends, for a bar of this frame.
    if (::InSendMessage())
        return 0;
    CControlBar* pBar = (CControlBar*)wParam;
    CMenu* pMenu = (CMenu*)lParam;
    // The bar pointer is only compared with the list entries until it is found there; its members
    // are read afterwards.
    if (pBar == NULL || m_listControlBars.Find(pBar) == NULL || pMenu == NULL || !::IsMenu(pMenu->m_hMenu))
        return 0;
    HMENU hMenu = pMenu->m_hMenu;
    SECControlBar* pSECBar = DYNAMIC_DOWNCAST(SECControlBar, pBar);
    const BOOL bInMDIChild = pSECBar != NULL && pSECBar->IsFloatingAsMDIChild();
    if (bInMDIChild)
        ::EnableMenuItem(hMenu, 43040, MF_BYCOMMAND | MF_GRAYED);
    // The entry is added only for bars whose extended style offers it, and carries a check mark
    // while the bar floats as an MDI child.
    if (pSECBar != NULL && (pSECBar->m_dwExStyle & kBarExFloatAsMDIChild))
    {
        CString strText;
        strText.LoadString(ID_SEC_FLOAT_AS_MDICHILD);
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        ::AppendMenu(hMenu, MF_STRING | (bInMDIChild ? MF_CHECKED : 0), ID_SEC_FLOAT_AS_MDICHILD, strText);
    }
    return 0;
}

// ---- messages

int SECMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The constructor set the root filter's window when there was no handle. Now that the window
    // exists it is set again.
    m_pMsgFilter->SetWindow(this, TRUE);
    // The menu settings are read here, so they have to be made before the window is created.
    m_pMenuPlugIn = SECFrameMenus::CreatePlugIn(this, m_pMenuBar, m_bBmpMenus, m_pControlBarManager);
    // The menu bar shows a maximised child's caption buttons itself.
    if (HasMenuBar())
        m_pMsgFilter->ApplyDescriptor(*m_pCaptionListDescriptor, FALSE);
    return 0;
}

LRESULT SECMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each message passes through the menu code, which reaches the base class through the function
    // given last. Messages sent before OnCreate has set up the plug-in arrive with m_pMenuPlugIn
    // still NULL.
    return SECFrameMenus::WindowProc(
        m_pMenuPlugIn, m_bBmpMenus, message, wParam, lParam,
        [this](UINT nMsg, WPARAM w, LPARAM l) { return CMDIFrameWnd::WindowProc(nMsg, w, l); });
}

BOOL SECMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The menu code is asked first, and if it takes the message the base class does not see it.
    return SECFrameMenus::PreTranslateFrameMessage(this, m_pMenuPlugIn, m_pControlBarManager, pMsg) ||
           CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL SECMDIFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* pContext)
{
    // A negative answer means that the menu bar has nothing to do with the message. 0 and above is
    // the final result, so 0 also keeps the base class out.
    const int nDone = SECFrameMenus::MenuBarHelp(this, m_pMenuBar, msg, pContext);
    return nDone >= 0 ? nDone : CMDIFrameWnd::ProcessHelpMsg(msg, pContext);
}

BOOL SECMDIFrameWnd::DestroyWindow()
{
    // Released while the window still exists, ahead of the destruction of the frame.
    SECFrameMenus::ReleasePlugIn(m_pMenuPlugIn);
    return CMDIFrameWnd::DestroyWindow();
}

BOOL SECMDIFrameWnd::FilterCurrent()
{
    return m_pMsgFilter != NULL && (m_pMsgFilter->FilterMessage() & SECMsgFilter::resultHandled) != 0;
}

LRESULT SECMDIFrameWnd::OnFilteredMouse(WPARAM, LPARAM)
{
    // Returning 0 here skips the system's own handling, such as dragging the caption, when a
    // filter has used the click.
    if (FilterCurrent())
        return 0;
    return Default();
}

void SECMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    // These messages are posted, so they arrive after the system has finished switching the
    // application, and the last word on the captions lies with them. The dockable frame follows
    // bActive, while the MDI side stays inactive.
    if (m_pActiveDockableFrame != NULL)
    {
        ::PostMessage(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
        ::PostMessage(m_hWndMDIClient, WM_NCACTIVATE, FALSE, 0);
        m_pActiveDockableFrame->PostMessage(WM_NCACTIVATE, bActive);
    }
    CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
}

void SECMDIFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    SECFrameDocking::EnterIdleWhileCustomising(this, m_pControlBarManager, nWhy);
    CFrameWnd::OnEnterIdle(nWhy, pWho);
}

LRESULT SECMDIFrameWnd::OnNcHitTest(CPoint)
{
    // While the toolbars are customised the frame itself takes no click.
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        return HTERROR;
    return Default();
}

void SECMDIFrameWnd::OnEnable(BOOL bEnable)
{
    // Without the flag the frame is drawn inactive when it is disabled during customising.
    // OnNcActivate clears it for the same reason.
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        m_nFlags &= ~WF_STAYACTIVE;
    CMDIFrameWnd::OnEnable(bEnable);
}

void SECMDIFrameWnd::OnSysColorChange()
{
    // The stored colours are renewed first, because the base handler passes the message on to
    // child windows, which may then draw with them.
    SECGetSystemData().RefreshColors();
    CWnd::OnSysColorChange();
}

void SECMDIFrameWnd::OnWorkspaceCommand()
{
}

BOOL SECMDIFrameWnd::OnWorkspaceCommandRange(UINT)
{
    return TRUE;
}

void SECMDIFrameWnd::OnUpdateWorkspaceCommand(CCmdUI*)
{
}

// ---- custom caption

BOOL SECMDIFrameWnd::EnableCustomCaption(BOOL bEnable, BOOL bRedraw)
{
    // m_bNewShell was set in the constructor from the major Windows version, 4 or higher. Below
    // that the call changes nothing and returns FALSE.
    if (!m_bNewShell)
        return FALSE;
    const BOOL bOld = m_bCustomCaption;
    m_bCustomCaption = bEnable;
    if (m_hWnd != NULL)
    {
        // 1 instead of a region handle asks for the whole non-client area to be painted. The new
        // flag is already set, so OnNcPaint takes the new path.
        if (bRedraw)
            SendMessage(WM_NCPAINT, 1, 0);
        PostMessage(WM_NCACTIVATE, 0, 0);
    }
    // Returns the former state, so a caller can put it back later.
    return bOld;
}

void SECMDIFrameWnd::SetCaptionTextAlign(int nAlign, BOOL bRedraw)
{
    m_nCaptionAlign = nAlign;
    // Before the window exists the alignment is only stored, and DrawCaption picks it up at the
    // first painting.
    if (bRedraw && m_hWnd != NULL)
        SendMessage(WM_NCPAINT, 1, 0);
}

void SECMDIFrameWnd::CreateCaptionFontItalic(CFont& font)
{
    SECCaptionPainter::CreateCaptionFont(font, TRUE);
}

void SECMDIFrameWnd::CreateCaptionFont(CFont& font)
{
    SECCaptionPainter::CreateCaptionFont(font, FALSE);
}

void SECMDIFrameWnd::DrawCaption()
{
    SECCaptionPainter::Caption caption;
    caption.bActive = m_bCaptionActive;
    caption.nAlign = m_nCaptionAlign;
    if (m_bCaptionActive)
    {
        // Without a gradient colour the gradient runs from black to the caption colour.
        const COLORREF clrGradient = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
        // GetSysColor also returns 0 for a colour the system does not have, so 0 is taken as "no
        // gradient".
        caption.clrFrom = clrGradient != 0 ? ::GetSysColor(COLOR_ACTIVECAPTION) : RGB(0, 0, 0);
        caption.clrTo = clrGradient != 0 ? clrGradient : ::GetSysColor(COLOR_ACTIVECAPTION);
        caption.clrText = ::GetSysColor(COLOR_CAPTIONTEXT);
        caption.clrIconBack = RGB(0, 0, 0);
    }
    else
    {
        const COLORREF clrGradient = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
        caption.clrFrom = ::GetSysColor(COLOR_INACTIVECAPTION);
        // Without a gradient both ends are equal, so the inactive caption comes out in one flat
        // colour.
        caption.clrTo = clrGradient != 0 ? clrGradient : caption.clrFrom;
        caption.clrText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
        caption.clrIconBack = ::GetSysColor(COLOR_INACTIVECAPTION);
    }
    // The icon takes a caption button's cell.
    caption.sizeIconCell = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
    // Local fonts: they are made anew for each drawing and freed on return, so a change of the
    // system's caption font shows at the next painting.
    CFont fontItalic, fontPlain;
    CreateCaptionFontItalic(fontItalic);
    CreateCaptionFont(fontPlain);
    // If drawing fails, the frame goes back to the standard caption. The flag is cleared before
    // the repaint, so OnNcPaint does not come back here.
    if (!SECCaptionPainter::Draw(this, caption, fontItalic, fontPlain))
        EnableCustomCaption(FALSE, TRUE);
}

LRESULT SECMDIFrameWnd::OnSetText(WPARAM, LPARAM)
{
    // With the standard caption the default draws the new title and the filters add their part
    // afterwards.
    if (!m_bCustomCaption)
    {
        const LRESULT lResult = Default();
        if (m_pMsgFilter != NULL)
            m_pMsgFilter->FilterMessage();
        return lResult;
    }
    // The default handling of WM_SETTEXT stores the text and also paints the system's caption.
    // Without WS_VISIBLE it only stores, so the standard caption does not flash up before
    // DrawCaption paints the new title.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bVisible)
        ModifyStyle(WS_VISIBLE, 0);
    Default();
    // Given back only if it was there before, so a hidden frame stays hidden.
    if (bVisible)
        ModifyStyle(0, WS_VISIBLE);
    DrawCaption();
    return TRUE;
}

BOOL SECMDIFrameWnd::OnNcActivate(BOOL bActive)
{
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        m_nFlags &= ~WF_STAYACTIVE;
    // The flag is set only if the foreground window is this frame or one it owns, so the caption
    // does not stay active when another application comes to the front.
    if (m_pActiveDockableFrame != NULL)
    {
        // The frame stays drawn active while one of its dockable frames is.
        CWnd* pForeground = GetForegroundWindow();
        if (pForeground == this || (pForeground != NULL && pForeground->GetOwner() == this))
            m_nFlags |= WF_STAYACTIVE;
    }
    if (!m_bCustomCaption)
    {
        const BOOL bResult = CFrameWnd::OnNcActivate(bActive);
        // Message and state are passed explicitly, as in the MDI child, and after the system has
        // drawn the caption.
        if (m_pMsgFilter != NULL)
            m_pMsgFilter->FilterMessage(WM_NCACTIVATE, bActive, 0, NULL);
        return bResult;
    }
    SECCaptionPainter::NcActivate(this, bActive, m_bCaptionActive);
    // TRUE lets the system go on with the change; FALSE would hold up a deactivation.
    return TRUE;
}

void SECMDIFrameWnd::OnNcPaint()
{
    if (!m_bCustomCaption)
    {
        Default();
        if (m_pMsgFilter != NULL)
            m_pMsgFilter->FilterMessage();
        return;
    }
    // The borders are painted first. The caption follows only if PaintAroundCaption reports that
    // it is needed.
    if (SECCaptionPainter::PaintAroundCaption(this))
        DrawCaption();
}
