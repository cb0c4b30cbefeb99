// SECTreeEngine: row geometry and painting of the tree column, the drag image.
#include "TreeEngine.h"

// The wanted LOGFONT is the given font's with the weight forced to FW_BOLD, and it is compared
// with the one the cached font was made from. The cache owns the handle: callers must not delete
// it, and a call with a different font deletes the one returned before.
HFONT SECTreeEngine::BoldFont(HFONT hFont)
{
    // One bold font for the whole program, made again from the font in use when asked.
    static HFONT s_hBold = NULL;
    static LOGFONT s_lfMade;
    LOGFONT lf;
    ::GetObject(hFont, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    if (s_hBold != NULL && memcmp(&lf, &s_lfMade, sizeof(lf)) == 0)
        return s_hBold;
    if (s_hBold != NULL)
        ::DeleteObject(s_hBold);
    s_hBold = ::CreateFontIndirect(&lf);
    s_lfMade = lf;
    return s_hBold;
}

// GetCellFont, PrepareCell, MeasureCell and DrawCell downcast their context without a check, so
// the object made here must stay a SECTreePaintContext or a type derived from it. A NULL device
// context is accepted and counts as not printing.
SECListPaintContext* SECTreeEngine::CreatePaintContext(CDC* pDC)
{
    SECTreePaintContext* pContext = new SECTreePaintContext(pDC);
    pContext->m_nView = m_dwListStyle & ListStyle::VIEW_MASK;
    pContext->m_bPrinting = pDC != NULL && pDC->IsPrinting();
    return pContext;
}

// The bold face is derived from whatever font the base engine picks, so other font rules still
// apply. The state tested here is the one PrepareCell has stored in m_tvi.
HFONT SECTreeEngine::GetCellFont(SECListPaintContext* pContext)
{
    SECTreePaintContext* pTree = static_cast<SECTreePaintContext*>(pContext);
    HFONT hFont = SECListEngine::GetCellFont(pContext);
    if (pContext->m_item.iSubItem == 0 && pTree->m_pNode != NULL && (pTree->m_tvi.state & TVIS_BOLD))
        return BoldFont(hFont);
    return hFont;
}

BOOL SECTreeEngine::PrepareCell(SECListPaintContext* pContext)
{
    SECTreePaintContext* pTree = static_cast<SECTreePaintContext*>(pContext);
    // Set for every column before the branch, because the later steps take a NULL node as the sign
    // to fall back to the list engine.
    pTree->m_pNode = NodeOfRow(pContext->m_item.iItem);
    if (pContext->m_item.iSubItem != 0 || pTree->m_pNode == NULL)
        return SECListEngine::PrepareCell(pContext);
    // The row number is kept aside because m_item is cleared further down and then filled again
    // from the tree item.
    int nRow = pContext->m_item.iItem;
    _Node* pNode = pTree->m_pNode;
    memset(&pTree->m_tvi, 0, sizeof(pTree->m_tvi));
    pTree->m_tvi.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE;
    pTree->m_tvi.hItem = pNode->Handle();
    pTree->m_tvi.stateMask = 0xFFFF;
    pTree->m_tvi.pszText = m_pszTextBuffer;
    pTree->m_tvi.cchTextMax = ListMetrics::TEXT_BUFFER;
    // Ends the shared buffer at once, so an item that supplies no text does not show what an
    // earlier row left there.
    m_pszTextBuffer[0] = '\0';
    if (!GetItem(&pTree->m_tvi, TRUE, TRUE))
        return FALSE;
    if (pTree->m_tvi.state & 0x0F00)
        pTree->m_tvi.state |= 0x0F00 & (pNode->m_item.state & 0x0F00);
    pTree->m_nStateEx = GetItemStateEx(pNode->Handle());
    memset(&pContext->m_item, 0, sizeof(pContext->m_item));
    pContext->m_item.mask = LVIF_TEXT | LVIF_STATE;
    pContext->m_item.iItem = nRow;
    pContext->m_item.iSubItem = 0;
    pContext->m_item.pszText = pTree->m_tvi.pszText;
    // The selected, cut and drop-highlight bits have the same values in tree and list items, so
    // the tree state can stand in for the list state.
    pContext->m_item.state = pTree->m_tvi.state;
    pContext->m_nView = m_dwListStyle & ListStyle::VIEW_MASK;
    pContext->m_rgbCellBk = GetCellBkColor(pContext);
    GetCellColors(pContext);
    // Needs m_tvi to be filled already, since GetCellFont reads the bold bit from it.
    pContext->m_hFont = GetCellFont(pContext);
    pContext->m_rgbSecondary = GetCellSecondaryColor(pContext);
    return TRUE;
}

// Gives the x, relative to the row, where the first of state image, icon or label starts. With an
// indent of 19, depth 3 gives 38, and 57 when root lines are on together with buttons or lines.
// GetButtonRect and DrawLines repeat that style test, so the three have to change together.
int SECTreeEngine::RowDepthX0(_Node* pNode) const
{
    int d = pNode->GetDepth();
    int x0 = (d - 1) * m_nIndent;
    if ((m_dwTreeStyle & TreeStyle::LINES_AT_ROOT) &&
        (m_dwTreeStyle & (TreeStyle::HAS_BUTTONS | TreeStyle::HAS_LINES)))
        x0 += m_nIndent;
    return x0;
}

// A node without a row cannot be looked up in the list selection, so its own state bit decides
// between the two images. nImage is set even when the result is FALSE, and it is not checked
// against the size of the list; DrawCell does that itself.
BOOL SECTreeEngine::HasImageFor(_Node* pNode, int& nImage)
{
    CImageList* pList = GetImageList(LVSIL_NORMAL);
    int nRow = RowOfNode(pNode);
    BOOL bSelected = nRow >= 0 ? IsSelected(nRow) : (pNode->m_item.state & TVIS_SELECTED) != 0;
    nImage = bSelected ? pNode->m_item.iSelectedImage : pNode->m_item.iImage;
    return pList != NULL && pList->GetSafeHandle() != NULL && nImage != SEC_TREE_NO_IMAGE;
}

// On entry rect gives the left edge and the right limit; on return it holds the measured box with
// its top at 0. The label font must already be selected into pDC. In the wrapping branch the node
// also keeps the split text and its width, which DrawCell uses later, so measuring has to come
// before drawing.
void SECTreeEngine::CalcLabelRect(CDC* pDC, _Node* pNode, LPCSTR pszText, CRect& rect)
{
    HDC hDC = pDC->m_hDC;
    if (!(m_dwListStyle & ListStyle::NO_LABEL_WRAP))
    {
        const char* pMarker = strstr(pszText, SEC_TREE_HIGHLIGHT_MARKER);
        if (pMarker == NULL)
        {
            pNode->m_bHighlight = 0;
            CRect rc(rect.left, 0, rect.right, 0);
            ::DrawText(hDC, pszText, -1, &rc, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
            rect = rc;
        }
        else
        {
            pNode->m_bHighlight = 1;
            // The text is split at the first marker, and the marker itself goes into neither half.
            pNode->m_strBeforeMarker = CString(pszText, (int)(pMarker - pszText));
            pNode->m_strAfterMarker = pMarker + strlen(SEC_TREE_HIGHLIGHT_MARKER);
            SIZE sz = {0, 0};
            ::GetTextExtentPoint32A(hDC, pNode->m_strBeforeMarker, pNode->m_strBeforeMarker.GetLength(), &sz);
            pNode->m_cxBeforeMarker = sz.cx;
            // The second half wraps in the space to the right of the first. The resulting
            // rectangle therefore starts after the first half: with left 40 and a first half 20
            // wide, it starts at 60.
            CRect rc(rect.left + sz.cx, 0, rect.right, 0);
            ::DrawText(hDC, pNode->m_strAfterMarker, -1, &rc,
                       DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
            rect = rc;
        }
        if (rect.Height() == 0)
        {
            // Empty text measures no height, so one line of the current font is used to keep the
            // row from collapsing.
            TEXTMETRIC tm;
            ::GetTextMetrics(hDC, &tm);
            rect.bottom = rect.top + tm.tmHeight;
        }
        rect.bottom += 2;
        return;
    }
    int n = 0;
    // Without wrapping, the label is its first line, cut at 259 characters. DrawCell applies the
    // same cut, and the two must agree or the box will not fit the text.
    while (n < 259 && pszText[n] != '\0' && pszText[n] != '\n')
        ++n;
    CRect rc(rect.left, 0, rect.right, 0);
    SIZE sz;
    if (n > 0 && memchr(pszText, '\t', n) == NULL && ::GetTextExtentPoint32A(hDC, pszText, n, &sz))
        rc.SetRect(rect.left, 0, rect.left + sz.cx, sz.cy); // no tabs: both measures agree
    else
    {
        ::DrawText(hDC, pszText, n, &rc,
                   DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
        // The low word is the width with tabs expanded. The wider of the two measures is kept so
        // that tabbed text is not cut off.
        DWORD dwTabbed = ::GetTabbedTextExtentA(hDC, pszText, n, 0, NULL);
        rc.right = std::max((int)rc.right, (int)rect.left + (int)LOWORD(dwTabbed));
    }
    if (rc.Height() == 0)
    {
        TEXTMETRIC tm;
        ::GetTextMetrics(hDC, &tm);
        rc.bottom = rc.top + tm.tmHeight;
    }
    // Together these two steps keep the top at 0 and add two pixels below: 0 to 16 becomes -1 to
    // 17, then 0 to 18. The wrapping branch adds the same two pixels.
    rc.InflateRect(0, 1);
    rc.OffsetRect(0, 1);
    rect = rc;
}

// Lays out state image, icon and label from left to right in coordinates relative to the row and
// stores them in the row. DrawCell, DrawLines and GetButtonRect read these rectangles and add the
// row's origin, so they depend on this having run.
void SECTreeEngine::MeasureCell(SECListPaintContext* pContext, int& cy)
{
    SECTreePaintContext* pTree = static_cast<SECTreePaintContext*>(pContext);
    if (pContext->m_item.iSubItem != 0 || pTree->m_pNode == NULL)
    {
        SECListEngine::MeasureCell(pContext, cy);
        return;
    }
    _Node* pNode = pTree->m_pNode;
    SECListItem* pRow = pContext->m_pItem;
    int x = RowDepthX0(pNode);
    CRect rcState(0, 0, 0, 0), rcIcon(0, 0, 0, 0);
    CImageList* pStateList = GetImageList(LVSIL_STATE);
    // The state image index sits in bits 12 to 15, so a state of 0x2000 means image 2. Index 0
    // means no state image and takes no space.
    int nStateImage = (pTree->m_tvi.state >> 12) & 0xF;
    if (pStateList != NULL && pStateList->GetSafeHandle() != NULL && nStateImage != 0 &&
        nStateImage < pStateList->GetImageCount())
    {
        int cx = 0, cyImage = 0;
        ImageList_GetIconSize(pStateList->GetSafeHandle(), &cx, &cyImage);
        rcState.SetRect(x, 0, x + cx, cyImage);
        x = rcState.right;
    }
    int nImage;
    if (HasImageFor(pNode, nImage))
    {
        int cx = 0, cyImage = 0;
        ImageList_GetIconSize(GetImageList(LVSIL_NORMAL)->GetSafeHandle(), &cx, &cyImage);
        rcIcon.SetRect(x, 0, x + cx, cyImage);
        x = rcIcon.right;
    }
    // The gap of 6 leaves room for the margin of 3 that DrawCell puts around the label.
    int xLabel = x + 6;
    int xLimit;
    // With several columns the label has to stay inside the first one. With a single column it
    // wraps at the client width, or is practically unlimited when wrapping is off.
    if (GetColumnCount() >= 2)
        xLimit = GetColumnWidth(0) - 5;
    else if (IsLabelWrap())
    {
        CRect rc;
        GetClientRect(&rc);
        xLimit = rc.Width() - 5;
    }
    else
        xLimit = 10000;
    pContext->SelectFont(pContext->m_hFont);
    // A deeply indented label can start beyond the limit, so at least one pixel of width is kept
    // to give the text measure a valid rectangle.
    CRect rcLabel(xLabel, 0, std::max(xLabel + 1, xLimit), 0);
    CalcLabelRect(pContext->m_pDC, pNode, pContext->m_item.pszText != NULL ? pContext->m_item.pszText : "",
                  rcLabel);
    int cyRow = std::max({rcState.Height(), rcIcon.Height(), rcLabel.Height()});
    // Odd heights are rounded up, so 17 becomes 18, and a 16 pixel icon is then moved down by 1 to
    // be centred.
    if (cyRow & 1)
        ++cyRow;
    auto centre = [cyRow](CRect& rc) {
        // Parts that are absent have no height and stay at zero, which the drawing code tests with
        // IsRectEmpty.
        if (!rc.IsRectEmpty() || rc.Height() > 0)
            rc.OffsetRect(0, (cyRow - rc.Height()) / 2 - rc.top);
    };
    centre(rcState);
    centre(rcIcon);
    centre(rcLabel);
    // Without a row the height is still worked out, but nothing is stored.
    if (pRow != NULL)
    {
        pRow->m_rcStateIcon = rcState;
        pRow->m_rcIcon = rcIcon;
        pRow->m_rcLabel = rcLabel;
    }
    // The height is only ever raised, so a larger value passed in is kept.
    cy = std::max(cy, cyRow);
}

// Returns half the side of the box, with the box itself in rect. Callers find the centre as left
// or top plus that half. A row without a node or list item gives an empty rect and 0.
int SECTreeEngine::GetButtonRect(CRect& rect, int nRow, CPoint ptOrigin)
{
    rect.SetRectEmpty();
    _Node* pNode = NodeOfRow(nRow);
    SECListItem* pRow = GetRow(nRow);
    if (pNode == NULL || pRow == NULL)
        return 0;
    // Measures the row first, because the position below is taken from the icon rectangles and
    // height stored in it.
    MeasureItem(nRow, NULL);
    int d = pNode->GetDepth();
    int nImage;
    BOOL bImage = HasImageFor(pNode, nImage);
    int cxImage = 0, cyImage = 0;
    if (bImage)
        ImageList_GetIconSize(GetImageList(LVSIL_NORMAL)->GetSafeHandle(), &cxImage, &cyImage);
    // The box stands one level to the left of the item, under the middle of the parent's icon.
    // With an indent of 19, 16 pixel icons, depth 2 and no root lines, the centre is at 8. A
    // top-level item would get -11, left of the row, until root lines add one indent.
    int cx = m_nIndent * (d - 2) + (bImage ? cxImage / 2 : 8) + ptOrigin.x;
    if ((m_dwTreeStyle & TreeStyle::LINES_AT_ROOT) &&
        (m_dwTreeStyle & (TreeStyle::HAS_BUTTONS | TreeStyle::HAS_LINES)))
        cx += m_nIndent;
    int cy = ptOrigin.y + std::max(0, pRow->m_cy) / 2;
    int nSide = 8;
    BOOL bState = !pRow->m_rcStateIcon.IsRectEmpty();
    if (bImage)
    {
        // The box is about three fifths of the image height and at most 15: a 16 pixel icon gives
        // 9, a 32 pixel one gives 19, cut to 15.
        nSide = std::min(15, (int)(cyImage * 0.6060606060606061));
        cy = ptOrigin.y + pRow->m_rcIcon.CenterPoint().y;
    }
    else if (bState)
    {
        nSide = std::min(15, (int)(pRow->m_rcStateIcon.Height() * 0.6060606060606061));
        cy = ptOrigin.y + pRow->m_rcStateIcon.CenterPoint().y;
    }
    // Even positions relative to the scroll offset, odd sides: the lines meet the centre.
    int xOff = m_nHorzOffset;
    if ((cx + xOff) & 1)
        --cx;
    if (cy & 1)
        --cy;
    if ((nSide & 1) == 0)
        ++nSide;
    int nHalf = nSide / 2;
    // A centre of 8 and a side of 9 give a half of 4 and a box from 4 to 13, the right edge
    // excluded, with pixel 8 in the middle.
    rect.SetRect(cx - nHalf, cy - nHalf, cx - nHalf + nSide, cy - nHalf + nSide);
    return nHalf;
}

// On screen the line is dotted pixel by pixel, and the gaps are painted in the window background.
// x2 is excluded in both branches, as LineTo leaves out its end point.
void SECTreeEngine::DrawHorzLine(CDC* pDC, BOOL bPrinting, int x1, int x2, int y)
{
    if (bPrinting)
    {
        pDC->MoveTo(x1, y);
        pDC->LineTo(x2, y);
        return;
    }
    COLORREF rgbDot = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF rgbGap = GetWindowBkColor();
    int xOff = m_nHorzOffset;
    // Adding the scroll offset ties the dots to the content, so they do not swap places when the
    // view scrolls sideways by an odd number of pixels.
    for (int x = x1; x < x2; ++x)
        pDC->SetPixel(x, y, ((x + xOff) & 1) == 0 ? rgbDot : rgbGap);
}

void SECTreeEngine::DrawVertLine(CDC* pDC, BOOL bPrinting, int x, int y1, int y2)
{
    if (bPrinting)
    {
        pDC->MoveTo(x, y1);
        pDC->LineTo(x, y2);
        return;
    }
    COLORREF rgbDot = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF rgbGap = GetWindowBkColor();
    // Dots fall on even y, the same parity GetButtonRect gives the box centre, so the horizontal
    // and vertical lines meet on a dot.
    for (int y = y1; y < y2; ++y)
        pDC->SetPixel(x, y, (y & 1) == 0 ? rgbDot : rgbGap);
}

// Each row draws its own piece of the tree lines: its branch, the start of the line to its
// children, and the ancestors' lines that pass through. The pieces join up because every column is
// reckoned from the button centre in steps of m_nIndent.
void SECTreeEngine::DrawLines(SECTreePaintContext* pContext)
{
    _Node* pNode = pContext->m_pNode;
    SECListItem* pRow = pContext->m_pItem;
    CDC* pDC = pContext->m_pDC;
    BOOL bPrinting = pContext->m_bPrinting;
    const CRect& rc = pContext->m_rect;
    int nRow = pContext->m_item.iItem;
    BOOL bRootLines = (m_dwTreeStyle & TreeStyle::LINES_AT_ROOT) &&
                      (m_dwTreeStyle & (TreeStyle::HAS_BUTTONS | TreeStyle::HAS_LINES));
    int d = pNode->GetDepth();
    CRect rcButton;
    // Scrolled sideways the box may start left of the window: halving its negative edges would
    // round towards zero and move the lines a pixel against the box.
    const int nHalf = GetButtonRect(rcButton, nRow, rc.TopLeft());
    int xColumn = rcButton.left + nHalf;
    int yCentre = rcButton.top + nHalf;
    if (yCentre & 1)
        --yCentre;
    // Siblings with the 0x200 bit in their inherited state do not count, so a line ends at the
    // last sibling without it.
    auto nextShownSibling = [this](_Node* p) {
        for (_Node* q = p->Next(); q != NULL; q = q->Next())
            if (!(InheritedStateEx(q) & 0x200))
                return TRUE;
        return FALSE;
    };
    // A top-level item without root lines has no column of its own, and its branch would fall left
    // of the row.
    BOOL bOwnColumn = d > 1 || bRootLines;
    if (bOwnColumn)
    {
        // The branch runs up to the first part present: state image, icon or label.
        int xEnd = rc.left + (!pRow->m_rcStateIcon.IsRectEmpty() ? pRow->m_rcStateIcon.left
                              : !pRow->m_rcIcon.IsRectEmpty()    ? pRow->m_rcIcon.left
                                                                 : pRow->m_rcLabel.left);
        DrawHorzLine(pDC, bPrinting, xColumn, xEnd, yCentre);
        // The first row has nothing above it to connect to.
        if (nRow != 0)
            DrawVertLine(pDC, bPrinting, xColumn, rc.top, yCentre);
        if (nextShownSibling(pNode))
            DrawVertLine(pDC, bPrinting, xColumn, yCentre, rc.bottom);
    }
    if (pNode->IsExpanded())
    {
        // An expanded node whose children all carry the 0x200 bit gets no line downwards, as there
        // would be nothing for it to reach.
        BOOL bShownChild = FALSE;
        for (_Node* c = pNode->FirstChild(); c != NULL && !bShownChild; c = c->Next())
            bShownChild = !(InheritedStateEx(c) & 0x200);
        if (bShownChild)
        {
            int yFrom = !pRow->m_rcIcon.IsRectEmpty() ? rc.top + pRow->m_rcIcon.CenterPoint().y : yCentre;
            DrawVertLine(pDC, bPrinting, xColumn + m_nIndent, yFrom, rc.bottom);
        }
    }
    int x = xColumn;
    // Walks up the ancestors, one indent to the left for each. A line passes through this row
    // where an ancestor has a later sibling still to come below.
    for (_Node* p = pNode->Parent(); p != NULL && p != m_pRoot; p = p->Parent())
    {
        x -= m_nIndent;
        // A top-level ancestor has no column without root lines, so the walk ends here.
        if (p->GetDepth() == 1 && !bRootLines)
            break;
        if (nextShownSibling(p))
            DrawVertLine(pDC, bPrinting, x, rc.top, rc.bottom);
    }
}

void SECTreeEngine::DrawButton(SECTreePaintContext* pContext)
{
    _Node* pNode = pContext->m_pNode;
    // A children count by callback asks the owner, as expanding the node would.
    if (!HasChildrenFor(pNode))
        return;
    static HPEN s_hTextPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    static HPEN s_hShadowPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CDC* pDC = pContext->m_pDC;
    CRect rc;
    int nHalf = GetButtonRect(rc, pContext->m_item.iItem, pContext->m_rect.TopLeft());
    if (rc.IsRectEmpty())
        return;
    // An engine whose window does not exist yet counts as enabled.
    BOOL bEnabled = m_pWnd->m_hWnd == NULL || m_pWnd->IsWindowEnabled();
    pDC->FillSolidRect(&rc, bEnabled ? RGB(255, 255, 255) : GetWindowBkColor());
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, s_hShadowPen);
    // The hollow brush keeps Rectangle from painting over the fill just made.
    HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(pDC->m_hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::SelectObject(pDC->m_hDC, s_hTextPen);
    CPoint c = rc.CenterPoint();
    // The centre comes from the returned half, as in DrawLines, so the sign sits exactly where the
    // lines cross.
    c = CPoint(rc.left + nHalf, rc.top + nHalf);
    // A side of 15 has a half of 7 and an arm of 5, so the stroke covers 11 pixels. The extra 1 in
    // the end points is there because LineTo does not draw its last pixel.
    int nArm = (2 * nHalf + 1) / 3;
    ::MoveToEx(pDC->m_hDC, c.x - nArm, c.y, NULL);
    ::LineTo(pDC->m_hDC, c.x + nArm + 1, c.y);
    // The vertical stroke turns the minus of an expanded node into the plus of a collapsed one.
    if (!pNode->IsExpanded())
    {
        ::MoveToEx(pDC->m_hDC, c.x, c.y - nArm, NULL);
        ::LineTo(pDC->m_hDC, c.x, c.y + nArm + 1);
    }
    ::SelectObject(pDC->m_hDC, hOldBrush);
    ::SelectObject(pDC->m_hDC, hOldPen);
}

// Uses the node and colours from PrepareCell and the rectangles from MeasureCell, so both must
// have run for this row. Painting goes from back to front: background, images, lines, button,
// label.
void SECTreeEngine::DrawCell(SECListPaintContext* pContext)
{
    SECTreePaintContext* pTree = static_cast<SECTreePaintContext*>(pContext);
    if (pContext->m_item.iSubItem != 0 || pTree->m_pNode == NULL)
    {
        SECListEngine::DrawCell(pContext);
        return;
    }
    CDC* pDC = pContext->m_pDC;
    _Node* pNode = pTree->m_pNode;
    SECListItem* pRow = pContext->m_pItem;
    const CRect rc = pContext->m_rect;
    int nRow = pContext->m_item.iItem;
    // While the edit control is open on this cell, the label text and focus rectangle are left out
    // so they do not show around it.
    BOOL bEditing = nRow == m_nEditRow && m_nEditSubItem == 0 && m_pEdit->GetSafeHwnd() != NULL;
    pDC->FillSolidRect(&rc, GetBkColor());
    // State image.
    CImageList* pStateList = GetImageList(LVSIL_STATE);
    int nState = (pTree->m_tvi.state >> 12) & 0xF;
    if (pStateList != NULL && pStateList->GetSafeHandle() != NULL && nState < pStateList->GetImageCount() &&
        nState > 0 && !pRow->m_rcStateIcon.IsRectEmpty())
    {
        ImageList_SetBkColor(pStateList->GetSafeHandle(), GetBkColor());
        ImageList_Draw(pStateList->GetSafeHandle(), nState, pDC->m_hDC, rc.left + pRow->m_rcStateIcon.left,
                       rc.top + pRow->m_rcStateIcon.top, ILD_NORMAL);
    }
    // Image.
    int nImage;
    if (HasImageFor(pNode, nImage) && !pRow->m_rcIcon.IsRectEmpty())
    {
        CImageList* pList = GetImageList(LVSIL_NORMAL);
        // An index outside the list falls back to the first image, so the space reserved for the
        // icon is not left blank.
        if (nImage < 0 || nImage >= pList->GetImageCount())
            nImage = 0;
        // The overlay index has the same bit position in the item state as in the draw style, so
        // the bits pass across unshifted.
        UINT nStyle = ILD_NORMAL | (pTree->m_tvi.state & 0x0F00);
        BOOL bSelected = IsSelected(nRow) && HasFocusNow();
        // The drop target is blended whatever the styles or focus; a selected item needs both the
        // blend style and the focus.
        if (((m_dwListStyleEx & ListStyle::EX_SELECTION_BLEND) && bSelected) || nRow == m_nDropHilite)
            nStyle |= ILD_BLEND50;
        ImageList_Draw(pList->GetSafeHandle(), nImage, pDC->m_hDC, rc.left + pRow->m_rcIcon.left,
                       rc.top + pRow->m_rcIcon.top, nStyle);
    }
    if (m_dwTreeStyle & TreeStyle::HAS_LINES)
        DrawLines(pTree);
    // Comes after the lines, because the button's fill has to cover the place where they cross.
    if (m_dwTreeStyle & TreeStyle::HAS_BUTTONS)
        DrawButton(pTree);
    // Label box.
    CRect rcLabel = pRow->m_rcLabel;
    rcLabel.OffsetRect(rc.left, rc.top);
    CRect rcBox(rcLabel.left - 3, rc.top, rcLabel.right + 3, rc.bottom);
    if (GetColumnCount() > 1)
        rcBox.right = std::min((int)rcBox.right, GetColumnRight(0) - 2);
    BOOL bFullRow = (m_dwListStyleEx & ListStyle::EX_FULL_ROW_SELECT) != 0 && GetColumnCount() >= 1;
    if (bFullRow)
        rcBox.right = rc.right;
    // During editing with full row selection, the bar is still filled across the row, but without
    // text.
    if (!bEditing || bFullRow)
    {
        COLORREF rgbOldText = pDC->SetTextColor(pContext->m_rgbText);
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF rgbOldBk = pDC->SetBkColor(pContext->m_rgbBk);
        pDC->FillSolidRect(&rcBox, pContext->m_rgbBk);
        if (!bEditing)
        {
            pContext->SelectFont(pContext->m_hFont);
            LPCSTR pszText = pContext->m_item.pszText != NULL ? pContext->m_item.pszText : "";
            CRect rcText = rcLabel;
            // Puts the text one pixel down, splitting the two extra pixels added by CalcLabelRect
            // between top and bottom.
            rcText.OffsetRect(0, 1);
            if (!IsLabelWrap())
            {
                int n = 0;
                while (n < 259 && pszText[n] != '\0' && pszText[n] != '\n')
                    ++n;
                pDC->DrawText(pszText, n, &rcText, 0x8864);
            }
            else if (pNode->m_bHighlight)
            {
                // The label rectangle starts after the marker, so the first half goes into the
                // space before it: a label at 60 with a first half 20 wide puts that half at 40 to
                // 60.
                CRect rcFirst(rcText.left - pNode->m_cxBeforeMarker, rcText.top, rcText.left, rcText.bottom);
                pDC->DrawText(pNode->m_strBeforeMarker, pNode->m_strBeforeMarker.GetLength(), &rcFirst,
                              0x860);
                pDC->DrawText(pNode->m_strAfterMarker, pNode->m_strAfterMarker.GetLength(), &rcText, 0x850);
            }
            else
                pDC->DrawText(pszText, (int)strlen(pszText), &rcText, 0x854);
        }
        // The context is shared with the cells painted next, so its text settings are put back.
        pDC->SetTextColor(rgbOldText);
        pDC->SetBkMode(nOldMode);
        pDC->SetBkColor(rgbOldBk);
    }
    // With full row selection over several columns, no focus rectangle is drawn here, since this
    // cell is just one part of the row.
    if (nRow == m_nFocusIndex && HasFocusNow() && !bEditing && !(bFullRow && GetColumnCount() > 1))
        pDC->DrawFocusRect(&rcBox);
}

// ---- drag image

HBITMAP SECTreeEngine::CreateTextBitmap(CDC* pDC, LPCSTR pszText, CSize& size)
{
    CRect rc(0, 0, 0, 0);
    ::DrawText(pDC->m_hDC, pszText, -1, &rc, 0xC40);
    // Empty text would give a size of zero, so each side is at least 1 to keep the bitmap and the
    // image list made from it valid.
    size = CSize(std::max(1, rc.Width()), std::max(1, rc.Height()));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->m_hDC, size.cx, size.cy);
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBitmap);
    CRect rcFill(0, 0, size.cx, size.cy);
    pDC->FillSolidRect(&rcFill, GetBkColor());
    pDC->SetTextColor(GetTextColor());
    pDC->SetBkMode(TRANSPARENT);
    ::DrawText(pDC->m_hDC, pszText, -1, &rcFill, 0x840);
    ::SelectObject(pDC->m_hDC, hOld);
    return hBitmap;
}

CImageList* SECTreeEngine::CreateTextDragImage(CDC* pDC, LPCSTR pszText)
{
    CSize size;
    HBITMAP hBitmap = CreateTextBitmap(pDC, pszText, size);
    CImageList* pList = new CImageList;
    pList->Create(size.cx, size.cy, ILC_MASK | ILC_COLOR24, 1, 0);
    // The image list takes its own copy, so the bitmap can be deleted straight after.
    ImageList_AddMasked(pList->GetSafeHandle(), hBitmap, 0xFFFFFFFF);
    ::DeleteObject(hBitmap);
    return pList;
}

CImageList* SECTreeEngine::CreateIconDragImage(CImageList* pSource, int nImage)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pSource->GetSafeHandle(), &cx, &cy);
    CImageList* pList = new CImageList;
    pList->Create(cx, cy, ILC_MASK | ILC_COLOR24, 1, 0);
    // ImageList_GetIcon makes a new icon that belongs to this function. Adding it to the list
    // copies it, so it is destroyed afterwards.
    HICON hIcon = ImageList_GetIcon(pSource->GetSafeHandle(), nImage, ILD_NORMAL);
    ImageList_AddIcon(pList->GetSafeHandle(), hIcon);
    ::DestroyIcon(hIcon);
    return pList;
}

