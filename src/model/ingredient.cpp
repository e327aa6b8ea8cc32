/*
 * Implements the owning ingredient list: bounds-checked access, appending, removal by position or
 * by template, emptying, and a copying Assign. Delete reuses Items as its index check. Only Assign
 * takes the list's recursive lock; the other methods leave locking to callers through Lock().
 */
#include "model/ingredient.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <string>

namespace tarvane {

TTarvaneInventoryIngredient* TTarvaneInventoryCustomIngredientList::Items(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return FItems[static_cast<size_t>(AIndex)].get();
}

TTarvaneInventoryIngredient* TTarvaneInventoryCustomIngredientList::Add(TTarvaneInventoryItemTemplate* ATemplate,
                                                                        int32_t AQuantity) {
    FItems.push_back(std::make_unique<TTarvaneInventoryIngredient>(ATemplate, AQuantity));
    return FItems.back().get();
}

void TTarvaneInventoryCustomIngredientList::Delete(int AIndex) {
    Items(AIndex);
    FItems.erase(FItems.begin() + AIndex);
}

int TTarvaneInventoryCustomIngredientList::RemoveTemplate(const TTarvaneInventoryItemTemplate* ATemplate) {
    const auto removed = std::erase_if(FItems, [ATemplate](const auto& item) { return item->Template() == ATemplate; });
    return static_cast<int>(removed);
}

void TTarvaneInventoryCustomIngredientList::Clear() {
    // Moving the vector out leaves FItems empty before any ingredient is destroyed; the moved
    // ingredients go when items leaves scope, and clear() settles FItems, which a move leaves
    // valid but unspecified.
    std::vector<std::unique_ptr<TTarvaneInventoryIngredient>> items = std::move(FItems);
    FItems.clear();
}

void TTarvaneInventoryCustomIngredientList::Assign(const TTarvaneInventoryCustomIngredientList* ASrc) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // Returns before Clear, which would otherwise empty the source it is about to copy.
    if (ASrc == this)
        return;
    Clear();
    if (!ASrc)
        return;
    FItems.reserve(ASrc->FItems.size());
    for (const auto& source : ASrc->FItems)
        Add(source->Template(), source->Quantity());
}

} // namespace tarvane
