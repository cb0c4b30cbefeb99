// The built-in function table, the Excel number table and the argument-fetch operations.
#include "grid/formula/WorksheetFunctions.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/Evaluator.h"
#include "grid/formula/ConditionalAggregates.h"
#include "grid/formula/DateFunctions.h"
#include "grid/formula/FinanceFunctions.h"
#include "grid/formula/Fourier.h"
#include "grid/formula/Interpolation.h"
#include "grid/formula/LookupFunctions.h"
#include "grid/formula/MathFunctions.h"
#include "grid/formula/RegexState.h"
#include "grid/formula/MatrixFunctions.h"
#include "grid/formula/OrderStatistics.h"
#include "grid/formula/Regression.h"
#include "grid/formula/SecuritiesFunctions.h"
#include "grid/formula/StatisticsFunctions.h"
#include "grid/formula/TextFunctions.h"
#include <deque>
#include <math.h>
#include <mbctype.h>
#include <mbstring.h>
#include <stdlib.h>
#include <string.h>
#include <string>

// Maps function names to implementations and turns argument values into plain numbers and texts. A
// name is found by binary search in a constant sorted table; a second table, indexed by Excel
// number, leads to a name and from there to the entry of the function set in force. Names also get
// process-wide numbers, with foreign names appended behind a lock. The fetch helpers read the
// current sheet, bring stale formulas up to date in the record readers, and leave by exception on
// an error, so their callers need not test for one.
IMPLEMENT_FIXED_ALLOC(CGXDefaultWorksheetFunctions, 8)

