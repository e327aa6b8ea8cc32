/*
 * Saves a file by writing a temporary file beside the target and renaming it over the target once
 * the data has been flushed to disk. TTemporaryFile owns the temporary name. It deletes the file
 * on every path that does not reach Commit, including exceptions thrown by the writer, so a failed
 * save leaves the target as it was.
 */
#include "platform/file_utils.h"

#include "platform/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h> // mkstemp, fsync, close

namespace tarvane {

namespace {

// The file a save should replace: the target of a symbolic link rather than the link itself.
std::string ResolveTarget(const std::string& AFileName) {
    std::error_code error;
    // A symbolic link is resolved so that the rename replaces the file it points to and the link
    // itself survives. On any error the name is used as given.
    if (std::filesystem::is_symlink(AFileName, error)) {
        const auto target = std::filesystem::canonical(AFileName, error);
        if (!error)
            return target.string();
    }
    return AFileName;
}

// Keeps the temporary file's name until the save is committed, and removes the file otherwise.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& ATarget) {
        // mkstemp replaces XXXXXX with a unique suffix. Keeping the file in the target's directory
        // keeps the final rename within one directory.
        std::string pattern = ATarget + ".XXXXXX";
        // When FileStepFails answers true for this step, the step is treated as a failed creation.
        const int fd = FileStepFails(TFileStep::fsCreateTemporary, ATarget) ? -1 : mkstemp(pattern.data());
        if (fd < 0)
            throw EFileError("Cannot create file \"" + ATarget + "\". " + std::strerror(errno));
        close(fd);
        FName = pattern;
        struct stat info {};
        // A new file gets the usual permissions; an existing one keeps its own.
        mode_t mode = 0666;
        // umask can only be read by setting it, so it is set to 0 and then restored at once.
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
        if (stat(ATarget.c_str(), &info) == 0)
            mode = info.st_mode & 07777;
        chmod(FName.c_str(), mode);
    }
    ~TTemporaryFile() {
        if (!FName.empty())
            std::remove(FName.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& Name() const { return FName; }
    void Commit(const std::string& ATarget) {
        if (FileStepFails(TFileStep::fsRename, ATarget) || std::rename(FName.c_str(), ATarget.c_str()) != 0)
            throw EFileError("Cannot replace file \"" + ATarget + "\". " + std::strerror(errno));
        // Clearing the name after a successful rename stops the destructor from deleting the file
        // that now sits at the target.
        FName.clear();
    }

private:
    std::string FName;
};

} // namespace

void WriteFileAtomically(const std::string& AFileName, const std::function<void(TStream&)>& AWriter,
                         const std::function<void()>& AOnCreated) {
    const std::string target = ResolveTarget(AFileName);
    TTemporaryFile temporary(target);
    // AOnCreated runs once the temporary file exists and before anything is written to it.
    if (AOnCreated)
        AOnCreated();
    {
        TFileStream stream(temporary.Name(), TFileStream::TMode::fmOpenReadWrite);
        AWriter(stream);
        // The stream is flushed to disk, then closed when this block ends and before the rename,
        // so the renamed file holds all the data.
        stream.FlushToDisk();
    }
    // If AWriter or the flush throws, Commit is never reached, and the destructor deletes the
    // temporary file.
    temporary.Commit(target);
}

bool FileExists(const std::string& AFileName) {
    std::error_code error;
    // Only regular files count. A directory, or any error, answers false instead of throwing.
    return std::filesystem::is_regular_file(AFileName, error);
}

std::string ExtractFilePath(const std::string& AFileName) {
    const size_t slash = AFileName.find_last_of("/\\");
    // Keeps the trailing separator and treats both '/' and '\' as separators. For example,
    // "dir/a.txt" gives "dir/" and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : AFileName.substr(0, slash + 1);
}

} // namespace tarvane
