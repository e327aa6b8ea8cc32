/*
 * Edits an inventory's visual items through the list frame's grid, one row per item in collection
 * order. LoadVisualItems fills the rows from the inventory. ApplyVisualItems runs when cell
 * editing ends: it rebuilds the inventory's items from the rows and then reloads them. Add,
 * Remove, Clear and the move buttons change the inventory directly and then reload. Load and Apply
 * both return at once while FIsUpdating is set. The dialog handlers check FInventory again after
 * their dialog returns, before touching it.
 */
#include "ui/editor/visual_items_frame.h"

#include "model/inventory.h"
#include "platform/number_text.h"
#include "ui/toolkit/dialogs.h"

#include <QLabel>
#include <QModelIndex>
#include <QTableWidget>
#include <QToolButton>

#include <mutex>
#include <string>
#include <vector>

namespace tarvane {

namespace {

// Column numbers used by Cell and SetCell; ColumnCount is 7, one past the last column.
enum TVisualColumn { ColIndex, ColPreview, ColId, ColLOD0, ColLOD1, ColLOD2, ColModelFile, ColumnCount };

} // namespace

TTarvaneInventoryVisualItemsFrame::TTarvaneInventoryVisualItemsFrame(QWidget* AOwner)
    : TTarvaneInventoryListFrame(AOwner) {
    FLbl_Hdr->setText(QStringLiteral("Visual Representations"));
    // The titles follow TVisualColumn's order, so each entry's position is the column number used
    // by the load and apply code.
    SetColumns({
        {QStringLiteral("Index"), 64, false},
        {QStringLiteral("Preview"), 64, true},
        {QStringLiteral("ID"), 128, true},
        {QStringLiteral("Image LOD 0"), 144, true},
        {QStringLiteral("Image LOD 1"), 144, true},
        {QStringLiteral("Image LOD 2"), 144, true},
        {QStringLiteral("ModelFile"), 144, true},
    });
    // The new buttons reach the move handlers through lambdas capturing this, so they live only as
    // long as the frame.
    FBtn_Upwards = AddSpeedButton(QStringLiteral("arrowuptoolbutton"), QStringLiteral("^"), TAlignLayout::Left,
                                  [this] { Btn_UpwardsClick(); });
    FBtn_Downwards = AddSpeedButton(QStringLiteral("arrowdowntoolbutton"), QStringLiteral("#"), TAlignLayout::Left,
                                    [this] { Btn_DownwardsClick(); });
}

void TTarvaneInventoryVisualItemsFrame::SetInventory(TTarvaneInventory* AValue) {
    FInventory = AValue;
    LoadVisualItems(AValue);
}

void TTarvaneInventoryVisualItemsFrame::LoadVisualItems(TTarvaneInventory* AInventory) {
    // Skips the load while an update is in progress, for example the apply that calls this method.
    if (FIsUpdating)
        return;
    TUpdating updating(this);
    FInventory = AInventory;
    // With no inventory, FInventory is cleared but the grid keeps the rows it already showed.
    if (!AInventory)
        return;
    const TTarvaneInventoryVisualItemCollection* items = AInventory->VisualItems();
    // Sizes the grid to the item count first, so every row is overwritten and no stale rows
    // remain.
    SetRowCount(items->Count());
    int row = 0;
    for (const TTarvaneInventoryVisualItem* item : *items) {
        SetCell(ColIndex, row, std::to_string(item->Index()));
        // The Preview column gets empty text; no picture is put in it here.
        SetCell(ColPreview, row, std::string());
        SetCell(ColId, row, item->DisplayName());
        SetCell(ColLOD0, row, item->ImageLOD0());
        SetCell(ColLOD1, row, item->ImageLOD1());
        SetCell(ColLOD2, row, item->ImageLOD2());
        SetCell(ColModelFile, row, item->ModelFile());
        ++row;
    }
}

// Worked example: rows with Index "0", "", "5", "1". Row 0 is added at position 0, giving a count
// of 1. The empty row is skipped. For "5", 5 > 1, so it is appended, giving a count of 2. For "1",
// 1 ≤ 2, so it is passed as position 1.
void TTarvaneInventoryVisualItemsFrame::ApplyVisualItems(TTarvaneInventory* AInventory) {
    if (FIsUpdating)
        return;
    {
        TUpdating updating(this);
        FInventory = AInventory;
        if (!AInventory)
            return;
        // The items are dropped before the rows are read, so the grid becomes the only source of
        // the new list.
        AInventory->ClearVisualItems();
        for (int row = 0; row < RowCount(); ++row) {
            const std::string indexText = Cell(ColIndex, row);
            if (indexText.empty())
                continue;
            int32_t index = -1;
            // Text that does not parse as a number is reset to -1, whatever TryStrToInt left in
            // index, so the row is appended.
            if (!TryStrToInt(indexText, index))
                index = -1;
            // A position beyond the items added so far (a skipped row before it) appends instead of
            // failing half-way through the rebuild.
            if (index > AInventory->VisualItems()->Count())
                index = -1;
            AInventory->AddVisualItem(index, Cell(ColId, row), Cell(ColLOD0, row), Cell(ColLOD1, row),
                                      Cell(ColLOD2, row), Cell(ColModelFile, row));
        }
    }
    // Runs after the updating scope has closed, so the FIsUpdating check in LoadVisualItems does
    // not skip it. The grid then shows each item's Index as the inventory now reports it.
    LoadVisualItems(AInventory);
    Changed();
    if (FOnUpdated)
        FOnUpdated(this);
}

void TTarvaneInventoryVisualItemsFrame::Clear() {
    // Moving the current cell away commits and closes an open editor without an editing-done.
    Grid()->setCurrentIndex(QModelIndex());
    Grid()->clearSelection();
    SetRowCount(0);
}

void TTarvaneInventoryVisualItemsFrame::Unload() {
    FInventory = nullptr;
    Clear();
}

void TTarvaneInventoryVisualItemsFrame::Btn_AddClick() {
    // Without an inventory there is nothing to add to: no dialog.
    if (!FInventory)
        return;
    // One value per prompt, in the order that AddVisualItem takes them: name, the three LOD
    // images, then the model file.
    std::vector<std::string> values(5);
    if (!Dialogs().InputQuery("Please fill in you item representations ...",
                              {"Name", "Image LOD 0", "Image LOD 1", "Image LOD 2", "Model File"}, values))
        return;
    if (!FInventory)
        return;
    // Keeps five entries even if the dialog changed the vector's size, so the indexing below stays
    // in range.
    values.resize(5);
    FInventory->AddVisualItem(-1, values[0], values[1], values[2], values[3], values[4]);
    LoadVisualItems(FInventory);
    Changed();
}

void TTarvaneInventoryVisualItemsFrame::Btn_RemoveClick() {
    if (!FInventory)
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!Confirmed("Do you really want to remove this visual item?\r\nCaution: this will automatically apply the "
                   "result!"))
        return;
    if (!FInventory)
        return;
    // The row shows the item at its position: that one goes, also when an earlier item has the same
    // name (removing by name would take the earlier one).
    TTarvaneInventoryVisualItemCollection* items = FInventory->VisualItems();
    // A row past the collection's end has no item at its position. It is removed by the ID text it
    // shows instead.
    if (row < items->Count()) {
        // Deletes under the inventory's recursive lock. It then marks the image lists modified,
        // since the pictures' positions shift.
        std::lock_guard<std::recursive_mutex> lock(FInventory->Lock());
        items->Delete(row);
        FInventory->SetImageListsModified();
    } else {
        FInventory->RemoveVisualItem(Cell(ColId, row));
    }
    LoadVisualItems(FInventory);
    Changed();
}

