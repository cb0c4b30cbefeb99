// SECListEngine: measuring, layout, scroll bars and painting.
#include "ListEngine.h"
#include "uilib/common/MemDC.h"
#include "ClipRectScope.h"
#include <algorithm>

// ---- geometry

void SECListEngine::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_pWnd->m_hWnd, lpRect);
}

// The area left for rows: the client area less the visible scroll bars and, in report view, the
// header. The limits keep it from turning inside out in a tiny window. A client area of 300 by 200
// with a vertical bar of 17 and a header of 20 gives 0, 20, 283, 200.
void SECListEngine::GetInsideRectangle(LPRECT lpRect) const
{
    GetClientRect(lpRect);
    if (m_bVScrollShown)
        lpRect->right = std::max(lpRect->left, lpRect->right - ::GetSystemMetrics(SM_CXVSCROLL));
    if (m_bHScrollShown)
        lpRect->bottom = std::max(lpRect->top, lpRect->bottom - ::GetSystemMetrics(SM_CYHSCROLL));
    if ((m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT && HasColumnHeader())
        lpRect->top = std::min(lpRect->bottom, lpRect->top + m_cyHeader);
}

// The vertical part is always 0, because the list scrolls down by whole rows through m_nTopIndex
// and only sideways by pixels.
void SECListEngine::GetScrollOffset(int& x, int& y) const
{
    x = m_nHorzOffset;
    y = 0;
}

// The caller deletes the DC when bDelete comes back TRUE. MeasureItem and the measuring scope both
// keep that flag beside the pointer.
CDC* SECListEngine::CreateClientDC(BOOL& bDelete)
{
    bDelete = TRUE;
    return new CClientDC(m_pWnd);
}

// Only marks the rows; each one is measured when somebody next needs its height. The widest label
// is reset too, since MeasureRow can only raise it.
void SECListEngine::InvalidateMeasurements()
{
    for (SECListItem* p : m_arrItems)
        p->m_bDirty = TRUE;
    m_cxLabelMax = 0;
}

void SECListEngine::ReMeasureAllItems()
{
    InvalidateMeasurements();
    RecalcLayout();
}

// Measures one row at once but does not lay out the list. If the height changes, the caller has to
// do that, as OnEditUpdate does.
void SECListEngine::ReMeasureItem(int nRow)
{
    SECListItem* pItem = GetRow(nRow);
    if (pItem == NULL)
        return;
    pItem->m_bDirty = TRUE;
    MeasureItem(nRow, NULL);
}

// Clearing the dirty mark makes the given height stick until something marks the row dirty again,
// for example InvalidateMeasurements.
BOOL SECListEngine::SetItemHeight(int nRow, int cy)
{
    SECListItem* pItem = GetRow(nRow);
    if (pItem == NULL)
        return FALSE;
    pItem->m_cy = cy;
    pItem->m_bDirty = FALSE;
    return TRUE;
}

// Does nothing for a clean row, so the loops below can call it for each row they pass. The context
// comes from the caller, else from an open MeasuringScope, else it is made for this one row and
// deleted again. Without a window a dirty row keeps its old height.
void SECListEngine::MeasureItem(int nRow, SECListPaintContext* pContext)
{
    SECListItem* pItem = GetRow(nRow);
    if (pItem == NULL || !pItem->m_bDirty || m_pWnd->m_hWnd == NULL)
        return;
    BOOL bDelete = FALSE;
    CDC* pDC = NULL;
    if (pContext == NULL && m_nMeasuringScopes > 0)
    {
        // Made on the first dirty row within the scope, so a scope that meets only measured rows
        // costs no DC.
        if (m_pMeasuringContext == NULL)
        {
            m_pMeasuringDC = CreateClientDC(m_bDeleteMeasuringDC);
            m_pMeasuringContext = CreatePaintContext(m_pMeasuringDC);
            // The focus is asked once for the whole scope. The flag records that the scope set the
            // value, so its end doesn't reset one that a paint pass had set.
            if (m_nPaintFocus < 0)
            {
                m_nPaintFocus = HasFocusNow() ? 1 : 0;
                m_bMeasuringFocus = TRUE;
            }
        }
        pContext = m_pMeasuringContext;
    }
    BOOL bOwnContext = pContext == NULL;
    if (bOwnContext)
    {
        pDC = CreateClientDC(bDelete);
        pContext = CreatePaintContext(pDC);
    }
    int nOldRow = pContext->m_item.iItem;
    pContext->m_item.iItem = nRow;
    pContext->m_pItem = pItem;
    MeasureRow(pContext);
    pContext->m_item.iItem = nOldRow;
    if (bOwnContext)
    {
        // The context goes before the DC it was made for.
        delete pContext;
        if (bDelete)
            delete pDC;
    }
}

// Scopes may nest, as when GetTotalWidth calls GetEndVisibleIndex. They only count up here, and
// the shared context and DC live until the outermost one ends.
SECListEngine::MeasuringScope::MeasuringScope(SECListEngine* pEngine) : m_pEngine(pEngine)
{
    ++pEngine->m_nMeasuringScopes;
}

SECListEngine::MeasuringScope::~MeasuringScope()
{
    // An inner scope leaves the shared objects alone, because the outer one may still measure with
    // them.
    if (--m_pEngine->m_nMeasuringScopes > 0)
        return;
    delete m_pEngine->m_pMeasuringContext;
    m_pEngine->m_pMeasuringContext = NULL;
    if (m_pEngine->m_bDeleteMeasuringDC)
        delete m_pEngine->m_pMeasuringDC;
    m_pEngine->m_pMeasuringDC = NULL;
    // Back to -1, meaning not known, so that the next HasFocusNow asks the system again.
    if (m_pEngine->m_bMeasuringFocus)
        m_pEngine->m_nPaintFocus = -1;
    m_pEngine->m_bMeasuringFocus = FALSE;
}

// Prepares and measures each cell; the tallest one sets the row's height. Cells of 15, 28 and 15
// pixels give a row of 28. If no cell can be prepared the height is 0, and the row still counts as
// measured.
void SECListEngine::MeasureRow(SECListPaintContext* pContext)
{
    SECListItem* pItem = pContext->m_pItem;
    if (pItem == NULL || !pItem->m_bDirty)
        return;
    // Preparing a cell asks whether the list has the focus, a trip to Wine's server each time:
    // asked once for the row (or for the scope or paint pass measuring it).
    int nOuterFocus = m_nPaintFocus;
    m_nPaintFocus = HasFocusNow() ? 1 : 0;
    // Measured afresh, so a row shrinks again when its text does.
    int cy = 0;
    int nCols = std::max(1, GetColumnCount());
    for (int nCol = 0; nCol < nCols; ++nCol)
    {
        pContext->m_nColumn = nCol;
        pContext->m_pColumn = GetColumnAt(nCol);
        int nSub = pContext->m_pColumn != NULL ? pContext->m_pColumn->m_iSubItem : 0;
        pContext->m_item.iSubItem = nSub;
        pContext->m_pSubItem = nSub > 0 ? pItem->GetSubItem(nSub) : NULL;
        // A column for which the row holds no subitem adds nothing to its height.
        if (nSub > 0 && pContext->m_pSubItem == NULL)
            continue;
        if (!PrepareCell(pContext))
            continue;
        int cyCell = 0;
        MeasureCell(pContext, cyCell);
        cy = std::max(cy, cyCell);
    }
    // Restores the outer value: -1 if nobody had asked yet, else the answer that the scope or
    // paint pass goes on using.
    m_nPaintFocus = nOuterFocus;
    pItem->m_cy = cy;
    pItem->m_bDirty = FALSE;
    // The widest label so far, with 5 pixels to spare, is what GetTotalWidth uses for a list of
    // single-line labels. A label ending at 95 counts as 100.
    m_cxLabelMax = std::max(m_cxLabelMax, (int)pItem->m_rcLabel.right + 5);
}

// The rectangle is relative to the cell, 2 pixels in from its corner: images of 16 by 16 give 2,
// 2, 18, 18. Without an image list it is empty, which MeasureLabel and DrawLabel take as no image.
void SECListEngine::GetIconRect(SECListPaintContext* pContext, CRect& rect)
{
    rect.SetRectEmpty();
    CImageList* pList = GetImageList(pContext->m_nView == ListStyle::VIEW_ICON ? LVSIL_NORMAL : LVSIL_SMALL);
    if (pList == NULL || pList->GetSafeHandle() == NULL)
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pList->GetSafeHandle(), &cx, &cy);
    rect.SetRect(2, 2, cx + 2, cy + 2);
}

