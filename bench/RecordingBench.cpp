// Saves and loads a 24-hour recording (one sample a second, three curves, six bars) five times
// and prints the medians beside the first load, the one a user waits for: a process of its own
// builds and saves the day, and this process, which has touched none of it, loads it first. Each
// is judged against the same for an hour's recording, measured in turns with the day (the first
// load of the hour in a process of its own as well): the day may cost at most 30 x the hour, 24 x
// its samples and a quarter more. Fails when a goal is missed or a recording does not come back
// whole.
#include "BenchDrawView.h"
#include "BenchSupport.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const int kSeconds = kBenchDaySeconds, kHourSeconds = 3600;
const int kRuns = 5;
const double kRatioLimit = 30;

class CBenchApp : public CWinApp
{
  public:
    CBenchApp() : CWinApp(_T("HelvonBench"))
    {
    }
};
CBenchApp theApp;

std::string TempPath(const char* pszName)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + pszName;
}

// A recording of nSeconds, built as the recording view appends it, saved to path.
BOOL WriteRecording(const std::string& path, int nSeconds)
{
    CIRControlDoc doc;
    doc.m_bAutoDelete = FALSE;
    CBenchDrawView view(&doc);
    doc.CreateDrawObjects(&view);
    const int curves[] = {CIRControlDoc::TopHeater, CIRControlDoc::TESolder, CIRControlDoc::IRSolder};
    for (int t = 0; t < nSeconds; t++)
    {
        for (int n = 0; n < 3; n++)
            doc.GetCurve(curves[n])->AddValue(t + 1, t, 150 + 50 * ((t / 60 + n) % 3), 1.0f, FALSE, &view);
        for (int n = 0; n < CIRControlDoc::BarCount; n++)
            doc.GetBar(n)->AddValue(t + 1, t, (t / (30 + n)) % 2, &view);
    }
    doc.SetSampleState(nSeconds, nSeconds - 1, FALSE);
    return doc.OnSaveDocument(path.c_str());
}

INT_PTR ValuesOf(CIRControlDoc& doc)
{
    return doc.GetCurve(CIRControlDoc::TESolder)->GetValues().GetCount();
}

// The first load of a recording in this process, in ms; negative when it did not come back whole.
double FirstLoadMs(const std::string& path, int nSeconds, double* pCpuMs = NULL)
{
    CIRControlDoc doc;
    doc.m_bAutoDelete = FALSE;
    double start = BenchNow(), cpu = BenchThreadSeconds();
    BOOL bLoaded = doc.OnOpenDocument(path.c_str());
    const double ms = 1000 * (BenchNow() - start);
    if (pCpuMs != NULL)
        *pCpuMs = 1000 * (BenchThreadSeconds() - cpu);
    return bLoaded && ValuesOf(doc) == nSeconds ? ms : -1;
}

struct SaveLoad
{
    double saveMs, loadMs, saveCpuMs, loadCpuMs;
    bool bWhole;
};

// doc saved to path and loaded back into a new document.
SaveLoad SaveAndLoad(CIRControlDoc& doc, const std::string& path, int nSeconds)
{
    SaveLoad r;
    double start = BenchNow(), cpu = BenchThreadSeconds();
    BOOL bSaved = doc.OnSaveDocument(path.c_str());
    r.saveMs = 1000 * (BenchNow() - start);
    r.saveCpuMs = 1000 * (BenchThreadSeconds() - cpu);
    CIRControlDoc loaded;
    loaded.m_bAutoDelete = FALSE;
    start = BenchNow();
    cpu = BenchThreadSeconds();
    BOOL bLoaded = loaded.OnOpenDocument(path.c_str());
    r.loadMs = 1000 * (BenchNow() - start);
    r.loadCpuMs = 1000 * (BenchThreadSeconds() - cpu);
    r.bWhole = bSaved && bLoaded && ValuesOf(loaded) == nSeconds;
    return r;
}

const char* Verdict(double dDay, double dHour)
{
    return dHour > 0 && dDay <= kRatioLimit * dHour ? "PASS" : "MISSED";
}
} // namespace

