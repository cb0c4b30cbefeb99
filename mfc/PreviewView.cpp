// CPreviewView: the preview window, its bar and the pages drawn through the printing view.
#include "PreviewView.h"
#include "Dialog.h"
#include "FrameWnd.h"
#include "PreviewDC.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "ScrollBarCode.h"
#include "View.h"
#include "WinApp.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CPreviewView, CWnd)

CPreviewView* CPreviewView::s_pActive = NULL;

namespace
{
// The bar's buttons speak to the preview window, Escape and Enter included. The preview's own
// keys (scrolling, page keys, mnemonics) come first, whichever button has the focus.
class CPreviewBar : public CDialog
{
  public:
    explicit CPreviewBar(CPreviewView* pPreview) : m_pPreview(pPreview)
    {
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_pPreview->PreTranslateKey(pMsg))
            return TRUE; // the bar may be gone with the preview
        return CDialog::PreTranslateMessage(pMsg);
    }

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        UINT nID = LOWORD(wParam);
        if (nID == IDCANCEL)
            nID = AFX_ID_PREVIEW_CLOSE;
        if (nID == IDOK)
            return TRUE;
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, HIWORD(wParam)), lParam);
        return TRUE;
    }

  private:
    CPreviewView* m_pPreview;
};

const int kGapPx = 8; // around and between the pages

LONG Clamp(LONG n, LONG nMin, LONG nMax)
{
    return n < nMin ? nMin : n > nMax ? nMax : n;
}

// The mnemonic of a button text ("&Schließen" gives 'S'), upper case; 0 when there is none.
TCHAR MnemonicOf(const CString& strText)
{
    for (int i = 0; i + 1 < strText.GetLength(); i++)
    {
        if (strText[i] != '&')
            continue;
        if (strText[i + 1] != '&')
            return (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(BYTE)strText[i + 1]);
        i++; // "&&" is a plain ampersand
    }
    return 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CLOSE()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
    : m_pPrintView(NULL), m_pToolBar(NULL), m_pPreviewInfo(NULL), m_pPreviewDC(NULL), m_nCurrentPage(1),
      m_nPages(1), m_nZoomState(ZOOM_OUT), m_nScaleNum(1), m_nScaleDen(1), m_ptScroll(0, 0),
      m_sizeTotal(0, 0), m_sizeView(0, 0), m_bInLayout(FALSE)
{
}

CPreviewView::~CPreviewView()
{
    if (s_pActive == this)
        s_pActive = NULL;
    delete m_pToolBar;
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
}

BOOL CPreviewView::Create(CView* pPrintView, CPrintInfo* pInfo)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = pInfo;
    if (s_pActive != NULL || pInfo->m_pPD->m_pd.hDC == NULL)
    {
        delete this;
        return FALSE;
    }
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(pInfo->m_pPD->m_pd.hDC);
    m_nPages = pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    if (pInfo->m_nNumPreviewPages == 0 && AfxGetApp() != NULL && AfxGetApp()->m_nNumPreviewPages == 2)
        m_nPages = 2;

    CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : pPrintView->GetTopLevelParent();
    CRect rect(0, 0, 800, 600);
    if (pOwner != NULL)
        pOwner->GetWindowRect(&rect);
    CString strTitle;
    if (pOwner != NULL)
        pOwner->GetWindowText(strTitle);
    if (!CreateEx(0,
                  AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                      (HBRUSH)(COLOR_APPWORKSPACE + 1)),
                  strTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rect, pOwner, 0))
    {
        delete this;
        return FALSE;
    }
    m_pToolBar = new CPreviewBar(this);
    if (!m_pToolBar->Create(AFX_IDD_PREVIEW_TOOLBAR, this))
    {
        DestroyWindow(); // deletes this
        return FALSE;
    }
    s_pActive = this;
    pPrintView->OnBeginPrinting(m_pPreviewDC, pInfo);
    // The view may have chosen the page to start on.
    m_nCurrentPage = pInfo->m_nCurPage < pInfo->GetMinPage() ? pInfo->GetMinPage() : pInfo->m_nCurPage;
    if (m_nCurrentPage > LastPage() && LastPage() >= pInfo->GetMinPage())
        m_nCurrentPage = LastPage();
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    m_pToolBar->ShowWindow(SW_SHOW);
    UpdateBar();
    ShowWindow(SW_SHOW);
    SetFocus(); // the keys are the preview's until Tab goes into the bar
    UpdateWindow();
    return TRUE;
}

