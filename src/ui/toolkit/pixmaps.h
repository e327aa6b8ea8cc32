#pragma once
// Pictures of the platform layer (TBitmap, TImageList: RGBA, 8 bits per channel) as Qt pixmaps and
// icons. The pixels are read in place and copied once, into the pixmap.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tarvane {

class TBitmap;
class TImageList;

// A QImage over the bitmap's own pixels, valid while the bitmap lives unchanged; null for an empty one.
QImage BitmapImage(const TBitmap& ABitmap);
// The bitmap as a pixmap, scaled smoothly to ASize when that is valid and differs; null when empty.
QPixmap BitmapToPixmap(const TBitmap& ABitmap, const QSize& ASize = QSize());
// Picture AIndex of the image list at ASize (at its own size when ASize is not valid), its layers
// drawn in order. Null without a list, for an index the list does not hold and for a picture without
// layers.
QPixmap ImageListPixmap(const TImageList* AList, int AIndex, const QSize& ASize = QSize());
// The same picture as an icon; a null icon where ImageListPixmap gives a null pixmap.
QIcon ImageListIcon(const TImageList* AList, int AIndex, const QSize& ASize = QSize());

} // namespace tarvane
