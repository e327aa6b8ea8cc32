/*
 * Tests TInventoryEditorFrame, the inventory editor: its three tabs, the structure tree built from
 * an inventory, and the Add, Remove, Delete, Apply and double-click commands. Most tests use
 * EditorFrameFixture, which shows a host window over its own inventory, installs scripted dialogs
 * and counts the frame's modified notifications. A double-click loads an entry into the Edit tab's
 * field editors and list frames. Add also loads the new entry, but it keeps the Structure tab.
 * Removing or reloading entries must leave the Edit tab holding no entry, and a later click on it
 * then changes nothing. Confirm answers come from the scripted queue, and unscripted questions
 * count as closed.
 */
#include "ui/editor/editor_frame.h"

#include "editor_fixture.h"
#include "platform/random.h"
#include "sandbox_inventory.h"
#include "ui/editor/ingredients_frame.h"
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"
#include "ui/editor/visual_items_frame.h"
#include "ui/toolkit/dock_layout.h"
#include "ui/toolkit/pixmaps.h"

#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarvane {
namespace {

using testing::EditorFrameFixture;
using TKind = TScriptedDialogs::TKind;

// The five list frames of the Edit tab in their docking order.
std::vector<TTarvaneInventoryListFrame*> ListFrames(const TInventoryEditorFrame& AFrame) {
    return {AFrame.Translation(), AFrame.Params(), AFrame.Ingredients(), AFrame.Dependencies(), AFrame.ResultItems()};
}

// The entries the list frames hold, none included.
std::vector<const void*> ListFrameItems(const TInventoryEditorFrame& AFrame) {
    return {AFrame.Translation()->Item(), AFrame.Params()->Item(), AFrame.Ingredients()->Item(),
            AFrame.Dependencies()->Item(), AFrame.ResultItems()->Item()};
}

// ---- construction ----

TEST(EditorFrameConstruction, ThreeTabsWithIconsStructureShownFirst) {
    TInventoryEditorFrame frame;
    QTabWidget* tabs = frame.TabControl();
    // The tabs are Visuals, Structure and Edit in that order; Structure is current on
    // construction, and no entry is loaded.
    ASSERT_EQ(tabs->count(), 3);
    const std::vector<std::pair<QString, QSize>> expected = {
        {"Visuals", QSize(84, 40)}, {"Structure", QSize(84, 40)}, {"Edit", QSize(57, 40)}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i), expected[static_cast<size_t>(i)].first);
        // At least the given size; wider when the icon and text need it.
        const QSize size = tabs->tabBar()->tabRect(i).size();
        // The tab height is fixed at 40, while the width can grow past the minimum to fit the icon
        // and the text.
        EXPECT_EQ(size.height(), expected[static_cast<size_t>(i)].second.height()) << i;
        EXPECT_GE(size.width(), expected[static_cast<size_t>(i)].second.width()) << i;
        EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
    }
    EXPECT_EQ(tabs->widget(0), frame.TbItm_Visual());
    EXPECT_EQ(tabs->currentWidget(), frame.TbItm_TreeView());
    EXPECT_EQ(frame.Item(), nullptr);

    // The two 24 x 24 pictures: "file-tree" for Visuals and Structure, "pencil" for Edit.
    const TImageList& images = frame.ImageList1();
    ASSERT_EQ(images.Count(), 2);
    EXPECT_EQ(images.Source(0)->Name, "file-tree");
    EXPECT_EQ(images.Source(1)->Name, "pencil");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(images.Source(i)->Bitmap.Width(), 24);
        EXPECT_EQ(images.Source(i)->Bitmap.Height(), 24);
    }
    const QImage fileTree = ImageListPixmap(&images, 0).toImage();
    const QImage pencil = ImageListPixmap(&images, 1).toImage();
    EXPECT_NE(fileTree, pencil);
    // Visuals and Structure share the "file-tree" picture. Both icons are converted to one format
    // so that the comparison rests on pixels alone.
    EXPECT_EQ(tabs->tabIcon(0).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32),
              tabs->tabIcon(1).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32));
}

