// List aggregates, distributions and tests. Aggregates walk their arguments as SUM does; the
// tests read whole ranges into sample sums.
#include "grid/formula/StatisticsFunctions.h"
#include "grid/formula/Distributions.h"
#include "grid/formula/FunctionSupport.h"

namespace
{
// Collects the numbers of all arguments into one sample holding count, sum and sum of squares.
// Most of the aggregates below are a single formula over these, so they need one pass and store no
// values.
GX_SAMPLE ListSample(GX_VALUE* pArgs)
{
    // Added up in a sample of its own, copied out at the end: the one returned is the caller's
    // memory, which the calls of the walk might reach, so its sums went there and back for every
    // number read.
    GX_SAMPLE s;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) { s.Add(x); });
    GX_SAMPLE result = s;
    return result;
}

// Raises 86 when a numerical routine gave up.
double Checked(double d)
{
    // The failure flag is shared state, so it has to be read straight after the routine that sets
    // it. Wrapping the call as the argument ensures this, since the argument is evaluated before
    // this body runs.
    if (GXGetLastFailed())
        GXRaiseFunctionError(GX_ERR_FLOAT);
    return d;
}

void RequireSample(const GX_SAMPLE& s, int nMin, int nCode)
{
    // Guards the divisions that follow: callers dividing by n ask for 1, those dividing by n - 1
    // ask for 2. The code lets each caller choose which error the user sees.
    if (s.n < nMin)
        GXRaiseFunctionError(nCode);
}

// Variance with divisor n. For 2, 4, 6 the mean is 4 and the squared deviations add up to 8, so
// the result is 8 / 3 = 2.67.
double Population(GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    RequireSample(s, 1, GX_ERR_POPLT1);
    return s.SquaredDeviations() / s.n;
}

// Variance with divisor n - 1. The same 2, 4, 6 give 8 / 2 = 4. A single number is refused, as it
// would divide by zero.
double Sample(GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    RequireSample(s, 2, GX_ERR_SAMPLELT2);
    return s.SquaredDeviations() / (s.n - 1);
}

// Both ranges of a paired walk must have the same shape.
void CheckSameShape(const GX_RANGE& a, const GX_RANGE& b)
{
    // Compares extents, not positions: rows 1 to 5 match rows 3 to 7, as both differ by 4. A
    // column and a row of equal length don't match.
    if (a.Bottom() - a.Row1() != b.Bottom() - b.Row1() || a.Right() - a.Col1() != b.Right() - b.Col1())
        GXRaiseFunctionError(GX_ERR_SAMEDIMS);
}

// Walks the first range's stored cells and reads the cell at the same offset in the second;
// f(x, y) is called for each pair of numbers.
template <class F> void WalkPairs(const GX_RANGE& a, const GX_RANGE& b, F f)
{
    GX_RANGE_ITER it;
    GXRangeIterInit(&it, GXGetCurrentSheet(), a, GX_POOL_ALL);
    while (GX_CELL* p = GXRangeIterNext(&it))
    {
        double x, y;
        int bx = GXCellRecordNumber(p, &x);
        // The offset within the first range is carried over to the second: with ranges starting at
        // rows 2 and 10, a cell in row 5 is paired with row 13.
        int by = GXGetCellNumber(b.Row1() + (p->nRow - a.Row1()), b.Col1() + (p->nCol - a.Col1()), &y);
        // A number facing a non-number raises an error, since dropping the pair would silently
        // change the sample. Where neither cell holds a number the pair is skipped.
        if (bx != by)
            GXRaiseFunctionError(GX_ERR_PAIRMISSING);
        if (bx)
            f(x, y);
    }
}

