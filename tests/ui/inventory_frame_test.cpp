/*
 * Tests pin down how an inventory frame turns an inventory into child widgets: a group control per
 * inventory group, a band for items without a group, a tile per collectable placed under its
 * group's item owner, and badges made only on request. The fixture sets process-wide default
 * classes before each test and clears them afterwards, so a test that changes the defaults cannot
 * affect the next one. Every rebuild, whether from resize, alignment, inventory or update, must
 * delete all old children, and the tests observe this through QPointers going null. Click
 * dispatch, class overrides, conversion errors and teardown are covered as well.
 */
#include "ui/sandbox/inventory_frame.h"

#include "platform/exceptions.h"
#include "sandbox_inventory.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

namespace tarvane {
namespace {

using testing::ProcessEvents;
using testing::TSandboxInventory;

// A badge that counts its refreshes.
class TCountingNotify : public TInventoryItemNotifyControl {
public:
    using TInventoryItemNotifyControl::TInventoryItemNotifyControl;
    // Builds the class token that the frame uses to create this subclass; a later test checks that
    // the badge it creates really is a TCountingNotify.
    static TInventoryItemNotifyControlClass Class() {
        return TInventoryItemNotifyControlClass::Of<TCountingNotify>("TCountingNotify");
    }
    // Raised once per DoUpdateInstance call, so a single UpdateInstance on the owning control
    // should leave each badge at 1.
    int Updates = 0;

protected:
    // Counts first and then defers to the base, so the badge still refreshes the normal way.
    void DoUpdateInstance() override {
        ++Updates;
        TInventoryItemNotifyControl::DoUpdateInstance();
    }
};

// The base classes as process-wide defaults, taken away again after each test.
class InventoryFrameTest : public ::testing::Test {
protected:
    // The defaults are static and shared by every frame, so each frame built in a test picks up
    // these three classes unless the test overrides them.
    void SetUp() override {
        TInventoryFrame::SetDefaultClasses(TInventoryGroup::Class(), TInventoryCollectedItem::Class(),
                                           TInventoryItemNotifyControl::Class());
    }
    // Empty classes restore the unset state, so a test that changes the defaults leaves nothing
    // behind.
    void TearDown() override { TInventoryFrame::SetDefaultClasses({}, {}, {}); }

    // findChildren searches recursively, so badges inside tiles are included; holding each as a
    // QPointer lets a later check see which controls have been deleted.
    std::vector<QPointer<TCustomInventoryControl>> AllControls(const TInventoryFrame& AFrame) {
        std::vector<QPointer<TCustomInventoryControl>> controls;
        for (TCustomInventoryControl* control : AFrame.findChildren<TCustomInventoryControl*>())
            controls.emplace_back(control);
        return controls;
    }

