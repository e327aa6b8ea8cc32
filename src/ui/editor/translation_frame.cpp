/*
 * Binds the map frame to an entry's Name map, keyed by language code, with each text stored as it
 * is. LoadTranslations and ApplyTranslations point FItem at the entry before the shared load or
 * apply runs, and Unload clears FItem. The Map overrides act on FItem->Name() without checking
 * FItem, so they rely on the HasItem checks in the shared paths.
 */
#include "ui/editor/translation_frame.h"

#include "model/custom_item.h"

namespace tarvane {

namespace {

const TTarvaneInventoryMapFrame::TTexts& TranslationTexts() {
    // The texts are a function-local static, so the reference the frame stores stays valid.
    static const TTarvaneInventoryMapFrame::TTexts texts{
        "Translations",
        "Type in language code (f.e. \"en-us\") ...",
        "Language-Code",
        "en-us",
        "Text",
        "Do you really want to remove this translation?",
        "Do you really want to clear all translations?",
    };
    return texts;
}

} // namespace

TTarvaneInventoryTranslationFrame::TTarvaneInventoryTranslationFrame(QWidget* AOwner)
    : TTarvaneInventoryMapFrame(AOwner, TranslationTexts()) {}

void TTarvaneInventoryTranslationFrame::Unload() {
    FItem = nullptr;
    Clear();
}

void TTarvaneInventoryTranslationFrame::LoadTranslations(TTarvaneInventoryCustomItem* AItem) {
    // A call made during an update is dropped, and FItem is left as it was.
    if (FIsUpdating)
        return;
    FItem = AItem;
    LoadMap();
}

void TTarvaneInventoryTranslationFrame::ApplyTranslations(TTarvaneInventoryCustomItem* AItem) {
    if (FIsUpdating)
        return;
    FItem = AItem;
    ApplyMap();
}

TTarvaneInventoryMapFrame::TPairs TTarvaneInventoryTranslationFrame::MapPairs() const {
    // The pairs are copied straight from the language map, in its iteration order.
    return TPairs(FItem->Name()->begin(), FItem->Name()->end());
}

void TTarvaneInventoryTranslationFrame::MapClear() {
    FItem->Name()->Clear();
}

void TTarvaneInventoryTranslationFrame::MapReplace(const TPairs& APairs) {
    TTarvaneLanguageMap names;
    // The codes are collected in a separate map, so a code met twice raises its error in Add
    // before the entry's names change.
    for (const auto& [code, text] : APairs)
        names.Add(code, text);
    FItem->Name()->Assign(&names);
}

void TTarvaneInventoryTranslationFrame::MapAddOrSet(const std::string& AKey, const std::string& AValue) {
    FItem->Name()->AddOrSetValue(AKey, AValue);
}

void TTarvaneInventoryTranslationFrame::MapRemove(const std::string& AKey) {
    // The code is passed to Remove without a presence check.
    FItem->Name()->Remove(AKey);
}

} // namespace tarvane
