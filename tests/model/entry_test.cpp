/*
 * Checks the entry classes of an inventory model: item templates, groups, manufacturers and
 * collectables, each test creating them through a fresh TTarvaneInventory. The tests pin their
 * default field values and how a display name is looked up by the inventory's language. They also
 * cover what Assign copies between kinds and between entries of one kind. Finally they check how
 * parameter, dependency and ingredient lists copy, add and remove entries without sharing objects
 * with their source.
 */
#include "model/inventory.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace tarvane {
namespace {

TEST(Entry, NewEntriesHaveTheirDefaults) {
    TTarvaneInventory inventory;
    const TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    EXPECT_EQ(entry->MaxQuantity(), 10);
    EXPECT_EQ(entry->Weight(), 0.5f);
    EXPECT_EQ(entry->MaxWeight(), 5.0f);
    EXPECT_TRUE(entry->IsPooled());
    EXPECT_EQ(entry->ImageIndex(), -1);
    EXPECT_EQ(entry->Group(), nullptr);
    // An entry without dependencies still has a dependency list, so Dependency() is dereferenced
    // here without a null check.
    EXPECT_EQ(entry->Dependency()->Count(), 0);
    EXPECT_EQ(entry->UpgradeItem(), nullptr);
    EXPECT_EQ(entry->DowngradeItem(), nullptr);
    EXPECT_TRUE(entry->Enabled());
    EXPECT_TRUE(entry->Data().IsEmpty());
    EXPECT_EQ(entry->Name()->Count(), 0);
    EXPECT_EQ(entry->Parameters()->Count(), 0);

    const TTarvaneInventoryGroup* group = inventory.AddGroup("g");
    EXPECT_EQ(group->MaxQuantity(), 0);
    EXPECT_EQ(group->MaxWeight(), 0.0f);
    EXPECT_TRUE(group->Enabled());

    const TTarvaneInventoryManufacturer* manufacturer = inventory.AddManufacturer("m");
    EXPECT_EQ(manufacturer->TimeNeeded(), 3000);
    EXPECT_EQ(manufacturer->Kind(), TManufacturingProcessKind::NewItem);

    // Collectables made straight in the collected-items list have no template and keep their own
    // defaults, quantity 1 and weight 0.
    const TTarvaneInventoryCollectable* item = inventory.CollectedItems()->Add();
    EXPECT_EQ(item->Quantity(), 1);
    EXPECT_EQ(item->Weight(), 0.0f);
    EXPECT_EQ(item->Template(), nullptr);

    // All four kinds fit a pointer to TTarvaneInventoryCustomItem, and GetIdentifier gives each
    // kind its own word through that shared base.
    const std::pair<const TTarvaneInventoryCustomItem*, const char*> identifiers[] = {
        {entry, "template"}, {group, "group"}, {manufacturer, "manufacturer"}, {item, "collectable"}};
    for (const auto& [e, word] : identifiers)
        EXPECT_EQ(e->GetIdentifier(), word);
}

TEST(Entry, CurrentNameUsesTheInventoryLanguageWithoutFallback) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    entry->Name()->AddOrSetValue("de-de", "Schwert");
    // The name is stored only under "de-de" and the inventory's starting language finds nothing,
    // so an empty string comes back, not the name stored for another language.
    EXPECT_EQ(entry->GetCurrentName(), "");
    inventory.SetLanguage(2);
    // After SetLanguage(2) the same lookup returns the stored "de-de" name.
    EXPECT_EQ(entry->GetCurrentName(), "Schwert");

    TTarvaneInventoryCollectable* item = inventory.Collect("t");
    EXPECT_EQ(item->GetCurrentName(), "Schwert") << "falls back to the template's name";
    // A collectable's own name, once set for the current language, is preferred to its template's.
    item->Name()->AddOrSetValue("de-de", "Mein Schwert");
    EXPECT_EQ(item->GetCurrentName(), "Mein Schwert");
}

TEST(Entry, AssignBetweenKindsCopiesOnlyWhatTheyShare) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* group = inventory.AddGroup("g");
    group->SetEnabled(false);
    group->SetData(TValue(42));
    group->Name()->AddOrSetValue("en-us", "Tools");
    group->SetMaxQuantity(7);
    TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    entry->SetMaxQuantity(3);
    entry->Parameters()->AddOrSetValue("speed", TValue(1.5));

    // Assigning a group to a template copies only the fields of their shared base (id, enabled
    // flag, data and names), while max quantity 3 and the "speed" parameter stay the template's
    // own.
    entry->Assign(group);
    EXPECT_EQ(entry->Id(), "g");
    EXPECT_FALSE(entry->Enabled());
    EXPECT_EQ(entry->Data(), TValue(42));
    EXPECT_EQ(entry->GetCurrentName(), "Tools");
    EXPECT_EQ(entry->MaxQuantity(), 3) << "the template keeps its own fields";
    EXPECT_EQ(entry->Parameters()->Count(), 1);

    // Assign copied the group's disabled flag, so the template is enabled again before it is
    // collected by its new id.
    entry->SetEnabled(true);
    TTarvaneInventoryCollectable* target = inventory.Collect("g"); // the template now has id "g"
    ASSERT_NE(target, nullptr);
    TTarvaneInventoryCollectable* source = inventory.CollectedItems()->Add();
    source->SetQuantity(9);
    source->SetWeight(2.0f);
    source->Parameters()->AddOrSetValue("p", TValue(1));
    // Between collectables, Assign takes the template and parameters but not the source's quantity
    // 9 or weight 2.0; the target keeps quantity 1 and weight 0.5, the template's default weight.
    target->Assign(source);
    EXPECT_EQ(target->Template(), entry);
    EXPECT_EQ(target->Quantity(), 1);
    EXPECT_EQ(target->Weight(), 0.5f);
    EXPECT_EQ(target->Parameters()->Count(), 1);
    TValue value;
    EXPECT_TRUE(target->Parameters()->TryGetValue("p", value));

    EXPECT_THROW(entry->Assign(nullptr), EAssignError);
}

