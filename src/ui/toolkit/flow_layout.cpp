/*
 * Flows visible children into lines, wrapping when the next one does not fit the width. Each
 * finished line is offset or spread by Justify, or by JustifyLastLine for the final line, and
 * mirrored for right to left. Flow both measures and places: heightForWidth and sizeHint call it
 * without placing, Arrange calls it to set geometry. The setters store their value and re-arrange
 * at once through Changed.
 */
#include "ui/toolkit/flow_layout.h"

#include <algorithm>
#include <vector>

namespace tarvane {

void TFlowLayout::SetDirection(TFlowDirection AValue) {
    FDirection = AValue;
    Changed();
}

void TFlowLayout::SetJustify(TFlowJustify AValue) {
    FJustify = AValue;
    Changed();
}

void TFlowLayout::SetJustifyLastLine(TFlowJustify AValue) {
    FJustifyLastLine = AValue;
    Changed();
}

void TFlowLayout::SetHorizontalGap(int AValue) {
    FHorizontalGap = AValue;
    Changed();
}

void TFlowLayout::SetVerticalGap(int AValue) {
    FVerticalGap = AValue;
    Changed();
}

// Realign arranges immediately instead of waiting for the posted layout request.
void TFlowLayout::Changed() {
    invalidate();
    Realign();
}

int TFlowLayout::heightForWidth(int AWidth) const {
    const QMargins own = contentsMargins();
    // Measures the height the children need at the width left inside the layout's own margins,
    // without moving anything.
    return Flow(QRect(0, 0, AWidth - own.left() - own.right(), 0), false) + own.top() + own.bottom();
}

QSize TFlowLayout::sizeHint() const {
    // At least the widest child; as high as the children need at the current width.
    int width = 0;
    for (const TEntry& entry : Entries())
        if (IsShown(entry))
            width = std::max(width, SizeOf(entry).width() + entry.Margins.left() + entry.Margins.right());
    const QMargins own = contentsMargins();
    // Never narrower than the current geometry, so the height matches the width the layout has
    // now.
    width = std::max(width + own.left() + own.right(), geometry().width());
    return QSize(width, heightForWidth(width));
}

void TFlowLayout::Arrange(const QRect& ARect) {
    Flow(ARect, true);
}

// Returns the height from ARect's top to the bottom of the last line, or 0 when no child is
// visible.
int TFlowLayout::Flow(const QRect& ARect, bool APlace) const {
    struct TCell {
        const TEntry* Entry;
        QSize Outer; // the size with the margins
    };
    std::vector<TCell> line;
    int y = ARect.top();
    int usedHeight = 0;

    auto finishLine = [&](bool ALast) {
        if (line.empty())
            return;
        int lineWidth = 0;
        int lineHeight = 0;
        for (const TCell& cell : line) {
            lineWidth += cell.Outer.width();
            lineHeight = std::max(lineHeight, cell.Outer.height());
        }
        const int gaps = static_cast<int>(line.size()) - 1;
        lineWidth += gaps * FHorizontalGap;
        // Room is negative only for a lone cell wider than the rectangle; Right and Center then
        // push it past the left edge.
        const int room = ARect.width() - lineWidth;
        int offset = 0;
        double extraGap = 0;
        switch (ALast ? FJustifyLastLine : FJustify) {
        case TFlowJustify::Left:
            break;
        case TFlowJustify::Right:
            offset = room;
            break;
        case TFlowJustify::Center:
            offset = room / 2;
            break;
        case TFlowJustify::Justify:
            // Leftover room is spread over the gaps. Width 400 with three 88-wide cells and gap
            // 32: room 72, extra 36, starts at 0, 156 and 312, and the last cell ends at 400. A
            // one-cell line stays at the start.
            if (gaps > 0 && room > 0)
                extraGap = static_cast<double>(room) / gaps;
            break;
        }
        if (APlace) {
            double x = offset;
            for (const TCell& cell : line) {
                const QSize size = SizeOf(*cell.Entry);
                const QMargins& m = cell.Entry->Margins;
                // x counts from the line's start: the left edge, or the right edge right to left.
                const int start = static_cast<int>(x + 0.5);
                const int left = FDirection == TFlowDirection::LeftToRight
                                     ? ARect.left() + start + m.left()
                                     : ARect.left() + ARect.width() - start - cell.Outer.width() + m.left();
                Place(*cell.Entry, QRect(left, y + m.top(), size.width(), size.height()));
                x += cell.Outer.width() + FHorizontalGap + extraGap;
            }
        }
        // The gap after the last line is not counted in the height.
        usedHeight = y + lineHeight - ARect.top();
        y += lineHeight + FVerticalGap;
        line.clear();
    };

    int lineWidth = 0;
    for (const TEntry& entry : Entries()) {
        if (!IsShown(entry))
            continue;
        const QSize outer = SizeOf(entry).grownBy(entry.Margins);
        const int needed = line.empty() ? outer.width() : lineWidth + FHorizontalGap + outer.width();
        // A line wraps only when it already holds a cell, so an oversized child sits alone on its
        // own line.
        if (!line.empty() && needed > ARect.width()) {
            finishLine(false);
            lineWidth = outer.width();
        } else {
            lineWidth = needed;
        }
        line.push_back({&entry, outer});
    }
    // The final line, even when it is the only one, uses JustifyLastLine.
    finishLine(true);
    return usedHeight;
}

} // namespace tarvane
