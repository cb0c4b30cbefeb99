// The profile table's tab on a hand-written profile file: the columns as the table describes
// them, typing into a set (the file follows at once, numbers outside the limits are refused),
// deleting rows, copying a row into another, protection, and the protection dialog.
#include "DialogAnswer.h"
#include "ProfileTableFixture.h"
#include "Input.h"
#include "PopupMenuAnswer.h"
#include "ProgramKey.h"
#include "ScreenInput.h"
#include "ScrollBarInput.h"
#include "TestSupport.h"
#include "TextFit.h"
#include "app/IRControlApp.h"
#include "app/MeasureTableWnd.h"
#include "app/MyBrowseGridWnd.h"
#include "app/ParameterProtectDlg.h"
#include "app/ParameterSetDlg.h"
#include "grid/controls/ComboBox.h"
#include "grid/controls/GridCombo.h"
#include "grid/core/CellBrush.h"
#include "grid/core/BrowseParam.h"
#include "grid/core/Control.h"
#include "grid/core/EditControl.h"
#include "grid/factory/ControlFactory.h"
#include "station/config/ProjektConfig.h"
#include "station/record/ApplicationValues.h"
#include "station/record/IRProfilRecord.h"
#include "uilib/common/BitmapButton.h"
#include "AppIds.h"
#include "GridIds.h"
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;
using namespace dialogs_test;
using namespace profile_table;

TEST_F(ProfileTable, ColumnsAsTheTableDescribesThem)
{
    const COLORREF blue = RGB(132, 224, 251), white = RGB(255, 255, 255), green = RGB(230, 255, 240);
    const struct
    {
        const char* heading;
        int nWidth;
        COLORREF background;
        WORD nControl;
        const char* value; // of set 1
    } columns[] = {
        {"Board", 100, blue, GX_IDS_CTRL_EDIT, "Board 1"},
        {"Komponente", 100, blue, GX_IDS_CTRL_EDIT, "Chip 1"},
        {"Profiltyp", 70, white, GX_IDS_CTRL_TEXTFIT, "Einl\xF6ten"},
        {"T1/\xB0"
         "C",
         40, white, GX_IDS_CTRL_SPINEDIT, "150"},
        {"t/s", 40, white, GX_IDS_CTRL_SPINEDIT, "60"},
        {"T2/\xB0"
         "C",
         40, white, GX_IDS_CTRL_SPINEDIT, "180"},
        {"T3/\xB0"
         "C",
         40, white, GX_IDS_CTRL_SPINEDIT, "220"},
        {"TL/\xB0"
         "C",
         40, white, GX_IDS_CTRL_SPINEDIT, "217"},
        {"Energie", 45, white, GX_IDS_CTRL_SPINEDIT, "7"},
        {"Sensor", 70, white, GX_IDS_CTRL_TEXTFIT, "IR-Sensor"},
        {"Einheit", 40, white, GX_IDS_CTRL_TEXTFIT,
         " \xB0"
         "C"},
        {"Blende X", 80, green, GX_IDS_CTRL_TEXTFIT, "6,0 x 10 mm"},
        {"Blende Y", 80, green, GX_IDS_CTRL_TEXTFIT, "6,0 x 10 mm"},
        {"Lage Pin1", 80, green, GX_IDS_CTRL_TEXTFIT, "Links unten"},
        {"Tinit/\xB0"
         "C",
         50, green, GX_IDS_CTRL_SPINEDIT, "40"},
        {"Kal.", 30, green, GX_IDS_CTRL_CHECKBOX3D, "FALSE"},
    };
    ASSERT_EQ(16u, m_pGrid->GetColCount());
    EXPECT_EQ(5 + 1u, m_pGrid->GetRowCount()) << "five sets and the append row";
    for (ROWCOL nCol = 1; nCol <= 16; nCol++)
    {
        const auto& c = columns[nCol - 1];
        SCOPED_TRACE(c.heading);
        EXPECT_STREQ(c.heading, m_pGrid->GetComposedValueText(0, nCol));
        EXPECT_EQ(c.nWidth, m_pGrid->GetColWidth(nCol));
        CGXStyle style = Composed(1, nCol);
        EXPECT_EQ(c.background, style.GetInterior().GetBackColor());
        EXPECT_EQ(c.nControl, style.GetControl());
        EXPECT_STREQ(c.value, style.GetValue());
        // Only the calibration flag is locked.
        EXPECT_EQ(nCol == 16, style.GetReadOnly() != FALSE);
        EXPECT_EQ(nCol != 16, style.GetEnabled() != FALSE);
        EXPECT_EQ(nCol <= 2 ? RGB(10, 17, 109) : RGB(0, 0, 0), style.GetTextColor());
    }
    // The spin columns follow the registry's limits; the choices are the string table's.
    CGXStyle t1 = Composed(1, 4);
    EXPECT_STREQ("30", t1.GetUserAttribute(GX_IDS_UA_SPINBOUND_MIN).GetValueText());
    EXPECT_STREQ("240", t1.GetUserAttribute(GX_IDS_UA_SPINBOUND_MAX).GetValueText());
    EXPECT_STREQ("240", t1.GetUserAttribute(GX_IDS_UA_VALID_MAX).GetValueText());
    EXPECT_STREQ("Einl\xF6ten\nAusl\xF6ten\n", Composed(1, 3).GetChoiceList());
    EXPECT_STREQ("Links unten\nLinks oben\nRechts unten\nRechts oben", Composed(1, 14).GetChoiceList());
    CString apertures = Composed(1, 12).GetChoiceList();
    EXPECT_EQ(0, apertures.Find("2,0 x 10 mm\n2,5 x 10 mm\n"));
    EXPECT_EQ(apertures.GetLength() - 12, apertures.Find("6,0 x 10 mm\n"));
}

// 210 typed into T1 of set 1 reaches the file when the row is left; 260 is refused with the
// range text and never reaches it.
TEST_F(ProfileTable, TypedValuesReachTheFileWithinTheLimits)
{
    MakeCurrent(1, 4);
    Type("210");
    PressKey(VK_DOWN);
    EXPECT_EQ(SetLine(1, "210") + FiveSets().substr(SetLine(1).size()), File());

    const std::string before = File();
    MessageBoxes boxes;
    boxes.Expect(IDOK, "Bitte geben Sie eine ganze Zahl zwischen 30 und 240 ein.");
    MakeCurrent(2, 4);
    Type("260");
    PressKey(VK_DOWN);
    PumpMessages(200);
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_EQ(before, File());
    // Dropping the refused entry leaves the set as it was.
    m_pGrid->CancelRecord();
    EXPECT_EQ(before, File());
}

