// Sorting rows and columns: key texts, their kind found from the values, the comparison, and
// applying the order with its undo command and the other views' update.
#include "grid/features/GridSortImp.h"
#include "grid/core/CallReaches.h"
#include "grid/core/CellWriteGate.h"
#include "grid/core/Control.h"
#include "grid/core/Data.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/core/LongOperation.h"
#include "grid/core/Style.h"
#include "grid/features/GridSortMoveDataImp.h"
#include "grid/features/SortInfoArray.h"
#include "grid/features/SortKeyRecord.h"
#include "GridIds.h"
#include "OleDateTime.h"
#include <mbstring.h>
#include <oleauto.h>
#include <locale.h>
#include <mbctype.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

void CGXGridCore::InstallSortImp()
{
    if (m_pSortImp == NULL)
    {
        m_pSortImp = new CGXGridSortImp;
        AddOwnedImp(m_pSortImp);
    }
    GXInstallSortMoveDataImp();
}

namespace
{
BOOL ParseDate(const CString& strText, double& dValue)
{
    COleDateTime dt;
    if (!dt.ParseDateTime(strText, 0, LOCALE_USER_DEFAULT))
        return FALSE;
    dValue = (DATE)dt;
    return TRUE;
}

// A text of at most 15 digits, with a minus sign in front and the decimal separator cDecimal at
// most once between digits, converted without the system: mantissa and power of ten are exact
// doubles, so the one division rounds as the system's conversion does. FALSE for any other text.
bool ParsePlainNumber(LPCSTR psz, char cDecimal, double& d)
{
    static const double adPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = psz;
    bool bNegative = *p == '-';
    if (bNegative)
        p++;
    long long nMantissa = 0;
    int nDigits = 0, nFraction = -1;
    for (; *p != 0; p++)
    {
        if (*p >= '0' && *p <= '9')
        {
            if (++nDigits > 15)
                return false;
            nMantissa = nMantissa * 10 + (*p - '0');
            if (nFraction >= 0)
                nFraction++;
        }
        else if (*p == cDecimal && cDecimal != 0 && nFraction < 0 && nDigits > 0)
            nFraction = 0;
        else
            return false;
    }
    if (nDigits == 0 || nFraction == 0)
        return false;
    d = (double)nMantissa / adPow10[nFraction < 0 ? 0 : nFraction];
    if (bNegative)
        d = -d;
    return true;
}

// The user's decimal separator when it is one character, else 0.
char UserDecimalSeparator()
{
    char sz[8] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sz, sizeof(sz)) != 2)
        return 0;
    return sz[0];
}

// A key text as a number; one that does not convert counts as 0. The whole text is converted,
// however long; plain numbers, the common case, without the system's conversion.
double ParseNumber(const CString& strText, char cDecimal)
{
    double dPlain;
    if (ParsePlainNumber(strText, cDecimal, dPlain))
        return dPlain;
    LPCSTR psz = strText.IsEmpty() ? "0" : (LPCSTR)strText;
    int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    std::vector<WCHAR> wide((size_t)std::max(n, 1));
    ::MultiByteToWideChar(CP_ACP, 0, psz, -1, wide.data(), n);
    double d = 0;
    if (FAILED(::VarR8FromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &d)))
        d = 0;
    return d;
}

// Whether the runtime collates byte by byte: the "C" collation on a single-byte code page, where
// the case-blind collation folds A-Z only. Key texts may then be compared bytewise, folded as
// they are read, which orders them exactly as the runtime's collation does, far faster.
bool CollatesBytewise()
{
    const char* pszCollate = setlocale(LC_COLLATE, NULL);
    const char* pszType = setlocale(LC_CTYPE, NULL);
    if (pszCollate == NULL || pszType == NULL || strcmp(pszCollate, "C") != 0 || strcmp(pszType, "C") != 0)
        return false;
    int nCodePage = _getmbcp();
    CPINFO info;
    return nCodePage == 0 || (::GetCPInfo((UINT)nCodePage, &info) && info.MaxCharSize == 1);
}

// How key texts compare byte by byte (CollatesBytewise): the flags of one key, none where the
// runtime's collation compares them.
enum
{
    bytewise = 1,
    signedBytes = 2, // as signed characters, as some runtimes' collation does
    foldCase = 4     // A-Z as a-z, as the case-blind collation compares them
};

