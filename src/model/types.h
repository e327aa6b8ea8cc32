#pragma once
// Value types shared by the inventory model: enumerations, event signatures and forward declarations.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvane {

class TBitmap;
class TTarvaneInventory;
class TTarvaneInventoryCustomItem;
class TTarvaneInventoryItem;
class TTarvaneInventoryItemTemplate;
class TTarvaneInventoryCollectable;
class TTarvaneInventoryGroup;
class TTarvaneInventoryManufacturer;
class TTarvaneInventoryManufacturingProcess;
class TTarvaneInventoryVisualItem;
class TTarvaneInventoryIngredient;
class TTarvaneInventoryLoadingCache;
class TVk_XmlElement;

// The result of the collect test and of collecting.
enum class TTarvaneInventoryCollectState : uint8_t {
    None,
    Allowed,
    Collected,
    QuantityExceeded,
    Disabled,
    NotFound,
    Missing,
};

enum class TManufacturingProcessKind : uint8_t { NewItem, Upgrading, Downgrading };

enum TManufacturingNotificationType : uint8_t { mntStarted, mntPaused, mntAborted, mntCompleted, mntProcessing };

// The action passed with item notifications; the model raises cnAdded, cnExtracted and cnRemoved.
enum TCollectionNotification : uint8_t { cnAdding, cnAdded, cnExtracting, cnExtracted, cnDeleting, cnRemoved };

// An item list: the collected items offered to the manufacturing operations, in offer order.
using TTarvaneInventoryItemList = std::vector<TTarvaneInventoryCollectable*>;

// The enumerator name, as shown to the user ("QuantityExceeded").
std::string CollectStateName(TTarvaneInventoryCollectState AState);
std::string ManufacturingProcessKindName(TManufacturingProcessKind AKind);

using TOnInventoryItemNotify =
    std::function<void(TTarvaneInventory* AInventory, TTarvaneInventoryCollectable* AItem, TCollectionNotification AAction)>;
using TOnInventoryAddManufacturing =
    std::function<void(TTarvaneInventory* AInventory, TTarvaneInventoryManufacturingProcess* AProcess)>;
using TOnInventoryLoadResource =
    std::function<void(TTarvaneInventory* AInventory, int32_t AResIdx, const std::string& AResource,
                       TTarvaneInventoryVisualItem* AItem, TBitmap* ADestBitmap)>;
using TOnManufacturingNotify =
    std::function<void(TTarvaneInventoryManufacturer* AManufacturer, TTarvaneInventoryManufacturingProcess* AProcess,
                       TManufacturingNotificationType AType)>;
using TOnManufacturingProduced =
    std::function<void(TTarvaneInventoryManufacturer* AManufacturer, TTarvaneInventoryManufacturingProcess* AProcess,
                       TTarvaneInventoryCollectable* AItem)>;

} // namespace tarvane
