// CWnd: handle maps, the creation hook, creation and destruction, attributes, relations and the
// default message handlers. The window procedure and dispatch are in WndDispatch.cpp, geometry,
// scrolling, tool tips and modal loops in WndLayout.cpp.
#include "Wnd.h"
#include "AfxState.h"
#include "FrameWnd.h"
#include "OwnedWindowOrder.h"
#include "ScrollBar.h"
#include "ThreadObject.h"
#include "WinApp.h"
#include <commctrl.h>
#include <shellapi.h>

// Ties C++ window objects to Win32 windows through a per-thread handle map. CreateEx marks the
// object as pending and sets a CBT hook; when the system announces the new window, the hook
// attaches the object and installs the shared window procedure, keeping the earlier one as the
// super procedure. Destruction runs the other way: OnNcDestroy lets Default finish, puts the super
// procedure back, detaches and calls PostNcDestroy last, where a derived class may delete the
// object. The rest walks parents and owners, and answers messages by offering them to the control
// concerned or by calling Default.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// Each message asks for it a few times.
AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    // The state is per thread, and so are the handle maps in it: a window attached on one thread
    // is not found as permanent from another.
    return &CThreadObject<AFX_THREAD_STATE>::Get();
}

void AFXAPI AfxLockTempMaps()
{
    ++AfxGetThreadState()->m_nTempMapLock;
}

// Drops one lock and, once none is left, frees the temporary wrappers. With a count of 2 the first
// call leaves 1 and returns FALSE with nothing freed; the second reaches 0 and frees them. A
// pointer to a temporary wrapper must not be kept beyond that point.
BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // An unlock without a matching lock leaves the count at 0 instead of making it negative, and
    // can still free the wrappers.
    if (pState->m_nTempMapLock > 0)
        --pState->m_nTempMapLock;
    if (pState->m_nTempMapLock != 0 || !bDeleteTemps)
        return FALSE;
    pState->m_wndMap.DeleteTemp();
    pState->m_menuMap.DeleteTemp();
    pState->m_dcMap.DeleteTemp();
    pState->m_gdiMap.DeleteTemp();
    pState->m_imageListMap.DeleteTemp();
    return TRUE;
}

CHandleMap<CWnd, HWND>& PASCAL CWnd::HandleMap()
{
    return AfxGetThreadState()->m_wndMap;
}

static CWnd* AfxNewTempWnd()
{
    return new CWnd;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    // A handle without a permanent object gets a temporary CWnd made by AfxNewTempWnd, so the
    // result may be short-lived and is not of the derived class a caller might expect.
    return HandleMap().FromHandle(hWnd, &AfxNewTempWnd);
}
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // Never creates a wrapper: NULL means that no object of this thread is attached to the window.
    return hWnd ? HandleMap().LookupPermanent(hWnd) : NULL;
}
void PASCAL CWnd::DeleteTempMap()
{
    HandleMap().DeleteTemp();
}

CWnd::CWnd()
    : m_hWnd(NULL), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0), m_hWndToolTip(NULL)
{
}

// Stores the handle without entering it in the map. The destructor therefore does not destroy the
// window, because the permanent lookup does not lead back to this object.
CWnd::CWnd(HWND hWnd)
    : m_hWnd(hWnd), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0), m_hWndToolTip(NULL)
{
}

