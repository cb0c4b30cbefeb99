// Error texts, formula text output and string escapes.
#include "grid/formula/FormulaText.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/WorksheetFunctions.h"
#include <mbctype.h>
#include <mbstring.h>
#include <stdio.h>
#include <string.h>
#include <cmath>

namespace
{
// Turns the engine's formulas, errors and strings into text, and reads error literals and escaped
// strings back. GXFormulaToText writes the parts of a formula in a fixed order and hands each tree
// to GXNodeToText, which walks the node array by index and appends to the caller's string, with
// the number, reference, error literal, function name and escape helpers writing the leaves.
// Writing and reading share the literal table and the escape table, so a change to either table
// touches both directions. The tables are looked up by position: in this one an entry's place is
// its error code, so an inserted or dropped line would renumber the codes after it.
const char* const s_apszErrors[GX_ERROR_TEXTS] = {
    "unknown error",                                            // 0
    "",                                                         // 1
    "",                                                         // 2
    "",                                                         // 3
    "",                                                         // 4
    "out of memory",                                            // 5
    "illegal range specification",                              // 6
    "illegal cell address specification",                       // 7
    "",                                                         // 8
    "",                                                         // 9
    "",                                                         // 10
    "",                                                         // 11
    "",                                                         // 12
    "",                                                         // 13
    "",                                                         // 14
    "",                                                         // 15
    "",                                                         // 16
    "",                                                         // 17
    "",                                                         // 18
    "",                                                         // 19
    "invalid range name",                                       // 20
    "",                                                         // 21
    "",                                                         // 22
    "",                                                         // 23
    "",                                                         // 24
    "",                                                         // 25
    "",                                                         // 26
    "",                                                         // 27
    "",                                                         // 28
    "",                                                         // 29
    "",                                                         // 30
    "",                                                         // 31
    "",                                                         // 32
    "",                                                         // 33
    "",                                                         // 34
    "",                                                         // 35
    "",                                                         // 36
    "",                                                         // 37
    "",                                                         // 38
    "F must be >= 0",                                           // 39
    "IEEE Floating Exception (Infinity or NaN)",                // 40
    "\"#\" in primary expression",                              // 41
    "\"Life\" and \"Period\" must be integers",                 // 42
    "\"Life\" must be > 0",                                     // 43
    "\"PV\" and \"FV\" must be non-zero",                       // 44
    "\"PV\" and \"FV\" must have the same sign",                // 45
    "\"Payment\" and \"FV\" must have the same sign",           // 46
    "\"Payment\" must be non-zero",                             // 47
    "\"Period\" must be >= 0",                                  // 48
    "\"Period\" must be an integer > 0",                        // 49
    "\"Rate\" must be greater than -1",                         // 50
    "\"Rate\" must be non-zero",                                // 51
    "argument is negative",                                     // 52
    "argument must be an integer",                              // 53
    "argument not a cell or range",                             // 54
    "argument out of range",                                    // 55
    "arguments must be numeric",                                // 56
    "can not parse condition string",                           // 57
    "cash flow series must be a range",                         // 58
    "cash flow series must be single column or row",            // 59
    "cell operand contains error condition",                    // 60
    "coefficient matrix has linearly dependent columns",        // 61
    "column offset out of range",                               // 62
    "could not find real root",                                 // 63
    "count less than zero",                                     // 64
    "data set size must be >= 3",                               // 65
    "data set size must be >= polynomial degree + 2",           // 66
    "decimal places out of range",                              // 67
    "degrees of freedom must be > 0",                           // 68
    "dimension must be power of 2",                             // 69
    "divide by zero",                                           // 70
    "does not accept arguments",                                // 71
    "domain is -1 < x < 1",                                     // 72
    "domain is -1 <= x <= 1",                                   // 73
    "domain is 0 <= x <= 170",                                  // 74
    "domain is 0 <= x <= 33",                                   // 75
    "domain is x > 0",                                          // 76
    "domain is x >= 1",                                         // 77
    "error executing alarm action",                             // 78
    "error in regular expression",                              // 79
    "expecting a function",                                     // 80
    "expecting an operand",                                     // 81
    "expecting an operator",                                    // 82
    "extraneous operands",                                      // 83
    "first argument (\"Rate\") must be numeric",                // 84
    "first argument must be numeric",                           // 85
    "floating exception",                                       // 86
    "function stack overflow",                                  // 87
    "hex number greater than 32 bits",                          // 88
    "illegal cell or range reference",                          // 89
    "illegal operand of \"!=\"",                                // 90
    "illegal operand of \"&\"",                                 // 91
    "illegal operand of \"<=\"",                                // 92
    "illegal operand of \"<\"",                                 // 93
    "illegal operand of \"==\"",                                // 94
    "illegal operand of \">=\"",                                // 95
    "illegal operand of \">\"",                                 // 96
    "improper argument value",                                  // 97
    "improper argument type",                                   // 98
    "improper argument 1 type",                                 // 99
    "improper argument 2 type",                                 // 100
    "improper argument 3 type",                                 // 101
    "improper coefficient type",                                // 102
    "improper dimensions",                                      // 103
    "incompatible matrix dimensions",                           // 104
    "incompatible range dimensions",                            // 105
    "index column contains empty cell",                         // 106
    "index out of range",                                       // 107
    "index row contains empty cell",                            // 108
    "integer parameter out of range",                           // 109
    "invalid cell reference",                                   // 110
    "invalid date",                                             // 111
    "invalid range reference",                                  // 112
    "invalid time",                                             // 113
    "less than 2 arguments",                                    // 114
    "lookup failed to produce a match",                         // 115
    "magnitude too large",                                      // 116
    "matrix is singular",                                       // 117
    "matrix must be square",                                    // 118
    "matrix must be symmetric",                                 // 119
    "missing condition string",                                 // 120
    "incomplete or improper conditional operator (?:)",         // 121
    "modulo divide by zero",                                    // 122
    "must be -15 to +15 places",                                // 123
    "must have \"Cost\" >= \"Salvage\" >= 0",                   // 124
    "must have \"Life\" >= \"Period\" >= 1",                    // 125
    "need at least 2 cash flow values",                         // 126
    "non hex digits in string",                                 // 127
    "non-numeric operand",                                      // 128
    "non-numeric value in cash flow series",                    // 129
    "non-numeric value in matrix",                              // 130
    "non-numeric value in vector",                              // 131
    "one argument must be non-zero",                            // 132
    "operand contains error condition",                         // 133
    "operand equal to 0",                                       // 134
    "both index operands equal to 0",                           // 135
    "operand larger than 32 bits",                              // 136
    "operand less than or equal to 0",                          // 137
    "operand out of range",                                     // 138
    "operand stack overflow",                                   // 139
    "operands of \"&\" must be same type",                      // 140
    "operands of \"..\" must be cell references",               // 141
    "operator stack overflow",                                  // 142
    "polynomial degree must be between 1 and 10",               // 143
    "pooled sample size less than 3",                           // 144
    "population less than 1",                                   // 145
    "ranges must be same dimensions",                           // 146
    "rate found is less than -1",                               // 147
    "recursion too deep",                                       // 148
    "result of expression is a range",                          // 149
    "resultant string too long",                                // 150
    "row offset out of range",                                  // 151
    "sample missing from pair",                                 // 152
    "sample size less than 1",                                  // 153
    "sample size less than 2",                                  // 154
    "selector out of range",                                    // 155
    "string result",                                            // 156
    "substring longer than string",                             // 157
    "substring not found",                                      // 158
    "too few arguments",                                        // 159
    "too many arguments",                                       // 160
    "unexpected question mark",                                 // 161
    "unknown format",                                           // 162
    "unmatched left parenthesis",                               // 163
    "unmatched right parenthesis",                              // 164
    "wrong number of arguments",                                // 165
    "function not installed",                                   // 166
    "",                                                         // 167
    "",                                                         // 168
    "",                                                         // 169
    "",                                                         // 170
    "",                                                         // 171
    "",                                                         // 172
    "",                                                         // 173
    "",                                                         // 174
    "",                                                         // 175
    "",                                                         // 176
    "",                                                         // 177
    "",                                                         // 178
    "",                                                         // 179
    "",                                                         // 180
    "",                                                         // 181
    "",                                                         // 182
    "",                                                         // 183
    "",                                                         // 184
    "",                                                         // 185
    "label missing opening quote",                              // 186
    "label missing closing quote",                              // 187
    "",                                                         // 188
    "",                                                         // 189
    "",                                                         // 190
    "",                                                         // 191
    "",                                                         // 192
    "",                                                         // 193
    "",                                                         // 194
    "",                                                         // 195
    "",                                                         // 196
    "",                                                         // 197
    "",                                                         // 198
    "",                                                         // 199
    "",                                                         // 200
    "",                                                         // 201
    "",                                                         // 202
    "",                                                         // 203
    "",                                                         // 204
    "illegal combination of source/destination range",          // 205
    "",                                                         // 206
    "",                                                         // 207
    "",                                                         // 208
    "constraint check not supported with \"As Needed\"",        // 209
    "iterative calculcation not supported with \"As Needed\"",  // 210
    "",                                                         // 211
    "",                                                         // 212
    "unable to parse search condition",                         // 213
    "unable to parse extract filter",                           // 214
    "",                                                         // 215
    "",                                                         // 216
    "",                                                         // 217
    "",                                                         // 218
    "",                                                         // 219
    "",                                                         // 220
    "",                                                         // 221
    "",                                                         // 222
    "invalid character in formula",                             // 223
    "",                                                         // 224
    "found something unexpected here",                          // 225
    "cell reference out of range",                              // 226
    "undefined function",                                       // 227
    "internal error freeing node",                              // 228
    "too many arguments to function",                           // 229
    "not enough arguments to function",                         // 230
    "expected to find \";\" here",                              // 231
    "expected to find \":\" here",                              // 232
    "expected to find \",\" here",                              // 233
    "expected to find \"?\" here",                              // 234
    "expected to find \"#\" here",                              // 235
    "expected to find \"\\\" here",                             // 236
    "expected to find \"+\" here",                              // 237
    "expected to find \"-\" here",                              // 238
    "expected to find \"*\" here",                              // 239
    "expected to find \"/\" here",                              // 240
    "expected to find \"%\" here",                              // 241
    "expected to find \"|\" here",                              // 242
    "expected to find \"^\" here",                              // 243
    "expected to find \"&\" here",                              // 244
    "expected to find \"!\" here",                              // 245
    "expected to find \"~\" here",                              // 246
    "expected to find \"<\" here",                              // 247
    "expected to find \">\" here",                              // 248
    "expected to find \"(\" here",                              // 249
    "expected to find \")\" here",                              // 250
    "expected to find \"{\" here",                              // 251
    "expected to find \"}\" here",                              // 252
    "expected to find \"=\" here",                              // 253
    "expected to find \"**\" here",                             // 254
    "expected to find \"&&\" here",                             // 255
    "expected to find \"||\" here",                             // 256
    "expected to find \"<<\" here",                             // 257
    "expected to find \">>\" here",                             // 258
    "expected to find \"<=\" here",                             // 259
    "expected to find \">=\" here",                             // 260
    "expected to find \"!=\" here",                             // 261
    "expected to find \"==\" here",                             // 262
    "expected to find \"..\" here",                             // 263
    "expected to find a cell name here",                        // 264
    "expected to find a cell or range name here",               // 265
    "expected to find a function name here",                    // 266
    "expected to find a string here",                           // 267
    "expected to find a number here",                           // 268
    "expected to find a hex number here",                       // 269
    "expected to find a comment here",                          // 270
    "expected to find the end of formula here",                 // 271
    "expected to find an error here",                           // 272
    "expected to find a \".\" here",                            // 273
    "expected to find an operand here",                         // 274
    "expected the right hand side of a range here",             // 275
    "constraint expression not allowed",                        // 276
    "invalid offset specifier",                                 // 277
    "invalid operator",                                         // 278
    "operator not allowed",                                     // 279
    "token buffer overflow",                                    // 280
    "undefined symbolic name",                                  // 281
    "unrepresentable number",                                   // 282
    "unresolved name in expression",                            // 283
    "internal error---unconsumed operands",                     // 284
    "\"Start Period\" must be >= 1",                            // 285
    "\"End Period\" must be >= 1",                              // 286
    "\"End Period\" must be >= \"Start Period\"",               // 287
    "Invalid \"Period\"",                                       // 288
    "\"Fraction\" must be >= 1",                                // 289
    "interest rate should be > 0",                              // 290
    "number of compounding periods should be >= 1",             // 291
    "settlement date should be < maturity date",                // 292
    "settlement date should be >= issue date",                  // 293
    "invalid day count basis",                                  // 294
    "\"Frequency\" must be 1, 2 or 4",                          // 295
    "date series must be single column or row",                 // 296
    "\"values\" \"dates\" series must have same dimentions",    // 297
    "must have issue < first coupon < maturity",                // 298
    "must have issue < last coupon < maturity",                 // 299
    "no duplicate number found",                                // 300
    "\"Number\" is not in the reference list",                  // 301
    "\"Match Type\" must be 0 for string match",                // 302
    "no match was found",                                       // 303
    "\"Values\" must have at least one inflow and one outflow", // 304
    "Treasury Bill should not be outstanding more than 1 year", // 305
    "invalid table",                                            // 306
    "can not find interpolation",                               // 307
    "starting date should be at beginning of \"Dates\"",        // 308
    "interest schedule must be single column or row",           // 309
    "\"Lower limit\" must be >= 0",                             // 310
    "\"Upper limit\" must be >= 0",                             // 311
    "must have N > 0, K > 0 and N < K",                         // 312
    "arguments must be positive",                               // 313
    "non-existent object",                                      // 314
    "unknown object command",                                   // 315
    "odd character in numeric string",                          // 316
    "found number where string should be",                      // 317
    "",                                                         // 318
    "",                                                         // 319
    "",                                                         // 320
    "unspecified or invalid",                                   // 321
    "range should not be a row",                                // 322
    "range should not be a column",                             // 323
    "range should not be a block",                              // 324
    "",                                                         // 325
    "",                                                         // 326
    "",                                                         // 327
    "",                                                         // 328
    "",                                                         // 329
    "stacking different types of data",                         // 330
    "cannot stack non-numeric data",                            // 331
    "allocating negative-dimensional matrix",                   // 332
    "freeing negative-dimensional matrix",                      // 333
    "freeing data pointed to by NULL",                          // 334
    "",                                                         // 335
    "",                                                         // 336
    "",                                                         // 337
    "",                                                         // 338
    "",                                                         // 339
    "",                                                         // 340
    "",                                                         // 341
    "",                                                         // 342
    "",                                                         // 343
    "",                                                         // 344
    "",                                                         // 345
    "",                                                         // 346
    "",                                                         // 347
    "",                                                         // 348
    "",                                                         // 349
    "",                                                         // 350
    "",                                                         // 351
    "beginning line with subscript command",                    // 352
    "ending line with subscript command",                       // 353
    "ending line with a superscript command",                   // 354
    "ending line with a \\",                                    // 355
    "mismatched {}'s",                                          // 356
    "misplaced }",                                              // 357
    "misplaced newline",                                        // 358
    "",                                                         // 359
    "",                                                         // 360
    "",                                                         // 361
    "",                                                         // 362
    "normalizing zero-length vector",                           // 363
    "making null list",                                         // 364
    "removing NULL list",                                       // 365
    "removing NULL item",                                       // 366
    "searching NULL list",                                      // 367
    "searching list with a NULL function",                      // 368
    "showing NULL list",                                        // 369
    "showing list with a NULL function",                        // 370
    "unknown type of graph data",                               // 371
    "number is too large",                                      // 372
    "number is too small",                                      // 373
    "",                                                         // 374
    "",                                                         // 375
    "",                                                         // 376
    "contains an error indicator",                              // 377
    "",                                                         // 378
    "skewing is always ignored",                                // 379
    "skewing is always enforced",                               // 380
    "precompiled regular expression is invalid",                // 381
};
} // namespace

