// Frame windows: creation from a resource id, bar layout, routing, titles, messages, closing.
#include "FrameWnd.h"
#include "WndTree.h"
#include "MiniFrameWnd.h"
#include "OleFrameHook.h"
#include "AfxState.h"
#include "Document.h"
#include "View.h"
#include "WinApp.h"
#include <commctrl.h>
#include <shellapi.h>

// Implements the frame window from loading to closing: LoadFrame builds the window, menu and
// accelerators from one resource id, and the WM_CREATE handlers make the view and lay out the
// bars. Commands go to the active view first, then to the frame, then to the application, and
// m_pViewActive also decides the document, title, menu and focus. Changes to the status text and
// layout can be left in m_nIDTracking and m_nIdleFlags, which the idle handler works off later.
// Help mode runs a message loop of its own inside OnContextHelp. Frames live on the heap and
// delete themselves in PostNcDestroy, so nothing may touch one after its window is gone.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Live frames of this thread, newest first (the thread's idle loop updates each of them). One
// list per thread: a user-interface thread's idle loop would otherwise call into the frames of
// other threads and wait on them, while they may be waiting for it.
static thread_local CFrameWnd* afxFirstFrame = NULL;

// Head of the list; callers walk on through m_pNextFrameWnd until NULL.
CFrameWnd* PASCAL CFrameWnd::GetFirstFrame()
{
    return afxFirstFrame;
}

// Makes a frame the thread's routing frame for the lifetime of this object. The old value is kept
// and put back, so nested routing works as long as the objects are destroyed in reverse order, as
// locals are.
CPushRoutingFrame::CPushRoutingFrame(CFrameWnd* pNewFrame)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    m_pOldFrame = pState->m_pRoutingFrame;
    pState->m_pRoutingFrame = pNewFrame;
}

CPushRoutingFrame::~CPushRoutingFrame()
{
    AfxGetThreadState()->m_pRoutingFrame = m_pOldFrame;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_NCACTIVATE()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_WM_ENTERIDLE()
ON_WM_DROPFILES()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_MESSAGE(WM_EXITHELPMODE, OnExitHelpMode)
ON_WM_SETCURSOR()
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_hMenuDefault(NULL), m_hAccelTable(NULL), m_dwPromptContext(0), m_bHelpMode(FALSE),
      m_pNextFrameWnd(NULL), m_rectBorder(0, 0, 0, 0), m_pNotifyHook(NULL), m_nShowDelay(-1), m_nIDHelp(0),
      m_nIDTracking(0), m_nIDLastMessage(0), m_pViewActive(NULL), m_lpfnCloseProc(NULL), m_cModalStack(0),
      m_phWndDisable(NULL), m_hMenuAlt(NULL), m_bInRecalcLayout(FALSE), m_pFloatingFrameClass(NULL),
      m_nIdleFlags(0), m_nWindow(-1), m_bAutoMenuEnable(TRUE), m_bFrameClosing(FALSE)
{
    // Linking at the head gives the newest-first order. The list is per thread, so a frame has to
    // be destroyed on the thread that constructed it, or the destructor will not find it there.
    m_pNextFrameWnd = afxFirstFrame;
    afxFirstFrame = this;
}

CFrameWnd::~CFrameWnd()
{
    // Walks the links themselves rather than the frames, so removing the head needs no special
    // case: pp then points at afxFirstFrame.
    for (CFrameWnd** pp = &afxFirstFrame; *pp != NULL; pp = &(*pp)->m_pNextFrameWnd)
    {
        if (*pp == this)
        {
            *pp = m_pNextFrameWnd;
            break;
        }
    }
    // Still set only when the frame dies between BeginModalState and EndModalState.
    if (m_phWndDisable != NULL)
        delete[] m_phWndDisable;
}

// Last call for a window that has been destroyed. Because of the delete, a frame must be created
// with new and never be a local or a member.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class named by the caller is kept; otherwise the shared frame class is registered on first
    // need. Returning FALSE makes the creation fail.
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = _afxWndFrameOrView;
    }
    // A frame that shows its document in the title puts the document name first by default;
    // UpdateFrameTitleForDocument reads this bit.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        if ((hMenu = ::LoadMenu(hInst, lpszMenuName)) == NULL)
        {
            // No window exists yet that could trigger the cleanup, so it is called by hand. The
            // object is deleted here, as it is when the window creation fails, and callers can
            // treat both failures alike.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                  pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext))
    {
        // A menu belongs to a window only once that window exists, so after a failed creation it
        // has to be freed here. Only the local handle is used, as the object may already be
        // deleted.
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

// Finds a window class that carries the icon of the resource id. NULL means that no special class
// is needed, either because there is no such icon or because the normal class already has it;
// PreCreateWindow then picks the class during creation.
LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIcon(hInst, MAKEINTRESOURCE(nIDResource));
    if (hIcon == NULL)
        return NULL;
    CREATESTRUCT cs = {};
    cs.style = dwDefaultStyle;
    // A trial run on an empty CREATESTRUCT, only to learn which class the frame would use. A
    // derived PreCreateWindow therefore runs once more than there are windows and must tolerate
    // that.
    PreCreateWindow(cs);
    WNDCLASS wndcls;
    if (cs.lpszClass != NULL && ::GetClassInfo(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) &&
        wndcls.hIcon != hIcon)
        return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
    return NULL;
}

// The three steps depend on their order: the title and window class must be ready before the
// window is made, and the initial update needs the finished window. After a FALSE from
// CreateLoadedFrame the object may be gone, so nothing is touched any more.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!BeginLoadFrame(nIDResource))
        return FALSE;
    // A resource id without a menu gives a frame without one.
    LPCTSTR lpszMenuName = MAKEINTRESOURCE(nIDResource);
    if (::FindResource(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName, RT_MENU) == NULL)
        lpszMenuName = NULL;
    if (!CreateLoadedFrame(nIDResource, dwDefaultStyle, pParentWnd, lpszMenuName, pContext))
        return FALSE;
    EndLoadFrame(pContext);
    return TRUE;
}

