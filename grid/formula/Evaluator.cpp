// Evaluation of nodes and operators, conversions, function calls and the evaluation entry.
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/WorksheetFunctions.h"
#include <errno.h>
#include <math.h>
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>

// Turns a parsed formula, an array of nodes linked by index, into one value. GXEvaluateExpression
// sets up the evaluation state and starts at the root; EvaluateNode hands operators to their
// function in s_aOperators and calls to GXEvaluateFunctionCall, and both come back to it for their
// operands. A reference stays a reference until GXResolveValue or a numeric operand reads the
// cell. Errors unwind as GXEvalException to GXEvaluateExpression, which makes them an error value.
// A text in a value is a tracked block with one owner, so code passing it on empties the holder it
// came from.
GX_VALUE GXNumberValue(double d)
{
    GX_VALUE v;
    memset(&v, 0, sizeof(v));
    v.nKind = GX_VALUE_NUMBER;
    v.dValue = d;
    return v;
}

// Keeps the detail pointer as given, without copying, so the text must outlive the value.
GX_VALUE GXErrorValue(int nCode, const char* pszDetail)
{
    GX_VALUE v;
    memset(&v, 0, sizeof(v));
    v.nKind = GX_VALUE_ERROR;
    v.error.nCode = (DWORD)nCode;
    v.error.pszDetail = pszDetail;
    return v;
}

GX_VALUE GXEmptyValue()
{
    GX_VALUE v;
    memset(&v, 0, sizeof(v));
    v.nKind = GX_VALUE_EMPTY;
    return v;
}

// Only texts own memory. The value becomes empty afterwards, so releasing it again does nothing.
void GXReleaseValue(GX_VALUE& value)
{
    if (value.nKind == GX_VALUE_STRING)
    {
        GXFreeMemory(value.pszValue);
        value.pszValue = NULL;
        value.nKind = GX_VALUE_EMPTY;
    }
}

