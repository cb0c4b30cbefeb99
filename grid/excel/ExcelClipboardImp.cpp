#include "ExcelClipboardImp.h"
#include "DataObjectImpl.h"
#include "ExMapHolder.h"
#include "ExcelDimensionHandler.h"
#include "ExcelFieldList.h"
#include "ExcelFormulaHandler.h"
#include "ExcelHandlerSupport.h"
#include "ExcelReaderImpl.h"
#include "ExcelReportError.h"
#include "grid/core/AppData.h"
#include "grid/core/ClosedClipboardScope.h"
#include "grid/excel/ExcelClipHandler.h"
#include "grid/excel/ExcelWndDocAdapter.h"
#include "grid/core/GridParam.h"
#include "grid/core/Data.h"
#include "grid/core/CopiedPlaces.h"
#include "grid/core/StyleBlock.h"
#include "grid/core/StylesMap.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/WorksheetFunctions.h"
#include "ExcelCellWriter.h"
#include "SharedFile.h"
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Holds one COM reference until the end of its scope.
template <class T> struct Held
{
    T* p = NULL;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (p != NULL)
            p->Release();
    }
};

// The clipboard-mode flag is set while the exchange works; on every way out it is 0 again and
// the used range that the DIMENSIONS handler kept meanwhile is forgotten.
struct ClipboardMode
{
    ClipboardMode()
    {
        GXExSetClipboardMode(1);
        CGXExcelFormulaHandler::ForgetSavedErrors();
    }
    ~ClipboardMode()
    {
        GXExSetClipboardMode(0);
        if (CGXExcelDimensionHandler* pDimensions = GXExGetDimensionHandler())
            pDimensions->ResetRecord();
    }
    ClipboardMode(const ClipboardMode&) = delete;
    ClipboardMode& operator=(const ClipboardMode&) = delete;
};

// Undo recording of the scratch grid is off while a workbook is read into it, and afterwards as
// it was before.
struct UndoOff
{
    CGXGridParam* pParam;
    BOOL bWas;
    explicit UndoOff(CGXGridParam* p) : pParam(p), bWas(p->IsUndoEnabled())
    {
        pParam->SetUndoEnabled(FALSE);
    }
    ~UndoOff()
    {
        pParam->SetUndoEnabled(bWas);
    }
    UndoOff(const UndoOff&) = delete;
    UndoOff& operator=(const UndoOff&) = delete;
};

// A medium received, released at the end of its scope.
struct Medium
{
    STGMEDIUM m = {};
    Medium() = default;
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    ~Medium()
    {
        if (m.tymed != TYMED_NULL)
            ::ReleaseStgMedium(&m);
    }
};

CGXExcelReaderImpl* ReaderOf(CGXExcelWndDocAdapter& adapter)
{
    CGXExcelReaderImpl* pReader = dynamic_cast<CGXExcelReaderImpl*>(adapter.GetReader());
    if (pReader == NULL)
        throw gxExcelErrFatal;
    pReader->SetSheetCount(1);
    adapter.UpdateSheetCount();
    return pReader;
}

// Where a copied block stands in the workbook: at its own place when it fits the sheet, else as
// near to it as it fits. Its formulas are moved there by the grid's own copy rule, so a
// reference that cannot follow becomes an error and none wraps round to another cell.
CGXCellRange PlaceInWorkbook(const CGXCellRange& range)
{
    ROWCOL nRows = range.bottom - range.top + 1, nCols = range.right - range.left + 1;
    ROWCOL nTop = nRows < GX_EXCEL_MAX_ROWS ? std::min(range.top, GX_EXCEL_MAX_ROWS - nRows + 1) : 1;
    ROWCOL nLeft = nCols < GX_EXCEL_MAX_COLS ? std::min(range.left, GX_EXCEL_MAX_COLS - nCols + 1) : 1;
    // A block from the headers on starts at the sheet's first cell.
    nTop = std::max<ROWCOL>(nTop, 1);
    nLeft = std::max<ROWCOL>(nLeft, 1);
    return CGXCellRange(nTop, nLeft, nTop + nRows - 1, nLeft + nCols - 1);
}

