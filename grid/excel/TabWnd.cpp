// The sheet-tab window.
#include "grid/excel/TabWnd.h"
#include "grid/excel/EditLabelPopup.h"
#include "grid/excel/SheetTabClasses.h"
#include "grid/excel/TabMessages.h"
#include "grid/excel/TabWndInterface.h"
#include "grid/core/AppData.h"
#include "grid/core/DateTimeSettings.h"
#include "grid/core/GridWnd.h"
#include "grid/core/SysColorTable.h"
#include "ClientDC.h"
#include "CreateContext.h"
#include "Document.h"
#include "FrameWnd.h"
#include "MultiDocTemplate.h"
#include "PaintDC.h"
#include <algorithm>
#include <array>
#include "View.h"

// Shows one of several overlapping sheet windows at a time, above a row holding the tab strip, a
// splitter and a shared horizontal scroll bar. The strip's records are the list of sheets, and
// m_pActivePane is the sheet on view. Strip messages lead through OnSelectTab to ActivateWnd,
// which asks both sheets, swaps their scroll states and lays out again. RecalcLayout places the
// children from the inside rectangle and the strip width, which OnSize scales and a splitter drag
// sets. The strip must exist before sheets are added, so layout and AttachWnd create missing parts
// first.
IMPLEMENT_DYNCREATE(CGXTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXTabWnd, CWnd)
ON_MESSAGE(WM_GX_TABSELECT, OnSelectTab)
ON_MESSAGE(WM_GX_TABSTARTEDIT, OnStartLabelEdit)
ON_MESSAGE(WM_GX_TABCANACTIVATE, OnCanActivate)
ON_MESSAGE(WM_GX_TABENDEDIT, OnEndLabelEdit)
ON_MESSAGE(WM_GX_TABCANCELEDIT, OnCancelLabelEdit)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_PARENTNOTIFY()
ON_WM_ERASEBKGND()
ON_WM_NCPAINT()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

namespace
{
const UINT kHScrollId = 59904, kVScrollId = 59920, kSizeBoxId = 59936, kBeamId = 59905;
const UINT kRenameFieldId = 23001;
const UINT kSplitterCursorId = 20197;

// A window created by class name alone, as from a dialog template, has no C++ object yet, so this
// procedure offers a new one for GXAdoptSheetTabWindow to bind to the handle.
LRESULT CALLBACK TabWndClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GXAdoptSheetTabWindow(new CGXTabWnd, hWnd, message, wParam, lParam);
}

// The splitter cursor: the program's own resource, else the system's west-east arrow.
HCURSOR SplitterCursor()
{
    static HCURSOR s_hcur = NULL;
    if (s_hcur == NULL)
    {
        s_hcur = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kSplitterCursorId));
        if (s_hcur == NULL)
            s_hcur = ::LoadCursor(NULL, IDC_SIZEWE);
    }
    return s_hcur;
}

BOOL IsFrame(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd));
}
} // namespace

void AFXAPI CGXTabWnd::RegisterWndClass(HINSTANCE hInstance)
{
    GXRegisterSheetTabClass(hInstance, "CGXTabWnd", TabWndClassProc);
}

CGXTabWnd::CGXTabWnd()
{
    // The strip is made from this runtime class in CreateCommonParts and cast to CGXTabBeam, so a
    // replacement must derive from CGXTabBeam and be set before the parts are created.
    m_pBeamClass = RUNTIME_CLASS(CGXTabBeam);
    m_hcurArrow = ::LoadCursor(NULL, IDC_ARROW);
    m_brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ReadMetrics();
    CGXAppData* pAppData = GXGetAppData();
    pAppData->RegisterContainerClass(RUNTIME_CLASS(CGXTabWnd));
    // The interface component is shared through the application data: the first tab window makes
    // it and later ones find the pointer set.
    if (pAppData->m_pTabWndInterface == NULL)
    {
        pAppData->m_pTabWndInterface = new CGXTabWndInterface;
        pAppData->AddComponent(pAppData->m_pTabWndInterface);
    }
}

CGXTabWnd::~CGXTabWnd()
{
    // Covers an object whose window was never created. After a normal window destruction
    // PostNcDestroy has already set the pointer to null, so nothing is deleted twice.
    delete m_pBeam;
}

void CGXTabWnd::PostNcDestroy()
{
    // The strip goes with the window, its records and fonts with it.
    delete m_pBeam;
    m_pBeam = NULL;
    m_pActivePane = NULL;
    // The object deletes itself only when GXReleaseSheetTabWindow returns non-zero. No member may
    // be touched after this point.
    if (GXReleaseSheetTabWindow(this))
        delete this;
}

BOOL CGXTabWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the window's own painting from drawing over the strip, the bars and the sheets.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

void CGXTabWnd::ReadMetrics()
{
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // With a bar height of 17 and a new-look value of 1 this gives 19: the bar plus one pixel
    // above and one below.
    m_cyBottom = m_cyHScroll + 2 * GXSheetTabNewLook();
}

// Creation