namespace
{
// Sorted by name in byte order: looked up by binary search.
// clang-format off
const GX_FUNCTION_ENTRY s_aFunctions[] = {
    {"@", GXFunctionNotInstalled, 0, 0, 7, 1, {{3, 0}}, -1},
    {"ABS", GXAbs, 0, 0, 0, 1, {{1, 0}}, 24},
    {"ACCRINT",
     GXAccrInt,
     0,
     0,
     0,
     7,
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}},
     -1},
    {"ACCRINTM", GXAccrIntM, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"ACOS", GXAcos, 0, 0, 0, 1, {{1, 0}}, 99},
    {"AND", GXAnd, 0, 0, 0, 1, {{2, 4}}, 36},
    {"ASIN", GXAsin, 0, 0, 0, 1, {{1, 0}}, 98},
    {"ATAN", GXAtan, 0, 0, 0, 1, {{1, 0}}, 18},
    {"ATAN2", GXAtan2, 0, 0, 0, 2, {{1, 0}, {1, 0}}, 97},
    {"AVG", GXAvg, 0, 0, 0, 1, {{2, 4}}, 5},
    {"CAVG", GXCAvg, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CCOUNT", GXCCount, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CEIL", GXCeil, 0, 0, 0, 1, {{1, 0}}, 288},
    {"CELLINFO", GXCellInfo, 0, 0, 10, 2, {{3, 0}, {7, 0}}, -1},
    {"CELLREF", GXCellRefFunction, 0, 0, 6, 2, {{1, 0}, {1, 0}}, -1},
    {"CHAR", GXChar, 0, 0, 3, 1, {{1, 0}}, 111},
    {"CHOOSE", GXChoose, 0, 0, 10, 2, {{1, 0}, {10, 5}}, 100},
    {"CLEAN", GXClean, 0, 0, 3, 1, {{4, 0}}, 162},
    {"CMAX", GXCMax, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CMIN", GXCMin, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CODE", GXCode, 0, 0, 0, 1, {{4, 0}}, 121},
    {"COL", GXCol, 0, 0, 0, 1, {{7, 2}}, 9},
    {"COLS", GXCols, 0, 0, 0, 1, {{7, 2}}, 77},
    {"CONFIDENCE", GXConfidence, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 277},
    {"CORR", GXCorr, 0, 0, 0, 2, {{7, 0}, {7, 0}}, 307},
    {"COS", GXCos, 0, 0, 0, 1, {{1, 0}}, 16},
    {"COSH", GXCosh, 0, 0, 0, 1, {{1, 0}}, 230},
    {"COUNT", GXCount, 0, 0, 0, 1, {{10, 4}}, 0},
    {"COUPDAYBS", GXCoupDayBs, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"COUPDAYS", GXCoupDays, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"COUPDAYSNC", GXCoupDaysNc, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"COUPNCD", GXCoupNcd, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"COUPNUM", GXCoupNum, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"COUPPCD", GXCoupPcd, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"CSTD", GXCStd, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CSTDS", GXCStds, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CSUM", GXCSum, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CTERM", GXCTerm, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"CUMIPMT", GXCumIpmt, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"CUMPRINC", GXCumPrinc, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"CVAR", GXCVar, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"CVARS", GXCVars, 0, 0, 0, 2, {{7, 4}, {1, 1}}, -1},
    {"DATE", GXDate, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 65},
    {"DATEVALUE", GXDateValue, 0, 0, 0, 1, {{4, 0}}, 140},
    {"DAY", GXDay, 0, 0, 0, 1, {{1, 0}}, 67},
    {"DAYS360", GXDays360Function, 0, 0, 0, 2, {{4, 0}, {4, 0}}, 220},
    {"DB", GXDb, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"DDB", GXDdb, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"DEGREES", GXDegrees, 0, 0, 0, 1, {{1, 0}}, -1},
    {"DET", GXDet, 0, 0, 0, 1, {{8, 0}}, -1},
    {"DFT", GXDft, 0, 0, 9, 1, {{8, 0}}, -1},
    {"DISC", GXDisc, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"DOLLARDE", GXDollarDe, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"DOLLARFR", GXDollarFr, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"DOT", GXDot, 0, 0, 0, 2, {{8, 0}, {8, 0}}, -1},
    {"DURATION", GXDuration, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"EDATE", GXEDate, 0, 0, 0, 2, {{4, 0}, {1, 0}}, -1},
    {"EFFECT", GXEffect, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"EIGEN", GXEigenvalues, 0, 0, 9, 1, {{8, 0}}, -1},
    {"EOMONTH", GXEOMonth, 0, 0, 0, 2, {{4, 0}, {1, 0}}, -1},
    {"ERF", GXErf, 0, 0, 0, 2, {{1, 0}, {1, 2}}, -1},
    {"ERFC", GXErfc, 0, 0, 0, 1, {{1, 0}}, -1},
    {"EXACT", GXExact, 0, 0, 0, 2, {{4, 0}, {4, 0}}, 117},
    {"EXP", GXExp, 0, 0, 0, 1, {{1, 0}}, 21},
    {"F", GXFDist, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"FACT", GXFact, 0, 0, 0, 1, {{1, 0}}, 184},
    {"FALSE", GXFalse, 0, 0, 0, 0, {}, 35},
    {"FFT", GXFft, 0, 0, 9, 1, {{8, 0}}, -1},
    {"FILEEXISTS", GXFileExists, 0, 0, 0, 1, {{4, 0}}, -1},
    {"FIND", GXFind, 0, 0, 0, 3, {{4, 0}, {4, 0}, {1, 0}}, -1},
    {"FLOOR", GXFloor, 0, 0, 0, 1, {{1, 0}}, 285},
    {"FORECAST", GXForecast, 0, 0, 9, 3, {{1, 0}, {8, 0}, {8, 0}}, -1},
    {"FRAC", GXFrac, 0, 0, 0, 1, {{1, 0}}, -1},
    {"FREQUENCY", GXFrequency, 0, 0, 9, 2, {{8, 0}, {7, 0}}, 252},
    {"FTEST", GXFTest, 0, 0, 0, 2, {{8, 0}, {8, 0}}, -1},
    {"FV", GXFv, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"FVSCHEDULE", GXFvSchedule, 0, 0, 0, 2, {{1, 0}, {8, 0}}, -1},
    {"GAMMA", GXGamma, 0, 0, 0, 1, {{1, 0}}, -1},
    {"GMEAN", GXGMean, 0, 0, 0, 1, {{2, 4}}, 319},
    {"GRAND", GXGRand, 0, 0, 0, 0, {}, -1},
    {"HEXTONUM", GXHexToNum, 0, 0, 0, 1, {{4, 0}}, -1},
    {"HLOOKUP", GXHLookup, 0, 0, 10, 3, {{10, 0}, {8, 0}, {1, 0}}, 101},
    {"HMEAN", GXHMean, 0, 0, 0, 1, {{2, 4}}, 320},
    {"HOUR", GXHour, 0, 0, 0, 1, {{1, 0}}, 71},
    {"IF", GXIf, 0, 0, 10, 3, {{1, 0}, {10, 1}, {10, 1}}, -1},
    {"INDEX", GXIndex, 0, 0, 7, 2, {{8, 0}, {1, 4}}, 29},
    {"INIT", GXInit, 0, 0, 10, 2, {{10, 1}, {10, 1}}, -1},
    {"INT", GXInt, 0, 0, 0, 1, {{1, 0}}, 197},
    {"INTERP2D", GXInterp2D, 0, 0, 9, 3, {{8, 0}, {8, 0}, {7, 0}}, -1},
    {"INTERP3D", GXInterp3D, 0, 0, 9, 3, {{8, 0}, {7, 0}, {7, 0}}, -1},
    {"INTERSECT", GXIntersect, 0, 0, 7, 2, {{8, 0}, {8, 0}}, -1},
    {"INTRATE", GXIntRate, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"INVDFT", GXInvDft, 0, 0, 9, 1, {{8, 0}}, -1},
    {"INVERT", GXInvert, 0, 0, 9, 1, {{8, 0}}, -1},
    {"INVFFT", GXInvFft, 0, 0, 9, 1, {{8, 0}}, -1},
    {"IPMT", GXIpmt, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, 167},
    {"IRR", GXIrr, 0, 0, 0, 2, {{1, 0}, {8, 0}}, -1},
    {"ISERROR", GXIsError, 0, 0, 0, 1, {{10, 1}}, 126},
    {"ISNUMBER", GXIsNumber, 0, 0, 0, 1, {{10, 0}}, 128},
    {"ISSTRING", GXIsString, 0, 0, 0, 1, {{10, 0}}, 127},
    {"LARGE", GXLarge, 0, 0, 0, 2, {{7, 0}, {1, 0}}, 325},
    {"LEFT", GXLeft, 0, 0, 3, 2, {{4, 0}, {1, 0}}, -1},
    {"LENGTH", GXLength, 0, 0, 0, 1, {{4, 0}}, 32},
    {"LINFIT", GXLinFit, 0, 0, 9, 2, {{8, 0}, {8, 0}}, -1},
    {"LLS", GXLls, 0, 0, 9, 2, {{8, 0}, {8, 0}}, -1},
    {"LN", GXLn, 0, 0, 0, 1, {{1, 0}}, 22},
    {"LNGAMMA", GXLnGammaFunction, 0, 0, 0, 1, {{1, 0}}, -1},
    {"LOG", GXLog10, 0, 0, 0, 1, {{1, 0}}, 109},
    {"LOG10", GXLog10, 0, 0, 0, 1, {{1, 0}}, 23},
    {"LOG2", GXLog2, 0, 0, 0, 1, {{1, 0}}, -1},
    {"LOWER", GXLower, 0, 0, 3, 1, {{4, 0}}, 112},
    {"MATCH", GXMatch, 0, 0, 0, 3, {{10, 0}, {8, 0}, {1, 2}}, 64},
    {"MAX", GXMax, 0, 0, 0, 1, {{2, 4}}, 7},
    {"MDURATION", GXMDuration, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"MEDIAN", GXMedian, 0, 0, 0, 1, {{2, 4}}, 227},
    {"MESSAGE", GXMessage, 0, 0, 0, 2, {{1, 0}, {4, 0}}, -1},
    {"MID", GXMid, 0, 0, 3, 3, {{4, 0}, {1, 0}, {1, 0}}, 31},
    {"MIN", GXMin, 0, 0, 0, 1, {{2, 4}}, 6},
    {"MINUTE", GXMinute, 0, 0, 0, 1, {{1, 0}}, 72},
    {"MIRR", GXMirr, 0, 0, 0, 3, {{7, 0}, {1, 0}, {1, 0}}, 61},
    {"MMUL", GXMMul, 0, 0, 9, 2, {{8, 0}, {8, 0}}, 165},
    // The workbook's function 39 (MOD) takes the divisor's sign, as MODULUS does; MOD keeps the
    // dividend's. So 39 is MODULUS's number: a workbook's MOD(-7,3) reads back as 2, not -1.
    {"MOD", GXMod, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"MODE", GXMode, 0, 0, 0, 1, {{2, 4}}, 330},
    {"MODULUS", GXModulus, 0, 0, 0, 2, {{1, 0}, {1, 0}}, 39},
    {"MONTH", GXMonth, 0, 0, 0, 1, {{1, 0}}, 68},
    {"MSQ", GXMsq, 0, 0, 0, 1, {{2, 4}}, -1},
    {"N", GXN, 0, 0, 0, 1, {{7, 0}}, -1},
    {"NA", GXNa, 0, 0, 0, 0, {}, 10},
    {"NAND", GXNand, 0, 0, 0, 1, {{2, 4}}, -1},
    {"NETWORKDAYS", GXNetworkDays, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 2}}, -1},
    {"NOMINAL", GXNominal, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"NOR", GXNor, 0, 0, 0, 1, {{2, 4}}, -1},
    {"NORMDIST", GXNormDist, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 293},
    {"NORMINV", GXNormInv, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 295},
    {"NORMSDIST", GXNormSDist, 0, 0, 0, 1, {{1, 0}}, 294},
    {"NORMSINV", GXNormSInv, 0, 0, 0, 1, {{1, 0}}, 296},
    {"NOT", GXNot, 0, 0, 0, 1, {{1, 0}}, 38},
    {"NOW", GXNow, 0, 0, 0, 0, {}, 74},
    {"NUMTOHEX", GXNumToHex, 0, 0, 3, 1, {{1, 0}}, -1},
    {"ODDFPRICE",
     GXOddFPrice,
     0,
     0,
     0,
     9,
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}},
     -1},
    {"ODDFYIELD",
     GXOddFYield,
     0,
     0,
     0,
     9,
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}},
     -1},
    {"OR", GXOr, 0, 0, 0, 1, {{2, 4}}, 37},
    {"PERCENTILE", GXPercentile, 0, 0, 0, 2, {{7, 0}, {1, 0}}, 328},
    {"PERCENTRANK", GXPercentRank, 0, 0, 0, 2, {{7, 0}, {1, 0}}, 329},
    {"PERMUT", GXPermut, 0, 0, 0, 2, {{1, 0}, {1, 0}}, 299},
    {"PI", GXPi, 0, 0, 0, 0, {}, 19},
    {"PLS", GXPls, 0, 0, 9, 3, {{8, 0}, {8, 0}, {1, 0}}, -1},
    {"PMT", GXPmt, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"POLY", GXPoly, 0, 0, 0, 2, {{1, 0}, {2, 4}}, -1},
    {"POLYCOEF", GXPolyCoef, 0, 0, 9, 3, {{8, 0}, {8, 0}, {1, 0}}, -1},
    {"PPMT", GXPpmt, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"PRICE",
     GXPrice,
     0,
     0,
     0,
     7,
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}},
     -1},
    {"PRICEDISC", GXPriceDisc, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"PRICEMAT", GXPriceMat, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"PRODUCT", GXProduct, 0, 0, 0, 1, {{2, 4}}, 183},
    {"PROPER", GXProper, 0, 0, 3, 1, {{4, 0}}, 114},
    {"PTTEST", GXPTTest, 0, 0, 0, 2, {{8, 0}, {8, 0}}, -1},
    {"PV", GXPv, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"QUARTILE", GXQuartile, 0, 0, 0, 2, {{7, 0}, {1, 0}}, 327},
    {"RADIANS", GXRadians, 0, 0, 0, 1, {{1, 0}}, -1},
    {"RAND", GXRand, 0, 0, 0, 0, {}, -1},
    {"RANGEREF", GXRangeRef, 0, 0, 7, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"RANK", GXRank, 0, 0, 0, 3, {{1, 0}, {8, 0}, {1, 2}}, 216},
    {"RATE", GXRate, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"RECEIVED", GXReceived, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"REGEX", GXRegex, 0, 0, 0, 2, {{4, 0}, {4, 0}}, -1},
    {"REPEAT", GXRepeat, 0, 0, 3, 2, {{4, 0}, {1, 0}}, 30},
    {"REPLACE", GXReplace, 0, 0, 3, 4, {{4, 0}, {1, 0}, {1, 0}, {4, 0}}, 119},
    {"RIGHT", GXRight, 0, 0, 3, 2, {{4, 0}, {1, 0}}, -1},
    {"RMS", GXRms, 0, 0, 0, 1, {{2, 4}}, -1},
    {"ROUND", GXRound, 0, 0, 0, 2, {{1, 0}, {1, 0}}, 27},
    {"ROW", GXRow, 0, 0, 0, 1, {{7, 2}}, 8},
    {"ROWS", GXRows, 0, 0, 0, 1, {{8, 0}}, 76},
    {"S", GXS, 0, 0, 3, 1, {{7, 0}}, -1},
    {"SECOND", GXSecond, 0, 0, 0, 1, {{1, 0}}, 73},
    {"SIGMOID", GXSigmoid, 0, 0, 0, 1, {{1, 0}}, -1},
    {"SIN", GXSin, 0, 0, 0, 1, {{1, 0}}, 15},
    {"SINH", GXSinh, 0, 0, 0, 1, {{1, 0}}, 229},
    {"SLN", GXSln, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 142},
    {"SMALL", GXSmall, 0, 0, 0, 2, {{7, 0}, {1, 0}}, 326},
    {"SQRT", GXSqrt, 0, 0, 0, 1, {{1, 0}}, 20},
    {"SSE", GXSse, 0, 0, 0, 1, {{2, 4}}, -1},
    {"SSQ", GXSsq, 0, 0, 0, 1, {{2, 4}}, -1},
    {"STANDARDIZE", GXStandardize, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 297},
    {"STD", GXStd, 0, 0, 0, 1, {{2, 4}}, 193},
    {"STDS", GXStds, 0, 0, 0, 1, {{2, 4}}, 12},
    {"STRCAT", GXStrCat, 0, 0, 3, 1, {{10, 4}}, 336},
    {"STRING", GXString, 0, 0, 3, 2, {{1, 0}, {1, 0}}, -1},
    {"STRLEN", GXStrLen, 0, 0, 0, 1, {{10, 4}}, -1},
    {"SUM", GXSum, 0, 0, 0, 1, {{2, 4}}, 4},
    {"SUMPRODUCT", GXDot, 0, 0, 0, 2, {{8, 0}, {8, 0}}, 228},
    {"SYD", GXSyd, 0, 0, 0, 4, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 143},
    {"T", GXStudentT, 0, 0, 0, 2, {{1, 0}, {1, 0}}, -1},
    {"TAN", GXTan, 0, 0, 0, 1, {{1, 0}}, 17},
    {"TANH", GXTanh, 0, 0, 0, 1, {{1, 0}}, 231},
    {"TBILLEQ", GXTBillEq, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"TBILLYIELD", GXTBillYield, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"TERM", GXTerm, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, -1},
    {"TIME", GXTime, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 0}}, 66},
    {"TIMEVALUE", GXTimeValue, 0, 0, 0, 1, {{4, 0}}, 141},
    {"TODAY", GXToday, 0, 0, 0, 0, {}, 221},
    {"TRANSPOSE", GXTranspose, 0, 0, 9, 1, {{8, 0}}, 83},
    {"TREND", GXTrend, 0, 0, 9, 3, {{8, 0}, {8, 0}, {8, 0}}, -1},
    {"TRIM", GXTrim, 0, 0, 3, 1, {{4, 0}}, 118},
    {"TRUE", GXTrue, 0, 0, 0, 0, {}, 34},
    {"TSV", GXTsv, 0, 0, 3, 1, {{10, 4}}, -1},
    {"TTEST", GXTTest, 0, 0, 0, 2, {{8, 0}, {1, 0}}, -1},
    {"TTEST2EV", GXTTest2EV, 0, 0, 0, 2, {{8, 0}, {8, 0}}, -1},
    {"TTEST2UV", GXTTest2UV, 0, 0, 0, 2, {{8, 0}, {8, 0}}, -1},
    {"UPPER", GXUpper, 0, 0, 3, 1, {{4, 0}}, 113},
    {"VALUE", GXValue, 0, 0, 0, 1, {{4, 0}}, 33},
    {"VAR", GXVar, 0, 0, 0, 1, {{2, 4}}, 194},
    {"VARS", GXVars, 0, 0, 0, 1, {{2, 4}}, 46},
    {"VDB", GXVdb, 0, 0, 0, 5, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, -1},
    {"VECLEN", GXVecLen, 0, 0, 0, 1, {{2, 4}}, -1},
    {"VLOOKUP", GXVLookup, 0, 0, 10, 3, {{10, 0}, {8, 0}, {1, 0}}, 102},
    {"VSUM", GXVSum, 0, 0, 0, 1, {{2, 4}}, -1},
    {"WEEKDAY", GXWeekdayFunction, 0, 0, 0, 1, {{1, 0}}, -1},
    {"WORKDAY", GXWorkday, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 2}}, -1},
    {"XIRR", GXXirr, 0, 0, 0, 3, {{7, 0}, {7, 0}, {1, 0}}, -1},
    {"XNPV", GXXnpv, 0, 0, 0, 3, {{1, 0}, {7, 0}, {7, 0}}, -1},
    {"XOR", GXXor, 0, 0, 0, 1, {{2, 4}}, -1},
    {"YEAR", GXYear, 0, 0, 0, 1, {{1, 0}}, 69},
    {"YEARFRAC", GXYearFrac, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 2}}, -1},
    {"YIELD",
     GXYield,
     0,
     0,
     0,
     7,
     {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}},
     -1},
    {"YIELDMAT", GXYieldMat, 0, 0, 0, 6, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 2}}, -1},
    {"ZTEST", GXZTest, 0, 0, 0, 3, {{1, 0}, {1, 0}, {1, 2}}, 324},
};
// clang-format on

