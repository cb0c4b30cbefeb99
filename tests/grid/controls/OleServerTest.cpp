// An embedded object opened from cell bytes through a test class registered in this process as
// a local server: the object loads the native bytes, is shown with its primary verb, and after
// it saves through its site the cell stores the new bytes when it is left.
#include "ObjectBrowser.h"
#include "TestSupport.h"
#include "grid/controls/OleObjectBytes.h"
#include "grid/controls/HotSpotButton.h"
#include "grid/controls/OlePreview.h"
#include "grid/controls/OleVarUserAttribute.h"
#include "grid/core/BrowserWnd.h"
#include "grid/core/Data.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
typedef std::vector<BYTE> Bytes;

// {7C1D2E40-5A8B-4F3C-9E61-2B7A9C0D4E11}
const CLSID CLSID_TestObject = {0x7c1d2e40, 0x5a8b, 0x4f3c, {0x9e, 0x61, 0x2b, 0x7a, 0x9c, 0x0d, 0x4e, 0x11}};
const char s_szProgId[] = "Helvon.OleTestObject";
const char s_szClsidKey[] = "CLSID\\{7C1D2E40-5A8B-4F3C-9E61-2B7A9C0D4E11}";

// Strings handed out through COM are freed by the receiver with CoTaskMemFree, so they must come
// from CoTaskMemAlloc. The size counts the terminating zero: "Testobjekt" takes 11 characters, 22
// bytes.
LPOLESTR TaskString(LPCWSTR psz)
{
    size_t n = (wcslen(psz) + 1) * sizeof(WCHAR);
    LPOLESTR p = (LPOLESTR)::CoTaskMemAlloc(n);
    memcpy(p, psz, n);
    return p;
}

// A heap object of one interface that deletes itself with its last reference.
template <class I> class CSelfDeleting : public I
{
  public:
    // Only a reference to the IID is kept, so the argument must outlive the object. The derived
    // classes pass the global IID constants.
    explicit CSelfDeleting(const IID& iid) : m_iid(iid)
    {
    }
    // Virtual because Release deletes through this base; without it the derived members, such as
    // the text of CTextDataObject, would not be destroyed.
    virtual ~CSelfDeleting() = default;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, m_iid))
        {
            *ppv = static_cast<I*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        return ++m_nRefs;
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied to a local first, since the member no longer exists after delete.
        ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }

  private:
    const IID& m_iid;
    // Starts at 1: a new object already carries the reference of whoever receives it, so the
    // methods that hand one out do not call AddRef.
    ULONG m_nRefs = 1;
};

