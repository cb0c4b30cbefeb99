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

void CGXRefusedWriteNotice::Note(UINT nIDReason)
{
    if (s_pOpen != NULL && s_pOpen->m_nIDReason == 0)
        s_pOpen->m_nIDReason = nIDReason;
}

void CGXRefusedWriteNotice::Tell()
{
    if (m_nIDReason == 0)
        return;
    CString strReason;
    strReason.LoadString(m_nIDReason);
    m_nIDReason = 0;
    m_pGrid->SetWarningText(strReason);
    m_pGrid->ShowWarningText();
}
