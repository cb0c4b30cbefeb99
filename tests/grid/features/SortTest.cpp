// Sorting rows and columns: the kind of a key found from its texts, header double clicks that
// switch between ascending and descending, equal keys keeping their order, undo, and the cases
// that change nothing.
#include "FeatureTestApp.h"
#include "grid/core/CompactData.h"
#include "grid/core/Control.h"
#include "grid/core/GridParam.h"
#include "grid/core/LongOperation.h"
#include "grid/core/StylesMap.h"
#include "grid/features/GridSortImp.h"
#include "grid/features/SortInfoArray.h"
#include "grid/features/SortKeyRecord.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <mbstring.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// A date as the user's short date format writes it.
std::string Date(WORD y, WORD m, WORD d)
{
    SYSTEMTIME st = {};
    st.wYear = y;
    st.wMonth = m;
    st.wDay = d;
    char sz[64] = "";
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, NULL, sz, sizeof(sz));
    return sz;
}

struct SortGrid : GridWindow
{
    CGXGridCore& g;
    explicit SortGrid(const std::vector<std::string>& keys) : GridWindow(400, 300), g(*grid)
    {
        g.SetRowCount((ROWCOL)keys.size(), GX_NOREDRAW);
        g.SetColCount(2, GX_NOREDRAW);
        for (ROWCOL r = 1; r <= keys.size(); r++)
        {
            g.SetValueRange(CGXCellRange(r, 1), keys[r - 1].c_str(), gxOverride, 0, GX_NOREDRAW);
            g.SetValueRange(CGXCellRange(r, 2), ("r" + std::to_string(r)).c_str(), gxOverride, 0,
                            GX_NOREDRAW);
            g.SetValueRange(CGXCellRange(0, 0), "", gxOverride, 0, GX_NOREDRAW);
        }
        g.GetParam()->m_bSortRowsOnDblClk = TRUE;
        g.GetParam()->m_bSortColsOnDblClk = TRUE;
        g.GetParam()->ClearUndoList();
        grid->UpdateWindow();
    }
    // Column c of every row.
    std::string Column(ROWCOL c)
    {
        std::string s;
        for (ROWCOL r = 1; r <= g.GetRowCount(); r++)
            s += std::string(r > 1 ? "," : "") + (LPCTSTR)g.GetStoredValueText(r, c);
        return s;
    }
    BOOL DblClkHeader(ROWCOL nRow, ROWCOL nCol)
    {
        return g.OnLButtonDblClkRowCol(nRow, nCol, 0, CPoint(1, 1));
    }
};
} // namespace

TEST(GridSort, TheKindOfAKeyComesFromItsTexts)
{
    struct Case
    {
        std::vector<std::string> keys;
        std::string sorted;
    } cases[] = {
        {{"10", "9", "100", "-4"}, "-4,9,10,100"}, // numbers, not texts
        {{"10", "9", "a", "100"}, "10,100,9,a"},   // one letter: texts
        {{"3-4", "10", "9"}, "10,3-4,9"},          // a minus inside: texts
        {{"5", "", "-2"}, "-2,,5"},                // empty counts as 0
        {{Date(2022, 1, 2), Date(2021, 12, 1), Date(2021, 3, 15)},
         (Date(2021, 3, 15) + "," + Date(2021, 12, 1) + "," + Date(2022, 1, 2)).c_str()}, // dates
        {{"b", "B", "a"}, "a,b,B"}, // case ignored, equal keys keep their order
        // Plain numbers and those only the system's conversion reads (separators, exponents,
        // more than 15 digits) in one order.
        {{"1.5", "0.05", "1,000", "-0.25", "999", "007", "0.5"}, "-0.25,0.05,0.5,1.5,007,999,1,000"},
        {{"1234567890123456789", "1e3", "999999999999999", "1000000000000000", "1001"},
         "1e3,1001,999999999999999,1000000000000000,1234567890123456789"},
    };
    for (const Case& c : cases)
    {
        SortGrid w(c.keys);
        EXPECT_TRUE(w.DblClkHeader(0, 1));
        EXPECT_EQ(c.sorted, w.Column(1)) << c.sorted;
        EXPECT_TRUE(w.ShowsFreshPaint());
    }
}

