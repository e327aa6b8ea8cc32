#pragma once
// The sandbox display: TInventoryFrame shows the groups and collected items of one inventory as
// nested child controls, made by the control classes it is given or by the process-wide defaults,
// and rebuilt from scratch on every change of inventory, alignment or size.

#include "ui/toolkit/dock_layout.h"
#include "ui/toolkit/shapes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvane {

class TImageList;
class TTarvaneCollectionItem;
class TTarvaneInventory;
class TTarvaneInventoryCollectable;
class TTarvaneInventoryGroup;

class TInventoryFrame;
class TCustomInventoryControl;
class TInventoryGroup;
class TInventoryCollectedItem;
class TInventoryItemNotifyControl;

// The kinds of notification badge.
enum class TInventoryItemNotifyControlType { Quantity, Help, Warning };

using TOnInventoryNotify = std::function<void(TCustomInventoryControl* ASender)>;

// A class reference: the name of a control class and a function constructing one with an owner and
// a second argument (the frame, or the control a badge belongs to). None when it has no function.
template <class TControl, class TArg> struct TInventoryControlClass {
    const char* ClassName = nullptr;
    TControl* (*Create)(QWidget* AOwner, TArg AArg) = nullptr;

    explicit operator bool() const { return Create != nullptr; }
    bool operator==(const TInventoryControlClass& AOther) const { return Create == AOther.Create; }

    // The class reference of T, a subclass of TControl constructible from (owner, argument).
    template <class T> static TInventoryControlClass Of(const char* AClassName) {
        return {AClassName, [](QWidget* AOwner, TArg AArg) -> TControl* { return new T(AOwner, AArg); }};
    }
};

using TInventoryGroupClass = TInventoryControlClass<TInventoryGroup, TInventoryFrame*>;
using TInventoryCollectedItemClass = TInventoryControlClass<TInventoryCollectedItem, TInventoryFrame*>;
using TInventoryItemNotifyControlClass = TInventoryControlClass<TInventoryItemNotifyControl, TCustomInventoryControl*>;

class TInventoryFrame : public QWidget {
    Q_OBJECT

public:
    // A frame of 640 x 480; docked to fill its owner (Client) when it has one.
    explicit TInventoryFrame(QWidget* AOwner = nullptr);
    ~TInventoryFrame() override;

    // The inventory shown, not owned. Setting it takes the inventory's level-2 image list as Images
    // and rebuilds.
    TTarvaneInventory* Inventory() const { return FInventory; }
    virtual void SetInventory(TTarvaneInventory* AValue);
    // The pictures for items, not owned.
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* AValue) { FImages = AValue; }
    // Alignment of group controls (Top at creation) and of collected-item controls (None); setting
    // either rebuilds.
    TAlignLayout ItemGroupAlign() const { return FItemGroupAlign; }
    virtual void SetItemGroupAlign(TAlignLayout AValue);
    TAlignLayout ItemAlign() const { return FItemAlign; }
    virtual void SetItemAlign(TAlignLayout AValue);
    // The control classes; none takes the default at the next rebuild.
    TInventoryGroupClass GroupClass() const { return FGroupClass; }
    void SetGroupClass(TInventoryGroupClass AValue) { FGroupClass = AValue; }
    TInventoryCollectedItemClass CollectedClass() const { return FCollectedClass; }
    void SetCollectedClass(TInventoryCollectedItemClass AValue) { FCollectedClass = AValue; }
    TInventoryItemNotifyControlClass NotifyClass() const { return FNotifyClass; }
    void SetNotifyClass(TInventoryItemNotifyControlClass AValue) { FNotifyClass = AValue; }
    // Raised with the control when a collected-item control is clicked.
    const TOnInventoryNotify& OnClickItem() const { return FOnClickItem; }
    void SetOnClickItem(TOnInventoryNotify AValue) { FOnClickItem = std::move(AValue); }

    // The group and collected-item controls shown, in creation order.
    const std::vector<TInventoryGroup*>& Groups() const { return FGroups; }
    const std::vector<TInventoryCollectedItem*>& Items() const { return FItems; }

    // The process-wide default classes, shared by all frames; none until set.
    static void SetDefaultClasses(TInventoryGroupClass AGroupClass, TInventoryCollectedItemClass ACollectedClass,
                                  TInventoryItemNotifyControlClass ANotifyClass);
    static TInventoryGroupClass DefaultGroupClass();
    static TInventoryCollectedItemClass DefaultCollectedClass();
    static TInventoryItemNotifyControlClass DefaultNotifyClass();

    // Destroys every inventory control the frame owns, directly or through other controls, deepest
    // first.
    void Clear();
    // Rebuilds the display: one control per group, then one per collected item, placed in its group's
    // item owner or else in the band of ungrouped items.
    void UpdateInventory();
    // The band holding the collected items that belong to no group control (made with the group
    // class, showing no group), or none when every item has its group's band.
    TInventoryGroup* UngroupedItems() const { return FUngrouped; }
    // The first group control showing AGroup, or none.
    TInventoryGroup* FindGroupPattern(const TTarvaneInventoryGroup* AGroup) const;
    // The first collected-item control showing AItem, or none.
    TInventoryCollectedItem* FindItemPattern(const TTarvaneInventoryCollectable* AItem) const;