// A key text's character as the bytewise comparison sees it: folded, and signed characters moved
// up by 0x80 so that they order as unsigned ones.
unsigned char ByteOf(char c, int nBytewise)
{
    if ((nBytewise & foldCase) && c >= 'A' && c <= 'Z')
        c = (char)(c - 'A' + 'a');
    return (unsigned char)((unsigned char)c ^ ((nBytewise & signedBytes) ? 0x80 : 0));
}

// Two key texts compared byte by byte.
int CompareBytes(const char* s1, const char* s2, int nBytewise)
{
    for (;; s1++, s2++)
    {
        int n = (int)ByteOf(*s1, nBytewise) - (int)ByteOf(*s2, nBytewise);
        if (n != 0 || *s1 == 0)
            return n;
    }
}

// The first eight bytes of a key text as one number that orders as the texts do, and whether the
// text ends within them: equal numbers then mean equal texts.
unsigned long long TextHead(const char* psz, int nBytewise, bool& bWhole)
{
    unsigned long long n = 0;
    bWhole = false;
    for (int i = 0; i < 8; i++)
    {
        bWhole = bWhole || psz[i] == 0;
        n = n << 8 | ByteOf(bWhole ? 0 : psz[i], nBytewise);
    }
    return n;
}

// A number as one that orders unsigned as the numbers do; 0 and -0 alike, as they compare.
unsigned long long NumberHead(double d)
{
    if (d == 0)
        d = 0;
    unsigned long long n;
    memcpy(&n, &d, sizeof(n));
    return (n >> 63) != 0 ? ~n : n | (1ull << 63);
}

// Has the processor fetch the text of key i of a record while others are read: the texts are the
// cells', far apart.
void PrefetchKeyText(const CGXSortKeyRecord& keys, INT_PTR i)
{
    if (i < keys.m_astrKeys.GetSize())
        __builtin_prefetch((LPCSTR)keys.m_astrKeys.GetData()[i]);
}
const INT_PTR kKeysAhead = 8; // records between fetching a text and reading it

// Key i of two records; anBytewise[i] says how their texts compare.
int CompareKeys(const CGXSortKeyRecord* a, const CGXSortKeyRecord* b, const std::vector<int>& anBytewise)
{
    const CGXSortInfoArray& info = *a->m_pSortInfo;
    for (INT_PTR i = 0; i < info.GetSize(); i++)
    {
        const CGXSortInfoEntry& e = info[i];
        int n = 0;
        if (e.sortType == gxSortAlpha)
        {
            // Read in place: the string array's const accessor returns copies, which cost more than
            // the comparison itself.
            const unsigned char* s1 = (const unsigned char*)(LPCSTR)a->m_astrKeys.GetData()[i];
            const unsigned char* s2 = (const unsigned char*)(LPCSTR)b->m_astrKeys.GetData()[i];
            if (anBytewise[(size_t)i] != 0)
                n = CompareBytes((const char*)s1, (const char*)s2, anBytewise[(size_t)i]);
            else
                n = e.bCase ? _mbscoll(s1, s2) : _mbsicoll(s1, s2);
        }
        else
        {
            double d1 = a->m_adValues[i], d2 = b->m_adValues[i];
            if (d1 != d2)
                n = d1 > d2 ? 1 : -1;
        }
        if (n != 0)
            return e.sortOrder != gxSortAscending ? -n : n;
    }
    return a->m_nIndex - b->m_nIndex; // equal keys keep their order
}

// Whether a text may still be a number: only digits, separators, minus signs, e and blanks,
// and a minus sign only in front. The characters are all single bytes below 0x80, which no lead
// byte of a double-byte character is, so a byte scan answers as the multibyte one does, in a
// fraction of its time.
BOOL MayBeNumber(CString& strText)
{
    LPCSTR psz = strText;
    if (psz[strspn(psz, "0123456789,.-e ")] != 0)
        return FALSE;
    strText.TrimLeft(' ');
    return strText.ReverseFind('-') <= 0;
}