TEST(Entry, TemplateAssignCopiesFieldsAndSeparateDependencies) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* group = inventory.AddGroup("g");
    TTarvaneInventoryItemTemplate* wood = inventory.AddItemTemplate("wood");
    TTarvaneInventoryItemTemplate* source = inventory.AddItemTemplate("axe");
    source->SetGroup(group);
    source->SetIsPooled(false);
    source->SetUpgradeItem(wood);
    source->SetImageIndex(4);
    source->AddDependency(wood, 2);
    TTarvaneInventoryItemTemplate* copy = inventory.AddItemTemplate("copy");
    // A template-to-template Assign also copies group, pooled flag, upgrade item and image index.
    copy->Assign(source);
    EXPECT_EQ(copy->Group(), group);
    EXPECT_FALSE(copy->IsPooled());
    EXPECT_EQ(copy->UpgradeItem(), wood);
    EXPECT_EQ(copy->ImageIndex(), 4);
    ASSERT_EQ(copy->Dependency()->Count(), 1);
    // Dependencies are copied as new ingredient objects, so clearing the source's list afterwards
    // leaves the copy's wood ingredient with quantity 2.
    EXPECT_NE(copy->Dependency()->Items(0), source->Dependency()->Items(0));
    source->ClearDependencies();
    EXPECT_EQ(copy->Dependency()->Items(0)->Template(), wood);
    EXPECT_EQ(copy->Dependency()->Items(0)->Quantity(), 2);
}

TEST(Entry, WritingParametersCopiesOrEmpties) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    TTarvaneInventoryParameters other;
    other.AddOrSetValue("a", TValue(1));
    other.AddOrSetValue("b", TValue("x"));
    // SetParameters copies the entries: clearing "other" afterwards still leaves the template's
    // two values.
    entry->SetParameters(&other);
    other.Clear();
    EXPECT_EQ(entry->Parameters()->Count(), 2);
    // Passing the template's own list keeps its entries instead of emptying them, and a null list
    // empties them.
    entry->SetParameters(entry->Parameters());
    EXPECT_EQ(entry->Parameters()->Count(), 2);
    entry->SetParameters(nullptr);
    EXPECT_EQ(entry->Parameters()->Count(), 0);
}

TEST(Entry, DependenciesAddRemoveAndRefuseUnknownTemplates) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* wood = inventory.AddItemTemplate("wood");
    TTarvaneInventoryItemTemplate* stone = inventory.AddItemTemplate("stone");
    TTarvaneInventoryItemTemplate* axe = inventory.AddItemTemplate("axe");
    // An unknown id or a null template adds nothing and returns null.
    EXPECT_EQ(axe->AddDependency("nothing", 1), nullptr);
    EXPECT_EQ(axe->AddDependency(nullptr, 1), nullptr);
    EXPECT_EQ(axe->Dependency()->Count(), 0);
    TTarvaneInventoryIngredient* first = axe->AddDependency("wood", 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Template(), wood);
    // A zero quantity is accepted, and a second dependency on wood is added as an entry of its
    // own.
    axe->AddDependency(stone, 0);
    axe->AddDependency(wood, 1);
    EXPECT_EQ(axe->Dependency()->Count(), 3) << "dependencies on one template are not merged";
    // Removing by id drops every dependency on that template, here both wood entries, leaving only
    // stone; an unknown id changes nothing.
    axe->RemoveDependency("wood");
    ASSERT_EQ(axe->Dependency()->Count(), 1);
    EXPECT_EQ(axe->Dependency()->Items(0)->Template(), stone);
    axe->RemoveDependency("nothing");
    EXPECT_EQ(axe->Dependency()->Count(), 1);
}

TEST(IngredientList, AssignMakesEqualSeparateIngredients) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* wood = inventory.AddItemTemplate("wood");
    // The source is heap-owned so it can be destroyed right after Assign, showing that the target
    // holds copies.
    auto source = std::make_unique<TTarvaneInventoryIngredientList>();
    source->Add(wood, 3);
    // An ingredient with no template is copied too, which gives the count of two.
    source->Add(nullptr, 1);
    TTarvaneInventoryResultItemList target;
    target.Add(wood, 9);
    // Assign replaces the target's earlier wood entry of 9 instead of adding to it, and works from
    // an ingredient list into a result item list.
    target.Assign(source.get());
    source.reset();
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(0)->Template(), wood);
    EXPECT_EQ(target.Items(0)->Quantity(), 3);
    // Assigning a list to itself keeps its entries; assigning null empties it.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2);
    target.Assign(nullptr);
    EXPECT_EQ(target.Count(), 0);
}

} // namespace
} // namespace tarvane
