// Drawing into a memory DC gives the expected pixels; an image list survives an archive.
#include "TestApp.h"
#include "TestSupport.h"
#include "ClipRectScope.h"

namespace
{
// Checks drawing by reading single pixels back from a 100 x 80 bitmap that starts out white. The
// MemoryDC fixture gives each of its tests a fresh DC and bitmap, and MetaFile reuses it as the
// surface recordings are played onto. The image list tests build their own bitmaps, send a list
// through an archive and follow a drag image. The last test compares live object counts around an
// idle step to see that temporary wrappers are freed.
const COLORREF kWhite = RGB(255, 255, 255);

class MemoryDC : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CClientDC screen(NULL);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(&screen));
        // Made from the screen DC, not from m_dc: a new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would have no colours.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, 100, 80));
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 100, 80, kWhite);
    }
    void TearDown() override
    {
        // The members are destroyed after this, the bitmap before the DC, and GDI does not delete
        // a bitmap that is still selected.
        m_dc.SelectObject(m_pOld);
    }
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = NULL;
};

TEST_F(MemoryDC, PrimitivesSetTheExpectedPixels)
{
    // Right and bottom are exclusive: 20 x 20 from the origin covers pixels 0 to 19, so (19, 19)
    // is red and (5, 20) still white.
    m_dc.FillSolidRect(0, 0, 20, 20, RGB(255, 0, 0));
    // Covers columns 20 to 39 and rows 0 to 19. The first colour draws the left and top edges, the
    // second the right and bottom ones, and the inside is left alone.
    m_dc.Draw3dRect(20, 0, 20, 20, RGB(0, 0, 255), RGB(0, 255, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = m_dc.SelectObject(&pen);
    m_dc.MoveTo(0, 30);
    m_dc.LineTo(40, 30);
    CBrush brush(RGB(0, 128, 0));
    CBrush* pOldBrush = m_dc.SelectObject(&brush);
    m_dc.Rectangle(50, 0, 70, 20);
    // The pen and brush are locals and go before the fixture's DC does, so the old objects must be
    // selected back first.
    m_dc.SelectObject(pOldBrush);
    m_dc.SelectObject(pOldPen);

    struct
    {
        int x, y;
        COLORREF expected;
        const char* what;
    } const cases[] = {
        {5, 5, RGB(255, 0, 0), "inside the solid rectangle"},
        {19, 19, RGB(255, 0, 0), "its last pixel"},
        {5, 20, kWhite, "first pixel below it"},
        {20, 5, RGB(0, 0, 255), "3d rect left edge"},
        {30, 0, RGB(0, 0, 255), "3d rect top edge"},
        {39, 5, RGB(0, 255, 0), "3d rect right edge"},
        {30, 19, RGB(0, 255, 0), "3d rect bottom edge"},
        {30, 10, kWhite, "3d rect inside"},
        {10, 30, RGB(0, 0, 0), "line"},
        {40, 30, kWhite, "line end is exclusive"},
        {50, 0, RGB(0, 0, 0), "rectangle outline"},
        {60, 10, RGB(0, 128, 0), "rectangle fill"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, m_dc.GetPixel(c.x, c.y));
    }
}

TEST_F(MemoryDC, MappingAndClippingApplyToDrawing)
{
    // Logical 0 to 4 now lands on device pixels 10 to 14. The origin goes back to zero before the
    // checks because GetPixel takes logical coordinates too.
    m_dc.SetViewportOrg(10, 10);
    m_dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    m_dc.SetViewportOrg(0, 0);
    EXPECT_EQ(kWhite, m_dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(12, 12));

    // The clip leaves rows 40 to 49. The fill below asks for rows 30 to 59, so row 45 turns blue
    // while rows 35 and 55 stay white.
    m_dc.IntersectClipRect(0, 40, 100, 50);
    m_dc.FillSolidRect(0, 30, 100, 30, RGB(0, 0, 255));
    EXPECT_EQ(kWhite, m_dc.GetPixel(50, 35));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(50, 45));
    EXPECT_EQ(kWhite, m_dc.GetPixel(50, 55));
}

// A clip scope narrows what is drawn to its rectangle and gives each of the DC's handles back the
// clip it had, none or its own, also when the output and attribute handles differ (as in print
// preview) and when scopes nest.
TEST_F(MemoryDC, AClipScopeNarrowsDrawingAndGivesEachHandleItsClipBack)
{
    const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    CClientDC screen(NULL);
    CDC attrib;
    ASSERT_TRUE(attrib.CreateCompatibleDC(&screen));
    struct Case
    {
        bool bClipped, bOwnAttrib;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "clipped before " << c.bClipped << ", own attribute DC " << c.bOwnAttrib);
        ::SelectClipRgn(m_dc.m_hDC, NULL);
        ::SelectClipRgn(attrib.m_hDC, NULL);
        // Reaches the whole bitmap only because the clips were dropped just above; with the clip
        // of an earlier row still set, the columns from 60 on would keep their old colour.
        m_dc.FillSolidRect(0, 0, 100, 80, kWhite);
        CDC dc;
        // The handles are borrowed by plain assignment, without Attach, so this object must give
        // them up again before its destructor runs.
        dc.m_hDC = m_dc.m_hDC;
        dc.m_hAttribDC = c.bOwnAttrib ? attrib.m_hDC : m_dc.m_hDC;
        if (c.bClipped)
            dc.IntersectClipRect(0, 0, 60, 80);
        CRect boxBefore, attribBefore;
        ::GetClipBox(m_dc.m_hDC, &boxBefore);
        ::GetClipBox(dc.m_hAttribDC, &attribBefore);
        {
            CClipRectScope outer(&dc, CRect(10, 10, 50, 50));
            {
                // Nested in the outer scope, the clip becomes the overlap of both rectangles, (30,
                // 30) to (50, 50). The blue fill of the whole bitmap therefore colours only that
                // square.
                CClipRectScope inner(&dc, CRect(30, 30, 90, 70));
                dc.FillSolidRect(0, 0, 100, 80, kBlue);
            }
            // Asks for rows 0 to 19, but the outer clip starts at 10. (20, 15) turns red although
            // the inner scope excluded it, which shows the outer clip is back; (20, 5) stays
            // white.
            dc.FillSolidRect(0, 0, 100, 20, kRed);
        }
        EXPECT_EQ(kBlue, m_dc.GetPixel(40, 40));  // inside both
        EXPECT_EQ(kWhite, m_dc.GetPixel(55, 60)); // inside the inner one only
        EXPECT_EQ(kRed, m_dc.GetPixel(20, 15));   // the outer one back
        EXPECT_EQ(kWhite, m_dc.GetPixel(20, 5));
        CRect boxAfter, attribAfter;
        ::GetClipBox(m_dc.m_hDC, &boxAfter);
        ::GetClipBox(dc.m_hAttribDC, &attribAfter);
        EXPECT_EQ(boxBefore, boxAfter);
        EXPECT_EQ(attribBefore, attribAfter);
        // With both scopes gone only the clip of the case itself may remain. It ends at column 60,
        // so (55, 75) is red in all four rows and (70, 75) only where nothing was clipped before.
        dc.FillSolidRect(0, 0, 100, 80, kRed);
        EXPECT_EQ(kRed, m_dc.GetPixel(55, 75));
        EXPECT_EQ(c.bClipped ? kWhite : kRed, m_dc.GetPixel(70, 75));
        // Otherwise the destructor of the local CDC would delete the DC that the fixture and the
        // next row still use.
        dc.m_hDC = dc.m_hAttribDC = NULL;
    }
    ::SelectClipRgn(m_dc.m_hDC, NULL);
}

