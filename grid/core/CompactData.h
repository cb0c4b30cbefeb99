// CGXCompactData: a data object for long tables of alike cells (a recording's measured values,
// a row a sample). A cell takes twelve bytes instead of a style of its own: its value (a number
// whose text the number format gives back, or a text kept once for all cells that hold it) and
// the number of its other attributes, a style kept once for all cells that have them. It takes
// and hands out the same styles as CGXData, which keeps its row and column styles. Operations
// that are rare on such tables (copying and moving blocks of cells, sorting, archiving) lend the
// cells to CGXData's arrays for their time. Made by a grid whose data class names it.
#pragma once
#include "grid/core/PagedPtrArray.h"
#include "grid/core/Data.h"
#include <memory>
#include <unordered_map>
#include <vector>

class CGXCompactData : public CGXData
{
    DECLARE_SERIAL(CGXCompactData)

  public:
    // Construction
    CGXCompactData();
    ~CGXCompactData() override;
    CGXCompactData& operator=(const CGXData& src)
    {
        CopyFrom(src);
        return *this;
    }
    CGXCompactData& operator=(const CGXCompactData& src)
    {
        CopyFrom(src);
        return *this;
    }

    // Overridables
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    void CopyFrom(const CGXData& src) override;
    BOOL InsertRows(ROWCOL nRow, ROWCOL nCount) override;
    BOOL InsertCols(ROWCOL nCol, ROWCOL nCount) override;
    BOOL RemoveRows(ROWCOL nFirst, ROWCOL nLast) override;
    BOOL RemoveCols(ROWCOL nFirst, ROWCOL nLast) override;
    BOOL MoveRows(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    BOOL MoveCols(ROWCOL nFirst, ROWCOL nLast, ROWCOL nDest) override;
    BOOL CopyCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol) override;
    BOOL MoveCells(const CGXCellRange& range, ROWCOL nDestRow, ROWCOL nDestCol, CObject*& pUndoInfo,
                   BOOL bCreateUndoInfo, int nReserved = 0) override;
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                          int nType) override;
    BOOL AdoptStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, int nType) override;
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override;
    BOOL ReorderRows(const CDWordArray& awOrder, ROWCOL nFirst) override;
    BOOL ReorderCols(const CDWordArray& awOrder, ROWCOL nFirst) override;
    void ForEachCellStyle(const CellStyleVisitor& visit) override;
    void ForEachStoredCell(const CGXCellRange& range, const CellVisitor& visit) override;

    // Operations
    // Stores the style with SetNumberValue(d) as its value, as StoreStyleRowCol does with
    // gxOverride; a new cell takes the number without its text being made and parsed again (a
    // table's fill stores half a million of them).
    BOOL StoreNumberRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, double d);

    // Attributes
    // The styles and texts kept for the cells, each once (for tests and measurements).
    INT_PTR GetSharedStyleCount() const;
    INT_PTR GetSharedTextCount() const;

    // Implementation
  private:
    // A cell: the number's bits or the text's number, and in the attribute word the number of
    // its style (0: no cell stored) and what its value is.
    struct Cell
    {
        DWORD nLow;
        DWORD nHigh;
        DWORD nAttr;
    };
    // A row's cells lie in one block after this header, in one of two forms that each cost about
    // what the row holds: dense, a cell for every column from 0 on (the common row of a few
    // adjacent columns, read by its index), or sparse, an entry for each cell in the order of
    // their columns (a row whose cells lie far apart). A row changes form as cells come and go.
    // A dense row's block holds as many cells as columns: its header ends before nCapacity.
    struct Row
    {
        DWORD nSize;       // dense: the columns the block holds; sparse: the entries
        DWORD nCount : 31; // cells stored
        DWORD bSparse : 1;
        DWORD nCapacity; // sparse: the entries the block has room for
    };
    struct Entry
    {
        DWORD nCol;
        Cell cell;
    };
    enum ValueKind : DWORD
    {
        valueNone = 0,   // an empty value text
        valueNumber = 1, // a number, its text made again when handed out
        valueText = 2    // a shared text
    };
    static const DWORD kStyleMask = 0x0FFFFFFF;
    static const int kKindShift = 28;

    // Things kept once with the number of cells that use them; number 0 is none.
    template <class T> class CSharedPool
    {
      public:
        const T& Get(DWORD n) const
        {
            return *m_entries[n].pItem;
        }
        INT_PTR GetCount() const
        {
            return (INT_PTR)m_index.size();
        }
        // The number of an item equal to the key (made from it when none is kept), with one
        // user more.
        template <class Key, class Equal, class Make>
        DWORD Acquire(const Key& key, size_t nHash, Equal equal, Make make);
        void Release(DWORD n);
        void Clear();
        // Exchanges the items with another pool's; asks no memory.
        void Swap(CSharedPool& other);

      private:
        struct Entry
        {
            std::unique_ptr<T> pItem;
            size_t nHash = 0;
            size_t nUsers = 0;
        };
        std::vector<Entry> m_entries = std::vector<Entry>(1);
        std::vector<DWORD> m_free;
        std::unordered_multimap<size_t, DWORD> m_index;
        DWORD m_nLast = 0; // the last one acquired: stores come in runs of alike cells
    };

    Row* GetRow(ROWCOL nRow) const;
    const Cell* FindCell(ROWCOL nRow, ROWCOL nCol) const;
    // Places a cell (its style and text acquired) in an empty or stored place, releasing what
    // the place held; running out of memory releases the cell instead.
    void PutCell(ROWCOL nRow, ROWCOL nCol, Cell cell);
    // Releases a stored cell, the row then taking the form that fits what is left.
    void RemoveCell(ROWCOL nRow, ROWCOL nCol);
    // The row's block with a cell added in an empty place, made anew when the row has no room
    // or changes form (the old one is then left to the caller).
    Row* RowWithCell(Row* pRow, ROWCOL nCol, const Cell& cell) const;
    // Makes the row's block anew in the form and size that fit its cells, after some went; an
    // emptied row keeps a block without cells. Running out of memory leaves it as it is.
    void SettleRow(INT_PTR nRow);
    // The rows' array with each row at mapIndex(its row), or dropped at -1, made beside the old
    // one: an operation on rows may then fail before it changes anything.
    template <class Fn> void RemapRows(CGXPagedPtrArray& fresh, INT_PTR nSize, Fn mapIndex) const;
    static Row* NewRow(bool bSparse, DWORD nCapacity, bool bThrow);
    static void FreeRow(Row* pRow);
    static Cell* Cells(Row* pRow)
    {
        return reinterpret_cast<Cell*>(reinterpret_cast<BYTE*>(pRow) + offsetof(Row, nCapacity));
    }
    static Entry* Entries(Row* pRow)
    {
        return reinterpret_cast<Entry*>(pRow + 1);
    }
    // The first entry of a sparse row at or after the column.
    static Entry* EntryFrom(Row* pRow, ROWCOL nCol);
    static Cell* FindInRow(Row* pRow, ROWCOL nCol);
    // The column after the row's last cell, 0 for none.
    static ULONGLONG RowSpan(Row* pRow);
    // Calls visit(column, cell) for the row's cells from the column on, in the order of columns.
    template <class Fn> static void ForEachInRow(Row* pRow, ROWCOL nFrom, Fn visit);
    // A row of nCount cells reaching up to nSpan columns may be dense: it then takes no more than
    // a few cells' room for each cell. A dense row is made anew once removals leave it twice as
    // wide as that, so that cells coming and going at that width do not change its form each time.
    static bool DenseFits(ULONGLONG nSpan, ULONGLONG nCount)
    {
        return nSpan <= 2 * nCount + 8;
    }
    static bool DenseTooWide(ULONGLONG nSpan, ULONGLONG nCount)
    {
        return nSpan > 4 * nCount + 16;
    }
    void Decode(const Cell& cell, CGXStyle& style) const;
    Cell Encode(const CGXStyle& style);
    void ReleaseCell(Cell& cell);
    void ReleaseRow(Row* pRow);
    // Releases the cells of every row and frees its block; asks no memory.
    void ReleaseRows(CGXPagedPtrArray& rows);
    void ReleaseAllCells();
    // Lends every cell to CGXData's arrays as a style of its own, keeping it, and takes them
    // back into rows made anew.
    void LendCells();
    void TakeBackCells();
    // Runs op, an operation of CGXData's on its own arrays, with the cells lent to them.
    template <class Op> BOOL WithCellsLent(Op op);
    // The text of a number as CGXStyle::SetNumberValue makes it, whatever the locale.
    static void FormatNumber(double d, char* psz, size_t nSize);
    // TRUE when the text is one FormatNumber makes: the cell keeps the number instead.
    static BOOL ParseNumberText(const CString& strText, double& d);

    CGXPagedPtrArray m_rows; // Row blocks by row number
    CSharedPool<CGXStyle> m_styles;
    CSharedPool<CString> m_texts;
    CGXStyle m_scratch;
    BOOL m_bLent;
    // The text of the number handed out last: a cell stored in steps is read between them.
    mutable double m_dLastNumber;
    mutable CString m_strLastNumber;

    CGXCompactData(const CGXCompactData&) = delete;
};
