// The grid's cut, copy and paste.
#include "grid/core/GridCutPasteImp.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/Data.h"
#include "grid/core/CopiedPlaces.h"
#include "grid/core/GridStyleDataExchangeImp.h"
#include "grid/core/FlagScope.h"
#include "grid/core/OpenClipboardScope.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/ClosedClipboardScope.h"
#include "grid/core/LongOperation.h"
#include "grid/core/PasteNotFitException.h"
#include "grid/core/RecordedWhileUndoOff.h"
#include "grid/core/RefusedWriteNotice.h"
#include "GridIds.h"
#include "MemFile.h"
#include "SharedFile.h"
#include <algorithm>
#include <climits>
#include <new>
#include <optional>
#include <vector>

UINT CGXGridCutPasteImp::s_nDirectCopyFormat = 0xFFFF;
CGXGridCutPasteImp* CGXGridCutPasteImp::s_pPendingCut = NULL;

namespace
{
// Clipboard blocks are movable, shareable and zero-initialised.
const UINT allocFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;

// Opens, empties and closes the clipboard; FALSE when another window holds it or it stays full.
BOOL EmptyTheClipboard(CGXGridCore* pGrid)
{
    if (::GetOpenClipboardWindow() != NULL || !::OpenClipboard(pGrid->GridHwnd()))
        return FALSE;
    BOOL bOk = ::EmptyClipboard();
    ::CloseClipboard();
    return bOk;
}

// Hands a block to the clipboard under a format; the clipboard owns it on success.
BOOL PutOnClipboard(CGXGridCore* pGrid, UINT nFormat, HGLOBAL hMem)
{
    if (hMem == NULL)
        return FALSE;
    if (!::OpenClipboard(pGrid->GridHwnd()))
    {
        ::GlobalFree(hMem);
        return FALSE;
    }
    BOOL bOk = ::SetClipboardData(nFormat, hMem) != NULL;
    ::CloseClipboard();
    if (!bOk)
        ::GlobalFree(hMem);
    return bOk;
}

// A control that can take nothing out (a password cell) still takes the copy or cut when it
// answers it: the clipboard then stays as it was, not emptied for nothing.
BOOL TakesKeyWithoutCopying(CGXControl* pControl, BOOL (CGXControl::*pfnCan)(), BOOL (CGXControl::*pfnDo)())
{
    return !(pControl->*pfnCan)() && (pControl->*pfnDo)();
}

// Whole rows, columns and the table become cells, from the first row and column after the
// headers unless the options include the headers.
void ExpandRanges(CGXGridCore* pGrid, CGXRangeList& list)
{
    DWORD dwFlags = pGrid->m_nClipboardFlags;
    ROWCOL nTop = (dwFlags & CGXGridCore::clipHeaderRows) ? 0 : pGrid->GetHeaderRows() + 1;
    ROWCOL nLeft = (dwFlags & CGXGridCore::clipHeaderCols) ? 0 : pGrid->GetHeaderCols() + 1;
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
        list.GetNext(pos)->ExpandToCells(nTop, nLeft, pGrid->GetRowCount(), pGrid->GetColCount());
}

// The current cell's control copies or cuts its text while it is edited or nothing is selected,
// but not in a grid with formulas: a formula's text differs from the value it shows and means
// something only beside the place it was copied from, so the unedited cell goes as a cell.
BOOL ControlCopiesFirst(CGXGridCore* pGrid, CGXControl* pControl)
{
    if (pControl == NULL)
        return FALSE;
    if (pControl->IsActive())
        return TRUE;
    return pGrid->GetParam()->m_SelectedRanges.IsEmpty() && !pGrid->EvaluatesFormulas();
}

// Where copied cells came from, so that another grid with formulas can move their references as
// far as the paste moves the cells. The block holds two counts, of row and of column intervals,
// then each interval's first and last. A cut gives none (0 and 0): it is a move, which keeps the
// references; what its cells show follows all the same.
UINT CopiedPlacesFormat()
{
    static UINT s_nFormat = ::RegisterClipboardFormatA(CGXCopiedPlaces::formatName);
    return s_nFormat;
}

HGLOBAL PlacesBlock(CGXGridCore* pGrid, const CGXRangeList& ranges, BOOL bCut)
{
    CDWordArray awRowFirst, awRowLast, awColFirst, awColLast;
    ranges.GetRowArray(pGrid->GetRowCount(), awRowFirst, awRowLast, FALSE);
    ranges.GetColArray(pGrid->GetColCount(), awColFirst, awColLast, FALSE);
    std::vector<DWORD> words = {bCut ? 0 : (DWORD)awRowFirst.GetSize(),
                                bCut ? 0 : (DWORD)awColFirst.GetSize()};
    for (INT_PTR i = 0; i < awRowFirst.GetSize() && !bCut; i++)
        words.insert(words.end(), {awRowFirst[i], awRowLast[i]});
    for (INT_PTR i = 0; i < awColFirst.GetSize() && !bCut; i++)
        words.insert(words.end(), {awColFirst[i], awColLast[i]});
    // Then what each cell computing a formula shows: its place in the block, value type, length
    // and characters (filled up to whole words), after their count.
    const size_t nCount = words.size();
    words.push_back(0);
    CGXData* pData = pGrid->GetParam()->GetData();
    ROWCOL nBlockRow = 0;
    for (INT_PTR ri = 0; ri < awRowFirst.GetSize(); ri++)
        for (ROWCOL nRow = awRowFirst[ri]; nRow <= awRowLast[ri]; nRow++, nBlockRow++)
        {
            ROWCOL nBlockCol = 0;
            for (INT_PTR ci = 0; ci < awColFirst.GetSize(); ci++)
                for (ROWCOL nCol = awColFirst[ci]; nCol <= awColLast[ci]; nCol++, nBlockCol++)
                {
                    CString strValue;
                    UINT nType = 0;
                    if (pData == NULL || !pData->GetShownValueRowCol(nRow, nCol, strValue, nType))
                        continue;
                    const DWORD nChars = (DWORD)strValue.GetLength();
                    words.insert(words.end(), {nBlockRow, nBlockCol, nType, nChars});
                    const size_t nAt = words.size();
                    words.resize(nAt + (nChars + 3) / 4);
                    memcpy(words.data() + nAt, (LPCSTR)strValue, nChars);
                    words[nCount]++;
                }
        }
    HGLOBAL hMem = ::GlobalAlloc(allocFlags, words.size() * sizeof(DWORD));
    if (hMem == NULL)
        return NULL;
    memcpy(::GlobalLock(hMem), words.data(), words.size() * sizeof(DWORD));
    ::GlobalUnlock(hMem);
    return hMem;
}

// Appends the rows or columns of n intervals at p; FALSE when they make no block the styles format
// can hold or name a place no grid has. Counted in 64 bits, so that an interval ending at the
// largest number does not wrap the count round.
BOOL ExpandIntervals(const DWORD* p, DWORD n, std::vector<ROWCOL>& out)
{
    for (DWORD i = 0; i < n; i++, p += 2)
    {
        if (p[0] > p[1] || p[1] > CGXCopiedPlaces::maxPlace ||
            (ULONGLONG)p[1] - p[0] + 1 > CGXGridStyleDataExchangeImp::maxBlockSide - out.size())
            return FALSE;
        for (ULONGLONG r = p[0]; r <= p[1]; r++)
            out.push_back((ROWCOL)r);
    }
    return TRUE;
}

// The shown values after the places, in the block's order; none when the block ends there.
BOOL ReadShown(const DWORD* p, SIZE_T nWords, CGXCopiedPlaces& places)
{
    if (nWords == 0)
        return TRUE;
    const DWORD nCount = *p++;
    nWords--;
    for (DWORD i = 0; i < nCount; i++)
    {
        if (nWords < 4)
            return FALSE;
        CGXCopiedPlaces::Shown s{p[0], p[1], p[2], CString()};
        const SIZE_T nChars = p[3], nCharWords = nChars / 4 + (nChars % 4 != 0); // no wrap at the top
        p += 4;
        nWords -= 4;
        // Without places (a cut), the block's cells tell.
        const BOOL bPlaces = !places.rows.empty();
        if (nCharWords > nWords ||
            s.nRow >= (bPlaces ? places.rows.size() : (size_t)CGXGridStyleDataExchangeImp::maxBlockSide) ||
            s.nCol >= (bPlaces ? places.cols.size() : (size_t)CGXGridStyleDataExchangeImp::maxBlockSide) ||
            (!places.shown.empty() && std::make_pair(s.nRow, s.nCol) <=
                                          std::make_pair(places.shown.back().nRow, places.shown.back().nCol)))
            return FALSE;
        s.strValue = CString((LPCSTR)p, (int)nChars);
        p += nCharWords;
        nWords -= nCharWords;
        places.shown.push_back(std::move(s));
    }
    return TRUE;
}

// The places on the open clipboard: FALSE when it holds none. A block that is no such list
// refuses the paste: it throws an archive exception that names the format.
BOOL ReadPlaces(CGXCopiedPlaces& places)
{
    HANDLE hData = ::GetClipboardData(CopiedPlacesFormat());
    if (hData == NULL)
        return FALSE;
    const DWORD* p = (const DWORD*)::GlobalLock(hData);
    BOOL bOk = FALSE;
    if (p != NULL)
    {
        SIZE_T nWords = ::GlobalSize(hData) / sizeof(DWORD);
        bOk = nWords >= 2 && p[0] <= CGXGridStyleDataExchangeImp::maxBlockSide &&
              p[1] <= CGXGridStyleDataExchangeImp::maxBlockSide && 2 + 2 * ((SIZE_T)p[0] + p[1]) <= nWords &&
              ExpandIntervals(p + 2, p[0], places.rows) &&
              ExpandIntervals(p + 2 + 2 * p[0], p[1], places.cols) &&
              ReadShown(p + 2 + 2 * ((SIZE_T)p[0] + p[1]), nWords - 2 - 2 * ((SIZE_T)p[0] + p[1]), places);
        ::GlobalUnlock(hData);
    }
    if (!bOk)
        AfxThrowArchiveException(CArchiveException::badIndex, CGXCopiedPlaces::formatName);
    return TRUE;
}

// A locked clipboard block, unlocked however its reading ends.
struct GlobalUnlocked
{
    HANDLE h;
    ~GlobalUnlocked()
    {
        ::GlobalUnlock(h);
    }
};

// The bytes of a clipboard block, copied at once, so that the clipboard can be closed before
// they are read; FALSE when the block holds none.
BOOL CopyOfGlobal(HANDLE hData, std::vector<BYTE>& bytes)
{
    const BYTE* p = (const BYTE*)::GlobalLock(hData);
    if (p == NULL)
        return FALSE;
    GlobalUnlocked unlock{hData};
    SIZE_T nSize = std::min<SIZE_T>(::GlobalSize(hData), UINT_MAX);
    bytes.assign(p, p + nSize);
    return !bytes.empty();
}

// One row or column interval of a direct paste: where its cells are, and where they go.
struct PackedLine
{
    ROWCOL nFirst, nLast, nTo;
};

// The intervals packed next to each other from nTo on, in the order they are moved or copied.
// Packing keeps their order, so each goes no further forward than the one before it: those that
// go forward are taken from the last one back, then the others from the first one on, and no
// interval is written over cells of another that were not yet read.
std::vector<PackedLine> PackedInOrder(const CDWordArray& awFirst, const CDWordArray& awLast, ROWCOL nTo)
{
    std::vector<PackedLine> lines;
    for (INT_PTR i = 0; i < awFirst.GetSize(); i++)
    {
        lines.push_back({awFirst[i], awLast[i], nTo});
        nTo += awLast[i] - awFirst[i] + 1;
    }
    auto back = std::partition_point(lines.begin(), lines.end(),
                                     [](const PackedLine& line) { return line.nTo > line.nFirst; });
    std::reverse(lines.begin(), back);
    return lines;
}

// The grid's cut or copy mode holds while the clipboard still carries its marker; once another
// owner took the clipboard, the mode ends and a paste takes what the clipboard holds. While
// another window has the clipboard open it cannot be told, and the mode stays.
BOOL DirectPasteWanted(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam->m_CopiedRanges.GetCount() == 0 || !((pParam->m_bDirectCut && pParam->m_bCutPending) ||
                                                    (pParam->m_bDirectCopy && !pParam->m_bCutPending)))
        return FALSE;
    if (CGXGridCutPasteImp::IsOwnDirectCopy(pGrid))
        return TRUE;
    if (::GetOpenClipboardWindow() == NULL)
        pGrid->EndCopyMode();
    return FALSE;
}

