// Math and logical functions. One-argument functions are one table of routine and domain.
#include "grid/formula/MathFunctions.h"
#include "grid/formula/FunctionSupport.h"

namespace
{
// Evaluates the math and logical worksheet functions. The entry points take an argument array
// whose element 0 holds the count, raise an error number for input they refuse, and hand their
// answer to GXReturnNumber. One-argument functions share Apply, which looks up the routine and its
// domain in s_aUnary. The logical functions fold their arguments through Combine in three values:
// 1 for true, 0 for false and -1 for neither. Random numbers come from one process-wide state that
// each GXRandom call advances. Code after a raise call relies on that call not returning.
enum
{
    GX_ERR_NEGATIVEARG = 52,
    GX_ERR_NOTINTEGER = 53,
    GX_ERR_DOMAIN11 = 73,
    GX_ERR_DOMAINFACT = 74,
    GX_ERR_DOMAINPOS = 76,
    GX_ERR_COEFFICIENT = 102,
    GX_ERR_INCOMPATRANGES = 105,
    GX_ERR_FEWERTHAN2 = 114,
    GX_ERR_PLACES = 123,
    GX_ERR_BOTHZERO = 132
};

// Domains of the one-argument functions.
enum Domain
{
    kAny,
    kUnit,     // -1 <= x <= 1 (73)
    kPositive, // x > 0 (76)
    kNotNeg,   // x >= 0 (52)
    kOverflow  // errno or a non-finite result: 86
};

// Rounds toward zero: 2.7 gives 2 and -2.7 gives -2. GXInt, Frac, GXRound's place count and
// GXTruthValue all depend on this direction.
double Trunc(double x)
{
    return x <= 0 ? ceil(x) : floor(x);
}

double Log2(double x)
{
    return log(x) * 1.4426950408889634;
}

double Degrees(double x)
{
    return x * 57.29577951308232;
}

double Radians(double x)
{
    return x * 0.017453292519943295;
}

// Keeps the sign of x, because Trunc rounds toward zero: -2.75 - (-2) gives -0.75.
double Frac(double x)
{
    return x - Trunc(x);
}

// The exponent is +x, so the result falls as x grows: 0.5 at 0 and toward 0 for large x. If exp
// overflows to infinity the quotient is simply 0, so the table needs no overflow check here.
double Sigmoid(double x)
{
    return 1 / (exp(x) + 1);
}

// Works through the logarithm, which carries no sign, so it depends on the kPositive domain in its
// table row.
double Gamma(double x)
{
    return exp(GXLnGamma(x));
}

struct Unary
{
    double (*pfn)(double);
    Domain domain;
};

// These values index s_aUnary, so both lists must keep the same order; a new function needs an
// entry at the same position in each.
enum
{
    kAbs,
    kAtan,
    kCos,
    kSin,
    kTan,
    kTanh,
    kAcos,
    kAsin,
    kExp,
    kCosh,
    kSinh,
    kLn,
    kLog10,
    kLog2,
    kSqrt,
    kDegrees,
    kRadians,
    kInt,
    kFrac,
    kCeil,
    kFloor,
    kSigmoid,
    kGamma,
    kLnGamma
};

const Unary s_aUnary[] = {
    {fabs, kAny},       {atan, kAny},      {cos, kAny},        {sin, kAny},
    {tan, kAny},        {tanh, kAny},      {acos, kUnit},      {asin, kUnit},
    {exp, kOverflow},   {cosh, kOverflow}, {sinh, kOverflow},  {log, kPositive},
    {log10, kPositive}, {Log2, kPositive}, {sqrt, kNotNeg},    {Degrees, kAny},
    {Radians, kAny},    {Trunc, kAny},     {Frac, kAny},       {ceil, kAny},
    {floor, kAny},      {Sigmoid, kAny},   {Gamma, kPositive}, {GXLnGamma, kPositive},
};

// Runs table row n: fetches the single argument, tests it against the row's domain, calls the
// routine and checks the result where it can overflow.
GX_VALUE* Apply(GX_VALUE* pResult, GX_VALUE* pArgs, int n)
{
    double x = GXFetchSingleNumber(pArgs);
    const Unary& u = s_aUnary[n];
    switch (u.domain)
    {
    case kUnit:
        // Written as a negated range test so that a NaN, which fails every comparison, is refused
        // too.
        if (!(x >= -1 && x <= 1))
            GXRaiseFunctionError(GX_ERR_DOMAIN11);
        break;
    case kPositive:
        if (!(x > 0))
            GXRaiseFunctionError(GX_ERR_DOMAINPOS);
        break;
    case kNotNeg:
        if (x < 0)
            GXRaiseFunctionError(GX_ERR_NEGATIVEARG);
        break;
    default:
        break;
    }
    // Cleared so that an errno left by earlier work is not taken for a failure of this call.
    errno = 0;
    double d = u.pfn(x);
    // Gamma needs both checks, but its table row has room for one domain and uses it for x > 0, so
    // the overflow check is asked for by index.
    if (u.domain == kOverflow || n == kGamma)
        GXCheckFloat(d);
    return GXReturnNumber(pResult, d);
}

// The 48-bit generator state, process-wide.
WORD s_aRandom[3] = {0x330E, 0xABCD, 0x1234};
int s_nGammaSign = 1;

void NoArguments(GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 0)
        GXRaiseFunctionError(GX_ERR_NOARGS);
}

