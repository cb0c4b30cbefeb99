// What the token reader and writer share: how operators, error constants and the functions that
// the file counts otherwise travel as BIFF8 tokens.
#pragma once
#include "grid/excel/ExcelFormulaTokens.h"
#include "grid/formula/FormulaTypes.h"
#include <vector>

namespace GXTokens
{
// How an engine operator travels as tokens; the reader maps tokens back through the same table.
enum OperatorForm : BYTE
{
    opNone,     // not expressible: the cell is written as its value
    opBinary,   // both operands, then the token
    opUnary,    // the operand, then the token
    opFunction, // the operands, then a call of the function number
    opIf,       // the attribute form of IF
    opError     // an error constant
};

struct OperatorToken
{
    OperatorForm form;
    BYTE nToken;
    WORD nFunction;
};

inline constexpr OperatorToken s_aOperators[GX_OP_COUNT] = {
    {opBinary, 0x03, 0}, // +
    {opBinary, 0x04, 0}, // -
    {opUnary, 0x12, 0},  // prefix +
    {opUnary, 0x13, 0},  // prefix -
    {opBinary, 0x05, 0}, // *
    {opBinary, 0x06, 0}, // /
    {opBinary, 0x07, 0}, // **
    {opNone, 0, 0},      // % keeps the dividend's sign, the file's MOD the divisor's
    {opFunction, 0, 36}, // && as AND
    {opFunction, 0, 37}, // || as OR
    {opFunction, 0, 38}, // ! as NOT
    {opNone, 0, 0},      // & (bitwise on numbers)
    {opNone, 0, 0},      // |
    {opNone, 0, 0},      // ^
    {opNone, 0, 0},      // ~
    {opNone, 0, 0},      // <<
    {opNone, 0, 0},      // >>
    {opBinary, 0x0B, 0}, // ==
    {opBinary, 0x0E, 0}, // !=
    {opBinary, 0x09, 0}, // <
    {opBinary, 0x0D, 0}, // >
    {opBinary, 0x0A, 0}, // <=
    {opBinary, 0x0C, 0}, // >=
    {opIf, 0, 1},        // ?:
    {opBinary, 0x11, 0}, // ..
    {opUnary, 0x14, 0},  // postfix %
    {opError, 0x1C, 0},  // an error literal, its code by its kind
};

// The operator each token below 0x20 stands for in the reader (GX_OP_COUNT for none), the first
// of the table's binary and unary forms that names it: made from the table when compiled, so that
// a token is not searched for in it.
struct OperatorOfToken
{
    BYTE aOperator[0x20];
};

constexpr OperatorOfToken MakeOperatorOfToken()
{
    OperatorOfToken map{};
    for (int t = 0; t < 0x20; t++)
        map.aOperator[t] = GX_OP_COUNT;
    for (int i = GX_OP_COUNT - 1; i >= 0; i--)
    {
        const OperatorToken& op = s_aOperators[i];
        if ((op.form == opBinary || op.form == opUnary) && op.nToken < 0x20)
            map.aOperator[op.nToken] = (BYTE)i;
    }
    return map;
}

inline constexpr OperatorOfToken s_operatorOfToken = MakeOperatorOfToken();

const BYTE TOK_ATTR = 0x19, ATTR_IF = 0x02, ATTR_CHOOSE = 0x04, ATTR_SKIP = 0x08, ATTR_SUM = 0x10,
           ATTR_ASSIGN = 0x20;
const BYTE TOK_PAREN = 0x15, TOK_STRING = 0x17, TOK_ERROR = 0x1C, TOK_NUMBER = 0x1F, TOK_FUNC = 0x41,
           TOK_FUNCVAR = 0x42, TOK_REF = 0x44, TOK_AREA = 0x25;
const int FUNC_IF = 1, FUNC_ISERROR = 3, FUNC_ISERR = 126;
// The file's code of each error literal kind; the engine's own "??" (a reference lost to removed
// cells) is the file's #REF!.
inline constexpr BYTE s_aErrorCodes[GX_ERRLIT_COUNT] = {0x17, 0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
// The file's limits: 65,536 rows, 256 columns, 255 characters in a string constant.
const DWORD MAX_FILE_ROW = 65536, MAX_FILE_COL = 255;
const int MAX_STRING_TOKEN = 255;

// Functions that the file and the engine count, default or answer otherwise. The reader turns
// the file's call into the engine's, the writer the engine's into the file's; a form without a
// counterpart is refused (the reader keeps the cell's value, the writer writes it).
enum FormKind : BYTE
{
    formArguments,      // only arguments differ
    formShiftedResult,  // the file's result is the engine's + dResult
    formNegatedResult,  // the file's result is the engine's with the other sign
    formRoundedResult,  // the file rounds to the digits of its argument at nDefaultAt (default dResult)
    formNumbersCounted, // the file counts the numbers of references, the engine the cells that
                        // ISNUMBER(#) accepts
    formOtherValues     // the file's function gives values the engine's does not (MATCH without
                        // a match is #N/A, not 0): read as the engine's only where the caller
                        // checks its value against the saved one; the engine's is written under
                        // its number
};

const double NO_DEFAULT = -1e300;
const int FULL_DIGITS = 15;

struct FunctionForm
{
    WORD nNumber;           // the file's function; the writer writes the engine function under it
    const char* pszEngine;  // the engine function
    FormKind kind;          //
    double dResult;         // the result's shift, or the file's default digits
    signed char nFromOne;   // argument counted from 1 in the file, from 0 in the engine (-1 none)
    signed char nDefaultAt; // position of a last argument that may be left out (-1 none) ...
    double dFileDefault;    // ... what the file assumes then
    double dEngineDefault;  // ... and what the engine assumes; NO_DEFAULT: the engine needs it
    signed char nFixedAt;   // position of a last argument the engine lacks (-1 none) ...
    double dFixed;          // ... taken only with the constant value that the engine assumes
    const char* pszTexts;   // the first argument's texts that mean the same in both ("|" apart)
};

const FunctionForm* FormOfNumber(int nNumber);
const FunctionForm* FormOfEngine(const GX_FUNCTION_ENTRY* pEntry);
// A call of a lookup: where it finds nothing, the file gives #N/A and the engine an error of its
// own.
BOOL IsLookup(const GX_EXPR_NODE& n);
// A constant: a number, or TRUE() or FALSE().
BOOL ConstantValue(const GX_EXPR_NODE* pNodes, int nNodes, WORD i, double& d);
// Whether a string node holds one of the form's texts (case does not matter, as in both).
BOOL IsAgreedText(const FunctionForm& form, const GX_EXPR_NODE& n);
void AppendWord(std::vector<BYTE>& out, WORD w);
} // namespace GXTokens
