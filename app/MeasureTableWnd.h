// CMeasureTableWnd: the docking bar "Parameterfenster" at the bottom of the main frame: a tab
// window with the profile table (always there, owned by the bar) and, while a recording document
// is active, that document's user mask and table of measured values (owned by the document).
#pragma once
#include "uilib/bars/3DTabWnd.h"
#include "uilib/bars/ControlBar.h"

class CParameterSetDlg;

class CMeasureTableWnd : public SECControlBar
{
    DECLARE_DYNAMIC(CMeasureTableWnd)

  public:
    // Construction
    CMeasureTableWnd();
    ~CMeasureTableWnd() override;
    CMeasureTableWnd(const CMeasureTableWnd&) = delete;
    CMeasureTableWnd& operator=(const CMeasureTableWnd&) = delete;

    // Tabs by index
    enum
    {
        TabProfiles,
        TabUserMask,
        TabMeasureValues
    };

    // Operations
    // Shows a document's measured values and user mask as tabs 2 and 1; a null dialog keeps the
    // one attached before. The user mask's tab becomes active when bActivate is set, else the
    // profile table's. The pair already attached changes nothing.
    BOOL AttachDialogs(CWnd* pMeasureValueDlg, CWnd* pUserMaskDlg, BOOL bActivate);
    // Removes both tabs, hides and forgets their dialogs; the profile table becomes active.
    BOOL DetachDialogs();
    // Activates the user-mask tab, leaving the keyboard with another window than the frame or
    // the bar's own that is active (a wizard, a box); FALSE while there is none.
    BOOL ShowUserMask();
    // Gives the user mask the focus, unless another window than the frame or the mask's own is
    // active; FALSE while there is no mask.
    BOOL FocusUserMask();
    // Activates the profile table's tab and gives the table the keyboard, in its window also when
    // the bar floats; a table without a current cell starts at its first set.
    BOOL FocusProfileTable();

    // Attributes
    SEC3DTabWnd& GetTabWnd()
    {
        return m_wndTabs;
    }
    CParameterSetDlg* GetParameterSetDlg() const
    {
        return m_pParameterSetDlg;
    }
    CWnd* GetMeasureValueDlg() const
    {
        return m_pMeasureValueDlg;
    }

    // Implementation
  protected:
    // The tab window of the bar: Ctrl+Tab and Ctrl+PgDn bring the next tab forward, Ctrl+Shift+Tab
    // and Ctrl+PgUp the one before, round the ends, with the keyboard in its dialog.
    class CTabs : public SEC3DTabWnd
    {
      public:
        // Only the user mask scrolls; the profile table and the measured values fit any room.
        CSize GetScrollExtent(CWnd* pWnd) const override;

      protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    CTabs m_wndTabs;
    CParameterSetDlg* m_pParameterSetDlg;
    CWnd* m_pMeasureValueDlg;
    CWnd* m_pUserMaskDlg;

    // The active window when it is neither the main frame nor the one the bar floats in.
    HWND OtherActiveWindow() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
