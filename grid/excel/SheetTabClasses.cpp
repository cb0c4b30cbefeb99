// Sheet-tab window classes.
#include "grid/excel/SheetTabClasses.h"
#include "grid/excel/TabBeam.h"
#include "grid/excel/TabWnd.h"
#include "grid/core/AppData.h"

// The objects the class procedures made, deleted with their windows.
static CMapPtrToWord& AutoCreated()
{
    // The key is the object's address. The word stored with it carries nothing, since being in the
    // map is what counts.
    static CMapPtrToWord s_map;
    return s_map;
}

void AFXAPI GXRegisterSheetTabClass(HINSTANCE hInstance, LPCSTR pszClass, WNDPROC pfnWndProc)
{
    WNDCLASSA wc;
    // Registering a class name twice fails, and a failure throws below, so a class already present
    // ends the call here.
    if (::GetClassInfoA(hInstance, pszClass, &wc))
        return;
    memset(&wc, 0, sizeof(wc));
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = pfnWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = pszClass;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
}

void AFXAPI GXRegisterSheetTabClasses(HINSTANCE hInstance)
{
    CGXTabBeam::RegisterWndClass(hInstance);
    CGXTabWnd::RegisterWndClass(hInstance);
}

void AFXAPI GXUnregisterSheetTabClasses(HINSTANCE hInstance)
{
    ::UnregisterClassA("CGXTabBeam", hInstance);
    ::UnregisterClassA("CGXTabWnd", hInstance);
}

LRESULT AFXAPI GXAdoptSheetTabWindow(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle must be attached first, because the framework's procedure finds the object
    // through it. Attach does not call PreSubclassWindow, so that is done by hand.
    pWnd->Attach(hWnd);
    AutoCreated()[pWnd] = 1;
    pWnd->PreSubclassWindow();
    // Later messages go straight to the framework, so one window gets one object. The present
    // message was already dispatched to the old procedure and has to be handed on here.
    WNDPROC pfnFramework = AfxWndProc;
    ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnFramework);
    return ::CallWindowProcA(pfnFramework, hWnd, message, wParam, lParam);
}

BOOL AFXAPI GXReleaseSheetTabWindow(CWnd* pWnd)
{
    // A second call for the same object finds no key and gives FALSE.
    return AutoCreated().RemoveKey(pWnd);
}

int GXSheetTabNewLook()
{
    return GXGetAppData()->m_bWin4 ? 1 : 0;
}

int GXSheetTabOldLook()
{
    return GXGetAppData()->m_bOldShell ? 1 : 0;
}
