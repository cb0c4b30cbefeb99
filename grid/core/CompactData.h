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
    // The cells of a row, indexed by column, in one block.
    struct Row
    {
        DWORD nCells;
        Cell cells[1];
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
    // The cell's place, its row made or widened as needed.
    Cell& CellSlot(ROWCOL nRow, ROWCOL nCol);
    static Row* ResizeRow(Row* pRow, DWORD nCells);
    void Decode(const Cell& cell, CGXStyle& style) const;
    Cell Encode(const CGXStyle& style);
    void ReleaseCell(Cell& cell);
    void ReleaseRow(Row* pRow);
    void ReleaseAllCells();
    // Lends every cell to CGXData's arrays as a style of its own, and takes them back.
    void LendCells();
    void TakeBackCells();
    // Runs op, an operation of CGXData's on its own arrays, with the cells lent to them.
    template <class Op> BOOL WithCellsLent(Op op);
    // A row's block holds a cell for every column up to its last cell. The blocks of a document
    // may hold one row reaching as far as a grid's rows and a few cells for each cell stored: a
    // document beyond that is refused on load, before the blocks are made, and when saved, before
    // anything is written (the generic archive exception). Checks the lent cells.
    void CheckRowBlocks(CArchive& ar);
    static const ULONGLONG kFreeBlockCells = (1ull << 23) + 4097;
    static const ULONGLONG kBlockCellsPerCell = 16;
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
