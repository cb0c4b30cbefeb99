// CString: reference counting, copy-before-write and the string operations.
#include "String.h"
#include "Module.h"
#include "FixedAlloc.h"
#include <ctype.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The shared empty string: locked (-1), so it is never counted or freed.
struct
{
    // Must stay directly before the characters, since the text pointer is obtained from the header
    // through data().
    CStringData header;
    TCHAR chNil[2];
} g_nil = {{-1, 0, 0}, {0, 0}};

CStringData* NilData()
{
    return &g_nil.header;
}

LPTSTR NilString()
{
    return NilData()->data();
}

// Most strings are short (cell values, names): those of up to these many characters share one
// block size each (24, 32 and 48 bytes with the header) and come from blocks of many, instead of
// a heap call each, and grow in place up to it. Numbers read into cells mostly fit the smallest.
struct StringPool
{
    // Capacity in characters without the terminator; it doubles as the mark by which DeleteData
    // recognises the pool.
    int nChars;
    CFixedAlloc blocks;
};
// Must stay in ascending order, because NewData takes the first pool that fits.
StringPool g_stringPools[] = {
    {11, CFixedAlloc(sizeof(CStringData) + (11 + 1) * sizeof(TCHAR), alignof(CStringData), 1024)},
    {19, CFixedAlloc(sizeof(CStringData) + (19 + 1) * sizeof(TCHAR), alignof(CStringData), 1024)},
    {31, CFixedAlloc(sizeof(CStringData) + (31 + 1) * sizeof(TCHAR), alignof(CStringData), 512)},
};

// A counted buffer for at least nAlloc characters, its other counts still to be set.
CStringData* NewData(int nAlloc)
{
    CStringData* pData = NULL;
    for (StringPool& pool : g_stringPools)
        if (nAlloc <= pool.nChars)
        {
            pData = static_cast<CStringData*>(pool.blocks.Alloc());
            // Records the full capacity of the block, not the request: asking for 5 characters
            // gives nAllocLength 11. This allows growth in place and leads DeleteData to the right
            // pool.
            nAlloc = pool.nChars;
            break;
        }
    if (pData == NULL)
        pData = static_cast<CStringData*>(::operator new(sizeof(CStringData) + (nAlloc + 1) * sizeof(TCHAR)));
    pData->nAllocLength = nAlloc;
    return pData;
}

// Every buffer goes back where NewData took it from.
void DeleteData(CStringData* pData)
{
    // An exact match is enough: pooled buffers carry 11, 19 or 31, and heap buffers are larger
    // than 31. nAllocLength must therefore not change after NewData.
    for (StringPool& pool : g_stringPools)
        if (pData->nAllocLength == pool.nChars)
        {
            pool.blocks.Free(pData);
            return;
        }
    ::operator delete(pData);
}

bool IsSpace(TCHAR ch)
{
    // isspace is undefined for negative values other than EOF, which plain char gives for ANSI
    // characters above 0x7F where it is signed.
    return isspace(static_cast<unsigned char>(ch)) != 0;
}
} // namespace

const CString& AFXAPI AfxGetEmptyString()
{
    static const CString empty;
    return empty;
}

// Construction

void CString::Init()
{
    // Drops the old pointer without releasing it, so use it only on a new string or after the
    // buffer has been released or handed over.
    m_pchData = NilString();
}

CString::CString()
{
    Init();
}

CString::CString(const CString& stringSrc)
{
    CStringData* pSrc = stringSrc.GetData();
    // A count of zero or more may be shared. Negative means locked, which needs a real copy, or
    // the shared empty string, for which AssignCopy with length 0 ends at the same empty string.
    if (pSrc->nRefs >= 0)
    {
        m_pchData = stringSrc.m_pchData;
        ::InterlockedIncrement(&pSrc->nRefs);
    }
    else
    {
        Init();
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    }
}

CString::CString(CString&& stringSrc) noexcept
{
    // Takes over the buffer with its reference; the count stays as it is because the source lets
    // go of it.
    m_pchData = stringSrc.m_pchData;
    stringSrc.Init();
}

