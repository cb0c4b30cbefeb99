// The dock state in a state tree: the node "DockState" and its bar nodes against hand-written
// keys, the extension record's own node, a round trip through an INI file, and damaged trees.
#include "TestSupport.h"
#include "afxwin.h"
#include "uilib/bars/ControlBarManager.h"
#include "uilib/common/PTNStrategyProfile.h"
#include "uilib/common/PersistentTreeNode.h"
#include "uilib/frames/docking/ControlBarInfo.h"
#include "uilib/frames/docking/ControlBarInfoEx.h"
#include "uilib/frames/docking/DockState.h"
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the pairs in index order, so a comparison with a hand-written list checks the order of
// the keys as well as their names and values.
Pairs PairsOf(const SECPersistentTreeNode* pNode)
{
    Pairs pairs;
    for (int i = 0; i < pNode->GetKeyValueCount(); ++i)
        pairs.emplace_back(std::string(pNode->GetKeyValuePair(i)->m_strKey),
                           std::string(pNode->GetKeyValuePair(i)->m_strValue));
    return pairs;
}

// An extension record with a node of its own.
class CTreeExtraInfo : public SECControlBarInfoEx
{
  public:
    // The title goes into a child node of the bar's node, which keeps it out of the bar's own key
    // list. The first test relies on this: it compares that list whole and finds "Title" only
    // under "Extra".
    void SaveStateToTree(SECPTNFactory* pFactory, SECPersistentTreeNode* pNode) override
    {
        SECPersistentTreeNode* pMine = pFactory->CreateNode(_T("Extra"), pNode);
        if (pMine != NULL)
            pMine->SetKeyValue(_T("Title"), static_cast<LPCTSTR>(m_strTitle));
    }
    // A null node or one without an "Extra" child gives FALSE and leaves m_strTitle as it was. The
    // null test must come first, since FindChild is called through pNode.
    BOOL LoadStateFromTree(SECPersistentTreeNode* pNode) override
    {
        SECPersistentTreeNode* pMine = pNode != NULL ? pNode->FindChild(_T("Extra")) : NULL;
        if (pMine == NULL)
            return FALSE;
        pMine->GetKeyValue(_T("Title"), m_strTitle);
        return TRUE;
    }
    CString m_strTitle;
};

class CExtraManager : public SECControlBarManager
{
  public:
    // Picks the record by type ID alone, so m_dwTypeID must be set in pInfo before the call. 14946
    // gives a CTreeExtraInfo; another ID, such as the 0 of the floating bar, gives none.
    SECControlBarInfoEx* CreateBarInfo(SECControlBarInfo* pInfo) override
    {
        return pInfo->m_dwTypeID == 14946 ? new CTreeExtraInfo : NULL;
    }
};

