/*
 * Keeps a manufacturer's three ingredient lists (ingredients, dependencies and result items),
 * checks an item list and the inventory against them, and starts and finishes manufacturing
 * processes. Editing methods taking an id look the template up in the owning inventory and pass it
 * to the pointer overloads. Verify first runs CheckDependency against the inventory's collected
 * items, then compares per-template quantity totals of the ingredients with those of the offered
 * item list. Start creates a process, lets the inventory's handler see it and then starts it;
 * Produce collects each result item. Each public operation opens a TBusy, whose destructor calls
 * LeaveOperation, so a manufacturer kept by a keeper after removal is released once its last
 * operation and process have ended.
 */
#include "model/manufacturer.h"

#include "model/inventory.h"
#include "platform/exceptions.h"

namespace tarvane {

// Counts the manufacturer's operations on the call stack (see LeaveOperation).
class TTarvaneInventoryManufacturer::TBusy {
public:
    // Entering raises FBusyDepth and leaving lowers it; AMayRelease false keeps LeaveOperation
    // from releasing the manufacturer when this operation ends.
    explicit TBusy(TTarvaneInventoryManufacturer& AOwner, bool AMayRelease = true)
        : FOwner(AOwner), FMayRelease(AMayRelease) {
        ++FOwner.FBusyDepth;
    }
    ~TBusy() { FOwner.LeaveOperation(FMayRelease); }
    // Not copyable, so each increment of the depth is matched by exactly one decrement.
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TTarvaneInventoryManufacturer& FOwner;
    bool FMayRelease;
};

TTarvaneInventoryManufacturer::~TTarvaneInventoryManufacturer() {
    // Clearing the keeper first makes LeaveOperation return early, so nothing run while the
    // processes are cleared can hand this object to a keeper during its destruction.
    FKeeper = nullptr;
    FProcesses.Clear();
}

bool TTarvaneInventoryManufacturer::IsInUse() const {
    // In use while any operation is on the stack or any process is busy or active.
    if (FBusyDepth > 0)
        return true;
    for (const TTarvaneInventoryManufacturingProcess* process : FProcesses)
        if (process->IsBusy() || process->IsActive())
            return true;
    return false;
}

// Only opens and closes a TBusy, so the end of a run gets the same release check as any operation.
void TTarvaneInventoryManufacturer::ProcessRunEnded() { TBusy busy(*this); }

void TTarvaneInventoryManufacturer::LeaveOperation(bool AMayRelease) {
    // Release needs all four: depth back at 0, release allowed, a keeper and no busy or active
    // process. For example, Produce called inside Start drops the depth from 2 to 1 and returns
    // without releasing.
    if (--FBusyDepth > 0 || !AMayRelease || !FKeeper || IsInUse())
        return;
    // A removed manufacturer was kept only for its runs, and the last one has ended. Releasing it may
    // destroy it: nothing of it is touched afterwards, and every operation calls this last of all.
    FKeeper->ReleaseKeptManufacturer(this);
}

void TTarvaneInventoryManufacturer::SetIngredients(const TTarvaneInventoryCustomIngredientList* AValue) {
    // Each setter replaces its list through Assign.
    FIngredients.Assign(AValue);
}

void TTarvaneInventoryManufacturer::SetDependency(const TTarvaneInventoryCustomIngredientList* AValue) {
    FDependency.Assign(AValue);
}

void TTarvaneInventoryManufacturer::SetResultItems(const TTarvaneInventoryCustomIngredientList* AValue) {
    FResultItems.Assign(AValue);
}

// ---- the list family ----

namespace {

TTarvaneInventoryItemTemplate* FindTemplate(const TTarvaneInventoryManufacturer& AManufacturer,
                                            const std::string& ATemplateId) {
    const TTarvaneInventory* inventory = AManufacturer.Inventory();
    // nullptr when the manufacturer is in no inventory or the id is unknown; the Add overloads
    // then ignore the call.
    return inventory ? inventory->FindItemTemplate(ATemplateId) : nullptr;
}

} // namespace

void TTarvaneInventoryManufacturer::AddIngredient(const std::string& ATemplateId, int32_t AQuantity) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    AddIngredient(FindTemplate(*this, ATemplateId), AQuantity);
}

