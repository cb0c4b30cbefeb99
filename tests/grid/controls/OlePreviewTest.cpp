// OLE preview cells on a shown browser grid and on a plain grid: what needs no OLE server
// (refused bytes and classes, Delete, the plain grid's refusals) and the factory row.
#include "ObjectBrowser.h"
#include "TestSupport.h"
#include "grid/controls/GenericViewerImpl.h"
#include "grid/controls/OleObjectBytes.h"
#include "grid/controls/HotSpotButton.h"
#include "grid/controls/InterfaceManager.h"
#include "grid/controls/OlePreview.h"
#include "grid/controls/OleVarUserAttribute.h"
#include "grid/core/BrowserWnd.h"
#include "grid/core/Data.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The value has valid framing but only four arbitrary payload bytes, so it suits tests that stop
// before an object is loaded, or that expect loading to fail.
COleVariant ObjectBytes(const char* pszClass)
{
    const BYTE payload[] = {1, 2, 3, 4};
    CByteArray bytes;
    CGXOleObjectBytes::Build("Objekt", pszClass, payload, sizeof(payload), bytes);
    return ByteVariant(bytes.GetData(), bytes.GetSize());
}

// Puts the object into the user attribute that StoredType reads back, not into the cell's value
// text. Only the plain grid test needs it, since the browser grid takes its object from m_object.
CGXStyle PreviewStyle(const VARIANT& var)
{
    CGXOleVarUserAttribute attribute;
    attribute.SetValue(var);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_OLEPREVIEW).SetUserAttribute(GX_IDS_UA_DAOBITMAP, attribute);
    return style;
}

// The type of the value a cell stores in its object attribute; VT_ILLEGAL without one.
VARTYPE StoredType(CGXGridCore& grid, ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    grid.GetStyleRowCol(nRow, nCol, style);
    if (!style.HasUserAttribute(GX_IDS_UA_DAOBITMAP))
        return (VARTYPE)VT_ILLEGAL;
    const VARIANT* pVar =
        ((const CGXOleVarUserAttribute&)style.GetUserAttribute(GX_IDS_UA_DAOBITMAP)).GetVariant();
    // An attribute without a variant reads as VT_EMPTY, so a cleared object can be told apart from
    // a missing attribute.
    return pVar != NULL ? pVar->vt : (VARTYPE)VT_EMPTY;
}

class OleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // S_FALSE, returned when the thread is already initialized, passes SUCCEEDED as well and
        // still needs its own OleUninitialize.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(NULL)));
    }
    void TearDown() override
    {
        ::OleUninitialize();
    }
};

TEST_F(OleTest, TheFactoryGivesPreviewCellsToBrowserGridsOnly)
{
    ObjectBrowserWindow w;
    CGXControl* pControl = w.grid->GetRegisteredControl(GX_IDS_CTRL_OLEPREVIEW);
    ASSERT_TRUE(pControl != NULL);
    EXPECT_TRUE(pControl->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));
    GridWindow plain(300, 120);
    // The plain grid also returns a control for this id, just not a CGXOlePreview, so the result
    // can be used without a null check.
    EXPECT_FALSE(
        plain.grid->GetRegisteredControl(GX_IDS_CTRL_OLEPREVIEW)->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));
}