// Whatever path a paste takes, a failure gives back what the paste began and says so; a paste
// that the user cancelled or was already told about ends quietly (a CUserException). A paste
// refused (protected cells, a block that does not fit) is told as every refused write is, once,
// when the paste has closed the clipboard.
template <class Fn> BOOL PasteOrSayWhy(CGXGridCore* pGrid, Fn paste)
{
    CGXRefusedWriteNotice notice(pGrid);
    CGXGridParam* pParam = pGrid->GetParam();
    CGXRecordedWhileUndoOff recorded(pParam);
    int nLevel = pParam->m_nTransactionLevel;
    CException* pError = NULL;
    try
    {
        return paste();
    }
    catch (CException* e)
    {
        pError = e;
    }
    catch (const std::bad_alloc&)
    {
    }
    while (pParam->m_nTransactionLevel > nLevel)
        pGrid->Rollback();
    pGrid->RedrawAll(GX_INVALIDATE, FALSE);
    recorded.End();
    if (pError != NULL)
    {
        if (pError->IsKindOf(RUNTIME_CLASS(CGXPasteNotFitException)))
            CGXRefusedWriteNotice::Note(pGrid, GX_IDS_PASTENOTFIT);
        else if (!pError->IsKindOf(RUNTIME_CLASS(CUserException)))
        {
            CGXRefusedWriteNotice::Suspended box;
            pError->ReportError(MB_OK | MB_ICONEXCLAMATION);
        }
        pError->Delete();
    }
    else
    {
        CGXRefusedWriteNotice::Suspended box;
        AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}
} // namespace

