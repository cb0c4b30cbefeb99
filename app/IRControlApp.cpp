// The application object: start-up without windows, the serial-interface hand-out and the
// external application command.
#include "app/IRControlApp.h"
#include "AppIds.h"
#include "app/ChildFrame.h"
#include "app/AnalyseDlg.h"
#include "app/DrawSettingsSheet.h"
#include "app/IRControlView.h"
#include "app/ParameterDlg.h"
#include "app/ParameterProtectDlg.h"
#include "app/MainFrame.h"
#include "app/SerialNumberDlg.h"
#include "app/SettingsSheet.h"
#include "app/SysInfo.h"
#include "grid/factory/ControlFactory.h"
#include "grid/excel/ExcelRegistrations.h"
#include "station/config/ProjektConfig.h"
#include "station/config/ProjektUserConfig.h"
#include "station/config/SerialConfig.h"
#include "station/config/SerialUserConfig.h"
#include "station/link/CommThreads.h"
#include "station/pendix/PendixServices.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawConfig.h"
#include "station/record/IRControlDoc.h"
#include "uilib/bars/WorkspaceManagerEx.h"
#include "uilib/frames/mdi/MultiDocTemplate.h"
#include "app/KuvoInfoDlg.h"
#include <string.h>

// Starts the program and then links configuration, serial interfaces and windows. InitInstance
// finds out the user's rights, builds the configuration objects, installs the callbacks and loads
// the interface table before it creates the main frame. Other parts reach the application through
// free functions that look the object up on each call and cope with its absence. Interfaces live
// in one map whose records name their owner: recording views get one by queue order, the Pendix
// view by device text, and one release method takes both back. Options go to the member copies,
// then to the configuration and the views.
IMPLEMENT_DYNAMIC(CIRControlApp, CWinApp)

BEGIN_MESSAGE_MAP(CIRControlApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_OPTIONS, OnOptions)
ON_COMMAND(ID_EXTERN_APP, OnExternApp)
ON_COMMAND(ID_PROTECT_PARAMETERS, OnProtectParameters)
ON_UPDATE_COMMAND_UI(ID_EXTERN_APP, OnUpdateExternApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CIRControlApp* GetIRControlApp()
{
    CWinApp* pApp = AfxGetApp();
    // The runtime class check makes the static cast valid; a program with another application
    // class gets NULL, which the callers below test for.
    return pApp != NULL && pApp->IsKindOf(RUNTIME_CLASS(CIRControlApp)) ? static_cast<CIRControlApp*>(pApp)
                                                                        : NULL;
}

CSerialUserConfig* GetSerialUserConfig()
{
    CIRControlApp* pApp = GetIRControlApp();
    return pApp != NULL ? pApp->GetSerialUserConfig() : NULL;
}

namespace
{
// What the Pendix view and the station threads reach the application through.
BOOL AcquireForPendix(STRUCT_SERIAL_INTERFACE& out, CWnd* pOwner, BOOL bUsbDevice, LPCTSTR lpszDevice)
{
    CIRControlApp* pApp = GetIRControlApp();
    return pApp != NULL && pApp->AcquireSerialInterface(out, pOwner, bUsbDevice, lpszDevice);
}

void ReleaseForPendix(CWnd* pOwner)
{
    if (CIRControlApp* pApp = GetIRControlApp())
        pApp->ReleaseSerialInterface(pOwner);
}

void SetPendixOpen(BOOL bOpen)
{
    if (CIRControlApp* pApp = GetIRControlApp())
        pApp->SetPendixViewOpen(bOpen);
}

BOOL NoInterfaceInUse()
{
    CIRControlApp* pApp = GetIRControlApp();
    // Without this application object there is no interface table, so nothing counts as in use.
    return pApp == NULL || pApp->IsNoInterfaceInUse();
}

// The recording documents' way to the main frame's table bar; none before the frame has it.
CMeasureTableWnd* TableBar()
{
    // The cast also yields NULL while there is no main window or it is of another class. The table
    // functions below then return NULL or FALSE instead of touching a bar.
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == NULL || pFrame->GetMeasureTableWnd().GetSafeHwnd() == NULL)
        return NULL;
    return &pFrame->GetMeasureTableWnd();
}

CWnd* TableDialogParent()
{
    CMeasureTableWnd* pBar = TableBar();
    return pBar != NULL ? &pBar->GetTabWnd() : NULL;
}

BOOL AttachTableDialogs(CWnd* pMeasureValueDlg, CWnd* pParameterDlg, BOOL bActivate)
{
    CMeasureTableWnd* pBar = TableBar();
    return pBar != NULL && pBar->AttachDialogs(pMeasureValueDlg, pParameterDlg, bActivate);
}

BOOL DetachTableDialogs(CWnd* pMeasureValueDlg)
{
    CMeasureTableWnd* pBar = TableBar();
    // Detaches only when the bar currently holds this very dialog, so a document that closes does
    // not take out the dialogs another document has attached since.
    return pBar != NULL && pBar->GetMeasureValueDlg() == pMeasureValueDlg && pBar->DetachDialogs();
}
} // namespace