BOOL CGXTabWnd::Create(CWnd* pParentWnd, LPCTSTR pszLabel, CCreateContext* pContext, DWORD dwStyle, UINT nID)
{
    // The "GXWND" window class must be registered for this module before the first call. Its
    // absence throws, while the later failures return FALSE.
    WNDCLASSA wc;
    if (!::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc))
        AfxThrowNotSupportedException();
    if (!CreateCommonParts(pParentWnd, dwStyle | WS_VISIBLE, nID))
        return FALSE;
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    // The window starts out empty and gets its real size only now, when the strip and bars exist
    // for OnSize to lay out.
    MoveWindow(&rect);
    m_pFirstViewClass = pContext != NULL ? pContext->m_pNewViewClass : NULL;
    CWnd* pSheet = m_pFirstViewClass != NULL ? CreateView(m_pFirstViewClass, pszLabel, pContext, nID) : NULL;
    if (pSheet == NULL)
    {
        // PostNcDestroy runs inside this call and may delete the object, so nothing but the return
        // may follow.
        DestroyWindow();
        return FALSE;
    }
    m_pActivePane = pSheet;
    // Sheets created later without an ID count up from here: with nID 100 the first sheet has 100
    // and the next gets 101.
    m_nFirstId = m_nNextId = nID;
    return TRUE;
}

BOOL CGXTabWnd::CreateCommonParts(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The scroll styles are only remembered here and stripped from the window itself. The bars are
    // separate child controls, so that the horizontal one can share its row with the strip.
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    try
    {
        // An existing handle, as for a window made from a dialog template, is kept and only the
        // parts are added.
        if (m_hWnd == NULL && !CreateEx(0, _T("GxMdiFrame"), NULL, dwStyle & ~(WS_HSCROLL | WS_VSCROLL),
                                        CRect(0, 0, 0, 0), pParentWnd, nID))
            return FALSE;
        // Both scroll bars are made even when unwanted, then just without WS_VISIBLE. The size box
        // exists only in the new look, with at least one bar and directly inside a frame window,
        // so RecalcLayout must allow for its absence.
        struct Bar
        {
            DWORD dwStyle;
            UINT nID;
            BOOL bWanted;
        } bars[] = {
            {(DWORD)(SBS_HORZ | (m_bHasHScroll ? WS_VISIBLE : 0)), kHScrollId, TRUE},
            {(DWORD)(SBS_VERT | (m_bHasVScroll ? WS_VISIBLE : 0)), kVScrollId, TRUE},
            {SBS_SIZEGRIP | WS_VISIBLE, kSizeBoxId,
             GXSheetTabNewLook() && (m_bHasHScroll || m_bHasVScroll) && IsFrame(pParentWnd)},
        };
        for (const Bar& bar : bars)
            if (bar.bWanted &&
                ::CreateWindowExA(0, "SCROLLBAR", NULL, bar.dwStyle | WS_CHILD, 0, 0, 1, 1, m_hWnd,
                                  (HMENU)(UINT_PTR)bar.nID, AfxGetInstanceHandle(), NULL) == NULL)
                AfxThrowResourceException();
        m_pBeam = (CGXTabBeam*)m_pBeamClass->CreateObject();
        if (m_pBeam == NULL || !m_pBeam->Create(WS_VISIBLE, CRect(0, 0, 1, 1), this, kBeamId))
            AfxThrowResourceException();
        m_bCreated = TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Makes the window but no tab record; that is left to the caller. When pContext is null it is
// pointed at the caller's own context object, which therefore has to outlive the call, as
// CreateView reads the template from it afterwards.
CWnd* CGXTabWnd::CreateSheetWnd(CRuntimeClass* pViewClass, CCreateContext*& pContext, CCreateContext& context,
                                UINT nID, BOOL& bInitialUpdate)
{
    bInitialUpdate = FALSE;
    // No sheet without the window's parts (a window whose creation failed has none).
    if (m_pBeam == NULL || m_hWnd == NULL)
        return NULL;
    if (nID == 0)
        nID = ++m_nNextId;
    if (pContext == NULL)
    {
        // Without a context the new sheet shares the document and template of the frame's active
        // view. Only in this case is WM_INITIALUPDATE requested; a caller with its own context
        // does not get it sent from here.
        CFrameWnd* pFrame = GetParentFrame();
        CView* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
        if (pView != NULL)
        {
            context.m_pCurrentDoc = pView->GetDocument();
            if (context.m_pCurrentDoc != NULL)
                context.m_pNewDocTemplate = context.m_pCurrentDoc->GetDocTemplate();
        }
        context.m_pLastView = pView;
        context.m_pNewViewClass = pViewClass;
        pContext = &context;
        bInitialUpdate = TRUE;
    }
    CWnd* pWnd = NULL;
    try
    {
        // A null class, a failed creation and an exception all end in the same null result.
        pWnd = pViewClass != NULL ? (CWnd*)pViewClass->CreateObject() : NULL;
        if (pWnd == NULL)
            AfxThrowMemoryException();
    }
    catch (CException* e)
    {
        e->Delete();
        return NULL;
    }
    CRect rectInside;
    GetInsideRect(rectInside);
    // Sheets lie on top of one another in the same rectangle, so only the first is created
    // visible. Later ones stay hidden until ActivateWnd shows them.
    DWORD dwStyle = WS_CHILD | (m_pBeam->GetTabCount() == 0 ? WS_VISIBLE : 0);
    // A window that fails to come up deletes itself (views do so in PostNcDestroy).
    if (!pWnd->Create(NULL, NULL, dwStyle, rectInside, this, nID, pContext))
        return NULL;
    return pWnd;
}

// Expects the tab record to be inserted already: the scroll state is stored in it, and a handler
// of WM_INITIALUPDATE may look up its own tab.
void CGXTabWnd::ShowSheetWnd(CWnd* pWnd, BOOL bInitialUpdate)
{
    if (bInitialUpdate)
        pWnd->SendMessage(WM_INITIALUPDATE);
    CRect rect;
    pWnd->GetClientRect(&rect);
    pWnd->MoveWindow(&rect, TRUE);
    SaveScrollState(m_pBeam->FindTab(pWnd));
}

CWnd* CGXTabWnd::CreateView(CRuntimeClass* pViewClass, LPCTSTR pszLabel, CCreateContext* pContext, UINT nID)
{
    CCreateContext context;
    BOOL bInitialUpdate = FALSE;
    CWnd* pWnd = CreateSheetWnd(pViewClass, pContext, context, nID, bInitialUpdate);
    if (pWnd == NULL)
        return NULL;
    // pContext cannot be null here, since CreateSheetWnd fills it in before it returns a window.
    CDocTemplate* pTemplate = pContext->m_pNewDocTemplate;
    DWORD dwValue = pTemplate != NULL && pTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))
                        ? pTemplate->m_nIDResource
                        : 0;
    m_pBeam->InsertTab(FALSE, pszLabel, pWnd, FALSE, -1, dwValue);
    ShowSheetWnd(pWnd, bInitialUpdate);
    return pWnd;
}

