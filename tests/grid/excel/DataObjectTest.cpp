// The clipboard data object and its format enumerator, held directly.
#include "grid/excel/DataObjectImpl.h"
#include "grid/excel/EnumFormatEtc.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace
{
// Tabs part the cells and CRLF ends each row. sizeof counts the closing null as well, so MakeText
// copies a complete C string.
const char kText[] = "1\tText\r\n2\t4\r\n";
// The bytes include zeros, so comparisons have to go by length and not by a terminator.
const BYTE kStreamBytes[] = {0x09, 0x08, 0x10, 0x00, 0x00, 0x06};

// A nameless compound file with a "Workbook" stream, as a copy makes it.
IStorage* MakeStorage()
{
    IStorage* pStorage = NULL;
    EXPECT_EQ(S_OK, ::StgCreateDocfile(NULL, 0x4000012, 0, &pStorage));
    if (pStorage == NULL)
        return NULL;
    IStream* pStream = NULL;
    EXPECT_EQ(S_OK, pStorage->CreateStream(L"Workbook", 18, 0, 0, &pStream));
    if (pStream != NULL)
    {
        pStream->Write(kStreamBytes, sizeof(kStreamBytes), NULL);
        // A stream can be open only once at a time, so it has to be closed here before
        // StreamOfStorage can open it again.
        pStream->Release();
    }
    return pStorage;
}

// The handle belongs to the caller; the fixture passes it on to the data object. The memory is
// moveable, so its address is valid only between lock and unlock.
HGLOBAL MakeText()
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(kText));
    memcpy(::GlobalLock(h), kText, sizeof(kText));
    ::GlobalUnlock(h);
    return h;
}

// Copies up to the first null while the block is locked, so the result outlives the medium it came
// from.
std::string TextOf(HGLOBAL h)
{
    std::string s((const char*)::GlobalLock(h));
    ::GlobalUnlock(h);
    return s;
}

// The stream "Workbook" of a storage, read whole.
std::string StreamOfStorage(IStorage* pStorage)
{
    IStream* pStream = NULL;
    if (pStorage->OpenStream(L"Workbook", NULL, 16, 0, &pStream) != S_OK)
        return "(no stream)";
    char buf[64] = {};
    ULONG nRead = 0;
    pStream->Read(buf, sizeof(buf), &nRead);
    pStream->Release();
    // The count read sets the length, which keeps the zero bytes. The buffer's 64 bytes are ample
    // for the six that MakeStorage writes.
    return std::string(buf, nRead);
}

// The -1 asks for the whole content and the null for no particular target device. tymed is a bit
// mask and may name several media at once.
FORMATETC Request(CLIPFORMAT cf, DWORD tymed)
{
    FORMATETC fe = {cf, NULL, DVASPECT_CONTENT, -1, tymed};
    return fe;
}

// Gives each test a fresh object over a fresh storage. The object takes over the storage's first
// reference and the text handle, while the test keeps a second storage reference to count what is
// left at the end.
class DataObject : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
        m_pStorage = MakeStorage();
        ASSERT_NE(nullptr, m_pStorage);
        m_pStorage->AddRef(); // the test's own, to watch the object's reference
        m_pObject = new CGXDataObjectImpl(m_pStorage, MakeText());
        // The object starts with a count of zero, so this makes the fixture its one owner.
        m_pObject->AddRef();
    }
    void TearDown() override
    {
        // Null when SetUp stopped early or a test gave up the last reference itself.
        if (m_pObject != NULL)
            m_pObject->Release();
        if (m_pStorage != NULL)
            m_pStorage->Release();
        ::OleUninitialize();
    }
    // The caller owns the returned reference. A failure is recorded here but still returns, so
    // callers check for null before using it.
    IEnumFORMATETC* Enumerator()
    {
        IEnumFORMATETC* pEnum = NULL;
        EXPECT_EQ(S_OK, m_pObject->EnumFormatEtc(DATADIR_GET, &pEnum));
        return pEnum;
    }

    IStorage* m_pStorage = NULL;
    IDataObject* m_pObject = NULL;
};

// Registering the same name again yields the same number, so this equals the number the object
// registers for itself.
const CLIPFORMAT kBiff8Format = (CLIPFORMAT)::RegisterClipboardFormatA("BIFF8");

