// Copies of the arrays owning their entries, cut short by running out of memory.
#include "MemoryUse.h"
#include "grid/core/Style.h"
#include "grid/core/StylePtrArray.h"
#include "grid/features/DWordArrayPtrArray.h"
#include <functional>
#include <gtest/gtest.h>
#include <new>

namespace
{
// Entries near the start and far out, each far one on a page of its own.
template <class Fill> void Spread(Fill fill)
{
    for (INT_PTR i = 0; i < 4; i++)
        fill(i);
    for (INT_PTR i = 1; i <= 20; i++)
        fill(i * 5000);
}
} // namespace

// Each entry copied is held until the array has taken it: when a page for it cannot be had, the
// copy goes with the exception and the array's destructor frees what it took.
TEST(OwnedArrays, ACopyCutShortByMemoryLeavesNoEntryBehind)
{
    // Its borders are a block of its own: a style lost shows in the blocks still held.
    CGXStyle style;
    style.SetValue("x").SetBorder(CGXStyle::sideTop, CGXCellPen(PS_SOLID, 1, RGB(0, 0, 255)));
    CGXStylePtrArray styles;
    Spread([&](INT_PTR i) { styles.SetAtGrow(i, style.Clone()); });
    CGXStylePtrArrayPtrArray rows;
    Spread([&](INT_PTR i) {
        CGXStylePtrArray* pRow = new CGXStylePtrArray;
        pRow->SetAtGrow(2, style.Clone());
        rows.SetAtGrow(i, pRow);
    });
    CGXDWordArrayPtrArray dwords;
    Spread([&](INT_PTR i) {
        CDWordArray* p = new CDWordArray;
        p->Add((DWORD)i);
        dwords.SetAtGrow(i, p);
    });
    struct Case
    {
        const char* what;
        std::function<void()> copy; // into a new array, destroyed before it returns
    } cases[] = {
        {"styles",
         [&] {
             CGXStylePtrArray a;
             a = styles;
         }},
        {"rows of styles",
         [&] {
             CGXStylePtrArrayPtrArray a;
             a = rows;
         }},
        {"arrays of numbers",
         [&] {
             CGXDWordArrayPtrArray a;
             a.CopyFrom(dwords);
         }},
    };
    // Every failure point of a case until the copy completes; a leak ends that case only.
    auto run = [](const Case& c) {
        for (long long nAllowed = 0;; nAllowed++)
        {
            const long long nLive = testing_support::LiveBlocks();
            bool bThrown = false;
            testing_support::FailAllocationsAfter(nAllowed);
            try
            {
                c.copy();
            }
            catch (CMemoryException* e)
            {
                bThrown = true;
                e->Delete();
            }
            catch (const std::bad_alloc&)
            {
                bThrown = true;
            }
            testing_support::FailAllocationsAfter(-1);
            ASSERT_EQ(nLive, testing_support::LiveBlocks()) << c.what << ", " << nAllowed << " allocations";
            if (!bThrown)
                break;
        }
    };
    for (const Case& c : cases)
        run(c);
}
