// Date and time functions over the engine's calendar. Every number that becomes a date, a count
// or a basis is range-checked as a double first, so huge or NaN values give the date error.
#include "grid/formula/DateFunctions.h"
#include "grid/formula/DateOperations.h"
#include "grid/formula/FunctionSupport.h"

namespace
{
// Implements the worksheet's date and time functions as thin layers over the calendar in
// DateOperations. An entry point checks its argument count, fetches numbers or text, narrows them
// to whole values in range and passes them on; a 0 from a calendar conversion becomes a raised
// date or time error. Dates travel as day serials and times as fractions of a day, so a date with
// a time is their sum. The two workday functions also load an optional holiday list into temporary
// storage before they count.
enum
{
    GX_ERR_BADTIME = 113
};

// A whole number within [lo, hi], else the given error.
long Whole(double d, double lo, double hi, int nCode)
{
    // Truncation comes before the test, so 73050.9 passes as 73050 while 0.9 fails a lower bound
    // of 1. The negated comparison also catches NaN, for which both comparisons are false.
    d = trunc(d);
    if (!(d >= lo && d <= hi))
        GXRaiseFunctionError(nCode);
    return (long)d;
}

// A serial within 1..73050 (111 otherwise).
long Serial(double d)
{
    return Whole(d, 1, GX_MAX_SERIAL, GX_ERR_BADDATE);
}

// Serial 0 passes the range test but is refused by GXSerialToDate, so it ends in the same date
// error.
void SplitSerial(double d, int* y, int* m, int* dd)
{
    if (!(d >= 0 && d < GX_MAX_SERIAL + 1) || !GXSerialToDate((long)d, y, m, dd))
        GXRaiseFunctionError(GX_ERR_BADDATE);
}

// The holiday list: the numbers of a range's constant and formula cells, or of a cell.
void Holidays(GX_VALUE* pArgs, CGXTempNumbers& list)
{
    // The holidays are the optional third argument; without it the list is empty and the callers'
    // loops do nothing.
    if (pArgs[0].nCount < 3)
    {
        list.Alloc(0);
        return;
    }
    const GX_VALUE& v = pArgs[3];
    if (v.nKind == GX_VALUE_ERROR)
        GXRaiseValueError(v);
    // The argument is numeric, so a single cell arrives as its number: one holiday.
    if (v.nKind == GX_VALUE_NUMBER)
    {
        list.Alloc(1);
        list.Add(v.dValue);
        return;
    }
    if (v.nKind != GX_VALUE_RANGE && v.nKind != GX_VALUE_CELL)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    double d;
    if (v.nKind == GX_VALUE_CELL)
    {
        list.Alloc(1);
        if (GXGetCellNumber(v.range.Row1(), v.range.Col1(), &d))
            list.Add(d);
        return;
    }
    // Room is taken for the smaller of the range's size and the sheet's stored constants and
    // formulas (pool mask 3), so a range over whole columns does not allocate for its empty
    // positions.
    unsigned long long nStored = (unsigned long long)GXCountPoolCells(GXGetCurrentSheet(), 3);
    list.Alloc((long long)(v.range.CellCount() < nStored ? v.range.CellCount() : nStored));
    GX_RANGE_ITER it;
    GXRangeIterInit(&it, GXGetCurrentSheet(), v.range, 3);
    // The capacity test keeps the list within what was allocated, whatever number of records the
    // iterator yields.
    while (GX_CELL* p = GXRangeIterNext(&it))
        if (GXCellRecordNumber(p, &d) && list.Count() < (int)list.Capacity())
            list.Add(d);
}

void CheckWorkdayArguments(GX_VALUE* pArgs)
{
    if (pArgs[0].nCount < 2)
        GXRaiseFunctionError(GX_ERR_TOOFEW);
    if (pArgs[0].nCount > 3)
        GXRaiseFunctionError(GX_ERR_TOOMANY);
}

// Weekday 1 is Sunday and 7 is Saturday for dates from March 1900 on.
BOOL IsWeekend(long nSerial)
{
    int w = GXWeekday(nSerial);
    return w == 1 || w == 7;
}

// Shared by GXEDate and GXEOMonth. The first keeps the day of the month unless the new month is
// shorter, so 31 January 2023 plus 1 gives 28 February; the second always takes the last day.
GX_VALUE* MonthStep(GX_VALUE* pResult, GX_VALUE* pArgs, BOOL bEndOfMonth)
{
    GXCheckArgumentCount(pArgs, 2);
    double start = GXNumberArgument(pArgs, 1), months = GXNumberArgument(pArgs, 2);
    int y, m, d;
    SplitSerial(trunc(start), &y, &m, &d);
    long n = Whole(months, -2400, 2400, GX_ERR_BADDATE); // beyond 200 years no date is valid
    // The remainder keeps the sign of n, so the month lands between -10 and 23 and one correction
    // by 12 is enough. January 2000 less 2 months gives month -1, which becomes month 11 of year
    // 99.
    long step = bEndOfMonth ? (labs(n) % 12) * (n < 0 ? -1 : 1) : n % 12;
    long nYear = y + n / 12, nMonth = m + step;
    if (nMonth < 1)
        nMonth += 12, nYear--;
    else if (nMonth > 12)
        nMonth -= 12, nYear++;
    if (nYear < 0 || nYear > 199)
        GXRaiseFunctionError(GX_ERR_BADDATE);
    int nLength = GXDaysInMonth((int)nMonth, (int)nYear);
    if (bEndOfMonth || d > nLength)
        d = nLength;
    long nSerial = GXDateToSerial((int)nYear, (int)nMonth, d);
    if (nSerial == 0)
        GXRaiseFunctionError(GX_ERR_BADDATE);
    return GXReturnNumber(pResult, nSerial);
}
} // namespace

