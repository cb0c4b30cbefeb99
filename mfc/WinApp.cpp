// The application object: start-up, idle processing, profile, documents, shell and help.
#include "WinApp.h"
#include "AfxState.h"
#include "DocManager.h"
#include "DocTemplate.h"
#include "FrameWnd.h"
#include "MiniFrameWnd.h"
#include "PrintDialog.h"
#include "FrameworkIds.h"
#include <commdlg.h>
#include <shellapi.h>
#include <stdlib.h>

// Holds the one application object and the services the rest of the framework asks of it.
// AfxWinMain drives it: AfxWinInit stores the start-up values and derives the names, then
// InitApplication and InitInstance run, then the message loop or, if start-up is refused,
// ExitInstance. Documents are delegated to a document manager created on demand, and most calls do
// nothing or return a neutral value without one. Settings go to an INI file until SetRegistryKey
// is called, and to the registry afterwards. The printer handles kept here are shared with the
// print dialogs.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

static CWinApp* afxCurrentWinApp = NULL;

// Valid from the application's constructor to its destructor, and NULL outside that time.
CWinApp* AFXAPI AfxGetApp()
{
    return afxCurrentWinApp;
}

// Asks the current thread rather than the application, so the answer depends on the calling
// thread.
CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL ? pThread->GetMainWnd() : NULL;
}

LPCTSTR AFXAPI AfxGetAppName()
{
    return afxCurrentWinApp != NULL ? afxCurrentWinApp->m_pszAppName : _T("");
}

static bool IsFloatingFrame(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

// Finds the window that should own a message box: the last active popup of the main window's
// top-level parent. NULL, meaning no owner, is returned when there is no main window or when the
// window found is disabled.
static HWND AFXAPI AfxOwnerForBoxes()
{
    CWnd* pWnd = AfxGetMainWnd();
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    HWND hWnd = ::GetLastActivePopup(pWnd->GetTopLevelParent()->GetSafeHwnd());
    // A floating bar is part of the frame: the box belongs to the frame. A modeless window (a
    // wizard) keeps its boxes, so the activation comes back to it after the answer.
    for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); hOwner != NULL && IsFloatingFrame(hWnd);
         hOwner = ::GetWindow(hWnd, GW_OWNER))
        hWnd = hOwner;
    return ::IsWindowEnabled(hWnd) ? hWnd : NULL;
}

HWND AFXAPI AfxGetMainWndForBoxes()
{
    return AfxOwnerForBoxes();
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName != NULL ? _tcsdup(lpszAppName) : NULL), m_hInstance(NULL),
      m_hPrevInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL), m_pszExeName(NULL),
      m_pszHelpFilePath(NULL), m_pszProfileName(NULL), m_pszRegistryKey(NULL), m_pDocManager(NULL),
      m_pRecentFileList(NULL), m_hDevMode(NULL), m_hDevNames(NULL), m_dwPromptContext(0),
      m_nWaitCursorCount(0), m_hcurWaitCursorRestore(NULL), m_nNumPreviewPages(0), m_atomApp(0),
      m_atomSystemTopic(0), m_bHelpMode(FALSE)
{
    // Registers the object globally during construction, so AfxGetApp works before AfxWinMain
    // runs, provided the object is a global one.
    afxCurrentWinApp = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    AfxSetMessageOwnerProvider(&AfxOwnerForBoxes);
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    if (m_hDevMode != NULL)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != NULL)
        ::GlobalFree(m_hDevNames);
    if (m_atomApp != 0)
        ::GlobalDeleteAtom(m_atomApp);
    if (m_atomSystemTopic != 0)
        ::GlobalDeleteAtom(m_atomSystemTopic);
    free((void*)m_pszAppName);
    free((void*)m_pszExeName);
    free((void*)m_pszHelpFilePath);
    free((void*)m_pszProfileName);
    free((void*)m_pszRegistryKey);
    m_hThread = NULL; // the pseudo handle is not closed
    // Only the registered object clears the global pointer and the message owner provider, so
    // destroying another instance leaves both in place.
    if (afxCurrentWinApp == this)
    {
        afxCurrentWinApp = NULL;
        AfxSetMessageOwnerProvider(NULL);
    }
}

