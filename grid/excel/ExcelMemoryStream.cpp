/*
 * Serves COM stream calls from a byte range in memory, which is either the object's own vector or
 * a view that a shared keeper holds alive. Reading, seeking and sizing go by one pointer, one size
 * and one position, whichever of the two is behind them. A call that changes bytes first brings
 * them into the vector through Own, and calls it again afterwards because the vector may have
 * moved. Load and Save carry the whole contents from and to another stream.
 */
#include "ExcelMemoryStream.h"
#include <string.h>

void CGXExcelMemoryStream::Own(BOOL bCopyView)
{
    // Without a keeper the bytes are in m_bytes already, and only the pointer and size are
    // refreshed.
    if (m_pKeeper != NULL)
    {
        if (bCopyView)
            m_bytes.assign(m_pData, m_pData + m_nSize);
        // Let go only after the copy, since m_pData points into what the keeper holds.
        m_pKeeper.reset();
    }
    m_pData = m_bytes.data();
    m_nSize = (ULONG)m_bytes.size();
}

HRESULT CGXExcelMemoryStream::Load(IStream* pStream)
{
    m_bytes.clear();
    // Drops a view without copying it: its bytes are about to be replaced.
    Own(FALSE);
    m_nPos = 0;
    LARGE_INTEGER zero = {};
    HRESULT hr = pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    BYTE block[0x10000];
    while (SUCCEEDED(hr))
    {
        ULONG nRead = 0;
        hr = pStream->Read(block, sizeof(block), &nRead);
        // A short read does not end the loop, only a count of 0 or a failure.
        if (FAILED(hr) || nRead == 0)
            break;
        m_bytes.insert(m_bytes.end(), block, block + nRead);
    }
    // The inserts may have reallocated the vector. After a failure the bytes read so far stay as
    // the contents.
    Own(FALSE);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CGXExcelMemoryStream::Save(IStream* pStream, ULONG nBlock) const
{
    LARGE_INTEGER zero = {};
    HRESULT hr = pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    for (ULONG nDone = 0; SUCCEEDED(hr) && nDone < GetSize();)
    {
        // With the default block, 150000 bytes go out as 65536, 65536 and 18928. nBlock must not
        // be 0, or nDone would stand still.
        ULONG nChunk = GetSize() - nDone < nBlock ? GetSize() - nDone : nBlock;
        ULONG nWritten = 0;
        hr = pStream->Write(m_pData + nDone, nChunk, &nWritten);
        // A short write counts as a failure, so nDone can advance by the full chunk.
        if (SUCCEEDED(hr) && nWritten != nChunk)
            hr = STG_E_WRITEFAULT;
        nDone += nChunk;
    }
    if (SUCCEEDED(hr))
    {
        // An older, longer workbook must not leave its tail behind the new one.
        ULARGE_INTEGER size;
        size.QuadPart = GetSize();
        hr = pStream->SetSize(size);
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) ||
        IsEqualIID(riid, IID_IStream))
    {
        *ppv = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CGXExcelMemoryStream::AddRef()
{
    return (ULONG)++m_nRefs;
}

ULONG STDMETHODCALLTYPE CGXExcelMemoryStream::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    LONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return (ULONG)n;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    // The position may lie past the end after a Seek or a SetSize; the test keeps the unsigned
    // difference from wrapping.
    ULONG nLeft = m_nPos < GetSize() ? GetSize() - m_nPos : 0;
    ULONG n = cb < nLeft ? cb : nLeft;
    // The handlers read a field or a formula's tokens at a time, mostly a few bytes: copied here
    // in words that may overlap, not by a call.
    BYTE* pTo = static_cast<BYTE*>(pv);
    if (n > 0 && n < 8)
        for (ULONG i = 0; i < n; i++)
            pTo[i] = m_pData[m_nPos + i];
    else if (n >= 8 && n <= 32)
    {
        const BYTE* pFrom = m_pData + m_nPos;
        // For n = 20 the loop copies bytes 0-7 and 8-15, and the last word bytes 12-19, so 12-15
        // are copied twice and nothing past n is touched.
        for (ULONG i = 0; i + 8 < n; i += 8)
            memcpy(pTo + i, pFrom + i, 8);
        memcpy(pTo + n - 8, pFrom + n - 8, 8);
    }
    else if (n > 32)
        memcpy(pTo, m_pData + m_nPos, n);
    m_nPos += n;
    if (pcbRead != NULL)
        *pcbRead = n;
    // The end of the data is no error: the caller sees it by a count below cb.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (pcbWritten != NULL)
        *pcbWritten = 0;
    // The end of the write must fit a ULONG, so that m_nPos + cb below cannot wrap.
    if (cb > 0xFFFFFFFFu - m_nPos)
        return STG_E_MEDIUMFULL;
    Own(TRUE);
    // After a seek past the end, resize fills the gap with zeros. A write inside the contents
    // leaves the size alone.
    if (m_nPos + cb > GetSize())
        m_bytes.resize(m_nPos + cb);
    if (cb > 0)
        memcpy(m_bytes.data() + m_nPos, pv, cb);
    Own(FALSE);
    m_nPos += cb;
    if (pcbWritten != NULL)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Seek(LARGE_INTEGER move, DWORD dwOrigin,
                                                     ULARGE_INTEGER* pNewPos)
{
    LONGLONG nBase = dwOrigin == STREAM_SEEK_SET   ? 0
                     : dwOrigin == STREAM_SEEK_CUR ? m_nPos
                                                   : (LONGLONG)GetSize();
    if (dwOrigin > STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    LONGLONG nNew = nBase + move.QuadPart;
    // Positions past the end are accepted, up to what a ULONG holds.
    if (nNew < 0 || nNew > 0xFFFFFFFFLL)
        return STG_E_SEEKERROR;
    m_nPos = (ULONG)nNew;
    if (pNewPos != NULL)
        pNewPos->QuadPart = m_nPos;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::SetSize(ULARGE_INTEGER size)
{
    if (size.QuadPart > 0xFFFFFFFFULL)
        return STG_E_MEDIUMFULL;
    // A view is copied before it is resized. The position stays where it was, even when the
    // contents become shorter.
    Own(TRUE);
    m_bytes.resize((size_t)size.QuadPart);
    Own(FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                                       ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Commit(DWORD)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Revert()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Stat(STATSTG* pStat, DWORD)
{
    if (pStat == NULL)
        return E_POINTER;
    // The name stays NULL whatever the flags ask for, so the caller has no string to free.
    memset(pStat, 0, sizeof(*pStat));
    pStat->type = STGTY_STREAM;
    pStat->cbSize.QuadPart = GetSize();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGXExcelMemoryStream::Clone(IStream** ppStream)
{
    if (ppStream != NULL)
        *ppStream = NULL;
    return E_NOTIMPL;
}
