#pragma once
// The debug log: messages for developers, never shown to the user. Standard error by default.

#include <functional>
#include <string>

namespace tarvane {

using TDebugLogSink = std::function<void(const std::string& AMessage)>;

void DebugLog(const std::string& AMessage);
// Installs a sink (tests capture the log this way) and answers the one it replaces; an empty sink
// brings back standard error.
TDebugLogSink SetDebugLogSink(TDebugLogSink ASink);

} // namespace tarvane
