// The profile table's tab on a profile file that refuses the edit: the table shows what the file
// holds, and the same edit is stored once the file takes it.
#include "ProfileTableFixture.h"
#include "grid/core/BrowseParam.h"
#include "station/record/IRProfilRecord.h"
#include <functional>

using namespace testing_support;
using namespace dialogs_test;
using namespace profile_table;

// An edit the file cannot take (it is write-protected) is refused with a message naming the file,
// and the table shows what the file holds: a typed cell its stored value, no new set, a deleted
// row back in its place, the current cell on the set it stood on or on the line for a new set.
// Once the file can be written, the same edit is stored.
TEST_F(ProfileTable, AnEditTheFileRefusesLeavesTheTableAsTheFileHoldsIt)
{
    const struct
    {
        const char* name;
        std::function<void()> edit;
        std::string stored; // the file after the same edit on a writable file
        ROWCOL nCurrentRow; // where the current cell stands after the refusal (a key that left a
                            // row moves on all the same)
    } cases[] = {
        {"a typed cell",
         [this] {
             MakeCurrent(1, 4);
             Type("210");
             PressKey(VK_DOWN);
         },
         SetLine(1, "210") + FiveSets().substr(SetLine(1).size()), 2},
        {"a new row",
         [this] {
             MakeCurrent(6, 1);
             Type("neu");
             PressKey(VK_UP);
         },
         "", 5},
        {"a deleted row",
         [this] {
             ClickCell(2, 0);
             PressKey(VK_DELETE);
         },
         SetLine(1) + SetLine(3) + SetLine(4) + SetLine(5), 2},
        // Row 5 added to the highlight with Ctrl and taken out again: the current cell stays on
        // it, below the deleted row.
        {"a deleted row above the current cell",
         [this] {
             ClickCell(2, 0);
             dialogs_test::ClickAt(ScreenPoint(5, 0), false, VK_CONTROL);
             PumpMessages(::GetDoubleClickTime() + 30);
             dialogs_test::ClickAt(ScreenPoint(5, 0), false, VK_CONTROL);
             PressKey(VK_DELETE);
         },
         SetLine(1) + SetLine(3) + SetLine(4) + SetLine(5), 5},
        // The same with the line for a new set: the current cell goes back there.
        {"a deleted row, the current cell on the line for a new set",
         [this] {
             ClickCell(2, 0);
             dialogs_test::ClickAt(ScreenPoint(6, 0), false, VK_CONTROL);
             PumpMessages(::GetDoubleClickTime() + 30);
             dialogs_test::ClickAt(ScreenPoint(6, 0), false, VK_CONTROL);
             PressKey(VK_DELETE);
         },
         SetLine(1) + SetLine(3) + SetLine(4) + SetLine(5), 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(FiveSets());
        ASSERT_NO_FATAL_FAILURE(OpenTable());
        ASSERT_TRUE(::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
        {
            MessageBoxes boxes;
            boxes.Expect(IDOK, "Die \xC4nderung der Profiltabelle wurde nicht gespeichert.");
            c.edit();
            PumpMessages(100);
            EXPECT_EQ(0u, boxes.Pending());
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find(m_path)) << boxes.Shown()[0].text;
        }
        ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(FiveSets(), File());
        EXPECT_EQ(CGXBrowseParam::modeNone, m_pGrid->GetEditMode());
        ASSERT_EQ(5, m_pGrid->GetProfilRecord()->GetSetCount());
        EXPECT_EQ(6u, m_pGrid->GetRowCount()) << "the five sets and one row for a new set";
        for (int n = 1; n <= 5; n++)
        {
            EXPECT_STREQ(("Board " + std::to_string(n)).c_str(), m_pGrid->GetComposedValueText(n, 1)) << n;
            EXPECT_STREQ("150", m_pGrid->GetComposedValueText(n, 4)) << n;
            EXPECT_STREQ(("Board " + std::to_string(n)).c_str(),
                         m_pGrid->GetProfilRecord()->GetCellText(n, 1));
            EXPECT_STREQ("150", m_pGrid->GetProfilRecord()->GetCellText(n, 4));
        }
        EXPECT_EQ(0, DiffersFromAFreshPaint(1));
        ROWCOL nRow = 0, nCol = 0;
        EXPECT_TRUE(m_pGrid->GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.nCurrentRow, nRow);

        // Writable again, the same edit is stored.
        c.edit();
        PumpMessages(100);
        if (c.stored.empty())
        {
            EXPECT_EQ(0u, File().find(FiveSets() + "neu;"));
        }
        else
        {
            EXPECT_EQ(c.stored, File());
        }
    }
}