CString::CString(TCHAR ch, int nRepeat)
{
    Init();
    if (nRepeat > 0)
    {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCSTR lpsz)
{
    Init();
    // A pointer whose high bits are zero is a string resource ID made by MAKEINTRESOURCE. NULL
    // passes that test too, so it is excluded first.
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    else
        AssignCopy(SafeStrlen(lpsz), lpsz);
}

CString::CString(LPCSTR lpch, int nLength)
{
    Init();
    // The length is taken as given, without looking for a terminator, so the source must hold
    // nLength readable characters.
    if (lpch != NULL && nLength > 0)
        AssignCopy(nLength, lpch);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz))
{
}

CString::CString(LPCWSTR lpsz) : CString(lpsz, lpsz != NULL ? lstrlenW(lpsz) : 0)
{
}

CString::CString(LPCWSTR lpch, int nLength)
{
    Init();
    if (lpch == NULL || nLength <= 0)
        return;
    // The first call only measures. The byte count can exceed nLength, since one wide character
    // may need several bytes in the ANSI code page.
    int nLen = ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, NULL, 0, NULL, NULL);
    if (nLen <= 0)
        return;
    // Also sets the terminator, which the conversion does not write when it is given an explicit
    // length.
    AllocBuffer(nLen);
    ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, m_pchData, nLen, NULL, NULL);
}

CString::~CString()
{
    Release();
}

// Implementation

int CString::SafeStrlen(LPCTSTR lpsz)
{
    return lpsz == NULL ? 0 : static_cast<int>(strlen(lpsz));
}

// Points the string at a new buffer with one reference, its length already nLen but its characters
// not yet filled in. The old buffer is not released: a caller that still needs it must keep its
// header and release it afterwards.
void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0)
    {
        Init();
        return;
    }
    CStringData* pData = NewData(nLen);
    pData->nRefs = 1;
    pData->nDataLength = nLen;
    pData->data()[nLen] = '\0';
    m_pchData = pData->data();
}

void CString::Release(CStringData* pData)
{
    // The empty string is never counted. A locked buffer goes from -1 to -2 and so is freed like
    // one whose last reference goes.
    if (pData != NilData() && ::InterlockedDecrement(&pData->nRefs) <= 0)
        DeleteData(pData);
}

void CString::Release()
{
    Release(GetData());
    Init();
}

void CString::CopyBeforeWrite()
{
    CStringData* pData = GetData();
    if (pData->nRefs > 1)
    {
        // AllocBuffer repoints m_pchData, so the old text is reached through pData and released
        // only after the copy. The extra byte copied is the terminator.
        AllocBuffer(pData->nDataLength);
        memcpy(m_pchData, pData->data(), pData->nDataLength + 1);
        Release(pData);
    }
}

// For callers that overwrite everything: when a new buffer is needed the old text is discarded,
// not copied.
void CString::AllocBeforeWrite(int nLen)
{
    CStringData* pData = GetData();
    if (pData->nRefs > 1 || nLen > pData->nAllocLength || pData == NilData())
    {
        Release();
        AllocBuffer(nLen);
    }
}

void CString::AssignCopy(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen <= 0)
    {
        // Shared and ordinary buffers are given up, which returns the string to the shared empty
        // one.
        if (GetData()->nRefs >= 0 || GetData() == NilData())
            Release();
        else
        {
            // A locked buffer stays ours; it just becomes empty.
            GetData()->nDataLength = 0;
            m_pchData[0] = '\0';
        }
        return;
    }
    // The source may lie inside our own buffer.
    if (GetData()->nRefs <= 1 && GetData() != NilData() && nSrcLen <= GetData()->nAllocLength)
    {
        // Reuses the buffer when it is ours alone and large enough; memmove because the ranges may
        // overlap.
        memmove(m_pchData, lpszSrcData, nSrcLen);
    }
    else
    {
        // The source may also lie in the old buffer, so that one is released only after the copy.
        CStringData* pOld = GetData();
        AllocBuffer(nSrcLen);
        memcpy(m_pchData, lpszSrcData, nSrcLen);
        Release(pOld);
    }
    GetData()->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = '\0';
}

