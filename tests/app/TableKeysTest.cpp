// Keys typed while the focus is in a table of the "Parameterfenster" of the started program: Alt
// and a menu's letter open that menu, and a hidden window's cell takes no more keys.
#include "AppIds.h"
#include "FirstStart.h"
#include "PopupMenuAnswer.h"
#include "ScreenInput.h"
#include "app/MeasureTableWnd.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterDlg.h"
#include "app/ParameterSetDlg.h"
#include "app/UploadWizzard.h"
#include "station/record/IRControlDoc.h"
#include "station/record/IRProfilRecord.h"
#include "station/record/IRProfilSet.h"
#include "BarsIds.h"
#include <functional>
#include <string>

using namespace testing_support;

namespace
{
// Pumps until the keys queued before have been taken from the queue, their characters too.
void PumpUntilKeysTaken()
{
    EXPECT_TRUE(PumpAsTheApplicationUntil(
        [] {
            MSG msg;
            return !::PeekMessageA(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE);
        },
        3000))
        << "keys still waiting";
}

void TypeDigits(const char* psz)
{
    for (; *psz; psz++)
        QueueKeys({{(WORD)*psz, true}, {(WORD)*psz, false}});
    PumpUntilKeysTaken();
}

class TableKeys : public FirstStart
{
  protected:
    void SetUp() override
    {
        FirstStart::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecordingInFront());
        m_pGrid = m_pFrame->GetParameterSetDlg()->GetGrid();
        if (m_pGrid->GetProfilRecord()->GetSetCount() == 0)
        {
            ASSERT_TRUE(m_pFrame->AppendProfileSet(CIRProfilSet(1)));
        }
        PumpAsTheApplication(100);
    }

  public:
    // A cell of the profile table current, the grid holding the focus.
    void FocusProfileCell()
    {
        m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabProfiles);
        PumpAsTheApplication(100);
        m_pGrid->SetCurrentCell(kRow, kCol);
        m_pGrid->SetFocus();
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ::GetFocus() == m_pGrid->m_hWnd; }, 3000));
    }
    // The operator's field of the user mask holding the focus, with pszText typed in when given.
    void FocusUserMask(LPCTSTR pszText = NULL)
    {
        m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabUserMask);
        PumpAsTheApplication(100);
        CWnd* pOperator = m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_OPERATOR);
        if (pszText != NULL)
            pOperator->SetWindowText(pszText);
        pOperator->SetFocus();
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ::GetFocus() == pOperator->m_hWnd; }, 3000));
    }
    CString OperatorText()
    {
        CString text;
        m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_OPERATOR)->GetWindowText(text);
        return text;
    }
    CString CellText()
    {
        CString text;
        CGXControl* pControl = m_pGrid->GetControl(kRow, kCol);
        if (pControl != NULL && pControl->IsActive())
            pControl->GetCurrentText(text);
        else
            text = m_pGrid->GetComposedValueText(kRow, kCol);
        return text;
    }
    static const ROWCOL kRow = 1, kCol = 4;
    CMyBrowseGridWnd* m_pGrid = NULL;
};