TEST_F(DataObject, EnumeratesTheWorkbookBeforeTheText)
{
    IEnumFORMATETC* pEnum = Enumerator();
    ASSERT_NE(nullptr, pEnum);
    FORMATETC got[5] = {};
    // Starts at a value the enumerator cannot give, so the checks show that Next really writes the
    // count.
    ULONG nFetched = 99;
    // Five are asked for and two exist: the two are delivered, and S_FALSE tells that it was fewer
    // than requested.
    EXPECT_EQ(S_FALSE, pEnum->Next(5, got, &nFetched));
    ASSERT_EQ(2u, nFetched);
    const FORMATETC expected[] = {{kBiff8Format, NULL, DVASPECT_CONTENT, -1, TYMED_ISTORAGE},
                                  {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
    for (int i = 0; i < 2; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].cfFormat, got[i].cfFormat);
        EXPECT_EQ(nullptr, got[i].ptd);
        EXPECT_EQ(expected[i].dwAspect, got[i].dwAspect);
        EXPECT_EQ(-1, got[i].lindex);
        EXPECT_EQ(expected[i].tymed, got[i].tymed);
    }
    // At the end: nothing more, and the fetched count is cleared.
    nFetched = 99;
    EXPECT_EQ(S_FALSE, pEnum->Next(1, got, &nFetched));
    EXPECT_EQ(0u, nFetched);
    EXPECT_EQ(S_OK, pEnum->Reset());
    EXPECT_EQ(S_OK, pEnum->Next(1, got, NULL));
    EXPECT_EQ(kBiff8Format, got[0].cfFormat);
    // Without a fetched count only one at a time.
    EXPECT_EQ(E_POINTER, pEnum->Next(2, got, NULL));
    // The refused call must not have moved the position: the text, second in the list, is still
    // next.
    EXPECT_EQ(S_OK, pEnum->Next(1, got, NULL));
    EXPECT_EQ(CF_TEXT, got[0].cfFormat);
    pEnum->Release();
}

TEST_F(DataObject, SkipPastTheEndKeepsThePositionAndCloneKeepsIt)
{
    IEnumFORMATETC* pEnum = Enumerator();
    ASSERT_NE(nullptr, pEnum);
    // Only two formats exist, so skipping three from the start fails and leaves the position at 0.
    // Next then moves it to 1, where skipping two fails again and skipping one reaches the end at
    // 2.
    EXPECT_EQ(S_FALSE, pEnum->Skip(3));
    FORMATETC got = {};
    EXPECT_EQ(S_OK, pEnum->Next(1, &got, NULL));
    EXPECT_EQ(kBiff8Format, got.cfFormat);
    EXPECT_EQ(S_FALSE, pEnum->Skip(2));
    EXPECT_EQ(S_OK, pEnum->Skip(1)); // to the end exactly

    EXPECT_EQ(S_OK, pEnum->Reset());
    EXPECT_EQ(S_OK, pEnum->Skip(1));
    IEnumFORMATETC* pClone = NULL;
    ASSERT_EQ(S_OK, pEnum->Clone(&pClone));
    ASSERT_NE(nullptr, pClone);
    FORMATETC two[2] = {};
    ULONG nFetched = 0;
    // The clone starts at position 1, so only one of the two requested formats is left for it.
    EXPECT_EQ(S_FALSE, pClone->Next(2, two, &nFetched));
    EXPECT_EQ(1u, nFetched);
    EXPECT_EQ(CF_TEXT, two[0].cfFormat);
    // The clone moves on its own: the original still stands at the second format.
    EXPECT_EQ(S_OK, pEnum->Next(1, &got, NULL));
    EXPECT_EQ(CF_TEXT, got.cfFormat);
    // The clone has a reference count of its own, and this was its only reference.
    EXPECT_EQ(0u, pClone->Release());
    pEnum->Release();
}

