#pragma once
// Pictures carried in the program as hexadecimal text (two digits a byte, high half first).

#include <QPixmap>

#include <string_view>

namespace tarvane {

class TBitmap;
class TStream;

// Writes the bytes the text spells into AStream, in text order. Digits are 0-9, A-F and a-f. Raises
// EConvertError "Hexstring needs to be an even number of characters." for a text of odd length
// (counted in UTF-16 code units), before anything is written, and "invalid hex character \"%s\""
// with the offending character at the first character that is not a digit.
void HexToStream(std::string_view AHex, TStream& AStream);
// Loads the bitmap from the picture (PNG, JPEG, ...) the text spells; nothing happens without a
// bitmap. Raises the errors of HexToStream, or EFileError for bytes that are no picture.
void LoadBitmapFromHex(TBitmap* ABitmap, std::string_view AHex);
// The same for a Qt pixmap.
void LoadPixmapFromHex(QPixmap* APixmap, std::string_view AHex);

} // namespace tarvane
