#pragma once
// Text encodings: UTF-8, UTF-16 in both byte orders and the single-byte Windows-1252 code page.
// Decoding never fails: bytes that are not valid in the encoding become U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvane {

class TEncoding {
public:
    enum class TKind { UTF8, UTF16LE, UTF16BE, ANSI };

    static const TEncoding& UTF8();
    static const TEncoding& Unicode(); // UTF-16 little-endian
    static const TEncoding& BigEndianUnicode();
    static const TEncoding& ANSI(); // Windows-1252

    TKind Kind() const { return FKind; }
    // The byte-order mark of the encoding (empty for the single-byte code page).
    std::string_view Preamble() const;
    // The most bytes one character can take.
    int MaxCharByteCount() const;

    std::u16string GetString(const uint8_t* AData, size_t ACount) const;
    std::string GetBytes(std::u16string_view AText) const;

    // How many bytes at the end of the data begin a character that the data does not complete.
    size_t IncompleteTailLength(const uint8_t* AData, size_t ACount) const;

private:
    explicit TEncoding(TKind AKind) : FKind(AKind) {}
    TKind FKind;
};

// UTF-8 text to UTF-16 code units; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view AText);
// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view AText);
// The number of UTF-16 code units the UTF-8 text decodes to.
size_t Utf16Length(std::string_view AText);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& AOut, char32_t ACode);
// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or codes past U+10FFFF), that
// is, whether decoding it replaces nothing.
bool IsValidUtf8(std::string_view AText);

} // namespace tarvane
