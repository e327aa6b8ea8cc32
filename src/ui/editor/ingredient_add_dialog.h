#pragma once
// TInventoryIngredientAddDialog: the small modal dialog that picks an item template and a quantity for
// a new ingredient, dependency or result item. One shared instance serves all list frames; it keeps the
// quantity typed last between uses.

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvane {

class TTarvaneInventory;
class TTarvaneInventoryItemTemplate;

class TInventoryIngredientAddDialog : public QDialog {
    Q_OBJECT

public:
    // Runs the shown dialog in place of the modal loop: it answers by clicking Button1 or Button2 (or
    // by accept()/reject()); a dialog it leaves open counts as cancelled. Used by tests.
    using TModalRunner = std::function<void(TInventoryIngredientAddDialog& ADialog)>;

    // Caption "Add an ingredient ...", client area 480 x 280 of fixed size, quantity 1.
    explicit TInventoryIngredientAddDialog(QWidget* AOwner = nullptr);

    // Fills ComboBox1 with AInventory's templates in collection order (their Ids; nothing selected;
    // nothing for none) and shows the dialog modally; true exactly when it was closed with OK.
    bool Execute(TTarvaneInventory* AInventory);
    // The template of the selected ComboBox1 entry; none when nothing is selected.
    TTarvaneInventoryItemTemplate* Template() const;
    // NumberBox1's value (1 to 1000).
    int32_t Quantity() const;
    // The inventory given to the last Execute.
    TTarvaneInventory* Inventory() const { return FInventory; }

    const TModalRunner& ModalRunner() const { return FModalRunner; }
    void SetModalRunner(TModalRunner AValue) { FModalRunner = std::move(AValue); }

    // ---- components ----
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QSpinBox* NumberBox1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1; // "&OK"
    QPushButton* Button2; // "&Cancel"

private:
    TTarvaneInventory* FInventory = nullptr;
    TModalRunner FModalRunner;
};

// The one shared dialog. The program creates it at start, with the main window as owner so that it is
// destroyed with the window (or destroys it itself before the application object goes); creating it
// again replaces the one before. Destroying its owner forgets it.
TInventoryIngredientAddDialog* CreateInventoryIngredientAddDialog(QWidget* AOwner = nullptr);
// The shared dialog, or none when none exists.
TInventoryIngredientAddDialog* InventoryIngredientAddDialog();
void DestroyInventoryIngredientAddDialog();

} // namespace tarvane
