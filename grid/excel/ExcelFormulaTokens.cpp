// BIFF8 formula tokens to and from the formula engine's nodes.
#include "grid/excel/ExcelFormulaTokens.h"
#include "grid/excel/ExcelSharedFormulaTable.h"
#include "grid/excel/ExcelText.h"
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

namespace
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

constexpr OperatorToken s_aOperators[GX_OP_COUNT] = {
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

constexpr OperatorOfToken s_operatorOfToken = MakeOperatorOfToken();

const BYTE TOK_ATTR = 0x19, ATTR_IF = 0x02, ATTR_CHOOSE = 0x04, ATTR_SKIP = 0x08, ATTR_SUM = 0x10,
           ATTR_ASSIGN = 0x20;
const BYTE TOK_PAREN = 0x15, TOK_STRING = 0x17, TOK_ERROR = 0x1C, TOK_NUMBER = 0x1F, TOK_FUNC = 0x41,
           TOK_FUNCVAR = 0x42, TOK_REF = 0x44, TOK_AREA = 0x25;
const int FUNC_IF = 1, FUNC_ISERROR = 3, FUNC_ISERR = 126;
// The file's code of each error literal kind; the engine's own "??" (a reference lost to removed
// cells) is the file's #REF!.
const BYTE s_aErrorCodes[GX_ERRLIT_COUNT] = {0x17, 0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
// The file's limits: 65,536 rows, 256 columns, 255 characters in a string constant.
const DWORD MAX_FILE_ROW = 65536, MAX_FILE_COL = 255;
const int MAX_STRING_TOKEN = 255;

struct TokenFailure
{
    int nCode;
};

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
    for (const FunctionForm& f : s_aForms)
        if (f.nNumber == nNumber)
            return &f;
    return NULL;
}

const FunctionForm* FormOfEngine(const GX_FUNCTION_ENTRY* pEntry)
{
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
    if (i >= (WORD)nNodes)
        return FALSE;
    const GX_EXPR_NODE& n = pNodes[i];
    if (n.nKind == GX_NODE_NUMBER)
    {
        d = n.dValue;
        return TRUE;
    }
    if (n.nKind == GX_NODE_CALL && n.pEntry != NULL && n.nLink2 == GX_NO_NODE &&
        (strcmp(n.pEntry->pszName, "TRUE") == 0 || strcmp(n.pEntry->pszName, "FALSE") == 0))
    {
        d = n.pEntry->pszName[0] == 'T' ? 1 : 0;
        return TRUE;
    }
    return FALSE;
}

// Whether a string node holds one of the form's texts (case does not matter, as in both).
BOOL IsAgreedText(const FunctionForm& form, const GX_EXPR_NODE& n)
{
    if (n.nKind != GX_NODE_STRING || n.pszText == NULL)
        return FALSE;
    CString strText = CString("|") + n.pszText + "|";
    strText.MakeLower();
    return (CString("|") + form.pszTexts + "|").Find(strText) >= 0;
}

// Writes the tokens of one formula into a buffer of nCap bytes; any node it cannot say, or more
// bytes than fit, makes the whole formula fail. The bytes go straight into the buffer: a read
// writes every formula it stores to compare it with the record, a save every formula it keeps.
class CTokenWriter
{
  public:
    CTokenWriter(const GX_FORMULA& f, DWORD nRow, DWORD nCol, BYTE* pOut, size_t nCap)
        : m_f(f), m_nRow(nRow), m_nCol(nCol), m_pOut(pOut), m_nCap(nCap)
    {
    }
    BOOL Node(WORD i, int nDepth = 0);
    // The bytes written; more than the buffer holds once the formula did not fit.
    size_t Size() const
    {
        return m_nSize;
    }
    BOOL Full() const
    {
        return m_nSize > m_nCap;
    }

  private:
    // Past the buffer the size still counts, so that the formula fails, and nothing is stored.
    void Bytes(const BYTE* p, size_t n)
    {
        if (n <= m_nCap - std::min(m_nSize, m_nCap))
            memcpy(m_pOut + m_nSize, p, n);
        m_nSize += n;
    }
    void Byte(BYTE b)
    {
        if (m_nSize < m_nCap)
            m_pOut[m_nSize] = b;
        m_nSize++;
    }
    void Word(WORD w)
    {
        Byte((BYTE)w);
        Byte((BYTE)(w >> 8));
    }
    void NumberToken(double d)
    {
        Byte(TOK_NUMBER);
        BYTE b[8];
        memcpy(b, &d, 8);
        Bytes(b, 8);
    }
    BOOL Reference(const GX_RANGE& r);
    BOOL Operator(const GX_EXPR_NODE& n, int nDepth);
    BOOL Arguments(const GX_EXPR_NODE& n, std::vector<WORD>& args) const;
    BOOL Call(const GX_EXPR_NODE& n, int nDepth);
    BOOL FormCall(const FunctionForm& form, const GX_EXPR_NODE& call, int nDepth, BOOL bResult,
                  double dDigits);
    BOOL Shifted(WORD i, int nDelta, int nDepth);
    BOOL IsNumberTest(WORD i) const;
    BOOL Conditional(WORD nCond, WORD nTrue, WORD nFalse, int nDepth);
    BOOL Relative(const GX_EXPR_NODE& n);
    BOOL FunctionToken(int nNumber, int nArgs);
    BOOL ConstantOffset(WORD i, long long& n) const;
    BOOL IsBarePower(WORD i) const
    {
        const GX_EXPR_NODE& n = m_f.pNodes[i];
        return n.nKind == GX_NODE_OPERATOR && n.nOperator == GX_OP_POW && !(n.nFlags & GX_NF_PAREN);
    }

    const GX_FORMULA& m_f;
    DWORD m_nRow, m_nCol;
    BYTE* m_pOut;
    size_t m_nCap, m_nSize = 0;
};

BOOL CTokenWriter::Node(WORD i, int nDepth)
{
    if (i >= (WORD)m_f.nNodes || nDepth > m_f.nNodes || Full())
        return FALSE;
    const GX_EXPR_NODE& n = m_f.pNodes[i];
    BOOL bOk = FALSE;
    switch (n.nKind)
    {
    case GX_NODE_OPERATOR:
        bOk = Operator(n, nDepth);
        break;
    case GX_NODE_NUMBER:
        NumberToken(n.dValue);
        bOk = TRUE;
        break;
    case GX_NODE_STRING: {
        std::vector<BYTE> text;
        GXAppendBiffString(text, n.pszText, MAX_STRING_TOKEN, TRUE);
        Byte(TOK_STRING);
        Bytes(text.data(), text.size());
        bOk = TRUE;
        break;
    }
    case GX_NODE_CELL:
    case GX_NODE_RANGE:
        bOk = Reference(n.range);
        break;
    case GX_NODE_NAMEDCELL:
    case GX_NODE_NAMEDRANGE:
        // The file has no names of ours: the reference stands in for the name.
        bOk = n.pName != NULL && Reference(n.pName->range);
        break;
    case GX_NODE_CALL:
        bOk = Call(n, nDepth);
        break;
    case GX_NODE_RELATIVE:
        bOk = Relative(n);
        break;
    }
    if (bOk && (n.nFlags & GX_NF_PAREN))
        Byte(TOK_PAREN);
    return bOk;
}

BOOL CTokenWriter::Reference(const GX_RANGE& r)
{
    DWORD nTop = r.Row1(), nBottom = r.Bottom(), nLeft = r.Col1(), nRight = r.Right();
    if (nTop < 1 || nBottom < 1 || nTop > MAX_FILE_ROW || nBottom > MAX_FILE_ROW || nLeft > MAX_FILE_COL ||
        nRight > MAX_FILE_COL)
        return FALSE;
    // A corner is relative unless its absolute bit is set.
    auto columnWord = [](DWORD nCol, BOOL bAbsRow, BOOL bAbsCol) {
        return (WORD)(nCol | (bAbsCol ? 0 : 0x4000) | (bAbsRow ? 0 : 0x8000));
    };
    if (r.IsSingle())
    {
        Byte(TOK_REF);
        Word((WORD)(nTop - 1));
        Word(columnWord(nLeft, r.w3 & GX_RANGE::absRow1, r.w3 & GX_RANGE::absCol1));
        return TRUE;
    }
    Byte(TOK_AREA);
    Word((WORD)(nTop - 1));
    Word((WORD)(nBottom - 1));
    Word(columnWord(nLeft, r.w3 & GX_RANGE::absRow1, r.w3 & GX_RANGE::absCol1));
    Word(columnWord(nRight, r.w3 & GX_RANGE::absRow2, r.w3 & GX_RANGE::absCol2));
    return TRUE;
}

BOOL CTokenWriter::FunctionToken(int nNumber, int nArgs)
{
    int nFixed = GXGetExcelFunctionFlag(nNumber);
    if (nFixed < 0)
    {
        if (nArgs > 0x7F)
            return FALSE;
        Byte(TOK_FUNCVAR);
        Byte((BYTE)nArgs);
        Word((WORD)nNumber);
        return TRUE;
    }
    // A call the file would read with another argument count cannot be written.
    if (nFixed != nArgs)
        return FALSE;
    Byte(TOK_FUNC);
    Word((WORD)nNumber);
    return TRUE;
}

BOOL CTokenWriter::Operator(const GX_EXPR_NODE& n, int nDepth)
{
    if (n.nOperator >= GX_OP_COUNT)
        return FALSE;
    // The reader's forms of a result that the file counts otherwise are the file's call itself.
    double d;
    if (n.nOperator == GX_OP_ADD && n.nLink1 < (WORD)m_f.nNodes &&
        m_f.pNodes[n.nLink1].nKind == GX_NODE_CALL && ConstantValue(m_f.pNodes, m_f.nNodes, n.nLink2, d))
    {
        const FunctionForm* pForm = FormOfEngine(m_f.pNodes[n.nLink1].pEntry);
        if (pForm != NULL && pForm->kind == formShiftedResult && d == pForm->dResult)
            return FormCall(*pForm, m_f.pNodes[n.nLink1], nDepth + 1, FALSE, 0);
    }
    if (n.nOperator == GX_OP_NEG && n.nLink2 < (WORD)m_f.nNodes && m_f.pNodes[n.nLink2].nKind == GX_NODE_CALL)
    {
        const FunctionForm* pForm = FormOfEngine(m_f.pNodes[n.nLink2].pEntry);
        if (pForm != NULL && pForm->kind == formNegatedResult)
            return FormCall(*pForm, m_f.pNodes[n.nLink2], nDepth + 1, FALSE, 0);
    }
    const OperatorToken& op = s_aOperators[n.nOperator];
    switch (op.form)
    {
    case opNone:
        return FALSE;
    case opBinary:
        if (!Node(n.nLink1, nDepth + 1) || !Node(n.nLink2, nDepth + 1))
            return FALSE;
        Byte(op.nToken);
        return TRUE;
    case opUnary:
        if (!Node(n.nLink2, nDepth + 1))
            return FALSE;
        // Other programs bind a sign before a power; the engine after it.
        if (IsBarePower(n.nLink2))
            Byte(TOK_PAREN);
        Byte(op.nToken);
        return TRUE;
    case opFunction: {
        int nArgs = n.nOperator == GX_OP_NOT ? 1 : 2;
        if (nArgs == 2 && !Node(n.nLink1, nDepth + 1))
            return FALSE;
        if (!Node(n.nLink2, nDepth + 1))
            return FALSE;
        return FunctionToken(op.nFunction, nArgs);
    }
    case opIf: {
        if (n.nLink2 >= (WORD)m_f.nNodes || m_f.pNodes[n.nLink2].nKind != GX_NODE_BRANCHES)
            return FALSE;
        const GX_EXPR_NODE& br = m_f.pNodes[n.nLink2];
        return Conditional(n.nLink1, br.nLink1, br.nLink2, nDepth);
    }
    case opError:
        Byte(op.nToken);
        Byte(s_aErrorCodes[GXErrorLiteralKind(n)]);
        return TRUE;
    }
    return FALSE;
}

// IF in the attribute form: the condition, a jump over the true branch, the true branch, a
// skip over the false branch, the false branch, a skip of 3 and the call of IF.
BOOL CTokenWriter::Conditional(WORD nCond, WORD nTrue, WORD nFalse, int nDepth)
{
    if (!Node(nCond, nDepth + 1))
        return FALSE;
    size_t nIf = m_nSize;
    Byte(TOK_ATTR);
    Byte(ATTR_IF);
    Word(0);
    if (!Node(nTrue, nDepth + 1))
        return FALSE;
    size_t nSkip = m_nSize;
    Byte(TOK_ATTR);
    Byte(ATTR_SKIP);
    Word(0);
    if (!Node(nFalse, nDepth + 1) || Full())
        return FALSE;
    size_t nEnd = m_nSize;
    size_t nJumpTrue = nSkip - (nIf + 4) + 4, nJumpFalse = nEnd - (nSkip + 4) + 7;
    if (nJumpTrue > 0xFFFF || nJumpFalse > 0xFFFF)
        return FALSE;
    GXStoreWord(m_pOut + nIf + 2, (WORD)nJumpTrue);
    GXStoreWord(m_pOut + nSkip + 2, (WORD)nJumpFalse);
    static const BYTE tail[] = {TOK_ATTR, ATTR_SKIP, 3, 0, TOK_FUNCVAR, 3, FUNC_IF, 0};
    Bytes(tail, sizeof(tail));
    return TRUE;
}

BOOL CTokenWriter::Arguments(const GX_EXPR_NODE& n, std::vector<WORD>& args) const
{
    for (WORD a = n.nLink2; a != GX_NO_NODE; a = m_f.pNodes[a].nLink2)
    {
        if (a >= (WORD)m_f.nNodes || args.size() > (size_t)m_f.nNodes)
            return FALSE;
        args.push_back(m_f.pNodes[a].nLink1);
    }
    return TRUE;
}

BOOL CTokenWriter::Call(const GX_EXPR_NODE& n, int nDepth)
{
    std::vector<WORD> args;
    if (n.pEntry == NULL || !Arguments(n, args))
        return FALSE;
    // The engine's IF function is the file's IF.
    if (strcmp(n.pEntry->pszName, "IF") == 0)
        return args.size() == 3 && Conditional(args[0], args[1], args[2], nDepth);
    // A rounded result is the file's call that rounds so.
    double dDigits;
    if (strcmp(n.pEntry->pszName, "ROUND") == 0 && args.size() == 2 &&
        m_f.pNodes[args[0]].nKind == GX_NODE_CALL && ConstantValue(m_f.pNodes, m_f.nNodes, args[1], dDigits))
    {
        const FunctionForm* pForm = FormOfEngine(m_f.pNodes[args[0]].pEntry);
        if (pForm != NULL && pForm->kind == formRoundedResult)
            return FormCall(*pForm, m_f.pNodes[args[0]], nDepth + 1, FALSE, dDigits);
    }
    if (const FunctionForm* pForm = FormOfEngine(n.pEntry))
        return FormCall(*pForm, n, nDepth, TRUE, 0);
    int nNumber = n.pEntry->nExcelNumber;
    if (nNumber < 0 || GXExcelFunctionEntry(nNumber) == NULL)
        return FALSE;
    for (WORD a : args)
        if (!Node(a, nDepth + 1))
            return FALSE;
    return FunctionToken(nNumber, (int)args.size());
}

// A call of a function that the file counts otherwise, in the file's form; bResult: followed by
// what turns the file's result into the engine's; dDigits: the digits of a rounded result.
BOOL CTokenWriter::FormCall(const FunctionForm& form, const GX_EXPR_NODE& call, int nDepth, BOOL bResult,
                            double dDigits)
{
    std::vector<WORD> args;
    if (!Arguments(call, args))
        return FALSE;
    if (form.pszTexts != NULL && (args.empty() || !IsAgreedText(form, m_f.pNodes[args[0]])))
        return FALSE;
    if (form.kind == formNumbersCounted)
    {
        // Only the reader's form: references, then ISNUMBER(#).
        if (args.size() < 2 || !IsNumberTest(args.back()))
            return FALSE;
        args.pop_back();
        for (WORD a : args)
            if (m_f.pNodes[a].nKind != GX_NODE_CELL && m_f.pNodes[a].nKind != GX_NODE_RANGE)
                return FALSE;
    }
    int nArgs = (int)args.size();
    for (int k = 0; k < nArgs; k++)
        if (!(k == form.nFromOne ? Shifted(args[k], 1, nDepth + 1) : Node(args[k], nDepth + 1)))
            return FALSE;
    if (form.kind == formRoundedResult)
    {
        // Only with the file's default digits: not every reader takes other digits, and none
        // the engine's whole result.
        if (bResult || dDigits != form.dResult)
            return FALSE;
    }
    else if (nArgs == form.nDefaultAt && form.dEngineDefault != NO_DEFAULT &&
             form.dEngineDefault != form.dFileDefault)
    {
        NumberToken(form.dEngineDefault);
        nArgs++;
    }
    if (!FunctionToken(form.nNumber, nArgs))
        return FALSE;
    if (bResult && form.kind == formShiftedResult)
    {
        // In parentheses: readers that show the formula keep its order only through them.
        NumberToken(form.dResult);
        Byte(s_aOperators[GX_OP_SUB].nToken);
        Byte(TOK_PAREN);
    }
    else if (bResult && form.kind == formNegatedResult)
        Byte(s_aOperators[GX_OP_NEG].nToken);
    return TRUE;
}

// ISNUMBER(#): the condition under which the engine counts what the file's COUNT counts.
BOOL CTokenWriter::IsNumberTest(WORD i) const
{
    const GX_EXPR_NODE& n = m_f.pNodes[i];
    if (n.nKind != GX_NODE_CALL || n.pEntry == NULL || strcmp(n.pEntry->pszName, "ISNUMBER") != 0)
        return FALSE;
    std::vector<WORD> args;
    if (!Arguments(n, args) || args.size() != 1)
        return FALSE;
    const GX_EXPR_NODE& a = m_f.pNodes[args[0]];
    return a.nKind == GX_NODE_RELATIVE && a.w[0] == GX_NO_NODE && a.w[1] == GX_NO_NODE;
}

// An argument plus nDelta; a constant or a constant term takes the difference itself.
BOOL CTokenWriter::Shifted(WORD i, int nDelta, int nDepth)
{
    if (i >= (WORD)m_f.nNodes)
        return FALSE;
    const GX_EXPR_NODE& n = m_f.pNodes[i];
    if (n.nKind == GX_NODE_NUMBER)
    {
        NumberToken(n.dValue + nDelta);
        return TRUE;
    }
    double dTerm = 0;
    WORD nRest = i;
    if (n.nKind == GX_NODE_OPERATOR && (n.nOperator == GX_OP_ADD || n.nOperator == GX_OP_SUB) &&
        n.nLink2 < (WORD)m_f.nNodes && m_f.pNodes[n.nLink2].nKind == GX_NODE_NUMBER)
    {
        dTerm = m_f.pNodes[n.nLink2].dValue * (n.nOperator == GX_OP_ADD ? 1 : -1);
        nRest = n.nLink1;
    }
    dTerm += nDelta;
    if (!Node(nRest, nDepth))
        return FALSE;
    if (dTerm != 0)
    {
        if (m_f.pNodes[nRest].nKind == GX_NODE_OPERATOR && !(m_f.pNodes[nRest].nFlags & GX_NF_PAREN))
            Byte(TOK_PAREN);
        NumberToken(fabs(dTerm));
        Byte(s_aOperators[dTerm > 0 ? GX_OP_ADD : GX_OP_SUB].nToken);
    }
    return TRUE;
}

BOOL CTokenWriter::ConstantOffset(WORD i, long long& n) const
{
    n = 0;
    if (i == GX_NO_NODE)
        return TRUE;
    if (i >= (WORD)m_f.nNodes)
        return FALSE;
    const GX_EXPR_NODE& node = m_f.pNodes[i];
    if (node.nKind == GX_NODE_NUMBER)
    {
        if (!(fabs(node.dValue) <= (double)MAX_FILE_ROW))
            return FALSE;
        n = (long long)node.dValue;
        return TRUE;
    }
    if (node.nKind == GX_NODE_OPERATOR && (node.nOperator == GX_OP_NEG || node.nOperator == GX_OP_PLUS) &&
        ConstantOffset(node.nLink2, n))
    {
        if (node.nOperator == GX_OP_NEG)
            n = -n;
        return TRUE;
    }
    return FALSE;
}

// A relative reference with constant offsets is the cell it names, relative in both parts;
// computed offsets have no counterpart that would not refer to the formula's own cell.
BOOL CTokenWriter::Relative(const GX_EXPR_NODE& n)
{
    long long nRows, nCols;
    if (!ConstantOffset(n.w[0], nRows) || !ConstantOffset(n.w[1], nCols))
        return FALSE;
    long long nRow = (long long)m_nRow + nRows, nCol = (long long)m_nCol + nCols;
    if (nRow < 1 || nRow > (long long)MAX_FILE_ROW || nCol < 0 || nCol > (long long)MAX_FILE_COL)
        return FALSE;
    return Reference(GXCellRef((DWORD)nRow, (DWORD)nCol));
}

void AddParentheses(GX_FORMULA& f, WORD i, int nDepth);

// Reads a token stream into nodes on an operand stack.
class CTokenReader
{
  public:
    CTokenReader(const BYTE* p, int n, WORD nRow, WORD nCol) : m_p(p), m_n(n), m_nRow(nRow), m_nCol(nCol)
    {
    }
    ~CTokenReader()
    {
        for (int i = 0; i < m_nNodes; i++)
            if (m_aNodes[i].nKind == GX_NODE_STRING)
                free(m_aNodes[i].pszText);
    }
    int Parse(GX_FORMULA* pFormula);
    // Whether the stream holds tokens of cached areas, whose areas the record carries after
    // the tokens.
    BOOL HoldsMemoryTokens() const
    {
        return m_bMemoryTokens;
    }
    // Functions whose values the file gives otherwise are read as the engine's, noted, instead
    // of refused.
    void AllowOtherValues()
    {
        m_bAllowOtherValues = TRUE;
    }
    BOOL HoldsOtherValues() const
    {
        return m_bOtherValues;
    }

  private:
    CTokenReader(const CTokenReader&) = delete;
    CTokenReader& operator=(const CTokenReader&) = delete;

    [[noreturn]] static void Fail(int nCode)
    {
        throw TokenFailure{nCode};
    }
    const BYTE* Take(int nBytes)
    {
        if (nBytes > m_n - m_nPos)
            Fail(GX_TOKERR_TRUNCATED);
        const BYTE* p = m_p + m_nPos;
        m_nPos += nBytes;
        return p;
    }
    static WORD WordAt(const BYTE* p)
    {
        return (WORD)(p[0] | (p[1] << 8));
    }
    WORD NewNode(int nKind);
    WORD Pop()
    {
        if (m_nStack == 0)
            Fail(GX_TOKERR_STACK);
        return m_aStack[--m_nStack];
    }
    void Push(WORD i)
    {
        if (m_nStack >= GX_MAX_NODES)
            Fail(GX_TOKERR_NODES);
        m_aStack[m_nStack++] = i;
    }
    WORD Number(double d)
    {
        WORD i = NewNode(GX_NODE_NUMBER);
        m_aNodes[i].dValue = d;
        return i;
    }
    WORD NewOperator(int nCode, WORD nLeft, WORD nRight)
    {
        WORD i = NewNode(GX_NODE_OPERATOR);
        m_aNodes[i].nOperator = (DWORD)nCode;
        m_aNodes[i].nLink1 = nLeft;
        m_aNodes[i].nLink2 = nRight;
        return i;
    }
    void Token(BYTE t);
    void Attribute();
    void Call(const GX_FUNCTION_ENTRY* pEntry, int nArgs);
    void ExcelCall(int nNumber, int nArgs);
    void FormCall(const FunctionForm& form, int nArgs);
    WORD Offset(WORD i, double dDelta);
    WORD UnwrapResult(int nOperator, WORD nLeft, WORD nRight);
    void If(int nArgs);
    void ErrorOrNA(int nArgs);
    void Reference(int nCorners, BOOL bRelative);
    void Corner(WORD r, WORD c, BOOL bRelative, DWORD& nRow, DWORD& nCol, BOOL& bAbsRow, BOOL& bAbsCol) const;

    const BYTE* m_p;
    int m_n;
    int m_nPos = 0;
    BOOL m_bMemoryTokens = FALSE;
    BOOL m_bAllowOtherValues = FALSE;
    BOOL m_bOtherValues = FALSE;
    void OtherValues()
    {
        if (!m_bAllowOtherValues)
            Fail(GX_TOKERR_UNSUPPORTED);
        m_bOtherValues = TRUE;
    }
    WORD m_nRow, m_nCol; // the formula's cell, zero-based
    // Fixed arrays: a formula has at most GX_MAX_NODES nodes, and the reader runs per record.
    GX_EXPR_NODE m_aNodes[GX_MAX_NODES];
    int m_nNodes = 0;
    WORD m_aStack[GX_MAX_NODES];
    int m_nStack = 0;
    // The nodes that turn an engine result into the file's (FormCall); each cleared as its node
    // is made, not the whole array for every formula.
    bool m_abResultForm[GX_MAX_NODES];
};

WORD CTokenReader::NewNode(int nKind)
{
    if (m_nNodes >= GX_MAX_NODES)
        Fail(GX_TOKERR_NODES);
    // A blank node to copy: one built in place for each node is stored piecewise and then read
    // whole, which stalls the copy. Made on first use, whenever a parse first runs.
    static const GX_EXPR_NODE s_blankNode = GXBlankExprNode(0);
    m_aNodes[m_nNodes] = s_blankNode;
    m_aNodes[m_nNodes].nKind = (BYTE)nKind;
    m_abResultForm[m_nNodes] = false;
    return (WORD)m_nNodes++;
}

int CTokenReader::Parse(GX_FORMULA* pFormula)
{
    try
    {
        while (m_nPos < m_n)
            Token(m_p[m_nPos]);
        if (m_nStack != 1)
            Fail(GX_TOKERR_LEFTOVER);
    }
    catch (TokenFailure& e)
    {
        return e.nCode;
    }
    pFormula->nValueRoot = m_aStack[0];
    pFormula->nConstraintRoot = pFormula->nTargetRoot = GX_NO_NODE;
    pFormula->nNodes = (short)m_nNodes;
    // Marked while the nodes are still the reader's, not read back from the formula's memory.
    GX_FORMULA mine = *pFormula;
    mine.pNodes = m_aNodes;
    AddParentheses(mine, mine.nValueRoot, 0);
    pFormula->pNodes = GXAllocNodes(m_nNodes);
    memcpy(pFormula->pNodes, m_aNodes, sizeof(GX_EXPR_NODE) * m_nNodes);
    pFormula->pszComment = NULL;
    m_nNodes = 0; // the texts belong to the formula now
    return 0;
}

void CTokenReader::Token(BYTE t)
{
    // Operand tokens come in reference, value and array classes (0x20, 0x40, 0x60).
    BYTE nBase = t >= 0x20 ? (BYTE)((t & 0x1F) | 0x20) : t;
    if (t < 0x20 && s_operatorOfToken.aOperator[t] < GX_OP_COUNT)
    {
        const int i = s_operatorOfToken.aOperator[t];
        const OperatorToken& op = s_aOperators[i];
        Take(1);
        WORD nRight = Pop();
        WORD nLeft = op.form == opBinary ? Pop() : GX_NO_NODE;
        WORD nUnwrapped = UnwrapResult(i, nLeft, nRight);
        Push(nUnwrapped != GX_NO_NODE ? nUnwrapped : NewOperator(i, nLeft, nRight));
        return;
    }
    switch (nBase)
    {
    case 0x00:
        Take(1);
        return;
    case 0x08: // concatenation
        Take(1);
        Call(GXLookupFunction("STRCAT"), 2);
        return;
    case 0x0F: // intersection
        Take(1);
        Call(GXLookupFunction("INTERSECT"), 2);
        return;
    case TOK_PAREN:
        // Only an operation needs them; around an operand (also a call that came back from
        // the file's form of it) they say nothing.
        Take(1);
        if (m_nStack == 0)
            Fail(GX_TOKERR_STACK);
        if (m_aNodes[m_aStack[m_nStack - 1]].nKind == GX_NODE_OPERATOR)
            m_aNodes[m_aStack[m_nStack - 1]].nFlags |= GX_NF_PAREN;
        return;
    case TOK_STRING: {
        const BYTE* p = Take(3);
        int nChars = p[1];
        BYTE nOption = p[2];
        const BYTE* pChars = Take(nChars * ((nOption & 1) ? 2 : 1));
        CString s = GXBiffCharsToText(pChars, nChars, nOption);
        WORD i = NewNode(GX_NODE_STRING);
        m_aNodes[i].pszText = strdup(s);
        Push(i);
        return;
    }
    case TOK_ATTR:
        Attribute();
        return;
    case TOK_ERROR: { // error constant: the literal of that error
        int nKind = GXErrorLiteralOfFileCode(Take(2)[1]);
        if (nKind < 0)
            Fail(GX_TOKERR_UNSUPPORTED);
        WORD i = NewOperator(GX_OP_ERRLIT, GX_NO_NODE, GX_NO_NODE);
        m_aNodes[i].w[GX_ERRLIT_WORD] = (WORD)nKind;
        Push(i);
        return;
    }
    case 0x2A: // reference to a deleted cell
    case 0x2B: // area of deleted cells
        Take(nBase == 0x2A ? 5 : 9);
        Push(NewOperator(GX_OP_ERRLIT, GX_NO_NODE, GX_NO_NODE));
        return;
    case 0x1D: // boolean
        Push(Number(Take(2)[1] ? 1 : 0));
        return;
    case 0x1E: // integer
        Push(Number(WordAt(Take(3) + 1)));
        return;
    case TOK_NUMBER: {
        double d;
        memcpy(&d, Take(9) + 1, 8);
        Push(Number(d));
        return;
    }
    case 0x21: { // function with a fixed argument count
        int nNumber = WordAt(Take(3) + 1) & 0x7FFF;
        int nArgs = GXGetExcelFunctionFlag(nNumber);
        if (nArgs < 0)
            Fail(GX_TOKERR_UNSUPPORTED);
        ExcelCall(nNumber, nArgs);
        return;
    }
    case 0x22: { // function with its argument count
        const BYTE* p = Take(4);
        ExcelCall(WordAt(p + 2) & 0x7FFF, p[1] & 0x7F);
        return;
    }
    case 0x24:
        Reference(1, FALSE);
        return;
    case 0x25:
        Reference(2, FALSE);
        return;
    case 0x2C:
        Reference(1, TRUE);
        return;
    case 0x2D:
        Reference(2, TRUE);
        return;
    case 0x26: // cached areas, which the record carries after the tokens
        m_bMemoryTokens = TRUE;
        Take(7);
        return;
    case 0x27: // a cached error or no memory, nothing after the tokens: the subexpression
    case 0x28: // follows as usual
        Take(7);
        return;
    case 0x29: // the length of a subexpression
        Take(3);
        return;
    }
    Fail(t);
}

void CTokenReader::Attribute()
{
    const BYTE* p = Take(4);
    BYTE nAttr = p[1];
    WORD nData = WordAt(p + 2);
    if (nAttr & ATTR_ASSIGN)
        Fail(GX_TOKERR_ASSIGN);
    if (nAttr & ATTR_CHOOSE)
        Take(2 * nData + 2);
    if (nAttr & ATTR_SUM)
        Call(GXLookupFunction("SUM"), 1);
    // IF's jumps and skips need nothing: the branches are on the stack when IF is called.
}

void CTokenReader::Call(const GX_FUNCTION_ENTRY* pEntry, int nArgs)
{
    if (pEntry == NULL)
        Fail(GX_TOKERR_UNSUPPORTED);
    if (nArgs > m_nStack)
        Fail(GX_TOKERR_STACK);
    int nDescriptors[GX_MAX_ARGUMENTS];
    int nError = GXAssignArgumentDescriptors(pEntry, nArgs, nDescriptors);
    if (nError != 0)
        Fail(nError);
    // The arguments stay in the array above the stack's new top until the call is pushed.
    m_nStack -= nArgs;
    const WORD* pArgs = m_aStack + m_nStack;
    WORD nCall = NewNode(GX_NODE_CALL);
    WORD nPrev = nCall;
    for (int i = 0; i < nArgs; i++)
    {
        WORD a = NewNode(GX_NODE_ARGLIST);
        const DWORD* pDesc = pEntry->aArgs[nDescriptors[i]];
        m_aNodes[a].nLink1 = pArgs[i];
        m_aNodes[a].w[0] = nPrev;
        m_aNodes[a].w[1] = (WORD)pDesc[0];
        if (pDesc[1] & GX_ARGF_UNEVALUATED)
            m_aNodes[a].nFlags |= GX_NF_UNEVALUATED;
        if (nPrev == nCall)
            m_aNodes[nCall].nLink2 = a;
        else
            m_aNodes[nPrev].nLink2 = a;
        nPrev = a;
    }
    m_aNodes[nCall].pEntry = pEntry;
    Push(nCall);
}

void CTokenReader::ExcelCall(int nNumber, int nArgs)
{
    if (nNumber == FUNC_IF)
    {
        If(nArgs);
        return;
    }
    if (nNumber == FUNC_ISERROR)
    {
        ErrorOrNA(nArgs);
        return;
    }
    // The file's ISERR takes a range by the cell it shares with the formula; the engine's
    // ISERROR, which is the file's ISERR otherwise, refuses a range.
    if (nNumber == FUNC_ISERR && nArgs == 1 && m_nStack > 0 &&
        m_aNodes[m_aStack[m_nStack - 1]].nKind == GX_NODE_RANGE)
        Fail(GX_TOKERR_UNSUPPORTED);
    // A lookup that finds nothing is the file's #N/A, which its ISERR passes over; the engine's
    // lookups raise an error of their own there, which its ISERROR counts.
    if (nNumber == FUNC_ISERR && nArgs == 1 && m_nStack > 0 && IsLookup(m_aNodes[m_aStack[m_nStack - 1]]))
        OtherValues();
    if (const FunctionForm* pForm = FormOfNumber(nNumber))
    {
        FormCall(*pForm, nArgs);
        return;
    }
    GX_EXCEL_FUNCTION_ENTRY* p = GXExcelFunctionEntry(nNumber);
    Call(p != NULL ? p->pEntry : NULL, nArgs);
}

// The file's call of a function that it counts otherwise, in the engine's form.
void CTokenReader::FormCall(const FunctionForm& form, int nArgs)
{
    if (nArgs > m_nStack)
        Fail(GX_TOKERR_STACK);
    if (form.kind == formOtherValues)
        OtherValues();
    auto arg = [&](int k) -> WORD& { return m_aStack[m_nStack - nArgs + k]; };
    if (form.pszTexts != NULL && (nArgs == 0 || !IsAgreedText(form, m_aNodes[arg(0)])))
        Fail(GX_TOKERR_UNSUPPORTED);
    double d;
    if (form.nFixedAt >= 0 && nArgs > form.nFixedAt)
    {
        if (nArgs != form.nFixedAt + 1 || !ConstantValue(m_aNodes, m_nNodes, arg(nArgs - 1), d) ||
            d != form.dFixed)
            Fail(GX_TOKERR_UNSUPPORTED);
        Pop();
        nArgs--;
    }
    double dDigits = form.dResult;
    if (form.kind == formRoundedResult && nArgs == form.nDefaultAt + 1)
    {
        if (!ConstantValue(m_aNodes, m_nNodes, arg(nArgs - 1), dDigits) || dDigits < 1 ||
            dDigits > FULL_DIGITS || dDigits != floor(dDigits))
            Fail(GX_TOKERR_UNSUPPORTED);
        Pop();
        nArgs--;
    }
    else if (form.kind != formRoundedResult && nArgs == form.nDefaultAt)
    {
        Push(Number(form.dFileDefault));
        nArgs++;
    }
    else if (form.kind != formRoundedResult && form.nDefaultAt >= 0 && nArgs == form.nDefaultAt + 1 &&
             ConstantValue(m_aNodes, m_nNodes, arg(nArgs - 1), d) && d == form.dEngineDefault)
    {
        // What the engine assumes anyway is left out, as the writer leaves it to the engine.
        Pop();
        nArgs--;
    }
    if (form.nFromOne >= 0 && form.nFromOne < nArgs)
        arg(form.nFromOne) = Offset(arg(form.nFromOne), -1);
    if (form.kind == formNumbersCounted)
    {
        for (int k = 0; k < nArgs; k++)
            if (m_aNodes[arg(k)].nKind != GX_NODE_CELL && m_aNodes[arg(k)].nKind != GX_NODE_RANGE)
                Fail(GX_TOKERR_UNSUPPORTED);
        WORD nHere = NewNode(GX_NODE_RELATIVE);
        m_aNodes[nHere].w[0] = m_aNodes[nHere].w[1] = GX_NO_NODE;
        Push(nHere);
        Call(GXLookupFunction("ISNUMBER"), 1);
        nArgs++;
    }
    Call(GXLookupFunction(form.pszEngine), nArgs);
    switch (form.kind)
    {
    case formShiftedResult:
        Push(Offset(Pop(), form.dResult));
        break;
    case formNegatedResult: {
        WORD nCall = Pop();
        Push(NewOperator(GX_OP_NEG, GX_NO_NODE, nCall));
        break;
    }
    case formRoundedResult:
        // All the digits a double holds are the engine's result itself.
        if (dDigits >= FULL_DIGITS)
            return;
        Push(Number(dDigits));
        Call(GXLookupFunction("ROUND"), 2);
        break;
    default:
        return;
    }
    m_abResultForm[m_aStack[m_nStack - 1]] = true;
}

// What the writer adds to a result that the file counts otherwise ("COLUMN(A1)-1",
// "-IPMT(...)") cancels the reader's form of it: the engine's call comes back as it was. The
// node that stands for the operation, or GX_NO_NODE.
WORD CTokenReader::UnwrapResult(int nOperator, WORD nLeft, WORD nRight)
{
    WORD nOperand = nOperator == GX_OP_NEG ? nRight : nLeft;
    if ((int)nOperand >= m_nNodes || !m_abResultForm[nOperand])
        return GX_NO_NODE;
    const GX_EXPR_NODE& n = m_aNodes[nOperand];
    if (nOperator == GX_OP_NEG && n.nKind == GX_NODE_OPERATOR && n.nOperator == GX_OP_NEG)
        return n.nLink2;
    if ((nOperator == GX_OP_ADD || nOperator == GX_OP_SUB) && m_aNodes[nRight].nKind == GX_NODE_NUMBER &&
        n.nKind == GX_NODE_OPERATOR && n.nOperator != GX_OP_NEG)
    {
        double d = m_aNodes[nRight].dValue;
        return Offset(nOperand, nOperator == GX_OP_ADD ? d : -d);
    }
    return GX_NO_NODE;
}

// An operand plus dDelta; a constant or a constant term takes the difference itself.
WORD CTokenReader::Offset(WORD i, double dDelta)
{
    GX_EXPR_NODE& n = m_aNodes[i];
    if (n.nKind == GX_NODE_NUMBER)
    {
        n.dValue += dDelta;
        return i;
    }
    if (n.nKind == GX_NODE_OPERATOR && (n.nOperator == GX_OP_ADD || n.nOperator == GX_OP_SUB) &&
        n.nLink2 < m_nNodes && m_aNodes[n.nLink2].nKind == GX_NODE_NUMBER)
    {
        double dTerm = m_aNodes[n.nLink2].dValue * (n.nOperator == GX_OP_ADD ? 1 : -1) + dDelta;
        if (dTerm == 0)
        {
            // Its parentheses held the term; those the context needs come back at the end.
            m_aNodes[n.nLink1].nFlags &= ~GX_NF_PAREN;
            return n.nLink1;
        }
        n.nOperator = dTerm > 0 ? GX_OP_ADD : GX_OP_SUB;
        m_aNodes[n.nLink2].dValue = fabs(dTerm);
        return i;
    }
    WORD nTerm = Number(fabs(dDelta));
    return NewOperator(dDelta > 0 ? GX_OP_ADD : GX_OP_SUB, i, nTerm);
}

// The file's ISERROR counts #N/A as an error, the engine's ISERROR does not (it is the file's
// ISERR): the call becomes the engine's node of the file's ISERROR, one call on its argument.
void CTokenReader::ErrorOrNA(int nArgs)
{
    if (nArgs != 1)
        Fail(nArgs < 1 ? GX_ERR_TOOFEWARGS : GX_ERR_TOOMANYARGS);
    Call(GXFileIsErrorFunction(), 1);
}

// IF of two or three arguments; without a false branch the result is FALSE (0).
void CTokenReader::If(int nArgs)
{
    if (nArgs < 2)
        Fail(GX_ERR_TOOFEWARGS);
    if (nArgs > 3)
        Fail(GX_ERR_TOOMANYARGS);
    if (nArgs > m_nStack)
        Fail(GX_TOKERR_STACK);
    WORD nFalse = nArgs == 3 ? Pop() : Number(0);
    WORD nTrue = Pop();
    WORD nCond = Pop();
    WORD nBranches = NewNode(GX_NODE_BRANCHES);
    m_aNodes[nBranches].nLink1 = nTrue;
    m_aNodes[nBranches].nLink2 = nFalse;
    WORD nOp = NewOperator(GX_OP_COND, nCond, nBranches);
    m_aNodes[nBranches].w[0] = nOp;
    Push(nOp);
}

// A corner of a reference. In the relative form (shared formulas) a relative row is a signed
// offset from the formula's row and a relative column a signed 8-bit offset from its column;
// both wrap at the sheet's edge as in the file's own arithmetic.
void CTokenReader::Corner(WORD r, WORD c, BOOL bRelative, DWORD& nRow, DWORD& nCol, BOOL& bAbsRow,
                          BOOL& bAbsCol) const
{
    BOOL bRelRow = (c & 0x8000) != 0, bRelCol = (c & 0x4000) != 0;
    if (bRelative)
    {
        nRow = bRelRow ? (WORD)(m_nRow + (short)r) : r;
        nCol = bRelCol ? (BYTE)(m_nCol + (signed char)(c & 0xFF)) : (c & 0xFF);
    }
    else
    {
        nRow = r;
        nCol = c & 0x3FFF;
    }
    nRow++;
    if (nCol > GX_MAX_COL)
        Fail(GX_TOKERR_RANGE);
    bAbsRow = !bRelRow;
    bAbsCol = !bRelCol;
}

void CTokenReader::Reference(int nCorners, BOOL bRelative)
{
    const BYTE* p = Take(nCorners == 1 ? 5 : 9);
    WORD r1 = WordAt(p + 1), r2 = r1, c1, c2;
    if (nCorners == 1)
        c1 = c2 = WordAt(p + 3);
    else
    {
        r2 = WordAt(p + 3);
        c1 = WordAt(p + 5);
        c2 = WordAt(p + 7);
    }
    DWORD nRow1, nCol1, nRow2, nCol2;
    BOOL bAbsRow1, bAbsCol1, bAbsRow2, bAbsCol2;
    Corner(r1, c1, bRelative, nRow1, nCol1, bAbsRow1, bAbsCol1);
    Corner(r2, c2, bRelative, nRow2, nCol2, bAbsRow2, bAbsCol2);
    BOOL bSingle = r1 == r2 && c1 == c2;
    WORD i = NewNode(bSingle ? GX_NODE_CELL : GX_NODE_RANGE);
    GX_RANGE& range = m_aNodes[i].range;
    range.w1 = range.w2 = range.w3 = 0;
    range.SetRow1(nRow1);
    range.SetCol1(nCol1);
    range.SetRow2(nRow2);
    range.SetCol2(nCol2);
    range.SetFlag(GX_RANGE::absRow1, bAbsRow1);
    range.SetFlag(GX_RANGE::absCol1, bAbsCol1);
    range.SetFlag(GX_RANGE::absRow2, bAbsRow2);
    range.SetFlag(GX_RANGE::absCol2, bAbsCol2);
    range.SetFlag(GX_RANGE::single, bSingle);
    // Only corners the wrong way round need the engine's order; the rest already are in it.
    if (!bSingle && (range.Row2() < range.Row1() || range.Col2() < range.Col1()))
        GXNormalizeRange(&range);
    Push(i);
}

// How tightly an operator binds in the engine's text, loosest 0; operands are 14.
int OperatorLevel(const GX_EXPR_NODE& n)
{
    static const BYTE s_aLevels[GX_OP_COUNT] = {9,  9, 11, 11, 10, 10, 12, 10, 2, 1, 11, 5,  3, 4,
                                                11, 8, 8,  6,  6,  7,  7,  7,  7, 0, 13, 13, 14};
    if (n.nKind == GX_NODE_NUMBER)
        return n.dValue < 0 ? 11 : 14; // written with a leading minus
    if (n.nKind != GX_NODE_OPERATOR || n.nOperator >= GX_OP_COUNT)
        return 14;
    return s_aLevels[n.nOperator];
}

int Precedence(const GX_EXPR_NODE& n)
{
    return (n.nFlags & GX_NF_PAREN) ? 14 : OperatorLevel(n);
}

BOOL HasOperands(const GX_EXPR_NODE& n)
{
    return n.nKind == GX_NODE_OPERATOR || n.nKind == GX_NODE_ARGLIST || n.nKind == GX_NODE_BRANCHES ||
           n.nKind == GX_NODE_CALL;
}

// Tokens carry no precedence; the text must. Marks the operands that need parentheses.
void AddParentheses(GX_FORMULA& f, WORD i, int nDepth)
{
    if (i >= (WORD)f.nNodes || nDepth > f.nNodes)
        return;
    GX_EXPR_NODE& n = f.pNodes[i];
    auto need = [&](WORD c, int nLevel) {
        if (c < (WORD)f.nNodes && Precedence(f.pNodes[c]) < nLevel)
            f.pNodes[c].nFlags |= GX_NF_PAREN;
    };
    if (n.nKind == GX_NODE_OPERATOR && n.nOperator < GX_OP_COUNT)
    {
        int nLevel = OperatorLevel(n);
        switch (n.nOperator)
        {
        case GX_OP_PLUS:
        case GX_OP_NEG:
        case GX_OP_NOT:
        case GX_OP_COMPL:
            need(n.nLink2, 12);
            break;
        case GX_OP_POW:
            need(n.nLink1, 13);
            need(n.nLink2, 13);
            break;
        case GX_OP_PERCENT:
            need(n.nLink2, 14);
            break;
        case GX_OP_RANGE:
            need(n.nLink1, 14);
            need(n.nLink2, 14);
            break;
        case GX_OP_COND:
            need(n.nLink1, 1);
            break;
        case GX_OP_ERRLIT:
            break;
        default: // left-associative binary operators
            need(n.nLink1, nLevel);
            need(n.nLink2, nLevel + 1);
            break;
        }
    }
    // Only nodes with operands have anything to mark: the walk does not step onto the others.
    auto descend = [&](WORD c) {
        if (c < (WORD)f.nNodes && HasOperands(f.pNodes[c]))
            AddParentheses(f, c, nDepth + 1);
    };
    if (n.nKind == GX_NODE_OPERATOR || n.nKind == GX_NODE_ARGLIST || n.nKind == GX_NODE_BRANCHES)
    {
        descend(n.nLink1);
        descend(n.nLink2);
    }
    else if (n.nKind == GX_NODE_CALL)
        descend(n.nLink2);
}

void AppendWord(std::vector<BYTE>& out, WORD w)
{
    out.push_back((BYTE)w);
    out.push_back((BYTE)(w >> 8));
}
} // namespace

