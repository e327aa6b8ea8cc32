/*
 * Checks what removing a template, group or manufacturer from an inventory cleans up. Removing a
 * template must drop every list entry and link that points to it, remove its collected items and
 * fire cnRemoved for each of them. Removing a group unlinks its templates. Removing an unknown
 * name, or a manufacturer that belongs to another inventory, changes nothing.
 */
#include "model/inventory.h"

#include <gtest/gtest.h>

namespace tarvane {
namespace {

TEST(RemoveTemplate, CleansEveryListLinkAndCollectedItem) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* ore = inventory.AddItemTemplate("ore");
    TTarvaneInventoryItemTemplate* bar = inventory.AddItemTemplate("bar");
    TTarvaneInventoryItemTemplate* sword = inventory.AddItemTemplate("sword");
    ore->SetIsPooled(false);
    // ore is referenced from every kind of place (dependency lists, upgrade and downgrade links,
    // all three manufacturer lists, collected items); the links to sword and bar are controls that
    // must survive.
    bar->AddDependency(ore, 1);
    bar->AddDependency(sword, 1);
    sword->SetUpgradeItem(ore);
    sword->SetDowngradeItem(ore);
    bar->SetUpgradeItem(sword);
    TTarvaneInventoryManufacturer* smelter = inventory.AddManufacturer("smelter");
    smelter->Ingredients()->Add(ore, 2);
    smelter->Ingredients()->Add(sword, 1);
    smelter->Dependency()->Add(ore, 1);
    smelter->ResultItems()->Add(ore, 1);
    smelter->ResultItems()->Add(bar, 1);
    // ore is made unpooled before these two collects; the two expected cnRemoved calls and the
    // single collected item left (sword) show that each ore collect kept its own item.
    inventory.Collect("ore");
    inventory.Collect("ore");
    inventory.Collect("sword");
    std::vector<std::string> removed;
    // Set after the collects, so only the removal's notifications are seen; only cnRemoved is
    // recorded.
    inventory.SetOnItemNotify([&](auto*, TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction) {
        if (AAction == cnRemoved)
            removed.push_back(AItem->Id());
    });

    inventory.RemoveItemTemplate("ore");

    // ItemTemplates count drops from 3 to 2, leaving bar and sword.
    EXPECT_EQ(removed, (std::vector<std::string>{"ore", "ore"}));
    EXPECT_EQ(inventory.FindItemTemplate("ore"), nullptr);
    EXPECT_EQ(inventory.ItemTemplates()->Count(), 2);
    ASSERT_EQ(bar->Dependency()->Count(), 1);
    EXPECT_EQ(bar->Dependency()->Items(0)->Template(), sword);
    // Single links to the removed template become nullptr, while bar's upgrade link to sword
    // stays.
    EXPECT_EQ(sword->UpgradeItem(), nullptr);
    EXPECT_EQ(sword->DowngradeItem(), nullptr);
    EXPECT_EQ(bar->UpgradeItem(), sword);
    ASSERT_EQ(smelter->Ingredients()->Count(), 1);
    EXPECT_EQ(smelter->Ingredients()->Items(0)->Template(), sword);
    EXPECT_EQ(smelter->Dependency()->Count(), 0);
    ASSERT_EQ(smelter->ResultItems()->Count(), 1);
    EXPECT_EQ(smelter->ResultItems()->Items(0)->Template(), bar);
    EXPECT_EQ(inventory.CollectedItems()->Count(), 1);

    inventory.RemoveItemTemplate("ore"); // unknown now: nothing happens
    EXPECT_EQ(inventory.ItemTemplates()->Count(), 2);
}

TEST(RemoveGroup, LeavesTemplatesWithoutGroupAndTheirOwnBound) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* group = inventory.AddGroup("g");
    group->SetMaxQuantity(1);
    TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    entry->SetGroup(group);
    entry->SetMaxQuantity(2);
    // The first collect reaches the group's MaxQuantity 1, so the next one returns nullptr even
    // though the template allows 2.
    inventory.Collect("t");
    TTarvaneInventoryCollectState state;
    EXPECT_EQ(inventory.Collect(entry, state), nullptr);

    inventory.RemoveGroup("g");
    EXPECT_EQ(entry->Group(), nullptr);
    EXPECT_EQ(inventory.Groups()->Count(), 0);
    // With the group gone, only the template's bound of 2 applies: one more collect succeeds and
    // the third fails with QuantityExceeded.
    EXPECT_NE(inventory.Collect(entry, state), nullptr);
    EXPECT_EQ(inventory.Collect(entry, state), nullptr);
    EXPECT_EQ(state, TTarvaneInventoryCollectState::QuantityExceeded);
    // Removing an already removed group name must not fail.
    inventory.RemoveGroup("g");
}

TEST(RemoveManufacturer, DetachesOnlyManufacturersOfThisInventory) {
    TTarvaneInventory inventory;
    TTarvaneInventory other;
    TTarvaneInventoryManufacturer* foreign = other.AddManufacturer("m");
    inventory.AddManufacturer("m");
    // foreign belongs to other, so it must stay there even though this inventory has a
    // manufacturer with the same name "m".
    inventory.RemoveManufacturer(foreign);
    EXPECT_EQ(other.Manufacturers()->Count(), 1);
    inventory.RemoveManufacturer("m");
    EXPECT_EQ(inventory.Manufacturers()->Count(), 0);
    EXPECT_EQ(inventory.FindManufacturer("m"), nullptr);
}

} // namespace
} // namespace tarvane
