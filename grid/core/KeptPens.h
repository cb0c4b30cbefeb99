// Solid pens one pixel wide, kept for the thread's paints: made and deleted at each paint they
// cost as much as the lines they draw.
#pragma once
#include "afxwin.h"

class CGXKeptPens
{
  public:
    // The thread's pen of colour cr, or NULL when the system gives none. The caller selects it
    // only while its lines are drawn: a pen may be deleted at a later call.
    static HPEN Solid(COLORREF cr);
};
