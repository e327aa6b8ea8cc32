#pragma once
// The inventory's collections of entries.

#include "model/collectable.h"
#include "model/collection_base.h"
#include "model/group.h"
#include "model/item_template.h"
#include "model/manufacturer.h"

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
