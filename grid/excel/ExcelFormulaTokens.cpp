// What the BIFF8 formula records share: function argument counts, words and strings as the file
// stores them.
#include "grid/excel/ExcelFormulaTokens.h"
#include "grid/excel/ExcelTokenTables.h"
#include "grid/excel/ExcelText.h"
#include "grid/formula/WorksheetFunctions.h"

using namespace GXTokens;

int GXGetExcelFunctionFlag(int nNumber)
{
    // The file's argument counts where the number table holds none or another: COUNTA takes any
    // number, SMALL exactly two.
    static const struct
    {
        int nNumber, nArgs;
    } s_aFileCounts[] = {{169, -1}, {326, 2}};
    for (const auto& c : s_aFileCounts)
        if (c.nNumber == nNumber)
            return c.nArgs;
    GX_EXCEL_FUNCTION_ENTRY* p = GXExcelFunctionEntry(nNumber);
    return p != NULL ? p->nArgCount : 0;
}

void GXStoreWord(BYTE* p, WORD w)
{
    p[0] = (BYTE)w;
    p[1] = (BYTE)(w >> 8);
}

void GXAppendBiffString(std::vector<BYTE>& out, const char* pszText, int nMaxChars, BOOL bByteCount)
{
    std::vector<WORD> w = GXExAnsiToWide(pszText);
    if ((int)w.size() > nMaxChars)
        w.resize(nMaxChars);
    BOOL bWide = FALSE;
    for (WORD ch : w)
        bWide = bWide || ch > 0xFF;
    if (bByteCount)
        out.push_back((BYTE)w.size());
    else
        AppendWord(out, (WORD)w.size());
    out.push_back(bWide ? 1 : 0);
    for (WORD ch : w)
    {
        out.push_back((BYTE)ch);
        if (bWide)
            out.push_back((BYTE)(ch >> 8));
    }
}

CString GXBiffCharsToText(const BYTE* p, int nChars, BYTE nOption)
{
    std::vector<WORD> w(nChars);
    for (int i = 0; i < nChars; i++)
        w[i] = (nOption & 1) ? (WORD)(p[2 * i] | (p[2 * i + 1] << 8)) : (WORD)p[i];
    CString s;
    GXExWideToAnsi(w.data(), (DWORD)nChars, s);
    return s;
}

void GXCreateDefaultWorksheetFunctions()
{
    GXGetEngineState()->SetWorksheetFunctions(new CGXDefaultWorksheetFunctions);
}
