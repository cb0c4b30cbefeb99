// The token writer.
#include "grid/excel/ExcelTokenWriter.h"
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

namespace GXTokens
{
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

// said at all or, then *pbFull set, not in nCap bytes.
int WriteTokens(const GX_CELL* pCell, BYTE* p, size_t nCap, BOOL* pbFull)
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
} // namespace GXTokens

using namespace GXTokens;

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
