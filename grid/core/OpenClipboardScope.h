// The clipboard, opened for a window for the lifetime of a scope and closed at its end when it
// could be opened.
#pragma once
#include "afx.h"

class CGXOpenClipboardScope
{
  public:
    explicit CGXOpenClipboardScope(HWND hWnd) : m_bOpen(::OpenClipboard(hWnd))
    {
    }
    ~CGXOpenClipboardScope()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    CGXOpenClipboardScope(const CGXOpenClipboardScope&) = delete;
    CGXOpenClipboardScope& operator=(const CGXOpenClipboardScope&) = delete;

    BOOL IsOpen() const
    {
        return m_bOpen;
    }

  private:
    BOOL m_bOpen;
};
