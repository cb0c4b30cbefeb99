// The clean-up functions for collections of owned objects.
#pragma once
#include "afx.h"

// Delete every object held and empty the collection.
void AFXAPI GXDeleteAllObjects(CMapPtrToPtr& map);
void AFXAPI GXDeleteAllObjects(CObList& list);
void AFXAPI GXDeleteAllObjects(CObArray& array);