// The Excel numbers that carry an engine function name, in number order; every other
// number carries empty text.
struct ExcelName
{
    // Used directly as an index into the table of ExcelTable, so it must stay below
    // GX_EXCEL_FUNCTIONS. Two numbers may share a name: 3 and 126 both carry ISERROR, 25 and 285
    // both carry FLOOR.
    int nNumber;
    int nArgCount; // -1 variable
    // Looked up in the function set by this exact spelling. A name the set lacks is still allowed:
    // ASINH (232) has no row in the built-in table, so with that set its number has a name but no
    // engine entry.
    const char* pszName;
};

// 39, the workbook's MOD, names MODULUS: both take the divisor's sign (see the function table).
const ExcelName s_aExcelNames[] = {
    {0, -1, "COUNT"},        {3, 1, "ISERROR"},        {4, -1, "SUM"},
    {5, -1, "AVG"},          {6, -1, "MIN"},           {7, -1, "MAX"},
    {8, -1, "ROW"},          {9, -1, "COL"},           {10, 0, "NA"},
    {12, -1, "STDS"},        {15, 1, "SIN"},           {16, 1, "COS"},
    {17, 1, "TAN"},          {18, 1, "ATAN"},          {19, 0, "PI"},
    {20, 1, "SQRT"},         {21, 1, "EXP"},           {22, 1, "LN"},
    {23, 1, "LOG10"},        {24, 1, "ABS"},           {25, 1, "FLOOR"},
    {27, 2, "ROUND"},        {29, -1, "INDEX"},        {30, 2, "REPEAT"},
    {31, 3, "MID"},          {32, 1, "LENGTH"},        {33, 1, "VALUE"},
    {34, 0, "TRUE"},         {35, 0, "FALSE"},         {36, -1, "AND"},
    {37, -1, "OR"},          {38, 1, "NOT"},           {39, 2, "MODULUS"},
    {46, -1, "VARS"},        {61, 3, "MIRR"},          {63, 0, "RAND"},
    {64, -1, "MATCH"},       {65, 3, "DATE"},          {66, 3, "TIME"},
    {67, 1, "DAY"},          {68, 1, "MONTH"},         {69, 1, "YEAR"},
    {71, 1, "HOUR"},         {72, 1, "MINUTE"},        {73, 1, "SECOND"},
    {74, 0, "NOW"},          {76, 1, "ROWS"},          {77, 1, "COLS"},
    {83, 1, "TRANSPOSE"},    {97, 2, "ATAN2"},         {98, 1, "ASIN"},
    {99, 1, "ACOS"},         {100, -1, "CHOOSE"},      {101, -1, "HLOOKUP"},
    {102, -1, "VLOOKUP"},    {109, -1, "LOG"},         {111, 1, "CHAR"},
    {112, 1, "LOWER"},       {113, 1, "UPPER"},        {114, 1, "PROPER"},
    {117, 2, "EXACT"},       {118, 1, "TRIM"},         {119, 4, "REPLACE"},
    {121, 1, "CODE"},        {125, 2, "CELLINFO"},     {126, 1, "ISERROR"},
    {127, 1, "ISSTRING"},    {128, 1, "ISNUMBER"},     {140, 1, "DATEVALUE"},
    {141, 1, "TIMEVALUE"},   {142, 3, "SLN"},          {143, 4, "SYD"},
    {162, 1, "CLEAN"},       {165, 2, "MMUL"},         {167, -1, "IPMT"},
    {183, -1, "PRODUCT"},    {184, 1, "FACT"},         {193, -1, "STD"},
    {194, -1, "VAR"},        {197, -1, "INT"},         {216, -1, "RANK"},
    {220, 2, "DAYS360"},     {221, 0, "TODAY"},        {227, -1, "MEDIAN"},
    {228, -1, "SUMPRODUCT"}, {229, 1, "SINH"},         {230, 1, "COSH"},
    {231, 1, "TANH"},        {232, 1, "ASINH"},        {233, 1, "ACOSH"},
    {234, 1, "ATANH"},       {252, 2, "FREQUENCY"},    {277, 3, "CONFIDENCE"},
    {285, 2, "FLOOR"},       {288, 2, "CEIL"},         {293, 4, "NORMDIST"},
    {294, 1, "NORMSDIST"},   {295, 3, "NORMINV"},      {296, 1, "NORMSINV"},
    {297, 3, "STANDARDIZE"}, {299, 2, "PERMUT"},       {307, 2, "CORR"},
    {319, -1, "GMEAN"},      {320, -1, "HMEAN"},       {324, -1, "ZTEST"},
    {325, 2, "LARGE"},       {326, -1, "SMALL"},       {327, 2, "QUARTILE"},
    {328, 2, "PERCENTILE"},  {329, -1, "PERCENTRANK"}, {330, -1, "MODE"},
    {336, -1, "STRCAT"},
};

