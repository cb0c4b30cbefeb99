// Compact cell data: cells as values and shared styles, and the lending of cells to the
// operations of CGXData that work on its arrays.
#include "grid/core/CompactData.h"
#include "grid/core/DataUndoMoveCellsInfo.h"
#include "grid/core/AppData.h"
#include <algorithm>
#include <locale.h>
#include <memory>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

IMPLEMENT_SERIAL(CGXCompactData, CGXData, 1)

namespace
{
size_t HashWord(size_t nHash, DWORD dw)
{
    return (nHash ^ dw) * 1099511628211ull;
}

// What tells styles apart besides their value texts; only included attributes count, as in
// CGXStyle::IsEqual.
size_t HashStyle(const CGXStyle& style)
{
    size_t nHash = HashWord(14695981039346656037ull, style.GetIncludeBits().m_dw);
    nHash = HashWord(nHash, style.GetValueType());
    if (style.GetInclude(CGXStyle::ibInterior))
        nHash = HashWord(HashWord(nHash, style.GetInterior().m_dw0), style.GetInterior().m_dw1);
    if (style.GetInclude(CGXStyle::ibFormat))
        nHash = HashWord(nHash, style.GetFormat());
    if (style.GetInclude(CGXStyle::ibControl))
        nHash = HashWord(nHash, style.GetControl());
    if (style.GetInclude(CGXStyle::ibTextColor))
        nHash = HashWord(nHash, style.GetTextColor());
    return nHash;
}

// The kept style (without a value text) stands for the style besides its value text.
bool SameBesidesText(const CGXStyle& kept, const CGXStyle& style)
{
    return kept.GetIncludeBits().m_dw == style.GetIncludeBits().m_dw &&
           kept.GetValueType() == style.GetValueType() && kept.IsEqualBesidesValue(style);
}

// The style without its value text; whether it has a value and of which type stays.
CGXStyle* WithoutText(const CGXStyle& style)
{
    CGXStyle* pKept = new CGXStyle(style);
    UINT nType = pKept->GetValueType();
    if (pKept->GetInclude(CGXStyle::ibValue))
        pKept->SetValue("");
    else
        pKept->SetValuePresent(FALSE);
    pKept->SetValueType(nType);
    return pKept;
}

size_t HashText(const CString& s)
{
    size_t nHash = 14695981039346656037ull;
    for (LPCTSTR p = s; *p != 0; p++)
        nHash = HashWord(nHash, (BYTE)*p);
    return nHash;
}

// A value text into a style whose value type stays.
void PutValueText(CGXStyle& style, LPCTSTR pszText)
{
    UINT nType = style.GetValueType();
    style.SetValue(pszText);
    style.SetValueType(nType);
}
} // namespace

// --- the pools ---

template <class T>
template <class Key, class Equal, class Make>
DWORD CGXCompactData::CSharedPool<T>::Acquire(const Key& key, size_t nHash, Equal equal, Make make)
{
    DWORD n = m_nLast;
    if (n == 0 || m_entries[n].pItem == NULL || m_entries[n].nHash != nHash ||
        !equal(*m_entries[n].pItem, key))
    {
        n = 0;
        auto range = m_index.equal_range(nHash);
        for (auto it = range.first; it != range.second; ++it)
            if (equal(*m_entries[it->second].pItem, key))
            {
                n = it->second;
                break;
            }
        if (n == 0)
        {
            if (!m_free.empty())
            {
                n = m_free.back();
                m_free.pop_back();
            }
            else
            {
                if (m_entries.size() > kStyleMask)
                    AfxThrowMemoryException();
                // Room to free every entry: releasing asks no memory.
                m_free.reserve(m_entries.size() + 1);
                n = (DWORD)m_entries.size();
                m_entries.emplace_back();
            }
            try
            {
                m_entries[n].pItem.reset(make(key));
                m_entries[n].nHash = nHash;
                m_entries[n].nUsers = 0;
                m_index.emplace(nHash, n);
            }
            catch (...)
            {
                m_entries[n].pItem.reset();
                m_free.push_back(n);
                throw;
            }
        }
    }
    m_nLast = n;
    m_entries[n].nUsers++;
    return n;
}

template <class T> void CGXCompactData::CSharedPool<T>::Release(DWORD n)
{
    Entry& e = m_entries[n];
    if (--e.nUsers > 0)
        return;
    auto range = m_index.equal_range(e.nHash);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == n)
        {
            m_index.erase(it);
            break;
        }
    e.pItem.reset();
    m_free.push_back(n);
    if (m_nLast == n)
        m_nLast = 0;
}

template <class T> void CGXCompactData::CSharedPool<T>::Swap(CSharedPool& other)
{
    m_entries.swap(other.m_entries);
    m_free.swap(other.m_free);
    m_index.swap(other.m_index);
    std::swap(m_nLast, other.m_nLast);
}

template <class T> void CGXCompactData::CSharedPool<T>::Clear()
{
    m_entries.resize(1);
    m_free.clear();
    m_index.clear();
    m_nLast = 0;
}

// --- the lending ---