BOOL CFrameWnd::BeginLoadFrame(UINT nIDResource)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    // The resource string has several parts separated by line feeds, and part 0 is the frame
    // title. Without such a string m_strTitle keeps its value.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    return AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
}

BOOL CFrameWnd::CreateLoadedFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                  LPCTSTR lpszMenuName, CCreateContext* pContext)
{
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns its title argument to m_strTitle. The copy keeps that argument from pointing
    // into the very string being assigned.
    const CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenuName, 0L, pContext))
        return FALSE; // this object is gone (PostNcDestroy)
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // A table that is already loaded is kept, so a second load does not replace it.
    if (m_hAccelTable == NULL)
        m_hAccelTable =
            ::LoadAccelerators(AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_ACCELERATOR),
                               MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

void CFrameWnd::EndLoadFrame(CCreateContext* pContext)
{
    // Without a context the views get their initial update here. With one it is left to
    // InitialUpdateFrame, which sends the same message once the document is ready.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // WM_CREATE answers -1 to make the system destroy the window again, and 0 to go on.
    return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return FALSE;
    if (!OnCreateClient(lpcs, pContext))
        return FALSE;
    // Posted, not sent: it is handled when the message loop next runs, after all creation code,
    // including a derived OnCreate that adds the status bar.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // No context or no view class is not an error; the frame then simply has no view of its own.
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
    {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == NULL)
            return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CWnd* pView = (CWnd*)pContext->m_pNewViewClass->CreateObject();
    if (pView == NULL)
        return NULL;
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL; // the view deleted itself
    // PreCreateWindow gave the frame a sunken edge. When the view brings its own, the frame drops
    // its edge so that two are not drawn; SWP_FRAMECHANGED makes the system recompute the border.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // Windows destroys only the menu attached to a window at that moment. Putting the default menu
    // back frees it with the window and leaves a document's menu to its owner.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault)
    {
        // The default menu is not the window's now: it would not die with the window.
        ::SetMenu(m_hWnd, m_hMenuDefault);
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
        ::WinHelp(m_hWnd, NULL, HELP_QUIT, 0); // the help window goes with the application
    CWnd::OnDestroy();
}

// ---- the close sequence

void CFrameWnd::OnClose()
{
    // Each question comes before anything is changed, so a refusal by the close procedure or the
    // document leaves the frame as it was.
    if (m_lpfnCloseProc != NULL && !(*m_lpfnCloseProc)(this))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    // With an active document CanCloseFrame has already asked; without one SaveAllModified asks
    // about all documents.
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        // Closing the main window closes the application: save everything first.
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        pApp->HideApplication();
        pApp->CloseAllDocuments(FALSE);
        // If the main window is gone, this object may be deleted too. Only locals are used from
        // here to the return.
        if (pApp->m_pMainWnd == NULL)
        {
            ::PostQuitMessage(0); // closing the documents destroyed the main window
            return;
        }
    }
    // An auto-delete document ends with its last frame. One view in another frame is enough to
    // keep it open, and then only this frame is destroyed.
    if (pDocument != NULL && pDocument->m_bAutoDelete)
    {
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != NULL)
        {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this)
            {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame)
        {
            pDocument->OnCloseDocument(); // destroys this frame
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    m_bFrameClosing = TRUE;
    DestroyWindow();
}

// FALSE refuses the end of the session. Only the main window's frame asks about unsaved documents,
// so the user is not asked once per frame.
BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    // The end of the session was called off, by this or another program, so nothing is closed.
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        AfxGetApp()->CloseAllDocuments(TRUE);
        // Windows may end the process as soon as this message returns, so ExitInstance cannot wait
        // for the main loop to finish.
        pApp->ExitInstance();
    }
}