TEST(EditorFrameConstruction, EditTabButtonsAndHiddenListFramesInTheirOrder) {
    QWidget host;
    host.resize(800, 1000);
    auto* frame = new TInventoryEditorFrame(&host);
    // The frame docks itself as Client in the host it is created in.
    EXPECT_EQ(ChildLayoutOf(&host)->AlignOf(frame), TAlignLayout::Client);

    EXPECT_EQ(frame->Btn_Apply()->text(), "Apply");
    EXPECT_EQ(frame->Btn_Remove()->text(), "Delete");
    EXPECT_EQ(TInventoryEditorFrame::StyleLookup(frame->Btn_Remove()), "trashtoolbuttonbordered");
    EXPECT_EQ(TInventoryEditorFrame::StyleLookup(frame->RefreshButton()), "refreshtoolbutton");
    EXPECT_TRUE(frame->RefreshButton()->text().isEmpty());
    TChildLayout* edit = ChildLayoutOf(frame->TbItm_Edit());
    EXPECT_EQ(edit->AlignOf(frame->Btn_Apply()), TAlignLayout::MostBottom);
    // Apply is MostBottom with 16 on every side. Delete has no top margin, so it sits 16 below
    // nothing and 16 above Apply.
    EXPECT_EQ(edit->MarginsOf(frame->Btn_Apply()), QMargins(16, 16, 16, 16));
    EXPECT_EQ(edit->MarginsOf(frame->Btn_Remove()), QMargins(16, 0, 16, 16));
    EXPECT_EQ(frame->Btn_Apply()->height(), 32);

    ASSERT_EQ(frame->PopupMenu()->actions().size(), 2);
    EXPECT_EQ(frame->MenuAdd()->text(), "Add");
    EXPECT_EQ(frame->MenuRemove()->text(), "Remove");
    EXPECT_EQ(ChildLayoutOf(frame->TbItm_TreeView())->AlignOf(frame->ToolBar()), TAlignLayout::MostBottom);

    const std::vector<TTarvaneInventoryListFrame*> frames = ListFrames(*frame);
    // All five list frames share one scroll content widget. The field group is MostTop in it, and
    // the frames stack as Top below it.
    QWidget* content = frames.front()->parentWidget();
    TChildLayout* scroll = ChildLayoutOf(content);
    EXPECT_EQ(scroll->AlignOf(frame->Grp_Fields()), TAlignLayout::MostTop);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(frames[i]->isHidden()) << i;
        EXPECT_EQ(frames[i]->parentWidget(), content) << i;
        EXPECT_EQ(scroll->AlignOf(frames[i]), TAlignLayout::Top) << i;
        // Every list frame is indented 112 on the left and 12 on the right. Only the first adds 32
        // above itself to separate it from the field group.
        EXPECT_EQ(scroll->MarginsOf(frames[i]), QMargins(112, i == 0 ? 32 : 0, 12, 0)) << i;
    }
}

// ---- the tree ----

class EditorTreeTest : public EditorFrameFixture {};

TEST_F(EditorTreeTest, WithoutInventoryTheTreeIsEmptyAndCommandsDoNothing) {
    // With no inventory, the add and remove handlers return before showing any dialog or reporting
    // a change.
    FFrame->SetInventory(nullptr);
    EXPECT_EQ(FFrame->TreeView()->topLevelItemCount(), 0);
    FFrame->MenuAddClick();
    FFrame->MenuRemoveClick();
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(FModified, 0);
}

