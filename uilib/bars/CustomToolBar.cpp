// SECCustomToolBar: creation, the button list, painting, the mouse, hot tracking and the
// command updates of the self-drawn toolbar. Layout is in CustomToolBarLayout.cpp, dragging of
// buttons in CustomToolBarDrag.cpp.
#include "uilib/bars/CustomToolBar.h"
#include "uilib/common/BmpMgr.h"
#include "uilib/bars/BtnDrawData.h"
#include "uilib/bars/MenuBar.h"
#include "uilib/bars/ToolBarManager.h"
#include "mfc/FrameWnd.h"
#include <algorithm>

// Keeps a row or grid of heap-allocated buttons in m_btns and does all their drawing and mouse
// handling itself. Selection, hot button, pressed button and open menu are held as indices into
// that list, so code that inserts or deletes buttons has to move or reset them. A press runs from
// OnLButtonDown, which records m_nTracking and takes the capture, to OnLButtonUp, which asks the
// button for a command and sends it to the owner. Changes to the list mark the three cached
// layouts as pending, and SizeToParent then has the frame lay the bar out again. A manager, when
// set, shares its bitmaps and drawing context and is told about changes.
IMPLEMENT_DYNCREATE(SECCustomToolBar, SECControlBar)

namespace
{
// Posted by a floating toolbar to itself to hide at once while the user customises.
const UINT WM_NODELAYHIDE = ::RegisterWindowMessage(_T("WM_NODELAYHIDE"));
// Posted by an emptied user toolbar to itself: it destroys itself once the handler that removed
// its last button has returned.
const UINT WM_SECDESTROYEMPTYBAR = ::RegisterWindowMessage(_T("SECDestroyEmptyToolBar"));
} // namespace

BEGIN_MESSAGE_MAP(SECCustomToolBar, SECControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
ON_WM_MOUSEACTIVATE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
ON_WM_SYSCOLORCHANGE()
ON_REGISTERED_MESSAGE(WM_NODELAYHIDE, OnNoDelayHide)
ON_REGISTERED_MESSAGE(WM_SECDESTROYEMPTYBAR, OnDestroyEmpty)
END_MESSAGE_MAP()

SECCustomToolBar::SECCustomToolBar()
    : m_pBmpMgr(new SECBmpMgr), m_nSepWidth(8), m_nSelected(-1), m_nHot(-1), m_nTracking(-1),
      m_bCustomise(FALSE), m_pDrawData(NULL), m_dwVertBits(0), m_bPendingFloat(TRUE), m_bPendingHorz(TRUE),
      m_bPendingVert(TRUE), m_szLayoutHorz(0, 0), m_szLayoutVert(0, 0), m_szLayoutFloat(0, 0),
      m_bLocked(FALSE), m_hFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT)), m_pBtnMap(NULL), m_cxLargest(0),
      m_cyLargest(0), m_nMenuTracked(-1), m_bMenuMode(FALSE), m_bHotTimer(FALSE), m_pOwnDrawData(NULL),
      m_bDestroyPosted(FALSE)
{
    // Lead 0, lines 3 and 3 with gap 1, tail 2: 9 pixels either way.
    m_GripperInfo.SetMeasures(0, 3, 1, 3, 2, 0);
    m_cyTopBorder = m_cyBottomBorder = 3;
}

// The window is destroyed here, while the object is still of this class, so that OnDestroy of this
// class runs and finds its buttons and manager.
SECCustomToolBar::~SECCustomToolBar()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    // Buttons go after the window, since the teardown in OnDestroy still reads and restyles them.
    ClearButtons();
    // Gives up the one reference the bar holds, either from its own new in the constructor or from
    // the AddRef in SetBmpMgr.
    if (m_pBmpMgr != NULL)
        m_pBmpMgr->Release();
    // m_pDrawData may point at the manager's context, so only the one created by PrepareDrawing is
    // deleted.
    delete m_pOwnDrawData;
}

BOOL SECCustomToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle)
{
    return CreateEx(0, pParentWnd, dwStyle, nID, lpszTitle);
}

