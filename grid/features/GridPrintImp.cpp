// Printing of a grid: pagination, pages and their header and footer.
#include "grid/features/GridPrintImp.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/DrawingContext.h"
#include "grid/core/GridCore.h"
#include "grid/core/StylesMap.h"
#include "Document.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "WinApp.h"
#include <algorithm>
#include <string.h>
#include <time.h>

// Divides a grid into printer pages and draws them. OnGridBeginPrinting measures with the
// printer's device context and fills the grid's lists of page starts. OnGridPrint turns a page
// number into a page row and a page column and draws header, footer, frame and cells, and
// OnGridEndPrinting drops the print pools and repaints the window. Each list ends with the index
// behind the last printed row or column, so n pages take n + 1 entries. Header and footer are
// small blocks of cells whose codes are replaced by field texts on each page.
void CGXGridCore::InstallPrintImp()
{
    if (m_pPrintImp == NULL)
    {
        m_pPrintImp = new CGXGridPrintImp;
        AddOwnedImp(m_pPrintImp);
    }
}

namespace
{
// A header or footer block is read as ten lines in three columns; the columns are printed
// left-aligned, centred and right-aligned.
const ROWCOL nBlockRows = 10, nBlockCols = 3;
// Header and footer texts keep this far from the sides of the printed area.
const int nBlockInset = 8;

// Rows or columns: both directions are paginated the same way.
struct PrintAxis
{
    BOOL bRows;

