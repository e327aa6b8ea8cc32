/*
 * Paints a rectangle, or a circle through the DrawShape override, with the configured brush and
 * pen, and paints nothing when neither is visible. A click is a left press the shape accepts
 * followed by a left release inside its rectangle; FPressed links the two events.
 */
#include "ui/toolkit/shapes.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tarvane {

TRectangleShape::TRectangleShape(QWidget* AParent) : QWidget(AParent) {}

void TRectangleShape::SetFill(const QColor& AValue) {
    FFill = AValue;
    update();
}

void TRectangleShape::SetStroke(const QColor& AValue) {
    FStroke = AValue;
    update();
}

void TRectangleShape::SetStrokeThickness(qreal AValue) {
    FStrokeThickness = AValue;
    update();
}

void TRectangleShape::paintEvent(QPaintEvent*) {
    const bool hasFill = FFill.isValid() && FFill.alpha() > 0;
    // A zero or negative thickness means no outline, even with a visible colour.
    const bool hasStroke = FStroke.isValid() && FStroke.alpha() > 0 && FStrokeThickness > 0;
    if (!hasFill && !hasStroke)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(hasFill ? QBrush(FFill) : QBrush(Qt::NoBrush));
    painter.setPen(hasStroke ? QPen(FStroke, FStrokeThickness) : QPen(Qt::NoPen));
    // Keep the outline inside the control.
    const qreal inset = hasStroke ? FStrokeThickness / 2 : 0;
    // A 4-pixel pen on a 100x50 control shrinks the rectangle to 96x46 at (2, 2), so the half of
    // the pen outside the path still lands inside the control.
    DrawShape(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void TRectangleShape::DrawShape(QPainter& APainter, const QRectF& ARect) {
    APainter.drawRect(ARect);
}

void TRectangleShape::mousePressEvent(QMouseEvent* AEvent) {
    // A press ignored here goes on to the parent, and FPressed stays false, so no click can follow
    // from it.
    if (!FOnClick || AEvent->button() != Qt::LeftButton) {
        AEvent->ignore();
        return;
    }
    FPressed = true;
    AEvent->accept();
}

void TRectangleShape::mouseReleaseEvent(QMouseEvent* AEvent) {
    const bool clicked =
        FPressed && AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint());
    // Only a left release clears FPressed; a right release between the left press and the left
    // release does not cancel the click.
    if (AEvent->button() == Qt::LeftButton)
        FPressed = false;
    if (!clicked || !FOnClick) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    // The handler may destroy this shape (a display rebuilt from a click): call a copy of it and touch
    // nothing of the shape afterwards.
    TNotifyEvent handler = FOnClick;
    handler();
}

void TCircleShape::DrawShape(QPainter& APainter, const QRectF& ARect) {
    const qreal side = std::min(ARect.width(), ARect.height());
    // A 100x40 rectangle gives a circle 40 across, centred at (50, 20).
    APainter.drawEllipse(QRectF(ARect.center().x() - side / 2, ARect.center().y() - side / 2, side, side));
}

} // namespace tarvane
