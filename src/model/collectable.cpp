/*
 * Implements a collectable inventory item that refers to an item template and holds a quantity,
 * reporting each change to the collection holding it. When the item's own name is empty, the name
 * comes from the template. Upgrade and downgrade availability is read from the template's linked
 * items. ClassProperties publishes Template, Quantity and Weight through accessor lambdas and
 * chains them onto the base item's properties.
 */
#include "model/collectable.h"

#include "model/collections.h"
#include "model/item_template.h"

namespace tarvane {

TTarvaneInventoryCollectablesCollection* TTarvaneInventoryCollectable::Holder() const {
    // Null when the item is in no collection or in one of another kind; the setters then only
    // store the value.
    return dynamic_cast<TTarvaneInventoryCollectablesCollection*>(Collection());
}

void TTarvaneInventoryCollectable::SetTemplate(TTarvaneInventoryItemTemplate* AValue) {
    // Setting the same template sends no notifications.
    if (AValue == FTemplate)
        return;
    // TemplateChanging runs before the field changes and TemplateChanged after it, so the holder
    // can see both the old and the new template.
    TTarvaneInventoryCollectablesCollection* holder = Holder();
    if (holder)
        holder->TemplateChanging(this);
    FTemplate = AValue;
    if (holder)
        holder->TemplateChanged(this);
}

void TTarvaneInventoryCollectable::SetQuantity(int32_t AValue) {
    if (TTarvaneInventoryCollectablesCollection* holder = Holder())
        holder->QuantityChanged(this, static_cast<int64_t>(AValue) - FQuantity);
    FQuantity = AValue;
}

std::string TTarvaneInventoryCollectable::GetCurrentName() const {
    std::string name = TTarvaneInventoryItem::GetCurrentName();
    // Only an empty own name falls back, and only when a template is set.
    if (name.empty() && FTemplate)
        return FTemplate->GetCurrentName();
    return name;
}

bool TTarvaneInventoryCollectable::IsUpgradable() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // Both the upgrade item and its Enabled state are needed; the item's lock is held while they
    // are read.
    return FTemplate && FTemplate->UpgradeItem() && FTemplate->UpgradeItem()->Enabled();
}

bool TTarvaneInventoryCollectable::IsDowngradable() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return FTemplate && FTemplate->DowngradeItem() && FTemplate->DowngradeItem()->Enabled();
}

const TPublishedProperties& TTarvaneInventoryCollectable::ClassProperties() {
    using TSelf = TTarvaneInventoryCollectable;
    // Built once; the lambdas cast AItem to the collectable type, so these entries must be applied
    // only to collectables.
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Template",
         .Type = TPropertyType::TemplateReference,
         .GetReference = [](const TTarvaneInventoryCustomItem& AItem) -> TTarvaneInventoryCustomItem* {
             return static_cast<const TSelf&>(AItem).Template();
         },
         .SetReference =
             [](TTarvaneInventoryCustomItem& AItem, TTarvaneInventoryCustomItem* AValue) {
                 // dynamic_cast gives null for an item that is not a template, which clears the
                 // template.
                 static_cast<TSelf&>(AItem).SetTemplate(dynamic_cast<TTarvaneInventoryItemTemplate*>(AValue));
             }},
        {.Name = "Quantity",
         .Type = TPropertyType::Integer,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 return TValue(static_cast<const TSelf&>(AItem).Quantity());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 static_cast<TSelf&>(AItem).SetQuantity(AValue.AsInteger());
             }},
        {.Name = "Weight",
         .Type = TPropertyType::Single,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 return TValue(static_cast<const TSelf&>(AItem).Weight());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 // The value is read as extended and narrowed to a single for the weight.
                 static_cast<TSelf&>(AItem).SetWeight(static_cast<float>(AValue.AsExtended()));
             }},
    };
    // The declared entries are chained onto the base item's list once and reused on every call.
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryItem::ClassProperties());
    return properties;
}

} // namespace tarvane
