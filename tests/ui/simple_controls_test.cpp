/*
 * Tests the simple inventory look as a shown frame builds it from the sandbox inventory. The
 * checks cover band and tile geometry, pictures, quantity badges, tooltips, clicks and rebuilding
 * on resize. SetUp registers the simple control classes as the frame's defaults and shows a real
 * window. Only then does it hand the frame the inventory and flush events, so each test starts
 * from a finished layout. Tile and Badge find a collected item's controls through the frame's item
 * lookup, and TearDown clears the defaults again so that registration does not reach other tests.
 */
#include "ui/sandbox/simple_controls.h"

#include "sandbox_inventory.h"
#include "ui/toolkit/flow_layout.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/shapes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <vector>

namespace tarvane {
namespace {

using testing::ProcessEvents;
using testing::TSandboxInventory;

// The fill colour that the tests expect on quantity badges, with full alpha.
const QColor CCoral(255, 127, 80);

// A shown 640 x 480 window whose frame (docked to fill it) shows the sandbox inventory in the simple
// look.
class SimpleControlsTest : public ::testing::Test {
protected:
    // The frame picks its control classes from the registered defaults, so registration must come
    // before the frame is created.
    void SetUp() override {
        RegisterSimpleInventoryControls();
        FWindow.resize(640, 480);
        FFrame = new TInventoryFrame(&FWindow);
        FWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
        // The inventory is set only after the window has been exposed at 640 x 480, so the
        // geometry tests see bands as wide as the window.
        FFrame->SetInventory(&FSandbox.Inventory);
        ProcessEvents();
    }
    // Empty defaults undo RegisterSimpleInventoryControls, so the next test starts from
    // unregistered classes.
    void TearDown() override { TInventoryFrame::SetDefaultClasses({}, {}, {}); }

    // Returns null when the item has no control or its control is not the simple tile, so callers
    // that go on dereferencing must assert first.
    TSimpleInventoryCollectedItem* Tile(const TTarvaneInventoryCollectable* AItem) const {
        return dynamic_cast<TSimpleInventoryCollectedItem*>(FFrame->FindItemPattern(AItem));
    }
    // Dereferences Tile without a check, so it is only for items that the frame shows. It returns
    // null for tiles without a quantity badge.
    TSimpleInventoryNotify* Badge(const TTarvaneInventoryCollectable* AItem) const {
        return dynamic_cast<TSimpleInventoryNotify*>(
            Tile(AItem)->NotifyControl(TInventoryItemNotifyControlType::Quantity));
    }

