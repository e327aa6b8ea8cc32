/*
 * Tests how the inventory turns its visual items into one image list per level: each item's
 * picture is loaded from a file and scaled to the level's size, or left blank with one logged
 * warning when the file is not found. LogCapture swaps in its own debug log sink for its lifetime
 * so warnings can be compared line by line, and PictureFolder provides a temporary folder holding
 * a picture file. The tests also check several other behaviours: relative picture names resolve
 * beside a loaded inventory file, image lists are cached until the items change, a load-resource
 * handler replaces file loading, list editing works, and per-level sizes have defaults.
 */
#include "model/inventory.h"
#include "platform/debug_log.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h> // chdir, getcwd

namespace tarvane {
namespace {

namespace fs = std::filesystem;

// Collects the debug log while it lives.
class LogCapture {
public:
    LogCapture() {
        // SetDebugLogSink returns the sink it replaces, which is kept so the destructor can put it
        // back; the lambda captures this, so the capture must stay alive while its sink is
        // installed.
        FPrevious = SetDebugLogSink([this](const std::string& AMessage) { Lines.push_back(AMessage); });
    }
    // Restoring the earlier sink means later code logs as it did before the capture.
    ~LogCapture() { SetDebugLogSink(std::move(FPrevious)); }
    std::vector<std::string> Lines;

private:
    TDebugLogSink FPrevious;
};

// A folder with one 8 x 4 red PNG picture, "red.png".
class PictureFolder {
public:
    PictureFolder() {
        std::string pattern = (fs::temp_directory_path() / "tarvane-pictures-XXXXXX").string();
        FPath = mkdtemp(pattern.data());
        TBitmap red(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                red.SetPixel(x, y, 0xFF0000FF);
        std::ofstream(FPath / "red.png", std::ios::binary) << red.SaveToPngBytes();
    }
    ~PictureFolder() { fs::remove_all(FPath); }
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// The AddVisualItem arguments after the name are the picture names for levels 0, 1 and 2, then a
// model file. Only the level-2 name is set here: item 0 has an existing absolute path and item 1
// has a path that does not exist.
TEST(VisualItems, MissingPictureIsBlankAtItsIndexWithOneWarning) {
    PictureFolder folder;
    TTarvaneInventory inventory;
    inventory.AddVisualItem(-1, "red", "", "", (folder.Path() / "red.png").string(), "");
    inventory.AddVisualItem(-1, "lost", "", "", "no/such/picture.png", "");
    // The capture starts after the items are added, so only warnings from building the list are
    // recorded.
    LogCapture log;
    // Building level 2 meets the missing file once, and the warning names the level, the item's
    // index (1) and the path as it was given.
    TImageList* list = inventory.GetImageList(2);
    ASSERT_EQ(list->Count(), 2);
    const TBitmap* found = list->Bitmap(0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Width(), 128);
    EXPECT_EQ(found->Height(), 128);
    // The 8 x 4 picture is stretched to the level's 128 x 128, so even the centre pixel keeps the
    // fill value.
    EXPECT_EQ(found->Pixel(64, 64), 0xFF0000FFu) << "the picture is scaled to the level's size";
    const TBitmap* blank = list->Bitmap(1);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 128);
    // A missing picture still gets a bitmap of the level's size, with pixel value 0.
    EXPECT_EQ(blank->Pixel(0, 0), 0u);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "<WARNING> [LOD #2] visual item #1 - image not found: no/such/picture.png"}));
    // The item's destination layer carries its display name, and its right edge equals the level
    // width of 128.
    EXPECT_EQ(list->Destination(1).Layers.front().Name, "lost");
    EXPECT_EQ(list->Destination(1).Layers.front().Right, 128.0f);
}

// The inventory is saved with only relative names, and the working folder is changed before
// loading. Level 0's "red.png" must therefore be found beside the saved file, not in the current
// folder.
TEST(VisualItems, PictureIsFoundBesideTheInventoryFileFromAnotherWorkingFolder) {
    PictureFolder folder;
    const std::string file = (folder.Path() / "inventory.iff").string();
    {
        TTarvaneInventory writer;
        writer.AddVisualItem(-1, "red", "red.png", "missing.png", "", "");
        writer.SaveToFile(file);
    }
    // The old working folder is restored before the checks that follow, because a failing ASSERT
    // returns at once and would leave later tests in "/".
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir("/"), 0);
    TTarvaneInventory inventory;
    inventory.LoadFromFile(file);
    LogCapture log;
    const TBitmap* picture = inventory.GetImageList(0)->Bitmap(0);
    // Level 1 is built only for its warning, which shows the missing name joined to the inventory
    // file's folder.
    inventory.GetImageList(1);
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_NE(picture, nullptr);
    // Level 0 defaults to 24 x 24, so the 8 x 4 picture is scaled to width 24.
    EXPECT_EQ(picture->Width(), 24);
    EXPECT_EQ(picture->Pixel(12, 12), 0xFF0000FFu);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"<WARNING> [LOD #1] visual item #0 - image not found: " +
                                                   (folder.Path() / "missing.png").string()}));
}

