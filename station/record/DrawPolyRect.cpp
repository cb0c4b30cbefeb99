// CDrawPolyRect: runs of on points drawn as framed bars, and the stream.
#include "station/record/DrawPolyRect.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawViewBase.h"
#include "station/record/PointRun.h"

// Turns a row of points into filled, framed bars, one for each run of points whose y is above 0.
// AddPoint keeps the x extent, the right edge and the number of backward steps in x current, so
// Draw knows without a scan whether it may search for the visible points. The vector and its two
// counters change together through the point_run helpers. The extent and the step count are not
// stored; loading works them out again.
IMPLEMENT_SERIAL(CDrawPolyRect, CDrawObject, 0)

using namespace archive_fields;

CDrawPolyRect::CDrawPolyRect()
    : m_nPoints(0), m_nAllocPoints(0), m_nBarHeight(10), m_nDescents(0), m_frameColor(0), m_nMinX(0),
      m_nMaxX(0)
{
}

CDrawPolyRect::CDrawPolyRect(const RECT& rect, int nBarHeight)
    : CDrawObject(rect), m_nPoints(0), m_nAllocPoints(0), m_nBarHeight(nBarHeight), m_nDescents(0),
      m_frameColor(0), m_nMinX(0), m_nMaxX(0)
{
    m_bPen = TRUE;
    m_bBrush = TRUE;
}

CDrawPolyRect::~CDrawPolyRect()
{
}

void CDrawPolyRect::AddPoint(POINT point, CDrawViewBase* pView, BOOL bInvalidate)
{
    // A point that could not be appended changes neither the extents nor the step count and causes
    // no repaint.
    if (!point_run::Append(m_points, m_nPoints, m_nAllocPoints, point))
        return;
    // The count already includes the new point. The first one sets both extents, as the values
    // left from before could be wrong: starting from 0, a minimum of 300 would never be reached.
    m_nMinX = m_nPoints == 1 ? point.x : std::min(m_nMinX, (int)point.x);
    m_nMaxX = m_nPoints == 1 ? point.x : std::max(m_nMaxX, (int)point.x);
    RecalcBounds();
    // The bar's row from the previous point on.
    int left = m_nPoints > 1 ? m_points[m_nPoints - 2].x : point.x;
    // Counts steps back in x: 10, 20, 15 gives one. The first point is compared with itself and
    // adds nothing. Any count above 0 makes screen repaints go through all points.
    m_nDescents += point.x < left;
    if (bInvalidate)
        InvalidatePartIn(pView, CRect(std::min(left, (int)point.x), m_position.top,
                                      std::max(left, (int)point.x), m_position.top + m_nBarHeight));
}

void CDrawPolyRect::RemoveAllPoints()
{
    point_run::Clear(m_points, m_nPoints, m_nAllocPoints);
    // The extents and the right edge keep their old values until the next AddPoint sets them anew.
    m_nDescents = 0;
}

// Only the right edge follows the points; left, top and bottom belong to the layout.
BOOL CDrawPolyRect::RecalcBounds()
{
    if (m_nPoints == 0)
        return FALSE;
    CRect degenerate(m_nMinX, m_points[0].y, m_nMaxX, m_points[0].y);
    m_position.right = m_nMaxX;
    return degenerate != m_position;
}

// Points (0,0), (10,1), (20,1), (30,0), (40,1) give the pairs (10,30) and (40,40): the first run
// ends at the off point, the last at the final point. A count of 0 gives no runs and never reads
// the pointer.
std::vector<std::pair<int, int>> CDrawPolyRect::FindRuns(const POINT* pPoints, int nCount)
{
    std::vector<std::pair<int, int>> runs;
    int i = 0;
    while (i < nCount)
    {
        while (i < nCount && pPoints[i].y <= 0)
            i++;
        if (i >= nCount)
            break;
        int left = pPoints[i].x;
        while (i < nCount && pPoints[i].y > 0)
            i++;
        int right = i < nCount ? pPoints[i].x : pPoints[nCount - 1].x;
        runs.emplace_back(left, right);
    }
    return runs;
}