// Three saved bars and a dock bar that shows just what a new frame shows.
void Fill(SECDockState& state, CExtraManager* pManager)
{
    SECControlBarInfo* pToolBar = state.CreateBarInfo(pManager);
    // The same ID stands in the dock bar's list further down, which ties the two records together.
    pToolBar->m_nBarID = 59392;
    pToolBar->m_bVisible = TRUE;
    pToolBar->m_bHorz = TRUE; // saved only for floating bars; docked ones read back horizontal
    pToolBar->m_bDocking = TRUE;
    // The ID of the dock bar record below; it is expected in the tree in decimal, 59419.
    pToolBar->m_uMRUDockID = 0xE81B;
    pToolBar->m_rectMRUDockPos = CRect(1, 2, 3, 4);
    pToolBar->m_dwMRUFloatStyle = 0x2000;
    pToolBar->m_ptMRUFloatPos = CPoint(5, 6);
    pToolBar->m_dwStyle = 0x8F00;
    pToolBar->m_dwExStyle = 0x10;
    // Stored as a whole number of millionths: 0.5 becomes "500000" in the expected keys.
    pToolBar->m_fPctWidth = 0.5f;
    pToolBar->m_szMRUFloat = CSize(100, 40);
    pToolBar->m_dwTypeID = 14946;
    pToolBar->m_strClassName = "SECCustomToolBar";
    pToolBar->m_strWindowName = "Standard";
    pToolBar->m_dwResourceID = 7;
    CTreeExtraInfo* pExtra = new CTreeExtraInfo;
    pExtra->m_strTitle = "Meine Leiste";
    // Attached by hand, because the type ID was not yet set when CreateBarInfo made this record.
    // In a loaded state the record has to come from the manager.
    pToolBar->m_pInfoEx = pExtra;
    state.m_arrBarInfo.Add(pToolBar);

    // Differs from the next dock bar in having no bar list, and so is not saved. That is why four
    // records here give only three nodes.
    SECControlBarInfo* pDefault = state.CreateBarInfo(pManager);
    pDefault->m_nBarID = 0xE81C;
    pDefault->m_bDockBar = TRUE;
    pDefault->m_bVisible = TRUE;
    state.m_arrBarInfo.Add(pDefault);

    SECControlBarInfo* pDockBar = state.CreateBarInfo(pManager);
    pDockBar->m_nBarID = 0xE81B;
    pDockBar->m_bDockBar = TRUE;
    pDockBar->m_bVisible = TRUE;
    pDockBar->m_bHorz = TRUE;
    // The array holds pointers, hence the casts. The zeros at both ends must survive as entries of
    // their own, and 0x1E800 (124928) does not fit in 16 bits, so a shortened ID would show.
    for (UINT_PTR id : {(UINT_PTR)0, (UINT_PTR)59392, (UINT_PTR)0x1E800, (UINT_PTR)0})
        pDockBar->m_arrBarID.Add((void*)id);
    state.m_arrBarInfo.Add(pDockBar);

    SECControlBarInfo* pFloating = state.CreateBarInfo(pManager);
    pFloating->m_nBarID = 0xE820;
    pFloating->m_bVisible = FALSE;
    // Floating, hidden and not horizontal: these differ from what a missing key reads back as, so
    // the keys Visible, Horz and Floating have to be written for this bar.
    pFloating->m_bFloating = TRUE;
    pFloating->m_bHorz = FALSE;
    pFloating->m_pointPos = CPoint(300, 200);
    pFloating->m_nMRUWidth = 120;
    pFloating->m_bMDIChild = TRUE;
    // The placement is saved as one value, and only for a bar with m_bMDIChild set; the other two
    // saved bars have no such key.
    pFloating->m_wpMDIChild.length = sizeof(WINDOWPLACEMENT);
    pFloating->m_wpMDIChild.showCmd = SW_SHOWNORMAL;
    pFloating->m_wpMDIChild.rcNormalPosition = CRect(10, 20, 310, 220);
    state.m_arrBarInfo.Add(pFloating);
}

std::string Screen(LONG n)
{
    return std::to_string(n);
}

} // namespace

