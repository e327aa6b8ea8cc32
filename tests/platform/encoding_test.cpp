/*
 * Tests conversion between UTF-8 and UTF-16 and the TEncoding objects. Utf8ToUtf16, Utf16ToUtf8
 * and Utf16Length convert text or count its UTF-16 units, and malformed input yields U+FFFD
 * replacement characters instead of failing. The TEncoding singletons UTF8, Unicode
 * (little-endian), BigEndianUnicode and ANSI turn UTF-16 strings into bytes and back. They also
 * report their byte-order preamble and widest character, and measure how many trailing bytes form
 * an incomplete character.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvane {
namespace {

// Views the string's bytes as uint8_t for TEncoding's pointer-and-length calls; the pointer is
// valid only while the string lives.
const uint8_t* Bytes(const std::string& pText) { return reinterpret_cast<const uint8_t*>(pText.data()); }

TEST(Utf8, RoundTripsEveryPlaneThroughUtf16) {
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a, u-umlaut, euro sign, emoji, z
    const std::u16string units = Utf8ToUtf16(text);
    // The emoji needs a surrogate pair, so five characters become six UTF-16 units.
    EXPECT_EQ(units, (std::u16string{u'a', 0x00FC, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(Utf16ToUtf8(units), text);
    // Utf16Length counts units without building the string, and it counts the pair as two.
    EXPECT_EQ(Utf16Length(text), 6u);
}

struct TMalformedCase {
    const char* Name;
    std::string Bytes;
    std::u16string Text;
};

TEST(Utf8, DecodesMalformedSequencesAsReplacementCharacters) {
    // The expected results show the rule. A truncated but otherwise valid prefix collapses to a
    // single U+FFFD, and a following ASCII byte is not swallowed. Each byte of an overlong,
    // surrogate, out-of-range or five-byte form becomes its own U+FFFD.
    const std::vector<TMalformedCase> cases = {
        {"lone lead byte at the end", "a\xC3", {u'a', 0xFFFD}},
        {"truncated three-byte sequence", "\xE2\x82", {0xFFFD}},
        {"lead byte followed by ASCII", "\xE2\x41", {0xFFFD, u'A'}},
        {"overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"stray continuation byte", "\x80z", {0xFFFD, u'z'}},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const TMalformedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Utf8ToUtf16(c.Bytes), c.Text);
        // Utf16Length must agree with the decoded length on malformed input as well.
        EXPECT_EQ(Utf16Length(c.Bytes), c.Text.size());
    }
}

TEST(Utf16ToUtf8, ReplacesUnpairedSurrogates) {
    // An unpaired surrogate is replaced by one replacement character, whether it is a high or a
    // low unit and whether it sits in the middle or at the end.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800}), "\xEF\xBF\xBD");
}

TEST(TEncoding, DecodesAndEncodesUtf16InBothByteOrders) {
    const std::u16string text{u'A', 0x20AC, 0xD83D, 0xDE00};
    // Unicode writes each unit low byte first and BigEndianUnicode writes it high byte first; the
    // two halves of a surrogate pair are swapped one unit at a time.
    const std::string little("A\0\xAC\x20\x3D\xD8\x00\xDE", 8);
    const std::string big("\0A\x20\xAC\xD8\x3D\xDE\x00", 8);
    EXPECT_EQ(TEncoding::Unicode().GetBytes(text), little);
    EXPECT_EQ(TEncoding::BigEndianUnicode().GetBytes(text), big);
    EXPECT_EQ(TEncoding::Unicode().GetString(Bytes(little), little.size()), text);
    EXPECT_EQ(TEncoding::BigEndianUnicode().GetString(Bytes(big), big.size()), text);

    const std::string odd("A\0B", 3);
    // A trailing odd byte cannot form a unit and decodes to one U+FFFD.
    EXPECT_EQ(TEncoding::Unicode().GetString(Bytes(odd), odd.size()), (std::u16string{u'A', 0xFFFD}));
}

TEST(TEncoding, MapsTheWindows1252CodePage) {
    const std::string bytes = "a\x80\xE9\x81";
    // ANSI maps each byte to one character, and a byte with no character in the page decodes to
    // U+FFFD.
    EXPECT_EQ(TEncoding::ANSI().GetString(Bytes(bytes), bytes.size()),
              (std::u16string{u'a', 0x20AC, 0x00E9, 0xFFFD}));
    // On encoding, each character the page lacks (here 0x4E2D and U+FFFD itself) becomes '?'.
    EXPECT_EQ(TEncoding::ANSI().GetBytes(std::u16string{u'a', 0x20AC, 0x00E9, 0x4E2D, 0xFFFD}), "a\x80\xE9??");
}

TEST(TEncoding, DescribesPreamblesAndCharacterSizes) {
    EXPECT_EQ(TEncoding::UTF8().Preamble(), "\xEF\xBB\xBF");
    EXPECT_EQ(TEncoding::Unicode().Preamble(), "\xFF\xFE");
    EXPECT_EQ(TEncoding::BigEndianUnicode().Preamble(), "\xFE\xFF");
    EXPECT_TRUE(TEncoding::ANSI().Preamble().empty());
    // Unicode's 4 is a surrogate pair of two 2-byte units.
    EXPECT_EQ(TEncoding::UTF8().MaxCharByteCount(), 6);
    EXPECT_EQ(TEncoding::Unicode().MaxCharByteCount(), 4);
    EXPECT_EQ(TEncoding::ANSI().MaxCharByteCount(), 2);
}

struct TTailCase {
    const char* Name;
    const TEncoding* Encoding;
    std::string Bytes;
    // The number of trailing bytes expected to be held back as an unfinished character.
    size_t Tail;
};

TEST(TEncoding, MeasuresTheIncompleteCharacterAtTheEnd) {
    // In UTF-8, a lead byte followed by fewer continuation bytes than it needs counts together
    // with them, while continuation bytes with no lead count 0. In UTF-16, an odd byte counts 1, a
    // high surrogate at the end counts its 2 bytes, and both together count 3.
    const std::vector<TTailCase> cases = {
        {"utf-8 complete ASCII", &TEncoding::UTF8(), "abc", 0},
        {"utf-8 two-byte lead", &TEncoding::UTF8(), "a\xC3", 1},
        {"utf-8 three-byte, one missing", &TEncoding::UTF8(), "a\xE2\x82", 2},
        {"utf-8 four-byte, one missing", &TEncoding::UTF8(), "\xF0\x9F\x98", 3},
        {"utf-8 four-byte complete", &TEncoding::UTF8(), "\xF0\x9F\x98\x80", 0},
        {"utf-8 two-byte complete", &TEncoding::UTF8(), "\xC3\xBC", 0},
        {"utf-8 continuation bytes only", &TEncoding::UTF8(), "\x80\x80\x80\x80", 0},
        {"utf-8 empty", &TEncoding::UTF8(), "", 0},
        {"utf-16le odd byte", &TEncoding::Unicode(), std::string("A\0B", 3), 1},
        {"utf-16le high surrogate", &TEncoding::Unicode(), std::string("A\0\x3D\xD8", 4), 2},
        {"utf-16le high surrogate and a byte", &TEncoding::Unicode(), std::string("\x3D\xD8\x00", 3), 3},
        {"utf-16le pair complete", &TEncoding::Unicode(), std::string("\x3D\xD8\x00\xDE", 4), 0},
        {"utf-16be high surrogate", &TEncoding::BigEndianUnicode(), std::string("\0A\xD8\x3D", 4), 2},
        {"ansi", &TEncoding::ANSI(), "\xE9", 0},
    };
    for (const TTailCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Encoding->IncompleteTailLength(Bytes(c.Bytes), c.Bytes.size()), c.Tail);
    }
}

} // namespace
} // namespace tarvane