// ---- views and documents

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

// Changes which view is active and, if bNotify is set, tells the old view first and the new one
// second. Setting the same view again does nothing and sends no notification.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Code called from the old view's OnActivateView must not find that view still active through
    // GetActiveView.
    m_pViewActive = NULL; // no active view while switching
    if (bNotify && pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = NULL;
    // A frame without an active view takes the first pane, if that is a view. It is set without
    // notification because the views have had no initial update yet; the notification follows at
    // the end, after the frame is shown.
    if (GetActiveView() == NULL)
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = (CView*)pWnd;
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible)
    {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != NULL)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == this)
        {
            // The show command the program was started with applies to the first showing of the
            // main window only. Resetting it to -1 lets later calls choose by the window's state.
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != NULL)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::BringToTop(int nCmdShow)
{
    // Hiding, minimizing and the show commands that do not activate must not change the window
    // order. -1 is not in this list, so it does raise the window.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
    {
        // If a dialog or other popup owned by the frame was active last, that one is raised
        // instead of being covered.
        HWND hWndLastPop = ::GetLastActivePopup(m_hWnd);
        ::BringWindowToTop(hWndLastPop);
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means "whatever makes it usable": a hidden frame is shown normally and a minimized one is
    // restored. A frame already visible and not minimized keeps -1, so it is raised without a
    // ShowWindow call.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    BringToTop(nCmdShow);
    if (nCmdShow != -1)
    {
        ShowWindow(nCmdShow);
        BringToTop(nCmdShow);
    }
}

// ---- titles and menus

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != NULL)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

// Appends the window number when it is above 0: "Report" with m_nWindow 2 gives "Report:2". The
// initial -1 and 0 give the plain name.
CString CFrameWnd::NumberedDocumentName(LPCTSTR lpszDocName) const
{
    CString strText = lpszDocName;
    if (m_nWindow > 0)
    {
        CString strNum;
        strNum.Format(_T(":%d"), m_nWindow);
        strText += strNum;
    }
    return strText;
}

void CFrameWnd::SetCaptionIfChanged(const CString& strText)
{
    CString strOld;
    GetWindowText(strOld);
    // Setting an equal text would repaint the caption for nothing, and titles are updated often
    // from idle time.
    if (strOld != strText)
        SetWindowText(strText);
}

// Builds the caption from both names. With m_strTitle "App" and document "Report:2" the prefix
// style gives "Report:2 - App", the other style "App - Report:2". A NULL name gives "App" alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (GetStyle() & FWS_PREFIXTITLE)
    {
        if (lpszDocName != NULL)
            strText = NumberedDocumentName(lpszDocName) + _T(" - ");
        strText += m_strTitle;
    }
    else
    {
        strText = m_strTitle;
        if (lpszDocName != NULL)
            strText += _T(" - ") + NumberedDocumentName(lpszDocName);
    }
    SetCaptionIfChanged(strText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The order of choice is the menu given, then the document's, then the one loaded with the
    // frame.
    if (hMenuAlt == NULL)
    {
        CDocument* pDoc = GetActiveDocument();
        if (pDoc != NULL)
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == NULL)
            hMenuAlt = m_hMenuDefault;
    }
    ::SetMenu(m_hWnd, hMenuAlt);
}

// The document's table replaces the frame's rather than adding to it, so a frame accelerator
// missing from the document's table does not work while that document is active.
HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccelTable = m_hAccelTable;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL)
    {
        HACCEL hAccelDoc = pDoc->GetDefaultAccelerator();
        if (hAccelDoc != NULL)
            hAccelTable = hAccelDoc;
    }
    return hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The hook sees a message before the accelerators, so it can take keys away from them.
    if (m_pNotifyHook != NULL && m_pNotifyHook->OnPreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

// Command-state update of a menu that is about to drop down.
void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The commands of the system menu are not routed through command handlers.
    if (bSysMenu)
        return;
    UpdateFrameMenuItems(pMenu);
}