void CGXGridCore::InstallCutPasteImp()
{
    if (m_pCutPasteImp != NULL)
        return;
    m_pCutPasteImp = new CGXGridCutPasteImp;
    AddOwnedImp(m_pCutPasteImp);
}

UINT CGXGridCutPasteImp::GetDirectCopyFormat()
{
    if (s_nDirectCopyFormat == 0xFFFF)
        s_nDirectCopyFormat = ::RegisterClipboardFormatA("GX_DIRECTCOPY");
    return s_nDirectCopyFormat;
}

BOOL CGXGridCutPasteImp::IsOwnDirectCopy(CGXGridCore* pGrid)
{
    UINT nFormat = GetDirectCopyFormat();
    if (!::IsClipboardFormatAvailable(nFormat))
        return FALSE;
    BOOL bOpened = ::GetOpenClipboardWindow() == NULL && ::OpenClipboard(pGrid->GridHwnd());
    BOOL bOwn = FALSE;
    HANDLE hData = ::GetClipboardData(nFormat);
    // The block holds a whole pointer; a block of another size is not ours.
    if (hData != NULL && ::GlobalSize(hData) == sizeof(void*))
    {
        void* p = ::GlobalLock(hData);
        if (p != NULL)
        {
            CGXGridParam* pParam = NULL;
            memcpy(&pParam, p, sizeof(pParam));
            bOwn = pParam == pGrid->GetParam();
            ::GlobalUnlock(hData);
        }
    }
    if (bOpened)
        ::CloseClipboard();
    return bOwn;
}

