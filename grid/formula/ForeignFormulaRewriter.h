// How the bytes of a formula another program saved follow the formula sheet's changes: the sheet
// keeps such bytes, the code that knows their form rewrites them.
#pragma once
#include "mfc/AfxCore.h"
#include <vector>

class CGXForeignFormulaRewriter
{
  public:
    virtual ~CGXForeignFormulaRewriter() = default;
    // Moves the references inside kept bytes as the file's rows (columns) from nFirst on
    // (0-based) move by nDelta, removed when negative; FALSE when the bytes cannot say where
    // they point now. bLastStays: an area's corner on the file's last line stays on it, as the
    // engine's does in a sheet read from that file.
    virtual BOOL Shift(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst, long nDelta,
                       BOOL bLastStays) const = 0;
    // Moves the references inside kept bytes that name cells of the block from (nTop, nLeft) to
    // (nBottom, nRight) (the file's numbering, from 0) by nDown rows and nAcross columns, as the
    // engine's references to cells of a moved block move; FALSE when the bytes cannot follow (an
    // area partly in the block, a place off the file's sheet).
    virtual BOOL Move(std::vector<BYTE>& bytes, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                      long nDown, long nAcross) const = 0;
    // Moves the references inside kept bytes as the file's rows (columns) from nFirst on go to
    // newIndex[n - nFirst] (a line move, bAreasFollow, or a sort); FALSE when the bytes cannot
    // follow. bLastStays: an area's corner on the file's last line stays on it, as in Shift.
    virtual BOOL Reorder(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst,
                         const std::vector<DWORD>& newIndex, BOOL bAreasFollow, BOOL bLastStays) const = 0;
    // Moves the relative references inside kept bytes by nDown rows and nAcross columns, as the
    // engine's formula copied that far moves them; FALSE when one would leave the file's sheet.
    virtual BOOL Copy(std::vector<BYTE>& bytes, long nDown, long nAcross) const = 0;
};
