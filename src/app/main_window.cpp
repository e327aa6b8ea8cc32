/*
 * Implements the main window: an Editor tab that edits the design inventory FInventory, and a
 * Sandbox tab that plays with a clone, FSandboxInventory, so collecting, manufacturing and
 * dropping never touch the design. Every switch to the Sandbox tab discards the old clone and
 * makes a fresh one from the current design. File and Inventory menu actions open, save and add to
 * the design, tracking an unsaved flag shown in the title. Manufacturing callbacks from the clone
 * create, advance and remove one progress bar per process, kept in FProcesses.
 */
#include "app/main_window.h"

#include "app/app_icons.h"
#include "ui/editor/editor_frame.h"
#include "ui/sandbox/inventory_frame.h"
#include "ui/toolkit/dialogs.h"
#include "ui/toolkit/dock_layout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace tarvane {

namespace {

constexpr const char* kTitle = "Tarvane3D - Inventory Designer";
constexpr const char* kProcessProperty = "process";

// Combo entries hold raw object pointers as void* item data; the caller must name the type the
// combo was filled with, and no selection gives null.
template <class T>
T* SelectedObject(const QComboBox* ASelector) {
    if (ASelector->currentIndex() < 0)
        return nullptr;
    return static_cast<T*>(ASelector->currentData().value<void*>());
}

QPushButton* AddButton(QWidget* AParent, const char* AText, const QMargins& AMargins, TAlignLayout AAlign) {
    auto* button = new QPushButton(QString::fromUtf8(AText), AParent);
    button->setFixedHeight(32);
    Dock(button, AAlign, AMargins);
    return button;
}

// The suffix, with its leading space, follows the manufacturer's description on a progress bar; a
// kind outside the three gives " (?)".
QString ProcessKindText(TManufacturingProcessKind AKind) {
    switch (AKind) {
    case TManufacturingProcessKind::NewItem: return " (New)";
    case TManufacturingProcessKind::Upgrading: return " (Upgrading)";
    case TManufacturingProcessKind::Downgrading: return " (Downgrading)";
    }
    return " (?)";
}

} // namespace

// FIcons is filled in the initializer list because BuildLayout indexes it right away.
TForm1::TForm1(QWidget* AParent) : QMainWindow(AParent), FIcons(MakeMainWindowIcons()) {
    // Qt shows its modified mark at the "[*]" placeholder while setWindowModified(true) is in
    // force.
    setWindowTitle(QString::fromUtf8(kTitle) + "[*]");
    resize(960, 640);
    BuildLayout();
    BuildMenus();

    // FormCreate
    FInventory = std::make_unique<TTarvaneInventory>();
    // The frames are made after BuildLayout because they dock into its tab pages; the inventory
    // frame shows the design until a sandbox clone exists.
    FIFrame = new TInventoryFrame(TbItm_Inventory);
    Dock(FIFrame, TAlignLayout::Client, Margins(8));
    FIFrame->SetInventory(FInventory.get());
    FIFrame->SetOnClickItem([this](TCustomInventoryControl* ASender) { DoClickItem(ASender); });
    // The destructor resets this map first, and DoManufacturingNotify returns early when it is
    // gone.
    FProcesses = std::make_unique<std::map<TTarvaneInventoryManufacturingProcess*, QProgressBar*>>();
    FEFrame = new TInventoryEditorFrame(TbItm_Editor);
    Dock(FEFrame, TAlignLayout::Client);
    FEFrame->SetInventory(FInventory.get());
    FEFrame->SetOnModified([this] { SetModified(true); });
    UpdateAll();
}

TForm1::~TForm1() {
    // FormDestroy: running processes still report while the inventories go; without the map they are
    // ignored. The frames go before the inventories they show.
    FProcesses.reset();
    delete FIFrame;
    delete FEFrame;
    FIFrame = nullptr;
    FEFrame = nullptr;
    FSandboxInventory.reset();
    FInventory.reset();
}