// Gives the message for an error code by direct lookup: 70 gives "divide by zero". The pointer is
// to constant text that the caller must neither change nor free.
const char* FormulaErrorText(int nCode)
{
    // Codes outside the table, such as -1 or GX_ERROR_TEXTS itself, share entry 0, "unknown
    // error", so the lookup below stays within the array.
    if (nCode < 0 || nCode >= GX_ERROR_TEXTS)
        nCode = 0;
    // A code inside the table that has no message gives an empty string, not "unknown error": code
    // 1 gives "". A caller that wants to show something for such a code has to test for the empty
    // text.
    return s_apszErrors[nCode];
}

// Builds the whole text of a formula in the pattern =value;constraint\target,target//comment,
// where each part after the value appears only if the formula has it. Unlike GXNodeToText, which
// appends, this replaces what the string held.
void GXFormulaToText(int nSheet, const GX_FORMULA* pFormula, std::string& out)
{
    // Cleared before the test below, so a null formula or one without a value gives an empty
    // string and not the text left from an earlier call.
    out.clear();
    // The value decides whether there is text at all: without a value root, a constraint, targets
    // or a comment are not written either.
    if (pFormula == NULL || pFormula->nValueRoot == GX_NO_NODE)
        return;
    out += '=';
    GXNodeToText(nSheet, pFormula->pNodes, pFormula->nValueRoot, out);
    // Constraint and value are separate trees in the same node array, so the same walk writes
    // both, each from its own root.
    if (pFormula->nConstraintRoot != GX_NO_NODE)
    {
        out += ';';
        GXNodeToText(nSheet, pFormula->pNodes, pFormula->nConstraintRoot, out);
    }
    // The targets are a chain of nodes and not a tree under one root, so they are walked here one
    // by one, after a single backslash.
    if (pFormula->nTargetRoot != GX_NO_NODE)
    {
        out += '\\';
        // The chain runs by index through nLink2 until GX_NO_NODE. A comma goes before each target
        // but the first, so two targets come out as \first,second.
        for (WORD i = pFormula->nTargetRoot; i != GX_NO_NODE; i = pFormula->pNodes[i].nLink2)
        {
            if (i != pFormula->nTargetRoot)
                out += ',';
            // The list links through the second link, which the node's own text does not use.
            GX_EXPR_NODE node = pFormula->pNodes[i];
            // Only the copy's link is cleared; the loop still follows the one in pNodes.
            // GXNodeToText gets the copy as an array of one node, at index 0, so a target has to
            // be of a kind written from its own fields, such as a cell, a range or a name. A kind
            // that follows other indexes would look for its children beyond the copy.
            node.nLink2 = GX_NO_NODE;
            GXNodeToText(nSheet, &node, 0, out);
        }
    }
    // The comment goes last and just as it is stored, with no escaping, unlike the text of a
    // string constant.
    if (pFormula->pszComment != NULL)
    {
        out += "//";
        out += pFormula->pszComment;
    }
}

