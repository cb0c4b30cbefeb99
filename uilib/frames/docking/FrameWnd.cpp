// SECFrameWnd: loading, docking and floating through the shared frame steps, the layout's
// repaint of the dock bars, and the custom caption.
#include "uilib/frames/docking/FrameWnd.h"
#include "FrameworkIds.h"
#include "uilib/bars/WorkspaceManagerEx.h"
#include "uilib/frames/docking/CaptionPainter.h"
#include "uilib/frames/docking/DockBar.h"
#include "uilib/frames/docking/DockState.h"
#include "uilib/frames/docking/FrameDocking.h"
#include "uilib/frames/docking/FrameMenus.h"
#include "uilib/common/SystemData.h"
#include "uilib/frames/plugins/WndPlugIn.h"

using tessaron::foundation::SECWndPlugIn;

namespace
{
// Runs an MFC frame window by handing most work to SECFrameDocking, SECFrameMenus and
// SECCaptionPainter and passing them the frame's own fields as state. OnCreate builds the menu
// plug-in from m_pMenuBar, m_bBmpMenus and m_pControlBarManager, so these must be set before
// LoadFrame creates the window. Messages then pass through WindowProc with the menu plug-in, and
// commands through OnCmdMsg with the command plug-in ahead of the base class. The caption handlers
// share m_bCustomCaption and fall back to default handling while it is off. DestroyWindow releases
// the menu plug-in, and the destructor frees what is left.
UINT s_nGetMenuMessage = SECFrameDocking::GetMenuMessage();
} // namespace

IMPLEMENT_DYNCREATE(SECFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(SECFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_NCPAINT()
ON_WM_SYSCOLORCHANGE()
ON_WM_NCACTIVATE()
ON_REGISTERED_MESSAGE(s_nGetMenuMessage, OnSecGetMenu)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_ENTERIDLE()
ON_WM_NCHITTEST()
ON_WM_ENABLE()
ON_WM_CLOSE()
SEC_ON_WORKSPACE_COMMANDS()
END_MESSAGE_MAP()

SECFrameWnd::SECFrameWnd()
    : m_bNewShell(LOBYTE(LOWORD(::GetVersion())) >= 4), m_bClosing(FALSE), m_pCommandPlugIn(NULL),
      m_rectLastClient(0, 0, 0, 0), m_nCaptionAlign(0), m_bCustomCaption(FALSE), m_bCaptionActive(FALSE),
      m_pControlBarManager(NULL), m_pMenuFeature(NULL), m_bBmpMenus(FALSE), m_dwReserved(0), m_pMenuBar(NULL),
      m_hMenuBarMenu(NULL), m_nIDMenuResource(0)
{
    m_hAccelTable = NULL;
}

SECFrameWnd::~SECFrameWnd()
{
    // LoadFrame loads this menu apart from the window's creation, so destroying the window does
    // not free it.
    if (m_hMenuBarMenu != NULL)
        ::DestroyMenu(m_hMenuBarMenu);
    POSITION pos = m_listDynamicBars.GetHeadPosition();
    // GetNext moves pos on before the bar is deleted. The list holds void pointers, and the cast
    // is what lets the bar's virtual destructor run.
    while (pos != NULL)
        delete (CControlBar*)m_listDynamicBars.GetNext(pos);
    m_listDynamicBars.RemoveAll();
    // Already NULL when DestroyWindow ran; otherwise the plug-in is still here to be deleted.
    delete m_pMenuFeature;
    delete m_pCommandPlugIn;
}

BOOL SECFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                            CCreateContext* pContext)
{
    // Kept so that GetMenuForID can recognise the ID later.
    m_nIDMenuResource = nIDResource;
    if (!BeginLoadFrame(nIDResource))
        return FALSE;
    // Without a menu bar the menu resource becomes the window menu, when there is one.
    LPCTSTR lpszMenuName = NULL;
    if (m_pMenuBar == NULL)
    {
        // The menu is loaded only to learn whether it exists, then destroyed. CFrameWnd::Create
        // fails when it is given the name of a menu it cannot load, so the name stays NULL for a
        // resource without one.
        HMENU hTest = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU),
                                 MAKEINTRESOURCE(nIDResource));
        if (hTest != NULL)
        {
            ::DestroyMenu(hTest);
            lpszMenuName = MAKEINTRESOURCE(nIDResource);
        }
    }
    if (!CreateLoadedFrame(nIDResource, dwDefaultStyle, pParentWnd, lpszMenuName, pContext))
        return FALSE;
    // Loaded only once the window exists, so during creation GetMenuForID and GetDefaultMenu still
    // answer NULL for a frame with a menu bar.
    if (m_pMenuBar != NULL)
        m_hMenuBarMenu = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU),
                                    MAKEINTRESOURCE(nIDResource));
    EndLoadFrame(pContext);
    return TRUE;
}

void SECFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // The lambda goes through the virtual CreateDockBar, so a derived frame can supply its own
    // dock bars.
    SECFrameDocking::EnableDocking(this, dwDockStyle, 0, [this]() -> CDockBar* { return CreateDockBar(); });
}

SECDockBar* SECFrameWnd::CreateDockBar()
{
    return new SECDockBar(FALSE, FALSE);
}

// ---- docking and floating

void SECFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    SECFrameDocking::FloatControlBar(this, pBar, point, dwStyle);
}

void SECFrameWnd::DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                   int nHeight)
{
    // The position takes the row before the column, the reverse of the parameter order: nCol 2,
    // nRow 1 becomes {1, 2, 0}.
    SECFrameDocking::DockControlBarEx(this, pBar, nDockBarID, SECDockBarPosition{nRow, nCol, 0}, fPctWidth,
                                      nHeight);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    SECFrameDocking::DockControlBar(this, pBar, pDockBar, lpRect);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    SECFrameDocking::DockControlBar(this, pBar, SECFrameDocking::GetDockBar(this, nDockBarID), lpRect);
}

void SECFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    SECFrameDocking::ReDockControlBar(this, pBar, pDockBar, lpRect);
}

// ---- bar state

void SECFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    // Bars re-created from the saved state go into m_listDynamicBars, which the destructor
    // empties; saving needs no such list.
    SECFrameDocking::LoadBarState(this, m_pControlBarManager, &m_listDynamicBars, lpszProfileName);
}

void SECFrameWnd::SaveBarState(LPCTSTR lpszProfileName)
{
    SECFrameDocking::SaveBarState(this, m_pControlBarManager, lpszProfileName);
}

void SECFrameWnd::SetDockState(SECDockState& state)
{
    state.ApplyToFrame(this);
}

void SECFrameWnd::GetDockState(SECDockState& state)
{
    state.CollectFrameState(this);
}

SECWndPlugIn* SECFrameWnd::CreateCommandPlugIn(LPCTSTR lpszBaseKey, int nMode, CRuntimeClass* pClass,
                                               BOOL bListInAppSection)
{
    // The old plug-in goes before the new one is made, so a pointer returned by an earlier call is
    // dead after this one.
    delete m_pCommandPlugIn;
    m_pCommandPlugIn =
        SECWorkspaceManagerEx::CreatePlugIn(pClass, this, lpszBaseKey, nMode, bListInAppSection);
    return m_pCommandPlugIn;
}

// ---- routing and layout

BOOL SECFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    SECWndPlugIn* pPlugIn = m_pCommandPlugIn;
    // A frame without a plug-in of its own, such as a child frame, borrows that of its top-level
    // frame if that is also an SECFrameWnd.
    if (pPlugIn == NULL)
    {
        CFrameWnd* pTop = GetTopLevelFrame();
        if (pTop != NULL && pTop != this && pTop->IsKindOf(RUNTIME_CLASS(SECFrameWnd)))
            pPlugIn = static_cast<SECFrameWnd*>(pTop)->m_pCommandPlugIn;
    }
    if (pPlugIn != NULL)
    {
        // Only what the plug-in marks handled stays away from the frame's own map.
        CPushRoutingFrame push(this);
        BOOL bResult = pPlugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // The flag decides, not the result: TRUE without the flag still lets the base class route
        // the command. It is cleared here so that it does not carry over to the next command.
        if (pPlugIn->m_bMsgConsumed)
        {
            pPlugIn->m_bMsgConsumed = FALSE;
            return bResult;
        }
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void SECFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The base class has the same guard but returns without saying so. Without this test a nested
    // call would run the step after the layout while the outer layout is still under way.
    if (m_bInRecalcLayout)
        return;
    CFrameWnd::RecalcLayout(bNotify);
    SECFrameDocking::AfterRecalcLayout(this, m_rectLastClient);
}

