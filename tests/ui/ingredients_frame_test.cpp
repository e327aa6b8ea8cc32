/*
 * Exercises the three ingredient-list editor frames through one parameterised suite, then covers
 * what only the dependencies frame and the shared add dialog do. FrameKinds adapts each frame's
 * own load, apply, add, remove and clear methods and its expected texts to one TFrameKind record,
 * and IngredientListFrameTest runs each TEST_P once per record against a fresh inventory.
 * Confirmations and error boxes go through TScriptedDialogs: its answers are set before a click
 * and its recorded texts are checked after. The add dialog is a shared instance, created in SetUp
 * and destroyed in TearDown, and driven by a modal runner that sets its controls and presses a
 * button.
 */
#include "ui/editor/ingredients_frame.h"

#include "list_frame_helpers.h"
#include "model/inventory.h"
#include "platform/exceptions.h"
#include "ui/editor/ingredient_add_dialog.h"
#include "ui/toolkit/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvane {
namespace {

using testing::Click;
using testing::ClickRow;
using testing::EditCell;
using testing::Rows;
using TKind = TScriptedDialogs::TKind;
using TRecords = std::vector<std::pair<std::string, int32_t>>;

// Turns a list into (template id, quantity) pairs, in list order, so that lists compare with
// EXPECT_EQ. A record without a template shows as "?".
TRecords RecordsOf(const TTarvaneInventoryCustomIngredientList* AList) {
    TRecords records;
    for (const auto& record : *AList)
        records.emplace_back(record->Template() ? record->Template()->Id() : "?", record->Quantity());
    return records;
}

// One frame of the family, as the tests see it.
struct TFrameKind {
    const char* Name;
    // Builds the frame with the given owner; the fixture passes nullptr and owns the frame through
    // a unique_ptr.
    std::function<TTarvaneInventoryIngredientListFrame*(QWidget*)> Make;
    // Load through ClearAll wrap each subclass's own method names, so that one test body can drive
    // any frame.
    std::function<void(TTarvaneInventoryIngredientListFrame*, TTarvaneInventoryCustomItem*)> Load;
    std::function<void(TTarvaneInventoryIngredientListFrame*, TTarvaneInventoryCustomItem*)> Apply;
    std::function<void(TTarvaneInventoryIngredientListFrame*, TTarvaneInventoryItemTemplate*, int32_t)> Add;
    std::function<void(TTarvaneInventoryIngredientListFrame*, const std::string&)> Remove;
    std::function<void(TTarvaneInventoryIngredientListFrame*)> ClearAll;
    // The list the frame edits on a manufacturer.
    std::function<TTarvaneInventoryCustomIngredientList*(TTarvaneInventoryManufacturer*)> List;
    // The text the header label shows once an entry is loaded.
    std::string Header;
    // The two questions are the exact confirmation texts, including the CR LF line break.
    std::string RemoveQuestion;
    std::string ClearQuestion;
    // The expected Exception::what() text of each operation when the frame holds an entry that has
    // none of the lists.
    std::string LoadError, ApplyError, AddError, RemoveError, ClearError;
};

// Unchecked cast. It is right only because each lambda in a record is paired with the Make of that
// same record.
template <class TFrame> TFrame* As(TTarvaneInventoryIngredientListFrame* AFrame) {
    return static_cast<TFrame*>(AFrame);
}

const std::vector<TFrameKind>& FrameKinds() {
    using F = TTarvaneInventoryIngredientListFrame;
    using I = TTarvaneInventoryIngredientsFrame;
    using D = TTarvaneInventoryDependenciesFrame;
    using R = TTarvaneInventoryResultItemsFrame;
    // Static, so the records outlive INSTANTIATE_TEST_SUITE_P and its name generator, which hold
    // references into them.
    static const std::vector<TFrameKind> kinds = {
        {"Ingredients", [](QWidget* AOwner) -> F* { return new I(AOwner); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<I>(f)->LoadIngredients(AItem); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<I>(f)->ApplyIngredients(AItem); },
         [](F* f, TTarvaneInventoryItemTemplate* t, int32_t q) { As<I>(f)->AddIngredient(t, q); },
         [](F* f, const std::string& id) { As<I>(f)->RemoveIngredient(id); },
         [](F* f) { As<I>(f)->ClearAllIngredients(); },
         [](TTarvaneInventoryManufacturer* m) -> TTarvaneInventoryCustomIngredientList* { return m->Ingredients(); },
         "Ingredients",
         "Do you really want to remove this ingredient?\r\nCaution: this will automatically apply the result!",
         "Do you really want to clear all ingredients?\r\nCaution: this will automatically apply the result!",
         "TTarvaneInventoryIngredientsFrame.LoadIngredients: invalid class type for item",
         "TTarvaneInventoryIngredientsFrame.ApplyIngredients: invalid class type for item",
         "TTarvaneInventoryIngredientsFrame.AddIngredient: unsupported class for ingredient frame",
         "TTarvaneInventoryIngredientsFrame.RemoveIngredient: invalid class type for item",
         "TTarvaneInventoryIngredientsFrame.ClearAllIngredients: invalid class type for item"},
        {"Dependencies", [](QWidget* AOwner) -> F* { return new D(AOwner); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<D>(f)->LoadDependencies(AItem); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<D>(f)->ApplyDependencies(AItem); },
         [](F* f, TTarvaneInventoryItemTemplate* t, int32_t q) { As<D>(f)->AddDependency(t, q); },
         [](F* f, const std::string& id) { As<D>(f)->RemoveDependency(id); },
         [](F* f) { As<D>(f)->ClearAllDependencies(); },
         [](TTarvaneInventoryManufacturer* m) -> TTarvaneInventoryCustomIngredientList* { return m->Dependency(); },
         "Dependencies",
         "Do you really want to remove this dependency?\r\nCaution: this will automatically apply the result!",
         "Do you really want to clear all dependencies?\r\nCaution: this will automatically apply the result!",
         "TTarvaneInventoryDependenciesFrame.LoadDependencies: invalid class type for item",
         "TTarvaneInventoryDependenciesFrame.ApplyDependencies: invalid class type for item",
         "TTarvaneInventoryDependenciesFrame.AddDependency: unsupported class for dependency frame",
         "TTarvaneInventoryDependenciesFrame.RemoveDependency: invalid class type for item",
         "TTarvaneInventoryIngredientsFrame.ClearAllDependencies: invalid class type for item"},
        {"ResultItems", [](QWidget* AOwner) -> F* { return new R(AOwner); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<R>(f)->LoadResultItems(AItem); },
         [](F* f, TTarvaneInventoryCustomItem* AItem) { As<R>(f)->ApplyResultItems(AItem); },
         [](F* f, TTarvaneInventoryItemTemplate* t, int32_t q) { As<R>(f)->AddResultItem(t, q); },
         [](F* f, const std::string& id) { As<R>(f)->RemoveResultItem(id); },
         [](F* f) { As<R>(f)->ClearAllResultItems(); },
         [](TTarvaneInventoryManufacturer* m) -> TTarvaneInventoryCustomIngredientList* { return m->ResultItems(); },
         "Result Items",
         "Do you really want to remove this result item?\r\nCaution: this will automatically apply the result!",
         "Do you really want to clear all result items?\r\nCaution: this will automatically apply the result!",
         "TTarvaneInventoryResultItemsFrame.LoadResultItems: invalid class type for item",
         "TTarvaneInventoryResultItemsFrame.ApplyResultItems: invalid class type for item",
         "TTarvaneInventoryResultItemsFrame.AddResultItem: unsupported class for result item frame",
         "TTarvaneInventoryResultItemsFrame.RemoveResultItem: invalid class type for item",
         "TTarvaneInventoryResultItemsFrame.ClearAllResultItems: invalid class type for item"},
    };
    return kinds;
}

// A manufacturer "Mill" whose lists each hold Wood x2 and Stone x1, the templates Wood, Stone and
// Plank, a group, the frame of the parameter's kind (shown, so that cells can be edited) and the shared
// add dialog answered by a script.
class IngredientListFrameTest : public ::testing::TestWithParam<TFrameKind> {
protected:
    // Wood, Stone and Plank are created in that order, which is the order the add dialog offers
    // them. Plank is left out of every list, so that tests can add it or rename to it.
    void SetUp() override {
        FWood = FInventory.AddItemTemplate("Wood");
        FStone = FInventory.AddItemTemplate("Stone");
        FPlank = FInventory.AddItemTemplate("Plank");
        FGroup = FInventory.AddGroup("Tools");
        FMill = FInventory.AddManufacturer("Mill");
        for (TTarvaneInventoryCustomIngredientList* list :
             {static_cast<TTarvaneInventoryCustomIngredientList*>(FMill->Ingredients()),
              static_cast<TTarvaneInventoryCustomIngredientList*>(FMill->Dependency()),
              static_cast<TTarvaneInventoryCustomIngredientList*>(FMill->ResultItems())}) {
            list->Add(FWood, 2);
            list->Add(FStone, 1);
        }
        // The owner is nullptr, so the frame is a top-level window, and show() is needed before
        // cells can be edited.
        FFrame.reset(GetParam().Make(nullptr));
        // Counts OnChanged notifications; tests use it to tell applies from plain reloads.
        FFrame->SetOnChanged([this] { ++FChanges; });
        FFrame->show();
        // The frames find the add dialog through the shared instance, so it must exist before any
        // Add click.
        CreateInventoryIngredientAddDialog();
    }
    void TearDown() override {
        // The shared dialog is destroyed first, then the frame.
        DestroyInventoryIngredientAddDialog();
        FFrame.reset();
    }

