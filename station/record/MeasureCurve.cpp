// CMeasureCurve: smoothing, slope, points in the view's coordinates, texts and the stream.
#include "station/record/MeasureCurve.h"
#include "station/record/ApplicationValues.h"
#include "station/record/ArchiveFields.h"
#include "station/record/DrawConfig.h"
#include "station/record/DrawText.h"
#include "station/record/DrawViewBase.h"
#include "station/record/MeasureValue.h"

// Turns raw temperature samples into smoothed values with a slope, keeps them in arrival order and
// plots them as a polyline. A new sample is divided by the scale factor, averaged with the three
// stored values before it, appended to the list and then drawn. The points are derived from the
// list, so they can be rebuilt when the factor changes or the values are cleared. The smoothing
// state goes into the archive too, so a loaded curve carries on from its last samples.
IMPLEMENT_SERIAL(CMeasureCurve, CDrawPolyline, 0)

// A day's recording has 86,400 values per curve: list nodes come in blocks of this many.
static const int kValuesPerBlock = 256;

using namespace archive_fields;

void MarkViewDocumentModified(CDrawViewBase* pView)
{
    if (pView != NULL && pView->GetView() != NULL && pView->GetView()->GetDocument() != NULL)
        pView->GetView()->GetDocument()->SetModifiedFlag(TRUE);
}

void DeleteOwnedValues(CObList& values)
{
    // CObList does not delete its objects. Each pointer leaves the list before its value is freed,
    // so the list holds no dangling entry.
    while (!values.IsEmpty())
        delete values.RemoveHead();
}

void RepaintClearedIn(CDrawViewBase* pView)
{
    if (pView != NULL && pView->GetView() != NULL)
        pView->GetView()->Invalidate();
    MarkViewDocumentModified(pView);
}

CMeasureCurve::CMeasureCurve()
    : m_pLegend(NULL), m_values(kValuesPerBlock), m_bVisible(FALSE), m_bScale(FALSE), m_bFirstSample(TRUE),
      m_fScale(1.0f), m_times{0, 0, 0}, m_history{0, 0, 0}
{
}

// The colour, pen width and visibility passed in are only defaults: entries in the curve's
// configuration section win over them. The scale flag is not configurable.
CMeasureCurve::CMeasureCurve(const RECT& rect, UINT nTitleId, LPCSTR registryName, COLORREF color,
                             int nPenWidth, BOOL bVisible, BOOL bScale)
    : CDrawPolyline(rect), m_pLegend(NULL), m_values(kValuesPerBlock), m_bScale(bScale), m_bFirstSample(TRUE),
      m_fScale(1.0f), m_times{0, 0, 0}, m_history{0, 0, 0}
{
    m_strTitle.LoadString(nTitleId);
    m_strKey = CDrawConfig::ObjectSection(registryName);
    CDrawConfig& config = CApplicationValues::GetDrawConfig();
    m_logpen.lopnColor = config.GetInt(m_strKey, "Color", color);
    int nPen = (int)config.GetInt(m_strKey, "Pen", (DWORD)nPenWidth);
    m_logpen.lopnWidth = POINT{nPen, nPen};
    m_bVisible = config.GetInt(m_strKey, "Visible", (DWORD)bVisible) != 0;
}

CMeasureCurve::~CMeasureCurve()
{
    DeleteValues();
    delete m_pLegend;
}

void CMeasureCurve::DeleteValues()
{
    DeleteOwnedValues(m_values);
}

// Made once: a later call returns the same legend and ignores the new rectangle. The curve keeps
// ownership, so callers must not delete it.
CDrawText* CMeasureCurve::CreateLegend(const RECT& rect)
{
    if (m_pLegend == NULL)
        m_pLegend = new CDrawText(rect, m_strTitle, GetLineColor());
    return m_pLegend;
}

void CMeasureCurve::UpdateLegendColor()
{
    if (m_pLegend != NULL)
        m_pLegend->SetTextColor(GetLineColor());
}

// Without a view there are no coordinates, so no point is added and the sample stays in the list
// only. A time left of the view's origin is drawn at x = 0.
void CMeasureCurve::AddPointOf(CMeasureValue* pValue, CDrawViewBase* pView, BOOL bInvalidate)
{
    if (pView == NULL)
        return;
    int x = pView->TimeToX(pValue->GetTime());
    if (x < 0)
        x = 0;
    // Whole degrees: through a float, then truncated toward zero (199.9 plots at 199).
    float degrees = (float)(m_bScale ? pValue->GetValue() : pValue->GetScaledValue());
    AddPoint(POINT{x, pView->TempToY((int)degrees)}, pView, bInvalidate);
}

