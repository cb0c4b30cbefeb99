// Dialogs from templates: modal runs driven by keys from a timer, modeless ones, the data
// exchange in both directions and the checks that refuse bad input.
#include "DlgTestApp.h"
#include "ScreenInput.h"
#include "TestSupport.h"

using namespace testing_support;

namespace
{
// One member for each kind of exchange, with defaults that the tests expect to see in the
// controls. The range checks are off unless a test turns them on, so that extreme values can pass
// through.
class CExchangeDlg : public CDialog
{
  public:
    CExchangeDlg() : CDialog(IDD_EXCHANGE)
    {
    }
    // Runs in both directions, as pDX says: members to controls or controls to members. A failing
    // entry ends the whole run, so members listed before it have already been read and those after
    // it keep their old values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_INT, m_int);
        // A check has to follow the exchange of its own control directly, because a refusal puts
        // the focus on the control exchanged last.
        if (m_bCheckRange)
            DDV_MinMaxInt(pDX, m_int, 0, 100);
        DDX_Text(pDX, IDC_DOUBLE, m_double);
        if (m_bCheckRange)
            DDV_MinMaxDouble(pDX, m_double, -1.5, 1000.0);
        DDX_Text(pDX, IDC_TEXT, m_text);
        if (m_bCheckRange)
            DDV_MaxChars(pDX, m_text, 5);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Radio(pDX, IDC_RADIO1, m_radio);
        DDX_CBIndex(pDX, IDC_COMBO, m_comboIndex);
        DDX_LBString(pDX, IDC_LIST, m_listString);
        DDX_Text(pDX, IDC_UINT, m_uint);
        DDX_Text(pDX, IDC_FLOAT, m_float);
        DDX_Text(pDX, IDC_LONG, m_long);
        DDX_Text(pDX, IDC_DWORD, m_dword);
    }
    BOOL OnInitDialog() override
    {
        // The boxes are filled before the base class is called, since its OnInitDialog moves the
        // members to the controls and can select only entries that exist. Index 2 and the string
        // "Blau" both mean the third entry.
        for (const char* s : {"Rot", "Gr\xFCn", "Blau"})
        {
            ::SendDlgItemMessage(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)s);
            ::SendDlgItemMessage(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, (LPARAM)s);
        }
        m_bInitCalled = TRUE;
        return CDialog::OnInitDialog();
    }

    int m_int = 42;
    double m_double = 0.5;
    CString m_text = "abc";
    int m_check = 1;
    // Counts from 0 within the group, so 1 is the second button; -1 means that none is set.
    int m_radio = 1;
    int m_comboIndex = 2;
    CString m_listString = "Blau";
    UINT m_uint = 7;
    float m_float = 1.25f;
    long m_long = -5;
    // Above 2147483647, so it would show as negative if it were treated as signed.
    DWORD m_dword = 4000000000UL;
    BOOL m_bCheckRange = FALSE;
    BOOL m_bInitCalled = FALSE;
};

// Shift+Tab through the system's input queue, so the key state is right when Tab arrives.
void SendShiftTab()
{
    QueueKeyWith(VK_SHIFT, VK_TAB);
}

HWND Item(CWnd* pDlg, int nID)
{
    return ::GetDlgItem(pDlg->m_hWnd, nID);
}

// Each test gets its own object and thus its own m_boxes, so an expected box never carries over to
// the next test.
class Dialogs : public ::testing::Test
{
  protected:
    MessageBoxes m_boxes;
};

TEST_F(Dialogs, ModalDialogShowsValuesMovesFocusWithTabAndEndsWithEnter)
{
    CExchangeDlg dlg;
    CString shownInt, shownCombo;
    int focusFirst = 0, focusAfterTab = 0, focusAfterShiftTab = 0;
    // Posted input is handled only after a step has returned, so each step looks at the effect of
    // the one before it and then posts the next key. The tab order used here is integer, double,
    // text.
    CModalScript script({
        [&] {
            shownInt = TextOf(Item(&dlg, IDC_INT));
            shownCombo = TextOf(Item(&dlg, IDC_COMBO));
            focusFirst = FocusId();
            PostKey(VK_TAB);
        },
        [&] {
            focusAfterTab = FocusId();
            ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1);
            // The line above selected the whole field, so the typed text replaces 0.5 instead of
            // being added to it.
            PostText("2.75");
        },
        [&] { PostKey(VK_TAB); },
        [&] { PostText("xyz"); }, // the text edit had its whole text selected by Tab
        [&] { SendShiftTab(); },
        [&] {
            focusAfterShiftTab = FocusId();
            PostKey(VK_RETURN);
        },
    });
    INT_PTR nResult = dlg.DoModal();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(dlg.m_bInitCalled);
    EXPECT_EQ(CString("42"), shownInt);
    EXPECT_EQ(CString("Blau"), shownCombo);
    EXPECT_EQ(IDC_INT, focusFirst);
    EXPECT_EQ(IDC_DOUBLE, focusAfterTab);
    EXPECT_EQ(IDC_DOUBLE, focusAfterShiftTab);
    // Enter ended the dialog through OK, which read the controls back; the typed value is now in
    // the member.
    EXPECT_DOUBLE_EQ(2.75, dlg.m_double);
    EXPECT_EQ(CString("xyz"), dlg.m_text);
    EXPECT_EQ(NULL, dlg.m_hWnd);
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled()); // the owner is enabled again
}