// Black pixels inside rect (right and bottom exclusive).
int CountBlack(CDC& dc, const CRect& rect)
{
    int n = 0;
    // Only exact black counts. GetPixel returns CLR_INVALID for a point outside the bitmap or the
    // clip, which adds nothing.
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += dc.GetPixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    return n;
}

TEST_F(MemoryDC, HalftoneBrushIsOneCheckerboardForAllCallers)
{
    CBrush* pBrush = CDC::GetHalftoneBrush();
    ASSERT_NE(nullptr, pBrush);
    // One shared brush, so the test selects it back out and does not delete it.
    EXPECT_EQ(pBrush, CDC::GetHalftoneBrush());
    CBrush* pOld = m_dc.SelectObject(pBrush);
    m_dc.PatBlt(0, 0, 8, 8, PATCOPY);
    m_dc.SelectObject(pOld);
    // Compares with the corner pixel instead of a fixed colour: an even x + y must match the
    // corner, an odd one must differ. That gives 32 black pixels out of 64 whichever colour the
    // corner has.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(m_dc.GetPixel(0, 0) == m_dc.GetPixel(x, y), (x + y) % 2 == 0) << x << "," << y;
    EXPECT_EQ(32, CountBlack(m_dc, CRect(0, 0, 8, 8)));
}