int GXGetExcelFunctionFlag(int nNumber)
{
    // The file's argument counts where the number table holds none or another: COUNTA takes any
    // number, SMALL exactly two.
    static const struct
    {
        int nNumber, nArgs;
    } s_aFileCounts[] = {{169, -1}, {326, 2}};
    for (const auto& c : s_aFileCounts)
        if (c.nNumber == nNumber)
            return c.nArgs;
    GX_EXCEL_FUNCTION_ENTRY* p = GXExcelFunctionEntry(nNumber);
    return p != NULL ? p->nArgCount : 0;
}

void GXStoreWord(BYTE* p, WORD w)
{
    p[0] = (BYTE)w;
    p[1] = (BYTE)(w >> 8);
}

namespace
{
// Writes the cell's formula into the nCap bytes at p: the bytes written, or -1 when it cannot be
// said at all or, then *pbFull set, not in nCap bytes.
int WriteTokens(const GX_CELL* pCell, BYTE* p, size_t nCap, BOOL* pbFull = NULL)
{
    if (pbFull != NULL)
        *pbFull = FALSE;
    if (pCell == NULL || pCell->pFormula == NULL || pCell->pFormula->pNodes == NULL)
        return -1;
    CTokenWriter writer(*pCell->pFormula, pCell->nRow, pCell->nCol, p, nCap);
    BOOL bOk = writer.Node(pCell->pFormula->nValueRoot);
    if (pbFull != NULL)
        *pbFull = writer.Full();
    return bOk && !writer.Full() ? (int)writer.Size() : -1;
}
} // namespace

