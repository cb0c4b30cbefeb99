// Searches, references, choices and value tests. MATCH reports positions in the range, read
// row by row, whatever order the cell store keeps.
#include "grid/formula/LookupFunctions.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/FormulaParser.h"
#include "grid/formula/FunctionSupport.h"
#include <mbstring.h>
#include <stdio.h>

namespace
{
enum
{
    GX_ERR_COLOFFSET = 62,
    GX_ERR_FIRSTNUMERIC = 85,
    GX_ERR_RANGEREF = 112,
    GX_ERR_NOMATCH = 115,
    GX_ERR_BOTHINDEXZERO = 135,
    GX_ERR_ROWOFFSET = 151,
    GX_ERR_SELECTOR = 155,
    GX_ERR_MATCHTYPE = 302
};

// The value of a cell as a lookup result: its text, or its number (0 when it has none).
GX_VALUE* CellResult(GX_VALUE* pResult, DWORD nRow, DWORD nCol)
{
    // The text is read into a scratch buffer and duplicated for the result, which must not depend
    // on what the buffer holds later.
    char* psz = GXGetScratchBuffer();
    if (GXGetCellString(nRow, nCol, psz))
    {
        pResult->nKind = GX_VALUE_STRING;
        pResult->pszValue = GXStrDup(psz);
        return pResult;
    }
    double d;
    GXGetCellNumber(nRow, nCol, &d);
    return GXReturnNumber(pResult, d);
}

// VLOOKUP (bVertical) and HLOOKUP.
GX_VALUE* Lookup(GX_VALUE* pResult, GX_VALUE* pArgs, BOOL bVertical)
{
    GXCheckArgumentCount(pArgs, 3);
    GXResolveArgument(&pArgs[1]);
    const GX_VALUE& v = pArgs[1];
    if (v.nKind != GX_VALUE_NUMBER && v.nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    GX_RANGE r = GXRangeArgument(pArgs, 2);
    // The offset counts from 0 at the key column or row itself, so 0 returns a cell of the line
    // searched and 1.9 counts as 1.
    double offset = trunc(GXNumberArgument(pArgs, 3));
    // nCount is the number of keys to search, nAcross the number of cells the offset can choose
    // from.
    DWORD nCount = bVertical ? r.Bottom() - r.Row1() + 1 : r.Right() - r.Col1() + 1;
    DWORD nAcross = bVertical ? r.Right() - r.Col1() + 1 : r.Bottom() - r.Row1() + 1;
    // Written as a negated condition so that a NaN offset is refused as well. It also guarantees
    // that the later cast to DWORD is in range.
    if (!(offset >= 0 && offset < nAcross))
        GXRaiseFunctionError(bVertical ? GX_ERR_COLOFFSET : GX_ERR_ROWOFFSET);
    char* psz = GXGetScratchBuffer();
    long nFound = -1;
    for (DWORD i = 0; i < nCount && nFound < 0; i++)
    {
        DWORD row = bVertical ? r.Row1() + i : r.Row1(), col = bVertical ? r.Col1() : r.Col1() + i;
        BOOL bText = GXGetCellString(row, col, psz);
        BOOL bLast = i + 1 == nCount;
        // A text is sought by exact, case-sensitive comparison, without wildcards. Cells holding
        // no text are passed over, and the order of the keys does not matter.
        if (v.nKind == GX_VALUE_STRING)
        {
            if (bText && _mbscmp((const unsigned char*)psz, (const unsigned char*)v.pszValue) == 0)
                nFound = i;
            continue;
        }
        if (bText)
        {
            if (bLast)
                nFound = i;
            continue;
        }
        double key;
        GXGetCellNumber(row, col, &key);
        // Number keys must ascend, because the first key above the value ends the search and the
        // line before it is taken. With keys 10, 20, 30 the value 25 stops at 30 and yields the
        // line of 20, 35 yields the last line, and 5 raises because no line precedes the first.
        if (key == v.dValue || (key < v.dValue && bLast))
            nFound = i;
        else if (key > v.dValue)
        {
            if (i == 0)
                GXRaiseFunctionError(GX_ERR_NOMATCH);
            nFound = i - 1;
        }
    }
    // A text found in none of the keys ends here.
    if (nFound < 0)
        GXRaiseFunctionError(GX_ERR_NOMATCH);
    DWORD k = (DWORD)offset;
    if (bVertical)
        return CellResult(pResult, r.Row1() + nFound, r.Col1() + k);
    return CellResult(pResult, r.Row1() + k, r.Col1() + nFound);
}

// "*" any run, "?" any one byte, everything else itself.
BOOL MatchPattern(const char* p, const char* s)
{
    // The pattern must cover the whole text, not just a part of it, so an exhausted pattern
    // matches only at the end of the text.
    if (*p == 0)
        return *s == 0;
    // First tries the star as an empty run, then lets it take one byte and stay in force. For
    // "a*c" against "abc" the star fails as empty at "bc", takes the b, and then matches at "c".
    if (*p == '*')
        return MatchPattern(p + 1, s) || (*s != 0 && MatchPattern(p, s + 1));
    // Keeps "?" from matching the end of the text and s + 1 from moving past the terminator.
    if (*s == 0)
        return FALSE;
    return (*p == '?' || *p == *s) && MatchPattern(p + 1, s + 1);
}

GX_VALUE ReferenceValue(const GX_RANGE& r)
{
    GX_VALUE v;
    // A range of one cell is passed on as a cell, so later code can treat it like an ordinary cell
    // reference.
    v.nKind = r.IsSingle() ? GX_VALUE_CELL : GX_VALUE_RANGE;
    v.range = r;
    return v;
}

GX_VALUE* ReturnReference(GX_VALUE* pResult, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight)
{
    *pResult = ReferenceValue(nTop == nBottom && nLeft == nRight ? GXCellRef(nTop, nLeft)
                                                                 : GXBoxRef(nTop, nLeft, nBottom, nRight));
    return pResult;
}

GX_VALUE* Constant(GX_VALUE* pResult, GX_VALUE* pArgs, double d)
{
    if (pArgs[0].nCount != 0)
        GXRaiseFunctionError(GX_ERR_NOARGS);
    return GXReturnNumber(pResult, d);
}

// The chosen unevaluated argument, evaluated now.
GX_VALUE* Evaluate(GX_VALUE* pResult, const GX_VALUE& v)
{
    // An argument that did not arrive as an unevaluated expression already holds its value and is
    // handed on as it is.
    if (v.nKind != GX_VALUE_EXPR)
    {
        *pResult = v;
        return pResult;
    }
    *pResult = EvaluateNode(v.expr.pNodes, (WORD)v.expr.nIndex, 1);
    return pResult;
}

GX_VALUE* IsKind(GX_VALUE* pResult, GX_VALUE* pArgs, DWORD nKind)
{
    GXCheckArgumentCount(pArgs, 1);
    // The argument is resolved first, so a cell is judged by what it holds and not by being a
    // reference.
    if (!GXResolveArgument(&pArgs[1]))
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    return GXReturnNumber(pResult, pArgs[1].nKind == nKind);
}
} // namespace

GX_VALUE* GXVLookup(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return Lookup(pResult, pArgs, TRUE);
}

GX_VALUE* GXHLookup(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return Lookup(pResult, pArgs, FALSE);
}

GX_VALUE* GXMatch(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    DWORD nArgs = pArgs[0].nCount;
    if (nArgs < 2)
        GXRaiseFunctionError(GX_ERR_TOOFEW);
    if (nArgs > 3)
        GXRaiseFunctionError(GX_ERR_TOOMANY);
    GXResolveArgument(&pArgs[1]);
    const GX_VALUE& v = pArgs[1];
    if (v.nKind != GX_VALUE_NUMBER && v.nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    GX_RANGE r = GXRangeArgument(pArgs, 2);
    // The match type defaults to 0, and only its sign counts: 0.5 acts as 1 and -3 as -1.
    double type = nArgs == 3 ? GXNumberArgument(pArgs, 3) : 0;
    int nType = type < 0 ? -1 : type > 0 ? 1 : 0;
    if (r.Row1() != r.Bottom() && r.Col1() != r.Right())
        GXRaiseFunctionError(GX_ERR_DIMENSIONS);
    // With the range limited to one row or one column, row offset * nWidth + column offset + 1 is
    // the position in either case. It comes from the cell's coordinates, not from a counter,
    // because the loops visit stored cells only: if just the first and third cells are stored, the
    // third still reports 3.
    DWORD nWidth = r.Right() - r.Col1() + 1;
    char* psz = GXGetScratchBuffer();
    if (v.nKind == GX_VALUE_STRING)
    {
        // The ordered match types apply to numbers only; a text can only be matched with type 0.
        if (nType != 0)
            GXRaiseFunctionError(GX_ERR_MATCHTYPE);
        // The sought text is the pattern and may contain wildcards. The first cell in position
        // order that fits wins.
        for (GX_CELL* p : GXRangeCellsInOrder(r))
            if (GXGetCellString(p->nRow, p->nCol, psz) && MatchPattern(v.pszValue, psz))
                return GXReturnNumber(pResult,
                                      (double)(p->nRow - r.Row1()) * nWidth + (p->nCol - r.Col1()) + 1);
        // Failing to match is not an error here: the result is 0, which no real position can be.
        return GXReturnNumber(pResult, 0);
    }
    // pos = 0 also means that there is no candidate yet, since positions start at 1.
    double best = 0, pos = 0, d;
    for (GX_CELL* p : GXRangeCellsInOrder(r))
    {
        if (!GXGetCellNumber(p->nRow, p->nCol, &d))
            continue;
        double here = (double)(p->nRow - r.Row1()) * nWidth + (p->nCol - r.Col1()) + 1;
        // An equal number ends the search at once, whatever the match type.
        if (d == v.dValue)
            return GXReturnNumber(pResult, here);
        // Type 1 looks for the largest number below the value and type -1 for the smallest above
        // it. All the cells are compared, so the range need not be sorted: in 30, 10, 20 the value
        // 25 gives position 3 for type 1 and position 1 for type -1.
        BOOL bCandidate = nType == 1 ? d < v.dValue : nType == -1 ? d > v.dValue : FALSE;
        // The strict comparison with best keeps the first of several equal candidates.
        if (bCandidate && (pos == 0 || (nType == 1 ? d > best : d < best)))
        {
            best = d;
            pos = here;
        }
    }
    return GXReturnNumber(pResult, pos);
}

GX_VALUE* GXIndex(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    DWORD n = pArgs[0].nCount;
    GX_RANGE r = GXRangeArgument(pArgs, 1);
    DWORD nRows = r.Bottom() - r.Row1() + 1, nCols = r.Right() - r.Col1() + 1;
    // The results of this function are references, not values; with the range alone it is returned
    // whole.
    if (n == 1)
        return ReturnReference(pResult, r.Row1(), r.Col1(), r.Bottom(), r.Right());
    if (n > 3)
        GXRaiseFunctionError(GX_ERR_WRONGARGS);
    if (n == 2)
    {
        double i = trunc(GXNumberArgument(pArgs, 2));
        // A single index only has a meaning along one row or one column. A single cell is treated
        // as a row of length 1.
        if (nRows > 1 && nCols > 1)
            GXRaiseFunctionError(GX_ERR_WRONGARGS);
        if (!(i >= 1 && i <= (nRows > 1 ? nRows : nCols)))
            GXRaiseFunctionError(GX_ERR_ARGRANGE);
        DWORD k = (DWORD)i - 1;
        return nRows > 1 ? ReturnReference(pResult, r.Row1() + k, r.Col1(), r.Row1() + k, r.Col1())
                         : ReturnReference(pResult, r.Row1(), r.Col1() + k, r.Row1(), r.Col1() + k);
    }
    double i = trunc(GXNumberArgument(pArgs, 2)), j = trunc(GXNumberArgument(pArgs, 3));
    // An index of 0 stands for the whole extent in that direction, so at least one of the two has
    // to pick a line.
    if (i == 0 && j == 0)
        GXRaiseFunctionError(GX_ERR_BOTHINDEXZERO);
    if (!(i >= 0 && i <= nRows && j >= 0 && j <= nCols))
        GXRaiseFunctionError(GX_ERR_ARGRANGE);
    // In a range of 3 rows and 4 columns, the indices 0 and 2 give all 3 cells of the second
    // column.
    if (i == 0)
        return ReturnReference(pResult, r.Row1(), r.Col1() + (DWORD)j - 1, r.Bottom(),
                               r.Col1() + (DWORD)j - 1);
    if (j == 0)
        return ReturnReference(pResult, r.Row1() + (DWORD)i - 1, r.Col1(), r.Row1() + (DWORD)i - 1,
                               r.Right());
    DWORD row = r.Row1() + (DWORD)i - 1, col = r.Col1() + (DWORD)j - 1;
    return ReturnReference(pResult, row, col, row, col);
}

GX_VALUE* GXIntersect(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE a = GXRangeArgument(pArgs, 1), b = GXRangeArgument(pArgs, 2);
    // The overlap starts at the later of the two starts and ends at the earlier of the two ends.
    // Rows 1 to 5 and 3 to 8 share 3 to 5.
    DWORD top = a.Row1() > b.Row1() ? a.Row1() : b.Row1(), left = a.Col1() > b.Col1() ? a.Col1() : b.Col1();
    DWORD bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
    DWORD right = a.Right() < b.Right() ? a.Right() : b.Right();
    // Ranges that do not meet come out with crossed bounds: rows 1 to 2 and 4 to 6 give top 4 and
    // bottom 2. The result is then the empty value, not a raised error.
    if (top > bottom || left > right)
    {
        *pResult = GXEmptyValue();
        return pResult;
    }
    return ReturnReference(pResult, top, left, bottom, right);
}

GX_VALUE* GXNa(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 0)
        GXRaiseFunctionError(GX_ERR_NOARGS);
    *pResult = GXEmptyValue();
    return pResult;
}

GX_VALUE* GXRow(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount > 1)
        GXRaiseFunctionError(GX_ERR_TOOMANY);
    // The current cell is the default answer when no argument is given; otherwise a range answers
    // with its top row.
    DWORD nRow, nCol;
    GXGetCurrentCell(nRow, nCol);
    if (pArgs[0].nCount == 0)
        return GXReturnNumber(pResult, nRow);
    return GXReturnNumber(pResult, GXRangeArgument(pArgs, 1).Row1());
}

