#include "ExcelFormatTable.h"
#include "ExcelHandler.h"
#include "ExcelSheetStyles.h"
#include "grid/core/GridParam.h"
#include "GridIds.h"
#include <algorithm>
#include <string>
#include <ctype.h>
#include <string.h>
#include <vector>

IMPLEMENT_DYNCREATE(CGXExcelFormatTable, CGXExcelTable)

namespace
{
// The grid's reading of a built-in format index; nCode 0 leaves the style unchanged.
struct BuiltInFormat
{
    BYTE nCode;
    BYTE nPlaces; // 0xFF: no places
    BYTE bNegativeRed;
};

const BYTE NO_PLACES = 0xFF;

// clang-format off
const BuiltInFormat s_builtIn[50] = {
    {3, NO_PLACES, 0},  {3, NO_PLACES, 0},  {2, 2, 0},          {5, NO_PLACES, 0},  {5, 2, 0},          // 0-4
    {4, 2, 0},          {4, 2, 1},          {4, 2, 0},          {4, 2, 1},          {14, NO_PLACES, 0}, // 5-9
    {14, 2, 0},         {1, NO_PLACES, 0},  {24, NO_PLACES, 0}, {24, NO_PLACES, 0}, {11, NO_PLACES, 0}, // 10-14
    {8, NO_PLACES, 0},  {9, NO_PLACES, 0},  {10, NO_PLACES, 0}, {25, NO_PLACES, 0}, {26, NO_PLACES, 0}, // 15-19
    {27, NO_PLACES, 0}, {13, NO_PLACES, 0}, {18, NO_PLACES, 0}, {0, 0, 0},          {0, 0, 0},          // 20-24
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          // 25-29
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          // 30-34
    {0, 0, 0},          {0, 0, 0},          {5, NO_PLACES, 0},  {5, NO_PLACES, 1},  {5, 2, 0},          // 35-39
    {5, 2, 1},          {5, NO_PLACES, 0},  {4, NO_PLACES, 0},  {5, NO_PLACES, 0},  {4, NO_PLACES, 0},  // 40-44
    {26, NO_PLACES, 0}, {0, 0, 0},          {26, NO_PLACES, 0}, {1, NO_PLACES, 0},  {3, NO_PLACES, 0},  // 45-49
};
// clang-format on

// The built-in index written for a grid format code, by whether the style has decimal places
// and a colour for negative numbers.
struct WrittenFormat
{
    BYTE nCode;
    BYTE nPlain, nPlaces, nNegative, nPlacesNegative;
};

// The general format (3) is not here: it is Excel's General (0), the index read back as 3.
const WrittenFormat s_written[] = {
    {1, 11, 11, 11, 11},  {2, 2, 2, 2, 2},      {4, 5, 5, 6, 6},      {5, 3, 4, 3, 38},
    {8, 15, 15, 15, 15},  {9, 16, 16, 16, 16},  {10, 17, 17, 17, 17}, {11, 14, 14, 14, 14},
    {13, 21, 21, 21, 21}, {14, 9, 10, 9, 10},   {18, 22, 22, 22, 22}, {24, 12, 12, 12, 12},
    {25, 18, 18, 18, 18}, {26, 19, 19, 19, 19}, {27, 20, 20, 20, 20},
};

// Grid formats that no built-in index shows: each is written as a FORMAT record of its own, at an
// index past the built-in ones, with the text that gives the workbook's program the same order.
struct OwnFormat
{
    BYTE nCode;
    WORD nIndex;
    const char* pszText;
};
const OwnFormat s_own[] = {{16, 164, "DD.MM.YYYY"}, {17, 165, "YYYY-MM-DD"}};

// The grid's format of a format text that shows a date or a time (its first section, outside
// quoted text, escaped characters and brackets), 0 for any other and for an elapsed time ([h]:mm,
// which goes past a day). An m right after an hour or before seconds is minutes, else the month;
// three or more m are the month's name.
BYTE DateTimeCode(const char* psz)
{
    bool bDay = false, bMonth = false, bMonthName = false, bYear = false, bHour = false, bSecond = false,
         bAmPm = false;
    char cLast = 0;
    // The numeric date's parts in their order, each with its length and the character after it:
    // "d2.m2.y4" is day.month.year, which the grid shows as such.
    std::string order;
    for (const char* p = psz; p != NULL && *p != 0 && *p != ';'; p++)
    {
        if (*p == '"' || *p == '[')
        {
            const char* pEnd = strchr(p + 1, *p == '"' ? '"' : ']');
            if (pEnd == NULL)
                break;
            // [h], [mm], [ss]: hours, minutes or seconds elapsed, which go past a day; no date
            // or time of day shows them.
            if (*p == '[' && pEnd > p + 1 && strspn(p + 1, "hHmMsS") == (size_t)(pEnd - p - 1))
                return 0;
            p = pEnd;
            continue;
        }
        if (*p == '\\' || *p == '_' || *p == '*')
        {
            if (*++p == 0)
                break;
            continue;
        }
        if (_strnicmp(p, "AM/PM", 5) == 0 || _strnicmp(p, "A/P", 3) == 0)
        {
            bAmPm = true;
            p += p[1] == '/' ? 2 : 4;
            continue;
        }
        const char c = (char)tolower((unsigned char)*p);
        if (strchr("dmyhs", c) == NULL)
            continue;
        int nRun = 1;
        while (tolower((unsigned char)p[1]) == c)
            p++, nRun++;
        if (c == 'm')
        {
            const char* pNext = p + 1;
            while (*pNext != 0 && strchr("dmyhsDMYHS", *pNext) == NULL)
                pNext++;
            if (cLast == 'h' || tolower((unsigned char)*pNext) == 's')
                continue;
            bMonth = true;
            bMonthName = bMonthName || nRun >= 3;
        }
        if (c == 'd' || c == 'm' || c == 'y')
        {
            // The separator may be escaped, as LibreOffice writes it: dd\.mm\.yyyy.
            const char cNext = p[1] == '\\' && p[2] != 0 ? p[2] : p[1];
            order += std::string(1, c) + std::to_string(nRun) + (cNext != 0 ? cNext : ';');
        }
        bDay = bDay || c == 'd';
        bYear = bYear || c == 'y';
        bHour = bHour || c == 'h';
        bSecond = bSecond || c == 's';
        cLast = c;
    }
    const bool bDate = bDay || bMonth || bYear;
    if (bDate && bHour)
        return 18;
    if (bDate && !bMonthName && (order == "d2.m2.y4;" || order == "y4-m2-d2;"))
        return order[0] == 'd' ? 16 : 17;
    if (bDate)
        return !bMonthName ? 11 : bDay && bYear ? 8 : bDay ? 9 : 10;
    if (bHour || bSecond)
        return bAmPm ? (bSecond ? 26 : 25) : (bSecond ? 13 : 27);
    return 0;
}
} // namespace

