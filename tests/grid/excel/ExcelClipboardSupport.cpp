/*
 * Carries workbook storages to and from the real clipboard and builds the record bytes inside
 * them. A test either takes the storage of an earlier copy, duplicates it and offers the duplicate
 * alone, or assembles records into a workbook, wraps them in a storage and offers that. Each
 * storage returned carries a reference the caller owns, and offering it hands that reference over.
 */
#include "ExcelClipboardSupport.h"
#include "grid/excel/DataObjectImpl.h"
#include <cstring>

const UINT kBiff8 = ::RegisterClipboardFormatA("BIFF8");

IStorage* ClipboardStorage()
{
    IDataObject* pData = NULL;
    if (FAILED(::OleGetClipboard(&pData)))
        return NULL;
    FORMATETC fe = {(CLIPFORMAT)kBiff8, NULL, DVASPECT_CONTENT, -1, TYMED_ISTORAGE};
    STGMEDIUM medium = {};
    HRESULT hr = pData->GetData(&fe, &medium);
    pData->Release();
    if (FAILED(hr) || medium.tymed != TYMED_ISTORAGE)
        return NULL;
    IStorage* pStorage = medium.pstg;
    // ReleaseStgMedium drops the medium's reference, so the caller's own has to be taken first.
    pStorage->AddRef();
    ::ReleaseStgMedium(&medium);
    return pStorage;
}

IStorage* StorageWith(const wchar_t* pszStream, const Bytes& bytes)
{
    IStorage* pStorage = NULL;
    EXPECT_EQ(S_OK, ::StgCreateDocfile(NULL, 0x4000012, 0, &pStorage));
    IStream* pStream = NULL;
    EXPECT_EQ(S_OK, pStorage->CreateStream(pszStream, 0x12, 0, 0, &pStream));
    if (pStream != NULL)
    {
        if (!bytes.empty())
            pStream->Write(bytes.data(), (ULONG)bytes.size(), NULL);
        pStream->Release();
    }
    return pStorage;
}

void OfferOnClipboard(IStorage* pStorage, const char* pszText)
{
    HGLOBAL hText = NULL;
    if (pszText != NULL)
    {
        hText = ::GlobalAlloc(GMEM_MOVEABLE, strlen(pszText) + 1);
        strcpy((char*)::GlobalLock(hText), pszText);
        ::GlobalUnlock(hText);
    }
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();
    IDataObject* pObject = new CGXDataObjectImpl(pStorage, hText);
    pObject->AddRef();
    ASSERT_EQ(S_OK, ::OleSetClipboard(pObject));
    pObject->Release();
    // Renders the data onto the clipboard and lets go of the object, so the offer no longer
    // depends on it.
    ASSERT_EQ(S_OK, ::OleFlushClipboard());
}

IStorage* CopyOf(IStorage* pSource)
{
    IStorage* pStorage = NULL;
    EXPECT_EQ(S_OK, ::StgCreateDocfile(NULL, 0x4000012, 0, &pStorage));
    EXPECT_EQ(S_OK, pSource->CopyTo(0, NULL, NULL, pStorage));
    return pStorage;
}

Bytes OneSheetWorkbook(const Bytes& sheet, const Bytes& globals)
{
    const Bytes bof = Record(0x809, HexBytes("0006 0500 0000 0000 0000 0000 0000 0000"));
    const Bytes sheetBof = Record(0x809, HexBytes("0006 1000 0000 0000 0000 0000 0000 0000"));
    const Bytes eof = Record(0x0A, Bytes());
    // The globals end with an EOF of their own before the sheet's BOF begins the second part.
    return bof + globals + eof + sheetBof + sheet + eof;
}

Bytes NumberAt(DWORD nRow, DWORD nCol, double d, WORD nXF)
{
    // Row, column and XF go low byte first, so row 65534 becomes FE FF; the number's eight bytes
    // follow.
    Bytes body = {(BYTE)nRow, (BYTE)(nRow >> 8), (BYTE)nCol, (BYTE)(nCol >> 8), (BYTE)nXF, (BYTE)(nXF >> 8)};
    const BYTE* p = reinterpret_cast<const BYTE*>(&d);
    body.insert(body.end(), p, p + sizeof(d));
    return Record(0x203, body);
}
