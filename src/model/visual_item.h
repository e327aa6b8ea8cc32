#pragma once
// Visual items give entries their look: a name, a picture file for each of three levels of detail
// and a model file. The picture of visual item k sits at index k of the inventory's image lists.

#include "model/collection_base.h"
#include "model/types.h"
#include "platform/records.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryVisualItem : public TTarvaneCollectionItem {
public:
    // Resource indexes: the pictures of levels of detail 0 (small) to 2 (large), then the model file.
    static constexpr int32_t ResourceCount = 4;

    const char* ClassName() const override { return "TTarvaneInventoryVisualItem"; }
    // The stored name, also the key by which visual items are found and removed.
    std::string DisplayName() const override { return FName; }
    void SetDisplayName(std::string AValue) { FName = std::move(AValue); }
    // Resource AIndex (0 to 3); raises EListError outside.
    const std::string& GetResource(int32_t AIndex) const;
    void SetResource(int32_t AIndex, std::string AValue);
    const std::string& ImageLOD0() const { return GetResource(0); }
    const std::string& ImageLOD1() const { return GetResource(1); }
    const std::string& ImageLOD2() const { return GetResource(2); }
    const std::string& ModelFile() const { return GetResource(3); }

    // Copies the name and the four resources from a visual item.
    void Assign(const TTarvaneCollectionItem* ASource) override;
    // Appends one "view" element to AParent and answers it.
    virtual TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const;
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);

private:
    std::string FName;
    std::array<std::string, ResourceCount> FResources;
};

class TTarvaneInventoryVisualItemCollection
    : public TTarvaneTypedCollection<TTarvaneInventoryVisualItem, TTarvaneOwnedCollection> {
public:
    using TTarvaneTypedCollection::TTarvaneTypedCollection;

    // The picture size of a level of detail; a level 0 size of (0, 0) brings back the defaults of
    // 24 x 24, 64 x 64 and 128 x 128.
    virtual TPoint GetImageLODSize(int32_t AIndex);
    virtual void SetImageLODSize(int32_t AIndex, TPoint AValue);
    // Swaps two visual items' places.
    void Exchange(int32_t AIdx1, int32_t AIdx2);

    virtual void ToXml(TVk_XmlElement* AParent) const;
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);
    // Appends the visual item one child element of such a node describes.
    void ReadXmlEntry(const TVk_XmlElement* AEntry, TTarvaneInventoryLoadingCache* ACache);

private:
    void CheckImageLODSizes();
    std::array<TPoint, 3> FImageLODSizes{};
};

} // namespace tarvane
