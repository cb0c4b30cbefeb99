// CMeasureGrid: the measured-value grid's keys, right clicks and compact cells.
#include "station/record/MeasureGrid.h"
#include "grid/core/CompactData.h"
#include "station/record/MyDialog.h"

IMPLEMENT_DYNAMIC(CMeasureGrid, CGXExcelReadWnd)

CMeasureGrid::CMeasureGrid()
{
    // A row a sample: a day's recording is 86,400 rows of alike cells, which a style each would
    // take some 2 kB a row to hold.
    m_pDataClass = RUNTIME_CLASS(CGXCompactData);
}

CMeasureGrid::~CMeasureGrid()
{
}

BOOL CMeasureGrid::PreTranslateMessage(MSG* pMsg)
{
    return CMyDialog::OfferFrameKey(this, pMsg) || CGXExcelReadWnd::PreTranslateMessage(pMsg);
}

LRESULT CMeasureGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RBUTTONUP && HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))) == GX_NOHIT)
        return 0;
    return CGXExcelReadWnd::WindowProc(message, wParam, lParam);
}