// Names derived from the module: exe name, help file, INI file, application title.
void CWinApp::SetCurrentHandles()
{
    // AfxWinInit has normally set the handle already. The names below are filled only where still
    // NULL, so a name given earlier, such as the constructor's title, is kept.
    if (m_hInstance == NULL)
        m_hInstance = AfxGetInstanceHandle();
    TCHAR szBuff[MAX_PATH + 1];
    ::GetModuleFileName(m_hInstance, szBuff, MAX_PATH);
    // A path that is cut to the buffer's size may come back without a terminator on older Windows,
    // hence the extra element.
    szBuff[MAX_PATH] = 0;
    LPTSTR lpszExt = strrchr(szBuff, '.');
    LPTSTR lpszName = strrchr(szBuff, '\\');
    lpszName = lpszName != NULL ? lpszName + 1 : szBuff;
    // The dot counts as an extension only if it lies after the last backslash.
    // C:\Tools.v2\Edit.exe becomes C:\Tools.v2\Edit, while C:\Tools.v2\Edit stays whole instead of
    // being cut at the folder's dot.
    if (lpszExt != NULL && lpszExt > lpszName)
        *lpszExt = 0;
    if (m_pszExeName == NULL)
        m_pszExeName = _tcsdup(lpszName);
    // The help file keeps the full path and so is looked for next to the program:
    // C:\Tools.v2\Edit.HLP in the example above.
    if (m_pszHelpFilePath == NULL)
    {
        CString strHelp = szBuff;
        strHelp += _T(".HLP");
        m_pszHelpFilePath = _tcsdup(strHelp);
    }
    // The title comes from the constructor, else from the string resource, else from the exe name,
    // which is why the exe name is set first.
    if (m_pszAppName == NULL)
    {
        CString strTitle;
        if (strTitle.LoadString(AFX_IDS_APP_TITLE))
            m_pszAppName = _tcsdup(strTitle);
        else
            m_pszAppName = _tcsdup(m_pszExeName);
    }
    if (m_pszProfileName == NULL)
    {
        // The INI name has no path, and the Windows profile functions look for such a file in the
        // Windows directory.
        CString strIni = m_pszExeName;
        strIni += _T(".INI");
        m_pszProfileName = _tcsdup(strIni);
    }
    AfxSetMessageBoxCaption(m_pszAppName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The search uses the group type because a cursor is stored as a group resource with its name,
    // and the single images under it have only numbers.
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

// ---- profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // A non-NULL registry key is what switches all profile methods from the INI file to the
    // registry. The profile name then changes its meaning from a file name to the application's
    // subkey, so the title must be known by now: call this from InitInstance, after AfxWinInit.
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = _tcsdup(lpszRegistryKey);
    free((void*)m_pszProfileName);
    m_pszProfileName = _tcsdup(m_pszAppName != NULL ? m_pszAppName : _T(""));
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

// Opens HKEY_CURRENT_USER\Software\<registry key>\<profile name>, creating the last two levels if
// needed. The caller must close the returned key; NULL means that one of the steps failed.
HKEY CWinApp::GetAppRegistryKey()
{
    HKEY hAppKey = NULL, hSoftKey = NULL, hCompanyKey = NULL;
    DWORD dw;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_WRITE | KEY_READ, &hSoftKey) ==
        ERROR_SUCCESS)
    {
        if (::RegCreateKeyEx(hSoftKey, m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE | KEY_READ, NULL, &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyEx(hCompanyKey, m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE | KEY_READ, NULL, &hAppKey, &dw);
        }
    }
    // The parent keys can be closed here because an open subkey does not depend on them.
    if (hSoftKey != NULL)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != NULL)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// Creates the section if it does not exist, so even reading a setting leaves an empty key behind.
// The caller closes the result.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hSectionKey = NULL;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    DWORD dw;
    ::RegCreateKeyEx(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, NULL,
                     &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
        return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return nDefault;
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // The type and size are checked too, so an entry stored as text under the same name yields the
    // default and not a misread number.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return (UINT)dwValue;
    return nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL)
    {
        // Sixteen characters hold any 32-bit value: -2147483648 takes eleven and the terminator.
        TCHAR szT[16];
        wsprintf(szT, _T("%d"), nValue);
        return ::WritePrivateProfileString(lpszSection, lpszEntry, szT, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&nValue, sizeof(nValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == NULL)
    {
        // The INI branch accepts a NULL default and treats it as an empty string; GetProfileBinary
        // relies on that to detect a missing entry.
        if (lpszDefault == NULL)
            lpszDefault = _T("");
        TCHAR szT[4096];
        ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, szT, _countof(szT), m_pszProfileName);
        return szT;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return lpszDefault;
    CString strValue;
    DWORD dwType = 0, dwCount = 0;
    // The first query passes no buffer and only learns the type and the size in bytes; the second
    // reads the text into a buffer of that size.
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
    {
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType,
                                    (LPBYTE)strValue.GetBuffer((int)(dwCount / sizeof(TCHAR))), &dwCount);
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        return strValue;
    return lpszDefault;
}

// Follows the rules of WritePrivateProfileString in the registry as well: a NULL entry removes the
// section, a NULL value removes the entry, and anything else is stored.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == NULL)
        return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    LONG lResult;
    if (lpszEntry == NULL)
    {
        // No entry: the whole section goes.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL)
            return FALSE;
        lResult = ::RegDeleteKey(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
    }
    else if (lpszValue == NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        lResult = ::RegDeleteValue(hSecKey, lpszEntry);
        ::RegCloseKey(hSecKey);
    }
    else
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        // The size is in bytes and includes the terminator, as REG_SZ requires.
        lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                  (DWORD)((lstrlen(lpszValue) + 1) * sizeof(TCHAR)));
        ::RegCloseKey(hSecKey);
    }
    return lResult == ERROR_SUCCESS;
}