GX_VALUE* GXDate(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    // The year is resolved by hand because a non-numeric one raises its own error, unlike the
    // month and day, which go through GXNumberArgument.
    GXResolveArgument(&pArgs[1]);
    if (pArgs[1].nKind != GX_VALUE_NUMBER)
        GXRaiseFunctionError(GX_ERR_NONNUMARGS);
    double y = trunc(pArgs[1].dValue), m = trunc(GXNumberArgument(pArgs, 2)),
           d = trunc(GXNumberArgument(pArgs, 3));
    // This only bounds the values for the casts. Years 200 to 1899 and days past the month's end,
    // such as 31 April, are refused by GXDateToSerial, which returns 0 for them.
    if (!(y >= 0 && y <= 2099 && m >= 1 && m <= 12 && d >= 1 && d <= 31))
        GXRaiseFunctionError(GX_ERR_BADDATE);
    long n = GXDateToSerial((int)y, (int)m, (int)d);
    if (n == 0)
        GXRaiseFunctionError(GX_ERR_BADDATE);
    return GXReturnNumber(pResult, n);
}

GX_VALUE* GXTime(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    double h = trunc(GXNumberArgument(pArgs, 1)), m = trunc(GXNumberArgument(pArgs, 2));
    double s = trunc(GXNumberArgument(pArgs, 3));
    double d;
    // Parts do not carry over: 60 minutes or 24 hours is an error, not the next hour or day.
    if (!(h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60) ||
        !GXTimeToFraction((int)h, (int)m, (int)s, &d))
        GXRaiseFunctionError(GX_ERR_BADTIME);
    return GXReturnNumber(pResult, d);
}