const formatStruct* CGXExcelFormatTable::FindFormat(DWORD nIndex) const
{
    auto it = m_byIndex.find(nIndex);
    return it != m_byIndex.end() ? it->second : NULL;
}

void CGXExcelFormatTable::ResetTable()
{
    m_byIndex.clear();
    CGXExcelBaseTable<formatStruct, CGXStyle>::ResetTable();
}

BOOL CGXExcelFormatTable::ReadRecord(IStream* pStream, DWORD)
{
    formatStruct* pEntry = new formatStruct;
    try
    {
        // The index, then the text: its character count, an option byte (bit 0: 16-bit
        // characters) and the characters, kept as 8-bit text (a format code is ASCII).
        WORD nChars = 0;
        BYTE nOptions = 0;
        CGXExcelFieldDesc head[3];
        head[0].SetWord(&pEntry->nIndex);
        head[1].SetWord(&nChars);
        head[2].SetRaw(&nOptions, 1);
        ReadFieldList(pStream, head, 3);
        const DWORD nSize = (nOptions & 1) ? 2 : 1;
        std::vector<BYTE> chars((size_t)nChars * nSize);
        CGXExcelFieldDesc text;
        text.SetBuffer(chars.data(), (DWORD)chars.size());
        if (!chars.empty())
            ReadFieldList(pStream, &text, 1);
        pEntry->nBytes = (BYTE)std::min<WORD>(nChars, 255);
        pEntry->pText = new BYTE[pEntry->nBytes + 1]();
        for (DWORD i = 0; i < pEntry->nBytes; i++)
            pEntry->pText[i] = chars[i * nSize];
    }
    catch (READSEEKEXCEP* pEx)
    {
        GXExCatchReadSeek(pEx);
    }
    // Entries stand under the order they were read in, each with the index the workbook gave it.
    AddEntry(pEntry);
    if (pEntry->pText != NULL)
        m_byIndex[pEntry->nIndex] = pEntry;
    return TRUE;
}

