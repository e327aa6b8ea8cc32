/*
 * Docks child widgets to the edges of their parent. Arrange runs one pass per alignment in a fixed
 * order; each edge control takes a strip off a shrinking free rectangle, and later passes place
 * Client and Center controls in what is left and Contents controls over the whole area. sizeHint
 * adds up the edge strips and the largest Client hint. Dock() finds the parent's TChildLayout, or
 * creates a dock layout for a parent without one, and adds or updates the widget there.
 */
#include "ui/toolkit/dock_layout.h"

#include "platform/exceptions.h"

#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace tarvane {

namespace {

// Top and bottom kinds use up height, the horizontal kinds below use up width.
bool IsVertical(TAlignLayout AAlign) {
    return AAlign == TAlignLayout::Top || AAlign == TAlignLayout::Bottom || AAlign == TAlignLayout::MostTop ||
           AAlign == TAlignLayout::MostBottom;
}

bool IsHorizontal(TAlignLayout AAlign) {
    return AAlign == TAlignLayout::Left || AAlign == TAlignLayout::Right || AAlign == TAlignLayout::MostLeft ||
           AAlign == TAlignLayout::MostRight;
}

} // namespace

QSize TDockLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    // Client controls overlap one another rather than sharing space, so the largest hint wins. A
    // hint below zero is clamped to zero before margins are added.
    QSize client(0, 0);
    for (const TEntry& entry : Entries()) {
        if (!IsShown(entry))
            continue;
        const QSize size = SizeOf(entry);
        const QMargins& m = entry.Margins;
        // Example: Top 30 high with margins 8 above and below, Left 100 wide, Client hint 200 x
        // 150: the hint is 300 x 196.
        if (IsVertical(entry.Align))
            height += size.height() + m.top() + m.bottom();
        else if (IsHorizontal(entry.Align))
            width += size.width() + m.left() + m.right();
        else if (entry.Align == TAlignLayout::Client)
            client = client.expandedTo(entry.Item->sizeHint().expandedTo(QSize(0, 0)).grownBy(m));
    }
    // The layout's own margins are added, though they are zero as constructed.
    const QMargins own = contentsMargins();
    return QSize(width + client.width() + own.left() + own.right(),
                 height + client.height() + own.top() + own.bottom());
}

void TDockLayout::Arrange(const QRect& ARect) {
    // The free space, right and bottom exclusive; it shrinks as controls are docked.
    int left = ARect.left();
    int top = ARect.top();
    // Exclusive bounds, so right - left is the free width.
    int right = ARect.left() + ARect.width();
    int bottom = ARect.top() + ARect.height();

    auto pass = [&](TAlignLayout AAlign) {
        for (const TEntry& entry : Entries()) {
            if (entry.Align != AAlign || !IsShown(entry))
                continue;
            const QSize size = SizeOf(entry);
            const QMargins& m = entry.Margins;
            // Clamped at zero, so an overfilled parent gives empty rectangles, never negative
            // ones.
            const int freeWidth = std::max(0, right - left - m.left() - m.right());
            const int freeHeight = std::max(0, bottom - top - m.top() - m.bottom());
            switch (AAlign) {
            case TAlignLayout::Top:
            case TAlignLayout::MostTop:
                Place(entry, QRect(left + m.left(), top + m.top(), freeWidth, size.height()));
                // Top advances past the control and both margins but never beyond bottom: with top
                // 0, a 30-high control with margins 8 lands at y 8 and top becomes 46.
                top = std::min(bottom, top + m.top() + size.height() + m.bottom());
                break;
            case TAlignLayout::Bottom:
            case TAlignLayout::MostBottom:
                Place(entry, QRect(left + m.left(), bottom - m.bottom() - size.height(), freeWidth, size.height()));
                // The bottom edge retreats by the same amount, never above top.
                bottom = std::max(top, bottom - m.top() - size.height() - m.bottom());
                break;
            case TAlignLayout::Left:
            case TAlignLayout::MostLeft:
                Place(entry, QRect(left + m.left(), top + m.top(), size.width(), freeHeight));
                left = std::min(right, left + m.left() + size.width() + m.right());
                break;
            case TAlignLayout::Right:
            case TAlignLayout::MostRight:
                Place(entry, QRect(right - m.right() - size.width(), top + m.top(), size.width(), freeHeight));
                right = std::max(left, right - m.left() - size.width() - m.right());
                break;
            case TAlignLayout::Client:
                // Client fills the free space less its margins but does not consume it.
                Place(entry, QRect(left + m.left(), top + m.top(), freeWidth, freeHeight));
                break;
            case TAlignLayout::Center:
                // Center keeps its own size and ignores margins; halves are rounded down, so free
                // width 101 and width 50 give an offset of 25. A control larger than the free
                // space overhangs on both sides.
                Place(entry, QRect(left + (right - left - size.width()) / 2, top + (bottom - top - size.height()) / 2,
                                   size.width(), size.height()));
                break;
            case TAlignLayout::Contents:
                // Contents ignores the docked controls and uses the whole rectangle less its
                // margins.
                Place(entry, ARect.marginsRemoved(m));
                break;
            case TAlignLayout::None:
                break;
            }
        }
    };

    // Most kinds come first, so MostLeft runs between the MostTop and MostBottom strips, and Top
    // fits between the MostLeft and MostRight strips. None has no pass and is never moved.
    for (TAlignLayout align : {TAlignLayout::MostTop, TAlignLayout::MostBottom, TAlignLayout::MostLeft,
                               TAlignLayout::MostRight, TAlignLayout::Top, TAlignLayout::Bottom, TAlignLayout::Left,
                               TAlignLayout::Right, TAlignLayout::Client, TAlignLayout::Center, TAlignLayout::Contents})
        pass(align);
}

TChildLayout* Dock(QWidget* AWidget, TAlignLayout AAlign, const QMargins& AMargins) {
    // A parentless widget cannot be docked and raises before anything changes.
    if (!AWidget || !AWidget->parentWidget())
        throw EArgumentError("Dock: the control has no parent");
    QWidget* parent = AWidget->parentWidget();
    TChildLayout* layout = ChildLayoutOf(parent);
    // Another kind of QLayout on the parent raises; no layout at all gets a new dock layout, which
    // installs itself on the parent.
    if (!layout) {
        if (parent->layout())
            throw EArgumentError("Dock: the parent is arranged by another kind of layout");
        layout = new TDockLayout(parent);
    }
    // Adds the widget or updates its alignment and margins, then arranges at once.
    layout->AddWidget(AWidget, AAlign, AMargins);
    return layout;
}

} // namespace tarvane