BOOL GXWriteFormulaTokens(const GX_CELL* pCell, std::vector<BYTE>& tokens)
{
    // Nearly every formula fits the small buffer; a longer one is written again into the largest.
    BYTE small[256];
    BOOL bFull;
    int nSize = WriteTokens(pCell, small, sizeof(small), &bFull);
    if (nSize >= 0)
        tokens.insert(tokens.end(), small, small + nSize);
    if (!bFull)
        return nSize >= 0;
    size_t nStart = tokens.size();
    tokens.resize(nStart + GX_EXCEL_MAX_TOKENS);
    nSize = WriteTokens(pCell, tokens.data() + nStart, GX_EXCEL_MAX_TOKENS);
    tokens.resize(nStart + std::max(nSize, 0));
    return nSize >= 0;
}

void GXBuildFormulaResult(int nSheet, const GX_CELL* pCell, BYTE* pResult, CString& strText)
{
    memset(pResult, 0, 8);
    pResult[6] = pResult[7] = 0xFF;
    strText.Empty();
    GX_VALUE v;
    v.nKind = GX_CELLVALUE_NONE;
    if (pCell != NULL)
        GXGetCellValue(nSheet, pCell->nRow, pCell->nCol, &v);
    switch (v.nKind)
    {
    case GX_CELLVALUE_EMPTY:
        pResult[0] = 2;
        pResult[2] = 0x2A; // #N/A
        break;
    case GX_CELLVALUE_ERROR:
        pResult[0] = 2;
        pResult[2] = 0x0F; // #VALUE!
        break;
    case GX_CELLVALUE_NUMBER:
        memcpy(pResult, &v.dValue, 8);
        break;
    case GX_CELLVALUE_HEAPSTR:
    case GX_CELLVALUE_INLINESTR:
        strText = v.pszValue;
        GXFreeMemory(v.pszValue);
        break;
    }
    // A text result without characters has a marker of its own and no STRING record.
    if (pResult[6] == 0xFF && pResult[7] == 0xFF && pResult[0] == 0 && strText.IsEmpty())
        pResult[0] = 3;
}

