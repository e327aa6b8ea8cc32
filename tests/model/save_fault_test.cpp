// A failure at any step of SaveToFile leaves the old file as it was, removes the temporary file and
// reports the error.

#include "model/inventory.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvane {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" in FOldBytes unchanged, so the comparison is byte for byte.
std::string ReadFile(const fs::path& APath) {
    std::ifstream in(APath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only file names are listed, so a test can assert that no temporary file was left beside the
// target.
std::vector<std::string> FolderContents(const fs::path& AFolder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(AFolder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Installs a fault hook for the lifetime of the object; counts the steps it sees.
class TFaultInjection {
public:
    // Fails the AOccurrence-th (from 1) step of kind AStep; 0 fails nothing.
    TFaultInjection(TFileStep AStep, int AOccurrence) {
        // Returning true makes the step fail; only steps of kind AStep are counted. With
        // AOccurrence 0 the count starts at 1 and only grows, so the hook just counts. Copying is
        // deleted because the hook captures this.
        FPrevious = SetFileFaultHook([this, AStep, AOccurrence](TFileStep AStepMet, const std::string&) {
            if (AStepMet != AStep)
                return false;
            return ++FCount == AOccurrence;
        });
    }
    // Restores the hook that was active before, so nested injections must end in reverse order of
    // creation.
    ~TFaultInjection() { SetFileFaultHook(std::move(FPrevious)); }
    TFaultInjection(const TFaultInjection&) = delete;
    TFaultInjection& operator=(const TFaultInjection&) = delete;

    int Count() const { return FCount; }

private:
    int FCount = 0;
    TFileFaultHook FPrevious;
};

class SaveFault : public ::testing::Test {
protected:
    SaveFault() {
        // mkdtemp replaces the X characters in place and creates the folder, so it needs the
        // writable buffer that data() gives.
        std::string pattern = (fs::temp_directory_path() / "tarvane-fault-XXXXXX").string();
        FFolder = mkdtemp(pattern.data());
        FTarget = FFolder / "inventory.iff";
        // The target starts with known old bytes, so any partial overwrite shows up in the
        // comparison.
        std::ofstream(FTarget, std::ios::binary) << FOldBytes;
        TTarvaneInventoryItemTemplate* sword = FInventory.AddItemTemplate("sword");
        sword->Name()->AddOrSetValue("en-us", "Sword");
        TTarvaneInventoryCollectState state;
        FInventory.Collect(sword, 2, state);
    }
    ~SaveFault() override { fs::remove_all(FFolder); }

    // How often a save of the inventory meets the step.
    int StepsOfASave(TFileStep AStep) {
        // The counting save goes to a separate probe file that is then deleted, so the target
        // keeps its old bytes.
        fs::path probe = FFolder / "probe.iff";
        TFaultInjection counting(AStep, 0);
        FInventory.SaveToFile(probe.string());
        fs::remove(probe);
        return counting.Count();
    }

    const std::string FOldBytes = "old contents\r\n";
    fs::path FFolder;
    fs::path FTarget;
    TTarvaneInventory FInventory;
};

TEST_F(SaveFault, FailedStepKeepsTheOldFileRemovesTheTemporaryAndReports) {
    struct TCase {
        TFileStep Step;
        const char* Name;
        const char* MessageStart;
    };
    // Each step kind is failed at every one of its occurrences in a save; if a save writes three
    // times, write #1, #2 and #3 each get their own run.
    const std::vector<TCase> cases = {
        {TFileStep::fsCreateTemporary, "create temporary", "Cannot create file"},
        {TFileStep::fsOpen, "open temporary", "Cannot open file"},
        {TFileStep::fsWrite, "write", "Stream write error"},
        {TFileStep::fsFlush, "flush", "Stream write error"},
        {TFileStep::fsRename, "rename", "Cannot replace file"},
    };
    for (const TCase& c : cases) {
        const int steps = StepsOfASave(c.Step);
        ASSERT_GE(steps, 1) << c.Name << ": a save passes this step";
        for (int occurrence = 1; occurrence <= steps; ++occurrence) {
            SCOPED_TRACE(std::string(c.Name) + " #" + std::to_string(occurrence));
            TFaultInjection fault(c.Step, occurrence);
            try {
                FInventory.SaveToFile(FTarget.string());
                ADD_FAILURE() << "the save reported no error";
            } catch (const EFileError& error) {
                // rfind with position 0 returns 0 only when the message begins with MessageStart.
                EXPECT_EQ(std::string(error.what()).rfind(c.MessageStart, 0), 0u) << error.what();
                // Every case also expects the system's "Input/output error" text in the message.
                EXPECT_NE(std::string(error.what()).find("Input/output error"), std::string::npos) << error.what();
            }
            // Checked after every run, whether or not an exception was caught.
            EXPECT_EQ(ReadFile(FTarget), FOldBytes);
            EXPECT_EQ(FolderContents(FFolder), std::vector<std::string>{"inventory.iff"});
        }
    }
}

TEST_F(SaveFault, SaveWithoutFaultsReplacesTheFileAndLeavesNothingElse) {
    // Occurrence 0 never fails, so this only counts writes while the save must succeed.
    TFaultInjection none(TFileStep::fsWrite, 0);
    FInventory.SaveToFile(FTarget.string());
    TMemoryStream expected;
    // The expected bytes come from SaveToStream, so the saved file must match the stream output
    // exactly.
    FInventory.SaveToStream(&expected);
    EXPECT_EQ(ReadFile(FTarget), expected.Bytes());
    EXPECT_EQ(FolderContents(FFolder), std::vector<std::string>{"inventory.iff"});
    EXPECT_GE(none.Count(), 1);
}

} // namespace
} // namespace tarvane