namespace
{
// nPart picks the year (0), the month (1) or the day. The year counts from 1900, so a date in 2024
// gives 124.
GX_VALUE* DatePart(GX_VALUE* pResult, GX_VALUE* pArgs, int nPart)
{
    double v = GXFetchSingleNumber(pArgs);
    int y, m, d;
    SplitSerial(trunc(v), &y, &m, &d);
    return GXReturnNumber(pResult, nPart == 0 ? y : nPart == 1 ? m : d);
}

// The whole part of the number is ignored and not checked as a date, so 0.75 and 45352.75 both
// give hour 18.
GX_VALUE* TimePart(GX_VALUE* pResult, GX_VALUE* pArgs, int nPart)
{
    double v = GXFetchSingleNumber(pArgs);
    int h, m, s;
    GXFractionToTime(v, &h, &m, &s);
    return GXReturnNumber(pResult, nPart == 0 ? h : nPart == 1 ? m : s);
}

// The current local date as a serial, with the time of day added as a fraction when bTime is set.
double Now(BOOL bTime)
{
    int y, mo, d, h, mi, s;
    GXCurrentDateTime(&y, &mo, &d, &h, &mi, &s);
    double t = 0;
    if (bTime)
        GXTimeToFraction(h, mi, s, &t);
    return GXDateToSerial(y, mo, d) + t;
}
} // namespace

GX_VALUE* GXDay(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return DatePart(pResult, pArgs, 2);
}

GX_VALUE* GXMonth(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return DatePart(pResult, pArgs, 1);
}

GX_VALUE* GXYear(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return DatePart(pResult, pArgs, 0);
}

GX_VALUE* GXHour(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return TimePart(pResult, pArgs, 0);
}

GX_VALUE* GXMinute(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return TimePart(pResult, pArgs, 1);
}

GX_VALUE* GXSecond(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return TimePart(pResult, pArgs, 2);
}

GX_VALUE* GXNow(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 0)
        GXRaiseFunctionError(GX_ERR_NOARGS);
    return GXReturnNumber(pResult, Now(TRUE));
}

GX_VALUE* GXToday(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 0)
        GXRaiseFunctionError(GX_ERR_NOARGS);
    return GXReturnNumber(pResult, Now(FALSE));
}

GX_VALUE* GXWeekdayFunction(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    double v = GXNumberArgument(pArgs, 1);
    // The value is cut to a whole day only after the test: 73050.9 still counts as the last day,
    // and 0.5 passes and gives weekday 0.
    if (!(v > 0 && v < GX_MAX_SERIAL + 1))
        GXRaiseFunctionError(GX_ERR_BADDATE);
    return GXReturnNumber(pResult, GXWeekday((long)v));
}

GX_VALUE* GXDays360Function(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    long a = Serial(GXNumberArgument(pArgs, 1)), b = Serial(GXNumberArgument(pArgs, 2));
    return GXReturnNumber(pResult, GXDays360(a, b));
}

GX_VALUE* GXEDate(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return MonthStep(pResult, pArgs, FALSE);
}

GX_VALUE* GXEOMonth(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return MonthStep(pResult, pArgs, TRUE);
}

GX_VALUE* GXYearFrac(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    DWORD n = pArgs[0].nCount;
    if (n < 2 || n > 3)
        GXRaiseFunctionError(GX_ERR_WRONGARGS);
    double a = GXNumberArgument(pArgs, 1), b = GXNumberArgument(pArgs, 2);
    double basis = n == 3 ? trunc(GXNumberArgument(pArgs, 3)) : 0;
    // Dates are not validated; values beyond any serial are clamped so they stay defined.
    a = fmax(fmin(trunc(a), 1e9), -1e9);
    // NaN becomes 1e9 here, as fmin returns its other operand. The bounds also keep the difference
    // of the two dates, at most 2e9, within a 32-bit long.
    b = fmax(fmin(trunc(b), 1e9), -1e9);
    int nBasis = basis >= 0 && basis <= 4 ? (int)basis : 2; // any other basis divides by 360
    return GXReturnNumber(pResult, GXYearFraction((long)a, (long)b, nBasis));
}

