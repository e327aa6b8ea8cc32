/*
 * Implements the inventory editor frame: three tabs with a visuals page, a tree of the inventory's
 * entries and an edit page for one entry. Double-clicking a tree node loads its entry into the
 * edit page (FItem, with its collection ID in FItemID). Apply writes the field editors back to
 * that entry, and the add, remove and delete commands change the inventory and rebuild the tree.
 * Because the model may destroy entries, FItem and every tree node are checked against the
 * inventory by address and ID (HoldsEntry) before use. Every UI command runs through RunHandler,
 * and every change to the inventory ends in Modified, which tells the owner.
 */
#include "ui/editor/editor_frame.h"

#include "model/inventory.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/field_editors.h"
#include "ui/editor/ingredients_frame.h"
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"
#include "ui/editor/vert_scroll_box.h"
#include "ui/editor/visual_items_frame.h"
#include "ui/toolkit/dialogs.h"
#include "ui/toolkit/dock_layout.h"
#include "ui/toolkit/hex_bitmap.h"
#include "ui/toolkit/pixmaps.h"
#include "ui/toolkit/shapes.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <vector>

namespace tarvane {

namespace {

// Dynamic property holding a control's style name; StyleLookup reads it back.
constexpr char KStyleLookupProperty[] = "styleLookup";
// A tree node's tag: the entry's address and the number its collection gave it.
constexpr int KNodeEntryRole = Qt::UserRole;
// Kept with the address so a node whose entry was freed, and whose address was reused, is not
// taken for the new entry.
constexpr int KNodeEntryIDRole = Qt::UserRole + 1;
// Height of every tab, including tabs with no size set.
constexpr int KTabHeight = 40;

// A tab row whose tabs have each their own size: the given height, and the given width unless the
// tab's icon and text need more (tabs fit their text, as the toolkit's auto-sized tabs do).
class TSizedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Growing the list fills the gaps with default QSize values, which are invalid, so tabs
    // without a size keep the default sizing in tabSizeHint.
    void SetTabSize(int AIndex, const QSize& ASize) {
        if (AIndex >= static_cast<int>(FSizes.size()))
            FSizes.resize(static_cast<size_t>(AIndex) + 1);
        FSizes[static_cast<size_t>(AIndex)] = ASize;
        // Makes the tab row recompute its size hints with the new size.
        updateGeometry();
    }

protected:
    // A set size gives the tab its height and at least its width: a tab set to 57 wide whose icon
    // and text need 70 gets 70. A tab without a valid set size gets its natural width and
    // KTabHeight.
    QSize tabSizeHint(int AIndex) const override {
        const int natural = QTabBar::tabSizeHint(AIndex).width();
        if (AIndex >= 0 && AIndex < static_cast<int>(FSizes.size()) && FSizes[static_cast<size_t>(AIndex)].isValid()) {
            const QSize& size = FSizes[static_cast<size_t>(AIndex)];
            return QSize(std::max(size.width(), natural), size.height());
        }
        return QSize(natural, KTabHeight);
    }

private:
    std::vector<QSize> FSizes;
};

// A tab widget that installs a TSizedTabBar and keeps a typed pointer to it, so SetTabSize can be
// reached without a cast.
class TSizedTabControl : public QTabWidget {
public:
    // setTabBar hands the bar to the tab widget, which parents it; it must run before any tab is
    // added.
    explicit TSizedTabControl(QWidget* AParent) : QTabWidget(AParent), FBar(new TSizedTabBar) { setTabBar(FBar); }
    TSizedTabBar* Bar() const { return FBar; }

private:
    TSizedTabBar* FBar;
};

// The name is set both as object name and as the property that StyleLookup reads.
void SetStyleLookup(QWidget* AControl, const QString& AStyle) {
    AControl->setObjectName(AStyle);
    AControl->setProperty(KStyleLookupProperty, AStyle);
}

// The add-command refusals for an entry node, by the entry's class.
std::string AddRefusal(const TTarvaneInventoryCustomItem* AEntry) {
    // Empty text for any other class, which the add command then shows as its message.
    if (dynamic_cast<const TTarvaneInventoryGroup*>(AEntry))
        return "Please select the \"Groups\" category to add a new group!";
    if (dynamic_cast<const TTarvaneInventoryItemTemplate*>(AEntry))
        return "Please select the \"Templates\" category to add a new item template!";
    if (dynamic_cast<const TTarvaneInventoryManufacturer*>(AEntry))
        return "Please select the \"Manufacturers\" category to add a new manufacturer!";
    if (dynamic_cast<const TTarvaneInventoryCollectable*>(AEntry))
        return "Please select the \"Items\" category to add a new collected item!";
    return {};
}

// The node image of an entry: a template's picture, a collected item's template's, a manufacturer's
// first result item's template's; -1 for none.
int EntryImageIndex(const TTarvaneInventoryCustomItem* AEntry) {
    // Each case hands back -1 where no template is found, so the caller sets no icon.
    if (const auto* itemTemplate = dynamic_cast<const TTarvaneInventoryItemTemplate*>(AEntry))
        return itemTemplate->ImageIndex();
    if (const auto* item = dynamic_cast<const TTarvaneInventoryCollectable*>(AEntry))
        return item->Template() ? item->Template()->ImageIndex() : -1;
    if (const auto* manufacturer = dynamic_cast<const TTarvaneInventoryManufacturer*>(AEntry)) {
        const TTarvaneInventoryResultItemList* results = manufacturer->ResultItems();
        // A manufacturer with no result items has no picture.
        if (results->Count() == 0)
            return -1;
        const TTarvaneInventoryItemTemplate* first = results->Items(0)->Template();
        return first ? first->ImageIndex() : -1;
    }
    return -1;
}

} // namespace