// Expects a new, empty string: AllocBuffer replaces the buffer without releasing one already held.
void CString::ConcatCopy(int nSrc1Len, LPCTSTR lpszSrc1Data, int nSrc2Len, LPCTSTR lpszSrc2Data)
{
    int nNewLen = nSrc1Len + nSrc2Len;
    if (nNewLen == 0)
        return;
    AllocBuffer(nNewLen);
    memcpy(m_pchData, lpszSrc1Data, nSrc1Len);
    memcpy(m_pchData + nSrc1Len, lpszSrc2Data, nSrc2Len);
}

void CString::ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    CStringData* pData = GetData();
    if (pData->nRefs > 1 || pData == NilData() || pData->nDataLength + nSrcLen > pData->nAllocLength)
    {
        // Grow by half again so repeated appends stay linear.
        int nLen = pData->nDataLength;
        int nAlloc = nLen + nSrcLen;
        // Only a buffer we alone hold gets the reserve, since it has shown that it is being
        // appended to. With 30 characters held and 10 added, 40 becomes 60; a first append or one
        // to a shared buffer asks for 40 only.
        if (pData->nRefs <= 1 && pData != NilData())
            nAlloc += nAlloc / 2;
        CStringData* pNew = NewData(nAlloc);
        pNew->nRefs = 1;
        pNew->nDataLength = nLen;
        memcpy(pNew->data(), m_pchData, nLen);
        memcpy(pNew->data() + nLen, lpszSrcData, nSrcLen);
        m_pchData = pNew->data();
        // Comes last because both copies may have read from the old buffer.
        Release(pData);
    }
    else
    {
        // No reallocation: the text goes over the old terminator, and a new one is set below.
        memmove(m_pchData + pData->nDataLength, lpszSrcData, nSrcLen);
    }
    GetData()->nDataLength += nSrcLen;
    m_pchData[GetData()->nDataLength] = '\0';
}

// Attributes

void CString::Empty()
{
    // Emptied by the hundred thousand, mostly when already empty: the shared empty string stays.
    if (GetData() == NilData())
        return;
    AssignCopy(0, NULL);
}

TCHAR CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    // Where ASSERT is compiled out, a bad index yields a zero character instead of a read outside
    // the text.
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength())
        return;
    // Other strings may share this buffer and must not see the change.
    CopyBeforeWrite();
    m_pchData[nIndex] = ch;
}

// Assignment and concatenation

const CString& CString::operator=(const CString& stringSrc)
{
    // Covers self-assignment and two strings that already share a buffer; the count is right as it
    // stands.
    if (m_pchData == stringSrc.m_pchData)
        return *this;
    CStringData* pSrc = stringSrc.GetData();
    if ((GetData()->nRefs < 0 && GetData() != NilData()) || pSrc->nRefs < 0)
    {
        // Locked buffers are never shared.
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    }
    else
    {
        // Our old buffer is a different one, and the source holds its own reference, so this
        // release cannot free pSrc.
        Release();
        m_pchData = stringSrc.m_pchData;
        ::InterlockedIncrement(&pSrc->nRefs);
    }
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (this != &stringSrc)
    {
        // A locked buffer must stay with this string, so the text is copied into it rather than
        // the pointer taken.
        if (GetData()->nRefs < 0 && GetData() != NilData())
        {
            AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
        }
        else
        {
            Release();
            m_pchData = stringSrc.m_pchData;
            // Our string now owns the reference, so the source must forget it or it would be
            // released twice.
            stringSrc.Init();
        }
    }
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    // A single character without a terminator will do, as AssignCopy goes by the length.
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(SafeStrlen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(LPCWSTR lpsz)
{
    CString str(lpsz);
    AssignCopy(str.GetLength(), str.m_pchData);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

const CString& CString::operator+=(const CString& string)
{
    if (string.m_pchData == m_pchData)
    {
        // Built from pointer and length to force a real copy; the copy constructor would only
        // share the same buffer.
        CString copy(string.m_pchData, string.GetLength());
        ConcatInPlace(copy.GetLength(), copy.m_pchData);
    }
    else
        ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    // The text may point into our own buffer, which the append can move.
    CString copy(lpsz, SafeStrlen(lpsz));
    ConcatInPlace(copy.GetLength(), copy.m_pchData);
    return *this;
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    CString s;
    // Allocates once for the exact total, unlike a copy followed by an append. The result is new,
    // as ConcatCopy requires.
    s.ConcatCopy(string1.GetLength(), string1.m_pchData, string2.GetLength(), string2.m_pchData);
    return s;
}

CString AFXAPI operator+(const CString& string, TCHAR ch)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, 1, &ch);
    return s;
}

CString AFXAPI operator+(TCHAR ch, const CString& string)
{
    CString s;
    s.ConcatCopy(1, &ch, string.GetLength(), string.m_pchData);
    return s;
}

CString AFXAPI operator+(const CString& string, LPCTSTR lpsz)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, CString::SafeStrlen(lpsz), lpsz);
    return s;
}

