#pragma once
// TForm1: the designer's main window. It owns the inventory being designed and shows it in the editor;
// its Sandbox tab runs a private copy of the design, on which the designer collects, drops, upgrades,
// downgrades and manufactures exactly as a game would.

#include "model/inventory.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tarvane {

class TCustomInventoryControl;
class TInventoryEditorFrame;
class TInventoryFrame;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* AParent = nullptr);
    ~TForm1() override;

    TTarvaneInventory* Inventory() const { return FInventory.get(); }
    // The sandbox copy; none until the Sandbox tab is first entered.
    TTarvaneInventory* SandboxInventory() const { return FSandboxInventory.get(); }
    TInventoryFrame* IFrame() const { return FIFrame; }
    TInventoryEditorFrame* EFrame() const { return FEFrame; }

    // The one refresh: selectors, sandbox display, the editor's visual items and tree.
    void UpdateAll();
    // Opens an inventory file (the File menu's Open without its dialog); false when it failed, after
    // showing why.
    bool OpenFile(const std::string& AFileName);
    // Whether the design changed since it was created, opened or saved.
    bool IsModified() const { return FModified; }

    // ---- widgets, named as the window's parts are known ----
    QTabWidget* TabControl1 = nullptr;
    QWidget* TbItm_Editor = nullptr;
    QWidget* TbItm_Sandbox = nullptr;
    QTabWidget* TabControl2 = nullptr;
    QWidget* TbItm_Inventory = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* TemplateSelector = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QWidget* TbItem_Manufacture = nullptr;
    QComboBox* ManufacturerSelector = nullptr;
    QPushButton* Button4 = nullptr;
    QAction* MenuItem2 = nullptr;  // Open
    QAction* MenuItem3 = nullptr;  // Save as ...
    QAction* MenuItem5 = nullptr;  // Quit
    QAction* MenuItem10 = nullptr; // New group ...
    QAction* MenuItem11 = nullptr; // New template ...
    QAction* MenuItem12 = nullptr; // New manufacturer ...
    QAction* MenuItem13 = nullptr; // New collected item ...
    QMenu* PopupMenu1 = nullptr;
    QAction* MenuItem6 = nullptr; // Drop it
    QAction* MenuItem7 = nullptr; // Upgrade
    QAction* MenuItem8 = nullptr; // Downgrade

    // ---- handlers ----
    void TabControl1Change();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem5Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem13Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void MenuItem8Click();
    void DoClickItem(TCustomInventoryControl* ASender);
    void DoAddManufacturing(TTarvaneInventory* AInventory, TTarvaneInventoryManufacturingProcess* AProcess);
    void DoManufacturingNotify(TTarvaneInventoryManufacturer* AManufacturer,
                               TTarvaneInventoryManufacturingProcess* AProcess, TManufacturingNotificationType AType);
    void DoManufacturingProduced(TTarvaneInventoryManufacturer* AManufacturer,
                                 TTarvaneInventoryManufacturingProcess* AProcess, TTarvaneInventoryCollectable* AItem);

    // The progress bars of running processes.
    std::vector<QProgressBar*> ProgressBars() const;
    // The collected item the pop-up menu was last opened for.
    TTarvaneInventoryCollectable* PopupItem() const { return FPopupItem; }

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BuildLayout();
    void BuildMenus();
    void UpdateTemplateSelector();
    void UpdateManufacturerSelector();
    void ResetSandbox();
    void LoadNewEntry(TTarvaneInventoryCustomItem* AEntry);
    void SetModified(bool AValue);
    // Asks whether to save unsaved changes; false when the user cancelled or the save failed.
    bool MayDiscardDesign();
    // Saves to AFileName; false (after showing why) when it failed.
    bool SaveTo(const std::string& AFileName);
    // Shows the save dialog and saves; false when cancelled or failed.
    bool SaveAs();

    std::unique_ptr<TTarvaneInventory> FInventory;
    std::unique_ptr<TTarvaneInventory> FSandboxInventory;
    TInventoryFrame* FIFrame = nullptr;
    TInventoryEditorFrame* FEFrame = nullptr;
    std::unique_ptr<std::map<TTarvaneInventoryManufacturingProcess*, QProgressBar*>> FProcesses;
    std::vector<QIcon> FIcons;
    QPointer<QWidget> FPopupComponent;
    TTarvaneInventoryCollectable* FPopupItem = nullptr;
    // The file the design was last opened from or saved to; empty for a design never saved.
    std::string FDocumentFileName;
    bool FModified = false;
    bool FQuitting = false;
};

} // namespace tarvane
