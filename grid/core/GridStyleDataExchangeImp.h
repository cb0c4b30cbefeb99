// Cells as an archive of their styles (the grid's own clipboard format) and such an archive
// pasted back. One per grid, owned by the grid's list of components.
#pragma once
#include "grid/core/GridComponents.h"
#include <memory>

class CGXStyleBlock;

class CGXGridStyleDataExchangeImp : public CGXAbstractGridStyleDataExchangeImp
{
  public:
    BOOL CopyCellsToArchive(CGXGridCore* pGrid, CArchive& ar, const CGXRangeList& ranges,
                            BOOL bComposed) override;
    BOOL GetCopyStyleRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CGXStyle& style,
                            BOOL bComposed) override;
    BOOL PasteCellsFromArchive(CGXGridCore* pGrid, CArchive& ar, const CGXCellRange& range, BOOL bNoSizeCheck,
                               const CGXCopiedPlaces* pPlaces) override;
    BOOL PasteCellsFromBlock(CGXGridCore* pGrid, CGXStyleBlock& block, const CGXCellRange& range,
                             BOOL bNoSizeCheck, const CGXCopiedPlaces* pPlaces) override;

    // The whole block the archive holds, read and checked with the grid's base styles; NULL
    // when it is no such block. No cell changes.
    static std::unique_ptr<CGXStyleBlock> ReadBlock(CGXGridCore* pGrid, CArchive& ar);

    // Largest block in either direction, and the bound on its cell count.
    enum : DWORD
    {
        maxBlockSide = 0x7FFF,
        maxBlockCells = 0x3FFFFFFF
    };
};
