// Appending a sample to a recording view and repainting it must cost the same at sample 10 and at
// sample 100,000 (28 hours at one sample a second). Two views at actual size whose command layers
// never connect, one per recording, get the worker's two result messages with recording on, each
// followed by a repaint. Five runs; in each the short recording starts again at sample 10 and
// the two take turns append by append, so that a loaded machine slows both alike. Every run's
// ratio of the medians must be at most 1.1.
//
// The long recording gets its 100,000 samples through the document, without the view: appended
// through the view, each time page it gains would lay out every page's labels and every point
// again, which makes the filling cost grow with the square of the samples.
#include "AppIds.h"
#include "app/IRControlApp.h"
#include "app/IRControlView.h"
#include "BenchSupport.h"
#include "CreateContext.h"
#include "station/link/CommMessages.h"
#include "station/link/IRComBase.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include <cstdio>
#include <vector>

namespace
{
const int kAppends = 300;
const int kRuns = 5;
const int kNearSample = 10;
const int kFarSample = 100000;
const double kLimit = 1.1;

CIRControlApp theApp;

// What a station at second n reports: temperatures rising over ten minutes, and the status
// flags switching every 30 s.
float TemperatureAt(int n)
{
    return 150.0f + 80.0f * (float)((n % 600) / 600.0);
}
int StatusAt(int n, int i)
{
    return (n / 30 + i) % 2;
}

// The view with a command layer on a port that is never opened, recording.
class CBenchView : public CIRControlView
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
        float fTemperature = TemperatureAt(n);
        com.m_fVars0To5[StationVar::SolderTE] = fTemperature;
        com.m_fVars0To5[StationVar::SolderIR] = fTemperature + 3.0f;
        com.m_fVars0To5[StationVar::Temperature] = fTemperature;
        com.m_fVars0To5[StationVar::SensorFactorTE] = 1.0f;
        com.m_fVars0To5[StationVar::SensorFactorIR] = 1.0f;
        for (int i = 0; i < StationVar::StatusCount; i++)
            com.m_fStatus[i] = (float)StatusAt(n, i);
        com.m_fStatus[StationVar::ProgramState - StationVar::StatusFirst] = StationVar::ProgramReady;
    }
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
            const double dTemperature = TemperatureAt(nIndex);
            const double values[] = {dTemperature, dTemperature + 3.0, 0.0};
            const int slots[] = {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater};
            for (int i = 0; i < 3; i++)
                if (CMeasureCurve* pCurve = pDoc->GetCurve(slots[i]))
                    pCurve->AddValue(nIndex, t, values[i], 1.0f, FALSE, NULL);
            for (int n = 0; n < CIRControlDoc::BarCount; n++)
                if (CProcessStateCurve* pBar = pDoc->GetBar(n))
                    pBar->AddValue(nIndex, t, StatusAt(nIndex, n), NULL);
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

// A frame with one recording view of its own document.
struct SRecording
{
    CFrameWnd* pFrame = NULL;
    CBenchView* pView = NULL;
    CIRControlDoc* pDoc = NULL;

    bool Create(int y)
    {
        pDoc = new CIRControlDoc;
        pDoc->m_bAutoDelete = FALSE;
        pDoc->SetAutoRecord(2);
        pFrame = new CFrameWnd;
        if (!pFrame->Create(NULL, "Aufnahme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, y, 1260, y + 500)))
            return false;
        pView = new CBenchView;
        CCreateContext context;
        context.m_pCurrentDoc = pDoc;
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1240, 460), pFrame,
                           AFX_IDW_PANE_FIRST, &context))
            return false;
        MakeMain();
        pView->Prepare();
        pView->OnInitialUpdate();
        // The view starts fitted to its window; fitted, the long recording's 28 hours would lie
        // in 1,240 pixels and each repaint would draw hundreds of seconds of it.
        pView->SendMessage(WM_COMMAND, ID_ZOOM_ACTUAL);
        pFrame->SetActiveView(pView);
        pFrame->RecalcLayout();
        pView->UpdateWindow();
        return true;
    }
    // The document gives a new page size to the main window's active view.
    void MakeMain()
    {
        theApp.m_pMainWnd = pFrame;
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
        theApp.m_pMainWnd = NULL;
        delete pDoc;
    }
};
} // namespace

int main()
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    SRecording nearRec, farRec;
    if (!nearRec.Create(0) || !farRec.Create(512))
        return 2;

    // The first samples through the view, as a recording starts; the rest through the document.
    double start = BenchNow();
    farRec.MakeMain();
    for (int n = 0; n < kNearSample; n++)
        farRec.pView->Append(n, TRUE);
    farRec.pView->AppendQuietly(kFarSample);
    farRec.pView->UpdateWindow();
    const int nFarFrom = farRec.pDoc->GetSampleCount();
    printf("long recording filled to sample %d in %.1f s\n", nFarFrom, BenchNow() - start);

    bool bMet = nFarFrom >= kFarSample;
    int nFar = nFarFrom;
    for (int nRun = 0; nRun < kRuns; nRun++)
    {
        nearRec.MakeMain();
        nearRec.pView->Restart();
        for (int n = 0; n < kNearSample; n++)
            nearRec.pView->Append(n, TRUE);
        std::vector<double> nearMs, farMs;
        for (int i = 0; i < kAppends; i++)
        {
            nearMs.push_back(nearRec.TimedAppend(kNearSample + i));
            farMs.push_back(farRec.TimedAppend(nFar++));
        }
        const double msNear = BenchMedian(nearMs), msFar = BenchMedian(farMs);
        const double ratio = msFar / msNear;
        printf("run %d: append and repaint, medians of %d: from sample %d %.3f ms, from sample %d %.3f ms, "
               "ratio %.2f (limit %.2f)\n",
               nRun + 1, kAppends, kNearSample, msNear, nFar - kAppends, msFar, ratio, kLimit);
        bMet = bMet && ratio <= kLimit;
    }
    printf("%s: the ratio at most %.2f in %d runs of %d\n", bMet ? "met" : "FAILED", kLimit, kRuns, kRuns);
    nearRec.Destroy();
    farRec.Destroy();
    return bMet ? 0 : 1;
}