// A copied cell's result in the scratch grid's cell: the value the cell shows in its grid.
void TakeResult(GX_CELL* pTo, const GX_CELL* pFrom)
{
    GX_VALUE v = {};
    CString strText;
    switch (pFrom->ValueKind())
    {
    case GX_CELLVALUE_NUMBER:
        v.nKind = GX_VALUE_NUMBER;
        v.dValue = pFrom->dValue;
        break;
    case GX_CELLVALUE_HEAPSTR:
    case GX_CELLVALUE_INLINESTR:
        strText = GXCellText(pFrom);
        v.nKind = GX_VALUE_STRING;
        v.pszValue = (char*)(LPCTSTR)strText;
        break;
    case GX_CELLVALUE_ERROR:
        v.nKind = GX_VALUE_ERROR;
        v.error.nCode = pFrom->error.nCode;
        v.error.pszDetail = GXFunctionNameOfNumber(pFrom->error.nDetail);
        break;
    default: // nothing, or the engine's #N/A
        v.nKind = GX_VALUE_NUMBER;
        GXSetCellValue(pTo, v);
        pTo->SetValueKind(pFrom->ValueKind());
        return;
    }
    GXSetCellValue(pTo, v);
}

// The scratch grid holds the block alone, so that a formula naming cells outside it computes
// there without them: the workbook keeps with each formula the value its cell shows in the grid
// it was copied from.
void TakeShownResults(CGXGridCore* pGrid, const CGXCellRange& range, CGXGridCore* pScratch,
                      const CGXCellRange& place)
{
    CGXFormulaSheet* pFrom = pGrid->GetFormulaSheet();
    CGXFormulaSheet* pTo = pScratch->GetFormulaSheet();
    if (pFrom == NULL || pTo == NULL)
        return;
    const int nFrom = pFrom->GetEngineSheet(), nTo = pTo->GetEngineSheet();
    const GX_RANGE from = pFrom->EngineRange(range), to = pTo->EngineRange(place);
    GX_RANGE_ITER it;
    GXRangeIterInit(&it, nTo, to, GX_POOL_FORMULA);
    while (GX_CELL* pCell = GXRangeIterNext(&it))
    {
        if (pCell->pFormula == NULL)
            continue;
        GX_CELL* pShown = GXFindCellRecord(nFrom, from.Row1() + (pCell->nRow - to.Row1()),
                                           from.Col1() + (pCell->nCol - to.Col1()));
        if (pShown == NULL || pShown->pFormula == NULL)
            continue;
        GXBringCellUpToDate(nFrom, pShown);
        TakeResult(pCell, pShown);
        pCell->dwFlags |= GX_CF_CURRENT;
    }
}

// The range as tab-separated text in a block of its own (null when the grid cannot give it).
HGLOBAL TextOf(CGXGridCore* pGrid, const CGXCellRange& range)
{
    CGXRangeList ranges;
    ranges.AddTail(new CGXCellRange(range));
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    if (!pGrid->CGXGridCore::CopyTextToFile(file, ranges))
        return NULL;
    file.Write("", 1); // text on the clipboard ends with a NUL
    return file.Detach();
}
} // namespace

BOOL CGXExcelClipboardImp::CopyToClipboard(CGXExcelClipHandler* pHandler, CGXGridCore* pGrid,
                                           const CGXCellRange& range)
{
    pHandler->ResetScratchGrid();
    CGXGridWnd* pScratch = pHandler->GetScratchGrid();
    if (pScratch == NULL)
        return FALSE;

    // Exactly the range travels: the scratch grid ends where the block does.
    CGXRangeList ranges;
    ranges.AddTail(new CGXCellRange(range));
    if (!pGrid->CGXGridCore::CopyRangesToClipboard(ranges))
        return FALSE;
    const CGXCellRange place = PlaceInWorkbook(range);
    // The scratch grid takes the rows and columns the block needs.
    pScratch->m_nClipboardFlags &= ~(DWORD)(CGXGridCore::clipNoNewRows | CGXGridCore::clipNoNewCols);
    pScratch->SetRowCount(place.bottom, GX_UPDATENOW);
    pScratch->SetColCount(place.right, GX_UPDATENOW);
    pScratch->SetCurrentCell(place.top, place.left, 0x0A);
    // A block that did not reach the scratch grid makes no workbook; the grid's own formats stay.
    if (!pScratch->CGXGridCore::Paste())
        return FALSE;
    TakeShownResults(pGrid, range, pScratch, place);

    if (::OpenClipboard(pGrid->GridHwnd()))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }

    Held<IStorage> storage;
    if (FAILED(::StgCreateDocfile(NULL, STGM_DELETEONRELEASE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                  &storage.p)))
        throw gxExcelErrCreateFile;
    {
        Held<IStream> stream;
        if (FAILED(
                storage.p->CreateStream(L"Workbook", STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream.p)))
            throw gxExcelErrCreateStream;
        CGXExcelWndDocAdapter adapter;
        adapter.m_pGrid = pScratch;
        CGXExcelReaderImpl* pReader = ReaderOf(adapter);
        ClipboardMode mode;
        // The sheet's used range is the block, empty rows and columns at its edges included.
        if (CGXExcelDimensionHandler* pDimensions = GXExGetDimensionHandler())
            pDimensions->SetUsedRange(place);
        pReader->WriteWorkbook(stream.p, &adapter, (DWORD)-1);
    }
    if (FAILED(storage.p->Commit(STGC_DEFAULT)))
        return FALSE;

    // The data object takes over the storage reference and the text block.
    CGXDataObjectImpl* pObject = new CGXDataObjectImpl(storage.p, TextOf(pGrid, range));
    storage.p = NULL;
    pObject->AddRef();
    ::OleSetClipboard(pObject);
    pObject->Release();
    ::OleFlushClipboard(); // the clipboard keeps its own copy once the scratch grid is gone
    return TRUE;
}