// The window starts with an empty rectangle; its real size comes from the layout, which is why the
// pending flags are set. Returns FALSE without telling the manager if the window can't be made.
BOOL SECCustomToolBar::CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle)
{
    // The CBRS bits live in m_dwStyle and are stripped from the style passed to Windows below,
    // where the same bit values would mean something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwExStyle & BAR_EX_THIN_GRIPPER)
    {
        // One line: lead 1, line 3, gap 2, tail 0; thin borders.
        m_GripperInfo.SetMeasures(1, 3, 2, 0, 0, 0);
        m_cyTopBorder = m_cyBottomBorder = 1;
    }
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all; OnLButtonDblClk relies on it.
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
    m_dwExStyle = dwExStyle | BAR_EX_FIXED_FLOAT_SIZE;
    if (!CWnd::Create(lpszClass, lpszTitle, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetButtonSize();
    // NotifyManager does nothing without a window handle, so this has to follow the creation.
    NotifyManager(SECBarCreated);
    return TRUE;
}

int SECCustomToolBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (SECControlBar::OnCreate(lpcs) == -1)
        return -1;
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
    return 0;
}

// Everything that needs the window comes before the base call: killing the timer, clearing the
// selection, and the notice to the manager, which carries the control ID.
void SECCustomToolBar::OnDestroy()
{
    StopHotTracking();
    ClearSelection(FALSE);
    NotifyManager(SECBarDestroying);
    SECControlBar::OnDestroy();
}

// ---- manager, bitmap manager, drawing context

void SECCustomToolBar::SetManager(SECToolBarManager* pManager)
{
    // A manager without bitmaps or drawing context leaves the bar's current ones in place, and so
    // does passing NULL.
    m_pManager = pManager;
    if (pManager != NULL)
    {
        if (pManager->GetBmpMgr() != NULL)
            SetBmpMgr(pManager->GetBmpMgr());
        if (pManager->GetDrawData() != NULL)
            SetDrawData(pManager->GetDrawData());
    }
}

// Returns NULL both when no manager is set and when the one set is of another class, so callers
// test the result each time.
SECToolBarManager* SECCustomToolBar::GetManager() const
{
    return m_pManager != NULL && m_pManager->IsKindOf(RUNTIME_CLASS(SECToolBarManager))
               ? static_cast<SECToolBarManager*>(m_pManager)
               : NULL;
}

void SECCustomToolBar::SetBmpMgr(SECBmpMgr* pBmpMgr)
{
    // NULL is refused, so a bar keeps the bitmap manager it has rather than ending up with none.
    if (pBmpMgr == m_pBmpMgr || pBmpMgr == NULL)
        return;
    // The new reference is taken before the old one is dropped, so at no moment does the bar point
    // at something it holds no reference to.
    pBmpMgr->AddRef();
    if (m_pBmpMgr != NULL)
        m_pBmpMgr->Release();
    m_pBmpMgr = pBmpMgr;
}

void SECCustomToolBar::SetDrawData(SECBtnDrawData* pDrawData)
{
    // Borrowed, not owned: the context must outlive its use by this bar.
    m_pDrawData = pDrawData;
}

// Without a manager or a window the notice is dropped silently, so callers needn't check either.
void SECCustomToolBar::NotifyManager(int nCode)
{
    SECToolBarManager* pManager = GetManager();
    if (pManager != NULL && m_hWnd != NULL)
        pManager->NotifyBarChange((UINT)GetDlgCtrlID(), nCode);
}

void SECCustomToolBar::EnableCustomise(BOOL bCustomise)
{
    // The negations compare truth values, so 1 and another non-zero BOOL count as the same state.
    if (!m_bCustomise == !bCustomise)
        return;
    m_bCustomise = bCustomise;
    // Leaving customisation drops the selection, which also clears the manager's record of this
    // bar if it held one.
    if (!bCustomise)
        ClearSelection(TRUE);
    if (m_hWnd != NULL)
        Invalidate();
}

BOOL SECCustomToolBar::IsUserToolBar() const
{
    return m_hWnd != NULL && (UINT)GetDlgCtrlID() >= SEC_IDW_FIRST_USER_TOOLBAR;
}

// ---- metrics

BOOL SECCustomToolBar::IsFlat() const
{
    return (m_dwExStyle & BAR_EX_FLAT) != 0;
}

// Falls back to a width of 16 without a bitmap manager; GetImageHeight falls back to 15 in the
// same way.
int SECCustomToolBar::GetImageWidth() const
{
    return m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize().cx : 16;
}

int SECCustomToolBar::GetImageHeight() const
{
    return m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize().cy : 15;
}

// Image plus 7 pixels: a 16 x 15 image gives a button of 23 x 22.
int SECCustomToolBar::GetButtonWidth() const
{
    return GetImageWidth() + 7;
}

int SECCustomToolBar::GetButtonHeight() const
{
    return GetImageHeight() + 7;
}

// A third of the image width plus 8, rounded down: an image 16 wide gives (16 + 8) / 3 = 8.
int SECCustomToolBar::GetSeparatorWidth() const
{
    return (GetImageWidth() + 8) / 3;
}

int SECCustomToolBar::GetSeparatorHeight() const
{
    return GetButtonHeight();
}

CFont* SECCustomToolBar::GetFont() const
{
    return CFont::FromHandle(m_hFont);
}

CFont* SECCustomToolBar::GetMenuFont() const
{
    return GetFont();
}

// Both arguments are ignored: the size follows from the image size. Call it again when the images
// change size, since m_cxLargest, m_cyLargest and the sizes of the buttons are stored and not
// recalculated when read.
void SECCustomToolBar::SetButtonSize(int, int)
{
    m_cxLargest = GetButtonWidth();
    m_cyLargest = GetButtonHeight();
    for (SECStdBtn* pBtn : m_btns)
        pBtn->AdjustSize();
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
}

// ---- buttons

SECStdBtn* SECCustomToolBar::NewButton(UINT nID, const UINT_PTR* pInfo)
{
    // The manager's special buttons first, then the bar's own (the menu bar's menu table), then
    // the frame's menu bar's: a menu button dragged from the customisation sheet stays one.
    const SECToolBarManager* pManager = GetManager();
    // Without a manager there is no frame to ask, and only the bar's own map is searched.
    const SECMenuBar* pMenuBar =
        pManager != NULL ? SECToolBarManager::GetFrameMenuBar(pManager->GetFrame()) : NULL;
    // The order is the priority: the first table that knows the ID wins. Each table ends with an
    // entry whose pfnCreate is NULL, and a table that is NULL is passed over.
    const SECBtnMapEntry* maps[] = {pManager != NULL ? pManager->GetButtonMap() : NULL, m_pBtnMap,
                                    pMenuBar != NULL ? pMenuBar->GetMenuTable() : NULL};
    for (const SECBtnMapEntry* pMap : maps)
        for (const SECBtnMapEntry* pEntry = pMap; pEntry != NULL && pEntry->pfnCreate != NULL; pEntry++)
        {
            if (pEntry->nID != nID)
                continue;
            SECStdBtn* pBtn = pEntry->pfnCreate();
            pBtn->m_pToolBar = this;
            pBtn->SetStyle(pEntry->nStyle);
            // The table's own info is used here and the caller's pInfo is ignored; pInfo counts
            // only for the plain button below.
            pBtn->SetCmdID(nID, pEntry->info);
            return pBtn;
        }
    SECStdBtn* pBtn = new SECStdBtn;
    pBtn->m_pToolBar = this;
    pBtn->SetCmdID(nID, pInfo);
    // The new button is in no list yet, so the caller must put it into m_btns or delete it.
    return pBtn;
}

// Makes a separator for pOwner, or for this bar when pOwner is NULL. The size is taken from the
// bar that will hold it, as its images may differ in size. The caller owns the result until it is
// inserted.
SECStdBtn* SECCustomToolBar::NewSeparator(SECCustomToolBar* pOwner)
{
    SECStdBtn* pBtn = new SECStdBtn;
    pBtn->m_pToolBar = pOwner != NULL ? pOwner : this;
    pBtn->SetStyle(TBBS_SEPARATOR);
    pBtn->m_cx = pBtn->m_pToolBar->GetSeparatorWidth();
    pBtn->m_cy = pBtn->m_pToolBar->GetSeparatorHeight();
    return pBtn;
}

// Deletes the buttons but leaves the selected, hot and tracked indices alone; RemoveAllButtons
// resets those first.
void SECCustomToolBar::ClearButtons()
{
    for (SECStdBtn* pBtn : m_btns)
        delete pBtn;
    m_btns.clear();
}

// Hot state and selection are cleared while the buttons still exist, because both steps take a
// style bit off the button concerned.
void SECCustomToolBar::RemoveAllButtons()
{
    StopHotTracking();
    if (m_nSelected >= 0)
        ClearSelection(FALSE);
    m_nTracking = -1;
    ClearButtons();
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
}

// Replaces the whole list. An ID of 0 stands for a separator, so {100, 0, 200} gives button,
// separator, button; with pIDs NULL, nCount separators are made. The frame isn't asked for a new
// layout here, only the pending flags are set by RemoveAllButtons, so the caller has to see to it.
BOOL SECCustomToolBar::SetButtons(const UINT* pIDs, int nCount)
{
    RemoveAllButtons();
    for (int i = 0; i < nCount; i++)
    {
        const UINT nID = pIDs != NULL ? pIDs[i] : 0;
        m_btns.push_back(nID == 0 ? NewSeparator() : NewButton(nID));
    }
    if (m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

// With bBatch set, the frame's layout is left to the caller, so that a series of insertions costs
// one layout rather than one each.
BOOL SECCustomToolBar::InsertButton(int nIndex, UINT nID, BOOL bSeparator, BOOL bBatch)
{
    // Clamped to the list: with 5 buttons, -1 becomes 0 and 9 becomes 5, which appends.
    nIndex = std::max(0, std::min(nIndex, GetBtnCount()));
    SECStdBtn* pBtn = bSeparator ? NewSeparator() : NewButton(nID);
    m_btns.insert(m_btns.begin() + nIndex, pBtn);
    // Separators of its row are as tall as its tallest button.
    int nFirst = 0, nLast = 0;
    // Needs the button already inserted, since the row is looked up around its new place.
    RowOf(nIndex, nFirst, nLast);
    for (int i = nFirst; i <= nLast; i++)
        if (m_btns[(size_t)i]->HasStyle(TBBS_SEPARATOR) && !bSeparator)
            m_btns[(size_t)i]->m_cy = std::max(m_btns[(size_t)i]->m_cy, pBtn->m_cy);
    // Indices at or after the new button move up so that they keep naming the same button:
    // selection 2 becomes 3 after an insertion at 2.
    if (m_nSelected >= nIndex)
        m_nSelected++;
    if (m_nHot >= nIndex)
        m_nHot++;
    if (m_nTracking >= nIndex)
        m_nTracking++;
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
    if (!bBatch)
        SizeToParent();
    return TRUE;
}

// Finds the first and last index of the row holding nIndex, which must be a valid index.
// TBBS_WRAPPED marks the last button of a row. With six buttons and the mark on 2, index 4 gives 3
// to 5 and index 2 gives 0 to 2.
void SECCustomToolBar::RowOf(int nIndex, int& nFirst, int& nLast) const
{
    nFirst = nIndex;
    while (nFirst > 0 && !m_btns[(size_t)nFirst - 1]->HasStyle(TBBS_WRAPPED))
        nFirst--;
    nLast = nIndex;
    while (nLast + 1 < GetBtnCount() && !m_btns[(size_t)nLast]->HasStyle(TBBS_WRAPPED))
        nLast++;
}

void SECCustomToolBar::ArrangeSeparators()
{
    // No separator first or last, none next to another.
    for (size_t i = 0; i < m_btns.size();)
    {
        // The index stays put after a deletion, so the button that moved into the gap is checked
        // next, and its own neighbours are judged afresh.
        const BOOL bSep = m_btns[i]->HasStyle(TBBS_SEPARATOR);
        // Of two neighbouring separators the first goes. Separator, button, separator, separator,
        // button, separator thus ends as button, separator, button.
        const BOOL bRedundant =
            bSep && (i == 0 || i + 1 == m_btns.size() || m_btns[i + 1]->HasStyle(TBBS_SEPARATOR));
        if (!bRedundant)
        {
            i++;
            continue;
        }
        const int nIndex = (int)i;
        if (m_nSelected == nIndex)
            m_nSelected = -1;
        else if (m_nSelected > nIndex)
            m_nSelected--;
        // ButtonAtForHot doesn't pick separators, so the hot index only needs shifting and not
        // clearing.
        if (m_nHot > nIndex)
            m_nHot--;
        delete m_btns[i];
        m_btns.erase(m_btns.begin() + nIndex);
    }
}

// Returns TRUE as long as the bar has buttons left, not whether one was removed; an index out of
// range removes nothing. After FALSE the bar may be about to destroy itself.
BOOL SECCustomToolBar::RemoveButton(int nIndex, BOOL bBatch)
{
    if (nIndex < 0 || nIndex >= GetBtnCount())
        return !m_btns.empty();
    // Done before the delete below, as ClearSelection still restyles the button and tells the
    // manager.
    if (m_nSelected == nIndex)
        ClearSelection(FALSE);
    else if (m_nSelected > nIndex)
        m_nSelected--;
    if (m_nHot == nIndex)
        StopHotTracking();
    else if (m_nHot > nIndex)
        m_nHot--;
    if (m_nTracking == nIndex)
        m_nTracking = -1;
    int nRowFirst = 0, nRowLast = 0;
    // The row has to be measured before the erase, while nIndex still names the button and its
    // wrap mark is present.
    RowOf(nIndex, nRowFirst, nRowLast);
    delete m_btns[(size_t)nIndex];
    m_btns.erase(m_btns.begin() + nIndex);
    // The row's separators take its tallest remaining button's height.
    nRowLast = std::min(nRowLast - 1, GetBtnCount() - 1);
    int cyRow = 0;
    for (int i = nRowFirst; i <= nRowLast; i++)
        if (!m_btns[(size_t)i]->HasStyle(TBBS_SEPARATOR))
            cyRow = std::max(cyRow, m_btns[(size_t)i]->m_cy);
    // A row left with separators only has no height to copy and uses two thirds of m_nSepWidth: 8
    // * 2 / 3 = 5.
    for (int i = nRowFirst; i <= nRowLast; i++)
        if (m_btns[(size_t)i]->HasStyle(TBBS_SEPARATOR))
            m_btns[(size_t)i]->m_cy = cyRow > 0 ? cyRow : m_nSepWidth * 2 / 3;
    // This can empty the bar: with a button and a separator, removing the button leaves the
    // separator first, so it goes too. Hence the emptiness test comes afterwards.
    ArrangeSeparators();
    m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
    // Only toolbars made by the user vanish when empty, and not in a batch, where the caller may
    // be about to add buttons.
    if (m_btns.empty() && IsUserToolBar() && !bBatch)
    {
        // The caller may be this bar's own handler: the window goes once it has returned.
        if (!m_bDestroyPosted)
        {
            // The flag keeps a second removal from posting the message again while one is still
            // waiting.
            m_bDestroyPosted = TRUE;
            PostMessage(WM_SECDESTROYEMPTYBAR);
        }
        return FALSE;
    }
    if (!bBatch)
        SizeToParent();
    return !m_btns.empty();
}

LRESULT SECCustomToolBar::OnDestroyEmpty(WPARAM, LPARAM)
{
    // Cleared first, so that a bar which has gained a button and lives on can post the message
    // again when it is next emptied.
    m_bDestroyPosted = FALSE;
    // A button may have arrived since.
    if (!m_btns.empty())
        return 0;
    // Both frames are read before DestroyWindow; from then on only local variables are used, not
    // members of the bar.
    CFrameWnd* pFrame = m_pDockSite;
    // A floating bar's frame has nothing left to hold once the bar is gone.
    CFrameWnd* pMiniFrame = IsFloating() ? GetParentFrame() : NULL;
    // Kept as a handle because frame windows delete their C++ object when destroyed, so a pointer
    // couldn't be tested later.
    const HWND hWndMini = pMiniFrame != NULL && pMiniFrame != pFrame ? pMiniFrame->m_hWnd : NULL;
    DestroyWindow();
    // Destroying the bar may already have taken the floating frame with it, hence the IsWindow
    // test.
    if (hWndMini != NULL && ::IsWindow(hWndMini))
        ::DestroyWindow(hWndMini);
    if (pFrame != NULL && ::IsWindow(pFrame->m_hWnd))
        pFrame->RecalcLayout();
    return 0;
}

// The bar doesn't size itself: the frame around it does, the mini frame for a floating bar and the
// docking frame otherwise. Does nothing before the window exists.
void SECCustomToolBar::SizeToParent()
{
    if (m_hWnd == NULL)
        return;
    if (IsFloating())
    {
        CFrameWnd* pMiniFrame = GetParentFrame();
        if (pMiniFrame != NULL)
            pMiniFrame->RecalcLayout();
    }
    else
    {
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != NULL)
            pFrame->RecalcLayout();
    }
    Invalidate();
}

int SECCustomToolBar::GetButtonImage(UINT nID)
{
    HBITMAP hbm = NULL;
    int nImage = -1;
    if (m_pBmpMgr == NULL || !m_pBmpMgr->GetImage(nID, hbm, nImage))
        return -1;
    return nImage;
}

// Replaces the whole style, so callers who want to change one bit must read the old style first.
// Equal styles return at once, which keeps the repeated command updates from repainting the bar
// for nothing.
void SECCustomToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL || pBtn->GetStyle() == nStyle)
        return;
    const UINT nLayoutBits = TBBS_HIDDEN | TBBS_SEPARATOR;
    // The exclusive-or leaves the bits that differ. A change of TBBS_DISABLED alone gives 0 here
    // and costs one repainted button, while hiding a button needs a new layout.
    const BOOL bLayout = ((pBtn->GetStyle() ^ nStyle) & nLayoutBits) != 0;
    pBtn->SetStyle(nStyle);
    if (bLayout)
    {
        m_bPendingFloat = m_bPendingHorz = m_bPendingVert = TRUE;
        SizeToParent();
    }
    else
        InvalidateButton(nIndex);
}

