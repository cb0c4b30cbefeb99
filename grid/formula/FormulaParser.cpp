// Scanner, recursive-descent parser and reference text. Nothing here ends the program: every
// failure is an error code with a position.
#include "grid/formula/FormulaParser.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/EngineState.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/RangeNames.h"
#include "grid/formula/WorksheetFunctions.h"
#include <ctype.h>
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include <cmath>
#include <string>

namespace
{
// Turns the text of a formula into an array of expression nodes linked by index, and cell
// references into text and back. FormulaScanner cuts the text into tokens; CParser walks them by
// recursive descent, its grammar methods returning the index of the node they built. A failure is
// thrown as ParseFailure and ends in ParseFormula, which may read the text a second time and, on
// success, copies the nodes into the formula together with the texts they own. Column letters and
// formatted references come back in buffers of the engine state, so the next such call overwrites
// them.
BOOL IsLetter(int ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
BOOL IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}

// Operators and punctuation, longest first so that the first match is the longest.
struct Punctuation
{
    const char* pszText;
    int nCode;
};
// Spellings with the same code are one token to the parser: "&&" and "#AND#" are both 24. The
// position in the table decides which entry is tried first, so a new entry must stand before its
// own prefixes, as "#REF!" stands before "#".
const Punctuation s_aPunctuation[] = {
    {"#VALUE!", 43}, {"#DIV/0!", 43}, {"#NULL!", 43}, {"#NAME?", 43}, {"#REF!", 43}, {"#NUM!", 43},
    {"#N/A", 43},    {"#AND#", 24},   {"#NOT#", 14},  {"#OR#", 25},   {"**", 23},    {"&&", 24},
    {"||", 25},      {"<<", 26},      {">>", 27},     {"<=", 28},     {">=", 29},    {"!=", 30},
    {"<>", 30},      {"==", 31},      {"..", 32},     {"??", 43},     {";", 0},      {":", 1},
    {",", 2},        {"?", 3},        {"#", 4},       {"\\", 5},      {"+", 6},      {"-", 7},
    {"*", 8},        {"/", 9},        {"%", 10},      {"|", 11},      {"^", 12},     {"&", 13},
    {"!", 14},       {"~", 15},       {"<", 16},      {">", 17},      {"(", 18},     {")", 19},
    {"{", 20},       {"}", 21},       {"=", 22},      {".", 42},
};

// Length of a cell-reference lexeme at p: [$] 1-3 letters [$] 1-7 digits; 0 when none.
int MatchCellLexeme(const unsigned char* p, int& nLetters, int& nLetterStart)
{
    int i = 0;
    if (p[i] == '$')
        i++;
    nLetterStart = i;
    int n = 0;
    // A fourth letter ends up where a digit is required, so "ABCD1" gives 0 here and is left to
    // MatchName.
    while (n < 3 && IsLetter(p[i + n]))
        n++;
    if (n == 0)
        return 0;
    nLetters = n;
    i += n;
    if (p[i] == '$')
        i++;
    int d = 0;
    // The eighth digit is not taken: "A12345678" matches 8 characters here but 9 as a name, and
    // the scanner lets the longer match win.
    while (d < 7 && IsDigit(p[i + d]))
        d++;
    return d == 0 ? 0 : i + d;
}

// Length of a name at p, 0 when none starts there. A dot may stand inside but not first, so
// "A1..B2" comes back whole and the scanner has to split it.
int MatchName(const unsigned char* p)
{
    if (!IsLetter(p[0]) && p[0] != '_' && p[0] != '$')
        return 0;
    int i = 1;
    while (IsLetter(p[i]) || IsDigit(p[i]) || p[i] == '_' || p[i] == '$' || p[i] == '.')
        i++;
    return i;
}

// Length of a decimal number at p, 0 when none starts there. It may end in its point ("1.") or
// start with it (".5"), but a point without a digit on either side is no number.
int MatchNumber(const unsigned char* p)
{
    int i = 0;
    if (IsDigit(p[0]))
    {
        while (IsDigit(p[i]))
            i++;
        if (p[i] == '.')
        {
            i++;
            while (IsDigit(p[i]))
                i++;
        }
    }
    else if (p[0] == '.' && IsDigit(p[1]))
    {
        i = 1;
        while (IsDigit(p[i]))
            i++;
    }
    else
        return 0;
    if (p[i] == 'e')
    {
        // j looks ahead without committing: i moves past the "e" when at least one digit follows,
        // so "2e+" is the number 2 with "e+" left for the next tokens.
        int j = i + 1;
        if (p[j] == '+' || p[j] == '-')
            j++;
        if (IsDigit(p[j]))
        {
            while (IsDigit(p[j]))
                j++;
            i = j;
        }
    }
    return i;
}

double NumberValue(const GX_TOKEN& t)
{
    return FormulaNumberValue(t.pszText, t.nLength);
}

// The text at p is not cut off after the lexeme, so its reader must go by the length n: for the
// first cell of "A1+B2" it starts at "A" and n is 2. Tokens without text get an empty string
// instead of NULL.
GX_TOKEN MakeToken(int nCode, int nPos, const char* p = NULL, int n = 0)
{
    return GX_TOKEN{nCode, 0, nPos, p != NULL ? p : "", n};
}

// Raises a to z and leaves other values as they are, whatever the locale, so a byte above 127
// cannot turn into another one.
int FoldAscii(int ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
}

// The entries of the punctuation table that start with the character, as bits in table order.
unsigned long long PunctuationStartingWith(unsigned char ch)
{
    // Built on the first call. Bit i stands for entry i of the table, which the static_assert
    // keeps within the 64 bits of the mask.
    static const std::vector<unsigned long long> s_byFirst = [] {
        static_assert(sizeof(s_aPunctuation) / sizeof(s_aPunctuation[0]) <= 64, "one bit per entry");
        std::vector<unsigned long long> v(256, 0);
        for (size_t i = 0; i < sizeof(s_aPunctuation) / sizeof(s_aPunctuation[0]); i++)
            v[(unsigned char)s_aPunctuation[i].pszText[0]] |= 1ull << i;
        return v;
    }();
    return s_byFirst[FoldAscii(ch)];
}

// Length of the punctuation at p, letters in either case; 0 when p does not start with it.
int MatchPunctuation(const unsigned char* p, const char* pszPunct)
{
    int i = 0;
    // The zero at the end of the text differs from every character of a table entry, so the
    // comparison stops there and does not read beyond it.
    for (; pszPunct[i]; i++)
        if (FoldAscii(p[i]) != FoldAscii((unsigned char)pszPunct[i]))
            return 0;
    return i;
}
} // namespace

// Value of a number lexeme of nLength characters, which need not be followed by a zero byte.
double FormulaNumberValue(const char* pszText, int nLength)
{
    // A plain integer of up to 15 digits is exact as it is read; anything else goes through the
    // library's conversion.
    if (nLength <= 15)
    {
        // Fifteen digits reach 999999999999999, below 2 to the 53rd, so the conversion to double
        // loses nothing.
        long long n = 0;
        int i = 0;
        for (; i < nLength && IsDigit((unsigned char)pszText[i]); i++)
            n = n * 10 + (pszText[i] - '0');
        if (i == nLength)
            return (double)n;
    }
    // "12.5" arrives here because the loop stops at the point with i = 2, not 4. The copy ends the
    // text after nLength characters; without it atof could read on into the rest of the formula.
    return atof(CString(pszText, nLength));
}

