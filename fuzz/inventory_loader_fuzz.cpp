// Fuzz target for the inventory loader: any bytes either load or raise the project's own exception
// and leave the inventory as it was; a loaded inventory saves to a file that loads to the same text.

#include "model/inventory.h"
#include "platform/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Save(const tarvane::TTarvaneInventory& AInventory) {
    tarvane::TMemoryStream stream;
    AInventory.SaveToStream(&stream);
    return stream.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    tarvane::TTarvaneInventory inventory;
    inventory.AddItemTemplate("kept");
    const std::string before = Save(inventory);
    tarvane::TMemoryStream stream(std::string(reinterpret_cast<const char*>(AData), ASize));
    try {
        inventory.LoadFromStream(&stream);
    } catch (const tarvane::Exception&) {
        if (Save(inventory) != before) {
            std::fprintf(stderr, "a failed load changed the inventory\n");
            std::abort();
        }
        return 0;
    }
    const std::string first = Save(inventory);
    tarvane::TTarvaneInventory again;
    tarvane::TMemoryStream saved(first);
    try {
        again.LoadFromStream(&saved);
    } catch (const tarvane::Exception& error) {
        std::fprintf(stderr, "a saved inventory does not load: %s\n---\n%s\n---\n", error.what(), first.c_str());
        std::abort();
    }
    if (Save(again) != first) {
        std::fprintf(stderr, "a saved inventory reads back differently\n---\n%s\n---\n", first.c_str());
        std::abort();
    }
    return 0;
}