// Works out the image and label rectangles, relative to the cell, and stores them in the row or
// subitem for drawing and hit testing. A cell with NULL text gets height 0 and leaves the stored
// rectangles as they were.
void SECListEngine::MeasureCell(SECListPaintContext* pContext, int& cy)
{
    cy = 0;
    if (pContext->m_item.pszText == NULL)
        return;
    SECListItem* pItem = pContext->m_pItem;
    BOOL bFirst = pContext->m_item.iSubItem == 0;
    CRect rcIcon(0, 0, 0, 0);
    if (bFirst)
    {
        GetIconRect(pContext, rcIcon);
        // Must be stored before MeasureLabel runs, because that reads it from the item to place
        // the text beside or below the image.
        pItem->m_rcIcon = rcIcon;
    }
    // On entry to MeasureLabel only the width counts, as the room for wrapping: a column of 100
    // with an image of 16 leaves 73. On return the rectangle holds the label's real place and
    // size.
    CRect rcLabel(0, 0, GetColumnWidth(pContext->m_nColumn) - rcIcon.Width() - 11, 0);
    MeasureLabel(pContext, rcLabel);
    if (bFirst)
        pItem->m_rcLabel = rcLabel;
    else if (pContext->m_pSubItem != NULL)
        pContext->m_pSubItem->m_rcLabel = rcLabel;
    // Rows keep a margin of 2 pixels above and below their tallest part: the image and the text
    // start 2 pixels down, so a row only as tall as they are would cut off their last 2 rows.
    if (pContext->m_nView == ListStyle::VIEW_ICON)
        cy = rcIcon.Height() + rcLabel.Height() + 5;
    else
        cy = std::max(rcIcon.bottom, rcLabel.bottom) + 2;
}

// Takes the available width in rect and gives back the text's rectangle relative to the cell. The
// flags have to match those of DrawLabel in wrapping, tabs and line feeds, or the text would not
// fit the space measured for it.
void SECListEngine::MeasureLabel(SECListPaintContext* pContext, CRect& rect)
{
    CDC* pDC = pContext->m_pDC;
    pContext->SelectFont(pContext->m_hFont);
    LPCSTR pszText = pContext->m_item.pszText != NULL ? pContext->m_item.pszText : "";
    int nLen = (int)strlen(pszText);
    int nFormat = pContext->m_pColumn != NULL ? (pContext->m_pColumn->m_fmt & LVCFMT_JUSTIFYMASK) : 0;
    UINT nFlags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    if (nFormat == LVCFMT_RIGHT)
        nFlags |= DT_RIGHT;
    else if (nFormat == LVCFMT_CENTER)
        nFlags |= DT_CENTER;
    if (m_dwListStyle & ListStyle::NO_LABEL_WRAP)
    {
        // Up to the line feed: single-line drawing would show it as a box.
        const char* pLF = strchr(pszText, '\n');
        if (pLF != NULL)
            nLen = (int)(pLF - pszText);
        nFlags |= DT_SINGLELINE;
    }
    else
        nFlags |= DT_WORDBREAK;
    // At least 1 pixel wide, as a narrow column with an image can leave zero or less.
    CRect rc(0, 0, std::max(1, rect.Width()), 0);
    SIZE sz;
    // The short way is open only to a single line without tabs, because GetTextExtentPoint32 does
    // not expand them. Empty text goes the long way too.
    if ((nFlags & DT_SINGLELINE) && memchr(pszText, '\t', nLen) == NULL && nLen > 0 &&
        ::GetTextExtentPoint32A(pDC->m_hDC, pszText, nLen, &sz))
        rc.SetRect(0, 0, sz.cx, sz.cy); // the same as DT_CALCRECT, without its formatting pass
    else
        ::DrawText(pDC->m_hDC, pszText, nLen, &rc, nFlags);
    // Empty text has no height of its own, so it takes that of one line in the current font and
    // the row does not collapse.
    if (rc.Height() <= 0)
    {
        TEXTMETRIC tm;
        ::GetTextMetrics(pDC->m_hDC, &tm);
        rc.bottom = rc.top + tm.tmHeight;
    }
    CPoint ptOrigin(ListMetrics::LABEL_INSET_LEFT, 2);
    SECListItem* pItem = pContext->m_pItem;
    if (pContext->m_item.iSubItem == 0 && pItem != NULL && !pItem->m_rcIcon.IsRectEmpty())
    {
        const CRect& ri = pItem->m_rcIcon;
        if (pContext->m_nView == ListStyle::VIEW_ICON)
            ptOrigin = CPoint(8, ri.bottom + 2);
        else
            ptOrigin = CPoint(ri.right + 5, std::max(0, (ri.Height() - rc.Height()) / 2));
    }
    rect.SetRect(ptOrigin.x, ptOrigin.y, ptOrigin.x + rc.Width(), ptOrigin.y + rc.Height());
}

// Adds up the rows from the top index on. With the inside area starting at 20, top index 5 and
// rows of 18 plus 1 spacing, row 7 starts at 58. A row above the top index gets the top of the
// area, so callers check for that first.
int SECListEngine::RowTop(int nRow, BOOL bWithinView)
{
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int y = rc.top;
    for (int i = m_nTopIndex; i < nRow && i < GetItemCount(); ++i)
    {
        // For callers that only care about the visible part: stops at the bottom edge and so does
        // not measure a long list down to a far row. The result is then some place at or below the
        // bottom.
        if (bWithinView && y >= rc.bottom)
            break;
        MeasureItem(i, NULL);
        y += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
    }
    return y;
}

