// CArchive: the buffer over the file, values and strings, and the class and object maps of the
// persistent object format.
#include "Archive.h"
#include "Exception.h"
#include "File.h"
#include <atomic>
#include <string.h>
#include <vector>

namespace
{
// Tags of the object format. A WORD tag is null, a new class record, a class index with the
// class bit, or an object index; indexes from wBigObjectTag on follow wBigObjectTag as a DWORD.
const WORD wNullTag = 0;
// This value also has the class bit set, but it cannot be mistaken for a class index: WriteClass
// uses the short form only up to index 0x7FFE, which gives 0xFFFE at most.
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const DWORD dwBigClassTag = 0x80000000;
const WORD wBigObjectTag = 0x7FFF;
// Lies well below dwBigClassTag, so an index can be combined with that bit and taken apart again
// without loss.
const DWORD nMaxMapCount = 0x3FFFFFFE;

// The archive whose ReadObject runs on this thread (the innermost, when several do), and how many
// threads have one: every CObject's destructor asks, and a thread_local costs a lock to reach.
thread_local CArchive* t_pLoading = NULL;
std::atomic<int> s_nThreadsLoading{0};

const UINT_PTR nClassBit = 1;
} // namespace

// A null object becomes 0, which IsClassEntry reports as "not a class". Code that wants a live
// object therefore has to compare with ObjectEntry(NULL) as well.
CArchive::LoadEntry CArchive::ObjectEntry(void* p)
{
    return (LoadEntry)p;
}

CArchive::LoadEntry CArchive::ClassEntry(CRuntimeClass* pClass)
{
    return (LoadEntry)pClass | nClassBit;
}

bool CArchive::IsClassEntry(LoadEntry entry)
{
    return (entry & nClassBit) != 0;
}

void* CArchive::EntryPointer(LoadEntry entry)
{
    return (void*)(entry & ~nClassBit);
}

// Without a usable caller's buffer the size is at least 128: a request for 100 bytes allocates
// 128. A caller's buffer of 64 bytes is used as it is, while one of 10 bytes is ignored and 128
// bytes are allocated instead. The map count starts at 1 because index 0 stands for null.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nMode(nMode), m_pFile(pFile), m_lpBufStart(NULL), m_lpBufCur(NULL),
      m_lpBufMax(NULL), m_nBufSize(nBufSize < 128 ? 128 : (UINT)nBufSize),
      // A caller's buffer must hold the largest value (8 bytes) with room to spare.
      m_bUserBuf(lpBuf != NULL && nBufSize >= 16), m_nObjectSchema((UINT)-1), m_nBytesStored(0),
      m_nMapCount(1), m_bCreatedIndexed(false), m_nLoadDepth(0), m_pOuterLoading(NULL)
{
    ASSERT(pFile != NULL);
    if (m_pFile != NULL)
        m_strFileName = m_pFile->GetFilePath();
    // The initialiser raised small sizes to 128; a smaller caller's buffer needs its real size
    // back, or the archive would run past its end.
    if (m_bUserBuf)
        m_nBufSize = (UINT)nBufSize;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // When loading, the buffer starts out empty, so the first read goes to the file. When storing,
    // the whole buffer is free room.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (CException* e)
        {
            TRACE("Archive %s could not be flushed when it was destroyed.\n", (LPCTSTR)m_strFileName);
            e->Delete();
        }
    }
    // Runs after a failed Close too, and clears the maps, which Close leaves alone. With
    // bNoFlushOnDelete it is the only step, so bytes still waiting in the buffer are dropped.
    Abort();
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

BOOL CArchive::IsBufferEmpty() const
{
    return IsLoading() ? m_lpBufCur == m_lpBufMax : m_lpBufCur == m_lpBufStart;
}