BOOL CGXGridCutPasteImp::CanCopy(CGXGridCore* pGrid)
{
    if (::GetOpenClipboardWindow() != NULL)
        return FALSE;
    if (pGrid->GetParam()->m_SelectedRanges.GetCount() > 0)
        return TRUE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    return pControl != NULL && pControl->CanCopy();
}

BOOL CGXGridCutPasteImp::Copy(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    BOOL bControlFirst = ControlCopiesFirst(pGrid, pControl);
    if (bControlFirst && TakesKeyWithoutCopying(pControl, &CGXControl::CanCopy, &CGXControl::Copy))
        return TRUE;
    // The clipboard gets new contents: a cut pending until now is no longer on it. A clipboard
    // that cannot be emptied still holds the cut, which stays pending.
    if (!EmptyTheClipboard(pGrid))
        return FALSE;
    pGrid->EndPendingCut();
    CGXRangeList& copied = pParam->m_CopiedRanges;
    pGrid->CopyRangeList(copied, FALSE);
    BOOL bOk = FALSE;
    if (bControlFirst && pControl->Copy())
        bOk = TRUE;
    else
    {
        if (copied.IsEmpty())
            pGrid->CopyRangeList(copied, TRUE);
        if (!copied.IsEmpty())
        {
            ExpandRanges(pGrid, copied);
            bOk = pGrid->CopyRangesToClipboard(copied);
        }
    }
    return bOk;
}