CImageList* SECTreeEngine::MergeDragImages(CImageList* pIcon, CImageList* pText)
{
    int cxIcon = 0, cyIcon = 0;
    ImageList_GetIconSize(pIcon->GetSafeHandle(), &cxIcon, &cyIcon);
    // Sets the text 6 pixels after the icon, the same gap as in the row, so a 16 pixel icon puts
    // the text at 22. The merge makes a new list, and both sources remain the caller's.
    HIMAGELIST h = ImageList_Merge(pIcon->GetSafeHandle(), 0, pText->GetSafeHandle(), 0, cxIcon + 6, 0);
    if (h == NULL)
        return NULL;
    CImageList* pList = new CImageList;
    // The new object now owns the handle and destroys it when it is deleted.
    pList->Attach(h);
    return pList;
}

// The caller owns the returned list and must delete it. NULL comes back for the root, an unknown
// item, an engine without a window or normal image list, or when the item cannot be read or the
// merge fails.
CImageList* SECTreeEngine::CreateDragImage(HTREEITEM hItem)
{
    CImageList* pNormal = GetImageList(LVSIL_NORMAL);
    _Node* pNode = NodeFromHandle(hItem);
    if (pNormal == NULL || pNormal->GetSafeHandle() == NULL || pNode == NULL || pNode == m_pRoot ||
        m_pWnd->m_hWnd == NULL)
        return NULL;
    TVITEMA tv;
    memset(&tv, 0, sizeof(tv));
    tv.hItem = hItem;
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
    tv.pszText = m_pszTextBuffer;
    tv.cchTextMax = ListMetrics::TEXT_BUFFER;
    if (!GetItem(&tv, TRUE, TRUE))
        return NULL;
    // Copied at once, because m_pszTextBuffer is shared and another item query may overwrite it.
    CString strText = tv.pszText;
    CClientDC dcWindow(m_pWnd);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(dcWindow.m_hDC));
    HFONT hFont = (tv.state & TVIS_BOLD) ? BoldFont(GetLabelFont()) : GetLabelFont();
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, (pNode->m_item.state & TVIS_BOLD) ? BoldFont(GetLabelFont()) : hFont);
    // The font must be selected by now, since the bitmap is sized from the measured text.
    CImageList* pText = CreateTextDragImage(&dc, strText);
    CImageList* pIcon = NULL;
    // Unlike DrawCell, an index outside the list does not fall back to image 0; the drag image is
    // then the text alone.
    if (tv.iImage >= 0 && tv.iImage < pNormal->GetImageCount())
        pIcon = CreateIconDragImage(pNormal, tv.iImage);
    ::SelectObject(dc.m_hDC, hOldFont);
    ::DeleteDC(dc.Detach());
    if (pIcon == NULL)
        return pText;
    CImageList* pMerged = MergeDragImages(pIcon, pText);
    delete pIcon;
    delete pText;
    return pMerged;
}