BOOL GXBuildFormulaRecords(int nSheet, const GX_CELL* pCell, WORD nRow, WORD nCol, WORD nXF,
                           std::vector<BYTE>& records)
{
    std::vector<BYTE> tokens;
    if (!GXWriteFormulaTokens(pCell, tokens) || tokens.empty())
    {
        // An error value that the tokens cannot say is the file's error constant, so that it
        // stays an error; any other value the caller writes as it is.
        BYTE result[8];
        CString strText;
        GXBuildFormulaResult(nSheet, pCell, result, strText);
        if (!(result[6] == 0xFF && result[7] == 0xFF && result[0] == 2))
            return FALSE;
        tokens.assign({TOK_ERROR, result[2]});
    }
    GXBuildFormulaRecords(nSheet, pCell, tokens, nRow, nCol, nXF, records);
    return TRUE;
}

void GXBuildFormulaRecords(int nSheet, const GX_CELL* pCell, const std::vector<BYTE>& tokens, WORD nRow,
                           WORD nCol, WORD nXF, std::vector<BYTE>& records)
{
    BYTE result[8];
    CString strText;
    GXBuildFormulaResult(nSheet, pCell, result, strText);
    AppendWord(records, 0x06);
    AppendWord(records, (WORD)(22 + tokens.size()));
    AppendWord(records, nRow);
    AppendWord(records, nCol);
    AppendWord(records, nXF);
    records.insert(records.end(), result, result + 8);
    AppendWord(records, 3); // calculate on load
    AppendWord(records, 0);
    AppendWord(records, 0);
    AppendWord(records, (WORD)tokens.size());
    records.insert(records.end(), tokens.begin(), tokens.end());
    if (!strText.IsEmpty())
    {
        std::vector<BYTE> body;
        GXAppendBiffString(body, strText, GX_MAX_TEXT, FALSE);
        AppendWord(records, 0x207);
        AppendWord(records, (WORD)body.size());
        records.insert(records.end(), body.begin(), body.end());
    }
}

