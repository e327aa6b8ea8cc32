/*
 * Drives the designer's main window through its widgets. Each test builds a fresh TForm1 with a
 * manual timer scheduler and scripted dialogs as fixture members, so time moves only through
 * Scheduler.Advance, and every dialog takes a queued answer and records its text. Tests click
 * buttons and trigger menu items, then check the design inventory, the sandbox copy, the progress
 * bars and the recorded dialog texts. Saved compares two designs by their serialised bytes.
 */
#include "app/main_window.h"

#include "platform/timer.h"
#include "ui/editor/ingredient_add_dialog.h"
#include "ui/sandbox/inventory_frame.h"
#include "ui/sandbox/simple_controls.h"
#include "ui/toolkit/qt_timer_scheduler.h"
#include "ui/toolkit/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvane {
namespace {

namespace fs = std::filesystem;

// The source-directory macro is fixed at build time, so the sample is read from the source tree,
// not from the working directory.
const std::string kSample = std::string(TARVANE_SOURCE_DIR) + "/examples/crafting/crafting.iff";

// Two designs count as equal when their serialised bytes are equal.
std::string Saved(const TTarvaneInventory& AInventory) {
    TMemoryStream stream;
    AInventory.SaveToStream(&stream);
    return stream.Bytes();
}

// A main window as the designer starts it, with time advanced by hand and the dialogs scripted.
class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        RegisterSimpleInventoryControls();
        Form = std::make_unique<TForm1>();
        Form->show();
    }
    // The form is destroyed before the scheduler installation and the dialogs, which are members
    // declared before it.
    void TearDown() override { Form.reset(); }

    void EnterSandbox() { Form->TabControl1->setCurrentWidget(Form->TbItm_Sandbox); }
    void Select(QComboBox* ASelector, const char* AId) {
        const int index = ASelector->findText(AId);
        // In gtest an ASSERT inside a void helper returns only from the helper, so the calling
        // test goes on after a failed lookup.
        ASSERT_GE(index, 0) << AId;
        ASelector->setCurrentIndex(index);
    }
    void Click(QPushButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }
    // Looks in the sandbox copy, not in the design; gives null when no item of that template is
    // collected.
    TTarvaneInventoryCollectable* SandboxItem(const char* ATemplateId) {
        return Form->SandboxInventory()->FindFirstCollectedItem(ATemplateId);
    }
    // Clicks the tile of the collected item, as the user opens its pop-up menu.
    void ClickTile(const TTarvaneInventoryCollectable* AItem) {
        // The inventory tab is brought to the front first so that the tile can receive the click.
        Form->TabControl2->setCurrentWidget(Form->TbItm_Inventory);
        TInventoryCollectedItem* tile = Form->IFrame()->FindItemPattern(AItem);
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
        EXPECT_EQ(Form->PopupItem(), AItem);
        // The pop-up is closed again; the tests then trigger its menu items directly.
        Form->PopupMenu1->close();
    }

    TManualTimerScheduler Scheduler;
    // It is constructed with Scheduler's address, so it must stay declared after Scheduler.
    TTimerSchedulerInstallation Installation{&Scheduler};
    TScriptedDialogs Dialogs;
    std::unique_ptr<TForm1> Form;
};

TEST_F(MainWindow, StartsOnTheEditorWithEmptySelectors) {
    // "[*]" is Qt's placeholder for the modified mark in a window title, so it is removed before
    // the comparison.
    EXPECT_EQ(Form->windowTitle().remove("[*]"), "Tarvane3D - Inventory Designer");
    EXPECT_EQ(Form->TabControl1->currentWidget(), Form->TbItm_Editor);
    EXPECT_EQ(Form->TabControl1->tabText(0), "Editor");
    EXPECT_EQ(Form->TabControl1->tabText(1), "Sandbox");
    EXPECT_EQ(Form->TemplateSelector->count(), 0);
    EXPECT_EQ(Form->ManufacturerSelector->count(), 0);
    EXPECT_EQ(Form->IFrame()->Inventory(), Form->Inventory());
    // No sandbox copy exists until the sandbox tab is entered.
    EXPECT_EQ(Form->SandboxInventory(), nullptr);
    EXPECT_FALSE(Form->IsModified());
}