TEST_F(MemoryDC, DragRectInvertsItsFrameMovesAndErases)
{
    const CRect rectA(10, 10, 40, 30), rectB(20, 15, 50, 35);
    const CSize size(3, 2);
    // The outer area less the inner one: 30 * 20 - 24 * 16 = 216 pixels, of which the pattern
    // turns about 108 black. rectB has the same size, so the number serves for it as well.
    const int nFrameA = rectA.Width() * rectA.Height() - (rectA.Width() - 6) * (rectA.Height() - 4);
    // Drawn: half the frame's pixels (the halftone pattern) turn black, nothing inside or outside.
    m_dc.DrawDragRect(rectA, size, NULL, size);
    EXPECT_NEAR(nFrameA / 2, CountBlack(m_dc, rectA), 1);
    // rectA shrunk by the frame's thickness, 3 at the sides and 2 at top and bottom.
    EXPECT_EQ(0, CountBlack(m_dc, CRect(13, 12, 37, 28)));
    EXPECT_EQ(CountBlack(m_dc, rectA), CountBlack(m_dc, CRect(0, 0, 100, 80)));
    // Moved: only the new frame shows.
    m_dc.DrawDragRect(rectB, size, rectA, size);
    // The inside of rectB. The right edge of the old frame, columns 37 to 39, ran through it, so
    // an old frame not taken away would be counted here.
    EXPECT_EQ(0, CountBlack(m_dc, CRect(23, 17, 47, 33)));
    EXPECT_EQ(CountBlack(m_dc, rectB), CountBlack(m_dc, CRect(0, 0, 100, 80)));
    EXPECT_NEAR(nFrameA / 2, CountBlack(m_dc, rectB), 1);
    // Erased: an empty frame in place of the last one leaves the bitmap as it was.
    m_dc.DrawDragRect(rectB, CSize(0, 0), rectB, size);
    EXPECT_EQ(0, CountBlack(m_dc, CRect(0, 0, 100, 80)));
}

// What a metafile recorded, played back into the test's memory DC.
class MetaFile : public MemoryDC
{
};

TEST_F(MetaFile, EnhancedRecordingPlaysBackFromMemoryAndFromAFile)
{
    const std::string path = testing_support::TempFolder() + "\\drawing.emf";
    const struct
    {
        const char* name;
        LPCTSTR lpszFile;
    } cases[] = {{"memory", NULL}, {"file", path.c_str()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each row; otherwise the second could pass on pixels the first had left.
        m_dc.FillSolidRect(0, 0, 100, 80, kWhite);
        // The picture frame (0.01 mm) covers the whole 100 x 80 bitmap, so playing it back into
        // that rectangle maps pixels one to one.
        const CRect rectFrame(0, 0,
                              MulDiv(100, m_dc.GetDeviceCaps(HORZSIZE) * 100, m_dc.GetDeviceCaps(HORZRES)),
                              MulDiv(80, m_dc.GetDeviceCaps(VERTSIZE) * 100, m_dc.GetDeviceCaps(VERTRES)));
        CMetaFileDC meta;
        // The description is two strings, each ended by a null, with one more null after them. The
        // literal's own terminator supplies that last one.
        ASSERT_TRUE(meta.CreateEnhanced(&m_dc, c.lpszFile, rectFrame, _T("Test\0Zeichnung\0")));
        EXPECT_EQ(m_dc.m_hAttribDC, meta.m_hAttribDC); // queries go to the reference DC
        meta.FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
        meta.FillSolidRect(40, 10, 20, 20, RGB(0, 0, 255));
        // Ends the recording and hands the metafile to the caller, who has to delete it; the
        // object no longer holds a DC.
        HENHMETAFILE hEmf = meta.CloseEnhanced();
        ASSERT_NE(nullptr, hEmf);
        EXPECT_EQ(NULL, meta.m_hDC);
        // For a metafile on disk, deleting the handle frees only the handle. The file stays, so
        // the picture can be opened again from it.
        if (c.lpszFile != NULL)
        {
            ::DeleteEnhMetaFile(hEmf);
            hEmf = ::GetEnhMetaFile(c.lpszFile); // read back what was written
            ASSERT_NE(nullptr, hEmf);
        }
        ENHMETAHEADER header = {};
        ASSERT_EQ(sizeof(header), ::GetEnhMetaFileHeader(hEmf, sizeof(header), &header));
        EXPECT_GT(header.nDescription, 0u); // the description was kept
        ::PlayEnhMetaFile(m_dc, hEmf, CRect(0, 0, 100, 80));
        ::DeleteEnhMetaFile(hEmf);
        // The recorded squares cover columns 10 to 29 and 40 to 59, so column 35 lies in the gap
        // and shows that the scale is right.
        EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(15, 15));
        EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(45, 15));
        EXPECT_EQ(kWhite, m_dc.GetPixel(35, 15));
    }
    ::DeleteFile(path.c_str());
}

