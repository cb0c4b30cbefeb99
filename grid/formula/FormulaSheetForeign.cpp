// The formula sheet: formulas of other programs it keeps, shown as their saved values.
#include "grid/formula/FormulaSheet.h"
#include "grid/core/CopiedPlaces.h"
#include "grid/core/RangeList.h"
#include <algorithm>
#include <string.h>
#include <utility>
#include <vector>

namespace
{
// A print of what a formula is: each node's kind, flags and links, and its value (a text by its
// characters, a function or a name by its name), not where its parts lie in memory, so that the
// same formula made the same way again elsewhere prints the same (the token reader and the parser
// lay out its nodes differently). A reference moved in place changes it.
// Cheaper than the formula's text, which a workbook read would otherwise make for every formula
// it keeps.
unsigned long long FormulaPrint(const GX_CELL* pCell)
{
    if (pCell == NULL || pCell->pFormula == NULL)
        return 0;
    const GX_FORMULA& f = *pCell->pFormula;
    unsigned long long h = 14695981039346656037ull;
    auto mix = [&h](const void* pv, size_t n) {
        const BYTE* p = static_cast<const BYTE*>(pv);
        for (size_t i = 0; i < n; i++)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    // With its end, so that texts side by side print apart from their joint.
    auto mixText = [&mix](const char* psz) {
        if (psz == NULL)
            psz = "";
        mix(psz, strlen(psz) + 1);
    };
    for (int i = 0; i < f.nNodes; i++)
    {
        const GX_EXPR_NODE& n = f.pNodes[i];
        mix(&n.nKind, sizeof(n.nKind));
        mix(&n.nFlags, sizeof(n.nFlags));
        mix(&n.nLink1, sizeof(n.nLink1));
        mix(&n.nLink2, sizeof(n.nLink2));
        switch (n.nKind)
        {
        case GX_NODE_STRING:
        case GX_NODE_NAME:
            mixText(n.pszText);
            break;
        case GX_NODE_NAMEDCELL:
        case GX_NODE_NAMEDRANGE:
            mixText(n.pName != NULL ? n.pName->pszName : NULL);
            break;
        case GX_NODE_CALL:
            mixText(n.pEntry != NULL ? n.pEntry->pszName : NULL);
            break;
        default:
            // A number, an operator, a reference, an argument list: the value's own bytes.
            mix(n.w, sizeof(n.w));
            break;
        }
    }
    h = (h ^ f.nValueRoot ^ ((unsigned long long)f.nConstraintRoot << 16) ^
         ((unsigned long long)f.nTargetRoot << 32)) *
        1099511628211ull;
    return h != 0 ? h : 1;
}
} // namespace

unsigned long long CGXFormulaSheet::GetFormulaPrint(ROWCOL nRow, ROWCOL nCol) const
{
    return FormulaPrint(GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol)));
}

void CGXFormulaSheet::KeepForeignFormula(ROWCOL nRow, ROWCOL nCol, std::vector<BYTE> bytes, DWORD nLastRow,
                                         DWORD nLastCol)
{
    const unsigned long long nPrint =
        FormulaPrint(GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol)));
    ForeignFormula kept{std::move(bytes), nPrint == 0 ? GetValueTextRowCol(nRow, nCol) : CString(), nPrint,
                        nLastRow, nLastCol};
    // A workbook is read row by row: its formulas come in the map's order and go at its end.
    const std::pair<ROWCOL, ROWCOL> at{nRow, nCol};
    if (m_foreignFormulas.empty() || m_foreignFormulas.rbegin()->first < at)
        m_foreignFormulas.emplace_hint(m_foreignFormulas.end(), at, std::move(kept));
    else
        m_foreignFormulas[at] = std::move(kept);
}

void CGXFormulaSheet::CellsChanged(const GX_RANGE& range)
{
    GXAddChangedRange(m_nSheet, range);
    ForgetForeignFormulas(range);
}

unsigned long long CGXFormulaSheet::s_nForeignFormulaSteps = 0;
unsigned long long CGXFormulaSheet::s_nRecalcPasses = 0;

