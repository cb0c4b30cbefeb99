// SECMenuBar: the menu's top-level items as toolbar buttons, one bit per loaded menu.
#include "uilib/bars/MenuBar.h"
#include "mfc/MiniDockFrameWnd.h"
#include "uilib/bars/MenuBarMessages.h"
#include "uilib/bars/MenuTemplate.h"
#include "uilib/bars/TBMenuBtn.h"
#include "uilib/bars/ToolBarManager.h"
#include "uilib/frames/mdi/MDIFrameWnd.h"
#include <cstdarg>

// Turns the top-level items of several menu resources into the buttons of one toolbar. LoadMenus
// drops the old buttons, has BuildMenuTable fill the item texts, the entry table and the map from
// menu id to bit, then creates the buttons by id and sets their visibility. SwitchMenu later looks
// up a menu's bit and hands it to ShowMenuButtons, which hides what lacks it. The table entries
// point into the texts, so buttons must be gone before the table is freed. System and style
// changes are partly only noted in flags and carried out at the next layout.
IMPLEMENT_DYNCREATE(SECMenuBar, SECCustomToolBar)

BEGIN_MESSAGE_MAP(SECMenuBar, SECCustomToolBar)
ON_WM_SETTINGCHANGE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace
{
const int kHashSize = 17;
// Ids count up from here, far above the 16-bit range of ordinary command ids, so a menu button
// cannot share an id with a command.
const UINT kFirstMenuCommand = 0x80000001;
const UINT kMenuEntryStyle = 0x30000000;
// Creation bits the menu bar adds to the toolbar's.
const DWORD kMenuBarExStyle = 0x80;
const DWORD kMenuBarStyle = 0x8;
// Unlike the two creation bits above, this one is looked for in OnBarStyleChange and is not added
// by CreateEx.
const DWORD kRemoveSysMenuBit = 0x2;
} // namespace

SECMenuBar::SECMenuBar()
    : m_bRemoveSysMenu(FALSE), m_hMenuFont(NULL), m_nCurrentBit((UINT)-1), m_nCurrentMenu(0),
      m_bFullWidth(FALSE), m_bIgnoreNextHide(FALSE), m_pMenuTable(NULL)
{
    // The size of a CMap's hash table has to be set while the map is still empty.
    m_menuBits.InitHashTable(kHashSize);
    // CreateMenuFont deletes the font it replaces, so m_hMenuFont must already be NULL from the
    // initialiser list.
    CreateMenuFont();
}

SECMenuBar::~SECMenuBar()
{
    // The buttons point into the texts; they go first.
    ClearButtons();
    FreeMenuTable();
    if (m_hMenuFont != NULL)
        ::DeleteObject(m_hMenuFont);
}

BOOL SECMenuBar::CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle)
{
    return SECCustomToolBar::CreateEx(dwExStyle | kMenuBarExStyle, pParentWnd, dwStyle | kMenuBarStyle, nID,
                                      lpszTitle);
}

// Runs at construction and again at each settings change. The old font is deleted only once its
// successor exists, so a failing system call leaves the bar with the font it had.
void SECMenuBar::CreateMenuFont()
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return;
    HFONT hFont = ::CreateFontIndirect(&ncm.lfMenuFont);
    if (hFont == NULL)
        return;
    if (m_hMenuFont != NULL)
        ::DeleteObject(m_hMenuFont);
    m_hMenuFont = hFont;
}

// The returned CFont is MFC's temporary wrapper and the bar keeps the handle. Use it at once and
// do not store it: CreateMenuFont deletes the handle behind it when the settings change.
CFont* SECMenuBar::GetFont() const
{
    return CFont::FromHandle(m_hMenuFont);
}

CFont* SECMenuBar::GetMenuFont() const
{
    return GetFont();
}

// Call it only when no button made from the table is left, because the texts that the entries
// point to go as well.
void SECMenuBar::FreeMenuTable()
{
    delete[] m_pMenuTable;
    m_pMenuTable = NULL;
    m_itemTexts.RemoveAll();
    m_menuBits.RemoveAll();
}

