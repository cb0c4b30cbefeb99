// Opens a 24-hour recording (one sample a second, two curves, six bars) as the program does, its
// recording view in a frame and its measured-value table shown, and prints the time until the
// table is filled and painted of the first opening of a process, the one a user waits for, beside
// the median of five openings in one process and the time of reading the file; a process of its
// own writes the recordings, so that no opening is that of a process which has built them. The
// first opening is judged against the first opening of an hour's recording: five rounds, each the
// day and the hour opened first in a new process of its own, in turns, on the median of the
// rounds' ratios (goal: at most 3 x for 24 x the samples: the rows are kept compact, and most of
// an opening is the windows').
// Then the median time of one more row (UpdateTable and the repaint) at row 10 and at row 86,400,
// taken in turns, and their ratio (goal 1.25). Prints PASS or MISSED for each goal and ends with 1
// when one is missed or a table was not filled. Not a test; run under Xvfb and Wine by
// tools/recording-bench.sh (or: wine build/win/bench/measure_table_bench.exe).
#include "BenchDrawView.h"
#include "BenchSupport.h"
#include "BenchTableBar.h"
#include "app/IRControlApp.h"
#include "app/IRControlView.h"
#include "CreateContext.h"
#include "grid/factory/ControlFactory.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ProcessStateCurve.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const int kShortRecording = 10;
const int kUpdates = 400;
const int kOpenings = 5;
const int kHourRecording = 3600;
const CRect kPlace(500, 660, 1000, 1000);
const double kFillRatioLimit = 3;
const double kRatioLimit = 1.25;
const int kCurves[] = {CIRControlDoc::TESolder, CIRControlDoc::IRSolder};

CIRControlApp theApp;

// Sample n of both curves and the six bars, as the recording view appends them.
void AddSample(CIRControlDoc& doc, CBenchDrawView& view, int n)
{
    for (int i = 0; i < 2; i++)
        doc.GetCurve(kCurves[i])->AddValue(n + 1, n, 150 + 50 * ((n / 60 + i) % 3), 1.0f, FALSE, &view);
    for (int i = 0; i < CIRControlDoc::BarCount; i++)
        doc.GetBar(i)->AddValue(n + 1, n, (n / (30 + i)) % 2, &view);
    doc.SetSampleState(n + 1, n, FALSE);
}

std::string RecordingPath(int nSamples)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "helvon_table_bench_" + std::to_string(nSamples) + ".hlv";
}

BOOL WriteRecording(int nSamples)
{
    const std::string path = RecordingPath(nSamples);
    CIRControlDoc doc;
    doc.m_bAutoDelete = FALSE;
    CBenchDrawView view(&doc);
    doc.CreateDrawObjects(&view);
    doc.DetachCurves(&view); // "TE-Solder" shown beside "IRS-Solder"
    doc.GetCurve(CIRControlDoc::TESolder)->SetVisible(TRUE);
    doc.LayoutCurves(&view);
    for (int n = 0; n < nSamples; n++)
        AddSample(doc, view, n);
    return doc.OnSaveDocument(path.c_str());
}

// A recording opened as the program opens one: read from its file, then a frame with its view,
// whose first update and activation fill the table.
struct SOpenRecording
{
    CIRControlDoc* pDoc = NULL;
    CFrameWnd* pFrame = NULL;
    double dSeconds = 0;     // until the table is filled and painted
    double dReadSeconds = 0; // of them, reading the file

    ~SOpenRecording()
    {
        if (pFrame != NULL)
            pFrame->DestroyWindow();
        if (AfxGetApp()->m_pMainWnd == pFrame)
            AfxGetApp()->m_pMainWnd = NULL;
        delete pDoc;
    }
    // FALSE unless the table shows a row per sample.
    BOOL Open(const std::string& path, int nSamples, const CRect& place)
    {
        if (path.empty())
            return FALSE;
        pDoc = new CIRControlDoc;
        pDoc->m_bAutoDelete = FALSE;
        double start = BenchNow();
        BOOL bOpened = pDoc->OnOpenDocument(path.c_str());
        dReadSeconds = BenchNow() - start;
        if (!bOpened)
            return FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = pDoc;
        context.m_pNewViewClass = RUNTIME_CLASS(CIRControlView);
        pFrame = new CFrameWnd;
        if (!pFrame->Create(NULL, "Aufnahme", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, NULL, NULL, 0,
                            &context))
        {
            pFrame = NULL; // a frame that failed is not touched again
            return FALSE;
        }
        AfxGetApp()->m_pMainWnd = pFrame; // the document gives a new page size to the active view
        pFrame->InitialUpdateFrame(pDoc, TRUE);
        pFrame->UpdateWindow();
        bench_table_bar::Bar().UpdateWindow();
        BenchPump();
        dSeconds = BenchNow() - start;
        CMeasureValueDlg* pTable = pDoc->GetMeasureValueDlg();
        return pTable != NULL && pTable->IsWindowVisible() &&
               pTable->GetGrid().GetRowCount() == (ROWCOL)nSamples;
    }
};

// Milliseconds of one row more and its repaint (the sample is added outside the clock).
double UpdateMs(CIRControlDoc& doc)
{
    CBenchDrawView view(&doc);
    AddSample(doc, view, doc.GetSampleCount());
    double start = BenchNow();
    doc.RefreshMeasureGrid();
    doc.GetMeasureValueDlg()->GetGrid().UpdateWindow();
    BenchPump();
    return (BenchNow() - start) * 1000;
}
// The seconds until the table of the first opening of a new process (run with "firstday" or
// "firsthour") was filled; 0 when it was not.
double FirstOpeningSeconds(const char* pszWhich)
{
    const int nCode = BenchRunSelf(pszWhich);
    return nCode <= 0 ? 0 : nCode / 1e5;
}

