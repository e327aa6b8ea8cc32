#pragma once
// TTarvaneInventoryGroup: switches its templates on and off together and can lower their quantity
// bound. Membership is each template's Group.

#include "model/custom_item.h"

#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryGroup : public TTarvaneInventoryCustomItem {
public:
    const char* ClassName() const override { return "TTarvaneInventoryGroup"; }
    std::string GetIdentifier() const override { return "group"; }

    // When not 0, caps the quantity bound of each of the group's templates.
    int32_t MaxQuantity() const { return FMaxQuantity; }
    void SetMaxQuantity(int32_t AValue) { FMaxQuantity = AValue; }
    // Carried, edited and saved; no rule reads it.
    float MaxWeight() const { return FMaxWeight; }
    void SetMaxWeight(float AValue) { FMaxWeight = AValue; }

    // How many collected items (not units) belong to the group's templates.
    virtual int32_t CountCollectables() const;

    void Assign(const TTarvaneCollectionItem* ASource) override;
    TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const override;
    void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) override;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

private:
    int32_t FMaxQuantity = 0;
    float FMaxWeight = 0.0f;
};

} // namespace tarvane
