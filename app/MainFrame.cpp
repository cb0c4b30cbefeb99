// CMainFrame: bars, status panes, minimised view and help of the main window.
#include "app/MainFrame.h"
#include "AppIds.h"
#include "mfc/OwnedWindowOrder.h"
#include "app/DrawView.h"
#include "app/IRControlView.h"
#include "station/record/HtmlHelp.h"
#include "app/IRControlApp.h"
#include "app/MyWorkspaceEx.h"
#include "app/ParameterSetDlg.h"
#include "station/config/Config.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include "ResourceText.h"
#include "uilib/common/BmpMgr.h"
#include "uilib/bars/MDIMenuBar.h"
#include "uilib/bars/ToolBarCmdPage.h"
#include "uilib/bars/ToolBarManager.h"
#include "uilib/bars/ToolBarSheet.h"
#include "uilib/bars/ToolBarsPage.h"
#include "BarsIds.h"
#include <htmlhelp.h>

// Builds the main window's bars, status panes and menus and handles its view and help commands.
// The constructor prepares the toolbar manager, the menu bar and the help map; OnCreate then
// defines the toolbars, creates the status bar and the two docking bars, and has the manager make
// the toolbars after those. Hiding the parameter bar, closing the program and ending the session
// first ask the profile table to store an edited row, and a refusal stops them. Commands that show
// or hide the docking bars then let the active recording view adjust its analysis display.
IMPLEMENT_DYNCREATE(CMainFrame, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, SECMDIFrameWnd)
ON_WM_CREATE()
ON_WM_QUERYENDSESSION()
ON_COMMAND(ID_VIEW_PARAMETER, OnViewParameter)
ON_UPDATE_COMMAND_UI(ID_VIEW_PARAMETER, OnUpdateViewParameter)
ON_COMMAND(ID_VIEW_PROFILES, OnViewProfiles)
ON_COMMAND(ID_VIEW_STATEWND, OnViewStateWnd)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATEWND, OnUpdateViewStateWnd)
ON_COMMAND_EX(ID_VIEW_TB_ZOOM, OnViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TB_ZOOM, OnUpdateViewToolBar)
ON_COMMAND_EX(ID_VIEW_TB_RECORD, OnViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TB_RECORD, OnUpdateViewToolBar)
ON_COMMAND_EX(ID_VIEW_TB_VIEWS, OnViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TB_VIEWS, OnUpdateViewToolBar)
ON_COMMAND_EX(ID_VIEW_TB_ANALYSE, OnViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TB_ANALYSE, OnUpdateViewToolBar)
ON_COMMAND(ID_VIEW_FULLSCREEN, OnViewFullScreen)
ON_MESSAGE(SEC_WM_FULLSCREEN_CHANGED, OnFullScreenChanged)
ON_COMMAND(ID_VIEW_HIDE_ALL, OnViewHideAll)
ON_COMMAND(ID_VIEW_MINIMIZED, OnViewMinimized)
ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
ON_UPDATE_COMMAND_UI(ID_VIEW_MINIMIZED, OnUpdateViewMinimized)
ON_WM_CONTEXTMENU()
ON_WM_CLOSE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(ID_HELP_FINDER, OnHelpContents)
ON_COMMAND(ID_HELP, CWnd::OnHelp)
ON_COMMAND(ID_DEFAULT_HELP, CWnd::OnHelpFinder)
END_MESSAGE_MAP()

