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

    // The inventory's first template with that id in collection order, or none. During a load the
    // templates are only appended, each reading its id before it looks anything up, so an index of
    // the templates read so far answers every look-up of the load at the same cost however many
    // templates there are.
    TTarvaneInventoryItemTemplate* FindTemplate(const std::string& ATemplateId);

private:
    TTarvaneInventory* FInventory;
    TPendingMap<TReferrer> FReferences;
    TPendingMap<TTarvaneInventoryItemTemplate*> FUpgrade;
    TPendingMap<TTarvaneInventoryItemTemplate*> FDowngrade;
    // The objects recorded in each map, to refuse a second record without walking the map.
    std::unordered_set<const void*> FReferenceObjects, FUpgradeObjects, FDowngradeObjects;
    std::unordered_map<std::string, TTarvaneInventoryItemTemplate*> FTemplateIndex;
    int FIndexedTemplates = 0;
    std::recursive_mutex FLock;
};

} // namespace tarvane
