// Appending a sample to a recording view and repainting it must cost the same at sample 10 and at
// sample 100,000 (28 hours at one sample a second), in both of the view's sizes: fitted to the
// window, as it starts (28 hours then lie in 1,240 pixels, and each repaint covers hundreds of
// seconds of them), and at actual size. Two views whose command layers never connect, one
// per recording, get the worker's two result messages with recording on, each followed by a
// repaint. Five runs in each size; in each run the short recording starts again at sample 10 and
// the two take turns append by append, so that a loaded machine slows both alike. Every run's
// ratio of the medians must be at most 1.1.
//
// The long recording gets its 100,000 samples through the document, without the view: appended
// through the view, each time page it gains would lay out every page's labels and every point
// again, which makes the filling cost grow with the square of the samples.
#include "app/IRControlApp.h"
#include "BenchRecording.h"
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

// Five runs with both views in the size they have; false when a run's ratio is over the limit.
bool RunSize(const char* pszSize, SBenchRecording& nearRec, SBenchRecording& farRec, int& nFar)
{
    printf("%s: the long recording at %.2f %% of its size\n", pszSize, 100 * farRec.pView->GetZoomLevel());
    bool bMet = true;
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
        printf(
            "%s, run %d: append and repaint, medians of %d: from sample %d %.3f ms, from sample %d %.3f ms, "
            "ratio %.2f (limit %.2f)\n",
            pszSize, nRun + 1, kAppends, kNearSample, msNear, nFar - kAppends, msFar, ratio, kLimit);
        bMet = bMet && ratio <= kLimit;
    }
    return bMet;
}
} // namespace

int main()
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    SBenchRecording nearRec, farRec;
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

    int nFar = nFarFrom;
    const bool bFitted = RunSize("fitted to the window", nearRec, farRec, nFar);
    for (SBenchRecording* pRec : {&nearRec, &farRec})
    {
        pRec->MakeMain();
        pRec->pView->SendMessage(WM_COMMAND, ID_ZOOM_ACTUAL);
        pRec->pView->UpdateWindow();
    }
    const bool bActual = RunSize("actual size", nearRec, farRec, nFar);
    const bool bMet = nFarFrom >= kFarSample && bFitted && bActual;
    printf("%s: the ratio at most %.2f in %d runs of %d fitted to the window (%s) and at actual size (%s)\n",
           bMet ? "met" : "FAILED", kLimit, kRuns, kRuns, bFitted ? "met" : "missed",
           bActual ? "met" : "missed");
    nearRec.Destroy();
    farRec.Destroy();
    return bMet ? 0 : 1;
}