namespace
{
// The view tells the active view that full-screen mode changed (wParam as received).
const UINT WM_VIEW_FULLSCREEN_CHANGED = 0x1401;
// Ids the state window and the table bar search a free bar id from.
const UINT kFirstBarId = 100;
// CreateBars hands the first two sizes to the docking call as the bars' thickness; OnCreate puts
// the two pane widths into the status bar.
const int kStateWndWidth = 185;
const int kMeasureTableHeight = 210;
const int kBaudPaneWidth = 180;
const int kAnalysePaneWidth = 350;
const UINT kPopupMainframe = 0;
const DWORD kBarStyle = 0x50004114;
const DWORD kBarExStyle = 0xF11;
// The sides a bar may dock on. Each set has to include the side CreateBars docks the bar on first:
// right for the state window, bottom for the parameter table.
const DWORD kStateWndDocking = 0x5000;     // left and right
const DWORD kMeasureTableDocking = 0xA000; // top and bottom
const DWORD kCoolLookBits = 0x300;         // flat buttons and grippers
const int kCaptionLeft = 0;
const TCHAR kRegistryRoot[] = _T("Software\\KUVO GmbH\\Helvon");

// A row's index is also its toolbar enumerator and its index into m_pButtons and m_nButtons, so
// rows and enumerators have to be moved together.
struct DefaultToolBar
{
    UINT nBarId;
    UINT nTitleId;
    UINT nResourceId;
    UINT nDockBarId;
    int nAfter; // index of the bar it is placed after, -1 for none
    // Such a row is skipped outside expert mode, which leaves its m_pButtons entry NULL. Later
    // code tests that entry to learn whether the toolbar was defined.
    BOOL bExpertOnly;
};

// In the order the toolbars are defined (CMainFrame::toolbarMain ...).
const DefaultToolBar s_toolBars[CMainFrame::toolbarCount] = {
    {AFX_IDW_TOOLBAR, IDS_TB_MAIN, IDR_MAINFRAME_MENU, AFX_IDW_DOCKBAR_TOP, -1, FALSE},
    {IDW_TOOLBAR_RECORD, IDS_TB_RECORD, IDR_TOOLBAR_RECORD, AFX_IDW_DOCKBAR_TOP, CMainFrame::toolbarMain,
     FALSE},
    {IDW_TOOLBAR_ANALYSE, IDS_TB_ANALYSE, IDR_TOOLBAR_ANALYSE, AFX_IDW_DOCKBAR_TOP, CMainFrame::toolbarRecord,
     FALSE},
    {IDW_TOOLBAR_VIEWS, IDS_TB_VIEWS, IDR_TOOLBAR_VIEWS, AFX_IDW_DOCKBAR_TOP, CMainFrame::toolbarAnalyse,
     FALSE},
    {IDW_TOOLBAR_ZOOM, IDS_TB_ZOOM, IDR_TOOLBAR_ZOOM, AFX_IDW_DOCKBAR_TOP, CMainFrame::toolbarViews, FALSE},
    {IDW_TOOLBAR_EXPERT, IDS_TB_EXPERT, IDR_TOOLBAR_EXPERT, AFX_IDW_DOCKBAR_LEFT, -1, TRUE},
};

// The commands that toggle a toolbar, and the bar they toggle.
struct ToolBarToggle
{
    UINT nCommand;
    UINT nBarId;
};
// A new toggle command needs a row here besides its two message map entries. Without the row
// OnViewToolBar would do nothing for it, and its menu item would get neither check mark nor
// enabling.
const ToolBarToggle s_toolBarToggles[] = {
    {ID_VIEW_TB_ZOOM, IDW_TOOLBAR_ZOOM},
    {ID_VIEW_TB_RECORD, IDW_TOOLBAR_RECORD},
    {ID_VIEW_TB_VIEWS, IDW_TOOLBAR_VIEWS},
    {ID_VIEW_TB_ANALYSE, IDW_TOOLBAR_ANALYSE},
};

// A help context, its topic with the German help file and with the others.
struct HelpTopic
{
    UINT nContext;
    UINT nGerman;
    UINT nOther;
};
// The two bases keep a resource and a command with the same number apart. HELP_RES(279) is 0x20000
// + 279 = 131351, the key under which topic 48 (German) or 79 is stored.
#define HELP_RES(id) (HID_BASE_RESOURCE + (id))
#define HELP_CMD(id) (HID_BASE_COMMAND + (id))
const HelpTopic s_helpTopics[] = {
    {HELP_RES(279), 48, 79},   {HELP_RES(209), 7, 3},     {HELP_RES(280), 19, 81},
    {HELP_RES(278), 39, 14},   {HELP_RES(108), 72, 77},   {HELP_RES(289), 43, 30},
    {HELP_RES(292), 31, 4},    {HELP_RES(295), 24, 13},   {HELP_RES(290), 3, 75},
    {HELP_RES(421), 2, 34},    {HELP_RES(20509), 46, 41}, {HELP_RES(20513), 46, 41},
    {HELP_RES(310), 54, 64},   {HELP_RES(302), 1, 68},    {HELP_RES(22067), 17, 70},
    {HELP_RES(314), 17, 70},   {HELP_RES(300), 42, 80},   {HELP_RES(311), 71, 69},
    {HELP_RES(419), 44, 78},   {HELP_RES(420), 41, 76},   {HELP_RES(326), 22, 85},
    {HELP_RES(106), 28, 87},   {HELP_CMD(57600), 56, 12}, {HELP_CMD(57601), 56, 12},
    {HELP_CMD(57603), 56, 12}, {HELP_CMD(32820), 56, 12}, {HELP_CMD(57607), 56, 12},
    {HELP_CMD(32818), 56, 12}, {HELP_CMD(32790), 56, 12}, {HELP_CMD(32791), 56, 12},
    {HELP_CMD(32792), 56, 12}, {HELP_CMD(32799), 56, 12}, {HELP_CMD(32800), 56, 12},
    {HELP_CMD(32778), 56, 12}, {HELP_CMD(32793), 67, 42}, {HELP_CMD(32821), 17, 70},
    {HELP_CMD(32822), 47, 70}, {HELP_CMD(57664), 63, 15}, {HELP_CMD(57669), 63, 15},
    {HELP_CMD(32834), 14, 74}, {HELP_CMD(32842), 14, 74}, {HELP_CMD(32843), 14, 74},
    {HELP_CMD(32844), 14, 74}, {HELP_CMD(32839), 24, 70}, {HELP_CMD(32837), 71, 69},
    {HELP_CMD(32811), 20, 44}, {HELP_CMD(32812), 20, 44}, {HELP_CMD(32806), 20, 44},
    {HELP_CMD(32810), 20, 44}, {HELP_CMD(32809), 20, 44}, {HELP_CMD(32783), 49, 10},
    {HELP_CMD(32771), 49, 10}, {HELP_CMD(32772), 49, 10}, {HELP_CMD(32787), 49, 10},
    {HELP_CMD(32819), 49, 10}, {HELP_CMD(22167), 4, 18},  {HELP_CMD(22166), 4, 18},
    {HELP_CMD(22168), 4, 18},  {HELP_CMD(22169), 4, 18},  {HELP_CMD(32852), 22, 85},
    {HELP_CMD(32856), 55, 84}, {HELP_RES(129), 25, 11},   {HELP_RES(128), 13, 51},
};
#undef HELP_RES
#undef HELP_CMD
// Catches a row added or lost by accident. It does not notice two rows with the same context;
// there the later row would win in InitHelpIdMap.
static_assert(sizeof(s_helpTopics) / sizeof(s_helpTopics[0]) == 63, "one topic per help context");

// The active recording page, NULL when none.
CDrawView* ActiveDrawView()
{
    return dynamic_cast<CDrawView*>(GetActiveDrawView());
}

// The analysis dialog follows the page when the bars beside it come or go.
void UpdateActiveAnalyseCursor()
{
    // A dynamic_cast of NULL gives NULL, so no active page and a page of another view class both
    // end here without action.
    if (CIRControlView* pView = dynamic_cast<CIRControlView*>(ActiveDrawView()))
        pView->UpdateAnalyseDialog();
}

BOOL IsExpert()
{
    // A missing application object counts as not expert. The answer selects the layout file in the
    // constructor and the toolbars in DefineDefaultToolBars.
    CIRControlApp* pApp = GetIRControlApp();
    return pApp != NULL && pApp->IsExpertMode();
}
} // namespace