// In an INI file binary data is a string of letters, two per byte, low nibble first.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
    {
        // The letters A to P stand for the nibbles 0 to 15. "PE" gives P = 15 as the low and E = 4
        // as the high nibble, so the byte is 0x4F. On success the caller owns the array and frees
        // it with delete[].
        CString str = GetProfileString(lpszSection, lpszEntry, NULL);
        if (str.IsEmpty())
            return FALSE;
        int nLen = str.GetLength();
        *pBytes = (UINT)(nLen / 2);
        *ppData = new BYTE[*pBytes];
        for (int i = 0; i < nLen / 2; i++)
            (*ppData)[i] = (BYTE)(((str[i * 2 + 1] - 'A') << 4) + (str[i * 2] - 'A'));
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
    {
        *pBytes = dwCount;
        *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
        // An empty value still gets an array of one byte, so success always comes with a pointer
        // that is not NULL, even when the byte count is 0.
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, NULL, &dwType, *ppData, &dwCount);
    }
    ::RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        return TRUE;
    delete[] * ppData;
    *ppData = NULL;
    *pBytes = 0;
    return FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL)
    {
        CString str;
        // Each byte takes two letters. 0x4F is written as P for the low nibble and E for the high
        // one, the order GetProfileBinary expects.
        LPTSTR lpsz = str.GetBufferSetLength((int)nBytes * 2);
        for (UINT i = 0; i < nBytes; i++)
        {
            lpsz[i * 2] = (TCHAR)((pData[i] & 0x0F) + 'A');
            lpsz[i * 2 + 1] = (TCHAR)(((pData[i] >> 4) & 0x0F) + 'A');
        }
        str.ReleaseBuffer((int)nBytes * 2);
        return WriteProfileString(lpszSection, lpszEntry, str);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// Reads from whichever store is current, so SetRegistryKey has to come before it. A count of 0
// leaves the application without a recent file list, and the other methods test for that.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU != 0)
    {
        // A repeated call replaces the list; deleting NULL the first time does no harm.
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(_T("Settings"), _T("PreviewPages"), 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->WriteList();
    // Zero is also the default used when loading, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(_T("Settings"), _T("PreviewPages"), (int)m_nNumPreviewPages);
}

// ---- documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager is created by the first template or by InitApplication, whichever comes first.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != NULL ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // There is no NULL check here: a position can only come from GetFirstDocTemplatePosition,
    // which returns NULL when there is no manager.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    return m_pDocManager != NULL &&
           m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there is nothing to save, so the answer is TRUE and closing may go on.
    return m_pDocManager == NULL || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != NULL ? m_pDocManager->GetOpenDocumentCount() : 0;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    // The menu IDs are consecutive, so the first gives index 0 and the third gives index 2. The
    // range covers sixteen IDs while the list may be shorter, hence the size check.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == NULL || nIndex >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that cannot be opened is dropped from the list. The command still counts as handled,
    // so it is not routed further.
    if (OpenDocumentFile((*m_pRecentFileList)[nIndex]) == NULL)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnAppExit()
{
    // Exits by way of WM_CLOSE, so the main window's own closing code runs and can still refuse.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelpFinder()
{
    WinHelp(0, HELP_FINDER);
}

void CWinApp::OnHelp()
{
    // A box on screen with a help context takes precedence. Otherwise the main window is asked
    // first, and the contents page opens only if it did not handle the request.
    if (m_dwPromptContext != 0)
    {
        WinHelp(m_dwPromptContext);
        return;
    }
    CWnd* pWnd = GetMainWnd();
    if (pWnd != NULL && !pWnd->SendMessage(WM_COMMANDHELP, 0, 0))
        WinHelp(0, HELP_CONTENTS);
}

int CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    // Makes sure the default printer is loaded, unless one has already been chosen, so that the
    // dialog opens on the current selection.
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    int nResponse = (int)pPD->DoModal();
    // The dialog may replace the handles it was given; the application keeps the current ones.
    if (pPD->m_pd.hDevMode != NULL || pPD->m_pd.hDevNames != NULL)
    {
        // This runs whatever button was pressed, because the old handles may no longer be valid
        // once the dialog has replaced them.
        m_hDevMode = pPD->m_pd.hDevMode;
        m_hDevNames = pPD->m_pd.hDevNames;
    }
    return nResponse;
}

void CWinApp::OnFilePrintSetup()
{
    // Through the print dialog object, so that it opens over the window it belongs to.
    CPrintDialog dlg(TRUE, 0, CWnd::FromHandle(AfxGetMainWndForBoxes()));
    DoPrintDialog(&dlg);
}

// ---- command line and shell

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Starts at 1 because entry 0 is the program itself.
    for (int i = 1; i < __argc; i++)
    {
        LPCTSTR pszParam = __targv[i];
        BOOL bFlag = FALSE;
        BOOL bLast = (i + 1 == __argc);
        if (pszParam[0] == '-' || pszParam[0] == '/')
        {
            bFlag = TRUE;
            // Only one leading character is removed: "/p" arrives as "p" with the flag set, while
            // "--p" arrives as "-p".
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
}

// The return value tells InitInstance whether to go on running. FALSE means either that the
// command failed or that it was complete in itself, as with printing and unregistering.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The command is routed through the message maps first, so a handler of the derived class
        // wins; OnFileNew is called directly only when none took it.
        if (!AfxGetApp()->OnCmdMsg(ID_FILE_NEW, 0, NULL, NULL))
            OnFileNew();
        if (m_pMainWnd == NULL)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(rCmdInfo.m_strFileName))
            bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint:
        // The window must stay hidden while a file is printed from the shell, so the show state is
        // changed before the document and its frame are created.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) != NULL && m_pMainWnd != NULL)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        bResult = FALSE; // printed: nothing more to do
        break;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;
        break;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        bResult = FALSE;
        break;
    case CCommandLineInfo::FileNothing:
        break;
    }
    return bResult;
}

