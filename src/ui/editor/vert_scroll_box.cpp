#include "ui/editor/vert_scroll_box.h"

#include "ui/toolkit/dock_layout.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace tarvane {

TVertScrollBox::TVertScrollBox(QWidget* AParent) : QScrollArea(AParent), FContent(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content is sized here, from what is docked in it, not by the scroll area.
    setWidgetResizable(false);
    new TDockLayout(FContent);
    setWidget(FContent);
    FContent->installEventFilter(this);
}

void TVertScrollBox::Realign() {
    TChildLayout* layout = ChildLayoutOf(FContent);
    const int docked = layout ? layout->sizeHint().height() : 0;
    const int width = viewport()->width();
    const int height = std::max(docked, viewport()->height());
    if (FContent->size() != QSize(width, height))
        FContent->resize(width, height);
    if (layout)
        layout->Realign();
}

void TVertScrollBox::resizeEvent(QResizeEvent* AEvent) {
    QScrollArea::resizeEvent(AEvent);
    Realign();
}

bool TVertScrollBox::viewportEvent(QEvent* AEvent) {
    // The viewport narrows when the scroll bar appears: the content follows.
    const bool result = QScrollArea::viewportEvent(AEvent);
    if (AEvent->type() == QEvent::Resize)
        Realign();
    return result;
}

bool TVertScrollBox::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // A docked control shown, hidden or resized makes the layout ask for a new arrangement.
    const bool result = QScrollArea::eventFilter(AWatched, AEvent);
    if (AWatched == FContent && AEvent->type() == QEvent::LayoutRequest)
        Realign();
    return result;
}

} // namespace tarvane
