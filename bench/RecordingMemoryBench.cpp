// The memory a recorded sample costs: a live recording view with its document gets the worker's
// two result messages per sample, as from a station, first without the measurement table bar
// (the document's curves and bars with the view's points), then with the bar holding the
// recording's table of measured values. Each recording takes 1,000 samples first (the first ones
// make the blocks later ones fill) and then 10,000 measured ones; clearing it must give the memory
// back. Five recordings of each kind, each in a process of its own, so that none finds memory an
// earlier one freed; the median of the bytes a sample with the table must be at most 840.
// Where the bytes go: the document's lists of values (lists built alike beside the recording's,
// an object a value), the rest of the recording (the view's points among it), and the table's
// rows of cells (what its data object gives back when they are removed) with the table's rest.
// As in the append benchmark, the messages the view's communication threads post are never
// dispatched: its port is never opened, and it would say so in a message box.
#include "app/IRControlApp.h"
#include "BenchRecording.h"
#include "BenchTableBar.h"
#include "grid/factory/ControlFactory.h"
#include "station/record/MeasureValue.h"
#include "station/record/MeasureValueDlg.h"
#include "station/record/ProcessStateValues.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kWarmUp = 1000;
const int kSamples = 10000;
const int kRuns = 5;
const double kLimitBytes = 840;
const char kBare[] = "--bare";
const char kTable[] = "--table";

CIRControlApp theApp;

// Live heap blocks with the heaps' own bytes for them.
double HeapNow()
{
    return (double)BenchHeapBytes(TRUE);
}

struct SRun
{
    double dPerSample = 0;
    double dKept = 0; // after clearing, beyond what the empty recording held
    unsigned long nTableRows = 0;
    double dDocLists = 0;  // a sample's values in the document's lists
    double dTableRows = 0; // a sample's row of cells in the table
};

// The bytes a sample's values take in the document's lists: nCurves curves and nBars bars keep
// an object a value in a list each.
double DocumentListBytes(int nCurves, int nBars)
{
    std::unique_ptr<CObList[]> lists(new CObList[nCurves + nBars]);
    const double dBefore = HeapNow();
    for (int n = 0; n < kSamples; n++)
        for (int i = 0; i < nCurves + nBars; i++)
            lists[i].AddTail(i < nCurves ? (CObject*)new CMeasureValue(n, n, 200.0f, 1.0f, FALSE)
                                         : new CProcessStateValues(n, n, n % 2));
    const double dBytes = (HeapNow() - dBefore) / kSamples;
    for (int i = 0; i < nCurves + nBars; i++)
        while (!lists[i].IsEmpty())
            delete lists[i].RemoveHead();
    return dBytes;
}

// One recording fed kWarmUp + kSamples samples, measured, cleared and measured again.
bool MeasureRecording(SRun& run)
{
    SBenchRecording rec;
    if (!rec.Create(0))
        return false;
    rec.MakeMain();
    const double dEmpty = HeapNow();
    int n = 0;
    for (; n < kWarmUp; n++)
        rec.pView->Append(n, FALSE);
    const double dBefore = HeapNow();
    for (; n < kWarmUp + kSamples; n++)
        rec.pView->Append(n, FALSE);
    const double dAfter = HeapNow();
    CMeasureValueDlg* pTable = rec.pDoc->GetMeasureValueDlg();
    run.nTableRows = pTable != NULL ? (unsigned long)pTable->GetGrid().GetRowCount() : 0;
    int nCurves = 0, nBars = 0;
    for (int i = 0; i < CIRControlDoc::CurveCount; i++)
        nCurves += rec.pDoc->GetCurve(i) != NULL;
    for (int i = 0; i < CIRControlDoc::BarCount; i++)
        nBars += rec.pDoc->GetBar(i) != NULL;
    run.dDocLists = DocumentListBytes(nCurves, nBars);
    if (run.nTableRows > 0)
    {
        CGXData* pData = pTable->GetGrid().GetParam()->GetData();
        const double dRows = HeapNow();
        pData->RemoveRows(1, run.nTableRows);
        run.dTableRows = (dRows - HeapNow()) / run.nTableRows;
    }
    rec.pView->Restart();
    run.dKept = HeapNow() - dEmpty;
    run.dPerSample = (dAfter - dBefore) / kSamples;
    rec.Destroy();
    return true;
}

