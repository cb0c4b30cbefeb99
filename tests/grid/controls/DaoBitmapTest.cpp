// Variant bitmap cells: the bitmap behind an object header is drawn, anything else only the
// background; headers that do not fit their bytes are refused; the attribute is copied by
// clones and survives an archive.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/DaoBitmap.h"
#include "grid/controls/OleVarUserAttribute.h"
#include "Archive.h"
#include "MemFile.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace testing_support;

namespace
{
// Indexed [y][x] from the top row down. The twelve colours all differ, so a picture drawn upside
// down, mirrored or shifted cannot pass.
const COLORREF s_pixels[3][4] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(10, 20, 30)},
                                 {RGB(0, 0, 0), RGB(200, 100, 50), RGB(1, 2, 3), RGB(90, 80, 70)},
                                 {RGB(9, 9, 9), RGB(250, 0, 250), RGB(0, 128, 128), RGB(60, 60, 0)}};

// Appends the low nBytes bytes of value, least significant first, as bitmap headers store their
// numbers. Put(v, 24, 2) appends 0x18, 0x00.
void Put(std::vector<BYTE>& v, DWORD value, int nBytes)
{
    for (int i = 0; i < nBytes; i++)
        v.push_back((BYTE)(value >> (8 * i)));
}

// An object header, then a 4 x 3, 24-bit bitmap file (rows bottom-up, 12 bytes each).
std::vector<BYTE> ObjectWithBitmap()
{
    // Sixteen bytes stand in front of the bitmap file, so its 'B' is at index 16. The offsets used
    // by the tests below rely on this length.
    std::vector<BYTE> v = {0x15, 0x1C, 0x2F, 0x00, 0x02, 0x00, 0x00, 0x00, 'P', 'i', 'c', 't', 0, 0, 0, 0};
    v.push_back('B');
    v.push_back('M');
    // The file size: 14 bytes of file header, 40 of info header and 36 of pixels. With the object
    // header in front the whole vector has 106 bytes.
    Put(v, 14 + 40 + 36, 4);
    Put(v, 0, 4);
    Put(v, 14 + 40, 4);
    Put(v, 40, 4);
    Put(v, 4, 4);
    // A positive height means the rows are stored bottom-up, which is why the pixel loop below
    // counts y down from 2.
    Put(v, 3, 4);
    Put(v, 1, 2);
    // At 24 bits a row of four pixels takes 12 bytes, already a multiple of four, so no padding is
    // written between rows.
    Put(v, 24, 2);
    Put(v, BI_RGB, 4);
    Put(v, 36, 4);
    // The last four fields of the info header, 16 bytes: both resolutions and the two colour
    // counts. Zero colours means no palette lies between header and pixels.
    for (int i = 0; i < 4; i++)
        Put(v, 0, 4);
    for (int y = 2; y >= 0; y--)
        for (int x = 0; x < 4; x++)
        {
            // Bitmap files store a pixel as blue, green, red.
            v.push_back(GetBValue(s_pixels[y][x]));
            v.push_back(GetGValue(s_pixels[y][x]));
            v.push_back(GetRValue(s_pixels[y][x]));
        }
    return v;
}

// Offset of the bitmap's info header in ObjectWithBitmap.
const size_t s_infoHeader = 16 + 14;

// Wraps the bytes in a one-dimensional safe array, the form of a binary database field. The array
// is filled between access and unaccess, while its data is locked in place.
COleVariant DaoByteVariant(const std::vector<BYTE>& bytes)
{
    VARIANT v;
    AfxVariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = ::SafeArrayCreateVector(VT_UI1, 0, (ULONG)bytes.size());
    void* pData = NULL;
    ::SafeArrayAccessData(v.parray, &pData);
    if (!bytes.empty())
        memcpy(pData, bytes.data(), bytes.size());
    ::SafeArrayUnaccessData(v.parray);
    COleVariant var;
    // Attach takes the array over without copying it. From here the returned variant destroys it,
    // so v must not be cleared as well.
    var.Attach(v);
    return var;
}