TEST_F(Dialogs, EscapeCancelsAndKeepsTheMembers)
{
    CExchangeDlg dlg;
    CModalScript script({
        [&] {
            ::SetWindowTextA(Item(&dlg, IDC_INT), "77");
            // The control holds 77 at this point, but cancelling doesn't read the controls, so the
            // member keeps 42.
            PostKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(42, dlg.m_int);
}

TEST_F(Dialogs, RangeCheckRefusesAndKeepsFocusOnTheBadControl)
{
    CExchangeDlg dlg;
    dlg.m_bCheckRange = TRUE;
    int focusAfterRefusal = 0;
    DWORD selAfterRefusal = 0;
    BOOL stillOpen = FALSE;
    // Both boxes are announced before the run because they come up inside it: the first for the
    // integer 150, the second for "zu lang", whose 7 characters exceed the limit of 5.
    m_boxes.Expect(IDOK, "ganze Zahl zwischen 0 und 100");
    m_boxes.Expect(IDOK, "h\xF6"
                         "chstens 5 Zeichen");
    CModalScript script({
        [&] {
            ::SetWindowTextA(Item(&dlg, IDC_INT), "150");
            PostKey(VK_RETURN);
        },
        [&] {
            stillOpen = ::IsWindowVisible(dlg.m_hWnd);
            focusAfterRefusal = FocusId();
            // Returns the start of the selection in the low word and the end in the high word. For
            // "150" that is 0 and 3, the whole text, which MAKELONG(0, 3) stands for below.
            selAfterRefusal = (DWORD)::SendMessage(::GetFocus(), EM_GETSEL, 0, 0);
            PostText("99"); // replaces the selected bad value
        },
        [&] {
            ::SetWindowTextA(Item(&dlg, IDC_TEXT), "zu lang");
            PostKey(VK_RETURN);
        },
        [&] {
            EXPECT_EQ(IDC_TEXT, FocusId());
            ::SetWindowTextA(Item(&dlg, IDC_TEXT), "kurz");
            // Takes the path of the OK button without a key. "kurz" has 4 characters and passes,
            // so the dialog ends here.
            dlg.OnOK();
        },
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDC_INT, focusAfterRefusal);
    EXPECT_EQ(MAKELONG(0, 3), selAfterRefusal);
    EXPECT_EQ(99, dlg.m_int);
    EXPECT_EQ(CString("kurz"), dlg.m_text);
    // Nothing is pending only if both refusals really raised their boxes.
    EXPECT_EQ(0u, m_boxes.Pending());
}

// No DoModal loop runs here, so the test pumps the messages itself, with the translation that
// turns Tab and Escape into dialog commands.
TEST_F(Dialogs, ModelessDialogRunsBesideTheLoopAndEndsWithEscape)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE, AfxGetMainWnd()));
    dlg.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dlg.m_hWnd);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_INT));
    PumpWithTranslate(50);
    EXPECT_EQ(IDC_INT, FocusId());
    PostKey(VK_TAB);
    PumpWithTranslate(50);
    EXPECT_EQ(IDC_DOUBLE, FocusId());
    // Moves the focus in tab order from code, from the double to the text field, as the Tab key
    // would.
    dlg.NextDlgCtrl();
    PumpWithTranslate(20);
    EXPECT_EQ(IDC_TEXT, FocusId());
    PostKey(VK_ESCAPE);
    PumpWithTranslate(50);
    // ::EndDialog only hides a modeless dialog; its owner destroys it.
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    // Four horizontal and eight vertical dialog units are about one average character of the
    // dialog's font, so the mapped size is above 0 whatever the font.
    CRect rc(0, 0, 4, 8);
    dlg.MapDialogRect(&rc);
    EXPECT_GT(rc.right, 0);
    EXPECT_GT(rc.bottom, 0);
    dlg.DestroyWindow();
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

