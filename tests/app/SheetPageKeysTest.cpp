// The property sheets of the started program ("Optionen", "Darstellungs Eigenschaften",
// "Anpassen") turned to another page by each of the keys that turn pages and by a click on a tab:
// the keyboard is on a control in sight, the keys typed next come back at once and change no field
// of a page no longer shown, and Enter presses the sheet's default button.
#include "AppIds.h"
#include "BarsIds.h"
#include "DialogAnswer.h"
#include "FirstStart.h"
#include "PumpTimeLimit.h"
#include "PropertySheet.h"
#include "ScreenInput.h"
#include <commctrl.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// Opens each of three property sheets in the running program and checks that turning a page leaves
// the keyboard usable. The test parameter picks the sheet, and every way of turning opens that
// sheet afresh, since the Enter at the end of a round closes it. The work happens in a callback
// handed to the dialog answer, which must be armed before the sheet is opened. The callback puts
// the focus on a known control, takes a snapshot of all fields, turns the page, types, and
// compares. Most findings go into locals, which are checked once the opening command has returned.
class SheetPageKeys : public FirstStart, public testing::WithParamInterface<size_t>
{
  protected:
    void SetUp() override
    {
        // The base class has to set up first, because the restart builds on it. A fatal failure in
        // the restart ends this method, and the test body is then not run.
        FirstStart::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecordingInFront());
    }
};

// A key as the user types it, with the keys held for it.
struct Chord
{
    // Pressed in this order and released in reverse.
    std::vector<WORD> held;
    WORD vk;
};

void Press(const Chord& keys)
{
    // The whole chord is queued before any message is pumped, so the held keys are down when the
    // main key is handled. Control and Shift with Tab become Control down, Shift down, Tab down,
    // Tab up, Shift up, Control up.
    std::vector<std::pair<WORD, bool>> queued;
    for (WORD vk : keys.held)
        queued.push_back({vk, true});
    queued.push_back({keys.vk, true});
    queued.push_back({keys.vk, false});
    for (auto it = keys.held.rbegin(); it != keys.held.rend(); ++it)
        queued.push_back({*it, false});
    QueueKeys(queued);
    PumpAsTheApplication(150);
}

int CurrentPage(HWND hSheet)
{
    return (int)::SendMessageA(hSheet, PSM_HWNDTOINDEX,
                               (WPARAM)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
}

// What each control below the sheet shows, its text and its check, by window.
std::map<HWND, std::string> Contents(HWND hSheet)
{
    // The enumeration also reaches nested windows, so fields of hidden pages that already exist
    // are included. The map travels through lParam because a callback for Windows cannot capture.
    std::map<HWND, std::string> contents;
    ::EnumChildWindows(
        hSheet,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char szText[512] = "", szClass[32] = "";
            ::GetWindowTextA(hWnd, szText, sizeof szText);
            ::GetClassNameA(hWnd, szClass, sizeof szClass);
            // Only buttons are asked for a check state; any other class counts as 0, so an edit
            // holding 7 is recorded as "7|0".
            const LRESULT nCheck =
                lstrcmpiA(szClass, "Button") == 0 ? ::SendMessageA(hWnd, BM_GETCHECK, 0, 0) : 0;
            (*(std::map<HWND, std::string>*)lParam)[hWnd] =
                std::string(szText) + "|" + std::to_string(nCheck);
            return TRUE;
        },
        (LPARAM)&contents);
    return contents;
}