// Appends the tokens of the text and then one GX_TOK_END; the caller clears the list first.
// "=A1+2" gives "=" at 0, the cell at 1, "+" at 3, the number at 4 and the end at 5. An unreadable
// character becomes an error token, which fails the parse when the parser comes to it.
void FormulaScanner(const char* pszText, std::vector<GX_TOKEN>& tokens)
{
    const unsigned char* s = (const unsigned char*)pszText;
    int pos = 0;
    for (;;)
    {
        const unsigned char* p = s + pos;
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        {
            pos++;
            continue;
        }
        if (*p == 0)
        {
            // This is the way out of the loop, so the list is never empty and its last token is
            // the end token; Tok and Next rely on that.
            tokens.push_back(MakeToken(GX_TOK_END, pos));
            return;
        }
        int nLetters = 0, nLetterStart = 0;
        BOOL bNameStart = IsLetter(*p) || *p == '_' || *p == '$';
        int nCell = bNameStart ? MatchCellLexeme(p, nLetters, nLetterStart) : 0;
        int nName = bNameStart ? MatchName(p) : 0;
        BOOL bColumn = FALSE;
        if (nCell > 0)
        {
            char szLetters[4] = {};
            memcpy(szLetters, p + nLetterStart, nLetters);
            // Letters of the right shape may still name a column beyond GX_MAX_COL; such a lexeme
            // becomes a name, not a cell.
            bColumn = ColumnFromLetters(szLetters) >= 0;
        }
        // On a tie the cell wins: "B12" matches 3 characters both ways and is a cell, while "B12x"
        // matches 4 as a name and 3 as a cell and is a name.
        if (nCell > 0 && nCell >= nName)
        {
            tokens.push_back(MakeToken(bColumn ? GX_TOK_CELL : GX_TOK_NAME, pos, (const char*)p, nCell));
            pos += nCell;
            continue;
        }
        if (nName > 0)
        {
            // The first dot decides where a range is cut. In "A1.B2" nDot is 2; the whole reads as
            // a range, so "A1" becomes a cell token and the next round starts at ".B2".
            const void* pDot = memchr(p, '.', nName);
            int nDot = pDot != NULL ? (int)((const unsigned char*)pDot - p) : -1;
            // A name holding ".." after a cell ("A1..INDEX", "B1..") stays whole here: the parser
            // reads it as a range only where it is no defined name.
            GX_RANGE r;
            if (nDot > 0 && ParseCellReference(CString((const char*)p, nName), &r))
                nName = nDot; // "A1.B2": the cell, then the rest again
            // nName equals nDot just when the cut above was made, since a dot found inside the
            // name lies before its end.
            tokens.push_back(
                MakeToken(nDot > 0 && nName == nDot ? GX_TOK_CELL : GX_TOK_NAME, pos, (const char*)p, nName));
            pos += nName;
            continue;
        }
        if (*p == '@')
        {
            int i = 1;
            while (IsLetter(p[i]) || IsDigit(p[i]) || p[i] == '_' || p[i] == '@')
                i++;
            // The "@" is counted in the step but left out of the text, so the parser looks up the
            // bare function name.
            tokens.push_back(MakeToken(GX_TOK_FUNCTION, pos, (const char*)p + 1, i - 1));
            pos += i;
            continue;
        }
        if (*p == '"')
        {
            int i = 1;
            // A backslash takes the next character with it, so an escaped quote does not close the
            // string. A backslash as the last character steps by one, or the index would jump over
            // the terminating zero.
            while (p[i] && p[i] != '"')
                i += p[i] == '\\' && p[i + 1] ? 2 : 1;
            if (p[i] != '"')
            {
                GX_TOKEN t = MakeToken(GX_TOK_ERROR, pos);
                t.nError = GX_ERR_BADCHAR;
                tokens.push_back(t);
                // With no closing quote, just the quote itself becomes the error token and
                // scanning goes on behind it.
                pos++;
                continue;
            }
            // The text is kept between the quotes with its backslashes; Primary unescapes it.
            tokens.push_back(MakeToken(GX_TOK_STRING, pos, (const char*)p + 1, i - 1));
            pos += i + 1;
            continue;
        }
        // Must come before MatchNumber, which would take the "0" alone. At least one hex digit is
        // needed: "0x" without one falls through to the number 0.
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && GXHexDigitValue(p[2]) >= 0)
        {
            int i = 2;
            while (GXHexDigitValue(p[i]) >= 0)
                i++;
            tokens.push_back(MakeToken(GX_TOK_HEX, pos, (const char*)p + 2, i - 2));
            pos += i;
            continue;
        }
        if (int n = MatchNumber(p))
        {
            tokens.push_back(MakeToken(GX_TOK_NUMBER, pos, (const char*)p, n));
            pos += n;
            continue;
        }
        // Must come before the punctuation table, which would read two "/" operators. The comment
        // runs to the line's end, and what follows the newline is scanned again.
        if (p[0] == '/' && p[1] == '/')
        {
            int i = 2;
            while (p[i] && p[i] != '\n')
                i++;
            tokens.push_back(MakeToken(GX_TOK_COMMENT, pos, (const char*)p + 2, i - 2));
            pos += i;
            continue;
        }
        BOOL bFound = FALSE;
        // The lowest set bit is the earliest table entry, and bits &= bits - 1 drops it after a
        // miss. For "<=5" the entry "<<" is tried first and fails, then "<=" matches with n = 2,
        // before "<" is reached.
        for (unsigned long long bits = PunctuationStartingWith(*p); bits != 0; bits &= bits - 1)
        {
            const Punctuation& punct = s_aPunctuation[__builtin_ctzll(bits)];
            if (int n = MatchPunctuation(p, punct.pszText))
            {
                // An error literal keeps its text: it tells which error.
                tokens.push_back(punct.nCode == GX_TOK_ERRLIT ? MakeToken(punct.nCode, pos, (const char*)p, n)
                                                              : MakeToken(punct.nCode, pos));
                pos += n;
                bFound = TRUE;
                break;
            }
        }
        if (bFound)
            continue;
        GX_TOKEN t = MakeToken(GX_TOK_ERROR, pos);
        t.nError = GX_ERR_BADCHAR;
        tokens.push_back(t);
        // A double-byte character is skipped whole, so that its second byte is not scanned as a
        // character of its own. The test of p[1] keeps a lone lead byte at the end from carrying
        // pos past the terminating zero.
        pos += _ismbblead(*p) && p[1] ? 2 : 1;
    }
}

namespace
{
// Thrown by Fail and FailAt and caught in ParseFormula. nPos is an offset into the formula text,
// counted from 0.
struct ParseFailure
{
    int nCode;
    int nPos;
};

// The nodes of the formula being parsed: never more than GX_MAX_NODES, so they stay on the stack.
class CNodeBuffer
{
  public:
    size_t size() const
    {
        return m_nCount;
    }
    GX_EXPR_NODE& operator[](size_t i)
    {
        return m_aNodes[i];
    }
    GX_EXPR_NODE* begin()
    {
        return m_aNodes;
    }
    GX_EXPR_NODE* end()
    {
        return m_aNodes + m_nCount;
    }
    const GX_EXPR_NODE* data() const
    {
        return m_aNodes;
    }
    // Does not test for room: NewNode compares the size with GX_MAX_NODES before it adds a node.
    void push_back(const GX_EXPR_NODE& n)
    {
        m_aNodes[m_nCount++] = n;
    }
    // Frees no text, so it fits a node that owns none, such as the cell that RangeSuffix folds
    // into its left neighbour.
    void pop_back()
    {
        m_nCount--;
    }
    // Forgets the nodes without freeing their texts, so the parser's destructor finds nothing left
    // to free once a formula has taken them over.
    void clear()
    {
        m_nCount = 0;
    }

