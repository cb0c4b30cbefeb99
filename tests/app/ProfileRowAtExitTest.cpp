// A profile row edited but not left when the program ends through Datei > Beenden: its value is
// stored as leaving the row would store it, or, when the value is refused, the user is asked and
// Cancel keeps the program open with the row as it was typed.
#include "FirstStart.h"
#include "Input.h"
#include "AppIds.h"
#include "app/MeasureTableWnd.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterSetDlg.h"
#include "grid/core/BrowseParam.h"
#include "grid/core/Control.h"
#include <fstream>

using namespace testing_support;

namespace
{
// One set as the table writes it, with T1 as given.
std::string SetLine(const char* t1)
{
    return std::string("Board 1;Chip 1;Einl\xF6ten;") + t1 +
           ";60;180;220;217;7;IR-Sensor; \xB0"
           "C;6,0 x 10 mm;6,0 x 10 mm;Links unten;40;1.000\r\n";
}

class ProfileRowAtExit : public FirstStart
{
  protected:
    void SetUp() override
    {
        FirstStart::SetUp();
        m_path = TempFolder() + "\\ProfilBeenden.csv";
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << SetLine("120");
        WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "ProfilFile", m_path);
    }
    void TearDown() override
    {
        FirstStart::TearDown();
        ::DeleteFileA(m_path.c_str());
    }
    // The program started, T1 of the first set typed over and the row not left: the pencil shows.
    void StartAndType(const char* pszDigits)
    {
        StartAgain();
        m_pFrame = dynamic_cast<CMainFrame*>(GetIRControlApp()->m_pMainWnd);
        ASSERT_TRUE(m_pFrame != NULL);
        CParameterSetDlg* pTable = m_pFrame->GetParameterSetDlg();
        ASSERT_TRUE(pTable != NULL && pTable->GetGrid() != NULL);
        CMyBrowseGridWnd& grid = *pTable->GetGrid();
        m_pFrame->SetForegroundWindow();
        grid.SetFocus();
        grid.SetCurrentCell(1, 4);
        // The cell is current, not yet edited: typing replaces what it holds.
        dialogs_test::FrameworkPump(200);
        for (const char* p = pszDigits; *p; p++)
            dialogs_test::PressKey((WORD)*p);
        CString strShown;
        ASSERT_TRUE(grid.GetControl(1, 4) != NULL);
        grid.GetControl(1, 4)->GetCurrentText(strShown);
        ASSERT_STREQ(pszDigits, strShown);
        ASSERT_NE(CGXBrowseParam::modeNone, grid.GetEditMode()) << "the row is being edited";
        ASSERT_EQ(SetLine("120"), ReadFile(m_path)) << "nothing stored yet";
    }
    // Datei > Beenden; true when the program ended.
    bool Quit()
    {
        m_pFrame->PostMessage(WM_COMMAND, ID_APP_EXIT);
        return PumpAsTheApplicationUntil([] { return GetIRControlApp()->m_pMainWnd == NULL; }, 3000);
    }
    // The boxes a step raises, answered in turn: each an answer and a part of its text.
    using Answers = std::vector<std::pair<int, const char*>>;
    static void Expect(MessageBoxes& boxes, const Answers& answers)
    {
        for (const auto& answer : answers)
            boxes.Expect(answer.first, answer.second);
    }
    // The row still being edited, the focus back in it.
    static void ExpectBackAtTheRow(CMyBrowseGridWnd& grid)
    {
        EXPECT_NE(CGXBrowseParam::modeNone, grid.GetEditMode()) << "still the row being edited";
        const HWND hFocus = ::GetFocus();
        EXPECT_TRUE(hFocus == grid.m_hWnd || ::IsChild(grid.m_hWnd, hFocus)) << "back at the row";
    }
    // The end of a case: Beenden ends the program, after asking about the row when its value is
    // still the refused one (the row's changes dropped then); the next start registers its
    // template again.
    void QuitAtTheEnd(bool bRefusedRowLeft)
    {
        {
            MessageBoxes boxes;
            if (bRefusedRowLeft)
                Expect(boxes, {{IDOK, "ganze Zahl"}, {IDOK, "Profiltabelle"}});
            EXPECT_TRUE(Quit());
            EXPECT_EQ(0u, boxes.Pending());
        }
        ForgetTemplates();
    }
    static void ForgetTemplates()
    {
        delete GetIRControlApp()->m_pDocManager;
        GetIRControlApp()->m_pDocManager = NULL;
    }
    std::string m_path;
};

namespace
{
class TypedAtExit : public ProfileRowAtExit, public testing::WithParamInterface<size_t>
{
};
} // namespace