void TTarvaneInventoryManufacturer::AddIngredient(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
    // A null template or a quantity of 0 or less is ignored before the lock is taken;
    // AddIngredient(t, 0) adds nothing.
    if (!ATemplate || AQuantity <= 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FIngredients.Add(ATemplate, AQuantity);
}

void TTarvaneInventoryManufacturer::RemoveIngredient(const std::string& ATemplateId) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // An unknown id removes nothing.
    if (const TTarvaneInventoryItemTemplate* found = FindTemplate(*this, ATemplateId))
        RemoveIngredient(found);
}

void TTarvaneInventoryManufacturer::RemoveIngredient(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FIngredients.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::AddDependency(const std::string& ATemplateId, int32_t AQuantity) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    AddDependency(FindTemplate(*this, ATemplateId), AQuantity);
}

void TTarvaneInventoryManufacturer::AddDependency(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
    // Same rule as for ingredients: a null template or a quantity of 0 or less adds nothing.
    if (!ATemplate || AQuantity <= 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.Add(ATemplate, AQuantity);
}

void TTarvaneInventoryManufacturer::RemoveDependency(const std::string& ATemplateId) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (const TTarvaneInventoryItemTemplate* found = FindTemplate(*this, ATemplateId))
        RemoveDependency(found);
}

void TTarvaneInventoryManufacturer::RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::AddResultItem(const std::string& ATemplateId, int32_t AQuantity) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    AddResultItem(FindTemplate(*this, ATemplateId), AQuantity);
}

void TTarvaneInventoryManufacturer::AddResultItem(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
    // A null template or a quantity of 0 or less adds no result item.
    if (!ATemplate || AQuantity <= 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FResultItems.Add(ATemplate, AQuantity);
}

void TTarvaneInventoryManufacturer::RemoveResultItem(const std::string& ATemplateId) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    if (const TTarvaneInventoryItemTemplate* found = FindTemplate(*this, ATemplateId))
        RemoveResultItem(found);
}

void TTarvaneInventoryManufacturer::RemoveResultItem(const TTarvaneInventoryItemTemplate* ATemplate) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FResultItems.RemoveTemplate(ATemplate);
}

void TTarvaneInventoryManufacturer::ClearIngredients() {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FIngredients.Clear();
}

void TTarvaneInventoryManufacturer::ClearDependencies() {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FDependency.Clear();
}

void TTarvaneInventoryManufacturer::ClearResultItems() {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FResultItems.Clear();
}

// ---- description and totals ----

namespace {

void AppendIngredients(std::string& AText, const TTarvaneInventoryCustomIngredientList& AList) {
    // Entries are joined by " + ", each as id and quantity, e.g. "wood(2) + nail(4)".
    bool first = true;
    for (const auto& ingredient : AList) {
        if (!first)
            AText += " + ";
        first = false;
        // A reference left unresolved by loading has no template; "?" marks the missing id.
        AText += ingredient->Template() ? ingredient->Template()->Id() : std::string("?");
        AText += "(" + std::to_string(ingredient->Quantity()) + ")";
    }
}

} // namespace

std::string TTarvaneInventoryManufacturer::GetDescriptionString() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // For example "table: wood(2) + nail(4) => (table(1))".
    std::string text = FId + ": ";
    AppendIngredients(text, FIngredients);
    text += " => (";
    AppendIngredients(text, FResultItems);
    text += ")";
    return text;
}

TTarvaneInventoryManufacturer::TTotals TTarvaneInventoryManufacturer::GetIngredientTotals() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTotals totals;
    // Entries without a template are skipped and repeated templates are summed: nail 2 and nail 3
    // give nail 5.
    for (const auto& ingredient : FIngredients)
        if (const TTarvaneInventoryItemTemplate* entry = ingredient->Template())
            totals[entry->Id()] += ingredient->Quantity();
    return totals;
}