  private:
    // The array does not move as it fills, so a reference to a node stays good while further nodes
    // are added.
    GX_EXPR_NODE m_aNodes[GX_MAX_NODES];
    size_t m_nCount = 0;
};

// Parses one formula with one token list and one position in it. Grammar methods start at the
// current token, consume what they read and return a node index; on an error they throw, and the
// destructor cleans up.
class CParser
{
  public:
    // The token list is kept from one formula to the next; a parse started while another one
    // runs (from a function lookup) has a list of its own.
    CParser(int nSheet, const char* pszText, BOOL bColonEndsBranch)
        : m_nSheet(nSheet), m_tokens(s_nParsing++ == 0 ? s_tokens : m_ownTokens),
          m_bColonEndsBranch(bColonEndsBranch)
    {
        // The shared list still holds the tokens of the formula parsed before.
        m_tokens.clear();
        FormulaScanner(pszText, m_tokens);
    }
    ~CParser()
    {
        // After a failed parse the nodes still own their texts. The kind tells which have one:
        // Call frees a function's name and changes the node to GX_NODE_CALL, so it is not freed
        // twice.
        s_nParsing--;
        for (GX_EXPR_NODE& n : m_nodes)
            if (n.nKind == GX_NODE_STRING || n.nKind == GX_NODE_NAME)
                free(n.pszText);
    }
    // A copy would free the same texts again and lower s_nParsing twice for one increase.
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    void Formula(GX_FORMULA* f);
    CNodeBuffer m_nodes;
    // A ":" in a conditional's true branch was read as a range: the text may be meant the other way.
    BOOL m_bJoinedInBranch = FALSE;

  private:
    // The token k places ahead, or the end token when that lies beyond the list. The list does not
    // change after the scan, so the reference outlives calls to Next.
    const GX_TOKEN& Tok(size_t k = 0) const
    {
        size_t i = m_nCur + k;
        return m_tokens[i < m_tokens.size() ? i : m_tokens.size() - 1];
    }
    // Stays on the end token once there, so a loop that tests the current token cannot run off the
    // list.
    void Next()
    {
        if (m_nCur + 1 < m_tokens.size())
            m_nCur++;
    }
    // Fails at the current token. When that is an error token, the scanner's own code is reported
    // instead of what the grammar missed.
    [[noreturn]] void Fail(int nCode)
    {
        const GX_TOKEN& t = Tok();
        throw ParseFailure{t.nCode == GX_TOK_ERROR ? t.nError : nCode, t.nPos};
    }
    // For errors that show after their token has been passed, such as an undefined name.
    [[noreturn]] void FailAt(int nCode, int nPos)
    {
        throw ParseFailure{nCode, nPos};
    }
    void Expect(int nCode)
    {
        // Codes 0 to 42 are those of the punctuation, and each has its own error code: a missing
        // ")" gives GX_ERR_EXPECTED + 19.
        if (Tok().nCode != nCode)
            Fail(nCode >= 0 && nCode <= 42 ? GX_ERR_EXPECTED + nCode : GX_ERR_UNEXPECTED);
        Next();
    }
    // Adds a blank node and returns its index, or fails at the current token when the formula is
    // too large. Links hold such indexes, with GX_NO_NODE for an absent one.
    WORD NewNode(int nKind)
    {
        if (m_nodes.size() >= GX_MAX_NODES)
            Fail(GX_ERR_NODES);
        m_nodes.push_back(GXBlankExprNode(nKind));
        return (WORD)(m_nodes.size() - 1);
    }
    // An operator before or after a single operand leaves nLeft at GX_NO_NODE and has its operand
    // on the right.
    WORD NewOperator(int nCode, WORD nLeft, WORD nRight)
    {
        WORD i = NewNode(GX_NODE_OPERATOR);
        m_nodes[i].nOperator = (DWORD)nCode;
        m_nodes[i].nLink1 = nLeft;
        m_nodes[i].nLink2 = nRight;
        return i;
    }
    // The copy comes from strdup, so it is released with free, by the destructor here or later by
    // the formula's owner.
    static char* OwnedText(const char* psz)
    {
        return strdup(psz);
    }

    WORD Expression();
    WORD Binary(int nLevel);
    WORD Unary();
    WORD Power();
    WORD Postfix();
    WORD Primary();
    WORD Parenthesized();
    WORD CellReference();
    WORD NameOrCall(BOOL bFunctionToken);
    WORD RangeFromName(const GX_TOKEN& t);
    WORD Call(WORD nName, int nNamePos);
    WORD RangeSuffix(WORD nLeft);
    WORD Target();
    static BOOL BeginsOperand(int nCode);

