/*
 * Tests Dock and its TChildLayout, which place a parent's children by alignment in the way
 * VCL-style Align works. Each Dock call records a child with its alignment and margins on the
 * parent's layout, creating the layout on first use. Placement runs in passes by alignment,
 * MostTop and MostBottom first, then Top, Bottom, Left, Right and Client, with docking order
 * deciding inside a pass. The layout follows later resizes, hides, shows and deletions of children
 * and of the parent. It also reports a size hint equal to the docked extent.
 */
#include "ui/toolkit/dock_layout.h"

#include "platform/exceptions.h"
#include "sandbox_inventory.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace tarvane {
namespace {

using testing::ProcessEvents;

// Creates a child of AParent with a given size. The child is owned by the parent through Qt's
// object tree, so the tests never delete it.
QWidget* Child(QWidget* AParent, int AWidth, int AHeight) {
    auto* child = new QWidget(AParent);
    child->resize(AWidth, AHeight);
    return child;
}

TEST(DockLayout, PlacesControlsInPassesByAlignmentAndInDockingOrderWithinAPass) {
    struct TCase {
        const char* Name;
        TAlignLayout Align;
        QMargins Margins;
        QSize Size;
        QRect Expected;
    };
    // In a 400 x 300 parent, docked in this order. The MostBottom control is docked last but placed
    // before every Top and Bottom one.
    const std::vector<TCase> cases = {
        {"most top", TAlignLayout::MostTop, QMargins(), QSize(10, 20), QRect(0, 0, 400, 20)},
        {"top with margins 8", TAlignLayout::Top, Margins(8), QSize(10, 30), QRect(8, 28, 384, 30)},
        {"second top", TAlignLayout::Top, QMargins(), QSize(10, 10), QRect(0, 66, 400, 10)},
        {"bottom", TAlignLayout::Bottom, QMargins(4, 0, 4, 6), QSize(10, 40), QRect(4, 242, 392, 40)},
        {"left", TAlignLayout::Left, QMargins(), QSize(50, 10), QRect(0, 76, 50, 166)},
        {"right", TAlignLayout::Right, QMargins(0, 0, 10, 0), QSize(60, 10), QRect(330, 76, 60, 166)},
        {"client", TAlignLayout::Client, Margins(2), QSize(10, 10), QRect(52, 78, 276, 162)},
        {"most bottom", TAlignLayout::MostBottom, QMargins(), QSize(10, 12), QRect(0, 288, 400, 12)},
        {"none", TAlignLayout::None, QMargins(), QSize(33, 44), QRect(5, 6, 33, 44)},
    };
    QWidget parent;
    parent.resize(400, 300);
    std::vector<QWidget*> children;
    for (const TCase& c : cases) {
        QWidget* child = Child(&parent, c.Size.width(), c.Size.height());
        // A None child is not placed, so it keeps its own position and size.
        if (c.Align == TAlignLayout::None)
            child->move(5, 6);
        Dock(child, c.Align, c.Margins);
        children.push_back(child);
    }
    // Traced in the 400 x 300 parent. MostTop takes y 0-19 and MostBottom takes 288-299. The
    // margin-8 Top sits at (8, 28), 384 wide, leaving the next row at 66, and the second Top
    // leaves 76. Bottom: 288 - 6 - 40 gives y 242. Left and Right span 76 to 242, which is 166
    // high, and Right's x is 400 - 10 - 60 = 330. Client fills 50..330 by 76..242, less 2 on every
    // side: (52, 78, 276, 162).
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(children[i]->geometry(), cases[i].Expected) << cases[i].Name;
}

TEST(DockLayout, ContentsFillsTheWholeParentAndCenterKeepsItsSize) {
    QWidget parent;
    parent.resize(200, 100);
    QWidget* top = Child(&parent, 10, 30);
    Dock(top, TAlignLayout::Top);
    QWidget* contents = Child(&parent, 10, 10);
    // Contents ignores the Top child and fills the whole parent less its margin, and it takes no
    // space away from later controls.
    Dock(contents, TAlignLayout::Contents, Margins(1));
    QWidget* center = Child(&parent, 40, 20);
    Dock(center, TAlignLayout::Center);
    EXPECT_EQ(contents->geometry(), QRect(1, 1, 198, 98));
    EXPECT_EQ(center->geometry(), QRect(80, 55, 40, 20)); // centred in the 200 x 70 below the top one
}

TEST(DockLayout, RedockingChangesAlignmentAndMarginsButKeepsThePlaceInOrder) {
    QWidget parent;
    parent.resize(100, 100);
    QWidget* first = Child(&parent, 10, 10);
    QWidget* second = Child(&parent, 10, 20);
    Dock(first, TAlignLayout::Top);
    Dock(second, TAlignLayout::Top);
    // Docking a child a second time updates its alignment and margins in place. First therefore
    // stays ahead of second: 5 + 10 + 5 puts second at y 20.
    Dock(first, TAlignLayout::Top, Margins(5));
    EXPECT_EQ(first->geometry(), QRect(5, 5, 90, 10));
    EXPECT_EQ(second->geometry(), QRect(0, 20, 100, 20));
    auto* layout = ChildLayoutOf(&parent);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->AlignOf(first), TAlignLayout::Top);
    EXPECT_EQ(layout->MarginsOf(first), Margins(5));
    // Redocking does not add a second layout entry.
    EXPECT_EQ(layout->count(), 2);
}

