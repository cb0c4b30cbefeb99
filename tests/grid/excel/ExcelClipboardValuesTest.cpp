// Values of workbook blocks pasted into a workbook grid without formulas, against what a workbook
// grid with formulas shows of the same block.
#include "ExcelClipboardSupport.h"
#include "RecordTestSupport.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/excel/ExcelHandlerSupport.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A FORMULA record at the zero-based row of column A: its XF, its saved result (8 bytes) and its
// tokens, written as hex.
Bytes FormulaAt(DWORD nRow, WORD nXF, const char* pszResult, const char* pszTokens)
{
    const Bytes tokens = HexBytes(pszTokens);
    Bytes body = {(BYTE)nRow, (BYTE)(nRow >> 8), 0, 0, (BYTE)nXF, (BYTE)(nXF >> 8)};
    body = body + HexBytes(pszResult) + HexBytes("0000 00000000");
    body.push_back((BYTE)tokens.size());
    body.push_back(0);
    return Record(0x06, body + tokens);
}

// A LABEL record of an 8-bit text at the zero-based row of column A.
Bytes LabelAt(DWORD nRow, const char* pszText)
{
    const WORD nLength = (WORD)strlen(pszText);
    Bytes body = {(BYTE)nRow, (BYTE)(nRow >> 8), 0, 0, 0, 0, (BYTE)nLength, (BYTE)(nLength >> 8), 0};
    body.insert(body.end(), pszText, pszText + nLength);
    return Record(0x204, body);
}

// What the cell shows: its value as its control formats it.
CString Shown(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle style;
    pGrid->ComposeStyleRowCol(nRow, nCol, &style);
    CString s;
    pGrid->GetControl(nRow, nCol)->FormatValueText(s, nRow, nCol, NULL, style);
    return s;
}
} // namespace

