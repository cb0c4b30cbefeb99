// Number formats: every code with a number and with a text, the edge cases of each kind, typed
// numbers read back with the format they suggest, and formatted values in a shown grid and in
// a formula grid. Date and number texts of the user's formats come from the locale functions.
#include "FeatureTestApp.h"
#include "grid/core/AppData.h"
#include "grid/core/DrawingAndFormatting.h"
#include "grid/core/GridCore.h"
#include "grid/core/GridParam.h"
#include "grid/features/NoOleDateTimeImp.h"
#include "grid/features/NumberFormattingImp.h"
#include "grid/formula/FormulaSheet.h"
#include "GridIds.h"
#include "tests/grid/ComponentSlot.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <string>

using namespace testing_support;

namespace
{
// Indexed by wMonth - 1, because SYSTEMTIME counts months from 1. The names stay English in the
// German test too, which expects "31-Dec-03" from code 8.
const char* const s_apszMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An OLE date counts days from 30 December 1899, with the time of day as the fraction: 37986.75 is
// 31 December 2003, 18:00.
SYSTEMTIME SystemTimeOf(double dDate)
{
    SYSTEMTIME st = {};
    ::VariantTimeToSystemTime(dDate, &st);
    return st;
}

std::string Printf(const char* pszFormat, ...)
{
    char sz[256];
    va_list args;
    va_start(args, pszFormat);
    // _vsnprintf writes no terminator when the text fills the length it is given. It therefore
    // gets one byte less than the buffer, and the last byte is set to zero afterwards, so a longer
    // text is cut off but still ends.
    _vsnprintf(sz, sizeof(sz) - 1, pszFormat, args);
    va_end(args);
    sz[sizeof(sz) - 1] = 0;
    return sz;
}

// The user's short date and time, as the OLE date type writes them.
std::string LocaleDate(const SYSTEMTIME& st)
{
    char sz[128] = "";
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, NULL, sz, sizeof(sz));
    return sz;
}

// Flags 0 keep the seconds, so the German locale gives "18:00:00" for 37986.75. The buffer starts
// empty, so a call that writes nothing gives an empty string.
std::string LocaleTime(const SYSTEMTIME& st)
{
    char sz[128] = "";
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, NULL, sz, sizeof(sz));
    return sz;
}

// The pixels of a window's client rectangle, row by row.
std::vector<DWORD> CapturePixels(CWnd* pWnd, const CRect& rect)
{
    CClientDC dc(pWnd);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height());
    CBitmap* pOld = mem.SelectObject(&bitmap);
    mem.BitBlt(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top, SRCCOPY);
    // The bitmap must leave the memory DC before GetDIBits may read it. It also has to be free
    // when the destructors run, as bitmap is destroyed before mem.
    mem.SelectObject(pOld);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rect.Width();
    // A negative height asks for the top row first; a positive one would deliver the rows
    // bottom-up.
    bmi.bmiHeader.biHeight = -rect.Height();
    bmi.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel is exactly one DWORD and rows need no padding, so width times height
    // elements hold the whole picture.
    bmi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels((size_t)rect.Width() * rect.Height());
    ::GetDIBits(mem.GetSafeHdc(), (HBITMAP)bitmap.GetSafeHandle(), 0, rect.Height(), pixels.data(), &bmi,
                DIB_RGB_COLORS);
    return pixels;
}

// GetNumberFormatA takes plain digits with '.' as the decimal point, whatever the locale, so pass
// no grouped or localized text here. The NULL format means the user's own digits and grouping.
std::string LocaleNumber(const char* pszNumber)
{
    char sz[256] = "";
    ::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, pszNumber, NULL, sz, sizeof(sz));
    return sz;
}

// The display text of a value under a format code.
std::string Shown(unsigned nFormat, unsigned nPlaces, LPCTSTR pszValue, unsigned nType = GX_VT_NUMBER)
{
    // Uses a formatter of its own, not the one installed in the application data, so these cases
    // do not depend on what is in that slot. The separators still come from the shared application
    // data. NULL and 0 in the call mean that the style's own value and type are used.
    CGXNumberFormattingImp imp;
    CGXStyle style;
    style.SetFormat(nFormat).SetPlaces(nPlaces).SetValue(pszValue);
    style.SetValueType(nType);
    return (LPCTSTR)imp.FormatValue(style, NULL, 0);
}

