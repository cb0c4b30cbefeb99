// CDrawObject: handles, hit tests, invalidation and the stream of the base part.
#include "station/record/DrawObject.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawDoc.h"
#include "station/record/DrawViewBase.h"

// Supplies what the drawing's objects share: a rectangle with handles, pen and brush descriptions,
// hit tests, repaint requests and the base part of the stream. A drag passes through MoveHandleTo
// to MoveTo, and Invalidate then reaches the views through m_pDocument; without a document it does
// nothing. Drawing code brackets its output with SelectTools and RestoreTools and learns the
// printed range from the view that CDrawnFor has set. Handle count, handle positions and moves are
// called virtually, so a derived class can replace one step and keep the rest.
IMPLEMENT_SERIAL(CDrawObject, CObject, 0)

using namespace archive_fields;

CDrawObject::CDrawObject() : m_position(0, 0, 0, 0), m_bPen(FALSE), m_logpen(), m_bBrush(FALSE), m_logbrush()
{
}

CDrawObject::CDrawObject(const RECT& rect) : m_position(rect), m_bPen(TRUE), m_bBrush(TRUE)
{
    m_logpen.lopnStyle = PS_INSIDEFRAME;
    m_logpen.lopnWidth = POINT{1, 1};
    m_logpen.lopnColor = RGB(0, 0, 0);
    m_logbrush.lbStyle = BS_SOLID;
    m_logbrush.lbColor = RGB(192, 192, 192);
    m_logbrush.lbHatch = 0;
}

CDrawObject::~CDrawObject()
{
}

void CDrawObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Loading reads in exactly this order, so a field added or moved here must change there
        // too.
        Store(ar, m_position);
        ar << ToWord(m_bPen);
        Store(ar, m_logpen);
        ar << ToWord(m_bBrush);
        Store(ar, m_logbrush);
        StoreEnd(ar);
    }
    else
    {
        WORD w;
        Load(ar, m_position);
        ar >> w;
        m_bPen = w;
        Load(ar, m_logpen);
        ar >> w;
        m_bBrush = w;
        Load(ar, m_logbrush);
        SkipEnd(ar);
    }
}

int CDrawObject::GetHandleCount()
{
    return 8;
}

// Handles run clockwise from 1 at left/top; 1 and any unknown number take the default case. The
// height may be negative: with top 100 and bottom 0 the centre is 100 + (-100 / 2) = 50.
CPoint CDrawObject::GetHandle(int nHandle)
{
    const CRect& r = m_position;
    int xCentre = r.left + r.Width() / 2, yCentre = r.top + r.Height() / 2;
    switch (nHandle)
    {
    case 2:
        return CPoint(xCentre, r.top);
    case 3:
        return CPoint(r.right, r.top);
    case 4:
        return CPoint(r.right, yCentre);
    case 5:
        return CPoint(r.right, r.bottom);
    case 6:
        return CPoint(xCentre, r.bottom);
    case 7:
        return CPoint(r.left, r.bottom);
    case 8:
        return CPoint(r.left, yCentre);
    default:
        return CPoint(r.left, r.top);
    }
}

// Opposite handles share a cursor. These are shared system cursors, so the caller must not destroy
// them.
HCURSOR CDrawObject::GetHandleCursor(int nHandle)
{
    LPCTSTR id;
    switch (nHandle)
    {
    case 2:
    case 6:
        id = IDC_SIZENS;
        break;
    case 3:
    case 7:
        id = IDC_SIZENESW;
        break;
    case 4:
    case 8:
        id = IDC_SIZEWE;
        break;
    default:
        id = IDC_SIZENWSE;
    }
    return ::LoadCursor(NULL, id);
}

void CDrawObject::SetLineColor(COLORREF color)
{
    m_logpen.lopnColor = color;
    Invalidate();
}

COLORREF CDrawObject::GetLineColor()
{
    return m_logpen.lopnColor;
}

