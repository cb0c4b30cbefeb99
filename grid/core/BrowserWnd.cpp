// The browser window.
#include "grid/core/BrowserWnd.h"
#include "FrameworkIds.h"
#include "PaintDC.h"

// Joins an MFC window to the grid engine that the same object inherits. Commands and key
// translation go to the grid's handlers first, and the CWnd versions run only when those return
// FALSE. Painting and printing are passed on to the grid, and the record commands become moves of
// the current cell. InitializeGrid has to run before the first paint, since OnPaint throws until
// m_bInitDone is set.
IMPLEMENT_DYNCREATE(CGXBrowserWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXBrowserWnd, CWnd)
ON_WM_PAINT()
ON_COMMAND(ID_RECORD_FIRST, OnRecordFirst)
ON_COMMAND(ID_RECORD_LAST, OnRecordLast)
ON_COMMAND(ID_RECORD_NEXT, OnRecordNext)
ON_COMMAND(ID_RECORD_PREV, OnRecordPrev)
ON_UPDATE_COMMAND_UI(ID_RECORD_FIRST, OnUpdateRecordFirstPrev)
ON_UPDATE_COMMAND_UI(ID_RECORD_PREV, OnUpdateRecordFirstPrev)
ON_UPDATE_COMMAND_UI(ID_RECORD_NEXT, OnUpdateRecordNextLast)
ON_UPDATE_COMMAND_UI(ID_RECORD_LAST, OnUpdateRecordNextLast)
END_MESSAGE_MAP()

namespace
{
CMapPtrToWord& SelfDeletingMap()
{
    // Built on the first call, so a registration from another file's static initialisation still
    // finds a constructed map. Only the presence of a key counts; the stored 1 is not read.
    static CMapPtrToWord s_map(10);
    return s_map;
}
} // namespace

CGXBrowserWnd::CGXBrowserWnd()
{
    m_pGridWnd = this;
    m_pGridDoc = NULL;
    m_bIsViewContext = FALSE;
}

BOOL CGXBrowserWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(NULL, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CGXBrowserWnd::RegisterSelfDeleting(CGXBrowserWnd* pWnd)
{
    SelfDeletingMap().SetAt(pWnd, 1);
}

void CGXBrowserWnd::InitializeGrid()
{
    OnGridInitialUpdate();
}

void CGXBrowserWnd::BeginPrintJob(CDC* pDC, CPrintInfo* pInfo)
{
    OnGridBeginPrinting(pDC, pInfo);
}

void CGXBrowserWnd::EndPrintJob(CDC* pDC, CPrintInfo* pInfo)
{
    OnGridEndPrinting(pDC, pInfo);
}

void CGXBrowserWnd::PrintPageBody(CDC* pDC, CPrintInfo* pInfo)
{
    OnGridPrint(pDC, pInfo);
}

void CGXBrowserWnd::PostNcDestroy()
{
    WORD w;
    // The entry goes before the object does: a later window allocated at the same address would
    // otherwise be found here and deleted although its owner still holds it.
    if (SelfDeletingMap().Lookup(this, w))
    {
        SelfDeletingMap().RemoveKey(this);
        delete this;
    }
}

LRESULT CGXBrowserWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DispatchGridMessage(message, wParam, lParam,
                               [&]() { return CWnd::WindowProc(message, wParam, lParam); });
}

BOOL CGXBrowserWnd::PreTranslateMessage(MSG* pMsg)
{
    return OnGridPreTranslateMessage(pMsg) || CWnd::PreTranslateMessage(pMsg);
}

BOOL CGXBrowserWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return OnGridCommand(wParam, lParam) || CWnd::OnCommand(wParam, lParam);
}

void CGXBrowserWnd::OnPaint()
{
    CPaintDC dc(this);
    // The CPaintDC already stands here, so its destructor ends the paint cycle even when the
    // exception leaves the handler.
    if (!m_bInitDone)
        AfxThrowNotSupportedException();
    OnGridPrepareDC(&dc);
    OnGridDraw(&dc);
}

void CGXBrowserWnd::OnRecordFirst()
{
    MoveCurrentCellBy(7, 1, TRUE);
}

void CGXBrowserWnd::OnRecordLast()
{
    MoveCurrentCellBy(8, 1, TRUE);
}

void CGXBrowserWnd::OnRecordNext()
{
    MoveCurrentCellBy(3, 1, TRUE);
}

void CGXBrowserWnd::OnRecordPrev()
{
    MoveCurrentCellBy(1, 1, TRUE);
}

void CGXBrowserWnd::OnUpdateRecordFirstPrev(CCmdUI* pCmdUI)
{
    // The m_pParam test comes first, so the grid is not asked for its position before its
    // parameters exist.
    pCmdUI->Enable(m_pParam != NULL && !IsFirstRecordCurrent());
}

void CGXBrowserWnd::OnUpdateRecordNextLast(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pParam != NULL && !IsLastRowCurrent());
}