template <class Op> BOOL CGXCompactData::WithCellsLent(Op op)
{
    if (m_bLent)
        return op();
    // The cells stay in their blocks until the result is back in blocks of its own, and the counts
    // and the row and column styles are kept aside: running out of memory on the way leaves the
    // object as it was.
    const ROWCOL nRows = m_nRows, nCols = m_nCols;
    CGXStylePtrArray rowStyles, colStyles;
    rowStyles = m_apaRowStyles;
    colStyles = m_apaColStyles;
    CGXPagedPtrArray before;
    bool bTaking = false;
    BOOL bDone;
    try
    {
        LendCells();
        bDone = op();
        m_rows.Exchange(before);
        bTaking = true;
        TakeBackCells();
    }
    catch (...)
    {
        m_bLent = FALSE;
        m_apapCellStyle.DeleteAll();
        if (bTaking)
        {
            ReleaseRows(m_rows);
            m_rows.Exchange(before);
        }
        m_nRows = nRows;
        m_nCols = nCols;
        m_apaRowStyles.Exchange(rowStyles);
        m_apaColStyles.Exchange(colStyles);
        throw;
    }
    ReleaseRows(before);
    return bDone;
}

// --- construction ---

CGXCompactData::CGXCompactData() : m_bLent(FALSE), m_dLastNumber(0)
{
}

CGXCompactData::~CGXCompactData()
{
    ReleaseAllCells();
}

INT_PTR CGXCompactData::GetSharedStyleCount() const
{
    return m_styles.GetCount();
}

INT_PTR CGXCompactData::GetSharedTextCount() const
{
    return m_texts.GetCount();
}

// --- cells ---

CGXCompactData::Row* CGXCompactData::GetRow(ROWCOL nRow) const
{
    return (INT_PTR)nRow < m_rows.GetSize() ? (Row*)m_rows.GetAt((INT_PTR)nRow) : NULL;
}

CGXCompactData::Row* CGXCompactData::NewRow(bool bSparse, DWORD nCapacity, bool bThrow)
{
    // Through operator new, as every other block of the grid's, so that what a row costs shows
    // wherever memory is counted.
    const size_t nBytes = bSparse ? sizeof(Row) + (size_t)nCapacity * sizeof(Entry)
                                  : offsetof(Row, nCapacity) + (size_t)nCapacity * sizeof(Cell);
    Row* pRow = (Row*)::operator new(nBytes, std::nothrow);
    if (pRow == NULL && bThrow)
        AfxThrowMemoryException();
    if (pRow == NULL)
        return NULL;
    pRow->nCount = 0;
    pRow->bSparse = bSparse;
    if (bSparse)
    {
        pRow->nSize = 0;
        pRow->nCapacity = nCapacity;
    }
    else
    {
        pRow->nSize = nCapacity;
        memset(Cells(pRow), 0, (size_t)nCapacity * sizeof(Cell));
    }
    return pRow;
}

void CGXCompactData::FreeRow(Row* pRow)
{
    ::operator delete(pRow);
}

CGXCompactData::Entry* CGXCompactData::EntryFrom(Row* pRow, ROWCOL nCol)
{
    Entry* pEntries = Entries(pRow);
    return std::lower_bound(pEntries, pEntries + pRow->nSize, nCol,
                            [](const Entry& e, ROWCOL n) { return e.nCol < n; });
}

CGXCompactData::Cell* CGXCompactData::FindInRow(Row* pRow, ROWCOL nCol)
{
    if (!pRow->bSparse)
        return nCol < pRow->nSize && Cells(pRow)[nCol].nAttr != 0 ? &Cells(pRow)[nCol] : NULL;
    Entry* pEntry = EntryFrom(pRow, nCol);
    return pEntry != Entries(pRow) + pRow->nSize && pEntry->nCol == nCol ? &pEntry->cell : NULL;
}

ULONGLONG CGXCompactData::RowSpan(Row* pRow)
{
    if (pRow->bSparse)
        return pRow->nSize > 0 ? Entries(pRow)[pRow->nSize - 1].nCol + 1ull : 0;
    DWORD n = pRow->nSize;
    while (n > 0 && Cells(pRow)[n - 1].nAttr == 0)
        n--;
    return n;
}

template <class Fn> void CGXCompactData::ForEachInRow(Row* pRow, ROWCOL nFrom, Fn visit)
{
    if (pRow->bSparse)
    {
        Entry* pEnd = Entries(pRow) + pRow->nSize;
        for (Entry* p = EntryFrom(pRow, nFrom); p != pEnd; p++)
            visit((ROWCOL)p->nCol, p->cell);
    }
    else
        for (DWORD c = nFrom; c < pRow->nSize; c++)
            if (Cells(pRow)[c].nAttr != 0)
                visit((ROWCOL)c, Cells(pRow)[c]);
}

const CGXCompactData::Cell* CGXCompactData::FindCell(ROWCOL nRow, ROWCOL nCol) const
{
    Row* pRow = GetRow(nRow);
    return pRow != NULL ? FindInRow(pRow, nCol) : NULL;
}

