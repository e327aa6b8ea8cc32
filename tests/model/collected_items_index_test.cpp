// The look-ups the collecting rules use (a template's collected items, its first one, the units
// held) answer exactly what a walk over the collected items in collection order answers, whatever
// changed the holding: collecting, dropping, direct adds, template and quantity changes, moves
// within and between collections, deletes, clears, loads and removed templates.

#include "model/inventory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvane {
namespace {

// The reference answer: scans CollectedItems in index order and keeps every item whose Template()
// is the given pointer, nullptr included for items without a template.
TTarvaneInventoryItemList WalkFor(const TTarvaneInventory& AInventory, const TTarvaneInventoryItemTemplate* ATemplate) {
    TTarvaneInventoryItemList items;
    for (int i = 0; i < AInventory.CollectedItems()->Count(); ++i)
        if (AInventory.CollectedItems()->Items(i)->Template() == ATemplate)
            items.push_back(AInventory.CollectedItems()->Items(i));
    return items;
}

// For each template and for nullptr, FindCollectedItems must equal the walk in content and order,
// and FindFirstCollectedItem its first item, or nullptr when the walk is empty.
void ExpectLookupsMatchTheWalk(const TTarvaneInventory& AInventory,
                               const std::vector<TTarvaneInventoryItemTemplate*>& ATemplates) {
    std::vector<const TTarvaneInventoryItemTemplate*> keys(ATemplates.begin(), ATemplates.end());
    keys.push_back(nullptr);
    for (const TTarvaneInventoryItemTemplate* key : keys) {
        const TTarvaneInventoryItemList expected = WalkFor(AInventory, key);
        ASSERT_EQ(AInventory.FindCollectedItems(key), expected) << (key ? key->Id() : "no template");
        ASSERT_EQ(AInventory.FindFirstCollectedItem(key), expected.empty() ? nullptr : expected.front());
    }
}

class CollectedItemsIndex : public ::testing::Test {
protected:
    // Four templates t0 to t3: even ones pooled, odd ones not, only t3 bounded at 5, and t1 needs
    // 3 units of t0, so the random test has one bound and one dependency to check.
    CollectedItemsIndex() {
        for (int i = 0; i < 4; ++i) {
            TTarvaneInventoryItemTemplate* entry = Inventory.AddItemTemplate("t" + std::to_string(i));
            entry->SetIsPooled(i % 2 == 0);
            entry->SetMaxQuantity(i == 3 ? 5 : 0);
            Templates.push_back(entry);
        }
        Templates[1]->AddDependency(Templates[0], 3);
    }

    // A fixed-seed linear congruential generator, so every run takes the same steps and a failure
    // repeats; the shift drops the low bits, which cycle quickly under a power-of-two modulus.
    // ABound must be above zero.
    uint32_t Next(uint32_t ABound) {
        FState = FState * 1103515245u + 12345u;
        return (FState >> 8) % ABound;
    }
    TTarvaneInventoryItemTemplate* AnyTemplate() { return Templates[Next(static_cast<uint32_t>(Templates.size()))]; }
    TTarvaneInventoryCollectable* AnyItem() {
        const int count = Inventory.CollectedItems()->Count();
        return count == 0 ? nullptr : Inventory.CollectedItems()->Items(static_cast<int>(Next(static_cast<uint32_t>(count))));
    }