CString AFXAPI operator+(LPCTSTR lpsz, const CString& string)
{
    CString s;
    s.ConcatCopy(CString::SafeStrlen(lpsz), lpsz, string.GetLength(), string.m_pchData);
    return s;
}

// Comparison

int CString::Compare(LPCTSTR lpsz) const
{
    // NULL compares as an empty string here and in the three methods that follow.
    return strcmp(m_pchData, lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return _stricmp(m_pchData, lpsz ? lpsz : "");
}

int CString::Collate(LPCTSTR lpsz) const
{
    // The order depends on the C runtime's current locale, unlike Compare, which goes by character
    // values.
    return strcoll(m_pchData, lpsz ? lpsz : "");
}

int CString::CollateNoCase(LPCTSTR lpsz) const
{
    return _stricoll(m_pchData, lpsz ? lpsz : "");
}

bool AFXAPI operator==(const CString& s1, const CString& s2)
{
    // Differing lengths settle it without reading the text.
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}
bool AFXAPI operator==(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) == 0;
}
bool AFXAPI operator==(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) == 0;
}
bool AFXAPI operator!=(const CString& s1, const CString& s2)
{
    return !(s1 == s2);
}
bool AFXAPI operator!=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) != 0;
}
bool AFXAPI operator!=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) != 0;
}
bool AFXAPI operator<(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) < 0;
}
bool AFXAPI operator<(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) < 0;
}
bool AFXAPI operator<(LPCTSTR s1, const CString& s2)
{
    // The operands are swapped for Compare, so the test is mirrored: s1 < s2 holds when s2
    // compares greater than s1.
    return s2.Compare(s1) > 0;
}
bool AFXAPI operator>(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) < 0;
}
bool AFXAPI operator<=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) >= 0;
}
bool AFXAPI operator>=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) <= 0;
}

// Extraction