struct FormatCase
{
    unsigned nFormat;
    unsigned nPlaces;
    const char* pszValue;
    // A std::string and not a literal, because several expected texts are put together at run time
    // from the user's locale.
    std::string expected;
};

void CheckFormats(const std::vector<FormatCase>& cases)
{
    // EXPECT and not ASSERT: a failing case does not hide the ones after it, and the trace tells
    // which code, places and value it was.
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(Printf("code %u, places %u, value %s", c.nFormat, c.nPlaces, c.pszValue));
        EXPECT_EQ(c.expected, Shown(c.nFormat, c.nPlaces, c.pszValue));
    }
}
} // namespace

TEST(NumberFormatting, EveryCodeShowsANumberByItsRule)
{
    const double v = 1234567.5;
    // The half day in v is noon, hence the "12:00 PM" and "12:00" below. stDay and stTime hold the
    // two halves separately: code 11 shows just the date and code 13 just the time.
    SYSTEMTIME st = SystemTimeOf(v), stDay = SystemTimeOf(1234567.0), stTime = SystemTimeOf(0.5);
    std::string strDay = Printf("%02d", st.wDay), strMonth = s_apszMonths[st.wMonth - 1];
    std::string strYear2 = Printf("%02d", st.wYear % 100);
    // The blanks belong to the result. Codes 4, 5 and 23 end a positive amount with a blank where
    // a negative one has its closing parenthesis, and code 23 also starts with one. Percent
    // multiplies by 100, so 1234567.5 becomes 123456750.00%. Hexadecimal drops the fraction:
    // 1234567 is 0x12D687.
    std::vector<FormatCase> cases = {
        {0, 2, "1234567.5", "1234567.5"},
        {1, 2, "1234567.5", "1.23e+006"},
        {2, 2, "1234567.5", "1234567.50"},
        {3, 2, "1234567.5", "1.2e+006"},
        {4, 2, "1234567.5", "$1,234,567.50 "},
        {5, 2, "1234567.5", "1,234,567.50 "},
        {6, 2, "1234567.5", "0x12D687"},
        {7, 2, "1234567.5", "?"},
        {8, 2, "1234567.5", strDay + "-" + strMonth + "-" + strYear2},
        {9, 2, "1234567.5", strDay + "-" + strMonth},
        {10, 2, "1234567.5", strMonth + "-" + strYear2},
        {11, 2, "1234567.5", LocaleDate(stDay)},
        {12, 2, "1234567.5", ""},
        {13, 2, "1234567.5", LocaleTime(stTime)},
        {14, 2, "1234567.5", "123456750.00%"},
        {15, 2, "1234567.5", "1234567.5"},
        {16, 2, "1234567.5", Printf("%02d.%02d.%04d", st.wDay, st.wMonth, st.wYear)},
        {17, 2, "1234567.5", Printf("%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay)},
        {18, 2, "1234567.5", LocaleDate(st) + " " + LocaleTime(st)},
        {19, 2, "1234567.5", "1234567.5"},
        {20, 2, "1234567.5", "1234567.5"},
        {21, 2, "1234567.5", "1234567.5"},
        {22, 2, "1234567.5", "1234567.5"},
        {23, 2, "1234567.5", " 1,234,567.50 "},
        {24, 2, "1234567.5", " 1234567 1/2"},
        {25, 2, "1234567.5", "12:00 PM"},
        {26, 2, "1234567.5", "12:00:00 PM"},
        {27, 2, "1234567.5", "12:00"},
        {28, 2, "1234567.5", LocaleNumber("1234567.5") + " "},
        {29, 2, "1234567.5", " Format? "},
        {31, 2, "1234567.5", " Format? "},
    };
    CheckFormats(cases);
}

TEST(NumberFormatting, ATextOrAStyleWithoutFormatShowsUnchangedExceptHidden)
{
    CGXNumberFormattingImp imp;
    // Runs through 30 as well, which the table of the previous test leaves out. Codes 29 and 31
    // answer a number with " Format? ", but a text has to pass through them unchanged.
    for (unsigned nFormat = 0; nFormat <= 31; nFormat++)
    {
        SCOPED_TRACE(nFormat);
        EXPECT_EQ(nFormat == 12 ? "" : "Lötzinn 42", Shown(nFormat, 2, "Lötzinn 42", GX_VT_TEXT));
        // A given text takes the given type, not the style's.
        CGXStyle style;
        style.SetFormat(nFormat).SetPlaces(2).SetValue("7").SetValueType(GX_VT_NUMBER);
        EXPECT_EQ(CString(nFormat == 12 ? "" : "abc"), imp.FormatValue(style, "abc", GX_VT_TEXT));
        // Without the format attribute the value is shown as it is, also under the hidden code.
        CGXStyle plain;
        plain.SetValue("1234567.5").SetValueType(GX_VT_NUMBER);
        // The code is stored first and its include flag cleared after it, so the style carries a
        // format number that must have no effect.
        plain.SetFormat(nFormat).SetInclude(CGXStyle::ibFormat, FALSE);
        EXPECT_EQ(CString("1234567.5"), imp.FormatValue(plain, NULL, 0));
    }
}

TEST(NumberFormatting, EdgeCasesOfEachKind)
{
    // 0.75 is exact in binary, so the subtraction leaves precisely 18:00 and no rounding shifts
    // the second.
    SYSTEMTIME stTime = SystemTimeOf(37986.75 - 37986);
    // A fraction is a sign, the whole number, a blank and the fraction. 0.75 has neither minus nor
    // whole number, hence two blanks before 3/4, while 2.125 gives " 2 1/8". For code 7, 0.5
    // counts as 0 but -0.5 does not. -255.9 loses sign and fraction: 255 is 0xFF. The large
    // percent value, taken times 100, comes to the very edge of the range of a double.
    std::vector<FormatCase> cases = {
        // Fractions: reduced by the small primes; places outside 1..6 count as 3.
        {24, 2, "0.75", "  3/4"},
        {24, 0, "-1.5", "-1 1/2"},
        {24, 7, "2.125", " 2 1/8"},
        {24, 1, "0.333", "  333/1000"}, // no common factor
        {24, 2, "0.04", "  1/25"},      // 400/10000: 2 and 5 each to the end
        // Logical values.
        {7, 0, "1.0", "1"},
        {7, 0, "0.5", "0"},
        {7, 0, "2.0", "?"},
        {7, 0, "-0.5", "?"},
        // Negative amounts in parentheses; short numbers stay ungrouped.
        {4, 2, "-1234.5", "($1,234.50)"},
        {5, 0, "-999", "(999)"},
        {23, 1, "-1234567", "(1,234,567.0)"},
        {23, 1, "0", " 0.0 "},
        {5, 3, "123456", "123,456.000 "},
        // Percent up to its limit, hexadecimal of the magnitude.
        {14, 1, "0.125", "12.5%"},
        {14, 0, "1.7976931348623156e+306", " Percent! "},
        {6, 0, "-255.9", "0xFF"},
        // The time of day of a date with a time.
        {13, 0, "37986.75", LocaleTime(stTime)},
        {25, 0, "37986.75", "06:00 PM"},
        {27, 0, "37986.75", "18:00"},
        {16, 0, "37986.75", "31.12.2003"},
        {8, 0, "37986.75", "31-Dec-03"},
    };
    CheckFormats(cases);
}

TEST(NumberFormatting, TheLibrarySeparatorsGroupAndReadTheValue)
{
    CGXAppData* pAppData = GXGetAppData();
    char cDecimal = pAppData->m_cDecimalSeparator, cThousand = pAppData->m_cThousandSeparator;
    // The application data is shared with the other tests, so the separators must be put back at
    // the end. The checks in between are EXPECTs for that reason: a failing ASSERT would leave the
    // test with the apostrophe still set.
    pAppData->m_cThousandSeparator = '\'';
    EXPECT_EQ(" 1'234'567.50 ", Shown(23, 2, "1234567.5"));
    double d = 0;
    unsigned nFormat = 0, nPlaces = 0;
    CGXNumberFormattingImp imp;
    EXPECT_TRUE(imp.ParseValue("1'234.5", d, &nFormat, &nPlaces));
    EXPECT_EQ(1234.5, d);
    EXPECT_EQ(5u, nFormat);
    // The comma is no separator any more, and a text that cannot be read as a whole is refused,
    // not read up to the comma.
    EXPECT_FALSE(imp.ParseValue("1,234.5", d));
    pAppData->m_cThousandSeparator = cThousand;
    pAppData->m_cDecimalSeparator = cDecimal;
}

TEST(NumberFormatting, ParsingReadsWholeNumbersAndSuggestsAFormat)
{
    // The defaults let a refused text be written with two members only. For an accepted one,
    // nFormat is the suggested code (1 exponent, 2 plain, 4 currency, 5 comma) and nPlaces the
    // number of decimals typed, capped at 15: the 19 decimals of "0.1234567890123456789" give 15.
    // A separator needs a multiple of three digits between it and the decimal point or the end; in
    // "12,34,567" five digits follow the first one.
    struct ParseCase
    {
        const char* pszText;
        bool bNumber;
        double d = 0;
        unsigned nFormat = 0, nPlaces = 0;
    } cases[] = {
        {"(1,234.5)", true, -1234.5, 5, 1},
        {"(12)", true, -12, 5, 0}, // parentheses alone ask for the comma format
        {"1,23", false},
        {"$12", true, 12, 4, 0},
        {"($1,234.50)", true, -1234.5, 4, 2},
        {"1e5", true, 1e5, 1, 0},
        {"-1.25E-3", true, -1.25e-3, 1, 2},
        {"12 x", false},
        {"  12.50  ", true, 12.5, 2, 2},
        {"-3", true, -3, 2, 0},
        {"+7.", true, 7, 2, 0},
        {"1,234,567", true, 1234567, 5, 0},
        {"12,345.6789", true, 12345.6789, 5, 4},
        {"1,2345", false},
        {",123", true, 123, 5, 0}, // only the distance to the end is checked
        {"12,34,567", false},
        {"0.1234567890123456789", true, 0.1234567890123456789, 2, 15},
        {"12345678901234567890", true, 12345678901234567890.0, 2, 0},
        {"", false},
        {"   ", false},
        {"-", false},
        {".", false},
        {"5", true, 5, 2, 0},
        {"1.2.3", false},
        {"1e5e3", false},
        {"(1e5)", false},
        {"(-5)", false},
        {"(12", false},
        {"12)", false},
        {"(12) ", false},
        {"12a", false},
        {"1-2", false},
        {"$", false},
    };
    CGXNumberFormattingImp imp;
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        // Start values that no case expects, so an output the parser forgot to write shows up as a
        // mismatch.
        double d = -99;
        unsigned nFormat = 99, nPlaces = 99;
        ASSERT_EQ(c.bNumber, (bool)imp.ParseValue(c.pszText, d, &nFormat, &nPlaces));
        // For a refused text only the return value counts; what the outputs then hold is left
        // open.
        if (!c.bNumber)
            continue;
        EXPECT_DOUBLE_EQ(c.d, d);
        EXPECT_EQ(c.nFormat, nFormat);
        EXPECT_EQ(c.nPlaces, nPlaces);
        // The outputs are optional.
        double d2 = 0;
        EXPECT_TRUE(imp.ParseValue(c.pszText, d2));
        EXPECT_EQ(d, d2);
    }
    // At most 257 characters; at most 19 thousands separators.
    std::string strLong(257, '1'), strLonger(258, '1');
    double d;
    // 257 digits are far beyond the precision of a double but within its range, so the length
    // alone separates these two texts.
    EXPECT_TRUE(imp.ParseValue(strLong.c_str(), d));
    EXPECT_FALSE(imp.ParseValue(strLonger.c_str(), d));
    // One digit and 19 groups make 77 characters, and the twentieth group 81. Both are well below
    // 257, so the refusal comes from the number of separators and not from the length.
    std::string strGroups = "1";
    for (int i = 0; i < 19; i++)
        strGroups += ",000";
    EXPECT_TRUE(imp.ParseValue(strGroups.c_str(), d));
    EXPECT_FALSE(imp.ParseValue((strGroups + ",000").c_str(), d));
}

TEST(NumberFormatting, TheDrawingClassForwardsAndFallsBackToTheValue)
{
    EnsureGridLibrary();
    CGXAppData* pAppData = GXGetAppData();
    // Makes sure that the slot holds the formatter tested here; otherwise the expectations below
    // would say nothing about forwarding.
    ASSERT_TRUE(dynamic_cast<CGXNumberFormattingImp*>(pAppData->m_pNumberFormattingImp) != NULL);
    CGXDrawingAndFormatting* pDraw = GXGetDrawingAndFormatting();
    CGXStyle style;
    style.SetFormat(4).SetPlaces(2).SetNumberValue(-1234.5);
    CString s;
    pDraw->FormatValueText(s, style);
    EXPECT_EQ(CString("($1,234.50)"), s);
    // The given text replaces the style's value, but code 4 and its two places still apply.
    pDraw->FormatValueText(s, style, "99");
    EXPECT_EQ(CString("$99.00 "), s);
    double d = 0;
    unsigned nFormat = 0;
    EXPECT_TRUE(pDraw->ParseValueText("$3", d, &nFormat));
    EXPECT_EQ(4u, nFormat);

    // With the slot set to NULL the same calls go on working: the value appears unformatted as
    // -1234.5, and reading even a plain "3" fails.
    ComponentSlot<CGXAbstractNumberFormattingImp> none(pAppData->m_pNumberFormattingImp, NULL);
    pDraw->FormatValueText(s, style);
    EXPECT_EQ(CString("-1234.5"), s);
    EXPECT_FALSE(pDraw->ParseValueText("3", d));
}

TEST(NumberFormatting, InstallingKeepsTheFirstAndTheFormulaEngineInstallsIt)
{
    EnsureGridLibrary();
    CGXAppData* pAppData = GXGetAppData();
    CGXAbstractNumberFormattingImp* pInstalled = pAppData->m_pNumberFormattingImp;
    ASSERT_NE(nullptr, pInstalled);
    // Installing again must neither replace the object nor leave the slot with another pointer,
    // since other code may already hold the first one.
    GXInstallNumberFormattingImp();
    EXPECT_EQ(pInstalled, pAppData->m_pNumberFormattingImp);
    EXPECT_TRUE(pAppData->m_exitList.Find(pInstalled) != NULL);

    // Empties the slot so that EnableFormulaEngine has a reason to install. The engine flag is
    // saved along with it, because enabling the engine for one grid may change this shared
    // setting.
    pAppData->m_pNumberFormattingImp = NULL;
    BOOL bFormulaEngine = pAppData->m_bFormulaEngine;
    {
        // The inner block ends the grid's life before the slot gets its old pointer back, so the
        // grid never sees the formatter change under it.
        CGXGridWnd grid;
        grid.EnableFormulaEngine();
        EXPECT_NE(nullptr, pAppData->m_pNumberFormattingImp);
        EXPECT_NE(pInstalled, pAppData->m_pNumberFormattingImp);
        // The second formatter is on the exit list, so the test does not delete it; below it only
        // puts the first pointer back.
        EXPECT_TRUE(pAppData->m_exitList.Find(pAppData->m_pNumberFormattingImp) != NULL);
    }
    pAppData->m_bFormulaEngine = bFormulaEngine;
    pAppData->m_pNumberFormattingImp = pInstalled;
}

namespace
{
// A grid of static cells, wide enough for the texts, whose cells' pixels can be compared.
struct FormatGrid : GridWindow
{
    CGXGridCore& g;
    // The base class creates the window before g is bound to *grid, so the grid exists by then.
    // Equal column widths give captures of equal size, and one alignment for the whole table puts
    // the same text at the same place whether the cell holds a number or a text.
    FormatGrid() : GridWindow(500, 200), g(*grid)
    {
        g.SetRowCount(4, GX_NOREDRAW);
        g.SetColCount(2, GX_NOREDRAW);
        g.SetColWidth(1, 2, 160, NULL, GX_NOREDRAW);
        g.SetStyleRange(CGXCellRange().SetTable(), CGXStyle().SetHorizontalAlignment(DT_RIGHT));
        // The current cell draws otherwise: away from the compared cells.
        g.SetCurrentCell(4, 2);
        g.RedrawAll(GX_INVALIDATE);
        PumpMessages(50);
    }
    // The pixels inside a cell's borders as the window shows them.
    std::vector<DWORD> CellPixels(ROWCOL nRow, ROWCOL nCol)
    {
        // Style changes may only have marked the cell for repainting. UpdateWindow paints at once,
        // so the capture does not read the previous picture.
        g.m_pGridWnd->UpdateWindow();
        CRect rect = g.CalcCellRect(nRow, nCol);
        rect.DeflateRect(1, 1);
        return CapturePixels(g.m_pGridWnd, rect);
    }
};
} // namespace

TEST(NumberFormatting, AShownGridDrawsTheFormattedValue)
{
    FormatGrid w;
    // This local type hides the function Shown within the test; the formatting here goes through
    // the grid's own drawing.
    struct Shown
    {
        unsigned nFormat, nPlaces;
        double d;
        const char* pszText;
    } cases[] = {
        {4, 2, -1234.5, "($1,234.50)"},
        {14, 1, 0.125, "12.5%"},
        {24, 2, 0.75, "  3/4"},
        {16, 0, 37986.75, "31.12.2003"},
    };
    for (const Shown& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        w.g.SetStyleRange(CGXCellRange(1, 1),
                          CGXStyle().SetFormat(c.nFormat).SetPlaces(c.nPlaces).SetNumberValue(c.d));
        w.g.SetStyleRange(CGXCellRange(1, 2), CGXStyle().SetValue(c.pszText));
        // Both pictures are taken before the second cell gets the unformatted number; formatted is
        // then used for both comparisons.
        std::vector<DWORD> formatted = w.CellPixels(1, 1), text = w.CellPixels(1, 2);
        EXPECT_EQ(text, formatted);
        // The unformatted number looks otherwise.
        w.g.SetStyleRange(CGXCellRange(1, 2), CGXStyle().SetNumberValue(c.d));
        // Backs up the equality above, which two blank captures would also satisfy.
        EXPECT_NE(w.CellPixels(1, 2), formatted);
    }
    // Hidden: the cell looks empty.
    w.g.SetStyleRange(CGXCellRange(2, 1), CGXStyle().SetFormat(12).SetNumberValue(5));
    // Cell (3, 1) never got a value, so it serves as the picture of an empty cell.
    EXPECT_EQ(w.CellPixels(3, 1), w.CellPixels(2, 1));
}

namespace
{
// A shown grid switched to formulas.
struct FormulaGrid : GridWindowOf<CGXGridWnd>
{
    CGXGridCore& g;
    // The engine is switched on before the initial update and the sizing, so rows, columns and
    // cells are set up with formulas already active.
    FormulaGrid() : GridWindowOf(500, 200), g(*grid)
    {
        grid->EnableFormulaEngine();
        grid->OnGridInitialUpdate();
        g.SetRowCount(4, GX_NOREDRAW);
        g.SetColCount(2, GX_NOREDRAW);
    }
};
} // namespace

TEST(NumberFormatting, AFormulaGridTakesTypedFormattedNumbersAndEditsDatesAsDates)
{
    FormulaGrid w;
    CGXFormulaSheet* pSheet = w.g.GetFormulaSheet();
    ASSERT_TRUE(pSheet != NULL);
    // "1,234.5" typed is a number, stored with the value.
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(1, 1), "1,234.5"));
    // The thousands separator is gone from the stored value, which is what lets the formula in the
    // next cell calculate with it.
    EXPECT_EQ(CString("1234.5"), pSheet->GetValueTextRowCol(1, 1));
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(1, 2), "=A1*2"));
    // A1 is row 1, column 1: 1234.5 * 2 is 2469.
    EXPECT_EQ(CString("2469"), pSheet->GetValueTextRowCol(1, 2));
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(2, 1), "12 Stück"));
    // The expression text marks a text entry with a leading apostrophe. "12 Stück" begins with
    // digits but is not a number as a whole, so it stays text.
    EXPECT_EQ(CString("'12 Stück"), pSheet->GetExpressionTextRowCol(2, 1));

    // A date cell is edited as the date it shows, other numbers as they are.
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(3, 1), "37986"));
    // Cells (3, 1) and (3, 2) hold the same 37986, so the format code alone decides that one is
    // edited as a date and the other as digits.
    w.g.SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetFormat(11));
    EXPECT_EQ(CString(LocaleDate(SystemTimeOf(37986)).c_str()), pSheet->GetExpressionTextRowCol(3, 1));
    w.g.SetStyleRange(CGXCellRange(3, 2), CGXStyle().SetFormat(2).SetPlaces(2));
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(3, 2), "37986"));
    EXPECT_EQ(CString("37986"), pSheet->GetExpressionTextRowCol(3, 2));
    // The grid shows the computed value formatted.
    ASSERT_TRUE(w.g.SetValueRange(CGXCellRange(4, 2), "=B3/4"));
    // B3 is row 3, column 2, so the formula gives 37986 / 4 = 9496.5, and the comma format with
    // one place makes "9,496.5 " of it.
    w.g.SetStyleRange(CGXCellRange(4, 2), CGXStyle().SetFormat(5).SetPlaces(1));
    const CGXStyle& style = w.g.LookupStyleRowCol(4, 2);
    CString s;
    // The NULL text makes the control take the value from the looked-up style, which holds the
    // result and not the formula.
    w.g.GetControl(4, 2)->FormatValueText(s, 4, 2, NULL, style);
    EXPECT_EQ(CString("9,496.5 "), s);
}