TEST(GridSort, TextsComeInTheOrderOfTheRuntimesCollation)
{
    // Signs between the capitals and the small letters, digits, letters beyond ASCII and equal
    // texts in different case, short and past eight letters, alike in their first eight or
    // beginning one another: the order the runtime's collation gives, with or without case.
    const std::vector<std::string> keys = {"_b",
                                           "Zeta",
                                           "zebra",
                                           "[x",
                                           "a",
                                           "\xe9t\xe9",
                                           "Zoo",
                                           "z9",
                                           "A",
                                           "b",
                                           "\xc9T\xc9",
                                           "`q",
                                           "10a",
                                           "zoo",
                                           "~",
                                           "B",
                                           "abcdefgh",
                                           "ABCDEFGH",
                                           "abcdefg",
                                           "abcdefghi",
                                           "abcdefgh\xe9",
                                           "abcdefgh_",
                                           "abcdefgH~",
                                           "abcdefgh",
                                           "zebra crossing",
                                           "Zebra Crossing",
                                           "zebra crossinG",
                                           "zebra cross",
                                           "\xe9t\xe9 en ville",
                                           "\xe9t\xe9 en Ville",
                                           "\xe9t\xe9 en vill\xe9"};
    for (BOOL bCase : {FALSE, TRUE})
    {
        std::vector<std::string> expected = keys;
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            const unsigned char* s1 = (const unsigned char*)a.c_str();
            const unsigned char* s2 = (const unsigned char*)b.c_str();
            return (bCase ? _mbscoll(s1, s2) : _mbsicoll(s1, s2)) < 0;
        });
        std::string strExpected;
        for (const std::string& k : expected)
            strExpected += (strExpected.empty() ? "" : ",") + k;
        SortGrid w(keys);
        CGXSortInfoArray info;
        CGXSortInfoEntry e = {};
        e.nRC = 1;
        e.sortType = gxSortAlpha;
        e.sortOrder = gxSortAscending;
        e.bCase = bCase;
        info.Add(e);
        w.g.SortRows(CGXCellRange().SetTable(), info);
        EXPECT_EQ(strExpected, w.Column(1)) << (bCase ? "with case" : "without case");
    }
}

TEST(GridSort, ThreeKeysOfEachKindInEitherOrder)
{
    // Texts alike in their first eight letters, numbers equal but for their sign (0 and -0) and
    // dates, first, second and third, each ascending and descending: the order of a plain sort
    // that compares the keys one by one, equal rows keeping their order.
    const std::vector<std::string> texts = {"sortierte", "Sortierten", "sortiert", "sortierte", "SORTIERTE",
                                            "a",         "sortierten", "sortiert", "b",         "sortierte"};
    const std::vector<std::string> numbers = {"0", "-0", "2", "-1.5", "0", "2", "-0", "1e3", "0", "-1.5"};
    const std::vector<std::string> dates = {
        Date(2021, 3, 1), Date(2020, 1, 2), Date(2021, 3, 1), Date(2020, 1, 2), Date(2020, 1, 2),
        Date(2021, 3, 1), Date(2020, 1, 2), Date(2021, 3, 1), Date(2021, 3, 1), Date(2020, 1, 2)};
    const size_t nRows = texts.size();
    auto compareText = [](const std::string& a, const std::string& b) {
        return _mbsicoll((const unsigned char*)a.c_str(), (const unsigned char*)b.c_str());
    };
    auto compareNumber = [](const std::string& a, const std::string& b) {
        double d1 = atof(a.c_str()), d2 = atof(b.c_str());
        return d1 < d2 ? -1 : d1 > d2 ? 1 : 0;
    };
    const std::string strLater = Date(2021, 3, 1);
    auto compareDate = [&](const std::string& a, const std::string& b) {
        return a == b ? 0 : a == strLater ? 1 : -1;
    };
    const std::vector<std::string>* columns[] = {&texts, &numbers, &dates};
    std::function<int(const std::string&, const std::string&)> compare[] = {compareText, compareNumber,
                                                                            compareDate};
    const int orders[][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}};
    for (const auto& order : orders)
        for (DWORD nDescending : {0u, 7u, 2u, 5u})
        {
            SortGrid w(std::vector<std::string>(nRows, ""));
            w.g.SetColCount(4, GX_NOREDRAW);
            for (ROWCOL r = 1; r <= nRows; r++)
            {
                for (ROWCOL c = 1; c <= 3; c++)
                    w.g.SetValueRange(CGXCellRange(r, c), (*columns[c - 1])[r - 1].c_str(), gxOverride, 0,
                                      GX_NOREDRAW);
                w.g.SetValueRange(CGXCellRange(r, 4), ("r" + std::to_string(r)).c_str(), gxOverride, 0,
                                  GX_NOREDRAW);
            }
            CGXSortInfoArray info;
            info.SetSize(3);
            for (int i = 0; i < 3; i++)
                info[i] = {(DWORD)order[i] + 1,
                           gxSortDetermine,
                           (nDescending >> i) & 1 ? (DWORD)gxSortDescending : (DWORD)gxSortAscending,
                           0,
                           0,
                           0,
                           0};
            w.g.SortRows(CGXCellRange().SetTable(), info, GX_NOREDRAW);

            std::vector<size_t> rows(nRows);
            for (size_t r = 0; r < nRows; r++)
                rows[r] = r;
            std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
                for (int i = 0; i < 3; i++)
                {
                    int n = compare[order[i]]((*columns[order[i]])[a], (*columns[order[i]])[b]);
                    if (n != 0)
                        return ((nDescending >> i) & 1) ? n > 0 : n < 0;
                }
                return false;
            });
            std::string strExpected;
            for (size_t r : rows)
                strExpected += (strExpected.empty() ? "r" : ",r") + std::to_string(r + 1);
            EXPECT_EQ(strExpected, w.Column(4)) << order[0] << order[1] << order[2] << " " << nDescending;
            EXPECT_EQ((DWORD)gxSortAlpha, info[0 == order[0] ? 0 : 0 == order[1] ? 1 : 2].sortType);
            EXPECT_EQ((DWORD)gxSortDateTime, info[2 == order[0] ? 0 : 2 == order[1] ? 1 : 2].sortType);
        }
}