CString CString::Mid(int nFirst) const
{
    // A negative nFirst makes this count too large, which the other overload cuts back to the
    // whole string.
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    int nLength = GetLength();
    // Clamped by subtraction, as nFirst + nCount could overflow. On "HELLO", Mid(3, 10) becomes a
    // count of 2 and gives "LO"; a start past the end gives an empty string.
    if (nFirst > nLength)
        nCount = 0;
    else if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    // The whole string is returned as a shared buffer without copying characters.
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    return CString(m_pchData, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    // On "HELLO", Right(2) starts at 5 - 2 = 3 and gives "LO".
    return CString(m_pchData + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    // A NULL set accepts no character, so the result is empty; in SpanExcluding it stops at none
    // and the whole string comes back.
    return Left(static_cast<int>(strspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left(static_cast<int>(strcspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

// In-place changes

void CString::MakeUpper()
{
    // The runtime function changes the characters in place, so the buffer must be ours first; the
    // length stays the same.
    CopyBeforeWrite();
    _strupr(m_pchData);
}

void CString::MakeLower()
{
    CopyBeforeWrite();
    _strlwr(m_pchData);
}

void CString::MakeReverse()
{
    CopyBeforeWrite();
    _strrev(m_pchData);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetLength(); ++i)
    {
        if (m_pchData[i] == chOld)
        {
            // The copy is put off until the first match, so a string without one keeps sharing its
            // buffer. m_pchData may change here, which is why the loop indexes it afresh each
            // time.
            if (nCount++ == 0)
                CopyBeforeWrite();
            m_pchData[i] = chNew;
        }
    }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    int nOldLen = SafeStrlen(lpszOld);
    // An empty search text would match at every position without moving on.
    if (nOldLen == 0)
        return 0;
    int nNewLen = SafeStrlen(lpszNew);
    int nCount = 0;
    // Counts matches that do not overlap, moving past each one, just as the replacing loop does.
    for (LPCTSTR p = strstr(m_pchData, lpszOld); p != NULL; p = strstr(p + nOldLen, lpszOld))
        ++nCount;
    if (nCount == 0)
        return 0;

    CString result;
    // The exact final length: replacing "-" by "::" in "a-b-c" gives 5 + 2 * (2 - 1) = 7.
    int nResultLen = GetLength() + nCount * (nNewLen - nOldLen);
    if (nResultLen > 0)
    {
        result.GetBuffer(nResultLen);
        // The buffer is reserved but logically empty, so the appends below fill it without growing
        // it.
        result.GetData()->nDataLength = 0;
        result.m_pchData[0] = '\0';
    }
    LPCTSTR pStart = m_pchData;
    for (LPCTSTR p = strstr(pStart, lpszOld); p != NULL; p = strstr(pStart, lpszOld))
    {
        // Building in a separate string leaves our text, and any argument pointing into it,
        // unchanged until the end.
        result.ConcatInPlace(static_cast<int>(p - pStart), pStart);
        result.ConcatInPlace(nNewLen, lpszNew);
        pStart = p + nOldLen;
    }
    result.ConcatInPlace(static_cast<int>(m_pchData + GetLength() - pStart), pStart);
    *this = result;
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    CopyBeforeWrite();
    LPTSTR pDest = m_pchData;
    // Compacts in one pass: pDest never gets ahead of pSrc, so no unread character is overwritten.
    for (LPCTSTR pSrc = m_pchData; *pSrc; ++pSrc)
    {
        if (*pSrc != chRemove)
            *pDest++ = *pSrc;
    }
    int nCount = static_cast<int>(m_pchData + GetLength() - pDest);
    if (nCount > 0)
    {
        *pDest = '\0';
        GetData()->nDataLength -= nCount;
    }
    return nCount;
}

int CString::Insert(int nIndex, TCHAR ch)
{
    return Insert(nIndex, CString(ch));
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // An index past the end appends.
    if (nIndex > nLength)
        nIndex = nLength;
    int nInsert = SafeStrlen(pstr);
    if (nInsert == 0)
        return nLength;
    // Saved before the cut below. For index 0 it shares our buffer, which makes GetBufferSetLength
    // work on a copy and leaves the tail whole.
    CString tail = Mid(nIndex);
    CString insert(pstr, nInsert); // pstr may point into our own buffer
    // Cuts the text to the part before the insertion; the insert and the tail are then appended to
    // it.
    GetBufferSetLength(nIndex);
    ConcatInPlace(nInsert, insert);
    ConcatInPlace(tail.GetLength(), tail);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // With an index past the end this goes negative, so nothing is deleted.
    if (nCount > nLength - nIndex)
        nCount = nLength - nIndex;
    if (nCount > 0)
    {
        CopyBeforeWrite();
        // The + 1 takes the terminator along: deleting 2 at index 1 of "ABCDE" moves 3 characters,
        // "DE" and the zero.
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLength - nIndex - nCount + 1);
        GetData()->nDataLength = nLength - nCount;
    }
    return GetLength();
}

void CString::TrimRight()
{
    int nLength = GetLength();
    while (nLength > 0 && IsSpace(m_pchData[nLength - 1]))
        --nLength;
    // Called only when something was trimmed, because it would otherwise unshare the buffer for
    // nothing.
    if (nLength != GetLength())
        GetBufferSetLength(nLength);
}

void CString::TrimRight(TCHAR chTarget)
{
    int nLength = GetLength();
    while (nLength > 0 && m_pchData[nLength - 1] == chTarget)
        --nLength;
    if (nLength != GetLength())
        GetBufferSetLength(nLength);
}

void CString::TrimRight(LPCTSTR lpszTargets)
{
    if (lpszTargets == NULL)
        return;
    int nLength = GetLength();
    while (nLength > 0 && strchr(lpszTargets, m_pchData[nLength - 1]) != NULL)
        --nLength;
    if (nLength != GetLength())
        GetBufferSetLength(nLength);
}

void CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsSpace(m_pchData[n]))
        ++n;
    // With nothing to trim n is 0, and Delete leaves the buffer untouched and still shared.
    Delete(0, n);
}

void CString::TrimLeft(TCHAR chTarget)
{
    int n = 0;
    while (n < GetLength() && m_pchData[n] == chTarget)
        ++n;
    Delete(0, n);
}

void CString::TrimLeft(LPCTSTR lpszTargets)
{
    if (lpszTargets == NULL)
        return;
    int n = 0;
    while (n < GetLength() && strchr(lpszTargets, m_pchData[n]) != NULL)
        ++n;
    Delete(0, n);
}

// Searching

int CString::Find(TCHAR ch) const
{
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    LPCTSTR p = strchr(m_pchData + nStart, ch);
    // The result counts from the start of the string, not from nStart.
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // A start equal to the length is allowed, unlike in the character search, so an empty lpszSub
    // is found there.
    if (lpszSub == NULL || nStart > GetLength())
        return -1;
    LPCTSTR p = strstr(m_pchData + nStart, lpszSub);
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::ReverseFind(TCHAR ch) const
{
    LPCTSTR p = strrchr(m_pchData, ch);
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    LPCTSTR p = strpbrk(m_pchData, lpszCharSet ? lpszCharSet : "");
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

// Formatting

void AFX_CDECL CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // If the resource is not found the format is empty, and so is the result.
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    // The format comes from the resources, so it cannot be checked at compile time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    FormatV(strFormat, argList);
#pragma GCC diagnostic pop
    va_end(argList);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL)
    {
        Empty();
        return;
    }
    va_list argCount;
    // Measuring uses up an argument list, so it works on a copy and argList stays fresh for the
    // real formatting.
    va_copy(argCount, argList);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int nLength = _vscprintf(lpszFormat, argCount);
    va_end(argCount);
    // Covers both an empty result and the negative value returned for a formatting error.
    if (nLength <= 0)
    {
        Empty();
        return;
    }
    // The format may be our own text: build into a new string first.
    CString result;
    result.AllocBuffer(nLength);
    _vsnprintf(result.m_pchData, nLength + 1, lpszFormat, argList);
#pragma GCC diagnostic pop
    result.m_pchData[nLength] = '\0';
    *this = static_cast<CString&&>(result);
}

BOOL CString::LoadString(UINT nID)
{
    // String resources are stored in blocks of 16 with IDs from 1, so string 100 is in block (100
    // >> 4) + 1 = 7.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA((nID >> 4) + 1), RT_STRING);
    LPCWSTR pText = NULL;
    // With a zero buffer size LoadStringW hands out the resource text itself.
    int nLength = ::LoadStringW(hInst, nID, reinterpret_cast<LPWSTR>(&pText), 0);
    if (nLength <= 0 || pText == NULL)
    {
        Empty();
        return FALSE;
    }
    *this = CString(pText, nLength);
    // The resource text has no guaranteed terminator, which is why the assignment above passes its
    // length.
    return TRUE;
}

// BSTR

BSTR CString::AllocSysString() const
{
    int nLen = ::MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), NULL, 0);
    // Allocates nLen characters plus a terminator, which SysAllocStringLen sets itself; the text
    // is converted straight into it.
    BSTR bstr = ::SysAllocStringLen(NULL, nLen);
    if (bstr != NULL && nLen > 0)
        ::MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), bstr, nLen);
    return bstr;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    int nLen = ::MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), NULL, 0);
    // Resizes the caller's BSTR, so *pbstr may change; on failure NULL is returned.
    if (!::SysReAllocStringLen(pbstr, NULL, nLen))
        return NULL;
    if (nLen > 0)
        ::MultiByteToWideChar(CP_ACP, 0, m_pchData, GetLength(), *pbstr, nLen);
    return *pbstr;
}