// The controls of the page whose contents differ; the page shown may change.
std::string ChangedOffThePage(HWND hSheet, const std::map<HWND, std::string>& before)
{
    // Asked for after the typing, so the page exempted is the one shown now, not the one shown
    // when the snapshot was taken.
    const HWND hShown = (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    std::string changed;
    for (const auto& now : Contents(hSheet))
    {
        const auto was = before.find(now.first);
        // Windows missing from the snapshot are skipped, since a page may be created only when it
        // is first shown. The sheet's own buttons lie outside the page and are compared too.
        if (was != before.end() && was->second != now.second && !::IsChild(hShown, now.first))
            changed += " " + std::to_string(::GetDlgCtrlID(now.first)) + " \"" + now.second + "\"";
    }
    return changed;
}

// A letter that no control of the sheet, nor its tabs, carries after its '&'.
WORD LetterNobodyCarries(HWND hSheet)
{
    // The line break after each text keeps an '&' at the end of one from pairing with the first
    // letter of the next.
    std::string texts;
    ::EnumChildWindows(
        hSheet,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char szText[512] = "";
            ::GetWindowTextA(hWnd, szText, sizeof szText);
            *(std::string*)lParam += std::string(szText) + "\n";
            return TRUE;
        },
        (LPARAM)&texts);
    const HWND hTabs = (HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
    // Tab labels are items of the tab control, not windows, so the enumeration above misses them.
    for (int i = 0; i < TabCtrl_GetItemCount(hTabs); i++)
    {
        char szText[128] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = sizeof szText;
        ::SendMessageA(hTabs, TCM_GETITEMA, i, (LPARAM)&item);
        texts += std::string(szText) + "\n";
    }
    // Capital letters double as virtual key codes, so the character found can be typed as it is.
    for (char ch : std::string("QJYVKX"))
    {
        const std::string lower(1, (char)tolower(ch)), upper(1, ch);
        if (texts.find("&" + lower) == std::string::npos && texts.find("&" + upper) == std::string::npos)
            return (WORD)ch;
    }
    // All six candidates are taken; the caller reports this as a failure.
    return 0;
}

// The window has the keyboard and it, and each window up to the sheet, is shown and enabled.
bool InSight(HWND hSheet, HWND hWnd)
{
    if (hWnd == NULL || !::IsChild(hSheet, hWnd))
        return false;
    // The enabled state is asked of each window in turn, because a control on a disabled page
    // still counts as enabled itself. The IsChild check above guarantees that the walk ends at the
    // sheet.
    for (HWND h = hWnd; h != hSheet; h = ::GetParent(h))
        if (!::IsWindowVisible(h) || !::IsWindowEnabled(h))
            return false;
    return true;
}
} // namespace