void CWinApp::EnableShellOpen()
{
    // Global atoms are counted by reference, so adding them again would need a second delete; the
    // destructor deletes each just once.
    if (m_atomApp != 0)
        return;
    m_atomApp = ::GlobalAddAtom(m_pszExeName != NULL ? m_pszExeName : _T(""));
    m_atomSystemTopic = ::GlobalAddAtom(_T("system"));
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    if (m_pDocManager != NULL)
        m_pDocManager->RegisterShellFileTypes(bCompat);
}

void CWinApp::UnregisterShellFileTypes()
{
    if (m_pDocManager != NULL)
        m_pDocManager->UnregisterShellFileTypes();
}

BOOL CWinApp::OnDDECommand(LPTSTR)
{
    return FALSE;
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd == NULL)
        return;
    m_pMainWnd->ShowWindow(SW_HIDE);
    m_pMainWnd->ShowOwnedPopups(FALSE);
    // Besides being hidden, the window goes to the bottom of the Z order without being activated,
    // so another program's window can come forward.
    m_pMainWnd->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- printer

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // Keeps a printer that is already selected unless the defaults are forced.
    if (!bForceDefaults && m_hDevNames != NULL)
        return;
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    // With this flag PrintDlg shows no dialog and just returns the default printer's handles. It
    // requires both handles to be NULL on entry, which the zeroed structure ensures.
    pd.Flags = PD_RETURNDEFAULT;
    if (::PrintDlg(&pd))
        SelectPrinter(pd.hDevNames, pd.hDevMode);
}