// ---- construction ----

TInventoryEditorFrame::TInventoryEditorFrame(QWidget* AOwner) : QWidget(AOwner) {
    // Initial size before docking takes over.
    resize(640, 480);
    if (AOwner && (!AOwner->layout() || ChildLayoutOf(AOwner)))
        Dock(this, TAlignLayout::Client);
    // Must come before the tabs, whose icons are the list's first two pictures.
    BuildImageList();

    // The typed pointer is kept to set tab sizes; FTabControl holds it as the plain tab widget.
    auto* tabControl = new TSizedTabControl(this);
    FTabControl = tabControl;
    FTabControl->setIconSize(QSize(24, 24));
    FTabControl->setDocumentMode(true);
    Dock(FTabControl, TAlignLayout::Client);

    FTbItm_Visual = new QWidget;
    FTbItm_TreeView = new QWidget;
    FTbItm_Edit = new QWidget;
    const QIcon fileTree = ImageListIcon(&FImageList1, 0, QSize(24, 24));
    const QIcon pencil = ImageListIcon(&FImageList1, 1, QSize(24, 24));
    // The tab indexes 0, 1 and 2 follow this order and are the ones sized below.
    FTabControl->addTab(FTbItm_Visual, fileTree, QStringLiteral("Visuals"));
    FTabControl->addTab(FTbItm_TreeView, fileTree, QStringLiteral("Structure"));
    FTabControl->addTab(FTbItm_Edit, pencil, QStringLiteral("Edit"));
    tabControl->Bar()->SetTabSize(0, QSize(84, KTabHeight));
    tabControl->Bar()->SetTabSize(1, QSize(84, KTabHeight));
    tabControl->Bar()->SetTabSize(2, QSize(57, KTabHeight));
    // Pages are arranged by docking.
    for (QWidget* page : {FTbItm_Visual, FTbItm_TreeView, FTbItm_Edit})
        new TDockLayout(page);

    // The edit tab is built before CreateListFrames because the list frames go into its scroll box
    // content.
    BuildVisualsTab();
    BuildTreeViewTab();
    BuildEditTab();
    CreateListFrames();
    // The frame opens on the Structure tab.
    FTabControl->setCurrentWidget(FTbItm_TreeView);
}

