#pragma once
// TTarvaneInventory: the inventory document and the running inventory at once. This is the one
// header a game needs: it includes the whole model.

#include "model/collectable.h"
#include "model/collection_base.h"
#include "model/collections.h"
#include "model/custom_item.h"
#include "model/group.h"
#include "model/ingredient.h"
#include "model/item_template.h"
#include "model/manufacturer.h"
#include "model/published_property.h"
#include "model/types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tarvane {

using TTarvaneInventoryItemList = std::vector<TTarvaneInventoryCollectable*>;

class TTarvaneInventory {
public:
    TTarvaneInventory();
    virtual ~TTarvaneInventory();
    TTarvaneInventory(const TTarvaneInventory&) = delete;
    TTarvaneInventory& operator=(const TTarvaneInventory&) = delete;

    TTarvaneInventoryItemCollection* ItemTemplates() const { return FItemTemplates.get(); }
    TTarvaneInventoryGroupCollection* Groups() const { return FGroups.get(); }
    TTarvaneInventoryManufacturerCollection* Manufacturers() const { return FManufacturers.get(); }
    TTarvaneInventoryCollectablesCollection* CollectedItems() const { return FCollectedItems.get(); }
    // Writing a collection property assigns the given collection's contents to the inventory's own.
    void SetItemTemplates(const TTarvaneInventoryItemCollection* AValue) { FItemTemplates->Assign(AValue); }
    void SetGroups(const TTarvaneInventoryGroupCollection* AValue) { FGroups->Assign(AValue); }
    void SetManufacturers(const TTarvaneInventoryManufacturerCollection* AValue) { FManufacturers->Assign(AValue); }
    void SetCollectedItems(const TTarvaneInventoryCollectablesCollection* AValue) { FCollectedItems->Assign(AValue); }

    // Where the inventory was loaded from; base for relative picture file names.
    const std::string& FileName() const { return FFileName; }
    // Index of the current language (0 "en-us", 1 "en-uk", 2 "de-de", 3 "de-at", 4 "de-ch").
    int32_t Language() const { return FLanguage; }
    void SetLanguage(int32_t AValue) { FLanguage = AValue; }

    const TOnInventoryItemNotify& OnItemNotify() const { return FOnItemNotify; }
    void SetOnItemNotify(TOnInventoryItemNotify AValue) { FOnItemNotify = std::move(AValue); }
    const TOnInventoryAddManufacturing& OnAddManufacturing() const { return FOnAddManufacturing; }
    void SetOnAddManufacturing(TOnInventoryAddManufacturing AValue) { FOnAddManufacturing = std::move(AValue); }
    const TOnInventoryLoadResource& OnLoadResource() const { return FOnLoadResource; }
    void SetOnLoadResource(TOnInventoryLoadResource AValue) { FOnLoadResource = std::move(AValue); }

    // Empties manufacturers, collected items, templates and groups; file name, language and events stay.
    virtual void Clear();
    // The code of the current language ("en-us" for an index outside the table).
    virtual std::string GetCurrentLanguageName() const;

    // Add: a new entry with the given id (ids are not checked) appended to its collection.
    virtual TTarvaneInventoryItemTemplate* AddItemTemplate(const std::string& ATemplateId);
    TTarvaneInventoryGroup* AddGroup(const std::string& AGroupId);
    TTarvaneInventoryManufacturer* AddManufacturer(const std::string& AManId);

    // Find: the first entry whose id matches exactly, or none.
    virtual TTarvaneInventoryItemTemplate* FindItemTemplate(std::string_view ATemplateId) const;
    TTarvaneInventoryGroup* FindGroup(std::string_view AGroupId) const;
    TTarvaneInventoryManufacturer* FindManufacturer(std::string_view AId) const;
    // Collected items whose own id matches, or whose template is ATemplate, in collection order.
    virtual TTarvaneInventoryItemList FindCollectedItems(std::string_view AId) const;
    virtual TTarvaneInventoryItemList FindCollectedItems(const TTarvaneInventoryItemTemplate* ATemplate) const;
    virtual TTarvaneInventoryCollectable* FindFirstCollectedItem(std::string_view AId) const;
    virtual TTarvaneInventoryCollectable* FindFirstCollectedItem(const TTarvaneInventoryItemTemplate* ATemplate) const;

