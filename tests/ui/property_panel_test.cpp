/*
 * Tests the editor frame's property tab through EditorFrameFixture. SetUp builds two groups, two
 * item templates, a manufacturer and one collected item of "Sword", then gives the inventory to
 * the frame. Edit loads an entry the way a tree double-click does. The fixture's Editor<T>,
 * FieldTags, FieldEditors and ClickApply find and drive the field editors by their tag. The tests
 * cover which editors and list frames each kind of entry gets, how they are laid out, what they
 * show, and what Apply writes back, including references to entries removed in the meantime. A
 * parameterised suite checks that the Data editor follows the kind of value the entry holds.
 */
#include "ui/editor/editor_frame.h"

#include "editor_fixture.h"
#include "ui/editor/field_editors.h"
#include "ui/editor/ingredients_frame.h"
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"
#include "ui/toolkit/dock_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <string>
#include <vector>

namespace tarvane {
namespace {

using testing::EditorFrameFixture;

class PropertyPanelTest : public EditorFrameFixture {
protected:
    // Insertion order sets the combo order: Weapons before Tools, Sword before Sabre. The tests
    // index combos by that order.
    void SetUp() override {
        FGroup = FInventory.AddGroup("Weapons");
        FOtherGroup = FInventory.AddGroup("Tools");
        FTemplate = FInventory.AddItemTemplate("Sword");
        FUpgrade = FInventory.AddItemTemplate("Sabre");
        FManufacturer = FInventory.AddManufacturer("Forge");
        FItem = FInventory.CollectedItems()->Add();
        FItem->SetId("Sword-1");
        FItem->SetTemplate(FTemplate);
        FFrame->SetInventory(&FInventory);
    }

    // The list frames shown, by name, in the order they stand on the tab from the top.
    std::vector<std::string> ShownFrames() const {
        // Listed in the expected top-to-bottom order. Each visible frame must start below the
        // previous visible one's bottom, beginning from the fields group.
        const std::vector<std::pair<std::string, QWidget*>> frames = {{"translations", FFrame->Translation()},
                                                                      {"parameters", FFrame->Params()},
                                                                      {"ingredients", FFrame->Ingredients()},
                                                                      {"dependencies", FFrame->Dependencies()},
                                                                      {"result items", FFrame->ResultItems()}};
        std::vector<std::string> shown;
        int lastTop = FFrame->Grp_Fields()->geometry().bottom();
        for (const auto& [name, frame] : frames) {
            if (frame->isHidden())
                continue;
            EXPECT_GT(frame->y(), lastTop) << name << " stands below the one before";
            lastTop = frame->geometry().bottom();
            shown.push_back(name);
        }
        return shown;
    }

    // Loads the entry as a double-click does.
    void Edit(TTarvaneInventoryCustomItem* AEntry) { DoubleClick(NodeOf(AEntry)); }