UINT SECCustomToolBar::GetButtonStyle(int nIndex) const
{
    SECStdBtn* pBtn = GetButton(nIndex);
    return pBtn != NULL ? pBtn->GetStyle() : 0;
}

UINT SECCustomToolBar::GetItemID(int nIndex) const
{
    SECStdBtn* pBtn = GetButton(nIndex);
    return pBtn != NULL ? pBtn->m_nID : 0;
}

void SECCustomToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL)
        ::SetRectEmpty(lpRect);
    else
        *lpRect = pBtn->GetRect();
}

// Compares pointers and doesn't look into pBtn, so NULL or a button of another bar simply gives
// -1.
int SECCustomToolBar::IndexOfButton(const SECStdBtn* pBtn) const
{
    auto it = std::find(m_btns.begin(), m_btns.end(), pBtn);
    return it == m_btns.end() ? -1 : (int)(it - m_btns.begin());
}

// With the same ID on several buttons the first one wins.
int SECCustomToolBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetBtnCount(); i++)
    {
        if (m_btns[(size_t)i]->m_nID == nID && !m_btns[(size_t)i]->HasStyle(TBBS_SEPARATOR))
            return i;
    }
    return -1;
}

void SECCustomToolBar::InvalidateButton(int nIndex)
{
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn != NULL)
        pBtn->Invalidate();
}

