// The compact data object against the plain one: every kind of style and value comes back as
// stored, alike cells share one style and one text, and the operations it lends its cells for
// (copies and moves of blocks, sorting, archiving, copies of the object) give the plain result.
#include "MemoryUse.h"
#include "grid/core/AppData.h"
#include "grid/core/CompactData.h"
#include "grid/core/UserAttribute.h"
#include "grid/core/DataCopyMoveCellsImp.h"
#include "grid/features/GridDocSerializeImp.h"
#include "grid/features/GridSortMoveDataImp.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every stored cell (headers too) of a data object, as text: place, included attributes, value
// and value type; empty where two objects hold the same. Every place is asked in a small table,
// in a wide one the places either object walks.
std::string Differences(CGXData& a, CGXData& b)
{
    std::string strDiff;
    if (a.QueryRowCount() != b.QueryRowCount() || a.QueryColumnCount() != b.QueryColumnCount())
        return "the counts differ";
    std::vector<std::pair<ROWCOL, ROWCOL>> places;
    if ((a.QueryRowCount() + 1ull) * (a.QueryColumnCount() + 1ull) <= 200000)
    {
        for (ROWCOL r = 0; r <= a.QueryRowCount(); r++)
            for (ROWCOL c = 0; c <= a.QueryColumnCount(); c++)
                places.emplace_back(r, c);
    }
    else
    {
        for (CGXData* pData : {&a, &b})
            pData->ForEachStoredCell(CGXCellRange(0, 0, a.QueryRowCount(), a.QueryColumnCount()),
                                     [&](ROWCOL r, ROWCOL c) { places.emplace_back(r, c); });
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
    }
    for (const auto& place : places)
    {
        const ROWCOL r = place.first, c = place.second;
        CGXStyle sa, sb;
        BOOL bA = a.GetStyleRowCol(r, c, sa, gxCopy, 0), bB = b.GetStyleRowCol(r, c, sb, gxCopy, 0);
        if (bA != bB || (bA && (!sa.IsEqual(sb) || sa.GetValue() != sb.GetValue() ||
                                sa.GetValueType() != sb.GetValueType())))
            strDiff += " " + std::to_string(r) + "," + std::to_string(c) + ":" + (LPCTSTR)sa.GetValue() +
                       "/" + (LPCTSTR)sb.GetValue();
    }
    return strDiff;
}

// The styles a grid's cells take, each made by a function: numbers as the number format writes
// them and as typed, texts, values without text, and the other attributes.
const std::vector<std::function<void(CGXStyle&)>>& StyleMakers()
{
    static const std::vector<std::function<void(CGXStyle&)>> makers = {
        [](CGXStyle& s) { s.SetNumberValue(0.1); },
        [](CGXStyle& s) { s.SetNumberValue(1e300); },
        [](CGXStyle& s) { s.SetNumberValue(-0.0); },
        [](CGXStyle& s) { s.SetNumberValue(123456789012345.0); },
        [](CGXStyle& s) { s.SetNumberValue(1.0 / 3).SetInterior(RGB(0, 255, 255)).SetReadOnly(TRUE); },
        [](CGXStyle& s) { s.SetNumberValue(-2.5e-7).SetFormat(2).SetPlaces(2); },
        [](CGXStyle& s) { s.SetValue("1.50").SetValueType(GX_VT_NUMBER); },
        [](CGXStyle& s) { s.SetValue("1,5"); },
        [](CGXStyle& s) { s.SetValue("007"); },
        [](CGXStyle& s) { s.SetValue("12"); },
        [](CGXStyle& s) { s.SetValue("-12"); },
        [](CGXStyle& s) { s.SetValue("0"); },
        [](CGXStyle& s) { s.SetValue("-0"); },
        [](CGXStyle& s) { s.SetValue("-"); },
        [](CGXStyle& s) { s.SetValue("+7"); },
        [](CGXStyle& s) { s.SetValue("1234567890123"); },
        [](CGXStyle& s) { s.SetValue("12345678901234"); },
        [](CGXStyle& s) { s.SetNumberValue(-86399).SetInterior(RGB(0, 255, 255)); },
        [](CGXStyle& s) { s.SetValue(" 5"); },
        [](CGXStyle& s) { s.SetValue("1e+20"); },
        [](CGXStyle& s) { s.SetValue("inf"); },
        [](CGXStyle& s) { s.SetValue(" EIN ").SetInterior(RGB(0, 255, 255)).SetReadOnly(TRUE); },
        [](CGXStyle& s) { s.SetValue(""); },
        [](CGXStyle& s) { s.SetValue("=A1+1").SetValueType(GX_VT_EXPRESSION); },
        [](CGXStyle& s) { s.SetValueType(GX_VT_NUMBER); },
        [](CGXStyle&) {},
        [](CGXStyle& s) {
            s.SetValue("x").SetControl(5).SetMaxLength(12).SetChoiceList("a\nb").SetItemData(77);
            s.SetBorder(CGXStyle::sideLeft, CGXCellPen(PS_SOLID, 1, RGB(1, 2, 3)));
            s.MergeFont(CGXFont().SetBold(TRUE).SetSize(14));
            s.SetUserAttributeText(7, "eigen");
            s.SetHorizontalAlignment(DT_RIGHT).SetTextColor(RGB(200, 0, 0)).SetBaseStyle(3);
        },
    };
    return makers;
}
} // namespace