TEST(GridSort, DoubleClicksSwitchTheOrderAndUndoPutsItBack)
{
    SortGrid w({"2", "10", "1", "10"});
    CGXGridParam* p = w.g.GetParam();
    EXPECT_TRUE(w.DblClkHeader(0, 1));
    EXPECT_EQ("1,2,10,10", w.Column(1));
    EXPECT_EQ("r3,r1,r2,r4", w.Column(2));
    EXPECT_EQ(1, p->m_nLastSortCol);
    EXPECT_EQ(-1, p->m_nLastSortRow);
    EXPECT_TRUE(p->m_bLastSortAscending);
    EXPECT_TRUE(w.DblClkHeader(0, 1));
    EXPECT_EQ("10,10,2,1", w.Column(1));
    EXPECT_EQ("r2,r4,r1,r3", w.Column(2)); // equal keys keep their order descending too
    EXPECT_FALSE(p->m_bLastSortAscending);
    EXPECT_TRUE(w.DblClkHeader(0, 1));
    EXPECT_EQ("1,2,10,10", w.Column(1));
    // Undo brings back each order before.
    ASSERT_TRUE(w.g.Undo());
    EXPECT_EQ("r2,r4,r1,r3", w.Column(2));
    ASSERT_TRUE(w.g.Undo());
    ASSERT_TRUE(w.g.Undo());
    EXPECT_EQ("r1,r2,r3,r4", w.Column(2));
    EXPECT_TRUE(w.ShowsFreshPaint());
    // Without the switch a header double click does not sort; a cell is no header.
    p->m_bSortRowsOnDblClk = FALSE;
    EXPECT_FALSE(w.DblClkHeader(0, 1));
    EXPECT_FALSE(w.DblClkHeader(2, 2));
    EXPECT_EQ("r1,r2,r3,r4", w.Column(2));
}

TEST(GridSort, ColumnsByARowHeaderAndRowsByTwoKeys)
{
    SortGrid w({"b", "a", "b"});
    w.g.SetColCount(3);
    for (ROWCOL c = 1; c <= 3; c++)
        w.g.SetValueRange(CGXCellRange(1, c), std::to_string(4 - c).c_str());
    EXPECT_TRUE(w.DblClkHeader(1, 0));
    EXPECT_EQ(CString("1"), w.g.GetStoredValueText(1, 1));
    EXPECT_EQ(CString("3"), w.g.GetStoredValueText(1, 3));
    EXPECT_EQ(1, w.g.GetParam()->m_nLastSortRow);
    EXPECT_EQ(-1, w.g.GetParam()->m_nLastSortCol);

    SortGrid k({"b", "a", "b", "a"});
    CGXSortInfoArray info;
    info.SetSize(2);
    info[0] = {1, gxSortAlpha, gxSortAscending, 0, 0, 0, 0};
    info[1] = {2, gxSortDetermine, gxSortDescending, 0, 0, 0, 0};
    CGXCellRange table;
    k.g.SortRows(table.SetTable(), info);
    EXPECT_EQ("a,a,b,b", k.Column(1));
    EXPECT_EQ("r4,r2,r3,r1", k.Column(2));
    EXPECT_EQ((DWORD)gxSortAlpha, info[1].sortType); // "r1" ... are texts

    // A number key after a number or a text key: each row keeps its own numbers, and the second
    // key alone reverses the rows of each pair of equal first keys.
    struct
    {
        std::vector<std::string> first;
        const char* pszFirstSorted;
        DWORD firstType;
    } cases[] = {{{"2", "1", "2", "1"}, "1,1,2,2", gxSortNumeric},
                 {{"b", "a", "b", "a"}, "a,a,b,b", gxSortAlpha}};
    for (const auto& c : cases)
    {
        SortGrid n(c.first);
        const char* apszSecond[] = {"5", "20", "10", "30"};
        for (ROWCOL r = 1; r <= 4; r++)
            n.g.SetValueRange(CGXCellRange(r, 2), apszSecond[r - 1]);
        info[0] = {1, gxSortDetermine, gxSortAscending, 0, 0, 0, 0};
        info[1] = {2, gxSortDetermine, gxSortDescending, 0, 0, 0, 0};
        n.g.SortRows(table.SetTable(), info);
        EXPECT_EQ(c.pszFirstSorted, n.Column(1));
        EXPECT_EQ("30,20,10,5", n.Column(2));
        EXPECT_EQ(c.firstType, info[0].sortType);
        EXPECT_EQ((DWORD)gxSortNumeric, info[1].sortType);
    }
}

