// The messages of the workbook reader's and writer's error codes, and showing them.
#pragma once
#include "mfc/AfxCore.h"
#include "mfc/String.h"

// The message resource shown for an error code (unknown codes give the general one).
UINT AFXAPI GXExcelErrorMessageId(int nCode);
// Shows the message of an error code in a box with an OK button. With the file's name given, a
// code whose message has a form naming the file shows that form; a detail (which cell), when
// given, follows it.
void AFXAPI GXExcelReportError(int nCode, LPCTSTR pszPath = NULL, const CString& strDetail = CString());
