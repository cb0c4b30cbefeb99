#include "MessageSink.h"
#include "ModalLock.h"
#include "Module.h"
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace
{
// The owner of the box about to open on this thread, and the hook that places it.
thread_local HWND t_hBoxOwner = NULL;
thread_local HHOOK t_hBoxHook = NULL;

// The boxes open on this thread, and the notices waiting for the last of them to close.
struct Notice
{
    std::string text;
    UINT nType;
    UINT nIDHelp;
    bool operator==(const Notice& other) const
    {
        return text == other.text && nType == other.nType && nIDHelp == other.nIDHelp;
    }
};
thread_local int t_nOpenBoxes = 0;
thread_local std::deque<Notice>* t_pNotices = nullptr;
thread_local std::vector<Notice>* t_pStanding = nullptr; // the notices whose boxes are open

std::deque<Notice>& WaitingNotices()
{
    if (t_pNotices == nullptr)
        t_pNotices = new std::deque<Notice>; // lives as long as the thread's boxes may
    return *t_pNotices;
}

std::vector<Notice>& StandingNotices()
{
    if (t_pStanding == nullptr)
        t_pStanding = new std::vector<Notice>;
    return *t_pStanding;
}

// Wine sizes a box's text control to the width DrawText measures, and its static control then
// draws a few pixels wider: the end of a line goes missing ("verweiger"). The control and the box
// get one character's room more.
void FitBoxText(HWND hBox)
{
    for (HWND hText = ::GetWindow(hBox, GW_CHILD); hText != NULL; hText = ::GetWindow(hText, GW_HWNDNEXT))
    {
        char szClass[16] = "";
        ::GetClassNameA(hText, szClass, sizeof szClass);
        const LONG style = ::GetWindowLongA(hText, GWL_STYLE);
        if (lstrcmpiA(szClass, "Static") != 0 || (style & SS_TYPEMASK) != SS_LEFT ||
            ::GetWindowTextLengthA(hText) == 0)
            continue;
        TEXTMETRICA tm = {};
        const HDC hDC = ::GetDC(hText);
        const HGDIOBJ hOld = ::SelectObject(hDC, (HFONT)::SendMessageA(hText, WM_GETFONT, 0, 0));
        ::GetTextMetricsA(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hText, hDC);
        RECT text, box;
        ::GetWindowRect(hText, &text);
        ::GetWindowRect(hBox, &box);
        const int room = tm.tmAveCharWidth > 0 ? (int)tm.tmAveCharWidth : 8;
        ::SetWindowPos(hText, NULL, 0, 0, text.right - text.left + room, text.bottom - text.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(hBox, NULL, 0, 0, box.right - box.left + room, box.bottom - box.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
}

// Each real box on its first activation: its text fitted, then, over an owner the user sees,
// placed in the middle of it. Wine opens a box in the middle of the screen; the user looks for
// it over the window it belongs to, as Windows shows it. Kept inside the owner's monitor.
thread_local HWND t_hBoxFitted = NULL;
LRESULT CALLBACK PrepareBox(int nCode, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hHook = t_hBoxHook;
    if (nCode == HCBT_ACTIVATE && t_hBoxFitted == NULL)
    {
        const HWND hBox = (HWND)wParam;
        t_hBoxFitted = hBox;
        FitBoxText(hBox);
        RECT box, owner;
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        if (t_hBoxOwner != NULL && ::GetWindowRect(hBox, &box) && ::GetWindowRect(t_hBoxOwner, &owner) &&
            ::GetMonitorInfoA(::MonitorFromWindow(t_hBoxOwner, MONITOR_DEFAULTTONEAREST), &monitor))
        {
            const RECT& work = monitor.rcWork;
            const int cx = box.right - box.left, cy = box.bottom - box.top;
            int x = (owner.left + owner.right - cx) / 2, y = (owner.top + owner.bottom - cy) / 2;
            x = std::max((int)work.left, std::min(x, (int)work.right - cx));
            y = std::max((int)work.top, std::min(y, (int)work.bottom - cy));
            ::SetWindowPos(hBox, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        t_hBoxOwner = NULL;
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

class CRealMessageBox : public CMessageSink
{
  public:
    int Show(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT) override
    {
        // Placed only over an owner the user sees; a box of its own (no owner) stays where it opens.
        const bool bPlace = hOwner != NULL && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner);
        const HWND hOldOwner = t_hBoxOwner, hOldFitted = t_hBoxFitted;
        const HHOOK hOldHook = t_hBoxHook;
        t_hBoxOwner = bPlace ? hOwner : NULL;
        t_hBoxFitted = NULL;
        t_hBoxHook = ::SetWindowsHookExA(WH_CBT, PrepareBox, NULL, ::GetCurrentThreadId());
        const int nResult = ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
        if (t_hBoxHook != NULL)
            ::UnhookWindowsHookEx(t_hBoxHook);
        t_hBoxOwner = hOldOwner;
        t_hBoxFitted = hOldFitted;
        t_hBoxHook = hOldHook;
        return nResult;
    }
};

CRealMessageBox g_realBox;
CMessageSink* g_pSink = &g_realBox;
AFX_OWNER_PROVIDER g_pfnOwner = nullptr;
char g_szCaption[256] = "Helvon";
} // namespace

CMessageSink* AFXAPI AfxSetMessageSink(CMessageSink* pSink)
{
    CMessageSink* pOld = g_pSink == &g_realBox ? nullptr : g_pSink;
    g_pSink = pSink ? pSink : &g_realBox;
    return pOld;
}

CMessageSink* AFXAPI AfxGetMessageSink()
{
    return g_pSink;
}

void AFXAPI AfxSetMessageOwnerProvider(AFX_OWNER_PROVIDER pfn)
{
    g_pfnOwner = pfn;
}

void AFXAPI AfxSetMessageBoxCaption(LPCSTR lpszCaption)
{
    lstrcpynA(g_szCaption, lpszCaption ? lpszCaption : "", sizeof g_szCaption);
}

LPCSTR AFXAPI AfxGetMessageBoxCaption()
{
    return g_szCaption;
}

namespace
{
// Counts the box as open while it is; an exception from it leaves the count right.
class COpenBox
{
  public:
    COpenBox()
    {
        t_nOpenBoxes++;
    }
    ~COpenBox()
    {
        t_nOpenBoxes--;
    }
    COpenBox(const COpenBox&) = delete;
    COpenBox& operator=(const COpenBox&) = delete;
};

// A notice's box, counted as standing while it is open, also when it waited first: the same
// notice told meanwhile is not held to come again after it.
void ShowNotice(const Notice& notice)
{
    class CStanding
    {
      public:
        explicit CStanding(const Notice& notice)
        {
            StandingNotices().push_back(notice);
        }
        ~CStanding()
        {
            StandingNotices().pop_back();
        }
        CStanding(const CStanding&) = delete;
        CStanding& operator=(const CStanding&) = delete;
    } standing(notice);
    AfxMessageBox(notice.text.c_str(), notice.nType, notice.nIDHelp);
}

// The notices that waited, now that no box is open; one told may bring others, told after it.
void ShowWaitingNotices()
{
    while (t_nOpenBoxes == 0 && t_pNotices != nullptr && !t_pNotices->empty())
    {
        const Notice notice = t_pNotices->front();
        t_pNotices->pop_front();
        ShowNotice(notice);
    }
}

void ShowOrHold(const Notice& notice)
{
    if (t_nOpenBoxes == 0)
    {
        ShowNotice(notice);
        return;
    }
    std::deque<Notice>& notices = WaitingNotices();
    const std::vector<Notice>& standing = StandingNotices();
    if (std::find(notices.begin(), notices.end(), notice) == notices.end() &&
        std::find(standing.begin(), standing.end(), notice) == standing.end())
        notices.push_back(notice);
}
} // namespace

namespace
{
// The box closed activates its owner, the frame also for a box told from a floating bar: the
// keyboard goes back to the window that had it, while that window can still take it.
void GiveKeyboardBack(HWND hFocus)
{
    if (hFocus == NULL || ::GetFocus() == hFocus || !::IsWindow(hFocus) || !::IsWindowVisible(hFocus) ||
        !::IsWindowEnabled(hFocus))
        return;
    const HWND hRoot = ::GetAncestor(hFocus, GA_ROOT);
    if (hRoot == NULL || !::IsWindowEnabled(hRoot))
        return;
    if (::GetActiveWindow() != hRoot)
        ::SetActiveWindow(hRoot);
    ::SetFocus(hFocus);
}
} // namespace

int AFXAPI AfxShowMessage(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp)
{
    int nResult;
    const HWND hFocus = ::GetFocus();
    {
        // Not only the owner: a click on any other window of the program would start work that
        // the question is about (a second close of the same document) or push the box behind it.
        // The owner is left to the box: disabled before it, it would not be activated again after.
        CModalLock lock(hOwner);
        COpenBox open;
        nResult = g_pSink->Show(hOwner, lpszText ? lpszText : "", lpszCaption ? lpszCaption : g_szCaption,
                                nType, nIDHelp);
    }
    GiveKeyboardBack(hFocus);
    ShowWaitingNotices();
    return nResult;
}

void AFXAPI AfxShowNotice(LPCSTR lpszText, UINT nType)
{
    ShowOrHold({lpszText ? lpszText : "", nType, 0});
}

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    HWND hOwner = g_pfnOwner ? g_pfnOwner() : NULL;
    return AfxShowMessage(hOwner, lpszText, g_szCaption, nType, nIDHelp);
}

namespace
{
// A prompt's text from the resources; its number when there is none.
std::string PromptText(UINT nIDPrompt)
{
    char szText[1024];
    if (::LoadStringA(AfxFindResourceHandle(MAKEINTRESOURCEA((nIDPrompt >> 4) + 1), RT_STRING), nIDPrompt,
                      szText, sizeof szText) <= 0)
        wsprintfA(szText, "#%u", nIDPrompt);
    return szText;
}
} // namespace

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(PromptText(nIDPrompt).c_str(), nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

void AFXAPI AfxShowNotice(UINT nIDPrompt, UINT nType)
{
    ShowOrHold({PromptText(nIDPrompt), nType, nIDPrompt});
}