BOOL CGXExcelFormatTable::WriteRecords(IStream* pStream, DWORD* pTotal, CGXGridParam** ppParams,
                                       DWORD nSheets)
{
    // The grid's own date formats that no built-in index shows, those a style of the workbook
    // has: the index, the character count, an option byte (8-bit characters) and the characters.
    std::vector<BYTE> used;
    auto note = [&used](const CGXStyle& style) {
        if (style.GetInclude(CGXStyle::ibFormat))
            for (const OwnFormat& f : s_own)
                if (f.nCode == style.GetFormat() &&
                    std::find(used.begin(), used.end(), f.nCode) == used.end())
                    used.push_back(f.nCode);
    };
    if (ppParams != NULL && ppParams[0] != NULL && ppParams[0]->GetStylesMap() != NULL)
        GXExForEachBaseStyle(ppParams[0]->GetStylesMap(),
                             [&](WORD, const CString&, const CGXStyle& style) { note(style); });
    for (DWORD nSheet = 0; ppParams != NULL && nSheet < nSheets; nSheet++)
        if (ppParams[nSheet] != NULL)
            GXExWalkSheetStyles(ppParams[nSheet], FALSE, [&](const GXExSheetStyle& s) { note(*s.pStyle); });
    std::vector<BYTE> out;
    auto putWord = [&out](WORD w) {
        out.push_back((BYTE)w);
        out.push_back((BYTE)(w >> 8));
    };
    for (const OwnFormat& f : s_own)
    {
        if (std::find(used.begin(), used.end(), f.nCode) == used.end())
            continue;
        const WORD nChars = (WORD)strlen(f.pszText);
        putWord(GX_EXCEL_FORMAT);
        putWord((WORD)(5 + nChars));
        putWord(f.nIndex);
        putWord(nChars);
        out.push_back(0);
        out.insert(out.end(), f.pszText, f.pszText + nChars);
    }
    if (!out.empty())
        GXExWriteBytes(pStream, out.data(), (ULONG)out.size(), pTotal);
    return TRUE;
}

BOOL CGXExcelFormatTable::ApplyToStyle(DWORD nIndex, CGXStyle*& pStyle)
{
    if (pStyle == NULL)
        pStyle = TakeObject();
    // A format of the workbook's own that shows a date or a time takes the grid's date or time
    // format of its parts, so that the day shows as a day and not as its serial number.
    if (nIndex >= sizeof(s_builtIn) / sizeof(s_builtIn[0]))
    {
        if (const formatStruct* pFormat = FindFormat(nIndex))
            if (BYTE nCode = DateTimeCode((const char*)pFormat->pText))
                pStyle->SetFormat(nCode);
        return TRUE;
    }
    if (s_builtIn[nIndex].nCode == 0)
        return TRUE;
    const BuiltInFormat& f = s_builtIn[nIndex];
    pStyle->SetFormat(f.nCode);
    if (f.nPlaces != NO_PLACES)
        pStyle->SetPlaces(f.nPlaces);
    if (f.bNegativeRed)
        pStyle->SetNegativeNumberColor(GetNegativeColor());
    return TRUE;
}

COLORREF CGXExcelFormatTable::GetNegativeColor()
{
    return RGB(255, 0, 0);
}

UINT CGXExcelFormatTable::GetBuiltInFormatIndex(const CGXStyle& style)
{
    if (!style.GetInclude(CGXStyle::ibFormat))
        return 0;
    for (const OwnFormat& f : s_own)
        if (f.nCode == style.GetFormat())
            return f.nIndex;
    BOOL bPlaces = style.GetInclude(CGXStyle::ibPlaces);
    BOOL bNegative = style.HasUserAttribute(GX_IDS_UA_NEGATIVE_COLOR);
    for (const WrittenFormat& w : s_written)
    {
        if (w.nCode != style.GetFormat())
            continue;
        if (bPlaces)
            return bNegative ? w.nPlacesNegative : w.nPlaces;
        return bNegative ? w.nNegative : w.nPlain;
    }
    return 0;
}