// Whether the grid composes a cell's style, finds its control and asks it for the key text as
// the core does, and whether a control gives the style's value as key text.
bool ComposesAsTheCore(CGXGridCore* pGrid)
{
    return GX_CALL_REACHES(pGrid, CGXGridCore, ComposeStyleRowCol) &&
           GX_CALL_REACHES(pGrid, CGXGridCore, GetSortKeyText) &&
           GX_CALL_REACHES(pGrid, CGXGridCore, GetRegisteredControl);
}
bool KeyIsTheValue(CGXControl* pControl)
{
    return GX_CALL_REACHES(pControl, CGXControl, GetTextFromStyle);
}

// Whether a cell's or a line's own style leaves its control and base styles to the others.
bool NamesNoControl(const CGXStyle& style)
{
    return !style.GetInclude(CGXStyle::ibControl) && !style.GetInclude(CGXStyle::ibBaseStyle);
}
} // namespace

// A key's text is what the control of the cell's composed style gives for it. Where the grid, the
// control and the style class do as the core does, that is the composed value, and so the value of
// the cell's own style when it has one: merging only fills what is still open. Only the control
// could then differ, and it is the same for every cell of a key below (right of) the headers that
// names neither a control nor a base style, on a line that names neither: the line's, the table's,
// the base and the standard styles give it alike. The first such cell of each key is composed;
// when its control gives the style's value, the others are read from their own style.
struct CGXGridSortImp::KeyShortcut
{
    enum
    {
        unknown,
        ownValue,
        compose
    };
    CGXGridCore* pGrid;
    BOOL bRows;
    const CGXSortInfoArray* pSortInfo;
    std::vector<char> anPaths; // per key
    const CGXData* pPlain;     // own styles read in place (GXPlainDataOf)
    CGXStyle line;

    KeyShortcut(CGXGridCore* pGrid_, BOOL bRows_, const CGXSortInfoArray& sortInfo)
        : pGrid(pGrid_), bRows(bRows_), pSortInfo(&sortInfo), anPaths((size_t)sortInfo.GetSize(), unknown),
          pPlain(GXPlainDataOf(pGrid_))
    {
    }
    // Messages dispatched while the keys are read may change styles: the next cells are composed.
    void Forget()
    {
        std::fill(anPaths.begin(), anPaths.end(), (char)unknown);
        pPlain = GXPlainDataOf(pGrid);
    }
    // Whether a cell of line nRowCol may be read from its own style.
    bool LineMayTakeIt(ROWCOL nRowCol)
    {
        if (nRowCol <= (bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols()))
            return false;
        if (pPlain != NULL)
        {
            const CGXStyle* pLine =
                bRows ? pPlain->GetStoredStyle(nRowCol, 0, -1) : pPlain->GetStoredStyle(0, nRowCol, -1);
            return pLine == NULL || NamesNoControl(*pLine);
        }
        return !(bRows ? pGrid->GetStyleRowCol(nRowCol, 0, line, gxCopy, -1)
                       : pGrid->GetStyleRowCol(0, nRowCol, line, gxCopy, -1)) ||
               NamesNoControl(line);
    }
    // Has the key cells of the rows some below nRow fetched while nRow's are read.
    void Prefetch(ROWCOL nRow)
    {
        if (pPlain != NULL && bRows)
            for (INT_PTR i = 0; i < pSortInfo->GetSize(); i++)
                pPlain->PrefetchRowsAhead(nRow, pPlain->m_nRows, (*pSortInfo)[i].nRC, (*pSortInfo)[i].nRC,
                                          TRUE);
    }
};