void TForm1::BuildLayout() {
    TabControl1 = new QTabWidget(this);
    setCentralWidget(TabControl1);
    // Both tab widgets share this style sheet, fixing their tabs at 49 pixels high.
    const QString tabHeight = "QTabBar::tab { height: 49px; }";
    TabControl1->setStyleSheet(tabHeight);
    TabControl1->setIconSize(QSize(24, 24));
    TbItm_Editor = new QWidget;
    TbItm_Sandbox = new QWidget;
    // Icon indices follow the header's order: pencil for Editor, test tube for Sandbox, list for
    // Inventory, compass for Manufacturing.
    TabControl1->addTab(TbItm_Editor, FIcons[4], "Editor");
    TabControl1->addTab(TbItm_Sandbox, FIcons[1], "Sandbox");
    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(); });

    TabControl2 = new QTabWidget(TbItm_Sandbox);
    TabControl2->setStyleSheet(tabHeight);
    TabControl2->setIconSize(QSize(24, 24));
    Dock(TabControl2, TAlignLayout::Client);
    TbItm_Inventory = new QWidget;
    TbItem_Manufacture = new QWidget;
    TabControl2->addTab(TbItm_Inventory, FIcons[2], "Inventory");
    TabControl2->addTab(TbItem_Manufacture, FIcons[3], "Manufacturing");

    // A 200 pixel panel at the bottom of the Inventory page holds the template selector and three
    // buttons stacked downward.
    Panel1 = new QWidget(TbItm_Inventory);
    Panel1->setFixedHeight(200);
    Dock(Panel1, TAlignLayout::Bottom);
    TemplateSelector = new QComboBox(Panel1);
    TemplateSelector->setFixedHeight(32);
    Dock(TemplateSelector, TAlignLayout::Top, Margins(8));
    Button1 = AddButton(Panel1, "Collect", Margins(8), TAlignLayout::Top);
    Button2 = AddButton(Panel1, "Auto-Manufacture", Margins(8), TAlignLayout::Top);
    Button3 = AddButton(Panel1, "Update", Margins(8), TAlignLayout::Top);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    ManufacturerSelector = new QComboBox(TbItem_Manufacture);
    ManufacturerSelector->setFixedHeight(32);
    // The selector and Manufacture button dock with MostTop, while the progress bars added later
    // dock with Top.
    Dock(ManufacturerSelector, TAlignLayout::MostTop, QMargins(16, 16, 16, 0));
    Button4 = AddButton(TbItem_Manufacture, "Manufacture", Margins(16), TAlignLayout::MostTop);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm1::BuildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    MenuItem2 = file->addAction("Open");
    MenuItem3 = file->addAction("Save as ...");
    file->addSeparator();
    MenuItem5 = file->addAction("Quit");
    QMenu* inventory = menuBar()->addMenu("Inventory");
    MenuItem10 = inventory->addAction("New group ...");
    MenuItem11 = inventory->addAction("New template ...");
    MenuItem12 = inventory->addAction("New manufacturer ...");
    MenuItem13 = inventory->addAction("New collected item ...");
    connect(MenuItem2, &QAction::triggered, this, [this] { MenuItem2Click(); });
    connect(MenuItem3, &QAction::triggered, this, [this] { MenuItem3Click(); });
    connect(MenuItem5, &QAction::triggered, this, [this] { MenuItem5Click(); });
    connect(MenuItem10, &QAction::triggered, this, [this] { MenuItem10Click(); });
    connect(MenuItem11, &QAction::triggered, this, [this] { MenuItem11Click(); });
    connect(MenuItem12, &QAction::triggered, this, [this] { MenuItem12Click(); });
    connect(MenuItem13, &QAction::triggered, this, [this] { MenuItem13Click(); });

    PopupMenu1 = new QMenu(this);
    MenuItem6 = PopupMenu1->addAction("Drop it");
    MenuItem7 = PopupMenu1->addAction("Upgrade");
    MenuItem8 = PopupMenu1->addAction("Downgrade");
    connect(MenuItem6, &QAction::triggered, this, [this] { MenuItem6Click(); });
    connect(MenuItem7, &QAction::triggered, this, [this] { MenuItem7Click(); });
    connect(MenuItem8, &QAction::triggered, this, [this] { MenuItem8Click(); });
}