void TwoNumbers(GX_VALUE* pArgs, double* a, double* b)
{
    GXCheckArgumentCount(pArgs, 2);
    *a = GXNumberArgument(pArgs, 1);
    *b = GXNumberArgument(pArgs, 2);
}

// Gamma for positive x. The argument is moved into 2..3 with Gamma(x + 1) = x * Gamma(x), the
// factors gather in f, and a quotient of two polynomials in x - 2 covers that interval.
double GammaSmall(double x)
{
    static const double p[8] = {
        -42353.68950974409, -20886.861789269886, -8762.710297852149, -2008.5274013072792,
        -439.3304440600257, -50.10869375297095,  -6.744950724592529, 0.0};
    static const double q[8] = {
        -42353.68950974409, -2980.385330925665, 9940.30741508277,    -1528.607273779522,
        -499.028526621439,  189.498234157028,   -23.081551524580124, 1.0};
    double f = 1;
    // For 0.5, f becomes 1 / 0.5 = 2 and then 2 / 1.5 = 1.333 while x reaches 2.5; 1.333 *
    // Gamma(2.5) is 1.772. An argument of 0 would divide by zero here.
    while (x < 2)
        f /= x, x += 1;
    // For 5, f collects 4 * 3 = 12 while x drops to 3; Gamma(3) = 2 then gives 24.
    while (x > 3)
        x -= 1, f *= x;
    // Horner evaluation from the highest power down, so p[i] and q[i] belong to t to the power i.
    double t = x - 2, pp = 0, qq = 0;
    for (int i = 7; i >= 0; i--)
    {
        pp = pp * t + p[i];
        qq = qq * t + q[i];
    }
    return f * pp / qq;
}

// The logical combinations over truth values.
int CombineAnd(int a, int b)
{
    // A single false settles AND even beside a -1; true needs both sides true, and everything else
    // is -1.
    return a == 0 || b == 0 ? 0 : a == 1 && b == 1 ? 1 : -1;
}

int CombineOr(int a, int b)
{
    // The mirror of CombineAnd: a single true settles OR even beside a -1.
    return a == 1 || b == 1 ? 1 : a == 0 && b == 0 ? 0 : -1;
}

int CombineXor(int a, int b)
{
    // Nothing settles XOR early, so one -1 makes the whole result -1. Otherwise the fold is true
    // for an odd number of true values.
    return a == -1 || b == -1 ? -1 : a != b;
}