    // Remove: drops the template's collected items, takes it out of every list and link, then
    // detaches it. Unknown ids do nothing.
    virtual void RemoveItemTemplate(const std::string& ATemplateId);
    virtual void RemoveItemTemplate(TTarvaneInventoryItemTemplate* ATemplate);
    // Leaves the group's templates without group, then detaches it.
    virtual void RemoveGroup(const std::string& AGroupId);
    virtual void RemoveGroup(TTarvaneInventoryGroup* AGroup);
    virtual void RemoveManufacturer(const std::string& AManId);
    virtual void RemoveManufacturer(TTarvaneInventoryManufacturer* AMan);

    // The collect test; ACount takes no part in it.
    TTarvaneInventoryCollectState IsCollectable(std::string_view ATemplateId, int32_t ACount) const;
    TTarvaneInventoryCollectState IsCollectable(const TTarvaneInventoryItemTemplate* ATemplate, int32_t ACount) const;
    // Collect: the collected item, or none with the reason in AState.
    virtual TTarvaneInventoryCollectable* Collect(std::string_view ATemplateId);
    virtual TTarvaneInventoryCollectable* Collect(TTarvaneInventoryItemTemplate* ATemplate,
                                                  TTarvaneInventoryCollectState& AState);
    virtual TTarvaneInventoryCollectable* Collect(TTarvaneInventoryItemTemplate* ATemplate, int32_t ACount,
                                                  TTarvaneInventoryCollectState& AState);
    // Drops the first (or every) collected item of the template of that id, each whole.
    virtual void DropCollectedItem(const std::string& AItem, bool ADropAll);
    // Drops ACount units of a pooled item (-1: all of it); an unpooled item always goes whole.
    virtual void DropCollectedItem(TTarvaneInventoryCollectable* AItem, int32_t ACount);
    // Drops the first (or every) collected item of the template, each whole.
    virtual void DropCollectedItem(const TTarvaneInventoryItemTemplate* ATemplate, bool ADropAll);

    std::recursive_mutex& Lock() const { return FLock; }

protected:
    // Holds the inventory's lock for one operation. Entries detached during an operation are
    // released when the outermost operation ends, after every notification, so that no handler
    // called meanwhile meets a destroyed entry.
    class TOperation {
    public:
        explicit TOperation(const TTarvaneInventory& AInventory);
        ~TOperation();
        TOperation(const TOperation&) = delete;
        TOperation& operator=(const TOperation&) = delete;

    private:
        const TTarvaneInventory& FInventory;
        std::lock_guard<std::recursive_mutex> FGuard;
    };

    // Takes the entry out of its collection; it is destroyed when the current operation ends.
    void DetachEntry(TTarvaneCollectionItem* AEntry);
    void NotifyItem(TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction);

private:
    std::unique_ptr<TTarvaneInventoryGroupCollection> FGroups;
    std::unique_ptr<TTarvaneInventoryItemCollection> FItemTemplates;
    std::unique_ptr<TTarvaneInventoryManufacturerCollection> FManufacturers;
    std::unique_ptr<TTarvaneInventoryCollectablesCollection> FCollectedItems;
    std::string FFileName;
    int32_t FLanguage = 0;
    TOnInventoryItemNotify FOnItemNotify;
    TOnInventoryAddManufacturing FOnAddManufacturing;
    TOnInventoryLoadResource FOnLoadResource;

    mutable std::recursive_mutex FLock;
    mutable int FOperationDepth = 0;
    mutable std::vector<std::unique_ptr<TTarvaneCollectionItem>> FDetached;
};

// The prefix, "-" and a random number from 0 to 9999, drawn again while an entry of ACollection
// already has that identifier (the range widens when all 10,000 are taken).
std::string MakeEntryId(const std::string& APrefix, const TTarvaneOwnedCollection* ACollection = nullptr);

} // namespace tarvane