// A box raised while a modeless dialog is the active window belongs to that dialog, and the user
// is back in the dialog's field after answering it.
TEST_F(Dialogs, BoxFromAModelessDialogBelongsToItAndGivesItTheFocusBack)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE, AfxGetMainWnd()));
    dlg.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dlg.m_hWnd);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TEXT));
    PumpWithTranslate(50);
    ASSERT_EQ(IDC_TEXT, FocusId());
    // Has to come before AfxMessageBox, which returns only after the box has been answered.
    m_boxes.Expect(IDOK, "fehlt");
    AfxMessageBox("Der Wert fehlt.");
    PumpWithTranslate(50);
    ASSERT_EQ(1u, m_boxes.Shown().size());
    EXPECT_EQ(dlg.m_hWnd, m_boxes.Shown().back().owner);
    EXPECT_EQ(dlg.m_hWnd, ::GetActiveWindow());
    EXPECT_EQ(IDC_TEXT, FocusId());
    dlg.DestroyWindow();
}

// One row: member values written to the controls, the texts they show, and back again.
struct RoundTrip
{
    int nInt;
    double dbl;
    const char* text;
    int check;
    int radio;
    int combo;
    const char* listString;
    UINT uint;
    float flt;
    // Has no expected text; this value is checked only on its way back into the member.
    long lng;
    DWORD dw;
    const char* shownInt;
    const char* shownDouble;
    const char* shownUint;
    const char* shownFloat;
    const char* shownDword;
};

TEST_F(Dialogs, DataExchangeRoundTripsATableOfValues)
{
    // The rows take in the limits of the integer types, the empty selection (-1 and an empty list
    // string) and numbers that need an exponent, which is shown with three digits. The smallest
    // int is written as a subtraction because 2147483648 by itself doesn't fit an int.
    const RoundTrip rows[] = {
        {0, 0.0, "", 0, 0, 0, "Rot", 0, 0.0f, 0, 0, "0", "0", "0", "0", "0"},
        {-2147483647 - 1, -1.5, "\xC4pfel", 1, 2, 1, "Gr\xFCn", 4294967295u, -3.5f, 2147483647, 4294967295UL,
         "-2147483648", "-1.5", "4294967295", "-3.5", "4294967295"},
        {2147483647, 1e20, "a b", 1, -1, -1, "", 1, 0.1f, -7, 1, "2147483647", "1e+020", "1", "0.1", "1"},
        {5, 3.14159265358979, "x", 0, 1, 2, "Blau", 10, 1e-5f, 0, 2, "5", "3.14159265358979", "10", "1e-005",
         "2"},
    };
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE, AfxGetMainWnd()));
    for (const RoundTrip& row : rows)
    {
        // Names the row in the output of a failed check by its integer text.
        SCOPED_TRACE(row.shownInt);
        dlg.m_int = row.nInt;
        dlg.m_double = row.dbl;
        dlg.m_text = row.text;
        dlg.m_check = row.check;
        dlg.m_radio = row.radio;
        dlg.m_comboIndex = row.combo;
        dlg.m_listString = row.listString;
        dlg.m_uint = row.uint;
        dlg.m_float = row.flt;
        dlg.m_long = row.lng;
        dlg.m_dword = row.dw;
        // First half of the trip: members to controls. The texts are compared before anything is
        // read back, so a wrong format isn't hidden by a matching parser.
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(CString(row.shownInt), TextOf(Item(&dlg, IDC_INT)));
        EXPECT_EQ(CString(row.shownDouble), TextOf(Item(&dlg, IDC_DOUBLE)));
        EXPECT_EQ(CString(row.shownUint), TextOf(Item(&dlg, IDC_UINT)));
        EXPECT_EQ(CString(row.shownFloat), TextOf(Item(&dlg, IDC_FLOAT)));
        EXPECT_EQ(CString(row.shownDword), TextOf(Item(&dlg, IDC_DWORD)));
        EXPECT_EQ(row.check, (int)::SendMessage(Item(&dlg, IDC_CHECK), BM_GETCHECK, 0, 0));

        CExchangeDlg* pDlg = &dlg;
        // Overwrites the members so that the values compared below can only come from the
        // controls. Apart from m_check, which some rows also set to 0, no row uses the value put
        // here.
        pDlg->m_int = 1;
        pDlg->m_double = 99;
        pDlg->m_text = "?";
        pDlg->m_check = 0;
        pDlg->m_radio = 5;
        pDlg->m_comboIndex = 9;
        pDlg->m_listString = "?";
        pDlg->m_uint = 3;
        pDlg->m_float = 9;
        pDlg->m_long = 3;
        pDlg->m_dword = 3;
        // Second half: controls to members. Radio 5 and combo index 9 must be replaced as well, by
        // -1 where nothing is selected.
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(row.nInt, dlg.m_int);
        EXPECT_DOUBLE_EQ(row.dbl, dlg.m_double);
        EXPECT_EQ(CString(row.text), dlg.m_text);
        EXPECT_EQ(row.check, dlg.m_check);
        EXPECT_EQ(row.radio, dlg.m_radio);
        EXPECT_EQ(row.combo, dlg.m_comboIndex);
        EXPECT_EQ(CString(row.listString), dlg.m_listString);
        EXPECT_EQ(row.uint, dlg.m_uint);
        EXPECT_FLOAT_EQ(row.flt, dlg.m_float);
        EXPECT_EQ(row.lng, dlg.m_long);
        EXPECT_EQ(row.dw, dlg.m_dword);
    }
    dlg.DestroyWindow();
}

