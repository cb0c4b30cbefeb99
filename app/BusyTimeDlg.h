// CBusyTimeDlg: the operating hours of the IR heater and of the top heater the station is to
// count from.
#pragma once
#include "station/record/MyDialog.h"

class CBusyTimeDlg : public CMyDialog
{
    DECLARE_DYNAMIC(CBusyTimeDlg)

  public:
    enum
    {
        MaxHours = 192000
    };

    // Construction
    explicit CBusyTimeDlg(CWnd* pParent = NULL);
    ~CBusyTimeDlg() override;

    // Attributes
    float m_fHoursIR;
    float m_fHoursTop;
    // The hours as typed, in minutes; a begun minute counts. Set when the dialog ends with OK.
    DWORD m_dwMinutesIR;
    DWORD m_dwMinutesTop;

    // Operations
    // The minutes of an hours text ("1,5" or "1.5"), every begun minute counted, reckoned on the
    // digits typed; FALSE for a text that is no plain decimal number of hours.
    static BOOL BegunMinutes(LPCTSTR lpszHours, ULONGLONG& nMinutes);

    // Overrides
    BOOL OnInitDialog() override;

    // Implementation
  protected:
    tessaron::foundation::SECBitmapButton m_btnOk;
    tessaron::foundation::SECBitmapButton m_btnCancel;

    void DoDataExchange(CDataExchange* pDX) override;
    // The minutes of the control's text; a text above the hours' range fails as the range check does.
    void ExchangeMinutes(CDataExchange* pDX, int nIDC, float fHours, DWORD& dwMinutes);
};