    // Members are destroyed in reverse order, so the window and the frame inside it go before the
    // inventory they display.
    TSandboxInventory FSandbox;
    QWidget FWindow;
    TInventoryFrame* FFrame = nullptr;
};

TEST_F(SimpleControlsTest, RegistrationMakesTheSimpleControlsTheDefaults) {
    EXPECT_EQ(TInventoryFrame::DefaultGroupClass(), TSimpleInventoryGroup::Class());
    EXPECT_EQ(TInventoryFrame::DefaultCollectedClass(), TSimpleInventoryCollectedItem::Class());
    EXPECT_EQ(TInventoryFrame::DefaultNotifyClass(), TSimpleInventoryNotify::Class());
    // The frame's first group control must actually be an instance of the registered class, not
    // just report it as default.
    EXPECT_NE(dynamic_cast<TSimpleInventoryGroup*>(FFrame->Groups()[0]), nullptr);
}

TEST_F(SimpleControlsTest, GroupsAreBandsStackedFromTheTopAcrossTheFrame) {
    ASSERT_EQ(FFrame->Groups().size(), 2u);
    // The bands are 144 high and stack with no gap. The second starts at y 144 and the ungrouped
    // band follows at 288.
    EXPECT_EQ(FFrame->Groups()[0]->geometry(), QRect(0, 0, 640, 144));
    EXPECT_EQ(FFrame->Groups()[1]->geometry(), QRect(0, 144, 640, 144));
    auto* band = static_cast<TSimpleInventoryGroup*>(FFrame->Groups()[0]);
    // Tiles are placed directly in the band's layout widget, which fills the band.
    EXPECT_EQ(band->ItemOwner(), band->Layout());
    EXPECT_EQ(band->Layout()->geometry(), QRect(0, 0, 640, 144));
    EXPECT_FALSE(band->Fill().alpha() > 0 || band->Stroke().alpha() > 0); // the band draws nothing
    TFlowLayout* flow = band->FlowLayout();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->HorizontalGap(), 32);
    EXPECT_EQ(flow->VerticalGap(), 32);
    EXPECT_EQ(flow->Direction(), TFlowDirection::LeftToRight);
    EXPECT_EQ(flow->Justify(), TFlowJustify::Left);
    EXPECT_EQ(flow->JustifyLastLine(), TFlowJustify::Left);
}

// Tiles are 88 square with a 32 gap, so the nth tile on a line starts at n × 120: 0, 120, 240.
// Positions are relative to each tile's own band, so the first tile of every band is at 0, 0.
TEST_F(SimpleControlsTest, TilesAre88Square32ApartInCollectionOrderWithAHandCursor) {
    struct TCase {
        const char* Name;
        TTarvaneInventoryCollectable* Item;
        QRect Geometry; // within the parent: the group's flow layout, or the frame
    };
    const std::vector<TCase> cases = {
        {"first sword", FSandbox.Sword1, QRect(0, 0, 88, 88)},
        {"arrows", FSandbox.Arrows, QRect(120, 0, 88, 88)},
        {"second sword", FSandbox.Sword2, QRect(240, 0, 88, 88)},
        {"potions", FSandbox.Potions3, QRect(0, 0, 88, 88)},
        {"stone without group", FSandbox.StoneItem, QRect(0, 0, 88, 88)},
        {"without template", FSandbox.Orphan, QRect(120, 0, 88, 88)},
    };
    for (const TCase& c : cases) {
        TSimpleInventoryCollectedItem* tile = Tile(c.Item);
        ASSERT_NE(tile, nullptr) << c.Name;
        EXPECT_EQ(tile->geometry(), c.Geometry) << c.Name;
        EXPECT_EQ(tile->cursor().shape(), Qt::PointingHandCursor) << c.Name;
        // The picture covers the whole tile and lets mouse events through, which the click test
        // relies on.
        EXPECT_EQ(tile->Image()->geometry(), QRect(0, 0, 88, 88)) << c.Name;
        EXPECT_TRUE(tile->Image()->testAttribute(Qt::WA_TransparentForMouseEvents)) << c.Name;
    }
    // The stone, having no group, lives in the frame's ungrouped band.
    EXPECT_EQ(Tile(FSandbox.StoneItem)->parentWidget(), FFrame->UngroupedItems()->ItemOwner());
    // The Potions band is the second band, so its first tile maps to y 144 in frame coordinates.
    EXPECT_EQ(Tile(FSandbox.Potions3)->mapTo(FFrame, QPoint(0, 0)), QPoint(0, 144));
}

// Only items whose template is pooled get a badge. Unpooled items and the item without a template
// have no notify control at all, not a hidden one.
TEST_F(SimpleControlsTest, OnlyPooledTilesCarryACoralBadgeWithTheQuantity) {
    struct TCase {
        const char* Name;
        TTarvaneInventoryCollectable* Item;
        const char* Text; // none: no badge
    };
    const std::vector<TCase> cases = {
        {"unpooled sword", FSandbox.Sword1, nullptr},   {"pooled arrows", FSandbox.Arrows, "5"},
        {"pooled potions", FSandbox.Potions3, "3"},     {"unpooled stone", FSandbox.StoneItem, nullptr},
        {"without template", FSandbox.Orphan, nullptr},
    };
    for (const TCase& c : cases) {
        TSimpleInventoryCollectedItem* tile = Tile(c.Item);
        if (!c.Text) {
            EXPECT_TRUE(tile->findChildren<TInventoryItemNotifyControl*>().isEmpty()) << c.Name;
            continue;
        }
        TSimpleInventoryNotify* badge = Badge(c.Item);
        ASSERT_NE(badge, nullptr) << c.Name;
        EXPECT_TRUE(badge->isVisible()) << c.Name;
        // The badge sits at the tile's top-left corner and is 16 square. Its circle fills it with
        // a coral fill and a fully transparent stroke.
        EXPECT_EQ(badge->geometry(), QRect(0, 0, 16, 16)) << c.Name;
        EXPECT_EQ(badge->Text()->text().toStdString(), c.Text) << c.Name;
        EXPECT_EQ(badge->Circle()->Fill(), CCoral) << c.Name;
        EXPECT_EQ(badge->Circle()->Fill().alpha(), 255) << c.Name;
        EXPECT_EQ(badge->Circle()->Stroke().alpha(), 0) << c.Name;
        EXPECT_EQ(badge->Circle()->geometry(), QRect(0, 0, 16, 16)) << c.Name;
        EXPECT_EQ(badge->Text()->alignment(), Qt::AlignCenter) << c.Name;
    }
}

// Tooltips follow the template's name in the current language. An item without a template gets an
// empty tooltip.
TEST_F(SimpleControlsTest, HintIsTheNameInTheInventorysCurrentLanguage) {
    EXPECT_EQ(Tile(FSandbox.Sword1)->toolTip(), QStringLiteral("Schwert"));
    EXPECT_EQ(Tile(FSandbox.Arrows)->toolTip(), QStringLiteral("Pfeil"));
    EXPECT_EQ(Tile(FSandbox.Orphan)->toolTip(), QString());

    // A language change and a name change only show after UpdateInventory.
    FSandbox.Inventory.SetLanguage(0);
    FSandbox.Arrows->Name()->AddOrSetValue("en-us", "Quiver"); // an item's own name comes first
    FFrame->UpdateInventory();
    EXPECT_EQ(Tile(FSandbox.Sword1)->toolTip(), QStringLiteral("Sword"));
    EXPECT_EQ(Tile(FSandbox.Arrows)->toolTip(), QStringLiteral("Quiver"));

    FSandbox.Inventory.SetLanguage(4); // no names in "de-ch"
    FFrame->UpdateInventory();
    // A language with no names at all gives an empty tooltip.
    EXPECT_EQ(Tile(FSandbox.Sword1)->toolTip(), QString());
}

TEST_F(SimpleControlsTest, TileShowsThePictureOfItsTemplatesImageIndex) {
    struct TCase {
        const char* Name;
        TTarvaneInventoryCollectable* Item;
        int Picture; // -1: no picture
    };
    // Index 7 is past the three visual items, and the tile then shows no picture, the same as for
    // index -1 and for an item without a template.
    FSandbox.Arrow->SetImageIndex(7); // beyond the list
    FFrame->UpdateInventory();
    const std::vector<TCase> cases = {
        {"sword, picture 0", FSandbox.Sword1, 0},    {"stone, picture 2", FSandbox.StoneItem, 2},
        {"potion, index -1", FSandbox.Potions3, -1}, {"arrow, index beyond the list", FSandbox.Arrows, -1},
        {"without template", FSandbox.Orphan, -1},
    };
    for (const TCase& c : cases) {
        const QPixmap& picture = Tile(c.Item)->Image()->Bitmap();
        if (c.Picture < 0) {
            EXPECT_TRUE(picture.isNull()) << c.Name;
            continue;
        }
        ASSERT_FALSE(picture.isNull()) << c.Name;
        EXPECT_EQ(picture.size(), QSize(88, 88)) << c.Name;
        // Sampling the centre of an 88 × 88 tile: because the loader fills every pixel with one
        // colour, one sample identifies the picture.
        EXPECT_EQ(picture.toImage().pixelColor(44, 44), TSandboxInventory::PictureColor(c.Picture)) << c.Name;
    }
}

// With no list, ApplyImage keeps the picture the sword already showed. An index past the list,
// here 3 with three pictures, clears it.
TEST_F(SimpleControlsTest, ApplyImageWithoutListLeavesThePictureAndABadIndexEmptiesIt) {
    TSimpleInventoryCollectedItem* tile = Tile(FSandbox.Sword1);
    tile->ApplyImage(nullptr, 2);
    EXPECT_EQ(tile->Image()->Bitmap().toImage().pixelColor(1, 1), TSandboxInventory::PictureColor(0));
    tile->ApplyImage(FFrame->Images(), 2);
    EXPECT_EQ(tile->Image()->Bitmap().toImage().pixelColor(1, 1), TSandboxInventory::PictureColor(2));
    tile->ApplyImage(FFrame->Images(), 3);
    EXPECT_TRUE(tile->Image()->Bitmap().isNull());
}

// Every control that belongs to the frame is tracked through a QPointer. After the resize and
// ProcessEvents, each must be null, which shows that a resize recreates them instead of moving
// them.
TEST_F(SimpleControlsTest, ResizingTheWindowRebuildsEveryChildControl) {
    std::vector<QPointer<QObject>> before;
    for (QObject* child : FFrame->findChildren<QObject*>())
        if (dynamic_cast<TCustomInventoryControl*>(child))
            before.emplace_back(child);
    // The count is the sum of 2 bands, 1 ungrouped band, 6 tiles and 2 badges (arrows and
    // potions).
    ASSERT_EQ(before.size(), 11u); // 2 bands, the ungrouped band, 6 tiles, 2 badges

    FWindow.resize(400, 300);
    ProcessEvents();
    for (const auto& control : before)
        EXPECT_TRUE(control.isNull());
    ASSERT_EQ(FFrame->Groups().size(), 2u);
    // The rebuilt bands take the new width: the second band is 400 × 144 at y 144.
    EXPECT_EQ(FFrame->Groups()[1]->geometry(), QRect(0, 144, 400, 144));
    EXPECT_EQ(Badge(FSandbox.Arrows)->Text()->text(), QStringLiteral("5"));
    // 400 wide: the second sword no longer fits the first line and wraps (clipped by the band).
    EXPECT_EQ(Tile(FSandbox.Sword2)->pos(), QPoint(240, 0));
    // At 300 wide the third tile would end at 240 + 88 = 328, so it wraps to a second line at y 88
    // + 32 = 120.
    FWindow.resize(300, 300);
    ProcessEvents();
    EXPECT_EQ(Tile(FSandbox.Sword2)->pos(), QPoint(0, 120));
}

// Clicks go through the platform window, so Qt's hit testing decides the target.
TEST_F(SimpleControlsTest, ClickingATileAnywhereRaisesOnClickItemWithThatTile) {
    std::vector<TCustomInventoryControl*> clicked;
    FFrame->SetOnClickItem([&clicked](TCustomInventoryControl* ASender) { clicked.push_back(ASender); });
    TSimpleInventoryCollectedItem* arrows = Tile(FSandbox.Arrows);
    TSimpleInventoryCollectedItem* potions = Tile(FSandbox.Potions3);
    // Through the window, so that Qt finds the widget under the mouse: the picture and the badge let
    // the click through to the tile.
    QWindow* window = FWindow.windowHandle();
    // Each click point is mapped from tile to window coordinates. Point 44, 44 is the centre of
    // the picture and 80, 80 is near a corner of the potions tile.
    QTest::mouseClick(window, Qt::LeftButton, {}, arrows->mapTo(&FWindow, QPoint(44, 44)));
    QTest::mouseClick(window, Qt::LeftButton, {}, arrows->mapTo(&FWindow, QPoint(8, 8))); // on the badge
    QTest::mouseClick(window, Qt::LeftButton, {}, potions->mapTo(&FWindow, QPoint(80, 80)));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(600, 100)); // the band beside the tiles
    // The four clicks report only three times: twice for the arrows and once for the potions. The
    // click on the empty band reports nothing.
    EXPECT_EQ(clicked, (std::vector<TCustomInventoryControl*>{arrows, arrows, potions}));
}