// Tests the sample mean against mu. The root combines the n - 1 variance and the standard error:
// for 2, 4, 6 and mu 3, t = (4 - 3) * sqrt(3 * 2 / 8) = 0.87. Callers must have made sure that n
// is at least 2.
double TwoTailedT(const GX_SAMPLE& s, double mu)
{
    double ss = s.SquaredDeviations();
    // Without any spread the division below would be by zero, so the probability is set to 1
    // directly.
    if (ss == 0)
        return 1.0;
    double t = (s.Mean() - mu) * sqrt(s.n * (s.n - 1.0) / ss);
    return Checked(GXStudentTail(t, s.n - 1));
}

// Run for its effect on the arguments: afterwards callers read dValue directly, so this has to
// come first. nFirst lets GXZTest leave out its leading range.
void CheckNumbers(GX_VALUE* pArgs, DWORD nFirst)
{
    for (DWORD i = nFirst; i <= pArgs[0].nCount; i++)
        GXNumberArgument(pArgs, i);
}
} // namespace

GX_VALUE* GXSum(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, ListSample(pArgs).dSum);
}

GX_VALUE* GXVSum(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double dSum = 0;
    // Passes TRUE where ListSample passes FALSE, so the walk isn't the one GXSum uses; keep the
    // two apart.
    GXWalkNumericList(pArgs, 1, TRUE, [&](double x) { dSum += x; });
    return GXReturnNumber(pResult, dSum);
}

GX_VALUE* GXSsq(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, ListSample(pArgs).dSumSq);
}

GX_VALUE* GXSse(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    RequireSample(s, 1, GX_ERR_POPLT1);
    return GXReturnNumber(pResult, s.SquaredDeviations());
}

GX_VALUE* GXAvg(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    if (s.n == 0)
    {
        // An empty list is an error unless the current sheet treats blanks as zero; then the
        // average is 0.
        if (GXGetBlankIsZero(GXGetCurrentSheet()))
            return GXReturnNumber(pResult, 0);
        GXRaiseFunctionError(GX_ERR_SAMPLELT1);
    }
    return GXReturnNumber(pResult, s.Mean());
}

// Geometric mean by way of logarithms, which keeps a long product from overflowing. For 2 and 8
// the logs add up to log 16, half of that is log 4, and exp gives 4.
GX_VALUE* GXGMean(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double dLogs = 0;
    int n = 0;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) {
        // Written as a negation so that NaN, for which every comparison is false, is refused along
        // with zero and negative numbers.
        if (!(x > 0))
            GXRaiseFunctionError(GX_ERR_OPNOTPOS);
        dLogs += log(x);
        n++;
    });
    if (n < 1)
        GXRaiseFunctionError(GX_ERR_SAMPLELT1);
    // Cleared just before exp, so that an error left by an earlier call isn't taken for one of
    // this calculation.
    errno = 0;
    double d = exp(dLogs / n);
    GXCheckFloat(d);
    return GXReturnNumber(pResult, d);
}

// Count divided by the sum of reciprocals: 2 and 6 give 2 / (1/2 + 1/6) = 3. Zero has no
// reciprocal and raises an error.
GX_VALUE* GXHMean(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double dInverse = 0;
    int n = 0;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) {
        if (x == 0 || isnan(x))
            GXRaiseFunctionError(GX_ERR_OPZERO);
        dInverse += 1 / x;
        n++;
    });
    if (n < 1)
        GXRaiseFunctionError(GX_ERR_SAMPLELT1);
    return GXReturnNumber(pResult, n / dInverse);
}

GX_VALUE* GXMsq(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    RequireSample(s, 1, GX_ERR_SAMPLELT1);
    return GXReturnNumber(pResult, s.dSumSq / s.n);
}

GX_VALUE* GXRms(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GX_SAMPLE s = ListSample(pArgs);
    RequireSample(s, 1, GX_ERR_SAMPLELT1);
    return GXReturnNumber(pResult, sqrt(s.dSumSq / s.n));
}

