// CProcessStateCurve: samples, points in the view's coordinates and the stream.
#include "station/record/ProcessStateCurve.h"
#include "station/record/ApplicationValues.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawConfig.h"
#include "station/record/DrawText.h"
#include "station/record/DrawViewBase.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateValues.h"

// Keeps an actuator's samples in m_values and derives the bar's points from them for one view.
// AddValue extends both, while RebuildPoints makes the points anew from the samples. The legend is
// created on demand, and Serialize carries title, key, visibility, legend and samples ahead of the
// base class part.
IMPLEMENT_SERIAL(CProcessStateCurve, CDrawPolyRect, 0)

// A day's recording has 86,400 values per curve: list nodes come in blocks of this many.
static const int kValuesPerBlock = 256;

using namespace archive_fields;

CProcessStateCurve::CProcessStateCurve()
    : m_pLegend(NULL), m_values(kValuesPerBlock), m_bVisible(FALSE), m_bFirstSample(TRUE)
{
}

// The registry section is built first because the three lookups need it; colour, visibility and
// height passed in serve as their defaults.
CProcessStateCurve::CProcessStateCurve(const RECT& rect, UINT nTitleId, LPCSTR registryName, COLORREF color,
                                       int nBarHeight, BOOL bVisible)
    : CDrawPolyRect(rect, nBarHeight), m_pLegend(NULL), m_values(kValuesPerBlock), m_bFirstSample(TRUE)
{
    m_strTitle.LoadString(nTitleId);
    m_strKey = CDrawConfig::ObjectSection(registryName);
    CDrawConfig& config = CApplicationValues::GetDrawConfig();
    m_logbrush.lbColor = config.GetInt(m_strKey, "Color", color);
    m_bVisible = config.GetInt(m_strKey, "Visible", (DWORD)bVisible) != 0;
    m_nBarHeight = (int)config.GetInt(m_strKey, "ProcessBarHeight", (DWORD)nBarHeight);
}

CProcessStateCurve::~CProcessStateCurve()
{
    // CObList frees only its nodes, so the value objects have to be deleted separately.
    DeleteValues();
    delete m_pLegend;
}

void CProcessStateCurve::DeleteValues()
{
    DeleteOwnedValues(m_values);
}

CDrawText* CProcessStateCurve::CreateLegend(const RECT& rect)
{
    // Only the first call uses rect; later ones return the existing legend where it is.
    if (m_pLegend == NULL)
        m_pLegend = new CDrawText(rect, m_strTitle, GetFillColor());
    return m_pLegend;
}

void CProcessStateCurve::UpdateLegendColor()
{
    if (m_pLegend != NULL)
        m_pLegend->SetTextColor(GetFillColor());
}

namespace
{
POINT PointOf(CProcessStateValues* pValue, CDrawViewBase* pView)
{
    // A time left of the origin is held at the edge: x = -12 with state 1 gives the point (0, 1).
    // The y carries the raw state, not a pixel position.
    int x = pView->TimeToX(pValue->GetTime());
    return POINT{x < 0 ? 0 : x, pValue->GetState()};
}
} // namespace

void CProcessStateCurve::AddValue(int nSample, int nTime, int nState, CDrawViewBase* pView)
{
    m_bFirstSample = FALSE;
    CProcessStateValues* pValue = new CProcessStateValues(nSample, nTime, nState);
    m_values.AddTail(pValue);
    MarkViewDocumentModified(pView);
    // Without a view there is no time scale; the sample is kept and gets its point at the next
    // RebuildPoints with a view.
    if (pView != NULL)
        AddPoint(PointOf(pValue, pView), pView);
}

void CProcessStateCurve::ClearValues(CDrawViewBase* pView)
{
    DeleteValues();
    m_bFirstSample = TRUE;
    RebuildPoints(pView);
    RepaintClearedIn(pView);
}

void CProcessStateCurve::RebuildPoints(CDrawViewBase* pView)
{
    // Done before the view check, so a call with NULL leaves the bar without points but keeps its
    // samples.
    RemoveAllPoints();
    if (pView == NULL)
        return;
    // One repaint for the whole bar, not one per point.
    for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;)
        AddPoint(PointOf((CProcessStateValues*)m_values.GetNext(pos), pView), pView, FALSE);
    if (m_nPoints > 0)
        InvalidateIn(pView);
}

void CProcessStateCurve::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strTitle << m_strKey << (DWORD)m_bVisible;
        ar.WriteObject(m_pLegend);
        StoreList(ar, m_values);
        StoreEnd(ar);
    }
    else
    {
        // BOOL is a signed int, so the flag passes through a DWORD to match what the storing
        // branch wrote.
        DWORD visible;
        ar >> m_strTitle >> m_strKey >> visible;
        m_bVisible = visible;
        LoadOwned(ar, m_pLegend, RUNTIME_CLASS(CDrawText));
        DeleteValues();
        LoadOwnedList(ar, m_values, RUNTIME_CLASS(CProcessStateValues));
        // Not in the stream but worked out from it: a curve loaded with samples is past its first
        // one.
        m_bFirstSample = m_values.IsEmpty();
        SkipEnd(ar);
    }
    // Follows the curve's own fields in both directions; moving it on one side would misread the
    // stream.
    CDrawPolyRect::Serialize(ar);
}