// The formats of the test data object: only text.
class CTextFormats : public CSelfDeleting<IEnumFORMATETC>
{
  public:
    CTextFormats() : CSelfDeleting(IID_IEnumFORMATETC)
    {
    }
    // Gives at most one format per pass. Asked for 3 at the start, it fills one entry and returns
    // S_FALSE; asked for 1, it returns S_OK, and the next call gives 0 with S_FALSE. The count
    // pointer may be NULL.
    STDMETHODIMP Next(ULONG nWanted, FORMATETC* pFormats, ULONG* pnGiven) override
    {
        ULONG nGiven = 0;
        if (nWanted > 0 && m_nNext == 0)
        {
            pFormats[0] = FORMATETC{CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            m_nNext = 1;
            nGiven = 1;
        }
        if (pnGiven != NULL)
            *pnGiven = nGiven;
        return nGiven == nWanted ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG n) override
    {
        // The position may pass the end: Skip(1) from the start returns S_OK, Skip(2) returns
        // S_FALSE, and after either Next gives nothing until Reset.
        m_nNext += n;
        return m_nNext <= 1 ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_nNext = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC** ppEnum) override
    {
        CTextFormats* p = new CTextFormats;
        // A clone continues from the same position instead of starting over.
        p->m_nNext = m_nNext;
        *ppEnum = p;
        return S_OK;
    }

  private:
    ULONG m_nNext = 0;
};

// What the test object puts on the clipboard: its native bytes as text.
class CTextDataObject : public CSelfDeleting<IDataObject>
{
  public:
    explicit CTextDataObject(const std::string& strText) : CSelfDeleting(IID_IDataObject), m_strText(strText)
    {
    }
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (QueryGetData(pFormat) != S_OK)
            return DV_E_FORMATETC;
        // Clipboard memory must be movable. The extra byte carries the terminating zero that
        // CF_TEXT needs; a reader of the text stops at the first zero, so native bytes with a zero
        // inside would come out shortened.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, m_strText.size() + 1);
        memcpy(::GlobalLock(h), m_strText.c_str(), m_strText.size() + 1);
        ::GlobalUnlock(h);
        pMedium->tymed = TYMED_HGLOBAL;
        pMedium->hGlobal = h;
        // NULL leaves the memory to the receiver, who frees it when releasing the medium.
        pMedium->pUnkForRelease = NULL;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override
    {
        // tymed is a bit mask, so a caller that accepts several media including global memory is
        // served too.
        return pFormat->cfFormat == CF_TEXT && (pFormat->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        // Cleared although the call fails, so that the caller does not find a stray device pointer
        // in the output.
        pOut->ptd = NULL;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override
    {
        // Only formats that can be read are listed, which matches SetData refusing everything.
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        *ppEnum = new CTextFormats;
        return S_OK;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP DUnadvise(DWORD) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    std::string m_strText;
};

// The object of the test class: keeps its native bytes in the storage's native stream.
class CTestObject : public IOleObject, public IPersistStorage
{
  public:
    // The class inherits IUnknown twice, so a request for IUnknown is answered through IOleObject
    // each time. COM compares these pointers to decide whether two interfaces belong to one
    // object.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleObject))
            *ppv = static_cast<IOleObject*>(this);
        else if (IsEqualIID(riid, IID_IPersistStorage) || IsEqualIID(riid, IID_IPersist))
            *ppv = static_cast<IPersistStorage*>(this);
        else
        {
            *ppv = NULL;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        return ++m_nRefs;
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        // Reaching zero deletes nothing, because the object lives on the test's stack and its
        // fields are read after the grid has let go of it.
        return --m_nRefs;
    }
    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pSite) override
    {
        // The new site is referenced before the old one is released, so setting the same site
        // twice cannot drop its last reference in between. NULL just lets the old site go.
        if (pSite != NULL)
            pSite->AddRef();
        if (m_pSite != NULL)
            m_pSite->Release();
        m_pSite = pSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppSite) override
    {
        *ppSite = m_pSite;
        // The caller receives a reference of its own. Without a site the result is NULL, still
        // with S_OK.
        if (m_pSite != NULL)
            m_pSite->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override
    {
        return S_OK;
    }
    STDMETHODIMP Close(DWORD) override
    {
        // Closing is only counted. Nothing is saved here, and the site and sink stay until the
        // container takes them back.
        m_nCloses++;
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override
    {
        return E_NOTIMPL;
    }
    // The data object gets its own copy of the native bytes, so what is on the clipboard stays the
    // same when m_native changes later or the object is closed.
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** ppDataObject) override
    {
        *ppDataObject = new CTextDataObject(std::string(m_native.begin(), m_native.end()));
        return S_OK;
    }
    STDMETHODIMP DoVerb(LONG nVerb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        // Verbs are recorded in call order and no window is opened. The primary verb is 0, which
        // is what the tests look for after opening.
        m_verbs.push_back(nVerb);
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Update() override
    {
        return S_OK;
    }
    STDMETHODIMP IsUpToDate() override
    {
        return S_OK;
    }
    STDMETHODIMP GetUserClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_TestObject;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* ppsz) override
    {
        *ppsz = TaskString(L"Testobjekt");
        return S_OK;
    }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Advise(IAdviseSink* pSink, DWORD* pdwConnection) override
    {
        // The sink is kept until Unadvise, so it needs its own reference. The connection number is
        // a fixed 7, the only one Unadvise accepts, as one sink is held at a time.
        pSink->AddRef();
        m_pSink = pSink;
        *pdwConnection = 7;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD dwConnection) override
    {
        if (dwConnection != 7 || m_pSink == NULL)
            return OLE_E_NOCONNECTION;
        m_pSink->Release();
        // Cleared so that a second Unadvise with the same number returns OLE_E_NOCONNECTION
        // instead of releasing the sink again.
        m_pSink = NULL;
        return S_OK;
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        *pdwStatus = 0;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override
    {
        return E_NOTIMPL;
    }
    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* pClsid) override
    {
        *pClsid = CLSID_TestObject;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override
    {
        return m_bDirty ? S_OK : S_FALSE;
    }
    STDMETHODIMP InitNew(IStorage*) override
    {
        // A new object starts with whatever m_native holds and reads nothing from the storage, so
        // m_nLoads counts only objects that came from stored bytes.
        return S_OK;
    }
    // The stream holds a four-byte length followed by that many native bytes. For 'a' 'l' 't' 0 1
    // these are 05 00 00 00 and the five bytes, nine in all. If the stream cannot be opened, the
    // error is returned and both m_native and m_nLoads stay as they were.
    STDMETHODIMP Load(IStorage* pStorage) override
    {
        IStream* pStream = NULL;
        HRESULT hr =
            pStorage->OpenStream(L"\1Ole10Native", NULL, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStream);
        if (FAILED(hr))
            return hr;
        DWORD nSize = 0;
        ULONG nRead = 0;
        pStream->Read(&nSize, 4, &nRead);
        m_native.assign(nSize, 0);
        // An empty object has no bytes to read, so the second read is left out.
        if (nSize > 0)
            pStream->Read(m_native.data(), nSize, &nRead);
        pStream->Release();
        m_nLoads++;
        return S_OK;
    }
    STDMETHODIMP Save(IStorage* pStorage, BOOL) override
    {
        IStream* pStream = NULL;
        // STGM_CREATE replaces a stream of the same name, so a shorter object leaves no old bytes
        // behind its end. Length and bytes are written in the order in which Load reads them.
        HRESULT hr = pStorage->CreateStream(L"\1Ole10Native", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                                            0, 0, &pStream);
        if (FAILED(hr))
            return hr;
        DWORD nSize = (DWORD)m_native.size();
        pStream->Write(&nSize, 4, NULL);
        pStream->Write(m_native.data(), nSize, NULL);
        pStream->Release();
        return S_OK;
    }
    STDMETHODIMP SaveCompleted(IStorage*) override
    {
        // The flag falls only here and not in Save, because the container reports in this call
        // that the save is finished.
        m_bDirty = FALSE;
        return S_OK;
    }
    STDMETHODIMP HandsOffStorage() override
    {
        // There is nothing to let go of, as Load and Save release their stream before returning
        // and keep no pointer to the storage.
        return S_OK;
    }

    // Counts outstanding references only. It starts at 0 because the test owns the object and
    // holds no reference itself.
    LONG m_nRefs = 0;
    IOleClientSite* m_pSite = NULL;
    IAdviseSink* m_pSink = NULL;
    Bytes m_native;
    std::vector<LONG> m_verbs;
    BOOL m_bDirty = FALSE;
    int m_nLoads = 0;
    int m_nCloses = 0;
};

// Gives out the same CTestObject for each creation, so a test can inspect and change the very
// object the cell is using. The factory keeps a plain pointer, and the object must outlive it.
class CTestFactory : public IClassFactory
{
  public:
    explicit CTestFactory(CTestObject* pObject) : m_pObject(pObject)
    {
    }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory))
        {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        // A fixed count, since the factory lives on the stack and its lifetime does not depend on
        // references. For the same reason QueryInterface hands out the pointer without calling
        // AddRef.
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (pOuter != NULL)
            return CLASS_E_NOAGGREGATION;
        // Counted before the interface is asked for, so a creation that fails on the interface
        // counts as well.
        m_nCreated++;
        return m_pObject->QueryInterface(riid, ppv);
    }
    STDMETHODIMP LockServer(BOOL) override
    {
        return S_OK;
    }
    CTestObject* m_pObject;
    int m_nCreated = 0;
};

// The ProgID and class key under the classes root, removed again at the end.
struct RegisteredClass
{
    // Links both ways: the ProgID stored in the cell bytes leads to the class id, and the class id
    // leads back to the ProgID. No server path is written, so the class depends on a factory
    // registered with CoRegisterClassObject.
    RegisteredClass()
    {
        const char szClsid[] = "{7C1D2E40-5A8B-4F3C-9E61-2B7A9C0D4E11}";
        SetKey("Helvon.OleTestObject", "Testobjekt");
        SetKey("Helvon.OleTestObject\\CLSID", szClsid);
        SetKey(s_szClsidKey, "Testobjekt");
        SetKey((std::string(s_szClsidKey) + "\\ProgID").c_str(), s_szProgId);
    }
    ~RegisteredClass()
    {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "Helvon.OleTestObject");
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, s_szClsidKey);
    }
    // A NULL value name sets the key's default value, and missing keys are created on the way. The
    // length includes the terminating zero, as REG_SZ requires.
    static void SetKey(const char* pszKey, const char* pszValue)
    {
        ::RegSetKeyValueA(HKEY_CLASSES_ROOT, pszKey, NULL, REG_SZ, pszValue, (DWORD)strlen(pszValue) + 1);
    }
};

// Writes the low byte first, independent of the machine: 0x0501 becomes 01 05 00 00.
void AppendStreamDWord(Bytes& b, DWORD dw)
{
    for (int i = 0; i < 4; i++)
        b.push_back((BYTE)(dw >> (8 * i)));
}

// An embedded object of the test class in OLE 1 stream form, without a presentation.
Bytes Ole1StreamOf(const Bytes& native)
{
    Bytes b;
    AppendStreamDWord(b, 0x0501);
    AppendStreamDWord(b, 2);
    // s_szProgId is an array, so sizeof counts its terminating zero: 20 characters give a length
    // of 21, and the insert below copies the same 21 bytes.
    AppendStreamDWord(b, sizeof(s_szProgId));
    b.insert(b.end(), s_szProgId, s_szProgId + sizeof(s_szProgId));
    // The topic and item names are both empty, so each is a zero length with no characters after
    // it.
    AppendStreamDWord(b, 0);
    AppendStreamDWord(b, 0);
    // The length goes before the bytes, so native data may contain zeros. With five native bytes
    // the whole stream is 58 bytes long.
    AppendStreamDWord(b, (DWORD)native.size());
    b.insert(b.end(), native.begin(), native.end());
    AppendStreamDWord(b, 0x0501);
    // A zero in this place says that no presentation follows.
    AppendStreamDWord(b, 0);
    return b;
}

TEST(OleServer, OpensTheStoredObjectAndStoresItsSavedBytes)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    {
        // Locals are destroyed in reverse order, so the window and its controls give up their
        // pointers before the factory and the object leave the stack. The block makes all of this
        // happen before OleUninitialize.
        RegisteredClass registered;
        CTestObject object;
        CTestFactory factory(&object);
        DWORD dwRegister = 0;
        // A local server class registered for multiple use also serves creation inside its own
        // process, so the grid's request reaches this factory without another program being
        // started.
        ASSERT_EQ(S_OK, ::CoRegisterClassObject(CLSID_TestObject, &factory, CLSCTX_LOCAL_SERVER,
                                                REGCLS_MULTIPLEUSE, &dwRegister));
        // The zero in the middle shows that the bytes travel by length and are not cut off like a
        // string.
        const Bytes native = {'a', 'l', 't', 0, 1};
        const Bytes ole1 = Ole1StreamOf(native);
        CByteArray cell;
        ASSERT_TRUE(
            CGXOleObjectBytes::Build("Testobjekt", s_szProgId, ole1.data(), (DWORD)ole1.size(), cell));
        ObjectBrowserWindow w;
        w.grid->m_object = ByteVariant(cell.GetData(), cell.GetSize());
        ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
        CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
        ASSERT_TRUE(pPreview->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));

