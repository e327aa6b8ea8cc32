// Damaged inventory files: every prefix of a saved sample and thousands of seeded random changes of
// it either load or raise the project's own exception, and a failed load leaves the inventory as it
// was. Also the nesting limit as the loader meets it.

#include "model/inventory.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvane {
namespace {

std::string Sample() {
    std::ifstream in(std::string(TARVANE_TEST_DATA_DIR) + "/rich_inventory.iff", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Save(const TTarvaneInventory& AInventory) {
    TMemoryStream stream;
    AInventory.SaveToStream(&stream);
    return stream.Bytes();
}

// Loads ABytes into AInventory, which holds ABefore's contents. Answers whether the load succeeded;
// a failure must be the project's own exception and leave the inventory as it was.
bool LoadsOrFailsCleanly(TTarvaneInventory& AInventory, const std::string& ABytes, const std::string& ABefore) {
    TMemoryStream stream(ABytes);
    try {
        AInventory.LoadFromStream(&stream);
        return true;
    } catch (const Exception&) {
        EXPECT_EQ(Save(AInventory), ABefore) << "a failed load changed the inventory";
        return false;
    }
}

// A loaded file, saved, loads again to the same text.
void ExpectStableRoundTrip(const TTarvaneInventory& AInventory) {
    const std::string once = Save(AInventory);
    TTarvaneInventory again;
    TMemoryStream stream(once);
    again.LoadFromStream(&stream);
    EXPECT_EQ(Save(again), once);
}

TEST(LoadRobustness, EveryPrefixOfASavedFileLoadsOrFailsCleanly) {
    const std::string sample = Sample();
    ASSERT_GT(sample.size(), 1000u);
    TTarvaneInventory inventory;
    TMemoryStream full(sample);
    inventory.LoadFromStream(&full);
    const std::string before = Save(inventory);
    int failed = 0;
    for (size_t length = 0; length < sample.size(); ++length) {
        if (!LoadsOrFailsCleanly(inventory, sample.substr(0, length), before)) {
            ++failed;
            continue;
        }
        // A prefix that loads (one that ends inside the last closing tags' white space) replaced the
        // contents; put the full inventory back for the next prefix.
        TMemoryStream again(sample);
        inventory.LoadFromStream(&again);
    }
    EXPECT_GT(failed, static_cast<int>(sample.size()) / 2) << "a cut file is refused";
}

TEST(LoadRobustness, RandomByteChangesLoadOrFailCleanly) {
    const std::string sample = Sample();
    TTarvaneInventory inventory;
    TMemoryStream full(sample);
    inventory.LoadFromStream(&full);
    const std::string before = Save(inventory);
    // A fixed linear congruential sequence: the same changes on every run.
    uint64_t state = 20261212;
    const auto next = [&state](uint64_t ABound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % ABound;
    };
    static constexpr char kInteresting[] = "<>/=\"'&;![]?-: \t\r\n\0\xff\xfe\xc3";
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = sample;
        for (uint64_t change = 1 + next(3); change > 0; --change) {
            const size_t at = next(bytes.size());
            const char byte = next(2) ? kInteresting[next(sizeof kInteresting - 1)] : static_cast<char>(next(256));
            switch (next(3)) {
            case 0: bytes[at] = byte; break;
            case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), byte); break;
            default: bytes.erase(at, 1 + next(8)); break;
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        if (LoadsOrFailsCleanly(inventory, bytes, before)) {
            ++loaded;
            ExpectStableRoundTrip(inventory);
            TMemoryStream again(sample);
            inventory.LoadFromStream(&again);
        }
    }
    EXPECT_GT(loaded, 0) << "changes inside texts leave a loadable file";
}

// An inventory file whose one parameter text nests elements ADepth levels deep counted from the top
// element "inventory".
std::string NestedFile(int ADepth) {
    std::string text = "<?xml version=\"1.0\"?><inventory><templates><template id=\"t\"><params>";
    const int below = ADepth - 4; // inventory, templates, template, params
    for (int i = 0; i < below; ++i)
        text += "<p>";
    for (int i = 0; i < below; ++i)
        text += "</p>";
    return text + "</params></template></templates></inventory>";
}

TEST(LoadRobustness, NestingUpToTheLimitLoadsAndBeyondItFailsWithTheParseError) {
    struct TCase {
        int Depth;
        bool Loads;
    };
    for (const TCase c : {TCase{999, true}, TCase{1000, true}, TCase{1001, false}, TCase{5000, false}}) {
        SCOPED_TRACE("depth " + std::to_string(c.Depth));
        TTarvaneInventory inventory;
        inventory.AddItemTemplate("kept");
        const std::string before = Save(inventory);
        TMemoryStream stream(NestedFile(c.Depth));
        if (c.Loads) {
            inventory.LoadFromStream(&stream);
            ASSERT_EQ(inventory.ItemTemplates()->Count(), 1);
            EXPECT_EQ(inventory.ItemTemplates()->Items(0)->Id(), "t");
            continue;
        }
        try {
            inventory.LoadFromStream(&stream);
            ADD_FAILURE() << "too deep a file loaded";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()).rfind("maximum nesting depth exceeded [\"\" at ", 0), 0u)
                << error.what();
        }
        EXPECT_EQ(Save(inventory), before);
    }
}

} // namespace
} // namespace tarvane