protected:
    // Where a collected item without a group control goes: the ungrouped band, made on first use, or
    // the frame itself when there is no group class.
    QWidget* UngroupedOwner();
    // Every size change rebuilds all child controls.
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    friend class TInventoryGroup;
    friend class TInventoryCollectedItem;

    TTarvaneInventory* FInventory = nullptr;
    TImageList* FImages = nullptr;
    TAlignLayout FItemGroupAlign = TAlignLayout::Top;
    TAlignLayout FItemAlign = TAlignLayout::None;
    std::vector<TInventoryGroup*> FGroups;
    QPointer<TInventoryGroup> FUngrouped;
    TInventoryGroupClass FGroupClass;
    std::vector<TInventoryCollectedItem*> FItems;
    TInventoryCollectedItemClass FCollectedClass;
    TInventoryItemNotifyControlClass FNotifyClass;
    TOnInventoryNotify FOnClickItem;
};

// The base of the frame's child controls: a rectangle that draws nothing, showing one model object
// (its Instance) and holding up to three notification badges.
class TCustomInventoryControl : public TRectangleShape {
    Q_OBJECT

public:
    // A visible 50 x 50 control in AOwner (its parent and owner), belonging to AFrame.
    TCustomInventoryControl(QWidget* AOwner, TInventoryFrame* AFrame);
    // Destroys the inventory controls it owns, then forgets its badges.
    ~TCustomInventoryControl() override;

    // The frame the control belongs to; none once that frame is gone.
    TInventoryFrame* Frame() const { return FFrame; }
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* AValue) { FImages = AValue; }
    // The model object shown (a group or a collected item), not owned.
    TTarvaneCollectionItem* Instance() const { return FInstance; }
    void SetInstance(TTarvaneCollectionItem* AValue) { FInstance = AValue; }

    // Destroys every inventory control this control owns, directly or indirectly, deepest first.
    void Clear();
    // Refreshes the control from its instance (DoUpdateInstance).
    void UpdateInstance();
    // The badge of that kind, made on first use with the frame's NotifyClass or the default, and shown.
    // Raises "TInventoryFrame.DefaultNotifyClass not set!" when a badge is to be made without a default
    // notification class.
    virtual TInventoryItemNotifyControl* ActivateNotifyControl(TInventoryItemNotifyControlType AType);
    // Hides the badge of that kind if there is one; it is kept.
    virtual void DeactivateNotifyControl(TInventoryItemNotifyControlType AType);
    // The badge of that kind, or none when none was made (or it has been destroyed since).
    TInventoryItemNotifyControl* NotifyControl(TInventoryItemNotifyControlType AType) const;

protected:
    // The refresh hook; the base refreshes the existing badges.
    virtual void DoUpdateInstance();

private:
    QPointer<TInventoryFrame> FFrame;
    TImageList* FImages = nullptr;
    TTarvaneCollectionItem* FInstance = nullptr;
    std::array<QPointer<TInventoryItemNotifyControl>, 3> FNotifyControls;
};

// The control of one group; collected items of the group are placed in its ItemOwner.
class TInventoryGroup : public TCustomInventoryControl {
    Q_OBJECT

public:
    TInventoryGroup(QWidget* AOwner, TInventoryFrame* AFrame);
    // Takes itself out of its frame's group controls.
    ~TInventoryGroup() override;
    static TInventoryGroupClass Class();

    // The widget that owns and holds the controls of the group's collected items: the control itself.
    virtual QWidget* ItemOwner() const;
    // The Instance as a group; raises EConvertError when it holds something else.
    virtual TTarvaneInventoryGroup* Group() const;
    virtual void SetGroup(TTarvaneInventoryGroup* AValue);
};

// The control of one collected item; a click raises the frame's OnClickItem.
class TInventoryCollectedItem : public TCustomInventoryControl {
    Q_OBJECT

public:
    TInventoryCollectedItem(QWidget* AOwner, TInventoryFrame* AFrame);
    // Takes itself out of its frame's collected-item controls.
    ~TInventoryCollectedItem() override;
    static TInventoryCollectedItemClass Class();

    // The Instance as a collected item; raises EConvertError when it holds something else.
    virtual TTarvaneInventoryCollectable* Item() const;
    virtual void SetItem(TTarvaneInventoryCollectable* AValue);
    // Raises the frame's OnClickItem with this control, when it is set.
    virtual void HandleClick();
};

// A notification badge on another inventory control.
class TInventoryItemNotifyControl : public TCustomInventoryControl {
    Q_OBJECT

public:
    // A badge owned by AOwner, belonging to AControl and to AControl's frame.
    TInventoryItemNotifyControl(QWidget* AOwner, TCustomInventoryControl* AControl);
    static TInventoryItemNotifyControlClass Class();

    // The kind of badge; Quantity at creation.
    TInventoryItemNotifyControlType Type() const { return FType; }
    void SetType(TInventoryItemNotifyControlType AValue) { FType = AValue; }
    // The control the badge belongs to.
    TCustomInventoryControl* InventoryControl() const { return FInventoryControl; }

private:
    TInventoryItemNotifyControlType FType = TInventoryItemNotifyControlType::Quantity;
    QPointer<TCustomInventoryControl> FInventoryControl;
};

} // namespace tarvane
