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
#include "model/manufacturing_process.h"
#include "model/published_property.h"
#include "model/loading_cache.h"
#include "model/types.h"
#include "model/visual_item.h"
#include "platform/image_list.h"
#include "platform/stream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tarvane {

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
    TTarvaneInventoryVisualItemCollection* VisualItems() const { return FVisualItems.get(); }
    // Also marks the three image lists for rebuilding.
    void SetVisualItems(const TTarvaneInventoryVisualItemCollection* AValue);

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
    // A manufacturer with a run on (or in the middle of an operation) is kept alive, out of the
    // collection, until its runs end; removing a template also cleans such a manufacturer.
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

    // ---- manufacturing ----
    // The first enabled manufacturer whose Verify accepts the item list, or none.
    TTarvaneInventoryManufacturer* GetSuitableManufacturer(const TTarvaneInventoryItemList& AItemList) const;
    // Every enabled manufacturer whose Verify accepts the item list, in collection order; none (not an
    // empty list) when there is no such manufacturer.
    std::unique_ptr<std::vector<TTarvaneInventoryManufacturer*>> GetSuitableManufacturers(
        const TTarvaneInventoryItemList& AItemList) const;
    // Starts the manufacturer on the item list without tests; none for no manufacturer or an empty list.
    virtual TTarvaneInventoryManufacturingProcess* DoManufacture(TTarvaneInventoryManufacturer* AManufacturer,
                                                                 const TTarvaneInventoryItemList& AItemList);
    // Starts the first suitable manufacturer; none when there is none.
    virtual TTarvaneInventoryManufacturingProcess* Manufacture(const TTarvaneInventoryItemList& AItemList);
    // Starts the manufacturer when it is enabled and verified on a non-empty item list; else none.
    virtual TTarvaneInventoryManufacturingProcess* Manufacture(TTarvaneInventoryManufacturer* AManufacturer,
                                                               const TTarvaneInventoryItemList& AItemList);
    // Turns the collected item into its template's upgrade (downgrade) template through the manufacturer
    // "<template id>-Upgrade" ("-Downgrade"), made on first use; none when the item cannot be upgraded.
    virtual TTarvaneInventoryManufacturingProcess* Upgrade(TTarvaneInventoryCollectable* AItem);
    virtual TTarvaneInventoryManufacturingProcess* Downgrade(TTarvaneInventoryCollectable* AItem);

    // ---- visual items and image lists ----
    // Appends a visual item (moved to AIndex when that is 0 or more) and marks the image lists.
    TTarvaneInventoryVisualItem* AddVisualItem(int32_t AIndex, const std::string& AName, const std::string& ALOD0,
                                               const std::string& ALOD1, const std::string& ALOD2,
                                               const std::string& AModelFile);
    // Destroys the first visual item of that name; marks the image lists in any case.
    virtual void RemoveVisualItem(const std::string& AName);
    virtual void ClearVisualItems();
    virtual TTarvaneInventoryVisualItem* GetVisualItemByName(std::string_view AName) const;
    // The image list of a level of detail (0 to 2), built on first use and after each change: the
    // picture of visual item k at index k, blank (with a warning in the debug log) when its file is
    // not found. Owned by the inventory; ask again after a change.
    virtual TImageList* GetImageList(int32_t AIndex);
    TImageList* ImageListLOD0() { return GetImageList(0); }
    TImageList* ImageListLOD1() { return GetImageList(1); }
    TImageList* ImageListLOD2() { return GetImageList(2); }
    void SetImageListsModified();
    void UnsetImageListsModified();
    void SetImageListModified(int32_t AIndex);
    void UnsetImageListModified(int32_t AIndex);

    // ---- the inventory file ----
    // A new inventory read from this one's file form: no events, language 0, no running processes.
    virtual std::unique_ptr<TTarvaneInventory> Clone() const;
    // Replaces the file atomically with the inventory's file form; the file name is not changed.
    virtual void SaveToFile(const std::string& AFilename) const;
    virtual void SaveToStream(TStream* AStream) const;
    // Sets the file name, then loads the file. A load that fails for any reason leaves the inventory
    // (contents, file name, language, events) as it was.
    virtual void LoadFromFile(const std::string& AFilename);
    virtual void LoadFromStream(TStream* AStream);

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
    // Replaces this inventory's entries by ASource's, which ends up holding this inventory's old ones.
    void SwapContents(TTarvaneInventory& ASource);

private:
    friend class TTarvaneInventoryManufacturer;
    // Releases a removed manufacturer kept for its runs once they ended (called by the manufacturer).
    void ReleaseKeptManufacturer(TTarvaneInventoryManufacturer* AMan);
    // Destroys every kept manufacturer; their processes abort.
    void ReleaseKeptManufacturers();

    std::unique_ptr<TTarvaneInventoryGroupCollection> FGroups;
    std::unique_ptr<TTarvaneInventoryItemCollection> FItemTemplates;
    std::unique_ptr<TTarvaneInventoryManufacturerCollection> FManufacturers;
    std::unique_ptr<TTarvaneInventoryCollectablesCollection> FCollectedItems;
    std::unique_ptr<TTarvaneInventoryVisualItemCollection> FVisualItems;
    std::string FFileName;
    int32_t FLanguage = 0;
    TOnInventoryItemNotify FOnItemNotify;
    TOnInventoryAddManufacturing FOnAddManufacturing;
    TOnInventoryLoadResource FOnLoadResource;
    std::array<std::unique_ptr<TImageList>, 3> FImageLists;
    std::array<bool, 3> FImageListsModified{};

    mutable std::recursive_mutex FLock;
    mutable int FOperationDepth = 0;
    mutable std::vector<std::unique_ptr<TTarvaneCollectionItem>> FDetached;
    // Removed manufacturers whose processes still run.
    std::vector<std::unique_ptr<TTarvaneInventoryManufacturer>> FKeptManufacturers;
};

// The prefix, "-" and a random number from 0 to 9999, drawn again while an entry of ACollection
// already has that identifier (the range widens when all 10,000 are taken).
std::string MakeEntryId(const std::string& APrefix, const TTarvaneOwnedCollection* ACollection = nullptr);

} // namespace tarvane