    TSandboxInventory FSandbox;
};

// A frame without a parent keeps its 640x480 default; with a parent it takes the parent's full
// rectangle and is registered with Client alignment.
TEST_F(InventoryFrameTest, FrameIs640By480AndFillsItsOwner) {
    TInventoryFrame alone;
    EXPECT_EQ(alone.size(), QSize(640, 480));
    EXPECT_EQ(alone.ItemGroupAlign(), TAlignLayout::Top);
    EXPECT_EQ(alone.ItemAlign(), TAlignLayout::None);
    EXPECT_FALSE(alone.GroupClass());

    QWidget owner;
    owner.resize(300, 200);
    auto* frame = new TInventoryFrame(&owner);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(ChildLayoutOf(&owner)->AlignOf(frame), TAlignLayout::Client);
}

TEST_F(InventoryFrameTest, WithoutInventoryNothingShowsAndEachGroupGetsAControlEvenWithoutItems) {
    TInventoryFrame frame;
    // Updating with no inventory must create nothing and must not fail.
    frame.UpdateInventory();
    EXPECT_TRUE(frame.findChildren<TCustomInventoryControl*>().isEmpty());

    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* first = inventory.AddGroup("first");
    TTarvaneInventoryGroup* second = inventory.AddGroup("second");
    frame.SetInventory(&inventory);
    ASSERT_EQ(frame.Groups().size(), 2u);
    EXPECT_EQ(frame.Groups()[0]->Group(), first);
    EXPECT_EQ(frame.Groups()[1]->Group(), second);
    EXPECT_EQ(frame.Groups()[0]->parentWidget(), &frame);
    EXPECT_EQ(frame.Groups()[0]->Frame(), &frame);
    EXPECT_TRUE(frame.Items().empty());
    // The frame takes its image list from the inventory and passes that same list on to each group
    // control.
    EXPECT_EQ(frame.Images(), inventory.GetImageList(2));
    EXPECT_EQ(frame.Groups()[0]->Images(), frame.Images());
    EXPECT_EQ(frame.GroupClass(), TInventoryGroup::Class());

    // Clearing the inventory removes every control, the ungrouped band included.
    frame.SetInventory(nullptr);
    EXPECT_TRUE(frame.Groups().empty());
    EXPECT_TRUE(frame.findChildren<TCustomInventoryControl*>().isEmpty());
}

TEST_F(InventoryFrameTest, CollectedItemsGoIntoTheirGroupControlOrElseIntoTheFrame) {
    TInventoryFrame frame;
    frame.SetInventory(&FSandbox.Inventory);
    ASSERT_EQ(frame.Groups().size(), 2u);
    TInventoryGroup* weapons = frame.FindGroupPattern(FSandbox.Weapons);
    TInventoryGroup* potions = frame.FindGroupPattern(FSandbox.Potions);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(potions, nullptr);

    struct TCase {
        const char* Name;
        TTarvaneInventoryCollectable* Item;
        QWidget* Owner;
    };
    // The ungrouped band is a group control whose Group is null; items whose template has no
    // group, or that have no template, land in its item owner.
    TInventoryGroup* ungrouped = frame.UngroupedItems();
    ASSERT_NE(ungrouped, nullptr);
    EXPECT_EQ(ungrouped->Group(), nullptr);
    // The cases are listed in the inventory's collection order, which Items() must follow; the
    // arrows fall between the two swords, so the order inside one owner is checked separately
    // below.
    const std::vector<TCase> cases = {
        {"first sword", FSandbox.Sword1, weapons->ItemOwner()},
        {"arrows", FSandbox.Arrows, weapons->ItemOwner()},
        {"potions", FSandbox.Potions3, potions->ItemOwner()},
        {"stone without group", FSandbox.StoneItem, ungrouped->ItemOwner()},
        {"second sword", FSandbox.Sword2, weapons->ItemOwner()},
        {"without template", FSandbox.Orphan, ungrouped->ItemOwner()},
    };
    ASSERT_EQ(frame.Items().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(frame.Items()[i]->Item(), cases[i].Item) << cases[i].Name; // collection order
        EXPECT_EQ(frame.Items()[i]->parentWidget(), cases[i].Owner) << cases[i].Name;
        EXPECT_EQ(frame.FindItemPattern(cases[i].Item), frame.Items()[i]) << cases[i].Name;
    }
    // The two swords in the same owner, in collection order.
    const auto inWeapons = weapons->ItemOwner()->findChildren<TInventoryCollectedItem*>(Qt::FindDirectChildrenOnly);
    // Sword1, Arrows and Sword2 in that order, so index 2 holds the second sword.
    ASSERT_EQ(inWeapons.size(), 3);
    EXPECT_EQ(inWeapons[0]->Item(), FSandbox.Sword1);
    EXPECT_EQ(inWeapons[2]->Item(), FSandbox.Sword2);

    // A group added after the last build gets no control until the next rebuild, and a lookup does
    // not create one.
    TTarvaneInventoryGroup* later = FSandbox.Inventory.AddGroup("added after the rebuild");
    EXPECT_EQ(frame.FindGroupPattern(later), nullptr);
    EXPECT_EQ(frame.FindItemPattern(nullptr), nullptr);
}

// Without a group class no group controls are made, so all six tiles fall back to the frame
// itself; without an item class, the groups appear but no tiles do.
TEST_F(InventoryFrameTest, MissingClassesLeaveOutTheirControls) {
    TInventoryFrame::SetDefaultClasses({}, TInventoryCollectedItem::Class(), {});
    TInventoryFrame withoutGroups;
    withoutGroups.SetInventory(&FSandbox.Inventory);
    EXPECT_TRUE(withoutGroups.Groups().empty());
    ASSERT_EQ(withoutGroups.Items().size(), 6u);
    for (TInventoryCollectedItem* item : withoutGroups.Items())
        EXPECT_EQ(item->parentWidget(), &withoutGroups);

    TInventoryFrame::SetDefaultClasses(TInventoryGroup::Class(), {}, {});
    TInventoryFrame withoutItems;
    withoutItems.SetInventory(&FSandbox.Inventory);
    EXPECT_EQ(withoutItems.Groups().size(), 2u);
    EXPECT_TRUE(withoutItems.Items().empty());
}

// The frame's own notify class overrides the default, while its unset collected class is filled
// from the defaults when the inventory is set.
TEST_F(InventoryFrameTest, FrameClassesWinOverTheDefaultsAndDefaultsAreTakenOnce) {
    TInventoryFrame frame;
    frame.SetNotifyClass(TCountingNotify::Class());
    frame.SetInventory(&FSandbox.Inventory);
    EXPECT_EQ(frame.CollectedClass(), TInventoryCollectedItem::Class());
    TInventoryItemNotifyControl* badge =
        frame.Items()[0]->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    EXPECT_NE(dynamic_cast<TCountingNotify*>(badge), nullptr);

    // The frame keeps the class it took even when the defaults change afterwards.
    TInventoryFrame::SetDefaultClasses({}, {}, TInventoryItemNotifyControl::Class());
    // The rebuild still produces every group and tile after the group and item defaults were
    // cleared, so the frame kept the classes it took at the first build.
    frame.UpdateInventory();
    EXPECT_EQ(frame.Groups().size(), 2u);
    EXPECT_EQ(frame.Items().size(), 6u);
}

TEST_F(InventoryFrameTest, EveryRebuildReplacesEveryChildControl) {
    struct TCase {
        const char* Name;
        std::function<void(TInventoryFrame&)> Trigger;
    };
    // Item alignment None and group alignment Top are the values the frame already has, and the
    // inventory is set to itself, so even a setter that changes nothing must rebuild.
    const std::vector<TCase> cases = {
        {"resize", [](TInventoryFrame& AFrame) { AFrame.resize(AFrame.width() + 10, AFrame.height() + 10); }},
        {"item alignment", [](TInventoryFrame& AFrame) { AFrame.SetItemAlign(TAlignLayout::None); }},
        {"group alignment", [](TInventoryFrame& AFrame) { AFrame.SetItemGroupAlign(TAlignLayout::Top); }},
        {"inventory", [](TInventoryFrame& AFrame) { AFrame.SetInventory(AFrame.Inventory()); }},
        {"update", [](TInventoryFrame& AFrame) { AFrame.UpdateInventory(); }},
    };
    for (const TCase& c : cases) {
        QWidget window;
        window.resize(640, 480);
        auto* frame = new TInventoryFrame(&window);
        window.show();
        frame->SetInventory(&FSandbox.Inventory);
        ProcessEvents();
        frame->Items()[0]->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
        const auto before = AllControls(*frame);
        ASSERT_EQ(before.size(), 10u) << c.Name; // 2 groups, the ungrouped band, 6 items, 1 badge

        c.Trigger(*frame);
        // Every old control, the badge included, must be deleted rather than reused.
        for (const auto& control : before)
            EXPECT_TRUE(control.isNull()) << c.Name;
        EXPECT_EQ(AllControls(*frame).size(), 9u) << c.Name; // badges are made anew only when asked for
        EXPECT_EQ(frame->Groups().size(), 2u) << c.Name;
        EXPECT_EQ(frame->Items().size(), 6u) << c.Name;
    }
}

TEST_F(InventoryFrameTest, ActivatingABadgeMakesItOnceAndDeactivatingOnlyHidesIt) {
    TInventoryFrame frame;
    frame.resize(640, 480);
    frame.show();
    frame.SetInventory(&FSandbox.Inventory);
    // Index 1 is the arrows, following the collection order shown above.
    TInventoryCollectedItem* tile = frame.Items()[1];
    EXPECT_EQ(tile->NotifyControl(TInventoryItemNotifyControlType::Quantity), nullptr);

    TInventoryItemNotifyControl* badge = tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    EXPECT_EQ(tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity), badge);
    EXPECT_EQ(tile->findChildren<TInventoryItemNotifyControl*>().size(), 1);
    EXPECT_EQ(badge->parentWidget(), tile);
    EXPECT_EQ(badge->InventoryControl(), tile);
    EXPECT_EQ(badge->Frame(), &frame);
    EXPECT_EQ(badge->Instance(), FSandbox.Arrows);
    EXPECT_TRUE(badge->isVisible());