void CPreviewView::PostNcDestroy()
{
    if (s_pActive == this)
        s_pActive = NULL;
    delete this;
}

BOOL CPreviewView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Buttons report BN_CLICKED; treat them as menu commands.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED)
        return CWnd::OnCommand(MAKEWPARAM(LOWORD(wParam), 0), 0);
    return CWnd::OnCommand(wParam, lParam);
}

UINT CPreviewView::LastPage() const
{
    return m_pPreviewInfo->GetMaxPage();
}

void CPreviewView::SetCurrentPage(UINT nPage)
{
    UINT nLast = LastPage();
    if (nPage > nLast)
        nPage = nLast;
    if (nPage < m_pPreviewInfo->GetMinPage())
        nPage = m_pPreviewInfo->GetMinPage();
    if (nPage != m_nCurrentPage)
        m_ptScroll.y = 0; // a new page is read from its top
    m_nCurrentPage = nPage;
    PositionPages();
    UpdateBar();
}

void CPreviewView::OnSize(UINT, int, int)
{
    PositionPages();
}

// Scale and place of the pages: the shown pages fit the area below the bar, zoom multiplies. A
// zoomed page larger than that area gets scroll bars; the area the window has without them
// decides the scale, so that bars coming or going do not change it.
void CPreviewView::PositionPages()
{
    if (m_bInLayout || m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL)
        return;
    int nPrinterX = m_pPreviewDC->GetDeviceCaps(HORZRES);
    int nPrinterY = m_pPreviewDC->GetDeviceCaps(VERTRES);
    if (nPrinterX <= 0 || nPrinterY <= 0)
        return;
    m_bInLayout = TRUE;
    CRect bar;
    m_pToolBar->GetWindowRect(&bar);
    const int cyBar = bar.Height();
    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect client;
    GetClientRect(&client);
    const DWORD dwStyle = GetStyle();
    CSize sizeFull(client.Width() + ((dwStyle & WS_VSCROLL) ? cxVScroll : 0),
                   client.Height() - cyBar + ((dwStyle & WS_HSCROLL) ? cyHScroll : 0));

    int nShown = m_nZoomState == ZOOM_OUT ? (int)m_nPages : 1;
    int nAvailX = (sizeFull.cx - kGapPx * (nShown + 1)) / nShown;
    int nAvailY = sizeFull.cy - 2 * kGapPx;
    if (nAvailX < 1 || nAvailY < 1)
        nAvailX = nAvailY = 1;
    // The smaller of the two fits decides.
    if ((double)nAvailX / nPrinterX < (double)nAvailY / nPrinterY)
    {
        m_nScaleNum = nAvailX;
        m_nScaleDen = nPrinterX;
    }
    else
    {
        m_nScaleNum = nAvailY;
        m_nScaleDen = nPrinterY;
    }
    m_nScaleNum *= m_nZoomState == ZOOM_IN ? 4 : m_nZoomState == ZOOM_MIDDLE ? 2 : 1;
    int cx = ::MulDiv(nPrinterX, m_nScaleNum, m_nScaleDen);
    int cy = ::MulDiv(nPrinterY, m_nScaleNum, m_nScaleDen);

    // The scroll bars the pages need; one of them narrows the room the other way.
    m_sizeTotal = CSize(nShown * cx + (nShown + 1) * kGapPx, cy + 2 * kGapPx);
    BOOL bHorz = m_sizeTotal.cx > sizeFull.cx;
    BOOL bVert = m_sizeTotal.cy > sizeFull.cy;
    if (bVert && !bHorz)
        bHorz = m_sizeTotal.cx > sizeFull.cx - cxVScroll;
    if (bHorz && !bVert)
        bVert = m_sizeTotal.cy > sizeFull.cy - cyHScroll;
    m_sizeView = CSize(std::max(0L, sizeFull.cx - (bVert ? cxVScroll : 0)),
                       std::max(0L, sizeFull.cy - (bHorz ? cyHScroll : 0)));
    m_ptScroll.x = Clamp(m_ptScroll.x, 0, std::max(0L, m_sizeTotal.cx - m_sizeView.cx));
    m_ptScroll.y = Clamp(m_ptScroll.y, 0, std::max(0L, m_sizeTotal.cy - m_sizeView.cy));
    // A page that fits makes the range no larger than the page, which hides the bar.
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = m_sizeTotal.cx - 1;
    si.nPage = (UINT)m_sizeView.cx;
    si.nPos = m_ptScroll.x;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    si.nMax = m_sizeTotal.cy - 1;
    si.nPage = (UINT)m_sizeView.cy;
    si.nPos = m_ptScroll.y;
    SetScrollInfo(SB_VERT, &si, TRUE);

    GetClientRect(&client);
    m_pToolBar->SetWindowPos(NULL, 0, 0, client.Width(), cyBar, SWP_NOZORDER | SWP_NOACTIVATE);
    int x = nShown == 1 && !bHorz ? (m_sizeView.cx - cx) / 2 : kGapPx - m_ptScroll.x;
    int y = cyBar + kGapPx - m_ptScroll.y;
    for (int i = 0; i < 2; i++)
    {
        m_rectPage[i].SetRectEmpty();
        if (i < nShown)
        {
            m_rectPage[i].SetRect(x, y, x + cx, y + cy);
            x += cx + kGapPx;
        }
    }
    m_bInLayout = FALSE;
    Invalidate();
}