void CGXGridSortImp::ReadSortKeys(CGXGridCore* pGrid, BOOL bRows, ROWCOL nRowCol, CGXSortInfoArray& sortInfo,
                                  CGXSortKeyRecord& keys, CGXStyle& style)
{
    // A style class of its own may merge in its own way: its cells are all composed.
    KeyShortcut* pShortcut = m_pShortcut;
    if (pShortcut != NULL &&
        (typeid(style) != typeid(CGXStyle) || pShortcut->pGrid != pGrid || pShortcut->bRows != bRows ||
         pShortcut->pSortInfo != &sortInfo || !pShortcut->LineMayTakeIt(nRowCol)))
        pShortcut = NULL;
    if (pShortcut != NULL)
        pShortcut->Prefetch(nRowCol);
    for (INT_PTR i = 0; i < sortInfo.GetSize(); i++)
    {
        ROWCOL nRow = bRows ? nRowCol : sortInfo[i].nRC, nCol = bRows ? sortInfo[i].nRC : nRowCol;
        char* pPath = pShortcut != NULL ? &pShortcut->anPaths[(size_t)i] : NULL;
        bool bFirst = false;
        style.Free();
        if (pPath != NULL && *pPath != KeyShortcut::compose)
        {
            // The cell's own style, in place in a plain data object.
            const CGXStyle* pOwn = &style;
            if (pShortcut->pPlain != NULL)
                pOwn = pShortcut->pPlain->GetStoredStyle(nRow, nCol, 0);
            else
                pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, 0);
            if (pOwn != NULL && pOwn->GetInclude(CGXStyle::ibValue) && NamesNoControl(*pOwn))
            {
                if (*pPath == KeyShortcut::ownValue)
                {
                    keys.m_astrKeys.SetAt(i, pOwn->GetValue());
                    continue;
                }
                bFirst = true;
            }
            style.Free();
        }
        pGrid->ComposeStyleRowCol(nRow, nCol, &style);
        CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
        CString strKey;
        if (pControl != NULL)
            pGrid->GetSortKeyText(pControl, nRow, nCol, sortInfo[i], style, strKey);
        else
            strKey = style.GetValue();
        keys.m_astrKeys.SetAt(i, strKey);
        if (bFirst)
            *pPath = style.GetInclude(CGXStyle::ibControl) && pControl != NULL && KeyIsTheValue(pControl)
                         ? KeyShortcut::ownValue
                         : KeyShortcut::compose;
    }
}

void CGXGridSortImp::SortKeys(CGXGridCore*, CGXSortInfoArray& sortInfo, CPtrArray& apKeyRecords)
{
    const INT_PTR nRecords = apKeyRecords.GetSize(), nKeys = sortInfo.GetSize();
    if (nRecords < 2)
        return;
    CGXSortKeyRecord** pp = (CGXSortKeyRecord**)apKeyRecords.GetData();
    std::vector<int> anBytewise((size_t)nKeys, 0);
    if (CollatesBytewise())
        for (INT_PTR i = 0; i < nKeys; i++)
        {
            if (sortInfo[i].sortType != gxSortAlpha)
                continue;
            // Where a letter beyond ASCII goes tells whether the runtime compares signed characters.
            const unsigned char* pszHigh = (const unsigned char*)"\xe9";
            const unsigned char* pszLow = (const unsigned char*)"a";
            anBytewise[(size_t)i] =
                bytewise | (sortInfo[i].bCase ? 0 : foldCase) |
                ((sortInfo[i].bCase ? _mbscoll(pszHigh, pszLow) : _mbsicoll(pszHigh, pszLow)) < 0
                     ? signedBytes
                     : 0);
        }
    // The records are sorted as items that carry the first two keys as numbers that order as the
    // keys do (texts by their first bytes) and the index, so that most comparisons reach no record;
    // where those numbers cannot tell, the records' keys are compared.
    struct Item
    {
        unsigned long long anHead[2];
        CGXSortKeyRecord* p;
        int nIndex;
        unsigned nWhole; // bit k: equal heads k mean equal keys
    };
    INT_PTR nHeads = 0;
    while (nHeads < 2 && nHeads < nKeys &&
           (sortInfo[nHeads].sortType != gxSortAlpha || anBytewise[(size_t)nHeads] != 0))
        nHeads++;
    bool bDescribed = true; // every record's keys are this sort's
    std::unique_ptr<Item[]> items(new Item[(size_t)nRecords]);
    for (INT_PTR k = 0; k < nRecords; k++)
    {
        Item& item = items[k];
        item.p = pp[k];
        item.nIndex = pp[k]->m_nIndex;
        item.nWhole = 0;
        if (pp[k]->m_pSortInfo != &sortInfo)
            bDescribed = false;
        if (!bDescribed)
            nHeads = 0;
        for (INT_PTR h = 0; h < nHeads; h++)
        {
            if (k + kKeysAhead < nRecords && sortInfo[h].sortType == gxSortAlpha)
                PrefetchKeyText(*pp[k + kKeysAhead], h);
            bool bWhole = true;
            if (sortInfo[h].sortType == gxSortAlpha)
                item.anHead[h] = TextHead(pp[k]->m_astrKeys.GetData()[h], anBytewise[(size_t)h], bWhole);
            else if (pp[k]->m_adValues[h] == pp[k]->m_adValues[h])
                item.anHead[h] = NumberHead(pp[k]->m_adValues[h]);
            else
                nHeads = h; // not a number: unordered
            item.nWhole |= bWhole ? 1u << h : 0;
        }
    }
    // The index decides between equal keys, so the order is total and the same as any sort gives.
    std::sort(items.get(), items.get() + nRecords, [&](const Item& a, const Item& b) {
        for (INT_PTR h = 0; h < nHeads; h++)
        {
            if (a.anHead[h] != b.anHead[h])
                return (a.anHead[h] < b.anHead[h]) == (sortInfo[h].sortOrder == gxSortAscending);
            if ((a.nWhole & b.nWhole & (1u << h)) == 0)
                return CompareKeys(a.p, b.p, anBytewise) < 0;
        }
        return nHeads == nKeys && bDescribed ? a.nIndex < b.nIndex : CompareKeys(a.p, b.p, anBytewise) < 0;
    });
    for (INT_PTR k = 0; k < nRecords; k++)
        pp[k] = items[k].p;
}

