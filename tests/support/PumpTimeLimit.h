// A time limit on the program's message pump while keys go to a dialog or a property sheet.
#pragma once
#include "TestSupport.h"

namespace testing_support
{
// The dialog manager's search for a mnemonic asks control after control for its dialog code; a
// search that cannot end (it started at a window it cannot walk back to) asks for ever and the
// pump never returns. Past the limit such a search is ended by bringing every window of the
// dialog into its walk, and the hang is told: the test fails instead of hanging.
class PumpTimeLimit
{
  public:
    PumpTimeLimit(HWND hDialog, DWORD ms) : m_hDialog(hDialog), m_until(NowMs() + ms)
    {
        s_pActive = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~PumpTimeLimit()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pActive = NULL;
    }
    PumpTimeLimit(const PumpTimeLimit&) = delete;
    PumpTimeLimit& operator=(const PumpTimeLimit&) = delete;
    bool Hung() const
    {
        return m_bHung;
    }

  private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        PumpTimeLimit* p = s_pActive;
        if (nCode == HC_ACTION && p != NULL && !p->m_bHung &&
            ((const CWPSTRUCT*)lParam)->message == WM_GETDLGCODE && NowMs() > p->m_until &&
            ++p->m_nAskedLate > 1000)
        {
            p->m_bHung = true;
            ::EnumChildWindows(p->m_hDialog, Uncover, 0);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static BOOL CALLBACK Uncover(HWND hWnd, LPARAM)
    {
        ::EnableWindow(hWnd, TRUE);
        ::ShowWindow(hWnd, SW_SHOWNA);
        return TRUE;
    }
    static inline PumpTimeLimit* s_pActive = NULL;
    HWND m_hDialog;
    ULONGLONG m_until;
    HHOOK m_hHook = NULL;
    int m_nAskedLate = 0;
    bool m_bHung = false;
};
} // namespace testing_support