TEST(CompactData, EveryStyleComesBackAsStored)
{
    const auto& makers = StyleMakers();
    CGXData plain;
    CGXCompactData compact;
    for (size_t i = 0; i < makers.size(); i++)
        for (CGXData* pData : {(CGXData*)&plain, (CGXData*)&compact})
        {
            CGXStyle s;
            makers[i](s);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 2, &s, gxOverride, 0);
            // Merged over, as a table writes a cell in steps, and partly taken away.
            pData->StoreStyleRowCol((ROWCOL)i + 1, 3, &s, gxOverride, 0);
            CGXStyle other;
            makers[(i + 5) % makers.size()](other);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 3, &other, gxApplyNew, 0);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 4, &s, gxOverride, 0);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 4, &other, gxOverride, 0);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 5, &s, gxOverride, 0);
            pData->StoreStyleRowCol((ROWCOL)i + 1, 5, &other, gxExclude, 0);
        }
    EXPECT_EQ("", Differences(plain, compact));
    // Read by merging into a style that has some attributes already.
    for (size_t i = 0; i < makers.size(); i++)
        for (GXModifyType mt : {gxApplyNew, gxOverride, gxExclude})
        {
            CGXStyle a, b;
            a.SetValue("vorher").SetInterior(RGB(9, 9, 9));
            b = a;
            plain.GetStyleRowCol((ROWCOL)i + 1, 3, a, mt, 0);
            compact.GetStyleRowCol((ROWCOL)i + 1, 3, b, mt, 0);
            EXPECT_TRUE(a.IsEqual(b)) << i << " merged by " << mt;
        }
}

// Storing a number in one step gives the cell that storing the style with the number's value
// gives: in a new cell and over a stored one, for whole numbers, fractions, -0 and numbers with
// no digits, given a style that says number or one that does not, and under a runtime whose
// decimal point is a comma (the number's text then is not the one the cell hands out).
TEST(CompactData, StoringANumberGivesWhatStoringItsStyleGives)
{
    const double values[] = {0,    -0.0,    7,       -86399, 9999999999999.0, 1e13,     0.1,
                             1e-5, 1.0 / 3, -2.5e-7, 1e300,  179.1666717529,  HUGE_VAL, -HUGE_VAL};
    for (const char* pszLocale : {"C", "German_Germany.1252"})
    {
        ASSERT_TRUE(setlocale(LC_NUMERIC, pszLocale) != NULL) << pszLocale;
        CGXCompactData viaStyle, viaNumber;
        ROWCOL nRow = 1;
        for (double d : values)
        {
            CGXStyle attributes;
            attributes.SetInterior(RGB(0, 255, 255)).SetReadOnly(TRUE).SetFormat(2).SetPlaces(2);
            CGXStyle number = attributes;
            number.SetNumberValue(d);
            CGXStyle saysNumber = attributes;
            saysNumber.SetNumberValue(42);
            CGXStyle saysText = attributes;
            saysText.SetValue("1.50");
            CGXStyle stored;
            stored.SetValue("alt").SetTextColor(RGB(1, 2, 3));
            for (CGXCompactData* pData : {&viaStyle, &viaNumber})
                pData->StoreStyleRowCol(nRow, 2, &stored, gxOverride, 0);
            for (ROWCOL nCol : {1, 2, 3})
                viaStyle.StoreStyleRowCol(nRow, nCol, &number, gxOverride, 0);
            EXPECT_TRUE(viaNumber.StoreNumberRowCol(nRow, 1, saysNumber, d));
            EXPECT_TRUE(viaNumber.StoreNumberRowCol(nRow, 2, saysNumber, d));
            EXPECT_TRUE(viaNumber.StoreNumberRowCol(nRow, 3, saysText, d));
            nRow++;
        }
        EXPECT_EQ("", Differences(viaStyle, viaNumber)) << pszLocale;
        EXPECT_EQ(viaStyle.GetSharedStyleCount(), viaNumber.GetSharedStyleCount()) << pszLocale;
    }
    setlocale(LC_NUMERIC, "C");
}

// A table of measured values: numbers and two texts over rows of two colours.
TEST(CompactData, AlikeCellsShareTheirStyleAndText)
{
    CGXCompactData data;
    for (ROWCOL r = 1; r <= 2000; r++)
        for (ROWCOL c = 1; c <= 4; c++)
        {
            CGXStyle s;
            if (c < 4)
                s.SetNumberValue(r * 0.25 + c).SetFormat(2).SetPlaces(2);
            else
                s.SetValue(r % 3 ? " AUS" : " EIN ");
            s.SetInterior(r % 2 ? RGB(255, 255, 255) : RGB(0, 255, 255)).SetReadOnly(TRUE);
            data.StoreStyleRowCol(r, c, &s, gxOverride, 0);
        }
    EXPECT_EQ(4, data.GetSharedStyleCount()) << "two colours, with and without the number format";
    EXPECT_EQ(2, data.GetSharedTextCount());
    CGXStyle s;
    ASSERT_TRUE(data.GetStyleRowCol(1999, 2, s, gxCopy, 0));
    EXPECT_EQ(CString("501.75"), s.GetValue());
    EXPECT_EQ((UINT)GX_VT_NUMBER, s.GetValueType());
    EXPECT_EQ(2u, s.GetPlaces());
    ASSERT_TRUE(data.GetStyleRowCol(1996, 4, s, gxCopy, 0));
    EXPECT_EQ(CString(" AUS"), s.GetValue());
    EXPECT_EQ(RGB(0, 255, 255), s.GetInterior().GetBackColor());

    // What no cell holds any more is let go.
    CGXStyle text;
    text.SetValue("einmal");
    data.StoreStyleRowCol(5, 4, &text, gxOverride, 0);
    EXPECT_EQ(3, data.GetSharedTextCount());
    data.StoreStyleRowCol(5, 4, NULL, gxOverride, 0);
    EXPECT_EQ(2, data.GetSharedTextCount());
    data.RemoveRows(1, 2000);
    EXPECT_EQ(0, data.GetSharedStyleCount());
    EXPECT_EQ(0, data.GetSharedTextCount());
}