void CGXGridSortImp::GetSortKeys(CGXGridCore* pGrid, BOOL bRows, ROWCOL nRowCol, CGXSortInfoArray& sortInfo,
                                 CGXSortKeyRecord& keys)
{
    CGXStyle* pStyle = pGrid->CreateStyle();
    try
    {
        ReadSortKeys(pGrid, bRows, nRowCol, sortInfo, keys, *pStyle);
    }
    catch (...)
    {
        // Given back also when reading a key fails: the grid lives on after the sort it ends.
        pGrid->RecycleStyle(pStyle);
        throw;
    }
    pGrid->RecycleStyle(pStyle);
}

void CGXGridSortImp::GetRowSortKeys(CGXGridCore* pGrid, ROWCOL nRow, CGXSortInfoArray& sortInfo,
                                    CGXSortKeyRecord& keys)
{
    GetSortKeys(pGrid, TRUE, nRow, sortInfo, keys);
}

void CGXGridSortImp::GetColSortKeys(CGXGridCore* pGrid, ROWCOL nCol, CGXSortInfoArray& sortInfo,
                                    CGXSortKeyRecord& keys)
{
    GetSortKeys(pGrid, FALSE, nCol, sortInfo, keys);
}

void CGXGridSortImp::SortRows(CGXGridCore* pGrid, const CGXCellRange& range, CGXSortInfoArray& sortInfo,
                              UINT flags)
{
    Sort(pGrid, TRUE, range, sortInfo, flags);
}

void CGXGridSortImp::SortCols(CGXGridCore* pGrid, const CGXCellRange& range, CGXSortInfoArray& sortInfo,
                              UINT flags)
{
    Sort(pGrid, FALSE, range, sortInfo, flags);
}

