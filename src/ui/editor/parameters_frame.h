#pragma once
// TTarvaneInventoryParametersFrame: edits an item's typed parameters as a grid of names and value
// texts. Whatever the grid writes back is a text value.

#include "ui/editor/map_frame.h"

namespace tarvane {

class TTarvaneInventoryItem;

class TTarvaneInventoryParametersFrame : public TTarvaneInventoryMapFrame {
    Q_OBJECT

public:
    explicit TTarvaneInventoryParametersFrame(QWidget* AOwner = nullptr);

    // The item whose parameters are shown and edited by the buttons, or none.
    TTarvaneInventoryItem* Item() const { return FItem; }
    void Unload() override;

    // Shows AItem's parameters (name, value text); none empties the grid.
    void LoadParameters(TTarvaneInventoryItem* AItem);
    // Replaces AItem's parameters by the grid's rows as text values (rows without name are dropped),
    // then reloads. Two rows with the same name raise the map's duplicate-key error and leave the
    // parameters as they were.
    void ApplyParameters(TTarvaneInventoryItem* AItem);
    // Adds or overwrites the parameter as a text value.
    void AddParameter(const std::string& AName, const std::string& AValue) { AddPair(AName, AValue); }
    void RemoveParameter(const std::string& AName) { RemovePair(AName); }
    void ClearAllParameters() { ClearAllPairs(); }

    QTableWidget* Grd_Parameters() const { return FGrid; }
    QLabel* Lbl_ParametersHdr() const { return FLbl_Hdr; }

protected:
    bool HasItem() const override { return FItem != nullptr; }
    TPairs MapPairs() const override;
    void MapClear() override;
    void MapReplace(const TPairs& APairs) override;
    void MapAddOrSet(const std::string& AKey, const std::string& AValue) override;
    void MapRemove(const std::string& AKey) override;

private:
    TTarvaneInventoryItem* FItem = nullptr;
};

} // namespace tarvane
