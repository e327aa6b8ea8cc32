/*
 * Implements the shared ingredient-list frame and the three kinds that specialise it. Each frame
 * holds a TKind table of function pointers and texts. Every operation first calls ListOrError to
 * check that the entry's class has the list, then calls the table's model operation, then reloads
 * the grid from the model and reports Changed. Load and Apply return at once while FIsUpdating is
 * set. The kind tables are function-local statics built on first use, and each frame keeps a
 * reference to its table for its whole lifetime.
 */
#include "ui/editor/ingredients_frame.h"

#include "model/inventory.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "ui/editor/ingredient_add_dialog.h"

#include <QLabel>

#include <string>
#include <string_view>

namespace tarvane {

namespace {

// dynamic_cast gives null for any other class; the List functions use that to answer "no list".
TTarvaneInventoryManufacturer* AsManufacturer(TTarvaneInventoryCustomItem* AItem) {
    return dynamic_cast<TTarvaneInventoryManufacturer*>(AItem);
}

TTarvaneInventoryItemTemplate* AsTemplate(TTarvaneInventoryCustomItem* AItem) {
    return dynamic_cast<TTarvaneInventoryItemTemplate*>(AItem);
}

// A quantity cell: a whole number (blanks around it allowed), else 1.
int32_t QuantityOf(const std::string& AText) {
    // Only spaces and tabs are trimmed.
    std::string_view text = AText;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Examples: " 5 " gives 5, while "" and "abc" fail TryStrToInt and give 1.
    int32_t quantity = 1;
    return TryStrToInt(text, quantity) ? quantity : 1;
}

const TTarvaneInventoryIngredientListFrame::TKind& IngredientsKind();
const TTarvaneInventoryIngredientListFrame::TKind& DependenciesKind();
const TTarvaneInventoryIngredientListFrame::TKind& ResultItemsKind();

} // namespace

// ---- the shared base ----

TTarvaneInventoryIngredientListFrame::TTarvaneInventoryIngredientListFrame(QWidget* AOwner, const TKind& AKind)
    : TTarvaneInventoryListFrame(AOwner), FKind(AKind) {}

// With no entry, every button and Apply does nothing until the next Load.
void TTarvaneInventoryIngredientListFrame::Unload() {
    FItem = nullptr;
    Clear();
}

TTarvaneInventoryCustomIngredientList*
TTarvaneInventoryIngredientListFrame::ListOrError(TTarvaneInventoryCustomItem* AItem, const char* AError) const {
    TTarvaneInventoryCustomIngredientList* list = FKind.List(AItem);
    if (!list)
        throw Exception(AError);
    return list;
}

// A reload requested while a load or apply is running is ignored.
void TTarvaneInventoryIngredientListFrame::Load(TTarvaneInventoryCustomItem* AItem) {
    if (FIsUpdating)
        return;
    TUpdating updating(this);
    // FItem is set and the grid emptied before the class check. An entry of the wrong class
    // therefore leaves an empty grid, FItem still pointing at that entry, and an exception.
    FItem = AItem;
    Clear();
    if (!AItem)
        return;
    const TTarvaneInventoryCustomIngredientList* list = ListOrError(AItem, FKind.LoadError);
    FLbl_Hdr->setText(QString::fromUtf8(FKind.Header));
    // Rows are created first because SetCell ignores cells outside the grid.
    SetRowCount(list->Count());
    int row = 0;
    for (const auto& record : *list) {
        const TTarvaneInventoryItemTemplate* recordTemplate = record->Template();
        // A record without a template shows an empty Id, and Apply skips such rows, so the next
        // apply drops that record.
        SetCell(0, row, recordTemplate ? recordTemplate->Id() : std::string());
        SetCell(1, row, std::to_string(record->Quantity()));
        ++row;
    }
}

void TTarvaneInventoryIngredientListFrame::Apply(TTarvaneInventoryCustomItem* AItem) {
    if (FIsUpdating)
        return;
    {
        // The guard ends with this block, before Load below; inside the block Load would return at
        // once.
        TUpdating updating(this);
        FItem = AItem;
        if (!AItem)
            return;
        // A check only: a wrong class raises here, before ClearList, so the model is left
        // unchanged.
        ListOrError(AItem, FKind.ApplyError);
        // The list is rebuilt from the rows in grid order. Example: rows ("Iron", "3"), ("", "2")
        // and ("Wood", "x") give Iron 3 and Wood 1.
        FKind.ClearList(AItem);
        for (int row = 0; row < RowCount(); ++row) {
            const std::string templateId = Cell(0, row);
            if (templateId.empty())
                continue;
            FKind.AddById(AItem, templateId, QuantityOf(Cell(1, row)));
        }
    }
    // Shows what the model accepted: unknown templates and refused quantities vanish.
    Load(AItem);
    Changed();
}

void TTarvaneInventoryIngredientListFrame::AddRecord(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
    // A null template, as after OK with nothing selected, is ignored.
    if (!FItem || !ATemplate)
        return;
    // Called for its check only; the list it returns is unused.
    ListOrError(FItem, FKind.AddError);
    FKind.AddByTemplate(FItem, ATemplate, AQuantity);
    Load(FItem);
    Changed();
}

void TTarvaneInventoryIngredientListFrame::RemoveRecord(const std::string& ATemplateId) {
    if (!FItem)
        return;
    ListOrError(FItem, FKind.RemoveError);
    FKind.RemoveById(FItem, ATemplateId);
    Load(FItem);
    Changed();
}

void TTarvaneInventoryIngredientListFrame::ClearAllRecords() {
    if (!FItem)
        return;
    ListOrError(FItem, FKind.ClearError);
    FKind.ClearList(FItem);
    Load(FItem);
    Changed();
}

void TTarvaneInventoryIngredientListFrame::Btn_AddClick() {
    // A frame without entry has nothing to add to: no dialog.
    if (!FItem)
        return;
    // The shared dialog is created on first use, owned by this frame's top-level window.
    TInventoryIngredientAddDialog* dialog = InventoryIngredientAddDialog();
    if (!dialog)
        dialog = CreateInventoryIngredientAddDialog(window());
    // The entry's own inventory fills the template list.
    if (dialog->Execute(FItem->Inventory()))
        AddRecord(dialog->Template(), dialog->Quantity());
}

void TTarvaneInventoryIngredientListFrame::Btn_RemoveClick() {
    if (!FItem)
        return;
    // Removal goes by the template Id in column 0 of the selected row, not by row number.
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Only a Yes answer removes anything.
    if (Confirmed(FKind.RemoveQuestion))
        RemoveRecord(Cell(0, row));
}

void TTarvaneInventoryIngredientListFrame::Btn_ClearClick() {
    if (!FItem)
        return;
    if (Confirmed(FKind.ClearQuestion))
        ClearAllRecords();
}

void TTarvaneInventoryIngredientListFrame::Btn_RefreshClick() {
    // Reloading discards grid edits that have not been applied.
    Load(FItem);
}

void TTarvaneInventoryIngredientListFrame::GridEditingDone() {
    // Every committed cell edit rewrites the whole list from the grid.
    Apply(FItem);
}

// ---- the three frames ----

namespace {

const TTarvaneInventoryIngredientListFrame::TKind& IngredientsKind() {
    // The initialisers follow TKind's field order: List, AddById, AddByTemplate, RemoveById,
    // ClearList, Header, the two questions, then the five error texts.
    static const TTarvaneInventoryIngredientListFrame::TKind kind{
        [](TTarvaneInventoryCustomItem* AItem) -> TTarvaneInventoryCustomIngredientList* {
            TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem);
            return manufacturer ? manufacturer->Ingredients() : nullptr;
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId, int32_t AQuantity) {
            // The cast is not checked here: the base calls this only after ListOrError found a
            // list, which for this kind means a manufacturer.
            AsManufacturer(AItem)->AddIngredient(ATemplateId, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
            AsManufacturer(AItem)->AddIngredient(ATemplate, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId) {
            AsManufacturer(AItem)->RemoveIngredient(ATemplateId);
        },
        [](TTarvaneInventoryCustomItem* AItem) { AsManufacturer(AItem)->ClearIngredients(); },
        "Ingredients",
        "Do you really want to remove this ingredient?\r\nCaution: this will automatically apply the result!",
        "Do you really want to clear all ingredients?\r\nCaution: this will automatically apply the result!",
        "TTarvaneInventoryIngredientsFrame.LoadIngredients: invalid class type for item",
        "TTarvaneInventoryIngredientsFrame.ApplyIngredients: invalid class type for item",
        "TTarvaneInventoryIngredientsFrame.AddIngredient: unsupported class for ingredient frame",
        "TTarvaneInventoryIngredientsFrame.RemoveIngredient: invalid class type for item",
        "TTarvaneInventoryIngredientsFrame.ClearAllIngredients: invalid class type for item",
    };
    return kind;
}

// Dependencies belong to manufacturers and templates alike: each operation goes to whichever AItem is.
const TTarvaneInventoryIngredientListFrame::TKind& DependenciesKind() {
    static const TTarvaneInventoryIngredientListFrame::TKind kind{
        [](TTarvaneInventoryCustomItem* AItem) -> TTarvaneInventoryCustomIngredientList* {
            // The manufacturer is tried first, so its list is the one used.
            if (TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem))
                return manufacturer->Dependency();
            if (TTarvaneInventoryItemTemplate* itemTemplate = AsTemplate(AItem))
                return itemTemplate->Dependency();
            return nullptr;
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId, int32_t AQuantity) {
            // The else branch treats AItem as a template. That holds because List returned a list
            // only for a manufacturer or a template.
            if (TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem))
                manufacturer->AddDependency(ATemplateId, AQuantity);
            else
                AsTemplate(AItem)->AddDependency(ATemplateId, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
            if (TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem))
                manufacturer->AddDependency(ATemplate, AQuantity);
            else
                AsTemplate(AItem)->AddDependency(ATemplate, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId) {
            if (TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem))
                manufacturer->RemoveDependency(ATemplateId);
            else
                AsTemplate(AItem)->RemoveDependency(ATemplateId);
        },
        [](TTarvaneInventoryCustomItem* AItem) {
            if (TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem))
                manufacturer->ClearDependencies();
            else
                AsTemplate(AItem)->ClearDependencies();
        },
        "Dependencies",
        "Do you really want to remove this dependency?\r\nCaution: this will automatically apply the result!",
        "Do you really want to clear all dependencies?\r\nCaution: this will automatically apply the result!",
        "TTarvaneInventoryDependenciesFrame.LoadDependencies: invalid class type for item",
        "TTarvaneInventoryDependenciesFrame.ApplyDependencies: invalid class type for item",
        "TTarvaneInventoryDependenciesFrame.AddDependency: unsupported class for dependency frame",
        "TTarvaneInventoryDependenciesFrame.RemoveDependency: invalid class type for item",
        "TTarvaneInventoryIngredientsFrame.ClearAllDependencies: invalid class type for item",
    };
    return kind;
}