    ROWCOL Count(CGXGridCore* pGrid) const
    {
        return bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    }
    ROWCOL Frozen(CGXGridCore* pGrid) const
    {
        return bRows ? pGrid->GetFrozenRows() : pGrid->GetFrozenCols();
    }
    // A reference to the grid's own print position: writing to it moves the row from which the
    // grid measures and draws while printing.
    ROWCOL& PrintFirst(CGXGridCore* pGrid) const
    {
        return bRows ? pGrid->m_nPrintTopRow : pGrid->m_nPrintLeftCol;
    }
    // Ascending page starts with a closing entry: 1, 41, 81 describes two pages, rows 1 to 40 and
    // 41 to 80.
    CDWordArray& Starts(CGXGridCore* pGrid) const
    {
        return bRows ? pGrid->m_awPageFirstRow : pGrid->m_awPageFirstCol;
    }
    const CDWordArray& Breaks(const CGXProperties* pProps) const
    {
        return bRows ? pProps->m_awRowBreaks : pProps->m_awColBreaks;
    }
    int Extent(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast) const
    {
        return bRows ? pGrid->SumRowHeights(nFirst, nLast) : pGrid->SumColWidths(nFirst, nLast);
    }
    // The first row (column) that does not fit on a page starting at nFirst; the count + 1 when
    // all the rest fit.
    ROWCOL FirstNotFitting(CGXGridCore* pGrid, ROWCOL nFirst, const CRect& rect) const
    {
        // Measuring starts at the grid's print position, so this call changes it. Whoever draws
        // afterwards has to set the position again.
        PrintFirst(pGrid) = nFirst;
        BOOL bPartial = FALSE;
        ROWCOL nLast =
            bRows ? pGrid->CalcLastRowInRect(rect, &bPartial) : pGrid->CalcLastColInRect(rect, &bPartial);
        // If row 41 is cut by the page's end, 41 is the answer. If row 40 is the last one and fits
        // whole, the answer is 41 too.
        return bPartial ? nLast : nLast + 1;
    }
    // The width (height) of a page: header and frozen rows (columns) and the page's own.
    int PageExtent(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nLast) const
    {
        return Extent(pGrid, 0, Frozen(pGrid)) + Extent(pGrid, nFirst, nLast);
    }
};

// The smallest forced break after n, 0 when there is none.
ROWCOL NextBreak(const CDWordArray& awBreaks, ROWCOL n)
{
    ROWCOL nNext = 0;
    // The breaks need not be sorted: from 30, 10, 50 and n = 10 the scan finds 30. A break equal
    // to n does not count, so repeated calls move forward.
    for (INT_PTR i = 0; i < awBreaks.GetSize(); i++)
        if (awBreaks[i] > n && (nNext == 0 || awBreaks[i] < nNext))
            nNext = awBreaks[i];
    return nNext;
}

// Appends the page starts that follow nStart up to nLast, then nLast + 1.
void AddPageStarts(CGXGridCore* pGrid, const PrintAxis& axis, ROWCOL nStart, ROWCOL nLast,
                   const CDWordArray& awBreaks, const CRect& rect)
{
    CDWordArray& awStarts = axis.Starts(pGrid);
    // Measuring once is enough in this case. With start 1, last row 50 and breaks at 20 and 60, 20
    // is added here and 51 at the end.
    if (awBreaks.GetSize() > 0 && axis.FirstNotFitting(pGrid, nStart, rect) > nLast)
    {
        // Everything fits: only the forced breaks divide.
        for (ROWCOL n = NextBreak(awBreaks, nStart); n != 0 && n <= nLast; n = NextBreak(awBreaks, n))
            awStarts.Add(n);
    }
    else
    {
        for (;;)
        {
            // At least one row goes on a page, even one taller than the paper. Without that the
            // loop would not advance.
            ROWCOL nNext = std::max(axis.FirstNotFitting(pGrid, nStart, rect), nStart + 1);
            ROWCOL nBreak = NextBreak(awBreaks, nStart);
            // A forced break before the page is full wins: if 41 is the first row that does not
            // fit and a break stands at 25, the next page starts at 25 and is measured from there.
            if (nBreak != 0 && nBreak <= nNext)
                nNext = nBreak;
            nStart = nNext;
            if (nStart > nLast)
                break;
            awStarts.Add(nStart);
        }
    }
    // The closing entry, which gives the last page its end.
    awStarts.Add(nLast + 1);
}

// The page (row or column) holding n; 0 when none does.
ROWCOL PageOf(const CDWordArray& awStarts, ROWCOL n)
{
    // With starts 1, 41, 81, the rows 41 and 80 are both on page 1, counted from 0. The closing
    // entry starts no page.
    for (INT_PTR i = 0; i + 1 < awStarts.GetSize(); i++)
        if (awStarts[i] <= n && n < awStarts[i + 1])
            return (ROWCOL)i;
    return 0;
}

// The printer's page in logical units without the margins.
CRect PrintableRect(CGXGridCore* pGrid, CDC* pDC)
{
    CRect rect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    // The conversion uses the mapping mode set in the device context at this moment, so that has
    // to be prepared before.
    pDC->DPtoLP(&rect);
    pGrid->SubtractPrintMargins(pDC, rect);
    return rect;
}

// Printing mode with the standard font and the printer's character metrics; answers the font
// to put back.
CFont* EnterPrinting(CGXGridCore* pGrid, CDC* pDC)
{
    pGrid->SetPrinting(TRUE);
    // The font must be in the device context before the character metrics are taken from it. They
    // go into the print members, so the window's own metrics stay as they are.
    CFont* pOldFont = pGrid->SelectCellFont(pDC, pGrid->GetDefaultBaseStyle(), NULL);
    pGrid->CalcCharMetrics(pDC, pGrid->m_nPrintCharWidth, pGrid->m_nPrintCharHeight);
    return pOldFont;
}

// The counterpart of EnterPrinting. A path that returns after entering has to come through here,
// or the grid stays in printing mode with its font still selected.
void LeavePrinting(CGXGridCore* pGrid, CDC* pDC, CFont* pOldFont)
{
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pGrid->SetPrinting(FALSE);
}

// Floating cells are evaluated for the printer in pools of their own.
void CreatePrintPools(CGXGridCore* pGrid, CGXGridParam* pParam)
{
    CGXAppData* pAppData = GXGetAppData();
    if (pParam->m_pPrintFloatCellsPool == NULL && pAppData->m_pSpanCellPoolImp != NULL)
        pParam->m_pPrintFloatCellsPool = pAppData->m_pSpanCellPoolImp->CreatePool();
    if (pParam->m_pPrintDelayedFloatCellsPool == NULL && pAppData->m_pDelayedRangePoolImp != NULL)
        pParam->m_pPrintDelayedFloatCellsPool = pAppData->m_pDelayedRangePoolImp->CreatePool();
    // The table starts at row and column 1, so header cells are left out. What was evaluated
    // before is discarded first.
    if (pGrid->GetFloatingMode() != 0)
    {
        CGXCellRange table(1, 1, pGrid->GetRowCount(), pGrid->GetColCount());
        pGrid->InvalidateFloatedCells(table);
        pGrid->RecalcFloatedCells(table);
    }
}

// The pointers are reset because CreatePrintPools makes a pool only where it finds NULL.
void DeletePrintPools(CGXGridParam* pParam)
{
    delete pParam->m_pPrintFloatCellsPool;
    pParam->m_pPrintFloatCellsPool = NULL;
    delete pParam->m_pPrintDelayedFloatCellsPool;
    pParam->m_pPrintDelayedFloatCellsPool = NULL;
}

// A frame two units thick around the printed cells, in the grid's line colour.
void DrawPrintFrame(CGXGridCore* pGrid, CDC* pDC, const CRect& rect, BOOL bLinesRightBottom)
{
    int cx = rect.Width(), cy = rect.Height();
    if (bLinesRightBottom)
    {
        // When the grid's lines at the right and bottom belong to the area, the frame moves in by
        // one to cover them.
        cx--;
        cy--;
    }
    // For cells from 100 to 500 the bars start at 99 and the right one at 500. The length of 403
    // reaches from 99 to 501, so the corners are filled.
    pGrid->DrawGridLine(pDC, rect.left - 1, rect.top - 1, cx + 3, 2, 2, 0, 0);
    pGrid->DrawGridLine(pDC, rect.left - 1, rect.top + cy, cx + 3, 2, 2, 0, 0);
    pGrid->DrawGridLine(pDC, rect.left - 1, rect.top - 1, 2, cy + 3, 1, 0, 0);
    pGrid->DrawGridLine(pDC, rect.left + cx, rect.top - 1, 2, cy + 3, 1, 0, 0);
}

// The style stays the property of the map. The answer is NULL without a map or when the standard
// id is not in it.
const CGXStyle* StandardStyle(CGXStylesMap* pStylesMap)
{
    const CGXStyle* pStyle = NULL;
    if (pStylesMap == NULL ||
        !((const CGXStylesMap*)pStylesMap)->LookupStyle(pStylesMap->m_wStyleStandard, pStyle))
        return NULL;
    return pStyle;
}

// The style of a header or footer cell that holds a text, with the standard style merged in;
// FALSE for a cell without text.
BOOL BlockCellStyle(CGXData& block, ROWCOL nRow, ROWCOL nCol, CGXStylesMap* pStylesMap, CGXStyle& style)
{
    // The text is tested before the standard style is merged in, so a value in that style cannot
    // make an empty cell print.
    if (!block.GetStyleRowCol(nRow, nCol, style, gxCopy, 0) || !style.GetInclude(CGXStyle::ibValue) ||
        style.GetValue().IsEmpty())
        return FALSE;
    if (const CGXStyle* pStandard = StandardStyle(pStylesMap))
        style.MergeStyle(*pStandard, gxApplyNew);
    return TRUE;
}

// A block cell's font, selected while the object lives.
class CBlockCellFont
{
  public:
    CBlockCellFont(CDC* pDC, const CGXStyle& style) : m_pDC(pDC)
    {
        // A style without a font leaves the device context's current font in use, for drawing and
        // for LineHeight.
        if (style.GetFontPtr() == NULL)
            return;
        LOGFONT lf = style.GetFontPtr()->GetLogFont();
        // If the font cannot be created, m_pOldFont stays NULL and the destructor has nothing to
        // put back.
        if (m_font.CreateFontIndirect(&lf))
            m_pOldFont = pDC->SelectObject(&m_font);
    }
    ~CBlockCellFont()
    {
        // A font must not be deleted while it is selected. The destructor's body runs before
        // m_font is destroyed, so the old font is back in time.
        if (m_pOldFont != NULL)
            m_pDC->SelectObject(m_pOldFont);
    }
    // A copy would put the old font back a second time, possibly while another one is in use.
    CBlockCellFont(const CBlockCellFont&) = delete;
    CBlockCellFont& operator=(const CBlockCellFont&) = delete;
    // The height of "X" in the font: one line of the block.
    int LineHeight() const
    {
        // Measures with whatever font is selected at the moment, so it has to be asked while this
        // object's font is the current one.
        return m_pDC->GetTextExtent("X", 1).cy;
    }

