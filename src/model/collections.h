#pragma once
// The inventory's collections of entries.

#include "model/collectable.h"
#include "model/collection_base.h"
#include "model/group.h"
#include "model/item_template.h"
#include "model/manufacturer.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace tarvane {

// Base of the inventory's entry collections.
class TTarvaneInventoryCustomCollection : public TTarvaneOwnedCollection {
public:
    using TTarvaneOwnedCollection::TTarvaneOwnedCollection;
    // The inventory owning the collection, or none.
    virtual TTarvaneInventory* Inventory() const { return Owner(); }
    // Appends one element per item to AParent.
    virtual void ToXml(TVk_XmlElement* AParent) const;
    // Rebuilds the collection from ANode's child elements, whatever their names.
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);
    // Appends the item one child element of such a node describes.
    void ReadXmlEntry(const TVk_XmlElement* AEntry, TTarvaneInventoryLoadingCache* ACache);
};

// The templates.
class TTarvaneInventoryItemCollection
    : public TTarvaneTypedCollection<TTarvaneInventoryItemTemplate, TTarvaneInventoryCustomCollection> {
public:
    using TTarvaneTypedCollection::TTarvaneTypedCollection;
};

// The collected items (of the inventory, and those a manufacturing process consumed).
class TTarvaneInventoryCollectablesCollection
    : public TTarvaneTypedCollection<TTarvaneInventoryCollectable, TTarvaneInventoryItemCollection> {
public:
    using TTarvaneTypedCollection::TTarvaneTypedCollection;
    using TTarvaneTypedCollection::begin;
    using TTarvaneTypedCollection::end;
    using TTarvaneTypedCollection::Items;
    using TTarvaneTypedCollection::Add;

    // The items in collection order: the item list the manufacturing operations take.
    virtual std::vector<TTarvaneInventoryCollectable*> ToArray() const;

    // The items whose template is ATemplate (none included), in collection order, and the sum of
    // their quantities: an index kept in step with the collection, so that the collecting rules do
    // not walk the whole holding.
    std::vector<TTarvaneInventoryCollectable*> ItemsOf(const TTarvaneInventoryItemTemplate* ATemplate) const;
    TTarvaneInventoryCollectable* FirstOf(const TTarvaneInventoryItemTemplate* ATemplate) const;
    int64_t QuantityOf(const TTarvaneInventoryItemTemplate* ATemplate) const;

    // Called by an item of this collection around a change of its template or quantity.
    void TemplateChanging(TTarvaneInventoryCollectable* AItem) { Unindex(AItem); }
    void TemplateChanged(TTarvaneInventoryCollectable* AItem) { Index(AItem); }
    void QuantityChanged(const TTarvaneInventoryCollectable* AItem, int64_t ADelta);

protected:
    void ItemInserted(TTarvaneCollectionItem* AItem) override;
    void ItemRemoving(TTarvaneCollectionItem* AItem) override;
    void ItemsCleared() override { FByTemplate.clear(); }
    void ItemsReordered() override;

private:
    struct TTemplateItems {
        std::map<int64_t, TTarvaneInventoryCollectable*> Items; // by Order
        int64_t Quantity = 0;
    };
    void Index(TTarvaneInventoryCollectable* AItem);
    void Unindex(const TTarvaneInventoryCollectable* AItem);

    std::unordered_map<const TTarvaneInventoryItemTemplate*, TTemplateItems> FByTemplate;
};

class TTarvaneInventoryGroupCollection
    : public TTarvaneTypedCollection<TTarvaneInventoryGroup, TTarvaneInventoryCustomCollection> {
public:
    using TTarvaneTypedCollection::TTarvaneTypedCollection;
};

class TTarvaneInventoryManufacturerCollection
    : public TTarvaneTypedCollection<TTarvaneInventoryManufacturer, TTarvaneInventoryCustomCollection> {
public:
    using TTarvaneTypedCollection::TTarvaneTypedCollection;
};

} // namespace tarvane
