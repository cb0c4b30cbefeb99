// Money cells in a shown grid, driven through the system's input queue: formatting by the
// money attributes, editing keys and their caret, the sign keys, a click beside the digits,
// undo, the context menu's greyed items, the pop-up calculator and its result.
#include "ControlsTestApp.h"
#include "TestSupport.h"
#include "grid/controls/CurrencyEdit.h"
#include "grid/controls/PopupCalculator.h"
#include "grid/core/FindReplaceSettings.h"
#include "grid/core/StylesMap.h"
#include "grid/factory/ControlFactory.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace testing_support;

namespace
{
// The money attributes of a cell, by id.
typedef std::map<WORD, CString> Attributes;

// "$" as symbol, "," and "." as separators, both templates 0, two decimals.
Attributes Dollars()
{
    return {{GX_IDS_UA_CURRENCY_SYMBOL, _T("$")},
            {GX_IDS_UA_CURRENCY_SEPARATOR, _T(",.")},
            {GX_IDS_UA_CURRENCY_POSFORMAT, _T("0")},
            {GX_IDS_UA_CURRENCY_NEGFORMAT, _T("0")},
            {GX_IDS_UA_CURRENCY_DECIMALS, _T("2")}};
}

Attributes With(Attributes attrs, WORD nID, LPCTSTR pszValue)
{
    // The map is taken by value, so the caller's stays as it was and calls can be nested to change
    // several attributes.
    attrs[nID] = pszValue;
    return attrs;
}

CString LocaleText(LCTYPE type)
{
    // If the call fails the result is an empty text, and the grouping check that reads its first
    // character then fails as well.
    char sz[16] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, sizeof(sz));
    return sz;
}

// Fixture for the money tests: a 6 by 3 grid whose money cells share one CGXCurrencyEdit. Shown
// formats a cell from its style without editing it, while Text reads the window of the control and
// so tells something about the cell just when the control is on it.
struct CurrencyGrid : GridWindow
{
    CurrencyGrid() : GridWindow(420, 240)
    {
        grid->SetRowCount(6, GX_NOREDRAW);
        grid->SetColCount(3, GX_NOREDRAW);
        grid->SetColWidth(1, 3, 130, NULL, GX_NOREDRAW);
        grid->SetRowHeight(1, 6, 24, NULL, GX_NOREDRAW);
        grid->RedrawAll();
    }
    CGXCurrencyEdit* Currency()
    {
        return (CGXCurrencyEdit*)grid->GetRegisteredControl(GX_IDS_CTRL_CURRENCY);
    }
    void SetCell(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue, const Attributes& attrs)
    {
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_CURRENCY).SetValue(pszValue);
        for (const auto& a : attrs)
            style.SetUserAttributeText(a.first, a.second);
        grid->SetStyleRange(CGXCellRange(nRow, nCol), style, gxCopy);
    }
    void Enter(ROWCOL nRow, ROWCOL nCol)
    {
        ASSERT_TRUE(EnterCell(*grid, nRow, nCol));
    }
    CString Shown(ROWCOL nRow, ROWCOL nCol)
    {
        return ShownText(*grid, Currency(), nRow, nCol);
    }
    CString Text()
    {
        CString str;
        Currency()->GetWindowText(str);
        return str;
    }
    // Starts editing by End, then End again drops the selection that focusing made.
    void StartEditing()
    {
        TypeKey(VK_END);
        TypeKey(VK_END);
    }
};