// Indexed by the Excel number; an entry's engine function is resolved on first use.
struct ExcelTable
{
    // Writable although the names are fixed, because GXExcelFunctionEntry stores each resolved
    // entry here.
    GX_EXCEL_FUNCTION_ENTRY a[GX_EXCEL_FUNCTIONS];
    ExcelTable()
    {
        // Every slot gets an empty text first, so a number without a function is told by its empty
        // name and no slot is left uninitialized. The named numbers then overwrite theirs.
        for (GX_EXCEL_FUNCTION_ENTRY& e : a)
            e = {0, "", NULL};
        for (const ExcelName& n : s_aExcelNames)
            a[n.nNumber] = {n.nArgCount, n.pszName, NULL};
    }
};

// Counted from the array itself, so it follows the table when rows are added. The numbers given to
// names outside the table start right after it and shift along with it.
const DWORD kFunctionCount = (DWORD)(sizeof(s_aFunctions) / sizeof(s_aFunctions[0]));

// Comparison for bsearch, which passes the searched key first and a table element second; the key
// is the bare name, not an entry.
int CompareEntry(const void* pKey, const void* pEntry)
{
    // The comparison is case-sensitive and must agree with the order of the table rows. A row put
    // in the wrong place can make itself or its neighbours impossible to find, with no error to
    // show for it.
    return _mbscmp((const unsigned char*)pKey,
                   (const unsigned char*)((const GX_FUNCTION_ENTRY*)pEntry)->pszName);
}