// Text typed into one control and the message that refuses it (empty: accepted).
struct BadInput
{
    int nIDC;
    const char* typed;
    const char* messagePart;
};

TEST_F(Dialogs, DataExchangeRefusesTextsThatAreNoNumbers)
{
    // Several rows lie just past a limit: 2147483648 is one above the largest int and 4294967296
    // one above the largest unsigned, while 1e39 exceeds a float at about 3.4e38. Blanks around a
    // number are accepted, but a comma used together with a point or a second comma is not.
    const BadInput rows[] = {
        // clang-format off
        {IDC_INT, "abc", "ganze Zahl ein"},
        {IDC_INT, "12x", "ganze Zahl ein"},
        {IDC_INT, "2147483648", "ganze Zahl ein"},
        {IDC_INT, "  7 ", ""},
        {IDC_UINT, "-1", "positive ganze Zahl"},
        {IDC_UINT, "4294967296", "positive ganze Zahl"},
        {IDC_DOUBLE, "1e999", "eine Zahl ein"},
        {IDC_DOUBLE, "", "eine Zahl ein"},
        {IDC_FLOAT, "1e39", "eine Zahl ein"},
        {IDC_DOUBLE, "1,000,5", "eine Zahl ein"},
        {IDC_DOUBLE, "1.000,5", "eine Zahl ein"},
        {IDC_DOUBLE, "-2.5e-3", ""},
        // clang-format on
    };
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE, AfxGetMainWnd()));
    dlg.ShowWindow(SW_SHOW);
    for (const BadInput& row : rows)
    {
        SCOPED_TRACE(row.typed);
        // Writes valid values back into all controls, which removes the bad text of the row
        // before. Only the text set next can then cause a refusal.
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        ::SetWindowTextA(Item(&dlg, row.nIDC), row.typed);
        if (*row.messagePart)
        {
            // The box is raised within UpdateData, so it has to be announced first.
            m_boxes.Expect(IDOK, row.messagePart);
            EXPECT_FALSE(dlg.UpdateData(TRUE));
            EXPECT_EQ(row.nIDC, FocusId());
        }
        else
            EXPECT_TRUE(dlg.UpdateData(TRUE));
    }
    // The 7 comes from the accepted row with blanks. The later rows write it to the control and
    // read it back, so it lasts to the end.
    EXPECT_EQ(7, dlg.m_int);
    EXPECT_DOUBLE_EQ(-2.5e-3, dlg.m_double);
    EXPECT_EQ(0u, m_boxes.Pending());
    dlg.DestroyWindow();
}

// A fraction typed with the decimal comma reads as with the point.
TEST_F(Dialogs, DataExchangeTakesTheDecimalComma)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE, AfxGetMainWnd()));
    // Fills all controls with valid values, so only the two texts set next differ. The second has
    // blanks, a sign and a comma together.
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    ::SetWindowTextA(Item(&dlg, IDC_DOUBLE), "1,5");
    ::SetWindowTextA(Item(&dlg, IDC_FLOAT), " -0,25 ");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_DOUBLE_EQ(1.5, dlg.m_double);
    EXPECT_FLOAT_EQ(-0.25f, dlg.m_float);
    dlg.DestroyWindow();
}

TEST_F(Dialogs, MissingTemplateFailsWithoutAWindow)
{
    CDialog dlg(4711);
    // DoModal reports a missing template with -1, which can't be mistaken for a button id; Create
    // reports it with FALSE.
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_FALSE(dlg.Create(4711));
    EXPECT_EQ(NULL, dlg.m_hWnd);
    // The failed modal run must not leave the main window disabled.
    EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}
} // namespace