    TTarvaneInventoryGroup* FGroup;
    TTarvaneInventoryGroup* FOtherGroup;
    TTarvaneInventoryItemTemplate* FTemplate;
    TTarvaneInventoryItemTemplate* FUpgrade;
    TTarvaneInventoryManufacturer* FManufacturer;
    TTarvaneInventoryCollectable* FItem;
};

// Every field editor row takes 40 pixels of group height: 32 for the editor plus 4 above and 4
// below. The group's 4 editors give 160, the template's 10 give 400 and the collected item's 5
// give 200.
TEST_F(PropertyPanelTest, EachKindOfEntryShowsItsFieldEditorsAndFramesInOrder) {
    struct TCase {
        TTarvaneInventoryCustomItem* Entry;
        std::vector<std::string> Tags;
        int Height;
        std::vector<std::string> Frames;
    };
    const std::vector<TCase> cases = {
        {FGroup, {"MaxQuantity", "MaxWeight", "Id", "Enabled"}, 160, {"translations"}},
        {FTemplate,
         {"Group", "MaxQuantity", "Weight", "MaxWeight", "IsPooled", "UpgradeItem", "DowngradeItem", "ImageIndex", "Id",
          "Enabled"},
         400,
         {"translations", "parameters", "dependencies"}},
        {FItem, {"Template", "Quantity", "Weight", "Id", "Enabled"}, 200, {"translations", "parameters"}},
        {FManufacturer,
         {"Kind", "TimeNeeded", "Id", "Enabled"},
         160,
         {"translations", "ingredients", "dependencies", "result items"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Entry->ClassName());
        Edit(c.Entry);
        EXPECT_EQ(FieldTags(), c.Tags);
        EXPECT_EQ(FFrame->Grp_Fields()->height(), c.Height);
        // The fields group is docked with a 16-pixel top margin in its parent's layout.
        EXPECT_EQ(ChildLayoutOf(FFrame->Grp_Fields()->parentWidget())->MarginsOf(FFrame->Grp_Fields()).top(), 16);
        EXPECT_EQ(ShownFrames(), c.Frames);
    }
    // The frames shown hold the entry loaded last.
    EXPECT_EQ(FFrame->Ingredients()->Item(), FManufacturer);
    EXPECT_EQ(FFrame->ResultItems()->Item(), FManufacturer);
    EXPECT_EQ(FFrame->Translation()->Item(), FManufacturer);
}

// The 112-pixel left margin leaves room for a 92-pixel caption whose right edge meets the editor's
// left edge. The caption sits 4 pixels below the editor's top and is 24 pixels tall.
TEST_F(PropertyPanelTest, FieldEditorsAreDockedWithTheirCaptionInTheLeftMargin) {
    Edit(FTemplate);
    TChildLayout* layout = ChildLayoutOf(FFrame->Grp_Fields());
    for (QWidget* editor : FieldEditors()) {
        const std::string tag = TagString(editor);
        SCOPED_TRACE(tag);
        EXPECT_EQ(layout->AlignOf(editor), TAlignLayout::Top);
        EXPECT_EQ(layout->MarginsOf(editor), QMargins(112, 4, 12, 4));
        EXPECT_EQ(editor->height(), 32);
        EXPECT_TRUE(editor->isEnabled());
        TAttachedLabel* caption = CaptionLabelOf(editor);
        if (qobject_cast<QCheckBox*>(editor)) {
            // A check box names itself.
            EXPECT_EQ(caption, nullptr);
            EXPECT_EQ(qobject_cast<QCheckBox*>(editor)->text().toStdString(), tag);
            continue;
        }
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text().toStdString(), tag);
        EXPECT_EQ(caption->geometry(), QRect(editor->x() - 92, editor->y() + 4, 92, 24));
        EXPECT_TRUE(caption->isVisible());
    }
}

// The Group combo lists groups in inventory order, so Tools is index 1. An unset downgrade
// reference shows as index -1. Integer editors span the full int32 range, and the weight editor
// spans about the float range with two decimals.
TEST_F(PropertyPanelTest, EditorsShowTheEntrysValues) {
    FTemplate->SetGroup(FOtherGroup);
    FTemplate->SetMaxQuantity(7);
    FTemplate->SetWeight(-1.25f);
    FTemplate->SetIsPooled(false);
    FTemplate->SetUpgradeItem(FUpgrade);
    FTemplate->SetImageIndex(3);
    Edit(FTemplate);

    QComboBox* group = Editor<QComboBox>("Group");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->count(), 2);
    EXPECT_EQ(group->itemText(0), "Weapons");
    EXPECT_EQ(group->itemText(1), "Tools");
    EXPECT_EQ(group->currentIndex(), 1);
    QComboBox* upgrade = Editor<QComboBox>("UpgradeItem");
    ASSERT_NE(upgrade, nullptr);
    // Every template, the entry itself included.
    ASSERT_EQ(upgrade->count(), 2);
    EXPECT_EQ(upgrade->itemText(0), "Sword");
    EXPECT_EQ(upgrade->currentText(), "Sabre");
    EXPECT_EQ(Editor<QComboBox>("DowngradeItem")->currentIndex(), -1);
    EXPECT_EQ(Editor<QSpinBox>("MaxQuantity")->value(), 7);
    EXPECT_EQ(Editor<QSpinBox>("MaxQuantity")->minimum(), -2147483647 - 1);
    EXPECT_EQ(Editor<QSpinBox>("MaxQuantity")->maximum(), 2147483647);
    EXPECT_EQ(Editor<QSpinBox>("ImageIndex")->value(), 3);
    QDoubleSpinBox* weight = Editor<QDoubleSpinBox>("Weight");
    ASSERT_NE(weight, nullptr);
    EXPECT_DOUBLE_EQ(weight->value(), -1.25);
    EXPECT_EQ(weight->decimals(), 2);
    EXPECT_DOUBLE_EQ(weight->minimum(), -3.4e38);
    EXPECT_DOUBLE_EQ(weight->maximum(), 3.4e38);
    EXPECT_FALSE(Editor<QCheckBox>("IsPooled")->isChecked());
    EXPECT_TRUE(Editor<QCheckBox>("Enabled")->isChecked());
    EXPECT_EQ(Editor<QLineEdit>("Id")->text(), "Sword");

