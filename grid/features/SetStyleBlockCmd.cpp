// Puts the old styles of the cells a block store changed back.
#include "grid/features/SetStyleBlockCmd.h"
#include "grid/core/GridCore.h"
#include "GridIds.h"

IMPLEMENT_DYNAMIC(CGXSetStyleBlockCmd, CGXCommand)

CGXSetStyleBlockCmd::CGXSetStyleBlockCmd(ROWCOL nTop, ROWCOL nLeft, int nType, CGXStyleBlock* pBlock)
    : m_nTop(nTop), m_nLeft(nLeft), m_nType(nType), m_pBlock(pBlock)
{
}

BOOL CGXSetStyleBlockCmd::Execute(CGXGridCore* pGrid, int ctCmd)
{
    return pGrid->SetStyleBlock(m_nTop, m_nLeft, *m_pBlock, m_nType, GX_UPDATENOW, ctCmd);
}

LPCTSTR CGXSetStyleBlockCmd::GetName()
{
    static CString s_strName;
    return LoadName(s_strName, GX_IDS_CMD_STYLERANGE);
}