// "write": only build and save the day and the hour; "firsthour": only load the hour, its time in
// hundredths of a ms as the exit code (run by the benchmark itself).
int main(int argc, char** argv)
{
    const std::string dayPath = TempPath("helvon_bench.hlv"), hourPath = TempPath("helvon_bench_hour.hlv");
    if (argc > 1 && strcmp(argv[1], "write") == 0)
        return WriteRecording(dayPath, kSeconds) && WriteRecording(hourPath, kHourSeconds) ? 0 : 1;
    if (argc > 1 && strcmp(argv[1], "firsthour") == 0)
    {
        double ms = FirstLoadMs(hourPath, kHourSeconds);
        return ms < 0 ? -1 : (int)(ms * 100);
    }
    if (BenchRunSelf("write") != 0)
    {
        printf("FAILED: the recordings were not written\n");
        return 1;
    }
    double firstCpu = 0;
    const double firstLoad = FirstLoadMs(dayPath, kSeconds, &firstCpu);
    const int nHourCode = BenchRunSelf("firsthour");
    const double firstHour = nHourCode < 0 ? -1 : nHourCode / 100.0;
    printf("first load in a fresh process: the day %.0f ms (processor %.0f ms), the hour %.1f ms\n",
           firstLoad, firstCpu, firstHour);
    CIRControlDoc day, hour;
    day.m_bAutoDelete = hour.m_bAutoDelete = FALSE;
    bool bWhole = firstLoad >= 0 && firstHour >= 0 && day.OnOpenDocument(dayPath.c_str()) &&
                  hour.OnOpenDocument(hourPath.c_str());
    std::vector<double> saveMs, loadMs, saveCpuMs, loadCpuMs, hourSaveMs, hourLoadMs;
    // In turns, so that a change of the machine's load meets both alike.
    for (int nRun = 0; nRun < kRuns && bWhole; nRun++)
    {
        const SaveLoad d = SaveAndLoad(day, dayPath, kSeconds);
        const SaveLoad h = SaveAndLoad(hour, hourPath, kHourSeconds);
        saveMs.push_back(d.saveMs);
        loadMs.push_back(d.loadMs);
        saveCpuMs.push_back(d.saveCpuMs);
        loadCpuMs.push_back(d.loadCpuMs);
        hourSaveMs.push_back(h.saveMs);
        hourLoadMs.push_back(h.loadMs);
        printf("run %d: day save %.0f ms (processor %.0f ms), load %.0f ms (processor %.0f ms); hour save "
               "%.1f ms, "
               "load %.1f ms\n",
               nRun + 1, d.saveMs, d.saveCpuMs, d.loadMs, d.loadCpuMs, h.saveMs, h.loadMs);
        bWhole = d.bWhole && h.bWhole;
    }
    ::DeleteFileA(dayPath.c_str());
    ::DeleteFileA(hourPath.c_str());
    const double saveMedian = BenchMedian(saveMs), loadMedian = BenchMedian(loadMs);
    const double hourSave = BenchMedian(hourSaveMs), hourLoad = BenchMedian(hourLoadMs);
    printf(
        "24-hour recording (%d samples, 3 curves, 6 bars) against an hour's, medians of %d (goal %.0f x the "
        "hour's):\n",
        kSeconds, kRuns, kRatioLimit);
    printf("  save, median                     %4.0f ms  %s (processor %.0f ms; the hour %.1f ms)\n",
           saveMedian, Verdict(saveMedian, hourSave), BenchMedian(saveCpuMs), hourSave);
    printf("  load, median                     %4.0f ms  %s (processor %.0f ms; the hour %.1f ms)\n",
           loadMedian, Verdict(loadMedian, hourLoad), BenchMedian(loadCpuMs), hourLoad);
    printf("  load, the first of a new process %4.0f ms  %s (processor %.0f ms; the hour %.1f ms)\n",
           firstLoad, Verdict(firstLoad, firstHour), firstCpu, firstHour);
    if (!bWhole)
    {
        printf("FAILED: a recording did not come back whole\n");
        return 1;
    }
    return saveMedian <= kRatioLimit * hourSave && loadMedian <= kRatioLimit * hourLoad &&
                   firstLoad <= kRatioLimit * firstHour
               ? 0
               : 1;
}
