// SECListEngine: the keys by which a paint tells the rows the kept picture already shows.
#include "ListEngine.h"

namespace
{
// Adds the bytes of the value itself, so a pointer or handle is compared by its own value and not
// by what it points to. Two keys are equal only if the same fields were added in the same order.
template <class T> void AppendRaw(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void AppendRect(std::string& key, const CRect& rect)
{
    AppendRaw(key, rect.left);
    AppendRaw(key, rect.top);
    AppendRaw(key, rect.right);
    AppendRaw(key, rect.bottom);
}

// The handle and the LOGFONT both go in, so a reused handle with another description gives a
// different key. A NULL font adds a zeroed LOGFONT, which keeps the length of this part fixed.
void AppendFont(std::string& key, HFONT hFont)
{
    // A handle can come back for another font once the first is deleted.
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    if (hFont != NULL)
        ::GetObjectA(hFont, sizeof(lf), &lf);
    AppendRaw(key, hFont);
    AppendRaw(key, lf);
}
} // namespace

// Only the report view has one band per row to compare. The icon view puts several items on one
// line, and PaintRows draws those without keys.
BOOL SECListEngine::KeepsDrawnRows() const
{
    return (m_dwListStyle & ListStyle::VIEW_MASK) == ListStyle::VIEW_REPORT;
}

// Collects what all rows of a pass share, so RowKey need not repeat it. Any new list-wide setting
// that changes how a row is drawn has to be added here, or PaintRows may leave outdated rows
// standing.
std::string SECListEngine::PassKey(const CRect& rcInside)
{
    std::string key;
    AppendRect(key, rcInside);
    AppendRaw(key, m_nHorzOffset);
    AppendRaw(key, m_dwListStyle);
    AppendRaw(key, m_dwListStyleEx);
    AppendRaw(key, GetTotalWidth(FALSE));
    AppendRaw(key, GetRowSpacing());
    AppendRaw(key, HasFocusNow());
    AppendRaw(key, m_pWnd->IsWindowEnabled());
    AppendRaw(key, GetWindowBkColor());
    // DrawLabel leaves out the text of the cell being edited, so opening, moving or closing the
    // edit window must change the key.
    AppendRaw(key, m_nEditRow);
    AppendRaw(key, m_nEditSubItem);
    AppendRaw(key, m_pEdit->GetSafeHwnd());
    AppendFont(key, GetLabelFont());
    for (int nKind : {LVSIL_NORMAL, LVSIL_SMALL})
    {
        CImageList* pList = GetImageList(nKind);
        HIMAGELIST hList = pList != NULL ? pList->GetSafeHandle() : NULL;
        AppendRaw(key, hList);
        // The count shows images added to or removed from a list that keeps its handle.
        AppendRaw(key, hList != NULL ? ImageList_GetImageCount(hList) : 0);
    }
    // A list without columns still draws one cell per row, so one round is always made.
    int nCols = std::max(1, GetColumnCount());
    for (int nCol = 0; nCol < nCols; ++nCol)
    {
        SECListColumn* pColumn = GetColumnAt(nCol);
        AppendRaw(key, GetColumnWidth(nCol));
        AppendRaw(key, pColumn != NULL ? pColumn->m_fmt : 0);
        AppendRaw(key, pColumn != NULL ? pColumn->m_iSubItem : 0);
    }
    return key;
}

// Prepares every cell of the row as PaintRow does and keeps what its drawing reads.
std::string SECListEngine::RowKey(SECListPaintContext* pContext)
{
    // Copied, because SetUpCell overwrites the context's rectangle and PrepareCell clears its
    // item.
    const CRect rcRow = pContext->m_rect;
    const int nRow = pContext->m_item.iItem;
    SECListItem* pItem = pContext->m_pItem;
    std::string key;
    AppendRect(key, rcRow);
    AppendRect(key, pItem->m_rcLabel);
    AppendRect(key, pItem->m_rcIcon);
    AppendRaw(key, nRow == m_nFocusIndex);
    // The last row gets a closing line from DrawVertGridLines, so a row that stops or starts being
    // the last one must be redrawn.
    AppendRaw(key, nRow == GetItemCount() - 1);
    int x = rcRow.left;
    int nCols = std::max(1, GetColumnCount());
    for (int nCol = 0; nCol < nCols; ++nCol)
    {
        x = SetUpCell(pContext, pItem, nRow, nCol, x, rcRow).right;
        int nSub = pContext->m_item.iSubItem;
        BOOL bPrepared = PrepareCell(pContext);
        AppendRaw(key, bPrepared);
        if (!bPrepared)
            continue;
        LPCSTR pszText = pContext->m_item.pszText;
        // NULL and empty text look different: DrawCell stops after the background for NULL but
        // draws the highlight for "". The flag tells them apart, and the terminator added with the
        // text marks where it ends.
        AppendRaw(key, pszText != NULL);
        if (pszText != NULL)
            key.append(pszText, strlen(pszText) + 1);
        AppendRaw(key, pContext->m_item.state);
        AppendRaw(key, pContext->m_rgbText);
        AppendRaw(key, pContext->m_rgbBk);
        AppendRaw(key, pContext->m_rgbCellBk);
        AppendRaw(key, pContext->m_rgbSecondary);
        AppendRaw(key, pContext->m_dwFlags);
        AppendFont(key, pContext->m_hFont);
        if (pContext->m_pSubItem != NULL)
            AppendRect(key, pContext->m_pSubItem->m_rcLabel);
        CImageList* pList = GetImageList(LVSIL_SMALL);
        if (nSub == 0 && pList != NULL && pList->GetSafeHandle() != NULL)
        {
            LVITEMA item;
            memset(&item, 0, sizeof(item));
            item.mask = LVIF_IMAGE;
            item.iItem = nRow;
            // Asked only after the text was copied into the key. The image index is not part of
            // what PrepareCell fetched, and -1 stands for an item that gave none.
            AppendRaw(key, GetItem(&item, FALSE, TRUE) ? item.iImage : -1);
        }
    }
    // Puts back the three fields PaintRow starts from, since the loop left them at the last cell.
    pContext->m_rect = rcRow;
    pContext->m_item.iItem = nRow;
    pContext->m_pItem = pItem;
    return key;
}
