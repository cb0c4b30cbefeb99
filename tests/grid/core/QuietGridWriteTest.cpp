// The quiet-write guard: undo recording and the drawing lock come back as they were and the grid
// is redrawn once, and a redraw that fails at the guard's end neither escapes nor hides the
// failure of the write it guarded.
#include "GridTestApp.h"
#include "../GridTestWindow.h"
#include "grid/core/GridParam.h"
#include "grid/core/QuietGridWrite.h"
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace
{
enum class Fail
{
    None,
    Memory,  // the framework's memory exception
    BadAlloc // the language's
};

// A grid whose redraw fails as told, counting the redraws asked for.
class FailingRedrawGrid : public CGXGridWnd
{
  public:
    void RedrawAll(UINT flags, BOOL bCreateHint) override
    {
        nRedraws++;
        if (fail == Fail::Memory)
            AfxThrowMemoryException();
        if (fail == Fail::BadAlloc)
            throw std::bad_alloc();
        CGXGridWnd::RedrawAll(flags, bCreateHint);
    }
    Fail fail = Fail::None;
    int nRedraws = 0;
};

struct Case
{
    const char* name;
    Fail fail;
    bool bWriteThrows;
};
} // namespace

static_assert(std::is_nothrow_destructible<CQuietGridWrite>::value, "the guard ends without throwing");

TEST(QuietGridWrite, EndsQuietlyAndRestoresWhateverTheRedrawDoes)
{
    const Case cases[] = {
        {"redraw succeeds", Fail::None, false},
        {"redraw runs out of memory", Fail::Memory, false},
        {"redraw throws bad_alloc", Fail::BadAlloc, false},
        {"write and redraw both fail", Fail::Memory, true},
        {"write fails, bad_alloc in the redraw", Fail::BadAlloc, true},
    };
    GridWindowOf<FailingRedrawGrid> window(200, 120);
    FailingRedrawGrid& grid = *window.grid;
    grid.OnGridInitialUpdate();
    grid.SetRowCount(5, GX_NOREDRAW);
    grid.SetColCount(5, GX_NOREDRAW);
    CGXGridParam* pParam = grid.GetParam();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pParam->SetUndoEnabled(TRUE);
        pParam->m_bRedrawLocked = FALSE;
        grid.nRedraws = 0;
        grid.fail = c.fail;
        std::string caught;
        try
        {
            CQuietGridWrite write(&grid);
            EXPECT_FALSE(pParam->IsUndoEnabled());
            EXPECT_TRUE(pParam->m_bRedrawLocked);
            grid.SetValueRange(CGXCellRange(1, 1), _T("x"));
            if (c.bWriteThrows)
                throw std::runtime_error("write");
        }
        catch (const std::runtime_error& e)
        {
            caught = e.what();
        }
        grid.fail = Fail::None;
        EXPECT_EQ(caught, c.bWriteThrows ? "write" : "");
        EXPECT_EQ(grid.nRedraws, 1);
        EXPECT_TRUE(pParam->IsUndoEnabled());
        EXPECT_FALSE(pParam->m_bRedrawLocked);
    }
}
