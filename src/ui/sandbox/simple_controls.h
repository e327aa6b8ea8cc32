#pragma once
// The default look of the sandbox display: a group is a 144-high band in which its collected items
// flow as 88 x 88 picture tiles, 32 apart; a pooled item carries a small coral badge with its quantity;
// a tile's hint is the item's name in the inventory's current language.

#include "ui/sandbox/inventory_frame.h"

#include <cstdint>

class QLabel;

namespace tarvane {

class TCircleShape;
class TFlowLayout;
class TImageControl;

class TSimpleInventoryGroup : public TInventoryGroup {
    Q_OBJECT

public:
    // Docked by the frame's ItemGroupAlign, 144 high, filled by a flow layout (left to right, lines
    // justified left, gaps of 32 both ways); draws nothing itself.
    TSimpleInventoryGroup(QWidget* AOwner, TInventoryFrame* AFrame);
    static TInventoryGroupClass Class();

    // The flow-layout control holding the tiles, and the layout arranging it.
    QWidget* Layout() const { return FLayout; }
    TFlowLayout* FlowLayout() const;
    QWidget* ItemOwner() const override { return FLayout; }

private:
    QWidget* FLayout;
};

class TSimpleInventoryCollectedItem : public TInventoryCollectedItem {
    Q_OBJECT

public:
    // Aligned by the frame's ItemAlign: 88 x 88 with None, else square with the smaller of its sides;
    // a hand cursor; an image control filling it that lets clicks through to the tile.
    TSimpleInventoryCollectedItem(QWidget* AOwner, TInventoryFrame* AFrame);
    static TInventoryCollectedItemClass Class();

    TImageControl* Image() const { return FImage; }
    // Stores the item, then shows its template's picture from Images, a quantity badge for a pooled
    // template, and the item's current name as hint.
    void SetItem(TTarvaneInventoryCollectable* AValue) override;
    // Shows picture AIndex of AList at the image control's size (nothing for an index the list does not
    // hold); without a list nothing changes.
    virtual void ApplyImage(const TImageList* AList, int32_t AIndex);

private:
    TImageControl* FImage;
};

class TSimpleInventoryNotify : public TInventoryItemNotifyControl {
    Q_OBJECT

public:
    // A 16 x 16 badge at the top-left corner of its owner: an opaque coral circle with a centred text.
    TSimpleInventoryNotify(QWidget* AOwner, TCustomInventoryControl* AControl);
    static TInventoryItemNotifyControlClass Class();

    TCircleShape* Circle() const { return FCircle; }
    QLabel* Text() const { return FText; }

protected:
    // The text by Type: Quantity the instance's quantity (collected item) or count of collected items
    // (group), else "0"; Help "?"; Warning "!".
    void DoUpdateInstance() override;

private:
    TCircleShape* FCircle;
    QLabel* FText;
};

// Makes the three simple controls the frame's process-wide default classes; called at start-up.
void RegisterSimpleInventoryControls();

} // namespace tarvane
