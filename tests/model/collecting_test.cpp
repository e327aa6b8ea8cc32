/*
 * Checks the collecting rules through a table: each case prepares an inventory, names a template
 * and states the outcome of one more Collect, the units held after it and the number of collected
 * items of that template. IsCollectable must predict the same outcome, answering Allowed where
 * Collect answers Collected. Further tests cover unknown templates, what a new item copies,
 * refusal through Build, the order and quantities of item notifications, a handler calling back
 * into the inventory, upgrade checks and group counting.
 */
#include "model/inventory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvane {
namespace {

using State = TTarvaneInventoryCollectState;

// Sums units over every collected item of the template, so one pooled item and several unpooled
// items compare alike.
int32_t Holding(const TTarvaneInventory& AInventory, const TTarvaneInventoryItemTemplate* ATemplate) {
    int32_t sum = 0;
    for (const TTarvaneInventoryCollectable* item : AInventory.FindCollectedItems(ATemplate))
        sum += item->Quantity();
    return sum;
}

// Each case prepares an inventory, returns the template to collect, and states the outcome of one
// more Collect(template, count).
struct CollectCase {
    const char* Name;
    std::function<TTarvaneInventoryItemTemplate*(TTarvaneInventory&)> Setup;
    int32_t Count;
    State Expected;
    int32_t HoldingAfter;  // units of the template held afterwards
    int CollectedItemsAfter; // collected items of the template afterwards
};

// Collects single units through the one-argument overload; ASSERT_NE only leaves this helper,
// reporting the refused state by name.
void Fill(TTarvaneInventory& AInventory, TTarvaneInventoryItemTemplate* ATemplate, int ATimes) {
    for (int i = 0; i < ATimes; ++i) {
        State state = State::None;
        ASSERT_NE(AInventory.Collect(ATemplate, state), nullptr) << CollectStateName(state);
    }
}

// One template in one group, filled with AHeld single units. The cases show the template bound is
// lowered to the group bound only when that is positive and smaller: 10 with group 3 refuses at 3
// held, group 20 changes nothing, and a template bound of 0 or below stays unbounded even under
// group bound 5.
TTarvaneInventoryItemTemplate* InGroup(TTarvaneInventory& AInventory, int32_t ATemplateMax, int32_t AGroupMax,
                                       int AHeld) {
    TTarvaneInventoryGroup* group = AInventory.AddGroup("g");
    group->SetMaxQuantity(AGroupMax);
    TTarvaneInventoryItemTemplate* entry = AInventory.AddItemTemplate("t");
    entry->SetMaxQuantity(ATemplateMax);
    entry->SetGroup(group);
    Fill(AInventory, entry, AHeld);
    return entry;
}

const std::vector<CollectCase> kCollectCases = {
    {"GroupBoundCapsTemplateBound", [](auto& inv) { return InGroup(inv, 10, 3, 3); }, 1, State::QuantityExceeded, 3, 1},
    {"GroupBoundBelowIsAllowedUnderIt", [](auto& inv) { return InGroup(inv, 10, 3, 2); }, 1, State::Collected, 3, 1},
    {"GroupBoundZeroLeavesTemplateBound", [](auto& inv) { return InGroup(inv, 10, 0, 9); }, 1, State::Collected, 10, 1},
    {"GroupBoundAboveTemplateBoundIsIgnored", [](auto& inv) { return InGroup(inv, 10, 20, 10); }, 1,
     State::QuantityExceeded, 10, 1},
    {"TemplateBoundZeroIsUnbounded", [](auto& inv) { return InGroup(inv, 0, 0, 50); }, 1, State::Collected, 51, 1},
    {"NegativeTemplateBoundIsUnbounded", [](auto& inv) { return InGroup(inv, -1, 0, 20); }, 1, State::Collected, 21, 1},
    {"TemplateBoundZeroUnderGroupBoundIsUnbounded", [](auto& inv) { return InGroup(inv, 0, 5, 7); }, 1,
     State::Collected, 8, 1},
    {"PooledCountMayPassTheBound",
     [](auto& inv) {
         // Default templates are pooled, so nine fills grow one item to 9; adding 5 is allowed
         // because only the units already held are compared with the bound, so one item may end at
         // 14.
         auto* entry = inv.AddItemTemplate("t");
         Fill(inv, entry, 9);
         return entry;
     },
     5, State::Collected, 14, 1},
    {"PooledAtBoundIsRefused",
     [](auto& inv) {
         // 14 held reaches the default bound, which the previous case shows 9 does not, so one
         // more unit is refused.
         auto* entry = inv.AddItemTemplate("t");
         State state;
         inv.Collect(entry, 14, state);
         return entry;
     },
     1, State::QuantityExceeded, 14, 1},
    {"UnpooledSumsItsCollectedItems",
     [](auto& inv) {
         // Unpooled: each Collect makes a new item, so 2 and 1 give two items and 3 units under
         // bound 4; the extra unit makes a third item and reaches 4.
         auto* entry = inv.AddItemTemplate("t");
         entry->SetIsPooled(false);
         entry->SetMaxQuantity(4);
         State state;
         inv.Collect(entry, 2, state);
         inv.Collect(entry, 1, state);
         return entry;
     },
     1, State::Collected, 4, 3},
    {"UnpooledAtBoundIsRefused",
     [](auto& inv) {
         // The same two items reach bound 3, so the next is refused and the count stays at 2.
         auto* entry = inv.AddItemTemplate("t");
         entry->SetIsPooled(false);
         entry->SetMaxQuantity(3);
         State state;
         inv.Collect(entry, 2, state);
         inv.Collect(entry, 1, state);
         return entry;
     },
     1, State::QuantityExceeded, 3, 2},
    {"DisabledTemplate",
     [](auto& inv) {
         auto* entry = inv.AddItemTemplate("t");
         entry->SetEnabled(false);
         return entry;
     },
     1, State::Disabled, 0, 0},
    {"DisabledGroupDisablesEnabledTemplate",
     [](auto& inv) {
         // The template stays enabled; the disabled group alone refuses it.
         auto* entry = InGroup(inv, 10, 0, 0);
         entry->Group()->SetEnabled(false);
         return entry;
     },
     1, State::Disabled, 0, 0},
    {"DisabledComesBeforeBound",
     [](auto& inv) {
         // One unit already reaches bound 1, yet the answer is Disabled, so the enabled check
         // comes first.
         auto* entry = InGroup(inv, 1, 0, 1);
         entry->SetEnabled(false);
         return entry;
     },
     1, State::Disabled, 1, 1},
    {"MissingDependency",
     [](auto& inv) {
         auto* wood = inv.AddItemTemplate("wood");
         auto* axe = inv.AddItemTemplate("axe");
         axe->AddDependency(wood, 2);
         Fill(inv, wood, 1);
         return axe;
     },
     1, State::Missing, 0, 0},
    {"DependencySummedOverUnpooledItems",
     [](auto& inv) {
         // Two unpooled wood items of one unit each meet the need of 2 only because the units are
         // summed over items.
         auto* wood = inv.AddItemTemplate("wood");
         wood->SetIsPooled(false);
         auto* axe = inv.AddItemTemplate("axe");
         axe->AddDependency(wood, 2);
         Fill(inv, wood, 2);
         return axe;
     },
     1, State::Collected, 1, 1},
    {"NegativeDependencyIsAlwaysMet",
     [](auto& inv) {
         auto* wood = inv.AddItemTemplate("wood");
         auto* axe = inv.AddItemTemplate("axe");
         axe->AddDependency(wood, -1);
         return axe;
     },
     1, State::Collected, 1, 1},
    {"BoundComesBeforeDependencies",
     [](auto& inv) {
         // The need for wood is added after the one axe was taken, so both the bound and the
         // dependency would refuse; QuantityExceeded shows the bound is checked first.
         auto* wood = inv.AddItemTemplate("wood");
         auto* axe = inv.AddItemTemplate("axe");
         axe->SetMaxQuantity(1);
         State state;
         inv.Collect(axe, 1, state);
         axe->AddDependency(wood, 1);
         return axe;
     },
     1, State::QuantityExceeded, 1, 1},
};

class CollectRules : public testing::TestWithParam<CollectCase> {};

// IsCollectable is asked before anything changes; Collect must then return an item only when
// collected, and a refusal must leave the collection's size as it was. States compare by name so
// failures print readably.
TEST_P(CollectRules, CollectGivesStateAndHolding) {
    const CollectCase& c = GetParam();
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* entry = c.Setup(inventory);
    const size_t itemsBefore = static_cast<size_t>(inventory.CollectedItems()->Count());

    EXPECT_EQ(inventory.IsCollectable(entry, c.Count),
              c.Expected == State::Collected ? State::Allowed : c.Expected);
    State state = State::None;
    TTarvaneInventoryCollectable* item = inventory.Collect(entry, c.Count, state);

    EXPECT_EQ(CollectStateName(state), CollectStateName(c.Expected));
    EXPECT_EQ(item != nullptr, c.Expected == State::Collected);
    EXPECT_EQ(Holding(inventory, entry), c.HoldingAfter);
    EXPECT_EQ(static_cast<int>(inventory.FindCollectedItems(entry).size()), c.CollectedItemsAfter);
    if (c.Expected != State::Collected) {
        EXPECT_EQ(static_cast<size_t>(inventory.CollectedItems()->Count()), itemsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CollectRules, testing::ValuesIn(kCollectCases),
                         [](const testing::TestParamInfo<CollectCase>& AInfo) { return AInfo.param.Name; });

// A null template and an unknown id both give NotFound, overwriting the Allowed the state started
// with, and add nothing.
TEST(Collect, NoneAndUnknownIdsAreNotFound) {
    TTarvaneInventory inventory;
    State state = State::Allowed;
    EXPECT_EQ(inventory.Collect(nullptr, state), nullptr);
    EXPECT_EQ(state, State::NotFound);
    EXPECT_EQ(inventory.IsCollectable("nothing", 1), State::NotFound);
    EXPECT_EQ(inventory.Collect("nothing"), nullptr);
    EXPECT_EQ(inventory.CollectedItems()->Count(), 0);
}

// A new item copies the template's id, pointer and weight; Build on a pooled template collects one
// more unit through its inventory and returns the same item, now at 2.
TEST(Collect, NewItemTakesTemplateIdAndWeightAndPooledItemsGrow) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* gem = inventory.AddItemTemplate("gem");
    gem->SetWeight(0.25f);
    TTarvaneInventoryCollectable* first = inventory.Collect("gem");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), "gem");
    EXPECT_EQ(first->Template(), gem);
    EXPECT_EQ(first->Weight(), 0.25f);
    gem->SetWeight(1.0f);
    EXPECT_EQ(gem->Build(), first);
    EXPECT_EQ(first->Quantity(), 2);
    EXPECT_EQ(first->Weight(), 0.25f) << "the unit weight is taken once, when the item is made";
}