void CFrameWnd::UpdateFrameMenuItems(CMenu* pMenu)
{
    // One CCmdUI object serves the whole menu. Its index, id and submenu are set anew for each
    // item, and DoUpdate routes it through OnCmdMsg to whoever handles the command.
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == (UINT)-1)
        {
            // A pop-up: take the state of its first item's command.
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            // Skips a pop-up that is missing or whose first item is a separator or another pop-up,
            // since none of these has a command id to ask about.
            if (state.m_pSubMenu == NULL || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        }
        else
        {
            state.m_pSubMenu = NULL;
            // With m_bAutoMenuEnable an item without a handler is greyed. Ids from 0xF000 up are
            // system commands, which Windows handles without an entry in any message map, so they
            // are left alone.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax)
        {
            // An update handler removed items.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            // The index first goes back by the number of removed items: with a count falling from
            // 10 to 8, index 5 becomes 3. Items with the id just handled are then passed over so
            // that they are not updated twice.
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

// ---- message strings

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString str;
    if (str.LoadString(nID))
        AfxExtractSubString(rMessage, str, 0); // the prompt before the tool-tip text
    else
        rMessage.Empty();
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

// Shows a status text and returns the previous message id, so a caller can restore it later, as
// OnContextHelp does. A text in lParam wins over the id in wParam; with both 0 the message bar
// gets a NULL text.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    // Both ids are set alike, so the idle checks that compare them see nothing to do and leave
    // this message standing.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL)
    {
        LPCTSTR lpsz = NULL;
        CString strMessage;
        if (lParam != 0)
            lpsz = (LPCTSTR)lParam;
        else if (wParam != 0)
        {
            GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz);
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Id 0 is recorded for a free text. Tracking and last id are then equal, which keeps the idle
    // handler from overwriting the text.
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}
void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The status line follows the highlighted menu command.
    if (nFlags == 0xFFFF && hSysMenu == NULL)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = ID_COMMAND_FROM_SC(nItemID);
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        m_nIDTracking = AFX_IDS_MDICHILD;
    else
        m_nIDTracking = nItemID;
    // Moving between entries with the same id sends nothing, which avoids flicker in the status
    // bar.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    // While a menu is open its own modal loop runs, not the thread's idle loop, so a pending
    // prompt is brought up to date here.
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleMenu)
    {
        // Each kind of work left for idle time is done once, however often it was requested since
        // the last idle pass.
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
    {
        // RecalcLayout clears the layout and notify bits itself; the argument is evaluated before
        // that, so the notify request still reaches it.
        RecalcLayout(m_nIdleFlags & idleNotify);
        UpdateWindow();
    }
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

// ---- layout

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Laying out can resize the frame, whose WM_SIZE calls this method again. The flag ends that
    // recursion.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Laid out now: a postponed layout is no longer due (its notify request is kept).
    if (m_nIdleFlags & idleNotify)
        bNotify = TRUE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (GetStyle() & FWS_SNAPTOBARS)
    {
        // A size larger than any real window lets the query find the space the bars want, not the
        // space they have now.
        CRect rect(0, 0, 32767, 32767);
        // The frame takes the size its bars need, and they are placed in it.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect, &rect, FALSE);
        // Moves the measured area to the origin, so the second pass places the bars in client
        // coordinates.
        rect.OffsetRect(-rect.TopLeft());
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder, &rect, TRUE);
        // Turns the client size into a window size including caption and border, which is what
        // SetWindowPos expects.
        CalcWindowRect(&rect);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    }
    else
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    if (bNotify && m_pNotifyHook != NULL)
        m_pNotifyHook->OnRecalcLayout();
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

// Handles the space around the client area kept in m_rectBorder. Get returns what the bars leave
// free, request agrees to anything, and set returns TRUE only if the stored border changed, so the
// caller knows whether a new layout is due.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    CRect border, request;
    switch (nBorderCmd)
    {
    case 1: // borderGet
    {
        CRect rect;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
        *lpRectBorder = rect;
        break;
    }
    case 2: // borderRequest
        return TRUE;
    case 3: // borderSet
        if (lpRectBorder == NULL)
        {
            if (!m_rectBorder.IsRectNull())
            {
                m_rectBorder.SetRectEmpty();
                return TRUE;
            }
            return FALSE;
        }
        if (!::EqualRect(m_rectBorder, lpRectBorder))
        {
            m_rectBorder = *lpRectBorder;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area to lay out; restoring it brings another WM_SIZE.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // A view covers the client area: erasing under it only flickers.
    if (m_pViewActive != NULL)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame has no use for the keyboard itself, so it hands the focus to its active view.
    if (m_pViewActive != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // The system gives a window it activates the keyboard; a window of the frame that has it
    // already keeps it: a field of a bar that floated out of its dock while the main window stayed
    // active, its floating frame pressed to resize it.
    const HWND hFocus = ::GetFocus();
    if (nState == WA_INACTIVE || bMinimized || hFocus == NULL || !::IsChild(m_hWnd, hFocus))
        CWnd::OnActivate(nState, pWndOther, bMinimized);
    ActivateFrameState(nState, pWndOther);
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pActiveView = pActiveFrame != NULL ? pActiveFrame->GetActiveView() : NULL;
    if (pActiveView != NULL)
    {
        // The view is told it is active only when the frame really becomes usable, but
        // OnActivateFrame below reports every change, including deactivation.
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pActiveView->OnActivateFrame(nState, this);
    }
}

void CFrameWnd::ActivateFrameState(UINT nState, CWnd* pWndOther)
{
    // The frame stays drawn active while one of its floating frames is the active window.
    CFrameWnd* pTopLevel = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    // The window that will be active after this message: this frame, or on deactivation the other
    // window, which is NULL when it belongs to another thread. With NULL the frame does not stay
    // active.
    CWnd* pActive = nState == WA_INACTIVE ? pWndOther : this;
    BOOL bStayActive = FALSE;
    // It stays active if its own top-level frame is active, or if a window belonging to it answers
    // FS_SYNCACTIVE with nonzero.
    if (pTopLevel != NULL && pActive != NULL)
        bStayActive = pActive == pTopLevel || (pActive->GetTopLevelFrame() == pTopLevel &&
                                               pActive->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0);
    if (pTopLevel != NULL)
    {
        // The flag has to be right before NotifyFloatingWindows runs, because that sends
        // WM_NCACTIVATE to the top-level frame and OnNcActivate reads the flag.
        pTopLevel->m_nFlags &= ~WF_STAYACTIVE;
        if (bStayActive)
            pTopLevel->m_nFlags |= WF_STAYACTIVE;
    }
    NotifyFloatingWindows(bStayActive ? FS_ACTIVATE : FS_DEACTIVATE);
    if (m_pNotifyHook != NULL)
        m_pNotifyHook->OnActivate(nState != WA_INACTIVE);
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    // Tested last on purpose: a disabled frame is drawn inactive even when WF_STAYACTIVE is set.
    if (!IsWindowEnabled())
        bActive = FALSE;
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0L);
}

// Dropped files open as documents; the frame comes to the front first.
void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    CWinApp* pApp = AfxGetApp();
    // Index -1 asks for the number of files instead of a name.
    UINT nFiles = ::DragQueryFile(hDropInfo, (UINT)-1, NULL, 0);
    for (UINT iFile = 0; iFile < nFiles; iFile++)
    {
        TCHAR szFileName[MAX_PATH];
        ::DragQueryFile(hDropInfo, iFile, szFileName, MAX_PATH);
        if (pApp != NULL)
            pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}

// ---- command routing: active view (which passes on to its document and template), this frame,
// the application.

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The destructor restores the previous routing frame on each of the returns below, also when a
    // handler in turn routes another command.
    CPushRoutingFrame push(this);
    CView* pView = GetActiveView();
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWndCtrl = (HWND)lParam;
    UINT nID = LOWORD(wParam);
    CFrameWnd* pFrameWnd = GetTopLevelFrame();
    if (pFrameWnd != NULL && pFrameWnd->m_bHelpMode)
    {
        // In help mode a command asks for help instead of running.
        if (hWndCtrl == NULL && nID != ID_HELP && nID != ID_DEFAULT_HELP && nID != ID_CONTEXT_HELP)
        {
            // If nobody answers for this command, the default help is shown instead.
            if (!SendMessage(WM_COMMANDHELP, 0, HID_BASE_COMMAND + nID))
                SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
            pFrameWnd->ExitHelpMode(); // one answer per help mode
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // A request without a context gets one here: the command being tracked, if any, else the
    // frame's own resource id.
    if (lParam == 0)
    {
        if (IsTracking())
            lParam = HID_BASE_COMMAND + m_nIDTracking;
        else
            lParam = HID_BASE_RESOURCE + m_nIDHelp;
    }
    if (lParam != 0)
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL)
            pApp->WinHelp((DWORD_PTR)lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM)
{
    // 0 means no help context here, and MapClientArea then goes on to the parent window.
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

namespace
{
HCURSOR HelpCursor()
{
    static HCURSOR hcur = ::LoadCursor(NULL, IDC_HELP);
    return hcur != NULL ? hcur : ::LoadCursor(NULL, IDC_ARROW);
}
} // namespace

void CFrameWnd::OnContextHelp()
{
    // Help mode: the next click asks for help on what it hits. It belongs to the top-level frame,
    // whose flag turns commands into help requests, also when a child frame got the command.
    CFrameWnd* pTopFrame = GetTopLevelFrame();
    if (pTopFrame != NULL && pTopFrame != this)
    {
        pTopFrame->OnContextHelp();
        return;
    }
    // Does nothing if a help loop is already running, so loops never nest.
    if (m_bHelpMode == HELP_ACTIVE || !CanEnterHelpMode())
        return;
    // An exit request still queued from the last help mode wins.
    MSG msg;
    if (::PeekMessage(&msg, m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_REMOVE | PM_NOYIELD))
    {
        m_bHelpMode = HELP_INACTIVE;
        return;
    }
    // The command passes here twice. The first time it only sets HELP_ENTERING and posts itself;
    // the second time the state is no longer HELP_INACTIVE and the loop below starts.
    if (m_bHelpMode == HELP_INACTIVE)
    {
        // Start once the menu or accelerator that gave the command has finished.
        m_bHelpMode = HELP_ENTERING;
        PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        return;
    }
    m_bHelpMode = HELP_ACTIVE;
    // The reply is the message id shown before, put back after the loop. 0 stands for a free text
    // that cannot be restored, so the idle message is used.
    UINT nMsgSave = (UINT)SendMessage(WM_SETMESSAGESTRING, AFX_IDS_HELPMODEMESSAGE);
    if (nMsgSave == 0)
        nMsgSave = AFX_IDS_IDLEMESSAGE;
    DWORD dwContext = 0;
    POINT point;
    ::GetCursorPos(&point);
    SetHelpCapture(point, NULL);
    CWinThread* pThread = AfxGetThread();
    LONG lIdleCount = 0;
    while (m_bHelpMode == HELP_ACTIVE)
    {
        // The message is only looked at. ProcessHelpMsg removes it, so that WM_QUIT can stay in
        // the queue.
        if (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
        {

            if (msg.message == WM_QUIT)
                break; // left in the queue for the main loop
            if (!ProcessHelpMsg(msg, &dwContext))
                break;
        }
        else if (pThread == NULL || !pThread->OnIdle(lIdleCount++))
        {
            lIdleCount = 0;
            ::WaitMessage();
        }
    }
    // Set here too, because the loop can also end by a click, Escape or WM_QUIT, none of which
    // resets the mode.
    m_bHelpMode = HELP_INACTIVE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SendMessage(WM_SETMESSAGESTRING, nMsgSave);

    // -1 comes from MapClientArea when no window under the click had a help context. 0 means that
    // the loop ended without a click to explain, and no help opens.
    if (dwContext == (DWORD)-1)
        SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
    else if (dwContext != 0)
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL)
            pApp->WinHelp(dwContext);
    }
    PostMessage(WM_KICKIDLE);
}

// Handles one message of the help loop. TRUE keeps the loop going and FALSE ends it, with the
// context in *pContext if a click was mapped. Each path must take the message off the queue,
// because the caller only peeked and would otherwise see it again at once.
BOOL CFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* pContext)
{
    if (msg.message == WM_EXITHELPMODE || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
    {
        ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
        return FALSE;
    }
    const BOOL bMouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK);
    if (bMouse)
    {
        POINT point = msg.pt;
        BOOL bDescendant = FALSE;
        HWND hWndHit = SetHelpCapture(point, &bDescendant);
        if (hWndHit == NULL)
        {
            // Not our turn (another window is active): the message takes its normal way.
            if (::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE))
                ::DispatchMessage(&msg);
            return TRUE;
        }
        if (!bDescendant)
        {
            // Outside this frame (another program or the desktop): let it have the message.
            ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
            ::DispatchMessage(&msg);
            return TRUE;
        }
        // Moves and other buttons over the frame are swallowed, so that controls do not react.
        // SetHelpCapture has already updated cursor and capture for them.
        if (msg.message != WM_LBUTTONDOWN && msg.message != WM_NCLBUTTONDOWN)
        {
            ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
            return TRUE;
        }
        // The captured mouse reports to the frame, so the window that was hit is asked directly
        // which part of it lies under the point. WM_NCHITTEST takes screen coordinates.
        const int nHit = (int)::SendMessage(hWndHit, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
        if (nHit == HTMENU || nHit == HTSYSMENU)
        {
            // The menu opens as usual; a command chosen from it asks for its help.
            ::ReleaseCapture();
            ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
            ::SendMessage(hWndHit, WM_NCLBUTTONDOWN, (WPARAM)nHit, MAKELPARAM(point.x, point.y));
            ::GetCursorPos(&point);
            // The menu has closed and the mouse may be elsewhere, so the capture is set up again
            // for the present position.
            SetHelpCapture(point, NULL);
            return TRUE;
        }
        *pContext = nHit == HTCLIENT ? MapClientArea(hWndHit, point) : MapNonClientArea(nHit);
        ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
        return FALSE;
    }
    if (msg.message == WM_SYSCOMMAND || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
    {
        // Keys work as usual, but only system keys and system commands are dispatched.
        if (::GetCapture() != NULL)
        {
            ::ReleaseCapture();
            MSG msgMouse;
            // Throws away mouse messages still queued from the time of the capture, so they are
            // not taken for new clicks.
            while (::PeekMessage(&msgMouse, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD))
            {
            }
        }
        // PreTranslateMessage lets accelerators run; their commands then arrive in OnCommand,
        // which turns them into help requests.
        if (::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE) && !PreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            // Ordinary keys stop here, so typing in help mode does not change a focused edit
            // control.
            if (msg.message == WM_SYSCOMMAND ||
                (msg.message >= WM_SYSKEYDOWN && msg.message <= WM_SYSDEADCHAR))
                ::DispatchMessage(&msg);
        }
        return TRUE;
    }
    // Everything else goes through while the capture stays.
    if (::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE))
        ::DispatchMessage(&msg);
    return TRUE;
}

// Finds the window under a screen point and takes or gives up the capture accordingly: over the
// frame's own windows the frame captures and shows the help cursor, elsewhere it lets go. NULL is
// returned only when the active window is not part of this frame.
HWND CFrameWnd::SetHelpCapture(POINT point, BOOL* pbDescendant)
{
    if (pbDescendant != NULL)
        *pbDescendant = FALSE;
    if (!AfxIsDescendant(m_hWnd, ::GetActiveWindow()))
        return NULL;
    // The window under the point, found with our capture out of the way.
    HWND hWndHit = ::WindowFromPoint(point);
    if (hWndHit != NULL)
    {
        POINT ptClient = point;
        ::ScreenToClient(hWndHit, &ptClient);
        // WindowFromPoint passes over disabled windows; this second search includes them, so a
        // greyed control can be asked about as well.
        HWND hWndChild = ::ChildWindowFromPointEx(hWndHit, ptClient, CWP_SKIPINVISIBLE);
        if (hWndChild != NULL)
            hWndHit = hWndChild;
    }
    const BOOL bDescendant = hWndHit != NULL && AfxIsDescendant(m_hWnd, hWndHit);
    if (pbDescendant != NULL)
        *pbDescendant = bDescendant;
    if (bDescendant)
    {
        if (::GetCapture() != m_hWnd)
            ::SetCapture(m_hWnd);
        ::SetCursor(HelpCursor());
    }
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // With no window under the point the frame itself is returned, which keeps NULL for the
    // inactive case; *pbDescendant is FALSE then.
    return hWndHit != NULL ? hWndHit : m_hWnd;
}

// Asks the window that was hit, then its parents one by one, up to and including this frame, and
// takes the first nonzero context. The point is converted anew for each window, as WM_HELPHITTEST
// is given client coordinates.
DWORD CFrameWnd::MapClientArea(HWND hWnd, POINT point)
{
    for (; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        POINT ptClient = point;
        ::ScreenToClient(hWnd, &ptClient);
        const DWORD dwContext =
            (DWORD)::SendMessage(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y));
        if (dwContext != 0)
            return dwContext;
        if (hWnd == m_hWnd)
            break;
    }
    return (DWORD)-1;
}

DWORD CFrameWnd::MapNonClientArea(int nHit)
{
    // For a click on the caption, HTCAPTION is 2 and the result is HID_BASE_NCAREAS + 2.
    return HID_BASE_NCAREAS + (DWORD)nHit;
}

void CFrameWnd::ExitHelpMode()
{
    // The mode itself is not reset here. The posted message ends the loop in OnContextHelp, which
    // then restores the state and status text.
    if (m_bHelpMode == HELP_INACTIVE)
        return;
    // One exit request in the queue is enough.
    MSG msg;
    if (!::PeekMessage(&msg, m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_NOREMOVE | PM_NOYIELD))
        ::PostMessage(m_hWnd, WM_EXITHELPMODE, 0, 0);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

LRESULT CFrameWnd::OnExitHelpMode(WPARAM, LPARAM)
{
    // Reaches here only when no help loop took it, e.g. while entering.
    m_bHelpMode = HELP_INACTIVE;
    return 0;
}

BOOL CFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    // TRUE stops further handling, so child windows cannot put their own cursor back during help
    // mode.
    if (pFrame != NULL && pFrame->m_bHelpMode == HELP_ACTIVE)
    {
        ::SetCursor(HelpCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    TOOLTIPTEXTA* pTTT = (TOOLTIPTEXTA*)pNMHDR;
    UINT_PTR nID = pNMHDR->idFrom;
    // With TTF_IDISHWND idFrom is a window handle, not an id; the control's id then names the
    // string.
    if (pTTT->uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    if (nID == 0)
        return FALSE;
    CString strFull, strTip;
    if (strFull.LoadString((UINT)nID))
        AfxExtractSubString(strTip, strFull, 1); // the tool-tip text follows the prompt
    // Cuts the text to the fixed buffer of the structure, with its terminator. If the string did
    // not load, the tip is empty.
    lstrcpyn(pTTT->szText, strTip, _countof(pTTT->szText));
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}

// ---- modal state

void CFrameWnd::BeginModalState()
{
    // Calls nest; only the first disables windows, and only the matching last EndModalState
    // enables them.
    if (m_cModalStack++ > 0)
        return;
    // Disable every enabled top-level window of this thread except this one.
    HWND hWndArray[64];
    int nCount = 0;
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL && nCount < 63;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        // Windows that are already disabled are not recorded, so EndModalState does not enable
        // something that was disabled for another reason.
        if (::IsWindowEnabled(hWnd) && CWnd::FromHandlePermanent(hWnd) != NULL && hWnd != m_hWnd &&
            ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId())
        {
            ::EnableWindow(hWnd, FALSE);
            hWndArray[nCount++] = hWnd;
        }
    }
    // The extra entry holds the closing NULL at which EndModalState stops. With 3 windows the
    // array has 4 entries.
    m_phWndDisable = new HWND[nCount + 1];
    memcpy(m_phWndDisable, hWndArray, nCount * sizeof(HWND));
    m_phWndDisable[nCount] = NULL;
    ::EnableWindow(m_hWnd, FALSE);
}

void CFrameWnd::EndModalState()
{
    // Returns for a call without a matching begin and for inner levels. With a count of 2, the
    // first call only lowers it to 1.
    if (m_cModalStack == 0 || --m_cModalStack > 0 || m_phWndDisable == NULL)
        return;
    ::EnableWindow(m_hWnd, TRUE);
    for (HWND* ph = m_phWndDisable; *ph != NULL; ++ph)
    {
        // A recorded window may have been destroyed while the modal state lasted.
        if (::IsWindow(*ph))
            ::EnableWindow(*ph, TRUE);
    }
    delete[] m_phWndDisable;
    // The destructor tests this pointer, so it must not keep pointing at freed memory.
    m_phWndDisable = NULL;
}

void CFrameWnd::ShowOwnedWindows(BOOL bShow)
{
    ::ShowOwnedPopups(m_hWnd, bShow);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // The menu command and the bar share one id, so the command finds its bar directly.
    CWnd* pBar = (CWnd*)GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        // Without such a bar the update is passed on, so that another command target can handle
        // the item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* pBar = (CWnd*)GetControlBar(nID);
    // FALSE tells the ON_COMMAND_EX entry that the command was not handled and routing continues.
    if (pBar == NULL)
        return FALSE;
    // Passes the opposite of the present visibility, with no delay, so the layout changes at once.
    ShowControlBar((CControlBar*)pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}