int GXParseFormulaTokens(const BYTE* pTokens, int nLength, WORD nRow, WORD nCol, GX_FORMULA* pFormula,
                         BOOL* pbMemoryTokens, BOOL* pbOtherValues)
{
    if (pbMemoryTokens != NULL)
        *pbMemoryTokens = FALSE;
    if (pbOtherValues != NULL)
        *pbOtherValues = FALSE;
    pFormula->nValueRoot = pFormula->nConstraintRoot = pFormula->nTargetRoot = GX_NO_NODE;
    pFormula->nNodes = 0;
    pFormula->pNodes = NULL;
    pFormula->pszComment = NULL;
    if (pTokens == NULL || nLength <= 0)
        return GX_TOKERR_LEFTOVER;
    CTokenReader reader(pTokens, nLength, nRow, nCol);
    if (pbOtherValues != NULL)
        reader.AllowOtherValues();
    int nError = reader.Parse(pFormula);
    if (pbMemoryTokens != NULL)
        *pbMemoryTokens = reader.HoldsMemoryTokens();
    if (pbOtherValues != NULL)
        *pbOtherValues = nError == 0 && reader.HoldsOtherValues();
    return nError;
}

int GXFormulaTokensToText(int nSheet, const BYTE* pTokens, int nLength, WORD nRow, WORD nCol,
                          CString& strText)
{
    strText.Empty();
    GX_FORMULA f;
    int nError = GXParseFormulaTokens(pTokens, nLength, nRow, nCol, &f);
    if (nError != 0)
        return nError;
    std::string s;
    GXFormulaToText(nSheet, &f, s);
    GXFreeFormulaParts(&f);
    GX_FORMULA check = {GX_NO_NODE, GX_NO_NODE, GX_NO_NODE, 0, NULL, NULL};
    int nCode, nPos;
    if (!ParseFormula(nSheet, s.c_str(), &check, nCode, nPos))
        return GX_TOKERR_TEXT;
    GXFreeFormulaParts(&check);
    strText = s.c_str();
    return 0;
}

