// CMyDialog: the base of every dialog of the program. Enter on a focused button presses that
// button, IDHELP, a right click and F1 ask for help, and the dialog can show a background image.
#pragma once
#include "station/record/THtmlHelp.h"
#include "uilib/common/BitmapButton.h"
#include "uilib/common/BitmapDialog.h"

class CMyDialog : public THtmlHelp<SECBitmapDialog>
{
    DECLARE_DYNAMIC(CMyDialog)

  public:
    // Construction
    explicit CMyDialog(UINT nIDTemplate, CWnd* pParent = NULL);
    ~CMyDialog() override;

    // Overrides
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A dialog docked or floating beside the frame is no box to close: Enter and Escape that
    // reach it as OK and Cancel leave it shown.
    void OnOK() override;
    void OnCancel() override;

    // Implementation
    // The Enter rule of all dialog bases: Enter on a focused button sends its command to the
    // button's parent (or to pDialog when it has none); TRUE when the key was used so.
    static BOOL PressFocusedButton(CWnd* pDialog, const MSG* pMsg);
    // TRUE for an Alt+letter (or digit) key that no control of the dialog pDialog takes as its
    // mnemonic, while pDialog is a child of another window: such a key is the frame's, for its
    // menus, and must not be used up by the dialog's keyboard handling.
    static BOOL IsKeyForTheFrame(CWnd* pDialog, const MSG* pMsg);
    // Offers a key of the main frame, pressed in pWnd (a window docked or floating beside the
    // frame), to the frame first; TRUE when the frame used it. The frame's keys are the function
    // keys of its views and recordings (not F4, which a field keeps) and its Ctrl shortcuts.
    static BOOL OfferFrameKey(CWnd* pWnd, MSG* pMsg);
    // Offers Ctrl+Tab, Ctrl+PgUp and Ctrl+PgDn, pressed in pWnd (a window shown as a tab), to
    // the windows around it up to its frame, the tab window that changes its tabs by them among
    // them; TRUE when one used the key. The dialog's own navigation would take Ctrl+Tab for Tab
    // before they saw it.
    static BOOL OfferTabWindowKey(CWnd* pWnd, MSG* pMsg);

  protected:
    // Makes the template's button nID an owner-drawn button with the image left of its text.
    BOOL AttachImageButton(tessaron::foundation::SECBitmapButton& button, UINT nID, UINT nBitmapID);
    // The button row of the password dialogs: OK with its picture, Cancel and Help with theirs.
    void AttachOkCancelHelp(tessaron::foundation::SECBitmapButton& ok, UINT nOkBitmapID,
                            tessaron::foundation::SECBitmapButton& cancel,
                            tessaron::foundation::SECBitmapButton& help);

    afx_msg void OnHelpButton();
    DECLARE_MESSAGE_MAP()
};
