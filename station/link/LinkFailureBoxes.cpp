// CLinkFailureBoxes: a failed link's boxes in the order the operator reads them. They come from
// posted messages, which an open box's own loop dispatches: the framework holds them until the
// last open box is closed, in the order they were told.
#include "station/link/LinkFailureBoxes.h"
#include "station/link/CommThreads.h"

CLinkFailureBoxes::CLinkFailureBoxes() : m_bLossTold(FALSE)
{
}

void CLinkFailureBoxes::ShowPortError(DWORD dwError)
{
    // The port text told counts until it is answered, also while it waits behind a question:
    // another port error meanwhile is the same failure.
    if (m_bLossTold || (!m_strPortText.IsEmpty() && AfxIsNoticeOpen(m_strPortText)))
        return;
    m_strPortText = GetCommPortErrorText(dwError);
    AfxShowNotice(m_strPortText);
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
}