void SECFrameWnd::OnSetPreviewMode(BOOL bPreview, void* pState)
{
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (!bPreview)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HMENU SECFrameWnd::GetMenuForID(UINT nIDResource)
{
    // Without a menu bar m_hMenuBarMenu stays NULL, so even the matching ID gives NULL.
    return nIDResource == m_nIDMenuResource ? m_hMenuBarMenu : NULL;
}

HMENU SECFrameWnd::GetDefaultMenu()
{
    return m_pMenuBar != NULL ? m_hMenuBarMenu : m_hMenuDefault;
}

void SECFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    SECFrameDocking::EnterIdleWhileCustomising(this, m_pControlBarManager, nWhy);
    CFrameWnd::OnEnterIdle(nWhy, pWho);
}

LRESULT SECFrameWnd::OnNcHitTest(CPoint)
{
    // While the toolbars are customised the frame itself takes no click.
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        return HTERROR;
    return Default();
}

void SECFrameWnd::OnEnable(BOOL bEnable)
{
    // WF_STAYACTIVE lets a frame look active while another window is. It is dropped before the
    // base class handles the change, so the frame does not keep that look during customising.
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        m_nFlags &= ~WF_STAYACTIVE;
    CFrameWnd::OnEnable(bEnable);
}

LRESULT SECFrameWnd::OnSecGetMenu(WPARAM wParam, LPARAM lParam)
{
    // Id 0 asks for the menu shown now.
    HMENU hMenu = GetMenuForID((UINT)wParam);
    // Overrides the lookup above. Without a menu bar the window is asked directly, since its menu
    // may have been changed since loading.
    if (wParam == 0)
        hMenu = m_pMenuBar != NULL ? m_hMenuBarMenu : ::GetMenu(m_hWnd);
    return SECFrameDocking::AnswerGetMenu(hMenu, (int)lParam);
}

int SECFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A NULL plug-in is a normal outcome, so creation succeeds either way.
    m_pMenuFeature = SECFrameMenus::CreatePlugIn(this, m_pMenuBar, m_bBmpMenus, m_pControlBarManager);
    return 0;
}

LRESULT SECFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lambda names CFrameWnd explicitly; a plain virtual call would come straight back into
    // this override.
    return SECFrameMenus::WindowProc(
        m_pMenuFeature, m_bBmpMenus, message, wParam, lParam,
        [this](UINT nMsg, WPARAM w, LPARAM l) { return CFrameWnd::WindowProc(nMsg, w, l); });
}

BOOL SECFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return SECFrameMenus::PreTranslateFrameMessage(this, m_pMenuFeature, m_pControlBarManager, pMsg) ||
           CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL SECFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* pContext)
{
    const int nDone = SECFrameMenus::MenuBarHelp(this, m_pMenuBar, msg, pContext);
    // 0 and 1 are final answers and are returned as FALSE and TRUE; only -1 goes on to the base
    // class.
    return nDone >= 0 ? nDone : CFrameWnd::ProcessHelpMsg(msg, pContext);
}

BOOL SECFrameWnd::DestroyWindow()
{
    // Must come first: destroying the window can end in PostNcDestroy, which deletes a CFrameWnd,
    // so no member may be touched after the base call.
    SECFrameMenus::ReleasePlugIn(m_pMenuFeature);
    return CFrameWnd::DestroyWindow();
}

void SECFrameWnd::OnSysColorChange()
{
    // Refreshed before the base class passes the change on, so child windows that repaint find the
    // new colours.
    SECGetSystemData().RefreshColors();
    CFrameWnd::OnSysColorChange();
}