CMainFrame::CMainFrame()
    : m_helpIdMap(10), m_bMinimizedView(FALSE), m_bCursorBeforeMinimized(FALSE), m_pToolBarManager(NULL)
{
    // The hash table can only be sized while the map is empty, so this stands before InitHelpIdMap
    // fills it.
    m_helpIdMap.InitHashTable(17);
    for (int i = 0; i < toolbarCount; i++)
    {
        // The destructor deletes every entry, including those that are never filled because
        // creation failed early or expert mode is off; NULL makes that harmless.
        m_pButtons[i] = NULL;
        m_nButtons[i] = 0;
    }
    m_pToolBarManager = new SECToolBarManager(this, this);
    SetControlBarManager(m_pToolBarManager);
    m_pMenuBar = new SECMDIMenuBar;
    EnableBmpMenus(TRUE);
    // Expert mode has a layout file of its own, because its set of toolbars differs. The path is
    // fixed here, and OnClose saves to the same file.
    m_strWorkspaceFile = CConfig::GetModuleDirectory() + (IsExpert() ? "VAZovIni.wsp" : "HelvonIni.wsp");
    InitHelpIdMap();
}

CMainFrame::~CMainFrame()
{
    delete m_pMenuBar;
    m_pMenuBar = NULL;
    delete m_pToolBarManager;
    SetControlBarManager(NULL);
    // The button arrays belong to this frame, not to the manager. They go after it, so it cannot
    // still be using them.
    for (int i = 0; i < toolbarCount; i++)
        delete[] m_pButtons[i];
    m_helpIdMap.RemoveAll();
}