// The handlers capture this; cleared so that nothing which fires while the children are destroyed
// reaches the frame.
TInventoryEditorFrame::~TInventoryEditorFrame() {
    // The list frames go with their Qt parent; none of them may call back into a half-destroyed frame.
    for (TTarvaneInventoryListFrame* frame : std::initializer_list<TTarvaneInventoryListFrame*>{
             FVisuals, FTranslation, FParams, FIngredients, FDependencies, FResultItems})
        frame->SetOnChanged({});
    FVisuals->SetOnUpdated({});
}

void TInventoryEditorFrame::BuildImageList() {
    // Index 0 is the file tree picture and index 1 the pencil, as the constructor's icons expect.
    const std::string_view pictures[] = {FileTreeIconHex(), PencilIconHex()};
    const char* names[] = {"file-tree", "pencil"};
    for (int i = 0; i < 2; ++i) {
        TImageListSource* source = FImageList1.AddSource(names[i]);
        LoadBitmapFromHex(&source->Bitmap, pictures[i]);
        TImageListLayer layer;
        layer.Name = names[i];
        layer.SourceIndex = i;
        layer.Right = 24;
        layer.Bottom = 24;
        // Each picture gets one 24 by 24 destination layer showing its source.
        FImageList1.AddDestination()->Layers.push_back(layer);
    }
}

void TInventoryEditorFrame::BuildVisualsTab() {
    FVisuals = new TTarvaneInventoryVisualItemsFrame(FTbItm_Visual);
    Dock(FVisuals, TAlignLayout::Client);
    // A visuals update is handled like the Refresh button, so the tree's icons are made again.
    FVisuals->SetOnUpdated([this](QObject*) { VisualsUpdated(); });
    FVisuals->SetOnChanged([this] { Modified(); });
}

void TInventoryEditorFrame::BuildTreeViewTab() {
    FPopupMenu = new QMenu(this);
    FMenuAdd = FPopupMenu->addAction(QStringLiteral("Add"));
    FMenuRemove = FPopupMenu->addAction(QStringLiteral("Remove"));
    // The menu applies to the selected node, which SelectedNode checks against the inventory.
    connect(FMenuAdd, &QAction::triggered, this, [this] { RunHandler([this] { MenuAddClick(); }); });
    connect(FMenuRemove, &QAction::triggered, this, [this] { RunHandler([this] { MenuRemoveClick(); }); });

    FTreeView = new QTreeWidget(FTbItm_TreeView);
    FTreeView->setHeaderHidden(true);
    FTreeView->setColumnCount(1);
    // Double-click opens the entry for editing instead of folding the node.
    FTreeView->setExpandsOnDoubleClick(false);
    FTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    Dock(FTreeView, TAlignLayout::Client);
    connect(FTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { RunHandler([this] { TreeViewDblClick(); }); });
    connect(FTreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { FPopupMenu->popup(FTreeView->viewport()->mapToGlobal(APos)); });

    FToolBar = new QWidget(FTbItm_TreeView);
    FToolBar->resize(640, 40);
    Dock(FToolBar, TAlignLayout::MostBottom);
    FRefreshButton = new QToolButton(FToolBar);
    SetStyleLookup(FRefreshButton, QStringLiteral("refreshtoolbutton"));
    FRefreshButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    FRefreshButton->setToolTip(QStringLiteral("Refresh"));
    FRefreshButton->setAutoRaise(true);
    FRefreshButton->resize(40, 40);
    Dock(FRefreshButton, TAlignLayout::MostRight);
    connect(FRefreshButton, &QToolButton::clicked, this, [this] { RunHandler([this] { RefreshButtonClick(); }); });
}

