// Matrix routines of the array functions and the least-squares fits, and the array result.
#include "grid/formula/MatrixRoutines.h"
#include "grid/formula/CellStore.h"
#include "grid/formula/FunctionSupport.h"
#include "grid/core/Style.h"
#include <algorithm>
#include <cmath>
#include <string.h>

// Supplies the matrix arithmetic behind the array functions and writes array results into the
// sheet. CGXTempMatrix owns its temporary storage and frees it here, also when an error leaves a
// function by exception. GXInvertMatrix and GXDeterminant both start from GXDecomposeLU, which
// replaces the matrix with its factors; GXEigen destroys its input too. Multiplication, inversion
// and eigenvalues signal failure by a 0 × 0 result, which callers must test. GXWriteArrayResult
// works relative to the current cell and leaves that cell itself to the caller.
CGXTempMatrix::~CGXTempMatrix()
{
    if (m.pData != NULL)
        GXFreeTempArray(&m);
}

// Drops the previous contents first. A routine that allocates its result before reading its input
// must therefore not be given the same matrix for both.
void CGXTempMatrix::Alloc(int nRows, int nCols)
{
    if (m.pData != NULL)
        GXFreeTempArray(&m);
    m.nRows = nRows;
    m.nCols = nCols;
    GXAllocTempArray(&m);
}

void GXReadMatrix(const GX_RANGE& range, CGXTempMatrix& result, BOOL bTransposed)
{
    // A range with more cells than the sheet stores must contain an empty one, which would be
    // refused below anyway. Testing first avoids allocating a huge matrix for it.
    if (range.CellCount() > (unsigned long long)GXCountPoolCells(GXGetCurrentSheet(), GX_POOL_ALL))
        GXRaiseFunctionError(GX_ERR_MATRIXVALUE);
    int nRows = (int)(range.Bottom() - range.Row1() + 1), nCols = (int)(range.Right() - range.Col1() + 1);
    if (bTransposed)
        result.Alloc(nCols, nRows);
    else
        result.Alloc(nRows, nCols);
    for (int i = 0; i < nRows; i++)
        for (int j = 0; j < nCols; j++)
        {
            double d;
            if (!GXGetCellNumber(range.Row1() + i, range.Col1() + j, &d))
                GXRaiseFunctionError(GX_ERR_MATRIXVALUE);
            (bTransposed ? result.At(j, i) : result.At(i, j)) = d;
        }
}

void GXTransposeMatrix(const CGXTempMatrix& a, CGXTempMatrix& result)
{
    result.Alloc(a.Cols(), a.Rows());
    for (int i = 0; i < a.Rows(); i++)
        for (int j = 0; j < a.Cols(); j++)
            result.At(j, i) = a.At(i, j);
}

void GXMultiplyMatrices(const CGXTempMatrix& a, const CGXTempMatrix& b, CGXTempMatrix& result)
{
    if (a.Cols() != b.Rows())
    {
        result.Alloc(0, 0);
        return;
    }
    result.Alloc(a.Rows(), b.Cols());
    for (int i = 0; i < a.Rows(); i++)
        for (int j = 0; j < b.Cols(); j++)
        {
            double d = 0;
            for (int k = 0; k < a.Cols(); k++)
                d += a.At(i, k) * b.At(k, j);
            result.At(i, j) = d;
        }
}

// Computes the transpose of a times b without building the transpose: the sum runs down column i
// of a and column j of b, so the row counts must agree.
void GXMultiplyTransposed(const CGXTempMatrix& a, const CGXTempMatrix& b, CGXTempMatrix& result)
{
    if (a.Rows() != b.Rows())
    {
        result.Alloc(0, 0);
        return;
    }
    result.Alloc(a.Cols(), b.Cols());
    for (int i = 0; i < a.Cols(); i++)
        for (int j = 0; j < b.Cols(); j++)
        {
            double d = 0;
            for (int k = 0; k < a.Rows(); k++)
                d += a.At(k, i) * b.At(k, j);
            result.At(i, j) = d;
        }
}