// Alt+D from the profile table and from the user mask drops the menu "Datei", Alt+X from the user
// mask "Extras" (none of its fields has the letter); nothing lands in the field that held the
// focus.
TEST_F(TableKeys, AltAndAMenuLetterOpenTheMenuFromTheTables)
{
    const struct
    {
        const char* name;
        std::function<void(TableKeys*)> focus;
        std::function<CString(TableKeys*)> text;
        WORD letter;
        const char* firstItem; // of the menu that opens
    } places[] = {
        {"a profile cell", [](TableKeys* p) { p->FocusProfileCell(); },
         [](TableKeys* p) { return p->CellText(); }, 'D', "&Neu\tStrg+N"},
        {"the user mask", [](TableKeys* p) { p->FocusUserMask(); },
         [](TableKeys* p) { return p->OperatorText(); }, 'D', "&Neu\tStrg+N"},
        // A letter the operator typed after "&" claims no key.
        {"the user mask holding \"R&D\"", [](TableKeys* p) { p->FocusUserMask(_T("R&D")); },
         [](TableKeys* p) { return p->OperatorText(); }, 'D', "&Neu\tStrg+N"},
        {"the user mask, Alt+X", [](TableKeys* p) { p->FocusUserMask(); },
         [](TableKeys* p) { return p->OperatorText(); }, 'X', "&Optionen..."},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        ASSERT_NO_FATAL_FAILURE(place.focus(this));
        const CString before = place.text(this);
        {
            // An item no menu has: the menu that opens is looked at and closed by Escape.
            PopupMenuAnswer menu(0xFFF0);
            QueueKeys({{VK_MENU, true}, {place.letter, true}, {place.letter, false}, {VK_MENU, false}});
            PumpAsTheApplicationUntil([&] { return !menu.m_texts.empty(); }, 3000);
            PumpAsTheApplication(1500);
            if (menu.m_texts.empty())
                ADD_FAILURE() << "no menu opened";
            else
                EXPECT_EQ(place.firstItem, menu.m_texts.front());
        }
        QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        PumpUntilKeysTaken();
        EXPECT_STREQ(before, place.text(this));
    }
}

// Ctrl with Alt is AltGr, which types a character on the operator's keyboard: in the user mask it
// opens no menu, even with a menu's letter.
TEST_F(TableKeys, AltGrInTheUserMaskOpensNoMenu)
{
    ASSERT_NO_FATAL_FAILURE(FocusUserMask(_T("AB")));
    const CString before = OperatorText();
    PopupMenuAnswer menu(0xFFF0);
    QueueKeys({{VK_CONTROL, true},
               {VK_MENU, true},
               {'D', true},
               {'D', false},
               {VK_MENU, false},
               {VK_CONTROL, false}});
    PumpAsTheApplication(1500);
    EXPECT_TRUE(menu.m_texts.empty())
        << "a menu opened: " << (menu.m_texts.empty() ? "" : menu.m_texts.front());
    if (!menu.m_texts.empty())
    {
        QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        PumpUntilKeysTaken();
    }
    EXPECT_EQ(before, OperatorText().Left(before.GetLength()));
    EXPECT_EQ(m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_OPERATOR)->m_hWnd, ::GetFocus());
}

// Enter and Escape in a field of the docked user mask: Enter takes the typed value into the
// recording and the keyboard on to the next field, Escape gives the field back what it held;
// the mask stays shown with the keyboard in it, and what is typed next lands there.
TEST_F(TableKeys, EnterAndEscapeInTheUserMaskKeepTheMask)
{
    const struct
    {
        const char* name;
        WORD key;
        const char* operatorAfter;
        bool bMovesOn; // the keyboard on the next field
    } cases[] = {
        {"Enter", VK_RETURN, "Meierab", true},
        {"Escape", VK_ESCAPE, "Meier", false},
    };
    CDialog* pMask = m_pDoc->GetParameterDlg();
    const HWND hOperator = pMask->GetDlgItem(IDC_MASK_OPERATOR)->m_hWnd;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FocusUserMask(_T("Meier")));
        QueueKeys({{VK_END, true}, {VK_END, false}, {'A', true}, {'A', false}, {'B', true}, {'B', false}});
        PumpAsTheApplicationUntil([&] { return OperatorText() == "Meierab"; }, 3000);
        ASSERT_STREQ("Meierab", OperatorText());
        QueueKeys({{c.key, true}, {c.key, false}});
        PumpUntilKeysTaken();
        EXPECT_TRUE(pMask->IsWindowVisible()) << "the mask shown";
        EXPECT_EQ(pMask, m_pFrame->GetMeasureTableWnd().GetTabWnd().GetActiveWnd());
        EXPECT_STREQ(c.operatorAfter, OperatorText());
        EXPECT_STREQ(c.operatorAfter, m_pDoc->GetOperator()) << "the recording holds what the field shows";
        const HWND hExpected = c.bMovesOn ? ::GetNextDlgTabItem(pMask->m_hWnd, hOperator, FALSE) : hOperator;
        PumpAsTheApplicationUntil([&] { return ::GetFocus() == hExpected; }, 3000);
        ASSERT_EQ(hExpected, ::GetFocus());
        QueueKeys({{'Z', true}, {'Z', false}});
        char szText[128] = "";
        PumpAsTheApplicationUntil(
            [&] {
                ::GetWindowTextA(hExpected, szText, sizeof szText);
                return strchr(szText, 'z') != nullptr;
            },
            3000);
        EXPECT_NE(nullptr, strchr(szText, 'z')) << "the next key typed lands in the field: " << szText;
    }
    m_pDoc->SetModifiedFlag(FALSE);
}