BOOL CGXGridCutPasteImp::CopyRangesToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    // Before anything is written: a workbook grid passes the block on through a paste into a
    // scratch grid, which must not find the cut pending and finish it on the copy's cells.
    pGrid->EndPendingCut();
    CGXLongOperation op;
    DWORD dwFlags = pGrid->m_nClipboardFlags;
    BOOL bText = (dwFlags & CGXGridCore::clipText) && CopyTextToClipboard(pGrid, ranges);
    BOOL bStyles = (dwFlags & CGXGridCore::clipStyles) &&
                   CopyCellsToClipboard(pGrid, ranges, (dwFlags & CGXGridCore::clipComposed) != 0);
    // A cut goes without its places: pasted anywhere it is a move, and a moved formula keeps its
    // references. Composed styles are no cells as typed.
    CGXGridParam* pParam = pGrid->GetParam();
    if (bStyles && !(dwFlags & CGXGridCore::clipComposed) && pGrid->EvaluatesFormulas())
    {
        PutOnClipboard(pGrid, CopiedPlacesFormat(), PlacesBlock(pGrid, ranges, m_bCopyingCut));
        if (CGXData* pData = pParam->GetData())
            pData->CellsCopied(ranges, m_bCopyingCut);
    }
    if (pParam->m_bDirectCopy || pParam->m_bDirectCut)
    {
        // The parameter object's address, in a block as wide as a pointer.
        HGLOBAL hMem = ::GlobalAlloc(allocFlags, sizeof(void*));
        if (hMem != NULL)
        {
            memcpy(::GlobalLock(hMem), &pParam, sizeof(void*));
            ::GlobalUnlock(hMem);
            PutOnClipboard(pGrid, GetDirectCopyFormat(), hMem);
        }
    }
    return bText || bStyles;
}

BOOL CGXGridCutPasteImp::CopyTextToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    CSharedFile file(allocFlags, 4096);
    if (!pGrid->CopyTextToFile(file, ranges))
        return FALSE;
    // Always a terminating NUL, even when the text fills its block exactly.
    file.Write("", 1);
    return PutOnClipboard(pGrid, CF_TEXT, file.Detach());
}

BOOL CGXGridCutPasteImp::CopyCellsToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges, BOOL bComposed)
{
    UINT nFormat = GXGetAppData()->m_uiStylesClipboardFormat;
    if (nFormat == 0)
        return FALSE;
    CSharedFile file(allocFlags, 4096);
    BOOL bOk = FALSE;
    try
    {
        CArchive ar(&file, CArchive::store, 4096);
        bOk = pGrid->CopyCellsToArchive(ar, ranges, bComposed);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        bOk = FALSE;
    }
    HGLOBAL hMem = file.Detach();
    if (!bOk)
    {
        if (hMem != NULL)
            ::GlobalFree(hMem);
        return FALSE;
    }
    return PutOnClipboard(pGrid, nFormat, hMem);
}

BOOL CGXGridCutPasteImp::CanCut(CGXGridCore* pGrid)
{
    if (::GetOpenClipboardWindow() != NULL || pGrid->IsReadOnly())
        return FALSE;
    if (pGrid->GetParam()->m_SelectedRanges.GetCount() > 0)
        return TRUE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    return pControl != NULL && pControl->CanCut();
}

