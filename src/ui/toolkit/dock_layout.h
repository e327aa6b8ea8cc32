#pragma once
// TDockLayout: docks the child widgets of a widget to its edges by TAlignLayout, with margins around
// each, in the order they were docked. Dock() is the one-line form:
//     Dock(button, TAlignLayout::Top, QMargins(8, 8, 8, 8));

#include "ui/toolkit/child_layout.h"

namespace tarvane {

class TDockLayout : public TChildLayout {
    Q_OBJECT

public:
    using TChildLayout::TChildLayout;

    // The docked extent: the heights of the controls docked at the top and bottom and the widths of
    // those docked left and right, with their margins, plus the size hint of the Client controls.
    QSize sizeHint() const override;

protected:
    void Arrange(const QRect& ARect) override;
};

// Docks AWidget in its parent widget (making it the parent's dock layout on first use), or changes
// the alignment and margins of a widget docked before; arranges at once. A parent arranged by another
// TChildLayout (a flow layout) takes the widget into that one. Raises EArgumentError for a widget
// without parent or a parent holding a layout of another kind.
TChildLayout* Dock(QWidget* AWidget, TAlignLayout AAlign, const QMargins& AMargins = QMargins());

// Margins of one value on all four sides.
inline QMargins Margins(int AAll) {
    return QMargins(AAll, AAll, AAll, AAll);
}

} // namespace tarvane
