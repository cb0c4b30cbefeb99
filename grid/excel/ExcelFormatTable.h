// CGXExcelFormatTable: the FORMAT records of a workbook (type 0x41E) and the translation between
// the workbook's built-in number-format indexes and the grid's value formats. A format text is
// read only for whether it shows a date or a time, and in which order a numeric date's parts.
#pragma once
#include "ExcelBaseTable.h"
#include "grid/core/Style.h"
#include <unordered_map>

const WORD GX_EXCEL_FORMAT = 0x41E;

// One FORMAT record as read.
struct formatStruct
{
    WORD nIndex = 0;
    BYTE nBytes = 0;
    BYTE* pText = NULL; // owned, NUL-terminated

    formatStruct() = default;
    ~formatStruct()
    {
        delete[] pText;
    }
    formatStruct(const formatStruct&) = delete;
    formatStruct& operator=(const formatStruct&) = delete;
};

class CGXExcelFormatTable : public CGXExcelBaseTable<formatStruct, CGXStyle>
{
    DECLARE_DYNCREATE(CGXExcelFormatTable)

  public:
    // Construction
    CGXExcelFormatTable() = default;

    // Overridables
    BOOL ReadRecord(IStream* pStream, DWORD nKey) override;
    void ResetTable() override;
    // Writes the grid's own date formats that no built-in index shows (day.month.year and
    // year-month-day); the XF records name them or built-in formats.
    BOOL WriteRecords(IStream* pStream, DWORD* pTotal, CGXGridParam** ppParams, DWORD nSheets) override;
    // Gives the style the grid format, places and negative colour of a built-in format index;
    // indexes 23-36 leave it unchanged, and so do those above 49 but for a FORMAT record's date
    // or time format, which gives the grid's date or time format of its parts. Always TRUE.
    BOOL ApplyToStyle(DWORD nIndex, CGXStyle*& pStyle) override;
    // The colour that formats with red negative numbers give (red).
    virtual COLORREF GetNegativeColor();
    // The built-in format index of a style's value format, 0 without one.
    UINT GetBuiltInFormatIndex(const CGXStyle& style) override;

  private:
    // The FORMAT record that gave the workbook's format index; NULL when none did.
    const formatStruct* FindFormat(DWORD nIndex) const;

    // The entries by the workbook's index (the last record read for it), so that each XF finds
    // its format without walking the others.
    std::unordered_map<DWORD, const formatStruct*> m_byIndex;
};
