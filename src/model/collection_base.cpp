#include "model/collection_base.h"

#include "platform/exceptions.h"

#include <algorithm>

namespace tarvane {

// ---- TTarvaneCollectionItem ----

void TTarvaneCollectionItem::SetCollection(TTarvaneOwnedCollection* ACollection) {
    if (ACollection == FCollection)
        return;
    if (!ACollection)
        throw EArgumentError("Detach an item to take it out of its collection");
    std::unique_ptr<TTarvaneCollectionItem> self =
        FCollection ? FCollection->Extract(this) : std::unique_ptr<TTarvaneCollectionItem>();
    if (!self)
        throw EArgumentError("Only an item held by a collection can move to another one");
    ACollection->Insert(std::move(self));
}

std::unique_ptr<TTarvaneCollectionItem> TTarvaneCollectionItem::Detach() {
    return FCollection ? FCollection->Extract(this) : nullptr;
}

int TTarvaneCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TTarvaneCollectionItem::SetIndex(int AIndex) {
    if (FCollection)
        FCollection->Move(Index(), AIndex);
}

void TTarvaneCollectionItem::Assign(const TTarvaneCollectionItem* ASource) { AssignError(ASource); }

void TTarvaneCollectionItem::AssignError(const TTarvaneCollectionItem* ASource) const {
    const std::string source = ASource ? ASource->ClassName() : "nil";
    throw EAssignError("Cannot assign a " + source + " to a " + ClassName());
}

// ---- TTarvaneOwnedCollection ----

TTarvaneOwnedCollection::~TTarvaneOwnedCollection() { Clear(); }

TTarvaneCollectionItem* TTarvaneOwnedCollection::GetItem(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FItems[static_cast<size_t>(AIndex)].get();
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::AddItem() { return Insert(CreateItem()); }

void TTarvaneOwnedCollection::Delete(int AIndex) {
    GetItem(AIndex); // range check
    std::unique_ptr<TTarvaneCollectionItem> item = std::move(FItems[static_cast<size_t>(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    item->FCollection = nullptr;
}

void TTarvaneOwnedCollection::Clear() {
    // Take the items out first, so that nothing destroyed meanwhile sees a half-cleared collection.
    std::vector<std::unique_ptr<TTarvaneCollectionItem>> items = std::move(FItems);
    FItems.clear();
    for (auto& item : items) {
        item->FCollection = nullptr;
        item.reset();
    }
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::FindItemID(int AID) const {
    for (const auto& item : FItems)
        if (item->FID == AID)
            return item.get();
    return nullptr;
}

int TTarvaneOwnedCollection::IndexOf(const TTarvaneCollectionItem* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AItem)
            return static_cast<int>(i);
    return -1;
}

void TTarvaneOwnedCollection::Assign(const TTarvaneOwnedCollection* ASource) {
    if (ASource == this)
        return;
    Clear();
    if (!ASource)
        return;
    for (const auto& source : ASource->FItems)
        AddItem()->Assign(source.get());
}

std::unique_ptr<TTarvaneCollectionItem> TTarvaneOwnedCollection::Extract(const TTarvaneCollectionItem* AItem) {
    const int index = IndexOf(AItem);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TTarvaneCollectionItem> item = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    item->FCollection = nullptr;
    return item;
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::Insert(std::unique_ptr<TTarvaneCollectionItem> AItem) {
    AItem->FCollection = this;
    AItem->FID = FNextID++;
    FItems.push_back(std::move(AItem));
    return FItems.back().get();
}

void TTarvaneOwnedCollection::Move(int AFrom, int AIndex) {
    GetItem(AFrom);
    GetItem(AIndex);
    if (AFrom == AIndex)
        return;
    std::unique_ptr<TTarvaneCollectionItem> item = std::move(FItems[static_cast<size_t>(AFrom)]);
    FItems.erase(FItems.begin() + AFrom);
    FItems.insert(FItems.begin() + AIndex, std::move(item));
}

} // namespace tarvane