CGXCompactData::Row* CGXCompactData::RowWithCell(Row* pRow, ROWCOL nCol, const Cell& cell) const
{
    const ULONGLONG nCount = (pRow != NULL ? pRow->nCount : 0) + 1ull;
    if (pRow != NULL && !pRow->bSparse && nCol < pRow->nSize)
    {
        Cells(pRow)[nCol] = cell;
        pRow->nCount++;
        return pRow;
    }
    const ULONGLONG nSpan = std::max<ULONGLONG>(nCol + 1ull, pRow != NULL ? RowSpan(pRow) : 0);
    if (pRow != NULL && pRow->bSparse && !DenseFits(nSpan, nCount))
    {
        Entry* pAt = EntryFrom(pRow, nCol);
        Row* pNew = pRow;
        if (pRow->nSize == pRow->nCapacity)
        {
            // Grows by half again: a row filled cell by cell is copied a few times in all.
            const ULONGLONG nCapacity = pRow->nCapacity + pRow->nCapacity / 2ull + 1;
            pNew = NewRow(true, (DWORD)nCapacity, true);
            memcpy(Entries(pNew), Entries(pRow), (size_t)pRow->nSize * sizeof(Entry));
            pNew->nSize = pRow->nSize;
            pNew->nCount = pRow->nCount;
            pAt = Entries(pNew) + (pAt - Entries(pRow));
        }
        memmove(pAt + 1, pAt, (size_t)(Entries(pNew) + pNew->nSize - pAt) * sizeof(Entry));
        pAt->nCol = (DWORD)nCol;
        pAt->cell = cell;
        pNew->nSize++;
        pNew->nCount++;
        return pNew;
    }
    Row* pNew;
    if (DenseFits(nSpan, nCount))
    {
        // A dense row grows by half again whatever its density, so that a row filled cell by
        // cell, one column in two or while the columns grow with it, is copied a few times in
        // all, and a new row of one cell takes little more than that cell. Within the grid's
        // width it grows no further than the width, and takes it whole once the next step would
        // reach it: a row filled up to the last column ends as wide as the grid. Only a cell in
        // the last column may be one of a row that the columns grow with.
        const ULONGLONG nOld = pRow != NULL && !pRow->bSparse ? pRow->nSize : 0;
        ULONGLONG nGrown = nOld + nOld / 2 + 4;
        if (nCol < m_nCols && nGrown + nGrown / 2 + 4 >= m_nCols + 1ull)
            nGrown = m_nCols + 1ull;
        pNew = NewRow(false, (DWORD)std::max(nSpan, nGrown), true);
    }
    else
        pNew = NewRow(true, (DWORD)nCount, true);
    if (pRow != NULL)
        ForEachInRow(pRow, 0, [&](ROWCOL c, const Cell& old) {
            if (pNew->bSparse)
                Entries(pNew)[pNew->nSize++] = Entry{(DWORD)c, old};
            else
                Cells(pNew)[c] = old;
        });
    pNew->nCount = pRow != NULL ? pRow->nCount : 0;
    if (pNew->bSparse)
    {
        // The new cell goes after every cell before it.
        Entry* pAt = EntryFrom(pNew, nCol);
        memmove(pAt + 1, pAt, (size_t)(Entries(pNew) + pNew->nSize - pAt) * sizeof(Entry));
        *pAt = Entry{(DWORD)nCol, cell};
        pNew->nSize++;
    }
    else
        Cells(pNew)[nCol] = cell;
    pNew->nCount++;
    return pNew;
}

void CGXCompactData::PutCell(ROWCOL nRow, ROWCOL nCol, Cell cell)
{
    Row* pRow = GetRow(nRow);
    if (pRow != NULL)
        if (Cell* pStored = FindInRow(pRow, nCol))
        {
            ReleaseCell(*pStored);
            *pStored = cell;
            return;
        }
    Row* pNew = NULL;
    try
    {
        if ((INT_PTR)nRow >= m_rows.GetSize())
            m_rows.SetSize((INT_PTR)std::max(nRow, m_nRows) + 1);
        pNew = RowWithCell(pRow, nCol, cell);
        // A new block replaces the row's entry; a new row's may need a page of the array.
        if (pNew != pRow)
            m_rows.SetAt((INT_PTR)nRow, pNew);
    }
    catch (...)
    {
        if (pNew != pRow)
            FreeRow(pNew);
        ReleaseCell(cell);
        throw;
    }
    if (pNew != pRow)
        FreeRow(pRow);
}

void CGXCompactData::RemoveCell(ROWCOL nRow, ROWCOL nCol)
{
    Row* pRow = GetRow(nRow);
    Cell* pStored = pRow != NULL ? FindInRow(pRow, nCol) : NULL;
    if (pStored == NULL)
        return;
    ReleaseCell(*pStored);
    pRow->nCount--;
    if (pRow->bSparse)
    {
        Entry* pEntry = EntryFrom(pRow, nCol);
        memmove(pEntry, pEntry + 1, (size_t)(Entries(pRow) + pRow->nSize - pEntry - 1) * sizeof(Entry));
        pRow->nSize--;
    }
    SettleRow((INT_PTR)nRow);
}

void CGXCompactData::SettleRow(INT_PTR nRow)
{
    Row* pRow = (Row*)m_rows.GetAt(nRow);
    // A dense row's span is a walk back over its empty places: it is asked only of a row to be
    // made anew, so that emptying a row from its end stays linear.
    if (pRow->bSparse ? !DenseFits(RowSpan(pRow), pRow->nCount) && pRow->nCapacity <= 2ull * pRow->nCount + 8
                      : !DenseTooWide(pRow->nSize, pRow->nCount))
        return;
    const ULONGLONG nSpan = RowSpan(pRow);
    const bool bDense = DenseFits(nSpan, pRow->nCount);
    Row* pNew = NewRow(!bDense, bDense ? (DWORD)nSpan : pRow->nCount, false);
    if (pNew == NULL)
        return;
    ForEachInRow(pRow, 0, [&](ROWCOL c, const Cell& cell) {
        if (pNew->bSparse)
            Entries(pNew)[pNew->nSize++] = Entry{(DWORD)c, cell};
        else
            Cells(pNew)[c] = cell;
    });
    pNew->nCount = pRow->nCount;
    m_rows.SetAt(nRow, pNew);
    FreeRow(pRow);
}