TTarvaneInventoryManufacturer::TTotals TTarvaneInventoryManufacturer::GetItemListTotals(
    const TTarvaneInventoryItemList& AItemList) {
    TTotals totals;
    // Null items and items without a template are skipped; quantities are summed per template id.
    for (const TTarvaneInventoryCollectable* item : AItemList)
        if (item && item->Template())
            totals[item->Template()->Id()] += item->Quantity();
    return totals;
}

// ---- checks ----

bool TTarvaneInventoryManufacturer::CheckDependency() const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    const TTarvaneInventory* inventory = Inventory();
    for (const auto& dependency : FDependency) {
        // Held quantities are summed in 64 bits, so many large stacks cannot overflow the sum.
        int64_t held = 0;
        // Without an inventory nothing is held, so any dependency with a positive quantity fails;
        // an empty dependency list always passes.
        if (inventory)
            for (const TTarvaneInventoryCollectable* item : inventory->FindCollectedItems(dependency->Template()))
                held += item->Quantity();
        if (held < dependency->Quantity())
            return false;
    }
    return true;
}

bool TTarvaneInventoryManufacturer::Verify(const TTarvaneInventoryItemList& AItemList) const {
    // CheckDependency takes the lock itself, so it runs before this method locks.
    if (!CheckDependency())
        return false;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    const TTotals need = GetIngredientTotals();
    // A manufacturer without ingredients never verifies, and neither does an empty or
    // template-less item list.
    if (need.empty())
        return false;
    const TTotals have = GetItemListTotals(AItemList);
    if (have.empty())
        return false;
    for (const auto& [templateId, quantity] : need) {
        const auto found = have.find(templateId);
        // Every needed template must be offered with at least its quantity, and extra items are
        // ignored: with nail 5 needed and nail 4 offered, the result is false.
        if (found == have.end() || found->second < quantity)
            return false;
    }
    return true;
}

// ---- running ----

TTarvaneInventoryManufacturingProcess*
TTarvaneInventoryManufacturer::Start(const TTarvaneInventoryItemList& AItemList) {
    // A kept manufacturer is not released here: the caller receives the process.
    TBusy busy(*this, false);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryManufacturingProcess* process =
        FProcesses.Add(std::make_unique<TTarvaneInventoryManufacturingProcess>(this, FKind));
    if (TTarvaneInventory* inventory = Inventory()) {
        // Before the start, so that a handler can hook OnNotify and OnProduced in time for mntStarted.
        if (const TOnInventoryAddManufacturing handler = inventory->OnAddManufacturing())
            handler(inventory, process);
        // The handler may have removed the process; it is then never started and nullptr is
        // returned.
        if (FProcesses.IndexOf(process) < 0)
            return nullptr;
    }
    process->Start(AItemList);
    // Starting may remove the process as well, so it is looked up again before it is returned.
    return FProcesses.IndexOf(process) >= 0 ? process : nullptr;
}

std::vector<TTarvaneInventoryCollectable*> TTarvaneInventoryManufacturer::Produce() {
    // This TBusy may release a kept manufacturer once the results are built.
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    std::vector<std::pair<TTarvaneInventory*, TTarvaneInventoryCollectable*>> built;
    // The list is read afresh for every result: a notification handler called while a result is
    // collected may change it.
    for (int i = 0; i < FResultItems.Count(); ++i) {
        const TTarvaneInventoryIngredient* result = FResultItems.Items(i);
        TTarvaneInventoryItemTemplate* entry = result->Template();
        // The quantity is read before Build, which may run handlers that change the list.
        const int32_t quantity = result->Quantity();
        TTarvaneInventory* inventory = entry ? entry->Inventory() : nullptr;
        // A result without a template, or whose template is in no inventory, is skipped.
        if (!inventory)
            continue;
        TTarvaneInventoryCollectable* item = entry->Build();
        // A handler of the collect notification may have dropped the new item already; the pointer is
        // compared before it is followed.
        if (!item || inventory->CollectedItems()->IndexOf(item) < 0)
            continue;
        if (quantity > 1)
            item->SetQuantity(item->Quantity() + (quantity - 1));
        built.emplace_back(inventory, item);
    }
    // Only items still held are answered: a later result's notifications may have dropped an earlier one.
    std::vector<TTarvaneInventoryCollectable*> produced;
    for (const auto& [inventory, item] : built)
        if (inventory->CollectedItems()->IndexOf(item) >= 0)
            produced.push_back(item);
    return produced;
}

