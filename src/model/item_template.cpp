/*
 * Edits an item template's dependency list, builds collected items from the template and publishes
 * its fields for generic editing. Each id-based overload looks the template up in the owning
 * inventory and hands it to the pointer overload; the lock is recursive, so that overload can take
 * it again on the same thread. Build asks the inventory to collect one unit and answers the item
 * only when the collect state reports success. ClassProperties builds one table of getter and
 * setter descriptors on its first call and chains it onto the descriptors of the base item class.
 */
#include "model/item_template.h"

#include "model/inventory.h"

namespace tarvane {

void TTarvaneInventoryItemTemplate::SetDependency(const TTarvaneInventoryCustomIngredientList* AValue) {
    FDependency.Assign(AValue);
}

TTarvaneInventoryCollectable* TTarvaneInventoryItemTemplate::Build() {
    // The lock is held for the whole collect, so dependency edits on another thread wait until it
    // ends.
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventory* inventory = Inventory();
    // A template outside any inventory builds nothing.
    if (!inventory)
        return nullptr;
    TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
    TTarvaneInventoryCollectable* item = inventory->Collect(this, state);
    // Any state other than Collected gives nullptr, even when Collect answered an item.
    return state == TTarvaneInventoryCollectState::Collected ? item : nullptr;
}

TTarvaneInventoryIngredient* TTarvaneInventoryItemTemplate::AddDependency(const std::string& ATemplateId,
                                                                          int32_t AQuantity) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventory* inventory = Inventory();
    // Without an inventory or with an unknown id nothing is added and nullptr is returned.
    TTarvaneInventoryItemTemplate* found = inventory ? inventory->FindItemTemplate(ATemplateId) : nullptr;
    return found ? AddDependency(found, AQuantity) : nullptr;
}

TTarvaneInventoryIngredient* TTarvaneInventoryItemTemplate::AddDependency(TTarvaneInventoryItemTemplate* ATemplate,
                                                                          int32_t AQuantity) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return ATemplate ? FDependency.Add(ATemplate, AQuantity) : nullptr;
}

void TTarvaneInventoryItemTemplate::RemoveDependency(const std::string& ATemplateId) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventory* inventory = Inventory();
    // An unknown id, or a template not in an inventory, removes nothing.
    if (TTarvaneInventoryItemTemplate* found = inventory ? inventory->FindItemTemplate(ATemplateId) : nullptr)
        RemoveDependency(found);
}

void TTarvaneInventoryItemTemplate::RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryItemTemplate::ClearDependencies() {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.Clear();
}

void TTarvaneInventoryItemTemplate::Assign(const TTarvaneCollectionItem* ASource) {
    // Assigning a template to itself skips the copy; a source of another class copies none of
    // these fields.
    if (const auto* source = dynamic_cast<const TTarvaneInventoryItemTemplate*>(ASource); source && source != this) {
        FGroup = source->FGroup;
        FMaxQuantity = source->FMaxQuantity;
        FWeight = source->FWeight;
        FMaxWeight = source->FMaxWeight;
        FIsPooled = source->FIsPooled;
        // The dependency list is copied through its own Assign, so the two templates keep separate
        // lists.
        FDependency.Assign(&source->FDependency);
        FUpgradeItem = source->FUpgradeItem;
        FDowngradeItem = source->FDowngradeItem;
        FImageIndex = source->FImageIndex;
    }
    // The base item's fields are copied for every source, template or not, after the template's
    // own.
    TTarvaneInventoryItem::Assign(ASource);
}