// A workbook block pasted into a workbook grid without formulas keeps in each cell what the grid
// with formulas shows for the same block: a formula's value, an error as its own text (#DIV/0!,
// where the grid with formulas shows "Error!"), nothing for an empty text, a date as a date; and
// a number as exactly the double the workbook held, not as the digits the formula grid shows of
// it.
TEST_F(ExcelClipboard, AWorkbookBlockKeepsInAGridWithoutFormulasWhatItShowsWithFormulas)
{
    // XF 0 plain; XF 1 a date (Excel's m/d/yy), XF 2 a date and time, XF 3 d-mmm-yy, XF 4 h:mm.
    const Bytes globals = Record(0x31, HexBytes("c800 0000 ff7f 9001 0000 00 00 00 00 01 00 41")) +
                          FormatXF(0) + FormatXF(14) + FormatXF(22) + FormatXF(15) + FormatXF(20);
    const char* const kThree = "0000 0000 0000 0840"; // a saved result of 3
    const char* const kError = "0200 0700 0000 FFFF"; // a saved #DIV/0!
    const char* const kText = "0000 0000 0000 FFFF";  // a saved text, in the STRING record after it
    const struct
    {
        const char* name;
        std::function<Bytes(DWORD)> record; // of the zero-based row
        const char* pszStored;              // what the grid without formulas holds
        UINT nType;
        bool bAsShownWithFormulas; // the grid with formulas shows it alike
    } cases[] = {
        {"number", [](DWORD r) { return NumberAt(r, 0, 1.5); }, "1.5", GX_VT_NUMBER, true},
        // The grid with formulas rounds the 14 digits of its value text once more when it shows them.
        {"15 digits", [](DWORD r) { return NumberAt(r, 0, 123456789012345.0); }, "123456789012345",
         GX_VT_NUMBER, false},
        {"0.1 + 0.2", [](DWORD r) { return NumberAt(r, 0, 0.1 + 0.2); }, "0.30000000000000004", GX_VT_NUMBER,
         true},
        {"1e-300", [](DWORD r) { return NumberAt(r, 0, 1e-300); }, "1e-300", GX_VT_NUMBER, true},
        {"-0", [](DWORD r) { return NumberAt(r, 0, -0.0); }, "-0", GX_VT_NUMBER, true},
        {"the largest double", [](DWORD r) { return NumberAt(r, 0, DBL_MAX); }, "1.7976931348623157e+308",
         GX_VT_NUMBER, true},
        {"text", [](DWORD r) { return LabelAt(r, "Text"); }, "Text", GX_VT_TEXT, true},
        {"a date as text", [](DWORD r) { return LabelAt(r, "17.05.2020"); }, "17.05.2020", GX_VT_TEXT, true},
        {"date", [](DWORD r) { return NumberAt(r, 0, 43968, 1); }, "43968", GX_VT_NUMBER, true},
        {"date and time", [](DWORD r) { return NumberAt(r, 0, 43968.25, 2); }, "43968.25", GX_VT_NUMBER,
         true},
        {"date d-mmm-yy", [](DWORD r) { return NumberAt(r, 0, 43968, 3); }, "43968", GX_VT_NUMBER, true},
        {"time h:mm", [](DWORD r) { return NumberAt(r, 0, 0.25, 4); }, "0.25", GX_VT_NUMBER, true},
        {"formula: number", [=](DWORD r) { return FormulaAt(r, 0, kThree, "1E0100 1E0200 03"); }, "3",
         GX_VT_NUMBER, true},
        {"formula: 0.1 + 0.2",
         [=](DWORD r) { return FormulaAt(r, 0, kThree, "1F9A9999999999B93F 1F9A9999999999C93F 03"); },
         "0.30000000000000004", GX_VT_NUMBER, true},
        {"formula: 15 digits",
         [=](DWORD r) { return FormulaAt(r, 0, kThree, "1F40DE77832112DC42 1E0000 03"); }, "123456789012345",
         GX_VT_NUMBER, false},
        {"formula: text",
         [=](DWORD r) {
             return FormulaAt(r, 0, kText, "17 0100 78") + Record(0x207, HexBytes("0100 00 78"));
         },
         "x", GX_VT_TEXT, true},
        {"formula: empty text", [=](DWORD r) { return FormulaAt(r, 0, "0300 0000 0000 FFFF", "17 0000"); },
         "", GX_VT_TEXT, true},
        // The block's cells count blank cells as 0, as the workbook's program does, and so does
        // a formula of a cycle not yet computed, as the engine's iteration counts it.
        {"formula: a cycle",
         [=](DWORD r) {
             // =A<its own row>+1
             Bytes tokens = {0x24, (BYTE)r, (BYTE)(r >> 8), 0x00, 0xC0, 0x1E, 0x01, 0x00, 0x03};
             return FormulaAt(r, 0, kThree, HexOf(tokens).c_str());
         },
         "1", GX_VT_NUMBER, false},
        {"formula: bool", [=](DWORD r) { return FormulaAt(r, 0, "0100 0100 0000 FFFF", "1E0100 1E0100 0B"); },
         "1", GX_VT_NUMBER, true},
        {"formula: NA()", [=](DWORD r) { return FormulaAt(r, 0, "0200 2A00 0000 FFFF", "21 0A00"); }, "#N/A",
         GX_VT_TEXT, true},
        {"formula: 1/0", [=](DWORD r) { return FormulaAt(r, 0, kError, "1E0100 1E0000 06"); }, "#DIV/0!",
         GX_VT_ERROR, false},
        {"formula: date", [=](DWORD r) { return FormulaAt(r, 1, kThree, "1EE407 1E0500 1E1100 214100"); },
         "43968", GX_VT_NUMBER, true},
        {"formula: date d-mmm-yy",
         [=](DWORD r) { return FormulaAt(r, 3, kThree, "1EE407 1E0500 1E1100 214100"); }, "43968",
         GX_VT_NUMBER, true},
        // Error constants, by their codes in the file: #NULL!, #DIV/0!, #VALUE!, #REF!, #NAME?,
        // #NUM! and #N/A; without formulas each shows as its own text, not as the engine's
        // "Error!".
        {"#NULL!", [=](DWORD r) { return FormulaAt(r, 0, "0200 0000 0000 FFFF", "1C00"); }, "#NULL!",
         GX_VT_ERROR, false},
        {"#DIV/0!", [=](DWORD r) { return FormulaAt(r, 0, kError, "1C07"); }, "#DIV/0!", GX_VT_ERROR, false},
        // A formula naming the error of the row above gives the engine's own error there; its
        // value is the error the workbook saved with it.
        {"formula naming an error cell",
         [=](DWORD r) {
             Bytes tokens = {0x24, (BYTE)(r - 1), (BYTE)((r - 1) >> 8), 0x00, 0x00, 0x1E, 0x01, 0x00, 0x03};
             return FormulaAt(r, 0, kError, HexOf(tokens).c_str());
         },
         "#DIV/0!", GX_VT_ERROR, false},
        // A formula the engine lacks (ISNA) keeps the error saved with it, its own text too.
        {"formula the engine lacks, saved #DIV/0!",
         [=](DWORD r) { return FormulaAt(r, 0, kError, "1E0100 410200"); }, "#DIV/0!", GX_VT_ERROR, false},
        // A blank cell counts as 0, as in the workbook's program: =K1+1 is 1.
        {"formula naming a blank cell",
         [=](DWORD r) { return FormulaAt(r, 0, "0000 0000 0000 F03F", "24 0000 0A00 1E0100 03"); }, "1",
         GX_VT_NUMBER, false},
        {"#VALUE!", [=](DWORD r) { return FormulaAt(r, 0, "0200 0F00 0000 FFFF", "1C0F"); }, "#VALUE!",
         GX_VT_ERROR, false},
        {"#REF!", [=](DWORD r) { return FormulaAt(r, 0, "0200 1700 0000 FFFF", "1C17"); }, "#REF!",
         GX_VT_ERROR, false},
        {"#NAME?", [=](DWORD r) { return FormulaAt(r, 0, "0200 1D00 0000 FFFF", "1C1D"); }, "#NAME?",
         GX_VT_ERROR, false},
        {"#NUM!", [=](DWORD r) { return FormulaAt(r, 0, "0200 2400 0000 FFFF", "1C24"); }, "#NUM!",
         GX_VT_ERROR, false},
        {"#N/A", [=](DWORD r) { return FormulaAt(r, 0, "0200 2A00 0000 FFFF", "1C2A"); }, "#N/A", GX_VT_TEXT,
         true},
    };
    const ROWCOL nCases = sizeof(cases) / sizeof(cases[0]);
    Bytes sheet;
    for (ROWCOL r = 0; r < nCases; r++)
        sheet = sheet + cases[r].record(r);
    std::vector<CString> shown[2];
    for (BOOL bFormulas : {TRUE, FALSE})
    {
        OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet, globals)));
        ExcelWindow target(bFormulas);
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        for (ROWCOL r = 1; r <= nCases; r++)
            shown[bFormulas].push_back(Shown(target.pGrid, r, 1));
        if (bFormulas)
            continue;
        for (ROWCOL r = 1; r <= nCases; r++)
        {
            SCOPED_TRACE(cases[r - 1].name);
            CGXStyle stored;
            ASSERT_TRUE(target.pGrid->GetStyleRowCol(r, 1, stored, gxCopy, 0));
            EXPECT_STREQ(cases[r - 1].pszStored, stored.GetValue());
            EXPECT_EQ(cases[r - 1].nType, stored.GetValueType());
            // An error shows as its own text.
            if (cases[r - 1].nType == GX_VT_ERROR)
            {
                EXPECT_STREQ(cases[r - 1].pszStored, shown[FALSE][r - 1]);
            }
        }
    }
    for (ROWCOL r = 1; r <= nCases; r++)
        if (cases[r - 1].bAsShownWithFormulas)
        {
            EXPECT_STREQ(shown[TRUE][r - 1], shown[FALSE][r - 1]) << cases[r - 1].name;
        }
    // The date d-mmm-yy as the grid with formulas shows the formula's date of that format.
    auto index = [&](const char* pszName) {
        ROWCOL i = 0;
        while (i < nCases && strcmp(cases[i].name, pszName) != 0)
            i++;
        return i;
    };
    const ROWCOL nDate = index("date d-mmm-yy"), nFormulaDate = index("formula: date d-mmm-yy");
    ASSERT_LT(nDate, nCases);
    ASSERT_LT(nFormulaDate, nCases);
    EXPECT_STREQ(shown[TRUE][nFormulaDate], shown[FALSE][nDate]);
    EXPECT_STRNE("43968", shown[FALSE][nDate]);
}

