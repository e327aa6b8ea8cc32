/*
 * Tests the stream classes and file helpers. TMemoryStream keeps bytes in memory behind a position
 * that reads, writes and seeks move; TFileStream does the same over a file opened to create, read,
 * or read and write. WriteFileAtomically hands a writer callback a stream and replaces the target
 * only if the callback returns normally. The TempFolder fixture creates a unique temporary folder
 * before each test and deletes it afterwards. It provides helpers to build paths inside it, read
 * and write files directly and count its entries.
 */
#include "platform/stream.h"

#include "platform/exceptions.h"
#include "platform/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace tarvane {
namespace {

namespace fs = std::filesystem;

TEST(TMemoryStream, ReadsWritesAndSeeksOverItsBytes) {
    TMemoryStream stream;
    stream.Write(std::string("hello"));
    // Write advances the position by the written length and grows the size to match.
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.Size(), 5);

    stream.SetPosition(1);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "ell");
    // Read returns how many bytes it actually copied, which is fewer than asked near the end and 0
    // at the end.
    EXPECT_EQ(stream.Read(buffer, 8), 1u) << "a read at the end answers what remained";
    EXPECT_EQ(stream.Read(buffer, 8), 0u);

    // soEnd offsets from the size, so 5 - 2 gives 3; Seek returns the new position.
    EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soEnd), 3);
    EXPECT_EQ(stream.ReadRest(), "lo");
    // From position 5, an offset of -10 would reach -5, so the seek is clamped to 0.
    EXPECT_EQ(stream.Seek(-10, TSeekOrigin::soCurrent), 0) << "a seek before the start stops at 0";

    stream.SetPosition(0);
    stream.Write(std::string("J"));
    EXPECT_EQ(stream.Bytes(), "Jello") << "writing inside the data overwrites without truncating";
}

TEST(TMemoryStream, FillsAGapWithZerosAndResizes) {
    TMemoryStream stream(std::string("ab"));
    // The position may go past the end, and the write then fills bytes 2 and 3 with zeros.
    stream.SetPosition(4);
    stream.Write(std::string("c"));
    EXPECT_EQ(stream.Bytes(), std::string("ab\0\0c", 5));

    // Shrinking from 5 bytes to 1 also pulls the position from 5 back to 1; growing again pads
    // with zeros.
    stream.SetSize(1);
    EXPECT_EQ(stream.Bytes(), "a");
    EXPECT_EQ(stream.Position(), 1) << "the position is clamped to the new size";
    stream.SetSize(3);
    EXPECT_EQ(stream.Bytes(), std::string("a\0\0", 3));
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tarvane-stream-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in pattern in place and creates the folder, so pattern holds
        // the final path afterwards. ASSERT stops the test if creation fails.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FFolder = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps cleanup from throwing out of TearDown.
        std::error_code error;
        fs::remove_all(FFolder, error);
    }
    std::string Path(const std::string& pName) const { return (FFolder / pName).string(); }
    static std::string ReadFile(const std::string& pName) {
        std::ifstream in(pName, std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteFile(const std::string& pName, const std::string& pBytes) {
        std::ofstream(pName, std::ios::binary) << pBytes;
    }
    // Counts only the folder's direct entries, not its subfolders.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
    }

    fs::path FFolder;
};

using TFileStreamTest = TempFolder;

TEST_F(TFileStreamTest, CreatesWritesAndReadsAFile) {
    const std::string name = Path("data.bin");
    {
        // fmCreate creates the file or empties an existing one. Closing the stream at the end of
        // the block makes the 4-byte truncation visible to ReadFile.
        TFileStream stream(name, TFileStream::TMode::fmCreate);
        stream.Write(std::string("0123456789"));
        EXPECT_EQ(stream.Size(), 10);
        stream.SetSize(4);
        EXPECT_EQ(stream.FileName(), name);
    }
    EXPECT_EQ(ReadFile(name), "0123");
    {
        TFileStream stream(name, TFileStream::TMode::fmOpenRead);
        EXPECT_EQ(stream.Seek(1, TSeekOrigin::soBeginning), 1);
        EXPECT_EQ(stream.ReadRest(), "123");
    }
    {
        // fmOpenReadWrite keeps the contents, and writing three bytes at position 2 overwrites two
        // and extends the file from 4 to 5 bytes.
        TFileStream stream(name, TFileStream::TMode::fmOpenReadWrite);
        stream.SetPosition(2);
        stream.Write(std::string("xyz"));
    }
    EXPECT_EQ(ReadFile(name), "01xyz");
    {
        TFileStream stream(name, TFileStream::TMode::fmCreate);
        EXPECT_EQ(stream.Size(), 0) << "creating empties an existing file";
    }
}

