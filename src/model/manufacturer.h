#pragma once
// TTarvaneInventoryManufacturer: a recipe that turns ingredients into result items over a time,
// provided its dependencies are held.

#include "model/custom_item.h"
#include "model/ingredient.h"

#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryManufacturer : public TTarvaneInventoryCustomItem {
public:
    const char* ClassName() const override { return "TTarvaneInventoryManufacturer"; }
    std::string GetIdentifier() const override { return "manufacturer"; }

    TTarvaneInventoryIngredientList* Ingredients() { return &FIngredients; }
    const TTarvaneInventoryIngredientList* Ingredients() const { return &FIngredients; }
    virtual void SetIngredients(const TTarvaneInventoryCustomIngredientList* AValue);
    TTarvaneInventoryDependencyList* Dependency() { return &FDependency; }
    const TTarvaneInventoryDependencyList* Dependency() const { return &FDependency; }
    virtual void SetDependency(const TTarvaneInventoryCustomIngredientList* AValue);
    TTarvaneInventoryResultItemList* ResultItems() { return &FResultItems; }
    const TTarvaneInventoryResultItemList* ResultItems() const { return &FResultItems; }
    virtual void SetResultItems(const TTarvaneInventoryCustomIngredientList* AValue);
    // The kind given to the processes it starts; not stored in the inventory file.
    TManufacturingProcessKind Kind() const { return FKind; }
    void SetKind(TManufacturingProcessKind AValue) { FKind = AValue; }
    // Duration of a run in milliseconds; 0 or less completes a run at once.
    int32_t TimeNeeded() const { return FTimeNeeded; }
    void SetTimeNeeded(int32_t AValue) { FTimeNeeded = AValue; }
    const TOnManufacturingNotify& OnNotify() const { return FOnNotify; }
    void SetOnNotify(TOnManufacturingNotify AValue) { FOnNotify = std::move(AValue); }
    const TOnManufacturingProduced& OnProduced() const { return FOnProduced; }
    void SetOnProduced(TOnManufacturingProduced AValue) { FOnProduced = std::move(AValue); }

    // Removes every ingredient, dependency or result item on ATemplate.
    virtual void RemoveIngredient(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void RemoveResultItem(const TTarvaneInventoryItemTemplate* ATemplate);

    void Assign(const TTarvaneCollectionItem* ASource) override;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

private:
    TTarvaneInventoryIngredientList FIngredients;
    TTarvaneInventoryDependencyList FDependency;
    TTarvaneInventoryResultItemList FResultItems;
    TManufacturingProcessKind FKind = TManufacturingProcessKind::NewItem;
    int32_t FTimeNeeded = 3000;
    TOnManufacturingNotify FOnNotify;
    TOnManufacturingProduced FOnProduced;
};

} // namespace tarvane