namespace
{
// Every format that shows a number as a date or a time of day, with the workbook's built-in
// format read as it (0: none is).
const struct DatedFormat
{
    unsigned nFormat;
    WORD nWorkbookFormat;
} kDatedFormats[] = {
    {8, 15}, {9, 16}, {10, 17}, {11, 14}, {13, 21}, {16, 0}, {17, 0}, {18, 22}, {25, 18}, {26, 19}, {27, 20},
};

// 17 May 2020 at 06:01:30: a day with a time that no text of these formats gives whole.
const double kDatedValue = 43968.25 + 90.0 / 86400;

// What a cell of the format shows of the value, as the formatting component gives it.
CString ShownAs(unsigned nFormat, double d)
{
    CGXStyle style;
    style.SetFormat(nFormat);
    GXExSetNumberValue(&style, d);
    CString s;
    GXGetDrawingAndFormatting()->FormatValueText(s, style);
    return s;
}

// The cell holds the dated value in the format and shows it so; a grid without formulas holds it
// as a number.
void ExpectDated(ExcelWindow& w, ROWCOL nRow, unsigned nFormat)
{
    double dHeld = 0;
    unsigned nHeld = 0, nPlaces = 0;
    if (CGXFormulaSheet* pSheet = w.pGrid->GetFormulaSheet())
    {
        dHeld = pSheet->GetNumberRowCol(nRow, 1);
        pSheet->GetFormatRowCol(nRow, 1, nHeld, nPlaces);
    }
    else
    {
        CGXStyle stored;
        ASSERT_TRUE(w.pGrid->GetStyleRowCol(nRow, 1, stored, gxCopy, 0));
        EXPECT_EQ((UINT)GX_VT_NUMBER, stored.GetValueType());
        dHeld = strtod(stored.GetValue(), NULL);
        nHeld = stored.GetInclude(CGXStyle::ibFormat) ? stored.GetFormat() : 0;
    }
    EXPECT_EQ(kDatedValue, dHeld);
    EXPECT_EQ(nFormat, nHeld);
    EXPECT_STREQ(ShownAs(nFormat, kDatedValue), Shown(w.pGrid, nRow, 1));
}
} // namespace