GX_VALUE* GXCol(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount > 1)
        GXRaiseFunctionError(GX_ERR_TOOMANY);
    DWORD nRow, nCol;
    GXGetCurrentCell(nRow, nCol);
    // Without an argument the column of the current cell is returned, and for a range the leftmost
    // column.
    if (pArgs[0].nCount == 0)
        return GXReturnNumber(pResult, nCol);
    return GXReturnNumber(pResult, GXRangeArgument(pArgs, 1).Col1());
}

GX_VALUE* GXRows(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    GX_RANGE r = GXRangeArgument(pArgs, 1);
    return GXReturnNumber(pResult, r.Bottom() - r.Row1() + 1);
}

GX_VALUE* GXCols(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    GX_RANGE r = GXRangeArgument(pArgs, 1);
    return GXReturnNumber(pResult, r.Right() - r.Col1() + 1);
}

GX_VALUE* GXCellRefFunction(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    // The column comes first and the row second: the arguments 2 and 5 name row 5, column 2.
    double col = trunc(GXNumberArgument(pArgs, 1)), row = trunc(GXNumberArgument(pArgs, 2));
    // Rows count from 1 but column 0 is accepted. The negated test also refuses NaN before the
    // casts to DWORD.
    if (!(row >= 1 && row <= GX_MAX_ROW && col >= 0 && col <= GX_MAX_COL))
        GXRaiseFunctionError(GX_ERR_BADCELLREF);
    *pResult = ReferenceValue(GXCellRef((DWORD)row, (DWORD)col));
    return pResult;
}