    const TFrameKind& Kind() const { return GetParam(); }
    // The list of this frame's kind on Mill, read directly from the model rather than through the
    // grid.
    TTarvaneInventoryCustomIngredientList* List() const { return Kind().List(FMill); }
    void LoadMill() { Kind().Load(FFrame.get(), FMill); }
    // Makes the add dialog pick the template at AIndex of its list (-1: none) and AQuantity, then press
    // AButton; the templates it offered are kept in FOffered.
    void ScriptAddDialog(int AIndex, int AQuantity, bool AOk) {
        // Captures the arguments by value, because the runner is kept and runs later, inside the
        // click. The offered texts and the initial selection are read before the runner changes
        // anything.
        InventoryIngredientAddDialog()->SetModalRunner([=, this](TInventoryIngredientAddDialog& ADialog) {
            FOffered.clear();
            for (int i = 0; i < ADialog.ComboBox1->count(); ++i)
                FOffered.push_back(ADialog.ComboBox1->itemText(i).toStdString());
            FOfferedSelection = ADialog.ComboBox1->currentIndex();
            ADialog.ComboBox1->setCurrentIndex(AIndex);
            ADialog.NumberBox1->setValue(AQuantity);
            QTest::mouseClick(AOk ? ADialog.Button1 : ADialog.Button2, Qt::LeftButton);
        });
    }