void TInventoryEditorFrame::BuildEditTab() {
    FVertScrollBox = new TVertScrollBox(FTbItm_Edit);
    Dock(FVertScrollBox, TAlignLayout::Client);

    // The panel that holds the field editors; Apply and ClearEditor work on its direct children.
    FGrp_Fields = new TRectangleShape(FVertScrollBox->Content());
    FGrp_Fields->resize(640, 100);
    new TDockLayout(FGrp_Fields);
    Dock(FGrp_Fields, TAlignLayout::MostTop);

    FBtn_Apply = new QPushButton(QStringLiteral("Apply"), FTbItm_Edit);
    FBtn_Apply->resize(608, 32);
    // Docked MostBottom before the Delete button, with the Delete button docked MostBottom after
    // it.
    Dock(FBtn_Apply, TAlignLayout::MostBottom, Margins(16));
    connect(FBtn_Apply, &QPushButton::clicked, this, [this] { RunHandler([this] { Btn_ApplyClick(); }); });

    FBtn_Remove = new QPushButton(QStringLiteral("Delete"), FTbItm_Edit);
    SetStyleLookup(FBtn_Remove, QStringLiteral("trashtoolbuttonbordered"));
    FBtn_Remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    FBtn_Remove->resize(608, 32);
    Dock(FBtn_Remove, TAlignLayout::MostBottom, QMargins(16, 0, 16, 16));
    connect(FBtn_Remove, &QPushButton::clicked, this, [this] { RunHandler([this] { Btn_RemoveClick(); }); });
}

// The list frames start hidden; loading an entry shows the ones it needs.
void TInventoryEditorFrame::CreateListFrames() {
    QWidget* content = FVertScrollBox->Content();
    FTranslation = new TTarvaneInventoryTranslationFrame(content);
    FParams = new TTarvaneInventoryParametersFrame(content);
    FIngredients = new TTarvaneInventoryIngredientsFrame(content);
    FDependencies = new TTarvaneInventoryDependenciesFrame(content);
    FResultItems = new TTarvaneInventoryResultItemsFrame(content);
    bool first = true;
    for (TTarvaneInventoryListFrame* frame : std::initializer_list<TTarvaneInventoryListFrame*>{
             FTranslation, FParams, FIngredients, FDependencies, FResultItems}) {
        frame->hide();
        // Only the first frame gets a top margin of 32, to leave space below the field panel.
        Dock(frame, TAlignLayout::Top, QMargins(112, first ? 32 : 0, 12, 0));
        frame->SetOnChanged([this] { Modified(); });
        first = false;
    }
}

// ---- operations ----

void TInventoryEditorFrame::SetInventory(TTarvaneInventory* AValue) {
    // The loaded entry belongs to the old inventory, so it is let go before the switch.
    if (AValue != FInventory && FItem)
        DropItem();
    FInventory = AValue;
    UpdateVisualItems();
    UpdateTreeView();
}

void TInventoryEditorFrame::UpdateVisualItems() {
    FVisuals->SetInventory(FInventory);
}

