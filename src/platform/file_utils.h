#pragma once
// File and path helpers.

#include "platform/stream.h"

#include <functional>
#include <string>

namespace tarvane {

// Replaces AFileName atomically with what AWriter writes: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target. When AWriter or any step fails,
// the temporary file is removed, an existing file of that name stays as it was, and the error
// propagates. An existing target keeps its permissions; a symbolic link keeps pointing at the file.
// AOnCreated runs once the temporary file exists, before AWriter.
void WriteFileAtomically(const std::string& AFileName, const std::function<void(TStream&)>& AWriter,
                         const std::function<void()>& AOnCreated = {});

bool FileExists(const std::string& AFileName);

// The folder part of a file name, with its trailing separator ("" when there is none).
std::string ExtractFilePath(const std::string& AFileName);

} // namespace tarvane
