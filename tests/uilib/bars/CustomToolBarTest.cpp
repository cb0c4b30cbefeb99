// The custom toolbar under real input: clicks, releases outside, disabled and check buttons,
// drop-down buttons, the status prompt and hot tracking.
#include "ToolBarFrame.h"
#include "TestSupport.h"

using namespace testing_support;

namespace
{
// Button indexes of the first toolbar (red, green, separator, blue, check, drop-down).
const int kRed = 0, kGreen = 1, kBlue = 3, kCheck = 4, kDrop = 5;
// The check button on the second toolbar (cyan, separator, check, orange).
const int kSecondCheck = 2;

// Moves only downwards: the tests use 100 or 150 pixels to get from a button to a point outside
// the toolbar.
POINT Below(POINT point, int dy)
{
    return POINT{point.x, point.y + dy};
}
} // namespace

TEST(CustomToolBarPressing, AClickSendsTheCommandOnceAndAReleaseOutsideNone)
{
    ToolBarFrame frame;
    ClickAt(frame.ButtonCentre(frame.m_pFirst, kRed));
    PumpMessages(30);
    // Comparing the whole list also catches a command sent twice.
    EXPECT_EQ(std::vector<UINT>{ID_TB_RED}, frame.m_pFrame->m_commands);

    frame.m_pFrame->m_commands.clear();
    MoveMouseTo(frame.ButtonCentre(frame.m_pFirst, kGreen));
    SendLeftButton(true);
    // Read while the button is still held; the pressed bit is live state and not a result of the
    // click.
    EXPECT_TRUE(frame.m_pFirst->GetButtonStyle(kGreen) & TBBS_PRESSED);
    MoveMouseTo(Below(frame.ButtonCentre(frame.m_pFirst, kGreen), 100));
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kGreen) & TBBS_PRESSED)
        << "the pressed look follows the cursor";
    SendLeftButton(false);
    PumpMessages(30);
    EXPECT_TRUE(frame.m_pFrame->m_commands.empty());
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kGreen) & TBBS_PRESSED);
}

// A press on a disabled button counts as a press on the bar itself, so moving on with the button
// down starts a docking drag.
TEST(CustomToolBarPressing, ADisabledCommandIsNotSentAndItsPressDragsTheBar)
{
    ToolBarFrame frame;
    ASSERT_TRUE(frame.m_pFirst->GetButtonStyle(kBlue) & TBBS_DISABLED) << "disabled by its update handler";
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kRed) & TBBS_DISABLED);
    ASSERT_FALSE(frame.m_pFirst->IsFloating());
    // Dragged down over the view: the bar floats.
    POINT from = frame.ButtonCentre(frame.m_pFirst, kBlue);
    EXPECT_TRUE(DragWithInput(from, Below(from, 150)));
    EXPECT_TRUE(frame.m_pFrame->m_commands.empty());
    EXPECT_TRUE(frame.m_pFirst->IsFloating());
}

TEST(CustomToolBarPressing, ACheckButtonToggledOnOneToolBarShowsCheckedOnTheOther)
{
    ToolBarFrame frame;
    // Guards the index constant: if the second toolbar were laid out differently, the checks below
    // would look at another button.
    ASSERT_EQ(UINT(ID_TB_CHECK), frame.m_pSecond->GetItemID(kSecondCheck));
    // The old style is kept and one bit added. It is this bit that makes a click toggle the
    // button.
    frame.m_pFirst->SetButtonStyle(kCheck, frame.m_pFirst->GetButtonStyle(kCheck) | TBBS_CHECKBOX);
    frame.m_pSecond->SetButtonStyle(kSecondCheck,
                                    frame.m_pSecond->GetButtonStyle(kSecondCheck) | TBBS_CHECKBOX);
    ClickAt(frame.ButtonCentre(frame.m_pFirst, kCheck));
    EXPECT_EQ(std::vector<UINT>{ID_TB_CHECK}, frame.m_pFrame->m_commands);
    EXPECT_TRUE(frame.m_pFirst->GetButtonStyle(kCheck) & TBBS_CHECKED);
    // The second toolbar was never touched; the two buttons agree because they share the command
    // ID_TB_CHECK.
    EXPECT_TRUE(frame.m_pSecond->GetButtonStyle(kSecondCheck) & TBBS_CHECKED);
    // Back from the other toolbar.
    ClickAt(frame.ButtonCentre(frame.m_pSecond, kSecondCheck));
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kCheck) & TBBS_CHECKED);
    EXPECT_FALSE(frame.m_pSecond->GetButtonStyle(kSecondCheck) & TBBS_CHECKED);
    // One command per click, whichever toolbar it came from.
    EXPECT_EQ(2u, frame.m_pFrame->m_commands.size());
}