void CGXFormulaSheet::ForgetForeignFormulas(const GX_RANGE& range)
{
    // The map is ordered by row, then column: only the range's part of each of its rows that
    // holds kept formulas is visited, once per row and once per formula dropped.
    const ROWCOL nLeft = (ROWCOL)range.Col1() + 1, nRight = (ROWCOL)range.Right() + 1;
    auto it = m_foreignFormulas.lower_bound({range.Row1(), nLeft});
    while (it != m_foreignFormulas.end() && it->first.first <= range.Bottom())
    {
        s_nForeignFormulaSteps++;
        if (it->first.second < nLeft)
            it = m_foreignFormulas.lower_bound({it->first.first, nLeft});
        else if (it->first.second > nRight)
            it = m_foreignFormulas.lower_bound({it->first.first + 1, nLeft});
        else
        {
            if (m_bKeepUndoInfo)
                KeepForeignForUndo(it->first, std::move(it->second), TRUE);
            it = m_foreignFormulas.erase(it);
        }
    }
}

void CGXFormulaSheet::KeepForeignForUndo(const std::pair<ROWCOL, ROWCOL>& at, ForeignFormula kept,
                                         BOOL bLatest)
{
    if (!m_bKeepUndoInfo)
        return;
    if (m_pUndoInfo == NULL)
        m_pUndoInfo = new CGXUndoEngineCellsInfo;
    if (bLatest)
        m_pUndoInfo->m_foreignFormulas[at] = std::move(kept);
    else
        m_pUndoInfo->m_foreignFormulas.emplace(at, std::move(kept));
}

void CGXFormulaSheet::KeepForeignAgain(const std::pair<ROWCOL, ROWCOL>& at, ForeignFormula kept)
{
    if (kept.nFormulaPrint != 0)
        kept.nFormulaPrint =
            FormulaPrint(GXFindCellRecord(m_nSheet, EngineRow(at.first), EngineCol(at.second)));
    m_foreignFormulas[at] = std::move(kept);
}

void CGXFormulaSheet::RestoreForeignFormulas()
{
    // The step put back the cells as they were, the engine's formula written anew from its text:
    // its nodes are the same formula in other places.
    for (auto& kept : m_foreignToRestore)
    {
        // No bytes: the cell kept none before.
        if (kept.second.bytes.empty())
        {
            m_foreignFormulas.erase(kept.first);
            continue;
        }
        if (kept.second.nFormulaPrint != 0)
            kept.second.nFormulaPrint = FormulaPrint(
                GXFindCellRecord(m_nSheet, EngineRow(kept.first.first), EngineCol(kept.first.second)));
        m_foreignFormulas[kept.first] = std::move(kept.second);
    }
    m_foreignToRestore.clear();
}

void CGXFormulaSheet::ForgetForeignFormulasFrom(BOOL bRows, DWORD nFirst, BOOL bStandingOnly)
{
    for (auto it = m_foreignFormulas.begin(); it != m_foreignFormulas.end();)
    {
        const DWORD nAt = bRows ? EngineRow(it->first.first) : EngineCol(it->first.second);
        const DWORD nNamed = bRows ? it->second.nLastRow : it->second.nLastCol;
        if (nAt >= nFirst || (!bStandingOnly && nNamed >= nFirst))
        {
            KeepForeignForUndo(it->first, std::move(it->second), FALSE);
            it = m_foreignFormulas.erase(it);
        }
        else
            ++it;
    }
}

