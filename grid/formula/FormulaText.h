// Error texts of the formula engine, the text form of compiled formulas (for editing, copying
// and saving) and the escaped form of string constants. Formula text goes into a growing
// buffer: escaping can make a text four times longer, and nothing is ever cut.
#pragma once
#include "grid/formula/FormulaTypes.h"
#include <string>

#define GX_ERROR_TEXTS 382

// The message of an error code; "unknown error" for codes outside the table.
const char* FormulaErrorText(int nCode);

// The text of an error literal's kind ("??", "#DIV/0!", ...), and the kind a text of that length
// names (case does not matter; -1 for none).
const char* GXErrorLiteralText(int nKind);
int GXErrorLiteralOfText(const char* pszText, int nLength);
// The engine's error code that an error literal's kind gives (0 for #N/A, which is NA()'s empty
// value), and the literal's text of an engine error code that one gives (NULL for other codes).
int GXErrorLiteralCode(int nKind);
const char* GXErrorCodeLiteralText(int nCode);

void GXFormulaToText(int nSheet, const GX_FORMULA* pFormula, std::string& out);
void GXNodeToText(int nSheet, const GX_EXPR_NODE* pNodes, WORD nIndex, std::string& out);
void GXFunctionNameText(std::string& out, const char* pszName, BOOL bParentheses);
void GXEscapeText(std::string& out, const char* pszText, BOOL bQuote);
// Decodes escapes into a buffer of at least 512 bytes; at most 511 characters are written.
void GXUnescapeText(char* pszOut, const char* pszText);
int GXHexDigitValue(int ch);
void GXUpperCaseText(char* psz);
void GXLowerCaseText(char* psz);