// A left item alignment makes the tiles keep their default 50 × 50 size instead of 88.
TEST_F(SimpleControlsTest, WithItemAlignmentLeftTilesAreSquareByTheirSmallerSide) {
    FFrame->SetItemAlign(TAlignLayout::Left);
    ProcessEvents();
    // In a band the flow layout keeps each tile's own size: the 50 x 50 of a new control.
    for (const TTarvaneInventoryCollectable* item : {FSandbox.Sword1, FSandbox.Arrows, FSandbox.Potions3})
        EXPECT_EQ(Tile(item)->size(), QSize(50, 50));
    // With 50-wide tiles the second one starts at 50 + 32 = 82.
    EXPECT_EQ(Tile(FSandbox.Arrows)->pos(), QPoint(82, 0));
    // An item without group flows in the band after the groups' bands, like the others.
    TSimpleInventoryCollectedItem* stone = Tile(FSandbox.StoneItem);
    EXPECT_EQ(stone->geometry(), QRect(0, 0, 50, 50));
    // The ungrouped band is the third band, so its first tile maps to y 2 × 144 = 288.
    EXPECT_EQ(stone->mapTo(FFrame, QPoint(0, 0)), QPoint(0, 288));
}

// A quantity badge on a group counts that group's collected items rather than summing quantities.
// Weapons holds Sword1, Arrows and Sword2, so it shows 3 and not 1 + 5 + 1 = 7. A template or no
// instance shows 0, and the Help and Warning kinds show fixed symbols whatever the instance.
TEST_F(SimpleControlsTest, BadgeTextFollowsItsKindAndInstance) {
    struct TCase {
        const char* Name;
        TInventoryItemNotifyControlType Type;
        TTarvaneCollectionItem* Instance;
        const char* Text;
    };
    // This group has no collected items, so it yields the zero count.
    TTarvaneInventoryGroup* empty = FSandbox.Inventory.AddGroup("empty");
    const std::vector<TCase> cases = {
        {"quantity of an item", TInventoryItemNotifyControlType::Quantity, FSandbox.Arrows, "5"},
        {"items of a group", TInventoryItemNotifyControlType::Quantity, FSandbox.Weapons, "3"},
        {"items of an empty group", TInventoryItemNotifyControlType::Quantity, empty, "0"},
        {"quantity of a template", TInventoryItemNotifyControlType::Quantity, FSandbox.Arrow, "0"},
        {"quantity of nothing", TInventoryItemNotifyControlType::Quantity, nullptr, "0"},
        {"help", TInventoryItemNotifyControlType::Help, FSandbox.Arrows, "?"},
        {"warning", TInventoryItemNotifyControlType::Warning, FSandbox.Arrows, "!"},
    };
    // A badge created directly, with the frame as parent, starts with the text "0" before any
    // instance is set.
    TSimpleInventoryNotify badge(FFrame, FFrame->Items()[0]);
    EXPECT_EQ(badge.Text()->text(), QStringLiteral("0"));
    for (const TCase& c : cases) {
        badge.SetType(c.Type);
        badge.SetInstance(c.Instance);
        // Type and instance are set first and then UpdateInstance is called, because the text is
        // only recomputed there.
        badge.UpdateInstance();
        EXPECT_EQ(badge.Text()->text().toStdString(), c.Text) << c.Name;
    }
}