// With bound 1 the first Build succeeds and the second is refused with nullptr, leaving 1 unit
// held.
TEST(Collect, BuildAnswersNoneWhenRefused) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* gem = inventory.AddItemTemplate("gem");
    gem->SetMaxQuantity(1);
    ASSERT_NE(gem->Build(), nullptr);
    EXPECT_EQ(gem->Build(), nullptr);
    EXPECT_EQ(inventory.FindFirstCollectedItem(gem)->Quantity(), 1);
}

// Records the notifications with the quantity the item had when each was sent.
struct NotificationLog {
    std::vector<std::string> Entries;
    void Attach(TTarvaneInventory& AInventory) {
        AInventory.SetOnItemNotify([this](TTarvaneInventory* AInv, TTarvaneInventoryCollectable* AItem,
                                          TCollectionNotification AAction) {
            const char* action = AAction == cnAdded ? "added" : AAction == cnExtracted ? "extracted" : "removed";
            const bool held = AItem->Collection() == AInv->CollectedItems();
            Entries.push_back(std::string(action) + " " + AItem->Id() + " x" + std::to_string(AItem->Quantity()) +
                              (held ? "" : " (detached)"));
        });
    }
};

TEST(Notifications, CollectAndDropNotifyInOrder) {
    TTarvaneInventory inventory;
    NotificationLog log;
    log.Attach(inventory);
    TTarvaneInventoryItemTemplate* gem = inventory.AddItemTemplate("gem");
    TTarvaneInventoryItemTemplate* rock = inventory.AddItemTemplate("rock");
    rock->SetIsPooled(false);

    State state;
    TTarvaneInventoryCollectable* gems = inventory.Collect(gem, 5, state); // added
    inventory.Collect(gem, 1, state);                                      // grows silently
    inventory.DropCollectedItem(gems, 2);                                  // extracted, 4 left
    inventory.DropCollectedItem(gems, 0);                                  // extracted, 4 left
    inventory.DropCollectedItem(gems, -3);                                 // extracted, grows to 7
    TTarvaneInventoryCollectable* rock1 = inventory.Collect(rock, 3, state);
    inventory.DropCollectedItem(rock1, 1); // unpooled: goes whole
    inventory.DropCollectedItem(gems, 7);  // reaches 0: removed

    // Logged quantities are those after each change, e.g. 6 minus 2 logs x4, and neither removal
    // is marked detached, so removal is notified while the item is still held.
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"added gem x5", "extracted gem x4", "extracted gem x4",
                                                     "extracted gem x7", "added rock x3", "removed rock x3",
                                                     "removed gem x0"}));
    EXPECT_EQ(inventory.CollectedItems()->Count(), 0);
}