GX_VALUE* GXRangeRef(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 4);
    double c1 = trunc(GXNumberArgument(pArgs, 1)), r1 = trunc(GXNumberArgument(pArgs, 2));
    double c2 = trunc(GXNumberArgument(pArgs, 3)), r2 = trunc(GXNumberArgument(pArgs, 4));
    // All four coordinates are checked before the casts below, and a NaN fails the negated tests.
    for (double r : {r1, r2})
        if (!(r >= 1 && r <= GX_MAX_ROW))
            GXRaiseFunctionError(GX_ERR_RANGEREF);
    for (double c : {c1, c2})
        if (!(c >= 0 && c <= GX_MAX_COL))
            GXRaiseFunctionError(GX_ERR_RANGEREF);
    // Any two opposite corners will do, since the smaller and larger coordinates are sorted out
    // here. The arguments 3, 9, 1, 4 give rows 4 to 9 and columns 1 to 3. Unlike ReferenceValue,
    // this yields a range even when both corners are the same cell.
    pResult->nKind = GX_VALUE_RANGE;
    pResult->range =
        GXBoxRef((DWORD)fmin(r1, r2), (DWORD)fmin(c1, c2), (DWORD)fmax(r1, r2), (DWORD)fmax(c1, c2));
    return pResult;
}

