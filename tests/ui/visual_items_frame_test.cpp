/*
 * Tests the editor frame that lists the inventory's visual items in a grid and edits them through
 * toolbar buttons and cell edits. The fixture loads three items into the frame and counts the
 * frame's OnChanged and OnUpdated callbacks. Tests then compare the grid, the inventory's
 * collection and these counts. TScriptedDialogs plays the confirmation and input dialogs: answers
 * are queued before the button is clicked and the questions asked are recorded. Helpers such as
 * EditCell and ClickRow take the row first, while the frame's Cell takes the column first.
 */
#include "ui/editor/visual_items_frame.h"

#include "list_frame_helpers.h"
#include "model/inventory.h"
#include "ui/toolkit/scripted_dialogs.h"
#include "ui/toolkit/shapes.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>

#include <string>
#include <vector>

namespace tarvane {
namespace {

using testing::Click;
using testing::ClickRow;
using testing::EditCell;
using testing::Rows;
using TKind = TScriptedDialogs::TKind;
using TTable = std::vector<std::vector<std::string>>;

// The inventory's visual items as (name, LOD 0) pairs in collection order.
std::vector<std::vector<std::string>> ItemsOf(const TTarvaneInventory& AInventory) {
    // Each entry holds five fields in the order name, LOD 0, LOD 1, LOD 2, model file, matching
    // the TTable rows the tests write.
    std::vector<std::vector<std::string>> items;
    for (const TTarvaneInventoryVisualItem* item : *AInventory.VisualItems())
        items.push_back(
            {item->DisplayName(), item->ImageLOD0(), item->ImageLOD1(), item->ImageLOD2(), item->ModelFile()});
    return items;
}

// Three visual items a, b, c with a picture and model file named after them.
class VisualItemsFrameTest : public ::testing::Test {
protected:
    // The items are added before SetInventory, so the frame's first load already shows three rows.
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            const std::string n = name;
            FInventory.AddVisualItem(-1, n, n + "0.png", n + "1.png", n + "2.png", n + ".obj");
        }
        // OnChanged and OnUpdated are counted separately. The tests show that moves and dialogs
        // raise OnChanged, while cell edits raise both.
        FFrame.SetOnChanged([this] { ++FChanges; });
        // Every OnUpdated must come from the frame itself.
        FFrame.SetOnUpdated([this](QObject* ASender) {
            EXPECT_EQ(ASender, &FFrame);
            ++FUpdates;
        });
        FFrame.show();
        FFrame.SetInventory(&FInventory);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TTarvaneInventoryVisualItem* item : *FInventory.VisualItems())
            names.push_back(item->DisplayName());
        return names;
    }

    // Declared before the frame, so the scripted dialogs exist before the frame is built and are
    // destroyed after it.
    TScriptedDialogs FDialogs;
    TTarvaneInventory FInventory;
    TTarvaneInventoryVisualItemsFrame FFrame;
    int FChanges = 0;
    int FUpdates = 0;
};

TEST_F(VisualItemsFrameTest, ShowsSevenColumnsOfWhichOnlyIndexIsReadOnly) {
    struct TColumn {
        const char* Header;
        int Width;
    };
    const std::vector<TColumn> columns = {{"Index", 64},        {"Preview", 64},      {"ID", 128},
                                          {"Image LOD 0", 144}, {"Image LOD 1", 144}, {"Image LOD 2", 144},
                                          {"ModelFile", 144}};
    QTableWidget* grid = FFrame.Grd_VisualItems();
    ASSERT_EQ(grid->columnCount(), 7);
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(grid->horizontalHeaderItem(col)->text(), columns[col].Header);
        EXPECT_EQ(grid->columnWidth(col), columns[col].Width) << columns[col].Header;
        // Only the Index column is read-only. The test checks the flags on row 0 only.
        EXPECT_EQ(bool(grid->item(0, col)->flags() & Qt::ItemIsEditable), col != 0) << columns[col].Header;
    }
    EXPECT_EQ(FFrame.Lbl_VisualItemsHdr()->text(), "Visual Representations");
    // The Preview column holds no text, and the Index column numbers the rows from 0.
    EXPECT_EQ(Rows(FFrame), (TTable{{"0", "", "a", "a0.png", "a1.png", "a2.png", "a.obj"},
                                    {"1", "", "b", "b0.png", "b1.png", "b2.png", "b.obj"},
                                    {"2", "", "c", "c0.png", "c1.png", "c2.png", "c.obj"}}));

    // Buttons from the left: Add, Remove, ^, #; at the right Refresh, then Clear at the far right.
    std::vector<std::pair<QToolButton*, QString>> buttons = {
        {FFrame.Btn_Add(), "additembutton"},         {FFrame.Btn_Remove(), "deleteitembutton"},
        {FFrame.Btn_Upwards(), "arrowuptoolbutton"}, {FFrame.Btn_Downwards(), "arrowdowntoolbutton"},
        {FFrame.Btn_Refresh(), "refreshtoolbutton"}, {FFrame.Btn_Clear(), "cleareditbutton"}};
    // Each button must lie to the right of the one before it, which checks the order Add, Remove,
    // ^, #, Refresh, Clear.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(TTarvaneInventoryListFrame::StyleLookup(buttons[i].first), buttons[i].second);
        EXPECT_EQ(buttons[i].first->size(), QSize(80, 50));
        if (i > 0) {
            EXPECT_LT(buttons[i - 1].first->x(), buttons[i].first->x()) << buttons[i].second.toStdString();
        }
    }
    EXPECT_EQ(FFrame.Btn_Upwards()->text(), "^");
    EXPECT_EQ(FFrame.Btn_Downwards()->text(), "#");
    // Clear's right edge is the group's last pixel column, so it sits flush at the far right.
    EXPECT_EQ(FFrame.Btn_Clear()->geometry().right(), FFrame.Grp_Buttons()->width() - 1);

    // Loading an inventory with no visual items leaves no rows.
    TTarvaneInventory empty;
    FFrame.SetInventory(&empty);
    EXPECT_EQ(FFrame.RowCount(), 0);
}