UINT CArchive::GetObjectSchema()
{
    // Handing the schema out resets it, so a second call gets (UINT)-1 unless another object or
    // class was read, or SetObjectSchema called, in between.
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

void CArchive::SetObjectSchema(UINT nSchema)
{
    m_nObjectSchema = nSchema;
}

void CArchive::ThrowArchive(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

// ---------------------------------------------------------------------------------------------
// The buffer

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::generic);
    // nBytesNeeded must not exceed the buffer size, since the bytes have to lie in one piece.
    // LoadValue asks for 8 at most, and the smallest buffer holds 16.
    if (Available() >= nBytesNeeded)
        return;
    // Keep what is unread at the front and fill the rest from the file.
    UINT nUnread = Available();
    // With 3 unread bytes at the end of a 4096-byte buffer and 8 needed, the 3 move to the front
    // and up to 4093 more are read behind them. The two ranges may overlap, hence memmove.
    if (nUnread > 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nUnread);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnread;
    while (Available() < nBytesNeeded)
    {
        // One read may return less than is needed, so the loop goes on until enough is there or
        // the file gives nothing more.
        UINT nRead = m_pFile->Read(m_lpBufMax, m_nBufSize - Available());
        if (nRead == 0)
            ThrowArchive(CArchiveException::endOfFile);
        m_lpBufMax += nRead;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (nMax == 0 || m_pFile == NULL)
        return 0;
    BYTE* lpTarget = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    // With a 4096-byte buffer holding 100 unread bytes and nMax 10000, the first pass copies those
    // 100, and the remaining 9900 are read directly into the caller's memory. Going around the
    // buffer keeps the byte order only because it is empty by then.
    while (nDone < nMax)
    {
        if (Available() == 0)
        {
            // Large remainders go straight from the file into the caller's memory.
            if (nMax - nDone >= m_nBufSize)
            {
                UINT nRead = m_pFile->Read(lpTarget + nDone, nMax - nDone);
                nDone += nRead;
                if (nRead == 0)
                    break;
                continue;
            }
            // The buffer is marked empty before the file is read, so a read that fails or returns
            // nothing leaves no stale bytes to be consumed.
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT nRead = m_pFile->Read(m_lpBufStart, m_nBufSize);
            if (nRead == 0)
                break;
            m_lpBufMax += nRead;
        }
        UINT nCopy = nMax - nDone < Available() ? nMax - nDone : Available();
        memcpy(lpTarget + nDone, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::generic);
    const BYTE* lpSource = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0)
    {
        // With a 4096-byte buffer holding 4000 bytes and nMax 10000, 96 bytes fill it up, the 4096
        // go to the file, and the other 9904 are written directly. The buffer has to go first, or
        // the bytes would reach the file out of order.
        UINT nRoom = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0)
        {
            WriteBuffer();
            if (nMax >= m_nBufSize)
            {
                m_pFile->Write(lpSource, nMax);
                m_nBytesStored += nMax;
                return;
            }
            continue;
        }
        UINT nCopy = nMax < nRoom ? nMax : nRoom;
        memcpy(m_lpBufCur, lpSource, nCopy);
        m_lpBufCur += nCopy;
        lpSource += nCopy;
        nMax -= nCopy;
    }
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsLoading())
    {
        // Give back what was read ahead, so the file stands right after the consumed bytes.
        if (Available() > 0)
            m_pFile->Seek(-(LONG)Available(), CFile::current);
        // The emptied buffer makes the next read start from the file's new position instead of
        // using the bytes just given back.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        return;
    }
    WriteBuffer();
    m_pFile->Flush();
}

// A full buffer goes to the file without flushing the file itself (that would wait for the disk
// every few kilobytes).
void CArchive::WriteBuffer()
{
    if (m_pFile != NULL && m_lpBufCur != m_lpBufStart)
    {
        UINT nPending = (UINT)(m_lpBufCur - m_lpBufStart);
        // The cursor goes back before the write. If the write throws, these bytes are not sent a
        // second time by a later Close, such as the one in the destructor, and they are not
        // counted as stored.
        m_lpBufCur = m_lpBufStart;
        m_pFile->Write(m_lpBufStart, nPending);
        m_nBytesStored += nPending;
    }
}

