// The token writer: a formula cell of the engine as BIFF8 tokens, and the FORMULA records made of
// them.
#pragma once
#include "grid/excel/ExcelTokenTables.h"
#include <algorithm>
#include <string.h>

// Appends the tokens of a formula cell's value expression. FALSE when the formula holds
// something the token set cannot say as the engine means it; then nothing is appended.
BOOL GXWriteFormulaTokens(const GX_CELL* pCell, std::vector<BYTE>& tokens);
// The 8-byte result field of a FORMULA from the cell's current value; strText receives the
// text of a text result that needs a STRING record (empty otherwise).
void GXBuildFormulaResult(int nSheet, const GX_CELL* pCell, BYTE* pResult, CString& strText);
// The FORMULA record of a formula cell, with its STRING record when the result is a text,
// ready to write. Row and column are zero-based. A cell whose value is an error and whose
// formula cannot be written (or that has none) gets the file's error constant as its formula.
// FALSE: write the cell's value instead.
BOOL GXBuildFormulaRecords(int nSheet, const GX_CELL* pCell, WORD nRow, WORD nCol, WORD nXF,
                           std::vector<BYTE>& records);
// The FORMULA record of the tokens given, with the cell's value as its result (and its STRING
// record): a formula kept as a file had it.
void GXBuildFormulaRecords(int nSheet, const GX_CELL* pCell, const std::vector<BYTE>& tokens, WORD nRow,
                           WORD nCol, WORD nXF, std::vector<BYTE>& records);

namespace GXTokens
{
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

// Writes the cell's formula into the nCap bytes at p: the bytes written, or -1 when it cannot be
// said at all or, then *pbFull set, not in nCap bytes.
int WriteTokens(const GX_CELL* pCell, BYTE* p, size_t nCap, BOOL* pbFull = NULL);
} // namespace GXTokens