TEST_F(MainWindow, SandboxPlaysTheSampleFromCollectingToManufacturing) {
    ASSERT_TRUE(Form->OpenFile(kSample));
    EnterSandbox();
    ASSERT_NE(Form->SandboxInventory(), nullptr);
    EXPECT_EQ(Form->SandboxInventory()->Language(), 2);
    EXPECT_EQ(Form->IFrame()->Inventory(), Form->SandboxInventory());
    // The selector lists every template of the design, and none is selected.
    EXPECT_EQ(Form->TemplateSelector->count(), Form->Inventory()->ItemTemplates()->Count());
    EXPECT_EQ(Form->TemplateSelector->currentIndex(), -1);

    // Collect wood until its bound refuses it.
    Select(Form->TemplateSelector, "wood");
    // Collects until the first dialog is recorded, at most 30 times; that dialog is the refusal
    // checked below.
    for (int i = 0; i < 30 && Dialogs.Calls().empty(); ++i) {
        Select(Form->TemplateSelector, "wood");
        Click(Form->Button1);
    }
    ASSERT_EQ(Dialogs.Texts(TScriptedDialogs::TKind::Message),
              (std::vector<std::string>{"Not collected: QuantityExceeded"}));
    EXPECT_EQ(SandboxItem("wood")->Quantity(), 20);
    // The sandbox works on a copy: 20 units there, while the design keeps its 6.
    EXPECT_EQ(Form->Inventory()->FindFirstCollectedItem("wood")->Quantity(), 6) << "the design is untouched";

    // Drop one unit (No), then the rest (Yes).
    ClickTile(SandboxItem("wood"));
    // The answer is queued before the menu item asks. No drops a single unit, so 20 becomes 19.
    Dialogs.AnswerConfirm(TDialogAnswer::No);
    Form->MenuItem6->trigger();
    EXPECT_EQ(SandboxItem("wood")->Quantity(), 19);
    ClickTile(SandboxItem("stone"));
    Dialogs.AnswerConfirm(TDialogAnswer::Yes);
    Form->MenuItem6->trigger();
    EXPECT_EQ(SandboxItem("stone"), nullptr);
    // Each drop asked once, with the same text.
    EXPECT_EQ(Dialogs.Texts(TScriptedDialogs::TKind::Confirm),
              (std::vector<std::string>{"Would you like to drop all instances of that item?",
                                        "Would you like to drop all instances of that item?"}));

    // Two runs of the axe maker need stone: collect some again, then start them one after the other.
    Select(Form->TemplateSelector, "stone");
    Click(Form->Button1);
    Select(Form->TemplateSelector, "stone");
    Click(Form->Button1);
    Select(Form->ManufacturerSelector, "axe-maker");
    Click(Form->Button4);
    // Starting a manufacture brings the manufacture tab to the front.
    EXPECT_EQ(Form->TabControl2->currentWidget(), Form->TbItem_Manufacture);
    Select(Form->ManufacturerSelector, "axe-maker");
    Click(Form->Button4);
    const std::vector<QProgressBar*> bars = Form->ProgressBars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->maximum(), 2500);
    EXPECT_EQ(bars[0]->findChild<QLabel*>()->text(), "axe-maker: wood(2) + stone(1) => (axe(1)) (New)");
    Scheduler.Advance(1000);
    EXPECT_EQ(Form->ProgressBars()[0]->value(), 900);
    // After 1000 + 1600 = 2600 time units, past the bars' maximum of 2500, no bar remains, two
    // axes are held and the inventory tab is back in front.
    Scheduler.Advance(1600);
    EXPECT_TRUE(Form->ProgressBars().empty());
    EXPECT_EQ(Form->SandboxInventory()->FindCollectedItems("axe").size(), 2u);
    EXPECT_EQ(Form->TabControl2->currentWidget(), Form->TbItm_Inventory);

    // An upgrade lists its manufacturer at once.
    Select(Form->TemplateSelector, "sword");
    Click(Form->Button1);
    ClickTile(SandboxItem("sword"));
    // This menu item starts an upgrade; the refusal test shows its message for an item that cannot
    // be upgraded.
    Form->MenuItem7->trigger();
    EXPECT_GE(Form->ManufacturerSelector->findText("sword-Upgrade"), 0);
    ASSERT_EQ(Form->ProgressBars().size(), 1u);
    EXPECT_TRUE(Form->ProgressBars()[0]->findChild<QLabel*>()->text().endsWith(" (Upgrading)"));

    // Leaving and entering the sandbox again discards the copy and its running process.
    Form->TabControl1->setCurrentWidget(Form->TbItm_Editor);
    EnterSandbox();
    EXPECT_TRUE(Form->ProgressBars().empty());
    // Entering again builds the copy afresh from the design: wood is back at its 6 units and the
    // upgrade's manufacturer is gone.
    EXPECT_EQ(SandboxItem("wood")->Quantity(), 6);
    EXPECT_EQ(Form->ManufacturerSelector->findText("sword-Upgrade"), -1);
    // Every queued answer has been used.
    EXPECT_TRUE(Dialogs.Unanswered() == 0);
}