namespace
{
// Runs in the German test entry only, whose process has the German locale.
class GermanFormats : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running as well, so under another locale its
        // expectations are not tried at all.
        if (getenv("HELVON_GERMAN_LOCALE") == NULL)
            GTEST_SKIP() << "runs in the German test entry";
        EnsureGridLibrary();
    }
};
} // namespace

TEST_F(GermanFormats, TheUserFormatsAndTheLibrarySeparatorsAreGerman)
{
    char szName[16] = "";
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SNAME, szName, sizeof(szName));
    // An ASSERT, because the variable only announces the German locale; if the process has another
    // one, the checks below would mean nothing.
    ASSERT_STREQ("de-DE", szName);
    // The user's number, date and time formats.
    std::string strNumber = LocaleNumber("1234567.5");
    // Only the end is compared: the decimal comma and two digits.
    EXPECT_EQ(",50", strNumber.substr(strNumber.size() - 3));
    EXPECT_EQ(strNumber + " ", Shown(28, 2, "1234567.5"));
    EXPECT_EQ("31.12.2003", Shown(11, 0, "37986.75"));
    EXPECT_EQ("18:00:00", Shown(13, 0, "37986.75"));
    // The fixed patterns stay as they are.
    EXPECT_EQ("31-Dec-03", Shown(8, 0, "37986.75"));

    // With the locale's separators the library reads and writes a decimal comma.
    CGXAppData* pAppData = GXGetAppData();
    BOOL bLocale = pAppData->m_bUseLocaleSeparators;
    // The flag has to be set before LoadLocaleSeparators is called, which then fills both
    // separators.
    pAppData->m_bUseLocaleSeparators = TRUE;
    pAppData->LoadLocaleSeparators();
    EXPECT_EQ(',', pAppData->m_cDecimalSeparator);
    EXPECT_EQ('.', pAppData->m_cThousandSeparator);
    // Only the displayed text follows the locale. The value in the style is still written with
    // '.', as the "1234.5" passed here shows.
    EXPECT_EQ("1234,50", Shown(2, 2, "1234.5"));
    EXPECT_EQ("1.234,50 ", Shown(5, 2, "1234.5"));
    EXPECT_EQ("($1.234.567,5)", Shown(4, 1, "-1234567.5"));
    CGXNumberFormattingImp imp;
    double d = 0;
    unsigned nFormat = 0, nPlaces = 0;
    EXPECT_TRUE(imp.ParseValue("1.234,5", d, &nFormat, &nPlaces));
    EXPECT_EQ(1234.5, d);
    EXPECT_EQ(5u, nFormat);
    EXPECT_EQ(1u, nPlaces);
    // Point and comma have changed roles, so a grouping point after the decimal comma makes the
    // text unreadable.
    EXPECT_FALSE(imp.ParseValue("1,234.5", d));
    // Gives the C runtime its '.' back, so that printf and strtod in later tests do not use a
    // decimal comma. The library's separators are set to fixed characters here and not to saved
    // ones.
    setlocale(LC_NUMERIC, "C");
    pAppData->m_bUseLocaleSeparators = bLocale;
    pAppData->m_cDecimalSeparator = '.';
    pAppData->m_cThousandSeparator = ',';
}