TEST(GridCurrencyEdit, TheFactoryMakesItAndItsAttributesAreRegistered)
{
    CurrencyGrid w;
    ASSERT_NE(nullptr, w.Currency());
    EXPECT_TRUE(w.Currency()->IsKindOf(GX_CONTROL_CLASS(CGXCurrencyEdit)));
    CGXStylesMap map;
    CGXControlFactory().RegisterAllUserAttributes(&map);
    const auto& attrs = map.GetUserAttributeMap();
    for (WORD nID : {51045, 51046, 51047, 51048, 51049, 51050, 51054})
        EXPECT_EQ(1u, attrs.count(nID)) << nID;
    EXPECT_EQ(0u, attrs.count(GX_IDS_UA_CURRENCY_CALCULATOR));
    // The hex escape ends at the "h", which is no hex digit.
    EXPECT_EQ(CString("W\xe4hrung: Trennlinie"), attrs.at(51045)->sName);
    // The flags attribute is itself edited through a mask, so its style carries a masked edit
    // control.
    const CGXStyle* pFlags = attrs.at(51046)->pStyle;
    EXPECT_EQ(GX_IDS_CTRL_MASKEDIT, pFlags->GetControl());
    EXPECT_EQ(CString("##AAAA#"), pFlags->GetUserAttribute(GX_IDS_UA_INPUTMASK).GetValueText());
    // The place of a line, counted from 0, is the number that the attribute stores: 4 stands for
    // "(1$)", which the next test sees as "(1,234.50$)". The list for negative amounts has the
    // numbers 0 to 10, but the formatter also knows 15.
    EXPECT_EQ(CString("$1\n1$\n$ 1\n1 $\n(1$)\n"), attrs.at(51047)->pStyle->GetChoiceList());
    EXPECT_EQ(CString("($1)\n-$1\n$-1\n$1-\n(1$)\n-1$\n1-$\n1$-\n-1 $\n-$ 1\n$ 1-\n"),
              attrs.at(51048)->pStyle->GetChoiceList());
}

TEST(GridCurrencyEdit, TheAttributesShapeTheShownText)
{
    // The expected texts group digits in threes, so a user locale that groups otherwise stops the
    // test here.
    ASSERT_EQ('3', LocaleText(LOCALE_SMONGROUPING)[0]);
    CString strThousands = LocaleText(LOCALE_SMONTHOUSANDSEP).Left(1);
    CString strDecimal = LocaleText(LOCALE_SMONDECIMALSEP).Left(1);
    CurrencyGrid w;
    // Each case changes one attribute of Dollars. A "0" as the first separator means no grouping,
    // so 1234.5 becomes "$1234,50". A limit of 3 integer digits keeps the first three, so 12345.67
    // becomes "$123.67". The template for negative amounts leaves a positive one alone, and an
    // empty value gives an empty text, not a zero.
    struct
    {
        LPCTSTR pszValue;
        Attributes attrs;
        CString strShown;
    } cases[] = {
        {_T("1234.5"), Dollars(), _T("$1,234.50")},
        {_T("-1234.5"), Dollars(), _T("($1,234.50)")},
        {_T("1234.5"), With(Dollars(), 51045, _T("0,")), _T("$1234,50")},
        {_T("1234.5"), With(Dollars(), 51054, _T("0")), _T("1,234.50")},
        {_T("0.5"), With(Dollars(), 51046, _T("00 0")), _T("$.50")},
        {_T("0.5"), With(Dollars(), 51046, _T("10 1")), _T("$0.50")},
        {_T("12345.67"), With(Dollars(), 51049, _T("3")), _T("$123.67")},
        {_T("1234.5"), With(Dollars(), 51047, _T("4")), _T("(1,234.50$)")},
        {_T("1234.5"), With(Dollars(), 51048, _T("15")), _T("$1,234.50")},
        {_T("-3"), With(Dollars(), 51048, _T("15")), _T("(3.00 $)")},
        // Separators of another length, or a digit as decimal separator, keep the locale's.
        {_T("1234.5"), With(Dollars(), 51045, _T("abc")),
         _T("$1") + strThousands + _T("234") + strDecimal + _T("50")},
        {_T("1234.5"), With(Dollars(), 51045, _T(".5")), _T("$1.234") + strDecimal + _T("50")},
        {_T(""), Dollars(), _T("")},
    };
    for (const auto& c : cases)
    {
        w.SetCell(2, 2, c.pszValue, c.attrs);
        EXPECT_EQ(c.strShown, w.Shown(2, 2)) << c.pszValue;
    }
}