TEST_F(EditorTreeTest, EmptyInventoryShowsRootAndFourExpandedCategories) {
    FFrame->SetInventory(&FInventory);
    QTreeWidget* tree = FFrame->TreeView();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Inventory");
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 4);
    const QStringList categories = {"Groups", "Templates", "Manufacturers", "Items"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root->child(i)->text(0), categories[i]);
        EXPECT_EQ(root->child(i)->childCount(), 0);
        EXPECT_TRUE(root->child(i)->isExpanded());
        // Category nodes carry no entry, and NodeEntry is how the commands tell a category from an
        // entry.
        EXPECT_EQ(TInventoryEditorFrame::NodeEntry(root->child(i)), nullptr);
    }
}

TEST_F(EditorTreeTest, EntryNodesNameIdAndClassAndShowTheirTemplatesPictures) {
    testing::TSandboxInventory sandbox;
    TTarvaneInventory& inventory = sandbox.Inventory;
    TTarvaneInventoryManufacturer* forge = inventory.AddManufacturer("Forge");
    forge->AddResultItem(sandbox.Arrow, 1);
    TTarvaneInventoryManufacturer* idle = inventory.AddManufacturer("Idle");
    FFrame->SetInventory(&inventory);

    QTreeWidgetItem* root = FFrame->TreeView()->topLevelItem(0);
    auto texts = [](QTreeWidgetItem* ACategory) {
        QStringList result;
        for (int i = 0; i < ACategory->childCount(); ++i)
            result << ACategory->child(i)->text(0);
        return result;
    };
    EXPECT_EQ(texts(root->child(0)),
              QStringList({"Weapons (TTarvaneInventoryGroup)", "Potions (TTarvaneInventoryGroup)"}));
    EXPECT_EQ(texts(root->child(1)),
              QStringList({"Sword (TTarvaneInventoryItemTemplate)", "Arrow (TTarvaneInventoryItemTemplate)",
                           "Potion (TTarvaneInventoryItemTemplate)", "Stone (TTarvaneInventoryItemTemplate)"}));
    EXPECT_EQ(texts(root->child(2)),
              QStringList({"Forge (TTarvaneInventoryManufacturer)", "Idle (TTarvaneInventoryManufacturer)"}));
    // The Items category has one node per collected item in the sandbox, whatever their ids.
    EXPECT_EQ(root->child(3)->childCount(), inventory.CollectedItems()->Count());
    EXPECT_EQ(TInventoryEditorFrame::NodeEntry(root->child(1)->child(2)), sandbox.Potion);

    // The picture of each node: its colour, or none.
    auto color = [this](const TTarvaneInventoryCustomItem* AEntry) -> QColor {
        const QIcon icon = NodeOf(AEntry)->icon(0);
        if (icon.isNull())
            return QColor();
        // The centre pixel of the 16 x 16 icon stands for its single colour. A null icon maps to
        // an invalid QColor, which the checks below read as "no picture".
        return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    EXPECT_EQ(color(sandbox.Sword), red);
    EXPECT_EQ(color(sandbox.Stone), blue);
    EXPECT_FALSE(color(sandbox.Potion).isValid());  // image index -1
    EXPECT_EQ(color(sandbox.Arrows), green);        // its template's picture
    EXPECT_FALSE(color(sandbox.Orphan).isValid());  // no template
    EXPECT_EQ(color(forge), green);                 // its first result item's template's
    EXPECT_FALSE(color(idle).isValid());            // no result items
    EXPECT_FALSE(color(sandbox.Weapons).isValid()); // groups have none
}

TEST_F(EditorTreeTest, RefreshFollowsChangedVisualItems) {
    testing::TSandboxInventory sandbox;
    sandbox.Sword->SetImageIndex(3);
    FFrame->SetInventory(&sandbox.Inventory);
    // The image index points past the visual items the tree knows of, so the node has no picture
    // yet.
    EXPECT_TRUE(NodeOf(sandbox.Sword)->icon(0).isNull());

    sandbox.Inventory.AddVisualItem(-1, "picture-3", "0", "0", "0", "");
    // Refresh rebuilds the pictures from the changed visual items. It is not an edit, so no
    // modification is reported.
    QTest::mouseClick(FFrame->RefreshButton(), Qt::LeftButton);
    EXPECT_FALSE(NodeOf(sandbox.Sword)->icon(0).isNull());
    EXPECT_EQ(FModified, 0);
}

TEST_F(EditorTreeTest, DoubleClickLoadsAnEntryButNotACategory) {
    TTarvaneInventoryGroup* group = FInventory.AddGroup("Tools");
    FFrame->SetInventory(&FInventory);

    // A category node loads nothing, and the Structure tab stays current.
    DoubleClick(Node("Groups"));
    EXPECT_EQ(FFrame->Item(), nullptr);
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());

    // An entry node loads into the Edit tab, switches to that tab and builds the field editors.
    DoubleClick(NodeOf(group));
    EXPECT_EQ(FFrame->Item(), group);
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_Edit());
    EXPECT_FALSE(FieldEditors().empty());
}