// The recording started while a wizard is the active window shows the user mask's tab but leaves
// the keyboard with the wizard, whose keys go on working; the mask stays shown.
TEST_F(TableKeys, ARecordingStartedUnderAWizardLeavesItTheKeyboard)
{
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    CDialog* pMask = m_pDoc->GetParameterDlg();
    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabProfiles);
    m_pView->SendMessage(WM_COMMAND, ID_PROFILE_UPLOAD);
    CUploadWizzard* pWizard = CUploadWizzard::GetOpenWizard();
    ASSERT_TRUE(pWizard != NULL);
    pWizard->SetForegroundWindow();
    PumpAsTheApplication(100);
    ASSERT_EQ(pWizard->m_hWnd, ::GetActiveWindow());
    m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    EXPECT_TRUE(m_pView->IsRecording());
    PumpAsTheApplication(200);
    EXPECT_EQ(pMask, m_pFrame->GetMeasureTableWnd().GetTabWnd().GetActiveWnd()) << "the mask's tab in front";
    EXPECT_EQ(pWizard->m_hWnd, ::GetActiveWindow());
    EXPECT_TRUE(::IsChild(pWizard->m_hWnd, ::GetFocus())) << "the keyboard in the wizard";
    QueueKeys({{VK_RETURN, true}, {VK_RETURN, false}});
    PumpAsTheApplication(200);
    EXPECT_TRUE(pWizard->m_boardPage.IsWindowVisible()) << "Enter went to the wizard's next page";
    EXPECT_TRUE(pMask->IsWindowVisible());
    QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    PumpAsTheApplication(200);
    EXPECT_EQ(nullptr, CUploadWizzard::GetOpenWizard()) << "Escape cancelled the wizard";
    EXPECT_TRUE(pMask->IsWindowVisible());
    if (CUploadWizzard* p = CUploadWizzard::GetOpenWizard())
        p->DestroyWindow();
    if (m_pView->IsRecording())
        m_pView->SendMessage(WM_COMMAND, ID_RECORD);
    m_pDoc->SetModifiedFlag(FALSE);
}