void CMainFrame::InitHelpIdMap()
{
    // Without a project configuration the topics for the other languages are taken.
    const BOOL bGerman = GetProjektConfig() != NULL && GetProjektConfig()->GetLanguage() == "Deutsch";
    // Emptying the map first lets this run again after a change of language without leaving old
    // topics behind.
    m_helpIdMap.RemoveAll();
    for (const HelpTopic& topic : s_helpTopics)
        m_helpIdMap.SetAt(topic.nContext, bGerman ? topic.nGerman : topic.nOther);
}

UINT CMainFrame::TranslateHelpContext(DWORD_PTR dwContext) const
{
    // With the German table 131351 becomes 48, while a context without an entry, such as 500,
    // comes back as 500. The map's keys are UINT, hence the cast.
    UINT nTopic = 0;
    return m_helpIdMap.Lookup((UINT)dwContext, nTopic) ? nTopic : (UINT)dwContext;
}

// Each return of -1 makes the window's creation fail. The order matters: toolbars are only defined
// at first, docking is enabled before any bar docks, and the panes are set up once the status bar
// exists.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (SECMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!DefineDefaultToolBars())
        return -1;
    static const UINT s_indicators[] = {ID_SEPARATOR,      ID_INDICATOR_ANALYSE, ID_INDICATOR_BAUD,
                                        ID_INDICATOR_CAPS, ID_INDICATOR_NUM,     ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(s_indicators, sizeof(s_indicators) / sizeof(s_indicators[0])))
        return -1;
    // The message pane has only the width the others leave: with its own width of a quarter of
    // the screen it pushed the last key panes off the end of a window narrower than the screen.
    {
        // The id and style are read only to be handed back unchanged, as SetPaneInfo always sets
        // all three values.
        UINT nID, nStyle;
        int cxWidth;
        m_wndStatusBar.GetPaneInfo(0, nID, nStyle, cxWidth);
        m_wndStatusBar.SetPaneInfo(0, nID, nStyle, 0);
    }
    m_pToolBarManager->EnableCoolLook(TRUE, kCoolLookBits);
    EnableDocking(CBRS_ALIGN_ANY);
    if (!CreateBars())
        return -1;
    m_pToolBarManager->LoadMenuBarMenus(this, 2, IDR_MAINFRAME_MENU, IDR_IRCONTROLTYPE);
    m_pToolBarManager->CreateDefaultToolBars();
    AddMenuImages(IDR_TOOLBAR_MENU_IMAGES);
    EnableCustomCaption(TRUE);
    SetCaptionTextAlign(kCaptionLeft);
    EnableBarContextMenu(TRUE);
    InitWorkspaceMgrEx(kRegistryRoot, SECWorkspaceManagerEx::storeProfile, RUNTIME_CLASS(CMyWorkspaceEx),
                       FALSE);
    // Status panes: widths, left-aligned texts.
    const struct
    {
        UINT nID;
        int nWidth;
    } panes[] = {{ID_INDICATOR_BAUD, kBaudPaneWidth}, {ID_INDICATOR_ANALYSE, kAnalysePaneWidth}};
    for (const auto& pane : panes)
    {
        SECStatusPaneInfo info;
        // The position is looked up by id, so reordering s_indicators does not send a width to the
        // wrong pane.
        info.index = m_wndStatusBar.CommandToIndex(pane.nID);
        m_wndStatusBar.GetPaneInfoEx(&info);
        info.width = pane.nWidth;
        info.textAlign = TA_LEFT;
        // Set after the read, so that GetPaneInfoEx cannot replace it before the changed fields
        // are written.
        info.mask = SECStatusPaneInfo::maskWidth | SECStatusPaneInfo::maskText | SECStatusPaneInfo::maskAlign;
        m_wndStatusBar.SetPaneInfoEx(&info);
    }
    ClearRecordingPanes();
    return 0;
}

