/*
 * Checks the shared layout of the list-editing frames: a bold header at the top, the grid in the
 * middle and a transparent button bar along the bottom holding Add, Remove, Refresh and Clear. A
 * parameterized suite runs the same geometry checks on each concrete frame, with the factory and
 * the expected header text taken from TFrameCase. A separate test checks the two-column
 * LANGUAGE/VALUE heading on five of the frames.
 */
#include "ui/editor/list_frame.h"

#include "ui/editor/ingredients_frame.h"
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"
#include "ui/editor/visual_items_frame.h"
#include "ui/toolkit/shapes.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace tarvane {
namespace {

// One parameter row: the test-name suffix, a factory returning a new frame that the caller owns,
// and the header expected before loading.
struct TFrameCase {
    const char* Name;
    std::function<TTarvaneInventoryListFrame*()> Make;
    // The header text before anything was loaded.
    const char* Header;
};

class ListFrameLayoutTest : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(ListFrameLayoutTest, HeaderOnTopGridInBetweenAndButtonBarAtTheBottom) {
    // unique_ptr takes ownership of the raw pointer from Make, so the unparented frame is deleted
    // when the test ends.
    std::unique_ptr<TTarvaneInventoryListFrame> frame(GetParam().Make());
    frame->show();
    EXPECT_EQ(frame->size(), QSize(640, 224));
    EXPECT_EQ(TTarvaneInventoryListFrame::DefaultMargins(), QMargins(0, 16, 0, 0));

    QLabel* header = frame->HeaderLabel();
    EXPECT_EQ(header->text(), GetParam().Header);
    EXPECT_TRUE(header->font().bold());
    // The header is inset 8 from the left and top and is 32 high; 8 + 632 reaches the right edge
    // at 640.
    EXPECT_EQ(header->geometry(), QRect(8, 8, 632, 32));

    TRectangleShape* bar = frame->Grp_Buttons();
    // The bar is 50 high and sits flush with the bottom: y = 224 - 50 = 174.
    EXPECT_EQ(bar->geometry(), QRect(0, 224 - 50, 640, 50));
    EXPECT_FALSE(bar->Fill().alpha());
    EXPECT_FALSE(bar->Stroke().alpha());

    QTableWidget* grid = frame->Grid();
    // The header ends at 8 + 32 = 40 and the grid starts 8 below it at 48, filling down to the
    // bar: height 224 - 48 - 50 = 126.
    EXPECT_EQ(grid->geometry(), QRect(0, 48, 640, 224 - 48 - 50));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 32);
    EXPECT_NE(grid->focusPolicy(), Qt::NoFocus);

    // Add and Remove from the left, Clear at the far right with Refresh left of it.
    const struct {
        QToolButton* Button;
        const char* Text;
        const char* Style;
        int X;
    } buttons[] = {{frame->Btn_Add(), "Add", "additembutton", 0},
                   {frame->Btn_Remove(), "Remove", "deleteitembutton", 80},
                   {frame->Btn_Refresh(), "Refresh", "refreshtoolbutton", 640 - 160},
                   {frame->Btn_Clear(), "Clear", "cleareditbutton", 640 - 80}};
    // Each button is 80 wide, so Remove starts at 80, and Refresh at 480 ends exactly where Clear
    // starts at 560.
    for (const auto& button : buttons) {
        EXPECT_EQ(button.Button->parentWidget(), bar);
        EXPECT_EQ(button.Button->text(), button.Text);
        EXPECT_EQ(TTarvaneInventoryListFrame::StyleLookup(button.Button), button.Style);
        EXPECT_EQ(button.Button->geometry(), QRect(button.X, 0, 80, 50)) << button.Text;
    }
}

// The name lambda turns each case's Name into the test suffix, so a failure reads, for example,
// Frames/ListFrameLayoutTest.HeaderOnTopGridInBetweenAndButtonBarAtTheBottom/Ingredients.
INSTANTIATE_TEST_SUITE_P(
    Frames, ListFrameLayoutTest,
    ::testing::Values(
        TFrameCase{"Ingredients", [] { return new TTarvaneInventoryIngredientsFrame(); }, "Parameters"},
        TFrameCase{"Dependencies", [] { return new TTarvaneInventoryDependenciesFrame(); }, "Parameters"},
        TFrameCase{"ResultItems", [] { return new TTarvaneInventoryResultItemsFrame(); }, "Parameters"},
        TFrameCase{"Parameters", [] { return new TTarvaneInventoryParametersFrame(); }, "Parameters"},
        TFrameCase{"Translations", [] { return new TTarvaneInventoryTranslationFrame(); }, "Translations"},
        TFrameCase{"VisualItems", [] { return new TTarvaneInventoryVisualItemsFrame(); }, "Visual Representations"}),
    [](const ::testing::TestParamInfo<TFrameCase>& AInfo) { return AInfo.param.Name; });

// Covers five of the six frames; the visual-items frame is not checked here.
TEST(ListFrameColumns, TheIngredientAndMapFramesHeadTheirTwoColumnsLanguageAndValue) {
    const std::vector<std::function<TTarvaneInventoryListFrame*()>> makers = {
        [] { return new TTarvaneInventoryIngredientsFrame(); }, [] { return new TTarvaneInventoryDependenciesFrame(); },
        [] { return new TTarvaneInventoryResultItemsFrame(); }, [] { return new TTarvaneInventoryParametersFrame(); },
        [] { return new TTarvaneInventoryTranslationFrame(); }};
    for (const auto& make : makers) {
        std::unique_ptr<TTarvaneInventoryListFrame> frame(make());
        SCOPED_TRACE(frame->metaObject()->className());
        QTableWidget* grid = frame->Grid();
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "LANGUAGE");
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "VALUE");
        // The first column keeps the header's default section width, while the second is fixed at
        // 324.
        EXPECT_EQ(grid->columnWidth(0), grid->horizontalHeader()->defaultSectionSize());
        EXPECT_EQ(grid->columnWidth(1), 324);
        EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

} // namespace
} // namespace tarvane