// Each operation on rows of adjacent cells, and on rows whose cells lie far apart beside them
// (a cell near column 10,000, cells a few thousand columns apart, and a row of both), which the
// compact object keeps in another form and moves between forms as cells come and go.
TEST(CompactData, RareOperationsGiveThePlainResult)
{
    GXInstallDataCopyMoveCellsImp();
    GXInstallSortMoveDataImp();
    GXInstallDocSerializeImp();
    auto fill = [](CGXData& data, bool bFar) {
        const auto& makers = StyleMakers();
        for (ROWCOL r = 1; r <= 8; r++)
            for (ROWCOL c = 1; c <= 5; c++)
                if ((r + c) % 4 != 0)
                {
                    CGXStyle s;
                    makers[(r * 5 + c) % makers.size()](s);
                    data.StoreStyleRowCol(r, c, &s, gxOverride, 0);
                }
        data.StoreValueRowCol(0, 2, "Kopf", gxOverride, 0);
        data.StoreValueRowCol(3, 0, "Zeile", gxOverride, -1);
        if (!bFar)
            return;
        const std::pair<ROWCOL, ROWCOL> farCells[] = {{2, 9998},  {6, 3000}, {6, 6000}, {6, 9000}, {6, 9999},
                                                      {9, 10000}, {9, 1},    {9, 2},    {0, 9000}};
        for (const auto& cell : farCells)
            data.StoreValueRowCol(cell.first, cell.second, std::to_string(cell.second).c_str(), gxOverride,
                                  0);
    };
    CDWordArray order;
    for (DWORD n : {4, 2, 0, 1, 3}) // where each place's row or column comes from
        order.Add(n);
    const struct
    {
        const char* what;
        std::function<void(CGXData&)> op;
    } cases[] = {
        {"move cells",
         [](CGXData& d) {
             CObject* pUndo = NULL;
             d.MoveCells(CGXCellRange(1, 1, 3, 2), 5, 4, pUndo, TRUE);
             delete pUndo;
         }},
        {"copy cells", [](CGXData& d) { d.CopyCells(CGXCellRange(2, 2, 4, 4), 6, 3); }},
        {"move cells",
         [](CGXData& d) {
             CObject* pUndo = NULL;
             d.MoveCells(CGXCellRange(1, 1, 3, 2), 5, 4, pUndo, TRUE);
             delete pUndo;
         }},
        {"reorder rows", [&](CGXData& d) { d.ReorderRows(order, 2); }},
        {"reorder columns", [&](CGXData& d) { d.ReorderCols(order, 1); }},
        {"move columns", [](CGXData& d) { d.MoveCols(4, 5, 1); }},
        {"delete the contents", [](CGXData& d) { d.DeleteContents(); }},
        {"insert columns among the first", [](CGXData& d) { d.InsertCols(3, 2); }},
        {"insert columns among the far ones", [](CGXData& d) { d.InsertCols(5000, 3000); }},
        {"insert a million columns before all", [](CGXData& d) { d.InsertCols(1, 1000000); }},
        {"insert rows", [](CGXData& d) { d.InsertRows(2, 3); }},
        {"insert columns into rows with room to spare",
         [](CGXData& d) {
             for (ROWCOL r = 1; r <= 8; r++)
                 for (ROWCOL c : {5, 4})
                     d.StoreStyleRowCol(r, c, NULL, gxOverride, 0);
             d.InsertCols(2, 1);
             d.InsertCols(1, 1);
         }},
        {"remove columns among the first", [](CGXData& d) { d.RemoveCols(2, 3); }},
        {"remove columns closing the gap to the far ones", [](CGXData& d) { d.RemoveCols(4, 8999); }},
        {"remove columns up to a far one", [](CGXData& d) { d.RemoveCols(9000, 9999); }},
        {"remove rows", [](CGXData& d) { d.RemoveRows(2, 6); }},
        {"move far columns to the front", [](CGXData& d) { d.MoveCols(9998, 9999, 2); }},
        {"copy far cells to the front",
         [](CGXData& d) { d.CopyCells(CGXCellRange(1, 9990, 9, 10000), 1, 3); }},
        {"store far cells and empty them again",
         [](CGXData& d) {
             for (ROWCOL c : {7000, 12, 8000})
                 d.StoreValueRowCol(4, c, "weit", gxOverride, 0);
             for (ROWCOL r : {2, 4, 6, 9})
                 for (ROWCOL c = 1; c <= d.QueryColumnCount(); c++)
                     if (c % 1000 != 0 && c != 2)
                         d.StoreStyleRowCol(r, c, NULL, gxOverride, 0);
         }},
        {"store a cell next to the far ones",
         [](CGXData& d) {
             for (ROWCOL c = 9990; c >= 9970; c--)
                 d.StoreValueRowCol(2, c, "daneben", gxOverride, 0);
         }},
    };
    for (bool bFar : {false, true})
        for (const auto& c : cases)
        {
            CGXData plain;
            CGXCompactData compact;
            fill(plain, bFar);
            fill(compact, bFar);
            c.op(plain);
            c.op(compact);
            EXPECT_EQ("", Differences(plain, compact)) << c.what << (bFar ? ", with far cells" : "");
            CGXCompactData copy;
            copy = compact;
            EXPECT_EQ("", Differences(plain, copy)) << c.what << (bFar ? ", with far cells, copied" : "");
        }

    // Archived: the same bytes, and read back the same cells.
    CGXData plain;
    CGXCompactData compact, loaded;
    fill(plain, true);
    fill(compact, true);
    std::vector<std::vector<BYTE>> stored;
    for (CGXData* pData : {(CGXData*)&plain, (CGXData*)&compact})
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pData->Serialize(ar);
        }
        ULONGLONG nLength = file.GetLength();
        BYTE* pBytes = file.Detach();
        stored.emplace_back(pBytes, pBytes + nLength);
        free(pBytes);
    }
    ASSERT_FALSE(stored[0].empty());
    EXPECT_EQ(stored[0], stored[1]);
    CGXData loadedPlain;
    for (CGXData* pData : {(CGXData*)&loadedPlain, (CGXData*)&loaded})
    {
        CMemFile file(stored[0].data(), (UINT)stored[0].size());
        CArchive ar(&file, CArchive::load);
        pData->Serialize(ar);
    }
    EXPECT_EQ(plain.QueryRowCount(), loaded.QueryRowCount());
    EXPECT_EQ("", Differences(loadedPlain, loaded));

    // Copies: of a compact object and of a plain one, into a compact one.
    CGXCompactData copy, fromPlain;
    copy = compact;
    fromPlain.CopyFrom(plain);
    EXPECT_EQ("", Differences(plain, copy));
    EXPECT_EQ("", Differences(plain, fromPlain));
    compact.StoreValueRowCol(1, 1, "neu", gxOverride, 0);
    EXPECT_NE("", Differences(compact, copy)) << "a copy of its own";
}