TEST(GridSort, NothingChangesWithoutRowsOrComponentsOrWhenAborted)
{
    {
        SortGrid w({"2"});
        EXPECT_TRUE(w.DblClkHeader(0, 1));
        EXPECT_EQ("2", w.Column(1));
        EXPECT_EQ(0, w.g.GetParam()->GetUndoList().GetCount());
    }
    {
        SortGrid w({"2", "1"});
        CGXAppData* pApp = GXGetAppData();
        CGXAbstractGridSortMoveDataImp* pOld = pApp->m_pSortMoveDataImp;
        pApp->m_pSortMoveDataImp = NULL;
        EXPECT_TRUE(w.DblClkHeader(0, 1));
        pApp->m_pSortMoveDataImp = pOld;
        EXPECT_EQ("2,1", w.Column(1));
        EXPECT_EQ(0, w.g.GetParam()->GetUndoList().GetCount());
    }
    {
        // Esc during the key collection of a long sort, answered Yes: no row moves.
        SortGrid w({"3", "1", "2"});
        w.g.SetRowCount(65535, GX_NOREDRAW);
        w.g.GetParam()->ClearUndoList();
        CGXLongOperationSettings* s = GXGetLongOperationSettings();
        DWORD dwFirst = s->m_dwTicksFirstTime;
        s->m_dwTicksFirstTime = 0;
        MessageBoxes boxes;
        boxes.Expect(IDYES, "abbrechen?");
        ::PostMessage(w.grid->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        EXPECT_TRUE(w.DblClkHeader(0, 1));
        s->m_dwTicksFirstTime = dwFirst;
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(CString("3"), w.g.GetStoredValueText(1, 1));
        EXPECT_EQ(CString("1"), w.g.GetStoredValueText(2, 1));
        EXPECT_EQ(0, w.g.GetParam()->GetUndoList().GetCount());
    }
    enum Failure
    {
        keyByFramework,
        keyByRuntime,
        orderByRuntime
    };
    for (Failure failure : {keyByFramework, keyByRuntime, orderByRuntime})
    {
        // Memory running out while the keys are read (as the framework or the runtime reports it)
        // or while they are put in order: the sort says so, and no row moves.
        struct FailingSortImp : CGXGridSortImp
        {
            const Failure failure;
            explicit FailingSortImp(Failure f) : failure(f)
            {
            }
            void GetRowSortKeys(CGXGridCore* pGrid, ROWCOL nRow, CGXSortInfoArray& sortInfo,
                                CGXSortKeyRecord& keys) override
            {
                if (nRow == 2 && failure == keyByRuntime)
                    throw std::bad_alloc();
                if (nRow == 2 && failure == keyByFramework)
                    AfxThrowMemoryException();
                CGXGridSortImp::GetRowSortKeys(pGrid, nRow, sortInfo, keys);
            }
            void SortKeys(CGXGridCore* pGrid, CGXSortInfoArray& sortInfo, CPtrArray& apKeyRecords) override
            {
                if (failure == orderByRuntime)
                    throw std::bad_alloc();
                CGXGridSortImp::SortKeys(pGrid, sortInfo, apKeyRecords);
            }
        } failing(failure);
        SortGrid w({"3", "1", "2"});
        struct Installed
        {
            CGXGridCore& g;
            CGXAbstractGridSortImp* pOld;
            ~Installed()
            {
                g.m_pSortImp = pOld;
            }
        } installed{w.g, w.g.m_pSortImp};
        w.g.m_pSortImp = &failing;
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Arbeitsspeicher");
        EXPECT_TRUE(w.DblClkHeader(0, 1));
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ("3,1,2", w.Column(1));
        EXPECT_EQ(0, w.g.GetParam()->GetUndoList().GetCount());
    }
    {
        // Without the sort component nothing sorts and the double click is the grid's.
        SortGrid w({"2", "1"});
        CGXAbstractGridSortImp* pImp = w.g.m_pSortImp;
        w.g.m_pSortImp = NULL;
        EXPECT_FALSE(w.DblClkHeader(0, 1));
        CDWordArray order;
        order.Add(1);
        order.Add(0);
        EXPECT_FALSE(w.g.ApplyRowOrder(CGXCellRange(1, 1, 2, 2), &order));
        w.g.m_pSortImp = pImp;
        EXPECT_EQ("2,1", w.Column(1));
    }
}

namespace
{
// A control whose sort key is its value read backwards.
struct BackwardsKeyControl : CGXControl
{
    using CGXControl::CGXControl;
    void GetTextFromStyle(ROWCOL, ROWCOL, const CGXSortInfoEntry&, const CGXStyle& style,
                          CString& strKey) override
    {
        strKey = style.GetValue();
        strKey.MakeReverse();
    }
};
const WORD kBackwards = 900;

// A grid that reads its sort keys backwards.
struct BackwardsKeyGrid : CGXGridWnd
{
    void GetSortKeyText(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol, const CGXSortInfoEntry& entry,
                        const CGXStyle& style, CString& strKey) override
    {
        CGXGridWnd::GetSortKeyText(pControl, nRow, nCol, entry, style, strKey);
        strKey.MakeReverse();
    }
};

// A grid that composes the values of its cells backwards.
struct BackwardsValueGrid : CGXGridWnd
{
    void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard = TRUE) override
    {
        CGXGridWnd::ComposeStyleRowCol(nRow, nCol, pStyle, bApplyStandard);
        CString str = pStyle->GetValue();
        str.MakeReverse();
        if (pStyle->GetInclude(CGXStyle::ibValue))
            pStyle->SetValue(str);
    }
};

// A grid that reads the values of its first column's cells backwards.
struct BackwardsStoredGrid : CGXGridWnd
{
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode = gxCopy, int nType = 0) override
    {
        BOOL bFound = CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
        if (bFound && nRow > 0 && nCol == 1 && nType == 0 && style.GetInclude(CGXStyle::ibValue))
        {
            CString str = style.GetValue();
            str.MakeReverse();
            style.SetValue(str);
        }
        return bFound;
    }
};

