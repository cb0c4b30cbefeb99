// CLinkFailureBoxes: a failed link's boxes in the order the operator reads them. They come from
// posted messages, which an open box's own loop dispatches: the framework holds them until the
// last open box is closed, in the order they were told.
#include "station/link/LinkFailureBoxes.h"
#include "station/link/CommThreads.h"

CLinkFailureBoxes::CLinkFailureBoxes() : m_bLossTold(FALSE), m_bPortBoxOpen(FALSE)
{
}

void CLinkFailureBoxes::ShowPortError(DWORD dwError)
{
    if (m_bLossTold || m_bPortBoxOpen)
        return;
    m_bPortBoxOpen = TRUE;
    AfxShowNotice(GetCommPortErrorText(dwError));
    m_bPortBoxOpen = FALSE;
}

void CLinkFailureBoxes::ShowLinkLost(UINT nIDPrompt, UINT nType)
{
    m_bLossTold = TRUE;
    // Told while the port error's box is open, it follows that box.
    AfxShowNotice(nIDPrompt, nType);
}

void CLinkFailureBoxes::LinkBack()
{
    m_bLossTold = FALSE;
}