void CGXCompactData::FormatNumber(double d, char* psz, size_t nSize)
{
    if (GXFormatNumberText(d, psz, nSize))
        return;
    // The runtime's decimal point, whatever the locale: a number's text has a point.
    char cPoint = *localeconv()->decimal_point;
    if (cPoint != '.')
        if (char* p = strchr(psz, cPoint))
            *p = '.';
}

BOOL CGXCompactData::ParseNumberText(const CString& strText, double& d)
{
    const int nLength = strText.GetLength();
    char sz[32];
    if (nLength == 0 || nLength >= (int)sizeof(sz))
        return FALSE;
    // A whole number's digits are read without the runtime: FormatNumber gives them back when
    // there are at most 13, the first not 0 (unless it is the only one), and no "-0".
    LPCTSTR psz = strText;
    const int nSign = psz[0] == '-' ? 1 : 0;
    const int nDigits = nLength - nSign;
    if (nDigits >= 1 && nDigits <= 13 && (psz[nSign] != '0' || (nDigits == 1 && nSign == 0)))
    {
        long long n = 0;
        int i = nSign;
        for (; i < nLength && psz[i] >= '0' && psz[i] <= '9'; i++)
            n = n * 10 + (psz[i] - '0');
        if (i == nLength)
        {
            d = (double)(nSign ? -n : n);
            return TRUE;
        }
    }
    const char cPoint = *localeconv()->decimal_point;
    for (int i = 0; i < nLength; i++)
    {
        char c = strText[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return FALSE;
        sz[i] = c == '.' ? cPoint : c;
    }
    sz[nLength] = 0;
    char* pEnd = NULL;
    d = strtod(sz, &pEnd);
    if (pEnd == NULL || *pEnd != 0)
        return FALSE;
    // Only a text the number gives back exactly is kept as the number.
    char szAgain[64];
    FormatNumber(d, szAgain, sizeof(szAgain));
    return strcmp(szAgain, strText) == 0;
}

CGXCompactData::Cell CGXCompactData::Encode(const CGXStyle& style)
{
    Cell cell = {0, 0, 0};
    cell.nAttr = m_styles.Acquire(style, HashStyle(style), SameBesidesText, WithoutText);
    const CString& strText = style.GetValue();
    if (!style.GetInclude(CGXStyle::ibValue) || strText.IsEmpty())
        return cell;
    double d;
    if (ParseNumberText(strText, d))
    {
        memcpy(&cell.nLow, &d, sizeof(d));
        cell.nAttr |= (DWORD)valueNumber << kKindShift;
    }
    else
    {
        try
        {
            cell.nLow = m_texts.Acquire(
                strText, HashText(strText), [](const CString& a, const CString& b) { return a == b; },
                [](const CString& s) { return new CString(s); });
        }
        catch (...)
        {
            m_styles.Release(cell.nAttr);
            throw;
        }
        cell.nAttr |= (DWORD)valueText << kKindShift;
    }
    return cell;
}

void CGXCompactData::Decode(const Cell& cell, CGXStyle& style) const
{
    style = m_styles.Get(cell.nAttr & kStyleMask);
    switch (cell.nAttr >> kKindShift)
    {
    case valueNumber: {
        double d;
        memcpy(&d, &cell.nLow, sizeof(d));
        if (m_strLastNumber.IsEmpty() || memcmp(&d, &m_dLastNumber, sizeof(d)) != 0)
        {
            char sz[64];
            FormatNumber(d, sz, sizeof(sz));
            m_strLastNumber = sz;
            m_dLastNumber = d;
        }
        PutValueText(style, m_strLastNumber);
        break;
    }
    case valueText:
        PutValueText(style, m_texts.Get(cell.nLow));
        break;
    default:
        break;
    }
}

void CGXCompactData::ReleaseCell(Cell& cell)
{
    if (cell.nAttr == 0)
        return;
    if ((cell.nAttr >> kKindShift) == valueText)
        m_texts.Release(cell.nLow);
    m_styles.Release(cell.nAttr & kStyleMask);
    cell = Cell{0, 0, 0};
}

void CGXCompactData::ReleaseRow(Row* pRow)
{
    if (pRow == NULL)
        return;
    ForEachInRow(pRow, 0, [&](ROWCOL, Cell& cell) { ReleaseCell(cell); });
    FreeRow(pRow);
}

void CGXCompactData::ReleaseRows(CGXPagedPtrArray& rows)
{
    for (INT_PTR i = rows.NextFilled(0); i < rows.GetSize(); i = rows.NextFilled(i + 1))
        ReleaseRow((Row*)rows.GetAt(i));
    rows.RemoveAll();
}

void CGXCompactData::ReleaseAllCells()
{
    for (INT_PTR i = m_rows.NextFilled(0); i < m_rows.GetSize(); i = m_rows.NextFilled(i + 1))
        FreeRow((Row*)m_rows.GetAt(i));
    m_rows.RemoveAll();
    m_styles.Clear();
    m_texts.Clear();
}

void CGXCompactData::LendCells()
{
    ASSERT(!m_bLent);
    CGXStylePtrArrayPtrArray& lent = m_apapCellStyle;
    lent.DeleteAll();
    lent.SetSize(m_rows.GetSize());
    for (INT_PTR r = m_rows.NextFilled(0); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
    {
        Row* pRow = (Row*)m_rows.GetAt(r);
        if (pRow == NULL)
            continue;
        std::unique_ptr<CGXStylePtrArray> pOwned(new CGXStylePtrArray);
        CGXStylePtrArray* pCells = pOwned.get();
        lent.SetAt(r, pCells);
        pOwned.release();
        pCells->SetSize((INT_PTR)RowSpan(pRow));
        ForEachInRow(pRow, 0, [&](ROWCOL c, const Cell& cell) {
            std::unique_ptr<CGXStyle> pStyle(new CGXStyle);
            Decode(cell, *pStyle);
            pCells->SetAt((INT_PTR)c, pStyle.get());
            pStyle.release();
        });
    }
    m_bLent = TRUE;
}

void CGXCompactData::TakeBackCells()
{
    m_bLent = FALSE;
    CGXStylePtrArrayPtrArray& lent = m_apapCellStyle;
    for (INT_PTR r = lent.NextFilled(0); r < lent.GetSize(); r = lent.NextFilled(r + 1))
    {
        // Each row is made once, in the form and at the size its cells take, into an empty
        // place: a loaded or rebuilt row holds no room a row filled cell by cell would grow.
        ASSERT(GetRow((ROWCOL)r) == NULL);
        CGXStylePtrArray* pCells = lent.GetRow(r);
        ULONGLONG nCount = 0, nSpan = 0;
        for (INT_PTR c = pCells->NextFilled(0); c < pCells->GetSize(); c = pCells->NextFilled(c + 1))
            if (pCells->GetStyle(c) != NULL)
            {
                nCount++;
                nSpan = c + 1ull;
            }
        if (nCount == 0)
            continue;
        const bool bDense = DenseFits(nSpan, nCount);
        std::unique_ptr<Row, void (*)(Row*)> made(NewRow(!bDense, (DWORD)(bDense ? nSpan : nCount), true),
                                                  FreeRow);
        Row* pRow = made.get();
        if (r >= m_rows.GetSize())
            m_rows.SetSize(std::max<INT_PTR>(r, (INT_PTR)m_nRows) + 1);
        m_rows.SetAt(r, pRow);
        made.release();
        // Each cell counts once it is in the row, which then releases it if a later one fails.
        for (INT_PTR c = pCells->NextFilled(0); c < pCells->GetSize(); c = pCells->NextFilled(c + 1))
            if (const CGXStyle* pStyle = pCells->GetStyle(c))
            {
                const Cell cell = Encode(*pStyle);
                if (pRow->bSparse)
                    Entries(pRow)[pRow->nSize++] = Entry{(DWORD)c, cell};
                else
                    Cells(pRow)[c] = cell;
                pRow->nCount++;
            }
    }
    lent.DeleteAll();
}

// --- CGXData operations ---

void CGXCompactData::Serialize(CArchive& ar)
{
    if (ar.IsStoring() && !m_bLent)
    {
        // A store changes no cell: they are lent as styles for the write and the copy is dropped
        // after it, the rows untouched, so that nothing is made anew and nothing can fail once
        // the file is written.
        struct Dropped
        {
            CGXCompactData& data;
            ~Dropped()
            {
                data.m_bLent = FALSE;
                data.m_apapCellStyle.DeleteAll();
            }
        } dropped{*this};
        LendCells();
        CGXData::Serialize(ar);
        return;
    }
    WithCellsLent([&] {
        CGXData::Serialize(ar);
        // A row count the rows array cannot reach is a damaged file, refused before a cell is
        // taken back.
        if (!ar.IsStoring() && m_nRows >= (ROWCOL)CGXPagedPtrArray::kMaxSize)
            AfxThrowArchiveException(CArchiveException::generic);
        return TRUE;
    });
}

void CGXCompactData::DeleteContents()
{
    CGXData::DeleteContents();
    if (!m_bLent)
        ReleaseAllCells();
}

void CGXCompactData::CopyFrom(const CGXData& src)
{
    if (&src == this)
        return;
    if (m_bLent)
    {
        CGXData::CopyFrom(src);
        return;
    }
    // Made whole beside this object, then exchanged with it: running out of memory on the way
    // leaves it as it was.
    CGXCompactData copy;
    // The counts and the row and column styles; from another kind of data object its cells too,
    // which are then made compact.
    copy.CGXData::CopyFrom(src);
    const CGXCompactData* pCompact = dynamic_cast<const CGXCompactData*>(&src);
    if (pCompact == NULL || pCompact->m_bLent)
    {
        copy.m_bLent = TRUE;
        copy.TakeBackCells();
    }
    else
        for (INT_PTR r = pCompact->m_rows.NextFilled(0); r < pCompact->m_rows.GetSize();
             r = pCompact->m_rows.NextFilled(r + 1))
            if (Row* pRow = (Row*)pCompact->m_rows.GetAt(r))
                ForEachInRow(pRow, 0, [&](ROWCOL c, const Cell& cell) {
                    pCompact->Decode(cell, copy.m_scratch);
                    copy.PutCell((ROWCOL)r, c, copy.Encode(copy.m_scratch));
                });
    std::swap(m_nRows, copy.m_nRows);
    std::swap(m_nCols, copy.m_nCols);
    m_apaRowStyles.Exchange(copy.m_apaRowStyles);
    m_apaColStyles.Exchange(copy.m_apaColStyles);
    m_apapCellStyle.Exchange(copy.m_apapCellStyle);
    m_rows.Exchange(copy.m_rows);
    m_styles.Swap(copy.m_styles);
    m_texts.Swap(copy.m_texts);
}

template <class Fn> void CGXCompactData::RemapRows(CGXPagedPtrArray& fresh, INT_PTR nSize, Fn mapIndex) const
{
    for (INT_PTR r = m_rows.NextFilled(0); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
    {
        const INT_PTR n = mapIndex(r);
        if (n >= 0)
            fresh.SetAtGrow(n, m_rows.GetAt(r));
    }
    fresh.SetSize(nSize);
}

BOOL CGXCompactData::InsertRows(ROWCOL nRow, ROWCOL nCount)
{
    if (m_bLent || (INT_PTR)nRow >= m_rows.GetSize() || nCount == 0)
        return CGXData::InsertRows(nRow, nCount);
    // The rows' room is made before the counts change and the rows shift after, asking no memory.
    auto layout = m_rows.PrepareInsertAt((INT_PTR)nRow, (INT_PTR)nCount);
    const BOOL bDone = CGXData::InsertRows(nRow, nCount);
    m_rows.CommitInsertAt((INT_PTR)nRow, (INT_PTR)nCount, std::move(layout));
    return bDone;
}

BOOL CGXCompactData::InsertCols(ROWCOL nCol, ROWCOL nCount)
{
    if (m_bLent || nCount == 0)
        return CGXData::InsertCols(nCol, nCount);
    // Only rows with cells at or after the column change: a sparse row renumbers its entries, a
    // dense one shifts its cells where its block has room, else is made anew wider, or sparse
    // when the gap would leave it mostly empty. Every block that may fail to come is made first,
    // beside the rows, and so are the counts: running out of memory then changes nothing, and
    // what follows asks no memory.
    std::vector<std::pair<INT_PTR, Row*>> made;
    BOOL bDone;
    try
    {
        for (INT_PTR r = m_rows.NextFilled(0); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
        {
            Row* pRow = (Row*)m_rows.GetAt(r);
            const ULONGLONG nSpan = RowSpan(pRow);
            // Columns the grid's arrays cannot index count as out of memory.
            if (nSpan + nCount >= (ULONGLONG)INT_MAX)
                AfxThrowMemoryException();
            if (nCol >= nSpan || pRow->bSparse || pRow->nSize >= nSpan + nCount)
                continue;
            made.emplace_back(r, nullptr);
            const bool bDense = DenseFits(nSpan + nCount, pRow->nCount);
            Row* pNew = NewRow(!bDense, bDense ? (DWORD)(nSpan + nCount) : pRow->nCount, true);
            made.back().second = pNew;
            ForEachInRow(pRow, 0, [&](ROWCOL c, const Cell& cell) {
                const DWORD nTo = c >= nCol ? c + nCount : c;
                if (pNew->bSparse)
                    Entries(pNew)[pNew->nSize++] = Entry{nTo, cell};
                else
                    Cells(pNew)[nTo] = cell;
            });
            pNew->nCount = pRow->nCount;
        }
        bDone = CGXData::InsertCols(nCol, nCount);
    }
    catch (...)
    {
        // The cells stay with the old blocks.
        for (const auto& row : made)
            FreeRow(row.second);
        throw;
    }
    auto next = made.begin();
    for (INT_PTR r = m_rows.NextFilled(0); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
    {
        Row* pRow = (Row*)m_rows.GetAt(r);
        if (next != made.end() && next->first == r)
        {
            m_rows.SetAt(r, next->second);
            FreeRow(pRow);
            ++next;
        }
        else if (pRow->bSparse)
        {
            for (Entry* p = EntryFrom(pRow, nCol); p != Entries(pRow) + pRow->nSize; p++)
                p->nCol += nCount;
        }
        else
        {
            // A block not made anew has room for the cells shifted.
            const ULONGLONG nSpan = RowSpan(pRow);
            if (nCol >= nSpan)
                continue;
            Cell* pCells = Cells(pRow);
            memmove(&pCells[nCol + nCount], &pCells[nCol], (size_t)(nSpan - nCol) * sizeof(Cell));
            memset(&pCells[nCol], 0, (size_t)std::min<ULONGLONG>(nCount, nSpan - nCol) * sizeof(Cell));
        }
    }
    return bDone;
}

BOOL CGXCompactData::RemoveRows(ROWCOL nFirst, ROWCOL nLast)
{
    if (m_bLent || nFirst > m_nRows || nFirst > nLast || (INT_PTR)nFirst >= m_rows.GetSize())
        return CGXData::RemoveRows(nFirst, nLast);
    const INT_PTR nEnd = std::min<INT_PTR>((INT_PTR)nLast, m_rows.GetSize() - 1) + 1;
    const INT_PTR nRemoved = nEnd - (INT_PTR)nFirst;
    auto layout = m_rows.PrepareRemoveAt((INT_PTR)nFirst, nRemoved);
    const BOOL bDone = CGXData::RemoveRows(nFirst, nLast);
    for (INT_PTR r = m_rows.NextFilled((INT_PTR)nFirst); r < nEnd; r = m_rows.NextFilled(r + 1))
        ReleaseRow((Row*)m_rows.GetAt(r));
    m_rows.CommitRemoveAt((INT_PTR)nFirst, nRemoved, std::move(layout));
    return bDone;
}

BOOL CGXCompactData::RemoveCols(ROWCOL nFirst, ROWCOL nLast)
{
    // The counts first, which may run out of memory; the rows then change asking none.
    const bool bRows = !m_bLent && nFirst <= m_nCols && nFirst <= nLast;
    const BOOL bDone = CGXData::RemoveCols(nFirst, nLast);
    if (bRows)
        for (INT_PTR r = m_rows.NextFilled(0); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
        {
            Row* pRow = (Row*)m_rows.GetAt(r);
            const ULONGLONG nRemoved = (ULONGLONG)nLast - nFirst + 1;
            if (pRow->bSparse)
            {
                Entry* pFirst = EntryFrom(pRow, nFirst);
                Entry* pEnd = Entries(pRow) + pRow->nSize;
                Entry* pAfter = pFirst;
                for (; pAfter != pEnd && pAfter->nCol <= nLast; pAfter++)
                    ReleaseCell(pAfter->cell);
                for (Entry* p = pAfter; p != pEnd; p++)
                    p->nCol -= (DWORD)nRemoved;
                memmove(pFirst, pAfter, (size_t)(pEnd - pAfter) * sizeof(Entry));
                pRow->nSize -= (DWORD)(pAfter - pFirst);
                pRow->nCount = pRow->nSize;
            }
            else if (nFirst < pRow->nSize)
            {
                const DWORD nEnd = (DWORD)std::min<ROWCOL>(nLast, pRow->nSize - 1);
                for (DWORD c = nFirst; c <= nEnd; c++)
                    if (Cells(pRow)[c].nAttr != 0)
                    {
                        ReleaseCell(Cells(pRow)[c]);
                        pRow->nCount--;
                    }
                // The block keeps its width, room for columns inserted later.
                const DWORD nGone = nEnd - (DWORD)nFirst + 1;
                memmove(&Cells(pRow)[nFirst], &Cells(pRow)[nEnd + 1],
                        (size_t)(pRow->nSize - nEnd - 1) * sizeof(Cell));
                memset(&Cells(pRow)[pRow->nSize - nGone], 0, (size_t)nGone * sizeof(Cell));
            }
            SettleRow(r);
        }
    return bDone;
}

BOOL CGXCompactData::MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    if (m_bLent)
        return CGXData::MoveRows(nFirst, nLast, nDest);
    // Where the row styles' array moves each row, as it moves a block.
    const INT_PTR nFrom = (INT_PTR)nFirst, nCount = (INT_PTR)nLast - nFrom + 1, nTo = (INT_PTR)nDest;
    if (nCount <= 0 || nTo == nFrom || (nFrom >= m_rows.GetSize() && nTo >= m_rows.GetSize()))
        return CGXData::MoveRows(nFirst, nLast, nDest);
    CGXPagedPtrArray fresh;
    RemapRows(fresh, std::max(m_rows.GetSize(), std::max(nFrom, nTo) + nCount), [=](INT_PTR r) -> INT_PTR {
        if (r >= nFrom && r - nFrom < nCount)
            return r - nFrom + nTo;
        if (nTo > nFrom)
            return r >= nFrom + nCount && r < nTo + nCount ? r - nCount : r;
        return r >= nTo && r < nFrom ? r + nCount : r;
    });
    const BOOL bDone = CGXData::MoveRows(nFirst, nLast, nDest);
    m_rows.Exchange(fresh);
    return bDone;
}

BOOL CGXCompactData::MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest)
{
    return WithCellsLent([&] { return CGXData::MoveCols(nFirst, nLast, nDest); });
}

BOOL CGXCompactData::CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol)
{
    return WithCellsLent([&] { return CGXData::CopyCells(range, nDestRow, nDestCol); });
}

BOOL CGXCompactData::MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol,
                               CObject*& pUndoInfo, BOOL bCreateUndoInfo, int nReserved)
{
    if (m_bLent)
        return CGXData::MoveCells(range, nDestRow, nDestCol, pUndoInfo, bCreateUndoInfo, nReserved);
    // The lent cells' move puts back and fills a copy of the undo information, which takes the
    // caller's place once the cells are back in blocks: running out of memory before that leaves
    // the caller's whole for the Undo tried again, and deletes information this move made.
    CGXDataUndoMoveCellsInfo* pBack = dynamic_cast<CGXDataUndoMoveCellsInfo*>(pUndoInfo);
    std::unique_ptr<CGXDataUndoMoveCellsInfo> copy;
    if (pBack != NULL)
        copy = pBack->Copy();
    CObject* pWork = pBack != NULL ? copy.get() : pUndoInfo;
    BOOL bDone;
    try
    {
        bDone = WithCellsLent(
            [&] { return CGXData::MoveCells(range, nDestRow, nDestCol, pWork, bCreateUndoInfo, nReserved); });
    }
    catch (...)
    {
        if (pWork != copy.get() && pWork != pUndoInfo)
            delete pWork;
        throw;
    }
    if (pBack != NULL)
        pBack->AttachCells(copy->DetachCells());
    else
        pUndoInfo = pWork;
    return bDone;
}

BOOL CGXCompactData::ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst)
{
    return WithCellsLent([&] { return CGXData::ReorderRows(awOrder, nFirst); });
}

BOOL CGXCompactData::ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst)
{
    return WithCellsLent([&] { return CGXData::ReorderCols(awOrder, nFirst); });
}

