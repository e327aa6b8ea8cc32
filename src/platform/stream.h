#pragma once
// Byte streams with a position and a size: in memory and on files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tarvane {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to ACount bytes and answers how many came; fewer means the end was reached.
    virtual size_t Read(void* ABuffer, size_t ACount) = 0;
    // Writes ACount bytes; raises EFileError when they cannot all be written.
    virtual void Write(const void* ABuffer, size_t ACount) = 0;
    // Moves the position and answers the new one.
    virtual int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) = 0;
    virtual int64_t Size() = 0;
    virtual void SetSize(int64_t ASize) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t APosition) { Seek(APosition, TSeekOrigin::soBeginning); }
    void Write(const std::string& ABytes) { Write(ABytes.data(), ABytes.size()); }
    // Every byte from the current position to the end.
    std::string ReadRest();
};

// A stream over a growable byte buffer in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string ABytes) : FData(std::move(ABytes)) {}

    size_t Read(void* ABuffer, size_t ACount) override;
    void Write(const void* ABuffer, size_t ACount) override;
    using TStream::Write;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t ASize) override;

    // The whole content, whatever the position.
    const std::string& Bytes() const { return FData; }
    // Writes ABytes at position 0 of a stream no longer than they are, taking them over instead of
    // copying them: the stream then holds exactly ABytes, with the position at their end. Answers
    // false, and takes nothing, for a longer stream (whose tail a write would keep).
    bool TakeOverAtStart(std::string& ABytes);

private:
    std::string FData;
    size_t FPosition = 0;
};

// The steps of writing a file where a test can make the system fail.
enum class TFileStep {
    fsCreateTemporary, // creating the temporary file of an atomic save
    fsOpen,            // opening or creating a file stream
    fsWrite,           // each write to a file stream
    fsFlush,           // flushing a file stream to the disk
    fsRename,          // renaming the temporary file over the target
};

// Answers true to make the step fail as the system would (with errno EIO). For tests only: no hook
// is installed in production, and a step then runs unchanged.
using TFileFaultHook = std::function<bool(TFileStep AStep, const std::string& AFileName)>;
// Installs the hook (an empty one removes it) and answers the previous one.
TFileFaultHook SetFileFaultHook(TFileFaultHook AHook);
// Whether the installed hook fails the step; sets errno to EIO when it does.
bool FileStepFails(TFileStep AStep, const std::string& AFileName);

// A stream on a file.
class TFileStream : public TStream {
public:
    enum class TMode {
        fmOpenRead,      // an existing file, read only
        fmOpenReadWrite, // an existing file, read and write
        fmCreate,        // a new or emptied file, read and write
    };

    // Raises EFileError when the file cannot be opened or created.
    TFileStream(const std::string& AFileName, TMode AMode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    size_t Read(void* ABuffer, size_t ACount) override;
    void Write(const void* ABuffer, size_t ACount) override;
    using TStream::Write;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t Size() override;
    void SetSize(int64_t ASize) override;

    const std::string& FileName() const { return FFileName; }
    // Writes buffered bytes through to the disk.
    void FlushToDisk();

private:
    std::string FFileName;
    std::FILE* FFile = nullptr;
};

} // namespace tarvane