// Expected keys are written out here instead of being read back by the loader. A changed key name,
// order or number format therefore fails this test even when saving and loading still agree with
// each other.
TEST(DockStateTree, TheNodeHoldsEachSavedBarWithTheKeysOfTheProfile)
{
    CExtraManager manager;
    SECDockState state(&manager);
    Fill(state, &manager);
    SECPTNFactory factory;
    SECPersistentTreeNode root;
    ASSERT_EQ(SECPTN_OK, root.Create(_T("WorkState_v1_2")));
    ASSERT_TRUE(state.SaveStateToTree(&factory, &root));

    SECPersistentTreeNode* pNode = root.FindChild(_T("DockState"));
    ASSERT_TRUE(pNode != NULL);
    // The size depends on the machine that runs the test, so the expected value is asked for
    // instead of written as a constant.
    CSize screen = CDockState::GetScreenSize();
    EXPECT_EQ((Pairs{{"Bars", "3"}, {"ScreenCX", Screen(screen.cx)}, {"ScreenCY", Screen(screen.cy)}}),
              PairsOf(pNode));
    ASSERT_EQ(3, pNode->GetChildCount());
    // Nodes are numbered by what was saved, not by position in the state. The record left out
    // makes no gap: Fill's third record is Bar-1 and its fourth is Bar-2.
    EXPECT_STREQ("Bar-0", pNode->GetChild(0)->GetName());
    EXPECT_STREQ("Bar-2", pNode->GetChild(2)->GetName());
    // The 17 keys written for a bar even when they hold defaults. Flags in this group are "True"
    // or "False", while those before it, such as Docking, are "1" or "0".
    const Pairs library = {{"Style", "0"},         {"ExStyle", "0"},       {"PrevFloating", "False"},
                           {"MDIChild", "False"},  {"PctWidth", "0"},      {"MRUFloatCX", "0"},
                           {"MRUFloatCY", "0"},    {"MRUHorzDockCX", "0"}, {"MRUHorzDockCY", "0"},
                           {"MRUVertDockCX", "0"}, {"MRUVertDockCY", "0"}, {"MRUDockingState", "0"},
                           {"DockingStyle", "0"},  {"TypeID", "0"},        {"ClassName", ""},
                           {"WindowName", ""},     {"ResourceID", "0"}};
    // Visible and Horz are missing although Fill sets both to TRUE: this docked, visible bar gets
    // no key for them, and the loader has to supply the values.
    Pairs toolBar = {{"BarID", "59392"},
                     {"Docking", "1"},
                     {"MRUDockID", "59419"},
                     {"MRUDockLeftPos", "1"},
                     {"MRUDockTopPos", "2"},
                     {"MRUDockRightPos", "3"},
                     {"MRUDockBottomPos", "4"},
                     {"MRUFloatStyle", "8192"},
                     {"MRUFloatXPos", "5"},
                     {"MRUFloatYPos", "6"},
                     {"Style", "36608"},
                     {"ExStyle", "16"},
                     {"PrevFloating", "False"},
                     {"MDIChild", "False"},
                     {"PctWidth", "500000"},
                     {"MRUFloatCX", "100"},
                     {"MRUFloatCY", "40"},
                     {"MRUHorzDockCX", "0"},
                     {"MRUHorzDockCY", "0"},
                     {"MRUVertDockCX", "0"},
                     {"MRUVertDockCY", "0"},
                     {"MRUDockingState", "0"},
                     {"DockingStyle", "0"},
                     {"TypeID", "14946"},
                     {"ClassName", "SECCustomToolBar"},
                     {"WindowName", "Standard"},
                     {"ResourceID", "7"}};
    EXPECT_EQ(toolBar, PairsOf(pNode->GetChild(0)));
    ASSERT_EQ(1, pNode->GetChild(0)->GetChildCount());
    EXPECT_EQ((Pairs{{"Title", "Meine Leiste"}}), PairsOf(pNode->GetChild(0)->FindChild(_T("Extra"))));

    // The count "Bars" comes before its entries, which are numbered from 0. Both zeros of the list
    // are written, so positions are kept.
    Pairs dockBar = {{"BarID", "59419"}, {"Bars", "4"},       {"Bar#0", "0"},
                     {"Bar#1", "59392"}, {"Bar#2", "124928"}, {"Bar#3", "0"}};
    dockBar.insert(dockBar.end(), library.begin(), library.end());
    EXPECT_EQ(dockBar, PairsOf(pNode->GetChild(1)));

    Pairs floating = PairsOf(pNode->GetChild(2));
    // Seven position keys, the 17 common ones and one for the window placement make 25.
    ASSERT_EQ(7u + library.size() + 1, floating.size());
    EXPECT_EQ((Pairs{{"BarID", "59424"},
                     {"Visible", "0"},
                     {"Horz", "0"},
                     {"Floating", "1"},
                     {"XPos", "300"},
                     {"YPos", "200"},
                     {"MRUWidth", "120"}}),
              Pairs(floating.begin(), floating.begin() + 7));
    // Index 10 follows from the order: seven position keys take 0 to 6, then Style, ExStyle and
    // PrevFloating take 7 to 9.
    EXPECT_EQ((std::pair<std::string, std::string>("MDIChild", "True")), floating[10]);
    EXPECT_EQ("MDIChildWindowPlacement", floating[11].first);
    // WINDOWPLACEMENT has 44 bytes, and two characters for each give 88.
    EXPECT_EQ(88u, floating[11].second.size());
    EXPECT_EQ("PctWidth", floating[12].first);
}

