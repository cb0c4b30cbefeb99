// CModalLock: the thread's windows disabled around a modal run.
#include "ModalLock.h"
#include <algorithm>

CModalLock::CModalLock() : m_hWndActive(::GetActiveWindow()), m_hWndFocus(::GetFocus()), m_bReleased(false)
{
    Lock(NULL);
}

CModalLock::CModalLock(HWND hKeep)
    : m_hWndActive(::GetActiveWindow()), m_hWndFocus(::GetFocus()), m_bReleased(false)
{
    Lock(hKeep != NULL ? ::GetAncestor(hKeep, GA_ROOT) : NULL);
}

void CModalLock::Lock(HWND hKeep)
{
    // Collected first: disabling a frame may disable the windows floating around it as well.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd))
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&m_disabled));
    const bool bKeepEnabled = hKeep != NULL && ::IsWindowEnabled(hKeep);
    m_disabled.erase(std::remove(m_disabled.begin(), m_disabled.end(), hKeep), m_disabled.end());
    for (HWND hWnd : m_disabled)
        ::EnableWindow(hWnd, FALSE);
    // A frame disabled takes its floating windows along: the one kept (the owner of a box or a
    // system dialog opened from a floating bar) is its modal window's to disable and enable.
    if (bKeepEnabled && !::IsWindowEnabled(hKeep))
        ::EnableWindow(hKeep, TRUE);
}

CModalLock::~CModalLock()
{
    Release();
}

void CModalLock::Release()
{
    if (m_bReleased)
        return;
    m_bReleased = true;
    for (HWND hWnd : m_disabled)
        if (::IsWindow(hWnd))
            ::EnableWindow(hWnd, TRUE);
    // A box closing over a disabled owner may find no window to activate.
    if (::GetActiveWindow() == NULL && m_hWndActive != NULL && ::IsWindow(m_hWndActive) &&
        ::IsWindowVisible(m_hWndActive) && ::IsWindowEnabled(m_hWndActive))
        ::SetActiveWindow(m_hWndActive);
    // A disabled window loses the focus; with no window activated in between (a box that a sink
    // answered) nothing would give it back.
    if (::GetFocus() == NULL && m_hWndFocus != NULL && ::IsWindow(m_hWndFocus) &&
        ::IsWindowVisible(m_hWndFocus) && ::IsWindowEnabled(m_hWndFocus))
        ::SetFocus(m_hWndFocus);
}
