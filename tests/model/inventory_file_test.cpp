/*
 * Tests the XML file format of an inventory through save and load, both in memory with
 * TMemoryStream and on disk. BuildRichInventory fills one inventory with every element and
 * attribute; its saved bytes are compared with a golden data file, loaded back and saved again to
 * check a byte-for-byte round trip. Further tests load hand-written data files to check reference
 * resolution, defaults, section order and error messages, and that a failed load leaves the
 * inventory, its file name, language and events as they were. Others cover the path attribute,
 * whole-file replacement on save, Clone and the shipped sample inventory.
 */
#include "model/inventory.h"
#include "platform/exceptions.h"
#include "platform/debug_log.h"
#include "platform/file_utils.h"
#include "xml/document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvane {
namespace {

namespace fs = std::filesystem;

// Joins a data file name to the test data folder given by the TARVANE_TEST_DATA_DIR macro.
std::string DataFile(const std::string& AName) { return std::string(TARVANE_TEST_DATA_DIR) + "/" + AName; }

// Reads the whole file as raw bytes; binary mode keeps the CR LF line ends that the byte
// comparisons depend on.
std::string ReadFile(const std::string& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saves into memory and returns the exact bytes, so tests can compare files as strings.
std::string Save(const TTarvaneInventory& AInventory) {
    TMemoryStream stream;
    AInventory.SaveToStream(&stream);
    return stream.Bytes();
}

// Loads an inventory from a string of bytes through a memory stream.
void Load(TTarvaneInventory& AInventory, const std::string& ABytes) {
    TMemoryStream stream(ABytes);
    AInventory.LoadFromStream(&stream);
}

// A unique folder under the system temp directory, removed with everything in it when the object
// is destroyed.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tarvane-file-XXXXXX").string();
        // mkdtemp replaces the XXXXXX of the pattern in place with unique characters and creates
        // the folder.
        FPath = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(FPath); }
    // Lets tests write dir / "name" to get a path inside the folder.
    std::string operator/(const std::string& AName) const { return (FPath / AName).string(); }
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// An inventory that uses every element and attribute of the file.
void BuildRichInventory(TTarvaneInventory& AInventory) {
    AInventory.AddVisualItem(-1, "Sword picture", "icons/sword-24.png", "icons/sword-64.png", "icons/sword-128.png",
                             "models/sword.obj");
    // A name with & and < checks escaping, and an image name with leading and trailing blanks
    // checks that they survive a load.
    AInventory.AddVisualItem(-1, "Ore & <rock>", "", "", " spaced name.png ", "");

    TTarvaneInventoryGroup* weapons = AInventory.AddGroup("weapons");
    weapons->SetMaxQuantity(3);
    weapons->SetMaxWeight(2.5f);
    weapons->Name()->AddOrSetValue("en-us", "Weapons");
    weapons->Name()->AddOrSetValue("de-de", "Waffen für Helden");
    TTarvaneInventoryGroup* materials = AInventory.AddGroup("materials");
    materials->SetMaxWeight(0.125f);

    TTarvaneInventoryItemTemplate* sword = AInventory.AddItemTemplate("sword");
    sword->SetGroup(weapons);
    sword->SetWeight(0.1f);
    // A max weight of 3e9 checks that large floats round-trip.
    sword->SetMaxWeight(3e9f);
    sword->SetImageIndex(0);
    // Names with surrounding blanks, quotes, umlauts and angle brackets check that text is escaped
    // and never trimmed.
    sword->Name()->AddOrSetValue("en-us", "  Sword with blanks  ");
    sword->Name()->AddOrSetValue("de-de", "Schwert \"Größe\" <5>");
    sword->Parameters()->AddOrSetValue("damage", TValue(12));
    sword->Parameters()->AddOrSetValue("speed", TValue(1.5));
    sword->Parameters()->AddOrSetValue("single", TValue(0.1f));
    sword->Parameters()->AddOrSetValue("magic", TValue(true));
    sword->Parameters()->AddOrSetValue("lore", TValue("Forged in <fire> & ice"));
    // The parameters cover integer, double, float, boolean, string and point values.
    sword->Parameters()->AddOrSetValue("offset", TValue(TPoint{3, -4}));
    TTarvaneInventoryItemTemplate* ore = AInventory.AddItemTemplate("ore");
    ore->SetGroup(materials);
    ore->SetIsPooled(false);
    // ore is unpooled with max quantity 0, the opposite of the template defaults.
    ore->SetMaxQuantity(0);
    ore->SetImageIndex(1);
    TTarvaneInventoryItemTemplate* blade = AInventory.AddItemTemplate("blade");
    // An id containing quotes has to be escaped wherever it is written, including as a reference.
    TTarvaneInventoryItemTemplate* dull = AInventory.AddItemTemplate("dull \"blade\"");
    dull->SetEnabled(false);
    // Links to templates written later in the file.
    sword->SetUpgradeItem(blade);
    sword->SetDowngradeItem(dull);
    sword->AddDependency(ore, 2);
    sword->AddDependency(blade, 1);
    // A link back to sword, which is written earlier in the file, beside the forward links above.
    blade->SetDowngradeItem(sword);

    TTarvaneInventoryManufacturer* forge = AInventory.AddManufacturer("forge");
    forge->Ingredients()->Add(ore, 3);
    forge->Dependency()->Add(blade, 1);
    forge->ResultItems()->Add(sword, 1);
    forge->ResultItems()->Add(ore, 2);
    forge->SetTimeNeeded(250);
    forge->Name()->AddOrSetValue("de-ch", "Schmiede");
    // A manufacturer with an empty id is saved as well.
    AInventory.AddManufacturer("");

    TTarvaneInventoryCollectState state;
    // Both collects of the unpooled ore share one TTarvaneInventoryCollectState; they leave two
    // collected ore entries, which with "007" make the three items counted after a load.
    AInventory.Collect(ore, 2, state);
    AInventory.Collect(ore, 1, state);
    // The materials group is disabled only after ore has been collected, and the file keeps it
    // disabled.
    materials->SetEnabled(false);
    // An entry added directly has no template; its id with leading zeros and its negative quantity
    // must come back as written.
    TTarvaneInventoryCollectable* own = AInventory.CollectedItems()->Add();
    own->SetId("007");
    own->SetQuantity(-2);
    own->Parameters()->AddOrSetValue("note", TValue("kept apart"));
}

TEST(InventoryFile, RichInventorySavesToTheGoldenFileAndRoundTripsByteForByte) {
    TTarvaneInventory inventory;
    BuildRichInventory(inventory);
    const std::string first = Save(inventory);
    // TARVANE_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change of the format.
    if (std::getenv("TARVANE_UPDATE_GOLDEN"))
        std::ofstream(DataFile("rich_inventory.iff"), std::ios::binary) << first;
    // With the variable set the golden file was just written, so this comparison then matches by
    // construction.
    EXPECT_EQ(first, ReadFile(DataFile("rich_inventory.iff")));

    TTarvaneInventory loaded;
    Load(loaded, first);
    // Saving the loaded copy gives the same bytes, so a load loses and reorders nothing.
    EXPECT_EQ(Save(loaded), first);

    // rfind with position 0 can only match at the start, so this checks that the file begins with
    // the declaration followed by the root element.
    ASSERT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<inventory path=\"\">\r\n", 0),
              0u);
    // Booleans are written as True, and max-weight with two decimals, so 2.5 becomes 2.50; entries
    // are indented by two tabs.
    EXPECT_NE(first.find("\t\t<group id=\"weapons\" enabled=\"True\" max-quantity=\"3\" max-weight=\"2.50\">\r\n"),
              std::string::npos);
    // sword's weight 0.1f is written with 15 significant digits of its value as a double,
    // 0.100000001490116, rather than as 0.1.
    EXPECT_NE(first.find("weight=\"0.100000001490116\""), std::string::npos);
    // The first LF must sit right after the first CR.
    EXPECT_EQ(first.find('\n') - 1, first.find('\r')) << "lines end with CR LF";
}

