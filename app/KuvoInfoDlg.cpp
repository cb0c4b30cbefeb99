// CKuvoInfoDlg: filling the about box from the version resource.
#include "app/KuvoInfoDlg.h"
#include "AppIds.h"
#include "app/Version.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CKuvoInfoDlg, CMyDialog)

CKuvoInfoDlg::CKuvoInfoDlg(CWnd* pParent) : CMyDialog(IDD_KUVO_INFO, pParent)
{
}

CKuvoInfoDlg::~CKuvoInfoDlg()
{
}

BOOL CKuvoInfoDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    m_linkMail.SubclassDlgItem(IDC_INFO_MAIL, this);
    m_linkWeb.SubclassDlgItem(IDC_INFO_WEB, this);
    m_labelTitle.SubclassDlgItem(IDC_INFO_TITLE, this);
    m_labelNotice1.SubclassDlgItem(IDC_INFO_NOTICE1, this);
    m_labelNotice2.SubclassDlgItem(IDC_INFO_NOTICE2, this);

    CString strMail;
    GetDlgItem(IDC_INFO_MAIL)->GetWindowText(strMail);
    m_linkMail.m_link = "mailto:" + strMail;

    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
    CVersion version(szPath);
    const CString strProduct = version.GetProductName();
    m_labelTitle.SetText(strProduct);
    CString strVersion = version.GetFileVersion();
    strVersion.Replace(",", ".");
    strVersion.Remove(' ');
    SetDlgItemText(IDC_INFO_VERSION, strVersion);
    SetDlgItemText(IDC_INFO_COPYRIGHT, version.GetCopyright());
    SetDlgItemText(IDC_INFO_COMMENTS, version.GetComments());

    m_labelTitle.SetFontBold(TRUE).SetFontName("MS Sans Serif");
    m_labelNotice1.SetFontName("Times New Roman").SetFontSize(10);
    m_labelNotice2.SetFontName("Times New Roman").SetFontSize(10);

    CString strTitle;
    strTitle.LoadString(IDS_INFO_TITLE);
    SetWindowText(strTitle + strProduct);
    // Has to come last, because the measured width depends on both the final text and the final
    // font of each label.
    FitTextsToContent();
    return TRUE;
}

// The texts from the version block and the notices in their own fonts may be wider than their
// places: each such label is widened to its measured text, and the box with it, keeping the
// margin right of its widest line and the OK button at the right edge.
void CKuvoInfoDlg::FitTextsToContent()
{
    const int labels[] = {IDC_INFO_TITLE,    IDC_INFO_VERSION, IDC_INFO_COPYRIGHT,
                          IDC_INFO_COMMENTS, IDC_INFO_NOTICE1, IDC_INFO_NOTICE2};
    CRect rectClient;
    GetClientRect(&rectClient);
    // Ten horizontal dialog units, which MapDialogRect turns into pixels by the dialog's font;
    // only the right value is used.
    CRect rectMargin(0, 0, 10, 0);
    MapDialogRect(&rectMargin);
    int cxGrow = 0;
    for (int nID : labels)
    {
        CWnd* pLabel = GetDlgItem(nID);
        if (pLabel == NULL)
            continue;
        CString strText;
        pLabel->GetWindowText(strText);
        CClientDC dc(pLabel);
        // A fresh device context holds the system font, so without this the width would be
        // measured in the wrong one.
        CFont* pOldFont = dc.SelectObject(pLabel->GetFont());
        const int cxText = dc.GetTextExtent(strText).cx;
        dc.SelectObject(pOldFont);
        CRect rect;
        pLabel->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (cxText <= rect.Width())
            continue;
        rect.right = rect.left + cxText;
        pLabel->MoveWindow(&rect, FALSE);
        // With a client width of 300, a margin of 15 and a label now ending at 330, the box must
        // grow by 330 + 15 - 300 = 45. The largest value of all widened labels wins.
        cxGrow = std::max(cxGrow, (int)(rect.right + rectMargin.right - rectClient.right));
    }
    if (cxGrow <= 0)
        return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // The frame keeps its thickness, so the client area gains exactly cxGrow.
    SetWindowPos(NULL, 0, 0, rectWindow.Width() + cxGrow, rectWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pOK = GetDlgItem(IDOK))
    {
        CRect rect;
        pOK->GetWindowRect(&rect);
        ScreenToClient(&rect);
        pOK->SetWindowPos(NULL, rect.left + cxGrow, rect.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