// ---- refresh ----

void TForm1::UpdateAll() {
    // The selectors list the sandbox clone's entries; the inventory frame refreshes whichever
    // inventory it currently shows.
    UpdateTemplateSelector();
    UpdateManufacturerSelector();
    FIFrame->UpdateInventory();
    FEFrame->UpdateVisualItems();
    FEFrame->UpdateTreeView();
}

void TForm1::UpdateTemplateSelector() {
    TemplateSelector->clear();
    // Before the first sandbox clone exists the selector simply stays empty.
    if (!FSandboxInventory)
        return;
    for (TTarvaneInventoryItemTemplate* entry : *FSandboxInventory->ItemTemplates())
        TemplateSelector->addItem(QString::fromStdString(entry->Id()), QVariant::fromValue<void*>(entry));
    // Index -1 leaves nothing selected, so collecting or manufacturing needs an explicit choice
    // after each refresh.
    TemplateSelector->setCurrentIndex(-1);
}

void TForm1::UpdateManufacturerSelector() {
    ManufacturerSelector->clear();
    if (!FSandboxInventory)
        return;
    for (TTarvaneInventoryManufacturer* entry : *FSandboxInventory->Manufacturers())
        ManufacturerSelector->addItem(QString::fromStdString(entry->Id()), QVariant::fromValue<void*>(entry));
    ManufacturerSelector->setCurrentIndex(-1);
}

void TForm1::ResetSandbox() {
    // The pop-up item may belong to the clone about to be destroyed, so it is forgotten first.
    FPopupItem = nullptr;
    if (FSandboxInventory) {
        // The old copy's running processes end as aborted, which removes their bars.
        std::unique_ptr<TTarvaneInventory> old = std::move(FSandboxInventory);
        // The display is pointed back at the design before the old clone is freed, so it never
        // shows a destroyed inventory while that clone's processes end.
        FIFrame->SetInventory(FInventory.get());
        old.reset();
    }
    FSandboxInventory = FInventory->Clone();
    // The handler is installed on every fresh clone so its processes reach the progress bars.
    FSandboxInventory->SetOnAddManufacturing(
        [this](TTarvaneInventory* AInventory, TTarvaneInventoryManufacturingProcess* AProcess) {
            DoAddManufacturing(AInventory, AProcess);
        });
    FSandboxInventory->SetLanguage(2);
    FIFrame->SetInventory(FSandboxInventory.get());
    UpdateTemplateSelector();
    UpdateManufacturerSelector();
}

void TForm1::TabControl1Change() {
    // Any switch to the Sandbox tab resets it, so sandbox holdings never survive a visit to the
    // Editor.
    if (TabControl1->currentWidget() == TbItm_Sandbox)
        ResetSandbox();
}

// ---- the design and its file ----

void TForm1::SetModified(bool AValue) {
    FModified = AValue;
    setWindowModified(AValue);
}

bool TForm1::MayDiscardDesign() {
    if (!FModified)
        return true;
    switch (Dialogs().ConfirmSaveChanges("The inventory has been modified.\nDo you want to save your changes?")) {
    // Saving reuses the last opened or saved name, or asks for one; a failed or cancelled save
    // returns false, which keeps the design open.
    case TSaveChangesAnswer::Save: return FDocumentFileName.empty() ? SaveAs() : SaveTo(FDocumentFileName);
    case TSaveChangesAnswer::Discard: return true;
    case TSaveChangesAnswer::Cancel: return false;
    }
    // An answer outside the three listed counts as Cancel.
    return false;
}