void CArchive::Close()
{
    // If the flush throws, the archive stays attached to the file; only Abort or a later Close
    // detaches it.
    Flush();
    m_pFile = NULL;
}

void CArchive::Abort()
{
    // The list of created objects is left alone here, because it belongs to a ReadObject that may
    // still be running; CLoadScope clears it when the outermost one ends.
    m_pFile = NULL;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_storeMap.Clear();
    m_loadArray.clear();
    m_loadedSchemas.clear();
    m_nMapCount = 1;
}

template <class T> void CArchive::StoreValue(const T& value)
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    // A value is not split across two buffers: with 4093 of 4096 bytes used, a double sends those
    // 4093 bytes to the file and starts at the front again.
    if ((size_t)(m_lpBufMax - m_lpBufCur) < sizeof(T))
        WriteBuffer();
    if (m_pFile == NULL)
        ThrowArchive(CArchiveException::generic);
    // The cursor can stand at any byte offset, so the value is copied bytewise rather than through
    // a typed pointer, which might be misaligned.
    memcpy(m_lpBufCur, &value, sizeof(T));
    m_lpBufCur += sizeof(T);
}

template <class T> void CArchive::LoadValue(T& value)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    // FillBuffer throws when the file ends too early, so the target is either loaded whole or left
    // untouched.
    if (Available() < sizeof(T))
        FillBuffer(sizeof(T));
    memcpy(&value, m_lpBufCur, sizeof(T));
    m_lpBufCur += sizeof(T);
}

// ---------------------------------------------------------------------------------------------
// Values

CArchive& CArchive::operator<<(BYTE by)
{
    StoreValue(by);
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    StoreValue(w);
    return *this;
}
CArchive& CArchive::operator<<(LONG l)
{
    StoreValue(l);
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw)
{
    StoreValue(dw);
    return *this;
}
CArchive& CArchive::operator<<(float f)
{
    StoreValue(f);
    return *this;
}
CArchive& CArchive::operator<<(double d)
{
    StoreValue(d);
    return *this;
}
CArchive& CArchive::operator<<(int i)
{
    StoreValue((LONG)i);
    return *this;
}
CArchive& CArchive::operator<<(short w)
{
    StoreValue((WORD)w);
    return *this;
}
CArchive& CArchive::operator<<(char ch)
{
    StoreValue((BYTE)ch);
    return *this;
}
CArchive& CArchive::operator<<(unsigned u)
{
    StoreValue((DWORD)u);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG ll)
{
    StoreValue(ll);
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG ull)
{
    StoreValue(ull);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    LoadValue(by);
    return *this;
}
CArchive& CArchive::operator>>(WORD& w)
{
    LoadValue(w);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l)
{
    LoadValue(l);
    return *this;
}
CArchive& CArchive::operator>>(DWORD& dw)
{
    LoadValue(dw);
    return *this;
}
CArchive& CArchive::operator>>(float& f)
{
    LoadValue(f);
    return *this;
}
CArchive& CArchive::operator>>(double& d)
{
    LoadValue(d);
    return *this;
}
CArchive& CArchive::operator>>(int& i)
{
    // Read through a local of the type operator<< stored, so that the width in the file stays the
    // same and a failed read leaves the caller's variable unchanged.
    LONG l = 0;
    LoadValue(l);
    i = (int)l;
    return *this;
}
CArchive& CArchive::operator>>(short& w)
{
    WORD wValue = 0;
    LoadValue(wValue);
    w = (short)wValue;
    return *this;
}
CArchive& CArchive::operator>>(char& ch)
{
    BYTE by = 0;
    LoadValue(by);
    ch = (char)by;
    return *this;
}
CArchive& CArchive::operator>>(unsigned& u)
{
    DWORD dw = 0;
    LoadValue(dw);
    u = (unsigned)dw;
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& ll)
{
    LoadValue(ll);
    return *this;
}
CArchive& CArchive::operator>>(ULONGLONG& ull)
{
    LoadValue(ull);
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFE still fits in the WORD, but 0xFFFF is the escape value, so a count of 65535 is
    // written as 0xFFFF followed by the DWORD 65535.
    if (dwCount < 0xFFFF)
        *this << (WORD)dwCount;
    else
        *this << (WORD)0xFFFF << dwCount;
}