namespace
{
// An operand whose string is freed however the operator ends.
struct Operand
{
    GX_VALUE v;
    explicit Operand(const GX_VALUE& value) : v(value)
    {
    }
    ~Operand()
    {
        GXReleaseValue(v);
    }
    // A copy would release the same text a second time.
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
};

int Sheet()
{
    return GXGetEvalState()->nSheet;
}

// GXRaiseError throws only while an evaluation runs. The throw here covers calls from outside one,
// so control does not come back in either case.
[[noreturn]] void Raise(int nCode)
{
    GXRaiseError(nCode, NULL);
    throw GXEvalException();
}

void RaiseValue(const GX_VALUE& v)
{
    GXRaiseError((int)v.error.nCode, v.error.pszDetail);
    throw GXEvalException();
}

// The number a cell holds, read as GXResolveValue reads it: FALSE when the cell holds anything
// else, which the caller then resolves the long way.
BOOL CellNumber(int nSheet, const GX_RANGE& ref, double* pd)
{
    GX_CELL* pCell = GXFindCellRecord(nSheet, ref.Row1(), ref.Col1());
    if (pCell == NULL)
        return FALSE;
    // Must come before the content and value are looked at: a pending recalculation can change
    // both.
    GXBringCellUpToDate(nSheet, pCell);
    if (pCell->Content() == GX_CONTENT_NONE || pCell->ValueKind() != GX_CELLVALUE_NUMBER)
        return FALSE;
    *pd = pCell->dValue;
    return TRUE;
}

// An operand evaluated as a value and converted to a number.
double NumericValue(const GX_EXPR_NODE* pNodes, WORD n)
{
    // GXValueToNumber leaves a text it is given to its caller, so the operand here is what
    // releases it, also when the conversion raises.
    Operand a(EvaluateNode(const_cast<GX_EXPR_NODE*>(pNodes), n, 1));
    return GXValueToNumber(Sheet(), a.v);
}

inline double Numeric(const GX_EXPR_NODE* pNodes, WORD n)
{
    // Numbers and references to cells holding numbers, nearly every operand, skip the values'
    // round trip, and are read in the operator itself: the long way has a function of its own,
    // whose frame every operand set up and took down.
    const GX_EXPR_NODE& node = pNodes[n];
    double d;
    if (node.nKind == GX_NODE_NUMBER)
        return node.dValue;
    if (node.nKind == GX_NODE_CELL && CellNumber(Sheet(), node.range, &d))
        return d;
    return NumericValue(pNodes, n);
}

// Unlike Numeric, a reference to a cell holding text counts as 0 here, because GXValueToInteger
// treats it so.
int Integer(const GX_EXPR_NODE* pNodes, WORD n)
{
    Operand a(EvaluateNode(const_cast<GX_EXPR_NODE*>(pNodes), n, 1));
    return GXValueToInteger(Sheet(), a.v);
}

GX_VALUE OpAdd(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    // Taken into a local first: C++ leaves the order of the two sides of + open, and with two
    // failing operands the left one's error is to be reported.
    double a = Numeric(p, n.nLink1);
    return GXNumberValue(a + Numeric(p, n.nLink2));
}
GX_VALUE OpSub(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    double a = Numeric(p, n.nLink1);
    return GXNumberValue(a - Numeric(p, n.nLink2));
}
GX_VALUE OpPlus(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    return GXNumberValue(Numeric(p, n.nLink2));
}
GX_VALUE OpNeg(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    return GXNumberValue(-Numeric(p, n.nLink2));
}
GX_VALUE OpMul(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    double a = Numeric(p, n.nLink1);
    return GXNumberValue(a * Numeric(p, n.nLink2));
}
GX_VALUE OpDiv(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    double a = Numeric(p, n.nLink1);
    double b = Numeric(p, n.nLink2);
    if (b == 0)
        Raise(GX_ERR_DIVZERO);
    return GXNumberValue(a / b);
}
// pow does not set errno under every runtime when it overflows: a finite pair giving an
// infinite or undefined result counts as the error too.
GX_VALUE OpPow(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    double a = Numeric(p, n.nLink1);
    double b = Numeric(p, n.nLink2);
    errno = 0;
    double r = pow(a, b);
    if (errno != 0 || (isfinite(a) && isfinite(b) && !isfinite(r)))
        Raise(GX_ERR_DIVZERO);
    return GXNumberValue(r);
}
// Works on 32-bit integers, fractions cut off, and the result takes the sign of the left operand:
// 7.9 % 4 gives 3, -7 % 4 gives -3.
GX_VALUE OpMod(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    int a = Integer(p, n.nLink1);
    int b = Integer(p, n.nLink2);
    if (b == 0)
        Raise(GX_ERR_MODZERO);
    return GXNumberValue(b == -1 ? 0 : a % b); // INT_MIN % -1 traps
}
GX_VALUE OpAnd(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    // A zero on the left settles the result, so the right side is not evaluated and an error in it
    // does not surface. OpOr does the same for a nonzero left side.
    if (Numeric(p, n.nLink1) == 0)
        return GXNumberValue(0);
    return GXNumberValue(Numeric(p, n.nLink2) != 0 ? 1 : 0);
}
GX_VALUE OpOr(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    if (Numeric(p, n.nLink1) != 0)
        return GXNumberValue(1);
    return GXNumberValue(Numeric(p, n.nLink2) != 0 ? 1 : 0);
}
GX_VALUE OpNot(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    return GXNumberValue(Numeric(p, n.nLink2) == 0 ? 1 : 0);
}

// "&": strings concatenate, numbers are ANDed bitwise.
GX_VALUE OpConcat(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    GX_EXPR_NODE* pNodes = const_cast<GX_EXPR_NODE*>(p);
    Operand a(EvaluateNode(pNodes, n.nLink1, 1));
    Operand ra(GXResolveValue(Sheet(), a.v));
    // GXResolveValue returns a value that is not a reference unchanged, so a and ra point at the
    // same text; emptying a leaves ra as its one owner.
    if (a.v.nKind != GX_VALUE_CELL)
        a.v.nKind = GX_VALUE_EMPTY; // ra holds it now
    Operand b(EvaluateNode(pNodes, n.nLink2, 1));
    Operand rb(GXResolveValue(Sheet(), b.v));
    if (b.v.nKind != GX_VALUE_CELL)
        b.v.nKind = GX_VALUE_EMPTY;
    // Both operands are evaluated before either kind is checked, so an error raised while
    // evaluating the right one comes before a complaint about the left one's kind.
    for (GX_VALUE* v : {&ra.v, &rb.v})
    {
        if (v->nKind == GX_VALUE_ERROR)
            RaiseValue(*v);
        if (v->nKind != GX_VALUE_NUMBER && v->nKind != GX_VALUE_STRING)
            Raise(GX_ERR_CONCAT);
    }
    if (ra.v.nKind != rb.v.nKind)
        Raise(GX_ERR_SAMETYPE);
    // 6 & 3 gives 2. Fractions are cut off first by the conversion to integer.
    if (ra.v.nKind == GX_VALUE_NUMBER)
        return GXNumberValue(GXValueToInteger(Sheet(), ra.v) & GXValueToInteger(Sheet(), rb.v));
    size_t n1 = strlen(ra.v.pszValue), n2 = strlen(rb.v.pszValue);
    if (n1 + n2 > GX_MAX_TEXT)
        Raise(GX_ERR_STRTOOLONG);
    GX_VALUE r;
    memset(&r, 0, sizeof(r));
    r.nKind = GX_VALUE_STRING;
    r.pszValue = GXStrDupLen(ra.v.pszValue, n1 + n2);
    memcpy(r.pszValue + n1, rb.v.pszValue, n2 + 1);
    return r;
}
GX_VALUE OpBitOr(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    int a = Integer(p, n.nLink1);
    return GXNumberValue(a | Integer(p, n.nLink2));
}
GX_VALUE OpXor(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    int a = Integer(p, n.nLink1);
    return GXNumberValue(a ^ Integer(p, n.nLink2));
}
GX_VALUE OpCompl(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    return GXNumberValue(~Integer(p, n.nLink2));
}
GX_VALUE OpShl(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    int a = Integer(p, n.nLink1);
    int b = Integer(p, n.nLink2);
    // Shifting as unsigned keeps a bit moving into the sign position well defined. Only the low
    // five bits of the count are used: a shift by 33 is a shift by 1.
    return GXNumberValue((int)((unsigned)a << (b & 31)));
}
GX_VALUE OpShr(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    int a = Integer(p, n.nLink1);
    int b = Integer(p, n.nLink2);
    // The shift is on a signed int, so the sign is carried down: -8 >> 1 gives -4.
    return GXNumberValue(a >> (b & 31));
}

// Comparisons: the error a right operand that cannot be compared raises, per operator.
int RightOperandError(DWORD nOp)
{
    // Indexed by the distance from GX_OP_EQ, so the six comparison codes must stay consecutive and
    // in this order: GX_OP_LT is entry 2 and gives 93.
    static const int s_anError[] = {94, 90, 93, 96, 92, 95}; // == != < > <= >=
    return s_anError[nOp - GX_OP_EQ];
}

// Errors pass here so that OpCompare can raise them under their own code. Ranges and empty values
// do not pass.
BOOL Comparable(DWORD nKind)
{
    return nKind == GX_VALUE_NUMBER || nKind == GX_VALUE_STRING || nKind == GX_VALUE_CELL ||
           nKind == GX_VALUE_ERROR;
}

// Shortens the text in place, so it must be given a copy, as literals and cell texts are by the
// time they are operands.
void CutTrailingSpace(char* psz)
{
    size_t n = strlen(psz);
    while (n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t' || psz[n - 1] == '\r' || psz[n - 1] == '\n'))
        psz[--n] = 0;
}

// A reference to a cell that holds no value: in a sheet counting blank cells as 0 it resolves to
// 0, and compares with a text as empty text, as the workbook's program compares it.
BOOL IsBlankCell(int nSheet, const GX_VALUE& v)
{
    if (v.nKind != GX_VALUE_CELL || !GXGetBlankIsZero(nSheet))
        return FALSE;
    // Does not bring the cell up to date itself: OpCompare has resolved the reference before
    // asking, and that did it.
    const GX_CELL* pCell = GXFindCellRecord(nSheet, v.range.Row1(), v.range.Col1());
    return pCell == NULL || pCell->Content() == GX_CONTENT_NONE || pCell->ValueKind() == GX_CELLVALUE_NONE;
}

// Reduces both operands to a three-way result in nCmp and lets the operator read its sign.
// Operands of different kinds are decided without it, except for a blank cell against a text.
GX_VALUE OpCompare(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    GX_EXPR_NODE* pNodes = const_cast<GX_EXPR_NODE*>(p);
    DWORD nOp = n.nOperator;
    Operand a(EvaluateNode(pNodes, n.nLink1, 1));
    // A left operand that cannot be compared raises the same code for all six operators; only the
    // right one's code depends on the operator.
    if (!Comparable(a.v.nKind))
        Raise(GX_ERR_EQ);
    if (a.v.nKind == GX_VALUE_ERROR)
        RaiseValue(a.v);
    Operand ra(GXResolveValue(Sheet(), a.v));
    // A reference keeps its kind, since IsBlankCell needs it below to tell a blank cell from a
    // real 0.
    if (a.v.nKind != GX_VALUE_CELL)
        a.v.nKind = GX_VALUE_EMPTY;
    Operand b(EvaluateNode(pNodes, n.nLink2, 1));
    if (!Comparable(b.v.nKind))
        Raise(RightOperandError(nOp));
    if (b.v.nKind == GX_VALUE_ERROR)
        RaiseValue(b.v);
    Operand rb(GXResolveValue(Sheet(), b.v));
    if (b.v.nKind != GX_VALUE_CELL)
        b.v.nKind = GX_VALUE_EMPTY;

    int nCmp;
    char szEmpty[1] = "";
    // The blank cell has resolved to 0 but is compared as empty text, so blank == "" gives 1, and
    // so does blank == "  " once the spaces are cut.
    if (ra.v.nKind == GX_VALUE_NUMBER && rb.v.nKind == GX_VALUE_STRING && IsBlankCell(Sheet(), a.v))
    {
        CutTrailingSpace(rb.v.pszValue);
        nCmp = GXCompareText(szEmpty, rb.v.pszValue);
    }
    else if (ra.v.nKind == GX_VALUE_STRING && rb.v.nKind == GX_VALUE_NUMBER && IsBlankCell(Sheet(), b.v))
    {
        CutTrailingSpace(ra.v.pszValue);
        nCmp = GXCompareText(ra.v.pszValue, szEmpty);
    }
    else if (ra.v.nKind != rb.v.nKind)
    {
        // A text sorts before a number: "a" < 5 gives 1 and 5 < "a" gives 0. A left operand that
        // is not a text counts as the greater one.
        BOOL bLeftString = ra.v.nKind == GX_VALUE_STRING;
        switch (nOp)
        {
        case GX_OP_EQ:
            return GXNumberValue(0);
        case GX_OP_NE:
            return GXNumberValue(1);
        case GX_OP_LT:
        case GX_OP_LE:
            return GXNumberValue(bLeftString ? 1 : 0);
        default:
            return GXNumberValue(bLeftString ? 0 : 1);
        }
    }
    else if (ra.v.nKind == GX_VALUE_STRING)
    {
        CutTrailingSpace(ra.v.pszValue);
        CutTrailingSpace(rb.v.pszValue);
        nCmp = GXCompareText(ra.v.pszValue, rb.v.pszValue);
    }
    else if (ra.v.nKind == GX_VALUE_NUMBER)
        nCmp = ra.v.dValue < rb.v.dValue ? -1 : ra.v.dValue > rb.v.dValue ? 1 : 0;
    else
        nCmp = 0;
    // Two operands of the same kind that are neither text nor number were taken as equal above.
    // Two blank cells get there in a sheet that does not count blanks as 0, since both resolve to
    // an error value that is not raised.
    BOOL bResult;
    switch (nOp)
    {
    case GX_OP_EQ:
        bResult = nCmp == 0;
        break;
    case GX_OP_NE:
        bResult = nCmp != 0;
        break;
    case GX_OP_LT:
        bResult = nCmp < 0;
        break;
    case GX_OP_GT:
        bResult = nCmp > 0;
        break;
    case GX_OP_LE:
        bResult = nCmp <= 0;
        break;
    default:
        bResult = nCmp >= 0;
        break;
    }
    return GXNumberValue(bResult ? 1 : 0);
}

GX_VALUE OpCond(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    double c = Numeric(p, n.nLink1);
    // The second link leads to a node holding both branches. Only the chosen one is evaluated, so
    // an error in the other does not matter, and its value is returned as it comes, possibly still
    // a reference.
    const GX_EXPR_NODE& branches = p[n.nLink2];
    return EvaluateNode(const_cast<GX_EXPR_NODE*>(p), c != 0 ? branches.nLink1 : branches.nLink2, 1);
}

GX_VALUE OpRange(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    GX_EXPR_NODE* pNodes = const_cast<GX_EXPR_NODE*>(p);
    Operand a(EvaluateNode(pNodes, n.nLink1, 1));
    Operand b(EvaluateNode(pNodes, n.nLink2, 1));
    // Cell references of any origin will do, such as named cells or relative ones, but not ranges:
    // the corners are taken from each operand's first row and column.
    if (a.v.nKind != GX_VALUE_CELL || b.v.nKind != GX_VALUE_CELL)
        Raise(GX_ERR_RANGEOPS);
    GX_VALUE r;
    memset(&r, 0, sizeof(r));
    r.nKind = GX_VALUE_RANGE;
    r.range = a.v.range;
    // The copied reference is marked single. The mark must go, or GXNormalizeRange would overwrite
    // the second corner with the first.
    r.range.w3 &= ~(GX_RANGE::single | GX_RANGE::absRow2 | GX_RANGE::absCol2 | (0x1FFFu << 15));
    r.range.SetRow2(b.v.range.Row1());
    r.range.SetCol2(b.v.range.Col1());
    r.range.SetFlag(GX_RANGE::absRow2, (b.v.range.w3 & GX_RANGE::absRow1) != 0);
    r.range.SetFlag(GX_RANGE::absCol2, (b.v.range.w3 & GX_RANGE::absCol1) != 0);
    // Puts the corners in order, their absolute flags moving with them: B5..A2 becomes A2..B5.
    GXNormalizeRange(&r.range);
    return r;
}

GX_VALUE OpPercent(const GX_EXPR_NODE* p, const GX_EXPR_NODE& n)
{
    return GXNumberValue(Numeric(p, n.nLink2) * 0.01);
}

GX_VALUE OpErrorLiteral(const GX_EXPR_NODE*, const GX_EXPR_NODE& n)
{
    int nKind = GXErrorLiteralKind(n);
    if (nKind == GX_ERRLIT_NA)
        return GXEmptyValue();
    // Returned, not raised: an operator that needs a number or a comparison raises it, while a
    // formula made of the literal alone simply has this value.
    return GXErrorValue(GXErrorLiteralCode(nKind), NULL);
}

// Indexed by operator code, so the entries must stay in the order of the GX_OP_ codes. The six
// comparisons share OpCompare, which reads the code from the node.
const GX_OPERATOR_INFO s_aOperators[GX_OP_COUNT] = {
    {"+", gxInfix, OpAdd},      {"-", gxInfix, OpSub},       {"+", gxPrefix, OpPlus},
    {"-", gxPrefix, OpNeg},     {"*", gxInfix, OpMul},       {"/", gxInfix, OpDiv},
    {"**", gxInfix, OpPow},     {"%", gxInfix, OpMod},       {"&&", gxInfix, OpAnd},
    {"||", gxInfix, OpOr},      {"!", gxPrefix, OpNot},      {"&", gxInfix, OpConcat},
    {"|", gxInfix, OpBitOr},    {"^", gxInfix, OpXor},       {"~", gxPrefix, OpCompl},
    {"<<", gxInfix, OpShl},     {">>", gxInfix, OpShr},      {"==", gxInfix, OpCompare},
    {"!=", gxInfix, OpCompare}, {"<", gxInfix, OpCompare},   {">", gxInfix, OpCompare},
    {"<=", gxInfix, OpCompare}, {">=", gxInfix, OpCompare},  {"?", gxInfix, OpCond},
    {"..", gxInfix, OpRange},   {"%", gxPostfix, OpPercent}, {"??", gxOperand, OpErrorLiteral},
};
} // namespace

const GX_OPERATOR_INFO* GXOperatorInfo(DWORD nCode)
{
    return nCode < GX_OP_COUNT ? &s_aOperators[nCode] : NULL;
}

// Case-sensitive, character by character in the current multibyte code page. Only the sign of the
// result has meaning.
int GXCompareText(const char* psz1, const char* psz2)
{
    return _mbscmp((const unsigned char*)psz1, (const unsigned char*)psz2);
}

// Reads the cell behind a reference; other values come back unchanged, a text with the same
// pointer and no new owner. A cell's text comes back as a new tracked copy that the caller must
// release. Errors are raised; outside an evaluation they are only recorded, and the error value is
// returned.
GX_VALUE GXResolveValue(int nSheet, GX_VALUE value)
{
    if (value.nKind == GX_VALUE_ERROR)
    {
        GXRaiseError((int)value.error.nCode, value.error.pszDetail);
        return value;
    }
    if (value.nKind != GX_VALUE_CELL)
        return value;
    DWORD nRow = value.range.Row1(), nCol = value.range.Col1();
    GX_CELL* pCell = GXFindCellRecord(nSheet, nRow, nCol);
    if (pCell != NULL)
        GXBringCellUpToDate(nSheet, pCell);
    if (pCell != NULL && pCell->Content() != GX_CONTENT_NONE && pCell->ValueKind() != GX_CELLVALUE_NONE)
    {
        GX_VALUE r;
        memset(&r, 0, sizeof(r));
        switch (pCell->ValueKind())
        {
        case GX_CELLVALUE_EMPTY:
            return GXEmptyValue();
        case GX_CELLVALUE_ERROR:
            // The failed cell's own error is not passed on: a formula referring to it fails with
            // this one code.
            GXRaiseError(GX_ERR_OPERROR, NULL);
            return GXErrorValue(GX_ERR_OPERROR, NULL);
        case GX_CELLVALUE_NUMBER:
            return GXNumberValue(pCell->dValue);
        case GX_CELLVALUE_HEAPSTR:
            r.nKind = GX_VALUE_STRING;
            r.pszValue = GXStrDup(pCell->pszValue);
            return r;
        case GX_CELLVALUE_INLINESTR:
            r.nKind = GX_VALUE_STRING;
            r.pszValue = GXShortStrDup(pCell->szValue);
            return r;
        }
    }
    // Reached when the cell has no record, no content or no value. The error below is returned
    // without being raised, so the caller decides: arithmetic raises it, a comparison does not.
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    if (c != NULL && c->bBlankIsZero)
        return GXNumberValue(0);
    return GXErrorValue(GX_ERR_CELLERROR, NULL);
}

double GXValueToNumber(int nSheet, GX_VALUE value)
{
    // Only a text read from a cell is ours to free; a given one stays the caller's.
    Operand r(GXResolveValue(nSheet, value));
    // A text given directly is the caller's, so r lets go of it before anything can raise. Text is
    // not parsed as a number here: "12" + 1 is an error, and only an empty text may count as 0.
    if (value.nKind != GX_VALUE_CELL && r.v.nKind == GX_VALUE_STRING)
    {
        BOOL bZero = r.v.pszValue[0] == 0 && GXGetBlankIsZero(nSheet);
        r.v.nKind = GX_VALUE_EMPTY;
        if (bZero)
            return 0;
        Raise(GX_ERR_NONNUMERIC);
    }
    switch (r.v.nKind)
    {
    case GX_VALUE_NUMBER:
        return r.v.dValue;
    case GX_VALUE_STRING: {
        GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
        if (r.v.pszValue[0] == 0 && c != NULL && c->bBlankIsZero)
            return 0;
        break;
    }
    case GX_VALUE_ERROR:
        RaiseValue(r.v);
    }
    // Texts that are not accepted as 0, ranges and empty values end here.
    Raise(GX_ERR_NONNUMERIC);
}

namespace
{
int ToInt32(double d, int nError)
{
    // Accepts the signed and the unsigned 32-bit range. Values above 2147483647 wrap, so
    // 4294967295 becomes -1. The step through long long is needed because converting a negative
    // double straight to unsigned is undefined.
    if (isnan(d) || d >= 4294967296.0 || d <= -2147483649.0)
        Raise(nError);
    return (int)(unsigned)(long long)d;
}
} // namespace

int GXValueToInteger(int nSheet, GX_VALUE value)
{
    switch (value.nKind)
    {
    case GX_VALUE_NUMBER:
        return ToInt32(value.dValue, GX_ERR_INT32);
    case GX_VALUE_CELL: {
        Operand r(GXResolveValue(nSheet, value));
        // A cell holding text or nothing counts as 0, while a text given directly raises below.
        return r.v.nKind == GX_VALUE_NUMBER ? ToInt32(r.v.dValue, GX_ERR_INT32) : 0;
    }
    case GX_VALUE_ERROR:
        RaiseValue(value);
    }
    Raise(GX_ERR_NONNUMERIC);
}

GX_VALUE EvaluateOperator(GX_EXPR_NODE* pNodes, WORD nIndex)
{
    const GX_EXPR_NODE& n = pNodes[nIndex];
    const GX_OPERATOR_INFO* pInfo = GXOperatorInfo(n.nOperator);
    if (pInfo == NULL)
        Raise(GX_ERR_UNCONSUMED);
    return pInfo->pfnEvaluate(pNodes, n);
}

GX_VALUE EvaluateNode(GX_EXPR_NODE* pNodes, WORD nIndex, int bTrack)
{
    const GX_EXPR_NODE& n = pNodes[nIndex];
    // An operator, the root of nearly every formula, makes its value itself: the value cleared
    // below is for the other kinds.
    if (n.nKind == GX_NODE_OPERATOR)
        return EvaluateOperator(pNodes, nIndex);
    GX_VALUE v;
    memset(&v, 0, sizeof(v));
    switch (n.nKind)
    {
    case GX_NODE_NUMBER:
        return GXNumberValue(n.dValue);
    case GX_NODE_STRING:
        v.nKind = GX_VALUE_STRING;
        // Copied because the receiver releases the text and may cut it in place, while the node
        // must serve the next evaluation.
        v.pszValue = GXStrDup(n.pszText ? n.pszText : "");
        return v;
    case GX_NODE_CELL:
        v.nKind = GX_VALUE_CELL;
        v.range = n.range;
        return v;
    case GX_NODE_NAMEDCELL:
        v.nKind = GX_VALUE_CELL;
        // The name's range is read at evaluation time, so a changed range takes effect without
        // parsing the formula again.
        v.range = n.pName->range;
        return v;
    case GX_NODE_RANGE:
        v.nKind = GX_VALUE_RANGE;
        v.range = n.range;
        return v;
    case GX_NODE_NAMEDRANGE:
        v.nKind = GX_VALUE_RANGE;
        v.range = n.pName->range;
        return v;
    case GX_NODE_NAME:
        Raise(GX_ERR_UNRESOLVED);
    case GX_NODE_ARGLIST:
    case GX_NODE_BRANCHES:
        // These nodes are read by the call or the conditional above them and have no value of
        // their own.
        Raise(GX_ERR_UNCONSUMED);
    case GX_NODE_CALL:
        return GXEvaluateFunctionCall(pNodes, nIndex, bTrack);
    case GX_NODE_RELATIVE: {
        GX_EVAL_STATE* s = GXGetEvalState();
        // Offsets from the cell being evaluated, a missing one counting as 0: in row 10, an offset
        // of -3 gives row 7. The sum is made in 64 bits and checked before the cast, so a large or
        // negative offset cannot wrap into a valid reference. Rows start at 1, columns at 0.
        long long nRow = s->nRow, nCol = s->nCol;
        if (n.w[0] != GX_NO_NODE)
            nRow += Integer(pNodes, n.w[0]);
        if (n.w[1] != GX_NO_NODE)
            nCol += Integer(pNodes, n.w[1]);
        if (nRow < 1 || nRow > GX_MAX_ROW || nCol < 0 || nCol > GX_MAX_COL)
            Raise(GX_ERR_BADCELLREF);
        v.nKind = GX_VALUE_CELL;
        v.range = GXCellRef((DWORD)nRow, (DWORD)nCol);
        return v;
    }
    }
    return v;
}

namespace
{
// Applies the coercion of the numeric argument kinds.
GX_VALUE CoerceNumeric(GX_VALUE v)
{
    // More lenient than GXValueToNumber: text goes through atof, so "12abc" gives 12 and "abc"
    // gives 0. The text is freed here, as the number replaces it. Ranges and empty values given
    // directly pass unchanged.
    if (v.nKind == GX_VALUE_CELL)
    {
        GX_VALUE r = GXResolveValue(Sheet(), v);
        if (r.nKind == GX_VALUE_NUMBER)
            return r;
        if (r.nKind == GX_VALUE_STRING)
        {
            double d = atof(r.pszValue);
            GXFreeMemory(r.pszValue);
            return GXNumberValue(d);
        }
        Raise(GX_ERR_NONNUMERIC);
    }
    if (v.nKind == GX_VALUE_ERROR)
        RaiseValue(v);
    if (v.nKind == GX_VALUE_STRING)
    {
        double d = atof(v.pszValue);
        GXFreeMemory(v.pszValue);
        return GXNumberValue(d);
    }
    return v;
}

// The argument values of one call, released however the call ends.
struct ArgumentBlock
{
    // Entry 0 carries the count and the arguments start at 1, hence the extra entry.
    GX_VALUE a[GX_MAX_ARGUMENTS + 1];
    int n = 0;
    ArgumentBlock()
    {
        memset(a, 0, sizeof(a));
    }
    ~ArgumentBlock()
    {
        for (int i = 1; i <= n; i++)
            GXReleaseValue(a[i]);
    }
    ArgumentBlock(const ArgumentBlock&) = delete;
    ArgumentBlock& operator=(const ArgumentBlock&) = delete;
};

// Restores the caller's current function and argument list.
struct CallScope
{
    // Must stay the first member, since the two below are initialised from it. An argument that is
    // itself a call sets its own name and list; the destructor puts the outer ones back, also when
    // an error unwinds.
    GX_EVAL_STATE* s = GXGetEvalState();
    const char* pszFunction = s->pszFunction;
    GX_VALUE* pArguments = s->pArguments;
    ~CallScope()
    {
        s->pszFunction = pszFunction;
        s->pArguments = pArguments;
    }
};
} // namespace

GX_VALUE GXEvaluateFunctionCall(GX_EXPR_NODE* pNodes, WORD nIndex, int)
{
    const GX_EXPR_NODE& call = pNodes[nIndex];
    const GX_FUNCTION_ENTRY* pEntry = call.pEntry;
    if (pEntry == NULL)
        Raise(GX_ERR_UNDEFFUNC);
    CallScope scope;
    ArgumentBlock args;
    // The argument nodes form a chain through nLink2, with each argument's expression at nLink1.
    for (WORD i = call.nLink2; i != GX_NO_NODE; i = pNodes[i].nLink2)
    {
        if (args.n == GX_MAX_ARGUMENTS)
            Raise(GX_ERR_TOOMANYARGS);
        const GX_EXPR_NODE& arg = pNodes[i];
        GX_VALUE v;
        memset(&v, 0, sizeof(v));
        if (arg.nFlags & GX_NF_UNEVALUATED)
        {
            // The function gets the expression itself and decides whether and when to evaluate it.
            // The nodes remain the formula's.
            v.nKind = GX_VALUE_EXPR;
            v.expr.pNodes = pNodes;
            v.expr.nIndex = arg.nLink1;
        }
        else
        {
            v = EvaluateNode(pNodes, arg.nLink1, 1);
            if (arg.w[1] <= 2)
            {
                // Parked in the next entry and counted for the time of the coercion, so that the
                // destructor releases its text if CoerceNumeric raises. Afterwards the count goes
                // back and the coerced value takes the entry.
                args.a[args.n + 1] = v; // released on error while coercing
                args.n++;
                v = CoerceNumeric(v);
                args.n--;
            }
        }
        args.a[++args.n] = v;
    }
    args.a[0].nCount = (DWORD)args.n;
    // Set after the arguments are evaluated, so an error in one of them is raised under the
    // caller's function name, not this one.
    scope.s->pszFunction = pEntry->pszName;
    scope.s->pArguments = args.a;
    GX_VALUE result;
    memset(&result, 0, sizeof(result));
    if (pEntry->nReserved1 != 0)
        Raise(GX_ERR_NOTINSTALLED);
    // The function may fill the result it is given or return a pointer to another value; either
    // way it is copied out while the arguments still live.
    result = *pEntry->pfn(&result, args.a);
    // A normal return counts as success, so a code the function left behind does not become the
    // evaluation's last error.
    scope.s->nErrorCode = 0;
    if (result.nKind == GX_VALUE_STRING)
    {
        // A function may return text from the scratch buffer or static memory. GXFreeMemory frees
        // only tracked blocks, and the scratch buffer ends with the evaluation, so such a text is
        // copied.
        if (!GXIsTracked(result.pszValue))
            result.pszValue = GXStrDup(result.pszValue ? result.pszValue : "");
        // A function may also return an argument's own text. Without emptying that entry,
        // ArgumentBlock would free the text the result points at.
        for (int i = 1; i <= args.n; i++)
            if (args.a[i].nKind == GX_VALUE_STRING && args.a[i].pszValue == result.pszValue)
                args.a[i].nKind = GX_VALUE_EMPTY; // the result took it over
    }
    return result;
}

GX_VALUE GXEvaluateExpression(int nSheet, DWORD nRow, DWORD nCol, GX_EXPR_NODE* pNodes, WORD nRoot)
{
    // The evaluation runs in a state of its own, and the one it found is current again when it
    // ends, however it ends, untouched: copying the whole state out and back in, for every cell,
    // cost more than evaluating a short formula. Set field by field: a clear of the whole state in
    // one went to a string store. A field added to the state is set here too. The engine state,
    // whose last failure and last error every evaluation sets, is asked for once.
    static_assert(sizeof(GX_EVAL_STATE) == 136, "the state's size on x86-64: a new field is set below");
    GX_EVAL_STATE state;
    char szScratch[512];
    szScratch[0] = 0;
    state.nSheet = nSheet;
    state.pszFunction = NULL;
    state.pszScratch = szScratch;
    state.nRow = nRow;
    state.nCol = nCol;
    state.nErrorCode = 0;
    state.pszErrorDetail = NULL;
    state.pArguments = NULL;
    memset(state.apTemp, 0, sizeof(state.apTemp));
    state.nTempArrays = 0;
    state.nMarker = 255;
    // Declared before the new state is made current, as it records the outer one. Evaluations can
    // nest, since resolving a reference may bring another cell up to date.
    struct Current
    {
        GX_EVAL_STATE* pOuter = g_pGXEvalState;
        ~Current()
        {
            g_pGXEvalState = pOuter;
        }
    } current;
    g_pGXEvalState = &state;
    GX_EVAL_STATE* s = &state;
    GX_ENGINE_STATE* pEngine = GXGetEngineState();
    pEngine->m_bLastFailed = 0;
    GX_VALUE v;
    try
    {
        // The root, nearly always an operator, goes to it at once.
        v = pNodes[nRoot].nKind == GX_NODE_OPERATOR ? EvaluateOperator(pNodes, nRoot)
                                                    : EvaluateNode(pNodes, nRoot, 1);
        // From here on GXRaiseError only records, since there is no longer a handler to unwind to.
        s->nMarker = 0;
        // Catches what the operators let through, such as 1e308 * 10 giving infinity.
        if (v.nKind == GX_VALUE_NUMBER && !isfinite(v.dValue))
        {
            s->nErrorCode = GX_ERR_IEEE;
            pEngine->m_bLastFailed = 1;
            v = GXErrorValue(GX_ERR_IEEE, NULL);
        }
    }
    catch (GXEvalException&)
    {
        s->nMarker = 0;
        pEngine->m_bLastFailed = 1;
        v = GXErrorValue(s->nErrorCode, s->pszErrorDetail);
    }
    catch (CException* e)
    {
        // MFC throws its exceptions by pointer, and the handler must delete them. Whatever their
        // type, they are reported as out of memory.
        e->Delete();
        s->nMarker = 0;
        s->nErrorCode = GX_ERR_NOMEM;
        pEngine->m_bLastFailed = 1;
        v = GXErrorValue(GX_ERR_NOMEM, NULL);
    }
    // Must run while this state is still the current one, because GXFreeTempArrays works on the
    // current state's slots.
    if (s->nTempArrays != 0)
        GXFreeTempArrays();
    pEngine->m_nLastError = s->nErrorCode;
    // The value may still be a reference or a range, which the caller resolves; a text in it is
    // the caller's to release.
    return v;
}

// Returns 0, with the output untouched, only when the text does not parse. An error during
// evaluation still returns 1 and arrives as an error value.
int GXEvaluateText(int nSheet, const char* pszText, DWORD nRow, DWORD nCol, GX_VALUE* pValue)
{
    CString str(pszText);
    // The leading equals sign is optional: "2+3" is parsed as "=2+3".
    if (str.IsEmpty() || str[0] != '=')
        str = "=" + str;
    GX_FORMULA f;
    if (!GXParseFormula(nSheet, str, &f))
        return 0;
    *pValue = f.nValueRoot != GX_NO_NODE ? GXEvaluateExpression(nSheet, nRow, nCol, f.pNodes, f.nValueRoot)
                                         : GXEmptyValue();
    // The record is on the stack, so only its parts are freed. A text result survives this, since
    // evaluation copied it out of the nodes.
    GXFreeFormulaParts(&f);
    return 1;
}