namespace
{
const char* const s_aErrorLiterals[GX_ERRLIT_COUNT] = {"??",    "#NULL!", "#DIV/0!", "#VALUE!",
                                                       "#REF!", "#NAME?", "#NUM!",   "#N/A"};
} // namespace

// Gives the literal of a kind and never NULL, so the result can be appended to a string without a
// test.
const char* GXErrorLiteralText(int nKind)
{
    return nKind > 0 && nKind < GX_ERRLIT_COUNT ? s_aErrorLiterals[nKind] : s_aErrorLiterals[0];
}

int GXErrorLiteralCode(int nKind)
{
    // #N/A is the value of NA(); every other error the engine's error of that meaning.
    static const int s_aCodes[GX_ERRLIT_COUNT] = {
        GX_ERR_BADREF, GX_ERR_RANGEOPS,  GX_ERR_DIVZERO, GX_ERR_BADARGTYPE,
        GX_ERR_BADREF, GX_ERR_UNDEFFUNC, GX_ERR_IEEE,    0};
    // A kind outside the table counts as a bad reference. The result 0 is different: it belongs to
    // the last entry, "#N/A", and does not mean that the lookup failed.
    return nKind >= 0 && nKind < GX_ERRLIT_COUNT ? s_aCodes[nKind] : GX_ERR_BADREF;
}

