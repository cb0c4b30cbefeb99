// Money formats: amounts parsed and formatted with formats built without the locale, the
// template tables including out-of-range indexes, and the locale's format against the
// locale functions.
#include "grid/controls/CurrencyFormat.h"
#include <gtest/gtest.h>

namespace
{
struct ParseCase
{
    // The text is also the message printed when a case fails. Value and sign are compared just for
    // texts that must parse, so the zeros in the refused rows are fillers.
    const char* pszText;
    BOOL bValid;
    double dValue;
    BOOL bNegative;
};

TEST(CurrencyFormat, ParsesAmountsWithTheDefaultFormat)
{
    // Parentheses and a trailing or leading minus each mark a negative amount, and the value
    // itself comes back unsigned. A lone parenthesis is refused. An empty text is a valid zero
    // while blanks alone are not, and "1.2.3" is accepted as 2.3 rather than refused.
    const ParseCase aCases[] = {
        {"", TRUE, 0.0, FALSE},
        {"(12.50)", TRUE, 12.5, TRUE},
        {"12.50-", TRUE, 12.5, TRUE},
        {"-$12.50", TRUE, 12.5, TRUE},
        {"(12.50", FALSE, 0, FALSE},
        {"12.50)", FALSE, 0, FALSE},
        {"1,234,567.89", TRUE, 1234567.89, FALSE},
        {"1.2.3", TRUE, 2.3, FALSE},
        {"$ abc", FALSE, 0, FALSE},
        {"   ", FALSE, 0, FALSE},
        {"  $7  ", TRUE, 7.0, FALSE},
    };
    CGXBCurrencyFormat format(FALSE);
    for (const ParseCase& c : aCases)
    {
        // Start values that match no expected result: -99 is no case's amount and 2 is neither
        // TRUE nor FALSE. An output that ParseValue leaves unset for a good text therefore fails
        // the comparison.
        double dValue = -99.0;
        BOOL bNegative = 2;
        BOOL bValid = format.ParseValue(c.pszText, dValue, bNegative);
        EXPECT_EQ(c.bValid, bValid) << c.pszText;
        if (c.bValid && bValid)
        {
            EXPECT_DOUBLE_EQ(c.dValue, dValue) << c.pszText;
            EXPECT_EQ(c.bNegative, bNegative) << c.pszText;
        }
    }
}

TEST(CurrencyFormat, ParsesWithTheFormatsSeparators)
{
    CGXBCurrencyFormat format(FALSE);
    // The two separators swap their default roles, so "1.234,5" must be read as 1234.5. A parser
    // with fixed separators would get another number.
    format.SetThousandSeparator('.');
    format.SetDecimalSeparator(',');
    double dValue = 0;
    BOOL bNegative = TRUE;
    ASSERT_TRUE(format.ParseValue("1.234,5", dValue, bNegative));
    EXPECT_DOUBLE_EQ(1234.5, dValue);
    EXPECT_FALSE(bNegative);
    int nFirst = 0, nLast = 0;
    // A text without a digit has no bounds: the call returns FALSE and sets both positions to -1,
    // overwriting the zeros they started with.
    EXPECT_FALSE(format.GetNumberBounds("$ -", nFirst, nLast));
    EXPECT_EQ(-1, nFirst);
    EXPECT_EQ(-1, nLast);
    // Positions are zero-based and the last one is inclusive. "EUR " takes 0 to 3, the number runs
    // from the 1 at 4 to the final 0 at 11, and the trailing " x" is left out.
    ASSERT_TRUE(format.GetNumberBounds("EUR 1.234,50 x", nFirst, nLast));
    EXPECT_EQ(4, nFirst);
    EXPECT_EQ(11, nLast);
    // Without a second argument the search uses the format's own comma, found at 9. An explicit
    // '.' overrides it and finds the grouping point at 5. A text lacking the separator gives -1.
    EXPECT_EQ(9, format.FindDecimalSeparator("EUR 1.234,50"));
    EXPECT_EQ(5, format.FindDecimalSeparator("EUR 1.234,50", '.'));
    EXPECT_EQ(-1, format.FindDecimalSeparator("12"));
}

struct FormatCase
{
    const char* pszName;
    double dValue;
    BOOL bNegative;
    // A limit on the digits before the decimal separator; -1 means no limit. It is also the width
    // that a fill character pads to.
    int nMaxDigits;
    BOOL bKeepRightmost;
    char cFill;
    BOOL bPadBeforeGrouping;
    BOOL bLeadingZero;
    int nPositive;
    int nNegative;
    const char* pszExpected;
};

TEST(CurrencyFormat, FormatsAmountsByTheirOptions)
{
    // With three digits allowed, 12345.67 keeps its decimals and becomes 123.67 or 345.67,
    // depending on which end is kept. Padding 12 to six places gives 000,012 if done before
    // grouping and 000012 if done after. Template indexes outside the tables (5 and -1, 16 and -3)
    // give the same text as index 0.
    const FormatCase aCases[] = {
        {"defaults", 1234.5, FALSE, -1, FALSE, ' ', FALSE, TRUE, 0, 0, "$1,234.50"},
        {"negative 0", 1234.5, TRUE, -1, FALSE, ' ', FALSE, TRUE, 0, 0, "($1,234.50)"},
        {"cut leftmost", 12345.67, FALSE, 3, FALSE, ' ', FALSE, TRUE, 0, 0, "$123.67"},
        {"cut rightmost", 12345.67, FALSE, 3, TRUE, ' ', FALSE, TRUE, 0, 0, "$345.67"},
        {"pad grouped", 12.5, FALSE, 6, FALSE, '0', TRUE, TRUE, 0, 0, "$000,012.50"},
        {"pad ungrouped", 12.5, FALSE, 6, FALSE, '0', FALSE, TRUE, 0, 0, "$000012.50"},
        {"no leading zero", 0.5, FALSE, -1, FALSE, ' ', FALSE, FALSE, 0, 0, "$.50"},
        {"negative 15", 3, TRUE, -1, FALSE, ' ', FALSE, TRUE, 0, 15, "(3.00 $)"},
        {"negative 8", 3, TRUE, -1, FALSE, ' ', FALSE, TRUE, 0, 8, "-3.00 $"},
        {"positive 3", 3, FALSE, -1, FALSE, ' ', FALSE, TRUE, 3, 0, "3.00 $"},
        {"positive 4", 3, FALSE, -1, FALSE, ' ', FALSE, TRUE, 4, 0, "(3.00$)"},
        {"positive 5", 3, FALSE, -1, FALSE, ' ', FALSE, TRUE, 5, 0, "$3.00"},
        {"positive -1", 3, FALSE, -1, FALSE, ' ', FALSE, TRUE, -1, 0, "$3.00"},
        {"negative 16", 3, TRUE, -1, FALSE, ' ', FALSE, TRUE, 0, 16, "($3.00)"},
        {"negative -3", 3, TRUE, -1, FALSE, ' ', FALSE, TRUE, 0, -3, "($3.00)"},
        {"million", 1234567.891, FALSE, -1, FALSE, ' ', FALSE, TRUE, 0, 1, "$1,234,567.89"},
    };
    for (const FormatCase& c : aCases)
    {
        // A new format for each case, so that no option set by one row reaches the next.
        CGXBCurrencyFormat format(FALSE);
        format.SetMaxIntegerDigits(c.nMaxDigits);
        format.SetKeepRightmostDigits(c.bKeepRightmost);
        ASSERT_TRUE(format.SetFillChar(c.cFill));
        format.SetPadBeforeGrouping(c.bPadBeforeGrouping);
        format.SetLeadingZero(c.bLeadingZero);
        format.SetPositiveFormat(c.nPositive);
        format.SetNegativeFormat(c.nNegative);
        CString str;
        // The sign travels separately: the amount is passed as a positive number and bNegative
        // picks the negative template.
        format.FormatValue(c.dValue, str, c.bNegative);
        EXPECT_STREQ(c.pszExpected, str) << c.pszName;
    }
}

TEST(CurrencyFormat, KeepsFieldsAndComparesThem)
{
    CGXBCurrencyFormat a(FALSE), b(FALSE);
    EXPECT_TRUE(a.IsEqual(b));
    // A digit is refused as fill character, since it would read as part of the amount, and the
    // earlier blank stays in place.
    EXPECT_FALSE(a.SetFillChar('5'));
    EXPECT_EQ(' ', a.GetFillChar());
    COLORREF cr = 1;
    // A colour that was never set is reported by FALSE. Setting the negative colour leaves the
    // positive one unset, and the colour takes part in the comparison of two formats.
    EXPECT_FALSE(a.GetNegativeColor(cr));
    a.SetNegativeColor(RGB(200, 0, 0));
    ASSERT_TRUE(a.GetNegativeColor(cr));
    EXPECT_EQ(RGB(200, 0, 0), cr);
    EXPECT_FALSE(a.GetPositiveColor(cr));
    EXPECT_TRUE(a.IsNotEqual(b));
    b.Assign(a);
    EXPECT_TRUE(b.IsEqual(a));
    b.SetCurrencySymbol("EUR");
    EXPECT_TRUE(b.IsNotEqual(a));
}

CString LocaleItem(LCTYPE item)
{
    // Zero-filled, so a failing call yields an empty string instead of stray bytes.
    char sz[64] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, item, sz, sizeof(sz));
    return CString(sz);
}