TEST(GridCurrencyEdit, EditingKeysChangeTheAmountAndTheCaretAndTheCellStoresItsDecimals)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("1234.56"), Dollars());
    w.Enter(1, 1);
    w.StartEditing();
    CGXCurrencyEdit* pEdit = w.Currency();
    ASSERT_TRUE(pEdit->IsActive());
    ASSERT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(CString("$1,234.56"), w.Text());
    // Behind the last character: "$1,234.56" is 9 long.
    EXPECT_EQ(9, pEdit->GetCaret());
    // Each row starts from the text and caret that the row before left, so rows cannot be moved or
    // dropped alone. The caret follows the regrouping: in "$123.00" it stands at 4, and typing 9
    // makes "$1,239.00" with the caret at 6, one place for the digit and one for the separator
    // that came back.
    struct
    {
        WORD vk;
        LPCTSTR pszText;
        int nCaret;
    } steps[] = {
        {VK_BACK, _T("$1,234.50"), 8},     // the fraction's digit before the caret becomes 0
        {VK_LEFT, _T("$1,234.50"), 7},     //
        {VK_DELETE, _T("$1,234.00"), 8},   // the fraction's digit at the caret becomes 0
        {VK_LEFT, _T("$1,234.00"), 7},     //
        {VK_LEFT, _T("$1,234.00"), 6},     //
        {VK_BACK, _T("$123.00"), 4},       // an integer digit goes, the separator is skipped
        {'9', _T("$1,239.00"), 6},         // inserted in front of the decimal separator
        {VK_HOME, _T("$1,239.00"), 0},     //
        {VK_DELETE, _T("$239.00"), 1},     // from a non-digit to the next digit
        {VK_END, _T("$239.00"), 7},        //
        {'5', _T("$239.00"), 7},           // behind the last decimal a digit changes nothing
        {VK_LEFT, _T("$239.00"), 6},       //
        {'7', _T("$239.07"), 7},           // over the last decimal
        {VK_LEFT, _T("$239.07"), 6},       //
        {VK_LEFT, _T("$239.07"), 5},       //
        {'4', _T("$239.47"), 6},           // over the first decimal
        {VK_HOME, _T("$239.47"), 0},       //
        {VK_OEM_PERIOD, _T("$239.47"), 5}, // the separator key: just behind the separator
    };
    for (const auto& s : steps)
    {
        TypeKey(s.vk);
        EXPECT_EQ(CString(s.pszText), w.Text()) << s.vk;
        EXPECT_EQ(s.nCaret, pEdit->GetCaret()) << s.vk;
    }
    TypeKey(VK_DOWN);
    // The cell receives the bare amount with a decimal point, without symbol or grouping.
    EXPECT_STREQ("239.47", CellValue(*w.grid, 1, 1));

    // With shift-in entry a digit typed behind the last decimal moves the decimals left.
    pEdit->m_bShiftInEntry = TRUE;
    w.Enter(1, 1);
    w.StartEditing();
    ASSERT_EQ(7, pEdit->GetCaret());
    // "47" becomes "78": the 4 drops out, the 7 moves up and the 8 takes the last place. The
    // integer part 239 is not touched.
    TypeKey('8');
    EXPECT_EQ(CString("$239.78"), w.Text());
    EXPECT_EQ(7, pEdit->GetCaret());
    // The control is shared by all money cells, so the flag would stay on for the next cell
    // edited.
    pEdit->m_bShiftInEntry = FALSE;
    TypeKey(VK_DOWN);
    EXPECT_STREQ("239.78", CellValue(*w.grid, 1, 1));
}

TEST(GridCurrencyEdit, UndoTogglesBetweenTheLastTwoTexts)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("1234.56"), Dollars());
    w.Enter(1, 1);
    w.StartEditing();
    TypeKey(VK_BACK);
    ASSERT_EQ(CString("$1,234.50"), w.Text());
    // The second press brings back the edited text and the third the original again, so there is a
    // single step that is undone and redone in turn.
    for (LPCTSTR psz : {_T("$1,234.56"), _T("$1,234.50"), _T("$1,234.56")})
    {
        KeyWith(VK_CONTROL, 'Z');
        EXPECT_EQ(CString(psz), w.Text());
    }
}

TEST(GridCurrencyEdit, MinusAndSpaceTurnTheSign)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("1234.5"), Dollars());
    w.Enter(1, 1);
    TypeKey(VK_SPACE); // on the grid, before editing
    EXPECT_EQ(CString("($1,234.50)"), w.Text());
    TypeKey(VK_DOWN);
    // The stored text has the two decimals of the format, though the value was given as 1234.5.
    EXPECT_STREQ("-1234.50", CellValue(*w.grid, 1, 1));

    w.Enter(1, 1);
    TypeKey(VK_OEM_MINUS); // starts editing with all selected: negative, as it was
    EXPECT_TRUE(w.Currency()->IsActive());
    EXPECT_EQ(CString("($1,234.50)"), w.Text());
    TypeKey(VK_END);
    TypeKey(VK_OEM_MINUS); // no selection: flips
    EXPECT_EQ(CString("$1,234.50"), w.Text());
    TypeKey(VK_SPACE);
    EXPECT_EQ(CString("($1,234.50)"), w.Text());
    TypeKey(VK_ESCAPE);
    TypeKey(VK_DOWN);
    EXPECT_STREQ("-1234.50", CellValue(*w.grid, 1, 1));
}