// Swaps 0 and 1 and leaves -1 as it is, since 1 - t would turn it into 2.
int Negate(int t)
{
    return t == -1 ? -1 : 1 - t;
}

// Folds the truth values of all arguments with pfn. nStart must be the value that changes nothing,
// 1 for AND and 0 for OR and XOR; it is also the result when there is nothing to fold. The loop
// does not stop once the result is settled, so an error value in a later argument is still raised.
int Combine(GX_VALUE* pArgs, int nStart, int (*pfn)(int, int))
{
    int t = nStart;
    double d;
    for (DWORD i = 1; i <= pArgs[0].nCount; i++)
    {
        const GX_VALUE& v = pArgs[i];
        switch (v.nKind)
        {
        case GX_VALUE_NUMBER:
            t = pfn(t, GXTruthValue(v.dValue));
            break;
        case GX_VALUE_CELL:
            // A cell without a number counts as -1, not as false.
            t = pfn(t, GXGetCellNumber(v.range.Row1(), v.range.Col1(), &d) ? GXTruthValue(d) : -1);
            break;
        case GX_VALUE_RANGE: {
            GX_RANGE_ITER it;
            GXRangeIterInit(&it, GXGetCurrentSheet(), v.range, GX_POOL_ALL);
            while (GX_CELL* p = GXRangeIterNext(&it))
                t = pfn(t, GXCellRecordNumber(p, &d) ? GXTruthValue(d) : -1);
            break;
        }
        case GX_VALUE_ERROR:
            GXRaiseValueError(v);
        default:
            GXRaiseFunctionError(GX_ERR_BADARGTYPE);
        }
    }
    return t;
}
} // namespace

// Only the integer part counts: 0.9 and -0.5 are false, 1.5 is true, and 2, -1, infinities and NaN
// give -1.
int GXTruthValue(double d)
{
    if (!isfinite(d))
        return -1;
    double t = Trunc(d);
    return t == 0 ? 0 : t == 1 ? 1 : -1;
}

double GXRandom()
{
    // Joins the three words into one 48-bit number, with element 0 lowest. The state starts from
    // fixed values and is changed only here, so each run of the process produces the same
    // sequence.
    unsigned long long x =
        ((unsigned long long)s_aRandom[2] << 32) | ((unsigned long long)s_aRandom[1] << 16) | s_aRandom[0];
    // A linear congruential step modulo 2^48. The 64-bit product may wrap, but the mask keeps only
    // the low 48 bits, which wrapping leaves intact.
    x = (0x5DEECE66DULL * x + 0xB) & 0xFFFFFFFFFFFFULL;
    s_aRandom[0] = (WORD)x;
    s_aRandom[1] = (WORD)(x >> 16);
    s_aRandom[2] = (WORD)(x >> 32);
    // Reads the state as a binary fraction, state / 2^48, so the result can be 0 but stays below
    // 1.
    return s_aRandom[2] * (1.0 / 65536) + s_aRandom[1] * (1.0 / 4294967296.0) +
           s_aRandom[0] * (1.0 / 281474976710656.0);
}