// Direct buffer access

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    CStringData* pData = GetData();
    // A new buffer is needed when this one is shared or too small. Existing text is kept, so the
    // request is raised to at least its length.
    if (pData->nRefs > 1 || nMinBufLength > pData->nAllocLength)
    {
        int nLength = pData->nDataLength;
        if (nMinBufLength < nLength)
            nMinBufLength = nLength;
        AllocBuffer(nMinBufLength);
        memcpy(m_pchData, pData->data(), nLength + 1);
        GetData()->nDataLength = nLength;
        Release(pData);
    }
    // For an empty string and a request of 0 this is the shared empty string, which must not be
    // written to.
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    CopyBeforeWrite();
    if (GetData() == NilData())
        return;
    // A negative length means the caller wrote a terminated text; the search stops at the capacity
    // in case no zero is found.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, GetData()->nAllocLength));
    if (nNewLength > GetData()->nAllocLength)
        nNewLength = GetData()->nAllocLength;
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    GetBuffer(nNewLength);
    if (GetData() != NilData())
    {
        // When the text gets longer, the characters between the old and new length are undefined
        // until the caller fills them.
        GetData()->nDataLength = nNewLength;
        m_pchData[nNewLength] = '\0';
    }
    return m_pchData;
}

void CString::FreeExtra()
{
    CStringData* pData = GetData();
    if (pData == NilData() || pData->nDataLength == pData->nAllocLength)
        return;
    long nRefs = pData->nRefs;
    // Small sizes are still rounded up to a pool's capacity, so some spare room can remain.
    AllocBuffer(pData->nDataLength);
    memcpy(m_pchData, pData->data(), pData->nDataLength);
    if (GetData() != NilData() && nRefs < 0)
        GetData()->nRefs = nRefs; // stays locked
    Release(pData);
}