void CGXGridSortImp::Sort(CGXGridCore* pGrid, BOOL bRows, CGXCellRange range, CGXSortInfoArray& sortInfo,
                          UINT flags)
{
    const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    if (nCount < 2 || sortInfo.GetSize() == 0)
        return;
    // A range over every row (column) sorts those below (right of) the headers.
    if (range.IsTable() || (bRows ? range.IsCols() : range.IsRows()))
    {
        ROWCOL nHeaders = (bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols()) + 1;
        range = bRows ? CGXCellRange(nHeaders, 0, nCount, pGrid->GetColCount())
                      : CGXCellRange(0, nHeaders, pGrid->GetRowCount(), nCount);
    }
    ROWCOL& nFirst = bRows ? range.top : range.left;
    ROWCOL& nLast = bRows ? range.bottom : range.right;
    nLast = std::min(nLast, nCount);
    if (nFirst == 0 || nFirst >= nLast)
        return;
    pGrid->MoveCurrentCellBy(bRows ? 7 : 2, 1, TRUE);
    pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);

    CString strText;
    strText.LoadString(bRows ? GX_IDS_CMD_SORTROWS : GX_IDS_CMD_SORTCOLS);
    CGXLongOperation op;
    op.SetStatusText(strText);
    op.SetCanAbort(TRUE);
    GXGetLongOperationSettings()->m_bAbortRetryIgnore = FALSE;

    const INT_PTR nKeys = sortInfo.GetSize();
    // One block for all records, and one for all their values, made when a key first needs them:
    // a hundred thousand allocations, and their frees, cost more than sorting the keys.
    std::unique_ptr<CGXSortKeyRecord[]> records;
    std::unique_ptr<double[]> values;
    const size_t nRecords = (size_t)(nLast - nFirst) + 1;
    CDWordArray order;
    KeyShortcut shortcut(pGrid, bRows, sortInfo);
    // Given back however the sort ends; a sort started while this one dispatches messages has its own.
    struct Installed
    {
        KeyShortcut*& pSlot;
        KeyShortcut* pOuter;
        ~Installed()
        {
            pSlot = pOuter;
        }
    } installed{m_pShortcut, m_pShortcut};
    if (ComposesAsTheCore(pGrid))
        m_pShortcut = &shortcut;
    try
    {
        records.reset(new CGXSortKeyRecord[nRecords]);
        for (INT_PTR i = 0; i < nKeys; i++)
            sortInfo[i].bMayBeNumeric = sortInfo[i].bMayBeDate = 1;
        for (ROWCOL n = nFirst; n <= nLast; n++)
        {
            CGXSortKeyRecord& keys = records[n - nFirst];
            keys.m_astrKeys.SetSize(nKeys);
            keys.m_nIndex = (int)(n - nFirst);
            keys.m_pSortInfo = &sortInfo;
            if (bRows)
                GetRowSortKeys(pGrid, n, sortInfo, keys);
            else
                GetColSortKeys(pGrid, n, sortInfo, keys);
            for (INT_PTR i = 0; i < nKeys; i++)
            {
                CGXSortInfoEntry& e = sortInfo[i];
                CString& strKey = keys.m_astrKeys[i];
                if (e.sortType != gxSortDetermine || strKey.IsEmpty())
                    continue;
                double d;
                if (e.bMayBeDate)
                    e.bMayBeDate = ParseDate(strKey, d);
                if (e.bMayBeNumeric)
                    e.bMayBeNumeric = MayBeNumber(strKey);
            }
            BOOL bAbort = FALSE;
            if (op.IsWaitTimeOver())
            {
                if (op.DoMessages(bAbort) && bAbort)
                    AfxThrowUserException();
                // Only now: a message may have replaced the data object Forget reads anew.
                shortcut.Forget();
            }
        }
        for (INT_PTR i = 0; i < nKeys; i++)
        {
            CGXSortInfoEntry& e = sortInfo[i];
            if (e.sortType == gxSortDetermine)
                e.sortType = e.bMayBeDate ? gxSortDateTime : e.bMayBeNumeric ? gxSortNumeric : gxSortAlpha;
            if (e.sortType == gxSortAlpha)
                continue;
            const char cDecimal = UserDecimalSeparator();
            if (!values)
            {
                values.reset(new double[nRecords * (size_t)nKeys]());
                for (size_t k = 0; k < nRecords; k++)
                    records[k].m_adValues = &values[k * (size_t)nKeys];
            }
            for (size_t k = 0; k < nRecords; k++)
            {
                CGXSortKeyRecord& keys = records[k];
                if (k + kKeysAhead < nRecords)
                    PrefetchKeyText(records[k + kKeysAhead], i);
                double d = 0;
                if (e.sortType == gxSortDateTime)
                    ParseDate(keys.m_astrKeys[i], d);
                else
                    d = ParseNumber(keys.m_astrKeys[i], cDecimal);
                keys.m_adValues[i] = d;
            }
        }

        CPtrArray apKeys;
        apKeys.SetSize((INT_PTR)nRecords);
        for (size_t i = 0; i < nRecords; i++)
            apKeys.SetAt((INT_PTR)i, &records[i]);
        SortKeys(pGrid, sortInfo, apKeys);
        order.SetSize(apKeys.GetSize());
        for (INT_PTR i = 0; i < apKeys.GetSize(); i++)
            order.SetAt(i, (DWORD)((CGXSortKeyRecord*)apKeys[i])->m_nIndex);
    }
    catch (CUserException* e)
    {
        e->Delete();
        CString strAborted;
        strAborted.LoadString(GX_IDS_SORT_ABORTED);
        op.SetStatusText(strAborted);
        return;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        AfxMessageBox(GX_IDS_SORT_NOMEMORY);
        return;
    }
    catch (const std::bad_alloc&)
    {
        // Some of the sort's memory (the blocks of records and values, long texts) comes from the
        // runtime's new, which fails so.
        AfxMessageBox(GX_IDS_SORT_NOMEMORY);
        return;
    }
    catch (CNotSupportedException* e)
    {
        e->Delete();
        return;
    }

    CGXGridParam* pParam = pGrid->GetParam();
    (bRows ? pParam->m_nLastSortRow : pParam->m_nLastSortCol) = -1;
    (bRows ? pParam->m_nLastSortCol : pParam->m_nLastSortRow) = (int)sortInfo[0].nRC;
    pParam->m_bLastSortAscending = sortInfo[0].sortOrder == gxSortAscending;
    if (bRows)
        pGrid->ApplyRowOrder(range, &order, flags, gxDo);
    else
        pGrid->ApplyColOrder(range, &order, flags, gxDo);
    // The key texts are let go, each counted down in the cell's text, those of the records some
    // on fetched meanwhile.
    for (size_t k = 0; k < nRecords; k++)
    {
        if (k + kKeysAhead < nRecords)
            for (INT_PTR i = 0; i < nKeys; i++)
                PrefetchKeyText(records[k + kKeysAhead], i);
        records[k].m_astrKeys.RemoveAll();
    }
}