// Escape in the user mask's fields beside the operator's, the header line (its length checked),
// Tinit (a number) and a list: the field shows again what it held and the recording holds it
// too, none of the change kept.
TEST_F(TableKeys, EscapeInAFieldOfTheUserMaskGivesBackItsValue)
{
    const struct
    {
        const char* name;
        UINT nField;
        std::vector<WORD> typed;
        std::function<CString(CIRControlDoc*)> stored;
    } cases[] = {
        {"the header line",
         IDC_MASK_HEADER,
         {VK_END, 'A', 'B'},
         [](CIRControlDoc* pDoc) { return CString(pDoc->GetHeaderLine()); }},
        {"Tinit",
         IDC_MASK_TINIT,
         {VK_END, '7', '8'},
         [](CIRControlDoc* pDoc) { return pDoc->GetTinitText(TRUE); }},
        // A list gives back its line without telling of it: the recording takes it all the same.
        {"the pin 1 list",
         IDC_MASK_PIN1,
         {VK_DOWN},
         [](CIRControlDoc* pDoc) { return CString(pDoc->GetPin1Position()); }},
    };
    CDialog* pMask = m_pDoc->GetParameterDlg();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FocusUserMask());
        CWnd* pField = pMask->GetDlgItem(c.nField);
        pField->SetFocus();
        ASSERT_TRUE(PumpAsTheApplicationUntil([&] { return ::GetFocus() == pField->m_hWnd; }, 3000));
        CString before, changed, after;
        pField->GetWindowText(before);
        const CString storedBefore = c.stored(m_pDoc);
        for (WORD vk : c.typed)
            QueueKeys({{vk, true}, {vk, false}});
        PumpUntilKeysTaken();
        pField->GetWindowText(changed);
        ASSERT_NE(before, changed) << "the field changed";
        QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        PumpUntilKeysTaken();
        pField->GetWindowText(after);
        EXPECT_EQ(before, after);
        EXPECT_EQ(storedBefore, c.stored(m_pDoc)) << "the recording holds what the field held";
        EXPECT_EQ(pField->m_hWnd, ::GetFocus());
    }
    m_pDoc->SetModifiedFlag(FALSE);
}

namespace
{
// Counts the closes the main frame is asked for and keeps the program open.
class CloseCounter
{
  public:
    explicit CloseCounter(HWND hFrame) : m_hFrame(hFrame)
    {
        s_pCurrent = this;
        m_pfnOld = (WNDPROC)::SetWindowLongPtrA(hFrame, GWLP_WNDPROC, (LONG_PTR)Proc);
    }
    ~CloseCounter()
    {
        ::SetWindowLongPtrA(m_hFrame, GWLP_WNDPROC, (LONG_PTR)m_pfnOld);
        s_pCurrent = NULL;
    }
    int m_nCloses = 0;

  private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if ((message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) || message == WM_CLOSE)
        {
            s_pCurrent->m_nCloses++;
            return 0;
        }
        return ::CallWindowProcA(s_pCurrent->m_pfnOld, hWnd, message, wParam, lParam);
    }
    static CloseCounter* s_pCurrent;
    HWND m_hFrame;
    WNDPROC m_pfnOld;
};
CloseCounter* CloseCounter::s_pCurrent = NULL;
} // namespace

// Alt+F4 with the keyboard in a table, docked or floating, asks the program to close, as from
// the main window; the "Parameterfenster" stays.
TEST_F(TableKeys, AltF4FromTheTablesClosesTheProgram)
{
    const struct
    {
        const char* name;
        bool bFloating;
        std::function<void(TableKeys*)> focus;
    } places[] = {
        {"a profile cell, docked", false, [](TableKeys* p) { p->FocusProfileCell(); }},
        {"a profile cell, floating", true, [](TableKeys* p) { p->FocusProfileCell(); }},
        {"the user mask, floating", true, [](TableKeys* p) { p->FocusUserMask(); }},
    };
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        if (place.bFloating && !bar.IsFloating())
        {
            m_pFrame->FloatControlBar(&bar, CPoint(300, 200));
            PumpAsTheApplication(200);
            ASSERT_TRUE(bar.IsFloating());
        }
        ASSERT_NO_FATAL_FAILURE(place.focus(this));
        {
            CloseCounter closes(m_pFrame->m_hWnd);
            QueueKeys({{VK_MENU, true}, {VK_F4, true}, {VK_F4, false}, {VK_MENU, false}});
            PumpAsTheApplicationUntil([&] { return closes.m_nCloses > 0 || !bar.IsWindowVisible(); }, 3000);
            PumpAsTheApplication(200);
            EXPECT_EQ(1, closes.m_nCloses);
        }
        EXPECT_TRUE(bar.IsWindowVisible());
        if (!bar.IsWindowVisible())
        {
            m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_PARAMETER);
            PumpAsTheApplication(200);
        }
    }
}