TEST_F(MainWindow, SandboxRefusalsShowTheirMessages) {
    ASSERT_TRUE(Form->OpenFile(kSample));
    EnterSandbox();
    Click(Form->Button4);
    Select(Form->ManufacturerSelector, "blacksmith");
    Click(Form->Button4);
    Click(Form->Button2);
    Select(Form->TemplateSelector, "iron-ore");
    Click(Form->Button1);
    ClickTile(SandboxItem("herb"));
    Form->MenuItem7->trigger();
    Form->MenuItem8->trigger();
    // The messages come in the order of the actions above: Button4 with no manufacturer selected,
    // the blacksmith without its ingredients, iron-ore refused as Missing, then upgrading and
    // downgrading the herb. Button2 adds none.
    EXPECT_EQ(Dialogs.Texts(TScriptedDialogs::TKind::Message),
              (std::vector<std::string>{"Please select a manufacturer at first.", "Some ingredients missing!",
                                        "Not collected: Missing", "Collected item not upgradable!",
                                        "Collected item not downgradable!"}))
        << "auto-manufacture finds the axe maker, whose ingredients are held, and says nothing";
}

TEST_F(MainWindow, NewCommandsAddToTheDesignAndNeedATemplateForCollectedItems) {
    Form->MenuItem13->trigger();
    EXPECT_EQ(Dialogs.Texts(TScriptedDialogs::TKind::Message),
              (std::vector<std::string>{"Failed to create collected item - add at least one item template"}));
    // The refused command leaves the design unchanged and unmodified.
    EXPECT_EQ(Form->Inventory()->CollectedItems()->Count(), 0);
    EXPECT_FALSE(Form->IsModified());

    Form->MenuItem10->trigger();
    Form->MenuItem10->trigger();
    Form->MenuItem11->trigger();
    Form->MenuItem12->trigger();
    Form->MenuItem13->trigger();
    TTarvaneInventory& design = *Form->Inventory();
    ASSERT_EQ(design.Groups()->Count(), 2);
    EXPECT_NE(design.Groups()->Items(0)->Id(), design.Groups()->Items(1)->Id());
    // rfind(prefix, 0) == 0 checks that the generated id starts with the prefix of its kind.
    EXPECT_EQ(design.Groups()->Items(0)->Id().rfind("Group-", 0), 0u);
    EXPECT_EQ(design.Manufacturers()->Items(0)->Id().rfind("Manufacturer-", 0), 0u);
    ASSERT_EQ(design.CollectedItems()->Count(), 1);
    // The new collected item takes the first template.
    EXPECT_EQ(design.CollectedItems()->Items(0)->Template(), design.ItemTemplates()->Items(0));
    EXPECT_EQ(design.CollectedItems()->Items(0)->Id().rfind("Collectable-", 0), 0u);
    EXPECT_TRUE(Form->IsModified());
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tarvane-app-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the pattern with unique characters and creates the
        // directory.
        FPath = mkdtemp(pattern.data());
    }
    // Removes the folder and everything saved in it when the test ends.
    ~TempFolder() { fs::remove_all(FPath); }
    std::string File(const char* AName) const { return (FPath / AName).string(); }