void CDrawObject::SetLineWeight(int nWeight)
{
    m_logpen.lopnWidth = POINT{nWeight, nWeight};
    Invalidate();
}

int CDrawObject::GetLineWeight()
{
    return m_logpen.lopnWidth.x;
}

void CDrawObject::SetFillColor(COLORREF color)
{
    m_logbrush.lbColor = color;
    Invalidate();
}

COLORREF CDrawObject::GetFillColor()
{
    return m_logbrush.lbColor;
}

// Sets the rectangle without a repaint; MoveTo is the way to change it and refresh the views.
void CDrawObject::SetBoundsRect(int left, int top, int right, int bottom)
{
    m_position.SetRect(left, top, right, bottom);
}

void CDrawObject::Draw(CDC*)
{
}

BOOL CDrawObject::SelectTools(CDC* pDC, SDrawTools& tools)
{
    // Both tools are created before either is selected, so a failure leaves the DC as it was.
    if (!tools.brush.CreateBrushIndirect(&m_logbrush) || !tools.pen.CreatePenIndirect(&m_logpen))
        return FALSE;
    // A cleared flag selects the stock null object, which leaves out the fill or the outline. The
    // caller must run RestoreTools before tools goes out of scope, since GDI objects must not be
    // deleted while selected in a DC.
    tools.pOldBrush =
        m_bBrush ? (CGdiObject*)pDC->SelectObject(&tools.brush) : pDC->SelectStockObject(NULL_BRUSH);
    tools.pOldPen = m_bPen ? (CGdiObject*)pDC->SelectObject(&tools.pen) : pDC->SelectStockObject(NULL_PEN);
    return TRUE;
}

void CDrawObject::RestoreTools(CDC* pDC, SDrawTools& tools)
{
    if (tools.pOldBrush != NULL)
        pDC->SelectObject(tools.pOldBrush);
    if (tools.pOldPen != NULL)
        pDC->SelectObject(tools.pOldPen);
}

namespace
{
// Set while a document draws its page for a view; the user-interface thread alone draws.
CDrawViewBase* s_pDrawnFor = NULL;
} // namespace

// Remembers the view set before, so nested drawing falls back to the outer view when the inner
// object is destroyed. It belongs on the stack, where destruction runs in reverse order.
CDrawObject::CDrawnFor::CDrawnFor(CDrawViewBase* pView) : m_pPrevious(s_pDrawnFor)
{
    s_pDrawnFor = pView;
}

CDrawObject::CDrawnFor::~CDrawnFor()
{
    s_pDrawnFor = m_pPrevious;
}

CDrawViewBase* CDrawObject::GetDrawnFor()
{
    return s_pDrawnFor;
}

BOOL CDrawObject::GetPrintSlice(CDC* pDC, int& from, int& to)
{
    // Screen drawing has no slice. On FALSE the two ends may be unset, so callers use them only
    // after TRUE.
    if (!pDC->IsPrinting())
        return FALSE;
    // The slice of the view printing, not of whichever view is in front.
    CDrawViewBase* pView = GetDrawnFor();
    return pView != NULL && pView->GetPrintSlice(from, to);
}

void CDrawObject::DrawTracker(CDC* pDC, int nState)
{
    if (nState != 1 && nState != 2)
        return;
    int nCount = GetHandleCount();
    for (int n = 1; n <= nCount; n++)
    {
        CPoint handle = GetHandle(n);
        // Inverting twice restores the pixels, so a second call with the same handles erases the
        // marks. A handle at x = 50 covers 47 to 53.
        pDC->PatBlt(handle.x - 3, handle.y - 3, 7, 7, DSTINVERT);
    }
}

void CDrawObject::InvalidateIn(CDrawViewBase* pView)
{
    if (pView != NULL)
        pView->InvalidateObject(this);
    else
        Invalidate();
}

