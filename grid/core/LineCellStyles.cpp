// The cells removed lines held, each with its place.
#include "grid/core/LineCellStyles.h"

IMPLEMENT_DYNAMIC(CGXLineCellStyles, CObArray)