BOOL CMainFrame::DefineDefaultToolBars()
{
    const BOOL bExpert = IsExpert();
    // All button images are added before the first toolbar is defined, in a pass of its own over
    // the same rows.
    for (const DefaultToolBar& def : s_toolBars)
        if (!def.bExpertOnly || bExpert)
            m_pToolBarManager->AddToolBarResource(def.nResourceId, def.nResourceId);
    for (int i = 0; i < toolbarCount; i++)
    {
        const DefaultToolBar& def = s_toolBars[i];
        if (def.bExpertOnly && !bExpert)
            continue;
        // Turns the row index into a bar id: the record bar has nAfter 0 and so gets the main
        // bar's AFX_IDW_TOOLBAR. With -1 the id is 0, meaning no neighbour.
        const UINT nBeside = def.nAfter >= 0 ? s_toolBars[def.nAfter].nBarId : 0;
        // Fills in the row's button count and array, which OnViewCustomize offers again as a
        // category. One failing definition ends OnCreate as well.
        if (!m_pToolBarManager->DefineDefaultToolBar(def.nBarId, LoadText(def.nTitleId), def.nResourceId,
                                                     m_nButtons[i], m_pButtons[i], CBRS_ALIGN_ANY,
                                                     def.nDockBarId, nBeside))
            return FALSE;
    }
    return TRUE;
}

BOOL CMainFrame::CreateBars()
{
    const struct
    {
        SECControlBar* pBar;
        UINT nTitleId;
        DWORD dwDocking;
        UINT nDockBarId;
        int nThickness;
    } bars[] = {
        {&m_wndState, IDS_BAR_STATE, kStateWndDocking, AFX_IDW_DOCKBAR_RIGHT, kStateWndWidth},
        {&m_wndMeasureTable, IDS_BAR_PARAMETER, kMeasureTableDocking, AFX_IDW_DOCKBAR_BOTTOM,
         kMeasureTableHeight},
    };
    for (const auto& bar : bars)
    {
        // Searched again for each bar once the previous one has been created, so that the second
        // bar does not take the first one's id. An id of 0 is treated as a failure.
        const UINT nID = SECControlBar::FindUnusedBarID(this, kFirstBarId);
        if (nID == 0 || !bar.pBar->Create(this, LoadText(bar.nTitleId), kBarStyle, kBarExStyle, nID))
            return FALSE;
        // The allowed sides are set before docking, since the bar has to accept the dock bar it is
        // put into.
        bar.pBar->EnableDocking(bar.dwDocking);
        DockControlBarEx(bar.pBar, bar.nDockBarId, 0, 0, 1.0f, bar.nThickness);
    }
    return TRUE;
}

SECCustomToolBar* CMainFrame::GetDefaultToolBar(int nIndex) const
{
    // A NULL array means the toolbar was not defined, as with the expert bar outside expert mode,
    // so the manager is not asked for it.
    if (nIndex < 0 || nIndex >= toolbarCount || m_pButtons[nIndex] == NULL)
        return NULL;
    return m_pToolBarManager->FindBar(s_toolBars[nIndex].nBarId);
}

void CMainFrame::FitPanes()
{
    m_wndStatusBar.FitPanesToContent();
}

void CMainFrame::SetBaudText(LPCTSTR lpszBaud)
{
    // The rate stands between two loaded texts: "9600" is shown as prefix, 9600, suffix. The panes
    // are fitted again afterwards, because the text's length changes with the rate and the
    // language.
    m_wndStatusBar.SetPaneText(
        m_wndStatusBar.CommandToIndex(ID_INDICATOR_BAUD),
        lpszBaud != NULL ? LoadText(IDS_BAUD_PREFIX) + lpszBaud + LoadText(IDS_BAUD_SUFFIX) : CString());
    FitPanes();
}