const TTarvaneInventoryIngredientListFrame::TKind& ResultItemsKind() {
    static const TTarvaneInventoryIngredientListFrame::TKind kind{
        [](TTarvaneInventoryCustomItem* AItem) -> TTarvaneInventoryCustomIngredientList* {
            // Only manufacturers have result items; any other class gets no list.
            TTarvaneInventoryManufacturer* manufacturer = AsManufacturer(AItem);
            return manufacturer ? manufacturer->ResultItems() : nullptr;
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId, int32_t AQuantity) {
            AsManufacturer(AItem)->AddResultItem(ATemplateId, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
            AsManufacturer(AItem)->AddResultItem(ATemplate, AQuantity);
        },
        [](TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId) {
            AsManufacturer(AItem)->RemoveResultItem(ATemplateId);
        },
        [](TTarvaneInventoryCustomItem* AItem) { AsManufacturer(AItem)->ClearResultItems(); },
        "Result Items",
        "Do you really want to remove this result item?\r\nCaution: this will automatically apply the result!",
        "Do you really want to clear all result items?\r\nCaution: this will automatically apply the result!",
        "TTarvaneInventoryResultItemsFrame.LoadResultItems: invalid class type for item",
        "TTarvaneInventoryResultItemsFrame.ApplyResultItems: invalid class type for item",
        "TTarvaneInventoryResultItemsFrame.AddResultItem: unsupported class for result item frame",
        "TTarvaneInventoryResultItemsFrame.RemoveResultItem: invalid class type for item",
        "TTarvaneInventoryResultItemsFrame.ClearAllResultItems: invalid class type for item",
    };
    return kind;
}

} // namespace

TTarvaneInventoryIngredientsFrame::TTarvaneInventoryIngredientsFrame(QWidget* AOwner)
    : TTarvaneInventoryIngredientListFrame(AOwner, IngredientsKind()) {
    setObjectName(QStringLiteral("TTarvaneInventoryIngredientsFrame"));
}

TTarvaneInventoryDependenciesFrame::TTarvaneInventoryDependenciesFrame(QWidget* AOwner)
    : TTarvaneInventoryIngredientListFrame(AOwner, DependenciesKind()) {
    setObjectName(QStringLiteral("TTarvaneInventoryDependenciesFrame"));
}

TTarvaneInventoryResultItemsFrame::TTarvaneInventoryResultItemsFrame(QWidget* AOwner)
    : TTarvaneInventoryIngredientListFrame(AOwner, ResultItemsKind()) {
    setObjectName(QStringLiteral("TTarvaneInventoryResultItemsFrame"));
}

} // namespace tarvane