TEST_F(DataObject, EveryRequestGetsAMediumOfItsOwn)
{
    FORMATETC fe = Request(kBiff8Format, TYMED_ISTORAGE);
    STGMEDIUM a = {}, b = {};
    ASSERT_EQ(S_OK, m_pObject->GetData(&fe, &a));
    ASSERT_EQ(S_OK, m_pObject->GetData(&fe, &b));
    EXPECT_EQ((DWORD)TYMED_ISTORAGE, a.tymed);
    // The storage is shared, not copied: both media carry the same pointer. With no
    // pUnkForRelease, ReleaseStgMedium releases the pointer itself, so GetData has to add a
    // reference for each medium, or these two releases would use up those of the object and the
    // test.
    EXPECT_EQ(m_pStorage, a.pstg);
    EXPECT_EQ(nullptr, a.pUnkForRelease);
    ::ReleaseStgMedium(&a);
    ::ReleaseStgMedium(&b);
    EXPECT_EQ(std::string((const char*)kStreamBytes, sizeof(kStreamBytes)), StreamOfStorage(m_pStorage));

    fe = Request(CF_TEXT, TYMED_HGLOBAL);
    ASSERT_EQ(S_OK, m_pObject->GetData(&fe, &a));
    ASSERT_EQ(S_OK, m_pObject->GetData(&fe, &b));
    EXPECT_EQ((DWORD)TYMED_HGLOBAL, a.tymed);
    // ReleaseStgMedium frees a global handle outright, so each request needs its own copy of the
    // text. Writing into the first copy must not show in the second.
    ASSERT_NE(a.hGlobal, b.hGlobal);
    EXPECT_EQ(kText, TextOf(a.hGlobal));
    ((char*)::GlobalLock(a.hGlobal))[0] = 'X';
    ::GlobalUnlock(a.hGlobal);
    EXPECT_EQ(kText, TextOf(b.hGlobal));
    ::ReleaseStgMedium(&a);
    ::ReleaseStgMedium(&b);

    // Both released, the object still hands out whole media.
    ASSERT_EQ(S_OK, m_pObject->GetData(&fe, &a));
    EXPECT_EQ(kText, TextOf(a.hGlobal));
    ::ReleaseStgMedium(&a);
}

TEST_F(DataObject, AnswersByTheMediumAskedFor)
{
    struct Case
    {
        CLIPFORMAT cf;
        DWORD tymed;
        HRESULT hr;
        DWORD tymedGot;
    };
    // The medium alone decides. When the mask names both supported media the storage wins, and a
    // mask with neither is refused.
    const Case cases[] = {
        {CF_TEXT, TYMED_ISTORAGE, S_OK, TYMED_ISTORAGE}, // the format number is not compared
        {kBiff8Format, TYMED_HGLOBAL, S_OK, TYMED_HGLOBAL},
        {CF_TEXT, TYMED_HGLOBAL | TYMED_ISTORAGE, S_OK, TYMED_ISTORAGE},
        {CF_TEXT, TYMED_FILE | TYMED_ISTREAM, DV_E_FORMATETC, TYMED_NULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tymed);
        FORMATETC fe = Request(c.cf, c.tymed);
        STGMEDIUM m;
        // Filled with junk to show that GetData sets tymed itself, to TYMED_NULL when it refuses.
        memset(&m, 0xCC, sizeof(m));
        EXPECT_EQ(c.hr, m_pObject->GetData(&fe, &m));
        EXPECT_EQ(c.tymedGot, m.tymed);
        if (c.hr == S_OK)
            ::ReleaseStgMedium(&m);
    }
    FORMATETC fe = Request(kBiff8Format, TYMED_ISTORAGE);
    EXPECT_EQ(E_POINTER, m_pObject->GetData(&fe, NULL));
    STGMEDIUM m = {};
    EXPECT_EQ(E_NOTIMPL, m_pObject->GetDataHere(&fe, &m));
    // Since this is not implemented, a caller learns whether a medium is to be had from the
    // enumerator or by calling GetData.
    EXPECT_EQ(E_NOTIMPL, m_pObject->QueryGetData(&fe));
    FORMATETC out = {};
    EXPECT_EQ(E_NOTIMPL, m_pObject->GetCanonicalFormatEtc(&fe, &out));
    EXPECT_EQ(E_NOTIMPL, m_pObject->SetData(&fe, &m, FALSE));
}

