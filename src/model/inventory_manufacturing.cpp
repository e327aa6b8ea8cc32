// The inventory's manufacturing operations: finding suitable manufacturers, starting them, upgrading and
// downgrading collected items, and keeping removed manufacturers alive while their processes run.

#include "model/inventory.h"

#include <algorithm>

namespace tarvane {

// ---- suitable manufacturers ----

TTarvaneInventoryManufacturer*
TTarvaneInventory::GetSuitableManufacturer(const TTarvaneInventoryItemList& AItemList) const {
    TOperation operation(*this);
    for (TTarvaneInventoryManufacturer* manufacturer : *FManufacturers)
        if (manufacturer->Enabled() && manufacturer->Verify(AItemList))
            return manufacturer;
    return nullptr;
}

std::unique_ptr<std::vector<TTarvaneInventoryManufacturer*>>
TTarvaneInventory::GetSuitableManufacturers(const TTarvaneInventoryItemList& AItemList) const {
    TOperation operation(*this);
    std::unique_ptr<std::vector<TTarvaneInventoryManufacturer*>> found;
    for (TTarvaneInventoryManufacturer* manufacturer : *FManufacturers) {
        if (!manufacturer->Enabled() || !manufacturer->Verify(AItemList))
            continue;
        if (!found)
            found = std::make_unique<std::vector<TTarvaneInventoryManufacturer*>>();
        found->push_back(manufacturer);
    }
    return found;
}

// ---- starting ----

TTarvaneInventoryManufacturingProcess* TTarvaneInventory::DoManufacture(TTarvaneInventoryManufacturer* AManufacturer,
                                                                        const TTarvaneInventoryItemList& AItemList) {
    if (!AManufacturer || AItemList.empty())
        return nullptr;
    return AManufacturer->Start(AItemList);
}

TTarvaneInventoryManufacturingProcess* TTarvaneInventory::Manufacture(const TTarvaneInventoryItemList& AItemList) {
    TTarvaneInventoryManufacturer* manufacturer = GetSuitableManufacturer(AItemList);
    return manufacturer ? DoManufacture(manufacturer, AItemList) : nullptr;
}

TTarvaneInventoryManufacturingProcess* TTarvaneInventory::Manufacture(TTarvaneInventoryManufacturer* AManufacturer,
                                                                      const TTarvaneInventoryItemList& AItemList) {
    if (!AManufacturer || AItemList.empty() || !AManufacturer->Enabled() || !AManufacturer->Verify(AItemList))
        return nullptr;
    return AManufacturer->Start(AItemList);
}

// ---- upgrade and downgrade ----

namespace {

// Finds the manufacturer "<template id><ASuffix>" or makes it (one unit of the item's template in, one
// unit of ATarget out), then starts it on the one item. Neither Verify nor Enabled is consulted: a
// manufacturer of that id is used with whatever lists and settings it has.
TTarvaneInventoryManufacturingProcess* ConvertItem(TTarvaneInventory& AInventory, TTarvaneInventoryCollectable* AItem,
                                                   const char* ASuffix, TManufacturingProcessKind AKind,
                                                   TTarvaneInventoryItemTemplate* ATarget) {
    TTarvaneInventoryItemTemplate* source = AItem->Template();
    const std::string id = source->Id() + ASuffix;
    TTarvaneInventoryManufacturer* manufacturer = AInventory.FindManufacturer(id);
    if (!manufacturer) {
        manufacturer = AInventory.AddManufacturer(id);
        manufacturer->SetKind(AKind);
        manufacturer->AddIngredient(source, 1);
        manufacturer->ResultItems()->Add(ATarget, 1);
    }
    return manufacturer->Start({AItem});
}

} // namespace

TTarvaneInventoryManufacturingProcess* TTarvaneInventory::Upgrade(TTarvaneInventoryCollectable* AItem) {
    TOperation operation(*this);
    // Only an item this inventory holds can be changed. The pointer is compared before it is followed: an
    // item already consumed (by an earlier upgrade) or dropped must not be upgraded again for nothing.
    if (!AItem || FCollectedItems->IndexOf(AItem) < 0 || !AItem->IsUpgradable())
        return nullptr;
    return ConvertItem(*this, AItem, "-Upgrade", TManufacturingProcessKind::Upgrading,
                       AItem->Template()->UpgradeItem());
}

TTarvaneInventoryManufacturingProcess* TTarvaneInventory::Downgrade(TTarvaneInventoryCollectable* AItem) {
    TOperation operation(*this);
    if (!AItem || FCollectedItems->IndexOf(AItem) < 0 || !AItem->IsDowngradable())
        return nullptr;
    return ConvertItem(*this, AItem, "-Downgrade", TManufacturingProcessKind::Downgrading,
                       AItem->Template()->DowngradeItem());
}

// ---- removed manufacturers kept for their runs ----

void TTarvaneInventory::ReleaseKeptManufacturer(TTarvaneInventoryManufacturer* AMan) {
    TOperation operation(*this);
    const auto found = std::find_if(FKeptManufacturers.begin(), FKeptManufacturers.end(),
                                    [AMan](const auto& AKept) { return AKept.get() == AMan; });
    if (found == FKeptManufacturers.end())
        return;
    std::unique_ptr<TTarvaneInventoryManufacturer> released = std::move(*found);
    FKeptManufacturers.erase(found);
    released->FKeeper = nullptr;
    // Destroyed when the outermost operation ends, like any detached entry.
    FDetached.push_back(std::move(released));
}

void TTarvaneInventory::ReleaseKeptManufacturers() {
    TOperation operation(*this);
    std::vector<std::unique_ptr<TTarvaneInventoryManufacturer>> kept = std::move(FKeptManufacturers);
    FKeptManufacturers.clear();
    for (auto& manufacturer : kept) {
        manufacturer->FKeeper = nullptr;
        manufacturer.reset();
    }
}

} // namespace tarvane