  private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOldFont = NULL;
};
} // namespace

CGXGridPrintImp::~CGXGridPrintImp()
{
    // OnGridBeginPrinting attaches this object to the properties. Detaching it here keeps a
    // pointer to it from outliving it when a print job did not reach its end.
    GXGetAppData()->DetachObjectEverywhere(this);
}

void CGXGridPrintImp::OnGridBeginPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    if (pProps == NULL || pDC == NULL || pInfo == NULL)
        return;

    // 1. - 2.
    pGrid->m_awPageFirstRow.RemoveAll();
    pGrid->m_awPageFirstCol.RemoveAll();
    // Read before printing mode is switched on, because from then on the grid works with its print
    // position instead of the window's.
    ROWCOL nTopRow = pGrid->GetTopRow(), nLeftCol = pGrid->GetLeftCol();
    pGrid->SetPrinting(TRUE);
    CreatePrintPools(pGrid, pParam);
    // Undone in OnGridEndPrinting.
    GXGetAppData()->AttachObject(pProps, this);

    // 3. - 4.
    pGrid->OnGridPrepareDC(pDC, pInfo);
    CFont* pOldFont = EnterPrinting(pGrid, pDC);
    CRect rect = PrintableRect(pGrid, pDC);
    pInfo->m_rectDraw = rect;
    pGrid->m_rectPrinting = rect;

    // 5. - 7.
    const PrintAxis axes[2] = {{FALSE}, {TRUE}};
    BOOL bSelection = pInfo->m_pPD != NULL && pInfo->m_pPD->PrintSelection();
    // A selection was asked for but none exists.
    if (bSelection && pParam->m_SelectedRanges.IsEmpty())
    {
        // One page of what the window shows from its top-left cell on.
        m_bRowsToEnd = m_bColsToEnd = FALSE;
        for (const PrintAxis& axis : axes)
        {
            ROWCOL nFirst = axis.bRows ? nTopRow : nLeftCol;
            axis.Starts(pGrid).Add(nFirst);
            // Two entries make exactly one page, which holds at least one row even if that does
            // not fit.
            axis.Starts(pGrid).Add(std::max(axis.FirstNotFitting(pGrid, nFirst, rect), nFirst + 1));
        }
    }
    else
    {
        ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
        CGXCellRange range(1, 1, nRows, nCols);
        if (bSelection)
        {
            // Just the first range of the selection is printed.
            range = *pParam->m_SelectedRanges.GetHead();
            range.ExpandToCells(1, 1, nRows, nCols);
        }
        // Frozen rows and columns are repeated on each page, so the pages' own part starts behind
        // them: with 2 frozen rows, a range from row 1 on starts at 3.
        range.top = std::max(range.top, pGrid->GetFrozenRows() + 1);
        range.left = std::max(range.left, pGrid->GetFrozenCols() + 1);
        range.bottom = std::min(range.bottom, nRows);
        range.right = std::min(range.right, nCols);
        // Remembered for OnGridPrint, which adds pages for a grid that grows during the job only
        // when the range reached its end.
        m_bRowsToEnd = range.bottom == nRows;
        m_bColsToEnd = range.right == nCols;
        for (const PrintAxis& axis : axes)
        {
            ROWCOL nFirst = axis.bRows ? range.top : range.left;
            axis.Starts(pGrid).Add(nFirst);
            AddPageStarts(pGrid, axis, nFirst, axis.bRows ? range.bottom : range.right, axis.Breaks(pProps),
                          rect);
        }
    }
    // The page that holds the window's top-left cell, or the first one if that cell is not
    // printed. The preview opens there.
    pGrid->m_nPageRow = PageOf(pGrid->m_awPageFirstRow, nTopRow);
    pGrid->m_nPageCol = PageOf(pGrid->m_awPageFirstCol, nLeftCol);

    // 8.
    ROWCOL nPageRows = (ROWCOL)pGrid->m_awPageFirstRow.GetSize() - 1;
    ROWCOL nPageCols = (ROWCOL)pGrid->m_awPageFirstCol.GetSize() - 1;
    // The product is formed in 64 bits and capped, because the print dialog structure keeps page
    // numbers in 16 bits: 300 by 300 pages give 65535 and not the remainder of 90000.
    UINT nPages = (UINT)std::min<ULONGLONG>((ULONGLONG)nPageRows * nPageCols, 0xFFFF);
    pInfo->SetMaxPage(nPages);
    CString strCount;
    strCount.Format(" / %u", nPages);
    pInfo->m_strPageDesc += strCount;

    // 9.
    if (pInfo->m_bPreview)
        pInfo->m_nCurPage = (pProps->m_abPrintFlags[CGXProperties::printPageOrder] == 0
                                 ? nPageCols * pGrid->m_nPageRow + pGrid->m_nPageCol
                                 : nPageRows * pGrid->m_nPageCol + pGrid->m_nPageRow) +
                            1;

    // 10.
    LeavePrinting(pGrid, pDC, pOldFont);
}