const std::vector<BYTE>* CGXFormulaSheet::GetForeignFormula(ROWCOL nRow, ROWCOL nCol)
{
    auto it = m_foreignFormulas.find({nRow, nCol});
    if (it == m_foreignFormulas.end())
        return NULL;
    // Another value or another formula there: the cell is the user's now.
    GX_CELL* pCell = GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol));
    BOOL bSame = FALSE;
    if (pCell != NULL && pCell->pFormula != NULL)
        bSame = it->second.nFormulaPrint == FormulaPrint(pCell);
    else if (pCell != NULL && it->second.nFormulaPrint == 0)
        bSame = GetValueTextRowCol(nRow, nCol) == it->second.strValue;
    // A formula whose saved value is empty text leaves the engine no cell.
    else if (pCell == NULL && it->second.nFormulaPrint == 0)
        bSame = it->second.strValue.IsEmpty();
    if (!bSame)
    {
        m_foreignFormulas.erase(it);
        return NULL;
    }
    return &it->second.bytes;
}

template <class Rewrite>
CGXFormulaSheet::ForeignRewrite CGXFormulaSheet::RewriteForeign(const std::pair<ROWCOL, ROWCOL>& at,
                                                                ForeignFormula& kept, Rewrite rewrite)
{
    std::vector<BYTE> bytes = kept.bytes;
    if (!rewrite(bytes))
    {
        KeepForeignForUndo(at, std::move(kept), FALSE);
        return ForeignRewrite::dropped;
    }
    if (bytes == kept.bytes)
        return ForeignRewrite::unchanged;
    if (m_bKeepUndoInfo)
        KeepForeignForUndo(at, kept, FALSE);
    kept.bytes.swap(bytes);
    return ForeignRewrite::rewritten;
}

CGXFormulaSheet::ForeignFormulaMap CGXFormulaSheet::CopiedForeignFormulas(const GX_RANGE& block, long nDown,
                                                                          long nAcross)
{
    ForeignFormulaMap carried;
    for (const auto& at : HeldForeignFormulas(block))
    {
        ForeignFormula kept = m_foreignFormulas[at];
        if (CarryForeign(kept, nDown, nAcross))
            carried.emplace(std::make_pair(at.first + nDown, at.second + nAcross), std::move(kept));
    }
    return carried;
}

std::vector<std::pair<ROWCOL, ROWCOL>> CGXFormulaSheet::HeldForeignFormulas(const GX_RANGE& block)
{
    std::vector<std::pair<ROWCOL, ROWCOL>> places, held;
    if (m_pForeignRewriter == NULL)
        return held;
    const ROWCOL nLeft = (ROWCOL)block.Col1() + 1, nRight = (ROWCOL)block.Right() + 1;
    for (auto it = m_foreignFormulas.lower_bound({block.Row1(), nLeft});
         it != m_foreignFormulas.end() && it->first.first <= block.Bottom(); ++it)
        if (it->first.second >= nLeft && it->first.second <= nRight)
            places.push_back(it->first);
    // Only what the cells still hold: a written cell's bytes are no longer its formula.
    for (const auto& at : places)
        if (GetForeignFormula(at.first, at.second) != NULL)
            held.push_back(at);
    return held;
}

BOOL CGXFormulaSheet::CarryForeign(ForeignFormula& kept, long nDown, long nAcross) const
{
    if (m_pForeignRewriter == NULL || !m_pForeignRewriter->Copy(kept.bytes, nDown, nAcross))
        return FALSE;
    // The furthest place named, as far as its relative references may have gone.
    kept.nLastRow += (DWORD)std::max(0L, nDown);
    kept.nLastCol += (DWORD)std::max(0L, nAcross);
    return TRUE;
}

void CGXFormulaSheet::CellsCopied(const CGXRangeList& ranges, BOOL bCut)
{
    m_copiedForeign.clear();
    if (bCut)
        return;
    for (POSITION pos = ranges.GetHeadPosition(); pos != NULL;)
        for (const auto& at : HeldForeignFormulas(EngineRange(*ranges.GetNext(pos))))
        {
            CString strTyped;
            if (GetTypedValueRowCol(at.first, at.second, strTyped))
                m_copiedForeign[at] = {m_foreignFormulas[at], strTyped};
        }
}