CWnd* CGXTabWnd::AttachWnd(CWnd* pWnd, LPCTSTR pszLabel)
{
    // A window from a dialog template may not have been laid out yet. The layout creates the strip
    // that the next test requires.
    if (!m_bCreated)
        RecalcLayout();
    if (m_pBeam == NULL || m_hWnd == NULL || pWnd == NULL)
        return NULL;
    CRect rectInside;
    GetInsideRect(rectInside);
    pWnd->MoveWindow(&rectInside);
    m_pBeam->InsertTab(FALSE, pszLabel, pWnd, FALSE, -1, 0);
    pWnd->ShowScrollBar(SB_BOTH, FALSE);
    // Only the first attached window becomes the active one at once; further ones just get a tab.
    if (m_pActivePane == NULL)
    {
        m_pActivePane = pWnd;
        pWnd->ShowWindow(SW_SHOW);
        pWnd->SetActiveWindow();
    }
    int nTab = m_pBeam->FindTab(pWnd);
    // Sent after the insertion, so the index is valid while the sheet handles the message.
    pWnd->SendMessage(WM_GX_TABATTACHED, nTab);
    SaveScrollState(nTab);
    return pWnd;
}

// Layout

void CGXTabWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(&rect);
    int n = m_cyHScroll + GXSheetTabNewLook() - 1;
    rect.bottom -= n;
    if (m_bHasVScroll)
        rect.right -= n;
}

// The bar starts one pixel right of the strip. A strip width of 200 and a splitter width of 6 give
// the columns 201 to 205.
CRect CGXTabWnd::GetSplitterRect(int nStripWidth) const
{
    CRect client, in;
    GetClientRect(&client);
    GetInsideRect(in);
    return CRect(nStripWidth + 1, in.bottom, nStripWidth + 1 + m_nSplitterWidth - 1, client.bottom);
}

