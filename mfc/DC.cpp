// Device contexts: output/attribute handles, mapping and drawing helpers.
#include "DC.h"
#include "AfxState.h"
#include "Wnd.h"
#include "DCSelections.h"
#include <atomic>

namespace
{
// Process-wide tally raised by Attach, Detach, RestoreDC and the object selections below. It is
// atomic because threads share it; relaxed order suffices for a plain count but makes no other
// memory visible.
std::atomic<ULONG> s_nSelections{0};
} // namespace

ULONG AFXAPI AfxGetDCSelectionCount()
{
    return s_nSelections.load(std::memory_order_relaxed);
}

void AFXAPI AfxCountDCSelection()
{
    s_nSelections.fetch_add(1, std::memory_order_relaxed);
}

IMPLEMENT_DYNCREATE(CDC, CObject)

static CDC* AfxNewTempDC()
{
    return new CDC;
}

// The map belongs to the calling thread, and AfxNewTempDC is its factory for temporary wrappers.
// DeleteTempMap discards those, so a pointer obtained here should not be kept for later.
CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return AfxGetThreadState()->m_dcMap.FromHandle(hDC, &AfxNewTempDC);
}
void PASCAL CDC::DeleteTempMap()
{
    AfxGetThreadState()->m_dcMap.DeleteTemp();
}

LONG CDC::s_nLive = 0;

CDC::~CDC()
{
    // The object owns its output DC, so a borrowed handle must be detached before destruction.
    // Detach runs before the delete, so this object's map entry is gone before the system can
    // reuse the handle value.
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
    ::InterlockedDecrement(&s_nLive);
}

BOOL CDC::Attach(HDC hDC)
{
    // The Create functions pass their result straight in, so a failed creation comes out as FALSE
    // with the object unchanged.
    if (hDC == NULL)
        return FALSE;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Any earlier entry for this handle, such as a temporary wrapper, has to go before this object
    // becomes its permanent one.
    pState->m_dcMap.RemoveHandle(hDC);
    pState->m_dcMap.SetPermanent(hDC, this);
    m_hDC = hDC;
    // Both handles start out equal. The tests of m_hDC against m_hAttribDC throughout tell this
    // ordinary case from one with a separate attribute DC.
    SetAttribDC(m_hDC);
    AfxCountDCSelection();
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    AfxCountDCSelection();
    // The entry is removed only when it names this object, so another wrapper's permanent entry
    // for the same handle survives.
    if (hDC != NULL && AfxGetThreadState()->m_dcMap.LookupPermanent(hDC) == this)
        AfxGetThreadState()->m_dcMap.RemoveHandle(hDC);
    ReleaseAttribDC();
    ReleaseOutputDC();
    // The caller now owns the handle; it is NULL when there was none.
    return hDC;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // Attach overwrites m_hDC without freeing it, so the object should hold no DC before any of
    // the Create functions.
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A new memory DC starts with a one by one monochrome bitmap, so a real bitmap must be
    // selected before drawing.
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    // A memory DC belongs to no window, so WindowFromDC gives NULL for it.
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != NULL)
        nRetVal = ::SaveDC(m_hAttribDC);
    // The two DCs keep separate save stacks whose depths can differ, so no single level number
    // would fit both. With one shared handle the real level is returned, and 0 means that nothing
    // was saved.
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // the output DC's state is reached by -1 only
    return nRetVal;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    // Restoring brings back earlier selections, so it counts as a selection change.
    AfxCountDCSelection();
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    // The attribute DC is restored only if the output DC's restore succeeded.
    if (m_hAttribDC != NULL)
        bRetVal = bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC);
    return bRetVal;
}

CGdiObject* PASCAL CDC::SelectGdiObject(HDC hDC, HGDIOBJ h)
{
    // Works on the raw handle alone, so a separate attribute DC is not updated here.
    AfxCountDCSelection();
    return CGdiObject::FromHandle(::SelectObject(hDC, h));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    AfxCountDCSelection();
    HGDIOBJ hOld = NULL;
    // With equal handles this is skipped; otherwise the second call would return the object just
    // selected instead of the previous one. With two DCs the attribute DC's old object is the
    // result.
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != NULL)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // Goes through the member SelectObject, so both DCs receive the stock object.
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // The palette goes to the output DC only, and its colours take effect once it is realized.
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

// Setters go to the output DC and, when different, to the attribute DC; the attribute DC's old
// value is returned.
#define AFX_SET_BOTH(call)                                                                                   \
    if (m_hDC != m_hAttribDC && m_hDC != NULL)                                                               \
        (void)::call(m_hDC, ARGS);                                                                           \
    return ::call(m_hAttribDC != NULL ? m_hAttribDC : m_hDC, ARGS)