GX_VALUE* GXMin(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    // Starting at infinity lets the first number replace it without a special case. The separate
    // count tells an empty list from a real result, so infinity is never returned for no input.
    double d = HUGE_VAL;
    int n = 0;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) {
        n++;
        if (x < d)
            d = x;
    });
    if (n < 1)
        GXRaiseFunctionError(GX_ERR_SAMPLELT1);
    return GXReturnNumber(pResult, d);
}

GX_VALUE* GXMax(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double d = -HUGE_VAL;
    int n = 0;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) {
        n++;
        if (x > d)
            d = x;
    });
    if (n < 1)
        GXRaiseFunctionError(GX_ERR_SAMPLELT1);
    return GXReturnNumber(pResult, d);
}

GX_VALUE* GXVar(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Population(pArgs));
}

GX_VALUE* GXStd(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, sqrt(Population(pArgs)));
}

GX_VALUE* GXVars(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Sample(pArgs));
}

GX_VALUE* GXStds(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, sqrt(Sample(pArgs)));
}

// Counts values of any type, not only numbers. A literal number or text counts as one, and a range
// adds its stored cells that have both content and a value: 5, "a" and a range with three filled
// cells give 5.
GX_VALUE* GXCount(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double n = 0;
    for (DWORD i = 1; i <= pArgs[0].nCount; i++)
    {
        const GX_VALUE& v = pArgs[i];
        switch (v.nKind)
        {
        case GX_VALUE_NUMBER:
        case GX_VALUE_STRING:
            n++;
            break;
        case GX_VALUE_CELL:
        case GX_VALUE_RANGE: {
            GX_RANGE_ITER it;
            GXRangeIterInit(&it, GXGetCurrentSheet(), v.range, GX_POOL_ALL);
            while (GX_CELL* p = GXRangeIterNext(&it))
                if (p->Content() != GX_CONTENT_NONE && p->ValueKind() != GX_CELLVALUE_NONE &&
                    p->ValueKind() != GX_CELLVALUE_EMPTY)
                    n++;
            break;
        }
        // An error passed directly as an argument is raised again, not counted.
        case GX_VALUE_ERROR:
            GXRaiseValueError(v);
        }
    }
    return GXReturnNumber(pResult, n);
}

GX_VALUE* GXStudentT(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    double df = GXNumberArgument(pArgs, 1), t = GXNumberArgument(pArgs, 2);
    if (!(df > 0))
        GXRaiseFunctionError(GX_ERR_DEGFREEDOM);
    // GXStudentTail covers both tails, so half of it lies on each side. At t = 0 it is 1 and the
    // result 0.5; a positive t needs everything but its upper half-tail.
    double p = Checked(GXStudentTail(t, df)) / 2;
    return GXReturnNumber(pResult, t > 0 ? 1 - p : p);
}

GX_VALUE* GXFDist(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    double df1 = GXNumberArgument(pArgs, 1), df2 = GXNumberArgument(pArgs, 2);
    double f = GXNumberArgument(pArgs, 3);
    if (!(df1 > 0) || !(df2 > 0))
        GXRaiseFunctionError(GX_ERR_DEGFREEDOM);
    if (f < 0)
        GXRaiseFunctionError(GX_ERR_FMUSTBEPOS);
    // The routine gives the upper tail; the function returns the cumulative probability below f.
    return GXReturnNumber(pResult, 1 - Checked(GXFTail(f, df1, df2)));
}

GX_VALUE* GXTTest(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE r = GXRangeArgument(pArgs, 1);
    double mu = GXNumberArgument(pArgs, 2);
    GX_SAMPLE s = GXRangeSample(r);
    RequireSample(s, 2, GX_ERR_SAMPLELT2);
    return GXReturnNumber(pResult, TwoTailedT(s, mu));
}

GX_VALUE* GXPTTest(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE a = GXRangeArgument(pArgs, 1), b = GXRangeArgument(pArgs, 2);
    CheckSameShape(a, b);
    GX_SAMPLE s;
    // A paired test is a one-sample test on the differences, against a mean of 0.
    WalkPairs(a, b, [&](double x, double y) { s.Add(x - y); });
    RequireSample(s, 2, GX_ERR_SAMPLELT2);
    return GXReturnNumber(pResult, TwoTailedT(s, 0));
}

