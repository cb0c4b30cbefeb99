// CWnd's window procedure: the single entry from Win32 into window objects, the message-map
// dispatch by handler signature, commands, notifications and their reflection to child controls.
#include "Wnd.h"
#include "AfxState.h"
#include "OwnedWindowOrder.h"
#include "ScrollBar.h"
#include "WinApp.h"

// ---- window procedure: the single entry from Win32 into window objects

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The record is copied by value because a handler can send messages that enter here again on
    // the same thread. Each nested call puts the outer message back before it returns, so Default
    // and GetCurrentMessage still find the right one afterwards.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    MSG oldState = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;
    // The screen raised the top window taking the focus above all others in the move; what it
    // owns goes back over it before anything is drawn. Here, not in a hook, costs nothing for
    // other messages.
    if (nMsg == WM_SETFOCUS)
        COwnedWindowOrder::FollowOrderOnScreen(::GetAncestor(hWnd, GA_ROOT));
    LRESULT lResult = 0;
    try
    {
        // The handler may destroy the window and delete its object during this call, so pWnd must
        // not be used after it.
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        // Nested calls have restored the record by now, so it again describes the message whose
        // handler threw.
        lResult = AfxReportWndProcException(e, &pState->m_lastSentMsg);
    }
    catch (...)
    {
        // Not one of ours: it must not unwind through the system's frames either.
        lResult = nMsg == WM_CREATE ? -1 : 0;
        AfxReportInternalFailure();
    }
    // Reached on the normal path and after both catch blocks. Leaving earlier would make the outer
    // handler's Default act on this message.
    pState->m_lastSentMsg = oldState;
    return lResult;
}

// Takes ownership of the exception: it is deleted here, so the caller must not touch it again. The
// thread object chooses the result the system sees; without one the error is only shown and the
// result is 0.
LRESULT AFXAPI AfxReportWndProcException(CException* e, const MSG* pMsg)
{
    LRESULT lResult = 0;
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        lResult = pThread->ProcessWndProcException(e, pMsg);
    else
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
    e->Delete();
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Answered before the object lookup, so the reply is 1 even for a handle that has no CWnd
    // attached.
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    // Looks only for an object already attached to the handle. The second test below also sends
    // the message to default handling when the object found holds a different handle.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

// Time and cursor position are filled in here on request, so ordinary dispatch does not pay for
// them. The pointer leads into the thread's shared record, which shows another message while a
// nested one is being handled.
const MSG* PASCAL CWnd::GetCurrentMessage()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_lastSentMsg.time = ::GetMessageTime();
    DWORD dwPos = ::GetMessagePos();
    // Screen coordinates are signed: a monitor left of the primary one gives negative values. A
    // low word of 0xFFF6 must become -10, not 65526.
    pState->m_lastSentMsg.pt.x = (short)LOWORD(dwPos);
    pState->m_lastSentMsg.pt.y = (short)HIWORD(dwPos);
    return &pState->m_lastSentMsg;
}

