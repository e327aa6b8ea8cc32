#include "model/manufacturer.h"

#include "platform/exceptions.h"

namespace tarvane {

void TTarvaneInventoryManufacturer::SetIngredients(const TTarvaneInventoryCustomIngredientList* AValue) {
    FIngredients.Assign(AValue);
}

void TTarvaneInventoryManufacturer::SetDependency(const TTarvaneInventoryCustomIngredientList* AValue) {
    FDependency.Assign(AValue);
}

void TTarvaneInventoryManufacturer::SetResultItems(const TTarvaneInventoryCustomIngredientList* AValue) {
    FResultItems.Assign(AValue);
}

void TTarvaneInventoryManufacturer::RemoveIngredient(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FIngredients.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::RemoveResultItem(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FResultItems.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::Assign(const TTarvaneCollectionItem* ASource) {
    if (const auto* source = dynamic_cast<const TTarvaneInventoryManufacturer*>(ASource); source && source != this) {
        FIngredients.Assign(&source->FIngredients);
        FDependency.Assign(&source->FDependency);
        FResultItems.Assign(&source->FResultItems);
        FKind = source->FKind;
        FTimeNeeded = source->FTimeNeeded;
    }
    TTarvaneInventoryCustomItem::Assign(ASource);
}

const TPublishedProperties& TTarvaneInventoryManufacturer::ClassProperties() {
    using TSelf = TTarvaneInventoryManufacturer;
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Ingredients", .Type = TPropertyType::IngredientList},
        {.Name = "Dependency", .Type = TPropertyType::DependencyList},
        {.Name = "ResultItems", .Type = TPropertyType::ResultItemList},
        {.Name = "Kind",
         .Type = TPropertyType::Enumeration,
         .EnumTypeName = "TManufacturingProcessKind",
         .EnumNames = {"NewItem", "Upgrading", "Downgrading"},
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 const TManufacturingProcessKind kind = static_cast<const TSelf&>(AItem).Kind();
                 return TValue(TEnumValue{"TManufacturingProcessKind", static_cast<int32_t>(kind),
                                          ManufacturingProcessKindName(kind)});
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 const int32_t ordinal =
                     AValue.Kind() == TValueKind::Enumeration ? AValue.AsEnum().Ordinal : AValue.AsInteger();
                 if (ordinal < 0 || ordinal > static_cast<int32_t>(TManufacturingProcessKind::Downgrading))
                     throw EConvertError("Invalid TManufacturingProcessKind ordinal " + std::to_string(ordinal));
                 static_cast<TSelf&>(AItem).SetKind(static_cast<TManufacturingProcessKind>(ordinal));
             }},
        {.Name = "TimeNeeded",
         .Type = TPropertyType::Integer,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 return TValue(static_cast<const TSelf&>(AItem).TimeNeeded());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 static_cast<TSelf&>(AItem).SetTimeNeeded(AValue.AsInteger());
             }},
        {.Name = "OnNotify", .Type = TPropertyType::Event},
        {.Name = "OnProduced", .Type = TPropertyType::Event},
    };
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryCustomItem::ClassProperties());
    return properties;
}

} // namespace tarvane