// ---- Add ----

class EditorAddTest : public EditorFrameFixture {
protected:
    void SetUp() override { FFrame->SetInventory(&FInventory); }
};

TEST_F(EditorAddTest, AddCreatesAnEntryOfTheSelectedCategoryAndLoadsIt) {
    struct TCase {
        std::string Category;
        std::string Prefix;
        const TTarvaneOwnedCollection* Collection;
    };
    // The Templates case runs before Items, so by the time an item is added, the loop has already
    // created a template.
    const std::vector<TCase> cases = {
        {"Groups", "Group-", FInventory.Groups()},
        {"Templates", "Template-", FInventory.ItemTemplates()},
        {"Manufacturers", "Manufacturer-", FInventory.Manufacturers()},
        {"Items", "Collectable-", FInventory.CollectedItems()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Category);
        const int modified = FModified;
        Add(Node(c.Category));
        ASSERT_EQ(c.Collection->Count(), 1);
        auto* added = dynamic_cast<TTarvaneInventoryCustomItem*>(c.Collection->GetItem(0));
        ASSERT_NE(added, nullptr);
        // New ids are the category prefix followed by a number from 0 to 9999.
        EXPECT_EQ(added->Id().rfind(c.Prefix, 0), 0u) << added->Id();
        const int number = std::stoi(added->Id().substr(c.Prefix.size()));
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 9999);
        EXPECT_NE(NodeOf(added), nullptr);
        EXPECT_EQ(FFrame->Item(), added);
        EXPECT_FALSE(FieldEditors().empty());
        // Unlike a double-click, Add loads the new entry but stays on the Structure tab. Each Add
        // reports exactly one modification.
        EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());
        EXPECT_EQ(FModified, modified + 1);
    }
    // The collected item took the first template ever added.
    EXPECT_EQ(FInventory.CollectedItems()->Items(0)->Template(), FInventory.ItemTemplates()->Items(0));
    EXPECT_TRUE(FDialogs.Calls().empty());
}

TEST_F(EditorAddTest, NewCollectedItemHasNoTemplateWhenTheFirstTemplateIsGone) {
    TTarvaneInventoryItemTemplate* first = FInventory.AddItemTemplate("First");
    FInventory.AddItemTemplate("Second");
    // After this, "Second" is the only template, but the new collected item still gets none. The
    // default is the first template ever added, not the first one remaining.
    FInventory.RemoveItemTemplate(first);
    // The inventory was changed directly, so the tree is rebuilt by hand before its nodes are
    // looked up.
    FFrame->UpdateTreeView();

    Add(Node("Items"));
    ASSERT_EQ(FInventory.CollectedItems()->Count(), 1);
    TTarvaneInventoryCollectable* item = FInventory.CollectedItems()->Items(0);
    EXPECT_EQ(item->Template(), nullptr);
    EXPECT_TRUE(NodeOf(item)->icon(0).isNull());
}