TEST_F(GermanFormats, TheOwnDateParserTakesTheGermanOrder)
{
    CGXNoOleDateTimeImp imp;
    // The parser reads the user's date settings here, before it is asked for the order.
    imp.RefreshSettings();
    BOOL bFour = FALSE;
    TCHAR c = 0;
    EXPECT_EQ(0, imp.GetDateOrder(FALSE, bFour, c));
    EXPECT_TRUE(bFour);
    EXPECT_EQ('.', c);
    struct tm t;
    // No order is named in the call, so the parser has to find out by itself that the day comes
    // first.
    ASSERT_TRUE(imp.ParseToTm(t, "24.12.2003 18:30", gxUndeterminedOrder));
    // struct tm counts years from 1900 and months from 0: 2003 is 103 and December is 11.
    EXPECT_EQ(103, t.tm_year);
    EXPECT_EQ(11, t.tm_mon);
    EXPECT_EQ(24, t.tm_mday);
    EXPECT_EQ(18, t.tm_hour);
    EXPECT_EQ(30, t.tm_min);
}

TEST(NumberFormatting, TypingIntoAFormulaGridStoresFormattedNumbersAsNumbers)
{
    FormulaGrid w;
    CGXFormulaSheet* pSheet = w.g.GetFormulaSheet();
    ASSERT_TRUE(pSheet != NULL);
    w.g.GetParam()->m_wEnterKeyAction = 3; // Enter moves down
    // Row 3 gets the comma format before anything is typed there, to show that a number format
    // does not turn "12 kg" into a number.
    w.g.SetStyleRange(CGXCellRange(3, 1), CGXStyle().SetFormat(5).SetPlaces(1));
    w.g.SetCurrentCell(1, 1);
    // The keys go to the window with the focus, so without this the typed text would not reach the
    // grid.
    w.grid->SetFocus();
    // Enter stores the entry and moves one row down, so the three texts land in rows 1, 2 and 3 of
    // column 1.
    TypeText("1,234.5\n-7.25\n12 kg\n");
    EXPECT_EQ(CString("1234.5"), pSheet->GetValueTextRowCol(1, 1));
    EXPECT_EQ(CString("-7.25"), pSheet->GetValueTextRowCol(2, 1));
    EXPECT_EQ(CString("12 kg"), pSheet->GetValueTextRowCol(3, 1));
    CGXStyle style;
    ASSERT_TRUE(w.g.GetStyleRowCol(1, 1, style, gxCopy, 0));
    EXPECT_EQ((UINT)GX_VT_NUMBER, style.GetValueType());
    ASSERT_TRUE(w.g.GetStyleRowCol(3, 1, style, gxCopy, 0));
    EXPECT_NE((UINT)GX_VT_NUMBER, style.GetValueType());
    // The formatted cell shows the typed number in its format.
    w.g.SetCurrentCell(4, 2);
    TypeText("1234.56\n");
    // The format comes after the typing, so the stored value must have been a number already for
    // the currency format to apply.
    w.g.SetStyleRange(CGXCellRange(4, 2), CGXStyle().SetFormat(4).SetPlaces(2));
    CString s;
    w.g.GetControl(4, 2)->FormatValueText(s, 4, 2, NULL, w.g.LookupStyleRowCol(4, 2));
    EXPECT_EQ(CString("$1,234.56 "), s);
}