BOOL CGXCompactData::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                      int nType)
{
    if (m_bLent || nType == -1)
        return CGXData::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
    const ROWCOL nRows = m_nRows, nCols = m_nCols;
    PrepareStore(nRow, nCol, pStyle, mt, nType);
    if (pStyle == NULL)
    {
        RemoveCell(nRow, nCol);
        return TRUE;
    }
    const BOOL bNumber = IsTypedNumber(pStyle, mt, nType);
    const Cell* pStored = FindCell(nRow, nCol);
    if (pStored == NULL && mt == gxExclude)
        return TRUE;
    const CGXStyle* pNew = pStyle;
    if (pStored != NULL || bNumber)
    {
        if (pStored != NULL)
        {
            Decode(*pStored, m_scratch);
            m_scratch.MergeStyle(*pStyle, mt);
        }
        else
            m_scratch = *pStyle;
        if (bNumber)
            m_scratch.SetValueType(GX_VT_NUMBER);
        pNew = &m_scratch;
    }
    try
    {
        PutCell(nRow, nCol, Encode(*pNew));
    }
    catch (...)
    {
        // A cell beyond the counts that did not come leaves them as they were.
        m_nRows = nRows;
        m_nCols = nCols;
        throw;
    }
    return TRUE;
}

BOOL CGXCompactData::StoreNumberRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, double d)
{
    // A new cell takes the number itself when its text holds only digits, signs, a point and an
    // exponent: SetNumberValue and FormatNumber then give the same text, which Encode would parse
    // back into the number. Any other cell goes the long way.
    if (!m_bLent && style.GetInclude(CGXStyle::ibValue) && style.GetValueType() == GX_VT_NUMBER &&
        FindCell(nRow, nCol) == NULL)
    {
        char sz[64];
        GXFormatNumberText(d, sz, sizeof(sz));
        const CGXAppData* pApp = GXGetAppData();
        const BOOL bSeparator = pApp->m_bUseLocaleSeparators && strchr(sz, pApp->m_cDecimalSeparator) != NULL;
        if (sz[strspn(sz, "0123456789+-.eE")] == 0 && !bSeparator)
        {
            const ROWCOL nRows = m_nRows, nCols = m_nCols;
            PrepareStore(nRow, nCol, &style, gxOverride, 0);
            try
            {
                Cell cell = {0, 0, 0};
                cell.nAttr = m_styles.Acquire(style, HashStyle(style), SameBesidesText, WithoutText);
                memcpy(&cell.nLow, &d, sizeof(d));
                cell.nAttr |= (DWORD)valueNumber << kKindShift;
                PutCell(nRow, nCol, cell);
            }
            catch (...)
            {
                m_nRows = nRows;
                m_nCols = nCols;
                throw;
            }
            return TRUE;
        }
    }
    CGXStyle number(style);
    number.SetNumberValue(d);
    return StoreStyleRowCol(nRow, nCol, &number, gxOverride, 0);
}

