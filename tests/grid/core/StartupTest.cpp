// Library start-up, the control factory and the initial update of the grid engine.
#include "GridTestApp.h"
#include "grid/factory/ControlFactory.h"
#include "grid/core/EditControl.h"
#include "grid/core/Header.h"
#include "GridIds.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
// A default factory that reports its deletion.
class CountingFactory : public CGXControlFactory
{
  public:
    explicit CountingFactory(int* pDeleted) : m_pDeleted(pDeleted)
    {
    }
    // Overrides a virtual destructor, so a delete through a CGXControlFactory pointer arrives here
    // as well and is counted. The counter has to outlive the factory.
    ~CountingFactory() override
    {
        ++*m_pDeleted;
    }
    int* m_pDeleted;
};
} // namespace

TEST(GridStartup, WindowClassesAndFormat)
{
    EnsureGridLibrary();
    HINSTANCE hInst = AfxGetInstanceHandle();
    struct Case
    {
        const char* name;
        // Win32 class style bits: CS_VREDRAW is 1, CS_HREDRAW 2, CS_DBLCLKS 8 and CS_GLOBALCLASS
        // 0x4000. GXWND with 0x400B therefore has all four, and GXNDBLCLKSWND with 0x4003 lacks
        // only the double clicks.
        UINT style;
    } cases[] = {
        {"GXWND", 0x400B},      {"GXNDBLCLKSWND", 0x4003}, {"GxMdiFrame", 0x4008},
        {"CGXGridWnd", 0x4008}, {"CGXTabWnd", 0x4008},     {"CGXTabBeam", 0x4008},
    };
    for (const Case& c : cases)
    {
        WNDCLASSA wc;
        ASSERT_TRUE(::GetClassInfoA(hInst, c.name, &wc)) << c.name;
        EXPECT_EQ(c.style, wc.style) << c.name;
    }
    // The control copies keep the system procedures and become global.
    const char* copies[][2] = {{"GXEDIT", "edit"}, {"GXLISTBOX", "listbox"}, {"GXCOMBOBOX", "combobox"}};
    for (auto& c : copies)
    {
        WNDCLASSA wc, sys;
        ASSERT_TRUE(::GetClassInfoA(hInst, c[0], &wc)) << c[0];
        // A NULL instance asks for the system's own class, the pattern for the copy.
        ASSERT_TRUE(::GetClassInfoA(NULL, c[1], &sys));
        EXPECT_EQ(sys.style | CS_GLOBALCLASS, wc.style) << c[0];
        EXPECT_EQ(sys.lpfnWndProc, wc.lpfnWndProc) << c[0];
    }

    CString strName = GXStylesClipboardFormatName(hInst);
    CString strExpected;
    // Widened to 64 bits first, since shifting a 32-bit handle by 32 would be undefined. A handle
    // 0x00007FF612340000 gives the halves 00007ff6 and 12340000.
    unsigned long long n = (UINT_PTR)hInst;
    strExpected.Format("Grid Styles %08x%08x", (unsigned)(n >> 32), (unsigned)n);
    EXPECT_EQ(strExpected, strName);
    EXPECT_EQ(12 + 16, strName.GetLength()); // every digit of the 64-bit handle
    // Windows returns the same id for a name registered before, so registering it again here
    // serves as a lookup of the id the library holds.
    EXPECT_EQ(::RegisterClipboardFormatA(strName), GXGetAppData()->m_uiStylesClipboardFormat);
    EXPECT_EQ(CString("Zeilen einf\xfcgen"), GXGetAppData()->GetLibraryText(GX_IDS_INSERTROWS));
    EXPECT_EQ(CString("Fertig."), GXGetAppData()->GetLibraryText(GX_IDS_LONGOP_DONE));
}

// The library takes over the factory it is given and keeps it until the next start, which deletes
// it.
TEST(GridStartup, SecondStartDeletesFirstFactory)
{
    int nDeleted1 = 0, nDeleted2 = 0;
    InitGridLibrary(new CountingFactory(&nDeleted1));
    EXPECT_EQ(0, nDeleted1);
    InitGridLibrary(new CountingFactory(&nDeleted2));
    EXPECT_EQ(1, nDeleted1);
    EXPECT_EQ(0, nDeleted2);
    // Needed beyond the check below: the installed factory still points at nDeleted2, a local of
    // this test, so it must be replaced before the function returns.
    InitGridLibraryWithDefaultFactory();
    EXPECT_EQ(1, nDeleted2);
    EXPECT_TRUE(GXGetAppData()->m_bInitDone);
}

