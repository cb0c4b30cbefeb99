// The measurement table bar as the recording documents see it in the benchmarks: a window that
// shows the measured values as the bar's third tab does, the first recording's table in its
// upper half, the next one's in its lower half, and so on in turns.
#pragma once
#include "afxwin.h"
#include "app/ParameterDlg.h"
#include "station/record/ApplicationValues.h"

namespace bench_table_bar
{
inline CWnd& Bar()
{
    static CWnd s_bar;
    return s_bar;
}

inline CWnd* Parent()
{
    return &Bar();
}

inline BOOL Attach(CWnd* pValues, CWnd* pMask, BOOL)
{
    static int s_nAttached = 0;
    CRect place;
    Bar().GetClientRect(&place);
    place.bottom /= 2;
    place.OffsetRect(0, (s_nAttached++ % 2) * place.Height());
    pMask->ShowWindow(SW_HIDE);
    pValues->MoveWindow(&place);
    pValues->ShowWindow(SW_SHOW);
    return TRUE;
}

inline BOOL Detach(CWnd* pValues)
{
    pValues->ShowWindow(SW_HIDE);
    return TRUE;
}

// Creates the bar and hands it to the documents; FALSE when the window cannot be made. A hidden
// bar holds its tables without painting them.
inline BOOL Create(BOOL bVisible = TRUE)
{
    if (!Bar().CreateEx(0, AfxRegisterWndClass(0), "Mess- und Prozesswerte",
                        WS_POPUP | (bVisible ? WS_VISIBLE : 0), CRect(0, 0, 1000, 640), NULL, 0))
        return FALSE;
    CApplicationValues::STableBar hooks;
    hooks.pfnGetDialogParent = &Parent;
    hooks.pfnAttachDialogs = &Attach;
    hooks.pfnDetachDialogs = &Detach;
    CApplicationValues::SetTableBar(hooks);
    CApplicationValues::SetParameterDlgFactory(&CParameterDlg::CreateForDocument);
    return TRUE;
}

// Documents made after this have no tables.
inline void Remove()
{
    CApplicationValues::SetTableBar(CApplicationValues::STableBar());
    if (Bar().GetSafeHwnd() != NULL)
        Bar().DestroyWindow();
}
} // namespace bench_table_bar
