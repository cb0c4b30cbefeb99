// A FORMULA record's formula stored in the grid's formula sheet, and whether its tokens are kept.
#pragma once
#include "mfc/AfxCore.h"

class CGXFormulaSheet;
class CGXGridCore;
struct formulaStruct;

// Stores the formula of a FORMULA record in the grid's formula sheet, at grid row and column
// one past the record's. FALSE without a formula sheet or when the engine does not compute the
// formula as the file does (a function or form it lacks, a block function handing its block on,
// tokens that saved another value than they give): the cell is then to show the saved value.
// *pbKeepTokens (when given) tells whether the tokens can go back into a file as they are while
// the cell is untouched, whether the formula was stored or not. With pbCheckValue given, a
// formula whose functions the file computes otherwise only where nothing is found is stored
// too, *pbCheckValue telling so: the caller compares its value with the saved one once the
// sheet is read, and shows the saved value where they differ.
BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXGridCore* pGrid, BOOL* pbKeepTokens = NULL);
// The same into the formula sheet given (NULL: FALSE).
BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXFormulaSheet* pSheet, BOOL* pbKeepTokens = NULL,
                          BOOL* pbCheckValue = NULL);