void CMainFrame::SetAnalysePointCount(int nPoints)
{
    CString strCount;
    // The leading blank separates the number from the loaded label, so 5 points add " 5" to it.
    strCount.Format(" %d", nPoints);
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_ANALYSE),
                               LoadText(IDS_ANALYSE_POINTS) + strCount);
    FitPanes();
}

void CMainFrame::ClearRecordingPanes()
{
    // Nothing to show while the frame itself goes.
    if (!::IsWindow(m_wndStatusBar.m_hWnd))
        return;
    SetBaudText("0");
    SetAnalysePointCount(0);
}

BOOL CMainFrame::ShowUserMask()
{
    // The focus is moved only if the mask could be shown; the result is TRUE when both steps
    // succeed.
    return m_wndMeasureTable.ShowUserMask() && m_wndMeasureTable.FocusUserMask();
}

CParameterSetDlg* CMainFrame::GetParameterSetDlg() const
{
    return m_wndMeasureTable.GetParameterSetDlg();
}

CIRProfilSet* CMainFrame::GetSelectedProfileSet()
{
    CParameterSetDlg* pDlg = GetParameterSetDlg();
    // What the table shows highlighted is what goes to the station, wherever its current cell is.
    return pDlg != NULL ? pDlg->GetSelectedSet() : NULL;
}

BOOL CMainFrame::AppendProfileSet(const CIRProfilSet& set)
{
    CParameterSetDlg* pDlg = GetParameterSetDlg();
    return pDlg != NULL && pDlg->AppendSet(set);
}

BOOL CMainFrame::AreProfilesProtected() const
{
    // The flag the profile grid obeys.
    CIRControlApp* pApp = GetIRControlApp();
    // Without an application object the profiles count as unprotected.
    return pApp != NULL && pApp->IsParameterSetProtected();
}

void CMainFrame::ToggleBar(CControlBar* pBar)
{
    // Goes through the overridden ShowControlBar, so hiding the parameter bar stores an edited row
    // first and may be refused. The last FALSE asks for the change at once, not delayed, so
    // callers can adjust the page straight after it.
    ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnViewParameter()
{
    ToggleBar(&m_wndMeasureTable);
    UpdateActiveAnalyseCursor();
}

void CMainFrame::OnUpdateViewParameter(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndMeasureTable.IsWindowVisible());
}

// The keyboard into the profile table from wherever it is, the bar shown first: a download
// needs no mouse.
void CMainFrame::OnViewProfiles()
{
    if (!m_wndMeasureTable.IsWindowVisible())
    {
        // The page is adjusted only in this branch; when the bar is already visible nothing beside
        // the page changes and only the focus moves.
        ShowControlBar(&m_wndMeasureTable, TRUE, FALSE);
        UpdateActiveAnalyseCursor();
    }
    m_wndMeasureTable.FocusProfileTable();
}

void CMainFrame::OnViewStateWnd()
{
    ToggleBar(&m_wndState);
    UpdateActiveAnalyseCursor();
}

void CMainFrame::OnUpdateViewStateWnd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndState.IsWindowVisible());
}

BOOL CMainFrame::OnViewToolBar(UINT nID)
{
    // One handler serves four commands and finds the bar by the command id. A bar the frame does
    // not have is passed over.
    for (const ToolBarToggle& toggle : s_toolBarToggles)
        if (toggle.nCommand == nID)
            if (CControlBar* pBar = GetControlBar(toggle.nBarId))
                ToggleBar(pBar);
    // ON_COMMAND_EX reads the result: TRUE ends the command's routing, FALSE would pass it on to
    // further handlers.
    return TRUE;
}

void CMainFrame::OnUpdateViewToolBar(CCmdUI* pCmdUI)
{
    for (const ToolBarToggle& toggle : s_toolBarToggles)
        if (toggle.nCommand == pCmdUI->m_nID)
        {
            CControlBar* pBar = GetControlBar(toggle.nBarId);
            // A toolbar that does not exist leaves its menu item greyed and unchecked.
            pCmdUI->Enable(pBar != NULL);
            pCmdUI->SetCheck(pBar != NULL && pBar->IsWindowVisible());
        }
}