// Gives the table row with exactly this name, or NULL when there is none. The name must not be
// NULL, as the comparison reads it at once; "sum" does not find SUM.
const GX_FUNCTION_ENTRY* FindEntry(const char* pszName)
{
    return (const GX_FUNCTION_ENTRY*)bsearch(pszName, s_aFunctions, kFunctionCount, sizeof(GX_FUNCTION_ENTRY),
                                             CompareEntry);
}
} // namespace

// Hands out the constant table itself along with its length; the caller reads it in place and must
// not free it.
const GX_FUNCTION_ENTRY* CGXDefaultWorksheetFunctions::GetTable(int& nCount)
{
    nCount = (int)kFunctionCount;
    return s_aFunctions;
}

// The entry points into the constant table, so it stays valid for the whole process and can be
// kept or compared by address.
const GX_FUNCTION_ENTRY* CGXDefaultWorksheetFunctions::LookupFunction(const char* pszName)
{
    return FindEntry(pszName);
}

// Implementation behind the "@" row. It ignores its arguments and always ends in an exception,
// which is why there is no return statement.
GX_VALUE* GXFunctionNotInstalled(GX_VALUE*, GX_VALUE*)
{
    GXRaiseFunctionError(GX_ERR_NOTINSTALLED);
}

const GX_FUNCTION_ENTRY* GXFileIsErrorFunction()
{
    // Outside the table, which lists what a function set offers; its own name, so that its text
    // reads back as itself and never as the engine's ISERROR, which does not count #N/A.
    static const GX_FUNCTION_ENTRY s_entry = {"ISERRORNA", GXFileIsError, 0, 0, 0, 1, {{10, 1}}, 3};
    // The same static object on each call, so callers may keep the pointer just as they keep one
    // into the table.
    return &s_entry;
}

