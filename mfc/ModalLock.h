// CModalLock: while a message box or a modal dialog is up, no other window of the thread takes
// input: the frame, the bars floating around it and modeless windows wait with the one the
// modal window belongs to. Made on the stack around the modal run; no state outside the object,
// so locks nest (an inner one finds everything disabled already and keeps nothing).
#pragma once
#include "AfxCore.h"
#include <vector>

class CModalLock
{
  public:
    // Disables every enabled visible top-level window of this thread.
    CModalLock();
    // The same but for the top-level window of hKeep: a message box disables and enables its
    // owner itself, and an owner still enabled when the box closes is the one activated again.
    explicit CModalLock(HWND hKeep);
    ~CModalLock();
    CModalLock(const CModalLock&) = delete;
    CModalLock& operator=(const CModalLock&) = delete;

    // Enables exactly the windows this lock disabled; gives the activation back to the window
    // that had it when the modal window's end left none active, and the focus to the window that
    // held it when the disabling took it away. Once only; before the modal window goes when its
    // owner is to be activated again.
    void Release();

  private:
    void Lock(HWND hKeep);

    std::vector<HWND> m_disabled;
    HWND m_hWndActive;
    HWND m_hWndFocus;
    bool m_bReleased;
};
