/*
 * Turns an error code into message text and shows it in a box. Both public functions look up
 * twice: the code finds its row, and the mapped code in that row finds the row whose messages are
 * used. The box thus shows the same plain message that GXExcelErrorMessageId returns, unless a
 * form naming the file applies.
 */
#include "ExcelReportError.h"
#include "GridIds.h"
#include "mfc/MessageSink.h"

namespace
{
// Code, the code whose message it shows, that message, and its form naming the file (0 when it
// has none). The scan ends at code 20.
struct ErrorEntry
{
    int nCode;
    // Must itself be a code in the table. It is followed once only, so the row it names should map
    // to itself, as 17 does for 9.
    int nMapped;
    // Read from the mapped row only: new text for code 9 has to go into row 17.
    UINT nMessageId;
    UINT nNamingId;
};

const int kEndOfTable = 20;

// clang-format off
const ErrorEntry kErrors[] = {
    {1, 1, GX_IDS_EXCEL_UNKNOWN, 0},
    {2, 2, GX_IDS_EXCEL_USERCANCEL, 0},
    {3, 3, GX_IDS_EXCEL_ACCESSDENIED, GX_IDS_EXCEL_ACCESSDENIED_FILE},
    {4, 4, GX_IDS_EXCEL_NOTEXCEL, 0},
    {5, 5, GX_IDS_EXCEL_CREATEFILE, GX_IDS_EXCEL_CREATEFILE_FILE},
    {6, 6, GX_IDS_EXCEL_CREATESTREAM, 0},
    {7, 19, GX_IDS_EXCEL_FATAL, 0},
    {8, 8, GX_IDS_EXCEL_NODATA, 0},
    {9, 17, GX_IDS_EXCEL_WRITEUNKNOWN, 0},
    {10, 18, GX_IDS_EXCEL_BADDATA, 0},
    {11, 18, GX_IDS_EXCEL_BADDATA, 0},
    {12, 18, GX_IDS_EXCEL_BADDATA, 0},
    {13, 18, GX_IDS_EXCEL_BADDATA, 0},
    {14, 16, GX_IDS_EXCEL_READUNKNOWN, 0},
    {15, 15, GX_IDS_EXCEL_BADWRITEDATA, GX_IDS_EXCEL_BADWRITEDATA_FILE},
    {16, 16, GX_IDS_EXCEL_READUNKNOWN, 0},
    {17, 17, GX_IDS_EXCEL_WRITEUNKNOWN, 0},
    {18, 18, GX_IDS_EXCEL_BADDATA, 0},
    {19, 19, GX_IDS_EXCEL_FATAL, 0},
    {kEndOfTable, 0, 0, 0},
};
// clang-format on

const ErrorEntry* Find(int nCode)
{
    for (const ErrorEntry& e : kErrors)
    {
        // Tested before the match, so looking up 20 itself gives NULL.
        if (e.nCode == kEndOfTable)
            break;
        if (e.nCode == nCode)
            return &e;
    }
    return NULL;
}
} // namespace

UINT AFXAPI GXExcelErrorMessageId(int nCode)
{
    const ErrorEntry* pEntry = Find(nCode);
    // Code 12 leads to row 18 and its bad data message; code 99 has no row and ends at the general
    // one.
    const ErrorEntry* pMapped = pEntry != NULL ? Find(pEntry->nMapped) : NULL;
    return pMapped != NULL ? pMapped->nMessageId : GX_IDS_EXCEL_UNKNOWN;
}

void AFXAPI GXExcelReportError(int nCode, LPCTSTR pszPath, const CString& strDetail)
{
    const ErrorEntry* pEntry = Find(nCode);
    const ErrorEntry* pMapped = pEntry != NULL ? Find(pEntry->nMapped) : NULL;
    CString strText;
    if (pszPath != NULL && *pszPath != '\0' && pMapped != NULL && pMapped->nNamingId != 0)
        AfxFormatString1(strText, pMapped->nNamingId, pszPath);
    else
        strText.LoadString(GXExcelErrorMessageId(nCode));
    if (!strDetail.IsEmpty())
        strText += "\n\n" + strDetail;
    AfxMessageBox(strText, MB_OK, 0);
}
