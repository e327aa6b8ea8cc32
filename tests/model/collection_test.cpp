/*
 * Tests the owning collections behind an inventory and its own look-ups. Entries take numbers from
 * a per-collection counter, can be moved by index, detached into a unique_ptr, moved to another
 * collection, which numbers them anew, and copied by assignment. The inventory's Clear, its
 * first-match searches by id, its language codes and the identifiers MakeEntryId draws are checked
 * as well.
 */
#include "model/inventory.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace tarvane {
namespace {

std::vector<std::string> Ids(const TTarvaneInventoryItemCollection& ACollection) {
    std::vector<std::string> ids;
    for (const TTarvaneInventoryItemTemplate* entry : ACollection)
        ids.push_back(entry->Id());
    return ids;
}

// Numbers come from the collection's counter: a and b get 0 and 1, and neither Delete nor Clear
// resets it, so c gets 2; a deleted number is no longer found.
TEST(OwnedCollection, NumbersItemsFromACounterThatIsNeverReset) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemCollection& templates = *inventory.ItemTemplates();
    TTarvaneInventoryItemTemplate* a = inventory.AddItemTemplate("a");
    TTarvaneInventoryItemTemplate* b = inventory.AddItemTemplate("b");
    EXPECT_EQ(a->ID(), 0);
    EXPECT_EQ(b->ID(), 1);
    EXPECT_EQ(templates.FindItemID(1), b);
    templates.Delete(0);
    EXPECT_EQ(templates.FindItemID(0), nullptr);
    templates.Clear();
    TTarvaneInventoryItemTemplate* c = inventory.AddItemTemplate("c");
    EXPECT_EQ(c->ID(), 2) << "numbers are not reused after a clear";
    EXPECT_EQ(templates.FindItemID(2), c);
}

// SetIndex shifts the others: d moved from 3 to 0 gives d, a, b, c; then d, now at 0, moved to 2
// gives a, b, d, c; index 4 of four entries throws.
TEST(OwnedCollection, IndexMovesAnItemWithinItsCollection) {
    TTarvaneInventory inventory;
    for (const char* id : {"a", "b", "c", "d"})
        inventory.AddItemTemplate(id);
    TTarvaneInventoryItemCollection& templates = *inventory.ItemTemplates();
    templates.Items(3)->SetIndex(0);
    EXPECT_EQ(Ids(templates), (std::vector<std::string>{"d", "a", "b", "c"}));
    templates.Items(0)->SetIndex(2);
    EXPECT_EQ(Ids(templates), (std::vector<std::string>{"a", "b", "d", "c"}));
    EXPECT_EQ(templates.Items(2)->Index(), 2);
    EXPECT_THROW(templates.Items(4), EListError);
}

// Detach hands the entry to the caller: it leaves its collection and inventory, its index becomes
// -1 and the inventory no longer finds it, while the unique_ptr now owns it.
TEST(OwnedCollection, DetachedItemLeavesWithoutBeingDestroyed) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* a = inventory.AddItemTemplate("a");
    inventory.AddItemTemplate("b");
    std::unique_ptr<TTarvaneCollectionItem> detached = a->Detach();
    ASSERT_EQ(detached.get(), a);
    EXPECT_EQ(a->Collection(), nullptr);
    EXPECT_EQ(a->Inventory(), nullptr);
    EXPECT_EQ(a->Index(), -1);
    EXPECT_EQ(a->Id(), "a") << "a detached entry keeps its data";
    EXPECT_EQ(inventory.FindItemTemplate("a"), nullptr);
    EXPECT_EQ(inventory.ItemTemplates()->Count(), 1);
}

// The moved entry is numbered from the target's counter: second already gave 0 to "x", so a gets 1
// and now belongs to second.
TEST(OwnedCollection, SetCollectionMovesAnItemAndRenumbersIt) {
    TTarvaneInventory first;
    TTarvaneInventory second;
    second.AddItemTemplate("x");
    TTarvaneInventoryItemTemplate* a = first.AddItemTemplate("a");
    a->SetCollection(second.ItemTemplates());
    EXPECT_EQ(first.ItemTemplates()->Count(), 0);
    EXPECT_EQ(second.FindItemTemplate("a"), a);
    EXPECT_EQ(a->Inventory(), &second);
    EXPECT_EQ(a->ID(), 1);
}