GX_VALUE* GXChoose(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    DWORD n = pArgs[0].nCount;
    if (n < 1)
        GXRaiseFunctionError(GX_ERR_TOOFEW);
    GXResolveArgument(&pArgs[1]);
    if (pArgs[1].nKind != GX_VALUE_NUMBER)
        GXRaiseFunctionError(GX_ERR_FIRSTNUMERIC);
    double k = trunc(pArgs[1].dValue);
    // The selector counts from 0, so n arguments offer n - 1 choices: with n = 4, selectors 0 to 2
    // are valid. The bound is computed as a double because n is unsigned, and n - 2 would wrap
    // round for n = 1.
    if (!(k >= 0 && k <= (double)n - 2))
        GXRaiseFunctionError(GX_ERR_SELECTOR);
    // Only the chosen argument is evaluated, so an error in one of the others does not arise.
    return Evaluate(pResult, pArgs[2 + (DWORD)k]);
}

GX_VALUE* GXIf(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    double c = GXNumberArgument(pArgs, 1);
    // Anything but 0 counts as true. The branch not taken stays unevaluated, which lets a
    // condition guard an expression that would otherwise raise.
    return Evaluate(pResult, pArgs[c != 0 ? 2 : 3]);
}

GX_VALUE* GXIsNumber(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return IsKind(pResult, pArgs, GX_VALUE_NUMBER);
}

