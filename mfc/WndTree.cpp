// Walks up a window's parents.
#include "WndTree.h"

BOOL AfxIsDescendant(HWND hWndParent, HWND hWnd)
{
    for (; hWnd != NULL; hWnd = ::GetParent(hWnd))
        if (hWnd == hWndParent)
            return TRUE;
    return FALSE;
}

BOOL AfxIsShownAndEnabledUpTo(HWND hWnd, HWND hTop)
{
    // The masked style must equal WS_VISIBLE exactly, so a hidden or disabled window ends the
    // walk. A NULL hWnd gives TRUE.
    for (HWND h = hWnd; h != NULL && h != hTop; h = ::GetParent(h))
        if ((::GetWindowLongA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            return FALSE;
    return TRUE;
}