TEST_F(DataObject, NamesItsInterfaces)
{
    void* p = NULL;
    EXPECT_EQ(S_OK, m_pObject->QueryInterface(IID_IUnknown, &p));
    EXPECT_EQ((void*)m_pObject, p);
    EXPECT_EQ(S_OK, m_pObject->QueryInterface(IID_IDataObject, &p));
    EXPECT_EQ((void*)m_pObject, p);
    // Two references added: the count stands at three.
    EXPECT_EQ(4u, m_pObject->AddRef());
    EXPECT_EQ(3u, m_pObject->Release());
    // These return the two references from QueryInterface, leaving the fixture's one for TearDown.
    m_pObject->Release();
    m_pObject->Release();
    // A pointer that is not null shows that a refused QueryInterface clears the result.
    p = (void*)1;
    EXPECT_EQ(E_NOINTERFACE, m_pObject->QueryInterface(IID_IEnumFORMATETC, &p));
    EXPECT_EQ(nullptr, p);

    IEnumFORMATETC* pEnum = Enumerator();
    ASSERT_NE(nullptr, pEnum);
    EXPECT_EQ(S_OK, pEnum->QueryInterface(IID_IEnumFORMATETC, &p));
    EXPECT_EQ((void*)pEnum, p);
    // Returns only the reference QueryInterface added; the enumerator is still used below.
    pEnum->Release();
    p = (void*)1;
    EXPECT_EQ(E_NOINTERFACE, pEnum->QueryInterface(IID_IDataObject, &p));
    EXPECT_EQ(nullptr, p);
    pEnum->Release();
}

// A sink that only counts its references.
class CountingSink : public IAdviseSink
{
  public:
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IAdviseSink)
        {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override
    {
        return ++m_nRef;
    }
    STDMETHOD_(ULONG, Release)() override
    {
        // Never deletes, because the sink lives on the test's stack.
        return --m_nRef;
    }
    STDMETHOD_(void, OnDataChange)(FORMATETC*, STGMEDIUM*) override
    {
    }
    STDMETHOD_(void, OnViewChange)(DWORD, LONG) override
    {
    }
    STDMETHOD_(void, OnRename)(IMoniker*) override
    {
    }
    STDMETHOD_(void, OnSave)() override
    {
    }
    STDMETHOD_(void, OnClose)() override
    {
    }
    // Starts at one for the test itself, so a higher count means that someone else holds the sink.
    ULONG m_nRef = 1;
};

TEST_F(DataObject, AdvisesThroughAHolderMadeOnFirstUse)
{
    // Before the first DAdvise there is no holder: removing a connection reports none, and
    // enumerating them fails.
    EXPECT_EQ(OLE_E_NOCONNECTION, m_pObject->DUnadvise(1));
    IEnumSTATDATA* pEnum = (IEnumSTATDATA*)1;
    EXPECT_EQ(E_FAIL, m_pObject->EnumDAdvise(&pEnum));

    CountingSink sink;
    FORMATETC fe = Request(kBiff8Format, TYMED_ISTORAGE);
    DWORD dwConnection = 0;
    ASSERT_EQ(S_OK, m_pObject->DAdvise(&fe, ADVF_NODATA, &sink, &dwConnection));
    EXPECT_NE(0u, dwConnection);
    EXPECT_GT(sink.m_nRef, 1u);

    pEnum = NULL;
    ASSERT_EQ(S_OK, m_pObject->EnumDAdvise(&pEnum));
    ASSERT_NE(nullptr, pEnum);
    STATDATA sd[2] = {};
    ULONG nFetched = 0;
    pEnum->Next(2, sd, &nFetched);
    EXPECT_EQ(1u, nFetched);
    EXPECT_EQ(dwConnection, sd[0].dwConnection);
    // Each entry returned carries a reference to its sink that the caller must release, or the
    // count could not return to one below.
    for (ULONG i = 0; i < nFetched; i++)
        if (sd[i].pAdvSink != NULL)
            sd[i].pAdvSink->Release();
    pEnum->Release();

    EXPECT_EQ(S_OK, m_pObject->DUnadvise(dwConnection));
    EXPECT_EQ(1u, sink.m_nRef);
    // The holder still exists now, but the connection number is spent, so the answer is the same
    // as before the first DAdvise.
    EXPECT_EQ(OLE_E_NOCONNECTION, m_pObject->DUnadvise(dwConnection));
}

TEST_F(DataObject, TheLastReleaseLetsGoOfStorageAndEnumerator)
{
    IEnumFORMATETC* pEnum = Enumerator();
    ASSERT_NE(nullptr, pEnum);
    // Zero although an enumerator is still out: it holds no reference to the object, and it must
    // stay usable without it.
    EXPECT_EQ(0u, m_pObject->Release());
    // Keeps TearDown from releasing the object a second time.
    m_pObject = NULL;
    // Only the test's references are left.
    EXPECT_EQ(0u, pEnum->Release());
    EXPECT_EQ(0u, m_pStorage->Release());
    m_pStorage = NULL;
}
} // namespace