    // The engine keeps its state for the whole process, as one thread uses it.
    static std::vector<GX_TOKEN> s_tokens;
    // Number of parsers now alive. It must be back at 0 for the next formula to use the shared
    // list, hence the decrement in the destructor, which runs on failure too.
    static int s_nParsing;
    int m_nSheet;
    std::vector<GX_TOKEN> m_ownTokens;
    std::vector<GX_TOKEN>& m_tokens;
    size_t m_nCur = 0;
    // Expressions and parentheses now open. One pair of parentheses costs two, its own and that of
    // the expression inside: "((1))" reaches 5. A throw leaves the count raised, which does not
    // matter because the parser ends with it.
    int m_nDepth = 0;
    // Parsing the true branch of a conditional, outside any parentheses, braces or argument list
    // of its own: there, in the second reading, a ":" ends the branch and joins no range, so that
    // "c?B1:C1" reads back as the conditional it is written for (ranges are written with "..").
    BOOL m_bTrueBranch = FALSE;
    const BOOL m_bColonEndsBranch;
    // Clears the flag for an enclosed part, restoring it at the end.
    struct Enclosed
    {
        BOOL& bFlag;
        // Initialized before the constructor's body runs, so it holds the flag's old value. The
        // destructor puts that back on a throw as well.
        const BOOL bWas;
        explicit Enclosed(BOOL& b, BOOL bNow = FALSE) : bFlag(b), bWas(b)
        {
            bFlag = bNow;
        }
        ~Enclosed()
        {
            bFlag = bWas;
        }
        Enclosed(const Enclosed&) = delete;
        Enclosed& operator=(const Enclosed&) = delete;
    };
};

std::vector<GX_TOKEN> CParser::s_tokens;
int CParser::s_nParsing = 0;

// Binary operator levels, loosest first: token code and operator code.
struct BinaryOperator
{
    int nToken;
    int nOperator;
};
// The row number is the level that Binary compares, from 0 for "||" to 9 for "*". An entry with -1
// ends a row, so the width of 5 leaves room for four operators.
const BinaryOperator s_aLevels[][5] = {
    {{25, GX_OP_OR}, {-1, 0}},
    {{24, GX_OP_AND}, {-1, 0}},
    {{11, GX_OP_BITOR}, {-1, 0}},
    {{12, GX_OP_XOR}, {-1, 0}},
    {{13, GX_OP_BITAND}, {-1, 0}},
    {{22, GX_OP_EQ}, {31, GX_OP_EQ}, {30, GX_OP_NE}, {-1, 0}},
    {{16, GX_OP_LT}, {17, GX_OP_GT}, {28, GX_OP_LE}, {29, GX_OP_GE}, {-1, 0}},
    {{26, GX_OP_SHL}, {27, GX_OP_SHR}, {-1, 0}},
    {{6, GX_OP_ADD}, {7, GX_OP_SUB}, {-1, 0}},
    {{8, GX_OP_MUL}, {9, GX_OP_DIV}, {10, GX_OP_MOD}, {-1, 0}},
};
const int s_nLevels = sizeof(s_aLevels) / sizeof(s_aLevels[0]);

// Prefix operators: token code and operator code.
const BinaryOperator s_aPrefix[] = {{6, GX_OP_PLUS}, {7, GX_OP_NEG}, {14, GX_OP_NOT}, {15, GX_OP_COMPL}};

// Reads "=" and a value, then optionally ";" with a constraint, a backslash with targets, and a
// comment, in that order. It fills the roots and the comment of f; the nodes stay in m_nodes until
// ParseFormula copies them. pszComment must be NULL on entry, since the failure path frees it.
void CParser::Formula(GX_FORMULA* f)
{
    // The scanner reads "==" as one token, so the error is placed on the second "=", at offset 1,
    // where an operand was due.
    if (Tok().nCode == GX_TOK_EQUAL)
        FailAt(GX_ERR_OPERAND, 1);
    Expect(GX_TOK_ASSIGN);
    f->nValueRoot = Expression();
    if (Tok().nCode == GX_TOK_SEMICOLON)
    {
        Next();
        f->nConstraintRoot = Expression();
    }
    if (Tok().nCode == GX_TOK_BACKSLASH)
    {
        Next();
        // Targets are chained through nLink2: for the targets A1,B2,C3 nTargetRoot is the node of
        // A1, which links to that of B2, and that to C3.
        WORD nLast = f->nTargetRoot = Target();
        while (Tok().nCode == GX_TOK_COMMA)
        {
            Next();
            WORD n = Target();
            m_nodes[nLast].nLink2 = n;
            nLast = n;
        }
    }
    if (Tok().nCode == GX_TOK_COMMENT)
    {
        f->pszComment = OwnedText(Tok().Text());
        Next();
    }
    if (Tok().nCode != GX_TOK_END)
    {
        // A comment ends at a newline, so more tokens can follow it. The text already belongs to
        // f, where the parser's destructor does not look, so it is freed before the throw.
        free(f->pszComment);
        f->pszComment = NULL;
        Fail(GX_ERR_EXPECTED + GX_TOK_END);
    }
}

WORD CParser::Target()
{
    if (Tok().nCode == GX_TOK_CELL)
    {
        WORD n = CellReference();
        int nSep = Tok().nCode;
        // Looks two tokens ahead and enters the range when a cell follows the separator; otherwise
        // the separator stays for Formula to judge.
        if ((nSep == GX_TOK_COLON || nSep == GX_TOK_DOTDOT || nSep == GX_TOK_DOT) &&
            Tok(1).nCode == GX_TOK_CELL)
            return RangeSuffix(n);
        return n;
    }
    if (Tok().nCode == GX_TOK_NAME)
        return NameOrCall(FALSE);
    Fail(GX_ERR_EXPECTED + GX_TOK_CELL);
}

// A binary expression, optionally followed by "?" and two branches. The conditional is an operator
// whose left link is the condition and whose right link is a GX_NODE_BRANCHES node holding both
// branches.
WORD CParser::Expression()
{
    // Limits the recursion, so that deeply nested text ends in an error code and not in an
    // exhausted stack.
    if (++m_nDepth > GX_MAX_NESTING)
        Fail(GX_ERR_RECURSION);
    WORD c = Binary(0);
    if (Tok().nCode == GX_TOK_QUESTION)
    {
        Next();
        WORD a;
        {
            Enclosed branch(m_bTrueBranch, TRUE);
            a = Expression();
        }
        Expect(GX_TOK_COLON);
        // The flag is back at what surrounds the conditional. In "A1?B1?C1:D1:E1" D1 still lies in
        // the outer true branch, so in the second reading the ":" after it ends that branch.
        WORD b = Expression();
        WORD br = NewNode(GX_NODE_BRANCHES);
        m_nodes[br].nLink1 = a;
        m_nodes[br].nLink2 = b;
        c = NewOperator(GX_OP_COND, c, br);
        // The link back from the branches to their conditional can be set only now, as the
        // operator node is made after them.
        m_nodes[br].w[0] = c;
    }
    m_nDepth--;
    return c;
}

// The level and operator of a binary operator token; FALSE for any other token.
BOOL BinaryOperatorOf(int nToken, int& nLevel, int& nOperator)
{
    struct Entry
    {
        // Operator codes are stored in a signed char, so those in s_aLevels must not exceed 127.
        signed char nLevel, nOperator;
    };
    static const std::vector<Entry> s_byToken = [] {
        std::vector<Entry> v(GX_TOK_ERRLIT + 1, Entry{-1, 0});
        for (int i = 0; i < s_nLevels; i++)
            for (const BinaryOperator& op : s_aLevels[i])
            {
                if (op.nToken < 0)
                    break;
                v[op.nToken] = Entry{(signed char)i, (signed char)op.nOperator};
            }
        return v;
    }();
    // Tokens outside the table and tokens that join no operands fail here, which ends the loop in
    // Binary.
    if (nToken < 0 || nToken >= (int)s_byToken.size() || s_byToken[nToken].nLevel < 0)
        return FALSE;
    nLevel = s_byToken[nToken].nLevel;
    nOperator = s_byToken[nToken].nOperator;
    return TRUE;
}

// The operands joined by operators of the level or tighter ones, each level left to right.
WORD CParser::Binary(int nLevel)
{
    WORD left = Unary();
    int nOpLevel, nOp;
    while (BinaryOperatorOf(Tok().nCode, nOpLevel, nOp) && nOpLevel >= nLevel)
    {
        Next();
        // The right side takes tighter operators only. In "1+2*3", "+" has level 8 and "*" level
        // 9, so the right side becomes 2*3. In "8-3-2" the second "-" is not above 8, so it waits
        // for this loop and the result is (8-3)-2 = 3.
        WORD right = Binary(nOpLevel + 1);
        left = NewOperator(nOp, left, right);
    }
    return left;
}

// Takes at most one prefix operator, and its operand is a whole power: "-2**2" is -(2**2), so -4.
// A second sign needs parentheses, as in "-(-2)".
WORD CParser::Unary()
{
    for (const BinaryOperator& op : s_aPrefix)
        if (op.nToken == Tok().nCode)
        {
            Next();
            WORD operand = Power();
            return NewOperator(op.nOperator, GX_NO_NODE, operand);
        }
    return Power();
}

// Powers group from the left: "2**3**2" is (2**3)**2, which is 64 and not 512.
WORD CParser::Power()
{
    WORD left = Postfix();
    while (Tok().nCode == GX_TOK_POWER)
    {
        Next();
        WORD right = Postfix();
        left = NewOperator(GX_OP_POW, left, right);
    }
    return left;
}

// These are the tokens that Primary has a case for. A new kind of operand has to be added in both
// places, or a "%" before it would be read as a percent sign.
BOOL CParser::BeginsOperand(int nCode)
{
    return nCode == GX_TOK_HASH || nCode == GX_TOK_LPAREN || nCode == GX_TOK_CELL || nCode == GX_TOK_NAME ||
           nCode == GX_TOK_FUNCTION || nCode == GX_TOK_STRING || nCode == GX_TOK_NUMBER ||
           nCode == GX_TOK_HEX || nCode == GX_TOK_ERRLIT;
}

WORD CParser::Postfix()
{
    WORD p = Primary();
    // Code 10 is "%", which is both modulo and percent. In "10%3" an operand follows, so it is
    // left to Binary; in "50%-1" a sign follows, so it is a percent and the "-" subtracts.
    if (Tok().nCode == 10 && !BeginsOperand(Tok(1).nCode))
    {
        Next();
        p = NewOperator(GX_OP_PERCENT, GX_NO_NODE, p);
    }
    return p;
}

WORD CParser::Primary()
{
    const GX_TOKEN& t = Tok();
    switch (t.nCode)
    {
    case GX_TOK_STRING: {
        char sz[GX_MAX_TEXT + 1];
        GXUnescapeText(sz, t.Text());
        // The node comes before the copy of the text, so a full node buffer throws while nothing
        // is allocated.
        WORD n = NewNode(GX_NODE_STRING);
        m_nodes[n].pszText = OwnedText(sz);
        Next();
        return n;
    }
    case GX_TOK_NUMBER: {
        // A literal beyond the largest double would be written back as text that does not parse.
        double d = NumberValue(t);
        if (!std::isfinite(d))
            Fail(GX_ERR_IEEE);
        WORD n = NewNode(GX_NODE_NUMBER);
        m_nodes[n].dValue = d;
        Next();
        return n;
    }
    case GX_TOK_HEX: {
        CString strDigits = t.Text();
        LPCTSTR psz = strDigits;
        // Leading zeros do not count towards the limit of eight digits; the last zero stays, so
        // that "0x0" keeps a digit.
        while (*psz == '0' && psz[1])
            psz++;
        if (strlen(psz) > 8)
            Fail(GX_ERR_HEX32);
        DWORD dw = 0;
        for (; *psz; psz++)
            dw = dw * 16 + (DWORD)GXHexDigitValue((unsigned char)*psz);
        WORD n = NewNode(GX_NODE_NUMBER);
        // The 32 bits are read as a signed number: 0xFFFFFFFF becomes -1 and 0x7FFFFFFF becomes
        // 2147483647.
        m_nodes[n].dValue = (double)(int)dw;
        m_nodes[n].nFlags |= GX_NF_HEX;
        Next();
        return n;
    }
    case GX_TOK_ERRLIT: {
        int nKind = GXErrorLiteralOfText(t.pszText, t.nLength);
        Next();
        WORD n = NewOperator(GX_OP_ERRLIT, GX_NO_NODE, GX_NO_NODE);
        // A literal whose text gives no known kind is stored as GX_ERRLIT_LOST and does not fail
        // the parse.
        m_nodes[n].w[GX_ERRLIT_WORD] = (WORD)(nKind > 0 ? nKind : GX_ERRLIT_LOST);
        return n;
    }
    // "#" alone, or "#{column,row}" with the row optional. The text has the column first, but it
    // goes to w[1] and the row to w[0]; a missing part stays GX_NO_NODE.
    case GX_TOK_HASH: {
        Next();
        WORD n = NewNode(GX_NODE_RELATIVE);
        m_nodes[n].w[0] = m_nodes[n].w[1] = GX_NO_NODE;
        if (Tok().nCode == GX_TOK_LBRACE)
        {
            Enclosed braces(m_bTrueBranch);
            Next();
            WORD nCol = Expression();
            m_nodes[n].w[1] = nCol;
            if (Tok().nCode == GX_TOK_COMMA)
            {
                Next();
                WORD nRow = Expression();
                m_nodes[n].w[0] = nRow;
            }
            Expect(GX_TOK_RBRACE);
        }
        return n;
    }
    case GX_TOK_LPAREN: {
        WORD n = Parenthesized();
        // A ":" after the parentheses in a conditional's true branch ends the branch, as it
        // always did; a range from there is written with "..".
        if (Tok().nCode == GX_TOK_COLON && m_bTrueBranch)
            return n;
        return RangeSuffix(n);
    }
    case GX_TOK_FUNCTION:
        return RangeSuffix(NameOrCall(TRUE));
    case GX_TOK_CELL:
        return RangeSuffix(CellReference());
    case GX_TOK_NAME:
        return RangeSuffix(NameOrCall(FALSE));
    }
    Fail(GX_ERR_OPERAND);
}

// Called with "(" as the current token, by Primary and for the right end of a range.
WORD CParser::Parenthesized()
{
    Next();
    if (++m_nDepth > GX_MAX_NESTING)
        Fail(GX_ERR_RECURSION);
    Enclosed parentheses(m_bTrueBranch);
    WORD n = Expression();
    m_nDepth--;
    Expect(GX_TOK_RPAREN);
    // Parentheses get no node of their own, just a flag on the enclosed one, so "((A1))" gives the
    // same nodes as "(A1)".
    m_nodes[n].nFlags |= GX_NF_PAREN;
    return n;
}

WORD CParser::CellReference()
{
    GX_RANGE r;
    // A cell token is at most "$ABC$1234567".
    char sz[16];
    const GX_TOKEN& t = Tok();
    // The longest cell lexeme has 1 + 3 + 1 + 7 = 12 characters, so the check guards the copy
    // should the scanner's limits grow.
    if (t.nLength >= (int)sizeof(sz))
        Fail(GX_ERR_REFRANGE);
    memcpy(sz, t.pszText, t.nLength);
    sz[t.nLength] = 0;
    // The scanner checks the shape and the column but not the row: "A0" arrives as a cell token
    // and fails here.
    if (!ParseCellReference(sz, &r) || !r.IsSingle())
        Fail(GX_ERR_REFRANGE);
    WORD n = NewNode(GX_NODE_CELL);
    m_nodes[n].range = r;
    Next();
    return n;
}

// A name: a call when "(" follows (or always for the "@" form), else a defined name.
WORD CParser::NameOrCall(BOOL bFunctionToken)
{
    const GX_TOKEN t = Tok();
    Next();
    if (!bFunctionToken && t.nLength > 2 && strstr(t.Text(), "..") != NULL &&
        GXFindRangeName(m_nSheet, t.Text(), NULL) == NULL)
    {
        WORD n = RangeFromName(t);
        if (n != GX_NO_NODE)
            return n;
    }
    if (bFunctionToken || Tok().nCode == GX_TOK_LPAREN)
    {
        // Made as a name node so that the destructor frees the text if Call throws.
        WORD n = NewNode(GX_NODE_NAME);
        m_nodes[n].pszText = OwnedText(t.Text());
        return Call(n, t.nPos);
    }
    GX_RANGE_NAME* pName = GXFindRangeName(m_nSheet, t.Text(), NULL);
    if (pName == NULL)
        FailAt(GX_ERR_UNDEFNAME, t.nPos);
    WORD n = NewNode(pName->range.IsSingle() ? GX_NODE_NAMEDCELL : GX_NODE_NAMEDRANGE);
    // The node keeps a pointer to the name's record, not a copy of its range.
    m_nodes[n].pName = pName;
    return n;
}

// A range as its text is written from a defined name or a cell: "Third..A6", "A1..INDEX(...)",
// "B1..(...)", "A1..Third", which the scanner reads, up to a "(", as one name (read here only
// where the whole is no defined name, so that a name such as "Q1..Umsatz" keeps its meaning). The
// first part before ".." that is a defined name or a cell starts the range, where what follows
// the dots is an end (a name holding ".." may itself start with a cell, "Q1..Umsatz..A4");
// GX_NO_NODE when none does.
WORD CParser::RangeFromName(const GX_TOKEN& t)
{
    const CString strText = t.Text();
    // The left end is a defined name or a cell, neither longer than a name may be.
    for (int k = strText.Find(".."); k > 0 && k <= GX_MAX_NAME; k = strText.Find("..", k + 1))
    {
        GX_RANGE rLeft;
        GX_RANGE_NAME* pLeft = GXFindRangeName(m_nSheet, strText.Left(k), NULL);
        if (pLeft == NULL && !(ParseCellReference(strText.Left(k), &rLeft) && rLeft.IsSingle()))
            continue;
        const CString strRight = strText.Mid(k + 2);
        // Offset of the part behind the dots, for errors about it: in "Third..A6" k is 5, so the
        // right end starts 7 characters after the token.
        const int nRightPos = t.nPos + k + 2;
        GX_RANGE r;
        const BOOL bRightCell = ParseCellReference(strRight, &r) && r.IsSingle();
        GX_RANGE_NAME* pRight = bRightCell ? NULL : GXFindRangeName(m_nSheet, strRight, NULL);
        // A right part that ends nothing (before a "(", no function) leaves its dots to a name,
        // when later dots may end it: "Q1..Umsatz..INDEX(...)", "Q1..Umsatz..(...)".
        BOOL bRightEnds = strRight.IsEmpty() || bRightCell || pRight != NULL;
        if (Tok().nCode == GX_TOK_LPAREN && !strRight.IsEmpty())
        {
            // GXUpperCaseText writes in place, so the lookup works on a copy and the text keeps
            // its case.
            std::string strFunction((LPCTSTR)strRight);
            GXUpperCaseText(&strFunction[0]);
            bRightEnds = GXLookupFunction(strFunction.c_str()) != NULL;
        }
        // In "Q1..Umsatz..INDEX(" the first dots leave "Umsatz..INDEX", which is no function, so
        // the search goes on; the second dots leave "INDEX" with "Q1..Umsatz" as the left end.
        if (!bRightEnds && strText.Find("..", k + 1) > 0)
            continue;
        WORD nLeft;
        if (pLeft != NULL)
        {
            nLeft = NewNode(pLeft->range.IsSingle() ? GX_NODE_NAMEDCELL : GX_NODE_NAMEDRANGE);
            m_nodes[nLeft].pName = pLeft;
        }
        else
        {
            nLeft = NewNode(GX_NODE_CELL);
            m_nodes[nLeft].range = rLeft;
        }
        WORD nRight;
        if (strRight.IsEmpty())
        {
            if (Tok().nCode != GX_TOK_LPAREN)
                Fail(GX_ERR_RANGERHS);
            nRight = Parenthesized();
        }
        else if (Tok().nCode == GX_TOK_LPAREN)
        {
            nRight = NewNode(GX_NODE_NAME);
            m_nodes[nRight].pszText = OwnedText(strRight);
            nRight = Call(nRight, nRightPos);
        }
        else if (bRightCell)
        {
            nRight = NewNode(GX_NODE_CELL);
            m_nodes[nRight].range = r;
        }
        else if (pRight != NULL)
        {
            nRight = NewNode(pRight->range.IsSingle() ? GX_NODE_NAMEDCELL : GX_NODE_NAMEDRANGE);
            m_nodes[nRight].pName = pRight;
        }
        else
            FailAt(GX_ERR_UNDEFNAME, nRightPos);
        return NewOperator(GX_OP_RANGE, nLeft, nRight);
    }
    // No token has been consumed and no node made on this path, so NameOrCall can go on with the
    // text as one name.
    return GX_NO_NODE;
}

// Reads the arguments and turns the name node into the call. Its nLink2 leads to a chain of
// GX_NODE_ARGLIST nodes, one per argument; nLink1 of such a node is the argument's expression,
// nLink2 the next node and w[0] the previous one, which for the first is the call itself.
WORD CParser::Call(WORD nName, int nNamePos)
{
    std::vector<WORD> args;
    // A name written with "@" may stand without parentheses and is then a call with no arguments.
    if (Tok().nCode == GX_TOK_LPAREN)
    {
        Enclosed arguments(m_bTrueBranch);
        Next();
        if (Tok().nCode != GX_TOK_RPAREN)
            for (;;)
            {
                args.push_back(Expression());
                if (Tok().nCode != GX_TOK_COMMA)
                    break;
                Next();
            }
        Expect(GX_TOK_RPAREN);
    }
    int n = (int)args.size();
    // Must precede the assignment below, as nDescriptors has room for GX_MAX_ARGUMENTS entries.
    if (n > GX_MAX_ARGUMENTS)
        FailAt(GX_ERR_TOOMANYARGS, nNamePos);
    GXUpperCaseText(m_nodes[nName].pszText);
    const GX_FUNCTION_ENTRY* pEntry = GXLookupFunction(m_nodes[nName].pszText);
    if (pEntry == NULL)
        FailAt(GX_ERR_UNDEFFUNC, nNamePos);
    int nDescriptors[GX_MAX_ARGUMENTS];
    int nError = GXAssignArgumentDescriptors(pEntry, n, nDescriptors);
    if (nError != 0)
        FailAt(nError, nNamePos);
    WORD nPrev = nName, nFirst = GX_NO_NODE;
    for (int i = 0; i < n; i++)
    {
        // The chain is built after all arguments are parsed. With the name at node 5 and two cells
        // at 6 and 7, the list nodes are 8 and 9: node 5 links to 8, and 8 to 9.
        WORD a = NewNode(GX_NODE_ARGLIST);
        const DWORD* pDesc = pEntry->aArgs[nDescriptors[i]];
        m_nodes[a].nLink1 = args[i];
        m_nodes[a].w[0] = nPrev;
        m_nodes[a].w[1] = (WORD)pDesc[0];
        if (pDesc[1] & 1)
            m_nodes[a].nFlags |= GX_NF_UNEVALUATED;
        if (nPrev == nName)
            nFirst = a;
        else
            m_nodes[nPrev].nLink2 = a;
        nPrev = a;
    }
    // Has to run while the name's text is still there. The flag goes on the second argument's own
    // expression, not on its list node.
    if (n >= 2 && strcmp(m_nodes[nName].pszText, "XVALUE") == 0)
        m_nodes[args[1]].nFlags |= GX_NF_NODEPS;
    free(m_nodes[nName].pszText);
    m_nodes[nName].pszText = NULL;
    m_nodes[nName].nKind = GX_NODE_CALL;
    m_nodes[nName].pEntry = pEntry;
    m_nodes[nName].nLink2 = nFirst;
    return nName;
}

// Joins nLeft with the operand behind ":", ".." or "."; without a separator nLeft comes back as it
// is. One separator is taken per call, so in "B1:C1:D1" the second ":" is left to the caller.
WORD CParser::RangeSuffix(WORD nLeft)
{
    int nSep = Tok().nCode;
    if (nSep != GX_TOK_COLON && nSep != GX_TOK_DOTDOT && nSep != GX_TOK_DOT)
        return nLeft;
    if (nSep == GX_TOK_COLON && m_bTrueBranch)
    {
        // In the second reading the ":" stays unread for the Expect in Expression.
        if (m_bColonEndsBranch)
            return nLeft;
        // Tells ParseFormula that a second reading could turn out differently.
        m_bJoinedInBranch = TRUE;
    }
    Next();
    WORD nRight;
    switch (Tok().nCode)
    {
    case GX_TOK_CELL:
        nRight = CellReference();
        break;
    case GX_TOK_NAME:
        nRight = NameOrCall(FALSE);
        break;
    case GX_TOK_FUNCTION:
        nRight = NameOrCall(TRUE);
        break;
    case GX_TOK_LPAREN: // a reference-valued operand, a conditional say
        nRight = Parenthesized();
        break;
    default:
        Fail(GX_ERR_RANGERHS);
    }
    if (m_nodes[nLeft].nKind == GX_NODE_CELL && m_nodes[nRight].nKind == GX_NODE_CELL)
    {
        // The right cell is about to be dropped with pop_back, which removes the last node, so it
        // must be that one.
        if (nRight != m_nodes.size() - 1)
            Fail(GX_ERR_FREENODE);
        GX_RANGE& r = m_nodes[nLeft].range;
        const GX_RANGE& s = m_nodes[nRight].range;
        r.w3 &= ~GX_RANGE::single;
        r.SetRow2(s.Row1());
        r.SetCol2(s.Col1());
        // The right cell's first corner becomes the second corner of the range, so its absolute
        // flags move from absRow1 and absCol1 to absRow2 and absCol2.
        r.SetFlag(GX_RANGE::absRow2, (s.w3 & GX_RANGE::absRow1) != 0);
        r.SetFlag(GX_RANGE::absCol2, (s.w3 & GX_RANGE::absCol1) != 0);
        GXNormalizeRange(&r);
        m_nodes[nLeft].nKind = GX_NODE_RANGE;
        m_nodes.pop_back();
        return nLeft;
    }
    return NewOperator(GX_OP_RANGE, nLeft, nRight);
}
} // namespace