// The way back from an engine error code to a literal, found by trying the kinds in turn through
// GXErrorLiteralCode, so there is no second table to keep in step.
const char* GXErrorCodeLiteralText(int nCode)
{
    // The loop ends before GX_ERRLIT_NA because that kind has the code 0 and is told apart by
    // other means than an error code. The first kind with the code wins, so the order of the kinds
    // matters where two share one.
    for (int k = GX_ERRLIT_NULL; k < GX_ERRLIT_NA; k++)
        if (GXErrorLiteralCode(k) == nCode)
            return s_aErrorLiterals[k];
    // Most engine errors have no literal of their own, so a caller must expect NULL here, which
    // GXErrorLiteralText never gives.
    return NULL;
}

// Finds the kind of a literal in text that need not end after nLength characters, ignoring case:
// "#n/a" with length 4 gives 7, the place of "#N/A" in the table.
int GXErrorLiteralOfText(const char* pszText, int nLength)
{
    // The lengths are compared first, so a mere beginning does not match: "#N/A" with length 3
    // finds nothing. It also keeps the comparison within the nLength characters given.
    for (int i = 0; i < GX_ERRLIT_COUNT; i++)
        if ((int)strlen(s_aErrorLiterals[i]) == nLength &&
            _strnicmp(s_aErrorLiterals[i], pszText, nLength) == 0)
            return i;
    return -1;
}

