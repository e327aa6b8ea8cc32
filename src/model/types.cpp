/*
 * Turns the collect state and manufacturing process kind enumerations into their enumerator names
 * as text.
 */
#include "model/types.h"

namespace tarvane {

std::string CollectStateName(TTarvaneInventoryCollectState AState) {
    switch (AState) {
    case TTarvaneInventoryCollectState::None: return "None";
    case TTarvaneInventoryCollectState::Allowed: return "Allowed";
    case TTarvaneInventoryCollectState::Collected: return "Collected";
    case TTarvaneInventoryCollectState::QuantityExceeded: return "QuantityExceeded";
    case TTarvaneInventoryCollectState::Disabled: return "Disabled";
    case TTarvaneInventoryCollectState::NotFound: return "NotFound";
    case TTarvaneInventoryCollectState::Missing: return "Missing";
    }
    // A value outside the listed enumerators falls through the switch and gives an empty string.
    return {};
}

std::string ManufacturingProcessKindName(TManufacturingProcessKind AKind) {
    switch (AKind) {
    case TManufacturingProcessKind::NewItem: return "NewItem";
    case TManufacturingProcessKind::Upgrading: return "Upgrading";
    case TManufacturingProcessKind::Downgrading: return "Downgrading";
    }
    // An unlisted kind likewise gives an empty string rather than raising an error.
    return {};
}

} // namespace tarvane