BOOL CGXFormulaSheet::CopiedCellsPasted(const CGXCopiedPlaces& places, ROWCOL nTop, ROWCOL nLeft)
{
    // The block's cells by the places they came from.
    std::map<ROWCOL, ROWCOL> rows, cols;
    for (size_t i = 0; i < places.rows.size(); i++)
        rows.emplace(places.rows[i], (ROWCOL)i);
    for (size_t i = 0; i < places.cols.size(); i++)
        cols.emplace(places.cols[i], (ROWCOL)i);
    ForeignFormulaMap carried;
    for (const auto& copied : m_copiedForeign)
    {
        auto row = rows.find(copied.first.first), col = cols.find(copied.first.second);
        if (row == rows.end() || col == cols.end())
            continue;
        const ROWCOL nRow = nTop + row->second, nCol = nLeft + col->second;
        const long nDown = (long)nRow - (long)copied.first.first,
                   nAcross = (long)nCol - (long)copied.first.second;
        // Only where the paste stored what the copy took: a refused or changed cell is not it.
        CString strTyped;
        ForeignFormula kept = copied.second.kept;
        if (GetTypedValueRowCol(nRow, nCol, strTyped) &&
            strTyped == MoveTypedValue(copied.second.strTyped, nDown, nAcross) &&
            CarryForeign(kept, nDown, nAcross))
            carried.emplace(std::make_pair(nRow, nCol), std::move(kept));
    }
    return LandForeignFormulas(carried, FALSE);
}

BOOL CGXFormulaSheet::LandForeignFormulas(ForeignFormulaMap& carried, BOOL bAllWritten)
{
    BOOL bReplaced = FALSE;
    for (auto& kept : carried)
    {
        // A cell the copy left as it was (the same value pasted) still has its own, or none: no
        // write dropped it for the Undo. A cell the copy wrote keeps none now, and what it kept
        // before is with the write's Undo.
        const std::vector<BYTE>* pOwn =
            bAllWritten ? NULL : GetForeignFormula(kept.first.first, kept.first.second);
        if (!bAllWritten && (pOwn == NULL || *pOwn != kept.second.bytes))
        {
            bReplaced = TRUE;
            if (m_bKeepUndoInfo)
            {
                if (m_pUndoInfo == NULL)
                    m_pUndoInfo = new CGXUndoEngineCellsInfo;
                m_pUndoInfo->m_foreignReplaced[kept.first] =
                    pOwn != NULL ? m_foreignFormulas.find(kept.first)->second : ForeignFormula{};
            }
        }
        KeepForeignAgain(kept.first, std::move(kept.second));
    }
    carried.clear();
    return bReplaced;
}

void CGXFormulaSheet::ShiftForeignFormulas(BOOL bRows, DWORD nFirst, long nDelta)
{
    if (m_pForeignRewriter == NULL)
    {
        ForgetForeignFormulasFrom(bRows, nFirst);
        return;
    }
    // The file counts rows from 0, the engine from 1; columns from 0 both.
    const DWORD nFileFirst = bRows ? nFirst - 1 : nFirst;
    DWORD nFileLast = 0;
    const BOOL bLastStays = GXGetFileLastLine(m_nSheet, bRows, &nFileLast);
    std::map<std::pair<ROWCOL, ROWCOL>, ForeignFormula> moved;
    for (auto& kept : m_foreignFormulas)
    {
        ForeignFormula& f = kept.second;
        ROWCOL nRow = kept.first.first, nCol = kept.first.second;
        DWORD nAt = bRows ? EngineRow(nRow) : EngineCol(nCol);
        // What the change drops or rewrites goes back as it was on its Undo: shifting back
        // cannot bring back a reference pushed off the sheet or an area cut short.
        if (nAt >= nFirst)
        {
            if (nDelta < 0 && nAt < nFirst + (DWORD)-nDelta)
            {
                KeepForeignForUndo(kept.first, std::move(f), FALSE);
                continue;
            }
            (bRows ? nRow : nCol) += nDelta;
        }
        if (RewriteForeign(kept.first, f, [&](std::vector<BYTE>& bytes) {
                return m_pForeignRewriter->Shift(bytes, bRows, nFileFirst, nDelta, bLastStays);
            }) == ForeignRewrite::dropped)
            continue;
        DWORD& nLast = bRows ? f.nLastRow : f.nLastCol;
        if (nLast >= nFirst && !(bLastStays && nLast == nFileLast))
            nLast += nDelta;
        moved.emplace(std::make_pair(nRow, nCol), std::move(f));
    }
    m_foreignFormulas.swap(moved);
}

