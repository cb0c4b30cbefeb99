// CScrollBarCode: where a scroll bar's code moves a position, for windows that scroll their
// content themselves: a line, a page, the ends and the thumb.
#pragma once
#include <windows.h>

class CScrollBarCode
{
  public:
    // Moves nPos as nSBCode asks, given the lengths of a line and a page and the position of the
    // end; the thumb's place is read from the window's bar in full (the message carries 16 bits
    // only). FALSE, nPos unchanged, for a code that moves nothing.
    static BOOL Move(HWND hWnd, int nBar, UINT nSBCode, int nLine, int nPage, int nLast, int& nPos)
    {
        switch (nSBCode)
        {
        case SB_LINEUP:
            nPos -= nLine;
            return TRUE;
        case SB_LINEDOWN:
            nPos += nLine;
            return TRUE;
        case SB_PAGEUP:
            nPos -= nPage;
            return TRUE;
        case SB_PAGEDOWN:
            nPos += nPage;
            return TRUE;
        case SB_TOP:
            nPos = 0;
            return TRUE;
        case SB_BOTTOM:
            nPos = nLast;
            return TRUE;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si = {};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            if (!::GetScrollInfo(hWnd, nBar, &si))
                return FALSE;
            nPos = si.nTrackPos;
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
};
