// The clipboard that a paste opened, closed for the lifetime of a scope (while a question is
// asked or a long store runs, other programs may use it) and open again for the window at its
// end, as the paste that opened it expects.
#pragma once
#include "afx.h"

class CGXClosedClipboardScope
{
  public:
    explicit CGXClosedClipboardScope(HWND hWnd) : m_hWnd(hWnd), m_bClosed(::CloseClipboard())
    {
    }
    ~CGXClosedClipboardScope()
    {
        if (m_bClosed)
            ::OpenClipboard(m_hWnd);
    }
    CGXClosedClipboardScope(const CGXClosedClipboardScope&) = delete;
    CGXClosedClipboardScope& operator=(const CGXClosedClipboardScope&) = delete;

    // FALSE when no clipboard was open to close.
    BOOL IsClosed() const
    {
        return m_bClosed;
    }

  private:
    HWND m_hWnd;
    BOOL m_bClosed;
};
