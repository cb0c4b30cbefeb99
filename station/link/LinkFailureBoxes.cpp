// CLinkFailureBoxes: a failed link's boxes in the order the operator reads them. They come from
// posted messages, which an open box's own loop dispatches: the framework holds them until the
// last open box is closed, in the order they were told.
#include "station/link/LinkFailureBoxes.h"
#include "station/link/CommThreads.h"

CLinkFailureBoxes::CLinkFailureBoxes() : m_bLossTold(FALSE), m_bPortTold(FALSE)
{
}

void CLinkFailureBoxes::ShowPortError(DWORD dwError)
{
    // One port text a failure: until the link is back, another port error is the same failure,
    // whether the first text still waits behind a question, stands or has been answered.
    if (m_bLossTold || m_bPortTold)
        return;
    m_bPortTold = TRUE;
    AfxShowNotice(GetCommPortErrorText(dwError));
}

void CLinkFailureBoxes::ShowLinkLost(UINT nIDPrompt, UINT nType)
{
    m_bLossTold = TRUE;
    // Told while the port error's box is open or waits, it follows that box.
    AfxShowNotice(nIDPrompt, nType);
}

void CLinkFailureBoxes::LinkBack()
{
    m_bLossTold = FALSE;
    m_bPortTold = FALSE;
}