namespace
{
// Appends a cell or range in the form FormatCellReference gives it. The text is copied into the
// string at once, so nothing holds on to the returned pointer.
void AppendReference(std::string& out, const GX_RANGE& r)
{
    const char* psz = FormatCellReference(r);
    out += psz != NULL ? psz : "??";
}

// The text of a number constant: as "%.14g" writes it when that reads back as the same number,
// else with as many digits more, up to 17, as it needs to (a constant of 15 significant digits
// would lose its last one). psz holds at least 32 characters.
void NumberText(char* psz, double d)
{
    // Tries 14, 15, 16 and then 17 digits and stops at the first text that reads back as d. 0.5 is
    // done at once as "0.5", while 1/3 fails at 14 and 15 digits, which are too few to tell it
    // from its neighbours.
    for (int nDigits = 14;; nDigits++)
    {
        // At 17 digits the longest text is like -1.2345678901234567e-308, 24 characters and the
        // terminator, which fits in the 32 the caller must provide.
        sprintf(psz, "%.*g", nDigits, d);
        // The reading back is done without the sign, so the minus is skipped here and the result
        // compared with the absolute value. For -2.5 the text "2.5" is read and compared with 2.5.
        const char* pszDigits = psz[0] == '-' ? psz + 1 : psz;
        // The order of the tests matters. 17 digits tell any two doubles apart, so the last try is
        // taken without reading it back, which also ends the loop. Infinity and NaN leave before
        // their texts, which are not numbers, reach FormulaNumberValue; a NaN would never compare
        // equal anyway.
        if (nDigits == 17 || !std::isfinite(d) ||
            FormulaNumberValue(pszDigits, (int)strlen(pszDigits)) == std::fabs(d))
            return;
    }
}
} // namespace