CIRControlApp::CIRControlApp()
    : CWinApp(_T("Helvon")), m_hLanguageDll(NULL), m_pSerialConfig(NULL), m_pSerialUserConfig(NULL),
      m_pProjektConfig(NULL), m_pProjektUserConfig(NULL), m_pDrawConfig(NULL),
      m_bParameterSetsProtected(FALSE), m_interfaces(10), m_bAdministrator(FALSE), m_bExpertMode(FALSE),
      m_bLeftLogo(FALSE), m_bRightLogo(FALSE), m_nInterfacesHandedOut(0), m_bPendixViewOpen(FALSE)
{
    // The hash table is sized here because MFC allows this only while the map is still empty.
    m_interfaces.InitHashTable(17);
    RegisterExcelMaps();
}

void CIRControlApp::RegisterExcelMaps()
{
    GXExRegisterWorkbookClasses(this);
}

CIRControlApp::~CIRControlApp()
{
    // CApplicationValues only borrows these two pointers. They are withdrawn before the objects
    // are deleted, and only if they are still this application's own, so that a configuration set
    // by other code stays registered.
    if (&CApplicationValues::GetProjektConfig() == m_pProjektConfig)
        CApplicationValues::SetProjektConfig(NULL);
    if (&CApplicationValues::GetDrawConfig() == m_pDrawConfig)
        CApplicationValues::SetDrawConfig(NULL);
    delete m_pSerialConfig;
    delete m_pSerialUserConfig;
    delete m_pProjektConfig;
    delete m_pProjektUserConfig;
    delete m_pDrawConfig;
    m_interfaces.RemoveAll();
}

BOOL CIRControlApp::IsExpertCommandLine(LPCTSTR lpszCommandLine)
{
    // The whole command line must equal the switch, with the same case: "-expert" gives TRUE,
    // while "-Expert" or "-expert" followed by a file name gives FALSE.
    return lpszCommandLine != NULL && strcmp(lpszCommandLine, "-expert") == 0;
}