BOOL CGXGridSortImp::ApplyRowOrder(CGXGridCore* pGrid, const CGXCellRange& range, CObject* pOrder, UINT flags,
                                   int ctCmd)
{
    return ApplyOrder(pGrid, TRUE, range, pOrder, flags, ctCmd);
}

BOOL CGXGridSortImp::ApplyColOrder(CGXGridCore* pGrid, const CGXCellRange& range, CObject* pOrder, UINT flags,
                                   int ctCmd)
{
    return ApplyOrder(pGrid, FALSE, range, pOrder, flags, ctCmd);
}

BOOL CGXGridSortImp::ApplyOrder(CGXGridCore* pGrid, BOOL bRows, const CGXCellRange& range, CObject* pOrder,
                                UINT flags, int ctCmd)
{
    CDWordArray* pArray = dynamic_cast<CDWordArray*>(pOrder);
    if (pArray == NULL || pGrid->GetParam() == NULL)
        return FALSE;
    INT_PTR n = pArray->GetSize();
    std::vector<BYTE> seen((size_t)n, 0);
    for (INT_PTR i = 0; i < n; i++)
    {
        DWORD d = pArray->GetAt(i);
        if (d >= (DWORD)n || seen[d])
            return FALSE; // not a permutation of the block
        seen[d] = 1;
    }
    // Reordering rewrites every cell of the lines it reorders: protected cells refuse it as they
    // refuse any write. Giving back a failed step is never refused.
    ROWCOL nFirst = bRows ? range.top : range.left;
    if (n > 0 && ctCmd != gxRollback &&
        CGXCellWriteGate::RefusesLines(pGrid, bRows, nFirst, nFirst + (ROWCOL)n - 1))
        return FALSE;
    if (!(bRows ? pGrid->ReorderDataRows(range, *pArray) : pGrid->ReorderDataCols(range, *pArray)))
        return FALSE;
    CGXCellWriteGate::Written(pGrid);
    if (n > 0)
        pGrid->EndCopyModeOver(
            bRows ? CGXCellRange(range.top, 0, range.top + (ROWCOL)n - 1, pGrid->GetColCount())
                  : CGXCellRange(0, range.left, pGrid->GetRowCount(), range.left + (ROWCOL)n - 1));
    if (pGrid->m_pUserSelectRangeImp != NULL)
        pGrid->m_pUserSelectRangeImp->SetSelection(pGrid, NULL, 0, 0, 0, 0);
    CGXCellRange table;
    table.SetTable();
    pGrid->InvalidateFloatedCells(table);
    pGrid->InvalidateMergedCells(table);
    pGrid->FreeObjectCache();
    if (CGXData* pData = pGrid->GetParam()->GetData())
        pData->Recalc(TRUE);
    if (bRows)
        pGrid->UpdateAfterRowSort(range, flags, TRUE);
    else
        pGrid->UpdateAfterColSort(range, flags, TRUE);
    if (pGrid->UndoRecorder() != NULL && ctCmd != gxRollback && pGrid->GetParam()->IsUndoEnabled())
    {
        CDWordArray* pInverse = new CDWordArray;
        pInverse->SetSize(n);
        for (INT_PTR i = 0; i < n; i++)
            pInverse->SetAt(pArray->GetAt(i), (DWORD)i);
        CObject* pCmd = bRows ? pGrid->UndoRecorder()->CreateMoveDataRowsCmd(range, pInverse)
                              : pGrid->UndoRecorder()->CreateMoveDataColsCmd(range, pInverse);
        if (pCmd == NULL)
            delete pInverse;
        pGrid->AddCommand(pCmd, ctCmd);
    }
    return TRUE;
}