// Takes the wanted rectangle without its one-pixel rim and widens it on all sides: the pane asked
// for at (1, 1) with the inside size less 2 fills the inside rectangle exactly. hdwp is a
// reference because DeferWindowPos may return a different handle, which the next call must use.
void CGXTabWnd::DeferChildPos(HDWP& hdwp, CWnd* pWnd, int x, int y, int cx, int cy, BOOL bScrollBar)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    if (bScrollBar)
    {
        if (cx < 2 || cy < 2)
            pWnd->ModifyStyle(0, WS_BORDER);
        else
            pWnd->ModifyStyle(WS_BORDER, 0);
    }
    CRect want(x - 1, y - 1, x - 1 + cx + 2, y - 1 + cy + 2);
    CRect now;
    pWnd->GetWindowRect(&now);
    ScreenToClient(&now);
    // A child already in place is left out, which saves moving and repainting it.
    if (now == want)
        return;
    hdwp = ::DeferWindowPos(hdwp, pWnd->m_hWnd, NULL, want.left, want.top, want.Width(), want.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

// Finds the window that a size grip in the lower right corner would resize: this one or its
// parent, with a sizing border and not maximized. The client corners must coincide, as the grip
// would otherwise sit away from the border it stands for.
CWnd* CGXTabWnd::GetSizingParent()
{
    if (!GXSheetTabNewLook())
        return NULL;
    CWnd* pCandidate = (GetStyle() & WS_THICKFRAME) ? this : GetParent();
    if (pCandidate == NULL || !(pCandidate->GetStyle() & WS_THICKFRAME) ||
        (pCandidate->GetStyle() & WS_MAXIMIZE))
        return NULL;
    CRect rectCand, rectMine;
    pCandidate->GetClientRect(&rectCand);
    pCandidate->ClientToScreen(&rectCand);
    ScreenToClient(&rectCand);
    GetClientRect(&rectMine);
    return rectCand.right == rectMine.right && rectCand.bottom == rectMine.bottom ? pCandidate : NULL;
}

// With bBeamOnly set, as during a splitter drag, only the bottom row is placed; the vertical bar
// and the sheet keep their positions.
void CGXTabWnd::RecalcLayout(BOOL bBeamOnly)
{
    if (!m_bCreated)
    {
        // Made from a dialog template: the parts come with the first layout.
        if (!CreateCommonParts(GetParent(), WS_CHILD | WS_HSCROLL | WS_VSCROLL, GetDlgCtrlID()))
            return;
        m_nFirstId = m_nNextId = AFX_IDW_PANE_FIRST;
    }
    CRect client, in;
    GetClientRect(&client);
    // The first layout gives the strip half the width: a client width of 801 makes it 400, held as
    // 40000 hundredths.
    if (m_nLastClientWidth == 0)
    {
        m_nStripWidth = client.Width() / 2;
        m_nStripWidth100 = m_nStripWidth * 100;
        m_nLastClientWidth = client.Width();
    }
    GetInsideRect(in);
    const int g = GXSheetTabNewLook();
    // Height of the bottom row and width of the right column without their rims. For client bottom
    // 400, inside bottom 383 and g 1, H is 15; DeferChildPos widens 384 to 399 into 383 to 400.
    const int H = client.bottom - 2 * g - in.bottom, W = client.right - 2 * g - in.right;
    // The moves of up to five children are collected and carried out together by
    // EndDeferWindowPos, so they do not visibly shift one after another.
    HDWP hdwp = ::BeginDeferWindowPos(5);

    CWnd* pHorz = GetDlgItem(kHScrollId);
    if (m_bHasHScroll)
        DeferChildPos(hdwp, pHorz, m_nStripWidth + m_nSplitterWidth, in.bottom + 1,
                      in.right - m_nStripWidth - m_nSplitterWidth, H, TRUE);
    else
        DeferChildPos(hdwp, pHorz, client.right, in.bottom + 1, 0, H, TRUE);
    if (!bBeamOnly && m_bHasVScroll)
        DeferChildPos(hdwp, GetDlgItem(kVScrollId), in.right + 1, 0, W, in.bottom, TRUE);
    CWnd* pSizeBox = GetDlgItem(kSizeBoxId);
    if (g && m_bHasHScroll && m_bHasVScroll && IsFrame(GetParent()) && pSizeBox != NULL)
    {
        DeferChildPos(hdwp, pSizeBox, in.right + 2, in.bottom + 2, W, H, FALSE);
        // The box shows a grip and accepts the mouse only while there is a window to size;
        // otherwise it is a plain disabled corner. It is repainted only when its style has
        // changed.
        BOOL bGrip = GetSizingParent() != NULL;
        DWORD dwOld = pSizeBox->GetStyle();
        pSizeBox->ModifyStyle(bGrip ? SBS_SIZEBOX : SBS_SIZEGRIP, bGrip ? SBS_SIZEGRIP : SBS_SIZEBOX);
        pSizeBox->EnableWindow(bGrip);
        if (dwOld != pSizeBox->GetStyle())
            pSizeBox->Invalidate();
    }
    DeferChildPos(hdwp, m_pBeam, 0, in.bottom + 1, m_bHasHScroll ? m_nStripWidth : client.Width(), H, FALSE);
    if (!bBeamOnly && m_pActivePane != NULL)
    {
        DeferChildPos(hdwp, m_pActivePane, 1, 1, in.Width() - 2, in.Height() - 2, FALSE);
        // Sent before the collected moves are carried out, so the pane must take the size from the
        // message, not from its window. It is sent even if the pane's rectangle stays the same.
        m_pActivePane->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(in.Width() - 3, in.Height() - 3));
    }
    ::EndDeferWindowPos(hdwp);
}