LPTSTR CString::LockBuffer()
{
    // GetBuffer(0) first gives us an unshared buffer; -1 then makes later copies duplicate the
    // text instead of sharing it.
    LPTSTR lpsz = GetBuffer(0);
    if (GetData() != NilData())
        GetData()->nRefs = -1;
    return lpsz;
}

void CString::UnlockBuffer()
{
    // One reference, since a locked buffer has no other holders; from here on it can be shared
    // again.
    if (GetData() != NilData())
        GetData()->nRefs = 1;
}

// %1/%2 inserts

void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    // Collected separately, because the format or an insert may point into rString.
    CString result;
    for (LPCTSTR p = lpszFormat ? lpszFormat : ""; *p; ++p)
    {
        // Only %1 to %9 within nString are replaced. With two inserts, "%3" stays in the text as
        // it is, as does any other percent sign.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && p[1] - '1' < nString)
        {
            LPCTSTR lpszInsert = rglpsz[p[1] - '1'];
            result += lpszInsert ? lpszInsert : "";
            ++p;
        }
        else
            result += *p;
    }
    rString = result;
}

void AFXAPI AfxFormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString)
{
    CString strFormat;
    if (!strFormat.LoadString(nIDS))
    {
        TRACE1("Error: string resource %u not found\n", nIDS);
        rString.Empty();
        return;
    }
    AfxFormatStrings(rString, strFormat, rglpsz, nString);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    // The address of the single parameter serves as an array of one insert.
    AfxFormatStrings(rString, nIDS, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    LPCTSTR rglpsz[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, rglpsz, 2);
}