// Two menus with 3 and 2 items give the ids 0x80000001 to 0x80000003 with bit 1, and 0x80000004
// and 0x80000005 with bit 2. The bits live in a UINT, so there is room for 32 menus that have
// items.
BOOL SECMenuBar::BuildMenuTable(const UINT* pMenuIDs, int nCount, std::vector<UINT>& ids)
{
    ids.clear();
    FreeMenuTable();
    // Pass 1: the texts of every menu's top level (bounded reads: a menu that does not fit its
    // resource counts as missing).
    struct Level
    {
        UINT nMenuID;
        int nFirst, nCount;
    };
    std::vector<Level> levels;
    for (int m = 0; m < nCount; m++)
    {
        SECMenuTemplate menu;
        Level level = {pMenuIDs[m], (int)m_itemTexts.GetSize(), 0};
        size_t nTop = menu.Load(pMenuIDs[m]) ? menu.TopLevel() : 0;
        SECMenuTemplate::Item item;
        std::vector<CString> texts;
        UINT nLastFlags = 0;
        // A menu that failed to load has nTop 0 and is skipped here; its nLastFlags stays 0, so it
        // ends up as a level without items.
        for (int i = 0; nTop != 0 && menu.FindItem(nTop, i, item); i++)
        {
            texts.push_back(item.strText);
            nLastFlags = item.nFlags;
        }
        if ((nLastFlags & MF_END) == 0)
            texts.clear(); // the level does not end inside the resource
        for (const CString& s : texts)
            m_itemTexts.Add(s);
        level.nCount = (int)texts.size();
        levels.push_back(level);
    }
    // Pass 2: the table, now that the texts no longer move.
    m_pMenuTable = new SECBtnMapEntry[(size_t)m_itemTexts.GetSize() + 1]();
    UINT nBit = 1, nCmd = kFirstMenuCommand;
    size_t nEntry = 0;
    for (const Level& level : levels)
    {
        // A menu without items uses up no bit and gets no map entry; GetMenuBit then answers 0 for
        // it, as for a menu that was never named.
        if (level.nCount == 0)
            continue;
        for (int i = 0; i < level.nCount; i++, nEntry++)
        {
            SECBtnMapEntry& e = m_pMenuTable[nEntry];
            e.pfnCreate = &SECTBMenuBtn::Create;
            e.nID = nCmd++;
            e.nStyle = kMenuEntryStyle;
            e.info[0] = LOWORD(level.nMenuID);
            e.info[1] = (UINT_PTR)i;
            // A bare pointer into m_itemTexts: the array must not change while the table or its
            // buttons are in use.
            e.info[2] = (UINT_PTR)(LPCTSTR)m_itemTexts[level.nFirst + i];
            e.info[3] = nBit;
            ids.push_back(e.nID);
        }
        // The key is the low word of the id, the same cut that GetMenuBit makes before its lookup.
        m_menuBits.SetAt(LOWORD(level.nMenuID), nBit);
        nBit <<= 1;
    }
    SetSpecialButtons(m_pMenuTable);
    return !ids.empty();
}

BOOL SECMenuBar::LoadMenus(const UINT* pMenuIDs, int nCount)
{
    // The old buttons hold texts of the old table.
    RemoveAllButtons();
    std::vector<UINT> ids;
    BOOL bLoaded = BuildMenuTable(pMenuIDs, nCount, ids);
    SetButtons(ids.empty() ? NULL : ids.data(), (int)ids.size());
    // The current bit outlives a reload although the bits are dealt out anew: with 2 current, the
    // second menu that has items shows. The initial (UINT)-1 shows them all.
    ShowMenuButtons(m_nCurrentBit, FALSE);
    return bLoaded;
}

// Each argument is read as a UINT, so nCount must not exceed the number of ids that follow it.
BOOL SECMenuBar::LoadMenus(int nCount, ...)
{
    std::vector<UINT> menuIDs;
    va_list args;
    va_start(args, nCount);
    for (int i = 0; i < nCount; i++)
        menuIDs.push_back(va_arg(args, UINT));
    va_end(args);
    return LoadMenus(menuIDs.data(), nCount);
}

