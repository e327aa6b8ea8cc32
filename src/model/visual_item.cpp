/*
 * Gives index-checked access to a visual item's four resource strings, copies one visual item from
 * another, and keeps the collection's picture sizes for each level of detail, which fall back to
 * defaults. It also swaps two items by doing two moves. Out-of-range indexes raise EListError
 * before any state changes.
 */
#include "model/visual_item.h"

#include "platform/exceptions.h"

namespace tarvane {

namespace {

void CheckResourceIndex(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= TTarvaneInventoryVisualItem::ResourceCount)
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

void CheckLevel(int32_t AIndex) {
    // Levels of detail are 0, 1 and 2, one for each entry of FImageLODSizes.
    if (AIndex < 0 || AIndex > 2)
        throw EListError("Level of detail out of bounds (" + std::to_string(AIndex) + ")");
}

} // namespace

const std::string& TTarvaneInventoryVisualItem::GetResource(int32_t AIndex) const {
    CheckResourceIndex(AIndex);
    return FResources[static_cast<size_t>(AIndex)];
}

void TTarvaneInventoryVisualItem::SetResource(int32_t AIndex, std::string AValue) {
    CheckResourceIndex(AIndex);
    FResources[static_cast<size_t>(AIndex)] = std::move(AValue);
}

void TTarvaneInventoryVisualItem::Assign(const TTarvaneCollectionItem* ASource) {
    const auto* source = dynamic_cast<const TTarvaneInventoryVisualItem*>(ASource);
    if (!source)
        AssignError(ASource);
    FName = source->FName;
    FResources = source->FResources;
}

void TTarvaneInventoryVisualItemCollection::CheckImageLODSizes() {
    // Only level 0 is tested. When it is (0, 0), all three sizes are replaced, including any
    // already set for levels 1 and 2.
    if (FImageLODSizes[0].X == 0 && FImageLODSizes[0].Y == 0)
        FImageLODSizes = {TPoint{24, 24}, TPoint{64, 64}, TPoint{128, 128}};
}

TPoint TTarvaneInventoryVisualItemCollection::GetImageLODSize(int32_t AIndex) {
    CheckLevel(AIndex);
    CheckImageLODSizes();
    return FImageLODSizes[static_cast<size_t>(AIndex)];
}

void TTarvaneInventoryVisualItemCollection::SetImageLODSize(int32_t AIndex, TPoint AValue) {
    CheckLevel(AIndex);
    FImageLODSizes[static_cast<size_t>(AIndex)] = AValue;
}

void TTarvaneInventoryVisualItemCollection::Exchange(int32_t AIdx1, int32_t AIdx2) {
    if (AIdx1 == AIdx2) {
        // A swap of an item with itself moves nothing but still range-checks the index.
        GetItem(AIdx1);
        return;
    }
    const int32_t low = std::min(AIdx1, AIdx2);
    const int32_t high = std::max(AIdx1, AIdx2);
    GetItem(high); // range checks before anything moves
    GetItem(low);
    // The first move takes the item at high to low. The old low item is then one place further on,
    // at low + 1, and the second move takes it to high.
    Move(high, low);
    Move(low + 1, high);
}

} // namespace tarvane