TEST(InventoryFile, SavedFileIsWellFormedXml) {
    // The shell's command -v tells whether xmllint can be found; without it the test is skipped,
    // not failed.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    TempDir dir;
    TTarvaneInventory inventory;
    BuildRichInventory(inventory);
    inventory.SaveToFile(dir / "rich.iff");
    // The path is quoted for the shell, errors are sent to the same output, and xmllint exits with
    // 0 only for a well-formed file.
    const std::string command = "xmllint --noout '" + (dir / "rich.iff") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(InventoryFile, LoadedInventoryHasEveryFieldBack) {
    TTarvaneInventory source;
    BuildRichInventory(source);
    TTarvaneInventory inventory;
    Load(inventory, Save(source));

    TTarvaneInventoryItemTemplate* sword = inventory.FindItemTemplate("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Group(), inventory.FindGroup("weapons"));
    EXPECT_EQ(sword->UpgradeItem(), inventory.FindItemTemplate("blade")) << "forward link resolved";
    EXPECT_EQ(sword->DowngradeItem(), inventory.FindItemTemplate("dull \"blade\""));
    ASSERT_EQ(sword->Dependency()->Count(), 2);
    // Dependencies load in file order, so blade stays second.
    EXPECT_EQ(sword->Dependency()->Items(1)->Template(), inventory.FindItemTemplate("blade"));
    EXPECT_EQ(sword->Weight(), 0.1f);
    EXPECT_EQ(sword->MaxWeight(), 3e9f);
    std::string name;
    ASSERT_TRUE(sword->Name()->TryGetValue("en-us", name));
    EXPECT_EQ(name, "  Sword with blanks  ");
    ASSERT_TRUE(sword->Name()->TryGetValue("de-de", name));
    EXPECT_EQ(name, "Schwert \"Größe\" <5>");
    TValue value;
    ASSERT_TRUE(sword->Parameters()->TryGetValue("lore", value));
    EXPECT_EQ(value, TValue("Forged in <fire> & ice"));
    ASSERT_TRUE(sword->Parameters()->TryGetValue("speed", value));
    EXPECT_EQ(value, TValue(1.5));
    ASSERT_TRUE(sword->Parameters()->TryGetValue("magic", value));
    EXPECT_EQ(value, TValue(true));

    const TTarvaneInventoryManufacturer* forge = inventory.FindManufacturer("forge");
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(forge->TimeNeeded(), 250);
    EXPECT_EQ(forge->Ingredients()->Count(), 1);
    EXPECT_EQ(forge->ResultItems()->Count(), 2);
    EXPECT_EQ(forge->Dependency()->Items(0)->Template(), inventory.FindItemTemplate("blade"));

    EXPECT_EQ(inventory.CollectedItems()->Count(), 3);
    EXPECT_EQ(inventory.FindFirstCollectedItem("007")->Quantity(), -2);
    EXPECT_EQ(inventory.FindFirstCollectedItem("007")->Template(), nullptr);
    // The leading and trailing blanks of the image file name survive the load.
    EXPECT_EQ(inventory.GetVisualItemByName("Ore & <rock>")->ImageLOD2(), " spaced name.png ");
    EXPECT_FALSE(inventory.FindGroup("materials")->Enabled());
}

// With no entries, all five sections are still written as empty elements in a fixed order: visual
// items, groups, templates, manufacturers, items.
TEST(InventoryFile, EmptyInventoryWritesFiveEmptySections) {
    TTarvaneInventory inventory;
    EXPECT_EQ(Save(inventory), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                               "<inventory path=\"\">\r\n"
                               "\t<visual_items />\r\n"
                               "\t<groups />\r\n"
                               "\t<templates />\r\n"
                               "\t<manufacturers />\r\n"
                               "\t<items />\r\n"
                               "</inventory>\r\n");
}

TEST(InventoryFile, ReferencesAreResolvedOrLeftUnset) {
    TTarvaneInventory inventory;
    inventory.LoadFromFile(DataFile("references.iff"));

    TTarvaneInventoryItemTemplate* axe = inventory.FindItemTemplate("axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->Group(), inventory.FindGroup("tools"));
    EXPECT_EQ(axe->UpgradeItem(), inventory.FindItemTemplate("golden-axe"));
    EXPECT_EQ(axe->DowngradeItem(), nullptr);
    EXPECT_FALSE(axe->IsPooled());
    ASSERT_EQ(axe->Dependency()->Count(), 2) << "the comment is skipped, the oddly named child is read";
    EXPECT_EQ(axe->Dependency()->Items(0)->Template(), inventory.FindItemTemplate("wood"));
    EXPECT_EQ(axe->Dependency()->Items(1)->Template(), inventory.FindItemTemplate("stone"));
    EXPECT_EQ(axe->Dependency()->Items(1)->Quantity(), 1);
    EXPECT_EQ(inventory.FindItemTemplate("wood")->Group(), nullptr);
    EXPECT_NE(inventory.FindItemTemplate("stone"), nullptr) << "children of templates are templates whatever their name";

    const TTarvaneInventoryManufacturer* sawmill = inventory.FindManufacturer("sawmill");
    ASSERT_NE(sawmill, nullptr);
    ASSERT_EQ(sawmill->ResultItems()->Count(), 2);
    EXPECT_EQ(sawmill->ResultItems()->Items(0)->Template(), inventory.FindItemTemplate("wood")) << "legacy first";
    EXPECT_EQ(sawmill->ResultItems()->Items(0)->Quantity(), 4);
    EXPECT_EQ(sawmill->ResultItems()->Items(1)->Template(), axe);
    ASSERT_EQ(sawmill->Ingredients()->Count(), 2);
    // An ingredient whose template cannot be found stays in the list with no template instead of
    // being dropped.
    EXPECT_EQ(sawmill->Ingredients()->Items(1)->Template(), nullptr);

    const TTarvaneInventoryCollectable* ghost = inventory.FindFirstCollectedItem("ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Template(), nullptr);
    EXPECT_FALSE(ghost->Enabled());
    const std::string saved = Save(inventory);
    // A reference that did not resolve on load is not written back on save.
    EXPECT_EQ(saved.find("template=\"nobody\""), std::string::npos) << "an unresolved template is not written";
}

TEST(InventoryFile, MissingAttributesTakeTheirDefaultsAndEmptyOnesReadAsZero) {
    TTarvaneInventory inventory;
    inventory.LoadFromFile(DataFile("defaults.iff"));
    const TTarvaneInventoryItemTemplate* entry = inventory.FindItemTemplate("t");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->Enabled());
    EXPECT_TRUE(entry->IsPooled());
    EXPECT_EQ(entry->ImageIndex(), -1);
    EXPECT_EQ(entry->MaxQuantity(), 0);
    EXPECT_EQ(entry->Weight(), 0.0f);
    const TTarvaneInventoryItemTemplate* empty = inventory.FindItemTemplate("empty-values");
    // Attributes present but empty read as false and 0, while a new entry starts pooled with max
    // quantity 10.
    EXPECT_FALSE(empty->IsPooled());
    EXPECT_EQ(empty->MaxQuantity(), 0);
    // The manufacturer keeps 3000, the time a new manufacturer starts with.
    EXPECT_EQ(inventory.FindManufacturer("m")->TimeNeeded(), 3000);
    EXPECT_EQ(inventory.FindGroup("g")->MaxQuantity(), 0);
    const TTarvaneInventoryCollectable* item = inventory.FindFirstCollectedItem("c");
    EXPECT_EQ(item->Quantity(), 1);
    // The collectable's template reference resolves to the template "t" loaded from the same file.
    EXPECT_EQ(item->Template(), entry);
    EXPECT_EQ(inventory.VisualItems()->Count(), 0) << "a missing section leaves its collection empty";
}

// The block of one section of a saved file, from its start tag's line to its end tag's line break.
std::string SectionOf(const std::string& AText, const std::string& AName) {
    // The pattern only matches a start tag indented by one tab with no attributes; the end tag is
    // searched from there, so the block runs through the first closing tag and its CR LF.
    const size_t begin = AText.find("\t<" + AName + ">");
    const std::string endTag = "</" + AName + ">\r\n";
    const size_t end = AText.find(endTag, begin);
    return AText.substr(begin, end + endTag.size() - begin);
}

// Removes the first occurrence of that block from a copy of the text.
std::string WithoutSection(std::string AText, const std::string& AName) {
    const std::string section = SectionOf(AText, AName);
    return AText.erase(AText.find(section), section.size());
}

// Sections are read in a fixed order and only the first of each name in the first "inventory"
// element counts, wherever they stand in the file; entries are read while the file is parsed only
// when that gives the same.
TEST(InventoryFile, SectionsReadTheSameInAnyOrderOrRepetition) {
    TTarvaneInventory rich;
    BuildRichInventory(rich);
    const std::string saved = Save(rich);
    const std::string templates = SectionOf(saved, "templates");
    const std::string groups = SectionOf(saved, "groups");
    const std::string items = SectionOf(saved, "items");
    const std::string end = "</inventory>";
    // Inserts the block just before the first occurrence of the anchor.
    const auto insertBefore = [](std::string AText, const std::string& AAnchor, const std::string& ABlock) {
        return AText.insert(AText.find(AAnchor), ABlock);
    };

    TTarvaneInventory empty;
    const std::string emptySaved = Save(empty);
    struct Case {
        const char* Name;
        std::string Text;
        std::string Expected;
    };
    // Each case edits the rich file's text; Expected is what saving the loaded inventory must
    // give, the unchanged rich file, except where an empty first inventory element hides the real
    // one.
    const Case cases[] = {
        {"templates first", insertBefore(WithoutSection(saved, "templates"), "\t<visual_items>", templates), saved},
        {"items before groups", insertBefore(WithoutSection(saved, "items"), "\t<groups>", items), saved},
        {"a second templates section is ignored",
         insertBefore(saved, end, "\t<templates><template id=\"extra\"/></templates>\r\n"), saved},
        {"a second groups section is ignored", insertBefore(saved, end, groups), saved},
        {"sections of a second inventory element are ignored",
         insertBefore(saved, "<inventory", "<inventory path=\"\"></inventory>"), emptySaved},
        {"comments between sections and entries",
         insertBefore(insertBefore(saved, "\t<templates>", "<!-- t -->"), "\t\t<template ", "<!-- e -->"), saved},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to every failure reported in this iteration.
        SCOPED_TRACE(c.Name);
        TTarvaneInventory loaded;
        ASSERT_NO_THROW(Load(loaded, c.Text));
        EXPECT_EQ(Save(loaded), c.Expected);
    }
}

TEST(InventoryFile, AParseErrorIsReportedBeforeABadValueReadEarlier) {
    TTarvaneInventory rich;
    BuildRichInventory(rich);
    std::string text = Save(rich);
    // Replacing the 14 characters of max-quantity=" with themselves plus 1.5 puts 1.5 in front of
    // the first max-quantity value, which then is no integer.
    text.replace(text.find("max-quantity=\""), 14, "max-quantity=\"1.5");
    TTarvaneInventory loaded;
    try {
        Load(loaded, text);
        FAIL() << "the bad value fails the load";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("max-quantity"), std::string::npos) << error.what();
    }
    // The bad value stays in the text; cutting off the closing root tag makes the parse fail, and
    // that error is thrown instead of the conversion error, so the document is parsed in full
    // before values are converted.
    text.erase(text.rfind("</inventory>"));
    try {
        Load(loaded, text);
        FAIL() << "the unclosed element fails the load";
    } catch (const EVk_XmlParseError& error) {
        EXPECT_NE(std::string(error.what()).find("tag \"inventory\" not closed"), std::string::npos) << error.what();
    }
    // After both failed loads the inventory still saves exactly like a new one.
    EXPECT_EQ(Save(loaded), Save(TTarvaneInventory())) << "nothing was taken over from either file";
}

TEST(InventoryFile, AWeightBeyondTheFloatRangeSavesAndReadsBack) {
    TTarvaneInventory inventory;
    // Both values lie beyond the largest float, about 3.4e38.
    Load(inventory, "<?xml version=\"1.0\"?><inventory><templates>"
                    "<template id=\"huge\" max-weight=\"1e39\" weight=\"-1e39\"/></templates></inventory>");
    const std::string saved = Save(inventory);
    // The over-range max weight is saved as INF, and that text loads again without error and saves
    // the same.
    EXPECT_NE(saved.find("max-weight=\"INF\""), std::string::npos) << saved;
    TTarvaneInventory again;
    ASSERT_NO_THROW(Load(again, saved));
    EXPECT_EQ(Save(again), saved);
}

// File names a file in the test data folder and Message the exact error text its load must throw.
struct BrokenFile {
    const char* File;
    const char* Message;
};

class BrokenFiles : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFiles, FailWithTheirMessageAndLeaveTheInventoryAsItWas) {
    TTarvaneInventory inventory;
    // Starts from a loaded file with a language and an event handler set, so the checks after the
    // failure can show that none of them was reset.
    inventory.LoadFromFile(DataFile("references.iff"));
    inventory.SetLanguage(2);
    int notifications = 0;
    inventory.SetOnItemNotify([&](auto*, auto*, auto) { ++notifications; });
    const std::string before = Save(inventory);
    // Kept to show that a failed load does not take over the broken file's name.
    const std::string fileName = inventory.FileName();

    try {
        inventory.LoadFromFile(DataFile(GetParam().File));
        FAIL() << "the load should fail";
    } catch (const Exception& error) {
        // An empty message stands for the file error of a file that does not exist.
        const std::string expected = *GetParam().Message
                                         ? std::string(GetParam().Message)
                                         : "Cannot open file \"" + DataFile(GetParam().File) +
                                               "\". No such file or directory";
        // The whole message must match, including the values and positions it quotes.
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_EQ(Save(inventory), before);
    EXPECT_EQ(inventory.FileName(), fileName);
    EXPECT_EQ(inventory.Language(), 2);
    // Collecting a golden-axe must still reach the handler set before the failed load.
    inventory.Collect("golden-axe");
    EXPECT_EQ(notifications, 1) << "the events stay hooked";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    testing::Values(
        BrokenFile{"no_declaration.iff", "missing \"inventory\" tag in xml"},
        BrokenFile{"wrong_top_element.iff", "missing \"inventory\" tag in xml"},
        BrokenFile{"bad_integer.iff", "Invalid type conversion from Double to Integer in attribute \"max-quantity\" of "
                                      "element \"template\" (value \"1.5\")"},
        BrokenFile{"bad_boolean.iff", "Invalid type conversion from Integer to Boolean in attribute \"enabled\" of "
                                      "element \"group\" (value \"1\")"},
        BrokenFile{"unclosed_tag.iff", "failed to close tag \"group\" - closing tag \"groups\" found instead [\"\" at "
                                       "70]"},
        BrokenFile{"does_not_exist.iff", ""}),
    [](const testing::TestParamInfo<BrokenFile>& AInfo) {
        // Test parameter names may hold only letters, digits and underscores, so the extension is
        // cut: bad_integer.iff gives bad_integer.
        std::string name = AInfo.param.File;
        return name.substr(0, name.find('.'));
    });

TEST(InventoryFile, PathAttributeFollowsTheFileTheInventoryCameFrom) {
    TempDir dir;
    TTarvaneInventory inventory;
    inventory.AddItemTemplate("t");
    const std::string first = dir / "first.iff";
    inventory.SaveToFile(first);
    EXPECT_EQ(inventory.FileName(), "") << "saving does not change the file name";

    TTarvaneInventory loaded;
    loaded.LoadFromFile(first);
    // The file was saved by an inventory with no file name, so its path attribute is empty and the
    // loaded inventory takes the name of the file it was opened from.
    EXPECT_EQ(loaded.FileName(), first) << "an empty path keeps the opened file's name";
    fs::create_directory(dir.Path() / "elsewhere");
    const std::string second = dir / "elsewhere/second.iff";
    // The new file records the folder of the file the inventory came from, with a trailing slash,
    // not the folder it is saved into.
    loaded.SaveToFile(second);
    const std::string folder = dir.Path().string() + "/";
    EXPECT_NE(ReadFile(second).find("<inventory path=\"" + folder + "\">"), std::string::npos);

    TTarvaneInventory again;
    again.LoadFromFile(second);
    EXPECT_EQ(again.FileName(), folder) << "a non-empty path replaces the file name";
    EXPECT_EQ(again.Clone()->FileName(), folder) << "a clone inherits the folder through the path";
}

TEST(InventoryFile, SaveToFileReplacesTheWholeFileOrNothing) {
    TempDir dir;
    const std::string target = dir / "inventory.iff";
    TTarvaneInventory big;
    BuildRichInventory(big);
    big.SaveToFile(target);
    TTarvaneInventory small;
    small.SaveToFile(target);
    // The small file must replace the big one completely.
    EXPECT_EQ(ReadFile(target), Save(small)) << "no tail of the longer file is left";

    // Saving into a folder that does not exist throws EFileError, and the folder then still holds
    // only inventory.iff.
    EXPECT_THROW(small.SaveToFile(dir / "missing-folder/inventory.iff"), EFileError);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(InventoryFile, CloneIsAnEqualInventoryOfItsOwn) {
    TTarvaneInventory inventory;
    BuildRichInventory(inventory);
    inventory.SetLanguage(3);
    // The handler fails the test if the clone ever calls it.
    inventory.SetOnItemNotify([](auto*, auto*, auto) { FAIL() << "the clone must not call the original's events"; });
    std::unique_ptr<TTarvaneInventory> clone = inventory.Clone();
    EXPECT_EQ(Save(*clone), Save(inventory));
    // The clone starts at language 0 with no event handler, not with the original's 3 and handler.
    EXPECT_EQ(clone->Language(), 0);
    EXPECT_FALSE(clone->OnItemNotify());
    ASSERT_EQ(clone->CollectedItems()->Count(), inventory.CollectedItems()->Count());
    // Collected items are new objects, and their template links point to the clone's own
    // templates.
    EXPECT_NE(clone->CollectedItems()->Items(0), inventory.CollectedItems()->Items(0));
    EXPECT_EQ(clone->CollectedItems()->Items(0)->Template(), clone->FindItemTemplate("ore"));
    clone->DropCollectedItem("ore", true);
    // Dropping ore from the clone leaves the original's two ore entries in place.
    EXPECT_EQ(inventory.FindCollectedItems(inventory.FindItemTemplate("ore")).size(), 2u);
}

} // namespace
} // namespace tarvane

namespace tarvane {
namespace {

TEST(InventoryFile, ManufacturerKindIsNotStored) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* sword = inventory.AddItemTemplate("sword");
    sword->SetUpgradeItem(inventory.AddItemTemplate("blade"));
    TTarvaneInventoryCollectable* item = inventory.Collect("sword");
    // Upgrading a collected sword creates a manufacturer named from the template id plus
    // "-Upgrade", of kind Upgrading.
    ASSERT_NE(inventory.Upgrade(item), nullptr);
    TTarvaneInventoryManufacturer* upgrade = inventory.FindManufacturer("sword-Upgrade");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->Kind(), TManufacturingProcessKind::Upgrading);

    std::unique_ptr<TTarvaneInventory> clone = inventory.Clone();
    const TTarvaneInventoryManufacturer* loaded = clone->FindManufacturer("sword-Upgrade");
    ASSERT_NE(loaded, nullptr);
    // In the clone that manufacturer has kind NewItem, the kind a new manufacturer starts with,
    // and no running processes.
    EXPECT_EQ(loaded->Kind(), TManufacturingProcessKind::NewItem);
    EXPECT_EQ(loaded->Processes().Count(), 0) << "running processes are not carried";
    // Its ingredient still refers to sword, now resolved to the clone's own template.
    EXPECT_EQ(loaded->Ingredients()->Items(0)->Template(), clone->FindItemTemplate("sword"));
}

} // namespace
} // namespace tarvane