BOOL CGXGridCutPasteImp::Cut(CGXGridCore* pGrid)
{
    CGXRefusedWriteNotice notice(pGrid);
    CGXGridParam* pParam = pGrid->GetParam();
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    BOOL bControlFirst = ControlCopiesFirst(pGrid, pControl);
    if (bControlFirst && TakesKeyWithoutCopying(pControl, &CGXControl::CanCut, &CGXControl::Cut))
        return TRUE;
    EmptyTheClipboard(pGrid);
    if (bControlFirst && pControl->Cut())
        return TRUE;
    if (pParam->m_bDirectCut)
    {
        {
            // Cells that did not reach the clipboard are not marked for a move.
            CGXFlagScope cut(m_bCopyingCut);
            if (!Copy(pGrid))
                return FALSE;
        }
        pParam->m_bCutPending = TRUE;
        m_pCutGrid = pGrid;
        s_pPendingCut = this;
        pGrid->RedrawAll(GX_INVALIDATE, FALSE);
        return TRUE;
    }
    CGXRangeList& copied = pParam->m_CopiedRanges;
    pGrid->CopyRangeList(copied, TRUE);
    ExpandRanges(pGrid, copied);
    return pGrid->CutRangesToClipboard(copied, (pGrid->m_nClipboardFlags & CGXGridCore::clipStyles) != 0);
}

BOOL CGXGridCutPasteImp::CutRangesToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges, BOOL bStyles)
{
    CString strTrans;
    strTrans.LoadString(GX_IDS_CUT);
    pGrid->BeginTrans(strTrans);
    CGXFlagScope cut(m_bCopyingCut);
    if (pGrid->CopyRangesToClipboard(ranges) && pGrid->ClearCells(ranges, bStyles))
    {
        pGrid->CommitTrans();
        return TRUE;
    }
    pGrid->Rollback();
    return FALSE;
}

BOOL CGXGridCutPasteImp::CanPaste(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pGrid->IsReadOnly() && pParam->m_bLockReadOnly)
        return FALSE;
    if (DirectPasteWanted(pGrid))
        return TRUE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    if (pControl != NULL && pControl->CanPaste())
        return TRUE;
    return pGrid->CanPasteFromClipboard();
}

BOOL CGXGridCutPasteImp::CanPasteFromClipboard(CGXGridCore*)
{
    UINT nStyles = GXGetAppData()->m_uiStylesClipboardFormat;
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT) ||
           (nStyles != 0 && ::IsClipboardFormatAvailable(nStyles));
}

BOOL CGXGridCutPasteImp::Paste(CGXGridCore* pGrid)
{
    return PasteOrSayWhy(pGrid, [&] { return PasteHere(pGrid); });
}