void CGXTabWnd::OnSize(UINT nType, int cx, int cy)
{
    // The rename field was placed from the old layout and would be left in the wrong spot.
    CancelRename();
    if (m_pActivePane != NULL)
        m_pActivePane->SendMessage(WM_GX_TABWNDSIZING, 1);
    // A minimized or empty window leaves the strip width and the last client width alone, so that
    // restoring it scales from the last real size.
    if (nType != SIZE_MINIMIZED && cx > 0 && cx < 32767 && cy > 0 && cy < 32767)
    {
        // A splitter drag changes only the whole-pixel width, so the hundredths are renewed from
        // it here. Otherwise they keep the fraction, which stops repeated resizing from shifting
        // the splitter by rounding.
        if (m_nStripWidth100 / 100 != m_nStripWidth)
            m_nStripWidth100 = m_nStripWidth * 100;
        if (m_pBeam != NULL && m_nLastClientWidth != 0 && m_nStripWidth100 != 0)
        {
            // 64 bits: a wide window times a wide strip passes the 32-bit range.
            LONGLONG a = (LONGLONG)(m_pBeam->m_nButtonAreaWidth - 20) * 100;
            // Only the part beyond the button area less 20 pixels grows with the window. Strip
            // 300, button area 60 and a client going from 600 to 900: a is 4000, (30000 - 4000) *
            // 900 / 600 + 4000 is 43000, so the strip becomes 430.
            m_nStripWidth100 = (int)(((LONGLONG)m_nStripWidth100 - a) * cx / m_nLastClientWidth + a);
        }
        else if (m_nStripWidth100 == 0)
            m_nStripWidth100 = (cx / 2) * 100;
        m_nStripWidth = m_nStripWidth100 / 100;
        m_nLastClientWidth = cx;
        RecalcLayout(FALSE);
    }
    CWnd::OnSize(nType, cx, cy);
    UpdateWindow();
    // Tested again because the messages sent above can lead to the pane being destroyed, and
    // OnParentNotify then clears the pointer.
    if (m_pActivePane != NULL)
    {
        m_pActivePane->SendMessage(WM_GX_TABWNDSIZING, 0);
        CRect rect;
        m_pActivePane->GetClientRect(&rect);
        m_pActivePane->SendMessage(WM_SIZE, nType, MAKELPARAM(rect.Width(), rect.Height()));
    }
}

// Painting

void CGXTabWnd::OnPaint()
{
    if (!m_bCreated)
        RecalcLayout();
    // Constructed before the early return, because BeginPaint validates the update region. Without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_bHasHScroll)
        return;
    CRect bar = GetSplitterRect(m_nStripWidth);
    // One colour for each pixel column from left to right, which makes the bar look raised between
    // two black lines.
    const COLORREF colors[] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                               ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
    for (int i = 0; i < 5; i++)
        dc.FillSolidRect(bar.left + i, bar.top, 1, bar.Height(), colors[i]);
    if (GXSheetTabOldLook())
        dc.FillSolidRect(bar.left, bar.top, 5, 1, RGB(0, 0, 0));
}

BOOL CGXTabWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    // Only a column at the right edge, as wide as the scroll bar, is filled. The rest is left to
    // the children and OnPaint, and returning TRUE stops any further erasing.
    rect.left = rect.right - (m_cyHScroll + 2 * GXSheetTabNewLook());
    pDC->FillRect(&rect, &m_brFace);
    return TRUE;
}

void CGXTabWnd::OnNcPaint()
{
    Default();
    if (m_bDrawFrame || (GetExStyle() & WS_EX_CLIENTEDGE))
        GXDrawFrameInParent(this);
}

// Splitter

void CGXTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Happens for a click on the splitter too, so the keyboard stays with the sheet.
    if (m_pActivePane != NULL)
        m_pActivePane->SetFocus();
    CRect client;
    GetClientRect(&client);
    if (m_bHasHScroll && point.x >= m_nStripWidth + 1 && point.x <= m_nStripWidth + m_nSplitterWidth &&
        point.y >= client.bottom - m_cyHScroll && point.y <= client.bottom)
    {
        // The capture keeps the drag going outside the window and brings the button release here.
        SetCapture();
        m_bDragging = TRUE;
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CGXTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (m_bDragging)
    {
        if (point.x == m_nStripWidth)
            return;
        const int nMin = m_pBeam->m_nButtonAreaWidth + 20;
        const int nMax = client.right - 2 * (m_cyHScroll + 2 * GXSheetTabNewLook());
        // A position out of range is ignored, not clamped: the splitter stays where the last
        // accepted move put it. The limits keep 20 pixels of tabs beside the buttons and room for
        // the scroll bar.
        if (point.x < nMin || point.x > nMax)
            return;
        // The old bar has to be invalidated before m_nStripWidth changes, since its rectangle is
        // computed from that width.
        CRect bar = GetSplitterRect(m_nStripWidth);
        bar.top = client.bottom - (m_cyHScroll + 2 * GXSheetTabNewLook());
        InvalidateRect(&bar, FALSE);
        // The strip is repainted from the further left of the old and new edges. A drag from 300
        // to 250 sets 250 and invalidates from 249 on; tabs left of that are not redrawn.
        m_pBeam->m_nRepaintHint = std::min(m_nStripWidth, (int)point.x);
        m_nStripWidth = point.x;
        RecalcLayout(TRUE);
        CRect rectBeam;
        m_pBeam->GetClientRect(&rectBeam);
        rectBeam.left = std::max(0, m_pBeam->m_nRepaintHint - 1);
        m_pBeam->InvalidateRect(&rectBeam);
        // Both windows paint at once, so the bar and the strip follow the mouse without waiting
        // for the message queue.
        UpdateWindow();
        m_pBeam->UpdateWindow();
        return;
    }
    if (m_bHasHScroll && GetSplitterRect(m_nStripWidth).PtInRect(point))
        ::SetCursor(SplitterCursor());
    CWnd::OnMouseMove(nFlags, point);
}

void CGXTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging)
    {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The release position is handled as one last move, which works only while m_bDragging is
    // still set.
    OnMouseMove(nFlags, point);
    m_bDragging = FALSE;
    ::ReleaseCapture();
    // The hint has to stay in force until UpdateWindow has painted the strip, and only then goes
    // back to its normal value.
    m_pBeam->m_nRepaintHint = -2;
    m_pBeam->Invalidate();
    m_pBeam->UpdateWindow();
    m_pBeam->m_nRepaintHint = -1;
}

BOOL CGXTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && !m_bDragging)
        return TRUE; // the mouse-move handler chose the cursor
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Scrolling, focus, system changes

void CGXTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CancelRename();
    // The bars are children of this window, so their notifications arrive here. The sheet gets
    // them with the code, position and bar handle unchanged.
    if (m_pActivePane != NULL)
        m_pActivePane->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)pScrollBar->GetSafeHwnd());
}

void CGXTabWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CancelRename();
    if (m_pActivePane != NULL)
        m_pActivePane->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)pScrollBar->GetSafeHwnd());
}

void CGXTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The focus is passed on to the sheet, except when it has just come from there; otherwise the
    // sheet could not give it up to this window.
    if (m_pActivePane != NULL && m_pActivePane->GetSafeHwnd() != pOldWnd->GetSafeHwnd())
        m_pActivePane->SetFocus();
}

void CGXTabWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // A pane destroyed behind the tab window's back (a view closed by its frame or document) is
    // no longer the active pane: nothing may reach it afterwards.
    if (LOWORD(message) == WM_DESTROY && m_pActivePane != NULL && (HWND)lParam == m_pActivePane->m_hWnd)
        m_pActivePane = NULL;
    CWnd::OnParentNotify(message, lParam);
}

void CGXTabWnd::OnSysColorChange()
{
    GXGetSysColorTable()->Refresh();
    // The brush object must be emptied before it can take a new handle.
    m_brFace.DeleteObject();
    m_brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    CWnd::OnSysColorChange();
}

void CGXTabWnd::OnSettingChange(UINT, LPCTSTR)
{
    GXRefreshDateTimeSettings();
    // The layout is computed from these metrics, so they are read again first.
    ReadMetrics();
    RecalcLayout();
}

// Sheets

namespace
{
// A tab's saved scroll state per direction: vertical first, then horizontal.
struct ScrollState
{
    int nBar;
    SCROLLINFO* pInfo;
};

// The entries point into the tab record and are valid only while that record exists.
std::array<ScrollState, 2> ScrollStatesOf(CGXTabInfo& tab)
{
    return {{{SB_VERT, &tab.vertInfo}, {SB_HORZ, &tab.horzInfo}}};
}
} // namespace