void CMainFrame::OnViewHideAll()
{
    // Both bars are shown only if both are hidden. With the table visible and the state window
    // hidden, the first call hides both and the next one shows both.
    const BOOL bShow = !m_wndMeasureTable.IsWindowVisible() && !m_wndState.IsWindowVisible();
    ShowControlBar(&m_wndMeasureTable, bShow, FALSE);
    ShowControlBar(&m_wndState, bShow, FALSE);
    UpdateActiveAnalyseCursor();
}

void CMainFrame::OnViewMinimized()
{
    ToggleMinimizedView();
}

void CMainFrame::OnUpdateViewMinimized(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bMinimizedView);
}

// Entering hides the two docking bars and shrinks the window; leaving shows both bars and
// maximises, whatever bars and size there were before. Only the analysis cursor's state is
// remembered across the switch.
void CMainFrame::ToggleMinimizedView()
{
    const BOOL bEnter = !m_bMinimizedView;
    ShowControlBar(&m_wndMeasureTable, !bEnter, FALSE);
    ShowControlBar(&m_wndState, !bEnter, FALSE);
    if (bEnter)
    {
        // Brings a maximised window back to its normal state first, so that the small size set
        // next applies to an ordinary window.
        ShowWindow(SW_SHOWNOACTIVATE);
        SetWindowPos(NULL, 10, 10, 500, 450, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else
        ShowWindow(SW_SHOWMAXIMIZED);
    // Runs after the bars and the window have changed, because the page is fitted to the room they
    // leave.
    if (CDrawView* pView = ActiveDrawView())
        pView->FitToWindow();
    // The small window keeps the page alone: the analysis cursor waits until it is left.
    if (CIRControlView* pView = dynamic_cast<CIRControlView*>(ActiveDrawView()))
    {
        // Read before the cursor is hidden below; afterwards the answer would always be off.
        if (bEnter)
            m_bCursorBeforeMinimized = pView->IsAnalyseCursorOn();
        // If the cursor was on, entering saves TRUE and hides it, and leaving shows it again. If
        // it was off, entering saves FALSE and leaving does not touch it.
        if (bEnter || m_bCursorBeforeMinimized)
            pView->ShowAnalyseCursor(!bEnter);
    }
    // Changed last, so anything that asks IsMinimizedView during the switch still gets the old
    // state.
    m_bMinimizedView = bEnter;
}

void CMainFrame::OnViewCustomize()
{
    SECToolBarSheet sheet(IDS_CUSTOMIZE, this);
    // Takes the Help button off the sheet; the same flag is cleared on both pages below.
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    SECToolBarsPage barsPage;
    SECToolBarCmdPage commandsPage(IDD_SEC_TOOLBAR_COMMANDS, IDS_TB_COMMANDS);
    barsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    commandsPage.m_psp.dwFlags &= ~PSP_HASHELP;
    barsPage.SetManager(m_pToolBarManager);
    commandsPage.SetManager(m_pToolBarManager);
    // The categories: the default toolbars in this order, then the menu bar's menus.
    static const int s_groups[] = {toolbarMain, toolbarRecord, toolbarAnalyse,
                                   toolbarZoom, toolbarViews,  toolbarExpert};
    // This order differs from the enum's, so the values serve as indices and not the loop
    // position. The expert toolbar drops out when it was not defined.
    for (int i : s_groups)
        if (m_pButtons[i] != NULL)
            commandsPage.AddButtonGroup(LoadText(s_toolBars[i].nTitleId), m_pButtons[i], m_nButtons[i]);
    commandsPage.AddMenuButtonGroup(LoadText(IDS_TB_MENUBAR));
    sheet.AddPage(&barsPage);
    sheet.AddPage(&commandsPage);
    // Modal, so the sheet and its pages can live on the stack: they are still valid until the call
    // returns.
    sheet.DoModal();
}

void CMainFrame::OnViewFullScreen()
{
    // A second command while full screen is on must not enter the mode again.
    if (m_fullScreen.IsFullScreen())
        return;
    // The floating button's caption and tip in the program's language.
    m_fullScreen.SetToolBarTitle(LoadText(IDS_FULLSCREEN_TITLE));
    m_fullScreen.SetButtonText(LoadText(IDS_FULLSCREEN_CLOSE));
    m_fullScreen.EnterFullScreenMode(SEC_FS_HIDE_TASKBAR);
}

LRESULT CMainFrame::OnFullScreenChanged(WPARAM wParam, LPARAM)
{
    // Either step may find nothing: no child window may be open, or the active one may have no
    // view. Nothing is sent then.
    CMDIChildWnd* pChild = MDIGetActive();
    CView* pView = pChild != NULL ? pChild->GetActiveView() : NULL;
    // Posted, so the view handles it after the current message has been dealt with.
    if (pView != NULL && ::IsWindow(pView->m_hWnd))
        pView->PostMessage(WM_VIEW_FULLSCREEN_CHANGED, wParam);
    return 1;
}

void CMainFrame::OnContextMenu(CWnd*, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_POPUP_MENUS))
        return;
    CMenu* pPopup = menu.GetSubMenu(kPopupMainframe);
    // The popup belongs to the local menu, which stays alive until the choice has been made. The
    // chosen command goes to the main window.
    if (pPopup != NULL)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

SECWorkspaceManagerEx* CMainFrame::GetWorkspaceManager() const
{
    // Gives NULL both when no plug-in is set and when it is of another class, so callers have to
    // test the result.
    return DYNAMIC_DOWNCAST(SECWorkspaceManagerEx, m_pWorkspacePlugIn);
}

void CMainFrame::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // Only hiding a bar that is shown asks the table; showing it or hiding it again passes
    // straight through. WS_VISIBLE is the bar's own state, whereas IsWindowVisible would also
    // depend on its parents.
    if (!bShow && pBar == &m_wndMeasureTable && (pBar->GetStyle() & WS_VISIBLE) != 0)
        if (CParameterSetDlg* pTable = GetParameterSetDlg())
            if (!pTable->StoreEditedRow())
                return;
    SECMDIFrameWnd::ShowControlBar(pBar, bShow, bDelay);
}

