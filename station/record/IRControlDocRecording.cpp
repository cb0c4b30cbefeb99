// CIRControlDoc: the operations the recording view drives: making and laying out the drawing
// objects, the print logo, clearing, profile values and their texts, analysis points.
#include "station/record/IRControlDoc.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawSettings.h"
#include "station/record/DrawText.h"
#include "station/record/DrawViewBase.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ReferenceLine.h"
#include "uilib/common/Dib.h"
#include "StationIds.h"
#include <utility>
#include "ResourceText.h"

using tessaron::foundation::SECDib;

namespace
{
// The curves in the order they are laid out and offered in the settings.
const int kLayoutOrder[] = {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater};

// Placeholder for objects that have no place yet; legends and bars get their real rectangles in
// the layout methods.
const CRect kNewObjectRect(0, 0, 1, -1);

// An object's settings into the sheet's values (a missing object shows with no key) or back.
template <class T>
void ExchangeSettings(T* pObject, BOOL bFill, CObjectSettingsPage::SSettings& settings, bool bToSettings)
{
    if (pObject == NULL)
        return;
    if (bToSettings)
    {
        settings.key = pObject->GetRegistryKey();
        settings.bVisible = pObject->IsVisible();
        settings.color = bFill ? pObject->GetFillColor() : pObject->GetLineColor();
        // Bars are filled, so the sheet gets their fill colour and a weight of 0; on the way back
        // their weight is ignored.
        settings.nWeight = bFill ? 0 : pObject->GetLineWeight();
        return;
    }
    pObject->SetVisible(settings.bVisible);
    if (bFill)
        pObject->SetFillColor(settings.color);
    else
    {
        pObject->SetLineColor(settings.color);
        pObject->SetLineWeight(settings.nWeight);
    }
}

} // namespace

// ---------------------------------------------------------------- layout

void CIRControlDoc::CreateDrawObjects(CDrawViewBase* pView)
{
    // Makes only what is missing, so objects already there keep their settings. bFresh follows the
    // TopHeater slot alone: if that curve had to be made, everything is laid out at the end;
    // otherwise the object list stays as it is, even if other objects were added here.
    BOOL bFresh = FALSE;
    for (int nSlot = 0; nSlot < CurveCount; nSlot++)
    {
        // The IRSurface slot is never filled here, and kLayoutOrder leaves it out too, so code
        // that walks m_pCurves must accept NULL in it.
        if (nSlot == IRSurface || m_pCurves[nSlot] != NULL)
            continue;
        const SObjectInfo& info = GetCurveInfo(nSlot);
        CMeasureCurve* pCurve = new CMeasureCurve(kNewObjectRect, info.nTitleId, info.registryName,
                                                  info.color, info.nWidth, info.bVisible, info.bScale);
        pCurve->CreateLegend(kNewObjectRect);
        m_pCurves[nSlot] = pCurve;
        if (nSlot == TopHeater)
        {
            bFresh = TRUE;
            // LayoutCurves skips invisible curves, so outside expert mode this one takes neither a
            // place in the object list nor a legend row.
            if (!CApplicationValues::IsExpertMode())
                pCurve->SetVisible(FALSE);
        }
    }
    // The order must match m_pLines: index 0 is T1, 1 is T2 and 2 is T3. LayoutReferenceLines and
    // SetProfileValues build the same table.
    const int values[LineCount] = {m_nT1, m_nT2, m_nT3};
    for (int n = 0; n < LineCount; n++)
    {
        if (m_pLines[n] != NULL)
            continue;
        const SObjectInfo& info = GetLineInfo(n);
        m_pLines[n] = new CReferenceLine(kNewObjectRect, info.nTitleId, info.registryName, info.color,
                                         info.nWidth, info.bVisible);
        m_pLines[n]->SetValue(values[n], pView);
    }
    for (int n = 0; n < BarCount; n++)
    {
        if (m_pBars[n] != NULL)
            continue;
        const SObjectInfo& info = GetBarInfo(n);
        m_pBars[n] = new CProcessStateCurve(kNewObjectRect, info.nTitleId, info.registryName, info.color,
                                            info.nWidth, info.bVisible);
        m_pBars[n]->CreateLegend(kNewObjectRect);
    }
    // The cursor's rectangle comes from the view's plot area. A call without a view leaves it
    // NULL, and a later call with one makes it.
    if (m_pCursor == NULL && pView != NULL)
    {
        CRect plot = pView->GetPlotRect();
        m_pCursor = new CDrawLine(CRect(plot.left, plot.top, plot.left + 2, plot.bottom));
        m_pCursor->SetDragRange(plot);
        m_pCursor->SetMaximum(GetTimeBase());
        m_pCursor->SetMinimum(0);
        // The start time is read from the axis at the plot's left edge, so position and rectangle
        // agree from the beginning.
        m_pCursor->SetPosition(pView->XToTime(plot.left));
    }
    if (bFresh)
    {
        LayoutCurves(pView);
        LayoutProcessBars(pView);
        LayoutReferenceLines(pView);
    }
}

