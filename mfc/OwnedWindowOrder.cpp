// COwnedWindowOrder: owned windows put back in front of their owner after it moved to the front.
#include "OwnedWindowOrder.h"
#include <utility>
#include <vector>

namespace
{
thread_local HHOOK t_hFocusHook = NULL;
// Set while the screen's order is put right, whose moves may bring messages of their own.
thread_local bool t_bFollowing = false;
// The id of the watch's latest timer, kept once it ends: its last tick kills it while dispatched,
// before the message loop asks about that tick.
thread_local UINT_PTR t_nFocusTimer = 0;
thread_local bool t_bWatching = false;
thread_local DWORD t_dwWatchUntil = 0;
// How long after a focus move the screen may still raise the window taking it, and how often the
// order is looked at until then.
const DWORD kWatchMs = 400;
const UINT kLookEveryMs = 15;

// A window of this thread that the user sees, kept above all others (as a tool tip) or not.
bool IsShownOwnWindow(HWND hWnd, bool bTopmost = false)
{
    return ::IsWindowVisible(hWnd) &&
           ((::GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == bTopmost &&
           ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId();
}

// A shown window of this thread owned by hTop or by a window hTop owns, at any depth: one that
// KeepInFront may move, and so may mark hidden while it moves another.
bool IsShownOwnWindowOf(HWND hWnd, HWND hTop)
{
    if (!IsShownOwnWindow(hWnd))
        return false;
    for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); hOwner != NULL; hOwner = ::GetWindow(hOwner, GW_OWNER))
        if (hOwner == hTop)
            return true;
    return false;
}

// Sets t_bFollowing for its lifetime.
class Following
{
  public:
    Following()
    {
        t_bFollowing = true;
    }
    ~Following()
    {
        t_bFollowing = false;
    }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;
};

// Windows marked hidden for a moment; each is shown again unless it was destroyed or its style
// changed meanwhile by what the move set off, the back one first. A window kept above all others is
// shown again through a move, which Wine passes to the screen, so that it stands above the window
// just raised there too; it keeps what it shows, nothing of it is drawn again.
class MarkedHidden
{
  public:
    MarkedHidden() = default;
    MarkedHidden(const MarkedHidden&) = delete;
    MarkedHidden& operator=(const MarkedHidden&) = delete;
    ~MarkedHidden()
    {
        for (auto it = m_marked.rbegin(); it != m_marked.rend(); ++it)
        {
            if (!::IsWindow(it->first) || ::GetWindowLongPtr(it->first, GWL_STYLE) != it->second)
                continue;
            if (::GetWindowLongPtr(it->first, GWL_EXSTYLE) & WS_EX_TOPMOST)
                ::SetWindowPos(it->first, NULL, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                   SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            else
                ::SetWindowLongPtr(it->first, GWL_STYLE, it->second | WS_VISIBLE);
        }
    }
    void Mark(HWND hWnd)
    {
        // Room first: a failure to get it leaves no window hidden for good.
        m_marked.emplace_back(hWnd, 0);
        ::SetWindowLongPtr(hWnd, GWL_STYLE, ::GetWindowLongPtr(hWnd, GWL_STYLE) & ~WS_VISIBLE);
        m_marked.back().second = ::GetWindowLongPtr(hWnd, GWL_STYLE);
    }

  private:
    std::vector<std::pair<HWND, LONG_PTR>> m_marked;
};
} // namespace

void COwnedWindowOrder::RaiseOverOwned(HWND hRaise)
{
    // This thread's windows kept above all others (tool tips) come before every other window in
    // the order of windows: while one shows, no other window goes to the front on the screen.
    std::vector<HWND> before;
    for (HWND hWnd = ::GetTopWindow(NULL); hWnd != NULL && hWnd != hRaise;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (IsShownOwnWindowOf(hWnd, hRaise) || IsShownOwnWindow(hWnd, true))
            before.push_back(hWnd);
    MarkedHidden hidden;
    for (HWND hBefore : before)
        hidden.Mark(hBefore);
    RaiseOnScreen(hRaise);
}

void COwnedWindowOrder::KeepInFront(HWND hTop)
{
    if (hTop == NULL || !::IsWindowVisible(hTop) || ::IsIconic(hTop))
        return;
    // Both lists in the order of windows, the front one first.
    std::vector<HWND> front, behind;
    HWND hWnd = ::GetTopWindow(NULL);
    for (; hWnd != NULL && hWnd != hTop; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (IsShownOwnWindow(hWnd))
            front.push_back(hWnd);
    if (hWnd == NULL)
        return;
    for (hWnd = ::GetWindow(hTop, GW_HWNDNEXT); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (IsShownOwnWindowOf(hWnd, hTop))
            behind.push_back(hWnd);
    if (behind.empty())
        return;
    // Wine shows a window above the others on the screen only when no shown window comes before it
    // in the order of windows, and a window always comes after the windows it owns: those are
    // marked hidden while it goes to the front. Each goes to the front in turn, the back one first,
    // those behind hTop before those already in front of it, so that the screen shows the order
    // the windows end in.
    std::vector<HWND> raise(behind.rbegin(), behind.rend());
    raise.insert(raise.end(), front.rbegin(), front.rend());
    for (HWND hRaise : raise)
        RaiseOverOwned(hRaise);
}

void COwnedWindowOrder::RaiseOnScreen(HWND hWnd)
{
    if (hWnd == NULL || !IsShownOwnWindow(hWnd))
        return;
    // Wine passes a move to the screen only when the order changes: the first window goes behind
    // the one after it before it comes to the front.
    const UINT nFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    const HWND hNext = ::GetWindow(hWnd, GW_HWNDNEXT);
    if (::GetWindow(hWnd, GW_HWNDPREV) == NULL && hNext != NULL)
        ::SetWindowPos(hWnd, hNext, 0, 0, 0, 0, nFlags);
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, nFlags);
}

void COwnedWindowOrder::FollowOrderOnScreen(HWND hTop)
{
    if (t_bFollowing || hTop == NULL || !IsShownOwnWindow(hTop) || ::IsIconic(hTop))
        return;
    // Only the windows hTop owns: any other window in front of it stays where it stands.
    std::vector<HWND> front;
    HWND hWnd = ::GetTopWindow(NULL);
    for (; hWnd != NULL && hWnd != hTop; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (IsShownOwnWindowOf(hWnd, hTop))
            front.push_back(hWnd);
    if (hWnd == NULL || front.empty())
        return;
    // The back one first: each goes to the front in turn, over the windows it owns as in
    // KeepInFront, so that the screen ends in the order of windows, which stays as it was.
    const Following following;
    for (auto it = front.rbegin(); it != front.rend(); ++it)
        RaiseOverOwned(*it);
}

void COwnedWindowOrder::WatchFocus()
{
    if (t_hFocusHook == NULL)
        t_hFocusHook = ::SetWindowsHookEx(WH_CBT, OnCbt, NULL, ::GetCurrentThreadId());
}

bool COwnedWindowOrder::IsWatchTick(const MSG& msg)
{
    return msg.message == WM_TIMER && msg.hwnd == NULL && t_nFocusTimer != 0 && msg.wParam == t_nFocusTimer;
}

LRESULT CALLBACK COwnedWindowOrder::OnCbt(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The focus moves after this returns, and only then is its window raised on the screen; the
    // order of windows follows the screen's when the thread takes the events the raise brings,
    // with no message to tell. So the order is looked at for a while after each move.
    if (nCode == HCBT_SETFOCUS && wParam != 0)
    {
        t_dwWatchUntil = ::GetTickCount() + kWatchMs;
        if (!t_bWatching)
        {
            t_nFocusTimer = ::SetTimer(NULL, 0, kLookEveryMs, AfterFocus);
            t_bWatching = t_nFocusTimer != 0;
        }
    }
    return ::CallNextHookEx(t_hFocusHook, nCode, wParam, lParam);
}

void CALLBACK COwnedWindowOrder::AfterFocus(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    if (static_cast<LONG>(::GetTickCount() - t_dwWatchUntil) >= 0)
    {
        ::KillTimer(NULL, nIDEvent);
        t_bWatching = false;
    }
    // Each owner in the focus window's chain, from the one that owns them all down to the focus
    // window's own top window: a box over the frame is owned by the frame like the bars floating
    // over it, so only the frame's order keeps those bars in front of it, and a floating window
    // taking the focus is raised above the windows it owns itself.
    const HWND hFocus = ::GetFocus();
    if (hFocus == NULL)
        return;
    std::vector<HWND> owners;
    for (HWND hOwner = ::GetAncestor(hFocus, GA_ROOT); hOwner != NULL && IsShownOwnWindow(hOwner);
         hOwner = ::GetWindow(hOwner, GW_OWNER))
        owners.push_back(hOwner);
    for (auto it = owners.rbegin(); it != owners.rend(); ++it)
        KeepInFront(*it);
}
