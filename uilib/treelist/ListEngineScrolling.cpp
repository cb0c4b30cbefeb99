// SECListEngine: invalidating rows for the next paint, and scrolling the view.
#include "ListEngine.h"
#include <algorithm>

// ---- invalidation

// The fourth flag differs by host: the window-hosted list invalidates down to the bottom of the
// rows' area, the view-hosted one fills the row's band with the background at once.
void SECListEngine::InvalidateItems(int nRow, BOOL bLabelOnly, BOOL bErase, BOOL bToBottomOrEraseNow,
                                    BOOL bUpdateNow)
{
    if (m_pWnd->m_hWnd == NULL || nRow < m_nTopIndex || GetRow(nRow) == NULL)
        return;
    if (m_bContentInvalid && !bErase && !bToBottomOrEraseNow && !bUpdateNow)
        return; // the whole area is painted anyway
    CRect rcInside;
    GetInsideRectangle(&rcInside);
    // A row far below the view costs nothing to leave alone.
    int top = RowTop(nRow, TRUE);
    if (top >= rcInside.bottom)
        return;
    CRect rc(rcInside.left, top, std::max((int)rcInside.right, GetTotalWidth(FALSE) - m_nHorzOffset),
             top + std::max(0, m_arrItems[nRow]->m_cy) + GetRowSpacing());
    if (bLabelOnly && (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT) == 0)
    {
        CRect rcLabel;
        if (GetItemRect(nRow, &rcLabel, LVIR_LABEL))
        {
            rc.left = rcLabel.left - 3;
            rc.right = rcLabel.right + 3;
        }
    }
    if (bToBottomOrEraseNow && m_bViewHosted)
    {
        CClientDC dc(m_pWnd);
        dc.FillSolidRect(&rc, GetWindowBkColor());
    }
    else if (bToBottomOrEraseNow)
    {
        CRect rcBelow(rcInside.left, rc.bottom, rcInside.right, rcInside.bottom);
        if (bErase)
            rc.bottom = rcInside.bottom;
        else if (!rcBelow.IsRectEmpty())
        {
            CClientDC dc(m_pWnd);
            dc.FillSolidRect(&rcBelow, GetWindowBkColor());
        }
    }
    if (m_nHoldInvalidations > 0 && !bUpdateNow)
    {
        if (std::find(m_arrHeldRects.begin(), m_arrHeldRects.end(), rc) == m_arrHeldRects.end())
            m_arrHeldRects.push_back(rc);
        m_bHeldErase = m_bHeldErase || bErase;
        return;
    }
    InvalidateHeld();
    m_pWnd->InvalidateRect(&rc, bErase);
    if (bUpdateNow)
        m_pWnd->UpdateWindow();
}

SECListEngine::HeldInvalidations::HeldInvalidations(SECListEngine* pEngine) : m_pEngine(pEngine)
{
    ++m_pEngine->m_nHoldInvalidations;
}

SECListEngine::HeldInvalidations::~HeldInvalidations()
{
    if (--m_pEngine->m_nHoldInvalidations == 0)
        m_pEngine->InvalidateHeld();
}

// The gathered rows as one region: Windows erases a window's whole update region or none of it,
// so one flag for all is what the calls one by one asked for.
void SECListEngine::InvalidateHeld()
{
    if (m_arrHeldRects.empty())
        return;
    std::vector<CRect> rects;
    rects.swap(m_arrHeldRects);
    const BOOL bErase = m_bHeldErase;
    m_bHeldErase = FALSE;
    if (m_pWnd->m_hWnd == NULL)
        return;
    if (rects.size() == 1)
    {
        m_pWnd->InvalidateRect(&rects[0], bErase);
        return;
    }
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0), hRow = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgn == NULL || hRow == NULL)
    {
        for (const CRect& rc : rects) // no regions to be had: one call a row, as without holding
            m_pWnd->InvalidateRect(&rc, bErase);
    }
    else
    {
        for (const CRect& rc : rects)
        {
            ::SetRectRgn(hRow, rc.left, rc.top, rc.right, rc.bottom);
            ::CombineRgn(hRgn, hRgn, hRow, RGN_OR);
        }
        ::InvalidateRgn(m_pWnd->m_hWnd, hRgn, bErase);
    }
    if (hRgn != NULL)
        ::DeleteObject(hRgn);
    if (hRow != NULL)
        ::DeleteObject(hRow);
}

