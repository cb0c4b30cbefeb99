// Which covered range holds a cell: the ranges of the parameter object's covered-cell list, each
// kept once with its list position, so that a range costs the same however many cells it covers.
// A range lies on the level of the smallest aligned block of rows (a power of two) holding its top
// and bottom rows: the ranges of one block share its middle row, so no two of them share a column,
// and a cell's range is found by its column on each level. Owned by the parameter object.
#pragma once
#include "grid/core/CollectionAllocator.h"
#include "grid/core/GridComponents.h"
#include <map>
#include <utility>
#include <vector>

class CGXCoveredCellPool : public CObject
{
  public:
    CGXCoveredCellPool() = default;

    // The list position of the range holding the cell, or NULL.
    POSITION LookupCell(ROWCOL nRow, ROWCOL nCol) const;
    // With a position: the range takes these cells, given up where it lay before over any of them
    // (FALSE for a single cell, or when a cell belongs to another range; nothing changes then).
    // With NULL: the range holding the top-left cell is given up.
    BOOL SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, POSITION pos);
    // Pools every range of the list afresh in one sweep down their rows. FALSE when some ranges
    // shared cells with ones met before them: those are left out, their places added to pLeftOut.
    // Running out of memory changes nothing.
    BOOL Rebuild(const CGXRangeList& list, std::vector<POSITION>* pLeftOut = NULL);
    void RemoveAll();
    // The ranges held.
    INT_PTR GetRangeCount() const
    {
        return (INT_PTR)m_ranges.size();
    }
    // The ranges compared or stepped over so far, in rebuilds and edits alike.
    ULONGLONG GetVisits() const
    {
        return m_nVisits;
    }

  private:
    CGXCoveredCellPool(const CGXCoveredCellPool&) = delete;
    CGXCoveredCellPool& operator=(const CGXCoveredCellPool&) = delete;

    struct Range
    {
        ROWCOL top, bottom, right;
        POSITION pos;
    };
    // The block of rows (its level and number) and the range's left column.
    using Key = std::pair<ULONGLONG, ROWCOL>;
    using Ranges = std::map<Key, Range, std::less<Key>, CGXNodeAllocator<std::pair<const Key, Range>>>;

    static ULONGLONG BlockOf(ROWCOL nTop, ROWCOL nBottom);
    Ranges::const_iterator Find(ROWCOL nRow, ROWCOL nCol) const;
    // The map's bounds, a key past the last one answered at once.
    Ranges::const_iterator UpperBound(const Key& key) const;
    Ranges::const_iterator LowerBound(const Key& key) const;

    Ranges m_ranges;
    ULONGLONG m_nLevels = 0; // bit k: ranges lie on level k
    mutable ULONGLONG m_nVisits = 0;
};

// Makes covered-cell pools and fills them from range lists.
class CGXCoveredCellPoolImp : public CGXAbstractCoveredCellPoolImp
{
  public:
    CObject* CreatePool() override;
    BOOL InitFromRangeList(CObject* pPool, CGXRangeList& list) override;
};

void AFXAPI GXInstallCoveredCellPoolImp();