private:
    fs::path FPath;
};

TEST_F(MainWindow, SaveAsThenOpenGivesTheSameDesign) {
    TempFolder folder;
    ASSERT_TRUE(Form->OpenFile(kSample));
    EnterSandbox();
    Select(Form->TemplateSelector, "wood");
    Click(Form->Button1); // the sandbox copy is never saved
    Dialogs.AnswerFileName(folder.File("saved.iff"));
    Form->MenuItem3->trigger();
    ASSERT_TRUE(fs::exists(folder.File("saved.iff")));

    TForm1 second;
    Dialogs.AnswerFileName(folder.File("saved.iff"));
    second.MenuItem2->trigger();
    EXPECT_EQ(Saved(*second.Inventory()), Saved(*Form->Inventory()));
    // Quantity 6 confirms that the wood collected in the sandbox did not reach the saved file.
    EXPECT_EQ(second.Inventory()->FindFirstCollectedItem("wood")->Quantity(), 6);

    Dialogs.CancelFileDialog();
    second.MenuItem2->trigger();
    EXPECT_EQ(Saved(*second.Inventory()), Saved(*Form->Inventory())) << "a cancelled dialog changes nothing";
}

TEST_F(MainWindow, UnsavedChangesAreOfferedForSavingBeforeTheyAreLost) {
    TempFolder folder;
    Form->MenuItem10->trigger();
    ASSERT_TRUE(Form->IsModified());
    Dialogs.AnswerSaveChanges(TSaveChangesAnswer::Cancel);
    Form->MenuItem5->trigger();
    // Quit answered with Cancel keeps both the window and the unsaved change.
    EXPECT_TRUE(Form->isVisible()) << "Cancel keeps the window open";

    // Save goes through "Save as ..." for a design never saved; a cancelled save cancels the open.
    Dialogs.AnswerSaveChanges(TSaveChangesAnswer::Save);
    Dialogs.CancelFileDialog();
    Form->MenuItem2->trigger();
    // The open was abandoned: still modified, and still the one added group.
    EXPECT_TRUE(Form->IsModified());
    EXPECT_EQ(Form->Inventory()->Groups()->Count(), 1);

    Dialogs.AnswerSaveChanges(TSaveChangesAnswer::Save);
    Dialogs.AnswerFileName(folder.File("design.iff"));
    // The two file-name answers are used in order: the first by "Save as ...", the second by the
    // open that follows.
    Dialogs.AnswerFileName(kSample);
    Form->MenuItem2->trigger();
    EXPECT_FALSE(Form->IsModified());
    EXPECT_TRUE(fs::exists(folder.File("design.iff")));
    EXPECT_GE(Form->Inventory()->ItemTemplates()->Count(), 12);

    Form->MenuItem5->trigger();
    // The open cleared the modified state, so Quit closes the window without a dialog.
    EXPECT_FALSE(Form->isVisible()) << "nothing changed since the open: Quit asks nothing";
    EXPECT_EQ(Dialogs.Unanswered(), 0);
}

TEST_F(MainWindow, AFailedOpenShowsTheErrorAndKeepsTheDesign) {
    Form->MenuItem11->trigger();
    const std::string before = Saved(*Form->Inventory());
    // The added group marks the design modified, so the open first asks whether to save; Discard
    // lets it go on.
    Dialogs.AnswerSaveChanges(TSaveChangesAnswer::Discard);
    Dialogs.AnswerFileName(std::string(TARVANE_TEST_DATA_DIR) + "/no_declaration.iff");
    Form->MenuItem2->trigger();
    EXPECT_EQ(Dialogs.Texts(TScriptedDialogs::TKind::Error),
              (std::vector<std::string>{"missing \"inventory\" tag in xml"}));
    // The failed open leaves the design byte for byte as it was.
    EXPECT_EQ(Saved(*Form->Inventory()), before);
}

} // namespace
} // namespace tarvane
