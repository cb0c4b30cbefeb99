// CView: joining the document, painting through OnDraw, activation within the frame.
#include "View.h"
#include "SplitterWnd.h"
#include "PrintInfo.h"
#include <ole2.h>
#include "AfxState.h"
#include "Document.h"
#include "FrameWnd.h"
#include "PreviewView.h"

// Ties a window to a document: creation joins the document named in the create context, and
// destruction leaves it. Updates invalidate the window, and the following WM_PAINT runs
// OnPrepareDC and then OnDraw. Clicks make the view the frame's active view and give it the focus,
// while commands it does not handle go on to the document. The drag and drop handlers are defaults
// that refuse everything until a derived class overrides them.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL)
{
}

CView::~CView()
{
    // The document must not keep a pointer to a deleted view.
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class name chosen by a derived class is kept; only a missing one gets the shared
    // frame-or-view class.
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = _afxWndFrameOrView;
    }
    // Keeps this view from painting over sibling windows that overlap it.
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is taken to be a CCreateContext, so a caller must pass that type or
    // NULL. Without a context or document the view is created unattached.
    CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // A preview of this view cannot outlive it.
    CPreviewView* pPreview = CPreviewView::GetActivePreview();
    if (pPreview != NULL && pPreview->m_pPrintView == this)
        pPreview->Close();
    // The frame must drop its active-view pointer now, while the window still exists, because
    // PostNcDestroy deletes this object soon after.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(NULL);
    CWnd::OnDestroy();
}

// Views are always on the heap; the window going takes the object with it.
void CView::PostNcDestroy()
{
    delete this;
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    // Must come before OnDraw, so that an override can set mapping mode and origin for the
    // drawing.
    OnPrepareDC(pDC);
    OnDraw(pDC);
    EndPaint(&ps);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, neither the active view nor the focus may change.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
        pParentFrame->SetActiveView(this);
    // A click on the page takes the keyboard, wherever it was (a bar's field beside the frame):
    // activation alone leaves the focus where the user put it.
    const HWND hFocus = ::GetFocus();
    // The focus was read after SetActiveView, which may already have moved it. A child window of
    // the view that holds the focus keeps it.
    if (nHitTest == HTCLIENT && m_hWnd != NULL && hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
        SetFocus();
    return nResult;
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return NULL;
    // With the scroll style the bar is part of the view's own window, so there is no separate
    // control to return.
    if (GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return NULL;
    int row = 0, col = 0;
    if (!((CSplitterWnd*)pParent)->IsChildPane(const_cast<CView*>(this), &row, &col))
        return NULL;
    // Panes in a column share a horizontal bar and panes in a row share a vertical one: the pane
    // at row 1, column 0 has vertical bar AFX_IDW_VSCROLL_FIRST + 1.
    UINT nID = nBar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST + col : AFX_IDW_VSCROLL_FIRST + row;
    CWnd* pBar = CWnd::FromHandlePermanent(::GetDlgItem(pParent->m_hWnd, nID));
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CScrollBar)) ? (CScrollBar*)pBar : NULL;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

BOOL CView::IsSelected(const CObject*) const
{
    return FALSE;
}

void CView::OnInitialUpdate()
{
    // A NULL sender never equals this view, so the default OnUpdate repaints it whole.
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    // The view that made a change is taken to have shown it already and is skipped.
    if (pSender != this)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // Acts only on the view being activated; deactivation leaves the focus alone.
    if (bActivate && pActivateView == this)
    {
        CFrameWnd* pFrame = GetParentFrame();
        // Take the focus only when our frame holds it (or nothing does).
        if (pFrame != NULL && ::GetFocus() != m_hWnd &&
            (::GetFocus() == NULL || ::IsChild(pFrame->m_hWnd, ::GetFocus()) ||
             ::GetFocus() == pFrame->m_hWnd))
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

// With the maximum at 0xffff, page 1 continues and page 2 stops. With a known maximum this never
// ends printing, so the page limit has to be applied by the caller. A NULL pInfo changes nothing.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known page count a view prints one page.
    if (pInfo != NULL)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xffff || pInfo->m_nCurPage == 1;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers win; the document sees only what they leave.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != NULL && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave()
{
}

BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint)
{
    return FALSE;
}

DWORD CView::OnDropEx(COleDataObject*, DWORD, DWORD, CPoint)
{
    // In MFC's convention -1 means not handled here, which differs from DROPEFFECT_NONE, a drop
    // that did nothing.
    return static_cast<DWORD>(-1);
}

DWORD CView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