// A grid keeping its cells in the compact data object.
struct CompactKeyGrid : CGXGridWnd
{
    CompactKeyGrid()
    {
        m_pDataClass = RUNTIME_CLASS(CGXCompactData);
    }
};

// A grid that counts the composed styles of the first column's cells below the first row (a
// compose reads the cell's own style, then the table's), composing as the core does.
struct ComposeCountingGrid : CGXGridWnd
{
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, int mode = gxCopy, int nType = 0) override
    {
        if (nType == 0 && mode == gxCopy)
            m_bKeyCell = nCol == 1 && nRow > 1;
        else if (nRow == 0 && nCol == 0 && nType == -1 && mode == gxApplyNew && m_bKeyCell)
            m_nComposed++;
        return CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mode, nType);
    }
    bool m_bKeyCell = false;
    int m_nComposed = 0;
};

// Where a key grid holds its keys: in the first column of the rows sorted, or in the first row
// of the columns sorted (bRows FALSE), the line's name beside (below) each key.
struct KeyLayout
{
    BOOL bRows;
    // The key cells of lines nFirst to nLast.
    CGXCellRange Keys(ROWCOL nFirst, ROWCOL nLast) const
    {
        return bRows ? CGXCellRange(nFirst, 1, nLast, 1) : CGXCellRange(1, nFirst, 1, nLast);
    }
    // Lines nFirst to nLast, whole.
    CGXCellRange Lines(ROWCOL nFirst, ROWCOL nLast) const
    {
        return bRows ? CGXCellRange().SetRows(nFirst, nLast) : CGXCellRange().SetCols(nFirst, nLast);
    }
    // The line across them that holds the keys.
    CGXCellRange KeyLine() const
    {
        return bRows ? CGXCellRange().SetCols(1, 1) : CGXCellRange().SetRows(1, 1);
    }
};

// Lines (r1, r2, ...) holding the keys given, of a grid of the class given, with the control
// reading keys backwards registered.
template <class TGrid> struct KeyGrid : GridWindowOf<TGrid>, KeyLayout
{
    CGXGridCore& g;
    explicit KeyGrid(const std::vector<std::string>& keys, BOOL bFormulas = FALSE, BOOL bRows_ = TRUE)
        : GridWindowOf<TGrid>(400, 300), KeyLayout{bRows_}, g(*this->grid)
    {
        if (bFormulas)
            g.EnableFormulaEngine();
        g.OnGridInitialUpdate();
        g.RegisterControl(kBackwards, new BackwardsKeyControl(&g), FALSE, FALSE);
        const ROWCOL nLines = (ROWCOL)keys.size();
        g.SetRowCount(bRows ? nLines : 2, GX_NOREDRAW);
        g.SetColCount(bRows ? 2 : nLines, GX_NOREDRAW);
        for (ROWCOL n = 1; n <= nLines; n++)
        {
            if (!keys[n - 1].empty())
                g.SetValueRange(Keys(n, n), keys[n - 1].c_str(), gxOverride, 0, GX_NOREDRAW);
            g.SetValueRange(bRows ? CGXCellRange(n, 2) : CGXCellRange(2, n),
                            ("r" + std::to_string(n)).c_str(), gxOverride, 0, GX_NOREDRAW);
        }
    }
    // The lines' names after sorting the lines of the range by their keys.
    std::string Sorted(const CGXCellRange& range = CGXCellRange().SetTable())
    {
        CGXSortInfoArray info;
        info.SetSize(1);
        info[0] = {1, gxSortDetermine, gxSortAscending, 0, 0, 0, 0};
        if (bRows)
            g.SortRows(range, info, GX_NOREDRAW);
        else
            g.SortCols(range, info, GX_NOREDRAW);
        std::string s;
        for (ROWCOL n = 1; n <= (bRows ? g.GetRowCount() : g.GetColCount()); n++)
            s += std::string(n > 1 ? "," : "") +
                 (LPCTSTR)(bRows ? g.GetStoredValueText(n, 2) : g.GetStoredValueText(2, n));
        return s;
    }
};

