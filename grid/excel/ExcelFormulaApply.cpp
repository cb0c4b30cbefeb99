// A FORMULA record's formula stored in the formula sheet, and whether its tokens are kept: the
// check whether the engine writes the stored formula in the record's own tokens.
#include "grid/excel/ExcelFormulaApply.h"
#include "grid/excel/ExcelSharedFormulaTable.h"
#include "grid/excel/ExcelTokenReader.h"
#include "grid/excel/ExcelTokenRewriters.h"
#include "grid/excel/ExcelTokenWriter.h"
#include "grid/core/GridCore.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/WorksheetFunctions.h"
#include <algorithm>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <string>

using namespace GXTokens;

BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXGridCore* pGrid, BOOL* pbKeepTokens)
{
    return GXApplyFormulaTokens(formula, pGrid != NULL ? pGrid->GetFormulaSheet() : NULL, pbKeepTokens);
}

namespace
{
// The result kind of the engine's functions whose result is a block written from the formula's
// cell (MMUL, TRANSPOSE, FREQUENCY and others).
const WORD kBlockResult = 9;

// Whether a call of a block function gives a single cell, as its arguments (cells and ranges)
// tell for the workbook's MMULT and TRANSPOSE; FALSE when they do not tell.
BOOL GivesOneCell(const GX_FORMULA& f, const GX_EXPR_NODE& call)
{
    std::vector<const GX_RANGE*> args;
    for (WORD a = call.nLink2; a != GX_NO_NODE; a = f.pNodes[a].nLink2)
    {
        if (a >= (WORD)f.nNodes || args.size() > (size_t)f.nNodes || f.pNodes[a].nLink1 >= (WORD)f.nNodes)
            return FALSE;
        const GX_EXPR_NODE& arg = f.pNodes[f.pNodes[a].nLink1];
        if (arg.nKind != GX_NODE_CELL && arg.nKind != GX_NODE_RANGE)
            return FALSE;
        args.push_back(&arg.range);
    }
    auto rows = [](const GX_RANGE* r) { return r->Bottom() - r->Row1() + 1ull; };
    auto cols = [](const GX_RANGE* r) { return r->Right() - r->Col1() + 1ull; };
    if (strcmp(call.pEntry->pszName, "TRANSPOSE") == 0 && args.size() == 1)
        return rows(args[0]) == 1 && cols(args[0]) == 1;
    if (strcmp(call.pEntry->pszName, "MMUL") == 0 && args.size() == 2)
        return rows(args[0]) == 1 && cols(args[1]) == 1;
    return FALSE;
}
} // namespace

namespace
{
// A formula that is one error constant has that error as its value; a record that saved another
// value with it did not compute the value from these tokens (LibreOffice writes a formula it
// cannot say in the file as the lone #N/A beside its own value). Another error beside another
// error constant is that constant's: a file may save every error as one code.
BOOL SavedOtherValue(const formulaStruct& formula)
{
    if (formula.nTokens != 2 || formula.pTokens[0] != TOK_ERROR)
        return FALSE;
    const BYTE* r = formula.result;
    BOOL bError = r[6] == 0xFF && r[7] == 0xFF && r[0] == 2;
    return !bError || (formula.pTokens[1] == 0x2A) != (r[2] == 0x2A);
}

// Whether a block function inside the formula hands its whole block to the function around it.
BOOL HandsOnABlock(const GX_FORMULA& f)
{
    // A workbook's formula shows one value in its own cell, a block function inside it giving its
    // whole block to the function around it. The engine writes a block of more than one cell over
    // the cells beside the formula and hands the function around it one element.
    for (int i = 0; i < f.nNodes; i++)
    {
        const GX_EXPR_NODE& n = f.pNodes[i];
        if (n.nKind == GX_NODE_CALL && n.pEntry != NULL && n.pEntry->nResultKind == kBlockResult &&
            !GivesOneCell(f, n))
            return TRUE;
    }
    return FALSE;
}

// Whether the engine writes the formula stored from the record in the record's own tokens: then
// nothing needs keeping, and a workbook of such formulas (the program's own) is read without a
// copy of each formula's bytes.
BOOL WrittenAlike(const formulaStruct& formula, CGXFormulaSheet* pSheet)
{
    // The buffer holds the record's length: longer tokens fail the write as soon as they pass it.
    BYTE small[256];
    std::vector<BYTE> large;
    const size_t nCap = std::min((size_t)formula.nTokens, (size_t)GX_EXCEL_MAX_TOKENS);
    BYTE* p = small;
    if (nCap > sizeof(small))
    {
        large.resize(nCap);
        p = large.data();
    }
    const GX_CELL* pCell = GXFindCellRecord(pSheet->GetEngineSheet(), (DWORD)formula.nRow + 1, formula.nCol);
    return pCell != NULL && WriteTokens(pCell, p, nCap) == (int)formula.nTokens &&
           memcmp(p, formula.pTokens, formula.nTokens) == 0;
}
} // namespace

BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXFormulaSheet* pSheet, BOOL* pbKeepTokens,
                          BOOL* pbCheckValue)
{
    if (pbKeepTokens != NULL)
        *pbKeepTokens = FALSE;
    if (pbCheckValue != NULL)
        *pbCheckValue = FALSE;
    if (pSheet == NULL || formula.pTokens == NULL)
        return FALSE;
    BOOL bStored = FALSE;
    GX_FORMULA f;
    if (!SavedOtherValue(formula) && GXParseFormulaTokens(formula.pTokens, formula.nTokens, formula.nRow,
                                                          formula.nCol, &f, NULL, pbCheckValue) == 0)
    {
        if (HandsOnABlock(f))
            GXFreeFormulaParts(&f);
        else
            bStored = pSheet->SetFormulaRowCol((ROWCOL)formula.nRow + 1, (ROWCOL)formula.nCol + 1, &f);
    }
    // Untouched, the formula goes back into a file as read when its tokens need nothing beside
    // them: what the engine does not compute as the file does keeps the value saved with it, and
    // what it computes keeps the file's own words, unless the engine says it in the same words.
    if (pbKeepTokens != NULL)
        *pbKeepTokens = !(bStored && WrittenAlike(formula, pSheet)) &&
                        GXTokensStandAlone(formula.pTokens, formula.nTokens);
    if (pbCheckValue != NULL)
        *pbCheckValue = *pbCheckValue && bStored;
    return bStored;
}