    TTarvaneInventory FInventory;
    TTarvaneInventoryItemTemplate* FWood = nullptr;
    TTarvaneInventoryItemTemplate* FStone = nullptr;
    TTarvaneInventoryItemTemplate* FPlank = nullptr;
    TTarvaneInventoryGroup* FGroup = nullptr;
    TTarvaneInventoryManufacturer* FMill = nullptr;
    std::unique_ptr<TTarvaneInventoryIngredientListFrame> FFrame;
    // Answers confirmation boxes and records every dialog shown, with its kind and text.
    TScriptedDialogs FDialogs;
    int FChanges = 0;
    std::vector<std::string> FOffered;
    // Starts at -2, a value a combo box never reports, so a run of the add dialog is visible even
    // when it selects nothing (-1).
    int FOfferedSelection = -2;
};

TEST_P(IngredientListFrameTest, LoadShowsTemplateIdAndQuantityPerRecordUnderItsHeader) {
    // Before any load, the header still shows its default text.
    EXPECT_EQ(FFrame->HeaderLabel()->text(), "Parameters");
    LoadMill();
    EXPECT_EQ(FFrame->Item(), FMill);
    EXPECT_EQ(FFrame->HeaderLabel()->text().toStdString(), Kind().Header);
    EXPECT_EQ(Rows(*FFrame), (std::vector<std::vector<std::string>>{{"Wood", "2"}, {"Stone", "1"}}));
    EXPECT_FALSE(FFrame->IsUpdating());
    // Loading fills the grid without raising OnChanged.
    EXPECT_EQ(FChanges, 0) << "a load changes nothing";

    TTarvaneInventoryManufacturer* empty = FInventory.AddManufacturer("Empty");
    // A manufacturer with an empty list still sets the header and leaves no rows.
    Kind().Load(FFrame.get(), empty);
    EXPECT_EQ(FFrame->RowCount(), 0);
    EXPECT_EQ(FFrame->HeaderLabel()->text().toStdString(), Kind().Header);

    // Loading nullptr clears both the entry and the grid.
    Kind().Load(FFrame.get(), nullptr);
    EXPECT_EQ(FFrame->Item(), nullptr);
    EXPECT_EQ(FFrame->RowCount(), 0);
}

TEST_P(IngredientListFrameTest, EditingCellsAppliesTheGridToTheModelAndShowsWhatItAccepted) {
    LoadMill();
    // A quantity that is no number becomes 1.
    EditCell(*FFrame, 0, 1, "abc");
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Wood", 1}, {"Stone", 1}}));
    EXPECT_EQ(FFrame->Cell(1, 0), "1");
    EXPECT_EQ(FChanges, 1);

    // Renaming to another template and to an unknown one: the unknown record vanishes at the reload.
    EditCell(*FFrame, 1, 0, "Plank");
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Wood", 1}, {"Plank", 1}}));
    // The grid is written back in full. "Nothing" names no template, so that record is dropped and
    // only Plank is left.
    EditCell(*FFrame, 0, 0, "Nothing");
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Plank", 1}}));
    EXPECT_EQ(Rows(*FFrame), (std::vector<std::vector<std::string>>{{"Plank", "1"}}));

    // The same template twice stays twice; an emptied identifier drops its record.
    List()->Add(FPlank, 7);
    LoadMill();
    // The quantity text is trimmed before it is parsed, and the second Plank record stays separate
    // from the first.
    EditCell(*FFrame, 1, 1, " 12 ");
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Plank", 1}, {"Plank", 12}}));
    EditCell(*FFrame, 0, 0, "");
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Plank", 12}}));

    // Leaving a cell with Escape applies nothing.
    const int changes = FChanges;
    // The last argument leaves the editor with Escape, so no apply and no OnChanged follow.
    EditCell(*FFrame, 0, 1, "99", true);
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Plank", 12}}));
    EXPECT_EQ(FChanges, changes);
}

TEST_P(IngredientListFrameTest, AddButtonAddsTheTemplateAndQuantityPickedInTheDialog) {
    LoadMill();
    // Index 2 is Plank. The combo offers every template of the inventory, even those already in
    // the list.
    ScriptAddDialog(2, 5, true);
    Click(FFrame->Btn_Add());
    EXPECT_EQ(FOffered, (std::vector<std::string>{"Wood", "Stone", "Plank"}));
    EXPECT_EQ(FOfferedSelection, -1) << "nothing is preselected";
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Wood", 2}, {"Stone", 1}, {"Plank", 5}}));
    // The added record is appended, so it shows in row 2.
    EXPECT_EQ(FFrame->Cell(0, 2), "Plank");
    EXPECT_EQ(FChanges, 1);

    // The dialog keeps the quantity typed last.
    InventoryIngredientAddDialog()->SetModalRunner([](TInventoryIngredientAddDialog& ADialog) {
        ADialog.ComboBox1->setCurrentIndex(0);
        QTest::mouseClick(ADialog.Button1, Qt::LeftButton);
    });
    Click(FFrame->Btn_Add());
    EXPECT_EQ(RecordsOf(List()).back(), (std::pair<std::string, int32_t>{"Wood", 5}));

    // OK without a template, Cancel, and a dialog left open add nothing.
    const TRecords before = RecordsOf(List());
    ScriptAddDialog(-1, 3, true);
    Click(FFrame->Btn_Add());
    ScriptAddDialog(1, 3, false);
    Click(FFrame->Btn_Add());
    // Never presses a button, so the dialog is not accepted.
    InventoryIngredientAddDialog()->SetModalRunner(
        [](TInventoryIngredientAddDialog& ADialog) { ADialog.ComboBox1->setCurrentIndex(0); });
    Click(FFrame->Btn_Add());
    EXPECT_EQ(RecordsOf(List()), before);
    // Only the two successful adds raised OnChanged.
    EXPECT_EQ(FChanges, 2);
}

TEST_P(IngredientListFrameTest, RemoveAsksAndRemovesEveryRecordOfTheSelectedRowsTemplate) {
    // Wood now appears in rows 0 and 2, so removing by the selected row's template must remove
    // both Wood records.
    List()->Add(FWood, 9);
    LoadMill();

    // With no row selected, Remove asks nothing and changes nothing.
    Click(FFrame->Btn_Remove());
    EXPECT_TRUE(FDialogs.Calls().empty()) << "no row selected: nothing is asked";

    ClickRow(*FFrame, 2);
    ASSERT_EQ(FFrame->SelectedRow(), 2);
    FDialogs.AnswerConfirm(TDialogAnswer::No);
    Click(FFrame->Btn_Remove());
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Wood", 2}, {"Stone", 1}, {"Wood", 9}}));

    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame->Btn_Remove());
    EXPECT_EQ(RecordsOf(List()), (TRecords{{"Stone", 1}}));
    EXPECT_EQ(Rows(*FFrame), (std::vector<std::vector<std::string>>{{"Stone", "1"}}));
    // The question was asked twice, once answered No and once Yes; only the Yes raised OnChanged.
    EXPECT_EQ(FDialogs.Texts(TKind::Confirm), (std::vector<std::string>(2, Kind().RemoveQuestion)));
    EXPECT_EQ(FChanges, 1);
}

