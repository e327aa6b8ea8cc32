#pragma once
// TInventoryEditorFrame: the designer's editing surface. Three tabs: "Visuals" (the visual items
// frame), "Structure" (a tree of the inventory's groups, templates, manufacturers and collected items
// with a pop-up menu to add and remove entries) and "Edit" (the property panel of one entry, built
// from the entry's published property descriptors, with the list frames below it and the buttons
// "Apply" and "Delete").

#include "platform/image_list.h"
#include "platform/value.h"

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvane {

class TRectangleShape;
class TTarvaneInventory;
class TTarvaneInventoryCustomItem;
class TTarvaneInventoryDependenciesFrame;
class TTarvaneInventoryIngredientsFrame;
class TTarvaneInventoryListFrame;
class TTarvaneInventoryParametersFrame;
class TTarvaneInventoryResultItemsFrame;
class TTarvaneInventoryTranslationFrame;
class TTarvaneInventoryVisualItemsFrame;
class TVertScrollBox;
struct TPublishedProperty;

class TInventoryEditorFrame : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void()>;

    // Builds all controls; fills its owner (when the owner is arranged by docking or not at all).
    explicit TInventoryEditorFrame(QWidget* AOwner = nullptr);
    ~TInventoryEditorFrame() override;

    // The inventory shown, not owned; may be none. Setting it reloads the visual items and the tree;
    // an entry of another inventory loaded in the Edit tab is dropped.
    TTarvaneInventory* Inventory() const { return FInventory; }
    virtual void SetInventory(TTarvaneInventory* AValue);

    // Raised after the editor changed the inventory: an entry added or removed by the tree's menu, the
    // Delete or Apply button, and every change a list frame made.
    const TNotifyEvent& OnModified() const { return FOnModified; }
    void SetOnModified(TNotifyEvent AValue) { FOnModified = std::move(AValue); }

    // Gives the visual items frame the inventory, which reloads its grid.
    void UpdateVisualItems();
    // Rebuilds the tree from the inventory. An entry loaded in the Edit tab that the inventory no
    // longer holds (removed, or the contents replaced by a load) is dropped first.
    void UpdateTreeView();
    // Empties the Edit tab: hides (and unloads) the translations and parameters frames and destroys
    // every control of FGrp_Fields, first one first.
    void ClearEditor();
    // Loads an entry into the Edit tab (the frame becomes visible), or with none hides the frame.
    // Does not change the active tab.
    void LoadItemToEdit(TTarvaneInventoryCustomItem* AItem);
    // The entry loaded in the Edit tab, or none.
    TTarvaneInventoryCustomItem* Item() const { return FItem; }

    // ---- the property panel ----
    // Builds the field editors of the entry and shows the list frames its properties call for.
    void BuildPropertyPanel(TTarvaneInventoryCustomItem* AItem);
    // Creates the editor of one property of the entry from its current value; answers the height used.
    int AddPropertyEditor(TTarvaneInventoryCustomItem* AItem, const TPublishedProperty& AProperty,
                          const TValue& AValue);
    // Writes one field editor (a control with a tag) back into the entry.
    void ApplyFieldEditor(TTarvaneInventoryCustomItem* AItem, QWidget* AControl);
    // Converts the editor's content (of one component, when AComponent names one) and sets the property.
    void WritePropertyValue(TTarvaneInventoryCustomItem* AItem, QWidget* AControl, const std::string& AComponent,
                            const TPublishedProperty& AProperty, const TValue& ACurrent);

    // ---- handlers ----
    void MenuAddClick();
    void MenuRemoveClick();
    void TreeViewDblClick();
    void RefreshButtonClick();
    void VisualsUpdated();
    void Btn_ApplyClick();
    void Btn_RemoveClick();

    // ---- the controls ----
    QTabWidget* TabControl() const { return FTabControl; }
    QWidget* TbItm_Visual() const { return FTbItm_Visual; }
    QWidget* TbItm_TreeView() const { return FTbItm_TreeView; }
    QWidget* TbItm_Edit() const { return FTbItm_Edit; }
    TTarvaneInventoryVisualItemsFrame* Visuals() const { return FVisuals; }
    QTreeWidget* TreeView() const { return FTreeView; }
    QWidget* ToolBar() const { return FToolBar; }
    QToolButton* RefreshButton() const { return FRefreshButton; }
    TRectangleShape* Grp_Fields() const { return FGrp_Fields; }
    TVertScrollBox* VertScrollBox() const { return FVertScrollBox; }
    QPushButton* Btn_Apply() const { return FBtn_Apply; }
    QPushButton* Btn_Remove() const { return FBtn_Remove; }
    const TImageList& ImageList1() const { return FImageList1; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    QAction* MenuAdd() const { return FMenuAdd; }
    QAction* MenuRemove() const { return FMenuRemove; }
    TTarvaneInventoryTranslationFrame* Translation() const { return FTranslation; }
    TTarvaneInventoryParametersFrame* Params() const { return FParams; }
    TTarvaneInventoryIngredientsFrame* Ingredients() const { return FIngredients; }
    TTarvaneInventoryDependenciesFrame* Dependencies() const { return FDependencies; }
    TTarvaneInventoryResultItemsFrame* ResultItems() const { return FResultItems; }

    // The style name a button was given ("refreshtoolbutton", "trashtoolbuttonbordered").
    static QString StyleLookup(const QWidget* AControl);
    // The entry a tree node stands for, or none for the root and the categories.
    static TTarvaneInventoryCustomItem* NodeEntry(const QTreeWidgetItem* ANode);

private:
    void BuildImageList();
    void BuildVisualsTab();
    void BuildTreeViewTab();
    void BuildEditTab();
    void CreateListFrames();
    // Hides a list frame and makes it forget its entry.
    static void HideListFrame(TTarvaneInventoryListFrame* AFrame);
    // Empties the Edit tab so that nothing in it refers to the loaded entry any more.
    void DropItem();
    // Removes (drops) the entry from the inventory by its kind; false for an entry of no known kind.
    bool RemoveFromInventory(TTarvaneInventoryCustomItem* AEntry);
    // Drops the loaded entry when the inventory no longer holds it.
    void DropVanishedItem();
    // Whether the inventory still holds AEntry (compared by address only, never dereferenced) as the
    // entry its collection numbered AID.
    bool HoldsEntry(const TTarvaneInventoryCustomItem* AEntry, int AID) const;
    // The entry of the selected node, checked against the inventory; none for the root, a category or
    // a node whose entry the inventory no longer holds.
    QTreeWidgetItem* SelectedNode() const;
    // Adds the editor for a typed value by the kind of value it holds; answers the height used.
    int AddValueEditor(const std::string& AName, const TValue& AValue, bool AWritable);
    // Runs a handler started by the user; an error it raises is shown, as the toolkit's default
    // handler would.
    static void RunHandler(const std::function<void()>& AHandler);
    void Modified();

    QTabWidget* FTabControl;
    QWidget* FTbItm_Visual;
    QWidget* FTbItm_TreeView;
    QWidget* FTbItm_Edit;
    TTarvaneInventoryVisualItemsFrame* FVisuals;
    QTreeWidget* FTreeView;
    QWidget* FToolBar;
    QToolButton* FRefreshButton;
    TRectangleShape* FGrp_Fields;
    TVertScrollBox* FVertScrollBox;
    QPushButton* FBtn_Apply;
    TImageList FImageList1;
    QPushButton* FBtn_Remove;
    QMenu* FPopupMenu;
    QAction* FMenuAdd;
    QAction* FMenuRemove;
    TTarvaneInventory* FInventory = nullptr;
    TTarvaneInventoryCustomItem* FItem = nullptr;
    // The number FItem's collection gave it, to tell whether the inventory still holds it.
    int FItemID = -1;
    TTarvaneInventoryTranslationFrame* FTranslation;
    TTarvaneInventoryParametersFrame* FParams;
    TTarvaneInventoryIngredientsFrame* FIngredients;
    TTarvaneInventoryDependenciesFrame* FDependencies;
    TTarvaneInventoryResultItemsFrame* FResultItems;
    TNotifyEvent FOnModified;
};

} // namespace tarvane