TEST_P(SheetPageKeys, AfterAPageTurnTheKeysStayOnThePageShownAndEnterPressesOk)
{
    const struct
    {
        const char* name;
        int nStart; // a control of the first page shown (only this sheet has it): the keyboard there
        std::function<void(CMainFrame*, CIRControlView*)> open;
    } sheets[] = {
        {"Optionen", IDC_SERIAL_UP,
         [](CMainFrame* pFrame, CIRControlView*) { pFrame->SendMessage(WM_COMMAND, ID_OPTIONS); }},
        {"Darstellungs Eigenschaften", 1030,
         [](CMainFrame*, CIRControlView* pView) { pView->SendMessage(WM_COMMAND, ID_SETTINGS_LAYOUT); }},
        {"Anpassen", IDC_SEC_TB_NEW,
         [](CMainFrame* pFrame, CIRControlView*) { pFrame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE); }},
    };
    const auto clickNextTab = [](HWND hSheet) {
        const HWND hTabs = (HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
        CRect rect;
        // The remainder wraps round: on the last of three tabs, (2 + 1) % 3 gives the first. The
        // rectangle is in the tab control's coordinates and must be mapped to the screen before
        // the click.
        TabCtrl_GetItemRect(hTabs, (CurrentPage(hSheet) + 1) % TabCtrl_GetItemCount(hTabs), &rect);
        ::MapWindowPoints(hTabs, NULL, (POINT*)&rect, 2);
        ClickAt(rect.CenterPoint());
        PumpAsTheApplication(150);
    };
    const struct
    {
        const char* name;
        std::function<void(HWND)> turn;
        int nBy; // pages on, round the ends
    } turns[] = {
        {"Ctrl+Tab",
         [](HWND) {
             Press({{VK_CONTROL}, VK_TAB});
         },
         1},
        {"Ctrl+Shift+Tab",
         [](HWND) {
             Press({{VK_CONTROL, VK_SHIFT}, VK_TAB});
         },
         -1},
        {"Ctrl+PgDn",
         [](HWND) {
             Press({{VK_CONTROL}, VK_NEXT});
         },
         1},
        {"Ctrl+PgUp",
         [](HWND) {
             Press({{VK_CONTROL}, VK_PRIOR});
         },
         -1},
        {"a click on the next tab", clickNextTab, 1},
    };
    const auto& sheet = sheets[GetParam()];
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(std::string(sheet.name) + ", " + turn.name);
        MessageBoxes boxes;
        bool bActed = false, bHung = false, bEnded = false;
        int nFrom = -1, nTo = -1, nLastButton = -1;
        // An empty string means the check passed; otherwise the text says what was wrong.
        std::string startFocus, turnedFocus, typedFocus, changed;
        DialogAnswer answer;
        answer.nControl = sheet.nStart;
        answer.attempts = {{{}, IDCANCEL, [&](HWND hSheet) {
                                bActed = true;
                                const HWND hStart = DialogAnswer::Control(hSheet, sheet.nStart);
                                ::SendMessageA(hSheet, WM_NEXTDLGCTL, (WPARAM)hStart, TRUE);
                                PumpAsTheApplication(50);
                                startFocus = ::GetFocus() == hStart ? "" : "not on the start control";
                                nFrom = CurrentPage(hSheet);
                                const int nPages =
                                    (int)::SendMessageA((HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0),
                                                        TCM_GETITEMCOUNT, 0, 0);
                                const auto before = Contents(hSheet);
                                turn.turn(hSheet);
                                nTo = CurrentPage(hSheet);
                                // Adding the page count keeps a backward turn from going negative:
                                // from page 0 of 4 by -1, (0 - 1 + 4) % 4 is 3.
                                EXPECT_EQ((nFrom + turn.nBy + nPages) % nPages, nTo) << "the page turned";
                                turnedFocus = InSight(hSheet, ::GetFocus()) ? "" : "out of sight";
                                const WORD letter = LetterNobodyCarries(hSheet);
                                EXPECT_NE(0, letter);
                                {
                                    // The limit covers just these three presses, and its verdict
                                    // is read before it goes out of scope.
                                    PumpTimeLimit limit(hSheet, 5000);
                                    Press({{}, '7'});
                                    Press({{}, letter});
                                    // Alt with a letter that nothing carries makes the dialog
                                    // manager search the controls without finding a match.
                                    Press({{VK_MENU}, letter});
                                    bHung = limit.Hung();
                                }
                                typedFocus = InSight(hSheet, ::GetFocus()) ? "" : "out of sight";
                                changed = ChangedOffThePage(hSheet, before);
                                Press({{}, VK_RETURN});
                                // Zero means the sheet has no current page any more, which is how
                                // a sheet that is ending answers.
                                bEnded = ::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == 0;
                                const CPropertySheet* pSheet =
                                    dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hSheet));
                                // Without a sheet object the value stays -1, which fails the
                                // comparison with IDOK.
                                nLastButton = pSheet != NULL ? pSheet->m_nLastButton : -1;
                            }}};
        answer.Arm();
        sheet.open(m_pFrame, m_pView);
        // Checked first, because the empty strings would pass the checks below if the callback had
        // never run.
        ASSERT_TRUE(bActed) << "the sheet came";
        EXPECT_EQ("", startFocus);
        EXPECT_EQ("", turnedFocus) << "the keyboard after the turn";
        EXPECT_FALSE(bHung) << "the program hung in the dialog manager";
        EXPECT_EQ("", typedFocus) << "the keyboard after the keys";
        EXPECT_EQ("", changed) << "fields of pages not shown";
        EXPECT_TRUE(bEnded) << "Enter ended the sheet";
        EXPECT_EQ(IDOK, nLastButton) << "by its default button";
    }
    // An unmodified document closes without asking whether to save.
    m_pDoc->SetModifiedFlag(FALSE);
}

// The range yields 0, 1 and 2, the indexes into the table of sheets; its upper end must grow with
// that table.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetPageKeys, testing::Range<size_t>(0, 3));