int GXErrorLiteralOfFileCode(BYTE nCode)
{
    for (int k = GX_ERRLIT_NULL; k < GX_ERRLIT_COUNT; k++)
        if (s_aErrorCodes[k] == nCode)
            return k;
    return -1;
}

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
// The size of the token at p[i] of a formula that stands alone in its cell; 0 for a token that
// does not (names, other sheets, constant arrays, cached areas, the relative forms of shared
// formulas) or that runs past the n bytes.
int StandAloneTokenSize(const BYTE* p, int i, int n)
{
    const BYTE t = p[i];
    int nSize = 0;
    if (t >= 0x80)
        return 0;
    if (t >= 0x20)
    {
        // Operand classes share a size.
        static const signed char s_aSizes[32] = {0, 3, 4, 0, 5, 9, 0, 7, 7, 3, 5, 9, 0, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        nSize = s_aSizes[t & 0x1F];
    }
    else if (t >= 0x03 && t <= 0x16)
        nSize = 1;
    else if (t == TOK_STRING && i + 2 < n)
        nSize = 3 + p[i + 1] * ((p[i + 2] & 1) ? 2 : 1);
    else if (t == TOK_ATTR && i + 3 < n)
        nSize = 4 + ((p[i + 1] & ATTR_CHOOSE) ? 2 * (p[i + 2] | (p[i + 3] << 8)) + 2 : 0);
    else if (t == TOK_ERROR || t == 0x1D)
        nSize = 2;
    else if (t == 0x1E)
        nSize = 3;
    else if (t == TOK_NUMBER)
        nSize = 9;
    return nSize <= n - i ? nSize : 0;
}

DWORD WordOf(const BYTE* p)
{
    return (DWORD)(p[0] | (p[1] << 8));
}
} // namespace

