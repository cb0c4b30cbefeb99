// Owned style arrays: deletion, moving of blocks and deep copies.
#include "grid/core/StylePtrArray.h"
#include "grid/core/AppData.h"
#include <memory>
#include <utility>

// Gives the paged pointer arrays ownership of what they hold: one class owns styles, the other
// owns rows of styles, and both follow the same pattern. Every slot is NULL or a heap object
// belonging to the array, so deleting, copying and removing handle the objects as well as the
// slots. Loops step with NextFilled to visit stored entries without walking the gaps. Moves shift
// pointers only, and archive work goes to the component installed in the application data.
IMPLEMENT_SERIAL(CGXStylePtrArray, CGXPagedPtrArray, 1)
IMPLEMENT_SERIAL(CGXStylePtrArrayPtrArray, CGXPagedPtrArray, 1)

void AFXAPI GXMovePtrArrayBlock(CGXPagedPtrArray& a, INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    a.MoveBlock(nFrom, nCount, nDest);
}

// --- CGXStylePtrArray ---

CGXStylePtrArray::~CGXStylePtrArray()
{
    DeleteAll();
}

CGXStylePtrArray& CGXStylePtrArray::operator=(const CGXStylePtrArray& src)
{
    // Without this test, assigning an array to itself would delete the styles it is about to copy.
    if (&src == this)
        return *this;
    DeleteAll();
    // Sized like the source before any clone is placed, so empty slots at the end count as well.
    SetSize(src.GetSize());
    for (INT_PTR i = src.NextFilled(0); i < src.GetSize(); i = src.NextFilled(i + 1))
        if (const CGXStyle* p = src.GetStyle(i))
        {
            // Held until placed: SetAt may run out of memory for a page.
            std::unique_ptr<CGXStyle> pClone(p->Clone());
            SetAt(i, pClone.get());
            pClone.release();
        }
    return *this;
}

void CGXStylePtrArray::DeleteAll()
{
    for (INT_PTR i = NextFilled(0); i < GetSize(); i = NextFilled(i + 1))
        delete (CGXStyle*)GetAt(i);
    RemoveAll();
}

void CGXStylePtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount)
{
    // The new layout is built as an argument, before the other overload deletes any style.
    DeleteAt(nIndex, nCount, PrepareRemoveAt(nIndex, nCount));
}

void CGXStylePtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount, std::unique_ptr<CGXPagedPtrArray> layout)
{
    if (nIndex < 0 || nIndex >= GetSize() || nCount <= 0)
        return;
    // With 10 entries, nIndex 8 and nCount 5, the count becomes 2 and entries 8 and 9 go.
    if (nCount > GetSize() - nIndex)
        nCount = GetSize() - nIndex;
    // The slots hold dead pointers from here until CommitRemoveAt drops them, so nothing between
    // may read them or throw.
    for (INT_PTR i = NextFilled(nIndex); i < nIndex + nCount; i = NextFilled(i + 1))
        delete (CGXStyle*)GetAt(i);
    CommitRemoveAt(nIndex, nCount, std::move(layout));
}

void CGXStylePtrArray::MoveAt(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    GXMovePtrArrayBlock(*this, nFrom, nCount, nDest);
}

void CGXStylePtrArray::Serialize(CArchive& ar)
{
    // With no component installed, nothing is read or written.
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetAppData()->m_pDocSerializeImp)
        pImp->SerializeStyleArray(*this, ar);
}

// --- CGXStylePtrArrayPtrArray ---

CGXStylePtrArrayPtrArray::~CGXStylePtrArrayPtrArray()
{
    DeleteAll();
}

CGXStylePtrArrayPtrArray& CGXStylePtrArrayPtrArray::operator=(const CGXStylePtrArrayPtrArray& src)
{
    if (&src == this)
        return *this;
    DeleteAll();
    SetSize(src.GetSize());
    for (INT_PTR i = src.NextFilled(0); i < src.GetSize(); i = src.NextFilled(i + 1))
        if (const CGXStylePtrArray* p = src.GetRow(i))
        {
            // The row assignment clones each style, so the two grids share none; the unique_ptr
            // frees a half-filled row if copying or SetAt throws.
            std::unique_ptr<CGXStylePtrArray> pCopy(new CGXStylePtrArray);
            *pCopy = *p;
            SetAt(i, pCopy.get());
            pCopy.release();
        }
    return *this;
}

void CGXStylePtrArrayPtrArray::DeleteAll()
{
    // Deleting a row runs its destructor, which deletes the styles in it.
    for (INT_PTR i = NextFilled(0); i < GetSize(); i = NextFilled(i + 1))
        delete (CGXStylePtrArray*)GetAt(i);
    RemoveAll();
}

void CGXStylePtrArrayPtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount)
{
    DeleteAt(nIndex, nCount, PrepareRemoveAt(nIndex, nCount));
}

void CGXStylePtrArrayPtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount,
                                        std::unique_ptr<CGXPagedPtrArray> layout)
{
    if (nIndex < 0 || nIndex >= GetSize() || nCount <= 0)
        return;
    if (nCount > GetSize() - nIndex)
        nCount = GetSize() - nIndex;
    for (INT_PTR i = NextFilled(nIndex); i < nIndex + nCount; i = NextFilled(i + 1))
        delete (CGXStylePtrArray*)GetAt(i);
    CommitRemoveAt(nIndex, nCount, std::move(layout));
}

void CGXStylePtrArrayPtrArray::MoveAt(INT_PTR nFrom, INT_PTR nCount, INT_PTR nDest)
{
    GXMovePtrArrayBlock(*this, nFrom, nCount, nDest);
}

void CGXStylePtrArrayPtrArray::Serialize(CArchive& ar)
{
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetAppData()->m_pDocSerializeImp)
        pImp->SerializeStyleRows(*this, ar);
}
