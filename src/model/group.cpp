/*
 * Gives groups a count of the collected items whose template belongs to them. Assign copies the
 * group's quantity and weight limits before handing the rest to the base entry. The two limits are
 * published as properties, chained onto the entry's own.
 */
#include "model/group.h"

#include "model/inventory.h"

namespace tarvane {

int32_t TTarvaneInventoryGroup::CountCollectables() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    const TTarvaneInventory* inventory = Inventory();
    // A detached group belongs to no inventory and counts 0.
    if (!inventory)
        return 0;
    int32_t count = 0;
    // This walks every collected item of the inventory. Items with no template are never counted.
    for (const TTarvaneInventoryCollectable* item : *inventory->CollectedItems())
        if (item->Template() && item->Template()->Group() == this)
            ++count;
    return count;
}

void TTarvaneInventoryGroup::Assign(const TTarvaneCollectionItem* ASource) {
    // Limits are copied only from another group. The base Assign still copies the rest, or throws.
    if (const auto* source = dynamic_cast<const TTarvaneInventoryGroup*>(ASource); source && source != this) {
        FMaxQuantity = source->FMaxQuantity;
        FMaxWeight = source->FMaxWeight;
    }
    TTarvaneInventoryCustomItem::Assign(ASource);
}

const TPublishedProperties& TTarvaneInventoryGroup::ClassProperties() {
    using TSelf = TTarvaneInventoryGroup;
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "MaxQuantity",
         .Type = TPropertyType::Integer,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 // The lambdas take the base entry type and cast it down, so these properties must
                 // only be applied to groups.
                 return TValue(static_cast<const TSelf&>(AItem).MaxQuantity());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 static_cast<TSelf&>(AItem).SetMaxQuantity(AValue.AsInteger());
             }},
        {.Name = "MaxWeight",
         .Type = TPropertyType::Single,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 return TValue(static_cast<const TSelf&>(AItem).MaxWeight());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 // The extended value is narrowed to float to match the stored limit.
                 static_cast<TSelf&>(AItem).SetMaxWeight(static_cast<float>(AValue.AsExtended()));
             }},
    };
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryCustomItem::ClassProperties());
    return properties;
}

} // namespace tarvane
