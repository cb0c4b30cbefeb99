// CLinkFailureBoxes: a failed link's boxes in the order the operator reads them.
#include "station/link/LinkFailureBoxes.h"
#include "station/link/CommThreads.h"

CLinkFailureBoxes::CLinkFailureBoxes()
    : m_bLossTold(FALSE), m_bPortBoxOpen(FALSE), m_nPendingPrompt(0), m_nPendingType(0)
{
}

void CLinkFailureBoxes::ShowPortError(DWORD dwError)
{
    if (m_bLossTold || m_bPortBoxOpen)
        return;
    m_bPortBoxOpen = TRUE;
    AfxMessageBox(GetCommPortErrorText(dwError));
    m_bPortBoxOpen = FALSE;
    // The loss came while the box was open: told now, after the port's text.
    const UINT nPrompt = m_nPendingPrompt;
    m_nPendingPrompt = 0;
    if (nPrompt != 0)
        AfxMessageBox(nPrompt, m_nPendingType);
}

void CLinkFailureBoxes::ShowLinkLost(UINT nIDPrompt, UINT nType)
{
    m_bLossTold = TRUE;
    if (m_bPortBoxOpen)
    {
        m_nPendingPrompt = nIDPrompt;
        m_nPendingType = nType;
        return;
    }
    AfxMessageBox(nIDPrompt, nType);
}

void CLinkFailureBoxes::LinkBack()
{
    m_bLossTold = FALSE;
}