GX_VALUE* GXNetworkDays(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    CheckWorkdayArguments(pArgs);
    long start = Serial(GXNumberArgument(pArgs, 1)), end = Serial(GXNumberArgument(pArgs, 2));
    CGXTempNumbers holidays;
    Holidays(pArgs, holidays);
    // Each full week holds two weekend days; r is the number of days left over.
    long diff = end - start, w = diff / 7 * 2, r = diff % 7;
    if (r != 0)
    {
        // k is the end's weekday counted on past 7 without wrapping: 7 ends on a Saturday, 8 or
        // more has passed the Sunday too. From a Friday (6) to the next Tuesday, r = 4 and k = 10,
        // so w = 2 and the result is 4 - 2 + 1 = 3.
        long k = GXWeekday(start) + r;
        if (k == 7)
            w += 1;
        else if (k >= 8)
            w += 2;
    }
    long h = 0;
    for (int i = 0; i < holidays.Count(); i++)
    {
        double d = trunc(holidays[i]);
        // A holiday on a weekend is left out, since w has already taken that day off.
        if (d >= start && d <= end && !IsWeekend((long)d))
            h++;
    }
    return GXReturnNumber(pResult, end - w - start - h + 1);
}

// The start itself counts as day 1 if it is a working day. From a Friday, 3 gives Friday, Monday,
// Tuesday and returns Tuesday; -3 walks back to Wednesday. Counts of 0 and 1 both return the first
// working day at or after the start.
GX_VALUE* GXWorkday(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    CheckWorkdayArguments(pArgs);
    long current = Whole(GXNumberArgument(pArgs, 1), 0, GX_MAX_SERIAL, GX_ERR_BADDATE);
    double days = trunc(GXNumberArgument(pArgs, 2));
    if (isnan(days))
        GXRaiseFunctionError(GX_ERR_BADDATE);
    CGXTempNumbers holidays;
    Holidays(pArgs, holidays);
    int step = days >= 0 ? 1 : -1;
    // The target stays a double because the count is not bounded: a huge or infinite one could not
    // be cast, and the walk ends at the calendar's edge instead.
    double target = fabs(days), count = 0;
    for (;;)
    {
        for (;;)
        {
            BOOL bHoliday = IsWeekend(current);
            // Holidays are truncated here, so an entry with a time of day still matches its date.
            for (int i = 0; !bHoliday && i < holidays.Count(); i++)
                bHoliday = trunc(holidays[i]) == current;
            if (!bHoliday)
                break;
            current += step;
            // Leaving the calendar ends the walk: a huge count would otherwise never stop.
            if (current < 1 || current > GX_MAX_SERIAL)
                GXRaiseFunctionError(GX_ERR_BADDATE);
        }
        count++;
        if (count >= target)
            return GXReturnNumber(pResult, current);
        current += step;
        if (current < 1 || current > GX_MAX_SERIAL)
            GXRaiseFunctionError(GX_ERR_BADDATE);
    }
}

namespace
{
// The returned pointer is the argument's own text, not a copy, so it is good only while pArgs[1]
// holds its value.
const char* TextArgument(GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    GXResolveArgument(&pArgs[1]);
    if (pArgs[1].nKind != GX_VALUE_STRING)
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    return pArgs[1].pszValue;
}
} // namespace

GX_VALUE* GXDateValue(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    const char* psz = TextArgument(pArgs);
    int m, d, y;
    if (!GXParseDate(psz, &m, &d, &y))
        GXRaiseFunctionError(GX_ERR_BADDATE);
    // The parsed year is a full one such as 2024, which GXDateToSerial reduces by 1900; a year
    // like 2100 is beyond the calendar and gives 0.
    long n = GXDateToSerial(y, m, d);
    if (n == 0)
        GXRaiseFunctionError(GX_ERR_BADDATE);
    return GXReturnNumber(pResult, n);
}

// Only the time of day is taken from the parsed text, so the result is at least 0 and below 1.
GX_VALUE* GXTimeValue(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    const char* psz = TextArgument(pArgs);
    int h, m, s;
    double d;
    if (!GXParseTime(psz, &h, &m, &s) || !GXTimeToFraction(h, m, s, &d))
        GXRaiseFunctionError(GX_ERR_BADTIME);
    return GXReturnNumber(pResult, d);
}