namespace tarvane {
namespace {

TEST(SampleInventory, LoadsWithItsPicturesAndSavesUnchanged) {
    // The sample is read from the source tree through the TARVANE_SOURCE_DIR macro.
    const std::string file = std::string(TARVANE_SOURCE_DIR) + "/examples/crafting/crafting.iff";
    const std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    TTarvaneInventory fromBytes;
    Load(fromBytes, bytes);
    // Loading and saving the sample must give back its exact bytes.
    EXPECT_EQ(Save(fromBytes), bytes) << "the sample is written exactly as the designer writes files";

    TTarvaneInventory inventory;
    inventory.LoadFromFile(file);
    EXPECT_GE(inventory.ItemTemplates()->Count(), 12);
    EXPECT_EQ(inventory.FindItemTemplate("sword")->UpgradeItem(), inventory.FindItemTemplate("steel-sword"));
    std::vector<std::string> warnings;
    // Warnings logged while the pictures load are collected; the previous sink is restored before
    // any assertion, so a failing ASSERT cannot leave a sink installed that refers to the local
    // vector.
    TDebugLogSink previous = SetDebugLogSink([&](const std::string& AMessage) { warnings.push_back(AMessage); });
    const TImageList* pictures = inventory.GetImageList(2);
    SetDebugLogSink(std::move(previous));
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    // The image list holds one picture per visual item.
    ASSERT_EQ(pictures->Count(), inventory.VisualItems()->Count());
    const int32_t index = inventory.FindItemTemplate("sword")->ImageIndex();
    // The sword's image index selects a picture whose pixel at 64, 64 is not zero.
    EXPECT_NE(pictures->Bitmap(index)->Pixel(64, 64), 0u) << "the sword's picture is drawn at its index";
}

} // namespace
} // namespace tarvane
