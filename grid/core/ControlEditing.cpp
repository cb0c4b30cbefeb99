// CGXControl: the editing protocol the engine drives while a control's cell is current
// (validation, start and end of editing, cancelling) and its keyboard dispatch.
#include <tchar.h>
#include "grid/core/Control.h"
#include "grid/core/FlagScope.h"
#include "grid/core/Font.h"
#include "grid/core/GridCore.h"
#include "grid/core/Style.h"
#include "grid/core/AbstractUserAttribute.h"
#include "res/GridIds.h"

// Carries the engine's events to the control of the current cell and on to the grid's hooks.
// Validation checks typed text against the limits in the cell's style before the grid has its say,
// and the editing steps are put to the grid as well. Keys go to the active child first, then to
// overridable handlers that decline by default. A mouse press chooses that active child, and later
// moves, releases and keys depend on the choice. Control and child share the double-byte assembly,
// but each keeps its own pending lead byte. Children have to be laid out before a press is
// hit-tested against them.
BOOL CGXControl::Validate()
{
    BOOL bValid = TRUE;
    if (IsActive() && GetModify())
    {
        CString strText;
        GetCurrentText(strText);
        // Empty text skips both the range check and ValidateText, so a cell can be cleared even if
        // its style sets a minimum.
        if (!strText.IsEmpty())
        {
            const CGXStyle& style = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol);
            bValid = WithinValidRange(style, strText);
            if (!bValid)
            {
                // The warning text is set before returning, so that whoever reports the failure
                // finds the cell's own message. A refusal by ValidateText sets none here.
                m_pGrid->SetWarningText(style.GetUserAttribute(GX_IDS_UA_VALID_MSG).GetValueText());
                return FALSE;
            }
            if (!ValidateText(strText))
                return FALSE;
        }
    }
    // Reached for an inactive or unmodified control too, so the grid's hook can still refuse a
    // cell whose text was not touched.
    return m_pGrid->OnValidateCell(m_nRow, m_nCol);
}

// An empty bound means no limit on that side, and both bounds are inclusive: with a minimum of 1
// and a maximum of 10, the value 10 passes and 10.5 fails.
BOOL CGXControl::WithinValidRange(const CGXStyle& style, const CString& strText)
{
    // Typed with the locale's decimal separator, compared as a number.
    CGXAppData* pApp = GXGetAppData();
    const double d = pApp->ReadNumber(strText);
    const CString strMin = style.GetUserAttribute(GX_IDS_UA_VALID_MIN).GetValueText();
    const CString strMax = style.GetUserAttribute(GX_IDS_UA_VALID_MAX).GetValueText();
    return !(!strMin.IsEmpty() && d < pApp->ReadNumber(strMin)) &&
           !(!strMax.IsEmpty() && d > pApp->ReadNumber(strMax));
}

// Hook for derived controls: the base accepts any text. Validate calls it only with text that is
// not empty and has passed the range check.
BOOL CGXControl::ValidateText(const CString&)
{
    return TRUE;
}

BOOL CGXControl::BeginEditing()
{
    // Initialization is tested first, so the grid's hook is not asked on behalf of a control that
    // has no cell set up yet. A refusal leaves the scroll position alone.
    if (!m_bInit || !m_pGrid->OnStartEditing(m_nRow, m_nCol))
        return FALSE;
    if (!m_pGrid->m_bDisableScrollCellInView)
        m_pGrid->ScrollCellInView(m_nRow, m_nCol, GX_UPDATENOW, TRUE);
    return TRUE;
}

// The hook's answer decides whether the cancel may go ahead; NotifyEditingCanceled reports it
// afterwards and returns nothing.
BOOL CGXControl::CancelEditing()
{
    return m_pGrid->OnCancelEditing(m_nRow, m_nCol);
}

void CGXControl::NotifyEditingCanceled()
{
    m_pGrid->OnCanceledEditing(m_nRow, m_nCol);
}

BOOL CGXControl::EndEditing()
{
    return m_pGrid->OnEndEditing(m_nRow, m_nCol);
}