GX_VALUE* GXTTest2EV(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE ra = GXRangeArgument(pArgs, 1), rb = GXRangeArgument(pArgs, 2);
    GX_SAMPLE a = GXRangeSample(ra), b = GXRangeSample(rb);
    if (a.n + b.n < 3)
        GXRaiseFunctionError(GX_ERR_POOLEDLT3);
    // Two means are estimated, which costs two degrees of freedom; the check for 3 values in total
    // keeps this at 1 or more.
    double df = a.n + b.n - 2;
    double pooled = (a.SquaredDeviations() + b.SquaredDeviations()) / df;
    double s = sqrt(pooled * (1.0 / a.n + 1.0 / b.n));
    if (s == 0)
        return GXReturnNumber(pResult, 1.0);
    return GXReturnNumber(pResult, Checked(GXStudentTail((a.Mean() - b.Mean()) / s, df)));
}

GX_VALUE* GXTTest2UV(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE ra = GXRangeArgument(pArgs, 1), rb = GXRangeArgument(pArgs, 2);
    GX_SAMPLE a = GXRangeSample(ra), b = GXRangeSample(rb);
    RequireSample(a, 2, GX_ERR_SAMPLELT2);
    RequireSample(b, 2, GX_ERR_SAMPLELT2);
    // Squared standard error of each mean: the n - 1 variance divided by n once more. Unlike
    // GXTTest2EV, the variances aren't pooled.
    double va = a.SquaredDeviations() / (a.n * (a.n - 1.0));
    double vb = b.SquaredDeviations() / (b.n * (b.n - 1.0));
    double s = sqrt(va + vb);
    if (s == 0)
        return GXReturnNumber(pResult, 1.0);
    // Welch's approximation, which needn't be a whole number. Two samples of 10 with va = vb = 1
    // give 4 / (1/9 + 1/9) = 18.
    double df = (va + vb) * (va + vb) / (vb * vb / (b.n - 1) + va * va / (a.n - 1));
    return GXReturnNumber(pResult, Checked(GXStudentTail((a.Mean() - b.Mean()) / s, df)));
}

GX_VALUE* GXFTest(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE ra = GXRangeArgument(pArgs, 1), rb = GXRangeArgument(pArgs, 2);
    GX_SAMPLE a = GXRangeSample(ra), b = GXRangeSample(rb);
    RequireSample(a, 2, GX_ERR_SAMPLELT2);
    RequireSample(b, 2, GX_ERR_SAMPLELT2);
    double va = a.SquaredDeviations() / (a.n - 1), vb = b.SquaredDeviations() / (b.n - 1);
    // The larger variance goes on top and its degrees of freedom must go first with it. Doubling
    // the upper tail makes the test two-sided.
    double p = va >= vb ? 2 * GXFTail(va / vb, a.n - 1, b.n - 1) : 2 * GXFTail(vb / va, b.n - 1, a.n - 1);
    Checked(p);
    // With unequal degrees of freedom the tail can exceed one half, so the doubled value passes 1;
    // it is then folded back, 1.04 becoming 0.96.
    return GXReturnNumber(pResult, p > 1 ? 2 - p : p);
}

GX_VALUE* GXCorr(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE ra = GXRangeArgument(pArgs, 1), rb = GXRangeArgument(pArgs, 2);
    CheckSameShape(ra, rb);
    GX_SAMPLE a, b;
    double dProducts = 0;
    // Sums, squares and products come from the same pairs, so both samples have the same count and
    // a.n serves for both.
    WalkPairs(ra, rb, [&](double x, double y) {
        a.Add(x);
        b.Add(y);
        dProducts += x * y;
    });
    double n = a.n;
    double d = (n * dProducts - a.dSum * b.dSum) /
               sqrt((n * a.dSumSq - a.dSum * a.dSum) * (n * b.dSumSq - b.dSum * b.dSum));
    return GXReturnNumber(pResult, d);
}