TEST_P(IngredientListFrameTest, ClearEmptiesTheListOnlyAfterYes) {
    LoadMill();
    FDialogs.AnswerConfirm(TDialogAnswer::No);
    Click(FFrame->Btn_Clear());
    // After No the list keeps both records.
    EXPECT_EQ(List()->Count(), 2);
    EXPECT_EQ(FChanges, 0);

    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame->Btn_Clear());
    EXPECT_EQ(List()->Count(), 0);
    EXPECT_EQ(FFrame->RowCount(), 0);
    EXPECT_EQ(FDialogs.Texts(TKind::Confirm), (std::vector<std::string>(2, Kind().ClearQuestion)));
    EXPECT_EQ(FChanges, 1);
}

TEST_P(IngredientListFrameTest, RefreshShowsChangesMadeBehindTheFramesBack) {
    LoadMill();
    // A change made straight on the model is not seen by the grid until Refresh reloads it.
    List()->Add(FPlank, 4);
    EXPECT_EQ(FFrame->RowCount(), 2);
    Click(FFrame->Btn_Refresh());
    EXPECT_EQ(FFrame->RowCount(), 3);
    EXPECT_EQ(FFrame->Cell(0, 2), "Plank");
    // Refresh is a reload, so it raises no OnChanged.
    EXPECT_EQ(FChanges, 0);
}

