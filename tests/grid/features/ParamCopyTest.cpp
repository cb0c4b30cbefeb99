// Deep copies of parameter objects, styles maps and properties.
#include "FeatureTestApp.h"
#include "grid/core/GridParam.h"
#include "grid/features/CoveredCellPool.h"
#include "grid/formula/FormulaSheet.h"
#include "GridIds.h"
#include <gtest/gtest.h>

namespace
{
// A parameter object with its three objects, some of them only borrowed.
struct Source
{
    // The map is a member lent with FALSE, so param must not delete it. The properties and data
    // come from new and are never deleted here: they are left to param.
    Source()
    {
        EnsureGridLibrary();
        map.CreateStandardStyles();
        param.SetStylesMapObject(&map, FALSE);
        param.SetPropertiesObject(new CGXProperties);
        param.SetDataObject(new CGXData);
        param.GetData()->ResizeRowCount(4);
        param.GetData()->StoreValueRowCol(2, 1, "zwei", gxOverride, 0);
        // From here on, members of different kinds are set (numbers, a flag, a string, a list of
        // pointers, a map, an array), so that a copy that skips one kind shows up when they are
        // read back.
        param.m_nFrozenRows = 2;
        param.m_bReadOnly = TRUE;
        param.m_sWindowSetting = "Quelle";
        param.m_CoveredCellsList.AddTail(new CGXCellRange(1, 1, 2, 3));
        param.m_RowHeights[3] = 777;
        param.m_abHiddenCols.Add(2);
        param.m_wMergeCellsMode = 2;
    }
    // Declared before param and so destroyed after it: param points to this map for its whole
    // life.
    CGXStylesMap map;
    CGXGridParam param;
};
} // namespace

TEST(ParamCopy, ACopyIsDeepAndOwnsWhatItMade)
{
    Source src;
    CGXGridParam dest;
    // The destination already holds a data object, so the copy has to cope with one being there.
    dest.SetDataObject(new CGXData);
    dest.CopyFrom(src.param);
    ASSERT_TRUE(dest.GetStylesMap() != NULL && dest.GetData() != NULL && dest.GetProperties() != NULL);
    EXPECT_NE(&src.map, dest.GetStylesMap());
    EXPECT_NE(src.param.GetData(), dest.GetData());
    // The borrowed styles map's copy belongs to the destination (deleted with it).
    EXPECT_TRUE(dest.m_bOwnStylesMap && dest.m_bOwnData && dest.m_bOwnProperties);
    EXPECT_FALSE(dest.m_bOwnPrintDevice);
    EXPECT_TRUE(dest.m_bReadOnly);
    EXPECT_EQ(2u, dest.m_nFrozenRows);
    EXPECT_STREQ("Quelle", dest.m_sWindowSetting);
    EXPECT_EQ(1, dest.m_CoveredCellsList.GetCount());
    // Starts at 0 so that a failed lookup cannot pass for the height 777.
    LONG n = 0;
    EXPECT_TRUE(dest.m_RowHeights.Lookup(3, n));
    EXPECT_EQ(777, n);
    EXPECT_EQ(1, dest.m_abHiddenCols.GetSize());
    EXPECT_EQ(2, dest.m_wMergeCellsMode);
    CGXStyle style;
    ASSERT_TRUE(dest.GetData()->GetStyleRowCol(2, 1, style, gxCopy, 0));
    EXPECT_STREQ("zwei", style.GetValue());

    // Changing a base style of the copy leaves the source's alone; the ids are the same.
    EXPECT_EQ(src.map.m_wStyleStandard, dest.GetStylesMap()->m_wStyleStandard);
    EXPECT_EQ(src.map.m_wStyleColHeader, dest.GetStylesMap()->m_wStyleColHeader);
    EXPECT_EQ(src.map.m_wStyleRowHeader, dest.GetStylesMap()->m_wStyleRowHeader);
    // LookupStyle gives a pointer to the style inside the map, so SetValue below alters the copied
    // map itself. If both maps shared the style, the source's column header would then include a
    // value too.
    CGXStyle* pCopied = NULL;
    ASSERT_TRUE(dest.GetStylesMap()->LookupStyle(dest.GetStylesMap()->m_wStyleColHeader, pCopied));
    pCopied->SetValue("geändert");
    const CGXStyle* pOriginal = NULL;
    ASSERT_TRUE(src.map.LookupStyle(src.map.m_wStyleColHeader, pOriginal));
    EXPECT_FALSE(pOriginal->GetInclude(CGXStyle::ibValue));
}