// Smoothing and slope work on stored values in one unit, whatever the display unit: the slope is
// given in K/s.
void CMeasureCurve::AddValue(int nSample, int nTime, double dValue, float fScale, BOOL bFahrenheit,
                             CDrawViewBase* pView)
{
    // fScale must not be zero. Dividing by it keeps the history comparable when the factor changes
    // between samples.
    double v = dValue / fScale;
    if (m_bFirstSample)
    {
        // A new or cleared curve: no old times may enter the slope.
        m_bFirstSample = FALSE;
        // Filling the whole history with the first value makes its smoothed result the value
        // itself: (3v + 3v) / 6 = v.
        for (int i = 0; i < 3; i++)
        {
            m_history[i] = v;
            m_times[i] = nTime;
        }
    }
    // The new sample weighs one half, the three earlier smoothed values one sixth each: after 100,
    // 100, 100 a reading of 106 is stored as 103.
    double smoothed = (3 * v + m_history[0] + m_history[1] + m_history[2]) / 6;
    CMeasureValue* pValue = new CMeasureValue(nSample, nTime, (float)smoothed, fScale, bFahrenheit);
    double stored = pValue->GetStoredValue();
    double dt = nTime - m_times[2];
    // The slope spans three samples: 103 against 100 three seconds earlier gives 1.0. On a new
    // curve the span grows from 0 over 1 and 2 to 3 samples, and the zero span of the first one
    // gives slope 0.
    pValue->SetSlope(dt == 0 ? 0 : (stored - m_history[2]) / dt);
    // Shift the oldest entry first; the other order would copy the newest sample into all places.
    m_times[2] = m_times[1];
    m_history[2] = m_history[1];
    m_times[1] = m_times[0];
    m_history[1] = m_history[0];
    m_times[0] = nTime;
    m_history[0] = stored;
    m_values.AddTail(pValue);
    MarkViewDocumentModified(pView);
    AddPointOf(pValue, pView);
    if (m_fScale != fScale)
    {
        m_fScale = fScale;
        // A scaled curve shows its earlier samples with the new factor as well. The points of an
        // unscaled curve do not depend on the factor, so its values keep theirs.
        if (m_bScale)
            for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;)
                ((CMeasureValue*)m_values.GetNext(pos))->SetScale(fScale);
        RebuildPoints(pView);
    }
}

// With the list empty the rebuild only drops the points and asks for no repaint, so the view is
// repainted separately.
void CMeasureCurve::ClearValues(CDrawViewBase* pView)
{
    DeleteValues();
    m_bFirstSample = TRUE;
    RebuildPoints(pView);
    RepaintClearedIn(pView);
}

void CMeasureCurve::RebuildPoints(CDrawViewBase* pView)
{
    RemoveAllPoints();
    // One repaint for the whole line, not one per point.
    for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;)
        AddPointOf((CMeasureValue*)m_values.GetNext(pos), pView, FALSE);
    if (pView != NULL && m_nPoints > 0)
        InvalidateIn(pView);
}

// Searches from the oldest sample and relies on ascending times: with samples at 1, 2 and 4, time
// 3 finds the one at 4. Past the last sample it returns NULL.
CMeasureValue* CMeasureCurve::FindValueAt(int nTime)
{
    for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;)
    {
        CMeasureValue* pValue = (CMeasureValue*)m_values.GetNext(pos);
        if (pValue->GetTime() >= nTime)
            return pValue;
    }
    return NULL;
}

void CMeasureCurve::GetValueAt(int nTime, double& value, double& slope)
{
    if (CMeasureValue* pValue = FindValueAt(nTime))
    {
        value = pValue->GetValue();
        slope = (double)pValue->GetScale() * pValue->GetSlope();
    }
}

void CMeasureCurve::GetValueTextAt(CString& text, int nTime)
{
    text = m_strTitle + ": ";
    if (CMeasureValue* pValue = FindValueAt(nTime))
        text += pValue->GetValueText(TRUE) + " / " + pValue->GetSlopeText(TRUE);
}

// Reading must follow the writing order exactly, with the polyline's own part last. Flags travel
// as DWORD.
void CMeasureCurve::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_strTitle << m_strKey << (DWORD)m_bVisible << (DWORD)m_bScale << m_fScale;
        ar.WriteObject(m_pLegend);
        ar << (DWORD)m_bFirstSample;
        for (double t : m_times)
            ar << t;
        for (double h : m_history)
            ar << h;
        StoreList(ar, m_values);
        StoreEnd(ar);
    }
    else
    {
        DWORD visible, scale, first;
        ar >> m_strTitle >> m_strKey >> visible >> scale >> m_fScale;
        m_bVisible = visible;
        m_bScale = scale;
        LoadOwned(ar, m_pLegend, RUNTIME_CLASS(CDrawText));
        ar >> first;
        m_bFirstSample = first;
        for (double& t : m_times)
            ar >> t;
        for (double& h : m_history)
            ar >> h;
        // The curve owns the values it still holds, so they are freed before the stored list is
        // read.
        DeleteValues();
        LoadOwnedList(ar, m_values, RUNTIME_CLASS(CMeasureValue));
        SkipEnd(ar);
    }
    CDrawPolyline::Serialize(ar);
}