namespace
{
// A base style of the scratch grid's, as the style of the same name in the target's styles map;
// a style the target does not have is left out, as the grid's own format leaves it out.
void TakeBaseStyleByName(CGXStyle& style, const CGXStylesMap* pFrom, const CGXStylesMap* pTo)
{
    if (!style.GetInclude(CGXStyle::ibBaseStyle))
        return;
    CString strName;
    UINT nResourceID = 0;
    if (pFrom != NULL)
        pFrom->GetStyleName(style.GetBaseStyle(), strName, nResourceID);
    WORD nID = 0;
    if (pTo != NULL && pTo->FindBaseStyle(nResourceID, nResourceID == 0 ? (LPCTSTR)strName : "", nID))
        style.SetBaseStyle(nID);
    else
        style.SetInclude(CGXStyle::ibBaseStyle, FALSE);
}

// A target without formulas takes the value the scratch grid's cell shows instead of its typed
// text: the formula's result, and a text without the apostrophe that marks it as text. A number
// goes as the double the cell holds, as a workbook read gives it: the shown text has 14 digits.
void TakeShownValue(CGXGridCore* pScratch, ROWCOL nRow, ROWCOL nCol, CGXStyle& style)
{
    // A formula's value as every paste into a grid without formulas takes it; where the engine's
    // error is its own (an operand holding an error), the error the workbook saved with it.
    CString strValue;
    UINT nType = 0;
    if (pScratch->GetParam()->GetData()->GetShownValueRowCol(nRow, nCol, strValue, nType))
    {
        if (nType == GX_VT_ERROR)
            if (const char* pszSaved = CGXExcelFormulaHandler::SavedErrorText(nRow, nCol))
                strValue = pszSaved;
        style.SetValue(strValue);
        style.SetValueType(nType);
        return;
    }
    CGXStyle shown;
    if (!pScratch->GetStyleRowCol(nRow, nCol, shown, gxCopy, 0) || !shown.GetInclude(CGXStyle::ibValue))
        return;
    CGXFormulaSheet* pSheet = pScratch->GetFormulaSheet();
    if (shown.GetValueType() == GX_VT_NUMBER && pSheet != NULL)
    {
        GXExSetNumberValue(&style, pSheet->GetNumberRowCol(nRow, nCol));
        return;
    }
    style.SetValue(shown.GetValue());
    style.SetValueType(shown.GetValueType());
    // An error goes as the workbook's text of it (#DIV/0!), where it has one, not as "Error!".
    const GX_CELL* pCell = pSheet != NULL ? GXFindCellRecord(pSheet->GetEngineSheet(),
                                                             pSheet->EngineRow(nRow), pSheet->EngineCol(nCol))
                                          : NULL;
    if (pCell != NULL && pCell->ValueKind() == GX_CELLVALUE_ERROR)
        if (const char* pszText = GXErrorCodeLiteralText((int)pCell->error.nCode))
        {
            style.SetValue(pszText);
            style.SetValueType(GX_VT_ERROR);
        }
}

// The cells of the source range of the scratch grid as a block for the target, taken as the
// grid's own copy takes them: a block that names only the cells the scratch grid holds, so that
// two far cells cost two cells. Composed styles give every cell a style, so then every cell is
// named.
std::unique_ptr<CGXStyleBlock> BlockOf(CGXGridCore* pScratch, const CGXCellRange& source,
                                       CGXGridCore* pTarget)
{
    std::unique_ptr<CGXStyleBlock> pBlock(
        new CGXStyleBlock(source.bottom - source.top + 1, source.right - source.left + 1));
    const BOOL bComposed = (pScratch->m_nClipboardFlags & CGXGridCore::clipComposed) != 0;
    std::vector<std::pair<ROWCOL, ROWCOL>> cells;
    if (bComposed)
    {
        for (ROWCOL r = source.top; r <= source.bottom; r++)
            for (ROWCOL c = source.left; c <= source.right; c++)
                cells.emplace_back(r, c);
    }
    else
    {
        pScratch->GetParam()->GetData()->ForEachStoredCell(
            source, [&](ROWCOL nRow, ROWCOL nCol) { cells.emplace_back(nRow, nCol); });
        std::sort(cells.begin(), cells.end());
    }
    const CGXStylesMap* pFrom = pScratch->GetParam()->GetStylesMap();
    const CGXStylesMap* pTo = pTarget->GetParam()->GetStylesMap();
    const BOOL bShown = !bComposed && pScratch->EvaluatesFormulas() && !pTarget->EvaluatesFormulas();
    for (const auto& cell : cells)
    {
        std::unique_ptr<CGXStyle> pStyle(new CGXStyle);
        if (!pScratch->GetCopyStyleRowCol(cell.first, cell.second, *pStyle, bComposed))
            continue;
        if (bShown)
            TakeShownValue(pScratch, cell.first, cell.second, *pStyle);
        TakeBaseStyleByName(*pStyle, pFrom, pTo);
        pBlock->Add(cell.first - source.top, cell.second - source.left, pStyle.release());
    }
    return pBlock;
}

// Where the block's cells were in the workbook, so that its formulas move as far as the paste
// moves them; none for composed styles or a scratch grid without formulas, as the grid's own
// copy gives none.
std::unique_ptr<CGXCopiedPlaces> PlacesOf(CGXGridCore* pScratch, const CGXCellRange& source)
{
    if ((pScratch->m_nClipboardFlags & CGXGridCore::clipComposed) || !pScratch->EvaluatesFormulas())
        return NULL;
    std::unique_ptr<CGXCopiedPlaces> pPlaces(new CGXCopiedPlaces);
    for (ROWCOL r = source.top; r <= source.bottom; r++)
        pPlaces->rows.push_back(r);
    for (ROWCOL c = source.left; c <= source.right; c++)
        pPlaces->cols.push_back(c);
    return pPlaces;
}

// The block goes to the range as the grid's own paste of its format puts a block there, within
// the paste that asked for the workbook: what that paste answers is the answer, and what it
// throws goes to the grid's paste, which says why and gives back what was begun. Formulas are
// recalculated once, after the last cell.
BOOL PasteHeld(CGXGridCore* pGrid, CGXStyleBlock& block, const CGXCellRange& range,
               const CGXCopiedPlaces* pPlaces)
{
    const CGXCellRange target = pGrid->GetPasteTarget(range);
    const BOOL bNoSizeCheck = !(pGrid->m_nClipboardFlags & CGXGridCore::clipAskSize);
    CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
    if (pData == NULL)
        return pGrid->PasteCellsFromBlock(block, target, bNoSizeCheck, pPlaces);
    pData->HoldRecalc(TRUE);
    BOOL bOk = FALSE;
    try
    {
        bOk = pGrid->PasteCellsFromBlock(block, target, bNoSizeCheck, pPlaces);
    }
    catch (...)
    {
        pData->HoldRecalc(FALSE);
        throw;
    }
    pData->HoldRecalc(FALSE);
    pGrid->RedrawAll(GX_INVALIDATE, FALSE);
    return bOk;
}
} // namespace

