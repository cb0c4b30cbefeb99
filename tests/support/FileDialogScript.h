// Answers a thread's file dialogs from a thread timer, step by step, as a user would: a name set
// or typed and OK, Cancel. Records each dialog's title and the name it proposed. A box of the
// system's own inside a file dialog (its question, its error) fails the test, is recorded and
// closed; a step whose dialog does not come in time, or a dialog still up after the last step,
// fails the test and closes whatever is open, so a dialog that asks more or less than the script
// says never holds a test until its time-out.
#pragma once
#include "TestSupport.h"
#include <dlgs.h>
#include <string>
#include <utility>
#include <vector>

class FileDialogScript
{
  public:
    struct Step
    {
        enum Kind
        {
            name,   // the file name box gets the text at once, then OK
            typed,  // the file name box gets the text key by key through the keyboard, then OK
            cancel, // the file dialog cancelled
        } kind;
        std::string text;
    };

    // How long a step waits for its window: far more than a dialog needs to come on a busy
    // machine, far less than a test's time-out.
    static const DWORD kStepWaitMs = 15000;

    explicit FileDialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        Current() = this;
        m_dwStepStart = ::GetTickCount();
        m_nTimer = ::SetTimer(NULL, 0, 50, Tick);
    }
    ~FileDialogScript()
    {
        ::KillTimer(NULL, m_nTimer);
        Current() = NULL;
    }
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    size_t Pending() const
    {
        return m_steps.size() - m_nNext;
    }
    bool Seen() const
    {
        return !titles.empty();
    }

    std::vector<std::string> titles;    // of each file dialog, when first seen
    std::vector<std::string> questions; // texts of the system's own boxes, each closed unanswered
    std::string proposed;               // the name the first file dialog proposed
    bool typed = false;                 // the name box held a typed name when OK was pressed

  private:
    static FileDialogScript*& Current()
    {
        static FileDialogScript* s_p = NULL;
        return s_p;
    }
    static bool IsFileDialog(HWND hWnd)
    {
        return ::GetDlgItem(hWnd, cmb13) != NULL || ::GetDlgItem(hWnd, edt1) != NULL;
    }
    static std::string Text(HWND hWnd)
    {
        char text[1024] = "";
        ::GetWindowTextA(hWnd, text, sizeof text);
        return text;
    }
    // The edit of the file-name box (a combo box's own edit in the explorer-style dialog).
    static HWND NameEdit(HWND hDlg)
    {
        HWND hBox = ::GetDlgItem(hDlg, cmb13);
        if (hBox == NULL)
            return ::GetDlgItem(hDlg, edt1);
        HWND hEdit = ::FindWindowExA(hBox, NULL, "Edit", NULL);
        return hEdit != NULL ? hEdit : hBox;
    }
    // A box's text: the static control that is not its icon.
    static std::string QuestionText(HWND hBox)
    {
        std::string all;
        for (HWND h = ::GetWindow(hBox, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            char cls[32] = "";
            ::GetClassNameA(h, cls, sizeof cls);
            if (lstrcmpiA(cls, "Static") == 0)
                all += Text(h);
        }
        return all;
    }
    static void Press(HWND hDlg, int nButton)
    {
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                       (LPARAM)::GetDlgItem(hDlg, nButton));
    }
    static void TypeKeys(const std::string& text)
    {
        std::vector<INPUT> keys;
        for (unsigned char c : text)
            for (DWORD dwUp : {0ul, (DWORD)KEYEVENTF_KEYUP})
            {
                INPUT in = {};
                in.type = INPUT_KEYBOARD;
                in.ki.wScan = c;
                in.ki.dwFlags = KEYEVENTF_UNICODE | dwUp;
                keys.push_back(in);
            }
        ::SendInput((UINT)keys.size(), keys.data(), sizeof(INPUT));
    }
    void Done()
    {
        m_nNext++;
        m_bKeysSent = false;
        m_dwStepStart = ::GetTickCount();
    }
    // A box of the system's own over a file dialog: it disables the dialog under it.
    static bool IsSystemBox(HWND hWnd)
    {
        const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
        return ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && !IsFileDialog(hWnd) && hOwner != NULL &&
               IsFileDialog(hOwner);
    }
    // Closes a box unanswered: No, or Cancel, or the OK of a box that has nothing else.
    static void Decline(HWND hBox)
    {
        for (int nButton : {IDNO, IDCANCEL, IDOK})
            if (::GetDlgItem(hBox, nButton) != NULL)
            {
                Press(hBox, nButton);
                return;
            }
        // A box with none of them is closed as its frame's close button would.
        ::PostMessage(hBox, WM_CLOSE, 0, 0);
    }
    // The step waited too long: the test fails, and whatever is open is closed so that the code
    // under test returns.
    void GiveUp(HWND hDlg)
    {
        if (!m_bGivenUp && m_nNext >= m_steps.size())
            ADD_FAILURE() << "file dialog script: a file dialog still up " << kStepWaitMs
                          << " ms after the last step";
        else if (!m_bGivenUp)
        {
            static const char* const kinds[] = {"name", "typed", "cancel"};
            ADD_FAILURE() << "file dialog script: step " << m_nNext + 1 << " ("
                          << kinds[m_steps[m_nNext].kind] << ") found no file dialog within " << kStepWaitMs
                          << " ms";
        }
        m_bGivenUp = true;
        if (hDlg != NULL)
            Press(hDlg, IDCANCEL);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        FileDialogScript* pThis = Current();
        if (pThis == NULL)
            return;
        // A box is never expected: it fails the test and goes, and the dialog under it comes back.
        HWND hBox = testing_support::FindThreadWindow("#32770", IsSystemBox);
        if (hBox != NULL)
        {
            if (hBox != pThis->m_hBoxSeen)
            {
                pThis->m_hBoxSeen = hBox;
                pThis->questions.push_back(QuestionText(hBox));
                ADD_FAILURE() << "file dialog script: the system's box \"" << pThis->questions.back()
                              << "\" came up";
            }
            Decline(hBox);
            return;
        }
        // Only the enabled window answers.
        HWND hDlg = testing_support::FindThreadWindow(
            "#32770", [](HWND h) { return ::IsWindowVisible(h) && ::IsWindowEnabled(h) && IsFileDialog(h); });
        if (hDlg != NULL && hDlg != pThis->m_hSeen)
        {
            pThis->m_hSeen = hDlg;
            if (pThis->titles.empty())
                pThis->proposed = Text(NameEdit(hDlg));
            pThis->titles.push_back(Text(hDlg));
        }
        // Past the last step, a dialog still up is one the script did not expect.
        const bool bDone = pThis->m_nNext >= pThis->m_steps.size();
        if (bDone && hDlg == NULL)
            return;
        if (pThis->m_bGivenUp || ::GetTickCount() - pThis->m_dwStepStart > kStepWaitMs)
        {
            pThis->GiveUp(hDlg);
            return;
        }
        if (bDone || hDlg == NULL)
            return;
        const Step& step = pThis->m_steps[pThis->m_nNext];
        if (step.kind == Step::cancel)
        {
            Press(hDlg, IDCANCEL);
            pThis->m_hSeen = NULL;
        }
        else if (step.kind == Step::typed)
        {
            HWND hEdit = NameEdit(hDlg);
            if (!pThis->m_bKeysSent)
            {
                // The whole box replaced by the name, one key after the other.
                ::SetFocus(hEdit);
                ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
                TypeKeys(step.text);
                pThis->m_bKeysSent = true;
                return;
            }
            if (Text(hEdit) != step.text)
                return; // the keys are still on their way
            pThis->typed = true;
            Press(hDlg, IDOK);
        }
        else
        {
            ::SendMessageA(NameEdit(hDlg), WM_SETTEXT, 0, (LPARAM)step.text.c_str());
            Press(hDlg, IDOK);
        }
        pThis->Done();
    }

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    HWND m_hSeen = NULL;
    HWND m_hBoxSeen = NULL;
    UINT_PTR m_nTimer = 0;
    DWORD m_dwStepStart = 0;
    bool m_bKeysSent = false;
    bool m_bGivenUp = false;
};