// The lines' names after a grid of the class given, set up as asked, sorted its lines.
template <class TGrid>
std::string SortedIn(const std::vector<std::string>& keys, BOOL bRows,
                     const std::function<void(CGXGridCore&, const KeyLayout&)>& setUp)
{
    KeyGrid<TGrid> w(keys, FALSE, bRows);
    setUp(w.g, w);
    return w.Sorted();
}

// A grid that gives its first column the control reading keys backwards when it is sent
// kBackwardsColumn; sent kNewDataObject, it takes a new data object holding its cells with the
// keys below the first row written backwards, as a message that switches formulas on replaces
// the data object (the one let go is kept, so that reading it still gives its old keys).
const UINT kBackwardsColumn = WM_APP + 7, kNewDataObject = WM_APP + 8;
struct MessageKeyGrid : CGXGridWnd
{
    std::unique_ptr<CGXData> pLetGo;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kBackwardsColumn)
        {
            SetStyleRange(CGXCellRange().SetCols(1, 1), CGXStyle().SetControl(kBackwards));
            return 0;
        }
        if (message != kNewDataObject)
            return CGXGridWnd::WindowProc(message, wParam, lParam);
        CGXData* pOld = GetParam()->GetData();
        std::unique_ptr<CGXData> pNew(new CGXData);
        *pNew = *pOld;
        for (ROWCOL nRow = 2; nRow <= pNew->QueryRowCount(); nRow++)
        {
            CString strKey = GetStoredValueText(nRow, 1);
            strKey.MakeReverse();
            CGXStyle key;
            key.SetValue(strKey);
            pNew->StoreStyleRowCol(nRow, 1, &key, gxOverride, 0);
        }
        GetParam()->SetDataObject(pOld, FALSE);
        pLetGo.reset(pOld);
        GetParam()->SetDataObject(pNew.release(), TRUE);
        return 0;
    }
};

WORD BackwardsBaseStyle(CGXGridCore& g)
{
    return g.GetParam()->GetStylesMap()->RegisterStyle("Rueckwaerts", CGXStyle().SetControl(kBackwards));
}
} // namespace