// Rebuilds the whole tree: a root, four category nodes and one node per entry. MenuAddClick finds
// a category by its label, so those labels must stay the same in both places.
void TInventoryEditorFrame::UpdateTreeView() {
    // Runs first, so an entry the model removed since the last build is no longer loaded.
    DropVanishedItem();
    FTreeView->clear();
    if (!FInventory)
        return;

    // Icons are made now: the image list belongs to the inventory and is rebuilt after changes.
    const TImageList* images = FInventory->GetImageList(0);
    const TPoint imageSize = FInventory->VisualItems()->GetImageLODSize(0);
    // The icon size follows the inventory's first image size only when both sides are positive.
    if (imageSize.X > 0 && imageSize.Y > 0)
        FTreeView->setIconSize(QSize(imageSize.X, imageSize.Y));

    auto* root = new QTreeWidgetItem(FTreeView, QStringList(QStringLiteral("Inventory")));
    auto addCategory = [&](const QString& AText, const TTarvaneOwnedCollection* ACollection) {
        auto* category = new QTreeWidgetItem(root, QStringList(AText));
        for (int i = 0; i < ACollection->Count(); ++i) {
            auto* entry = static_cast<TTarvaneInventoryCustomItem*>(ACollection->GetItem(i));
            const QString text = QStringLiteral("%1 (%2)").arg(QString::fromStdString(entry->Id()),
                                                               QString::fromLatin1(entry->ClassName()));
            auto* node = new QTreeWidgetItem(category, QStringList(text));
            // The entry is stored as an integer address; NodeEntry casts it back.
            node->setData(0, KNodeEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
            node->setData(0, KNodeEntryIDRole, entry->ID());
            const int imageIndex = EntryImageIndex(entry);
            if (imageIndex >= 0)
                node->setIcon(0, ImageListIcon(images, imageIndex));
        }
    };
    addCategory(QStringLiteral("Groups"), FInventory->Groups());
    addCategory(QStringLiteral("Templates"), FInventory->ItemTemplates());
    addCategory(QStringLiteral("Manufacturers"), FInventory->Manufacturers());
    addCategory(QStringLiteral("Items"), FInventory->CollectedItems());
    FTreeView->expandAll();
}

// Deleting the direct children one by one empties the field panel; the loop ends when none is
// left.
void TInventoryEditorFrame::ClearEditor() {
    HideListFrame(FTranslation);
    HideListFrame(FParams);
    while (QWidget* first = FGrp_Fields->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete first;
    FVertScrollBox->Realign();
}

// FItemID is -1 when no entry is loaded; otherwise HoldsEntry uses it to check that FItem still
// exists.
void TInventoryEditorFrame::LoadItemToEdit(TTarvaneInventoryCustomItem* AItem) {
    FItem = AItem;
    FItemID = AItem ? AItem->ID() : -1;
    ClearEditor();
    for (TTarvaneInventoryListFrame* frame : std::initializer_list<TTarvaneInventoryListFrame*>{
             FResultItems, FIngredients, FDependencies, FTranslation, FParams})
        HideListFrame(frame);
    if (FItem) {
        BuildPropertyPanel(FItem);
        // The whole frame is shown while an entry is loaded and hidden when none is.
        setVisible(true);
    } else {
        setVisible(false);
    }
    FVertScrollBox->Realign();
}

// ---- commands ----

void TInventoryEditorFrame::MenuAddClick() {
    // Adding is only allowed on a category node; on an entry node the user is told which category
    // to select.
    QTreeWidgetItem* node = SelectedNode();
    if (!FInventory || !node)
        return;
    if (NodeEntry(node)) {
        Dialogs().ShowMessage(AddRefusal(NodeEntry(node)));
        return;
    }
    const QString text = node->text(0);
    TTarvaneInventoryCustomItem* added = nullptr;
    if (text == QStringLiteral("Groups")) {
        added = FInventory->AddGroup(MakeEntryId("Group", FInventory->Groups()));
    } else if (text == QStringLiteral("Templates")) {
        added = FInventory->AddItemTemplate(MakeEntryId("Template", FInventory->ItemTemplates()));
    } else if (text == QStringLiteral("Manufacturers")) {
        added = FInventory->AddManufacturer(MakeEntryId("Manufacturer", FInventory->Manufacturers()));
    } else if (text == QStringLiteral("Items")) {
        const std::string id = MakeEntryId("Collectable", FInventory->CollectedItems());
        TTarvaneInventoryCollectable* item = FInventory->CollectedItems()->Add();
        item->SetId(id);
        // The first template ever added to the collection, when it still exists.
        item->SetTemplate(dynamic_cast<TTarvaneInventoryItemTemplate*>(FInventory->ItemTemplates()->FindItemID(0)));
        added = item;
    }
    // A node with any other label, such as the root, adds nothing.
    if (!added)
        return;
    // The tree is rebuilt before loading so the new entry has a node, and Modified runs after it
    // is shown.
    UpdateTreeView();
    LoadItemToEdit(added);
    Modified();
}

// Asks for confirmation by entry class; an entry of an unknown class is left alone without a
// question.
void TInventoryEditorFrame::MenuRemoveClick() {
    QTreeWidgetItem* node = SelectedNode();
    if (!FInventory || !node)
        return;
    TTarvaneInventoryCustomItem* entry = NodeEntry(node);
    if (!entry) {
        Dialogs().ShowMessage("It is not allowed to delete a category!");
        return;
    }
    auto* group = dynamic_cast<TTarvaneInventoryGroup*>(entry);
    auto* itemTemplate = dynamic_cast<TTarvaneInventoryItemTemplate*>(entry);
    auto* manufacturer = dynamic_cast<TTarvaneInventoryManufacturer*>(entry);
    auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(entry);
    std::string question;
    if (group)
        question = "Would you really like to delete this group?\r\n"
                   "(Caution: all links from templates will be removed!)";
    else if (itemTemplate)
        question = "Would you really like to delete this item template?\r\n"
                   "(Caution: all links from templates and manufacturers will be removed!)";
    else if (manufacturer)
        question = "Would you really like to delete this manufacturer?";
    else if (item)
        question = "Would you really like to drop this collected item?";
    else
        return;
    if (Dialogs().Confirm(question) != TDialogAnswer::Yes)
        return;

    // The loaded entry is let go before the model destroys it.
    if (entry == FItem)
        DropItem();
    // RemoveFromInventory picks the inventory method by class; a collected item is dropped through
    // DropCollectedItem with -1.
    RemoveFromInventory(entry);
    // Removing a template also drops its collected items: UpdateTreeView lets go of one that was loaded.
    UpdateTreeView();
    Modified();
}

// Answers false, and changes nothing, for an entry of none of the four classes.
bool TInventoryEditorFrame::RemoveFromInventory(TTarvaneInventoryCustomItem* AEntry) {
    if (auto* group = dynamic_cast<TTarvaneInventoryGroup*>(AEntry))
        FInventory->RemoveGroup(group);
    else if (auto* itemTemplate = dynamic_cast<TTarvaneInventoryItemTemplate*>(AEntry))
        FInventory->RemoveItemTemplate(itemTemplate);
    else if (auto* manufacturer = dynamic_cast<TTarvaneInventoryManufacturer*>(AEntry))
        FInventory->RemoveManufacturer(manufacturer);
    else if (auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(AEntry))
        FInventory->DropCollectedItem(item, -1);
    else
        return false;
    return true;
}

// Deletes the loaded entry. An entry of an unknown class gets no question and is not removed, and
// in that case Modified is not called.
void TInventoryEditorFrame::Btn_RemoveClick() {
    DropVanishedItem();
    bool removed = false;
    if (FItem && FInventory) {
        auto* group = dynamic_cast<TTarvaneInventoryGroup*>(FItem);
        auto* itemTemplate = dynamic_cast<TTarvaneInventoryItemTemplate*>(FItem);
        auto* manufacturer = dynamic_cast<TTarvaneInventoryManufacturer*>(FItem);
        auto* item = dynamic_cast<TTarvaneInventoryCollectable*>(FItem);
        std::string question;
        if (group)
            question = "Would you really like to delete this group?\r\n"
                       "(Caution: all links from templates will be removed!)";
        else if (itemTemplate)
            question = "Would you really like to delete this template?\r\n"
                       "(Caution: all collected items of that type will be dropped!)";
        else if (manufacturer)
            question = "Would you really like to delete this manufacturer?";
        else if (item)
            question = "Would you really like to delete this collected item?";
        // Only Yes deletes; No, or closing the question, abandons the whole command.
        if (!question.empty() && Dialogs().Confirm(question) != TDialogAnswer::Yes)
            return;
        TTarvaneInventoryCustomItem* entry = FItem;
        // Let go before the model destroys it, as in MenuRemoveClick.
        DropItem();
        removed = RemoveFromInventory(entry);
    }
    // Also clears the editor when no entry was loaded or the inventory is unset.
    DropItem();
    FTabControl->setCurrentWidget(FTbItm_TreeView);
    UpdateTreeView();
    if (removed)
        Modified();
}

// Applies each tagged, enabled field editor in child order, then clears the editor and returns to
// the tree.
void TInventoryEditorFrame::Btn_ApplyClick() {
    DropVanishedItem();
    if (!FItem) {
        ClearEditor();
        return;
    }
    try {
        for (QObject* child : FGrp_Fields->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control)
                continue;
            if (!TagString(control).empty()) {
                // isEnabledTo checks the control's own state and its parents' up to the panel.
                if (control->isEnabledTo(FGrp_Fields))
                    ApplyFieldEditor(FItem, control);
                continue;
            }
            // Containers (the vector and point editors) apply the tagged controls they own.
            for (QWidget* inner : control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!TagString(inner).empty() && inner->isEnabledTo(control))
                    ApplyFieldEditor(FItem, inner);
        }
    } catch (...) {
        // The editors before the failing one were written.
        Modified();
        // RunHandler shows a std::exception as an error dialog; the editor is not cleared, so the
        // entry stays loaded.
        throw;
    }
    ClearEditor();
    FTabControl->setCurrentWidget(FTbItm_TreeView);
    UpdateTreeView();
    Modified();
}

void TInventoryEditorFrame::TreeViewDblClick() {
    QTreeWidgetItem* node = SelectedNode();
    // Category nodes have no entry and open nothing.
    TTarvaneInventoryCustomItem* entry = node ? NodeEntry(node) : nullptr;
    if (!entry)
        return;
    LoadItemToEdit(entry);
    FTabControl->setCurrentWidget(FTbItm_Edit);
}

void TInventoryEditorFrame::RefreshButtonClick() {
    // Marking the image lists modified makes the inventory rebuild them, so the new tree takes
    // fresh icons.
    if (FInventory)
        FInventory->SetImageListsModified();
    UpdateTreeView();
}

void TInventoryEditorFrame::VisualsUpdated() {
    RefreshButtonClick();
}

// ---- helpers ----

QString TInventoryEditorFrame::StyleLookup(const QWidget* AControl) {
    return AControl ? AControl->property(KStyleLookupProperty).toString() : QString();
}

// A category or root node has no stored address; the empty QVariant reads as 0, which gives a null
// entry.
TTarvaneInventoryCustomItem* TInventoryEditorFrame::NodeEntry(const QTreeWidgetItem* ANode) {
    if (!ANode)
        return nullptr;
    return reinterpret_cast<TTarvaneInventoryCustomItem*>(ANode->data(0, KNodeEntryRole).value<quintptr>());
}

// Uses the first selected node.
QTreeWidgetItem* TInventoryEditorFrame::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = FTreeView->selectedItems();
    QTreeWidgetItem* node = selected.isEmpty() ? nullptr : selected.first();
    if (!node)
        return nullptr;
    // A node of an entry the inventory no longer holds (the tree was not rebuilt since) counts as
    // nothing selected.
    if (NodeEntry(node) && !HoldsEntry(NodeEntry(node), node->data(0, KNodeEntryIDRole).toInt()))
        return nullptr;
    return node;
}