// The name and the clean flag change only after a successful save; a std::exception is shown and
// reported as false.
bool TForm1::SaveTo(const std::string& AFileName) {
    try {
        FInventory->SaveToFile(AFileName);
    } catch (const std::exception& AError) {
        Dialogs().ShowError(AError.what());
        return false;
    }
    FDocumentFileName = AFileName;
    SetModified(false);
    return true;
}

bool TForm1::SaveAs() {
    TFileDialogOptions options;
    options.Title = "Select directory and file to store....";
    options.Filter = "Inventory-File (*.iff)|*.iff";
    options.DefaultExt = "*.iff";
    options.FileName = "inventory.iff";
    std::string fileName;
    if (!Dialogs().SaveFileName(options, fileName))
        return false;
    return SaveTo(fileName);
}

// On failure the file name and modified flag stay as they were; on success every view is refreshed
// from the loaded design.
bool TForm1::OpenFile(const std::string& AFileName) {
    try {
        FInventory->LoadFromFile(AFileName);
    } catch (const std::exception& AError) {
        Dialogs().ShowError(AError.what());
        return false;
    }
    FDocumentFileName = AFileName;
    SetModified(false);
    UpdateAll();
    return true;
}

void TForm1::MenuItem2Click() {
    // The unsaved-changes question comes before the file dialog, and cancelling the dialog changes
    // nothing.
    if (!MayDiscardDesign())
        return;
    TFileDialogOptions options;
    options.Title = "Select inventory file to open ...";
    options.Filter = "Inventory (*.iff)|*.iff";
    options.DefaultExt = "*.iff";
    std::string fileName;
    if (Dialogs().OpenFileName(options, fileName))
        OpenFile(fileName);
}

void TForm1::MenuItem3Click() { SaveAs(); }

void TForm1::MenuItem5Click() {
    if (!MayDiscardDesign())
        return;
    // FQuitting tells closeEvent that the question has already been answered, so it is not asked
    // twice.
    FQuitting = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* AEvent) {
    if (FQuitting || MayDiscardDesign())
        AEvent->accept();
    else
        AEvent->ignore();
    // The flag is cleared after every close event, so only the close started from Quit skips the
    // question.
    FQuitting = false;
}

// ---- new entries ----

void TForm1::LoadNewEntry(TTarvaneInventoryCustomItem* AEntry) {
    // The tree is rebuilt before the new entry is loaded for editing, so the entry is already
    // listed.
    SetModified(true);
    FEFrame->UpdateTreeView();
    FEFrame->LoadItemToEdit(AEntry);
}

void TForm1::MenuItem10Click() { LoadNewEntry(FInventory->AddGroup(MakeEntryId("Group", FInventory->Groups()))); }

void TForm1::MenuItem11Click() {
    LoadNewEntry(FInventory->AddItemTemplate(MakeEntryId("Template", FInventory->ItemTemplates())));
}

void TForm1::MenuItem12Click() {
    LoadNewEntry(FInventory->AddManufacturer(MakeEntryId("Manufacturer", FInventory->Manufacturers())));
}

void TForm1::MenuItem13Click() {
    // A collected item needs a template, so it is refused without one and otherwise starts with
    // the first template.
    if (FInventory->ItemTemplates()->Count() == 0) {
        Dialogs().ShowMessage("Failed to create collected item - add at least one item template");
        return;
    }
    TTarvaneInventoryCollectable* item = FInventory->CollectedItems()->Add();
    item->SetId(MakeEntryId("Collectable", FInventory->CollectedItems()));
    item->SetTemplate(FInventory->ItemTemplates()->Items(0));
    LoadNewEntry(item);
}

// ---- sandbox actions ----