// Joins the two WM_CHAR messages of a double-byte character. The caller owns bLeadPending and
// nLead and must keep them between calls. On code page 932, 0x83 is held and returns dbcsLeadHeld;
// the following 0x41 returns dbcsComplete with both bytes and a terminator in szText. In the other
// two results szText is left unwritten.
int CGXControl::CollectDbcsChar(UINT nChar, BOOL& bLeadPending, DWORD& nLead, TCHAR szText[3])
{
    // The pending test comes first because a trail byte may itself lie in the lead-byte range. The
    // limit of 0x100 keeps the cast from cutting a larger code down to something that looks like a
    // lead byte: 0x183 would become 0x83.
    if (!bLeadPending && nChar < 0x100 && ::IsDBCSLeadByte((BYTE)nChar))
    {
        bLeadPending = TRUE;
        nLead = nChar;
        return dbcsLeadHeld;
    }
    if (bLeadPending)
    {
        szText[0] = (TCHAR)nLead;
        szText[1] = (TCHAR)nChar;
        szText[2] = 0;
        bLeadPending = FALSE;
        return dbcsComplete;
    }
    return dbcsSingle;
}

// Returning FALSE passes the key on to the control, which calls this before its own handlers.
BOOL CGXChild::DispatchKeyMessage(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (message)
    {
    case WM_KEYDOWN:
        return OnKeyDown(nChar, nRepCnt, nFlags);
    case WM_KEYUP:
        return OnKeyUp(nChar, nRepCnt, nFlags);
    case WM_CHAR: {
        TCHAR sz[3];
        switch (CGXControl::CollectDbcsChar(nChar, m_bDbcsLeadPending, m_nDbcsLead, sz))
        {
        // The lead byte counts as handled; otherwise the control would start assembling the same
        // character in its own state.
        case CGXControl::dbcsLeadHeld:
            return TRUE;
        case CGXControl::dbcsComplete:
            return OnText(sz);
        }
        return OnChar(nChar, nRepCnt, nFlags);
    }
    case WM_DEADCHAR:
        return OnDeadChar(nChar, nRepCnt, nFlags);
    case WM_SYSKEYDOWN:
        return OnSysKeyDown(nChar, nRepCnt, nFlags);
    case WM_SYSKEYUP:
        return OnSysKeyUp(nChar, nRepCnt, nFlags);
    case WM_SYSCHAR:
        return OnSysChar(nChar, nRepCnt, nFlags);
    case WM_SYSDEADCHAR:
        return OnSysDeadChar(nChar, nRepCnt, nFlags);
    }
    return FALSE;
}

// Focus here means being the owner's active child, not holding the Windows input focus.
BOOL CGXChild::HasFocus()
{
    return m_pOwner != NULL && m_pOwner->GetActiveChild() == this;
}

// Only marks the child's rectangle for repainting, background included. Without an owner or a
// created grid window it does nothing.
void CGXChild::Refresh()
{
    CWnd* pWnd = m_pOwner != NULL ? m_pOwner->GetGridWnd() : NULL;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->InvalidateRect(&m_rect, TRUE);
}

// The grid's hook is told of the click, and the click counts as handled whatever the hook does.
BOOL CGXControl::OnClickedButton(CGXChild*)
{
    m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol);
    return TRUE;
}

BOOL CGXControl::DispatchKeyMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT flags)
{
    // The low word of lParam is the repeat count of a key message, which children receive and the
    // control's own handlers do not.
    UINT nChar = (UINT)wParam;
    // The active child (a button holding the focus frame) sees every key first.
    if (m_pActiveChild != NULL && m_pActiveChild->DispatchKeyMessage(message, nChar, LOWORD(lParam), flags))
        return TRUE;
    switch (message)
    {
    case WM_KEYDOWN:
        return KeyDown(message, nChar, flags);
    case WM_KEYUP:
        return KeyUp(message, nChar, flags);
    case WM_CHAR: {
        TCHAR sz[3];
        switch (CollectDbcsChar(nChar, m_bDbcsLeadPending, m_nDbcsLead, sz))
        {
        case dbcsLeadHeld:
            return TRUE;
        case dbcsComplete:
            return HandleText(sz);
        }
    }
        // A single-byte character matches neither inner case and drops out of the block above to
        // this line.
        return HandleChar(message, nChar, flags);
    case WM_DEADCHAR:
        return DeadChar(message, nChar, flags);
    case WM_SYSKEYDOWN:
        return SysKeyDown(message, nChar, flags);
    case WM_SYSKEYUP:
        return SysKeyUp(message, nChar, flags);
    case WM_SYSCHAR:
        return SysChar(message, nChar, flags);
    case WM_SYSDEADCHAR:
        return SysDeadChar(message, nChar, flags);
    default:
        return FALSE;
    }
}