const char* Verdict(bool bPass)
{
    return bPass ? "PASS" : "MISSED";
}

// The day's recording opened kOpenings times, then the first openings of the day and the hour in
// new processes in turns, then both recordings opened and the rows timed in turns; 0 when both
// goals are met.
int Run()
{
    const std::string shortPath = RecordingPath(kShortRecording), dayPath = RecordingPath(kBenchDaySeconds);
    struct Files
    {
        std::string a, b;
        ~Files()
        {
            ::DeleteFileA(a.c_str());
            ::DeleteFileA(b.c_str());
        }
    } files{shortPath, dayPath}, hourFile{RecordingPath(kHourRecording), std::string()};
    if (BenchRunSelf("write") != 0)
    {
        printf("FAILED: the recordings were not written\n");
        return 1;
    }
    std::vector<double> fills, reads;
    for (int i = 0; i < kOpenings; i++)
    {
        SOpenRecording day;
        if (!day.Open(dayPath, kBenchDaySeconds, kPlace))
        {
            printf("FAILED: the day's table was not filled\n");
            return 1;
        }
        fills.push_back(day.dSeconds);
        reads.push_back(day.dReadSeconds);
        printf("opening %d: table filled in %.2f s, the file read in %.2f s\n", i + 1, day.dSeconds,
               day.dReadSeconds);
    }
    const double fillMedian = BenchMedian(fills);
    // The first openings, day and hour in turns, each in a new process of its own: one of each
    // alone swung by a tenth from run to run.
    std::vector<double> firstDays, firstHours;
    for (int i = 0; i < kOpenings; i++)
    {
        double dDay = 0, dHour = 0;
        for (int k = 0; k < 2; k++)
            if ((i + k) % 2 == 0)
                dDay = FirstOpeningSeconds("firstday");
            else
                dHour = FirstOpeningSeconds("firsthour");
        if (dDay <= 0 || dHour <= 0)
        {
            printf("FAILED: the table of a process's first opening was not filled\n");
            return 1;
        }
        firstDays.push_back(dDay);
        firstHours.push_back(dHour);
    }
    const double fill = BenchMedian(firstDays), hourFill = BenchMedian(firstHours),
                 fillRatio = BenchMedianRatio(firstDays, firstHours);

    SOpenRecording shortOne, day;
    if (!shortOne.Open(shortPath, kShortRecording, CRect(0, 660, 500, 1000)) ||
        !day.Open(dayPath, kBenchDaySeconds, kPlace))
    {
        printf("FAILED: a recording's table was not filled\n");
        return 1;
    }
    // In turns, so that a change of the machine's load meets both alike.
    std::vector<double> atStart, atEnd;
    for (int i = 0; i < kUpdates; i++)
    {
        atStart.push_back(UpdateMs(*shortOne.pDoc));
        atEnd.push_back(UpdateMs(*day.pDoc));
    }
    double msNear = BenchMedian(atStart);
    double msFar = BenchMedian(atEnd);
    double ratio = msFar / msNear;
    ROWCOL nCols = day.pDoc->GetMeasureValueDlg()->GetGrid().GetColCount();
    const bool bFill = fillRatio <= kFillRatioLimit, bRatio = msNear > 0 && ratio <= kRatioLimit;
    printf(
        "24-hour recording (%d samples, %lu columns): the first opening of a new process filled its table in "
        "%.2f s (median of %d processes), an hour's in %.3f s; median of the rounds' ratios %.2f x  %s (goal "
        "%.0f x); median of %d openings in one process %.2f s (median read of the file %.2f s)\n",
        kBenchDaySeconds, (unsigned long)nCols, fill, kOpenings, hourFill, fillRatio, Verdict(bFill),
        kFillRatioLimit, kOpenings, fillMedian, BenchMedian(reads));
    printf("one row more, median of %d: at row %d %.3f ms, at row %d %.3f ms, ratio %.2f  %s (goal %.2f)\n",
           kUpdates, kShortRecording, msNear, kBenchDaySeconds, msFar, ratio, Verdict(bRatio), kRatioLimit);
    return bFill && bRatio ? 0 : 1;
}
} // namespace

// "write": only write the recordings; "firstday" or "firsthour": only open the day's or the hour's,
// the time until its table is filled in hundredths of a ms as the exit code, 0 when it was not
// filled (run by the benchmark itself).
int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    if (argc > 1 && strcmp(argv[1], "write") == 0)
        return WriteRecording(kShortRecording) && WriteRecording(kBenchDaySeconds) &&
                       WriteRecording(kHourRecording)
                   ? 0
                   : 1;
    InitGridLibraryWithDefaultFactory();
    const bool bHour = argc > 1 && strcmp(argv[1], "firsthour") == 0;
    const bool bFirst = bHour || (argc > 1 && strcmp(argv[1], "firstday") == 0);
    if (!bench_table_bar::Create())
        return bFirst ? 0 : 2; // a first opening that did not happen is not a fast one
    int nResult = 0;
    if (bFirst)
    {
        const int nSamples = bHour ? kHourRecording : kBenchDaySeconds;
        SOpenRecording first;
        nResult = first.Open(RecordingPath(nSamples), nSamples, kPlace)
                      ? (int)std::min(std::max(first.dSeconds * 1e5, 1.0), (double)INT_MAX)
                      : 0;
    }
    else
        nResult = Run();
    bench_table_bar::Remove();
    return nResult;
}
