// Rewriters of kept token streams: the references of tokens that stand alone follow the lines
// and blocks the grid moves, as the engine's references do.
#include "grid/excel/ExcelTokenRewriters.h"
#include "grid/excel/ExcelTokenTables.h"
#include "grid/formula/EngineState.h"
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

using namespace GXTokens;

namespace
{
// The size of the token at p[i] of a formula that stands alone in its cell; 0 for a token that
// does not (names, other sheets, constant arrays, cached areas, the relative forms of shared
// formulas) or that runs past the n bytes.
int StandAloneTokenSize(const BYTE* p, int i, int n)
{
    const BYTE t = p[i];
    int nSize = 0;
    if (t >= 0x80)
        return 0;
    if (t >= 0x20)
    {
        // Operand classes share a size.
        static const signed char s_aSizes[32] = {0, 3, 4, 0, 5, 9, 0, 7, 7, 3, 5, 9, 0, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        nSize = s_aSizes[t & 0x1F];
    }
    else if (t >= 0x03 && t <= 0x16)
        nSize = 1;
    else if (t == TOK_STRING && i + 2 < n)
        nSize = 3 + p[i + 1] * ((p[i + 2] & 1) ? 2 : 1);
    else if (t == TOK_ATTR && i + 3 < n)
        nSize = 4 + ((p[i + 1] & ATTR_CHOOSE) ? 2 * (p[i + 2] | (p[i + 3] << 8)) + 2 : 0);
    else if (t == TOK_ERROR || t == 0x1D)
        nSize = 2;
    else if (t == 0x1E)
        nSize = 3;
    else if (t == TOK_NUMBER)
        nSize = 9;
    return nSize <= n - i ? nSize : 0;
}

DWORD WordOf(const BYTE* p)
{
    return (DWORD)(p[0] | (p[1] << 8));
}
} // namespace

BOOL GXTokensStandAlone(const BYTE* p, int n)
{
    if (p == NULL || n <= 0)
        return FALSE;
    for (int i = 0; i < n;)
    {
        const int nSize = StandAloneTokenSize(p, i, n);
        if (nSize == 0)
            return FALSE;
        i += nSize;
    }
    return TRUE;
}

namespace
{
// One row or column index of a reference as lines nFirst on move by nDelta (removed when
// negative); FALSE when it lies in removed lines or moves off the file's sheet.
BOOL ShiftIndex(DWORD& nIndex, DWORD nFirst, long nDelta, DWORD nMax)
{
    if (nIndex < nFirst)
        return TRUE;
    if (nDelta < 0 && nIndex < nFirst + (DWORD)-nDelta)
        return FALSE;
    const long long nNew = (long long)nIndex + nDelta;
    if (nNew < 0 || nNew > (long long)nMax)
        return FALSE;
    nIndex = (DWORD)nNew;
    return TRUE;
}

// Calls visit(pRows, pCols, nCorners) for each reference and area of standalone tokens, until it
// answers FALSE. A reference: its row, then its column with the relative flags in the top bits;
// an area: its two rows, then its two columns.
template <class Visit> BOOL ForEachReference(BYTE* p, int n, Visit visit)
{
    for (int i = 0; i < n; i += StandAloneTokenSize(p, i, n))
    {
        const BYTE t = p[i];
        const int nKind = t >= 0x20 ? (t & 0x1F) : 0;
        if (nKind != 0x04 && nKind != 0x05)
            continue;
        const int nCorners = nKind == 0x04 ? 1 : 2;
        if (!visit(p + i + 1, p + i + 1 + 2 * nCorners, nCorners))
            return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL GXShiftFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst, long nDelta, BOOL bLastStays)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    const DWORD nMax = bRows ? MAX_FILE_ROW - 1 : MAX_FILE_COL;
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        // As the engine's: where the grid holds the workbook, an area's corner on the last line
        // stays there, and one from the first line to the last (A:A) stays whole; elsewhere the
        // area moves, and pushed off the sheet its bytes go.
        BYTE* pAt = bRows ? pRows : pCols;
        const DWORD nMask = bRows ? 0xFFFF : 0x3FFF;
        if (bLastStays && nCorners == 2 && (WordOf(pAt) & nMask) == 0 && (WordOf(pAt + 2) & nMask) == nMax)
            return TRUE;
        for (int k = 0; k < nCorners; k++)
        {
            BYTE* q = pAt + 2 * k;
            const DWORD nFlags = bRows ? 0 : (WordOf(q) & 0xC000);
            DWORD nIndex = bRows ? WordOf(q) : (WordOf(q) & 0x3FFF);
            if (bLastStays && nCorners == 2 && nIndex == nMax)
                continue;
            if (!ShiftIndex(nIndex, nFirst, nDelta, nMax))
                return FALSE;
            GXStoreWord(q, (WORD)(nIndex | nFlags));
        }
        return TRUE;
    });
}