void CIRControlApp::CreateConfiguration()
{
    // Three of the five objects are read-only unless the user is an administrator, so
    // m_bAdministrator must be set before this runs. The two per-user objects take no such flag.
    BOOL bReadOnly = !m_bAdministrator;
    // The old objects go first, so a second call does not leak them; on the first call the
    // pointers are NULL and delete does nothing. Pointers fetched earlier through the getters are
    // invalid afterwards.
    delete m_pSerialConfig;
    delete m_pSerialUserConfig;
    delete m_pProjektConfig;
    delete m_pProjektUserConfig;
    delete m_pDrawConfig;
    m_pSerialConfig = new CSerialConfig(bReadOnly);
    m_pSerialUserConfig = new CSerialUserConfig;
    m_pProjektConfig = new CProjektConfig(bReadOnly);
    m_pProjektUserConfig = new CProjektUserConfig;
    m_pDrawConfig = new CDrawConfig(bReadOnly);
    CApplicationValues::SetProjektConfig(m_pProjektConfig);
    CApplicationValues::SetDrawConfig(m_pDrawConfig);
    CApplicationValues::SetExpertMode(m_bExpertMode);
    // These registrations let code that knows only CApplicationValues open the dialogs and reach
    // the table bar without depending on the application's classes.
    CApplicationValues::SetDrawSettingsRunner(&CDrawSettingsSheet::Run);
    CApplicationValues::SetAnalyseDlgFactory(&CAnalyseDlg::CreateForDocument);
    CApplicationValues::SetAnalyseValuesShower(&CAnalyseDlg::ShowValuesOf);
    CApplicationValues::SetParameterDlgFactory(&CParameterDlg::CreateForDocument);
    CApplicationValues::STableBar bar;
    bar.pfnGetDialogParent = &TableDialogParent;
    bar.pfnAttachDialogs = &AttachTableDialogs;
    bar.pfnDetachDialogs = &DetachTableDialogs;
    CApplicationValues::SetTableBar(bar);

    // The program works with these copies from here on. RunOptionsSheet changes them and writes
    // them back, so a setting changed only in the configuration is not seen until this method runs
    // again.
    m_strExternApp = m_pProjektConfig->GetExternApp();
    m_strExternOptions = m_pProjektConfig->GetExternOptions();
    m_bLeftLogo = m_pProjektConfig->GetLeftLogo();
    m_bRightLogo = m_pProjektConfig->GetRightLogo();
    m_strPrintLogo = m_pProjektConfig->GetPrintLogo();
    CApplicationValues::SetPrintLogo(m_strPrintLogo, m_bLeftLogo, m_bRightLogo);
}

void CIRControlApp::LoadLanguage()
{
    // The configuration alone decides: a library an earlier call chose is no longer used (it is
    // not freed, as at the end of the program).
    if (m_hLanguageDll != NULL && AfxGetResourceHandle() == m_hLanguageDll)
        AfxSetResourceHandle(AfxGetInstanceHandle());
    m_hLanguageDll = NULL;
    CString language = m_pProjektConfig->GetLanguage();
    if (language.IsEmpty())
        return;
    CString library = m_pProjektConfig->GetLanguageDll(language);
    if (!library.IsEmpty())
    {
        // A missing library leaves the program's own resources in use.
        HINSTANCE hLibrary = AfxLoadLibrary(CConfig::GetModuleDirectory() + library);
        if (hLibrary != NULL)
        {
            m_hLanguageDll = hLibrary;
            AfxSetResourceHandle(hLibrary);
        }
    }
    // The help file depends on the language alone; it is set even when the resource library could
    // not be loaded.
    CString help = m_pProjektConfig->GetHelpFile(language);
    if (!help.IsEmpty())
    {
        // MFC allocates this path with _tcsdup and frees it itself at the end, so the replacement
        // must come from the same allocator.
        free((void*)m_pszHelpFilePath);
        m_pszHelpFilePath = _tcsdup(help);
    }
}

void CIRControlApp::InstallServices()
{
    // Starts from the services already set and replaces only four entries, so the others keep
    // their functions.
    PENDIX_SERVICES services = GetPendixServices();
    services.pfnAcquireSerialInterface = AcquireForPendix;
    services.pfnReleaseSerialInterface = ReleaseForPendix;
    services.pfnSetPendixViewOpen = SetPendixOpen;
    services.pfnAskSerialNumber = AskSerialNumber;
    SetPendixServices(services);
    SetIsNoInterfaceInUse(NoInterfaceInUse);
}

BOOL CIRControlApp::InitInstance()
{
    AfxOleInit();
    Enable3dControls();
    m_bExpertMode = IsExpertCommandLine(m_lpCmdLine);
    {
        CSysInfo info;
        info.Collect();
        // Must be known before CreateConfiguration, which derives the read-only flag from it.
        m_bAdministrator = info.IsAdministrator();
    }
    // Sets where MFC keeps its profile settings, so it has to precede LoadStdProfileSettings,
    // which reads the list of the five recent files from there.
    SetRegistryKey(_T("KUVO GmbH"));
    CreateConfiguration();
    LoadStdProfileSettings(5);
    InitGridLibraryWithDefaultFactory();
    // Needs the project configuration, and runs before the frame is created so that menus and
    // texts load from the language library.
    LoadLanguage();
    InstallServices();
    LoadInterfaceTable(m_interfaces);
    // FALSE from InitInstance makes MFC leave the program without entering the message loop.
    if (!CreateMainWindow())
        return FALSE;
    LoadWorkspace();
    m_pMainWnd->DragAcceptFiles();
    // MFC expects shell opening to be enabled before the file types are registered. TRUE also
    // registers the print commands for the documents.
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    // A non-empty stored text means protection is on; OnProtectParameters applies the same rule
    // when the dialog changes it.
    m_bParameterSetsProtected = !m_pProjektConfig->GetModule().IsEmpty();
    // Comes before the shell command, so options chosen at the first start are in place when the
    // command line opens a document.
    ShowFirstStart();
    return ProcessShellCommand(cmdInfo);
}