BOOL CGXGridCutPasteImp::PasteHere(CGXGridCore* pGrid)
{
    if (!pGrid->CanPaste())
        return FALSE;
    CGXRangeList list;
    if (!pGrid->CopyRangeList(list, TRUE))
        return FALSE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    if (pControl != NULL && pControl->CanPaste() && pControl->Paste())
        return TRUE;
    if (!pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE))
        return FALSE;
    if (list.GetCount() > 1)
    {
        CGXRefusedWriteNotice::Suspended box;
        AfxMessageBox(GX_IDS_NOPASTEMULTISEL, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    ExpandRanges(pGrid, list);
    CGXCellRange range = *list.GetHead();
    if (DirectPasteWanted(pGrid))
        return pGrid->PasteDirect(range);
    CGXGridCore* pCutFrom = CutElsewhere(pGrid);
    // A cut whose source may not be cleared would arrive as a copy: it is refused before the
    // target changes.
    if (pCutFrom != NULL)
    {
        CGXRefusedWriteNotice::AlsoWrites(pCutFrom);
        const CGXRangeList& cut = pCutFrom->GetParam()->m_CopiedRanges;
        for (POSITION pos = cut.GetHeadPosition(); pos != NULL;)
            if (CGXCellWriteGate::Refuses(pCutFrom, *cut.GetNext(pos)))
                return FALSE;
    }
    BOOL bOk = FALSE;
    {
        CGXOpenClipboardScope clipboard(pGrid->GridHwnd());
        if (!clipboard.IsOpen())
            return FALSE;
        bOk = pGrid->PasteFromClipboardAt(range);
    }
    if (bOk && pCutFrom != NULL)
        FinishCutElsewhere(pCutFrom);
    return bOk;
}

CGXGridCore* CGXGridCutPasteImp::CutElsewhere(CGXGridCore* pGrid)
{
    // Only a grid that is alive is looked at: the clipboard's marker is compared, never followed.
    CGXGridCore* pFrom = s_pPendingCut != NULL ? s_pPendingCut->m_pCutGrid : NULL;
    if (pFrom == NULL || pFrom->GetParam() == pGrid->GetParam() || !pFrom->GetParam()->m_bCutPending ||
        !IsOwnDirectCopy(pFrom))
        return NULL;
    return pFrom;
}

void CGXGridCutPasteImp::FinishCutElsewhere(CGXGridCore* pFrom)
{
    // The cut cells went to another grid: as a cut without a pending move, the source is cleared.
    CGXGridParam* pParam = pFrom->GetParam();
    CGXRangeList ranges;
    ranges = pParam->m_CopiedRanges;
    pFrom->EndCopyMode();
    if (s_pPendingCut != NULL && s_pPendingCut->m_pCutGrid == pFrom)
        s_pPendingCut = NULL;
    CString strTrans;
    strTrans.LoadString(GX_IDS_CUT);
    pFrom->BeginTrans(strTrans);
    if (pFrom->ClearCells(ranges, (pFrom->m_nClipboardFlags & CGXGridCore::clipStyles) != 0))
        pFrom->CommitTrans();
    else
        pFrom->Rollback();
}

CGXGridCutPasteImp::~CGXGridCutPasteImp()
{
    if (s_pPendingCut == this)
        s_pPendingCut = NULL;
}

BOOL CGXGridCutPasteImp::PasteFromClipboardAt(CGXGridCore* pGrid, const CGXCellRange& range)
{
    DWORD dwFlags = pGrid->m_nClipboardFlags;
    const CGXCellRange target = pGrid->GetPasteTarget(range);

    UINT nStyles = GXGetAppData()->m_uiStylesClipboardFormat;
    HANDLE hStyles = (dwFlags & CGXGridCore::clipStyles) && nStyles != 0 ? ::GetClipboardData(nStyles) : NULL;
    if (hStyles != NULL)
    {
        // Where the cells were copied from and the whole block, read before any cell changes.
        CGXCopiedPlaces places;
        BOOL bPlaces = ReadPlaces(places);
        places.bThisGrid = bPlaces && IsOwnDirectCopy(pGrid);
        std::vector<BYTE> bytes;
        if (!CopyOfGlobal(hStyles, bytes))
            return FALSE;
        // With all it needs copied, the paste asks whether a block of another size may go in
        // and stores it with the clipboard closed: other programs are not held while the
        // question is open or the cells are stored.
        CGXClosedClipboardScope closed(pGrid->GridHwnd());
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load, 4096);
        BOOL bOk = pGrid->PasteCellsFromArchive(ar, target, !(dwFlags & CGXGridCore::clipAskSize),
                                                bPlaces ? &places : NULL);
        ar.Close();
        return bOk;
    }
    if (!(dwFlags & CGXGridCore::clipText))
        return FALSE;
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    if (hText == NULL)
        hText = ::GetClipboardData(CF_OEMTEXT);
    if (hText == NULL)
        return FALSE;
    LPCSTR p = (LPCSTR)::GlobalLock(hText);
    if (p == NULL)
        return FALSE;
    GlobalUnlocked unlock{hText};
    return pGrid->PasteTextFromBuffer(p, (DWORD)::GlobalSize(hText), target);
}

