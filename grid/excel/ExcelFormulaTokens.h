// Translation between the formula engine's expression nodes and BIFF8 formula tokens (reverse
// Polish token bytes with little-endian operands), both directions, plus the FORMULA result
// field and the text conversions of BIFF8 strings that the formula records share.
#pragma once
#include "grid/formula/CellStore.h"
#include <vector>

class CGXFormulaSheet;
class CGXGridCore;
struct formulaStruct;

// Largest token stream a FORMULA record holds (the record body is at most 8,224 bytes).
#define GX_EXCEL_MAX_TOKENS 8202

// Ends of a stream that the token reader reports besides the token byte that stopped it.
enum
{
    GX_TOKERR_UNSUPPORTED = 33,  // a function without an engine function
    GX_TOKERR_ASSIGN = 25,       // an assignment attribute
    GX_TOKERR_TRUNCATED = 0x100, // operand bytes past the end of the stream
    GX_TOKERR_STACK = 0x101,     // an operator or call without its operands
    GX_TOKERR_LEFTOVER = 0x102,  // not exactly one expression at the end
    GX_TOKERR_NODES = 0x103,     // more nodes than a formula holds
    GX_TOKERR_RANGE = 0x104,     // a reference outside the sheet
    GX_TOKERR_TEXT = 0x105       // the formula text does not parse back
};

// The argument count of a BIFF function number: -1 variable, else the fixed count.
int GXGetExcelFunctionFlag(int nNumber);
// Stores a word low byte first.
void GXStoreWord(BYTE* p, WORD w);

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
// Whether a token stream says all it means by itself, so that it can go back into a file as it
// is: every token known, none that names the workbook's other records (names, other sheets) or
// needs what the record carries after the tokens (constant arrays, cached areas).
BOOL GXTokensStandAlone(const BYTE* pTokens, int nLength);
// The largest row and column (0-based, as the file counts) that the references of tokens which
// stand alone name; 0 each when they name none.
void GXTokensLastPlace(const BYTE* pTokens, int nLength, DWORD& nLastRow, DWORD& nLastCol);
// Moves the references of tokens that stand alone as the file's rows (columns) from nFirst on
// (0-based) move by nDelta: inserted when positive, removed when negative. FALSE, the tokens
// partly changed, when a reference lies in removed lines or would leave the file's sheet.
BOOL GXShiftFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst, long nDelta);
// Moves the references of tokens that stand alone naming cells of the block (nTop, nLeft) to
// (nBottom, nRight) (0-based, as the file counts) by nDown rows and nAcross columns, as a moved
// block's cells move. FALSE, the tokens partly changed, when an area lies partly in the block or
// around it, or a place would leave the file's sheet.
// Moves the references of standalone tokens as the file's rows (columns) nFirst on (from 0) go
// to newIndex[n - nFirst], as the engine's references follow lines moved (bAreasFollow: by the
// first line of an area) or sorted (only one-line references follow); FALSE when one would leave
// the file's sheet.
BOOL GXReorderFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst,
                            const std::vector<DWORD>& newIndex, BOOL bAreasFollow);
BOOL GXMoveFormulaTokens(std::vector<BYTE>& tokens, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                         long nDown, long nAcross);
// Moves the relative references of tokens that stand alone by nDown rows and nAcross columns, as
// a copy of the formula's cell that far moves the engine's; absolute ones stay, and an area whose
// corners passed each other has them ordered again. FALSE, the tokens left as they were, when a
// place would leave the file's sheet.
BOOL GXCopyFormulaTokens(std::vector<BYTE>& tokens, long nDown, long nAcross);
// Stores the formula of a FORMULA record in the grid's formula sheet, at grid row and column
// one past the record's. FALSE without a formula sheet or when the engine does not compute the
// formula as the file does (a function or form it lacks, a block function handing its block on,
// tokens that saved another value than they give): the cell is then to show the saved value.
// *pbKeepTokens (when given) tells whether the tokens can go back into a file as they are while
// the cell is untouched, whether the formula was stored or not. With pbCheckValue given, a
// formula whose functions the file computes otherwise only where nothing is found is stored
// too, *pbCheckValue telling so: the caller compares its value with the saved one once the
// sheet is read, and shows the saved value where they differ.
BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXGridCore* pGrid, BOOL* pbKeepTokens = NULL);
// The same into the formula sheet given (NULL: FALSE).
BOOL GXApplyFormulaTokens(const formulaStruct& formula, CGXFormulaSheet* pSheet, BOOL* pbKeepTokens = NULL,
                          BOOL* pbCheckValue = NULL);

// BIFF8 strings: a character count, an option byte (bit 0: 16-bit characters), the characters.
// Appends an ANSI text as count (a byte when bByteCount, else a word), option byte and
// characters, cut to nMaxChars characters.
void GXAppendBiffString(std::vector<BYTE>& out, const char* pszText, int nMaxChars, BOOL bByteCount);
// Converts nChars characters (8-bit when the option's bit 0 is clear) to ANSI text.
CString GXBiffCharsToText(const BYTE* p, int nChars, BYTE nOption);

// Makes a new default worksheet-function set and installs it in the engine.
void GXCreateDefaultWorksheetFunctions();