DWORD CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    return dwCount;
}

// ---------------------------------------------------------------------------------------------
// Text lines

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz != NULL)
        Write(lpsz, (UINT)lstrlen(lpsz) * sizeof(TCHAR));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        return NULL;
    UINT nLen = 0;
    bool bAny = false;
    // One place is kept for the terminator. With nMax 5, the line "abcdef" comes back as "abcd"
    // and the next call returns "ef".
    while (nLen + 1 < nMax)
    {
        TCHAR ch;
        if (Read(&ch, sizeof ch) != sizeof ch)
            break;
        bAny = true;
        if (ch == '\n')
            break;
        lpsz[nLen++] = ch;
    }
    if (nLen > 0 && lpsz[nLen - 1] == '\r')
        --nLen;
    lpsz[nLen] = '\0';
    // An empty line returns an empty string rather than NULL, so a loop that stops at NULL does
    // not end at a blank line.
    return bAny ? lpsz : NULL;
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    bool bAny = false;
    TCHAR ch;
    while (Read(&ch, sizeof ch) == sizeof ch)
    {
        // Set even for a lone newline, so a blank line returns TRUE with an empty string, and only
        // the end of the file returns FALSE.
        bAny = true;
        if (ch == '\n')
            break;
        rString += ch;
    }
    int nLen = rString.GetLength();
    if (nLen > 0 && rString[nLen - 1] == '\r')
        rString = rString.Left(nLen - 1);
    return bAny;
}

// ---------------------------------------------------------------------------------------------
// Classes and objects

void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
}