// The grid's own paste puts the block at the range, as it pastes its own format there.
BOOL CGXExcelClipboardImp::PasteFromClipboard(CGXExcelClipHandler* pHandler, CGXGridCore* pGrid,
                                              const CGXCellRange& range)
{
    UINT nOwnFormat = GXGetAppData()->m_uiStylesClipboardFormat;
    if (!(pGrid->m_nClipboardFlags & CGXGridCore::clipStyles) ||
        (nOwnFormat != 0 && ::IsClipboardFormatAvailable(nOwnFormat)) || !pHandler->CanPaste())
        return FALSE;
    // Closed while the workbook is read, open again whatever the paste answers, so that the
    // grid's own paste still reads it.
    CGXClosedClipboardScope closed(pGrid->GridHwnd());
    if (!closed.IsClosed())
        return FALSE; // not called from within the grid's paste

    Held<IDataObject> data;
    if (FAILED(::OleGetClipboard(&data.p)))
        return FALSE;
    FORMATETC format = {(CLIPFORMAT)pHandler->GetFormat(), NULL, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
    Medium medium;
    if (FAILED(data.p->GetData(&format, &medium.m)) || medium.m.tymed != TYMED_ISTORAGE ||
        medium.m.pstg == NULL)
        return FALSE;
    Held<IStream> stream;
    if (FAILED(medium.m.pstg->OpenStream(L"Workbook", NULL, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream.p)))
        return FALSE;

    ClipboardMode mode;
    try
    {
        CGXGridWnd* pScratch = pHandler->GetScratchGrid();
        if (pScratch == NULL)
            return FALSE;
        pScratch->SetRowCount(65535, GX_UPDATENOW);
        pScratch->SetColCount(257, GX_UPDATENOW);
        CGXExcelWndDocAdapter adapter;
        adapter.m_pGrid = pScratch;
        CGXGridParam* pParam = pScratch->GetParam();
        if (pParam == NULL)
            return FALSE;
        {
            UndoOff undoOff(pParam);
            ReaderOf(adapter)->ReadStream(stream.p, &adapter);
        }

        // The used range that the workbook announces, in grid rows and columns, from its first
        // cell on but only as far as the cells read reach: an announcement does not make cells.
        // Without one, the cells read are the used range.
        CGXExcelDimensionHandler* pDimensions = GXExGetDimensionHandler();
        CGXCellRange read;
        if (pDimensions == NULL || !CGXExcelCellWriter::GetStoredRange(pScratch, read))
            return FALSE;
        const BOOL bAnnounced = pDimensions->m_bAnnounced;
        const ULONGLONG nTop = bAnnounced ? (ULONGLONG)pDimensions->m_nFirstRow + 1 : read.top,
                        nLeft = bAnnounced ? (ULONGLONG)pDimensions->m_nFirstCol + 1 : read.left;
        const ROWCOL nBottom =
            bAnnounced ? std::min<ROWCOL>(pDimensions->m_nRowEnd, read.bottom) : read.bottom;
        const ROWCOL nRight = bAnnounced ? std::min<ROWCOL>(pDimensions->m_nColEnd, read.right) : read.right;
        if (nTop > nBottom || nLeft > nRight)
            return FALSE;
        CGXCellRange source((ROWCOL)nTop, (ROWCOL)nLeft, nBottom, nRight);
        std::unique_ptr<CGXStyleBlock> pBlock = BlockOf(pScratch, source, pGrid);
        std::unique_ptr<CGXCopiedPlaces> pPlaces = PlacesOf(pScratch, source);
        // The workbook was this paste's to give: one the grid's paste refused or the user
        // cancelled is not pasted again from what the clipboard holds.
        if (!PasteHeld(pGrid, *pBlock, range, pPlaces.get()))
            AfxThrowUserException();
    }
    catch (egxExcelRWFlags nCode)
    {
        GXExcelReportError(nCode);
        return FALSE;
    }
    catch (READSEEKEXCEP* pEx)
    {
        // A record that could not be read whole.
        GXExCatchReadSeek(pEx);
        GXExcelReportError(gxExcelErrRead);
        return FALSE;
    }
    pHandler->ResetScratchGrid();
    return TRUE;
}

void CGXExcelClipboardImp::EnableFormulas(CGXGridCore* pGrid)
{
    pGrid->EnableFormulaEngine();
}

void AFXAPI GXInstallExcelClipboardImp()
{
    CGXAppData* pAppData = GXGetAppData();
    if (pAppData->m_pExcelClipboardImp != NULL)
        return;
    pAppData->m_pExcelClipboardImp = new CGXExcelClipboardImp;
    pAppData->AddComponent(pAppData->m_pExcelClipboardImp);
}