void CDrawObject::InvalidatePartIn(CDrawViewBase* pView, const RECT& part)
{
    CView* pWnd = pView != NULL ? pView->GetView() : NULL;
    if (pWnd == NULL || pWnd->m_hWnd == NULL || pView->IsSelected(this))
    {
        InvalidateIn(pView);
        return;
    }
    CPoint topLeft(part.left, part.top), bottomRight(part.right, part.bottom);
    pView->DocToClient(topLeft);
    pView->DocToClient(bottomRight);
    CRect rect(topLeft, bottomRight);
    // The conversion can turn the corners over, and InflateRect would then shrink the rectangle:
    // top 80 and bottom 40 would become 70 and 50. Put in order first, 40 to 80 grows to 30 to 90.
    rect.NormalizeRect();
    rect.InflateRect(10, 10);
    pWnd->InvalidateRect(&rect, FALSE);
}

void CDrawObject::MoveTo(const RECT& rect)
{
    if (m_position == rect)
        return;
    // The views look at the object's current rectangle, so the old place must be invalidated
    // before the assignment and the new one after it.
    Invalidate();
    m_position = rect;
    Invalidate();
}

CRect CDrawObject::GetHandleRect(int nHandle, CDrawViewBase* pView)
{
    if (pView == NULL)
        return CRect(0, 0, 0, 0);
    CPoint point = GetHandle(nHandle);
    // The square is built in client pixels and converted back, so a handle stays equally easy to
    // grab at every zoom.
    pView->DocToClient(point);
    CRect rect(point.x - 3, point.y - 3, point.x + 3, point.y + 3);
    pView->ClientToDoc(rect);
    return rect;
}

int CDrawObject::HitTest(CPoint point, CDrawViewBase* pView, BOOL bSelected)
{
    // Logical y grows upwards here: the bottom lies below the top.
    auto inside = [&point](const CRect& r) {
        return point.x >= r.left && point.x < r.right && point.y <= r.top && point.y > r.bottom;
    };
    // Unselected, the result is just 1 or 0 for the rectangle. Selected, it is the number of the
    // first handle hit, and a click inside but off the handles gives 0.
    if (!bSelected)
        return inside(m_position) ? 1 : 0;
    int nCount = GetHandleCount();
    for (int n = 1; n <= nCount; n++)
        if (inside(GetHandleRect(n, pView)))
            return n;
    return 0;
}

BOOL CDrawObject::Intersects(const RECT& rect)
{
    CRect mine(m_position), other(rect), common;
    // IntersectRect needs ordered edges, while the stored rectangle may have its top above its
    // bottom in value. A rectangle without width or height intersects nothing.
    mine.NormalizeRect();
    other.NormalizeRect();
    return common.IntersectRect(&mine, &other);
}

// Moves only the edges that belong to the handle: handle 3 dragged to (250, 120) sets right to 250
// and top to 120, and left and bottom stay. An edge may pass the opposite one; the rectangle is
// not put back in order.
void CDrawObject::MoveHandleTo(int nHandle, int x, int y)
{
    CRect rect = m_position;
    switch (nHandle)
    {
    case 2:
        rect.top = y;
        break;
    case 3:
        rect.right = x;
        rect.top = y;
        break;
    case 4:
        rect.right = x;
        break;
    case 5:
        rect.right = x;
        rect.bottom = y;
        break;
    case 6:
        rect.bottom = y;
        break;
    case 7:
        rect.left = x;
        rect.bottom = y;
        break;
    case 8:
        rect.left = x;
        break;
    default:
        rect.left = x;
        rect.top = y;
    }
    MoveTo(rect);
}

void CDrawObject::Invalidate()
{
    // Hint 1: each view invalidates the object's rectangle.
    if (m_pDocument != NULL)
        m_pDocument->UpdateAllViews(NULL, 1, this);
}

void CDrawObject::Remove()
{
    // The object must have been created with new, and no pointer to it may be used afterwards.
    // Nothing here takes it out of the document's lists.
    delete this;
}
