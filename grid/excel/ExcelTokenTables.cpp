// The tables the token reader and writer share.
#include "grid/excel/ExcelTokenTables.h"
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

namespace GXTokens
{
// clang-format off
const FunctionForm s_aForms[] = {
    {0,   "CCOUNT",      formNumbersCounted, 0,    -1, -1, 0, 0,           -1, 0,  NULL},
    {9,   "COL",         formShiftedResult,  1,    -1, -1, 0, 0,           -1, 0,  NULL},
    {25,  "FLOOR",       formArguments,      0,    -1, -1, 0, 0,           -1, 0,  NULL},
    {64,  "MATCH",       formOtherValues,    0,    -1,  2, 1, 0,           -1, 0,  NULL},
    {69,  "YEAR",        formShiftedResult,  1900, -1, -1, 0, 0,           -1, 0,  NULL},
    {100, "CHOOSE",      formArguments,      0,     0, -1, 0, 0,           -1, 0,  NULL},
    {101, "HLOOKUP",     formArguments,      0,     2, -1, 0, 0,            3, 1,  NULL},
    {102, "VLOOKUP",     formArguments,      0,     2, -1, 0, 0,            3, 1,  NULL},
    {109, "LOG",         formArguments,      0,    -1, -1, 0, 0,            1, 10, NULL},
    {119, "REPLACE",     formArguments,      0,     1, -1, 0, 0,           -1, 0,  NULL},
    {125, "CELLINFO",    formArguments,      0,    -1, -1, 0, 0,           -1, 0,  "row|contents|type"},
    {167, "IPMT",        formNegatedResult,  0,    -1,  4, 0, NO_DEFAULT,  -1, 0,  NULL},
    {169, "COUNT",       formArguments,      0,    -1, -1, 0, 0,           -1, 0,  NULL},
    {197, "INT",         formArguments,      0,    -1, -1, 0, 0,            1, 0,  NULL},
    {329, "PERCENTRANK", formRoundedResult,  3,    -1,  2, 0, 0,           -1, 0,  NULL},
};
// clang-format on

const FunctionForm* FormOfNumber(int nNumber)
{
    // Entries are tried in table order and the first match wins. The numbers must match exactly,
    // so the table's order has no effect as long as each number appears once.
    for (const FunctionForm& f : s_aForms)
        if (f.nNumber == nNumber)
            return &f;
    // NULL means that the table has no special form for the number.
    return NULL;
}

// The writer's direction: CTokenWriter asks here before it writes a call under the entry's own
// number, and a NULL answer sends it on to that plain path.
const FunctionForm* FormOfEngine(const GX_FUNCTION_ENTRY* pEntry)
{
    // A NULL entry matches nothing and gives NULL, so callers may pass a call node's pEntry
    // untested, as Operator does.
    for (const FunctionForm& f : s_aForms)
        if (pEntry != NULL && strcmp(f.pszEngine, pEntry->pszName) == 0)
            return &f;
    return NULL;
}

// A call of a lookup: where it finds nothing, the file gives #N/A and the engine an error of its
// own.
BOOL IsLookup(const GX_EXPR_NODE& n)
{
    return n.nKind == GX_NODE_CALL && n.pEntry != NULL &&
           (strcmp(n.pEntry->pszName, "VLOOKUP") == 0 || strcmp(n.pEntry->pszName, "HLOOKUP") == 0);
}

// A constant: a number, or TRUE() or FALSE().
BOOL ConstantValue(const GX_EXPR_NODE* pNodes, int nNodes, WORD i, double& d)
{
    // Callers pass links straight from a node, so the index is checked before the array is read; d
    // is left untouched whenever the answer is FALSE.
    if (i >= (WORD)nNodes)
        return FALSE;
    const GX_EXPR_NODE& n = pNodes[i];
    if (n.nKind == GX_NODE_NUMBER)
    {
        d = n.dValue;
        return TRUE;
    }
    // nLink2 starts the argument chain, so GX_NO_NODE there means a call with empty parentheses.
    if (n.nKind == GX_NODE_CALL && n.pEntry != NULL && n.nLink2 == GX_NO_NODE &&
        (strcmp(n.pEntry->pszName, "TRUE") == 0 || strcmp(n.pEntry->pszName, "FALSE") == 0))
    {
        // Only the two names tested above get here, so the first letter tells them apart.
        d = n.pEntry->pszName[0] == 'T' ? 1 : 0;
        return TRUE;
    }
    // Operators are not looked through: a minus applied to a number node is no constant here.
    return FALSE;
}

// Whether a string node holds one of the form's texts (case does not matter, as in both).
BOOL IsAgreedText(const FunctionForm& form, const GX_EXPR_NODE& n)
{
    if (n.nKind != GX_NODE_STRING || n.pszText == NULL)
        return FALSE;
    // The bars at both ends keep a part of a text from matching: "row" becomes "|row|" and is
    // found in "|row|contents|type|", while "ro" becomes "|ro|" and is not.
    CString strText = CString("|") + n.pszText + "|";
    // Only the node's text is lowered, so the texts in s_aForms must be in lower case.
    strText.MakeLower();
    // pszTexts must not be NULL here; FormCall tests it first.
    return (CString("|") + form.pszTexts + "|").Find(strText) >= 0;
}

void AppendWord(std::vector<BYTE>& out, WORD w)
{
    // Low byte first, as BIFF stores words: 0x0207 goes out as 07 02.
    out.push_back((BYTE)w);
    out.push_back((BYTE)(w >> 8));
}
} // namespace GXTokens