void CGXGridPrintImp::OnGridPrint(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXProperties* pProps = pParam != NULL ? pParam->GetProperties() : NULL;
    CDWordArray& awRows = pGrid->m_awPageFirstRow;
    CDWordArray& awCols = pGrid->m_awPageFirstCol;
    if (pDC == NULL || pInfo == NULL)
        return;
    // Fewer than two entries describe no page. Clearing m_bContinuePrinting ends the framework's
    // print loop.
    if (pProps == NULL || awRows.GetSize() < 2 || awCols.GetSize() < 2)
    {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }

    // 1.
    CFont* pOldFont = EnterPrinting(pGrid, pDC);
    CRect rectPrintable = PrintableRect(pGrid, pDC);
    pInfo->m_rectDraw = rectPrintable;
    // The whole printable area for now, as the pagination below measures with it. It is narrowed
    // to the cells' area before drawing.
    pGrid->m_rectPrinting = rectPrintable;

    // 3. A grid that grew since the pagination has further pages (a page's number is mapped
    // below with the pages as they are now).
    const PrintAxis axes[2] = {{FALSE}, {TRUE}};
    for (const PrintAxis& axis : axes)
    {
        CDWordArray& awStarts = axis.Starts(pGrid);
        ROWCOL nCount = axis.Count(pGrid);
        if ((axis.bRows ? m_bRowsToEnd : m_bColsToEnd) && awStarts[awStarts.GetSize() - 1] <= nCount)
        {
            // With starts 1, 41, 81 and a grid grown from 80 to 100 rows, the closing 81 goes and
            // the division resumes at 41, since the former last page may have had room left.
            // Earlier page starts stay as they are.
            awStarts.RemoveAt(awStarts.GetSize() - 1);
            AddPageStarts(pGrid, axis, awStarts[awStarts.GetSize() - 1], nCount, axis.Breaks(pProps),
                          rectPrintable);
        }
    }

    // 2.
    ROWCOL nPageRows = (ROWCOL)awRows.GetSize() - 1, nPageCols = (ROWCOL)awCols.GetSize() - 1;
    // Page numbers count from 1. A current page of 0 wraps around here and is turned away by the
    // test below.
    ROWCOL nPage = pInfo->m_nCurPage - 1;
    BOOL bAcross = pProps->m_abPrintFlags[CGXProperties::printPageOrder] == 0;
    // The reverse of the numbering used for the preview: of 4 by 3 pages, page 6 gives nPage = 5
    // and, counted across, page row 1 and page column 2. Neither divisor can be 0, as both lists
    // have at least two entries.
    ROWCOL nPageRow = bAcross ? nPage / nPageCols : nPage % nPageRows;
    ROWCOL nPageCol = bAcross ? nPage % nPageCols : nPage / nPageRows;
    if (pInfo->m_nCurPage == 0 || nPageRow >= nPageRows || nPageCol >= nPageCols)
    {
        pInfo->m_bContinuePrinting = FALSE;
        LeavePrinting(pGrid, pDC, pOldFont);
        return;
    }
    // Set after the page starts were extended, because measuring them moves the print position.
    pGrid->m_nPrintTopRow = awRows[nPageRow];
    pGrid->m_nPrintLeftCol = awCols[nPageCol];

    // 4. - 5. The cells' area: header and frozen rows and columns, then the page's own.
    ROWCOL nLastRow = std::min((ROWCOL)awRows[nPageRow + 1] - 1, pGrid->GetRowCount());
    ROWCOL nLastCol = std::min((ROWCOL)awCols[nPageCol + 1] - 1, pGrid->GetColCount());
    int cx = axes[0].PageExtent(pGrid, pGrid->m_nPrintLeftCol, nLastCol);
    int cy = axes[1].PageExtent(pGrid, pGrid->m_nPrintTopRow, nLastRow);
    CRect rect = rectPrintable;
    // With 700 units of width and cells 500 wide, the left edge moves by 100. Cells that fill the
    // page or exceed it stay at the margin.
    if (pProps->m_abPrintFlags[CGXProperties::printCenterHorizontal] && cx < rect.Width())
        rect.left += (rect.Width() - cx) / 2;
    if (pProps->m_abPrintFlags[CGXProperties::printCenterVertical] && cy < rect.Height())
        rect.top += (rect.Height() - cy) / 2;
    rect.right = rect.left + cx;
    rect.bottom = rect.top + cy;
    pGrid->m_rectPrinting = rect;

    // 6. - 8.
    pGrid->PrintHeaderAndFooter(pDC, pInfo);
    if (pProps->m_abPrintFlags[CGXProperties::printFrame])
        DrawPrintFrame(pGrid, pDC, rect, GXLinesRightBottom(pParam));
    // Header, footer and frame lie outside the cells' area, so the clipping is set after them and
    // taken back right after the cells.
    int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    pGrid->OnGridDraw(pDC);
    pDC->RestoreDC(nSaved);

    // 9.
    pInfo->m_bContinuePrinting = nPageRow + 1 < nPageRows || nPageCol + 1 < nPageCols;
    LeavePrinting(pGrid, pDC, pOldFont);
}

