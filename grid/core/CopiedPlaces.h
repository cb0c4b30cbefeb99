// Where the cells of a block on the clipboard were copied from: for each row of the block the
// grid row it came from, for each column the grid column.
#pragma once
#include "grid/core/GridTypes.h"
#include <vector>

struct CGXCopiedPlaces
{
    std::vector<ROWCOL> rows, cols;
};
