// Walks up a window's parents (for a pop-up, its owner).
#pragma once
#include "AfxCore.h"

// hWnd is hWndParent or lies below it.
BOOL AfxIsDescendant(HWND hWndParent, HWND hWnd);

// The window and each of its parents below hTop are shown and enabled.
BOOL AfxIsShownAndEnabledUpTo(HWND hWnd, HWND hTop);