void CPreviewView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CPrintInfo* pInfo = m_pPreviewInfo;
    // A scrolled page passes under the bar.
    CRect bar;
    m_pToolBar->GetWindowRect(&bar);
    CRect client;
    GetClientRect(&client);
    ::IntersectClipRect(hDC, 0, bar.Height(), client.right, client.bottom);
    for (int i = 0; i < 2; i++)
    {
        UINT nPage = m_nCurrentPage + i;
        if (m_rectPage[i].IsRectEmpty() || nPage > LastPage())
            continue;
        // The paper with its edge, then the page drawn by the view, clipped to the paper.
        ::Rectangle(hDC, m_rectPage[i].left - 1, m_rectPage[i].top - 1, m_rectPage[i].right + 1,
                    m_rectPage[i].bottom + 1);
        int nSaved = ::SaveDC(hDC);
        int nSavedAttrib = ::SaveDC(m_pPreviewDC->m_hAttribDC);
        ::IntersectClipRect(hDC, m_rectPage[i].left, m_rectPage[i].top, m_rectPage[i].right,
                            m_rectPage[i].bottom);
        m_pPreviewDC->SetOutputDC(hDC);
        m_pPreviewDC->SetScaleRatio(m_nScaleNum, m_nScaleDen);
        m_pPreviewDC->SetTopLeftOffset(m_rectPage[i].TopLeft());
        pInfo->m_nCurPage = nPage;
        pInfo->m_bContinuePrinting = TRUE;
        pInfo->m_rectDraw.SetRect(0, 0, m_pPreviewDC->GetDeviceCaps(HORZRES),
                                  m_pPreviewDC->GetDeviceCaps(VERTRES));
        m_pPrintView->OnPrepareDC(m_pPreviewDC, pInfo);
        if (pInfo->m_bContinuePrinting)
        {
            m_pPreviewDC->DPtoLP(&pInfo->m_rectDraw);
            m_pPrintView->OnPrint(m_pPreviewDC, pInfo);
        }
        m_pPreviewDC->ReleaseOutputDC();
        ::RestoreDC(m_pPreviewDC->m_hAttribDC, nSavedAttrib);
        ::RestoreDC(hDC, nSaved);
        if (!pInfo->m_bContinuePrinting)
        {
            // The view knows no page count and ran out of pages: this one is past the end.
            pInfo->SetMaxPage(nPage > pInfo->GetMinPage() ? nPage - 1 : pInfo->GetMinPage());
            UpdateBar();
            break;
        }
    }
    pInfo->m_nCurPage = m_nCurrentPage;
    ::EndPaint(m_hWnd, &ps);
}

