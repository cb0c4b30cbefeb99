// Bringing in the pages of fresh memory at once.
#pragma once
#include <windows.h>

// Brings the pages of a committed range in with one call where the system lets them be locked
// for a moment. Under Wine each page of fresh memory arriving by its first touch costs a fault of
// its own, which a read of a large workbook pays by the thousand; Windows refuses a lock beyond
// the working set's minimum, and the pages then arrive as they are touched, as they would anyway.
// Pages the range shares with other memory are left to arrive as they are touched. Leaves the
// last error as it was.
void AfxPageIn(void* p, size_t nBytes);
