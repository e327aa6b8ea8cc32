/*
 * Stores one pixmap and repaints on each change; painting scales it to the largest size that fits
 * with its proportions kept, then centres it.
 */
#include "ui/toolkit/image_control.h"

#include <QPainter>

namespace tarvane {

TImageControl::TImageControl(QWidget* AParent) : QWidget(AParent) {}

void TImageControl::SetBitmap(const QPixmap& AValue) {
    FBitmap = AValue;
    update();
}

void TImageControl::paintEvent(QPaintEvent*) {
    if (FBitmap.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = FBitmap.size().scaled(this->size(), Qt::KeepAspectRatio);
    // A 100x50 picture in a 200x200 control is drawn at 200x100, placed at (0, 50).
    const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    painter.drawPixmap(target, FBitmap);
}

} // namespace tarvane
