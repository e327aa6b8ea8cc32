/*
 * Tests the parameters frame and the translations frame, the two grids that edit one key-to-value
 * map of an inventory entry. Each fixture builds an entry, counts every OnChanged call, shows the
 * frame and loads the entry into it. Tests drive the grid and buttons through the list-frame
 * helpers, then compare the entry's map with the grid rows. TScriptedDialogs records every dialog
 * the frames open and feeds back answers queued in advance, so each answer has to be queued before
 * the click that asks for it. A failed apply is expected to leave the map as it was and keep the
 * grid rows.
 */
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"

#include "list_frame_helpers.h"
#include "model/inventory.h"
#include "platform/exceptions.h"
#include "ui/toolkit/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>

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
using TTable = std::vector<std::vector<std::string>>;

// ---- the parameters frame ----

// An item template with the parameters count (integer 5), label (text "Oak") and heavy (Boolean).
class ParametersFrameTest : public ::testing::Test {
protected:
    // The callback is set before loading, and the first test expects a count of 0 afterwards, so
    // loading an entry must not report a change.
    void SetUp() override {
        FItem = FInventory.AddItemTemplate("Wood");
        FItem->Parameters()->Add("count", TValue(int32_t(5)));
        FItem->Parameters()->Add("label", TValue("Oak"));
        FItem->Parameters()->Add("heavy", TValue(true));
        FFrame.SetOnChanged([this] { ++FChanges; });
        FFrame.show();
        FFrame.LoadParameters(FItem);
    }
    // Copies the map in its own iteration order. The tests rely on that order being insertion
    // order, with renamed or overwritten keys keeping their place.
    std::vector<std::pair<std::string, TValue>> Parameters() const {
        return {FItem->Parameters()->begin(), FItem->Parameters()->end()};
    }

    // Declared before the frame, so by member order it is built before the frame and destroyed
    // after it.
    TScriptedDialogs FDialogs;
    TTarvaneInventory FInventory;
    TTarvaneInventoryItemTemplate* FItem = nullptr;
    TTarvaneInventoryParametersFrame FFrame;
    int FChanges = 0;
};

// A Boolean true is shown as "True". Loading an entry with no parameters leaves no rows, and the
// header text stays the same.
TEST_F(ParametersFrameTest, LoadShowsEachParameterWithItsValuesTextForm) {
    EXPECT_EQ(FFrame.Item(), FItem);
    EXPECT_EQ(FFrame.Lbl_ParametersHdr()->text(), "Parameters");
    EXPECT_EQ(Rows(FFrame), (TTable{{"count", "5"}, {"label", "Oak"}, {"heavy", "True"}}));
    EXPECT_EQ(FChanges, 0);

    TTarvaneInventoryItemTemplate* bare = FInventory.AddItemTemplate("Bare");
    FFrame.LoadParameters(bare);
    EXPECT_EQ(FFrame.RowCount(), 0);
    EXPECT_EQ(FFrame.Lbl_ParametersHdr()->text(), "Parameters");
}

// One cell edit re-applies the whole grid, so the untouched count 5 and heavy true also come back
// as text "5" and "True". A single edit gives exactly one change.
TEST_F(ParametersFrameTest, AnyCellEditStoresEveryParameterAsTextAndDropsRowsWithoutName) {
    EditCell(FFrame, 1, 1, "Pine");
    const std::vector<std::pair<std::string, TValue>> expected = {
        {"count", TValue("5")}, {"label", TValue("Pine")}, {"heavy", TValue("True")}};
    EXPECT_EQ(Parameters(), expected);
    EXPECT_EQ(FChanges, 1);

    // Clearing the name in row 0 drops "count" from both the map and the grid, not just its name.
    EditCell(FFrame, 0, 0, "");
    EXPECT_EQ(Parameters(),
              (std::vector<std::pair<std::string, TValue>>{{"label", TValue("Pine")}, {"heavy", TValue("True")}}));
    EXPECT_EQ(Rows(FFrame), (TTable{{"label", "Pine"}, {"heavy", "True"}}));
}