BOOL CIRControlApp::CreateMainWindow()
{
    // The application takes ownership of the template and deletes it at the end.
    AddDocTemplate(new SECMultiDocTemplate(IDR_IRCONTROLTYPE, RUNTIME_CLASS(CIRControlDoc),
                                           RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CIRControlView)));
    CMainFrame* pMainFrame = new CMainFrame;
    // A frame whose creation failed has deleted itself.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME_MENU, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    // Set only after the frame has loaded, since a failed one is already gone and would leave a
    // dangling pointer.
    m_pMainWnd = pMainFrame;
    return TRUE;
}

void CIRControlApp::LoadWorkspace()
{
    CMainFrame* pMainFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    // A missing frame gives a NULL manager as well, so the test below stops before it asks the
    // frame for its file name.
    SECWorkspaceManagerEx* pWorkspace = pMainFrame != NULL ? pMainFrame->GetWorkspaceManager() : NULL;
    // Before the first close there is no file: the default layout stays, without a word.
    if (pWorkspace == NULL || ::GetFileAttributes(pMainFrame->GetWorkspaceFile()) == INVALID_FILE_ATTRIBUTES)
        return;
    // A file that cannot be read leaves the default layout too; the user is told once which file
    // it was and why, and that closing the program writes the layout over it. One that could not
    // be opened at all (another program holds it, or it may not be read) holds what nobody knows:
    // closing leaves it as it is.
    if (!pWorkspace->LoadWorkspace(pMainFrame->GetWorkspaceFile(), TRUE))
    {
        const BOOL bNotOpened = pWorkspace->LastReadNotOpened();
        if (bNotOpened)
            pMainFrame->KeepWorkspaceFile();
        CString strText;
        AfxFormatString1(strText, bNotOpened ? IDS_WORKSPACE_NOT_OPENED : IDS_WORKSPACE_NOT_READ,
                         pWorkspace->GetLoadFailure());
        AfxMessageBox(strText, MB_ICONEXCLAMATION);
    }
}

void CIRControlApp::ShowFirstStart()
{
    if (m_pProjektConfig == NULL || !m_pProjektConfig->GetFirstStart())
        return;
    AfxMessageBox(IDS_FIRST_START, MB_ICONINFORMATION);
    // Until the sheet ends with OK the text comes again at the next start.
    if (RunOptionsSheet())
        m_pProjektConfig->SetFirstStart(FALSE);
}

void CIRControlApp::OnProtectParameters()
{
    CParameterProtectDlg dlg(m_pMainWnd);
    // The flag follows the dialog, even where the configuration could not be written.
    if (dlg.DoModal() == IDOK)
        m_bParameterSetsProtected = !dlg.m_strStored.IsEmpty();
}

void CIRControlApp::OnOptions()
{
    RunOptionsSheet();
}