void CDrawPolyRect::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        int nCount, nCapacity;
        // The counts are written as 16-bit words, hence the limit passed in.
        point_run::StoredCounts(m_nPoints, m_nAllocPoints, kMaxStoredPoints, nCount, nCapacity);
        ar << ToWord(nCount) << ToWord(nCapacity) << (DWORD)m_nBarHeight << (DWORD)m_frameColor;
        point_run::StorePoints(ar, m_points, nCount);
        StoreEnd(ar);
    }
    else
    {
        WORD nCount, nCapacity;
        DWORD frame;
        ar >> nCount >> nCapacity >> m_nBarHeight >> frame;
        m_frameColor = frame;
        point_run::LoadPoints(ar, nCount, nCapacity, m_points, m_nPoints, m_nAllocPoints);
        for (int i = 0; i < m_nPoints; i++)
        {
            m_nMinX = i == 0 ? m_points[i].x : std::min(m_nMinX, (int)m_points[i].x);
            m_nMaxX = i == 0 ? m_points[i].x : std::max(m_nMaxX, (int)m_points[i].x);
        }
        m_nDescents = point_run::CountDescents(m_points.data(), m_nPoints);
        SkipEnd(ar);
    }
    // The base part follows the points in both directions; the order is part of the file format.
    CDrawObject::Serialize(ar);
}

int CDrawPolyRect::GetHandleCount()
{
    // One handle for each point, so the inherited tracker marks the points and a hit on a selected
    // row gives the point's number, counted from 1.
    return m_nPoints;
}

CPoint CDrawPolyRect::GetHandle(int nHandle)
{
    if (nHandle < 1 || nHandle > m_nPoints)
        return CDrawObject::GetHandle(nHandle);
    return CPoint(m_points[nHandle - 1]);
}

HCURSOR CDrawPolyRect::GetHandleCursor(int)
{
    return ::LoadCursor(NULL, IDC_ARROW);
}

void CDrawPolyRect::Draw(CDC* pDC)
{
    if (m_points.empty())
        return;
    if (!pDC->IsPrinting())
    {
        // Bars no pixel row high show nothing: those of a long page fitted to the window, where a
        // repaint covers hundreds of them.
        POINT rows[] = {{0, m_position.top}, {0, m_position.top + m_nBarHeight}};
        pDC->LPtoDP(rows, 2);
        if (rows[0].y == rows[1].y)
            return;
    }
    SDrawTools tools;
    if (!SelectTools(pDC, tools))
        return;
    CBrush frame;
    if (!frame.CreateSolidBrush(m_frameColor))
    {
        // The tools are already selected here, so this exit has to restore them as well.
        RestoreTools(pDC, tools);
        return;
    }
    std::vector<POINT> printPoints;
    const POINT* pPoints = m_points.data();
    int nCount = m_nPoints;
    int from, to;
    if (GetPrintSlice(pDC, from, to))
    {
        int xOrigin = m_nPoints > 0 ? m_points[0].x : 0;
        // The slice leaves out its end, so a point on the border of two adjoining slices prints
        // once. Points shift until the slice starts at the first point's x: with 60 there and a
        // slice from 600, a point at 700 goes to 160.
        for (int i = 0; i < m_nPoints; i++)
            if (m_points[i].x >= from && m_points[i].x < to)
                printPoints.push_back(POINT{m_points[i].x - from + xOrigin, m_points[i].y});
        pPoints = printPoints.data();
        nCount = (int)printPoints.size();
    }
    else if (m_nPoints < 3)
        nCount = 0;
    else if (m_nDescents == 0)
    {
        // A long recording: only the bars the repaint needs.
        CRect clip;
        // If the clip box cannot be read, nCount still covers all points and the whole row is
        // drawn.
        if (pDC->GetClipBox(&clip) != ERROR)
        {
            clip.NormalizeRect();
            int first = 0;
            // The search relies on x never falling, which the step count of 0 guarantees. FindRuns
            // then sees only nCount points starting at first.
            point_run::VisibleRange(m_points.data(), m_nPoints, clip.left, clip.right, first, nCount);
            pPoints += first;
        }
    }
    for (const auto& run : FindRuns(pPoints, nCount))
    {
        if (run.first == 0 && run.second == 0)
            continue;
        CRect bar(run.first, m_position.top, run.second, m_position.top + m_nBarHeight);
        // Fill and frame get their brushes directly, so the pen and brush flags do not affect the
        // bars.
        pDC->FillRect(&bar, &tools.brush);
        pDC->FrameRect(&bar, &frame);
    }
    RestoreTools(pDC, tools);
}

BOOL CDrawPolyRect::Intersects(const RECT& rect)
{
    // Tests the shape given by the points instead of the bounding rectangle the base class uses.
    return point_run::PolygonIntersects(m_points.data(), m_nPoints, rect);
}