TEST(DockLayout, FollowsChildrenThatAreResizedHiddenShownOrDestroyed) {
    QWidget window;
    window.resize(200, 200);
    QWidget* first = Child(&window, 10, 30);
    QWidget* second = Child(&window, 10, 40);
    QWidget* third = Child(&window, 10, 10);
    for (QWidget* child : {first, second, third})
        Dock(child, TAlignLayout::Top);
    window.show();
    ProcessEvents();
    // Tops stack as 30 + 40, so the third child starts at 70.
    EXPECT_EQ(third->y(), 70);

    first->resize(first->width(), 50);
    ProcessEvents();
    // Growing the first child to 50 pushes the others down by 20.
    EXPECT_EQ(second->y(), 50);
    EXPECT_EQ(third->y(), 90);

    second->hide();
    ProcessEvents();
    // A hidden child takes no space, and showing it again restores its slot.
    EXPECT_EQ(third->y(), 50);

    second->show();
    ProcessEvents();
    EXPECT_EQ(third->y(), 90);

    delete second;
    ProcessEvents();
    // Deleting a child also removes its entry from the layout.
    EXPECT_EQ(third->y(), 50);
    EXPECT_EQ(ChildLayoutOf(&window)->count(), 2);
}

TEST(DockLayout, ParentResizeRearrangesTheDockedControls) {
    QWidget window;
    window.resize(300, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 100, 100);
    QWidget* bottom = Child(panel, 10, 20);
    Dock(bottom, TAlignLayout::Bottom);
    window.show();
    ProcessEvents();
    panel->resize(150, 250);
    ProcessEvents();
    // The bottom child follows the panel's new size: y = 250 - 20, at full width.
    EXPECT_EQ(bottom->geometry(), QRect(0, 230, 150, 20));
}

TEST(DockLayout, ControlDockedIntoAShownParentIsShown) {
    QWidget window;
    window.resize(100, 100);
    window.show();
    QWidget* child = Child(&window, 10, 10);
    Dock(child, TAlignLayout::Top);
    // Docking into a shown parent shows the child, but a child that was hidden explicitly stays
    // hidden.
    EXPECT_TRUE(child->isVisible());

    QWidget* hidden = Child(&window, 10, 10);
    hidden->hide();
    Dock(hidden, TAlignLayout::Top);
    EXPECT_FALSE(hidden->isVisible());
}

TEST(DockLayout, SizeHintIsTheDockedExtentSoScrollAreasCanScroll) {
    QWidget parent;
    parent.resize(50, 50);
    QWidget* first = Child(&parent, 10, 30);
    QWidget* second = Child(&parent, 10, 40);
    QWidget* left = Child(&parent, 25, 10);
    Dock(first, TAlignLayout::MostTop, Margins(8));
    Dock(second, TAlignLayout::Top);
    Dock(left, TAlignLayout::Left, QMargins(3, 0, 2, 0));
    // Height 8 + 30 + 8 for the margined MostTop plus 40 for the Top gives 86. Width 3 + 25 + 2
    // for the Left gives 30.
    EXPECT_EQ(parent.sizeHint(), QSize(30, 86));
    // The minimum size stays 0 x 0, so the parent can still be shrunk below the hint.
    EXPECT_EQ(ChildLayoutOf(&parent)->minimumSize(), QSize(0, 0));
}

TEST(DockLayout, DockRefusesAControlWithoutParentOrAParentWithAnotherLayout) {
    QWidget orphan;
    // Dock needs a parent, and it refuses a parent that already has another kind of layout.
    EXPECT_THROW(Dock(&orphan, TAlignLayout::Top), EArgumentError);

    QWidget parent;
    new QVBoxLayout(&parent);
    QWidget* child = Child(&parent, 10, 10);
    EXPECT_THROW(Dock(child, TAlignLayout::Top), EArgumentError);
}

} // namespace
} // namespace tarvane