// Parses the text into f and returns TRUE, or returns FALSE with an error code and position. On
// success f owns the node array and the texts in it.
BOOL ParseFormula(int nSheet, const char* pszText, GX_FORMULA* f, int& nErrorCode, int& nErrorPos)
{
    nErrorCode = 0;
    nErrorPos = 0;
    // A ":" after a cell is first read as a range, as typed "=A1?B1:C1:D1" always meant
    // A1?(B1:C1):D1; only a text that does not read so, which the program writes for a true
    // branch ending in a cell ("=A1?B1:C1"), is read again with that ":" ending the branch.
    for (BOOL bColonEndsBranch : {FALSE, TRUE})
    {
        BOOL bJoinedInBranch = FALSE;
        try
        {
            CParser parser(nSheet, pszText != NULL ? pszText : "", bColonEndsBranch);
            // Destroyed before the parser, as it is declared after it, so it can still read the
            // parser's flag when Formula throws. The catch block could not, because the parser is
            // gone by then.
            struct Noted
            {
                CParser& parser;
                BOOL& bJoined;
                ~Noted()
                {
                    bJoined = parser.m_bJoinedInBranch;
                }
            } noted{parser, bJoinedInBranch};
            parser.Formula(f);
            f->nNodes = (short)parser.m_nodes.size();
            f->pNodes = GXAllocNodes(f->nNodes);
            memcpy(f->pNodes, parser.m_nodes.data(), sizeof(GX_EXPR_NODE) * f->nNodes);
            parser.m_nodes.clear(); // the texts belong to the formula now
            return TRUE;
        }
        catch (ParseFailure& e)
        {
            nErrorCode = e.nCode;
            nErrorPos = e.nPos;
            // Formula has already freed a comment it had stored, or stored none, so nothing is
            // lost here.
            f->pszComment = NULL;
            // If no ":" was joined in a true branch, a second reading would meet the same tokens
            // in the same way and fail alike. "=A1?B1:C1" fails first for want of a ":" after the
            // range B1:C1 and succeeds when read again.
            if (!bJoinedInBranch)
                return FALSE;
        }
    }
    return FALSE;
}

