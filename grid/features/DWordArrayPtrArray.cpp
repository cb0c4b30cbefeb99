// Arrays of owned DWORD arrays.
#include "grid/features/DWordArrayPtrArray.h"
#include "grid/features/SparseArchive.h"
#include <memory>

// Holds DWORD arrays through an outer pointer array in which null marks an unfilled index. Ensure
// fills an entry on demand, while CopyFrom and the loading half of Serialize first drop the old
// entries through DeleteAll and then refill.
CGXDWordArrayPtrArray::~CGXDWordArrayPtrArray()
{
    DeleteAll();
}

CDWordArray& CGXDWordArrayPtrArray::Ensure(INT_PTR nIndex)
{
    if (CDWordArray* p = GetArray(nIndex))
        return *p;
    CDWordArray* p = new CDWordArray;
    SetAtGrow(nIndex, p);
    return *p;
}

void CGXDWordArrayPtrArray::DeleteAll()
{
    // The inner arrays are deleted while GetAt can still reach them; RemoveAll then drops the
    // stale pointers.
    for (INT_PTR i = NextFilled(0); i < GetSize(); i = NextFilled(i + 1))
        delete (CDWordArray*)GetAt(i);
    RemoveAll();
}

void CGXDWordArrayPtrArray::CopyFrom(const CGXDWordArrayPtrArray& src)
{
    if (&src == this)
        return;
    DeleteAll();
    // Sized up front so that each SetAt falls inside the array and trailing null entries still
    // count.
    SetSize(src.GetSize());
    for (INT_PTR i = src.NextFilled(0); i < src.GetSize(); i = src.NextFilled(i + 1))
        if (const CDWordArray* p = src.GetArray(i))
        {
            // Held until placed: SetAt may run out of memory for a page.
            std::unique_ptr<CDWordArray> pCopy(new CDWordArray);
            pCopy->Copy(*p);
            SetAt(i, pCopy.get());
            pCopy.release();
        }
}

void CGXDWordArrayPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (WORD)1;
        GXStoreSparseEntries(ar, *this, [&](INT_PTR i) { GetArray(i)->Serialize(ar); });
        return;
    }
    WORD wVersion = 0;
    ar >> wVersion;
    if (wVersion != 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Comes after the version test, so an unknown version throws with the old entries still in
    // place.
    DeleteAll();
    GXLoadSparseEntries(ar, *this, [&](auto place) {
        std::unique_ptr<CDWordArray> pArray(new CDWordArray);
        pArray->Serialize(ar);
        bool bHoldsValues = pArray->GetSize() > 0;
        GXPlaceSparseEntry(std::move(pArray), bHoldsValues, place);
    });
}