TEST(GridCurrencyEdit, AClickBesideTheDigitsSelectsAll)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("12.5"), Dollars());
    w.Enter(1, 1);
    w.StartEditing();
    CGXCurrencyEdit* pEdit = w.Currency();
    int nStart, nEnd;
    pEdit->GetSel(nStart, nEnd);
    // A start of -1 reports that nothing is selected.
    ASSERT_EQ(-1, nStart);
    CRect rect;
    pEdit->GetClientRect(&rect);
    // The text "$12.50" is short and left-aligned, so a point 4 pixels from the right edge lies
    // beside it.
    ClickAt(pEdit, CPoint(rect.right - 4, rect.CenterPoint().y));
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    // The pair 0 and -1 means the whole text, the same pair that SetSel takes.
    EXPECT_EQ(-1, nEnd);
}

// The states of the context menu's items, read while it is open, then closed.
std::vector<UINT> g_menuStates;
// An open menu runs its own message loop and holds up the code that opened it. This timer callback
// is run from that loop, which lets it read the items and then end the menu so that the test goes
// on.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR nID, DWORD)
{
    // "#32768" is the system's window class for menus.
    HWND hMenuWnd = ::FindWindowA("#32768", NULL);
    // The menu is not open yet; the timer keeps running and looks again at its next tick.
    if (hMenuWnd == NULL)
        return;
    ::KillTimer(NULL, nID);
    HMENU hMenu = (HMENU)::SendMessage(hMenuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0);
    g_menuStates.clear();
    for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
    {
        UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        // Reduces each item to one of three values: a separator, greyed, or 0 for an item that can
        // be chosen.
        g_menuStates.push_back((nState & MF_SEPARATOR) ? MF_SEPARATOR : nState & MF_GRAYED);
    }
    ::EndMenu();
}

std::vector<UINT> ContextMenuStates()
{
    g_menuStates.clear();
    // Must be started before the keys, because KeyWith does not return while the menu is open.
    // Without a window the system picks the timer's id, and ReadMenu gets the same id to stop it.
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, ReadMenu);
    KeyWith(VK_SHIFT, VK_F10);
    PumpUntil([] { return !g_menuStates.empty(); }, 2000);
    ::KillTimer(NULL, nTimer);
    PumpMessages(60);
    // Empty when no menu was read within the two seconds, which matches none of the expected
    // lists.
    return g_menuStates;
}

TEST(GridCurrencyEdit, ShiftF10OpensTheContextMenuGreyedByTheState)
{
    const UINT g = MF_GRAYED, s = MF_SEPARATOR;
    CurrencyGrid w;
    w.SetCell(1, 1, _T("12.56"), Dollars());
    w.Enter(1, 1);
    TypeKey(VK_END); // editing, all selected, nothing to undo
    ASSERT_TRUE(w.Currency()->IsActive());
    // The two cases differ in Paste alone: "12" can be read as digits, while "abc" has nothing for
    // a money field and greys the item.
    struct
    {
        const char* pszClipboard;
        std::vector<UINT> states; // undo, -, cut, copy, paste, delete, -, select all
    } cases[] = {{"12", {g, s, 0, 0, 0, 0, s, 0}}, {"abc", {g, s, 0, 0, g, 0, s, 0}}};
    for (const auto& c : cases)
    {
        PutClipboardText(c.pszClipboard);
        EXPECT_EQ(c.states, ContextMenuStates()) << c.pszClipboard;
    }
    TypeKey(VK_END); // no selection; an edit gives something to undo
    TypeKey(VK_BACK);
    PutClipboardText("7");
    // Without a selection Cut, Copy and Delete are greyed. Undo has become available through the
    // Backspace, and "7" can be pasted.
    EXPECT_EQ((std::vector<UINT>{0, s, g, g, 0, g, s, 0}), ContextMenuStates());
    w.Currency()->SendMessage(EM_SETREADONLY, TRUE);
    w.Currency()->SetSel(0, -1);
    // Read-only greys whatever would change the text, Undo included, though there is an edit to
    // undo. Copy and Select all remain.
    EXPECT_EQ((std::vector<UINT>{g, s, g, 0, g, g, s, 0}), ContextMenuStates());
}