// Paints at once rather than when the message queue next runs dry, as InvalidateButton alone
// would.
void SECCustomToolBar::UpdateButton(int nIndex)
{
    InvalidateButton(nIndex);
    if (m_hWnd != NULL)
        UpdateWindow();
}

// Takes client coordinates. Separators are found too, so callers that want a real button must test
// for TBBS_SEPARATOR themselves.
int SECCustomToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetBtnCount(); i++)
    {
        const SECStdBtn* pBtn = m_btns[(size_t)i];
        // Buttons that are hidden or have a negative m_x are passed over, so a stale rectangle
        // can't catch the mouse.
        if (pBtn->HasStyle(TBBS_HIDDEN) || pBtn->m_x < 0)
            continue;
        if (pBtn->GetRect().PtInRect(point))
            return i;
    }
    return -1;
}

// Keeps one selection for all bars of a manager: another bar's is cleared first, then this bar's
// old one. An index without a button leaves nothing selected.
void SECCustomToolBar::SelectButton(int nIndex, BOOL bRedraw)
{
    SECToolBarManager* pManager = GetManager();
    if (pManager != NULL && pManager->GetSelectedToolBar() != NULL && pManager->GetSelectedToolBar() != this)
        pManager->GetSelectedToolBar()->ClearSelection(TRUE);
    if (m_nSelected >= 0 && m_nSelected != nIndex)
    {
        SECStdBtn* pOld = GetButton(m_nSelected);
        if (pOld != NULL)
        {
            pOld->SetStyle(pOld->GetStyle() & ~SEC_TBBS_SELECTED);
            if (bRedraw)
                pOld->Invalidate();
        }
    }
    SECStdBtn* pBtn = GetButton(nIndex);
    m_nSelected = pBtn != NULL ? nIndex : -1;
    if (pBtn != NULL)
    {
        pBtn->SetStyle(pBtn->GetStyle() | SEC_TBBS_SELECTED);
        if (bRedraw)
            pBtn->Invalidate();
    }
    // Must follow the ClearSelection on the other bar above, which sets the manager's record to
    // NULL.
    if (pManager != NULL)
        pManager->SetSelectedToolBar(m_nSelected >= 0 ? this : NULL);
    NotifyManager(SECBarSelChanged);
}

