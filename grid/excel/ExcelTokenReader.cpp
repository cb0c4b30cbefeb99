// The token reader.
#include "grid/excel/ExcelTokenReader.h"
#include "grid/core/GridCore.h"
#include "grid/formula/FormulaSheet.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/WorksheetFunctions.h"
#include <algorithm>
#include <cmath>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace GXTokens
{
namespace
{
void AddParentheses(GX_FORMULA& f, WORD i, int nDepth);
} // namespace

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
        // LibreOffice writes a whole row whose first row is relative ("120:120", "120:$120") as
        // such an area, its bytes holding the rows and the columns A to IV, both absolute: it is
        // read as the area they say, each row relative or absolute as its bit says. A deleted
        // whole row of relative rows has the very same bytes, and only the value saved with the
        // formula (#REF!) tells it: the engine computes it only where it gives that value. (A
        // deleted whole row of absolute rows has no relative bits; a live one is a plain area.)
        if (nBase == 0x2B && m_n - m_nPos >= 9 && (WordAt(m_p + m_nPos + 5) & 0x7FFF) == 0x0000 &&
            (WordAt(m_p + m_nPos + 7) & 0x7FFF) == 0x00FF &&
            ((WordAt(m_p + m_nPos + 5) | WordAt(m_p + m_nPos + 7)) & 0x8000) != 0)
        {
            if (m_bAllowOtherValues)
                m_bOtherValues = TRUE;
            Reference(2, FALSE);
            return;
        }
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
        // A constant beyond the largest number has no text that reads back, as the formula
        // parser refuses it where it is typed: the formula is kept as its value.
        if (!std::isfinite(d))
            Fail(GX_TOKERR_TEXT);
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

// Two of the file's constants as one; a sum beyond the largest number has no text that reads
// back, as a constant beyond it has none, so the formula is kept as its value.
double CTokenReader::Folded(double d, double dDelta)
{
    double dSum = d + dDelta;
    if (!std::isfinite(dSum))
        Fail(GX_TOKERR_TEXT);
    return dSum;
}

// An operand plus dDelta; a constant or a constant term takes the difference itself.
WORD CTokenReader::Offset(WORD i, double dDelta)
{
    GX_EXPR_NODE& n = m_aNodes[i];
    if (n.nKind == GX_NODE_NUMBER)
    {
        n.dValue = Folded(n.dValue, dDelta);
        return i;
    }
    if (n.nKind == GX_NODE_OPERATOR && (n.nOperator == GX_OP_ADD || n.nOperator == GX_OP_SUB) &&
        n.nLink2 < m_nNodes && m_aNodes[n.nLink2].nKind == GX_NODE_NUMBER)
    {
        double dTerm = Folded(m_aNodes[n.nLink2].dValue * (n.nOperator == GX_OP_ADD ? 1 : -1), dDelta);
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

namespace
{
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
} // namespace
} // namespace GXTokens

using namespace GXTokens;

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
