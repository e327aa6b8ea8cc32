#include "ui/toolkit/child_layout.h"

#include <QEvent>
#include <QWidget>

namespace tarvane {

TChildLayout::TChildLayout(QWidget* AParent) : QLayout(AParent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TChildLayout::~TChildLayout() {
    for (TEntry& entry : FEntries)
        delete entry.Item;
}

void TChildLayout::AddWidget(QWidget* AWidget, TAlignLayout AAlign, const QMargins& AMargins) {
    if (!AWidget)
        return;
    int index = IndexOf(AWidget);
    if (index < 0) {
        addChildWidget(AWidget);
        FEntries.push_back({new QWidgetItem(AWidget), AAlign, AMargins});
        AWidget->installEventFilter(this);
        // Controls are visible unless hidden on purpose: show at once in a parent that is shown (Qt
        // would show it only when the event loop comes back).
        QWidget* owner = parentWidget();
        if (owner && owner->isVisible() && !AWidget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            AWidget->show();
    } else {
        FEntries[static_cast<size_t>(index)].Align = AAlign;
        FEntries[static_cast<size_t>(index)].Margins = AMargins;
    }
    invalidate();
    Realign();
}

TAlignLayout TChildLayout::AlignOf(const QWidget* AWidget) const {
    int index = IndexOf(AWidget);
    return index < 0 ? TAlignLayout::None : FEntries[static_cast<size_t>(index)].Align;
}

QMargins TChildLayout::MarginsOf(const QWidget* AWidget) const {
    int index = IndexOf(AWidget);
    return index < 0 ? QMargins() : FEntries[static_cast<size_t>(index)].Margins;
}

void TChildLayout::Realign() {
    if (QWidget* widget = parentWidget())
        setGeometry(widget->contentsRect());
}

void TChildLayout::addItem(QLayoutItem* AItem) {
    FEntries.push_back({AItem, TAlignLayout::None, QMargins()});
}

QLayoutItem* TChildLayout::itemAt(int AIndex) const {
    if (AIndex < 0 || AIndex >= count())
        return nullptr;
    return FEntries[static_cast<size_t>(AIndex)].Item;
}

QLayoutItem* TChildLayout::takeAt(int AIndex) {
    if (AIndex < 0 || AIndex >= count())
        return nullptr;
    // The event filter stays on the widget (it may be in its destruction here); it ignores widgets
    // that are no longer entries.
    QLayoutItem* item = FEntries[static_cast<size_t>(AIndex)].Item;
    FEntries.erase(FEntries.begin() + AIndex);
    invalidate();
    return item;
}

void TChildLayout::setGeometry(const QRect& ARect) {
    QLayout::setGeometry(ARect);
    // Geometry set here must not count as a resize by the widget's owner (see eventFilter).
    const bool wasArranging = FArranging;
    FArranging = true;
    Arrange(contentsRect());
    FArranging = wasArranging;
}

QSize TChildLayout::SizeOf(const TEntry& AEntry) {
    if (QWidget* widget = AEntry.Item->widget())
        return widget->size();
    return AEntry.Item->sizeHint();
}

void TChildLayout::Place(const TEntry& AEntry, const QRect& ARect) {
    // A widget gets exactly the rectangle: the toolkit's controls have no size policies.
    if (QWidget* widget = AEntry.Item->widget())
        widget->setGeometry(ARect);
    else
        AEntry.Item->setGeometry(ARect);
}

int TChildLayout::IndexOf(const QWidget* AWidget) const {
    if (!AWidget)
        return -1;
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Item->widget() == AWidget)
            return static_cast<int>(i);
    return -1;
}

bool TChildLayout::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // A child resized, shown or hidden by its owner changes the arrangement: arrange again when the
    // event loop comes back (Qt posts one layout request for any number of such changes).
    if (!FArranging && AWatched->isWidgetType()) {
        switch (AEvent->type()) {
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (IndexOf(static_cast<QWidget*>(AWatched)) >= 0)
                invalidate();
            break;
        default:
            break;
        }
    }
    return QLayout::eventFilter(AWatched, AEvent);
}

TChildLayout* ChildLayoutOf(const QWidget* AWidget) {
    return AWidget ? dynamic_cast<TChildLayout*>(AWidget->layout()) : nullptr;
}

} // namespace tarvane
