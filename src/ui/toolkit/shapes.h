#pragma once
// Shape controls: a rectangle and a circle with an optional fill and outline, and a click event.

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

namespace tarvane {

class TRectangleShape : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void()>;

    // A shape with neither fill nor outline: it draws nothing until given one.
    explicit TRectangleShape(QWidget* AParent = nullptr);

    // An invalid or fully transparent colour means none.
    QColor Fill() const { return FFill; }
    void SetFill(const QColor& AValue);
    QColor Stroke() const { return FStroke; }
    void SetStroke(const QColor& AValue);
    qreal StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(qreal AValue);

    // Raised when the left mouse button is pressed and released over the shape. A shape without a
    // click handler lets mouse presses go on to its parent. The handler may destroy the shape.
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent AValue) { FOnClick = std::move(AValue); }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    // Draws the shape within ARect with the painter's pen and brush.
    virtual void DrawShape(QPainter& APainter, const QRectF& ARect);

private:
    QColor FFill = Qt::transparent;
    QColor FStroke = Qt::transparent;
    qreal FStrokeThickness = 1;
    TNotifyEvent FOnClick;
    bool FPressed = false;
};

// A circle as large as the smaller side of the control, centred in it.
class TCircleShape : public TRectangleShape {
    Q_OBJECT

public:
    using TRectangleShape::TRectangleShape;

protected:
    void DrawShape(QPainter& APainter, const QRectF& ARect) override;
};

} // namespace tarvane