TEST(GridStartup, InitialUpdateWithoutLibraryThrows)
{
    EnsureGridLibrary();
    HINSTANCE hInst = AfxGetInstanceHandle();
    // Windows refuses to unregister a class while a window of it exists, so one left open by an
    // earlier test would stop this test here.
    ASSERT_TRUE(::UnregisterClassA("GXWND", hInst));
    CGXGridCore grid;
    BOOL bThrown = FALSE;
    try
    {
        grid.OnGridInitialUpdate();
    }
    catch (CNotSupportedException* e)
    {
        bThrown = TRUE;
        // MFC exceptions are thrown by pointer, and the handler that ends one has to release it
        // with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_FALSE(grid.IsInitialized());
    // The class registration belongs to the whole process, so tests that run later depend on it
    // being put back.
    InitGridLibraryWithDefaultFactory(); // registers the class again
    WNDCLASSA wc;
    EXPECT_TRUE(::GetClassInfoA(hInst, "GXWND", &wc));
}

TEST(GridStartup, FactoryControls)
{
    EnsureGridLibrary();
    CGXGridCore grid;
    grid.OnGridInitialUpdate();
    CGXControlFactory factory;
    struct Case
    {
        UINT id;
        const GX_CONTROL_CLASSINFO* pClass; // null: no control
    } cases[] = {
        {GX_IDS_CTRL_STATIC, GX_CONTROL_CLASS(CGXStatic)},
        {GX_IDS_CTRL_HEADER, GX_CONTROL_CLASS(CGXHeader)},
        {GX_IDS_CTRL_EDIT, GX_CONTROL_CLASS(CGXEditControl)},
        {52530, GX_CONTROL_CLASS(CGXEditControl)},
        {52533, GX_CONTROL_CLASS(CGXEditControl)},
        {52538, GX_CONTROL_CLASS(CGXEditControl)},
        {12345, GX_CONTROL_CLASS(CGXEditControl)},
        {GX_IDS_CTRL_OLEPREVIEW, NULL}, // only on a browser grid
    };
    for (const Case& c : cases)
    {
        // The caller owns the control made here, hence the delete at the end of the pass.
        CGXControl* p = factory.CreateControl(c.id, &grid);
        if (c.pClass == NULL)
        {
            EXPECT_EQ(nullptr, p) << c.id;
            continue;
        }
        ASSERT_NE(nullptr, p) << c.id;
        // Compares the exact class by name, where IsKindOf would also accept a derived one.
        EXPECT_STREQ(c.pClass->m_lpszClassName, p->GetControlClass()->m_lpszClassName) << c.id;
        EXPECT_TRUE(p->IsKindOf(GX_CONTROL_CLASS(CGXControl)));
        delete p;
    }
    CGXHeader header(&grid);
    // The relation runs one way: a header is also a CGXStatic, but a plain CGXStatic is no header.
    EXPECT_TRUE(header.IsKindOf(GX_CONTROL_CLASS(CGXStatic)));
    CGXStatic stat(&grid);
    EXPECT_FALSE(stat.IsKindOf(GX_CONTROL_CLASS(CGXHeader)));

    // 20132 on an ordinary grid: no control, so the grid falls back to its default control.
    EXPECT_EQ(grid.GetDefaultControl(), grid.GetRegisteredControl(GX_IDS_CTRL_OLEPREVIEW));
    EXPECT_EQ(grid.GetDefaultControl(), grid.GetRegisteredControl(0));
    CGXControl* pHeader = grid.GetRegisteredControl(GX_IDS_CTRL_HEADER);
    EXPECT_TRUE(pHeader->IsKindOf(GX_CONTROL_CLASS(CGXHeader)));
    EXPECT_EQ(pHeader, grid.GetRegisteredControl(GX_IDS_CTRL_HEADER)); // registered once
}

TEST(GridStartup, RegisteredNames)
{
    CGXStylesMap map;
    CGXControlFactory factory;
    factory.RegisterAllControls(&map);
    const auto& names = map.GetControlNameMap();
    EXPECT_EQ(37u, names.size());
    EXPECT_EQ(CString("Texteingabe"), names.at(52512));
    EXPECT_EQ(CString("Kennwortt"), names.at(52537));
    EXPECT_EQ(CString("Dao object preview control"), names.at(20132));
    // 52530 can be created, as FactoryControls shows with an edit control, yet it has no name in
    // the map.
    EXPECT_EQ(0u, names.count(52530));

    factory.RegisterAllUserAttributes(&map);
    const auto& attrs = map.GetUserAttributeMap();
    // Asserted rather than expected, since the at() calls below need the entry.
    ASSERT_EQ(1u, attrs.count(GX_IDS_UA_TOOLTIPTEXT));
    EXPECT_EQ(CString("Tooltip-Text"), attrs.at(GX_IDS_UA_TOOLTIPTEXT)->sName);
    EXPECT_TRUE(attrs.at(GX_IDS_UA_TOOLTIPTEXT)->pStyle->GetWrapText()); // as the warning text
    ASSERT_EQ(1u, attrs.count(GX_IDS_UA_ELLIPSISTYPE));
    const CGXStyle* pEllipse = attrs.at(GX_IDS_UA_ELLIPSISTYPE)->pStyle;
    EXPECT_EQ(CString("Ellipsen Typ"), attrs.at(GX_IDS_UA_ELLIPSISTYPE)->sName);
    EXPECT_EQ(GX_IDS_CTRL_CBS_DROPDOWNLIST, pEllipse->GetControl());
    // The line breaks separate the choices, so the list offers three.
    EXPECT_EQ(CString("Keine Ellipse\nPunkte ...\nMaske ###"), pEllipse->GetChoiceList());
    EXPECT_EQ(1u, attrs.count(GX_IDS_UA_RTLREADING));
}

// Two grids share one parameter object: a is attached with TRUE and deletes it in the end, b with
// FALSE and only uses it.
TEST(GridEngine, InitialUpdateBindsAndRegisters)
{
    EnsureGridLibrary();
    CGXGridParam* pShared = new CGXGridParam;
    pShared->m_nFrozenRows = 3;
    pShared->m_nCurrentRow = 50; // outside the counts
    pShared->m_nCurrentCol = 1;
    CGXAppData* pApp = GXGetAppData();
    {
        // The inner scope makes both grids go before the last check. C++ destroys b first and then
        // a, so the shared object outlives its borrower.
        CGXGridCore a, b;
        a.AttachParamObject(pShared, TRUE);
        b.AttachParamObject(pShared, FALSE);
        a.OnGridInitialUpdate();
        b.OnGridInitialUpdate();
        EXPECT_EQ(4u, a.GetTopRow()); // after the frozen rows
        ROWCOL r, c;
        EXPECT_FALSE(a.GetCurrentCell(r, c));
        EXPECT_EQ(4, pApp->CountRegistrations(&a)); // parameter, properties, styles map, data
        EXPECT_EQ(4, pApp->CountRegistrations(&b));
        // b is registered for the same object too, but the lookup names a, which was initialised
        // first.
        EXPECT_EQ(&a, pApp->LookupGrid(pShared));
        EXPECT_NE(nullptr, pShared->GetData());
        EXPECT_NE(nullptr, a.GetDefaultControl());
        EXPECT_EQ(CString("Standard"), [&] {
            CString s;
            UINT n;
            pShared->GetStylesMap()->GetStyleName(pShared->GetStylesMap()->m_wStyleStandard, s, n);
            return s;
        }());
        {
            CGXGridCore c2;
            c2.AttachParamObject(pShared, FALSE);
            c2.OnGridInitialUpdate();
        }
        EXPECT_EQ(4, pApp->CountRegistrations(&a)); // destroying one leaves the others
        b.AttachParamObject(NULL, TRUE);            // the caller-owned binding is not deleted
        EXPECT_EQ(3u, a.GetFrozenRows());
    }
    // pShared points at a deleted object now: it serves only as a key and must not be
    // dereferenced.
    EXPECT_EQ(nullptr, pApp->LookupGrid(pShared)); // a deleted it; nothing registered stays
}

// A view made over a shared parameter object takes its saved current cell over only where the
// cell lies inside the row and column counts.
TEST(GridEngine, ASavedCurrentCellIsTakenOverInsideTheCountsOnly)
{
    EnsureGridLibrary();
    const struct
    {
        // With 10 rows and 5 columns, (1, 1) and (10, 5) are the outermost cells taken over; 11
        // and 6 lie one past the counts, and a 0 in either place is refused as well.
        ROWCOL nRow, nCol;
        bool bTaken;
    } rows[] = {
        {1, 1, true},   {10, 5, true}, {11, 5, false}, {50, 1, false},
        {10, 6, false}, {0, 1, false}, {1, 0, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("row " + std::to_string(row.nRow) + ", column " + std::to_string(row.nCol));
        CGXGridParam* pShared = new CGXGridParam;
        CGXGridCore a, b;
        a.AttachParamObject(pShared, TRUE);
        a.OnGridInitialUpdate();
        ASSERT_TRUE(a.SetRowCount(10, GX_NOREDRAW));
        ASSERT_TRUE(a.SetColCount(5, GX_NOREDRAW));
        // Written after a's initial update and before b's, so that b finds the cell when it
        // starts. The counts b checks it against are not set on b: they too come with the shared
        // object.
        pShared->m_nCurrentRow = row.nRow;
        pShared->m_nCurrentCol = row.nCol;
        b.AttachParamObject(pShared, FALSE);
        b.OnGridInitialUpdate();
        ROWCOL nRow = 0, nCol = 0;
        // GetCurrentCell returns a BOOL, so it is turned into a bool before it is compared with
        // bTaken.
        EXPECT_EQ(row.bTaken, b.GetCurrentCell(nRow, nCol) != FALSE);
        if (row.bTaken)
        {
            EXPECT_EQ(row.nRow, nRow);
            EXPECT_EQ(row.nCol, nCol);
        }
    }
}

TEST(GridEngine, BaseStylesNeedStylesMap)
{
    // Neither a parameter object is attached nor an initial update made, so there is no styles map
    // to supply the base style.
    CGXGridCore grid;
    BOOL bThrown = FALSE;
    try
    {
        grid.GetDefaultBaseStyle();
    }
    catch (CNotSupportedException* e)
    {
        bThrown = TRUE;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}