    // The kind combo lists the three enumerators in declaration order, so Upgrading is index 1.
    FManufacturer->SetKind(TManufacturingProcessKind::Upgrading);
    Edit(FManufacturer);
    QComboBox* kind = Editor<QComboBox>("Kind");
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->count(), 3);
    EXPECT_EQ(kind->itemText(0), "NewItem");
    EXPECT_EQ(kind->itemText(1), "Upgrading");
    EXPECT_EQ(kind->itemText(2), "Downgrading");
    EXPECT_EQ(kind->currentIndex(), 1);
}

TEST_F(PropertyPanelTest, ApplyWritesTheEditedFieldsAndShowsTheStructure) {
    Edit(FTemplate);
    QLineEdit* id = Editor<QLineEdit>("Id");
    id->clear();
    // Typed key by key, as a user would enter it.
    QTest::keyClicks(id, "Longsword");
    Editor<QSpinBox>("MaxQuantity")->setValue(3);
    Editor<QDoubleSpinBox>("Weight")->setValue(-2.5); // negative values can be entered
    Editor<QDoubleSpinBox>("MaxWeight")->setValue(0);
    QCheckBox* pooled = Editor<QCheckBox>("IsPooled");
    // Clicking at x 8 hits the box itself, so IsPooled toggles from checked to unchecked.
    QTest::mouseClick(pooled, Qt::LeftButton, Qt::NoModifier, QPoint(8, pooled->height() / 2)); // on its box
    Editor<QCheckBox>("Enabled")->setChecked(false);
    Editor<QComboBox>("Group")->setCurrentIndex(0);
    Editor<QComboBox>("UpgradeItem")->setCurrentIndex(1);
    // Index 0 of the templates is Sword, so the template becomes its own downgrade.
    Editor<QComboBox>("DowngradeItem")->setCurrentIndex(0);
    Editor<QSpinBox>("ImageIndex")->setValue(2);
    ClickApply();

    EXPECT_EQ(FTemplate->Id(), "Longsword");
    EXPECT_EQ(FTemplate->MaxQuantity(), 3);
    EXPECT_EQ(FTemplate->Weight(), -2.5f);
    EXPECT_EQ(FTemplate->MaxWeight(), 0.0f);
    EXPECT_FALSE(FTemplate->IsPooled());
    EXPECT_FALSE(FTemplate->Enabled());
    EXPECT_EQ(FTemplate->Group(), FGroup);
    EXPECT_EQ(FTemplate->UpgradeItem(), FUpgrade);
    EXPECT_EQ(FTemplate->DowngradeItem(), FTemplate);
    EXPECT_EQ(FTemplate->ImageIndex(), 2);
    // One Apply gives exactly one modification notice, although ten fields changed.
    EXPECT_EQ(FModified, 1);

    // The tab is emptied, the entry stays loaded and the tree shows the new name.
    EXPECT_TRUE(FieldEditors().empty());
    EXPECT_EQ(FFrame->Item(), FTemplate);
    EXPECT_EQ(ActiveTab(), FFrame->TbItm_TreeView());
    // Tree nodes are named "Id (ClassName)", so the renamed template appears under its new Id.
    EXPECT_NE(Node("Longsword (TTarvaneInventoryItemTemplate)"), nullptr);

    // Manufacturer kind and time, collected item template and quantity, group bounds.
    Edit(FManufacturer);
    Editor<QComboBox>("Kind")->setCurrentIndex(2);
    Editor<QSpinBox>("TimeNeeded")->setValue(2500);
    ClickApply();
    EXPECT_EQ(FManufacturer->Kind(), TManufacturingProcessKind::Downgrading);
    EXPECT_EQ(FManufacturer->TimeNeeded(), 2500);
    Edit(FItem);
    Editor<QComboBox>("Template")->setCurrentIndex(1);
    Editor<QSpinBox>("Quantity")->setValue(4);
    ClickApply();
    EXPECT_EQ(FItem->Template(), FUpgrade);
    EXPECT_EQ(FItem->Quantity(), 4);
    Edit(FGroup);
    Editor<QSpinBox>("MaxQuantity")->setValue(12);
    Editor<QLineEdit>("Id")->clear();
    ClickApply();
    EXPECT_EQ(FGroup->MaxQuantity(), 12);
    EXPECT_EQ(FGroup->Id(), ""); // an empty identifier is stored as typed
}