void CPreviewView::UpdateBar()
{
    if (m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL)
        return;
    UINT nLast = LastPage();
    BOOL bTwo = m_nPages == 2 && m_nZoomState == ZOOM_OUT;
    const HWND hFocus = ::GetFocus();
    m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->EnableWindow(m_nCurrentPage + (bTwo ? 1 : 0) < nLast);
    m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_PREV)->EnableWindow(m_nCurrentPage > m_pPreviewInfo->GetMinPage());
    m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE)->EnableWindow(m_nZoomState == ZOOM_OUT);
    m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_ZOOMIN)->EnableWindow(m_nZoomState != ZOOM_IN);
    m_pToolBar->GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT)->EnableWindow(m_nZoomState != ZOOM_OUT);
    // A button pressed by its key may have turned itself off: the focus goes on to the next one,
    // not nowhere.
    if (hFocus != NULL && ::IsChild(m_pToolBar->m_hWnd, hFocus) && !::IsWindowEnabled(hFocus))
    {
        HWND hNext = ::GetNextDlgTabItem(m_pToolBar->m_hWnd, hFocus, FALSE);
        if (hNext != NULL && hNext != hFocus)
            m_pToolBar->SendMessage(WM_NEXTDLGCTL, (WPARAM)hNext, TRUE);
        else
            SetFocus();
    }
    CString strButton;
    strButton.LoadString(m_nPages == 2 ? AFX_IDS_ONEPAGE : AFX_IDS_TWOPAGE);
    m_pToolBar->SetDlgItemText(AFX_ID_PREVIEW_NUMPAGE, strButton);

    // "Seite n" for one page, "Seiten n-m" for two.
    CString strFormats, strFormat, strDesc;
    strFormats.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    if (bTwo && m_nCurrentPage < nLast)
    {
        AfxExtractSubString(strFormat, strFormats, 1);
        strDesc.Format(strFormat, m_nCurrentPage, m_nCurrentPage + 1);
    }
    else
    {
        AfxExtractSubString(strFormat, strFormats, 0);
        strDesc.Format(strFormat, m_nCurrentPage);
    }
    m_pToolBar->SetDlgItemText(AFX_IDC_PREVIEW_PAGEDESC, strDesc);
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 2 ? 1 : 2;
    if (AfxGetApp() != NULL)
        AfxGetApp()->m_nNumPreviewPages = m_nPages; // the next preview starts the same way
    PositionPages();
    UpdateBar();
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState != ZOOM_IN)
        SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState != ZOOM_OUT)
        SetZoomState(m_nZoomState - 1);
}

// The point of the page at the shown area's top-left corner stays there through a zoom step.
void CPreviewView::SetZoomState(UINT nState)
{
    const CSize sizeOld = m_sizeTotal;
    const CPoint ptOld = m_ptScroll;
    m_nZoomState = nState;
    PositionPages();
    if (sizeOld.cx > 0 && sizeOld.cy > 0)
        ScrollTo(CPoint(::MulDiv(ptOld.x, m_sizeTotal.cx, sizeOld.cx),
                        ::MulDiv(ptOld.y, m_sizeTotal.cy, sizeOld.cy)));
    UpdateBar();
}

