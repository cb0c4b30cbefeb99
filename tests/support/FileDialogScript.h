// Answers a thread's file dialogs and the system's questions inside them from a thread timer,
// step by step, as a user would: a name typed and OK, Yes or No to the dialog's own question
// ("replace it?"), Cancel. Records each dialog's title and each question's text.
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
            name,   // the file name box gets text, then OK
            yes,    // the dialog's question answered Yes
            no,     // ... No
            cancel, // the file dialog cancelled
        } kind;
        std::string text;
    };

    explicit FileDialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        Current() = this;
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

    std::vector<std::string> titles;    // of each file dialog, when first seen
    std::vector<std::string> questions; // texts of the dialog's own questions answered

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
    // The question's text: the static control that is not its icon.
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
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        FileDialogScript* pThis = Current();
        if (pThis == NULL || pThis->m_nNext >= pThis->m_steps.size())
            return;
        // Only the enabled window answers: a question disables the file dialog under it.
        HWND hDlg = testing_support::FindThreadWindow(
            "#32770", [](HWND h) { return ::IsWindowVisible(h) && ::IsWindowEnabled(h) && IsFileDialog(h); });
        HWND hBox = testing_support::FindThreadWindow("#32770", [](HWND h) {
            return ::IsWindowVisible(h) && ::IsWindowEnabled(h) && !IsFileDialog(h) &&
                   ::GetDlgItem(h, IDYES) != NULL;
        });
        if (hDlg != NULL && hDlg != pThis->m_hSeen)
        {
            pThis->m_hSeen = hDlg;
            pThis->titles.push_back(Text(hDlg));
        }
        const Step& step = pThis->m_steps[pThis->m_nNext];
        if (step.kind == Step::yes || step.kind == Step::no)
        {
            if (hBox == NULL)
                return;
            pThis->questions.push_back(QuestionText(hBox));
            Press(hBox, step.kind == Step::yes ? IDYES : IDNO);
        }
        else if (hDlg == NULL || hBox != NULL)
            return;
        else if (step.kind == Step::cancel)
        {
            Press(hDlg, IDCANCEL);
            pThis->m_hSeen = NULL;
        }
        else
        {
            HWND hBoxName = ::GetDlgItem(hDlg, cmb13);
            HWND hEdit = hBoxName != NULL ? ::FindWindowExA(hBoxName, NULL, "Edit", NULL) : NULL;
            if (hEdit == NULL)
                hEdit = hBoxName != NULL ? hBoxName : ::GetDlgItem(hDlg, edt1);
            ::SendMessageA(hEdit, WM_SETTEXT, 0, (LPARAM)step.text.c_str());
            Press(hDlg, IDOK);
        }
        pThis->m_nNext++;
    }

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    HWND m_hSeen = NULL;
    UINT_PTR m_nTimer = 0;
};
