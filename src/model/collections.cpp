#include "model/collections.h"

namespace tarvane {

std::vector<TTarvaneInventoryCollectable*> TTarvaneInventoryCollectablesCollection::ToArray() const {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    std::vector<TTarvaneInventoryCollectable*> items;
    items.reserve(static_cast<size_t>(Count()));
    for (TTarvaneInventoryCollectable* item : *this)
        items.push_back(item);
    return items;
}

} // namespace tarvane
