/*
 * Checks the hex helpers: HexToStream writes one byte per pair of hex digits to a stream,
 * LoadBitmapFromHex and LoadPixmapFromHex decode hex-spelt PNG data into images, and errors arrive
 * as EConvertError or EFileError with fixed messages. ToHex builds the test input from real PNG
 * bytes, so that the load tests round-trip through the decoder.
 */
#include "ui/toolkit/hex_bitmap.h"

#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvane {
namespace {

// Spells each byte as two lowercase digits, high nibble first, which is the order HexToStream must
// read back.
std::string ToHex(const std::string& ABytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : ABytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

TEST(HexBitmap, DecodesPairsOfDigitsHighHalfFirstInEitherCase) {
    struct TCase {
        std::string Hex;
        std::string Bytes;
    };
    const std::vector<TCase> cases = {
        {"", ""},
        {"00ff", std::string("\x00\xff", 2)},
        {"A0b1Cf", "\xa0\xb1\xcf"},
        {"7e", "~"},
    };
    for (const TCase& c : cases) {
        TMemoryStream stream;
        HexToStream(c.Hex, stream);
        EXPECT_EQ(stream.Bytes(), c.Bytes) << c.Hex;
    }
}

TEST(HexBitmap, RefusesOddLengthAndNonDigitsWithTheirMessages) {
    struct TCase {
        std::string Hex;
        std::string Message;
        // Odd lengths are refused before anything is written. With "00zz", the valid first pair
        // has already been written as one zero byte when the bad digit is found, which shows that
        // the decoder writes pair by pair.
        std::string Written; // what reached the stream before the error
    };
    const std::vector<TCase> cases = {
        {"abc", "Hexstring needs to be an even number of characters.", ""},
        {"0", "Hexstring needs to be an even number of characters.", ""},
        {"0g", "invalid hex character \"g\"", ""},
        {"00zz", "invalid hex character \"z\"", std::string(1, '\0')},
        {"4 ", "invalid hex character \" \"", ""},
        {"\u00e41", "invalid hex character \"\u00e4\"", ""}, // "ä1": one UTF-16 unit each, an even length
    };
    for (const TCase& c : cases) {
        TMemoryStream stream;
        try {
            HexToStream(c.Hex, stream);
            ADD_FAILURE() << "no error for " << c.Hex;
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Hex;
        }
        EXPECT_EQ(stream.Bytes(), c.Written) << c.Hex;
    }
}

TEST(HexBitmap, LoadsAPngSpeltInHexIntoABitmapAndAPixmap) {
    TBitmap original(3, 2);
    original.SetPixel(0, 0, 0xFF0000FF);
    original.SetPixel(2, 1, 0x00FF0080);
    // A 3x2 bitmap with two set pixels is saved as PNG and spelt in hex. Both loaders must then
    // give back the same size and colours.
    const std::string hex = ToHex(original.SaveToPngBytes());

    TBitmap bitmap;
    LoadBitmapFromHex(&bitmap, hex);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixels(), original.Pixels());

    QPixmap pixmap;
    LoadPixmapFromHex(&pixmap, hex);
    EXPECT_EQ(pixmap.size(), QSize(3, 2));
    EXPECT_EQ(pixmap.toImage().pixelColor(0, 0), QColor(255, 0, 0));
}

TEST(HexBitmap, NoBitmapMeansNothingHappensAndBytesThatAreNoPictureFail) {
    // A null target makes both loaders return at once, even for text that is not hex.
    EXPECT_NO_THROW(LoadBitmapFromHex(nullptr, "not hex at all"));
    EXPECT_NO_THROW(LoadPixmapFromHex(nullptr, "xyz"));
    TBitmap bitmap;
    // Valid hex that decodes to bytes which are no image fails with EFileError, not EConvertError.
    EXPECT_THROW(LoadBitmapFromHex(&bitmap, "00ff00ff"), EFileError);
}

} // namespace
} // namespace tarvane