// Factors a in place, column by column, with row exchanges. Afterwards U lies on and above the
// diagonal and the multipliers of L below it, whose own diagonal of ones is not stored. FALSE
// means singular or too close to it, and a is then left partly or wholly overwritten.
BOOL GXDecomposeLU(CGXTempMatrix& a, GX_LU& lu)
{
    int n = a.Rows();
    std::vector<double> scale(n);
    lu.aPivot.assign(n, 0);
    lu.dSign = 1;
    for (int i = 0; i < n; i++)
    {
        // Each row is weighed by its largest element, so that a row of big numbers does not win
        // the pivot choice by size alone. A row of zeros makes the matrix singular.
        double big = 0;
        for (int j = 0; j < n; j++)
            big = fmax(big, fabs(a.At(i, j)));
        if (big == 0)
            return FALSE;
        scale[i] = 1 / big;
    }
    for (int j = 0; j < n; j++)
    {
        // Elements above the diagonal come first, since those below use them in their sums.
        for (int i = 0; i < j; i++)
        {
            double sum = a.At(i, j);
            for (int k = 0; k < i; k++)
                sum -= a.At(i, k) * a.At(k, j);
            a.At(i, j) = sum;
        }
        double big = 0;
        int iMax = j;
        for (int i = j; i < n; i++)
        {
            double sum = a.At(i, j);
            for (int k = 0; k < j; k++)
                sum -= a.At(i, k) * a.At(k, j);
            a.At(i, j) = sum;
            if (scale[i] * fabs(sum) >= big) // ties go to the later row
            {
                big = scale[i] * fabs(sum);
                iMax = i;
            }
        }
        // Whole rows are exchanged, including multipliers already stored, so L stays consistent.
        // Each exchange flips the sign of the determinant.
        if (iMax != j)
        {
            for (int k = 0; k < n; k++)
            {
                double d = a.At(iMax, k);
                a.At(iMax, k) = a.At(j, k);
                a.At(j, k) = d;
            }
            lu.dSign = -lu.dSign;
            // Only the displaced row still needs its scale; the row now at j is finished as a
            // pivot candidate.
            scale[iMax] = scale[j];
        }
        lu.aPivot[j] = iMax;
        if (a.At(j, j) == 0)
            return FALSE;
        double inverse = 1 / a.At(j, j);
        for (int i = j + 1; i < n; i++)
            a.At(i, j) *= inverse;
    }
    double dMin = HUGE_VAL, dMax = 0;
    for (int i = 0; i < n; i++)
    {
        dMin = fmin(dMin, fabs(a.At(i, i)));
        dMax = fmax(dMax, fabs(a.At(i, i)));
    }
    // Also refuses a matrix whose smallest pivot is negligible beside the largest, where rounding
    // error would swamp the solution.
    return !(dMax + dMin == dMax || dMax / dMin > 1e15);
}

// Solves for one right-hand side, which b holds on entry and the solution replaces. It needs the
// factors and pivots of a successful GXDecomposeLU.
void GXSolveLU(const CGXTempMatrix& a, const GX_LU& lu, double* b)
{
    int n = a.Rows(), iFirst = -1;
    for (int i = 0; i < n; i++)
    {
        // Repeats the row exchanges of the decomposition on b, in the same order, while
        // substituting forward. L has ones on its diagonal, so no division is needed.
        int ip = lu.aPivot[i];
        double sum = b[ip];
        b[ip] = b[i];
        // iFirst marks the first nonzero element. The zeros before it add nothing to the sums,
        // which saves work on the unit columns of GXInvertMatrix.
        if (iFirst >= 0)
            for (int j = iFirst; j < i; j++)
                sum -= a.At(i, j) * b[j];
        else if (sum != 0)
            iFirst = i;
        b[i] = sum;
    }
    // Back substitution through U, from the last unknown up.
    for (int i = n - 1; i >= 0; i--)
    {
        double sum = b[i];
        for (int j = i + 1; j < n; j++)
            sum -= a.At(i, j) * b[j];
        b[i] = sum / a.At(i, i);
    }
}

