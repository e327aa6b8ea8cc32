/*
 * Implements the shared key and value grid for the map frames. LoadMap fills the grid from the
 * derived frame's MapPairs, and ApplyMap reads the rows with a key back through MapReplace. The
 * add, remove and clear paths change the map through the derived frame's Map operations, then
 * reload the grid and raise OnChanged. The Add, Remove and Clear button handlers return at once
 * when the frame holds no entry, and otherwise ask through a dialog or a confirmation first. While
 * TUpdating holds FIsUpdating, a load or apply that starts returns at once without effect.
 */
#include "ui/editor/map_frame.h"

#include "ui/toolkit/dialogs.h"

#include <QLabel>

namespace tarvane {

TTarvaneInventoryMapFrame::TTarvaneInventoryMapFrame(QWidget* AOwner, const TTexts& ATexts)
    : TTarvaneInventoryListFrame(AOwner), FTexts(ATexts) {
    // FTexts keeps a reference to ATexts, so the texts must outlive the frame.
    FLbl_Hdr->setText(QString::fromUtf8(ATexts.Header));
}

void TTarvaneInventoryMapFrame::LoadMap() {
    if (FIsUpdating)
        return;
    TUpdating updating(this);
    // The grid is emptied first, so a frame without an entry shows no rows.
    Clear();
    if (!HasItem())
        return;
    const TPairs pairs = MapPairs();
    SetRowCount(static_cast<int>(pairs.size()));
    int row = 0;
    // Row i gets the i-th pair, with the key in column 0 and the value in column 1.
    for (const auto& [key, value] : pairs) {
        SetCell(0, row, key);
        SetCell(1, row, value);
        ++row;
    }
}

void TTarvaneInventoryMapFrame::ApplyMap() {
    if (FIsUpdating)
        return;
    {
        // This guard is scoped so that FIsUpdating is false again before LoadMap, which would
        // otherwise return at once.
        TUpdating updating(this);
        if (!HasItem())
            return;
        TPairs pairs;
        for (int row = 0; row < RowCount(); ++row) {
            std::string key = Cell(0, row);
            // Rows whose key cell is empty are dropped. For example, the rows (a,1), (empty,x) and
            // (b,2) give the pairs a and b.
            if (!key.empty())
                pairs.emplace_back(std::move(key), Cell(1, row));
        }
        // Two rows with one key fail here, before the map lost anything; the grid keeps the user's
        // rows so that the key can be corrected.
        MapReplace(pairs);
    }
    // This is reached only when MapReplace succeeded. On an error, the grid stays unreloaded and
    // OnChanged is not raised.
    LoadMap();
    Changed();
}

void TTarvaneInventoryMapFrame::AddPair(const std::string& AKey, const std::string& AValue) {
    if (!HasItem())
        return;
    // If MapAddOrSet raises an error, no reload happens and OnChanged is not raised.
    MapAddOrSet(AKey, AValue);
    LoadMap();
    Changed();
}

void TTarvaneInventoryMapFrame::RemovePair(const std::string& AKey) {
    if (!HasItem())
        return;
    MapRemove(AKey);
    LoadMap();
    Changed();
}

void TTarvaneInventoryMapFrame::ClearAllPairs() {
    if (!HasItem())
        return;
    MapClear();
    LoadMap();
    Changed();
}

void TTarvaneInventoryMapFrame::Btn_AddClick() {
    // A frame without entry has nothing to add to: no dialog.
    if (!HasItem())
        return;
    // The key field starts with the frame's default key and the value field starts empty.
    std::vector<std::string> values = {FTexts.KeyDefault, std::string()};
    if (Dialogs().InputQuery(FTexts.AddCaption, {FTexts.KeyPrompt, FTexts.ValuePrompt}, values))
        AddPair(values.at(0), values.size() > 1 ? values[1] : std::string());
}

void TTarvaneInventoryMapFrame::Btn_RemoveClick() {
    if (!HasItem())
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (Confirmed(FTexts.RemoveQuestion))
        RemovePair(Cell(0, row));
}

void TTarvaneInventoryMapFrame::Btn_ClearClick() {
    if (!HasItem())
        return;
    if (Confirmed(FTexts.ClearQuestion))
        ClearAllPairs();
}

void TTarvaneInventoryMapFrame::Btn_RefreshClick() {
    // Refresh rebuilds the grid from the model, dropping rows that were never applied.
    LoadMap();
}

void TTarvaneInventoryMapFrame::GridEditingDone() {
    // Each finished cell edit applies the whole grid, not just that cell.
    ApplyMap();
}

} // namespace tarvane
