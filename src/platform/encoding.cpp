/*
 * Converts between bytes and UTF-16 text for four encodings, each a shared instance created on
 * first use. One UTF-8 decoder, built on per-lead-byte rules, serves GetString, Utf8ToUtf16 and
 * Utf16Length. IsValidUtf8 applies the same rules, so all of them agree on which bytes turn into
 * U+FFFD. IncompleteTailLength says how many trailing bytes to hold back, so that a character
 * split at the end of a chunk is not decoded as a replacement.
 */
#include "platform/encoding.h"

#include <cstring>

namespace tarvane {

namespace {

// U+FFFD, the code point that decoding emits for input it cannot convert.
constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 characters for the bytes 0x80 to 0x9F; the undefined ones map to U+FFFD.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};


// Length of the UTF-8 sequence a lead byte starts (0 for a byte that cannot start one), and the
// allowed range of the second byte, which rules out overlong forms, surrogates and codes past U+10FFFF.
int Utf8SequenceLength(uint8_t ALead, uint8_t& ASecondLow, uint8_t& ASecondHigh) {
    ASecondLow = 0x80;
    ASecondHigh = 0xBF;
    if (ALead < 0x80)
        return 1;
    if (ALead >= 0xC2 && ALead <= 0xDF)
        return 2;
    if (ALead >= 0xE0 && ALead <= 0xEF) {
        // After 0xE0, a second byte below 0xA0 would be overlong. After 0xED, a second byte above
        // 0x9F would encode a surrogate.
        if (ALead == 0xE0)
            ASecondLow = 0xA0;
        if (ALead == 0xED)
            ASecondHigh = 0x9F;
        return 3;
    }
    if (ALead >= 0xF0 && ALead <= 0xF4) {
        // Likewise, 0xF0 needs at least 0x90 to avoid overlong forms, and 0xF4 needs at most 0x8F
        // to stay at or below U+10FFFF.
        if (ALead == 0xF0)
            ASecondLow = 0x90;
        if (ALead == 0xF4)
            ASecondHigh = 0x8F;
        return 4;
    }
    return 0;
}

// Calls AAppend once for each decoded code point or replacement, so each caller decides whether to
// store the code points or count them.
template <class TAppend>
void DecodeUtf8(const uint8_t* AData, size_t ACount, TAppend&& AAppend) {
    size_t i = 0;
    while (i < ACount) {
        const uint8_t lead = AData[i];
        if (lead < 0x80) {
            AAppend(lead);
            ++i;
            continue;
        }
        uint8_t low = 0, high = 0;
        const int length = Utf8SequenceLength(lead, low, high);
        if (length == 0) {
            AAppend(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for length 3 and 0x07
        // for length 4. For E2 82 AC the code starts at 0x2, becomes 0x82, then 0x20AC.
        char32_t code = lead & (0xFF >> (length + 1));
        int taken = 1;
        // Take continuation bytes while valid; a broken sequence yields one replacement for the part read.
        for (; taken < length && i + taken < ACount; ++taken) {
            const uint8_t byte = AData[i + taken];
            const uint8_t lo = taken == 1 ? low : 0x80;
            const uint8_t hi = taken == 1 ? high : 0xBF;
            if (byte < lo || byte > hi)
                break;
            code = (code << 6) | (byte & 0x3F);
        }
        AAppend(taken == length ? code : kReplacement);
        // Advancing by taken rather than by length rereads the byte that broke the sequence as a
        // new lead. For example, E2 41 gives U+FFFD and then 'A'.
        i += static_cast<size_t>(taken);
    }
}

} // namespace

const TEncoding& TEncoding::UTF8() {
    // As a function-local static, this is built once on the first call, and every caller shares
    // the same instance.
    static const TEncoding encoding(TKind::UTF8);
    return encoding;
}

const TEncoding& TEncoding::Unicode() {
    static const TEncoding encoding(TKind::UTF16LE);
    return encoding;
}

const TEncoding& TEncoding::BigEndianUnicode() {
    static const TEncoding encoding(TKind::UTF16BE);
    return encoding;
}

const TEncoding& TEncoding::ANSI() {
    static const TEncoding encoding(TKind::ANSI);
    return encoding;
}

std::string_view TEncoding::Preamble() const {
    switch (FKind) {
    case TKind::UTF8: return "\xEF\xBB\xBF";
    case TKind::UTF16LE: return "\xFF\xFE";
    case TKind::UTF16BE: return "\xFE\xFF";
    case TKind::ANSI: return {};
    }
    return {};
}

int TEncoding::MaxCharByteCount() const {
    switch (FKind) {
    case TKind::UTF8: return 6;
    case TKind::UTF16LE:
    case TKind::UTF16BE: return 4;
    case TKind::ANSI: return 2;
    }
    return 1;
}

std::u16string TEncoding::GetString(const uint8_t* AData, size_t ACount) const {
    std::u16string out;
    switch (FKind) {
    case TKind::UTF8: {
        // UTF-8 never takes fewer bytes than UTF-16 code units, so the result fits in ACount units
        // and is written without growing.
        out.resize(ACount);
        char16_t* next = out.data();
        DecodeUtf8(AData, ACount, [&next](char32_t code) {
            // Code points above U+FFFF split into a surrogate pair: 0x1F600 minus 0x10000 is
            // 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            if (code < 0x10000) {
                *next++ = static_cast<char16_t>(code);
            } else {
                code -= 0x10000;
                *next++ = static_cast<char16_t>(0xD800 + (code >> 10));
                *next++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            }
        });
        // Shrinks the buffer to the units actually written.
        out.resize(static_cast<size_t>(next - out.data()));
        break;
    }
    case TKind::UTF16LE:
    case TKind::UTF16BE: {
        const bool little = FKind == TKind::UTF16LE;
        out.reserve(ACount / 2 + 1);
        // Each byte pair becomes one code unit, assembled in the byte order of the encoding.
        for (size_t i = 0; i + 1 < ACount; i += 2) {
            const char16_t unit = little ? static_cast<char16_t>(AData[i] | (AData[i + 1] << 8))
                                         : static_cast<char16_t>((AData[i] << 8) | AData[i + 1]);
            out.push_back(unit);
        }
        // A trailing odd byte cannot form a unit, so it becomes one U+FFFD.
        if (ACount % 2 != 0)
            out.push_back(kReplacement);
        break;
    }
    case TKind::ANSI:
        out.reserve(ACount);
        for (size_t i = 0; i < ACount; ++i) {
            const uint8_t byte = AData[i];
            // Bytes 0x80 to 0x9F are looked up in the table, and every other byte maps to the code
            // point of the same value.
            out.push_back(byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte));
        }
        break;
    }
    return out;
}