// Assignment replaces the target's entries, so "old" is gone, with new copies of the source
// entries in order, carrying their fields and belonging to the target inventory.
TEST(OwnedCollection, AssignMakesSeparateCopiesInOrder) {
    TTarvaneInventory source;
    TTarvaneInventoryItemTemplate* a = source.AddItemTemplate("a");
    a->SetMaxQuantity(3);
    source.AddItemTemplate("b");
    TTarvaneInventory target;
    target.AddItemTemplate("old");
    target.SetItemTemplates(source.ItemTemplates());
    EXPECT_EQ(Ids(*target.ItemTemplates()), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(target.ItemTemplates()->Items(0), a);
    EXPECT_EQ(target.ItemTemplates()->Items(0)->MaxQuantity(), 3);
    EXPECT_EQ(target.ItemTemplates()->Items(0)->Inventory(), &target);
}

TEST(OwnedCollection, ToArrayListsCollectedItemsInOrder) {
    TTarvaneInventory inventory;
    EXPECT_TRUE(inventory.CollectedItems()->ToArray().empty());
    TTarvaneInventoryItemTemplate* rock = inventory.AddItemTemplate("rock");
    rock->SetIsPooled(false);
    TTarvaneInventoryCollectable* first = inventory.Collect("rock");
    TTarvaneInventoryCollectable* second = inventory.Collect("rock");
    EXPECT_EQ(inventory.CollectedItems()->ToArray(), (TTarvaneInventoryItemList{first, second}));
    const TTarvaneInventoryCollectablesCollection& items = *inventory.CollectedItems();
    EXPECT_EQ(TTarvaneInventoryItemList(items.begin(), items.end()), (TTarvaneInventoryItemList{first, second}))
        << "the collection's iterators work with the standard containers";
}

// Clear empties all four collections but keeps the language and the handler; the count of 2 is one
// collect before and one after, so clearing the collected item notifies nothing.
TEST(Inventory, ClearEmptiesEntriesAndKeepsLanguageAndEvents) {
    TTarvaneInventory inventory;
    inventory.SetLanguage(2);
    int notified = 0;
    inventory.SetOnItemNotify([&](auto*, auto*, auto) { ++notified; });
    inventory.AddGroup("g");
    inventory.AddManufacturer("m");
    inventory.AddItemTemplate("t");
    inventory.Collect("t");
    inventory.Clear();
    EXPECT_EQ(inventory.Groups()->Count() + inventory.ItemTemplates()->Count() + inventory.Manufacturers()->Count() +
                  inventory.CollectedItems()->Count(),
              0);
    EXPECT_EQ(inventory.Language(), 2);
    inventory.AddItemTemplate("t");
    inventory.Collect("t");
    EXPECT_EQ(notified, 2);
}

// Id searches return the first match, compare case by case, and the empty id matches only an entry
// really named "".
TEST(Inventory, FindsTheFirstOfRepeatedIdsExactly) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* first = inventory.AddGroup("g");
    inventory.AddGroup("g");
    EXPECT_EQ(inventory.FindGroup("g"), first);
    EXPECT_EQ(inventory.FindGroup("G"), nullptr);
    EXPECT_EQ(inventory.FindManufacturer(""), nullptr);
    TTarvaneInventoryManufacturer* unnamed = inventory.AddManufacturer("");
    EXPECT_EQ(inventory.FindManufacturer(""), unnamed);
}

// Codes exist for 0 to 4; 5 and -1 both fall back to "en-us".
TEST(Inventory, LanguageCodesFollowTheTable) {
    TTarvaneInventory inventory;
    const std::pair<int32_t, const char*> cases[] = {{0, "en-us"}, {1, "en-uk"}, {2, "de-de"}, {3, "de-at"},
                                                     {4, "de-ch"}, {5, "en-us"}, {-1, "en-us"}};
    for (const auto& [language, code] : cases) {
        inventory.SetLanguage(language);
        EXPECT_EQ(inventory.GetCurrentLanguageName(), code) << language;
    }
}

TEST(MakeEntryId, DrawsIdentifiersThatTheCollectionDoesNotUse) {
    TTarvaneInventory inventory;
    // Take all but one of the 10,000 numbers; the one left must be found.
    for (int i = 0; i < 10000; ++i)
        if (i != 4321)
            inventory.AddGroup("Group-" + std::to_string(i));
    EXPECT_EQ(MakeEntryId("Group", inventory.Groups()), "Group-4321");
    inventory.AddGroup("Group-4321");
    // With all 10,000 numbers taken, the result must still be unused and keep the "Group-" start,
    // so it lies outside Group-0 to Group-9999.
    const std::string wider = MakeEntryId("Group", inventory.Groups());
    EXPECT_EQ(inventory.FindGroup(wider), nullptr);
    EXPECT_EQ(wider.rfind("Group-", 0), 0u);

    // Without a collection any number is acceptable, but it must lie in 0 to 9999 after
    // "Template-".
    const std::string plain = MakeEntryId("Template");
    const int number = std::stoi(plain.substr(plain.find('-') + 1));
    EXPECT_EQ(plain.substr(0, 9), "Template-");
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9999);
}

} // namespace
} // namespace tarvane
