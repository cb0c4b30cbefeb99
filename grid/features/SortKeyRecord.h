// The keys of one sorted row (column), made by the sort and freed at its end.
#pragma once
#include "afx.h"
#include "StringArray.h"

class CGXSortInfoArray;

struct CGXSortKeyRecord
{
    CStringArray m_astrKeys;   // one key text per sort entry
    double* m_adValues = NULL; // numeric and date keys: its row of the sort's block of values
    int m_nIndex = 0;          // position in the block before sorting
    CGXSortInfoArray* m_pSortInfo = NULL;
};