// Gives the bounds, image or label of a cell in client coordinates. Fails for a missing row, a row
// above the top index, a column out of range, an image outside subitem 0 and a subitem the row
// doesn't have. With no columns at all, the cell counts as subitem 0.
BOOL SECListEngine::GetCellRect(int nRow, int nCol, LPRECT lpRect, UINT nCode)
{
    SECListItem* pItem = GetRow(nRow);
    if (pItem == NULL || nRow < m_nTopIndex || lpRect == NULL)
        return FALSE;
    // The stored rectangles used below are only valid for a measured row.
    MeasureItem(nRow, NULL);
    CRect rcInside;
    GetInsideRectangle(&rcInside);
    int nCols = GetColumnCount();
    if (nCols > 0 && (nCol < 0 || nCol >= nCols))
        return FALSE;
    int top = RowTop(nRow);
    CRect rcCell(GetColumnLeft(nCol), top, GetColumnLeft(nCol) + GetColumnWidth(nCol),
                 top + std::max(0, pItem->m_cy) + GetRowSpacing());
    int nSub = GetSubItemOfColumn(nCol);
    if (nCols == 0)
        nSub = 0;
    switch (nCode)
    {
    case LVIR_BOUNDS:
        // With fewer than two columns the row reaches at least to the right edge, so its free part
        // belongs to it too.
        if (nCols < 2)
            rcCell.right = std::max(rcCell.right, (LONG)rcInside.right);
        *lpRect = rcCell;
        return TRUE;
    case LVIR_ICON:
        if (nSub != 0)
            return FALSE;
        *lpRect = pItem->m_rcIcon;
        ::OffsetRect(lpRect, rcCell.left, rcCell.top);
        return TRUE;
    case LVIR_LABEL:
        if (nSub == 0)
        {
            *lpRect = pItem->m_rcLabel;
            ::OffsetRect(lpRect, rcCell.left, rcCell.top);
            return TRUE;
        }
        if (SECListSubItem* pSub = pItem->GetSubItem(nSub))
        {
            CRect rc = pSub->m_rcLabel;
            // Moves the label to the middle of its cell: a label 40 wide in a cell of 100 starts
            // at 30, wherever it was stored.
            if ((GetColumnFormat(nCol) & ~0x1000) == 3)
                rc.OffsetRect((rcCell.Width() - rc.Width()) / 2 - rc.left, 0);
            rc.OffsetRect(rcCell.left, rcCell.top);
            *lpRect = rc;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Uses the column that shows subitem 0, which need not be the first one. If none does, column 0 is
// taken.
BOOL SECListEngine::GetItemRect(int nRow, LPRECT lpRect, UINT nCode)
{
    int nCol = 0;
    for (int i = 0; i < GetColumnCount(); ++i)
        if (m_arrColumns[i]->m_iSubItem == 0)
            nCol = i;
    return GetCellRect(nRow, nCol, lpRect, nCode);
}

void SECListEngine::GetTotalSize(int& cx, int& cy)
{
    // The two results differ in unit: cx is in pixels and measures all rows of a single-line list
    // with fewer than two columns, while cy is the number of rows.
    cx = GetTotalWidth(TRUE);
    cy = GetItemCount();
}

// ---- row-position queries

int SECListEngine::GetCountPerPage()
{
    // How many whole rows fit, counted from the top index down. If the list ends before the page
    // is full, the rows above the top index fill the rest. With 5 rows of 30 in a height of 100
    // and top index 3, rows 3 and 4 take 60 and row 2 fits as well, which gives 3. The answer is 0
    // when the first row alone is too tall.
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int cyLeft = rc.Height();
    int n = 0;
    for (int i = m_nTopIndex; i < GetItemCount(); ++i)
    {
        MeasureItem(i, NULL);
        int cy = std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (cy > cyLeft)
            return n;
        cyLeft -= cy;
        ++n;
    }
    for (int i = m_nTopIndex - 1; i >= 0; --i)
    {
        MeasureItem(i, NULL);
        int cy = std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (cy > cyLeft)
            break;
        cyLeft -= cy;
        ++n;
    }
    return n;
}

// Like GetCountPerPage, but only for the rows above the top index: how far a page up can go
// without skipping a row. It is 0 at the start of the list.
int SECListEngine::GetCountPerPageAbove()
{
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int cyLeft = rc.Height();
    int n = 0;
    for (int i = m_nTopIndex - 1; i >= 0; --i)
    {
        MeasureItem(i, NULL);
        int cy = std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (cy > cyLeft)
            break;
        cyLeft -= cy;
        ++n;
    }
    return n;
}

// Goes up from the last row while whole rows still fit; the last one that did is the furthest
// useful top row. With 10 rows of 30 and a height of 100 that is row 7.
int SECListEngine::GetMaxTopIndex()
{
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int cyLeft = rc.Height();
    int nTop = GetItemCount();
    for (int i = GetItemCount() - 1; i >= 0; --i)
    {
        MeasureItem(i, NULL);
        int cy = std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (cy > cyLeft)
            break;
        cyLeft -= cy;
        nTop = i;
    }
    // If not even the last row fits, nTop is still the row count, and the limit turns it into the
    // last row. An empty list gives 0.
    return std::min(nTop, std::max(0, GetItemCount() - 1));
}

// The last row that is wholly visible. A top row taller than the area still counts, so a list with
// rows never reports less than its top index. An empty list with top index 0 gives -1.
int SECListEngine::GetLastVisibleIndex(BOOL)
{
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int y = rc.top;
    int nLast = m_nTopIndex - 1;
    for (int i = m_nTopIndex; i < GetItemCount(); ++i)
    {
        MeasureItem(i, NULL);
        y += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (y > rc.bottom)
            break;
        nLast = i;
    }
    return std::max(nLast, std::min(m_nTopIndex, GetItemCount() - 1));
}

// One past the last row that shows at all, even in part. With rows of 30 in a height of 100 from
// top index 0 it returns 4, where GetLastVisibleIndex returns 2.
int SECListEngine::GetEndVisibleIndex()
{
    MeasuringScope measuring(this);
    CRect rc;
    GetInsideRectangle(&rc);
    int y = rc.top;
    int i = m_nTopIndex;
    for (; i < GetItemCount() && y < rc.bottom; ++i)
    {
        MeasureItem(i, NULL);
        y += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
    }
    return i;
}

int SECListEngine::GetPrevPageTopIndex()
{
    // Moves up by at least one row, so a row taller than the page can't stop the user from paging
    // up.
    return std::max(0, m_nTopIndex - std::max(1, GetCountPerPageAbove()));
}

// Walks from row 0 whatever the scroll position, so a point taken from the window must be
// converted first. A point below the last row gives the row count, which is not a valid index.
int SECListEngine::ItemFromPoint(CPoint pt)
{
    MeasuringScope measuring(this);
    // Document coordinates: row 0 starts at 0.
    int y = 0;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        MeasureItem(i, NULL);
        y += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (y >= pt.y)
            return i;
    }
    return GetItemCount();
}

// Both ends are included and the sign tells the direction: with rows of 20, from 2 to 4 gives 60
// and from 4 to 2 gives -60. Indexes outside the list add nothing.
int SECListEngine::GetItemsHeight(int nFrom, int nTo)
{
    MeasuringScope measuring(this);
    int nSign = 1;
    if (nFrom > nTo)
    {
        std::swap(nFrom, nTo);
        nSign = -1;
    }
    int cy = 0;
    for (int i = std::max(0, nFrom); i <= nTo && i < GetItemCount(); ++i)
    {
        MeasureItem(i, NULL);
        cy += std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
    }
    return nSign * cy;
}

// Counts the whole rows that fit into cy, the start row included, going down or up. A height of 50
// with rows of 20 gives 2. A start outside the list gives 0.
int SECListEngine::CountItemsInHeight(int cy, int nStart, BOOL bDown)
{
    MeasuringScope measuring(this);
    int n = 0;
    for (int i = nStart; i >= 0 && i < GetItemCount(); i += bDown ? 1 : -1)
    {
        MeasureItem(i, NULL);
        int cyRow = std::max(0, m_arrItems[i]->m_cy) + GetRowSpacing();
        if (cyRow > cy)
            break;
        cy -= cyRow;
        ++n;
    }
    return n;
}

// ---- layout

void SECListEngine::RecalcLayout()
{
    // The order matters, because the two bars depend on each other. The vertical bar takes width
    // and so decides whether a horizontal one is needed. The horizontal one takes height, so the
    // vertical one is worked out once more at the end.
    if (m_pWnd->m_hWnd == NULL)
        return;
    m_bLayoutDirty = FALSE;
    FitFirstColumnIfNeeded();
    UpdateVScroll(GetItemCount());
    // The vertical bar may have changed the width that labels wrap in, and with it the row
    // heights.
    if (IsLabelWrap())
        InvalidateMeasurements();
    UpdateHScroll(GetTotalWidth(FALSE));
    UpdateVScroll(GetItemCount());
    LayoutScrollBars();
}

// Without bMeasure, single-line labels count as far as rows were measured (painting measures
// the rows it shows and lays out again when one is wider): measuring every row of a long list
// for the first paint would take seconds.
int SECListEngine::GetTotalWidth(BOOL bMeasure)
{
    // With two or more columns the width is the sum of the columns, and no label matters. With
    // fewer, the labels decide; in report view the result is at least as wide as the inside area.
    MeasuringScope measuring(this);
    CRect rcInside;
    GetInsideRectangle(&rcInside);
    if (GetColumnCount() >= 2)
    {
        int cx = 0;
        for (SECListColumn* p : m_arrColumns)
            cx += p->m_cx;
        return cx;
    }
    int cx = 0;
    if (IsLabelWrap())
    {
        // Wrapped labels follow the width they are given, so only the rows on the screen are
        // looked at.
        for (int i = m_nTopIndex; i < GetEndVisibleIndex(); ++i)
        {
            MeasureItem(i, NULL);
            cx = std::max(cx, (int)m_arrItems[i]->m_rcLabel.right + 5);
        }
    }
    else
    {
        if (bMeasure)
            for (int i = 0; i < GetItemCount(); ++i)
                MeasureItem(i, NULL);
        cx = m_cxLabelMax;
    }
    if ((m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT)
        cx = std::max(cx, rcInside.Width());
    return cx;
}

// Applies to a list with a single column, or with the style that asks for it. TRUE means that the
// fitting ran, not that the width changed.
BOOL SECListEngine::FitFirstColumnIfNeeded()
{
    if (GetColumnCount() == 1 || (m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN))
    {
        FitFirstColumn();
        return TRUE;
    }
    return FALSE;
}

// The column of subitem 0 takes what the others leave: an inside width of 283 with 180 for the
// others gives 103. It goes down to 0 but not below, so the others may still need horizontal
// scrolling.
void SECListEngine::FitFirstColumn()
{
    CRect rc;
    GetInsideRectangle(&rc);
    int cxOthers = 0;
    SECListColumn* pFirst = NULL;
    for (SECListColumn* p : m_arrColumns)
    {
        if (p->m_iSubItem == 0)
            pFirst = p;
        else
            cxOthers += p->m_cx;
    }
    if (pFirst != NULL)
    {
        int cx = std::max(0, rc.Width() - cxOthers);
        // Only wrapped labels change their height with the width. Single-line rows stay measured,
        // which spares a long list a new pass.
        if (cx != pFirst->m_cx && IsLabelWrap())
            InvalidateMeasurements();
        pFirst->m_cx = cx;
    }
}

// Decides whether the vertical bar is needed and brings the top index into range. The bar counts
// rows, not pixels: 100 rows with 10 to a page give a range of 0 to 99 and a page of 10, so the
// thumb stops at 90.
void SECListEngine::UpdateVScroll(int nRows)
{
    CRect rcBefore;
    GetInsideRectangle(&rcBefore);
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    BOOL bShow;
    if (GetCountPerPage() >= nRows)
    {
        m_nTopIndex = 0;
        bShow = FALSE;
    }
    else
    {
        int nMaxTop = GetMaxTopIndex();
        if (m_nTopIndex > nMaxTop)
            m_nTopIndex = nMaxTop;
        si.nMin = 0;
        si.nMax = nRows - 1;
        si.nPage = GetCountPerPage();
        si.nPos = m_nTopIndex;
        bShow = TRUE;
    }
    ShowScrollBarCtrl(SB_VERT, bShow, &si);
    CRect rcAfter;
    GetInsideRectangle(&rcAfter);
    // The bar has just appeared or gone, so the width for rows changed and the fitted column has
    // to follow.
    if (rcAfter.Width() != rcBefore.Width() && FitFirstColumnIfNeeded())
        m_pWnd->Invalidate(TRUE);
}

// Counts in pixels. A width of 500 in an area of 283 lets the offset go up to 217, and a larger
// offset is pulled back when the content shrinks or the window grows.
void SECListEngine::UpdateHScroll(int cxTotal)
{
    CRect rc;
    GetInsideRectangle(&rc);
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    BOOL bShow;
    // OnDraw compares this with the width after painting, to see whether a row measured meanwhile
    // needs more room.
    m_cxLaidOut = cxTotal;
    if (cxTotal <= rc.Width())
    {
        m_nHorzOffset = 0;
        bShow = FALSE;
    }
    else
    {
        m_nHorzOffset = std::min(m_nHorzOffset, cxTotal - rc.Width());
        si.nMin = 0;
        si.nMax = cxTotal;
        si.nPage = rc.Width();
        si.nPos = m_nHorzOffset;
        bShow = TRUE;
    }
    ShowScrollBarCtrl(SB_HORZ, bShow, &si);
}

// The bar is created without size and not visible; LayoutScrollBars and ShowScrollBarCtrl place
// and show it. The caller owns it. A failure throws, so NULL is never returned.
CScrollBar* SECListEngine::CreateScrollBarCtrl(int nBar, UINT nID)
{
    CScrollBar* pBar = new CScrollBar;
    DWORD dwStyle = WS_CHILD | (nBar == SB_HORZ ? SBS_HORZ : SBS_VERT);
    if (!pBar->Create(dwStyle, CRect(0, 0, 0, 0), m_pWnd, nID))
    {
        delete pBar;
        AfxThrowResourceException();
    }
    return pBar;
}

CScrollBar* SECListEngine::GetScrollBarCtrl(int nBar) const
{
    return nBar == SB_HORZ ? m_pHScroll : (nBar == SB_VERT ? m_pVScroll : NULL);
}

BOOL SECListEngine::ShowScrollBarCtrl(int nBar, BOOL bShow, SCROLLINFO* pInfo)
{
    // The style overrides any request to show a bar.
    if (m_dwListStyle & ListStyle::NO_SCROLL)
        bShow = FALSE;
    if (nBar == SB_BOTH)
    {
        ShowScrollBarCtrl(SB_HORZ, bShow, pInfo);
        return ShowScrollBarCtrl(SB_VERT, bShow, pInfo);
    }
    // References, so that the one path below creates and updates whichever bar was asked for. The
    // bar window is made on the first call, even if that call only hides it.
    CScrollBar*& pBar = nBar == SB_HORZ ? m_pHScroll : m_pVScroll;
    BOOL& bShown = nBar == SB_HORZ ? m_bHScrollShown : m_bVScrollShown;
    if (pBar == NULL)
        pBar = CreateScrollBarCtrl(nBar, nBar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST);
    if (pInfo != NULL && bShow)
    {
        if (bShown)
            SetBarInfo(pBar, pInfo);
        else
        {
            pBar->SetScrollInfo(pInfo, FALSE);
            // The bar is not on the screen yet, so nothing is known about its painted look. Size 0
            // marks that, and the next SetBarInfo is bound to repaint it.
            m_aBarShown[nBar == SB_VERT].cbSize = 0;
        }
    }
    if (bShown != bShow)
    {
        // The flag must change before LayoutScrollBars, which reads both flags to leave room for
        // the other bar.
        bShown = bShow;
        LayoutScrollBars();
        pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        m_pWnd->Invalidate(FALSE);
    }
    return TRUE;
}

// Changes the position only; SIF_POS leaves range and page as UpdateVScroll or UpdateHScroll set
// them.
void SECListEngine::MoveThumb(CScrollBar* pBar, int nPos)
{
    if (pBar == NULL)
        return;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetBarInfo(pBar, &si);
}

// Painting a bar costs Wine more than painting a page of rows: a bar whose thumb moved on the
// screen is invalidated, to be painted once with the rows; one whose thumb stays on the same pixels
// (a line of a long list moves it by less than one) is not painted at all. The pixels compared are
// those the bar was last painted with, not those of its position now: a caller may have set that
// without a paint.
void SECListEngine::SetBarInfo(CScrollBar* pBar, SCROLLINFO* pInfo)
{
    SCROLLBARINFO& shown = m_aBarShown[pBar == m_pVScroll];
    auto same = [&shown](const SCROLLBARINFO& now) {
        return shown.cbSize != 0 && now.xyThumbTop == shown.xyThumbTop &&
               now.xyThumbBottom == shown.xyThumbBottom && EqualRect(&now.rcScrollBar, &shown.rcScrollBar) &&
               memcmp(now.rgstate, shown.rgstate, sizeof(now.rgstate)) == 0;
    };
    SCROLLBARINFO now;
    now.cbSize = sizeof(now);
    // Taken before the position changes: is the picture on the screen still the one remembered?
    // Both this and the look afterwards must match for the paint to be left out.
    const BOOL bShownNow = ::GetScrollBarInfo(pBar->m_hWnd, OBJID_CLIENT, &now) && same(now);
    pBar->SetScrollInfo(pInfo, FALSE);
    if (::GetScrollBarInfo(pBar->m_hWnd, OBJID_CLIENT, &now))
    {
        if (bShownNow && same(now))
            return;
        shown = now;
    }
    else
        shown.cbSize = 0;
    pBar->Invalidate(FALSE);
}

// With a client area of 300 by 200 and bars of 17, the horizontal bar gets 0, 183, 283, 200 and
// the vertical one 283, 0, 300, 183. Hidden bars are placed too, so they are already right when
// shown.
void SECListEngine::LayoutScrollBars()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    int cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    HDWP hDWP = ::BeginDeferWindowPos(2);
    auto place = [&](CScrollBar* pBar, const CRect& rc) {
        if (pBar == NULL || pBar->m_hWnd == NULL)
            return;
        CRect rcNow;
        pBar->GetWindowRect(&rcNow);
        m_pWnd->ScreenToClient(&rcNow);
        // DeferWindowPos may return another handle, which has to be used from then on, or NULL on
        // failure, after which nothing more may be added. A bar already in place is left alone.
        if (rcNow != rc && hDWP != NULL)
            hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Each bar lies wholly inside the client area and stops short of the other, leaving the
    // corner box that the paint fills: bars a pixel longer than the client, and lower or wider,
    // would lose their last row or column of frame to the edge and overlap in the corner.
    place(m_pHScroll, CRect(rcClient.left, rcClient.bottom - cyH,
                            rcClient.right - (m_bVScrollShown ? cxV : 0), rcClient.bottom));
    place(m_pVScroll, CRect(rcClient.right - cxV, rcClient.top, rcClient.right,
                            rcClient.bottom - (m_bHScrollShown ? cyH : 0)));
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
}

void SECListEngine::OnSize(UINT, int, int)
{
    LayoutScrollBars();
    if (!m_arrItems.empty() || GetColumnCount() == 1)
    {
        // The column is fitted first, because measuring wrapped labels needs its new width.
        // ReMeasureAllItems then works out the scroll bars as well.
        FitFirstColumnIfNeeded();
        ReMeasureAllItems();
    }
}

// ---- painting

SECListPaintContext* SECListEngine::CreatePaintContext(CDC* pDC)
{
    // The caller owns the context and deletes it before its DC. The view is taken over here, and
    // PrepareCell refreshes it for each cell.
    SECListPaintContext* pContext = new SECListPaintContext(pDC);
    pContext->m_nView = m_dwListStyle & ListStyle::VIEW_MASK;
    pContext->m_bPrinting = pDC != NULL && pDC->IsPrinting();
    return pContext;
}

// Picks the surface for a paint: the window's own DC during a drag, else the kept buffer, else a
// temporary memory DC. Only the last one is to be deleted, as bDelete tells; the kept one is
// closed with End in OnDraw.
CDC* SECListEngine::CreateMemDC(CDC* pDC, BOOL& bDelete, const CRect& rect)
{
    bDelete = FALSE;
    if (m_bHeaderDrag || m_bItemDrag)
        return pDC;
    if (CDC* pKept = m_backBuffer.Begin(pDC, rect))
        return pKept;
    bDelete = TRUE;
    return new tessaron::foundation::SECMemDC(pDC, rect.left, rect.top, rect.right, rect.bottom);
}

// The list also counts as focused while its label edit has the focus, so the selection keeps its
// colours during an edit. m_nPaintFocus holds an answer already asked for, or -1 for none.
BOOL SECListEngine::HasFocusNow() const
{
    if (m_nPaintFocus >= 0)
        return m_nPaintFocus;
    HWND hFocus = ::GetFocus();
    return hFocus == m_pWnd->m_hWnd || (hFocus != NULL && m_pEdit->m_hWnd == hFocus);
}

COLORREF SECListEngine::GetCellBkColor(SECListPaintContext*)
{
    return GetWindowBkColor();
}

COLORREF SECListEngine::GetCellSecondaryColor(SECListPaintContext* pContext)
{
    if (m_pWnd->m_hWnd != NULL && !m_pWnd->IsWindowEnabled())
        return GetWindowBkColor();
    if (IsSelected(pContext->m_item.iItem) && HasFocusNow())
        return m_rgbSelSecondary;
    return m_rgbSecondary;
}

// Later rules override earlier ones: normal colours, then selection, then drop target. A disabled
// window ends the choice at once, except in print. Without full row select only the cell of
// subitem 0 shows a selection or drop mark.
void SECListEngine::GetCellColors(SECListPaintContext* pContext)
{
    BOOL bGrey = (pContext->m_dwFlags[1] & SECListPaintContext::GREY_TEXT) != 0;
    BOOL bFullRow = (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT) != 0;
    BOOL bFirst = pContext->m_item.iSubItem == 0;
    BOOL bFocus = HasFocusNow();
    int nRow = pContext->m_item.iItem;
    if (!pContext->m_bPrinting && m_pWnd->m_hWnd != NULL && !m_pWnd->IsWindowEnabled())
    {
        pContext->m_rgbText = m_rgbGrayText;
        pContext->m_rgbBk = s_rgbMenu;
        return;
    }
    pContext->m_rgbText = bGrey ? m_rgbGrayText : m_rgbText;
    pContext->m_rgbBk = m_rgbBk;
    if (IsSelected(nRow) && (bFocus || (m_dwListStyle & ListStyle::SHOW_SEL_ALWAYS)) && (bFirst || bFullRow))
    {
        // A selection without focus gets the menu colours, unless a label is being edited.
        if (!bFocus && m_nEditRow < 0)
        {
            pContext->m_rgbText = bGrey ? m_rgbGrayText : s_rgbMenuText;
            pContext->m_rgbBk = s_rgbMenu;
        }
        else
        {
            pContext->m_rgbText = bGrey ? m_rgbGrayText : m_rgbSelText;
            pContext->m_rgbBk = m_rgbSelBk;
        }
    }
    if (nRow == m_nDropHilite && (bFirst || bFullRow))
    {
        pContext->m_rgbText = m_rgbSelText;
        pContext->m_rgbBk = m_rgbSelBk;
    }
}

HFONT SECListEngine::GetCellFont(SECListPaintContext*)
{
    return GetLabelFont();
}

// Fetches the text and state of the cell named by iItem and iSubItem, then its colours and font;
// measuring, keys and drawing all go through it. The text may lie in m_pszTextBuffer, which all
// cells share, so it is good only until the next call. FALSE means the cell is to be skipped.
BOOL SECListEngine::PrepareCell(SECListPaintContext* pContext)
{
    // These two are the only input kept from the item; the rest is cleared so that nothing from
    // the previous cell remains.
    int nRow = pContext->m_item.iItem;
    int nSub = pContext->m_item.iSubItem;
    memset(&pContext->m_item, 0, sizeof(pContext->m_item));
    pContext->m_item.mask = LVIF_TEXT | LVIF_STATE;
    pContext->m_item.iItem = nRow;
    pContext->m_item.iSubItem = nSub;
    pContext->m_item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    pContext->m_item.pszText = m_pszTextBuffer;
    pContext->m_item.cchTextMax = ListMetrics::TEXT_BUFFER;
    m_pszTextBuffer[0] = '\0';
    pContext->m_nView = m_dwListStyle & ListStyle::VIEW_MASK;
    if (!GetItem(&pContext->m_item, FALSE, TRUE))
        return FALSE;
    // An owner that left the text as a callback has supplied none, so the cell is shown empty.
    if (ListText::IsCallback(pContext->m_item.pszText))
        pContext->m_item.pszText = (LPSTR) "";
    // The owner asked for its answer to be stored, so it is written back and need not be requested
    // next time.
    if (pContext->m_item.mask & LVIF_DI_SETITEM)
        SetItem(&pContext->m_item, FALSE);
    // Set again after the owner may have written to the item, because the colour and font
    // functions below go by these numbers.
    pContext->m_item.iItem = nRow;
    pContext->m_item.iSubItem = nSub;
    pContext->m_rgbCellBk = GetCellBkColor(pContext);
    pContext->m_rgbSecondary = GetCellSecondaryColor(pContext);
    GetCellColors(pContext);
    pContext->m_hFont = GetCellFont(pContext);
    return TRUE;
}

void SECListEngine::OnPaint()
{
    m_bContentInvalid = FALSE;
    PAINTSTRUCT ps;
    CDC* pDC = m_pWnd->BeginPaint(&ps);
    OnDraw(pDC);
    m_pWnd->EndPaint(&ps);
}

BOOL SECListEngine::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. OnDraw fills it itself, and erasing first would make the
    // list flicker.
    return TRUE;
}

// Printing draws straight to the DC with no layout or buffer. On the screen the layout is brought
// up to date, the corner between the bars is filled, and the header and rows are drawn into the
// surface from CreateMemDC, which is then brought to the window.
void SECListEngine::OnDraw(CDC* pDC)
{
    SECListPaintContext* pContext = NULL;
    if (pDC->IsPrinting())
    {
        pContext = CreatePaintContext(pDC);
        if ((m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT && HasColumnHeader())
            DrawHeader(pContext);
        PaintRows(pContext);
        delete pContext;
        return;
    }
    // Must come before any rectangle is read, as it can show or hide the bars.
    if (m_bLayoutDirty)
        RecalcLayout();
    CRect rcArea;
    GetClientRect(&rcArea);
    int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    if (m_bVScrollShown)
        rcArea.right -= cxV;
    if (m_bHScrollShown)
        rcArea.bottom -= cyH;
    if (m_bVScrollShown && m_bHScrollShown)
    {
        CRect rcBox(rcArea.right, rcArea.bottom, rcArea.right + cxV, rcArea.bottom + cyH);
        pDC->FillSolidRect(&rcBox, s_rgbBtnFace);
    }
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    CRect rcPaint;
    // If only the bars or the corner were uncovered, there is nothing left to draw.
    if (!rcPaint.IntersectRect(&rcClip, &rcArea))
        return;
    m_nPaintFocus = -1; // asked afresh: a measuring scope's answer may be older
    m_nPaintFocus = HasFocusNow() ? 1 : 0;
    BOOL bDelete = FALSE;
    CDC* pMemDC = CreateMemDC(pDC, bDelete, rcPaint);
    // Set only while drawing into the kept buffer. PaintRows uses it to ask the window which rows
    // really need painting, and row keeping depends on it.
    m_pPaintTarget = pMemDC == m_backBuffer.GetBufferDC() ? pDC : NULL;
    CRect rcRows;
    GetInsideRectangle(&rcRows);
    m_bKeepingRows = m_pPaintTarget != NULL && KeepsDrawnRows();
    if (m_bKeepingRows)
    {
        // The rows' area is painted row by row, leaving the rows the picture already shows.
        ::ExcludeClipRect(pMemDC->m_hDC, rcRows.left, rcRows.top, rcRows.right, rcRows.bottom);
        // With the rows' area cut out of the clip, this fills only the rest, such as the header's
        // strip. The clip is lifted again right after.
        pMemDC->FillSolidRect(&rcPaint, GetWindowBkColor());
        ::SelectClipRgn(pMemDC->m_hDC, NULL);
    }
    else
    {
        pMemDC->FillSolidRect(&rcPaint, GetWindowBkColor());
        // The fill has just wiped rows in the buffer, so what was recorded about them no longer
        // holds.
        if (m_pPaintTarget != NULL)
            m_keptRows.Forget();
    }
    pContext = CreatePaintContext(pMemDC);
    if ((m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT && HasColumnHeader())
        DrawHeader(pContext);
    {
        // Keeps a row that is cut at the bottom, or scrolled sideways, from drawing over the
        // header. Its block ends before the buffer is closed.
        CClipRectScope clipped(pMemDC, rcRows);
        PaintRows(pContext);
    }
    // The kept DC outlives this context, unlike a temporary one, and is used again by the next
    // paint.
    if (pMemDC == m_backBuffer.GetBufferDC())
        pContext->KeepFont();
    delete pContext;
    if (bDelete)
        delete pMemDC;
    else if (pMemDC == m_backBuffer.GetBufferDC())
        m_backBuffer.End();
    m_pPaintTarget = NULL;
    m_bKeepingRows = FALSE;
    // The focus answer holds for one paint only. Left standing, it would hide later focus changes
    // from HasFocusNow.
    m_nPaintFocus = -1;
    // Rows measured for this paint may be wider than the horizontal bar knows.
    if (GetColumnCount() < 2 && !IsLabelWrap() && GetTotalWidth(FALSE) > m_cxLaidOut && !m_bLayoutDirty)
    {
        m_bLayoutDirty = TRUE;
        m_pWnd->Invalidate(FALSE);
    }
}

// Draws the rows from the top index down to the bottom edge. In report view each row is a band
// that can be skipped if the kept picture already shows it; in icon view the items flow in lines.
// Other views draw nothing.
void SECListEngine::PaintRows(SECListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    UINT nView = m_dwListStyle & ListStyle::VIEW_MASK;
    if (nView >= 2)
        return;
    CRect rcInside;
    if (pContext->m_bPrinting)
        pDC->GetClipBox(&rcInside);
    else
        GetInsideRectangle(&rcInside);
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    // In print a row that would be cut at the bottom is left out; on the screen it is drawn and
    // clipped.
    int nEnd = pContext->m_bPrinting ? GetLastVisibleIndex() + 1 : GetItemCount();
    nEnd = std::min(nEnd, GetItemCount());
    int cxTotal = std::max(GetTotalWidth(FALSE), rcInside.Width());
    int y = rcInside.top;
    if (nView == ListStyle::VIEW_REPORT)
    {
        // Hands over the shared key and the buffer's generation before the first row is asked
        // about, since IsKept answers for this pass.
        if (m_bKeepingRows)
            m_keptRows.BeginPass(PassKey(rcInside), m_backBuffer.GetGeneration());
        for (int i = m_nTopIndex; i < nEnd && y < rcInside.bottom; ++i)
        {
            SECListItem* pItem = m_arrItems[i];
            pContext->m_item.iItem = i;
            pContext->m_pItem = pItem;
            // The height has to be known before the row's rectangle is built, as it also places
            // the rows below.
            if (pItem->m_bDirty)
                MeasureRow(pContext);
            // The row starts left of the area by the scrolled distance: an offset of 50 puts its
            // left edge 50 pixels outside.
            CRect rcRow(rcInside.left - m_nHorzOffset, y, rcInside.left - m_nHorzOffset + cxTotal,
                        y + std::max(0, pItem->m_cy) + GetRowSpacing());
            // Moved on before the tests below, so a skipped row still takes up its space.
            y = rcRow.bottom;
            CRect rcTest;
            if (!rcTest.IntersectRect(&rcRow, &rcClip))
                continue;
            // Rows between two changed ones are inside the clip box but not to be repainted.
            if (m_pPaintTarget != NULL && !m_pPaintTarget->RectVisible(&rcRow))
                continue;
            pContext->m_rect = rcRow;
            pContext->m_item.iItem = i;
            pContext->m_pItem = pItem;
            if (m_bKeepingRows)
            {
                // The part of the row that can be seen, cut at the edges of the area. Keeping goes
                // by this band and not by the full row.
                CRect rcBand(rcInside.left, rcRow.top, rcInside.right, rcRow.bottom);
                rcBand.IntersectRect(&rcBand, &rcInside);
                std::string key = RowKey(pContext);
                if (m_keptRows.IsKept(i, rcBand, key))
                    continue;
                // The band in the buffer still holds its old picture, and the cells may not cover
                // all of it, so it is cleared before the row is drawn.
                pDC->FillSolidRect(&rcBand, GetWindowBkColor());
                PaintRow(pContext);
                m_keptRows.Drawn(i, rcBand, key);
            }
            else
                PaintRow(pContext);
            if (pContext->m_item.mask & LVIF_DI_SETITEM)
                SetItem(&pContext->m_item, TRUE);
        }
        // What lies below the last row has to be filled here, because OnDraw left the whole rows'
        // area out of its fill. Painted is told about it, as rows may have been recorded there.
        CRect rcBelow(rcInside.left, y, rcInside.right, rcInside.bottom);
        if (m_bKeepingRows && rcBelow.IntersectRect(&rcBelow, &rcClip))
        {
            pDC->FillSolidRect(&rcBelow, GetWindowBkColor());
            m_keptRows.Painted(rcBelow);
        }
        return;
    }
    // Icon view: cells as wide as the first column, side by side.
    int cxCell = std::max(1, GetColumnWidth(0));
    int x = rcInside.left;
    int cyLine = 0;
    for (int i = m_nTopIndex; i < nEnd && y < rcInside.bottom; ++i)
    {
        SECListItem* pItem = m_arrItems[i];
        pContext->m_item.iItem = i;
        pContext->m_pItem = pItem;
        if (pItem->m_bDirty)
            MeasureRow(pContext);
        // Starts a new line when the cell would pass the right edge, but not for the first cell of
        // a line, which is drawn even if it is too wide. In an area of 250 with cells of 100, the
        // third item moves to the next line.
        if (x > rcInside.left && x + cxCell > rcInside.right)
        {
            x = rcInside.left;
            y += cyLine;
            cyLine = 0;
        }
        pContext->m_rect.SetRect(x, y, x + cxCell, y + std::max(0, pItem->m_cy));
        pContext->m_nColumn = 0;
        pContext->m_pColumn = GetColumnAt(0);
        pContext->m_item.iSubItem = 0;
        pContext->m_pSubItem = NULL;
        if (PrepareCell(pContext))
            DrawCell(pContext);
        // The tallest item of a line decides where the next line starts.
        cyLine = std::max(cyLine, std::max(0, pItem->m_cy));
        x += cxCell;
    }
}

// Points the context at one cell and returns its rectangle; the caller goes on at its right edge.
// PaintRow and RowKey both use it, so that the key describes just the cells that would be drawn.
CRect SECListEngine::SetUpCell(SECListPaintContext* pContext, SECListItem* pItem, int nRow, int nCol, int x,
                               const CRect& rcRow)
{
    int cx = GetColumnWidth(nCol);
    // A lone column grows to its label, so that text wider than the column can be reached by
    // scrolling.
    if (GetColumnCount() <= 1)
        cx = std::max(cx, (int)pItem->m_rcLabel.right);
    pContext->m_nColumn = nCol;
    pContext->m_pColumn = GetColumnAt(nCol);
    int nSub = pContext->m_pColumn != NULL ? pContext->m_pColumn->m_iSubItem : 0;
    pContext->m_item.iItem = nRow;
    pContext->m_item.iSubItem = nSub;
    pContext->m_pItem = pItem;
    pContext->m_pSubItem = nSub > 0 ? pItem->GetSubItem(nSub) : NULL;
    pContext->m_rect.SetRect(x, rcRow.top, x + cx, rcRow.bottom);
    return pContext->m_rect;
}

// Draws the cells first, then the focus frame and the grid, because each cell fills its background
// and would cover them. Expects the row's rectangle, index and item in the context, and puts the
// first two back after the cells changed them.
void SECListEngine::PaintRow(SECListPaintContext* pContext)
{
    CRect rcRow = pContext->m_rect;
    SECListItem* pItem = pContext->m_pItem;
    int nRow = pContext->m_item.iItem;
    CDC* pDC = pContext->m_pDC;
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    int x = rcRow.left;
    int nCols = std::max(1, GetColumnCount());
    for (int nCol = 0; nCol < nCols; ++nCol)
    {
        CRect rcCell = SetUpCell(pContext, pItem, nRow, nCol, x, rcRow);
        x = rcCell.right;
        CRect rcTest;
        // Cells outside the clip are not even prepared, which saves asking the owner for their
        // text. x has already moved on, so the next cell is still placed right.
        if (rcTest.IntersectRect(&rcCell, &rcClip) && PrepareCell(pContext))
            DrawCell(pContext);
    }
    pContext->m_rect = rcRow;
    pContext->m_item.iItem = nRow;
    if ((m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT &&
        (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT) && nRow == m_nFocusIndex && HasFocusNow() &&
        GetColumnCount() > 1)
    {
        // The frame starts just left of the label, leaving the image outside. DrawFocusRect
        // inverts pixels, so a second call on the same rectangle would remove the frame again.
        CRect rcFocus(rcRow.left + pItem->m_rcLabel.left - 3, rcRow.top, rcRow.right, rcRow.bottom);
        pDC->DrawFocusRect(&rcFocus);
    }
    if (m_dwListStyleEx & ListStyle::EX_VERT_GRID)
        DrawVertGridLines(pDC, nRow, rcRow);
    if (m_dwListStyleEx & ListStyle::EX_HORZ_GRID)
        DrawHorzGridLine(pDC, nRow, rcRow);
}

// The background covers the whole cell, while the highlight that DrawLabel adds covers only part
// of it. NULL text leaves just the background, matching the height 0 it gets in MeasureCell.
void SECListEngine::DrawCell(SECListPaintContext* pContext)
{
    pContext->m_pDC->FillSolidRect(&pContext->m_rect, pContext->m_rgbCellBk);
    if (pContext->m_item.pszText == NULL)
        return;
    if (pContext->m_item.iSubItem == 0)
        DrawImage(pContext);
    DrawLabel(pContext);
}

void SECListEngine::DrawImage(SECListPaintContext* pContext)
{
    BOOL bIconView = pContext->m_nView == ListStyle::VIEW_ICON;
    CImageList* pList = GetImageList(bIconView ? LVSIL_NORMAL : LVSIL_SMALL);
    SECListItem* pItem = pContext->m_pItem;
    if (pList == NULL || pList->GetSafeHandle() == NULL || pItem == NULL)
        return;
    // The image index is fetched separately, because PrepareCell asks only for text and state.
    LVITEMA item;
    memset(&item, 0, sizeof(item));
    item.mask = LVIF_IMAGE;
    item.iItem = pContext->m_item.iItem;
    if (!GetItem(&item, FALSE, TRUE))
        return;
    CPoint pt(pContext->m_rect.left + pItem->m_rcIcon.left, pContext->m_rect.top + pItem->m_rcIcon.top);
    if (bIconView)
        pt.x = pContext->m_rect.left + pItem->m_rcLabel.left + (pItem->m_rcLabel.Width() - 16) / 2;
    ImageList_Draw(pList->GetSafeHandle(), item.iImage, pContext->m_pDC->m_hDC, pt.x, pt.y, ILD_NORMAL);
}

// Works with two rectangles: rcText, where the text is laid out, and rcHigh, which is filled with
// the cell's back colour. Both come from the rectangles stored by MeasureCell, so the row must
// have been measured.
void SECListEngine::DrawLabel(SECListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    const CRect& rcCell = pContext->m_rect;
    SECListItem* pItem = pContext->m_pItem;
    BOOL bFirst = pContext->m_item.iSubItem == 0;
    CRect rcLabel =
        bFirst ? pItem->m_rcLabel
               : (pContext->m_pSubItem != NULL ? pContext->m_pSubItem->m_rcLabel : CRect(6, 2, 6, 2));
    // Spans the width of the cell and not just of the label, so that right or centred text and the
    // ellipsis go by the column's edges.
    CRect rcText(rcCell.left + ListMetrics::LABEL_INSET_LEFT, rcCell.top + rcLabel.top,
                 rcCell.right - ListMetrics::LABEL_INSET_RIGHT, rcCell.top + rcLabel.bottom);
    CRect rcHigh(rcCell.left + rcLabel.left - 2, rcCell.top, rcCell.left + rcLabel.right + 2, rcCell.bottom);
    rcHigh.right = std::min(rcHigh.right, rcCell.right);
    if (bFirst && !pItem->m_rcIcon.IsRectEmpty())
    {
        const CRect& ri = pItem->m_rcIcon;
        if (pContext->m_nView == ListStyle::VIEW_ICON)
        {
            rcText = rcLabel;
            rcText.OffsetRect(rcCell.TopLeft());
            rcHigh = rcText;
            rcHigh.InflateRect(2, 0);
        }
        else
        {
            // With a cell at 0, an image ending at 18 and a label 40 wide, the highlight runs from
            // 20 to 64 and the text starts at 22. The highlight is at least as tall as the image
            // and grows with a taller text.
            rcText.left = rcCell.left + ri.right + 4;
            rcHigh.SetRect(rcCell.left + ri.right + 2, rcCell.top + ri.top,
                           rcCell.left + ri.right + 2 + rcLabel.Width() + 4, rcCell.top + ri.bottom);
            rcHigh.bottom = std::max(rcHigh.bottom, rcCell.top + rcLabel.bottom);
        }
    }
    // Full row select stretches the highlight to the cell's right edge, so the highlights of
    // neighbouring cells form one bar.
    if (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT)
        rcHigh.right = rcCell.right;
    pDC->FillSolidRect(&rcHigh, pContext->m_rgbBk);
    pDC->SetTextColor(pContext->m_rgbText);
    pDC->SetBkMode(TRANSPARENT);
    UINT nFlags = DT_WORDBREAK | DT_EXPANDTABS | DT_VCENTER | DT_NOPREFIX;
    int nFormat = pContext->m_pColumn != NULL ? (pContext->m_pColumn->m_fmt & LVCFMT_JUSTIFYMASK) : 0;
    if (nFormat == LVCFMT_RIGHT)
        nFlags |= DT_RIGHT;
    else if (nFormat == LVCFMT_CENTER)
        nFlags |= DT_CENTER;
    if (m_dwListStyle & ListStyle::NO_LABEL_WRAP)
        nFlags = (nFlags & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
    BOOL bEditing = pContext->m_item.iItem == m_nEditRow && pContext->m_item.iSubItem == m_nEditSubItem &&
                    m_pEdit->GetSafeHwnd() != NULL;
    // The edit window shows the text instead. Drawing it here as well would let it show around the
    // edges of the edit. The highlight above is still filled.
    if (bEditing)
        return;
    pContext->SelectFont(pContext->m_hFont);
    LPCSTR pszText = pContext->m_item.pszText;
    int nLen = (int)strlen(pszText);
    if (m_dwListStyle & ListStyle::NO_LABEL_WRAP)
    {
        // Cuts at the first line feed just as MeasureLabel does, so the text drawn is the text
        // measured.
        const char* pLF = strchr(pszText, '\n');
        if (pLF != NULL)
            nLen = (int)(pLF - pszText);
    }
    pDC->DrawText(pszText, nLen, &rcText, nFlags);
}

HPEN SECListEngine::GetGridPen()
{
    // Made on the first call and then shared by all lists, so callers only select it, put the old
    // pen back and must not delete it.
    static HPEN s_hGridPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    return s_hGridPen;
}

// Each line takes the last pixel of its column: widths of 100 and 50 give lines at 99 and 149 from
// the row's left edge. Below the last row a closing line is drawn, which is why RowKey records
// whether a row is the last.
void SECListEngine::DrawVertGridLines(CDC* pDC, int nRow, const CRect& rect)
{
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, GetGridPen());
    int x = rect.left;
    int nCols = GetColumnCount();
    for (int i = 0; i < nCols; ++i)
    {
        x += m_arrColumns[i]->m_cx;
        // A first column fitted to the window pushes the last one to the right edge, so its line
        // is left out.
        if (i == nCols - 1 && (m_dwListStyleEx & ListStyle::EX_FIT_FIRST_COLUMN))
            break;
        ::MoveToEx(pDC->m_hDC, x - 1, rect.top, NULL);
        ::LineTo(pDC->m_hDC, x - 1, rect.bottom);
    }
    if (nRow == GetItemCount() - 1)
    {
        ::MoveToEx(pDC->m_hDC, rect.left, rect.bottom - 1, NULL);
        ::LineTo(pDC->m_hDC, rect.right, rect.bottom - 1);
    }
    ::SelectObject(pDC->m_hDC, hOld);
}

// The line takes the lowest pixel row inside the rectangle: a row from 20 to 39 gets it at 38. It
// stays within the row's own band, so redrawing one row does not touch its neighbours.
void SECListEngine::DrawHorzGridLine(CDC* pDC, int, const CRect& rect)
{
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, GetGridPen());
    ::MoveToEx(pDC->m_hDC, rect.left, rect.bottom - 1, NULL);
    ::LineTo(pDC->m_hDC, rect.right, rect.bottom - 1);
    ::SelectObject(pDC->m_hDC, hOld);
}