TEST_F(EditorAddTest, AddOnAnEntryNodeRefusesWithTheMessageOfItsKind) {
    TTarvaneInventoryItemTemplate* itemTemplate = FInventory.AddItemTemplate("T");
    const std::vector<std::pair<TTarvaneInventoryCustomItem*, std::string>> cases = {
        {FInventory.AddGroup("G"), "Please select the \"Groups\" category to add a new group!"},
        {itemTemplate, "Please select the \"Templates\" category to add a new item template!"},
        {FInventory.AddManufacturer("M"), "Please select the \"Manufacturers\" category to add a new manufacturer!"},
        {FInventory.Collect("T"), "Please select the \"Items\" category to add a new collected item!"},
    };
    // The entries were added straight to the inventory, so the tree must be rebuilt before NodeOf
    // can find them.
    FFrame->UpdateTreeView();
    for (const auto& [entry, message] : cases) {
        // Reset clears the previous iteration's recorded messages, so each case sees only its own
        // message.
        FDialogs.Reset();
        Add(NodeOf(entry));
        EXPECT_EQ(FDialogs.Texts(TKind::Message), std::vector<std::string>{message});
    }
    // The refused Adds created nothing, and they reported no change.
    EXPECT_EQ(FInventory.Groups()->Count() + FInventory.ItemTemplates()->Count() + FInventory.Manufacturers()->Count() +
                  FInventory.CollectedItems()->Count(),
              4);
    EXPECT_EQ(FModified, 0);
}

TEST_F(EditorAddTest, AddOnTheRootDoesNothing) {
    // The root is neither a category nor an entry, so Add does nothing and shows no message.
    Add(Node("Inventory"));
    EXPECT_EQ(FInventory.Groups()->Count() + FInventory.ItemTemplates()->Count() + FInventory.Manufacturers()->Count() +
                  FInventory.CollectedItems()->Count(),
              0);
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(FModified, 0);
}

TEST_F(EditorAddTest, NewEntriesNeverShareAnIdentifier) {
    // 300 numbers drawn from 10,000 repeat one with a probability above 98 % unless used ones are
    // drawn again.
    SetRandomSeed(7);
    for (int i = 0; i < 300; ++i)
        Add(Node("Groups"));
    std::set<std::string> ids;
    for (TTarvaneInventoryGroup* group : *FInventory.Groups())
        ids.insert(group->Id());
    EXPECT_EQ(ids.size(), 300u);
}

// ---- Remove (tree) and Delete (Edit tab) ----

class EditorRemoveTest : public EditorFrameFixture {
protected:
    // Links the entries to one another: the template belongs to the group, the manufacturer uses
    // the template as an ingredient and Other as a result, and the collected item is of template
    // T. Removing one entry must then also clean up its links.
    void SetUp() override {
        FGroup = FInventory.AddGroup("G");
        FTemplate = FInventory.AddItemTemplate("T");
        FTemplate->SetGroup(FGroup);
        FOther = FInventory.AddItemTemplate("Other");
        FManufacturer = FInventory.AddManufacturer("M");
        FManufacturer->AddIngredient(FTemplate, 1);
        FManufacturer->AddResultItem(FOther, 1);
        FItem = FInventory.Collect("T");
        FFrame->SetInventory(&FInventory);
    }