TEST_P(IngredientListFrameTest, AnEntryWithoutTheListRaisesTheFramesErrorsAndClicksShowThem) {
    // A group has none of the lists. The failed load has already taken the entry and emptied the grid.
    LoadMill();
    try {
        Kind().Load(FFrame.get(), FGroup);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), Kind().LoadError);
    }
    // Load stores the entry and empties the grid before it checks the entry's type, so the failed
    // load leaves FGroup in place.
    EXPECT_EQ(FFrame->Item(), FGroup);
    EXPECT_EQ(FFrame->RowCount(), 0);
    EXPECT_FALSE(FFrame->IsUpdating()) << "the guard is reset on the error";

    // The other operations act on the stored entry (FGroup), and each must raise its own message
    // and leave the update guard off.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { Kind().Apply(FFrame.get(), FGroup); }, Kind().ApplyError},
        {[&] { Kind().Add(FFrame.get(), FWood, 1); }, Kind().AddError},
        {[&] { Kind().Remove(FFrame.get(), "Wood"); }, Kind().RemoveError},
        {[&] { Kind().ClearAll(FFrame.get()); }, Kind().ClearError},
    };
    for (const auto& [operation, text] : cases) {
        try {
            operation();
            ADD_FAILURE() << "no error for " << text;
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), text);
        }
        EXPECT_FALSE(FFrame->IsUpdating());
    }

    // A click that fails shows the error, as the application's default handler does.
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    // With Yes answered, Clear reaches the failing ClearAll, and the click shows that error in an
    // error box instead of letting it escape.
    Click(FFrame->Btn_Clear());
    EXPECT_EQ(FDialogs.Texts(TKind::Error), (std::vector<std::string>{Kind().ClearError}));

    // The frame still loads afterwards.
    LoadMill();
    EXPECT_EQ(FFrame->RowCount(), 2);
    EXPECT_EQ(FChanges, 0);
}