// The base key handlers from here to SysDeadChar all decline, so a key that no derived class
// overrides makes DispatchKeyMessage return FALSE and stays available to the caller.
BOOL CGXControl::KeyDown(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::KeyUp(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::HandleChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::HandleText(LPCTSTR)
{
    return FALSE;
}

BOOL CGXControl::DeadChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::SysKeyDown(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::SysKeyUp(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::SysChar(UINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::SysDeadChar(UINT, UINT, UINT)
{
    return FALSE;
}

// -- Mouse: children first, then the grid's per-cell click hooks -------------------------------

namespace
{
// One button's child operations and the grid hooks its release and double click end in.
struct ControlButton
{
    BOOL (CGXChild::*pfnDown)(UINT, CPoint);
    BOOL (CGXChild::*pfnUp)(UINT, CPoint);
    BOOL (CGXChild::*pfnDblClk)(UINT, CPoint);
    BOOL (CGXGridCore::*pfnClicked)(ROWCOL, ROWCOL, UINT, CPoint);
    BOOL (CGXGridCore::*pfnDblClkRowCol)(ROWCOL, ROWCOL, UINT, CPoint);
};

// Rows are indexed by the enum below, so the order left, middle, right must be the same in both.
const ControlButton controlButtons[] = {
    {&CGXChild::LButtonDown, &CGXChild::LButtonUp, &CGXChild::LButtonDblClk,
     &CGXGridCore::OnLButtonClickedRowCol, &CGXGridCore::OnLButtonDblClkRowCol},
    {&CGXChild::MButtonDown, &CGXChild::MButtonUp, &CGXChild::MButtonDblClk,
     &CGXGridCore::OnMButtonClickedRowCol, &CGXGridCore::OnMButtonDblClkRowCol},
    {&CGXChild::RButtonDown, &CGXChild::RButtonUp, &CGXChild::RButtonDblClk,
     &CGXGridCore::OnRButtonClickedRowCol, &CGXGridCore::OnRButtonDblClkRowCol},
};

enum
{
    buttonLeft,
    buttonMiddle,
    buttonRight
};

// The first child in index order wins where children overlap. NULL means the point is beside all
// of them.
CGXChild* ChildAt(const CGXControl* pControl, CPoint pt)
{
    for (INT_PTR i = 0; i < pControl->GetChildCount(); i++)
        if (pControl->GetChild(i)->HitTest(pt))
            return pControl->GetChild(i);
    return NULL;
}
} // namespace

BOOL CGXControl::ButtonDown(int nButton, UINT nFlags, CPoint pt, UINT nHitState)
{
    // Layout comes before the hit test, so children are tested at their places for this cell. The
    // qualified call uses this class's GetCellRect even if a derived class overrides it.
    LayoutChildren(m_nRow, m_nCol, CGXControl::GetCellRect(m_nRow, m_nCol));
    CGXChild* pChild = ChildAt(this, pt);
    // If the cell was not current before the press, a child that shows only in the current cell
    // was not visible there, so the press must not reach it.
    if (pChild != NULL && (nHitState & hitCellWasCurrent) == 0 && !pChild->IsShownOutsideCurrentCell())
        pChild = NULL;
    // Set to NULL as well when no child was hit, so a press beside the children takes the keys
    // away from the previously active one.
    m_pActiveChild = pChild;
    return pChild != NULL && (pChild->*controlButtons[nButton].pfnDown)(nFlags, pt);
}

// The release goes to the child that took the press, wherever the pointer is now. The grid's click
// hook depends on the cell rectangle instead, and it is called even if the child has handled the
// release.
BOOL CGXControl::ButtonUp(int nButton, UINT nFlags, CPoint pt)
{
    const ControlButton& button = controlButtons[nButton];
    BOOL bHandled = m_pActiveChild != NULL && (m_pActiveChild->*button.pfnUp)(nFlags, pt);
    // A release that left the cell is no click on it.
    if (m_pGrid->CalcCellRect(m_nRow, m_nCol).PtInRect(pt))
        bHandled = (m_pGrid->*button.pfnClicked)(m_nRow, m_nCol, nFlags, pt) || bHandled;
    return bHandled;
}

BOOL CGXControl::ButtonDblClk(int nButton, UINT nFlags, CPoint pt)
{
    const ControlButton& button = controlButtons[nButton];
    CGXChild* pChild = ChildAt(this, pt);
    BOOL bHandled = pChild != NULL && (pChild->*button.pfnDblClk)(nFlags, pt);
    // The hook stands left of the || so that it runs even when a child has already handled the
    // double click.
    return (m_pGrid->*button.pfnDblClkRowCol)(m_nRow, m_nCol, nFlags, pt) || bHandled;
}

BOOL CGXControl::LButtonDown(UINT nFlags, CPoint pt, UINT nHitState)
{
    return ButtonDown(buttonLeft, nFlags, pt, nHitState);
}

BOOL CGXControl::LButtonUp(UINT nFlags, CPoint pt, UINT)
{
    return ButtonUp(buttonLeft, nFlags, pt);
}

BOOL CGXControl::LButtonDblClk(UINT nFlags, CPoint pt)
{
    return ButtonDblClk(buttonLeft, nFlags, pt);
}

BOOL CGXControl::MButtonDown(UINT nFlags, CPoint pt, UINT nHitState)
{
    return ButtonDown(buttonMiddle, nFlags, pt, nHitState);
}

BOOL CGXControl::MButtonUp(UINT nFlags, CPoint pt, UINT)
{
    return ButtonUp(buttonMiddle, nFlags, pt);
}

BOOL CGXControl::MButtonDblClk(UINT nFlags, CPoint pt)
{
    return ButtonDblClk(buttonMiddle, nFlags, pt);
}

BOOL CGXControl::RButtonDown(UINT nFlags, CPoint pt, UINT nHitState)
{
    return ButtonDown(buttonRight, nFlags, pt, nHitState);
}

BOOL CGXControl::RButtonUp(UINT nFlags, CPoint pt, UINT)
{
    return ButtonUp(buttonRight, nFlags, pt);
}

BOOL CGXControl::RButtonDblClk(UINT nFlags, CPoint pt)
{
    return ButtonDblClk(buttonRight, nFlags, pt);
}

BOOL CGXControl::MouseMove(UINT nFlags, CPoint pt, UINT)
{
    LayoutChildren(m_nRow, m_nCol, CGXControl::GetCellRect(m_nRow, m_nCol));
    // Moves go to the active child without a hit test, so it can follow the pointer after it has
    // left the child's area.
    return m_pActiveChild != NULL && m_pActiveChild->MouseMove(nFlags, pt);
}

BOOL CGXControl::MouseMoveOver(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt, UINT)
{
    LayoutChildren(nRow, nCol, CGXControl::GetCellRect(nRow, nCol));
    BOOL bHandled = FALSE;
    // The loop ends at the first child that handles the move; the grid's hook below is called in
    // either case.
    for (INT_PTR i = 0; i < GetChildCount() && !bHandled; i++)
        bHandled = GetChild(i)->HitTest(pt) && GetChild(i)->OnMouseMoveOver(nRow, nCol, nFlags, pt);
    return m_pGrid->OnMouseMoveOver(nRow, nCol, nFlags, pt) || bHandled;
}

void CGXControl::QueueGridRect(const CRect& rect)
{
    // The list stores a pointer to a heap copy, since the caller's rectangle may be a local that
    // is gone when the list is read.
    m_pGrid->m_excludedRects.AddTail(new CRect(rect));
}

void CGXControl::KeepWindowArea(CDC* pDC, CWnd* pWnd)
{
    CRect rectShown;
    pWnd->GetWindowRect(&rectShown);
    // GetWindowRect gives screen coordinates, while the clip region and the queued rectangle are
    // in terms of the grid window.
    GetGridWnd()->ScreenToClient(&rectShown);
    pDC->ExcludeClipRect(&rectShown);
    QueueGridRect(rectShown);
}

void CGXControl::TakeFocusFromGrid(CWnd* pWnd)
{
    CWnd* pGridWnd = GetGridWnd();
    // Focus is moved only if the grid window itself holds it, so it is not pulled away from
    // another window.
    if (pGridWnd == NULL || ::GetFocus() != pGridWnd->GetSafeHwnd())
        return;
    // SetFocus sends WM_KILLFOCUS before it returns, so the flag must be set first;
    // NotifyGridKillFocus does nothing while it is set.
    CGXFlagScope lock(m_pGrid->m_bLockFocusHandler);
    pWnd->SetFocus();
}

void CGXControl::CreateZoomedFont(CFont& font, const CGXStyle& style)
{
    CGXFont cellFont;
    style.GetFont(cellFont);
    LOGFONT lf;
    cellFont.GetZoomedLogFont(lf, m_pGrid->GetZoom());
    // CreateFontIndirect attaches a new handle, so the old one has to go first. The font must not
    // be selected into a device context at this point.
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

CString CGXControl::ComposedValueText(ROWCOL nRow, ROWCOL nCol)
{
    CGXStyle* pStyle = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    CString strText;
    FormatValueText(strText, nRow, nCol, NULL, *pStyle);
    // The scratch style goes back to the grid only after its text has been formatted into strText.
    m_pGrid->RecycleStyle(pStyle);
    return strText;
}

BOOL CGXControl::OnCancelMode()
{
    return NotifyChildren3();
}

void CGXControl::OnGridWinIniChange(LPCTSTR pszSection)
{
    NotifyChildren1(pszSection);
}

void CGXControl::OnGridSysColorChange()
{
    NotifyChildren2();
}

void CGXControl::NotifyChildren1(LPCTSTR pszSection)
{
    for (INT_PTR i = 0; i < GetChildCount(); i++)
        GetChild(i)->OnWinIniChange(pszSection);
}

void CGXControl::NotifyChildren2()
{
    for (INT_PTR i = 0; i < GetChildCount(); i++)
        GetChild(i)->OnSysColorChange();
}

BOOL CGXControl::NotifyChildren3()
{
    BOOL bHandled = FALSE;
    // The call stands left of the || so that each child gets the cancel, even after an earlier one
    // has handled it.
    for (INT_PTR i = 0; i < GetChildCount(); i++)
        bHandled = GetChild(i)->OnCancelMode() || bHandled;
    return bHandled;
}

// FALSE lets the message go on to its normal handling; the result pointer is left untouched.
BOOL CGXControl::PreGridMessage(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CGXControl::OnGridScroll(UINT nMessage, UINT, UINT)
{
    if ((nMessage != WM_VSCROLL && nMessage != WM_HSCROLL) || !m_bInit || !IsActive())
        return;
    CGXCellRange span;
    if (!m_pGrid->GetCellSpanRange(m_nRow, m_nCol, span))
        return;
    ROWCOL nFrozenRows = m_pGrid->GetFrozenRows(), nFrozenCols = m_pGrid->GetFrozenCols();
    // Continues only if the cell's span straddles the edge of the frozen area. With 3 frozen
    // columns, a span over columns 2 to 4 does (2 <= 3 < 4), while one over columns 2 to 3 lies
    // wholly inside.
    if (!(span.left <= nFrozenCols && nFrozenCols < span.right) &&
        !(span.top <= nFrozenRows && nFrozenRows < span.bottom))
        return;
    // Pending text is stored while the control is still active, before deactivation and
    // repainting.
    if (GetModify())
        Store();
    SetActive(FALSE);
    Refresh();
}
