/*
 * Routes debug messages to one replaceable sink held in a function-local static, and falls back to
 * standard error while that sink is empty.
 */
#include "platform/debug_log.h"

#include <iostream>

namespace tarvane {

namespace {

TDebugLogSink& Sink() {
    static TDebugLogSink sink;
    return sink;
}

} // namespace

void DebugLog(const std::string& AMessage) {
    if (Sink())
        Sink()(AMessage);
    else
        std::cerr << AMessage << '\n';
}

TDebugLogSink SetDebugLogSink(TDebugLogSink ASink) {
    TDebugLogSink previous = std::move(Sink());
    Sink() = std::move(ASink);
    return previous;
}

} // namespace tarvane
