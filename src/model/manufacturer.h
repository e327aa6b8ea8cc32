#pragma once
// TTarvaneInventoryManufacturer: a recipe that turns ingredients into result items over a time,
// provided its dependencies are held.

#include "model/custom_item.h"
#include "model/ingredient.h"
#include "model/manufacturing_process.h"

#include <cstdint>
#include <map>
#include <string>

namespace tarvane {

class TTarvaneInventoryManufacturer : public TTarvaneInventoryCustomItem {
public:
    // Template id to number of units.
    using TTotals = std::map<std::string, int64_t>;

    TTarvaneInventoryManufacturer() = default;
    // Destroys the processes (each aborted, with its notification), then the result items, the
    // dependencies and the ingredients.
    ~TTarvaneInventoryManufacturer() override;

    const char* ClassName() const override { return "TTarvaneInventoryManufacturer"; }
    std::string GetIdentifier() const override { return "manufacturer"; }

    TTarvaneInventoryIngredientList* Ingredients() { return &FIngredients; }
    const TTarvaneInventoryIngredientList* Ingredients() const { return &FIngredients; }
    virtual void SetIngredients(const TTarvaneInventoryCustomIngredientList* AValue);
    TTarvaneInventoryDependencyList* Dependency() { return &FDependency; }
    const TTarvaneInventoryDependencyList* Dependency() const { return &FDependency; }
    virtual void SetDependency(const TTarvaneInventoryCustomIngredientList* AValue);
    TTarvaneInventoryResultItemList* ResultItems() { return &FResultItems; }
    const TTarvaneInventoryResultItemList* ResultItems() const { return &FResultItems; }
    virtual void SetResultItems(const TTarvaneInventoryCustomIngredientList* AValue);
    // The kind given to the processes it starts; not stored in the inventory file.
    TManufacturingProcessKind Kind() const { return FKind; }
    void SetKind(TManufacturingProcessKind AValue) { FKind = AValue; }
    // Duration of a run in milliseconds; 0 or less completes a run at once.
    int32_t TimeNeeded() const { return FTimeNeeded; }
    void SetTimeNeeded(int32_t AValue) { FTimeNeeded = AValue; }
    const TOnManufacturingNotify& OnNotify() const { return FOnNotify; }
    void SetOnNotify(TOnManufacturingNotify AValue) { FOnNotify = std::move(AValue); }
    const TOnManufacturingProduced& OnProduced() const { return FOnProduced; }
    void SetOnProduced(TOnManufacturingProduced AValue) { FOnProduced = std::move(AValue); }
    // The processes it started that have not been removed yet.
    const TTarvaneInventoryManufacturingProcessList& Processes() const { return FProcesses; }

    // Takes the process out of the process list and destroys it; nothing when the list does not hold it.
    virtual void RemoveProcess(TTarvaneInventoryManufacturingProcess* AProcess);
    // Whether the inventory holds every dependency (summed over its collected items).
    virtual bool CheckDependency() const;
    // Whether the recipe can run on the offered items: dependencies held, at least one ingredient, and
    // the items cover every ingredient by template id.
    virtual bool Verify(const TTarvaneInventoryItemList& AItemList) const;

    // The list family. Adding by template does nothing for none or a quantity of 0 or less; the id forms
    // look the template up in the inventory and do nothing for an unknown id. Entries are never merged.
    virtual void AddIngredient(const std::string& ATemplateId, int32_t AQuantity);
    virtual void AddIngredient(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    virtual void RemoveIngredient(const std::string& ATemplateId);
    // Removes every ingredient, dependency or result item on ATemplate.
    virtual void RemoveIngredient(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void AddDependency(const std::string& ATemplateId, int32_t AQuantity);
    virtual void AddDependency(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    virtual void RemoveDependency(const std::string& ATemplateId);
    virtual void RemoveDependency(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void AddResultItem(const std::string& ATemplateId, int32_t AQuantity);
    virtual void AddResultItem(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    virtual void RemoveResultItem(const std::string& ATemplateId);
    virtual void RemoveResultItem(const TTarvaneInventoryItemTemplate* ATemplate);
    virtual void ClearIngredients();
    virtual void ClearDependencies();
    virtual void ClearResultItems();

    // Collects the result items into the inventory under the collecting rules; a result of quantity n
    // adds n - 1 further units to what was collected. Answers the produced collected items in result
    // order; refused results are left out.
    virtual std::vector<TTarvaneInventoryCollectable*> Produce();
    // Creates a process of this manufacturer's Kind, announces it through the inventory's
    // OnAddManufacturing and starts it on the items, without verifying. Answers the process (none when
    // a handler removed it meanwhile).
    virtual TTarvaneInventoryManufacturingProcess* Start(const TTarvaneInventoryItemList& AItemList);
    // "Id: A(2) + B(1) => (C(1))"; an ingredient or result whose template is not set shows "?" as id.
    virtual std::string GetDescriptionString() const;
    // The ingredients' quantities summed by template id; ingredients without template are left out.
    TTotals GetIngredientTotals() const;
    // The items' quantities summed by template id; items without template are left out.
    static TTotals GetItemListTotals(const TTarvaneInventoryItemList& AItemList);

    // Copies lists, Kind and TimeNeeded from a manufacturer, destroys this one's processes (their
    // mntAborted still goes to the old OnNotify), then copies OnNotify and OnProduced; then what every
    // entry has.
    void Assign(const TTarvaneCollectionItem* ASource) override;
    TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const override;
    void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) override;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

private:
    TTarvaneInventoryIngredientList FIngredients;
    TTarvaneInventoryDependencyList FDependency;
    TTarvaneInventoryResultItemList FResultItems;
    TManufacturingProcessKind FKind = TManufacturingProcessKind::NewItem;
    int32_t FTimeNeeded = 3000;
    TOnManufacturingNotify FOnNotify;
    TOnManufacturingProduced FOnProduced;
    // Declared last: destroyed before the events and the lists it still uses while its processes abort.
    TTarvaneInventoryManufacturingProcessList FProcesses;

    // Keeping a removed manufacturer alive while its processes run (see TTarvaneInventory).
    friend class TTarvaneInventory;
    friend class TTarvaneInventoryManufacturingProcess;
    class TBusy;
    // Whether one of its operations or of its processes' is running, or a run of a process is on.
    bool IsInUse() const;
    // Called by a process whose run ended; a kept manufacturer no longer in use is then released.
    void ProcessRunEnded();
    // Ends one of its operations; after the outermost one a kept manufacturer no longer in use is
    // released, which may destroy it.
    void LeaveOperation(bool AMayRelease);
    int FBusyDepth = 0;
    // The inventory that keeps this manufacturer after removing it, while its processes run.
    TTarvaneInventory* FKeeper = nullptr;
};

} // namespace tarvane