TEST(GridSort, AKeyIsWhatTheControlOfTheComposedCellGives)
{
    // Sorted by their own values, "b", "az", "c" come as r2,r1,r3; read backwards as r1,r3,r2. The
    // first line's cell takes every key from its own style: whatever the later lines take from
    // elsewhere must still count.
    const std::vector<std::string> keys = {"b", "az", "c"};
    const std::string plain = "r2,r1,r3", backwards = "r1,r3,r2";
    typedef const KeyLayout& L;
    struct Case
    {
        const char* what;
        std::function<void(CGXGridCore&, L)> setUp;
        std::string sorted;
    } cases[] = {
        {"nothing of their own", [](CGXGridCore&, L) {}, plain},
        {"the later cells' own control",
         [](CGXGridCore& g, L k) { g.SetStyleRange(k.Keys(2, 3), CGXStyle().SetControl(kBackwards)); },
         backwards},
        {"the later lines' control",
         [](CGXGridCore& g, L k) { g.SetStyleRange(k.Lines(2, 3), CGXStyle().SetControl(kBackwards)); },
         backwards},
        {"the later cells' base style",
         [](CGXGridCore& g, L k) {
             g.SetStyleRange(k.Keys(2, 3), CGXStyle().SetBaseStyle(BackwardsBaseStyle(g)));
         },
         backwards},
        {"the later lines' base style",
         [](CGXGridCore& g, L k) {
             g.SetStyleRange(k.Lines(2, 3), CGXStyle().SetBaseStyle(BackwardsBaseStyle(g)));
         },
         backwards},
        {"lines with styles that leave the control",
         [](CGXGridCore& g, L k) { g.SetStyleRange(k.Lines(1, 3), CGXStyle().SetTextColor(RGB(255, 0, 0))); },
         plain},
        {"lines with styles that leave the control to the table's",
         [](CGXGridCore& g, L k) {
             g.SetStyleRange(k.Lines(1, 3), CGXStyle().SetTextColor(RGB(255, 0, 0)));
             g.SetStyleRange(CGXCellRange().SetTable(), CGXStyle().SetControl(kBackwards));
         },
         backwards},
        {"the key line's control",
         [](CGXGridCore& g, L k) { g.SetStyleRange(k.KeyLine(), CGXStyle().SetControl(kBackwards)); },
         backwards},
        {"the key line's base style",
         [](CGXGridCore& g, L k) {
             g.SetStyleRange(k.KeyLine(), CGXStyle().SetBaseStyle(BackwardsBaseStyle(g)));
         },
         backwards},
        {"the table's control",
         [](CGXGridCore& g, L) {
             g.SetStyleRange(CGXCellRange().SetTable(), CGXStyle().SetControl(kBackwards));
         },
         backwards},
        {"the standard style's control",
         [](CGXGridCore& g, L) { g.ChangeDefaultBaseStyle(CGXStyle().SetControl(kBackwards)); }, backwards},
    };
    // Rows and columns sorted, in the plain and the compact data object.
    for (const Case& c : cases)
        for (BOOL bRows : {TRUE, FALSE})
        {
            SCOPED_TRACE(testing::Message() << c.what << (bRows ? ", rows" : ", columns"));
            EXPECT_EQ(c.sorted, SortedIn<CGXGridWnd>(keys, bRows, c.setUp)) << "plain";
            EXPECT_EQ(c.sorted, SortedIn<CompactKeyGrid>(keys, bRows, c.setUp)) << "compact";
        }

    // Grids that give keys, compose or read values in their own ways.
    EXPECT_EQ(backwards, KeyGrid<BackwardsKeyGrid>(keys).Sorted());
    EXPECT_EQ(backwards, KeyGrid<BackwardsValueGrid>(keys).Sorted());
    EXPECT_EQ(backwards, KeyGrid<BackwardsStoredGrid>(keys).Sorted());

    // A header line inside the range is composed as a header, without the key line's control;
    // the lines after it take that control.
    for (BOOL bRows : {TRUE, FALSE})
    {
        KeyGrid<CGXGridWnd> w({"a", "b", "az", "c"}, FALSE, bRows);
        if (bRows)
            w.g.SetFrozenRows(1, 1, GX_NOREDRAW);
        else
            w.g.SetFrozenCols(1, 1, GX_NOREDRAW);
        w.g.SetStyleRange(w.KeyLine(), CGXStyle().SetControl(kBackwards));
        EXPECT_EQ("r1,r2,r4,r3", w.Sorted(w.Lines(1, 4))) << (bRows ? "rows" : "columns");
    }

    // A cell without a value of its own takes its row's, its column's or the standard style's.
    struct
    {
        const char* what;
        CGXCellRange range;
    } from[] = {{"row", CGXCellRange().SetRows(2, 2)},
                {"column", CGXCellRange().SetCols(1, 1)},
                {"table", CGXCellRange().SetTable()}};
    for (const auto& f : from)
    {
        KeyGrid<CGXGridWnd> w({"b", "", "a"});
        w.g.SetStyleRange(f.range, CGXStyle().SetValue("c"));
        EXPECT_EQ("r3,r1,r2", w.Sorted()) << f.what;
    }
    {
        KeyGrid<CGXGridWnd> w({"b", "", "a"});
        w.g.ChangeDefaultBaseStyle(CGXStyle().SetValue("c"));
        EXPECT_EQ("r3,r1,r2", w.Sorted()) << "standard style";
    }

    // Formulas sort by their values.
    EXPECT_EQ("r2,r3,r1", KeyGrid<CGXGridWnd>({"=2*3", "=10-8", "5"}, TRUE).Sorted());
}

TEST(GridSort, CellsWithValuesOfTheirOwnAreReadWithoutComposingTheirStyles)
{
    // The first row's cell is composed for the key; while its control takes the style's value as
    // key, the others are not, else they all are.
    std::vector<std::string> keys;
    for (int i = 0; i < 50; i++)
        keys.push_back(std::to_string((i * 37) % 50));
    KeyGrid<ComposeCountingGrid> w(keys);
    w.g.SetStyleRange(CGXCellRange().SetRows(1, 50), CGXStyle().SetTextColor(RGB(255, 0, 0)));
    w.grid->m_nComposed = 0;
    w.Sorted();
    EXPECT_EQ(CString("0"), w.g.GetStoredValueText(1, 1));
    EXPECT_EQ(0, w.grid->m_nComposed);
    w.g.SetStyleRange(CGXCellRange().SetCols(1, 1), CGXStyle().SetControl(kBackwards));
    w.grid->m_nComposed = 0;
    w.Sorted();
    EXPECT_EQ(49, w.grid->m_nComposed);
}

TEST(GridSort, MessagesDispatchedMidSortHaveTheNextKeysComposedAgain)
{
    // The sort dispatches messages after the first row's keys, and not again for an hour; the
    // first row's key is read before the message, the others after it, from what the message
    // left: the key column given the control reading keys backwards, or a new data object holding
    // those keys backwards. Either way the keys are "b", "za", "ya" (the last one read as the one
    // before it was, once that was found to be its cell's own value).
    const struct
    {
        const char* what;
        UINT message;
    } messages[] = {{"the key column's control changed", kBackwardsColumn},
                    {"the data object replaced", kNewDataObject}};
    CGXLongOperationSettings* s = GXGetLongOperationSettings();
    struct Restored
    {
        CGXLongOperationSettings* s;
        DWORD dwFirst, dwContinued;
        ~Restored()
        {
            s->m_dwTicksFirstTime = dwFirst;
            s->m_dwTicksContinued = dwContinued;
        }
    } restored{s, s->m_dwTicksFirstTime, s->m_dwTicksContinued};
    s->m_dwTicksFirstTime = 0;
    s->m_dwTicksContinued = 3600000;
    for (const auto& m : messages)
    {
        SCOPED_TRACE(m.what);
        KeyGrid<MessageKeyGrid> w({"b", "az", "ay"});
        ASSERT_TRUE(::PostMessage(w.grid->GetSafeHwnd(), m.message, 0, 0));
        EXPECT_EQ("r1,r3,r2", w.Sorted());
        MSG msg;
        EXPECT_FALSE(::PeekMessage(&msg, w.grid->GetSafeHwnd(), m.message, m.message, PM_NOREMOVE));
    }
}

