/*
 * Builds the shared picker for an item template and a quantity, and keeps its single instance. The
 * constructor lays out a group box with two labelled rows and two buttons. Execute refills the
 * template list from an inventory and runs the dialog through exec() or through the test runner.
 * Template and Quantity are meant to be read after Execute returns true. The instance sits in a
 * guarded pointer, so a dialog deleted together with its owner reads back as none.
 */
#include "ui/editor/ingredient_add_dialog.h"

#include "model/inventory.h"
#include "ui/toolkit/dock_layout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVariant>

namespace tarvane {

namespace {

// A function-local static guarded pointer: it is created on first use and turns null by itself
// when the dialog it points to is deleted, for example with its owner window.
QPointer<TInventoryIngredientAddDialog>& SharedDialog() {
    static QPointer<TInventoryIngredientAddDialog> dialog;
    return dialog;
}

// A labelled row of the group box: the label at the left of the field, reaching 72 pixels into the
// margin before the field (a child control cannot draw outside its parent here, so the label and its
// field share a borderless row instead of the label being the field's child).
QWidget* LabelledRow(QWidget* AParent, QLabel* ALabel, QWidget* AField, int ATopMargin) {
    auto* row = new QWidget(AParent);
    row->resize(row->width(), 32);
    // Left margin 92 - 72 = 20. With the 73-wide label and the field's -1 left margin, the field
    // starts at 20 + 72 = 92 pixels into the group box, and label and field overlap by one pixel.
    Dock(row, TAlignLayout::Top, QMargins(92 - 72, ATopMargin, 16, 0));
    ALabel->setParent(row);
    ALabel->resize(73, 32);
    Dock(ALabel, TAlignLayout::Left);
    AField->setParent(row);
    Dock(AField, TAlignLayout::Client, QMargins(-1, 0, 0, 0));
    return row;
}

} // namespace

TInventoryIngredientAddDialog::TInventoryIngredientAddDialog(QWidget* AOwner) : QDialog(AOwner) {
    setWindowTitle(QStringLiteral("Add an ingredient ..."));
    setFixedSize(480, 280);
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral(" Ingredient "), this);
    Dock(GroupBox1, TAlignLayout::Client, Margins(16));

    // Created without a parent: LabelledRow moves the control into its row.
    ComboBox1 = new QComboBox();
    ComboBox1->setEditable(false);
    Label1 = new QLabel(QStringLiteral("Template"));
    LabelledRow(GroupBox1, Label1, ComboBox1, 32);
    Label1->setBuddy(ComboBox1);

    NumberBox1 = new QSpinBox();
    // The value is set only here and never in Execute, which is why the quantity typed last
    // survives between uses.
    NumberBox1->setRange(1, 1000);
    NumberBox1->setValue(1);
    Label2 = new QLabel(QStringLiteral("Quantity"));
    LabelledRow(GroupBox1, Label2, NumberBox1, 16);
    Label2->setBuddy(NumberBox1);

    Button1 = new QPushButton(QStringLiteral("&OK"), GroupBox1);
    Button1->resize(Button1->width(), 32);
    // As the default button, OK is the one Enter presses.
    Button1->setDefault(true);
    Dock(Button1, TAlignLayout::Bottom, QMargins(16, 0, 16, 16));
    Button2 = new QPushButton(QStringLiteral("&Cancel"), GroupBox1);
    Button2->resize(Button2->width(), 32);
    Dock(Button2, TAlignLayout::Bottom, QMargins(16, 0, 16, 16));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Keyboard order: template, quantity, Cancel, then OK.
    setTabOrder(ComboBox1, NumberBox1);
    setTabOrder(NumberBox1, Button2);
    setTabOrder(Button2, Button1);
}

bool TInventoryIngredientAddDialog::Execute(TTarvaneInventory* AInventory) {
    FInventory = AInventory;
    // Clearing drops the entries of the previous inventory. Each entry carries its template's
    // address as void* item data, which Template reads back.
    ComboBox1->clear();
    if (AInventory) {
        for (TTarvaneInventoryItemTemplate* itemTemplate : *AInventory->ItemTemplates())
            ComboBox1->addItem(QString::fromStdString(itemTemplate->Id()),
                               QVariant::fromValue(static_cast<void*>(itemTemplate)));
    }
    // Nothing is selected at first, so OK without a choice gives Template() none, which AddRecord
    // ignores.
    ComboBox1->setCurrentIndex(-1);
    // Preset to Rejected, so a runner that never answers leaves the dialog counting as cancelled.
    setResult(QDialog::Rejected);
    if (!FModalRunner)
        return exec() == QDialog::Accepted;
    // open() shows the dialog without blocking. The runner acts on it, and a dialog still shown
    // afterwards is rejected.
    open();
    FModalRunner(*this);
    if (isVisible())
        reject();
    return result() == QDialog::Accepted;
}

TTarvaneInventoryItemTemplate* TInventoryIngredientAddDialog::Template() const {
    if (ComboBox1->currentIndex() < 0)
        return nullptr;
    // The address stored by Execute; it stays meaningful only while the inventory still holds that
    // template.
    return static_cast<TTarvaneInventoryItemTemplate*>(ComboBox1->currentData().value<void*>());
}

int32_t TInventoryIngredientAddDialog::Quantity() const {
    return NumberBox1->value();
}

TInventoryIngredientAddDialog* CreateInventoryIngredientAddDialog(QWidget* AOwner) {
    // Any earlier dialog is deleted first, so at most one exists.
    DestroyInventoryIngredientAddDialog();
    SharedDialog() = new TInventoryIngredientAddDialog(AOwner);
    return SharedDialog();
}

TInventoryIngredientAddDialog* InventoryIngredientAddDialog() {
    return SharedDialog();
}

void DestroyInventoryIngredientAddDialog() {
    // Deleting a null pointer does nothing, so this is harmless when no dialog exists.
    delete SharedDialog().data();
    SharedDialog() = nullptr;
}

} // namespace tarvane
