/*
 * Walks a sheet's stored styles, completes a style by layered merging and remembers results for
 * cells of a kind already seen. GXExWalkSheetStyles takes the data object from the parameter
 * object and passes it to WalkCells and WalkStyleArrays, which hand the callback pointers into the
 * sheet, not copies. Cells of a formula sheet come from the engine's used extent, those of other
 * sheets from ForEachCellStyle. A caller can try GXExCellKinds::Find first and, on a miss, build
 * the style with GXExCompleteStyle and pass the outcome to Remember.
 */
#include "ExcelSheetStyles.h"
#include "grid/core/GridParam.h"
#include "grid/core/StylesMap.h"
#include "grid/formula/FormulaSheet.h"
#include "ExcelCellWriter.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace
{
BOOL IsPlainCell(const CGXStyle& style)
{
    // Compares the whole include mask, so a style that sets its value and one more attribute is
    // not plain.
    return style.GetIncludeBits().m_dw == (1u << CGXStyle::ibValue);
}

BOOL SameStyle(const CGXStyle* p1, const CGXStyle* p2)
{
    // Identical pointers, two NULLs included, match without a content comparison; a NULL matches
    // no real style.
    return p1 == p2 || (p1 != NULL && p2 != NULL && p1->IsEqual(*p2));
}

void WalkStyleArrays(CGXData* pData, const std::function<void(const GXExSheetStyle&)>& visit)
{
    const CGXStylePtrArray& rowStyles = pData->m_apaRowStyles;
    // NextFilled skips the gaps, so a sparse array costs only its filled entries; the loop ends
    // once the index reaches GetSize.
    for (INT_PTR i = rowStyles.NextFilled(0); i < rowStyles.GetSize(); i = rowStyles.NextFilled(i + 1))
        if (const CGXStyle* pStyle = pData->m_apaRowStyles.GetStyle(i))
            visit(GXExSheetStyle{GXExSheetStyle::kindRow, (ROWCOL)i, 0, pStyle, NULL, NULL, FALSE});
    const CGXStylePtrArray& colStyles = pData->m_apaColStyles;
    for (INT_PTR i = colStyles.NextFilled(0); i < colStyles.GetSize(); i = colStyles.NextFilled(i + 1))
        if (const CGXStyle* pStyle = pData->m_apaColStyles.GetStyle(i))
            visit(GXExSheetStyle{GXExSheetStyle::kindCol, 0, (ROWCOL)i, pStyle, NULL, NULL, FALSE});
}

void WalkCells(CGXData* pData, const std::function<void(const GXExSheetStyle&)>& visit)
{
    CGXFormulaSheet* pSheet = dynamic_cast<CGXFormulaSheet*>(pData);
    if (pSheet != NULL)
    {
        // The cells the engine holds, by row, then column: the pass costs what the sheet holds,
        // not the rectangle around it.
        const int nSheet = pSheet->GetEngineSheet();
        GX_RANGE extent = {};
        if (!GXGetUsedExtent(nSheet, &extent))
            return;
        std::vector<std::pair<std::pair<ROWCOL, ROWCOL>, const CGXStyle*>> styled;
        GX_RANGE_ITER it;
        GXRangeIterInit(&it, nSheet, extent, GX_POOL_ALL);
        while (GX_CELL* pCell = GXRangeIterNext(&it))
        {
            CGXExcelCellWriter::s_nPlacesVisited++;
            // Engine cells without an attached CGXStyle are skipped. Engine columns count from 0
            // and grid columns from 1, so engine column 0 is kept as 1, while the row number is
            // taken unchanged.
            if (const CGXStyle* pStyle = dynamic_cast<CGXStyle*>(pCell->pAttached))
                styled.push_back({{(ROWCOL)pCell->nRow, (ROWCOL)pCell->nCol + 1}, pStyle});
        }
        // Pairs compare by row and then by column, so (2, 5) comes before (3, 1) whatever order
        // the iterator delivered.
        std::sort(styled.begin(), styled.end());
        for (const auto& cell : styled)
        {
            const ROWCOL nRow = cell.first.first, nCol = cell.first.second;
            visit(GXExSheetStyle{GXExSheetStyle::kindCell, nRow, nCol, cell.second,
                                 pData->m_apaRowStyles.GetStyle(nRow), pData->m_apaColStyles.GetStyle(nCol),
                                 TRUE});
        }
        return;
    }
    pData->ForEachCellStyle([&](ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) {
        visit(GXExSheetStyle{GXExSheetStyle::kindCell, nRow, nCol, &style,
                             pData->m_apaRowStyles.GetStyle(nRow), pData->m_apaColStyles.GetStyle(nCol),
                             FALSE});
    });
}
} // namespace

