// CDownloadWizzard: the profile download wizard and its pages.
#include "app/DownloadWizzard.h"
#include "AppIds.h"
#include "app/IRControlView.h"
#include "app/MainFrame.h"
#include "app/ParameterSetDlg.h"
#include "app/ProfileWizards.h"
#include "station/record/IRControlDoc.h"
#include "station/record/IRProfilSet.h"
#include <algorithm>
#include <iterator>

using namespace profile_wizards;

namespace
{
// A page shows the set as it is when the page is shown: the table may have changed it.
void TakeSetTexts(CWnd* pPage)
{
    if (CDownloadWizzard* pWizard = DYNAMIC_DOWNCAST(CDownloadWizzard, pPage->GetParent()))
        pWizard->TakeSetTexts();
}
} // namespace

// The pages -------------------------------------------------------------------------------

CDownloadWizPage5::CDownloadWizPage5() : CProfileWizPage(IDD_DOWNLOAD_WELCOME_PAGE)
{
}

void CDownloadWizPage5::DoDataExchange(CDataExchange* pDX)
{
    CProfileWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZ_PROGRAM, m_program);
    DDX_Control(pDX, IDC_WIZ_WARNING, m_warning);
    DDX_Control(pDX, IDC_WIZ_EXAMPLE, m_example);
}

void CDownloadWizPage5::OnSetActive()
{
    m_program.SetText(m_strProgram);
    StyleLabel(m_program, kRed, TRUE, 18);
    StyleLabel(m_warning, kBlue, FALSE, 0);
    StyleLabel(m_example, kRed, TRUE, 14);
    UpdateData(FALSE);
}

CDownloadWizPage1::CDownloadWizPage1() : CProfileWizPage(IDD_DOWNLOAD_OPERATOR_PAGE)
{
}

void CDownloadWizPage1::DoDataExchange(CDataExchange* pDX)
{
    CProfileWizPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIZ_OPERATOR, m_strOperator);
}

CDownloadWizPage2::CDownloadWizPage2() : CProfileWizPage(IDD_DOWNLOAD_APERTURE_PAGE)
{
}

void CDownloadWizPage2::DoDataExchange(CDataExchange* pDX)
{
    CProfileWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZ_APERTURE_X_TEXT, m_apertureX);
    DDX_Control(pDX, IDC_WIZ_APERTURE_Y_TEXT, m_apertureY);
}

void CDownloadWizPage2::OnSetActive()
{
    TakeSetTexts(this);
    m_apertureX.SetText(m_strApertureX);
    m_apertureY.SetText(m_strApertureY);
    StyleLabel(m_apertureX, kRed, TRUE, 18);
    StyleLabel(m_apertureY, kRed, TRUE, 18);
    UpdateData(FALSE);
}

CDownloadWizPage3::CDownloadWizPage3() : CProfileWizPage(IDD_DOWNLOAD_PIN1_PAGE)
{
}

void CDownloadWizPage3::DoDataExchange(CDataExchange* pDX)
{
    CProfileWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZ_PIN1_TEXT, m_pin1);
    DDX_Control(pDX, IDC_WIZ_WARNING, m_hint);
}

void CDownloadWizPage3::OnSetActive()
{
    TakeSetTexts(this);
    m_pin1.SetText(m_strPin1);
    StyleLabel(m_pin1, kRed, TRUE, 18);
    StyleLabel(m_hint, kRed, FALSE, 15);
    UpdateData(FALSE);
}

CDownloadWizPage4::CDownloadWizPage4() : CProfileWizPage(IDD_DOWNLOAD_TINIT_PAGE), m_nStartMode(-1)
{
}

void CDownloadWizPage4::DoDataExchange(CDataExchange* pDX)
{
    CProfileWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZ_TINIT_TEXT, m_tinit);
    DDX_Control(pDX, IDC_WIZ_TINIT_PREFIX, m_tinitPrefix);
    DDX_Radio(pDX, IDC_WIZ_START_SWING, m_nStartMode);
    DDX_Text(pDX, IDC_WIZ_PROFILE, m_strProfile);
}