void CGXGridPrintImp::OnGridEndPrinting(CGXGridCore* pGrid, CDC*, CPrintInfo*)
{
    if (pGrid->IsPrinting())
        pGrid->SetPrinting(FALSE);
    // Paints that came while printing were left out.
    pGrid->m_bSuppressedPaint = FALSE;
    // The window may be gone by the end of the job.
    if (pGrid->m_pGridWnd != NULL && pGrid->m_pGridWnd->GetSafeHwnd() != NULL)
        pGrid->m_pGridWnd->Invalidate(TRUE);
    if (CGXGridParam* pParam = pGrid->GetParam())
    {
        // Drops the pools made in OnGridBeginPrinting, so the next job evaluates its floating
        // cells anew.
        DeletePrintPools(pParam);
        if (pParam->GetProperties() != NULL)
            GXGetAppData()->DetachObject(pParam->GetProperties(), this);
    }
}

void CGXGridPrintImp::PrintHeaderAndFooter(CGXProperties* pProps, CDC* pDC, CPrintInfo* pInfo,
                                           CDocument* pDoc, CGXGridParam* pParam)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    // 1.
    CStringArray& astrTexts = pProps->m_sFieldTexts;
    // The array is indexed by the field constants below, so it must have room for them before the
    // first assignment.
    if (astrTexts.GetSize() < fieldCount)
        astrTexts.SetSize(fieldCount);
    astrTexts[fieldTitle] = pDoc != NULL ? pDoc->GetTitle() : CString();
    astrTexts[fieldApplication] = AfxGetAppName() != NULL ? AfxGetAppName() : "";
    astrTexts[fieldPageCount].Format("%u", pInfo->GetMaxPage());
    int nPage = (int)pInfo->m_nCurPage;
    // A first page of -1 keeps the job's own numbers. Otherwise the count is shifted: current page
    // 3, first page of the job 1 and m_nFirstPage 10 print 12.
    if (pProps->m_nFirstPage != -1)
        nPage = nPage - (int)pInfo->GetMinPage() + pProps->m_nFirstPage;
    astrTexts[fieldPage].Format("%d", nPage);
    astrTexts[fieldGridText] = pParam != NULL ? pParam->m_sWindowSetting : CString();

    // 2. - 3.
    CGXStylesMap* pStylesMap = pParam != NULL ? pParam->GetStylesMap() : NULL;
    const CRect& rectDraw = pInfo->m_rectDraw;
    // The header takes the space between its distance from the paper's edge and the top of the
    // printable area.
    CRect rectHeader(rectDraw.left, pProps->m_anMargins[CGXProperties::distanceHeader], rectDraw.right,
                     rectDraw.top);
    PrintHeaderFooterBlock(pProps, pDC, pInfo, rectHeader, pProps->m_headerFooter[CGXProperties::blockHeader],
                           pStylesMap);
    CPoint ptPageEnd(0, pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&ptPageEnd);
    CGXData& footer = pProps->m_headerFooter[CGXProperties::blockFooter];
    int nBottom = ptPageEnd.y - pProps->m_anMargins[CGXProperties::distanceFooter];
    // The footer is placed from its bottom upwards, but not into the printed area. With the bottom
    // at 2900 and a height of 150 it starts at 2750; if the area ends at 2800, it starts there.
    int nTop = std::max(nBottom - CalcHeaderFooterBlockHeight(pProps, pDC, footer, pStylesMap),
                        (int)rectDraw.bottom);
    PrintHeaderFooterBlock(pProps, pDC, pInfo, CRect(rectDraw.left, nTop, rectDraw.right, nBottom), footer,
                           pStylesMap);
}