UINT SECMenuBar::GetMenuBit(UINT nMenuID) const
{
    UINT nBit = 0;
    return m_menuBits.Lookup(LOWORD(nMenuID), nBit) ? nBit : 0;
}

// A button shows when its mask shares a bit with nBit: for nBit 2 a button with mask 1 is hidden
// and one with mask 2 appears. Without bRedraw only the styles and the pending layout flags
// change, and the caller sees to layout and painting.
void SECMenuBar::ShowMenuButtons(UINT nBit, BOOL bRedraw)
{
    m_nCurrentBit = nBit;
    BOOL bChanged = FALSE;
    for (SECStdBtn* pBtn : m_btns)
    {
        // Other button types belong to no menu and keep their style; the cast below also relies on
        // this check.
        if (pBtn->m_nType != SECStdBtn::BtnMenu)
            continue;
        const UINT nMask = (UINT) static_cast<SECTBMenuBtn*>(pBtn)->m_nExtra;
        const UINT nStyle = pBtn->GetStyle();
        const UINT nNewStyle = (nMask & nBit) != 0 ? nStyle & ~(UINT)TBBS_HIDDEN : nStyle | TBBS_HIDDEN;
        bChanged |= nNewStyle != nStyle;
        pBtn->SetStyle(nNewStyle);
    }
    // Other menus show: laid out anew, as when buttons come or go. A floating bar would otherwise
    // keep the width the menus before took (those of no document, at a start) and wrap the
    // document's menus into rows.
    if (bChanged)
        m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
    if (bRedraw)
    {
        // Layout comes before painting, so that the bar is drawn with the buttons in their new
        // places.
        RecalcParent();
        if (m_hWnd != NULL)
        {
            Invalidate();
            UpdateWindow();
        }
    }
}

void SECMenuBar::RecalcParent()
{
    CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
    if (pFrame != NULL)
        pFrame->RecalcLayout();
}

void SECMenuBar::RebuildFromMenu(BOOL bNoRecalc)
{
    // The manager's list is the one the application defined for this bar (its order, the menus
    // it leaves out); without one the table gives every menu.
    std::vector<UINT> ids;
    if (SECToolBarManager* pManager = GetManager())
        ids = pManager->GetMenuBarButtons();
    // The walk ends at the closing entry without a factory; a bar that has no table gives no ids.
    if (ids.empty())
        for (const SECBtnMapEntry* e = m_pMenuTable; e != NULL && e->pfnCreate != NULL; e++)
            ids.push_back(e->nID);
    SetButtons(ids.empty() ? NULL : ids.data(), (int)ids.size());
    ShowMenuButtons(m_nCurrentBit, FALSE);
    if (!bNoRecalc)
    {
        RecalcParent();
        if (m_hWnd != NULL)
            Invalidate();
    }
}

int SECMenuBar::FindMnemonic(TCHAR ch) const
{
    // CharUpper converts a single character when the high part of the pointer is zero, which the
    // BYTE cast guarantees: 'f' (0x66) becomes 'F' (0x46). m_cMnemonic has to hold the upper-case
    // form to match.
    const TCHAR chUpper = (TCHAR)(UINT_PTR)::CharUpper((LPTSTR)(UINT_PTR)(BYTE)ch);
    for (int i = 0; i < GetBtnCount(); i++)
    {
        SECStdBtn* pBtn = m_btns[(size_t)i];
        // Hidden buttons are passed over, since the menus not showing may use the same mnemonic,
        // as two File titles would.
        if (pBtn->m_nType == SECStdBtn::BtnMenu && !pBtn->HasStyle(TBBS_HIDDEN) &&
            static_cast<SECTBMenuBtn*>(pBtn)->m_cMnemonic == chUpper)
            return i;
    }
    return -1;
}