// Only editors whose shown value differs from the one shown at load write back. 0.125 displays as
// 0.13, and 1e-30 as 0.00. Both survive Apply unchanged because their editors were not touched.
TEST_F(PropertyPanelTest, UntouchedEditorsWriteBackExactlyWhatTheyShowed) {
    FTemplate->SetWeight(0.125f);  // shown with two decimals as 0.13
    FTemplate->SetMaxWeight(0.0f); // 0 stays 0
    FTemplate->SetMaxQuantity(-5);
    FItem->SetWeight(1e-30f);
    Edit(FTemplate);
    Editor<QLineEdit>("Id")->setText("Katana");
    ClickApply();
    EXPECT_EQ(FTemplate->Id(), "Katana");
    EXPECT_EQ(FTemplate->Weight(), 0.125f);
    EXPECT_EQ(FTemplate->MaxWeight(), 0.0f);
    EXPECT_EQ(FTemplate->MaxQuantity(), -5);
    EXPECT_EQ(FTemplate->Group(), nullptr); // no selection leaves the reference unset
    EXPECT_EQ(FTemplate->UpgradeItem(), nullptr);

    Edit(FItem);
    ClickApply();
    EXPECT_EQ(FItem->Weight(), 1e-30f);

    // A box changed and changed back counts as untouched too; a box really changed writes its value.
    FTemplate->SetWeight(0.125f);
    Edit(FTemplate);
    QDoubleSpinBox* weight = Editor<QDoubleSpinBox>("Weight");
    weight->setValue(1);
    weight->setValue(0.13);
    Editor<QDoubleSpinBox>("MaxWeight")->setValue(0.125);
    ClickApply();
    EXPECT_EQ(FTemplate->Weight(), 0.125f);
    EXPECT_EQ(FTemplate->MaxWeight(), 0.13f);
}

// The tree view is rebuilt so that the new template has a node to remove. Two Yes answers are
// queued for the two removal confirmations. The Edit tab is reselected before Apply, and then
// every reference to a removed entry is written as null, including the unchanged group and
// downgrade.
TEST_F(PropertyPanelTest, ApplyNeverWritesAReferenceToAnEntryRemovedSinceTheBuild) {
    TTarvaneInventoryItemTemplate* doomed = FInventory.AddItemTemplate("Doomed");
    FTemplate->SetDowngradeItem(doomed);
    FTemplate->SetGroup(FOtherGroup);
    FFrame->UpdateTreeView();
    Edit(FTemplate);
    Editor<QComboBox>("UpgradeItem")->setCurrentText("Doomed");

    // Removed through the tree while the panel still lists them.
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    FDialogs.AnswerConfirm(TDialogAnswer::Yes);
    Remove(NodeOf(doomed));
    Remove(NodeOf(FOtherGroup));
    ASSERT_EQ(FFrame->Item(), FTemplate);
    FFrame->TabControl()->setCurrentWidget(FFrame->TbItm_Edit());
    ClickApply();
    EXPECT_EQ(FTemplate->UpgradeItem(), nullptr);
    EXPECT_EQ(FTemplate->DowngradeItem(), nullptr);
    EXPECT_EQ(FTemplate->Group(), nullptr);
}