    TTarvaneInventory Inventory;
    std::vector<TTarvaneInventoryItemTemplate*> Templates;

private:
    uint32_t FState = 7;
};

// Draws one of 11 actions each step: 0 to 2 collect, 3 drops 1 or -1 unit of an item, 4 drops a
// template's first or all items, 5 adds an item directly, possibly without template, 6 to 8 change
// template, quantity or position, 9 moves items between the two inventories, and the rest delete
// or, rarely, clear.
TEST_F(CollectedItemsIndex, LookupsFollowEveryChangeOfTheHolding) {
    TTarvaneInventory other;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        TTarvaneInventoryCollectState state;
        TTarvaneInventoryCollectable* item = AnyItem();
        switch (Next(11)) {
        case 0:
        case 1:
        case 2: Inventory.Collect(AnyTemplate(), 1 + static_cast<int32_t>(Next(3)), state); break;
        case 3:
            if (item)
                Inventory.DropCollectedItem(item, Next(2) ? -1 : 1);
            break;
        case 4: Inventory.DropCollectedItem(AnyTemplate(), Next(4) == 0); break;
        case 5: {
            TTarvaneInventoryCollectable* added = Inventory.CollectedItems()->Add();
            if (Next(3))
                added->SetTemplate(AnyTemplate());
            break;
        }
        case 6:
            if (item)
                item->SetTemplate(Next(5) ? AnyTemplate() : nullptr);
            break;
        // Quantities from -1 to 5, so zero and negative units also enter the holding the rules
        // sum.
        case 7:
            if (item)
                item->SetQuantity(static_cast<int32_t>(Next(7)) - 1);
            break;
        case 8:
            if (item)
                item->SetIndex(static_cast<int>(Next(static_cast<uint32_t>(Inventory.CollectedItems()->Count()))));
            break;
        // An item sent to `other` must leave this inventory's look-ups, and other's first item
        // coming back must enter them under whatever template it carries.
        case 9:
            if (item && Next(2))
                item->SetCollection(other.CollectedItems());
            else if (other.CollectedItems()->Count() > 0)
                other.CollectedItems()->Items(0)->SetCollection(Inventory.CollectedItems());
            break;
        default:
            if (item && Next(2))
                Inventory.CollectedItems()->Delete(item->Index());
            else if (Next(20) == 0)
                Inventory.CollectedItems()->Clear();
            break;
        }
        ExpectLookupsMatchTheWalk(Inventory, Templates);
        // The rules see the holding the walk sees: a template with a bound of 5 units...
        int64_t held = 0;
        for (const TTarvaneInventoryCollectable* own : WalkFor(Inventory, Templates[3]))
            held += own->Quantity();
        // Only IsCollectable is asked, so the holding stays as the step left it; t3 has no
        // dependency and t1 no bound, so each answer can only come from the rule being checked.
        const auto bounded = Inventory.IsCollectable(Templates[3], 1);
        EXPECT_EQ(bounded == TTarvaneInventoryCollectState::QuantityExceeded, held >= 5);
        // ... and a dependency of 3 units.
        int64_t base = 0;
        for (const TTarvaneInventoryCollectable* own : WalkFor(Inventory, Templates[0]))
            base += own->Quantity();
        const auto dependent = Inventory.IsCollectable(Templates[1], 1);
        EXPECT_EQ(dependent == TTarvaneInventoryCollectState::Missing, base < 3);
    }
}

// After loading, the templates are new objects, so the look-ups must come from the loaded items:
// unpooled t1 collected twice loads as two items, and 4 units of t0 meet its need of 3. Removing
// t0 must then take its items along, leaving no item without template.
TEST_F(CollectedItemsIndex, LookupsFollowLoadingAndRemovedTemplates) {
    TTarvaneInventoryCollectState state;
    Inventory.Collect(Templates[0], 4, state);
    Inventory.Collect(Templates[1], 1, state);
    Inventory.Collect(Templates[1], 1, state);
    Inventory.Collect(Templates[2], 2, state);
    TMemoryStream stream;
    Inventory.SaveToStream(&stream);

    TTarvaneInventory loaded;
    stream.SetPosition(0);
    loaded.LoadFromStream(&stream);
    std::vector<TTarvaneInventoryItemTemplate*> templates;
    for (TTarvaneInventoryItemTemplate* entry : *loaded.ItemTemplates())
        templates.push_back(entry);
    ExpectLookupsMatchTheWalk(loaded, templates);
    ASSERT_EQ(loaded.FindCollectedItems(templates[1]).size(), 2u);
    EXPECT_EQ(loaded.IsCollectable(templates[1], 1), TTarvaneInventoryCollectState::Allowed);

    loaded.RemoveItemTemplate(templates[0]);
    templates.erase(templates.begin());
    ExpectLookupsMatchTheWalk(loaded, templates);
    EXPECT_TRUE(loaded.FindCollectedItems(nullptr).empty()) << "the removed template's items went with it";
}

} // namespace
} // namespace tarvane