BOOL SECMenuBar::SwitchMenu(UINT nMenuID)
{
    UINT nBit = GetMenuBit(nMenuID);
    if (nBit == 0 && nMenuID == IDR_SEC_BAR_MDICHILD)
    {
        // A bar floating as an MDI child has no menu of its own: it shows the document's menu.
        CWinApp* pApp = AfxGetApp();
        POSITION pos = pApp != NULL ? pApp->GetFirstDocTemplatePosition() : NULL;
        // Only the first document template is asked, and one that is not a CMultiDocTemplate gives
        // no menu.
        CMultiDocTemplate* pTemplate =
            pos != NULL ? DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos)) : NULL;
        if (pTemplate != NULL)
            nBit = GetMenuBit(pTemplate->m_nIDResource);
    }
    if (nBit == 0)
        return FALSE;
    // No redraw here: SECMenuBarMessages::OnMenuChanged does the layout and painting after the
    // switch.
    ShowMenuButtons(nBit, FALSE);
    // This keeps the id that was asked for, even when the bit shown is that of the document's
    // menu.
    m_nCurrentMenu = nMenuID;
    return TRUE;
}

void SECMenuBar::DropHotButton()
{
    if (GetButton(m_nMenuTracked) != NULL)
        OpenButtonMenu(m_nMenuTracked);
}

void SECMenuBar::RequestSystemMenu()
{
    // A button still being tracked is let go before the owner is asked for another menu.
    if (GetButton(m_nMenuTracked) != NULL)
        EndTracking();
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || m_hWnd == NULL)
        return;
    SECMenuBarNotify notify = {};
    notify.nm.hdr.hwndFrom = m_hWnd;
    notify.nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    notify.nm.hdr.code = (UINT)SEC_MBN_DROPMENU;
    // With -1 as popup index and nMenuValue left at 0, OnNotify picks the frame's own system menu.
    // The notification sits on the stack, which works because SendMessage returns only when the
    // owner is done with it.
    notify.nButton = (UINT_PTR)-1;
    notify.nPopupIndex = -1;
    pOwner->SendMessage(WM_NOTIFY, notify.nm.hdr.idFrom, (LPARAM)&notify);
}

void SECMenuBar::SetMenuFocus(int nIndex)
{
    // Read before the base class changes the mode: only the step into menu mode is announced,
    // while moving the focus from title to title stays silent.
    const BOOL bWasMenuMode = IsMenuMode();
    SECCustomToolBar::SetMenuFocus(nIndex);
    CWnd* pOwner = GetOwner();
    if (bWasMenuMode || !IsMenuMode() || pOwner == NULL)
        return;
    SECMenuBarNotify notify = {};
    notify.nm.hdr.hwndFrom = m_hWnd;
    notify.nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    notify.nm.hdr.code = (UINT)SEC_MBN_MENUMODE;
    notify.nButton = (UINT_PTR)nIndex;
    pOwner->SendMessage(WM_NOTIFY, notify.nm.hdr.idFrom, (LPARAM)&notify);
}

void SECMenuBar::MoveToNeighbour(BOOL bNext)
{
    int nIndex = NextMenuButton(bNext);
    if (nIndex < 0)
        return;
    // In menu mode only the highlight moves on; otherwise the neighbour's popup is opened.
    if (IsMenuMode())
        SetMenuFocus(nIndex);
    else
        OpenButtonMenu(nIndex);
}

BOOL SECMenuBar::InsertButton(int nIndex, UINT nID, BOOL bSeparator, BOOL bBatch)
{
    BOOL bResult = SECCustomToolBar::InsertButton(nIndex, nID, bSeparator, bBatch);
    // The new button may belong to a menu that is not showing, so visibility is worked out again.
    ShowMenuButtons(m_nCurrentBit, FALSE);
    return bResult;
}

CSize SECMenuBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize size = SECCustomToolBar::CalcDynamicLayout(nLength, dwMode);
    CWnd* pParent = GetParent();
    if (m_bFullWidth && pParent != NULL)
    {
        CRect rect;
        pParent->GetClientRect(rect);
        // Only the width is replaced; the height stays as the base class worked it out.
        size.cx = rect.Width();
    }
    return size;
}

