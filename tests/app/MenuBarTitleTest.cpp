// The menu bar's title once its popup's command opened a window in front of the frame: whichever
// way the user went in (mouse, keys, both; the bar docked or floating), the title is drawn as it
// was before, though the mouse may still rest on it.
#include "AppIds.h"
#include "FirstStart.h"
#include "PopupMenuAnswer.h"
#include "ScreenInput.h"
#include "app/UploadWizzard.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include "uilib/bars/MenuBar.h"

using namespace testing_support;

namespace
{
using Keys = std::vector<std::pair<WORD, bool>>; // key and whether it goes down

// Keys typed once the next popup of this thread is open, from a thread timer that the menu's own
// loop dispatches (the test itself waits inside that loop). A popup still open two seconds later
// gets Escape, and again every two seconds, so no test stays in the menu's loop.
class KeysInPopup
{
  public:
    explicit KeysInPopup(Keys keys) : m_keys(std::move(keys))
    {
        Current() = this;
        m_nTimer = ::SetTimer(NULL, 0, 100, Tick);
    }
    ~KeysInPopup()
    {
        ::KillTimer(NULL, m_nTimer);
        Current() = NULL;
    }
    KeysInPopup(const KeysInPopup&) = delete;
    KeysInPopup& operator=(const KeysInPopup&) = delete;