TEST(VisualItems, ImageListsAreRebuiltOnlyAfterAChange) {
    TTarvaneInventory inventory;
    LogCapture log;
    // With no items the list is empty, and building it logs nothing.
    TImageList* empty = inventory.GetImageList(1);
    EXPECT_EQ(empty->Count(), 0);
    // While nothing changes, the same list object is returned.
    EXPECT_EQ(inventory.GetImageList(1), empty);
    inventory.AddVisualItem(-1, "a", "", "", "", "");
    TImageList* rebuilt = inventory.GetImageList(1);
    EXPECT_EQ(rebuilt->Count(), 1);
    EXPECT_EQ(inventory.GetImageList(1), rebuilt);
    // Removing a name that matches no item leaves the count at 1, yet it still makes the next
    // GetImageList rebuild. The two warnings come from the build after the add and the build after
    // this removal.
    inventory.RemoveVisualItem("nobody");
    EXPECT_EQ(inventory.VisualItems()->Count(), 1);
    EXPECT_EQ(inventory.GetImageList(1)->Count(), 1);
    EXPECT_EQ(log.Lines.size(), 2u) << "one warning for each build that met the missing picture";
    // Only levels 0 to 2 exist, so level 3 raises EListError.
    EXPECT_THROW(inventory.GetImageList(3), EListError);
}

// When a handler is set, it is asked for each item in order. It receives the level, the item's
// picture name for that level (empty for "first") and the destination bitmap. No file is read and
// no warning is logged, even for a name that is not a file.
TEST(VisualItems, LoadResourceHandlerFillsEveryPictureWithoutFiles) {
    TTarvaneInventory inventory;
    inventory.AddVisualItem(-1, "first", "", "", "", "");
    inventory.AddVisualItem(-1, "second", "", "", "not-a-file.png", "");
    std::vector<std::string> asked;
    inventory.SetOnLoadResource([&](TTarvaneInventory*, int32_t AResIdx, const std::string& AResource,
                                    TTarvaneInventoryVisualItem* AItem, TBitmap* ADestBitmap) {
        asked.push_back(std::to_string(AResIdx) + ":" + AItem->DisplayName() + ":" + AResource);
        ADestBitmap->SetPixel(0, 0, 0x00FF00FF);
    });
    LogCapture log;
    TImageList* list = inventory.GetImageList(2);
    EXPECT_EQ(asked, (std::vector<std::string>{"2:first:", "2:second:not-a-file.png"}));
    EXPECT_EQ(list->Bitmap(1)->Pixel(0, 0), 0x00FF00FFu);
    EXPECT_TRUE(log.Lines.empty());
}

TEST(VisualItems, AddRemoveExchangeAndFindByName) {
    TTarvaneInventory inventory;
    // Index -1 appends and 0 inserts at the front, so adding a, b, then c at 0 gives "cab".
    inventory.AddVisualItem(-1, "a", "a0", "a1", "a2", "a.obj");
    inventory.AddVisualItem(-1, "b", "", "", "", "");
    inventory.AddVisualItem(0, "c", "", "", "", "");
    auto names = [&] {
        std::string out;
        for (const TTarvaneInventoryVisualItem* item : *inventory.VisualItems())
            out += item->DisplayName();
        return out;
    };
    EXPECT_EQ(names(), "cab");
    // Exchange swaps positions 0 and 2, turning "cab" into "bac".
    inventory.VisualItems()->Exchange(0, 2);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(inventory.GetVisualItemByName("a")->ModelFile(), "a.obj");
    // Name lookup is case-sensitive; no match yields nullptr.
    EXPECT_EQ(inventory.GetVisualItemByName("A"), nullptr);
    inventory.RemoveVisualItem("a");
    EXPECT_EQ(names(), "bc");
    // With two items left, "d" is appended as item 2 and then moved to index 5, which is out of
    // range, so EListError is raised.
    EXPECT_THROW(inventory.AddVisualItem(5, "d", "", "", "", ""), EListError);
    EXPECT_EQ(names(), "bcd") << "the item was appended before the move failed";
    inventory.ClearVisualItems();
    EXPECT_EQ(inventory.VisualItems()->Count(), 0);
}

// The collection is built without an owner; the level sizes default to 24, 64 and 128 square.
TEST(VisualItems, LevelSizesHaveDefaultsThatAZeroLevelZeroBringsBack) {
    TTarvaneInventoryVisualItemCollection items(nullptr);
    EXPECT_EQ(items.GetImageLODSize(0), (TPoint{24, 24}));
    EXPECT_EQ(items.GetImageLODSize(1), (TPoint{64, 64}));
    EXPECT_EQ(items.GetImageLODSize(2), (TPoint{128, 128}));
    items.SetImageLODSize(2, TPoint{32, 16});
    EXPECT_EQ(items.GetImageLODSize(2), (TPoint{32, 16}));
    // Setting level 0 to 0 x 0 restores the defaults of every level, so level 2's 32 x 16 is
    // undone too.
    items.SetImageLODSize(0, TPoint{0, 0});
    EXPECT_EQ(items.GetImageLODSize(2), (TPoint{128, 128}));
}

} // namespace
} // namespace tarvane