CSize SECMenuBar::LayoutButtons(int nLength, DWORD dwMode)
{
    // A full-width bar laid out for neither dock direction must not fall back on its most recently
    // used width.
    if (m_bFullWidth && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) == 0)
        dwMode &= ~(DWORD)LM_MRUWIDTH;
    CSize size = SECCustomToolBar::LayoutButtons(nLength, dwMode);
    CWnd* pParent = GetParent();
    if (m_bFullWidth && pParent != NULL && !m_btns.empty() &&
        m_btns.back()->m_nType == SECStdBtn::BtnRightSide)
    {
        // The last element keeps to the right edge.
        CRect rect;
        pParent->GetClientRect(rect);
        SECStdBtn* pLast = m_btns.back();
        // In a client area 800 wide, a button 60 wide goes to x = 800 - 2 - 60 = 738; its row
        // stays as laid out by the base class.
        pLast->SetPos(rect.Width() - 2 - pLast->m_cx, pLast->m_y);
    }
    return size;
}

// SetIgnoreNextHide arms this for a single hide. A show in between passes through and leaves the
// flag set.
void SECMenuBar::DelayShow(BOOL bShow)
{
    if (!bShow && m_bIgnoreNextHide)
    {
        m_bIgnoreNextHide = FALSE;
        return;
    }
    SECCustomToolBar::DelayShow(bShow);
}

DWORD SECMenuBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // Carries out what OnBarStyleChange noted. The flag is cleared even when the parent is no
    // floating frame, so each change of style is acted on once.
    if (m_bRemoveSysMenu)
    {
        // A floating menu bar has neither system menu nor close box.
        CWnd* pParent = GetParentFrame();
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            pParent->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
        m_bRemoveSysMenu = FALSE;
    }
    return SECCustomToolBar::RecalcDelayShow(lpLayout);
}

void SECMenuBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    SECCustomToolBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
    // Only the bit's change from clear to set counts; clearing it later gives no system menu back.
    if ((dwOldStyle & kRemoveSysMenuBit) == 0 && (dwNewStyle & kRemoveSysMenuBit) != 0)
        m_bRemoveSysMenu = TRUE;
}

void SECMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    // The order is font, button sizes, frame layout, since each step may build on the one before.
    CreateMenuFont();
    for (SECStdBtn* pBtn : m_btns)
        pBtn->AdjustSize();
    RecalcParent();
    Invalidate();
    SECCustomToolBar::OnSettingChange(uFlags, lpszSection);
}

void SECMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // On a full-width bar a press beside the buttons gets the window's default handling instead of
    // the toolbar's.
    if (m_bFullWidth && HitTest(point) < 0)
    {
        Default();
        return;
    }
    SECCustomToolBar::OnLButtonDown(nFlags, point);
}

void SECMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bFullWidth && HitTest(point) < 0)
    {
        Default();
        return;
    }
    SECCustomToolBar::OnLButtonDblClk(nFlags, point);
}

// As a window's own menu, a title lights up under the mouse only while that window is active
// (or drawn active, while one of its floating frames is): a command that opened a window in front
// leaves its title plain, though the mouse rests on it.
BOOL SECMenuBar::CanTrackHot() const
{
    // GetActiveWindow knows only the calling thread's windows: NULL means the activation is
    // elsewhere, and no title lights up.
    const HWND hActive = ::GetActiveWindow();
    const HWND hRoot = m_hWnd != NULL ? ::GetAncestor(m_hWnd, GA_ROOT) : NULL;
    if (hActive == NULL || hRoot == NULL)
        return FALSE;
    // For a floating bar the root is its small frame and the owner is the main frame; for a docked
    // bar the root is the main frame itself.
    const HWND hOwner = ::GetWindow(hRoot, GW_OWNER);
    if (hActive == hRoot || hActive == hOwner)
        return TRUE;
    const CFrameWnd* pFrame =
        dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hOwner != NULL ? hOwner : hRoot));
    return pFrame != NULL && (pFrame->m_nFlags & WF_STAYACTIVE) != 0;
}
