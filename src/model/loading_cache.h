#pragma once
// TTarvaneInventoryLoadingCache: references met during one load before their target template, kept
// until the whole file is read and then resolved.

#include "model/types.h"

#include <mutex>
#include <string>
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

private:
    TTarvaneInventory* FInventory;
    TPendingMap<TReferrer> FReferences;
    TPendingMap<TTarvaneInventoryItemTemplate*> FUpgrade;
    TPendingMap<TTarvaneInventoryItemTemplate*> FDowngrade;
    std::recursive_mutex FLock;
};

} // namespace tarvane