void CMainFrame::OnClose()
{
    // A profile row being edited is stored, or the user goes back to it and the program stays.
    if (CParameterSetDlg* pTable = GetParameterSetDlg())
        if (!pTable->StoreEditedRow())
            return;
    // The layout is saved after the row check, so a refused close writes nothing, and before the
    // base class closes the frame, while the bars still exist.
    SECWorkspaceManagerEx* pWorkspace = GetWorkspaceManager();
    if (pWorkspace != NULL && !m_bKeepWorkspaceFile)
        pWorkspace->SaveWorkspace(m_strWorkspaceFile);
    SECMDIFrameWnd::OnClose();
}

// The session ending asks about a profile row being edited as closing the program does.
BOOL CMainFrame::OnQueryEndSession()
{
    // Returning FALSE tells Windows that the program does not agree to the session ending.
    if (CParameterSetDlg* pTable = GetParameterSetDlg())
        if (!pTable->StoreEditedRow())
            return FALSE;
    return SECMDIFrameWnd::OnQueryEndSession();
}

void CMainFrame::OnHelpContents()
{
    // The contents open without a topic number; a NULL result from the help call is reported to
    // the user.
    CWinApp* pApp = AfxGetApp();
    if (CallHtmlHelp(m_hWnd, pApp != NULL ? pApp->m_pszHelpFilePath : NULL, HH_DISPLAY_TOPIC, 0) == NULL)
        AfxMessageBox(IDS_NO_HELP_TOPIC, MB_ICONEXCLAMATION);
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWaitCursor wait;
    PrepareForHelp();
    // Only a context request is translated through the language's table; each other command asks
    // for topic 0.
    const DWORD_PTR dwTopic = nCmd == HELP_CONTEXT ? TranslateHelpContext(dwData) : 0;
    CWinApp* pApp = AfxGetApp();
    if (CallHtmlHelp(m_hWnd, pApp != NULL ? pApp->m_pszHelpFilePath : NULL, HH_HELP_CONTEXT, dwTopic) == NULL)
        AfxMessageBox(IDS_NO_HELP_TOPIC, MB_ICONEXCLAMATION);
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // The base class updates the bars first; its result is kept and returned unchanged after the
    // window order has been put right.
    const LRESULT lResult = SECMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    // The windows this one owns stand in front of it: the focus watch puts them back after each
    // focus move, this after the screen's order came back some other way.
    COwnedWindowOrder::KeepInFront(m_hWnd);
    return lResult;
}