double GXLnGamma(double x)
{
    s_nGammaSign = 1;
    if (x > 8)
    {
        // Stirling's series: these coefficients belong to the correction in powers of 1 / x²,
        // summed by Horner's rule and divided by x below.
        static const double c[6] = {0.0833333333333331,  -0.00277777777735865, 0.000793650576493454,
                                    -0.0005951896861197, 0.00083645878922,     -0.001633436431};
        double s = 0;
        // Beyond this size the correction is too small to matter, so s stays 0.
        if (x <= 100000000.0)
        {
            double r = 1 / (x * x);
            for (int i = 5; i >= 0; i--)
                s = s * r + c[i];
        }
        // The constant is half the logarithm of 2π.
        return (x - 0.5) * log(x) - x + 0.9189385332046728 + s / x;
    }
    if (x > 0)
        return log(GammaSmall(x));
    // Negative arguments use the reflection formula, which needs Gamma only at y = -x. n becomes
    // the integer nearest y.
    double y = -x, n = floor(y);
    if (y - n > 0.5)
        n += 1;
    s_nGammaSign = 2 * (int)floor(n * 0.5) - 1;
    if (y - n < 0)
        s_nGammaSign = -s_nGammaSign;
    // Taking the distance to the nearest integer, 0 to 0.5, keeps the sine non-negative. For x =
    // -1.5, z is 0.5 and the result is -log(0.8862 * 1 * 1.5 / π), about 0.860.
    double z = fabs(y - n);
    return -log(GammaSmall(y) * sin(z * 3.141592653589793) * y / 3.141592653589793);
}

// Stamps out one entry point per table row; the index alone decides the routine and its domain.
#define GX_UNARY(name, index)                                                                                \
    GX_VALUE* name(GX_VALUE* pResult, GX_VALUE* pArgs)                                                       \
    {                                                                                                        \
        return Apply(pResult, pArgs, index);                                                                 \
    }
GX_UNARY(GXAbs, kAbs)
GX_UNARY(GXAtan, kAtan)
GX_UNARY(GXCos, kCos)
GX_UNARY(GXSin, kSin)
GX_UNARY(GXTan, kTan)
GX_UNARY(GXTanh, kTanh)
GX_UNARY(GXAcos, kAcos)
GX_UNARY(GXAsin, kAsin)
GX_UNARY(GXExp, kExp)
GX_UNARY(GXCosh, kCosh)
GX_UNARY(GXSinh, kSinh)
GX_UNARY(GXLn, kLn)
GX_UNARY(GXLog10, kLog10)
GX_UNARY(GXLog2, kLog2)
GX_UNARY(GXSqrt, kSqrt)
GX_UNARY(GXDegrees, kDegrees)
GX_UNARY(GXRadians, kRadians)
GX_UNARY(GXInt, kInt)
GX_UNARY(GXFrac, kFrac)
GX_UNARY(GXCeil, kCeil)
GX_UNARY(GXFloor, kFloor)
GX_UNARY(GXSigmoid, kSigmoid)
GX_UNARY(GXGamma, kGamma)
GX_UNARY(GXLnGammaFunction, kLnGamma)
#undef GX_UNARY

GX_VALUE* GXFact(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double x = GXFetchSingleNumber(pArgs);
    // 170 is the last integer whose factorial fits in a double. The negated test also refuses NaN,
    // and it runs before the integer test, so 170.5 reports the domain error.
    if (!(x >= 0 && x <= 170))
        GXRaiseFunctionError(GX_ERR_DOMAINFACT);
    if (x != floor(x))
        GXRaiseFunctionError(GX_ERR_NOTINTEGER);
    // Larger values use x! = Gamma(x + 1), which may carry rounding error; up to 20 the product is
    // multiplied out.
    if (x > 20)
        return GXReturnNumber(pResult, exp(GXLnGamma(x + 1)));
    double d = 1;
    for (int i = (int)x; i >= 2; i--)
        d *= i;
    return GXReturnNumber(pResult, d);
}

GX_VALUE* GXPi(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    NoArguments(pArgs);
    return GXReturnNumber(pResult, 3.141592653589793);
}

GX_VALUE* GXRand(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    NoArguments(pArgs);
    return GXReturnNumber(pResult, GXRandom());
}

GX_VALUE* GXGRand(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    NoArguments(pArgs);
    double d = 0;
    // The sum of twelve uniform numbers has mean 6 and variance 1, so subtracting 6 approximates a
    // standard normal value, never below -6 and always below 6.
    for (int i = 0; i < 12; i++)
        d += GXRandom();
    return GXReturnNumber(pResult, d - 6.0);
}