BOOL CIRControlApp::RunOptionsSheet()
{
    CSettingsSheet sheet(IDS_OPTIONS_CAPTION, m_pMainWnd);
    // The sheet works on its own copies. Cancel returns before these are read back, so the members
    // and the configuration keep their values.
    sheet.m_externAppPage.m_strAppPath = m_strExternApp;
    sheet.m_externAppPage.m_strOptions = m_strExternOptions;
    sheet.m_logoPage.m_strLogoPath = m_strPrintLogo;
    sheet.m_logoPage.m_bLeftLogo = m_bLeftLogo;
    sheet.m_logoPage.m_bRightLogo = m_bRightLogo;
    if (sheet.DoModal() != IDOK)
        return FALSE;
    m_strExternApp = sheet.m_externAppPage.m_strAppPath;
    m_strExternOptions = sheet.m_externAppPage.m_strOptions;
    m_strPrintLogo = sheet.m_logoPage.m_strLogoPath;
    m_bLeftLogo = sheet.m_logoPage.m_bLeftLogo;
    m_bRightLogo = sheet.m_logoPage.m_bRightLogo;
    // New recordings take the logo from here.
    CApplicationValues::SetPrintLogo(m_strPrintLogo, m_bLeftLogo, m_bRightLogo);
    if (m_pProjektConfig != NULL)
    {
        m_pProjektConfig->SetExternApp(m_strExternApp);
        m_pProjektConfig->SetExternOptions(m_strExternOptions);
        m_pProjektConfig->SetPrintLogo(m_strPrintLogo);
        m_pProjektConfig->SetLeftLogo(m_bLeftLogo);
        m_pProjektConfig->SetRightLogo(m_bRightLogo);
    }
    // The order matters: the sheet's values must be in the table and the queue indices normalized
    // before ApplyInterfaceSettings reads the records and hands them to the views.
    sheet.m_serialPage.CopyToApplicationTable(m_interfaces);
    NormalizeQueueIndices(m_interfaces);
    ApplyInterfaceSettings();
    return TRUE;
}

template <class P> int CIRControlApp::FindInterface(P pass, STRUCT_SERIAL_INTERFACE& out)
{
    // Keys are taken to run from 0 to count - 1 without gaps: with keys 0, 1 and 5 the loop would
    // try 0, 1 and 2 and miss 5. On failure the output may hold a record that did not pass, so
    // callers search into a local one and copy it only on success.
    int nCount = (int)m_interfaces.GetCount();
    for (int nKey = 0; nKey < nCount; nKey++)
        if (m_interfaces.Lookup(nKey, out) && pass(out))
            return nKey;
    return -1;
}

BOOL CIRControlApp::AssignSerialInterface(STRUCT_SERIAL_INTERFACE& out, CWnd* pView)
{
    STRUCT_SERIAL_INTERFACE record;
    int nKey = FindInterface(
        [this](const STRUCT_SERIAL_INTERFACE& r) {
            // The count of interfaces handed out opens the queue step by step. At 0 only records
            // with index 0 or less qualify; at 1 index 1 qualifies too, while index 2 still waits.
            return r.pOwner == NULL && r.bUseInterface && r.nQueueIndex <= m_nInterfacesHandedOut;
        },
        record);
    if (nKey < 0)
        return FALSE;
    record.pOwner = pView;
    // Lookup delivered a copy, so the new owner has to be stored back in the map, or the interface
    // would still look free.
    m_interfaces.SetAt(nKey, record);
    out = record;
    m_nInterfacesHandedOut++;
    // Count and list change together; ReleaseSerialInterface relies on the list to decide whether
    // to lower the count.
    m_countedOwners.AddTail(pView);
    return TRUE;
}

BOOL CIRControlApp::AcquireSerialInterface(STRUCT_SERIAL_INTERFACE& out, CWnd* pOwner, BOOL bUsbDevice,
                                           LPCTSTR lpszDevice)
{
    // The device may be named by the user's assignment text or by the port's friendly name
    // ("Pendix2004 USB Serial Port"), whose default is what a freshly set up machine has.
    LPCTSTR lpszText = lpszDevice != NULL ? lpszDevice : "";
    STRUCT_SERIAL_INTERFACE record;
    int nKey = FindInterface(
        [&](const STRUCT_SERIAL_INTERFACE& r) {
            // Queue order plays no part here. Both flags are compared with FALSE first, so
            // different nonzero values still match. Find returns a position or -1: "USB" in
            // "Pendix2004 USB Serial Port" gives 11 and passes. The comparison is case-sensitive.
            return r.pOwner == NULL && r.bUseInterface && (r.bUsbDevice != FALSE) == (bUsbDevice != FALSE) &&
                   (r.strDevice.Find(lpszText) >= 0 || r.strDescription.Find(lpszText) >= 0);
        },
        record);
    if (nKey < 0)
        return FALSE;
    record.pOwner = pOwner;
    // Owning the record also keeps it from recording views, though m_nInterfacesHandedOut stays as
    // it is.
    m_interfaces.SetAt(nKey, record);
    out = record;
    return TRUE;
}