// The log starts after collecting, so no adds appear. Dropping by id with false removes the single
// gem item with all 4 units; by template with true removes each rock item whole in collection
// order.
TEST(Notifications, DropAllOfTemplateRemovesEachItemWhole) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* rock = inventory.AddItemTemplate("rock");
    rock->SetIsPooled(false);
    TTarvaneInventoryItemTemplate* gem = inventory.AddItemTemplate("gem");
    State state;
    inventory.Collect(rock, 2, state);
    inventory.Collect(gem, 4, state);
    inventory.Collect(rock, 3, state);
    NotificationLog log;
    log.Attach(inventory);

    inventory.DropCollectedItem("gem", false);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"removed gem x4"}));
    inventory.DropCollectedItem(rock, true);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"removed gem x4", "removed rock x2", "removed rock x3"}));
    EXPECT_EQ(inventory.CollectedItems()->Count(), 0);
    inventory.DropCollectedItem("unknown", true); // nothing happens
}

// With false only the first rock item in collection order goes; the later one stays.
TEST(Notifications, DropFirstOfTemplateTakesOnlyTheFirst) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* rock = inventory.AddItemTemplate("rock");
    rock->SetIsPooled(false);
    State state;
    inventory.Collect(rock, 2, state);
    TTarvaneInventoryCollectable* second = inventory.Collect(rock, 3, state);
    inventory.DropCollectedItem(rock, false);
    EXPECT_EQ(inventory.FindCollectedItems(rock), TTarvaneInventoryItemList{second});
}