// Reads pixels from a grab of the whole frame. When TARVANE_UI_SNAPSHOT_DIR is set, the image is
// also saved there for inspection.
TEST_F(SimpleControlsTest, RenderedFrameShowsPicturesAndCoralBadges) {
    const QImage image = FFrame->grab().toImage();
    if (const char* folder = std::getenv("TARVANE_UI_SNAPSHOT_DIR"))
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("sandbox-frame.png")));
    // On a high-density screen the grab has more pixels than the logical size, so logical points
    // are scaled by the device pixel ratio before sampling.
    const qreal scale = image.devicePixelRatio();
    auto pixel = [&](QWidget* AWidget, QPoint APoint) {
        const QPoint at = AWidget->mapTo(FFrame, APoint) * scale;
        return image.pixelColor(at);
    };
    EXPECT_EQ(pixel(Tile(FSandbox.Sword2), QPoint(60, 60)), TSandboxInventory::PictureColor(0));
    EXPECT_EQ(pixel(Tile(FSandbox.Arrows), QPoint(60, 60)), TSandboxInventory::PictureColor(1));
    // Point 3, 8 lies inside the 16 × 16 badge circle near its left edge, so it shows coral on a
    // pooled tile and the picture on an unpooled one.
    EXPECT_EQ(pixel(Tile(FSandbox.Arrows), QPoint(3, 8)), CCoral); // left edge of the badge's circle
    EXPECT_EQ(pixel(Tile(FSandbox.Sword2), QPoint(3, 8)), TSandboxInventory::PictureColor(0)); // no badge
    // The stone, without group, has a band of its own below the groups' bands, and covers no tile.
    EXPECT_EQ(pixel(FFrame, QPoint(44, 44)), TSandboxInventory::PictureColor(0));
    EXPECT_EQ(pixel(Tile(FSandbox.StoneItem), QPoint(60, 60)), TSandboxInventory::PictureColor(2));
    // The stone's tile starts at y 288, below the two group bands.
    EXPECT_EQ(Tile(FSandbox.StoneItem)->mapTo(FFrame, QPoint(0, 0)).y(), 288) << "the third 144-high band";
}

} // namespace
} // namespace tarvane