void CIRControlApp::ReleaseSerialInterface(CWnd* pOwner)
{
    // NULL marks a free record, so a search for it would find an interface that nobody holds.
    if (pOwner == NULL)
        return;
    STRUCT_SERIAL_INTERFACE record;
    int nKey =
        FindInterface([pOwner](const STRUCT_SERIAL_INTERFACE& r) { return r.pOwner == pOwner; }, record);
    if (nKey < 0)
        return;
    record.pOwner = NULL;
    m_interfaces.SetAt(nKey, record);
    // An interface the Pendix view acquired was never counted: taking one off for it would leave
    // the recording views without an interface.
    POSITION pos = m_countedOwners.Find(pOwner);
    if (pos != NULL)
    {
        m_countedOwners.RemoveAt(pos);
        // Lowering the count narrows the queue again: after two were handed out and one came back,
        // the limit is 1, so the returned interface with index 0 qualifies but one with index 2
        // does not.
        m_nInterfacesHandedOut--;
    }
}

BOOL CIRControlApp::IsNoInterfaceInUse()
{
    STRUCT_SERIAL_INTERFACE record;
    return FindInterface([](const STRUCT_SERIAL_INTERFACE& r) { return r.pOwner != NULL; }, record) < 0;
}

void CIRControlApp::ApplyInterfaceSettings()
{
    int nCount = (int)m_interfaces.GetCount();
    for (int nKey = 0; nKey < nCount; nKey++)
    {
        STRUCT_SERIAL_INTERFACE record;
        if (!m_interfaces.Lookup(nKey, record))
            continue;
        // The Pendix view can own a record as well. Only recording views have the setters used
        // below, and the class check makes the cast valid.
        if (record.pOwner == NULL || !record.pOwner->IsKindOf(RUNTIME_CLASS(CIRControlView)))
            continue;
        CIRControlView* pView = static_cast<CIRControlView*>(record.pOwner);
        // The baud rate applies only to interfaces that are not USB devices; the timeouts and the
        // device name go to both kinds.
        if (!record.bUsbDevice)
            pView->SetBaudRate(record.dwBaudRate);
        pView->SetPortTimeouts(record.dwReadTimeout, record.dwReadTimeoutMul, record.dwReadTimeoutConstant,
                               record.dwWriteTimeoutMul, record.dwWriteTimeoutConstant);
        pView->SetDeviceName(record.strDevice);
        // Documents whose view holds no interface are not reached here and keep the logo they
        // have.
        if (CIRControlDoc* pDoc = pView->GetDocument())
            pDoc->SetPrintLogo(m_strPrintLogo, m_bLeftLogo, m_bRightLogo);
    }
}

void CIRControlApp::OnExternApp()
{
    // The path goes as the program to start and, quoted, as the first word of the command line,
    // so that a path with blanks starts this program and nothing else.
    CString commandLine;
    // A path C:\My Tools\a.exe with the options -x becomes "C:\My Tools\a.exe" -x, so the blank
    // does not split the path.
    commandLine.Format(_T("\"%s\" %s"), (LPCTSTR)m_strExternApp, (LPCTSTR)m_strExternOptions);
    STARTUPINFO startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    // CreateProcess may write into the command line, so it gets the string's own buffer rather
    // than a constant. Closing both handles does not end the started program; it only gives up
    // this program's hold on it.
    if (::CreateProcess(m_strExternApp, commandLine.GetBuffer(0), NULL, NULL, FALSE, CREATE_NEW_CONSOLE, NULL,
                        NULL, &startup, &process))
    {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    // Gives the buffer back to the string and sets its length again, whether or not the start
    // succeeded.
    commandLine.ReleaseBuffer();
}

void CIRControlApp::OnUpdateExternApp(CCmdUI* pCmdUI)
{
    // Without a path the command is disabled, so OnExternApp is not offered with nothing to start.
    pCmdUI->Enable(!m_strExternApp.IsEmpty());
}

void CIRControlApp::OnAppAbout()
{
    CKuvoInfoDlg dlg;
    dlg.DoModal();
}
