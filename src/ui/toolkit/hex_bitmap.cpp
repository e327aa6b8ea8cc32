#include "ui/toolkit/hex_bitmap.h"

#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "ui/toolkit/pixmaps.h"

#include <QString>

namespace tarvane {

namespace {

int HexDigit(char16_t AChar) {
    if (AChar >= u'0' && AChar <= u'9')
        return AChar - u'0';
    if (AChar >= u'A' && AChar <= u'F')
        return AChar - u'A' + 10;
    if (AChar >= u'a' && AChar <= u'f')
        return AChar - u'a' + 10;
    return -1;
}

[[noreturn]] void InvalidCharacter(const QString& AText, qsizetype AIndex) {
    // A character outside the basic plane is named whole, not by half of its surrogate pair.
    qsizetype length = 1;
    if (AText.at(AIndex).isHighSurrogate() && AIndex + 1 < AText.size() && AText.at(AIndex + 1).isLowSurrogate())
        length = 2;
    throw EConvertError("invalid hex character \"" + AText.mid(AIndex, length).toStdString() + "\"");
}

} // namespace

void HexToStream(std::string_view AHex, TStream& AStream) {
    // Characters are counted as the toolkit's strings count them: in UTF-16 code units.
    const QString text = QString::fromUtf8(AHex.data(), static_cast<qsizetype>(AHex.size()));
    if (text.size() % 2 != 0)
        throw EConvertError("Hexstring needs to be an even number of characters.");
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size() / 2));
    int high = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int digit = HexDigit(text.at(i).unicode());
        if (digit < 0) {
            // The bytes before the bad character are written, as they would be one by one.
            AStream.Write(bytes);
            InvalidCharacter(text, i);
        }
        if (i % 2 == 0)
            high = digit;
        else
            bytes.push_back(static_cast<char>(high * 16 + digit));
    }
    AStream.Write(bytes);
}

void LoadBitmapFromHex(TBitmap* ABitmap, std::string_view AHex) {
    if (!ABitmap)
        return;
    TMemoryStream stream;
    HexToStream(AHex, stream);
    stream.SetPosition(0);
    ABitmap->LoadFromStream(stream);
}

void LoadPixmapFromHex(QPixmap* APixmap, std::string_view AHex) {
    if (!APixmap)
        return;
    TBitmap bitmap;
    LoadBitmapFromHex(&bitmap, AHex);
    *APixmap = BitmapToPixmap(bitmap);
}

} // namespace tarvane