TEST_F(OleTest, BytesThatCannotBeLoadedAreRefusedOnCopyAndLeaveNothingHeld)
{
    // The first two bytes read 0x1C14 low byte first, one less than the 0x1C15 that
    // OleServerTest.cpp expects at the start of a stored value. The bytes after the third are
    // zero.
    BYTE noSignature[40] = {0x14, 0x1C, 20};
    struct Case
    {
        const char* pszWhat;
        COleVariant value;
    } aCases[] = {
        {"no signature", ByteVariant(noSignature, sizeof(noSignature))},
        {"unregistered class", ObjectBytes("Helvon.KeineSolcheKlasse")},
        {"not a byte array", COleVariant("Bytes als Text")},
    };
    ObjectBrowserWindow w;
    for (const Case& c : aCases)
    {
        // One window serves all three cases, so anything a failed Copy kept would carry over into
        // the next case.
        w.grid->m_object = c.value;
        ASSERT_TRUE(EnterCell(*w.grid, 1, 1)) << c.pszWhat;
        CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
        ASSERT_TRUE(pPreview->IsKindOf(GX_CONTROL_CLASS(CGXOlePreview)));
        testing_support::MessageBoxes boxes;
        // Both answers are queued before Copy runs, because Copy shows the two boxes before it
        // returns: first the reason, then the failed copy.
        boxes.Expect(IDOK, "Falsches Datenformat.");
        boxes.Expect(IDOK, "Fehler beim Kopieren");
        EXPECT_FALSE(pPreview->Copy()) << c.pszWhat;
        EXPECT_EQ(0u, boxes.Pending()) << c.pszWhat;
        EXPECT_EQ(2u, boxes.Shown().size()) << c.pszWhat;
        // The viewer itself survives the failure. It must hold no interface, have no owner and not
        // count as open.
        CGXOleViewer* pViewer = pPreview->GetViewer();
        ASSERT_TRUE(pViewer != NULL);
        EXPECT_EQ(0, pViewer->GetInterfaceManager()->GetCount()) << c.pszWhat;
        EXPECT_TRUE(pViewer->m_pOwner == NULL) << c.pszWhat;
        EXPECT_TRUE(pPreview->GetOpenViewer() == NULL) << c.pszWhat;
    }
}

TEST_F(OleTest, DeleteStoresAnEmptyValueAtOnce)
{
    ObjectBrowserWindow w;
    w.grid->m_object = ObjectBytes("Helvon.KeineSolcheKlasse");
    ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
    // The class is not registered, so this also shows that Delete needs no server. The store is
    // checked without leaving the cell, whereas a Cut is stored only when the cell is left.
    TypeKey(VK_DELETE);
    EXPECT_EQ(1, w.grid->m_nObjectStores);
    EXPECT_EQ(VT_EMPTY, w.grid->m_object.vt);
}

TEST_F(OleTest, OnAPlainGridOnlyCutReports)
{
    GridWindow w(300, 120);
    w.grid->SetRowCount(3, GX_NOREDRAW);
    w.grid->SetColCount(2, GX_NOREDRAW);
    // A plain grid's factory supplies no preview control for this id, so one is registered by
    // hand. The test does not delete it after handing it over.
    CGXOlePreview* pPreview = new CGXOlePreview(w.grid.get());
    w.grid->RegisterControl(GX_IDS_CTRL_OLEPREVIEW, pPreview);
    w.grid->SetStyleRange(CGXCellRange(1, 1), PreviewStyle(ObjectBytes("Helvon.KeineSolcheKlasse")));
    ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
    ASSERT_EQ(pPreview, w.grid->GetControl(1, 1));
    // No answer is queued at first, so Copy, Paste and Delete must all pass without a box. Only
    // Cut, at the end, gets an expected one.
    testing_support::MessageBoxes boxes;
    EXPECT_TRUE(pPreview->GetViewer() == NULL);
    EXPECT_FALSE(pPreview->Copy());
    EXPECT_FALSE(pPreview->Paste());
    EXPECT_FALSE(pPreview->CanPaste());
    TypeKey(VK_DELETE);
    EXPECT_EQ(VT_ARRAY | VT_UI1, StoredType(*w.grid, 1, 1));
    EXPECT_TRUE(boxes.Shown().empty());
    boxes.Expect(IDOK, "Fehler beim Auschneiden");
    EXPECT_FALSE(pPreview->Cut());
    EXPECT_EQ(1u, boxes.Shown().size());
}
} // namespace