int CGXGridPrintImp::CalcHeaderFooterBlockHeight(CGXProperties*, CDC* pDC, CGXData& block,
                                                 CGXStylesMap* pStylesMap)
{
    int nHeight = 0;
    for (ROWCOL nCol = 1; nCol <= nBlockCols; nCol++)
    {
        int nColumnHeight = 0;
        for (ROWCOL nRow = 1; nRow <= nBlockRows; nRow++)
        {
            CGXStyle style;
            // Cells without text add nothing, just as PrintHeaderFooterBlock gives them no line.
            // The two must agree for the footer to end at its bottom edge.
            if (BlockCellStyle(block, nRow, nCol, pStylesMap, style))
                nColumnHeight += CBlockCellFont(pDC, style).LineHeight();
        }
        // The tallest column decides: 2, 0 and 3 lines of 40 units give 120.
        nHeight = std::max(nHeight, nColumnHeight);
    }
    return nHeight;
}

void CGXGridPrintImp::PrintHeaderFooterBlock(CGXProperties* pProps, CDC* pDC, CPrintInfo*, const CRect& rect,
                                             CGXData& block, CGXStylesMap* pStylesMap)
{
    static const UINT anAlign[nBlockCols] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (ROWCOL nCol = 1; nCol <= nBlockCols; nCol++)
    {
        int y = rect.top;
        for (ROWCOL nRow = 1; nRow <= nBlockRows; nRow++)
        {
            CGXStyle style;
            // An empty cell takes no height, so the texts below it move up.
            if (!BlockCellStyle(block, nRow, nCol, pStylesMap, style))
                continue;
            CBlockCellFont font(pDC, style);
            CString strText = ParseHeaderFooterText(pProps, style.GetValue());
            GXGetDrawingAndFormatting()->DrawTextLikeMultiLineEdit(
                pDC, strText, strText.GetLength(), rect.left + nBlockInset, y, rect.right - nBlockInset,
                rect.bottom, anAlign[nCol - 1] | DT_NOPREFIX | DT_NOCLIP);
            // Measured while the cell's font is still selected. Each cell counts as one line, and
            // the next one starts below it.
            y += font.LineHeight();
        }
    }
}