        // This one click must do the whole opening: create the object, load it from the cell, give
        // it a site and a sink, and run verb 0.
        pPreview->OnClickedButton(pPreview->m_pButton);
        EXPECT_EQ(1, factory.m_nCreated);
        EXPECT_EQ(1, object.m_nLoads);
        EXPECT_EQ(native, object.m_native);
        EXPECT_EQ(std::vector<LONG>{0}, object.m_verbs);
        ASSERT_TRUE(object.m_pSite != NULL);
        EXPECT_TRUE(object.m_pSink != NULL);
        EXPECT_TRUE(pPreview->GetOpenViewer() != NULL);

        // While open, a second click brings the object forward; copy refuses with a message.
        pPreview->OnClickedButton(pPreview->m_pButton);
        EXPECT_EQ(2u, object.m_verbs.size());
        {
            testing_support::MessageBoxes boxes;
            boxes.Expect(IDOK, "OLE-Ansicht ist bereits");
            EXPECT_FALSE(pPreview->Copy());
            EXPECT_EQ(1u, boxes.Shown().size());
        }
        // Opening, the second click and the refused Copy each ran a verb, which makes three, while
        // the object was created only once.
        EXPECT_EQ(3u, object.m_verbs.size());
        EXPECT_EQ(1, factory.m_nCreated);

