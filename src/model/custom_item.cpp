/*
 * Implements the shared behaviour of inventory entries. Name and parameter maps are created lazily
 * under the entry's lock. An entry finds its inventory through its owning collection. Assign is
 * chained: TTarvaneInventoryItem copies its parameters first, then lets the base copy identity,
 * names, flag and data. Each class's published-property table is built once in a function-local
 * static and chained onto its base class's table.
 */
#include "model/custom_item.h"

#include "model/collections.h"
#include "model/inventory.h"

namespace tarvane {

// ---- TTarvaneInventoryCustomItem ----

TTarvaneInventoryLanguageMap* TTarvaneInventoryCustomItem::NameMap() const {
    // The lock keeps concurrent first calls from each creating a map. Once made, the map is never
    // replaced, so returned pointers stay valid.
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (!FName)
        FName = std::make_unique<TTarvaneInventoryLanguageMap>();
    return FName.get();
}

void TTarvaneInventoryCustomItem::SetName(const TTarvaneLanguageMap* AValue) {
    // Assigning the map to itself is skipped. So is clearing names that were never made, which
    // avoids creating an empty map just to clear it.
    if (AValue != FName.get() && (AValue || FName))
        NameMap()->Assign(AValue);
}

TTarvaneInventory* TTarvaneInventoryCustomItem::Inventory() const {
    // An entry held by a collection that is not an inventory collection, or by none, has no
    // inventory.
    const auto* collection = dynamic_cast<const TTarvaneInventoryCustomCollection*>(Collection());
    return collection ? collection->Inventory() : nullptr;
}

std::string TTarvaneInventoryCustomItem::GetCurrentName() const {
    const TTarvaneInventory* inventory = Inventory();
    // A detached entry falls back to the language code at position 0.
    const std::string code = inventory ? inventory->GetCurrentLanguageName() : LanguageCodeOf(0);
    std::string name;
    // With no map, or no text for the code, the name stays empty.
    if (FName)
        FName->TryGetValue(code, name);
    return name;
}

void TTarvaneInventoryCustomItem::Assign(const TTarvaneCollectionItem* ASource) {
    const auto* source = dynamic_cast<const TTarvaneInventoryCustomItem*>(ASource);
    // AssignError always throws, so the code below only runs with a valid source.
    if (!source)
        AssignError(ASource);
    if (source == this)
        return;
    FId = source->FId;
    // The map is touched only when either side has one, so copying between two entries without
    // names creates no map.
    if (source->FName || FName)
        NameMap()->Assign(source->FName.get());
    FEnabled = source->FEnabled;
    FData = source->FData;
}

const TPublishedProperties& TTarvaneInventoryCustomItem::ClassProperties() {
    using TSelf = TTarvaneInventoryCustomItem;
    // The Name property is declared by name and type only, with no getter or setter.
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Id",
         .Type = TPropertyType::Text,
         .GetValue = [](const TSelf& AItem) { return TValue(AItem.Id()); },
         .SetValue = [](TSelf& AItem, const TValue& AValue) { AItem.SetId(AValue.AsString()); }},
        {.Name = "Enabled",
         .Type = TPropertyType::Boolean,
         .GetValue = [](const TSelf& AItem) { return TValue(AItem.Enabled()); },
         .SetValue = [](TSelf& AItem, const TValue& AValue) { AItem.SetEnabled(AValue.AsBoolean()); }},
        {.Name = "Data",
         .Type = TPropertyType::TypedValue,
         .GetValue = [](const TSelf& AItem) { return AItem.Data(); },
         .SetValue = [](TSelf& AItem, const TValue& AValue) { AItem.SetData(AValue); }},
        {.Name = "Name", .Type = TPropertyType::LanguageMap},
    };
    // The empty list means this table has nothing chained after it.
    static const TPublishedProperties properties = ChainPublishedProperties(declared, {});
    return properties;
}

// ---- TTarvaneInventoryItem ----

TTarvaneInventoryParameters* TTarvaneInventoryItem::ParametersMap() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (!FParameters)
        FParameters = std::make_unique<TTarvaneInventoryParameters>();
    return FParameters.get();
}

void TTarvaneInventoryItem::SetParameters(const TTarvaneParametersMap* AValue) {
    if (AValue != FParameters.get() && (AValue || FParameters))
        ParametersMap()->Assign(AValue);
}

void TTarvaneInventoryItem::Assign(const TTarvaneCollectionItem* ASource) {
    // Parameters are copied only from another item. For any other source this step is skipped, and
    // the base Assign below copies the rest or throws.
    if (const auto* source = dynamic_cast<const TTarvaneInventoryItem*>(ASource); source && source != this)
        if (source->FParameters || FParameters)
            ParametersMap()->Assign(source->FParameters.get());
    TTarvaneInventoryCustomItem::Assign(ASource);
}

const TPublishedProperties& TTarvaneInventoryItem::ClassProperties() {
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Parameters", .Type = TPropertyType::Parameters},
    };
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryCustomItem::ClassProperties());
    return properties;
}

} // namespace tarvane