// In a process of its own: one recording, its figures written to the file.
int RunOne(const char* pszKind, const char* pszFile)
{
    InitGridLibraryWithDefaultFactory();
    const bool bTable = strcmp(pszKind, kTable) == 0;
    if (bTable && !bench_table_bar::Create(FALSE))
        return 2;
    SRun run;
    const bool bRan = MeasureRecording(run);
    if (bTable)
        bench_table_bar::Remove();
    FILE* pFile = bRan ? fopen(pszFile, "w") : NULL;
    if (pFile == NULL)
        return 2;
    fprintf(pFile, "%.3f %.0f %lu %.3f %.3f\n", run.dPerSample, run.dKept, run.nTableRows, run.dDocLists,
            run.dTableRows);
    fclose(pFile);
    return 0;
}

bool RunInOwnProcess(const char* pszKind, SRun& run)
{
    char szProgram[MAX_PATH], szFolder[MAX_PATH], szFile[MAX_PATH];
    ::GetModuleFileNameA(NULL, szProgram, MAX_PATH);
    ::GetTempPathA(MAX_PATH, szFolder);
    if (!::GetTempFileNameA(szFolder, "mem", 0, szFile))
        return false;
    std::string command = std::string("\"") + szProgram + "\" " + pszKind + " \"" + szFile + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    DWORD nExit = 1;
    if (::CreateProcessA(NULL, &command[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi))
    {
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::GetExitCodeProcess(pi.hProcess, &nExit);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    FILE* pFile = nExit == 0 ? fopen(szFile, "r") : NULL;
    bool bRead = pFile != NULL && fscanf(pFile, "%lf %lf %lu %lf %lf", &run.dPerSample, &run.dKept,
                                         &run.nTableRows, &run.dDocLists, &run.dTableRows) == 5;
    if (pFile != NULL)
        fclose(pFile);
    ::DeleteFileA(szFile);
    return bRead;
}

// Five recordings of a kind; prints each and gives the medians.
bool MeasureRuns(const char* pszKind, const char* pszWhat, SRun& median)
{
    std::vector<double> perSample, kept, docLists, tableRows;
    for (int nRun = 0; nRun < kRuns; nRun++)
    {
        SRun run;
        if (!RunInOwnProcess(pszKind, run))
        {
            printf("%s, run %d: did not run\n", pszWhat, nRun + 1);
            return false;
        }
        printf(
            "%s, run %d: %.0f bytes a sample (the document's lists %.0f, a table row %.0f); %lu table rows; "
            "after clearing %.0f bytes more than the empty recording held\n",
            pszWhat, nRun + 1, run.dPerSample, run.dDocLists, run.dTableRows, run.nTableRows, run.dKept);
        fflush(stdout);
        perSample.push_back(run.dPerSample);
        kept.push_back(run.dKept);
        docLists.push_back(run.dDocLists);
        tableRows.push_back(run.dTableRows);
        median.nTableRows = run.nTableRows;
    }
    median.dPerSample = BenchMedian(perSample);
    median.dKept = BenchMedian(kept);
    median.dDocLists = BenchMedian(docLists);
    median.dTableRows = BenchMedian(tableRows);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    if (argc == 3)
        return RunOne(argv[1], argv[2]);
    SRun bare, withTable;
    if (!MeasureRuns(kBare, "without the table", bare) || !MeasureRuns(kTable, "with the table", withTable) ||
        withTable.nTableRows < (unsigned long)(kWarmUp + kSamples) || bare.nTableRows != 0)
    {
        printf("FAILED: the recordings did not run as planned\n");
        return 1;
    }
    const double dTable = withTable.dPerSample - bare.dPerSample;
    printf("medians of %d, bytes a sample over %d samples (live heap blocks with the heaps' own bytes): the "
           "document's curves and bars with the view's points %.0f, the table of measured values %.0f, "
           "together %.0f (goal %.0f)\n",
           kRuns, kSamples, bare.dPerSample, dTable, withTable.dPerSample, kLimitBytes);
    printf("where they go: the document's lists of values %.0f, the rest of the recording (the view's points "
           "among it) %.0f, the table's rows of cells %.0f, the table's rest %.1f\n",
           withTable.dDocLists, bare.dPerSample - withTable.dDocLists, withTable.dTableRows,
           dTable - withTable.dTableRows);
    printf("after clearing, more than the empty recording held: %.0f bytes without the table, %.0f with it\n",
           bare.dKept, withTable.dKept);
    const bool bMet = withTable.dPerSample <= kLimitBytes;
    printf("%s: at most %.0f bytes a sample for a recording with its table\n", bMet ? "met" : "FAILED",
           kLimitBytes);
    return bMet ? 0 : 1;
}