namespace
{
// A point of a window's frame where its own hit test answers nHit.
bool FindHit(HWND hWnd, LRESULT nHit, CPoint& found)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (::SendMessageA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == nHit)
            {
                found = CPoint(x, y);
                return true;
            }
    return false;
}
} // namespace

// The "Parameterfenster" floating with the keyboard in a field of the user mask, resized by its
// corner or border or moved by its caption: the field keeps the keyboard, and what is typed next
// lands there.
TEST_F(TableKeys, AFloatingBarResizedOrMovedKeepsTheFieldThatHadTheKeyboard)
{
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    m_pFrame->FloatControlBar(&bar, CPoint(300, 200));
    PumpAsTheApplication(200);
    ASSERT_TRUE(bar.IsFloating());
    const struct
    {
        const char* what;
        LRESULT nHit;
        CSize by;
        bool bResized;
    } ways[] = {
        {"the bottom right corner", HTBOTTOMRIGHT, CSize(40, 30), true},
        {"the right border", HTRIGHT, CSize(30, 0), true},
        {"the caption", HTCAPTION, CSize(20, 20), false},
    };
    int nTyped = 0;
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(FocusUserMask(_T("")));
        const HWND hField = ::GetFocus();
        const HWND hFloating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        ASSERT_NE(m_pFrame->m_hWnd, hFloating);
        CRect before;
        ::GetWindowRect(hFloating, &before);
        CPoint from;
        ASSERT_TRUE(FindHit(hFloating, way.nHit, from));
        Drag(from, from + way.by, 4, false);
        PumpAsTheApplication(200);
        ASSERT_TRUE(bar.IsFloating());
        CRect after;
        ::GetWindowRect(::GetAncestor(bar.m_hWnd, GA_ROOT), &after);
        if (way.bResized)
        {
            EXPECT_NE(before.Size(), after.Size()) << "not resized";
        }
        else
        {
            EXPECT_NE(before.TopLeft(), after.TopLeft()) << "not moved";
        }
        EXPECT_EQ(hField, ::GetFocus());
        TypeDigits("12");
        EXPECT_STREQ("12", OperatorText()) << "typed after the " << ++nTyped << ". way";
    }
    // The keyboard in the recording's view: the floating frame pressed is no field to keep it in,
    // and the main window comes forward with the view holding it again.
    for (const auto& way : ways)
    {
        SCOPED_TRACE(std::string("from the view, ") + way.what);
        m_pFrame->SetForegroundWindow();
        m_pView->SetFocus();
        PumpAsTheApplication(100);
        ASSERT_EQ(m_pView->m_hWnd, ::GetFocus());
        const HWND hFloating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        CPoint from;
        ASSERT_TRUE(FindHit(hFloating, way.nHit, from));
        Drag(from, from + way.by, 4, false);
        PumpAsTheApplication(200);
        EXPECT_EQ(m_pFrame->m_hWnd, ::GetForegroundWindow());
        EXPECT_EQ(m_pView->m_hWnd, ::GetFocus());
    }
}

