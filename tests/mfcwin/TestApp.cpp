// The application object of the window-layer tests: MDI main frame and two document templates,
// set up once for the whole test program.
#include "TestApp.h"
#include "TestSupport.h"

// Supplies the shared test application and drives its start and end. The global environment
// registered at the bottom initialises the framework, registers both document templates, then
// loads the main frame, and closes it all after the last test. Command handlers append to the one
// list behind Handled(), so tests read back who got a command. The document's storing code can be
// told to fail or lose bytes at chosen points, and a thread timer answers the modal type choice
// while the test's own call is blocked in it.
std::vector<std::string>& Handled()
{
    static std::vector<std::string> handled;
    return handled;
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_TEST_APPCMD, OnAppCmd)
ON_COMMAND(ID_TEST_VIEWCMD, OnViewCmdInApp)
ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

static CTestApp theApp;

CTestApp& TheApp()
{
    return theApp;
}

IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
IMPLEMENT_DYNCREATE(CListDoc, CTextDoc)
IMPLEMENT_DYNCREATE(CTextView, CView)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CPlainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
ON_COMMAND(ID_TEST_DOCCMD, OnDocCmd)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTextView, CView)
ON_COMMAND(ID_TEST_VIEWCMD, OnViewCmd)
END_MESSAGE_MAP()

static const DWORD kMagic = 0x54564C48; // "HLVT"

namespace
{
// Write returns nothing, so halving the count goes unnoticed by the caller: 10 bytes asked leave 5
// in the file, 1 byte leaves none.
class CDroppingFile : public CFile
{
  public:
    void Write(const void* lpBuf, UINT nCount) override
    {
        CFile::Write(lpBuf, nCount / 2);
    }
};
} // namespace

// The dropping file is used only when the open flags create a file, so loading still reads
// normally. On success the caller gets the new object; on failure it is deleted here and pError
// carries the reason.
CFile* CTextDoc::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (!m_bDropBytes || !(nOpenFlags & CFile::modeCreate))
        return CDocument::GetFile(lpszFileName, nOpenFlags, pError);
    CFile* pFile = new CDroppingFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
    {
        delete pFile;
        return NULL;
    }
    return pFile;
}

void CTextDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kMagic << m_text;
        if (m_bFailHalfway)
        {
            ar.Flush(); // half the document is on disk when the error strikes
            AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, ar.GetFile()->GetFilePath());
        }
        if (m_bRefuseStore)
        {
            ar.Flush();
            AfxThrowArchiveException(CArchiveException::generic);
        }
        ar << m_number;
        if (m_afterStore)
            m_afterStore();
    }
    else
    {
        DWORD magic = 0;
        ar >> magic;
        // Tested before the text and number are read, so a foreign file is refused without its
        // bytes being taken as a string length.
        if (magic != kMagic)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar >> m_text >> m_number;
    }
}

static int s_nChoiceIndex = 0;
static int s_nChoicesAnswered = 0;

static void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    HWND hWndChoice = testing_support::FindThreadWindow(NULL, [](HWND hWnd) {
        TCHAR szTitle[16];
        ::GetWindowText(hWnd, szTitle, 16);
        return lstrcmp(szTitle, _T("Neu")) == 0 && ::GetDlgItem(hWnd, 100) != NULL;
    });
    // Returning without killing the timer makes it fire again 50 ms later, until the choice window
    // exists.
    if (hWndChoice == NULL)
        return; // not up yet
    ::KillTimer(NULL, nIDEvent);
    HWND hWndList = ::GetDlgItem(hWndChoice, 100);
    // Sent, not posted: the selection is in place before the posted Enter is taken from the queue.
    if (s_nChoiceIndex >= 0)
        ::SendMessage(hWndList, LB_SETCURSEL, s_nChoiceIndex, 0);
    // Through the message loop like a real key press.
    ::PostMessage(hWndList, WM_KEYDOWN, s_nChoiceIndex >= 0 ? VK_RETURN : VK_ESCAPE, 0);
    s_nChoicesAnswered++;
}

void AnswerNewTypeChoice(int nIndex)
{
    s_nChoiceIndex = nIndex;
    ::SetTimer(NULL, 0, 50, AnswerTimer);
}

int TypeChoicesAnswered()
{
    return s_nChoicesAnswered;
}

namespace
{
// Creates the main frame and the templates before the first test; closes everything after the last.
class AppEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandle(NULL), NULL, ::GetCommandLine(), SW_SHOWNORMAL);
        theApp.m_pTextTemplate = new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc),
                                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTextView));
        theApp.AddDocTemplate(theApp.m_pTextTemplate);
        theApp.m_pListTemplate = new CMultiDocTemplate(IDR_LISTTYPE, RUNTIME_CLASS(CListDoc),
                                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CTextView));
        theApp.AddDocTemplate(theApp.m_pListTemplate);
        CMainFrame* pMainFrame = new CMainFrame;
        ASSERT_TRUE(pMainFrame->LoadFrame(IDR_MAINFRAME));
        // Set after LoadFrame succeeded. If that assertion fails, SetUp returns here with
        // m_pMainWnd still NULL, which TearDown checks for.
        theApp.m_pMainWnd = pMainFrame;
        pMainFrame->ShowWindow(SW_SHOWNORMAL);
        pMainFrame->UpdateWindow();
    }
    void TearDown() override
    {
        theApp.CloseAllDocuments(TRUE);
        if (theApp.m_pMainWnd != NULL)
            theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = NULL;
    }
};

// The initialiser of this global does the registration, before the tests run. The test framework
// owns and deletes the environment object.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
} // namespace