// A copy onto a parameter object that has a covered-cell pool already rebuilds the pool from the
// copied ranges: the source's covered cells are found, none of those the destination had.
TEST(ParamCopy, ACopyOntoAPoolRebuildsIt)
{
    Source src;
    CGXGridParam dest;
    dest.SetDataObject(new CGXData);
    dest.CreateCoveredCellPool();
    ASSERT_NE(nullptr, dest.m_pCoveredCellPool);
    // Rows 3 to 4 share no cell with the source's range, rows 1 to 2 and columns 1 to 3, so each
    // lookup at the end can be answered by one of the two ranges only.
    dest.m_CoveredCellsList.AddTail(new CGXCellRange(3, 3, 4, 4));
    dest.RebuildCoveredCellPool();
    CGXCoveredCellPool* pPool = (CGXCoveredCellPool*)dest.m_pCoveredCellPool;
    // Shows that the former range was in the pool; without this, the NULL checks after the copy
    // would prove nothing.
    ASSERT_TRUE(pPool->LookupCell(4, 4) != NULL);
    dest.CopyFrom(src.param);
    // Fetched again, since the copy may have put another pool in place of the old one.
    pPool = (CGXCoveredCellPool*)dest.m_pCoveredCellPool;
    ASSERT_NE(nullptr, pPool);
    EXPECT_TRUE(pPool->LookupCell(1, 1) != NULL) << "the source's range";
    EXPECT_TRUE(pPool->LookupCell(2, 3) != NULL) << "the source's range";
    EXPECT_TRUE(pPool->LookupCell(3, 3) == NULL) << "the destination's former range";
    EXPECT_TRUE(pPool->LookupCell(4, 4) == NULL) << "the destination's former range";
}

// A copy that dropped the destination's objects before reading the source's would lose the data
// here. The same pointers and the flag still FALSE show that nothing was replaced and that the map
// still belongs to src.
TEST(ParamCopy, OntoItselfNothingChanges)
{
    Source src;
    CGXData* pData = src.param.GetData();
    src.param.CopyFrom(src.param);
    EXPECT_EQ(pData, src.param.GetData());
    EXPECT_EQ(&src.map, src.param.GetStylesMap());
    EXPECT_FALSE(src.param.m_bOwnStylesMap);
    CGXStyle style;
    ASSERT_TRUE(src.param.GetData()->GetStyleRowCol(2, 1, style, gxCopy, 0));
    EXPECT_STREQ("zwei", style.GetValue());
}

TEST(ParamCopy, AFormulaSheetIsCopiedAsOne)
{
    Source src;
    CGXFormulaSheet* pSheet = new CGXFormulaSheet;
    // The sheet takes the place of the plain data object from Source. pSheet is still used
    // afterwards, as param holds the same object.
    src.param.SetDataObject(pSheet);
    pSheet->SetExpressionRowCol(1, 1, "=2*3");
    CGXGridParam dest;
    dest.CopyFrom(src.param);
    ASSERT_TRUE(dest.GetData() != NULL);
    // The copy is made through a pointer to the base class, so its real class is checked before
    // the static_cast below relies on it.
    ASSERT_TRUE(dest.GetData()->IsKindOf(RUNTIME_CLASS(CGXFormulaSheet)));
    EXPECT_STREQ("=2*3", static_cast<CGXFormulaSheet*>(dest.GetData())->GetExpressionTextRowCol(1, 1));
}

TEST(ParamCopy, PropertiesAndStylesMapsAlone)
{
    EnsureGridLibrary();
    CGXProperties prop;
    prop.AddDefaultUserProperties();
    prop.m_anMargins[CGXProperties::marginLeft] = 3;
    prop.m_abPrintFlags[CGXProperties::printBlackWhite] = TRUE;
    prop.m_awRowBreaks.Add(5); // page breaks are not copied
    CGXProperties copy(prop);
    EXPECT_EQ(3, copy.m_anMargins[CGXProperties::marginLeft]);
    EXPECT_TRUE(copy.m_abPrintFlags[CGXProperties::printBlackWhite]);
    EXPECT_EQ(0, copy.m_awRowBreaks.GetSize());
    EXPECT_EQ(prop.GetColorCount(), copy.GetColorCount());
    EXPECT_TRUE(copy.GetUserProperty(GX_IDS_UA_MARKER).IsEqual(prop.GetUserProperty(GX_IDS_UA_MARKER)));
    // Equal in value but at another address: the attribute was duplicated, not shared.
    EXPECT_NE(&copy.GetUserProperty(GX_IDS_UA_MARKER), &prop.GetUserProperty(GX_IDS_UA_MARKER));
    CGXStyle header;
    ASSERT_TRUE(copy.m_headerFooter[1].GetStyleRowCol(1, 2, header, gxCopy, 0));
    EXPECT_STREQ("$R", header.GetValue());

    CGXStylesMap map;
    map.CreateStandardStyles();
    map.RegisterStyle("Eigen", CGXStyle().SetValue("e"));
    CGXStylesMap mapCopy(map);
    EXPECT_EQ(map.GetCount(), mapCopy.GetCount());
    EXPECT_EQ(map.GetBaseStyleId("Eigen"), mapCopy.GetBaseStyleId("Eigen"));
    EXPECT_EQ(map.GetUserAttributeMap().size(), mapCopy.GetUserAttributeMap().size());
    // The copied map goes on numbering after the styles it took over: the new one gets id 4 and
    // does not reuse the id of an existing style.
    EXPECT_EQ(4, mapCopy.RegisterStyle("Neu", CGXStyle()));
}
