// Saves and loads a 24-hour recording (one sample a second, three curves, six bars) five times
// and prints the medians beside the first load, the one a user waits for: a process of its own
// builds and saves the day, and this process, which has touched none of it, loads it first. Fails
// when either median or the first load is over 0.3 s or the recording does not come back whole.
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
const int kSeconds = kBenchDaySeconds;
const int kRuns = 5;
const double kLimitMs = 300;

class CBenchApp : public CWinApp
{
  public:
    CBenchApp() : CWinApp(_T("HelvonBench"))
    {
    }
};
CBenchApp theApp;

std::string TempPath()
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "helvon_bench.hlv";
}

// The day's recording, built as the recording view appends it, saved to path.
BOOL WriteDay(const std::string& path)
{
    CIRControlDoc doc;
    doc.m_bAutoDelete = FALSE;
    CBenchDrawView view(&doc);
    doc.CreateDrawObjects(&view);
    const int curves[] = {CIRControlDoc::TopHeater, CIRControlDoc::TESolder, CIRControlDoc::IRSolder};
    for (int t = 0; t < kSeconds; t++)
    {
        for (int n = 0; n < 3; n++)
            doc.GetCurve(curves[n])->AddValue(t + 1, t, 150 + 50 * ((t / 60 + n) % 3), 1.0f, FALSE, &view);
        for (int n = 0; n < CIRControlDoc::BarCount; n++)
            doc.GetBar(n)->AddValue(t + 1, t, (t / (30 + n)) % 2, &view);
    }
    doc.SetSampleState(kSeconds, kSeconds - 1, FALSE);
    return doc.OnSaveDocument(path.c_str());
}

INT_PTR ValuesOf(CIRControlDoc& doc)
{
    return doc.GetCurve(CIRControlDoc::TESolder)->GetValues().GetCount();
}
} // namespace

// "write": only build and save the day (run by the benchmark itself).
int main(int argc, char** argv)
{
    const std::string path = TempPath();
    if (argc > 1 && strcmp(argv[1], "write") == 0)
        return WriteDay(path) ? 0 : 1;
    if (BenchRunSelf("write") != 0)
    {
        printf("FAILED: the day's recording was not written\n");
        return 1;
    }
    CIRControlDoc doc;
    doc.m_bAutoDelete = FALSE;
    double start = BenchNow(), cpu = BenchThreadSeconds();
    BOOL bFirst = doc.OnOpenDocument(path.c_str());
    const double firstLoad = 1000 * (BenchNow() - start), firstCpu = 1000 * (BenchThreadSeconds() - cpu);
    ::DeleteFileA(path.c_str());
    printf("first load in a fresh process: %.0f ms (processor %.0f ms), %ld values read\n", firstLoad,
           firstCpu, (long)(bFirst ? ValuesOf(doc) : 0));
    std::vector<double> saveMs, loadMs, saveCpuMs, loadCpuMs;
    bool bWhole = bFirst && ValuesOf(doc) == kSeconds;
    for (int nRun = 0; nRun < kRuns && bWhole; nRun++)
    {
        start = BenchNow();
        cpu = BenchThreadSeconds();
        BOOL bSaved = doc.OnSaveDocument(path.c_str());
        saveMs.push_back(1000 * (BenchNow() - start));
        saveCpuMs.push_back(1000 * (BenchThreadSeconds() - cpu));

        CIRControlDoc loaded;
        loaded.m_bAutoDelete = FALSE;
        start = BenchNow();
        cpu = BenchThreadSeconds();
        BOOL bLoaded = loaded.OnOpenDocument(path.c_str());
        loadMs.push_back(1000 * (BenchNow() - start));
        loadCpuMs.push_back(1000 * (BenchThreadSeconds() - cpu));
        ::DeleteFileA(path.c_str());
        INT_PTR nValues = bLoaded ? ValuesOf(loaded) : 0;
        printf("run %d: save %.0f ms (processor %.0f ms), load %.0f ms (processor %.0f ms), %ld values read "
               "back\n",
               nRun + 1, saveMs.back(), saveCpuMs.back(), loadMs.back(), loadCpuMs.back(), (long)nValues);
        bWhole = bSaved && bLoaded && nValues == kSeconds;
    }
    const double saveMedian = BenchMedian(saveMs), loadMedian = BenchMedian(loadMs);
    auto verdict = [](double ms) { return ms <= kLimitMs ? "PASS" : "MISSED"; };
    printf("24-hour recording (%d samples, 3 curves, 6 bars), medians of %d (goal %.0f ms each):\n", kSeconds,
           kRuns, kLimitMs);
    printf("  save, median                    %4.0f ms  %s (processor %.0f ms)\n", saveMedian,
           verdict(saveMedian), BenchMedian(saveCpuMs));
    printf("  load, median                    %4.0f ms  %s (processor %.0f ms)\n", loadMedian,
           verdict(loadMedian), BenchMedian(loadCpuMs));
    printf("  load, the first of a new process %4.0f ms  %s (processor %.0f ms)\n", firstLoad,
           verdict(firstLoad), firstCpu);
    if (!bWhole)
    {
        printf("FAILED: the recording did not come back whole\n");
        return 1;
    }
    return saveMedian <= kLimitMs && loadMedian <= kLimitMs && firstLoad <= kLimitMs ? 0 : 1;
}