TEST_P(IngredientListFrameTest, AnUnloadedFrameForgetsItsEntryAndIgnoresEveryButtonAndEdit) {
    LoadMill();
    ClickRow(*FFrame, 0);
    // Unload forgets the entry and empties the grid, so the frame holds no pointer to the
    // manufacturer that is removed next.
    FFrame->Unload();
    EXPECT_EQ(FFrame->Item(), nullptr);
    EXPECT_EQ(FFrame->RowCount(), 0);

    // The manufacturer may now go; nothing the frame does afterwards reaches it.
    FInventory.RemoveManufacturer(FMill);
    FMill = nullptr;
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    ScriptAddDialog(0, 1, true);
    // Each button is clicked with Yes and an add script ready, so any work a button did would show
    // up in the checks below.
    for (QToolButton* button : {FFrame->Btn_Add(), FFrame->Btn_Remove(), FFrame->Btn_Clear(), FFrame->Btn_Refresh()})
        Click(button);
    FFrame->GridEditingDone();
    EXPECT_TRUE(FDialogs.Calls().empty());
    // FOffered is filled only when the runner runs, so an empty vector means the dialog never
    // opened.
    EXPECT_TRUE(FOffered.empty()) << "the add dialog was not shown";
    EXPECT_EQ(FFrame->RowCount(), 0);
    EXPECT_EQ(FChanges, 0);
}

// Each instance is named after its record, e.g. Frames/IngredientListFrameTest.X/Dependencies.
INSTANTIATE_TEST_SUITE_P(Frames, IngredientListFrameTest, ::testing::ValuesIn(FrameKinds()),
                         [](const ::testing::TestParamInfo<TFrameKind>& AInfo) { return AInfo.param.Name; });

// ---- what only the dependencies frame does: it serves item templates too ----

TEST(DependenciesFrame, EditsAnItemTemplatesDependencies) {
    TScriptedDialogs dialogs;
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* wood = inventory.AddItemTemplate("Wood");
    TTarvaneInventoryItemTemplate* axe = inventory.AddItemTemplate("Axe");
    // An item template carries its own dependency list, which the dependencies frame edits as well
    // as a manufacturer's.
    axe->Dependency()->Add(wood, 3);
    CreateInventoryIngredientAddDialog();
    TTarvaneInventoryDependenciesFrame frame;
    frame.show();

    frame.LoadDependencies(axe);
    EXPECT_EQ(frame.Lbl_DependenciesHdr()->text(), "Dependencies");
    EXPECT_EQ(Rows(frame), (std::vector<std::vector<std::string>>{{"Wood", "3"}}));

    InventoryIngredientAddDialog()->SetModalRunner([](TInventoryIngredientAddDialog& ADialog) {
        // Index 1 is Axe itself: the combo also offers the template being edited. accept() closes
        // the dialog as OK without a click.
        ADialog.ComboBox1->setCurrentIndex(1);
        ADialog.NumberBox1->setValue(2);
        ADialog.accept();
    });
    Click(frame.Btn_Add());
    EditCell(frame, 0, 1, "4");
    // Add appends Axe x2, and the cell edit then changes Wood from 3 to 4.
    EXPECT_EQ(RecordsOf(axe->Dependency()), (TRecords{{"Wood", 4}, {"Axe", 2}}));

    ClickRow(frame, 1);
    dialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(frame.Btn_Remove());
    EXPECT_EQ(RecordsOf(axe->Dependency()), (TRecords{{"Wood", 4}}));
    dialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(frame.Btn_Clear());
    EXPECT_EQ(axe->Dependency()->Count(), 0);
    // No step raised an error box for an item template.
    EXPECT_TRUE(dialogs.Texts(TKind::Error).empty());
    DestroyInventoryIngredientAddDialog();
}

// ---- the add dialog ----