// Parses into f and leaves the outcome in the engine's last-error state. The former contents of f
// are overwritten, not freed, so the caller must have released them.
int GXParseFormula(int nSheet, const char* pszText, GX_FORMULA* f)
{
    f->nValueRoot = f->nConstraintRoot = f->nTargetRoot = GX_NO_NODE;
    f->nNodes = 0;
    f->pNodes = NULL;
    f->pszComment = NULL;
    GXSetLastFailed(0);
    int nCode, nPos;
    BOOL bOk = ParseFormula(nSheet, pszText, f, nCode, nPos);
    GXSetLastError(nCode);
    GXSetLastErrorPos(nPos);
    if (!bOk)
        GXSetLastFailed(1);
    return bOk;
}

// Reference text.

int ColumnFromLetters(const char* pszLetters)
{
    // Letters are digits of base 26 that run from 1 to 26, with no zero: "Z" is 26 and "AA" is
    // 1*26 + 1 = 27, and one less gives the columns 25 and 26. Empty text, a fourth letter,
    // another character or a column beyond GX_MAX_COL gives -1.
    long n = 0;
    int i = 0;
    for (; IsLetter((unsigned char)pszLetters[i]); i++)
    {
        if (i >= 3)
            return -1;
        n = n * 26 + (FoldAscii((unsigned char)pszLetters[i]) - 'A' + 1);
    }
    if (i == 0 || pszLetters[i] != 0 || n - 1 > (long)GX_MAX_COL)
        return -1;
    return (int)(n - 1);
}