void TTarvaneInventoryVisualItemsFrame::Btn_ClearClick() {
    if (!FInventory)
        return;
    if (!Confirmed("Do you really want to clear all visual items?\r\nCaution: this will automatically apply the "
                   "result!"))
        return;
    if (!FInventory)
        return;
    FInventory->ClearVisualItems();
    LoadVisualItems(FInventory);
    Changed();
}

void TTarvaneInventoryVisualItemsFrame::Btn_RefreshClick() {
    LoadVisualItems(FInventory);
}

void TTarvaneInventoryVisualItemsFrame::Btn_UpwardsClick() {
    MoveSelected(-1);
}

void TTarvaneInventoryVisualItemsFrame::Btn_DownwardsClick() {
    MoveSelected(+1);
}

void TTarvaneInventoryVisualItemsFrame::MoveSelected(int ADelta) {
    if (!FInventory)
        return;
    const int row = SelectedRow();
    // Example: row 2 with ADelta -1 gives target 1. Row 0 with -1 gives target -1, which is
    // rejected below, so nothing moves.
    const int target = row + ADelta;
    const int count = FInventory->VisualItems()->Count();
    if (row < 0 || row >= count || target < 0 || target >= count)
        return;
    FInventory->VisualItems()->Exchange(row, target);
    // The pictures changed places: the image lists are built again when next asked for.
    FInventory->SetImageListsModified();
    LoadVisualItems(FInventory);
    // The reload may have left another row selected, so the moved item is selected again at its
    // new row.
    if (SelectedRow() != target)
        SelectRow(target);
    Changed();
}

void TTarvaneInventoryVisualItemsFrame::GridEditingDone() {
    // Any finished cell edit applies the whole grid, not just the edited cell.
    ApplyVisualItems(FInventory);
}

} // namespace tarvane