    struct TCase {
        // Each lambda returns a pointer into the current fixture, because the tests rebuild the
        // entries and the pointers change.
        std::function<TTarvaneInventoryCustomItem*(EditorRemoveTest&)> Entry;
        std::string TreeQuestion;
        std::string DeleteQuestion;
        // The entry's collection holds it no more.
        std::function<bool(EditorRemoveTest&)> Removed;
    };
    static std::vector<TCase> Cases() {
        return {
            {[](EditorRemoveTest& T) -> TTarvaneInventoryCustomItem* { return T.FGroup; },
             "Would you really like to delete this group?\r\n(Caution: all links from templates will be removed!)",
             "Would you really like to delete this group?\r\n(Caution: all links from templates will be removed!)",
             [](EditorRemoveTest& T) { return !T.FInventory.FindGroup("G") && !T.FTemplate->Group(); }},
            {[](EditorRemoveTest& T) -> TTarvaneInventoryCustomItem* { return T.FTemplate; },
             "Would you really like to delete this item template?\r\n(Caution: all links from templates and "
             "manufacturers will be removed!)",
             "Would you really like to delete this template?\r\n(Caution: all collected items of that type will be "
             "dropped!)",
             [](EditorRemoveTest& T) {
                 // Removing the template also drops its collected item and the manufacturer's
                 // ingredient that refers to it.
                 return !T.FInventory.FindItemTemplate("T") && T.FInventory.CollectedItems()->Count() == 0 &&
                        T.FManufacturer->Ingredients()->Count() == 0;
             }},
            {[](EditorRemoveTest& T) -> TTarvaneInventoryCustomItem* { return T.FManufacturer; },
             "Would you really like to delete this manufacturer?", "Would you really like to delete this manufacturer?",
             [](EditorRemoveTest& T) { return !T.FInventory.FindManufacturer("M"); }},
            {[](EditorRemoveTest& T) -> TTarvaneInventoryCustomItem* { return T.FItem; },
             "Would you really like to drop this collected item?",
             "Would you really like to delete this collected item?",
             [](EditorRemoveTest& T) { return T.FInventory.CollectedItems()->Count() == 0; }},
        };
    }

    int EntryCount() const {
        return FInventory.Groups()->Count() + FInventory.ItemTemplates()->Count() +
               FInventory.Manufacturers()->Count() + FInventory.CollectedItems()->Count();
    }
    // Nothing on the Edit tab refers to an entry any more.
    void ExpectEditTabLetGo() const {
        EXPECT_EQ(FFrame->Item(), nullptr);
        EXPECT_TRUE(FieldEditors().empty());
        for (TTarvaneInventoryListFrame* frame : ListFrames(*FFrame))
            EXPECT_TRUE(frame->isHidden());
        for (const void* item : ListFrameItems(*FFrame))
            EXPECT_EQ(item, nullptr);
    }

    TTarvaneInventoryGroup* FGroup;
    TTarvaneInventoryItemTemplate* FTemplate;
    TTarvaneInventoryItemTemplate* FOther;
    TTarvaneInventoryManufacturer* FManufacturer;
    TTarvaneInventoryCollectable* FItem;
};

TEST_F(EditorRemoveTest, TreeRemoveAsksByKindAndRemovesOnlyOnYes) {
    for (const TCase& c : Cases()) {
        // Each case starts from a fresh inventory. Calling SetUp again re-adds the linked entries
        // and rebuilds the tree.
        FInventory.Clear();
        SetUp();
        FModified = 0;
        const int before = EntryCount();
        TTarvaneInventoryCustomItem* entry = c.Entry(*this);
        const std::string node = NodeOf(entry)->text(0).toStdString();
        SCOPED_TRACE(node);

        FDialogs.Reset();
        FDialogs.AnswerConfirm(TDialogAnswer::No);
        // Answered No: the question is recorded with the tree's wording, and nothing is removed.
        Remove(NodeOf(entry));
        EXPECT_EQ(FDialogs.Texts(TKind::Confirm), std::vector<std::string>{c.TreeQuestion});
        EXPECT_EQ(EntryCount(), before);

        // With no script left, the question is answered Cancel, which also removes nothing.
        Remove(NodeOf(entry)); // unscripted: the question is closed without an answer
        EXPECT_EQ(EntryCount(), before);
        EXPECT_EQ(FModified, 0);

        FDialogs.AnswerConfirm(TDialogAnswer::Yes);
        Remove(NodeOf(entry));
        EXPECT_TRUE(c.Removed(*this));
        EXPECT_EQ(Node(node), nullptr);
        // Only the removal answered Yes reports a modification.
        EXPECT_EQ(FModified, 1);
    }
}

