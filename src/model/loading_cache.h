#pragma once
// TTarvaneInventoryLoadingCache: references met during one load before their target template, kept
// until the whole file is read and then resolved.

#include "model/types.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace tarvane {

// An index from id to the first entry with that id of a collection that only grows during a load,
// brought up to date on each look-up: every look-up of the load then costs the same however many
// entries there are. Every entry but the last has been read completely; the last may be the one
// being read now, so its id is compared directly.
template <class TEntry>
class TTarvaneLoadingIndex {
public:
    template <class TCollection>
    TEntry* Find(const TCollection& ACollection, const std::string& AId) {
        const int count = ACollection.Count();
        if (count < FIndexed) {
            // Entries went away meanwhile: start again.
            FIndex.clear();
            FIndexed = 0;
        }
        for (; FIndexed < count - 1; ++FIndexed) {
            TEntry* entry = ACollection.Items(FIndexed);
            FIndex.emplace(entry->Id(), entry); // the first of equal ids wins
        }
        if (const auto found = FIndex.find(AId); found != FIndex.end())
            return found->second;
        if (count > 0 && ACollection.Items(count - 1)->Id() == AId)
            return ACollection.Items(count - 1);
        return nullptr;
    }

private:
    std::unordered_map<std::string, TEntry*> FIndex;
    int FIndexed = 0;
};

class TTarvaneInventoryLoadingCache {
public:
    // An object whose "template" names a template not read yet.
    using TReferrer = std::variant<TTarvaneInventoryCollectable*, TTarvaneInventoryIngredient*>;
    template <class TObject>
    using TPendingMap = std::vector<std::pair<TObject, std::string>>;

    explicit TTarvaneInventoryLoadingCache(TTarvaneInventory* AInventory) : FInventory(AInventory) {}

    TTarvaneInventory* Inventory() const { return FInventory; }
    const TPendingMap<TReferrer>& References() const { return FReferences; }
    const TPendingMap<TTarvaneInventoryItemTemplate*>& Upgrade() const { return FUpgrade; }
    const TPendingMap<TTarvaneInventoryItemTemplate*>& Downgrade() const { return FDowngrade; }

    // Each object is recorded at most once per map; a second record raises EDuplicateKeyError.
    void AddReference(TReferrer AObject, const std::string& ATemplateId);
    void AddUpgrade(TTarvaneInventoryItemTemplate* ATemplate, const std::string& ATemplateId);
    void AddDowngrade(TTarvaneInventoryItemTemplate* ATemplate, const std::string& ATemplateId);

    // Sets every recorded reference whose template now exists; the others stay unset.
    void Resolve();

    // The inventory's first template or group with that id in collection order, or none. During a
    // load both are only appended, each reading its id before it looks anything up.
    TTarvaneInventoryItemTemplate* FindTemplate(const std::string& ATemplateId);
    TTarvaneInventoryGroup* FindGroup(const std::string& AGroupId);

private:
    TTarvaneInventory* FInventory;
    TPendingMap<TReferrer> FReferences;
    TPendingMap<TTarvaneInventoryItemTemplate*> FUpgrade;
    TPendingMap<TTarvaneInventoryItemTemplate*> FDowngrade;
    // The objects recorded in each map, to refuse a second record without walking the map.
    std::unordered_set<const void*> FReferenceObjects, FUpgradeObjects, FDowngradeObjects;
    TTarvaneLoadingIndex<TTarvaneInventoryItemTemplate> FTemplateIndex;
    TTarvaneLoadingIndex<TTarvaneInventoryGroup> FGroupIndex;
    std::recursive_mutex FLock;
};

} // namespace tarvane
