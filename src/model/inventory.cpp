/*
 * Implements the inventory's add, find, remove, collect and drop operations and its lifetime.
 * Nearly every method opens a TOperation, which holds the recursive lock and counts nesting.
 * Entries removed during an operation are parked in FDetached and destroyed only when the
 * outermost operation ends. Removal first clears every reference other entries hold to the entry,
 * then detaches it. Removed manufacturers that are still in use move to FKeptManufacturers instead
 * of being freed. MakeEntryId draws random numbered ids that no entry of a collection uses yet.
 */
#include "model/inventory.h"

#include "maps/language_map.h"
#include "platform/random.h"

#include <unordered_set>

namespace tarvane {

// ---- operations and lifetime ----

TTarvaneInventory::TOperation::TOperation(const TTarvaneInventory& AInventory)
    : FInventory(AInventory), FGuard(AInventory.FLock) {
    // Nested calls on one thread, such as RemoveItemTemplate(id) reaching FindItemTemplate,
    // re-lock the recursive mutex and raise the depth, so only the outermost operation releases
    // entries.
    ++FInventory.FOperationDepth;
}

TTarvaneInventory::TOperation::~TOperation() {
    // Inner operations leave parked entries alone.
    if (--FInventory.FOperationDepth > 0)
        return;
    // Destroying an entry may not start another operation, but take the list out first all the same.
    while (!FInventory.FDetached.empty()) {
        // Each pass destroys the moved batch at the end of the loop body, and the loop checks
        // again in case that destruction parked more. The lock is still held here, because FGuard
        // is destroyed after this body.
        auto detached = std::move(FInventory.FDetached);
        FInventory.FDetached.clear();
    }
}

void TTarvaneInventory::DetachEntry(TTarvaneCollectionItem* AEntry) {
    // Null entries and entries without a collection are skipped.
    if (!AEntry || !AEntry->Collection())
        return;
    if (std::unique_ptr<TTarvaneCollectionItem> detached = AEntry->Detach())
        FDetached.push_back(std::move(detached));
}

void TTarvaneInventory::NotifyItem(TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction) {
    if (FOnItemNotify)
        FOnItemNotify(this, AItem, AAction);
}

TTarvaneInventory::TTarvaneInventory()
    : FGroups(std::make_unique<TTarvaneInventoryGroupCollection>(this)),
      FItemTemplates(std::make_unique<TTarvaneInventoryItemCollection>(this)),
      FManufacturers(std::make_unique<TTarvaneInventoryManufacturerCollection>(this)),
      FCollectedItems(std::make_unique<TTarvaneInventoryCollectablesCollection>(this)),
      FVisualItems(std::make_unique<TTarvaneInventoryVisualItemCollection>(this)) {}

TTarvaneInventory::~TTarvaneInventory() {
    // The collections are reset while the lock is held. Entries parked during these steps are
    // freed when operation ends, which is after every collection is gone.
    TOperation operation(*this);
    // Manufacturers first, kept ones included: their running processes abort while everything they
    // refer to still exists, and a handler of the abort still finds the collections.
    FManufacturers->Clear();
    ReleaseKeptManufacturers();
    FManufacturers.reset();
    FCollectedItems.reset();
    FItemTemplates.reset();
    FGroups.reset();
    FVisualItems.reset();
    for (auto& list : FImageLists)
        list.reset();
}

void TTarvaneInventory::Clear() {
    TOperation operation(*this);
    FManufacturers->Clear();
    // Removed manufacturers still running refer to the templates about to go.
    ReleaseKeptManufacturers();
    FCollectedItems->Clear();
    FItemTemplates->Clear();
    FGroups->Clear();
    // The image lists are marked for rebuilding because the visual items they are built from are
    // emptied next.
    SetImageListsModified();
    FVisualItems->Clear();
}

std::string TTarvaneInventory::GetCurrentLanguageName() const {
    TOperation operation(*this);
    return LanguageCodeOf(FLanguage);
}

// ---- add and find ----

TTarvaneInventoryItemTemplate* TTarvaneInventory::AddItemTemplate(const std::string& ATemplateId) {
    TOperation operation(*this);
    TTarvaneInventoryItemTemplate* entry = FItemTemplates->Add();
    entry->SetId(ATemplateId);
    return entry;
}

TTarvaneInventoryGroup* TTarvaneInventory::AddGroup(const std::string& AGroupId) {
    TOperation operation(*this);
    TTarvaneInventoryGroup* entry = FGroups->Add();
    entry->SetId(AGroupId);
    return entry;
}

TTarvaneInventoryManufacturer* TTarvaneInventory::AddManufacturer(const std::string& AManId) {
    TOperation operation(*this);
    TTarvaneInventoryManufacturer* entry = FManufacturers->Add();
    entry->SetId(AManId);
    return entry;
}

namespace {

// The return type is whatever the collection's Items yields, so one linear, exact, first-match
// scan serves templates, groups, manufacturers and collected items; it answers nullptr when
// nothing matches.
template <class TCollection>
auto FindById(const TCollection& ACollection, std::string_view AId) -> decltype(ACollection.Items(0)) {
    for (auto* entry : ACollection)
        if (entry->Id() == AId)
            return entry;
    return nullptr;
}

} // namespace

TTarvaneInventoryItemTemplate* TTarvaneInventory::FindItemTemplate(std::string_view ATemplateId) const {
    TOperation operation(*this);
    return FindById(*FItemTemplates, ATemplateId);
}

TTarvaneInventoryGroup* TTarvaneInventory::FindGroup(std::string_view AGroupId) const {
    TOperation operation(*this);
    return FindById(*FGroups, AGroupId);
}

TTarvaneInventoryManufacturer* TTarvaneInventory::FindManufacturer(std::string_view AId) const {
    TOperation operation(*this);
    return FindById(*FManufacturers, AId);
}

TTarvaneInventoryItemList TTarvaneInventory::FindCollectedItems(std::string_view AId) const {
    TOperation operation(*this);
    TTarvaneInventoryItemList items;
    // This compares the item's own id, which Collect copies from the template id when it creates
    // the item.
    for (TTarvaneInventoryCollectable* item : *FCollectedItems)
        if (item->Id() == AId)
            items.push_back(item);
    return items;
}

TTarvaneInventoryItemList TTarvaneInventory::FindCollectedItems(const TTarvaneInventoryItemTemplate* ATemplate) const {
    TOperation operation(*this);
    return FCollectedItems->ItemsOf(ATemplate);
}

TTarvaneInventoryCollectable* TTarvaneInventory::FindFirstCollectedItem(std::string_view AId) const {
    TOperation operation(*this);
    return FindById(*FCollectedItems, AId);
}

TTarvaneInventoryCollectable* TTarvaneInventory::FindFirstCollectedItem(
    const TTarvaneInventoryItemTemplate* ATemplate) const {
    TOperation operation(*this);
    return FCollectedItems->FirstOf(ATemplate);
}

// ---- remove ----

void TTarvaneInventory::RemoveItemTemplate(const std::string& ATemplateId) {
    TOperation operation(*this);
    if (TTarvaneInventoryItemTemplate* found = FindItemTemplate(ATemplateId))
        RemoveItemTemplate(found);
}

void TTarvaneInventory::RemoveItemTemplate(TTarvaneInventoryItemTemplate* ATemplate) {
    TOperation operation(*this);
    // Only a template of this inventory's collection is processed; a foreign or already detached
    // template is ignored.
    if (!ATemplate || ATemplate->Collection() != FItemTemplates.get())
        return;
    // Every collected item of the template is dropped first, with a cnRemoved notification for
    // each.
    DropCollectedItem(ATemplate, true);
    // Removed manufacturers kept for their runs are cleaned like the listed ones, so that a run that
    // completes later never builds the destroyed template.
    std::vector<TTarvaneInventoryManufacturer*> manufacturers;
    for (TTarvaneInventoryManufacturer* manufacturer : *FManufacturers)
        manufacturers.push_back(manufacturer);
    for (const auto& kept : FKeptManufacturers)
        manufacturers.push_back(kept.get());
    // Each manufacturer loses every ingredient, result and dependency entry naming the template,
    // not just the first.
    for (TTarvaneInventoryManufacturer* manufacturer : manufacturers) {
        manufacturer->RemoveIngredient(ATemplate);
        manufacturer->RemoveResultItem(ATemplate);
        manufacturer->RemoveDependency(ATemplate);
        // Items consumed by its processes must not keep pointing at the template either.
        for (const TTarvaneInventoryManufacturingProcess* process : manufacturer->Processes())
            if (const TTarvaneInventoryCollectablesCollection* consumed = process->Collectables())
                for (TTarvaneInventoryCollectable* item : *consumed)
                    if (item->Template() == ATemplate)
                        item->SetTemplate(nullptr);
    }
    // A template that names itself as its own upgrade or downgrade is cleared too.
    for (TTarvaneInventoryItemTemplate* entry : *FItemTemplates) {
        entry->RemoveDependency(ATemplate);
        if (entry->UpgradeItem() == ATemplate)
            entry->SetUpgradeItem(nullptr);
        if (entry->DowngradeItem() == ATemplate)
            entry->SetDowngradeItem(nullptr);
    }
    // A collected item that lost its template elsewhere must not keep pointing at it.
    for (TTarvaneInventoryCollectable* item : *FCollectedItems)
        if (item->Template() == ATemplate)
            item->SetTemplate(nullptr);
    // The template is detached last and stays alive until the outermost operation ends, so
    // handlers notified above never meet a destroyed template.
    DetachEntry(ATemplate);
}

void TTarvaneInventory::RemoveGroup(const std::string& AGroupId) {
    TOperation operation(*this);
    if (TTarvaneInventoryGroup* found = FindGroup(AGroupId))
        RemoveGroup(found);
}

void TTarvaneInventory::RemoveGroup(TTarvaneInventoryGroup* AGroup) {
    TOperation operation(*this);
    if (!AGroup || AGroup->Collection() != FGroups.get())
        return;
    // The templates stay in place; only their link to the group is cleared.
    for (TTarvaneInventoryItemTemplate* entry : *FItemTemplates)
        if (entry->Group() == AGroup)
            entry->SetGroup(nullptr);
    DetachEntry(AGroup);
}

void TTarvaneInventory::RemoveManufacturer(const std::string& AManId) {
    TOperation operation(*this);
    if (TTarvaneInventoryManufacturer* found = FindManufacturer(AManId))
        RemoveManufacturer(found);
}

void TTarvaneInventory::RemoveManufacturer(TTarvaneInventoryManufacturer* AMan) {
    TOperation operation(*this);
    if (!AMan || AMan->Collection() != FManufacturers.get())
        return;
    // A manufacturer that is not in use is parked and freed when the operation ends.
    if (!AMan->IsInUse()) {
        DetachEntry(AMan);
        return;
    }
    // Its runs go on: the manufacturer leaves the collection but stays alive until they end, when it
    // asks to be released (ReleaseKeptManufacturer).
    std::unique_ptr<TTarvaneCollectionItem> detached = AMan->Detach();
    // Setting FKeeper lets the manufacturer hand itself back through ReleaseKeptManufacturer when
    // its runs end; ownership then moves from the detached pointer into FKeptManufacturers.
    AMan->FKeeper = this;
    FKeptManufacturers.emplace_back(static_cast<TTarvaneInventoryManufacturer*>(detached.release()));
}

// ---- collecting ----

TTarvaneInventoryCollectState TTarvaneInventory::IsCollectable(std::string_view ATemplateId, int32_t ACount) const {
    TOperation operation(*this);
    return IsCollectable(FindItemTemplate(ATemplateId), ACount);
}

TTarvaneInventoryCollectState TTarvaneInventory::IsCollectable(const TTarvaneInventoryItemTemplate* ATemplate,
                                                               int32_t /*ACount*/) const {
    TOperation operation(*this);
    // The order of the tests decides which state is reported: NotFound, then Disabled, then
    // QuantityExceeded, then Missing. For example, a disabled template already at its bound
    // reports Disabled.
    if (!ATemplate)
        return TTarvaneInventoryCollectState::NotFound;
    const TTarvaneInventoryGroup* group = ATemplate->Group();
    if (!ATemplate->Enabled() || (group && !group->Enabled()))
        return TTarvaneInventoryCollectState::Disabled;

    // The group's bound caps the template's own; it is not a bound on the group's total.
    int32_t bound = ATemplate->MaxQuantity();
    // Example: a template bound of 5 with a group bound of 3 gives 3; a group bound of 0 leaves 5.
    if (group && group->MaxQuantity() != 0)
        bound = std::min(bound, group->MaxQuantity());

    int64_t holding = 0;
    // For a pooled template, holding is the quantity of its first collected item; otherwise it is
    // QuantityOf across the collected items.
    if (ATemplate->IsPooled()) {
        if (const TTarvaneInventoryCollectable* first = FindFirstCollectedItem(ATemplate))
            holding = first->Quantity();
    } else {
        holding = FCollectedItems->QuantityOf(ATemplate);
    }
    // A bound of 0 or less sets no limit. Example: with bound 3, holding 2 passes and holding 3 is
    // refused, whatever the count requested.
    if (bound > 0 && holding >= bound)
        return TTarvaneInventoryCollectState::QuantityExceeded;

    // The first dependency whose template is held in a smaller quantity than the dependency's
    // quantity stops the test.
    for (const auto& dependency : *ATemplate->Dependency()) {
        const int64_t held = FCollectedItems->QuantityOf(dependency->Template());
        if (held < dependency->Quantity())
            return TTarvaneInventoryCollectState::Missing;
    }
    return TTarvaneInventoryCollectState::Allowed;
}

TTarvaneInventoryCollectable* TTarvaneInventory::Collect(std::string_view ATemplateId) {
    TOperation operation(*this);
    TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
    // The id form collects one unit and discards the reported state.
    return Collect(FindItemTemplate(ATemplateId), 1, state);
}

TTarvaneInventoryCollectable* TTarvaneInventory::Collect(TTarvaneInventoryItemTemplate* ATemplate,
                                                         TTarvaneInventoryCollectState& AState) {
    return Collect(ATemplate, 1, AState);
}

TTarvaneInventoryCollectable* TTarvaneInventory::Collect(TTarvaneInventoryItemTemplate* ATemplate, int32_t ACount,
                                                         TTarvaneInventoryCollectState& AState) {
    TOperation operation(*this);
    // The state is reset here and set again on every path, so a caller never reads a stale value.
    AState = TTarvaneInventoryCollectState::None;
    if (!ATemplate) {
        AState = TTarvaneInventoryCollectState::NotFound;
        return nullptr;
    }
    AState = IsCollectable(ATemplate, ACount);
    if (AState != TTarvaneInventoryCollectState::Allowed)
        return nullptr;

    // Example: a pooled item holding 4, collected with a count of 2, becomes 6 and sends no
    // notification; only a newly created item sends cnAdded.
    TTarvaneInventoryCollectable* item = ATemplate->IsPooled() ? FindFirstCollectedItem(ATemplate) : nullptr;
    if (item) {
        item->SetQuantity(item->Quantity() + ACount);
    } else {
        item = FCollectedItems->Add();
        item->SetTemplate(ATemplate);
        // The id and weight are copied from the template when the item is created.
        item->SetId(ATemplate->Id());
        item->SetQuantity(ACount);
        item->SetWeight(ATemplate->Weight());
        // The handler is notified after every field is set, so it sees a complete item.
        NotifyItem(item, cnAdded);
    }
    AState = TTarvaneInventoryCollectState::Collected;
    return item;
}

// ---- dropping ----

void TTarvaneInventory::DropCollectedItem(const std::string& AItem, bool ADropAll) {
    TOperation operation(*this);
    if (const TTarvaneInventoryItemTemplate* found = FindItemTemplate(AItem))
        DropCollectedItem(found, ADropAll);
}

void TTarvaneInventory::DropCollectedItem(TTarvaneInventoryCollectable* AItem, int32_t ACount) {
    // A null item returns before the lock is taken.
    if (!AItem)
        return;
    TOperation operation(*this);
    // Items of another collection, or items already detached, are ignored.
    if (AItem->Collection() != FCollectedItems.get())
        return;
    const bool pooled = AItem->Template() && AItem->Template()->IsPooled();
    // Example: a pooled item of 5 dropped by 2 keeps 3 and sends cnExtracted. Dropped by 5, it
    // reaches 0 and falls through to be removed. Items that are unpooled or have no template, and
    // a count of -1, always go whole.
    if (pooled && ACount != -1) {
        AItem->SetQuantity(AItem->Quantity() - ACount);
        if (AItem->Quantity() > 0) {
            NotifyItem(AItem, cnExtracted);
            return;
        }
    }
    // The handler runs while the item is still in the collection; the item itself is freed when
    // the operation ends.
    NotifyItem(AItem, cnRemoved);
    DetachEntry(AItem);
}

void TTarvaneInventory::DropCollectedItem(const TTarvaneInventoryItemTemplate* ATemplate, bool ADropAll) {
    TOperation operation(*this);
    TTarvaneInventoryItemList items;
    if (ADropAll)
        items = FindCollectedItems(ATemplate);
    else if (TTarvaneInventoryCollectable* first = FindFirstCollectedItem(ATemplate))
        items.push_back(first);
    // The items are gathered before any is detached, so detaching does not disturb the scan of the
    // collection.
    for (TTarvaneInventoryCollectable* item : items) {
        NotifyItem(item, cnRemoved);
        DetachEntry(item);
    }
}

// ---- identifiers ----

std::string MakeEntryId(const std::string& APrefix, const TTarvaneOwnedCollection* ACollection) {
    // Only entries that are custom items contribute ids. Without a collection, no id counts as
    // used and the first draw is returned.
    std::unordered_set<std::string> used;
    if (ACollection)
        for (int i = 0; i < ACollection->Count(); ++i)
            if (const auto* entry = dynamic_cast<const TTarvaneInventoryCustomItem*>(ACollection->GetItem(i)))
                used.insert(entry->Id());
    const auto make = [&APrefix](int64_t ANumber) { return APrefix + "-" + std::to_string(ANumber); };
    // The range grows tenfold (10000, 100000, and so on) only after a full walk of the current
    // range finds every number taken.
    for (int64_t range = 10000;; range *= 10) {
        // A few random draws find a free number unless the range is nearly full; then walk it.
        for (int attempt = 0; attempt < 32; ++attempt) {
            std::string id = make(RandomInt(range));
            if (!used.contains(id))
                return id;
        }
        const int64_t start = RandomInt(range);
        // The walk starts at a random number and wraps with the modulo. Example: with range 10000
        // and start 9998, it tries 9998, 9999, 0, 1 and so on, trying each number once.
        for (int64_t step = 0; step < range; ++step) {
            std::string id = make((start + step) % range);
            if (!used.contains(id))
                return id;
        }
    }
}

} // namespace tarvane