// Enter in a cell being typed checks and stores it as leaving it does, and the cell stays
// current: a text is taken, a letter or a number out of range in a spin cell is refused with the
// range text and stays in the edit. Escape then closes nothing; neither key closes the dialog.
TEST_F(ProfileTable, EnterChecksAndStoresTheCellAndEscapeClosesNothing)
{
    const struct
    {
        const char* name;
        ROWCOL nCol;
        const char* typed;   // '\b' is Backspace
        const char* refusal; // the box's text, NULL when the cell is taken
    } cases[] = {
        {"a text", 1, "x", NULL},
        {"a number within the limits", 4, "210", NULL},
        {"a number out of range", 4, "260", "Bitte geben Sie eine ganze Zahl zwischen 30 und 240 ein."},
        {"a letter in the energy", 9, "x", "Bitte geben Sie eine ganze Zahl zwischen"},
        {"an emptied energy", 9, "5\b", "Bitte geben Sie eine ganze Zahl zwischen"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeCurrent(3, c.nCol);
        Type(c.typed);
        CGXControl* pControl = m_pGrid->GetControl(3, c.nCol);
        ASSERT_TRUE(pControl != NULL);
        {
            MessageBoxes boxes;
            if (c.refusal != NULL)
                boxes.Expect(IDOK, c.refusal);
            PressKey(VK_RETURN);
            PumpMessages(200);
            EXPECT_EQ(0u, boxes.Pending());
            EXPECT_EQ(c.refusal != NULL ? 1u : 0u, boxes.Shown().size());
        }
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(m_pGrid->GetCurrentCell(nRow, nCol));
        EXPECT_EQ(3u, nRow);
        EXPECT_EQ(c.nCol, nCol);
        EXPECT_EQ(c.refusal != NULL, pControl->IsActive() != FALSE) << "the edit ended";
        if (c.refusal != NULL)
        {
            std::string shown;
            for (const char* p = c.typed; *p; p++)
                if (*p != '\b')
                    shown += *p;
                else if (!shown.empty())
                    shown.pop_back();
            CString text;
            pControl->GetCurrentText(text);
            EXPECT_STREQ(shown.c_str(), text);
        }
        else
            EXPECT_STREQ(c.typed, m_pGrid->GetComposedValueText(3, c.nCol));
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(m_pDlg->IsWindowVisible());
        m_pGrid->CancelRecord();
        PumpMessages(50);
    }
}

// Rows 2 and 5 selected by their headers, the second with Ctrl held, and deleted: sets 5 and 2
// leave the file.
TEST_F(ProfileTable, DeletedRowsLeaveTheFile)
{
    ClickCell(2, 0);
    EXPECT_EQ(2u, m_pGrid->GetSelectedRow());
    dialogs_test::ClickAt(ScreenPoint(5, 0), false, VK_CONTROL);
    CDWordArray first, last;
    ASSERT_TRUE(m_pGrid->GetParam()->m_SelectedRanges.GetRowArray(m_pGrid->GetRowCount(), first, last, TRUE));
    ASSERT_EQ(2, (int)first.GetSize()) << "two whole rows";
    EXPECT_EQ(2u, first[0]);
    EXPECT_EQ(2u, last[0]);
    EXPECT_EQ(5u, first[1]);
    EXPECT_EQ(5u, last[1]);
    PressKey(VK_DELETE);
    std::string lines = SetLine(1) + SetLine(3) + SetLine(4);
    // The sets are numbered anew; their texts stay.
    EXPECT_EQ(lines, File());
    EXPECT_EQ(3, m_pGrid->GetProfilRecord()->GetSetCount());
    EXPECT_STREQ("Board 4", m_pGrid->GetComposedValueText(3, 1));
}

// The profile type chosen from the cell's list: the list opens on the button and the click on
// "Auslöten" reaches the file when the row is left.
TEST_F(ProfileTable, ProfileTypeChosenFromTheList)
{
    MakeCurrent(2, 3);
    CRect rect = m_pGrid->CalcCellRect(2, 3);
    CPoint button(rect.right - 8, rect.CenterPoint().y);
    m_pGrid->ClientToScreen(&button);
    dialogs_test::ClickAt(button);
    CGXComboBox* pCombo = dynamic_cast<CGXComboBox*>(m_pGrid->GetControl(2, 3));
    ASSERT_TRUE(pCombo != NULL);
    ASSERT_TRUE(pCombo->IsDroppedDown());
    CListBox* pList = (CListBox*)pCombo->m_pDropDownWnd->GetListBox();
    ASSERT_TRUE(pList != NULL);
    ASSERT_EQ(2, pList->GetCount());
    CString choice;
    pList->GetText(1, choice);
    EXPECT_STREQ("Ausl\xF6ten", choice);
    CRect item;
    pList->GetItemRect(1, &item);
    pList->ClientToScreen(&item);
    dialogs_test::ClickAt(item.CenterPoint());
    EXPECT_FALSE(pCombo->IsDroppedDown());
    EXPECT_EQ(FiveSets(), File()) << "nothing before the row is left";
    ClickCell(4, 1);
    std::string expected = FiveSets();
    const size_t at = expected.find("Board 2;Chip 2;Einl");
    expected.replace(at + 15, 8, "Ausl\xF6ten");
    EXPECT_EQ(expected, File());
}

// A row copied by its header goes into another row's columns 1 to 15, once per copy.
TEST_F(ProfileTable, CopiedRowPastesOnce)
{
    EXPECT_FALSE(m_pDlg->HasSelectedRow());
    m_pDlg->PasteIntoSelectedRow(); // nothing selected: nothing happens
    EXPECT_EQ(FiveSets(), File());
    WriteFile(FiveSets());
    m_pGrid->GetProfilRecord()->SetCellText(1, 16, "1.500");
    const std::string original = File();
    ClickCell(1, 0);
    EXPECT_TRUE(m_pDlg->HasSelectedRow());
    EXPECT_FALSE(m_pDlg->CanPasteRow());
    m_pDlg->CopySelectedRow();
    ClickCell(3, 0);
    EXPECT_TRUE(m_pDlg->CanPasteRow());
    m_pDlg->PasteIntoSelectedRow();
    // Set 3 now holds set 1's fields but keeps its own calibration.
    std::string expected = original;
    expected.replace(expected.find("Board 3;Chip 3"), 14, "Board 1;Chip 1");
    EXPECT_EQ(expected, File());
    EXPECT_FALSE(m_pDlg->CanPasteRow());
    m_pGrid->SetValueRange(CGXCellRange(1, 1), "Anders");
    m_pGrid->Update();
    m_pDlg->PasteIntoSelectedRow();
    EXPECT_STREQ("Board 1", m_pGrid->GetComposedValueText(3, 1)) << "a second paste does nothing";
    // A click elsewhere than a header forgets the row.
    ClickCell(2, 2);
    EXPECT_FALSE(m_pDlg->HasSelectedRow());
}

namespace
{
// Text on the clipboard as another program puts it there.
void PutTextOnClipboard(const char* pszText)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    const size_t nSize = strlen(pszText) + 1;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    memcpy(::GlobalLock(hText), pszText, nSize);
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_TEXT, hText);
    ::CloseClipboard();
}
} // namespace

