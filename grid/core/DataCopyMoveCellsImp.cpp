// Blocks of cell styles copied or moved inside a data object. A copy reads the source whole
// before writing, so overlapping blocks come out right; a move hands the styles over and keeps
// what it overwrote for its undo.
#include "grid/core/DataCopyMoveCellsImp.h"
#include "grid/core/AppData.h"
#include "grid/core/CellRange.h"
#include "grid/core/Data.h"
#include "grid/core/DataUndoMoveCellsInfo.h"
#include "grid/core/Style.h"
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

void AFXAPI GXInstallDataCopyMoveCellsImp()
{
    CGXAppData* pAppData = GXGetAppData();
    if (pAppData->m_pDataCopyMoveCellsImp != NULL)
        return;
    pAppData->m_pDataCopyMoveCellsImp = new CGXDataCopyMoveCellsImp;
    pAppData->AddComponent(pAppData->m_pDataCopyMoveCellsImp);
}

namespace
{
using StyleBlock = std::vector<std::unique_ptr<CGXStyle>>;

StyleBlock ReadBlock(CGXData& data, const CGXCellRange& range)
{
    StyleBlock block;
    for (ROWCOL r = range.top; r <= range.bottom; r++)
        for (ROWCOL c = range.left; c <= range.right; c++)
        {
            std::unique_ptr<CGXStyle> p(new CGXStyle);
            if (!data.GetStyleRowCol(r, c, *p, gxCopy, 0))
                p.reset();
            block.push_back(std::move(p));
        }
    return block;
}

BOOL WriteBlock(CGXData& data, const StyleBlock& block, const CGXCellRange& range, ROWCOL nDestRow,
                ROWCOL nDestCol)
{
    size_t i = 0;
    for (ROWCOL r = 0; r <= range.bottom - range.top; r++)
        for (ROWCOL c = 0; c <= range.right - range.left; c++, i++)
            if (!data.StoreStyleRowCol(nDestRow + r, nDestCol + c, block[i].get(), gxCopy, 0))
                return FALSE;
    return TRUE;
}
} // namespace

BOOL CGXDataCopyMoveCellsImp::CopyCells(CGXData& data, const CGXCellRange& range, ROWCOL nDestRow,
                                        ROWCOL nDestCol)
{
    return WriteBlock(data, ReadBlock(data, range), range, nDestRow, nDestCol);
}

namespace
{
// The cell array of a row, created when missing (the rows array grows past the row count).
CGXStylePtrArray& RowOf(CGXData& data, ROWCOL nRow)
{
    CGXStylePtrArrayPtrArray& rows = data.m_apapCellStyle;
    if ((INT_PTR)nRow >= rows.GetSize())
        rows.SetSize(std::max<INT_PTR>((INT_PTR)nRow + 1, (INT_PTR)data.m_nRows + 1));
    if (rows.GetRow((INT_PTR)nRow) == NULL)
    {
        std::unique_ptr<CGXStylePtrArray> pRow(new CGXStylePtrArray);
        rows.SetAt((INT_PTR)nRow, pRow.get());
        pRow.release();
    }
    return *rows.GetRow((INT_PTR)nRow);
}

bool InRange(const CGXCellRange& range, ROWCOL r, ROWCOL c)
{
    return r >= range.top && r <= range.bottom && c >= range.left && c <= range.right;
}
} // namespace

