/*
 * Runs a list-box drag as a modal message loop inside Track, which returns once the entry has been
 * moved or the drag has been given up. An invisible window holds the mouse capture, and its
 * handlers just update shared state: the target index, the drop line and the scroll direction. The
 * loop reads that state, scrolls on a clock of its own and changes the list after the loop has
 * ended. The drop line is drawn by inversion, so it has to be erased through SetLine before the
 * list's pixels move.
 */
#include "uilib/treelist/ListBoxDragWnd.h"
#include "Exception.h"
#include "WinThread.h"

BEGIN_MESSAGE_MAP(SECListBoxDragWnd, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace
{

// The window class is registered under this name on the first drag; Track looks it up before
// registering, so later drags reuse it.
const TCHAR kClassName[] = _T("SECListBoxDragWnd");

BOOL IsMultiSelect(CListBox* pListBox)
{
    return (pListBox->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

} // namespace

// A target of -2 means no drop place has been found yet, while -1 means the end of the list. A
// line position of -1 means no line is on the screen.
SECListBoxDragWnd::SECListBoxDragWnd(CListBox* pListBox)
    : m_bTracking(FALSE), m_bCancelled(FALSE), m_bDragStarted(FALSE), m_bPlaceholder(TRUE), m_nLastScroll(0),
      m_nFirstIntervalMs(300), m_nIntervalMs(0), m_nShortestIntervalMs(50), m_nIntervalStepMs(50),
      m_nStart(0), m_nEnd(0), m_nMinDragMs(250), m_hDragCursor(NULL), m_hOldCursor(NULL),
      m_nScrollDir(posInside), m_nLineY(-1), m_nSource(-1), m_nTarget(-2), m_ptStart(0, 0),
      m_pListBox(pListBox)
{
}

SECListBoxDragWnd::~SECListBoxDragWnd()
{
    // Track destroys the window itself at its normal end. This covers a drag left in another way,
    // for instance by an exception out of a dispatched message.
    if (m_hWnd != NULL)
        DestroyWindow();
}

ULONGLONG SECListBoxDragWnd::Now()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    // Multiplying before dividing keeps the milliseconds: at 10,000,000 ticks a second a counter
    // of 25,000,000 gives 2500, where dividing first would give 2000.
    return static_cast<ULONGLONG>(counter.QuadPart) * 1000 / static_cast<ULONGLONG>(frequency.QuadPart);
}

UINT SECListBoxDragWnd::PositionCode(CPoint screen) const
{
    CRect rc;
    m_pListBox->GetClientRect(&rc);
    m_pListBox->ClientToScreen(&rc);
    // Bits are combined, so a point left of and below the list gives 1 | 8 = 9. The right and
    // bottom edges count as outside, as usual for a RECT: x equal to rc.right is already posRight.
    UINT nCode = posInside;
    if (screen.x < rc.left)
        nCode |= posLeft;
    else if (screen.x >= rc.right)
        nCode |= posRight;
    if (screen.y < rc.top)
        nCode |= posAbove;
    else if (screen.y >= rc.bottom)
        nCode |= posBelow;
    return nCode;
}

void SECListBoxDragWnd::DrawLine(int y)
{
    if (y < 0)
        return;
    CRect rc;
    m_pListBox->GetClientRect(&rc);
    CClientDC dc(m_pListBox);
    CPen pen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    CPen* pOld = dc.SelectObject(&pen);
    // With this mode a second pass over the same pixels restores them, so erasing needs no repaint
    // of the list. It works as long as the list has not scrolled or repainted there in between.
    int nOldRop = dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(2, y);
    dc.LineTo(rc.right + 1, y);
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOld);
}

// Drawing the line again erases it.
void SECListBoxDragWnd::SetLine(int y)
{
    // The early return avoids an erase and redraw, seen as flicker, for each mouse move within the
    // same half of an entry.
    if (y == m_nLineY)
        return;
    DrawLine(m_nLineY);
    m_nLineY = y;
    DrawLine(m_nLineY);
}

BOOL SECListBoxDragWnd::Track(int& nFrom, int& nTo)
{
    CListBox* pList = m_pListBox;
    int nCount = pList->GetCount();
    m_nSource = IsMultiSelect(pList) ? pList->GetCaretIndex() : pList->GetCurSel();
    // The trailing empty entry cannot be dragged when a placeholder is kept, and a list without a
    // selection has nothing to move.
    if (m_nSource < 0 || m_nSource >= nCount || (m_bPlaceholder && m_nSource == nCount - 1))
        return FALSE;

    WNDCLASS wc;
    if (!::GetClassInfo(AfxGetInstanceHandle(), kClassName, &wc))
    {
        memset(&wc, 0, sizeof wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kClassName;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    // The popup has no size and is not shown. It exists to own the capture, so that mouse messages
    // arrive here wherever the cursor is.
    if (!CreateEx(0, kClassName, _T(""), WS_POPUP, 0, 0, 0, 0, NULL, NULL))
        return FALSE;
    SetCapture();
    m_nLineY = -1;
    m_nTarget = -2;
    m_bTracking = TRUE;
    m_bCancelled = FALSE;
    m_bDragStarted = FALSE;
    m_nScrollDir = posInside;
    // The drag's time and way run from the press as the input stamped it (the message's time and
    // place), not from when this loop handles it: a quick click on a busy machine stays a click,
    // and a cursor that moved on meanwhile does not start a drag. Tracking starts from the press's
    // handler, so the current message is the press.
    const DWORD nPressPos = ::GetMessagePos();
    // The casts to short keep the sign: on a monitor left of or above the primary one, screen
    // coordinates are negative.
    m_ptStart = CPoint(static_cast<short>(LOWORD(nPressPos)), static_cast<short>(HIWORD(nPressPos)));
    pList->ScreenToClient(&m_ptStart);
    m_nStart = m_nEnd = static_cast<DWORD>(::GetMessageTime());

    CWinThread* pThread = AfxGetThread();
    while (!m_bCancelled && m_bTracking)
    {
        // A capture taken away (another window, a system dialog) ends the drag as cancelled.
        if (::GetCapture() != m_hWnd)
        {
            m_bCancelled = TRUE;
            break;
        }
        MSG msg;
        if (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
            {
                // PeekMessage has already taken WM_QUIT off the queue, so it is posted again for
                // the outer message loop to find.
                m_bCancelled = TRUE;
                ::PostQuitMessage(0);
            }
            else if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            {
                // Key messages are swallowed during the drag, so typing cannot change the
                // selection under it; Escape ends the drag whether it is seen going down or up.
                if (msg.wParam == VK_ESCAPE)
                    m_bCancelled = TRUE;
            }
            else
            {
                // Other messages get the thread's usual treatment, including its idle work,
                // because the thread's own loop stands still while this one runs.
                if (pThread == NULL || !pThread->PreTranslateMessage(&msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessage(&msg);
                }
                if (pThread != NULL)
                    pThread->OnIdle(0);
            }
        }
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        // The wait above lasts at most 10 ms, so this point is reached regularly and scrolling
        // goes on while the mouse rests outside the list.
        if (!m_bCancelled && m_nScrollDir != posInside)
            AutoScrollStep();
    }

    // The line is erased before the list is touched, while the inverted pixels are still where
    // they were drawn.
    SetLine(-1);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bTracking = FALSE;
    DestroyWindow();
    if (m_hOldCursor != NULL)
        ::SetCursor(m_hOldCursor);

    // With the 250 ms limit, a press at 1000 released at 1250 is still a click and one released at
    // 1251 is a drag. The unsigned difference stays right when the message time wraps round to
    // zero.
    if (!m_bDragStarted || m_nEnd - m_nStart <= static_cast<DWORD>(m_nMinDragMs) || m_bCancelled ||
        m_nTarget == m_nSource || m_nTarget == -2)
        return FALSE;
    int nTop = pList->GetTopIndex();
    CString strText;
    pList->GetText(m_nSource, strText);
    // Deleting the entry loses its item data, so the data is read first and set again on the new
    // entry.
    DWORD_PTR dwData = pList->GetItemData(m_nSource);
    pList->SetRedraw(FALSE);
    pList->DeleteString(static_cast<UINT>(m_nSource));
    // The target was counted with the source still in the list. Moving entry 1 before entry 4
    // gives m_nTarget 4; after the deletion that neighbour has index 3, so the text goes in at 3.
    // A target above the source needs no change.
    int nTarget = m_nTarget;
    if (nTarget > m_nSource)
        --nTarget;
    if (nTarget == -1 && m_bPlaceholder)
        nTarget = pList->GetCount() - 1; // before the placeholder
    int nNew = pList->InsertString(nTarget, strText);
    pList->SetItemData(nNew, dwData);
    if (IsMultiSelect(pList))
        pList->SetSel(nNew, TRUE);
    else
        pList->SetCurSel(nNew);
    // Deleting and selecting can scroll the list; putting the top index back keeps the view where
    // the drag left it.
    pList->SetTopIndex(nTop);
    pList->SetRedraw(TRUE);
    pList->Invalidate();
    nFrom = m_nSource;
    nTo = nNew;
    return TRUE;
}

void SECListBoxDragWnd::OnMouseMove(UINT, CPoint point)
{
    // A move the input made before the press (still queued, or handed on late by the system) is
    // no move of the drag: it would start the drag and scroll towards where the cursor was.
    const LONG nSincePress = static_cast<LONG>(static_cast<DWORD>(::GetMessageTime()) - m_nStart);
    // The signed difference makes early moves negative: a press at 1000 and a move stamped 990
    // give -10, which is ignored.
    if (nSincePress < 0)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CPoint pt = screen;
    CListBox* pList = m_pListBox;
    pList->ScreenToClient(&pt);

    if (!m_bDragStarted)
    {
        int dx = pt.x - m_ptStart.x, dy = pt.y - m_ptStart.y;
        int cx = ::GetSystemMetrics(SM_CXDOUBLECLK), cy = ::GetSystemMetrics(SM_CYDOUBLECLK);
        // The distance is compared squared. With both metrics at 4 the limit is 32: a shift of 4
        // by 4 does not start a drag, while 5 by 3, giving 34, does.
        if (dx * dx + dy * dy > cx * cx + cy * cy)
        {
            m_bDragStarted = TRUE;
            if (m_hDragCursor != NULL)
                m_hOldCursor = ::SetCursor(m_hDragCursor);
        }
    }

    CRect rcClient;
    pList->GetClientRect(&rcClient);
    int nCount = pList->GetCount();
    if (rcClient.PtInRect(pt) && nCount > 0)
    {
        BOOL bOutside = FALSE;
        int nItem = static_cast<int>(pList->ItemFromPoint(pt, bOutside));
        if (nItem >= nCount)
            nItem = nCount - 1;
        // The placeholder counts as the entry above it.
        if (m_bPlaceholder && nItem == nCount - 1)
            nItem = nItem - 1 >= -1 ? nItem - 1 : -1;
        if (nItem == -1 && m_bPlaceholder)
            nItem = nCount - 1;
        CRect rcItem;
        pList->GetItemRect(nItem, &rcItem);
        int y;
        // The half of the entry under the cursor decides the gap. For entry 3 between 48 and 64, y
        // = 55 gives target 3 with the line at its top, and y = 56 gives target 4 with the line at
        // its bottom.
        if (pt.y >= rcItem.top + rcItem.Height() / 2)
        {
            m_nTarget = nItem + 1;
            if (m_nTarget == nCount)
                m_nTarget = -1;
            y = rcItem.bottom;
        }
        else
        {
            m_nTarget = nItem;
            y = rcItem.top;
        }
        SetLine(y + 1);
    }

    if (m_bDragStarted && nSincePress > m_nMinDragMs)
    {
        UINT nCode = PositionCode(screen);
        // The slow first interval is set just when the cursor leaves the list. Moving on from,
        // say, below to below-left keeps the speed already reached.
        if (m_nScrollDir == posInside && nCode != posInside)
        {
            m_nIntervalMs = m_nFirstIntervalMs;
            m_nLastScroll = Now();
        }
        m_nScrollDir = nCode;
    }
}

void SECListBoxDragWnd::OnLButtonUp(UINT, CPoint)
{
    // Nothing is moved here: the handler notes the release time and lets the loop in Track end,
    // which then judges and carries out the drop.
    m_nEnd = static_cast<DWORD>(::GetMessageTime());
    m_bTracking = FALSE;
}

void SECListBoxDragWnd::AutoScrollStep()
{
    ULONGLONG nNow = Now();
    if (nNow - m_nLastScroll <= static_cast<ULONGLONG>(m_nIntervalMs))
        return;
    if (m_nScrollDir & posAbove)
        ScrollOne(FALSE);
    else if (m_nScrollDir & posBelow)
        ScrollOne(TRUE);
    m_nLastScroll = nNow;
    // The interval shrinks with each step from 300 through 250, 200, 150 and 100 to 50 ms and
    // stays there. Time spent beside the list, left or right, shortens it as well, though nothing
    // scrolls then.
    m_nIntervalMs = m_nIntervalMs - m_nIntervalStepMs > m_nShortestIntervalMs
                        ? m_nIntervalMs - m_nIntervalStepMs
                        : m_nShortestIntervalMs;
}

void SECListBoxDragWnd::ScrollOne(BOOL bDown)
{
    CListBox* pList = m_pListBox;
    int nCount = pList->GetCount();
    int nTop = pList->GetTopIndex();
    CRect rcClient, rcItem;
    pList->GetClientRect(&rcClient);
    if (nCount == 0)
        return;
    if (!bDown)
    {
        if (nTop == 0)
            return;
        // The line has to go before the scroll; otherwise its inverted pixels would move with the
        // contents and the next erase would miss them.
        SetLine(-1);
        pList->SetTopIndex(nTop - 1);
        m_nTarget = nTop - 1;
        pList->GetItemRect(m_nTarget, &rcItem);
        SetLine(rcItem.top + 1);
        return;
    }
    pList->GetItemRect(nCount - 1, &rcItem);
    // When the last entry already ends inside the client area there is nothing more to bring into
    // view.
    if (rcItem.bottom <= rcClient.bottom)
        return;
    SetLine(-1);
    pList->SetTopIndex(nTop + 1);
    // The last entry wholly in view after the step.
    int nLast = pList->GetTopIndex();
    while (nLast + 1 < nCount)
    {
        pList->GetItemRect(nLast + 1, &rcItem);
        if (rcItem.bottom > rcClient.bottom)
            break;
        ++nLast;
    }
    if (nLast == nCount - 1 && nCount >= 2)
        nLast = nCount - 2;
    m_nTarget = nLast;
    pList->GetItemRect(nLast, &rcItem);
    SetLine(rcItem.bottom + 1);
}