namespace
{
// Names of functions of a set of the caller's own, which the built-in table lacks: each kept once
// for the process, numbered after the table. A deque moves none of its texts as it grows, so a
// name handed out stays where it is.
SRWLOCK s_otherNamesLock = SRWLOCK_INIT;
// Never freed: a grid torn down at exit may still read an error's name.
std::deque<std::string>& s_otherNames = *new std::deque<std::string>;

// Holds the lock of s_otherNames for a scope, shared for reading or exclusive for adding. Slim
// reader/writer locks are not recursive and cannot be upgraded, so a thread must let one guard end
// before it makes another.
class OtherNamesLock
{
  public:
    explicit OtherNamesLock(bool bWrite) : m_bWrite(bWrite)
    {
        if (m_bWrite)
            ::AcquireSRWLockExclusive(&s_otherNamesLock);
        else
            ::AcquireSRWLockShared(&s_otherNamesLock);
    }
    ~OtherNamesLock()
    {
        // A slim lock has to be released in the mode it was acquired in, so the mode is remembered
        // from construction.
        if (m_bWrite)
            ::ReleaseSRWLockExclusive(&s_otherNamesLock);
        else
            ::ReleaseSRWLockShared(&s_otherNamesLock);
    }
    // A copy would release the same acquisition a second time.
    OtherNamesLock(const OtherNamesLock&) = delete;
    OtherNamesLock& operator=(const OtherNamesLock&) = delete;

  private:
    bool m_bWrite;
};

// Searches the added names from the front and gives the number of the match, or 0. It takes no
// lock itself: the caller must hold one, in either mode.
DWORD FindOtherName(const char* pszName)
{
    for (size_t i = 0; i < s_otherNames.size(); i++)
        if (s_otherNames[i] == pszName)
            return kFunctionCount + 2 + (DWORD)i;
    return 0;
}
} // namespace

// Gives a name a number that GXFunctionNameOfNumber turns back into the same text. 0 stands for no
// name, 1 to kFunctionCount for the table rows, the next for ISERRORNA, and the rest for names
// added on first sight. Table numbers are row positions, so inserting a row changes those after
// it; they hold within one running process and are not fit to be stored.
DWORD GXFunctionNumberOfName(const char* pszName)
{
    if (pszName == NULL)
        return 0;
    // The row's position plus one, which keeps 0 free: "@" in row 0 becomes 1 and ABS in row 1
    // becomes 2.
    if (const GX_FUNCTION_ENTRY* pEntry = FindEntry(pszName))
        return (DWORD)(pEntry - s_aFunctions) + 1;
    if (strcmp(pszName, GXFileIsErrorFunction()->pszName) == 0)
        return kFunctionCount + 1;
    {
        // A name seen before is found under the shared lock, so repeated lookups do not block each
        // other. The inner scope releases it before the exclusive lock is taken; holding both
        // would deadlock the thread with itself.
        OtherNamesLock lock(false);
        if (DWORD nNumber = FindOtherName(pszName))
            return nNumber;
    }
    OtherNamesLock lock(true);
    // Searched again because another thread may have added the same name between the two locks.
    // Without this the name could be stored twice under different numbers.
    if (DWORD nNumber = FindOtherName(pszName))
        return nNumber;
    s_otherNames.emplace_back(pszName);
    // The size already counts the new name, so this equals the number FindOtherName gives later:
    // the first name makes the size 1 and gets kFunctionCount + 2, at index 0.
    return kFunctionCount + 1 + (DWORD)s_otherNames.size();
}

// The reverse of GXFunctionNumberOfName. The text belongs to the tables here and must not be
// freed; 0 and numbers not handed out give NULL.
const char* GXFunctionNameOfNumber(DWORD nNumber)
{
    if (nNumber >= 1 && nNumber <= kFunctionCount)
        return s_aFunctions[nNumber - 1].pszName;
    if (nNumber == kFunctionCount + 1)
        return GXFileIsErrorFunction()->pszName;
    if (nNumber == 0)
        return NULL;
    // Only the added names need the lock, since the table and the ISERRORNA entry never change.
    OtherNamesLock lock(false);
    // The lower bound is tested before the subtraction, which is unsigned and would otherwise wrap
    // round to a huge index.
    return nNumber >= kFunctionCount + 2 && nNumber - (kFunctionCount + 2) < s_otherNames.size()
               ? s_otherNames[nNumber - (kFunctionCount + 2)].c_str()
               : NULL;
}

// Asks the function set installed in the engine state, which may be other than the built-in one.
// Without a set nothing is found, not even ISERRORNA.
const GX_FUNCTION_ENTRY* GXLookupFunction(const char* pszName)
{
    CGXWorksheetFunctions* pSet = GXGetEngineState()->m_pFunctions;
    const GX_FUNCTION_ENTRY* pEntry = pSet != NULL ? pSet->LookupFunction(pszName) : NULL;
    // The set comes first, so one that defines ISERRORNA itself keeps its own version. The
    // fallback makes the name work with sets that do not list it.
    if (pEntry == NULL && pSet != NULL && strcmp(pszName, GXFileIsErrorFunction()->pszName) == 0)
        pEntry = GXFileIsErrorFunction();
    return pEntry;
}

// Finds what an Excel function number means here. NULL says the number is out of range or has no
// name; a result may still have a NULL pEntry when the function set lacks the name, so callers
// must test that too. The record is shared by all callers and must not be freed.
GX_EXCEL_FUNCTION_ENTRY* GXExcelFunctionEntry(int nNumber)
{
    if (nNumber < 0 || nNumber >= GX_EXCEL_FUNCTIONS)
        return NULL;
    // Built once, on the first call that passes the range check.
    static ExcelTable s_table;
    GX_EXCEL_FUNCTION_ENTRY* p = &s_table.a[nNumber];
    // The slots the constructor left with an empty text end here, for example 1 or 2, which have
    // no row among the names.
    if (p->pszName == NULL || p->pszName[0] == 0)
        return NULL;
    // A found entry is kept and not looked up again. A failed lookup leaves NULL, so the next call
    // for that number tries once more.
    if (p->pEntry == NULL)
        p->pEntry = GXLookupFunction(p->pszName);
    return p;
}