// A row costs what it holds, wherever its cells lie: rows of adjacent cells, of one cell near
// column 10,000 (a block up to it would take 120 KB), or of cells 2,000 columns apart;
// columns inserted before every cell leave each row as costly as it was, columns inserted
// after every cell change no row, and columns removed and inserted again make none anew.
TEST(CompactData, ARowCostsWhatItHolds)
{
    const ROWCOL nRows = 200, nInserted = 100000;
    const struct
    {
        const char* what;
        std::vector<ROWCOL> cols;
    } cases[] = {
        {"eight adjacent cells", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"one cell near column 10,000", {9999}},
        {"cells 2,000 columns apart", {1, 2001, 4001, 6001, 8001}},
        {"cells 2,000 columns apart stored from the last", {8001, 6001, 4001, 2001, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A cell's twelve bytes, a sorted entry's sixteen, room for a few more as the row grows,
        // and the slot of the row in the array of rows; the style kept once and its tables.
        const unsigned long long nBound = 32 * 1024 + nRows * (64 * c.cols.size() + 64);
        CGXCompactData data;
        CGXStyle cell;
        cell.SetNumberValue(7).SetInterior(RGB(255, 255, 0));
        testing_support::TakeAskedBytes();
        for (ROWCOL r = 1; r <= nRows; r++)
            for (ROWCOL col : c.cols)
                ASSERT_TRUE(data.StoreStyleRowCol(r, col, &cell, gxOverride, 0));
        ASSERT_LT(testing_support::TakeAskedBytes(), nBound) << "stored";
        // Columns removed among the cells and inserted again, their cells stored again: a row
        // keeps its block's room.
        data.RemoveCols(2, 3);
        data.InsertCols(2, 2);
        for (ROWCOL r = 1; r <= nRows; r++)
            for (ROWCOL col : c.cols)
                if (col == 2 || col == 3)
                {
                    ASSERT_TRUE(data.StoreStyleRowCol(r, col, &cell, gxOverride, 0));
                }
        ASSERT_LT(testing_support::TakeAskedBytes(), 1024u) << "columns removed and inserted again";
        data.InsertCols(data.QueryColumnCount() + 1, nInserted);
        ASSERT_LT(testing_support::TakeAskedBytes(), 1024u) << "columns inserted after every cell";
        data.InsertCols(1, nInserted);
        ASSERT_LT(testing_support::TakeAskedBytes(), nBound) << "columns inserted before every cell";
        for (ROWCOL r : {(ROWCOL)1, nRows})
            for (ROWCOL col : c.cols)
            {
                CGXStyle got;
                ASSERT_TRUE(data.GetStyleRowCol(r, col + nInserted, got, gxCopy, 0)) << r << ", " << col;
                EXPECT_STREQ("7", got.GetValue());
                EXPECT_FALSE(data.GetStyleRowCol(r, col, got, gxCopy, 0)) << r << ", " << col;
            }
    }
}

// The cells a workbook writer walks: the same places and styles in the same order.
TEST(CompactData, WalksItsCellsAsThePlainObject)
{
    CGXData plain;
    CGXCompactData compact;
    const auto& makers = StyleMakers();
    for (CGXData* pData : {(CGXData*)&plain, (CGXData*)&compact})
    {
        for (size_t i = 0; i < makers.size(); i++)
        {
            CGXStyle s;
            makers[i](s);
            pData->StoreStyleRowCol((ROWCOL)(i % 5), (ROWCOL)(i / 5), &s, gxOverride, 0);
        }
        pData->InsertRows(2, 1);
    }
    std::vector<std::string> walks[2];
    int n = 0;
    for (CGXData* pData : {(CGXData*)&plain, (CGXData*)&compact})
    {
        pData->ForEachCellStyle([&](ROWCOL nRow, ROWCOL nCol, const CGXStyle& style) {
            walks[n].push_back(std::to_string(nRow) + "," + std::to_string(nCol) + ":" +
                               (LPCTSTR)style.GetValue() + "/" + std::to_string(style.GetIncludeBits().m_dw));
        });
        n++;
    }
    EXPECT_FALSE(walks[0].empty());
    EXPECT_EQ(walks[0], walks[1]);
}

// Each operation run out of memory after each number of allocations in turn, on rows of
// adjacent cells and a row of far cells: as long as it fails, the cells and counts are as they
// were before, and the object does the operation afterwards as the plain one does.
TEST(CompactData, AnOperationOutOfMemoryLeavesTheCellsAsTheyWere)
{
    GXInstallDataCopyMoveCellsImp();
    GXInstallSortMoveDataImp();
    auto fill = [](CGXData& data) {
        for (ROWCOL r = 1; r <= 40; r++)
            for (ROWCOL c = 1; c <= 8; c++)
                data.StoreValueRowCol(r, c, std::to_string(r * 100 + c).c_str(), gxOverride, 0);
        data.StoreValueRowCol(41, 9000, "weit", gxOverride, 0);
        for (ROWCOL c : {2, 3000, 6000})
            data.StoreValueRowCol(42, c, "verstreut", gxOverride, 0);
        data.StoreValueRowCol(0, 3, "Kopf", gxOverride, 0);
        data.StoreValueRowCol(4, 0, "Zeile", gxOverride, -1);
        data.StoreValueRowCol(0, 6, "Spalte", gxOverride, -1);
        // Line styles far apart, which their arrays keep in pages.
        for (ROWCOL n : {5, 6, 50000, 100000, 150000, 200000})
        {
            CGXStyle s;
            s.SetValue(("Linie " + std::to_string(n)).c_str()).SetInterior(RGB(n % 256, 0, 255));
            data.StoreStyleRowCol(n, 0, &s, gxOverride, -1);
            data.StoreStyleRowCol(0, n, &s, gxOverride, -1);
        }
    };
    // The row and column styles, whole, by place; empty where two objects hold the same.
    auto lineStyles = [](CGXData& a, CGXData& b) {
        std::string strDiff;
        const struct
        {
            const char* what;
            CGXStylePtrArray &inA, &inB;
        } lines[] = {{"row", a.m_apaRowStyles, b.m_apaRowStyles},
                     {"column", a.m_apaColStyles, b.m_apaColStyles}};
        for (const auto& line : lines)
        {
            // Arrays of other sizes differ; stepping both past the shorter one's end would not end.
            if (line.inA.GetSize() != line.inB.GetSize())
            {
                strDiff += std::string(" ") + line.what + "s " + std::to_string(line.inA.GetSize()) + "/" +
                           std::to_string(line.inB.GetSize());
                continue;
            }
            for (INT_PTR i = std::min(line.inA.NextFilled(0), line.inB.NextFilled(0));
                 i < line.inA.GetSize() || i < line.inB.GetSize();
                 i = std::min(line.inA.NextFilled(i + 1), line.inB.NextFilled(i + 1)))
            {
                const CGXStyle *pA = line.inA.GetStyle(i), *pB = line.inB.GetStyle(i);
                if (pA == NULL || pB == NULL ? pA != pB
                                             : !pA->IsEqual(*pB) || pA->GetValue() != pB->GetValue() ||
                                                   pA->GetValueType() != pB->GetValueType())
                    strDiff += std::string(" ") + line.what + " " + std::to_string(i) + ":" +
                               (pA ? (LPCTSTR)pA->GetValue() : "-") + "/" +
                               (pB ? (LPCTSTR)pB->GetValue() : "-");
            }
        }
        return strDiff;
    };
    CDWordArray order;
    for (DWORD n : {4, 2, 0, 1, 3})
        order.Add(n);
    // Another table to copy, as each kind of object.
    CGXData otherPlain;
    CGXCompactData otherCompact;
    for (CGXData* pData : {(CGXData*)&otherPlain, (CGXData*)&otherCompact})
    {
        for (ROWCOL r = 1; r <= 5; r++)
            pData->StoreValueRowCol(r, r * 2, "anders", gxOverride, 0);
        pData->StoreValueRowCol(2, 0, "Zeile", gxOverride, -1);
    }
    const struct
    {
        const char* what;
        std::function<void(CGXData&)> op;
    } cases[] = {
        {"copy a plain object", [&](CGXData& d) { d.CopyFrom(otherPlain); }},
        {"copy a compact object",
         [&](CGXData& d) {
             d.CopyFrom(dynamic_cast<CGXCompactData*>(&d) ? (CGXData&)otherCompact : otherPlain);
         }},
        {"insert columns among the first", [](CGXData& d) { d.InsertCols(3, 2); }},
        {"insert columns among the far ones", [](CGXData& d) { d.InsertCols(4000, 100); }},
        {"insert columns after every cell", [](CGXData& d) { d.InsertCols(9001, 5); }},
        {"remove columns", [](CGXData& d) { d.RemoveCols(3, 5); }},
        {"remove columns up to the far ones", [](CGXData& d) { d.RemoveCols(4, 8990); }},
        {"move columns", [](CGXData& d) { d.MoveCols(2, 3, 6); }},
        {"reorder columns", [&](CGXData& d) { d.ReorderCols(order, 2); }},
        {"insert rows", [](CGXData& d) { d.InsertRows(3, 2); }},
        {"insert many rows before far styled ones", [](CGXData& d) { d.InsertRows(3, 100); }},
        {"remove rows", [](CGXData& d) { d.RemoveRows(5, 12); }},
        {"remove a styled row", [](CGXData& d) { d.RemoveRows(5, 5); }},
        {"remove a styled column", [](CGXData& d) { d.RemoveCols(5, 5); }},
        {"move rows", [](CGXData& d) { d.MoveRows(2, 4, 30); }},
        {"reorder rows", [&](CGXData& d) { d.ReorderRows(order, 3); }},
        {"move cells",
         [](CGXData& d) {
             CObject* pUndo = NULL;
             d.MoveCells(CGXCellRange(1, 1, 3, 2), 5, 4, pUndo, TRUE);
             delete pUndo;
         }},
        {"copy cells", [](CGXData& d) { d.CopyCells(CGXCellRange(2, 2, 6, 5), 20, 4); }},
        {"store a cell beside a far one",
         [](CGXData& d) { d.StoreValueRowCol(41, 9, "neu", gxOverride, 0); }},
        {"store a far cell in a row of adjacent ones",
         [](CGXData& d) { d.StoreValueRowCol(3, 7000, "neu", gxOverride, 0); }},
        {"store a cell after a row of adjacent ones",
         [](CGXData& d) { d.StoreValueRowCol(3, 12, "neu", gxOverride, 0); }},
        {"store a cell between far ones",
         [](CGXData& d) { d.StoreValueRowCol(42, 4000, "neu", gxOverride, 0); }},
        {"store a number in a new row", [](CGXData& d) { d.StoreValueRowCol(50, 1, "5", gxOverride, 0); }},
        {"store a number through its own door",
         [](CGXData& d) {
             CGXStyle s;
             s.SetNumberValue(0).SetInterior(RGB(0, 255, 255));
             if (CGXCompactData* pCompact = dynamic_cast<CGXCompactData*>(&d))
                 pCompact->StoreNumberRowCol(51, 2, s, 2.5);
             else
                 d.StoreStyleRowCol(51, 2, &s.SetNumberValue(2.5), gxOverride, 0);
         }},
        {"store over a stored cell", [](CGXData& d) { d.StoreValueRowCol(2, 2, "anders", gxOverride, 0); }},
        {"clear a row's last cell", [](CGXData& d) { d.StoreStyleRowCol(7, 8, NULL, gxOverride, 0); }},
        {"clear a far cell", [](CGXData& d) { d.StoreStyleRowCol(42, 6000, NULL, gxOverride, 0); }},
        {"clear the cell before far ones",
         [](CGXData& d) { d.StoreStyleRowCol(42, 2, NULL, gxOverride, 0); }},
    };
    // The operations whose plain implementation is made whole or not at all as well.
    const std::set<std::string> plainToo = {"remove rows",
                                            "remove a styled row",
                                            "remove a styled column",
                                            "remove columns",
                                            "remove columns up to the far ones",
                                            "insert rows",
                                            "insert many rows before far styled ones",
                                            "insert columns among the first",
                                            "insert columns among the far ones",
                                            "insert columns after every cell",
                                            "move cells"};
    for (const auto& c : cases)
    {
        CGXData plain;
        fill(plain);
        c.op(plain);
        for (bool bCompact : {true, false})
        {
            if (!bCompact && plainToo.count(c.what) == 0)
                continue;
            const char* pszKind = bCompact ? ", compact" : ", plain";
            for (long long nAllowed = 0;; nAllowed++)
            {
                std::unique_ptr<CGXData> pData(bCompact ? new CGXCompactData : new CGXData);
                std::unique_ptr<CGXData> pFresh(bCompact ? new CGXCompactData : new CGXData);
                fill(*pData);
                fill(*pFresh);
                const bool bThrown = testing_support::RunsOutOfMemory(nAllowed, [&] { c.op(*pData); });
                if (!bThrown)
                {
                    EXPECT_EQ("", Differences(plain, *pData)) << c.what << pszKind << ", done";
                    EXPECT_EQ("", lineStyles(plain, *pData)) << c.what << pszKind << ", done";
                    break;
                }
                ASSERT_EQ("", Differences(*pFresh, *pData))
                    << c.what << pszKind << ", " << nAllowed << " allocations";
                ASSERT_EQ("", lineStyles(*pFresh, *pData))
                    << c.what << pszKind << ", " << nAllowed << " allocations";
                if (bCompact)
                {
                    const auto& fresh = (CGXCompactData&)*pFresh;
                    const auto& failed = (CGXCompactData&)*pData;
                    ASSERT_EQ(fresh.GetSharedStyleCount(), failed.GetSharedStyleCount())
                        << c.what << ", " << nAllowed << " allocations";
                    ASSERT_EQ(fresh.GetSharedTextCount(), failed.GetSharedTextCount())
                        << c.what << ", " << nAllowed << " allocations";
                }
                c.op(*pData);
                ASSERT_EQ("", Differences(plain, *pData))
                    << c.what << pszKind << ", done after " << nAllowed << " allocations";
            }
        }
    }
}

// A move of cells that runs out of memory at any step, in a compact or a plain data object,
// leaves the cells and the caller's undo information as they were: a move back, as its Undo
// makes it, tried again puts back the cells the first move overwrote, and a first move gives no
// information back.
TEST(CompactData, AMoveOutOfMemoryLeavesItsUndoInformationAsItWas)
{
    GXInstallDataCopyMoveCellsImp();
    auto fill = [](CGXData& d) {
        for (ROWCOL r = 1; r <= 6; r++)
            for (ROWCOL c = 1; c <= 4; c++)
                d.StoreValueRowCol(r, c, std::to_string(r * 10 + c).c_str(), gxOverride, 0);
        d.StoreValueRowCol(30, 5000, "weit", gxOverride, 0);
    };
    CGXData before;
    fill(before);
    const CGXCellRange moved(1, 1, 2, 2), back(3, 2, 4, 3);
    for (bool bCompact : {true, false})
        for (bool bBack : {false, true})
        {
            SCOPED_TRACE(bCompact ? "compact" : "plain");
            SCOPED_TRACE(bBack ? "the move back" : "a first move");
            for (long long nAllowed = 0;; nAllowed++)
            {
                ASSERT_LT(nAllowed, 100000);
                std::unique_ptr<CGXData> pData(bCompact ? new CGXCompactData : new CGXData);
                CGXData& data = *pData;
                fill(data);
                CObject* pInfo = NULL;
                if (bBack)
                {
                    ASSERT_TRUE(data.MoveCells(moved, 3, 2, pInfo, TRUE));
                    ASSERT_NE(nullptr, pInfo);
                }
                CObject* const pGiven = pInfo;
                std::unique_ptr<CGXData> pUnchanged(bCompact ? new CGXCompactData : new CGXData);
                CGXData& unchanged = *pUnchanged;
                unchanged.CopyFrom(data);
                const bool bThrown = testing_support::RunsOutOfMemory(nAllowed, [&] {
                    if (bBack)
                        data.MoveCells(back, 1, 1, pInfo, TRUE);
                    else
                        data.MoveCells(moved, 3, 2, pInfo, TRUE);
                });
                if (bThrown)
                {
                    ASSERT_EQ("", Differences(unchanged, data)) << nAllowed << " allocations";
                    ASSERT_EQ(pGiven, pInfo) << nAllowed << " allocations";
                    if (bBack)
                    {
                        ASSERT_TRUE(data.MoveCells(back, 1, 1, pInfo, TRUE));
                    }
                }
                delete pInfo;
                if (bBack)
                {
                    ASSERT_EQ("", Differences(before, data)) << nAllowed << " allocations, tried again";
                }
                if (!bThrown)
                    break;
            }
        }
}

// A long row asks bytes in proportion to its cells however it grows or shrinks: filled one column
// in two, filled while the column count grows with it, loaded from a document of one row filled
// one column in two, or emptied from its end. A row made anew for every few cells would ask them
// in proportion to the square of its cells.
TEST(CompactData, ALongRowAsksBytesInProportionToItsCells)
{
    GXInstallDocSerializeImp();
    const ROWCOL n = 8000;
    CGXStyle cell;
    cell.SetNumberValue(7).SetInterior(RGB(255, 255, 0));
    auto store = [&](CGXData& d, ROWCOL nCol) {
        ASSERT_TRUE(d.StoreStyleRowCol(1, nCol, &cell, gxOverride, 0));
    };
    // One row of n cells one column in two, as a document.
    std::vector<BYTE> document;
    {
        CGXData plain;
        plain.ResizeRowCount(1);
        plain.ResizeColumnCount(2 * n);
        for (ROWCOL c = 1; c <= n; c++)
            store(plain, 2 * c);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            plain.Serialize(ar);
        }
        ULONGLONG nLength = file.GetLength();
        BYTE* pBytes = file.Detach();
        document.assign(pBytes, pBytes + nLength);
        free(pBytes);
    }
    const struct
    {
        const char* what;
        std::function<void(CGXCompactData&)> setUp, op;
        unsigned long long nPerCell; // bytes asked per cell at most, beyond 64 KB
    } cases[] = {
        {"filled one column in two", [](CGXCompactData&) {},
         [&](CGXCompactData& d) {
             for (ROWCOL c = 1; c <= n; c++)
                 store(d, 2 * c);
         },
         256},
        {"filled while the columns grow with it", [](CGXCompactData&) {},
         [&](CGXCompactData& d) {
             for (ROWCOL c = 1; c <= n; c++)
             {
                 d.ResizeColumnCount(c);
                 store(d, c);
             }
         },
         256},
        {"loaded", [](CGXCompactData&) {},
         [&](CGXCompactData& d) {
             CMemFile file(document.data(), (UINT)document.size());
             CArchive ar(&file, CArchive::load);
             d.Serialize(ar);
         },
         // Each cell's style is read whole before the cell is made of it.
         2048},
        {"emptied from its end",
         [&](CGXCompactData& d) {
             for (ROWCOL c = 1; c <= n; c++)
                 store(d, c);
         },
         [&](CGXCompactData& d) {
             for (ROWCOL c = n; c >= 1; c--)
                 d.StoreStyleRowCol(1, c, NULL, gxOverride, 0);
         },
         256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGXCompactData data;
        data.ResizeRowCount(1);
        c.setUp(data);
        testing_support::TakeAskedBytes();
        c.op(data);
        const unsigned long long nAsked = testing_support::TakeAskedBytes();
        EXPECT_LT(nAsked, 64 * 1024 + c.nPerCell * n);
    }
    CGXCompactData loaded;
    CMemFile file(document.data(), (UINT)document.size());
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    CGXStyle got;
    EXPECT_TRUE(loaded.GetStyleRowCol(1, 2 * n, got, gxCopy, 0));
    EXPECT_FALSE(loaded.GetStyleRowCol(1, 2 * n - 1, got, gxCopy, 0));
}

// A row of adjacent cells holds them and no more, however it came to be: stored cell by cell in
// a grid as wide as it, loaded into a grid as wide or twice as wide, or rebuilt after a move of
// a block one row down. A row grown past the grid's width, or rebuilt cell by cell as a row is
// filled, would keep room for up to nine cells more.
TEST(CompactData, ARowOfAdjacentCellsHoldsNoMoreThanThem)
{
    GXInstallDocSerializeImp();
    GXInstallDataCopyMoveCellsImp();
    const ROWCOL nRows = 1000, nCols = 10;
    auto fill = [&](CGXData& d, ROWCOL nWidth) {
        d.ResizeRowCount(nRows);
        d.ResizeColumnCount(nWidth);
        CGXStyle cell;
        for (ROWCOL r = 1; r <= nRows; r++)
            for (ROWCOL c = 1; c <= nCols; c++)
            {
                cell.SetNumberValue(r * 100.0 + c);
                ASSERT_TRUE(d.StoreStyleRowCol(r, c, &cell, gxOverride, 0));
            }
    };
    auto load = [&](CGXData& d, ROWCOL nWidth) {
        CMemFile saved;
        {
            CGXData plain;
            fill(plain, nWidth);
            CArchive ar(&saved, CArchive::store);
            plain.Serialize(ar);
        }
        saved.SeekToBegin();
        CArchive ar(&saved, CArchive::load);
        d.Serialize(ar);
    };
    const struct
    {
        const char* what;
        std::function<void(CGXCompactData&)> make;
        ROWCOL nFirst; // the first row holding cells
    } cases[] = {
        {"stored cell by cell", [&](CGXCompactData& d) { fill(d, nCols); }, 1},
        {"loaded", [&](CGXCompactData& d) { load(d, nCols); }, 1},
        {"loaded into a grid twice as wide", [&](CGXCompactData& d) { load(d, 2 * nCols); }, 1},
        {"moved one row down",
         [&](CGXCompactData& d) {
             fill(d, nCols);
             CObject* pInfo = NULL;
             ASSERT_TRUE(d.MoveCells(CGXCellRange(1, 1, nRows - 1, nCols), 2, 1, pInfo, FALSE));
             delete pInfo;
         },
         2},
    };
    // A dense row's header and a cell for each column up to its last, and the row's place in
    // the array of rows; the shared style and its tables.
    const long long nExact = 8 + (nCols + 1) * 12;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // What the object holds is what its end gives back. A style and a short text of each
        // size the runtime keeps in chunks stay alive meanwhile: the chunks the lent styles grew
        // then stay with the runtime, out of the count, as does what it keeps for good on a
        // first load or move.
        std::unique_ptr<CGXStyle> pKeptStyle(new CGXStyle);
        const CString keptTexts[] = {CString("a"), CString(std::string(15, 'b').c_str()),
                                     CString(std::string(25, 'c').c_str())};
        std::unique_ptr<CGXCompactData> pData(new CGXCompactData);
        c.make(*pData);
        const long long nWith = testing_support::LiveBytes();
        CGXStyle got;
        for (ROWCOL r : {c.nFirst, nRows})
            for (ROWCOL col : {(ROWCOL)1, nCols})
            {
                ASSERT_TRUE(pData->GetStyleRowCol(r, col, got, gxCopy, 0)) << r << ", " << col;
                EXPECT_EQ(std::to_string((r - c.nFirst + 1) * 100 + col), (LPCTSTR)got.GetValue());
            }
        pData.reset();
        const long long nHeld = nWith - testing_support::LiveBytes();
        const long long nFilled = nRows - c.nFirst + 1;
        EXPECT_LE(nHeld, nFilled * (nExact + 8) + 8 * 1024) << nHeld / nFilled << " bytes a row";
    }
}

// A save writes the cells as they are and makes none anew: running out of memory at any step
// fails it before its last bytes are written, never after a whole file, and leaves the cells as
// they were.
TEST(CompactData, ASaveAsksNoMemoryOnceItsCellsAreWritten)
{
    GXInstallDocSerializeImp();
    auto fill = [](CGXData& d) {
        for (ROWCOL r = 1; r <= 20; r++)
            for (ROWCOL c = 1; c <= 6; c++)
                d.StoreValueRowCol(r, c, std::to_string(r * 100 + c).c_str(), gxOverride, 0);
        d.StoreValueRowCol(30, 9000, "weit", gxOverride, 0);
        d.StoreValueRowCol(0, 3, "Kopf", gxOverride, 0);
    };
    CGXCompactData data;
    fill(data);
    CGXData plain;
    fill(plain);
    auto save = [&](CMemFile& file) {
        CArchive ar(&file, CArchive::store);
        data.Serialize(ar);
        ar.Close();
    };
    CMemFile whole;
    save(whole);
    const ULONGLONG nWhole = whole.GetLength();
    ASSERT_GT(nWhole, 0u);
    for (long long nAllowed = 0;; nAllowed++)
    {
        ASSERT_LT(nAllowed, 100000);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        const bool bThrown = testing_support::RunsOutOfMemory(nAllowed, [&] { data.Serialize(ar); });
        ar.Flush();
        const ULONGLONG nWritten = file.GetLength();
        ar.Abort();
        ASSERT_EQ("", Differences(plain, data)) << nAllowed << " allocations";
        if (!bThrown)
        {
            EXPECT_EQ(nWhole, nWritten);
            break;
        }
        ASSERT_LT(nWritten, nWhole) << "a whole file written, and the save failed after it, at " << nAllowed
                                    << " allocations";
    }
}