// The "Parameterfenster" docked with the keyboard in a field of the user mask, floated by dragging
// its gripper (the main window stays the active one), then resized by an edge or a corner: the
// field keeps the keyboard, and what is typed next lands there.
TEST_F(TableKeys, ABarFloatedByItsGripperThenResizedKeepsTheFieldThatHadTheKeyboard)
{
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    const struct
    {
        const char* what;
        LRESULT nHit;
        CSize by;
    } ways[] = {
        {"the left edge", HTLEFT, CSize(-30, 0)},
        {"the bottom right corner", HTBOTTOMRIGHT, CSize(40, 30)},
        {"the top left corner", HTTOPLEFT, CSize(-30, -20)},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.what);
        // Docked where the program docks it at first, below the recordings.
        if (bar.IsFloating())
        {
            m_pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
            GetIRControlApp()->OnIdle(0);
            PumpAsTheApplication(200);
        }
        ASSERT_FALSE(bar.IsFloating());
        ASSERT_NO_FATAL_FAILURE(FocusUserMask(_T("")));
        const HWND hField = ::GetFocus();
        // The gripper: the wider strip of the bar beside its window, on its left or at its top.
        CRect client, inside;
        bar.GetClientRect(&client);
        bar.CalcChildArea(inside);
        const bool bLeft = inside.left - client.left > inside.top - client.top;
        CPoint grip = bLeft ? CPoint((client.left + inside.left) / 2, inside.CenterPoint().y)
                            : CPoint(inside.CenterPoint().x, (client.top + inside.top) / 2);
        bar.ClientToScreen(&grip);
        CRect frame;
        m_pFrame->GetWindowRect(&frame);
        Drag(grip, frame.CenterPoint(), 4, false);
        ASSERT_TRUE(bar.IsFloating()) << "floated by its gripper";
        EXPECT_EQ(m_pFrame->m_hWnd, ::GetActiveWindow()) << "the main window stays active";
        EXPECT_EQ(hField, ::GetFocus()) << "floated";
        const HWND hFloating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
        CRect before, after;
        ::GetWindowRect(hFloating, &before);
        CPoint from;
        ASSERT_TRUE(FindHit(hFloating, way.nHit, from));
        Drag(from, from + way.by, 4, false);
        ASSERT_TRUE(bar.IsFloating());
        ::GetWindowRect(::GetAncestor(bar.m_hWnd, GA_ROOT), &after);
        EXPECT_NE(before.Size(), after.Size()) << "not resized";
        EXPECT_EQ(hField, ::GetFocus()) << "resized";
        TypeDigits("12");
        EXPECT_STREQ("12", OperatorText());
    }
    m_pDoc->SetModifiedFlag(FALSE);
}

// The "Parameterfenster" hidden while a profile cell holds the focus, by F2 or its menu's
// "Verstecken", docked or floating: the recording's view takes the focus, and digits typed next
// leave the cell as it was.
TEST_F(TableKeys, HidingTheTableGivesTheFocusToTheView)
{
    const auto pressF2 = [](CMainFrame*) { QueueKeys({{VK_F2, true}, {VK_F2, false}}); };
    const struct
    {
        const char* name;
        bool bFloating;
        std::function<void(CMainFrame*)> hide;
        bool bAtOnce; // the focus moved before the hide returns, not only once the window is gone
    } ways[] = {
        {"F2", false, pressF2, false},
        {"\"Verstecken\"", false,
         [](CMainFrame* pFrame) { pFrame->GetMeasureTableWnd().SendMessage(WM_COMMAND, ID_SEC_HIDE_BAR); },
         false},
        {"F2 while floating", true, pressF2, false},
        {"hidden by the frame while floating", true,
         [](CMainFrame* pFrame) { pFrame->ShowControlBar(&pFrame->GetMeasureTableWnd(), FALSE, FALSE); },
         true},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        if (way.bFloating)
        {
            m_pFrame->FloatControlBar(&m_pFrame->GetMeasureTableWnd(), CPoint(300, 200));
            PumpAsTheApplication(200);
            ASSERT_TRUE(m_pFrame->GetMeasureTableWnd().IsFloating());
        }
        ASSERT_NO_FATAL_FAILURE(FocusProfileCell());
        const CString before = CellText();
        way.hide(m_pFrame);
        if (way.bAtOnce)
        {
            EXPECT_EQ(m_pView->m_hWnd, ::GetFocus()) << "right after the hide";
        }
        ASSERT_TRUE(PumpAsTheApplicationUntil(
            [&] { return !m_pFrame->GetMeasureTableWnd().IsWindowVisible(); }, 3000));
        EXPECT_EQ(m_pView->m_hWnd, ::GetFocus());
        TypeDigits("2345");
        EXPECT_STREQ(before, CellText());
        m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_PARAMETER);
        PumpAsTheApplication(200);
        ASSERT_TRUE(m_pFrame->GetMeasureTableWnd().IsWindowVisible());
    }
}
} // namespace
