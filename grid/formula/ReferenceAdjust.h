// Keeping references right while cells are cleared, copied or moved and while rows and columns
// are inserted, removed, moved or sorted. Inserting and removing adjust every reference corner
// by corner; moves move what lies wholly inside the moved block.
#pragma once
#include "grid/formula/CellStore.h"

int GXClearRange(int nSheet, const GX_RANGE& range);
// Shifts the relative parts of a copied formula's references by dr rows and dc columns; a
// reference shifted off the sheet becomes an error literal.
void GXShiftRelative(GX_FORMULA* f, long long dr, long long dc);
int GXCopyCells(int nSheet, const GX_RANGE& source, DWORD nDestRow, DWORD nDestCol);
int GXMoveCells(int nSheet, const GX_RANGE& source, DWORD nDestRow, DWORD nDestCol, int nFlag);
int GXMoveRowsCols(int nSheet, BOOL bRows, DWORD nFirst, DWORD nLast, DWORD nDest);
void GXOffsetRange(GX_RANGE* pOut, const GX_RANGE& range, DWORD nDestRow, DWORD nDestCol);
DWORD GXMoveIndex(DWORD nIndex, DWORD nFirst, DWORD nLast, DWORD nDest);

// Inserts nCount empty rows (columns) at nAt; FALSE, and nothing changed, when an occupied
// cell would be pushed off the sheet.
BOOL GXInsertRowsCols(int nSheet, BOOL bRows, DWORD nAt, DWORD nCount);
// Removes rows (columns) nFirst..nFirst + nCount - 1; references into them become the error
// literal, references across them shrink. bLast: they were the sheet's last, and references to
// places past them keep those places, as when the sheet grew there.
BOOL GXRemoveRowsCols(int nSheet, BOOL bRows, DWORD nFirst, DWORD nCount, BOOL bLast = FALSE);
// Sorts rows (columns): the row at nFirst + i takes the cells of old row adwOrder[i].
BOOL GXReorderRowsCols(int nSheet, BOOL bRows, DWORD nFirst, const DWORD* adwOrder, DWORD nCount);