namespace
{
// A window made from a template by the dialog manager, as a dialog bar is.
class CTemplateChild : public CWnd
{
  public:
    // Shows that a message to a window the dialog manager created reaches the object's message
    // map.
    UINT m_nSettingChanges = 0;

  protected:
    afx_msg void OnSettingChange(UINT, LPCTSTR)
    {
        ++m_nSettingChanges;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTemplateChild, CWnd)
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

std::vector<std::string> BoxStrings(HWND hBox, UINT nCount, UINT nGetText)
{
    // Serves list boxes and combo boxes alike, since the caller passes the messages for the count
    // and the text. An error count of -1 leaves the loop unentered and the result empty.
    std::vector<std::string> strings;
    int n = (int)::SendMessage(hBox, nCount, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        // The text messages take no buffer size, so an entry may have at most 63 characters plus
        // the terminator.
        char sz[64] = "";
        ::SendMessage(hBox, nGetText, i, (LPARAM)sz);
        strings.push_back(sz);
    }
    return strings;
}

// Creating the window and filling its boxes are separate calls here: the boxes are empty after
// CreateDlg and get their entries from the template's records in ExecuteDlgInit.
TEST(DialogTemplates, CreateDlgMakesAChildThatExecuteDlgInitFills)
{
    CTemplateChild child;
    ASSERT_TRUE(child.CreateDlg(MAKEINTRESOURCE(IDD_DLGBAR), AfxGetMainWnd()));
    EXPECT_EQ(&child, CWnd::FromHandlePermanent(child.m_hWnd));
    EXPECT_EQ(AfxGetMainWnd()->m_hWnd, ::GetParent(child.m_hWnd));
    HWND hList = ::GetDlgItem(child.m_hWnd, IDC_BARLIST);
    HWND hCombo = ::GetDlgItem(child.m_hWnd, IDC_BARCOMBO);
    ASSERT_NE(nullptr, hList);
    EXPECT_TRUE(BoxStrings(hList, LB_GETCOUNT, LB_GETTEXT).empty()); // the caller runs the init

    EXPECT_TRUE(child.ExecuteDlgInit(MAKEINTRESOURCE(IDD_DLGBAR)));
    EXPECT_EQ((std::vector<std::string>{"Rot", "Gruen"}), BoxStrings(hList, LB_GETCOUNT, LB_GETTEXT));
    EXPECT_EQ((std::vector<std::string>{"Eis"}), BoxStrings(hCombo, CB_GETCOUNT, CB_GETLBTEXT));
    // A template without records has nothing to add.
    EXPECT_TRUE(child.ExecuteDlgInit(MAKEINTRESOURCE(IDD_FORM)));

    // Its messages come to the object's map.
    child.SendMessage(WM_SETTINGCHANGE, 0, (LPARAM) "intl");
    EXPECT_EQ(1u, child.m_nSettingChanges);
    child.DestroyWindow();

    // A template that doesn't exist makes the call fail and leaves the object without a window.
    CTemplateChild missing;
    EXPECT_FALSE(missing.CreateDlg(MAKEINTRESOURCE(4711), AfxGetMainWnd()));
    EXPECT_EQ(nullptr, missing.m_hWnd);
}

// Unlike CreateDlg, CDialog::Create fills the boxes itself, so no call to ExecuteDlgInit is
// needed.
TEST(DialogTemplates, ADialogRunsTheSameInitFromItsTemplate)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DLGBAR, AfxGetMainWnd()));
    EXPECT_EQ((std::vector<std::string>{"Rot", "Gruen"}),
              BoxStrings(::GetDlgItem(dlg.m_hWnd, IDC_BARLIST), LB_GETCOUNT, LB_GETTEXT));
    dlg.DestroyWindow();
}

TEST(DialogTemplates, RepositionWithoutALayoutMovesAtOnce)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.Create(NULL, _T("moved"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), AfxGetMainWnd(), 77));
    CRect rect(10, 15, 60, 45);
    // With NULL in place of a layout the window moves during the call, so its position can be read
    // on the next lines. The rectangle is in client coordinates of the parent.
    AfxRepositionWindow(NULL, wnd.m_hWnd, &rect);
    CRect now;
    wnd.GetWindowRect(&now);
    // GetWindowRect gives screen coordinates; they are converted to the parent's client area to
    // match the rectangle passed in.
    AfxGetMainWnd()->ScreenToClient(&now);
    EXPECT_EQ(rect, now);
    wnd.DestroyWindow();
}
} // namespace