void CDownloadWizPage4::OnSetActive()
{
    TakeSetTexts(this);
    m_tinit.SetText(m_strTinit + _T("\xB0"
                                    "C"));
    StyleLabel(m_tinit, kRed, TRUE, 18);
    StyleLabel(m_tinitPrefix, kRed, TRUE, 18);
    UpdateData(FALSE);
    ShowFinishHint(FALSE);
}

void CDownloadWizPage4::ShowFinishHint(BOOL bValuesUpdated)
{
    CWnd* pHint = GetDlgItem(IDC_WIZ_FINISH_HINT);
    if (pHint == NULL)
        return;
    if (m_strFinishHint.IsEmpty())
        pHint->GetWindowText(m_strFinishHint);
    CString strHint = m_strFinishHint;
    if (bValuesUpdated)
        strHint.LoadString(IDS_DOWNLOAD_VALUES_UPDATED);
    pHint->SetWindowText(strHint);
}

// The wizard ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDownloadWizzard, CMyWizzard)

BEGIN_MESSAGE_MAP(CDownloadWizzard, CMyWizzard)
ON_COMMAND(ID_WIZ_FINISH, OnFinish)
END_MESSAGE_MAP()

CDownloadWizzard* CDownloadWizzard::s_pWizard = NULL;

CDownloadWizzard::CDownloadWizzard(CWnd* pParent)
    : CMyWizzard(IDD_PROFILE_WIZARD, pParent), m_pSet(NULL), m_bSetDeleted(FALSE), m_hView(NULL)
{
    // The welcome page first; Finish comes with the Tinit page.
    CNewWizPage* pages[] = {&m_welcomePage, &m_operatorPage, &m_aperturePage, &m_pin1Page, &m_tinitPage};
    for (CNewWizPage* pPage : pages)
        AddPage(pPage, pPage->GetDialogID());
}

CDownloadWizzard::~CDownloadWizzard()
{
    if (s_pWizard == this)
        s_pWizard = NULL;
}

CDownloadWizzard* CDownloadWizzard::GetDownloadWizard()
{
    return GetSingleWizard(s_pWizard);
}

BOOL CDownloadWizzard::OnInitDialog()
{
    SetPlaceholderID(IDC_WIZ_PLACEHOLDER);
    SetStandardColors(TRUE);
    return CMyWizzard::OnInitDialog();
}

void CDownloadWizzard::PostNcDestroy()
{
    delete this;
}

void CDownloadWizzard::SetDownload(CIRControlView* pView, CIRProfilSet* pSet)
{
    m_pSet = pSet;
    m_bSetDeleted = FALSE;
    m_hView = pView != NULL ? pView->GetSafeHwnd() : NULL;
    CIRControlDoc* pDoc = pView != NULL ? pView->GetDocument() : NULL;
    m_welcomePage.m_strProgram = pDoc != NULL ? pDoc->GetProgramText() : CString();
    // The name stored with the download starts as the recording's operator: Finish must not
    // empty what the user mask holds.
    m_operatorPage.m_strOperator = pDoc != NULL ? pDoc->GetOperator() : CString();
    if (m_operatorPage.IsCreated())
        m_operatorPage.UpdateData(FALSE);
    TakeSetTexts();
    // The document's start mode is the page's choice, so Finish without a change keeps it: a
    // download must not switch the automatic recording off.
    m_tinitPage.m_nStartMode = pDoc != NULL ? pDoc->GetAutoRecord() : -1;
}