void SECCustomToolBar::ClearSelection(BOOL bRedraw)
{
    SECStdBtn* pBtn = GetButton(m_nSelected);
    if (pBtn != NULL)
    {
        pBtn->SetStyle(pBtn->GetStyle() & ~SEC_TBBS_SELECTED);
        if (bRedraw)
            pBtn->Invalidate();
    }
    // Remembered before the reset, so that the notice goes out only if something was selected, and
    // the manager finds the index already cleared when it arrives.
    const BOOL bHad = m_nSelected >= 0;
    m_nSelected = -1;
    SECToolBarManager* pManager = GetManager();
    if (pManager != NULL && pManager->GetSelectedToolBar() == this)
        pManager->SetSelectedToolBar(NULL);
    if (bHad)
        NotifyManager(SECBarSelChanged);
}

// Changes the look of a command everywhere at once: on each custom toolbar the manager's frame
// knows, hidden ones included. Without a manager or frame only this bar is touched.
void SECCustomToolBar::UpdateCommandStyle(UINT nID, UINT nSet, UINT nClear)
{
    // The order of the pair matters: bits to set first, bits to clear second.
    const UINT bits[2] = {nSet, nClear};
    auto apply = [&](SECCustomToolBar* pBar) {
        for (SECStdBtn* pBtn : pBar->m_btns)
        {
            if (pBtn->m_nID == nID && !pBtn->HasStyle(TBBS_SEPARATOR))
                pBtn->OnUpdateStyle(1, bits);
        }
    };
    SECToolBarManager* pManager = GetManager();
    CFrameWnd* pFrame = pManager != NULL ? pManager->GetFrame() : NULL;
    if (pFrame == NULL)
    {
        apply(this);
        return;
    }
    POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
    while (pos != NULL)
    {
        CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
        if (pBar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)))
            apply(static_cast<SECCustomToolBar*>(pBar));
    }
}

// ---- command updates and tool tips

void SECCustomToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    SECCustomToolCmdUI state;
    state.m_pOther = this;
    // The count is read once, so an update handler must not remove buttons from this bar while the
    // loop runs.
    state.m_nIndexMax = (UINT)GetBtnCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        SECStdBtn* pBtn = m_btns[(size_t)state.m_nIndex];
        if (pBtn->HasStyle(TBBS_SEPARATOR))
            continue;
        state.m_nID = pBtn->m_nID;
        // A button with SEC_TBBS_NODISABLE stays enabled even if no handler exists for its
        // command.
        state.DoUpdate(pTarget, bDisableIfNoHndler && !pBtn->HasStyle(SEC_TBBS_NODISABLE));
    }
    // Child controls placed on the bar aren't in m_btns and get their update here.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void SECCustomToolCmdUI::Enable(BOOL bOn)
{
    // Tells MFC's DoUpdate that the handler has decided; otherwise it would enable or disable the
    // item by whether a handler exists.
    m_bEnableChanged = TRUE;
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(m_pOther);
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
    if (!bOn)
        nStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
}

void SECCustomToolCmdUI::SetCheck(int nCheck)
{
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(m_pOther);
    // Checked and indeterminate exclude each other, so both are cleared before one is set.
    // TBBS_CHECKBOX is added for a check state of 0 as well and stays on the button.
    UINT nStyle =
        (pBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE)) | TBBS_CHECKBOX;
    if (nCheck == 1)
        nStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nStyle |= TBBS_INDETERMINATE;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
}

INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int nIndex = HitTest(point);
    const SECStdBtn* pBtn = GetButton(nIndex);
    // -1 tells MFC that there is no tool here, so no tip appears over separators or bare bar
    // space.
    if (pBtn == NULL || pBtn->HasStyle(TBBS_SEPARATOR))
        return -1;
    return pBtn->OnToolHitTest(point, pTI);
}

// ---- painting

BOOL SECCustomToolBar::PrepareDrawing()
{
    // The bar makes a context of its own only when it first paints without one from the manager,
    // and keeps it for later.
    if (m_pDrawData == NULL)
    {
        if (m_pOwnDrawData == NULL)
            m_pOwnDrawData = new SECBtnDrawData;
        m_pDrawData = m_pOwnDrawData;
    }
    // One size has to fit each button, so width and height are the largest found separately: 23 x
    // 30 and 60 x 22 give 60 x 30. An empty size is raised to 1 x 1.
    int cx = m_cxLargest, cy = m_cyLargest;
    for (SECStdBtn* pBtn : m_btns)
    {
        cx = std::max(cx, pBtn->m_cx);
        cy = std::max(cy, pBtn->m_cy);
    }
    return m_pDrawData->BeginPaint(std::max(cx, 1), std::max(cy, 1));
}

// The base paints first, so the buttons land on top of it. EndPaint is called only after a
// successful PrepareDrawing, and a failure leaves the bar without buttons for this paint.
void SECCustomToolBar::DoPaint(CDC* pDC)
{
    SECControlBar::DoPaint(pDC);
    if (m_btns.empty() || !PrepareDrawing())
        return;
    for (SECStdBtn* pBtn : m_btns)
        pBtn->Paint(pDC, *m_pDrawData);
    m_pDrawData->EndPaint();
}

// Colours and bitmaps are renewed before Invalidate, so the repaint already uses the new ones.
void SECCustomToolBar::OnSysColorChange()
{
    SECControlBar::OnSysColorChange();
    if (m_pDrawData != NULL)
        m_pDrawData->SysColorChange();
    if (m_pBmpMgr != NULL)
        m_pBmpMgr->ReloadBitmaps(TRUE);
    Invalidate();
}

// ---- mouse

void SECCustomToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press while a drop-down is open is swallowed and doesn't start a second action.
    if (SECGetToolBarState().bDropDownInProgress)
        return;
    const int nIndex = HitTest(point);
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL || pBtn->HasStyle(TBBS_SEPARATOR))
    {
        SECControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // Alt lets the user drag a button without being in customise mode; it also reaches disabled
    // buttons.
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    if (pBtn->HasStyle(TBBS_DISABLED) && !m_bCustomise && !bAlt)
    {
        // A disabled button is bar space: the press picks the bar up.
        if (m_pDockBar != NULL && m_pDockContext != NULL)
        {
            // StartDrag expects screen coordinates, whereas the mouse message carries client ones.
            ClientToScreen(&point);
            m_pDockContext->StartDrag(point);
        }
        return;
    }
    if (m_bCustomise || bAlt)
    {
        if (pBtn->CanDrag())
            DragButton(nIndex, point);
        return;
    }
    // The button may decline the press; then nothing is tracked and no capture is taken.
    if (!pBtn->OnLButtonDown(point))
        return;
    m_nTracking = nIndex;
    InvalidateButton(nIndex);
    // With the capture the release arrives even if the mouse has left the bar, so the button can't
    // stay stuck down.
    SetCapture();
    CWnd* pOwner = GetOwner();
    // Shows the command's prompt in the frame's status bar; OnLButtonUp or OnCaptureChanged puts
    // the idle text back.
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, pBtn->m_nID);
}

void SECCustomToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nIndex = HitTest(point);
    SECStdBtn* pBtn = GetButton(nIndex);
    // Windows sends the second press of a quick pair as a double click. Treating it as a press
    // makes two fast clicks fire the command twice.
    if (pBtn != NULL && !pBtn->HasStyle(TBBS_SEPARATOR) && !m_bCustomise && ::GetKeyState(VK_MENU) >= 0)
    {
        OnLButtonDown(nFlags, point);
        return;
    }
    SECControlBar::OnLButtonDblClk(nFlags, point);
}

void SECCustomToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // While a button is held it gets the moves itself and hot tracking rests; UpdateWindow shows
    // its pressed or released look without delay.
    if (m_nTracking >= 0 && GetCapture() == this)
    {
        m_btns[(size_t)m_nTracking]->OnMouseMove(point);
        UpdateWindow();
        return;
    }
    RestartHotTracking();
    SECControlBar::OnMouseMove(nFlags, point);
}

void SECCustomToolBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_nTracking >= 0 && pWnd != this)
    {
        // Capture taken away while a button was held: nothing is sent.
        SECStdBtn* pBtn = GetButton(m_nTracking);
        // Reset before the calls below, so that anything they set off no longer sees a button
        // being held.
        m_nTracking = -1;
        if (pBtn != NULL)
            pBtn->ClearHot();
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    SECControlBar::OnCaptureChanged(pWnd);
}

void SECCustomToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTracking < 0)
    {
        SECControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int nIndex = m_nTracking;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight away; OnCaptureChanged
    // would otherwise take this release for a lost capture and cancel the click.
    m_nTracking = -1;
    ReleaseCapture();
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL)
        return;
    // 0 means that there is no command to send.
    const UINT nCmd = pBtn->OnLButtonUp(point);
    InvalidateButton(nIndex);
    UpdateWindow();
    // Comes last because the command's handler may destroy the bar.
    if (nCmd != 0)
        SendButtonCommand(nIndex, nCmd);
}

void SECCustomToolBar::SendButtonCommand(int nIndex, UINT nCmd)
{
    // The button's place in screen coordinates is worked out first, while bar and button are sure
    // to exist.
    CRect rect;
    GetItemRect(nIndex, &rect);
    ClientToScreen(&rect);
    SECToolBarState& state = SECGetToolBarState();
    SECToolBarManager* pManager = GetManager();
    // The handler may destroy this bar, its frame and the manager: nothing of them is touched
    // afterwards, only the source record held here.
    SECCommandSource* pSource = pManager != NULL ? pManager->GetCommandSourceRecord() : NULL;
    state.bCommandInProgress = TRUE;
    if (pSource != NULL)
    {
        // This reference keeps the record alive if the manager is destroyed during the command;
        // the Release at the end matches it.
        pSource->AddRef();
        pSource->m_bInCommand = TRUE;
        pSource->m_rect = rect;
    }
    CWnd* pOwner = GetOwner();
    // SendMessage returns only after the handler has finished, so the flags set above hold for
    // exactly that time.
    if (pOwner != NULL)
        pOwner->SendMessage(WM_COMMAND, nCmd);
    state.bCommandInProgress = FALSE;
    if (pSource != NULL)
    {
        pSource->m_bInCommand = FALSE;
        pSource->m_rect.SetRectEmpty();
        pSource->Release();
    }
}

int SECCustomToolBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // Clicking a docked bar while customising doesn't activate its frame, so the active window
    // stays as it is.
    if (m_bCustomise && !IsFloating())
        return MA_NOACTIVATE;
    return SECControlBar::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// ---- hot tracking

int SECCustomToolBar::ButtonAtForHot() const
{
    CPoint point;
    ::GetCursorPos(&point);
    // Another window may cover the bar at this point; then no button counts as hot even though the
    // position lies over one.
    if (::WindowFromPoint(point) != m_hWnd)
        return -1;
    ScreenToClient(&point);
    const int nIndex = HitTest(point);
    const SECStdBtn* pBtn = GetButton(nIndex);
    return pBtn != NULL && !pBtn->HasStyle(TBBS_SEPARATOR) ? nIndex : -1;
}

// The one place where m_nHot moves to another button; -1 means none. The old button loses the
// style bit before the new one gains it, so at most one is lit through this path.
void SECCustomToolBar::SetHot(int nIndex)
{
    if (nIndex == m_nHot)
        return;
    SECStdBtn* pOld = GetButton(m_nHot);
    if (pOld != NULL)
    {
        pOld->SetStyle(pOld->GetStyle() & ~SEC_TBBS_HOT);
        pOld->Invalidate();
    }
    m_nHot = nIndex;
    SECStdBtn* pNew = GetButton(nIndex);
    if (pNew != NULL)
    {
        pNew->SetStyle(pNew->GetStyle() | SEC_TBBS_HOT);
        pNew->Invalidate();
    }
}