const TPublishedProperties& TTarvaneInventoryItemTemplate::ClassProperties() {
    using TSelf = TTarvaneInventoryItemTemplate;
    // Descriptors are only used on entries of their class, so the downcasts below are safe.
    static const auto self = [](const TTarvaneInventoryCustomItem& AItem) -> const TSelf& {
        return static_cast<const TSelf&>(AItem);
    };
    static const auto mutableSelf = [](TTarvaneInventoryCustomItem& AItem) -> TSelf& {
        return static_cast<TSelf&>(AItem);
    };
    // The table is built once, at the first call, and every later call answers the same
    // descriptors.
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Group",
         .Type = TPropertyType::GroupReference,
         .GetReference = [](const TTarvaneInventoryCustomItem& AItem) -> TTarvaneInventoryCustomItem* {
             return self(AItem).Group();
         },
         .SetReference =
             [](TTarvaneInventoryCustomItem& AItem, TTarvaneInventoryCustomItem* AValue) {
                 // A value that is not a group clears the group instead of raising an error.
                 mutableSelf(AItem).SetGroup(dynamic_cast<TTarvaneInventoryGroup*>(AValue));
             }},
        {.Name = "MaxQuantity",
         .Type = TPropertyType::Integer,
         .GetValue = [](const TTarvaneInventoryCustomItem& AItem) { return TValue(self(AItem).MaxQuantity()); },
         .SetValue = [](TTarvaneInventoryCustomItem& AItem,
                        const TValue& AValue) { mutableSelf(AItem).SetMaxQuantity(AValue.AsInteger()); }},
        {.Name = "Weight",
         .Type = TPropertyType::Single,
         .GetValue = [](const TTarvaneInventoryCustomItem& AItem) { return TValue(self(AItem).Weight()); },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 // The value is read as an extended float and narrowed to float, so for example
                 // 0.1 is kept as the nearest float.
                 mutableSelf(AItem).SetWeight(static_cast<float>(AValue.AsExtended()));
             }},
        {.Name = "MaxWeight",
         .Type = TPropertyType::Single,
         .GetValue = [](const TTarvaneInventoryCustomItem& AItem) { return TValue(self(AItem).MaxWeight()); },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 mutableSelf(AItem).SetMaxWeight(static_cast<float>(AValue.AsExtended()));
             }},
        {.Name = "IsPooled",
         .Type = TPropertyType::Boolean,
         .GetValue = [](const TTarvaneInventoryCustomItem& AItem) { return TValue(self(AItem).IsPooled()); },
         .SetValue = [](TTarvaneInventoryCustomItem& AItem,
                        const TValue& AValue) { mutableSelf(AItem).SetIsPooled(AValue.AsBoolean()); }},
        {.Name = "Dependency", .Type = TPropertyType::DependencyList},
        {.Name = "UpgradeItem",
         .Type = TPropertyType::TemplateReference,
         .GetReference = [](const TTarvaneInventoryCustomItem& AItem) -> TTarvaneInventoryCustomItem* {
             return self(AItem).UpgradeItem();
         },
         .SetReference =
             [](TTarvaneInventoryCustomItem& AItem, TTarvaneInventoryCustomItem* AValue) {
                 // A value that is not a template clears the upgrade item instead of raising an
                 // error.
                 mutableSelf(AItem).SetUpgradeItem(dynamic_cast<TSelf*>(AValue));
             }},
        {.Name = "DowngradeItem",
         .Type = TPropertyType::TemplateReference,
         .GetReference = [](const TTarvaneInventoryCustomItem& AItem) -> TTarvaneInventoryCustomItem* {
             return self(AItem).DowngradeItem();
         },
         .SetReference =
             [](TTarvaneInventoryCustomItem& AItem, TTarvaneInventoryCustomItem* AValue) {
                 // A value that is not a template clears the downgrade item.
                 mutableSelf(AItem).SetDowngradeItem(dynamic_cast<TSelf*>(AValue));
             }},
        {.Name = "ImageIndex",
         .Type = TPropertyType::Integer,
         .GetValue = [](const TTarvaneInventoryCustomItem& AItem) { return TValue(self(AItem).ImageIndex()); },
         .SetValue = [](TTarvaneInventoryCustomItem& AItem,
                        const TValue& AValue) { mutableSelf(AItem).SetImageIndex(AValue.AsInteger()); }},
    };
    // Chained once with the base item's table, so callers see this class's descriptors together
    // with the inherited ones.
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryItem::ClassProperties());
    return properties;
}

} // namespace tarvane
