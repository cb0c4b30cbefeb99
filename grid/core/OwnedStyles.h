// CGXOwnedStyles: the styles of an array of styles and nulls (what CopyStyleRange makes and the
// clipboard's blocks carry), owned for a scope and deleted when it ends, however it ends, unless
// they were handed on.
#pragma once
#include "ObArray.h"

class CGXOwnedStyles
{
  public:
    // The styles of arr; the array stays the caller's and is left empty.
    explicit CGXOwnedStyles(CObArray& arr) : m_pArr(&arr), m_bOwnsArray(FALSE)
    {
    }
    // pArr (NULL: nothing) with its styles.
    explicit CGXOwnedStyles(CObArray* pArr) : m_pArr(pArr), m_bOwnsArray(TRUE)
    {
    }
    ~CGXOwnedStyles()
    {
        if (m_pArr == NULL)
            return;
        Free(*m_pArr);
        if (m_bOwnsArray)
            delete m_pArr;
    }
    CGXOwnedStyles(const CGXOwnedStyles&) = delete;
    CGXOwnedStyles& operator=(const CGXOwnedStyles&) = delete;

    // Hands the array and its styles on: nothing is deleted here any more.
    CObArray* Release()
    {
        CObArray* p = m_pArr;
        m_pArr = NULL;
        return p;
    }
    // Deletes the styles and empties the array.
    static void Free(CObArray& arr)
    {
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            delete arr.GetAt(i);
        arr.RemoveAll();
    }

  private:
    CObArray* m_pArr;
    BOOL m_bOwnsArray;
};