void CPreviewView::ScrollTo(CPoint pt)
{
    pt.x = Clamp(pt.x, 0, std::max(0L, m_sizeTotal.cx - m_sizeView.cx));
    pt.y = Clamp(pt.y, 0, std::max(0L, m_sizeTotal.cy - m_sizeView.cy));
    if (pt == m_ptScroll)
        return;
    m_ptScroll = pt;
    PositionPages();
    UpdateWindow();
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    OnScroll(SB_HORZ, nSBCode);
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    OnScroll(SB_VERT, nSBCode);
}

// A line is a tenth of the shown area, a page all of it.
void CPreviewView::OnScroll(int nBar, UINT nSBCode)
{
    const BOOL bHorz = nBar == SB_HORZ;
    const int nView = bHorz ? m_sizeView.cx : m_sizeView.cy;
    int nPos = bHorz ? m_ptScroll.x : m_ptScroll.y;
    if (!CScrollBarCode::Move(m_hWnd, nBar, nSBCode, std::max(1, nView / 10), nView,
                              bHorz ? m_sizeTotal.cx : m_sizeTotal.cy, nPos))
        return;
    ScrollTo(bHorz ? CPoint(nPos, m_ptScroll.y) : CPoint(m_ptScroll.x, nPos));
}

// The wheel scrolls a zoomed page (down, or across when only its width is larger than the
// window) and turns the pages when they are shown whole, by whole notches.
BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (zDelta == 0)
        return FALSE;
    const int nTurned = m_wheelNotches.Add(zDelta);
    if (nTurned == 0)
        return TRUE;
    if (!IsScrolling())
    {
        for (int i = std::abs(nTurned); i > 0; i--)
            OnNavigationKey(nTurned < 0 ? VK_NEXT : VK_PRIOR);
        return TRUE;
    }
    const BOOL bHorz = m_sizeTotal.cy <= m_sizeView.cy;
    const int nView = bHorz ? m_sizeView.cx : m_sizeView.cy;
    const UINT nLines = CWheelNotches::LinesPerNotch();
    int nBy =
        nLines == WHEEL_PAGESCROLL ? -nTurned * nView : -nTurned * (int)nLines * std::max(1, nView / 10);
    ScrollTo(bHorz ? CPoint(m_ptScroll.x + nBy, m_ptScroll.y) : CPoint(m_ptScroll.x, m_ptScroll.y + nBy));
    return TRUE;
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE)
        Close(); // deletes this
    else if (!OnNavigationKey(nChar))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Arrows, Home, End and the page keys: they scroll a zoomed page; pages shown whole they turn as
// the bar's buttons do.
BOOL CPreviewView::OnNavigationKey(UINT nChar)
{
    if (IsScrolling())
    {
        switch (nChar)
        {
        case VK_UP:
            OnScroll(SB_VERT, SB_LINEUP);
            return TRUE;
        case VK_DOWN:
            OnScroll(SB_VERT, SB_LINEDOWN);
            return TRUE;
        case VK_LEFT:
            OnScroll(SB_HORZ, SB_LINEUP);
            return TRUE;
        case VK_RIGHT:
            OnScroll(SB_HORZ, SB_LINEDOWN);
            return TRUE;
        case VK_PRIOR:
            OnScroll(SB_VERT, SB_PAGEUP);
            return TRUE;
        case VK_NEXT:
            OnScroll(SB_VERT, SB_PAGEDOWN);
            return TRUE;
        case VK_HOME:
            ScrollTo(CPoint(0, 0));
            return TRUE;
        case VK_END:
            ScrollTo(CPoint(m_sizeTotal.cx, m_sizeTotal.cy)); // to the bottom-right corner
            return TRUE;
        default:
            return FALSE;
        }
    }
    const UINT nFirst = m_pPreviewInfo->GetMinPage();
    const UINT nLastStart =
        m_nPages == 2 && m_nZoomState == ZOOM_OUT && LastPage() > nFirst ? LastPage() - 1 : LastPage();
    switch (nChar)
    {
    case VK_UP:
    case VK_LEFT:
    case VK_PRIOR:
        if (m_nCurrentPage > nFirst)
            SetCurrentPage(m_nCurrentPage - 1);
        return TRUE;
    case VK_DOWN:
    case VK_RIGHT:
    case VK_NEXT:
        if (m_nCurrentPage < nLastStart)
            SetCurrentPage(m_nCurrentPage + 1);
        return TRUE;
    case VK_HOME:
        SetCurrentPage(nFirst);
        return TRUE;
    case VK_END:
        SetCurrentPage(std::max(nFirst, nLastStart));
        return TRUE;
    default:
        return FALSE;
    }
}

