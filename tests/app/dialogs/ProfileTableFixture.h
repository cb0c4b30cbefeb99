// The profile table's tab on a hand-written profile file of five sets: the fixture the profile
// table's tests share, which opens the table's dialog on the file and types, clicks and reads it.
#pragma once
#include "Input.h"
#include "ProgramKey.h"
#include "ScreenInput.h"
#include "TestSupport.h"
#include "app/IRControlApp.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterSetDlg.h"
#include "grid/factory/ControlFactory.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace profile_table
{
using namespace testing_support;
using namespace dialogs_test;

// Five sets as the table writes them: 16 fields, the degree sign as one byte, CR LF.
inline std::string SetLine(int n, const char* t1 = "150")
{
    return "Board " + std::to_string(n) + ";Chip " + std::to_string(n) + ";Einl\xF6ten;" + t1 +
           ";60;180;220;217;7;IR-Sensor; \xB0"
           "C;6,0 x 10 mm;6,0 x 10 mm;Links unten;40;1.000\r\n";
}

inline std::string FiveSets()
{
    std::string text;
    for (int n = 1; n <= 5; n++)
        text += SetLine(n);
    return text;
}

inline CIRControlApp& App()
{
    return *GetIRControlApp();
}

class ProfileTable : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        InitGridLibraryWithDefaultFactory();
        m_path = TempFolder() + "\\ProfilTabelle.csv";
        WriteFile(FiveSets());
        WriteRawText(HKEY_LOCAL_MACHINE, "Settings", "ProfilFile", m_path);
        WriteRawDword(HKEY_LOCAL_MACHINE, "Limits", "T1Max", 240);
        m_pConfig = new CProjektConfig(FALSE);
        CApplicationValues::SetProjektConfig(m_pConfig);
        App().m_bParameterSetsProtected = FALSE;
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Profile", WS_POPUP | WS_VISIBLE,
                                      CRect(10, 10, 900, 400), NULL, 0));
        ASSERT_NO_FATAL_FAILURE(OpenTable());
    }
    // The dialog made anew on what the file holds now.
    void OpenTable()
    {
        if (m_pDlg != NULL)
            m_pDlg->DestroyWindow();
        delete m_pDlg;
        m_pDlg = new CParameterSetDlg(&m_parent);
        ASSERT_TRUE(m_pDlg->Create(&m_parent));
        m_pDlg->MoveWindow(0, 0, 890, 390);
        m_pDlg->ShowWindow(SW_SHOW);
        m_pGrid = m_pDlg->GetGrid();
        ASSERT_TRUE(m_pGrid != NULL);
        // The table alone, as large as the test needs it.
        m_pGrid->MoveWindow(0, 0, 880, 300);
        m_parent.SetForegroundWindow();
        PumpMessages(100);
    }
    void TearDown() override
    {
        App().m_bParameterSetsProtected = FALSE;
        if (m_pDlg != NULL)
            m_pDlg->DestroyWindow();
        delete m_pDlg;
        m_parent.DestroyWindow();
        CApplicationValues::SetProjektConfig(NULL);
        delete m_pConfig;
        ::DeleteFileA(m_path.c_str());
        ProgramKeyTest::TearDown();
    }
    void WriteFile(const std::string& content)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::string File()
    {
        return ReadFile(m_path);
    }
    POINT ScreenPoint(ROWCOL nRow, ROWCOL nCol)
    {
        CRect rect = m_pGrid->CalcCellRect(nRow, nCol);
        CPoint pt = rect.CenterPoint();
        m_pGrid->ClientToScreen(&pt);
        return pt;
    }
    void ClickCell(ROWCOL nRow, ROWCOL nCol, bool bRight = false)
    {
        dialogs_test::ClickAt(ScreenPoint(nRow, nCol), bRight);
    }
    // The cell becomes current without starting its edit, so typing replaces its text.
    void MakeCurrent(ROWCOL nRow, ROWCOL nCol)
    {
        m_pGrid->SetFocus();
        m_pGrid->SetCurrentCell(nRow, nCol);
        PumpMessages(50);
    }
    void Type(const char* psz)
    {
        for (; *psz; psz++)
            PressKey((WORD)toupper(*psz)); // lower case without Shift
    }
    // The fields of a line of the file (1 the first), without its line end.
    std::vector<std::string> FileFields(int nLine)
    {
        std::istringstream in(File());
        std::string line;
        for (int n = 0; n < nLine; n++)
            std::getline(in, line);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ';');)
            fields.push_back(field);
        return fields;
    }
    // How many pixels of the row's cells differ from a fresh paint of the whole table.
    int DiffersFromAFreshPaint(ROWCOL nRow)
    {
        m_pGrid->UpdateWindow();
        const ClientPicture shown(m_pGrid->m_hWnd);
        m_pGrid->RedrawAll(GX_UPDATENOW, FALSE);
        const ClientPicture fresh(m_pGrid->m_hWnd);
        // The row as far as the table shows it.
        CRect row = m_pGrid->CalcCellRect(nRow, 1);
        row.right = shown.Width();
        int nCompared = 0;
        const int nDiffering = fresh.DiffersFromMoved(shown, row, 0, nCompared);
        EXPECT_GT(nCompared, 0);
        return nDiffering;
    }
    // A spin cell's down arrow, clicked n times.
    void SpinDown(ROWCOL nRow, ROWCOL nCol, int n)
    {
        CRect rect = m_pGrid->CalcCellRect(nRow, nCol);
        CPoint down(rect.right - 4, rect.bottom - 4);
        m_pGrid->ClientToScreen(&down);
        for (int i = 0; i < n; i++)
            dialogs_test::ClickAt(down);
    }
    CGXStyle Composed(ROWCOL nRow, ROWCOL nCol)
    {
        CGXStyle style;
        m_pGrid->ComposeStyleRowCol(nRow, nCol, &style);
        return style;
    }

    std::string m_path;
    CProjektConfig* m_pConfig = NULL;
    CWnd m_parent;
    CParameterSetDlg* m_pDlg = NULL;
    CMyBrowseGridWnd* m_pGrid = NULL;
};
} // namespace profile_table