void SECFrameWnd::OnClose()
{
    // Set beforehand because the base class may destroy the window and delete this object.
    m_bClosing = TRUE;
    CFrameWnd::OnClose();
}

void SECFrameWnd::OnWorkspaceCommand()
{
}

BOOL SECFrameWnd::OnWorkspaceCommandRange(UINT /*nID*/)
{
    // TRUE ends the routing of the command here.
    return TRUE;
}

void SECFrameWnd::OnUpdateWorkspaceCommand(CCmdUI* /*pCmdUI*/)
{
}

// ---- custom caption

BOOL SECFrameWnd::EnableCustomCaption(BOOL bEnable, BOOL bRedraw)
{
    if (!m_bNewShell)
        return FALSE;
    const BOOL bOld = m_bCustomCaption;
    m_bCustomCaption = bEnable;
    // Before the window exists only the setting is stored. The messages are posted, not sent, so
    // DrawCaption can call this from within painting without re-entering it. The 1 in WM_NCPAINT
    // stands for the whole frame.
    if (m_hWnd != NULL)
    {
        if (bRedraw)
            PostMessage(WM_NCPAINT, 1, 0);
        PostMessage(WM_NCACTIVATE, 0, 0);
    }
    return bOld;
}

void SECFrameWnd::CreateCaptionFontItalic(CFont& font)
{
    SECCaptionPainter::CreateCaptionFont(font, TRUE);
}

void SECFrameWnd::CreateCaptionFont(CFont& font)
{
    SECCaptionPainter::CreateCaptionFont(font, FALSE);
}

void SECFrameWnd::DrawCaption()
{
    SECCaptionPainter::Caption caption;
    caption.bActive = m_bCaptionActive;
    caption.nAlign = m_nCaptionAlign;
    caption.clrFrom = ::GetSysColor(m_bCaptionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF clrGradient =
        ::GetSysColor(m_bCaptionActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // GetSysColor gives 0 for a colour the system does not have. Both ends then get the same
    // colour, so a clrFrom of RGB(0, 0, 128) also becomes clrTo.
    caption.clrTo = clrGradient != 0 ? clrGradient : caption.clrFrom;
    caption.clrText = ::GetSysColor(m_bCaptionActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    caption.clrIconBack = m_bCaptionActive ? RGB(0, 0, 0) : ::GetSysColor(COLOR_INACTIVECAPTION);
    caption.sizeIconCell = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    CFont fontItalic, fontPlain;
    CreateCaptionFontItalic(fontItalic);
    CreateCaptionFont(fontPlain);
    // If drawing fails the custom caption is switched off at once, and the posted messages bring
    // back the system's own.
    if (!SECCaptionPainter::Draw(this, caption, fontItalic, fontPlain))
        EnableCustomCaption(FALSE, TRUE);
}

void SECFrameWnd::OnNcPaint()
{
    if (!m_bCustomCaption)
    {
        Default();
        return;
    }
    if (SECCaptionPainter::PaintAroundCaption(this))
        DrawCaption();
}

BOOL SECFrameWnd::OnNcActivate(BOOL bActive)
{
    if (!m_bCustomCaption)
        return CFrameWnd::OnNcActivate(bActive);
    if (SECFrameDocking::IsCustomising(m_pControlBarManager))
        m_nFlags &= ~WF_STAYACTIVE;
    SECCaptionPainter::NcActivate(this, bActive, m_bCaptionActive);
    // TRUE lets the activation change proceed; FALSE would block a deactivation.
    return TRUE;
}

LRESULT SECFrameWnd::OnSetText(WPARAM, LPARAM)
{
    if (!m_bCustomCaption)
        return Default();
    // Default handling of WM_SETTEXT paints the system caption on a visible window. Taking the
    // style bit off for that call stores the text without the flash, and ModifyStyle alone does
    // not hide the window. The old state is remembered so that a hidden frame is not marked
    // visible.
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bVisible)
        ModifyStyle(WS_VISIBLE, 0);
    Default();
    if (bVisible)
        ModifyStyle(0, WS_VISIBLE);
    DrawCaption();
    return TRUE;
}
