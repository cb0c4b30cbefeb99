// The layout save of a large tree: a workspace whose tree holds 700, 1,400 and 2,800 nodes beside
// the frames (their texts with blanks and quotes at the ends), saved to a layout file as the
// program saves it (written beside the file, read back and compared, moved over it), three rounds
// each, medians printed with the thread's processor time. Pass marks: 700 parts saved in at most
// 3 s, and 2,800 parts in at most 6 times the time of 700 (a save that cost the square of the parts
// would take 16 times). The exit code is the number of marks missed. Run under Xvfb:
//   wine workspace_bench.exe
#include "BenchSupport.h"
#include "WinApp.h"
#include "uilib/bars/WorkspaceManagerEx.h"
#include "uilib/common/PersistentTreeNode.h"
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include <cstdio>

namespace
{
class CBenchApp : public CWinApp
{
  public:
    CBenchApp() : CWinApp(_T("HelvonWorkspaceBench"))
    {
    }
};
CBenchApp theApp;

int g_nParts = 0; // what the next save adds beside the frames
const int kRounds = 3;
} // namespace

// Adds the parts to every tree it saves.
class CPartsManager : public SECWorkspaceManagerEx
{
    DECLARE_DYNCREATE(CPartsManager)

  public:
    void OnBeforeSave(SECPTNFactory& factory, SECPersistentTreeNode* pRoot, const CString&) override
    {
        SECPersistentTreeNode* pParts = factory.CreateNode(_T("Teile"), pRoot);
        for (int i = 0; pParts != NULL && i < g_nParts; i++)
        {
            CString strName, strText;
            strName.Format(_T("Teil-%d"), i);
            strText.Format(i % 2 != 0 ? _T("Teil %d ") : _T("\"Teil %d\""), i);
            SECPersistentTreeNode* pPart = factory.CreateNode(strName, pParts);
            pPart->SetKeyValue(_T("Text"), static_cast<LPCTSTR>(strText));
            pPart->SetKeyValue(_T("Nummer"), i);
        }
    }
};
IMPLEMENT_DYNCREATE(CPartsManager, SECWorkspaceManagerEx)

int main()
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
    SECMDIFrameWnd* pFrame = new SECMDIFrameWnd;
    pFrame->Create(NULL, _T("Arbeitsbereich"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 640, 480));
    theApp.m_pMainWnd = pFrame;
    SECWorkspaceManagerEx* pManager = static_cast<SECWorkspaceManagerEx*>(
        pFrame->InitWorkspaceMgrEx(_T("Software\\Helvon\\WorkspaceBench"),
                                   SECWorkspaceManagerEx::storeProfile, RUNTIME_CLASS(CPartsManager), FALSE));
    BenchPump();
    char szFolder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szFolder);
    const CString strFile = CString(szFolder) + _T("workspace_bench.wsp");

    int nMissed = 0;
    double dFirst = 0;
    for (int nParts : {700, 1400, 2800})
    {
        g_nParts = nParts;
        std::vector<double> seconds, processor;
        bool bSaved = pManager != NULL;
        for (int nRound = 0; bSaved && nRound < kRounds; nRound++)
        {
            ::DeleteFile(strFile);
            const double dStart = BenchNow(), dStartCpu = BenchThreadSeconds();
            bSaved = pManager->SaveWorkspace(strFile) != FALSE;
            seconds.push_back(BenchNow() - dStart);
            processor.push_back(BenchThreadSeconds() - dStartCpu);
        }
        const double dMedian = BenchMedian(seconds);
        if (nParts == 700)
            dFirst = dMedian;
        const bool bMet =
            bSaved && (nParts == 700 ? dMedian <= 3.0 : nParts != 2800 || dMedian <= 6 * dFirst);
        if (nParts == 700 || nParts == 2800)
            nMissed += bMet ? 0 : 1;
        printf("%5d parts: saved in %.0f ms, median of %d (processor %.0f ms), %.2f times the 700 parts%s\n",
               nParts, dMedian * 1000, kRounds, BenchMedian(processor) * 1000,
               dFirst > 0 ? dMedian / dFirst : 0,
               !bSaved          ? "  FAIL (not saved)"
               : nParts == 700  ? (bMet ? "  PASS (goal 3 s)" : "  FAIL (goal 3 s)")
               : nParts == 2800 ? (bMet ? "  PASS (goal at most 6 times)" : "  FAIL (goal at most 6 times)")
                                : "");
        fflush(stdout);
    }
    ::DeleteFile(strFile);
    pFrame->DestroyWindow();
    return nMissed;
}
