// SECTreeEngine: the tree's styles, image lists, sub-item storage and columns.
#include "TreeEngine.h"

// ---- styles

DWORD SECTreeEngine::GetTreeStyle() const
{
    DWORD dw = m_dwTreeStyle;
    // SetTreeStyle records label editing and show-selection as bits of m_dwListStyle, so the tree
    // style has to be put together again from both fields.
    if (m_dwListStyle & ListStyle::EDIT_LABELS)
        dw |= TreeStyle::EDIT_LABELS;
    if (m_dwListStyle & ListStyle::SHOW_SEL_ALWAYS)
        dw |= TreeStyle::SHOW_SEL_ALWAYS;
    return dw;
}

void SECTreeEngine::GetStyles(DWORD& dwStyle, DWORD& dwExStyle) const
{
    dwStyle = GetTreeStyle();
    dwExStyle = m_dwTreeStyleEx;
}

void SECTreeEngine::SetTreeStyle(DWORD dwStyle, BOOL bRedraw)
{
    m_dwTreeStyle = dwStyle & TreeStyle::KEPT;
    // Both shared bits are cleared first, so a style passed without them turns them off; the other
    // list bits stay as they were.
    DWORD dwList = m_dwListStyle & ~(ListStyle::EDIT_LABELS | ListStyle::SHOW_SEL_ALWAYS);
    if (dwStyle & TreeStyle::EDIT_LABELS)
        dwList |= ListStyle::EDIT_LABELS;
    if (dwStyle & TreeStyle::SHOW_SEL_ALWAYS)
        dwList |= ListStyle::SHOW_SEL_ALWAYS;
    // Before the window exists the list style is only stored; afterwards SetListCtrlStyle gets the
    // new value together with the redraw flag.
    if (m_pWnd->m_hWnd != NULL)
        SetListCtrlStyle(dwList, bRedraw);
    else
        m_dwListStyle = dwList;
}

void SECTreeEngine::SetTreeStyleEx(DWORD dwExStyle, BOOL bRedraw)
{
    m_dwTreeStyleEx = dwExStyle;
    DWORD dwList = m_dwListStyle;
    DWORD dwListEx = m_dwListStyleEx;
    auto put = [](DWORD& dw, DWORD bit, BOOL bOn) { dw = bOn ? (dw | bit) : (dw & ~bit); };
    // Three of the list's bits are negative, hence the inverted tests: a dwExStyle of 0 gives
    // single selection, no label wrap and no column header.
    put(dwList, ListStyle::SINGLE_SEL, !(dwExStyle & TreeStyle::EX_MULTI_SELECT));
    put(dwList, ListStyle::NO_LABEL_WRAP, !(dwExStyle & TreeStyle::EX_WORD_WRAP));
    put(dwList, ListStyle::NO_COLUMN_HEADER, !(dwExStyle & TreeStyle::EX_HEADER));
    put(dwListEx, ListStyle::EX_ITEM_TIPS, (dwExStyle & TreeStyle::EX_ITEM_TIPS) != 0);
    // Sorting by header needs a header: EX_SORT_HEADER without EX_HEADER still leaves
    // NO_SORT_HEADER set.
    put(dwList, ListStyle::NO_SORT_HEADER,
        !((dwExStyle & TreeStyle::EX_SORT_HEADER) && (dwExStyle & TreeStyle::EX_HEADER)));
    put(dwListEx, ListStyle::EX_HEADER_DRAG,
        (dwExStyle & TreeStyle::EX_DRAG_COLUMNS) && (dwExStyle & TreeStyle::EX_SORT_HEADER));
    if (m_pWnd->m_hWnd != NULL)
        SetListCtrlStyles(dwList, dwListEx, bRedraw);
    else
    {
        m_dwListStyle = dwList;
        m_dwListStyleEx = dwListEx;
    }
}

void SECTreeEngine::SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw)
{
    // Redraw is held back here so that only the second call, made when both styles are in place,
    // can ask for it.
    SetTreeStyle(dwStyle, FALSE);
    SetTreeStyleEx(dwExStyle, bRedraw);
}

void SECTreeEngine::ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    // Starts from GetTreeStyle, not m_dwTreeStyle, since SetTreeStyle would otherwise clear the
    // two bits held in the list style. A bit in both dwRemove and dwAdd ends up set.
    SetTreeStyle((GetTreeStyle() & ~dwRemove) | dwAdd, bRedraw);
}

void SECTreeEngine::ModifyTreeStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    SetTreeStyleEx((m_dwTreeStyleEx & ~dwRemove) | dwAdd, bRedraw);
}

void SECTreeEngine::ModifyTreeStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx,
                                     BOOL bRedraw)
{
    ModifyTreeStyle(dwRemove, dwAdd, FALSE);
    ModifyTreeStyleEx(dwRemoveEx, dwAddEx, bRedraw);
}

