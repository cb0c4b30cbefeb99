// What refused the writes of one action the user asked for, told once when it ends.
#include "grid/core/RefusedWriteNotice.h"
#include "grid/core/GridCore.h"
#include <exception>

CGXRefusedWriteNotice* CGXRefusedWriteNotice::s_pOpen = NULL;

CGXRefusedWriteNotice::CGXRefusedWriteNotice(CGXGridCore* pGrid)
    : m_pGrid(pGrid), m_bOutermost(s_pOpen == NULL), m_nExceptions(std::uncaught_exceptions())
{
    if (m_bOutermost)
        s_pOpen = this;
}

CGXRefusedWriteNotice::~CGXRefusedWriteNotice()
{
    if (!m_bOutermost)
        return;
    s_pOpen = NULL;
    if (std::uncaught_exceptions() > m_nExceptions)
        return;
    try
    {
        Tell();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
}

BOOL CGXRefusedWriteNotice::Writes(CGXGridCore* pGrid) const
{
    // Views of one table share its parameter object: a write into any of them is the action's.
    CGXGridParam* pParam = pGrid != NULL ? pGrid->GetParam() : NULL;
    return pParam != NULL && (pParam == m_pGrid->GetParam() || pParam == m_pAlsoParam);
}

void CGXRefusedWriteNotice::Note(CGXGridCore* pGrid, UINT nIDReason)
{
    Note(pGrid, nIDReason, CString());
}

void CGXRefusedWriteNotice::Note(CGXGridCore* pGrid, UINT nIDReason, const CString& strDetail)
{
    if (s_pOpen != NULL && s_pOpen->m_nIDReason == 0 && s_pOpen->Writes(pGrid))
    {
        s_pOpen->m_nIDReason = nIDReason;
        s_pOpen->m_strDetail = strDetail;
    }
}

void CGXRefusedWriteNotice::AlsoWrites(CGXGridCore* pGrid)
{
    if (s_pOpen != NULL && pGrid != NULL)
        s_pOpen->m_pAlsoParam = pGrid->GetParam();
}

void CGXRefusedWriteNotice::Tell()
{
    if (!m_bOutermost || m_nIDReason == 0)
        return;
    UINT nIDReason = m_nIDReason;
    CString strText;
    if (!m_strDetail.IsEmpty())
    {
        strText.LoadString(nIDReason);
        strText += "\n\n";
        strText += m_strDetail;
    }
    Forget();
    // Told in a box of its own: a warning text the grid holds for its current cell stays its.
    Suspended loop;
    if (strText.IsEmpty())
        AfxMessageBox(nIDReason, MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION, nIDReason);
}

void CGXRefusedWriteNotice::Forget()
{
    m_nIDReason = 0;
    m_strDetail.Empty();
}

CGXRefusedWriteNotice::Suspended::Suspended() : m_pOpen(s_pOpen)
{
    s_pOpen = NULL;
}

CGXRefusedWriteNotice::Suspended::~Suspended()
{
    s_pOpen = m_pOpen;
}