void TTarvaneInventoryManufacturer::RemoveProcess(TTarvaneInventoryManufacturingProcess* AProcess) {
    // Removing the last process lets this TBusy release a kept manufacturer.
    TBusy busy(*this);
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FProcesses.Remove(AProcess);
}

void TTarvaneInventoryManufacturer::Assign(const TTarvaneCollectionItem* ASource) {
    TBusy busy(*this);
    // Assigning a manufacturer to itself skips the copy; a source of another class copies none of
    // these fields.
    if (const auto* source = dynamic_cast<const TTarvaneInventoryManufacturer*>(ASource); source && source != this) {
        FIngredients.Assign(&source->FIngredients);
        FDependency.Assign(&source->FDependency);
        FResultItems.Assign(&source->FResultItems);
        FKind = source->FKind;
        FTimeNeeded = source->FTimeNeeded;
        // The processes still report their abort to the old OnNotify.
        FProcesses.Clear();
        FOnNotify = source->FOnNotify;
        FOnProduced = source->FOnProduced;
    }
    // The base item's fields are copied for every source.
    TTarvaneInventoryCustomItem::Assign(ASource);
}

const TPublishedProperties& TTarvaneInventoryManufacturer::ClassProperties() {
    using TSelf = TTarvaneInventoryManufacturer;
    static const std::vector<TPublishedProperty> declared = {
        {.Name = "Ingredients", .Type = TPropertyType::IngredientList},
        {.Name = "Dependency", .Type = TPropertyType::DependencyList},
        {.Name = "ResultItems", .Type = TPropertyType::ResultItemList},
        {.Name = "Kind",
         .Type = TPropertyType::Enumeration,
         .EnumTypeName = "TManufacturingProcessKind",
         .EnumNames = {"NewItem", "Upgrading", "Downgrading"},
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 const TManufacturingProcessKind kind = static_cast<const TSelf&>(AItem).Kind();
                 // The value carries the enumeration's type name, its ordinal and its name.
                 return TValue(TEnumValue{"TManufacturingProcessKind", static_cast<int32_t>(kind),
                                          ManufacturingProcessKindName(kind)});
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 const int32_t ordinal =
                     AValue.Kind() == TValueKind::Enumeration ? AValue.AsEnum().Ordinal : AValue.AsInteger();
                 if (ordinal < 0 || ordinal > static_cast<int32_t>(TManufacturingProcessKind::Downgrading))
                     throw EConvertError("Invalid TManufacturingProcessKind ordinal " + std::to_string(ordinal));
                 static_cast<TSelf&>(AItem).SetKind(static_cast<TManufacturingProcessKind>(ordinal));
             }},
        {.Name = "TimeNeeded",
         .Type = TPropertyType::Integer,
         .GetValue =
             [](const TTarvaneInventoryCustomItem& AItem) {
                 return TValue(static_cast<const TSelf&>(AItem).TimeNeeded());
             },
         .SetValue =
             [](TTarvaneInventoryCustomItem& AItem, const TValue& AValue) {
                 static_cast<TSelf&>(AItem).SetTimeNeeded(AValue.AsInteger());
             }},
        {.Name = "OnNotify", .Type = TPropertyType::Event},
        {.Name = "OnProduced", .Type = TPropertyType::Event},
    };
    // Chained once with the custom item's table, so the inherited descriptors are published as
    // well.
    static const TPublishedProperties properties =
        ChainPublishedProperties(declared, TTarvaneInventoryCustomItem::ClassProperties());
    return properties;
}

} // namespace tarvane
