/*
 * Implements the memory and file streams and the test hook for file faults. TFileStream wraps a C
 * stdio FILE and turns each failed step into EFileError carrying the system's error text. Opening,
 * each write and flushing first ask FileStepFails, which sets errno to EIO so the message reads as
 * a system failure. TMemoryStream keeps its bytes in a string with a position that may sit past
 * the end.
 */
#include "platform/stream.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h> // fsync, ftruncate

namespace tarvane {

namespace {

std::string SystemErrorText() { return std::strerror(errno); }

TFileFaultHook& FaultHook() {
    static TFileFaultHook hook;
    return hook;
}

} // namespace

TFileFaultHook SetFileFaultHook(TFileFaultHook AHook) {
    // The previous hook is moved out before the new one is installed and then handed back, so a
    // test can restore it when done.
    TFileFaultHook previous = std::move(FaultHook());
    FaultHook() = std::move(AHook);
    return previous;
}

bool FileStepFails(TFileStep AStep, const std::string& AFileName) {
    const TFileFaultHook& hook = FaultHook();
    if (!hook || !hook(AStep, AFileName))
        return false;
    // Setting errno lets the caller's SystemErrorText report an I/O error as if the system had
    // failed.
    errno = EIO;
    return true;
}

std::string TStream::ReadRest() {
    std::string out;
    char buffer[65536];
    for (;;) {
        // Reading goes in 64 KiB chunks until a short read marks the end. A stream whose size is
        // an exact multiple of the chunk size costs one extra, empty read.
        const size_t count = Read(buffer, sizeof buffer);
        out.append(buffer, count);
        if (count < sizeof buffer)
            return out;
    }
}

size_t TMemoryStream::Read(void* ABuffer, size_t ACount) {
    // Seek can leave the position past the end; a read from there gives nothing.
    if (FPosition >= FData.size())
        return 0;
    const size_t count = std::min(ACount, FData.size() - FPosition);
    std::memcpy(ABuffer, FData.data() + FPosition, count);
    FPosition += count;
    return count;
}

void TMemoryStream::Write(const void* ABuffer, size_t ACount) {
    if (ACount == 0)
        return;
    // Writing past the end grows the buffer, and resize fills any gap between the old end and the
    // position with zero bytes.
    if (FPosition + ACount > FData.size())
        FData.resize(FPosition + ACount);
    std::memcpy(FData.data() + FPosition, ABuffer, ACount);
    FPosition += ACount;
}

bool TMemoryStream::TakeOverAtStart(std::string& ABytes) {
    if (ABytes.size() < FData.size())
        return false;
    FData = std::move(ABytes);
    // The moved-from string is left in an unspecified state, so clearing it guarantees the caller
    // sees ABytes empty.
    ABytes.clear();
    FPosition = FData.size();
    return true;
}

int64_t TMemoryStream::Seek(int64_t AOffset, TSeekOrigin AOrigin) {
    int64_t base = 0;
    if (AOrigin == TSeekOrigin::soCurrent)
        base = static_cast<int64_t>(FPosition);
    else if (AOrigin == TSeekOrigin::soEnd)
        base = static_cast<int64_t>(FData.size());
    // A position below zero clamps to 0; positions past the end are kept.
    FPosition = static_cast<size_t>(std::max<int64_t>(0, base + AOffset));
    return static_cast<int64_t>(FPosition);
}

void TMemoryStream::SetSize(int64_t ASize) {
    FData.resize(static_cast<size_t>(std::max<int64_t>(0, ASize)));
    // Shrinking pulls the position back to the new end.
    FPosition = std::min(FPosition, FData.size());
}

TFileStream::TFileStream(const std::string& AFileName, TMode AMode) : FFileName(AFileName) {
    // fmCreate opens with "w+b", which empties an existing file.
    const char* mode = AMode == TMode::fmOpenRead ? "rb" : AMode == TMode::fmOpenReadWrite ? "r+b" : "w+b";
    // The hook is asked before fopen, so a failed open step never creates or empties the file.
    FFile = FileStepFails(TFileStep::fsOpen, AFileName) ? nullptr : std::fopen(AFileName.c_str(), mode);
    if (!FFile) {
        if (AMode == TMode::fmCreate)
            throw EFileError("Cannot create file \"" + AFileName + "\". " + SystemErrorText());
        throw EFileError("Cannot open file \"" + AFileName + "\". " + SystemErrorText());
    }
}

TFileStream::~TFileStream() {
    if (FFile)
        std::fclose(FFile);
}

size_t TFileStream::Read(void* ABuffer, size_t ACount) {
    const size_t count = std::fread(ABuffer, 1, ACount, FFile);
    // A short count without a stream error is the end of the file and is answered as a short
    // count; only a real read error raises.
    if (count < ACount && std::ferror(FFile))
        throw EFileError("Stream read error on \"" + FFileName + "\". " + SystemErrorText());
    return count;
}

void TFileStream::Write(const void* ABuffer, size_t ACount) {
    // Zero-byte writes skip both the hook and fwrite; otherwise the hook is asked once per Write
    // call.
    if (ACount > 0 && (FileStepFails(TFileStep::fsWrite, FFileName) || std::fwrite(ABuffer, 1, ACount, FFile) != ACount))
        throw EFileError("Stream write error on \"" + FFileName + "\". " + SystemErrorText());
}

int64_t TFileStream::Seek(int64_t AOffset, TSeekOrigin AOrigin) {
    const int whence = AOrigin == TSeekOrigin::soBeginning ? SEEK_SET : AOrigin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                                                                          : SEEK_END;
    if (fseeko(FFile, AOffset, whence) != 0)
        throw EFileError("Seek error on \"" + FFileName + "\". " + SystemErrorText());
    return ftello(FFile);
}

int64_t TFileStream::Size() {
    const int64_t position = ftello(FFile);
    // The size is found by seeking to the end, and the old position is restored afterwards.
    fseeko(FFile, 0, SEEK_END);
    const int64_t size = ftello(FFile);
    fseeko(FFile, position, SEEK_SET);
    return size;
}

void TFileStream::SetSize(int64_t ASize) {
    // Buffered bytes are flushed before truncating through the descriptor, so they cannot land
    // after the truncation.
    std::fflush(FFile);
    if (ftruncate(fileno(FFile), ASize) != 0)
        throw EFileError("Cannot resize \"" + FFileName + "\". " + SystemErrorText());
}

void TFileStream::FlushToDisk() {
    // fflush only hands the bytes to the system, and fsync then makes the system write them to the
    // device, so the two must run in this order.
    if (FileStepFails(TFileStep::fsFlush, FFileName) || std::fflush(FFile) != 0 || fsync(fileno(FFile)) != 0)
        throw EFileError("Stream write error on \"" + FFileName + "\". " + SystemErrorText());
}

} // namespace tarvane