TEST(CustomToolBarPressing, ACheckButtonDisabledWhileHeldNeitherTogglesNorSendsOnRelease)
{
    ToolBarFrame frame;
    frame.m_pFirst->SetButtonStyle(kCheck, frame.m_pFirst->GetButtonStyle(kCheck) | TBBS_CHECKBOX);
    frame.m_pSecond->SetButtonStyle(kSecondCheck,
                                    frame.m_pSecond->GetButtonStyle(kSecondCheck) | TBBS_CHECKBOX);
    MoveMouseTo(frame.ButtonCentre(frame.m_pFirst, kCheck));
    SendLeftButton(true);
    ASSERT_TRUE(frame.m_pFirst->GetButtonStyle(kCheck) & TBBS_PRESSED);
    // Disabled only after the press was accepted, so it is the release that has to look at the
    // state again.
    frame.m_pFirst->SetButtonStyle(kCheck, frame.m_pFirst->GetButtonStyle(kCheck) | TBBS_DISABLED);
    SendLeftButton(false);
    PumpMessages(30);
    EXPECT_TRUE(frame.m_pFrame->m_commands.empty());
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kCheck) & TBBS_CHECKED);
    EXPECT_FALSE(frame.m_pSecond->GetButtonStyle(kSecondCheck) & TBBS_CHECKED);
    // The pressed look must go although the release did nothing else, or the button would stay
    // down.
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kCheck) & TBBS_PRESSED);
}

TEST(CustomToolBarPressing, ADropDownButtonNotifiesItsIndexAndSendsNoCommand)
{
    ToolBarFrame frame;
    frame.m_pFirst->SetButtonStyle(kDrop, frame.m_pFirst->GetButtonStyle(kDrop) | TBBS_DROPDOWN);
    ClickAt(frame.ButtonCentre(frame.m_pFirst, kDrop));
    // An ASSERT, as the lines below read the first entry.
    ASSERT_EQ(1u, frame.m_pFrame->m_dropDowns.size());
    EXPECT_EQ((int)TBN_DROPDOWN, frame.m_pFrame->m_dropDowns[0].nCode);
    EXPECT_EQ(ID_TB_DROP, frame.m_pFrame->m_dropDowns[0].nItem);
    // nItem carries the command id and nIndex the position on the toolbar, here 5 with the
    // separator counted.
    EXPECT_EQ(kDrop, frame.m_pFrame->m_dropDowns[0].nIndex);
    EXPECT_EQ(UINT_PTR(0xE810), frame.m_pFrame->m_dropDowns[0].nFrom);
    EXPECT_TRUE(frame.m_pFrame->m_commands.empty());
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kDrop) & TBBS_PRESSED);
}

TEST(CustomToolBarPressing, PaneZeroShowsTheHeldButtonsPromptThenTheIdleText)
{
    ToolBarFrame frame;
    CString strIdle;
    strIdle.LoadString(AFX_IDS_IDLEMESSAGE);
    MoveMouseTo(frame.ButtonCentre(frame.m_pFirst, kRed));
    SendLeftButton(true);
    EXPECT_EQ(CString(_T("Roter Knopf")), frame.PaneText());
    SendLeftButton(false);
    PumpMessages(30);
    EXPECT_EQ(std::vector<UINT>{ID_TB_RED}, frame.m_pFrame->m_commands);
    // The first text recorded is already the idle one, so the prompt is taken down before the
    // command goes out. at() throws if nothing was recorded.
    EXPECT_EQ(strIdle, frame.m_pFrame->m_paneTexts.at(0)) << "idle text before the command";
    EXPECT_EQ(strIdle, frame.PaneText());
}

TEST(CustomToolBarHotTracking, TheHotButtonFollowsTheCursorAndTheTimerStopsOutside)
{
    // TRUE asks for flat toolbars, as the next line confirms.
    ToolBarFrame frame(TRUE);
    ASSERT_TRUE(frame.m_pFirst->IsFlat());
    MoveMouseTo(frame.ButtonCentre(frame.m_pFirst, kRed));
    // Polled, since the bar takes up the hot button while messages are being pumped.
    ASSERT_TRUE(PumpUntil([&] { return frame.m_pFirst->GetHotButton() == kRed; }, 1000));
    EXPECT_TRUE(frame.m_pFirst->GetButtonStyle(kRed) & SEC_TBBS_HOT);
    EXPECT_TRUE(frame.m_pFirst->IsHotTimerRunning());
    MoveMouseTo(frame.ButtonCentre(frame.m_pFirst, kGreen));
    EXPECT_TRUE(PumpUntil([&] { return frame.m_pFirst->GetHotButton() == kGreen; }, 1000));
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kRed) & SEC_TBBS_HOT);
    // Out over the view: the timer notices and stops.
    MoveMouseTo(Below(frame.ButtonCentre(frame.m_pFirst, kGreen), 150));
    // Once the cursor is over another window the bar gets no more mouse moves, so only its timer
    // can find out that the cursor has left.
    EXPECT_TRUE(PumpUntil([&] { return !frame.m_pFirst->IsHotTimerRunning(); }, 1000));
    // -1 stands for no hot button.
    EXPECT_EQ(-1, frame.m_pFirst->GetHotButton());
    EXPECT_FALSE(frame.m_pFirst->GetButtonStyle(kGreen) & SEC_TBBS_HOT);
}