TEST_F(MetaFile, OldStyleRecordingPlaysBack)
{
    CMetaFileDC meta;
    ASSERT_TRUE(meta.Create());
    meta.FillSolidRect(5, 5, 10, 10, RGB(0, 128, 0));
    HMETAFILE hMf = meta.Close();
    ASSERT_NE(nullptr, hMf);
    ::PlayMetaFile(m_dc, hMf);
    ::DeleteMetaFile(hMf);
    EXPECT_EQ(RGB(0, 128, 0), m_dc.GetPixel(7, 7));
    EXPECT_EQ(kWhite, m_dc.GetPixel(20, 7));
}

TEST_F(MetaFile, ARecordingNeverClosedIsThrownAwayWithTheObject)
{
    const std::string path = testing_support::TempFolder() + "\\abandoned.emf";
    {
        // The block ends the object's life before the file is opened below.
        CMetaFileDC meta;
        ASSERT_TRUE(meta.CreateEnhanced(&m_dc, path.c_str(), NULL, NULL));
        meta.FillSolidRect(0, 0, 5, 5, RGB(0, 0, 0));
    }
    // Closed by the destructor: the file is complete and no longer in use.
    HENHMETAFILE hEmf = ::GetEnhMetaFile(path.c_str());
    EXPECT_NE(nullptr, hEmf);
    ::DeleteEnhMetaFile(hEmf);
    // Succeeds only if neither the recording nor the handle just deleted still holds the file
    // open.
    EXPECT_TRUE(::DeleteFile(path.c_str()));
}