// These carry the special insert-after values of SetWindowPos, not real windows; HWND_TOP is
// itself NULL. The tests in the destructor keep it from destroying anything for them.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd()
{
    // Only the object that the map names as permanent owner may destroy the window; a temporary
    // wrapper going away leaves it alone.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
    {
        // Destroyed with its window still alive: let the window die without this object.
        HWND hWnd = m_hWnd;
        // The procedure is put back only while the shared one is still installed. If someone
        // subclassed the window later, overwriting it would cut that procedure out of the chain.
        if (m_pfnSuper != NULL && (WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC) == AfxGetAfxWndProc())
            ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        // Must come before DestroyWindow: the messages sent during destruction would otherwise be
        // routed to a half-destroyed object.
        Detach();
        ::DestroyWindow(hWnd);
    }
    if (m_hWndToolTip != NULL)
        ::DestroyWindow(m_hWndToolTip);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refuses a window that already has a permanent object, even when it is this one, so one
    // handle never maps to two owners.
    if (hWndNew == NULL || HandleMap().LookupPermanent(hWndNew) != NULL)
        return FALSE;
    HandleMap().RemoveHandle(hWndNew); // a temporary wrapper of it is no longer wanted
    HandleMap().SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The map entry is removed only if it belongs to this object; an object that merely holds the
    // handle must not unregister the real owner.
    if (hWnd != NULL && HandleMap().LookupPermanent(hWnd) == this)
        HandleMap().RemoveHandle(hWnd);
    m_hWnd = NULL;
    return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    // Gives the address, not the value, so that callers can store the earlier procedure through it
    // as well as read it.
    return &m_pfnSuper;
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attaching comes first, so the map already knows the object when the shared procedure
    // receives its first message.
    if (!Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd set but the window's old procedure still in place.
    PreSubclassWindow();
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
    // The earlier procedure is kept only if none was recorded before and it is not the shared one;
    // recording the shared one would make it call itself.
    if (oldWndProc != AfxGetAfxWndProc() && *lplpfn == NULL)
        *lplpfn = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // Restoring the procedure has to precede Detach, which clears m_hWnd.
    if (*lplpfn != NULL)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
    *lplpfn = NULL;
    return Detach();
}

// ---- creation hook

static BOOL AfxIsImeClass(HWND hWnd)
{
    // The system can create its own IME windows on the thread while the wanted window is being
    // created. The hook skips these classes, or the pending object would be attached to the wrong
    // window.
    TCHAR szClass[32];
    if (!::GetClassName(hWnd, szClass, _countof(szClass)))
        return FALSE;
    return lstrcmpi(szClass, _T("IME")) == 0 || lstrcmpi(szClass, _T("MSCTFIME UI")) == 0;
}

static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit != NULL && !AfxIsImeClass((HWND)wParam))
    {
        CWnd* pWndInit = pState->m_pWndInit;
        // Cleared before any further work, so that a window created from within PreSubclassWindow
        // does not pick up the same object.
        pState->m_pWndInit = NULL;
        HWND hWnd = (HWND)wParam;
        // A failure here (PreSubclassWindow is the caller's) cancels the creation.
        BOOL bHooked = AfxCallFromWin32(FALSE, [&] {
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            WNDPROC afxWndProc = AfxGetAfxWndProc();
            // The hook runs before WM_NCCREATE is sent, so with the procedure swapped here the
            // object sees its window's messages from that one on.
            WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)afxWndProc);
            // A class registered with the shared procedure has nothing to chain to, and its super
            // procedure stays as it was.
            if (oldWndProc != afxWndProc)
                *pWndInit->GetSuperWndProcAddr() = oldWndProc;
            return TRUE;
        });
        if (!bHooked)
        {
            // The window never reaches the object: CreateEx sees the hook still pending.
            if (pWndInit->m_hWnd == hWnd)
                pWndInit->Detach();
            // Marking the object as pending again makes AfxUnhookWindowCreate return FALSE; the
            // nonzero hook result tells the system to abandon the window.
            pState->m_pWndInit = pWndInit;
            return 1;
        }
    }
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    // A thread making windows keeps the windows they own in front of them.
    COwnedWindowOrder::WatchFocus();
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // One hook limited to the calling thread is enough; a nested creation that finds it set does
    // not install a second.
    if (pState->m_hHookOldCbtFilter == NULL)
        pState->m_hHookOldCbtFilter =
            ::SetWindowsHookEx(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter != NULL)
    {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = NULL;
    }
    // The hook clears the pending pointer when it attaches the object. If it is still set here,
    // the creation failed before that or was cancelled by the hook.
    if (pState->m_pWndInit != NULL)
    {
        pState->m_pWndInit = NULL;
        return FALSE; // the window was never created
    }
    return TRUE;
}

