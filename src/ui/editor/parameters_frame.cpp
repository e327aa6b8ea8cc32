/*
 * Binds the map frame to an item's Parameters map. Names are used as keys, and values are shown
 * through ParameterValueToText. Every value written back becomes a text TValue, whatever type it
 * had before. LoadParameters and ApplyParameters point FItem at the item before the shared load or
 * apply runs, and Unload clears FItem. The Map overrides dereference FItem without checking it, so
 * they rely on the HasItem checks in the shared paths.
 */
#include "ui/editor/parameters_frame.h"

#include "maps/parameter_text.h"
#include "model/custom_item.h"

namespace tarvane {

namespace {

const TTarvaneInventoryMapFrame::TTexts& ParametersTexts() {
    // The texts are a function-local static, so the reference the frame stores stays valid.
    static const TTarvaneInventoryMapFrame::TTexts texts{
        "Parameters",
        "Type in parameter name and value ...",
        "Name",
        "param1",
        "Value",
        "Do you really want to remove this parameter?",
        "Do you really want to clear all parameters?",
    };
    return texts;
}

} // namespace

TTarvaneInventoryParametersFrame::TTarvaneInventoryParametersFrame(QWidget* AOwner)
    : TTarvaneInventoryMapFrame(AOwner, ParametersTexts()) {}

void TTarvaneInventoryParametersFrame::Unload() {
    FItem = nullptr;
    Clear();
}

void TTarvaneInventoryParametersFrame::LoadParameters(TTarvaneInventoryItem* AItem) {
    // A call made during an update is dropped entirely: FItem keeps its old value.
    if (FIsUpdating)
        return;
    // A null AItem is stored as well, and LoadMap then leaves the grid empty.
    FItem = AItem;
    LoadMap();
}

void TTarvaneInventoryParametersFrame::ApplyParameters(TTarvaneInventoryItem* AItem) {
    if (FIsUpdating)
        return;
    FItem = AItem;
    ApplyMap();
}

TTarvaneInventoryMapFrame::TPairs TTarvaneInventoryParametersFrame::MapPairs() const {
    TPairs pairs;
    for (const auto& [name, value] : *FItem->Parameters())
        pairs.emplace_back(name, ParameterValueToText(value));
    return pairs;
}

void TTarvaneInventoryParametersFrame::MapClear() {
    FItem->Parameters()->Clear();
}

void TTarvaneInventoryParametersFrame::MapReplace(const TPairs& APairs) {
    TTarvaneParametersMap parameters;
    for (const auto& [name, value] : APairs)
        parameters.Add(name, TValue(value));
    FItem->Parameters()->Assign(&parameters);
}

void TTarvaneInventoryParametersFrame::MapAddOrSet(const std::string& AKey, const std::string& AValue) {
    FItem->Parameters()->AddOrSetValue(AKey, TValue(AValue));
}

void TTarvaneInventoryParametersFrame::MapRemove(const std::string& AKey) {
    // A name that is not present is skipped without calling Remove.
    if (FItem->Parameters()->ContainsKey(AKey))
        FItem->Parameters()->Remove(AKey);
}

} // namespace tarvane
