// Fuzz target for the XML parser: any bytes either load or raise the project's own exception; a
// document that loads and saves reads back to the same text.

#include "platform/exceptions.h"
#include "xml/document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {

// The saved text of a document, or none when the tree cannot be written (a doctype node).
bool TrySave(tarvane::TVk_XmlDocument& ADocument, bool ABeautify, std::string& AText) {
    try {
        AText = ADocument.saveToBytes(ABeautify);
        return true;
    } catch (const tarvane::EVk_XmlStoringError&) {
        return false;
    }
}

void CheckRoundTrip(tarvane::TVk_XmlDocument& ADocument, bool ABeautify) {
    std::string first;
    if (!TrySave(ADocument, ABeautify, first))
        return;
    tarvane::TVk_XmlDocument again;
    try {
        again.loadFromBytes(first);
    } catch (const tarvane::Exception& error) {
        std::fprintf(stderr, "saved text does not load: %s\n---\n%s\n---\n", error.what(), first.c_str());
        std::abort();
    }
    std::string second;
    if (!TrySave(again, ABeautify, second) || second != first) {
        std::fprintf(stderr, "saved text reads back differently\n---\n%s\n---\n%s\n---\n", first.c_str(),
                     second.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    const std::string bytes(reinterpret_cast<const char*>(AData), ASize);
    tarvane::TVk_XmlDocument document;
    try {
        document.loadFromBytes(bytes);
    } catch (const tarvane::Exception&) {
        return 0;
    }
    CheckRoundTrip(document, false);
    CheckRoundTrip(document, true);
    return 0;
}