    // Each badge type has its own slot, so Help creates a second badge next to Quantity.
    TInventoryItemNotifyControl* help = tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Help);
    EXPECT_NE(help, badge);
    EXPECT_EQ(help->Type(), TInventoryItemNotifyControlType::Help);
    EXPECT_EQ(badge->Type(), TInventoryItemNotifyControlType::Quantity);

    // Deactivating keeps the badge in its slot and only hides it, so activating it again shows the
    // same object.
    tile->DeactivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(tile->NotifyControl(TInventoryItemNotifyControlType::Quantity), badge);
    tile->DeactivateNotifyControl(TInventoryItemNotifyControlType::Warning); // none: nothing happens
    EXPECT_EQ(tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity), badge);
    EXPECT_TRUE(badge->isVisible());
}

// Clear deletes the tile's badges and must also empty their slots, or a later activation would
// hand back a deleted object.
TEST_F(InventoryFrameTest, BadgeDestroyedByClearIsMadeAnewNotReusedDangling) {
    TInventoryFrame frame;
    frame.SetInventory(&FSandbox.Inventory);
    TInventoryCollectedItem* tile = frame.Items()[0];
    QPointer<TInventoryItemNotifyControl> badge =
        tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    tile->Clear();
    EXPECT_TRUE(badge.isNull());
    EXPECT_EQ(tile->NotifyControl(TInventoryItemNotifyControlType::Quantity), nullptr);
    TInventoryItemNotifyControl* again = tile->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parentWidget(), tile);
}