CString LocaleCurrency(LPCSTR pszNumber)
{
    char sz[128] = {};
    // The number must be plain digits with a '.' and an optional leading minus, whatever the
    // locale. With no format given, the system applies the user's own settings, which is what the
    // class is measured against.
    GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, pszNumber, NULL, sz, sizeof(sz));
    return CString(sz);
}

// The locale's digit count is a count of decimals; the integer part stays unlimited.
TEST(CurrencyFormat, TakesTheUserLocale)
{
    CGXBCurrencyFormat format(TRUE);
    EXPECT_STREQ(LocaleItem(LOCALE_SCURRENCY), format.GetCurrencySymbol());
    // The format holds each separator as a single character, so just the first character of the
    // locale's text is compared.
    EXPECT_EQ(LocaleItem(LOCALE_SMONDECIMALSEP)[0], format.GetDecimalSeparator());
    EXPECT_EQ(LocaleItem(LOCALE_SMONTHOUSANDSEP)[0], format.GetThousandSeparator());
    EXPECT_EQ(atoi(LocaleItem(LOCALE_ICURRDIGITS)), format.GetDecimalPlaces());
    EXPECT_EQ(atoi(LocaleItem(LOCALE_ICURRENCY)), format.GetPositiveFormat());
    EXPECT_EQ(atoi(LocaleItem(LOCALE_INEGCURR)), format.GetNegativeFormat());
    EXPECT_EQ(-1, format.GetMaxIntegerDigits());

    CString str;
    format.FormatValue(1234.5, str, FALSE);
    EXPECT_STREQ(LocaleCurrency("1234.5"), str);
    format.FormatValue(1234.5, str, TRUE);
    EXPECT_STREQ(LocaleCurrency("-1234.5"), str);
    double dValue = 0;
    BOOL bNegative = FALSE;
    ASSERT_TRUE(format.ParseValue(LocaleCurrency("-98765.25"), dValue, bNegative));
    EXPECT_DOUBLE_EQ(98765.25, dValue);
    EXPECT_TRUE(bNegative);
}
} // namespace
