// A window object that shares the grid window's handle and sees each of its messages through its
// own message map before the grid does (the auto-scroll plug-in is one). Owned by the grid.
#pragma once
#include "afxwin.h"

// Told to the plug-ins alone after rows (columns) came or went: wParam the first line
// concerned, lParam the signed count: lines inserted before it when positive, lines from it on
// removed when negative. A changed count is told the same way from the line after the smaller
// count. The plug-ins' answer is not looked at.
#define WM_GX_ROWSCHANGED 0x7F0
#define WM_GX_COLSCHANGED 0x7F1

class CGXPluginComponent : public CWnd
{
    DECLARE_DYNAMIC(CGXPluginComponent)

  public:
    // Construction
    CGXPluginComponent();
    ~CGXPluginComponent() override;

    // Overridables
    // Takes over the window's handle (none for null); TRUE.
    virtual BOOL PlugIn(CWnd* pWnd);

    // Operations
    // Runs a message through the plug-in's message map; the flags say what the grid does next.
    BOOL HandlePluginMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

    // Implementation
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL m_bSkipOtherPlugins = FALSE; // the remaining plug-ins do not see the message
    BOOL m_bExitMesssage = FALSE;     // handled: the grid does not process it
};