BOOL CGXCompactData::AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType)
{
    if (m_bLent || nType == -1)
        return CGXData::AdoptStyleRowCol(nRow, nCol, pStyle, nType);
    std::unique_ptr<CGXStyle> owned(pStyle);
    return StoreStyleRowCol(nRow, nCol, pStyle, gxOverride, nType);
}

BOOL CGXCompactData::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType)
{
    if (m_bLent || nType == -1)
        return CGXData::GetStyleRowCol(nRow, nCol, style, mt, nType);
    if (nRow > m_nRows || nCol > m_nCols)
        return FALSE;
    const Cell* pCell = FindCell(nRow, nCol);
    if (pCell == NULL)
        return FALSE;
    if (mt == gxCopy)
        Decode(*pCell, style);
    else
    {
        Decode(*pCell, m_scratch);
        style.MergeStyle(m_scratch, mt);
    }
    return TRUE;
}

void CGXCompactData::ForEachCellStyle(const CellStyleVisitor& visit)
{
    if (m_bLent)
    {
        CGXData::ForEachCellStyle(visit);
        return;
    }
    CGXStyle style;
    for (INT_PTR r = m_rows.NextFilled(1); r < m_rows.GetSize(); r = m_rows.NextFilled(r + 1))
        ForEachInRow((Row*)m_rows.GetAt(r), 1, [&](ROWCOL c, const Cell& cell) {
            Decode(cell, style);
            visit((ROWCOL)r, c, style);
        });
}

void CGXCompactData::ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit)
{
    if (m_bLent)
    {
        CGXData::ForEachStoredCell(range, visit);
        return;
    }
    const INT_PTR nLastRow = std::min<INT_PTR>(m_rows.GetSize() - 1, (INT_PTR)range.bottom);
    for (INT_PTR r = m_rows.NextFilled((INT_PTR)range.top); r <= nLastRow; r = m_rows.NextFilled(r + 1))
    {
        Row* pRow = (Row*)m_rows.GetAt(r);
        if (pRow->bSparse)
        {
            Entry* pEnd = Entries(pRow) + pRow->nSize;
            for (Entry* p = EntryFrom(pRow, range.left); p != pEnd && p->nCol <= range.right; p++)
                visit((ROWCOL)r, (ROWCOL)p->nCol);
            continue;
        }
        const ULONGLONG nLastCol = std::min<ULONGLONG>((ULONGLONG)pRow->nSize - 1, range.right);
        for (ULONGLONG c = range.left; pRow->nSize > 0 && c <= nLastCol; c++)
            if (Cells(pRow)[c].nAttr != 0)
                visit((ROWCOL)r, (ROWCOL)c);
    }
}
