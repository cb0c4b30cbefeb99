// A grid window of its own for the tests that edit a formula grid as the user does: a popup
// parent and a grid filling it, with or without the formula engine, both destroyed with it. The
// grid makes the data object of pDataClass, its own kind when none is named.
#pragma once
#include "grid/core/GridWnd.h"
#include "afxwin.h"

namespace formula_test
{
struct OwnGridWindow
{
    CWnd parent;
    CGXGridWnd grid;
    OwnGridWindow(BOOL bFormulas, LPCTSTR pszTitle, CSize size, CRuntimeClass* pDataClass = NULL)
    {
        if (pDataClass != NULL)
            grid.m_pDataClass = pDataClass;
        parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), pszTitle,
                        WS_POPUP | WS_VISIBLE, CRect(CPoint(30, 30), size), NULL, 0);
        if (bFormulas)
            grid.EnableFormulaEngine();
        grid.Create(WS_VISIBLE, CRect(CPoint(0, 0), size), &parent, 100);
        grid.OnGridInitialUpdate();
    }
    ~OwnGridWindow()
    {
        grid.DestroyWindow();
        parent.DestroyWindow();
    }
    OwnGridWindow(const OwnGridWindow&) = delete;
    OwnGridWindow& operator=(const OwnGridWindow&) = delete;
};
} // namespace formula_test
