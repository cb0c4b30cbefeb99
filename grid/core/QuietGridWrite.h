// CQuietGridWrite: how many cells are written at once: undo recording off and drawing locked
// while the guard lives, then both restored and the grid redrawn once, also when a write throws.
// The guard ends without throwing: a redraw that fails then is noted and dropped, since it may
// run while the write's own exception is on its way out.
#pragma once
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"

class CQuietGridWrite
{
  public:
    explicit CQuietGridWrite(CGXGridCore* pGrid, UINT nRedrawFlags = GX_UPDATENOW)
        : m_pGrid(pGrid), m_nRedrawFlags(nRedrawFlags)
    {
        CGXGridParam* pParam = pGrid->GetParam();
        m_bUndo = pParam->IsUndoEnabled();
        m_bLocked = pParam->m_bRedrawLocked;
        pParam->SetUndoEnabled(FALSE);
        pParam->m_bRedrawLocked = TRUE;
    }
    ~CQuietGridWrite() noexcept
    {
        CGXGridParam* pParam = m_pGrid->GetParam();
        pParam->SetUndoEnabled(m_bUndo);
        pParam->m_bRedrawLocked = m_bLocked;
        if (m_bLocked)
            return;
        try
        {
            m_pGrid->RedrawAll(m_nRedrawFlags, FALSE);
        }
        catch (CException* pEx)
        {
            pEx->Delete();
            RedrawFailed();
        }
        catch (...)
        {
            RedrawFailed();
        }
    }
    CQuietGridWrite(const CQuietGridWrite&) = delete;
    CQuietGridWrite& operator=(const CQuietGridWrite&) = delete;

  private:
    // The window is at least painted anew when the system next asks.
    void RedrawFailed() noexcept
    {
        TRACE0("CQuietGridWrite: the redraw failed\n");
        CWnd* pWnd = m_pGrid->GridWnd();
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            ::InvalidateRect(pWnd->GetSafeHwnd(), NULL, FALSE);
    }

    CGXGridCore* m_pGrid;
    UINT m_nRedrawFlags;
    BOOL m_bUndo;
    BOOL m_bLocked;
};