TEST_F(EditorRemoveTest, TreeRemoveRefusesCategoriesAndTheRoot) {
    for (const char* text : {"Inventory", "Groups", "Templates", "Manufacturers", "Items"}) {
        FDialogs.Reset();
        Remove(Node(text));
        // The root and every category get the same refusal, and nothing is removed.
        EXPECT_EQ(FDialogs.Texts(TKind::Message), std::vector<std::string>{"It is not allowed to delete a category!"});
    }
    EXPECT_EQ(EntryCount(), 5);
}

TEST_F(EditorRemoveTest, DeleteButtonAsksByKindRemovesOnYesAndShowsTheStructure) {
    for (const TCase& c : Cases()) {
        FInventory.Clear();
        SetUp();
        FModified = 0;
        const int before = EntryCount();
        TTarvaneInventoryCustomItem* entry = c.Entry(*this);
        const std::string node = NodeOf(entry)->text(0).toStdString();
        SCOPED_TRACE(node);
        // Loads the entry so that the Edit tab's Delete button has something to delete.
        DoubleClick(NodeOf(entry));
        ASSERT_EQ(FFrame->Item(), entry);

        // No, or closing the question, abandons the whole command.
        FDialogs.Reset();
        FDialogs.AnswerConfirm(TDialogAnswer::No);
        ClickDelete();
        // The second click finds no script and is closed; both attempts show the Delete wording,
        // which differs from the tree's wording for templates and collected items.
        ClickDelete();
        EXPECT_EQ(FDialogs.Texts(TKind::Confirm), (std::vector<std::string>{c.DeleteQuestion, c.DeleteQuestion}));
        EXPECT_EQ(EntryCount(), before);
        // A refused Delete keeps the entry loaded and stays on the Edit tab.
        EXPECT_EQ(FFrame->Item(), entry);
        EXPECT_EQ(ActiveTab(), FFrame->TbItm_Edit());

        FDialogs.AnswerConfirm(TDialogAnswer::Yes);
        ClickDelete();
        EXPECT_TRUE(c.Removed(*this));
        ExpectEditTabLetGo();
        // A confirmed Delete empties the Edit tab and switches back to the Structure tab.
        EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());
        EXPECT_EQ(Node(node), nullptr);
        EXPECT_EQ(FModified, 1);
    }
}

TEST_F(EditorRemoveTest, DeleteWithNothingLoadedAsksNothingAndShowsTheStructure) {
    FFrame->TabControl()->setCurrentWidget(FFrame->TbItm_Edit());
    // With nothing loaded, Delete skips the question and only returns to the Structure tab.
    ClickDelete();
    EXPECT_TRUE(FDialogs.Calls().empty());
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());
    EXPECT_EQ(EntryCount(), 5);
}

TEST_F(EditorRemoveTest, RemovingTheLoadedEntryFromTheTreeEmptiesTheEditTab) {
    DoubleClick(NodeOf(FManufacturer));
    // The manufacturer is now held by its Ingredients list frame as well as by the frame itself.
    EXPECT_EQ(FFrame->Ingredients()->Item(), FManufacturer);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Remove(NodeOf(FManufacturer));
    ExpectEditTabLetGo();
    // A later click on the Edit tab reaches nothing.
    ClickApply();
    ClickDelete();
    QTest::mouseClick(FFrame->Ingredients()->Btn_Refresh(), Qt::LeftButton);
    EXPECT_EQ(FInventory.Manufacturers()->Count(), 0);
}

TEST_F(EditorRemoveTest, RemovingATemplateLetsGoOfItsLoadedCollectedItem) {
    DoubleClick(NodeOf(FItem));
    ASSERT_EQ(FFrame->Params()->Item(), FItem);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    // The loaded collected item is dropped as a side effect of removing its template, and the Edit
    // tab must still let it go.
    Remove(NodeOf(FTemplate)); // drops the collected item with it
    ASSERT_EQ(FInventory.CollectedItems()->Count(), 0);
    ExpectEditTabLetGo();
    ClickApply();
    ClickDelete();
}