TEST(ImageList, RoundTripThroughAnArchiveKeepsImagesAndPixels)
{
    CImageList images;
    // Room for two images and growth by two, so the third Add below also makes the list grow.
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
    CClientDC screen(NULL);
    for (COLORREF colour : colours)
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, colour);
        dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 255)); // masked corner
        // Deselected before Add because GDI allows a bitmap to be selected into only one DC at a
        // time, and the list has to read from it.
        dc.SelectObject(pOld);
        // Magenta pixels go into the mask as transparent. Add returns the new image's index, or -1
        // on failure.
        EXPECT_GE(images.Add(&bitmap, RGB(255, 0, 255)), 0);
    }
    ASSERT_EQ(3, images.GetImageCount());

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(images.Write(&ar));
        // A marker behind the list: it reads back correctly only if Read consumes exactly the
        // bytes that Write produced.
        ar << (DWORD)0xC0FFEE; // what follows must still be where it belongs
        ar.Close();
    }
    file.SeekToBegin();
    CImageList loaded;
    DWORD trailer = 0;
    {
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(loaded.Read(&ar));
        ar >> trailer;
    }
    EXPECT_EQ(0xC0FFEEu, trailer);
    ASSERT_EQ(3, loaded.GetImageCount());
    // Read has to enter the new handle in the permanent map, so that a lookup by handle finds this
    // very object.
    EXPECT_EQ(&loaded, CImageList::FromHandlePermanent(loaded.m_hImageList));

    // Drawn over white, each image shows its colour and the white through its masked corner.
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap target;
    target.CreateCompatibleBitmap(&screen, 48, 16);
    CBitmap* pOld = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 48, 16, kWhite);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(loaded.Draw(&dc, i, CPoint(16 * i, 0), ILD_NORMAL));
    // Image i starts at column 16 * i, so for i = 2 the probes are at 42 for the colour and 33 for
    // the masked corner, which is 4 pixels wide.
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(colours[i], dc.GetPixel(16 * i + 10, 10));
        EXPECT_EQ(kWhite, dc.GetPixel(16 * i + 1, 1));
    }
    dc.SelectObject(pOld);
}
TEST(ImageList, DragImageFollowsTheMoveAndEndsWithTheDrag)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    CClientDC screen(NULL);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 16, 16));
    // The bitmap's pixels are never set, since only the image count, the position and the hot spot
    // are checked.
    ASSERT_EQ(0, images.Add(&bitmap, RGB(255, 0, 255)));
    CWnd* pMain = TheApp().m_pMainWnd;

    ASSERT_TRUE(images.BeginDrag(0, CPoint(4, 5)));
    ASSERT_TRUE(CImageList::DragEnter(pMain, CPoint(30, 40)));
    CPoint pt, ptHot;
    CImageList* pDrag = CImageList::GetDragImage(&pt, &ptHot);
    ASSERT_NE(nullptr, pDrag);
    EXPECT_EQ(1, pDrag->GetImageCount());
    EXPECT_EQ(CPoint(30, 40), pt);
    EXPECT_EQ(CPoint(4, 5), ptHot);
    // Both points are given in the coordinates of the window passed to DragEnter. The move
    // replaces the position, while the hot spot belongs to BeginDrag.
    EXPECT_TRUE(CImageList::DragMove(CPoint(60, 70)));
    CImageList::GetDragImage(&pt, &ptHot);
    EXPECT_EQ(CPoint(60, 70), pt);
    EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
    // DragLeave undoes DragEnter and EndDrag undoes BeginDrag, hence this order. Afterwards there
    // is no drag image to return.
    EXPECT_TRUE(CImageList::DragLeave(pMain));
    CImageList::EndDrag();
    EXPECT_EQ(nullptr, CImageList::GetDragImage(&pt, &ptHot));
    pMain->UpdateWindow();
}

} // namespace

namespace
{
// A handle wrapped for the moment and then attached to (or detached from) a permanent wrapper:
// the temporary one is still usable until the thread's idle time and then deleted.
TEST(TemporaryWrappers, TakenOverHandlesAreFreedAtIdleTime)
{
    // Frees temporary wrappers left by earlier tests. Counted into the starting numbers, they
    // would vanish in the later idle step and make the comparison fail.
    AfxGetThread()->OnIdle(1);
    const LONG nDCs = CDC::GetLiveCount();
    const LONG nGdi = CGdiObject::GetLiveCount();
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    CDC* pTempDC = CDC::FromHandle(hDC);
    CGdiObject* pTempBrush = CGdiObject::FromHandle(hBrush);
    EXPECT_EQ(nDCs + 1, CDC::GetLiveCount());
    {
        CDC dc;
        dc.Attach(hDC);
        CBrush brush;
        brush.Attach(hBrush);
        // Once attached, the permanent wrapper takes the place of the temporary one in lookups,
        // though the temporary object lives on.
        EXPECT_EQ(&dc, CDC::FromHandle(hDC));
        EXPECT_EQ(hDC, pTempDC->m_hDC) << "the caller's temporary wrapper stays valid";
        EXPECT_EQ(hBrush, pTempBrush->m_hObject);
        // Detached so that the destructors leave the handles alone; the test deletes them itself
        // at the end.
        dc.Detach();
        brush.Detach();
    }
    AfxGetThread()->OnIdle(1);
    EXPECT_EQ(nDCs, CDC::GetLiveCount());
    EXPECT_EQ(nGdi, CGdiObject::GetLiveCount());
    ::DeleteDC(hDC);
    ::DeleteObject(hBrush);
}
} // namespace