// A date or a time in a grid with formulas keeps its day, its time and its format when a workbook
// block brings it, when the grid's own copy takes it to another grid, with formulas or without
// (its formulas travelling as formulas or as the grid comes), and through Undo and Redo of that
// paste.
TEST_F(ExcelClipboard, ADateOrTimeKeepsItsDayTimeAndFormatInAGridWithFormulas)
{
    const ROWCOL nFormats = sizeof(kDatedFormats) / sizeof(kDatedFormats[0]);
    ASSERT_NE(CString(), ShownAs(8, kDatedValue));
    {
        SCOPED_TRACE("a workbook block");
        Bytes globals = Record(0x31, HexBytes("c800 0000 ff7f 9001 0000 00 00 00 00 01 00 41"));
        Bytes sheet;
        for (ROWCOL r = 0; r < nFormats; r++)
        {
            globals = globals + FormatXF(kDatedFormats[r].nWorkbookFormat);
            if (kDatedFormats[r].nWorkbookFormat != 0)
                sheet = sheet + NumberAt(r, 0, kDatedValue, (WORD)r);
        }
        OfferOnClipboard(StorageWith(L"Workbook", OneSheetWorkbook(sheet, globals)));
        ExcelWindow target;
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        for (ROWCOL r = 1; r <= nFormats; r++)
            if (kDatedFormats[r - 1].nWorkbookFormat != 0)
            {
                SCOPED_TRACE(kDatedFormats[r - 1].nFormat);
                ExpectDated(target, r, kDatedFormats[r - 1].nFormat);
            }
    }
    for (int nCase = 0; nCase < 4; nCase++)
    {
        const BOOL bStyleType = nCase % 2 == 0, bTargetFormulas = nCase < 2;
        SCOPED_TRACE(bStyleType ? "the grid's own copy, formulas as formulas" : "the grid's own copy");
        SCOPED_TRACE(bTargetFormulas ? "into a grid with formulas" : "into a grid without formulas");
        ExcelWindow source, target(bTargetFormulas);
        for (ExcelWindow* w : {&source, &target})
            if (!bStyleType)
                w->pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyleType;
        CGXFormulaSheet* pSource = source.pGrid->GetFormulaSheet();
        for (ROWCOL r = 1; r <= nFormats; r++)
        {
            ASSERT_TRUE(pSource->SetNumberRowCol(r, 1, kDatedValue));
            ASSERT_TRUE(pSource->SetFormatRowCol(r, 1, kDatedFormats[r - 1].nFormat, 0));
            target.pGrid->SetValueRange(CGXCellRange(r, 1), "x");
        }
        source.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
        source.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, nFormats, 1));
        ASSERT_TRUE(source.pGrid->Copy());
        target.pGrid->ChangeCurrentCell(1, 1, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        for (const char* pszStep : {"pasted", "undone", "redone"})
        {
            SCOPED_TRACE(pszStep);
            for (ROWCOL r = 1; r <= nFormats; r++)
            {
                SCOPED_TRACE(kDatedFormats[r - 1].nFormat);
                ExpectDated(source, r, kDatedFormats[r - 1].nFormat);
                if (strcmp(pszStep, "undone") == 0)
                {
                    EXPECT_STREQ("x", target.Value(r, 1));
                }
                else
                    ExpectDated(target, r, kDatedFormats[r - 1].nFormat);
            }
            if (strcmp(pszStep, "pasted") == 0)
            {
                ASSERT_TRUE(target.pGrid->Undo());
            }
            else if (strcmp(pszStep, "undone") == 0)
            {
                ASSERT_TRUE(target.pGrid->Redo());
            }
        }
    }
}

