/*
 * Implements the owned collection and its items. Items sit in a vector of owning pointers. Taking
 * an item out leaves an empty hole at the item's FSlot, so removal never shifts the others. Any
 * access by index first calls Compact, which closes the holes and renumbers the slots. Insert
 * gives each item a new ID and a rising Order. The four hooks (ItemInserted, ItemRemoving,
 * ItemsCleared, ItemsReordered) let derived collections keep their own indexes in step.
 */
#include "model/collection_base.h"

#include "platform/exceptions.h"

#include <algorithm>

namespace tarvane {

// ---- TTarvaneCollectionItem ----

void TTarvaneCollectionItem::SetCollection(TTarvaneOwnedCollection* ACollection) {
    if (ACollection == FCollection)
        return;
    // A null target is refused, so an item can only leave its collection through Detach or
    // Extract.
    if (!ACollection)
        throw EArgumentError("Detach an item to take it out of its collection");
    // The item is taken out before it is inserted, so it is never held by two collections at once.
    // It ends up last in the target, with a new ID and Order from that collection.
    std::unique_ptr<TTarvaneCollectionItem> self =
        FCollection ? FCollection->TakeOut(this) : std::unique_ptr<TTarvaneCollectionItem>();
    if (!self)
        throw EArgumentError("Only an item held by a collection can move to another one");
    ACollection->Insert(std::move(self));
}

std::unique_ptr<TTarvaneCollectionItem> TTarvaneCollectionItem::Detach() {
    // A detached item answers nullptr instead of throwing.
    return FCollection ? FCollection->TakeOut(this) : nullptr;
}

int TTarvaneCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TTarvaneCollectionItem::SetIndex(int AIndex) {
    // The target index is checked by Move, which raises EListError when it is out of range. A
    // detached item ignores the call.
    if (FCollection)
        FCollection->Move(Index(), AIndex);
}

void TTarvaneCollectionItem::Assign(const TTarvaneCollectionItem* ASource) { AssignError(ASource); }

void TTarvaneCollectionItem::AssignError(const TTarvaneCollectionItem* ASource) const {
    // A null source is reported as "nil" in the message.
    const std::string source = ASource ? ASource->ClassName() : "nil";
    throw EAssignError("Cannot assign a " + source + " to a " + ClassName());
}

// ---- TTarvaneOwnedCollection ----

TTarvaneOwnedCollection::~TTarvaneOwnedCollection() { Clear(); }

void TTarvaneOwnedCollection::Compact() const {
    // When storage size equals FCount there are no holes, so nothing is done.
    if (FItems.size() == FCount)
        return;
    size_t to = 0;
    for (size_t from = 0; from < FItems.size(); ++from) {
        if (!FItems[from])
            continue;
        // Each survivor's FSlot is rewritten to its new position, which keeps TakeOut's direct
        // slot lookup valid.
        FItems[from]->FSlot = to;
        if (from != to)
            FItems[to] = std::move(FItems[from]);
        ++to;
    }
    FItems.resize(to);
}

void TTarvaneOwnedCollection::CompactWhenSparse() {
    // Holes are closed once they outnumber the items, so the storage stays within twice the count.
    if (FItems.size() - FCount > std::max<size_t>(FCount, 16))
        Compact();
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::GetItem(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    // Compaction is needed so that the index counts only live items and matches Count.
    Compact();
    return FItems[static_cast<size_t>(AIndex)].get();
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::AddItem() { return Insert(CreateItem()); }

void TTarvaneOwnedCollection::Delete(int AIndex) {
    // The unique_ptr returned by TakeOut is a temporary, so the item is destroyed at the end of
    // this statement.
    TakeOut(GetItem(AIndex)); // range checked; destroyed here
}

void TTarvaneOwnedCollection::Clear() {
    // Take the items out first, so that nothing destroyed meanwhile sees a half-cleared collection.
    std::vector<std::unique_ptr<TTarvaneCollectionItem>> items = std::move(FItems);
    FItems.clear();
    FCount = 0;
    // The hook runs while the removed items are still alive, so a derived index can drop its
    // pointers before they dangle.
    ItemsCleared();
    for (auto& item : items) {
        if (!item)
            continue;
        item->FCollection = nullptr;
        item.reset();
    }
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::FindItemID(int AID) const {
    // This walks the raw storage, skipping holes, with no compaction. It is linear in the storage
    // size.
    for (const auto& item : FItems)
        if (item && item->FID == AID)
            return item.get();
    return nullptr;
}

int TTarvaneOwnedCollection::IndexOf(const TTarvaneCollectionItem* AItem) const {
    // The pointer is compared, never followed: callers may ask about an item destroyed meanwhile.
    Compact();
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AItem)
            return static_cast<int>(i);
    return -1;
}

void TTarvaneOwnedCollection::Assign(const TTarvaneOwnedCollection* ASource) {
    if (ASource == this)
        return;
    // Clear runs before the source is checked, so a null source leaves this collection empty.
    Clear();
    if (!ASource)
        return;
    // Compacting the source first removes its holes, so no null is ever passed to Assign. The new
    // items get fresh IDs from this collection.
    ASource->Compact();
    for (const auto& source : ASource->FItems)
        AddItem()->Assign(source.get());
}

// AItem is held by this collection; its slot finds it at once.
std::unique_ptr<TTarvaneCollectionItem> TTarvaneOwnedCollection::TakeOut(TTarvaneCollectionItem* AItem) {
    // The hook runs before anything changes, so a derived index still sees the item held, with its
    // template and Order intact.
    ItemRemoving(AItem);
    std::unique_ptr<TTarvaneCollectionItem> item = std::move(FItems[AItem->FSlot]);
    --FCount;
    item->FCollection = nullptr;
    // Taking out the last item leaves no hole.
    while (!FItems.empty() && !FItems.back())
        FItems.pop_back();
    return item;
}

std::unique_ptr<TTarvaneCollectionItem> TTarvaneOwnedCollection::Extract(const TTarvaneCollectionItem* AItem) {
    const int index = IndexOf(AItem);
    // A pointer this collection does not hold gives an index of -1, so nothing is taken out.
    return index < 0 ? nullptr : TakeOut(FItems[static_cast<size_t>(index)].get());
}

TTarvaneCollectionItem* TTarvaneOwnedCollection::Insert(std::unique_ptr<TTarvaneCollectionItem> AItem) {
    // Compacting first lets FSlot be the post-compaction storage size.
    CompactWhenSparse();
    AItem->FCollection = this;
    AItem->FID = FNextID++;
    // FNextOrder only rises between reorders, so a new item's Order is larger than any held
    // item's.
    AItem->FOrder = FNextOrder++;
    AItem->FSlot = FItems.size();
    FItems.push_back(std::move(AItem));
    ++FCount;
    ItemInserted(FItems.back().get());
    return FItems.back().get();
}

void TTarvaneOwnedCollection::Move(int AFrom, int AIndex) {
    // These two calls check both indexes and compact the storage, so the erase and insert below
    // work on live positions only.
    GetItem(AFrom);
    GetItem(AIndex);
    if (AFrom == AIndex)
        return;
    std::unique_ptr<TTarvaneCollectionItem> item = std::move(FItems[static_cast<size_t>(AFrom)]);
    FItems.erase(FItems.begin() + AFrom);
    // AIndex counts positions after the removal. Example: Move(0,2) on [A,B,C] erases A to give
    // [B,C], then inserts it to give [B,C,A].
    FItems.insert(FItems.begin() + AIndex, std::move(item));
    FNextOrder = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
        FItems[i]->FSlot = i;
        // Orders are renumbered 0..n-1 and FNextOrder resumes at n, so every old Order is invalid.
        // That is why ItemsReordered follows.
        FItems[i]->FOrder = FNextOrder++;
    }
    ItemsReordered();
}

} // namespace tarvane
