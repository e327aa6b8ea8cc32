/*
 * Checks the published property descriptors of inventory entries: the order each entry lists them
 * in, the editor type and writability each one declares, and that values and references set
 * through a descriptor are read back the same way through the descriptor and through the entry's
 * own typed getters. Each test builds a fresh TTarvaneInventory and creates its entries with
 * AddGroup, AddItemTemplate, AddManufacturer or CollectedItems()->Add, so no state is shared
 * between tests.
 */
#include "model/inventory.h"

#include <gtest/gtest.h>

namespace tarvane {
namespace {

// Flattens PublishedProperties() into names in list order, so a whole panel layout can be compared
// with one EXPECT_EQ; the order of the returned descriptors is exactly what the first test checks.
std::vector<std::string> PanelOrder(const TTarvaneInventoryCustomItem& AEntry) {
    std::vector<std::string> names;
    for (const TPublishedProperty* property : AEntry.PublishedProperties())
        names.push_back(property->Name);
    return names;
}

// Every expected list puts the entry's own class properties first and ends with the shared Id,
// Enabled, Data, Name; a group, for example, gives MaxQuantity and MaxWeight, then those four.
TEST(PublishedProperties, ListOwnClassFirstThenBases) {
    TTarvaneInventory inventory;
    EXPECT_EQ(PanelOrder(*inventory.AddGroup("g")),
              (std::vector<std::string>{"MaxQuantity", "MaxWeight", "Id", "Enabled", "Data", "Name"}));
    EXPECT_EQ(PanelOrder(*inventory.AddItemTemplate("t")),
              (std::vector<std::string>{"Group", "MaxQuantity", "Weight", "MaxWeight", "IsPooled", "Dependency",
                                        "UpgradeItem", "DowngradeItem", "ImageIndex", "Parameters", "Id", "Enabled",
                                        "Data", "Name"}));
    EXPECT_EQ(PanelOrder(*inventory.CollectedItems()->Add()),
              (std::vector<std::string>{"Template", "Quantity", "Weight", "Parameters", "Id", "Enabled", "Data",
                                        "Name"}));
    EXPECT_EQ(PanelOrder(*inventory.AddManufacturer("m")),
              (std::vector<std::string>{"Ingredients", "Dependency", "ResultItems", "Kind", "TimeNeeded", "OnNotify",
                                        "OnProduced", "Id", "Enabled", "Data", "Name"}));
}

TEST(PublishedProperties, TypesMatchTheEditorsTheyNeed) {
    TTarvaneInventory inventory;
    const TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    // Each editor type appears once in this table, so one sampled property per type stands for the
    // rest.
    const std::pair<const char*, TPropertyType> expected[] = {
        {"Group", TPropertyType::GroupReference},    {"MaxQuantity", TPropertyType::Integer},
        {"Weight", TPropertyType::Single},           {"IsPooled", TPropertyType::Boolean},
        {"Dependency", TPropertyType::DependencyList}, {"UpgradeItem", TPropertyType::TemplateReference},
        {"Parameters", TPropertyType::Parameters},   {"Id", TPropertyType::Text},
        {"Data", TPropertyType::TypedValue},         {"Name", TPropertyType::LanguageMap},
    };
    for (const auto& [name, type] : expected) {
        const TPublishedProperty* property = entry->FindProperty(name);
        // ASSERT leaves the test on a missing name so the next line never dereferences null;
        // streaming the name labels which property failed.
        ASSERT_NE(property, nullptr) << name;
        EXPECT_EQ(property->Type, type) << name;
        EXPECT_TRUE(property->Writable) << name;
    }
    // Kind is published only by manufacturers; index 2 of its EnumNames is "Downgrading", the name
    // the next test writes.
    const TPublishedProperty* kind = inventory.AddManufacturer("m")->FindProperty("Kind");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Type, TPropertyType::Enumeration);
    EXPECT_EQ(kind->EnumNames, (std::vector<std::string>{"NewItem", "Upgrading", "Downgrading"}));
    // FindProperty gives nullptr for a name the entry's class does not publish.
    EXPECT_EQ(entry->FindProperty("Kind"), nullptr);
}

TEST(PublishedProperties, ReadAndWriteThroughDescriptors) {
    TTarvaneInventory inventory;
    TTarvaneInventoryGroup* group = inventory.AddGroup("g");
    TTarvaneInventoryItemTemplate* entry = inventory.AddItemTemplate("t");
    TTarvaneInventoryManufacturer* manufacturer = inventory.AddManufacturer("m");

    entry->FindProperty("Id")->SetValue(*entry, TValue("sword"));
    entry->FindProperty("MaxQuantity")->SetValue(*entry, TValue(7));
    entry->FindProperty("Weight")->SetValue(*entry, TValue(0.125f));
    entry->FindProperty("IsPooled")->SetValue(*entry, TValue(false));
    entry->FindProperty("Group")->SetReference(*entry, group);
    // A template is allowed to name itself as its own upgrade.
    entry->FindProperty("UpgradeItem")->SetReference(*entry, entry);
    // The enumeration value carries ordinal 2 together with the name "Downgrading", which matches
    // the third entry of Kind's EnumNames.
    manufacturer->FindProperty("Kind")->SetValue(*manufacturer, TValue(TEnumValue{"", 2, "Downgrading"}));

    EXPECT_EQ(entry->Id(), "sword");
    // MaxQuantity is read back through the descriptor rather than the getter, so both read paths
    // are covered.
    EXPECT_EQ(entry->FindProperty("MaxQuantity")->GetValue(*entry), TValue(7));
    EXPECT_EQ(entry->Weight(), 0.125f);
    EXPECT_FALSE(entry->IsPooled());
    EXPECT_EQ(entry->FindProperty("Group")->GetReference(*entry), group);
    EXPECT_EQ(entry->UpgradeItem(), entry);
    EXPECT_EQ(manufacturer->Kind(), TManufacturingProcessKind::Downgrading);
    // ToString of an enumeration TValue yields the enum name, not the ordinal.
    EXPECT_EQ(manufacturer->FindProperty("Kind")->GetValue(*manufacturer).ToString(), "Downgrading");
}

} // namespace
} // namespace tarvane
