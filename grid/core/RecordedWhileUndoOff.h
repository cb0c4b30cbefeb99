// CGXRecordedWhileUndoOff: with undo switched off, a paste records its way back all the same, so
// that a failure can give back what it stored. The user's undo and redo lists and limit stay out
// of it: the record goes to lists of its own and is dropped when the paste ends, undo off again,
// before anything is said. Inside a paste already recorded so, it does nothing.
#pragma once
#include "grid/core/GridParam.h"
#include <climits>

class CGXRecordedWhileUndoOff
{
  public:
    explicit CGXRecordedWhileUndoOff(CGXGridParam* pParam)
        : m_pParam(pParam), m_bOff(!pParam->IsUndoEnabled())
    {
        if (!m_bOff)
            return;
        // The lists are moved aside, not copied: nothing here or in End asks memory, so the user's
        // history is neither lost here nor left behind while a failed paste unwinds.
        m_undo.Swap(m_pParam->GetUndoList());
        m_redo.Swap(m_pParam->GetRedoList());
        m_nLimit = m_pParam->m_nUndoLimit;
        m_pParam->m_nUndoLimit = INT_MAX;
        m_pParam->m_bUndoForFailureOnly = TRUE;
        m_pParam->SetUndoEnabled(TRUE);
    }
    ~CGXRecordedWhileUndoOff()
    {
        End();
    }
    void End()
    {
        if (!m_bOff)
            return;
        m_bOff = FALSE;
        m_pParam->SetUndoEnabled(FALSE);
        m_pParam->m_bUndoForFailureOnly = FALSE;
        m_pParam->m_nUndoLimit = m_nLimit;
        for (CObList* pList : {&m_pParam->GetUndoList(), &m_pParam->GetRedoList()})
            while (!pList->IsEmpty())
                delete pList->RemoveHead();
        m_pParam->GetUndoList().Swap(m_undo);
        m_pParam->GetRedoList().Swap(m_redo);
    }
    CGXRecordedWhileUndoOff(const CGXRecordedWhileUndoOff&) = delete;
    CGXRecordedWhileUndoOff& operator=(const CGXRecordedWhileUndoOff&) = delete;

  private:
    CGXGridParam* m_pParam;
    BOOL m_bOff;
    CObList m_undo, m_redo;
    int m_nLimit = 0;
};