// The pop-up calculator that has the focus, or null.
CGXBPopupCalculator* FocusedCalculator()
{
    // The permanent map holds just windows that have a C++ object of their own. A temporary
    // wrapper would not be of the calculator's class, and without any focus the result is null.
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetFocus());
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CGXBPopupCalculator)) ? (CGXBPopupCalculator*)pWnd
                                                                              : NULL;
}

// Clicks the given keys in order with the real mouse. Each id must belong to a button of the
// calculator, as the result of FindButton is used without a check.
void ClickKeys(CGXBPopupCalculator* pCalc, std::initializer_list<int> keys)
{
    for (int nId : keys)
        ClickAt(pCalc, pCalc->FindButton(nId)->m_rect.CenterPoint());
}

TEST(GridCurrencyEdit, TheButtonOpensTheCalculatorBelowTheCellAndItsResultIsStored)
{
    CurrencyGrid w;
    // With these flags the cell has a button; the fourth one turns it on.
    w.SetCell(1, 1, _T("5"), With(Dollars(), 51046, _T("10 1")));
    w.Enter(1, 1);
    w.StartEditing();
    CGXCurrencyEdit* pEdit = w.Currency();
    ASSERT_EQ((UINT)GX_IDB_CURRENCY, pEdit->GetButtonBitmapId());
    CRect rectEdit, rectCalc;
    pEdit->GetWindowRect(&rectEdit);
    ClickAt(w.grid.get(), pEdit->GetButtonRect().CenterPoint());
    CGXBPopupCalculator* pCalc = FocusedCalculator();
    ASSERT_NE(nullptr, pCalc);
    pCalc->GetWindowRect(&rectCalc);
    // Both rectangles are in screen coordinates, so they compare directly: the calculator hangs
    // from the lower left corner of the field.
    EXPECT_EQ(rectEdit.bottom, rectCalc.top);
    EXPECT_EQ(rectEdit.left, rectCalc.left);
    // Kept because the window goes away after the equals key. The handle can still be asked about
    // then, the object behind pCalc cannot.
    HWND hCalc = pCalc->GetSafeHwnd();
    // 12 times 3 makes 36, which takes the place of the 5 in the cell. The digit keys follow
    // keyZero in order, so keyZero + 3 is the 3.
    ClickKeys(pCalc, {CGXBCalculator::keyZero + 1, CGXBCalculator::keyZero + 2, CGXBCalculator::keyMultiply,
                      CGXBCalculator::keyZero + 3, CGXBCalculator::keyEquals});
    PumpUntil([&] { return !::IsWindow(hCalc); }, 2000);
    EXPECT_EQ(CString("$36.00"), w.Text());
    w.grid->SetFocus();
    TypeKey(VK_DOWN);
    EXPECT_STREQ("36.00", CellValue(*w.grid, 1, 1));
}

TEST(GridCurrencyEdit, AltDownOpensTheCalculatorAndEscapeChangesNothing)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("5"), With(Dollars(), 51046, _T("10 1")));
    w.SetCell(2, 1, _T("5"), Dollars());
    w.Enter(1, 1);
    KeyWith(VK_MENU, VK_DOWN);
    CGXBPopupCalculator* pCalc = FocusedCalculator();
    ASSERT_NE(nullptr, pCalc);
    HWND hCalc = pCalc->GetSafeHwnd();
    ClickKeys(pCalc, {CGXBCalculator::keyZero + 7});
    TypeKey(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hCalc));
    // The 7 was entered in the calculator, but Escape closes it without handing over a result.
    EXPECT_EQ(CString("$5.00"), w.Text());
    w.grid->SetFocus();
    TypeKey(VK_DOWN);
    // Still "5" and not "5.00": leaving a cell that was not changed does not write it again in the
    // format's decimals.
    EXPECT_STREQ("5", CellValue(*w.grid, 1, 1));
    // Without the fourth flag there is no button, and neither key opens anything.
    KeyWith(VK_MENU, VK_DOWN);
    EXPECT_EQ(0u, w.Currency()->GetButtonBitmapId());
    TypeKey(VK_F2);
    EXPECT_EQ(nullptr, FocusedCalculator());
}