CGXStyle BitmapStyle(const VARIANT& var)
{
    CGXOleVarUserAttribute attribute;
    attribute.SetValue(var);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_DAOBITMAP).SetUserAttribute(GX_IDS_UA_DAOBITMAP, attribute);
    return style;
}

TEST(GridDaoBitmap, DrawsTheBitmapBehindAnObjectHeaderAndElseOnlyTheBackground)
{
    GridWindow w(300, 200);
    CClickCountingGrid& grid = *w.grid;
    grid.SetRowCount(4, GX_NOREDRAW);
    grid.SetColCount(3, GX_NOREDRAW);
    std::vector<BYTE> noSignature = ObjectWithBitmap();
    // Index 16 is the 'B' of the signature. The remaining bytes stay a well-formed bitmap, so the
    // signature alone decides this case.
    noSignature[16] = 'X';
    grid.SetStyleRange(CGXCellRange(1, 1), BitmapStyle(DaoByteVariant(ObjectWithBitmap())));
    grid.SetStyleRange(CGXCellRange(2, 1), BitmapStyle(DaoByteVariant(noSignature)));
    grid.SetStyleRange(CGXCellRange(3, 1), BitmapStyle(COleVariant("BM keine Bytes")));
    // Moves the current cell away from the cells under test, so that no current-cell marking is
    // among the pixels read back.
    grid.ChangeCurrentCell(4, 3);
    grid.RedrawAll();
    grid.UpdateWindow();
    CClientDC dc(&grid);
    // The bitmap is expected unscaled, with its top left pixel at the corner of the cell's inner
    // rectangle.
    CRect inner = grid.GetControl(1, 1)->GetCellRect(1, 1);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(s_pixels[y][x], dc.GetPixel(inner.left + x, inner.top + y)) << x << "," << y;
    // For the two refused values each pixel of the cell must have the window colour, so not even
    // the text "BM keine Bytes" may appear.
    COLORREF crBack = ::GetSysColor(COLOR_WINDOW);
    for (ROWCOL nRow : {2u, 3u})
    {
        CRect rect = grid.GetControl(nRow, 1)->GetCellRect(nRow, 1);
        int nOther = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                nOther += dc.GetPixel(x, y) != crBack;
        EXPECT_EQ(0, nOther) << nRow;
    }
}