// True only when one of the four collections holds an entry with that ID at that address.
bool TInventoryEditorFrame::HoldsEntry(const TTarvaneInventoryCustomItem* AEntry, int AID) const {
    if (!FInventory || !AEntry)
        return false;
    for (const TTarvaneOwnedCollection* collection : std::initializer_list<const TTarvaneOwnedCollection*>{
             FInventory->Groups(), FInventory->ItemTemplates(), FInventory->Manufacturers(),
             FInventory->CollectedItems()})
        if (const TTarvaneCollectionItem* found = collection->FindItemID(AID))
            if (dynamic_cast<const TTarvaneInventoryCustomItem*>(found) == AEntry)
                return true;
    return false;
}

// Unload runs after hiding, so the frame is out of view before its contents go.
void TInventoryEditorFrame::HideListFrame(TTarvaneInventoryListFrame* AFrame) {
    AFrame->hide();
    AFrame->Unload();
}

// Clears the field panel and the translation and parameter frames through ClearEditor and hides
// the other three frames itself, so every list frame is unloaded.
void TInventoryEditorFrame::DropItem() {
    ClearEditor();
    FItem = nullptr;
    FItemID = -1;
    for (TTarvaneInventoryListFrame* frame :
         std::initializer_list<TTarvaneInventoryListFrame*>{FIngredients, FDependencies, FResultItems})
        HideListFrame(frame);
    FVertScrollBox->Realign();
}

void TInventoryEditorFrame::DropVanishedItem() {
    if (FItem && !HoldsEntry(FItem, FItemID))
        DropItem();
}

// Turns a std::exception from a command into an error dialog, so it does not leave the Qt signal
// handler.
void TInventoryEditorFrame::RunHandler(const std::function<void()>& AHandler) {
    try {
        AHandler();
    } catch (const std::exception& error) {
        Dialogs().ShowError(error.what());
    }
}

// Does nothing while no handler is set.
void TInventoryEditorFrame::Modified() {
    if (FOnModified)
        FOnModified();
}

} // namespace tarvane