// Matches n actual arguments to the declared ones and writes for each the index of its descriptor,
// so pnDescriptor needs room for n values. Gives 0 on success or an error code, in which case
// nothing has been written.
int GXAssignArgumentDescriptors(const GX_FUNCTION_ENTRY* pEntry, int n, int* pnDescriptor)
{
    if (n > GX_MAX_ARGUMENTS)
        return GX_ERR_TOOMANYARGS;
    // d counts the declared descriptors and nRepeat is the index of the first repeating one, or -1
    // when no argument may repeat.
    int d = pEntry->nArgCount, nOptional = 0, nRepeat = -1;
    for (int i = 0; i < d; i++)
    {
        DWORD dwKind = pEntry->aArgs[i][1] & (GX_ARGF_OPTIONAL | GX_ARGF_REPEATING);
        // Both tests compare the masked flags as a whole, so a descriptor with both flags set
        // matches neither and counts as a required, non-repeating one.
        if (dwKind == GX_ARGF_OPTIONAL)
            nOptional++;
        else if (dwKind == GX_ARGF_REPEATING && nRepeat < 0)
            nRepeat = i;
    }
    // Only optional descriptors may be left out. With three declared and one of them optional, two
    // arguments pass and one is too few.
    if (n < d - nOptional)
        return GX_ERR_TOOFEWARGS;
    // Surplus arguments are accepted only if a repeating descriptor can take them up.
    if (n > d && nRepeat < 0)
        return GX_ERR_TOOMANYARGS;
    // The number of descriptors that follow the repeating one. The last arguments are reserved for
    // these, counted from the end.
    int nAfter = nRepeat < 0 ? 0 : d - nRepeat - 1;
    for (int i = 0; i < n; i++)
    {
        if (nRepeat < 0 || i < nRepeat)
            pnDescriptor[i] = i;
        else if (i >= n - nAfter)
            pnDescriptor[i] = d - (n - i);
        else
            pnDescriptor[i] = nRepeat;
    }
    return 0;
}

// The common way out of a worksheet function that fails. The arguments are released before the
// throw, so a caller must not hand over or touch argument values afterwards. As it never returns,
// switch cases that end in it need no break.
[[noreturn]] void GXRaiseFunctionError(int nCode)
{
    GXFreeArguments();
    GXRaiseError(nCode, GXGetCurrentFunction());
    throw GXEvalException();
}

// Passes on an error that arrived as a value, with its own code and detail in place of the current
// function. The arguments are left alone: GXFetchSingleNumber passes one of them here, and its
// detail text is still read.
[[noreturn]] void GXRaiseValueError(const GX_VALUE& value)
{
    GXRaiseError((int)value.error.nCode, value.error.pszDetail);
    throw GXEvalException();
}

// Releases the values of the current argument array and detaches it. Element 0 is a header whose
// nCount gives the number of arguments; the arguments themselves start at 1.
void GXFreeArguments()
{
    GX_VALUE* pArgs = GXGetArguments();
    if (pArgs == NULL)
        return;
    for (DWORD i = 1; i <= pArgs[0].nCount; i++)
        GXReleaseValue(pArgs[i]);
    // Cleared so that a second call, such as one from an error raised after the release, returns
    // at the NULL test and does not release the values twice.
    GXSetArguments(NULL);
}

// Truncates toward zero and accepts what fits either a signed or an unsigned 32-bit integer, from
// -2147483648 to 4294967295. The result is wider than both, so a caller wanting one of them must
// still check its sign or size.
long long GXToInteger(double d)
{
    // The limits apply before truncation: 4294967295.9 passes and becomes 4294967295, and
    // -2147483648.5 becomes -2147483648. NaN needs its own test because both comparisons are false
    // for it; infinities fall to the limits.
    if (isnan(d) || d >= 4294967296.0 || d <= -2147483649.0)
        GXRaiseFunctionError(GX_ERR_INTRANGE);
    return (long long)d;
}

// Reads the argument of a function that takes exactly one number; any other count raises an error.
// A text counts as 0, and a cell without a usable number does too.
double GXFetchSingleNumber(GX_VALUE* pArgs)
{
    if (pArgs[0].nCount != 1)
        GXRaiseFunctionError(GX_ERR_WRONGARGS);
    GX_VALUE& v = pArgs[1];
    double d = 0;
    switch (v.nKind)
    {
    case GX_VALUE_NUMBER:
        return v.dValue;
    case GX_VALUE_STRING:
        return 0;
    case GX_VALUE_CELL:
        // The return value can be ignored, since the callee sets d to 0 when it finds no number.
        // An error in the cell does not come back here but throws.
        GXGetCellNumber(v.range.Row1(), v.range.Col1(), &d);
        return d;
    case GX_VALUE_ERROR:
        GXRaiseValueError(v);
    }
    // Reached by the kinds without a case above, which cannot stand for a single number.
    GXRaiseFunctionError(GX_ERR_BADARGTYPE);
}

// Replaces a cell reference by the cell's value, in place, so the caller then sees a plain number
// or text. Gives 1 for these single values and 0 for other kinds, which are left unchanged for the
// caller to handle.
int GXResolveArgument(GX_VALUE* pValue)
{
    switch (pValue->nKind)
    {
    case GX_VALUE_NUMBER:
    case GX_VALUE_STRING:
        return 1;
    case GX_VALUE_ERROR:
        // Only the code is passed on, and the error is reported against the current function,
        // unlike in GXRaiseValueError.
        GXRaiseFunctionError((int)pValue->error.nCode);
    case GX_VALUE_CELL: {
        GX_CELL* p = GXFindCellRecord(GXGetCurrentSheet(), pValue->range.Row1(), pValue->range.Col1());
        // A position without a record, without content or without a value all count as the number
        // 0.
        if (p == NULL || p->Content() == GX_CONTENT_NONE || p->ValueKind() == GX_CELLVALUE_NONE)
        {
            *pValue = GXNumberValue(0);
            return 1;
        }
        switch (p->ValueKind())
        {
        case GX_CELLVALUE_ERROR:
            GXRaiseFunctionError(GX_ERR_CELLERROR);
        case GX_CELLVALUE_NUMBER:
            *pValue = GXNumberValue(p->dValue);
            return 1;
        case GX_CELLVALUE_HEAPSTR:
        case GX_CELLVALUE_INLINESTR:
            pValue->nKind = GX_VALUE_STRING;
            // Duplicated so that the argument has a text of its own and does not point into the
            // cell record.
            pValue->pszValue = GXStrDup(GXCellText(p));
            return 1;
        }
        return 1;
    }
    }
    return 0;
}