        // The server changes the object and saves it through its site.
        const Bytes changed = {'n', 'e', 'u', 'e', 's', 0, 9};
        // Seven bytes instead of five, so a stored length left over from the old value would show
        // up in the comparison below.
        object.m_native = changed;
        // IsDirty reports a change only through this flag, so it is set before the object asks its
        // site to save.
        object.m_bDirty = TRUE;
        EXPECT_EQ(S_OK, object.m_pSite->SaveObject());
        EXPECT_TRUE(pPreview->GetModify());

        ASSERT_TRUE(EnterCell(*w.grid, 2, 1));
        // Opening, saving and leaving the cell add up to a single store.
        EXPECT_EQ(1, w.grid->m_nObjectStores);
        EXPECT_TRUE(w.grid->m_bObjectFromViewer);
        ASSERT_EQ(VT_ARRAY | VT_UI1, w.grid->m_object.vt);
        // The array still belongs to m_object, so pStored is valid only as long as the grid stores
        // no other value.
        SAFEARRAY* pArray = w.grid->m_object.parray;
        DWORD nSize = pArray->rgsabound[0].cElements;
        const BYTE* pStored = (const BYTE*)pArray->pvData;
        // The checks below read the 20 header bytes and the last four bytes, so anything shorter
        // than 24 could not hold both.
        ASSERT_GE(nSize, 24u);
        EXPECT_EQ(0x1C15, pStored[0] | (pStored[1] << 8));
        EXPECT_EQ(20, pStored[12] | (pStored[13] << 8)); // name offset
        // The length has to cover the terminating zero, or the class name would not start where
        // the next check looks. "Testobjekt" and its zero fill bytes 20 to 30, so the class name
        // can begin at 31 at the earliest.
        WORD nName = (WORD)(pStored[8] | (pStored[9] << 8));
        EXPECT_EQ(20 + nName, pStored[14] | (pStored[15] << 8)); // class right after the name
        EXPECT_STREQ("Testobjekt", (const char*)pStored + 20);
        EXPECT_STREQ(s_szProgId, (const char*)pStored + 20 + nName);
        for (int i = 16; i < 20; i++)
            EXPECT_EQ(0xFF, pStored[i]);
        for (DWORD i = nSize - 4; i < nSize; i++)
            EXPECT_EQ(0, pStored[i]);

