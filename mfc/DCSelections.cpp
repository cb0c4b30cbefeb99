// The count of selections and restores made through CDC.
#include "DCSelections.h"
#include <atomic>

namespace
{
std::atomic<ULONG> s_nSelections{0};
} // namespace

ULONG AFXAPI AfxGetDCSelectionCount()
{
    return s_nSelections.load(std::memory_order_relaxed);
}

void AFXAPI AfxCountDCSelection()
{
    s_nSelections.fetch_add(1, std::memory_order_relaxed);
}
