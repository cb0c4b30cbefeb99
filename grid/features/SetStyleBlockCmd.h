// Puts back the cells a block store changed: the block of their old styles, which names only the
// cells the store touched.
#pragma once
#include "grid/features/Command.h"
#include "grid/core/StyleBlock.h"
#include <memory>

class CGXSetStyleBlockCmd : public CGXCommand
{
    DECLARE_DYNAMIC(CGXSetStyleBlockCmd)

  public:
    // Construction (the block becomes the command's)
    CGXSetStyleBlockCmd(ROWCOL nTop, ROWCOL nLeft, int nType, CGXStyleBlock* pBlock);

    // Overridables
    BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
    LPCTSTR GetName() override;

    // Implementation
    ROWCOL m_nTop;
    ROWCOL m_nLeft;
    int m_nType; // the style type the block was stored with
    std::unique_ptr<CGXStyleBlock> m_pBlock;
};
