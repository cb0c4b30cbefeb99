// CNewWizDialog: a wizard frame that shows its pages (CNewWizPage, owned by the derived wizard)
// one at a time at the placeholder control, with Back, Next, Finish and Cancel. Run modally;
// CModelessNewWizDialog runs it as a modeless window.
#pragma once
#include "afxwin.h"
#include "afxdlgs.h"
#include "ObList.h"
#include "station/record/NewWizPage.h"

// Ids of the wizard buttons.
#define ID_WIZ_BACK 12323
#define ID_WIZ_NEXT 12324
#define ID_WIZ_FINISH 12325

class CNewWizDialog : public CDialog
{
    DECLARE_DYNAMIC(CNewWizDialog)
    friend class CNewWizPage;

  public:
    // Construction
    explicit CNewWizDialog(UINT nIDTemplate, CWnd* pParent = NULL);
    ~CNewWizDialog() override;

    // Operations
    void AddPage(CNewWizPage* pPage, UINT nID);
    void SetPlaceholderID(int nPlaceholderID)
    {
        m_nPlaceholderID = nPlaceholderID;
    }
    CNewWizPage* GetFirstPage() const;
    CNewWizPage* GetLastPage() const;
    CNewWizPage* GetActivePage() const;
    CNewWizPage* GetPageByResourceID(UINT nResourceID) const;
    BOOL ActivatePage(CNewWizPage* pPage);
    BOOL DeactivatePage();
    void DestroyPage(CNewWizPage* pPage);
    void EnableFinish(BOOL bEnable);
    void EnableBack(BOOL bEnable);
    void EnableNext(BOOL bEnable);
    void SetTitle(LPCTSTR lpszText);
    void SetTitle(UINT nIDText);
    void SetStandardColors(BOOL bStandard)
    {
        m_bStandardColors = bStandard;
    }

    // Overrides
    BOOL OnInitDialog() override;
    // Enter as a Windows wizard takes it (TranslateEnter).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter that reached the dialog manager (IDOK) presses the default button; it never ends
    // the wizard, which only Finish and Cancel do.
    void OnOK() override;
    // Cancel (IDCANCEL, Escape): closes when every created page agrees.
    void OnCancel() override;

  protected:
    // Implementation
    CObList m_PageList;
    int m_nPlaceholderID;
    BOOL m_bStandardColors;
    // The control that had the keyboard when the wizard was left for another window.
    HWND m_hWndFocusLeft = NULL;

    void ShowFirstPage();
    // The keyboard is in the wizard or one of its pages.
    BOOL HoldsFocus() const;
    // The keyboard into the page just shown: its first field, or on a page without one the
    // default button, unless bKeepButton and the user is on a wizard button.
    void FocusPage(CNewWizPage* pPage, BOOL bKeepButton = TRUE);
    // Enter in the wizard or one of its pages: on a push button it presses that button; in any
    // other control the default button, unless the control wants the key itself (an open list).
    // TRUE when the key was used.
    BOOL TranslateEnter(const MSG* pMsg);
    // Next, or Finish where Next is not enabled (the last page).
    void PressDefaultButton();
    // The button Enter presses: Next, or Finish where Next is not enabled; nExcept is passed
    // over. NULL when neither is there.
    CWnd* DefaultButton(UINT nExcept = 0);
    // A disabled button keeps no focus (Enter would press nothing): it goes to the default one.
    void EnableButton(UINT nID, BOOL bEnable);
    // The finish and cancel checks of the pages; TRUE when the wizard may close.
    BOOL FinishAllowed();
    BOOL CancelAllowed();

    afx_msg void OnDestroy();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnWizardFinish();
    afx_msg void OnWizardBack();
    afx_msg void OnWizardNext();
    DECLARE_MESSAGE_MAP()
};
