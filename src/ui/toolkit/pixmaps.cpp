/*
 * Turns platform bitmaps into Qt pictures: BitmapImage wraps the RGBA pixels without copying them,
 * and BitmapToPixmap copies them into a pixmap, scaled when asked. An image list picture with one
 * layer showing its whole source goes straight through BitmapToPixmap. Any other picture is
 * painted onto a transparent canvas, layer by layer, at the scale that maps the first layer's
 * rectangle onto the requested size. Icons wrap that pixmap.
 */
#include "ui/toolkit/pixmaps.h"

#include "platform/bitmap.h"
#include "platform/image_list.h"

#include <QPainter>

namespace tarvane {

namespace {

// The source picture a layer shows: by its place among the sources, else by name.
const TBitmap* LayerSource(const TImageList& AList, const TImageListLayer& ALayer) {
    // A SourceIndex in range wins; a negative or too large one falls back to the lookup by Name,
    // and to nullptr when that finds nothing.
    if (ALayer.SourceIndex >= 0 && ALayer.SourceIndex < AList.SourceCount())
        return &AList.Source(ALayer.SourceIndex)->Bitmap;
    const TImageListSource* source = AList.SourceByName(ALayer.Name);
    return source ? &source->Bitmap : nullptr;
}

QRectF LayerRect(const TImageListLayer& ALayer) {
    return QRectF(QPointF(ALayer.Left, ALayer.Top), QPointF(ALayer.Right, ALayer.Bottom));
}

} // namespace

QImage BitmapImage(const TBitmap& ABitmap) {
    if (ABitmap.IsEmpty())
        return QImage();
    // The stride is Width() * 4, so rows are packed with no padding: a bitmap 10 pixels wide has
    // rows of 40 bytes.
    return QImage(ABitmap.Pixels().data(), ABitmap.Width(), ABitmap.Height(), ABitmap.Width() * 4,
                  QImage::Format_RGBA8888);
}

QPixmap BitmapToPixmap(const TBitmap& ABitmap, const QSize& ASize) {
    QImage image = BitmapImage(ABitmap);
    if (image.isNull())
        return QPixmap();
    if (ASize.isValid() && !ASize.isEmpty() && ASize != image.size())
        return QPixmap::fromImage(image.scaled(ASize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return QPixmap::fromImage(image);
}

QPixmap ImageListPixmap(const TImageList* AList, int AIndex, const QSize& ASize) {
    if (!AList || AIndex < 0 || AIndex >= AList->Count())
        return QPixmap();
    const TImageListDestination& destination = AList->Destination(AIndex);
    if (destination.Layers.empty())
        return QPixmap();
    const TImageListLayer& first = destination.Layers.front();
    const TBitmap* firstSource = LayerSource(*AList, first);
    const QRectF firstRect = LayerRect(first);
    // Without a usable ASize, the first layer's rectangle sets the size: Left 0, Top 0, Right 16,
    // Bottom 16 gives 16x16.
    const QSize size = ASize.isValid() && !ASize.isEmpty() ? ASize : firstRect.size().toSize();
    if (size.isEmpty())
        return QPixmap();

    // The usual picture: one layer showing its whole source.
    if (destination.Layers.size() == 1 && firstSource && !firstSource->IsEmpty() &&
        firstRect == QRectF(0, 0, firstSource->Width(), firstSource->Height()))
        return BitmapToPixmap(*firstSource, size);

    // Layers map their source rectangles onto the picture, scaled like the first layer's rectangle.
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A first rectangle 16 wide drawn at width 32 gives scaleX 2, so a layer rectangle 16 wide is
    // drawn 32 wide; a zero-width first rectangle keeps scale 1.
    const qreal scaleX = firstRect.width() > 0 ? size.width() / firstRect.width() : 1;
    const qreal scaleY = firstRect.height() > 0 ? size.height() / firstRect.height() : 1;
    for (const TImageListLayer& layer : destination.Layers) {
        const TBitmap* source = LayerSource(*AList, layer);
        if (!source || source->IsEmpty())
            continue;
        const QRectF from = LayerRect(layer);
        // Each layer is drawn from the canvas origin, so later layers paint over earlier ones
        // where they overlap.
        painter.drawImage(QRectF(0, 0, from.width() * scaleX, from.height() * scaleY), BitmapImage(*source), from);
    }
    painter.end();
    return QPixmap::fromImage(std::move(canvas));
}

QIcon ImageListIcon(const TImageList* AList, int AIndex, const QSize& ASize) {
    QPixmap pixmap = ImageListPixmap(AList, AIndex, ASize);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace tarvane
