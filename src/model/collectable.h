#pragma once
// TTarvaneInventoryCollectable: one collected item, standing for Quantity units of one template.

#include "model/custom_item.h"

#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryCollectablesCollection;

class TTarvaneInventoryCollectable : public TTarvaneInventoryItem {
public:
    const char* ClassName() const override { return "TTarvaneInventoryCollectable"; }
    std::string GetIdentifier() const override { return "collectable"; }

    TTarvaneInventoryItemTemplate* Template() const { return FTemplate; }
    void SetTemplate(TTarvaneInventoryItemTemplate* AValue);
    int32_t Quantity() const { return FQuantity; }
    void SetQuantity(int32_t AValue);
    // Unit weight taken from the template when collected; not updated afterwards.
    float Weight() const { return FWeight; }
    void SetWeight(float AValue) { FWeight = AValue; }

    // The own name in the current language; when that is empty, the template's.
    std::string GetCurrentName() const override;
    TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const override;
    void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) override;
    // Whether the template has an enabled upgrade (downgrade) template.
    virtual bool IsUpgradable() const;
    virtual bool IsDowngradable() const;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

private:
    // The collected-items collection holding the item, whose index follows its template and quantity.
    TTarvaneInventoryCollectablesCollection* Holder() const;

    TTarvaneInventoryItemTemplate* FTemplate = nullptr;
    int32_t FQuantity = 1;
    float FWeight = 0.0f;
};

} // namespace tarvane