TEST_F(ParametersFrameTest, RenamingToAnExistingNameFailsWithoutLosingAnyParameter) {
    // Through a direct apply the map's duplicate-key error comes out; the parameters stay as they were
    // and the grid keeps the user's rows so that the name can be corrected.
    FFrame.SetCell(0, 0, "label");
    // IsUpdating must be false after the throw, so the updating state is reset on the error path
    // too. Parameters()[0] still holds integer 5, not text, which shows that nothing was written
    // before the failure.
    EXPECT_THROW(FFrame.ApplyParameters(FItem), EDuplicateKeyError);
    EXPECT_FALSE(FFrame.IsUpdating());
    EXPECT_EQ(Parameters().size(), 3u);
    EXPECT_EQ(Parameters()[0], (std::pair<std::string, TValue>{"count", TValue(int32_t(5))}));
    EXPECT_EQ(FFrame.Cell(0, 0), "label");

    // Through the grid the error is shown; correcting the name then applies.
    EditCell(FFrame, 2, 0, "label");
    // On the grid path the error goes to an error dialog instead of propagating. No change is
    // counted and all three parameters remain.
    EXPECT_EQ(FDialogs.Texts(TKind::Error), (std::vector<std::string>{"Duplicates not allowed"}));
    EXPECT_EQ(Parameters().size(), 3u);
    EXPECT_EQ(FChanges, 0);
    // Row 2 still reads "label" from the failed edit. Once both rows are renamed the apply goes
    // through, and every value comes back as text.
    EditCell(FFrame, 0, 0, "total");
    EditCell(FFrame, 2, 0, "weight");
    EXPECT_EQ(Parameters(), (std::vector<std::pair<std::string, TValue>>{
                                {"total", TValue("5")}, {"label", TValue("Oak")}, {"weight", TValue("True")}}));
}

// Three queued answers are used by three clicks in order. "param1" is appended with an empty text
// value. "count" is overwritten in place with text "seven". The cancelled third click adds
// nothing. Unlike a cell edit, Add leaves heavy as a Boolean, and only the two accepted adds count
// as changes.
TEST_F(ParametersFrameTest, AddAsksNameAndValueAndAddsOrOverwritesATextParameter) {
    FDialogs.AnswerInput({"param1", ""});
    FDialogs.AnswerInput({"count", "seven"});
    FDialogs.CancelInput();
    Click(FFrame.Btn_Add());
    Click(FFrame.Btn_Add());
    Click(FFrame.Btn_Add());

    // Three dialog calls show that a cancelled prompt is still recorded as a call.
    ASSERT_EQ(FDialogs.Calls().size(), 3u);
    const TScriptedDialogs::TCall& call = FDialogs.Calls()[0];
    EXPECT_EQ(call.Text, "Type in parameter name and value ...");
    EXPECT_EQ(call.Fields, (std::vector<std::string>{"Name", "Value"}));
    EXPECT_EQ(call.Values, (std::vector<std::string>{"param1", ""}));
    EXPECT_EQ(
        Parameters(),
        (std::vector<std::pair<std::string, TValue>>{
            {"count", TValue("seven")}, {"label", TValue("Oak")}, {"heavy", TValue(true)}, {"param1", TValue("")}}));
    EXPECT_EQ(FFrame.RowCount(), 4);
    EXPECT_EQ(FChanges, 2);
}

// Remove with no row selected opens no dialog. After that, each No answer leaves the map alone and
// each Yes acts. The count therefore goes 3, 3, 2 for Remove and 2, 0 for Clear, and only the two
// Yes answers add to FChanges.
TEST_F(ParametersFrameTest, RemoveAndClearAskFirstAndChangeNothingOnNo) {
    Click(FFrame.Btn_Remove());
    EXPECT_TRUE(FDialogs.Calls().empty()) << "no row selected: nothing is asked";

    ClickRow(FFrame, 1);
    FDialogs.AnswerConfirm(TDialogAnswer::No);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Remove());
    EXPECT_EQ(FItem->Parameters()->Count(), 3);
    Click(FFrame.Btn_Remove());
    EXPECT_FALSE(FItem->Parameters()->ContainsKey("label"));
    EXPECT_EQ(Rows(FFrame), (TTable{{"count", "5"}, {"heavy", "True"}}));

    FDialogs.AnswerConfirm(TDialogAnswer::No);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Clear());
    EXPECT_EQ(FItem->Parameters()->Count(), 2);
    Click(FFrame.Btn_Clear());
    EXPECT_EQ(FItem->Parameters()->Count(), 0);
    EXPECT_EQ(FFrame.RowCount(), 0);

    EXPECT_EQ(FDialogs.Texts(TKind::Confirm),
              (std::vector<std::string>{
                  "Do you really want to remove this parameter?", "Do you really want to remove this parameter?",
                  "Do you really want to clear all parameters?", "Do you really want to clear all parameters?"}));
    EXPECT_EQ(FChanges, 2);
}