  private:
    static KeysInPopup*& Current()
    {
        static KeysInPopup* s_p = NULL;
        return s_p;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        KeysInPopup* pThis = Current();
        if (pThis == NULL || FindThreadWindow("#32768") == NULL)
            return;
        if (pThis->m_sentAt == 0)
        {
            pThis->m_sentAt = NowMs();
            QueueKeys(pThis->m_keys);
        }
        else if (NowMs() - pThis->m_sentAt > 2000)
        {
            pThis->m_sentAt = NowMs();
            QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
        }
    }
    Keys m_keys;
    UINT_PTR m_nTimer = 0;
    ULONGLONG m_sentAt = 0;
};

struct WayIn
{
    const char* name;
    bool bFloating;
    void (*go)(SECMenuBar* pBar, int nTitle);
};

bool WizardShown()
{
    return CUploadWizzard::GetOpenWizard() != NULL && CUploadWizzard::GetOpenWizard()->IsWindowVisible();
}

// The answers given above stay in place until the command's window is up, however late the
// popup opened.
void PumpUntilTheWizardIsUp()
{
    PumpAsTheApplicationUntil(WizardShown, 5000);
}

POINT TitleCentre(SECMenuBar* pBar, int nTitle)
{
    CRect rect;
    pBar->GetItemRect(nTitle, rect);
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// The ways in. The recording's frame has F10 as a command key, so Alt or F10 alone does not
// start the bar's menu mode there; Alt with the title's letter does.
void ClickTitleThenItem(SECMenuBar* pBar, int nTitle)
{
    PopupMenuAnswer answer(ID_PROFILE_UPLOAD);
    ClickAt(TitleCentre(pBar, nTitle));
    PumpUntilTheWizardIsUp();
}

void ClickTitleThenU(SECMenuBar* pBar, int nTitle)
{
    KeysInPopup keys({{'U', true}, {'U', false}});
    ClickAt(TitleCentre(pBar, nTitle));
    PumpUntilTheWizardIsUp();
}

void MouseOverTitleAltUThenU(SECMenuBar* pBar, int nTitle)
{
    MoveMouseTo(TitleCentre(pBar, nTitle));
    PumpAsTheApplication(300);
    KeysInPopup keys({{'U', true}, {'U', false}});
    QueueKeys({{VK_MENU, true}, {'U', true}, {'U', false}, {VK_MENU, false}});
    PumpUntilTheWizardIsUp();
}

void AltUThenU(SECMenuBar*, int)
{
    KeysInPopup keys({{'U', true}, {'U', false}});
    QueueKeys({{VK_MENU, true}, {'U', true}, {'U', false}, {VK_MENU, false}});
    PumpUntilTheWizardIsUp();
}

void AltHeldWithUThenU(SECMenuBar*, int)
{
    KeysInPopup keys({{'U', true}, {'U', false}, {VK_MENU, false}});
    QueueKeys({{VK_MENU, true}, {'U', true}, {'U', false}});
    PumpUntilTheWizardIsUp();
}

void AltUThenArrowsEnter(SECMenuBar*, int)
{
    Keys keys;
    for (int i = 0; i < 4; i++)
    {
        keys.push_back({VK_DOWN, true});
        keys.push_back({VK_DOWN, false});
    }
    keys.push_back({VK_RETURN, true});
    keys.push_back({VK_RETURN, false});
    KeysInPopup inPopup(keys);
    QueueKeys({{VK_MENU, true}, {'U', true}, {'U', false}, {VK_MENU, false}});
    PumpUntilTheWizardIsUp();
}

class MenuBarTitle : public FirstStart, public ::testing::WithParamInterface<WayIn>
{
};

TEST_P(MenuBarTitle, IsDrawnAsBeforeBehindTheWindowItsCommandOpened)
{
    const WayIn& way = GetParam();
    MessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    CApplicationValues::GetProjektConfig().SetUploadWizzard(TRUE);
    m_pFrame->ShowWindow(SW_SHOWNORMAL);
    m_pFrame->SetWindowPos(NULL, 20, 20, 760, 540, SWP_NOZORDER);
    m_pFrame->SetForegroundWindow();
    PumpAsTheApplication(300);
    SECMenuBar* pBar = m_pFrame->GetMenuBar();
    ASSERT_TRUE(pBar != NULL);
    if (way.bFloating)
    {
        m_pFrame->FloatControlBar(pBar, CPoint(200, 580)); // below the frame, clear of the view
        PumpAsTheApplication(200);
        ASSERT_TRUE(pBar->IsFloating());
        m_pFrame->SetForegroundWindow();
        m_pView->SetFocus();
        PumpAsTheApplication(200);
    }
    const int nTitle = pBar->FindMnemonic('U');
    ASSERT_GE(nTitle, 0);
    CRect item;
    pBar->GetItemRect(nTitle, item);
    // The plain look, with the mouse away from the bar.
    const POINT away = CentreOf(m_pView->m_hWnd);
    ASSERT_EQ(m_pView->m_hWnd, ::WindowFromPoint(away)) << way.name;
    MoveMouseTo(away);
    PumpAsTheApplication(300);
    ASSERT_LT(pBar->GetHotButton(), 0) << way.name;
    const ClientPicture before(pBar->m_hWnd);

    way.go(pBar, nTitle);
    ASSERT_TRUE(PumpAsTheApplicationUntil(WizardShown, 5000)) << way.name;
    PumpAsTheApplication(500);
    const ClientPicture behind(pBar->m_hWnd);
    int nDiffer = 0;
    for (int y = item.top; y < item.bottom; y++)
        for (int x = item.left; x < item.right; x++)
            if (before.At(x, y) != behind.At(x, y))
                nDiffer++;
    const SECStdBtn* pBtn = pBar->GetButton(nTitle);
    EXPECT_EQ(0, nDiffer) << way.name << ": " << nDiffer << " of the title's " << item.Width() * item.Height()
                          << " pixels differ from its plain look";
    EXPECT_FALSE(pBtn->HasStyle(SEC_TBBS_HOT)) << way.name;
    EXPECT_FALSE(pBtn->HasStyle(TBBS_PRESSED)) << way.name;
    EXPECT_LT(pBar->GetHotButton(), 0) << way.name;
    EXPECT_FALSE(pBar->IsMenuMode()) << way.name;
    if (CUploadWizzard* p = CUploadWizzard::GetOpenWizard())
        p->DestroyWindow();
    PumpAsTheApplication(100);
}

const WayIn kWays[] = {
    {"click title then item", false, ClickTitleThenItem},
    {"click title then U", false, ClickTitleThenU},
    {"Alt+U then U", false, AltUThenU},
    {"Alt held with U then U", false, AltHeldWithUThenU},
    {"Alt+U then arrows and Enter", false, AltUThenArrowsEnter},
    {"mouse resting on the title, Alt+U then U", false, MouseOverTitleAltUThenU},
    {"floating: click title then item", true, ClickTitleThenItem},
    {"floating: click title then U", true, ClickTitleThenU},
    {"floating: Alt+U then U", true, AltUThenU},
    {"floating: Alt held with U then U", true, AltHeldWithUThenU},
    {"floating: Alt+U then arrows and Enter", true, AltUThenArrowsEnter},
    {"floating: mouse resting on the title, Alt+U then U", true, MouseOverTitleAltUThenU},
};
INSTANTIATE_TEST_SUITE_P(Ways, MenuBarTitle, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<WayIn>& info) {
                             return std::to_string(info.index);
                         });
} // namespace