std::string TEncoding::GetBytes(std::u16string_view AText) const {
    std::string out;
    switch (FKind) {
    case TKind::UTF8: return Utf16ToUtf8(AText);
    case TKind::UTF16LE:
    case TKind::UTF16BE:
        // Writes two bytes per unit, low byte first for little-endian and high byte first for
        // big-endian. A surrogate pair is written as its two separate units.
        out.reserve(AText.size() * 2);
        for (char16_t unit : AText) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            if (FKind == TKind::UTF16LE) {
                out.push_back(low);
                out.push_back(high);
            } else {
                out.push_back(high);
                out.push_back(low);
            }
        }
        break;
    case TKind::ANSI:
        for (char16_t unit : AText) {
            char byte = '?';
            // ASCII and the range 0xA0 to 0xFF map to the byte of the same value, so U+00E9
            // becomes 0xE9. Any other unit is looked up in the table, and it stays '?' if not
            // found.
            if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
                byte = static_cast<char>(unit);
            } else {
                for (int i = 0; i < 32; ++i)
                    if (kCp1252High[i] == unit && unit != kReplacement)
                        byte = static_cast<char>(0x80 + i);
            }
            out.push_back(byte);
        }
        break;
    }
    return out;
}

size_t TEncoding::IncompleteTailLength(const uint8_t* AData, size_t ACount) const {
    switch (FKind) {
    case TKind::UTF8: {
        // Walk back over at most three continuation bytes to the lead byte of the last sequence.
        size_t back = 0;
        // For example, data ending E2 82 stops with back at 1 on the lead E2, whose length 3
        // exceeds 2, so 2 bytes are held back. Data ending E2 82 AC gives back 2 and length 3, so
        // nothing is held back.
        while (back < 3 && back < ACount && (AData[ACount - 1 - back] & 0xC0) == 0x80)
            ++back;
        // When every byte is a continuation byte, there is no lead to judge, so nothing is held
        // back.
        if (back == ACount)
            return 0;
        uint8_t low = 0, high = 0;
        const int length = Utf8SequenceLength(AData[ACount - 1 - back], low, high);
        // An ASCII byte or a byte that cannot start a sequence gives length 1 or 0, and holds
        // nothing back.
        return length > 1 && static_cast<size_t>(length) > back + 1 ? back + 1 : 0;
    }
    case TKind::UTF16LE:
    case TKind::UTF16BE: {
        // An odd final byte is always held back. If the complete unit before it is a high
        // surrogate, its two bytes are held back too, because its low half has not yet arrived.
        // For example, five bytes ending in unit D83D plus one more byte hold back 3.
        size_t tail = ACount % 2;
        if (ACount - tail >= 2) {
            const size_t at = ACount - tail - 2;
            const char16_t unit = FKind == TKind::UTF16LE ? static_cast<char16_t>(AData[at] | (AData[at + 1] << 8))
                                                          : static_cast<char16_t>((AData[at] << 8) | AData[at + 1]);
            if (unit >= 0xD800 && unit <= 0xDBFF)
                tail += 2;
        }
        return tail;
    }
    // In the single-byte code page every byte is a whole character.
    case TKind::ANSI: return 0;
    }
    return 0;
}