// Completes the key test above: whatever the text form is, loading must undo saving for each field
// compared below.
TEST(DockStateTree, AStateReadBackFromAnIniFileEqualsTheSavedOne)
{
    CExtraManager manager;
    SECDockState state(&manager);
    Fill(state, &manager);
    std::string file = TempFolder() + "dockstate.ini";
    ::DeleteFile(file.c_str());
    {
        // The saving tree and its profile end with this block, so the load below can draw only on
        // the file.
        SECPTNFactory factory;
        SECPersistentTreeNode root;
        ASSERT_EQ(SECPTN_OK, root.Create(_T("WorkState_v1_2")));
        ASSERT_TRUE(state.SaveStateToTree(&factory, &root));
        SECPTNStrategyProfile profile(file.c_str());
        ASSERT_TRUE(root.SaveTree(&profile));
    }
    SECPersistentTreeNode root;
    // The same root name as when saving, so that both trees mean the same place in the file.
    ASSERT_EQ(SECPTN_OK, root.Create(_T("WorkState_v1_2")));
    SECPTNStrategyProfile profile(file.c_str());
    ASSERT_TRUE(root.LoadTree(&profile));
    // Needs the manager too, since it is what creates the extension record for type 14946.
    SECDockState loaded(&manager);
    ASSERT_TRUE(loaded.LoadStateFromTree(&root));
    ASSERT_EQ(3, loaded.GetBarInfoCount());
    const int saved[] = {0, 2, 3}; // the default dock bar is left out
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const SECControlBarInfo* a = state.GetBarInfo(saved[i]);
        const SECControlBarInfo* b = loaded.GetBarInfo(i);
        EXPECT_EQ(a->m_nBarID, b->m_nBarID);
        EXPECT_EQ(a->m_bVisible, b->m_bVisible);
        EXPECT_EQ(a->m_bFloating, b->m_bFloating);
        EXPECT_EQ(a->m_bHorz, b->m_bHorz);
        EXPECT_EQ(a->m_pointPos, b->m_pointPos);
        EXPECT_EQ(a->m_nMRUWidth, b->m_nMRUWidth);
        EXPECT_EQ(a->m_bDocking, b->m_bDocking);
        EXPECT_EQ(a->m_rectMRUDockPos, b->m_rectMRUDockPos);
        EXPECT_EQ(a->m_ptMRUFloatPos, b->m_ptMRUFloatPos);
        EXPECT_EQ(a->m_dwMRUFloatStyle, b->m_dwMRUFloatStyle);
        ASSERT_EQ(a->m_arrBarID.GetSize(), b->m_arrBarID.GetSize());
        for (int j = 0; j < a->m_arrBarID.GetSize(); ++j)
            EXPECT_EQ(a->m_arrBarID[j], b->m_arrBarID[j]);
        EXPECT_EQ(a->m_dwStyle, b->m_dwStyle);
        EXPECT_EQ(a->m_dwExStyle, b->m_dwExStyle);
        // The value went through a count of millionths, so it is compared with a small tolerance,
        // not bit by bit.
        EXPECT_FLOAT_EQ(a->m_fPctWidth, b->m_fPctWidth);
        EXPECT_EQ(a->m_szMRUFloat, b->m_szMRUFloat);
        EXPECT_EQ(a->m_bMDIChild, b->m_bMDIChild);
        // RECT has no comparison of its own, hence the CRect copies. For bars that are no MDI
        // child both rectangles are the untouched ones.
        EXPECT_EQ(CRect(a->m_wpMDIChild.rcNormalPosition), CRect(b->m_wpMDIChild.rcNormalPosition));
        EXPECT_EQ(a->m_dwTypeID, b->m_dwTypeID);
        EXPECT_STREQ(a->m_strClassName, b->m_strClassName);
        EXPECT_STREQ(a->m_strWindowName, b->m_strWindowName);
        EXPECT_EQ(a->m_dwResourceID, b->m_dwResourceID);
    }
    ASSERT_TRUE(loaded.GetBarInfo(0)->m_pInfoEx != NULL);
    // The cast holds because CreateBarInfo of this manager makes no other type, and the line
    // before has ruled out NULL.
    EXPECT_STREQ("Meine Leiste", static_cast<CTreeExtraInfo*>(loaded.GetBarInfo(0)->m_pInfoEx)->m_strTitle);
    EXPECT_TRUE(loaded.GetBarInfo(1)->m_pInfoEx == NULL);
}

