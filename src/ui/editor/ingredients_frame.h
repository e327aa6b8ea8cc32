#pragma once
// The three frames that edit an entry's lists of ingredient records (a template and a quantity): the
// ingredients and result items of a manufacturer, and the dependencies of a manufacturer or an item
// template. Grid row i shows record i: column 0 the template's Id, column 1 the quantity. They share
// one base and differ only in the list they edit and in their texts.

#include "ui/editor/list_frame.h"

#include <cstdint>
#include <string>

namespace tarvane {

class TTarvaneInventoryCustomIngredientList;
class TTarvaneInventoryCustomItem;
class TTarvaneInventoryItemTemplate;

// The shared base: which list of which entry, and the texts, come from a TKind.
class TTarvaneInventoryIngredientListFrame : public TTarvaneInventoryListFrame {
    Q_OBJECT

public:
    // What one frame of the family edits, and its texts.
    struct TKind {
        // The list AItem has for this frame, or none when AItem's class has none.
        TTarvaneInventoryCustomIngredientList* (*List)(TTarvaneInventoryCustomItem* AItem);
        // The model's operations on such an entry (called only when List gave a list).
        void (*AddById)(TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId, int32_t AQuantity);
        void (*AddByTemplate)(TTarvaneInventoryCustomItem* AItem, TTarvaneInventoryItemTemplate* ATemplate,
                              int32_t AQuantity);
        void (*RemoveById)(TTarvaneInventoryCustomItem* AItem, const std::string& ATemplateId);
        void (*ClearList)(TTarvaneInventoryCustomItem* AItem);
        const char* Header;
        const char* RemoveQuestion;
        const char* ClearQuestion;
        // Error texts for an entry of the wrong class.
        const char* LoadError;
        const char* ApplyError;
        const char* AddError;
        const char* RemoveError;
        const char* ClearError;
    };

    // The entry whose list is shown and edited by the buttons, or none.
    TTarvaneInventoryCustomItem* Item() const { return FItem; }
    void Unload() override;

    void Btn_AddClick() override;
    void Btn_RemoveClick() override;
    void Btn_ClearClick() override;
    void Btn_RefreshClick() override;
    void GridEditingDone() override;

protected:
    TTarvaneInventoryIngredientListFrame(QWidget* AOwner, const TKind& AKind);

    // The family's operations, named in each frame after its list.
    void Load(TTarvaneInventoryCustomItem* AItem);
    void Apply(TTarvaneInventoryCustomItem* AItem);
    void AddRecord(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    void RemoveRecord(const std::string& ATemplateId);
    void ClearAllRecords();

    TTarvaneInventoryCustomItem* FItem = nullptr;

private:
    // The list of AItem; raises AError when AItem's class has none.
    TTarvaneInventoryCustomIngredientList* ListOrError(TTarvaneInventoryCustomItem* AItem, const char* AError) const;

    const TKind& FKind;
};

// A manufacturer's ingredients (what it consumes).
class TTarvaneInventoryIngredientsFrame : public TTarvaneInventoryIngredientListFrame {
    Q_OBJECT

public:
    explicit TTarvaneInventoryIngredientsFrame(QWidget* AOwner = nullptr);

    // Shows AItem's ingredients under the header "Ingredients"; none empties the grid. Raises an error
    // for an entry that is not a manufacturer (after emptying the grid).
    void LoadIngredients(TTarvaneInventoryCustomItem* AItem) { Load(AItem); }
    // Replaces AItem's ingredients by the grid's rows, then reloads.
    void ApplyIngredients(TTarvaneInventoryCustomItem* AItem) { Apply(AItem); }
    void AddIngredient(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) { AddRecord(ATemplate, AQuantity); }
    void RemoveIngredient(const std::string& ATemplateId) { RemoveRecord(ATemplateId); }
    void ClearAllIngredients() { ClearAllRecords(); }

    QTableWidget* Grd_Ingredients() const { return FGrid; }
    QLabel* Lbl_IngredientsHdr() const { return FLbl_Hdr; }
};

// The dependencies of a manufacturer or an item template (what must already be held).
class TTarvaneInventoryDependenciesFrame : public TTarvaneInventoryIngredientListFrame {
    Q_OBJECT

public:
    explicit TTarvaneInventoryDependenciesFrame(QWidget* AOwner = nullptr);

    // Shows the dependencies of a manufacturer or item template under the header "Dependencies".
    void LoadDependencies(TTarvaneInventoryCustomItem* AItem) { Load(AItem); }
    void ApplyDependencies(TTarvaneInventoryCustomItem* AItem) { Apply(AItem); }
    void AddDependency(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) { AddRecord(ATemplate, AQuantity); }
    void RemoveDependency(const std::string& ATemplateId) { RemoveRecord(ATemplateId); }
    void ClearAllDependencies() { ClearAllRecords(); }

    QTableWidget* Grd_Dependencies() const { return FGrid; }
    QLabel* Lbl_DependenciesHdr() const { return FLbl_Hdr; }
};

// A manufacturer's result items (what it produces).
class TTarvaneInventoryResultItemsFrame : public TTarvaneInventoryIngredientListFrame {
    Q_OBJECT

public:
    explicit TTarvaneInventoryResultItemsFrame(QWidget* AOwner = nullptr);

    // Shows a manufacturer's result items under the header "Result Items".
    void LoadResultItems(TTarvaneInventoryCustomItem* AItem) { Load(AItem); }
    void ApplyResultItems(TTarvaneInventoryCustomItem* AItem) { Apply(AItem); }
    void AddResultItem(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) { AddRecord(ATemplate, AQuantity); }
    void RemoveResultItem(const std::string& ATemplateId) { RemoveRecord(ATemplateId); }
    void ClearAllResultItems() { ClearAllRecords(); }

    QTableWidget* Grd_ResultItems() const { return FGrid; }
    QLabel* Lbl_ResultItemsHdr() const { return FLbl_Hdr; }
};

} // namespace tarvane
