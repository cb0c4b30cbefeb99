// The layout save of a large tree: a workspace whose tree holds 700, 1,400 and 2,800 nodes beside
// the frames (their texts with blanks and quotes at the ends), saved to a layout file as the
// program saves it (written beside the file, read back and compared, moved over it), three rounds,
// each save followed by its peer: the same file work done by hand with plain Win32 (the text the
// program wrote written beside the file in one write, every value read back through the profile
// functions the program reads with and compared, the target checked before and after, the file
// moved over it through to the disk, its attributes kept). Medians printed with the
// thread's processor time. Pass marks, each on the median of the rounds' ratios, both sides
// measured in the same round: 700 parts saved in at most 1.25 times the peer's file work (beyond it
// the program builds the tree, formats and quotes the values and compares the tree read back), and
// 2,800 parts in at most 6 times the time of 700 (a save that cost the square of the parts would
// take 16 times). The exit code is the number of marks missed; a peer that does not read its values
// back in any round, at any size, misses its mark. Run under Xvfb:
//   wine workspace_bench.exe
#include "BenchSupport.h"
#include "WinApp.h"
#include "uilib/bars/WorkspaceManagerEx.h"
#include "uilib/common/PersistentTreeNode.h"
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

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
const double kPeerLimit = 1.25, kScaleLimit = 6;

// A layout file's text and, section by section, its keys with the values the profile functions
// give back for them: a value within one pair of quotes comes back without them.
struct LayoutText
{
    std::string text;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections;
};