void GXInvertMatrix(CGXTempMatrix& a, CGXTempMatrix& result)
{
    GX_LU lu;
    int n = a.Rows();
    if (!GXDecomposeLU(a, lu))
    {
        result.Alloc(0, 0);
        return;
    }
    result.Alloc(n, n);
    std::vector<double> col(n);
    for (int j = 0; j < n; j++)
    {
        // Solving against column j of the identity matrix yields column j of the inverse. The
        // column is refilled each time because GXSolveLU overwrites it.
        std::fill(col.begin(), col.end(), 0.0);
        col[j] = 1;
        GXSolveLU(a, lu, col.data());
        for (int i = 0; i < n; i++)
            result.At(i, j) = col[i];
    }
}

double GXDeterminant(CGXTempMatrix& a)
{
    GX_LU lu;
    if (!GXDecomposeLU(a, lu))
        return 0;
    // The product of the pivots, with the sign of the row exchanges. For rows (1, 2) and (3, 4)
    // the rows swap, the pivots are 3 and 2/3, and -1 * 3 * 2/3 gives -2.
    double d = lu.dSign;
    for (int i = 0; i < a.Rows(); i++)
        d *= a.At(i, i);
    return d;
}

void GXWriteArrayResult(const CGXTempMatrix& a)
{
    int nSheet = GXGetCurrentSheet();
    GX_SHEET_CONTEXT* c = GXGetSheetContext(nSheet);
    DWORD nRow, nCol;
    GXGetCurrentCell(nRow, nCol);
    // The whole block must fit in the sheet before anything is written.
    if (a.Rows() < 1 || a.Cols() < 1 || (unsigned long long)nRow + a.Rows() - 1 > GX_MAX_ROW ||
        (unsigned long long)nCol + a.Cols() - 1 > GX_MAX_COL)
        GXRaiseFunctionError(GX_ERR_BADCELLREF);
    // A number beyond the largest, or none, has no formula text that reads back: the result is
    // refused whole, as such a result of a formula is.
    for (int i = 0; i < a.Rows(); i++)
        for (int j = 0; j < a.Cols(); j++)
            if (!std::isfinite(a.At(i, j)))
                GXRaiseFunctionError(GX_ERR_IEEE);
    // One constant-number formula on the stack serves all cells; only its value changes, so each
    // cell must receive its own copy from GXCopyFormula.
    GX_EXPR_NODE node;
    memset(&node, 0, sizeof(node));
    node.nKind = GX_NODE_NUMBER;
    node.nLink1 = node.nLink2 = GX_NO_NODE;
    GX_FORMULA formula = {0, GX_NO_NODE, GX_NO_NODE, 1, &node, NULL};
    for (int i = 0; i < a.Rows(); i++)
        for (int j = 0; j < a.Cols(); j++)
        {
            // The first element belongs to the cell being calculated, whose value the caller
            // returns.
            if (i == 0 && j == 0)
                continue;
            DWORD r = nRow + i, k = nCol + j;
            GX_CELL* pOld = GXFindCellRecord(nSheet, r, k);
            CObject* pAttached = NULL;
            if (c->bKeepUndo)
            {
                if (pOld != NULL)
                {
                    GXUnlinkCellRecord(nSheet, pOld);
                    GXSaveForUndo(nSheet, pOld);
                    // The saved record keeps its style for undo, so the new cell takes a clone. An
                    // attached object that is not a CGXStyle is not carried over.
                    CGXStyle* pStyle = dynamic_cast<CGXStyle*>(pOld->pAttached);
                    pAttached = pStyle ? pStyle->Clone() : NULL;
                }
                else
                {
                    // A cell that had no record is saved as a placeholder with just its position,
                    // so the undo data covers it as well.
                    GX_CELL* pPlaceholder = GXAllocCellRecord(GXGetPool(c, GX_POOL_PLACEHOLDER));
                    pPlaceholder->nRow = r;
                    pPlaceholder->nCol = k;
                    GXSaveForUndo(nSheet, pPlaceholder);
                }
            }
            else if (pOld != NULL)
            {
                GXUnlinkCellRecord(nSheet, pOld);
                // Without undo the attached object moves to the new cell; it has to be taken
                // before the old record is freed.
                pAttached = GXTakeAttachedObject(pOld);
                GXFreeCellRecord(pOld);
            }
            node.dValue = a.At(i, j);
            GX_CELL* pCell = GXAllocCellRecord(GXGetPool(c, GX_POOL_FORMULA));
            pCell->nRow = r;
            pCell->nCol = k;
            pCell->dwFlags |= GX_CONTENT_FORMULA | GX_CF_CURRENT | GX_CF_CHANGED;
            pCell->SetValueKind(GX_CELLVALUE_NUMBER);
            pCell->dValue = node.dValue;
            pCell->pFormula = GXCopyFormula(&formula);
            pCell->nStamp = c->nGeneration;
            pCell->pAttached = pAttached;
            GXInsertCellRecord(nSheet, pCell);
        }
    if (c->bKeepUndo)
    {
        // The recorded block includes the formula's own cell, although the loop skipped it.
        c->undoBlock = GXBoxRef(nRow, nCol, nRow + a.Rows() - 1, nCol + a.Cols() - 1);
        c->bUndoBlock = 1;
    }
}