BOOL CDownloadWizzard::TakeSetTexts()
{
    if (m_pSet == NULL)
        return FALSE; // a deleted set's pages keep what they showed; Finish says why it stops
    const CString before[] = {m_aperturePage.m_strApertureX, m_aperturePage.m_strApertureY,
                              m_pin1Page.m_strPin1, m_tinitPage.m_strTinit, m_tinitPage.m_strProfile};
    const CIRProfilSet& set = *m_pSet;
    m_aperturePage.m_strApertureX = set.GetFieldText(12);
    m_aperturePage.m_strApertureY = set.GetFieldText(13);
    m_pin1Page.m_strPin1 = set.GetFieldText(14);
    m_tinitPage.m_strTinit = set.GetFieldText(15);
    CString strFormat;
    strFormat.LoadString(IDS_DOWNLOAD_PROFILE);
    const CString strUnit = set.GetFieldText(11);
    m_tinitPage.m_strProfile.Format(
        strFormat, (LPCTSTR)set.GetFieldText(1), (LPCTSTR)set.GetFieldText(2), (LPCTSTR)set.GetFieldText(4),
        (LPCTSTR)strUnit, (LPCTSTR)set.GetFieldText(5), (LPCTSTR)set.GetFieldText(6), (LPCTSTR)strUnit,
        (LPCTSTR)set.GetFieldText(7), (LPCTSTR)strUnit, (LPCTSTR)set.GetFieldText(8), (LPCTSTR)strUnit,
        (LPCTSTR)set.GetFieldText(9), (LPCTSTR)set.GetFieldText(10));
    const CString after[] = {m_aperturePage.m_strApertureX, m_aperturePage.m_strApertureY,
                             m_pin1Page.m_strPin1, m_tinitPage.m_strTinit, m_tinitPage.m_strProfile};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
}

void CDownloadWizzard::ForgetSet(const CIRProfilSet* pSet)
{
    if (s_pWizard != NULL && pSet != NULL && s_pWizard->m_pSet == pSet)
    {
        s_pWizard->m_pSet = NULL;
        s_pWizard->m_bSetDeleted = TRUE;
    }
}

void CDownloadWizzard::RestartAtFirstPage()
{
    ActivatePage(&m_welcomePage);
    ShowFirstPage();
    m_welcomePage.UpdateData(FALSE);
}

void CDownloadWizzard::OnFinish()
{
    CIRControlView* pView = FindView(m_hView);
    // The set is gone from the table: what the pages showed exists nowhere any more.
    if (pView != NULL && m_bSetDeleted)
    {
        AfxMessageBox(IDS_DOWNLOAD_SET_DELETED, MB_ICONEXCLAMATION);
        return;
    }
    if (pView != NULL && m_pSet != NULL)
    {
        // The station must be able to take the profile now; the wizard stays until it can.
        if (!pView->IsOnline() || !pView->IsStationIdle())
        {
            AfxMessageBox(IDS_DOWNLOAD_NOT_READY, MB_ICONEXCLAMATION);
            return;
        }
        // A row of the table still being edited goes into the set first, as for a download from
        // the menu; a row the operator went back to keeps the wizard.
        const HWND hWizard = m_hWnd;
        CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        CParameterSetDlg* pTable = pFrame != NULL ? pFrame->GetParameterSetDlg() : NULL;
        if (pTable != NULL && !pTable->StoreEditedRow())
            return;
        if (!::IsWindow(hWizard) || m_pSet == NULL)
            return;
        // The set changed since the page was shown: the page shows what would be sent, says so,
        // and the operator finishes again. The start mode chosen stays.
        if (m_tinitPage.IsCreated())
            m_tinitPage.UpdateData(TRUE);
        if (TakeSetTexts())
        {
            if (CNewWizPage* pPage = GetActivePage())
                pPage->OnSetActive();
            if (m_tinitPage.IsCreated())
                m_tinitPage.ShowFinishHint(TRUE);
            return;
        }
        // Nothing goes while the station's link is being stopped, which the view says.
        if (!pView->AcceptCommand() || !FinishAllowed())
            return;
        if (m_operatorPage.IsCreated())
            m_operatorPage.UpdateData(TRUE);
        if (m_tinitPage.IsCreated())
            m_tinitPage.UpdateData(TRUE);
        // A stop begun while the password was asked for keeps the wizard too.
        const BOOL bDownloading =
            pView->DownloadProfile(m_pSet, m_operatorPage.m_strOperator, m_tinitPage.m_nStartMode);
        if (!bDownloading && !pView->TakesCommands())
            return;
        DestroyWindow();
        // The user mask that shows the download takes the keyboard once the wizard has given
        // it back.
        if (bDownloading && pFrame != NULL)
            pFrame->ShowUserMask();
        return;
    }
    // The view that started the download is gone: nothing to download.
    if (FinishAllowed())
        DestroyWindow();
}