void CGXFormulaSheet::ReorderForeignFormulas(BOOL bRows, DWORD nFirst, const std::vector<DWORD>& newIndex,
                                             BOOL bAreasFollow)
{
    if (m_pForeignRewriter == NULL || newIndex.empty())
    {
        ForgetForeignFormulasFrom(bRows, nFirst);
        return;
    }
    // The file counts rows from 0, the engine from 1; columns from 0 both.
    const DWORD nFileFirst = bRows ? nFirst - 1 : nFirst, nLast = nFirst + (DWORD)newIndex.size() - 1;
    std::vector<DWORD> fileIndex(newIndex);
    long nFurthest = 0; // the furthest a line goes on
    for (DWORD i = 0; i < (DWORD)fileIndex.size(); i++)
    {
        nFurthest = std::max(nFurthest, (long)fileIndex[i] - (long)(nFirst + i));
        if (bRows)
            fileIndex[i]--;
    }
    DWORD nFileLast = 0;
    const BOOL bLastStays = GXGetFileLastLine(m_nSheet, bRows, &nFileLast);
    ForeignFormulaMap moved;
    for (auto& kept : m_foreignFormulas)
    {
        ForeignFormula& f = kept.second;
        ROWCOL nRow = kept.first.first, nCol = kept.first.second;
        const DWORD nAt = bRows ? EngineRow(nRow) : EngineCol(nCol);
        if (nAt >= nFirst && nAt <= nLast)
            (bRows ? nRow : nCol) += (long)newIndex[nAt - nFirst] - (long)nAt;
        const ForeignRewrite done = RewriteForeign(kept.first, f, [&](std::vector<BYTE>& bytes) {
            return m_pForeignRewriter->Reorder(bytes, bRows, nFileFirst, fileIndex, bAreasFollow, bLastStays);
        });
        if (done == ForeignRewrite::dropped)
            continue;
        DWORD& nLastNamed = bRows ? f.nLastRow : f.nLastCol;
        if (done == ForeignRewrite::rewritten && !(bLastStays && nLastNamed == nFileLast))
            nLastNamed += (DWORD)nFurthest;
        moved.emplace(std::make_pair(nRow, nCol), std::move(f));
    }
    m_foreignFormulas.swap(moved);
}

BOOL CGXFormulaSheet::IsStaleForeignFormula(ROWCOL nRow, ROWCOL nCol, const ForeignFormula& kept)
{
    return kept.nFormulaPrint != 0 &&
           kept.nFormulaPrint != FormulaPrint(GXFindCellRecord(m_nSheet, EngineRow(nRow), EngineCol(nCol)));
}

void CGXFormulaSheet::ForgetStaleForeignFormulas()
{
    for (auto it = m_foreignFormulas.begin(); it != m_foreignFormulas.end();)
        if (IsStaleForeignFormula(it->first.first, it->first.second, it->second))
            it = m_foreignFormulas.erase(it);
        else
            ++it;
}

void CGXFormulaSheet::RenewForeignPrints()
{
    for (auto& kept : m_foreignFormulas)
        if (kept.second.nFormulaPrint != 0)
            kept.second.nFormulaPrint = FormulaPrint(
                GXFindCellRecord(m_nSheet, EngineRow(kept.first.first), EngineCol(kept.first.second)));
}

std::vector<std::pair<ROWCOL, ROWCOL>> CGXFormulaSheet::GetForeignFormulaPlaces() const
{
    std::vector<std::pair<ROWCOL, ROWCOL>> places;
    places.reserve(m_foreignFormulas.size());
    for (const auto& kept : m_foreignFormulas)
        places.push_back(kept.first);
    return places;
}
