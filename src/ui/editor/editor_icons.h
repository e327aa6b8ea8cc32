#pragma once
// The editor frame's two tab icons, "file-tree" and "pencil": 24 x 24 PNG pictures carried in the
// program as hexadecimal text.

#include <string_view>

namespace tarvane {

std::string_view FileTreeIconHex();
std::string_view PencilIconHex();

} // namespace tarvane