TEST_F(TFileStreamTest, RaisesFileErrorsForMissingFiles) {
    // Opening a missing file to read, or creating one in a missing folder, raises EFileError from
    // the constructor.
    EXPECT_THROW(TFileStream(Path("missing.bin"), TFileStream::TMode::fmOpenRead), EFileError);
    EXPECT_THROW(TFileStream(Path("missing.bin"), TFileStream::TMode::fmOpenReadWrite), EFileError);
    EXPECT_THROW(TFileStream(Path("no/such/folder.bin"), TFileStream::TMode::fmCreate), EFileError);
}

using WriteFileAtomicallyTest = TempFolder;

TEST_F(WriteFileAtomicallyTest, ReplacesTheFileWithWhatTheWriterWrote) {
    const std::string name = Path("target.txt");
    WriteFile(name, "old content that is longer");
    bool created = false;
    WriteFileAtomically(
        name, [](TStream& pStream) { pStream.Write(std::string("new")); }, [&] { created = true; });
    EXPECT_TRUE(created);
    EXPECT_EQ(ReadFile(name), "new");
    EXPECT_EQ(EntryCount(), 1u) << "no temporary file is left behind";
}

TEST_F(WriteFileAtomicallyTest, FailedWriterLeavesTheOldFileAndNoTemporaryFile) {
    const std::string name = Path("target.txt");
    WriteFile(name, "old");
    // The writer's exception propagates unchanged, the old file keeps its content and no temporary
    // file remains.
    EXPECT_THROW(WriteFileAtomically(name,
                                     [](TStream& pStream) {
                                         pStream.Write(std::string("partial"));
                                         throw std::runtime_error("writer failed");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(name), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WriteFileAtomicallyTest, FailedWriterCreatesNoFileWhereThereWasNone) {
    const std::string name = Path("target.txt");
    EXPECT_THROW(WriteFileAtomically(name, [](TStream&) { throw std::runtime_error("writer failed"); }),
                 std::runtime_error);
    EXPECT_FALSE(FileExists(name));
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(WriteFileAtomicallyTest, KeepsPermissionsAndSymbolicLinks) {
    const std::string target = Path("target.txt");
    const std::string link = Path("link.txt");
    WriteFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, link);

    // Writing through a symbolic link replaces the file it points to, and the link itself is kept.
    WriteFileAtomically(link, [](TStream& pStream) { pStream.Write(std::string("new")); });

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The 07777 mask keeps the permission and special bits and drops the file-type bits, so the
    // target's 0640 must survive.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(WriteFileAtomicallyTest, RaisesFileErrorForAMissingFolder) {
    EXPECT_THROW(WriteFileAtomically(Path("no/such/target.txt"), [](TStream&) {}), EFileError);
}

TEST(FilePaths, ExtractTheFolderAndTellWhetherAFileExists) {
    // Everything up to and including the last '/' or '\\' is kept, and a name with no separator
    // gives an empty folder.
    EXPECT_EQ(ExtractFilePath("/games/inv/a.iff"), "/games/inv/");
    EXPECT_EQ(ExtractFilePath("C:\\games\\a.iff"), "C:\\games\\");
    EXPECT_EQ(ExtractFilePath("a.iff"), "");
    // FileExists is false for a folder.
    EXPECT_FALSE(FileExists(fs::temp_directory_path().string())) << "a folder is not a file";
    EXPECT_FALSE(FileExists("/no/such/file"));
}

} // namespace
} // namespace tarvane
