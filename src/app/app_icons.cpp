/*
 * Paints the main window's icons with QPainter onto transparent pixmaps at run time. Draw prepares
 * each pixmap with antialiasing, a shared ink pen and a scale, so each painting function works on
 * a 24 by 24 grid whatever the pixel size. The painting functions combine outlines in the ink
 * colour with fills in the accent colour, and MakeMainWindowIcons returns the five results in the
 * header's order.
 */
#include "app/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace tarvane {

namespace {

const QColor kInk(60, 64, 72);
const QColor kAccent(232, 112, 80);

// Draws on a transparent square of the size, with the drawing's coordinates running from 0 to 24.
QIcon Draw(int ASize, const std::function<void(QPainter&)>& APaint) {
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen scales with the painter, so on the 48 pixel compass the factor is 2 and the 2 unit
    // pen is drawn 4 pixels wide.
    painter.scale(ASize / 24.0, ASize / 24.0);
    painter.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APaint(painter);
    return QIcon(pixmap);
}

void FileTree(QPainter& APainter) {
    // Filled rectangles also get the ink outline from the pen set by Draw.
    APainter.setBrush(kInk);
    APainter.drawRect(QRectF(3, 3, 6, 5));
    APainter.setBrush(kAccent);
    APainter.drawRect(QRectF(14, 9, 7, 5));
    APainter.drawRect(QRectF(14, 17, 7, 5));
    // The brush is cleared so the connecting polyline is stroked only, not filled.
    APainter.setBrush(Qt::NoBrush);
    APainter.drawPolyline(QPolygonF({QPointF(6, 8), QPointF(6, 19.5), QPointF(14, 19.5)}));
    APainter.drawLine(QPointF(6, 11.5), QPointF(14, 11.5));
}

void TestTube(QPainter& APainter) {
    QPainterPath tube;
    tube.moveTo(9, 3);
    tube.lineTo(9, 17);
    // A 180 degree arc from the left side forms the round bottom joining the left wall to the
    // right one.
    tube.arcTo(QRectF(9, 14, 6, 7), 180, 180);
    tube.lineTo(15, 3);
    APainter.drawPath(tube);
    // The pen is turned off so the liquid has no outline, then set again for the rim line across
    // the top.
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(kAccent);
    QPainterPath liquid;
    liquid.moveTo(10, 12);
    liquid.lineTo(10, 17);
    liquid.arcTo(QRectF(10, 15, 4, 5), 180, 180);
    liquid.lineTo(14, 12);
    liquid.closeSubpath();
    APainter.drawPath(liquid);
    APainter.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    APainter.drawLine(QPointF(7, 3), QPointF(17, 3));
}

void BulletedList(QPainter& APainter) {
    for (int row = 0; row < 3; ++row) {
        const double y = 6 + row * 6;
        // Only the middle row's bullet uses the accent colour.
        APainter.setBrush(row == 1 ? kAccent : kInk);
        APainter.drawEllipse(QPointF(5, y), 1.5, 1.5);
        APainter.drawLine(QPointF(10, y), QPointF(21, y));
    }
}

void Compass(QPainter& APainter) {
    APainter.drawEllipse(QPointF(12, 4), 1.8, 1.8);
    APainter.drawLine(QPointF(11, 6), QPointF(5, 21));
    APainter.drawLine(QPointF(13, 6), QPointF(19, 21));
    APainter.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes angles in sixteenths of a degree: the arc starts at 200 degrees and spans 140.
    APainter.drawArc(QRectF(5, 8, 14, 14), 200 * 16, 140 * 16);
}

void Pencil(QPainter& APainter) {
    QPainterPath body;
    body.moveTo(4, 20);
    body.lineTo(5, 15);
    body.lineTo(16, 4);
    body.lineTo(20, 8);
    body.lineTo(9, 19);
    body.closeSubpath();
    APainter.setBrush(QColor(250, 214, 120));
    APainter.drawPath(body);
    // The accent polygon covers the end of the body away from the point at (4, 20).
    APainter.setBrush(kAccent);
    APainter.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(16, 4), QPointF(20, 8), QPointF(18, 10)}));
}

} // namespace

std::vector<QIcon> MakeMainWindowIcons() {
    // The compass is the only icon drawn at 48 pixels.
    return {Draw(24, FileTree), Draw(24, TestTube), Draw(24, BulletedList), Draw(48, Compass), Draw(24, Pencil)};
}

} // namespace tarvane