TEST(GridDaoBitmap, HeadersThatDoNotFitTheirBytesAreRefused)
{
    struct
    {
        const char* name;
        size_t nOffset; // into the info header; SIZE_MAX: cut the bytes instead
        DWORD dwValue;
        int nBytes;
        // The number of bytes cut from the end. For "only the file header" 76 of the 106 are cut,
        // which leaves 30: the object header and the file header.
        size_t nKeep;
        // The oversized numbers also probe the arithmetic: a width of 0x40000000 at 24 bits is a
        // multiple of 2 to the 32nd, so a 32-bit row size would wrap to 0 and seem to fit. A
        // height of -3 needs the same 36 bytes as 3 and is accepted.
        bool bDrawn;
    } cases[] = {
        {"whole", SIZE_MAX, 0, 0, 0, true},
        {"last row cut", SIZE_MAX, 0, 0, 1, false},
        {"only the file header", SIZE_MAX, 0, 0, 36 + 40, false},
        {"header size beyond the bytes", 0, 0x7FFFFFFF, 4, 0, false},
        {"header size too small", 0, 12, 4, 0, false},
        {"height beyond the bytes", 8, 300, 4, 0, false},
        {"width beyond the bytes", 4, 0x40000000, 4, 0, false},
        {"bit count 0", 14, 0, 2, 0, false},
        {"colour count beyond the bytes", 32, 0x10000000, 4, 0, false},
        {"top-down", 8, (DWORD)-3, 4, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = ObjectWithBitmap();
        if (c.nOffset == SIZE_MAX)
            bytes.resize(bytes.size() - c.nKeep);
        else
            for (int i = 0; i < c.nBytes; i++)
                bytes[s_infoHeader + c.nOffset + i] = (BYTE)(c.dwValue >> (8 * i));
        COleVariant var = DaoByteVariant(bytes);
        HGLOBAL hDib = CGXDaoBitmap::DibFromVariant(&var);
        EXPECT_EQ(c.bDrawn, hDib != NULL);
        if (hDib != NULL)
        {
            // The memory block starts at the info header and runs to the end of the bytes, here
            // 106 - 30 = 76. The caller owns it and has to free it.
            EXPECT_EQ(bytes.size() - s_infoHeader, ::GlobalSize(hDib));
            ::GlobalFree(hDib);
        }
    }
    COleVariant text("BM");
    EXPECT_EQ(NULL, CGXDaoBitmap::DibFromVariant(&text));
}

TEST(GridDaoBitmap, ClonesHoldTheirOwnCopyAndTheAttributeSurvivesAnArchive)
{
    CGXOleVarUserAttribute attribute;
    attribute.m_nId = GX_IDS_UA_DAOBITMAP;
    EXPECT_TRUE(attribute.IsEmptyValue());
    attribute.SetValue(DaoByteVariant(ObjectWithBitmap()));
    EXPECT_FALSE(attribute.IsEmptyValue());
    EXPECT_STREQ("", attribute.GetValueText());
    std::unique_ptr<CGXOleVarUserAttribute> pClone((CGXOleVarUserAttribute*)attribute.Clone());
    // The clone has a variant and an array of its own, so either object can be destroyed first.
    // IsSameValue still says FALSE for two copies with equal bytes; an attribute is the same as
    // itself.
    EXPECT_NE(attribute.GetVariant(), pClone->GetVariant());
    EXPECT_NE(attribute.GetVariant()->parray, pClone->GetVariant()->parray);
    EXPECT_FALSE(attribute.IsSameValue(*pClone));
    EXPECT_TRUE(attribute.IsSameValue(attribute));
    EXPECT_EQ(0, memcmp(attribute.GetVariant()->parray->pvData, pClone->GetVariant()->parray->pvData,
                        ObjectWithBitmap().size()));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (CObject*)&attribute;
    }
    file.SeekToBegin();
    CObject* pLoaded = NULL;
    {
        CArchive ar(&file, CArchive::load);
        // Loading creates the object from the class name stored with it, and the caller owns the
        // result. The class is checked before the pointer is cast.
        ar >> pLoaded;
    }
    std::unique_ptr<CObject> owner(pLoaded);
    ASSERT_TRUE(pLoaded != NULL && pLoaded->IsKindOf(RUNTIME_CLASS(CGXOleVarUserAttribute)));
    const VARIANT* pVar = ((CGXOleVarUserAttribute*)pLoaded)->GetVariant();
    ASSERT_TRUE(pVar != NULL);
    ASSERT_EQ(VT_ARRAY | VT_UI1, pVar->vt);
    std::vector<BYTE> expected = ObjectWithBitmap();
    // The sizes are asserted first, so the comparison below cannot read past the end of a shorter
    // array.
    ASSERT_EQ(expected.size(), pVar->parray->rgsabound[0].cElements);
    EXPECT_EQ(0, memcmp(pVar->parray->pvData, expected.data(), expected.size()));

    // Attributes given back leave their variants in the pool for the next one.
    INT_PTR nFree = CGXOleVarUserAttribute::GetVariantPool().GetFreeCount();
    // The count is taken directly before the clone is released. The original and the loaded
    // attribute are still alive, so the pool must grow by exactly one.
    pClone.reset();
    EXPECT_EQ(nFree + 1, CGXOleVarUserAttribute::GetVariantPool().GetFreeCount());
}
} // namespace