// The reverse of ColumnFromLetters, for columns counted from 0; NULL beyond GX_MAX_COL.
const char* ColumnLetters(DWORD nCol)
{
    if (nCol > GX_MAX_COL)
        return NULL;
    char sz[4];
    int n = 0;
    DWORD v = nCol;
    for (;;)
    {
        sz[n++] = (char)('A' + v % 26);
        v /= 26;
        if (v == 0)
            break;
        // Makes up for the missing zero digit: column 26 gives "A" and leaves v = 1, which must
        // drop to 0 to give the second "A" of "AA".
        v--;
    }
    char* pOut = GXGetEngineState()->m_szColumnLetters;
    // The letters were found from the last to the first, so they are turned round here.
    for (int i = 0; i < n; i++)
        pOut[i] = sz[n - 1 - i];
    pOut[n] = 0;
    return pOut;
}

namespace
{
// One corner: [$]letters[$]digits; advances p.
BOOL ParseCorner(const unsigned char*& p, DWORD& nRow, DWORD& nCol, BOOL& bAbsRow, BOOL& bAbsCol)
{
    bAbsCol = *p == '$';
    if (bAbsCol)
        p++;
    char szLetters[8];
    int n = 0;
    while (IsLetter(*p))
    {
        if (n >= 3)
            return FALSE;
        szLetters[n++] = (char)*p++;
    }
    szLetters[n] = 0;
    int nColumn = ColumnFromLetters(szLetters);
    if (nColumn < 0)
        return FALSE;
    bAbsRow = *p == '$';
    if (bAbsRow)
        p++;
    int d = 0;
    long long nValue = 0;
    while (IsDigit(*p))
    {
        // Nine digits at most, leading zeros included, keep nValue small; the test below then
        // limits the row, so "A007" is row 7.
        if (++d > 9)
            return FALSE;
        nValue = nValue * 10 + (*p++ - '0');
    }
    if (d == 0 || nValue < 1 || nValue > GX_MAX_ROW)
        return FALSE;
    // Rows keep their written number, from 1, while columns count from 0: "A1" gives row 1 and
    // column 0.
    nRow = (DWORD)nValue;
    nCol = (DWORD)nColumn;
    return TRUE;
}
} // namespace