TEST_F(InventoryFrameTest, UpdateInstanceRefreshesEveryBadge) {
    TInventoryFrame frame;
    frame.SetNotifyClass(TCountingNotify::Class());
    frame.SetInventory(&FSandbox.Inventory);
    // Groups()[0] is the weapons group, which every badge on it reports as its Instance.
    TInventoryGroup* group = frame.Groups()[0];
    auto* quantity =
        static_cast<TCountingNotify*>(group->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity));
    auto* warning =
        static_cast<TCountingNotify*>(group->ActivateNotifyControl(TInventoryItemNotifyControlType::Warning));
    // One call must reach every active badge exactly once.
    group->UpdateInstance();
    EXPECT_EQ(quantity->Updates, 1);
    EXPECT_EQ(warning->Updates, 1);
    EXPECT_EQ(quantity->Instance(), FSandbox.Weapons);
}

// The frame's own notify class does not satisfy this check: activation throws while the default
// notify class is empty and leaves no badge behind.
TEST_F(InventoryFrameTest, BadgeWithoutDefaultNotifyClassFailsEvenWhenTheFrameHasOne) {
    TInventoryFrame::SetDefaultClasses(TInventoryGroup::Class(), TInventoryCollectedItem::Class(), {});
    TInventoryFrame frame;
    frame.SetNotifyClass(TCountingNotify::Class());
    frame.SetInventory(&FSandbox.Inventory);
    try {
        frame.Items()[0]->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "TInventoryFrame.DefaultNotifyClass not set!");
    }
    EXPECT_TRUE(frame.Items()[0]->findChildren<TInventoryItemNotifyControl*>().isEmpty());
}