std::u16string Utf8ToUtf16(std::string_view AText) {
    return TEncoding::UTF8().GetString(reinterpret_cast<const uint8_t*>(AText.data()), AText.size());
}

std::string Utf16ToUtf8(std::u16string_view AText) {
    std::string out;
    // Plain ASCII, the common case of names and numbers, is copied without growing the result.
    size_t ascii = 0;
    while (ascii < AText.size() && AText[ascii] < 0x80)
        ++ascii;
    out.resize(ascii);
    for (size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(AText[i]);
    if (ascii == AText.size())
        return out;
    // Each remaining unit takes at most 3 bytes, so this reservation is always enough. For
    // example, 10 units with 4 ASCII reserve 10 + 6 * 2 = 22 bytes.
    out.reserve(AText.size() + (AText.size() - ascii) * 2);
    for (size_t i = ascii; i < AText.size(); ++i) {
        const char16_t unit = AText[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < AText.size() && AText[i + 1] >= 0xDC00 &&
                   AText[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one combines into one code point, and i skips the
            // low half.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (AText[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

size_t Utf16Length(std::string_view AText) {
    size_t count = 0;
    DecodeUtf8(reinterpret_cast<const uint8_t*>(AText.data()), AText.size(),
               [&count](char32_t code) { count += code >= 0x10000 ? 2 : 1; });
    return count;
}

void AppendUtf8(std::string& AOut, char32_t ACode) {
    // Picks 1 to 4 bytes by range. For U+00E9 the second branch gives 0xC3 then 0xA9.
    if (ACode < 0x80) {
        AOut.push_back(static_cast<char>(ACode));
    } else if (ACode < 0x800) {
        AOut.push_back(static_cast<char>(0xC0 | (ACode >> 6)));
        AOut.push_back(static_cast<char>(0x80 | (ACode & 0x3F)));
    } else if (ACode < 0x10000) {
        AOut.push_back(static_cast<char>(0xE0 | (ACode >> 12)));
        AOut.push_back(static_cast<char>(0x80 | ((ACode >> 6) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | (ACode & 0x3F)));
    } else {
        AOut.push_back(static_cast<char>(0xF0 | (ACode >> 18)));
        AOut.push_back(static_cast<char>(0x80 | ((ACode >> 12) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | ((ACode >> 6) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | (ACode & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view AText) {
    const auto* data = reinterpret_cast<const uint8_t*>(AText.data());
    const size_t count = AText.size();
    size_t i = 0;
    while (i < count) {
        // Plain ASCII is checked eight bytes at a time.
        if (i + 8 <= count) {
            uint64_t word = 0;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        uint8_t low = 0, high = 0;
        const int length = Utf8SequenceLength(data[i], low, high);
        // A byte that cannot lead a sequence, or a sequence that runs past the end, makes the text
        // invalid, matching the cases DecodeUtf8 would replace.
        if (length == 0 || i + static_cast<size_t>(length) > count)
            return false;
        for (int k = 1; k < length; ++k) {
            const uint8_t byte = data[i + static_cast<size_t>(k)];
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
                return false;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

} // namespace tarvane