// Reads a whole text as one cell or as two corners joined by ":", "." or "..". Returns 1, or 0
// with *pRange unchanged; anything left behind the reference makes it fail.
int ParseCellReference(const char* pszText, GX_RANGE* pRange)
{
    const unsigned char* p = (const unsigned char*)pszText;
    DWORD r1, c1, r2, c2;
    BOOL ar1, ac1, ar2, ac2;
    if (!ParseCorner(p, r1, c1, ar1, ac1))
        return 0;
    GX_RANGE r = {0, 0, 0};
    r.SetRow1(r1);
    r.SetCol1(c1);
    r.SetFlag(GX_RANGE::absRow1, ar1);
    r.SetFlag(GX_RANGE::absCol1, ac1);
    if (*p == 0)
    {
        // A lone cell is marked by this flag; its second corner is not filled in.
        r.w3 |= GX_RANGE::single;
        GXNormalizeRange(&r);
        *pRange = r;
        return 1;
    }
    if (*p != '.' && *p != ':')
        return 0;
    p++;
    if (*p == '.')
        p++;
    if (!ParseCorner(p, r2, c2, ar2, ac2) || *p != 0)
        return 0;
    r.SetRow2(r2);
    r.SetCol2(c2);
    r.SetFlag(GX_RANGE::absRow2, ar2);
    r.SetFlag(GX_RANGE::absCol2, ac2);
    GXNormalizeRange(&r);
    *pRange = r;
    return 1;
}

namespace
{
// Put together by hand: the text of a formula is made for each cell that an undo record or a
// copy reads, and a formatted print of each reference cost most of that.
void FormatCorner(char* psz, DWORD nRow, DWORD nCol, BOOL bAbsRow, BOOL bAbsCol)
{
    if (bAbsCol)
        *psz++ = '$';
    if (const char* pszLetters = ColumnLetters(nCol))
        while (*pszLetters)
            *psz++ = *pszLetters++;
    if (bAbsRow)
        *psz++ = '$';
    // Writes the terminating zero too, which strcat and strlen in FormatCellReference depend on.
    FormatWholeNumber(psz, nRow);
}
} // namespace

// Writes n in decimal at psz, with a terminating zero, and returns the address of that zero so
// that a caller can append there.
char* FormatWholeNumber(char* psz, unsigned long long n)
{
    // Enough for the largest 64-bit number, 18446744073709551615, which has 20 digits. The loop
    // runs at least once, so 0 is written as "0".
    char sz[20];
    int nDigits = 0;
    do
    {
        sz[nDigits++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (nDigits > 0)
        *psz++ = sz[--nDigits];
    *psz = 0;
    return psz;
}

// Text of a reference, with "$" before its absolute parts; NULL for an invalid range. The result
// lives in the engine state until the next call.
const char* FormatCellReference(const GX_RANGE& r)
{
    if (!GXIsValidRange(r))
        return NULL;
    char* pOut = GXGetEngineState()->m_szCellReference;
    FormatCorner(pOut, r.Row1(), r.Col1(), (r.w3 & GX_RANGE::absRow1) != 0, (r.w3 & GX_RANGE::absCol1) != 0);
    if (!r.IsSingle())
    {
        // A range is written with "..", which the parser joins in both of its readings; a ":"
        // could end a conditional's branch.
        strcat(pOut, "..");
        FormatCorner(pOut + strlen(pOut), r.Row2(), r.Col2(), (r.w3 & GX_RANGE::absRow2) != 0,
                     (r.w3 & GX_RANGE::absCol2) != 0);
    }
    return pOut;
}

int ReferencesOverlap(const GX_RANGE& a, const GX_RANGE& b)
{
    // Edges count as part of a reference: A1..B2 and B2..C3 overlap in B2, as 2 <= 2 for the rows
    // and 1 <= 1 for the columns.
    return a.Row1() <= b.Bottom() && b.Row1() <= a.Bottom() && a.Col1() <= b.Right() && b.Col1() <= a.Right();
}

int IntersectReferences(const GX_RANGE& a, const GX_RANGE& b, GX_RANGE* pOut)
{
    if (!ReferencesOverlap(a, b))
        return 0;
    *pOut = GXBoxRef(a.Row1() > b.Row1() ? a.Row1() : b.Row1(), a.Col1() > b.Col1() ? a.Col1() : b.Col1(),
                     a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom(),
                     a.Right() < b.Right() ? a.Right() : b.Right());
    return 1;
}

int SameReference(const GX_RANGE& a, const GX_RANGE& b)
{
    // Compares the area alone and not the absolute flags, so $A$1 and A1 are the same reference.
    return a.Row1() == b.Row1() && a.Col1() == b.Col1() && a.Bottom() == b.Bottom() && a.Right() == b.Right();
}

GX_RANGE MakeReference(long nRow1, long nCol1, long nRow2, long nCol2, int nFlags)
{
    // A row off the sheet is stored as 0, which is no row, since rows count from 1.
    auto row = [](long n) { return n >= 1 && n <= (long)GX_MAX_ROW ? (DWORD)n : 0u; };
    auto col = [](long n) { return n >= 0 && n <= (long)GX_MAX_COL ? (DWORD)n : 0u; };
    GX_RANGE r = {0, 0, 0};
    r.SetRow1(row(nRow1));
    r.SetCol1(col(nCol1));
    r.SetRow2(row(nRow2));
    r.SetCol2(col(nCol2));
    // Bits of nFlags: 1 for a single cell, 2 and 4 for an absolute first column and row, 8 and 16
    // for the second corner. $A$1 takes 1 + 2 + 4 = 7.
    r.SetFlag(GX_RANGE::single, nFlags & 1);
    r.SetFlag(GX_RANGE::absCol1, nFlags & 2);
    r.SetFlag(GX_RANGE::absRow1, nFlags & 4);
    r.SetFlag(GX_RANGE::absCol2, nFlags & 8);
    r.SetFlag(GX_RANGE::absRow2, nFlags & 16);
    // The corners are returned in the order given; unlike ParseCellReference, this does not call
    // GXNormalizeRange.
    return r;
}