BOOL SECCustomToolBar::CanTrackHot() const
{
    // GetActiveWindow sees only windows of the calling thread, so this turns FALSE when the user
    // works in another application.
    return ::GetActiveWindow() != NULL;
}

void SECCustomToolBar::RestartHotTracking()
{
    const SECToolBarState& state = SECGetToolBarState();
    // Hot tracking is for flat bars, and rests while a menu is open, a button is dragged or held,
    // or any window of the thread has the capture.
    if (!IsFlat() || m_hWnd == NULL || state.bDropDownInProgress || state.bDragInProgress ||
        m_nTracking >= 0 || GetCapture() != NULL)
        return;
    if (!CanTrackHot())
    {
        StopHotTracking();
        return;
    }
    const int nIndex = ButtonAtForHot();
    SetHot(nIndex);
    // No mouse move arrives once the pointer has left the window, so the timer has to notice that.
    // If SetTimer fails the flag stays FALSE and the next move tries again.
    if (nIndex >= 0 && !m_bHotTimer)
        m_bHotTimer = SetTimer(SEC_IDT_HOTTRACK, SEC_HOTTRACK_MS, NULL) != 0;
}

void SECCustomToolBar::StopHotTracking()
{
    if (m_bHotTimer && m_hWnd != NULL)
        KillTimer(SEC_IDT_HOTTRACK);
    // Reset even if the window is already gone, as its timers went with it.
    m_bHotTimer = FALSE;
    SetHot(-1);
}

BOOL SECCustomToolBar::IsHotTimerRunning() const
{
    return m_bHotTimer;
}

void SECCustomToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != SEC_IDT_HOTTRACK)
    {
        SECControlBar::OnTimer(nIDEvent);
        return;
    }
    if (m_nTracking < 0 && !CanTrackHot())
    {
        StopHotTracking();
        return;
    }
    // While a button is held the hot button stays as it was, wherever the pointer is.
    const int nIndex = m_nTracking >= 0 ? m_nHot : ButtonAtForHot();
    SetHot(nIndex);
    // With nothing hot the timer has no work and stops; RestartHotTracking starts it again on the
    // next mouse move over a button.
    if (m_nHot < 0)
    {
        KillTimer(SEC_IDT_HOTTRACK);
        m_bHotTimer = FALSE;
    }
}

// ---- showing and hiding

void SECCustomToolBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // Sent before the window changes, so the manager hears of it in advance. This is also the
    // place that reports hiding.
    if (lpWndPos->flags & SWP_SHOWWINDOW)
        NotifyManager(SECBarShowing);
    else if (lpWndPos->flags & SWP_HIDEWINDOW)
        NotifyManager(SECBarHiding);
    const DWORD dwStyle = m_dwStyle;
    // The base handles this message as if the bar had no borders. The saved style is put back
    // right after, since layout and painting depend on it.
    m_dwStyle &= ~CBRS_BORDER_ANY;
    SECControlBar::OnWindowPosChanging(lpWndPos);
    m_dwStyle = dwStyle;
    // A bar of dynamic size may wrap its buttons anew at any size, so the whole of it is
    // repainted.
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && !(lpWndPos->flags & SWP_NOSIZE))
        Invalidate();
}

void SECCustomToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (bShow)
        NotifyManager(SECBarShowing);
    SECControlBar::OnShowWindow(bShow, nStatus);
}

void SECCustomToolBar::DelayShow(BOOL bShow)
{
    SECToolBarManager* pManager = GetManager();
    // m_bLocked is set while OnNoDelayHide runs, so a call coming from there takes the base's way
    // and doesn't post the message again.
    if (!bShow && !m_bLocked && IsFloating() && pManager != NULL && pManager->m_bConfig)
    {
        // While customising a floating bar goes at once, not at the next idle layout.
        m_nStateFlags |= delayHide;
        PostMessage(WM_NODELAYHIDE);
        return;
    }
    SECControlBar::DelayShow(bShow);
}

LRESULT SECCustomToolBar::OnNoDelayHide(WPARAM, LPARAM)
{
    // Carries out the hide that DelayShow put off: the last argument FALSE asks for it now. The
    // lock and the delayHide flag are undone only afterwards.
    CFrameWnd* pFrame = GetDockingFrame();
    m_bLocked = TRUE;
    if (pFrame != NULL)
        pFrame->ShowControlBar(this, FALSE, FALSE);
    m_bLocked = FALSE;
    m_nStateFlags &= ~delayHide;
    return 0;
}

// ---- menu mode (the menu bar builds on these)

void SECCustomToolBar::TrackButtonMenu(SECStdBtn* pBtn, HMENU hMenu, UINT_PTR nValue)
{
    // Recorded before the notification, so that OnTrackMessage knows the open menu's button while
    // the notification is handled. A NULL or unknown button gives -1, which switches that tracking
    // off.
    m_nMenuTracked = IndexOfButton(pBtn);
    StopHotTracking();
    if (pBtn != NULL)
        pBtn->SendNotify(-2120, (UINT_PTR)hMenu, nValue);
}

void SECCustomToolBar::OpenButtonMenu(int nIndex)
{
    // Happens even if nIndex turns out not to be a menu button. It leaves m_nMenuTracked as it
    // was, so the previous button can still be found below.
    ExitMenuMode();
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL || (pBtn->m_nType != SECStdBtn::BtnMenu && pBtn->m_nType != SECStdBtn::BtnMenuOther))
        return;
    SECStdBtn* pOld = GetButton(m_nMenuTracked);
    if (pOld != NULL && pOld != pBtn)
        pOld->ClearHot();
    m_nMenuTracked = nIndex;
    // Opens the menu by simulating a press on the button's own top left corner, so keyboard and
    // mouse take the same path.
    pBtn->OnLButtonDown(CPoint(pBtn->m_x, pBtn->m_y));
}

// Highlights a button for the keyboard without opening it. It uses the hot style bit but records
// the index in m_nMenuTracked, so m_nHot and its timer aren't involved.
void SECCustomToolBar::SetMenuFocus(int nIndex)
{
    SECStdBtn* pOld = GetButton(m_nMenuTracked);
    if (pOld != NULL)
    {
        pOld->SetStyle(pOld->GetStyle() & ~SEC_TBBS_HOT);
        pOld->Invalidate();
    }
    m_nMenuTracked = nIndex;
    SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn != NULL)
    {
        pBtn->SetStyle(pBtn->GetStyle() | SEC_TBBS_HOT);
        pBtn->Invalidate();
    }
    m_bMenuMode = TRUE;
}