void CArchive::MapObject(const CObject* pOb)
{
    if (pOb == NULL)
        return;
    // Nothing goes to the file here, so storing and loading code must map the same objects at the
    // same point of the stream. Otherwise the indexes that follow no longer match.
    CheckCount();
    if (IsStoring())
    {
        if (m_storeMap.Insert(pOb, m_nMapCount))
            ++m_nMapCount;
    }
    else
    {
        // Slot 0 is taken by null, so the first real entry gets index 1, as it does when storing.
        if (m_loadArray.empty())
            m_loadArray.push_back(ObjectEntry(NULL));
        m_loadArray.push_back(ObjectEntry(const_cast<CObject*>(pOb)));
        ++m_nMapCount;
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    if (pClassRef == NULL)
        ThrowArchive(CArchiveException::badClass);
    if (pClassRef->m_wSchema == 0xFFFF)
    {
        TRACE("Class %s cannot be written to an archive: it is not serialisable.\n",
              pClassRef->m_lpszClassName);
        AfxThrowNotSupportedException();
    }

    if (const size_t* pIndex = m_storeMap.Find(pClassRef))
    {
        // Index 5 is written as 0x8005. Index 0x7FFF no longer fits, so it becomes wBigObjectTag
        // followed by the DWORD 0x80007FFF.
        if (*pIndex < wBigObjectTag)
            *this << (WORD)(wClassTag | *pIndex);
        else
            *this << wBigObjectTag << (DWORD)(dwBigClassTag | *pIndex);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    // The class takes its number after its record and before the object's, and ReadClass counts in
    // the same order. For the first object of a class in a new archive, the class gets 1 and the
    // object 2; a second object of that class is written with tag 0x8001 and gets 3.
    m_storeMap.Insert(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (!IsStoring())
        ThrowArchive(CArchiveException::readOnly);
    if (pOb == NULL)
    {
        *this << wNullTag;
        return;
    }
    // An object met before is written as its index alone. This keeps shared objects shared after
    // loading and ends the recursion when objects refer to each other in a circle.
    if (const size_t* pIndex = m_storeMap.Find(pOb))
    {
        if (*pIndex < wBigObjectTag)
            *this << (WORD)*pIndex;
        else
            *this << wBigObjectTag << (DWORD)*pIndex;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Entered before its members are written, so they can refer back to it.
    m_storeMap.Insert(pOb, m_nMapCount++);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

UINT CArchive::LoadedSchema(const CRuntimeClass* pClass) const
{
    // Asked for every object read; older schemas are rare.
    if (m_loadedSchemas.empty())
        return pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    auto it = m_loadedSchemas.find(pClass);
    if (it != m_loadedSchemas.end())
        return it->second;
    return pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_loadArray.empty())
        m_loadArray.push_back(ObjectEntry(NULL));

    WORD wTag = 0;
    *this >> wTag;
    // Both tag forms are brought to 32 bits with the class bit on top: 0x0005 becomes 5, 0x8005
    // becomes 0x80000005, and the new class tag 0xFFFF becomes 0x80007FFF, which passes the class
    // test below as well.
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag))
    {
        // Null or a reference to an object: for ReadObject to resolve.
        if (pObTag == NULL)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef = NULL;
    UINT nSchema = 0;
    // The WORD has to be tested, not obTag: a reference to class index 0x7FFF in the long form
    // also yields 0x80007FFF.
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL)
            ThrowArchive(CArchiveException::badClass);
        // Only a serialisable class with a factory can come from a stream (CObject, CWnd, ... cannot).
        if (pClassRef->m_wSchema == 0xFFFF || pClassRef->m_pfnCreateObject == NULL)
            ThrowArchive(CArchiveException::badClass);
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema)
        {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                ThrowArchive(CArchiveException::badSchema);
            // Later objects of this class carry only its index, so the differing schema is kept
            // here for LoadedSchema to find.
            m_loadedSchemas[pClassRef] = nSchema;
        }
        CheckCount();
        m_loadArray.push_back(ClassEntry(pClassRef));
        ++m_nMapCount;
    }
    else
    {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The range is checked before the table is touched, and the entry must be a class, since
        // objects share the same numbering.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !IsClassEntry(m_loadArray[nClassIndex]))
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(EntryPointer(m_loadArray[nClassIndex]));
        nSchema = LoadedSchema(pClassRef);
    }

    // Checked before ReadObjectRecord creates anything, so a class of the wrong kind leaves no
    // object to clean up.
    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);

    // ReadObjectRecord takes the schema this way and sets m_nObjectSchema itself, just before
    // Serialize.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// One level of ReadObject creating an object. The outermost level makes the archive the one
// this thread's CObject destructors report to, and forgets the created objects when it ends:
// from then on they are the caller's.
class CArchive::CLoadScope
{
  public:
    explicit CLoadScope(CArchive* pArchive) : m_pArchive(pArchive)
    {
        if (m_pArchive->m_nLoadDepth++ == 0)
        {
            // Serialize may open and load a second archive. If B starts loading while A is, B
            // remembers A here and puts it back when it ends; the thread is counted once, for A.
            m_pArchive->m_pOuterLoading = t_pLoading;
            if (t_pLoading == NULL)
                s_nThreadsLoading++;
            t_pLoading = m_pArchive;
        }
    }
    ~CLoadScope()
    {
        if (--m_pArchive->m_nLoadDepth == 0)
        {
            t_pLoading = m_pArchive->m_pOuterLoading;
            if (t_pLoading == NULL)
                s_nThreadsLoading--;
            m_pArchive->m_pOuterLoading = NULL;
            // By now a failed load has already deleted its objects, because the catch block in
            // ReadObjectRecord runs while the scope still exists.
            m_pArchive->m_created.clear();
            m_pArchive->m_createdIndex.Clear();
            m_pArchive->m_bCreatedIndexed = false;
        }
    }
    CLoadScope(const CLoadScope&) = delete;
    CLoadScope& operator=(const CLoadScope&) = delete;

  private:
    CArchive* m_pArchive;
};

