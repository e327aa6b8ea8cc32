/*
 * Shows one inventory as nested controls that are always rebuilt from scratch. UpdateInventory
 * destroys every inventory control below the frame. It then creates a control per group, then a
 * control per collected item inside its group's ItemOwner or the ungrouped band. Controls are made
 * through class references: the frame's own, or else the process-wide defaults. Group and item
 * controls hold the frame in a QPointer, and their destructors remove themselves from the frame's
 * FGroups and FItems. Badges are made lazily by ActivateNotifyControl and refreshed through
 * UpdateInstance.
 */
#include "ui/sandbox/inventory_frame.h"

#include "model/inventory.h"
#include "platform/exceptions.h"

#include <QList>

#include <algorithm>

namespace tarvane {

namespace {

// These stay empty until SetDefaultClasses is called; every frame reads the same three.
TInventoryGroupClass GDefaultGroupClass;
TInventoryCollectedItemClass GDefaultCollectedClass;
TInventoryItemNotifyControlClass GDefaultNotifyClass;

// Destroys the inventory controls below AOwner, deepest first. findChildren lists a control before
// the controls below it, so the reversed list never meets a control whose owner is already gone.
void DestroyInventoryControls(QWidget* AOwner) {
    // findChildren searches all descendants, not just direct children. The QPointers turn into
    // null any control that an earlier delete in the loop already destroyed, and deleting null
    // does nothing.
    const QList<TCustomInventoryControl*> found = AOwner->findChildren<TCustomInventoryControl*>();
    std::vector<QPointer<TCustomInventoryControl>> controls(found.begin(), found.end());
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        delete it->data();
}

template <class T> void Forget(std::vector<T*>& AList, const T* AControl) {
    // Removes every occurrence of the control, not just the first.
    AList.erase(std::remove(AList.begin(), AList.end(), AControl), AList.end());
}

} // namespace

// ---- TInventoryFrame ----

TInventoryFrame::TInventoryFrame(QWidget* AOwner) : QWidget(AOwner) {
    resize(640, 480);
    if (AOwner)
        Dock(this, TAlignLayout::Client);
}

// Keeps the frame's lists valid during teardown.
TInventoryFrame::~TInventoryFrame() {
    // The controls take themselves out of the frame's lists: let them go while the frame is whole.
    Clear();
}

void TInventoryFrame::SetInventory(TTarvaneInventory* AValue) {
    FInventory = AValue;
    if (FInventory)
        FImages = FInventory->GetImageList(2);
    UpdateInventory();
}

void TInventoryFrame::SetItemGroupAlign(TAlignLayout AValue) {
    FItemGroupAlign = AValue;
    UpdateInventory();
}

void TInventoryFrame::SetItemAlign(TAlignLayout AValue) {
    FItemAlign = AValue;
    UpdateInventory();
}

void TInventoryFrame::SetDefaultClasses(TInventoryGroupClass AGroupClass, TInventoryCollectedItemClass ACollectedClass,
                                        TInventoryItemNotifyControlClass ANotifyClass) {
    GDefaultGroupClass = AGroupClass;
    GDefaultCollectedClass = ACollectedClass;
    GDefaultNotifyClass = ANotifyClass;
}

TInventoryGroupClass TInventoryFrame::DefaultGroupClass() {
    return GDefaultGroupClass;
}
TInventoryCollectedItemClass TInventoryFrame::DefaultCollectedClass() {
    return GDefaultCollectedClass;
}
TInventoryItemNotifyControlClass TInventoryFrame::DefaultNotifyClass() {
    return GDefaultNotifyClass;
}

void TInventoryFrame::Clear() {
    DestroyInventoryControls(this);
}

void TInventoryFrame::UpdateInventory() {
    Clear();
    if (!FInventory)
        return;
    // Images is taken again on every rebuild with an inventory, so a value set through SetImages
    // lasts only until the next rebuild.
    FImages = FInventory->GetImageList(2);

    // The default is copied into the frame and kept. A later SetDefaultClasses therefore does not
    // change a frame that has already rebuilt once.
    if (!FGroupClass)
        FGroupClass = DefaultGroupClass();
    // With no group class there are no group controls, and every item goes into the frame itself
    // (see UngroupedOwner).
    if (FGroupClass) {
        for (TTarvaneInventoryGroup* group : *FInventory->Groups()) {
            TInventoryGroup* control = FGroupClass.Create(this, this);
            control->SetImages(FImages);
            control->SetGroup(group);
            FGroups.push_back(control);
        }
    }

    if (!FCollectedClass)
        FCollectedClass = DefaultCollectedClass();
    // With no collected-item class, only the groups are shown.
    if (!FCollectedClass)
        return;
    for (TTarvaneInventoryCollectable* item : *FInventory->CollectedItems()) {
        QWidget* owner = nullptr;
        // A missing template, group or group control at any step sends the item to the ungrouped
        // owner.
        if (TTarvaneInventoryItemTemplate* itemTemplate = item->Template())
            if (TTarvaneInventoryGroup* group = itemTemplate->Group())
                if (TInventoryGroup* groupControl = FindGroupPattern(group))
                    owner = groupControl->ItemOwner();
        if (!owner)
            owner = UngroupedOwner();
        TInventoryCollectedItem* control = FCollectedClass.Create(owner, this);
        control->SetImages(FImages);
        control->SetItem(item);
        FItems.push_back(control);
    }
}

QWidget* TInventoryFrame::UngroupedOwner() {
    // Items outside any group get a band of their own after the groups; placed in the frame itself
    // they would all lie at its corner, over the first band's tiles.
    if (!FGroupClass)
        return this;
    // The band is made once per rebuild. Clear destroys it and the QPointer becomes null, so the
    // next rebuild makes a new one. It is never added to FGroups, so FindGroupPattern never
    // returns it.
    if (!FUngrouped) {
        FUngrouped = FGroupClass.Create(this, this);
        FUngrouped->SetImages(FImages);
    }
    return FUngrouped->ItemOwner();
}

TInventoryGroup* TInventoryFrame::FindGroupPattern(const TTarvaneInventoryGroup* AGroup) const {
    for (TInventoryGroup* control : FGroups)
        if (control->Group() == AGroup)
            return control;
    return nullptr;
}

TInventoryCollectedItem* TInventoryFrame::FindItemPattern(const TTarvaneInventoryCollectable* AItem) const {
    for (TInventoryCollectedItem* control : FItems)
        if (control->Item() == AItem)
            return control;
    return nullptr;
}

void TInventoryFrame::resizeEvent(QResizeEvent* AEvent) {
    // Every resize destroys and re-creates all controls, so nothing stored in a control survives a
    // resize.
    UpdateInventory();
    QWidget::resizeEvent(AEvent);
}

// ---- TCustomInventoryControl ----

TCustomInventoryControl::TCustomInventoryControl(QWidget* AOwner, TInventoryFrame* AFrame)
    : TRectangleShape(AOwner), FFrame(AFrame) {
    resize(50, 50);
    // Controls are visible unless hidden on purpose; Qt would leave a child made in a shown parent hidden.
    if (AOwner)
        setVisible(true);
}

TCustomInventoryControl::~TCustomInventoryControl() {
    // Clear also destroys the badges, which are inventory controls owned by this control, so their
    // pointers are already null by the reset.
    Clear();
    FNotifyControls = {};
}

void TCustomInventoryControl::Clear() {
    DestroyInventoryControls(this);
}

void TCustomInventoryControl::UpdateInstance() {
    DoUpdateInstance();
}

void TCustomInventoryControl::DoUpdateInstance() {
    // Badges destroyed since they were made are skipped through their null QPointer.
    for (const QPointer<TInventoryItemNotifyControl>& badge : FNotifyControls)
        if (badge)
            badge->UpdateInstance();
}

TInventoryItemNotifyControl* TCustomInventoryControl::ActivateNotifyControl(TInventoryItemNotifyControlType AType) {
    // Indexed by the enum value (Quantity 0, Help 1, Warning 2), which matches the array's three
    // slots.
    QPointer<TInventoryItemNotifyControl>& slot = FNotifyControls[static_cast<size_t>(AType)];
    if (!slot) {
        // The default is required even when the frame has its own NotifyClass.
        if (!TInventoryFrame::DefaultNotifyClass())
            throw Exception("TInventoryFrame.DefaultNotifyClass not set!");
        TInventoryItemNotifyControlClass notifyClass = TInventoryFrame::DefaultNotifyClass();
        if (FFrame && FFrame->NotifyClass())
            notifyClass = FFrame->NotifyClass();
        TInventoryItemNotifyControl* badge = notifyClass.Create(this, this);
        // The badge copies the instance only once, here. A later SetInstance on this control does
        // not reach an existing badge.
        badge->SetInstance(FInstance);
        badge->SetType(AType);
        slot = badge;
    }
    // Shown on every call, so a badge hidden by DeactivateNotifyControl comes back.
    slot->show();
    return slot;
}

void TCustomInventoryControl::DeactivateNotifyControl(TInventoryItemNotifyControlType AType) {
    if (TInventoryItemNotifyControl* badge = FNotifyControls[static_cast<size_t>(AType)])
        badge->hide();
}

TInventoryItemNotifyControl* TCustomInventoryControl::NotifyControl(TInventoryItemNotifyControlType AType) const {
    return FNotifyControls[static_cast<size_t>(AType)];
}

// ---- TInventoryGroup ----

TInventoryGroup::TInventoryGroup(QWidget* AOwner, TInventoryFrame* AFrame) : TCustomInventoryControl(AOwner, AFrame) {}

TInventoryGroup::~TInventoryGroup() {
    // When the frame is already gone, there is no list to leave.
    if (TInventoryFrame* frame = Frame())
        Forget(frame->FGroups, this);
}

TInventoryGroupClass TInventoryGroup::Class() {
    return TInventoryGroupClass::Of<TInventoryGroup>("TInventoryGroup");
}

QWidget* TInventoryGroup::ItemOwner() const {
    // Item controls are parented directly to the group control.
    return const_cast<TInventoryGroup*>(this);
}

TTarvaneInventoryGroup* TInventoryGroup::Group() const {
    // No instance gives null. An instance of another type raises an error instead of returning
    // null.
    if (!Instance())
        return nullptr;
    auto* group = dynamic_cast<TTarvaneInventoryGroup*>(Instance());
    if (!group)
        throw EConvertError("Invalid class typecast");
    return group;
}

void TInventoryGroup::SetGroup(TTarvaneInventoryGroup* AValue) {
    SetInstance(AValue);
}

// ---- TInventoryCollectedItem ----

TInventoryCollectedItem::TInventoryCollectedItem(QWidget* AOwner, TInventoryFrame* AFrame)
    : TCustomInventoryControl(AOwner, AFrame) {
    // Clicks are wired here, so every subclass raises the frame's OnClickItem.
    SetOnClick([this] { HandleClick(); });
}

TInventoryCollectedItem::~TInventoryCollectedItem() {
    if (TInventoryFrame* frame = Frame())
        Forget(frame->FItems, this);
}

TInventoryCollectedItemClass TInventoryCollectedItem::Class() {
    return TInventoryCollectedItemClass::Of<TInventoryCollectedItem>("TInventoryCollectedItem");
}

TTarvaneInventoryCollectable* TInventoryCollectedItem::Item() const {
    if (!Instance())
        return nullptr;
    auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(Instance());
    if (!item)
        throw EConvertError("Invalid class typecast");
    return item;
}

void TInventoryCollectedItem::SetItem(TTarvaneInventoryCollectable* AValue) {
    SetInstance(AValue);
}

void TInventoryCollectedItem::HandleClick() {
    TInventoryFrame* frame = Frame();
    if (!frame || !frame->OnClickItem())
        return;
    // A copy: the handler may replace the frame's event, or rebuild the frame and so destroy this.
    TOnInventoryNotify handler = frame->OnClickItem();
    handler(this);
}

// ---- TInventoryItemNotifyControl ----

TInventoryItemNotifyControl::TInventoryItemNotifyControl(QWidget* AOwner, TCustomInventoryControl* AControl)
    : TCustomInventoryControl(AOwner, AControl ? AControl->Frame() : nullptr), FInventoryControl(AControl) {}

TInventoryItemNotifyControlClass TInventoryItemNotifyControl::Class() {
    return TInventoryItemNotifyControlClass::Of<TInventoryItemNotifyControl>("TInventoryItemNotifyControl");
}

} // namespace tarvane