void SECListEngine::InvalidateRange(int nFrom, int nTo)
{
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    nFrom = std::max(nFrom, m_nTopIndex);
    int nEnd = std::min(nTo, GetEndVisibleIndex());
    for (int i = nFrom; i <= nEnd; ++i)
        InvalidateItems(i, FALSE, FALSE, FALSE, FALSE);
}

void SECListEngine::InvalidateContent()
{
    if (m_bContentInvalid)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (m_bVScrollShown)
        rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHScrollShown)
        rc.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    m_pWnd->InvalidateRect(&rc, FALSE);
    m_bContentInvalid = TRUE;
}

// ---- scrolling

void SECListEngine::Scroll(int nRows, BOOL bByPage)
{
    if (bByPage)
    {
        CRect rc;
        GetInsideRectangle(&rc);
        int nLast = GetLastVisibleIndex();
        nRows = nRows > 0 ? std::min(nRows, std::max(1, CountItemsInHeight(rc.Height(), nLast + 1, TRUE)))
                          : nRows;
    }
    int nNew = std::max(0, std::min(m_nTopIndex + nRows, GetItemCount() - 1));
    if (nNew != m_nTopIndex)
    {
        int nOld = m_nTopIndex;
        m_nTopIndex = nNew;
        MoveViewFrom(nOld);
    }
}

// After the top row moved away from nOldTop: what stays in view moves by the heights of the rows
// passed and only the uncovered strip is painted; a move of a whole view or more paints all.
void SECListEngine::MoveViewFrom(int nOldTop)
{
    MeasuringScope measuring(this);
    if (m_pWnd->m_hWnd == NULL || nOldTop == m_nTopIndex || m_bContentInvalid)
        return;
    CRect rc;
    GetInsideRectangle(&rc);
    int nFrom = std::min(nOldTop, m_nTopIndex), nTo = std::max(nOldTop, m_nTopIndex);
    int dy = 0;
    for (int i = nFrom; i < nTo && dy < rc.Height(); ++i)
    {
        MeasureItem(i, NULL);
        dy += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
    }
    if (m_bLayoutDirty || dy <= 0 || dy >= rc.Height() || rc.IsRectEmpty())
    {
        InvalidateContent();
        return;
    }
    InvalidateHeld(); // before the pixels move, where the rows still are
    m_pWnd->ScrollWindowEx(0, m_nTopIndex > nOldTop ? -dy : dy, &rc, &rc, NULL, NULL, SW_INVALIDATE);
}

void SECListEngine::SetTopIndex(int nRow)
{
    Scroll(nRow - m_nTopIndex, FALSE);
    RecalcLayout();
}

void SECListEngine::ScrollHorz(int cx)
{
    CRect rc;
    GetInsideRectangle(&rc);
    int nMax = std::max(0, GetTotalWidth(FALSE) - rc.Width());
    m_nHorzOffset = std::max(0, std::min(m_nHorzOffset - cx, nMax));
    if (m_pHScroll != NULL)
        MoveThumb(m_pHScroll, m_nHorzOffset);
    InvalidateContent();
}

void SECListEngine::EnsureVisible(int nRow)
{
    MeasuringScope measuring(this);
    if (GetRow(nRow) == NULL)
        return;
    int nLast = GetLastVisibleIndex();
    if (nRow == nLast && nRow == GetItemCount() - 1)
        return;
    if (nRow >= nLast && nRow > m_nTopIndex)
    {
        // The lowest top row that shows the row whole (the row itself when it is higher than the
        // list), found by measuring one page back from the row rather than scrolling row by row.
        CRect rc;
        GetInsideRectangle(&rc);
        MeasureItem(nRow, NULL);
        int cy = std::max(0, m_arrItems[nRow]->m_cy) + GetRowSpacing();
        int nTop = nRow;
        while (nTop > m_nTopIndex)
        {
            MeasureItem(nTop - 1, NULL);
            int cyAbove = std::max(0, m_arrItems[nTop - 1]->m_cy) + GetRowSpacing();
            if (cy + cyAbove > rc.Height())
                break;
            cy += cyAbove;
            --nTop;
        }
        m_nTopIndex = nTop;
        RecalcLayout();
        InvalidateContent();
    }
    else if (nRow <= m_nTopIndex && m_nTopIndex > 0)
    {
        m_nTopIndex = std::max(0, nRow - 1);
        RecalcLayout();
        InvalidateContent();
    }
}