// The place is kept between calls: bFirst puts it at the plot's top left corner, each further call
// moves it down one row of 16. With plot.top at 10 the rows start at 10, 26 and 42. A first call
// without a view returns the stored place unchanged.
CRect CIRControlDoc::NextCurveLegendRect(CDrawViewBase* pView, BOOL bFirst)
{
    if (bFirst && pView != NULL)
    {
        CRect plot = pView->GetPlotRect();
        m_curveLegendPlace.SetRect(plot.left, plot.top, plot.left + 100, plot.top + 16);
    }
    else if (!bFirst)
        m_curveLegendPlace.OffsetRect(0, 16);
    return m_curveLegendPlace;
}

// Works like NextCurveLegendRect, but below the plot and in steps of 14. With plot.bottom at 400
// the first row runs from 418 to 432, the second from 432 to 446, and the sixth ends at 502.
CRect CIRControlDoc::NextProcessLegendRect(CDrawViewBase* pView, BOOL bFirst)
{
    if (bFirst && pView != NULL)
    {
        CRect plot = pView->GetPlotRect();
        m_processLegendPlace.SetRect(plot.left, plot.bottom + 18, plot.left + 1, plot.bottom + 32);
    }
    else if (!bFirst)
        m_processLegendPlace.OffsetRect(0, 14);
    return m_processLegendPlace;
}

// Only visible curves take a legend row, so hiding one leaves no gap: without IRSolder, TopHeater
// moves up to the second row. bFirst is cleared after the first curve really laid out, not after
// the first slot looked at.
void CIRControlDoc::LayoutCurves(CDrawViewBase* pView)
{
    BOOL bFirst = TRUE;
    for (int nSlot : kLayoutOrder)
    {
        CMeasureCurve* pCurve = m_pCurves[nSlot];
        if (pCurve == NULL || !pCurve->IsVisible())
            continue;
        AddObject(pCurve);
        CDrawText* pLegend = pCurve->CreateLegend(kNewObjectRect);
        pCurve->UpdateLegendColor();
        pLegend->MoveTo(NextCurveLegendRect(pView, bFirst));
        bFirst = FALSE;
        AddObject(pLegend);
    }
}

// Visibility is deliberately not tested: DoSettingsSheet applies the new flags before detaching,
// so a curve that is now hidden may still be in the object list. Hidden curves get their points
// rebuilt as well and are ready when shown again.
void CIRControlDoc::DetachCurves(CDrawViewBase* pView)
{
    for (int nSlot : kLayoutOrder)
    {
        CMeasureCurve* pCurve = m_pCurves[nSlot];
        if (pCurve == NULL)
            continue;
        RemoveObject(pCurve);
        pCurve->RebuildPoints(pView);
        if (pCurve->GetLegend() != NULL)
            RemoveObject(pCurve->GetLegend());
    }
}