// Alt with the mnemonic of an enabled button of the bar presses it.
BOOL CPreviewView::PressMnemonic(TCHAR ch)
{
    if (ch == 0 || m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL)
        return FALSE;
    ch = (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(BYTE)ch);
    for (HWND hChild = ::GetWindow(m_pToolBar->m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if ((::SendMessage(hChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
            continue;
        CString strText;
        CWnd::FromHandle(hChild)->GetWindowText(strText);
        if (MnemonicOf(strText) != ch)
            continue;
        if (::IsWindowEnabled(hChild) && ::IsWindowVisible(hChild))
            SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hChild), BN_CLICKED), (LPARAM)hChild);
        return TRUE; // a disabled button's key presses nothing else either
    }
    return FALSE;
}

BOOL CPreviewView::PreTranslateKey(MSG* pMsg)
{
    if (m_hWnd == NULL || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    switch (pMsg->message)
    {
    case WM_KEYDOWN:
        if (pMsg->wParam == VK_ESCAPE)
        {
            Close(); // deletes this
            return TRUE;
        }
        if (pMsg->wParam == VK_TAB)
        {
            // From the page into the bar; within the bar the dialog moves the focus.
            if (pMsg->hwnd != m_hWnd)
                return FALSE;
            HWND hFirst = ::GetNextDlgTabItem(m_pToolBar->m_hWnd, NULL, ::GetKeyState(VK_SHIFT) < 0);
            if (hFirst != NULL)
                m_pToolBar->SendMessage(WM_NEXTDLGCTL, (WPARAM)hFirst, TRUE);
            return TRUE;
        }
        return OnNavigationKey((UINT)pMsg->wParam);
    case WM_SYSKEYDOWN:
        // Alt held: the key's letter, as the bar's buttons show it.
        if ((pMsg->lParam & (1 << 29)) == 0)
            return FALSE;
        return PressMnemonic((TCHAR)::MapVirtualKey((UINT)pMsg->wParam, 2));
    case WM_SYSCHAR:
        return PressMnemonic((TCHAR)pMsg->wParam);
    default:
        return FALSE;
    }
}

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg)
{
    if (PreTranslateKey(pMsg))
        return TRUE;
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return KeepKey(pMsg);
}

// The keys of the preview end here: passed on to its owner, the frame's accelerators ran the
// printing view's commands unseen behind the preview (clearing a recording). A shortcut of the
// frame reaches the preview's own commands only, so that F10 opens no system menu either; other
// keys go to the preview's windows as the message loop would send them.
BOOL CPreviewView::KeepKey(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == NULL)
        return FALSE;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    HACCEL hAccel = pFrame != NULL ? pFrame->GetDefaultAccelerator() : NULL;
    if (hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
        return TRUE;
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
    return TRUE;
}

void CPreviewView::OnPreviewClose()
{
    Close();
}

// The caption's close box and Alt+F4 end the preview as the bar's button does, so the printing
// view gets its OnEndPrinting.
void CPreviewView::OnClose()
{
    Close();
}

void CPreviewView::Close()
{
    if (m_hWnd == NULL)
        return;
    m_pPrintView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint()
{
    CView* pView = m_pPrintView;
    Close(); // deletes this
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