        // The stored OLE 1 stream carries the changed native bytes.
        CString strClass;
        DWORD nOffset = 0, nPayload = 0;
        // Parse gives an offset and a size within the same buffer, so the payload is read in place
        // through pStored.
        ASSERT_TRUE(CGXOleObjectBytes::Parse(pStored, nSize, strClass, nOffset, nPayload));
        ILockBytes* pLockBytes = NULL;
        IStorage* pStorage = NULL;
        ASSERT_EQ(S_OK, CGXOleObjectBytes::CreateMemoryStorage(&pLockBytes, &pStorage));
        ASSERT_EQ(S_OK, CGXOleObjectBytes::LoadOle1Stream(pStored + nOffset, nPayload, pStorage));
        // A second object does the reading, because the first already holds the changed bytes in
        // memory and would prove nothing about the stored ones.
        CTestObject reader;
        EXPECT_EQ(S_OK, reader.Load(pStorage));
        EXPECT_EQ(changed, reader.m_native);
        pStorage->Release();
        pLockBytes->Release();

        ::CoRevokeClassObject(dwRegister);
    }
    ::OleUninitialize();
}

TEST(OleServer, CopyAndCutPutTheLiveObjectsDataOnTheClipboard)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    {
        RegisteredClass registered;
        CTestObject object;
        CTestFactory factory(&object);
        DWORD dwRegister = 0;
        ASSERT_EQ(S_OK, ::CoRegisterClassObject(CLSID_TestObject, &factory, CLSCTX_LOCAL_SERVER,
                                                REGCLS_MULTIPLEUSE, &dwRegister));
        // Without a zero inside, since the result is compared as clipboard text.
        const Bytes native = {'I', 'n', 'h', 'a', 'l', 't'};
        const Bytes ole1 = Ole1StreamOf(native);
        CByteArray cell;
        ASSERT_TRUE(
            CGXOleObjectBytes::Build("Testobjekt", s_szProgId, ole1.data(), (DWORD)ole1.size(), cell));
        ObjectBrowserWindow w;
        w.grid->m_object = ByteVariant(cell.GetData(), cell.GetSize());
        ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
        CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
        ASSERT_TRUE(pPreview->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));
        ASSERT_TRUE(pPreview->CanCopy());

        // Known text goes first, so the comparison cannot pass on something already on the
        // clipboard.
        testing_support::PutClipboardText("vorher");
        {
            testing_support::MessageBoxes boxes;
            EXPECT_TRUE(pPreview->Copy());
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(std::string("Inhalt"), testing_support::ClipboardText());
        EXPECT_EQ(1, object.m_nLoads);
        // Copy loads the object for this one purpose and closes it again, so no viewer stays open
        // and the cell is not stored.
        EXPECT_EQ(1, object.m_nCloses);
        EXPECT_TRUE(pPreview->GetOpenViewer() == NULL);
        EXPECT_EQ(0, w.grid->m_nObjectStores);

        // Cut puts it there too and leaves the cell empty once it is stored.
        testing_support::PutClipboardText("vorher");
        // The live object now differs from the cell. Finding "Inhalt" on the clipboard afterwards
        // shows that Cut loaded the object again.
        object.m_native = {'z', 'w', 'e', 'i'};
        {
            testing_support::MessageBoxes boxes;
            EXPECT_TRUE(pPreview->Cut());
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(std::string("Inhalt"), testing_support::ClipboardText()); // loaded from the cell
        // Cut only marks the cell as changed; the empty value is stored when the cell is left.
        EXPECT_TRUE(pPreview->GetModify());
        ASSERT_TRUE(EnterCell(*w.grid, 2, 1));
        EXPECT_EQ(1, w.grid->m_nObjectStores);
        EXPECT_TRUE(w.grid->m_object.vt == VT_EMPTY || w.grid->m_object.vt == VT_NULL) << w.grid->m_object.vt;

        ::CoRevokeClassObject(dwRegister);
    }
    ::OleUninitialize();
}

