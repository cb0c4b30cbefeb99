// A recording view in a frame of its own, fed as the station's worker feeds it, for the recording
// benchmarks: its command layer is made on a port that is never opened and its value cache is
// filled as a station at second n would leave it.
#pragma once
#include "AppIds.h"
#include "app/IRControlView.h"
#include "CreateContext.h"
#include "station/link/CommMessages.h"
#include "station/link/IRComBase.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include "BenchSupport.h"

// What a station at second n reports: temperatures rising over ten minutes, and the status
// flags switching every 30 s.
inline float BenchTemperatureAt(int n)
{
    return 150.0f + 80.0f * (float)((n % 600) / 600.0);
}
inline int BenchStatusAt(int n, int i)
{
    return (n / 30 + i) % 2;
}

class CBenchRecordingView : public CIRControlView
{
  public:
    void Prepare()
    {
        m_pComBase = new CIRComBase(99, 9600, 8, 0, 2, 0, FALSE);
        m_bRecording = TRUE;
    }
    // The cache as a station at second n would leave it.
    void Fill(int n)
    {
        CIRComBase& com = *m_pComBase;
        float fTemperature = BenchTemperatureAt(n);
        com.m_fVars0To5[StationVar::SolderTE] = fTemperature;
        com.m_fVars0To5[StationVar::SolderIR] = fTemperature + 3.0f;
        com.m_fVars0To5[StationVar::Temperature] = fTemperature;
        com.m_fVars0To5[StationVar::SensorFactorTE] = 1.0f;
        com.m_fVars0To5[StationVar::SensorFactorIR] = 1.0f;
        for (int i = 0; i < StationVar::StatusCount; i++)
            com.m_fStatus[i] = (float)BenchStatusAt(n, i);
        com.m_fStatus[StationVar::ProgramState - StationVar::StatusFirst] = StationVar::ProgramReady;
    }
    // The worker's two result messages of a sample, each followed by a repaint when bPaint is set.
    void Append(int n, BOOL bPaint)
    {
        Fill(n);
        SendMessage(WM_COMM_SAMPLE);
        if (bPaint)
            UpdateWindow();
        SendMessage(WM_COMM_STATUS);
        if (bPaint)
            UpdateWindow();
    }
    // Samples from the document's count on up to nLast, as the view appends them, but without
    // points or repaints; then the page, the labels and the points once, as after a page gain.
    void AppendQuietly(int nLast)
    {
        CIRControlDoc* pDoc = GetDocument();
        int t = pDoc->GetRecordingTime();
        const int nStep = pDoc->GetSamplingInterval() / 1000;
        for (int nIndex = pDoc->GetSampleCount() + 1; nIndex <= nLast; nIndex++)
        {
            t += nStep;
            const double dTemperature = BenchTemperatureAt(nIndex);
            const double values[] = {dTemperature, dTemperature + 3.0, 0.0};
            const int slots[] = {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater};
            for (int i = 0; i < 3; i++)
                if (CMeasureCurve* pCurve = pDoc->GetCurve(slots[i]))
                    pCurve->AddValue(nIndex, t, values[i], 1.0f, FALSE, NULL);
            for (int n = 0; n < CIRControlDoc::BarCount; n++)
                if (CProcessStateCurve* pBar = pDoc->GetBar(n))
                    pBar->AddValue(nIndex, t, BenchStatusAt(nIndex, n), NULL);
            pDoc->SetSampleState(nIndex, t, FALSE);
        }
        pDoc->UpdatePageSize(FALSE, FitTimeAxis(t), FALSE);
        OnPageSizeChanged();
        Invalidate(FALSE);
    }
    // As the recording's Clear command does.
    void Restart()
    {
        if (GetDocument()->ClearRecording(this))
            CreateScaleLabels();
        Invalidate(FALSE);
        UpdateWindow();
    }
};

// A frame with one recording view of its own document, the main window while it is worked on
// (the document gives a new page size to the main window's active view).
struct SBenchRecording
{
    CFrameWnd* pFrame = NULL;
    CBenchRecordingView* pView = NULL;
    CIRControlDoc* pDoc = NULL;

    // The view starts fitted to its window, as the program shows a recording.
    bool Create(int y)
    {
        pDoc = new CIRControlDoc;
        pDoc->m_bAutoDelete = FALSE;
        pDoc->SetAutoRecord(2);
        pFrame = new CFrameWnd;
        if (!pFrame->Create(NULL, "Aufnahme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, y, 1260, y + 500)))
            return false;
        pView = new CBenchRecordingView;
        CCreateContext context;
        context.m_pCurrentDoc = pDoc;
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1240, 460), pFrame,
                           AFX_IDW_PANE_FIRST, &context))
            return false;
        MakeMain();
        pView->Prepare();
        pView->OnInitialUpdate();
        pFrame->SetActiveView(pView);
        pFrame->RecalcLayout();
        pView->UpdateWindow();
        return true;
    }
    void MakeMain()
    {
        AfxGetApp()->m_pMainWnd = pFrame;
    }
    // One painted append, in milliseconds.
    double TimedAppend(int n)
    {
        MakeMain();
        double start = BenchNow();
        pView->Append(n, TRUE);
        return 1000 * (BenchNow() - start);
    }
    void Destroy()
    {
        MakeMain();
        if (pFrame != NULL)
            pFrame->DestroyWindow();
        pFrame = NULL;
        AfxGetApp()->m_pMainWnd = NULL;
        delete pDoc;
        pDoc = NULL;
    }
};
