/*
 * Concrete sandbox controls, with the frame's layout rules applied at construction. A group is a
 * 144-pixel band docked by the frame's ItemGroupAlign, with a flow-layout child widget filling it.
 * A collected item is a square tile showing its template's picture; pooled items also get a
 * quantity badge. A badge is a 16-pixel coral circle with a number or a sign.
 * RegisterSimpleInventoryControls installs the three classes as the frame's process-wide defaults.
 */
#include "ui/sandbox/simple_controls.h"

#include "model/inventory.h"
#include "ui/toolkit/flow_layout.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/pixmaps.h"
#include "ui/toolkit/shapes.h"

#include <QFont>
#include <QLabel>

#include <algorithm>
#include <string>

namespace tarvane {

namespace {

// The opaque coral of the quantity badge.
const QColor CBadgeColor(255, 127, 80, 255);

void DockInOwner(QWidget* AControl, TAlignLayout AAlign) {
    // A control without a parent is left undocked and keeps its own geometry.
    if (AControl->parentWidget())
        Dock(AControl, AAlign);
}

} // namespace

// ---- TSimpleInventoryGroup ----

TSimpleInventoryGroup::TSimpleInventoryGroup(QWidget* AOwner, TInventoryFrame* AFrame)
    : TInventoryGroup(AOwner, AFrame) {
    // Only the height is set to 144 here; the width stays as it was before docking.
    resize(width(), 144);
    DockInOwner(this, AFrame ? AFrame->ItemGroupAlign() : TAlignLayout::Top);
    FLayout = new QWidget(this);
    // Gaps of 32 pixels both ways, and every line, including the last, is packed to the left.
    auto* flow = new TFlowLayout(FLayout);
    flow->SetDirection(TFlowDirection::LeftToRight);
    flow->SetJustify(TFlowJustify::Left);
    flow->SetJustifyLastLine(TFlowJustify::Left);
    flow->SetHorizontalGap(32);
    flow->SetVerticalGap(32);
    Dock(FLayout, TAlignLayout::Client);
}

TInventoryGroupClass TSimpleInventoryGroup::Class() {
    return TInventoryGroupClass::Of<TSimpleInventoryGroup>("TSimpleInventoryGroup");
}

TFlowLayout* TSimpleInventoryGroup::FlowLayout() const {
    // The cast relies on FLayout's layout still being the flow layout installed by the
    // constructor.
    return static_cast<TFlowLayout*>(FLayout->layout());
}

// ---- TSimpleInventoryCollectedItem ----

TSimpleInventoryCollectedItem::TSimpleInventoryCollectedItem(QWidget* AOwner, TInventoryFrame* AFrame)
    : TInventoryCollectedItem(AOwner, AFrame) {
    const TAlignLayout align = AFrame ? AFrame->ItemAlign() : TAlignLayout::None;
    DockInOwner(this, align);
    // An undocked tile is 88 x 88. A docked tile becomes a square of its shorter side; for
    // example, 600 x 50 after docking gives 50 x 50.
    if (align == TAlignLayout::None) {
        resize(88, 88);
    } else {
        const int side = std::min(width(), height());
        resize(side, side);
    }
    setCursor(Qt::PointingHandCursor);
    FImage = new TImageControl(this);
    // Clicks pass through the image to the tile, which raises OnClickItem.
    FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    Dock(FImage, TAlignLayout::Client);
}

TInventoryCollectedItemClass TSimpleInventoryCollectedItem::Class() {
    return TInventoryCollectedItemClass::Of<TSimpleInventoryCollectedItem>("TSimpleInventoryCollectedItem");
}

void TSimpleInventoryCollectedItem::SetItem(TTarvaneInventoryCollectable* AValue) {
    // The base setter runs first, so a badge made below takes the new item as its instance.
    TInventoryCollectedItem::SetItem(AValue);
    if (AValue) {
        if (TTarvaneInventoryItemTemplate* itemTemplate = AValue->Template()) {
            ApplyImage(Images(), itemTemplate->ImageIndex());
            if (itemTemplate->IsPooled())
                ActivateNotifyControl(TInventoryItemNotifyControlType::Quantity)->UpdateInstance();
        }
    }
    setToolTip(AValue ? QString::fromStdString(AValue->GetCurrentName()) : QString());
}

void TSimpleInventoryCollectedItem::ApplyImage(const TImageList* AList, int32_t AIndex) {
    // With no image list, the old picture stays.
    if (!AList)
        return;
    // The tile's size may have changed since the image control was docked: bring it up to date.
    if (TChildLayout* layout = ChildLayoutOf(this))
        layout->Realign();
    // The picture is scaled to the image control's size after the realign.
    FImage->SetBitmap(ImageListPixmap(AList, AIndex, FImage->size()));
}

// ---- TSimpleInventoryNotify ----

TSimpleInventoryNotify::TSimpleInventoryNotify(QWidget* AOwner, TCustomInventoryControl* AControl)
    : TInventoryItemNotifyControl(AOwner, AControl) {
    // The badge decorates its tile: clicks and hovering go to the tile underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The badge sits at the tile's top-left corner.
    setGeometry(0, 0, 16, 16);
    FCircle = new TCircleShape(this);
    FCircle->SetFill(CBadgeColor);
    FCircle->SetStroke(Qt::transparent);
    Dock(FCircle, TAlignLayout::Client);
    FText = new QLabel(QStringLiteral("0"), FCircle);
    FText->setAlignment(Qt::AlignCenter);
    QFont font = FText->font();
    font.setPixelSize(11);
    FText->setFont(font);
    Dock(FText, TAlignLayout::Client);
}

TInventoryItemNotifyControlClass TSimpleInventoryNotify::Class() {
    return TInventoryItemNotifyControlClass::Of<TSimpleInventoryNotify>("TSimpleInventoryNotify");
}

void TSimpleInventoryNotify::DoUpdateInstance() {
    TInventoryItemNotifyControl::DoUpdateInstance();
    // Example: a quantity badge on an item with quantity 12 shows "12", and one on a group shows
    // the group's collectable count. Any other instance shows "0".
    std::string text = "0";
    switch (Type()) {
    case TInventoryItemNotifyControlType::Quantity:
        if (auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(Instance()))
            text = std::to_string(item->Quantity());
        else if (auto* group = dynamic_cast<TTarvaneInventoryGroup*>(Instance()))
            text = std::to_string(group->CountCollectables());
        break;
    case TInventoryItemNotifyControlType::Help:
        text = "?";
        break;
    case TInventoryItemNotifyControlType::Warning:
        text = "!";
        break;
    }
    FText->setText(QString::fromStdString(text));
}

void RegisterSimpleInventoryControls() {
    // Must run before a frame needs its defaults. Otherwise it gets no controls, and a pooled
    // item's badge throws.
    TInventoryFrame::SetDefaultClasses(TSimpleInventoryGroup::Class(), TSimpleInventoryCollectedItem::Class(),
                                       TSimpleInventoryNotify::Class());
}

} // namespace tarvane