TEST(GridCurrencyEdit, TheCalculatorsDecimalPointIsReadAsTheCellsDecimalSeparator)
{
    CurrencyGrid w;
    // The point groups and the comma separates decimals, the reverse of Dollars.
    Attributes attrs = With(With(Dollars(), 51046, _T("10 1")), 51045, _T(".,"));
    w.SetCell(1, 1, _T("5"), attrs);
    w.Enter(1, 1);
    KeyWith(VK_MENU, VK_DOWN);
    CGXBPopupCalculator* pCalc = FocusedCalculator();
    ASSERT_NE(nullptr, pCalc);
    HWND hCalc = pCalc->GetSafeHwnd();
    ClickKeys(pCalc, {CGXBCalculator::keyZero + 1, CGXBCalculator::keyPoint, CGXBCalculator::keyZero + 5,
                      CGXBCalculator::keyEquals});
    PumpUntil([&] { return !::IsWindow(hCalc); }, 2000);
    EXPECT_EQ(CString("$1,50"), w.Text());
    w.grid->SetFocus();
    TypeKey(VK_DOWN);
    // The comma belongs to the shown text; the stored amount has a point.
    EXPECT_STREQ("1.50", CellValue(*w.grid, 1, 1));
}

TEST(GridCurrencyEdit, SeparatorsOfTheWrongLengthStoreTheAmountUnchanged)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("1234.5"), With(Dollars(), 51045, _T("abc")));
    w.Enter(1, 1);
    // Two sign changes cancel out, but the field has been edited and is written back. Three
    // characters are no valid pair of separators, so the text is formed and read with the
    // locale's, and 1234.5 has to come back as 1234.50.
    TypeKey(VK_SPACE);
    TypeKey(VK_SPACE);
    TypeKey(VK_DOWN);
    EXPECT_STREQ("1234.50", CellValue(*w.grid, 1, 1));
}
// A grid that records what its edit hook is asked.
struct CHookGrid : CGXGridWnd
{
    BOOL OnCellEditHook(ROWCOL nRow, ROWCOL nCol, int nArg1, int nArg2) override
    {
        // Notes the question and then lets the base class answer it, so the grid behaves as it
        // would without the record.
        m_asked.push_back({(int)nRow, (int)nCol, nArg1, nArg2});
        return CGXGridWnd::OnCellEditHook(nRow, nCol, nArg1, nArg2);
    }
    std::vector<std::vector<int>> m_asked;
};

TEST(GridCurrencyEdit, AKeyInTheFieldAsksTheGridsEditHookFirst)
{
    GridWindowOf<CHookGrid> w(300, 120);
    w.grid->OnGridInitialUpdate();
    w.grid->SetRowCount(3, GX_NOREDRAW);
    w.grid->SetColCount(2, GX_NOREDRAW);
    w.grid->SetColWidth(1, 2, 120, NULL, GX_NOREDRAW);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_CURRENCY).SetValue(_T("12.5"));
    w.grid->SetStyleRange(CGXCellRange(2, 2), style, gxCopy);
    w.grid->RedrawAll();
    ASSERT_TRUE(EnterCell(*w.grid, 2, 2));
    TypeKey(VK_END); // editing: the key went to the grid
    EXPECT_TRUE(w.grid->m_asked.empty());
    TypeKey(VK_LEFT);
    ASSERT_EQ(1u, w.grid->m_asked.size());
    // Row 2 and column 2, then the two further arguments, 2 and 0.
    EXPECT_EQ((std::vector<int>{2, 2, 2, 0}), w.grid->m_asked[0]);
}

