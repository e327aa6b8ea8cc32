#pragma once
// The main window's five icons, drawn at run time: "file-tree", "test-tube",
// "format-list-bulleted-type", "math-compass" and "pencil", in this order.

#include <QIcon>
#include <vector>

namespace tarvane {

// The icons in their fixed order; "math-compass" is 48 x 48, the others 24 x 24.
std::vector<QIcon> MakeMainWindowIcons();

} // namespace tarvane