namespace
{
// The record at a position of the current sheet, a stale formula brought up to date.
GX_CELL* CellAt(DWORD nRow, DWORD nCol)
{
    int nSheet = GXGetCurrentSheet();
    GX_CELL* p = GXFindCellRecord(nSheet, nRow, nCol);
    // A position that has no record gives NULL, which the readers below take as an empty cell.
    if (p != NULL)
        GXBringCellUpToDate(nSheet, p);
    return p;
}
} // namespace

// Position-based form of GXCellRecordNumber, on the current sheet. Gives 1 with the number, or 0
// with *pd set to 0.
int GXGetCellNumber(DWORD nRow, DWORD nCol, double* pd)
{
    return GXCellRecordNumber(CellAt(nRow, nCol), pd);
}

// As GXGetCellNumber, but the number comes from the text the cell displays and not from its stored
// value.
int GXGetCellDisplayNumber(DWORD nRow, DWORD nCol, double* pd)
{
    return GXCellRecordDisplayNumber(CellAt(nRow, nCol), pd);
}

// Reads a cell record as a number. Texts that begin like one are accepted: "  -12abc" gives -12.
// Texts such as "abc", "+5" or ".5" give 0 and return 0, so callers can tell a missing number from
// a real zero. An error value throws.
int GXCellRecordNumber(GX_CELL* p, double* pd)
{
    *pd = 0;
    if (p == NULL)
        return 0;
    // Repeated here for callers that come with a record of their own and did not go through
    // CellAt.
    GXBringCellUpToDate(GXGetCurrentSheet(), p);
    switch (p->ValueKind())
    {
    case GX_CELLVALUE_ERROR:
        GXRaiseFunctionError(GX_ERR_CELLERROR);
    case GX_CELLVALUE_NUMBER:
        *pd = p->dValue;
        return 1;
    case GX_CELLVALUE_HEAPSTR:
    case GX_CELLVALUE_INLINESTR: {
        CString s = GXCellText(p);
        const unsigned char* q = (const unsigned char*)(LPCTSTR)s;
        int nBlanks = 0;
        // An inline text may have at most 8 leading blanks and still count as a number: with a
        // ninth, the digit test meets a blank and fails. Longer runs are accepted in heap texts.
        int nMaxBlanks = p->ValueKind() == GX_CELLVALUE_INLINESTR ? 8 : INT_MAX;
        while (*q == ' ' && nBlanks < nMaxBlanks)
            q++, nBlanks++;
        if (*q == '-')
            q++;
        // A digit must come right after the blanks and the optional minus. The test is needed
        // because atof gives 0 for text that is no number, which could not be told from "0".
        if (!_ismbcdigit(*q))
            return 0;
        *pd = atof(s);
        return 1;
    }
    }
    return 0;
}

int GXCellRecordDisplayNumber(GX_CELL* p, double* pd)
{
    *pd = 0;
    if (p == NULL)
        return 0;
    GXBringCellUpToDate(GXGetCurrentSheet(), p);
    // Cells with nothing in them return 0 here, before any text is made.
    if (p->ValueKind() == GX_CELLVALUE_NONE || p->ValueKind() == GX_CELLVALUE_EMPTY)
        return 0;
    if (p->ValueKind() == GX_CELLVALUE_ERROR)
        GXRaiseFunctionError(GX_ERR_CELLERROR);
    *pd = atof(GXCellDisplayText(GXGetCurrentSheet(), p));
    return 1;
}

// Copies the text of a cell on the current sheet and returns 1. Without a record, or for a value
// that is not a text, it returns 0 and leaves the buffer as it was.
int GXGetCellString(DWORD nRow, DWORD nCol, char* pszBuffer)
{
    GX_CELL* p = CellAt(nRow, nCol);
    if (p == NULL)
        return 0;
    if (p->ValueKind() == GX_CELLVALUE_ERROR)
        GXRaiseFunctionError(GX_ERR_CELLERROR);
    // Numbers are not converted to text here; a caller that wants them must handle the 0.
    if (p->ValueKind() != GX_CELLVALUE_HEAPSTR && p->ValueKind() != GX_CELLVALUE_INLINESTR)
        return 0;
    strcpy(pszBuffer, GXCellText(p));
    return 1;
}

// A text of nCapacity - 1 characters still fits with its terminator and is copied whole: the
// callers size their buffers for the longest text they take (GX_MAX_TEXT + 1 for a condition),
// and refusing one character earlier would turn the longest such text into an error.
void GXCopyString(char* pszDest, const char* pszSource, int nCapacity)
{
    int n = (int)strlen(pszSource);
    // With nCapacity 8, seven characters and the terminator fit; eight characters take the error
    // path.
    if (n >= nCapacity)
    {
        // The part that fits is copied and terminated before the error is raised, so the buffer
        // holds a proper string even when the exception is caught further up. nCapacity must be at
        // least 1.
        memcpy(pszDest, pszSource, nCapacity - 1);
        pszDest[nCapacity - 1] = 0;
        GXRaiseFunctionError(GX_ERR_STRTOOLONG);
    }
    memcpy(pszDest, pszSource, n + 1);
}

// Adds to a string already in the buffer; nCapacity is the size of the whole buffer, not of the
// room left.
void GXAppendString(char* pszDest, const char* pszSource, int nCapacity)
{
    int n = (int)strlen(pszDest);
    // Makes sure GXCopyString gets a capacity of at least 1.
    if (n >= nCapacity)
        GXRaiseFunctionError(GX_ERR_STRTOOLONG);
    // The room left includes the old terminator, which is overwritten: with a capacity of 10 and 6
    // characters present, 4 bytes remain and a text of up to 3 characters fits.
    GXCopyString(pszDest + n, pszSource, nCapacity - n);
}
