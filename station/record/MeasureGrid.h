// CMeasureGrid: the grid window of the measured-value table, its cells kept compact. The frame's
// keys reach the main frame from inside the grid; a right click beside
// the cells does nothing. Owned by its CMeasureValueDlg.
#pragma once
#include "grid/excel/ExcelReadWnd.h"

class CMeasureGrid : public CGXExcelReadWnd
{
    DECLARE_DYNAMIC(CMeasureGrid)

  public:
    // Construction
    CMeasureGrid();
    ~CMeasureGrid() override;

    // Overrides
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