void CIRControlDoc::LayoutProcessBars(CDrawViewBase* pView)
{
    BOOL bFirst = TRUE;
    for (CProcessStateCurve* pBar : m_pBars)
    {
        if (pBar == NULL || !pBar->IsVisible())
            continue;
        AddObject(pBar);
        CDrawText* pLegend = pBar->CreateLegend(kNewObjectRect);
        pBar->UpdateLegendColor();
        CRect rect = NextProcessLegendRect(pView, bFirst);
        bFirst = FALSE;
        // The bar takes the row itself; its legend sits 4 units higher and fills the space from x
        // = 0 to the row's right edge, left of the plot. For a row from 418 to 432 the legend runs
        // from 414 to 428.
        pBar->SetBoundsRect(rect.left, rect.top, rect.right, rect.bottom);
        pLegend->MoveTo(CRect(0, rect.top - 4, rect.right, rect.bottom - 4));
        AddObject(pLegend);
    }
}

// As with the curves, hidden bars are taken out and rebuilt too, because their flag may have
// changed since the last layout.
void CIRControlDoc::DetachProcessBars(CDrawViewBase* pView)
{
    for (CProcessStateCurve* pBar : m_pBars)
    {
        if (pBar == NULL)
            continue;
        RemoveObject(pBar);
        pBar->RebuildPoints(pView);
        if (pBar->GetLegend() != NULL)
            RemoveObject(pBar->GetLegend());
    }
}

// Touches neither the object list nor legends, reference lines or point markers. Those are placed
// by the layout methods and by UpdateAnalysePointLines.
void CIRControlDoc::RebuildPoints(CDrawViewBase* pView)
{
    for (int nSlot : kLayoutOrder)
        if (m_pCurves[nSlot] != NULL)
            m_pCurves[nSlot]->RebuildPoints(pView);
    for (CProcessStateCurve* pBar : m_pBars)
        if (pBar != NULL)
            pBar->RebuildPoints(pView);
}

void CIRControlDoc::LayoutReferenceLines(CDrawViewBase* pView)
{
    const int values[LineCount] = {m_nT1, m_nT2, m_nT3};
    for (int n = 0; n < LineCount; n++)
    {
        CReferenceLine* pLine = m_pLines[n];
        if (pLine == NULL || !pLine->IsVisible())
            continue;
        // SetProfileValues called without a view stores new temperatures but leaves the lines at
        // their old values; laying out brings them up to date.
        pLine->SetValue(values[n], pView);
        AddObject(pLine);
        if (pLine->GetLegend() != NULL)
            AddObject(pLine->GetLegend());
    }
}

// Takes hidden lines out too, for the same reason as DetachCurves. No view is needed, since
// LayoutReferenceLines places the lines anew.
void CIRControlDoc::DetachReferenceLines()
{
    for (CReferenceLine* pLine : m_pLines)
    {
        if (pLine == NULL)
            continue;
        RemoveObject(pLine);
        if (pLine->GetLegend() != NULL)
            RemoveObject(pLine->GetLegend());
    }
}

// ---------------------------------------------------------------- print logo

