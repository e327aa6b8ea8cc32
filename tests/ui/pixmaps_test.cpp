/*
 * Tests turning a TBitmap into Qt images and drawing TImageList pictures at a requested size.
 * Pixels are 32-bit RGBA values, with red in the top byte and alpha in the lowest. Solid builds a
 * one-colour bitmap. ExpectColor compares colours with a tolerance of one per channel. Image-list
 * pictures are destinations made of layers, each drawn from a source rectangle of a named source
 * bitmap. Layers are painted in order and scaled to the requested size. Missing lists, indices or
 * layers give a null pixmap and a null icon.
 */
#include "ui/toolkit/pixmaps.h"

#include "platform/bitmap.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvane {
namespace {

// Sets every pixel from (0,0) to (AWidth-1, AHeight-1), so the colour is uniform and any sampled
// point works.
TBitmap Solid(int AWidth, int AHeight, uint32_t ARgba) {
    TBitmap bitmap(AWidth, AHeight);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            bitmap.SetPixel(x, y, ARgba);
    return bitmap;
}

void ExpectColor(const QColor& AActual, const QColor& AExpected, const char* AWhere) {
    // Premultiplied storage may round a translucent channel by one.
    EXPECT_LE(std::abs(AActual.red() - AExpected.red()), 1) << AWhere;
    EXPECT_LE(std::abs(AActual.green() - AExpected.green()), 1) << AWhere;
    EXPECT_LE(std::abs(AActual.blue() - AExpected.blue()), 1) << AWhere;
    EXPECT_LE(std::abs(AActual.alpha() - AExpected.alpha()), 1) << AWhere;
}

TEST(Pixmaps, BitmapKeepsChannelOrderAndAlphaAndIsReadInPlace) {
    TBitmap bitmap(2, 1);
    bitmap.SetPixel(0, 0, 0xFF8000FF); // orange, opaque
    bitmap.SetPixel(1, 0, 0x0000FF80); // blue, half transparent
    const QImage image = BitmapImage(bitmap);
    // The image shares the bitmap's pixel buffer instead of copying it, so the bitmap must outlive
    // the image.
    EXPECT_EQ(image.constBits(), bitmap.Pixels().data());

    const QImage shown = BitmapToPixmap(bitmap).toImage();
    ASSERT_EQ(shown.size(), QSize(2, 1));
    ExpectColor(shown.pixelColor(0, 0), QColor(255, 128, 0, 255), "opaque pixel");
    ExpectColor(shown.pixelColor(1, 0), QColor(0, 0, 255, 128), "translucent pixel");

    // An empty bitmap gives a null pixmap, not a 0 by 0 one.
    EXPECT_TRUE(BitmapToPixmap(TBitmap()).isNull());
}

TEST(Pixmaps, BitmapIsScaledToTheRequestedSize) {
    // A 128-pixel square is scaled down to 88. The centre pixel (44, 44) is sampled, well away
    // from any edge blending.
    const QPixmap pixmap = BitmapToPixmap(Solid(128, 128, 0x00FF00FF), QSize(88, 88));
    EXPECT_EQ(pixmap.size(), QSize(88, 88));
    ExpectColor(pixmap.toImage().pixelColor(44, 44), QColor(0, 255, 0), "centre");
}

TEST(Pixmaps, ImageListPictureAtTheRequestedSizeOrNoneForWhatTheListDoesNotHold) {
    TImageList list;
    list.AddSource("red")->Bitmap = Solid(16, 16, 0xFF0000FF);
    list.AddDestination()->Layers.push_back({"red", 0, 0, 0, 16, 16});
    list.AddDestination(); // a picture without layers

    // The requested size need not be square. The single 16 by 16 layer is stretched to 32 by 24.
    const QPixmap picture = ImageListPixmap(&list, 0, QSize(32, 24));
    EXPECT_EQ(picture.size(), QSize(32, 24));
    ExpectColor(picture.toImage().pixelColor(16, 12), QColor(255, 0, 0), "list picture");
    // Without a size, the picture keeps the 16 by 16 size given by its layer.
    EXPECT_EQ(ImageListPixmap(&list, 0).size(), QSize(16, 16));
    EXPECT_EQ(ImageListIcon(&list, 0, QSize(24, 24)).pixmap(24, 24).size(), QSize(24, 24));

    struct TCase {
        const char* Name;
        const TImageList* List;
        int Index;
    };
    // There are two destinations, so index 2 is past the end. Destination 1 exists but has no
    // layers, which counts as nothing to draw.
    for (const TCase& c : {TCase{"no list", nullptr, 0}, TCase{"index -1", &list, -1}, TCase{"index beyond", &list, 2},
                           TCase{"no layers", &list, 1}}) {
        EXPECT_TRUE(ImageListPixmap(c.List, c.Index, QSize(8, 8)).isNull()) << c.Name;
        EXPECT_TRUE(ImageListIcon(c.List, c.Index, QSize(8, 8)).isNull()) << c.Name;
    }
}

TEST(Pixmaps, LayersAreDrawnInOrderEachShowingItsSourceRectangle) {
    TImageList list;
    list.AddSource("red")->Bitmap = Solid(4, 4, 0xFF0000FF);
    list.AddSource("blue")->Bitmap = Solid(4, 4, 0x0000FFFF);
    TImageListDestination* destination = list.AddDestination();
    destination->Layers.push_back({"red", 0, 0, 0, 4, 4});
    destination->Layers.push_back({"blue", -1, 0, 0, 2, 4}); // found by name, left half only

    // Both 4 by 4 sources are scaled to 40, so one source pixel covers 10 output pixels. Output x
    // 5 falls in the blue layer's columns 0 to 1, painted over the red one. Output x 35 lies in
    // column 3, which blue does not cover, so red shows.
    const QImage image = ImageListPixmap(&list, 0, QSize(40, 40)).toImage();
    ExpectColor(image.pixelColor(5, 20), QColor(0, 0, 255), "left half");
    ExpectColor(image.pixelColor(35, 20), QColor(255, 0, 0), "right half");
}

} // namespace
} // namespace tarvane
