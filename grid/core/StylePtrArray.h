// Arrays of owned styles indexed by row or column number (null entries: nothing stored),
// and the array of such arrays that holds a grid's cell styles row by row. Both are paged: a row
// or a style far out costs what it holds, not a slot for every row or column before it.
#pragma once
#include "grid/core/PagedPtrArray.h"
#include "grid/core/Style.h"

class CGXStylePtrArray : public CGXPagedPtrArray
{
    DECLARE_SERIAL(CGXStylePtrArray)

  public:
    // Construction
    CGXStylePtrArray() = default;
    ~CGXStylePtrArray() override;
    CGXStylePtrArray& operator=(const CGXStylePtrArray& src);

    // Operations
    CGXStyle* GetStyle(INT_PTR i) const
    {
        return i >= 0 && i < GetSize() ? (CGXStyle*)GetAt(i) : NULL;
    }
    void DeleteAll();
    // Deletes and removes entries nIndex..nIndex+nCount-1, clamped to the array. The slots'
    // new layout comes first: running out of memory deletes nothing.
    void DeleteAt(INT_PTR nIndex, INT_PTR nCount = 1);
    // The same with the layout PrepareRemoveAt made for it; cannot throw.
    void DeleteAt(INT_PTR nIndex, INT_PTR nCount, std::unique_ptr<CGXPagedPtrArray> layout);
    // Moves nCount entries from nFrom so that the first lands at nDest of the result.
    void MoveAt(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest);

    // Overridables
    void Serialize(CArchive& ar) override;

  private:
    CGXStylePtrArray(const CGXStylePtrArray&) = delete;
};

class CGXStylePtrArrayPtrArray : public CGXPagedPtrArray
{
    DECLARE_SERIAL(CGXStylePtrArrayPtrArray)

  public:
    // Construction
    CGXStylePtrArrayPtrArray() = default;
    ~CGXStylePtrArrayPtrArray() override;
    CGXStylePtrArrayPtrArray& operator=(const CGXStylePtrArrayPtrArray& src);

    // Operations
    CGXStylePtrArray* GetRow(INT_PTR i) const
    {
        return i >= 0 && i < GetSize() ? (CGXStylePtrArray*)GetAt(i) : NULL;
    }
    void DeleteAll();
    void DeleteAt(INT_PTR nIndex, INT_PTR nCount = 1);
    void DeleteAt(INT_PTR nIndex, INT_PTR nCount, std::unique_ptr<CGXPagedPtrArray> layout);
    void MoveAt(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest);

    // Overridables
    void Serialize(CArchive& ar) override;

  private:
    CGXStylePtrArrayPtrArray(const CGXStylePtrArrayPtrArray&) = delete;
};

// Moves a block of entries of a pointer array (no ownership involved).
void AFXAPI GXMovePtrArrayBlock(CGXPagedPtrArray& a, INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest);