// Appends the text of the node at nIndex and, by recursion, of the nodes under it. nIndex must be
// a real index: GX_NO_NODE is not tested for here, so each caller tests its optional links first.
// nSheet is only handed down to the nested calls. A node of a kind not listed in the switch adds
// nothing but its parentheses.
void GXNodeToText(int nSheet, const GX_EXPR_NODE* pNodes, WORD nIndex, std::string& out)
{
    const GX_EXPR_NODE& n = pNodes[nIndex];
    // Parentheses come from this flag alone and are not worked out from the precedence of
    // operators. Code that builds or changes a tree has to set it: a sum 1+2 under a product with
    // 3 is written (1+2)*3 with the flag on the sum, but 1+2*3 without it, which reads as another
    // formula.
    BOOL bParen = (n.nFlags & GX_NF_PAREN) != 0;
    if (bParen)
        out += '(';
    // Room for every number form below: hex takes at most 10 characters, a whole number 15 with
    // its sign, and NumberText asks for 32.
    char sz[64];
    switch (n.nKind)
    {
    case GX_NODE_OPERATOR: {
        const GX_OPERATOR_INFO* pInfo = GXOperatorInfo(n.nOperator);
        // An operator with no description adds no text. This leaves the switch and not the
        // function, so an opening parenthesis already written still gets its closing one.
        if (pInfo == NULL)
            break;
        // The form tells which links hold operands and on which side of them the symbol goes.
        switch (pInfo->form)
        {
        // Only this form has a left operand, in nLink1; the right one is in nLink2. Both must be
        // there.
        case gxInfix:
            GXNodeToText(nSheet, pNodes, n.nLink1, out);
            out += pInfo->pszSymbol;
            GXNodeToText(nSheet, pNodes, n.nLink2, out);
            break;
        // The single operand is in nLink2, as the right operand of an infix operator is, and
        // nLink1 is not looked at.
        case gxPrefix:
            out += pInfo->pszSymbol;
            GXNodeToText(nSheet, pNodes, n.nLink2, out);
            break;
        // The operand of a postfix operator is in nLink2 too, although it is written before the
        // symbol.
        case gxPostfix:
            GXNodeToText(nSheet, pNodes, n.nLink2, out);
            out += pInfo->pszSymbol;
            break;
        // Stands alone and has no links to follow. An error literal shares one operator code for
        // all its kinds, so its text comes from the kind kept in the node and not from the
        // operator's symbol.
        case gxOperand:
            out += n.nOperator == GX_OP_ERRLIT ? GXErrorLiteralText(GXErrorLiteralKind(n)) : pInfo->pszSymbol;
            break;
        }
        break;
    }
    // Three ways to write a number: hex if it was flagged so, a short cut for whole numbers below
    // 1e14, and NumberText for the rest. 1e14 has 15 digits and goes to NumberText, which gives
    // "1e+14". Negative zero goes there too, since the short cut tests for a value below 0 and
    // would lose its sign. NaN and infinity fail the tests of the short cut.
    case GX_NODE_NUMBER:
        // The value goes through int to unsigned, so a negative one is written as its 32-bit
        // pattern: 255 gives 0xFF and -1 gives 0xFFFFFFFF. A flagged node must therefore hold a
        // value within the range of an int.
        if (n.nFlags & GX_NF_HEX)
            sprintf(sz, "0x%X", (unsigned)(int)n.dValue);
        else if (n.dValue == std::floor(n.dValue) && std::fabs(n.dValue) < 1e14 &&
                 !(n.dValue == 0 && std::signbit(n.dValue)))
        {
            // A whole number of at most 14 digits, as "%.14g" writes it, without its cost.
            char* psz = sz;
            // FormatWholeNumber gets the magnitude as an unsigned number, so the sign is written
            // here and the digits start one place later: -42 becomes '-' followed by the digits of
            // 42.
            if (n.dValue < 0)
                *psz++ = '-';
            FormatWholeNumber(psz, (unsigned long long)std::fabs(n.dValue));
        }
        else
            NumberText(sz, n.dValue);
        out += sz;
        break;
    case GX_NODE_STRING:
        // The quotes around the text are written here and those inside it are escaped by the TRUE
        // below, so that a quote in the text does not end the constant early. A null text gives an
        // empty pair of quotes.
        out += '"';
        GXEscapeText(out, n.pszText, TRUE);
        out += '"';
        break;
    // A single cell and a range both keep their place in n.range, and the formatting of that range
    // tells them apart.
    case GX_NODE_CELL:
    case GX_NODE_RANGE:
        AppendReference(out, n.range);
        break;
    // A name held only as text in the node; one without text adds nothing.
    case GX_NODE_NAME:
        out += n.pszText ? n.pszText : "";
        break;
    // Here the text comes from the name's own record and not from the node, so the formula shows
    // the name as that record spells it now. pName must point to a record, as it is not tested.
    case GX_NODE_NAMEDCELL:
    case GX_NODE_NAMEDRANGE:
        out += n.pName->pszName;
        break;
    // Arguments, if there are any, hang from nLink2 as a list of argument nodes. A call without
    // them still gets its parentheses, and one without a function entry is written with an empty
    // name.
    case GX_NODE_CALL:
        // FALSE because the parentheses are written here, around the arguments; with TRUE the call
        // would get an empty pair before them.
        GXFunctionNameText(out, n.pEntry ? n.pEntry->pszName : "", FALSE);
        out += '(';
        if (n.nLink2 != GX_NO_NODE)
            GXNodeToText(nSheet, pNodes, n.nLink2, out);
        out += ')';
        break;
    // One node for each argument: nLink1 is the argument, nLink2 the next node of the list. Each
    // node writes the rest of the list by recursion, so the depth grows with the number of
    // arguments.
    case GX_NODE_ARGLIST:
        // The comma is written by the node it precedes, if its w[0] names another argument node.
        // For three arguments the nodes write "a", ",b" and ",c". Code that builds or relinks a
        // list must keep w[0] right, or commas are lost or one appears before the first argument.
        if (n.w[0] != GX_NO_NODE && pNodes[n.w[0]].nKind == GX_NODE_ARGLIST)
            out += ',';
        GXNodeToText(nSheet, pNodes, n.nLink1, out);
        if (n.nLink2 != GX_NO_NODE)
            GXNodeToText(nSheet, pNodes, n.nLink2, out);
        break;
    // Written as #, #{x} or #{x,y}, with w[1] as x and w[0] as y: the slots are in the reverse
    // order of the text.
    case GX_NODE_RELATIVE:
        out += '#';
        // The first part decides whether there are braces at all. Without w[1] the text is a bare
        // #, whatever w[0] holds.
        if (n.w[1] != GX_NO_NODE)
        {
            out += '{';
            GXNodeToText(nSheet, pNodes, n.w[1], out);
            if (n.w[0] != GX_NO_NODE)
            {
                out += ',';
                GXNodeToText(nSheet, pNodes, n.w[0], out);
            }
            out += '}';
        }
        break;
    // Both sides of the colon are required, and neither link is tested. What stands before the
    // first side is written by the node above.
    case GX_NODE_BRANCHES:
        GXNodeToText(nSheet, pNodes, n.nLink1, out);
        out += ':';
        GXNodeToText(nSheet, pNodes, n.nLink2, out);
        break;
    }
    // Every case above leaves by break and none by return, which is what brings each opened
    // parenthesis to its closing one. A new case has to do the same.
    if (bParen)
        out += ')';
}

