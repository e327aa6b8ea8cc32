// The inventory's visual items and the image lists built from them.

#include "model/inventory.h"

#include "platform/debug_log.h"
#include "platform/exceptions.h"
#include "platform/file_utils.h"

#include <cstdio>

namespace tarvane {

namespace {

// Only levels 0, 1 and 2 are accepted, so resource slot 3 (the model file set by AddVisualItem)
// never gets an image list; any other value, e.g. 3, raises EListError "Level of detail out of
// bounds (3)".
void CheckLevel(int32_t AIndex) {
    if (AIndex < 0 || AIndex > 2)
        throw EListError("Level of detail out of bounds (" + std::to_string(AIndex) + ")");
}

// Loads the picture into ABitmap at the level's size; false when the file is missing or unreadable.
bool LoadPicture(const std::string& AFileName, TBitmap& ABitmap, const TPoint& ASize) {
    // An empty or missing name returns before the bitmap is touched, so it keeps the size the
    // caller gave it.
    if (AFileName.empty() || !FileExists(AFileName))
        return false;
    try {
        ABitmap.LoadFromFile(AFileName);
    } catch (const Exception&) {
        // After a failed read the bitmap is set back to the level's size, so the caller still gets
        // a picture of the expected dimensions.
        ABitmap.SetSize(ASize.X, ASize.Y);
        return false;
    }
    // A loaded picture is scaled to the level's size whatever its own size is.
    ABitmap.Resize(ASize.X, ASize.Y);
    return true;
}

} // namespace

// Every level's image list is marked stale, so the next GetImageList for any level rebuilds from
// the new items.
void TTarvaneInventory::SetVisualItems(const TTarvaneInventoryVisualItemCollection* AValue) {
    FVisualItems->Assign(AValue);
    SetImageListsModified();
}

TTarvaneInventoryVisualItem* TTarvaneInventory::AddVisualItem(int32_t AIndex, const std::string& AName,
                                                              const std::string& ALOD0, const std::string& ALOD1,
                                                              const std::string& ALOD2,
                                                              const std::string& AModelFile) {
    TOperation operation(*this);
    // Each change to the visual items marks all three levels stale, so no cached list outlives the
    // items it was built from.
    SetImageListsModified();
    TTarvaneInventoryVisualItem* item = FVisualItems->Add();
    item->SetDisplayName(AName);
    // Slots 0 to 2 hold the picture for each level of detail and slot 3 the model file;
    // GetImageList reads slot AIndex.
    item->SetResource(0, ALOD0);
    item->SetResource(1, ALOD1);
    item->SetResource(2, ALOD2);
    item->SetResource(3, AModelFile);
    // A negative index leaves the item where Add placed it.
    if (AIndex >= 0)
        item->SetIndex(AIndex);
    return item;
}

void TTarvaneInventory::RemoveVisualItem(const std::string& AName) {
    TOperation operation(*this);
    SetImageListsModified();
    // Only the first item with that name is deleted; an unknown name deletes nothing, yet the
    // lists are still marked stale.
    for (int i = 0; i < FVisualItems->Count(); ++i) {
        if (FVisualItems->Items(i)->DisplayName() == AName) {
            FVisualItems->Delete(i);
            return;
        }
    }
}

void TTarvaneInventory::ClearVisualItems() {
    TOperation operation(*this);
    SetImageListsModified();
    FVisualItems->Clear();
}

TTarvaneInventoryVisualItem* TTarvaneInventory::GetVisualItemByName(std::string_view AName) const {
    TOperation operation(*this);
    for (TTarvaneInventoryVisualItem* item : *FVisualItems)
        if (item->DisplayName() == AName)
            return item;
    return nullptr;
}

TImageList* TTarvaneInventory::GetImageList(int32_t AIndex) {
    CheckLevel(AIndex);
    std::unique_ptr<TImageList>& list = FImageLists[static_cast<size_t>(AIndex)];
    // The cached list is reused only when it exists and its level is not stale, so the first call
    // for a level always builds.
    if (list && !FImageListsModified[static_cast<size_t>(AIndex)])
        return list.get();
    // Rebuilding destroys the previous list, so pointers returned earlier for this level are no
    // longer valid.
    list = std::make_unique<TImageList>();
    const std::string folder = ExtractFilePath(FFileName);
    int k = 0;
    for (TTarvaneInventoryVisualItem* item : *FVisualItems) {
        const TPoint size = FVisualItems->GetImageLODSize(AIndex);
        // One source and one destination are added per item in collection order, so entry k of
        // each belongs to item k.
        TImageListSource* source = list->AddSource(item->DisplayName());
        // Sized before loading, so a handler that does nothing or a failed load still leaves a
        // bitmap of the level's size.
        source->Bitmap.SetSize(size.X, size.Y);
        const std::string& resource = item->GetResource(AIndex);
        // With a handler set, it alone fills the bitmap: no file is read and no warning is logged.
        if (FOnLoadResource) {
            FOnLoadResource(this, AIndex, resource, item, &source->Bitmap);
        } else if (!LoadPicture(resource, source->Bitmap, size)) {
            // Relative names are tried against the inventory file's folder as well.
            std::string tried = resource;
            bool found = false;
            // Without an inventory file name the second try is skipped and the warning names the
            // bare resource.
            if (!FFileName.empty()) {
                tried = folder + resource;
                found = LoadPicture(tried, source->Bitmap, size);
            }
            if (!found) {
                char prefix[64];
                // k counts every item of the loop, loaded or not, so the number matches the item's
                // position in the collection.
                std::snprintf(prefix, sizeof prefix, "<WARNING> [LOD #%d] visual item #%d - image not found: ", AIndex,
                              k);
                DebugLog(prefix + tried);
            }
        }
        TImageListLayer layer;
        layer.Name = item->DisplayName();
        // The layer refers to the source added for this item, the last one in the list.
        layer.SourceIndex = list->SourceCount() - 1;
        // The layer spans the whole bitmap, from the origin to the level's size.
        layer.Right = static_cast<float>(size.X);
        layer.Bottom = static_cast<float>(size.Y);
        list->AddDestination()->Layers.push_back(layer);
        ++k;
    }
    // Only this level is marked fresh; the others stay stale until they are asked for.
    FImageListsModified[static_cast<size_t>(AIndex)] = false;
    return list.get();
}

void TTarvaneInventory::SetImageListsModified() { FImageListsModified.fill(true); }

void TTarvaneInventory::UnsetImageListsModified() { FImageListsModified.fill(false); }

void TTarvaneInventory::SetImageListModified(int32_t AIndex) {
    CheckLevel(AIndex);
    FImageListsModified[static_cast<size_t>(AIndex)] = true;
}

void TTarvaneInventory::UnsetImageListModified(int32_t AIndex) {
    CheckLevel(AIndex);
    FImageListsModified[static_cast<size_t>(AIndex)] = false;
}

} // namespace tarvane