// Takes ownership of both handles, which the destructor frees. A handle that is the same as the
// current one is left alone, since freeing it would destroy the one being kept. Pass FALSE for
// bFreeOld when the old handles may already have been freed elsewhere.
void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (m_hDevNames != hDevNames)
    {
        if (m_hDevNames != NULL && bFreeOld)
            ::GlobalFree(m_hDevNames);
        m_hDevNames = hDevNames;
    }
    if (m_hDevMode != hDevMode)
    {
        if (m_hDevMode != NULL && bFreeOld)
            ::GlobalFree(m_hDevMode);
        m_hDevMode = hDevMode;
    }
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == NULL);
    if (m_hDevNames == NULL)
        return FALSE;
    // The handles are lent and not copied: the structure and the application now refer to the same
    // memory.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

// ---- start-up, loop, help

BOOL CWinApp::InitApplication()
{
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // Settings are saved here, so an override that does not call the base class loses the recent
    // file list and the preview setting.
    SaveStdProfileSettings();
    // After the loop the last message is WM_QUIT, whose wParam is the code given to
    // PostQuitMessage.
    return (int)AfxGetThreadState()->m_msgCur.wParam;
}

int CWinApp::Run()
{
    // Without a main window nothing would ever end the loop, so the quit message is posted before
    // it starts.
    if (m_pMainWnd == NULL)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    BOOL bMore = CWinThread::OnIdle(lCount);
    // The templates get their idle call only in the first round of each idle period, and the
    // result does not ask for more rounds on their account.
    if (lCount == 0 && m_pDocManager != NULL)
    {
        POSITION pos = m_pDocManager->GetFirstDocTemplatePosition();
        while (pos != NULL)
            m_pDocManager->GetNextDocTemplate(pos)->OnIdle();
    }
    return bMore;
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    m_bHelpMode = FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    // With a main window the call goes through it, so that it can take part in the help request;
    // the direct call below serves only an application without one.
    if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL)
    {
        pMainWnd->WinHelp(dwData, nCmd);
        return;
    }
    BeginWaitCursor();
    BOOL bOk = ::WinHelp(NULL, m_pszHelpFilePath, nCmd, dwData);
    EndWaitCursor();
    if (!bOk)
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

void CWinApp::DoWaitCursor(int nCode)
{
    // Nested waits are counted. Begin, Begin, End, End gives 1, 2, 1, 0: the cursor is remembered
    // at the first 1 and restored only at 0. A code of 0 during a wait leaves the count alone and
    // shows the hourglass again.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    }
    else
    {
        // Resets a count that went below zero, so an extra End does not swallow the next Begin.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    return AfxMessageBox(lpszPrompt, nType, nIDPrompt);
}

// ---- free functions

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // The instance handle is set first because SetCurrentHandles and the resource lookups depend
    // on it.
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    // The order matters: the handles and names must be in place before InitApplication and
    // InitInstance, which may load resources or read settings.
    if (pThread == NULL || pApp == NULL || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) ||
        !pApp->InitApplication())
        return -1;
    int nReturnCode;
    // When InitInstance returns FALSE the loop is skipped, but a window it created is still
    // destroyed and ExitInstance still runs, so the settings are saved.
    if (!pThread->InitInstance())
    {
        if (pThread->m_pMainWnd != NULL)
            pThread->m_pMainWnd->DestroyWindow();
        nReturnCode = pThread->ExitInstance();
    }
    else
        nReturnCode = pThread->Run();
    return nReturnCode;
}

BOOL AFXAPI AfxOleInit()
{
    // S_FALSE, returned when OLE is already initialized on this thread, also counts as success.
    return SUCCEEDED(::OleInitialize(NULL));
}
void AFXAPI AfxEnableControlContainer()
{
}

// Takes the field with the zero-based index iSubString: for "a;b;c" with ';' and index 1 the
// result is "b". Index 3 skips past the last separator, empties rString and returns FALSE. A NULL
// source also returns FALSE but leaves rString unchanged.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    if (lpszFullString == NULL)
        return FALSE;
    while (iSubString--)
    {
        lpszFullString = strchr(lpszFullString, chSep);
        if (lpszFullString == NULL)
        {
            rString.Empty();
            return FALSE;
        }
        lpszFullString++;
    }
    LPCTSTR lpchEnd = strchr(lpszFullString, chSep);
    // The last field runs to the end of the string. Two separators in a row give an empty field
    // and TRUE, so an empty field can be told from a missing one only by the return value.
    int nLen = lpchEnd == NULL ? lstrlen(lpszFullString) : (int)(lpchEnd - lpszFullString);
    memcpy(rString.GetBufferSetLength(nLen), lpszFullString, nLen * sizeof(TCHAR));
    rString.ReleaseBuffer(nLen);
    return TRUE;
}