GX_VALUE* GXAtan2(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double x, y;
    TwoNumbers(pArgs, &x, &y);
    if (x == 0 && y == 0)
        GXRaiseFunctionError(GX_ERR_BOTHZERO);
    // The worksheet order is x first, then y, the reverse of atan2: arguments 0 and 1 give π / 2.
    return GXReturnNumber(pResult, atan2(y, x));
}

GX_VALUE* GXMod(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double a, b;
    TwoNumbers(pArgs, &a, &b);
    if (b == 0)
        GXRaiseFunctionError(GX_ERR_DIVZERO);
    double r = a - floor(a / b) * b;
    // The floor-based remainder has the sign of b; this step moves it to the sign of a. For -7 and
    // 3, r is -7 + 9 = 2 and becomes -1; for 7 and -3, -2 becomes 1. A zero remainder must stay
    // zero.
    if ((a < 0) != (b < 0) && r != 0)
        r -= b;
    return GXReturnNumber(pResult, r);
}

GX_VALUE* GXModulus(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double a, b;
    TwoNumbers(pArgs, &a, &b);
    if (b == 0)
        GXRaiseFunctionError(GX_ERR_DIVZERO);
    // Without GXMod's correction the remainder keeps the sign of the divisor: -7 and 3 give 2.
    return GXReturnNumber(pResult, a - floor(a / b) * b);
}

GX_VALUE* GXRound(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double x, places;
    TwoNumbers(pArgs, &x, &places);
    // Fractional place counts are cut toward zero before the range test, so 15.9 is accepted as
    // 15.
    places = Trunc(places);
    if (!(places >= -15 && places <= 15))
        GXRaiseFunctionError(GX_ERR_PLACES);
    double p = pow(10, places);
    // Halves round away from zero on both sides: 2.5 with 0 places gives 3 and -2.5 gives -3.
    // Negative places round left of the point: 1234 with -2 gives 1200.
    return GXReturnNumber(pResult, x > 0 ? floor(x * p + 0.5) / p : ceil(x * p - 0.5) / p);
}

GX_VALUE* GXProduct(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    // Multiplies directly: a product through logarithms makes 2 × 3 × 4 come out below 24.
    struct Zero
    {
    };
    double d = 1;
    try
    {
        // The first zero settles the product, so the exception leaves the walk at once and later
        // values are not visited. If the walk delivers no number, the result is 1.
        GXWalkNumericList(pArgs, 1, FALSE, [&](double x) {
            if (x == 0)
                throw Zero();
            d *= x;
        });
    }
    catch (Zero&)
    {
        d = 0;
    }
    return GXReturnNumber(pResult, d);
}

GX_VALUE* GXVecLen(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    double d = 0;
    GXWalkNumericList(pArgs, 1, FALSE, [&](double x) { d += x * x; });
    return GXReturnNumber(pResult, sqrt(d));
}

GX_VALUE* GXPoly(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount < 2)
        GXRaiseFunctionError(GX_ERR_FEWERTHAN2);
    double x = 0, acc = 0, c;
    const GX_VALUE& vx = pArgs[1];
    if (vx.nKind == GX_VALUE_NUMBER)
        x = vx.dValue;
    else if (vx.nKind == GX_VALUE_CELL)
        GXGetCellNumber(vx.range.Row1(), vx.range.Col1(), &x);
    else
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    for (DWORD i = 2; i <= pArgs[0].nCount; i++)
    {
        const GX_VALUE& v = pArgs[i];
        // Horner's rule, so coefficients run from the highest power down: x = 2 with 3, 4, 5 goes
        // 3, 10, 25.
        if (v.nKind == GX_VALUE_NUMBER)
            acc = acc * x + v.dValue;
        else if (v.nKind == GX_VALUE_CELL || v.nKind == GX_VALUE_RANGE)
        {
            // A range supplies its coefficients row by row, left to right. A cell without a number
            // is refused, because skipping it would shift the powers of those before it.
            for (DWORD r = v.range.Row1(); r <= v.range.Bottom(); r++)
                for (DWORD k = v.range.Col1(); k <= v.range.Right(); k++)
                {
                    if (!GXGetCellNumber(r, k, &c))
                        GXRaiseFunctionError(GX_ERR_COEFFICIENT);
                    acc = acc * x + c;
                }
        }
        else if (v.nKind == GX_VALUE_ERROR)
            GXRaiseValueError(v);
        else
            GXRaiseFunctionError(GX_ERR_COEFFICIENT);
    }
    return GXReturnNumber(pResult, acc);
}

