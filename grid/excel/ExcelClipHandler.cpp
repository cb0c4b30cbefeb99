// The "BIFF8" clipboard handler: the scratch grid here, the workbook side in the component.
#include "grid/excel/ExcelClipHandler.h"
#include "grid/core/AppData.h"
#include "grid/core/GridParam.h"
#include "grid/core/RangeList.h"

namespace
{
// Null until GXInstallExcelClipboardImp has run; looked up on each call, so a component installed
// later is still found.
CGXAbstractExcelClipboardImp* ClipboardImp()
{
    return GXGetAppData()->m_pExcelClipboardImp;
}
} // namespace

// Windows gives the same number for the same format name in every process, and 0 on failure, which
// HasFormat tests. The scratch window is not made yet.
CGXExcelClipHandler::CGXExcelClipHandler(BOOL bFormulaSheet)
    : m_nFormat(::RegisterClipboardFormatA(GX_EXCEL_CLIPFORMAT)), m_bFormulaSheet(bFormulaSheet)
{
}

CGXExcelClipHandler::~CGXExcelClipHandler()
{
    if (m_wndScratch.GetSafeHwnd() != NULL)
        m_wndScratch.DestroyWindow();
}

BOOL CGXExcelClipHandler::CopyToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    CGXAbstractExcelClipboardImp* pImp = ClipboardImp();
    // The count test also keeps GetHead below from being asked of an empty list.
    if (pImp == NULL || pGrid == NULL || ranges.GetCount() != 1)
        return FALSE;
    // The component calls back through this handler for the scratch grid; its gxExcelErr codes
    // pass through to the caller.
    return pImp->CopyToClipboard(this, pGrid, *ranges.GetHead());
}

BOOL CGXExcelClipHandler::PasteFromClipboard(CGXGridCore* pGrid, const CGXCellRange& range)
{
    CGXAbstractExcelClipboardImp* pImp = ClipboardImp();
    if (pImp == NULL || pGrid == NULL)
        return FALSE;
    return pImp->PasteFromClipboard(this, pGrid, range);
}

BOOL CGXExcelClipHandler::HasFormat()
{
    return m_nFormat != 0;
}

BOOL CGXExcelClipHandler::CanPaste()
{
    return HasFormat() && ::IsClipboardFormatAvailable(m_nFormat);
}

CGXGridWnd* CGXExcelClipHandler::GetScratchGrid()
{
    // A second call returns the same window with whatever cells it still holds, so the component's
    // copy calls ResetScratchGrid first.
    if (m_wndScratch.GetSafeHwnd() != NULL)
        return &m_wndScratch;
    // Formulas need the formula library, which the component brings.
    CGXAbstractExcelClipboardImp* pImp = ClipboardImp();
    if (pImp == NULL ||
        !m_wndScratch.Create(WS_CHILD, CRect(0, 0, 0, 0), CWnd::FromHandle(::GetDesktopWindow()), 1000))
        return NULL;
    if (m_bFormulaSheet)
        pImp->EnableFormulas(&m_wndScratch);
    m_wndScratch.OnGridInitialUpdate();
    NoUndo();
    m_wndScratch.ShowWindow(SW_SHOW);
    if (m_bFormulaSheet)
        m_wndScratch.m_nClipboardFlags |= CGXGridCore::clipStyleType; // formulas travel as formulas
    return &m_wndScratch;
}

void CGXExcelClipHandler::NoUndo()
{
    // Without a parameter object nothing happens.
    if (CGXGridParam* pParam = m_wndScratch.GetParam())
        pParam->SetUndoEnabled(FALSE);
}

void CGXExcelClipHandler::ResetScratchGrid()
{
    if (m_wndScratch.GetSafeHwnd() == NULL)
        return;
    // Switched off again before the counts shrink, whatever the setting has become since the
    // window was made.
    NoUndo();
    // Only rows and columns go; the window and its clipboard flags stay for the next use.
    m_wndScratch.SetRowCount(0, GX_UPDATENOW);
    m_wndScratch.SetColCount(0, GX_UPDATENOW);
}