GX_VALUE* GXIsString(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return IsKind(pResult, pArgs, GX_VALUE_STRING);
}

namespace
{
// Whether the cell's value is an error; with bNA also #N/A, to the engine the empty value.
BOOL HoldsError(DWORD nRow, DWORD nCol, BOOL bNA)
{
    // A cell without a record holds no error, not even with bNA.
    GX_CELL* p = GXFindCellRecord(GXGetCurrentSheet(), nRow, nCol);
    return p != NULL &&
           (p->ValueKind() == GX_CELLVALUE_ERROR || (bNA && p->ValueKind() == GX_CELLVALUE_EMPTY));
}

// A range in a single-cell formula stands for the cell it shares with the formula's row (a
// column of cells) or column (a row of cells), as spreadsheets take it; without one it is an
// error.
BOOL SharedCellHoldsError(const GX_RANGE& r, BOOL bNA)
{
    DWORD nRow = 0, nCol = 0;
    GXGetCurrentCell(nRow, nCol);
    // The row is tried first. For a column of cells in rows 2 to 6, a formula in row 4 tests the
    // cell in row 4.
    if (r.Col1() == r.Right() && nRow >= r.Row1() && nRow <= r.Bottom())
        return HoldsError(nRow, r.Col1(), bNA);
    if (r.Row1() == r.Bottom() && nCol >= r.Col1() && nCol <= r.Right())
        return HoldsError(r.Row1(), nCol, bNA);
    // Reached when the formula lies outside the range's rows or columns, or when the range is a
    // block of several rows and columns.
    return TRUE;
}

// ISERROR's test, the argument evaluated here with its errors caught. The workbook file's ISERROR
// (bFile) also counts #N/A, to the engine the empty value of NA(), and takes a range by its
// shared cell; the engine's own refuses a range.
double IsErrorTest(GX_VALUE* pArgs, BOOL bFile)
{
    // Stands outside the try block, so a wrong number of arguments is raised and not reported as a
    // 1.
    GXCheckArgumentCount(pArgs, 1);
    GX_VALUE v;
    try
    {
        Evaluate(&v, pArgs[1]);
    }
    catch (GXEvalException&)
    {
        // The caught error has been answered by the result 1, so its code must not stay behind in
        // the evaluation state. v was not assigned in this case and needs no release.
        GXGetEvalState()->nErrorCode = 0;
        return 1;
    }
    // Raised after the try block, so this error reaches the caller and is not counted as the
    // argument's own.
    if (v.nKind == GX_VALUE_RANGE && !bFile)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    BOOL bError = v.nKind == GX_VALUE_ERROR || (bFile && v.nKind == GX_VALUE_EMPTY);
    // Evaluate can hand back a reference unresolved; the kind of v then says nothing about errors,
    // and the cell's record decides.
    if (v.nKind == GX_VALUE_CELL)
        bError = HoldsError(v.range.Row1(), v.range.Col1(), bFile);
    else if (v.nKind == GX_VALUE_RANGE)
        bError = SharedCellHoldsError(v.range, bFile);
    GXReleaseValue(v);
    return bError ? 1 : 0;
}
} // namespace