BOOL SECListEngine::EnsureRangeVisible(int nFirst, int nLast)
{
    if (nFirst > nLast || GetRow(nFirst) == NULL || GetRow(nLast) == NULL)
        return FALSE;
    if (nFirst >= m_nTopIndex && nLast <= GetLastVisibleIndex())
        return TRUE;
    CRect rc;
    GetInsideRectangle(&rc);
    if (GetItemsHeight(nFirst, nLast) > rc.Height())
        m_nTopIndex = nFirst;
    else
    {
        m_nTopIndex = nLast;
        while (m_nTopIndex > 0 && GetItemsHeight(m_nTopIndex - 1, nLast) <= rc.Height())
            --m_nTopIndex;
    }
    RecalcLayout();
    InvalidateContent();
    return TRUE;
}

// Thumb positions come from the bar: the message's 16-bit position wraps for large ranges.
void SECListEngine::ScrollToTrackPos(int nBar)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar == NULL)
        return;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    pBar->GetScrollInfo(&si, SIF_TRACKPOS);
    if (nBar == SB_VERT)
    {
        m_nTopIndex = std::max(0, std::min(si.nTrackPos, GetMaxTopIndex()));
        MoveThumb(pBar, m_nTopIndex);
    }
    else
    {
        CRect rc;
        GetInsideRectangle(&rc);
        m_nHorzOffset = std::max(0, std::min(si.nTrackPos, GetTotalWidth(FALSE) - rc.Width()));
        MoveThumb(pBar, m_nHorzOffset);
    }
    InvalidateContent();
}

void SECListEngine::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    EndLabelEdit(TRUE);
    m_pTip->Hide();
    int nOld = m_nTopIndex;
    switch (nSBCode)
    {
    case SB_LINEUP:
        m_nTopIndex = std::max(0, m_nTopIndex - 1);
        break;
    case SB_LINEDOWN:
        m_nTopIndex = std::min(GetMaxTopIndex(), m_nTopIndex + 1);
        break;
    case SB_PAGEUP:
        m_nTopIndex = GetPrevPageTopIndex();
        break;
    case SB_PAGEDOWN:
        m_nTopIndex = std::min(GetMaxTopIndex(), m_nTopIndex + std::max(1, GetCountPerPage()));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollToTrackPos(SB_VERT);
        return;
    case SB_TOP:
        m_nTopIndex = 0;
        break;
    case SB_BOTTOM:
        m_nTopIndex = GetMaxTopIndex();
        break;
    default:
        return;
    }
    if (m_nTopIndex != nOld)
    {
        if (m_pVScroll != NULL)
            MoveThumb(m_pVScroll, m_nTopIndex);
        MoveViewFrom(nOld);
    }
}

void SECListEngine::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    EndLabelEdit(TRUE);
    m_pTip->Hide();
    CRect rc;
    GetInsideRectangle(&rc);
    switch (nSBCode)
    {
    case SB_LINELEFT:
        ScrollHorz(ListMetrics::HSCROLL_LINE);
        break;
    case SB_LINERIGHT:
        ScrollHorz(-ListMetrics::HSCROLL_LINE);
        break;
    case SB_PAGELEFT:
        ScrollHorz(rc.Width());
        break;
    case SB_PAGERIGHT:
        ScrollHorz(-rc.Width());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollToTrackPos(SB_HORZ);
        break;
    case SB_LEFT:
        ScrollHorz(m_nHorzOffset);
        break;
    case SB_RIGHT:
        ScrollHorz(-GetTotalWidth(FALSE));
        break;
    default:
        break;
    }
}
