// Where the cells of a block on the clipboard were copied from: for each row of the block the
// grid row it came from, for each column the grid column.
#pragma once
#include "grid/core/GridTypes.h"
#include <vector>

struct CGXCopiedPlaces
{
    std::vector<ROWCOL> rows, cols;
    // The clipboard format that carries them, and the largest row or column they may name: the
    // distance a paste moves a cell is then a long either way.
    static constexpr const char* formatName = "GX_COPIEDPLACES";
    enum : ROWCOL
    {
        maxPlace = 0x7FFFFFFF
    };
};