// ---- creation and destruction

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller that names no class gets the library's general window class, registered on first
    // need. An override may change any field of cs, since CreateEx passes these values on to the
    // system.
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = _afxWnd;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        // PostNcDestroy is called although no window existed, so that a class that deletes itself
        // there is also freed after a failed creation. The caller must then not touch such an
        // object again.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
    {
        PostNcDestroy(); // the window never reached this object
        return FALSE;
    }
    // Uses only the local handle, as the object may be gone. If the hook attached it but creation
    // failed later, for instance because WM_CREATE returned -1, the window's own destruction has
    // already led to PostNcDestroy, so it is not called a second time.
    return hWnd != NULL;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The id travels in the menu argument, which Windows reads as the control id for a child
    // window. Right and bottom are turned into width and height.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is always added, so this overload cannot make a top-level window; CreateEx can.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    CWnd* pWnd = FromHandlePermanent(m_hWnd);
    HWND hWnd = m_hWnd;
    // An object that is not the permanent owner gets no OnNcDestroy of its own, so its handle has
    // to be cleared here by hand.
    if (pWnd != this)
    {
        // Not attached: destroy the window and forget it.
        Detach();
        m_hWnd = NULL;
        return ::DestroyWindow(hWnd);
    }
    return ::DestroyWindow(hWnd); // this object may be gone afterwards (PostNcDestroy)
}

void CWnd::PostNcDestroy()
{
}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        // AfxGetThread falls back to the application object, so this also works on a thread that
        // has no CWinThread of its own.
        if (pThread->m_pMainWnd == this)
        {
            // The main window of any thread, the application's or a user-interface thread's,
            // ends that thread's message loop.
            ::PostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }
    if (m_hWndToolTip != NULL)
    {
        ::DestroyWindow(m_hWndToolTip);
        m_hWndToolTip = NULL;
    }
    // The procedure is noted before Default because the handling there may itself unsubclass the
    // window. Only if it is unchanged afterwards is the super procedure put back.
    WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC);
    Default();
    if ((WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == pfnWndProc)
    {
        WNDPROC pfnSuper = *GetSuperWndProcAddr();
        if (pfnSuper != NULL)
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
    }
    // Comes after Default and the restoring of the procedure, which still need m_hWnd.
    Detach();
    // Has to be the last statement: an override may delete this object.
    PostNcDestroy();
}

// ---- attributes and relations

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongPtr(hWnd, GWL_STYLE);
    // Bits are removed first and added second, so a bit in both masks ends up set. Style 5 with
    // remove 4 and add 2 gives (5 & ~4) | 2 = 3.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // An unchanged style returns FALSE and also skips SetWindowPos, even when nFlags is given.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, GWL_STYLE, (LONG_PTR)dwNewStyle);
    // Windows caches frame data, so a change to border or caption styles shows only after
    // SetWindowPos with SWP_FRAMECHANGED, which the caller passes in nFlags.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongPtr(hWnd, GWL_EXSTYLE);
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(hWnd, GWL_EXSTYLE, (LONG_PTR)dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length excludes the terminator, hence nLen + 1 for the copy. It may also be larger than
    // the real text, and ReleaseBuffer then cuts the string at the terminator.
    int nLen = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}
CFont* CWnd::GetFont() const
{
    return CFont::FromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}
CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != NULL ? pMenu->m_hMenu : NULL);
}
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::GetOwner() const
{
    // An owner set on the object wins over the real parent.
    return m_hWndOwner != NULL ? FromHandle(m_hWndOwner) : GetParent();
}
CWnd* CWnd::GetParent() const
{
    // For a popup window the system call returns its owner, so walks built on this function can
    // leave a popup through its owner.
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

// Parent of a child window, owner of any other: the way up to the top-level window.
static HWND ParentOrOwner(HWND hWnd)
{
    // The style decides because the system's GetParent returns NULL for an overlapped window even
    // when it has an owner, which would end the walk too early.
    if (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

// Unlike GetParentOwner this goes on through owners, so a control in an owned popup finds the
// window that owns the popup.
CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    while ((hWndT = ParentOrOwner(hWndParent)) != NULL)
        hWndParent = hWndT;
    return FromHandle(hWndParent);
}

// Passes a system command of a floating window to its top-level parent. TRUE means the command is
// dealt with, which includes the key menu without a key, where nothing is sent; FALSE leaves it to
// the caller.
BOOL CWnd::HandleFloatingSysCommand(UINT nID, LPARAM lParam)
{
    CWnd* pTop = GetTopLevelParent();
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing: 0xF063 & 0xFFF0 = 0xF060, which is SC_CLOSE.
    const UINT nCommand = nID & 0xFFF0;
    if (nCommand == SC_NEXTWINDOW || nCommand == SC_PREVWINDOW)
    {
        // Of the window-switching commands only the one from the F6 key is taken, and it moves the
        // focus to the top-level window.
        if (LOWORD(lParam) != VK_F6 || pTop == NULL)
            return FALSE;
        pTop->SetFocus();
        return TRUE;
    }
    if (nCommand != SC_CLOSE && nCommand != SC_KEYMENU)
        return FALSE;
    // A key menu without a key is what Alt+Tab leaves behind: nothing to hand on.
    if ((nCommand == SC_CLOSE || lParam != 0) && pTop != NULL)
    {
        // The command may destroy this window, the focus window or the whole application.
        const HWND hWndSelf = m_hWnd;
        const HWND hWndFocus = ::GetFocus();
        pTop->SetActiveWindow();
        pTop->SendMessage(WM_SYSCOMMAND, nID, lParam);
        if (::IsWindow(hWndSelf))
            ::SetActiveWindow(hWndSelf);
        if (hWndFocus != NULL && ::IsWindow(hWndFocus))
            ::SetFocus(hWndFocus);
    }
    return TRUE;
}

CWnd* CWnd::GetParentOwner() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    // Climbs only while the window is a child, so the walk ends at the first popup or overlapped
    // window and does not go on to its owner.
    while ((::GetWindowLongPtr(hWndParent, GWL_STYLE) & WS_CHILD) &&
           (hWndT = ::GetParent(hWndParent)) != NULL)
        hWndParent = hWndT;
    return FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWndOwner = m_hWnd;
    HWND hWndT;
    // Follows owners only. A child window has none, so a call on a control returns the control
    // itself.
    while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != NULL)
        hWndOwner = hWndT;
    return FromHandle(hWndOwner);
}

BOOL CWnd::IsFrameWnd() const
{
    return IsKindOf(RUNTIME_CLASS(CFrameWnd));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // Starts at the parent, so a frame window gets the frame around it and never itself.
    for (CWnd* pParentWnd = GetParent(); pParentWnd != NULL; pParentWnd = pParentWnd->GetParent())
    {
        if (pParentWnd->IsFrameWnd())
            return (CFrameWnd*)pParentWnd;
    }
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // Unlike GetParentFrame, a frame counts as its own starting point and is the result when no
    // frame encloses it.
    CFrameWnd* pFrameWnd = IsFrameWnd() ? (CFrameWnd*)this : GetParentFrame();
    if (pFrameWnd != NULL)
    {
        CFrameWnd* pTemp;
        while ((pTemp = pFrameWnd->GetParentFrame()) != NULL)
            pFrameWnd = pTemp;
    }
    return pFrameWnd;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Searches depth first for a window with the id. A direct child with that id is tried first, but a
// match nested inside it takes precedence over the child itself.
CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    HWND hWndChild = ::GetDlgItem(hWnd, nID);
    if (hWndChild != NULL)
    {
        if (::GetTopWindow(hWndChild) != NULL)
        {
            CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
            if (pWnd != NULL)
                return pWnd;
        }
        if (!bOnlyPerm)
            return FromHandle(hWndChild);
        // With bOnlyPerm a match without a permanent object does not end the search; the loop
        // below goes on through the other children.
        if (CWnd* pWnd = FromHandlePermanent(hWndChild))
            return pWnd;
    }
    for (hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
        if (pWnd != NULL)
            return pWnd;
    }
    return NULL;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    {
        if (bOnlyPerm)
        {
            // Calls the object's procedure directly instead of sending, and skips windows without
            // a permanent object on this thread.
            CWnd* pWnd = FromHandlePermanent(hWndChild);
            if (pWnd != NULL)
                AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
        }
        else
            ::SendMessage(hWndChild, message, wParam, lParam);
        // Children are visited even if their parent was skipped above, so an object inside a plain
        // window is still reached.
        if (bDeep && ::GetTopWindow(hWndChild) != NULL)
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// ---- painting

CDC* CWnd::GetDC()
{
    // The wrapper is temporary, but the DC is not released with it: the caller has to pass it to
    // ReleaseDC.
    return CDC::FromHandle(::GetDC(m_hWnd));
}
CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // Must be matched by EndPaint with the same structure, and belongs only in WM_PAINT handling.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxShowMessage(m_hWnd, lpszText, lpszCaption != NULL ? lpszCaption : AfxGetMessageBoxCaption(),
                          nType);
}

