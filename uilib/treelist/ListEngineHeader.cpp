// SECListEngine: the header band, its items, images and the header drag image.
#include "ListEngine.h"

// Draws one header item, frame first, then image and heading on top. DrawHeader uses it while
// painting the band, DrawHeaderItem to redraw a single item directly in the window. The DC gets
// its font back, but its background mode and text colour stay changed.
void SECListEngine::DrawHeaderColumn(CDC* pDC, int nCol, const CRect& rcItem, BOOL bPressed)
{
    CRect rc = rcItem;
    if (bPressed)
    {
        pDC->FillSolidRect(&rc, s_rgbBtnFace);
        pDC->DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    }
    else
        pDC->DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    SECListColumn* pCol = GetColumnAt(nCol);
    if (pCol == NULL)
        return;
    CRect rcText(rcItem.left + 6, rcItem.top, rcItem.right - 6, rcItem.bottom);
    if (bPressed)
        rcText.OffsetRect(1, 1);
    UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    int nFormat = pCol->m_fmt & LVCFMT_JUSTIFYMASK;
    if (nFormat == LVCFMT_RIGHT)
        nFlags |= DT_RIGHT;
    else if (nFormat == LVCFMT_CENTER)
        nFlags |= DT_CENTER;
    // A header pass selects the font once for all items.
    HFONT hFont = GetHeaderFont();
    // NULL here means the font was already selected, so the end of the method has nothing to
    // restore.
    HGDIOBJ hOld =
        ::GetCurrentObject(pDC->m_hDC, OBJ_FONT) == hFont ? NULL : ::SelectObject(pDC->m_hDC, hFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    // DrawHeaderImage may narrow rcText and change the alignment, so it has to run before the
    // heading is drawn.
    UINT nImageFlags = nFlags;
    DrawHeaderImage(pDC, nCol, rcText, nImageFlags);
    pDC->DrawText(pCol->m_strHeading, pCol->m_strHeading.GetLength(), &rcText, nImageFlags);
    if (hOld != NULL)
        ::SelectObject(pDC->m_hDC, hOld);
}

// Takes the heading's area and DrawText flags and hands back what is left for the text beside the
// image. When no image is drawn both stay untouched and the heading uses the full area.
void SECListEngine::DrawHeaderImage(CDC* pDC, int nCol, CRect& rect, UINT& nFlags)
{
    CImageList* pList = GetImageList(3);
    SECListColumn* pCol = GetColumnAt(nCol);
    if (pList == NULL || pList->GetSafeHandle() == NULL || pCol == NULL || pCol->m_iImage < 0 ||
        pCol->m_cx <= 22)
        return;
    int cxText = 0;
    {
        CSize sz = pDC->GetTextExtent(pCol->m_strHeading);
        cxText = sz.cx;
    }
    int xArea = rect.left;
    int x = rect.left;
    int y = rect.top + (rect.Height() - 16) / 2;
    int nFormat = pCol->m_fmt & LVCFMT_JUSTIFYMASK;
    // With this bit the image follows the text. For an area of 6 to 94 and a 40 pixel heading, x
    // is 56 and the text gets 6 to 46; a 100 pixel heading stops the image at 78 and is cut with
    // an ellipsis at 68.
    if (pCol->m_fmt & 0x1000)
    {
        x = std::min((int)rect.left + cxText + 10, (int)rect.right - 16);
        rect.right = x - 10;
        nFlags = (nFlags & ~DT_CENTER) | DT_RIGHT;
    }
    else if (nFormat == LVCFMT_RIGHT)
        x = rect.right - 26 - cxText;
    else if (nFormat == LVCFMT_CENTER)
    {
        // Image, 10 pixel gap and text are centred as one block: in the area 6 to 94 with a 40
        // pixel heading the image starts at 17 and the text at 43. The text is then left-aligned,
        // since centring it again would widen the gap.
        x = rect.left + (rect.Width() - (cxText + 26)) / 2;
        rect.left = x + 26;
        nFlags &= ~DT_CENTER;
    }
    else
        rect.left += 26;
    // A long heading can push the start out of the area: centred, 100 pixels of text in 6 to 94
    // gives -13, which becomes 6.
    x = std::max(x, xArea);
    ImageList_DrawEx(pList->GetSafeHandle(), pCol->m_iImage, pDC->m_hDC, x, y, 16, 16, CLR_NONE, CLR_NONE,
                     ILD_NORMAL);
}

void SECListEngine::DrawHeader(SECListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_bVScrollShown)
        rcClient.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rcBand(rcClient.left, rcClient.top, rcClient.right, rcClient.top + m_cyHeader);
    CRect rcClip, rcTest;
    pDC->GetClipBox(&rcClip);
    if (!rcTest.IntersectRect(&rcBand, &rcClip))
        return;
    // The back buffer's clip is all of it: a header outside the window's update region (rows
    // changing selection) would never reach the screen.
    if (m_pPaintTarget != NULL && !m_pPaintTarget->RectVisible(&rcBand))
        return;
    pDC->FillSolidRect(&rcBand, s_rgbBtnFace);
    pContext->SelectFont(GetHeaderFont());
    int x = rcClient.left - m_nHorzOffset;
    for (int i = 0; i < GetColumnCount(); ++i)
    {
        int cx = m_arrColumns[i]->m_cx;
        // A column without width draws nothing and takes no space. The pressed look is dropped
        // once the header item is being dragged.
        if (cx > 0)
            DrawHeaderColumn(pDC, i, CRect(x, rcBand.top, x + cx, rcBand.bottom),
                             i == m_nPressedColumn && !m_bHeaderDrag);
        x += std::max(0, cx);
    }
    // A blank button fills the band after the last column. It runs at least 2 pixels past the
    // visible edge, which keeps its right border out of sight.
    if (x < rcClient.right + 2)
    {
        CRect rcRest(x, rcBand.top, std::max((int)rcClient.right + 2, x + 2), rcBand.bottom);
        pDC->DrawFrameControl(&rcRest, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

void SECListEngine::DrawHeaderItem(int nCol, BOOL bPressed)
{
    if (m_pWnd->m_hWnd == NULL || GetColumnAt(nCol) == NULL || !HasColumnHeader())
        return;
    CClientDC dc(m_pWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_bVScrollShown)
        rcClient.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    // This DC covers the whole client area, so the clip keeps a partly scrolled-out item off the
    // vertical scroll bar.
    dc.IntersectClipRect(&rcClient);
    CRect rc(GetColumnLeft(nCol), rcClient.top, GetColumnRight(nCol), rcClient.top + m_cyHeader);
    DrawHeaderColumn(&dc, nCol, rc, bPressed);
}

// Renders the heading into an off-screen bitmap and returns it as a one-image list that the caller
// must delete, or NULL without a column or window.
CImageList* SECListEngine::CreateHeaderDragImage(int nCol)
{
    SECListColumn* pCol = GetColumnAt(nCol);
    if (pCol == NULL || m_pWnd->m_hWnd == NULL)
        return NULL;
    CClientDC dcScreen(m_pWnd);
    CRect rc(0, 0, pCol->m_cx, m_cyHeader + 1);
    HDC hMem = ::CreateCompatibleDC(dcScreen.m_hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(dcScreen.m_hDC, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    CDC dc;
    dc.Attach(hMem);
    dc.FillSolidRect(&rc, RGB(0x6E, 0x6E, 0x6E));
    CRect rcText(6, 0, rc.right - 6, m_cyHeader);
    UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    int nFormat = pCol->m_fmt & LVCFMT_JUSTIFYMASK;
    if (nFormat == LVCFMT_RIGHT)
        nFlags |= DT_RIGHT;
    else if (nFormat == LVCFMT_CENTER)
        nFlags |= DT_CENTER;
    HGDIOBJ hOldFont = ::SelectObject(hMem, GetHeaderFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    DrawHeaderImage(&dc, nCol, rcText, nFlags);
    dc.DrawText(pCol->m_strHeading, pCol->m_strHeading.GetLength(), &rcText, nFlags);
    ::SelectObject(hMem, hOldFont);
    ::SelectObject(hMem, hOld);
    // Detaching first leaves a single owner for the memory DC; otherwise the CDC destructor would
    // delete it a second time.
    dc.Detach();
    ::DeleteDC(hMem);
    CImageList* pList = new CImageList;
    pList->Create(rc.Width(), rc.Height(), ILC_MASK | ILC_COLOR24, 1, 0);
    // The bitmap must already be out of the DC here. The list keeps its own copy, with
    // s_rgbBtnFace pixels transparent, so the bitmap can be deleted afterwards.
    ImageList_AddMasked(pList->GetSafeHandle(), hBitmap, s_rgbBtnFace);
    ::DeleteObject(hBitmap);
    return pList;
}