// Passes on the parameters as they arrived, so changes a handler made to its own arguments have no
// effect here. The target is this object's window, not the recorded hwnd, so call it only while
// this window is handling a message.
LRESULT CWnd::Default()
{
    const MSG* pMsg = &AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

// Tries the object's own saved procedure first, then the one in the slot from GetSuperWndProcAddr,
// then the system's. CallWindowProc is needed because a saved WNDPROC may be a special handle for
// ANSI/Unicode conversion and not a callable address.
LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != NULL)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    if (*lplpfn != NULL)
        return ::CallWindowProc(*lplpfn, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE means that no handler took the message, not that the result was 0. A handler that
    // returns 0 therefore still keeps default processing from running.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Carries a device context and control type through the single lParam of a reflected colour
// message. ReflectChildNotify builds it on its stack and the AfxSig_hDw case reads it, so it is
// valid only during that call.
struct AFX_CTLCOLOR
{
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// Returns whether the message was handled; the message's own result goes to pResult, which may be
// null. Commands and notifications leave early for their own routing, and everything else is
// looked up in the message maps from the most derived class to its bases.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != NULL)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // A notification without a sender window is left to default processing.
        if (pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != NULL)
            *pResult = lResult;
        return TRUE;
    }

    // Drag-list notifications come to the parent; the list box handles its own.
    static const UINT s_nDragListMsg = ::RegisterWindowMessage(DRAGLISTMSGSTRING);
    // The number is assigned by the system at run time, so it cannot be a case label. Excluding
    // this window keeps a message from being offered back to itself. ReflectChildNotify has no
    // case for it, so a child must claim it in its own OnChildNotify.
    if (message == s_nDragListMsg && lParam != 0)
    {
        CWnd* pChild = FromHandlePermanent(((LPDRAGLISTINFO)lParam)->hWnd);
        if (pChild != NULL && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
    }

    // The separate colour messages share one map entry, WM_CTLCOLOR, and their offset becomes the
    // control type: WM_CTLCOLORSTATIC (0x138) minus WM_CTLCOLORMSGBOX (0x132) gives 6. Only the
    // local copy of message changes, so WindowProc still passes the original number to
    // DefWindowProc.
    UINT nCtlType = 0;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        nCtlType = message - WM_CTLCOLORMSGBOX;
        message = WM_CTLCOLOR;
    }

    const AFX_MSGMAP_ENTRY* lpEntry = NULL;
    const AFX_MSGMAP* pMessageMap = GetMessageMap();
    AFX_THREAD_STATE::MsgCacheEntry* pCached = NULL;
    if (message < 0xC000)
    {
        // The shift drops low address bits that vary little between maps. A map at 0x401230 and
        // message 0x0F give 0x40123 ^ 0x0F = 0x4012C, then the remainder picks the slot. Different
        // pairs can share a slot, so both keys are compared before it is used. The cache belongs
        // to the thread and needs no lock.
        const size_t nSlot = (((UINT_PTR)pMessageMap >> 4) ^ message) % AFX_THREAD_STATE::kMsgCacheSlots;
        pCached = &AfxGetThreadState()->m_msgCache[nSlot];
        if (pCached->pMap == pMessageMap && pCached->nMsg == message)
        {
            // A cached null entry records that the whole chain was searched without a match, which
            // spares the walk for messages the class does not handle.
            if (pCached->pEntry == NULL)
                return FALSE;
            lpEntry = pCached->pEntry;
        }
    }
    // The first match ends the search, so a derived class's entry hides that of its base. After a
    // cache hit lpEntry is already set and the loop does not run.
    for (const AFX_MSGMAP* pMap = pMessageMap; pMap != NULL && lpEntry == NULL;
         pMap = pMap->pfnGetBaseMap ? (*pMap->pfnGetBaseMap)() : NULL)
    {
        if (message < 0xC000)
            lpEntry = FindMessageEntry(pMap->lpEntries, message, 0, 0);
        else
        {
            for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p)
            {
                // For a registered message nSig holds the address of the variable with the
                // run-time number, not a signature code. The number is read through it at each
                // lookup, and these messages bypass the cache.
                if (p->nMessage == 0xC000 && *(UINT*)p->nSig == message)
                {
                    lpEntry = p;
                    break;
                }
            }
        }
    }
    // Stored before the handler runs, because nested messages may reuse the slot. Failed searches
    // are stored too.
    if (pCached != NULL)
        *pCached = {pMessageMap, message, lpEntry};
    if (lpEntry == NULL)
        return FALSE;

    // The map keeps every handler as one generic member pointer; the union gives it back its real
    // type. The entry's signature code must match the handler's declaration exactly, or the call
    // passes the wrong arguments.
    union {
        AFX_PMSG pfn;
        BOOL (CWnd::*pfn_bD)(CDC*);
        BOOL (CWnd::*pfn_bb)(BOOL);
        BOOL (CWnd::*pfn_bWww)(CWnd*, UINT, UINT);
        HBRUSH (CWnd::*pfn_hDWw)(CDC*, CWnd*, UINT);
        HBRUSH (CWnd::*pfn_hDw)(CDC*, UINT);
        int (CWnd::*pfn_iwWw)(UINT, CWnd*, UINT);
        int (CWnd::*pfn_iWww)(CWnd*, UINT, UINT);
        int (CWnd::*pfn_is)(LPCREATESTRUCT);
        BOOL (CWnd::*pfn_bs)(LPCREATESTRUCT);
        LRESULT (CWnd::*pfn_lwl)(WPARAM, LPARAM);
        void (CWnd::*pfn_vv)();
        void (CWnd::*pfn_vw)(UINT);
        void (CWnd::*pfn_vwii)(UINT, int, int);
        void (CWnd::*pfn_vwww)(UINT, UINT, UINT);
        void (CWnd::*pfn_vwp)(UINT, CPoint);
        void (CWnd::*pfn_vwwW)(UINT, UINT, CScrollBar*);
        void (CWnd::*pfn_vwWb)(UINT, CWnd*, BOOL);
        void (CWnd::*pfn_vW)(CWnd*);
        void (CWnd::*pfn_vb)(BOOL);
        void (CWnd::*pfn_vbw)(BOOL, UINT);
        void (CWnd::*pfn_vbh)(BOOL, DWORD);
        void (CWnd::*pfn_vt)(UINT_PTR);
        void (CWnd::*pfn_vWp)(CWnd*, CPoint);
        void (CWnd::*pfn_vHDROP)(HDROP);
        void (CWnd::*pfn_vMMI)(MINMAXINFO*);
        void (CWnd::*pfn_vPOS)(WINDOWPOS*);
        void (CWnd::*pfn_vbNCCALC)(BOOL, NCCALCSIZE_PARAMS*);
        LRESULT (CWnd::*pfn_lp)(CPoint);
        void (CWnd::*pfn_vwl)(UINT, LPARAM);
        void (CWnd::*pfn_vMwb)(CMenu*, UINT, BOOL);
        void (CWnd::*pfn_vwwh)(UINT, UINT, HMENU);
        void (CWnd::*pfn_vwW)(UINT, CWnd*);
        BOOL (CWnd::*pfn_bwsp)(UINT, short, CPoint);
        void (CWnd::*pfn_vbWW)(BOOL, CWnd*, CWnd*);
        void (CWnd::*pfn_viDIS)(int, LPDRAWITEMSTRUCT);
        void (CWnd::*pfn_viMIS)(int, LPMEASUREITEMSTRUCT);
        UINT (CWnd::*pfn_wv)();
        BOOL (CWnd::*pfn_bHELPINFO)(HELPINFO*);
        void (CWnd::*pfn_vii)(int, int);
        BOOL (CWnd::*pfn_bv)();
        void (CWnd::*pfn_vww)(UINT, UINT);
        void (CWnd::*pfn_vs)(LPCTSTR);
        int (CWnd::*pfn_iiCIS)(int, LPCOMPAREITEMSTRUCT);
        void (CWnd::*pfn_viDEL)(int, LPDELETEITEMSTRUCT);
        void (CWnd::*pfn_vws)(UINT, LPCTSTR);
        void (CWnd::*pfn_viSS)(int, LPSTYLESTRUCT);
    } mmf;
    mmf.pfn = lpEntry->pfn;

    // Entries for registered messages have an address in nSig, so their handlers always take the
    // plain WPARAM, LPARAM form.
    UINT_PTR nSig = lpEntry->nMessage == 0xC000 ? (UINT_PTR)AfxSig_lwl : lpEntry->nSig;
    // Handlers without a return value leave lResult at 0 unless their case sets it.
    switch (nSig)
    {
    case AfxSig_bD:
        lResult = (this->*mmf.pfn_bD)(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_bb:
        lResult = (this->*mmf.pfn_bb)((BOOL)wParam);
        break;
    case AfxSig_bWww:
        lResult = (this->*mmf.pfn_bWww)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_hDWw:
        lResult = (LRESULT)(this->*mmf.pfn_hDWw)(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam),
                                                 nCtlType);
        break;
    // The reflected form: the control type comes from the structure, since nCtlType is 0 for a
    // reflected message.
    case AfxSig_hDw: {
        AFX_CTLCOLOR* pCtl = (AFX_CTLCOLOR*)lParam;
        lResult = (LRESULT)(this->*mmf.pfn_hDw)(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
        break;
    }
    case AfxSig_iwWw:
        lResult = (this->*mmf.pfn_iwWw)(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), HIWORD(wParam));
        break;
    case AfxSig_iWww:
        lResult = (this->*mmf.pfn_iWww)(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_is:
        lResult = (this->*mmf.pfn_is)((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bs:
        lResult = (this->*mmf.pfn_bs)((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_lwl:
        lResult = (this->*mmf.pfn_lwl)(wParam, lParam);
        break;
    case AfxSig_vv:
        (this->*mmf.pfn_vv)();
        break;
    case AfxSig_vw:
        (this->*mmf.pfn_vw)((UINT)wParam);
        break;
    // Packed coordinates are sign-extended here and in the point cases, as they can be negative:
    // 0xFFFF is -1, one pixel left of the origin.
    case AfxSig_vwii:
        (this->*mmf.pfn_vwii)((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vii:
        (this->*mmf.pfn_vii)((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vwww:
        (this->*mmf.pfn_vwww)((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwp:
        (this->*mmf.pfn_vwp)((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vwwW:
        (this->*mmf.pfn_vwwW)(LOWORD(wParam), (short)HIWORD(wParam),
                              (CScrollBar*)CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_vww:
        (this->*mmf.pfn_vww)(LOWORD(wParam), (short)HIWORD(wParam));
        break;
    case AfxSig_vwWb:
        (this->*mmf.pfn_vwWb)(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        break;
    // WM_CAPTURECHANGED names the other window in lParam, while the remaining messages of this
    // shape use wParam.
    case AfxSig_vW:
        (this->*mmf.pfn_vW)(CWnd::FromHandle((HWND)(message == WM_CAPTURECHANGED ? lParam : wParam)));
        break;
    case AfxSig_vb:
        (this->*mmf.pfn_vb)((BOOL)wParam);
        break;
    case AfxSig_vbw:
        (this->*mmf.pfn_vbw)((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vbh:
        (this->*mmf.pfn_vbh)((BOOL)wParam, (DWORD)lParam);
        break;
    case AfxSig_vt:
        (this->*mmf.pfn_vt)((UINT_PTR)wParam);
        break;
    case AfxSig_vWp:
        (this->*mmf.pfn_vWp)(CWnd::FromHandle((HWND)wParam),
                             CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vHDROP:
        (this->*mmf.pfn_vHDROP)((HDROP)wParam);
        break;
    case AfxSig_vMMI:
        (this->*mmf.pfn_vMMI)((MINMAXINFO*)lParam);
        break;
    case AfxSig_vPOS:
        (this->*mmf.pfn_vPOS)((WINDOWPOS*)lParam);
        break;
    case AfxSig_vbNCCALC:
        (this->*mmf.pfn_vbNCCALC)((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam);
        break;
    case AfxSig_lp:
        lResult = (this->*mmf.pfn_lp)(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vwl:
        (this->*mmf.pfn_vwl)((UINT)wParam, lParam);
        break;
    case AfxSig_vMwb:
        (this->*mmf.pfn_vMwb)(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case AfxSig_vwwh:
        (this->*mmf.pfn_vwwh)(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    case AfxSig_vwW:
        (this->*mmf.pfn_vwW)((UINT)wParam, CWnd::FromHandle((HWND)lParam));
        break;
    // The high word is signed, so a wheel turned back by one notch arrives as 0xFF88 and is passed
    // as -120.
    case AfxSig_bwsp:
        lResult = (this->*mmf.pfn_bwsp)(LOWORD(wParam), (short)HIWORD(wParam),
                                        CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    // Both windows receive the message, so comparing lParam with this handle tells whether this
    // one is being activated.
    case AfxSig_vbWW:
        // WM_MDIACTIVATE: wParam is the window losing activation, lParam the one gaining it.
        (this->*mmf.pfn_vbWW)((HWND)lParam == m_hWnd, CWnd::FromHandle((HWND)lParam),
                              CWnd::FromHandle((HWND)wParam));
        break;
    case AfxSig_viDIS:
        (this->*mmf.pfn_viDIS)((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        // Owner-draw messages expect TRUE once processed, although the handler itself returns
        // nothing.
        lResult = TRUE;
        break;
    case AfxSig_viMIS:
        (this->*mmf.pfn_viMIS)((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_wv:
        lResult = (this->*mmf.pfn_wv)();
        break;
    case AfxSig_bHELPINFO:
        lResult = (this->*mmf.pfn_bHELPINFO)((HELPINFO*)lParam);
        break;
    case AfxSig_bv:
        lResult = (this->*mmf.pfn_bv)();
        break;
    case AfxSig_vs:
        (this->*mmf.pfn_vs)((LPCTSTR)lParam);
        break;
    case AfxSig_vws:
        (this->*mmf.pfn_vws)((UINT)wParam, (LPCTSTR)lParam);
        break;
    case AfxSig_iiCIS:
        lResult = (this->*mmf.pfn_iiCIS)((int)wParam, (LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_viDEL:
        (this->*mmf.pfn_viDEL)((int)wParam, (LPDELETEITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_viSS:
        (this->*mmf.pfn_viSS)((int)wParam, (LPSTYLESTRUCT)lParam);
        break;
    default:
        // An unknown signature cannot be called, so the message counts as unhandled and goes to
        // default processing.
        ASSERT(FALSE);
        return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// ---- commands, notifications, reflection

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    // No control handle means a menu item or an accelerator. Their high words differ (0 and 1), so
    // the code is replaced by CN_COMMAND below and one handler serves both.
    if (hWndCtrl == NULL)
    {
        if (nID == 0)
            return FALSE;
        // Menu and accelerator commands run only when their update handler leaves them enabled.
        CTestCmdUI state;
        state.m_nID = nID;
        // The update request takes the same route as the command itself, so the object that would
        // run the command can also disable it.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL);
        // A disabled command is reported as handled, which stops it here without default
        // processing.
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    else
    {
        // While this window is locked out, control notifications are swallowed as if handled. Menu
        // and accelerator commands are not affected.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control gets the first chance at its own notification; if it claims it, the parent's
        // handlers never see it.
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild != NULL && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, NULL))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = (UINT)pNMHDR->idFrom;
    int nCode = pNMHDR->code;
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    if (pChild != NULL && pChild->OnChildNotify(WM_NOTIFY, (WPARAM)nID, lParam, pResult))
        return TRUE;
    // OnCmdMsg has one pointer for extra data, so the header and the place for the result travel
    // together.
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The high word marks the code as a WM_NOTIFY one: NM_CLICK (-2) becomes 0x004EFFFE. Control
    // codes from WM_COMMAND have a zero high word, so the two kinds cannot be confused.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

// Runs on the child, called by its parent. TRUE means that the child dealt with the message and
// the parent should stop.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers a parent's message to the child's own message map under a number shifted by
// WM_REFLECT_BASE. The shift keeps it apart from the same message sent to the child directly, such
// as from its own children.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // The id is 0 because the child is handling its own notification; the shifted message in
        // the high word is what identifies it as reflected.
        if (OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify;
        // Gives the handler somewhere to write its result when the caller passed no pointer.
        LRESULT lDummy = 0;
        notify.pResult = pResult != NULL ? pResult : &lDummy;
        notify.pNMHDR = pNMHDR;
        return OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        {
            AFX_CTLCOLOR ctl;
            ctl.hWnd = m_hWnd;
            ctl.hDC = (HDC)wParam;
            ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
            LRESULT lResult = 0;
            BOOL bResult = OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, &lResult);
            // A null brush counts as not handled even if a handler ran, so the parent can still
            // supply the colours.
            if ((HBRUSH)lResult == NULL)
                return FALSE;
            if (pResult != NULL)
                *pResult = lResult;
            return bResult;
        }
        return FALSE;
    }
}

// Lets a parent hand the message it is handling to a child given only by handle. Returns FALSE if
// no permanent object is attached to that handle.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != NULL && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The record holds the parent's message with its original number. A colour message is
    // therefore still WM_CTLCOLORSTATIC or the like, not the merged WM_CTLCOLOR, and passes the
    // range test in ReflectChildNotify.
    const MSG* pMsg = &AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}
