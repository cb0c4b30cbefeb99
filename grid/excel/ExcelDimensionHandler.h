// CGXExcelDimensionHandler: DIMENSIONS records (type 0x200), the used range of a sheet; reading
// sizes the grid a little beyond it, and never below the rows and columns that the sheet's other
// records shape (ROW, COLINFO, MERGEDCELLS), which reach past the cells' range.
#pragma once
#include "ExcelHandler.h"
#include "grid/core/CellRange.h"

const WORD GX_EXCEL_DIMENSIONS = 0x200;

class CGXExcelDimensionHandler : public CGXExcelHandler
{
    DECLARE_DYNCREATE(CGXExcelDimensionHandler)

  public:
    // Construction
    CGXExcelDimensionHandler() = default;

    // Overridables
    BOOL ReadRecord(IStream* pStream, gxexpointer target, DWORD nLength) override;
    BOOL WriteRecord(IStream* pStream, gxexpointer target, DWORD* pTotal, DWORD nSheet) override;
    // Keeps the fields while a clipboard copy or paste runs: the clipboard reads them.
    void ResetRecord() override;
    BOOL ApplyToGrid(CGXGridCore* pGrid, DWORD nExtra) override;

    // Operations
    // The used range of the grid's rows and columns (from 1), as far as a workbook's sheet goes.
    void SetUsedRange(const CGXCellRange& range);
    // A new sheet: none of its rows and columns shaped yet, none of its cells announced.
    void StartSheet();
    // A new read or paste: no used range announced, whatever a save or read before left.
    void StartRead();
    // Grows the grid to show grid row nRow and column nCol (0 for none), as far as a workbook's
    // grid goes; the used range, read before or after, keeps them.
    void Reach(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol);
    // Whether Reach can grow a grid as far as grid row nRow and column nCol.
    static BOOL CanReach(ROWCOL nRow, ROWCOL nCol);
    // Gives the grid's formula sheet, if it has one, room for the cells the sheet's used range
    // announced, as many as the bytes of the read left for them can hold.
    void ReserveFormulaCells(CGXGridCore* pGrid) const;

    // Implementation: the record last read
    DWORD m_nFirstRow = 0;
    DWORD m_nRowEnd = 0; // last row + 1
    WORD m_nFirstCol = 0;
    WORD m_nColEnd = 0; // last column + 1
    WORD m_nReserved = 0;
    // Whether the stream read so far announced a used range.
    BOOL m_bAnnounced = FALSE;
    // The last row and column that the sheet's records shaped before its used range came.
    ROWCOL m_nReachRow = 0;
    ROWCOL m_nReachCol = 0;
    // The cells the last used range announced, at most as many as the bytes after it can hold.
    DWORD m_nCellsAnnounced = 0;
    // The cells the read's bytes can still hold beyond those its used ranges announced;
    // unmeasured until the read's first used range.
    static const ULONGLONG kCellsUnmeasured = ~0ull;
    ULONGLONG m_nCellsLeft = kCellsUnmeasured;
};

// The handler map's DIMENSIONS handler, or NULL.
CGXExcelDimensionHandler* GXExGetDimensionHandler();
// Its Reach; nothing without one.
void GXExReachRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol);