BOOL CGXGridCutPasteImp::PasteDirect(CGXGridCore* pGrid, const CGXCellRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (!DirectPasteWanted(pGrid))
        return TRUE;
    BOOL bMove = pParam->m_bDirectCut && pParam->m_bCutPending;
    CDWordArray awRowFirst, awRowLast, awColFirst, awColLast;
    pParam->m_CopiedRanges.GetRowArray(pGrid->GetRowCount(), awRowFirst, awRowLast, FALSE);
    pParam->m_CopiedRanges.GetColArray(pGrid->GetColCount(), awColFirst, awColLast, FALSE);
    CString strText;
    strText.LoadString(bMove ? GX_IDS_MOVE : GX_IDS_COPY);
    CGXLongOperation op;
    op.SetStatusText(strText);
    std::optional<CGXFlagScope> redrawLock;
    if (bMove)
        redrawLock.emplace(pParam->m_bRedrawLocked);
    const std::vector<PackedLine> rows = PackedInOrder(awRowFirst, awRowLast, range.top);
    const std::vector<PackedLine> cols = PackedInOrder(awColFirst, awColLast, range.left);
    // The blocks land whole: the grid grows to take them as a paste from the clipboard grows it,
    // in the same undo step; where it may not grow, the paste is refused.
    ULONGLONG nBottom = range.top, nRight = range.left;
    for (const PackedLine& row : rows)
        nBottom = std::max<ULONGLONG>(nBottom, (ULONGLONG)row.nTo + (row.nLast - row.nFirst));
    for (const PackedLine& col : cols)
        nRight = std::max<ULONGLONG>(nRight, (ULONGLONG)col.nTo + (col.nLast - col.nFirst));
    const DWORD dwFlags = pGrid->m_nClipboardFlags;
    const BOOL bMoreRows = nBottom > pGrid->GetRowCount(), bMoreCols = nRight > pGrid->GetColCount();
    if (nBottom > CGXCopiedPlaces::maxPlace || nRight > CGXCopiedPlaces::maxPlace ||
        (bMoreRows && (dwFlags & CGXGridCore::clipNoNewRows)) ||
        (bMoreCols && (dwFlags & CGXGridCore::clipNoNewCols)))
    {
        CGXRefusedWriteNotice::Note(pGrid, GX_IDS_PASTENOTFIT);
        return FALSE;
    }
    BOOL bTrans = pParam->m_CopiedRanges.GetCount() > 1 || bMoreRows || bMoreCols;
    if (bTrans)
        pGrid->BeginTrans(strText);
    BOOL bOk = (!bMoreRows || pGrid->SetRowCount((ROWCOL)nBottom, GX_NOREDRAW)) &&
               (!bMoreCols || pGrid->SetColCount((ROWCOL)nRight, GX_NOREDRAW));
    if (!bOk)
        CGXRefusedWriteNotice::Note(pGrid, GX_IDS_PASTENOTFIT);
    BOOL bCurrentInTarget = FALSE;
    ROWCOL nCurRow = 0, nCurCol = 0;
    BOOL bCurrent = pGrid->GetCurrentCell(nCurRow, nCurCol);
    for (size_t ri = 0; ri < rows.size() && bOk; ri++)
        for (size_t ci = 0; ci < cols.size() && bOk; ci++)
        {
            const PackedLine &row = rows[ri], &col = cols[ci];
            CGXCellRange block(row.nFirst, col.nFirst, row.nLast, col.nLast);
            // A block that lands where it lies stays as it is, but a locked grid or a protected
            // cell in it refuses the paste as they refuse one of anything else.
            if (row.nTo != row.nFirst || col.nTo != col.nFirst)
                bOk = bMove ? pGrid->MoveCells(block, row.nTo, col.nTo, NULL, GX_UPDATENOW)
                            : pGrid->CopyCells(block, row.nTo, col.nTo, GX_UPDATENOW);
            else
                bOk = !pGrid->IsStructureLocked() && !CGXCellWriteGate::Refuses(pGrid, block);
            CGXCellRange target(row.nTo, col.nTo, row.nTo + row.nLast - row.nFirst,
                                col.nTo + col.nLast - col.nFirst);
            bCurrentInTarget |= bCurrent && target.ContainsCell(nCurRow, nCurCol);
        }
    if (bTrans)
    {
        if (bOk)
            pGrid->CommitTrans();
        else
            pGrid->Rollback();
    }
    if (bMove)
    {
        pParam->m_CopiedRanges.DeleteAll();
        if (s_pPendingCut == this)
            s_pPendingCut = NULL;
        pParam->m_bCutPending = FALSE;
        redrawLock.reset();
        pGrid->RedrawAll(GX_INVALIDATE, FALSE);
    }
    if (bCurrentInTarget)
        pGrid->ChangeCurrentCell(nCurRow, nCurCol, 0x0A);
    return bOk;
}

BOOL CGXGridCutPasteImp::ConfirmPasteSize(CGXGridCore*)
{
    return AfxMessageBox(GX_IDS_PASTESIZEDIFFERS, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}