void GXExWalkSheetStyles(CGXGridParam* pParam, BOOL bStylesFirst,
                         const std::function<void(const GXExSheetStyle&)>& visit)
{
    CGXData* pData = pParam == NULL ? NULL : pParam->GetData();
    if (pData == NULL)
        return;
    if (bStylesFirst)
        WalkStyleArrays(pData, visit);
    WalkCells(pData, visit);
    if (!bStylesFirst)
        WalkStyleArrays(pData, visit);
}

void GXExForEachBaseStyle(
    const CGXStylesMap* pStylesMap,
    const std::function<void(WORD nID, const CString& strName, const CGXStyle& style)>& visit)
{
    for (POSITION pos = pStylesMap->GetStartPosition(); pos != NULL;)
    {
        WORD nID;
        CString strName;
        UINT nResourceID;
        const CGXStyle* pStyle = NULL;
        pStylesMap->GetNextStyle(pos, nID, strName, nResourceID, pStyle);
        if (strName.IsEmpty() && nResourceID != 0)
            strName.LoadString(nResourceID);
        if (pStyle != NULL)
            visit(nID, strName, *pStyle);
    }
}

const CGXStyle* GXExStandardStyle(const CGXStylesMap* pStylesMap)
{
    const CGXStyle* pStandard = NULL;
    if (pStylesMap == NULL || !pStylesMap->LookupStyle(pStylesMap->m_wStyleStandard, pStandard))
        return NULL;
    return pStandard;
}

CGXStyle* GXExCompleteStyle(const CGXStyle& style, const CGXStyle* pRowStyle, const CGXStyle* pColStyle,
                            const CGXStylesMap* pStylesMap)
{
    CGXStyle* pCopy = style.Clone();
    // The merge order sets the precedence: an attribute the row style fills is no longer open for
    // the column style, so the row wins where both set it.
    if (pRowStyle != NULL)
        pCopy->MergeStyle(*pRowStyle, gxApplyNew);
    if (pColStyle != NULL)
        pCopy->MergeStyle(*pColStyle, gxApplyNew);
    // Tested after the row and column merges, because the base style reference may have come from
    // one of them.
    if (pCopy->GetInclude(CGXStyle::ibBaseStyle))
        pCopy->ApplyBaseStyles(pStylesMap);
    if (const CGXStyle* pStandard = GXExStandardStyle(pStylesMap))
        pCopy->MergeStyle(*pStandard, gxApplyNew);
    return pCopy;
}

GXExCellKinds::~GXExCellKinds()
{
    // Only the cell copies are owned. The row and column styles are borrowed, and SameStyle may
    // read through them, so they must stay alive as long as Find is used.
    for (int i = 0; i < m_nCount; i++)
        delete m_entries[i].pCell;
}

BOOL GXExCellKinds::Find(const GXExSheetStyle& s, DWORD nKey, DWORD& rnGiven) const
{
    if (s.nKind != GXExSheetStyle::kindCell)
        return FALSE;
    const BOOL bPlain = IsPlainCell(*s.pStyle);
    for (int i = 0; i < m_nCount; i++)
    {
        const Entry& e = m_entries[i];
        // A plain cell matches only an entry without a copy; another cell needs a copy that equals
        // it in everything but the value. The key must match as well, so one kind can hold
        // different results under different keys.
        if (e.nKey == nKey && SameStyle(e.pRowStyle, s.pRowStyle) && SameStyle(e.pColStyle, s.pColStyle) &&
            (bPlain ? e.pCell == NULL : e.pCell != NULL && e.pCell->IsEqualBesidesValue(*s.pStyle)))
        {
            rnGiven = e.nGiven;
            return TRUE;
        }
    }
    return FALSE;
}

void GXExCellKinds::Remember(const GXExSheetStyle& s, DWORD nKey, DWORD nGiven)
{
    if (s.nKind != GXExSheetStyle::kindCell)
        return;
    const int nSize = (int)(sizeof(m_entries) / sizeof(m_entries[0]));
    // While the table is filling, the next slot is still unused; once full, it holds the oldest
    // entry, whose copy must be freed before it is overwritten.
    if (m_nCount == nSize)
        delete m_entries[m_nNext].pCell;
    // A cell of nothing but its value is told by that alone, without a copy.
    m_entries[m_nNext] =
        Entry{IsPlainCell(*s.pStyle) ? NULL : s.pStyle->Clone(), s.pRowStyle, s.pColStyle, nKey, nGiven};
    // The index runs as a ring: with 8 slots it goes from 7 back to 0.
    m_nNext = (m_nNext + 1) % nSize;
    if (m_nCount < nSize)
        m_nCount++;
}