void SECTreeEngine::SetMultiSelect(BOOL bMulti)
{
    // The tree's own bit must follow the list's: SetTreeStyleEx derives SINGLE_SEL from the
    // extended style, so a stale bit would undo this choice at the next ModifyTreeStyleEx.
    m_dwTreeStyleEx = bMulti ? (m_dwTreeStyleEx | TreeStyle::EX_MULTI_SELECT)
                             : (m_dwTreeStyleEx & ~TreeStyle::EX_MULTI_SELECT);
    SECListEngine::SetMultiSelect(bMulti);
}

void SECTreeEngine::SetLabelWrap(BOOL bWrap)
{
    m_dwTreeStyleEx =
        bWrap ? (m_dwTreeStyleEx | TreeStyle::EX_WORD_WRAP) : (m_dwTreeStyleEx & ~TreeStyle::EX_WORD_WRAP);
    SECListEngine::SetLabelWrap(bWrap);
}

void SECTreeEngine::EnableItemTips(BOOL bOn)
{
    m_dwTreeStyleEx =
        bOn ? (m_dwTreeStyleEx | TreeStyle::EX_ITEM_TIPS) : (m_dwTreeStyleEx & ~TreeStyle::EX_ITEM_TIPS);
    SECListEngine::EnableItemTips(bOn);
}

void SECTreeEngine::SetHeaderStyle(BOOL bNoHeader, BOOL bNoSortHeader)
{
    // The parameters are negative but the tree's bits are positive, so both are cleared and then
    // set again only where the parameter is FALSE.
    DWORD dw = m_dwTreeStyleEx & ~(TreeStyle::EX_HEADER | TreeStyle::EX_SORT_HEADER);
    if (!bNoHeader)
        dw |= TreeStyle::EX_HEADER;
    if (!bNoSortHeader)
        dw |= TreeStyle::EX_SORT_HEADER;
    m_dwTreeStyleEx = dw;
    SECListEngine::SetHeaderStyle(bNoHeader, bNoSortHeader);
}

void SECTreeEngine::SetIndent(UINT nIndent)
{
    // Rounds up to an even indent: 19 becomes 20, and 20 stays 20.
    m_nIndent = (int)((nIndent + 1) & ~1u);
    InvalidateMeasurements();
    if (m_pWnd->m_hWnd != NULL)
    {
        RecalcLayout();
        m_pWnd->Invalidate(TRUE);
    }
}

CImageList* SECTreeEngine::SetImageList(CImageList* pImageList, int nKind)
{
    CImageList* pOld = SECListEngine::SetImageList(pImageList, nKind);
    if (nKind == LVSIL_NORMAL && pImageList != NULL && pImageList->GetSafeHandle() != NULL)
    {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy);
        // The indent only grows here, to fit the icon width rounded up to even: with an indent of
        // 16, 17-pixel icons give 18. A later list with smaller icons leaves it alone.
        if (cx > m_nIndent)
            m_nIndent = (cx + 1) & ~1;
    }
    return pOld;
}

void SECTreeEngine::UseSubItemStorage(BOOL bOn)
{
    // Switching on twice keeps the existing storage and its texts; switching off frees the
    // storage, which the engine owns.
    if (bOn && m_pStorage == NULL)
        m_pStorage = new SECSubItemTextStorage;
    else if (!bOn)
    {
        delete m_pStorage;
        m_pStorage = NULL;
    }
}

// ---- columns

BOOL SECTreeEngine::InsertColumn(int nCol, SECListColumn* pColumn, BOOL bRedraw)
{
    // Column 0 always stays the tree column.
    if (GetColumnCount() > 0)
        nCol = std::max(1, std::min(nCol, GetColumnCount()));
    if (!SECListEngine::InsertColumn(nCol, pColumn, bRedraw))
        return FALSE;
    // The storage is shifted only after the list has accepted the column, so a refused insert
    // leaves the texts in their places.
    if (m_pStorage != NULL && nCol >= 1)
        m_pStorage->InsertColumn(nCol);
    return TRUE;
}

BOOL SECTreeEngine::DeleteColumn(int nCol)
{
    // The tree column can be deleted only when it is the last one left.
    if (nCol >= GetColumnCount() || (nCol == 0 && GetColumnCount() > 1))
        return FALSE;
    // Runs before the list drops the column, while GetColumnCount() - 1 is still the old last
    // index. With four columns, deleting column 1 moves each node's text from 1 to 3 and then
    // empties 3.
    if (m_pStorage != NULL && nCol >= 1)
        for (_Node* p : m_nodes)
        {
            m_pStorage->MoveSubItemText(p->Handle(), nCol, GetColumnCount() - 1);
            m_pStorage->SetSubItemText(p->Handle(), GetColumnCount() - 1, "");
        }
    return SECListEngine::DeleteColumn(nCol);
}

void SECTreeEngine::OnColumnMoved(int nFrom, int nTo)
{
    SECListEngine::OnColumnMoved(nFrom, nTo);
    // Stored texts are keyed by column index, so each node's texts have to make the same move as
    // the column.
    if (m_pStorage != NULL)
        for (_Node* p : m_nodes)
            m_pStorage->MoveSubItemText(p->Handle(), nFrom, nTo);
}