BOOL GXTokensStandAlone(const BYTE* p, int n)
{
    if (p == NULL || n <= 0)
        return FALSE;
    for (int i = 0; i < n;)
    {
        const int nSize = StandAloneTokenSize(p, i, n);
        if (nSize == 0)
            return FALSE;
        i += nSize;
    }
    return TRUE;
}

namespace
{
// One row or column index of a reference as lines nFirst on move by nDelta (removed when
// negative); FALSE when it lies in removed lines or moves off the file's sheet.
BOOL ShiftIndex(DWORD& nIndex, DWORD nFirst, long nDelta, DWORD nMax)
{
    if (nIndex < nFirst)
        return TRUE;
    if (nDelta < 0 && nIndex < nFirst + (DWORD)-nDelta)
        return FALSE;
    const long long nNew = (long long)nIndex + nDelta;
    if (nNew < 0 || nNew > (long long)nMax)
        return FALSE;
    nIndex = (DWORD)nNew;
    return TRUE;
}

// Calls visit(pRows, pCols, nCorners) for each reference and area of standalone tokens, until it
// answers FALSE. A reference: its row, then its column with the relative flags in the top bits;
// an area: its two rows, then its two columns.
template <class Visit> BOOL ForEachReference(BYTE* p, int n, Visit visit)
{
    for (int i = 0; i < n; i += StandAloneTokenSize(p, i, n))
    {
        const BYTE t = p[i];
        const int nKind = t >= 0x20 ? (t & 0x1F) : 0;
        if (nKind != 0x04 && nKind != 0x05)
            continue;
        const int nCorners = nKind == 0x04 ? 1 : 2;
        if (!visit(p + i + 1, p + i + 1 + 2 * nCorners, nCorners))
            return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL GXShiftFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst, long nDelta)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    const DWORD nMax = bRows ? MAX_FILE_ROW - 1 : MAX_FILE_COL;
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        // An area from the first to the last line moves as the engine moves it, whose area it is
        // not a whole column (row): its end then leaves the sheet, and the bytes go.
        BYTE* pAt = bRows ? pRows : pCols;
        for (int k = 0; k < nCorners; k++)
        {
            BYTE* q = pAt + 2 * k;
            const DWORD nFlags = bRows ? 0 : (WordOf(q) & 0xC000);
            DWORD nIndex = bRows ? WordOf(q) : (WordOf(q) & 0x3FFF);
            if (!ShiftIndex(nIndex, nFirst, nDelta, nMax))
                return FALSE;
            GXStoreWord(q, (WORD)(nIndex | nFlags));
        }
        return TRUE;
    });
}

