#pragma once
// A deterministic generator of realistic inventories for benchmarks, fuzz seeds and tests: groups,
// templates with dependencies and upgrade links, manufacturers, collected items, visual items, names
// in three languages and typed parameters. The same shape and seed always give the same file.

#include "model/inventory.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvane {

struct TInventoryShape {
    int32_t Templates = 100;
    int32_t Groups = 5;
    int32_t Manufacturers = 25;
    int32_t CollectedItems = 400;
    int32_t VisualItems = 10;
    uint64_t Seed = 1;
};

// A shape with AScale templates and the other collections in the proportions of a game.
TInventoryShape InventoryShapeOfScale(int32_t AScale, uint64_t ASeed = 1);
// A shape whose saved file is close to ABytes (within a few percent).
TInventoryShape InventoryShapeOfSize(size_t ABytes, uint64_t ASeed = 1);

// Fills an empty inventory.
void GenerateInventory(TTarvaneInventory& AInventory, const TInventoryShape& AShape);
// The saved file of a generated inventory.
std::string GenerateInventoryFile(const TInventoryShape& AShape);

} // namespace tarvane