BOOL GXMoveFormulaTokens(std::vector<BYTE>& tokens, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                         long nDown, long nAcross)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    auto inside = [&](DWORD r, DWORD c) { return r >= nTop && r <= nBottom && c >= nLeft && c <= nRight; };
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        int nIn = 0;
        for (int k = 0; k < nCorners; k++)
            nIn += inside(WordOf(pRows + 2 * k), WordOf(pCols + 2 * k) & 0x3FFF) ? 1 : 0;
        // An area reaching over the block with no corner in it: not the bytes' to follow.
        if (nIn == 0)
            return !(nCorners == 2 && WordOf(pRows) <= nBottom && WordOf(pRows + 2) >= nTop &&
                     (WordOf(pCols) & 0x3FFF) <= nRight && (WordOf(pCols + 2) & 0x3FFF) >= nLeft);
        if (nIn != nCorners)
            return FALSE;
        for (int k = 0; k < nCorners; k++)
        {
            const long long nRow = (long long)WordOf(pRows + 2 * k) + nDown;
            const long long nCol = (long long)(WordOf(pCols + 2 * k) & 0x3FFF) + nAcross;
            if (nRow < 0 || nRow > (long long)MAX_FILE_ROW - 1 || nCol < 0 || nCol > (long long)MAX_FILE_COL)
                return FALSE;
            GXStoreWord(pRows + 2 * k, (WORD)nRow);
            GXStoreWord(pCols + 2 * k, (WORD)(nCol | (WordOf(pCols + 2 * k) & 0xC000)));
        }
        return TRUE;
    });
}

BOOL GXCopyFormulaTokens(std::vector<BYTE>& tokens, long nDown, long nAcross)
{
    // Rewritten into a copy: a reference refused after others moved leaves the tokens as they were.
    std::vector<BYTE> copied = tokens;
    BYTE* p = copied.data();
    const int n = (int)copied.size();
    if (!GXTokensStandAlone(p, n))
        return FALSE;
    const BOOL bCopied = ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        for (int k = 0; k < nCorners; k++)
        {
            // The column word's top bits: the row relative (0x8000), the column relative (0x4000).
            const DWORD nColWord = WordOf(pCols + 2 * k);
            long long nRow = WordOf(pRows + 2 * k), nCol = nColWord & 0x3FFF;
            if (nColWord & 0x8000)
                nRow += nDown;
            if (nColWord & 0x4000)
                nCol += nAcross;
            if (nRow < 0 || nRow > (long long)MAX_FILE_ROW - 1 || nCol < 0 || nCol > (long long)MAX_FILE_COL)
                return FALSE;
            GXStoreWord(pRows + 2 * k, (WORD)nRow);
            GXStoreWord(pCols + 2 * k, (WORD)(nCol | (nColWord & 0xC000)));
        }
        // An area whose first corner passed the second, each part alone: its corners change
        // places with their relative flags, as the engine orders its own.
        if (nCorners == 2 && WordOf(pRows) > WordOf(pRows + 2))
        {
            const DWORD nRow1 = WordOf(pRows), nCol1 = WordOf(pCols), nCol2 = WordOf(pCols + 2);
            GXStoreWord(pRows, (WORD)WordOf(pRows + 2));
            GXStoreWord(pRows + 2, (WORD)nRow1);
            GXStoreWord(pCols, (WORD)((nCol1 & ~0x8000u) | (nCol2 & 0x8000)));
            GXStoreWord(pCols + 2, (WORD)((nCol2 & ~0x8000u) | (nCol1 & 0x8000)));
        }
        if (nCorners == 2 && (WordOf(pCols) & 0x3FFF) > (WordOf(pCols + 2) & 0x3FFF))
        {
            const DWORD nCol1 = WordOf(pCols), nCol2 = WordOf(pCols + 2);
            GXStoreWord(pCols, (WORD)((nCol1 & 0x8000) | (nCol2 & 0x7FFF)));
            GXStoreWord(pCols + 2, (WORD)((nCol2 & 0x8000) | (nCol1 & 0x7FFF)));
        }
        return TRUE;
    });
    if (bCopied)
        tokens.swap(copied);
    return bCopied;
}