// The grid's own copy from a grid with formulas pasted into a grid without them: each cell arrives
// as the value it showed, not as a formula's text; its styles carry the exact number and an error
// as its own text, whether formulas travel as formulas or as the grid composes them, copied or cut
// (the source cleared after the paste), and its text carries what the cell shows.
TEST_F(ExcelClipboard, TheGridsOwnCopyOfFormulasGivesAGridWithoutFormulasTheirValues)
{
    const struct
    {
        const char* pszTyped;
        const char* pszStored; // in the grid without formulas, from the styles
        const char* pszText;   // ... from the text
    } cells[] = {
        {"5", "5", "5"},
        {"=A1+1", "6", "6"},
        {"=1/0", "#DIV/0!", "Error!"},
        {"#NULL!", "#NULL!", "Error!"},
        {"=\"ab\"&\"c\"", "abc", "abc"},
        {"=0.1+0.2", "0.30000000000000004", "0.3"},
    };
    const ROWCOL nCells = sizeof(cells) / sizeof(cells[0]);
    for (int nPath = 0; nPath < 4; nPath++)
    {
        const char* const pszPaths[] = {"styles, formulas as formulas", "styles", "text", "styles, cut"};
        SCOPED_TRACE(pszPaths[nPath]);
        ExcelWindow source, target(FALSE);
        if (nPath == 1)
            source.pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyleType;
        if (nPath == 2)
            target.pGrid->m_nClipboardFlags &= ~(DWORD)CGXGridCore::clipStyles;
        for (ROWCOL r = 1; r <= nCells; r++)
            ASSERT_TRUE(source.pGrid->SetValueRange(CGXCellRange(r, 1), cells[r - 1].pszTyped));
        source.pGrid->GetParam()->m_SelectedRanges.DeleteAll();
        source.pGrid->GetParam()->m_SelectedRanges.AddTail(new CGXCellRange(1, 1, nCells, 1));
        ASSERT_TRUE(nPath == 3 ? source.pGrid->Cut() : source.pGrid->Copy());
        target.pGrid->ChangeCurrentCell(3, 2, 0x0A);
        ASSERT_TRUE(target.pGrid->Paste());
        for (ROWCOL r = 1; r <= nCells; r++)
        {
            EXPECT_STREQ(nPath != 2 ? cells[r - 1].pszStored : cells[r - 1].pszText, target.Value(r + 2, 2))
                << cells[r - 1].pszTyped;
        }
    }
}