// Appends a function's name, with "()" after it when the name is to stand alone as a call without
// arguments. pszName must not be NULL, since its first character is read at once; an empty name is
// fine.
void GXFunctionNameText(std::string& out, const char* pszName, BOOL bParentheses)
{
    // A name that itself begins with @ gets a second one in front: "@X" is written "@@X".
    if (pszName[0] == '@')
        out += '@';
    out += pszName;
    if (bParentheses)
        out += "()";
}

namespace
{
// Control characters with a letter escape, as pairs: character, letter. The bell is read as
// "\a" but written in octal, as texts saved by earlier versions have it.
const char s_aEscapes[][2] = {{'\f', 'f'}, {'\r', 'r'}, {'\\', '\\'}, {'\v', 'v'},
                              {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'},  {'\a', 'a'}};
// Covers the first seven pairs, which GXEscapeText may write; the eighth, the bell, is only read.
// A new pair to be written has to go before the bell, with this count raised, while one added
// after it would only be read.
const int s_nWrittenEscapes = 7;

// 8 and 9 do not count, and both directions rely on that: character 1 followed by the text "8" is
// written \18, and reading stops at the 8 and gives the two characters back.
BOOL IsOctal(int ch)
{
    return ch >= '0' && ch <= '7';
}
} // namespace

// Appends the text with its unprintable bytes as escapes, in the form GXUnescapeText reads. It
// goes byte by byte, without regard to double-byte characters: a second byte equal to a backslash
// is doubled, and one from 128 to 160 becomes octal. Reading also goes by bytes, so the character
// comes back whole.
void GXEscapeText(std::string& out, const char* pszText, BOOL bQuote)
{
    // Read as unsigned so that bytes above 127 compare as 128 to 255 in the tests below and not as
    // negative numbers. A null text counts as empty.
    const unsigned char* p = (const unsigned char*)(pszText ? pszText : "");
    for (; *p; p++)
    {
        unsigned ch = *p;
        BOOL bDone = FALSE;
        // The letter escapes come first, because the backslash is a printable character and would
        // otherwise pass unchanged through the test for those further down.
        for (int i = 0; i < s_nWrittenEscapes; i++)
            if ((unsigned char)s_aEscapes[i][0] == ch)
            {
                out += '\\';
                out += s_aEscapes[i][1];
                bDone = TRUE;
                break;
            }
        if (bDone)
            continue;
        // With bQuote the text is meant to stand between quotes, so a"b becomes a\"b; without it
        // the quote goes out bare. GXUnescapeText has no table entry for the quote and gives it
        // back through its last branch.
        if (ch == '"')
        {
            if (bQuote)
                out += '\\';
            out += '"';
        }
        else if (ch >= 161 || (ch >= 32 && ch <= 126))
            out += (char)ch;
        else
        {
            // A backslash, at most three octal digits and the terminator: five bytes.
            char sz[8];
            // Reading takes up to three octal digits, so a short escape must not be followed by
            // another one. The bell before the text "1" is written \0071; as \71 it would read
            // back as the single character 9. When no octal digit follows, the short form is
            // enough: 27 gives \33. From 64 up the number has three digits by itself. At the end
            // of the text p[1] is the terminator, which is no digit.
            if (ch >= 64 || IsOctal(p[1]))
                sprintf(sz, "\\%03o", ch);
            else
                sprintf(sz, "\\%o", ch);
            out += sz;
        }
    }
}

// Turns escapes back into bytes. pszOut needs room for GX_MAX_TEXT bytes and the terminator; a
// longer result is cut there without notice. Each step writes one byte and reads at least one, so
// the result is never longer than the text.
void GXUnescapeText(char* pszOut, const char* pszText)
{
    const unsigned char* p = (const unsigned char*)(pszText ? pszText : "");
    int n = 0;
    // The limit counts bytes written and not bytes read, so a text longer than GX_MAX_TEXT can
    // still fit once its escapes have shrunk.
    while (*p && n < GX_MAX_TEXT)
    {
        if (*p != '\\')
        {
            pszOut[n++] = (char)*p++;
            continue;
        }
        p++;
        if (*p == 0)
            break;
        int ch = *p;
        const char* pEscape = NULL;
        // Goes through the whole table, the bell included, so \a is read although it is never
        // written. The letters match by case: \n is a new line, but \N is just N.
        for (const auto& e : s_aEscapes)
            if (e[1] == ch)
                pEscape = e;
        if (pEscape != NULL)
        {
            pszOut[n++] = pEscape[0];
            p++;
        }
        else if (ch == 'x' && GXHexDigitValue(p[1]) >= 0)
        {
            // Reached only when a hex digit follows the x; otherwise \x falls to the last branch
            // and gives a plain x.
            p++;
            int v = 0;
            // Takes one or two digits and no more: \x41B gives A and then B, and \x4 gives
            // character 4.
            for (int i = 0; i < 2 && GXHexDigitValue(*p) >= 0; i++)
                v = v * 16 + GXHexDigitValue(*p++);
            pszOut[n++] = (char)v;
        }
        else if (IsOctal(ch))
        {
            // Starts at the digit itself, as octal escapes have no letter to skip. Up to three
            // digits are taken: \101B gives A and then B.
            int v = 0;
            for (int i = 0; i < 3 && IsOctal(*p); i++)
                v = v * 8 + (*p++ - '0');
            // Three digits can reach 511, and the cast keeps the low eight bits: \501 is 321,
            // which becomes 65, the letter A. A value of 0 puts a zero byte in the result, where a
            // reader of zero-terminated text stops.
            pszOut[n++] = (char)v;
        }
        else
        {
            // Any other character after a backslash stands for itself, which is how \" gives a
            // quote and \q a q.
            pszOut[n++] = (char)ch;
            p++;
        }
    }
    // n can be GX_MAX_TEXT here, which is why the buffer needs one byte more than that.
    pszOut[n] = 0;
}

// Takes both cases of the letters: 'b' and 'B' give 11. The terminator gives -1 like any other
// character that is no hex digit, so a loop that reads digits stops at the end of the text by
// itself.
int GXHexDigitValue(int ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

namespace
{
// Changes the case in place, character by character as the C runtime's multibyte code page divides
// the bytes. A double-byte character stays two bytes and a single one stays one, so the length
// does not change. psz must be writable and not NULL.
void ConvertCase(char* psz, BOOL bUpper)
{
    unsigned char* p = (unsigned char*)psz;
    while (*p)
    {
        // A lead byte counts as half of a pair only if a byte follows it. One cut off at the end
        // of the text is handled as a single byte; otherwise the step of two below would jump over
        // the terminator.
        if (_ismbblead(*p) && p[1])
        {
            // The runtime's functions want a double-byte character as one number with the lead
            // byte on top. In code page 932 the wide letter a, bytes 0x82 and 0x81, is 0x8281, and
            // its capital is 0x8260.
            unsigned int ch = (p[0] << 8) | p[1];
            // Converted only if it is a letter of the opposite case; anything else is written back
            // as it was.
            unsigned int c2 =
                bUpper ? (_ismbclower(ch) ? _mbctoupper(ch) : ch) : (_ismbcupper(ch) ? _mbctolower(ch) : ch);
            // Split again in the same order, lead byte first, over the two bytes it came from.
            p[0] = (unsigned char)(c2 >> 8);
            p[1] = (unsigned char)c2;
            p += 2;
        }
        else
        {
            // Taken out before the next statement, which writes the result to the same place and
            // moves on. Being unsigned, a byte above 127 does not reach the runtime as a negative
            // number.
            unsigned int ch = *p;
            *p++ = (unsigned char)(bUpper ? (_ismbclower(ch) ? _mbctoupper(ch) : ch)
                                          : (_ismbcupper(ch) ? _mbctolower(ch) : ch));
        }
    }
}
} // namespace

// Works on the caller's own buffer, so a constant string must be copied before it is passed.
void GXUpperCaseText(char* psz)
{
    ConvertCase(psz, TRUE);
}

// As GXUpperCaseText, on the caller's buffer. The two do not undo each other, since the case a
// letter had before is not kept.
void GXLowerCaseText(char* psz)
{
    ConvertCase(psz, FALSE);
}