COLORREF CDC::SetBkColor(COLORREF crColor)
{
// AFX_SET_BOTH picks up ARGS where it is expanded, so each setter defines it just before and
// removes it right after for the next one.
#define ARGS crColor
    // The macro contains the return statement. With equal handles the call is made once, so the
    // old value is the true one.
    AFX_SET_BOTH(SetBkColor);
#undef ARGS
}
int CDC::SetBkMode(int nBkMode)
{
#define ARGS nBkMode
    AFX_SET_BOTH(SetBkMode);
#undef ARGS
}
COLORREF CDC::SetTextColor(COLORREF crColor)
{
#define ARGS crColor
    AFX_SET_BOTH(SetTextColor);
#undef ARGS
}
int CDC::SetROP2(int nDrawMode)
{
#define ARGS nDrawMode
    AFX_SET_BOTH(SetROP2);
#undef ARGS
}
int CDC::SetPolyFillMode(int nPolyFillMode)
{
#define ARGS nPolyFillMode
    AFX_SET_BOTH(SetPolyFillMode);
#undef ARGS
}
int CDC::SetStretchBltMode(int nStretchMode)
{
#define ARGS nStretchMode
    AFX_SET_BOTH(SetStretchBltMode);
#undef ARGS
}
UINT CDC::SetTextAlign(UINT nFlags)
{
#define ARGS nFlags
    AFX_SET_BOTH(SetTextAlign);
#undef ARGS
}
int CDC::SetTextCharacterExtra(int nCharExtra)
{
#define ARGS nCharExtra
    AFX_SET_BOTH(SetTextCharacterExtra);
#undef ARGS
}
int CDC::SetMapMode(int nMapMode)
{
#define ARGS nMapMode
    // Extents set by the functions below matter only in the isotropic and anisotropic modes, so
    // the mode has to be set first.
    AFX_SET_BOTH(SetMapMode);
#undef ARGS
}

CPoint CDC::GetViewportOrg() const
{
    // Filled only if the call succeeds, so a valid attribute DC is required. The other getters
    // built this way need one too.
    POINT point;
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The zeros are returned when neither call fills the point. With two DCs the second call
    // overwrites the first, so the attribute DC's old origin is returned.
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetViewportOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // Each DC moves from its own origin: (10, 20) offset by (5, -5) becomes (15, 15), and (10, 20)
    // is returned.
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    SIZE size;
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    // In isotropic mode the window extent should be set before this one, since the system adjusts
    // the viewport to keep the units square.
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Each extent is multiplied, then divided: 100 with 3 over 2 becomes 150, and the old 100 is
    // returned. The denominators must not be zero.
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point;
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    // This origin is in logical units, whereas the viewport origin is in device units.
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetWindowOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    SIZE size;
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != NULL)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Enlarging the window extent makes drawings smaller, the opposite of enlarging the viewport
    // extent.
    SIZE size = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != NULL)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

// Sizes convert through the scale of the mapping only, not its origins.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // With window extent 1000 and viewport extent 200, 50 device units become 250 logical ones.
    // The absolute values keep a flipped axis from turning a size negative, and MulDiv rounds
    // after a 64-bit product.
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize sizeWinExt = GetWindowExt();
    CSize sizeVpExt = GetViewportExt();
    // The inverse ratio: 250 * 200 / 1000 = 50. Rounding can make a round trip differ slightly.
    lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

// One inch is 25.4 mm, and a HIMETRIC unit is a hundredth of a millimetre.
#define HIMETRIC_INCH 2540

void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    int cxPerInch = GetDeviceCaps(LOGPIXELSX);
    int cyPerInch = GetDeviceCaps(LOGPIXELSY);
    // At 96 pixels per inch, 48 pixels become 48 * 2540 / 96 = 1270.
    lpSize->cx = ::MulDiv(lpSize->cx, HIMETRIC_INCH, cxPerInch);
    lpSize->cy = ::MulDiv(lpSize->cy, HIMETRIC_INCH, cyPerInch);
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    int cxPerInch = GetDeviceCaps(LOGPIXELSX);
    int cyPerInch = GetDeviceCaps(LOGPIXELSY);
    lpSize->cx = ::MulDiv(lpSize->cx, cxPerInch, HIMETRIC_INCH);
    lpSize->cy = ::MulDiv(lpSize->cy, cyPerInch, HIMETRIC_INCH);
}

void CDC::LPtoHIMETRIC(LPSIZE lpSize) const
{
    // Device units are the step between, so the value is rounded twice and both conversions work
    // in place.
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}