void TForm1::Button1Click() {
    TTarvaneInventoryItemTemplate* entry = SelectedObject<TTarvaneInventoryItemTemplate>(TemplateSelector);
    // Nothing selected or no sandbox clone yet does nothing.
    if (!entry || !FSandboxInventory)
        return;
    TTarvaneInventoryCollectState state = TTarvaneInventoryCollectState::None;
    FSandboxInventory->Collect(entry, state);
    // Only a Collected state refreshes the views; any other state is reported by name.
    if (state == TTarvaneInventoryCollectState::Collected)
        UpdateAll();
    else
        Dialogs().ShowMessage("Not collected: " + CollectStateName(state));
}

void TForm1::Button2Click() {
    if (!FSandboxInventory)
        return;
    // The clone's whole holding is offered as ingredients without naming a manufacturer; progress
    // bars appear through the manufacturing callbacks, not here.
    if (!FSandboxInventory->Manufacture(FSandboxInventory->CollectedItems()->ToArray()))
        Dialogs().ShowMessage("Some ingredients missing!");
}

void TForm1::Button3Click() { UpdateAll(); }

void TForm1::Button4Click() {
    // No selection gets a message, while a null pointer or a missing clone is ignored silently.
    if (ManufacturerSelector->currentIndex() < 0) {
        Dialogs().ShowMessage("Please select a manufacturer at first.");
        return;
    }
    auto* manufacturer = SelectedObject<TTarvaneInventoryManufacturer>(ManufacturerSelector);
    if (!manufacturer || !FSandboxInventory)
        return;
    if (!FSandboxInventory->Manufacture(manufacturer, FSandboxInventory->CollectedItems()->ToArray()))
        Dialogs().ShowMessage("Some ingredients missing!");
}

void TForm1::DoClickItem(TCustomInventoryControl* ASender) {
    // Only clicks on collected-item tiles whose instance is a collectable open the pop-up; the
    // sender and item are kept for the menu actions.
    auto* tile = dynamic_cast<TInventoryCollectedItem*>(ASender);
    auto* item = tile ? dynamic_cast<TTarvaneInventoryCollectable*>(tile->Instance()) : nullptr;
    if (!item)
        return;
    FPopupComponent = ASender;
    FPopupItem = item;
    // The pop-up opens at the centre of the clicked tile.
    PopupMenu1->popup(ASender->mapToGlobal(QPoint(ASender->width() / 2, ASender->height() / 2)));
}

namespace {

// The pop-up's item when the sandbox copy still holds it (the display may show another inventory, and
// a copy replaced since the click holds nothing of the old one).
TTarvaneInventoryCollectable* HeldItem(const TTarvaneInventory* ASandbox, TTarvaneInventoryCollectable* AItem) {
    if (!ASandbox || !AItem || ASandbox->CollectedItems()->IndexOf(AItem) < 0)
        return nullptr;
    return AItem;
}

} // namespace

void TForm1::MenuItem6Click() {
    TTarvaneInventoryCollectable* item = HeldItem(FSandboxInventory.get(), FPopupItem);
    if (!item)
        return;
    // -1 is passed unless the item's template is pooled and the user declines to drop every
    // instance, in which case 1 is passed; unpooled items are never asked about.
    int32_t count = -1;
    if (item->Template() && item->Template()->IsPooled() &&
        Dialogs().Confirm("Would you like to drop all instances of that item?") == TDialogAnswer::No)
        count = 1;
    FSandboxInventory->DropCollectedItem(item, count);
    // Only the inventory frame refreshes after a drop; the selectors stay as they are.
    FIFrame->UpdateInventory();
}

void TForm1::MenuItem7Click() {
    TTarvaneInventoryCollectable* item = HeldItem(FSandboxInventory.get(), FPopupItem);
    if (!item)
        return;
    // The upgrade is requested only after the item says it is upgradable; otherwise the user is
    // told.
    if (item->IsUpgradable())
        FSandboxInventory->Upgrade(item);
    else
        Dialogs().ShowMessage("Collected item not upgradable!");
}