void AFXAPI AfxObjectDestroyed(CObject* pOb)
{
    // A thread that loads counts itself before it creates anything, so it never reads 0 here.
    if (s_nThreadsLoading.load(std::memory_order_relaxed) == 0)
        return;
    // The object may have been created by an outer archive rather than the innermost one, so the
    // whole chain is told.
    for (CArchive* pArchive = t_pLoading; pArchive != NULL; pArchive = pArchive->m_pOuterLoading)
        pArchive->ForgetObject(pOb);
}

void CArchive::ForgetObject(CObject* pOb)
{
    if (m_created.empty())
        return;
    if (!m_bCreatedIndexed)
    {
        // The first destruction: until now every entry was alive, so each pointer is there once.
        for (size_t i = 0; i < m_created.size(); ++i)
            if (m_created[i].p != NULL)
                m_createdIndex.Insert(m_created[i].p, i);
        m_bCreatedIndexed = true;
    }
    const size_t* pIndex = m_createdIndex.Find(pOb);
    if (pIndex == NULL)
        return;
    CreatedEntry& entry = m_created[*pIndex];
    // An object not yet entered in the load array has index SIZE_MAX and fails this test, as do
    // old indexes after Abort has emptied the array.
    if (entry.nLoadIndex < m_loadArray.size())
        m_loadArray[entry.nLoadIndex] = ObjectEntry(NULL); // references to it fail from now on
    entry.p = NULL;
    // The freed address may be given to an object created later in the same load, which then has
    // to be entered under its own position.
    m_createdIndex.Erase(pOb);
}

// Outer objects first: their destructors may delete what they own, which then drops out here.
void CArchive::DeleteCreatedSince(size_t nFirst)
{
    // The pointer is read afresh at each step. If entry 3 owns entry 4, deleting 3 destroys 4 as
    // well, ForgetObject sets its entry to NULL, and the delete at 4 does nothing. The table is
    // cut only after the loop, because ForgetObject still uses it while the destructors run.
    for (size_t i = nFirst; i < m_created.size(); ++i)
        delete m_created[i].p;
    m_created.shrink_to(nFirst);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectRecord(pClassRefRequested, false);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* pClassRefRequested)
{
    return ReadObjectRecord(pClassRefRequested, true);
}

CObject* CArchive::ReadObjectRecord(const CRuntimeClass* pClassRefRequested, bool bNewOnly)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL)
    {
        if (obTag == wNullTag)
            return NULL;
        // The null comparison also catches objects destroyed during the load, whose entries
        // ForgetObject has cleared.
        if (bNewOnly || obTag >= m_loadArray.size() || IsClassEntry(m_loadArray[obTag]) ||
            m_loadArray[obTag] == ObjectEntry(NULL))
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(EntryPointer(m_loadArray[obTag]));
        // ReadClass returns before its derivation check when it meets a reference, so the kind is
        // checked here on the object itself.
        if (pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    // Each level costs stack: a damaged or hostile file must not nest without end.
    if (m_nLoadDepth >= nMaxLoadDepth)
        ThrowArchive(CArchiveException::generic);
    CLoadScope scope(this);
    // These two positions mark where this level begins: whatever is added to either table from
    // here on belongs to this object or to objects read inside it, and is what a failure undoes.
    size_t nFirst = m_created.size();
    size_t nIndex = m_loadArray.size();
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    try
    {
        // Recorded before anything else that can throw, so the catch block finds the object in the
        // list and deletes it.
        m_created.push_back(CreatedEntry{pOb, SIZE_MAX});
        // Before the first destruction there is no index to keep up; ForgetObject then builds it
        // from the whole list.
        if (m_bCreatedIndexed)
            m_createdIndex.Insert(pOb, nFirst);
        CheckCount();
        // Entered before its members are read, so they can refer back to it.
        m_loadArray.push_back(ObjectEntry(pOb));
        m_created[nFirst].nLoadIndex = nIndex;
        ++m_nMapCount;
        // Set last, so that Serialize gets this object's schema. Reading a nested object
        // overwrites it, so Serialize has to call GetObjectSchema before it reads any.
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    }
    catch (...)
    {
        if (m_created.size() == nFirst) // not even recorded
            delete pOb;
        DeleteCreatedSince(nFirst);
        // Mapped objects loaded inside it may be gone with it: references to those fail too.
        for (size_t i = nIndex; i < m_loadArray.size(); ++i)
            if (!IsClassEntry(m_loadArray[i]))
                m_loadArray[i] = ObjectEntry(NULL);
        // The cleared entries stay in the array, so the numbering does not shift, and class
        // entries remain usable. Enclosing levels then clean up their own part in the same way as
        // the exception passes through them.
        throw;
    }
    return pOb;
}

// ---------------------------------------------------------------------------------------------
// Free operators

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    DWORD nLen = (DWORD)string.GetLength();
    // Length 254 takes one byte, 255 takes 0xFF and a WORD. Length 0xFFFE already needs the DWORD
    // form, because that WORD is the wide-character marker on loading.
    if (nLen < 0xFF)
        ar << (BYTE)nLen;
    else if (nLen < 0xFFFE)
        ar << (BYTE)0xFF << (WORD)nLen;
    else
        ar << (BYTE)0xFF << (WORD)0xFFFF << nLen;
    ar.Write((LPCTSTR)string, nLen * sizeof(TCHAR));
    return ar;
}