namespace
{
// Sends Cancel to the first dialog of this thread with the given caption.
std::string s_strCaption;
// A timer callback takes no argument of its own, so the caption comes from s_strCaption, which
// must be set before the timer starts. Until the dialog exists the callback returns with the timer
// still running and tries again at the next tick.
void CALLBACK CancelDialog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDialog = ::FindWindowA("#32770", s_strCaption.c_str());
    if (hDialog == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(OleTest, PastingWithoutAnObjectOnTheClipboardReportsOnce)
{
    // Emptied first so that Paste finds no object, whatever was on the clipboard before.
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();
    ObjectBrowserWindow w;
    ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
    CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
    testing_support::MessageBoxes boxes;
    // A failed Paste shows this one box, while a failed Copy adds a second.
    boxes.Expect(IDOK, "Falsches Datenformat.");
    EXPECT_FALSE(pPreview->Paste());
    EXPECT_EQ(1u, boxes.Shown().size());
    CGXOleViewer* pViewer = pPreview->GetViewer();
    EXPECT_EQ(0, pViewer->GetInterfaceManager()->GetCount());
    EXPECT_TRUE(pViewer->m_pOwner == NULL);
    EXPECT_TRUE(pPreview->GetOpenViewer() == NULL);
}

TEST_F(OleTest, ACellWithoutAnObjectOffersTheInsertDialog)
{
    ObjectBrowserWindow w;
    ASSERT_TRUE(EnterCell(*w.grid, 1, 1));
    CGXOlePreview* pPreview = (CGXOlePreview*)w.grid->GetControl(1, 1);
    CString strCaption;
    strCaption.LoadString(GX_IDS_OLE_INSERTCAPTION);
    s_strCaption = (LPCSTR)strCaption;
    testing_support::MessageBoxes boxes;
    // Started before the click, because the click does not return until the dialog is closed; the
    // dialog's own message loop delivers the timer. With a NULL window the id passed in is
    // ignored, so the returned one must be kept.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, CancelDialog);
    pPreview->OnClickedButton(pPreview->m_pButton);
    BOOL bStillWaiting = ::KillTimer(NULL, nTimer);
    EXPECT_FALSE(bStillWaiting); // the timer found the dialog and cancelled it
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_TRUE(EnterCell(*w.grid, 2, 1));
    EXPECT_EQ(0, w.grid->m_nObjectStores);
    EXPECT_EQ(VT_EMPTY, w.grid->m_object.vt);
}
} // namespace

namespace
{
// An interface that counts its releases.
struct CountedUnknown : IUnknown
{
    // Release only counts and frees nothing, so these objects can live on the stack as long as
    // they outlive the holder.
    int nReleases = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return 1;
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        return (ULONG)++nReleases;
    }
};
} // namespace

// A viewer's holder keeps one interface per id: a second one stored under an id releases the
// first and is kept; removing releases only when asked; the holder releases what it still has.
TEST(OleInterfaceHolder, TheSecondInterfaceUnderAnIdReplacesAndReleasesTheFirst)
{
    // Declared outside the block so that the counts can still be read after the holder is
    // destroyed.
    CountedUnknown first, second, storage, stream;
    {
        CGXInterfaceManager<IUnknown> holder;
        holder.Add(&first, IID_IOleObject);
        holder.Add(&storage, IID_IStorage);
        holder.Add(&second, IID_IOleObject);
        EXPECT_EQ(1, first.nReleases);
        EXPECT_EQ(0, second.nReleases);
        EXPECT_EQ(&second, holder.Lookup(IID_IOleObject));
        EXPECT_EQ(&storage, holder.Lookup(IID_IStorage));
        EXPECT_EQ(2, holder.GetCount());

        // FALSE hands the reference back to the caller, so storage stays at 0 releases even after
        // the holder is gone.
        holder.Remove(IID_IStorage, FALSE);
        EXPECT_EQ(0, storage.nReleases);
        EXPECT_EQ(nullptr, holder.Lookup(IID_IStorage));
        holder.Add(&stream, IID_IStream);
        holder.Remove(IID_IStream, TRUE);
        EXPECT_EQ(1, stream.nReleases);
        // Two entries, less the storage, plus and minus the stream, leave one: the second object.
        EXPECT_EQ(1, holder.GetCount());
    }
    // Still 1, so the replaced interface is not released again by the holder's destructor.
    EXPECT_EQ(1, first.nReleases);
    EXPECT_EQ(1, second.nReleases);
    EXPECT_EQ(0, storage.nReleases);
}