BOOL CIRControlDoc::SetPrintLogo(CString path, BOOL bLeftLogo, BOOL bRightLogo)
{
    if (m_bLoadedFromFile)
        return FALSE; // the logo stored with the recording stays
    // An empty path removes the logo. FALSE therefore means that no logo was taken from this path,
    // which need not be an error.
    if (path.IsEmpty())
    {
        delete m_pPrintLogo;
        m_pPrintLogo = NULL;
        return FALSE;
    }
    if (m_pPrintLogo == NULL)
        m_pPrintLogo = new SECDib;
    m_bLeftLogo = bLeftLogo;
    m_bRightLogo = bRightLogo;
    try
    {
        // Loading goes into the existing object, so a failure costs the previous logo as well: the
        // object is deleted and the document has none. The left and right flags keep their new
        // values in that case.
        m_pPrintLogo->LoadFromFile(path);
    }
    catch (CException* e)
    {
        // MFC exceptions caught by pointer must be released with Delete.
        e->Delete();
        delete m_pPrintLogo;
        m_pPrintLogo = NULL;
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- recording

BOOL CIRControlDoc::ClearRecording(CDrawViewBase* pView)
{
    // Counters, analysis points, curves and bars are emptied first. The table is refilled from
    // these objects and the axis fitted afterwards; in the other order the table would still show
    // the old samples.
    m_bSamplesPending = FALSE;
    m_nSampleCount = 0;
    m_nRecordingTime = 0;
    DeleteAllAnalysePoints();
    for (int nSlot : kLayoutOrder)
        if (m_pCurves[nSlot] != NULL)
            m_pCurves[nSlot]->ClearValues(pView);
    for (CProcessStateCurve* pBar : m_pBars)
        if (pBar != NULL)
            pBar->ClearValues(pView);
    UpdateMeasureValues(FALSE);
    // The view answers how many pages a recording of 0 seconds takes; without a view one page is
    // assumed.
    int nPages = pView != NULL ? pView->FitTimeAxis(0) : 1;
    return UpdatePageSize(FALSE, nPages, FALSE);
}

// Row i of the sheet is not curve slot i: kLayoutOrder maps row 0 to slot 1 (TESolder), row 1 to
// slot 3 (IRSolder) and row 2 to slot 0 (TopHeater). Both directions use the same mapping, so the
// values return to the curve they came from.
void CIRControlDoc::ExchangeObjectSettings(SDrawSettings& settings, bool bToSettings)
{
    for (int i = 0; i < SDrawSettings::CurveCount; i++)
        ExchangeSettings(m_pCurves[kLayoutOrder[i]], FALSE, settings.curves[i], bToSettings);
    for (int i = 0; i < SDrawSettings::LineCount; i++)
        ExchangeSettings(m_pLines[i], FALSE, settings.lines[i], bToSettings);
    for (int i = 0; i < SDrawSettings::BarCount; i++)
        ExchangeSettings(m_pBars[i], TRUE, settings.bars[i], bToSettings);
}

BOOL CIRControlDoc::DoSettingsSheet(UINT nStartPage, CDrawViewBase* pView)
{
    // The sheet works on this copy. Until it is confirmed nothing in the document changes, so
    // cancelling needs no undo and does not mark the recording as modified.
    SDrawSettings settings;
    ExchangeObjectSettings(settings, true);
    settings.nPen = m_nPen;
    settings.bGrid = m_bGrid;
    settings.backColor = m_backColor;
    settings.gridColor = m_gridColor;
    settings.nTimeBase = m_nTimeBase;
    settings.nTimeInterval = m_nTimeInterval;
    settings.nTempBase = m_nTempBase;
    settings.nTempInterval = m_nTempInterval;
    // The sheet counts in whole seconds, the document in milliseconds: 2000 goes in as 2 and comes
    // back as 2000. A remainder below one second is dropped.
    settings.nSamplingSeconds = m_nSamplingInterval / 1000;
    settings.nAutoRecord = m_nAutoRecord;
    settings.bPipCal = m_bPipCal;
    settings.bSoftCal = m_bSoftCal;
    settings.nBuzzerMode = m_nBuzzerMode;
    if (CApplicationValues::RunDrawSettings(nStartPage, settings) != IDOK)
        return FALSE;

    SetLayout(settings.nPen, settings.bGrid, settings.backColor, settings.gridColor, settings.nTimeBase,
              settings.nTimeInterval, settings.nTempBase, settings.nTempInterval);
    m_nSamplingInterval = settings.nSamplingSeconds * 1000;
    if (pView != NULL)
    {
        // The axis is fitted after SetLayout has stored the new time base and before the curves
        // are detached below, because RebuildPoints places the samples by the view's current axis.
        UpdatePageSize(FALSE, pView->FitTimeAxis(m_nRecordingTime), FALSE);
        pView->CreateScaleLabels();
        pView->GetView()->Invalidate();
    }
    m_nAutoRecord = settings.nAutoRecord;
    m_bPipCal = settings.bPipCal;
    m_bSoftCal = settings.bSoftCal;
    m_nBuzzerMode = settings.nBuzzerMode;
    if (pView != NULL)
        pView->SetSettingsChanged(TRUE);
    ExchangeObjectSettings(settings, false);
    if (pView != NULL)
    {
        // Everything is taken out and put back, since the visibility flags have just changed: the
        // layout methods then skip what is hidden and count the legend rows from the top again.
        // Without a view the new flags are stored but the object list stays as it is.
        DetachCurves(pView);
        DetachProcessBars(pView);
        DetachReferenceLines();
        LayoutCurves(pView);
        LayoutProcessBars(pView);
        LayoutReferenceLines(pView);
    }
    if (settings.bCurvesOrBarsChanged)
        UpdateMeasureValues(FALSE);
    if (m_pCursor != NULL && pView != NULL)
    {
        // The time base may have changed: the line keeps its place, its time follows.
        m_pCursor->SetMaximum(pView->GetTimeSpan());
        m_pCursor->SetMinimum(0);
        m_pCursor->SetPosition(pView->XToTime(m_pCursor->GetRect().left));
        UpdateAnalyseCursor(pView);
    }
    UpdateAnalysePointLines(pView);
    SetModifiedFlag();
    return TRUE;
}

void CIRControlDoc::SetTestDate()
{
    CTime now = CTime::GetCurrentTime();
    // Day and month appear without a leading zero, hour and minute with two digits: day 5 gives
    // "5", minute 7 gives "07".
    m_strTestDate.Format("%d.%d.%d %2.2d:%2.2d", now.GetDay(), now.GetMonth(), now.GetYear(), now.GetHour(),
                         now.GetMinute());
    ShowTestDate();
}

void CIRControlDoc::SetProfileValues(int nProgram, int nT1, int nT2, int nT3, int nTime, int nTL, int nEnergy,
                                     CString sensorText, CString unitText, CDrawViewBase* pView)
{
    m_nProgram = nProgram;
    m_nT1 = nT1;
    m_nT2 = nT2;
    m_nT3 = nT3;
    m_nTime = nTime;
    m_nTL = nTL;
    m_nEnergy = nEnergy;
    m_strSensor = sensorText;
    m_strUnit = unitText;
    // The flag follows the unit text and is set even without a view, because the temperature texts
    // depend on it.
    m_bFahrenheit = IsFahrenheitText(unitText);
    if (pView == NULL)
        return;
    const int values[LineCount] = {nT1, nT2, nT3};
    // Only lines whose value really changed are moved. Hidden lines are included, so they are
    // right when shown again.
    for (int n = 0; n < LineCount; n++)
        if (m_pLines[n] != NULL && m_pLines[n]->GetValue() != values[n])
            m_pLines[n]->SetValue(values[n], pView);
}

// ---------------------------------------------------------------- texts

int CIRControlDoc::CelsiusToFahrenheit(int celsius)
{
    // 32.5 is the offset 32 plus a half, which makes the cast round to the nearest degree for
    // results from 0 up: 183 gives 329.4 + 32.5 = 361.9 and so 361, where the exact value is
    // 361.4.
    return (int)(celsius * 1.8 + 32.5);
}

BOOL CIRControlDoc::IsFahrenheitText(const CString& text)
{
    // The unit is recognised by an exact, case-sensitive match with the resource text. With any
    // other text, temperatures are shown unconverted.
    return text == LoadText(IDS_STATION_UNIT_FAHRENHEIT);
}

BOOL CIRControlDoc::IsIRSensorText(const CString& text)
{
    return text == LoadText(IDS_STATION_SENSOR_IR);
}

CString CIRControlDoc::LabelText(UINT nLabelId, const CString& value, BOOL bBare) const
{
    return bBare ? value : LoadText(nLabelId) + value;
}

CString CIRControlDoc::TemperatureText(UINT nLabelId, int nValue, BOOL bBare) const
{
    CString value;
    // Only the text is converted; the member keeps its Celsius value. With the flag set, 183 is
    // written as 361.
    value.Format("%d", m_bFahrenheit ? CelsiusToFahrenheit(nValue) : nValue);
    // The unit belongs to the value part, so a bare text carries it too.
    return LabelText(nLabelId, value + m_strUnit, bBare);
}

CString CIRControlDoc::GetProgramText() const
{
    CString value;
    value.Format("%d", m_nProgram);
    return LoadText(IDS_REC_PROGRAM) + value;
}

CString CIRControlDoc::GetT1Text(BOOL bBare) const
{
    return TemperatureText(IDS_REC_T1, m_nT1, bBare);
}

CString CIRControlDoc::GetT2Text(BOOL bBare) const
{
    return TemperatureText(IDS_REC_T2, m_nT2, bBare);
}

CString CIRControlDoc::GetT3Text(BOOL bBare) const
{
    return TemperatureText(IDS_REC_T3, m_nT3, bBare);
}

CString CIRControlDoc::GetTLText(BOOL bBare) const
{
    return TemperatureText(IDS_REC_TL, m_nTL, bBare);
}

CString CIRControlDoc::GetTinitText(BOOL bBare) const
{
    CString value;
    value.Format("%d", m_nTinit); // the start temperature is never converted
    return LabelText(IDS_REC_TINIT, value + m_strUnit, bBare);
}

CString CIRControlDoc::GetEnergyText(BOOL bBare) const
{
    CString value;
    value.Format("%d", m_nEnergy);
    return LabelText(IDS_REC_ENERGY, value, bBare);
}

CString CIRControlDoc::GetTimeText(BOOL bBare) const
{
    CString value;
    value.Format("%d", m_nTime);
    // The seconds suffix stays in the bare text as well; only the label is dropped.
    return LabelText(IDS_REC_TIME, value + LoadText(IDS_REC_SECONDS), bBare);
}

CString CIRControlDoc::GetSensorText(BOOL bBare) const
{
    return LabelText(IDS_REC_SENSOR, m_strSensor, bBare);
}

// ---------------------------------------------------------------- analysis

void CIRControlDoc::GetAnalysePoint(int n, double& position, double& value, double& slope) const
{
    // An index out of range leaves the three outputs untouched, so the caller should set them
    // beforehand. The test is against the array size, not the number of points: a slot freed by
    // DeleteLastAnalysePoint still returns its old values, and callers need GetAnalysePointCount
    // to know which are in use.
    if (n < 0 || n >= kMaxAnalysePoints)
        return;
    position = m_analyse[n][0];
    value = m_analyse[n][1];
    slope = m_analyse[n][2];
}

void CIRControlDoc::GetAnalysePoint2(int n, double& position, double& value, double& slope) const
{
    // Row n of both arrays belongs to the same analysis point and holds the same position.
    if (n < 0 || n >= kMaxAnalysePoints)
        return;
    position = m_analyse2[n][0];
    value = m_analyse2[n][1];
    slope = m_analyse2[n][2];
}

void CIRControlDoc::ShowLine(CDrawLine* pLine, BOOL bShow)
{
    // The shown flag mirrors membership in the object list, and this test keeps a line from being
    // added or removed twice. It compares two BOOLs directly, so bShow must be exactly TRUE or
    // FALSE. NULL is accepted, which lets callers pass empty marker slots.
    if (pLine == NULL || pLine->IsShown() == bShow)
        return;
    if (bShow)
        AddObject(pLine);
    else
        RemoveObject(pLine);
    pLine->SetShown(bShow);
}

BOOL CIRControlDoc::ShowAnalyseCursor(CDrawViewBase* pView, BOOL bShow)
{
    if (m_pCursor == NULL || m_pAnalyseDlg == NULL || m_pAnalyseDlg->m_hWnd == NULL)
        return FALSE;
    ShowLine(m_pCursor, bShow);
    if (bShow)
    {
        // Shown without activation: the keyboard stays with the page, so Escape and the
        // function keys reach the program and not the values window.
        m_pAnalyseDlg->ShowWindow(SW_SHOWNA);
        UpdateAnalyseCursor(pView);
    }
    else
    {
        m_pAnalyseDlg->ShowWindow(SW_HIDE);
        // AddAnalysePoint refuses an unarmed cursor, so no point can be set while the cursor is
        // hidden.
        m_pCursor->SetArmed(FALSE);
    }
    if (pView != NULL)
        pView->InvalidateObject(m_pCursor);
    return TRUE;
}

void CIRControlDoc::UpdateAnalyseCursor(CDrawViewBase* pView)
{
    if (m_pCursor == NULL || m_pAnalyseDlg == NULL || m_pAnalyseDlg->m_hWnd == NULL || pView == NULL)
        return;
    m_pCursor->SetMaximum(pView->GetTimeSpan());
    m_pCursor->SetMinimum(0);
    CView* pWnd = pView->GetView();
    // Only x counts here: the line's right edge goes from document to client to screen
    // coordinates. The height comes from the second point, the top of the view's client area.
    POINT right = {m_pCursor->GetRect().right, 0};
    pView->DocToClient(right);
    pWnd->ClientToScreen(&right);
    POINT top = {0, 0};
    pWnd->ClientToScreen(&top);
    // Places the dialog 5 pixels right of the line and 5 below the view's top edge. The zero size
    // is ignored through SWP_NOSIZE, and SWP_NOACTIVATE leaves the keyboard with the page.
    m_pAnalyseDlg->SetWindowPos(NULL, right.x + 5, top.y + 5, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CApplicationValues::ShowAnalyseValues(m_pAnalyseDlg, GetObjects(), m_pCursor->GetPositionText(),
                                          m_pCursor->GetPosition());
}

BOOL CIRControlDoc::IsCursorPastRecording() const
{
    // The last recorded second itself still counts as inside: with 90 seconds recorded, position
    // 90 is allowed and 91 is not. Without a cursor the answer is FALSE.
    return m_pCursor != NULL && m_pCursor->GetPosition() > m_nRecordingTime;
}

void CIRControlDoc::AddAnalysePoint()
{
    if ((m_pCursor != NULL && !m_pCursor->IsArmed()) || IsCursorPastRecording())
        return;
    // A point holds the values of both solder curves, so both must exist. When all four places are
    // taken, no further point is stored.
    if (m_pCursor != NULL && m_pCurves[TESolder] != NULL && m_pCurves[IRSolder] != NULL &&
        m_nAnalysePoints < kMaxAnalysePoints)
    {
        int n = m_nAnalysePoints;
        int t = m_pCursor->GetPosition();
        double value = 0, slope = 0;
        m_pCurves[TESolder]->GetValueAt(t, value, slope);
        m_analyse[n][0] = t;
        m_analyse[n][1] = value;
        m_analyse[n][2] = slope;
        // Cleared so that values of the first curve cannot end up in the second one's row if
        // GetValueAt leaves them unset.
        value = slope = 0;
        m_pCurves[IRSolder]->GetValueAt(t, value, slope);
        m_analyse2[n][0] = t;
        m_analyse2[n][1] = value;
        m_analyse2[n][2] = slope;
        if (m_pPointLines[n] == NULL)
        {
            m_pPointLines[n] = new CDrawLine(m_pCursor->GetRect());
            m_pPointLines[n]->SetLineColor(RGB(0, 0, 0));
            m_pPointLines[n]->SetLineWeight(1);
        }
        CDrawLine* pMarker = m_pPointLines[n];
        // The marker may be left over from a deleted point, so place, range and position are all
        // taken from the cursor again before it is shown.
        pMarker->MoveTo(m_pCursor->GetRect());
        pMarker->SetMaximum(m_pCursor->GetMaximum());
        pMarker->SetMinimum(m_pCursor->GetMinimum());
        pMarker->SetPosition(t);
        ShowLine(pMarker, TRUE);
        // Raised only after the slot is filled: until then the old count serves as the index of
        // the new point.
        m_nAnalysePoints++;
    }
    SetModifiedFlag(TRUE);
}

void CIRControlDoc::UpdateAnalysePointLines(CDrawViewBase* pView)
{
    if (pView == NULL)
        return;
    for (int n = 0; n < kMaxAnalysePoints; n++)
    {
        CDrawLine* pLine = m_pPointLines[n];
        if (pLine == NULL)
            continue;
        // The marker's stored time is what counts; x is derived from it again after the axis has
        // changed. A time that falls at x = 120 gives a rectangle from 119 to 121, with the
        // vertical extent kept.
        int x = pView->TimeToX(pLine->GetPosition());
        CRect rect = pLine->GetRect();
        pLine->MoveTo(CRect(x - 1, rect.top, x + 1, rect.bottom));
        pLine->SetMaximum(GetTimeBase());
        pLine->SetMinimum(0);
        // Lines kept from deleted points stay hidden.
        ShowLine(pLine, n < m_nAnalysePoints && pLine->GetPosition() <= pView->GetTimeSpan());
    }
}

void CIRControlDoc::ShowPointLinesInRange(CDrawViewBase*, int from, int to)
{
    // Both ends belong to the range, so a marker at second 60 shows for 0 to 60 and also for 60 to
    // 120. The count test keeps the leftover markers of deleted points hidden.
    for (int n = 0; n < kMaxAnalysePoints; n++)
        if (CDrawLine* pLine = m_pPointLines[n])
            ShowLine(pLine,
                     n < m_nAnalysePoints && pLine->GetPosition() >= from && pLine->GetPosition() <= to);
}

void CIRControlDoc::DeleteLastAnalysePoint()
{
    if (m_nAnalysePoints > 0)
    {
        // Lowered first, so the new count is the index of the point that goes: from 3 it drops to
        // 2, and entry 2 is the third marker.
        m_nAnalysePoints--;
        // The line object stays for the next point to take.
        ShowLine(m_pPointLines[m_nAnalysePoints], FALSE);
    }
    SetModifiedFlag(TRUE);
}

void CIRControlDoc::DeleteAllAnalysePoints()
{
    // The markers are only hidden and stay allocated for reuse by AddAnalysePoint. ShowLine skips
    // slots that never had one.
    for (CDrawLine* pLine : m_pPointLines)
        ShowLine(pLine, FALSE);
    for (int i = 0; i < kMaxAnalysePoints; i++)
        for (int k = 0; k < 3; k++)
            m_analyse[i][k] = m_analyse2[i][k] = 0;
    m_nAnalysePoints = 0;
    SetModifiedFlag(TRUE);
}

void CIRControlDoc::SortAnalysePoints()
{
    // Fewer than two points are already in order.
    if (m_nAnalysePoints < 2)
        return;
    // An exchange sort by ascending position: after each pass of i, entry i holds the smallest of
    // the rest. Positions 40, 10, 25 become 10, 40, 25 in the first pass and 10, 25, 40 in the
    // second. With at most four points the double loop costs nothing worth saving.
    for (int i = 0; i < m_nAnalysePoints; i++)
        for (int j = i + 1; j < m_nAnalysePoints; j++)
            if (m_analyse[i][0] > m_analyse[j][0])
            {
                // The rows of both arrays move together, because the comparison reads only
                // m_analyse and m_analyse2 must keep the same point at the same index.
                for (int k = 0; k < 3; k++)
                {
                    std::swap(m_analyse[i][k], m_analyse[j][k]);
                    std::swap(m_analyse2[i][k], m_analyse2[j][k]);
                }
                // Each marker stays with its point.
                std::swap(m_pPointLines[i], m_pPointLines[j]);
            }
}