TEST(GridCurrencyEdit, FindingSearchesTheShownTextWithoutTheSymbol)
{
    CurrencyGrid w;
    w.SetCell(2, 1, _T("1234.5"), Dollars()); // "$1,234.50"
    w.Enter(4, 3);
    // The symbol is dropped from the search text, so "$1,2" is looked up as "1,2" and "$" alone
    // leaves nothing to find. The separators count: "1234" does not match "1,234.50".
    struct
    {
        LPCTSTR pszFind;
        BOOL bFound;
    } cases[] = {{_T("1,234"), TRUE}, {_T("$1,2"), TRUE}, {_T("34.5"), TRUE},
                 {_T("$"), FALSE},    {_T("99"), FALSE},  {_T("1234"), FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bFound, w.Currency()->FindText(Find(c.pszFind), 2, 1, FALSE, FALSE)) << c.pszFind;
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
    // With the last argument FALSE a hit is reported without moving to it.
    EXPECT_EQ(4u, nRow);

    // Selecting makes the cell current and active with the hit selected; a replacement takes
    // only the selection.
    CGXCurrencyEdit* pEdit = w.Currency();
    ASSERT_TRUE(pEdit->FindText(Find(_T("$234")), 2, 1, FALSE, TRUE));
    PumpMessages(60);
    ASSERT_TRUE(w.grid->GetCurrentCell(nRow, nCol));
    EXPECT_EQ(2u, nRow);
    ASSERT_TRUE(pEdit->IsActive());
    int nStart = 0, nEnd = 0;
    pEdit->GetSel(nStart, nEnd);
    // Positions count in the field's text with its symbol: in "$1,234.50" the digits 234 run from
    // 3 to 6.
    EXPECT_EQ(3, nStart);
    EXPECT_EQ(6, nEnd);
    pEdit->ReplaceSel(_T("999"));
    EXPECT_EQ(CString("$1,999.50"), w.Text());
    // Behind the selection the search goes on.
    pEdit->SetSel(0, 2);
    EXPECT_TRUE(pEdit->FindText(Find(_T("9")), 2, 1, FALSE, TRUE));
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(3, nStart);
    TypeKey(VK_DOWN);
    EXPECT_STREQ("1999.50", CellValue(*w.grid, 2, 1));
}

TEST(GridCurrencyEdit, ReplacingAllStoresOnlyResultsTheFormatReads)
{
    CurrencyGrid w;
    // Keeps another cell current, so the replacements in the table work on the stored value of (2,
    // 1) and not on the field.
    w.Enter(4, 3);
    // The replacement is made in the shown text, which is then read back as an amount. Taking the
    // 5 out of "1,234.50" leaves "1,234.0", stored as 1234.00. "abc" cannot be read, so the result
    // is FALSE and the cell keeps its "1234.5", not even reformatted. "$1" is looked up as "1".
    struct
    {
        LPCTSTR pszValue, pszFind, pszReplace;
        BOOL bReplaced;
        LPCTSTR pszResult;
    } cases[] = {
        {_T("1234.5"), _T("234"), _T("999"), TRUE, _T("1999.50")},
        {_T("1234.5"), _T("$1"), _T("2"), TRUE, _T("2234.50")},
        {_T("1234.5"), _T("5"), _T(""), TRUE, _T("1234.00")},
        {_T("1234.5"), _T("$1,234.50"), _T("abc"), FALSE, _T("1234.5")},
        {_T("1234.5"), _T("7"), _T("8"), FALSE, _T("1234.5")},
        {_T(""), _T("1"), _T("2"), FALSE, _T("")},
    };
    for (const auto& c : cases)
    {
        w.SetCell(2, 1, c.pszValue, Dollars());
        EXPECT_EQ(c.bReplaced, w.Currency()->ReplaceText(Find(c.pszFind, c.pszReplace), 2, 1)) << c.pszFind;
        EXPECT_EQ(CString(c.pszResult), CellValue(*w.grid, 2, 1)) << c.pszFind;
    }
    // In the active cell the value changes in the field and is stored on leaving.
    w.SetCell(1, 1, _T("1234.5"), Dollars());
    w.Enter(1, 1);
    w.StartEditing();
    ASSERT_TRUE(w.Currency()->IsActive());
    EXPECT_TRUE(w.Currency()->ReplaceText(Find(_T("1,2"), _T("7")), 1, 1));
    // "1,2" in "1,234.50" becomes 7, which leaves 734.50.
    EXPECT_EQ(CString("$734.50"), w.Text());
    TypeKey(VK_DOWN);
    EXPECT_STREQ("734.50", CellValue(*w.grid, 1, 1));
}

TEST(GridCurrencyEdit, AClickOnTheCellsTextPutsTheCaretThereAndBesideItActivatesNothing)
{
    CurrencyGrid w;
    w.SetCell(1, 1, _T("1234.5"), Dollars());
    w.SetCell(2, 1, _T("1234.5"), Dollars());
    w.Enter(2, 1);
    CGXCurrencyEdit* pEdit = w.Currency();
    ASSERT_FALSE(pEdit->IsActive());
    // Names the base class to get the area in which the text is drawn.
    CRect inner = pEdit->CGXStatic::GetCellRect(2, 1);
    // Far right of the left-aligned text lies no character.
    ClickAt(w.grid.get(), CPoint(inner.right - 3, inner.top + 4));
    EXPECT_FALSE(pEdit->IsActive());
    // On the fourth character the caret goes before it.
    int x;
    {
        CClientDC dc(w.grid.get());
        // The width of the text depends on the font, so the cell's own has to be selected before
        // measuring.
        CFont* pOld = pEdit->SelectStyleFont(&dc, w.grid->LookupStyleRowCol(2, 1), NULL);
        // Two pixels past "$1," lies the left part of the 2, the fourth character, so the caret
        // goes to 3.
        x = inner.left + dc.GetTextExtent("$1,").cx + 2;
        // The old font goes back before the device context is released at the end of the block.
        dc.SelectObject(pOld);
    }
    ClickAt(w.grid.get(), CPoint(x, inner.top + 4));
    ASSERT_TRUE(pEdit->IsActive());
    EXPECT_EQ(3, pEdit->GetCaret());
}

// A grid that notes the keys its cells' windows hand it.
struct CKeyGrid : CGXGridWnd
{
    BOOL ProcessKeyMessage(CWnd* pFromWnd, UINT message, UINT nKey, UINT nRepeat, UINT flags) override
    {
        // Leaves out keys that the grid received itself; those from the window of a cell are
        // noted, and all go on to the base class.
        if (message == WM_KEYDOWN && pFromWnd != this)
            m_keys.push_back(nKey);
        return CGXGridWnd::ProcessKeyMessage(pFromWnd, message, nKey, nRepeat, flags);
    }
    std::vector<UINT> m_keys;
};

TEST(GridCurrencyEdit, FunctionKeysInTheFieldGoToTheGrid)
{
    GridWindowOf<CKeyGrid> w(300, 120);
    w.grid->OnGridInitialUpdate();
    w.grid->SetRowCount(3, GX_NOREDRAW);
    w.grid->SetColCount(2, GX_NOREDRAW);
    w.grid->SetColWidth(1, 2, 120, NULL, GX_NOREDRAW);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_CURRENCY).SetValue(_T("12.5")).SetUserAttributeText(51046, _T("10 1"));
    w.grid->SetStyleRange(CGXCellRange(2, 2), style, gxCopy);
    w.grid->RedrawAll();
    ASSERT_TRUE(EnterCell(*w.grid, 2, 2));
    TypeKey(VK_END);
    CGXCurrencyEdit* pEdit = (CGXCurrencyEdit*)w.grid->GetRegisteredControl(GX_IDS_CTRL_CURRENCY);
    ASSERT_TRUE(pEdit->IsActive());
    // The cell does have a calculator to open, so the check that none appears below means
    // something.
    ASSERT_EQ((UINT)GX_IDB_CURRENCY, pEdit->GetButtonBitmapId());
    for (WORD vk : {VK_F2, VK_F4, VK_F7})
    {
        // The key before may have moved the focus to the grid, and a key typed there would not be
        // noted.
        pEdit->SetFocus();
        PumpMessages(30);
        w.grid->m_keys.clear();
        TypeKey(vk);
        EXPECT_EQ(std::vector<UINT>{vk}, w.grid->m_keys) << vk;
        EXPECT_EQ(nullptr, FocusedCalculator()) << vk;
    }
}