TEST_P(TypedAtExit, TheTypedValueIsStoredOrTheUserIsAsked)
{
    struct Case
    {
        const char* name;
        const char* typed;
        Answers boxes;
        bool bEnds;
        const char* t1Stored;
        bool bBarHidden = false; // the table's bar hidden by a way that stores nothing
    };
    const Case cases[] = {
        {"a value within the limits is stored", "150", {}, true, "150"},
        {"a refused value asks, Cancel keeps the program and the row",
         "260",
         {{IDOK, "ganze Zahl"}, {IDCANCEL, "Profiltabelle"}},
         false,
         "120"},
        {"a refused value asks, OK drops it",
         "260",
         {{IDOK, "ganze Zahl"}, {IDOK, "Profiltabelle"}},
         true,
         "120"},
        {"the bar hidden, Cancel shows it again with the row",
         "260",
         {{IDOK, "ganze Zahl"}, {IDCANCEL, "Profiltabelle"}},
         false,
         "120",
         true},
    };
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << SetLine("120");
    ASSERT_NO_FATAL_FAILURE(StartAndType(c.typed));
    CMyBrowseGridWnd& grid = *m_pFrame->GetParameterSetDlg()->GetGrid();
    CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
    if (c.bBarHidden)
    {
        m_pFrame->SECMDIFrameWnd::ShowControlBar(&bar, FALSE, FALSE);
        ASSERT_FALSE(bar.IsWindowVisible());
    }
    {
        MessageBoxes boxes;
        Expect(boxes, c.boxes);
        EXPECT_EQ(c.bEnds, Quit());
        EXPECT_EQ(0u, boxes.Pending());
    }
    EXPECT_EQ(SetLine(c.t1Stored), ReadFile(m_path));
    if (!c.bEnds)
    {
        ASSERT_TRUE(GetIRControlApp()->m_pMainWnd != NULL);
        EXPECT_TRUE(bar.IsWindowVisible()) << "the row shown";
        ExpectBackAtTheRow(grid);
        // Ended after all, the row's changes dropped.
        QuitAtTheEnd(true);
        EXPECT_EQ(SetLine("120"), ReadFile(m_path));
    }
    else
        ForgetTemplates();
}

// The four cases above.
INSTANTIATE_TEST_SUITE_P(ProfileRowAtExit, TypedAtExit, testing::Range<size_t>(0, 4));
// The "Parameterfenster" hidden by its key (F2) or its close button while a row is edited: the row is stored
// as by Beenden, or the user goes back to it and the bar stays, the focus in the table.
TEST_F(ProfileRowAtExit, HidingTheTableBarStoresTheRowOrKeepsTheBar)
{
    struct Case
    {
        const char* name;
        const char* typed;
        Answers boxes;
        bool bCloseButton; // else F2
        bool bBarStays;
        const char* t1Stored;
    };
    const Case cases[] = {
        {"F2, a refused value asks, Cancel keeps the bar and the row",
         "260",
         {{IDOK, "ganze Zahl"}, {IDCANCEL, "Profiltabelle"}},
         false,
         true,
         "120"},
        {"the close button, a refused value asks, Cancel keeps the bar and the row",
         "260",
         {{IDOK, "ganze Zahl"}, {IDCANCEL, "Profiltabelle"}},
         true,
         true,
         "120"},
        // Last: the next start would show the bar as hidden at the end.
        {"F2, a value within the limits is stored", "150", {}, false, false, "150"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << SetLine("120");
        ASSERT_NO_FATAL_FAILURE(StartAndType(c.typed));
        CMyBrowseGridWnd& grid = *m_pFrame->GetParameterSetDlg()->GetGrid();
        CMeasureTableWnd& bar = m_pFrame->GetMeasureTableWnd();
        ASSERT_TRUE(bar.IsWindowVisible());
        {
            MessageBoxes boxes;
            Expect(boxes, c.boxes);
            if (c.bCloseButton)
            {
                bar.RedrawWindow();
                PumpAsTheApplication(50);
                CPoint point = bar.GetCloseButtonRect().CenterPoint();
                bar.ClientToScreen(&point);
                ASSERT_EQ(bar.m_hWnd, ::WindowFromPoint(point));
                dialogs_test::ClickAt(point);
            }
            else
                dialogs_test::PressKey(VK_F2);
            PumpAsTheApplication(200);
            EXPECT_EQ(0u, boxes.Pending());
        }
        EXPECT_EQ(c.bBarStays, bar.IsWindowVisible() != FALSE);
        EXPECT_EQ(SetLine(c.t1Stored), ReadFile(m_path));
        if (c.bBarStays)
            ExpectBackAtTheRow(grid);
        QuitAtTheEnd(c.bBarStays);
        EXPECT_EQ(SetLine(c.t1Stored), ReadFile(m_path));
    }
}
// The session ending with a row edited: the row is stored, or the user is asked and Cancel keeps
// the session from ending.
TEST_F(ProfileRowAtExit, TheSessionEndingStoresTheRowOrAsks)
{
    struct Case
    {
        const char* name;
        const char* typed;
        Answers boxes;
        bool bEnds;
        const char* t1Stored;
    };
    const Case cases[] = {
        {"a value within the limits is stored", "150", {}, true, "150"},
        {"a refused value asks, Cancel keeps the session",
         "260",
         {{IDOK, "ganze Zahl"}, {IDCANCEL, "Profiltabelle"}},
         false,
         "120"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << SetLine("120");
        ASSERT_NO_FATAL_FAILURE(StartAndType(c.typed));
        {
            MessageBoxes boxes;
            Expect(boxes, c.boxes);
            EXPECT_EQ(c.bEnds, m_pFrame->SendMessage(WM_QUERYENDSESSION, 0, 0) != 0);
            EXPECT_EQ(0u, boxes.Pending());
        }
        EXPECT_EQ(SetLine(c.t1Stored), ReadFile(m_path));
        QuitAtTheEnd(!c.bEnds);
    }
}
} // namespace
