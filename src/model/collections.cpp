/*
 * Keeps a per-template index of collected items. Each template maps to its items keyed by Order,
 * plus the sum of their quantities. The base collection's hooks keep the index in step on insert,
 * removal, clear and reorder. The items themselves report template and quantity changes through
 * TemplateChanging, TemplateChanged and QuantityChanged. ItemsOf, FirstOf and QuantityOf then cost
 * one hash lookup instead of a walk over the holding.
 */
#include "model/collections.h"

namespace tarvane {

std::vector<TTarvaneInventoryCollectable*> TTarvaneInventoryCollectablesCollection::ToArray() const {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    std::vector<TTarvaneInventoryCollectable*> items;
    items.reserve(static_cast<size_t>(Count()));
    // The range-for goes through Items, which calls GetItem and so compacts the storage on each
    // step.
    for (TTarvaneInventoryCollectable* item : *this)
        items.push_back(item);
    return items;
}

std::vector<TTarvaneInventoryCollectable*> TTarvaneInventoryCollectablesCollection::ItemsOf(
    const TTarvaneInventoryItemTemplate* ATemplate) const {
    std::vector<TTarvaneInventoryCollectable*> items;
    const auto found = FByTemplate.find(ATemplate);
    if (found == FByTemplate.end())
        return items;
    items.reserve(found->second.Items.size());
    // The map is ordered by Order, so the result follows collection order.
    for (const auto& [order, item] : found->second.Items)
        items.push_back(item);
    return items;
}

TTarvaneInventoryCollectable* TTarvaneInventoryCollectablesCollection::FirstOf(
    const TTarvaneInventoryItemTemplate* ATemplate) const {
    const auto found = FByTemplate.find(ATemplate);
    // Unindex erases entries that become empty, so a found entry always has a first item. That
    // item is the earliest of its template in the collection.
    return found == FByTemplate.end() ? nullptr : found->second.Items.begin()->second;
}

int64_t TTarvaneInventoryCollectablesCollection::QuantityOf(const TTarvaneInventoryItemTemplate* ATemplate) const {
    const auto found = FByTemplate.find(ATemplate);
    return found == FByTemplate.end() ? 0 : found->second.Quantity;
}

void TTarvaneInventoryCollectablesCollection::QuantityChanged(const TTarvaneInventoryCollectable* AItem,
                                                              int64_t ADelta) {
    const auto found = FByTemplate.find(AItem->Template());
    if (found != FByTemplate.end())
        found->second.Quantity += ADelta;
}

void TTarvaneInventoryCollectablesCollection::Index(TTarvaneInventoryCollectable* AItem) {
    // operator[] creates the entry on first use, and a null template gets its own entry like any
    // other.
    TTemplateItems& entries = FByTemplate[AItem->Template()];
    // A new item comes after every other: the hint makes that insertion constant time.
    entries.Items.emplace_hint(entries.Items.end(), AItem->Order(), AItem);
    entries.Quantity += AItem->Quantity();
}

void TTarvaneInventoryCollectablesCollection::Unindex(const TTarvaneInventoryCollectable* AItem) {
    const auto found = FByTemplate.find(AItem->Template());
    if (found == FByTemplate.end())
        return;
    auto& items = found->second.Items;
    // Dropping takes the first item of a template most of the time: no search for it.
    if (!items.empty() && items.begin()->first == AItem->Order())
        items.erase(items.begin());
    else if (items.erase(AItem->Order()) == 0)
        return;
    found->second.Quantity -= AItem->Quantity();
    // An empty entry goes, so that FirstOf never meets one and no destroyed template stays a key.
    if (found->second.Items.empty())
        FByTemplate.erase(found);
}

void TTarvaneInventoryCollectablesCollection::ItemInserted(TTarvaneCollectionItem* AItem) {
    // Items that are not collectables enter the collection without being indexed.
    if (auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(AItem))
        Index(item);
}

void TTarvaneInventoryCollectablesCollection::ItemRemoving(TTarvaneCollectionItem* AItem) {
    if (const auto* item = dynamic_cast<const TTarvaneInventoryCollectable*>(AItem))
        Unindex(item);
}

void TTarvaneInventoryCollectablesCollection::ItemsReordered() {
    // Move renumbers every Order, so the map keys are stale. The index is rebuilt in collection
    // order, which also keeps the end hint in Index valid.
    FByTemplate.clear();
    for (TTarvaneInventoryCollectable* item : *this)
        Index(item);
}

} // namespace tarvane