TEST(IngredientAddDialog, IsLaidOutAsAFixedFormWithTemplateAndQuantity) {
    TInventoryIngredientAddDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Add an ingredient ...");
    EXPECT_EQ(dialog.size(), QSize(480, 280));
    // Equal minimum and maximum sizes fix the dialog's size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed border";
    EXPECT_EQ(dialog.GroupBox1->title(), " Ingredient ");
    EXPECT_EQ(dialog.Label1->text(), "Template");
    EXPECT_EQ(dialog.Label2->text(), "Quantity");
    EXPECT_EQ(dialog.Button1->text(), "&OK");
    EXPECT_EQ(dialog.Button2->text(), "&Cancel");
    EXPECT_FALSE(dialog.ComboBox1->isEditable());
    EXPECT_EQ(dialog.NumberBox1->maximum(), 1000);
    dialog.NumberBox1->setValue(5000);
    // Quantity reads the spin box, which clamps 5000 to its maximum of 1000.
    EXPECT_EQ(dialog.Quantity(), 1000);
    // The template row lies above the quantity row, the buttons at the bottom with OK lowest.
    dialog.show();
    const auto top = [&](QWidget* AWidget) { return AWidget->mapTo(&dialog, QPoint(0, 0)).y(); };
    EXPECT_LT(top(dialog.ComboBox1), top(dialog.NumberBox1));
    EXPECT_LT(top(dialog.NumberBox1), top(dialog.Button2));
    EXPECT_LT(top(dialog.Button2), top(dialog.Button1));
    EXPECT_LT(dialog.Label1->mapTo(&dialog, QPoint(0, 0)).x(), dialog.ComboBox1->mapTo(&dialog, QPoint(0, 0)).x());
    // Tab order: template, quantity, Cancel, OK.
    const std::vector<QWidget*> fields = {dialog.ComboBox1, dialog.NumberBox1, dialog.Button1, dialog.Button2};
    std::vector<QWidget*> tabOrder;
    QWidget* widget = dialog.ComboBox1;
    // Walks the whole focus chain from the combo box until it comes back to it, keeping only the
    // four fields in the order they are reached.
    do {
        if (std::find(fields.begin(), fields.end(), widget) != fields.end())
            tabOrder.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != dialog.ComboBox1);
    // Button2 (Cancel) comes before Button1 (OK) in the tab order, matching their top-to-bottom
    // layout.
    EXPECT_EQ(tabOrder, (std::vector<QWidget*>{dialog.ComboBox1, dialog.NumberBox1, dialog.Button2, dialog.Button1}));
}

TEST(IngredientAddDialog, ExecuteListsTheInventorysTemplatesAndAnswersWhetherOkClosedIt) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* wood = inventory.AddItemTemplate("Wood");
    inventory.AddItemTemplate("Stone");
    TInventoryIngredientAddDialog dialog;
    // The combo holds the inventory's two templates; index 0 is Wood, the one created first.
    dialog.SetModalRunner([](TInventoryIngredientAddDialog& ADialog) {
        EXPECT_EQ(ADialog.ComboBox1->count(), 2);
        ADialog.ComboBox1->setCurrentIndex(0);
        QTest::mouseClick(ADialog.Button1, Qt::LeftButton);
    });
    // Execute answers true only when OK closed the dialog, and keeps the inventory it was given.
    EXPECT_TRUE(dialog.Execute(&inventory));
    EXPECT_EQ(dialog.Inventory(), &inventory);
    EXPECT_EQ(dialog.Template(), wood);

    // Closing the window is not OK, so Execute answers false, and Template is cleared at the start
    // of each run.
    dialog.SetModalRunner([](TInventoryIngredientAddDialog& ADialog) { ADialog.close(); });
    EXPECT_FALSE(dialog.Execute(&inventory)) << "closed by its window button";
    EXPECT_EQ(dialog.Template(), nullptr) << "a new run starts without selection";

    dialog.SetModalRunner([](TInventoryIngredientAddDialog& ADialog) { EXPECT_EQ(ADialog.ComboBox1->count(), 0); });
    // With no inventory, the combo is empty, and a runner that presses nothing makes Execute
    // answer false.
    EXPECT_FALSE(dialog.Execute(nullptr));
}

TEST(IngredientAddDialog, TheSharedInstanceIsForgottenWithItsOwner) {
    auto owner = std::make_unique<QWidget>();
    // Created with an owner, the shared dialog becomes that owner's child.
    TInventoryIngredientAddDialog* first = CreateInventoryIngredientAddDialog(owner.get());
    EXPECT_EQ(InventoryIngredientAddDialog(), first);
    EXPECT_EQ(first->parentWidget(), owner.get());
    // Deleting the owner deletes the dialog, and the shared pointer returns nullptr afterwards.
    owner.reset();
    EXPECT_EQ(InventoryIngredientAddDialog(), nullptr);

    CreateInventoryIngredientAddDialog();
    EXPECT_NE(InventoryIngredientAddDialog(), nullptr);
    // Without an owner, the dialog lives until DestroyInventoryIngredientAddDialog clears it.
    DestroyInventoryIngredientAddDialog();
    EXPECT_EQ(InventoryIngredientAddDialog(), nullptr);
}

} // namespace
} // namespace tarvane