CString CGXGridPrintImp::ParseHeaderFooterText(CGXProperties* pProps, const CString& strText)
{
    const CStringArray& astrCodes = pProps->m_sTokenArray;
    CString strResult, strRest = strText;
    while (!strRest.IsEmpty())
    {
        int nCode = -1;
        // The first code that matches wins, so a code that begins with another one has to stand
        // before it in the array. Case does not matter, and the index found is also the field's
        // index.
        for (INT_PTR i = 0; i < astrCodes.GetSize() && nCode < 0; i++)
        {
            int nLength = astrCodes[i].GetLength();
            if (nLength > 0 && strRest.Left(nLength).CompareNoCase(astrCodes[i]) == 0)
                nCode = (int)i;
        }
        if (nCode < 0)
        {
            // No code starts here: one character is taken over as it is and the search goes on
            // behind it.
            strResult += strRest[0];
            strRest = strRest.Mid(1);
            continue;
        }
        // The code is cut off before the field is asked for, because a date field may take its
        // format from the start of the rest. The field's text goes straight to the result and is
        // not searched for codes.
        strRest = strRest.Mid(astrCodes[nCode].GetLength());
        strResult += GetHeaderFooterFieldText(pProps, nCode, strRest);
    }
    return strResult;
}

CString CGXGridPrintImp::GetHeaderFooterFieldText(CGXProperties* pProps, int nIndex, CString& strRest)
{
    if (nIndex == fieldDate)
    {
        CString strFormat = ParseFieldFormat(strRest);
        // A date without a format, or with an empty one, appears in the locale's usual date and
        // time form.
        return FormatTimeNow(strFormat.IsEmpty() ? "%c" : (LPCTSTR)strFormat);
    }
    // A code without a field text prints nothing.
    if (nIndex < 0 || nIndex >= pProps->m_sFieldTexts.GetSize())
        return CString();
    return pProps->m_sFieldTexts[nIndex];
}