// Answers the insert-object dialog of this thread once it shows: chooses the test class in its
// list and presses OK.
void CALLBACK ChooseTestClass(HWND, UINT, UINT_PTR nID, DWORD)
{
    // Until the dialog is there the timer keeps running and the search is repeated at the next
    // tick. Once it is found the timer stops, so the choice is made once.
    HWND hDialog = testing_support::FindThreadWindow("#32770");
    if (hDialog == NULL)
        return;
    ::KillTimer(NULL, nID);
    HWND hList = ::FindWindowExA(hDialog, NULL, "ListBox", NULL);
    // Starting at -1 searches the whole list, and the entire text must match the name
    // RegisteredClass gives the class. Setting the selection by message sends no notification to
    // the dialog, so LBN_SELCHANGE is sent by hand afterwards. OK is posted so that this callback
    // returns before the dialog closes.
    int nItem = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Testobjekt");
    ::SendMessageA(hList, LB_SETCURSEL, nItem, 0);
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(LOWORD(::GetDlgCtrlID(hList)), LBN_SELCHANGE),
                   (LPARAM)hList);
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDialog, IDOK));
}

TEST(OleServer, AnEmptyCellInsertsANewObjectChosenInTheDialog)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    {
        RegisteredClass registered;
        // The insert dialog lists only classes that carry this key. It lies below the class id
        // key, so the destructor of RegisteredClass removes it too.
        RegisteredClass::SetKey((std::string(s_szClsidKey) + "\\Insertable").c_str(), "");
        CTestObject object;
        CTestFactory factory(&object);
        DWORD dwRegister = 0;
        ASSERT_EQ(S_OK, ::CoRegisterClassObject(CLSID_TestObject, &factory, CLSCTX_LOCAL_SERVER,
                                                REGCLS_MULTIPLEUSE, &dwRegister));
        ObjectBrowserWindow w;
        ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
        CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
        ASSERT_TRUE(pPreview->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));
        // Has to run before the click, which returns only after the dialog has been answered.
        UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, ChooseTestClass);
        {
            testing_support::MessageBoxes boxes;
            pPreview->OnClickedButton(pPreview->m_pButton);
            EXPECT_TRUE(boxes.Shown().empty());
        }
        ::KillTimer(NULL, nTimer);
        EXPECT_EQ(1, factory.m_nCreated);
        EXPECT_EQ(std::vector<LONG>{0}, object.m_verbs);
        EXPECT_TRUE(object.m_pSite != NULL);
        EXPECT_TRUE(object.m_pSink != NULL);
        EXPECT_TRUE(pPreview->GetOpenViewer() != NULL);
        // The popup flag must be down again once the dialog has closed, with the flag for the time
        // after it set in its place.
        EXPECT_FALSE(w.grid->m_bViewerPopup);
        EXPECT_TRUE(w.grid->m_bAfterViewerPopup);

        // The new object's bytes reach the cell when it saves and the cell is left.
        object.m_native = {'n', 'e', 'u'};
        object.m_bDirty = TRUE;
        EXPECT_EQ(S_OK, object.m_pSite->SaveObject());
        // As with an object loaded from the cell, the saved bytes are stored when the cell is
        // left, and only once.
        ASSERT_TRUE(EnterCell(*w.grid, 2, 1));
        EXPECT_EQ(1, w.grid->m_nObjectStores);
        EXPECT_EQ(VT_ARRAY | VT_UI1, w.grid->m_object.vt);

        ::CoRevokeClassObject(dwRegister);
    }
    ::OleUninitialize();
}
} // namespace
