// CLinkFailureBoxes: the boxes a view shows when its device link fails. A port error's own text
// comes first, in the default style, as the transfer reports it; the clear message that the link
// is gone comes after it, never on top of it while it is open, and no port text follows the
// clear message. Both wait while another box of the program is open (a question the user is
// answering), so that neither stands over its buttons.
#pragma once
#include "afxwin.h"

class CLinkFailureBoxes
{
  public:
    CLinkFailureBoxes();

    // A port error posted by the worker: the system's text of the error, unless the link's loss
    // or a port text of the same failure has been told.
    void ShowPortError(DWORD dwError);
    // The link is gone: the message now, or once the open boxes are closed.
    void ShowLinkLost(UINT nIDPrompt, UINT nType);
    // The link works again: a later failure is told again.
    void LinkBack();

  private:
    BOOL m_bLossTold;
    BOOL m_bPortTold; // since the link was last back
};