void CGXTabWnd::SaveScrollState(int nTab)
{
    // Callers pass the result of FindTab directly, so a window without a tab ends here with its
    // negative index.
    if (nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return;
    CGXTabInfo& tab = m_pBeam->GetTab(nTab);
    CWnd* pWnd = tab.pExtra;
    for (const ScrollState& d : ScrollStatesOf(tab))
    {
        SCROLLINFO& info = *d.pInfo;
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        if (!pWnd->GetScrollInfo(d.nBar, &info, SIF_ALL))
        {
            pWnd->GetScrollRange(d.nBar, &info.nMin, &info.nMax);
            info.nPos = pWnd->GetScrollPos(d.nBar);
        }
        // RestoreScrollState sets the position from nTrackPos, so it has to hold the resting
        // position, not a leftover from thumb tracking.
        info.nTrackPos = info.nPos;
    }
}

void CGXTabWnd::RestoreScrollState(int nTab)
{
    if (nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return;
    CGXTabInfo& tab = m_pBeam->GetTab(nTab);
    CWnd* pWnd = tab.pExtra;
    for (const ScrollState& d : ScrollStatesOf(tab))
    {
        // A copy, so that the changed mask does not get into the saved state.
        SCROLLINFO info = *d.pInfo;
        // A maximum of 0 means that nothing was saved or there was nothing to scroll; the sheet's
        // bar is left as it is.
        if (info.nMax == 0)
            continue;
        // SIF_DISABLENOSCROLL greys out a bar that has nothing to scroll where Windows would
        // otherwise remove it.
        info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        if (!pWnd->SetScrollInfo(d.nBar, &info, TRUE))
            pWnd->SetScrollRange(d.nBar, info.nMin, info.nMax, TRUE);
        pWnd->SetScrollPos(d.nBar, info.nTrackPos, TRUE);
    }
}

// Answers non-zero to refuse a change of sheet, also for an index out of range. The old sheet is
// asked first and the new one only if the old agrees; after a refusal the old sheet gets the focus
// back. ActivateWnd calls this directly as well.
LRESULT CGXTabWnd::OnCanActivate(WPARAM wParam, LPARAM)
{
    int nTab = (int)wParam;
    if (nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return 1;
    CWnd* pWnd = m_pBeam->GetTab(nTab).pExtra;
    if (pWnd == m_pActivePane || m_pActivePane == NULL)
        return 0;
    LRESULT lVeto = m_pActivePane->SendMessage(WM_GX_TABCANCHANGESHEET, 0);
    if (lVeto == 0)
        lVeto = pWnd->SendMessage(WM_GX_TABCANCHANGESHEET, 1);
    if (lVeto != 0)
        m_pActivePane->SetFocus();
    return lVeto;
}

void CGXTabWnd::ActivateWnd(CWnd* pWnd)
{
    int nTab = m_pBeam->FindTab(pWnd);
    if (nTab < 0)
        return;
    // Null after RemoveWnd or the destruction of the pane: then there is nobody to ask, no state
    // to save and nothing to hide.
    if (m_pActivePane != NULL)
    {
        if (OnCanActivate(nTab, 0) != 0)
            return;
        if (m_pActivePane != pWnd)
        {
            SaveScrollState(m_pBeam->FindTab(m_pActivePane));
            m_pActivePane->ShowWindow(SW_HIDE);
        }
    }
    m_pBeam->MakeTabVisible(nTab);
    if (m_pBeam->m_nCurrent != nTab)
    {
        m_pBeam->m_nCurrent = nTab;
        m_pBeam->Invalidate();
    }
    m_pBeam->UpdateWindow();

    // Set before the focus changes and before the layout, because OnSetFocus and RecalcLayout both
    // act on m_pActivePane.
    m_pActivePane = pWnd;
    pWnd->ShowWindow(SW_SHOW);
    pWnd->SetFocus();
    // Only a view can be the frame's active view; other windows are just shown and focused.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
    {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->SetActiveView((CView*)pWnd);
        CWnd* pMain = AfxGetMainWnd();
        if (IsFrame(pMain))
            ((CFrameWnd*)pMain)->DelayUpdateFrameMenu(NULL);
    }
    RestoreScrollState(nTab);
    pWnd->Invalidate();
    CRect rect;
    pWnd->GetWindowRect(&rect);
    ScreenToClient(&rect);
    pWnd->MoveWindow(&rect, TRUE);
    // Layout sizes only the active pane, so a sheet that was hidden while the window was resized
    // gets its current size here.
    RecalcLayout(FALSE);
}

void CGXTabWnd::ActivateTab(int nTab)
{
    if (nTab >= 0 && nTab < m_pBeam->GetTabCount())
        ActivateWnd(m_pBeam->GetTab(nTab).pExtra);
}

LRESULT CGXTabWnd::OnSelectTab(WPARAM wParam, LPARAM)
{
    int nTab = (int)wParam;
    // The message is posted, so the tab may have been deleted before it arrives.
    if (nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return 0;
    CWnd* pWnd = m_pBeam->GetTab(nTab).pExtra;
    if (pWnd != m_pActivePane)
    {
        ActivateWnd(pWnd);
        return 0;
    }
    MSG msg;
    if (::PeekMessage(&msg, m_hWnd, WM_GX_TABSTARTEDIT, WM_GX_TABSTARTEDIT, PM_NOREMOVE))
        return 0; // a rename follows: the focus must stay with its field
    if (pWnd->IsKindOf(RUNTIME_CLASS(CView)) && GetParentFrame() != NULL)
        GetParentFrame()->SetActiveView((CView*)pWnd);
    pWnd->SetFocus();
    pWnd->Invalidate();
    return 0;
}

void CGXTabWnd::RemoveWnd(CWnd* pWnd)
{
    int nTab = m_pBeam->FindTab(pWnd);
    int nCount = m_pBeam->GetTabCount();
    // The last remaining sheet cannot be removed.
    if (nCount < 2 || nTab < 0)
        return;
    // With four tabs and tab 2 current, removing tab 0 makes k 1, the same sheet. Removing tab 3
    // while it is current gives min(3, 2) = 2, the new last tab.
    int nCurrent = m_pBeam->GetCurrentTab();
    // The current sheet stays active when one before it goes, one place further left, not the
    // sheet that moves to its old place: the workbook's manager keeps that same sheet as its
    // active one, and the sheet shown must be the one the workbook says is active.
    int k = nTab < nCurrent ? nCurrent - 1 : std::min(nCurrent, nCount - 2);
    // With no active pane ActivateWnd skips the veto, so no sheet can block the removal halfway,
    // and it does not touch the destroyed window.
    m_pActivePane = NULL;
    // When the record owns the window, its destructor destroys the window and deletes the object.
    if (!m_pBeam->GetTab(nTab).bDeleteExtra)
        pWnd->DestroyWindow();
    m_pBeam->DeleteTab(nTab);
    // Keeps the first shown tab from lying beyond the one about to be activated.
    m_pBeam->m_nFirstTab = std::min(m_pBeam->m_nFirstTab, k);
    ActivateTab(k);
}

void CGXTabWnd::RemoveTab(int nTab)
{
    if (nTab >= 0 && nTab < m_pBeam->GetTabCount())
        RemoveWnd(m_pBeam->GetTab(nTab).pExtra);
}

// Names

LPCTSTR CGXTabWnd::GetTabName(const CWnd* pWnd)
{
    int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pWnd) : -1;
    // The pointer leads into the tab's own label: it holds until the label changes or the tab is
    // deleted. Null means that the window has no tab.
    return nTab >= 0 ? (LPCTSTR)m_pBeam->GetTab(nTab).sLabel : NULL;
}

void CGXTabWnd::SetTabName(const CWnd* pWnd, LPCTSTR pszName, BOOL bNotify)
{
    int nTab = m_pBeam != NULL ? m_pBeam->FindTab(pWnd) : -1;
    if (nTab >= 0)
        SetTabNameAt(nTab, pszName, bNotify);
}

void CGXTabWnd::SetTabNameAt(int nTab, LPCTSTR pszName, BOOL bNotify)
{
    if (m_pBeam == NULL || nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return;
    CGXTabInfo& tab = m_pBeam->GetTab(nTab);
    tab.sLabel = pszName != NULL ? pszName : _T("");
    // The tab's width depends on its label, so it is measured again before the repaint.
    m_pBeam->AdjustTabSize(nTab);
    m_pBeam->Invalidate();
    // The sheet hears of it as of a rename by the user.
    if (bNotify && tab.pExtra != NULL)
        tab.pExtra->SendMessage(WM_GX_TABRENAMED, nTab);
}

// Renaming

void CGXTabWnd::CancelRename()
{
    if (m_pEdit != NULL)
        OnCancelLabelEdit(0, 0);
}

LRESULT CGXTabWnd::OnStartLabelEdit(WPARAM wParam, LPARAM)
{
    int nTab = (int)wParam;
    if (m_pEdit != NULL || nTab < 0 || nTab >= m_pBeam->GetTabCount())
        return 0;
    CWnd* pSheet = m_pBeam->GetTab(nTab).pExtra;
    // A sheet that does not handle the message answers 0, which refuses the rename.
    if (pSheet == NULL || pSheet->SendMessage(WM_GX_TABCANRENAME, nTab) == 0)
        return 0;
    CRect in;
    GetInsideRect(in);
    int cw, ch;
    {
        // The inner block releases the device context before the field is created, and the old
        // font is put back before that.
        CClientDC dc(m_pBeam);
        CFont* pOld = dc.SelectObject(m_pBeam->m_pFontNormal);
        CSize size = dc.GetTextExtent(_T("W"), 1);
        cw = size.cx;
        ch = size.cy;
        dc.SelectObject(pOld);
    }
    const int f = ::GetSystemMetrics(SM_CYDLGFRAME);
    int nLeft = m_pBeam->GetTabLeft(nTab), nWidth = 15 * cw;
    // The field sits just above the strip, 15 letters wide. With cw 12, ch 16, f 3 and an inside
    // bottom of 383 it is 180 wide and goes from 345 to 373. If it would pass a right edge of 500,
    // it is moved left to 320.
    int nTop = in.bottom - 2 * (ch + f);
    if (nTop < 1)
        nTop = 0;
    if (nLeft + nWidth > in.right)
        nLeft = std::max(0, (int)in.right - nWidth);
    // A tab scrolled out to the left has a negative position; its field starts at the window's
    // edge.
    if (nLeft < 0)
    {
        nLeft = 0;
        nWidth = std::min(nWidth, (int)in.right);
    }
    CRect rect(nLeft, nTop, nLeft + nWidth, nTop + 4 * f + ch);
    DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (GXSheetTabOldLook() ? WS_DLGFRAME : 0);
    CGXEditLabelPopup* pEdit = new CGXEditLabelPopup;
    if (!pEdit->Create(dwStyle, rect, this, kRenameFieldId))
    {
        delete pEdit;
        return 0;
    }
    // Stored only once the window exists, so a non-null m_pEdit means a live field. A second
    // rename is refused until it is cleared.
    m_pEdit = pEdit;
    pEdit->SetWindowText(m_pBeam->GetTab(nTab).sLabel);
    pEdit->SetFont(m_pBeam->m_pFontNormal);
    pEdit->SetFocus();
    return 0;
}

LRESULT CGXTabWnd::OnEndLabelEdit(WPARAM, LPARAM)
{
    CGXEditLabelPopup* pEdit = m_pEdit;
    if (pEdit == NULL)
        return 0;
    m_pEdit = NULL; // the focus loss while it goes finds no field
    CString sLabel;
    // The text has to be read before the field's window is destroyed.
    pEdit->GetWindowText(sLabel);
    pEdit->DestroyWindow();
    int nTab = m_pBeam->GetCurrentTab();
    if (nTab >= 0)
    {
        m_pBeam->GetTab(nTab).sLabel = sLabel;
        m_pBeam->AdjustTabSize(nTab);
        CWnd* pSheet = m_pBeam->GetTab(nTab).pExtra;
        if (pSheet != NULL)
            pSheet->SendMessage(WM_GX_TABRENAMED, nTab);
    }
    return 0;
}

LRESULT CGXTabWnd::OnCancelLabelEdit(WPARAM, LPARAM)
{
    CGXEditLabelPopup* pEdit = m_pEdit;
    // Cleared before the window is destroyed: the field's loss of focus can bring a second cancel
    // message, which then finds null and does nothing.
    m_pEdit = NULL;
    if (pEdit != NULL)
        pEdit->DestroyWindow();
    return 0;
}
