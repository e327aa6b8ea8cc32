#pragma once
// TTarvaneInventoryItemTemplate: one kind of thing a player can collect.

#include "model/custom_item.h"
#include "model/ingredient.h"

#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryItemTemplate : public TTarvaneInventoryItem {
public:
    const char* ClassName() const override { return "TTarvaneInventoryItemTemplate"; }
    std::string GetIdentifier() const override { return "template"; }

    TTarvaneInventoryGroup* Group() const { return FGroup; }
    void SetGroup(TTarvaneInventoryGroup* AValue) { FGroup = AValue; }
    // Bound on the quantity held of the template; 0 or less means no bound.
    int32_t MaxQuantity() const { return FMaxQuantity; }
    void SetMaxQuantity(int32_t AValue) { FMaxQuantity = AValue; }
    // Weight of one unit; each new collected item takes it over.
    float Weight() const { return FWeight; }
    void SetWeight(float AValue) { FWeight = AValue; }
    // Carried, edited and saved; no rule reads it.
    float MaxWeight() const { return FMaxWeight; }
    void SetMaxWeight(float AValue) { FMaxWeight = AValue; }
    // Pooled: all units are held in one collected item; otherwise each collect makes its own.
    bool IsPooled() const { return FIsPooled; }
    void SetIsPooled(bool AValue) { FIsPooled = AValue; }
    // Templates, each with a quantity, that must be held before this one can be collected.
    TTarvaneInventoryDependencyList* Dependency() { return &FDependency; }
    const TTarvaneInventoryDependencyList* Dependency() const { return &FDependency; }
    // Replaces the dependencies by equal ones (none empties the list).
    virtual void SetDependency(const TTarvaneInventoryCustomIngredientList* AValue);
    TTarvaneInventoryItemTemplate* UpgradeItem() const { return FUpgradeItem; }
    void SetUpgradeItem(TTarvaneInventoryItemTemplate* AValue) { FUpgradeItem = AValue; }
    TTarvaneInventoryItemTemplate* DowngradeItem() const { return FDowngradeItem; }
    void SetDowngradeItem(TTarvaneInventoryItemTemplate* AValue) { FDowngradeItem = AValue; }
    // The template's picture in the inventory's image lists; -1 for none.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t AValue) { FImageIndex = AValue; }

    // Collects one unit of the template into its inventory; the collected item, or none.
    virtual TTarvaneInventoryCollectable* Build();
    // Appends a dependency; none when no template of that id exists.
    virtual TTarvaneInventoryIngredient* AddDependency(const std::string& ATemplateId, int32_t AQuantity);
    // Appends a dependency (any quantity); none when ATemplate is none.
    virtual TTarvaneInventoryIngredient* AddDependency(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    virtual void RemoveDependency(const std::string& ATemplateId);
    // Removes every dependency on ATemplate.
    virtual void RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void ClearDependencies();

    // Copies every template field from a template (references, not the referenced entries), then what
    // items have in common.
    void Assign(const TTarvaneCollectionItem* ASource) override;
    TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const override;
    void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) override;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

private:
    TTarvaneInventoryGroup* FGroup = nullptr;
    int32_t FMaxQuantity = 10;
    float FWeight = 0.5f;
    float FMaxWeight = 5.0f;
    bool FIsPooled = true;
    TTarvaneInventoryDependencyList FDependency;
    TTarvaneInventoryItemTemplate* FUpgradeItem = nullptr;
    TTarvaneInventoryItemTemplate* FDowngradeItem = nullptr;
    int32_t FImageIndex = -1;
};

} // namespace tarvane
