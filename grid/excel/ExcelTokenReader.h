// The token reader: BIFF8 tokens as the formula engine's nodes.
#pragma once
#include "grid/excel/ExcelTokenTables.h"
#include "grid/formula/FormulaParser.h"

// The error literal's kind (GX_ERRLIT_...) of the file's error code, -1 for a code the file
// does not have.
int GXErrorLiteralOfFileCode(BYTE nCode);
// Reads a token stream of the cell at zero-based row and column into a formula. 0, or the
// token or condition that stopped the reading; a failed formula owns nothing. *pbMemoryTokens
// (when given) tells whether the stream holds tokens of cached areas (tMemArea), whose areas
// the record carries after the tokens. With pbOtherValues given, a function whose values the
// file gives otherwise where nothing is found (MATCH, ISERR of a lookup) is read as the engine's
// and *pbOtherValues tells whether there was one; without it such a stream is refused.
int GXParseFormulaTokens(const BYTE* pTokens, int nLength, WORD nRow, WORD nCol, GX_FORMULA* pFormula,
                         BOOL* pbMemoryTokens = NULL, BOOL* pbOtherValues = NULL);
// The same, as formula text ("=..."), checked by parsing it again.
int GXFormulaTokensToText(int nSheet, const BYTE* pTokens, int nLength, WORD nRow, WORD nCol,
                          CString& strText);

namespace GXTokens
{
struct TokenFailure
{
    int nCode;
};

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
    static double Folded(double d, double dDelta);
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
} // namespace GXTokens