void CDC::HIMETRICtoLP(LPSIZE lpSize) const
{
    // The order matters, since DPtoLP expects the device units that this call leaves in lpSize.
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // ERROR remains the result when there is no DC at all. The system copies the region, so the
    // caller still owns pRgn.
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle());
    if (m_hAttribDC != NULL)
        nRetVal = ::SelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle());
    return nRetVal;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    int nRetVal = ERROR;
    // The mode says how the region combines with the present clip, and each DC applies it to its
    // own.
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    return nRetVal;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    // The right and bottom edges are not part of the excluded area.
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != NULL)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT point;
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    // Both DCs must move, because LineTo draws from the output DC's position while
    // GetCurrentPosition asks the attribute DC.
    POINT point = {0, 0};
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute DC draws nothing; it is moved to the end point so that GetCurrentPosition
    // agrees with the output DC.
    if (m_hAttribDC != NULL && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

// An opaque text call without text paints the rectangle in the background colour, which avoids
// creating a brush. The output DC keeps clr as its background colour afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The negative width makes the strip run leftward from the outer edge. For x = 10, y = 10, cx
    // = 20, cy = 10 it covers column 29, and the last strip covers row 19. The first two strips
    // stop one short, so the top right and bottom left corners take clrBottomRight.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CBrush* PASCAL CDC::GetHalftoneBrush()
{
    // One brush per thread: GDI objects are shared, but the wrapper lives in a thread's map.
    static thread_local CBrush* pBrush = NULL;
    // If the bitmap cannot be made the pointer stays NULL, so the next call tries again.
    if (pBrush == NULL)
    {
        WORD grayPattern[8];
        // Even rows get 0x5555 and odd rows 0xAAAA, which alternates the pixels like a
        // checkerboard. Each row takes a whole WORD although only 8 pixels are used.
        for (int i = 0; i < 8; i++)
            grayPattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP grayBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
        if (grayBitmap != NULL)
        {
            static thread_local CBrush brush;
            // The brush keeps its own copy of the pattern, so the bitmap can be deleted at once.
            // The thread keeps the brush, and callers must not delete it.
            brush.Attach(::CreatePatternBrush(grayBitmap));
            ::DeleteObject(grayBitmap);
            pBrush = &brush;
        }
    }
    return pBrush;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    // The frame of the new rectangle, and of the old one to erase, as XOR regions.
    CRgn rgnNew, rgnOutside, rgnInside;
    rgnOutside.CreateRectRgnIndirect(lpRect);
    CRect rect = *lpRect;
    rect.InflateRect(-size.cx, -size.cy);
    // If size exceeds the rectangle the shrunken edges cross: 0 to 10 shrunk by 8 runs from 8 to
    // 2. The intersection is then empty and the whole rectangle becomes the frame.
    rect.IntersectRect(rect, lpRect);
    rgnInside.CreateRectRgnIndirect(rect);
    rgnNew.CreateRectRgn(0, 0, 0, 0);
    rgnNew.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);

    if (pBrush == NULL)
        pBrush = GetHalftoneBrush();
    // With no old brush given, the old frame is taken to have been drawn with the present one,
    // which leads to the single-pass case below.
    if (pBrushLast == NULL)
        pBrushLast = pBrush;

    CRgn rgnLast, rgnUpdate;
    if (lpRectLast != NULL)
    {
        rgnOutside.SetRectRgn(lpRectLast);
        rect = *lpRectLast;
        rect.InflateRect(-sizeLast.cx, -sizeLast.cy);
        rect.IntersectRect(rect, lpRectLast);
        rgnInside.SetRectRgn(rect);
        rgnLast.CreateRectRgn(0, 0, 0, 0);
        rgnLast.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);
        // Painting inverts, so drawing a frame twice erases it. With one brush, pixels common to
        // both frames would be inverted twice; the XOR leaves them out, which also avoids flicker.
        if (pBrush->m_hObject == pBrushLast->m_hObject)
        {
            rgnUpdate.CreateRectRgn(0, 0, 0, 0);
            rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
        }
    }
    // Only the brush that drew the old frame can undo it, so differing brushes need a separate
    // erasing pass first.
    if (pBrush->m_hObject != pBrushLast->m_hObject && lpRectLast != NULL)
    {
        SelectClipRgn(&rgnLast);
        // The box merely bounds the PatBlt; the clip region limits the painting to the frame.
        GetClipBox(&rect);
        CBrush* pBrushOld = SelectObject(pBrushLast);
        PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
        SelectObject(pBrushOld);
    }
    // rgnUpdate was created only for equal brushes with an old rectangle. Otherwise just the new
    // frame remains to be drawn.
    SelectClipRgn(rgnUpdate.m_hObject != NULL ? &rgnUpdate : &rgnNew);
    GetClipBox(&rect);
    CBrush* pBrushOld = SelectObject(pBrush);
    PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    SelectObject(pBrushOld);
    // This removes clipping altogether, so a caller with its own clip region has to select it
    // again.
    SelectClipRgn(NULL);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Measures with the attribute DC's font; GetOutputTextExtent uses the output DC's, and the two
    // can differ. A failed call gives a zero size.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions,
                               LPINT lpnTabStopPositions) const
{
    DWORD dw = ::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    // Width is in the low word and height in the high one: 0x00100050 means 80 wide and 16 high.
    return CSize((int)LOWORD(dw), (int)HIWORD(dw));
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // The fields not set below stay zero, so no output file is named and the job goes to the DC's
    // device.
    DOCINFO di = {};
    di.cbSize = sizeof(DOCINFO);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

BOOL CDC::ResetDC(const DEVMODE* lpDevMode)
{
    ASSERT(m_hAttribDC != NULL);
    // On success ResetDC returns the same handle, so the members need no update. The attribute DC
    // goes first, and if it fails the output DC is left alone.
    HDC hDC = ::ResetDC(m_hAttribDC, lpDevMode);
    if (hDC == NULL)
        return FALSE;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::ResetDC(m_hDC, lpDevMode);
    return TRUE;
}