TEST(GridSort, RecordsOfAnotherSortAreOrderedAsTheirsSays)
{
    // Records whose sort info is a copy of the one given but descending come in their own order.
    struct
    {
        DWORD sortType;
        std::vector<std::string> keys;
        std::string sorted;
    } cases[] = {{gxSortNumeric, {"2", "5", "1", "4"}, "5,4,2,1"},
                 {gxSortAlpha, {"b", "e", "a", "d"}, "e,d,b,a"}};
    for (const auto& c : cases)
    {
        CGXSortInfoArray given, theirs;
        given.SetSize(1);
        theirs.SetSize(1);
        given[0] = {1, c.sortType, gxSortAscending, 0, 0, 0, 0};
        theirs[0] = given[0];
        theirs[0].sortOrder = gxSortDescending;
        std::vector<CGXSortKeyRecord> records(c.keys.size());
        std::vector<double> values(c.keys.size());
        CPtrArray apRecords;
        for (size_t k = 0; k < records.size(); k++)
        {
            records[k].m_astrKeys.Add(c.keys[k].c_str());
            values[k] = atof(c.keys[k].c_str());
            records[k].m_adValues = &values[k];
            records[k].m_nIndex = (int)k;
            records[k].m_pSortInfo = &theirs;
            apRecords.Add(&records[k]);
        }
        CGXGridSortImp().SortKeys(NULL, given, apRecords);
        std::string s;
        for (INT_PTR k = 0; k < apRecords.GetSize(); k++)
            s += std::string(k > 0 ? "," : "") + (LPCTSTR)((CGXSortKeyRecord*)apRecords[k])->m_astrKeys[0];
        EXPECT_EQ(c.sorted, s) << c.sortType;
    }
}

TEST(GridSort, AFailedSortGivesBackTheStyleItReadTheKeysInto)
{
    // A grid that runs out of memory reading the key text of row 2.
    struct KeyFailingGrid : CGXGridWnd
    {
        void GetSortKeyText(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol, const CGXSortInfoEntry& entry,
                            const CGXStyle& style, CString& strKey) override
        {
            if (nRow == 2)
                throw std::bad_alloc();
            CGXGridWnd::GetSortKeyText(pControl, nRow, nCol, entry, style, strKey);
        }
    };
    GridWindowOf<KeyFailingGrid> w(400, 300);
    CGXGridCore& g = *w.grid;
    g.OnGridInitialUpdate();
    g.SetRowCount(3, GX_NOREDRAW);
    g.SetColCount(1, GX_NOREDRAW);
    const char* apszKeys[] = {"3", "1", "2"};
    for (ROWCOL r = 1; r <= 3; r++)
        g.SetValueRange(CGXCellRange(r, 1), apszKeys[r - 1], gxOverride, 0, GX_NOREDRAW);
    w.grid->UpdateWindow();
    // Each failed sort leaves the grid as many styles to lend as the one before: none is lost.
    std::vector<size_t> anFree;
    for (int i = 0; i < 2; i++)
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Arbeitsspeicher");
        CGXSortInfoArray info;
        info.SetSize(1);
        info[0] = {1, gxSortDetermine, gxSortAscending, 0, 0, 0, 0};
        CGXCellRange table;
        g.SortRows(table.SetTable(), info);
        EXPECT_EQ(0u, boxes.Pending());
        anFree.push_back(g.m_freeStyles.size());
    }
    EXPECT_GE(anFree[0], 1u);
    EXPECT_EQ(anFree[0], anFree[1]);
    EXPECT_EQ(CString("3"), g.GetStoredValueText(1, 1));
    EXPECT_EQ(CString("1"), g.GetStoredValueText(2, 1));
}

TEST(GridSort, TheInfoArrayGrowsAsTheFrameworkArrays)
{
    CGXSortInfoArray a;
    a.SetSize(1);
    EXPECT_EQ(4, a.GetAllocatedSize()); // at least four
    a.SetSize(40);
    a.SetSize(41);
    EXPECT_EQ(45, a.GetAllocatedSize()); // an eighth of 40, at least four
    EXPECT_EQ(0u, a[40].nRC + a[40].sortType + a[40].bMayBeDate);
    a.SetSize(2, 10);
    a.SetSize(50);
    EXPECT_EQ(55, a.GetAllocatedSize()); // by the ten given
    a.SetSize(56);
    EXPECT_EQ(65, a.GetAllocatedSize());
}