GX_VALUE* GXNormSDist(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    double z = GXNumberArgument(pArgs, 1);
    return GXReturnNumber(pResult, Checked(GXNormalCdf(z)));
}

GX_VALUE* GXNormSInv(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 1);
    double p = GXNumberArgument(pArgs, 1);
    // Both ends are excluded because the inverse is infinite at 0 and 1; the negated test refuses
    // NaN too.
    if (!(p > 0 && p < 1))
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    return GXReturnNumber(pResult, Checked(GXNormalInverse(p)));
}

GX_VALUE* GXNormDist(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 4);
    CheckNumbers(pArgs, 1);
    double x = pArgs[1].dValue, mean = pArgs[2].dValue, sd = pArgs[3].dValue;
    if (!(sd > 0))
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    double z = (x - mean) / sd;
    // The fourth argument picks the result: 0 gives the height of the density curve, anything else
    // the cumulative probability.
    if (pArgs[4].dValue == 0)
        return GXReturnNumber(pResult, exp(-z * z / 2) / (sqrt(2 * GX_PI) * sd));
    return GXReturnNumber(pResult, Checked(GXNormalCdf(z)));
}

GX_VALUE* GXNormInv(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    CheckNumbers(pArgs, 1);
    double p = pArgs[1].dValue, mean = pArgs[2].dValue, sd = pArgs[3].dValue;
    if (!(p > 0 && p < 1) || !(sd > 0))
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    // Scales the standard quantile: p = 0.975, mean 100 and deviation 15 give about 100 + 15 *
    // 1.96 = 129.4.
    return GXReturnNumber(pResult, mean + sd * Checked(GXNormalInverse(p)));
}

GX_VALUE* GXZTest(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    DWORD n = pArgs[0].nCount;
    if (n < 2 || n > 3)
        GXRaiseFunctionError(GX_ERR_WRONGARGS);
    GX_RANGE r = GXRangeArgument(pArgs, 1);
    CheckNumbers(pArgs, 2);
    double mu = pArgs[2].dValue;
    if (n == 3 && !(pArgs[3].dValue > 0))
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    GX_SAMPLE s = GXRangeSample(r);
    RequireSample(s, 2, GX_ERR_SAMPLELT2);
    // The third argument, when given, is the known deviation; otherwise it is estimated from the
    // sample with divisor n - 1.
    double sigma = n == 3 ? pArgs[3].dValue : sqrt(s.SquaredDeviations() / (s.n - 1));
    double z = (s.Mean() - mu) / (sigma / sqrt((double)s.n));
    // One-sided: the probability of a z above the one found, so a mean well above mu gives a value
    // near 0.
    return GXReturnNumber(pResult, 1 - Checked(GXNormalCdf(z)));
}

GX_VALUE* GXStandardize(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    CheckNumbers(pArgs, 1);
    if (!(pArgs[3].dValue > 0))
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    return GXReturnNumber(pResult, (pArgs[1].dValue - pArgs[2].dValue) / pArgs[3].dValue);
}

GX_VALUE* GXConfidence(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 3);
    CheckNumbers(pArgs, 1);
    double alpha = pArgs[1].dValue, sd = pArgs[2].dValue;
    if (!(alpha > 0 && alpha < 1) || !(sd > 0) || GXToInteger(pArgs[3].dValue) < 1)
        GXRaiseFunctionError(GX_ERR_OPRANGE);
    double size = (double)GXToInteger(pArgs[3].dValue);
    // Half-width of the interval, with alpha split over both tails. Alpha 0.05, deviation 10 and
    // size 100 give 1.96 * 10 / 10 = 1.96.
    return GXReturnNumber(pResult, Checked(GXNormalInverse(1 - alpha / 2)) * sd / sqrt(size));
}