CString CGXGridPrintImp::ParseFieldFormat(CString& strRest)
{
    if (strRest.IsEmpty() || strRest[0] != '{')
        return CString();
    int nEnd = strRest.Find('}');
    // Without a closing brace nothing is taken from the text, and the brace is printed like other
    // characters.
    if (nEnd < 0)
        return CString();
    // From "{%d.%m} x" the closing brace is found at 6: the format is the 5 characters "%d.%m" and
    // " x" is left in strRest.
    CString strFormat = strRest.Mid(1, nEnd - 1);
    strRest = strRest.Mid(nEnd + 1);
    return strFormat;
}

// Accepts a format if each percent sign is followed by a listed conversion, with an optional #
// between them. Some C runtimes treat an unknown conversion in strftime as an invalid parameter,
// so FormatTimeNow asks here first.
BOOL CGXGridPrintImp::IsDocumentedTimeFormat(LPCTSTR pszFormat)
{
    static const char szConversions[] = "aAbBcdHIjmMpSUwWxXyYzZ%";
    for (const char* p = pszFormat; *p != '\0'; p++)
    {
        if (*p != '%')
            continue;
        if (*++p == '#')
            p++;
        // The end of the text needs its own test: strchr also finds the terminating zero, so a
        // lone % at the end would pass and the loop would run on behind the string.
        if (*p == '\0' || strchr(szConversions, *p) == NULL)
            return FALSE;
    }
    return TRUE;
}

CString CGXGridPrintImp::FormatTimeNow(LPCTSTR pszFormat)
{
    if (!IsDocumentedTimeFormat(pszFormat))
        return CString();
    time_t now = time(NULL);
    const struct tm* ptm = localtime(&now);
    char szText[256];
    if (ptm == NULL)
        return CString();
    // strftime answers 0 when the result does not fit into the buffer, whose contents are then
    // undefined. The field stays empty in that case.
    size_t nLength = strftime(szText, sizeof szText, pszFormat, ptm);
    return nLength > 0 ? CString(szText, (int)nLength) : CString();
}
