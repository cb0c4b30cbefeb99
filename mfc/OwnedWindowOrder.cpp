// COwnedWindowOrder: owned windows put back in front of their owner after the focus moved.
#include "OwnedWindowOrder.h"
#include <vector>

namespace
{
thread_local HHOOK t_hFocusHook = NULL;
thread_local UINT_PTR t_nFocusTimer = 0;

// A window of this thread that the user sees and that is not kept above all others.
bool IsShownOwnWindow(HWND hWnd)
{
    return ::IsWindowVisible(hWnd) && !(::GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
           ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId();
}
} // namespace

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
        if (::GetWindow(hWnd, GW_OWNER) == hTop && IsShownOwnWindow(hWnd))
            behind.push_back(hWnd);
    if (behind.empty())
        return;
    // Wine shows a window above the others on the screen only when it comes first in the order of
    // windows: each goes to the front in turn, the back one first, those behind hTop before those
    // already in front of it, so that the screen shows the order the windows end in.
    std::vector<HWND> raise(behind.rbegin(), behind.rend());
    raise.insert(raise.end(), front.rbegin(), front.rend());
    for (HWND hRaise : raise)
        ::SetWindowPos(hRaise, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void COwnedWindowOrder::WatchFocus()
{
    if (t_hFocusHook == NULL)
        t_hFocusHook = ::SetWindowsHookEx(WH_CBT, OnCbt, NULL, ::GetCurrentThreadId());
}

LRESULT CALLBACK COwnedWindowOrder::OnCbt(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The focus moves after this returns, and only then is its window raised on the screen; the
    // order of windows follows the screen's as the thread takes the events the raise brings.
    if (nCode == HCBT_SETFOCUS && wParam != 0 && t_nFocusTimer == 0)
        t_nFocusTimer = ::SetTimer(NULL, 0, 0, AfterFocus);
    return ::CallNextHookEx(t_hFocusHook, nCode, wParam, lParam);
}

void CALLBACK COwnedWindowOrder::AfterFocus(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(NULL, nIDEvent);
    t_nFocusTimer = 0;
    const HWND hFocus = ::GetFocus();
    if (hFocus != NULL)
        KeepInFront(::GetAncestor(hFocus, GA_ROOT));
}