LayoutText ReadLayout(const CString& strFile)
{
    LayoutText layout;
    HANDLE hFile = ::CreateFile(strFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return layout;
    DWORD dwSize = ::GetFileSize(hFile, NULL), dwRead = 0;
    layout.text.resize(dwSize);
    if (!::ReadFile(hFile, &layout.text[0], dwSize, &dwRead, NULL) || dwRead != dwSize)
        layout.text.clear();
    ::CloseHandle(hFile);
    size_t nPos = 0;
    while (nPos < layout.text.size())
    {
        size_t nEnd = layout.text.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = layout.text.size();
        std::string line = layout.text.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t nEquals = line.find('=');
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            layout.sections.push_back({line.substr(1, line.size() - 2), {}});
        else if (nEquals != std::string::npos && !layout.sections.empty())
        {
            std::string value = line.substr(nEquals + 1);
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
                value = value.substr(1, value.size() - 2);
            layout.sections.back().second.push_back({line.substr(0, nEquals), value});
        }
    }
    return layout;
}

// Whether the file may be replaced, as a careful save asks before writing and again before moving:
// its folder is there, it is neither a folder nor write-protected, and no other program holds it.
bool PeerMayReplace(const CString& strFile, const CString& strFolder)
{
    const DWORD dwFolder = ::GetFileAttributes(strFolder), dwFile = ::GetFileAttributes(strFile);
    if (dwFolder == INVALID_FILE_ATTRIBUTES || !(dwFolder & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (dwFile == INVALID_FILE_ATTRIBUTES)
        return true;
    if (dwFile & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return false;
    HANDLE hFile =
        ::CreateFile(strFile, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                     OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(hFile);
    return true;
}

// The peer's file work on the layout's text, in seconds, the steps of a careful save done by hand:
// the target checked, a temporary file made beside it, the text written there in one write, every
// value read back through the profile functions and compared, the target checked again, the file
// moved over it through to the disk and the target's attributes kept. -1 when a key or a value did
// not read back as the text holds it, or the file was not moved over the layout.
double PeerSeconds(const CString& strFile, const LayoutText& layout)
{
    const CString strFolder = strFile.Left(strFile.ReverseFind('\\') + 1);
    std::vector<char> buffer(layout.text.size() + 2);
    const DWORD dwBuffer = (DWORD)buffer.size();
    const double dStart = BenchNow();
    TCHAR szTemp[MAX_PATH] = _T("");
    if (!PeerMayReplace(strFile, strFolder) || ::GetTempFileName(strFolder, _T("hvs"), 0, szTemp) == 0)
        return -1;
    const CString strTemp = szTemp;
    HANDLE hFile = ::CreateFile(strTemp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD dwWritten = 0;
    bool bRight = hFile != INVALID_HANDLE_VALUE &&
                  ::WriteFile(hFile, layout.text.data(), (DWORD)layout.text.size(), &dwWritten, NULL) &&
                  dwWritten == layout.text.size();
    if (hFile != INVALID_HANDLE_VALUE)
        bRight = ::CloseHandle(hFile) && bRight;
    ::WritePrivateProfileString(NULL, NULL, NULL, strTemp);
    std::vector<char> keys;
    for (const auto& section : layout.sections)
    {
        if (!bRight)
            break;
        DWORD dwKeys =
            ::GetPrivateProfileStringA(section.first.c_str(), NULL, "", buffer.data(), dwBuffer, strTemp);
        keys.assign(buffer.data(), buffer.data() + dwKeys);
        const char* pszKey = keys.data();
        for (const auto& pair : section.second)
        {
            bRight = pszKey < keys.data() + keys.size() && pair.first == pszKey;
            if (!bRight)
                break;
            DWORD dwValue = ::GetPrivateProfileStringA(section.first.c_str(), pszKey, "", buffer.data(),
                                                       dwBuffer, strTemp);
            bRight = pair.second == std::string(buffer.data(), dwValue);
            if (!bRight)
                break;
            pszKey += pair.first.size() + 1;
        }
    }
    ::WritePrivateProfileString(NULL, NULL, NULL, strTemp);
    const DWORD dwKept = ::GetFileAttributes(strFile);
    bRight = bRight && PeerMayReplace(strFile, strFolder) &&
             ::MoveFileEx(strTemp, strFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (bRight && dwKept != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributes(strFile, dwKept | FILE_ATTRIBUTE_ARCHIVE);
    ::WritePrivateProfileString(NULL, NULL, NULL, strFile);
    const double dSeconds = BenchNow() - dStart;
    ::DeleteFile(strTemp);
    return bRight ? dSeconds : -1;
}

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

    // In rounds, each size and its peer in turn, so that a change of the machine's load meets all
    // alike.
    const int anParts[] = {700, 1400, 2800};
    std::vector<double> seconds[3], processor[3], peer[3];
    bool bSaved = pManager != NULL;
    for (int nRound = 0; bSaved && nRound < kRounds; nRound++)
        for (int k = 0; bSaved && k < 3; k++)
        {
            g_nParts = anParts[k];
            ::DeleteFile(strFile);
            const double dStart = BenchNow(), dStartCpu = BenchThreadSeconds();
            bSaved = pManager->SaveWorkspace(strFile) != FALSE;
            seconds[k].push_back(BenchNow() - dStart);
            processor[k].push_back(BenchThreadSeconds() - dStartCpu);
            peer[k].push_back(PeerSeconds(strFile, ReadLayout(strFile)));
        }
    const double dPeerRatio = BenchMedianRatio(seconds[0], peer[0]),
                 dScale = BenchMedianRatio(seconds[2], seconds[0]);
    // A peer round that did not read its values back leaves the mark without a peer: missed.
    bool bPeerRan = true;
    for (const std::vector<double>& v : peer)
        bPeerRan = bPeerRan && std::count(v.begin(), v.end(), -1.0) == 0;
    const bool bPeerMet = bSaved && bPeerRan && dPeerRatio <= kPeerLimit,
               bScaleMet = bSaved && dScale <= kScaleLimit;
    for (int k = 0; k < 3; k++)
    {
        printf("%5d parts: saved in %.0f ms, median of %d (processor %.0f ms); ", anParts[k],
               BenchMedian(seconds[k]) * 1000, kRounds, BenchMedian(processor[k]) * 1000);
        if (std::count(peer[k].begin(), peer[k].end(), -1.0) > 0)
            printf("the peer's values did not read back");
        else
            printf("the peer's file work %.0f ms, %.2f x", BenchMedian(peer[k]) * 1000,
                   BenchMedianRatio(seconds[k], peer[k]));
        if (!bSaved)
            printf("  FAIL (not saved)");
        else if (k == 0)
            printf("  %s (goal %.2f x the peer)", bPeerMet ? "PASS" : "FAIL", kPeerLimit);
        else if (k == 2)
            printf("; %.2f x the 700 parts  %s (goal at most %.0f times)", dScale,
                   bScaleMet ? "PASS" : "FAIL", kScaleLimit);
        printf("\n");
    }
    printf("(ratios are medians of the %d rounds' ratios)\n", kRounds);
    fflush(stdout);
    const int nMissed = (bPeerMet ? 0 : 1) + (bScaleMet ? 0 : 1);
    ::DeleteFile(strFile);
    pFrame->DestroyWindow();
    return nMissed;
}