GX_VALUE* GXDot(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    GXCheckArgumentCount(pArgs, 2);
    GX_RANGE a = GXRangeArgument(pArgs, 1), b = GXRangeArgument(pArgs, 2);
    unsigned long long ar = a.Bottom() - a.Row1() + 1, ac = a.Right() - a.Col1() + 1;
    unsigned long long br = b.Bottom() - b.Row1() + 1, bc = b.Right() - b.Col1() + 1;
    BOOL bSame = ar == br && ac == bc;
    // A single row may also be paired with a single column of equal length, in either order.
    BOOL bCrossed = (ar == 1 && bc == 1 && ac == br) || (ac == 1 && br == 1 && ar == bc);
    if (!bSame && !bCrossed)
        GXRaiseFunctionError(GX_ERR_INCOMPATRANGES);
    double sum = 0, x, y;
    unsigned long long n = a.CellCount();
    for (unsigned long long i = 0; i < n; i++)
    {
        // i counts cells row by row, and each range turns it into its own row and column. With a
        // of 1 × 3 and b of 3 × 1, i = 2 pairs a's third column with b's third row.
        DWORD ra = a.Row1() + (DWORD)(i / ac), ca = a.Col1() + (DWORD)(i % ac);
        DWORD rb = bSame ? b.Row1() + (DWORD)(i / ac) : b.Row1() + (DWORD)(i / bc);
        DWORD cb = bSame ? b.Col1() + (DWORD)(i % ac) : b.Col1() + (DWORD)(i % bc);
        // A cell without a number counts as 0, so its pair adds nothing and the other pairs stay
        // aligned.
        if (!GXGetCellNumber(ra, ca, &x))
            x = 0;
        if (!GXGetCellNumber(rb, cb, &y))
            y = 0;
        sum += x * y;
    }
    return GXReturnNumber(pResult, sum);
}

GX_VALUE* GXNot(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 1)
        GXRaiseFunctionError(GX_ERR_TOOMANY);
    const GX_VALUE& v = pArgs[1];
    double d;
    int t;
    if (v.nKind == GX_VALUE_NUMBER)
        t = GXTruthValue(v.dValue);
    else if (v.nKind == GX_VALUE_CELL)
        t = GXGetCellNumber(v.range.Row1(), v.range.Col1(), &d) ? GXTruthValue(d) : -1;
    else if (v.nKind == GX_VALUE_ERROR)
        GXRaiseValueError(v);
    else
        GXRaiseFunctionError(GX_ERR_BADARGTYPE);
    return GXReturnNumber(pResult, Negate(t));
}

GX_VALUE* GXAnd(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Combine(pArgs, 1, CombineAnd));
}

GX_VALUE* GXOr(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Combine(pArgs, 0, CombineOr));
}

GX_VALUE* GXXor(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Combine(pArgs, 0, CombineXor));
}

GX_VALUE* GXNand(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    // Negating after the fold leaves an undecided -1 undecided.
    return GXReturnNumber(pResult, Negate(Combine(pArgs, 1, CombineAnd)));
}

GX_VALUE* GXNor(GX_VALUE* pResult, GX_VALUE* pArgs)
{
    return GXReturnNumber(pResult, Negate(Combine(pArgs, 0, CombineOr)));
}