TEST(GridTexts, TheObjectCellTextsStandInTheStringTable)
{
    const struct
    {
        UINT nID;
        // Some letters f are written as \x66 because a hex escape takes in every hex digit after
        // it: "\xf6" followed by a plain "f" would be read as one longer number.
        const char* pszText;
    } texts[] = {
        {20134, "Falsches Datenformat."},
        {20203, "Fehler beim Kopieren"},
        {20204, "Fehler beim Auschneiden"},
        {20205, "Meridane Grid Objekt einf\xfcgen"},
        {20206,
         "OLE-Ansicht ist bereits ge\xf6\x66\x66net. Bitte wechseln Sie zur ge\xf6\x66\x66neten Ansicht."},
        {20207, "Fehler beim Anzeigen des Objekt-Einf\xfcgen-Dialogs."},
        {20061, "Keine Validierung\t0\nUhrzeit\t1\nDatum\t2\nDatum und Uhrzeit\t3\n"},
        {20062, "Uhrzeit\t0\nKurzes Datum\t1\nLanges Datum\t2\nBenutzerdefiniert\t3\nDateTime\t4\n"}};
    for (const auto& t : texts)
    {
        CString str;
        EXPECT_TRUE(str.LoadString(t.nID)) << t.nID;
        EXPECT_EQ(CString(t.pszText), str) << t.nID;
    }
}
} // namespace
