// BIFF8 formula tokens (reverse Polish token bytes with little-endian operands): their limits and
// ends, and what the formula records share (function argument counts, words, the text
// conversions of BIFF8 strings). The reader, the writer, the rewriters of kept tokens and the
// storing of a record's formula have files of their own.
#pragma once
#include "grid/formula/CellStore.h"
#include <vector>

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

// BIFF8 strings: a character count, an option byte (bit 0: 16-bit characters), the characters.
// Appends an ANSI text as count (a byte when bByteCount, else a word), option byte and
// characters, cut to nMaxChars characters.
void GXAppendBiffString(std::vector<BYTE>& out, const char* pszText, int nMaxChars, BOOL bByteCount);
// Converts nChars characters (8-bit when the option's bit 0 is clear) to ANSI text.
CString GXBiffCharsToText(const BYTE* p, int nChars, BYTE nOption);

// Makes a new default worksheet-function set and installs it in the engine.
void GXCreateDefaultWorksheetFunctions();