// ---- default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_NCDESTROY()
ON_WM_PARENTNOTIFY()
ON_WM_ENTERIDLE()
ON_WM_SYSCOLORCHANGE()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // Handlers missing from the map above, such as this one, run only when a derived class maps
    // the message or calls them. Default takes no arguments, so a value parameter changed in an
    // override does not reach it.
    return (int)Default();
}
BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    return (BOOL)Default();
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnPaint()
{
    // An override that paints with BeginPaint should not call this as well, since the update
    // region is already validated by then.
    Default();
}
void CWnd::OnNcPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return (BOOL)Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return (int)Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return (BOOL)Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnDeadChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysDeadChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return (BOOL)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // pScrollBar is NULL for the window's own scroll bars. For a scroll bar control, the control's
    // object gets the message first and Default is skipped if it handles it.
    if (pScrollBar != NULL && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Same order as in OnHScroll: control first, then Default.
    if (pScrollBar != NULL && pScrollBar->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnDropFiles(HDROP)
{
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
BOOL CWnd::OnNcActivate(BOOL)
{
    return (BOOL)Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcRButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnNcMButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // For creation and destruction the high word holds the child's id, hence LOWORD, and lParam is
    // the child's handle. For mouse button notifications lParam holds coordinates, so those must
    // not be reflected.
    if (LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY)
    {
        if (ReflectLastMsg((HWND)lParam))
            return;
    }
    Default();
}

void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}
void CWnd::OnEnterIdle(UINT, CWnd*)
{
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult;
    // lResult is read only after the control reports that it handled the message and supplied a
    // brush; otherwise Default chooses one.
    if (pWnd != NULL && pWnd->SendChildNotifyLastMsg(&lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item hwndItem holds a menu handle, not a window, so it cannot be reflected.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT)
{
    // An id of 0 means a menu. The structure carries no window handle, so the control is looked up
    // by its id.
    if (nIDCtl != 0)
    {
        HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl);
        if (hWndChild != NULL && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult;
    // The control's answer is the sort order of the two items and has to be returned unchanged.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}

void CWnd::OnWinIniChange(LPCTSTR)
{
    Default();
}

void CWnd::OnStyleChanged(int, LPSTYLESTRUCT)
{
    Default();
}

// Only non-child windows forward the message. The deep walk already reaches nested children, so
// forwarding at each level would deliver it to them repeatedly.
void CWnd::OnSysColorChange()
{
    // Top-level windows pass the change on to their children, as Windows does not.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0L, TRUE, TRUE);
    Default();
}

BOOL CWnd::OnQueryEndSession()
{
    // The result matters: FALSE from an override objects to the end of the session.
    return (BOOL)Default();
}
BOOL CWnd::OnQueryNewPalette()
{
    return (BOOL)Default();
}
void CWnd::OnPaletteChanged(CWnd*)
{
    Default();
}
void CWnd::OnEndSession(BOOL)
{
    Default();
}
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*)
{
    Default();
}
void CWnd::OnChildActivate()
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    // The result tells the dialog manager which keys the control wants for itself.
    return (UINT)Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*)
{
    return (BOOL)Default();
}
void CWnd::OnEnterMenuLoop(BOOL)
{
    Default();
}
void CWnd::OnExitMenuLoop(BOOL)
{
    Default();
}