TEST_F(EditorRemoveTest, HiddenListFramesHoldNoEntryThatCanBeRemoved) {
    DoubleClick(NodeOf(FManufacturer));
    // Loading the group hides the manufacturer's list frames, which then hold no entry or only the
    // group.
    DoubleClick(NodeOf(FGroup)); // hides the manufacturer's frames
    for (TTarvaneInventoryListFrame* frame : {static_cast<TTarvaneInventoryListFrame*>(FFrame->Ingredients()),
                                              static_cast<TTarvaneInventoryListFrame*>(FFrame->Dependencies()),
                                              static_cast<TTarvaneInventoryListFrame*>(FFrame->ResultItems())})
        EXPECT_TRUE(frame->isHidden());
    for (const void* item : ListFrameItems(*FFrame))
        EXPECT_TRUE(item == nullptr || item == FGroup);

    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Remove(NodeOf(FManufacturer));
    // Removing an entry other than the loaded one keeps the group loaded, and Apply still writes
    // to it.
    EXPECT_EQ(FFrame->Item(), FGroup);
    ClickApply();
    EXPECT_EQ(FInventory.FindGroup("G"), FGroup);
}

TEST_F(EditorRemoveTest, ReplacingTheInventorysContentsLetsGoOfTheLoadedEntry) {
    DoubleClick(NodeOf(FManufacturer));
    TMemoryStream stream;
    FInventory.SaveToStream(&stream);
    stream.SetPosition(0);
    // The reload replaces every entry object. The two update calls below stand in for the host's
    // refresh, after which the Edit tab holds nothing.
    FInventory.LoadFromStream(&stream); // the host then refreshes
    FFrame->UpdateVisualItems();
    FFrame->UpdateTreeView();
    ExpectEditTabLetGo();
    ClickApply();
    // The manufacturer comes back as a new object with the same id, and the rebuilt tree shows it.
    EXPECT_NE(NodeOf(FInventory.FindManufacturer("M")), nullptr);
}

TEST_F(EditorRemoveTest, ApplyWithNothingLoadedOnlyEmptiesTheEditTab) {
    FFrame->TabControl()->setCurrentWidget(FFrame->TbItm_Edit());
    ClickApply();
    // Unlike Delete, Apply with nothing loaded stays on the Edit tab and reports no change.
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_Edit());
    EXPECT_TRUE(FieldEditors().empty());
    EXPECT_EQ(FModified, 0);
}

// ---- the editor's other operations ----

TEST_F(EditorRemoveTest, LoadingNoEntryHidesTheFrameAndAnEntryShowsItAgain) {
    FFrame->LoadItemToEdit(nullptr);
    // Loading no entry hides the whole frame, and loading an entry shows it again without
    // switching to the Edit tab.
    EXPECT_TRUE(FFrame->isHidden());
    FFrame->LoadItemToEdit(FGroup);
    EXPECT_FALSE(FFrame->isHidden());
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());
}

TEST_F(EditorRemoveTest, ListFrameChangesReportTheDesignModified) {
    DoubleClick(NodeOf(FManufacturer));
    FFrame->Ingredients()->AddIngredient(FOther, 2);
    FFrame->Translation()->AddTranslation("en-us", "Forge");
    // Every change made through a list frame reports one modification, and the ingredient is added
    // next to the existing one.
    EXPECT_EQ(FModified, 2);
    EXPECT_EQ(FManufacturer->Ingredients()->Count(), 2);

    // The five answers fill the visual-item input dialog opened by the Visuals frame's Add button.
    FDialogs.AnswerInput({"Pic", "a.png", "b.png", "c.png", "m.obj"});
    QTest::mouseClick(FFrame->Visuals()->Btn_Add(), Qt::LeftButton);
    EXPECT_EQ(FInventory.VisualItems()->Count(), 1);
    EXPECT_EQ(FModified, 3);
}

} // namespace
} // namespace tarvane
