// A count of the objects selected into DCs and the states restored through CDC, which a caller may
// compare to see that no selection went through CDC since it last asked the DC itself. A selection
// made with ::SelectObject or ::RestoreDC on the handle is not counted.
#pragma once
#include "AfxCore.h"

// Changes with every selection or restore through CDC, on any thread.
ULONG AFXAPI AfxGetDCSelectionCount();
// Counts a selection made outside CDC's own members, as CDC-derived classes do.
void AFXAPI AfxCountDCSelection();
