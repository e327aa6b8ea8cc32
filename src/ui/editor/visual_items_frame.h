#pragma once
// TTarvaneInventoryVisualItemsFrame: edits an inventory's ordered visual items as a grid of seven
// columns (Index, Preview, ID, Image LOD 0 to 2, ModelFile), with buttons that move the selected item
// up and down. It tells its host through OnUpdated when it applied the grid.

#include "ui/editor/list_frame.h"

#include <functional>

namespace tarvane {

class TTarvaneInventory;

class TTarvaneInventoryVisualItemsFrame : public TTarvaneInventoryListFrame {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* ASender)>;

    // The list frame layout with seven columns, the header "Visual Representations" and two more
    // buttons, "^" (Upwards) and "#" (Downwards), docked left after Remove.
    explicit TTarvaneInventoryVisualItemsFrame(QWidget* AOwner = nullptr);

    TTarvaneInventory* Inventory() const { return FInventory; }
    // Stores the inventory and loads its visual items.
    void SetInventory(TTarvaneInventory* AValue);
    // Raised with the frame as sender at the end of every apply that had an inventory.
    const TNotifyEvent& OnUpdated() const { return FOnUpdated; }
    void SetOnUpdated(TNotifyEvent AValue) { FOnUpdated = std::move(AValue); }

    // Shows AInventory's visual items; none keeps what the grid showed.
    void LoadVisualItems(TTarvaneInventory* AInventory);
    // Rebuilds AInventory's visual items from the grid in grid order, reloads, raises OnUpdated.
    void ApplyVisualItems(TTarvaneInventory* AInventory);
    // Ends any cell editing, clears the selection and sets the row count to 0.
    void Clear() override;
    // Forgets the inventory and empties the grid.
    void Unload() override;

    void Btn_AddClick() override;
    void Btn_RemoveClick() override;
    void Btn_ClearClick() override;
    void Btn_RefreshClick() override;
    void Btn_UpwardsClick();
    void Btn_DownwardsClick();
    void GridEditingDone() override;

    QTableWidget* Grd_VisualItems() const { return FGrid; }
    QLabel* Lbl_VisualItemsHdr() const { return FLbl_Hdr; }
    QToolButton* Btn_Upwards() const { return FBtn_Upwards; }
    QToolButton* Btn_Downwards() const { return FBtn_Downwards; }

private:
    // Swaps the selected item with the one ADelta rows away, reloads and selects it there.
    void MoveSelected(int ADelta);

    TTarvaneInventory* FInventory = nullptr;
    TNotifyEvent FOnUpdated;
    QToolButton* FBtn_Upwards;
    QToolButton* FBtn_Downwards;
};

} // namespace tarvane