GX_VALUE* GXIsError(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, IsErrorTest(pArgs, FALSE));
}

GX_VALUE* GXFileIsError(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, IsErrorTest(pArgs, TRUE));
}

GX_VALUE* GXFileExists(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    GXResolveArgument(&pArgs[1]);
    if (pArgs[1].nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    // Existence is tested by opening the file for reading, so a file that cannot be opened also
    // gives 0. Nothing is read, and the handle is closed at once.
    FILE* f = fopen(pArgs[1].pszValue, "r");
    if (f != NULL)
        fclose(f);
    return GXReturnNumber(pResult, f != NULL);
}

GX_VALUE* GXTrue(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return Constant(pResult, pArgs, 1);
}

GX_VALUE* GXFalse(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return Constant(pResult, pArgs, 0);
}

GX_VALUE* GXInit(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    // Only one of the two arguments is evaluated per call: the first supplies the starting value,
    // and the second stays untouched until iteration is running.
    GXCheckArgumentCount(pArgs, 2);
    // The second argument only while a circular sheet is being iterated.
    BOOL bIterating = (GXGetSheetContext(GXGetCurrentSheet())->nRunning & 64) != 0;
    return Evaluate(pResult, pArgs[bIterating ? 2 : 1]);
}

GX_VALUE* GXMessage(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    double flag = GXNumberArgument(pArgs, 1);
    GXResolveArgument(&pArgs[2]);
    if (pArgs[2].nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    GX_SHEET_CONTEXT* c = GXGetSheetContext(GXGetCurrentSheet());
    // Both arguments are evaluated in any case, but the message is stored only while the sheet
    // still has a report pending. Clearing bReportNextError makes the first nonzero flag win, and
    // later calls leave its message alone until the field is set again.
    if (flag != 0 && c->bReportNextError)
    {
        Beep(400, 100);
        GXCopyString(c->szMessage, pArgs[2].pszValue, sizeof(c->szMessage));
        c->bReportNextError = 0;
    }
    // The flag is returned unchanged, so the function can wrap a condition without altering it.
    return GXReturnNumber(pResult, flag);
}

GX_VALUE* GXCellInfo(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GXResolveArgument(&pArgs[1]);
    if (pArgs[1].nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    GX_RANGE r = GXRangeArgument(pArgs, 2);
    // The attribute is lowered in a local copy, which makes the names case-insensitive without
    // changing the argument's own text.
    char szAttribute[GX_MAX_TEXT + 1];
    GXCopyString(szAttribute, pArgs[1].pszValue, sizeof(szAttribute));
    _mbslwr((unsigned char*)szAttribute);
    const unsigned char* a = (const unsigned char*)szAttribute;
    // For a range of several cells, the row and column are those of its top left cell.
    if (_mbscmp(a, (const unsigned char*)"row") == 0)
        return GXReturnNumber(pResult, r.Row1());
    if (_mbscmp(a, (const unsigned char*)"col") == 0)
        return GXReturnNumber(pResult, r.Col1());
    if (_mbscmp(a, (const unsigned char*)"address") == 0)
    {
        pResult->nKind = GX_VALUE_STRING;
        pResult->pszValue = GXStrDup(FormatCellReference(r));
        return pResult;
    }
    // Returns the reference itself; its value is not read here.
    if (_mbscmp(a, (const unsigned char*)"contents") == 0)
    {
        *pResult = pArgs[2];
        return pResult;
    }
    if (_mbscmp(a, (const unsigned char*)"type") == 0)
    {
        // The type is that of the range's top left cell. A cell with no record counts like one
        // with no value and gives "b", either form of stored text gives "l", and all other kinds,
        // errors included, give "v".
        GX_CELL* p = GXFindCellRecord(GXGetCurrentSheet(), r.Row1(), r.Col1());
        int k = p == NULL ? GX_CELLVALUE_NONE : p->ValueKind();
        const char* psz = k == GX_CELLVALUE_NONE || k == GX_CELLVALUE_EMPTY          ? "b"
                          : k == GX_CELLVALUE_HEAPSTR || k == GX_CELLVALUE_INLINESTR ? "l"
                                                                                     : "v";
        pResult->nKind = GX_VALUE_STRING;
        pResult->pszValue = GXStrDup(psz);
        return pResult;
    }
    // An attribute name that matches none of the above ends here.
    GXRaiseFunctionError(GX_ERR_ARGVALUE);
}