TEST(Notifications, HandlerMayCallBackIntoTheInventoryAndSeeTheDroppedItem) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* gem = inventory.AddItemTemplate("gem");
    TTarvaneInventoryItemTemplate* dust = inventory.AddItemTemplate("dust");
    State state;
    TTarvaneInventoryCollectable* item = inventory.Collect(gem, 1, state);
    std::string seen;
    int removals = 0;
    inventory.SetOnItemNotify([&](TTarvaneInventory* AInv, TTarvaneInventoryCollectable* AItem,
                                  TCollectionNotification AAction) {
        // The guard lets only the first removal act; the nested drop of the same item sends a
        // second removal, hence 2, and the item's id is still readable after it; the nested dust
        // collect must survive the outer drop.
        if (AAction != cnRemoved || ++removals > 1)
            return;
        // Dropping it again from inside the handler must not destroy it under the outer drop.
        AInv->DropCollectedItem(AItem, -1);
        State inner;
        AInv->Collect(dust, 1, inner);
        seen = AItem->Id();
    });
    inventory.DropCollectedItem(item, -1);
    EXPECT_EQ(seen, "gem");
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(inventory.FindFirstCollectedItem(gem), nullptr);
    EXPECT_NE(inventory.FindFirstCollectedItem(dust), nullptr);
}

// Both checks follow the template's current upgrade or downgrade target and need that target
// enabled; an item without a template is neither upgradable nor downgradable.
TEST(CollectedItem, UpgradableWhenTemplateHasEnabledUpgrade) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* sword = inventory.AddItemTemplate("sword");
    TTarvaneInventoryItemTemplate* blade = inventory.AddItemTemplate("blade");
    TTarvaneInventoryCollectable* item = inventory.Collect("sword");
    EXPECT_FALSE(item->IsUpgradable());
    EXPECT_FALSE(item->IsDowngradable());
    sword->SetUpgradeItem(blade);
    sword->SetDowngradeItem(blade);
    EXPECT_TRUE(item->IsUpgradable());
    EXPECT_TRUE(item->IsDowngradable());
    blade->SetEnabled(false);
    EXPECT_FALSE(item->IsUpgradable());
    EXPECT_FALSE(item->IsDowngradable());
    item->SetTemplate(nullptr);
    EXPECT_FALSE(item->IsUpgradable());
}

// Counts collected items whose template is in the group: one pooled nail item holding 3 units plus
// two unpooled hammer items gives 3, while the apple and the untemplated item are left out.
TEST(Group, CountCollectablesCountsItemsNotUnits) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* group = inventory.AddGroup("tools");
    TTarvaneInventoryItemTemplate* pooled = inventory.AddItemTemplate("nail");
    TTarvaneInventoryItemTemplate* unpooled = inventory.AddItemTemplate("hammer");
    TTarvaneInventoryItemTemplate* outside = inventory.AddItemTemplate("apple");
    pooled->SetGroup(group);
    unpooled->SetGroup(group);
    unpooled->SetIsPooled(false);
    State state;
    inventory.Collect(pooled, 3, state);
    inventory.Collect(unpooled, 1, state);
    inventory.Collect(unpooled, 1, state);
    inventory.Collect(outside, 1, state);
    inventory.CollectedItems()->Add(); // an item without template does not count
    EXPECT_EQ(group->CountCollectables(), 3);
}

} // namespace
} // namespace tarvane
