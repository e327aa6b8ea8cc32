/*
 * Checks how TFlowLayout places fixed-size child widgets in rows: wrapping when the next child
 * would cross the box width, horizontal and vertical gaps, the direction and justify settings, the
 * height it reports for a width, and what happens when a widget is docked into a flow parent.
 * TFlowFixture builds the box, the layout and its children, and every test reads the results back
 * through widget positions or sizes.
 */
#include "ui/toolkit/flow_layout.h"

#include "ui/toolkit/dock_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace tarvane {
namespace {

// Owns the container widget. The layout and the children are parented to Box, so they go away with
// the fixture.
struct TFlowFixture {
    QWidget Box;
    TFlowLayout* Flow;
    std::vector<QWidget*> Children;

    // The box is made 400 high, more than any test needs, so only the width decides where lines
    // wrap. Children are added with TAlignLayout::None, so the flow layout alone places them.
    TFlowFixture(int AWidth, int ACount, QSize AChildSize, int AHGap, int AVGap) {
        Box.resize(AWidth, 400);
        Flow = new TFlowLayout(&Box);
        Flow->SetHorizontalGap(AHGap);
        Flow->SetVerticalGap(AVGap);
        for (int i = 0; i < ACount; ++i) {
            auto* child = new QWidget(&Box);
            child->resize(AChildSize);
            Flow->AddWidget(child, TAlignLayout::None);
            Children.push_back(child);
        }
    }

    std::vector<QPoint> Positions() const {
        std::vector<QPoint> positions;
        for (QWidget* child : Children)
            positions.push_back(child->pos());
        return positions;
    }
};

TEST(FlowLayout, WrapsTilesIntoLinesWithTheGapsBetweenThem) {
    TFlowFixture fixture(300, 4, QSize(88, 88), 32, 32);
    // 88 + 32 = 120 gives the second tile's x. A third tile would end at 240 + 88 = 328, past 300,
    // so it wraps to y = 88 + 32 = 120.
    EXPECT_EQ(fixture.Positions(), (std::vector<QPoint>{{0, 0}, {120, 0}, {0, 120}, {120, 120}}));
    for (QWidget* child : fixture.Children)
        EXPECT_EQ(child->size(), QSize(88, 88));
}

TEST(FlowLayout, JustifiesFullLinesAndTheLastLineEachByItsOwnSetting) {
    struct TCase {
        const char* Name;
        TFlowDirection Direction;
        TFlowJustify Justify;
        TFlowJustify LastLine;
        // Three tiles take 3 * 80 + 2 * 10 = 260 of 300, and a fourth would end at 350. Justify
        // spreads the 40 spare as 20 more per gap (0, 110, 220). Center on the last line shifts it
        // by 130 / 2 = 65. Right to left mirrors the left positions.
        std::vector<int> X; // three items in the full line (40 to spare), two in the last (130 to spare)
    };
    const std::vector<TCase> cases = {
        {"left", TFlowDirection::LeftToRight, TFlowJustify::Left, TFlowJustify::Left, {0, 90, 180, 0, 90}},
        {"right, last left",
         TFlowDirection::LeftToRight,
         TFlowJustify::Right,
         TFlowJustify::Left,
         {40, 130, 220, 0, 90}},
        {"center, last right",
         TFlowDirection::LeftToRight,
         TFlowJustify::Center,
         TFlowJustify::Right,
         {20, 110, 200, 130, 220}},
        {"justify, last center",
         TFlowDirection::LeftToRight,
         TFlowJustify::Justify,
         TFlowJustify::Center,
         {0, 110, 220, 65, 155}},
        {"right to left",
         TFlowDirection::RightToLeft,
         TFlowJustify::Left,
         TFlowJustify::Left,
         {220, 130, 40, 220, 130}},
    };
    for (const TCase& c : cases) {
        TFlowFixture fixture(300, 5, QSize(80, 80), 10, 5);
        fixture.Flow->SetDirection(c.Direction);
        fixture.Flow->SetJustify(c.Justify);
        fixture.Flow->SetJustifyLastLine(c.LastLine);
        std::vector<int> x;
        std::vector<int> y;
        for (const QPoint& position : fixture.Positions()) {
            x.push_back(position.x());
            y.push_back(position.y());
        }
        EXPECT_EQ(x, c.X) << c.Name;
        // Every case gives the second line y = 80 + 5 = 85, so the settings only move items along
        // x.
        EXPECT_EQ(y, (std::vector<int>{0, 0, 0, 85, 85})) << c.Name;
    }
}

TEST(FlowLayout, HeightForWidthCountsTheLinesAndHiddenChildrenTakeNoPlace) {
    TFlowFixture fixture(300, 5, QSize(80, 80), 10, 5);
    // Two lines give 80 + 5 + 80 = 165. At width 1000 all five fit on one line (5 * 80 + 4 * 10 =
    // 440), so the height is one tile.
    EXPECT_EQ(fixture.Flow->heightForWidth(300), 165);
    EXPECT_EQ(fixture.Flow->heightForWidth(1000), 80);
    fixture.Children[0]->hide();
    fixture.Children[1]->hide();
    // Realign is called after hiding so the positions checked below are recomputed. The three
    // visible tiles then fit on one line, starting at the origin.
    fixture.Flow->Realign();
    EXPECT_EQ(fixture.Flow->heightForWidth(300), 80);
    EXPECT_EQ(fixture.Children[2]->pos(), QPoint(0, 0));
}

TEST(FlowLayout, DockingIntoAFlowParentKeepsTheChildsSize) {
    TFlowFixture fixture(300, 1, QSize(80, 80), 10, 5);
    auto* docked = new QWidget(&fixture.Box);
    docked->resize(30, 20);
    // Dock returns the flow layout the widget joined. Although Client is asked for, the docked
    // widget keeps its 30x20 size and follows the first tile at 80 + 10 = 90.
    EXPECT_EQ(Dock(docked, TAlignLayout::Client), fixture.Flow);
    EXPECT_EQ(docked->geometry(), QRect(90, 0, 30, 20));
}

} // namespace
} // namespace tarvane