TEST_F(InventoryFrameTest, GroupAndItemOfTheWrongClassAreATypeConversionError) {
    TInventoryFrame frame;
    // Controls built directly with the frame as owner start with no instance, so both typed
    // getters return null.
    TInventoryGroup group(&frame, &frame);
    TInventoryCollectedItem item(&frame, &frame);
    EXPECT_EQ(group.Group(), nullptr);
    EXPECT_EQ(item.Item(), nullptr);
    // The instances are swapped on purpose, a collectable on the group and a group on the item;
    // setting them is accepted, and only the typed getters throw.
    group.SetInstance(FSandbox.Arrows);
    item.SetInstance(FSandbox.Weapons);
    EXPECT_THROW(group.Group(), EConvertError);
    EXPECT_THROW(item.Item(), EConvertError);
}

// Only a left click on a collected-item tile reaches the handler; a click made before any handler
// is set must pass without effect.
TEST_F(InventoryFrameTest, ClickOnAnItemControlRaisesOnClickItemWithThatControl) {
    TInventoryFrame frame;
    frame.resize(640, 480);
    frame.show();
    frame.SetInventory(&FSandbox.Inventory);
    QTest::mouseClick(frame.Items()[3], Qt::LeftButton); // no handler: nothing happens

    std::vector<TCustomInventoryControl*> clicked;
    frame.SetOnClickItem([&clicked](TCustomInventoryControl* ASender) { clicked.push_back(ASender); });
    QTest::mouseClick(frame.Items()[3], Qt::LeftButton);
    QTest::mouseClick(frame.Groups()[0], Qt::LeftButton); // group controls are not items
    QTest::mouseClick(frame.Items()[3], Qt::RightButton);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], frame.Items()[3]);
}

// The handler rebuilds the frame and so deletes the very tile being clicked, which means event
// delivery must survive the loss of its receiver.
TEST_F(InventoryFrameTest, ClickHandlerMayRebuildTheFrameAndSoDestroyTheClickedControl) {
    QWidget window;
    window.resize(640, 480);
    auto* frame = new TInventoryFrame(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    frame->SetInventory(&FSandbox.Inventory);
    ProcessEvents();
    // The last of the controls lying in the frame at (0, 0), on top of the others.
    QPointer<TInventoryCollectedItem> tile = frame->Items()[5];
    int clicks = 0;
    frame->SetOnClickItem([&clicks, frame](TCustomInventoryControl*) {
        ++clicks;
        frame->UpdateInventory();
    });
    // Through the window, as a person clicks: the event travels Qt's whole delivery path.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, tile->mapTo(&window, QPoint(10, 10)));
    EXPECT_EQ(clicks, 1);
    // The rebuild inside the click deleted the tile, and a fresh set of six tiles replaced it.
    EXPECT_TRUE(tile.isNull());
    EXPECT_EQ(frame->Items().size(), 6u);
}

// Controls are owned through Qt parenting, so resetting the frame deletes all ten of them, the
// badge included.
TEST_F(InventoryFrameTest, DestroyingTheFrameDestroysItsControlsCleanly) {
    auto frame = std::make_unique<TInventoryFrame>();
    frame->SetInventory(&FSandbox.Inventory);
    frame->Items()[0]->ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity);
    const auto controls = AllControls(*frame);
    ASSERT_EQ(controls.size(), 10u);
    frame.reset();
    for (const auto& control : controls)
        EXPECT_TRUE(control.isNull());
}

} // namespace
} // namespace tarvane