// Returns TRUE only if the point, in client coordinates, is on a menu button and was used to open
// it.
BOOL SECCustomToolBar::OpenMenuAt(CPoint point)
{
    const int nIndex = HitTest(point);
    const SECStdBtn* pBtn = GetButton(nIndex);
    if (pBtn == NULL || (pBtn->m_nType != SECStdBtn::BtnMenu && pBtn->m_nType != SECStdBtn::BtnMenuOther))
        return FALSE;
    OpenButtonMenu(nIndex);
    return TRUE;
}

void SECCustomToolBar::ExitMenuMode()
{
    if (!m_bMenuMode)
        return;
    // Cleared before the owner is notified, so that a handler calling back into this method
    // returns at once.
    m_bMenuMode = FALSE;
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
    {
        NMTOOLBAR nm = {};
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
        nm.hdr.code = (UINT)-2123;
        // -1 says that no particular button is meant.
        nm.iItem = -1;
        pOwner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    }
    SECStdBtn* pBtn = GetButton(m_nMenuTracked);
    if (pBtn != NULL)
    {
        pBtn->SetStyle(pBtn->GetStyle() & ~SEC_TBBS_HOT);
        pBtn->Invalidate();
    }
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

BOOL SECCustomToolBar::IsMenuMode() const
{
    return m_bMenuMode;
}

namespace
{
// With bTopOnly only BtnMenu counts; otherwise BtnMenuOther does too. Hidden buttons never count,
// so the keyboard can't land on one.
BOOL IsMenuKind(const SECStdBtn* pBtn, BOOL bTopOnly)
{
    if (pBtn->HasStyle(TBBS_HIDDEN))
        return FALSE;
    return pBtn->m_nType == SECStdBtn::BtnMenu || (!bTopOnly && pBtn->m_nType == SECStdBtn::BtnMenuOther);
}
} // namespace

int SECCustomToolBar::FirstMenuButton() const
{
    for (int i = 0; i < GetBtnCount(); i++)
        if (IsMenuKind(m_btns[(size_t)i], FALSE))
            return i;
    return -1;
}

int SECCustomToolBar::LastMenuButton() const
{
    for (int i = GetBtnCount() - 1; i >= 0; i--)
        if (IsMenuKind(m_btns[(size_t)i], FALSE))
            return i;
    return -1;
}

int SECCustomToolBar::FirstTopMenuButton() const
{
    for (int i = 0; i < GetBtnCount(); i++)
        if (IsMenuKind(m_btns[(size_t)i], TRUE))
            return i;
    return -1;
}

// Searches from the tracked button and doesn't wrap round; on -1 the caller may go on with
// FirstMenuButton or LastMenuButton. With menus at 0, 2 and 5 and 2 tracked, forward gives 5 and
// backward 0; from 5, forward gives -1.
int SECCustomToolBar::NextMenuButton(BOOL bForward) const
{
    const int nStep = bForward ? 1 : -1;
    for (int i = m_nMenuTracked + nStep; i >= 0 && i < GetBtnCount(); i += nStep)
        if (IsMenuKind(m_btns[(size_t)i], FALSE))
            return i;
    return -1;
}

void SECCustomToolBar::OnTrackMessage(MSG* pMsg)
{
    if (pMsg->message != WM_MOUSEMOVE || m_nMenuTracked < 0)
        return;
    // The casts to short keep the sign: 0xFFF6 is -10, a point left of or above the window that
    // got the message. The position is then converted from that window to this bar.
    CPoint point((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
    const int nIndex = HitTest(point);
    // Staying on the same button must not reopen its menu with each mouse move.
    if (nIndex < 0 || nIndex == m_nMenuTracked)
        return;
    // Sliding onto another menu button switches to its menu; on any other item the button only
    // sends a notification.
    SECStdBtn* pBtn = GetButton(nIndex);
    if (!IsMenuKind(pBtn, FALSE))
        pBtn->SendNotify(-2121);
    else
        OpenButtonMenu(nIndex);
}

// The tracked index is dropped before hot tracking resumes, so the button under the pointer lights
// up without waiting for the next move.
void SECCustomToolBar::EndTracking()
{
    SECStdBtn* pBtn = GetButton(m_nMenuTracked);
    if (pBtn != NULL)
        pBtn->ClearHot();
    m_nMenuTracked = -1;
    RestartHotTracking();
}

void SECCustomToolBar::SizeInReBar()
{
    // Bars with no extended style bit above the lowest seven are left alone: 0x41 gives 0 and
    // returns, 0x80 goes on.
    if (m_hWnd == NULL || (m_dwExStyle & ~0x7FUL) == 0)
        return;
    CWnd* pParent = GetParent();
    TCHAR szClass[32] = {};
    // The parent may be any window, so its class name decides whether the rebar messages below
    // make sense to it.
    if (pParent == NULL || !::GetClassName(pParent->m_hWnd, szClass, 32) ||
        lstrcmpi(szClass, REBARCLASSNAME) != 0)
        return;
    CRect rect;
    GetWindowRect(&rect);
    const int nBands = (int)pParent->SendMessage(RB_GETBANDCOUNT);
    for (int i = 0; i < nBands; i++)
    {
        REBARBANDINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
        if (!pParent->SendMessage(RB_GETBANDINFO, i, (LPARAM)&info) || info.hwndChild != m_hWnd)
            continue;
        const BOOL bStretch = (m_dwExStyle & BAR_EX_STRETCH) != 0;
        // Written only if it differs, because setting band info makes the rebar lay itself out
        // again. The width matters only for stretching bars that have one.
        if ((int)info.cyMinChild != rect.Height() ||
            (bStretch && rect.Width() > 0 && (int)info.cxMinChild != rect.Width()))
        {
            // Narrowed to the child sizes so that the band's child window isn't set again. A width
            // not replaced here goes back as it was read.
            info.fMask = RBBIM_CHILDSIZE;
            info.cyMinChild = (UINT)rect.Height();
            if (bStretch && rect.Width() > 0)
                info.cxMinChild = (UINT)rect.Width();
            pParent->SendMessage(RB_SETBANDINFO, i, (LPARAM)&info);
        }
        break;
    }
}
