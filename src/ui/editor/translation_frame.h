#pragma once
// TTarvaneInventoryTranslationFrame: edits an entry's names by language code as a grid of codes and
// texts.

#include "ui/editor/map_frame.h"

namespace tarvane {

class TTarvaneInventoryCustomItem;

class TTarvaneInventoryTranslationFrame : public TTarvaneInventoryMapFrame {
    Q_OBJECT

public:
    explicit TTarvaneInventoryTranslationFrame(QWidget* AOwner = nullptr);

    // The entry whose names are shown and edited by the buttons, or none.
    TTarvaneInventoryCustomItem* Item() const { return FItem; }
    void Unload() override;

    // Shows AItem's names (code, text); none empties the grid.
    void LoadTranslations(TTarvaneInventoryCustomItem* AItem);
    // Replaces AItem's names by the grid's rows (rows without code are dropped), then reloads. Two rows
    // with the same code raise the map's duplicate-key error and leave the names as they were.
    void ApplyTranslations(TTarvaneInventoryCustomItem* AItem);
    // Adds or overwrites the name in that language.
    void AddTranslation(const std::string& ACode, const std::string& AText) { AddPair(ACode, AText); }
    void RemoveTranslation(const std::string& ACode) { RemovePair(ACode); }
    void ClearAllTranslations() { ClearAllPairs(); }

    QTableWidget* Grd_Translations() const { return FGrid; }
    QLabel* Lbl_TranslationHdr() const { return FLbl_Hdr; }

protected:
    bool HasItem() const override { return FItem != nullptr; }
    TPairs MapPairs() const override;
    void MapClear() override;
    void MapReplace(const TPairs& APairs) override;
    void MapAddOrSet(const std::string& AKey, const std::string& AValue) override;
    void MapRemove(const std::string& AKey) override;

private:
    TTarvaneInventoryCustomItem* FItem = nullptr;
};

} // namespace tarvane
