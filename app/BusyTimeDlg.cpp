// CBusyTimeDlg: the operating-hours prompt.
#include "app/BusyTimeDlg.h"
#include "AppIds.h"
#include <algorithm>
#include <cfloat>
#include <cmath>

IMPLEMENT_DYNAMIC(CBusyTimeDlg, CMyDialog)

CBusyTimeDlg::CBusyTimeDlg(CWnd* pParent)
    : CMyDialog(IDD_BUSY_TIME, pParent), m_fHoursIR(0.0f), m_fHoursTop(0.0f), m_dwMinutesIR(0),
      m_dwMinutesTop(0)
{
}

CBusyTimeDlg::~CBusyTimeDlg()
{
}

BOOL CBusyTimeDlg::BegunMinutes(LPCTSTR lpszHours, ULONGLONG& nMinutes)
{
    // A float holds 30000.02 h as 30000.01953 h: its minutes lose the begun one. The digits do not.
    LPCTSTR p = lpszHours;
    while (*p == ' ' || *p == '\t')
        p++;
    if (*p == '+')
        p++;
    unsigned long long nHours = 0;
    int nDigits = 0;
    // Hours far above the range stay far above it, without overflowing.
    for (; *p >= '0' && *p <= '9'; p++, nDigits++)
        nHours = std::min(nHours * 10 + (unsigned)(*p - '0'), 10ull * MaxHours);
    // Up to 15 decimals are reckoned exactly; any further one that is not 0 still begins a minute.
    unsigned long long nFraction = 0, nScale = 1;
    BOOL bBeyond = FALSE;
    if (*p == '.' || *p == ',')
        for (p++; *p >= '0' && *p <= '9'; p++, nDigits++)
        {
            if (nScale < 1000000000000000ull)
            {
                nFraction = nFraction * 10 + (unsigned)(*p - '0');
                nScale *= 10;
            }
            else if (*p != '0')
                bBeyond = TRUE;
        }
    while (*p == ' ' || *p == '\t')
        p++;
    if (*p != 0 || nDigits == 0)
        return FALSE;
    const unsigned long long nSixtieths = nFraction * 60;
    nMinutes = nHours * 60 + nSixtieths / nScale;
    if (nSixtieths % nScale != 0 || bBeyond)
        nMinutes++;
    return TRUE;
}

void CBusyTimeDlg::ExchangeMinutes(CDataExchange* pDX, int nIDC, float fHours, DWORD& dwMinutes)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    CString strText;
    if (CWnd* pEdit = GetDlgItem(nIDC))
        pEdit->GetWindowText(strText);
    ULONGLONG nMinutes = 0;
    // Not plain digits (an exponent, say): the float's minutes, less the half step by which a
    // float may lie above the value typed.
    if (!BegunMinutes(strText, nMinutes))
        nMinutes = (ULONGLONG)std::ceil(fHours * 60.0 - 30.0 * fHours * FLT_EPSILON);
    // Above the range by less than the float tells apart (192000.001): refused as the range is.
    if (nMinutes > 60ull * MaxHours)
        DDV_MinMaxFloat(pDX, FLT_MAX, 0.0f, (float)MaxHours);
    dwMinutes = (DWORD)nMinutes;
}

void CBusyTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HOURS_IR, m_fHoursIR);
    DDV_MinMaxFloat(pDX, m_fHoursIR, 0.0f, (float)MaxHours);
    ExchangeMinutes(pDX, IDC_HOURS_IR, m_fHoursIR, m_dwMinutesIR);
    DDX_Text(pDX, IDC_HOURS_TOP, m_fHoursTop);
    DDV_MinMaxFloat(pDX, m_fHoursTop, 0.0f, (float)MaxHours);
    ExchangeMinutes(pDX, IDC_HOURS_TOP, m_fHoursTop, m_dwMinutesTop);
}

BOOL CBusyTimeDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    AttachImageButton(m_btnOk, IDOK, IDB_CONFIRM);
    AttachImageButton(m_btnCancel, IDCANCEL, IDB_CANCEL);
    return TRUE;
}