BOOL GXMoveFormulaTokens(std::vector<BYTE>& tokens, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                         long nDown, long nAcross)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    auto inside = [&](DWORD r, DWORD c) { return r >= nTop && r <= nBottom && c >= nLeft && c <= nRight; };
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        int nIn = 0;
        for (int k = 0; k < nCorners; k++)
            nIn += inside(WordOf(pRows + 2 * k), WordOf(pCols + 2 * k) & 0x3FFF) ? 1 : 0;
        // An area reaching over the block with no corner in it: not the bytes' to follow.
        if (nIn == 0)
            return !(nCorners == 2 && WordOf(pRows) <= nBottom && WordOf(pRows + 2) >= nTop &&
                     (WordOf(pCols) & 0x3FFF) <= nRight && (WordOf(pCols + 2) & 0x3FFF) >= nLeft);
        if (nIn != nCorners)
            return FALSE;
        for (int k = 0; k < nCorners; k++)
        {
            const long long nRow = (long long)WordOf(pRows + 2 * k) + nDown;
            const long long nCol = (long long)(WordOf(pCols + 2 * k) & 0x3FFF) + nAcross;
            if (nRow < 0 || nRow > (long long)MAX_FILE_ROW - 1 || nCol < 0 || nCol > (long long)MAX_FILE_COL)
                return FALSE;
            GXStoreWord(pRows + 2 * k, (WORD)nRow);
            GXStoreWord(pCols + 2 * k, (WORD)(nCol | (WordOf(pCols + 2 * k) & 0xC000)));
        }
        return TRUE;
    });
}

BOOL GXCopyFormulaTokens(std::vector<BYTE>& tokens, long nDown, long nAcross)
{
    // Rewritten into a copy: a reference refused after others moved leaves the tokens as they were.
    std::vector<BYTE> copied = tokens;
    BYTE* p = copied.data();
    const int n = (int)copied.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    const BOOL bCopied = ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        for (int k = 0; k < nCorners; k++)
        {
            // The column word's top bits: the row relative (0x8000), the column relative (0x4000).
            const DWORD nColWord = WordOf(pCols + 2 * k);
            long long nRow = WordOf(pRows + 2 * k), nCol = nColWord & 0x3FFF;
            if (nColWord & 0x8000)
                nRow += nDown;
            if (nColWord & 0x4000)
                nCol += nAcross;
            if (nRow < 0 || nRow > (long long)MAX_FILE_ROW - 1 || nCol < 0 || nCol > (long long)MAX_FILE_COL)
                return FALSE;
            GXStoreWord(pRows + 2 * k, (WORD)nRow);
            GXStoreWord(pCols + 2 * k, (WORD)(nCol | (nColWord & 0xC000)));
        }
        // An area whose first corner passed the second, each part alone: its corners change
        // places with their relative flags, as the engine orders its own.
        if (nCorners == 2 && WordOf(pRows) > WordOf(pRows + 2))
        {
            const DWORD nRow1 = WordOf(pRows), nCol1 = WordOf(pCols), nCol2 = WordOf(pCols + 2);
            GXStoreWord(pRows, (WORD)WordOf(pRows + 2));
            GXStoreWord(pRows + 2, (WORD)nRow1);
            GXStoreWord(pCols, (WORD)((nCol1 & ~0x8000u) | (nCol2 & 0x8000)));
            GXStoreWord(pCols + 2, (WORD)((nCol2 & ~0x8000u) | (nCol1 & 0x8000)));
        }
        if (nCorners == 2 && (WordOf(pCols) & 0x3FFF) > (WordOf(pCols + 2) & 0x3FFF))
        {
            const DWORD nCol1 = WordOf(pCols), nCol2 = WordOf(pCols + 2);
            GXStoreWord(pCols, (WORD)((nCol1 & 0x8000) | (nCol2 & 0x7FFF)));
            GXStoreWord(pCols + 2, (WORD)((nCol2 & 0x8000) | (nCol1 & 0x7FFF)));
        }
        return TRUE;
    });
    if (bCopied)
        tokens.swap(copied);
    return bCopied;
}

BOOL GXReorderFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst,
                            const std::vector<DWORD>& newIndex, BOOL bAreasFollow)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n) || newIndex.empty())
        return FALSE;
    const DWORD nLast = nFirst + (DWORD)newIndex.size() - 1;
    const DWORD nMax = bRows ? MAX_FILE_ROW - 1 : MAX_FILE_COL;
    const DWORD nMask = bRows ? 0xFFFF : 0x3FFF;
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        BYTE* pAt = bRows ? pRows : pCols;
        const DWORD a = std::min(WordOf(pAt) & nMask, WordOf(pAt + 2 * (nCorners - 1)) & nMask);
        const DWORD b = std::max(WordOf(pAt) & nMask, WordOf(pAt + 2 * (nCorners - 1)) & nMask);
        // As the engine's references: by their first line, but one over the whole span holds the
        // same cells in another order, and a sort moves only those within one line.
        if (a < nFirst || a > nLast || (a == nFirst && b >= nLast) || (a != b && !bAreasFollow))
            return TRUE;
        const long long nDelta = (long long)newIndex[a - nFirst] - a;
        for (int k = 0; k < nCorners; k++)
        {
            BYTE* q = pAt + 2 * k;
            const DWORD nFlags = WordOf(q) & ~nMask;
            const long long nNew = (long long)(WordOf(q) & nMask) + nDelta;
            if (nNew < 0 || nNew > (long long)nMax)
                return FALSE;
            GXStoreWord(q, (WORD)((DWORD)nNew | nFlags));
        }
        return TRUE;
    });
}

void GXTokensLastPlace(const BYTE* p, int n, DWORD& nLastRow, DWORD& nLastCol)
{
    nLastRow = nLastCol = 0;
    if (!GXTokensStandAlone(p, n))
        return;
    for (int i = 0; i < n; i += StandAloneTokenSize(p, i, n))
    {
        // A reference: its row, then its column with the relative flags in the top bits; an
        // area: its two rows, then its two columns.
        const BYTE t = p[i];
        if (t >= 0x20 && (t & 0x1F) == 0x04)
        {
            nLastRow = std::max(nLastRow, WordOf(p + i + 1));
            nLastCol = std::max(nLastCol, WordOf(p + i + 3) & 0x3FFF);
        }
        else if (t >= 0x20 && (t & 0x1F) == 0x05)
        {
            nLastRow = std::max({nLastRow, WordOf(p + i + 1), WordOf(p + i + 3)});
            nLastCol = std::max({nLastCol, WordOf(p + i + 5) & 0x3FFF, WordOf(p + i + 7) & 0x3FFF});
        }
    }
}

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

void GXAppendBiffString(std::vector<BYTE>& out, const char* pszText, int nMaxChars, BOOL bByteCount)
{
    std::vector<WORD> w = GXExAnsiToWide(pszText);
    if ((int)w.size() > nMaxChars)
        w.resize(nMaxChars);
    BOOL bWide = FALSE;
    for (WORD ch : w)
        bWide = bWide || ch > 0xFF;
    if (bByteCount)
        out.push_back((BYTE)w.size());
    else
        AppendWord(out, (WORD)w.size());
    out.push_back(bWide ? 1 : 0);
    for (WORD ch : w)
    {
        out.push_back((BYTE)ch);
        if (bWide)
            out.push_back((BYTE)(ch >> 8));
    }
}

CString GXBiffCharsToText(const BYTE* p, int nChars, BYTE nOption)
{
    std::vector<WORD> w(nChars);
    for (int i = 0; i < nChars; i++)
        w[i] = (nOption & 1) ? (WORD)(p[2 * i] | (p[2 * i + 1] << 8)) : (WORD)p[i];
    CString s;
    GXExWideToAnsi(w.data(), (DWORD)nChars, s);
    return s;
}

void GXCreateDefaultWorksheetFunctions()
{
    GXGetEngineState()->SetWorksheetFunctions(new CGXDefaultWorksheetFunctions);
}