// Compares each pair across the diagonal with a tolerance relative to the larger one: near 1000 a
// difference of up to 1e-7 passes. Two zeros are equal, but zero against any other number is not.
int GXIsNotSymmetric(const CGXTempMatrix& a)
{
    for (int i = 0; i < a.Rows(); i++)
        for (int j = 0; j < i; j++)
        {
            double x = a.At(i, j), y = a.At(j, i);
            if (fabs(x - y) > 1e-10 * fmax(fabs(x), fabs(y)))
                return 1;
        }
    return 0;
}

namespace
{
// sqrt(a² + b²) from the larger magnitude, so that the squares do not overflow.
double Hypot(double a, double b)
{
    double x = fabs(a), y = fabs(b);
    if (x > y)
        return x * sqrt(1 + (y / x) * (y / x));
    // Two zeros are answered first, since x / y would be 0 / 0. For 3 and 4 this is 4 * sqrt(1 +
    // 0.5625) = 5.
    return y == 0 ? 0 : y * sqrt(1 + (x / y) * (x / y));
}

const int kMaxEigenSteps = 30;
} // namespace

// Finds the eigenvalues of a symmetric matrix in two stages: reduction to tridiagonal form, then
// QL iteration on the diagonal d and the off-diagonal e. Only the lower triangle of a is read, and
// it is overwritten. The result is an n × 1 column in the order the iteration leaves, not sorted.
void GXEigen(CGXTempMatrix& a, CGXTempMatrix& result)
{
    int n = a.Rows();
    std::vector<double> d(n), e(n);
    // Householder reduction to tridiagonal form, diagonal and off-diagonal only.
    for (int i = n - 1; i > 0; i--)
    {
        int l = i - 1;
        double h = 0, scale = 0;
        if (l > 0)
        {
            // Dividing the row by its absolute sum keeps the squares in h from overflowing or
            // vanishing. A sum of 0 means there is nothing to eliminate.
            for (int k = 0; k <= l; k++)
                scale += fabs(a.At(i, k));
            if (scale == 0)
                e[i] = a.At(i, l);
            else
            {
                for (int k = 0; k <= l; k++)
                {
                    a.At(i, k) /= scale;
                    h += a.At(i, k) * a.At(i, k);
                }
                double f = a.At(i, l);
                // g takes the sign opposite to f, so that f - g adds magnitudes and loses no
                // digits.
                double g = f >= 0 ? -sqrt(h) : sqrt(h);
                e[i] = scale * g;
                h -= f * g;
                a.At(i, l) = f - g;
                f = 0;
                for (int j = 0; j <= l; j++)
                {
                    // Multiplies the remaining submatrix by the Householder vector in row i. The
                    // second loop swaps its indices to stay in the lower triangle. Elements 0 to l
                    // of e serve as scratch space here and get their final values in later passes.
                    g = 0;
                    for (int k = 0; k <= j; k++)
                        g += a.At(j, k) * a.At(i, k);
                    for (int k = j + 1; k <= l; k++)
                        g += a.At(k, j) * a.At(i, k);
                    e[j] = g / h;
                    f += e[j] * a.At(i, j);
                }
                double hh = f / (h + h);
                for (int j = 0; j <= l; j++)
                {
                    f = a.At(i, j);
                    e[j] = g = e[j] - hh * f;
                    // Subtracts the symmetric rank-two update, again for the lower triangle only.
                    for (int k = 0; k <= j; k++)
                        a.At(j, k) -= f * e[k] + g * a.At(i, k);
                }
            }
        }
        else
            e[i] = a.At(i, l);
    }
    for (int i = 0; i < n; i++)
        d[i] = a.At(i, i);
    // Implicit QL with shifts.
    for (int i = 1; i < n; i++)
        e[i - 1] = e[i];
    if (n > 0)
        e[n - 1] = 0;
    for (int l = 0; l < n; l++)
    {
        int nSteps = 0, m;
        do
        {
            // Looks for the first link too small to change the sum of its neighbours. If that is
            // at l itself, d[l] is final; otherwise the block from l to m gets another step.
            for (m = l; m < n - 1; m++)
            {
                double dd = fabs(d[m]) + fabs(d[m + 1]);
                if (fabs(e[m]) + dd == dd)
                    break;
            }
            if (m != l)
            {
                // Allows thirty steps for each eigenvalue, then gives up with an empty result.
                if (nSteps++ == kMaxEigenSteps)
                {
                    result.Alloc(0, 0);
                    return;
                }
                // Derives the shift from the first two rows of the block. e[l] cannot be zero
                // here, because the search above would then have stopped at l.
                double g = (d[l + 1] - d[l]) / (2 * e[l]);
                double r = sqrt(g * g + 1);
                g = d[m] - d[l] + e[l] / (g + (g >= 0 ? fabs(r) : -fabs(r)));
                double s = 1, c = 1, p = 0;
                int i;
                // Works from the bottom of the block up to l, with one plane rotation per row to
                // restore the tridiagonal form.
                for (i = m - 1; i >= l; i--)
                {
                    double f = s * e[i], b = c * e[i];
                    e[i + 1] = r = Hypot(f, g);
                    // A zero radius leaves no rotation to build and would divide by zero below, so
                    // the matrix is split at this point.
                    if (r == 0)
                    {
                        d[i + 1] -= p;
                        e[m] = 0;
                        break;
                    }
                    s = f / r;
                    c = g / r;
                    g = d[i + 1] - p;
                    r = (d[i] - g) * s + 2 * c * b;
                    d[i + 1] = g + (p = s * r);
                    g = c * r - b;
                }
                // After such an early exit the closing updates do not apply. The continue goes to
                // the loop condition, where m still differs from l, so the search starts again.
                if (r == 0 && i >= l)
                    continue;
                d[l] -= p;
                e[l] = g;
                e[m] = 0;
            }
        } while (m != l);
    }
    result.Alloc(n, 1);
    for (int i = 0; i < n; i++)
        result.At(i, 0) = d[i];
}
