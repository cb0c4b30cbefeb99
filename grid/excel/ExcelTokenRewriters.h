// Rewriters of kept token streams: the references of tokens that stand alone follow the lines
// and blocks the grid moves.
#pragma once
#include "grid/formula/ForeignFormulaRewriter.h"
#include "mfc/AfxCore.h"
#include <vector>

// Whether a token stream says all it means by itself, so that it can go back into a file as it
// is: every token known, none that names the workbook's other records (names, other sheets) or
// needs what the record carries after the tokens (constant arrays, cached areas).
BOOL GXTokensStandAlone(const BYTE* pTokens, int nLength);
// The largest row and column (0-based, as the file counts) that the references of tokens which
// stand alone name; 0 each when they name none.
void GXTokensLastPlace(const BYTE* pTokens, int nLength, DWORD& nLastRow, DWORD& nLastCol);
// Moves the references of tokens that stand alone as the file's rows (columns) from nFirst on
// (0-based) move by nDelta: inserted when positive, removed when negative. FALSE, the tokens
// partly changed, when a reference lies in removed lines or would leave the file's sheet.
// bLastStays: an area's corner on the file's last row (column) stays on it, as in a grid that
// holds the workbook, where A:A stays A:A.
BOOL GXShiftFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst, long nDelta, BOOL bLastStays);
// Moves the references of tokens that stand alone naming cells of the block (nTop, nLeft) to
// (nBottom, nRight) (0-based, as the file counts) by nDown rows and nAcross columns, as a moved
// block's cells move. FALSE, the tokens partly changed, when an area lies partly in the block or
// around it, or a place would leave the file's sheet.
// Moves the references of standalone tokens as the file's rows (columns) nFirst on (from 0) go
// to newIndex[n - nFirst], as the engine's references follow lines moved (bAreasFollow: by the
// first line of an area) or sorted (only one-line references follow); FALSE when one would leave
// the file's sheet. bLastStays: an area's corner on the file's last row (column) stays on it.
BOOL GXReorderFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst,
                            const std::vector<DWORD>& newIndex, BOOL bAreasFollow, BOOL bLastStays);
BOOL GXMoveFormulaTokens(std::vector<BYTE>& tokens, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                         long nDown, long nAcross);
// Moves the relative references of tokens that stand alone by nDown rows and nAcross columns, as
// a copy of the formula's cell that far moves the engine's; absolute ones stay, and an area whose
// corners passed each other has them ordered again. FALSE, the tokens left as they were, when a
// place would leave the file's sheet.
BOOL GXCopyFormulaTokens(std::vector<BYTE>& tokens, long nDown, long nAcross);

// The rewriters above as what a formula sheet keeping a workbook's formulas is given.
class CGXExcelTokenRewriter : public CGXForeignFormulaRewriter
{
  public:
    BOOL Shift(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst, long nDelta,
               BOOL bLastStays) const override;
    BOOL Move(std::vector<BYTE>& bytes, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, long nDown,
              long nAcross) const override;
    BOOL Reorder(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst, const std::vector<DWORD>& newIndex,
                 BOOL bAreasFollow, BOOL bLastStays) const override;
    BOOL Copy(std::vector<BYTE>& bytes, long nDown, long nAcross) const override;
};

// Registers the rewriter for every formula sheet made from here on: the grids of this library can
// hold a workbook's formulas, read or pasted.
void AFXAPI GXInstallExcelTokenRewriter();