namespace
{
// The data object a reordering of lines goes to, or NULL when the grid keeps its lines: a locked
// read-only grid refuses the reordering, an Undo or a Redo included (which run with read-only
// cells unprotected), as it refuses a move of lines.
CGXData* ReorderedData(CGXGridCore* pGrid)
{
    if (CGXCellWriteGate::RefusesReorder(pGrid))
        return NULL;
    return pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
}
} // namespace

BOOL CGXGridSortImp::ReorderDataRows(CGXGridCore* pGrid, const CGXCellRange& range,
                                     const CDWordArray& awOrder)
{
    CGXData* pData = ReorderedData(pGrid);
    return pData != NULL && pData->ReorderRows(awOrder, range.top);
}

BOOL CGXGridSortImp::ReorderDataCols(CGXGridCore* pGrid, const CGXCellRange& range,
                                     const CDWordArray& awOrder)
{
    CGXData* pData = ReorderedData(pGrid);
    return pData != NULL && pData->ReorderCols(awOrder, range.left);
}

void CGXGridSortImp::UpdateAfterRowSort(CGXGridCore* pGrid, const CGXCellRange& range, UINT flags,
                                        BOOL bCreateHint)
{
    UpdateAfterSort(pGrid, TRUE, range, flags, bCreateHint);
}

void CGXGridSortImp::UpdateAfterColSort(CGXGridCore* pGrid, const CGXCellRange& range, UINT flags,
                                        BOOL bCreateHint)
{
    UpdateAfterSort(pGrid, FALSE, range, flags, bCreateHint);
}

void CGXGridSortImp::UpdateAfterSort(CGXGridCore* pGrid, BOOL bRows, const CGXCellRange& range, UINT flags,
                                     BOOL bCreateHint)
{
    // The current cell shows what now stands in it.
    pGrid->TransferCurrentCell(FALSE, GX_NOREDRAW, bCreateHint);
    pGrid->FreeObjectCache();
    if (!pGrid->GetParam()->m_bRedrawLocked)
        pGrid->RedrawAll(flags, FALSE);
    if (bCreateHint && pGrid->IsHintsEnabled())
    {
        if (bRows)
            pGrid->m_pUpdateHintImp->HintSortRows(pGrid, range, flags);
        else
            pGrid->m_pUpdateHintImp->HintSortCols(pGrid, range, flags);
    }
}

BOOL CGXGridSortImp::OnHeaderDblClk(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    const BOOL bRows = nRow == 0 && nCol != 0;
    if (pParam == NULL ||
        !(bRows ? pParam->m_bSortRowsOnDblClk : nCol == 0 && nRow != 0 && pParam->m_bSortColsOnDblClk))
        return FALSE;
    CGXSortInfoArray sortInfo;
    sortInfo.SetSize(1);
    CGXSortInfoEntry& e = sortInfo[0];
    e.nRC = bRows ? nCol : nRow;
    e.sortType = gxSortDetermine;
    int nLast = bRows ? pParam->m_nLastSortCol : pParam->m_nLastSortRow;
    e.sortOrder = nLast == (int)e.nRC && pParam->m_bLastSortAscending ? gxSortDescending : gxSortAscending;
    CGXCellRange table;
    table.SetTable();
    if (bRows)
        pGrid->SortRows(table, sortInfo, GX_UPDATENOW);
    else
        pGrid->SortCols(table, sortInfo, GX_UPDATENOW);
    pGrid->MoveCurrentCellBy(bRows ? 7 : 2, 1, TRUE);
    return TRUE;
}