// After Unload the entry is removed from the inventory. Any button or edit still reaching the old
// pointer would touch a freed entry. The queued answers are never used, which shows that no
// handler got as far as asking.
TEST_F(ParametersFrameTest, AnUnloadedFrameIgnoresEveryButtonAndEdit) {
    FFrame.Unload();
    EXPECT_EQ(FFrame.Item(), nullptr);
    EXPECT_EQ(FFrame.RowCount(), 0);
    FInventory.RemoveItemTemplate(FItem);
    FItem = nullptr;

    FDialogs.AnswerInput({"x", "y"});
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    for (QToolButton* button : {FFrame.Btn_Add(), FFrame.Btn_Remove(), FFrame.Btn_Clear(), FFrame.Btn_Refresh()})
        Click(button);
    // Called directly because the unloaded grid has no cell to edit.
    FFrame.GridEditingDone();
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(FFrame.RowCount(), 0);
    EXPECT_EQ(FChanges, 0);
}

// ---- the translations frame ----

class TranslationFrameTest : public ::testing::Test {
protected:
    // A group with two names in insertion order: en-us, then de-de.
    void SetUp() override {
        FItem = FInventory.AddGroup("Tools");
        FItem->Name()->Add("en-us", "Tools");
        FItem->Name()->Add("de-de", "Werkzeuge");
        FFrame.SetOnChanged([this] { ++FChanges; });
        FFrame.show();
        FFrame.LoadTranslations(FItem);
    }
    std::vector<std::pair<std::string, std::string>> Names() const {
        return {FItem->Name()->begin(), FItem->Name()->end()};
    }

    TScriptedDialogs FDialogs;
    TTarvaneInventory FInventory;
    TTarvaneInventoryGroup* FItem = nullptr;
    TTarvaneInventoryTranslationFrame FFrame;
    int FChanges = 0;
};

// Changes add up to 6: two cell edits, two adds, one remove and one clear. The failed duplicate
// rename counts none.
TEST_F(TranslationFrameTest, EditsTheEntrysNamesThroughGridAndButtons) {
    EXPECT_EQ(FFrame.Lbl_TranslationHdr()->text(), "Translations");
    EXPECT_EQ(Rows(FFrame), (TTable{{"en-us", "Tools"}, {"de-de", "Werkzeuge"}}));

    EditCell(FFrame, 1, 0, "de-at");
    EditCell(FFrame, 0, 1, "Gear");
    EXPECT_EQ(Names(), (std::vector<std::pair<std::string, std::string>>{{"en-us", "Gear"}, {"de-at", "Werkzeuge"}}));

    // "en-us" already exists, so this add overwrites "Gear" with an empty text in place. "fr-fr"
    // is appended after it.
    FDialogs.AnswerInput({"en-us", ""});
    FDialogs.AnswerInput({"fr-fr", "Outils"});
    Click(FFrame.Btn_Add());
    Click(FFrame.Btn_Add());
    const TScriptedDialogs::TCall& call = FDialogs.Calls()[0];
    EXPECT_EQ(call.Text, "Type in language code (f.e. \"en-us\") ...");
    EXPECT_EQ(call.Fields, (std::vector<std::string>{"Language-Code", "Text"}));
    EXPECT_EQ(call.Values, (std::vector<std::string>{"en-us", ""}));
    EXPECT_EQ(Names(), (std::vector<std::pair<std::string, std::string>>{
                           {"en-us", ""}, {"de-at", "Werkzeuge"}, {"fr-fr", "Outils"}}));

    // Row 1 is now "de-at". Removing it leaves en-us and fr-fr.
    ClickRow(FFrame, 1);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Remove());
    EXPECT_EQ(Names(), (std::vector<std::pair<std::string, std::string>>{{"en-us", ""}, {"fr-fr", "Outils"}}));

    // A code met twice fails and keeps the names.
    EditCell(FFrame, 1, 0, "en-us");
    EXPECT_EQ(FDialogs.Texts(TKind::Error), (std::vector<std::string>{"Duplicates not allowed"}));
    EXPECT_EQ(Names().size(), 2u);

    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Click(FFrame.Btn_Clear());
    EXPECT_EQ(FItem->Name()->Count(), 0);
    EXPECT_EQ(FDialogs.Texts(TKind::Confirm),
              (std::vector<std::string>{"Do you really want to remove this translation?",
                                        "Do you really want to clear all translations?"}));
    EXPECT_EQ(FChanges, 6);
}

// Mirrors the parameters case. The group is freed after Unload, so every button and the edit-done
// hook must leave it untouched and open no dialog.
TEST_F(TranslationFrameTest, AnUnloadedFrameIgnoresEveryButtonAndEdit) {
    FFrame.Unload();
    EXPECT_EQ(FFrame.Item(), nullptr);
    FInventory.RemoveGroup(FItem);
    FItem = nullptr;
    FDialogs.AnswerInput({"x", "y"});
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    for (QToolButton* button : {FFrame.Btn_Add(), FFrame.Btn_Remove(), FFrame.Btn_Clear(), FFrame.Btn_Refresh()})
        Click(button);
    FFrame.GridEditingDone();
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(FChanges, 0);
}

} // namespace
} // namespace tarvane
