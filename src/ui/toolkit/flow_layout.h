#pragma once
// TFlowLayout: arranges the child widgets of a widget one after the other in lines, in the order they
// were added, wrapping to a new line when the next one does not fit. Each child keeps its own size;
// alignments given to children are ignored here.

#include "ui/toolkit/child_layout.h"

namespace tarvane {

enum class TFlowDirection { LeftToRight, RightToLeft };
// Where a line's children go when the line has room to spare; Justify spreads the room over the gaps.
enum class TFlowJustify { Left, Right, Center, Justify };

class TFlowLayout : public TChildLayout {
    Q_OBJECT

public:
    using TChildLayout::TChildLayout;

    TFlowDirection Direction() const { return FDirection; }
    void SetDirection(TFlowDirection AValue);
    // The justification of full lines and of the last line.
    TFlowJustify Justify() const { return FJustify; }
    void SetJustify(TFlowJustify AValue);
    TFlowJustify JustifyLastLine() const { return FJustifyLastLine; }
    void SetJustifyLastLine(TFlowJustify AValue);
    // Space between neighbours in a line, and between lines.
    int HorizontalGap() const { return FHorizontalGap; }
    void SetHorizontalGap(int AValue);
    int VerticalGap() const { return FVerticalGap; }
    void SetVerticalGap(int AValue);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int AWidth) const override;
    QSize sizeHint() const override;

protected:
    void Arrange(const QRect& ARect) override;

private:
    // Lays the children out in AWidth (placing them when APlace) and answers the height used.
    int Flow(const QRect& ARect, bool APlace) const;
    void Changed();

    TFlowDirection FDirection = TFlowDirection::LeftToRight;
    TFlowJustify FJustify = TFlowJustify::Left;
    TFlowJustify FJustifyLastLine = TFlowJustify::Left;
    int FHorizontalGap = 0;
    int FVerticalGap = 0;
};

} // namespace tarvane