void TForm1::MenuItem8Click() {
    TTarvaneInventoryCollectable* item = HeldItem(FSandboxInventory.get(), FPopupItem);
    if (!item)
        return;
    // The downgrade mirrors the upgrade: it is requested only for a downgradable item, otherwise
    // the user is told.
    if (item->IsDowngradable())
        FSandboxInventory->Downgrade(item);
    else
        Dialogs().ShowMessage("Collected item not downgradable!");
}

// ---- manufacturing display ----

void TForm1::DoAddManufacturing(TTarvaneInventory* /*AInventory*/, TTarvaneInventoryManufacturingProcess* AProcess) {
    TTarvaneInventoryManufacturer* manufacturer = AProcess->Manufacturer();
    // Both handlers are set anew on the process's manufacturer each time a process is added.
    manufacturer->SetOnNotify([this](TTarvaneInventoryManufacturer* AManufacturer,
                                     TTarvaneInventoryManufacturingProcess* AProc,
                                     TManufacturingNotificationType AType) {
        DoManufacturingNotify(AManufacturer, AProc, AType);
    });
    manufacturer->SetOnProduced([this](TTarvaneInventoryManufacturer* AManufacturer,
                                       TTarvaneInventoryManufacturingProcess* AProc,
                                       TTarvaneInventoryCollectable* AItem) {
        DoManufacturingProduced(AManufacturer, AProc, AItem);
    });
}

void TForm1::DoManufacturingNotify(TTarvaneInventoryManufacturer* AManufacturer,
                                   TTarvaneInventoryManufacturingProcess* AProcess,
                                   TManufacturingNotificationType AType) {
    // Once the destructor has reset the map, late reports are ignored.
    if (!FProcesses)
        return;
    switch (AType) {
    case mntStarted: {
        // The views refresh on start, and the bar's range is 0 to TimeNeeded in the same units as
        // Progress: with 1000 needed, a progress of 500 shows half full.
        UpdateAll();
        auto* bar = new QProgressBar(TbItem_Manufacture);
        bar->setFixedHeight(32);
        bar->setRange(0, AManufacturer->TimeNeeded());
        bar->setValue(0);
        bar->setTextVisible(false);
        // The process pointer is stored on the bar as a property, and the label is a child of the
        // bar that fills it.
        bar->setProperty(kProcessProperty, QVariant::fromValue<void*>(AProcess));
        Dock(bar, TAlignLayout::Top, Margins(8));
        auto* label = new QLabel(QString::fromStdString(AManufacturer->GetDescriptionString()) +
                                     ProcessKindText(AProcess->Kind()),
                                 bar);
        Dock(label, TAlignLayout::Client, Margins(4));
        (*FProcesses)[AProcess] = bar;
        TabControl2->setCurrentWidget(TbItem_Manufacture);
        break;
    }
    case mntProcessing:
        // Reports for a process with no bar are ignored.
        if (const auto found = FProcesses->find(AProcess); found != FProcesses->end())
            found->second->setValue(AProcess->Progress());
        break;
    case mntCompleted:
    case mntAborted:
        if (const auto found = FProcesses->find(AProcess); found != FProcesses->end()) {
            // Deleting the bar also deletes its label child.
            delete found->second;
            FProcesses->erase(found);
        }
        break;
    // A pause leaves the bar at its last value.
    case mntPaused: break;
    }
}

void TForm1::DoManufacturingProduced(TTarvaneInventoryManufacturer* /*AManufacturer*/,
                                     TTarvaneInventoryManufacturingProcess* /*AProcess*/,
                                     TTarvaneInventoryCollectable* /*AItem*/) {
    // After a product arrives the views refresh and the Inventory tab is shown.
    UpdateAll();
    TabControl2->setCurrentWidget(TbItm_Inventory);
}

std::vector<QProgressBar*> TForm1::ProgressBars() const {
    std::vector<QProgressBar*> bars;
    // Only direct children of the Manufacturing page are searched, so the labels, which are
    // children of the bars, are never included.
    for (QProgressBar* bar : TbItem_Manufacture->findChildren<QProgressBar*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    return bars;
}

} // namespace tarvane
