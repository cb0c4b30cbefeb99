// Long operations forward to the application-wide component, when one is installed.
#include <algorithm>
#include "grid/core/LongOperation.h"
#include "grid/core/RefusedWriteNotice.h"

// Hands the steps of a long operation to the component in the application data; without one, the
// constructor and destructor only keep the nesting level. All operations share the single settings
// object returned here, which holds the level, the wait times and the percentage.
CGXLongOperationSettings* AFXAPI GXGetLongOperationSettings()
{
    static CGXLongOperationSettings s_settings;
    return &s_settings;
}

static CGXAbstractLongOperationImp* Imp()
{
    return GXGetAppData()->m_pLongOperationImp;
}

CGXLongOperation::CGXLongOperation() : m_dwStartTicks(::GetTickCount()), m_dwLastUpdateTicks(m_dwStartTicks)
{
    if (Imp() != NULL)
        Imp()->Start(this);
    else
        GXGetLongOperationSettings()->m_nOperationLevel++;
}

CGXLongOperation::~CGXLongOperation()
{
    // Asks for the component anew, so the one present at construction must still be there for
    // Start and Stop, or the level, to balance.
    if (Imp() != NULL)
        Imp()->Stop(this);
    else
        GXGetLongOperationSettings()->m_nOperationLevel--;
}

void CGXLongOperation::FreeStatusText()
{
    if (Imp() != NULL)
        Imp()->FreeStatusText(this);
}

void CGXLongOperation::SetStatusText(LPCTSTR pszText, BOOL bCopy)
{
    if (Imp() != NULL)
        Imp()->SetStatusText(this, pszText, bCopy);
}

BOOL CGXLongOperation::DoMessages(BOOL& bAbort)
{
    // Set first, so the caller reads a definite answer also when no component is installed.
    bAbort = FALSE;
    // The messages dispatched and the question whether to abort are no part of the action.
    CGXRefusedWriteNotice::Suspended loop;
    return Imp() != NULL ? Imp()->DoMessages(this, bAbort) : FALSE;
}

BOOL CGXLongOperation::NeedMessages()
{
    CGXRefusedWriteNotice::Suspended loop;
    return Imp() != NULL ? Imp()->NeedMessages(this) : FALSE;
}

void CGXLongOperation::ProcessMessages()
{
    CGXRefusedWriteNotice::Suspended loop;
    if (Imp() != NULL)
        Imp()->ProcessMessages(this);
}

void CGXLongOperation::SetCanAbort(BOOL b)
{
    m_bCanAbort = b;
    // Shared by nested operations: the latest call decides for all.
    GXGetLongOperationSettings()->m_bCanAbort = b;
}

BOOL CGXLongOperation::IsWaitTimeOver() const
{
    CGXLongOperationSettings* p = GXGetLongOperationSettings();
    // Before the wait cursor shows, counted from the start; afterwards from the last update.
    if (!p->m_bDisplayStarted)
        return ::GetTickCount() - m_dwStartTicks >= p->m_dwTicksFirstTime;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // milliseconds.
    return ::GetTickCount() - m_dwLastUpdateTicks >= p->m_dwTicksContinued;
}

void CGXLongOperation::SetPercentDone(int nPercent)
{
    CGXLongOperationSettings* p = GXGetLongOperationSettings();
    // -1 lets any level through. Otherwise deeper operations are ignored: with 0 shown, level 1
    // passes (0 <= 0) and level 2 does not.
    if (p->m_nLevelShown == -1 || p->m_nOperationLevel - 1 <= p->m_nLevelShown)
        p->m_nPercentDone = std::min(nPercent, 100);
}