BOOL GXReorderFormulaTokens(std::vector<BYTE>& tokens, BOOL bRows, DWORD nFirst,
                            const std::vector<DWORD>& newIndex, BOOL bAreasFollow, BOOL bLastStays)
{
    BYTE* p = tokens.data();
    const int n = (int)tokens.size();
    if (!GXTokensStandAlone(p, n) || newIndex.empty())
        return FALSE;
    const DWORD nLast = nFirst + (DWORD)newIndex.size() - 1;
    const DWORD nMax = bRows ? MAX_FILE_ROW - 1 : MAX_FILE_COL;
    const DWORD nMask = bRows ? 0xFFFF : 0x3FFF;
    return ForEachReference(p, n, [&](BYTE* pRows, BYTE* pCols, int nCorners) -> BOOL {
        BYTE* pAt = bRows ? pRows : pCols;
        const DWORD a = std::min(WordOf(pAt) & nMask, WordOf(pAt + 2 * (nCorners - 1)) & nMask);
        const DWORD b = std::max(WordOf(pAt) & nMask, WordOf(pAt + 2 * (nCorners - 1)) & nMask);
        // As the engine's references: by their first line, but one over the whole span holds the
        // same cells in another order, and a sort moves only those within one line.
        if (a < nFirst || a > nLast || (a == nFirst && b >= nLast) || (a != b && !bAreasFollow))
            return TRUE;
        const long long nDelta = (long long)newIndex[a - nFirst] - a;
        for (int k = 0; k < nCorners; k++)
        {
            BYTE* q = pAt + 2 * k;
            if (bLastStays && k == 1 && (WordOf(q) & nMask) == nMax)
                continue;
            const DWORD nFlags = WordOf(q) & ~nMask;
            const long long nNew = (long long)(WordOf(q) & nMask) + nDelta;
            if (nNew < 0 || nNew > (long long)nMax)
                return FALSE;
            GXStoreWord(q, (WORD)((DWORD)nNew | nFlags));
        }
        return TRUE;
    });
}

void GXTokensLastPlace(const BYTE* p, int n, DWORD& nLastRow, DWORD& nLastCol)
{
    nLastRow = nLastCol = 0;
    if (!GXTokensStandAlone(p, n))
        return;
    for (int i = 0; i < n; i += StandAloneTokenSize(p, i, n))
    {
        // A reference: its row, then its column with the relative flags in the top bits; an
        // area: its two rows, then its two columns.
        const BYTE t = p[i];
        if (t >= 0x20 && (t & 0x1F) == 0x04)
        {
            nLastRow = std::max(nLastRow, WordOf(p + i + 1));
            nLastCol = std::max(nLastCol, WordOf(p + i + 3) & 0x3FFF);
        }
        else if (t >= 0x20 && (t & 0x1F) == 0x05)
        {
            nLastRow = std::max({nLastRow, WordOf(p + i + 1), WordOf(p + i + 3)});
            nLastCol = std::max({nLastCol, WordOf(p + i + 5) & 0x3FFF, WordOf(p + i + 7) & 0x3FFF});
        }
    }
}

BOOL CGXExcelTokenRewriter::Shift(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst, long nDelta,
                                  BOOL bLastStays) const
{
    return GXShiftFormulaTokens(bytes, bRows, nFirst, nDelta, bLastStays);
}

BOOL CGXExcelTokenRewriter::Move(std::vector<BYTE>& bytes, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                 DWORD nRight, long nDown, long nAcross) const
{
    return GXMoveFormulaTokens(bytes, nTop, nLeft, nBottom, nRight, nDown, nAcross);
}

BOOL CGXExcelTokenRewriter::Reorder(std::vector<BYTE>& bytes, BOOL bRows, DWORD nFirst,
                                    const std::vector<DWORD>& newIndex, BOOL bAreasFollow,
                                    BOOL bLastStays) const
{
    return GXReorderFormulaTokens(bytes, bRows, nFirst, newIndex, bAreasFollow, bLastStays);
}

BOOL CGXExcelTokenRewriter::Copy(std::vector<BYTE>& bytes, long nDown, long nAcross) const
{
    return GXCopyFormulaTokens(bytes, nDown, nAcross);
}

void AFXAPI GXInstallExcelTokenRewriter()
{
    // One for the process: it holds nothing, and the sheets keep a pointer to it.
    static const CGXExcelTokenRewriter s_rewriter;
    GXGetEngineState()->m_pForeignRewriter = &s_rewriter;
}
