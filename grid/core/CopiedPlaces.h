// Where the cells of a block on the clipboard were copied from: for each row of the block the
// grid row it came from, for each column the grid column.
#pragma once
#include "grid/core/GridTypes.h"
#include <vector>

struct CGXCopiedPlaces
{
    std::vector<ROWCOL> rows, cols;
    // The values cells computing formulas showed, by their place in the block (row, then column,
    // in order): a target without formulas takes them instead of the formulas' texts.
    struct Shown
    {
        ROWCOL nRow, nCol; // in the block, from 0
        UINT nValueType;
        CString strValue;
    };
    std::vector<Shown> shown;
    // Copied from the very grid the block is pasted into, in this process.
    bool bThisGrid = false;
    // The clipboard format that carries them, and the largest row or column they may name: the
    // distance a paste moves a cell is then a long either way.
    static constexpr const char* formatName = "GX_COPIEDPLACES";
    enum : ROWCOL
    {
        maxPlace = 0x7FFFFFFF
    };
};