// Text from another program pasted by Ctrl+V into a cell of the table, made current or being
// typed into: it splits at tabs and line breaks into the cells from there on, as any paste into a
// grid, each field as the table takes it; once the row is left the file holds what the table
// shows, field by field.
TEST_F(ProfileTable, TextFromAnotherProgramPastesIntoCellsAsTheTableShowsThem)
{
    const std::string board = "Platine \xDC"
                              "7";
    const std::string cells = board + "\tIC5";
    // A long refused field is quoted by its first 60 characters.
    const std::string longBox = "Spalte \"T1/\xB0"
                                "C\": \"" +
                                std::string(60, '9') + "\x85\"";
    const struct
    {
        const char* what;
        std::string text;
        ROWCOL nRow, nCol;
        const char* typed;               // into the cell before the paste; NULL: the cell only made current
        std::vector<std::string> fields; // the row's fields from the column on
        size_t nLines;                   // of the file
        const char* box = NULL;          // the refusal told, as typing tells it
        bool bHighlighted = false;       // the row highlighted by Shift+Space: the fields from its first on
        bool bTwoRows = false;           // the row and the second below highlighted by Ctrl+click
        ROWCOL nCopied = 0;              // the clipboard holds this row, copied by Ctrl+C, its Kal 1.500
        bool bUnchanged = false;         // refused whole: the file's bytes and the table as they were
        std::vector<std::vector<std::string>> below = {}; // the fields of the rows below, from the column on
        bool bWriteProtected = false;                     // the file: the refusal its write error, naming it
    } cases[] = {
        {"one cell", "Platine 7", 2, 2, NULL, {"Platine 7", "Einl\xF6ten"}, 5},
        // As another program copies one cell: no line break reaches the cell or the file.
        {"one cell with a line break and no tab",
         "Platine 7\r\n",
         3,
         2,
         NULL,
         {"Platine 7", "Einl\xF6ten"},
         5},
        {"two cells with a tab", cells, 3, 1, NULL, {board, "IC5", "Einl\xF6ten"}, 5},
        {"a trailing line break", "Platine 8\tIC6\r\n", 4, 1, NULL, {"Platine 8", "IC6", "Einl\xF6ten"}, 5},
        {"into a cell being typed into", "Platine 9\tIC7", 1, 1, "x", {"Platine 9", "IC7", "Einl\xF6ten"}, 5},
        {"into the row for a new set", cells + "\n", 6, 1, NULL, {board, "IC5"}, 6},
        {"letters in a number column", "1a0\t70", 2, 4, NULL, {"150", "60"}, 6, "ganze Zahl zwischen"},
        {"a number past its column's range", "999\t70", 2, 4, NULL, {"150", "60"}, 6, "ganze Zahl zwischen"},
        {"a sensor not in the column's list",
         "Infrarot\t \xB0"
         "C",
         2,
         10,
         NULL,
         {"IR-Sensor", " \xB0"
                       "C"},
         6,
         "steht nicht in der Liste"},
        {"into a row highlighted by Shift+Space",
         "Platine 10\tIC8",
         3,
         4,
         NULL,
         {"Platine 10", "IC8", "Einl\xF6ten", "150"},
         6,
         NULL,
         true},
        // A paste is looked at whole before any field is stored.
        {"a refused field after one that would be taken",
         "Platine X\tIC9\tEinl\xF6ten\t999\t70",
         2,
         1,
         NULL,
         {},
         6,
         "Zeile 1, Spalte \"T1/\xB0"
         "C\": \"999\"",
         true,
         false,
         0,
         true},
        {"two lines, the second refused",
         "Platine Y\tIC1\r\nPlatine Z\tIC2\tAusl\xF6ten\t1a0",
         4,
         1,
         NULL,
         {},
         6,
         "Zeile 2, Spalte \"T1/\xB0"
         "C\": \"1a0\"",
         false,
         false,
         0,
         true},
        {"an empty field in a list column",
         "\t \xB0"
         "C",
         2,
         10,
         NULL,
         {},
         6,
         "\"\" steht nicht in der Liste",
         false,
         false,
         0,
         true},
        {"the start of a list line, as typing completes it",
         "TE\t \xB0"
         "C",
         2,
         10,
         NULL,
         {"TE-Sensor", " \xB0"
                       "C"},
         6},
        {"a text without a tab into a highlighted row",
         "Platine 11",
         4,
         3,
         NULL,
         {"Platine 11", "IC6"},
         6,
         NULL,
         true},
        {"two rows highlighted",
         "Platine 12\tIC9",
         2,
         1,
         NULL,
         {},
         6,
         "nicht m\xF6glich f\xFCr Mehrfachauswahl",
         false,
         true,
         0,
         true},
        {"a row copied by Ctrl+C into a highlighted row", "", 5, 2, NULL, {}, 6, NULL, true, false, 1},
        // Typing into a highlighted row, a word goes in at the caret.
        {"a word while typing into a highlighted row",
         "X-17",
         3,
         1,
         "platine ",
         {"platine X-17"},
         6,
         NULL,
         true},
        {"a field past the last column",
         "Links unten\t45\r\nLinks unten\t50\t\tx",
         2,
         14,
         NULL,
         {},
         6,
         "Zeile 2, Spalte \"17\": \"x\"",
         false,
         false,
         0,
         true},
        // Nothing to paste: the row stays highlighted, nothing changes.
        {"an empty clipboard into a highlighted row", "", 3, 2, NULL, {}, 6, NULL, true, false, 0, true},
        {"a long field quoted by its start",
         std::string(100, '9') + "\t70",
         2,
         4,
         NULL,
         {},
         6,
         longBox.c_str(),
         false,
         false,
         0,
         true},
        {"two lines ending in the row for a new set",
         "Platine V\tIC3\r\nPlatine W\tIC4",
         6,
         1,
         NULL,
         {"Platine V", "IC3"},
         7,
         NULL,
         false,
         false,
         0,
         false,
         {{"Platine W", "IC4"}}},
        // The table grows by a set for each line past its end, as typing into the row for a new set does.
        {"more lines than the table has",
         "Platine S\tIC5\r\nPlatine T\tIC6\r\nPlatine U\tIC7",
         8,
         1,
         NULL,
         {"Platine S", "IC5"},
         10,
         NULL,
         false,
         false,
         0,
         false,
         {{"Platine T", "IC6"}, {"Platine U", "IC7"}}},
        // The second line moves on from the first row, which the file refuses: told once the
        // clipboard is closed, and the table shows the file.
        {"two lines into a write-protected file",
         "Platine A\tIC1\r\nPlatine B\tIC2",
         1,
         1,
         NULL,
         {},
         10,
         "Die \xC4nderung der Profiltabelle wurde nicht gespeichert.",
         false,
         false,
         0,
         true,
         {},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No row stays highlighted from the case before.
        m_pGrid->SetSelection(NULL);
        std::vector<std::string> copied;
        if (c.nCopied != 0)
        {
            ASSERT_TRUE(m_pGrid->GetProfilRecord()->FindSet((int)c.nCopied)->SetField16Text("1.500"));
            m_pGrid->RedrawAll(GX_INVALIDATE, FALSE);
            ASSERT_STREQ("TRUE", m_pGrid->GetComposedValueText(c.nCopied, 16)) << "calibrated";
            copied = FileFields((int)c.nCopied);
            MakeCurrent(c.nCopied, 1);
            QueueKeyWith(VK_SHIFT, VK_SPACE);
            FrameworkPumpUntil([&] { return m_pGrid->GetSelectedRow() == c.nCopied; }, 2000);
            ASSERT_EQ(c.nCopied, m_pGrid->GetSelectedRow());
            ASSERT_TRUE(::OpenClipboard(NULL));
            ::EmptyClipboard();
            ::CloseClipboard();
            QueueKeyWith(VK_CONTROL, 'C');
            ASSERT_TRUE(PumpUntil([] { return ::IsClipboardFormatAvailable(CF_TEXT) != 0; }, 2000));
            ASSERT_TRUE(::OpenClipboard(NULL));
            const std::string text = (LPCSTR)::GlobalLock(::GetClipboardData(CF_TEXT));
            ::GlobalUnlock(::GetClipboardData(CF_TEXT));
            ::CloseClipboard();
            EXPECT_EQ(15, std::count(text.begin(), text.end(), '\t'))
                << "the calibration column copied too: " << text;
        }
        else if (c.text.empty())
        {
            ASSERT_TRUE(::OpenClipboard(NULL));
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        else
            ASSERT_NO_FATAL_FAILURE(PutTextOnClipboard(c.text.c_str()));
        MakeCurrent(c.nRow, c.nCol);
        if (c.bHighlighted)
        {
            QueueKeyWith(VK_SHIFT, VK_SPACE);
            FrameworkPumpUntil([&] { return m_pGrid->GetSelectedRow() == c.nRow; }, 2000);
            ASSERT_EQ(c.nRow, m_pGrid->GetSelectedRow());
        }
        if (c.typed != NULL)
            Type(c.typed);
        if (c.bTwoRows)
        {
            ClickCell(c.nRow, 0);
            dialogs_test::ClickAt(ScreenPoint(c.nRow + 2, 0), false, VK_CONTROL);
            ASSERT_TRUE(m_pGrid->GetParam()->m_SelectedRanges.IsCellInList(c.nRow + 2, 1));
        }
        const std::string fileBefore = File();
        std::vector<std::string> shownBefore;
        for (ROWCOL nRow = 1; nRow <= m_pGrid->GetRowCount(); nRow++)
            for (ROWCOL nCol = 1; nCol <= 16; nCol++)
                shownBefore.push_back(std::string(m_pGrid->GetComposedValueText(nRow, nCol)));
        if (c.bWriteProtected)
        {
            ASSERT_TRUE(::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        MessageBoxes boxes;
        if (c.box != NULL)
            boxes.Expect(IDOK, c.box);
        QueueKeyWith(VK_CONTROL, 'V');
        // Taken: the refusal told, or the first field in its cell.
        const ROWCOL nFrom = c.bHighlighted ? 1 : c.nCol;
        const std::string first = !c.fields.empty() ? c.fields[0] : !copied.empty() ? copied[0] : "";
        FrameworkPumpUntil(
            [&] {
                return c.box != NULL ? boxes.Pending() == 0
                                     : std::string(m_pGrid->GetComposedValueText(c.nRow, nFrom)) == first;
            },
            2000);
        EXPECT_EQ(0u, boxes.Pending()) << "the refusal told";
        EXPECT_EQ(c.box != NULL ? 1u : 0u, boxes.Shown().size()) << "one box";
        for (const ShownBox& box : boxes.Shown())
        {
            EXPECT_FALSE(box.bClipboardOpen) << "told once the clipboard is closed";
            if (c.bWriteProtected)
            {
                EXPECT_NE(std::string::npos, box.text.find(m_path)) << box.text;
            }
        }
        if (c.bHighlighted)
        {
            EXPECT_EQ(c.nRow, m_pGrid->GetSelectedRow()) << "the row pasted into stays highlighted";
        }
        // The row left: stored.
        MakeCurrent(c.nRow == 1 ? 2 : 1, 1);
        PumpMessages(100);
        ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        const std::string file = File();
        EXPECT_EQ(c.nLines, (size_t)std::count(file.begin(), file.end(), '\n'));
        const std::vector<std::string> stored = FileFields((int)c.nRow);
        ASSERT_EQ(16u, stored.size()) << file;
        for (size_t i = 0; i < c.fields.size(); i++)
            EXPECT_EQ(c.fields[i], stored[nFrom - 1 + i]) << "field " << nFrom + i;
        for (size_t nBelow = 0; nBelow < c.below.size(); nBelow++)
        {
            const std::vector<std::string> line = FileFields((int)(c.nRow + 1 + nBelow));
            ASSERT_EQ(16u, line.size()) << file;
            for (size_t i = 0; i < c.below[nBelow].size(); i++)
                EXPECT_EQ(c.below[nBelow][i], line[nFrom - 1 + i]) << "line " << c.nRow + 1 + nBelow;
        }
        if (c.bUnchanged)
        {
            EXPECT_EQ(fileBefore, file);
            std::vector<std::string> shownAfter;
            for (ROWCOL nRow = 1; nRow <= m_pGrid->GetRowCount(); nRow++)
                for (ROWCOL nCol = 1; nCol <= 16; nCol++)
                    shownAfter.push_back(std::string(m_pGrid->GetComposedValueText(nRow, nCol)));
            EXPECT_EQ(shownBefore, shownAfter) << "the table as it was, cell by cell";
        }
        if (c.nCopied != 0)
        {
            // The copied row's fields, and the row keeps its own calibration.
            ASSERT_EQ(16u, copied.size());
            for (size_t i = 0; i < 15; i++)
                EXPECT_EQ(copied[i], stored[i]) << "field " << i + 1;
            EXPECT_EQ("1.000", stored[15]);
            EXPECT_STREQ("FALSE", m_pGrid->GetComposedValueText(c.nRow, 16));
        }
        for (ROWCOL nCol = 1; nCol <= 15; nCol++)
            EXPECT_EQ(stored[nCol - 1], std::string(m_pGrid->GetComposedValueText(c.nRow, nCol)))
                << "column " << nCol << " shows another text than the file holds";
    }
}

// The right button pressed on a cell and let go: the popup menu comes where the table has a cell
// under the release, and not where it has none (below the last row, beyond the table's window);
// either way the press is over, so the next click counts, and a release beside the cells leaves the
// selection as it was.
TEST_F(ProfileTable, RightClickMenuOnlyOverACell)
{
    const CRect last = m_pGrid->CalcCellRect(m_pGrid->GetRowCount(), 2);
    CRect client;
    m_pGrid->GetClientRect(&client);
    ASSERT_GT(client.bottom, last.bottom + 20) << "room below the last row";
    const struct
    {
        const char* what;
        CPoint release; // in the table's client area
        bool bMenu;
    } cases[] = {
        {"on the pressed cell", m_pGrid->CalcCellRect(2, 2).CenterPoint(), true},
        {"on another cell", m_pGrid->CalcCellRect(4, 3).CenterPoint(), true},
        {"below the last row", CPoint(last.CenterPoint().x, last.bottom + 10), false},
        {"below the table's window", CPoint(last.CenterPoint().x, client.bottom + 20), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Row 3 selected by its heading, apart from the next press by more than the double-click
        // time.
        ClickCell(3, 0);
        FrameworkPump(::GetDoubleClickTime() + 50);
        PopupMenuAnswer menu(0xFFF0); // an item no menu has: the menu is looked at and closed
        CPoint release = c.release;
        m_pGrid->ClientToScreen(&release);
        const POINT press = ScreenPoint(2, 2);
        testing_support::MoveMouseTo(press);
        // One batch: the menu the release opens tracks the input in a loop of its own.
        INPUT in[3] = {testing_support::AbsoluteMouseInput(press, MOUSEEVENTF_RIGHTDOWN),
                       testing_support::AbsoluteMouseInput(release, 0),
                       testing_support::AbsoluteMouseInput(release, MOUSEEVENTF_RIGHTUP)};
        ::SendInput(3, in, sizeof(INPUT));
        const ULONGLONG start = NowMs();
        while (menu.m_texts.empty() && NowMs() - start < 1500)
            FrameworkPump(50);
        FrameworkPump(300);
        if (c.bMenu)
            EXPECT_EQ((std::vector<std::string>{"Profil &Downloaden", "Profil &Uploaden", "", "&Kopieren",
                                                "&Einf\xFCgen"}),
                      menu.m_texts);
        else
        {
            EXPECT_TRUE(menu.m_texts.empty()) << "a menu opened";
            // The release beside the cells ends the press and nothing else: the row stays selected.
            EXPECT_TRUE(m_pGrid->GetParam()->m_SelectedRanges.IsCellInList(3, 1));
            EXPECT_EQ(3u, m_pGrid->GetSelectedRow());
        }
        FrameworkPump(1100); // a menu left open closes by Escape
        // The press ends with its release, taken or not: the next click makes its cell current.
        FrameworkPump(::GetDoubleClickTime() + 50);
        ClickCell(3, 1);
        FrameworkPump(100);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(m_pGrid->GetCurrentCell(nRow, nCol) && nRow == 3 && nCol == 1)
            << "current " << nRow << "," << nCol;
    }
}

// Under protection edits, appends and deletions leave the file as it was.
TEST_F(ProfileTable, ProtectionKeepsTheFile)
{
    App().m_bParameterSetsProtected = TRUE;
    MakeCurrent(1, 1);
    Type("zz");
    PressKey(VK_DOWN);
    ClickCell(2, 0);
    PressKey(VK_DELETE);
    CIRProfilSet set(0, *m_pConfig);
    EXPECT_FALSE(m_pDlg->AppendSet(set));
    // Typed into the row for a new set and left: no set, and the table shows one such row, as a
    // fresh paint draws it.
    MakeCurrent(6, 1);
    Type("zz");
    PressKey(VK_UP);
    PumpMessages(50);
    EXPECT_EQ(FiveSets(), File());
    EXPECT_EQ(5, m_pGrid->GetProfilRecord()->GetSetCount());
    EXPECT_EQ(6u, m_pGrid->GetRowCount()) << "the five sets and one row for a new set";
    m_pGrid->UpdateWindow();
    const ClientPicture shown(m_pGrid->m_hWnd);
    m_pGrid->RedrawAll(GX_UPDATENOW, FALSE);
    const ClientPicture fresh(m_pGrid->m_hWnd);
    CRect below = m_pGrid->CalcCellRect(6, 1);
    below.left = 0;
    below.right = shown.Width();
    below.bottom = shown.Height();
    int nCompared = 0;
    EXPECT_EQ(0, fresh.DiffersFromMoved(shown, below, 0, nCompared)) << "a row left from the typing";
    EXPECT_GT(nCompared, 0);

    // Unprotected, a set from outside becomes a sixth line.
    App().m_bParameterSetsProtected = FALSE;
    set.SetFieldText(1, "Neu");
    EXPECT_TRUE(m_pDlg->AppendSet(set));
    ASSERT_EQ(6, m_pGrid->GetProfilRecord()->GetSetCount());
    EXPECT_EQ(0u, File().find(FiveSets()));
    EXPECT_EQ(0u, File().substr(FiveSets().size()).find("Neu;"));
}

// The protection dialog: mismatching texts stay, matching ones protect, two empty texts leave
// the sets unprotected; clearing asks the password once, a wrong one changes nothing.
TEST_F(ProfileTable, ProtectionDialog)
{
    const struct
    {
        const char* stored; // "Module" before
        std::vector<DialogAnswer::Attempt> attempts;
        std::vector<const char*> boxes;
        const char* storedAfter;
        bool bConfirmShown;
        const char* okText;
    } cases[] = {
        {"",
         {{{{IDC_PROTECT_PASSWORD, "abc"}, {IDC_PROTECT_CONFIRM, "abd"}}, IDOK},
          {{{IDC_PROTECT_PASSWORD, "geheim 1"}, {IDC_PROTECT_CONFIRM, "geheim 1"}}, IDOK}},
         {"stimmen nicht \xFC"
          "berein"},
         "geheim 1",
         true,
         "&Parameters\xE4tze sch\xFCtzen"},
        {"", {{{}, IDOK}}, {}, "", true, "&Parameters\xE4tze sch\xFCtzen"},
        {"geheim 1",
         {{{{IDC_PROTECT_PASSWORD, "falsch"}}, IDOK}},
         {"Das eingegebene Passwort ist falsch!"},
         "geheim 1",
         false,
         "&Parameterschutz aufheben"},
        {"geheim 1",
         {{{{IDC_PROTECT_PASSWORD, "geheim 1"}}, IDOK}},
         {},
         "",
         false,
         "&Parameterschutz aufheben"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.storedAfter);
        m_pConfig->SetModule(c.stored);
        App().m_bParameterSetsProtected = *c.stored != '\0';
        MessageBoxes boxes;
        for (const char* text : c.boxes)
            boxes.Expect(IDOK, text);
        DialogAnswer answer;
        answer.nControl = IDC_PROTECT_PASSWORD;
        answer.attempts = c.attempts;
        bool bConfirmShown = false;
        std::string okText;
        answer.inspect = [&](HWND hDlg) {
            bConfirmShown = ::IsWindowVisible(::GetDlgItem(hDlg, IDC_PROTECT_CONFIRM)) != FALSE;
            okText = WindowText(::GetDlgItem(hDlg, IDOK));
            // The caption beside the lock's picture, in the button's font: centred in the room
            // right of the picture, it covers none of it and loses no letter.
            auto* pOk = dynamic_cast<tessaron::foundation::SECBitmapButton*>(
                CWnd::FromHandlePermanent(::GetDlgItem(hDlg, IDOK)));
            ASSERT_TRUE(pOk != NULL);
            TextRoom fit;
            fit.room = pOk->GetTextRect().Size();
            CClientDC dc(pOk);
            CFont* pFont = pOk->GetFont();
            dc.SelectObject(pFont != NULL ? pFont
                                          : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
            CRect extent(0, 0, 0, 0);
            dc.DrawText(okText.c_str(), &extent, DT_CALCRECT | DT_SINGLELINE);
            fit.text = extent.Size();
            EXPECT_TRUE(FitsItsRoom(fit, okText));
            EXPECT_GE(pOk->GetTextRect().left, pOk->GetImageRect().right);
        };
        answer.Arm();
        App().OnProtectParameters();
        EXPECT_FALSE(answer.bLeftOpen);
        EXPECT_EQ(c.attempts.size(), (size_t)answer.nAttempts);
        EXPECT_EQ(0u, boxes.Pending());
        EXPECT_EQ(c.bConfirmShown, bConfirmShown);
        EXPECT_EQ(c.okText, okText);
        EXPECT_EQ(c.storedAfter, ReadRaw(HKEY_LOCAL_MACHINE, "Settings", "Module"));
        EXPECT_EQ(*c.storedAfter != '\0', App().IsParameterSetProtected() != FALSE);
    }
    // The grid follows the flag: protected now off, an edit reaches the file.
    MakeCurrent(1, 1);
    Type("q");
    PressKey(VK_DOWN);
    EXPECT_EQ(0u, File().find("q;Chip 1;"));
}

// With "T1Max" 240 and "T1Min" 30 the spin's arrows wrap round at the limits: up from 240 gives
// 30, down from 30 gives 240 again. The cell shows what the set and the file get when the row is
// left, and the set is what a download sends.
TEST_F(ProfileTable, SpinArrowsWrapRoundAtTheLimits)
{
    m_pGrid->GetProfilRecord()->SetCellText(1, 4, "239");
    m_pGrid->RedrawAll();
    const std::string before = File();
    MakeCurrent(1, 4);
    CRect rect = m_pGrid->CalcCellRect(1, 4);
    CPoint up(rect.right - 4, rect.top + 3);
    m_pGrid->ClientToScreen(&up);
    CString text;
    const struct
    {
        bool bUp;
        const char* shown;
    } steps[] = {{true, "240"}, {true, "30"}, {false, "240"}, {true, "30"}, {true, "31"}};
    for (const auto& step : steps)
    {
        if (step.bUp)
            dialogs_test::ClickAt(up);
        else
            SpinDown(1, 4, 1);
        m_pGrid->GetControl(1, 4)->GetCurrentText(text);
        EXPECT_STREQ(step.shown, text);
    }
    EXPECT_EQ(before, File()) << "nothing before the row is left";
    ClickCell(3, 2);
    EXPECT_EQ(SetLine(1, "31") + FiveSets().substr(SetLine(1).size()), File());
    EXPECT_STREQ("31", m_pGrid->GetProfilRecord()->GetCellText(1, 4));
    EXPECT_STREQ("31", m_pGrid->GetComposedValueText(1, 4));
}

// The "Parameterfenster" bar: the profile table as tab 0; a document's two dialogs shown only
// when both are known, the same pair again changes nothing, detaching leaves the profile table.
TEST_F(ProfileTable, BarTabsOfADocumentsDialogs)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "Rahmen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500)));
    CMeasureTableWnd bar;
    ASSERT_TRUE(bar.Create(pFrame, "Parameterfenster", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, 59394));
    bar.MoveWindow(0, 0, 880, 400);
    SEC3DTabWnd& tabs = bar.GetTabWnd();
    EXPECT_EQ(IDC_MEASURE_TABS, tabs.GetDlgCtrlID());
    ASSERT_TRUE(bar.GetParameterSetDlg() != NULL);
    ASSERT_TRUE(bar.GetParameterSetDlg()->GetGrid() != NULL);
    EXPECT_EQ(5, bar.GetParameterSetDlg()->GetGrid()->GetProfilRecord()->GetSetCount());
    CWnd values, mask;
    for (CWnd* pWnd : {&values, &mask})
        ASSERT_TRUE(pWnd->Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 0));
    EXPECT_FALSE(bar.ShowUserMask());
    EXPECT_FALSE(bar.FocusUserMask());

    EXPECT_TRUE(bar.AttachDialogs(&values, NULL, TRUE));
    EXPECT_EQ(1, tabs.GetTabCount()) << "one of the two is not enough";
    EXPECT_TRUE(bar.AttachDialogs(NULL, &mask, TRUE));
    ASSERT_EQ(3, tabs.GetTabCount());
    const char* labels[] = {"Sollprofile/Parameters\xE4tze", "Benutzermaske", "Mess- und Prozesswerte"};
    CWnd* windows[] = {bar.GetParameterSetDlg(), &mask, &values};
    for (int n = 0; n < 3; n++)
    {
        LPCTSTR lpszLabel = NULL;
        BOOL bSelected = FALSE;
        CWnd* pWnd = NULL;
        DWORD dw1 = 0, dw2 = 0;
        ASSERT_TRUE(tabs.GetTabInfo(n, lpszLabel, bSelected, pWnd, dw1, dw2));
        EXPECT_STREQ(labels[n], lpszLabel);
        EXPECT_EQ(windows[n], pWnd);
        EXPECT_EQ(n == 1, bSelected != FALSE) << n;
    }
    // The same pair once more: the active tab stays although activation is not asked.
    tabs.ActivateTab(2);
    EXPECT_TRUE(bar.AttachDialogs(&values, &mask, FALSE));
    EXPECT_EQ(&values, tabs.GetActiveWnd());
    EXPECT_TRUE(bar.ShowUserMask());
    EXPECT_EQ(&mask, tabs.GetActiveWnd());
    EXPECT_TRUE(bar.FocusUserMask());
    EXPECT_EQ(mask.m_hWnd, ::GetFocus());

    EXPECT_TRUE(bar.DetachDialogs());
    EXPECT_EQ(1, tabs.GetTabCount());
    EXPECT_EQ(bar.GetParameterSetDlg(), tabs.GetActiveWnd());
    EXPECT_FALSE(values.IsWindowVisible());
    EXPECT_FALSE(mask.IsWindowVisible());
    EXPECT_FALSE(bar.ShowUserMask());
    values.DestroyWindow();
    mask.DestroyWindow();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

// The station's T2 minimum (100) arrives after the table was built. A set made since keeps to it:
// 31 typed into its row shows as the 100 the set and the file hold once the row is left. With the
// limits applied to the columns the arrows wrap round at 100 and a typed 31 is refused with the
// range.
TEST_F(ProfileTable, ValueBelowTheStationsLimitShowsAsStored)
{
    ASSERT_TRUE(m_pConfig->SetT2Min(100));
    const ROWCOL nNew = 6, nT2 = 6;
    MakeCurrent(nNew, nT2);
    Type("31");
    PressKey(VK_UP);
    PumpMessages(50);
    ASSERT_EQ(6, m_pGrid->GetProfilRecord()->GetSetCount());
    EXPECT_EQ("100", FileFields(6).at(nT2 - 1));
    EXPECT_STREQ("100", m_pGrid->GetProfilRecord()->GetCellText(6, (int)nT2));
    EXPECT_STREQ("100", m_pGrid->GetComposedValueText(nNew, nT2));
    EXPECT_EQ(0, DiffersFromAFreshPaint(nNew)) << "the row still shows what was typed";

    m_pDlg->ApplyLimits();
    const std::string before = File();
    MakeCurrent(nNew, nT2);
    SpinDown(nNew, nT2, 1);
    CString text;
    m_pGrid->GetControl(nNew, nT2)->GetCurrentText(text);
    EXPECT_STREQ("250", text) << "down from the station's minimum the arrow wraps round to the maximum";
    MakeCurrent(nNew, nT2);
    {
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Bitte geben Sie eine ganze Zahl zwischen 100 und 250 ein.");
        Type("31");
        PressKey(VK_UP);
        PumpMessages(200);
        EXPECT_EQ(0u, boxes.Pending());
    }
    m_pGrid->CancelRecord();
    PumpMessages(50);
    EXPECT_EQ(before, File());
    EXPECT_STREQ("100", m_pGrid->GetComposedValueText(nNew, nT2));
    EXPECT_EQ(0, DiffersFromAFreshPaint(nNew));
}

// A board name with the file's separator: the file holds "_" in its place, and so do the set and
// the row on the screen at once, not only after the table is read again.
TEST_F(ProfileTable, ATextWithTheFilesSeparatorShowsAsStored)
{
    MakeCurrent(1, 1);
    Type("A");
    ::SendMessage(::GetFocus(), WM_CHAR, ';', 0);
    Type("B");
    PressKey(VK_DOWN);
    PumpMessages(50);
    EXPECT_EQ("a_b", FileFields(1).at(0));
    EXPECT_STREQ("a_b", m_pGrid->GetProfilRecord()->GetCellText(1, 1));
    EXPECT_STREQ("a_b", m_pGrid->GetComposedValueText(1, 1));
    EXPECT_EQ(0, DiffersFromAFreshPaint(1)) << "the row still shows what was typed";
}

// The station's limits arrive while T1 of a row is being typed: nothing is stored, asked or
// focused for them; the columns take them once the row is left or its changes are dropped.
TEST_F(ProfileTable, LimitsArrivingWhileARowIsTypedWaitForTheRow)
{
    const struct
    {
        const char* name;
        std::function<void(CMyBrowseGridWnd*)> finish;
        const char* t1Stored;
    } cases[] = {
        {"the row left", [](CMyBrowseGridWnd*) { PressKey(VK_DOWN); }, "200"},
        {"the row's changes dropped", [](CMyBrowseGridWnd* pGrid) { pGrid->CancelRecord(); }, "150"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_pConfig->SetT1Max(240));
        WriteFile(FiveSets());
        ASSERT_NO_FATAL_FAILURE(OpenTable());
        MakeCurrent(1, 4);
        Type("200");
        PumpMessages(50);
        const HWND hTyping = ::GetFocus();
        ASSERT_TRUE(::IsChild(m_pGrid->m_hWnd, hTyping) || hTyping == m_pGrid->m_hWnd);

        ASSERT_TRUE(m_pConfig->SetT1Max(180));
        {
            MessageBoxes boxes;
            m_pDlg->ApplyLimits();
            PumpMessages(100);
            EXPECT_TRUE(boxes.Shown().empty()) << "nobody asked";
        }
        EXPECT_EQ(FiveSets(), File()) << "nothing stored under the typing";
        EXPECT_NE(CGXBrowseParam::modeNone, m_pGrid->GetEditMode());
        EXPECT_EQ(hTyping, ::GetFocus());
        CString text;
        m_pGrid->GetControl(1, 4)->GetCurrentText(text);
        EXPECT_STREQ("200", text);
        EXPECT_STREQ("240", Composed(2, 4).GetUserAttribute(GX_IDS_UA_VALID_MAX).GetValueText())
            << "the column as the row was begun";

        c.finish(m_pGrid);
        PumpMessages(100);
        EXPECT_EQ(c.t1Stored, FileFields(1).at(3));
        EXPECT_EQ(CGXBrowseParam::modeNone, m_pGrid->GetEditMode());
        EXPECT_STREQ("180", Composed(2, 4).GetUserAttribute(GX_IDS_UA_VALID_MAX).GetValueText());
    }
}

// The row for a new set shows the columns' start values before anything is typed, and the set
// made from it holds them: the cells, the set and the file agree.
TEST_F(ProfileTable, NewRowShowsTheStartValuesItStores)
{
    const ROWCOL nNew = 6;
    // clang-format off
    const struct
    {
        ROWCOL nCol;
        const char* start;
    } columns[] = {
        {3, "Einl\xF6ten"}, {4, "30"}, {5, "0"}, {6, "30"}, {7, "200"}, {8, "183"}, {9, "7"},
        {10, "IR-Sensor"}, {11, " \xB0" "C"}, {12, "6,0 x 10 mm"}, {13, "6,0 x 10 mm"},
        {14, "Links unten"}, {15, "30"},
    };
    // clang-format on
    for (const auto& c : columns)
        EXPECT_STREQ(c.start, m_pGrid->GetComposedValueText(nNew, c.nCol)) << "column " << c.nCol;
    MakeCurrent(nNew, 1);
    Type("neu");
    PressKey(VK_UP);
    PumpMessages(50);
    ASSERT_EQ(6, m_pGrid->GetProfilRecord()->GetSetCount());
    const std::vector<std::string> fields = FileFields(6);
    ASSERT_EQ(16u, fields.size());
    EXPECT_EQ("neu", fields[0]);
    for (const auto& c : columns)
    {
        SCOPED_TRACE(testing::Message() << "column " << c.nCol);
        EXPECT_EQ(c.start, fields[c.nCol - 1]);
        EXPECT_STREQ(c.start, m_pGrid->GetProfilRecord()->GetCellText(6, (int)c.nCol));
        EXPECT_STREQ(c.start, m_pGrid->GetComposedValueText(nNew, c.nCol));
    }
    EXPECT_EQ(0, DiffersFromAFreshPaint(nNew));
}

// A default the registry sets outside its own minimum and maximum: the new row's spin cells start
// at the nearest limit, and the spin's start value is that limit too.
TEST_F(ProfileTable, StartValuesOutsideTheRegistrysLimitsStartAtTheLimit)
{
    const struct
    {
        const char* name; // of the limit written
        DWORD nValue;
        ROWCOL nCol;
        const char* start;
    } cases[] = {
        {"T1Min", 160, 4, "160"},   // above the default 30
        {"T3Max", 150, 7, "150"},   // below the default 200
        {"TinitMin", 50, 15, "50"}, // above the default 30
        {"TimeMin", 10, 5, "10"},   // above the default 0
    };
    for (const auto& c : cases)
        WriteRawDword(HKEY_LOCAL_MACHINE, "Limits", c.name, c.nValue);
    CProjektConfig* pOld = m_pConfig;
    m_pConfig = new CProjektConfig(FALSE);
    CApplicationValues::SetProjektConfig(m_pConfig);
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    delete pOld;
    const ROWCOL nNew = 6;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.start, m_pGrid->GetComposedValueText(nNew, c.nCol));
        EXPECT_STREQ(c.start, Composed(nNew, c.nCol).GetUserAttribute(GX_IDS_UA_SPINSTART).GetValueText());
    }
}

// The widest value of each spin column (three digits but for the energy's 10), typed into its
// cell, shows on one line: it fits the width the edit gives its text, in the font it shows it in.
TEST_F(ProfileTable, SpinValuesShowOnOneLine)
{
    for (ROWCOL nCol : {4, 5, 6, 7, 8, 9, 15})
    {
        SCOPED_TRACE(testing::Message() << "column " << nCol);
        const CString maximum = Composed(1, nCol).GetUserAttribute(GX_IDS_UA_SPINBOUND_MAX).GetValueText();
        ASSERT_GE(maximum.GetLength(), nCol == 9 ? 2 : 3);
        MakeCurrent(1, nCol);
        Type(maximum);
        PumpMessages(50);
        CGXEditControl* pEdit = dynamic_cast<CGXEditControl*>(m_pGrid->GetControl(1, nCol));
        ASSERT_TRUE(pEdit != NULL && pEdit->GetSafeHwnd() != NULL);
        ASSERT_TRUE(pEdit->IsWindowVisible());
        CString text;
        pEdit->GetWindowText(text);
        EXPECT_STREQ(maximum, text);
        CRect format;
        pEdit->SendMessage(EM_GETRECT, 0, (LPARAM)&format);
        CClientDC dc(pEdit);
        CFont* pOld = dc.SelectObject(pEdit->GetFont());
        EXPECT_LE(dc.GetTextExtent(text).cx, format.Width());
        dc.SelectObject(pOld);
        EXPECT_EQ(1, pEdit->GetLineCount());
        PressKey(VK_DOWN);
        PumpMessages(50);
        EXPECT_EQ(std::string(maximum), FileFields(1).at(nCol - 1));
    }
}

// Ctrl+A in a spin cell being edited selects its text, so "150" typed then replaces it: the cell
// shows the three digits and its one pair of arrows, as when "150" is typed into the cell made
// current. Pictures of the cell with the caret hidden.
TEST_F(ProfileTable, CtrlAThenDigitsReplaceASpinCellsText)
{
    const ROWCOL nRow = 2, nCol = 4;
    auto typedPicture = [&] {
        Type("150");
        PumpMessages(50);
        CWnd* pEdit = m_pGrid->GetControl(nRow, nCol)->GetWndPtr();
        ::HideCaret(pEdit->GetSafeHwnd());
        m_pGrid->UpdateWindow();
        ClientPicture picture(m_pGrid->m_hWnd);
        ::ShowCaret(pEdit->GetSafeHwnd());
        CString text;
        m_pGrid->GetControl(nRow, nCol)->GetCurrentText(text);
        EXPECT_STREQ("150", text);
        m_pGrid->CancelRecord();
        PumpMessages(50);
        return picture;
    };
    MakeCurrent(nRow, nCol);
    const ClientPicture typed = typedPicture();

    // Clicked into: the edit is active with the caret in the text.
    MakeCurrent(nRow, nCol);
    ClickCell(nRow, nCol);
    ASSERT_TRUE(m_pGrid->GetControl(nRow, nCol)->IsActive());
    QueueKeyWith(VK_CONTROL, 'A');
    FrameworkPump(50);
    const ClientPicture selected = typedPicture();
    const CRect cell = m_pGrid->CalcCellRect(nRow, nCol);
    int nCompared = 0;
    EXPECT_EQ(0, selected.DiffersFromMoved(typed, cell, 0, nCompared));
    EXPECT_EQ(cell.Width() * cell.Height(), nCompared);
}

namespace
{
// A real double click at a screen point: both clicks in one go, within the double-click time.
void DoubleClickAt(POINT pt)
{
    FrameworkPump(::GetDoubleClickTime() + 50);
    MoveMouseTo(pt);
    QueueDoubleClick();
    FrameworkPump(100);
}

// How many pixels of the text, drawn black on white in the font given, differ from the picture
// at the point given; -1 when the text does not lie wholly inside the picture.
int TextDiffersFrom(const ClientPicture& shown, CPoint at, CFont* pFont, const CString& text)
{
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CFont* pOld = dc.SelectObject(pFont);
    const CSize size = dc.GetTextExtent(text);
    if (at.x < 0 || at.y < 0 || at.x + size.cx > shown.Width() || at.y + size.cy > shown.Height())
    {
        dc.SelectObject(pOld);
        return -1;
    }
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, text);
    int nDiffering = 0;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++)
            nDiffering += dc.GetPixel(x, y) != shown.At(at.x + x, at.y + y);
    dc.SelectObject(pOldBitmap);
    dc.SelectObject(pOld);
    return nDiffering;
}
} // namespace

// A double click where a hidden arrow of a cell not current would be makes the cell current and
// steps nothing: the arrows show only once the cell is current.
TEST_F(ProfileTable, ADoubleClickOnAHiddenArrowStepsNothing)
{
    m_pGrid->GetProfilRecord()->SetCellText(1, 4, "200");
    m_pGrid->RedrawAll();
    for (bool bUp : {true, false})
    {
        SCOPED_TRACE(bUp ? "up" : "down");
        MakeCurrent(3, 2);
        const CRect rect = m_pGrid->CalcCellRect(1, 4);
        CPoint pt(rect.right - 4, bUp ? rect.top + 3 : rect.bottom - 4);
        m_pGrid->ClientToScreen(&pt);
        DoubleClickAt(pt);
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(m_pGrid->GetCurrentCell(nRow, nCol) && nRow == 1 && nCol == 4);
        CString text;
        m_pGrid->GetControl(1, 4)->GetCurrentText(text);
        EXPECT_STREQ("200", text);
        PressKey(VK_ESCAPE);
    }
    EXPECT_STREQ("200", m_pGrid->GetProfilRecord()->GetCellText(1, 4));
}

// Digits typed into a spin cell until they are wider than it scroll sideways: the cell shows the
// end of what was typed, where a vertical scroll bar (a second, hollow pair of arrows) covered
// it before. Reached by a double click (the caret lands at the end), by a click at the end of
// the text, and by Ctrl+A (the digits replace the text).
TEST_F(ProfileTable, TypedDigitsWiderThanASpinCellShowTheirEnd)
{
    const ROWCOL nRow = 1, nCol = 4;
    const struct
    {
        const char* how;
        const char* kept; // what stays of "150" before the typing
    } ways[] = {{"double click", "150"}, {"click at the end", "150"}, {"Ctrl+A", ""}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        MakeCurrent(nRow, nCol);
        const CRect cell = m_pGrid->CalcCellRect(nRow, nCol);
        if (way.kept[0] != 0 && &way == &ways[0])
            DoubleClickAt(ScreenPoint(nRow, nCol));
        else
        {
            ClickCell(nRow, nCol);
            if (way.kept[0] == 0)
            {
                QueueKeyWith(VK_CONTROL, 'A');
                FrameworkPump(50);
            }
        }
        CGXControl* pControl = m_pGrid->GetControl(nRow, nCol);
        ASSERT_TRUE(pControl->IsActive());
        CEdit* pEdit = (CEdit*)pControl->GetWndPtr();
        if (&way == &ways[1])
        {
            // The caret to the end of the text, by a click there.
            CRect edit;
            pEdit->GetWindowRect(&edit);
            dialogs_test::ClickAt(CPoint(edit.right - 2, edit.CenterPoint().y));
        }
        // Digits until the text is wider than the edit shows at once.
        CRect format;
        pEdit->SendMessage(EM_GETRECT, 0, (LPARAM)&format);
        CString typed;
        {
            CClientDC dc(pEdit);
            CFont* pOld = dc.SelectObject(pEdit->GetFont());
            while (dc.GetTextExtent(CString(way.kept) + typed).cx <= format.Width())
                typed += typed.GetLength() % 2 == 0 ? "2" : "8";
            dc.SelectObject(pOld);
        }
        Type(typed);
        FrameworkPump(50);
        CString text;
        pControl->GetCurrentText(text);
        EXPECT_STREQ(CString(way.kept) + typed, text);

        // The cell as shown, without the caret.
        pEdit = (CEdit*)pControl->GetWndPtr();
        ::HideCaret(pEdit->GetSafeHwnd());
        m_pGrid->UpdateWindow();
        const ClientPicture shown(m_pGrid->m_hWnd);
        ::ShowCaret(pEdit->GetSafeHwnd());
        // The last two digits stand in the cell where the edit puts them, drawn whole.
        const CString end = text.Right(2);
        const LRESULT lPos = pEdit->SendMessage(EM_POSFROMCHAR, text.GetLength() - 2, 0);
        const CPoint at((short)LOWORD(lPos), (short)HIWORD(lPos));
        CRect edit;
        pEdit->GetWindowRect(&edit);
        m_pGrid->ScreenToClient(&edit);
        CRect client;
        pEdit->GetClientRect(&client);
        CClientDC dc(pEdit);
        CFont* pOld = dc.SelectObject(pEdit->GetFont());
        const CRect endRect(at, dc.GetTextExtent(end));
        dc.SelectObject(pOld);
        EXPECT_TRUE(client.PtInRect(endRect.TopLeft()) && endRect.right <= client.right &&
                    endRect.bottom <= client.bottom + 1)
            << "the end lies inside the cell's edit";
        EXPECT_TRUE(cell.PtInRect(edit.TopLeft() + at));
        EXPECT_EQ(0, TextDiffersFrom(shown, edit.TopLeft() + at, pEdit->GetFont(), end))
            << "\"" << (LPCSTR)end << "\" is drawn at the end of the cell";
        m_pGrid->CancelRecord();
        PumpMessages(50);
    }
}

// A table longer than its window (60 sets): the vertical bar's thumb stands at the top of the bar
// after Ctrl+Home and at its bottom after Ctrl+End, and the thumb dragged to the middle of the bar
// takes the table to its middle rows.
TEST_F(ProfileTable, LongTableThumbFollowsAndDrags)
{
    const int kSets = 60;
    std::string text;
    for (int n = 1; n <= kSets; n++)
        text += SetLine(n);
    WriteFile(text);
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    const ROWCOL nRows = m_pGrid->GetRowCount();
    ASSERT_EQ(kSets + 1u, nRows) << "the sets and the append row";
    MakeCurrent(3, 1);
    using namespace scroll_bar_input;
    const int nArrow = ::GetSystemMetrics(SM_CYVSCROLL);

    QueueKeyWith(VK_CONTROL, VK_HOME);
    FrameworkPump(300);
    ASSERT_EQ(1u, m_pGrid->GetTopRow());
    const VerticalBar atTop = VerticalBarOf(m_pGrid->m_hWnd);
    ASSERT_GT(atTop.bar.Height(), 4 * nArrow) << "the bar is shown";
    ASSERT_GT(atTop.nThumbBottom, atTop.nThumbTop);
    EXPECT_NEAR(atTop.bar.top + nArrow, atTop.nThumbTop, 2) << "the thumb at the top";

    QueueKeyWith(VK_CONTROL, VK_END);
    FrameworkPump(300);
    ASSERT_GT(m_pGrid->GetTopRow(), nRows / 2) << "Ctrl+End goes to the last rows";
    const VerticalBar atEnd = VerticalBarOf(m_pGrid->m_hWnd);
    EXPECT_NEAR(atEnd.bar.bottom - nArrow, atEnd.nThumbBottom, 2) << "the thumb at the bottom";

    DragThumbTo(atEnd, atEnd.bar.CenterPoint().y);
    FrameworkPump(400);
    EXPECT_GT(m_pGrid->GetTopRow(), nRows * 2 / 10) << "the middle rows";
    EXPECT_LT(m_pGrid->GetTopRow(), nRows * 6 / 10) << "the middle rows";
}