namespace
{
// Length prefix of a stored string; bWide is set by the wide-character marker.
DWORD ReadStringLength(CArchive& ar, bool& bWide)
{
    bWide = false;
    // The marker causes a second pass: 0xFF, 0xFFFE, 3 sets bWide and returns 3, which the caller
    // reads as 3 characters, or 6 bytes.
    for (;;)
    {
        BYTE bLen = 0;
        ar >> bLen;
        if (bLen < 0xFF)
            return bLen;
        WORD wLen = 0;
        ar >> wLen;
        if (wLen == 0xFFFE)
        {
            // The marker may come only once; the real length prefix follows.
            if (bWide)
                AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
            bWide = true;
            continue;
        }
        if (wLen < 0xFFFF)
            return wLen;
        DWORD dwLen = 0;
        ar >> dwLen;
        return dwLen;
    }
}
} // namespace

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    bool bWide = false;
    DWORD nLen = ReadStringLength(ar, bWide);
    // Read in pieces, so that a damaged length costs no more memory than the file really holds.
    const DWORD nPiece = 0x10000;
    std::vector<char> text;
    std::vector<WCHAR> wide;
    for (DWORD nDone = 0; nDone < nLen;)
    {
        // A length of 150000 is read as 65536, 65536 and 18928 characters. If the file ends early,
        // the exception comes before the string is assigned, so it keeps its old value.
        DWORD nCount = nLen - nDone < nPiece ? nLen - nDone : nPiece;
        UINT nBytes;
        void* pTarget;
        if (bWide)
        {
            wide.resize(nDone + nCount);
            // Taken again after each resize, which may have moved the characters to new memory.
            pTarget = wide.data() + nDone;
            nBytes = nCount * sizeof(WCHAR);
        }
        else
        {
            text.resize(nDone + nCount);
            pTarget = text.data() + nDone;
            nBytes = nCount;
        }
        if (ar.Read(pTarget, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        nDone += nCount;
    }
    if (nLen == 0)
        string.Empty();
    else if (bWide)
        string = CString(wide.data(), (int)nLen);
    else
        string = CString(text.data(), (int)nLen);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    // No class is requested, so an object of any kind is accepted; code that expects a certain
    // class must check it or call ReadObject with that class.
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    return ar << size.cx << size.cy;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    return ar << point.x << point.y;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    // The order of the fields is part of the file format and must match the loading operator; a
    // rectangle takes 16 bytes.
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    return ar >> size.cx >> size.cy;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    return ar >> point.x >> point.y;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