BOOL CGXDataCopyMoveCellsImp::MoveCells(CGXData& data, const CGXCellRange& range, ROWCOL nDestRow,
                                        ROWCOL nDestCol, CObject*& pUndoInfo, BOOL bCreateUndoInfo, int)
{
    // Everything the move needs is asked before a cell is taken: a node for each cell it carries
    // or keeps, new information, and a filled slot at each place a cell lands, held by a
    // stand-in. Running out of memory meanwhile leaves every cell where it was; the cells then
    // move without asking memory.
    static char s_standIn;
    CGXStyle* const pStandIn = reinterpret_cast<CGXStyle*>(&s_standIn);
    const CGXCellRange dest(nDestRow, nDestCol, nDestRow + (range.bottom - range.top),
                            nDestCol + (range.right - range.left));
    auto styleAt = [&](ROWCOL r, ROWCOL c) {
        CGXStylePtrArray* pRow = data.m_apapCellStyle.GetRow((INT_PTR)r);
        return pRow != NULL && (INT_PTR)c < pRow->GetSize() ? pRow->GetStyle((INT_PTR)c) : NULL;
    };
    auto key = [](ROWCOL r, ROWCOL c) { return ((unsigned long long)r << 32) | c; };
    CGXDataUndoMoveCellsInfo* pBack = dynamic_cast<CGXDataUndoMoveCellsInfo*>(pUndoInfo);
    std::unique_ptr<CGXDataUndoMoveCellsInfo> fresh;
    if (bCreateUndoInfo && pUndoInfo == NULL)
        fresh.reset(new CGXDataUndoMoveCellsInfo);
    // Taken out first, so that a block moved onto itself keeps its cells.
    CGXDataUndoMoveCellsInfo moving, overwritten;
    std::vector<CGXDataUndoMoveCellsInfo::Cell*> movingNodes, overwrittenNodes;
    std::unordered_set<unsigned long long> targets;
    for (ROWCOL r = range.top; r <= range.bottom; r++)
        for (ROWCOL c = range.left; c <= range.right; c++)
            if (styleAt(r, c) != NULL)
            {
                moving.AddCell(r - range.top + nDestRow, c - range.left + nDestCol, NULL);
                movingNodes.push_back(moving.m_pCells);
                targets.insert(key(moving.m_pCells->nRow, moving.m_pCells->nCol));
            }
    for (ROWCOL r = dest.top; r <= dest.bottom; r++)
        for (ROWCOL c = dest.left; c <= dest.right; c++)
            if (bCreateUndoInfo && !InRange(range, r, c) && styleAt(r, c) != NULL)
            {
                overwritten.AddCell(r, c, NULL);
                overwrittenNodes.push_back(overwritten.m_pCells);
            }
    if (pBack != NULL)
        for (auto* p = pBack->m_pCells; p != NULL; p = p->pNext)
            if (p->pStyle != NULL)
                targets.insert(key(p->nRow, p->nCol));
    std::vector<std::pair<ROWCOL, ROWCOL>> standIns;
    standIns.reserve(targets.size());
    try
    {
        for (unsigned long long n : targets)
        {
            const ROWCOL r = (ROWCOL)(n >> 32), c = (ROWCOL)(n & 0xFFFFFFFFu);
            CGXStylePtrArray& row = RowOf(data, r);
            if ((INT_PTR)c >= row.GetSize())
                row.SetSize(std::max<INT_PTR>((INT_PTR)c + 1, (INT_PTR)data.m_nCols + 1));
            if (row.GetStyle((INT_PTR)c) == NULL)
            {
                row.SetAt((INT_PTR)c, pStandIn);
                standIns.emplace_back(r, c);
            }
        }
    }
    catch (...)
    {
        for (const auto& place : standIns)
            data.m_apapCellStyle.GetRow((INT_PTR)place.first)->SetAt((INT_PTR)place.second, NULL);
        throw;
    }
    // From here nothing asks memory. A cell taken from a place another lands on leaves the
    // stand-in there.
    auto take = [&](ROWCOL r, ROWCOL c) {
        CGXStylePtrArray* pRow = data.m_apapCellStyle.GetRow((INT_PTR)r);
        CGXStyle* pStyle = styleAt(r, c);
        if (pStyle == NULL || pStyle == pStandIn)
            return (CGXStyle*)NULL;
        pRow->SetAt((INT_PTR)c, targets.count(key(r, c)) != 0 ? pStandIn : NULL);
        return pStyle;
    };
    auto put = [&](ROWCOL r, ROWCOL c, CGXStyle* pStyle) {
        CGXStylePtrArray* pRow = data.m_apapCellStyle.GetRow((INT_PTR)r);
        CGXStyle* pOld = pRow->GetStyle((INT_PTR)c);
        if (pOld != pStandIn)
            delete pOld;
        pRow->SetAt((INT_PTR)c, pStyle);
    };
    size_t i = 0;
    for (ROWCOL r = range.top; r <= range.bottom; r++)
        for (ROWCOL c = range.left; c <= range.right; c++)
            if (CGXStyle* p = take(r, c))
                movingNodes[i++]->pStyle = p;
    i = 0;
    for (ROWCOL r = dest.top; r <= dest.bottom; r++)
        for (ROWCOL c = dest.left; c <= dest.right; c++)
            if (CGXStyle* p = take(r, c))
            {
                if (bCreateUndoInfo)
                    overwrittenNodes[i++]->pStyle = p;
                else
                    delete p;
            }
    for (auto* p = moving.m_pCells; p != NULL; p = p->pNext)
    {
        put(p->nRow, p->nCol, p->pStyle);
        p->pStyle = NULL;
    }
    // Moving back: what the earlier move overwrote comes back.
    if (pBack != NULL)
    {
        for (auto* p = pBack->m_pCells; p != NULL; p = p->pNext)
            if (p->pStyle != NULL)
            {
                put(p->nRow, p->nCol, p->pStyle);
                p->pStyle = NULL;
            }
        pBack->DeleteCells();
    }
    if (bCreateUndoInfo)
    {
        if (fresh != NULL)
            pUndoInfo = pBack = fresh.release();
        if (pBack != NULL)
            pBack->AttachCells(overwritten.DetachCells());
    }
    return TRUE;
}