// First the calls that must fail, then a tree with false counts, a gap and negative sizes, which
// must still load.
TEST(DockStateTree, DamagedOrMissingNodesLoadWhatIsThere)
{
    SECDockState state;
    EXPECT_FALSE(state.LoadStateFromTree(NULL));
    SECPersistentTreeNode root;
    ASSERT_EQ(SECPTN_OK, root.Create(_T("WorkState_v1_2")));
    // The root exists but has no "DockState" child yet, which counts as nothing to load.
    EXPECT_FALSE(state.LoadStateFromTree(&root));
    SECPTNFactory factory;
    EXPECT_FALSE(state.SaveStateToTree(NULL, &root));
    EXPECT_FALSE(state.SaveStateToTree(&factory, NULL));

    SECPersistentTreeNode* pNode = factory.CreateNode(_T("DockState"), &root);
    ASSERT_TRUE(pNode != NULL);
    CSize screen = CDockState::GetScreenSize();
    pNode->SetKeyValue(_T("Bars"), 1000000000);
    // Half the present width, with the height unchanged, so that only x positions are scaled on
    // loading.
    pNode->SetKeyValue(_T("ScreenCX"), (int)screen.cx / 2);
    pNode->SetKeyValue(_T("ScreenCY"), (int)screen.cy);
    // Two nodes with a gap between them: the loader must not stop at the missing Bar-1, nor trust
    // the count of a billion.
    for (int i : {0, 5})
    {
        SECPersistentTreeNode* pBar = factory.CreateNode(("Bar-" + std::to_string(i)).c_str(), pNode);
        pBar->SetKeyValue(_T("BarID"), 100 + i);
        pBar->SetKeyValue(_T("XPos"), 40);
        pBar->SetKeyValue(_T("Bars"), 1000000000); // a damaged count of the bar's own list
        pBar->SetKeyValue(_T("Bar#0"), 7);
        pBar->SetKeyValue(_T("MRUFloatCX"), -5);
        pBar->SetKeyValue(_T("PctWidth"), _T("-3"));
    }
    ULONGLONG start = NowMs();
    ASSERT_TRUE(state.LoadStateFromTree(&root));
    // Fails if the loader works through the claimed billion entries one by one.
    EXPECT_LT(NowMs() - start, 2000u);
    ASSERT_EQ(2, state.GetBarInfoCount());
    const SECControlBarInfo* pSecond = state.GetBarInfo(1);
    // 100 + 5: the second record is Bar-5, moved up to index 1 because missing nodes leave no
    // empty records.
    EXPECT_EQ(105u, pSecond->m_nBarID);
    EXPECT_EQ(80, pSecond->m_pointPos.x); // saved on a screen half as wide
    // YPos was never written; its default of -1 is not scaled.
    EXPECT_EQ(-1, pSecond->m_pointPos.y);
    // From here to the width, the values are those of absent keys: visible, horizontal and 32767.
    EXPECT_TRUE(pSecond->m_bVisible);
    EXPECT_TRUE(pSecond->m_bHorz);
    EXPECT_EQ(32767u, pSecond->m_nMRUWidth);
    // Only Bar#0 exists, so the list ends up with one entry despite its claimed count.
    ASSERT_EQ(1, pSecond->m_arrBarID.GetSize());
    // The stored -5, like the -3 for the width share below, is read as 0.
    EXPECT_EQ(0, pSecond->m_szMRUFloat.cx);
    EXPECT_EQ(0.0f, pSecond->m_fPctWidth);
}