// ---- Data: the editor follows the kind of value it holds ----

struct TDataCase {
    // Used as the instantiated test's name.
    const char* Name;
    TValue Value;
    // Editor tags expected after the four tags a group always shows.
    std::vector<std::string> Tags;
    // Height added to the group's base 160 pixels.
    int Height;
};

class DataEditorTest : public PropertyPanelTest, public ::testing::WithParamInterface<TDataCase> {};

// Apply with nothing touched must give back an equal value. This holds even where the display
// rounds: 0.00001 in a four-decimal editor shows as 0.0000.
TEST_P(DataEditorTest, ShowsTheEditorOfTheHeldKindAndKeepsTheValueWhenUntouched) {
    const TDataCase& c = GetParam();
    FGroup->SetData(c.Value);
    Edit(FGroup);
    std::vector<std::string> expected = {"MaxQuantity", "MaxWeight", "Id", "Enabled"};
    expected.insert(expected.end(), c.Tags.begin(), c.Tags.end());
    EXPECT_EQ(FieldTags(), expected);
    EXPECT_EQ(FFrame->Grp_Fields()->height(), 160 + c.Height);
    ClickApply();
    EXPECT_EQ(FGroup->Data(), c.Value);
}

// Empty and Matrix values get no Data editor and add no height. A text list editor adds 136 pixels
// instead of one 40-pixel row. Point and vector components share one 40-pixel row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataEditorTest,
    ::testing::Values(
        TDataCase{"Empty", TValue(), {}, 0}, TDataCase{"Text", TValue("hello"), {"Data"}, 40},
        TDataCase{"Integer", TValue(int32_t(-42)), {"Data"}, 40},
        TDataCase{"Int64", TValue(int64_t(1) << 40), {"Data"}, 40},
        TDataCase{"Double", TValue(0.123456789), {"Data"}, 40}, TDataCase{"Boolean", TValue(true), {"Data"}, 40},
        TDataCase{"Enumeration", TValue(TEnumValue{"TAlign", 3, "alRight"}), {"Data"}, 40},
        TDataCase{"TextList", TValue(TTextList{"one", "two"}), {"Data"}, 136},
        TDataCase{"PointF", TValue(TPointF{1.5f, -2.25f}), {"Data.X", "Data.Y"}, 40},
        TDataCase{"Point3D", TValue(TPoint3D{1, 2, 3}), {"Data.X", "Data.Y", "Data.Z"}, 40},
        TDataCase{"Vector3D", TValue(TVector3D{0.00001f, 2, 3, 1}), {"Data.X", "Data.Y", "Data.Z", "Data.W"}, 40},
        TDataCase{"Matrix", TValue(TMatrix{}), {}, 0}),
    [](const ::testing::TestParamInfo<TDataCase>& AInfo) { return std::string(AInfo.param.Name); });

// Only the edited Y component changes, and X, Z and W keep their values. The list editor splits
// lines into items. A double edited to -4 is still stored as a double, not turned into an integer.
TEST_F(PropertyPanelTest, DataEditsAreWrittenBackInTheKindItHolds) {
    FGroup->SetData(TValue(TVector3D{1, 2, 3, 4}));
    Edit(FGroup);
    QDoubleSpinBox* y = Editor<QDoubleSpinBox>("Data.Y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->decimals(), 4);
    EXPECT_EQ(y->width(), 44);
    EXPECT_EQ(CaptionLabelOf(y)->text(), "Y");
    y->setValue(-7.5);
    ClickApply();
    EXPECT_EQ(FGroup->Data(), TValue(TVector3D{1, -7.5f, 3, 4}));

    FGroup->SetData(TValue(TTextList{"a"}));
    Edit(FGroup);
    Editor<QPlainTextEdit>("Data")->setPlainText("first\nsecond");
    ClickApply();
    EXPECT_EQ(FGroup->Data(), TValue(TTextList{"first", "second"}));

    FGroup->SetData(TValue(2.5));
    Edit(FGroup);
    Editor<QDoubleSpinBox>("Data")->setValue(-4);
    ClickApply();
    EXPECT_EQ(FGroup->Data(), TValue(-4.0)); // still a double
}

} // namespace
} // namespace tarvane