TEST_F(VisualItemsFrameTest, EditingACellRebuildsTheCollectionInGridOrderAndRaisesOnUpdatedOnce) {
    // Row 1 and column 3 are b's LOD 0 cell. The whole collection is rewritten from the grid, and
    // a single edit counts as one update and one change.
    EditCell(FFrame, 1, 3, "new.png");
    EXPECT_EQ(ItemsOf(FInventory), (TTable{{"a", "a0.png", "a1.png", "a2.png", "a.obj"},
                                           {"b", "new.png", "b1.png", "b2.png", "b.obj"},
                                           {"c", "c0.png", "c1.png", "c2.png", "c.obj"}}));
    EXPECT_EQ(FUpdates, 1);
    EXPECT_EQ(FChanges, 1);

    // Text typed into Preview is not kept.
    EditCell(FFrame, 0, 1, "look");
    // Cell takes the column first, so this reads the Preview cell of row 0, which stays empty.
    EXPECT_EQ(FFrame.Cell(1, 0), "");
    EXPECT_EQ(FUpdates, 2);

    // A load raises nothing.
    FFrame.LoadVisualItems(&FInventory);
    // A direct LoadVisualItems call leaves the counters unchanged.
    EXPECT_EQ(FUpdates, 2);
}

// Each case rebuilds a, b, c and clears the selection before selecting a row in the ID column and
// clicking one arrow button. The table shows that moves at the edges and with nothing selected
// change neither the order nor the selection. After every move the Index column is renumbered 0,
// 1, 2.
TEST_F(VisualItemsFrameTest, UpwardsAndDownwardsMoveTheSelectedItemAndKeepItSelected) {
    struct TCase {
        const char* Name;
        int Row;
        bool Up;
        std::vector<std::string> Order;
        int SelectedAfter;
    };
    const std::vector<TCase> cases = {
        {"third row up", 2, true, {"a", "c", "b"}, 1},       {"first row down", 0, false, {"b", "a", "c"}, 1},
        {"first row up", 0, true, {"a", "b", "c"}, 0},       {"last row down", 2, false, {"a", "b", "c"}, 2},
        {"nothing selected", -1, true, {"a", "b", "c"}, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing and reloading the collection inside the loop adds nothing to either counter, as
        // the final counts show.
        FInventory.ClearVisualItems();
        for (const char* name : {"a", "b", "c"})
            FInventory.AddVisualItem(-1, name, "", "", "", "");
        FFrame.LoadVisualItems(&FInventory);
        FFrame.SelectRow(-1);
        if (c.Row >= 0)
            ClickRow(FFrame, c.Row, 2);
        Click(c.Up ? FFrame.Btn_Upwards() : FFrame.Btn_Downwards());
        EXPECT_EQ(Names(), c.Order);
        EXPECT_EQ(FFrame.SelectedRow(), c.SelectedAfter);
        std::vector<std::string> shown;
        for (int row = 0; row < FFrame.RowCount(); ++row) {
            EXPECT_EQ(FFrame.Cell(0, row), std::to_string(row));
            shown.push_back(FFrame.Cell(2, row));
        }
        EXPECT_EQ(shown, c.Order);
    }
    // Only the two cases that really moved an item raise OnChanged, and no case raises OnUpdated.
    EXPECT_EQ(FUpdates, 0) << "moving is no apply";
    EXPECT_EQ(FChanges, 2);
}

// Three answers are queued for three clicks: all fields empty, a filled item, and a cancel. The
// two accepted dialogs each append one item, giving 3 + 2 = 5 and two changes. The cancelled
// dialog appends nothing.
TEST_F(VisualItemsFrameTest, AddAppendsWhatTheDialogGave) {
    FDialogs.AnswerInput({"", "", "", "", ""});
    FDialogs.AnswerInput({"d", "d0", "d1", "d2", "d.obj"});
    FDialogs.CancelInput();
    Click(FFrame.Btn_Add());
    Click(FFrame.Btn_Add());
    Click(FFrame.Btn_Add());
    const TScriptedDialogs::TCall& call = FDialogs.Calls()[0];
    EXPECT_EQ(call.Text, "Please fill in you item representations ...");
    EXPECT_EQ(call.Fields,
              (std::vector<std::string>{"Name", "Image LOD 0", "Image LOD 1", "Image LOD 2", "Model File"}));
    // The dialog opens with five empty values.
    EXPECT_EQ(call.Values, std::vector<std::string>(5));
    EXPECT_EQ(ItemsOf(FInventory).size(), 5u);
    EXPECT_EQ(ItemsOf(FInventory)[3], (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(ItemsOf(FInventory)[4], (std::vector<std::string>{"d", "d0", "d1", "d2", "d.obj"}));
    EXPECT_EQ(FFrame.RowCount(), 5);
    EXPECT_EQ(FChanges, 2);
    EXPECT_EQ(FUpdates, 0);
}

TEST_F(VisualItemsFrameTest, RemoveTakesTheSelectedItemEvenWhenAnEarlierOneHasTheSameName) {
    // Adds a fourth item whose name repeats the first one's, so removal must go by the selected
    // row and not by name.
    FInventory.AddVisualItem(-1, "a", "second-a.png", "", "", "");
    FFrame.LoadVisualItems(&FInventory);
    // With no row selected, Remove asks nothing.
    Click(FFrame.Btn_Remove());
    EXPECT_TRUE(FDialogs.Calls().empty()) << "no row selected: nothing is asked";

    ClickRow(FFrame, 3, 2);
    // The first Remove gets No and keeps all 4 items. The second gets Yes and removes row 3, the
    // added duplicate, leaving the original a, b, c.
    FDialogs.AnswerConfirm(TDialogAnswer::No);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Remove());
    EXPECT_EQ(FInventory.VisualItems()->Count(), 4);
    Click(FFrame.Btn_Remove());
    EXPECT_EQ(ItemsOf(FInventory), (TTable{{"a", "a0.png", "a1.png", "a2.png", "a.obj"},
                                           {"b", "b0.png", "b1.png", "b2.png", "b.obj"},
                                           {"c", "c0.png", "c1.png", "c2.png", "c.obj"}}));
    EXPECT_EQ(FFrame.RowCount(), 3);
    EXPECT_EQ(
        FDialogs.Texts(TKind::Confirm),
        std::vector<std::string>(
            2, "Do you really want to remove this visual item?\r\nCaution: this will automatically apply the result!"));
}

// The first Clear is refused and leaves 3 items. The second empties the collection and the grid.
// Only the applied clear counts as a change.
TEST_F(VisualItemsFrameTest, ClearEmptiesTheCollectionAfterYes) {
    FDialogs.AnswerConfirm(TDialogAnswer::No);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Clear());
    EXPECT_EQ(FInventory.VisualItems()->Count(), 3);
    Click(FFrame.Btn_Clear());
    EXPECT_EQ(FInventory.VisualItems()->Count(), 0);
    EXPECT_EQ(FFrame.RowCount(), 0);
    EXPECT_EQ(
        FDialogs.Texts(TKind::Confirm),
        std::vector<std::string>(
            2, "Do you really want to clear all visual items?\r\nCaution: this will automatically apply the result!"));
    EXPECT_EQ(FChanges, 1);
}

// A row is selected before Unload, so Remove and the move buttons would have a target on a loaded
// frame. Answers are queued for Add and the confirmations, yet after Unload no dialog is asked,
// the names stay a, b, c and neither counter moves.
TEST_F(VisualItemsFrameTest, AnUnloadedFrameIgnoresEveryButtonAndEdit) {
    ClickRow(FFrame, 1);
    FFrame.Unload();
    EXPECT_EQ(FFrame.Inventory(), nullptr);
    EXPECT_EQ(FFrame.RowCount(), 0);
    FDialogs.AnswerInput({"x", "", "", "", ""});
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    for (QToolButton* button : {FFrame.Btn_Add(), FFrame.Btn_Remove(), FFrame.Btn_Upwards(), FFrame.Btn_Downwards(),
                                FFrame.Btn_Clear(), FFrame.Btn_Refresh()})
        Click(button);
    // A direct end-of-edit call is ignored too.
    FFrame.GridEditingDone();
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(FChanges + FUpdates, 0);
}

} // namespace
} // namespace tarvane
